#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "EngineFixture.h"
#include "core/MP_calc.h"

namespace {

using Pixels = std::vector<uint16_t>;

class Rotate : public EngineTest {};

// Smooth picture: channel 0 grows with x, channel 1 with y, channel 2 with both.
Pixels gradient(int w, int h)
{
    Pixels p((size_t)w * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            p[((size_t)y * w + x) * 3 + 0] = (uint16_t)(1000 + x * 900);
            p[((size_t)y * w + x) * 3 + 1] = (uint16_t)(2000 + y * 800);
            p[((size_t)y * w + x) * 3 + 2] = (uint16_t)(3000 + (x + y) * 400);
        }
    return p;
}

Pixels rotate(const Pixels& src, int w, int h, int seamless, float a, float t, float z, float fx = 0.5f,
              float fy = 0.5f)
{
    Pixels in = src, out(src.size(), 0xBEEF);
    EXPECT_EQ(MP_UI_RotateBuffer(w, h, in.data(), out.data(), seamless, a, t, z, fx, fy), 0);
    return out;
}

// The float round trip of a texel: v * 1.52590219e-05 * 65535, truncated.
uint16_t roundTrip(uint16_t v) { return (uint16_t)(int)((float)v * 1.52590219e-05f * 65535.0f); }

// The source point of destination pixel (x, y), written out from the rule.
void sourcePoint(int w, int h, float a, float t, float z, float fx, float fy, int x, int y, float* sx, float* sy)
{
    const float A = (a - 0.75f) * 2.0f * 3.1415927f;
    const float T = (1.0f - t - 0.5f) * 0.01f;
    const float cx = (float)w * fx, cy = (float)h * fy;
    const float dx = (float)x - cx, dy = (float)y - cy;
    const float alpha = std::atan2(dy, dx);
    const float rho = std::sqrt(dx * dx + dy * dy) * (1.0f / (1.0f + z) * 0.9995f);
    const unsigned k = (unsigned)(int)((T * rho + (alpha + A)) * 10430.378f) & 0xFFFF;
    auto table = [](unsigned i) { return std::sin((float)i * 1.52590219e-05f * 2.0f * 3.1415927f); };
    *sx = cx - table(k) * rho;
    *sy = table((k + 16384) & 0xFFFF) * rho + cy;
}

}  // namespace

TEST_F(Rotate, ChosenPixelsFollowTheRule)
{
    const int w = 24, h = 18;
    const Pixels src = fixtures::texturedRGB(w, h, 13);
    struct Case {
        float a, t, z, fx, fy;
        int seamless;
    };
    const Case cases[] = {
        {0.5f, 0.5f, 0.0f, 0.5f, 0.5f, 0},   // identity apart from the 0.9995 scale
        {0.75f, 0.5f, 0.0f, 0.5f, 0.5f, 0},  // quarter turn
        {0.6f, 0.3f, 0.5f, 0.3f, 0.6f, 0},   // turn, twist, zoom, off-centre
        {0.9f, 0.45f, -0.3f, 0.5f, 0.5f, 1}, // zoom out, seamless
    };
    for (const Case& c : cases) {
        const Pixels out = rotate(src, w, h, c.seamless, c.a, c.t, c.z, c.fx, c.fy);
        for (int y = 0; y < h; y += 3)
            for (int x = 0; x < w; x += 2) {
                float sx, sy;
                sourcePoint(w, h, c.a, c.t, c.z, c.fx, c.fy, x, y, &sx, &sy);
                MP_float3 v{0, 0, 0};
                if (c.seamless)
                    v = MP_tex2D16intBilinearSeemless(w, h, src.data(), sx, sy);
                else if (sx >= 0 && sx < w && sy >= 0 && sy < h)
                    v = MP_tex2D16intBilinear(w, h, src.data(), sx, sy);
                const uint16_t* o = &out[((size_t)y * w + x) * 3];
                ASSERT_EQ(o[0], (uint16_t)(int)(v.x * 65535.0f)) << c.a << " at " << x << "," << y;
                ASSERT_EQ(o[1], (uint16_t)(int)(v.y * 65535.0f)) << c.a << " at " << x << "," << y;
                ASSERT_EQ(o[2], (uint16_t)(int)(v.z * 65535.0f)) << c.a << " at " << x << "," << y;
            }
    }
}

TEST_F(Rotate, IdentityKeepsThePicture)
{
    const int w = 20, h = 16;
    const Pixels src = gradient(w, h);
    const Pixels out = rotate(src, w, h, 0, 0.5f, 0.5f, 0.0f);
    // The centre pixel is read exactly (after the float round trip).
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(out[((size_t)8 * w + 10) * 3 + c], roundTrip(src[((size_t)8 * w + 10) * 3 + c]));
    // Elsewhere the 0.05 % zoom moves a sample by at most 0.01 pixels.
    for (size_t i = 0; i < src.size(); ++i)
        ASSERT_LE(std::abs((int)out[i] - (int)src[i]), 12) << i;
}

TEST_F(Rotate, QuarterTurn)
{
    const int w = 20, h = 20;
    const Pixels src = gradient(w, h);
    const Pixels out = rotate(src, w, h, 0, 0.75f, 0.5f, 0.0f);
    // Destination (cx + d, cy) shows the source at (cx, cy + d): the x ramp of
    // channel 0 becomes constant along the row and the y ramp appears in channel 1.
    for (int d = -6; d <= 6; d += 3) {
        const uint16_t* o = &out[((size_t)10 * w + 10 + d) * 3];
        EXPECT_NEAR(o[0], 1000 + 10 * 900, 2) << d;
        EXPECT_NEAR(o[1], 2000 + (10 + d) * 800, 2 + std::abs(d)) << d;
    }
}

TEST_F(Rotate, PlainTurnLeavesBlackWhereSeamlessWraps)
{
    const int w = 40, h = 20;
    const Pixels src = fixtures::uniformRGB(w, h, 30000, 20000, 10000);
    const Pixels plain = rotate(src, w, h, 0, 0.75f, 0.5f, 0.0f);
    const Pixels seamless = rotate(src, w, h, 1, 0.75f, 0.5f, 0.0f);
    // The top-left corner turns in from outside the source.
    EXPECT_EQ(plain[0], 0);
    EXPECT_EQ(plain[1], 0);
    EXPECT_EQ(seamless[0], roundTrip(30000));
    EXPECT_EQ(seamless[2], roundTrip(10000));
    // The centre is inside in both.
    EXPECT_EQ(plain[((size_t)10 * w + 20) * 3], roundTrip(30000));
}

TEST_F(Rotate, SameBufferGivesTheSameResult)
{
    const int w = 33, h = 21;
    const Pixels src = fixtures::texturedRGB(w, h, 5);
    const Pixels separate = rotate(src, w, h, 1, 0.63f, 0.41f, 0.2f);
    Pixels inPlace = src;
    ASSERT_EQ(MP_UI_RotateBuffer(w, h, inPlace.data(), inPlace.data(), 1, 0.63f, 0.41f, 0.2f, 0.5f, 0.5f), 0);
    EXPECT_EQ(inPlace, separate);
}

TEST_F(Rotate, IdenticalFor1_2And8ThreadsDownToTheLastRow)
{
    // 2 threads x 64 rows x 3 groups: several grouped passes whose float cut
    // points must still end at the last row.
    const int w = 17, h = 401;
    const Pixels src = gradient(w, h);
    std::vector<Pixels> results;
    for (int threads : {1, 2, 8}) {
        ThreadCountScope scope(threads);
        results.push_back(rotate(src, w, h, 0, 0.5f, 0.5f, 0.0f));
    }
    EXPECT_EQ(results[0], results[1]);
    EXPECT_EQ(results[0], results[2]);
    for (int x = 0; x < w; ++x)
        ASSERT_NE(results[1][((size_t)(h - 1) * w + x) * 3], 0xBEEF) << "last row written, column " << x;
}

TEST_F(Rotate, Failures)
{
    Pixels src = fixtures::uniformRGB(8, 8, 1, 2, 3), dst(8 * 8 * 3, 0xBEEF);
    EXPECT_EQ(MP_UI_RotateBuffer(8, 8, nullptr, dst.data(), 0, 0.5f, 0.5f, 0, 0.5f, 0.5f), -2);
    EXPECT_EQ(MP_UI_RotateBuffer(8, 8, src.data(), nullptr, 0, 0.5f, 0.5f, 0, 0.5f, 0.5f), -2);
    EXPECT_EQ(MP_UI_RotateBuffer(0, 8, src.data(), dst.data(), 0, 0.5f, 0.5f, 0, 0.5f, 0.5f), 0);
    const uint64_t saved = MP_GetAllocationLimit();
    MP_SetAllocationLimit(8 * 8 * 6 - 1);
    EXPECT_EQ(MP_UI_RotateBuffer(8, 8, src.data(), dst.data(), 0, 0.5f, 0.5f, 0, 0.5f, 0.5f), -1);
    MP_SetAllocationLimit(saved);
    EXPECT_EQ(dst, Pixels(8 * 8 * 3, 0xBEEF));
    // A twist that winds far beyond the int range still ends.
    EXPECT_EQ(MP_UI_RotateBuffer(8, 8, src.data(), dst.data(), 1, 0.5f, -1e30f, 0, 0.5f, 0.5f), 0);
}
