/*
 * Checks the search for noise rectangles, their display, and the noise and detail estimates on
 * synthetic pictures. The search leaves its result in the NoiseGrid globals (count, category,
 * corners as fractions of width and height); the first tests read these back, and the display test
 * fills them by hand. The estimate tests look at zero results, at independence from the thread
 * count and at growth with the noise. Each stdout capture has to be closed before the next one
 * opens, because GoogleTest allows one at a time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "EngineFixture.h"
#include "core/MP_calc.h"
#include "blocks/MP_calc_denoise.h"
#include "NoisyPictures.h"

class DeNoiseGridTest : public EngineTest {};

TEST_F(DeNoiseGridTest, UniformPictureGetsTheCentredFallback)
{
    // Even without noise the search yields one rectangle. It spans pixels 480 to 520 of 1000, so
    // it is centred on 500, and its upper edge at 380 lies 20 pixels above the middle of the 800
    // rows.
    const auto px = fixtures::uniformRGB(1000, 800, 30000, 30000, 30000);
    testing::internal::CaptureStdout();
    MP_UI_FindBestDeNoiseRectangles(1000, 800, px.data());
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_EQ(NoiseGridam, 1);
    EXPECT_EQ(NoiseGridk[0], 1);
    EXPECT_FLOAT_EQ(NoiseGridx1[0], 480.0f / 1000.0f);
    EXPECT_FLOAT_EQ(NoiseGridx2[0], 520.0f / 1000.0f);
    EXPECT_FLOAT_EQ(NoiseGridy1[0], 380.0f / 800.0f);
    EXPECT_EQ(NoiseGridkmin, 1);
    EXPECT_EQ(NoiseGridkspread, 1);
    EXPECT_NE(out.find("NoiseGridkspread: 0 - Count: 1\r\n"), std::string::npos);
    EXPECT_NE(out.find("Best Rectangles of 20x20 - Found: 1 - Min.Category: 1\r\n"), std::string::npos);
}

TEST_F(DeNoiseGridTest, FlatNoisyPictureFillsTheGrid)
{
    const auto px = fixtures::noisyFlatRGB(1000, 800, 30000, 200.0f);
    testing::internal::CaptureStdout();
    MP_UI_FindBestDeNoiseRectangles(1000, 800, px.data());
    testing::internal::GetCapturedStdout();
    // 1000 / 20 = 50 and 800 / 20 = 40 cells would fit, but the grid holds one fewer in each
    // direction: 49 x 39 = 1911.
    EXPECT_EQ(NoiseGridam, 49 * 39);
    EXPECT_EQ(NoiseGridk[0], 1);
    EXPECT_FLOAT_EQ(NoiseGridx1[0], 0.0f);
    EXPECT_FLOAT_EQ(NoiseGridx2[0], 20.0f / 1000.0f);
    // Cells are stored row by row, 49 to a row, so index 49 is the first cell of the second row,
    // which spans pixels 20 to 40.
    EXPECT_FLOAT_EQ(NoiseGridy2[48 + 1], 40.0f / 800.0f);  // second row of cells
    EXPECT_EQ(NoiseGridkmin, 1);
    EXPECT_EQ(NoiseGridkspread, 0);
}

TEST_F(DeNoiseGridTest, CategoriesByBrightnessAndRange)
{
    struct Case { int level; float sigma; int category; };
    const Case cases[] = {
        {30000, 200.0f, 1},   // flat mid-grey
        {500, 50.0f, 0},      // too dark for every category
        {65000, 50.0f, 0},    // too bright
        {8000, 3000.0f, 2},   // range above the tightest limit
    };
    for (const Case& c : cases) {
        const auto px = fixtures::noisyFlatRGB(100, 100, c.level, c.sigma);
        testing::internal::CaptureStdout();
        MP_UI_FindBestDeNoiseRectangles(100, 100, px.data());
        testing::internal::GetCapturedStdout();
        if (c.category == 0) {
            // nothing fits: only the fallback of category 1
            EXPECT_EQ(NoiseGridam, 1) << c.level;
        } else {
            // 100 / 20 = 5, less one, leaves 4 cells per axis.
            EXPECT_EQ(NoiseGridam, 16) << c.level;  // 4 x 4 cells of 20 pixels
            EXPECT_EQ(NoiseGridkmin, c.category) << c.level;
        }
    }
}

TEST_F(DeNoiseGridTest, ShowMarksTheRectanglesAndGreysTheRest)
{
    auto px = fixtures::uniformRGB(200, 150, 60000, 1000, 1000);
    NoiseGridam = 1;
    NoiseGridk[0] = 1;
    NoiseGridkmin = 1;
    NoiseGridkspread = 0;
    NoiseGridx1[0] = 0.25f;
    NoiseGridx2[0] = 0.75f;
    NoiseGridy1[0] = 0.25f;
    NoiseGridy2[0] = 0.75f;
    testing::internal::CaptureStdout();
    MP_UI_ShowDeNoiseRectangles(200, 150, px.data());
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("ms MP_UI_ShowDeNoiseRectangles\r\n"), std::string::npos);
    auto at = [&](int x, int y, int c) { return px[((size_t)y * 200 + x) * 3 + c]; };
    // outside: flattened luminance around mid-grey
    const int lum = (60000 + 2 * 1000 + 1000) >> 2;
    // With these numbers lum = 63000 >> 2 = 15750. Its distance from 32767 is -17017, which the
    // shift rounds down to -4255, so g = 28512.
    const int g = ((lum - 32767) >> 2) + 32767;
    EXPECT_EQ(at(5, 5, 0), g);
    EXPECT_EQ(at(5, 5, 1), g);
    // inside: colours kept
    EXPECT_EQ(at(100, 75, 0), 60000);
    EXPECT_EQ(at(100, 75, 1), 1000);
    // somewhere on the border the light grey line is drawn
    bool border = false;
    // Row 75 crosses the left and right edges of the rectangle. Red is 28512 outside and 60000
    // inside, so 53739 can only come from the line.
    for (int x = 0; x < 200; ++x)
        border = border || at(x, 75, 0) == 53739;
    EXPECT_TRUE(border);
}

class DeNoiseEstimateTest : public EngineTest {};

TEST_F(DeNoiseEstimateTest, UniformPictureMeasuresZero)
{
    const auto px = fixtures::uniformRGB(120, 100, 20000, 20000, 20000);
    testing::internal::CaptureStdout();
    for (int size : {3, 5, 7})
        EXPECT_EQ(MP_MT_CalcOptimizeDeNoiseValue(120, 100, px.data(), 1, size), 0.0f);
    MP_UI_FindBestDeNoiseRectangles(120, 100, px.data());
    EXPECT_EQ(MP_MT_GetOptimizeDeNoiseValue(120, 100, px.data(), 1), 0.0f);
    testing::internal::GetCapturedStdout();
}

TEST_F(DeNoiseEstimateTest, WholeImageEstimateDoesNotDependOnTheThreadCount)
{
    const auto px = fixtures::noisyFlatRGB(157, 133, 25000, 900.0f);
    testing::internal::CaptureStdout();
    float ref[3];
    {
        ThreadCountScope one(1);
        // 3 + 2 * i runs through the sizes 3, 5 and 7. One thread gives the reference values.
        for (int i = 0; i < 3; ++i) ref[i] = MP_MT_CalcOptimizeDeNoiseValue(157, 133, px.data(), 1, 3 + 2 * i);
    }
    for (int n : {2, 8}) {
        ThreadCountScope threads(n);
        // The tolerance is relative, since float sums split differently over threads may round
        // differently.
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(MP_MT_CalcOptimizeDeNoiseValue(157, 133, px.data(), 1, 3 + 2 * i), ref[i], ref[i] * 1e-4f);
    }
    testing::internal::GetCapturedStdout();
    // With a reference of zero the comparisons above would prove nothing, so a positive one is
    // required.
    EXPECT_GT(ref[0], 0.0f);
}

TEST_F(DeNoiseEstimateTest, CombinedEstimateFollowsTheNoise)
{
    testing::internal::CaptureStdout();
    float prev = 0.0f;
    for (float sigma : {300.0f, 600.0f, 1200.0f}) {
        const auto px = fixtures::noisyFlatRGB(300, 300, 30000, sigma);
        MP_UI_FindBestDeNoiseRectangles(300, 300, px.data());
        const float v = MP_MT_GetOptimizeDeNoiseValue(300, 300, px.data(), 1);
        // Sigma doubles from round to round, and the estimate must grow by more than half. In the
        // first round prev is 0, so any positive value passes.
        EXPECT_GT(v, prev * 1.5f) << sigma;
        EXPECT_LE(v, 1.999f);
        prev = v;
    }
    testing::internal::GetCapturedStdout();
}

TEST_F(DeNoiseEstimateTest, DetailValue)
{
    const auto flat = fixtures::uniformRGB(50, 2, 1000, 1000, 1000);
    testing::internal::CaptureStdout();
    EXPECT_EQ(MP_UI_CalcDetailValue(50, 2, flat.data(), 1), 0.0f);
    const auto noisy = fixtures::noisyFlatRGB(80, 80, 30000, 1000.0f);
    EXPECT_GT(MP_UI_CalcDetailValue(80, 80, noisy.data(), 1), 0.0f);
    const std::string out = testing::internal::GetCapturedStdout();
    // The capture spans both calls; the line looked for is the one with zeros, from the flat
    // picture.
    EXPECT_NE(out.find("ms MP_UI_CalcDetailValue - 0.000000 L:0.000000 -> 0.000000\r\n"), std::string::npos);
}
