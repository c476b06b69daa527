// Alignment of a bracketed series against its master exposure.
//
// The searches compare threshold code images, which are only meaningful when
// both pictures are reasonably exposed: the master and any nearly black or
// nearly white exposure are re-exposed towards mid grey for the duration of
// the call and brought back at the end. Each stage (rotation, shift, zoom,
// mesh detail, micro detail) runs one job per exposure, one after another,
// each on every core through the engine's band threads; the
// whole set of stages may repeat in several passes while they still improve
// the congruence. The borders that the corrections emptied can be cropped.
// Only the full-size pictures are aligned; the previews are rebuilt from them.
#include "exposureseries.h"

#include "alignmentthread.h"
#include "hdrprogress.h"
#include "openclmanager.h"
#include "rawsettings.h"
#include "seriesalignservices.h"
#include "storesettings.h"

#include "core/MP_calc.h"
#include "align/MP_calc_align.h"
#include "blocks/MP_calc_stats.h"
#include "blocks/MP_calc_zoom.h"
#include "core/MP_math.h"
#include "core/MP_settings.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <limits>
#include <vector>

namespace {

constexpr unsigned kAlignCategory = 6;
constexpr float kDarkLimit = 0.02f;
constexpr float kBrightLimit = 0.98f;
constexpr int kMinCropSide = 500;
constexpr int kMaxCropRounds = 1000;
constexpr const char* kReExposeKernel = "MP_calcPixelReExposePicture";

enum EStage { eStageRotate, eStageShift, eStageZoom, eStageDetail, eStageMicro, eStageCount };

// One alignment stage: its job, what it reports and prints, which job
// settings it hands over and what its result codes do.
struct SStage {
    EAlignmentType job;
    const char* message;        // context "CExposureSeries"
    const char* timingLabel;
    bool narrowsCrop;           // the job reports the rectangle still holding image content
    bool searchSettings;        // accuracy and search radius
    float threshold;            // 0: none
    int cellSize;               // 0: none
    bool runsOnce;              // the mesh stages: done after running unless a job succeeded
};

constexpr SStage kStages[eStageCount] = {
    {eAlignRotate, "Berechne Rotate-Bildausrichtung", "%11.4f ms AlignRotate Gesamt\n", true, true, 0.9f, 0, false},
    {eAlignScroll, "Berechne Verschiebungs-Bildausrichtung", "%11.4f ms AlignScroll Gesamt\n", true, true, 0.0f, 0,
     false},
    {eAlignZoom, "Berechne Zoom-Bildausrichtung", "%11.4f ms AlignZoom Gesamt\n", true, true, 0.9f, 0, false},
    {eAlignDetail, "Berechne Detail-Bildausrichtung", "%11.4f ms AlignDetail Gesamt\n", false, true, 0.9f, 64, true},
    {eAlignMicroDetail, "Berechne Mikrodetail-Bildausrichtung", "%11.4f ms AlignMikro Gesamt\n", false, false, 0.0f,
     0, true},
};

// What a job's result code tells the user (context "CExposureSeries").
struct SResultMessage {
    int code;
    const char* text;
    unsigned level;
};
constexpr SResultMessage kResultMessages[] = {
    {0, "wurde erfolgreich ausgerichtet", 0},       {-5, "erreichte keine Verbesserung", 1},
    {-4, "benötigt keine Ausrichtung", 1},          {-3, "enthält zu wenig Information", 1},
    {-2, "enthält einen Leerzeiger", 2},            {-1, "nicht genug freier Speicher verfügbar", 2},
};

QString Tr(const char* text) { return QCoreApplication::translate("CExposureSeries", text); }

void Report(const QString& text, unsigned level) { HDRProgressThread::AddMessage(kAlignCategory, text, level); }
void Report(const QString& text, unsigned level, float progress)
{
    HDRProgressThread::AddMessage(kAlignCategory, text, level, progress);
}

// Re-exposes a 16-bit RGB picture in place (from = to: no change). The
// brightness changes of the alignment come in pairs that must both run, or
// the exposures would end brighter or darker than they were: a cancel
// request, which makes the kernel launcher skip kernels, is lifted for the
// run and put back afterwards.
void ReExpose(unsigned short* source, unsigned short* destination, unsigned w, unsigned h, MP_Params& params,
              float from, float to)
{
    params.p[0][0] = from;
    params.p[1][0] = to;
    const int cancel = MP_UI_GetIsCalculatingCancelRequest();
    if (cancel != 0)
        MP_UI_SetIsCalculatingCancelRequest(0);
    OpenCLManager::getInstance()->executeKernel(kReExposeKernel, w, h, source, destination, 6, 6, &params, -1,
                                                0.0f, 0.0f, true, true);
    if (cancel != 0)
        MP_UI_SetIsCalculatingCancelRequest(cancel);
}

CExposure* FindMaster(const QVector<CExposure*>& list)
{
    CExposure* master = nullptr;
    for (CExposure* e : list)
        if (e->m_bMaster)
            master = e;
    return master;
}

// A w x h block of `bytesPerPixel` bytes, or null (size checked first).
unsigned char* AllocateBlock(unsigned w, unsigned h, int64_t bytesPerPixel)
{
    uint64_t bytes = 0;
    if (!MP_CheckedSize(w, h, bytesPerPixel, &bytes))
        return nullptr;
    return static_cast<unsigned char*>(std::malloc(bytes));
}

} // namespace

int CExposureSeries::WidenCropRectangle(int& x1, int& y1, int& x2, int& y2, int w, int h)
{
    int rounds = 0;
    for (; rounds < kMaxCropRounds; ++rounds) {
        if (x2 - x1 > kMinCropSide - 1) {
            if (y2 - y1 > kMinCropSide - 1)
                break;
            --y1;
            ++y2;
        } else {
            --x1;
            ++x2;
            if (y2 - y1 <= kMinCropSide - 1) {
                --y1;
                ++y2;
            }
        }
        x1 = std::max(x1, 0);
        y1 = std::max(y1, 0);
        x2 = std::min(x2, w);
        y2 = std::min(y2, h);
    }
    return rounds;
}

float CExposureSeries::MapAlignmentSliderValue(float v)
{
    if (v < 0.5f)
        return 0.2f + 0.6f * v;
    return v;  // 0.5 and above, and a value that is not a number
}

void CExposureSeries::Align(int firstDetailPass, bool shift, bool rotate, bool zoom, bool detail, bool microDetail,
                            float searchRadius, float accuracy, bool autoCrop, int interpolation, bool multiPass,
                            CExposure* target, bool /*unused*/)
{
    ISeriesAlignServices& services = SeriesAlignServices();
    // The master's code image and every search run their passes in row
    // bands on all cores: the stages' jobs run one after another on this
    // thread, so no other thread queues bands meanwhile.
    const MP_AlignBandScope bands;

    // ---- set-up -----------------------------------------------------------------------------
    HDRProgressThread::OpenCategory(kAlignCategory, false);
    HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Bildausrichtung"));

    MP_UI_SetAlignQualityValues(unsigned(RawDevelopmentOptions().GetAlignQualityByCheckdState()));
    MP_Params params{};
    const MP_SettingScope<int> quiet(MP_UI_GetShowExexcuteKernelOutput, MP_UI_SetShowExexcuteKernelOutput, 0);
    MP_UI_CalcZoomTable(interpolation);

    unsigned w = m_uiWidth;
    unsigned h = m_uiHeight;
    std::cout << std::string(61, '_') << "\n"
              << "Alignment -> Radius: " << searchRadius << " Quality: " << accuracy << std::endl;
    Report(Tr("Berechne Bildausrichtung"), 0, 0.0f);
    CExposure* master = FindMaster(m_vExposures);

    const bool stageOn[eStageCount] = {rotate, shift, zoom, detail, microDetail};
    const int enabled = int(rotate) + int(shift) + int(zoom) + int(detail) + int(microDetail);
    const bool anyStage = enabled > 0;
    const float budget = shift ? 0.85f : 0.95f;
    const float baseShare = enabled > 0 ? budget / float(enabled) : budget;

    MP_ClearBuffer();
    services.CreateLuminanceRGBFromMaster(*this);

    // Without a master (or without its full-size picture) there is nothing to
    // align against.
    if (!master || !master->m_pusBuffer)
        return;

    // ---- working memory ------------------------------------------------------------------------
    // The master's code image, its smoothing scratch and the jobs' work areas
    // are all taken before any picture changes: without them the jobs would
    // have no valid reference, or would each allocate their own at the same
    // time, so the call stops with the series exactly as it was.
    // One exposure is searched at a time, so one work area serves them all.
    int others = 0;
    for (const CExposure* e : m_vExposures)
        if (e != master && !e->m_bSynthetic)
            ++others;
    const int areaCount = std::min(1, others);
    unsigned char* codes = AllocateBlock(w, h, 1);
    unsigned char* codeScratch = AllocateBlock(w, h, 1);
    std::vector<unsigned char*> areas(size_t(areaCount), nullptr);
    bool memoryOk = codes && codeScratch;
    for (unsigned char*& a : areas) {
        if (!memoryOk)
            break;
        a = AllocateBlock(w, h, 8);
        memoryOk = a != nullptr;
    }
    auto freeAreas = [&] {
        for (unsigned char*& a : areas) {
            std::free(a);
            a = nullptr;
        }
    };
    if (!memoryOk) {
        freeAreas();
        std::free(codeScratch);
        std::free(codes);
        HDRProgressThread::AddMessage(kAlignCategory,
                                      QCoreApplication::translate(
                                          "IExposure", "Es steht nicht genug Arbeitsspeicher zur Verfügung."),
                                      2);
        return;
    }

    // ---- master re-exposed towards mid grey ------------------------------------------------
    // The master never moves, so it is brought back from a copy: the power
    // tables of the re-exposure and its reversal round to whole values, and
    // the round trip would shift almost every pixel by a unit or two. Without
    // memory for the copy the reversal stands in for it.
    unsigned short* masterCopy = reinterpret_cast<unsigned short*>(AllocateBlock(w, h, 6));
    const unsigned masterCopyWidth = w, masterCopyHeight = h;
    int masterCropX = 0, masterCropY = 0;
    bool masterCropKnown = true;  // every crop cut the rectangle it was given
    if (masterCopy)
        std::memcpy(masterCopy, master->m_pusBuffer, size_t(w) * h * 6);
    Report(Tr("Masterbild wird temporär umbelichtet"), 0);
    const float Lm = MP_UI_GetAverageLuminance(master->m_pusBuffer, float(w), float(h));
    ReExpose(master->m_pusBuffer, master->m_pusBuffer, w, h, params, 0.5f, 1.0f - Lm);

    const int listSize = m_vExposures.size();
    auto eligible = [&](const CExposure* e) {
        return e != master && !e->m_bSynthetic && (!target || e == target);
    };
    int N = 0;
    for (const CExposure* e : m_vExposures)
        if (eligible(e))
            ++N;
    std::cout << N << " Pictures found for alignment" << std::endl;

    // ---- nearly black or white exposures re-exposed as well ----------------------------------
    // As with the master, each is kept as it was, where memory allows: one
    // that no search moves comes back with its very pixels instead of the
    // rounded round trip of the two re-exposures.
    std::vector<float> storedReExposure(size_t(listSize), -1.0f);
    std::vector<unsigned short*> extremeCopy(size_t(listSize), nullptr);
    std::vector<char> moved(size_t(listSize), 0);
    const bool reExposed = anyStage && N > 0;
    if (reExposed) {
        const double t0 = MP_UI_GetActualTime();
        for (int i = 0; i < listSize; ++i) {
            CExposure* e = m_vExposures[i];
            if (!eligible(e) || !e->m_pusBuffer)
                continue;
            const float L = MP_UI_GetAverageLuminance(e->m_pusBuffer, float(w), float(h));
            if (L <= kDarkLimit || L >= kBrightLimit) {
                const float v = (1.0f - L) * (1.0f - L);
                storedReExposure[size_t(i)] = v;
                std::cout << "Umbelichtung von " << L << " auf " << v << std::endl;
                Report(e->m_sFileName + " " + Tr("wird temporär umbelichtet"), 0);
                extremeCopy[size_t(i)] = reinterpret_cast<unsigned short*>(AllocateBlock(w, h, 6));
                if (extremeCopy[size_t(i)])
                    std::memcpy(extremeCopy[size_t(i)], e->m_pusBuffer, size_t(w) * h * 6);
                ReExpose(e->m_pusBuffer, e->m_pusBuffer, w, h, params, 0.5f, v);
            }
        }
        std::printf("%11.4f ms Umbelichtung\n", MP_UI_CalcTimeDifference(t0));
    }
    // Copies the part of a picture kept at the start that the crops left,
    // when they kept to the rectangles they were given.
    auto restoreFromCopy = [&](const unsigned short* copy, unsigned short* to) {
        if (!copy || !to || !masterCropKnown || unsigned(masterCropX) + w > masterCopyWidth ||
            unsigned(masterCropY) + h > masterCopyHeight)
            return false;
        const unsigned short* from = copy + (size_t(masterCropY) * masterCopyWidth + size_t(masterCropX)) * 3;
        for (unsigned y = 0; y < h; ++y)
            std::memcpy(to + size_t(y) * w * 3, from + size_t(y) * masterCopyWidth * 3, size_t(w) * 6);
        return true;
    };
    auto restoreExtremes = [&] {
        if (!reExposed)
            return;
        for (int i = 0; i < listSize; ++i) {
            CExposure* e = m_vExposures[i];
            if (storedReExposure[size_t(i)] < 0.0f || !e->m_pusBuffer)
                continue;
            const bool same = !moved[size_t(i)] && e->m_uiWidth == w && e->m_uiHeight == h;
            if (!(same && restoreFromCopy(extremeCopy[size_t(i)], e->m_pusBuffer)))
                ReExpose(e->m_pusBuffer, e->m_pusBuffer, w, h, params, storedReExposure[size_t(i)], 0.5f);
        }
        for (unsigned short*& c : extremeCopy) {
            std::free(c);
            c = nullptr;
        }
    };

    // ---- pass limits, work areas ------------------------------------------------------------
    MP_UI_SetAlignMultiPassMode(multiPass ? 1 : 0);
    const bool multi = MP_UI_GetAlignMultiPassMode() != 0;
    const int maxPasses = multi ? MP_align_mulitpass_maxpasses : 1;
    const int minPasses = multi ? 2 : 1;

    // Each exposure's code images, built by the first search of a pass and
    // taken by the next ones while the exposure stays as it is.
    std::vector<MP_AlignCodeCache> codeCaches(static_cast<size_t>(listSize));
    std::vector<char> skip(size_t(listSize), 0);
    std::vector<char> improved(size_t(listSize), 0);
    N = 0;
    for (const CExposure* e : m_vExposures)
        if (eligible(e))
            ++N;
    const double tAll = MP_UI_GetActualTime();
    const int T = MP_UI_getPossibleThreadsFromMemorySize(int(w), int(h), 8);
    std::cout << "Using up to " << T << " threads at 32BIT" << std::endl;

    const float stageShare = baseShare / float(maxPasses);
    const float cropShare = 0.1f / float(maxPasses);
    float progress = 0.0f;
    float average[eStageCount] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
    bool done[eStageCount] = {false, false, false, false, false};
    float overall = 0.0f;

    // ---- passes -----------------------------------------------------------------------------
    int pass = 0;
    for (;;) {
        if (pass >= minPasses) {
            if (pass >= maxPasses)
                break;
            const float sum = average[eStageShift] + average[eStageRotate] + average[eStageZoom] +
                              average[eStageDetail] + average[eStageMicro];
            if (!(sum > MP_align_multipass_minimumimprove))
                break;
        }
        ++pass;

        float t17 = 0.0f, t50 = 0.0f, t83 = 0.0f;
        MP_convertToMTB(master->m_pusBuffer, codes, int(w), int(h), &t17, &t50, &t83);
        MP_smoothMTB(2, int(w), int(h), codes, codeScratch);

        std::fill(improved.begin(), improved.end(), 0);
        for (MP_AlignCodeCache& c : codeCaches)
            c.Invalidate();
        int x1 = 0, y1 = 0, x2 = int(w), y2 = int(h);

        for (int s = 0; s < eStageCount; ++s) {
            const SStage& stage = kStages[s];
            const bool due = stageOn[s] && (!stage.runsOnce || (!done[s] && pass >= firstDetailPass));
            if (!due) {
                average[s] = 0.0f;
                continue;
            }
            const double tStage = MP_UI_GetActualTime();
            CAlignmentScheduler scheduler(T);
            Report(Tr(stage.message), 0);
            int k = 0;
            for (int i = 0; i < listSize; ++i) {
                CExposure* e = m_vExposures[i];
                if (!eligible(e) || skip[size_t(i)])
                    continue;
                CAlignmentThread* job = scheduler.Enqueue(stage.job);
                job->m_pExposure = e;
                job->m_pSource = master->m_pusBuffer;
                job->m_pImage = e->m_pusBuffer;
                job->m_iWidth = int(w);
                job->m_iHeight = int(h);
                job->m_pReference = codes;
                job->m_iIndex = i;
                job->m_iAlignMode = interpolation;
                job->m_iPass = pass;
                job->m_pScratch = areaCount > 0 ? areas[size_t(k % areaCount)] : nullptr;
                job->m_pCodeCache = &codeCaches[size_t(i)];
                if (stage.searchSettings) {
                    job->m_fParam1 = accuracy;
                    job->m_fParam2 = searchRadius;
                }
                if (stage.threshold > 0.0f)
                    job->m_fQuality = stage.threshold;
                if (stage.cellSize > 0)
                    job->m_iCellSize = stage.cellSize;
                ++k;
            }
            scheduler.ProcessInBands();
            if (stage.runsOnce)
                done[s] = true;

            float sum = 0.0f;
            for (int j = 0; j < scheduler.Count(); ++j) {
                const CAlignmentThread* job = scheduler.At(j);
                const int code = job->m_iResult;
                const int index = job->m_iIndex;
                for (const SResultMessage& m : kResultMessages)
                    if (m.code == code)
                        Report(job->m_pExposure->m_sFileName + " " + Tr(m.text), m.level, progress);
                if (code == 0) {
                    sum += job->m_fCongruenceAfter - job->m_fCongruenceBefore;
                    if (index >= 0 && index < listSize)
                        improved[size_t(index)] = moved[size_t(index)] = 1;
                    if (stage.runsOnce)
                        done[s] = false;
                } else if (code == -3 || (code == -4 && stage.runsOnce)) {
                    if (index >= 0 && index < listSize)
                        skip[size_t(index)] = 1;
                }
                std::cout << j << " to Master - from " << job->m_fCongruenceBefore << " to "
                          << job->m_fCongruenceAfter << " - Error:" << code << std::endl;
                if (stage.narrowsCrop) {
                    x1 = std::max(x1, job->m_iX1);
                    y1 = std::max(y1, job->m_iY1);
                    x2 = std::min(x2, job->m_iX2);
                    y2 = std::min(y2, job->m_iY2);
                }
            }
            average[s] = N > 0 ? sum / float(N) : std::numeric_limits<float>::quiet_NaN();
            std::printf(stage.timingLabel, MP_UI_CalcTimeDifference(tStage));
            std::fflush(stdout);
            progress += stageShare;
            HDRProgressThread::AddMessage(kAlignCategory, progress);
        }

        if (MP_align_skip_on_no_change == 1)
            for (int i = 0; i < listSize; ++i)
                if (!improved[size_t(i)])
                    skip[size_t(i)] = 1;

        // ---- auto crop of the emptied borders ---------------------------------------------
        if (autoCrop && (x1 > 0 || y1 > 0 || x2 < int(w) || y2 < int(h))) {
            MP_UI_SetTime();
            const double tCrop = MP_UI_GetActualTime();
            Report(Tr("Unnötige Bereiche werden entfernt"), 0);
            std::cout << "Cropping Images" << std::endl;
            std::cout << "Old size: " << w << "/" << h << " - " << m_uiWidthPrev << "/" << m_uiHeightPrev
                      << std::endl;
            std::cout << "Planned Size: " << x1 << "," << y1 << " - " << x2 << "," << y2 << std::endl;
            const int rounds = WidenCropRectangle(x1, y1, x2, y2, int(w), int(h));
            std::cout << "Count: " << rounds << " Cropped Size: " << x1 << "," << y1 << " - " << x2 << "," << y2
                      << std::endl;
            // A rectangle that holds nothing (jobs reporting no common
            // content) is no crop.
            const bool valid = x1 >= 0 && y1 >= 0 && x2 <= int(w) && y2 <= int(h) && x1 < x2 && y1 < y2;
            for (MP_AlignCodeCache& c : codeCaches)
                c.Invalidate();
            if (valid && services.ResizeSeries(*this, x1, y1, x2, y2, false) == 0) {
                w = m_uiWidth;
                h = m_uiHeight;
                masterCropX += x1;
                masterCropY += y1;
                masterCropKnown = masterCropKnown && w == unsigned(x2 - x1) && h == unsigned(y2 - y1);
                std::cout << "New size: " << w << "/" << h << " - " << m_uiWidthPrev << "/" << m_uiHeightPrev
                          << std::endl;
                master = FindMaster(m_vExposures);
            }
            progress += cropShare;
            HDRProgressThread::AddMessage(kAlignCategory, progress);
            std::printf("%11.4f ms Alignment Rescale\n", MP_UI_CalcTimeDifference(tCrop));
        }

        std::printf("Alignment Pass %d - avg.Improvement S:%6.4f R:%6.4f Z:%6.4f D:%6.4f M:%6.4f\n", pass,
                    double(average[eStageShift]), double(average[eStageRotate]), double(average[eStageZoom]),
                    double(average[eStageDetail]), double(average[eStageMicro]));
        std::fflush(stdout);
        overall += average[eStageShift] + average[eStageRotate] + average[eStageZoom] + average[eStageDetail] +
                   average[eStageMicro];
        // A crop that lost the master (it never does) leaves nothing to align against.
        if (!master || !master->m_pusBuffer)
            break;
    }

    std::printf("Overall Improvement: %7.5f\n", double(overall));
    freeAreas();
    codeCaches.clear();

    // ---- brightness restored ------------------------------------------------------------------
    if (reExposed) {
        const double t0 = MP_UI_GetActualTime();
        restoreExtremes();
        std::printf("%11.4f ms Zurückbelichtung\n", MP_UI_CalcTimeDifference(t0));
    }
    std::printf("%11.4f ms Alignment Full\n", MP_UI_CalcTimeDifference(tAll));
    std::fflush(stdout);

    master = FindMaster(m_vExposures);
    if (master) {
        Report(Tr("Masterbild wird wieder hergestellt"), 0);
        // The copy holds the master as it was when the crops kept to the
        // rectangles they were given.
        const bool fromCopy = master->m_uiWidth == w && master->m_uiHeight == h &&
                              restoreFromCopy(masterCopy, master->m_pusBuffer);
        if (!fromCopy && master->m_pusBuffer) {
            ReExpose(master->m_pusBuffer, master->m_pusBuffer, w, h, params, 1.0f - Lm, 0.5f);
        }
    }
    std::free(masterCopy);

    // ---- synthetic exposures and previews renewed ----------------------------------------------
    Report(Tr("Erstelle Preview Belichtungsreihe"), 0);
    MP_UI_SetTime();
    const double tPreview = MP_UI_GetActualTime();
    const int T2 = MP_UI_getPossibleThreadsFromMemorySize(int(w), int(h), 0);
    std::cout << "Using up to " << T2 << " threads at 32BIT" << std::endl;
    {
        CAlignmentScheduler scheduler(T2);
        for (CExposure* e : m_vExposures) {
            if (e->m_bSynthetic && master && master->m_pusBuffer && e->m_pusBuffer)
                ReExpose(master->m_pusBuffer, e->m_pusBuffer, w, h, params, 0.5f, e->m_fExposureValue);
            CAlignmentThread* job = scheduler.Enqueue(eRecalcPreview);
            job->m_pExposure = e;
        }
        scheduler.Process();
    }
    std::printf("%11.4f ms build Preview exposure\n", MP_UI_CalcTimeDifference(tPreview));
    std::fflush(stdout);

    std::free(codeScratch);
    std::free(codes);
    HDRProgressThread::AddMessage(kAlignCategory, 1.0f);
}

void CExposureSeries::AlignAndOptimizeFromDialog(CExposure* target, bool flag)
{
    const SRawDevelopmentSettings& raw = RawDevelopmentOptions();
    ISeriesAlignServices& services = SeriesAlignServices();

    StoreSettings().SetLuminanceRGBBySliderValues();

    bool aligned = false;
    bool optimised = false;
    const bool anyStage = raw.m_bAlignmentDisplacement || raw.m_bAlignmentRotate || raw.m_bAlignmentZoom ||
                          raw.m_bAlignmentDetail || raw.m_bAlignmentMicroDetails;
    if (raw.m_bAlignmentGroup && anyStage) {
        Align(2, raw.m_bAlignmentDisplacement, raw.m_bAlignmentRotate, raw.m_bAlignmentZoom, raw.m_bAlignmentDetail,
              raw.m_bAlignmentMicroDetails, MapAlignmentSliderValue(raw.m_fAlignmentRadiusSlider),
              MapAlignmentSliderValue(raw.m_fAlignmentAccuracySlider), raw.m_bAlignmentAutoCrop,
              raw.m_iAlignmentInterpolationIndex, raw.m_bAlignmentMultiPass, target, flag);
        aligned = true;
    }
    if (raw.m_bOptimizeGroup) {
        optimised = true;
        if (raw.m_bOptimizeExposure)
            services.OptimizeLatitudeExpose(*this);
    }
    if (aligned || optimised) {
        m_masterSamples = SLoadedSamples();  // the pictures changed
        UpdateSynthetics();
    }
    if (raw.m_bDeGhostGroup && !target)
        services.CalcDeGhostWeights(*this, raw.m_fDeGhostSlider);
}
