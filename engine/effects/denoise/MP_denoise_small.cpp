// The 3 x 3 denoise filters: the median ("Entrauschen (Median)", hot
// pixels), the luminance-guided average ("Entrauschen") with its lighter
// sub-average between 3-D tone-mapping steps, and min-max ("Entrauschen
// (Min-Max)"), which pulls a pixel's luminance toward its window's mean
// where the window's range is small.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "effects/denoise/MP_denoise_drivers.h"
#include "core/MP_widerows.h"
#include "effects/denoise/MP_denoise_3x3.h"
#include "effects/denoise/MP_denoise_prepass.h"
#include "effects/denoise/MP_denoise_rows.h"
#include "effects/frame/MP_effect_args.h"
#include "effects/frame/MP_effect_frame.h"

namespace {

float sliderValue(float v) { return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; }

// ---- median ------------------------------------------------------------------------------------

struct MedianVars {
    MP_EffectFrameVars f;
    float S;
    bool wrap;
    bool wide;  // AVX2 rows in the reduced pass
    bool flat;  // every mask value is 1: the reduced pass is the median mixed with the source
};
MedianVars s_median;

// The medians of row y, all 3 x width channel values at once. Each column's
// three values (rows y-1, y, y+1) are sorted first; the median of the nine
// is then the median of the largest low, the median middle and the smallest
// high of the three columns - the same fifth-smallest value the nine-value
// network picks, with a third of the compare-exchanges, and in straight
// loops over whole rows that the compiler turns into vector code. The
// column sorts sit one pixel in from both ends of their buffers; the pixel
// beyond each end is the clamped or wrapped column.
//
// The baseline vector instructions have a signed 16-bit minimum and maximum
// only, so there the values are biased into signed 16 bits (x ^ 0x8000 keeps
// their order); AVX2 has the unsigned ones and sorts the values as they are.
struct BiasedLanes {
    using T = int16_t;
    static T in(uint16_t x) { return (int16_t)(x ^ 0x8000u); }
    static uint16_t out(T r) { return (uint16_t)((uint16_t)r ^ 0x8000u); }
};
struct PlainLanes {
    using T = uint16_t;
    static T in(uint16_t x) { return x; }
    static uint16_t out(T r) { return r; }
};
template <class T>
inline T lo16(T a, T b)
{
    return a < b ? a : b;
}
template <class T>
inline T hi16(T a, T b)
{
    return a < b ? b : a;
}

// The column sort of value j: its three rows in order.
template <class Lanes, class T = typename Lanes::T>
__attribute__((always_inline)) inline void sortColumn(const uint16_t* a, const uint16_t* b, const uint16_t* c,
                                                      size_t j, T& lo, T& mi, T& hi)
{
    const T p = Lanes::in(a[j]), q = Lanes::in(b[j]), r = Lanes::in(c[j]);
    const T l1 = lo16(p, q), h1 = hi16(p, q);
    const T m2 = lo16(h1, r);
    lo = lo16(l1, m2);
    mi = hi16(l1, m2);
    hi = hi16(h1, r);
}

// Values per stretch of a row: its three column-sort rows, its source values
// and its medians stay in the first-level cache between the sort and the
// median of the middles, instead of a whole row's worth going out to the
// second level and being read back.
constexpr size_t kMedianStretch = 1032;

// The body is compiled twice, for the baseline vector instructions and for
// AVX2 (twice the lanes); both sort the same values the same way. Each
// median goes to put(j, median, centre) with j its place in the row and
// centre the source value there, while both are still in registers.
template <class Lanes, class Put>
__attribute__((always_inline)) inline void medianRowBody(const MedianVars& v, int y, void* scratch, Put&& put)
{
    using T = typename Lanes::T;
    const int w = v.f.width, h = v.f.height;
    const size_t n = (size_t)w * 3;
    const size_t C = n < kMedianStretch ? n : kMedianStretch, stride = C + 6;
    const uint16_t* __restrict a = v.f.source + (size_t)(y > 0 ? y - 1 : 0) * n;
    const uint16_t* __restrict b = v.f.source + (size_t)y * n;
    const uint16_t* __restrict c = v.f.source + (size_t)(y < h - 1 ? y + 1 : h - 1) * n;
    // The row the next row's window brings in: the memory system fetches it
    // while this row is sorted, instead of stalling that row's first stretches.
    const uint16_t* next = v.f.source + (size_t)(y < h - 2 ? y + 2 : h - 1) * n;
    T* __restrict lo = static_cast<T*>(scratch);
    T* __restrict mi = lo + stride;
    T* __restrict hi = lo + 2 * stride;
    for (size_t j0 = 0; j0 < n; j0 += C) {
        const size_t j1 = n - j0 < C ? n : j0 + C;
        for (size_t q = j0; q < j1; q += 64 / sizeof(uint16_t))
            __builtin_prefetch(next + q, 0, 3);
        // The sort of value j sits at j + 3 - j0: three values either side
        // of the stretch, from the neighbouring stretches or, beyond the
        // row's ends, from the clamped or wrapped column.
        const size_t s0 = j0 >= 3 ? j0 - 3 : 0, s1 = n - j1 >= 3 ? j1 + 3 : n;
        const size_t i0 = s0 + 3 - j0, count = s1 - s0;
        {
            const uint16_t* __restrict as = a + s0;
            const uint16_t* __restrict bs = b + s0;
            const uint16_t* __restrict cs = c + s0;
            T* __restrict ls = lo + i0;
            T* __restrict ms = mi + i0;
            T* __restrict hs = hi + i0;
#pragma GCC ivdep
            for (size_t t = 0; t < count; ++t)
                sortColumn<Lanes>(as, bs, cs, t, ls[t], ms[t], hs[t]);
        }
        if (j0 == 0)
            for (size_t k = 0; k < 3; ++k) {
                const size_t from = v.wrap ? n - 3 + k : k;
                sortColumn<Lanes>(a, b, c, from, lo[k], mi[k], hi[k]);
            }
        if (j1 == n)
            for (size_t k = 0; k < 3; ++k) {
                const size_t from = v.wrap ? k : n - 3 + k;
                const size_t to = n + 3 - j0 + k;
                sortColumn<Lanes>(a, b, c, from, lo[to], mi[to], hi[to]);
            }
        const size_t m = j1 - j0;
        const uint16_t* __restrict centre = b + j0;
#pragma GCC ivdep
        for (size_t j = 0; j < m; ++j) {
            const T l = hi16(hi16(lo[j], lo[j + 3]), lo[j + 6]);
            const T u = lo16(lo16(hi[j], hi[j + 3]), hi[j + 6]);
            const T m0 = mi[j], m1 = mi[j + 3], m2 = mi[j + 6];
            const T md = hi16(lo16(m0, m1), lo16(hi16(m0, m1), m2));  // median of the middles
            const T r = hi16(lo16(l, md), lo16(hi16(l, md), u));
            put(j0 + j, Lanes::out(r), centre[j]);
        }
    }
}

// The medians of row y into med.
template <class Lanes>
__attribute__((always_inline)) inline void medianRowInto(const MedianVars& v, int y, void* scratch,
                                                         uint16_t* __restrict med)
{
    medianRowBody<Lanes>(v, y, scratch, [med](size_t j, uint16_t r, uint16_t) { med[j] = r; });
}

// Row y of the reduced pass under a mask of ones: every pixel takes the
// median mixed with its source value at strength S (a mask value of 1 leaves
// that mix as it is), written in the same sweep as the medians.
template <class Lanes>
__attribute__((always_inline)) inline void medianRowFlat(const MedianVars& v, int y, void* scratch,
                                                         uint16_t* __restrict out)
{
    const float S = v.S, R = 1.0f - S;
    medianRowBody<Lanes>(v, y, scratch, [out, S, R](size_t j, uint16_t r, uint16_t centre) {
        out[j] = (uint16_t)(int)((float)r * S + (float)centre * R);
    });
}

void medianRowPlain(const MedianVars& v, int y, void* scratch, uint16_t* med)
{
    medianRowInto<BiasedLanes>(v, y, scratch, med);
}
void medianRowFlatPlain(const MedianVars& v, int y, void* scratch, uint16_t* out)
{
    medianRowFlat<BiasedLanes>(v, y, scratch, out);
}
#ifdef HDRQ_WIDE_ROWS
HDRQ_WIDE void medianRowWide(const MedianVars& v, int y, void* scratch, uint16_t* med)
{
    medianRowInto<PlainLanes>(v, y, scratch, med);
}
HDRQ_WIDE void medianRowFlatWide(const MedianVars& v, int y, void* scratch, uint16_t* out)
{
    medianRowFlat<PlainLanes>(v, y, scratch, out);
}
#endif
// Row y's medians into row, or with `flat` its values under a mask of ones.
void medianRow(const MedianVars& v, int y, void* scratch, uint16_t* row, bool flat = false)
{
#ifdef HDRQ_WIDE_ROWS
    if (v.wide) {
        (flat ? medianRowFlatWide : medianRowWide)(v, y, scratch, row);
        return;
    }
#endif
    (flat ? medianRowFlatPlain : medianRowPlain)(v, y, scratch, row);
}

// A thread's rows for the median passes, kept between bands: three padded
// column-sort rows, a row of medians, the row's values as floats, its mask
// levels and mask values per pixel.
struct MedianRows {
    std::vector<int16_t> sorts;
    std::vector<uint16_t> med;
    std::vector<float> mask, value;
    std::vector<int32_t> level;
};
MedianRows& medianRows(int width)
{
    thread_local MedianRows rows;
    const size_t n = (size_t)width * 3;
    if (rows.med.size() < n) {
        rows.sorts.resize((n + 6) * 3);
        rows.med.resize(n);
        rows.mask.resize(n);
        rows.value.resize(n);
        rows.level.resize((size_t)width);
    }
    return rows;
}

#if defined(__x86_64__)
// Twelve 16-bit samples (four pixels) as three vectors of four floats.
inline void load12(const uint16_t* p, __m128& a, __m128& b, __m128& c)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i lo = _mm_loadu_si128((const __m128i*)p);
    const __m128i hi = _mm_loadl_epi64((const __m128i*)(p + 8));
    a = _mm_cvtepi32_ps(_mm_unpacklo_epi16(lo, zero));
    b = _mm_cvtepi32_ps(_mm_unpackhi_epi16(lo, zero));
    c = _mm_cvtepi32_ps(_mm_unpacklo_epi16(hi, zero));
}

// (uint16_t)(int)r of four floats: truncated to integers, then their low 16
// bits, whatever the range.
inline __m128i low16(__m128 r)
{
    return _mm_srai_epi32(_mm_slli_epi32(_mm_cvttps_epi32(r), 16), 16);
}

// The mix of the median into the row, four pixels at a time, with the
// operations of the per-sample loop (the same products and sums, the mask
// test as a select); returns the first pixel not done.
inline int medianMix4(const uint16_t* __restrict med, const float* __restrict value, const float* __restrict mask,
                      float S, int x, int width, uint16_t* __restrict out)
{
    const __m128 vS = _mm_set1_ps(S), vR = _mm_set1_ps(1.0f - S), one = _mm_set1_ps(1.0f);
    for (; x + 4 <= width; x += 4) {
        const size_t j = (size_t)x * 3;
        const __m128 m4 = _mm_loadu_ps(mask + x);
        const __m128 m[3] = {_mm_shuffle_ps(m4, m4, _MM_SHUFFLE(1, 0, 0, 0)),
                             _mm_shuffle_ps(m4, m4, _MM_SHUFFLE(2, 2, 1, 1)),
                             _mm_shuffle_ps(m4, m4, _MM_SHUFFLE(3, 3, 3, 2))};
        __m128 md[3];
        load12(med + j, md[0], md[1], md[2]);
        __m128i r[3];
#pragma GCC unroll 3
        for (int k = 0; k < 3; ++k) {
            const __m128 cc = _mm_loadu_ps(value + j + 4 * k);
            const __m128 e = _mm_add_ps(_mm_mul_ps(md[k], vS), _mm_mul_ps(cc, vR));
            const __m128 mixed = _mm_add_ps(_mm_mul_ps(e, m[k]), _mm_mul_ps(cc, _mm_sub_ps(one, m[k])));
            const __m128 below = _mm_cmplt_ps(m[k], one);
            r[k] = low16(_mm_or_ps(_mm_and_ps(below, mixed), _mm_andnot_ps(below, e)));
        }
        _mm_storeu_si128((__m128i*)(out + j), _mm_packs_epi32(r[0], r[1]));
        _mm_storel_epi64((__m128i*)(out + j + 8), _mm_packs_epi32(r[2], r[2]));
    }
    return x;
}
#endif

#ifdef HDRQ_WIDE_ROWS
// The mask lookup and the mix of medianReducedRows, eight pixels at a time
// with the same operations: the luminance, its level and the mask looked up
// in the table first, over the whole row, then the mix - the mask spread
// over the channels, the products and sums, the mask test as a select, the
// low 16 bits of the truncation. Returns the first pixel not done.
HDRQ_WIDE int medianMixWide(const MP_Params* p, const uint16_t* __restrict in, const uint16_t* __restrict med,
                            float S, int width, int32_t* __restrict levels, float* __restrict mask,
                            uint16_t* __restrict out)
{
    const __m256 lr = _mm256_set1_ps(p->lumr), lg = _mm256_set1_ps(p->lumg), lb = _mm256_set1_ps(p->lumb);
    const __m256 zero = _mm256_setzero_ps(), top = _mm256_set1_ps(65535.0f);
    const int end = width & ~7;
    for (int x = 0; x < end; x += 8) {
        __m256i r8, g8, b8;
        MP_WideLoadRGB8(in + (size_t)x * 3, r8, g8, b8);
        const __m256 L = _mm256_add_ps(
            _mm256_add_ps(_mm256_mul_ps(lr, _mm256_cvtepi32_ps(r8)), _mm256_mul_ps(lg, _mm256_cvtepi32_ps(g8))),
            _mm256_mul_ps(lb, _mm256_cvtepi32_ps(b8)));
        const __m256 c = _mm256_and_ps(_mm256_cmp_ps(L, zero, _CMP_GT_OQ), L);
        const __m256i level = _mm256_cvttps_epi32(_mm256_min_ps(c, top));
        _mm256_storeu_si256((__m256i*)(levels + x), level);
    }
    // Plain loads beat the gather instruction on processors that split it.
    for (int x = 0; x < end; ++x)
        mask[x] = MP_temp2_table[levels[x]];
    const __m256 vS = _mm256_set1_ps(S), vR = _mm256_set1_ps(1.0f - S), one = _mm256_set1_ps(1.0f);
    const __m256i low = _mm256_set1_epi32(0xFFFF);
    for (int x = 0; x < end; x += 8) {
        const size_t j = (size_t)x * 3;
        __m256 m[3], md[3], cc[3];
        MP_WideSpread3(_mm256_loadu_ps(mask + x), m);
        MP_WideLoad24(med + j, md);
        MP_WideLoad24(in + j, cc);
        __m256i o[3];
#pragma GCC unroll 3
        for (int k = 0; k < 3; ++k) {
            const __m256 e = _mm256_add_ps(_mm256_mul_ps(md[k], vS), _mm256_mul_ps(cc[k], vR));
            const __m256 mixed = _mm256_add_ps(_mm256_mul_ps(e, m[k]), _mm256_mul_ps(cc[k], _mm256_sub_ps(one, m[k])));
            const __m256 r = _mm256_blendv_ps(e, mixed, _mm256_cmp_ps(m[k], one, _CMP_LT_OQ));
            o[k] = _mm256_and_si256(_mm256_cvttps_epi32(r), low);
        }
        MP_WideStore24(out + j, o);
    }
    return end;
}
#endif

void medianReducedRows(TaskFuncParams tp)
{
    const MedianVars& v = *(const MedianVars*)tp.vars;
    const MP_Params* p = tp.params;
    const float S = v.S;
    MedianRows& rows = medianRows(v.f.width);
    const uint16_t* __restrict med = rows.med.data();
    float* __restrict mask = rows.mask.data();
    float* __restrict value = rows.value.data();
    int32_t* __restrict level = rows.level.data();
    const int width = v.f.width;
    const size_t n = (size_t)width * 3;
    if (v.flat) {
        for (int y = tp.first; y < tp.end; ++y)
            medianRow(v, y, rows.sorts.data(), v.f.destination + (size_t)y * n, true);
        return;
    }
    for (int y = tp.first; y < tp.end; ++y) {
        medianRow(v, y, rows.sorts.data(), rows.med.data());
        const uint16_t* __restrict in = v.f.source + (size_t)y * n;
        uint16_t* __restrict out = v.f.destination + (size_t)y * n;
        int x0 = 0;
#ifdef HDRQ_WIDE_ROWS
        if (v.wide)
            x0 = medianMixWide(p, in, med, S, width, level, mask, out);
#endif
        // The mask lookups first (a gather the baseline vector unit cannot
        // do), then the per-channel mix as one element-wise loop.
#pragma GCC ivdep
        for (size_t j = (size_t)x0 * 3; j < n; ++j)
            value[j] = (float)in[j];
        const float lr = p->lumr, lg = p->lumg, lb = p->lumb;
#pragma GCC ivdep
        for (int x = x0; x < width; ++x) {
            const float L = lr * value[3 * x] + lg * value[3 * x + 1] + lb * value[3 * x + 2];
            // MP_DenoiseLevel without branches: 0 for L not above 0 (or not
            // a number), 65535 from there up, truncated in between.
            const float c = L > 0.0f ? L : 0.0f;
            level[x] = (int32_t)(c >= 65535.0f ? 65535.0f : c);
        }
        // One mask value a pixel, spread over its three channels in the mix.
        for (int x = x0; x < width; ++x)
            mask[x] = MP_temp2_table[level[x]];
        int x = x0;
#if defined(__x86_64__)
        x = medianMix4(med, value, mask, S, x0, width, out);
#endif
        for (; x < width; ++x)
            for (size_t j = (size_t)x * 3; j < (size_t)x * 3 + 3; ++j) {
                const float cc = value[j], m = mask[x];
                const float e = (float)med[j] * S + cc * (1.0f - S);
                const float mixed = e * m + cc * (1.0f - m);
                out[j] = (uint16_t)(int)(m < 1.0f ? mixed : e);
            }
    }
}

void medianFullRows(TaskFuncParams tp)
{
    const MedianVars& v = *(const MedianVars*)tp.vars;
    const MP_Params* p = tp.params;
    const float S = v.S;
    MedianRows& rows = medianRows(v.f.width);
    const uint16_t* med = rows.med.data();
    for (int y = tp.first; y < tp.end; ++y) {
        medianRow(v, y, rows.sorts.data(), rows.med.data());
        const size_t row = (size_t)y * (size_t)v.f.width;
        MP_EffectFullRows(v.f, tp.params, DeNoiseMedianRows::Shapes, y, y + 1, [&](MP_float3 c0, size_t i) {
            const uint16_t* md = med + (i - row) * 3;
            float e[3], o[3] = {c0.x, c0.y, c0.z};
            for (int c = 0; c < 3; ++c)
                e[c] = (float)md[c] * S * MP_FX_UNIT + o[c] * (1.0f - S);
            const float L = p->lumr * o[0] + p->lumg * o[1] + p->lumb * o[2];
            const float m = MP_temp2_table[MP_DenoiseLevel(L * 65535.0f)];
            if (m < 1.0f)
                for (int c = 0; c < 3; ++c)
                    e[c] = o[c] * (1.0f - m) + e[c] * m;
            return MP_float3{e[0], e[1], e[2]};
        });
    }
}

void MP_Task_calcPixelDeNoiseMedianReduced(TaskFuncParams tp) { medianReducedRows(tp); }
void MP_Task_calcPixelDeNoiseMedianReducedPanorama(TaskFuncParams tp) { medianReducedRows(tp); }
void MP_Task_calcPixelDeNoiseMedian(TaskFuncParams tp) { medianFullRows(tp); }
void MP_Task_calcPixelDeNoiseMedianPanorama(TaskFuncParams tp) { medianFullRows(tp); }

// ---- average -----------------------------------------------------------------------------------

struct AverageVars {
    MP_EffectFrameVars f;
    bool wrap;
    MP_DenoiseLumWeights lw;  // 16383-scaled
    float intensity, scale;   // sub-average
};
AverageVars s_average;

void MP_TaskPre1_calcPixelDeNoiseAverage(TaskFuncParams tp)
{
    const float e = sliderValue(tp.params->p[DeNoiseAverageRows::Sharpness][0]) + 0.005f;
    for (int i = tp.first; i < tp.end; ++i)
        MP_temp_table[i] = std::pow((float)i * MP_FX_UNIT, e);
}

// The mixed colour of the average rule, in 0..1 units.
inline void averageRule(const AverageVars& v, const MP_Params* p, int x, int y, const float vin[3], float out[3])
{
    MP_Nb3 n;
    MP_Nb3Rows(n, y, v.f.width, v.f.height);
    MP_Nb3Cols(n, x, v.f.width, v.wrap);
    const int L0 = MP_DenoiseLevel((p->lumr * vin[0] + p->lumg * vin[1] + p->lumb * vin[2]) * 65535.0f);
    float W = 0.0f;
    int32_t S[3] = {0, 0, 0};
    for (int r = 0; r < 3; ++r)
        for (int q = 0; q < 3; ++q) {
            const uint16_t* px = v.f.source + MP_Nb3At(n, r, q) * 3;
            S[0] += px[0];
            S[1] += px[1];
            S[2] += px[2];
            if (r == 1 && q == 1)
                continue;
            const int Ln = MP_DenoiseLum14(px, v.lw);
            W += MP_temp_table[std::abs(L0 - Ln) & 0xFFFF];
        }
    const float qq = W * 0.11111111f;
    const float a = (1.0f - qq) * 1.6954469e-06f;
    const float K = MP_temp2_table[L0];
    for (int c = 0; c < 3; ++c)
        out[c] = vin[c] * (1.0f - K) + (vin[c] * qq + (float)S[c] * a) * K;
}

void MP_Task_calcPixelDeNoiseAverageReduced(TaskFuncParams tp)
{
    const AverageVars& v = *(const AverageVars*)tp.vars;
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < v.f.width; ++x) {
            const size_t i = (size_t)y * (size_t)v.f.width + (size_t)x;
            const MP_float3 c0 = MP_fxLoad(v.f.source + i * 3);
            const float vin[3] = {c0.x, c0.y, c0.z};
            float o[3];
            averageRule(v, tp.params, x, y, vin, o);
            uint16_t* out = v.f.destination + i * 3;
            for (int c = 0; c < 3; ++c)
                out[c] = MP_fxStoreClamped(o[c]);
        }
}

void MP_Task_calcPixelDeNoiseAverage(TaskFuncParams tp)
{
    const AverageVars& v = *(const AverageVars*)tp.vars;
    MP_EffectFullRows(v.f, tp.params, DeNoiseAverageRows::Shapes, tp.first, tp.end, [&](MP_float3 c0, size_t i) {
        const float vin[3] = {c0.x, c0.y, c0.z};
        float o[3];
        averageRule(v, tp.params, (int)(i % (size_t)v.f.width), (int)(i / (size_t)v.f.width), vin, o);
        return MP_float3{o[0], o[1], o[2]};
    });
}

// The sub-average rule on 16-bit values.
inline void subAverageRule(const AverageVars& v, int x, int y, const uint16_t* c, float out[3])
{
    const int w = v.f.width, h = v.f.height;
    int64_t S[3] = {0, 0, 0};
    int J = 0;
    auto add = [&](int xx, int yy) {
        const uint16_t* px = v.f.source + ((size_t)yy * (size_t)w + (size_t)xx) * 3;
        S[0] += px[0];
        S[1] += px[1];
        S[2] += px[2];
        ++J;
    };
    if (!v.wrap) {
        const int rows[3] = {y > 0 ? y - 1 : 0, y, y < h - 1 ? y + 1 : h - 1};
        for (int r = 0; r < 3; ++r) {
            add(x, rows[r]);
            if (x > 0)
                add(x - 1, rows[r]);
            if (x < w - 1)
                add(x + 1, rows[r]);
        }
    } else {
        const int cols[3] = {x > 0 ? x - 1 : w - 1, x, x < w - 1 ? x + 1 : 0};
        for (int q = 0; q < 3; ++q) {
            add(cols[q], y);
            if (y > 0)
                add(cols[q], y - 1);
            if (y < h - 1)
                add(cols[q], y + 1);
        }
    }
    const MP_DenoiseLumWeights lw = v.lw;
    const int64_t Lc = ((int64_t)c[0] * lw.r + (int64_t)c[1] * lw.g + (int64_t)c[2] * lw.b) >> 14;
    const int64_t Lm = (((int64_t)lw.r * S[0] + (int64_t)lw.g * S[1] + (int64_t)lw.b * S[2]) / J) >> 14;
    const float f = v.scale, g = v.intensity;
    const int64_t Y = (int64_t)(f * 16384.0f), Wt = 16384 - Y;
    const int64_t Lb = (Y * Lm + Wt * Lc) >> 14;
    const int64_t diff = Lc - Lb / J;
    const float invJ = 1.0f / (float)J;
    const float Ld = (float)(diff < 0 ? -diff : diff) * invJ * MP_FX_UNIT;
    const float M = invJ * f * (1.0f - Ld) * g;
    const float P = ((1.0f - f) * (1.0f - Ld) + Ld) * g + (1.0f - g);
    for (int k = 0; k < 3; ++k)
        out[k] = (float)S[k] * M + (float)c[k] * P;
}

inline uint16_t store16(float x) { return x >= 65535.0f ? 65535 : (x > 0.0f ? (uint16_t)(int)x : 0); }

void MP_Task_calcPixelSubDeNoiseAverageReduced(TaskFuncParams tp)
{
    const AverageVars& v = *(const AverageVars*)tp.vars;
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < v.f.width; ++x) {
            const size_t i = (size_t)y * (size_t)v.f.width + (size_t)x;
            float o[3];
            subAverageRule(v, x, y, v.f.source + i * 3, o);
            uint16_t* out = v.f.destination + i * 3;
            for (int c = 0; c < 3; ++c)
                out[c] = store16(o[c]);
        }
}

void MP_Task_calcPixelSubDeNoiseAverage(TaskFuncParams tp)
{
    const AverageVars& v = *(const AverageVars*)tp.vars;
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < v.f.width; ++x) {
            const size_t i = (size_t)y * (size_t)v.f.width + (size_t)x;
            const uint16_t* in = v.f.source + i * 3;
            uint16_t* out = v.f.destination + i * 3;
            const float E =
                MP_calcGeometryMethodOpacity(x, y, v.f.width, v.f.height, SubDeNoiseAverageRows::Shapes, tp.params);
            if (!(E > 0.0f)) {
                std::memmove(out, in, 6);
                continue;
            }
            float o[3];
            subAverageRule(v, x, y, in, o);
            if (E < 1.0f)
                for (int c = 0; c < 3; ++c)
                    o[c] = (float)in[c] * (1.0f - E) + o[c] * E;
            for (int c = 0; c < 3; ++c)
                out[c] = store16(o[c]);
        }
}

// ---- min-max -------------------------------------------------------------------------------------

struct MinMaxVars {
    MP_EffectFrameVars f;
    const uint16_t* lum;
    bool wrap;
    float B;
};
MinMaxVars s_minmax;

void MP_TaskPre1_calcPixelDeNoiseMinMax(TaskFuncParams tp)
{
    MP_DenoiseMaskVars mv{MP_temp2_table, 1};
    TaskFuncParams t = tp;
    t.vars = &mv;
    MP_DenoiseMaskRange(t);
    for (int i = tp.first; i < tp.end; ++i)
        MP_temp_table[i] = 0.111111f / ((float)i + 0.001f);
}

// The min-max pull m and the mask K of pixel (x, y) from the luminance picture.
inline void minMaxRule(const MinMaxVars& v, int x, int y, float g, float s, float& m, float& K)
{
    MP_Nb3 n;
    MP_Nb3Rows(n, y, v.f.width, v.f.height);
    MP_Nb3Cols(n, x, v.f.width, v.wrap);
    const int c = v.lum[MP_Nb3At(n, 1, 1)];
    int mx = 0, mn = 65535, s9 = 0;
    for (int r = 0; r < 3; ++r)
        for (int q = 0; q < 3; ++q) {
            const int l = v.lum[MP_Nb3At(n, r, q)];
            mx = l > mx ? l : mx;
            mn = l < mn ? l : mn;
            s9 += l;
        }
    m = MP_MinMaxFactor(c, mx, mn, (float)s9 * MP_temp_table[c], g, s);
    K = MP_temp2_table[c];
}

struct MinMaxGain {
    float g, s;
};
inline MinMaxGain minMaxGain(float B)
{
    const float D = std::pow(B, 4.0f);
    return MinMaxGain{1.0f + 10.0f * (1.0f - D), std::pow(B, 0.25f)};
}

void MP_Task_calcPixelDeNoiseMinMaxReduced(TaskFuncParams tp)
{
    const MinMaxVars& v = *(const MinMaxVars*)tp.vars;
    const MinMaxGain gs = minMaxGain(v.B);
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < v.f.width; ++x) {
            const size_t i = (size_t)y * (size_t)v.f.width + (size_t)x;
            float m, K;
            minMaxRule(v, x, y, gs.g, gs.s, m, K);
            const float o = (1.0f - K) + K * m;
            const uint16_t* in = v.f.source + i * 3;
            uint16_t* out = v.f.destination + i * 3;
            for (int c = 0; c < 3; ++c)
                out[c] = store16((float)in[c] * o);
        }
}

void MP_Task_calcPixelDeNoiseMinMax(TaskFuncParams tp)
{
    const MinMaxVars& v = *(const MinMaxVars*)tp.vars;
    const MinMaxGain gs = minMaxGain(v.B);
    const int w = v.f.width;
    MP_EffectFullRows(v.f, tp.params, DeNoiseMinMaxRows::Shapes, tp.first, tp.end, [&](MP_float3 c0, size_t i) {
        float m, K;
        minMaxRule(v, (int)(i % (size_t)w), (int)(i / (size_t)w), gs.g, gs.s, m, K);
        return MP_float3{c0.x * (1.0f - K) + (c0.x * m) * K, c0.y * (1.0f - K) + (c0.y * m) * K,
                         c0.z * (1.0f - K) + (c0.z * m) * K};
    });
}

// Whether a mask table holds 1 at every level (the default curve): then no
// pixel needs its luminance looked up.
bool maskOfOnes(const float* table)
{
    for (int i = 0; i < 65536; ++i)
        if (table[i] != 1.0f)
            return false;
    return true;
}

}  // namespace

int MP_calcPixelDeNoiseMedian(unsigned int width, unsigned int height, unsigned short* source,
                              unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    using namespace DeNoiseMedianRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    // The shared scratch picture, not a fresh one: a fresh picture of this size
    // costs a page fault per 4 KiB on first touch, which on many threads takes
    // longer than the median itself.
    uint16_t* result = static_cast<uint16_t*>(MP_EffectScratch(w, h, 6));
    if (!result)
        return -1;
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0)
        return -1;
    MP_DenoiseMaskPass(MP_TaskPre2_calcPixelDeNoiseMedian, MP_temp2_table, Mask, params);
    MedianVars& v = s_median;
    v.f = MP_EffectFrameVars{};
    v.f.width = w;
    v.f.height = h;
    v.f.source = source;
    v.f.destination = result;
    MP_EffectSetBlend(v.f, params, Layer);
    v.S = sliderValue(params->p[Sharpness][0]);
    v.wrap = MP_UI_GetPanoramaMode() != 0;
    v.wide = MP_WideRows();
    v.flat = maskOfOnes(MP_temp2_table);
    const bool full = MP_EffectFullPassNeeded(params, Layer);
    MP_TaskFunc pass = full ? (v.wrap ? MP_Task_calcPixelDeNoiseMedianPanorama : MP_Task_calcPixelDeNoiseMedian)
                            : (v.wrap ? MP_Task_calcPixelDeNoiseMedianReducedPanorama
                                      : MP_Task_calcPixelDeNoiseMedianReduced);
    MP_EffectMainPass(pass, &v, params, h, 8);
    MP_EffectCopyResult(destination, result, w, h);
    return 0;
}

int MP_calcPixelDeNoiseAverage(unsigned int width, unsigned int height, unsigned short* source,
                               unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    using namespace DeNoiseAverageRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    uint16_t* result = static_cast<uint16_t*>(MP_EffectScratch(w, h, 6));
    if (!result)
        return -1;
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0)
        return -1;
    AverageVars& v = s_average;
    v = AverageVars{};
    v.f.width = w;
    v.f.height = h;
    v.f.source = source;
    v.f.destination = result;
    v.wrap = MP_UI_GetPanoramaMode() != 0;
    v.lw = MP_DenoiseLumWeightsOf(params, 16383.0f);
    MP_EffectTablePass(MP_TaskPre1_calcPixelDeNoiseAverage, &v, params);
    MP_DenoiseMaskPass(MP_TaskPre2_calcPixelDeNoiseAverage, MP_temp2_table, Mask, params);
    MP_EffectSetBlend(v.f, params, Layer);
    const bool full = MP_EffectFullPassNeeded(params, Layer);
    MP_EffectMainPass(full ? MP_Task_calcPixelDeNoiseAverage : MP_Task_calcPixelDeNoiseAverageReduced, &v, params,
                      h, 4);
    MP_EffectCopyResult(destination, result, w, h);
    return 0;
}

int MP_calcPixelSubDeNoiseAverage(unsigned int width, unsigned int height, unsigned short* source,
                                  unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    using namespace SubDeNoiseAverageRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0)
        return -1;
    uint16_t* result = static_cast<uint16_t*>(MP_EffectScratch(w, h, 6));
    if (!result)
        return -1;
    AverageVars& v = s_average;
    v = AverageVars{};
    v.f.width = w;
    v.f.height = h;
    v.f.source = source;
    v.f.destination = result;
    v.wrap = MP_UI_GetPanoramaMode() != 0;
    v.lw = MP_DenoiseLumWeightsOf(params, 16383.0f);
    v.intensity = sliderValue(params->p[Intensity][0]);
    v.scale = sliderValue(params->p[Scale][0]);
    MP_EffectMainPass(params->geometry_needed ? MP_Task_calcPixelSubDeNoiseAverage
                                              : MP_Task_calcPixelSubDeNoiseAverageReduced,
                      &v, params, h, 8);
    MP_EffectCopyResult(destination, result, w, h);
    return 0;
}

int MP_calcPixelDeNoiseMinMax(unsigned int width, unsigned int height, unsigned short* source,
                              unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    using namespace DeNoiseMinMaxRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    uint16_t* lum = static_cast<uint16_t*>(MP_EffectScratch(w, 2, h));
    if (!lum)
        return -1;
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0)
        return -1;
    MinMaxVars& v = s_minmax;
    v = MinMaxVars{};
    v.f.width = w;
    v.f.height = h;
    v.f.source = source;
    v.f.destination = destination;
    v.lum = lum;
    v.wrap = MP_UI_GetPanoramaMode() != 0;
    MP_EffectSetBlend(v.f, params, Layer);
    const bool full = MP_EffectFullPassNeeded(params, Layer);
    MP_DenoiseLuminancePass(MP_TaskPre2_calcPixelDeNoiseMinMax, w, h, source, lum, params);
    MP_EffectTablePass(MP_TaskPre1_calcPixelDeNoiseMinMax, &v, params);
    v.B = std::pow(sliderValue(params->p[Sharpness][0]), 0.25f) * 0.99f;
    MP_EffectMainPass(full ? MP_Task_calcPixelDeNoiseMinMax : MP_Task_calcPixelDeNoiseMinMaxReduced, &v, params, h,
                      8);
    return 0;
}

// The iterative denoise's iteration step shares the min-max window.
void MP_DenoiseMinMaxIterationRows(int width, int height, const uint16_t* lum, const uint16_t* a, uint16_t* b,
                                   bool wrap, float B, int first, int end)
{
    const MinMaxGain gs = minMaxGain(B);
    for (int y = first; y < end; ++y)
        for (int x = 0; x < width; ++x) {
            MP_Nb3 n;
            MP_Nb3Rows(n, y, width, height);
            MP_Nb3Cols(n, x, width, wrap);
            const size_t i = (size_t)y * (size_t)width + (size_t)x;
            const int c = lum[i];
            int mx = 0, mn = 65535, s9 = 0;
            for (int r = 0; r < 3; ++r)
                for (int q = 0; q < 3; ++q) {
                    const int l = lum[MP_Nb3At(n, r, q)];
                    mx = l > mx ? l : mx;
                    mn = l < mn ? l : mn;
                    s9 += l;
                }
            const float ratio = ((float)s9 * 0.111111f) / ((float)c + 0.001f);
            const float m = MP_MinMaxFactor(c, mx, mn, ratio, gs.g, gs.s);
            const float K = MP_temp2_table[c];
            const float o = (1.0f - K) + K * m;
            for (int k = 0; k < 3; ++k)
                b[i * 3 + k] = store16((float)a[i * 3 + k] * o);
        }
}
