// The Mandelbrot effect: view, colours, fast and full pass, bands and progress.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "EngineFixture.h"
#include "core/MP_calccl.h"
#include "core/MP_dispatch.h"
#include "blocks/MP_interpol.h"
#include "effects/light/MP_light_drivers.h"

namespace {

using Image = std::vector<uint16_t>;

class Mandelbrot : public EngineTest {
protected:
    void TearDown() override
    {
        C_SetMessageHandler(nullptr);
        MP_geometryFreeBuffers();
        EngineTest::TearDown();
    }

    // The operator's defaults: 256 iterations, zoom 1, centre (-0.65, 0).
    MP_Params defaults(int w, int h) const
    {
        MP_Params p = fixtures::neutralParams(w, h);
        p.p[0][0] = 0.0241f;
        p.p[2][0] = 0.25f;
        p.p[3][0] = 0.5f;
        p.p[3][1] = 0.5f;
        p.p[4][2] = 0.5f;
        p.p[4][3] = 0.7f;
        p.p[4][4] = 0.7f;
        p.p[5][1] = 100.0f;
        return p;
    }

    Image run(int w, int h, MP_Params p, const Image& source)
    {
        Image src = source, dst(source.size(), 0);
        EXPECT_EQ(MP_calcPixelMandelbrot(w, h, src.data(), dst.data(), 6, 6, &p), 0);
        EXPECT_EQ(src, source);
        return dst;
    }

    static const uint16_t* at(const Image& img, int w, int x, int y) { return &img[((size_t)y * w + x) * 3]; }
};

TEST_F(Mandelbrot, EscapedCornerTakesTheTintedRamp)
{
    // Pixel (0, 0) is C = (-2.3, -1.3): |C|^2 > 4 after the first step, so it
    // escapes with i = 1. v = 1 - (1/256 + 0.5); the tint is normalised by
    // its largest channel 0.701.
    const int w = 50, h = 40;
    Image out = run(w, h, defaults(w, h), fixtures::texturedRGB(w, h));
    const float v = 1.0f - std::fmod(1.0f * 0.00390625f + 0.5f, 2.0f);
    const float m = 0.7f + 0.001f;
    EXPECT_EQ(at(out, w, 0, 0)[0], (int)(65535.0f * ((0.5f + 0.001f) / m * v)));
    EXPECT_EQ(at(out, w, 0, 0)[1], (int)(65535.0f * (m / m * v)));
    EXPECT_EQ(at(out, w, 0, 0)[2], (int)(65535.0f * (m / m * v)));
}

TEST_F(Mandelbrot, InsidePointsAreBlackAndTheAxisRowLiesOnIt)
{
    // 33 x 26 pixels: columns step 0.1, rows step 0.1 from -1.3; row 13 is
    // nearest the real axis and is put on it. (-0.3, 0) and (-1.0, 0) are
    // inside the set (the main cardioid and the period-2 bulb).
    const int w = 33, h = 26;
    Image out = run(w, h, defaults(w, h), Image((size_t)w * h * 3, 1234));
    for (int x : {20, 13}) {
        const uint16_t* px = at(out, w, x, 13);
        EXPECT_EQ(px[0] + px[1] + px[2], 0) << x;
    }
    // (0.9, 0) escapes.
    EXPECT_GT(at(out, w, 32, 13)[1], 0);
}

TEST_F(Mandelbrot, FastPassIgnoresTheSource)
{
    const int w = 64, h = 48;
    const MP_Params p = defaults(w, h);
    EXPECT_EQ(run(w, h, p, fixtures::texturedRGB(w, h, 1)), run(w, h, p, fixtures::uniformRGB(w, h, 0, 9, 65535)));
}

TEST_F(Mandelbrot, BlackTintGivesGrey)
{
    const int w = 40, h = 30;
    MP_Params p = defaults(w, h);
    p.p[4][2] = p.p[4][3] = p.p[4][4] = 0.0f;
    Image out = run(w, h, p, fixtures::texturedRGB(w, h));
    int lit = 0;
    for (size_t i = 0; i < out.size(); i += 3) {
        ASSERT_EQ(out[i], out[i + 1]);
        ASSERT_EQ(out[i], out[i + 2]);
        lit += out[i] > 0;
    }
    EXPECT_GT(lit, 0);
}

TEST_F(Mandelbrot, ZoomNarrowsTheViewAboutThePosition)
{
    // Zoom 100x about the position (0.5, 0.5): the view spans 0.033 across,
    // so the whole picture lies inside the main cardioid around (-0.65, 0).
    const int w = 30, h = 20;
    MP_Params p = defaults(w, h);
    p.p[1][0] = 1.0f;
    Image out = run(w, h, p, fixtures::texturedRGB(w, h));
    for (uint16_t v : out)
        ASSERT_EQ(v, 0);
}

TEST_F(Mandelbrot, OpacityMixesWithTheSource)
{
    const int w = 48, h = 36;
    const Image src = fixtures::texturedRGB(w, h, 5);
    const Image fractal = run(w, h, defaults(w, h), src);
    MP_Params p = defaults(w, h);
    p.p[5][1] = 50.0f;
    const Image half = run(w, h, p, src);
    for (size_t i = 0; i < src.size(); ++i)
        ASSERT_NEAR(half[i], (src[i] + fractal[i]) / 2.0, 1.5) << i;
}

TEST_F(Mandelbrot, BlendModeTakesTheFullPass)
{
    // Mode 2 (darken) at full opacity: the darker of source and fractal.
    const int w = 40, h = 30;
    const Image src = fixtures::texturedRGB(w, h, 9);
    const Image fractal = run(w, h, defaults(w, h), src);
    MP_Params p = defaults(w, h);
    p.p[5][0] = 2.0f;
    const Image out = run(w, h, p, src);
    for (size_t i = 0; i < src.size(); ++i)
        ASSERT_NEAR(out[i], std::min(src[i], fractal[i]), 1.0) << i;
}

TEST_F(Mandelbrot, ClosedGeometryKeepsTheSource)
{
    // One active shape of opacity 0 on the geometry row: every pixel's mask
    // opacity is 0, so the source comes back through the float conversion.
    const int w = 32, h = 24;
    MP_Params p = defaults(w, h);
    const float shape[8] = {1.0f, 1.0f, 1.0f, 1.0f, 0.5f, 0.0f, 0.5f, 0.5f};
    std::memcpy(p.p[6], shape, sizeof shape);
    const Image src = fixtures::texturedRGB(w, h, 3);
    const Image out = run(w, h, p, src);
    for (size_t i = 0; i < src.size(); ++i)
        ASSERT_EQ(out[i], (uint16_t)(int)(65535.0f * (src[i] * MP_UNIT16))) << i;
}

TEST_F(Mandelbrot, SameResultOnOneTwoAndEightThreads)
{
    const int w = 97, h = 301;  // several groups of bands
    MP_Params p = defaults(w, h);
    p.p[5][1] = 70.0f;  // full pass
    const Image src = fixtures::texturedRGB(w, h, 2);
    std::vector<Image> results;
    for (int n : {1, 2, 8}) {
        ThreadCountScope scope(n);
        results.push_back(run(w, h, p, src));
        results.push_back(run(w, h, defaults(w, h), src));
    }
    for (size_t i = 2; i < results.size(); ++i)
        EXPECT_EQ(results[i], results[i % 2]) << i;
}

std::vector<float> g_reports;
void record(int category, float progress)
{
    if (category == 3)
        g_reports.push_back(progress);
}

TEST_F(Mandelbrot, ReportsProgressAfterEachGroupThroughTheDispatcher)
{
    // 600 rows on 4 threads: max(1, 600 / 256) = 2 groups.
    const int w = 20, h = 600;
    MP_Params p = defaults(w, h);
    Image src = fixtures::texturedRGB(w, h), dst(src.size(), 0);
    g_reports.clear();
    C_SetMessageHandler(record);
    EXPECT_EQ(MP_UI_executeKernel("MP_calcPixelMandelbrot", w, h, src.data(), dst.data(), 6, 6, &p, 3, 0.2f, 0.5f), 0);
    ASSERT_EQ(g_reports.size(), 2u);
    EXPECT_FLOAT_EQ(g_reports.back(), 0.7f);
    EXPECT_EQ(dst, run(w, h, defaults(w, h), src));
}

TEST_F(Mandelbrot, InPlaceFastPassFillsThePicture)
{
    const int w = 25, h = 25;
    MP_Params p = defaults(w, h);
    Image pic((size_t)w * h * 3, 0xABCD);
    const Image expected = run(w, h, p, pic);
    EXPECT_EQ(MP_calcPixelMandelbrot(w, h, pic.data(), pic.data(), 6, 6, &p), 0);
    EXPECT_EQ(pic, expected);
}

}  // namespace
