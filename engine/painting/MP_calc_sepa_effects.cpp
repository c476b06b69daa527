/*
 * Applies the masked picture effects of one painting pass to 16-bit RGB pixels, in place in the
 * destination image. A driver puts its parameters into one shared variable block and hands a band
 * task to a range pass, which gives the task its rows; the task then visits the rectangle's pixels
 * whose mask is above zero. MP_UI_CalcSPEffects runs the whole chain: it resets the rectangle from
 * the source image, then applies the standard effects, the textures and the composites. Each step
 * reads what the previous ones left in the destination, so their order shapes the result.
 */
#include "painting/MP_calc_sepa_effects.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/MP_calc.h"
#include "blocks/MP_calc_blur.h"
#include "blocks/MP_interpol.h"

namespace {

// Pass variables of this file's drivers.
struct SePaEffectVars {
    // All picture buffers are W x H with three interleaved channels, so pixel (x, y) starts at (y
    // * W + x) * 3.
    int W, H;          // picture
    int MW, MH;        // masks
    int x0, x1;        // columns of the rectangle
    // Picture column to mask column, one entry per picture column; rowMap does the same for rows.
    // They let masks have another size than the picture.
    const int* colMap;
    const int* rowMap;
    const unsigned short* mask;
    int S;             // intensity in 1/16,384
    unsigned short* dest;
    const unsigned short* src;
    const unsigned short* hdr;
    // What it holds depends on the step: one value per pixel for a luminance map, three for a
    // blurred copy. The texture pass puts the luminance in the first W * H values and the gradient
    // pairs in the 2 * W * H behind it, which fills the buffer exactly.
    unsigned short* work;   // luminance map (W x H) or blurred copy
    int lx0, lx1;           // columns of a luminance or gradient pass
    // textures
    const unsigned char* texture;
    // Three bytes per texel: horizontal slope, brightness, vertical slope. The slopes are coded
    // around 128.
    unsigned char* relief;
    int TW, TH;
    int reliefHalf, reliefShift;
    // Used by two table passes: for the highlight table of the textures and for the brightness
    // curve of the composites.
    float exponent;
    float scale, specularity, luminance, structure, distortH, distortV, colourSource;
    // composites
    const unsigned short* picture;
    int tiling;
    // Sampling step factors and offsets relative to the composite picture; a factor above 1 covers
    // more of the picture and so shows it smaller.
    float ax, ay, sh, sv;
};

// One block serves every driver, and fields a driver does not set keep their last value. The
// drivers change it again right after a pass, so a pass must have ended by then and two drivers
// must not run at the same time.
SePaEffectVars s_vars;
TaskFuncParams s_taskParams;

// Copies the default task parameters and points them at s_vars. The tasks get a pointer, not a
// copy, so they see the block as it stands while they run.
TaskFuncParams taskParams()
{
    TaskFuncParams tp = s_taskParams;
    tp.vars = &s_vars;
    return tp;
}

inline const SePaEffectVars& varsOf(const TaskFuncParams& tp) { return *static_cast<SePaEffectVars*>(tp.vars); }

// ---- per-pixel arithmetic ---------------------------------------------------------

struct Weights {
    int a;     // blend weight in 1/16,384
    float s;   // strength 0..1
    float s2;  // half strength
};

// With m = 65535 and S = 16384 the product is 1,073,725,440, which still fits an int. It gives a =
// 16383, s = 1.0 and s2 just under 0.5. A small product gives a = 0 although the mask is set: m =
// 3 at full intensity is 49,152, and >> 16 leaves nothing.
inline Weights weightsOf(int m, int S)
{
    const int mS = m * S;
    return Weights{mS >> 16, (float)(mS >> 14) / 65535.0f, (float)(mS >> 15) / 65535.0f};
}

// Takes a from 0 to 16383, so at full weight one part in 16,384 of the old value stays: c = 0 and
// o = 65535 give 65531. The two weights sum to 16384, which keeps the result in 16 bits.
inline unsigned short blend14(int c, int o, int a) { return (unsigned short)(((16384 - a) * c + a * o) >> 14); }

// The range test comes before the cast, since converting an out-of-range float to an integer is
// undefined. Fractions are cut off, not rounded.
inline unsigned short toChannel(float v) { return v > 65535.0f ? 65535 : v < 0.0f ? 0 : (unsigned short)(int)v; }

// Darkening: a blend towards the fourth power.
inline unsigned short darken(int c, float s)
{
    // For u = 0.5 and s = 1 the result is about 0.062. The fourth power is never above u within
    // 0..1, so no clamp is needed. The factor 0.999 takes full white slightly down as well, to
    // 65273 at s = 1.
    const float u = (float)c / 65535.0f;
    float t = 0.999f * u;
    t = t * t;
    t = t * t;
    return (unsigned short)(int)((s * t + (1.0f - s) * u) * 65535.0f);
}

// Brightening: a blend towards the fourth root.
inline unsigned short brighten(int c, float s)
{
    const float u = (float)c / 65535.0f;
    // The offset of 0.001 moves the index range to 65 for black and 65535 for white, so the lookup
    // stays inside 16 bits and black is lifted too.
    const float q = MP_qurt_table[(int)((0.999f * u + 0.001f) * 65535.0f)];
    return (unsigned short)(int)((s * q + (1.0f - s) * u) * 65535.0f);
}

// Pushes a channel away from the pixel's mean by up to twice its distance. With c = 40000, mean =
// 30000 and a = 8192 the shifted product is 5000, so the result is 50000. Distances can triple,
// hence the clamp.
inline unsigned short moreColour(int c, int mean, int a)
{
    return (unsigned short)std::clamp(c + 2 * (((c - mean) * a) >> 14), 0, 65535);
}

// The counterpart pulls the channel towards the mean: the same numbers give 35000. The result lies
// between c and mean and needs no clamp.
inline unsigned short lessColour(int c, int mean, int a) { return (unsigned short)((c * (16384 - a) + mean * a) >> 14); }

// Local contrast: all channels scaled by one factor, so the colour ratios stay.
inline void localContrast(unsigned short* px, float Lb, float t, bool more)
{
    // Lb is the blurred brightness around the pixel and t the strength. The 0.001 terms here and
    // in Q keep the divisions defined for black surroundings and black pixels.
    const float R = px[0], G = px[1], B = px[2];
    const float Y = (R + G + B) * 0.333333f;
    const float ratio = Y / (Lb + 0.001f);
    float D, F;
    if (more) {
        // The gain is applied in two rounds, the second using the ratio as already changed by the
        // first. For Y twice Lb and t = 0.5, D is 1.5 and F is 1.5 * (0.5 + 0.5 * 1.5 * 2) = 3. A
        // pixel as bright as its surroundings gets a factor of about 1 in both branches.
        D = 1.0f - t + t * ratio;
        F = D * (1.0f - t + t * D * ratio);
    } else {
        D = 1.0f + t - t * ratio;
        F = D * (1.0f + t - t * D * ratio);
    }
    // Damps large jumps: the further the new brightness X is from Y, the smaller E gets and the
    // closer g moves to 1. Continuing with Y at mid grey, F = 3 caps X at 65535, E becomes 0.5 and
    // g becomes 2.
    const float X = std::min(F * Y, 65535.0f);
    const float E = 1.0f - std::fabs(Y - X) / 65535.0f;
    const float g = 1.0f - E + E * F;
    // A is a parabola over brightness, 1 at mid grey and 0 at black and white, so the effect fades
    // out at both ends of the range.
    const float mid = 0.5f - Y / 65535.0f;
    const float A = 1.0f - 4.0f * mid * mid;
    const float k = 1.0f - A + A * g;
    // Turns the gain into a single factor from the channels after capping, so a channel that hits
    // white lowers the factor for all three.
    const float Q = (std::min(R * k, 65535.0f) + std::min(G * k, 65535.0f) + std::min(B * k, 65535.0f)) * 0.33333f /
                    (Y + 0.001f);
    // A negative factor (strong reduction far above the surrounding
    // brightness) gives black, not a wrapped value.
    for (int ch = 0; ch < 3; ++ch) px[ch] = toChannel((float)px[ch] * Q);
}

// Out-of-range values return early, which keeps the final cast within 16 bits for a negative or
// large factor.
inline unsigned short sharpenChannel(int c, float factor)
{
    const float v = (float)c / 65535.0f * factor;
    if (v < 0.0f) return 0;
    if (v > 1.0f) return 65535;
    return (unsigned short)(int)(v * 65535.0f);
}

// ---- band tasks: standard effects ---------------------------------------------------------

// Calls fn(x, y, m, pixel) for every pixel of the rows [first, end) and the
// rectangle's columns whose mask value m is above 0.
template <class Fn>
inline void forMasked(const SePaEffectVars& v, int first, int end, Fn fn)
{
    // The mask row is looked up once per picture row, the mask column per pixel. Only rows from
    // first to end are written, so bands with separate rows never write the same pixel. Callers
    // must supply non-empty masks and maps that stay inside them, since nothing is tested here.
    for (int y = first; y < end; ++y) {
        const unsigned short* mrow = v.mask + (size_t)v.rowMap[y] * v.MW;
        unsigned short* d = v.dest + (size_t)y * v.W * 3;
        for (int x = v.x0; x < v.x1; ++x) {
            const int m = mrow[v.colMap[x]];
            if (m > 0) fn(x, y, m, d + (size_t)x * 3);
        }
    }
}

void MP_Task_CalcSPEffects_Blur(TaskFuncParams tp)
{
    const SePaEffectVars& v = varsOf(tp);
    forMasked(v, tp.first, tp.end, [&](int x, int y, int m, unsigned short* px) {
        const int a = weightsOf(m, v.S).a;
        // Here work is the blurred copy with three channels, not a luminance map.
        const unsigned short* b = v.work + ((size_t)y * v.W + x) * 3;
        for (int ch = 0; ch < 3; ++ch) px[ch] = blend14(px[ch], b[ch], a);
    });
}

void MP_Task_CalcSPEffects_OriginalBlend(TaskFuncParams tp)
{
    const SePaEffectVars& v = varsOf(tp);
    forMasked(v, tp.first, tp.end, [&](int x, int y, int m, unsigned short* px) {
        const int a = weightsOf(m, v.S).a;
        // Weight 0 would leave the pixel unchanged, so the HDR lookup is skipped.
        if (a <= 0) return;
        const unsigned short* h = v.hdr + ((size_t)y * v.W + x) * 3;
        for (int ch = 0; ch < 3; ++ch) px[ch] = blend14(px[ch], h[ch], a);
    });
}

void MP_Task_CalcSPEffects_Expose_Neg(TaskFuncParams tp)
{
    const SePaEffectVars& v = varsOf(tp);
    forMasked(v, tp.first, tp.end, [&](int, int, int m, unsigned short* px) {
        const float s = weightsOf(m, v.S).s;
        for (int ch = 0; ch < 3; ++ch) px[ch] = darken(px[ch], s);
    });
}

void MP_Task_CalcSPEffects_Expose(TaskFuncParams tp)
{
    const SePaEffectVars& v = varsOf(tp);
    forMasked(v, tp.first, tp.end, [&](int, int, int m, unsigned short* px) {
        const float s = weightsOf(m, v.S).s;
        for (int ch = 0; ch < 3; ++ch) px[ch] = brighten(px[ch], s);
    });
}

void MP_Task_CalcSPEffects_ColorIntensity(TaskFuncParams tp)
{
    const SePaEffectVars& v = varsOf(tp);
    forMasked(v, tp.first, tp.end, [&](int, int, int m, unsigned short* px) {
        const int a = weightsOf(m, v.S).a;
        // The mean is taken before the loop, because px is overwritten channel by channel and all
        // three must move relative to the same value.
        const int mean = (px[0] + px[1] + px[2]) / 3;
        for (int ch = 0; ch < 3; ++ch) px[ch] = moreColour(px[ch], mean, a);
    });
}

void MP_Task_CalcSPEffects_ColorIntensity_Neg(TaskFuncParams tp)
{
    const SePaEffectVars& v = varsOf(tp);
    forMasked(v, tp.first, tp.end, [&](int, int, int m, unsigned short* px) {
        const int a = weightsOf(m, v.S).a;
        const int mean = (px[0] + px[1] + px[2]) / 3;
        for (int ch = 0; ch < 3; ++ch) px[ch] = lessColour(px[ch], mean, a);
    });
}

void MP_Task_CalcSPEffects_OriginalColor(TaskFuncParams tp)
{
    const SePaEffectVars& v = varsOf(tp);
    forMasked(v, tp.first, tp.end, [&](int x, int y, int m, unsigned short* px) {
        const int a = weightsOf(m, v.S).a;
        if (a <= 0) return;
        const unsigned short* h = v.hdr + ((size_t)y * v.W + x) * 3;
        // Brings the HDR pixel to the current pixel's brightness and blends that in, so colour
        // changes and brightness stays. With the current pixel at (300, 300, 300) and the HDR
        // pixel at (100, 200, 300) the factor is 900 / 600 = 1.5, which gives (150, 300, 450) at
        // full strength. The 0.001 terms cover black HDR pixels.
        const float e = 4.0f * (float)a / 65535.0f;
        const float f = e * ((float)px[0] + px[1] + px[2] + 0.001f) / ((float)h[0] + h[1] + h[2] + 0.001f);
        for (int ch = 0; ch < 3; ++ch) px[ch] = toChannel((float)h[ch] * f + (float)px[ch] * (1.0f - e));
    });
}

void MP_Task_CalcSPEffects_Details(TaskFuncParams tp)
{
    const SePaEffectVars& v = varsOf(tp);
    forMasked(v, tp.first, tp.end, [&](int x, int y, int m, unsigned short* px) {
        localContrast(px, v.work[(size_t)y * v.W + x], weightsOf(m, v.S).s, true);
    });
}

void MP_Task_CalcSPEffects_Details_Neg(TaskFuncParams tp)
{
    const SePaEffectVars& v = varsOf(tp);
    forMasked(v, tp.first, tp.end, [&](int x, int y, int m, unsigned short* px) {
        // Uses half strength, unlike the increasing variant, so t stays below 0.5 and the factor
        // turns negative only when the pixel is more than about three times as bright as its
        // surroundings.
        localContrast(px, v.work[(size_t)y * v.W + x], weightsOf(m, v.S).s2, false);
    });
}

void MP_Task_CalcSPEffects_Sharpen(TaskFuncParams tp)
{
    const SePaEffectVars& v = varsOf(tp);
    forMasked(v, tp.first, tp.end, [&](int x, int y, int m, unsigned short* px) {
        const float s = weightsOf(m, v.S).s;
        // Brightness comes from the map made before this pass, not from dest. Neighbours that are
        // already sharpened therefore do not influence this pixel, and the order of pixels and
        // bands does not matter.
        const int l = v.work[(size_t)y * v.W + x];
        int lmin = 65535, lmax = 0;
        for (int dy = -1; dy <= 1; ++dy) {
            // Clamping repeats the border row or column, so pixels at the picture's edge also get
            // nine samples.
            const size_t row = (size_t)std::clamp(y + dy, 0, v.H - 1) * v.W;
            for (int dx = -1; dx <= 1; ++dx) {
                const int L = v.work[row + std::clamp(x + dx, 0, v.W - 1)];
                lmin = std::min(lmin, L);
                lmax = std::max(lmax, L);
            }
        }
        // A flat neighbourhood keeps factor 1.
        float factor = 1.0f;
        if (lmax > lmin) {
            // A black pixel has no ratio to its surroundings (0 / 0): it stays.
            if (l == 0) return;
            // h grows with the local range and is capped at 1.5, which is reached at a range of
            // about 3277. Both branches meet there, since 1 - 1.5 is -0.5, so the cap causes no
            // jump.
            float h = (float)(lmax - lmin) * 30.0f / 65535.0f;
            float base;
            if (h > 1.5f) {
                h = 1.5f;
                base = -0.5f;
            } else {
                base = 1.0f - h;
            }
            // Compares the pixel with its neighbourhood; above 1 it gets brighter, below 1 darker.
            // With lmin = 20000 and lmax = 40000, a pixel at 40000 has a ratio of about 1.15 and a
            // full-strength factor of about 1.22, and one at 20000 has about 0.77 and 0.65. The
            // bracket is at least 32768 and l is above 0 here, so the divisor is never zero.
            const float ratio = (float)(l - (lmin >> 1)) /
                                ((float)((lmax >> 1) + 32768 - (lmin >> 1)) * (float)l / 65535.0f);
            factor = 1.0f - s + s * (base + ratio * h);
        }
        for (int ch = 0; ch < 3; ++ch) px[ch] = sharpenChannel(px[ch], factor);
    });
}

void MP_Task_CalcSPLuminanceMap(TaskFuncParams tp)
{
    const SePaEffectVars& v = varsOf(tp);
    for (int y = tp.first; y < tp.end; ++y) {
        const unsigned short* d = v.dest + (size_t)y * v.W * 3;
        unsigned short* L = v.work + (size_t)y * v.W;
        // 5461 / 16384 stands in for a third without a division. White sums to 196605, whose
        // product still fits an int, and gives 65531 instead of 65535.
        for (int x = v.lx0; x < v.lx1; ++x)
            L[x] = (unsigned short)((((int)d[x * 3] + d[x * 3 + 1] + d[x * 3 + 2]) * 5461) >> 14);
    }
}

void MP_Task_CopySourceToWork(TaskFuncParams tp)
{
    const SePaEffectVars& v = varsOf(tp);
    // Copies whole rows, not just the rectangle's columns, so a band is one contiguous block.
    const size_t row = (size_t)v.W * 3;
    std::memcpy(v.work + (size_t)tp.first * row, v.src + (size_t)tp.first * row,
                (size_t)(tp.end - tp.first) * row * sizeof(unsigned short));
}

void MP_Task_CopyRect(TaskFuncParams tp)
{
    const SePaEffectVars& v = varsOf(tp);
    for (int y = tp.first; y < tp.end; ++y) {
        const size_t at = ((size_t)y * v.W + v.x0) * 3;
        std::memcpy(v.dest + at, v.src + at, (size_t)(v.x1 - v.x0) * 3 * sizeof(unsigned short));
    }
}

// ---- band tasks: textures and composites -------------------------------------------------------

void MP_Task_CalcGradientFromLuminanceMap(TaskFuncParams tp)
{
    const SePaEffectVars& v = varsOf(tp);
    const unsigned short* L = v.work;
    // The output starts behind the luminance map. Reading and writing never overlap, so a band may
    // read rows next to its own while other bands write.
    unsigned short* G = v.work + (size_t)v.W * v.H;
    for (int y = tp.first; y < tp.end; ++y) {
        const size_t up = (size_t)std::max(y - 1, 0) * v.W, mid = (size_t)y * v.W,
                     down = (size_t)std::min(y + 1, v.H - 1) * v.W;
        for (int x = v.lx0; x < v.lx1; ++x) {
            const int l = std::max(x - 1, 0), r = std::min(x + 1, v.W - 1);
            // Right column minus left column, and below lower row minus upper row. Three
            // differences of at most 65535 shifted by 4 stay within -12288..12287, so the value
            // offset by 32768 always fits an unsigned short.
            const int gx = (((int)L[up + r] + L[mid + r] + L[down + r]) - ((int)L[up + l] + L[mid + l] + L[down + l])) >> 4;
            const int gy = (((int)L[down + l] + L[down + x] + L[down + r]) - ((int)L[up + l] + L[up + x] + L[up + r])) >> 4;
            G[(mid + x) * 2] = (unsigned short)(32768 + gx);
            G[(mid + x) * 2 + 1] = (unsigned short)(32768 + gy);
        }
    }
}

void MP_TaskPre_CalcSPEffects_Texture(TaskFuncParams tp)
{
    const SePaEffectVars& v = varsOf(tp);
    // Entries run from 0.5 at index 0 to 1.5 at index 65535, so the lighting can halve a texture
    // colour or raise it by half. A higher exponent narrows the bright part.
    for (int i = tp.first; i < tp.end; ++i) MP_temp_table[i] = std::pow((float)i / 65535.0f, v.exponent) + 0.5f;
}

void MP_TaskPreUVLum_CalcSPEffects_Texture(TaskFuncParams tp)
{
    const SePaEffectVars& v = varsOf(tp);
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < v.TW; ++x) {
            const size_t i = ((size_t)y * v.TW + x) * 3;
            // Stores the brightness in the middle byte, where the slope pass reads it. That pass
            // looks at rows of other bands, so this one must be complete for the whole texture
            // first.
            v.relief[i + 1] = (unsigned char)(((int)v.texture[i] + v.texture[i + 1] + v.texture[i + 2]) / 3);
        }
}

inline int wrap(int i, int n)
{
    // The % operator keeps the sign of i, so negative positions need n added: -1 with n = 8
    // becomes 7. n must be at least 1.
    const int r = i % n;
    return r < 0 ? r + n : r;
}

void MP_TaskPreUV_CalcSPEffects_Texture(TaskFuncParams tp)
{
    const SePaEffectVars& v = varsOf(tp);
    const int h = v.reliefHalf;
    // Wraps at the texture's borders, so the slopes continue across the seam when the texture is
    // repeated.
    auto lum = [&](int x, int y) { return (int)v.relief[((size_t)wrap(y, v.TH) * v.TW + wrap(x, v.TW)) * 3 + 1]; };
    // Flat areas give 128 and the clamp limits codes to 1..255. Without it a strong edge would
    // wrap: in the nine-wide window one side can sum to 36 * 255 = 9180, and >> 5 still leaves
    // 286.
    auto code = [&](int g) { return (unsigned char)(128 + std::clamp(g >> v.reliefShift, -127, 127)); };
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < v.TW; ++x) {
            int gx = 0, gy = 0;
            for (int dy = -h; dy <= h; ++dy)
                for (int dx = -h; dx <= h; ++dx) {
                    const int l = lum(x + dx, y + dy);
                    gx += dx > 0 ? l : dx < 0 ? -l : 0;
                    gy += dy > 0 ? l : dy < 0 ? -l : 0;
                }
            const size_t i = ((size_t)y * v.TW + x) * 3;
            // Only the outer two bytes are written. The brightness byte must stay as it is, since
            // neighbouring texels and other bands still read it.
            v.relief[i] = code(gx);
            v.relief[i + 2] = code(gy);
        }
}

void MP_Task_CalcSPEffects_Texture(TaskFuncParams tp)
{
    const SePaEffectVars& v = varsOf(tp);
    // Both axes are divided by the longer side, so texels have the same pitch per width and
    // height. At scale 2 the texture runs twice along the longer side.
    const float side = (float)std::max(v.W, v.H);
    const unsigned short* G = v.work + (size_t)v.W * v.H;
    const float st = v.structure * 0.0152590219f;
    forMasked(v, tp.first, tp.end, [&](int x, int y, int m, unsigned short* px) {
        const float Y = (float)((m * v.S) >> 14) / 65535.0f;
        const float O = px[0] / 65535.0f, Pg = px[1] / 65535.0f, Q = px[2] / 65535.0f;
        const float Lp = v.work[(size_t)y * v.W + x];
        // The second term shifts the lookup by the blurred brightness, so the texture bends with
        // the picture. For white, distortH = 1 and scale = 1 the shift is 1.1 texture widths.
        const float u = (float)x * (float)v.TW / side * v.scale +
                        Lp * (float)v.TW / 65535.0f * v.distortH * (0.1f * v.scale + 1.0f);
        const float w = (float)y * (float)v.TH / side * v.scale +
                        Lp * (float)v.TH / 65535.0f * v.distortV * (0.1f * v.scale + 1.0f);
        float rgb[3], uv[3] = {0.0f, 0.0f, 0.0f};
        MP_tex2D8intBilinearSeemlessRGBUV(v.TW, v.TH, v.texture, v.relief, rgb, uv, u, w);
        // The texture's brightness follows the picture: blurred brightness, a small share from
        // specularity (at most 0.125) and the pixel's strongest channel.
        const float k = (1.5f * Lp / 65535.0f + v.specularity / 2048.0f + std::max(O, std::max(Pg, Q))) * v.luminance;
        float cr = k * rgb[0], cg = k * rgb[1], cb = k * rgb[2];
        float n = O + Pg + Q;
        if (n <= 0.0f) n = 0.001f;
        // X carries the textured brightness over to the picture's own colour. At colourSource 1
        // the texture's colour is used alone, at 0 the picture's colour at the texture's
        // brightness. The guard on n keeps black pixels from dividing by zero.
        const float X = (cr + cg + cb) / n * (1.0f - v.colourSource);
        cr = cr * v.colourSource + O * X;
        cg = cg * v.colourSource + Pg * X;
        cb = cb * v.colourSource + Q * X;
        const size_t gi = ((size_t)y * v.W + x) * 2;
        const float gx = (float)((int)G[gi] - 32768), gy = (float)((int)G[gi + 1] - 32768);
        // Difference between the picture's slope, weighted by structure, and the texture's slope,
        // with uv stretched from 0..1 to -1..1.
        const float nx = gx * st - (2.0f * uv[0] - 1.0f);
        const float ny = gy * st - (2.0f * uv[2] - 1.0f);
        // The divisor is at least 1, so the index cannot pass 65535. Equal slopes read the last
        // entry, 1.5; nx = 1 with ny = 0 reads index 32767, and large differences approach 0.5.
        const float light = MP_temp_table[(int)(65535.0f / (nx * nx + ny * ny + 1.0f))];
        const float old[3] = {O, Pg, Q}, tex[3] = {cr, cg, cb};
        for (int ch = 0; ch < 3; ++ch) {
            const float c = old[ch] * (1.0f - Y) + tex[ch] * light * Y;
            px[ch] = c > 1.0f ? 65535 : c < 0.0f ? 0 : (unsigned short)(int)(c * 65535.0f);
        }
    });
}

void MP_TaskPre_CalcSPEffects_Composite(TaskFuncParams tp)
{
    const SePaEffectVars& v = varsOf(tp);
    // Maps 16-bit values to 16-bit values with both ends fixed, 0 to 0 and 65535 to 65535; the
    // exponent bends only what lies between.
    for (int i = tp.first; i < tp.end; ++i)
        MP_itemp_table[i] = (int32_t)(std::pow((float)i / 65535.0f, v.exponent) * 65535.0f);
}

void MP_Task_CalcSPEffects_Composite(TaskFuncParams tp)
{
    const SePaEffectVars& v = varsOf(tp);
    const float mw = (float)v.MW, mh = (float)v.MH;
    forMasked(v, tp.first, tp.end, [&](int x, int y, int m, unsigned short* px) {
        // Works from the picture's centre, so zoom and aspect leave the centre in place when the
        // scroll is 0. The composite picture is stored at mask size, which is why the result is
        // scaled by MW and MH.
        const float u = (((float)x / (float)v.W - 0.5f) * v.ax + 0.5f - v.sh) * mw;
        const float w = (((float)y / (float)v.H - 0.5f) * v.ay + 0.5f - v.sv) * mh;
        int s[3];
        if (v.tiling) {
            MP_tex2D16intBilinearSeemlessToInt(v.MW, v.MH, v.picture, &s[0], &s[1], &s[2], u, w);
        } else if (u < 0.0f || u > mw - 1.0f || w < 0.0f || w > mh - 1.0f) {
            // Outside the composite picture a checkerboard of 16-pixel squares is shown: 20000 at
            // (0, 0), 40000 at (16, 0). It passes through the brightness curve and the blend like
            // picture content.
            const int checker = ((x >> 4) & 1) == ((y >> 4) & 1) ? 20000 : 40000;
            s[0] = s[1] = s[2] = checker;
        } else {
            MP_tex2D16intBilinearToInt(v.MW, v.MH, v.picture, &s[0], &s[1], &s[2], u, w);
        }
        // b reaches 16383 at most, and then the old pixel has no weight left. The clamp below
        // keeps the sampled value inside the table.
        const int b = (m * v.S) >> 16;
        for (int ch = 0; ch < 3; ++ch)
            px[ch] = (unsigned short)((px[ch] * (16383 - b) + b * MP_itemp_table[std::clamp(s[ch], 0, 65535)]) >> 14);
    });
}

// ---- driver helpers ---------------------------------------------------------------------------

// Intensity in 1/16,384; values outside 0..1 are held to it.
inline int intensityOf(float intensity) { return (int)(16384.0f * MP_clamp(intensity, 0.0f, 1.0f)); }

// NaN and both infinities give the lower limit, so positive infinity does not end at hi.
inline float finiteIn(float v, float lo, float hi) { return std::isfinite(v) ? MP_clamp(v, lo, hi) : lo; }

void setStandard(SSePa_Data* d, int slot, int x0, int x1, const int* colMap, const int* rowMap)
{
    s_vars.W = d->iImageWidth;
    s_vars.H = d->iImageHeight;
    s_vars.MW = d->iMaskWidth;
    s_vars.MH = d->iMaskHeight;
    s_vars.x0 = x0;
    s_vars.x1 = x1;
    s_vars.colMap = colMap;
    s_vars.rowMap = rowMap;
    s_vars.dest = d->pDestImage;
    s_vars.src = d->pSourceImage;
    s_vars.hdr = d->pHDRImage;
    // Slot -1 is for textures and composites: it skips this block, and the caller must set mask
    // and S itself. work is not set here in either case.
    if (slot >= 0 && slot < SEPA_STD_MASKS) {
        s_vars.mask = d->pStdMask[slot];
        s_vars.S = intensityOf(d->fStdIntensity[slot]);
    }
}

void runStandard(MP_TaskFunc fn, SSePa_Data* d, int slot, int x0, int y0, int x1, int y1, const int* colMap,
                 const int* rowMap, unsigned short* work)
{
    // An empty slot or rectangle simply does nothing. The columns travel in s_vars, the rows as
    // the range of the pass.
    if (!d || slot < 0 || slot >= SEPA_STD_MASKS || !d->pStdMask[slot] || x0 >= x1 || y0 >= y1) return;
    setStandard(d, slot, x0, x1, colMap, rowMap);
    // Set after setStandard and null for effects that do not read it, so no earlier buffer stays
    // in the block.
    s_vars.work = work;
    MP_RunRangePass(fn, taskParams(), y0, y1);
}

bool printing() { return MP_UI_GetShowExexcuteKernelOutput() != 0; }

}  // namespace

// ---- standard drivers ---------------------------------------------------------------------------

void MP_CalcSPLuminanceMap(SSePa_Data* d, unsigned short* work, int x0, int y0, int x1, int y1, int margin)
{
    if (!d || !work || !d->pDestImage) return;
    s_vars.W = d->iImageWidth;
    s_vars.H = d->iImageHeight;
    s_vars.dest = d->pDestImage;
    s_vars.work = work;
    // The rectangle is widened by margin and cut at the picture's edges, so a following blur or
    // neighbour lookup finds real values just outside it. The rest of work keeps its contents.
    s_vars.lx0 = std::max(0, x0 - margin);
    s_vars.lx1 = std::min(d->iImageWidth, x1 + margin);
    const int r0 = std::max(0, y0 - margin), r1 = std::min(d->iImageHeight, y1 + margin);
    if (s_vars.lx0 < s_vars.lx1 && r0 < r1) MP_RunRangePass(MP_Task_CalcSPLuminanceMap, taskParams(), r0, r1);
}

void MP_CalcSPEffects_OriginalBlend(SSePa_Data* d, int slot, int x0, int y0, int x1, int y1, const int* colMap,
                                    const int* rowMap)
{
    runStandard(MP_Task_CalcSPEffects_OriginalBlend, d, slot, x0, y0, x1, y1, colMap, rowMap, nullptr);
}

void MP_CalcSPEffects_Expose_Neg(SSePa_Data* d, int slot, int x0, int y0, int x1, int y1, const int* colMap,
                                 const int* rowMap)
{
    runStandard(MP_Task_CalcSPEffects_Expose_Neg, d, slot, x0, y0, x1, y1, colMap, rowMap, nullptr);
}

void MP_CalcSPEffects_Expose(SSePa_Data* d, int slot, int x0, int y0, int x1, int y1, const int* colMap,
                             const int* rowMap)
{
    runStandard(MP_Task_CalcSPEffects_Expose, d, slot, x0, y0, x1, y1, colMap, rowMap, nullptr);
}

void MP_CalcSPEffects_ColorIntensity(SSePa_Data* d, int slot, int x0, int y0, int x1, int y1, const int* colMap,
                                     const int* rowMap)
{
    runStandard(MP_Task_CalcSPEffects_ColorIntensity, d, slot, x0, y0, x1, y1, colMap, rowMap, nullptr);
}

void MP_CalcSPEffects_ColorIntensity_Neg(SSePa_Data* d, int slot, int x0, int y0, int x1, int y1,
                                         const int* colMap, const int* rowMap)
{
    runStandard(MP_Task_CalcSPEffects_ColorIntensity_Neg, d, slot, x0, y0, x1, y1, colMap, rowMap, nullptr);
}

void MP_CalcSPEffects_OriginalColor(SSePa_Data* d, int slot, int x0, int y0, int x1, int y1, const int* colMap,
                                    const int* rowMap)
{
    runStandard(MP_Task_CalcSPEffects_OriginalColor, d, slot, x0, y0, x1, y1, colMap, rowMap, nullptr);
}

void MP_CalcSPEffects_Blur(SSePa_Data* d, int slot, int x0, int y0, int x1, int y1, const int* colMap,
                           const int* rowMap, unsigned short* work)
{
    if (!d || !work || !d->pSourceImage) return;
    const int W = d->iImageWidth, H = d->iImageHeight;
    s_vars.W = W;
    s_vars.src = d->pSourceImage;
    s_vars.work = work;
    // Takes the source image, not dest, over the full height, so the effect blends towards a
    // blurred original whatever has been painted before. The blur then works in place with a
    // kernel of a tenth of the longer side, 600 for 6000 x 4000.
    MP_RunRangePass(MP_Task_CopySourceToWork, taskParams(), 0, H);
    MP_MT_BlurUnsignedShort3BufferKernelSize(std::max(W, H) / 10, 2, W, H, work, work, 6, 6);
    runStandard(MP_Task_CalcSPEffects_Blur, d, slot, x0, y0, x1, y1, colMap, rowMap, work);
}

namespace {
void detailsDriver(MP_TaskFunc fn, float share, SSePa_Data* d, int slot, int x0, int y0, int x1, int y1,
                   const int* colMap, const int* rowMap, unsigned short* work)
{
    if (!d || !work) return;
    const int W = d->iImageWidth, H = d->iImageHeight;
    // The kernel follows the picture's longer side: for 6000 pixels a share of 0.1 gives 600. Tiny
    // pictures get at least 2. The same k is the margin of the map, so the blur has values around
    // the rectangle.
    int k = (int)(share * (float)std::max(W, H));
    if (k <= 1) k = 2;
    // The map is made from the current dest and so includes the effects applied before. It must be
    // blurred before the task runs, as the task compares each pixel with it.
    MP_CalcSPLuminanceMap(d, work, x0, y0, x1, y1, k);
    MP_MT_BlurUnsignedShortBufferKernelSize(k, 2, W, H, work, work, 2, 2);
    runStandard(fn, d, slot, x0, y0, x1, y1, colMap, rowMap, work);
}
}  // namespace

void MP_CalcSPEffects_Details(SSePa_Data* d, int slot, int x0, int y0, int x1, int y1, const int* colMap,
                              const int* rowMap, unsigned short* work)
{
    detailsDriver(MP_Task_CalcSPEffects_Details, 0.1f, d, slot, x0, y0, x1, y1, colMap, rowMap, work);
}

void MP_CalcSPEffects_Details_Neg(SSePa_Data* d, int slot, int x0, int y0, int x1, int y1, const int* colMap,
                                  const int* rowMap, unsigned short* work)
{
    detailsDriver(MP_Task_CalcSPEffects_Details_Neg, 0.05f, d, slot, x0, y0, x1, y1, colMap, rowMap, work);
}

void MP_CalcSPEffects_Sharpen(SSePa_Data* d, int slot, int x0, int y0, int x1, int y1, const int* colMap,
                              const int* rowMap, unsigned short* work)
{
    if (!d || !work) return;
    // A margin of 1 covers the 3 x 3 neighbourhood at the rectangle's edge. The map is not
    // blurred, because this effect needs the pixel's own brightness.
    MP_CalcSPLuminanceMap(d, work, x0, y0, x1, y1, 1);
    runStandard(MP_Task_CalcSPEffects_Sharpen, d, slot, x0, y0, x1, y1, colMap, rowMap, work);
}

// ---- texture and composite drivers ----------------------------------------------------------------

float MP_SPTexturePhongExponent(int W, int H, int MW, int MH, float specularity)
{
    const uint32_t picture = (uint32_t)W * (uint32_t)H;
    // The added 1 keeps the division below defined for empty masks.
    const uint32_t masks = (uint32_t)MW * (uint32_t)MH + 1u;
    const float sp = finiteIn(specularity, 1.0f, 256.0f);
    // Grows with the picture-to-mask ratio and with specularity. At a ratio of about 4,
    // specularity 1 gives 4 * 1 * 0.2 + 1 = 1.8 and 256 gives 4 * 256 * 0.2 + 1 = 205.8. The
    // result is never below 1.
    return (float)picture / (float)masks * (255.0f * std::pow((sp - 1.0f) / 255.0f, 1.5f) + 1.0f) * 0.2f + 1.0f;
}

float MP_SPCompositeCurveExponent(float luminance)
{
    // Luminance 1 gives exponent 1, a straight curve. 0.5 gives 1.5 squared = 2.25, which darkens,
    // and 1.5 gives 0.625, which brightens. The limits keep the exponent above zero.
    const float g0 = 2.0f - finiteIn(luminance, 0.1f, 1.9f);
    return g0 > 1.0f ? g0 * g0 : (g0 - 1.0f) * 0.75f + 1.0f;
}

// The half width gives a window of 9 x 9 or 7 x 7 texels.
int MP_SPReliefHalfWidth(int textureWidth) { return textureWidth >= 500 ? 4 : 3; }

void MP_CalcGradientFromLuminanceMap(SSePa_Data* d, unsigned short* work, int x0, int y0, int x1, int y1, int margin)
{
    if (!d || !work) return;
    s_vars.W = d->iImageWidth;
    s_vars.H = d->iImageHeight;
    // Expects a finished luminance map in the first W * H values and room for three values per
    // pixel in total.
    s_vars.work = work;
    s_vars.lx0 = std::max(0, x0 - margin);
    s_vars.lx1 = std::min(d->iImageWidth, x1 + margin);
    const int r0 = std::max(0, y0 - margin), r1 = std::min(d->iImageHeight, y1 + margin);
    if (s_vars.lx0 < s_vars.lx1 && r0 < r1)
        MP_RunRangePass(MP_Task_CalcGradientFromLuminanceMap, taskParams(), r0, r1);
}

void MP_Pre_CalcSPEffects_Texture(SSePa_Data* d, int t)
{
    if (!d || t < 0 || t >= SEPA_TXT_MASKS) return;
    s_vars.exponent =
        MP_SPTexturePhongExponent(d->iImageWidth, d->iImageHeight, d->iMaskWidth, d->iMaskHeight, d->fTXT_Specularity[t]);
    // The table is shared by all texture masks, so it has to be filled again for each mask before
    // MP_CalcSPEffects_Texture.
    MP_RunTablePass(MP_TaskPre_CalcSPEffects_Texture, taskParams(), 65536);
}

unsigned char* MPPreUV_CalcSPEffects_Texture(SSePa_Data* d, int t)
{
    if (!d || t < 0 || t >= SEPA_TXT_MASKS) return nullptr;
    const int idx = d->iTXT_TextureIdx[t];
    const unsigned char* tex = static_cast<const unsigned char*>(MP_UI_GetTexturePointer(idx));
    const int TW = MP_UI_GetTextureSizeX(idx), TH = MP_UI_GetTextureSizeY(idx);
    // Effect textures are 8-bit RGB; anything else is not a texture this
    // effect can read.
    if (!tex || TW < 1 || TH < 1 || MP_UI_GetTextureItemsize(idx) != 3) return nullptr;
    uint64_t bytes = 0;
    if (!MP_CheckedSize(TW, TH, 3, &bytes)) return nullptr;
    // The callers here use this buffer without freeing it. Each call fills it anew, so a relief is
    // valid only for the texture it was made from.
    unsigned char* relief = static_cast<unsigned char*>(MP_UpdateBuffer((size_t)bytes));
    if (!relief) return nullptr;
    s_vars.texture = tex;
    s_vars.relief = relief;
    s_vars.TW = TW;
    s_vars.TH = TH;
    s_vars.reliefHalf = MP_SPReliefHalfWidth(TW);
    // The wider window adds up more samples, so its sums are shifted by one bit more.
    s_vars.reliefShift = s_vars.reliefHalf == 4 ? 5 : 4;
    MP_RunRangePass(MP_TaskPreUVLum_CalcSPEffects_Texture, taskParams(), 0, TH);
    MP_RunRangePass(MP_TaskPreUV_CalcSPEffects_Texture, taskParams(), 0, TH);
    return relief;
}

void MP_CalcSPEffects_Texture(SSePa_Data* d, int t, int x0, int y0, int x1, int y1, int W, int H,
                              const int* colMap, const int* rowMap, unsigned short* work, unsigned char* relief)
{
    if (!d || t < 0 || t >= SEPA_TXT_MASKS || !d->pTxtMask[t] || !work || !relief || x0 >= x1 || y0 >= y1) return;
    const int idx = d->iTXT_TextureIdx[t];
    const unsigned char* tex = static_cast<const unsigned char*>(MP_UI_GetTexturePointer(idx));
    if (!tex) return;
    // Needs three things prepared: luminance and gradient in work, the highlight table and the
    // relief of this mask's texture. A null relief means that there is no usable texture, and
    // nothing is drawn.
    setStandard(d, -1, x0, x1, colMap, rowMap);
    s_vars.W = W;
    s_vars.H = H;
    s_vars.mask = d->pTxtMask[t];
    s_vars.S = intensityOf(d->fTxtIntensity[t]);
    s_vars.work = work;
    s_vars.texture = tex;
    s_vars.relief = relief;
    s_vars.TW = MP_UI_GetTextureSizeX(idx);
    s_vars.TH = MP_UI_GetTextureSizeY(idx);
    s_vars.scale = finiteIn(d->fTXT_Scale[t], 1.0f, 10.0f);
    s_vars.specularity = finiteIn(d->fTXT_Specularity[t], 1.0f, 256.0f);
    s_vars.luminance = finiteIn(d->fTXT_Luminance[t], 0.0f, 2.0f);
    s_vars.structure = finiteIn(d->fTXT_ImageStructure[t], 0.0f, 2.0f);
    s_vars.distortH = finiteIn(d->fTXT_DistortH[t], -1.0f, 1.0f);
    s_vars.distortV = finiteIn(d->fTXT_DistortV[t], -1.0f, 1.0f);
    s_vars.colourSource = finiteIn(d->fTXT_ColorSource[t], 0.0f, 1.0f);
    MP_RunRangePass(MP_Task_CalcSPEffects_Texture, taskParams(), y0, y1);
}

void MP_Pre_CalcSPEffects_Composite(SSePa_Data* d, int c)
{
    if (!d || c < 0 || c >= SEPA_COM_MASKS) return;
    s_vars.exponent = MP_SPCompositeCurveExponent(d->fCOM_Luminance[c]);
    MP_RunTablePass(MP_TaskPre_CalcSPEffects_Composite, taskParams(), 65536);
}

void MP_CalcSPEffects_Composite(SSePa_Data* d, int c, int x0, int y0, int x1, int y1, const int* colMap,
                                const int* rowMap)
{
    if (!d || c < 0 || c >= SEPA_COM_MASKS || !d->pComMask[c] || !d->pComImage[c] || x0 >= x1 || y0 >= y1) return;
    const int MW = d->iMaskWidth, MH = d->iMaskHeight;
    const float z = finiteIn(d->fCOM_Zoom[c], 0.5f, 1.5f);
    float a = finiteIn(d->fCOM_Aspect[c], 0.1f, 1.9f);
    // Spreads the setting unevenly: 1.9 becomes 3.61, 0.1 becomes about 0.32, and 1 stays neutral.
    if (a > 1.0f)
        a = a * a;
    else if (a < 1.0f)
        a = std::sqrt(a);
    // Replaces the manual aspect and undoes the stretch to mask size. A 2000 x 1000 original on a
    // 1000 x 1000 mask gives sqrt(1 / 2), about 0.71, so the picture appears twice as wide as
    // high. The max calls keep zero sizes out of the divisions.
    if (d->iCOM_AutoAspect[c] == 1)
        a = std::sqrt(((float)std::max(1, MW) / (float)std::max(1, MH)) /
                      ((float)std::max(1, d->iCOM_OriginalWidth[c]) / (float)std::max(1, d->iCOM_OriginalHeight[c])));
    // The cube spreads the zoom range of 0.5..1.5 to magnifications of 0.125..3.375. As a
    // multiplies one axis and divides the other, the aspect leaves the covered area unchanged.
    const float z3 = z * z * z;
    setStandard(d, -1, x0, x1, colMap, rowMap);
    s_vars.mask = d->pComMask[c];
    s_vars.picture = d->pComImage[c];
    s_vars.S = intensityOf(d->fComIntensity[c]);
    s_vars.tiling = d->iCOM_Tiling[c];
    s_vars.ax = a / z3;
    s_vars.ay = 1.0f / (a * z3);
    s_vars.sh = finiteIn(d->fCOM_ScrollH[c], -1.0f, 1.0f) / z;
    s_vars.sv = finiteIn(d->fCOM_ScrollV[c], -1.0f, 1.0f) / z;
    MP_RunRangePass(MP_Task_CalcSPEffects_Composite, taskParams(), y0, y1);
}

// ---- the pass ------------------------------------------------------------------------------------

void MP_SPEffectsRect(const SSePa_Data* d, int* x0, int* y0, int* x1, int* y1)
{
    const int W = std::max(0, d->iImageWidth), H = std::max(0, d->iImageHeight);
    const int MW = std::max(0, d->iMaskWidth), MH = std::max(0, d->iMaskHeight);
    // A negative brush position stands for the whole picture. d must not be null here.
    if (d->iBrushX < 0 || d->iBrushY < 0) {
        *x0 = 0;
        *y0 = 0;
        *x1 = W;
        *y1 = H;
        return;
    }
    // Sizes from a stored project are not trusted: a huge or unusable size
    // counts as a brush over the whole mask.
    const float rel = std::isfinite(d->fBrushSizeRel) ? MP_clamp(d->fBrushSizeRel, 0.0f, 1.0e6f) : 0.0f;
    // 64-bit, so that position plus radius cannot overflow an int before it is cut to the mask.
    const int64_t r = (int64_t)(512.0f * rel);
    auto cut = [](int64_t v, int hi) { return (int)std::clamp<int64_t>(v, 0, hi); };
    // With the brush at 100 and a relative size of 0.25, r is 128: -28 is cut to 0 and the end is
    // 228. For a mask width of 1024 and a picture width of 4096 the columns are 0 to 912, the end
    // excluded.
    const int mx0 = cut((int64_t)d->iBrushX - r, MW), mx1 = cut((int64_t)d->iBrushX + r, MW);
    const int my0 = cut((int64_t)d->iBrushY - r, MH), my1 = cut((int64_t)d->iBrushY + r, MH);
    auto toImage = [](int m, int M, int size) {
        // An empty mask gives an empty rectangle.
        if (M <= 0) return 0;
        return std::clamp((int)((float)m / (float)M * (float)size), 0, size);
    };
    *x0 = toImage(mx0, MW, W);
    *x1 = toImage(mx1, MW, W);
    *y0 = toImage(my0, MH, H);
    *y1 = toImage(my1, MH, H);
}

int MP_UI_CalcSPEffects(SSePa_Data* d)
{
    // Returns -2 for missing images, -1 when sizes or memory fail and 0 otherwise, including for
    // an empty picture, where nothing is done.
    if (!d || !d->pHDRImage || !d->pSourceImage || !d->pDestImage) return -2;
    const double tAll = MP_UI_GetActualTime();
    const int W = d->iImageWidth, H = d->iImageHeight;
    if (W < 1 || H < 1) return 0;
    const int MW = d->iMaskWidth, MH = d->iMaskHeight;

    uint64_t colBytes = 0, rowBytes = 0, workBytes = 0;
    // Checks the sizes before allocating. work gets three values per pixel, the most that a step
    // needs.
    if (!MP_CheckedSize(W, 1, sizeof(int), &colBytes) || !MP_CheckedSize(H, 1, sizeof(int), &rowBytes) ||
        !MP_CheckedSize(W, H, 3 * sizeof(unsigned short), &workBytes))
        return -1;
    int* colMap = static_cast<int*>(std::malloc((size_t)colBytes));
    int* rowMap = static_cast<int*>(std::malloc((size_t)rowBytes));
    // Zeroed, so the parts of a map outside the rectangle that a blur reads
    // are defined.
    unsigned short* work = static_cast<unsigned short*>(std::calloc((size_t)workBytes / 2, 2));
    if (!colMap || !rowMap || !work) {
        std::free(colMap);
        std::free(rowMap);
        std::free(work);
        return -1;
    }
    // A picture 4000 wide with masks 1000 wide sends column 3999 to 999. The clamp keeps the index
    // inside the mask despite float rounding.
    for (int x = 0; x < W; ++x)
        colMap[x] = std::clamp((int)((float)x * (float)MW / (float)W), 0, std::max(0, MW - 1));
    for (int y = 0; y < H; ++y)
        rowMap[y] = std::clamp((int)((float)y * (float)MH / (float)H), 0, std::max(0, MH - 1));

    int x0, y0, x1, y1;
    MP_SPEffectsRect(d, &x0, &y0, &x1, &y1);
    const bool area = x0 < x1 && y0 < y1;
    // Starts the rectangle again from the source, so repeated calls do not stack the effects on
    // each other. When both images are the same buffer there is nothing to restore.
    if (area && d->pDestImage != d->pSourceImage) {
        s_vars.W = W;
        s_vars.x0 = x0;
        s_vars.x1 = x1;
        s_vars.src = d->pSourceImage;
        s_vars.dest = d->pDestImage;
        MP_RunRangePass(MP_Task_CopyRect, taskParams(), y0, y1);
    }
    // Without masks there is nothing to map pixels to.
    const bool masks = area && MW > 0 && MH > 0;
    const bool out = printing();

    if (masks) {
        struct Step {
            int slot;
            void (*plain)(SSePa_Data*, int, int, int, int, int, const int*, const int*);
            void (*withWork)(SSePa_Data*, int, int, int, int, int, const int*, const int*, unsigned short*);
            const char* line;
        };
        // The array order is the order of application and differs from the slot numbers. Each
        // entry sets exactly one of the two function pointers, and a null line means that no
        // timing is printed. Each line must take exactly one double, as it is the printf format.
        static const Step kOrder[] = {
            {7, nullptr, MP_CalcSPEffects_Blur, "%6.2f ms - MP_CalcSPEffects_Blur \r\n"},
            {0, MP_CalcSPEffects_OriginalBlend, nullptr, "%6.2f ms - MP_CalcSPEffects_OriginalBlend \r\n"},
            {1, MP_CalcSPEffects_Expose_Neg, nullptr, "%6.2f ms - MP_CalcSPEffects_Expose_Neg \r\n"},
            {2, MP_CalcSPEffects_Expose, nullptr, "%6.2f ms - MP_CalcSPEffects_Expose \r\n"},
            {8, nullptr, MP_CalcSPEffects_Details, "%6.2f ms - MP_CalcSPEffects_Details \r\n"},
            {9, nullptr, MP_CalcSPEffects_Details_Neg, "%6.2f ms - MP_CalcSPEffects_Details_Neg \r\n"},
            {5, MP_CalcSPEffects_OriginalColor, nullptr, nullptr},
            {3, MP_CalcSPEffects_ColorIntensity, nullptr, "%6.2f ms - MP_CalcSPEffects_ColorIntensity \r\n"},
            {4, MP_CalcSPEffects_ColorIntensity_Neg, nullptr, "%6.2f ms - MP_CalcSPEffects_ColorIntensity_Neg \r\n"},
            {6, nullptr, MP_CalcSPEffects_Sharpen, "%6.2f ms - MP_CalcSPEffects_Sharpen \r\n"},
        };
        for (const Step& st : kOrder) {
            // The negated comparison also skips a NaN intensity, which a plain <= 0 test would let
            // through.
            if (!d->pStdMask[st.slot] || d->iStdActive[st.slot] != 1 || !(d->fStdIntensity[st.slot] > 0.0f))
                continue;
            const double t = MP_UI_GetActualTime();
            if (st.plain)
                st.plain(d, st.slot, x0, y0, x1, y1, colMap, rowMap);
            else
                st.withWork(d, st.slot, x0, y0, x1, y1, colMap, rowMap, work);
            if (out && st.line) std::printf(st.line, MP_UI_CalcTimeDifference(t));
        }

        // Prepared by the first active texture, after the standard effects. Later texture masks
        // reuse it, so their brightness and slopes do not include the textures applied before
        // them.
        bool texturePrepared = false;
        for (int t = 0; t < SEPA_TXT_MASKS; ++t) {
            const int idx = d->iTXT_TextureIdx[t];
            if (!d->pTxtMask[t] || d->iTxtActive[t] != 1 || !(d->fTxtIntensity[t] > 0.0f) || idx < 0 || idx > 1023)
                continue;
            double ts = MP_UI_GetActualTime();
            if (!texturePrepared) {
                // One blurred luminance and gradient for all texture masks.
                const int k = (int)(0.02f * (float)std::max(W, H));
                // Order matters: the gradient is taken from the blurred map. k can be 0 for small
                // pictures, but the margin stays at least 1.
                MP_CalcSPLuminanceMap(d, work, x0, y0, x1, y1, std::max(k, 1));
                MP_MT_BlurUnsignedShortBufferKernelSize(k, 2, W, H, work, work, 2, 2);
                MP_CalcGradientFromLuminanceMap(d, work, x0, y0, x1, y1, 1);
                texturePrepared = true;
                if (out) std::printf("%6.2f ms - Luminance Gradient Table \r\n", MP_UI_CalcTimeDifference(ts));
            }
            ts = MP_UI_GetActualTime();
            MP_Pre_CalcSPEffects_Texture(d, t);
            if (out) std::printf("%6.2f ms - Phongtable \r\n", MP_UI_CalcTimeDifference(ts));
            ts = MP_UI_GetActualTime();
            unsigned char* relief = MPPreUV_CalcSPEffects_Texture(d, t);
            if (out) std::printf("%6.2f ms - Create UV-Map \r\n", MP_UI_CalcTimeDifference(ts));
            // Without a usable texture only this mask is skipped.
            if (!relief) continue;
            ts = MP_UI_GetActualTime();
            MP_CalcSPEffects_Texture(d, t, x0, y0, x1, y1, W, H, colMap, rowMap, work, relief);
            if (out)
                std::printf("%6.2f ms - Texturemask: %d - Index:%d - Scale:%f - Phong:%f \r\n",
                            MP_UI_CalcTimeDifference(ts), t, idx, (double)d->fTXT_Scale[t],
                            (double)d->fTXT_Specularity[t]);
        }

        for (int c = 0; c < SEPA_COM_MASKS; ++c) {
            if (!d->pComMask[c] || !d->pComImage[c] || d->iComActive[c] != 1 || !(d->fComIntensity[c] > 0.0f))
                continue;
            double ts = MP_UI_GetActualTime();
            // The curve table is shared, so it is refilled directly before each composite.
            // Composites come last and cover the textures and standard effects.
            MP_Pre_CalcSPEffects_Composite(d, c);
            if (out) std::printf("%6.2f ms - Composite create table \r\n", MP_UI_CalcTimeDifference(ts));
            ts = MP_UI_GetActualTime();
            MP_CalcSPEffects_Composite(d, c, x0, y0, x1, y1, colMap, rowMap);
            if (out)
                std::printf("%6.2f ms - Compositemask: %d - Active: %d - Scale:%f - Scroll H:%f V:%f \r\n",
                            MP_UI_CalcTimeDifference(ts), c, d->iComActive[c], (double)d->fCOM_Zoom[c],
                            (double)d->fCOM_ScrollH[c], (double)d->fCOM_ScrollV[c]);
        }
    }

    // Reached with or without masks, so the three buffers allocated above are released on every
    // path that got this far.
    std::free(colMap);
    std::free(rowMap);
    std::free(work);
    if (out) std::printf("%6.2f ms - MP_UI_CalcSPEffects Full \r\n", MP_UI_CalcTimeDifference(tAll));
    return 0;
}
