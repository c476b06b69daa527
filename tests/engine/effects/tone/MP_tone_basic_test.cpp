// Brightness, contrast and gamma against a plain reference: sliders, mask
// spline 0, 1 and a curve, every blend setting, 1/2/8 bands, in place.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "EffectFixture.h"
#include "effects/tone/MP_tone_drivers.h"
#include "effects/tone/MP_tone.h"

namespace {

using fxtest::Image;

// The mask holds six spline points as x, y pairs: even indices are positions, odd ones the weight
// there.
struct SliderCase {
    const char* name;
    float brightness, contrast, gamma;
    float mask[12];
};

// The neutral entry gives an offset of 0, a contrast factor of 1 and a gamma of 1. The next two
// push gamma to its slider ends under a full mask, and the last two test a mask that blocks
// everything and one that varies with luminance.
const SliderCase kSliders[] = {
    {"neutral", 0.5f, 0.5f, 0.5f, {0, 1, 0.2f, 1, 0.4f, 1, 0.6f, 1, 0.8f, 1, 1, 1}},
    {"bright_gamma0", 0.8f, 0.3f, 0.0f, {0, 1, 0.2f, 1, 0.4f, 1, 0.6f, 1, 0.8f, 1, 1, 1}},
    {"dark_gamma1", 0.1f, 0.9f, 1.0f, {0, 1, 0.2f, 1, 0.4f, 1, 0.6f, 1, 0.8f, 1, 1, 1}},
    {"mask_zero", 0.9f, 0.9f, 0.2f, {0, 0, 0.2f, 0, 0.4f, 0, 0.6f, 0, 0.8f, 0, 1, 0}},
    {"mask_curve", 0.7f, 0.6f, 0.3f, {0, 0, 0.2f, 0.1f, 0.4f, 0.7f, 0.6f, 1, 0.8f, 0.4f, 1, 0.2f}},
};

class BasicTools : public EngineTest,
                   public ::testing::WithParamInterface<std::tuple<SliderCase, fxtest::BlendCase>> {
protected:
    void TearDown() override
    {
        MP_geometryFreeBuffers();
        EngineTest::TearDown();
    }
};

TEST_P(BasicTools, MatchesThePlainReference)
{
    const SliderCase& s = std::get<0>(GetParam());
    const fxtest::BlendCase& b = std::get<1>(GetParam());
    const int w = 37, h = 29;
    // Set in both directions, so a case without adaptive luminance does not inherit the mode from
    // the one before.
    MP_UI_SetAdaptiveLumPerPixelMode(b.adaptive ? 1 : 0);
    MP_Params p = fixtures::neutralParams(w, h);
    p.p[0][0] = s.brightness;
    p.p[1][0] = s.contrast;
    p.p[2][0] = s.gamma;
    // Rows 0 to 2 hold the sliders, row 3 the mask, row 4 the blend and row 5 the geometry. The
    // reference call below is given the same 4 and 5.
    std::copy(s.mask, s.mask + 12, p.p[3]);
    p.p[4][0] = b.mode;
    p.p[4][1] = b.opacity;
    if (b.geometry)
        fxtest::addGeometry(p, 5);
    const Image src = fixtures::texturedRGB(w, h, 5);

    const fxtest::RunResult r = fxtest::runEverywhere(MP_calcPixelBasicTools, w, h, src, p);
    EXPECT_EQ(r.result, 0);

    // Reference: gamma and mask tables, then the formula per channel.
    const float g0 = (1.0f - s.gamma) * 1.99f + 0.005f;
    // Squaring above 1 stretches the dark half of the slider, and as 1 squared is 1 the two
    // branches meet without a jump. Slider 0 gives 1.995 and then 3.980025, slider 0.5 gives 1,
    // slider 1 gives 0.005.
    const float gamma = g0 >= 1.0f ? g0 * g0 : g0;
    const float br = (s.brightness - 0.5f) * 2.0f, ct = s.contrast * 2.0f;
    std::vector<float> gt(65536), mask(65536);
    for (int i = 0; i < 65536; ++i)
        gt[i] = powf((float)i * fxtest::kUnit, gamma);
    const float* k = s.mask;
    // The table function wants all six positions first and then all six weights, so the
    // interleaved pairs are picked apart here.
    MP_cubicSplineTable(0, 65536, mask.data(), k[0], k[2], k[4], k[6], k[8], k[10], k[1], k[3], k[5], k[7], k[9],
                        k[11]);
    auto effect = [&](MP_float3 c) {
        const float L = p.lumr * c.x + p.lumg * c.y + p.lumb * c.z;
        // One weight, looked up by the luminance of the pixel, serves all three channels.
        const float m = mask[fxtest::low16(65535.0f * L)];
        float ch[3] = {c.x, c.y, c.z};
        for (float& v : ch) {
            // Contrast turns around 0.5, and the mask acts both on the brightness offset and on
            // the mix with v. With v = 0.5, br = 0.6, ct = 0.6 and m = 1, d is 0.6 * 0.6 + 0.5 =
            // 0.86.
            const float d = ((v + br * m - 0.5f) * ct + 0.5f) * m + v * (1.0f - m);
            // The range is limited before the cast, which keeps the index inside the 65536 entries
            // of gt; the cast truncates.
            const int idx = d < 0.0f ? 0 : (d > 1.0f ? 65535 : (int)(65535.0f * d));
            v = v * (1.0f - m) + m * gt[idx];
        }
        return MP_float3{ch[0], ch[1], ch[2]};
    };
    // Both callbacks apply the same effect, one to a colour in floats and the other from 16-bit
    // input to 16-bit output.
    const Image expected = fxtest::reference(
        src, w, h, p, 4, 5, [&](MP_float3 c, size_t) { return effect(c); },
        [&](const uint16_t* in, uint16_t* out, size_t) { fxtest::store3(out, effect(fxtest::load(in))); });
    // The comparison is exact, so even regrouping the float terms in the lambda above can make it
    // fail.
    EXPECT_TRUE(r.image == expected);
    // With a weight of 0 the effect returns its input, so the result may differ only by the one
    // step lost between 16-bit and float. The subtraction is done in int: a source value of 0 has
    // to stay 0, as -1 never matches.
    if (std::string(s.name) == "mask_zero" && !b.geometry && b.mode == 0.0f && b.opacity == 100.0f) {
        for (size_t i = 0; i < src.size(); ++i) {
            ASSERT_TRUE(r.image[i] == src[i] || r.image[i] == src[i] - 1) << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Tone, BasicTools,
                         ::testing::Combine(::testing::ValuesIn(kSliders), ::testing::ValuesIn(fxtest::blendCases())),
                         [](const auto& i) {
                             return std::string(std::get<0>(i.param).name) + "_" + std::get<1>(i.param).name;
                         });

// A damaged preset can carry a mask spline whose points coincide (all zero
// or all at one position): the spline then weighs nothing, the picture stays
// as it was and nothing reads outside a table. Sliders that are not numbers
// count as 0; a huge finite one still gives a defined, repeatable picture.
TEST(BasicToolsDamagedValues, DegenerateMaskKeepsThePicture)
{
    const int w = 23, h = 17;
    const Image src = fixtures::texturedRGB(w, h, 3);
    for (float maskX : {0.0f, 0.5f}) {
        MP_Params p = fixtures::neutralParams(w, h);
        // Sliders away from the centre would visibly change the picture if the collapsed mask gave
        // any weight.
        p.p[0][0] = p.p[1][0] = p.p[2][0] = 0.7f;
        for (int i = 0; i < 12; i += 2) {
            p.p[3][i] = maskX;
            p.p[3][i + 1] = 0.0f;
        }
        p.p[4][1] = 100.0f;
        const fxtest::RunResult r = fxtest::runEverywhere(MP_calcPixelBasicTools, w, h, src, p);
        EXPECT_EQ(r.result, 0) << maskX;
        for (size_t i = 0; i < src.size(); ++i)
            ASSERT_TRUE(r.image[i] == src[i] || r.image[i] == src[i] - 1) << "mask at " << maskX << ", value " << i;
        // These tests have no fixture to free the geometry buffers, so each round does it itself.
        MP_geometryFreeBuffers();
    }
}

TEST(BasicToolsDamagedValues, NonFiniteSlidersCountAsZero)
{
    const int w = 23, h = 17;
    const Image src = fixtures::texturedRGB(w, h, 3);
    auto params = [&](float slider) {
        MP_Params p = fixtures::neutralParams(w, h);
        p.p[0][0] = p.p[1][0] = p.p[2][0] = slider;
        // A weight of 1 everywhere lets the sliders act in full, so a value wrongly let through
        // would show.
        const float mask[12] = {0, 1, 0.2f, 1, 0.4f, 1, 0.6f, 1, 0.8f, 1, 1, 1};
        std::copy(mask, mask + 12, p.p[3]);
        p.p[4][1] = 100.0f;
        return p;
    };
    const fxtest::RunResult atZero = fxtest::runEverywhere(MP_calcPixelBasicTools, w, h, src, params(0.0f));
    for (float v : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                    std::numeric_limits<float>::quiet_NaN()}) {
        const fxtest::RunResult r = fxtest::runEverywhere(MP_calcPixelBasicTools, w, h, src, params(v));
        EXPECT_EQ(r.result, 0) << v;
        EXPECT_TRUE(r.image == atZero.image) << v;
    }
    // For a huge finite slider just the return code is checked; the picture need not equal the one
    // at 0.
    EXPECT_EQ(fxtest::runEverywhere(MP_calcPixelBasicTools, w, h, src, params(-1e30f)).result, 0);
}

TEST(BasicToolsGamma, SliderEndsAndCentre)
{
    // (1 * 1.99 + 0.005) squared; the centre gives exactly the neutral exponent, and the far end
    // stays above 0.
    EXPECT_FLOAT_EQ(MP_basicToolsGamma(0.0f), 3.980025f);
    EXPECT_FLOAT_EQ(MP_basicToolsGamma(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(MP_basicToolsGamma(1.0f), 0.005f);
}

}  // namespace
