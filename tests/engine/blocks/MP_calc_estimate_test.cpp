/*
 * Checks the automatic estimates for sharpening, noise, contrast, gamma and colour against values
 * worked out by hand. Uniform pictures give the exact or nearly exact cases, and flat pictures
 * with noise of known sigma give the proportional ones. Other tests cover the printed line, the
 * scratch buffer of the contrast estimate and pictures too small to measure.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "EngineFixture.h"
#include "core/MP_calc.h"
#include "blocks/MP_calc_estimate.h"
#include "NoisyPictures.h"

class EstimateTest : public EngineTest {};

TEST_F(EstimateTest, UniformPictures)
{
    const auto grey = fixtures::uniformRGB(300, 240, 30000, 30000, 30000);
    EXPECT_EQ(MP_UI_CalcOptimizeSharpenValue(300, 240, 3, grey.data()), 0.0f);
    EXPECT_EQ(MP_UI_CalcOptimizeDeNoiseValue(300, 240, grey.data(), 2), 0.0f);
    EXPECT_EQ(MP_UI_CalcOptimizeContrastValue(300, 240, grey.data()), 0.0f);
    // float accumulation over 18,000 samples rounds a little
    EXPECT_NEAR(MP_UI_CalcOptimizeGammaValue(300, 240, grey.data()), 30000.0f * 0.99999f / 65535.0f, 2e-4f);
}

TEST_F(EstimateTest, ColourOfGreysAndOfPureRed)
{
    struct Case { uint16_t r, g, b; float expected; float tol; };
    // The estimate falls as a grey gets brighter: level 100 gives about 0.01. The wider tolerance
    // for level 1 accepts 0.99999 as well as 0.999. Pure red comes to about 1.3333.
    const Case cases[] = {
        {100, 100, 100, 0.33333f * 3.0f / 100.0f, 1e-5f},
        {1, 1, 1, 0.999f, 1e-3f},
        // every sample a pure red pixel adds 87379 / 21844.78
        {65535, 0, 0, 0.33333f * 87379.0f / 21844.78f, 1e-4f},
    };
    for (const Case& c : cases) {
        const auto px = fixtures::uniformRGB(99, 66, c.r, c.g, c.b);
        EXPECT_NEAR(MP_UI_CalcOptimizeColorValue(99, 66, px.data()), c.expected, c.tol) << c.r << "," << c.g;
    }
}

TEST_F(EstimateTest, NoiseEstimateIsProportionalToSigma)
{
    const auto low = fixtures::noisyFlatRGB(302, 302, 30000, 500.0f);
    const auto high = fixtures::noisyFlatRGB(302, 302, 30000, 1000.0f);
    const float a = MP_UI_CalcOptimizeDeNoiseValue(302, 302, low.data(), 1);
    const float b = MP_UI_CalcOptimizeDeNoiseValue(302, 302, high.data(), 1);
    EXPECT_GT(a, 0.0f);
    EXPECT_NEAR(b / a, 2.0f, 0.1f);
    // Immerkaer on R + G + B sees sigma x sqrt 3; a third of it, per unit, times 10.
    const float expected = 10.0f * 500.0f / (std::sqrt(3.0f) * 65535.0f);
    EXPECT_NEAR(a, expected, expected * 0.05f);
}

TEST_F(EstimateTest, DeNoiseReturnsTenTimesThePrintedValue)
{
    const auto px = fixtures::noisyFlatRGB(102, 102, 20000, 800.0f);
    testing::internal::CaptureStdout();
    const float v = MP_UI_CalcOptimizeDeNoiseValue(102, 102, px.data(), 2);
    const std::string out = testing::internal::GetCapturedStdout();
    const auto pos = out.find("ms Estimate DeNoise - ");
    // This has to stop the test: npos + 22 wraps round to 21, and unrelated text would then be
    // parsed as the number.
    ASSERT_NE(pos, std::string::npos) << out;
    // The searched text is 22 characters long, so the number starts right behind it.
    const float printed = std::stof(out.substr(pos + 22));
    EXPECT_NEAR(v, printed * 10.0f, 1e-4f);
}

TEST_F(EstimateTest, SilentInAnimationModeOrWithoutOutput)
{
    const auto px = fixtures::noisyFlatRGB(60, 60, 20000, 800.0f);
    struct Case { int anim, output; };
    // Either condition is enough by itself: animation mode with output switched on, or output
    // switched off outside animation mode.
    for (const Case c : {Case{1, 1}, Case{0, 0}}) {
        MP_UI_SetAnimMode(c.anim);
        MP_UI_SetShowExexcuteKernelOutput(c.output);
        testing::internal::CaptureStdout();
        MP_UI_CalcOptimizeGammaValue(60, 60, px.data());
        MP_UI_CalcOptimizeSharpenValue(60, 60, 3, px.data());
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    }
}

TEST_F(EstimateTest, ContrastReducesToItsPixelBudget)
{
    // 1000 x 1000 takes nine rounds of 0.95 and is measured at 630 x 630.
    const auto big = fixtures::noisyFlatRGB(1000, 1000, 30000, 300.0f);
    const float v = MP_UI_CalcOptimizeContrastValue(1000, 1000, big.data());
    EXPECT_GT(v, 0.0f);
    // 1000 x 0.95^9 is about 630.2, cut to 630. Each pixel takes 6 bytes, three channels of 16
    // bits.
    EXPECT_EQ(MP_buffer_size, 630u * 630u * 6u);
    // Cleared so that the next size check reflects the small picture alone.
    MP_ClearBuffer();
    // Within the budget the picture is measured at full size.
    const auto small = fixtures::noisyFlatRGB(500, 400, 30000, 300.0f);
    MP_UI_CalcOptimizeContrastValue(500, 400, small.data());
    EXPECT_EQ(MP_buffer_size, 500u * 400u * 6u);
}

TEST_F(EstimateTest, ContrastWithoutScratchMemory)
{
    const auto px = fixtures::noisyFlatRGB(100, 100, 30000, 300.0f);
    const uint64_t saved = MP_GetAllocationLimit();
    // The full-size buffer would need 100 x 100 x 6 = 60,000 bytes, so a limit of 1000 makes the
    // allocation fail and the estimate falls back to 0.01.
    MP_SetAllocationLimit(1000);
    EXPECT_FLOAT_EQ(MP_UI_CalcOptimizeContrastValue(100, 100, px.data()), 0.01f);
    // Reached even if the check fails, because EXPECT does not leave the test; an ASSERT there
    // would leave the low limit in place.
    MP_SetAllocationLimit(saved);
}

TEST_F(EstimateTest, PicturesTooSmallForTheNormalisationGiveZero)
{
    // One 6 x 6 buffer serves the smaller sizes too, which simply read fewer of its values.
    const auto px = fixtures::noisyFlatRGB(6, 6, 30000, 3000.0f);
    EXPECT_EQ(MP_UI_CalcOptimizeSharpenValue(6, 6, 3, px.data()), 0.0f);
    EXPECT_EQ(MP_UI_CalcOptimizeDeNoiseValue(4, 4, px.data(), 1), 0.0f);
    EXPECT_EQ(MP_UI_CalcOptimizeDeNoiseValue(6, 6, px.data(), 3), 0.0f);
    EXPECT_EQ(MP_UI_CalcOptimizeContrastValue(4, 4, px.data()), 0.0f);
    EXPECT_EQ(MP_UI_CalcOptimizeColorValue(2, 2, px.data()), 0.0f);
    EXPECT_EQ(MP_UI_CalcOptimizeGammaValue(1, 1, px.data()), 0.0f);
}
