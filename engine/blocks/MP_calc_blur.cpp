#include "blocks/MP_calc_blur.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <type_traits>
#include <vector>

#if defined(__x86_64__)
#include <emmintrin.h>
#include <xmmintrin.h>
#endif

#include "blocks/MP_blocks_rows.h"
#include "blocks/MP_calc_blur_tiles.h"
#include "core/MP_calc.h"

namespace {

// ---- what one pass computes ----------------------------------------------------------

// The largest half-width of the 16-bit layouts: 2K * 65535 must fit a 32-bit sum.
constexpr int kMaxK16 = 16383;

// 16-bit normalisation: the sum loses its low 8 bits before scaling; >> is an
// arithmetic shift (rounds toward minus infinity for the signed layout).
template <class T>
struct Norm16 {
    int32_t m;
    explicit Norm16(int K) : m(65536 / (2 * K)) {}
    T hor(int32_t s) const { return (T)((m * (s >> 8)) >> 8); }
    T vert(int32_t s) const { return hor(s); }
};

// Threaded float RGB: raw sums across, one combined factor down.
struct NormFloatA {
    float f;
    explicit NormFloatA(int K) : f((1.0f / (float)(2 * (int64_t)K)) / (float)(2 * (int64_t)K)) {}
    float hor(float s) const { return s; }
    float vert(float s) const { return s * f; }
};

// Single-threaded float: 1 / (K * 2) in each direction, no negative result.
struct NormFloatB {
    float inv;
    explicit NormFloatB(int K) : inv(1.0f / ((float)K * 2.0f)) {}
    float hor(float s) const { return s * inv; }
    float vert(float s) const
    {
        float v = s * inv;
        return v < 0.0f ? 0.0f : v;
    }
};

// Pixel layouts: sample type, sum type, samples per pixel, which samples are
// blurred, and the normalisation.
template <class TT, class AA, int CC, bool RBONLY, class NN>
struct Layout {
    using T = TT;
    using Acc = AA;
    using Norm = NN;
    static constexpr int C = CC;
    static constexpr bool RB = RBONLY;
    static constexpr int NCH = RBONLY ? 2 : CC;
    static constexpr int ch(int i) { return RBONLY ? i * 2 : i; }
    static constexpr int maxK = sizeof(TT) == 2 ? kMaxK16 : (1 << 30);
};

using LU16 = Layout<uint16_t, int32_t, 1, false, Norm16<uint16_t>>;
using LS16 = Layout<int16_t, int32_t, 1, false, Norm16<int16_t>>;
using LU16x3 = Layout<uint16_t, int32_t, 3, false, Norm16<uint16_t>>;
using LU16RB = Layout<uint16_t, int32_t, 3, true, Norm16<uint16_t>>;
using LF3A = Layout<float, float, 3, false, NormFloatA>;
using LF1B = Layout<float, float, 1, false, NormFloatB>;
using LF3B = Layout<float, float, 3, false, NormFloatB>;

inline int wrapIndex(int64_t p, int n)
{
    int64_t m = p % n;
    return (int)(m < 0 ? m + n : m);
}

// One horizontal pass over one row. The start sum is the window of position
// -1: K copies of r[0] plus r[0] .. r[K - 1]; then every step adds the sample
// entering at x + K and removes the one leaving at x - K (clamped to the row).
// The three stretches avoid the clamping where it cannot apply; the sums are
// the same operations in the same order.
template <class L>
void horRow(const typename L::T* __restrict src, typename L::T* __restrict dst, int W, int K,
            const typename L::Norm& norm)
{
    using Acc = typename L::Acc;
    constexpr int C = L::C;
    Acc S[L::NCH];
#pragma GCC unroll 4
    for (int k = 0; k < L::NCH; ++k) {
        const int c = L::ch(k);
        S[k] = (Acc)K * (Acc)src[c] + (Acc)src[c];
        for (int i = 1; i < K; ++i)
            S[k] = S[k] + (Acc)src[(i < W ? i : W - 1) * C + c];
    }
    // The channels' sums are independent chains; unrolled, they overlap.
    auto step = [&](int x, int ai, int si) {
#pragma GCC unroll 4
        for (int k = 0; k < L::NCH; ++k) {
            const int c = L::ch(k);
            S[k] = S[k] + (Acc)src[ai * C + c] - (Acc)src[si * C + c];
            dst[x * C + c] = norm.hor(S[k]);
        }
    };
    int x = 0;
    const int e1 = K < W ? K : W;
    for (; x < e1; ++x)
        step(x, x + K < W ? x + K : W - 1, 0);
    for (; x < W - K; ++x)
        step(x, x + K, x - K);
    for (; x < W; ++x)
        step(x, W - 1, x - K);
}

// One row of a vertical sweep: each running sum takes the entering sample
// and gives up the leaving one, and the output is the normalised sum. Eight
// at a time so the compiler keeps them side by side.
template <class L>
inline void slideSums(typename L::Acc* __restrict s, const typename L::T* __restrict add,
                      const typename L::T* __restrict sub, typename L::T* __restrict out, size_t n,
                      const typename L::Norm& norm)
{
    using Acc = typename L::Acc;
    size_t i = 0;
    for (; i + 8 <= n; i += 8)
        for (int j = 0; j < 8; ++j) {
            s[i + j] = s[i + j] + (Acc)add[i + j] - (Acc)sub[i + j];
            out[i + j] = norm.vert(s[i + j]);
        }
    for (; i < n; ++i) {
        s[i] = s[i] + (Acc)add[i] - (Acc)sub[i];
        out[i] = norm.vert(s[i]);
    }
}

// The same along the columns [x0, x1), row by row so that memory is read in
// order; sums holds one running sum per sample of the whole row width (this
// band uses its own part of it).
template <class L>
void vertCols(const typename L::T* src, typename L::T* __restrict dst, int W, int H, int K, int x0, int x1,
              typename L::Acc* __restrict sums, const typename L::Norm& norm)
{
    using T = typename L::T;
    using Acc = typename L::Acc;
    constexpr int C = L::C;
    const size_t stride = (size_t)W * C;
    if (x1 <= x0)
        return;
    for (int x = x0; x < x1; ++x)
        for (int k = 0; k < L::NCH; ++k) {
            const int c = L::ch(k);
            sums[x * C + c] = (Acc)K * (Acc)src[x * C + c] + (Acc)src[x * C + c];
        }
    for (int i = 1; i < K; ++i) {
        const T* row = src + (size_t)(i < H ? i : H - 1) * stride;
        for (int x = x0; x < x1; ++x)
            for (int k = 0; k < L::NCH; ++k) {
                const int c = L::ch(k);
                sums[x * C + c] = sums[x * C + c] + (Acc)row[x * C + c];
            }
    }
    for (int y = 0; y < H; ++y) {
        const T* __restrict add = src + (size_t)(y + K < H ? y + K : H - 1) * stride;
        const T* __restrict sub = src + (size_t)(y - K > 0 ? y - K : 0) * stride;
        T* __restrict out = dst + (size_t)y * stride;
        if constexpr (!L::RB) {
            // Every sample of the band, contiguous: blocks of 8 independent
            // columns let the compiler use vector registers.
            const size_t i = (size_t)x0 * C;
            slideSums<L>(sums + i, add + i, sub + i, out + i, (size_t)x1 * C - i, norm);
        } else {
            for (int x = x0; x < x1; ++x)
                for (int k = 0; k < L::NCH; ++k) {
                    const int i = x * C + L::ch(k);
                    sums[i] = sums[i] + (Acc)add[i] - (Acc)sub[i];
                    out[i] = norm.vert(sums[i]);
                }
        }
    }
}

// Wrapped passes of the single-channel 16-bit layouts: positions modulo the
// row length (or the height; K may exceed it and wrap more than once).
template <class L>
void horRowWrapped(const typename L::T* src, typename L::T* dst, int W, int K, const typename L::Norm& norm)
{
    int32_t S = 0;
    for (int p = -K; p < K; ++p)
        S += src[wrapIndex(p, W)];
    for (int x = 0; x < W; ++x) {
        S = S + src[wrapIndex((int64_t)x + K, W)] - src[wrapIndex((int64_t)x - K, W)];
        dst[x] = norm.hor(S);
    }
}

template <class L>
void vertColsWrapped(const typename L::T* src, typename L::T* dst, int W, int H, int K, int32_t* sums,
                     const typename L::Norm& norm)
{
    for (int x = 0; x < W; ++x)
        sums[x] = 0;
    for (int p = -K; p < K; ++p) {
        const typename L::T* row = src + (size_t)wrapIndex(p, H) * W;
        for (int x = 0; x < W; ++x)
            sums[x] += row[x];
    }
    for (int y = 0; y < H; ++y) {
        const typename L::T* add = src + (size_t)wrapIndex((int64_t)y + K, H) * W;
        const typename L::T* sub = src + (size_t)wrapIndex((int64_t)y - K, H) * W;
        typename L::T* out = dst + (size_t)y * W;
        for (int x = 0; x < W; ++x) {
            sums[x] = sums[x] + add[x] - sub[x];
            out[x] = norm.vert(sums[x]);
        }
    }
}

// K as a pass uses it: at most width - 1 (and the layout's limit), at least 1
// so that a one-pixel-wide image still averages whole samples.
template <class L>
inline int passK(int K, int width)
{
    int k = K < width - 1 ? K : width - 1;
    if (k > L::maxK)
        k = L::maxK;
    return k < 1 ? 1 : k;
}

// The checks every in-place driver starts with. False when there is nothing
// to blur, with *result the value to return (-2 without a picture, else 0);
// true with the K of every pass and the band count of the run.
template <class L>
bool blurGeometry(int size, int passes, int width, int height, int* K, int* bands)
{
    if (passes < 1 || width < 1 || height < 1 || size / passes <= 0)
        return false;
    *K = passK<L>(size / passes, width);  // the same K for every pass
    *bands = MP_UI_GetIdealThreadCount() > 0 ? MP_UI_GetIdealThreadCount() : 1;
    return true;
}

template <class L>
bool inPlaceStart(int size, int passes, int width, int height, const void* picture, int* K, int* bands,
                  int* result)
{
    *result = picture ? 0 : -2;
    return picture && blurGeometry<L>(size, passes, width, height, K, bands);
}

// Carves parts of the given sizes out of one block of the engine's scratch
// buffer, each starting on a cache line of its own. False (nothing taken)
// when the total passes the allocation limit or the buffer cannot grow.
bool scratchParts(std::initializer_list<uint64_t> sizes, std::initializer_list<void**> parts)
{
    auto up = [](uint64_t b) { return (b + 63) / 64 * 64; };
    uint64_t total = 0;
    for (uint64_t b : sizes)
        total += up(b);
    if (total > MP_GetAllocationLimit())
        return false;
    auto* block = (uint8_t*)MP_UpdateBuffer((size_t)total + 64);
    if (!block)
        return false;
    block += (64 - (uintptr_t)block % 64) % 64;
    auto size = sizes.begin();
    for (void** part : parts) {
        *part = block;
        block += up(*size++);
    }
    return true;
}

// Working buffers of one call: the intermediate image and one running sum per
// row sample. Sizes are 64-bit products checked against the engine's limit.
template <class L>
struct Work {
    typename L::T* tmp = nullptr;
    typename L::Acc* sums = nullptr;
    bool ownTmp = true;

    bool allocate(int width, int height, int tempBytes, bool scratch)
    {
        const int64_t pixel = (int64_t)sizeof(typename L::T) * L::C;
        uint64_t tmpBytes = 0, sumBytes = 0;
        if (!MP_CheckedSize(width, height, tempBytes > pixel ? tempBytes : pixel, &tmpBytes) ||
            !MP_CheckedSize(width, L::C, sizeof(typename L::Acc), &sumBytes))
            return false;
        ownTmp = !scratch;
        tmp = (typename L::T*)(scratch ? MP_UpdateBuffer((size_t)tmpBytes) : MP_AllocLarge((size_t)tmpBytes));
        sums = (typename L::Acc*)std::malloc((size_t)sumBytes);
        return tmp && sums;
    }
    ~Work()
    {
        if (ownTmp)
            std::free(tmp);
        std::free(sums);
    }
};

// ---- band tasks ------------------------------------------------------------------------

// The pass variables of the threaded drivers, one block per family as each
// source of the engine keeps its own.
using BlurVars = MP_BlurVars;
BlurVars s_blurVars;    // the engine core's blurs
BlurVars s_colmapVars;  // the colour-map twin

template <class L>
void horBand(TaskFuncParams tp)
{
    const BlurVars& v = *(const BlurVars*)tp.vars;
    const typename L::Norm norm(v.K);
    const size_t stride = (size_t)v.width * L::C;
    const auto* src = (const typename L::T*)v.src;
    auto* dst = (typename L::T*)v.dst;
    for (int y = tp.first; y < tp.end; ++y)
        horRow<L>(src + (size_t)y * stride, dst + (size_t)y * stride, v.width, v.K, norm);
}

// The columns [x0, x1) of a column band: band i of n takes i * W / n up to
// (i + 1) * W / n. False when the pass has no bands.
inline bool bandColumns(const TaskFuncParams& tp, int width, int* x0, int* x1)
{
    if (tp.count <= 0)
        return false;
    *x0 = (int)((int64_t)tp.index * width / tp.count);
    *x1 = (int)((int64_t)(tp.index + 1) * width / tp.count);
    if (*x0 < 0)
        *x0 = 0;
    if (*x1 > width)
        *x1 = width;
    return true;
}

template <class L>
void vertBand(TaskFuncParams tp)
{
    const BlurVars& v = *(const BlurVars*)tp.vars;
    int x0 = 0, x1 = 0;
    if (!bandColumns(tp, v.width, &x0, &x1))
        return;
    const typename L::Norm norm(v.K);
    vertCols<L>((const typename L::T*)v.src, (typename L::T*)v.dst, v.width, v.height, v.K, x0, x1,
                (typename L::Acc*)v.sums, norm);
}

// ---- drivers ---------------------------------------------------------------------------------

// Threaded driver: every buffer is taken before the first band is queued, so a
// failure leaves the destination untouched and is reported as -1.
template <class L>
int blurThreaded(int size, int passes, int width, int height, typename L::T* source, typename L::T* destination,
                 int tempBytes, bool scratch, MP_TaskFunc hor, MP_TaskFunc vert, BlurVars& vars)
{
    if (!source || !destination)
        return -2;
    if (passes < 1 || width < 1 || height < 1)
        return 0;
    int K = size / passes;
    if (K <= 0)
        return 0;
    Work<L> work;
    if (!work.allocate(width, height, tempBytes, scratch))
        return -1;
    TaskFuncParams tp{};
    tp.vars = &vars;
    for (int pass = 0; pass < passes; ++pass) {
        K = passK<L>(K, width);
        vars = BlurVars{width, height, K, source, work.tmp, work.sums};
        MP_RunPlainPass(hor, tp, height);
        vars = BlurVars{width, height, K, work.tmp, destination, work.sums};
        MP_RunPlainPass(vert, tp, height);  // band index/count pick the columns
    }
    return 0;
}

template <class L>
int blurSingle(int K, int passes, int width, int height, typename L::T* source, typename L::T* destination,
               int tempBytes)
{
    if (!source || !destination)
        return -2;
    if (passes < 1 || width < 1 || height < 1 || K <= 0)
        return 0;
    Work<L> work;
    if (!work.allocate(width, height, tempBytes, false))
        return -1;
    for (int pass = 0; pass < passes; ++pass) {
        K = passK<L>(K, width);
        const typename L::Norm norm(K);
        const size_t stride = (size_t)width * L::C;
        for (int y = 0; y < height; ++y)
            horRow<L>(source + (size_t)y * stride, work.tmp + (size_t)y * stride, width, K, norm);
        vertCols<L>(work.tmp, destination, width, height, K, 0, width, work.sums, norm);
    }
    return 0;
}

template <class L>
int blurWrapped(int K, int passes, int width, int height, typename L::T* source, typename L::T* destination,
                int tempBytes)
{
    if (!source || !destination)
        return -2;
    if (passes < 1 || width < 1 || height < 1 || K <= 0)
        return 0;
    Work<L> work;
    if (!work.allocate(width, height, tempBytes, false))
        return -1;
    for (int pass = 0; pass < passes; ++pass) {
        K = passK<L>(K, width);
        const typename L::Norm norm(K);
        for (int y = 0; y < height; ++y)
            horRowWrapped<L>(source + (size_t)y * width, work.tmp + (size_t)y * width, width, K, norm);
        vertColsWrapped<L>(work.tmp, destination, width, height, K, work.sums, norm);
    }
    return 0;
}

// ---- single-channel 16-bit rows, eight samples at a time ----------------------------------------

#if defined(__x86_64__)
// 32-bit products of non-negative factors whose product stays below 2^31.
inline __m128i mulLow32(__m128i a, __m128i b)
{
    const __m128i even = _mm_mul_epu32(a, b);
    const __m128i odd = _mm_mul_epu32(_mm_srli_epi64(a, 32), _mm_srli_epi64(b, 32));
    return _mm_unpacklo_epi32(_mm_shuffle_epi32(even, _MM_SHUFFLE(0, 0, 2, 0)),
                              _mm_shuffle_epi32(odd, _MM_SHUFFLE(0, 0, 2, 0)));
}

// (m * (S >> 8)) >> 8 of four non-negative window sums (at most 65535 each).
inline __m128i norm16x4(__m128i s, __m128i m) { return _mm_srai_epi32(mulLow32(_mm_srai_epi32(s, 8), m), 8); }

// The unclamped stretch of an across sum, eight positions at a time: the
// differences entering - leaving of eight positions, their running sums within
// the block (shifted adds), plus the sum carried from the block before. Integer
// sums, so each is exactly the one the position-by-position loop reaches.
inline int32_t horStretch8(const uint16_t* __restrict a, uint16_t* __restrict o, int K, int* px, int end, int32_t S,
                           int m)
{
    int x = *px;
    const __m128i zero = _mm_setzero_si128();
    const __m128i mv = _mm_set1_epi32(m);
    const __m128i bias = _mm_set1_epi32(32768);
    const __m128i flip = _mm_set1_epi16((short)0x8000);
    __m128i carry = _mm_set1_epi32(S);
    for (; x + 8 <= end; x += 8) {
        const __m128i in = _mm_loadu_si128((const __m128i*)(a + x + K));
        const __m128i out = _mm_loadu_si128((const __m128i*)(a + x - K));
        __m128i d0 = _mm_sub_epi32(_mm_unpacklo_epi16(in, zero), _mm_unpacklo_epi16(out, zero));
        __m128i d1 = _mm_sub_epi32(_mm_unpackhi_epi16(in, zero), _mm_unpackhi_epi16(out, zero));
        d0 = _mm_add_epi32(d0, _mm_slli_si128(d0, 4));
        d1 = _mm_add_epi32(d1, _mm_slli_si128(d1, 4));
        d0 = _mm_add_epi32(d0, _mm_slli_si128(d0, 8));
        d1 = _mm_add_epi32(d1, _mm_slli_si128(d1, 8));
        const __m128i s0 = _mm_add_epi32(d0, carry);
        const __m128i s1 = _mm_add_epi32(d1, _mm_shuffle_epi32(s0, _MM_SHUFFLE(3, 3, 3, 3)));
        carry = _mm_shuffle_epi32(s1, _MM_SHUFFLE(3, 3, 3, 3));
        // 0 .. 65535 into 16 bits: shifted into the signed range, packed, shifted back.
        const __m128i r0 = _mm_sub_epi32(norm16x4(s0, mv), bias);
        const __m128i r1 = _mm_sub_epi32(norm16x4(s1, mv), bias);
        _mm_storeu_si128((__m128i*)(o + x), _mm_xor_si128(_mm_packs_epi32(r0, r1), flip));
    }
    *px = x;
    return _mm_cvtsi128_si32(carry);
}

// The sum of `count` samples (integers: any order gives the same sum).
inline int32_t sumSamples(const uint16_t* p, int count)
{
    const __m128i zero = _mm_setzero_si128();
    __m128i acc0 = zero, acc1 = zero;
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m128i v = _mm_loadu_si128((const __m128i*)(p + i));
        acc0 = _mm_add_epi32(acc0, _mm_unpacklo_epi16(v, zero));
        acc1 = _mm_add_epi32(acc1, _mm_unpackhi_epi16(v, zero));
    }
    __m128i acc = _mm_add_epi32(acc0, acc1);
    acc = _mm_add_epi32(acc, _mm_shuffle_epi32(acc, _MM_SHUFFLE(1, 0, 3, 2)));
    acc = _mm_add_epi32(acc, _mm_shuffle_epi32(acc, _MM_SHUFFLE(2, 3, 0, 1)));
    int32_t sum = _mm_cvtsi128_si32(acc);
    for (; i < count; ++i)
        sum += (int32_t)p[i];
    return sum;
}

// One row of the column sums of a map band: each sum takes the entering
// across-blurred sample and gives up the leaving one; the output is the
// normalised sum (slideSums, eight columns at a time).
inline void slideMapSums(int32_t* __restrict s, const uint16_t* __restrict add, const uint16_t* __restrict sub,
                         uint16_t* __restrict out, size_t n, int m)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i mv = _mm_set1_epi32(m);
    const __m128i bias = _mm_set1_epi32(32768);
    const __m128i flip = _mm_set1_epi16((short)0x8000);
    size_t j = 0;
    for (; j + 8 <= n; j += 8) {
        const __m128i in = _mm_loadu_si128((const __m128i*)(add + j));
        const __m128i outgoing = _mm_loadu_si128((const __m128i*)(sub + j));
        const __m128i d0 = _mm_sub_epi32(_mm_unpacklo_epi16(in, zero), _mm_unpacklo_epi16(outgoing, zero));
        const __m128i d1 = _mm_sub_epi32(_mm_unpackhi_epi16(in, zero), _mm_unpackhi_epi16(outgoing, zero));
        const __m128i s0 = _mm_add_epi32(_mm_loadu_si128((const __m128i*)(s + j)), d0);
        const __m128i s1 = _mm_add_epi32(_mm_loadu_si128((const __m128i*)(s + j + 4)), d1);
        _mm_storeu_si128((__m128i*)(s + j), s0);
        _mm_storeu_si128((__m128i*)(s + j + 4), s1);
        const __m128i r0 = _mm_sub_epi32(norm16x4(s0, mv), bias);
        const __m128i r1 = _mm_sub_epi32(norm16x4(s1, mv), bias);
        _mm_storeu_si128((__m128i*)(out + j), _mm_xor_si128(_mm_packs_epi32(r0, r1), flip));
    }
    for (; j < n; ++j) {
        s[j] += (int32_t)add[j] - (int32_t)sub[j];
        out[j] = (uint16_t)((m * (s[j] >> 8)) >> 8);
    }
}
#endif

// The across blur of row `a` over the columns [x0, x1): the window of
// position x is x - K + 1 .. x + K, clamped to the row, as in horRow; the
// integer sums are the same, so the normalised results are the same.
void horSegment(const uint16_t* __restrict a, uint16_t* __restrict out, int W, int K, int x0, int x1,
                const Norm16<uint16_t>& norm)
{
    // The window of position x0 - 1: x0 - K .. x0 + K - 1.
    const int64_t lo = (int64_t)x0 - K, hi = (int64_t)x0 + K - 1;
    const int64_t left = lo < 0 ? std::min<int64_t>(hi, -1) - lo + 1 : 0;               // positions < 0
    const int64_t right = hi > W - 1 ? hi - std::max<int64_t>(lo, W) + 1 : 0;           // positions >= W
    const int m0 = (int)std::max<int64_t>(lo, 0), m1 = (int)std::min<int64_t>(hi, W - 1);  // inside
    int32_t S = (int32_t)left * (int32_t)a[0] + (int32_t)right * (int32_t)a[W - 1];
#if defined(__x86_64__)
    S += sumSamples(a + m0, m1 - m0 + 1);
#else
    int32_t mid = 0;
    for (int i = m0; i <= m1; ++i)
        mid += (int32_t)a[i];
    S += mid;
#endif
    uint16_t* o = out - x0;
    int x = x0;
    const int e1 = std::min(x1, K);
    for (; x < e1; ++x) {
        S += (int32_t)a[x + K < W ? x + K : W - 1] - (int32_t)a[0];
        o[x] = norm.hor(S);
    }
    const int e2 = std::min(x1, W - K);
#if defined(__x86_64__)
    S = horStretch8(a, o, K, &x, e2, S, norm.m);
#endif
    for (; x < e2; ++x) {
        S += (int32_t)a[x + K] - (int32_t)a[x - K];
        o[x] = norm.hor(S);
    }
    for (; x < x1; ++x) {
        S += (int32_t)a[W - 1] - (int32_t)a[x - K > 0 ? x - K : 0];
        o[x] = norm.hor(S);
    }
}

// A whole row across and a row of column sums down, with the eight-at-a-time
// forms for the single-channel 16-bit layout (the same integer sums).
template <class L>
inline void acrossRow(const typename L::T* __restrict src, typename L::T* __restrict dst, int W, int K,
                      const typename L::Norm& norm)
{
    if constexpr (std::is_same_v<L, LU16>)
        horSegment(src, dst, W, K, 0, W, norm);
    else
        horRow<L>(src, dst, W, K, norm);
}

template <class L>
inline void downRow(typename L::Acc* __restrict s, const typename L::T* __restrict add,
                    const typename L::T* __restrict sub, typename L::T* __restrict out, size_t n,
                    const typename L::Norm& norm)
{
#if defined(__x86_64__)
    if constexpr (std::is_same_v<L, LU16>) {
        slideMapSums(s, add, sub, out, n, norm.m);
        return;
    }
#endif
    slideSums<L>(s, add, sub, out, n, norm);
}

// ---- in place, without an intermediate picture -----------------------------------------------

// The vertical pass of the columns [x0, x1) in place. Row y is overwritten
// once its sums are taken, but rows y - K .. y are still needed as leaving
// samples: they live on in a ring of R = min(K + 1, H) original rows of this
// band's columns (row r in slot r % R). The sums are the operations of
// vertCols in the same order, so the results are the same.
template <class L>
void vertColsInPlace(typename L::T* pic, int W, int H, int K, int x0, int x1, typename L::Acc* __restrict sums,
                     typename L::T* __restrict ring, int R, const typename L::Norm& norm)
{
    static_assert(!L::RB, "every sample of a pixel is blurred");
    using T = typename L::T;
    using Acc = typename L::Acc;
    constexpr int C = L::C;
    const size_t stride = (size_t)W * C;
    if (x1 <= x0)
        return;
    const size_t off = (size_t)x0 * C, n = (size_t)(x1 - x0) * C;
    Acc* __restrict s = sums + off;
    for (size_t i = 0; i < n; ++i)
        s[i] = (Acc)K * (Acc)pic[off + i] + (Acc)pic[off + i];
    for (int i = 1; i < K; ++i) {
        const T* row = pic + (size_t)(i < H ? i : H - 1) * stride + off;
        for (size_t j = 0; j < n; ++j)
            s[j] = s[j] + (Acc)row[j];
    }
    for (int y = 0; y < H; ++y) {
        T* __restrict out = pic + (size_t)y * stride + off;
        T* slot = ring + (size_t)(y % R) * n;
        std::memcpy(slot, out, n * sizeof(T));
        const int ya = y + K < H ? y + K : H - 1;
        const int ys = y - K > 0 ? y - K : 0;
        // Rows below y are still the originals; row y itself is read from its copy.
        const T* __restrict add = ya == y ? slot : pic + (size_t)ya * stride + off;
        const T* __restrict sub = ring + (size_t)(ys % R) * n;
        downRow<L>(s, add, sub, out, n, norm);
    }
}

template <class L>
struct InPlaceVars {
    int width = 0, height = 0, K = 1;
    typename L::T* pic = nullptr;
    // The first pass across reads its rows from here instead of the picture
    // (the picture is then only written), where the caller blurs a copy.
    const typename L::T* from = nullptr;
    typename L::T* rows = nullptr;  // one row copy per band of the horizontal pass
    int bands = 0;
    typename L::T* ring = nullptr;  // R rows of every band's columns, band by band
    int R = 1;
    typename L::Acc* sums = nullptr;
    // Row bands (see rowBandDown): per band K rows above it, K rows below it
    // and a ring of K + 1 of its own rows, all whole rows, and its row sums.
    typename L::T* bandRows = nullptr;
    typename L::Acc* bandSums = nullptr;
    bool across = false;  // run the next pass's across step on every finished row
};
InPlaceVars<LU16x3> s_inPlaceVars;
InPlaceVars<LU16> s_inPlaceVars16;  // the single-channel maps

template <class L>
size_t bandRowCount(int K)
{
    return (size_t)3 * (size_t)K + 1;
}

// Before a pass down in row bands: every band copies the K rows above and the
// K rows below its own rows while no band has written yet; its neighbours
// overwrite them during the pass.
template <class L>
void haloBand(TaskFuncParams tp)
{
    const InPlaceVars<L>& v = *(const InPlaceVars<L>*)tp.vars;
    if (tp.index < 0 || tp.index >= v.bands || tp.end <= tp.first)
        return;
    const size_t stride = (size_t)v.width * L::C, bytes = stride * sizeof(typename L::T);
    typename L::T* above = v.bandRows + (size_t)tp.index * bandRowCount<L>(v.K) * stride;
    typename L::T* below = above + (size_t)v.K * stride;
    for (int r = tp.first - v.K; r < tp.first; ++r)
        if (r >= 0)
            std::memcpy(above + (size_t)(r - (tp.first - v.K)) * stride, v.pic + (size_t)r * stride, bytes);
    for (int r = tp.end; r < tp.end + v.K && r < v.height; ++r)
        std::memcpy(below + (size_t)(r - tp.end) * stride, v.pic + (size_t)r * stride, bytes);
}

// One pass down over the rows [first, end) of the band, in place, whole rows
// at a time; then, when asked, the next pass across on each finished row
// while it is still in the cache. The original of row r is its copy above or
// below the band, the picture row while r is not written yet, or its copy in
// the ring (row r in slot r % (K + 1)). The column sums are those of
// vertCols: the same integers, so the same results.
template <class L>
void rowBandDown(TaskFuncParams tp)
{
    using T = typename L::T;
    using Acc = typename L::Acc;
    const InPlaceVars<L>& v = *(const InPlaceVars<L>*)tp.vars;
    if (tp.index < 0 || tp.index >= v.bands || tp.end <= tp.first)
        return;
    const int W = v.width, H = v.height, K = v.K, f = tp.first, e = tp.end, R = K + 1;
    const size_t stride = (size_t)W * L::C, bytes = stride * sizeof(T);
    T* above = v.bandRows + (size_t)tp.index * bandRowCount<L>(K) * stride;
    T* below = above + (size_t)K * stride;
    T* ring = below + (size_t)K * stride;
    T* copy = v.rows + (size_t)tp.index * stride;
    Acc* __restrict s = v.bandSums + (size_t)tp.index * stride;
    const typename L::Norm norm(K);
    auto original = [&](int r, int y) -> const T* {
        if (r < f)
            return above + (size_t)(r - (f - K)) * stride;
        if (r >= e)
            return below + (size_t)(r - e) * stride;
        if (r > y)
            return v.pic + (size_t)r * stride;
        return ring + (size_t)(r % R) * stride;
    };
    auto clampRow = [&](int64_t r) { return r < 0 ? 0 : (r >= H ? H - 1 : (int)r); };
    // The window of position f - 1: rows f - K .. f + K - 1, edges replicated.
    std::memset(s, 0, stride * sizeof(Acc));
    for (int64_t j = (int64_t)f - K; j < (int64_t)f + K; ++j) {
        const T* row = original(clampRow(j), f - 1);
        for (size_t i = 0; i < stride; ++i)
            s[i] = s[i] + (Acc)row[i];
    }
    for (int y = f; y < e; ++y) {
        T* __restrict out = v.pic + (size_t)y * stride;
        std::memcpy(ring + (size_t)(y % R) * stride, out, bytes);
        const T* __restrict add = original(y + K < H ? y + K : H - 1, y);
        const T* __restrict sub = original(y - K > 0 ? y - K : 0, y);
        downRow<L>(s, add, sub, out, stride, norm);
        if (v.across) {
            std::memcpy(copy, out, bytes);
            acrossRow<L>(copy, out, W, K, norm);
        }
    }
}

template <class L>
void horBandInPlace(TaskFuncParams tp)
{
    const InPlaceVars<L>& v = *(const InPlaceVars<L>*)tp.vars;
    if (tp.index < 0 || tp.index >= v.bands)
        return;
    const typename L::Norm norm(v.K);
    const size_t stride = (size_t)v.width * L::C;
    typename L::T* copy = v.rows + (size_t)tp.index * stride;
    for (int y = tp.first; y < tp.end; ++y) {
        typename L::T* row = v.pic + (size_t)y * stride;
        if (v.from) {
            acrossRow<L>(v.from + (size_t)y * stride, row, v.width, v.K, norm);
            continue;
        }
        std::memcpy(copy, row, stride * sizeof(typename L::T));
        acrossRow<L>(copy, row, v.width, v.K, norm);
    }
}

// The rows [first, end) of `from` into the picture, for a blur that has
// nothing to blur but still owes its copy.
template <class L>
void copyBandInPlace(TaskFuncParams tp)
{
    const InPlaceVars<L>& v = *(const InPlaceVars<L>*)tp.vars;
    const size_t stride = (size_t)v.width * L::C;
    if (tp.end > tp.first)
        std::memcpy(v.pic + (size_t)tp.first * stride, v.from + (size_t)tp.first * stride,
                    (size_t)(tp.end - tp.first) * stride * sizeof(typename L::T));
}

template <class L>
void vertBandInPlace(TaskFuncParams tp)
{
    const InPlaceVars<L>& v = *(const InPlaceVars<L>*)tp.vars;
    int x0 = 0, x1 = 0;
    if (!bandColumns(tp, v.width, &x0, &x1))
        return;
    const typename L::Norm norm(v.K);
    vertColsInPlace<L>(v.pic, v.width, v.height, v.K, x0, x1, v.sums, v.ring + (size_t)v.R * (size_t)x0 * L::C,
                       v.R, norm);
}

void MP_hor_BlurUnsignedShort3InPlace(TaskFuncParams tp) { horBandInPlace<LU16x3>(tp); }
void MP_vert_BlurUnsignedShort3InPlace(TaskFuncParams tp) { vertBandInPlace<LU16x3>(tp); }
void MP_halo_BlurUnsignedShort3InPlace(TaskFuncParams tp) { haloBand<LU16x3>(tp); }
void MP_down_BlurUnsignedShort3InPlace(TaskFuncParams tp) { rowBandDown<LU16x3>(tp); }

// Every buffer is taken before the first band is queued: a failure leaves the
// picture untouched and is reported as -1. The working memory is a few rows
// per band plus the ring, far less than a picture while K is small against
// the height, and it is first touched by the band that uses it. With
// `scratch` it is one block of the engine's scratch buffer (left allocated,
// so that a run of maps does not take and clear fresh pages for each).
// Row bands go down whole rows and take the next pass across on the way, one
// sweep over the picture per pass instead of two, where their copies of rows
// stay below half a picture.
template <class L>
bool rowBandsInPlace(int K, int bands, int height)
{
    return (int64_t)bands * (int64_t)bandRowCount<L>(K) * 2 <= (int64_t)height;
}

template <class L>
int blurInPlace(int size, int passes, int width, int height, typename L::T* picture, MP_TaskFunc hor,
                MP_TaskFunc vert, MP_TaskFunc halo, MP_TaskFunc down, InPlaceVars<L>& vars, bool scratch = false,
                const typename L::T* from = nullptr)
{
    int K = 0, bands = 0, result = 0;
    if (!inPlaceStart<L>(size, passes, width, height, picture, &K, &bands, &result)) {
        if (from && picture && from != picture && width > 0 && height > 0) {
            vars = InPlaceVars<L>{};
            vars.width = width;
            vars.pic = picture;
            vars.from = from;
            TaskFuncParams tp{};
            tp.vars = &vars;
            MP_RunPlainPass(copyBandInPlace<L>, tp, height);
        }
        return result;
    }
    if (from == picture)
        from = nullptr;
    const int64_t bandRows = (int64_t)bands * (int64_t)bandRowCount<L>(K);
    const bool rowBands = rowBandsInPlace<L>(K, bands, height);
    const int R = K + 1 < height ? K + 1 : height;
    const int64_t sample = (int64_t)sizeof(typename L::T);
    const int64_t acc = (int64_t)sizeof(typename L::Acc);
    uint64_t rowBytes = 0, ringBytes = 0, sumBytes = 0;
    if (!MP_CheckedSize4(bands, width, L::C, sample, &rowBytes) ||
        !MP_CheckedSize4(rowBands ? bandRows : R, width, L::C, sample, &ringBytes) ||
        !MP_CheckedSize4(rowBands ? bands : 1, width, L::C, acc, &sumBytes))
        return -1;
    struct Owned {
        void* rows = nullptr;
        void* ring = nullptr;
        void* sums = nullptr;
        ~Owned()
        {
            std::free(rows);
            std::free(ring);
            std::free(sums);
        }
    } mem;
    void* rows = nullptr;
    void* ring = nullptr;
    void* sums = nullptr;
    if (scratch) {
        if (!scratchParts({rowBytes, ringBytes, sumBytes}, {&rows, &ring, &sums}))
            return -1;
    } else {
        rows = mem.rows = std::malloc((size_t)rowBytes);
        ring = mem.ring = MP_AllocLarge((size_t)ringBytes);
        sums = mem.sums = std::malloc((size_t)sumBytes);
        if (!mem.rows || !mem.ring || !mem.sums)
            return -1;
    }
    vars = InPlaceVars<L>{};
    vars.width = width;
    vars.height = height;
    vars.K = K;
    vars.pic = picture;
    vars.from = from;
    vars.rows = (typename L::T*)rows;
    vars.bands = bands;
    TaskFuncParams tp{};
    tp.vars = &vars;
    if (rowBands) {
        vars.bandRows = (typename L::T*)ring;
        vars.bandSums = (typename L::Acc*)sums;
        MP_RunPlainPass(hor, tp, height);
        vars.from = nullptr;
        for (int pass = 0; pass < passes; ++pass) {
            vars.across = pass + 1 < passes;
            MP_RunPlainPass(halo, tp, height);
            MP_RunPlainPass(down, tp, height);
        }
        return 0;
    }
    vars.ring = (typename L::T*)ring;
    vars.R = R;
    vars.sums = (typename L::Acc*)sums;
    for (int pass = 0; pass < passes; ++pass) {
        MP_RunPlainPass(hor, tp, height);
        vars.from = nullptr;
        MP_RunPlainPass(vert, tp, height);  // band index/count pick the columns
    }
    return 0;
}

// ---- single-channel maps in place, column bands in row phases -----------------------------------

// A column band goes down its columns: it blurs each needed row across (into a
// ring of the last 2K + 1 across-blurred rows of its own columns, small enough
// to stay in the cache) and slides the column sums over the ring, so a pass
// reads the map about once and writes it once, with no intermediate picture.
// The across sums read the columns beside the band, which the neighbouring
// bands overwrite: the pass therefore runs in phases of C rows, and a band
// keeps the rows it finishes in phase j in a buffer of its own and writes them
// into the map at the start of phase j + 1. In phase j every band reads only
// original rows from jC + K on, and the rows written then lie above jC, so no
// band ever reads a row another one has written. A single band writes each
// row straight into the map (the rows it still reads lie below it).
struct MapVars {
    int width = 0, height = 0, K = 1;
    uint16_t* map = nullptr;
    int bands = 1;
    int C = 1;       // rows per phase
    int phase = 0;   // the phase being run
    int phases = 1;  // phases of computing (then one more that only writes)
    // Across-blurred rows: R = min(2K + 1, height) rows of every band's
    // columns, band by band (row r in slot r % R).
    uint16_t* ring = nullptr;
    int R = 1;
    int32_t* sums = nullptr;      // one per column
    uint16_t* pending = nullptr;  // C finished rows of every band's columns, band by band
    int* next = nullptr;          // per band: the next row to blur across
};
MapVars s_mapVars;

void mapBand(TaskFuncParams tp)
{
    const MapVars& v = *(const MapVars*)tp.vars;
    int x0 = 0, x1 = 0;
    if (tp.count != v.bands || tp.index < 0 || tp.index >= v.bands || !bandColumns(tp, v.width, &x0, &x1) ||
        x1 <= x0)
        return;
    const int W = v.width, H = v.height, K = v.K, R = v.R, C = v.C, j = v.phase;
    const size_t n = (size_t)(x1 - x0);
    const bool direct = v.bands == 1;
    uint16_t* pending = v.pending + (size_t)C * (size_t)x0;
    // The rows finished in the phase before go into the map now.
    if (!direct && j > 0) {
        const int f = (j - 1) * C, e = std::min(j * C, H);
        for (int y = f; y < e; ++y)
            std::memcpy(v.map + (size_t)y * W + x0, pending + (size_t)(y - f) * n, n * sizeof(uint16_t));
    }
    if (j >= v.phases)
        return;
    const Norm16<uint16_t> norm(K);
    uint16_t* ring = v.ring + (size_t)R * (size_t)x0;
    int32_t* __restrict s = v.sums + x0;
    int& next = v.next[tp.index];
    // The samples an across sum reads: columns x0 - K .. x1 + K - 1 of a row.
    const int c0 = std::max(x0 - K, 0), c1 = std::min(x1 + K, W);
    // Every row is blurred across once, when it first enters the window.
    auto row = [&](int r) -> const uint16_t* {
        for (; next <= r; ++next) {
#if defined(__x86_64__)
            // Short stretches of rows far apart: the hardware does not see
            // them coming, so the next row's stretch is asked for now.
            if (next + 1 < H) {
                const char* p = (const char*)(v.map + (size_t)(next + 1) * W + c0);
                const char* e = (const char*)(v.map + (size_t)(next + 1) * W + c1);
                for (; p < e; p += 64)
                    _mm_prefetch(p, _MM_HINT_T0);
            }
#endif
            horSegment(v.map + (size_t)next * W, ring + (size_t)(next % R) * n, W, K, x0, x1, norm);
        }
        return ring + (size_t)(r % R) * n;
    };
    if (j == 0) {
        // The window of position -1, as vertCols builds it: K + 1 times row 0,
        // then rows 1 .. K - 1 (clamped to the last row).
        next = 0;
        const uint16_t* r0 = row(0);
        for (size_t i = 0; i < n; ++i)
            s[i] = (int32_t)K * (int32_t)r0[i] + (int32_t)r0[i];
        for (int i = 1; i < K; ++i) {
            const uint16_t* r = row(i < H ? i : H - 1);
            for (size_t k = 0; k < n; ++k)
                s[k] = s[k] + (int32_t)r[k];
        }
    }
    const int f = j * C, e = std::min(f + C, H);
    for (int y = f; y < e; ++y) {
        const uint16_t* add = row(y + K < H ? y + K : H - 1);
        const uint16_t* sub = row(y - K > 0 ? y - K : 0);
        uint16_t* out = direct ? v.map + (size_t)y * W + x0 : pending + (size_t)(y - f) * n;
        downRow<LU16>(s, add, sub, out, n, norm);
    }
}

// Every buffer is taken before the first band is queued: a failure leaves the
// map untouched and is reported as -1. The working memory is one block of the
// engine's scratch buffer (left allocated, so the maps of a merge share it):
// the ring (about 2K + 1 rows, never more than the map), one phase of rows,
// the column sums and the bands' row counters; each band first touches its
// own parts of it.
// Each column band also reads and sums the K columns on either side of its
// own. Where that would add more than a quarter to what is read, the rows go
// across in row bands and down in column bands instead, in place (two sweeps
// a pass, but no band reads samples of another).
inline bool acrossInRowBands(int K, int bands, int width)
{
    return bands > 1 && 2 * (int64_t)K * (bands - 1) * 4 > (int64_t)width;
}

int blurMap(int size, int passes, int width, int height, uint16_t* map)
{
    int K = 0, bands = 0, result = 0;
    if (!inPlaceStart<LU16>(size, passes, width, height, map, &K, &bands, &result))
        return result;
    if (acrossInRowBands(K, bands, width))
        return blurInPlace<LU16>(size, passes, width, height, map, horBandInPlace<LU16>, vertBandInPlace<LU16>,
                                 haloBand<LU16>, rowBandDown<LU16>, s_inPlaceVars16, true);
    const int R = (int)std::min<int64_t>(2 * (int64_t)K + 1, height);
    // About sixteen phases a pass; one when a single band writes straight.
    const int C = bands == 1 ? height : std::min(height, std::max(32, (height + 15) / 16));
    uint64_t ringBytes = 0, pendingBytes = 0, sumBytes = 0, nextBytes = 0;
    if (!MP_CheckedSize(R, width, sizeof(uint16_t), &ringBytes) ||
        !MP_CheckedSize(bands == 1 ? 1 : C, width, sizeof(uint16_t), &pendingBytes) ||
        !MP_CheckedSize(width, 1, sizeof(int32_t), &sumBytes) || !MP_CheckedSize(bands, 1, sizeof(int), &nextBytes))
        return -1;
    void *ring = nullptr, *pending = nullptr, *sums = nullptr, *next = nullptr;
    if (!scratchParts({ringBytes, pendingBytes, sumBytes, nextBytes}, {&ring, &pending, &sums, &next}))
        return -1;
    MapVars& vars = s_mapVars;
    vars = MapVars{};
    vars.width = width;
    vars.height = height;
    vars.K = K;
    vars.map = map;
    vars.bands = bands;
    vars.C = C;
    vars.phases = (height + C - 1) / C;
    vars.R = R;
    vars.ring = (uint16_t*)ring;
    vars.pending = (uint16_t*)pending;
    vars.sums = (int32_t*)sums;
    vars.next = (int*)next;
    TaskFuncParams tp{};
    tp.vars = &vars;
    for (int pass = 0; pass < passes; ++pass)
        for (int j = 0; j <= vars.phases; ++j) {
            if (j == vars.phases && bands == 1)
                break;  // nothing is pending
            vars.phase = j;
            MP_RunPlainPass(mapBand, tp, height);  // band index/count pick the columns
        }
    return 0;
}

// ---- several maps of one size at once -----------------------------------------------------------

// Where a map's K is long against a column band, one map on all threads takes
// two sweeps over it a pass (across in row bands, down in column bands), and
// memory bandwidth, not the cores, then sets the pace. With enough maps it is
// cheaper to give each thread whole maps: a single band goes down its map once
// a pass, blurring each row across on the way (the one-thread way), so every
// map is read and written once instead of twice. Each thread keeps its own
// ring of 2K + 1 rows and its column sums.

// The ring a thread may keep and still find in its core's cache: half of
// a second-level cache of current desktop processors.
constexpr int64_t kMapRingCacheBytes = 1024 * 1024;

struct MapsVars {
    int width = 0, height = 0, K = 1, passes = 1;
    uint16_t* const* maps = nullptr;
    int count = 0;   // maps
    int tasks = 1;   // threads at work: thread t takes maps t, t + tasks, ...
    int R = 1;       // ring rows
    uint8_t* work = nullptr;  // per thread: ring, column sums, row counter
    size_t stride = 0, sumsAt = 0, nextAt = 0;
};
MapsVars s_mapsVars;

void mapsBand(TaskFuncParams tp)
{
    const MapsVars& v = *(const MapsVars*)tp.vars;
    if (tp.index < 0 || tp.index >= v.tasks)
        return;
    uint8_t* part = v.work + (size_t)tp.index * v.stride;
    MapVars one;
    one.width = v.width;
    one.height = v.height;
    one.K = v.K;
    one.bands = 1;  // straight into the map, in one phase
    one.C = v.height;
    one.phases = 1;
    one.R = v.R;
    one.ring = (uint16_t*)part;
    one.sums = (int32_t*)(part + v.sumsAt);
    one.next = (int*)(part + v.nextAt);
    TaskFuncParams whole{};
    whole.vars = &one;
    whole.first = 0;
    whole.end = v.height;
    whole.index = 0;
    whole.count = 1;
    for (int m = tp.index; m < v.count; m += v.tasks) {
        one.map = v.maps[m];
        for (int pass = 0; pass < v.passes; ++pass)
            mapBand(whole);
    }
}

// Whole maps per thread pay off where there are maps enough to keep at least
// half the threads busy and a thread's ring stays in its core's cache. A ring
// that does not is written out and read back, as much traffic as the second
// sweep saves (measured: slower on 24-megapixel maps, five times faster on
// their previews).
bool wholeMapsPerThread(int K, int bands, int width, int height, int count)
{
    const int64_t ringRows = std::min<int64_t>(2 * (int64_t)K + 1, height);
    const bool ringInCache = ringRows * (int64_t)width * (int64_t)sizeof(uint16_t) <= kMapRingCacheBytes;
    return acrossInRowBands(K, bands, width) && 2 * count >= bands && ringInCache;
}

// The maps go one after the other, each across in row bands and then down in
// column bands: the first across step is a pass over whole rows that a caller
// going over the rows anyway can take on.
bool mapsAcrossFirst(int K, int bands, int width, int height, int count)
{
    return !wholeMapsPerThread(K, bands, width, height, count) && acrossInRowBands(K, bands, width) &&
           !rowBandsInPlace<LU16>(K, bands, height);
}

// The working memory the maps blurred together may take (MP_BlurMapsGroupBytes).
std::atomic<uint64_t> s_groupBytes{uint64_t(64) << 20};

// The in-place blur of maps whose first across step is done: the steps of
// blurInPlace's column-band way (across in row bands, down in column bands)
// from the first pass's sweep down on, each step of every map in one pass.
// The bands of all the maps go to the threads together and are waited for
// once per step, instead of once per map (a thread done with its band takes
// one of another map rather than wait for the slowest band of its own). Every
// map keeps its own row copies, ring and sums, so each band does what it does
// alone. The maps go in groups whose working memory stays within the group
// budget, one map a group where that much cannot be had. False, nothing
// blurred, when not even one map's working memory can be had.
bool blurMapsTogether(int K, int passes, int bands, int width, int height, uint16_t* const* maps, int count)
{
    const int R = K + 1 < height ? K + 1 : height;
    auto up = [](uint64_t b) { return (b + 63) / 64 * 64; };
    uint64_t rowBytes = 0, ringBytes = 0, sumBytes = 0;
    if (!MP_CheckedSize4(bands, width, 1, sizeof(uint16_t), &rowBytes) ||
        !MP_CheckedSize4(R, width, 1, sizeof(uint16_t), &ringBytes) ||
        !MP_CheckedSize4(1, width, 1, sizeof(int32_t), &sumBytes))
        return false;
    const uint64_t perMap = up(rowBytes) + up(ringBytes) + up(sumBytes);
    int group = (int)std::max<uint64_t>(1, std::min<uint64_t>((uint64_t)count, s_groupBytes.load() / perMap));
    void* work = nullptr;
    for (;;) {
        uint64_t block = 0;
        if (MP_CheckedSize((int64_t)group, (int64_t)perMap, 1, &block) && scratchParts({block}, {&work}))
            break;
        if (group == 1)
            return false;
        group = 1;
    }
    std::vector<InPlaceVars<LU16>> vars((size_t)group);
    for (int first = 0; first < count; first += group) {
        const int n = std::min(group, count - first);
        for (int m = 0; m < n; ++m) {
            uint8_t* at = (uint8_t*)work + (size_t)m * (size_t)perMap;
            InPlaceVars<LU16>& v = vars[(size_t)m];
            v = InPlaceVars<LU16>{};
            v.width = width;
            v.height = height;
            v.K = K;
            v.pic = maps[first + m];
            v.bands = bands;
            v.rows = (uint16_t*)at;
            v.ring = (uint16_t*)(at + up(rowBytes));
            v.R = R;
            v.sums = (int32_t*)(at + up(rowBytes) + up(ringBytes));
        }
        for (int pass = 0; pass < passes; ++pass) {
            const bool across = pass > 0;
            // Down, a column band reads short stretches of rows far apart,
            // which costs the memory far more than whole rows do (measured on
            // full-size maps: about three times the processor time), so the
            // maps go down in one band of all their columns each. Only where
            // the maps beyond whole rounds of the threads are so few that
            // their column bands take less than the extra round would, those
            // maps are cut into column bands (queued last, to fill the last
            // round). The column sums are the same whatever the cut.
            const int left = n % bands;
            const int whole = 3 * left < bands ? n - left : n;
            for (int step = across ? 0 : 1; step < 2; ++step) {
                for (int m = 0; m < n; ++m) {
                    const int cut = step == 1 && m < whole ? 1 : bands;
                    for (int i = 0; i < cut; ++i) {
                        TaskFuncParams tp{};
                        tp.vars = &vars[(size_t)m];
                        tp.index = i;
                        tp.count = cut;
                        tp.first = MP_BandPlainEnd(i, bands, height);
                        tp.end = MP_BandPlainEnd(i + 1, bands, height);
                        if (step == 0)
                            C_AddTask(horBandInPlace<LU16>, tp);  // rows [first, end) across
                        else
                            C_AddTask(vertBandInPlace<LU16>, tp);  // band i of the columns down
                    }
                }
                C_WaitTasks();
            }
        }
    }
    return true;
}

int blurMaps(int size, int passes, int width, int height, uint16_t* const* given, int count, bool firstAcrossDone)
{
    if (count < 1)
        return 0;
    if (!given)
        return -2;
    // A missing map is passed over, as the one-map driver refuses it alone.
    std::vector<uint16_t*> present;
    for (int m = 0; m < count; ++m)
        if (given[m])
            present.push_back(given[m]);
    const int missing = count - (int)present.size();
    count = (int)present.size();
    uint16_t* const* maps = present.data();
    int K = 0, bands = 0, result = 0;
    if (count == 0 || !inPlaceStart<LU16>(size, passes, width, height, maps[0], &K, &bands, &result))
        return missing ? -2 : result;
    if (firstAcrossDone)
        return !blurMapsTogether(K, passes, bands, width, height, maps, count) ? -1 : (missing ? -2 : 0);
    if (!wholeMapsPerThread(K, bands, width, height, count)) {
        // One after the other on all threads.
        for (int m = 0; m < count; ++m) {
            const int r = blurMap(size, passes, width, height, maps[m]);
            if (r != 0 && result == 0)
                result = r;
        }
        return result != 0 ? result : (missing ? -2 : 0);
    }
    const int tasks = std::min(bands, count);
    const int R = (int)std::min<int64_t>(2 * (int64_t)K + 1, height);
    auto up = [](uint64_t b) { return (b + 63) / 64 * 64; };
    uint64_t ringBytes = 0, sumBytes = 0, block = 0;
    if (!MP_CheckedSize(R, width, sizeof(uint16_t), &ringBytes) ||
        !MP_CheckedSize(width, 1, sizeof(int32_t), &sumBytes))
        return -1;
    const uint64_t stride = up(ringBytes) + up(sumBytes) + up(sizeof(int));
    if (!MP_CheckedSize((int64_t)tasks, (int64_t)stride, 1, &block))
        return -1;
    void* work = nullptr;
    if (!scratchParts({block}, {&work}))
        return -1;
    MapsVars& vars = s_mapsVars;
    vars = MapsVars{};
    vars.width = width;
    vars.height = height;
    vars.K = K;
    vars.passes = passes;
    vars.maps = maps;
    vars.count = count;
    vars.tasks = tasks;
    vars.R = R;
    vars.work = (uint8_t*)work;
    vars.stride = (size_t)stride;
    vars.sumsAt = (size_t)up(ringBytes);
    vars.nextAt = (size_t)(up(ringBytes) + up(sumBytes));
    TaskFuncParams tp{};
    tp.vars = &vars;
    MP_RunPlainPass(mapsBand, tp, height);  // the band index picks the maps
    return missing ? -2 : 0;
}

// Radius and passes of the parameter-block members.
bool paramsKAndPasses(const MP_Params* params, int* K, int* passes)
{
    if (!params)
        return false;
    const float pf = params->p[BoxBlurRows::Passes][0];
    *passes = pf >= 1.0f ? (pf < 1.0e9f ? (int)pf : 1000000000) : 0;
    if (*passes <= 0)
        return false;
    const float q = params->p[BoxBlurRows::Radius][0] / params->p[BoxBlurRows::Passes][0];
    *K = q >= 1.0f ? (q < 1.0e9f ? (int)q : 1000000000) : 0;
    return *K > 0;
}

}  // namespace

// ---- band tasks ---------------------------------------------------------------------------

void MP_hor_BlurUnsignedShortBufferKernelSize(TaskFuncParams tp) { horBand<LU16>(tp); }
void MP_vert_BlurUnsignedShortBufferKernelSize(TaskFuncParams tp) { vertBand<LU16>(tp); }
void MP_hor_BlurSignedShortBufferKernelSize(TaskFuncParams tp) { horBand<LS16>(tp); }
void MP_vert_BlurSignedShortBufferKernelSize(TaskFuncParams tp) { vertBand<LS16>(tp); }
void MP_hor_BlurUnsignedShort3BufferKernelSize(TaskFuncParams tp) { horBand<LU16x3>(tp); }
void MP_vert_BlurUnsignedShort3BufferKernelSize(TaskFuncParams tp) { vertBand<LU16x3>(tp); }
void MP_hor_BlurUnsignedShort3RBBufferKernelSize(TaskFuncParams tp) { horBand<LU16RB>(tp); }
void MP_vert_BlurUnsignedShort3RBBufferKernelSize(TaskFuncParams tp) { vertBand<LU16RB>(tp); }
void MP_hor_BlurColmap(TaskFuncParams tp) { horBand<LU16x3>(tp); }
void MP_vert_BlurColmap(TaskFuncParams tp) { vertBand<LU16x3>(tp); }
void MP_hor_BlurFloat3BufferKernelSize(TaskFuncParams tp) { horBand<LF3A>(tp); }
void MP_vert_BlurFloat3BufferKernelSize(TaskFuncParams tp) { vertBand<LF3A>(tp); }

// ---- threaded drivers -------------------------------------------------------------------------

int MP_MT_BlurUnsignedShortBufferKernelSize(int size, int passes, int width, int height, uint16_t* source,
                                            uint16_t* destination, int, int tempBytes)
{
    return blurThreaded<LU16>(size, passes, width, height, source, destination, tempBytes, false,
                              MP_hor_BlurUnsignedShortBufferKernelSize, MP_vert_BlurUnsignedShortBufferKernelSize,
                              s_blurVars);
}

int MP_MT_BlurUnsignedShortBufferKernelSizeNoAlloc(int size, int passes, int width, int height, uint16_t* source,
                                                   uint16_t* destination, int, int tempBytes)
{
    return blurThreaded<LU16>(size, passes, width, height, source, destination, tempBytes, true,
                              MP_hor_BlurUnsignedShortBufferKernelSize, MP_vert_BlurUnsignedShortBufferKernelSize,
                              s_blurVars);
}

int MP_MT_BlurSignedShortBufferKernelSize(int size, int passes, int width, int height, int16_t* source,
                                          int16_t* destination, int, int tempBytes)
{
    return blurThreaded<LS16>(size, passes, width, height, source, destination, tempBytes, false,
                              MP_hor_BlurSignedShortBufferKernelSize, MP_vert_BlurSignedShortBufferKernelSize,
                              s_blurVars);
}

int MP_MT_BlurUnsignedShort3BufferKernelSize(int size, int passes, int width, int height, uint16_t* source,
                                             uint16_t* destination, int, int tempBytes)
{
    return blurThreaded<LU16x3>(size, passes, width, height, source, destination, tempBytes, false,
                                MP_hor_BlurUnsignedShort3BufferKernelSize,
                                MP_vert_BlurUnsignedShort3BufferKernelSize, s_blurVars);
}

int MP_MT_BlurUnsignedShort3RBBufferKernelSize(int size, int passes, int width, int height, uint16_t* source,
                                               uint16_t* destination, int, int tempBytes)
{
    return blurThreaded<LU16RB>(size, passes, width, height, source, destination, tempBytes, false,
                                MP_hor_BlurUnsignedShort3RBBufferKernelSize,
                                MP_vert_BlurUnsignedShort3RBBufferKernelSize, s_blurVars);
}

int MP_MT_BlurColmap(int size, int passes, int width, int height, uint16_t* source, uint16_t* destination, int,
                     int tempBytes)
{
    return blurThreaded<LU16x3>(size, passes, width, height, source, destination, tempBytes, false,
                                MP_hor_BlurColmap, MP_vert_BlurColmap, s_colmapVars);
}

int MP_MT_BlurFloat3BufferKernelSize(int size, int passes, int width, int height, float* source, float* destination,
                                     int, int tempBytes)
{
    return blurThreaded<LF3A>(size, passes, width, height, source, destination, tempBytes, false,
                              MP_hor_BlurFloat3BufferKernelSize, MP_vert_BlurFloat3BufferKernelSize, s_blurVars);
}

int MP_MT_BlurUnsignedShort3InPlace(int size, int passes, int width, int height, uint16_t* picture)
{
    return blurInPlace<LU16x3>(size, passes, width, height, picture, MP_hor_BlurUnsignedShort3InPlace,
                               MP_vert_BlurUnsignedShort3InPlace, MP_halo_BlurUnsignedShort3InPlace,
                               MP_down_BlurUnsignedShort3InPlace, s_inPlaceVars);
}

int MP_MT_BlurUnsignedShort3InPlaceFrom(int size, int passes, int width, int height, const uint16_t* source,
                                        uint16_t* picture)
{
    if (!source)
        return -2;
    // Tiles where they pay (the results are the same): the picture is then
    // read and written once instead of once or twice a pass.
    if (MP_MT_BlurUnsignedShort3Tiles(size, passes, width, height, source, picture) == 0)
        return 0;
    return blurInPlace<LU16x3>(size, passes, width, height, picture, MP_hor_BlurUnsignedShort3InPlace,
                               MP_vert_BlurUnsignedShort3InPlace, MP_halo_BlurUnsignedShort3InPlace,
                               MP_down_BlurUnsignedShort3InPlace, s_inPlaceVars, false, source);
}

int MP_MT_BlurUnsignedShortMapInPlace(int size, int passes, int width, int height, uint16_t* map)
{
    return blurMap(size, passes, width, height, map);
}

int MP_MT_BlurUnsignedShortMapsInPlace(int size, int passes, int width, int height, uint16_t* const* maps,
                                       int count, bool firstAcrossDone)
{
    return blurMaps(size, passes, width, height, maps, count, firstAcrossDone);
}

uint64_t MP_BlurMapsGroupBytes(uint64_t bytes) { return s_groupBytes.exchange(bytes); }

bool MP_BlurMapsGoAcrossFirst(int size, int passes, int width, int height, int count)
{
    int K = 0, bands = 0;
    return count > 0 && blurGeometry<LU16>(size, passes, width, height, &K, &bands) &&
           mapsAcrossFirst(K, bands, width, height, count);
}

void MP_BlurMapRowAcross(int size, int passes, int width, uint16_t* row, uint16_t* copy)
{
    int K = 0, bands = 0;
    if (!row || !copy || !blurGeometry<LU16>(size, passes, width, 1, &K, &bands))
        return;
    std::memcpy(copy, row, (size_t)width * sizeof(uint16_t));
    acrossRow<LU16>(copy, row, width, K, Norm16<uint16_t>(K));
}

// ---- single-threaded drivers ------------------------------------------------------------------

int MP_BlurUnsignedShortBufferKernelSize(int size, int passes, int width, int height, uint16_t* source,
                                         uint16_t* destination, int, int tempBytes)
{
    if (passes < 1)
        return 0;
    return blurSingle<LU16>(size / passes, passes, width, height, source, destination, tempBytes);
}

int MP_BlurUnsignedShort3BufferKernelSize(int size, int passes, int width, int height, uint16_t* source,
                                          uint16_t* destination, int, int tempBytes)
{
    if (passes < 1)
        return 0;
    return blurSingle<LU16x3>(size / passes, passes, width, height, source, destination, tempBytes);
}

int MP_BlurFloatBufferKernelSize(int size, int passes, int width, int height, float* source, float* destination, int,
                                 int tempBytes)
{
    if (passes < 1)
        return 0;
    return blurSingle<LF1B>(size / passes, passes, width, height, source, destination, tempBytes);
}

int MP_BlurFloat3BufferKernelSize(int size, int passes, int width, int height, float* source, float* destination,
                                  int, int tempBytes)
{
    if (passes < 1)
        return 0;
    return blurSingle<LF3B>(size / passes, passes, width, height, source, destination, tempBytes);
}

int MP_BlurUnsignedShortBuffer(int width, int height, uint16_t* source, uint16_t* destination, int, int tempBytes,
                               MP_Params* params)
{
    int K = 0, passes = 0;
    if (!paramsKAndPasses(params, &K, &passes))
        return 0;
    return blurSingle<LU16>(K, passes, width, height, source, destination, tempBytes);
}

int MP_BlurSignedShortBuffer(int width, int height, int16_t* source, int16_t* destination, int, int tempBytes,
                             MP_Params* params)
{
    int K = 0, passes = 0;
    if (!paramsKAndPasses(params, &K, &passes))
        return 0;
    return blurSingle<LS16>(K, passes, width, height, source, destination, tempBytes);
}

int MP_BlurUnsignedShortBufferNoClip(int width, int height, uint16_t* source, uint16_t* destination, int,
                                     int tempBytes, MP_Params* params)
{
    int K = 0, passes = 0;
    if (!paramsKAndPasses(params, &K, &passes))
        return 0;
    return blurWrapped<LU16>(K, passes, width, height, source, destination, tempBytes);
}

int MP_BlurSignedShortBufferNoClip(int width, int height, int16_t* source, int16_t* destination, int,
                                   int tempBytes, MP_Params* params)
{
    int K = 0, passes = 0;
    if (!paramsKAndPasses(params, &K, &passes))
        return 0;
    return blurWrapped<LS16>(K, passes, width, height, source, destination, tempBytes);
}
