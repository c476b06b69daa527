/*
 * Keeps the mask samples and their settings, and runs each edit on the slot that descSelected
 * names. An edit changes samples, updates flags and then has GenerateSelectedMaskImage turn the
 * samples into the ARGB overlay behind imgSelectedMask. The constructor makes the buffer objects,
 * tCreateMasks gives the enabled ones storage and tInit then prepares the overlay, in that order;
 * OnSelectMask does nothing until tInit has succeeded. Edits take no undo copy themselves, so a
 * caller that wants one calls CopySelectedMaskToUndo first.
 */
#include "SePa_MaskContainer.h"

#include "SePa_Exceptions.h"
#include "SePa_Owner.h"
#include "SePa_Painter.h"
#include "blocks/MP_calc_display.h"
#include "core/MP_calc.h"
#include "painting/MP_calc_sepa_brush.h"

#include <algorithm>

const QString CSePa_MaskContainer::ID_RESOLUTION = QStringLiteral("MaskResolution");
const QString CSePa_MaskContainer::ID_STANDARD_MASK = QStringLiteral("StandardMask");
const QString CSePa_MaskContainer::ID_COMPOSITE_MASK = QStringLiteral("CompositeMask");
const QString CSePa_MaskContainer::ID_TEXTURE_MASK = QStringLiteral("TextureMask");

namespace {
constexpr int kClipboard = 0;
constexpr int kUndo = 1;
constexpr unsigned kNoIndex = static_cast<unsigned>(-1);

}  // namespace

CSePa_MaskContainer::CSePa_MaskContainer(ISePa_Owner* owner, QObject* parent)
    : QObject(parent), CSePa_BufferContainer<TSePa_MaskBuffer>(owner)
{
    CreateStructures();
    Reset();
}

CSePa_MaskContainer::~CSePa_MaskContainer()
{
    // Goes first, because it walks the objects that DestroyStructures deletes.
    DestroyMasks();
    DestroyStructures();
}

void CSePa_MaskContainer::CreateStructures()
{
    SePa::Log(QStringLiteral("CSePa_MaskContainer::CreateStructures()"));
    apMask[kClipboard] = new TSePa_MaskBuffer(SSePa_ParamBase::NoGroup, kNoIndex);
    apMask[kUndo] = new TSePa_MaskBuffer(SSePa_ParamBase::NoGroup, kNoIndex);
    for (const SePa::SKind& k : SePa::kKinds)
        for (int i = 0; i < k.count; ++i) {
            apMask[size_t(k.firstSlot + i)] = new TSePa_MaskBuffer(k.maskKind, unsigned(i));
            apParam[size_t(k.firstParam + i)] = new SSePa_MaskParam(k.typeKind, unsigned(i));
        }
    // AccessMask and GetParam hand these out when a description has no slot, so their callers need
    // no null check.
    pFallbackMask = new TSePa_MaskBuffer(SSePa_ParamBase::NoGroup, kNoIndex);
    pFallbackParam = new SSePa_MaskParam(SSePa_ParamBase::NoGroup, kNoIndex);
}

void CSePa_MaskContainer::DestroyStructures()
{
    SePa::Log(QStringLiteral("CSePa_MaskContainer::DestroyStructures()"));
    // The loop variable refers to the array element, so the null is stored in the array, where
    // DestroyMasks tests for it.
    for (auto*& p : apMask) {
        delete p;
        p = nullptr;
    }
    for (auto*& p : apParam) {
        delete p;
        p = nullptr;
    }
    delete pFallbackMask;
    pFallbackMask = nullptr;
    delete pFallbackParam;
    pFallbackParam = nullptr;
}

// ---- creation -------------------------------------------------------------------------------

void CSePa_MaskContainer::tCreateMasks(const Helper::CSize& size)
{
    // Existing samples are kept when the clipboard, the undo buffer and the enabled slots all pass
    // IsBufferValid for this size. One failure is enough to discard them: DestroyMasks clears
    // bCreated, the return below is not taken and everything is allocated anew.
    if (bCreated) {
        bool same = IsBufferValid(*apMask[kClipboard], size) && IsBufferValid(*apMask[kUndo], size);
        if (same)
            ForEachEnabled([&](CSePa_MaskDescription::EType, int, int slot, int) {
                if (same && !IsBufferValid(*apMask[size_t(slot)], size)) same = false;
            });
        if (!same) DestroyMasks();
        if (bCreated) return;
    }
    // Until SetCreated runs at the end, SlotOf finds no slot, so an exception half way leaves no
    // mask reachable.
    bCreated = false;
    sizeBuffers = Helper::CSize(0, 0);
    nBufferCount = nByteTotal = 0;
    CreateBuffer(*apMask[kClipboard], size);
    CreateBuffer(*apMask[kUndo], size);
    ForEachEnabled(
        [&](CSePa_MaskDescription::EType, int, int slot, int) { CreateBuffer(*apMask[size_t(slot)], size); });
    SetCreated(size);
}

void CSePa_MaskContainer::DestroyMasks()
{
    // Frees the samples and resets the records but keeps the objects, so tCreateMasks can follow.
    // bInitialised is not touched; with bCreated false, lookups give the fallbacks.
    bCreated = false;
    sizeBuffers = Helper::CSize(0, 0);
    nBufferCount = nByteTotal = 0;
    for (TSePa_MaskBuffer* b : apMask)
        if (b) {
            FreeCounted(*b);
            b->Param()->Reset();
        }
    for (SSePa_MaskParam* p : apParam)
        if (p) p->Reset();
    if (nBufferCount > 0) LogDestroyed();
}

void CSePa_MaskContainer::Reset()
{
    // Forgets the selection and where the clipboard and undo samples came from. The samples stay,
    // but with invalid descriptions they count as unavailable.
    bInitialised = false;
    bSelectedMaskImageValid = false;
    descSelected.Reset();
    descClipboard.Reset();
    descUndo.Reset();
}

void CSePa_MaskContainer::tInit()
{
    // Both calls precede the checks, so an exception leaves the container uninitialised with
    // nothing selected. The masks must exist by now, as the overlay takes its size from
    // sizeBuffers.
    Exit();
    Reset();
    if (!bCreated) throw CSePa_ExceptionMasksNotAvailable();
    if (sizeBuffers.width() <= 0 || sizeBuffers.height() <= 0) throw Helper::CExceptionInvalidParameter();
    if (!bufSelectedMask.Ensure(sizeBuffers.width(), sizeBuffers.height())) throw std::bad_alloc();
    bufSelectedMask.SetSize(sizeBuffers);
    bInitialised = true;
}

void CSePa_MaskContainer::Exit()
{
    // imgSelectedMask wraps this buffer's memory without owning it, so the two have to go
    // together.
    bufSelectedMask.Destroy();
    bufPatch.Destroy();
    imgSelectedMask = QImage();
    bInitialised = false;
    bSelectedMaskImageValid = false;
}

// ---- lookup ---------------------------------------------------------------------------------

int CSePa_MaskContainer::SlotOf(const CSePa_MaskDescription& desc) const
{
    // The result indexes apMask; -1 means that the masks are not created, the description is
    // invalid or the index exceeds its kind. Standard with index 2 gives 2 + 2 = slot 4.
    if (!bCreated || !desc.IsValid()) return -1;
    const int i = desc.SubTypeIdx();
    for (const SePa::SKind& k : SePa::kKinds)
        if (desc.Type() == k.type && i >= 0 && i < k.count) return k.firstSlot + i;
    return -1;
}

int CSePa_MaskContainer::ParamOf(const CSePa_MaskDescription& desc) const
{
    const int slot = SlotOf(desc);
    // Holds because firstSlot is firstParam + 2 for each kind in kKinds, the clipboard and undo
    // slots having no record in apParam: slot 4 belongs to record 2.
    return slot < 0 ? -1 : slot - 2;
}

TSePa_MaskBuffer& CSePa_MaskContainer::AccessMask(const CSePa_MaskDescription& desc)
{
    const int slot = SlotOf(desc);
    if (slot >= 0) return *apMask[size_t(slot)];
    // The one fallback is shared and freed at each such lookup, so nothing put into it lasts. The
    // edits test HasStorage() before they touch samples.
    pFallbackMask->Free();
    return *pFallbackMask;
}

const TSePa_MaskBuffer& CSePa_MaskContainer::AccessMask(const CSePa_MaskDescription& desc) const
{
    // The cast is needed because a failed lookup frees the fallback buffer.
    return const_cast<CSePa_MaskContainer*>(this)->AccessMask(desc);
}

SSePa_MaskParam* CSePa_MaskContainer::GetParam(const CSePa_MaskDescription& desc)
{
    const int p = ParamOf(desc);
    if (p >= 0) return apParam[size_t(p)];
    // Flags set through an earlier fallback pointer are not carried over.
    pFallbackParam->Reset();
    return pFallbackParam;
}

// This vouches for the description only; the buffer may still lack storage, which the edits check
// separately.
bool CSePa_MaskContainer::IsMaskSelected() const { return bInitialised && descSelected.IsValid(); }

const QImage& CSePa_MaskContainer::GetSelectedMaskImage() const
{
    return IsMaskSelected() && bSelectedMaskImageValid ? imgSelectedMask : imgEmpty;
}

void CSePa_MaskContainer::OnSelectMask(const CSePa_MaskDescription& rMask)
{
    if (!bInitialised) return;
    // An invalid description deselects: the overlay step returns at once, but the painter still
    // recalculates and the signal goes out. The signal comes last so that its receivers find the
    // new overlay and result.
    descSelected = rMask;
    GenerateSelectedMaskImage(SSePa_Brush());
    if (pOwner && pOwner->GetPainter()) pOwner->GetPainter()->CalcResult(SSePa_Brush());
    emit SigUpdate(1);
}

// ---- undo and clipboard ------------------------------------------------------------------------

bool CSePa_MaskContainer::CopySamples(const TSePa_MaskBuffer& from, TSePa_MaskBuffer& to) const
{
    // Refuses rather than copying a part. Only the sample counts are compared, not width and
    // height, so it relies on all masks having one size.
    if (!from.HasStorage() || !to.HasStorage() || !from.HasPositiveSize() || !to.HasPositiveSize()) return false;
    if (from.SampleCount() != to.SampleCount() || from.Capacity() < from.SampleCount() ||
        to.Capacity() < to.SampleCount())
        return false;
    std::copy_n(from.Data(), size_t(from.SampleCount()), to.Data());
    return true;
}

void CSePa_MaskContainer::CopySelectedMaskToUndo()
{
    // descUndo changes only after a successful copy; a refused one leaves the earlier undo state
    // in force.
    if (IsMaskSelected() && CopySamples(AccessSelectedMask(), *apMask[kUndo])) descUndo = descSelected;
}

void CSePa_MaskContainer::CopySelectedMaskToClipboard()
{
    if (IsMaskSelected() && CopySamples(AccessSelectedMask(), *apMask[kClipboard])) descClipboard = descSelected;
}

bool CSePa_MaskContainer::IsUndoAvailable() const
{
    // The undo samples fit only the mask they came from, so selecting another mask makes undo
    // unavailable until the first is selected again. The clipboard has no such tie and can be
    // pasted into a different mask.
    return IsMaskSelected() && descUndo.IsValid() && descUndo == descSelected;
}

bool CSePa_MaskContainer::IsClipboardAvailable() const { return IsMaskSelected() && descClipboard.IsValid(); }

bool CSePa_MaskContainer::CopyUndoToSelectedMask()
{
    if (!IsMaskSelected() || !IsUndoAvailable()) return false;
    TSePa_MaskBuffer& mask = AccessSelectedMask();
    if (!CopySamples(*apMask[kUndo], mask)) return false;
    mask.Param()->bOccupied = true;
    // Makes the undo a single step: a second call fails until a new copy is taken. A paste leaves
    // descClipboard alone and can be repeated.
    descUndo.Reset();
    RefreshSelectedMaskImage();
    return true;
}

bool CSePa_MaskContainer::CopyClipboardToSelectedMask()
{
    if (!IsMaskSelected() || !IsClipboardAvailable()) return false;
    TSePa_MaskBuffer& mask = AccessSelectedMask();
    if (!CopySamples(*apMask[kClipboard], mask)) return false;
    mask.Param()->bOccupied = true;
    // Two records are involved: bOccupied sits with the buffer, bActive with the slot's settings.
    // A paste activates the mask, while an undo leaves bActive as it was.
    GetSelectedMaskParam()->bActive = true;
    RefreshSelectedMaskImage();
    return true;
}

// ---- edits --------------------------------------------------------------------------------------

void CSePa_MaskContainer::ClearSelectedMask()
{
    if (!IsMaskSelected()) return;
    TSePa_MaskBuffer& mask = AccessSelectedMask();
    mask.Param()->bOccupied = false;
    // Covers the whole capacity, not just the samples of the present size.
    if (mask.HasStorage()) std::fill_n(mask.Data(), mask.Capacity(), static_cast<unsigned short>(0));
    RefreshSelectedMaskImage();
}

void CSePa_MaskContainer::InvertSelectedMask()
{
    if (!IsMaskSelected()) return;
    TSePa_MaskBuffer& mask = AccessSelectedMask();
    mask.Param()->bOccupied = true;
    if (mask.HasStorage() && mask.HasPositiveSize()) {
        unsigned short* p = mask.Data();
        // 0 becomes 65535 and 1000 becomes 64535; inverting again restores the samples.
        for (uint32_t i = 0; i < mask.Capacity(); ++i) p[i] = static_cast<unsigned short>(65535u - p[i]);
    }
    RefreshSelectedMaskImage();
}

bool CSePa_MaskContainer::CommitBrushToSelectedMask(const SSePa_Brush& brush, const SCommitBrushParam& param)
{
    if (!IsMaskSelected() || !brush.IsValid()) return false;
    TSePa_MaskBuffer& mask = AccessSelectedMask();
    if (!mask.HasStorage() || !mask.HasPositiveSize()) return false;
    // Only the brush position goes to the engine; iSize serves the overlay update below.
    const int x = brush.ptImagePos.x(), y = brush.ptImagePos.y(), W = mask.Width(), H = mask.Height();
    if (param.bClip)
        param.bAdd ? MP_UI_AddSPBrushToMaskClip(x, y, W, H, mask.Data(), param.usClipValue)
                   : MP_UI_SubSPBrushToMaskClip(x, y, W, H, mask.Data(), param.usClipValue);
    else
        param.bAdd ? MP_UI_AddSPBrushToMask(x, y, W, H, mask.Data()) : MP_UI_SubSPBrushToMask(x, y, W, H, mask.Data());
    mask.Param()->bOccupied = true;
    GetSelectedMaskParam()->bActive = true;
    GenerateSelectedMaskImage(brush);
    return true;
}

bool CSePa_MaskContainer::FillSelectedMask(const SFillParam& param)
{
    // A default SFillParam has the position (-1, -1) and is turned away here.
    if (!IsMaskSelected() || param.ptPos.x() < 0 || param.ptPos.y() < 0) return false;
    TSePa_MaskBuffer& mask = AccessSelectedMask();
    if (!mask.HasStorage() || !mask.HasPositiveSize()) return false;
    // A start outside the mask would make the engine read past it.
    if (param.ptPos.x() >= mask.Width() || param.ptPos.y() >= mask.Height()) return false;
    MP_UI_FillMaskAtPos(param.ptPos.x(), param.ptPos.y(), mask.Width(), mask.Height(), mask.Data(), param.usValue);
    mask.Param()->bOccupied = true;
    GetSelectedMaskParam()->bActive = true;
    RefreshSelectedMaskImage();
    return true;
}

bool CSePa_MaskContainer::LoadToSelectedMask()
{
    if (!IsMaskSelected()) return false;
    TSePa_MaskBuffer& mask = AccessSelectedMask();
    if (!mask.HasStorage() || !mask.HasPositiveSize()) return false;
    // Asked only once there is a buffer to load into. Cancelling returns false without a log line.
    const QString path = SePa::ImageFiles().ImageFileDialog();
    if (path.isEmpty()) return false;
    const int r = SePa::ImageFiles().LoadImageToGrey16Buffer(path, mask.Width(), mask.Height(), mask.Data());
    // After a failed load the flags and the overlay stay as they were.
    if (r == 0) {
        mask.Param()->bOccupied = true;
        GetSelectedMaskParam()->bActive = true;
        RefreshSelectedMaskImage();
    }
    QString name;
    // The name serves the log alone; a code not listed, such as -3, is logged as ___UNKNOWN___.
    switch (r) {
    case 0: name = QStringLiteral("MP_SUCCESS"); break;
    case -8: name = QStringLiteral("MP_NOPATH"); break;
    case -7: name = QStringLiteral("MP_NORESOLUTION"); break;
    case -2: name = QStringLiteral("MP_ZEROPOINTER"); break;
    case -1: name = QStringLiteral("MP_OUTOFMEMORY"); break;
    default: name = QStringLiteral("___UNKNOWN___"); break;
    }
    SePa::Log(QStringLiteral("CSePa_MaskContainer::LoadToSelectedMask() -> Resolution: %1/%2    Result: %3")
                  .arg(mask.Width())
                  .arg(mask.Height())
                  .arg(name));
    return r == 0;
}

// ---- overlay ----------------------------------------------------------------------------------------

void CSePa_MaskContainer::GenerateSelectedMaskImage(const SSePa_Brush& brush)
{
    // Has two paths. With a valid overlay and a valid brush, only the square around the dab is
    // converted; otherwise the whole overlay is rebuilt. The fast path therefore assumes that
    // nothing outside that square has changed since the last update.
    if (!IsMaskSelected()) return;
    const TSePa_MaskBuffer& mask = AccessSelectedMask();
    const int W = mask.Width(), H = mask.Height();
    if (bSelectedMaskImageValid && brush.IsValid()) {
        if (!mask.HasStorage() || !mask.HasPositiveSize()) return;
        const int s = brush.iSize, h = Helper::MathRound(float(s) * 0.5f);
        const int x = brush.ptImagePos.x(), y = brush.ptImagePos.y();
        // The corners are inclusive and leave two pixels around the dab. For iSize 10 at x = 100,
        // h is 5 and the columns run from 93 to 106, 14 in all. A dab wholly outside the image
        // leaves nothing after the clamp and ends here.
        Helper::CRect r(QPoint(x - h - 2, y - h - 2), QPoint(x - h + s + 1, y - h + s + 1));
        r.Clamp(QRect(0, 0, W, H));
        if (!r.IsGreater(Helper::CSize(0, 0))) return;
        if (!bufPatch.Ensure(r.width(), r.height())) throw Helper::CExceptionInvalidParameter();
        bufPatch.SetSize(r.width(), r.height());
        // The end coordinates are exclusive, hence the + 1 on the inclusive right and bottom.
        MP_MT_ConvertRGB16toARGB8888(W, H, r.left(), r.top(), r.right() + 1, r.bottom() + 1, 1.0f, r.width(),
                                     r.height(), mask.Data(), bufPatch.Data(), 1);
        // Writing into this buffer is enough to update imgSelectedMask, which shows the same
        // memory. The size test guards the row arithmetic, which assumes rows of W pixels.
        unsigned* dst = bufSelectedMask.Data();
        if (dst && bufSelectedMask.Width() == W && bufSelectedMask.Height() == H)
            for (int j = 0; j < r.height(); ++j)
                std::copy_n(bufPatch.Data() + size_t(j) * r.width(), r.width(),
                            dst + size_t(r.top() + j) * W + r.left());
        m_LastPatch = r;
        return;
    }
    // Cleared before anything can fail, so missing storage or an exception leaves no outdated
    // overlay on show.
    bSelectedMaskImageValid = false;
    if (!mask.HasStorage() || !mask.HasPositiveSize()) return;
    if (!bufSelectedMask.Ensure(W, H)) throw std::bad_alloc();
    bufSelectedMask.SetSize(W, H);
    MP_MT_ConvertRGB16toARGB8888(W, H, 0, 0, W, H, 1.0f, W, H, mask.Data(), bufSelectedMask.Data(), 1);
    // This constructor copies no pixels; the image stays usable only while bufSelectedMask keeps
    // its memory. A row takes W * 4 bytes, 1200 for a width of 300.
    imgSelectedMask = QImage(reinterpret_cast<uchar*>(bufSelectedMask.Data()), W, H, W * 4, QImage::Format_ARGB32);
    bSelectedMaskImageValid = true;
}

// ---- transforms -----------------------------------------------------------------------------------

void CSePa_MaskContainer::tPerformTask(ETask task, const Helper::CRect& rect, TSePa_MaskBuffer& work)
{
    // The clipboard and undo samples have the old geometry, so they are dropped instead of
    // transformed. Their buffers are allocated again at the new size, which CopySamples needs for
    // later copies. The size is read from work before the first mask is transformed, so the caller
    // must pass work with the resulting size already set.
    descClipboard.Reset();
    descUndo.Reset();
    for (int slot : {kClipboard, kUndo}) {
        TSePa_MaskBuffer& b = *apMask[size_t(slot)];
        if (!b.HasStorage()) continue;
        b.Destroy();
        if (work.Width() < 1 || work.Height() < 1) throw Helper::CExceptionInvalidParameter();
        if (!b.Ensure(work.Width(), work.Height())) throw std::bad_alloc();
        b.SetSize(work.Width(), work.Height());
    }
    ForEachEnabled([&](CSePa_MaskDescription::EType type, int, int slot, int param) {
        // The qualified name picks the base class overload, which handles a single buffer; this
        // method would otherwise hide it.
        CSePa_BufferContainer<TSePa_MaskBuffer>::tPerformTask(task, rect, work, *apMask[size_t(slot)]);
        // A quarter turn exchanges width and height, so the recorded original size has to turn
        // too.
        if (type == CSePa_MaskDescription::Composite && (task == RotateLeft || task == RotateRight))
            std::swap(apParam[size_t(param)]->iCOM_OriginalWidth, apParam[size_t(param)]->iCOM_OriginalHeight);
    });
    // The overlay follows the new geometry.
    if (bInitialised) {
        // The old pixels are freed here, so the image that wraps them is dropped as well. With the
        // valid flag off, the next GenerateSelectedMaskImage does a full rebuild even for a dab.
        bufSelectedMask.Destroy();
        if (!bufSelectedMask.Ensure(work.Width(), work.Height())) throw std::bad_alloc();
        bufSelectedMask.SetSize(work.Width(), work.Height());
        bSelectedMaskImageValid = false;
        imgSelectedMask = QImage();
    }
}

void CSePa_MaskContainer::tPerformCrop(const Helper::CRect& rect, TSePa_MaskBuffer& work)
{
    SePa::Log(QStringLiteral("CSePa_MaskContainer::tPerformCrop()"));
    tPerformTask(Crop, rect, work);
}
void CSePa_MaskContainer::tPerformMirror(TSePa_MaskBuffer& work)
{
    SePa::Log(QStringLiteral("CSePa_MaskContainer::tPerformMirror()"));
    tPerformTask(Mirror, Helper::CRect(0, 0, 0, 0), work);
}
void CSePa_MaskContainer::tPerformFlip(TSePa_MaskBuffer& work)
{
    SePa::Log(QStringLiteral("CSePa_MaskContainer::tPerformFlip()"));
    tPerformTask(Flip, Helper::CRect(0, 0, 0, 0), work);
}
void CSePa_MaskContainer::tPerformRotateLeft(TSePa_MaskBuffer& work)
{
    SePa::Log(QStringLiteral("CSePa_MaskContainer::tPerformRotateLeft()"));
    tPerformTask(RotateLeft, Helper::CRect(0, 0, 0, 0), work);
}
void CSePa_MaskContainer::tPerformRotateRight(TSePa_MaskBuffer& work)
{
    SePa::Log(QStringLiteral("CSePa_MaskContainer::tPerformRotateRight()"));
    tPerformTask(RotateRight, Helper::CRect(0, 0, 0, 0), work);
}
