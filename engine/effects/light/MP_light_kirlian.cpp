// The streak-field engine and its reference user, the Kirlian glow ("Kirlian
// Leuchten"): the picture's local contrast is flattened first, the gradient
// field of the flattened picture tells every pixel where its streak runs and
// how long, and each streak drops fading light from the pixel's colour
// towards the tint into a glow buffer that is normalised and added back.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "effects/light/MP_light_drivers.h"
#include "core/MP_paramrows.h"
#include "effects/frame/MP_effect_args.h"
#include "effects/light/MP_light_rows.h"
#include "effects/light/MP_light_streaks.h"
#include "effects/sharpen/MP_sharpen_rows.h"
#include "effects/sharpen/MP_sharpen.h"

// Holds the one block of state that the passes read through tp.vars, so only one streak run may
// use it at a time. A driver fills it in step with the work: picture, plane and field pointers
// first, then luminance, gradient and smoothing, then random field, accumulator and streak
// constants. The streak tasks add fixed-point light to the accumulator, which is turned into
// floats in its own memory, scaled, and read by a merge pass. Each step reads what the one before
// it finished, so the order cannot be changed.
MP_StreakVars MP_streakVars;

// ---- engine: the maths ------------------------------------------------------------------------

namespace {

// Clamps to 0..1 and truncates to 16 bits. The neutral value 0.5 becomes 32767 (32767.5 cut off),
// which is the zero point the streaks later subtract from field entries.
inline uint16_t quant(float v)
{
    if (v < 0.0f)
        return 0;
    if (v > 1.0f)
        return 65535;
    return (uint16_t)(int)(v * 65535.0f);
}

// The gradient field entry of pixel (x, y).
void gradientPixel(const MP_StreakVars& v, const MP_Params* p, int x, int y, uint16_t* out)
{
    // Compares the centre's luminance with its neighbours in a window of R rows up and down. The
    // three outputs are horizontal slope, contrast and vertical slope, each stored around 0.5 so
    // that negative values survive in unsigned words.
    const int w = v.width, h = v.height, R = v.R;
    const uint16_t* px = v.image + ((size_t)y * (size_t)w + (size_t)x) * 3;
    const float Lc = (float)px[0] * MP_FX_UNIT * p->lumr + (float)px[1] * MP_FX_UNIT * p->lumg +
                     (float)px[2] * MP_FX_UNIT * p->lumb;
    float Sx = 0.0f, Ax = 0.0f, Sd = 0.0f, Sy = 0.0f, Ay = 0.0f;
    int C = 0;
    // Clips the window to the picture: with y = 2, R = 5 and a tall picture, m runs from -2 to 5.
    // Row m = 0 is included for each pixel.
    const int m0 = -R > -y ? -R : -y, m1 = R < h - 1 - y ? R : h - 1 - y;
    for (int m = m0; m <= m1; ++m) {
        // Entry 500 + m is the half width of window row m. Limiting it to R keeps o inside the
        // range for which the slope weights were filled.
        int N = p->lx[500 + m];
        N = N < 0 ? 0 : (N > R ? R : N);
        const int o0 = -N > -x ? -N : -x, o1 = N < w - 1 - x ? N : w - 1 - x;
        const float* row = v.plane + (size_t)(y + m) * (size_t)w;
        float rowSum = 0.0f;
        for (int o = o0; o <= o1; ++o) {
            const float D = Lc - row[x + o];
            Sx += D * MP_EffectSlopeWeight(o);
            Ax += MP_EffectSlopeWeightAbs(o);
            rowSum += D;
        }
        // N is at least 0, so offset 0 is always counted and cm is at least 1.
        const int cm = o1 - o0 + 1;
        Sd += rowSum;
        C += cm;
        // The vertical weight is the same along a whole row, so it is applied once to the row sum
        // instead of to each pixel.
        Sy += MP_EffectSlopeWeight(m) * rowSum;
        Ay += (float)cm * MP_EffectSlopeWeightAbs(m);
    }
    // Dividing by the sum of absolute weights keeps slopes in clipped border windows on the same
    // scale as those inside. A normalised slope of 0.02 becomes 0.7. The test avoids a division by
    // zero when the window has no width.
    const float gx = Ax > 0.0f ? 10.0f * Sx / Ax + 0.5f : Sx + 0.5f;
    const float gy = Ay > 0.0f ? 10.0f * Sy / Ay + 0.5f : Sy + 0.5f;
    const float Cf = (float)C;
    // Mean difference relative to the centre's brightness, halved around 0.5: a centre of 0.5 that
    // is on average 0.1 brighter than its window gives about 0.6. The 0.001 keeps a black centre
    // from dividing by zero.
    const float contrast = Sd / (Lc + 0.001f) * (C > 0 ? 1.0f / Cf : Cf) * 0.5f + 0.5f;
    out[0] = quant(gx);
    out[1] = quant(contrast);
    out[2] = quant(gy);
}

}  // namespace

// ---- engine: passes -----------------------------------------------------------------------------

void MP_TaskPre2_calcPixelKirlian(TaskFuncParams tp)
{
    // The whole plane must be written before the gradient pass starts, because a pixel's window
    // reaches into rows that belong to other tasks.
    const MP_StreakVars& v = *(const MP_StreakVars*)tp.vars;
    const size_t end = (size_t)tp.end * (size_t)v.width;
    for (size_t i = (size_t)tp.first * (size_t)v.width; i < end; ++i)
        v.plane[i] = (float)MP_EffectLuminance(v.image + i * 3, nullptr, tp.params) * MP_FX_UNIT;
}

void MP_Task_calcPixelKirlianData(TaskFuncParams tp)
{
    // Tasks share the plane for reading but write only the field entries of their own rows, so row
    // ranges may run in any order.
    const MP_StreakVars& v = *(const MP_StreakVars*)tp.vars;
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < v.width; ++x)
            gradientPixel(v, tp.params, x, y, v.field + ((size_t)y * (size_t)v.width + (size_t)x) * 3);
}

void MP_Task_calcPixelKirlianMergeAdditiveReduced(TaskFuncParams tp)
{
    const MP_StreakVars& v = *(const MP_StreakVars*)tp.vars;
    const size_t w = (size_t)v.width;
    for (size_t i = (size_t)tp.first * w * 3; i < (size_t)tp.end * w * 3; ++i) {
        // The flattened picture, weighted by W, plus the glow, capped at white: 0.6 at W = 0.5
        // plus 0.9 of glow gives 1.2 and is stored as 1. The source is not read, so this pass fits
        // only when neither blending nor a mask is wanted.
        const float e = (float)v.reduced[i] * MP_FX_UNIT * v.W + v.glow[i];
        v.destination[i] = MP_fxStoreClamped(e < 1.0f ? e : 1.0f);
    }
}

void MP_Task_calcPixelKirlianMergeAdditive(TaskFuncParams tp)
{
    const MP_StreakVars& v = *(const MP_StreakVars*)tp.vars;
    MP_EffectFrameVars f;
    f.width = v.width;
    f.height = v.height;
    f.source = v.source;
    f.destination = v.destination;
    f.blend_mode = v.blend_mode;
    f.opacity = v.opacity;
    // The callback yields the same capped sum as the reduced pass and ignores the source colour it
    // is handed; blend mode, opacity and geometry row travel in f.
    MP_EffectFullRows(f, tp.params, v.geometry_row, tp.first, tp.end, [&](MP_float3, size_t i) {
        float e[3];
        for (int ch = 0; ch < 3; ++ch) {
            const float t = (float)v.reduced[i * 3 + ch] * MP_FX_UNIT * v.W + v.glow[i * 3 + ch];
            e[ch] = t < 1.0f ? t : 1.0f;
        }
        return MP_float3{e[0], e[1], e[2]};
    });
}

namespace {
// E of the alpha merge for pixel (x, y); S from the merge's source.
inline MP_float3 alphaEffect(const MP_StreakVars& v, MP_float3 S, int x, int y)
{
    // The glow is indexed column by column here (x * height + y), unlike in the additive merges,
    // so a caller of the alpha passes must supply it in that layout.
    const float* G = v.glow + ((size_t)x * (size_t)v.height + (size_t)y) * 3;
    // Glow counts less on bright pixels: with a = 1, S = 0.2 and G = 0.1 in each channel, t = 1.3
    // / 1.6 = 0.81 and E = 0.28. The added 1 keeps a black source from dividing by zero.
    const float t = (v.a * (G[0] + G[1] + G[2]) + 1.0f) / (S.x + S.y + S.z + 1.0f);
    return MP_float3{S.x + v.a * G[0] * t, S.y + v.a * G[1] * t, S.z + v.a * G[2] * t};
}
}  // namespace

void MP_Task_calcPixelKirlianMergeAlphaReduced(TaskFuncParams tp)
{
    // Writes E directly, without blend mode or opacity.
    const MP_StreakVars& v = *(const MP_StreakVars*)tp.vars;
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < v.width; ++x) {
            const size_t i = (size_t)y * (size_t)v.width + (size_t)x;
            const MP_float3 E = alphaEffect(v, MP_fxLoad(v.source + i * 3), x, y);
            uint16_t* o = v.destination + i * 3;
            o[0] = MP_fxStoreClamped(E.x);
            o[1] = MP_fxStoreClamped(E.y);
            o[2] = MP_fxStoreClamped(E.z);
        }
}

void MP_Task_calcPixelKirlianMergeAlpha(TaskFuncParams tp)
{
    const MP_StreakVars& v = *(const MP_StreakVars*)tp.vars;
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < v.width; ++x) {
            const size_t i = (size_t)y * (size_t)v.width + (size_t)x;
            // S is loaded once because it serves both as the base of the effect and as the lower
            // layer of the blend.
            const MP_float3 S = MP_fxLoad(v.source + i * 3);
            const MP_float3 E = alphaEffect(v, S, x, y);
            MP_fxStore3(v.destination + i * 3, MP_calcLayerMethodOpacity(v.blend_mode, S, E, v.opacity));
        }
}

void MP_Task_calcPixelKirlianMergeDarkenReduced(TaskFuncParams tp)
{
    const MP_StreakVars& v = *(const MP_StreakVars*)tp.vars;
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < v.width; ++x) {
            const size_t i = (size_t)y * (size_t)v.width + (size_t)x;
            // One glow value per pixel here, not three, again stored column by column.
            const float g = v.glow[(size_t)x * (size_t)v.height + (size_t)y];
            // The square root lifts weak glow: g = 0.03 gives e = 0.7, so 70 % source and 30 % of
            // colour c. From g = 1/3 on, e reaches 0 and the colour replaces the source entirely.
            const float e = 1.0f - std::sqrt(3.0f * g);
            const float wi = e < 0.0f ? 0.0f : e;
            const float wc = e < 0.0f ? 1.0f : 1.0f - e;
            const MP_float3 S = MP_fxLoad(v.source + i * 3);
            const MP_float3 E{S.x * wi + v.c[0] * wc, S.y * wi + v.c[1] * wc, S.z * wi + v.c[2] * wc};
            // Unlike the other two reduced passes, this one does apply blend mode and opacity.
            MP_fxStore3(v.destination + i * 3, MP_calcLayerMethodOpacity(v.blend_mode, S, E, v.opacity));
        }
}

namespace {
struct ScaleVars {
    float* glow;
    size_t count;
    float f;
};
// Static because the tasks read it through a pointer; it must stay unchanged until they have been
// waited for.
ScaleVars s_scale;
void MP_Task_streakScale(TaskFuncParams tp)
{
    const ScaleVars& v = *(const ScaleVars*)tp.vars;
    const size_t n = (size_t)tp.count;
    // Neighbouring shares use the same bound, so nothing is missed or scaled twice: 10 values over
    // 3 tasks split into 0..3, 3..6 and 6..10, end excluded.
    const size_t a = v.count * (size_t)tp.index / n, b = v.count * ((size_t)tp.index + 1) / n;
    for (size_t i = a; i < b; ++i)
        v.glow[i] *= v.f;
}
}  // namespace

// Converts in place and returns the largest value, or 0 if none is positive. Entry i is read from
// byte 8i and written at byte 4i, so a write never reaches an unread sum; this holds only when
// going upwards in one thread. Afterwards only the first half of the buffer holds valid floats.
float MP_StreakGlowToFloat(void* accum, size_t count)
{
    unsigned char* bytes = static_cast<unsigned char*>(accum);
    float M = 0.0f;
    for (size_t i = 0; i < count; ++i) {
        int64_t q;
        std::memcpy(&q, bytes + i * 8, 8);
        const float g = (float)((double)q * (1.0 / MP_STREAK_FIXED));
        std::memcpy(bytes + i * 4, &g, 4);
        if (g > M)
            M = g;
    }
    return M;
}

void MP_StreakScaleGlow(float* glow, size_t count, float f, MP_Params* params)
{
    s_scale = ScaleVars{glow, count, f};
    TaskFuncParams tp{};
    tp.params = params;
    tp.vars = &s_scale;
    const int n = MP_UI_GetIdealThreadCount();
    for (int j = 0; j < n; ++j) {
        tp.index = j;
        tp.count = n;
        C_AddTask(MP_Task_streakScale, tp);
    }
    // Callers use the scaled glow right after this returns, and s_scale may be overwritten by the
    // next call.
    C_WaitTasks();
}

int MP_pre_calcPixelKirlianLocalContrast(unsigned int w, unsigned int h, unsigned short* src, unsigned short* dst,
                                         unsigned int srcBpp, unsigned int dstBpp, const MP_Params* params)
{
    return MP_EffectRunStage(
        [](unsigned int ww, unsigned int hh, unsigned short* s, unsigned short* d, unsigned int sb, unsigned int db,
           MP_Params* p) { return MP_LocalContrastQuiet((int)ww, (int)hh, s, d, sb, db, p); },
        w, h, src, dst, srcBpp, dstBpp, params, [](MP_Params& c) {
            using namespace LocalContrastRows;
            // Read as pairs of position and value, the curve is flat at 1 over the whole range.
            const float spline[12] = {0.0f, 1.0f, 0.2f, 1.0f, 0.4f, 1.0f, 0.6f, 1.0f, 0.8f, 1.0f, 1.0f, 1.0f};
            MP_ParamRowWriter(c)
                .slider(Radius, 0.2f)
                .slider(Strength, 0.0f)
                .spline(Mask, spline)
                .layer(Layer)
                .clear(Shapes);
        });
}

int MP_StreakRadius(const MP_Params* params)
{
    // Limited to 1..50: a scale product of 4 would ask for 100 and gets 50. The upper limit keeps
    // the window lookups at 500 + m between 450 and 550.
    int R = MP_fxSatInt(25.0f * params->previewscalingfactor * params->unit_kernel_multiplier);
    return R < 1 ? 1 : (R > 50 ? 50 : R);
}

void MP_StreakLuminance(MP_Params* params)
{
    // Needs width, height, image and plane to be set in MP_streakVars beforehand.
    MP_EffectRowPrePass(MP_TaskPre2_calcPixelKirlian, &MP_streakVars, params, MP_streakVars.height);
}

void MP_StreakGradient(const char* kernel, MP_Params* params)
{
    // Window and weights are prepared for the same R that the gradient tasks read; differing radii
    // would make them use weights that were not filled for them.
    MP_EffectExtendWindow(kernel, params, MP_streakVars.R);
    MP_EffectFillSlopeWeights(MP_streakVars.R);
    MP_EffectMainPass(MP_Task_calcPixelKirlianData, &MP_streakVars, params, MP_streakVars.height, 0);
}

int MP_StreakSmoothRadius(float slider, const MP_Params* params)
{
    return MP_fxSatInt(25.0f * MP_fxFraction(slider) * MP_lightRootScale(params));
}

void MP_StreakSmooth(uint16_t* field, int w, int h, int B)
{
    // A smoothing slider at 0 ends here and leaves the field as it is.
    if (B <= 0)
        return;
    if (B > w + h)
        B = w + h;  // the blur caps its radius at the width anyway; keeps 5 B in range
    MP_MT_BlurUnsignedShort3RBBufferKernelSize(5 * B, 5, w, h, field, field, 6, 6);
}

void MP_StreakRandomField(int16_t* field, int w, int h)
{
    // The fixed seed, together with drawing in one thread in row order, gives the same field for
    // the same picture size on each run.
    MP_UI_SetRandomSeed(MP_LIGHT_SEED);
    const size_t n = (size_t)w * (size_t)h;
    for (size_t i = 0; i < n; ++i) {
        field[i * 2] = (int16_t)(2 * MP_rand() - 32767);
        field[i * 2 + 1] = (int16_t)(2 * MP_rand() - 32767);
    }
}

// Counts the steps until the intensity falls below 0.0001: I0 = 0.001 with d = 0.5 passes 0.0005,
// 0.00025 and 0.000125 and stops at 0.0000625, so 4. The cap ends the loop when d is 1 or more and
// the light never fades. The negated tests also stop on NaN.
int MP_StreakBudget(float I0, float d, int cap)
{
    if (!(I0 >= 0.0001f))
        return 0;
    int n = 0;
    float x = I0;
    while (n < cap) {
        x *= d;
        ++n;
        if (!(x >= 0.0001f))
            break;
    }
    return n;
}

void MP_StreakUnitColour(const float* rgb, float c[3])
{
    const float r = MP_fxSlider(rgb[0]), g = MP_fxSlider(rgb[1]), b = MP_fxSlider(rgb[2]);
    const float q = r * r + g * g + b * b;
    // The floor under q makes black come out as 0 in each channel instead of 0 / 0. Three channels
    // of 1 give 0.577 each.
    const float n = std::sqrt(q > 0.001f ? q : 0.001f);
    c[0] = r / n;
    c[1] = g / n;
    c[2] = b / n;
}

void MP_StreakTranspose(const uint16_t* in, uint16_t* out, int w, int h, bool back)
{
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // r is the row-wise and c the column-wise position of the same pixel: with w = 4, h =
            // 3, pixel (2, 1) is number 6 in one and 7 in the other. w and h keep their meaning in
            // both directions, and in and out must be separate buffers.
            const size_t r = ((size_t)y * (size_t)w + (size_t)x) * 3, c = ((size_t)x * (size_t)h + (size_t)y) * 3;
            const uint16_t* s = in + (back ? c : r);
            uint16_t* d = out + (back ? r : c);
            d[0] = s[0], d[1] = s[1], d[2] = s[2];
        }
}

void MP_StreakMerge(MP_TaskFunc fn, MP_Params* params, int h)
{
    MP_EffectRowPrePass(fn, &MP_streakVars, params, h);
}

// ---- Kirlian streaks ------------------------------------------------------------------------------

namespace {

void kirlianStreak(const MP_StreakVars& v, int Lmax, float s, float uu, float kk, int x, int y)
{
    const int w = v.width, h = v.height;
    const size_t i = (size_t)y * (size_t)w + (size_t)x;
    const uint16_t* g = v.field + i * 3;
    // Streak length grows with the contrast's distance from neutral, in either direction; the
    // 0.005 leaves nearly flat areas without streaks. A stored contrast of 0.51 gives 0.015 * s *
    // 5000 = 75 s.
    const float lf = (std::fabs((float)g[1] * MP_FX_UNIT - 0.5f) * 2.0f - 0.005f) * s * 5000.0f;
    if (!(lf >= 1.0f))
        return;
    const float len = (float)Lmax < lf ? (float)Lmax : lf;
    const int steps = (int)len;
    const float dx = ((float)g[0] * MP_FX_UNIT - 0.5f) * v.b * 2.0f;
    const float dy = ((float)g[2] * MP_FX_UNIT - 0.5f) * v.b * 2.0f;
    const uint16_t* px = v.reduced + i * 3;
    float col[3], step[3];
    for (int ch = 0; ch < 3; ++ch) {
        col[ch] = (float)px[ch] * MP_FX_UNIT;
        // Spread over the streak's length, so the colour approaches the tint just as the streak
        // ends.
        step[ch] = (v.c[ch] - col[ch]) / len;
    }
    float I = v.I0;
    float xf = (float)x, yf = (float)y;
    // Without cohesion and turbulence the direction never changes, so the random field and the
    // gradients along the way need not be read.
    const bool straight = std::fabs(v.k) < 0.001f && v.u < 0.001f;
    float vx = dx, vy = dy;
    for (int k = 0; k < steps; ++k) {
        const int px0 = MP_fxSatInt(xf), py0 = MP_fxSatInt(yf);
        // Only straight streaks are checked here; bent ones test each new coordinate before they
        // come round again. Together the two checks keep the cell index inside the picture.
        if (straight && (px0 < 0 || px0 >= w || py0 < 0 || py0 >= h))
            return;
        int64_t* cell = v.accum + ((size_t)py0 * (size_t)w + (size_t)px0) * 3;
        for (int ch = 0; ch < 3; ++ch)
            MP_streakDeposit(cell + ch, col[ch] * I);
        if (k == steps - 1)
            return;
        if (straight) {
            xf += dx;
            yf += dy;
        } else {
            const size_t j = (size_t)py0 * (size_t)w + (size_t)px0;
            const int16_t* r = v.random + j * 2;
            const uint16_t* gg = v.field + j * 3;
            // The step itself is changed, so bends build up along the way. Subtracting 32767
            // removes the stored zero point, and both axes use the cell just left, not the new
            // one.
            vx += (float)r[0] * uu + ((float)gg[0] - 32767.0f) * kk;
            xf += vx;
            const int nx = MP_fxSatInt(xf);
            if (nx < 0 || nx >= w)
                return;
            vy += (float)r[1] * uu + ((float)gg[2] - 32767.0f) * kk;
            yf += vy;
            const int ny = MP_fxSatInt(yf);
            if (ny < 0 || ny >= h)
                return;
        }
        I *= v.d;
        for (int ch = 0; ch < 3; ++ch)
            col[ch] += step[ch];
    }
}

}  // namespace

void MP_Task_calcPixelKirlianStreaks(TaskFuncParams tp)
{
    const MP_StreakVars& v = *(const MP_StreakVars*)tp.vars;
    // Half the fourth root of the area, so lengths grow with picture size more slowly than its
    // sides: 1600 x 1600 gives 20.
    const float s = 0.5f * std::sqrt(std::sqrt((float)v.width * (float)v.height));
    const int Lmax = MP_StreakBudget(v.I0, v.d, 5000);
    const float uu = v.u * MP_FX_UNIT, kk = v.k * MP_FX_UNIT;
    // Task j takes a contiguous block of columns: neighbouring streaks then
    // land in one task's cache lines instead of every task's. The fixed-point
    // sum does not depend on which task deposits what.
    const int x0 = (int)((int64_t)v.width * tp.index / tp.count), x1 = (int)((int64_t)v.width * (tp.index + 1) / tp.count);
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = x0; x < x1; ++x)
            kirlianStreak(v, Lmax, s, uu, kk, x, y);
}

// ---- driver ---------------------------------------------------------------------------------------

namespace {

// Stripes of T = max(1, trunc(h / (8 n))) rows, n interleaved column sets
// each, a wait and a progress message after each stripe.
void streakStripes(MP_TaskFunc fn, MP_Params* params, int h)
{
    const int n = MP_UI_GetIdealThreadCount();
    // T is the number of stripes: h = 1000 with 8 threads gives 15 stripes of about 67 rows.
    int T = h / (8 * n);
    if (T < 1)
        T = 1;
    TaskFuncParams tp{};
    tp.params = params;
    tp.vars = &MP_streakVars;
    int start = 0;
    for (int t = 1; t <= T; ++t) {
        int end = (int)((float)t / (float)T * (float)h);
        end = end > h ? h : end;
        // The last stripe is set to h exactly, so float rounding cannot drop the bottom rows.
        if (t == T)
            end = h;
        // An empty stripe is skipped without moving start, so its rows go to the next one.
        if (end > start) {
            for (int j = 0; j < n; ++j) {
                tp.first = start;
                tp.end = end;
                tp.index = j;
                tp.count = n;
                C_AddTask(fn, tp);
            }
            C_WaitTasks();
            C_AddMessage(_category, _progressstart + (float)end / (float)h * _progressdelta);
            start = end;
        }
    }
}

}  // namespace

int MP_calcPixelKirlian(unsigned int width, unsigned int height, unsigned short* source, unsigned short* destination,
                        unsigned int sbpp, unsigned int dbpp, MP_Params* params)
{
    using namespace KirlianRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    (void)dbpp;
    const int w = (int)width, h = (int)height;
    const auto& p = params->p;
    MP_LightTimer timer;
    timer.start();
    const int R = MP_StreakRadius(params);
    uint16_t* reduced = MP_EffectAllocPicture(w, h, 6);
    if (!reduced)
        return -1;
    if (MP_pre_calcPixelKirlianLocalContrast(width, height, source, reduced, sbpp, 6, params) != 0) {
        std::free(reduced);
        return -1;
    }
    timer.line("%8.2f ms reduce LocalContrast\r\n");

    float* plane = static_cast<float*>(MP_EffectScratch(w, h, 4));
    // Each allocation is tried only if the one before succeeded, so testing glowMem covers all
    // three. The scratch plane is not part of release.
    uint16_t* field = plane ? MP_EffectAllocPicture(w, h, 6) : nullptr;
    void* glowMem = field ? MP_EffectAlloc(w, h, 24) : nullptr;
    auto release = [&] {
        std::free(field);
        std::free(glowMem);
        std::free(reduced);
    };
    if (!glowMem) {
        release();
        return -1;
    }
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0) {
        release();
        return -1;
    }
    MP_StreakVars& v = MP_streakVars;
    // Clears what an earlier run left behind, since the block is shared.
    v = MP_StreakVars{};
    v.width = w;
    v.height = h;
    v.R = R;
    v.image = reduced;
    v.reduced = reduced;
    v.source = source;
    v.destination = destination;
    v.plane = plane;
    v.field = field;
    MP_StreakLuminance(params);
    MP_EffectFillSlopeWeights(R);
    timer.line("%8.2f ms create tables\r\n");
    MP_StreakGradient("MP_calcPixelKirlian", params);
    timer.line("%8.2f ms create gradient data\r\n");
    MP_StreakSmooth(field, w, h, MP_StreakSmoothRadius(p[Smoothing][0], params));
    timer.line("%8.2f ms smooth gradient data\r\n");
    // The gradient pass, the last reader of plane, is done by now, so scratch memory may be reused
    // here.
    int16_t* random = static_cast<int16_t*>(MP_EffectScratch(w, h, 4));
    if (!random) {
        release();
        return -1;
    }
    MP_StreakRandomField(random, w, h);
    timer.line("%8.2f ms create random vector field\r\n");

    const float rs = MP_lightRootScale(params);
    const float psf = params->previewscalingfactor;
    const float p1 = MP_fxFraction(p[Length][0]), p2 = MP_fxFraction(p[Glow][0]);
    // The streaks add to the accumulator, three 8-byte sums per pixel, so it has to start at zero.
    std::memset(glowMem, 0, (size_t)w * (size_t)h * 24u);
    v.random = random;
    v.accum = static_cast<int64_t*>(glowMem);
    // With rs = 1, I0 runs from 0.001 to 0.013 and d from 0.989 to 0.999, which gives streak
    // limits from about 209 to just under 5000 steps. A larger rs can lift d to 1 or beyond, where
    // only the cap ends a streak.
    v.I0 = (p2 / rs) * 2.0f * 0.006f + 0.001f;
    v.d = std::sqrt(p1) * rs * 0.01f + 0.989f;
    // The slider turns the direction round: 0 gives 1, 1 gives -1, and 0.5 gives 0, where streaks
    // get no starting step. k takes the opposite sign of b, so cohesion keeps its sense when the
    // direction flips.
    v.b = (1.0f - MP_fxSlider(p[Base][0])) * 2.0f - 1.0f;
    v.k = -MP_sign(v.b) * (MP_fxSlider(p[Cohesion][0]) * 2.0f - 1.0f) * 0.02f;
    v.u = 0.02f * MP_fxSlider(p[Turbulence][0]);
    MP_StreakUnitColour(&p[Hue][2], v.c);
    v.W = MP_fxSlider(p[Original][0]);
    v.blend_mode = (int)MP_fxSlider(p[Layer][0]);
    v.opacity = MP_fxSlider(p[Layer][1]) * 0.01f;
    streakStripes(MP_Task_calcPixelKirlianStreaks, params, h);
    std::free(field);
    // The streaks were the field's last reader; the null pointer keeps release from freeing it a
    // second time.
    field = nullptr;
    timer.line("%8.2f ms calc streaks\r\n");

    const size_t count = (size_t)w * (size_t)h * 3u;
    const float M = MP_StreakGlowToFloat(glowMem, count);
    const float f = MP_streakNormFactor(M, p2 * p2 * 12.0f * (1.0f + psf) + 0.25f);
    // Glow and accumulator are the same memory, which now holds floats, so the accumulator pointer
    // is cleared.
    v.glow = static_cast<float*>(glowMem);
    v.accum = nullptr;
    MP_StreakScaleGlow(v.glow, count, f, params);
    timer.line("%8.2f ms normalize glow - %f\r\n", f);
    // The pass that skips the source is taken only for blend mode 0, full opacity and no geometry
    // mask.
    const bool full = v.blend_mode > 0 || v.opacity < 1.0f || params->geometry_needed != 0;
    MP_StreakMerge(full ? MP_Task_calcPixelKirlianMergeAdditive : MP_Task_calcPixelKirlianMergeAdditiveReduced,
                   params, h);
    timer.line("%8.2f ms merge\r\n");
    // Must follow the merge, which still reads both the flattened picture and the glow.
    release();
    return 0;
}
