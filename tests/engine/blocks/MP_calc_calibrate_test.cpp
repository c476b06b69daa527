/*
 * Checks the in-place dark-frame and flat-frame corrections of 16-bit RGB pictures against slow
 * single-threaded references. Pictures and dark frames come from seeds, so an engine call and its
 * reference start from identical data and are mostly compared value for value. On the dark side
 * refDark builds one map of hot channels and feeds each repaired picture into the next pass; on
 * the flat side refFlat and refFlatColoured scale each sample by average over flat. The references
 * take luminance weights and averages from the engine, so the tests check the arithmetic built on
 * those numbers, not the numbers themselves. Calls that print are wrapped in a stdout capture,
 * which must be closed before the next one opens.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "blocks/MP_calc_calibrate.h"
#include "core/MP_calc.h"

namespace {

using Pixels = std::vector<uint16_t>;

class Calibrate : public EngineTest {};

// Mixes the bits so that consecutive indices give unrelated values, while the same seed repeats
// the same frame. The products wrap modulo 2^32, which is defined for unsigned types.
uint32_t hashOf(uint32_t x)
{
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// A dark frame: low noise with about one channel in 12 hot.
Pixels darkFrame(int w, int h, uint32_t seed)
{
    Pixels d((size_t)w * h * 3);
    for (size_t i = 0; i < d.size(); ++i) {
        const uint32_t r = hashOf(seed * 977u + (uint32_t)i);
        // The remainder picks the hot channels and the bits above the lowest eight set the level:
        // 3000 to 62999 when hot, 0 to 799 otherwise. A sigma from 1000 to 2000 therefore
        // separates the two groups exactly, while 100 or 500 also marks part of the low noise.
        d[i] = (uint16_t)(r % 12 == 0 ? 3000 + (r >> 8) % 60000 : (r >> 8) % 800);
    }
    return d;
}

// ---- references written from the definitions, single-threaded ----------------------

Pixels refMap(const Pixels& dark, int w, int h, int sigma)
{
    // One value per pixel, not per sample. Bits 0 to 2 say which of the pixel's own channels are
    // hot; bits 4 to 6 say that the pixel needs repair.
    Pixels m((size_t)w * h, 0);
    auto px = [&](int x, int y) { return &dark[((size_t)y * w + x) * 3]; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int f = 0;
            for (int c = 0; c < 3; ++c)
                if (px(x, y)[c] > sigma)
                    f |= 1 << c;
            // A hot channel of its own is enough to have the pixel repaired. With only channel 2
            // hot, f goes from 0x04 to 0x14.
            if (f)
                f |= 0x10;
            // Neighbours past the edge are clamped back, so a border pixel can be its own
            // neighbour. That only adds repair bits to a pixel that already has one.
            const int nb[4][2] = {{x, std::max(y - 1, 0)}, {std::max(x - 1, 0), y}, {std::min(x + 1, w - 1), y},
                                  {x, std::min(y + 1, h - 1)}};
            for (const auto& q : nb)
                for (int c = 0; c < 3; ++c)
                    if (px(q[0], q[1])[c] > sigma)
                        f |= 0x10 << c;
            m[(size_t)y * w + x] = (uint16_t)f;
        }
    return m;
}

// Makes one repair pass. It reads src and writes a copy, so a repaired pixel does not influence
// its neighbours until the next pass.
Pixels refRepair(const Pixels& src, const Pixels& map, int w, int h, int s)
{
    float lr, lg, lb;
    MP_UI_GetLuminanzConvRGB(&lr, &lg, &lb);
    // The weights become 14-bit fixed point, cut off rather than rounded. If they add up to 16384,
    // a white pixel gives E = 16384 * 65535 >> 16 = 16383, so E runs from 0 to just under full
    // weight.
    const long long q[3] = {(long long)(lr * 16384.0f), (long long)(lg * 16384.0f), (long long)(lb * 16384.0f)};
    Pixels out = src;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = (size_t)y * w + x;
            // A pixel beside a hot one is repaired as well, and in all three channels, even if
            // just one channel was marked.
            if (!(map[i] & 0x70))
                continue;
            std::vector<std::pair<int, int>> win;
            if (s == 1) {
                // For s = 1 the columns are cut at the picture edge but the rows are clamped, so
                // row 0 counts twice when y is 0. The columns need w of at least 2: with w = 1,
                // cols1 would be 1, past the end of the row.
                const int cols0 = x == 0 ? 0 : x == w - 1 ? w - 2 : x - 1;
                const int cols1 = x == 0 ? 1 : x == w - 1 ? w - 1 : x + 1;
                for (int yy : {std::max(y - 1, 0), y, std::min(y + 1, h - 1)})
                    for (int xx = cols0; xx <= cols1; ++xx)
                        win.push_back({xx, yy});
            } else {
                // For other sizes the window is cut at all four edges and holds each pixel once.
                // With s = 0 it is the pixel alone.
                for (int yy = std::max(y - s, 0); yy <= std::min(y + s, h - 1); ++yy)
                    for (int xx = std::max(x - s, 0); xx <= std::min(x + s, w - 1); ++xx)
                        win.push_back({xx, yy});
            }
            const uint16_t* p = &src[i * 3];
            const long long E = (q[0] * p[0] + q[1] * p[1] + q[2] * p[2]) >> 16;
            for (int c = 0; c < 3; ++c) {
                long long S = 0, all = 0, n = 0;
                for (auto [xx, yy] : win) {
                    const size_t j = (size_t)yy * w + xx;
                    all += src[j * 3 + c];
                    // Cleanness is judged per channel: a pixel hot only in red still contributes
                    // its green and blue.
                    if (!(map[j] & (1 << c))) {
                        S += src[j * 3 + c];
                        ++n;
                    }
                }
                long long m;
                // Inner columns at s = 1 use a fixed-point reciprocal instead of a division, which
                // loses a little. Nine samples of 10000 give (90000 >> 4) * 1820 >> 10 = 9997. If
                // no sample in the window is clean, the mean of all of them stands in, which also
                // avoids dividing by zero.
                const bool inner = s == 1 && x > 0 && x < w - 1;
                if (n > 0)
                    m = inner ? ((S >> 4) * (n == 1 ? 16384 : 16384 / n)) >> 10 : S / n;
                else
                    m = all / (long long)win.size();
                // The brighter the pixel, the more of its own value it keeps. With s = 0 the mean
                // is the pixel's own value, so the two weights add up to 16384 and the value comes
                // back unchanged.
                out[i * 3 + c] = (uint16_t)std::clamp((m * (16384 - E) + p[c] * E) >> 14, 0LL, 65535LL);
            }
        }
    return out;
}

// The map depends on the dark frame alone and is built once; each pass works on the previous
// result. Zero or negative iterations count as one.
Pixels refDark(Pixels img, const Pixels& dark, int w, int h, int s, int sigma, int iterations)
{
    const Pixels map = refMap(dark, w, h, sigma);
    for (int it = 0; it < std::max(1, iterations); ++it)
        img = refRepair(img, map, w, h, s);
    return img;
}

// Cuts off the fraction and saturates above 1. There is no lower limit, so x must not be negative.
uint16_t toU16(float x) { return x > 1.0f ? 65535 : (uint16_t)(int)(x * 65535.0f); }

// v sets the strength by adding 1 - v to both sides of the ratio. With A = 0.5 and f = 0.25, v = 1
// gives k = 2, while v = 0 gives 1.5 / 1.25 = 1.2. The tests compare exactly, so the order of the
// float operations matters: regrouping them can change the last bit.
Pixels refFlat(Pixels img, const Pixels& flat, int w, int h, float v)
{
    const float A = MP_UI_GetAverageLuminanceFull(flat.data(), (float)w, (float)h);
    const float u = 1.52590219e-05f, third = 0.333333343f;
    for (size_t i = 0; i < (size_t)w * h; ++i) {
        float f = flat[i * 3] * u * third + flat[i * 3 + 1] * u * third + flat[i * 3 + 2] * u * third;
        // Keeps the divisor above zero where the flat is black and v is 1.
        f = std::max(f, 0.001f);
        const float k = (A + 1.0f - v) / (f + 1.0f - v);
        for (int c = 0; c < 3; ++c)
            img[i * 3 + c] = toU16(img[i * 3 + c] * u * k);
    }
    return img;
}

// Scales each channel by its own average, so a colour cast in the flat is divided out along with
// the shading. It has no strength setting.
Pixels refFlatColoured(Pixels img, const Pixels& flat, int w, int h)
{
    float A[3];
    MP_UI_GetAverageRGBFull(flat.data(), &A[0], &A[1], &A[2], (float)w, (float)h);
    const float u = 1.52590219e-05f;
    for (size_t i = 0; i < (size_t)w * h; ++i)
        for (int c = 0; c < 3; ++c)
            img[i * 3 + c] = toU16(img[i * 3 + c] * u * (A[c] / std::max(flat[i * 3 + c] * u, 0.001f)));
    return img;
}

}  // namespace

// ---- dark frame ----------------------------------------------------------------------

TEST_F(Calibrate, DarkFrameMatchesTheDefinitionOnAnyBandCount)
{
    struct Case {
        int w, h, s, sigma, iterations, threads;
    };
    // The sizes run from 2 x 2 to 3074 rows, with some pictures having few rows per thread. s = 20
    // on 9 x 7 makes the window the whole picture for every pixel, and iterations of 0 and -5 must
    // act as 1.
    const Case cases[] = {
        {23, 17, 1, 2000, 1, 1}, {23, 17, 1, 2000, 1, 2}, {23, 17, 1, 2000, 2, 8}, {23, 17, 2, 2000, 1, 8},
        {23, 17, 3, 500, 3, 2},  {23, 17, 0, 2000, 1, 8}, {2, 2, 1, 2000, 1, 4},   {4, 3074, 1, 2000, 1, 8},
        {4, 3074, 2, 2000, 2, 8}, {23, 17, 1, 2000, 0, 4}, {23, 17, 2, 2000, -5, 4}, {9, 7, 20, 100, 1, 3},
    };
    for (const Case& c : cases) {
        ThreadCountScope scope(c.threads);
        const Pixels img0 = fixtures::texturedRGB(c.w, c.h, 5), dark = darkFrame(c.w, c.h, 2);
        Pixels img = img0;
        testing::internal::CaptureStdout();
        MP_UI_CalibrateDarkFrame(c.iterations, img.data(), dark.data(), c.w, c.h, c.s, c.sigma);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(img, refDark(img0, dark, c.w, c.h, c.s, c.sigma, c.iterations))
            << c.w << "x" << c.h << " s=" << c.s << " it=" << c.iterations << " on " << c.threads;
        // The printed count is the one used, not the one given: -5 iterations print It=1, whereas
        // s and sigma appear as passed.
        char line[128];
        std::snprintf(line, sizeof line, "MP_UI_CalibrateDarkFrame: s=%d, It=%d, sigma=%d \r\n", c.s,
                      std::max(1, c.iterations), c.sigma);
        EXPECT_EQ(out, line);
    }
}

TEST_F(Calibrate, DarkFrameCasesThatLeaveThePictureUnchanged)
{
    struct Case {
        const char* what;
        int w, h, s, sigma, iterations;
    };
    // A channel is hot only when strictly above sigma, so no 16-bit sample passes 65535. Results
    // are compared with the input rather than with refDark, whose s = 1 window cannot handle a
    // single column.
    const Case cases[] = {
        {"sigma 65535 marks nothing", 19, 11, 1, 65535, 3},
        {"sigma above 65535", 19, 11, 2, 70000, 1},
        {"s = 0: the pixel alone", 19, 11, 0, 1000, 2},
        {"negative s counts as 0", 19, 11, -4, 1000, 1},
        {"s = 1 on one column", 1, 11, 1, 1000, 1},
        {"s = 1 on one row", 11, 1, 1, 1000, 1},
    };
    for (const Case& c : cases) {
        const Pixels img0 = fixtures::texturedRGB(c.w, c.h, 8), dark = darkFrame(c.w, c.h, 4);
        Pixels img = img0;
        testing::internal::CaptureStdout();
        MP_UI_CalibrateDarkFrame(c.iterations, img.data(), dark.data(), c.w, c.h, c.s, c.sigma);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(img, img0) << c.what;
    }
}

// Holds because a pass depends only on the current picture and the unchanged dark frame; state
// carried between passes would break it.
TEST_F(Calibrate, NIterationsEqualNSingleCalls)
{
    const int w = 31, h = 21;
    const Pixels img0 = fixtures::texturedRGB(w, h, 9), dark = darkFrame(w, h, 6);
    for (int s : {1, 2}) {
        for (int n : {2, 3}) {
            Pixels once = img0, steps = img0;
            testing::internal::CaptureStdout();
            MP_UI_CalibrateDarkFrame(n, once.data(), dark.data(), w, h, s, 1500);
            for (int i = 0; i < n; ++i)
                MP_UI_CalibrateDarkFrame(1, steps.data(), dark.data(), w, h, s, 1500);
            testing::internal::GetCapturedStdout();
            EXPECT_EQ(once, steps) << "s=" << s << " n=" << n;
            // Without this, a call that did nothing would pass the comparison above.
            EXPECT_NE(once, img0);
        }
    }
}

TEST_F(Calibrate, PlantedHotPixelsTakeTheBlendOfTheirCleanNeighbourhood)
{
    // An even grey picture with hot pixels planted in picture and dark frame:
    // the clean neighbourhood's mean is the grey, so each hot pixel becomes
    // grey x (16384 - E) + own x E, E its brightness; all else stays grey
    // (the hot pixels' neighbours are repaired too, to the grey).
    const int w = 24, h = 18;
    const uint16_t grey = 10000;
    Pixels img = fixtures::uniformRGB(w, h, grey, grey, grey);
    Pixels dark(w * h * 3, 200);
    struct Hot {
        int x, y;
        uint16_t r, g, b;
    };
    // Two of the pixels sit in opposite corners, where the window is cut, and all are far enough
    // apart that no window holds two. The last has a blue of only 1000: the dark frame decides
    // what is hot, not the picture.
    const Hot hot[] = {{5, 5, 60000, 60000, 60000}, {12, 9, 65535, 20000, 40000}, {0, 0, 50000, 50000, 50000},
                       {23, 17, 30000, 64000, 1000}};
    for (const Hot& p : hot) {
        uint16_t* q = &img[(p.y * w + p.x) * 3];
        q[0] = p.r;
        q[1] = p.g;
        q[2] = p.b;
        uint16_t* d = &dark[(p.y * w + p.x) * 3];
        d[0] = d[1] = d[2] = 40000;
    }
    float lr, lg, lb;
    MP_UI_GetLuminanzConvRGB(&lr, &lg, &lb);
    for (int s : {1, 2}) {
        Pixels out = img;
        testing::internal::CaptureStdout();
        MP_UI_CalibrateDarkFrame(1, out.data(), dark.data(), w, h, s, 1000);
        testing::internal::GetCapturedStdout();
        Pixels expected = fixtures::uniformRGB(w, h, grey, grey, grey);
        for (const Hot& p : hot) {
            // With weights adding up to 16384, the first pixel has E = 16384 * 60000 >> 16 = 15000
            // and becomes (10000 * 1384 + 60000 * 15000) >> 14 = 55776.
            const long long E = ((long long)(lr * 16384.0f) * p.r + (long long)(lg * 16384.0f) * p.g +
                                 (long long)(lb * 16384.0f) * p.b) >> 16;
            const uint16_t own[3] = {p.r, p.g, p.b};
            for (int c = 0; c < 3; ++c)
                expected[(p.y * w + p.x) * 3 + c] = (uint16_t)((grey * (16384 - E) + own[c] * E) >> 14);
        }
        // The s = 1 window divides in 14-bit fixed point (a few units low).
        const int tolerance = s == 1 ? 4 : 0;
        // The loss shows at (1, 0): row 0 counts twice, and with it the hot corner, leaving seven
        // clean samples. Their mean is (70000 >> 4) * 2340 >> 10 = 9997 instead of 10000.
        for (size_t i = 0; i < out.size(); ++i)
            ASSERT_NEAR(out[i], expected[i], tolerance) << "s=" << s << " value " << i;
    }
}

TEST_F(Calibrate, DarkFrameAllocationFailureLeavesThePicture)
{
    const int w = 16, h = 12;
    const Pixels img0 = fixtures::texturedRGB(w, h, 1), dark = darkFrame(w, h, 1);
    Pixels img = img0;
    // The limit outlives the call, so it is put back before the checks.
    const uint64_t saved = MP_GetAllocationLimit();
    MP_SetAllocationLimit(w * h * 2);  // the map fits, the working picture does not
    testing::internal::CaptureStdout();
    MP_UI_CalibrateDarkFrame(1, img.data(), dark.data(), w, h, 1, 100);
    const std::string out = testing::internal::GetCapturedStdout();
    MP_SetAllocationLimit(saved);
    EXPECT_EQ(img, img0);
    // The line is expected even though the call fails to get its memory.
    EXPECT_EQ(out, "MP_UI_CalibrateDarkFrame: s=1, It=1, sigma=100 \r\n");
}

// ---- flat frame ----------------------------------------------------------------------

TEST_F(Calibrate, FlatFramesMatchTheDefinitionOnAnyBandCount)
{
    struct Case {
        int w, h, threads;
        float v;
    };
    const Case cases[] = {{21, 13, 1, 1.0f}, {21, 13, 2, 0.0f}, {21, 13, 8, 0.6f}, {3, 3074, 8, 0.8f}};
    for (const Case& c : cases) {
        ThreadCountScope scope(c.threads);
        const Pixels img0 = fixtures::texturedRGB(c.w, c.h, 3), flat = fixtures::texturedRGB(c.w, c.h, 4);
        Pixels img = img0, col = img0;
        testing::internal::CaptureStdout();
        MP_UI_CalibrateFlatFrame(img.data(), flat.data(), c.w, c.h, c.v);
        const std::string out = testing::internal::GetCapturedStdout();
        MP_UI_CalibrateFlatFrameColored(col.data(), flat.data(), c.w, c.h);
        EXPECT_EQ(img, refFlat(img0, flat, c.w, c.h, c.v)) << c.threads;
        EXPECT_EQ(col, refFlatColoured(img0, flat, c.w, c.h)) << c.threads;
        char line[64];
        std::snprintf(line, sizeof line, "MP_UI_CalibrateFlatFrame: %f \r\n", c.v);
        EXPECT_EQ(out, line);
    }
}

TEST_F(Calibrate, FlatStrengthOutsideZeroToOneIsLimited)
{
    const int w = 9, h = 7;
    const Pixels img0 = fixtures::texturedRGB(w, h, 3), flat = fixtures::texturedRGB(w, h, 4);
    struct Case {
        float given, used;
    };
    // NaN must end up as 0, the weakest correction. refFlat does not limit v, so it is given the
    // value the engine should use.
    const Case cases[] = {{1.5f, 1.0f}, {-2.0f, 0.0f}, {std::nanf(""), 0.0f}};
    for (const Case& c : cases) {
        Pixels img = img0;
        testing::internal::CaptureStdout();
        MP_UI_CalibrateFlatFrame(img.data(), flat.data(), w, h, c.given);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(img, refFlat(img0, flat, w, h, c.used)) << c.given;
    }
}

// The average of a black flat is 0, and with the divisor held at 0.001 the factor is 0 / 0.001 = 0
// rather than 0 / 0.
TEST_F(Calibrate, BlackFlatAtFullStrengthGivesBlack)
{
    const int w = 8, h = 6;
    Pixels img = fixtures::texturedRGB(w, h, 2);
    const Pixels flat(w * h * 3, 0);
    testing::internal::CaptureStdout();
    MP_UI_CalibrateFlatFrame(img.data(), flat.data(), w, h, 1.0f);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(img, Pixels(w * h * 3, 0));
}

TEST_F(Calibrate, VignettingFlatIsRemoved)
{
    // Scene x vignette, and a flat of an even surface under the same vignette:
    // the corrected picture divided by the scene is one constant.
    const int w = 96, h = 64;
    Pixels scene(w * h * 3), img(w * h * 3), flat(w * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double dx = (x - w / 2.0) / (w / 2.0), dy = (y - h / 2.0) / (h / 2.0);
            // Falls from 1 at the centre to 1 - 0.45 * 2 / 2 = 0.55 in the top left corner.
            const double vig = 1.0 - 0.45 * (dx * dx + dy * dy) / 2.0;
            for (int c = 0; c < 3; ++c) {
                // Stays between 3000 and 29000, so the ratio below never divides by zero and
                // cutting off a fraction costs at most about 0.03 percent.
                const double s = 12000.0 + 9000.0 * std::sin(x * 0.2 + c) * std::cos(y * 0.15) + 4000.0 * c;
                const size_t i = ((size_t)y * w + x) * 3 + c;
                scene[i] = (uint16_t)s;
                img[i] = (uint16_t)(s * vig);
                flat[i] = (uint16_t)(50000.0 * vig);
            }
        }
    for (int coloured : {0, 1}) {
        Pixels out = img;
        testing::internal::CaptureStdout();
        if (coloured)
            MP_UI_CalibrateFlatFrameColored(out.data(), flat.data(), w, h);
        else
            MP_UI_CalibrateFlatFrame(out.data(), flat.data(), w, h, 1.0f);
        testing::internal::GetCapturedStdout();
        double lo = 1e9, hi = 0;
        for (size_t i = 0; i < out.size(); ++i) {
            const double r = (double)out[i] / scene[i];
            lo = std::min(lo, r);
            hi = std::max(hi, r);
        }
        // Only the spread of the ratios counts. Their common level depends on the flat's average
        // and need not be 1.
        EXPECT_LT(hi / lo - 1.0, 0.01) << "coloured " << coloured << ": ratios " << lo << " .. " << hi;
    }
}
