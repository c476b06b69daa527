// "Schärfen" and the sub-sharpening kernel of preset processing: both stretch
// a pixel's luminance against the minimum and maximum of its 3 x 3
// neighbourhood on the luminance plane and apply the ratio to the colour as a
// gain. They read the source only at the pixel they write, so source and
// destination may be one picture.
#include <cstdlib>
#include <vector>

#include "effects/sharpen/MP_sharpen_drivers.h"
#include "core/MP_widerows.h"
#include "effects/frame/MP_effect_args.h"
#include "effects/frame/MP_effect_frame.h"
#include "effects/frame/MP_effect_walker.h"
#include "effects/sharpen/MP_sharpen_rows.h"

namespace {

struct SharpenVars {
    MP_EffectFrameVars f;
    const uint16_t* plane;
    float s;          // Schärfen: strength
    float I, sigma;   // sub-sharpening: intensity and scale
    bool panorama;
    bool wide;  // AVX2 rows in the reduced pass
};
SharpenVars s_sharpen;

// ---- arithmetic --------------------------------------------------------------------------------

// Extremes of the 3 x 3 plane window; rows clamped, columns clamped or wrapped.
inline void extremes(const SharpenVars& v, int x, int y, uint32_t& M, uint32_t& m)
{
    const int w = v.f.width, h = v.f.height;
    M = 0;
    m = 65535;
    for (int dy = -1; dy <= 1; ++dy) {
        const int yy = y + dy < 0 ? 0 : (y + dy >= h ? h - 1 : y + dy);
        const uint16_t* row = v.plane + (size_t)yy * (size_t)w;
        for (int dx = -1; dx <= 1; ++dx) {
            int xx = x + dx;
            if (v.panorama)
                xx = MP_WalkWrap(xx, w);
            else
                xx = xx < 0 ? 0 : (xx >= w ? w - 1 : xx);
            const uint32_t l = row[xx];
            M = l > M ? l : M;
            m = l < m ? l : m;
        }
    }
}

// Schärfen: the colour gain of a pixel of luminance A (1 in a flat window, and
// for a black pixel in a non-flat one, where the stretch ratio is 0/0).
inline float sharpenGain(float s, uint32_t A, uint32_t M, uint32_t m)
{
    if (M == m || A == 0)
        return 1.0f;
    float u = (float)(M - m) * (20.0f / 65535.0f);
    if (u > 1.0f)
        u = 1.0f;
    const float q = (float)((int)A - (int)(m >> 1)) /
                    (((float)A * MP_FX_UNIT) * (float)(32768 + (int)(M >> 1) - (int)(m >> 1)));
    return (1.0f - s) + s * (u * q + (1.0f - u));
}

inline MP_float3 sharpenEffect(const SharpenVars& v, MP_float3 c, size_t i, int x, int y)
{
    uint32_t M, m;
    extremes(v, x, y, M, m);
    const uint32_t A = v.plane[i];
    const float g = sharpenGain(v.s, A, M, m);
    const float k = MP_temp2_table[A];
    return MP_float3{c.x * (1.0f - k) + c.x * g * k, c.y * (1.0f - k) + c.y * g * k, c.z * (1.0f - k) + c.z * g * k};
}

// Sub-sharpening gain from the pixel's own luminance and the window extremes.
inline float subGain(const SharpenVars& v, uint32_t lum, uint32_t M, uint32_t m)
{
    const int64_t si = MP_fxSatInt(16384.0f * v.sigma);
    const float inv = 1.0f / 2147450880.0f;
    const float lo = (float)((16384 - si) * (int64_t)lum + si * (int64_t)m) * inv;
    const float hi = (float)((16384 - si) * (int64_t)lum + si * (int64_t)M) * inv + 0.5f;
    const float L = (float)lum * MP_FX_UNIT;
    return (1.0f - v.I) + v.I * (L - lo) / ((hi - lo) * (L + 0.001f));
}

// ---- passes --------------------------------------------------------------------------------------

void MP_Task_calcPixelSharpen(TaskFuncParams tp)
{
    const SharpenVars& v = *(const SharpenVars*)tp.vars;
    const size_t w = (size_t)v.f.width;
    MP_EffectFullRows(v.f, tp.params, SharpenRows::Shapes, tp.first, tp.end, [&](MP_float3 c, size_t i) {
        return sharpenEffect(v, c, i, (int)(i % w), (int)(i / w));
    });
}

// The reduced pass a row at a time: the window extremes of the whole row
// first (the column extremes of the three plane rows, then those of three
// neighbouring columns, in straight loops), then the gain and the mix.
struct SharpenRows {
    std::vector<uint16_t> hi, lo, M, m;
};
SharpenRows& sharpenRows(int width)
{
    thread_local SharpenRows rows;
    const size_t n = (size_t)width;
    if (rows.M.size() < n) {
        rows.hi.resize(n + 2);
        rows.lo.resize(n + 2);
        rows.M.resize(n);
        rows.m.resize(n);
    }
    return rows;
}

// Extremes of the 3 x 3 windows of row y into M and m, as extremes() finds
// them: the column extremes sit one in from both ends of hi and lo, and the
// value beyond each end is the clamped or wrapped column.
void rowExtremes(const SharpenVars& v, int y, SharpenRows& rows)
{
    const int w = v.f.width, h = v.f.height;
    const uint16_t* __restrict a = v.plane + (size_t)(y > 0 ? y - 1 : 0) * (size_t)w;
    const uint16_t* __restrict b = v.plane + (size_t)y * (size_t)w;
    const uint16_t* __restrict c = v.plane + (size_t)(y < h - 1 ? y + 1 : h - 1) * (size_t)w;
    uint16_t* __restrict hi = rows.hi.data();
    uint16_t* __restrict lo = rows.lo.data();
    for (int x = 0; x < w; ++x) {
        const uint16_t p = a[x], q = b[x], r = c[x];
        const uint16_t h1 = p > q ? p : q, l1 = p < q ? p : q;
        hi[x + 1] = h1 > r ? h1 : r;
        lo[x + 1] = l1 < r ? l1 : r;
    }
    const int left = v.panorama ? w - 1 : 0, right = v.panorama ? 0 : w - 1;
    hi[0] = hi[left + 1];
    lo[0] = lo[left + 1];
    hi[w + 1] = hi[right + 1];
    lo[w + 1] = lo[right + 1];
    uint16_t* __restrict M = rows.M.data();
    uint16_t* __restrict m = rows.m.data();
    for (int x = 0; x < w; ++x) {
        const uint16_t h1 = hi[x] > hi[x + 1] ? hi[x] : hi[x + 1];
        const uint16_t l1 = lo[x] < lo[x + 1] ? lo[x] : lo[x + 1];
        M[x] = h1 > hi[x + 2] ? h1 : hi[x + 2];
        m[x] = l1 < lo[x + 2] ? l1 : lo[x + 2];
    }
}

#ifdef HDRQ_WIDE_ROWS
// MP_fxStoreClamped of eight values: 65535 above 1, 0 below 0 or not a
// number, else the truncation of 65535 c.
HDRQ_WIDE inline __m256i storeClamped8(__m256 c)
{
    const __m256i t = _mm256_cvttps_epi32(_mm256_mul_ps(c, _mm256_set1_ps(65535.0f)));
    const __m256 above = _mm256_cmp_ps(c, _mm256_set1_ps(1.0f), _CMP_GT_OQ);
    const __m256 inside = _mm256_cmp_ps(c, _mm256_setzero_ps(), _CMP_GE_OQ);
    const __m256i held = _mm256_blendv_epi8(t, _mm256_set1_epi32(65535), _mm256_castps_si256(above));
    return _mm256_and_si256(held, _mm256_castps_si256(inside));
}

// Eight pixels at a time: sharpenGain and sharpenEffect with the same
// operations, the flat-window test as a select; returns the first pixel not
// done.
// The source and destination rows may be one row.
HDRQ_WIDE int sharpenRowWide(const SharpenVars& v, const uint16_t* in, const uint16_t* A16, const uint16_t* M16,
                             const uint16_t* m16, uint16_t* out)
{
    const __m256 one = _mm256_set1_ps(1.0f), vs = _mm256_set1_ps(v.s), rest = _mm256_set1_ps(1.0f - v.s);
    const __m256 slope = _mm256_set1_ps(20.0f / 65535.0f), unit = _mm256_set1_ps(MP_FX_UNIT);
    const __m256i zero = _mm256_setzero_si256(), half = _mm256_set1_epi32(32768);
    int x = 0;
    for (; x + 8 <= v.f.width; x += 8) {
        const __m256i A = _mm256_cvtepu16_epi32(_mm_loadu_si128((const __m128i*)(A16 + x)));
        const __m256i M = _mm256_cvtepu16_epi32(_mm_loadu_si128((const __m128i*)(M16 + x)));
        const __m256i m = _mm256_cvtepu16_epi32(_mm_loadu_si128((const __m128i*)(m16 + x)));
        const __m256i flat = _mm256_or_si256(_mm256_cmpeq_epi32(M, m), _mm256_cmpeq_epi32(A, zero));
        const __m256 u = _mm256_min_ps(_mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_sub_epi32(M, m)), slope), one);
        const __m256i mh = _mm256_srli_epi32(m, 1), Mh = _mm256_srli_epi32(M, 1);
        const __m256 num = _mm256_cvtepi32_ps(_mm256_sub_epi32(A, mh));
        const __m256 den = _mm256_mul_ps(_mm256_mul_ps(_mm256_cvtepi32_ps(A), unit),
                                         _mm256_cvtepi32_ps(_mm256_sub_epi32(_mm256_add_epi32(half, Mh), mh)));
        const __m256 q = _mm256_div_ps(num, den);
        const __m256 gain =
            _mm256_add_ps(rest, _mm256_mul_ps(vs, _mm256_add_ps(_mm256_mul_ps(u, q), _mm256_sub_ps(one, u))));
        const __m256 g = _mm256_blendv_ps(gain, one, _mm256_castsi256_ps(flat));
        const __m256 k = _mm256_i32gather_ps(MP_temp2_table, A, 4);
        __m256 gs[3], ks[3], c[3];
        MP_WideSpread3(g, gs);
        MP_WideSpread3(k, ks);
        MP_WideLoad24(in + (size_t)x * 3, c);
        __m256i r[3];
#pragma GCC unroll 3
        for (int j = 0; j < 3; ++j) {
            const __m256 cj = _mm256_mul_ps(c[j], unit);
            const __m256 e = _mm256_add_ps(_mm256_mul_ps(cj, _mm256_sub_ps(one, ks[j])),
                                           _mm256_mul_ps(_mm256_mul_ps(cj, gs[j]), ks[j]));
            r[j] = storeClamped8(e);
        }
        MP_WideStore24(out + (size_t)x * 3, r);
    }
    return x;
}
#endif

void MP_Task_calcPixelSharpenReduced(TaskFuncParams tp)
{
    const SharpenVars& v = *(const SharpenVars*)tp.vars;
    SharpenRows& rows = sharpenRows(v.f.width);
    const size_t w = (size_t)v.f.width;
    for (int y = tp.first; y < tp.end; ++y) {
        rowExtremes(v, y, rows);
        const uint16_t* in = v.f.source + (size_t)y * w * 3;
        const uint16_t* A = v.plane + (size_t)y * w;
        uint16_t* out = v.f.destination + (size_t)y * w * 3;
        int x = 0;
#ifdef HDRQ_WIDE_ROWS
        if (v.wide)
            x = sharpenRowWide(v, in, A, rows.M.data(), rows.m.data(), out);
#endif
        for (; x < v.f.width; ++x) {
            const float g = sharpenGain(v.s, A[x], rows.M[(size_t)x], rows.m[(size_t)x]);
            const float k = MP_temp2_table[A[x]];
            const MP_float3 c = MP_fxLoad(in + (size_t)x * 3);
            uint16_t* o = out + (size_t)x * 3;
            o[0] = MP_fxStoreClamped(c.x * (1.0f - k) + c.x * g * k);
            o[1] = MP_fxStoreClamped(c.y * (1.0f - k) + c.y * g * k);
            o[2] = MP_fxStoreClamped(c.z * (1.0f - k) + c.z * g * k);
        }
    }
}

// Both sub-sharpening passes: the geometry opacity only when a set is active.
void MP_Task_calcPixelSubSharpen(TaskFuncParams tp)
{
    const SharpenVars& v = *(const SharpenVars*)tp.vars;
    const bool geometry = tp.params->geometry_needed != 0;
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < v.f.width; ++x) {
            const size_t i = (size_t)y * (size_t)v.f.width + (size_t)x;
            const uint16_t* in = v.f.source + i * 3;
            uint16_t* out = v.f.destination + i * 3;
            float o = 1.0f;
            if (geometry) {
                o = MP_calcGeometryMethodOpacity(x, y, v.f.width, v.f.height, SubSharpenRows::Shapes, tp.params);
                if (!(o > 0.0f)) {
                    out[0] = in[0], out[1] = in[1], out[2] = in[2];
                    continue;
                }
            }
            uint32_t M, m;
            extremes(v, x, y, M, m);
            const float F = subGain(v, MP_EffectLuminance(in, nullptr, tp.params), M, m);
            // A gain below 0 (intensity or scale beyond 1) is held at black
            // instead of wrapping.
            MP_float3 e{(float)MP_fxSat16((float)in[0] * F), (float)MP_fxSat16((float)in[1] * F),
                        (float)MP_fxSat16((float)in[2] * F)};
            if (o < 1.0f)
                e = MP_calcGeometryMethodBlend(MP_float3{(float)in[0], (float)in[1], (float)in[2]}, e, o);
            out[0] = (uint16_t)MP_fxSat16(e.x);
            out[1] = (uint16_t)MP_fxSat16(e.y);
            out[2] = (uint16_t)MP_fxSat16(e.z);
        }
}

}  // namespace

int MP_calcPixelSharpen(unsigned int width, unsigned int height, unsigned short* source, unsigned short* destination,
                        unsigned int, unsigned int, MP_Params* params)
{
    using namespace SharpenRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    uint16_t* plane = static_cast<uint16_t*>(MP_EffectScratch(w, h, 2));
    if (!plane)
        return -1;
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0)
        return -1;
    SharpenVars& v = s_sharpen;
    v = SharpenVars{};
    v.f.width = w;
    v.f.height = h;
    v.f.source = source;
    v.f.destination = destination;
    v.plane = plane;
    v.s = MP_fxSlider(params->p[Strength][0]);
    v.panorama = MP_UI_GetPanoramaMode() != 0;
    v.wide = MP_WideRows();
    MP_EffectSetBlend(v.f, params, Layer);
    MP_EffectLuminancePlane(source, plane, nullptr, w, h, params);
    MP_EffectSplineTable(MP_temp2_table, params, Mask);
    const bool full = MP_EffectFullPassNeeded(params, Layer);
    MP_EffectMainPass(full ? MP_Task_calcPixelSharpen : MP_Task_calcPixelSharpenReduced, &v, params, h, 8);
    return 0;
}

int MP_calcPixelSubSharpen(unsigned int width, unsigned int height, unsigned short* source,
                           unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    using namespace SubSharpenRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0)
        return -1;
    uint16_t* plane = static_cast<uint16_t*>(MP_EffectScratch(w, h, 2));
    if (!plane)
        return -1;
    SharpenVars& v = s_sharpen;
    v = SharpenVars{};
    v.f.width = w;
    v.f.height = h;
    v.f.source = source;
    v.f.destination = destination;
    v.plane = plane;
    v.I = MP_fxSlider(params->p[Intensity][0]);
    v.sigma = MP_fxSlider(params->p[Scale][0]);
    v.panorama = MP_UI_GetPanoramaMode() != 0;
    MP_EffectLuminancePlane(source, plane, nullptr, w, h, params);
    MP_EffectMainPass(MP_Task_calcPixelSubSharpen, &v, params, h, 8);
    return 0;
}
