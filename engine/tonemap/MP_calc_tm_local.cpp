// The ten local tone-mapping operators. Each weighs the luminance of a
// neighbourhood around the pixel (a spatial weight from localexp times a range
// weight 1 / (d + 0.001) of the luminance difference d), turns the tone-
// compressed colour into an effect colour by its own formula, and finishes
// with the shared tail: damping, edge protection, mask curve, layer blend and
// geometry mask.
//
// The file reads top to bottom: the operators' formulas and tables, the
// neighbourhood statistics and the per-pixel frame, the band tasks, and the
// driver with its passes.
#include <climits>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "blocks/MP_calc_spline.h"
#include "tonemap/MP_calc_tm.h"
#include "tonemap/MP_calc_tm_rows.h"
#include "core/MP_calccl.h"
#include "core/MP_catalogue.h"
#include "tonemap/MP_calc_tm_drivers.h"
#include "effects/frame/MP_effect_frame.h"
#include "effects/frame/MP_effect_lanes.h"
#include "effects/frame/MP_effect_walker.h"

#if defined(__x86_64__)
#include <immintrin.h>
#define HDRQ_TM_WIDE 1
#define HDRQ_TM_AVX2 __attribute__((target("avx2")))
#define HDRQ_TM_AVX512 __attribute__((target("avx512f")))
#endif

namespace {

// ==== the operators ==============================================================================

enum class Variant { Full, Reduced, Size1 };

// Sums an operator accumulates over its neighbourhood.
enum : unsigned { kSum = 1u, kDist = 2u, kSigned = 4u, kDet = 8u, kColour = 16u };

// Neighbourhood statistics in the operators' terms.
struct Stats {
    float lumsum = 0.0f;   // weighted mean luminance 0..1
    float lumdist = 0.0f;  // weighted mean absolute difference
    float gm = 0.0f;       // weighted signed mean difference
    float lumdet = 0.0f;   // weighted mean of sign(d) * sqrt(|d| / 65535)
    int mu = 0;            // weighted mean luminance 0..65535 (low 16 bits)
    MP_float3 colora{0.0f, 0.0f, 0.0f};  // weighted mean colour 0..1
};

// How each operator's work buffers are obtained.
enum class Buffers {
    LumAllocated,   // luminance picture allocated, colour map in the scratch buffer
    LumScratch,     // luminance picture in the scratch buffer, colour map allocated
    ResultScratch,  // both allocated, the result picture in the scratch buffer
};

inline MP_float3 scale3(MP_float3 c, float f) { return MP_float3{c.x * f, c.y * f, c.z * f}; }
inline float norm2(MP_float3 c) { return c.x * c.x + c.y * c.y + c.z * c.z; }
inline int low16(float v) { return (int)v & 0xFFFF; }

inline float unit(int i) { return (float)i * (1.0f / 65535.0f); }

// The range weight of a luminance difference and the mask curve, which every
// operator's first table pass writes. windowOctet computes the same
// expression instead of reading the table: the two must stay one formula.
inline void rangeWeights(int first, int end)
{
    for (int i = first; i < end; ++i)
        MP_temp_table[i] = 1.0f / (unit(i) + 0.001f);
}
inline void sqrtTable(int first, int end)
{
    for (int i = first; i < end; ++i)
        MP_temp2_table[i] = MP_sqrt(unit(i));
}

struct OpFattal {
    static constexpr const char* kernel = "MP_calcPixelTMfattal";
    static constexpr unsigned acc = kSum | kDist;
    static constexpr bool gaussian = false;
    static constexpr bool lumFromColour = true;
    static constexpr Buffers buffers = Buffers::LumAllocated;
    static void tables(int, int, float) {}
    static int mask(Variant, int L, float) { return L & 0xFFFF; }
    static MP_float3 effect(Variant var, MP_float3 c0b, float, int, float s, const Stats& st)
    {
        float f;
        if (var == Variant::Size1) {
            f = st.lumsum > 0.0f ? (s * s / st.lumsum) * MP_pow(st.lumsum * (1.0f / s), st.lumdist + 0.05f) +
                                       (1.0f - s)
                                 : 1.0f - s;
        } else {
            const float v =
                st.lumsum > 0.0f ? (s / st.lumsum) * MP_pow(st.lumsum * (1.0f / s), st.lumdist + 0.05f) : 0.0f;
            f = v * s + (1.0f - s);
        }
        return scale3(c0b, f);
    }
};

struct OpIntense {
    static constexpr const char* kernel = "MP_calcPixelTMintense";
    static constexpr unsigned acc = kDist;
    static constexpr bool gaussian = false;
    static constexpr bool lumFromColour = false;
    static constexpr Buffers buffers = Buffers::LumScratch;
    static void tables(int, int, float) {}
    static int mask(Variant, int L, float) { return L; }
    static MP_float3 effect(Variant, MP_float3 c0b, float lum0, int, float s, const Stats&)
    {
        const float q = lum0 > 0.0f ? ((s * 0.4f + 0.1f) / lum0) * 1.5f : 0.0f;
        const float e = 1.5f - lum0;
        return MP_float3{MP_pow(q * c0b.x, e), MP_pow(q * c0b.y, e), MP_pow(q * c0b.z, e)};
    }
};

struct OpGradlum {
    static constexpr const char* kernel = "MP_calcPixelTMgradlum";
    static constexpr unsigned acc = kSum | kDist;
    static constexpr bool gaussian = false;
    static constexpr bool lumFromColour = false;
    static constexpr Buffers buffers = Buffers::LumScratch;
    static void tables(int, int, float) {}
    static int mask(Variant var, int L, float lum0) { return var == Variant::Size1 ? L : low16(lum0 * 65535.0f); }
    static MP_float3 effect(Variant, MP_float3 c0b, float lum0, int, float s, const Stats& st)
    {
        const float tm = s * 0.99f;
        const float r = 1.0f / (lum0 + 0.01f);
        const float v = st.lumsum * r * st.lumdist;
        const float f = ((1.0f - tm) + r * 0.75f * tm) * (1.0f - v) + v / MP_sqrt(norm2(c0b) + 0.001f);
        return scale3(c0b, f);
    }
};

struct OpConstgradlum {
    static constexpr const char* kernel = "MP_calcPixelTMconstgradlum";
    static constexpr unsigned acc = kSum | kDist;
    static constexpr bool gaussian = false;
    static constexpr bool lumFromColour = false;
    static constexpr Buffers buffers = Buffers::LumScratch;
    static void tables(int, int, float) {}
    static int mask(Variant, int L, float) { return L; }
    static MP_float3 effect(Variant, MP_float3 c0b, float, int, float s, const Stats& st)
    {
        const float g = MP_sqrt(MP_sqrt(st.lumdist));
        const float f = (1.0f - s) + s * (g + (1.0f - g) * 0.75f / (st.lumsum + 0.01f));
        return scale3(c0b, f);
    }
};

struct OpLummeangrad {
    static constexpr const char* kernel = "MP_calcPixelTMlummeangrad";
    static constexpr unsigned acc = kSum | kDist | kSigned;
    static constexpr bool gaussian = false;
    static constexpr bool lumFromColour = false;
    static constexpr Buffers buffers = Buffers::LumScratch;
    // (i / 65535)^(1 - 0.5 s)
    static void tables(int first, int end, float s)
    {
        const float e = 1.0f + s * -0.5f;
        for (int i = first; i < end; ++i)
            MP_temp4_table[i] = MP_pow(unit(i), e);
    }
    static int mask(Variant, int L, float) { return L; }
    static MP_float3 effect(Variant, MP_float3 c0b, float, int, float s, const Stats& st)
    {
        float g;
        if (st.gm >= 0.0f)
            g = 1.0f / (st.lumsum + 0.01f) + MP_temp4_table[low16(st.gm * 65535.0f)];
        else
            g = 1.0f / (st.lumsum + 0.01f) - MP_temp4_table[low16(st.gm * -65535.0f)];
        return scale3(c0b, (1.0f - s) + s * g);
    }
};

struct OpSigmoid {
    static constexpr const char* kernel = "MP_calcPixelTMsigmoid";
    static constexpr unsigned acc = kSigned | kDist;
    static constexpr bool gaussian = false;
    static constexpr bool lumFromColour = false;
    static constexpr Buffers buffers = Buffers::LumScratch;
    static void tables(int first, int end, float) { sqrtTable(first, end); }
    static int mask(Variant, int L, float) { return L; }
    static MP_float3 effect(Variant, MP_float3 c0b, float lum0, int L, float s, const Stats& st)
    {
        const float sig = 1.0f + MP_exp(16.0f * st.gm - (8.0f * MP_log2_table[L & 0xFFFF] - 4.0f));
        const float g = (1.0f - s) + s * 0.5f * (1.0f + 1.0f / MP_sqrt(norm2(c0b) + 0.001f)) * lum0 * sig;
        return scale3(c0b, g);
    }
};

struct OpMeanexp {
    static constexpr const char* kernel = "MP_calcPixelTMmeanexp";
    static constexpr unsigned acc = kSum | kDist;
    static constexpr bool gaussian = true;
    static constexpr bool lumFromColour = false;
    static constexpr Buffers buffers = Buffers::LumScratch;
    static void tables(int first, int end, float) { sqrtTable(first, end); }
    static int mask(Variant var, int L, float lum0) { return var == Variant::Full ? low16(lum0 * 65535.0f) : L; }
    static MP_float3 effect(Variant, MP_float3 c0b, float lum0, int, float s, const Stats& st)
    {
        const float k = 0.999f * s;
        const float g = st.lumsum > 0.0f ? MP_pow((lum0 + k) * 0.75f / st.lumsum, 1.5f * k) : 1.0f;
        return scale3(c0b, g);
    }
};

struct OpMeanlin {
    static constexpr const char* kernel = "MP_calcPixelTMmeanlin";
    static constexpr unsigned acc = kSum | kDist | kDet;
    static constexpr bool gaussian = true;
    static constexpr bool lumFromColour = false;
    static constexpr Buffers buffers = Buffers::LumScratch;
    static void tables(int first, int end, float) { sqrtTable(first, end); }
    static int mask(Variant var, int L, float lum0) { return var == Variant::Full ? low16(lum0 * 65535.0f) : L; }
    static MP_float3 effect(Variant, MP_float3 c0b, float lum0, int, float s, const Stats& st)
    {
        const float a = st.lumsum - st.lumdet;
        const float divisor = a < 0.0f ? 1.0f : (a > 1.0f ? 2.0f : 1.0f + a);
        const float g = (1.0f - s) + s * (1.0f + lum0) / (divisor * MP_sqrt(norm2(c0b) + 0.001f));
        return scale3(c0b, g);
    }
};

struct OpMeanlog {
    static constexpr const char* kernel = "MP_calcPixelTMmeanlog";
    static constexpr unsigned acc = kSum | kDist;
    static constexpr bool gaussian = true;
    static constexpr bool lumFromColour = false;
    static constexpr Buffers buffers = Buffers::LumScratch;
    // The gain (log2(1 + k') / log2(1 + x))^k' over the mean luminance x.
    static void tables(int first, int end, float s)
    {
        sqrtTable(first, end);
        const float k = 0.999f * s;
        const float ak = MP_pow(MP_log2_table[low16(k * 65535.0f)], k);
        for (int i = first; i < end; ++i)
            MP_temp4_table[i] = ak / MP_pow(MP_log2_table[i], k);
    }
    static int mask(Variant var, int L, float lum0) { return var == Variant::Full ? low16(lum0 * 65535.0f) : L; }
    static MP_float3 effect(Variant, MP_float3 c0b, float, int, float, const Stats& st)
    {
        return scale3(c0b, MP_temp4_table[st.mu]);
    }
};

struct OpMeandiff {
    static constexpr const char* kernel = "MP_calcPixelTMmeandiff";
    static constexpr unsigned acc = kSum | kDist | kColour;
    static constexpr bool gaussian = false;
    static constexpr bool lumFromColour = false;
    static constexpr Buffers buffers = Buffers::ResultScratch;
    static void tables(int, int, float) {}
    static int mask(Variant, int L, float) { return L; }
    static MP_float3 effect(Variant, MP_float3 c0b, float lum0, int, float s, const Stats& st)
    {
        const MP_float3 a = st.colora;
        const float p = a.x * a.y * a.z + 0.001f;
        const float r = MP_pow(p, -0.25f);
        const float f = (lum0 + 0.001f) / (st.lumsum + 0.001f) * s;
        const float u = 1.0f - s;
        return MP_float3{u * c0b.x + a.x * r * f, u * c0b.y + a.y * r * f, u * c0b.z + a.z * r * f};
    }
};

// ==== neighbourhood statistics and the per-pixel frame ==================================================

const MP_TMTaskParamsV& passVars(const TaskFuncParams& tp) { return *static_cast<const MP_TMTaskParamsV*>(tp.vars); }

// Running sums of one window.
template <unsigned Acc>
struct Sums {
    float w = 0.0f, l = 0.0f, d = 0.0f, sg = 0.0f, det = 0.0f;
    float r = 0.0f, g = 0.0f, b = 0.0f;

    // One sample: neighbour luminance lk with spatial weight spatial; px is the
    // neighbour's source colour (read only by operators that average colours).
    inline void add(int L, int lk, float spatial, const uint16_t* px)
    {
        const int diff = L - lk;
        const int d = MP_imin(65535, diff < 0 ? -diff : diff);
        const float wk = spatial * MP_temp_table[d];
        w += wk;
        if (Acc & kSum)
            this->l += (float)lk * wk;
        if (Acc & kDist)
            this->d += (float)d * wk;
        if (Acc & kSigned)
            sg += (float)diff * wk;
        if (Acc & kDet)
            det += MP_sign((float)diff) * MP_temp2_table[d] * wk;
        if (Acc & kColour) {
            r += (float)px[0] * wk;
            g += (float)px[1] * wk;
            b += (float)px[2] * wk;
        }
    }

    Stats stats() const
    {
        Stats st;
        if (!(w > 0.0f))
            return st;  // a window without a sample
        const float q = (1.0f / w) * (1.0f / 65535.0f);
        st.lumsum = q * l;
        st.lumdist = q * d;
        st.gm = q * sg;
        st.lumdet = det / w;
        st.mu = low16(l / w);
        st.colora = MP_float3{r * q, g * q, b * q};
        return st;
    }
};

inline uint16_t toU16(float v)
{
    if (!(v >= 0.0f))
        return 0;  // negative or not a number
    if (v > 1.0f)
        return 65535;
    return (uint16_t)(int)(v * 65535.0f);
}

inline uint16_t toU16Scaled(float v)
{
    if (!(v >= 0.0f))
        return 0;
    if (v > 65535.0f)
        return 65535;
    return (uint16_t)(int)v;
}

inline MP_float3 colourOf(const uint16_t* px)
{
    return MP_float3{(float)px[0] * (1.0f / 65535.0f), (float)px[1] * (1.0f / 65535.0f),
                     (float)px[2] * (1.0f / 65535.0f)};
}

// Steps 5 to 9 of the frame: tone compression, the operator's formula,
// damping, edge protection and mask. Returns the masked colour; *t is the mask.
template <class Op>
inline MP_float3 processPixel(Variant var, const MP_TMTaskParamsV& v, const MP_Params* p, MP_float3 c0, float lum0,
                              int L, const Stats& st, float* t)
{
    const float s = v.strength;
    const MP_float3 c0b = MP_calcTMtonecompressionfromtable(c0, lum0, v.lightcompression);
    MP_float3 ce = Op::effect(var, c0b, lum0, L, s, st);
    ce = MP_calcTMdampdark(c0b, ce, MP_float3{p->lumr, p->lumg, p->lumb}, MP_TM_DAMPBRIGHTNESS, lum0);
    if (p->tmedgeprotectmul >= 0.001f)
        ce = MP_calcTMedgeprotect_table(c0b, ce, st.lumdist, s);
    *t = MP_temp3_table[Op::mask(var, L, lum0)];
    return ce;
}

#ifdef HDRQ_TM_WIDE
// ==== sixteen pixels at a time ==========================================================================
// The tail and the 3 x 3 block of sixteen neighbouring pixels, one pixel a
// lane in 512-bit registers. Every lane performs the single-precision
// operations of the one-pixel form in the same order (the build never fuses
// a multiply and an add), and reads the same table entries, so each result is
// the same float. What has no exact vector form - the library's exponential
// and powers - is computed lane by lane with the library call itself.
// GCC 12's 512-bit conversion intrinsics start from an undefined register,
// which its own uninitialised-use warning then reports.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

// The window sums of sixteen pixels, in the fields of Sums.
struct LaneSums {
    __m512 w, l, d, sg, det, c[3];
};

// Sums::stats for sixteen pixels; a lane without a sample gets zeros.
struct LaneStats {
    __m512 lumsum, lumdist, gm, lumdet;
    __m512i mu;
    __m512 colora[3];

    // Lane by lane, as Sums::stats gives them.
    HDRQ_TM_AVX512 void split(Stats out[16]) const
    {
        alignas(64) float a[7][16];
        alignas(64) int32_t m[16];
        _mm512_store_ps(a[0], lumsum);
        _mm512_store_ps(a[1], lumdist);
        _mm512_store_ps(a[2], gm);
        _mm512_store_ps(a[3], lumdet);
        for (int c = 0; c < 3; ++c)
            _mm512_store_ps(a[4 + c], colora[c]);
        _mm512_store_si512(m, mu);
        for (int i = 0; i < 16; ++i) {
            out[i].lumsum = a[0][i];
            out[i].lumdist = a[1][i];
            out[i].gm = a[2][i];
            out[i].lumdet = a[3][i];
            out[i].mu = m[i];
            out[i].colora = MP_float3{a[4][i], a[5][i], a[6][i]};
        }
    }
};

HDRQ_TM_AVX512 inline LaneStats laneStats(const LaneSums& s)
{
    const __m512 zero = _mm512_setzero_ps();
    const __mmask16 some = _mm512_cmp_ps_mask(s.w, zero, _CMP_GT_OQ);
    const __m512 q = _mm512_maskz_mul_ps(some, _mm512_maskz_div_ps(some, _mm512_set1_ps(1.0f), s.w),
                                         _mm512_set1_ps(1.0f / 65535.0f));
    LaneStats st;
    st.lumsum = _mm512_maskz_mul_ps(some, q, s.l);
    st.lumdist = _mm512_maskz_mul_ps(some, q, s.d);
    st.gm = _mm512_maskz_mul_ps(some, q, s.sg);
    st.lumdet = _mm512_maskz_div_ps(some, s.det, s.w);
    st.mu = _mm512_maskz_and_epi32(some, _mm512_cvttps_epi32(_mm512_maskz_div_ps(some, s.l, s.w)),
                                   _mm512_set1_epi32(0xFFFF));
    for (int c = 0; c < 3; ++c)
        st.colora[c] = _mm512_maskz_mul_ps(some, s.c[c], q);
    return st;
}

HDRQ_TM_AVX512 inline __m512 lanesTable(const float* table, __m512i index)
{
    return _mm512_i32gather_ps(index, table, 4);
}

// (int)(v * 65535) & 0xFFFF, the tables' index of a value 0..1.
HDRQ_TM_AVX512 inline __m512i lanesIndex16(__m512 v)
{
    return _mm512_and_epi32(_mm512_cvttps_epi32(_mm512_mul_ps(v, _mm512_set1_ps(65535.0f))),
                            _mm512_set1_epi32(0xFFFF));
}

// MP_sign(diff) times the sign-root table's entry sqrt(d / 65535) (d = |diff|,
// its float df), the entry computed as sqrtTable computes it. The root is +0
// or above, so the product is the root with the sign of diff: +0 for diff 0,
// the root negated below 0 - the sign bit copied instead of multiplied.
HDRQ_TM_AVX512 inline __m512 lanesSignedRoot(__m512i diff, __m512 df)
{
    const __m512 root = _mm512_sqrt_ps(_mm512_mul_ps(df, _mm512_set1_ps(1.0f / 65535.0f)));
    const __m512i sign = _mm512_and_si512(diff, _mm512_set1_epi32(INT_MIN));
    return _mm512_castsi512_ps(_mm512_or_si512(_mm512_castps_si512(root), sign));
}

// MP_calcTMtonecompressionfromtable.
HDRQ_TM_AVX512 inline void lanesToneCompression(const __m512 c[3], __m512 lum0, float lc, __m512 out[3])
{
    const float v = lc * 0.99f + 0.01f;
    __m512 t = _mm512_sub_ps(lum0, _mm512_set1_ps(1.0f - v));
    const __mmask16 above = _mm512_cmp_ps_mask(t, _mm512_setzero_ps(), _CMP_GT_OQ);
    if (above == 0) {
        // No pixel bright enough to compress: the table is not read.
        for (int k = 0; k < 3; ++k)
            out[k] = c[k];
        return;
    }
    t = _mm512_div_ps(t, _mm512_set1_ps(v));
    const __m512 u = _mm512_sub_ps(_mm512_set1_ps(1.0f), t);
    for (int k = 0; k < 3; ++k) {
        const __m512 mixed = _mm512_add_ps(_mm512_mul_ps(u, c[k]),
                                           _mm512_mul_ps(t, lanesTable(MP_litemp_table, lanesIndex16(c[k]))));
        out[k] = _mm512_mask_blend_ps(above, c[k], mixed);
    }
}

// MP_calcTMdampdark.
HDRQ_TM_AVX512 inline void lanesDampDark(const __m512 c0b[3], __m512 ce[3], const float weights[3], float a,
                                         __m512 lum0)
{
    const __m512 one = _mm512_set1_ps(1.0f), zero = _mm512_setzero_ps();
    __m512 y = _mm512_add_ps(_mm512_add_ps(_mm512_mul_ps(ce[0], _mm512_set1_ps(weights[0])),
                                           _mm512_mul_ps(ce[1], _mm512_set1_ps(weights[1]))),
                             _mm512_mul_ps(ce[2], _mm512_set1_ps(weights[2])));
    y = _mm512_mask_blend_ps(_mm512_cmp_ps_mask(y, zero, _CMP_LT_OQ), y, zero);
    y = _mm512_mask_blend_ps(_mm512_cmp_ps_mask(one, y, _CMP_LT_OQ), y, one);
    const __m512 d = _mm512_sub_ps(one, _mm512_mul_ps(y, _mm512_set1_ps(a)));
    const __m512 u = _mm512_mul_ps(_mm512_sub_ps(_mm512_set1_ps(0.5f), lum0), _mm512_set1_ps(2.0f));
    const __m512 u3 = _mm512_mul_ps(_mm512_mul_ps(u, u), u);
    const __m512 h = _mm512_mul_ps(u3, u3);
    const __m512 wb = _mm512_add_ps(_mm512_mul_ps(_mm512_sub_ps(one, d), _mm512_sub_ps(one, h)), h);
    const __m512 we = _mm512_mul_ps(d, _mm512_sub_ps(one, h));
    for (int k = 0; k < 3; ++k)
        ce[k] = _mm512_add_ps(_mm512_mul_ps(wb, c0b[k]), _mm512_mul_ps(we, ce[k]));
}

// MP_calcTMedgeprotect_table.
HDRQ_TM_AVX512 inline void lanesEdgeProtect(const __m512 c0b[3], __m512 ce[3], __m512 lumdist, float s)
{
    const __m512i index = _mm512_and_epi32(
        _mm512_cvttps_epi32(_mm512_mul_ps(_mm512_mul_ps(lumdist, _mm512_set1_ps(s)), _mm512_set1_ps(65535.0f))),
        _mm512_set1_epi32(0xFFFF));
    const __m512 ep = lanesTable(MP_eptemp_table, index);
    const __m512 r = _mm512_sub_ps(_mm512_set1_ps(1.0f), ep);
    for (int k = 0; k < 3; ++k)
        ce[k] = _mm512_add_ps(_mm512_mul_ps(r, c0b[k]), _mm512_mul_ps(ep, ce[k]));
}

// The sigmoid operator's formula; the exponential lane by lane.
HDRQ_TM_AVX512 inline void sigmoidLanes(const __m512 c0b[3], __m512 lum0, __m512i L, float s, const LaneStats& st,
                                        __m512 ce[3])
{
    const __m512 one = _mm512_set1_ps(1.0f);
    const __m512 lg = lanesTable(MP_log2_table, _mm512_and_epi32(L, _mm512_set1_epi32(0xFFFF)));
    const __m512 arg = _mm512_sub_ps(_mm512_mul_ps(_mm512_set1_ps(16.0f), st.gm),
                                     _mm512_sub_ps(_mm512_mul_ps(_mm512_set1_ps(8.0f), lg), _mm512_set1_ps(4.0f)));
    alignas(64) float e[16];
    _mm512_store_ps(e, arg);
    for (int i = 0; i < 16; ++i)
        e[i] = 1.0f + MP_exp(e[i]);
    const __m512 sig = _mm512_load_ps(e);
    const __m512 n2 = _mm512_add_ps(_mm512_add_ps(_mm512_mul_ps(c0b[0], c0b[0]), _mm512_mul_ps(c0b[1], c0b[1])),
                                    _mm512_mul_ps(c0b[2], c0b[2]));
    const __m512 inv = _mm512_div_ps(one, _mm512_sqrt_ps(_mm512_add_ps(n2, _mm512_set1_ps(0.001f))));
    __m512 g = _mm512_mul_ps(_mm512_set1_ps(s), _mm512_set1_ps(0.5f));
    g = _mm512_mul_ps(_mm512_mul_ps(_mm512_mul_ps(g, _mm512_add_ps(one, inv)), lum0), sig);
    g = _mm512_add_ps(_mm512_set1_ps(1.0f - s), g);
    for (int k = 0; k < 3; ++k)
        ce[k] = _mm512_mul_ps(c0b[k], g);
}

// Steps 5 to 9 of the frame for sixteen pixels (processPixel lane by lane):
// ce the damped, edge-protected effect colour, t the mask.
template <class Op>
HDRQ_TM_AVX512 void processLanes(Variant var, const MP_TMTaskParamsV& v, const MP_Params* p, const __m512 c0[3],
                                 __m512 lum0, __m512i L, const LaneStats& st, __m512 ce[3], __m512& t)
{
    const float s = v.strength;
    __m512 c0b[3];
    lanesToneCompression(c0, lum0, v.lightcompression, c0b);
    if constexpr (std::is_same_v<Op, OpSigmoid>) {
        sigmoidLanes(c0b, lum0, L, s, st, ce);
    } else {
        alignas(64) float b[3][16], e[3][16], l0[16];
        alignas(64) int32_t li[16];
        for (int k = 0; k < 3; ++k)
            _mm512_store_ps(b[k], c0b[k]);
        _mm512_store_ps(l0, lum0);
        _mm512_store_si512(li, L);
        Stats sl[16];
        st.split(sl);
        for (int i = 0; i < 16; ++i) {
            const MP_float3 r = Op::effect(var, MP_float3{b[0][i], b[1][i], b[2][i]}, l0[i], li[i], s, sl[i]);
            e[0][i] = r.x, e[1][i] = r.y, e[2][i] = r.z;
        }
        for (int k = 0; k < 3; ++k)
            ce[k] = _mm512_load_ps(e[k]);
    }
    const float weights[3] = {p->lumr, p->lumg, p->lumb};
    lanesDampDark(c0b, ce, weights, MP_TM_DAMPBRIGHTNESS, lum0);
    if (p->tmedgeprotectmul >= 0.001f)
        lanesEdgeProtect(c0b, ce, st.lumdist, s);
    alignas(64) float l0[16];
    alignas(64) int32_t li[16], mi[16];
    _mm512_store_ps(l0, lum0);
    _mm512_store_si512(li, L);
    for (int i = 0; i < 16; ++i)
        mi[i] = Op::mask(var, li[i], l0[i]);
    t = lanesTable(MP_temp3_table, _mm512_load_si512(mi));
}

// Sixteen results of three channels each, interleaved into the picture.
HDRQ_TM_AVX512 inline void lanesStore(uint16_t* out, const __m512i q[3])
{
    alignas(64) int32_t a[3][16];
    for (int k = 0; k < 3; ++k)
        _mm512_store_si512(a[k], q[k]);
    for (int i = 0; i < 16; ++i) {
        out[3 * i] = (uint16_t)a[0][i];
        out[3 * i + 1] = (uint16_t)a[1][i];
        out[3 * i + 2] = (uint16_t)a[2][i];
    }
}

// toU16 and toU16Scaled: 0 for a negative value or not a number, 65535 above
// top (1 or 65535), else the value times scale truncated.
HDRQ_TM_AVX512 inline __m512i lanesToU16(__m512 v, float top, float scale)
{
    const __mmask16 valid = _mm512_cmp_ps_mask(v, _mm512_setzero_ps(), _CMP_GE_OQ);
    const __mmask16 over = _mm512_cmp_ps_mask(v, _mm512_set1_ps(top), _CMP_GT_OQ);
    __m512i q = _mm512_cvttps_epi32(scale == 1.0f ? v : _mm512_mul_ps(v, _mm512_set1_ps(scale)));
    q = _mm512_mask_mov_epi32(q, over, _mm512_set1_epi32(65535));
    return _mm512_maskz_mov_epi32(valid, q);
}

#pragma GCC diagnostic pop
#endif

// ==== band tasks ======================================================================================

template <class Op>
void tablePassTask(TaskFuncParams tp)
{
    const MP_TMTaskParamsV& v = passVars(tp);
    const MP_Params* p = tp.params;
    if (Op::buffers != Buffers::ResultScratch)
        rangeWeights(tp.first, tp.end);
    const float(&k)[MP_MAX_PARAMETERSETS] = p->p[TonemapRows::Mask];
    MP_cubicSplineTable(tp.first, tp.end, MP_temp3_table, k[0], k[2], k[4], k[6], k[8], k[10], k[1], k[3], k[5],
                        k[7], k[9], k[11]);
    Op::tables(tp.first, tp.end, v.strength);
}

void rangeWeightTask(TaskFuncParams tp) { rangeWeights(tp.first, tp.end); }

#ifdef HDRQ_TM_WIDE
// The lanes' sums (weights, luminances, distances, signed differences) into
// the pixels' accumulators.
template <unsigned Acc, int R, int N>
inline void laneSums(const float (&a)[R][N], Sums<Acc>* out)
{
    for (int i = 0; i < N; ++i) {
        out[i].w = a[0][i];
        if (Acc & kSum)
            out[i].l = a[1][i];
        if (Acc & kDist)
            out[i].d = a[2][i];
        if (Acc & kSigned)
            out[i].sg = a[3][i];
        if constexpr (R > 4) {
            if (Acc & kDet)
                out[i].det = a[4][i];
            if (Acc & kColour) {
                out[i].r = a[5][i];
                out[i].g = a[6][i];
                out[i].b = a[7][i];
            }
        }
    }
}

// The operators whose sums the eight-lane form takes: luminance, distance and
// signed difference (no sign-root table, no colours).
constexpr bool octetSums(unsigned acc) { return (acc & ~(kSum | kDist | kSigned)) == 0u; }

// The window sums of eight pixels x .. x + 7 of row y side by side, one pixel
// a lane, every window inside the picture in every row. Each lane takes the
// samples in the order of WindowRow::window and the operations of Sums::add
// (the same products and sums), so its sums are the same floats. The range
// weight is computed as rangeWeights computes the table entry, the same
// single-precision operations: eight divisions cost less than a gather.
// With Border the windows may cross the left or right edge (x + 7 < width,
// no panorama): the clipped window drops the columns outside but keeps the
// grid, so every lane goes over the full row of offsets and a column outside
// adds a weight of exactly 0 (its sample read from the nearest column
// inside) - adding +0 or -0 leaves every sum as it was.
template <unsigned Acc, bool Border>
HDRQ_TM_AVX2 void windowOctet(const uint16_t* lumpic, int w, int x, int y, int ky0, int ky1, int ls, int k,
                              const int* half, const int L[8], Sums<Acc> out[8])
{
    const __m256i columns = _mm256_add_epi32(_mm256_set1_epi32(x), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    const __m256i before = _mm256_set1_epi32(-1), after = _mm256_set1_epi32(w);
    const __m256i Lv = _mm256_loadu_si256((const __m256i*)L);
    const __m256i top = _mm256_set1_epi32(65535);
    const __m256 one = _mm256_set1_ps(1.0f), unit = _mm256_set1_ps(1.0f / 65535.0f), bias = _mm256_set1_ps(0.001f);
    __m256 sw = _mm256_setzero_ps(), sl = sw, sd = sw, ss = sw;
    for (int ky = ky0; ky <= ky1; ky += ls) {
        const int r = half[ky + k];
        const uint16_t* lrow = lumpic + (size_t)(y + ky) * (size_t)w + (size_t)x;
        const float* spatial = &localexp[500 + ky][500];
        for (int kx = -r; kx <= r; kx += ls) {
            __m256i lk;
            __m256 inside = _mm256_castsi256_ps(_mm256_set1_epi32(-1));
            const int c0 = x + kx;
            if (!Border || (c0 >= 0 && c0 + 7 <= w - 1)) {
                lk = _mm256_cvtepu16_epi32(_mm_loadu_si128((const __m128i*)(lrow + kx)));
            } else {
                alignas(32) int32_t t[8];
                MP_WalkClampedColumns(lrow - x, c0, w, 8, t);
                lk = _mm256_load_si256((const __m256i*)t);
                const __m256i col = _mm256_add_epi32(columns, _mm256_set1_epi32(kx));
                inside = _mm256_castsi256_ps(
                    _mm256_and_si256(_mm256_cmpgt_epi32(col, before), _mm256_cmpgt_epi32(after, col)));
            }
            const __m256i diff = _mm256_sub_epi32(Lv, lk);
            const __m256i d = _mm256_min_epi32(top, _mm256_abs_epi32(diff));
            const __m256 range = _mm256_div_ps(one, _mm256_add_ps(_mm256_mul_ps(_mm256_cvtepi32_ps(d), unit), bias));
            __m256 wk = _mm256_mul_ps(_mm256_set1_ps(spatial[kx]), range);
            if (Border)
                wk = _mm256_and_ps(inside, wk);
            sw = _mm256_add_ps(sw, wk);
            if (Acc & kSum)
                sl = _mm256_add_ps(sl, _mm256_mul_ps(_mm256_cvtepi32_ps(lk), wk));
            if (Acc & kDist)
                sd = _mm256_add_ps(sd, _mm256_mul_ps(_mm256_cvtepi32_ps(d), wk));
            if (Acc & kSigned)
                ss = _mm256_add_ps(ss, _mm256_mul_ps(_mm256_cvtepi32_ps(diff), wk));
        }
    }
    alignas(32) float a[4][8];
    _mm256_store_ps(a[0], sw);
    _mm256_store_ps(a[1], sl);
    _mm256_store_ps(a[2], sd);
    _mm256_store_ps(a[3], ss);
    laneSums<Acc, 4, 8>(a, out);
}

// The same for sixteen pixels x .. x + 15 in 512-bit registers (with Border,
// x + 15 < width), for every operator: each lane's samples, products and sums
// are the eight-lane form's, and the sign-root and colour sums are Sums::add's
// (the table's square root computed as the table computes it; the colour
// sums start at 0.01). The processors that have these registers divide
// sixteen lanes at nearly the cost of eight, and the division bounds the
// window sums.
// GCC 12's 512-bit conversion intrinsics start from an undefined register,
// which its own uninitialised-use warning then reports.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
template <unsigned Acc, bool Border>
HDRQ_TM_AVX512 void windowSixteen(const uint16_t* lumpic, const uint16_t* source, int w, int x, int y, int ky0,
                                  int ky1, int ls, int k, const int* half, const int L[16], LaneSums& out)
{
    const __m512i columns = _mm512_add_epi32(
        _mm512_set1_epi32(x), _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15));
    const __m512i Lv = _mm512_loadu_si512(L);
    const __m512i top = _mm512_set1_epi32(65535);
    const __m512 one = _mm512_set1_ps(1.0f), unit = _mm512_set1_ps(1.0f / 65535.0f), bias = _mm512_set1_ps(0.001f);
    const __m512 zero = _mm512_setzero_ps();
    __m512 sw = zero, sl = zero, sd = zero, ss = zero, sdet = zero;
    // The colour sums start where Sums starts them for the colour operator.
    __m512 sc[3] = {_mm512_set1_ps(0.01f), _mm512_set1_ps(0.01f), _mm512_set1_ps(0.01f)};
    for (int ky = ky0; ky <= ky1; ky += ls) {
        const int r = half[ky + k];
        const size_t rowStart = (size_t)(y + ky) * (size_t)w;
        const uint16_t* lrow = lumpic + rowStart + (size_t)x;
        const float* spatial = &localexp[500 + ky][500];
        // With Border, offsets at which all sixteen columns lie outside the
        // row add a weight of 0 to every lane and are skipped: the sums start
        // at +0 or above, so adding +0 or -0 never changes them.
        int kxFirst = -r, kxLast = r;
        if (Border) {
            if (x + 15 + kxFirst < 0)
                kxFirst += (-(x + 15 + kxFirst) + ls - 1) / ls * ls;
            kxLast = MP_imin(r, w - 1 - x);
        }
        for (int kx = kxFirst; kx <= kxLast; kx += ls) {
            __m512i lk;
            __mmask16 inside = 0xFFFF;
            __m512 rgb[3];
            const int c0 = x + kx;
            if (!Border || (c0 >= 0 && c0 + 15 <= w - 1)) {
                lk = _mm512_cvtepu16_epi32(_mm256_loadu_si256((const __m256i*)(lrow + kx)));
                if (Acc & kColour)
                    MP_LanesSplitColours(source + (rowStart + (size_t)c0) * 3, rgb);
            } else {
                alignas(64) int32_t t[16];
                MP_WalkClampedColumns(lrow - x, c0, w, 16, t);
                lk = _mm512_load_si512(t);
                if (Acc & kColour)
                    MP_LanesClampedColours(source + rowStart * 3, c0, w, rgb);
                const __m512i col = _mm512_add_epi32(columns, _mm512_set1_epi32(kx));
                inside = _mm512_cmpgt_epi32_mask(col, _mm512_set1_epi32(-1)) &
                         _mm512_cmpgt_epi32_mask(_mm512_set1_epi32(w), col);
            }
            const __m512i diff = _mm512_sub_epi32(Lv, lk);
            const __m512i d = _mm512_min_epi32(top, _mm512_abs_epi32(diff));
            const __m512 df = _mm512_cvtepi32_ps(d);
            const __m512 range = _mm512_div_ps(one, _mm512_add_ps(_mm512_mul_ps(df, unit), bias));
            const __m512 wk = _mm512_maskz_mul_ps(inside, _mm512_set1_ps(spatial[kx]), range);
            sw = _mm512_add_ps(sw, wk);
            if (Acc & kSum)
                sl = _mm512_add_ps(sl, _mm512_mul_ps(_mm512_cvtepi32_ps(lk), wk));
            if (Acc & kDist)
                sd = _mm512_add_ps(sd, _mm512_mul_ps(df, wk));
            if (Acc & kSigned)
                ss = _mm512_add_ps(ss, _mm512_mul_ps(_mm512_cvtepi32_ps(diff), wk));
            if (Acc & kDet) {
                sdet = _mm512_add_ps(sdet, _mm512_mul_ps(lanesSignedRoot(diff, df), wk));
            }
            if (Acc & kColour)
                for (int c = 0; c < 3; ++c)
                    sc[c] = _mm512_add_ps(sc[c], _mm512_mul_ps(rgb[c], wk));
        }
    }
    out = LaneSums{sw, sl, sd, ss, sdet, {sc[0], sc[1], sc[2]}};
}

// The sixteen lanes' sums into the pixels' accumulators.
template <unsigned Acc>
HDRQ_TM_AVX512 void storeLaneSums(const LaneSums& s, Sums<Acc> out[16])
{
    alignas(64) float a[8][16];
    _mm512_store_ps(a[0], s.w);
    _mm512_store_ps(a[1], s.l);
    _mm512_store_ps(a[2], s.d);
    _mm512_store_ps(a[3], s.sg);
    _mm512_store_ps(a[4], s.det);
    for (int c = 0; c < 3; ++c)
        _mm512_store_ps(a[5 + c], s.c[c]);
    laneSums<Acc, 8, 16>(a, out);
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

// The sampled window: rows every loopstep from -k, columns every loopstep
// over the row's half-width; clipped at the picture edges, or wrapped around
// horizontally in panorama mode.
// One row of the window task: the reference luminance of each pixel, its
// window sums and the tail. Interior pixels, whose windows need no clipping
// or wrapping, are summed two at a time, so that the two pixels' running sums
// overlap; each pixel's own sums are added in the same order either way.
template <class Op, bool Full>
struct WindowRow {
    const MP_TMTaskParamsV& v;
    MP_Params* p;
    const int* half;  // half-width per row offset, indexed ky + k
    int y, ky0, ky1;
    bool panorama;

    struct Pixel {
        size_t idx;
        MP_float3 c0;
        float og = 1.0f;
        float lum0;
        int L;
    };

    // False when the pixel lies outside every geometry mask; it is then
    // written as it was.
    bool begin(int x, Pixel& px) const
    {
        px.idx = (size_t)y * v.width + x;
        const uint16_t* s = v.source + px.idx * 3;
        px.c0 = colourOf(s);
        if (Full && p->geometry_needed != 0) {
            px.og = MP_calcGeometryMethodOpacity(x, y, v.width, v.height, v.geometryrow, p);
            if (px.og <= 0.0f) {
                uint16_t* out = v.target + px.idx * 3;
                out[0] = s[0];
                out[1] = s[1];
                out[2] = s[2];
                return false;
            }
        }
        if (Op::lumFromColour) {
            const MP_float3 c0 = px.c0;
            if (MP_UI_GetAdaptiveLumPerPixelMode() < 1) {
                px.lum0 = p->lumr * c0.x + p->lumg * c0.y + p->lumb * c0.z;
            } else {
                const uint16_t* m = v.colmap + px.idx * 3;
                px.lum0 = ((float)m[0] / 32767.0f) * c0.x + ((float)m[1] / 32767.0f) * c0.y +
                          ((float)m[2] / 32767.0f) * c0.z;
            }
            px.L = (int)(px.lum0 * 65535.0f);
        } else {
            px.L = v.lumpic[px.idx];
            px.lum0 = (float)px.L * (1.0f / 65535.0f);
        }
        return true;
    }

    static Sums<Op::acc> start()
    {
        Sums<Op::acc> sums;
        if (Op::acc & kColour)
            sums.r = sums.g = sums.b = 0.01f;
        return sums;
    }

    // The window of one pixel, clipped at the edges or wrapped around.
    void window(int x, int L, Sums<Op::acc>& sums) const
    {
        const int w = v.width, k = v.kernelsize, ls = v.loopstep;
        for (int ky = ky0; ky <= ky1; ky += ls) {
            const int r = panorama ? MP_imin(half[ky + k], w) : half[ky + k];
            const size_t row = (size_t)(y + ky) * w;
            const uint16_t* lrow = v.lumpic + row;
            const float* spatial = &localexp[500 + ky][500];
            if (!panorama) {
                int kx0 = -r;
                if (x + kx0 < 0)
                    kx0 += (-(x + kx0) + ls - 1) / ls * ls;
                const int kx1 = (x + r >= w - 1) ? w - 1 - x : r;
                for (int kx = kx0; kx <= kx1; kx += ls)
                    sums.add(L, lrow[x + kx], spatial[kx], v.source + (row + x + kx) * 3);
            } else {
                for (int kx = -r; kx <= r; kx += ls) {
                    int col = x + kx;
                    if (col < 0)
                        col += w;
                    else if (col >= w)
                        col -= w;
                    sums.add(L, lrow[col], spatial[kx], v.source + (row + col) * 3);
                }
            }
        }
    }

    // The windows of pixels x and x + 1, both inside the picture in every row.
    void windowPair(int x, int La, int Lb, Sums<Op::acc>& a, Sums<Op::acc>& b) const
    {
        const int w = v.width, k = v.kernelsize, ls = v.loopstep;
        for (int ky = ky0; ky <= ky1; ky += ls) {
            const int r = half[ky + k];
            const size_t row = (size_t)(y + ky) * w;
            const uint16_t* lrow = v.lumpic + row + x;
            const uint16_t* srow = v.source + (row + x) * 3;
            const float* spatial = &localexp[500 + ky][500];
            for (int kx = -r; kx <= r; kx += ls) {
                a.add(La, lrow[kx], spatial[kx], srow + kx * 3);
                b.add(Lb, lrow[kx + 1], spatial[kx], srow + kx * 3 + 3);
            }
        }
    }

    void finish(const Pixel& px, const Sums<Op::acc>& sums) const
    {
        const Variant var = Full ? Variant::Full : Variant::Reduced;
        const MP_float3 c0 = px.c0;
        float t;
        MP_float3 ce = processPixel<Op>(var, v, p, c0, px.lum0, px.L, sums.stats(), &t);
        ce = MP_float3{c0.x * (1.0f - t) + ce.x * t, c0.y * (1.0f - t) + ce.y * t, c0.z * (1.0f - t) + ce.z * t};
        if (Full) {
            ce = MP_calcLayerMethodOpacity(c0, ce, v.blendmode, v.opacity);
            if (px.og < 1.0f)
                ce = MP_calcGeometryMethodBlend(c0, ce, px.og);
        }
        uint16_t* out = v.target + px.idx * 3;
        out[0] = toU16(ce.x);
        out[1] = toU16(ce.y);
        out[2] = toU16(ce.z);
    }

#ifdef HDRQ_TM_WIDE
    // finish for sixteen neighbouring pixels of the reduced pass, lane by lane.
    HDRQ_TM_AVX512 void reducedSixteen(const Pixel px[16], const int Lp[16], const LaneSums& sums) const
    {
        alignas(64) float c[3][16], l0[16];
        for (int i = 0; i < 16; ++i) {
            c[0][i] = px[i].c0.x, c[1][i] = px[i].c0.y, c[2][i] = px[i].c0.z;
            l0[i] = px[i].lum0;
        }
        __m512 c0[3];
        for (int k = 0; k < 3; ++k)
            c0[k] = _mm512_load_ps(c[k]);
        const __m512 lum0 = _mm512_load_ps(l0);
        __m512 ce[3], t;
        processLanes<Op>(Variant::Reduced, v, p, c0, lum0, _mm512_loadu_si512(Lp), laneStats(sums), ce, t);
        const __m512 rest = _mm512_sub_ps(_mm512_set1_ps(1.0f), t);
        __m512i q[3];
        for (int k = 0; k < 3; ++k)
            q[k] = lanesToU16(_mm512_add_ps(_mm512_mul_ps(c0[k], rest), _mm512_mul_ps(ce[k], t)), 1.0f, 65535.0f);
        lanesStore(v.target + px[0].idx * 3, q);
    }
#endif

    void single(int x) const
    {
        Pixel px;
        if (!begin(x, px))
            return;
        Sums<Op::acc> sums = start();
        window(x, px.L, sums);
        finish(px, sums);
    }

    // N = 8 or 16 pixels x .. x + N - 1 side by side (Border: their windows
    // may cross the left or right edge); a pixel outside every geometry mask
    // is written as it was and the others go one by one.
    template <int N, bool Border>
    void lanes(int x) const
    {
#ifdef HDRQ_TM_WIDE
        Pixel px[N];
        bool all = true;
        for (int i = 0; i < N; ++i)
            all = begin(x + i, px[i]) && all;
        if (!all) {
            for (int i = 0; i < N; ++i)
                single(x + i);
            return;
        }
        int L[N];
        for (int i = 0; i < N; ++i)
            L[i] = px[i].L;
        Sums<Op::acc> sums[N];
        if constexpr (N == 16) {
            LaneSums ls;
            windowSixteen<Op::acc, Border>(v.lumpic, v.source, v.width, x, y, ky0, ky1, v.loopstep, v.kernelsize,
                                           half, L, ls);
            if (!Full) {
                reducedSixteen(px, L, ls);
                return;
            }
            storeLaneSums<Op::acc>(ls, sums);
        } else if constexpr (octetSums(Op::acc))
            windowOctet<Op::acc, Border>(v.lumpic, v.width, x, y, ky0, ky1, v.loopstep, v.kernelsize, half, L,
                                         sums);
        for (int i = 0; i < N; ++i)
            finish(px[i], sums[i]);
#else
        (void)x;
#endif
    }

    void run() const
    {
        const int w = v.width;
        // Pixels whose windows reach no edge in any row.
        const int interiorFirst = v.windowcols, interiorLast = w - 1 - v.windowcols;
#ifdef HDRQ_TM_WIDE
        const bool wide = octetSums(Op::acc) && !panorama && haveAvx2();
        const bool wider = !panorama && haveAvx2() && haveAvx512();
#else
        const bool wide = false, wider = false;
#endif
        int x = 0;
        while (x < w) {
            if (x < interiorFirst || x + 1 > interiorLast) {
                if (wider && x + 15 <= w - 1) {
                    lanes<16, true>(x);
                    x += 16;
                } else if (wide && x + 7 <= w - 1) {
                    lanes<8, true>(x);
                    x += 8;
                } else {
                    single(x++);
                }
                continue;
            }
            if (wider && x + 15 <= interiorLast) {
                lanes<16, false>(x);
                x += 16;
                continue;
            }
            if (wide && x + 7 <= interiorLast) {
                lanes<8, false>(x);
                x += 8;
                continue;
            }
            Pixel a, b;
            const bool hasA = begin(x, a);
            const bool hasB = begin(x + 1, b);
            if (hasA && hasB) {
                Sums<Op::acc> sa = start(), sb = start();
                windowPair(x, a.L, b.L, sa, sb);
                finish(a, sa);
                finish(b, sb);
            } else if (hasA || hasB) {
                const Pixel& one = hasA ? a : b;
                const int xo = hasA ? x : x + 1;
                Sums<Op::acc> sums = start();
                window(xo, one.L, sums);
                finish(one, sums);
            }
            x += 2;
        }
    }
};

// The sampled window: rows every loopstep from -k, columns every loopstep
// over the row's half-width; clipped at the picture edges, or wrapped around
// horizontally in panorama mode.
template <class Op, bool Full>
void windowTask(TaskFuncParams tp)
{
    const MP_TMTaskParamsV& v = passVars(tp);
    MP_Params* p = tp.params;
    const int h = v.height, k = v.kernelsize, ls = v.loopstep;

    int half[2 * MP_MAX_TM_KERNELSIZE + 1];
    for (int ky = -k; ky <= k; ++ky)
        half[ky + k] = MP_imin(v.windowcols, MP_tmRowHalfWidth(p, ky, v.windowrows));

    for (int y = tp.first; y < tp.end; ++y) {
        const bool panorama = MP_UI_GetPanoramaMode() != 0;
        int ky0 = -k;
        if (panorama) {
            if (y - k < 0)
                ky0 = -y;
        } else if (y + ky0 < 0) {
            ky0 += (-(y + ky0) + ls - 1) / ls * ls;
        }
        const int ky1 = (y + k >= h - 1) ? h - 1 - y : k;
        const WindowRow<Op, Full> row{v, p, half, y, ky0, ky1, panorama};
        row.run();
    }
}

#ifdef HDRQ_TM_WIDE
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
// Sums::add for sixteen pixels: neighbour luminances lk (as 32-bit lanes),
// their colours rgb (read only by the colour operator).
template <unsigned Acc>
HDRQ_TM_AVX512 inline void lanesAdd(LaneSums& s, __m512i L, __m512i lk, float spatial, const __m512 rgb[3])
{
    const __m512i diff = _mm512_sub_epi32(L, lk);
    const __m512i d = _mm512_min_epi32(_mm512_set1_epi32(65535), _mm512_abs_epi32(diff));
    // The range weight as rangeWeights computes the table entry: sixteen
    // divisions cost less than a gather.
    const __m512 df = _mm512_cvtepi32_ps(d);
    const __m512 range = _mm512_div_ps(_mm512_set1_ps(1.0f),
                                       _mm512_add_ps(_mm512_mul_ps(df, _mm512_set1_ps(1.0f / 65535.0f)),
                                                     _mm512_set1_ps(0.001f)));
    const __m512 wk = _mm512_mul_ps(_mm512_set1_ps(spatial), range);
    s.w = _mm512_add_ps(s.w, wk);
    if (Acc & kSum)
        s.l = _mm512_add_ps(s.l, _mm512_mul_ps(_mm512_cvtepi32_ps(lk), wk));
    if (Acc & kDist)
        s.d = _mm512_add_ps(s.d, _mm512_mul_ps(df, wk));
    const __m512 sf = _mm512_cvtepi32_ps(diff);
    if (Acc & kSigned)
        s.sg = _mm512_add_ps(s.sg, _mm512_mul_ps(sf, wk));
    if (Acc & kDet)
        s.det = _mm512_add_ps(s.det, _mm512_mul_ps(lanesSignedRoot(diff, df), wk));
    if (Acc & kColour)
        for (int c = 0; c < 3; ++c)
            s.c[c] = _mm512_add_ps(s.c[c], _mm512_mul_ps(rgb[c], wk));
}

HDRQ_TM_AVX512 inline __m512i lanesLum(const uint16_t* row)
{
    return _mm512_cvtepu16_epi32(_mm256_loadu_si256((const __m256i*)row));
}

// The fixed 3 x 3 block of sixteen pixels x .. x + 15 of a row, none of them
// in the first or last column: rows m, c, p are the clamped rows above, at
// and below (luminance l*, source s*); spatial weights of the centre, the
// edges and the corners.
template <class Op>
HDRQ_TM_AVX512 void size1Sixteen(const MP_TMTaskParamsV& v, const MP_Params* p, int x, const uint16_t* const lum[3],
                                 const uint16_t* const src[3], float wc, float we, float wn, uint16_t* out)
{
    constexpr unsigned Acc = Op::acc;
    const __m512 zero = _mm512_setzero_ps();
    const __m512i L = lanesLum(lum[1] + x);
    __m512 c0[3], rgb[3];
    MP_LanesSplitColours(src[1] + (size_t)x * 3, rgb);

    LaneSums s{_mm512_set1_ps(wc), zero, zero, zero, zero, {zero, zero, zero}};
    if (Acc & kSum)
        s.l = _mm512_mul_ps(_mm512_cvtepi32_ps(L), s.w);
    if (Acc & kColour)
        for (int c = 0; c < 3; ++c)
            s.c[c] = _mm512_mul_ps(rgb[c], s.w);
    // The neighbours in the one-pixel order: the row above, the two beside,
    // the row below; the corners weigh wn, the edges we.
    const int dy[8] = {0, 0, 0, 1, 1, 2, 2, 2};
    const int dx[8] = {-1, 0, 1, -1, 1, -1, 0, 1};
    for (int n = 0; n < 8; ++n) {
        const int col = x + dx[n];
        __m512 nb[3];
        if (Acc & kColour)
            MP_LanesSplitColours(src[dy[n]] + (size_t)col * 3, nb);
        lanesAdd<Acc>(s, L, lanesLum(lum[dy[n]] + col), dx[n] != 0 && dy[n] != 1 ? wn : we, nb);
    }
    const LaneStats st = laneStats(s);

    const __m512 lum0 = _mm512_mul_ps(_mm512_cvtepi32_ps(L), _mm512_set1_ps(1.0f / 65535.0f));
    for (int c = 0; c < 3; ++c)
        c0[c] = _mm512_mul_ps(rgb[c], _mm512_set1_ps(1.0f / 65535.0f));
    __m512 ce[3], t;
    processLanes<Op>(Variant::Size1, v, p, c0, lum0, L, st, ce, t);
    const __m512 T = _mm512_mul_ps(_mm512_set1_ps(65535.0f), t);
    const __m512 rest = _mm512_sub_ps(_mm512_set1_ps(65535.0f), T);
    __m512i q[3];
    for (int c = 0; c < 3; ++c)
        q[c] = lanesToU16(_mm512_add_ps(_mm512_mul_ps(c0[c], rest), _mm512_mul_ps(ce[c], T)), 65535.0f, 1.0f);
    lanesStore(out, q);
}
#pragma GCC diagnostic pop
#endif

// The fixed 3 x 3 block: rows clamped, border columns clamped (or wrapped in
// panorama mode); spatial weights of the centre, the edges and the corners.
template <class Op>
void size1Task(TaskFuncParams tp)
{
    const MP_TMTaskParamsV& v = passVars(tp);
    const MP_Params* p = tp.params;
    const int w = v.width, h = v.height;
    const float wc = localexp[500][500] * MP_temp_table[0];
    const float we = localexp[499][500];
    const float wn = localexp[499][499];
    const float weights[3] = {p->lumr, p->lumg, p->lumb};
#ifdef HDRQ_TM_WIDE
    const bool wider = haveAvx2() && haveAvx512();
#endif

    for (int y = tp.first; y < tp.end; ++y) {
        const bool panorama = MP_UI_GetPanoramaMode() != 0;
        const int ym = MP_imax(y - 1, 0), yp = MP_imin(y + 1, h - 1);
        const uint16_t* lm = v.lumpic + (size_t)ym * w;
        const uint16_t* lc = v.lumpic + (size_t)y * w;
        const uint16_t* lp = v.lumpic + (size_t)yp * w;
        const uint16_t* sm = v.source + (size_t)ym * w * 3;
        const uint16_t* sc = v.source + (size_t)y * w * 3;
        const uint16_t* sp = v.source + (size_t)yp * w * 3;

        const uint16_t* const lum[3] = {lm, lc, lp};
        const uint16_t* const src[3] = {sm, sc, sp};
        for (int x = 0; x < w; ++x) {
#ifdef HDRQ_TM_WIDE
            if (wider && x >= 1 && x + 15 <= w - 2) {
                size1Sixteen<Op>(v, p, x, lum, src, wc, we, wn, v.target + ((size_t)y * w + x) * 3);
                x += 15;
                continue;
            }
#endif
            int xm = x - 1, xp = x + 1;
            if (x == 0 || x == w - 1) {
                if (panorama) {
                    xm = (xm + w) % w;
                    xp = xp % w;
                } else {
                    xm = MP_imax(xm, 0);
                    xp = MP_imin(xp, w - 1);
                }
            }
            const size_t idx = (size_t)y * w + x;
            const uint16_t* px = v.source + idx * 3;
            const int L = lc[x];
            const float lum0 = (float)L * (1.0f / 65535.0f);

            Sums<Op::acc> sums;
            sums.w = wc;
            if (Op::acc & kSum)
                sums.l = (float)L * wc;
            if (Op::acc & kColour) {
                sums.r = (float)px[0] * wc;
                sums.g = (float)px[1] * wc;
                sums.b = (float)px[2] * wc;
            }
            sums.add(L, lm[xm], wn, sm + (size_t)xm * 3);
            sums.add(L, lm[x], we, sm + (size_t)x * 3);
            sums.add(L, lm[xp], wn, sm + (size_t)xp * 3);
            sums.add(L, lc[xm], we, sc + (size_t)xm * 3);
            sums.add(L, lc[xp], we, sc + (size_t)xp * 3);
            sums.add(L, lp[xm], wn, sp + (size_t)xm * 3);
            sums.add(L, lp[x], we, sp + (size_t)x * 3);
            sums.add(L, lp[xp], wn, sp + (size_t)xp * 3);
            const Stats st = sums.stats();

            const float c0[3] = {(float)px[0] * (1.0f / 65535.0f), (float)px[1] * (1.0f / 65535.0f),
                                 (float)px[2] * (1.0f / 65535.0f)};
            float c0b[3];
            MP_calcTMtonecompressionfromtable_Pointer(c0, c0b, lum0, v.lightcompression);
            const MP_float3 e = Op::effect(Variant::Size1, MP_float3{c0b[0], c0b[1], c0b[2]}, lum0, L, v.strength, st);
            float ce[3] = {e.x, e.y, e.z};
            MP_calcTMdampdark_Pointer(c0b, ce, weights, MP_TM_DAMPBRIGHTNESS, lum0);
            if (p->tmedgeprotectmul >= 0.001f) {
                const MP_float3 r = MP_calcTMedgeprotect_table(MP_float3{c0b[0], c0b[1], c0b[2]},
                                                               MP_float3{ce[0], ce[1], ce[2]}, st.lumdist, v.strength);
                ce[0] = r.x;
                ce[1] = r.y;
                ce[2] = r.z;
            }
            const float T = 65535.0f * MP_temp3_table[Op::mask(Variant::Size1, L, lum0)];
            uint16_t* out = v.target + idx * 3;
            for (int c = 0; c < 3; ++c)
                out[c] = toU16Scaled(c0[c] * (65535.0f - T) + ce[c] * T);
        }
    }
}

// ==== the driver ======================================================================================

inline int safeTrunc(float v)
{
    if (!(v > -1.0e9f))
        return v != v ? 0 : -1000000000;
    if (v > 1.0e9f)
        return 1000000000;
    return (int)v;
}

struct WorkBuffers {
    uint16_t* lumpic = nullptr;
    uint16_t* colmap = nullptr;
    uint16_t* result = nullptr;  // only the operators that compute into a picture of their own
    void* owned[2] = {nullptr, nullptr};
    ~WorkBuffers()
    {
        std::free(owned[0]);
        std::free(owned[1]);
    }
};

template <class Op>
bool obtainBuffers(WorkBuffers& b, uint64_t bytes2, uint64_t bytes6)
{
    switch (Op::buffers) {
    case Buffers::LumAllocated:
        b.lumpic = static_cast<uint16_t*>(b.owned[0] = MP_AllocLarge(bytes2));
        b.colmap = static_cast<uint16_t*>(MP_UpdateBuffer(bytes6));
        return b.lumpic && b.colmap;
    case Buffers::LumScratch:
        b.lumpic = static_cast<uint16_t*>(MP_UpdateBuffer(bytes2));
        b.colmap = static_cast<uint16_t*>(b.owned[0] = MP_AllocLarge(bytes6));
        return b.lumpic && b.colmap;
    case Buffers::ResultScratch:
        b.result = static_cast<uint16_t*>(MP_UpdateBuffer(bytes6));
        b.lumpic = static_cast<uint16_t*>(b.owned[0] = MP_AllocLarge(bytes2));
        b.colmap = static_cast<uint16_t*>(b.owned[1] = MP_AllocLarge(bytes6));
        return b.result && b.lumpic && b.colmap;
    }
    return false;
}

template <class Op, MP_TaskFunc Pre1, MP_TaskFunc Full, MP_TaskFunc Reduced, MP_TaskFunc Size1>
int runOperator(unsigned int width, unsigned int height, unsigned short* source, unsigned short* destination,
                unsigned int sourceBytesPerPixel, unsigned int destinationBytesPerPixel, MP_Params* p)
{
    using namespace TonemapRows;
    if (!source || !destination || !p)
        return -2;
    if (width == 0 || height == 0)
        return 0;
    if (width > (unsigned)INT_MAX || height > (unsigned)INT_MAX)
        return -1;
    const int w = (int)width, h = (int)height;
    uint64_t bytes2 = 0, bytes6 = 0;
    if (!MP_CheckedSize(w, h, 2, &bytes2) || !MP_CheckedSize(w, h, 6, &bytes6))
        return -1;

    // Radius, sampling step and spatial weight scale.
    int k = safeTrunc(500.0f * p->p[Radius][0] * p->previewscalingfactor * p->unit_kernel_multiplier);
    k = MP_imax(0, MP_imin(MP_MAX_TM_KERNELSIZE, k));
    const int ls = MP_imax(1, MP_calcLoopstep(p->loopstep, k, p));
    k -= k % ls;
    float scale;
    if (k <= 0) {
        k = 1;
        scale = Op::gaussian ? 32767.5f : 1.0f;
    } else {
        scale = Op::gaussian ? 65535.0f / (float)(2 * k * k) : 1.0f / (float)(k * k);
    }

    if (MP_calcPrepareGeometry(w, h, Shapes, p) != 0)
        return -1;

    WorkBuffers b;
    if (!obtainBuffers<Op>(b, bytes2, bytes6))
        return -1;

    if (MP_UI_GetAdaptiveLumPerPixelMode() > 0)
        MP_calcTMcalcColmap(source, b.colmap, w, h, (int)sourceBytesPerPixel, (int)destinationBytesPerPixel,
                            p->p[Radius][0]);

    MP_calcPixelTMlumpic(source, b.lumpic, b.colmap, w, h, p);

    // The launcher filled the half-widths for its own radius; rows beyond it
    // hold whatever an earlier kernel left, so they are never read, and the
    // spatial weights cover every column a row's half-width reaches.
    const int launcherRadius = MP_imax(
        1, safeTrunc((float)MP_UI_getKernelSize(Op::kernel, p) * p->unit_kernel_multiplier));
    const int windowrows = MP_imin(MP_MAX_TM_KERNELSIZE, launcherRadius);
    int cols = k;
    for (int ky = -k; ky <= k; ++ky)
        cols = MP_imax(cols, MP_tmRowHalfWidth(p, ky, windowrows));
    MP_TMTaskParamsV& v = TaskParamsV_TM;
    v.windowrows = windowrows;
    MP_calcPixelTMkernelexptable(k, scale, cols);

    // Tables.
    const float s =
        Op::buffers == Buffers::ResultScratch ? 0.99f * p->p[Intensity][0] + 0.01f : p->p[Intensity][0] + 0.001f;
    v.strength = s;
    TaskFuncParams tp = TaskParams_TM;
    tp.params = p;
    tp.vars = &v;
    if (Op::buffers == Buffers::ResultScratch)
        MP_RunTablePass(rangeWeightTask, tp, MP_TABLE_SIZE);
    MP_RunTablePass(Pre1, tp, MP_TABLE_SIZE);
    MP_Pre_calcPixelLItable(p->p[LightCompression][0]);
    MP_Pre_calcPixelEPtable(p->tmedgeprotectexp, p->tmedgeprotectmul);

    // Main pass.
    const int mode = safeTrunc(p->p[Layer][0]);
    const float opacity = p->p[Layer][1] * 0.01f;
    const bool full = mode > 0 || opacity < 1.0f || p->geometry_needed != 0;
    v.width = w;
    v.height = h;
    v.kernelsize = k;
    v.loopstep = ls;
    v.kernelscale = scale;
    v.strength = s;
    v.detail = p->p[MicroDetail][0];
    v.makro = p->p[MacroDetail][0];
    v.lightcompression = p->p[LightCompression][0];
    v.opacity = opacity;
    v.blendmode = mode;
    v.source = source;
    v.destination = destination;
    v.lumpic = b.lumpic;
    v.colmap = b.colmap;
    v.target = b.result ? b.result : destination;
    v.windowcols = cols;
    v.geometryrow = Shapes;

    MP_TaskFunc task = full ? Full : (k == 1 ? Size1 : Reduced);
    // A band reads the luminance picture and its own pixels of the source
    // (the operator that averages colours reads source rows around it, but
    // writes the separate result picture), never what another band writes:
    // the stripes are queued at once, so a thread the system slows down
    // holds up no stripe barrier.
    MP_EffectPipelinedPass(task, &v, p, h, 1);

    // A cancelled run leaves rows of the result picture unwritten: the
    // destination keeps its content rather than receive them.
    if (b.result && MP_UI_GetIsCalculatingCancelRequest() == 0)
        std::memcpy(destination, b.result, bytes6);
    return 0;
}

}  // namespace

// ==== the named tasks and drivers ==========================================================================

#define MP_TM_DEFINE_OPERATOR(op, Traits)                                                                         \
    void MP_TaskPre1_calcPixelTM##op(TaskFuncParams tp) { tablePassTask<Traits>(tp); }                            \
    void MP_Task_calcPixelTM##op(TaskFuncParams tp) { windowTask<Traits, true>(tp); }                             \
    void MP_Task_calcPixelTM##op##_reduced(TaskFuncParams tp) { windowTask<Traits, false>(tp); }                  \
    void MP_Task_calcPixelTM##op##_reduced_size1(TaskFuncParams tp) { size1Task<Traits>(tp); }                    \
    MP_KERNEL_DRIVER(MP_calcPixelTM##op)                                                                           \
    {                                                                                                              \
        return runOperator<Traits, MP_TaskPre1_calcPixelTM##op, MP_Task_calcPixelTM##op,                          \
                           MP_Task_calcPixelTM##op##_reduced, MP_Task_calcPixelTM##op##_reduced_size1>(            \
            width, height, source, destination, sourceBytesPerPixel, destinationBytesPerPixel, params);          \
    }

MP_TM_DEFINE_OPERATOR(fattal, OpFattal)
MP_TM_DEFINE_OPERATOR(intense, OpIntense)
MP_TM_DEFINE_OPERATOR(gradlum, OpGradlum)
MP_TM_DEFINE_OPERATOR(constgradlum, OpConstgradlum)
MP_TM_DEFINE_OPERATOR(lummeangrad, OpLummeangrad)
MP_TM_DEFINE_OPERATOR(sigmoid, OpSigmoid)
MP_TM_DEFINE_OPERATOR(meanexp, OpMeanexp)
MP_TM_DEFINE_OPERATOR(meanlin, OpMeanlin)
MP_TM_DEFINE_OPERATOR(meanlog, OpMeanlog)
MP_TM_DEFINE_OPERATOR(meandiff, OpMeandiff)

void MP_TaskPre2_calcPixelTMmeandiff(TaskFuncParams tp) { rangeWeightTask(tp); }
