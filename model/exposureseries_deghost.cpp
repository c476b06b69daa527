// Automatic de-ghosting: where an exposure differs from the reference
// exposure (something moved), negative weight is painted into its manual
// weight maps so that the merge takes those areas from the reference; the
// painted areas are then smoothed. Also the engine's luminance weights, taken
// from the master's picture or from the settings store.
#include "exposureseries.h"

#include "alignmentthread.h"
#include "hdrprogress.h"
#include "seriesservices.h"
#include "storesettings.h"

#include "core/MP_calc.h"
#include "core/MP_scratch.h"
#include "core/MP_paramrows.h"
#include "blocks/MP_blocks_rows.h"
#include "align/MP_calc_align.h"
#include "hdr/MP_calc_deghost.h"
#include "blocks/MP_calc_blur.h"
#include "blocks/MP_calc_stats.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// A manual map as it was before the search: empty when it held no weight
// (the usual case, so no copy is made), else a copy.
struct MapBefore {
    std::vector<int16_t> values;
    const int16_t* data() const { return values.empty() ? nullptr : values.data(); }
};

MapBefore KeepMapBefore(const short* map, int w, int h)
{
    MapBefore b;
    if (!map)
        return b;
    const std::vector<uint8_t> used = MP_DeGhostMarkedTiles(nullptr, map, w, h);
    if (std::find(used.begin(), used.end(), uint8_t(1)) != used.end())
        b.values.assign(map, map + size_t(w) * size_t(h));
    return b;
}

// Smooths the manual maps of the exposures whose de-ghosting painted (result
// 1) with one blur radius, and keeps the smoothed marks near the tiles the
// dabs painted, at least as deep as the dabs left them.
void BlurMarkedMaps(const QVector<CExposure*>& exposures, const std::vector<int>& results,
                    const std::vector<MapBefore>& before, bool preview, int w, int h, float strength)
{
    const float radius = float(std::max(w, h)) * (0.5f - 0.48f * strength) * 0.48f - 1.0f;
    constexpr int kPasses = 2;
    auto mapOf = [&](int i) -> short* {
        if (results[size_t(i)] != 1)
            return nullptr;
        return preview ? exposures[i]->m_psMWeightPrev : exposures[i]->m_psMWeight;
    };
    if (MP_UI_GetPainterPanoramaMode() != 1) {
        // One map after the other, each blurred in row and column bands on
        // every core (the same box blur as the unbanded one), so only one
        // copy of the painted map is held at a time.
        for (int i = 0; i < exposures.size(); ++i) {
            short* map = mapOf(i);
            if (!map)
                continue;
            const std::vector<uint8_t> marked = MP_DeGhostMarkedTiles(before[size_t(i)].data(), map, w, h);
            const std::vector<int16_t> painted(map, map + size_t(w) * size_t(h));
            MP_MT_BlurSignedShortBufferKernelSize(radius >= 1.0f ? int(radius) : 0, kPasses, w, h, map, map, 2, 2);
            MP_DeGhostKeepMarksNear(before[size_t(i)].data(), map, w, h, marked, painted.data());
        }
        return;
    }
    // The blur that wraps around the picture's edges has no banded form:
    // one map per job, side by side.
    std::vector<std::vector<uint8_t>> marked(size_t(exposures.size()));
    std::vector<std::vector<int16_t>> painted(size_t(exposures.size()));
    MP_Params params;
    std::memset(&params, 0, sizeof(params));
    MP_ParamRowWriter(params).slider(BoxBlurRows::Radius, radius).slider(BoxBlurRows::Passes, float(kPasses));
    const int threads = MP_UI_getPossibleThreadsFromMemorySize(w, h, 2);
    std::printf("Using up to %d threads at 32BIT\n", threads);
    CAlignmentScheduler scheduler(threads);
    for (int i = 0; i < exposures.size(); ++i) {
        short* map = mapOf(i);
        if (!map)
            continue;
        marked[size_t(i)] = MP_DeGhostMarkedTiles(before[size_t(i)].data(), map, w, h);
        painted[size_t(i)].assign(map, map + size_t(w) * size_t(h));
        CAlignmentThread* job = scheduler.Enqueue(eBlurSignedMap);
        job->m_iWidth = w;
        job->m_iHeight = h;
        job->m_pMap = map;
        job->m_pParams = &params;
    }
    scheduler.Process();
    for (int i = 0; i < exposures.size(); ++i)
        if (short* map = mapOf(i))
            MP_DeGhostKeepMarksNear(before[size_t(i)].data(), map, w, h, marked[size_t(i)], painted[size_t(i)].data());
}

} // namespace

void CExposureSeries::CalcDeGhostWeights(float strength)
{
    HDRProgressThread::OpenCategory(8, false);
    HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Geisterbildkorrektur"));
    HDRProgressThread::AddMessage(8, QCoreApplication::translate("CExposureSeries", "Ermittle Geisterbilder"), 0,
                                  0.0f);
    MP_KeepBufferForPicture(m_uiWidth, m_uiHeight);
    std::printf("_____________________________________________________________\n");
    std::printf("Automatic De-Ghosting\n");

    CreateLuminanceRGBFromMaster();

    const ISeriesRawDevelopmentService& raw = SeriesServices::RawDevelopment();
    MP_UI_SetDeGhostLocalMode(raw.DeGhostLocal() ? 1 : 0);
    MP_UI_SetDeGhostLocalMethod(raw.DeGhostLocalMethod());

    const int count = m_vExposures.size();
    const int pw = int(m_uiWidthPrev);
    const int ph = int(m_uiHeightPrev);
    uint64_t bytes = 0;
    unsigned char* codes = nullptr;
    if (count > 0 && MP_CheckedSize(pw, ph, 1, &bytes) && bytes > 0)
        codes = static_cast<unsigned char*>(std::malloc(bytes));
    if (!codes) {
        HDRProgressThread::AddMessage(8, 1.0f);
        return;
    }

    MP_UI_SetTime();
    std::printf("Find best exposure:\n");
    int reference = 0;
    for (int i = 0; i < count; ++i)
        if (m_vExposures[i]->m_bMaster)
            reference = i;
    std::printf("Best Exposure is %d: %d\n", reference, 0);

    const unsigned short* referencePicture = m_vExposures[reference]->m_pusBufferPrev;
    if (!referencePicture) {
        std::free(codes);
        HDRProgressThread::AddMessage(8, 1.0f);
        return;
    }
    // This thread queues the row bands of the reference's codes and of every
    // exposure's search, one after another.
    const MP_AlignBandScope bands;
    float lower = 0.0f, upper = 0.0f;
    if (MP_UI_GetDeGhostLocalMode() == 1)
        MP_convertToDeGhostMTBlocal(referencePicture, codes, pw, ph, &lower, &upper);
    else
        MP_convertToDeGhostMTB(referencePicture, codes, pw, ph, &lower, &upper);
    std::printf("%11.4f ms Reference MTB\n", MP_UI_GetTimeDifference());
    HDRProgressThread::AddMessage(8, 0.2f);

    const int fw = int(m_uiWidth);
    const int fh = int(m_uiHeight);
    std::printf("Using up to %d threads at 32BIT\n", MP_UI_getPossibleThreadsFromMemorySize(fw, fh, 1));
    std::vector<int> results(size_t(count), 0);
    std::vector<MapBefore> fullBefore(results.size()), previewBefore(results.size());
    for (int i = 0; i < count; ++i) {
        // Maps without painting hold nothing to keep and stay untouched.
        const CExposure* e = m_vExposures[i];
        fullBefore[size_t(i)] = KeepMapBefore(e->m_bMWeightPainted ? e->m_psMWeight : nullptr, fw, fh);
        previewBefore[size_t(i)] = KeepMapBefore(e->m_bMWeightPainted ? e->m_psMWeightPrev : nullptr, pw, ph);
    }
    {
        CAlignmentScheduler scheduler(0);
        std::vector<CAlignmentThread*> jobs(size_t(count), nullptr);
        for (int i = 0; i < count; ++i) {
            CExposure* e = m_vExposures[i];
            if (e->m_bSynthetic || i == reference || !e->m_pusBufferPrev || !e->m_psMWeightPrev || !e->m_psMWeight)
                continue;
            CAlignmentThread* job = scheduler.Enqueue(eDeGhost);
            // The job's first size is that of the preview picture and the
            // codes, its second that of the full-size map.
            job->m_iWidth = pw;
            job->m_iHeight = ph;
            job->m_iWidth2 = fw;
            job->m_iHeight2 = fh;
            job->m_pImage = e->m_pusBufferPrev;
            job->m_pReference = codes;
            job->m_pSource = const_cast<unsigned short*>(referencePicture);
            job->m_fStrength = strength;
            job->m_pMap2 = e->m_psMWeightPrev;
            job->m_pMap = e->m_psMWeight;
            job->m_iIndex = i;
            jobs[size_t(i)] = job;
            e->m_bMWeightPainted = true;
        }
        // One exposure at a time, each search running its passes in row
        // bands on every core.
        scheduler.ProcessInBands();
        for (int i = 0; i < count; ++i)
            if (jobs[size_t(i)])
                results[size_t(i)] = jobs[size_t(i)]->m_iResult;
    }
    std::printf("%11.4f ms CalcDeGhostWeights()\n", MP_UI_GetTimeDifference());
    HDRProgressThread::AddMessage(8, QCoreApplication::translate("CExposureSeries", "Glätte Geisterbildbereiche"), 0,
                                  0.7f);

    MP_UI_SetTime();
    BlurMarkedMaps(m_vExposures, results, fullBefore, false, fw, fh, strength);
    std::printf("%11.4f ms CalcDeGhostBlur()-Fullsize\n", MP_UI_GetTimeDifference());

    MP_UI_SetTime();
    BlurMarkedMaps(m_vExposures, results, previewBefore, true, pw, ph, strength);
    std::printf("%11.4f ms CalcDeGhostBlur()-Preview\n", MP_UI_GetTimeDifference());

    HDRProgressThread::AddMessage(8, 1.0f);
    std::free(codes);
}

void CExposureSeries::CreateLuminanceRGBFromMaster()
{
    const unsigned short* picture = nullptr;
    for (const CExposure* e : m_vExposures)
        if (e->m_bMaster)
            picture = e->m_pusBuffer;

    if (StoreSettings().m_bLuminanceAuto && picture) {
        MP_UI_SetTime();
        if (picture == m_masterSamples.picture && m_masterSamples.bands == MP_LuminanceSampleBands())
            MP_UI_SetLuminanceRGBFromBandSums(m_masterSamples.sums, m_masterSamples.bands);
        else
            MP_UI_SetLuminanceRGBFromBuffer(picture, int(m_uiWidth), int(m_uiHeight), 1);
        if (MP_UI_GetShowExexcuteKernelOutput())
            std::printf("%11.4f ms CreateLuminanceRGBFromMaster\n", MP_UI_GetTimeDifference());
    } else {
        StoreSettings().SetLuminanceRGBBySliderValues();
    }
}
