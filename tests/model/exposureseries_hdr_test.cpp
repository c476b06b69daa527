// The merge of a series: its result equals the same merge run step by step
// through the engine (weight operator through the launcher, normalisation,
// weight-map blur, fusion in the series' row plan), it is computed again only
// when the series changed or when forced, it does not depend on the thread
// count, and a shortage of memory leaves everything as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <FreeImage.h>

#include "HDRMergeFixture.h"
#include "blocks/MP_calc_blur.h"
#include "hdr/MP_calc_fusion.h"
#include "core/MP_calc.h"
#include "core/MP_scratch.h"
#include "SeriesTestUtil.h"
#include "openclmanager.h"
#include "EngineFixture.h"
#include "effects/denoise/MP_denoise_drivers.h"
#include "effects/sharpen/MP_sharpen_drivers.h"
#include "effects/tone/MP_tone_drivers.h"
#include "hdr/MP_calc_hdr_drivers.h"
#include "options.h"

using namespace seriestest;

namespace {

// The merged picture of the current resolution.
std::vector<uint16_t> MergedPicture(const CExposureSeries& s, bool preview)
{
    const unsigned short* b = preview ? s.m_pusBufferPrev : s.m_pusBuffer;
    const size_t n = preview ? size_t(s.m_uiWidthPrev) * s.m_uiHeightPrev * 3 : size_t(s.m_uiWidth) * s.m_uiHeight * 3;
    return b ? std::vector<uint16_t>(b, b + n) : std::vector<uint16_t>();
}

// The same merge, step by step through the engine, on copies of the active
// exposures' pictures and manual maps at one resolution (no after-corrections).
std::vector<uint16_t> DirectMerge(const CExposureSeries& s, bool preview, int fusionIndex, int metric, float sigmoid,
                                  float blend)
{
    const int w = int(preview ? s.m_uiWidthPrev : s.m_uiWidth);
    const int h = int(preview ? s.m_uiHeightPrev : s.m_uiHeight);
    const size_t pixels = size_t(w) * size_t(h);
    MP_Pre_calcPixelMWtable(blend);

    fixtures::MergeBuffers m(w, h);
    m.withDepth = false;
    std::vector<const CExposure*> active;
    for (const CExposure* e : s.m_vExposures) {
        if (!e->m_bActive)
            continue;
        const unsigned short* img = preview ? e->m_pusBufferPrev : e->m_pusBuffer;
        const short* man = preview ? e->m_psMWeightPrev : e->m_psMWeight;
        m.add(std::vector<uint16_t>(img, img + pixels * 3), std::vector<uint16_t>(pixels, 0),
              std::vector<int16_t>(man, man + pixels));
        active.push_back(e);
    }
    const int n = int(active.size());

    MP_Params params;
    std::memset(&params, 0, sizeof(params));
    params.previewscalingfactor = preview ? MP_UI_GetPreviewScalingFactor() : 1.0f;
    params.loopstep = MP_UI_GetLoopstep();
    params.kernel_exponent = MP_UI_GetKernelExponent();
    MP_UI_GetLuminanzConvRGB(&params.lumr, &params.lumg, &params.lumb);
    params.p[0][0] = s.m_afParams[0][0];
    params.p[1][0] = s.m_afParams[1][0];
    params.p[3][0] = s.m_afParams[3][0];
    float masterLum = 1.0f;
    for (const CExposure* e : s.m_vExposures)
        if (e->m_bMaster)
            masterLum = e->m_fAvgLuminance;
    const std::string kernel = n <= 1 ? "MP_calcPixelHDRaverage" : s.m_sKernelName.toStdString();
    for (int k = 0; k < n; ++k) {
        params.p[2][0] = 0.75f * active[size_t(k)]->m_fGlobalWeight + 0.25f;
        params.p[5][0] = std::max(0.1f, masterLum / ((active[size_t(k)]->m_fAvgLuminance + 1.0f) * 0.5f));
        OpenCLManager::getInstance()->executeKernel(kernel.c_str(), unsigned(w), unsigned(h), m.images[size_t(k)].data(),
                                                    m.weights[size_t(k)].data(), 6, 2, &params, -1, 0.0f, 0.0f);
    }

    MP_HDR_DATA* ctx = m.context();
    for (int k = 0; k < n; ++k) {
        ctx->globalweight[k] = active[size_t(k)]->m_fGlobalWeight;
        ctx->avgluminance[k] = active[size_t(k)]->m_fAvgLuminance;
        ctx->synthetic[k] = active[size_t(k)]->m_bSynthetic ? 1 : 0;
    }
    ctx->previewscalingfactor = params.previewscalingfactor;
    ctx->sigmoid = sigmoid;
    ctx->p[0][0] = s.m_afParams[0][0];
    ctx->p[1][0] = s.m_afParams[1][0];
    ctx->p[3][0] = s.m_afParams[3][0];

    MP_UI_SetHDRNormalizeMode(0);
    fixtures::runConcurrently(fixtures::seriesRanges(h), [ctx](int f, int e) { MP_UI_normalizeWeightmaps(ctx, f, e, 0); });

    const float radius = std::pow(s.m_afParams[4][0], 1.4f) * float(std::max(w, h)) * 0.48f - 1.0f;
    for (int k = 0; k < n; ++k)
        MP_MT_BlurUnsignedShortBufferKernelSizeNoAlloc(int(radius), 1, w, h, m.weights[size_t(k)].data(),
                                                       m.weights[size_t(k)].data(), 2, 2);

    static constexpr float kMultipliers[] = {0, 1, 1, 4, 8, 16, 31};
    const float multiplier = kMultipliers[fusionIndex];
    MP_UI_SetIntegralHDRMultiplier(multiplier);
    MP_UI_SetIntegralHDRFusionMetric(metric);
    MP_UI_SetIsHDRLuminanceBalanceNeeded(0);
    fixtures::runFusionPlan(h, multiplier, [ctx](int f, int e) { MP_UI_calcHDRfusionIntegral(ctx, f, e, 0); });
    return m.result;
}

struct MergeCase {
    const char* kernel;
    int fusion;
    int metric;
    float smoothing;
};
void PrintTo(const MergeCase& c, std::ostream* os) { *os << c.kernel << " fusion " << c.fusion; }

const MergeCase kMergeCases[] = {
    {"MP_calcPixelFastHDRdistance", 0, 0, 0.3f},
    {"MP_calcPixelHDRlinear", 1, 2, 0.2f},
    {"MP_calcPixelFastHDRentropy", 3, 5, 0.0f},
};

class SeriesHDR : public SeriesTest {
protected:
    void Configure(CExposureSeries& s, const char* kernel, float smoothing)
    {
        s.m_sKernelName = kernel;
        s.m_afParams[0][0] = 0.1f;
        s.m_afParams[1][0] = 0.5f;
        s.m_afParams[3][0] = 0.5f;
        s.m_afParams[4][0] = smoothing;
    }
};

class SeriesHDRMerge : public SeriesHDR, public ::testing::WithParamInterface<MergeCase> {
protected:
    // A bracket of three merged at the preview size and then at full size.
    void MergeAtBothSizes(CExposureSeries& s, const MergeCase& c)
    {
        BuildBracket(s, LargeBracket(3));
        Configure(s, c.kernel, c.smoothing);
        dock.fusion = c.fusion;
        dock.metric = c.metric;
        COptions::getInstance()->m_bPreviewMode = false;
        ASSERT_TRUE(s.HDR(true));
    }
};

TEST_P(SeriesHDRMerge, PreviewResultIsTheEngineMerge)
{
    const MergeCase& c = GetParam();
    CExposureSeries s;
    BuildBracket(s, LargeBracket(3));
    ASSERT_LT(s.m_uiWidthPrev, s.m_uiWidth);
    Configure(s, c.kernel, c.smoothing);
    dock.fusion = c.fusion;
    dock.metric = c.metric;
    dock.sigmoid = 0.3f;
    s.m_vExposures[0]->m_fGlobalWeight = 0.8f;

    ASSERT_TRUE(s.HDR(true));
    const std::vector<uint16_t> merged = MergedPicture(s, true);
    const std::vector<uint16_t> expected = DirectMerge(s, true, c.fusion, c.metric, 0.3f, raw.blend);
    ASSERT_EQ(merged.size(), expected.size());
    EXPECT_TRUE(merged == expected);
    EXPECT_GT(*std::max_element(merged.begin(), merged.end()), 0);
    EXPECT_EQ(window.started, 1);
    EXPECT_EQ(window.fitted, 1);
    EXPECT_EQ(MP_UI_GetIsCalculatingMode(), 0);
}

TEST_P(SeriesHDRMerge, FullSizeRunsAfterThePreviewAndKeepsTheMode)
{
    const MergeCase& c = GetParam();
    CExposureSeries s;
    BuildBracket(s, LargeBracket(3));
    ASSERT_LT(s.m_uiWidthPrev, s.m_uiWidth);
    Configure(s, c.kernel, c.smoothing);
    dock.fusion = c.fusion;
    dock.metric = c.metric;
    COptions::getInstance()->m_bPreviewMode = false;

    MessageRecorder recorder;
    ASSERT_TRUE(s.HDR(true));
    EXPECT_FALSE(COptions::getInstance()->m_bPreviewMode);
    EXPECT_TRUE(MergedPicture(s, false) == DirectMerge(s, false, c.fusion, c.metric, 0.5f, raw.blend));
    EXPECT_TRUE(MergedPicture(s, true) == DirectMerge(s, true, c.fusion, c.metric, 0.5f, raw.blend));
    // Messages only in the reporting (full-size) pass.
    const QStringList texts = recorder.texts();
    EXPECT_EQ(texts.count(QString("Berechne HDR-Bild")), 1);
    EXPECT_TRUE(texts.last().startsWith("HDR-Berechnung abgeschlossen"));
}

// A series wanted at full size only (the batch's) merges at full size alone:
// the full-size picture is that of the two passes, its previews are given
// back, the effects' scratch is not reserved beside its exposures, and a
// preview merge afterwards is refused instead of reading the freed previews.
TEST_P(SeriesHDRMerge, AFullSizeOnlySeriesMergesOncePicturesAsTheTwoPasses)
{
    const MergeCase& c = GetParam();
    CExposureSeries both;
    MergeAtBothSizes(both, c);
    const std::vector<uint16_t> expected = MergedPicture(both, false);

    CExposureSeries s;
    s.m_bFullSizeOnly = true;
    BuildBracket(s, LargeBracket(3));
    Configure(s, c.kernel, c.smoothing);
    MP_ClearBuffer();
    MessageRecorder recorder;
    ASSERT_TRUE(s.HDR(true));
    EXPECT_FALSE(COptions::getInstance()->m_bPreviewMode);
    EXPECT_TRUE(MergedPicture(s, false) == expected);
    EXPECT_EQ(recorder.texts().count(QString("Berechne HDR-Bild")), 1);
    for (const CExposure* e : s.m_vExposures) {
        EXPECT_EQ(e->m_pusBufferPrev, nullptr);
        EXPECT_EQ(e->m_pusAWeightPrev, nullptr);
        EXPECT_EQ(e->m_psMWeightPrev, nullptr);
        EXPECT_NE(e->m_pusBuffer, nullptr);
    }
    // An effect's first request gets a fresh block of its size: nothing was
    // reserved.
    const uint64_t scratch = MP_buffer_size;
    ASSERT_NE(MP_UpdateBuffer(size_t(scratch) + 1), nullptr);
    EXPECT_EQ(MP_buffer_size, scratch + 1);
    MP_ClearBuffer();

    // Merged again at full size: the same picture; in preview mode: refused.
    ASSERT_TRUE(s.HDR(true));
    EXPECT_TRUE(MergedPicture(s, false) == expected);
    COptions::getInstance()->m_bPreviewMode = true;
    EXPECT_FALSE(s.HDR(true));
    EXPECT_TRUE(COptions::getInstance()->m_bPreviewMode);
    EXPECT_EQ(MP_UI_GetIsCalculatingMode(), 0);
}

// Exposures nobody painted merge from one shared zero map instead of their
// own: the pictures are those their own zero maps give, at both sizes.
TEST_P(SeriesHDRMerge, UnpaintedManualMapsMergeAsTheirOwnZeros)
{
    const MergeCase& c = GetParam();
    CExposureSeries s;
    MergeAtBothSizes(s, c);
    const std::vector<uint16_t> full = MergedPicture(s, false), preview = MergedPicture(s, true);
    for (CExposure* e : s.m_vExposures) {
        EXPECT_FALSE(e->m_bMWeightPainted);
        e->m_bMWeightPainted = true;  // the merge reads the exposure's own map
    }
    ASSERT_TRUE(s.HDR(true));
    EXPECT_TRUE(MergedPicture(s, false) == full);
    EXPECT_TRUE(MergedPicture(s, true) == preview);
    for (const CExposure* e : s.m_vExposures) {
        const size_t pixels = size_t(s.m_uiWidth) * s.m_uiHeight;
        EXPECT_TRUE(std::all_of(e->m_psMWeight, e->m_psMWeight + pixels, [](short v) { return v == 0; }));
    }
}

// A painted exposure's own maps act on the merge: the merged pictures are
// the engine's merge of them, and differ from the unpainted merge.
TEST_P(SeriesHDRMerge, PaintedManualMapActsOnTheMerge)
{
    const MergeCase& c = GetParam();
    CExposureSeries s;
    MergeAtBothSizes(s, c);
    const std::vector<uint16_t> unpainted = MergedPicture(s, false);
    CExposure* e = s.m_vExposures[0];
    for (bool prev : {true, false}) {
        const int w = int(prev ? s.m_uiWidthPrev : s.m_uiWidth), h = int(prev ? s.m_uiHeightPrev : s.m_uiHeight);
        short* map = prev ? e->m_psMWeightPrev : e->m_psMWeight;
        for (int y = h / 4; y < h / 2; ++y)
            for (int x = w / 4; x < w / 2; ++x)
                map[size_t(y) * w + x] = 20000;
    }
    e->m_bMWeightPainted = true;
    ASSERT_TRUE(s.HDR(true));
    EXPECT_FALSE(MergedPicture(s, false) == unpainted);
    EXPECT_TRUE(MergedPicture(s, false) == DirectMerge(s, false, c.fusion, c.metric, 0.5f, raw.blend));
    EXPECT_TRUE(MergedPicture(s, true) == DirectMerge(s, true, c.fusion, c.metric, 0.5f, raw.blend));
}

INSTANTIATE_TEST_SUITE_P(Cases, SeriesHDRMerge, ::testing::ValuesIn(kMergeCases));

// A series merged at full size only whose weight maps nobody reads after
// the merge takes the maps one exposure at a time where the settings allow
// it (the metric-weighted mean): its picture is that of the merge holding
// every map, on one thread and on eight, with table operators and operators
// that write their maps, with and without smoothing; the exposures' own maps
// are never written. Other settings (weighted mean, integral, a painted map)
// keep the merge with every map.
struct OneMapCase {
    const char* kernel;
    int fusion;
    int metric;
    float smoothing;
    bool painted;
    bool oneMap;  // whether the merge goes one map at a time
};
void PrintTo(const OneMapCase& c, std::ostream* os)
{
    *os << c.kernel << " fusion " << c.fusion << " metric " << c.metric << (c.painted ? " painted" : "");
}

// Every operator the dock lists (the table operators build tables, the
// others write their maps), the metrics of the metric-weighted mean; then
// the settings that keep every map.
const OneMapCase kOneMapCases[] = {
    {"MP_calcPixelHDRaverage", 1, 0, 0.5f, false, true},
    {"MP_calcPixelFastHDRentropy", 1, 0, 0.5f, false, true},
    {"MP_calcPixelFastHDRdistance", 1, 5, 0.0f, false, true},
    {"MP_calcPixelFastHDRrgrbgb", 1, 1, 0.5f, false, true},
    {"MP_calcPixelHDRlumentropy", 1, 3, 0.5f, false, true},
    {"MP_calcPixelHDRlumrgb", 1, 6, 0.2f, false, true},
    {"MP_calcPixelHDRlinear", 1, 2, 0.3f, false, true},
    {"MP_calcPixelHDRloglinear", 1, 4, 0.5f, false, true},
    {"MP_calcPixelHDRquadriclinear", 1, 0, 0.5f, false, true},
    {"MP_calcPixelHDRsatlig", 1, 1, 0.5f, false, true},
    {"MP_calcPixelFastHDRabsdist", 1, 2, 0.5f, false, true},
    {"MP_calcPixelHDRdetail", 1, 3, 0.5f, false, true},
    {"MP_calcPixelHDRrgbdetail", 1, 4, 0.5f, false, true},
    {"MP_calcPixelFastHDRrgbabsdist", 1, 5, 0.5f, false, true},
    {"MP_calcPixelFastHDRmaxentropy", 1, 6, 0.5f, false, true},
    {"MP_calcPixelFastHDRentropy", 0, 0, 0.5f, false, false},
    {"MP_calcPixelFastHDRentropy", 3, 0, 0.5f, false, false},
    {"MP_calcPixelFastHDRentropy", 1, 0, 0.5f, true, false},
};

class SeriesHDROneMap : public SeriesHDR, public ::testing::WithParamInterface<OneMapCase> {
protected:
    // The full-size picture of a bracket of four merged at full size only,
    // and whether every exposure's own weight map is still all zero.
    std::vector<uint16_t> Merge(bool mapsRead, bool* mapsUnwritten)
    {
        const OneMapCase& c = GetParam();
        CExposureSeries s;
        s.m_bFullSizeOnly = true;
        s.m_bWeightMapsReadAfterMerge = mapsRead;
        BuildBracket(s, LargeBracket(4));
        Configure(s, c.kernel, c.smoothing);
        dock.fusion = c.fusion;
        dock.metric = c.metric;
        if (c.painted) {
            CExposure* e = s.m_vExposures[1];
            const size_t pixels = size_t(s.m_uiWidth) * s.m_uiHeight;
            for (size_t i = pixels / 4; i < pixels / 2; ++i)
                e->m_psMWeight[i] = 20000;
            e->m_bMWeightPainted = true;
        }
        COptions::getInstance()->m_bPreviewMode = false;
        EXPECT_TRUE(s.HDR(true));
        const size_t pixels = size_t(s.m_uiWidth) * s.m_uiHeight;
        *mapsUnwritten = std::all_of(s.m_vExposures.begin(), s.m_vExposures.end(), [&](const CExposure* e) {
            return std::all_of(e->m_pusAWeight, e->m_pusAWeight + pixels, [](uint16_t v) { return v == 0; });
        });
        // Without maps kept for it the float fusion refuses.
        FIBITMAP* floatPicture = s.CreateFloatHDRBitmap();
        EXPECT_EQ(floatPicture != nullptr, mapsRead);
        if (floatPicture)
            FreeImage_Unload(floatPicture);
        return MergedPicture(s, false);
    }
};

TEST_P(SeriesHDROneMap, GivesThePictureOfTheMergeWithEveryMap)
{
    const OneMapCase& c = GetParam();
    for (int threads : {1, 8}) {
        SCOPED_TRACE(threads);
        ThreadCountScope scope(threads);
        MP_UI_SetUseMultithreadingMode(threads > 1 ? 1 : 0);
        bool allUnwritten = true, oneUnwritten = false;
        const std::vector<uint16_t> all = Merge(true, &allUnwritten);
        const std::vector<uint16_t> one = Merge(false, &oneUnwritten);
        ASSERT_FALSE(all.empty());
        EXPECT_GT(*std::max_element(all.begin(), all.end()), 0);
        EXPECT_TRUE(one == all);
        EXPECT_FALSE(allUnwritten);
        EXPECT_EQ(oneUnwritten, c.oneMap);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SeriesHDROneMap, ::testing::ValuesIn(kOneMapCases));

// The effects' scratch after a merge: a full-size result has it made ready
// for its size, so the first effect takes it over; a preview merge leaves it
// as it was.
TEST_F(SeriesHDR, AFullSizeMergeMakesTheEffectsScratchReady)
{
    const bool saved = COptions::getInstance()->m_bPreviewMode;
    for (const bool preview : {true, false}) {
        SCOPED_TRACE(preview ? "preview" : "full size");
        CExposureSeries s;
        BuildBracket(s, LargeBracket(3));
        Configure(s, kMergeCases[0].kernel, kMergeCases[0].smoothing);
        COptions::getInstance()->m_bPreviewMode = preview;
        MP_ClearBuffer();
        ASSERT_TRUE(s.HDR(true));
        const uint64_t picture = uint64_t(s.m_uiWidth) * s.m_uiHeight * 6;
        const uint64_t before = MP_buffer_size;
        ASSERT_NE(MP_UpdateBuffer(size_t(before) + 1), nullptr);  // an effect's first request
        if (preview)
            EXPECT_EQ(MP_buffer_size, before + 1);
        else
            EXPECT_GE(MP_buffer_size, picture);
        MP_ClearBuffer();
    }
    COptions::getInstance()->m_bPreviewMode = saved;
}

// The merge's denoise step with the real min-max driver: two in-place runs
// on the merged picture.
TEST_F(SeriesHDR, DenoiseStepIsTwoMinMaxRunsOnTheMergedPicture)
{
    dock.weighedBW = false;
    CExposureSeries plain;
    BuildBracket(plain, SmallBracket(3));
    Configure(plain, "MP_calcPixelFastHDRdistance", 0.0f);
    plain.m_afParams[2][0] = 0.0f;
    ASSERT_TRUE(plain.HDR(true));
    std::vector<uint16_t> direct = MergedPicture(plain, true);
    CExposureSeries denoised;
    BuildBracket(denoised, SmallBracket(3));
    Configure(denoised, "MP_calcPixelFastHDRdistance", 0.0f);
    denoised.m_afParams[2][0] = 0.6f;
    ASSERT_TRUE(denoised.HDR(true));
    const std::vector<uint16_t> merged = MergedPicture(denoised, true);

    const int w = (int)plain.m_uiWidthPrev, h = (int)plain.m_uiHeightPrev;
    MP_Params p = fixtures::neutralParams(w, h);
    p.p[0][0] = 0.6f;
    for (int k = 0; k < 6; ++k) {
        p.p[1][2 * k] = 0.2f * (float)k;
        p.p[1][2 * k + 1] = 1.0f;
    }
    p.p[2][1] = 100.0f;
    for (int run = 0; run < 2; ++run)
        ASSERT_EQ(MP_calcPixelDeNoiseMinMax(w, h, direct.data(), direct.data(), 6, 6, &p), 0);
    EXPECT_TRUE(merged == direct);
    EXPECT_FALSE(merged == MergedPicture(plain, true));
}

// Also the ways the weight-map smoothing takes: one band down each map on one
// thread, whole maps per thread, and (three maps on eight threads) rows
// blurred across by the normalisation, then down in column bands.
TEST_F(SeriesHDR, ResultDoesNotDependOnTheThreadCount)
{
    for (int exposures : {3, 4}) {
        CExposureSeries s;
        BuildBracket(s, SmallBracket(exposures));
        Configure(s, "MP_calcPixelHDRlumrgb", 0.4f);
        dock.fusion = 1;
        dock.weighedBW = true;
        s.m_afParams[2][0] = 0.3f;  // denoise pass too
        std::vector<std::vector<uint16_t>> results;
        for (int threads : {1, 2, 8}) {
            ThreadCountScope scope(threads);
            MP_UI_SetUseMultithreadingMode(threads > 1 ? 1 : 0);
            ASSERT_TRUE(s.HDR(true));
            results.push_back(MergedPicture(s, true));
        }
        EXPECT_TRUE(results[0] == results[1]) << exposures;
        EXPECT_TRUE(results[0] == results[2]) << exposures;
    }
}

// What must make a merge due again after RememberState.
struct ChangeCase {
    const char* name;
    void (*change)(CExposureSeries&);
};
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

const ChangeCase kChanges[] = {
    {"GlobalWeight", [](CExposureSeries& s) { s.m_vExposures[1]->m_fGlobalWeight = 0.9f; }},
    {"ActiveFlag", [](CExposureSeries& s) { s.m_vExposures[0]->m_bActive = false; }},
    {"RemoveLastExposure", [](CExposureSeries& s) { s.RemoveNoCalcHDR(s.m_vExposures.last(), true, false); }},
    {"OperatorSlider", [](CExposureSeries& s) { s.m_afParams[4][0] = 0.7f; }},
    {"Kernel", [](CExposureSeries& s) { s.m_sKernelName = "MP_calcPixelHDRlinear"; }},
};

class SeriesHDRChange : public SeriesHDR, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(SeriesHDRChange, ChangedSeriesIsMergedAgain)
{
    CExposureSeries s;
    BuildBracket(s, SmallBracket(3));
    Configure(s, "MP_calcPixelFastHDRdistance", 0.2f);
    ASSERT_TRUE(s.HDR(true));
    const std::vector<uint16_t> first = MergedPicture(s, true);

    // Unchanged: skipped, nothing touched.
    s.RememberState();
    std::fill(s.m_pusBufferPrev, s.m_pusBufferPrev + first.size(), uint16_t(7));
    EXPECT_FALSE(s.HDR(false));
    EXPECT_EQ(s.m_pusBufferPrev[0], 7);
    EXPECT_EQ(window.started, 1);

    // Changed: merged again.
    s.RememberState();
    GetParam().change(s);
    EXPECT_TRUE(s.HDR(false));
    EXPECT_TRUE(MergedPicture(s, true) == DirectMerge(s, true, dock.fusion, dock.metric, dock.sigmoid, raw.blend));
    EXPECT_EQ(window.started, 2);
}

INSTANTIATE_TEST_SUITE_P(Changes, SeriesHDRChange, ::testing::ValuesIn(kChanges));

TEST_F(SeriesHDR, ForcedMergeRunsWithoutChange)
{
    CExposureSeries s;
    BuildBracket(s, SmallBracket(3));
    Configure(s, "MP_calcPixelFastHDRdistance", 0.0f);
    s.RememberState();
    EXPECT_FALSE(s.HDR(false));
    EXPECT_EQ(s.m_pusBufferPrev, nullptr);
    s.RememberState();
    EXPECT_TRUE(s.HDR(true));
    EXPECT_NE(s.m_pusBufferPrev, nullptr);
}

TEST_F(SeriesHDR, SkippedCallLeavesTheModes)
{
    CExposureSeries s;
    BuildBracket(s, SmallBracket(3));
    Configure(s, "MP_calcPixelFastHDRdistance", 0.0f);
    MP_UI_SetPainterPanoramaMode(1);
    MP_UI_SetPanoramaMode(0);
    MP_UI_SetIsCalculatingMode(5);
    s.RememberState();
    EXPECT_FALSE(s.HDR(false));
    EXPECT_EQ(MP_UI_GetPanoramaMode(), 0);
    EXPECT_EQ(MP_UI_GetIsCalculatingMode(), 5);
}

TEST_F(SeriesHDR, EmptySeriesIsNotMerged)
{
    CExposureSeries s;
    EXPECT_FALSE(s.HDR(true));
    EXPECT_EQ(s.m_pusBuffer, nullptr);
    EXPECT_EQ(s.m_pusBufferPrev, nullptr);
}

TEST_F(SeriesHDR, SingleActiveExposureUsesTheAverageOperator)
{
    CExposureSeries s;
    BuildBracket(s, SmallBracket(3));
    Configure(s, "MP_calcPixelFastHDRdistance", 0.0f);
    s.m_vExposures[0]->m_bActive = false;
    s.m_vExposures[2]->m_bActive = false;
    KernelRecorder recorder({"MP_calcPixelHDRaverage", "MP_calcPixelFastHDRdistance"});
    ASSERT_TRUE(s.HDR(true));
    ASSERT_EQ(recorder.names(), std::vector<std::string>{"MP_calcPixelHDRaverage"});
    // Slider block of the operator: exposure weight and master balance.
    const MP_Params& p = recorder.calls[0].params;
    EXPECT_FLOAT_EQ(p.p[2][0], 0.75f * s.m_vExposures[1]->m_fGlobalWeight + 0.25f);
    EXPECT_FLOAT_EQ(p.p[0][0], 0.1f);
    EXPECT_FLOAT_EQ(p.p[1][0], 0.5f);
    EXPECT_FLOAT_EQ(p.p[3][0], 0.5f);
}

TEST_F(SeriesHDR, OperatorRunsOncePerActiveExposure)
{
    CExposureSeries s;
    BuildBracket(s, SmallBracket(4));
    Configure(s, "MP_calcPixelFastHDRdistance", 0.0f);
    s.m_vExposures[1]->m_bActive = false;
    KernelRecorder recorder({"MP_calcPixelFastHDRdistance"});
    ASSERT_TRUE(s.HDR(true));
    EXPECT_EQ(recorder.calls.size(), 3u);
    for (const KernelCall& c : recorder.calls) {
        EXPECT_EQ(c.width, s.m_uiWidthPrev);
        EXPECT_EQ(c.height, s.m_uiHeightPrev);
        EXPECT_GE(c.params.p[5][0], 0.1f);
    }
}

// Which after-corrections run, by the denoise slider and the dock's check box.
struct CorrectionCase {
    float denoise;
    bool weighedBW;
    std::vector<std::string> kernels;
};
void PrintTo(const CorrectionCase& c, std::ostream* os) { *os << "denoise " << c.denoise << " bw " << c.weighedBW; }

class SeriesHDRCorrections : public SeriesHDR, public ::testing::WithParamInterface<CorrectionCase> {};

TEST_P(SeriesHDRCorrections, RunAsChosen)
{
    const CorrectionCase& c = GetParam();
    CExposureSeries s;
    BuildBracket(s, SmallBracket(3));
    Configure(s, "MP_calcPixelFastHDRdistance", 0.0f);
    s.m_afParams[2][0] = c.denoise;
    dock.weighedBW = c.weighedBW;
    KernelRecorder recorder({"MP_calcPixelDeNoiseMinMax", "MP_calcPixelWeighedBW", "MP_calcPixelSharpen"});
    ASSERT_TRUE(s.HDR(true));
    EXPECT_EQ(recorder.names(), c.kernels);
    for (const KernelCall& k : recorder.calls) {
        if (k.name == "MP_calcPixelDeNoiseMinMax") {
            EXPECT_FLOAT_EQ(k.params.p[0][0], c.denoise);
            EXPECT_FLOAT_EQ(k.params.p[2][1], 100.0f);
            EXPECT_FLOAT_EQ(k.params.p[1][10], 1.0f);
            EXPECT_FLOAT_EQ(k.params.p[1][11], 1.0f);
        } else {
            EXPECT_FLOAT_EQ(k.params.p[1][1], 100.0f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Corrections, SeriesHDRCorrections,
    ::testing::Values(CorrectionCase{0.004f, false, {}},
                      CorrectionCase{0.005f, false, {"MP_calcPixelDeNoiseMinMax", "MP_calcPixelDeNoiseMinMax"}},
                      CorrectionCase{0.0f, true, {"MP_calcPixelWeighedBW"}},
                      CorrectionCase{0.5f, true,
                                     {"MP_calcPixelDeNoiseMinMax", "MP_calcPixelDeNoiseMinMax", "MP_calcPixelWeighedBW"}}));

TEST_F(SeriesHDR, HeatMapReplacesTheResultByTheLuminanceMap)
{
    CExposureSeries s;
    BuildBracket(s, SmallBracket(3));
    Configure(s, "MP_calcPixelFastHDRdistance", 0.0f);
    ASSERT_TRUE(s.HDR(true));
    const std::vector<uint16_t> merged = MergedPicture(s, true);

    MP_UI_SetHeatmapMode(1);
    ASSERT_TRUE(s.HDR(true));
    std::vector<uint16_t> map = merged;
    fixtures::MergeBuffers m(int(s.m_uiWidthPrev), int(s.m_uiHeightPrev));
    m.withDepth = false;
    const size_t pixels = size_t(s.m_uiWidthPrev) * s.m_uiHeightPrev;
    for (const CExposure* e : s.m_vExposures)
        m.add(std::vector<uint16_t>(e->m_pusBufferPrev, e->m_pusBufferPrev + pixels * 3),
              std::vector<uint16_t>(e->m_pusAWeightPrev, e->m_pusAWeightPrev + pixels));
    MP_HDR_DATA* ctx = m.context();
    MP_UI_calcHDRLuminanceMap(ctx, 0, int(s.m_uiHeightPrev));
    EXPECT_TRUE(MergedPicture(s, true) == m.result);
    EXPECT_FALSE(MergedPicture(s, true) == merged);
}

TEST_F(SeriesHDR, CompareWindowIsUpdatedOnlyWhenShown)
{
    CExposureSeries s;
    BuildBracket(s, SmallBracket(3));
    Configure(s, "MP_calcPixelFastHDRdistance", 0.0f);
    ASSERT_TRUE(s.HDR(true));
    EXPECT_EQ(window.compared, 0);
    window.compareVisible = true;
    ASSERT_TRUE(s.HDR(true));
    EXPECT_EQ(window.compared, 1);
}

// Too little memory for the merged pictures: reported, nothing changed.
TEST_F(SeriesHDR, MemoryShortageLeavesSeriesAndExposuresUnchanged)
{
    CExposureSeries s;
    BuildBracket(s, LargeBracket(3));
    Configure(s, "MP_calcPixelFastHDRdistance", 0.2f);
    COptions::getInstance()->m_bPreviewMode = false;
    s.RememberState();
    s.m_vExposures[0]->m_fGlobalWeight = 0.7f;  // a merge is due

    struct Copy {
        std::vector<uint16_t> picture, preview, weights;
    };
    std::vector<Copy> before;
    const size_t full = size_t(s.m_uiWidth) * s.m_uiHeight;
    for (const CExposure* e : s.m_vExposures)
        before.push_back({std::vector<uint16_t>(e->m_pusBuffer, e->m_pusBuffer + full * 3),
                          std::vector<uint16_t>(e->m_pusBufferPrev, e->m_pusBufferPrev + 3 * s.m_uiWidthPrev * s.m_uiHeightPrev),
                          std::vector<uint16_t>(e->m_pusAWeight, e->m_pusAWeight + full)});
    const unsigned prevW = s.m_uiWidthPrev, prevH = s.m_uiHeightPrev;
    MP_UI_SetPanoramaMode(0);
    MP_UI_SetPainterPanoramaMode(1);

    MessageRecorder recorder;
    // The full-size merged picture no longer fits the allocation limit.
    const uint64_t limit = MP_GetAllocationLimit();
    MP_SetAllocationLimit(full * 6 - 1);
    EXPECT_FALSE(s.HDR(false));
    MP_SetAllocationLimit(limit);

    bool reported = false;
    for (const SMessage& m : recorder.messages)
        reported = reported || (m.category == 3 && m.level == 2 &&
                                m.text == QString("Es steht nicht genug Arbeitsspeicher zur Verfügung."));
    EXPECT_TRUE(reported);
    EXPECT_EQ(s.m_pusBuffer, nullptr);
    EXPECT_EQ(s.m_pusBufferPrev, nullptr);
    EXPECT_EQ(s.m_uiWidthPrev, prevW);
    EXPECT_EQ(s.m_uiHeightPrev, prevH);
    for (size_t i = 0; i < before.size(); ++i) {
        const CExposure* e = s.m_vExposures[int(i)];
        EXPECT_TRUE(std::equal(before[i].picture.begin(), before[i].picture.end(), e->m_pusBuffer));
        EXPECT_TRUE(std::equal(before[i].preview.begin(), before[i].preview.end(), e->m_pusBufferPrev));
        EXPECT_TRUE(std::equal(before[i].weights.begin(), before[i].weights.end(), e->m_pusAWeight));
    }
    EXPECT_FALSE(COptions::getInstance()->m_bPreviewMode);
    EXPECT_EQ(MP_UI_GetPanoramaMode(), 0);
    EXPECT_EQ(MP_UI_GetIsCalculatingMode(), 0);
    EXPECT_EQ(window.started, 0);
    // The snapshot is as before: the change is still due.
    EXPECT_TRUE(s.HasStateChanged(false));
    ASSERT_TRUE(s.HDR(false));
    EXPECT_NE(s.m_pusBuffer, nullptr);
}

} // namespace

namespace {

// The float fusion of the series, built here by hand from the exposures'
// pictures and the weight maps the merge left, with the reference picture
// the test names.
std::vector<float> DirectFloatFusion(const CExposureSeries& s, bool preview, const unsigned short* reference)
{
    const int w = int(preview ? s.m_uiWidthPrev : s.m_uiWidth);
    const int h = int(preview ? s.m_uiHeightPrev : s.m_uiHeight);
    MP_HDR_DATA ctx;
    std::memset(&ctx, 0, sizeof(ctx));
    ctx.width = w;
    ctx.height = h;
    int n = 0;
    for (const CExposure* e : s.m_vExposures) {
        if (!e->m_bActive)
            continue;
        ctx.image[n] = preview ? e->m_pusBufferPrev : e->m_pusBuffer;
        ctx.weightmap[n] = preview ? e->m_pusAWeightPrev : e->m_pusAWeight;
        ctx.manualmap[n] = preview ? e->m_psMWeightPrev : e->m_psMWeight;
        ++n;
    }
    ctx.reference = const_cast<unsigned short*>(reference);
    FIBITMAP* b = FreeImage_AllocateT(FIT_RGBF, w, h, 96);
    ctx.floatbitmap = b;
    EXPECT_EQ(MP_UI_calcHDRfusionIntegralf32toFiBitmap(&ctx, 0, h, 4), 0);
    std::vector<float> values;
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const float*>(FreeImage_GetScanLine(b, y));
        values.insert(values.end(), line, line + size_t(w) * 3);
    }
    FreeImage_Unload(b);
    return values;
}

std::vector<float> BitmapValues(FIBITMAP* b)
{
    std::vector<float> values;
    const int w = int(FreeImage_GetWidth(b)), h = int(FreeImage_GetHeight(b));
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const float*>(FreeImage_GetScanLine(b, y));
        values.insert(values.end(), line, line + size_t(w) * 3);
    }
    return values;
}

struct FloatCase {
    const char* name;
    bool masterActive;  // otherwise the last active exposure darker than 0.5 is the reference
    bool preview;
    int fusion;
};
void PrintTo(const FloatCase& c, std::ostream* os) { *os << c.name; }

class SeriesFloatHDR : public SeriesHDR, public ::testing::WithParamInterface<FloatCase> {};

// The series' one call gives the engine's float fusion of exactly the
// pictures, weights (de-ghost marks included) and reference the merge rules
// name, at the working size, with the dock's fusion settings.
TEST_P(SeriesFloatHDR, IsTheEngineFusionOfTheMergedWeights)
{
    const FloatCase& c = GetParam();
    struct PreviewModeScope {
        bool saved = COptions::getInstance()->m_bPreviewMode;
        ~PreviewModeScope() { COptions::getInstance()->m_bPreviewMode = saved; }
    } scope;
    COptions::getInstance()->m_bPreviewMode = c.preview;
    CExposureSeries s;
    BuildBracket(s, LargeBracket(5));
    Configure(s, "MP_calcPixelFastHDRdistance", 0.2f);
    dock.fusion = c.fusion;
    dock.metric = 2;
    // De-ghost marks in one exposure's manual maps.
    for (bool prev : {true, false}) {
        CExposure* e = s.m_vExposures[1];
        const int w = int(prev ? s.m_uiWidthPrev : s.m_uiWidth), h = int(prev ? s.m_uiHeightPrev : s.m_uiHeight);
        short* map = prev ? e->m_psMWeightPrev : e->m_psMWeight;
        for (int y = h / 4; y < h / 2; ++y)
            for (int x = w / 4; x < w / 2; ++x)
                map[size_t(y) * w + x] = -20000;
        e->m_bMWeightPainted = true;
    }
    CExposure* master = nullptr;
    for (CExposure* e : s.m_vExposures)
        if (e->m_bMaster) master = e;
    ASSERT_NE(master, nullptr);
    if (!c.masterActive) master->m_bActive = false;
    ASSERT_TRUE(s.HDR(true));

    const unsigned short* reference = nullptr;
    for (const CExposure* e : s.m_vExposures)
        if (e->m_bActive && (c.masterActive ? e->m_bMaster : e->m_fAvgLuminance < 0.5f))
            reference = c.preview ? e->m_pusBufferPrev : e->m_pusBuffer;
    ASSERT_NE(reference, nullptr);

    // Whatever ran in between, the file follows the merge's settings.
    MP_UI_SetIntegralHDRMultiplier(0.0f);
    MP_Pre_calcPixelMWtable(0.0f);
    FIBITMAP* fused = s.CreateFloatHDRBitmap();
    ASSERT_NE(fused, nullptr);
    EXPECT_EQ(FreeImage_GetWidth(fused), c.preview ? s.m_uiWidthPrev : s.m_uiWidth);
    EXPECT_EQ(FreeImage_GetHeight(fused), c.preview ? s.m_uiHeightPrev : s.m_uiHeight);
    const std::vector<float> values = BitmapValues(fused);
    FreeImage_Unload(fused);

    MP_Pre_calcPixelMWtable(raw.blend);
    static constexpr float kMultipliers[] = {0, 1, 1, 4, 8, 16, 31};
    MP_UI_SetIntegralHDRMultiplier(kMultipliers[c.fusion]);
    MP_UI_SetIntegralHDRFusionMetric(2);
    const std::vector<float> expected = DirectFloatFusion(s, c.preview, reference);
    ASSERT_EQ(values.size(), expected.size());
    EXPECT_TRUE(values == expected);
    // Stretched by the channel means: the brightest channels reach about 1.
    EXPECT_NEAR(*std::max_element(values.begin(), values.end()), 1.0f, 0.01f);

    // Not the 16-bit picture raised to the export gamma.
    const std::vector<uint16_t> merged = MergedPicture(s, c.preview);
    double difference = 0.0;
    const size_t rowValues = size_t(c.preview ? s.m_uiWidthPrev : s.m_uiWidth) * 3;
    const size_t rows = values.size() / rowValues;
    for (size_t y = 0; y < rows; ++y)
        for (size_t i = 0; i < rowValues; ++i) {
            const float converted = std::pow(float(merged[y * rowValues + i]) / 65535.0f, 2.2f);
            difference += std::fabs(values[(rows - 1 - y) * rowValues + i] - converted);
        }
    EXPECT_GT(difference / double(values.size()), 1e-3);
}

const FloatCase kFloatCases[] = {
    {"master_preview_integral", true, true, 3},
    {"no_master_full_discrete", false, false, 0},
    {"master_full_metric", true, false, 1},
};
INSTANTIATE_TEST_SUITE_P(Cases, SeriesFloatHDR, ::testing::ValuesIn(kFloatCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SeriesHDR, FloatFusionOfNothingIsRefused)
{
    CExposureSeries s;
    EXPECT_EQ(s.CreateFloatHDRBitmap(), nullptr);
    FIBITMAP* b = FreeImage_AllocateT(FIT_RGBF, 4, 4, 96);
    EXPECT_EQ(s.FuseFloatHDR(b), -2);
    EXPECT_EQ(s.FuseFloatHDR(nullptr), -2);
    FreeImage_Unload(b);
}

} // namespace
