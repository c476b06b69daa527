// The fusion into a float bitmap for HDR export: the three blends in floats,
// the luminance balance of de-ghosted areas, the mapping to 0..1 with the
// export gamma, progress, and the failure results.
#include <gtest/gtest.h>

#include <FreeImage.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "FusionReference.h"
#include "HDRMergeFixture.h"
#include "blocks/MP_calc_blur.h"
#include "hdr/MP_calc_fusion.h"
#include "core/MP_math.h"

using fixtures::MergeBuffers;

namespace {

struct Bitmap {
    Bitmap(int w, int h, FREE_IMAGE_TYPE type = FIT_RGBF) : dib(FreeImage_AllocateT(type, w, h)) {}
    ~Bitmap() { FreeImage_Unload(dib); }
    // Channel c of image row y (scan lines run bottom-up).
    float& at(int x, int y, int c)
    {
        const int h = (int)FreeImage_GetHeight(dib);
        return reinterpret_cast<float*>(FreeImage_GetScanLine(dib, h - 1 - y))[x * 3 + c];
    }
    void fill(float v)
    {
        for (unsigned y = 0; y < FreeImage_GetHeight(dib); ++y) {
            auto* line = reinterpret_cast<float*>(FreeImage_GetScanLine(dib, y));
            std::fill(line, line + FreeImage_GetWidth(dib) * 3, v);
        }
    }
    std::vector<float> values()
    {
        std::vector<float> out;
        for (unsigned y = 0; y < FreeImage_GetHeight(dib); ++y) {
            auto* line = reinterpret_cast<float*>(FreeImage_GetScanLine(dib, y));
            out.insert(out.end(), line, line + FreeImage_GetWidth(dib) * 3);
        }
        return out;
    }
    FIBITMAP* dib;
};

class FloatFusion : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        MP_InitLookupTables();
        MP_Pre_calcPixelMWtable(0.0f);
        MP_UI_SetHDRGammaValue(1.0f);
        MP_UI_SetIntegralHDRMultiplier(0.0f);
    }
    void TearDown() override
    {
        MP_SetAllocationLimit(16ull << 30);
        C_SetMessageHandler(nullptr);
        EngineTest::TearDown();
    }
};

// One exposure per row level: row y holds grey g[y % n] (weight 65535, so the
// blend is the colour itself).
MergeBuffers rowLevels(int w, int h, const std::vector<uint16_t>& greys)
{
    MergeBuffers m(w, h);
    std::vector<uint16_t> rgb((size_t)w * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w * 3; ++x)
            rgb[(size_t)y * w * 3 + x] = greys[(size_t)y % greys.size()];
    m.add(rgb, std::vector<uint16_t>((size_t)w * h, 65535));
    return m;
}

TEST_F(FloatFusion, MapsTheRangeToZeroOneWithTheGamma)
{
    const std::vector<uint16_t> greys = {0, 16384, 49151, 65535};
    for (float gamma : {1.0f, 2.2f, 0.5f}) {
        MP_UI_SetHDRGammaValue(gamma);
        MergeBuffers m = rowLevels(3, 8, greys);
        Bitmap bmp(3, 8);
        MP_HDR_DATA* ctx = m.context();
        ctx->floatbitmap = bmp.dib;
        ASSERT_EQ(MP_UI_calcHDRfusionIntegralf32toFiBitmap(ctx, 0, 8, 4), 0);
        for (int y = 0; y < 8; ++y) {
            const float c = (float)greys[(size_t)y % 4] / 65535.0f;
            // Weighted mean of one exposure: c × u × (1 / u); range 0..1 already.
            const float blended = c * 1.0f * (1.0f / 1.0f);
            const float expect = std::pow(std::max(0.0f, (blended - 0.0f) * 1.0f), gamma);
            for (int x = 0; x < 3; ++x)
                EXPECT_FLOAT_EQ(bmp.at(x, y, 1), expect) << "gamma " << gamma << " row " << y;
        }
    }
}

TEST_F(FloatFusion, StretchesBetweenTheDarkestAndBrightestMean)
{
    // Colours whose channel means run from 0.2 to 0.6: mapped (v - 0.2) / 0.4.
    MergeBuffers m(2, 2);
    std::vector<uint16_t> rgb = {13107, 13107, 13107, 26214, 26214, 26214, 39321, 39321, 39321,
                                 26214, 39321, 13107};
    m.add(rgb, std::vector<uint16_t>(4, 40000));
    Bitmap bmp(2, 2);
    MP_HDR_DATA* ctx = m.context();
    ctx->floatbitmap = bmp.dib;
    ASSERT_EQ(MP_UI_calcHDRfusionIntegralf32toFiBitmap(ctx, 0, 2, 4), 0);
    EXPECT_NEAR(bmp.at(0, 0, 0), 0.0f, 1e-6f);
    EXPECT_NEAR(bmp.at(1, 0, 0), 0.5f, 1e-5f);
    EXPECT_NEAR(bmp.at(0, 1, 0), 1.0f, 1e-5f);
    // Channels of the mixed pixel: 0.4, 0.6, 0.2 → 0.5, 1.0, 0.0.
    EXPECT_NEAR(bmp.at(1, 1, 0), 0.5f, 1e-5f);
    EXPECT_NEAR(bmp.at(1, 1, 1), 1.0f, 1e-5f);
    EXPECT_NEAR(bmp.at(1, 1, 2), 0.0f, 1e-6f);
}

// A uniform result has no range; it maps to 0, never to no number.
TEST_F(FloatFusion, UniformResultMapsToZero)
{
    for (float gamma : {1.0f, 2.2f}) {
        MP_UI_SetHDRGammaValue(gamma);
        MergeBuffers m(4, 3);
        m.addUniform(30000, 30000, 30000, 20000);
        m.addUniform(50000, 50000, 50000, 20000);
        Bitmap bmp(4, 3);
        MP_HDR_DATA* ctx = m.context();
        ctx->floatbitmap = bmp.dib;
        ASSERT_EQ(MP_UI_calcHDRfusionIntegralf32toFiBitmap(ctx, 0, 3, 4), 0);
        for (float v : bmp.values())
            ASSERT_EQ(v, 0.0f);
    }
}

// ---- the three blends against a double-precision reference --------------------------------

struct BlendCase {
    const char* name;
    float multiplier;
    int metric;
};
void PrintTo(const BlendCase& c, std::ostream* os) { *os << c.name; }

class FloatBlends : public FloatFusion, public ::testing::WithParamInterface<BlendCase> {};

// Three exposures over a two-level step; the first pass's values, mapped with
// gamma 1 between their smallest and largest channel mean.
TEST_P(FloatBlends, FollowTheReferenceBlend)
{
    const BlendCase c = GetParam();
    MP_UI_SetIntegralHDRMultiplier(c.multiplier);
    MP_UI_SetIntegralHDRFusionMetric(c.metric);
    const int w = 6, h = 2;
    const uint16_t levels[2][3][4] = {
        {{5200, 6100, 4300, 21000}, {24000, 27500, 19800, 64000}, {61000, 63800, 57000, 9000}},
        {{900, 1200, 700, 8000}, {9000, 11000, 8000, 30000}, {30000, 36000, 26000, 60000}},
    };
    MergeBuffers m(w, h);
    for (int e = 0; e < 3; ++e) {
        std::vector<uint16_t> rgb((size_t)w * h * 3), wt((size_t)w * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const auto& l = levels[x < w / 2 ? 0 : 1][e];
                for (int ch = 0; ch < 3; ++ch)
                    rgb[((size_t)y * w + x) * 3 + ch] = l[ch];
                wt[(size_t)y * w + x] = l[3];
            }
        m.add(rgb, wt);
    }
    std::vector<double> blend[2];
    for (int side = 0; side < 2; ++side) {
        std::vector<fixtures::FusionPixel> px;
        for (int e = 0; e < 3; ++e) {
            const auto& l = levels[side][e];
            px.push_back({l[0] / 65535.0, l[1] / 65535.0, l[2] / 65535.0, l[3] / 65535.0});
        }
        if (c.multiplier <= 0.0f) {
            double s = 0, acc[3] = {0, 0, 0};
            for (const auto& p : px)
                s += p.w;
            for (const auto& p : px) {
                acc[0] += p.r * p.w / s;
                acc[1] += p.g * p.w / s;
                acc[2] += p.b * p.w / s;
            }
            blend[side] = {acc[0], acc[1], acc[2]};
        } else if (c.multiplier == 1.0f) {
            double o = 0.001, se = 0, acc[3] = {0, 0, 0};
            for (const auto& p : px)
                o = std::max(o, p.w);
            for (const auto& p : px) {
                const double e = fixtures::fusionMetricRef(c.metric, p.r, p.g, p.b) * p.w / o;
                se += e;
                acc[0] += p.r * e;
                acc[1] += p.g * e;
                acc[2] += p.b * e;
            }
            blend[side] = {acc[0] / se, acc[1] / se, acc[2] / se};
        } else {
            const int n = std::min((int)(5 * c.multiplier), 1056);
            blend[side] = fixtures::fusionIntegralRef(c.metric, n, px, true);
        }
    }
    const double mean0 = (blend[0][0] + blend[0][1] + blend[0][2]) / 3;
    const double mean1 = (blend[1][0] + blend[1][1] + blend[1][2]) / 3;
    const double lo = std::min(mean0, mean1), hi = std::max(mean0, mean1);

    Bitmap bmp(w, h);
    MP_HDR_DATA* ctx = m.context();
    ctx->floatbitmap = bmp.dib;
    ASSERT_EQ(MP_UI_calcHDRfusionIntegralf32toFiBitmap(ctx, 0, h, 4), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int ch = 0; ch < 3; ++ch) {
                const double expect = std::max(0.0, (blend[x < w / 2 ? 0 : 1][ch] - lo) / (hi - lo));
                EXPECT_NEAR(bmp.at(x, y, ch), expect, 2e-3) << x << "," << y << " ch " << ch;
            }
}

INSTANTIATE_TEST_SUITE_P(Ways, FloatBlends,
                         ::testing::Values(BlendCase{"Mean", 0.0f, 0}, BlendCase{"MetricDaylight", 1.0f, 0},
                                           BlendCase{"MetricInterior", 1.0f, 4},
                                           BlendCase{"IntegralLandscape", 4.0f, 1},
                                           BlendCase{"IntegralNight", 2.5f, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- luminance balance ---------------------------------------------------------------------

// The blurred ghost mask of a picture whose every manual value is `manual`
// with the brush table built: computed with the engine's blur, as the fusion does.
int16_t uniformBlurredMask(int w, int h, int16_t value)
{
    std::vector<int16_t> mask((size_t)w * h, value);
    MP_MT_BlurSignedShortBufferKernelSize(std::max(w, h) / 10, 1, w, h, mask.data(), mask.data(), 2, 2);
    return mask[(size_t)(h / 2) * w + w / 2];
}

// Every pixel carries the same de-ghost mark, so the blurred mask is one value
// and the balance share d is the same everywhere: a balanced pixel becomes
// ref × d + c × (1 − d). Pixels of image grey c ∈ {0.2, 0.6} and reference
// grey r ∈ {0.3, 0.7} then map (gamma 1, between the extremes (0.2, 0.3) and
// (0.6, 0.7)) to exactly d where c = 0.2, r = 0.7 and to 1 − d where c = 0.6,
// r = 0.3.
TEST_F(FloatFusion, DeGhostedAreasArePulledTowardsTheReference)
{
    MP_Pre_calcPixelMWtable(0.5f);
    const int16_t manual = -8000;
    const int response = MP_mwtemp_table[32768 + manual];
    ASSERT_EQ(response, -7999);
    const int w = 20, h = 12;
    MergeBuffers m(w, h);
    std::vector<uint16_t> rgb((size_t)w * h * 3), ref((size_t)w * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int ch = 0; ch < 3; ++ch) {
                rgb[((size_t)y * w + x) * 3 + ch] = x < w / 2 ? 13107 : 39321;  // 0.2 | 0.6
                ref[((size_t)y * w + x) * 3 + ch] = y < h / 2 ? 19661 : 45875;  // 0.3 | 0.7
            }
    m.add(rgb, std::vector<uint16_t>((size_t)w * h, 65535), std::vector<int16_t>((size_t)w * h, manual));
    m.reference = ref;
    m.withReference = true;
    // The mask: the halved negative response, blurred over a tenth of the size.
    const int16_t mask = uniformBlurredMask(w, h, (int16_t)((-response) >> 1));
    const double d = std::min(1.0, mask / 16383.0);
    ASSERT_GT(d, 0.2);
    ASSERT_LT(d, 0.3);

    Bitmap bmp(w, h);
    MP_HDR_DATA* ctx = m.context();
    ctx->floatbitmap = bmp.dib;
    ASSERT_EQ(MP_UI_calcHDRfusionIntegralf32toFiBitmap(ctx, 0, h, 4), 0);
    for (int ch = 0; ch < 3; ++ch) {
        EXPECT_NEAR(bmp.at(1, 1, ch), 0.0f, 1e-6f);               // c 0.2, r 0.3
        EXPECT_NEAR(bmp.at(w - 1, h - 1, ch), 1.0f, 1e-5f);       // c 0.6, r 0.7
        EXPECT_NEAR(bmp.at(2, h - 2, ch), d, 1e-4);               // c 0.2, r 0.7
        EXPECT_NEAR(bmp.at(w - 2, 2, ch), 1.0 - d, 1e-4);         // c 0.6, r 0.3
    }
    // Without a reference the same picture is not balanced: only the image counts.
    m.withReference = false;
    ctx = m.context();
    ctx->floatbitmap = bmp.dib;
    ASSERT_EQ(MP_UI_calcHDRfusionIntegralf32toFiBitmap(ctx, 0, h, 4), 0);
    EXPECT_NEAR(bmp.at(2, h - 2, 0), 0.0f, 1e-6f);
    EXPECT_NEAR(bmp.at(w - 2, 2, 0), 1.0f, 1e-5f);
}

TEST_F(FloatFusion, WithoutNegativeResponsesTheBalanceChangesNothing)
{
    MP_Pre_calcPixelMWtable(0.5f);
    MP_UI_SetIntegralHDRMultiplier(1.0f);
    const int w = 16, h = 11;
    MergeBuffers m(w, h);
    for (int e = 0; e < 3; ++e) {
        std::vector<int16_t> manual((size_t)w * h);
        for (size_t i = 0; i < manual.size(); ++i)
            manual[i] = (int16_t)((i * 37 + e * 11) % 9000);  // positive only
        m.add(fixtures::texturedRGB(w, h, 3 + e), std::vector<uint16_t>((size_t)w * h, (uint16_t)(20000 * e + 5000)),
              manual);
    }
    Bitmap plain(w, h), balanced(w, h);
    MP_HDR_DATA* ctx = m.context();
    ctx->floatbitmap = plain.dib;
    ASSERT_EQ(MP_UI_calcHDRfusionIntegralf32toFiBitmap(ctx, 0, h, 4), 0);
    m.reference = fixtures::uniformRGB(w, h, 60000, 100, 100);
    m.withReference = true;
    ctx = m.context();
    ctx->floatbitmap = balanced.dib;
    ASSERT_EQ(MP_UI_calcHDRfusionIntegralf32toFiBitmap(ctx, 0, h, 4), 0);
    EXPECT_EQ(plain.values(), balanced.values());
}

// ---- progress, failures, threads ------------------------------------------------------------

std::vector<std::pair<int, float>> g_reports;
void collectReport(int category, float progress) { g_reports.emplace_back(category, progress); }

TEST_F(FloatFusion, ReportsProgressEvery128Rows)
{
    MergeBuffers m = rowLevels(2, 300, {100, 60000});
    Bitmap bmp(2, 300);
    MP_HDR_DATA* ctx = m.context();
    ctx->floatbitmap = bmp.dib;
    g_reports.clear();
    C_SetMessageHandler(collectReport);
    ASSERT_EQ(MP_UI_calcHDRfusionIntegralf32toFiBitmap(ctx, 0, 300, 4), 0);
    const std::vector<float> expected = {0.0f,
                                         0.4f * 128.0f / 300.0f,
                                         0.4f * 256.0f / 300.0f,
                                         0.25f,
                                         0.4f,
                                         0.4f + 0.4f * 128.0f / 300.0f,
                                         0.4f + 0.4f * 256.0f / 300.0f,
                                         0.8f};
    ASSERT_EQ(g_reports.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(g_reports[i].first, 4);
        EXPECT_FLOAT_EQ(g_reports[i].second, expected[i]) << i;
    }
}

// Without its working memory the fusion does not take place; the bitmap keeps
// what it held and the caller learns it must not save it.
TEST_F(FloatFusion, MissingMemoryLeavesTheBitmapAndFails)
{
    const int w = 64, h = 48;
    MergeBuffers m = rowLevels(w, h, {100, 60000});
    Bitmap bmp(w, h);
    bmp.fill(0.125f);
    MP_HDR_DATA* ctx = m.context();
    ctx->floatbitmap = bmp.dib;
    // Rows fit, the whole-picture ghost mask (w × h × 2 bytes) does not.
    MP_SetAllocationLimit((uint64_t)w * h);
    EXPECT_EQ(MP_UI_calcHDRfusionIntegralf32toFiBitmap(ctx, 0, h, 4), -1);
    EXPECT_EQ(MP_UI_calcHDRfusionf64toFiBitmap(ctx, 0, h, 4), -1);
    MP_SetAllocationLimit(16);
    EXPECT_EQ(MP_UI_calcHDRfusionIntegralf32toFiBitmap(ctx, 0, h, 4), -1);
    for (float v : bmp.values())
        ASSERT_EQ(v, 0.125f);
}

TEST_F(FloatFusion, RefusesAMissingOrMismatchedBitmap)
{
    MergeBuffers m = rowLevels(4, 4, {100, 60000});
    MP_HDR_DATA* ctx = m.context();
    EXPECT_EQ(MP_UI_calcHDRfusionIntegralf32toFiBitmap(ctx, 0, 4, 4), -2);
    EXPECT_EQ(MP_UI_calcHDRfusionIntegralf32toFiBitmap(nullptr, 0, 4, 4), -2);
    Bitmap small(3, 4), tall(4, 5), rgb16(4, 4, FIT_RGB16);
    small.fill(0.5f);
    for (FIBITMAP* dib : {small.dib, tall.dib, rgb16.dib}) {
        ctx->floatbitmap = dib;
        EXPECT_EQ(MP_UI_calcHDRfusionIntegralf32toFiBitmap(ctx, 0, 4, 4), -2);
        EXPECT_EQ(MP_UI_calcHDRfusionf64toFiBitmap(ctx, 0, 4, 4), -2);
    }
    for (float v : small.values())
        ASSERT_EQ(v, 0.5f);
}

// A one-pixel-wide picture has no horizontal blur window; it still fuses.
TEST_F(FloatFusion, OnePixelWidePicture)
{
    MP_Pre_calcPixelMWtable(0.5f);
    MergeBuffers m(1, 40);
    m.add(fixtures::uniformRGB(1, 40, 1000, 1000, 1000), std::vector<uint16_t>(40, 65535),
          std::vector<int16_t>(40, -20000));
    std::fill(m.images[0].begin() + 3 * 39, m.images[0].end(), 60000);
    Bitmap bmp(1, 40);
    MP_HDR_DATA* ctx = m.context();
    ctx->floatbitmap = bmp.dib;
    ASSERT_EQ(MP_UI_calcHDRfusionIntegralf32toFiBitmap(ctx, 0, 40, 4), 0);
    EXPECT_EQ(bmp.at(0, 0, 1), 0.0f);
    EXPECT_FLOAT_EQ(bmp.at(0, 39, 0), 1.0f);
}

// The ghost mask is blurred in bands; the picture must not depend on their number,
// in the ordinary and in the panorama (wrapping) blur.
TEST_F(FloatFusion, SameBitmapForEveryBandCount)
{
    MP_Pre_calcPixelMWtable(0.7f);
    MP_UI_SetIntegralHDRMultiplier(3.0f);
    MP_UI_SetHDRGammaValue(2.2f);
    const int w = 41, h = 37;
    MergeBuffers m(w, h);
    for (int e = 0; e < 3; ++e) {
        std::vector<int16_t> manual((size_t)w * h, 0);
        for (int y = 5; y < 20; ++y)
            for (int x = 10 + e; x < 30; ++x)
                manual[(size_t)y * w + x] = (int16_t)(-12000 * (e + 1) / 3);
        std::vector<uint16_t> wt((size_t)w * h);
        for (size_t i = 0; i < wt.size(); ++i)
            wt[i] = (uint16_t)((i * 7919 + e * 3001) % 60000 + 100);
        m.add(fixtures::texturedRGB(w, h, 21 + e), wt, manual);
    }
    m.reference = fixtures::texturedRGB(w, h, 99);
    m.withReference = true;
    for (int panorama : {0, 1}) {
        MP_UI_SetPainterPanoramaMode(panorama);
        std::vector<float> reference;
        for (int threads : {1, 2, 8}) {
            ThreadCountScope scope(threads);
            Bitmap bmp(w, h);
            MP_HDR_DATA* ctx = m.context();
            ctx->floatbitmap = bmp.dib;
            ASSERT_EQ(MP_UI_calcHDRfusionIntegralf32toFiBitmap(ctx, 0, h, 4), 0);
            auto values = bmp.values();
            for (float v : values)
                ASSERT_TRUE(std::isfinite(v) && v >= 0.0f);
            if (reference.empty())
                reference = std::move(values);
            else
                EXPECT_EQ(values, reference) << threads << " threads, panorama " << panorama;
        }
    }
}

// ---- double-precision weighted mean ----------------------------------------------------------

TEST_F(FloatFusion, DoublePrecisionMeanAgreesWithTheFloatMean)
{
    MP_UI_SetHDRGammaValue(2.2f);
    const int w = 13, h = 9;
    MergeBuffers m(w, h);
    for (int e = 0; e < 3; ++e) {
        std::vector<uint16_t> wt((size_t)w * h);
        for (size_t i = 0; i < wt.size(); ++i)
            wt[i] = (uint16_t)((i * 7919 + e * 3001) % 60000 + 100);
        m.add(fixtures::texturedRGB(w, h, 5 + e), wt);
    }
    Bitmap f32(w, h), f64(w, h);
    MP_HDR_DATA* ctx = m.context();
    ctx->floatbitmap = f32.dib;
    ASSERT_EQ(MP_UI_calcHDRfusionIntegralf32toFiBitmap(ctx, 0, h, 4), 0);
    // The double variant stretches between the extreme channels (not means):
    // compare after stretching the float result the same way.
    ctx->floatbitmap = f64.dib;
    ASSERT_EQ(MP_UI_calcHDRfusionf64toFiBitmap(ctx, 0, h, 4), 0);
    auto a = f64.values();
    EXPECT_NEAR(*std::min_element(a.begin(), a.end()), 0.0f, 1e-7f);
    EXPECT_NEAR(*std::max_element(a.begin(), a.end()), 1.0f, 1e-6f);
    // Ordering of values agrees between the two (both map monotonically).
    auto b = f32.values();
    for (size_t i = 0; i + 1 < a.size(); ++i)
        if (std::fabs(b[i] - b[i + 1]) > 1e-3f) {
            ASSERT_EQ(a[i] < a[i + 1], b[i] < b[i + 1]) << i;
        }
}

}  // namespace

namespace {

// The fusion and its mapping run in row bands cut at every 128th row: a
// picture of several such stripes, in a row range that starts and ends inside
// them, is the same for every band count, in every way of combining.
TEST_F(FloatFusion, BandsAcrossStripesGiveTheSamePicture)
{
    MP_Pre_calcPixelMWtable(0.6f);
    MP_UI_SetHDRGammaValue(2.2f);
    const int w = 23, h = 300;
    MergeBuffers m(w, h);
    for (int e = 0; e < 3; ++e) {
        std::vector<int16_t> manual((size_t)w * h, 0);
        for (int y = 100; y < 200; ++y)
            for (int x = 3; x < 15; ++x)
                manual[(size_t)y * w + x] = (int16_t)(-9000 * (e + 1));
        std::vector<uint16_t> wt((size_t)w * h);
        for (size_t i = 0; i < wt.size(); ++i)
            wt[i] = (uint16_t)((i * 7919 + e * 3001) % 60000 + 100);
        m.add(fixtures::texturedRGB(w, h, 31 + e), wt, manual);
    }
    m.reference = fixtures::texturedRGB(w, h, 77);
    m.withReference = true;
    for (float multiplier : {0.0f, 1.0f, 4.0f}) {
        MP_UI_SetIntegralHDRMultiplier(multiplier);
        std::vector<float> reference;
        for (int threads : {1, 3, 8}) {
            ThreadCountScope scope(threads);
            Bitmap bmp(w, h);
            bmp.fill(-1.0f);
            MP_HDR_DATA* ctx = m.context();
            ctx->floatbitmap = bmp.dib;
            ASSERT_EQ(MP_UI_calcHDRfusionIntegralf32toFiBitmap(ctx, 60, 270, 4), 0);
            auto values = bmp.values();
            if (reference.empty())
                reference = std::move(values);
            else
                EXPECT_EQ(values, reference) << threads << " threads, multiplier " << multiplier;
        }
        // Rows outside the range are left alone.
        EXPECT_EQ(reference.front(), -1.0f);
        EXPECT_EQ(reference.back(), -1.0f);
    }
}

}  // namespace
