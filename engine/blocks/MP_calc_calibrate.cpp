/*
 * Repairs hot pixels and evens out brightness in interleaved 16-bit RGB pictures, using a dark and
 * a flat frame. The dark frame is never subtracted: it yields a map of flagged pixels, and the
 * repair passes blend those with the mean of their surroundings while copying the others. Each
 * driver fills the shared s_vars and then runs a band task over the rows, so two calls must not
 * overlap. Repair passes alternate between the picture and a work buffer because they read
 * neighbouring pixels; the flat-frame tasks touch one pixel at a time and work in place.
 */
#include "blocks/MP_calc_calibrate.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/MP_calc.h"

namespace {

// ---- the arithmetic ------------------------------------------------------------------

constexpr float kUnit = 1.52590219e-05f;  // nearest float to 1 / 65535

// Flag bits of the hot-pixel map: own channel above sigma, and the channel
// above sigma here or at a direct neighbour.
constexpr uint16_t kHotR = 0x01, kHotG = 0x02, kHotB = 0x04;
constexpr uint16_t kNearR = 0x10, kNearG = 0x20, kNearB = 0x40;
// The repair passes test the near bits only together, so any one of them sends all three channels
// of a pixel through the repair.
constexpr uint16_t kAffected = kNearR | kNearG | kNearB;

// Division by n = 1..9 as a 14-bit reciprocal.
constexpr int kReciprocal[10] = {0, 16384, 16384 / 2, 16384 / 3, 16384 / 4, 16384 / 5,
                                 16384 / 6, 16384 / 7, 16384 / 8, 16384 / 9};

// Values above 1 saturate at 65535; below that the fraction is cut off, not rounded.
inline uint16_t unitToU16(float x) { return x > 1.0f ? (uint16_t)65535 : (uint16_t)(int)(x * 65535.0f); }

// Brightness of the source pixel, 0..16383 for weights that sum to 1.
inline int64_t brightness(const uint16_t* p, const int64_t q[3])
{
    return (q[0] * p[0] + q[1] * p[1] + q[2] * p[2]) >> 16;
}

// Blends by the pixel's own brightness e: a dark pixel takes nearly the whole mean, a bright one
// keeps nearly its own value. With mean 1000, own 5000 and e 4096 the result is (1000 * 12288 +
// 5000 * 4096) >> 14 = 2000.
inline uint16_t repaired(int64_t mean, int64_t own, int64_t e)
{
    return (uint16_t)std::clamp<int64_t>((mean * (16384 - e) + own * e) >> 14, 0, 65535);
}

// ---- pass variables ----------------------------------------------------------------

struct CalibrateVars {
    int width, height, s, sigma;
    const uint16_t* source;
    uint16_t* destination;
    const uint16_t* frame;
    uint16_t* map;
    float strength, average, averageRGB[3];
};
CalibrateVars s_vars;

inline const CalibrateVars& varsOf(const TaskFuncParams& tp) { return *static_cast<const CalibrateVars*>(tp.vars); }

// Luminance weights in 14-bit fixed point, truncated, so a weight of 0.3 becomes 4915.
void lumWeights(int64_t q[3])
{
    float r, g, b;
    MP_UI_GetLuminanzConvRGB(&r, &g, &b);
    q[0] = (int64_t)(r * 16384.0f);
    q[1] = (int64_t)(g * 16384.0f);
    q[2] = (int64_t)(b * 16384.0f);
}

// Drivers change s_vars or free its buffers right after this returns, so the pass has to be
// finished by then.
void runPlain(MP_TaskFunc fn, int height)
{
    TaskFuncParams tp{};
    tp.vars = &s_vars;
    MP_RunPlainPass(fn, tp, height);
}

inline bool badCall(const void* a, const void* b, int w, int h) { return !a || !b || w <= 0 || h <= 0; }

}  // namespace

// ---- band tasks ----------------------------------------------------------------------

void MP_taskpre_CalibrateDarkFrame(TaskFuncParams tp)
{
    const CalibrateVars& v = varsOf(tp);
    const int w = v.width, h = v.height, sigma = v.sigma;
    // The cast comes before the multiplication so that the index of a large picture does not
    // overflow int.
    auto at = [&](int x, int y) { return v.frame + ((int64_t)y * w + x) * 3; };
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < w; ++x) {
            const uint16_t* p = at(x, y);
            uint16_t f = 0;
            if (p[0] > sigma)
                f |= kHotR;
            if (p[1] > sigma)
                f |= kHotG;
            if (p[2] > sigma)
                f |= kHotB;
            // A pixel hot in any channel must count as affected itself; kNearR is enough for that,
            // whichever channel was hot.
            if (f)
                f |= kNearR;
            // Clamped coordinates make a border pixel its own neighbour, so nothing outside the
            // frame is read.
            const uint16_t* n[4] = {at(x, std::max(y - 1, 0)), at(std::max(x - 1, 0), y), at(std::min(x + 1, w - 1), y),
                                    at(x, std::min(y + 1, h - 1))};
            for (const uint16_t* q : n) {
                if (q[0] > sigma)
                    f |= kNearR;
                if (q[1] > sigma)
                    f |= kNearG;
                if (q[2] > sigma)
                    f |= kNearB;
            }
            v.map[(int64_t)y * w + x] = f;
        }
}

// Window of s = 1: always three rows (a border row counts twice), three
// columns inside, two at the left and right border.
void MP_task1_CalibrateDarkFrame(TaskFuncParams tp)
{
    const CalibrateVars& v = varsOf(tp);
    const int w = v.width, h = v.height;
    int64_t q[3];
    lumWeights(q);
    for (int y = tp.first; y < tp.end; ++y) {
        const int rows[3] = {std::max(y - 1, 0), y, std::min(y + 1, h - 1)};
        for (int x = 0; x < w; ++x) {
            const int64_t i = (int64_t)y * w + x;
            const uint16_t* p = v.source + i * 3;
            uint16_t* o = v.destination + i * 3;
            // Unaffected pixels still have to be copied, because the destination becomes the
            // source of the next pass.
            if (!(v.map[i] & kAffected)) {
                o[0] = p[0];
                o[1] = p[1];
                o[2] = p[2];
                continue;
            }
            const bool border = x == 0 || x == w - 1;
            // Border columns move the window inwards: with w = 10, x = 0 reads columns 0..1 and x
            // = 9 reads 8..9. This needs a width of at least 2, which the driver checks.
            const int x0 = x == 0 ? 0 : x == w - 1 ? w - 2 : x - 1;
            const int x1 = x == 0 ? 1 : x == w - 1 ? w - 1 : x + 1;
            // S and n gather only samples whose own channel is not hot; all takes every sample and
            // serves as the fallback when a channel has no good one in the window.
            int64_t S[3] = {0, 0, 0}, all[3] = {0, 0, 0};
            int n[3] = {0, 0, 0};
            for (int yy : rows)
                for (int xx = x0; xx <= x1; ++xx) {
                    const int64_t j = (int64_t)yy * w + xx;
                    const uint16_t* s = v.source + j * 3;
                    for (int c = 0; c < 3; ++c) {
                        all[c] += s[c];
                        // 1 << c gives kHotR, kHotG and kHotB for c = 0, 1, 2, so those flags must
                        // stay the lowest bits in channel order.
                        if (!(v.map[j] & (1 << c))) {
                            S[c] += s[c];
                            ++n[c];
                        }
                    }
                }
            const int64_t e = brightness(p, q);
            for (int c = 0; c < 3; ++c) {
                int64_t m;
                // The shifts by 4 and 10 together undo the 14-bit reciprocal. Truncation can land
                // a little below the true mean: S = 3000 with n = 3 gives (187 * 5461) >> 10 =
                // 997. The fallback divisors are the full window sizes, 3 rows by 2 or 3 columns.
                if (border)
                    m = n[c] > 0 ? S[c] / n[c] : all[c] / 6;
                else
                    m = n[c] > 0 ? ((S[c] >> 4) * kReciprocal[n[c]]) >> 10 : all[c] / 9;
                o[c] = repaired(m, p[c], e);
            }
        }
    }
}

// Window of any other s: shrinks at the borders.
void MP_task2_CalibrateDarkFrame(TaskFuncParams tp)
{
    const CalibrateVars& v = varsOf(tp);
    const int w = v.width, h = v.height, s = v.s;
    int64_t q[3];
    lumWeights(q);
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < w; ++x) {
            const int64_t i = (int64_t)y * w + x;
            const uint16_t* p = v.source + i * 3;
            uint16_t* o = v.destination + i * 3;
            if (!(v.map[i] & kAffected)) {
                o[0] = p[0];
                o[1] = p[1];
                o[2] = p[2];
                continue;
            }
            // With s = 2 the corner pixel averages 3 x 3 pixels. With s = 0 the window is the
            // pixel alone, so the mean equals its own value and the picture stays unchanged.
            const int y0 = std::max(y - s, 0), y1 = std::min(y + s, h - 1);
            const int x0 = std::max(x - s, 0), x1 = std::min(x + s, w - 1);
            int64_t S[3] = {0, 0, 0}, all[3] = {0, 0, 0}, n[3] = {0, 0, 0};
            for (int yy = y0; yy <= y1; ++yy)
                for (int xx = x0; xx <= x1; ++xx) {
                    const int64_t j = (int64_t)yy * w + xx;
                    const uint16_t* src = v.source + j * 3;
                    for (int c = 0; c < 3; ++c) {
                        all[c] += src[c];
                        if (!(v.map[j] & (1 << c))) {
                            S[c] += src[c];
                            ++n[c];
                        }
                    }
                }
            // The number of samples per channel in all, at least 1 since the window contains the
            // pixel itself.
            const int64_t count = (int64_t)(y1 - y0 + 1) * (x1 - x0 + 1);
            const int64_t e = brightness(p, q);
            for (int c = 0; c < 3; ++c)
                o[c] = repaired(n[c] > 0 ? S[c] / n[c] : all[c] / count, p[c], e);
        }
}

void MP_task_CalibrateFlatFrame(TaskFuncParams tp)
{
    const CalibrateVars& v = varsOf(tp);
    const float a = v.average, st = v.strength;
    for (int64_t i = (int64_t)tp.first * v.width; i < (int64_t)tp.end * v.width; ++i) {
        const uint16_t* f3 = v.frame + i * 3;
        float f = f3[0] * kUnit * 0.333333343f + f3[1] * kUnit * 0.333333343f + f3[2] * kUnit * 0.333333343f;
        // Keeps the divisor below above zero at strength 1, where it is f alone.
        if (f < 0.001f)
            f = 0.001f;
        // Strength 1 gives the plain ratio a / f; lower values pull the factor towards 1. For a =
        // 0.5 and f = 0.25 it is 2 at strength 1 and 1.5 / 1.25 = 1.2 at strength 0.
        const float k = (a + 1.0f - st) / (f + 1.0f - st);
        uint16_t* o = v.destination + i * 3;
        for (int c = 0; c < 3; ++c)
            o[c] = unitToU16(o[c] * kUnit * k);
    }
}

void MP_task_CalibrateFlatFrameColored(TaskFuncParams tp)
{
    const CalibrateVars& v = varsOf(tp);
    for (int64_t i = (int64_t)tp.first * v.width; i < (int64_t)tp.end * v.width; ++i) {
        const uint16_t* f3 = v.frame + i * 3;
        uint16_t* o = v.destination + i * 3;
        for (int c = 0; c < 3; ++c) {
            // Each channel is scaled by its own average over its own flat sample, which also evens
            // out colour differences. The floor limits the factor to 1000 times the average where
            // the flat is black.
            const float f = std::max(f3[c] * kUnit, 0.001f);
            o[c] = unitToU16(o[c] * kUnit * (v.averageRGB[c] / f));
        }
    }
}

// ---- drivers -------------------------------------------------------------------------

void MP_UI_CalibrateDarkFrame(int iterations, uint16_t* image, const uint16_t* dark, int width, int height, int s,
                              int sigma)
{
    const int n = iterations > 0 ? iterations : 1;
    if (s < 0)
        s = 0;
    uint64_t imageBytes = 0, mapBytes = 0;
    // The s = 1 window reads two columns and rows at the borders.
    const bool usable = !badCall(image, dark, width, height) && !(s == 1 && (width < 2 || height < 2));
    if (usable && MP_CheckedSize4(width, height, 3, 2, &imageBytes) && MP_CheckedSize(width, height, 2, &mapBytes)) {
        uint16_t* work = static_cast<uint16_t*>(std::malloc((size_t)imageBytes));
        uint16_t* map = static_cast<uint16_t*>(std::malloc((size_t)mapBytes));
        // If either allocation fails the picture is left as it was; free accepts the null pointer.
        if (work && map) {
            s_vars.width = width;
            s_vars.height = height;
            s_vars.s = s;
            s_vars.sigma = sigma;
            s_vars.frame = dark;
            s_vars.map = map;
            // The map depends only on the dark frame and sigma, so it is built once, before the
            // first repair pass, and serves all iterations.
            runPlain(MP_taskpre_CalibrateDarkFrame, height);
            uint16_t* src = image;
            uint16_t* dst = work;
            for (int it = 0; it < n; ++it) {
                s_vars.source = src;
                s_vars.destination = dst;
                runPlain(s == 1 ? MP_task1_CalibrateDarkFrame : MP_task2_CalibrateDarkFrame, height);
                std::swap(src, dst);
            }
            // After the last swap src points at the newest result. An odd count such as 1 leaves
            // it in work and needs the copy; an even count ends in image.
            if (src == work)
                std::memcpy(image, work, (size_t)imageBytes);
        }
        std::free(work);
        std::free(map);
    }
    std::printf("MP_UI_CalibrateDarkFrame: s=%d, It=%d, sigma=%d \r\n", s, n, sigma);
    std::fflush(stdout);
}

void MP_UI_CalibrateFlatFrame(uint16_t* image, const uint16_t* flat, int width, int height, float strength)
{
    if (!badCall(image, flat, width, height)) {
        // Above 1 the denominator can reach 0; NaN counts as no correction strength.
        s_vars.strength = std::isnan(strength) ? 0.0f : std::clamp(strength, 0.0f, 1.0f);
        // The average is combined with flat values scaled to 0..1, so it has to be on that scale
        // too.
        s_vars.average = MP_UI_GetAverageLuminanceFull(flat, (float)width, (float)height);
        s_vars.width = width;
        s_vars.frame = flat;
        s_vars.destination = image;
        runPlain(MP_task_CalibrateFlatFrame, height);
    }
    // Printed for rejected calls as well, with the strength as passed in, before clamping.
    std::printf("MP_UI_CalibrateFlatFrame: %f \r\n", strength);
    std::fflush(stdout);
}

void MP_UI_CalibrateFlatFrameColored(uint16_t* image, const uint16_t* flat, int width, int height)
{
    if (badCall(image, flat, width, height))
        return;
    MP_UI_GetAverageRGBFull(flat, &s_vars.averageRGB[0], &s_vars.averageRGB[1], &s_vars.averageRGB[2], (float)width,
                            (float)height);
    s_vars.width = width;
    s_vars.frame = flat;
    s_vars.destination = image;
    runPlain(MP_task_CalibrateFlatFrameColored, height);
}
