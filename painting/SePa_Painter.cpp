/*
 * Turns strokes and fill clicks into edits of the selected mask, then has the engine rebuild the
 * result picture. tInit has to succeed first, since it sizes bufResult and seeds it with the
 * source. A stroke runs BeginDrawBlock, then GenerateBrush and CommitBrush per position, then
 * EndDrawBlock; a fill runs BeginFillBlock, Fill, EndFillBlock. eMode decides which chain reacts,
 * and iBlock records which one is open. Both chains end in CalcResult, which refills the shared
 * data block through PrepareData before the engine reads it. Masks and input images are reached
 * through the owner window.
 */
#include "SePa_Painter.h"

#include <algorithm>
#include <cstring>

#include "SePa_Exceptions.h"
#include "SePa_ImageContainer.h"
#include "SePa_Log.h"
#include "SePa_MaskContainer.h"
#include "SePa_Owner.h"
#include "blocks/MP_calc_display.h"
#include "painting/MP_calc_sepa_brush.h"
#include "painting/MP_calc_sepa_effects.h"

// ---- paint settings -------------------------------------------------------------------------

void CSePa_PaintParam::Reset()
{
    iBrushSizeMin = 2;
    iBrushSizeMax = 2;
    fOpacityMin = 0.0f;
    fOpacityMax = 1.0f;
    fEdgeDetectMin = 0.0f;
    fEdgeDetectMax = 1.0f;
    fSoftnessMin = 0.0f;
    fSoftnessMax = 1.0f;
    bRayCast = false;
    fBrushSizeRel = fOpacityRel = fEdgeDetectRel = fSoftnessRel = 0.5f;
}

// Only the upper limit follows the picture: 0.5 gives 512 px, 0 gives 2, and values above 1 stay
// at 1024. The floor of 2 equals the minimum set by Reset, so with that minimum the range cannot
// turn upside down.
void CSePa_PaintParam::Init(float fRel)
{
    iBrushSizeMax = Helper::MathClamp<int>(Helper::MathRound(fRel * 1024.0f), 2, 1024);
    SePa::Log(QStringLiteral("CSePa_BrushParam::Init() -> Brush size: %1 - %2").arg(iBrushSizeMin).arg(iBrushSizeMax));
}

namespace {
// NaN is caught first because ordered comparisons with it are false, so a plain clamp could let it
// through into the interpolations.
float clamp01(float v) { return std::isnan(v) ? 0.0f : Helper::MathClamp(v, 0.0f, 1.0f); }
}  // namespace

// The setters store the limited value and also return it, so the caller learns what was really
// taken: 1.3 comes back as 1.
float CSePa_PaintParam::SetBrushSizeRel(float v) { return fBrushSizeRel = clamp01(v); }
float CSePa_PaintParam::SetOpacityRel(float v) { return fOpacityRel = clamp01(v); }
float CSePa_PaintParam::SetEdgeDetectRel(float v) { return fEdgeDetectRel = clamp01(v); }
float CSePa_PaintParam::SetSoftnessRel(float v) { return fSoftnessRel = clamp01(v); }

// With limits 2 and 512, a fraction of 0.5 gives 257 px.
int CSePa_PaintParam::GetBrushSize() const { return Helper::MathLerp<int>(iBrushSizeMin, iBrushSizeMax, fBrushSizeRel); }

CSePa_PaintParam::SBrushGenerateParam CSePa_PaintParam::GetBrushGenerateParam() const
{
    SBrushGenerateParam g;
    g.iBrushMode = bRayCast ? 1 : 2;
    // The size is passed on as a share of the same 1024 px reference that Init uses, so 257 px
    // become about 0.251.
    g.fSizeRel = Helper::MathClamp(float(GetBrushSize()) * (1.0f / 1024.0f), 0.0f, 1.0f);
    g.fOpacity = Helper::MathLerp<float>(fOpacityMin, fOpacityMax, fOpacityRel);
    g.fEdgeDetect = Helper::MathLerp<float>(fEdgeDetectMin, fEdgeDetectMax, fEdgeDetectRel);
    g.fSoftness = Helper::MathLerp<float>(fSoftnessMin, fSoftnessMax, fSoftnessRel);
    return g;
}

// ---- painter ---------------------------------------------------------------------------------

CSePa_Painter::CSePa_Painter(ISePa_Owner* window) : QObject(nullptr), pWindow(window) { Reset(); }

CSePa_Painter::~CSePa_Painter() = default;

// Maps 0 to 0 and 1 to 65535; rel should already lie in 0..1, as SetOpacityRel leaves it.
unsigned short CSePa_Painter::OpacityValue(float rel)
{
    return Helper::MathLerp<unsigned short>(0, 65535, rel);
}

// Clears the tool, the stroke state, the brushes and the data block but leaves the pixel buffers
// alone; Exit frees those.
void CSePa_Painter::Reset()
{
    eMode = NoTool;
    iBlock = NoBlock;
    bMaskWasInactive = false;
    uiDabCount = 0;
    // A negative position means that no dab has landed yet, and IsPositionAvailable then accepts
    // any point.
    ptLastDab = Helper::CPoint(-1, -1);
    brushDraw.Reset();
    brushOther.Reset();
    data.Reset();
}

// Describes bufResult itself, not a copy, so the pointer must not be used after Exit or another
// tInit.
Helper::SImageMetric CSePa_Painter::GetDestImage() const
{
    return Helper::SImageMetric(bufResult.Data(), bufResult.Size());
}

// Can be called again for a new picture, because Exit first drops what the last one left. If it
// throws, the painter stays reset with no result picture.
void CSePa_Painter::tInit()
{
    Exit();
    Reset();
    CSePa_MaskContainer* masks = pWindow ? pWindow->GetMaskContainer() : nullptr;
    if (!masks || !masks->IsInitialised()) throw CSePa_ExceptionMasksNotAvailable();
    const Helper::SImageMetric H = pWindow->GetHDRImage(), S = pWindow->GetSourceImage();
    // Both inputs must have the same size, since PrepareData later hands them to the engine with a
    // single resolution.
    if (!H.IsValid() || !S.IsValid() || H.m_Size != S.m_Size) throw Helper::CExceptionInvalidParameter();
    const int w = S.m_Size.width(), h = S.m_Size.height();
    if (!bufResult.Ensure(w, h)) throw std::bad_alloc();
    bufResult.SetSize(w, h);
    // The result starts as a plain copy of the source, so there is a picture to show before the
    // first stroke. Each pixel has three 16-bit values: 1920 x 1080 takes 12,441,600 bytes.
    // Casting to size_t before multiplying keeps large pictures from overflowing int.
    std::memcpy(bufResult.Data(), S.m_pBuffer, size_t(w) * size_t(h) * 3 * sizeof(unsigned short));
}

void CSePa_Painter::Exit()
{
    // Must precede the Destroy calls: it resets the data block and does not set pDestImage again,
    // so the block is not left pointing into bufResult.
    PrepareData(false);
    bufResult.Destroy();
    bufBrushImage.Destroy();
}

// ---- dabs ------------------------------------------------------------------------------------

int CSePa_Painter::MinAddDistance() const
{
    const int size = pWindow ? pWindow->GetPaintParam().GetBrushSize() : 2;
    // Spacing is a quarter of the brush size, held to 1..5 px: size 2 gives 1, size 16 gives 4,
    // and sizes from 20 up give 5.
    return Helper::MathClamp<int>(size / 4, 1, 5);
}

bool CSePa_Painter::IsPositionAvailable(const Helper::CPoint& pt) const
{
    if (ptLastDab.x() < 0 || ptLastDab.y() < 0) return true;
    const int d = MinAddDistance();
    const int dx = pt.x() - ptLastDab.x(), dy = pt.y() - ptLastDab.y();
    // Compares squared distances and so needs no root. With a spacing of 5, a move of (3, 4) gives
    // 25 >= 25 and is accepted.
    return dx * dx + dy * dy >= d * d;
}

void CSePa_Painter::GenerateBrush(const Helper::CPoint& ptView, const Helper::CPoint& ptImage)
{
    // Resetting first means that an early return leaves no brush from the previous position for
    // CommitBrush to stamp.
    brushDraw.Reset();
    if (!IsDrawMode() || !pWindow) return;
    const Helper::SImageMetric src = pWindow->GetSourceImage();
    if (!src.IsValid()) return;
    const int w = src.m_Size.width(), h = src.m_Size.height();
    if (ptImage.x() < 0 || ptImage.y() < 0 || ptImage.x() >= w || ptImage.y() >= h) return;
    const CSePa_PaintParam& p = pWindow->GetPaintParam();
    const CSePa_PaintParam::SBrushGenerateParam g = p.GetBrushGenerateParam();
    // The engine keeps the computed brush on its side; MP_UI_GetSPBrushPointer fetches it below,
    // so this call has to come before the conversion.
    MP_UI_CalcSPBrush(g.iBrushMode, ptImage.x(), ptImage.y(), w, h, src.m_pBuffer, g.fSizeRel, g.fOpacity,
                      g.fEdgeDetect, g.fSoftness);
    if (!bufBrushImage.Ensure(MP_SP_BRUSH_SIZE, MP_SP_BRUSH_SIZE)) throw std::bad_alloc();
    bufBrushImage.SetSize(MP_SP_BRUSH_SIZE, MP_SP_BRUSH_SIZE);
    MP_MT_ConvertRGB16toARGB8888(MP_SP_BRUSH_SIZE, MP_SP_BRUSH_SIZE, 0, 0, MP_SP_BRUSH_SIZE, MP_SP_BRUSH_SIZE, 0.25f,
                                 MP_SP_BRUSH_SIZE, MP_SP_BRUSH_SIZE, MP_UI_GetSPBrushPointer(), bufBrushImage.Data(), 1);
    // A QImage built over outside memory does not copy it, which is why the pixels live in a
    // member buffer: it must outlast this image and its shallow copies. The next call overwrites
    // the same pixels.
    const QImage picture(reinterpret_cast<const uchar*>(bufBrushImage.Data()), MP_SP_BRUSH_SIZE, MP_SP_BRUSH_SIZE,
                         MP_SP_BRUSH_SIZE * 4, QImage::Format_ARGB32);
    brushDraw.Set(ptView, ptImage, p.GetBrushSize(), g.fSizeRel, picture);
}

// Opens a stroke and saves the mask once, before any dab, so the undo copy holds the state before
// the whole stroke rather than before its last dab.
void CSePa_Painter::BeginDrawBlock()
{
    if (!IsDrawMode()) return;
    SePa::Log(QStringLiteral("CSePa_Painter::BeginDrawBlock()"));
    uiDabCount = 0;
    ptLastDab = Helper::CPoint(-1, -1);
    iBlock = DrawBlock;
    bMaskWasInactive = false;
    CSePa_MaskContainer* masks = pWindow ? pWindow->GetMaskContainer() : nullptr;
    if (!masks) return;
    if (!masks->GetSelectedMaskParam()->bActive) {
        // Only noted here; EndDrawBlock reads it to choose a full calculation over one limited to
        // the brush area.
        bMaskWasInactive = true;
        SePa::Log(QStringLiteral("CSePa_Painter::BeginDrawBlock() -> Mask needs to be anabled."));
    }
    masks->CopySelectedMaskToUndo();
}

// Stamps the current brush into the selected mask if a stroke is open and the point is far enough
// from the last dab. It is meant to be called for every pointer position, as points too close are
// simply dropped.
void CSePa_Painter::CommitBrush()
{
    if (!IsDrawMode() || iBlock != DrawBlock || !brushDraw.IsValid() || !IsPositionAvailable(brushDraw.ptImagePos))
        return;
    CSePa_MaskContainer* masks = pWindow ? pWindow->GetMaskContainer() : nullptr;
    if (!masks) return;
    const unsigned short v = OpacityValue(pWindow->GetPaintParam().fOpacityRel);
    CSePa_MaskContainer::SCommitBrushParam param;
    // The first flag separates adding from subtracting, the second switches clipping on, and the
    // value counts only with clipping. Since IsDrawMode was checked above, the default case can
    // only be SubClip.
    switch (eMode) {
    case Add: param = {true, false, 0}; break;
    case AddClip: param = {true, true, v}; break;
    case Sub: param = {false, false, 0}; break;
    default: param = {false, true, v}; break;
    }
    if (uiDabCount == 0 && param.bClip) SePa::Log(QStringLiteral("CSePa_Painter::CommitBrush -> Clip value: %1").arg(v));
    if (masks->CommitBrushToSelectedMask(brushDraw, param)) {
        // Position and count move on only after a successful commit, so a refused dab does not
        // block the next attempt nearby.
        ptLastDab = brushDraw.ptImagePos;
        ++uiDabCount;
    }
}

// Returns true only if the stroke changed the mask and CalcResult was run; a stroke without dabs
// is closed without any calculation.
bool CSePa_Painter::EndDrawBlock()
{
    if (!IsDrawMode()) return false;
    SePa::Log(QStringLiteral("CSePa_Painter::EndDrawBlock() -> %1 Brush(es) has/have been committed.").arg(uiDabCount));
    if (iBlock != DrawBlock) return false;
    iBlock = NoBlock;
    if (uiDabCount == 0) return false;
    // pWindow needs no check here: a count above zero can only come from CommitBrush, which
    // requires a window.
    if (CSePa_MaskContainer* masks = pWindow->GetMaskContainer()) masks->RefreshSelectedMaskImage();
    // The data block carries one brush, so the limited calculation suits only a single dab on a
    // mask that was already active. Three dabs, or one dab on an inactive mask, pass an empty
    // brush and recompute the whole picture.
    if (bMaskWasInactive || uiDabCount != 1)
        CalcResult(SSePa_Brush());
    else
        CalcResult(brushDraw);
    return true;
}

void CSePa_Painter::BeginFillBlock()
{
    if (!IsFillMode()) return;
    SePa::Log(QStringLiteral("CSePa_Painter::BeginFillBlock()"));
    iBlock = FillBlock;
    CSePa_MaskContainer* masks = pWindow ? pWindow->GetMaskContainer() : nullptr;
    if (!masks) return;
    if (!masks->GetSelectedMaskParam()->bActive)
        SePa::Log(QStringLiteral("CSePa_Painter::BeginFillBlock() -> Mask needs to be anabled."));
    // Has to happen before Fill changes the mask.
    masks->CopySelectedMaskToUndo();
}

void CSePa_Painter::Fill(const Helper::CPoint& ptImage)
{
    if (!IsFillMode() || iBlock != FillBlock || !pWindow) return;
    if (CSePa_MaskContainer* masks = pWindow->GetMaskContainer())
        masks->FillSelectedMask(
            CSePa_MaskContainer::SFillParam(ptImage, OpacityValue(pWindow->GetPaintParam().fOpacityRel)));
}

bool CSePa_Painter::EndFillBlock()
{
    if (!IsFillMode()) return false;
    SePa::Log(QStringLiteral("CSePa_Painter::EndFillBlock()"));
    if (iBlock != FillBlock) return false;
    // A flood fill can spread far from the clicked point, so no brush area is given. The
    // calculation runs even if Fill was never called in this block.
    CalcResult(SSePa_Brush());
    iBlock = NoBlock;
    return true;
}

// ---- result -------------------------------------------------------------------------------------

void CSePa_Painter::CalcResult(const SSePa_Brush& brush)
{
    if (IsDrawMode())
        SePa::Log(QStringLiteral("CSePa_Painter::CalcResult() -> Brush area only: %1")
                      .arg(brush.IsValid() ? QStringLiteral("Yes") : QStringLiteral("No")));
    // The order matters: PrepareData resets the whole block and would wipe a brush set before it.
    PrepareData(true);
    data.SetBrush(brush);
    const int r = MP_UI_CalcSPEffects(&data);
    QString name;
    // The code is only turned into a log text; callers do not receive it.
    switch (r) {
    case 0: name = QStringLiteral("MP_SUCCESS"); break;
    case -1: name = QStringLiteral("MP_OUTOFMEMORY"); break;
    case -2: name = QStringLiteral("MP_ZEROPOINTER"); break;
    default: name = QStringLiteral("___UNKNOWN___"); break;
    }
    SePa::Log(QStringLiteral("CSePa_Painter::CalcResult() -> Calculation: %1").arg(name));
}

// Rebuilds the block from the current masks and settings. With bInternal it also adds the
// painter's own images; without it the image fields stay as data.Reset() left them, for the user
// of the block to fill in.
void CSePa_Painter::PrepareData(bool bInternal)
{
    data.Reset();
    CSePa_MaskContainer* masks = pWindow ? pWindow->GetMaskContainer() : nullptr;
    CSePa_ImageContainer* images = pWindow ? pWindow->GetImageContainer() : nullptr;
    if (masks) {
        if (masks->IsCreated()) data.SetMaskResolution(masks->Size());
        using D = CSePa_MaskDescription;
        for (unsigned i = 0; i < SEPA_STD_MASKS; ++i) {
            const D d(D::Standard, i);
            // These are pointers into the mask buffers, not copies, so the block must be rebuilt
            // if a mask buffer is reallocated.
            data.pStdMask[i] = masks->AccessMask(d).Data();
            const SSePa_MaskParam* p = masks->GetParam(d);
            data.iStdActive[i] = p->bActive ? 1 : 0;
            // The accessors turn stored fractions into absolute values, so the engine never sees
            // the Rel form.
            data.fStdIntensity[i] = p->Intensity();
        }
        for (unsigned i = 0; i < SEPA_COM_MASKS; ++i) {
            const D d(D::Composite, i);
            data.pComMask[i] = masks->AccessMask(d).Data();
            // Without an image container the composite masks are still listed, but with null
            // pictures.
            data.pComImage[i] = images ? images->AccessCompositeImage(i)->Data() : nullptr;
            const SSePa_MaskParam* p = masks->GetParam(d);
            data.iComActive[i] = p->bActive ? 1 : 0;
            data.fComIntensity[i] = p->Intensity();
            data.fCOM_Zoom[i] = p->COM_Zoom();
            data.fCOM_ScrollH[i] = p->COM_ScrollH();
            data.fCOM_ScrollV[i] = p->COM_ScrollV();
            data.iCOM_Tiling[i] = p->bCOM_Tiling ? 1 : 0;
            data.fCOM_Luminance[i] = p->COM_Luminance();
            data.iCOM_AutoAspect[i] = p->bCOM_AutoAspect ? 1 : 0;
            data.fCOM_Aspect[i] = p->COM_Aspect();
            data.iCOM_OriginalWidth[i] = p->iCOM_OriginalWidth;
            data.iCOM_OriginalHeight[i] = p->iCOM_OriginalHeight;
        }
        for (unsigned i = 0; i < SEPA_TXT_MASKS; ++i) {
            const D d(D::Texture, i);
            data.pTxtMask[i] = masks->AccessMask(d).Data();
            const SSePa_MaskParam* p = masks->GetParam(d);
            data.iTxtActive[i] = p->bActive ? 1 : 0;
            data.fTxtIntensity[i] = p->Intensity();
            data.iTXT_TextureIdx[i] = p->iTXT_TextureIdx;
            data.fTXT_Scale[i] = p->TXT_Scale();
            data.fTXT_Specularity[i] = p->TXT_Specularity();
            data.fTXT_Luminance[i] = p->TXT_Luminance();
            data.fTXT_ImageStructure[i] = p->TXT_ImageStructure();
            data.fTXT_DistortH[i] = p->TXT_DistortH();
            data.fTXT_DistortV[i] = p->TXT_DistortV();
            data.fTXT_ColorSource[i] = p->TXT_ColorSource();
        }
    }
    if (bInternal) {
        const Helper::SImageMetric H = pWindow ? pWindow->GetHDRImage() : Helper::SImageMetric();
        const Helper::SImageMetric S = pWindow ? pWindow->GetSourceImage() : Helper::SImageMetric();
        // All three pictures share one resolution in the block, so a mismatch leaves every image
        // field unset rather than risk access beyond a smaller buffer.
        if (H.IsValid() && S.IsValid() && H.m_Size == S.m_Size && bufResult.Size() == S.m_Size) {
            data.pHDRImage = H.m_pBuffer;
            data.pSourceImage = S.m_pBuffer;
            data.pDestImage = bufResult.Data();
            data.SetImageResolution(bufResult.Size());
        }
        SePa::Log(QStringLiteral("CSePa_Painter::PrepareData() -> Prepared for internal use."));
    } else {
        SePa::Log(QStringLiteral("CSePa_Painter::PrepareData() -> Prepared for external use."));
    }
}
