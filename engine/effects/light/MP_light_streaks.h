// The streak-field engine behind the Kirlian glow, its soft and liquid
// siblings, smoke and fire: a float luminance plane, the gradient field (two
// slope channels and a local contrast, 32767.5 neutral), its smoothing, the
// seeded random vector field, the glow accumulator and its normalisation, and
// the three merge families.
//
// Streaks from many tasks land on the same pixels. Each deposit is added in
// 64-bit fixed point with an integer atomic, so the sum does not depend on
// the order of the additions: the glow is the same for every thread count.
#pragma once

#include <atomic>
#include <cstdint>

#include "effects/light/MP_light.h"
#include "effects/light/MP_light_rows.h"

struct MP_StreakVars {
    int width = 0, height = 0;  // of the pass (exchanged for the transposed passes)
    int R = 1;
    const uint16_t* image = nullptr;   // the picture a pass reads
    const uint16_t* source = nullptr;  // the merge's source S
    const uint16_t* reduced = nullptr;
    uint16_t* destination = nullptr;
    float* plane = nullptr;
    uint16_t* field = nullptr;
    const int16_t* random = nullptr;
    int64_t* accum = nullptr;  // deposits in fixed point
    float* glow = nullptr;     // the accumulator converted
    float I0 = 0, d = 0, k = 0, b = 0, u = 0;
    float c[3] = {0, 0, 0};
    float W = 0;     // image weight of the additive merge
    float a = 0;     // alpha merge weight
    int blend_mode = 0;
    float opacity = 1.0f;
    int geometry_row = KirlianRows::Shapes;
    float glowScale = 0.0f;  // normalisation factor
};
extern MP_StreakVars MP_streakVars;

// ---- fixed-point deposits ------------------------------------------------------------------
constexpr double MP_STREAK_FIXED = 4294967296.0;  // 2^32 units per glow unit
inline int64_t MP_streakFixed(float v)
{
    const double q = (double)v * MP_STREAK_FIXED;
    if (!(q > 0.0))
        return 0;
    return q >= 4.0e18 ? (int64_t)4000000000000000000LL : (int64_t)q;
}
inline void MP_streakDeposit(int64_t* cell, float v)
{
    const int64_t q = MP_streakFixed(v);
    if (q != 0)
        std::atomic_ref<int64_t>(*cell).fetch_add(q, std::memory_order_relaxed);
}
// Converts `count` fixed-point sums in place into floats at the start of the
// same memory (float i over the first half of int64 i) and returns the
// largest value (0 when none is above 0).
float MP_StreakGlowToFloat(void* accum, size_t count);
// Multiplies `count` glow values by f in bands.
void MP_StreakScaleGlow(float* glow, size_t count, float f, MP_Params* params);
// The factor of the normalisation: peak / M when the largest glow M is above
// 0, else M.
inline float MP_streakNormFactor(float M, float peak) { return M > 0.0f ? peak / M : M; }

// ---- shared passes -------------------------------------------------------------------------
void MP_TaskPre2_calcPixelKirlian(TaskFuncParams tp);
void MP_Task_calcPixelKirlianData(TaskFuncParams tp);
void MP_Task_calcPixelKirlianMergeAdditiveReduced(TaskFuncParams tp);
void MP_Task_calcPixelKirlianMergeAdditive(TaskFuncParams tp);
void MP_Task_calcPixelKirlianMergeAlphaReduced(TaskFuncParams tp);
void MP_Task_calcPixelKirlianMergeAlpha(TaskFuncParams tp);
void MP_Task_calcPixelKirlianMergeDarkenReduced(TaskFuncParams tp);

// The local-contrast reduction pre-pass: local contrast at its strongest
// reduction, radius 0.2, flat mask, normal blend, no geometry.
int MP_pre_calcPixelKirlianLocalContrast(unsigned int w, unsigned int h, unsigned short* src, unsigned short* dst,
                                         unsigned int srcBpp, unsigned int dstBpp, const MP_Params* params);

// R = max(1, trunc(25 psf ukm)), held to 50 (the slope table's reach).
int MP_StreakRadius(const MP_Params* params);
// Row pre-pass into the float luminance plane (vars.image, vars.plane).
void MP_StreakLuminance(MP_Params* params);
// Slope weights for vars.R and the gradient pass (vars.image, vars.plane ->
// vars.field), the window's rows prepared for `kernel`'s radius.
void MP_StreakGradient(const char* kernel, MP_Params* params);
// Five box blurs of radius B over the two slope channels (B <= 0: none).
void MP_StreakSmooth(uint16_t* field, int w, int h, int B);
// The smoothing radius trunc(25 * slider * sqrt(psf)), slider held to 0..1.
int MP_StreakSmoothRadius(float slider, const MP_Params* params);
// The random vector field: seed, then vx, vy per pixel row by row.
void MP_StreakRandomField(int16_t* field, int w, int h);
// Step budget: multiplications of I0 by d until below 0.0001, at most cap.
int MP_StreakBudget(float I0, float d, int cap);
// The unit colour of a colour row: (r, g, b) / sqrt(max(r^2 + g^2 + b^2, 0.001)).
void MP_StreakUnitColour(const float* rgb, float c[3]);
// A transposition: pixel (x, y) of a w x h picture to x * h + y, or back.
void MP_StreakTranspose(const uint16_t* in, uint16_t* out, int w, int h, bool back);
// Runs a merge pass in n bands over the h rows, no message.
void MP_StreakMerge(MP_TaskFunc fn, MP_Params* params, int h);
