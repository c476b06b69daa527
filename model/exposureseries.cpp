// The list of the series: adding, removing, sorting, the master, synthetic
// exposures, the change snapshot, buffer access and the memory reserve.
#include "exposureseries.h"

#include "exposureblocks.h"
#include "hdrprogress.h"
#include "openclmanager.h"
#include "options.h"

#include "core/MP_calc.h"
#include "core/MP_scratch.h"
#include "blocks/MP_calc_blur.h"
#include "blocks/MP_calc_zoom.h"
#include "core/MP_paramrows.h"
#include "core/MP_settings.h"
#include "effects/tone/MP_tone_rows.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

// Keeps a series of exposures of one common size as a list of owned pointers, with one of the real
// exposures as master. A new file passes through loading, the size test and preparation before it
// joins the list; sorting and the choice of master are separate steps the caller starts. The
// master is picked by luminance, and whenever it changes the synthetic exposures are made anew
// from it. Removing an exposure picks the master again and can start a new HDR calculation. A
// snapshot of the list and the parameters tells whether anything has changed since it was taken.
CExposureSeries* g_pExposureSeries = nullptr;

namespace {

// While this is null the reserve comes from malloc. The block is given back with std::free either
// way, so an allocator set here must return memory that free accepts, or null to play a shortage.
CExposureSeries::DummyAllocator s_dummyAllocator = nullptr;

bool PreviewModeOn() { return COptions::getInstance()->m_bPreviewMode; }
bool RealTimeModeOn() { return COptions::getInstance()->m_bRealTime; }

} // namespace

void CExposureSeries::SetDummyAllocatorForTest(DummyAllocator allocator) { s_dummyAllocator = allocator; }

// ---- SState ---------------------------------------------------------------------------------------

void CExposureSeries::SState::Remember(const CExposureSeries* series)
{
    // The snapshot arrays have kMaxExposures places, so the count is capped before anything is
    // copied. Places from n on keep old values, which does no harm because Compare stops at
    // iCount.
    const int n = std::min<int>(series->m_vExposures.size(), kMaxExposures);
    for (int i = 0; i < n; ++i) {
        const CExposure* e = series->m_vExposures[i];
        // Kept for its address alone: Compare never reads through it, so the snapshot may outlive
        // the exposure.
        apExposure[i] = const_cast<CExposure*>(e);
        afAvgLuminance[i] = e->m_fAvgLuminance;
        afGlobalWeight[i] = e->m_fGlobalWeight;
        abActive[i] = e->m_bActive;
        abMaster[i] = e->m_bMaster;
        abSynthetic[i] = e->m_bSynthetic;
        afExposureValue[i] = e->m_fExposureValue;
    }
    iCount = n;
    sKernelName = series->m_sKernelName;
    std::memcpy(afParams, series->m_afParams, sizeof(afParams));
}

// Compares place by place, so two exposures that merely swapped positions count as a change.
bool CExposureSeries::SState::Compare(const CExposureSeries* series) const
{
    const int n = std::min<int>(series->m_vExposures.size(), kMaxExposures);
    if (n != iCount)
        return false;
    for (int i = 0; i < n; ++i) {
        const CExposure* e = series->m_vExposures[i];
        // The floats are tested as "not equal" through a negated ==, so a NaN on either side
        // counts as a change.
        if (apExposure[i] != e || !(afAvgLuminance[i] == e->m_fAvgLuminance) ||
            !(afGlobalWeight[i] == e->m_fGlobalWeight) || abActive[i] != e->m_bActive ||
            abMaster[i] != e->m_bMaster || abSynthetic[i] != e->m_bSynthetic ||
            !(afExposureValue[i] == e->m_fExposureValue))
            return false;
    }
    if (sKernelName != series->m_sKernelName)
        return false;
    for (int r = 0; r < kParamRows; ++r)
        for (int c = 0; c < kParamCols; ++c)
            if (!(afParams[r][c] == series->m_afParams[r][c]))
                return false;
    return true;
}

void CExposureSeries::SState::Clear()
{
    for (int i = 0; i < kMaxExposures; ++i) {
        apExposure[i] = nullptr;
        afAvgLuminance[i] = 0.0f;
        afGlobalWeight[i] = 0.0f;
        abActive[i] = false;
        abMaster[i] = false;
        abSynthetic[i] = false;
        afExposureValue[i] = 0.0f;
    }
    // A cleared snapshot holds no exposure, so every non-empty series differs.
    iCount = 0;
    sKernelName.clear();
    for (auto& row : afParams)
        for (float& v : row)
            v = 0.0f;
}

// ---- construction -----------------------------------------------------------------------------------

CExposureSeries::CExposureSeries()
    : IExposure(), IProject(), m_bAutoSynthetics(true), m_pMaster(nullptr), m_pDummyBuffer(nullptr),
      m_iDummyRefs(0), m_fDynamicRange(1.0f), m_iDepthWidth(0), m_iDepthHeight(0), m_pDepthMap(nullptr)
{
    std::memset(m_afParams, 0, sizeof(m_afParams));
    m_State.Clear();
    m_vExposures.reserve(kMaxExposures);
    // The newest foreground series becomes the current one, replacing an earlier entry without
    // deleting that series.
    g_pExposureSeries = this;
}

// A background series leaves g_pExposureSeries alone, so it can be built and destroyed while
// another series stays the current one.
CExposureSeries::CExposureSeries(SBackground)
    : IExposure(), IProject(), m_bAutoSynthetics(true), m_pMaster(nullptr), m_pDummyBuffer(nullptr),
      m_iDummyRefs(0), m_fDynamicRange(1.0f), m_iDepthWidth(0), m_iDepthHeight(0), m_pDepthMap(nullptr),
      m_bBackground(true)
{
    std::memset(m_afParams, 0, sizeof(m_afParams));
    m_State.Clear();
    m_vExposures.reserve(kMaxExposures);
}

// The series owns its exposures. The master is one of them and is therefore only forgotten, not
// deleted a second time. The reserve goes whatever its reference count is.
CExposureSeries::~CExposureSeries()
{
    for (CExposure* e : m_vExposures)
        delete e;
    m_vExposures.clear();
    m_pMaster = nullptr;
    std::free(m_pDepthMap);
    m_pDepthMap = nullptr;
    std::free(m_pDummyBuffer);
    m_pDummyBuffer = nullptr;
    // A newer series may already be the current one; only our own entry goes.
    if (!m_bBackground && g_pExposureSeries == this)
        g_pExposureSeries = nullptr;
}

// Only the text is translated, under the given context; the prefix, such as a file name, is put
// before it as it stands, giving "name: text".
void CExposureSeries::PostMessage(unsigned category, const char* context, const char* text, unsigned level,
                                  const QString& prefix)
{
    const QString translated = QCoreApplication::translate(context, text);
    HDRProgressThread::AddMessage(category, prefix.isEmpty() ? translated : prefix + ": " + translated, level);
}

void CExposureSeries::SendMemoryMessage()
{
    PostMessage(2, "IExposure", QT_TRANSLATE_NOOP("IExposure", "Es steht nicht genug Arbeitsspeicher zur Verfügung."),
                2);
}

// ---- adding ----------------------------------------------------------------------------------------

bool CExposureSeries::Add(const SExposure& exposure) { return AddTo(exposure, nullptr); }

bool CExposureSeries::AddPrepared(const SExposure& exposure, SPreparedPicture& prepared)
{
    return AddTo(exposure, &prepared);
}

// The result tells whether the list is full, not whether the file was taken. A refused file
// normally gives false, so the caller can go on with the next one, while the file that fills the
// last place gives true.
bool CExposureSeries::AddTo(const SExposure& exposure, SPreparedPicture* prepared)
{
    auto full = [this] { return m_vExposures.size() >= kMaxExposures; };
    if (full()) {
        PostMessage(0, "CExposureSeries",
                    QT_TRANSLATE_NOOP("CExposureSeries", "Die maximale Anzahl ladbarer Bilddateien ist erreicht."), 1);
        return true;
    }

    // Until it is appended the new exposure belongs to this function, so each way out before that
    // deletes it.
    CExposure* e = new CExposure();
    // After this step the size is known, and the pictures are taken over or converted only further
    // down. A file of the wrong size is thus dropped before that work.
    if (!(prepared ? e->LoadPrepared(exposure.path, *prepared) : e->Load(exposure.path, exposure.bitmap))) {
        if (exposure.bitmap || prepared)
            SendMemoryMessage();
        delete e;
        return full();
    }

    if (!m_vExposures.isEmpty()) {
        std::printf("Size Match (Series - New Image): %u,%u - %u,%u\n", m_uiWidth, m_uiHeight, e->m_uiWidth,
                    e->m_uiHeight);
        if (e->m_uiWidth != m_uiWidth || e->m_uiHeight != m_uiHeight) {
            PostMessage(1, "CExposureSeries",
                        QT_TRANSLATE_NOOP("CExposureSeries", "Die geladene Bilddatei hat nicht die passene Auflösung."),
                        2, e->m_sFileName);
            delete e;
            return full();
        }
    } else {
        // The minimum is tested for the first exposure only, since later ones must have exactly
        // its size. A picture of 640 x 480 is refused because one side is below 500.
        if (e->m_uiWidth < 500 || e->m_uiHeight < 500) {
            PostMessage(1, "CExposureSeries",
                        QT_TRANSLATE_NOOP("CExposureSeries", "Die geladene Bilddatei hat eine zu geringe Auflösung."),
                        2, e->m_sFileName);
            delete e;
            return false;
        }
        // Set before the preparation, which may still fail. The list is then still empty, so the
        // next file goes through this branch again and overwrites the size.
        m_uiWidth = e->m_uiWidth;
        m_uiHeight = e->m_uiHeight;
        m_uiWidthPrev = e->m_uiWidthPrev;
        m_uiHeightPrev = e->m_uiHeightPrev;
    }

    // AdoptPrepared moves the picture, and the preview if its size fits, out of prepared and sets
    // those pointers to null there. The caller keeps the structure itself and whatever was not
    // taken.
    if (!(prepared ? e->AdoptPrepared(*prepared) : e->Prepare(exposure.bitmap, exposure.value))) {
        if (exposure.bitmap || prepared)
            SendMemoryMessage();
        delete e;
        return full();
    }
    // Neither Sort nor UpdateMaster runs here: after adding its files the caller has to order the
    // list and choose the master.
    m_vExposures.append(e);
    return full();
}

// Takes over an exposure that is already prepared and sorts it in, without choosing a master. The
// first one gives the series its size; later ones must already match it. With a full list the
// exposure stays with the caller.
void CExposureSeries::AddExposure(CExposure* exposure)
{
    if (!exposure)
        return;
    if (m_vExposures.isEmpty()) {
        m_uiWidth = exposure->m_uiWidth;
        m_uiHeight = exposure->m_uiHeight;
        m_uiWidthPrev = exposure->m_uiWidthPrev;
        m_uiHeightPrev = exposure->m_uiHeightPrev;
    }
    if (m_vExposures.size() < kMaxExposures) {
        m_vExposures.append(exposure);
        Sort();
    }
}

// ---- removing ---------------------------------------------------------------------------------------

bool CExposureSeries::Detach(CExposure* exposure, bool deleteIt, bool allowMaster)
{
    if (!exposure || (!allowMaster && exposure == m_pMaster))
        return false;
    const int index = m_vExposures.indexOf(exposure);
    if (index < 0)
        return false;
    m_vExposures.remove(index);
    // Cleared before the exposure may be deleted, so that no pointer to it remains. Choosing a
    // successor is left to the calling method.
    if (exposure == m_pMaster)
        m_pMaster = nullptr;
    // Without deleteIt the exposure now belongs to the caller.
    if (deleteIt)
        delete exposure;
    return true;
}

// When the master was protected by allowMaster being false, it is still in place and is kept; only
// otherwise is it chosen again.
void CExposureSeries::RemoveNoCalcHDR(CExposure* exposure, bool deleteIt, bool allowMaster)
{
    if (Detach(exposure, deleteIt, allowMaster) && !m_vExposures.isEmpty() && allowMaster)
        UpdateMaster();
}

// The master is chosen again even when another exposure went, because the base luminance in
// UpdateMaster depends on the darkest and brightest ones left. An emptied series starts no
// calculation.
void CExposureSeries::Remove(CExposure* exposure, bool deleteIt, bool allowMaster)
{
    if (Detach(exposure, deleteIt, allowMaster) && !m_vExposures.isEmpty()) {
        UpdateMaster();
        HDR(false, false);
    }
}

CExposure* CExposureSeries::GetDarkFrame() const
{
    // The search runs to the end of the list, so of several flagged exposures the last one wins;
    // without one the result is null.
    CExposure* found = nullptr;
    for (CExposure* e : m_vExposures)
        if (e->m_bDark)
            found = e;
    return found;
}

CExposure* CExposureSeries::GetFlatFrame() const
{
    CExposure* found = nullptr;
    for (CExposure* e : m_vExposures)
        if (e->m_bFlat)
            found = e;
    return found;
}

void CExposureSeries::RemoveDarkFrames()
{
    // The loop walks a copy because Remove takes entries out of m_vExposures. Remove may also
    // choose another master, so m_pMaster is compared afresh in each round.
    const QVector<CExposure*> copy = m_vExposures;
    for (CExposure* e : copy)
        if (e->m_bDark && e != m_pMaster)
            Remove(e, true, false);
}

void CExposureSeries::RemoveFlatFrames()
{
    const QVector<CExposure*> copy = m_vExposures;
    for (CExposure* e : copy)
        if (e->m_bFlat && e != m_pMaster)
            Remove(e, true, false);
}

// ---- order and master -----------------------------------------------------------------------------------

void CExposureSeries::Sort()
{
    // Plain bubble sort: neighbours swap only when the left one is strictly
    // brighter, which keeps equal luminances in their order.
    const int n = m_vExposures.size();
    for (int pass = 0; pass < n; ++pass) {
        bool swapped = false;
        // After each pass the brightest remaining exposure stands at the end, so the range shrinks
        // by one. With 0.5, 0.2, 0.3 the first pass gives 0.2, 0.3, 0.5; the second swaps nothing
        // and ends the sort.
        for (int i = 0; i + 1 < n - pass; ++i) {
            if (m_vExposures[i]->m_fAvgLuminance > m_vExposures[i + 1]->m_fAvgLuminance) {
                std::swap(m_vExposures[i], m_vExposures[i + 1]);
                swapped = true;
            }
        }
        if (!swapped)
            break;
    }
}

void CExposureSeries::ExchangeExposures(int i, int j)
{
    if (i < 0 || j < 0 || i >= m_vExposures.size() || j >= m_vExposures.size())
        return;
    // The master is held as a pointer, not as an index, so it stays right when places are
    // exchanged.
    std::swap(m_vExposures[i], m_vExposures[j]);
}

bool CExposureSeries::Exists(const CExposure* exposure) const
{
    return exposure && m_vExposures.contains(const_cast<CExposure*>(exposure));
}

int CExposureSeries::GetNumActive() const
{
    int n = 0;
    for (const CExposure* e : m_vExposures)
        if (e->m_bActive)
            ++n;
    return n;
}

// Chooses the real exposure whose luminance lies nearest to a base value between the darkest and
// brightest usable ones. Synthetic exposures cannot be chosen, as they are themselves derived from
// the master. Without any real exposure the present master stays.
void CExposureSeries::UpdateMaster()
{
    std::vector<CExposure*> candidates;
    for (CExposure* e : m_vExposures) {
        if (!e->m_bSynthetic) {
            e->m_bMaster = false;
            candidates.push_back(e);
        }
    }
    if (candidates.empty())
        return;
    // Orders only the local candidates; the series keeps its own order.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const CExposure* a, const CExposure* b) { return a->m_fAvgLuminance < b->m_fAvgLuminance; });

    std::printf("UpdateMaster()\n");
    // The limits start crossed. If no luminance falls within 0.07 to 0.9, maxLum stays below
    // minLum, and the base luminance falls back to 0.25.
    float minLum = 1.0f;
    float maxLum = 0.0f;
    for (size_t k = 0; k < candidates.size(); ++k) {
        const float L = candidates[k]->m_fAvgLuminance;
        if (L >= 0.07f && L <= 0.9f) {
            std::printf("->Exposure: %d - Lum: %f\n", int(k), L);
            minLum = std::min(minLum, L);
            maxLum = std::max(maxLum, L);
        } else {
            std::printf("  Exposure: %d - Lum: %f\n", int(k), L);
        }
    }
    // The base leans towards the dark end. Luminances 0.05, 0.2 and 0.5 leave out the first, so
    // the base is 0.14 + 0.15 = 0.29; the distances 0.24, 0.09 and 0.21 then make 0.2 the master.
    const float baseLum = (maxLum >= minLum) ? 0.7f * minLum + 0.3f * maxLum : 0.25f;
    std::printf("MinLum: %f - MaxLum: %f -> BaseLum: %f\n", minLum, maxLum, baseLum);

    // The middle candidate stands only if no distance is below 1.0.
    size_t master = candidates.size() / 2;
    float best = 1.0f;
    for (size_t k = 0; k < candidates.size(); ++k) {
        const float d = std::fabs(candidates[k]->m_fAvgLuminance - baseLum);
        // Exposures outside the usable range compete here too. Being strict, the comparison gives
        // a tie to the darker candidate.
        if (d < best) {
            best = d;
            master = k;
        }
    }
    std::printf("Masterindex: %d - Lum: %f\n", int(master), candidates[master]->m_fAvgLuminance);
    SetMaster(candidates[master]);
}

void CExposureSeries::SetMaster(CExposure* exposure)
{
    if (!exposure)
        return;
    CExposure* previous = m_pMaster;
    if (previous)
        previous->m_bMaster = false;
    m_pMaster = exposure;
    exposure->m_bMaster = true;
    // Choosing the same master again costs nothing more: the synthetics are remade and the Exif
    // data fetched only on a real change. m_pMaster must be set by now, because UpdateSynthetics
    // reads it.
    if (exposure != previous) {
        UpdateSynthetics();
        exposure->GetExif();
    }
}

void CExposureSeries::UpdateSynthetics()
{
    if (!m_pMaster)
        return;
    // Each synthetic exposure keeps its own exposure value and is only given the new source.
    for (CExposure* e : m_vExposures)
        if (e->m_bSynthetic && e != m_pMaster)
            e->Synthetic(m_pMaster, e->m_fExposureValue);
}

// Without an exposure a new synthetic one is made from the master. With one, that exposure is
// switched between real and synthetic, and exposureValue and append play no part. As with adding,
// the result tells whether the list is full.
bool CExposureSeries::AddSynthetic(CExposure* exposure, float exposureValue, bool append, bool recalc)
{
    auto full = [this] { return m_vExposures.size() >= kMaxExposures; };

    if (!exposure) {
        if (full())
            return true;
        if (!m_pMaster)
            return false;
        // The reserve shows beforehand that a large block can be had, and is held until the
        // synthetic exposure has been made.
        if (!CreateDummyBuffer()) {
            SendMemoryMessage();
            // A failed attempt has counted a reference too, which is given back here.
            ClearDummyBuffer();
            return false;
        }
        CExposure* e = new CExposure();
        const bool ok = e->Synthetic(m_pMaster, exposureValue);
        ClearDummyBuffer();
        if (!ok) {
            delete e;
            return full();
        }
        if (append)
            m_vExposures.append(e);
        else
            m_vExposures.prepend(e);
    } else {
        // The master cannot be switched, since the synthetics derive from it. Exists must come
        // before the first read through the pointer.
        if (exposure == m_pMaster || !Exists(exposure))
            return full();
        if (exposure->m_bSynthetic) {
            if (!exposure->Synthetic(nullptr, -1.0f)) {
                // An exposure that cannot be switched is deleted here, so the caller's pointer is
                // no longer valid after the call.
                Remove(exposure, true, false);
                return full();
            }
            // Being real again, the exposure is a candidate for master, and its luminance decides
            // its place in the list.
            UpdateMaster();
            Sort();
        } else {
            if (!m_pMaster || !exposure->Synthetic(m_pMaster, -1.0f)) {
                Remove(exposure, true, false);
                return full();
            }
        }
    }
    if (RealTimeModeOn() && recalc)
        HDR(false, false);
    return full();
}

// ---- buffers -----------------------------------------------------------------------------------------

namespace {
// The inner max keeps the upper bound from falling below the lower one, which std::clamp does not
// allow. Of three entries, index -1 gives 0 and 7 gives 2. An empty list gives 0 as well, so
// callers test for that first.
int ClampIndex(int i, int count) { return std::clamp(i, 0, std::max(0, count - 1)); }
} // namespace

QString CExposureSeries::GetFileName(int i) const
{
    if (m_vExposures.isEmpty())
        return QString();
    return m_vExposures[ClampIndex(i, m_vExposures.size())]->m_sFileName;
}

unsigned short* CExposureSeries::GetExposureBuffer(int i) const
{
    if (m_vExposures.isEmpty())
        return nullptr;
    const CExposure* e = m_vExposures[ClampIndex(i, m_vExposures.size())];
    // The block stays the exposure's own, and its dimensions are the preview or the full ones
    // according to the same mode.
    return PreviewModeOn() ? e->m_pusBufferPrev : e->m_pusBuffer;
}

unsigned short* CExposureSeries::GetAWeightBuffer(int i) const
{
    if (m_vExposures.isEmpty())
        return nullptr;
    const CExposure* e = m_vExposures[ClampIndex(i, m_vExposures.size())];
    return PreviewModeOn() ? e->m_pusAWeightPrev : e->m_pusAWeight;
}

short* CExposureSeries::GetMWeightBuffer(int i) const
{
    if (m_vExposures.isEmpty())
        return nullptr;
    const CExposure* e = m_vExposures[ClampIndex(i, m_vExposures.size())];
    return PreviewModeOn() ? e->m_psMWeightPrev : e->m_psMWeight;
}

void CExposureSeries::ClearManualWeightmaps()
{
    // Cleared maps go back to the system's zero pages rather than being
    // written: a map that holds nothing takes no memory.
    for (CExposure* e : m_vExposures) {
        // The value unsigned(-1) stands for a size not yet set. The series' size serves for every
        // exposure's map, and a null map is passed over by the helper.
        if (m_uiWidth != unsigned(-1) && m_uiHeight != unsigned(-1))
            exposureblocks::zeroBlockAsFreshPages(e->m_psMWeight, m_uiWidth, m_uiHeight, 1);
        if (m_uiWidthPrev != unsigned(-1) && m_uiHeightPrev != unsigned(-1))
            exposureblocks::zeroBlockAsFreshPages(e->m_psMWeightPrev, m_uiWidthPrev, m_uiHeightPrev, 1);
        e->m_bMWeightPainted = false;
    }
}

void CExposureSeries::RecalcPreview()
{
    MP_KeepBufferForPicture(m_uiWidth, m_uiHeight);
    for (CExposure* e : m_vExposures)
        e->RecalcPreview();
    if (m_uiWidth == unsigned(-1) || m_uiHeight == unsigned(-1))
        return;
    float w = 0.0f, h = 0.0f, factor = 0.0f;
    MP_UI_calcPreviewResolution(&w, &h, &factor, float(m_uiWidth), float(m_uiHeight), MP_UI_GetPreviewSize());
    m_uiWidthPrev = unsigned(w);
    m_uiHeightPrev = unsigned(h);
    // Only a preview picture that exists is replaced. It is freed first, so the old and new blocks
    // are never held together, and the pointer stays null if the new one cannot be had.
    if (m_pusBufferPrev) {
        std::free(m_pusBufferPrev);
        m_pusBufferPrev = nullptr;
        uint64_t bytes = 0;
        // Three 16-bit values per pixel make 6 bytes.
        if (MP_CheckedSize(m_uiWidthPrev, m_uiHeightPrev, 6, &bytes))
            m_pusBufferPrev = static_cast<unsigned short*>(std::malloc(bytes));
        if (!m_pusBufferPrev)
            SendOutOfMemMessage();
    }
}

void CExposureSeries::RemoveFullSizeBuffer()
{
    // Outside the preview mode the full picture is the one in use, so it stays.
    if (!PreviewModeOn())
        return;
    std::free(m_pusBuffer);
    m_pusBuffer = nullptr;
}

// ---- memory reserve ------------------------------------------------------------------------------------

bool CExposureSeries::CreateDummyBuffer()
{
    if (!m_pDummyBuffer)
        m_pDummyBuffer = s_dummyAllocator ? s_dummyAllocator(kDummyBufferBytes) : std::malloc(kDummyBufferBytes);
    // Counted even when the allocation failed, so every call needs its ClearDummyBuffer. A later
    // call tries again as long as there is no block.
    ++m_iDummyRefs;
    return m_pDummyBuffer != nullptr;
}

void CExposureSeries::ClearDummyBuffer()
{
    if (m_iDummyRefs <= 0)
        return;
    // After two creations the first clearing leaves the block in place and the second frees it.
    if (--m_iDummyRefs == 0) {
        std::free(m_pDummyBuffer);
        m_pDummyBuffer = nullptr;
    }
}

// ---- snapshot -----------------------------------------------------------------------------------------------

void CExposureSeries::RememberState() { m_State.Remember(this); }

bool CExposureSeries::HasStateChanged(bool clear)
{
    // Compared before the snapshot is cleared. After clearing, a non-empty series reports a change
    // at each query until RememberState runs again.
    const bool changed = !m_State.Compare(this);
    if (clear)
        m_State.Clear();
    return changed;
}

// ---- small helpers ----------------------------------------------------------------------------------------

void CExposureSeries::CalcRAWAdjustMinimumSize(unsigned w, unsigned h, unsigned* outW, unsigned* outH)
{
    float fw = float(w);
    float fh = float(h);
    if (fw > 160.0f && fh > 120.0f) {
        int steps = 0;
        // Shrinks both sides by a thousandth per step until one reaches its limit, then goes back
        // one step, so both end just above: 1600 x 1200 gives 160 x 120 once truncated. A picture
        // already at or below either limit keeps its size. The step limit is far off, as even the
        // largest unsigned side needs only about 17,000.
        while (fw > 160.0f && fh > 120.0f && steps < 1000000) {
            fw *= 0.999f;
            fh *= 0.999f;
            ++steps;
        }
        fw /= 0.999f;
        fh /= 0.999f;
    }
    if (outW)
        *outW = unsigned(fw);
    if (outH)
        *outH = unsigned(fh);
}

// Expects one value per pixel in a block with room for three, and leaves grey RGB in it. It is
// therefore meant to run once for each map.
void CExposureSeries::PrepareDepthMap(float blurFactor)
{
    if (!m_pDepthMap || m_iDepthWidth <= 0 || m_iDepthHeight <= 0)
        return;
    // The kernel settings are shared with other calculations, so they are remembered here and put
    // back at the end. The early return above comes before they are touched.
    const float sampleRate = MP_UI_GetKernelSampleRate();
    const float exponent = MP_UI_GetKernelExponent();
    MP_UI_SetKernelSampleRate(1.0f);
    MP_UI_SetKernelExponent(2.0f);

    const int w = m_iDepthWidth;
    const int h = m_iDepthHeight;
    if (blurFactor > 0.0f) {
        const int size = int(float(std::min(w, h)) * blurFactor);
        // A small map can round down to no blur at all: a shorter side of 100 with a factor of
        // 0.005 gives size 0.
        if (size > 0)
            MP_MT_BlurUnsignedShortBufferKernelSize(size, 1, w, h, m_pDepthMap, m_pDepthMap, 2, 2);
    }
    // Grey RGB in place, from the last pixel backwards so no value is read
    // after it was overwritten.
    const int64_t n = int64_t(w) * h;
    unsigned short lo = 65535, hi = 0;
    for (int64_t i = n - 1; i >= 0; --i) {
        const unsigned short v = m_pDepthMap[i];
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        // Pixel 5 is written to places 15 to 17, while the values still to be read lie in places 0
        // to 4.
        m_pDepthMap[i * 3 + 0] = v;
        m_pDepthMap[i * 3 + 1] = v;
        m_pDepthMap[i * 3 + 2] = v;
    }
    // The map's darkest and brightest values go into the rows the manual
    // black and white point reads them from; the plain stretch run here
    // takes its points from the block's lummin and lummax instead, which stay
    // 0, so it stretches nothing.
    MP_Params params{};
    MP_ParamRowWriter(params)
        .slider(ManualbwpointRows::BlackPoint, float(lo) / 65535.0f)
        .slider(ManualbwpointRows::WhitePoint, float(hi) / 65535.0f);
    OpenCLManager::getInstance()->executeKernel("MP_calcPixelbwpoint", unsigned(w), unsigned(h), m_pDepthMap,
                                                m_pDepthMap, 6, 6, &params, -1, 0.0f, 0.0f);
    // The relief's depth in its first row. No kernel of that name exists: the
    // launcher runs nothing and the map stays as the stretch left it.
    constexpr int kReliefDepthRow = 0;
    MP_Params relief{};
    MP_ParamRowWriter(relief).slider(kReliefDepthRow, 0.1f);
    OpenCLManager::getInstance()->executeKernel("MP_calcPixel3duv", unsigned(w), unsigned(h), m_pDepthMap,
                                                m_pDepthMap, 6, 6, &relief, -1, 0.0f, 0.0f);

    MP_UI_SetKernelSampleRate(sampleRate);
    MP_UI_SetKernelExponent(exponent);
}

void CExposureSeries::CreateDepthMap(MP_HDR_DATA*) {}

float CExposureSeries::CalcColorNoiseValue(unsigned short*, unsigned, unsigned) { return 0.0f; }

void CExposureSeries::SetDenoiseSourceValue() {}
