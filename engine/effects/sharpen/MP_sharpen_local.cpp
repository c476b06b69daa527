// Local contrast ("Local Contrast") and its three siblings: local contour,
// veiling glare and colour contrast. All four weigh the superquadric window
// around a pixel bilaterally: a Gaussian of the distance (the window weight
// table) times a falloff in the luminance difference to the centre (a
// mirrored difference table), so strong edges do not bleed into the local
// mean. Local contrast and local contour move the pixel's luminance against
// the mean of luminances; veiling glare and colour contrast read the colour
// means of the window and so write into the scratch picture, copied to the
// destination at the end (source and destination may be one picture).
#include <cmath>
#include <cstdlib>
#include <type_traits>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#define HDRQ_LOCAL_WIDE 1
#define HDRQ_LOCAL_AVX2 __attribute__((target("avx2")))
#define HDRQ_LOCAL_AVX512 __attribute__((target("avx512f")))
#endif

#include "effects/sharpen/MP_sharpen_drivers.h"
#include "effects/frame/MP_effect_args.h"
#include "effects/frame/MP_effect_frame.h"
#include "effects/frame/MP_effect_lanes.h"
#include "effects/frame/MP_effect_walker.h"
#include "effects/sharpen/MP_sharpen.h"
#include "effects/sharpen/MP_sharpen_rows.h"
#include "tonemap/MP_calc_tm.h"

namespace {

enum class Local { Contrast, Contour, Glare, ColourContrast };

struct LocalVars {
    MP_EffectFrameVars f;
    Local kind;
    int r, v;
    float g, s;
    const uint16_t* plane;
    MP_Walk walk;
};
LocalVars s_local;

// ---- tables ---------------------------------------------------------------------------------

// The range weight 1 / (d / 65535 + 0.01) at both mirrored entries. The
// eight-lane window sums compute the same expression instead of reading the
// table (lumSums8): the two must stay one formula.
inline float rangeWeightOf(int d) { return 1.0f / ((float)d * MP_FX_UNIT + 0.01f); }
inline void rangeWeight(float* table, int d) { MP_EffectMirrorEntry(table, d, rangeWeightOf(d), false); }
// The contrast response powf(d, 1 + 4d).
inline float response(int i) { return std::pow((float)i * MP_FX_UNIT, (float)(4 * i) * MP_FX_UNIT + 1.0f); }

void MP_TaskPre1_calcPixelLocal(TaskFuncParams tp)
{
    const LocalVars& v = *(const LocalVars*)tp.vars;
    for (int i = tp.first; i < tp.end; ++i) {
        switch (v.kind) {
        case Local::Contrast:
            MP_temp3_table[i] = response(i);
            rangeWeight(MP_temp4_table, i);
            break;
        case Local::Contour: rangeWeight(MP_temp4_table, i); break;
        case Local::Glare:
            MP_temp_table[i] = std::pow((float)i * MP_FX_UNIT, 1.0f - 0.5f * v.s);
            rangeWeight(MP_temp4_table, i);
            break;
        case Local::ColourContrast:
            rangeWeight(MP_temp_table, i);
            MP_temp4_table[i] = v.s * response(i);
            break;
        }
    }
}

// ---- window sums ------------------------------------------------------------------------------

// Σw and Σ(Lk w) of the luminance window.
struct LumSums {
    const uint16_t* plane;
    const float* range;  // read at rangeBase + Lk
    int rangeBase;
    float sw = 0.0f, sl = 0.0f;
    void visit(int ky, int kx, size_t i)
    {
        const float Lk = plane[i];
        const float w = localexp[500 + ky][500 + kx] * range[rangeBase + plane[i]];
        sw += w;
        sl += Lk * w;
    }
};

// Σw and Σ(C_k w) of the colour window.
struct ColourSums {
    const uint16_t* plane;
    const uint16_t* image;
    const float* range;
    int rangeBase;
    float sw = 0.0f, s0 = 0.0f, s1 = 0.0f, s2 = 0.0f;
    void visit(int ky, int kx, size_t i)
    {
        const float w = localexp[500 + ky][500 + kx] * range[rangeBase + plane[i]];
        const uint16_t* px = image + i * 3;
        sw += w;
        s0 += (float)px[0] * w;
        s1 += (float)px[1] * w;
        s2 += (float)px[2] * w;
    }
};

inline float clamp01(float x) { return x < 0.0f ? 0.0f : (x > 1.0f ? 1.0f : x); }
// Colour contrast's luminance of a colour (0..1 units) and its 16-bit level,
// the centre of its window.
inline float colourLum(const MP_Params* p, MP_float3 c) { return p->lumr * c.x + p->lumg * c.y + p->lumb * c.z; }
inline uint32_t colourCentre(float L) { return MP_fxSat16(L * 65535.0f); }
inline uint32_t absIndex(float x)
{
    const int i = MP_fxSatInt(x);
    const uint32_t u = i < 0 ? 0u - (uint32_t)i : (uint32_t)i;
    return u & 0xFFFFu;
}
inline float maskMix(float c, float e, float m) { return c * (1.0f - m) + e * m; }

// ---- per-pixel effects (0..1 units) ---------------------------------------------------------

// The effect colour before the mask mix, each channel clamped to 0..1, and
// the mask value m. False when the window holds no sample (possible only on
// pictures narrower or lower than the loop step): the pixel keeps its colour.
// Local contrast, whose response is then read at index 0, always has one.
template <class WalkFn>
bool effectColour(const LocalVars& v, const MP_Params* p, MP_float3 c, size_t i, WalkFn&& walk, float e[3],
                  float& m)
{
    const float ch[3] = {c.x, c.y, c.z};
    switch (v.kind) {
    case Local::Contrast: {
        const uint16_t L0 = v.plane[i];
        LumSums a{v.plane, MP_temp4_table, 65536 - (int)L0};
        walk(a);
        const float F = (float)L0 * MP_FX_UNIT;
        const float M = (1.0f / a.sw) * (a.sl * MP_FX_UNIT);
        const float d = F - M;
        float L1 = F;
        if (a.sw > 0.0f)
            L1 = d < 0.0f ? F - v.s * MP_temp3_table[MP_fxLevel(-d * 65535.0f)]
                          : F + v.s * MP_temp3_table[MP_fxLevel(d * 65535.0f)];
        const float G = L1 / (F + 0.001f);
        m = MP_temp2_table[L0];
        for (int k = 0; k < 3; ++k)
            e[k] = clamp01(ch[k] * G);
        return true;
    }
    case Local::Contour: {
        const uint16_t L0 = v.plane[i];
        LumSums a{v.plane, MP_temp4_table, 65536 - (int)L0};
        walk(a);
        if (!(a.sw > 0.0f))
            return false;
        const float M = (MP_FX_UNIT * a.sl) / a.sw;
        const float d = (float)L0 * MP_FX_UNIT - M;
        const float kk = 1.0f - (1.0f - 20.0f * v.s * std::fabs(d));
        m = MP_temp2_table[L0];
        for (int k = 0; k < 3; ++k)
            e[k] = clamp01(ch[k] + (ch[k] * kk) * ch[k]);
        return true;
    }
    case Local::Glare: {
        const uint16_t L0 = v.plane[i];
        ColourSums a{v.plane, v.f.source, MP_temp4_table, 65536 - (int)L0};
        walk(a);
        if (!(a.sw > 0.0f))
            return false;
        const float f = MP_FX_UNIT / a.sw;
        const float mk[3] = {a.s0 * f, a.s1 * f, a.s2 * f};
        m = MP_temp2_table[L0];
        for (int k = 0; k < 3; ++k) {
            const float x = mk[k] > ch[k] ? ch[k] - MP_temp_table[MP_fxLevel((mk[k] - ch[k]) * 65535.0f)]
                                          : ch[k] + MP_temp_table[MP_fxLevel((ch[k] - mk[k]) * 65535.0f)];
            e[k] = clamp01(x * v.s + ch[k] * (1.0f - v.s));
        }
        return true;
    }
    case Local::ColourContrast: {
        const float L = colourLum(p, c);
        const uint32_t Lc = colourCentre(L);
        ColourSums a{v.plane, v.f.source, MP_temp_table, 65536 - (int)Lc};
        walk(a);
        if (!(a.sw > 0.0f))
            return false;
        const float f = (1.0f / a.sw) * MP_FX_UNIT;
        const float mk[3] = {a.s0 * f, a.s1 * f, a.s2 * f};
        const float t = v.s / 7.0f;
        m = MP_temp2_table[Lc];
        for (int k = 0; k < 3; ++k) {
            float x = t * mk[k] + (1.0f - t) * L;
            const float d = ch[k] - mk[k];
            x = d < 0.0f ? x - MP_temp4_table[MP_fxLevel(-d * 65535.0f)]
                         : x + MP_temp4_table[MP_fxLevel(d * 65535.0f)];
            e[k] = clamp01(x * ch[k] * (1.0f / (0.001f + L)));
        }
        return true;
    }
    }
    return false;
}

template <class WalkFn>
MP_float3 fullEffect(const LocalVars& v, const MP_Params* p, MP_float3 c, size_t i, WalkFn&& walk)
{
    float e[3], m = 0.0f;
    if (!effectColour(v, p, c, i, walk, e, m))
        return c;
    return MP_float3{maskMix(c.x, e[0], m), maskMix(c.y, e[1], m), maskMix(c.z, e[2], m)};
}

// ---- per-pixel effects (fast pass) ---------------------------------------------------------------

template <class WalkFn>
void fastEffect(const LocalVars& v, const MP_Params* p, const uint16_t* in, uint16_t* out, size_t i, WalkFn&& walk)
{
    switch (v.kind) {
    case Local::Contrast: {
        const uint16_t L0 = v.plane[i];
        LumSums a{v.plane, MP_temp4_table, 65536 - (int)L0};
        walk(a);
        const float M = a.sl / a.sw;
        const uint32_t idx = absIndex((float)L0 - M);
        const float A = v.s * 65535.0f;
        const float L1 = M > (float)L0 ? (float)L0 - A * MP_temp3_table[idx] : (float)L0 + A * MP_temp3_table[idx];
        const float m = MP_temp2_table[L0];
        float G = (1.0f - m) + L1 / ((float)L0 + 65.536f) * m;
        if (!(G > 0.0f))
            G = 0.0f;
        for (int k = 0; k < 3; ++k) {
            const float x = (float)in[k] * G;
            out[k] = x > 65535.0f ? 65535 : (uint16_t)(int)x;
        }
        return;
    }
    case Local::Contour: MP_fxStore3(out, fullEffect(v, p, MP_fxLoad(in), i, walk)); return;
    case Local::Glare: {
        const uint16_t L0 = v.plane[i];
        ColourSums a{v.plane, v.f.source, MP_temp4_table, 65536 - (int)L0};
        walk(a);
        if (!(a.sw > 0.0f)) {
            out[0] = in[0], out[1] = in[1], out[2] = in[2];
            return;
        }
        const float mk[3] = {a.s0 / a.sw, a.s1 / a.sw, a.s2 / a.sw};
        const float m = MP_temp2_table[L0];
        for (int k = 0; k < 3; ++k) {
            const float c = in[k];
            const float t = 65535.0f * MP_temp_table[MP_fxLevel(std::fabs(mk[k] - c))];
            const float e = mk[k] > c ? c - t : c + t;
            float K = v.s * e + (1.0f - v.s) * c;
            K = K < 0.0f ? 0.0f : (K > 65535.0f ? 65535.0f : K);
            out[k] = (uint16_t)MP_fxSat16(c * (1.0f - m) + K * m);
        }
        return;
    }
    case Local::ColourContrast: {
        const MP_float3 c = MP_fxLoad(in);
        float e[3], m = 0.0f;
        if (!effectColour(v, p, c, i, walk, e, m)) {
            out[0] = in[0], out[1] = in[1], out[2] = in[2];
            return;
        }
        const float ch[3] = {c.x, c.y, c.z};
        for (int k = 0; k < 3; ++k)
            out[k] = (uint16_t)MP_fxSat16(ch[k] * (65535.0f - 65535.0f * m) + e[k] * 65535.0f * m);
        return;
    }
    }
}

// ---- luminance window sums of a whole row ------------------------------------------------------

// Local contrast and local contour need only Σw and Σ(Lk w) of the luminance
// window. Pixels whose window lies wholly inside the picture share one walk
// pattern, so eight neighbours are summed side by side: every sample is
// visited in the walk's order and added to each pixel's own sums exactly as
// the one-pixel walk adds it - the same floats in the same order, so the same
// totals - but the eight independent chains of additions keep the processor
// busy instead of waiting on one, and they fit vector registers.
constexpr int kLanes = 8;
typedef float F4 __attribute__((vector_size(16)));

bool usesLumSums(Local kind) { return kind == Local::Contrast || kind == Local::Contour; }

#ifdef HDRQ_LOCAL_WIDE
// The eight interior sums of pixels x .. x + 7 in one register each: the
// same samples, products and sums per lane as the four-float form below. The
// range weight is computed as rangeWeightOf computes the table entry (the
// same single-precision operations, so the same float) - on these processors
// eight divisions cost less than a gather from the 512 KiB table.
HDRQ_LOCAL_AVX2 void lumSums8(const MP_Walk& s, const uint16_t* plane, int w, int x, int y, int ky0, int ky1,
                              float* __restrict sw, float* __restrict sl)
{
    const int ls = s.step;
    const size_t row = (size_t)y * (size_t)w;
    const __m256i centre = _mm256_cvtepu16_epi32(_mm_loadu_si128((const __m128i*)(plane + row + (size_t)x)));
    const __m256 one = _mm256_set1_ps(1.0f), unit = _mm256_set1_ps(MP_FX_UNIT), bias = _mm256_set1_ps(0.01f);
    __m256 aw = _mm256_setzero_ps(), al = aw;
    for (int ky = ky0; ky <= ky1; ky += ls) {
        const int hw = MP_WalkHalfWidth(s, ky);
        const uint16_t* pr = plane + (size_t)(y + ky) * (size_t)w + (size_t)x;
        const float* ex = localexp[500 + ky] + 500;
        for (int kx = -hw; kx <= hw; kx += ls) {
            const __m256i q = _mm256_cvtepu16_epi32(_mm_loadu_si128((const __m128i*)(pr + kx)));
            // The mirrored entry 65536 - L0 + Lk: k = Lk - L0 from L0 on, L0 - Lk - 1 below.
            const __m256i diff = _mm256_sub_epi32(q, centre);
            const __m256i k = _mm256_xor_si256(diff, _mm256_srai_epi32(diff, 31));
            const __m256 r = _mm256_div_ps(one, _mm256_add_ps(_mm256_mul_ps(_mm256_cvtepi32_ps(k), unit), bias));
            const __m256 wk = _mm256_mul_ps(_mm256_set1_ps(ex[kx]), r);
            aw = _mm256_add_ps(aw, wk);
            al = _mm256_add_ps(al, _mm256_mul_ps(_mm256_cvtepi32_ps(q), wk));
        }
    }
    _mm256_storeu_ps(sw + x, aw);
    _mm256_storeu_ps(sl + x, al);
}

// The same for eight pixels x .. x + 7 (x + 7 < width) whose windows may
// cross the left or right border, without panorama: the walk drops the
// columns outside but keeps the grid, so every lane goes over the full row of
// offsets and a column outside the picture adds a weight of exactly 0 (its
// sample read from the nearest column inside). Sums of non-negative floats
// do not change by adding +0, so each lane's sums are the walk's.
HDRQ_LOCAL_AVX2 void lumSums8Border(const MP_Walk& s, const uint16_t* plane, int w, int x, int y, int ky0, int ky1,
                                    float* __restrict sw, float* __restrict sl)
{
    const int ls = s.step;
    const size_t row = (size_t)y * (size_t)w;
    const __m256i centre = _mm256_cvtepu16_epi32(_mm_loadu_si128((const __m128i*)(plane + row + (size_t)x)));
    const __m256 one = _mm256_set1_ps(1.0f), unit = _mm256_set1_ps(MP_FX_UNIT), bias = _mm256_set1_ps(0.01f);
    const __m256i columns = _mm256_add_epi32(_mm256_set1_epi32(x), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    const __m256i before = _mm256_set1_epi32(-1), after = _mm256_set1_epi32(w);
    __m256 aw = _mm256_setzero_ps(), al = aw;
    for (int ky = ky0; ky <= ky1; ky += ls) {
        const int hw = MP_WalkHalfWidth(s, ky);
        const uint16_t* pr = plane + (size_t)(y + ky) * (size_t)w;
        const float* ex = localexp[500 + ky] + 500;
        for (int kx = -hw; kx <= hw; kx += ls) {
            const int c0 = x + kx;
            __m256i q;
            __m256 inside;
            if (c0 >= 0 && c0 + 7 <= w - 1) {
                q = _mm256_cvtepu16_epi32(_mm_loadu_si128((const __m128i*)(pr + c0)));
                inside = _mm256_castsi256_ps(_mm256_set1_epi32(-1));
            } else {
                alignas(32) int32_t t[8];
                MP_WalkClampedColumns(pr, c0, w, 8, t);
                q = _mm256_load_si256((const __m256i*)t);
                const __m256i col = _mm256_add_epi32(columns, _mm256_set1_epi32(kx));
                inside = _mm256_castsi256_ps(
                    _mm256_and_si256(_mm256_cmpgt_epi32(col, before), _mm256_cmpgt_epi32(after, col)));
            }
            const __m256i diff = _mm256_sub_epi32(q, centre);
            const __m256i k = _mm256_xor_si256(diff, _mm256_srai_epi32(diff, 31));
            const __m256 r = _mm256_div_ps(one, _mm256_add_ps(_mm256_mul_ps(_mm256_cvtepi32_ps(k), unit), bias));
            const __m256 wk = _mm256_and_ps(inside, _mm256_mul_ps(_mm256_set1_ps(ex[kx]), r));
            aw = _mm256_add_ps(aw, wk);
            al = _mm256_add_ps(al, _mm256_mul_ps(_mm256_cvtepi32_ps(q), wk));
        }
    }
    _mm256_storeu_ps(sw + x, aw);
    _mm256_storeu_ps(sl + x, al);
}

// The window sums of sixteen pixels x .. x + 15 in one 512-bit register each
// (with Border: windows may cross the left or right edge, x + 15 < width),
// whose centre luminances are centres[x ..]: Σw and Σ(Lk w) into sw, sa
// (local contrast, local contour), or with Colour Σw and Σ(C_k w) per
// channel into sw, sa, sb, sc (veiling glare, colour contrast). Each lane's
// samples, weights, products and sums are the one-pixel walk's (LumSums,
// ColourSums) in the walk's order, as in the eight-lane form; a column
// outside the picture adds a weight of exactly 0. The processors that have
// these registers divide sixteen lanes at nearly the cost of eight, and the
// division bounds the window sums.
// GCC 12's 512-bit conversion and shift intrinsics start from an undefined
// register, which its own uninitialised-use warning then reports.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
template <bool Border, bool Colour>
HDRQ_LOCAL_AVX512 void windowSums16(const MP_Walk& s, const uint16_t* plane, const uint16_t* image, int w, int x,
                                    int y, int ky0, int ky1, const uint16_t* centres, float* __restrict sw,
                                    float* __restrict sa, float* __restrict sb, float* __restrict sc)
{
    const int ls = s.step;
    const __m512 centre = _mm512_cvtepi32_ps(_mm512_cvtepu16_epi32(_mm256_loadu_si256((const __m256i*)(centres + x))));
    const __m512 one = _mm512_set1_ps(1.0f), unit = _mm512_set1_ps(MP_FX_UNIT), bias = _mm512_set1_ps(0.01f);
    const __m512 minusOne = _mm512_set1_ps(-1.0f);
    const __m512i columns = _mm512_add_epi32(
        _mm512_set1_epi32(x), _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15));
    __m512 aw = _mm512_setzero_ps(), acc[3] = {aw, aw, aw};
    for (int ky = ky0; ky <= ky1; ky += ls) {
        const int hw = MP_WalkHalfWidth(s, ky);
        const size_t rowStart = (size_t)(y + ky) * (size_t)w;
        const uint16_t* pr = plane + rowStart;
        const float* ex = localexp[500 + ky] + 500;
        for (int kx = -hw; kx <= hw; kx += ls) {
            const int c0 = x + kx;
            __m512i q;
            __m512 rgb[3];
            __mmask16 inside = 0xFFFF;
            if (!Border || (c0 >= 0 && c0 + 15 <= w - 1)) {
                q = _mm512_cvtepu16_epi32(_mm256_loadu_si256((const __m256i*)(pr + c0)));
                if (Colour)
                    MP_LanesSplitColours(image + (rowStart + (size_t)c0) * 3, rgb);
            } else {
                alignas(64) int32_t t[16];
                MP_WalkClampedColumns(pr, c0, w, 16, t);
                q = _mm512_load_si512(t);
                if (Colour)
                    MP_LanesClampedColours(image + rowStart * 3, c0, w, rgb);
                const __m512i col = _mm512_add_epi32(columns, _mm512_set1_epi32(kx));
                inside = _mm512_cmpgt_epi32_mask(col, _mm512_set1_epi32(-1)) &
                         _mm512_cmpgt_epi32_mask(_mm512_set1_epi32(w), col);
            }
            // The mirrored entry 65536 - L0 + Lk: k = Lk - L0 from L0 on, L0 - Lk - 1
            // below, i.e. max(d, -1 - d) of d = Lk - L0 (16-bit values: every
            // step exact in single precision).
            const __m512 qf = _mm512_cvtepi32_ps(q);
            const __m512 d = _mm512_sub_ps(qf, centre);
            const __m512 k = _mm512_max_ps(d, _mm512_sub_ps(minusOne, d));
            const __m512 r = _mm512_div_ps(one, _mm512_add_ps(_mm512_mul_ps(k, unit), bias));
            const __m512 wk = _mm512_maskz_mul_ps(inside, _mm512_set1_ps(ex[kx]), r);
            aw = _mm512_add_ps(aw, wk);
            if (Colour) {
                for (int c = 0; c < 3; ++c)
                    acc[c] = _mm512_add_ps(acc[c], _mm512_mul_ps(rgb[c], wk));
            } else {
                acc[0] = _mm512_add_ps(acc[0], _mm512_mul_ps(qf, wk));
            }
        }
    }
    _mm512_storeu_ps(sw + x, aw);
    _mm512_storeu_ps(sa + x, acc[0]);
    if (Colour) {
        _mm512_storeu_ps(sb + x, acc[1]);
        _mm512_storeu_ps(sc + x, acc[2]);
    }
}
#pragma GCC diagnostic pop

bool haveAvx2()
{
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2;
}
bool haveAvx512()
{
    static const bool avx512 = __builtin_cpu_supports("avx512f");
    return avx512;
}
#endif

void rowLumSums(const LocalVars& v, int y, float* __restrict sw, float* __restrict sl)
{
    const MP_Walk& s = v.walk;
    const int w = v.f.width, ls = s.step;
    const uint16_t* plane = v.plane;
    const size_t row = (size_t)y * (size_t)w;
    int left, right;
    MP_WalkZones(s, left, right);
    auto single = [&](int x, auto interior) {
        LumSums a{plane, MP_temp4_table, 65536 - (int)plane[row + (size_t)x]};
        mp_walk_detail::walkPixel<decltype(interior)::value>(s, x, y, a);
        sw[x] = a.sw;
        sl[x] = a.sl;
    };
    int ky0, ky1;
    MP_WalkRows(s, y, ky0, ky1);
#ifdef HDRQ_LOCAL_WIDE
    const bool wide = haveAvx2();
    const bool wider = wide && haveAvx512();
    const bool border = wide && !s.panorama;
#else
    const bool border = false;
#endif
    // The border zones sixteen or eight at a time where they can be, then one by one.
    auto borderZone = [&](int from, int to) {
        int x = from;
#ifdef HDRQ_LOCAL_WIDE
        if (border && wider)
            for (; x + 2 * kLanes <= to; x += 2 * kLanes)
                windowSums16<true, false>(s, plane, nullptr, w, x, y, ky0, ky1, plane + row, sw, sl, nullptr, nullptr);
        if (border)
            for (; x + kLanes <= to; x += kLanes)
                lumSums8Border(s, plane, w, x, y, ky0, ky1, sw, sl);
#endif
        for (; x < to; ++x)
            single(x, std::false_type{});
    };
    borderZone(0, left);
    int x = left;
#ifdef HDRQ_LOCAL_WIDE
    if (wider)
        for (; x + 2 * kLanes <= right; x += 2 * kLanes)
            windowSums16<false, false>(s, plane, nullptr, w, x, y, ky0, ky1, plane + row, sw, sl, nullptr,
                                       nullptr);
    if (wide)
        for (; x + kLanes <= right; x += kLanes)
            lumSums8(s, plane, w, x, y, ky0, ky1, sw, sl);
#endif
    for (; x + kLanes <= right; x += kLanes) {
        // Two four-float vectors per sum (element-wise operations only, so
        // each lane's arithmetic is the one-pixel walk's).
        F4 aw0 = {}, aw1 = {}, al0 = {}, al1 = {};
        const uint16_t* c = plane + row + (size_t)x;
        const float* b0 = MP_temp4_table + 65536 - (int)c[0];
        const float* b1 = MP_temp4_table + 65536 - (int)c[1];
        const float* b2 = MP_temp4_table + 65536 - (int)c[2];
        const float* b3 = MP_temp4_table + 65536 - (int)c[3];
        const float* b4 = MP_temp4_table + 65536 - (int)c[4];
        const float* b5 = MP_temp4_table + 65536 - (int)c[5];
        const float* b6 = MP_temp4_table + 65536 - (int)c[6];
        const float* b7 = MP_temp4_table + 65536 - (int)c[7];
        for (int ky = ky0; ky <= ky1; ky += ls) {
            const int hw = MP_WalkHalfWidth(s, ky);
            const uint16_t* pr = plane + (size_t)(y + ky) * (size_t)w + (size_t)x;
            const float* ex = localexp[500 + ky] + 500;
            for (int kx = -hw; kx <= hw; kx += ls) {
                const float e = ex[kx];
                const uint16_t* q = pr + kx;
                const F4 e4 = {e, e, e, e};
                const F4 r0 = {b0[q[0]], b1[q[1]], b2[q[2]], b3[q[3]]};
                const F4 r1 = {b4[q[4]], b5[q[5]], b6[q[6]], b7[q[7]]};
                const F4 l0 = {(float)q[0], (float)q[1], (float)q[2], (float)q[3]};
                const F4 l1 = {(float)q[4], (float)q[5], (float)q[6], (float)q[7]};
                const F4 w0 = e4 * r0, w1 = e4 * r1;
                aw0 += w0;
                aw1 += w1;
                al0 += l0 * w0;
                al1 += l1 * w1;
            }
        }
        for (int j = 0; j < 4; ++j) {
            sw[x + j] = aw0[j];
            sw[x + 4 + j] = aw1[j];
            sl[x + j] = al0[j];
            sl[x + 4 + j] = al1[j];
        }
    }
    for (; x < right; ++x)
        single(x, std::true_type{});
    borderZone(right, w);
}

#ifdef HDRQ_LOCAL_WIDE
// Local contrast's fast-pass tail for sixteen pixels x .. x + 15 of row y from
// their window sums: fastEffect's operations lane by lane (the same divisions,
// table entries and products in the same order), then each channel scaled by
// its pixel's gain, held to 65535 and cut to an integer as there.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
HDRQ_LOCAL_AVX512 void contrastTail16(const LocalVars& v, int y, int x, const float* sw, const float* sl)
{
    const size_t i0 = (size_t)y * (size_t)v.f.width + (size_t)x;
    const __m512 M = _mm512_div_ps(_mm512_loadu_ps(sl + x), _mm512_loadu_ps(sw + x));
    const __m512i L0 = _mm512_cvtepu16_epi32(_mm256_loadu_si256((const __m256i*)(v.plane + i0)));
    const __m512 L0f = _mm512_cvtepi32_ps(L0);
    // absIndex: truncation saturated at the int range, not-a-number as 0.
    const __m512 d = _mm512_sub_ps(L0f, M);
    __m512i t = _mm512_cvttps_epi32(d);
    t = _mm512_mask_mov_epi32(t, _mm512_cmp_ps_mask(d, _mm512_set1_ps(2147483520.0f), _CMP_GE_OQ),
                              _mm512_set1_epi32(2147483647));
    t = _mm512_mask_mov_epi32(t, _mm512_cmp_ps_mask(d, d, _CMP_UNORD_Q), _mm512_setzero_si512());
    const __m512i idx = _mm512_and_si512(_mm512_abs_epi32(t), _mm512_set1_epi32(0xFFFF));
    const __m512 A = _mm512_set1_ps(v.s * 65535.0f);
    const __m512 At = _mm512_mul_ps(A, _mm512_i32gather_ps(idx, MP_temp3_table, 4));
    const __m512 L1 = _mm512_mask_blend_ps(_mm512_cmp_ps_mask(M, L0f, _CMP_GT_OQ), _mm512_add_ps(L0f, At),
                                           _mm512_sub_ps(L0f, At));
    const __m512 m = _mm512_i32gather_ps(L0, MP_temp2_table, 4);
    const __m512 q = _mm512_div_ps(L1, _mm512_add_ps(L0f, _mm512_set1_ps(65.536f)));
    __m512 G = _mm512_add_ps(_mm512_sub_ps(_mm512_set1_ps(1.0f), m), _mm512_mul_ps(q, m));
    G = _mm512_maskz_mov_ps(_mm512_cmp_ps_mask(G, _mm512_setzero_ps(), _CMP_GT_OQ), G);
    // The 48 channel values of the sixteen pixels, sixteen at a time, each
    // with the gain of its pixel.
    uint16_t* out = v.f.destination + i0 * 3;
    __m512 c[3];
    MP_LanesLoadValues(v.f.source + i0 * 3, c);
    for (int b = 0; b < 3; ++b) {
        const __m512 xv = _mm512_min_ps(_mm512_mul_ps(c[b], MP_LanesSpread(G, b)), _mm512_set1_ps(65535.0f));
        _mm256_storeu_si256((__m256i*)(out + 16 * b), _mm512_cvtepi32_epi16(_mm512_cvttps_epi32(xv)));
    }
}

// clamp01 lane by lane (a value that is not a number passes, as there).
HDRQ_LOCAL_AVX512 inline __m512 clamp01x16(__m512 t)
{
    const __m512 zero = _mm512_setzero_ps(), one = _mm512_set1_ps(1.0f);
    t = _mm512_mask_blend_ps(_mm512_cmp_ps_mask(t, zero, _CMP_LT_OQ), t, zero);
    return _mm512_mask_blend_ps(_mm512_cmp_ps_mask(t, one, _CMP_GT_OQ), t, one);
}

// Local contrast's full-pass tail for sixteen pixels x .. x + 15 of row y, for
// the runs without blend mode and geometry masks: effectColour, maskMix, the
// opacity mix and clamp of MP_calcLayerMethodOpacity and the write-back, lane
// by lane with the same operations in the same order. (The geometry mix at
// opacity 1 adds +0 to a value clamped to 0..1, which the truncating
// write-back cannot tell from the value.)
HDRQ_LOCAL_AVX512 void contrastFull16(const LocalVars& v, int y, int x, const float* sw, const float* sl)
{
    const size_t i0 = (size_t)y * (size_t)v.f.width + (size_t)x;
    const __m512 unit = _mm512_set1_ps(MP_FX_UNIT), zero = _mm512_setzero_ps(), one = _mm512_set1_ps(1.0f);
    const __m512 W = _mm512_loadu_ps(sw + x);
    const __m512i L0 = _mm512_cvtepu16_epi32(_mm256_loadu_si256((const __m256i*)(v.plane + i0)));
    const __m512 F = _mm512_mul_ps(_mm512_cvtepi32_ps(L0), unit);
    const __m512 M = _mm512_mul_ps(_mm512_div_ps(one, W), _mm512_mul_ps(_mm512_loadu_ps(sl + x), unit));
    const __m512 d = _mm512_sub_ps(F, M);
    const __mmask16 below = _mm512_cmp_ps_mask(d, zero, _CMP_LT_OQ);
    // MP_fxLevel of |d| * 65535 (negated d where d < 0, as the scalar form).
    const __m512 x16 = _mm512_mul_ps(_mm512_mask_sub_ps(d, below, zero, d), _mm512_set1_ps(65535.0f));
    const __mmask16 inRange = _mm512_cmp_ps_mask(x16, _mm512_set1_ps(-2147483648.0f), _CMP_GT_OQ) &
                              _mm512_cmp_ps_mask(x16, _mm512_set1_ps(2147483648.0f), _CMP_LT_OQ);
    const __m512i level = _mm512_maskz_and_epi32(inRange, _mm512_cvttps_epi32(x16), _mm512_set1_epi32(0xFFFF));
    const __m512 st = _mm512_mul_ps(_mm512_set1_ps(v.s), _mm512_i32gather_ps(level, MP_temp3_table, 4));
    __m512 L1 = _mm512_mask_blend_ps(below, _mm512_add_ps(F, st), _mm512_sub_ps(F, st));
    L1 = _mm512_mask_blend_ps(_mm512_cmp_ps_mask(W, zero, _CMP_GT_OQ), F, L1);
    const __m512 G = _mm512_div_ps(L1, _mm512_add_ps(F, _mm512_set1_ps(0.001f)));
    const __m512 m = _mm512_i32gather_ps(L0, MP_temp2_table, 4);
    const __m512 keep = _mm512_sub_ps(one, m);
    const bool mixOpacity = v.f.opacity < 1.0f;
    const __m512 op = _mm512_set1_ps(v.f.opacity), rest = _mm512_set1_ps(1.0f - v.f.opacity);
    uint16_t* out = v.f.destination + i0 * 3;
    __m512 c[3];
    MP_LanesLoadValues(v.f.source + i0 * 3, c);
    for (int b = 0; b < 3; ++b)
        c[b] = _mm512_mul_ps(c[b], unit);
    for (int b = 0; b < 3; ++b) {
        const __m512 e = clamp01x16(_mm512_mul_ps(c[b], MP_LanesSpread(G, b)));
        __m512 t = _mm512_add_ps(_mm512_mul_ps(c[b], MP_LanesSpread(keep, b)), _mm512_mul_ps(e, MP_LanesSpread(m, b)));
        if (mixOpacity)
            t = _mm512_add_ps(_mm512_mul_ps(t, op), _mm512_mul_ps(c[b], rest));
        t = clamp01x16(t);
        const __m512i q = _mm512_cvttps_epi32(_mm512_mul_ps(_mm512_set1_ps(65535.0f), t));
        _mm256_storeu_si256((__m256i*)(out + 16 * b), _mm512_cvtepi32_epi16(q));
    }
}
#pragma GCC diagnostic pop
#endif

// A thread's row of window sums, kept between bands.
struct SumRows {
    std::vector<float> sw, sl;      // luminance windows: Σw, Σ(Lk w)
    std::vector<float> s0, s1, s2;  // colour windows: Σ(C_k w) per channel (Σw in sw)
    std::vector<uint16_t> centre;   // colour windows: the centre luminance
};
SumRows& sumRows(int width)
{
    thread_local SumRows rows;
    if (rows.sw.size() < (size_t)width) {
        for (auto* r : {&rows.sw, &rows.sl, &rows.s0, &rows.s1, &rows.s2})
            r->resize((size_t)width);
        rows.centre.resize((size_t)width + 16);
    }
    return rows;
}

// The colour window sums of row y into rows: the centre luminance of each
// pixel as effectColour takes it (the plane for veiling glare, the pixel's
// own weighted colour for colour contrast), then the sums - sixteen pixels
// at a time where the processor allows, the rest by the one-pixel walk.
void rowColourSums(const LocalVars& v, const MP_Params* p, int y, SumRows& rows)
{
    const MP_Walk& s = v.walk;
    const int w = v.f.width;
    const size_t row = (size_t)y * (size_t)w;
    const float* range = v.kind == Local::Glare ? MP_temp4_table : MP_temp_table;
    uint16_t* centre = rows.centre.data();
    for (int x = 0; x < w; ++x) {
        if (v.kind == Local::Glare) {
            centre[x] = v.plane[row + (size_t)x];
        } else {
            const MP_float3 c = MP_fxLoad(v.f.source + (row + (size_t)x) * 3);
            centre[x] = (uint16_t)colourCentre(colourLum(p, c));
        }
    }
    int left, right, ky0, ky1;
    MP_WalkZones(s, left, right);
    MP_WalkRows(s, y, ky0, ky1);
    auto single = [&](int x, auto interior) {
        ColourSums a{v.plane, v.f.source, range, 65536 - (int)centre[x]};
        mp_walk_detail::walkPixel<decltype(interior)::value>(s, x, y, a);
        rows.sw[(size_t)x] = a.sw;
        rows.s0[(size_t)x] = a.s0;
        rows.s1[(size_t)x] = a.s1;
        rows.s2[(size_t)x] = a.s2;
    };
#ifdef HDRQ_LOCAL_WIDE
    const bool wider = haveAvx2() && haveAvx512();
#else
    const bool wider = false;
#endif
    auto zone = [&](int from, int to, auto interior) {
        int x = from;
#ifdef HDRQ_LOCAL_WIDE
        if (wider && (decltype(interior)::value || !s.panorama))
            for (; x + 2 * kLanes <= to; x += 2 * kLanes)
                windowSums16<!decltype(interior)::value, true>(s, v.plane, v.f.source, w, x, y, ky0, ky1, centre,
                                                               rows.sw.data(), rows.s0.data(), rows.s1.data(),
                                                               rows.s2.data());
#endif
        for (; x < to; ++x)
            single(x, interior);
    };
    zone(0, left, std::false_type{});
    zone(left, right, std::true_type{});
    zone(right, w, std::false_type{});
}

// ---- passes ----------------------------------------------------------------------------------------

// A pixel's window sums from its row's sums.
inline void fromRows(const SumRows& rows, int x, LumSums& acc)
{
    acc.sw = rows.sw[(size_t)x];
    acc.sl = rows.sl[(size_t)x];
}
inline void fromRows(const SumRows& rows, int x, ColourSums& acc)
{
    acc.sw = rows.sw[(size_t)x];
    acc.s0 = rows.s0[(size_t)x];
    acc.s1 = rows.s1[(size_t)x];
    acc.s2 = rows.s2[(size_t)x];
}

void MP_Task_calcPixelLocal(TaskFuncParams tp)
{
    const LocalVars& v = *(const LocalVars*)tp.vars;
    const MP_Params* p = tp.params;
    SumRows* sums = &sumRows(v.f.width);
#ifdef HDRQ_LOCAL_WIDE
    const bool wider = v.kind == Local::Contrast && p->geometry_needed == 0 && v.f.blend_mode <= 0 && haveAvx2() &&
                       haveAvx512();
#endif
    for (int y = tp.first; y < tp.end; ++y) {
        if (usesLumSums(v.kind))
            rowLumSums(v, y, sums->sw.data(), sums->sl.data());
        else
            rowColourSums(v, p, y, *sums);
        int x = 0;
#ifdef HDRQ_LOCAL_WIDE
        if (wider)
            for (; x + 2 * kLanes <= v.f.width; x += 2 * kLanes)
                contrastFull16(v, y, x, sums->sw.data(), sums->sl.data());
#endif
        // The full pass walks every pixel with the full rules; the per-pixel
        // tail of the frame does geometry, blend and write.
        for (; x < v.f.width; ++x)
            MP_EffectFullPixel(v.f, tp.params, LocalContrastRows::Shapes, x, y, [&](MP_float3 c, size_t i) {
                return fullEffect(v, p, c, i, [&](auto& acc) { fromRows(*sums, x, acc); });
            });
    }
}

void MP_Task_calcPixelLocalReduced_split(TaskFuncParams tp)
{
    const LocalVars& v = *(const LocalVars*)tp.vars;
    const MP_Params* p = tp.params;
    SumRows& sums = sumRows(v.f.width);
#ifdef HDRQ_LOCAL_WIDE
    const bool wider = v.kind == Local::Contrast && haveAvx2() && haveAvx512();
#endif
    for (int y = tp.first; y < tp.end; ++y) {
        if (usesLumSums(v.kind))
            rowLumSums(v, y, sums.sw.data(), sums.sl.data());
        else
            rowColourSums(v, p, y, sums);
        int x = 0;
#ifdef HDRQ_LOCAL_WIDE
        if (wider)
            for (; x + 2 * kLanes <= v.f.width; x += 2 * kLanes)
                contrastTail16(v, y, x, sums.sw.data(), sums.sl.data());
#endif
        for (; x < v.f.width; ++x) {
            const size_t i = (size_t)y * (size_t)v.f.width + (size_t)x;
            fastEffect(v, p, v.f.source + i * 3, v.f.destination + i * 3, i,
                       [&](auto& acc) { fromRows(sums, x, acc); });
        }
    }
}

// ---- driver ----------------------------------------------------------------------------------------

struct Member {
    Local kind;
    const char* kernel;
};

int runLocal(const Member& mb, int w, int h, const uint16_t* source, uint16_t* destination, unsigned sbpp,
             unsigned dbpp, MP_Params* params, int reportEvery = 1)
{
    const bool ownPlane = mb.kind == Local::Glare || mb.kind == Local::ColourContrast;
    uint16_t* plane = nullptr;
    uint16_t* colmap = nullptr;
    uint16_t* target = destination;
    if (ownPlane) {
        plane = static_cast<uint16_t*>(MP_EffectAlloc(w, h, 2));
        if (!plane)
            return -1;
        target = static_cast<uint16_t*>(MP_EffectScratch(w, h, dbpp < 6u ? 6 : (int64_t)dbpp));
        if (!target) {
            std::free(plane);
            return -1;
        }
    } else {
        plane = static_cast<uint16_t*>(MP_EffectScratch(w, h, 2));
        if (!plane)
            return -1;
        if (mb.kind == Local::Contrast) {
            colmap = static_cast<uint16_t*>(MP_EffectAlloc(w, h, 6));
            if (!colmap)
                return -1;
        }
    }
    auto release = [&] {
        if (ownPlane)
            std::free(plane);
        std::free(colmap);
    };
    // The four local kernels share one row layout.
    using namespace LocalContrastRows;
    static_assert(int(LocalContourRows::Strength) == Strength && int(VeilingGlareRows::Strength) == Strength &&
                  int(ColorContrastRows::Strength) == Strength && int(LocalContourRows::Mask) == Mask &&
                  int(VeilingGlareRows::Mask) == Mask && int(ColorContrastRows::Mask) == Mask &&
                  int(LocalContourRows::Layer) == Layer && int(VeilingGlareRows::Layer) == Layer &&
                  int(ColorContrastRows::Layer) == Layer && int(LocalContourRows::Shapes) == Shapes &&
                  int(VeilingGlareRows::Shapes) == Shapes && int(ColorContrastRows::Shapes) == Shapes);
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0) {
        release();
        return -1;
    }
    const auto& p = params->p;
    LocalVars& v = s_local;
    v = LocalVars{};
    v.kind = mb.kind;
    static_assert(int(LocalContourRows::Radius) == Radius && int(VeilingGlareRows::Radius) == Radius &&
                  int(ColorContrastRows::Radius) == Radius);
    const int r0 = MP_EffectPixelRadius(500.0f, params, Radius);
    MP_EffectLoopRadius(r0, params, v.r, v.v);
    v.g = MP_WalkGaussScale(v.r);
    const float slider = MP_fxSlider(p[Strength][0]);
    switch (mb.kind) {
    case Local::Contrast: v.s = (slider - 0.25f) * 5.0f; break;
    case Local::Contour: v.s = (slider - 0.5f) * 3.0f; break;
    case Local::Glare: v.s = slider; break;
    case Local::ColourContrast: v.s = (slider - 0.25f) * 8.0f; break;
    }
    v.f.width = w;
    v.f.height = h;
    v.f.source = source;
    v.f.destination = target;
    v.plane = plane;
    MP_EffectSetBlend(v.f, params, Layer);
    MP_EffectExtendWindow(mb.kernel, params, v.r);
    v.walk = MP_WalkSetup(w, h, v.r, v.v, MP_UI_GetPanoramaMode() != 0, params);
    MP_WalkCapWidth(v.walk, v.r);

    const bool adaptive = mb.kind == Local::Contrast && MP_UI_GetAdaptiveLumPerPixelMode() > 0;
    if (adaptive)
        MP_calcTMcalcColmap(source, colmap, w, h, (int)sbpp, (int)dbpp, p[Radius][0]);
    auto rows = [&] { MP_EffectLuminancePlane(source, plane, adaptive ? colmap : nullptr, w, h, params); };
    auto tables = [&] {
        MP_EffectSplineTable(MP_temp2_table, params, Mask);
        MP_EffectTablePass(MP_TaskPre1_calcPixelLocal, &v, params);
    };
    if (mb.kind == Local::ColourContrast) {
        MP_EffectWindowWeights(v.r, v.g);
        tables();
        rows();
    } else {
        rows();
        MP_EffectWindowWeights(v.r, v.g);
        tables();
    }
    const bool full = MP_EffectFullPassNeeded(params, Layer);
    // A band reads the luminance plane and its own rows' source pixels (the
    // colour windows read the source, but then the result goes to the
    // scratch picture), never what another band writes: the stripes are
    // queued at once, so a thread the system slows down holds up no stripe
    // barrier.
    MP_EffectPipelinedPass(full ? MP_Task_calcPixelLocal : MP_Task_calcPixelLocalReduced_split, &v, params, h,
                           reportEvery);
    if (ownPlane)
        MP_EffectCopyResult(destination, target, w, h);
    release();
    return 0;
}

int local(const Member& mb, unsigned int width, unsigned int height, unsigned short* source,
          unsigned short* destination, unsigned int sbpp, unsigned int dbpp, MP_Params* params)
{
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    return runLocal(mb, (int)width, (int)height, source, destination, sbpp, dbpp, params);
}

}  // namespace

int MP_calcPixelLocalContrast(unsigned int width, unsigned int height, unsigned short* source,
                              unsigned short* destination, unsigned int sbpp, unsigned int dbpp, MP_Params* params)
{
    return local({Local::Contrast, "MP_calcPixelLocalContrast"}, width, height, source, destination, sbpp, dbpp,
                 params);
}

int MP_calcPixelLocalContour(unsigned int width, unsigned int height, unsigned short* source,
                             unsigned short* destination, unsigned int sbpp, unsigned int dbpp, MP_Params* params)
{
    return local({Local::Contour, "MP_calcPixelLocalContour"}, width, height, source, destination, sbpp, dbpp,
                 params);
}

int MP_calcPixelVeilingGlare(unsigned int width, unsigned int height, unsigned short* source,
                             unsigned short* destination, unsigned int sbpp, unsigned int dbpp, MP_Params* params)
{
    return local({Local::Glare, "MP_calcPixelVeilingGlare"}, width, height, source, destination, sbpp, dbpp,
                 params);
}

int MP_calcPixelColorContrast(unsigned int width, unsigned int height, unsigned short* source,
                              unsigned short* destination, unsigned int sbpp, unsigned int dbpp, MP_Params* params)
{
    return local({Local::ColourContrast, "MP_calcPixelColorContrast"}, width, height, source, destination, sbpp,
                 dbpp, params);
}

int MP_LocalContrastQuiet(int width, int height, const uint16_t* source, uint16_t* destination, unsigned int sbpp,
                          unsigned int dbpp, MP_Params* params)
{
    if (!source || !destination || !params || width <= 0 || height <= 0)
        return 0;
    return runLocal({Local::Contrast, "MP_calcPixelLocalContrast"}, width, height, source, destination, sbpp, dbpp,
                    params, 0);
}
