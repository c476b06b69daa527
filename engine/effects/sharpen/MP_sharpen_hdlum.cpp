// "Schärfen Luminance (HD)" and "(UHD)": every pixel is pushed away from a
// non-local mean of its diamond search window, the candidates weighted by
// the similarity of their small luminance patches to the pixel's own. The
// two drivers differ only in their quality tables. The main pass walks
// column blocks; each task takes a band of rows of a block, so that the rows
// its windows read stay in the cache while it goes across them.
#include <cmath>
#include <type_traits>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "effects/sharpen/MP_sharpen_drivers.h"
#include "core/kernelthreads.h"
#include "effects/frame/MP_effect_args.h"
#include "effects/frame/MP_effect_frame.h"
#include "effects/sharpen/MP_sharpen_rows.h"

namespace {

// Filled by the driver and handed to every task through tp.vars; the main-pass tasks read it and
// do not change it.
struct HDLumVars {
    MP_EffectFrameVars f;
    // The falloff width of the similarity weights: the larger it is, the more unlike a patch may
    // be and still count towards the mean.
    float h;
    // Diamond radii: K of the compared patch, L of the search window. A pixel's result therefore
    // reads up to K + L pixels away in each direction.
    int K, L;
    const float* plane;  // r, g, b, luminance per pixel
    // Stays null in the chrominance driver, whose effect compares the three colours in the plane.
    const float* lum;    // the luminance alone, one float per pixel (luminance drivers)
    // Indexed by offset + 2, so K must not exceed 2; a larger patch needs a larger array here and
    // in fillSpatial.
    float W[5][5];       // spatial weights exp(-(dx^2 + dy^2)) of |dx|, |dy| <= 2
};
// Shared by the luminance and chrominance drivers, together with the two global tables, so their
// runs must not overlap.
HDLumVars s_hdlum;

// These tables are indexed by the quality step 0..9. A diamond of radius r holds 2r^2 + 2r + 1
// pixels, so the search grows from 5 candidates at radius 1 to 221 at radius 10.
constexpr int kHDPatch[10] = {1, 1, 2, 2, 2, 2, 2, 2, 2, 2};
constexpr int kHDSearch[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
constexpr int kUHDPatch[10] = {2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
// The search radii go on where the HD table ends: 265 candidates at radius 11, 841 at radius 20,
// each compared over a 13-pixel patch.
constexpr int kUHDSearch[10] = {11, 12, 13, 14, 15, 16, 17, 18, 19, 20};

// ---- tables and plane ------------------------------------------------------------------------

void MP_TaskPre2_calcPixelHDLumSharpen(TaskFuncParams tp)
{
    const HDLumVars& v = *(const HDLumVars*)tp.vars;
    const float c = MP_FX_UNIT;
    // The index is a mean squared patch difference, and it is squared once more here, so weights
    // fall off very steeply. Entry 0 is exactly 1: a pixel compared with itself always counts
    // fully, which keeps the sum of weights from being 0. v.h must be set, and not 0, before this
    // pass.
    for (int i = tp.first; i < tp.end; ++i)
        MP_temp_table[i] = std::exp(-(((float)i * c) * (float)i * c) / (v.h * v.h));
}

void MP_TaskPre1_calcPixelHDLumSharpen(TaskFuncParams tp)
{
    const HDLumVars& v = *(const HDLumVars*)tp.vars;
    const MP_Params* p = tp.params;
    // The block shows the plane as const to the main pass; this pass is the one that fills it,
    // each task writing its own rows.
    float* plane = const_cast<float*>(v.plane);
    const size_t end = (size_t)tp.end * (size_t)v.f.width;
    for (size_t i = (size_t)tp.first * (size_t)v.f.width; i < end; ++i) {
        const MP_float3 c = MP_fxLoad(v.f.source + i * 3);
        float* q = plane + i * 4;
        q[0] = c.x;
        q[1] = c.y;
        q[2] = c.z;
        q[3] = p->lumr * c.x + p->lumg * c.y + p->lumb * c.z;
    }
    // The separate luminance plane lets the lane code load neighbouring pixels with one
    // instruction, where the interleaved plane has them four floats apart.
    if (v.lum) {
        float* lum = const_cast<float*>(v.lum);
        for (size_t i = (size_t)tp.first * (size_t)v.f.width; i < end; ++i)
            lum[i] = plane[i * 4 + 3];
    }
}

// ---- the non-local mean ------------------------------------------------------------------------

inline float spatialWeight(int dx, int dy) { return std::exp(-(float)(dx * dx + dy * dy)); }
void fillSpatial(HDLumVars& v)
{
    // The centre gets 1, direct neighbours about 0.368, diagonal ones 0.135 and pixels two steps
    // away 0.018. Corners of the square are filled too, though the diamond loops do not reach
    // them.
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            v.W[dy + 2][dx + 2] = spatialWeight(dx, dy);
}

// The sharpened colour from the weighted sums of the candidates.
inline MP_float3 hdLumFinish(const MP_Params* p, MP_float3 c, float sw, float s0, float s1, float s2)
{
    // The sum sw is at least 1 because the pixel itself is among the candidates with weight 1, so
    // the divisions hold even when nothing else resembles it.
    const float ch[3] = {c.x, c.y, c.z}, mean[3] = {s0 / sw, s1 / sw, s2 / sw};
    // The mask curve is read at the pixel's own luminance and sets how much of the effect it
    // receives: 0 keeps the colour, 1 takes the whole effect.
    const float m = MP_temp2_table[MP_fxLevel(65535.0f * (p->lumr * c.x + p->lumg * c.y + p->lumb * c.z))];
    float e[3];
    for (int k = 0; k < 3; ++k) {
        // The colour is mirrored at the mean and pushed a fifth further. For colour 0.5 and mean
        // 0.4, tt is 0.6 and es 0.62; a mask of 0.5 then gives 0.56. The result can leave 0..1, so
        // whoever stores it must clamp.
        const float tt = 2.0f * ch[k] - mean[k];
        const float es = tt + 0.2f * (tt - ch[k]);
        e[k] = ch[k] * (1.0f - m) + es * m;
    }
    return MP_float3{e[0], e[1], e[2]};
}

// The sharpened colour of pixel (x, y) before the layer blend.
MP_float3 hdLumEffect(const HDLumVars& v, const MP_Params* p, MP_float3 c, int x, int y)
{
    auto spatial = [&](int dx, int dy) { return v.W[dy + 2][dx + 2]; };
    const int w = v.f.width, hgt = v.f.height, K = v.K, L = v.L;
    const float* P = v.plane;
    auto lum = [&](int u, int t) { return P[((size_t)t * (size_t)w + (size_t)u) * 4 + 3]; };
    // The patch is clipped to the picture around (x, y), and the same clipped shape is used for
    // every candidate, so that like offsets are compared.
    const int kxMin = x - K < 0 ? -x : -K, kxMax = K < w - 1 - x ? K : w - 1 - x;
    const int kyMin = y - K < 0 ? -y : -K, kyMax = K < hgt - 1 - y ? K : hgt - 1 - y;
    // The weight sum is taken over the clipped patch, so distances at the border keep the scale of
    // those inside.
    float sumW = 0.0f;
    for (int ky = kyMin; ky <= kyMax; ++ky) {
        // The diamond narrows with the distance from the centre row: for K = 2 the rows hold 1, 3,
        // 5, 3 and 1 samples.
        const int lim = K - (ky < 0 ? -ky : ky);
        for (int kx = kxMin < -lim ? -lim : kxMin; kx <= (kxMax < lim ? kxMax : lim); ++kx)
            sumW += spatial(kx, ky);
    }
    // Candidate rows are limited so that the candidate's patch, not just its centre, stays in the
    // picture. With y = 1, K = 2 and L = 3, kyMin is -1 and the first row is 0 + 1 = 1, whose
    // patch reaches up to row 0.
    const int vFirst = (y - L + kyMin < 0 ? 0 : y - L + kyMin) - kyMin;
    const int vLast = (y + L + kyMax > hgt - 1 ? hgt - 1 : y + L + kyMax) - kyMax;
    float sw = 0.0f, s0 = 0.0f, s1 = 0.0f, s2 = 0.0f;
    for (int t = vFirst; t <= vLast; ++t) {
        const int dy = t - y;
        const int l = L - (dy < 0 ? -dy : dy);
        // The same limit for columns. lo is at most 0 and hi at least 0, so the pixel itself is
        // always a candidate.
        const int lo = -l > -(x + kxMin) ? -l : -(x + kxMin);
        const int hi = l < w - 1 - x - kxMax ? l : w - 1 - x - kxMax;
        for (int u = x + lo; u <= x + hi; ++u) {
            float dist = 0.0f;
            for (int ky = kyMin; ky <= kyMax; ++ky) {
                const int lim = K - (ky < 0 ? -ky : ky);
                for (int kx = kxMin < -lim ? -lim : kxMin; kx <= (kxMax < lim ? kxMax : lim); ++kx) {
                    const float d = lum(u + kx, t + ky) - lum(x + kx, y + ky);
                    dist += spatial(kx, ky) * (d * d);
                }
            }
            // The weighted mean of the squared differences, scaled to the index range of the
            // weight table.
            const float D = 65535.0f * dist / sumW;
            // Luminance weights summing above 1 can push the distance beyond
            // the table: it is held to the last entry.
            const float wt = MP_temp_table[MP_fxSat16(D)];
            const float* q = P + ((size_t)t * (size_t)w + (size_t)u) * 4;
            sw += wt;
            s0 += wt * q[0];
            s1 += wt * q[1];
            s2 += wt * q[2];
        }
    }
    return hdLumFinish(p, c, sw, s0, s1, s2);
}

#if defined(__x86_64__)
// The weighted sums of four interior pixels x .. x + 3 of row y side by side,
// one pixel a lane (every window whole: K + L <= x, x + 3 + K + L < width,
// K + L <= y, y + K + L < height). Each lane takes the operations of
// hdLumEffect in the same order - candidates row by row, patch samples row by
// row, the same products and sums - so its sums are the same floats.
template <int K>
void hdLumInterior4(const HDLumVars& v, int x, int y, float sumW, float sw[4], float s0[4], float s1[4],
                    float s2[4])
{
    const int w = v.f.width, L = v.L;
    const float* lum = v.lum;
    // The pixel's own patch, the same for every candidate.
    constexpr int N = 2 * K * K + 2 * K + 1;
    // Holds 5 samples for K = 1 and 13 for K = 2, in the scan order of the scalar patch loop. Each
    // lane of ref belongs to another of the four pixels.
    __m128 ref[N], wgt[N];
    int off[N];
    {
        int n = 0;
        for (int ky = -K; ky <= K; ++ky) {
            const int lim = K - (ky < 0 ? -ky : ky);
            for (int kx = -lim; kx <= lim; ++kx, ++n) {
                // The offset is relative to the patch centre, so the one list serves the reference
                // pixels and every candidate.
                off[n] = ky * w + kx;
                ref[n] = _mm_loadu_ps(lum + (size_t)y * (size_t)w + (size_t)x + off[n]);
                wgt[n] = _mm_set1_ps(v.W[ky + 2][kx + 2]);
            }
        }
    }
    const __m128 scale = _mm_set1_ps(65535.0f), norm = _mm_set1_ps(sumW);
    __m128 aw = _mm_setzero_ps(), a0 = aw, a1 = aw, a2 = aw;
    // Up to four candidates' distances side by side (each its own chain of
    // sums in patch order), then their weights added in candidate order.
    auto candidates = [&](auto count, size_t u0) {
        // The count arrives as a type, which makes C a compile-time constant: the array has a
        // fixed size and the short loops can be unrolled completely.
        constexpr int C = decltype(count)::value;
        __m128 dist[C];
#pragma GCC unroll 4
        for (int c = 0; c < C; ++c)
            dist[c] = _mm_setzero_ps();
#pragma GCC unroll 13
        for (int n = 0; n < N; ++n)
#pragma GCC unroll 4
            for (int c = 0; c < C; ++c) {
                // Lane j compares pixel x + j with the candidate at the same displacement from it,
                // so one unaligned load serves four different windows.
                const __m128 d = _mm_sub_ps(_mm_loadu_ps(lum + u0 + c + off[n]), ref[n]);
                dist[c] = _mm_add_ps(dist[c], _mm_mul_ps(wgt[n], _mm_mul_ps(d, d)));
            }
#pragma GCC unroll 4
        // The weights are added one candidate after the other, not in partial sums: float addition
        // depends on its order, and another order would part from the scalar result.
        for (int c = 0; c < C; ++c) {
            alignas(16) float D[4];
            // Multiplied first and divided second, as in the scalar code; a reciprocal prepared in
            // advance would round differently and could pick another table entry.
            _mm_store_ps(D, _mm_div_ps(_mm_mul_ps(scale, dist[c]), norm));
            const __m128 wt = _mm_setr_ps(MP_temp_table[MP_fxSat16(D[0])], MP_temp_table[MP_fxSat16(D[1])],
                                          MP_temp_table[MP_fxSat16(D[2])], MP_temp_table[MP_fxSat16(D[3])]);
            const float* q = v.plane + (u0 + c) * 4;
            __m128 r = _mm_loadu_ps(q), g = _mm_loadu_ps(q + 4), b = _mm_loadu_ps(q + 8), l4 = _mm_loadu_ps(q + 12);
            // Four interleaved pixels become one register per channel, with lane j again belonging
            // to pixel x + j. The fourth register holds the luminances, which the sums do not
            // need.
            _MM_TRANSPOSE4_PS(r, g, b, l4);
            aw = _mm_add_ps(aw, wt);
            a0 = _mm_add_ps(a0, _mm_mul_ps(wt, r));
            a1 = _mm_add_ps(a1, _mm_mul_ps(wt, g));
            a2 = _mm_add_ps(a2, _mm_mul_ps(wt, b));
        }
    };
    for (int dy = -L; dy <= L; ++dy) {
        const int l = L - (dy < 0 ? -dy : dy);
        const size_t row = (size_t)(y + dy) * (size_t)w;
        int dx = -l;
        // A row of 2l + 1 candidates is taken in fours, and the switch handles the rest: l = 3
        // gives 4 + 3, l = 2 gives 4 + 1, and l = 0 goes straight to a single one.
        for (; dx + 4 <= l + 1; dx += 4)
            candidates(std::integral_constant<int, 4>{}, row + (size_t)(x + dx));
        switch (l + 1 - dx) {
        case 3: candidates(std::integral_constant<int, 3>{}, row + (size_t)(x + dx)); break;
        case 2: candidates(std::integral_constant<int, 2>{}, row + (size_t)(x + dx)); break;
        case 1: candidates(std::integral_constant<int, 1>{}, row + (size_t)(x + dx)); break;
        default: break;
        }
    }
    _mm_storeu_ps(sw, aw);
    _mm_storeu_ps(s0, a0);
    _mm_storeu_ps(s1, a1);
    _mm_storeu_ps(s2, a2);
}
#endif

#if defined(__x86_64__)
// Enables AVX2 for single functions while the rest of the file keeps the build's own target. FMA
// is deliberately not part of it: fused multiply-adds round once instead of twice and could change
// the sums.
#define HDRQ_HDLUM_AVX2 __attribute__((target("avx2")))

// MP_fxSat16 lane by lane: 0 unless above 0 (NaN too), 65535 from 65535 on.
HDRQ_HDLUM_AVX2 inline __m256i sat16x8(__m256 x)
{
    // The ordered comparison is false for NaN, so the mask clears that lane whatever the minimum
    // and the conversion make of it.
    const __m256 positive = _mm256_cmp_ps(x, _mm256_setzero_ps(), _CMP_GT_OQ);
    return _mm256_and_si256(_mm256_castps_si256(positive),
                            _mm256_cvttps_epi32(_mm256_min_ps(x, _mm256_set1_ps(65535.0f))));
}

// hdLumInterior4 eight pixels wide (x + 7 + K + L < width), where the
// processor has AVX2: the same operations lane by lane.
template <int K>
HDRQ_HDLUM_AVX2 void hdLumInterior8(const HDLumVars& v, int x, int y, float sumW, float sw[8], float s0[8],
                                    float s1[8], float s2[8])
{
    const int w = v.f.width, L = v.L;
    const float* lum = v.lum;
    constexpr int N = 2 * K * K + 2 * K + 1;
    __m256 ref[N], wgt[N];
    int off[N];
    {
        int n = 0;
        for (int ky = -K; ky <= K; ++ky) {
            const int lim = K - (ky < 0 ? -ky : ky);
            for (int kx = -lim; kx <= lim; ++kx, ++n) {
                off[n] = ky * w + kx;
                ref[n] = _mm256_loadu_ps(lum + (size_t)y * (size_t)w + (size_t)x + off[n]);
                wgt[n] = _mm256_set1_ps(v.W[ky + 2][kx + 2]);
            }
        }
    }
    const __m256 scale = _mm256_set1_ps(65535.0f), norm = _mm256_set1_ps(sumW);
    __m256 aw = _mm256_setzero_ps(), a0 = aw, a1 = aw, a2 = aw;
    // The lambda needs the attribute itself, since its body uses AVX2 intrinsics as well.
    auto candidates = [&](auto count, size_t u0) HDRQ_HDLUM_AVX2 {
        constexpr int C = decltype(count)::value;
        __m256 dist[C];
#pragma GCC unroll 4
        for (int c = 0; c < C; ++c)
            dist[c] = _mm256_setzero_ps();
#pragma GCC unroll 13
        for (int n = 0; n < N; ++n)
#pragma GCC unroll 4
            for (int c = 0; c < C; ++c) {
                const __m256 d = _mm256_sub_ps(_mm256_loadu_ps(lum + u0 + c + off[n]), ref[n]);
                dist[c] = _mm256_add_ps(dist[c], _mm256_mul_ps(wgt[n], _mm256_mul_ps(d, d)));
            }
#pragma GCC unroll 4
        for (int c = 0; c < C; ++c) {
            const __m256 D = _mm256_div_ps(_mm256_mul_ps(scale, dist[c]), norm);
            // The gather reads eight table entries at once with a step of 4 bytes; the index must
            // already be held to 0..65535, which sat16x8 does.
            const __m256 wt = _mm256_i32gather_ps(MP_temp_table, sat16x8(D), 4);
            // The colours of the eight candidates: pixels j and j + 4 in the
            // two halves, transposed within each half.
            const float* q = v.plane + (u0 + c) * 4;
            const __m256 t0 = _mm256_loadu2_m128(q + 16, q), t1 = _mm256_loadu2_m128(q + 20, q + 4);
            const __m256 t2 = _mm256_loadu2_m128(q + 24, q + 8), t3 = _mm256_loadu2_m128(q + 28, q + 12);
            // In each half lo01 holds r0 r1 g0 g1 and lo23 holds r2 r3 g2 g3, so the shuffles
            // yield r0..r3 and g0..g3; the hi pair gives blue. The halves carry pixels 0..3 and
            // 4..7, so the lanes line up with those of wt.
            const __m256 lo01 = _mm256_unpacklo_ps(t0, t1), hi01 = _mm256_unpackhi_ps(t0, t1);
            const __m256 lo23 = _mm256_unpacklo_ps(t2, t3), hi23 = _mm256_unpackhi_ps(t2, t3);
            const __m256 r = _mm256_shuffle_ps(lo01, lo23, _MM_SHUFFLE(1, 0, 1, 0));
            const __m256 g = _mm256_shuffle_ps(lo01, lo23, _MM_SHUFFLE(3, 2, 3, 2));
            const __m256 b = _mm256_shuffle_ps(hi01, hi23, _MM_SHUFFLE(1, 0, 1, 0));
            aw = _mm256_add_ps(aw, wt);
            a0 = _mm256_add_ps(a0, _mm256_mul_ps(wt, r));
            a1 = _mm256_add_ps(a1, _mm256_mul_ps(wt, g));
            a2 = _mm256_add_ps(a2, _mm256_mul_ps(wt, b));
        }
    };
    for (int dy = -L; dy <= L; ++dy) {
        const int l = L - (dy < 0 ? -dy : dy);
        const size_t row = (size_t)(y + dy) * (size_t)w;
        int dx = -l;
        // Rows are split into fours and a rest as in the four-pixel version; the lanes are pixels,
        // so the wider register does not change the number of candidates per step.
        for (; dx + 4 <= l + 1; dx += 4)
            candidates(std::integral_constant<int, 4>{}, row + (size_t)(x + dx));
        switch (l + 1 - dx) {
        case 3: candidates(std::integral_constant<int, 3>{}, row + (size_t)(x + dx)); break;
        case 2: candidates(std::integral_constant<int, 2>{}, row + (size_t)(x + dx)); break;
        case 1: candidates(std::integral_constant<int, 1>{}, row + (size_t)(x + dx)); break;
        default: break;
        }
    }
    _mm256_storeu_ps(sw, aw);
    _mm256_storeu_ps(s0, a0);
    _mm256_storeu_ps(s1, a1);
    _mm256_storeu_ps(s2, a2);
}

bool haveAvx2()
{
    // The processor is asked once, on the first call; the initialisation of a local static is
    // thread-safe, so tasks may get here together.
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2;
}
#endif

// The sum of the spatial weights of a whole patch, as hdLumEffect adds them.
float wholePatchWeight(const HDLumVars& v)
{
    // About 2.47 for K = 1 and 3.09 for K = 2. Keeping the order of the additions gives the very
    // float hdLumEffect gets for an unclipped patch, and so the same table entries.
    float sumW = 0.0f;
    for (int ky = -v.K; ky <= v.K; ++ky) {
        const int lim = v.K - (ky < 0 ? -ky : ky);
        for (int kx = -lim; kx <= lim; ++kx)
            sumW += v.W[ky + 2][kx + 2];
    }
    return sumW;
}

template <bool Full>
void hdLumPixel(const HDLumVars& v, MP_Params* p, int x, int y)
{
    // The full variant leaves loading, blending and storing to the frame helper and supplies just
    // the effect; the other one takes the colour from the plane and writes the clamped effect
    // itself.
    if (Full) {
        MP_EffectFullPixel(v.f, p, HDLumSharpenRows::Shapes, x, y, [&](MP_float3 c, size_t) { return hdLumEffect(v, p, c, x, y); });
    } else {
        const size_t i = (size_t)y * (size_t)v.f.width + (size_t)x;
        const float* q = v.plane + i * 4;
        const MP_float3 e = hdLumEffect(v, p, MP_float3{q[0], q[1], q[2]}, x, y);
        uint16_t* out = v.f.destination + i * 3;
        out[0] = MP_fxStoreClamped(e.x);
        out[1] = MP_fxStoreClamped(e.y);
        out[2] = MP_fxStoreClamped(e.z);
    }
}

// The rows [first, end) of the columns [xFirst, xEnd), row by row.
template <bool Full>
void hdLumColumns(TaskFuncParams tp)
{
    const HDLumVars& v = *(const HDLumVars*)tp.vars;
    MP_Params* p = tp.params;
    // R is the reach of a whole window: a pixel at least R away from every border needs no
    // clipping.
    const int w = v.f.width, h = v.f.height, R = v.K + v.L;
#if defined(__x86_64__)
    const float sumW = wholePatchWeight(v);
    // The lane code is instantiated for patch radii 1 and 2 and reads the separate luminance
    // plane; without either, every pixel takes the scalar path.
    const bool lanes = v.lum && (v.K == 1 || v.K == 2);
#endif
    for (int y = tp.first; y < tp.end; ++y) {
        int x = tp.xFirst;
#if defined(__x86_64__)
        // Only rows whose windows fit vertically enter the lane code; rows near the top or bottom
        // go through the scalar loop at the end.
        if (lanes && y >= R && y + R < h) {
            // The left margin is done pixel by pixel until the window fits. In column blocks
            // starting at R or beyond, this loop does nothing.
            for (; x < tp.xEnd && x < R; ++x)
                hdLumPixel<Full>(v, p, x, y);
            const bool eight = haveAvx2();
            // The last of the four pixels must have its whole window inside too, hence the test on
            // x + 3 + R.
            while (x + 4 <= tp.xEnd && x + 3 + R < w) {
                float sw[8], s0[8], s1[8], s2[8];
                int n = 4;
                // Eight pixels are preferred where they fit the block and the picture; otherwise
                // four are done, which fill the first half of the arrays.
                if (eight && x + 8 <= tp.xEnd && x + 7 + R < w) {
                    n = 8;
                    if (v.K == 1)
                        hdLumInterior8<1>(v, x, y, sumW, sw, s0, s1, s2);
                    else
                        hdLumInterior8<2>(v, x, y, sumW, sw, s0, s1, s2);
                } else if (v.K == 1) {
                    hdLumInterior4<1>(v, x, y, sumW, sw, s0, s1, s2);
                } else {
                    hdLumInterior4<2>(v, x, y, sumW, sw, s0, s1, s2);
                }
                // The lanes end in the same finishing step as the scalar path, one pixel at a
                // time, since the mask lookup and the blend are per pixel.
                for (int k = 0; k < n; ++k) {
                    const size_t i = (size_t)y * (size_t)w + (size_t)(x + k);
                    if (Full) {
                        MP_EffectFullPixel(v.f, p, HDLumSharpenRows::Shapes, x + k, y, [&](MP_float3 c, size_t) {
                            return hdLumFinish(p, c, sw[k], s0[k], s1[k], s2[k]);
                        });
                    } else {
                        const float* q = v.plane + i * 4;
                        const MP_float3 e = hdLumFinish(p, MP_float3{q[0], q[1], q[2]}, sw[k], s0[k], s1[k], s2[k]);
                        uint16_t* out = v.f.destination + i * 3;
                        out[0] = MP_fxStoreClamped(e.x);
                        out[1] = MP_fxStoreClamped(e.y);
                        out[2] = MP_fxStoreClamped(e.z);
                    }
                }
                x += n;
            }
        }
#endif
        // Takes what is left: the right margin, fewer than four pixels at the end of a block, the
        // border rows, and everything on other processors.
        for (; x < tp.xEnd; ++x)
            hdLumPixel<Full>(v, p, x, y);
    }
}

// The patch radius is read from the block at run time, so the k1 and k2 tasks share their bodies;
// what differs is the full or reduced pass.
void MP_Task_calcPixelHDLumSharpenk1(TaskFuncParams tp) { hdLumColumns<true>(tp); }
void MP_Task_calcPixelHDLumSharpenk1Reduced(TaskFuncParams tp) { hdLumColumns<false>(tp); }
void MP_Task_calcPixelHDLumSharpenk2(TaskFuncParams tp) { hdLumColumns<true>(tp); }
void MP_Task_calcPixelHDLumSharpenk2Reduced(TaskFuncParams tp) { hdLumColumns<false>(tp); }

// Prepares the tables and planes for the quality tables passed in, then queues the main pass block
// by block. Returns 0 when done or when the arguments are refused, -1 when the scratch memory or
// the geometry fails.
int hdLum(const int* patch, const int* search, unsigned int width, unsigned int height, unsigned short* source,
          unsigned short* destination, MP_Params* params)
{
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    // The plane of colours and luminances, then the luminances alone.
    float* plane = static_cast<float*>(MP_EffectScratch(w, h, 20));
    if (!plane)
        return -1;
    // The plain and ultra luminance kernels share one row layout.
    using namespace HDLumSharpenRows;
    // The code below reads the rows by their HD names for both drivers; should the layouts ever
    // part, the build stops here.
    static_assert(int(UHDLumSharpenRows::Strength) == Strength && int(UHDLumSharpenRows::Quality) == Quality &&
                  int(UHDLumSharpenRows::Mask) == Mask && int(UHDLumSharpenRows::Layer) == Layer &&
                  int(UHDLumSharpenRows::Shapes) == Shapes);
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0)
        return -1;
    HDLumVars& v = s_hdlum;
    v = HDLumVars{};
    v.f.width = w;
    v.f.height = h;
    v.lum = plane + (size_t)w * (size_t)h * 4;
    // The full pass reads the pixel's colour from the source; the plane
    // holds the same fractions, taken before any write.
    v.f.source = source;
    v.f.destination = destination;
    v.plane = plane;
    fillSpatial(v);
    MP_EffectSetBlend(v.f, params, Layer);
    const float s = MP_fxSlider(params->p[Strength][0]);
    const float f = MP_fxSlider(params->previewscalingfactor);
    // The width grows with the square of the strength: at f = 1, strength 1 gives 0.09 and
    // strength 0.5 gives 0.0225. The tiny constant keeps it above 0, as the weight table divides
    // by its square.
    v.h = 0.09f * s * s * f * (1.0f - std::pow(1.0f - f, 0.5f)) + 0.000001f;
    // Needs v.h from the line above. Both tables and the plane must be complete before the first
    // main task is queued.
    MP_EffectTablePass(MP_TaskPre2_calcPixelHDLumSharpen, &v, params);
    MP_EffectSplineTable(MP_temp2_table, params, Mask);
    MP_EffectRowPrePass(MP_TaskPre1_calcPixelHDLumSharpen, &v, params, h);
    // The quality slider picks a table entry; outside 0..1 it is held to the table.
    const int q = (int)(9.0f * MP_fxFraction(params->p[Quality][0]) + 0.1f);
    v.K = patch[q];
    v.L = search[q];
    const bool full = MP_EffectFullPassNeeded(params, Layer);
    MP_TaskFunc fn = v.K == 1 ? (full ? MP_Task_calcPixelHDLumSharpenk1 : MP_Task_calcPixelHDLumSharpenk1Reduced)
                              : (full ? MP_Task_calcPixelHDLumSharpenk2 : MP_Task_calcPixelHDLumSharpenk2Reduced);
    int n = MP_UI_GetIdealThreadCount();
    if (n < 1)
        n = 1;
    // Blocks are at least about 64 columns per thread wide: 3840 columns and 8 threads give 7.5,
    // cut to 7 blocks of about 548. Narrow pictures become a single block.
    int B = (int)((float)w / (float)(64 * n));
    if (B < 1)
        B = 1;
    TaskFuncParams tp{};
    tp.params = params;
    tp.vars = &v;
    // Four row bands a thread and block, taken from the shared queue: a
    // worker slowed by other programs holds up its block by a short band only.
    const int bands = 4 * n;
    tp.count = bands;
    for (int b = 0; b < B; ++b) {
        // The end of a block and the start of the next come from the same expression, so no column
        // is missed or done twice; the last block ends at w.
        const int x0 = (int)((float)w * ((float)b / (float)B));
        const int x1 = (int)((float)w * ((float)(b + 1) / (float)B));
        if (x0 < x1)
            for (int j = 0; j < bands; ++j) {
                tp.index = j;
                // The product is taken in 64 bits as h * j could overflow an int. With fewer rows
                // than bands some bands are empty, and those are not queued.
                tp.first = (int)((int64_t)h * j / bands);
                tp.end = (int)((int64_t)h * (j + 1) / bands);
                tp.xFirst = x0;
                tp.xEnd = x1;
                if (tp.first < tp.end)
                    C_AddTask(fn, tp);
            }
        // Each block is finished before the next is queued, which keeps the progress true and
        // ensures that no task still uses the block and planes after the return.
        C_WaitTasks();
        C_AddMessage(_category, ((float)(b + 1) / (float)B) * _progressdelta + _progressstart);
    }
    return 0;
}

// ---- Schärfen Chrominance (HD): every channel with its own weights ------------------------------

MP_float3 hdChromaEffect(const HDLumVars& v, const MP_Params* p, MP_float3 c, int x, int y)
{
    // The windows and their clipping follow hdLumEffect; what changes is that distance, weight and
    // mean are kept per channel, so a candidate may count for red and hardly for blue.
    auto spatial = [&](int dx, int dy) { return v.W[dy + 2][dx + 2]; };
    const int w = v.f.width, hgt = v.f.height, K = v.K, L = v.L;
    const float* P = v.plane;
    auto at = [&](int u, int t) { return P + ((size_t)t * (size_t)w + (size_t)u) * 4; };
    const int kxMin = x - K < 0 ? -x : -K, kxMax = K < w - 1 - x ? K : w - 1 - x;
    const int kyMin = y - K < 0 ? -y : -K, kyMax = K < hgt - 1 - y ? K : hgt - 1 - y;
    float sumW = 0.0f;
    for (int ky = kyMin; ky <= kyMax; ++ky) {
        const int lim = K - (ky < 0 ? -ky : ky);
        for (int kx = kxMin < -lim ? -lim : kxMin; kx <= (kxMax < lim ? kxMax : lim); ++kx)
            sumW += spatial(kx, ky);
    }
    const int vFirst = (y - L + kyMin < 0 ? 0 : y - L + kyMin) - kyMin;
    const int vLast = (y + L + kyMax > hgt - 1 ? hgt - 1 : y + L + kyMax) - kyMax;
    // Each channel has its own weight sum, and each is at least 1 because the pixel itself is a
    // candidate for all three.
    float sw[3] = {0, 0, 0}, acc[3] = {0, 0, 0};
    for (int t = vFirst; t <= vLast; ++t) {
        const int dy = t - y;
        const int l = L - (dy < 0 ? -dy : dy);
        const int lo = -l > -(x + kxMin) ? -l : -(x + kxMin);
        const int hi = l < w - 1 - x - kxMax ? l : w - 1 - x - kxMax;
        for (int u = x + lo; u <= x + hi; ++u) {
            float dist[3] = {0, 0, 0};
            for (int ky = kyMin; ky <= kyMax; ++ky) {
                const int lim = K - (ky < 0 ? -ky : ky);
                for (int kx = kxMin < -lim ? -lim : kxMin; kx <= (kxMax < lim ? kxMax : lim); ++kx) {
                    const float* a = at(u + kx, t + ky);
                    const float* b = at(x + kx, y + ky);
                    const float W = spatial(kx, ky);
                    for (int k = 0; k < 3; ++k) {
                        const float d = a[k] - b[k];
                        dist[k] += W * (d * d);
                    }
                }
            }
            const float* q = at(u, t);
            for (int k = 0; k < 3; ++k) {
                // The squared difference of a single channel picks the weight from the same kind
                // of table the luminance drivers use.
                const float wt = MP_temp_table[MP_fxSat16(65535.0f * dist[k] / sumW)];
                sw[k] += wt;
                acc[k] += wt * q[k];
            }
        }
    }
    const float ch[3] = {c.x, c.y, c.z};
    // The mask still goes by luminance, so all three channels get the same share of the effect.
    const float m = MP_temp2_table[MP_fxLevel(65535.0f * (p->lumr * c.x + p->lumg * c.y + p->lumb * c.z))];
    float e[3];
    for (int k = 0; k < 3; ++k)
        e[k] = ch[k] * (1.0f - m) + (2.0f * ch[k] - acc[k] / sw[k]) * m;
    return MP_float3{e[0], e[1], e[2]};
}

void MP_Task_calcPixelHDSharpen(TaskFuncParams tp)
{
    const HDLumVars& v = *(const HDLumVars*)tp.vars;
    MP_Params* p = tp.params;
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < v.f.width; ++x)
            MP_EffectFullPixel(v.f, p, HDSharpenRows::Shapes, x, y, [&](MP_float3 c, size_t) { return hdChromaEffect(v, p, c, x, y); });
}

void MP_Task_calcPixelHDSharpenReduced(TaskFuncParams tp)
{
    const HDLumVars& v = *(const HDLumVars*)tp.vars;
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < v.f.width; ++x) {
            const size_t i = (size_t)y * (size_t)v.f.width + (size_t)x;
            const float* q = v.plane + i * 4;
            // The centre colour comes from the plane, which was filled before any task wrote to
            // the destination.
            const MP_float3 e = hdChromaEffect(v, tp.params, MP_float3{q[0], q[1], q[2]}, x, y);
            uint16_t* out = v.f.destination + i * 3;
            out[0] = MP_fxStoreClamped(e.x);
            out[1] = MP_fxStoreClamped(e.y);
            out[2] = MP_fxStoreClamped(e.z);
        }
}

}  // namespace

int MP_calcPixelHDSharpen(unsigned int width, unsigned int height, unsigned short* source,
                          unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    // Four floats per pixel: the separate luminance plane is not needed here, and v.lum stays
    // null.
    float* plane = static_cast<float*>(MP_EffectScratch(w, h, 16));
    if (!plane)
        return -1;
    using namespace HDSharpenRows;
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0)
        return -1;
    HDLumVars& v = s_hdlum;
    v = HDLumVars{};
    v.f.width = w;
    v.f.height = h;
    v.f.source = source;
    v.f.destination = destination;
    v.plane = plane;
    fillSpatial(v);
    MP_EffectSetBlend(v.f, params, Layer);
    const float s = MP_fxSlider(params->p[Strength][0]);
    const float f = MP_fxSlider(params->previewscalingfactor);
    // The same formula as in hdLum with three times the width, 0.27 at full strength and f = 1.
    v.h = 0.27f * s * s * f * (1.0f - std::pow(1.0f - f, 0.5f)) + 0.000001f;
    MP_EffectTablePass(MP_TaskPre2_calcPixelHDLumSharpen, &v, params);
    MP_EffectSplineTable(MP_temp2_table, params, Mask);
    MP_EffectRowPrePass(MP_TaskPre1_calcPixelHDLumSharpen, &v, params, h);
    const int q = (int)(9.0f * MP_fxFraction(params->p[Quality][0]) + 0.1f);
    v.K = kHDPatch[q];
    v.L = kHDSearch[q];
    const MP_TaskFunc fn =
        MP_EffectFullPassNeeded(params, Layer) ? MP_Task_calcPixelHDSharpen : MP_Task_calcPixelHDSharpenReduced;
    // Stripes of about 16 n rows; progress after every stripe from quality 5
    // on, else after every fourth.
    int n = MP_UI_GetIdealThreadCount();
    if (n < 1)
        n = 1;
    // For 2160 rows and 8 threads this gives 16.875, cut to 16 stripes of about 135 rows, or some
    // 17 per task.
    int S = (int)((float)h / (float)(16 * n));
    if (S < 1)
        S = 1;
    TaskFuncParams tp{};
    tp.params = params;
    tp.vars = &v;
    int start = 0;
    for (int g = 0; g < S; ++g) {
        // start runs on across stripes and moves only when a band is queued, so an empty band
        // loses no rows: the next one begins where the last queued one ended.
        int end = start;
        for (int j = 1; j <= n; ++j) {
            end = MP_BandGroupedEnd(g, S, j, n, h);
            if (end > start) {
                tp.first = start;
                tp.end = end;
                C_AddTask(fn, tp);
                start = end;
            }
        }
        // The stripe must be done before its progress is reported, and the last wait keeps the
        // shared block valid until every task has ended.
        C_WaitTasks();
        if (q > 4 || g % 4 == 0)
            C_AddMessage(_category, ((float)end / (float)h) * _progressdelta + _progressstart);
    }
    return 0;
}

int MP_calcPixelHDLumSharpen(unsigned int width, unsigned int height, unsigned short* source,
                             unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    return hdLum(kHDPatch, kHDSearch, width, height, source, destination, params);
}

// Shares the code of the HD driver; its patch radius is 2 at every quality, so it always takes the
// k2 tasks.
int MP_calcPixelUHDLumSharpen(unsigned int width, unsigned int height, unsigned short* source,
                              unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    return hdLum(kUHDPatch, kUHDSearch, width, height, source, destination, params);
}
