// Texture samplers: the colour of an interleaved three-channel image at a
// position in pixel units. Texel centres lie at integer positions (no half
// pixel offset); weights are 14-bit fixed point (w = trunc(f * 16384), its
// partner 16384 - w); intermediate and integer results are in the 16-bit scale
// (an 8-bit texel enters as byte * 256); float results are that integer times
// the single-precision constant MP_UNIT16.
//
// Clamped samplers keep the cells inside the image but take the fraction from
// the unclamped truncated position, so -1 < x < 0 extrapolates (results may
// leave 0..65535 there; callers that store results clamp them). Wrapped
// samplers ("Seemless") bring the position into [0, size) first.
//
// All of them are stateless and may run in any number of band tasks at once.
// Positions need not be finite: a non-finite position reads cell 0, and a
// position beyond the int range saturates (clamped samplers) or is reduced by
// an exact modulo (wrapped samplers), with fraction 0.
#pragma once

#include <climits>
#include <cmath>
#include <cstdint>

#include "blocks/MP_calc_zoom.h"
#include "core/MP_math.h"

#define MP_UNIT16 1.52590219e-05f

struct MP_float2 {
    float x, y;
};

// Truncation toward zero that saturates at the int range; NaN gives 0.
inline int MP_truncToInt(float x)
{
    if (x >= -2147483648.0f && x < 2147483648.0f)
        return (int)x;
    return x > 0.0f ? INT_MAX : (x < 0.0f ? INT_MIN : 0);
}

// ix = trunc(x) and the fraction x - ix; out of the int range (or NaN) the
// cell saturates and the fraction is 0.
inline float MP_cellFraction(float x, int* ix)
{
    if (x >= -2147483648.0f && x < 2147483648.0f) {
        const int i = (int)x;
        *ix = i;
        return x - (float)i;
    }
    *ix = x > 0.0f ? INT_MAX : (x < 0.0f ? INT_MIN : 0);
    return 0.0f;
}

namespace MP_interpol_detail {

// Two neighbouring cells and the 14-bit weight of the second.
struct Axis {
    int c0, c1;
    int w;
};

inline Axis clampedAxis(float x, int n)
{
    int ix = 0;
    const float f = MP_cellFraction(x, &ix);
    Axis a;
    a.c0 = ix < 0 ? 0 : (ix > n - 1 ? n - 1 : ix);
    a.c1 = a.c0 + 1 < n ? a.c0 + 1 : n - 1;
    a.w = (int)(f * 16384.0f);
    return a;
}

// Negative cells and cells not below n read the last column (or row).
inline Axis lastCellAxis(float x, int n)
{
    int ix = 0;
    const float f = MP_cellFraction(x, &ix);
    Axis a;
    a.c0 = (unsigned)ix >= (unsigned)n ? n - 1 : ix;
    a.c1 = a.c0 + 1 < n ? a.c0 + 1 : n - 1;
    a.w = (int)(f * 16384.0f);
    return a;
}

// Wrap into [0, n): one period added while negative, the cell reduced by n
// while n or more. Positions more than one period below 0 are first reduced
// by fmod, which is exact, so for every position below 2^24 in magnitude the
// cell and fraction are those of the period-by-period loop, and no position
// can keep the loop from ending.
inline Axis wrappedAxis(float x, int n)
{
    Axis a;
    const float fn = (float)n;
    if (!(x - x == 0.0f)) {  // infinite or NaN
        a.c0 = 0;
        a.c1 = n > 1 ? 1 : 0;
        a.w = 0;
        return a;
    }
    if (x < 0.0f) {
        if (x < -fn)
            x = std::fmod(x, fn);
        if (x < 0.0f)
            x += fn;
    }
    float f;
    if (x < 2147483648.0f) {
        const int ix = (int)x;
        f = x - (float)ix;
        a.c0 = ix >= n ? ix % n : ix;
    } else {
        f = 0.0f;  // integral; the cell is the exact remainder
        a.c0 = (int)std::fmod(x, fn);
    }
    a.c1 = a.c0 + 1;
    if (a.c1 >= n)
        a.c1 -= n;
    a.w = (int)(f * 16384.0f);
    return a;
}

// Cell of a wrapped nearest sample: truncate, then add or subtract periods.
inline int wrappedCell(float x, int n)
{
    if (!(x - x == 0.0f))
        return 0;
    int ix;
    if (x >= -2147483648.0f && x < 2147483648.0f)
        ix = (int)x;
    else
        ix = (int)std::fmod(x, (float)n);
    ix %= n;
    if (ix < 0)
        ix += n;
    return ix;
}

inline int clampedCell(float x, int n)
{
    const int ix = MP_truncToInt(x);
    return ix < 0 ? 0 : (ix > n - 1 ? n - 1 : ix);
}

// Alignment weights: the curve value of the fraction from MP_izoomtable,
// indexed by the low 16 bits of trunc(f * 65535).
inline Axis alignAxis(float x, int n)
{
    int ix = 0;
    const float f = MP_cellFraction(x, &ix);
    Axis a;
    a.c0 = ix < 0 ? 0 : (ix > n - 1 ? n - 1 : ix);
    a.c1 = a.c0 + 1 < n ? a.c0 + 1 : n - 1;
    a.w = MP_izoomtable[(unsigned)(int)(f * 65535.0) & 0xFFFFu];
    return a;
}

// Horizontal step of every bilinear form. The vertical results may exceed
// 16 bits where the fraction is negative; 64-bit products keep that exact.
inline int lerpH(int a0, int a1, int wx)
{
    return (int)(((int64_t)a1 * wx + (int64_t)a0 * (16384 - wx)) >> 14);
}

// 16-bit channel ch at cells (X, Y): vertical step (>> 14), then horizontal.
inline int bilinear16(const unsigned short* src, int w, const Axis& X, const Axis& Y, int ch)
{
    const unsigned short* r0 = src + (int64_t)Y.c0 * w * 3;
    const unsigned short* r1 = src + (int64_t)Y.c1 * w * 3;
    const int a0 = (r1[X.c0 * 3 + ch] * Y.w + r0[X.c0 * 3 + ch] * (16384 - Y.w)) >> 14;
    const int a1 = (r1[X.c1 * 3 + ch] * Y.w + r0[X.c1 * 3 + ch] * (16384 - Y.w)) >> 14;
    return lerpH(a0, a1, X.w);
}

// 8-bit channel: the vertical step shifts by 6, lifting bytes to 16 bits.
inline int bilinear8(const unsigned char* src, int w, const Axis& X, const Axis& Y, int ch)
{
    const unsigned char* r0 = src + (int64_t)Y.c0 * w * 3;
    const unsigned char* r1 = src + (int64_t)Y.c1 * w * 3;
    const int a0 = (r1[X.c0 * 3 + ch] * Y.w + r0[X.c0 * 3 + ch] * (16384 - Y.w)) >> 6;
    const int a1 = (r1[X.c1 * 3 + ch] * Y.w + r0[X.c1 * 3 + ch] * (16384 - Y.w)) >> 6;
    return lerpH(a0, a1, X.w);
}

// 8-bit channel, vertical step in difference form.
inline int bilinear8Diff(const unsigned char* src, int w, const Axis& X, const Axis& Y, int ch)
{
    const unsigned char* r0 = src + (int64_t)Y.c0 * w * 3;
    const unsigned char* r1 = src + (int64_t)Y.c1 * w * 3;
    const int p00 = r0[X.c0 * 3 + ch], p01 = r1[X.c0 * 3 + ch];
    const int p10 = r0[X.c1 * 3 + ch], p11 = r1[X.c1 * 3 + ch];
    const int a0 = p00 * 256 + (((p01 - p00) * Y.w) >> 6);
    const int a1 = p10 * 256 + (((p11 - p10) * Y.w) >> 6);
    return lerpH(a0, a1, X.w);
}

inline float unit(int v) { return (float)v * MP_UNIT16; }

inline MP_float3 triple16(const unsigned short* src, int w, const Axis& X, const Axis& Y)
{
    return MP_float3{unit(bilinear16(src, w, X, Y, 0)), unit(bilinear16(src, w, X, Y, 1)),
                     unit(bilinear16(src, w, X, Y, 2))};
}

inline MP_float3 triple8(const unsigned char* src, int w, const Axis& X, const Axis& Y)
{
    return MP_float3{unit(bilinear8(src, w, X, Y, 0)), unit(bilinear8(src, w, X, Y, 1)),
                     unit(bilinear8(src, w, X, Y, 2))};
}

// (m - mean)^2 with m = ((c0 + c1) + c2) * 0.3333.
inline float varianceTerm(MP_float3 c, float mean)
{
    const float m = ((c.x + c.y) + c.z) * 0.3333f;
    return (m - mean) * (m - mean);
}

inline const unsigned short* texel16(const unsigned short* src, int w, int x, int y)
{
    return src + ((int64_t)y * w + x) * 3;
}

}  // namespace MP_interpol_detail

// ---- bilinear, 16-bit, clamped ---------------------------------------------------------

inline MP_float3 MP_tex2D16intBilinear(int w, int h, const unsigned short* src, float x, float y)
{
    using namespace MP_interpol_detail;
    return triple16(src, w, clampedAxis(x, w), clampedAxis(y, h));
}

inline void MP_tex2D16intBilinearToInt(int w, int h, const unsigned short* src, int* out0, int* out1,
                                       int* out2, float x, float y)
{
    using namespace MP_interpol_detail;
    const Axis X = clampedAxis(x, w), Y = clampedAxis(y, h);
    *out0 = bilinear16(src, w, X, Y, 0);
    *out1 = bilinear16(src, w, X, Y, 1);
    *out2 = bilinear16(src, w, X, Y, 2);
}

inline void MP_tex2D16intBilinearAddToInt(int w, int h, const unsigned short* src, int* out0, int* out1,
                                          int* out2, float x, float y)
{
    using namespace MP_interpol_detail;
    const Axis X = clampedAxis(x, w), Y = clampedAxis(y, h);
    *out0 += bilinear16(src, w, X, Y, 0);
    *out1 += bilinear16(src, w, X, Y, 1);
    *out2 += bilinear16(src, w, X, Y, 2);
}

inline void MP_tex2D16intBilinearToUShort(int w, int h, const unsigned short* src, unsigned short* out0,
                                          unsigned short* out1, unsigned short* out2, float x, float y)
{
    using namespace MP_interpol_detail;
    const Axis X = clampedAxis(x, w), Y = clampedAxis(y, h);
    *out0 = (unsigned short)bilinear16(src, w, X, Y, 0);
    *out1 = (unsigned short)bilinear16(src, w, X, Y, 1);
    *out2 = (unsigned short)bilinear16(src, w, X, Y, 2);
}

inline int MP_tex2D16intBilinearGreenToInt(int w, int h, const unsigned short* src, float x, float y)
{
    using namespace MP_interpol_detail;
    return bilinear16(src, w, clampedAxis(x, w), clampedAxis(y, h), 1);
}

inline MP_float2 MP_tex2D16intBilinearRG(int w, int h, const unsigned short* src, float x, float y)
{
    using namespace MP_interpol_detail;
    const Axis X = clampedAxis(x, w), Y = clampedAxis(y, h);
    return MP_float2{unit(bilinear16(src, w, X, Y, 0)), unit(bilinear16(src, w, X, Y, 1))};
}

inline float MP_tex2D16intBilinearAddVar(int w, int h, const unsigned short* src, float mean, float x, float y)
{
    using namespace MP_interpol_detail;
    return varianceTerm(triple16(src, w, clampedAxis(x, w), clampedAxis(y, h)), mean);
}

// The super-resolution resampler's sampler: a negative cell reads the last
// column or row instead of the first.
inline MP_float3 MP_SR_tex2D16intBilinear(int w, int h, const unsigned short* src, float x, float y)
{
    using namespace MP_interpol_detail;
    return triple16(src, w, lastCellAxis(x, w), lastCellAxis(y, h));
}

// ---- bilinear, 16-bit, wrapped ---------------------------------------------------------

inline MP_float3 MP_tex2D16intBilinearSeemless(int w, int h, const unsigned short* src, float x, float y)
{
    using namespace MP_interpol_detail;
    return triple16(src, w, wrappedAxis(x, w), wrappedAxis(y, h));
}

inline void MP_tex2D16intBilinearSeemlessToInt(int w, int h, const unsigned short* src, int* out0, int* out1,
                                               int* out2, float x, float y)
{
    using namespace MP_interpol_detail;
    const Axis X = wrappedAxis(x, w), Y = wrappedAxis(y, h);
    *out0 = bilinear16(src, w, X, Y, 0);
    *out1 = bilinear16(src, w, X, Y, 1);
    *out2 = bilinear16(src, w, X, Y, 2);
}

inline float MP_tex2D16intBilinearSeemlessG(int w, int h, const unsigned short* src, float x, float y)
{
    using namespace MP_interpol_detail;
    return unit(bilinear16(src, w, wrappedAxis(x, w), wrappedAxis(y, h), 1));
}

// First and third channels in x and z; y carries no value (0).
inline MP_float3 MP_tex2D16intBilinearSeemlessRB(int w, int h, const unsigned short* src, float x, float y)
{
    using namespace MP_interpol_detail;
    const Axis X = wrappedAxis(x, w), Y = wrappedAxis(y, h);
    return MP_float3{unit(bilinear16(src, w, X, Y, 0)), 0.0f, unit(bilinear16(src, w, X, Y, 2))};
}

// ---- bilinear, 8-bit -------------------------------------------------------------------

inline MP_float3 MP_tex2D8intBilinear(int w, int h, const unsigned char* src, float x, float y)
{
    using namespace MP_interpol_detail;
    return triple8(src, w, clampedAxis(x, w), clampedAxis(y, h));
}

inline MP_float2 MP_tex2D8intBilinearRG(int w, int h, const unsigned char* src, float x, float y)
{
    using namespace MP_interpol_detail;
    const Axis X = clampedAxis(x, w), Y = clampedAxis(y, h);
    return MP_float2{unit(bilinear8(src, w, X, Y, 0)), unit(bilinear8(src, w, X, Y, 1))};
}

inline int MP_tex2D8intBilinearGreenToInt(int w, int h, const unsigned char* src, float x, float y)
{
    using namespace MP_interpol_detail;
    return bilinear8(src, w, clampedAxis(x, w), clampedAxis(y, h), 1);
}

inline MP_float3 MP_tex2D8intBilinearSeemless(int w, int h, const unsigned char* src, float x, float y)
{
    using namespace MP_interpol_detail;
    return triple8(src, w, wrappedAxis(x, w), wrappedAxis(y, h));
}

inline float MP_tex2D8intBilinearSeemlessG(int w, int h, const unsigned char* src, float x, float y)
{
    using namespace MP_interpol_detail;
    return unit(bilinear8(src, w, wrappedAxis(x, w), wrappedAxis(y, h), 1));
}

inline int MP_tex2D8intBilinearSeemlessGToInt(int w, int h, const unsigned char* src, float x, float y)
{
    using namespace MP_interpol_detail;
    return bilinear8(src, w, wrappedAxis(x, w), wrappedAxis(y, h), 1);
}

// First and third channels in x and z; y carries no value (0).
inline MP_float3 MP_tex2D8intBilinearSeemlessRB(int w, int h, const unsigned char* src, float x, float y)
{
    using namespace MP_interpol_detail;
    const Axis X = wrappedAxis(x, w), Y = wrappedAxis(y, h);
    return MP_float3{unit(bilinear8(src, w, X, Y, 0)), 0.0f, unit(bilinear8(src, w, X, Y, 2))};
}

// Two textures of the same size at one wrapped position: the three channels of
// colour into rgb[0..2], the first and third of second into uv[0] and uv[2]
// (uv[1] untouched).
inline void MP_tex2D8intBilinearSeemlessRGBUV(int w, int h, const unsigned char* colour,
                                              const unsigned char* second, float* rgb, float* uv, float x,
                                              float y)
{
    using namespace MP_interpol_detail;
    const Axis X = wrappedAxis(x, w), Y = wrappedAxis(y, h);
    rgb[0] = unit(bilinear8Diff(colour, w, X, Y, 0));
    rgb[1] = unit(bilinear8Diff(colour, w, X, Y, 1));
    rgb[2] = unit(bilinear8Diff(colour, w, X, Y, 2));
    uv[0] = unit(bilinear8Diff(second, w, X, Y, 0));
    uv[2] = unit(bilinear8Diff(second, w, X, Y, 2));
}

// ---- alignment samplers (weights from MP_izoomtable) ---------------------------------------

inline void MP_tex2D16intAlignToUShort(int w, int h, const unsigned short* src, unsigned short* out, float x,
                                       float y)
{
    using namespace MP_interpol_detail;
    const Axis X = alignAxis(x, w), Y = alignAxis(y, h);
    out[0] = (unsigned short)bilinear16(src, w, X, Y, 0);
    out[1] = (unsigned short)bilinear16(src, w, X, Y, 1);
    out[2] = (unsigned short)bilinear16(src, w, X, Y, 2);
}

// Fills w pixels of row along the source row y, starting at xstart and
// stepping by dx (accumulated in float).
void MP_line2D16intAlignToUShort(int w, int h, const unsigned short* src, unsigned short* row, float xstart,
                                 float dx, float y);
// The same, but output pixels whose truncated position lies outside the
// source columns (or is not finite) keep their content.
void MP_lineclip2D16intAlignToUShort(int w, int h, const unsigned short* src, unsigned short* row,
                                     float xstart, float dx, float y);

// ---- nearest samplers ----------------------------------------------------------------------

inline int MP_tex2D16intGreenToInt(int w, int h, const unsigned short* src, float x, float y)
{
    using namespace MP_interpol_detail;
    return texel16(src, w, clampedCell(x, w), clampedCell(y, h))[1];
}

inline void MP_tex2D16intToInt(int w, int h, const unsigned short* src, int* out0, int* out1, int* out2,
                               float x, float y)
{
    using namespace MP_interpol_detail;
    const unsigned short* p = texel16(src, w, clampedCell(x, w), clampedCell(y, h));
    *out0 = p[0];
    *out1 = p[1];
    *out2 = p[2];
}

inline void MP_tex2D8intToInt(int w, int h, const unsigned char* src, int* out0, int* out1, int* out2, float x,
                              float y)
{
    using namespace MP_interpol_detail;
    const unsigned char* p = src + ((int64_t)clampedCell(y, h) * w + clampedCell(x, w)) * 3;
    *out0 = p[0] * 256;
    *out1 = p[1] * 256;
    *out2 = p[2] * 256;
}

inline MP_float3 MP_tex2D16intClip(int x, int y, int w, int h, const unsigned short* src)
{
    using namespace MP_interpol_detail;
    const int cx = x < 0 ? 0 : (x > w - 1 ? w - 1 : x);
    const int cy = y < 0 ? 0 : (y > h - 1 ? h - 1 : y);
    const unsigned short* p = texel16(src, w, cx, cy);
    return MP_float3{unit(p[0]), unit(p[1]), unit(p[2])};
}

inline float MP_tex2D16intClipAddVar(int x, int y, int w, int h, const unsigned short* src, float mean)
{
    return MP_interpol_detail::varianceTerm(MP_tex2D16intClip(x, y, w, h, src), mean);
}

inline MP_float3 MP_tex2D16intSeemless(int w, int h, const unsigned short* src, float x, float y)
{
    using namespace MP_interpol_detail;
    const unsigned short* p = texel16(src, w, wrappedCell(x, w), wrappedCell(y, h));
    return MP_float3{unit(p[0]), unit(p[1]), unit(p[2])};
}
