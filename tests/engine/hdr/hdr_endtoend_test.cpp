// The HDR road end to end on a generated bracket: weight operator per
// exposure (every one of the fifteen, from the dispatcher's driver table), normalisation and fusion
// as the series runs them (row-range jobs many at once), then the float
// fusion for export.
//
// The fusion blends display-referred exposures: its result is a well-exposed
// picture whose brightness rises with the scene's, not a reconstruction of
// the scene radiance. The checks below hold it to exactly that.
#include <gtest/gtest.h>

#include <FreeImage.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "HDRMergeFixture.h"
#include "hdr/MP_calc_fusion.h"
#include "core/MP_dispatch.h"
#include "core/MP_math.h"
#include "SyntheticBracket.h"

namespace {

struct Operator {
    const char* kernel;
    const char* name;  // readable test name
};
void PrintTo(const Operator& o, std::ostream* os) { *os << o.kernel; }

// The fifteen HDR weight operators.
const Operator kOperators[] = {
    {"MP_calcPixelHDRaverage", "Average"},
    {"MP_calcPixelFastHDRdistance", "LuminanceDistance"},
    {"MP_calcPixelFastHDRabsdist", "AbsoluteDistance"},
    {"MP_calcPixelFastHDRentropy", "Entropy"},
    {"MP_calcPixelFastHDRmaxentropy", "SlideScanIntense"},
    {"MP_calcPixelFastHDRrgbabsdist", "SlideScan"},
    {"MP_calcPixelFastHDRrgrbgb", "ColourMix"},
    {"MP_calcPixelHDRdetail", "LuminanceSharpness"},
    {"MP_calcPixelHDRrgbdetail", "ColourSharpness"},
    {"MP_calcPixelHDRlinear", "LinearLuminance"},
    {"MP_calcPixelHDRloglinear", "LogLuminance"},
    {"MP_calcPixelHDRquadriclinear", "QuadraticLuminance"},
    {"MP_calcPixelHDRlumentropy", "LuminanceEntropy"},
    {"MP_calcPixelHDRlumrgb", "LuminanceRGB"},
    {"MP_calcPixelHDRsatlig", "Saturation"},
};

const double kLum[3] = {0.2125, 0.7154, 0.0721};

// The operator's parameter block as the launcher fills it for the dock's
// middle settings: radius 0.1 (5 pixels), halo 0.5, exposure weight 0.5
// (factor 1), day-night 0.5, luminance exponent 1.
MP_Params operatorParams(int w, int h)
{
    MP_Params p = fixtures::neutralParams(w, h);
    p.p[0][0] = 0.1f;
    p.p[1][0] = 0.5f;
    p.p[2][0] = 0.5f;
    p.p[3][0] = 0.5f;
    p.p[5][0] = 1.0f;
    const int radius = 5;
    for (int ky = -MP_MAX_KERNEL_HEIGHT; ky <= MP_MAX_KERNEL_HEIGHT; ++ky)
        p.lx[MP_MAX_KERNEL_HEIGHT + ky] = (int16_t)(std::abs(ky) > radius ? 0 : radius - std::abs(ky) / 2);
    p.lx_max = radius;
    return p;
}

class HDREndToEnd : public EngineTest, public ::testing::WithParamInterface<Operator> {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        MP_InitLookupTables();
        driver = MP_KernelTableDriver(GetParam().kernel);
        ASSERT_NE(driver, nullptr) << GetParam().kernel << " has no driver in the kernel table";
        bracket = fixtures::makeSyntheticBracket(options);
    }

    // Weights per exposure, normalised and fused as the series does.
    fixtures::MergeBuffers merge(float multiplier)
    {
        const int w = bracket.width, h = bracket.height;
        fixtures::MergeBuffers m(w, h);
        m.withDepth = false;
        MP_Params p = operatorParams(w, h);
        for (auto& img : bracket.exposures) {
            std::vector<uint16_t> weights((size_t)w * h, 0);
            EXPECT_EQ(driver((unsigned)w, (unsigned)h, img.data(), weights.data(), 6, 2, &p), 0);
            m.add(img, std::move(weights));
        }
        MP_UI_SetHDRNormalizeMode(0);
        MP_HDR_DATA* ctx = m.context();
        fixtures::runConcurrently(fixtures::seriesRanges(h),
                                  [ctx](int f, int e) { MP_UI_normalizeWeightmaps(ctx, f, e, 0); });
        MP_Pre_calcPixelMWtable(0.5f);
        MP_UI_SetIntegralHDRMultiplier(multiplier);
        MP_UI_SetIntegralHDRFusionMetric(0);
        fixtures::runFusionPlan(h, multiplier, [ctx](int f, int e) { MP_UI_calcHDRfusionIntegral(ctx, f, e, 0); });
        return m;
    }

    fixtures::BracketOptions options{128, 96, 5.0, {-2, 0, 2}, 0.004, 7};
    fixtures::SyntheticBracket bracket;
    MP_KernelDriver driver = nullptr;
};

// Where at least one exposure is well exposed the 16-bit result is neither
// clipped nor black, and its luminance rises with the true radiance.
TEST_P(HDREndToEnd, SixteenBitResultKeepsTheWellExposedRange)
{
    for (float multiplier : {0.0f, 1.0f}) {
        fixtures::MergeBuffers m = merge(multiplier);
        const int w = bracket.width, h = bracket.height;
        std::vector<double> luminance((size_t)w * h);
        int covered = 0, clipped = 0, black = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint16_t* px = fixtures::pixelAt(m.result, w, x, y);
                const size_t i = (size_t)y * w + x;
                luminance[i] = kLum[0] * px[0] + kLum[1] * px[1] + kLum[2] * px[2];
                bool any = false;
                for (const auto& img : bracket.exposures)
                    any = any || fixtures::wellExposed(fixtures::pixelAt(img, w, x, y));
                if (!any)
                    continue;
                ++covered;
                if (*std::max_element(px, px + 3) >= 65200)
                    ++clipped;
                if (*std::max_element(px, px + 3) <= 330)
                    ++black;
            }
        const double rho = fixtures::spearman(bracket.radiance, luminance);
        std::printf("%s, multiplier %.0f: %d of %d pixels covered by a well-exposed exposure, "
                    "Spearman rank correlation of result luminance and radiance %.4f\n",
                    GetParam().kernel, multiplier, covered, w * h, rho);
        RecordProperty(std::string("spearman_multiplier_") + std::to_string((int)multiplier),
                       std::to_string(rho));
        EXPECT_GT(covered, w * h / 2);
        EXPECT_EQ(clipped, 0) << "multiplier " << multiplier;
        EXPECT_EQ(black, 0) << "multiplier " << multiplier;
        EXPECT_GT(rho, 0.97) << "multiplier " << multiplier;
    }
}

// The float result is the float fusion (weighted mean of the colours with
// weights (weight + 2 × manual response) / 65535), mapped between the
// smallest and largest channel mean to 0..1 and raised to the export gamma.
TEST_P(HDREndToEnd, FloatResultIsTheFusionMappedWithTheExportGamma)
{
    MP_UI_SetHDRGammaValue(2.2f);
    fixtures::MergeBuffers m = merge(0.0f);
    const int w = bracket.width, h = bracket.height;
    const int k = (int)bracket.exposures.size();
    FIBITMAP* dib = FreeImage_AllocateT(FIT_RGBF, w, h);
    ASSERT_NE(dib, nullptr);
    MP_HDR_DATA* ctx = m.context();
    ctx->floatbitmap = dib;
    ASSERT_EQ(MP_UI_calcHDRfusionIntegralf32toFiBitmap(ctx, 0, h, 4), 0);

    // The same arithmetic, step by step, in single precision.
    std::vector<float> fused((size_t)w * h * 3, 0.0f);
    float lo = 100000.0f, hi = 0.0f;
    for (size_t i = 0; i < (size_t)w * h; ++i) {
        float u[8], s = 0.0f;
        for (int e = 0; e < k; ++e) {
            const int raw = (int)m.weights[e][i] + 2 * (int)MP_mwtemp_table[32768 + m.manuals[e][i]];
            u[e] = std::max(0.0f, (float)raw / 65535.0f);
            s += u[e];
        }
        const float inv = s > 0.0f ? 1.0f / s : s;
        for (int e = 0; e < k; ++e)
            for (int c = 0; c < 3; ++c)
                fused[i * 3 + c] += (float)m.images[e][i * 3 + c] / 65535.0f * u[e] * inv;
        const float mean = (fused[i * 3] + fused[i * 3 + 1] + fused[i * 3 + 2]) / 3.0f;
        lo = std::min(lo, mean);
        hi = std::max(hi, mean);
    }
    ASSERT_LT(lo, hi);
    const float scale = 1.0f / (hi - lo);
    const float gamma = MP_UI_GetHDRGammaValue();
    int mismatches = 0;
    for (int y = 0; y < h; ++y) {
        const float* line = reinterpret_cast<const float*>(FreeImage_GetScanLine(dib, h - 1 - y));
        for (int x = 0; x < w * 3; ++x) {
            const float expect = std::pow(std::max(0.0f, (fused[(size_t)y * w * 3 + x] - lo) * scale), gamma);
            if (line[x] != expect && ++mismatches < 5)
                ADD_FAILURE() << "row " << y << " value " << x << ": " << line[x] << " != " << expect;
            ASSERT_TRUE(std::isfinite(line[x]));
        }
    }
    EXPECT_EQ(mismatches, 0);
    FreeImage_Unload(dib);
}

INSTANTIATE_TEST_SUITE_P(Operators, HDREndToEnd, ::testing::ValuesIn(kOperators),
                         [](const auto& info) { return std::string(info.param.name); });

// The generated bracket itself: the scene spans the asked orders of
// magnitude and each exposure is brighter than the one before.
TEST(SyntheticBracket, SpansTheAskedRangeInBrighteningExposures)
{
    for (double decades : {4.0, 6.0}) {
        fixtures::BracketOptions o;
        o.width = 64;
        o.height = 48;
        o.decades = decades;
        o.ev = {-2, 0, 2};
        const auto b = fixtures::makeSyntheticBracket(o);
        const auto [lo, hi] = std::minmax_element(b.radiance.begin(), b.radiance.end());
        EXPECT_NEAR(std::log10(*hi / *lo), decades, 0.05);
        ASSERT_EQ(b.exposures.size(), 3u);
        for (size_t e = 1; e < b.exposures.size(); ++e) {
            double prev = 0, cur = 0;
            for (size_t i = 0; i < b.exposures[e].size(); ++i) {
                prev += b.exposures[e - 1][i];
                cur += b.exposures[e][i];
            }
            EXPECT_GT(cur, prev * 1.2);
        }
    }
}

}  // namespace
