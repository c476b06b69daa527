// The merge of the series into its 16-bit HDR picture: the weight operator
// writes one weight map per active exposure, the maps are normalised and
// smoothed, the exposures are fused on the job pool in row bands, and the
// fixed after-corrections (denoise, weighted black and white point,
// sharpening of focus stacks, luminance map) follow. Runs once in preview
// mode, or at preview and then at full size when the preview mode is off.
//
// The merged buffers are obtained before anything is touched: when memory is
// short the call reports it and leaves the series and its exposures as they
// were.
#include "exposureseries.h"

#include "alignmentthread.h"
#include "exposureblocks.h"
#include "hdrprogress.h"
#include "openclmanager.h"
#include "options.h"
#include "seriesservices.h"
#include "storesettings.h"

#include "core/MP_calc.h"
#include "core/MP_scratch.h"
#include "blocks/MP_calc_blur.h"
#include "hdr/MP_calc_deghost.h"
#include "hdr/MP_calc_fusion.h"
#include "hdr/MP_calc_hdr.h"
#include "hdr/MP_calc_hdr_rows.h"
#include "core/MP_catalogue.h"
#include "core/MP_paramrows.h"
#include "effects/denoise/MP_denoise_rows.h"
#include "effects/sharpen/MP_sharpen_rows.h"
#include "effects/tone/MP_tone_rows.h"
#include "hdr/MP_hdrdata.h"

#include <FreeImage.h>

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace {

const char kRule[] = "_____________________________________________________________";

// Integral multiplier of each fusion combo index (other indices: 0).
float FusionMultiplier(int index)
{
    static constexpr float kMultipliers[] = {0.0f, 1.0f, 1.0f, 4.0f, 8.0f, 16.0f, 31.0f};
    return (index >= 0 && index < int(std::size(kMultipliers))) ? kMultipliers[index] : 0.0f;
}

// Blur passes of each engine blur mode (other modes: 0).
float BlurPasses(int mode)
{
    return (mode >= 0 && mode <= 3) ? float(mode + 1) : 0.0f;
}

// The flat masking curve (full strength at every tone) of the
// after-corrections.
constexpr float kFlat[6] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};

void ZeroP(MP_Params& params) { std::memset(params.p, 0, sizeof(params.p)); }

QString Translate(const char* context, const char* text) { return QCoreApplication::translate(context, text); }

using Band = std::pair<int, int>;

// `count` row bands over h rows (32 for the luminance map).
std::vector<Band> PlainBands(int h, int count = 32)
{
    std::vector<Band> bands;
    int start = 0;
    for (int b = 1; b <= count; ++b) {
        const int end = MP_BandPlainEnd(b, count, h);
        bands.emplace_back(start, end);
        start = end;
    }
    return bands;
}

// The bands of the normalisation and the fusion: each row is worked on its
// own, so the cut does not change the picture. Several bands a thread, taken
// from one queue: a thread slowed by another program's work on its processor
// (or by memory it waits for) then holds up the pass by a small band only.
constexpr int kRowBandsPerThread = 12;
constexpr int kMinRowBands = 32;

int RowBandCount(int h)
{
    const int wanted = std::max(kMinRowBands, kRowBandsPerThread * std::max(1, MP_UI_GetIdealThreadCount()));
    return std::max(1, std::min(h, wanted));
}

// Runs one band job of the type per band on the band threads in one batch
// and waits once; false when a job reports a failure. `afterBand` as
// CAlignmentScheduler::ProcessIndependentAtOnce has it.
bool RunBandJobs(EAlignmentType type, MP_HDR_DATA* ctx, const std::vector<Band>& bands, int flag,
                 MP_Params* params = nullptr, const std::function<void(size_t, size_t)>& afterBand = {})
{
    CAlignmentScheduler scheduler(0);
    QVector<CAlignmentThread*> jobs;
    for (const Band& band : bands) {
        CAlignmentThread* job = scheduler.Enqueue(type);
        job->m_pHDRData = ctx;
        job->m_iFirstRow = band.first;
        job->m_iEndRow = band.second;
        job->m_iFlag = flag;
        job->m_pParams = params;
        jobs.append(job);
    }
    scheduler.ProcessIndependentAtOnce(afterBand);
    bool ok = true;
    for (const CAlignmentThread* job : jobs)
        ok = ok && job->m_iResult == 0;
    return ok;
}

// Whether the launcher would run the weight operator's passes on the
// processor: it picks a device only where one has memory for the pass, or
// through the forced mode.
bool WeightsOnProcessor(const char* kernel)
{
    if (MP_UI_checkKernelForcesCPU(kernel) != 0)
        return true;
    return MP_UI_GetCalcForceMode() == 0 && MP_UI_GetMaxMemAllocSize(MP_CALCMODE_OCL_CPU) <= 0.0 &&
           MP_UI_GetMaxMemAllocSize(MP_CALCMODE_OCL_GPU) <= 0.0;
}

void PostMemoryMessage()
{
    HDRProgressThread::AddMessage(3, Translate("IExposure", "Es steht nicht genug Arbeitsspeicher zur Verfügung."), 2);
}

// A zeroed merged picture of w x h (fresh zero pages, first touched by the
// fusion's bands); null when the size does not fit or the memory cannot be
// had.
unsigned short* AllocatePicture(unsigned w, unsigned h)
{
    return exposureblocks::allocZeroedBlock<unsigned short>(int64_t(w), int64_t(h), 3);
}

// The luminance weights both passes of a merge take from the master's
// full-size picture. Sampling it is a pass over the whole picture that comes
// to the same weights each time, so the second pass keeps those of the first
// while nothing they depend on has changed: the same picture, automatic
// weights, the same thread count (it cuts the sampling bands) and the weights
// still as the first pass left them.
class LuminanceWeightsOfMerge {
public:
    void Apply(CExposureSeries& series)
    {
        const unsigned short* picture = MasterPicture(series);
        const bool automatic = StoreSettings().m_bLuminanceAuto;
        const int threads = MP_UI_GetIdealThreadCount();
        float r = 0.0f, g = 0.0f, b = 0.0f;
        MP_UI_GetLuminanzConvRGB(&r, &g, &b);
        if (m_bValid && automatic && picture && picture == m_pPicture && threads == m_iThreads && r == m_fR &&
            g == m_fG && b == m_fB)
            return;
        series.CreateLuminanceRGBFromMaster();
        m_bValid = automatic && picture;
        m_pPicture = picture;
        m_iThreads = threads;
        MP_UI_GetLuminanzConvRGB(&m_fR, &m_fG, &m_fB);
    }

private:
    static const unsigned short* MasterPicture(const CExposureSeries& series)
    {
        const unsigned short* picture = nullptr;
        for (const CExposure* e : series.m_vExposures)
            if (e->m_bMaster)
                picture = e->m_pusBuffer;
        return picture;
    }

    bool m_bValid = false;
    const unsigned short* m_pPicture = nullptr;
    int m_iThreads = 0;
    float m_fR = 0.0f, m_fG = 0.0f, m_fB = 0.0f;
};

// The fusion method and scenario of the operator dock into the engine;
// returns the integral multiplier.
float ApplyFusionSettings(const ISeriesOperatorDockService& dock)
{
    MP_UI_SetIntegralHDRMultiplier(0.0f);
    MP_UI_SetIntegralHDRMultiplier(FusionMultiplier(dock.FusionIndex()));
    MP_UI_SetIntegralHDRFusionMetric(0);
    MP_UI_SetIntegralHDRFusionMetric(dock.FusionMetricIndex());
    return MP_UI_GetIntegralHDRMultiplier();
}

// One zero manual map of a merge's size, made on first use and read in
// place of every exposure's map that holds no painting: the exposures' own
// maps are then never read, and their pages never become resident.
class ZeroManualMap {
public:
    const short* Get(int w, int h)
    {
        if (!m_map)
            m_map.reset(exposureblocks::allocZeroedBlock<short>(w, h, 1));
        return m_map.get();
    }

private:
    struct Free {
        void operator()(short* p) const { std::free(p); }
    };
    std::unique_ptr<short, Free> m_map;
};

} // namespace

// Every active exposure of the size into the next slot of the merge context
// (picture, automatic and manual weight map, flags, average luminance), and
// the reference picture: the active master; without one the last active
// exposure darker than 0.5; without that the middle slot. A manual map
// without painting is read from `zero` (of the context's size); without
// memory for it, the exposure's own zero map serves. Returns the number of
// slots filled.
static int FillMergeSlots(const CExposureSeries& series, bool preview, MP_HDR_DATA& ctx, ZeroManualMap& zero)
{
    int n = 0;
    int masterSlot = -1;
    int darkSlot = -1;
    for (const CExposure* e : series.m_vExposures) {
        if (!e->m_bActive || n >= MP_HDR_MAX_EXPOSURES)
            continue;
        ctx.image[n] = preview ? e->m_pusBufferPrev : e->m_pusBuffer;
        ctx.weightmap[n] = preview ? e->m_pusAWeightPrev : e->m_pusAWeight;
        short* manual = preview ? e->m_psMWeightPrev : e->m_psMWeight;
        const short* shared = manual && !e->m_bMWeightPainted ? zero.Get(ctx.width, ctx.height) : nullptr;
        // The engine only reads the maps.
        ctx.manualmap[n] = shared ? const_cast<short*>(shared) : manual;
        ctx.synthetic[n] = e->m_bSynthetic ? 1 : 0;
        ctx.globalweight[n] = e->m_fGlobalWeight;
        ctx.avgluminance[n] = e->m_fAvgLuminance;
        if (e->m_bMaster)
            masterSlot = n;
        if (e->m_fAvgLuminance < 0.5f)
            darkSlot = n;
        ++n;
    }
    const int refSlot = masterSlot >= 0 ? masterSlot : (darkSlot >= 0 ? darkSlot : n / 2);
    ctx.reference = ctx.image[refSlot];
    return n;
}

// The merged buffers of every resolution the call computes. With neither
// present both are created together with the display scratch; otherwise a
// missing one of a needed resolution is added. On failure whatever was
// allocated here is released again and false returned.
static bool EnsureMergedBuffers(CExposureSeries* series, bool needFull)
{
    const bool none = !series->m_pusBuffer && !series->m_pusBufferPrev;
    unsigned short* full = nullptr;
    unsigned short* prev = nullptr;
    bool ok = true;
    if (!series->m_pusBufferPrev) {
        prev = AllocatePicture(series->m_uiWidthPrev, series->m_uiHeightPrev);
        ok = prev != nullptr;
    }
    if (ok && !series->m_pusBuffer && (none || needFull)) {
        full = AllocatePicture(series->m_uiWidth, series->m_uiHeight);
        ok = full != nullptr;
    }
    if (ok && none)
        ok = IExposure::EnsureRGBA(int64_t(series->m_uiWidth), int64_t(series->m_uiHeight));
    if (!ok) {
        std::free(full);
        std::free(prev);
        return false;
    }
    if (prev)
        series->m_pusBufferPrev = prev;
    if (full)
        series->m_pusBuffer = full;
    return true;
}

namespace {

// What both passes of a merge share: the operator, the fusion settings, the
// start time and what the first pass leaves for the second.
struct SMergeRun {
    CExposureSeries& series;
    const ISeriesOperatorDockService& dock;
    OpenCLManager* launcher;
    float multiplier;
    float g;  // the weight maps' share of the progress left to the fusion
    bool focus;
    bool detail;
    QByteArray kernelName;
    double start;
    std::vector<uint16_t> weightTables;  // the weight operator's tables of a pass, exposure by exposure
    LuminanceWeightsOfMerge luminanceWeights;
};

// One pass of a merge at one resolution (the preview, then the full size):
// weight maps, their normalisation and smoothing, the fusion, de-noising and
// the black and white point. Run() returns false when memory ran out.
class MergePass {
public:
    MergePass(SMergeRun& run, bool preview, bool report)
        : m_run(run), m_series(run.series), m_preview(preview), m_report(report),
          m_output(MP_UI_GetShowExexcuteKernelOutput() != 0)
    {
    }

    bool Run()
    {
        if (!Prepare())
            return false;
        if (OneMapAtATime()) {
            if (!MergeOneMapAtATime())
                return false;
        } else {
            WeightMaps();
            if (!Normalise())
                return false;
            Smooth();
            Fuse();
        }
        Denoise();
        BlackWhitePointAndSharpening();
        if (m_report)
            HDRProgressThread::AddMessage(3, Translate("CExposureSeries", "HDR-Berechnung abgeschlossen") + m_lastTiming,
                                          0, 1.0f);
        return true;
    }

private:
    // A timing line to standard output, kept for the closing message.
    void timing(bool print, const QString& line)
    {
        if (!print)
            return;
        std::printf("%s\n", line.toUtf8().constData());
        m_lastTiming = line;
    }
    void message(const char* text, float progress) const
    {
        if (m_report)
            HDRProgressThread::AddMessage(3, Translate("CExposureSeries", text), 0, progress);
    }

    // The merge context and parameter block of this resolution.
    bool Prepare()
    {
        static double hdr_lasttime = 0.0;
        message(QT_TRANSLATE_NOOP("CExposureSeries", "Berechne HDR-Bild"), 0.0f);

        if (m_output)
            std::printf("%s\n", kRule);
        const double now = MP_UI_GetActualTime();
        const double sinceLast = now - hdr_lasttime;
        hdr_lasttime = now;
        timing(m_output, QString::asprintf("%11.4f ms Time since last HDR - MP_buffer_size: %llu", sinceLast,
                                           (unsigned long long)MP_buffer_size));

        // Synthetic exposures follow the resolution of this pass.
        for (CExposure* e : m_series.m_vExposures)
            if (e->m_bSynthetic && e->m_bSyntheticPreview != m_preview && m_series.m_pMaster)
                e->Synthetic(m_series.m_pMaster, e->m_fExposureValue);

        std::memset(&ctx, 0, sizeof(ctx));
        std::memset(&params, 0, sizeof(params));
        width = int(m_preview ? m_series.m_uiWidthPrev : m_series.m_uiWidth);
        height = int(m_preview ? m_series.m_uiHeightPrev : m_series.m_uiHeight);
        ctx.width = width;
        ctx.height = height;
        ctx.previewscalingfactor = m_preview ? MP_UI_GetPreviewScalingFactor() : 1.0f;
        ctx.sigmoid = m_run.dock.SigmoidFraction();

        n = FillMergeSlots(m_series, m_preview, ctx, m_zeroManual);
        // A series that merged at full size only has given its previews back:
        // it has none to merge.
        for (int k = 0; k < n && m_preview && m_series.m_bFullSizeOnly; ++k)
            if (!ctx.image[k]) {
                PostMemoryMessage();
                return false;
            }

        ctx.result = m_preview ? m_series.m_pusBufferPrev : m_series.m_pusBuffer;
        if (!ctx.result) {
            // The preview rebuild could not renew the merged preview.
            PostMemoryMessage();
            return false;
        }

        m_run.luminanceWeights.Apply(m_series);

        {
            // The dock's weight sliders; the de-noise and smoothing rows are
            // used by the steps after the merge, the exposure's own rows are
            // written for each exposure in WeightMaps.
            using namespace HDRWeightRows;
            for (int row : {Radius, HaloAdjustment, NightDay})
                ctx.p[row][0] = m_series.m_afParams[row][0];
        }
        params.previewscalingfactor = ctx.previewscalingfactor;
        params.loopstep = MP_UI_GetLoopstep();
        params.kernel_exponent = MP_UI_GetKernelExponent();
        MP_UI_GetLuminanzConvRGB(&params.lumr, &params.lumg, &params.lumb);
        std::memcpy(params.p, ctx.p, sizeof(params.p));

        if (m_output)
            std::printf("Resolution (%d,%d) - Megapixel: %f - Preview scaling: %f\n", width, height,
                        double(width) * double(height) / 1e6, ctx.previewscalingfactor);
        return true;
    }

    void WeightMaps()
    {
        message(QT_TRANSLATE_NOOP("CExposureSeries", "Erzeuge Gewichtungsmaps"), 0.01f);

        if (m_run.detail) {
            const double t0 = MP_UI_GetActualTime();
            // The detail removal takes its number of classes from the halo
            // slider's row and its radius from the radius row.
            const int classes = int(14.0f * ctx.p[HDRWeightRows::HaloAdjustment][0] + 2.0f);
            const int radius = int(9.0f * ctx.p[HDRWeightRows::Radius][0]);
            const float range = m_preview ? 0.0f : 0.5f;
            if (m_series.m_sKernelName == "MP_calcPixelDetailCreateLUM")
                MP_calcPixelHDRDetailRevealLum(&ctx, classes, radius, n, 3, 0.01f, range);
            if (m_series.m_sKernelName == "MP_calcPixelDetailMedian")
                MP_calcPixelHDRDetailMedian(&ctx, classes, radius, n, 3, 0.01f, range);
            if (m_series.m_sKernelName == "MP_calcPixelDetailRGBMedian")
                MP_calcPixelHDRDetailRGBMedian(&ctx, classes, radius, n, 3, 0.01f, range);
            if (m_series.m_sKernelName == "MP_calcPixelDetailMultiMedian")
                MP_calcPixelHDRDetailMultiMedian(&ctx, classes, radius, n, 3, 0.01f, range);
            timing(true, QString::asprintf("%11.4f ms DetailRemove", MP_UI_CalcTimeDifference(t0)));
            return;
        }
        const char* kernel = n <= 1 ? "MP_calcPixelHDRaverage" : m_run.kernelName.constData();
        const bool tabled = WeightTables(kernel);
        float progress = 0.01f;
        for (int k = 0; k < n && !tabled; ++k) {
            ExposureParams(k);
            m_run.launcher->executeKernel(kernel, unsigned(width), unsigned(height), ctx.image[k], ctx.weightmap[k],
                                          6, 2, &params, 3, progress, 0.5f / float(n), true, true);
            progress += (0.5f - m_run.g) / float(n);
            if (m_report)
                HDRProgressThread::AddMessage(3, progress);
        }
    }

    // The weight kernels take the exposure's global weight in the row the
    // catalogue's de-noise slider fills (the merge de-noises afterwards, in
    // Denoise, from the dock's value), and its brightness against the master
    // in the row after the sliders.
    void ExposureParams(int k)
    {
        float masterLum = 1.0f;
        for (const CExposure* e : m_series.m_vExposures)
            if (e->m_bMaster)
                masterLum = e->m_fAvgLuminance;
        MP_ParamRowWriter rows(params);
        rows.slider(HDRWeightRows::Denoise, 0.75f * ctx.globalweight[k] + 0.25f);
        float exposureFactor = masterLum / ((ctx.avgluminance[k] + 1.0f) * 0.5f);
        if (exposureFactor < 0.1f)
            exposureFactor = 0.1f;
        rows.slider(HDRWeightRows::Exposure, exposureFactor);
    }

    // A table operator on the processor gives each pixel a table entry of its
    // own samples: only the tables are built here, and the normalisation
    // writes each map row just before it normalises it, so the maps are not
    // written out and read back in between (memory bandwidth sets the pace of
    // these passes on all cores). False: the maps are to be written kernel by
    // kernel.
    bool WeightTables(const char* kernel)
    {
        const int tableIndex = MP_HDRTableOperatorIndex(kernel);
        bool tabled = n >= 2 && tableIndex != MP_HDR_TABLE_NONE && !MP_UI_GetPanoramaMode() &&
                      WeightsOnProcessor(kernel) && MP_UI_GetIsCalculatingCancelRequest() == 0;
        if (tabled) {
            try {
                m_run.weightTables.resize(size_t(n) * 65536);
            } catch (...) {
                tabled = false;
            }
        }
        if (!tabled)
            return false;
        const double t0 = MP_UI_GetActualTime();
        // Every exposure's parameters first, then all tables in one pass.
        std::vector<MP_Params> tableParams;
        try {
            tableParams.resize(size_t(n));
        } catch (...) {
            tabled = false;
        }
        uint16_t* tables[MP_HDR_MAX_EXPOSURES] = {};
        for (int k = 0; k < n && tabled; ++k) {
            ExposureParams(k);
            tabled = MP_UI_isKernelExecutionNeeded(kernel, &params) != 0;
            tableParams[size_t(k)] = params;
            tables[k] = m_run.weightTables.data() + size_t(k) * 65536;
            ctx.weighttable[k] = tables[k];
        }
        tabled = tabled && MP_HDRTableOperatorTables(kernel, n, unsigned(width), unsigned(height), ctx.image,
                                                     ctx.weightmap, tableParams.data(), tables) == 0;
        if (tabled) {
            const MP_HDRLumWeights lum = MP_HDRLumWeightsOf(&params, 16383.0f);
            ctx.weightindex = tableIndex;
            ctx.weightlum[0] = lum.r;
            ctx.weightlum[1] = lum.g;
            ctx.weightlum[2] = lum.b;
            timing(m_output, QString::asprintf("%11.4f ms %s tables", MP_UI_CalcTimeDifference(t0), kernel));
            if (m_report)
                HDRProgressThread::AddMessage(3, 0.5f - m_run.g);
        } else {
            std::fill(std::begin(ctx.weighttable), std::end(ctx.weighttable), nullptr);
        }
        return tabled;
    }

    // The smoothing's parameters are set first: the normalisation may take on
    // the smoothing's first step. Where the smoothing would go over every
    // map's rows across first, the normalisation does that on the rows it has
    // just written, still in the cache: the maps are read and written once
    // less (memory bandwidth sets the pace of these passes on all cores).
    bool Normalise()
    {
        ZeroP(params);
        SmoothingRows(params);

        message(QT_TRANSLATE_NOOP("CExposureSeries", "Normalisiere Gewichtungsmaps"), 0.51f - m_run.g);
        MP_UI_SetHDRNormalizeMode(m_run.focus ? 1 : 0);
        MP_UI_SetTime();
        acrossDone = !MP_UI_GetPanoramaMode() && MP_BlurMapsGoAcrossFirst(blurSize, blurPasses, width, height, n);
        bands = PlainBands(height);
        const double t0 = MP_UI_GetActualTime();
        if (!RunBandJobs(eNormalizeBand, &ctx, PlainBands(height, RowBandCount(height)),
                         m_run.dock.DepthMapInverted() ? 1 : 0, acrossDone ? &params : nullptr)) {
            PostMemoryMessage();
            return false;
        }
        timing(m_output, QString::asprintf("%11.4f ms normalize weightmaps", MP_UI_CalcTimeDifference(t0)));
        return true;
    }

    // The smoothing's size and passes into the rows of `block` and into
    // blurSize and blurPasses.
    void SmoothingRows(MP_Params& block)
    {
        float blurRadius = std::pow(m_series.m_afParams[HDRWeightRows::Smoothing][0], 1.4f) *
                               float(std::max(width, height)) * 0.48f -
                           1.0f;
        if (m_run.focus)
            blurRadius *= 0.2f;
        if (m_run.detail)
            blurRadius *= 0.2f;
        MP_ParamRowWriter(block)
            .slider(BoxBlurRows::Radius, blurRadius)
            .slider(BoxBlurRows::Passes, BlurPasses(MP_UI_GetBlurMode()));
        blurSize = int(block.p[BoxBlurRows::Radius][0]);
        blurPasses = int(block.p[BoxBlurRows::Passes][0]);
    }

    void Smooth()
    {
        message(QT_TRANSLATE_NOOP("CExposureSeries", "Glätte Gewichtungsmaps"), 0.55f - m_run.g);
        const double t0 = MP_UI_GetActualTime();
        // The engine's scratch buffer is not released between the steps of a
        // merge, nor after it: the smoothing of full-size maps takes some
        // 60 MB of it in large pages, and a fresh buffer each merge had every
        // one of them faulted in and cleared again (in the passes on every
        // core, while they also wait on memory).
        if (MP_UI_GetPanoramaMode()) {
            CAlignmentScheduler scheduler(0);
            for (int k = 0; k < n; ++k) {
                CAlignmentThread* job = scheduler.Enqueue(eBlurWeightmap);
                job->m_pSource = ctx.weightmap[k];
                job->m_pImage = ctx.weightmap[k];
                job->m_iWidth = width;
                job->m_iHeight = height;
                job->m_pParams = &params;
            }
            scheduler.Process();
        } else {
            MP_MT_BlurUnsignedShortMapsInPlace(blurSize, blurPasses, width, height, ctx.weightmap, n, acrossDone);
        }
        timing(m_output, QString::asprintf("%11.4f ms HDR Glättung", MP_UI_CalcTimeDifference(t0)));
    }

    void Fuse()
    {
        const float g = m_run.g;
        message(QT_TRANSLATE_NOOP("CExposureSeries", "Fusioniere Belichtungsreihe"), 0.7f - g);
        MP_UI_SetTime();
        double t0 = MP_UI_GetActualTime();
        BeginFusion();
        // All rows go in one batch of bands, waited for once; the progress
        // is reported in steps (eight for the integral fusion, else two) as
        // the bands finish, from this thread between the bands it takes.
        const int steps = !m_report ? 0 : m_run.multiplier >= 1.0f ? 8 : 2;
        int reported = 0;
        auto progress = [&](size_t finished, size_t queued) {
            const int step = queued > 0 ? int(size_t(steps) * finished / queued) : 0;
            if (step <= reported)
                return;
            reported = step;
            HDRProgressThread::AddMessage(3, (0.7f - g) + (float(step) / float(steps)) * (g + 0.15f));
        };
        RunBandJobs(eFusionBand, &ctx, PlainBands(height, RowBandCount(height)), 0, nullptr,
                    steps > 0 ? std::function<void(size_t, size_t)>(progress) : std::function<void(size_t, size_t)>());
        EndFusion(t0);

        if (MP_UI_GetIsHDRLuminanceBalanceNeeded()) {
            t0 = MP_UI_GetActualTime();
            MP_CalcDeGhostLuminanceBalance(&ctx, width, height);
            timing(m_output, QString::asprintf("%11.4f ms Luminance Correction", MP_UI_CalcTimeDifference(t0)));
        }
    }

    void BeginFusion()
    {
        MP_UI_SetIsHDRLuminanceBalanceNeeded(0);
        EVmin = 1e10f;
        EVmin2 = 1e10f;
        EVmax = 1e-8f;
    }

    void EndFusion(double t0)
    {
        float low = 1.0f, high = 1.0f;
        m_series.m_fDynamicRange = float(MP_UI_calcHDRDynamik(&ctx, &low, &high));
        timing(m_output, QString::asprintf("%11.4f ms HDR fusion", MP_UI_CalcTimeDifference(t0)));
    }

    // Whether this pass takes the weight maps one exposure at a time (see
    // m_bWeightMapsReadAfterMerge): at full size only, with maps nobody reads
    // after it, and only where that comes to the merge's own result bit for
    // bit: proportional normalisation and the metric-weighted mean of a known
    // metric, no painted manual map (the luminance balance of painted areas
    // reads every map), no panorama (it smooths its maps its own way), no
    // detail removal.
    bool OneMapAtATime()
    {
        if (m_preview || !m_series.m_bFullSizeOnly || m_series.m_bWeightMapsReadAfterMerge)
            return false;
        if (n < 2 || m_run.focus || m_run.detail || MP_UI_GetPanoramaMode())
            return false;
        const MP_HDRFusionWay way = MP_HDRFusionCurrentWay(n);
        if (way.kind != MP_HDRFusionWay::MetricMean || !MP_HDRMetricMeanKnows(way.metric))
            return false;
        const short* zero = m_zeroManual.Get(width, height);
        for (int k = 0; k < n; ++k)
            if (!ctx.image[k] || !ctx.weightmap[k] || !zero || ctx.manualmap[k] != zero)
                return false;
        return true;
    }

    // The weight maps, their normalisation and smoothing and the fusion with
    // one frame-sized map for all exposures: a first sweep over the exposures
    // adds up their weights, a second one makes each exposure's weights
    // again, normalises and smooths them in the map and adds the exposure
    // into the fusion's sums. False when memory ran out.
    bool MergeOneMapAtATime()
    {
        message(QT_TRANSLATE_NOOP("CExposureSeries", "Erzeuge Gewichtungsmaps"), 0.01f);
        const double t0 = MP_UI_GetActualTime();
        const char* kernel = m_run.kernelName.constData();
        const bool tabled = WeightTables(kernel);
        MP_Params smoothing;
        ZeroP(smoothing);
        SmoothingRows(smoothing);
        MP_UI_SetHDRNormalizeMode(0);
        bands = PlainBands(height);
        const bool across = MP_BlurMapsGoAcrossFirst(blurSize, blurPasses, width, height, 1);

        struct Free {
            void operator()(void* p) const { std::free(p); }
        };
        std::unique_ptr<unsigned short, Free> map(exposureblocks::allocZeroedBlock<unsigned short>(width, height, 1));
        std::unique_ptr<uint32_t, Free> factors(exposureblocks::allocZeroedBlock<uint32_t>(width, height, 1));
        std::unique_ptr<float, Free> sums(exposureblocks::allocZeroedBlock<float>(width, height, 4));
        if (!map || !factors || !sums) {
            PostMemoryMessage();
            return false;
        }
        MP_HDRSingleMap exposure;
        exposure.width = width;
        exposure.height = height;
        exposure.map = map.get();
        exposure.tableIndex = ctx.weightindex;
        std::copy(std::begin(ctx.weightlum), std::end(ctx.weightlum), exposure.lum);
        float progress = 0.01f;
        const float step = 0.84f / float(2 * n);
        // The exposure's weights: through its table, or written into the map
        // by the operator's kernel.
        auto weigh = [&](int k) {
            exposure.picture = ctx.image[k];
            exposure.manual = ctx.manualmap[k];
            exposure.table = tabled ? ctx.weighttable[k] : nullptr;
            if (!tabled) {
                ExposureParams(k);
                m_run.launcher->executeKernel(kernel, unsigned(width), unsigned(height), ctx.image[k], map.get(), 6,
                                              2, &params, 3, progress, step, true, true);
            }
        };
        auto advance = [&]() {
            progress += step;
            if (m_report)
                HDRProgressThread::AddMessage(3, progress);
        };
        bool ok = true;
        for (int k = 0; k < n && ok; ++k) {
            weigh(k);
            ok = MP_HDRSingleMapAddWeights(exposure, factors.get()) == 0;
            advance();
        }
        if (ok)
            MP_HDRSingleMapFactors(width, height, factors.get());
        timing(m_output, QString::asprintf("%11.4f ms sum weights", MP_UI_CalcTimeDifference(t0)));
        message(QT_TRANSLATE_NOOP("CExposureSeries", "Fusioniere Belichtungsreihe"), progress);
        const double t1 = MP_UI_GetActualTime();
        BeginFusion();
        unsigned short* const maps[1] = {map.get()};
        const int metric = MP_HDRFusionCurrentWay(n).metric;
        for (int k = 0; k < n && ok; ++k) {
            weigh(k);
            ok = MP_HDRSingleMapNormalise(exposure, factors.get(), across ? blurSize : 0, blurPasses) == 0 &&
                 MP_MT_BlurUnsignedShortMapsInPlace(blurSize, blurPasses, width, height, maps, 1, across) != -1 &&
                 MP_HDRSingleMapAddToMetricMean(exposure, metric, sums.get());
            advance();
        }
        if (!ok) {
            PostMemoryMessage();
            return false;
        }
        MP_HDRSingleMapStoreMetricMean(width, height, sums.get(), ctx.result);
        EndFusion(t1);
        return true;
    }

    void Denoise()
    {
        message(QT_TRANSLATE_NOOP("CExposureSeries", "Entrausche HDR-Bild"), 0.85f);
        using namespace DeNoiseMinMaxRows;
        ZeroP(params);
        MP_ParamRowWriter rows(params);
        rows.slider(Sharpness, m_series.m_afParams[HDRWeightRows::Denoise][0]);
        if (!(params.p[Sharpness][0] >= 0.005f))
            return;
        rows.curve(Mask, kFlat).layer(Layer).clear(Shapes);
        m_run.launcher->executeKernel("MP_calcPixelDeNoiseMinMax", unsigned(width), unsigned(height), ctx.result,
                                      ctx.result, 6, 6, &params, -1, 0.0f, 0.0f, true, true);
        rows.clear(Shapes);
        m_run.launcher->executeKernel("MP_calcPixelDeNoiseMinMax", unsigned(width), unsigned(height), ctx.result,
                                      ctx.result, 6, 6, &params, -1, 0.0f, 0.0f, true, true);
    }

    // The black and white point, the sharpening of focus stacks, the timing
    // and the luminance map.
    void BlackWhitePointAndSharpening()
    {
        message(QT_TRANSLATE_NOOP("CExposureSeries", "Automatischer Schwarz/Weißpunkt"), 0.87f);
        MP_UI_SetTime();
        if (m_run.dock.WeighedBlackWhitePoint()) {
            ZeroP(params);
            MP_ParamRowWriter(params).layer(WeighedBWRows::Layer);
            m_run.launcher->executeKernel("MP_calcPixelWeighedBW", unsigned(width), unsigned(height), ctx.result,
                                          ctx.result, 6, 6, &params, -1, 0.0f, 0.0f, true, true);
        }
        if (m_run.focus) {
            using namespace SharpenRows;
            ZeroP(params);
            MP_ParamRowWriter(params).slider(Strength, 0.25f).curve(Mask, kFlat).layer(Layer);
            m_run.launcher->executeKernel("MP_calcPixelSharpen", unsigned(width), unsigned(height), ctx.result,
                                          ctx.result, 6, 6, &params, -1, 0.0f, 0.0f, true, true);
        }

        const double total = MP_UI_CalcTimeDifference(m_run.start);
        timing(m_output,
               QString::asprintf("%11.4f ms HDR calculation time - MP_buffer_size: %llu (%5.2f Megapixel/s)", total,
                                 (unsigned long long)MP_buffer_size, double(width) * double(height) / total / 1000.0));

        if (MP_UI_GetHeatmapMode()) {
            MP_UI_SetTime();
            message(QT_TRANSLATE_NOOP("CExposureSeries", "Erzeuge Luminanz-Karte"), 0.94f);
            const double t0 = MP_UI_GetActualTime();
            RunBandJobs(eLuminanceMapBand, &ctx, bands, 0);
            timing(m_output, QString::asprintf("%11.4f ms Luminance Map", MP_UI_CalcTimeDifference(t0)));
        }
    }

    SMergeRun& m_run;
    CExposureSeries& m_series;
    const bool m_preview;
    const bool m_report;
    const bool m_output;
    QString m_lastTiming;
    MP_HDR_DATA ctx;
    ZeroManualMap m_zeroManual;
    MP_Params params;
    int width = 0, height = 0, n = 0;
    int blurSize = 0, blurPasses = 0;
    bool acrossDone = false;
    std::vector<Band> bands;
};

} // namespace

bool CExposureSeries::HDR(bool forced, bool)
{
    const ISeriesOperatorDockService& dock = SeriesServices::OperatorDock();
    ISeriesMainWindowService& window = SeriesServices::MainWindow();
    OpenCLManager* launcher = OpenCLManager::getInstance();
    COptions* options = COptions::getInstance();

    // A painter panorama merges as a panorama; the mode is the caller's again
    // on every way out.
    MP_SettingScope panorama(MP_UI_GetPanoramaMode, MP_UI_SetPanoramaMode);
    if (MP_UI_GetPainterPanoramaMode() == 1)
        MP_UI_SetPanoramaMode(1);

    const SState before = m_State;
    if (!forced && !HasStateChanged(true))
        return false;
    // Nothing to merge (and no size to merge at).
    if (m_vExposures.isEmpty() || m_uiWidth == unsigned(-1) || m_uiHeight == unsigned(-1))
        return false;

    const bool previewAtEntry = options->m_bPreviewMode;
    if (!EnsureMergedBuffers(this, !previewAtEntry)) {
        m_State = before;
        PostMemoryMessage();
        return false;
    }

    // Step 3: calculating mode, fusion method and metric.
    MP_UI_SetIsCalculatingMode(1);
    const float multiplier = ApplyFusionSettings(dock);
    const float g = multiplier >= 1.0f ? 0.4f : 0.0f;

    window.HDRComputationStarted();

    const double start = MP_UI_GetActualTime();
    HDRProgressThread::OpenCategory(3, false);
    HDRProgressThread::SetTitle(Translate("ProgressWindowTitle", "HDR Erzeugung"));

    RecalcPreviewSeries();
    window.FitToScreenOnFirstCalculation();
    MP_Pre_calcPixelMWtable(SeriesServices::RawDevelopment().DeGhostBlendFraction());

    SMergeRun run{*this,
                  dock,
                  launcher,
                  multiplier,
                  g,
                  MP_UI_checkKernelIsFocusStacking(m_sKernelName.toUtf8().constData()) != 0,
                  MP_UI_checkKernelIsDetailRemove(m_sKernelName.toUtf8().constData()) != 0,
                  m_sKernelName.toUtf8(),
                  start,
                  {},
                  {}};
    // The preview's merge, then the full size one out of the preview mode;
    // a series wanted at full size only merges at full size alone, its
    // previews given back first: nothing after this reads them.
    const bool previewPass = previewAtEntry || !m_bFullSizeOnly;
    const bool fullPass = !previewAtEntry;
    bool ok = true;
    if (previewPass) {
        options->m_bPreviewMode = true;
        ok = MergePass(run, true, !fullPass).Run();
    }
    if (ok && fullPass) {
        if (m_bFullSizeOnly)
            for (CExposure* e : m_vExposures)
                e->ReleasePreviews();
        options->m_bPreviewMode = false;
        ok = MergePass(run, false, true).Run();
    }

    options->m_bPreviewMode = previewAtEntry;
    // The effects come next on the full-size result: their scratch is made
    // ready while the user looks at it, so that the first one does not pay
    // for fresh memory. A series merged at full size only still holds every
    // exposure here; its effects take the scratch once they have gone.
    if (ok && !previewAtEntry && !m_bFullSizeOnly)
        MP_ReserveBufferForPicture(m_uiWidth, m_uiHeight);
    if (ok && window.IsCompareWindowVisible())
        window.UpdateCompareWindow();
    MP_UI_SetIsCalculatingMode(0);
    return ok;
}

int CExposureSeries::FuseFloatHDR(FIBITMAP* bitmap, int category)
{
    // A merge that took the maps one at a time has left none to fuse.
    if (!bitmap || m_vExposures.isEmpty() || !m_bWeightMapsReadAfterMerge)
        return -2;
    const bool preview = COptions::getInstance()->m_bPreviewMode;
    const ISeriesOperatorDockService& dock = SeriesServices::OperatorDock();

    MP_HDR_DATA ctx;
    std::memset(&ctx, 0, sizeof(ctx));
    ctx.width = int(preview ? m_uiWidthPrev : m_uiWidth);
    ctx.height = int(preview ? m_uiHeightPrev : m_uiHeight);
    ctx.previewscalingfactor = preview ? MP_UI_GetPreviewScalingFactor() : 1.0f;
    ctx.sigmoid = dock.SigmoidFraction();
    ctx.floatbitmap = bitmap;
    ZeroManualMap zero;
    if (FillMergeSlots(*this, preview, ctx, zero) == 0)
        return -2;

    // The weights and their brush response as the last merge used them: the
    // fusion settings and the de-ghost blend are the merge's own inputs, set
    // again so that the file agrees with them whatever ran in between.
    ApplyFusionSettings(dock);
    MP_Pre_calcPixelMWtable(SeriesServices::RawDevelopment().DeGhostBlendFraction());
    MP_SettingScope panorama(MP_UI_GetPanoramaMode, MP_UI_SetPanoramaMode);
    if (MP_UI_GetPainterPanoramaMode() == 1)
        MP_UI_SetPanoramaMode(1);
    MP_KeepBufferForPicture(m_uiWidth, m_uiHeight);
    return MP_UI_calcHDRfusionIntegralf32toFiBitmap(&ctx, 0, ctx.height, category);
}

FIBITMAP* CExposureSeries::CreateFloatHDRBitmap(int category)
{
    const bool preview = COptions::getInstance()->m_bPreviewMode;
    const int w = int(preview ? m_uiWidthPrev : m_uiWidth);
    const int h = int(preview ? m_uiHeightPrev : m_uiHeight);
    if (m_vExposures.isEmpty() || w <= 0 || h <= 0)
        return nullptr;
    FIBITMAP* bitmap = FreeImage_AllocateT(FIT_RGBF, w, h, 96);
    if (!bitmap)
        return nullptr;
    if (FuseFloatHDR(bitmap, category) != 0) {
        FreeImage_Unload(bitmap);
        return nullptr;
    }
    return bitmap;
}
