// "Wave Distort" and "Glasscheibe": remaps whose displacement varies over
// the picture. The waves displace diagonally with glints whose share the
// "Wellenreflektion" curve sets per luminance; the glass pane refracts and
// shades the picture by the relief in texture slot 2 (16-bit RGB, slope in
// red and blue).
#include <atomic>
#include <cmath>
#include <cstdlib>

#include "effects/geometry/MP_geometry_drivers.h"
#include "core/MP_widerows.h"
#include "effects/geometry/MP_geometry.h"
#include "effects/geometry/MP_geometry_rows.h"

#if defined(__x86_64__)
#include <immintrin.h>
#define HDRQ_WAVE_WIDE 1
#define HDRQ_WAVE_AVX2 __attribute__((target("avx2")))
#endif

namespace {

constexpr int kGlassSlot = 2;

struct WaveVars {
    MP_EffectFrameVars f;
    float fx = 0.0f, fy = 0.0f, ax = 0.0f, ay = 0.0f, iz = 1.0f, a = 0.0f;
    float lumr = 0.0f, lumg = 0.0f, lumb = 0.0f;
    bool wide = false;  // rows through the 8-lane sweeps
};
WaveVars s_wave;

inline uint32_t waveIndex(float phi) { return MP_geoTableIndex(phi * 65535.0f / 6.2831855f); }
inline float sinT(float phi) { return MP_temp2_table[waveIndex(phi)]; }
inline float cosT(float phi) { return MP_temp3_table[waveIndex(phi)]; }

void MP_TaskPre1_calcPixelWaveDistort(TaskFuncParams tp)
{
    MP_CleanVectorState();
    const float* k = tp.params->p[WaveDistortRows::WaveReflection];
    MP_cubicSplineTable(tp.first, tp.end, MP_temp_table, k[0], k[2], k[4], k[6], k[8], k[10], k[1], k[3], k[5],
                        k[7], k[9], k[11]);
    for (int i = tp.first; i < tp.end; ++i) {
        // A spline of coinciding points (a damaged row) weighs 0 instead of NaN.
        if (!std::isfinite(MP_temp_table[i]))
            MP_temp_table[i] = 0.0f;
        const float phi = 6.2831855f * (float)i / 65535.0f;
        MP_temp2_table[i] = std::sin(phi);
        MP_temp3_table[i] = std::cos(phi);
    }
}

// The wave's numbers that do not change from pixel to pixel, each formed as
// the pixel formula groups it, so that the products are the same numbers.
struct WaveTerms {
    float w, h, kx, ky;
    float wax, hay, wax15, hay15, kx3, ky3, kx17, ky21;
    float a50, a67, a21, a25, a13, a19, w01, h01;
};

WaveTerms termsOf(const WaveVars& v)
{
    WaveTerms t;
    t.w = (float)v.f.width, t.h = (float)v.f.height;
    t.kx = v.fx / t.w, t.ky = v.fy / t.h;
    t.wax = t.w * v.ax, t.hay = t.h * v.ay;
    t.wax15 = 1.5f * t.w * v.ax, t.hay15 = 1.5f * t.h * v.ay;
    t.kx3 = 3.0f * t.kx, t.ky3 = 3.0f * t.ky, t.kx17 = 1.7f * t.kx, t.ky21 = 2.1f * t.ky;
    t.a50 = 5.0f * v.a, t.a67 = 6.7f * v.a, t.a21 = 2.1f * v.a, t.a25 = 2.5f * v.a, t.a13 = 1.3f * v.a;
    t.a19 = 1.9f * v.a;
    t.w01 = 0.1f * t.w, t.h01 = 0.1f * t.h;
    return t;
}

// The effect colour of pixel (x, y); false where the displacement leaves
// the picture (black).
[[gnu::always_inline]] inline bool waveColour(const WaveVars& v, const WaveTerms& t, int x, int y, MP_float3& e)
{
    const float w = t.w, h = t.h, fx = (float)x, fy = (float)y;
    const float sx = w * (0.5f + v.iz * ((fx + t.wax * sinT(t.kx * (fx + fy + t.a50))) / w - 0.5f));
    const float sy = h * (0.5f + v.iz * ((fy + t.hay * cosT(t.ky * (fy - fx - t.a67))) / h - 0.5f));
    if (!MP_geoInside(sx, sy, w, h))
        return false;
    const MP_float3 R = MP_tex2D16intBilinear(v.f.width, v.f.height, v.f.source, sx, sy);
    const float S = v.lumr * R.x + v.lumg * R.y + v.lumb * R.z;
    const float U = fx + t.w01 * S, V = fy - t.h01 * S;
    const float X2 = w * (0.5f + v.iz * ((U + t.wax15 * sinT(t.kx3 * (U + V + t.a21))) / w - 0.5f));
    const float Y2 = h * (0.5f + v.iz * ((V + t.hay15 * cosT(t.ky3 * (V - U - t.a25))) / h - 0.5f));
    const float q = 1.0f - 0.5f * std::fabs(sinT(t.kx17 * (X2 + Y2 - t.a13)) + cosT(t.ky21 * (Y2 - X2 + t.a19)));
    const float q2 = q * q;
    const float g = 1.001f + 0.5f * (q2 * q2);
    const float k = MP_temp_table[MP_fxSat16(S * 65535.0f)];
    e = MP_float3{R.x * (1.0f - k) + R.x * g * k, R.y * (1.0f - k) + R.y * g * k, R.z * (1.0f - k) + R.z * g * k};
    return true;
}

void MP_Task_calcPixelWaveDistort(TaskFuncParams tp)
{
    MP_CleanVectorState();
    const WaveVars& v = *(const WaveVars*)tp.vars;
    const WaveTerms t = termsOf(v);
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < v.f.width; ++x)
            MP_EffectFullPixel(v.f, tp.params, WaveDistortRows::Shapes, x, y, [&](MP_float3, size_t) {
                MP_float3 e{0.0f, 0.0f, 0.0f};
                waveColour(v, t, x, y, e);
                return e;
            });
}

// One row of the fast pass in three sweeps (sample positions, samples, the
// rest): the same steps as waveColour, but short loops whose pixels the
// processor can overlap. The row arrays hold 6 floats per pixel.
void waveRow(const WaveVars& v, const WaveTerms& t, int y, float* rowBuf)
{
    const int width = v.f.width;
    float* sxs = rowBuf;
    float* sys = rowBuf + width;
    float* rs = rowBuf + 2 * (size_t)width;  // R per pixel (3), then S
    float* ss = rowBuf + 5 * (size_t)width;
    const float w = t.w, h = t.h, fy = (float)y;
    for (int x = 0; x < width; ++x) {
        const float fx = (float)x;
        sxs[x] = w * (0.5f + v.iz * ((fx + t.wax * sinT(t.kx * (fx + fy + t.a50))) / w - 0.5f));
        sys[x] = h * (0.5f + v.iz * ((fy + t.hay * cosT(t.ky * (fy - fx - t.a67))) / h - 0.5f));
    }
    for (int x = 0; x < width; ++x) {
        const float sx = sxs[x], sy = sys[x];
        // The positions are done with: their place marks the pixels inside.
        sxs[x] = MP_geoInside(sx, sy, w, h) ? 1.0f : 0.0f;
        if (sxs[x] == 0.0f)
            continue;
        const MP_float3 R = MP_tex2D16intBilinear(v.f.width, v.f.height, v.f.source, sx, sy);
        rs[3 * (size_t)x] = R.x, rs[3 * (size_t)x + 1] = R.y, rs[3 * (size_t)x + 2] = R.z;
        ss[x] = v.lumr * R.x + v.lumg * R.y + v.lumb * R.z;
    }
    uint16_t* out = v.f.destination + (size_t)y * (size_t)width * 3u;
    for (int x = 0; x < width; ++x, out += 3) {
        // Outside the picture: black.
        if (sxs[x] == 0.0f) {
            out[0] = out[1] = out[2] = 0;
            continue;
        }
        const float S = ss[x];
        const float fx = (float)x;
        const MP_float3 R{rs[3 * (size_t)x], rs[3 * (size_t)x + 1], rs[3 * (size_t)x + 2]};
        const float U = fx + t.w01 * S, V = fy - t.h01 * S;
        const float X2 = w * (0.5f + v.iz * ((U + t.wax15 * sinT(t.kx3 * (U + V + t.a21))) / w - 0.5f));
        const float Y2 = h * (0.5f + v.iz * ((V + t.hay15 * cosT(t.ky3 * (V - U - t.a25))) / h - 0.5f));
        const float q = 1.0f - 0.5f * std::fabs(sinT(t.kx17 * (X2 + Y2 - t.a13)) + cosT(t.ky21 * (Y2 - X2 + t.a19)));
        const float q2 = q * q;
        const float g = 1.001f + 0.5f * (q2 * q2);
        const float k = MP_temp_table[MP_fxSat16(S * 65535.0f)];
        out[0] = MP_fxStoreClamped(R.x * (1.0f - k) + R.x * g * k);
        out[1] = MP_fxStoreClamped(R.y * (1.0f - k) + R.y * g * k);
        out[2] = MP_fxStoreClamped(R.z * (1.0f - k) + R.z * g * k);
    }
}

#ifdef HDRQ_WAVE_WIDE
// The same row eight pixels at a time. Every lane takes the scalar steps in
// the scalar order (IEEE single precision, no fused multiply-add), so the
// results are the same bits; the lanes remove the data-dependent branches,
// overlap the divisions and gather the sample's four texels at once.
namespace wide {

HDRQ_WAVE_AVX2 inline __m256 all(float v) { return _mm256_set1_ps(v); }

// trunc(phi * 65535 / 2 pi) modulo 65536. The truncating conversion gives
// 0x80000000 for NaN and for values beyond the int range; its low 16 bits
// are 0, the entry the scalar index reads there.
HDRQ_WAVE_AVX2 inline __m256i tableIndex(__m256 phi)
{
    const __m256 v = _mm256_div_ps(_mm256_mul_ps(phi, all(65535.0f)), all(6.2831855f));
    return _mm256_and_si256(_mm256_cvttps_epi32(v), _mm256_set1_epi32(0xFFFF));
}
HDRQ_WAVE_AVX2 inline __m256 lookup(const float* table, __m256 phi)
{
    return _mm256_i32gather_ps(table, tableIndex(phi), 4);
}

// side * (0.5 + iz * ((p + amp * wave) / side - 0.5))
HDRQ_WAVE_AVX2 inline __m256 displace(__m256 p, __m256 amp, __m256 wave, __m256 side, __m256 iz)
{
    const __m256 r = _mm256_div_ps(_mm256_add_ps(p, _mm256_mul_ps(amp, wave)), side);
    return _mm256_mul_ps(side, _mm256_add_ps(all(0.5f), _mm256_mul_ps(iz, _mm256_sub_ps(r, all(0.5f)))));
}

// MP_fxStoreClamped lane by lane: 65535 above 1, 0 below 0 or NaN, else the
// truncation of 65535 c (which fits, c being at most 1 there).
HDRQ_WAVE_AVX2 inline __m256i storeClamped(__m256 c)
{
    const __m256 above = _mm256_cmp_ps(c, all(1.0f), _CMP_GT_OQ);
    const __m256 notBelow = _mm256_cmp_ps(c, all(0.0f), _CMP_GE_OQ);
    const __m256i v = _mm256_and_si256(_mm256_castps_si256(notBelow),
                                       _mm256_cvttps_epi32(_mm256_mul_ps(all(65535.0f), c)));
    return _mm256_blendv_epi8(v, _mm256_set1_epi32(65535), _mm256_castps_si256(above));
}

// MP_fxSat16 lane by lane: 0 unless above 0 (NaN too), 65535 from 65535 on.
HDRQ_WAVE_AVX2 inline __m256i sat16(__m256 x)
{
    const __m256 positive = _mm256_cmp_ps(x, all(0.0f), _CMP_GT_OQ);
    return _mm256_and_si256(_mm256_castps_si256(positive), _mm256_cvttps_epi32(_mm256_min_ps(x, all(65535.0f))));
}

// One channel of MP_tex2D16intBilinear for positions inside the picture:
// the vertical step of both columns (>> 14), then the horizontal one. All
// values and weights are non-negative and the products stay below 2^30, so
// 32-bit lanes give the 64-bit form's result.
HDRQ_WAVE_AVX2 inline __m256 bilinearChannel(__m256i t00, __m256i t10, __m256i t01, __m256i t11, __m256i wx,
                                             __m256i wy)
{
    const __m256i full = _mm256_set1_epi32(16384);
    const __m256i wy0 = _mm256_sub_epi32(full, wy), wx0 = _mm256_sub_epi32(full, wx);
    const __m256i a0 =
        _mm256_srai_epi32(_mm256_add_epi32(_mm256_mullo_epi32(t01, wy), _mm256_mullo_epi32(t00, wy0)), 14);
    const __m256i a1 =
        _mm256_srai_epi32(_mm256_add_epi32(_mm256_mullo_epi32(t11, wy), _mm256_mullo_epi32(t10, wy0)), 14);
    const __m256i r =
        _mm256_srai_epi32(_mm256_add_epi32(_mm256_mullo_epi32(a1, wx), _mm256_mullo_epi32(a0, wx0)), 14);
    return _mm256_mul_ps(_mm256_cvtepi32_ps(r), all(MP_UNIT16));
}

// The three channels of the texels at value index i (pixel index x 3): red
// and green from one 32-bit load, green and blue from the next, so no load
// reaches past the last pixel's blue.
struct Texels {
    __m256i r, g, b;
};
HDRQ_WAVE_AVX2 inline Texels texels(const uint16_t* src, __m256i i)
{
    const __m256i lo = _mm256_i32gather_epi32(reinterpret_cast<const int*>(src), i, 2);
    const __m256i hi =
        _mm256_i32gather_epi32(reinterpret_cast<const int*>(src), _mm256_add_epi32(i, _mm256_set1_epi32(1)), 2);
    const __m256i low16 = _mm256_set1_epi32(0xFFFF);
    return Texels{_mm256_and_si256(lo, low16), _mm256_srli_epi32(lo, 16), _mm256_srli_epi32(hi, 16)};
}

// Cell and 14-bit weight of one axis for positions inside 0..n (clampedAxis
// there); lanes outside get some cell inside the picture and are dropped.
struct Cells {
    __m256i c0, c1, w;
};
HDRQ_WAVE_AVX2 inline Cells cells(__m256 p, int n)
{
    const __m256i i = _mm256_cvttps_epi32(p);
    const __m256 f = _mm256_sub_ps(p, _mm256_cvtepi32_ps(i));
    const __m256i last = _mm256_set1_epi32(n - 1);
    const __m256i c0 = _mm256_min_epi32(_mm256_max_epi32(i, _mm256_setzero_si256()), last);
    return Cells{c0, _mm256_min_epi32(_mm256_add_epi32(c0, _mm256_set1_epi32(1)), last),
                 _mm256_cvttps_epi32(_mm256_mul_ps(f, all(16384.0f)))};
}

// Byte shuffles that interleave eight red, green and blue 16-bit values
// into the 24 values of eight pixels: for each 16-byte block of the output
// and each channel, where its values go (0x80: zero).
struct Interleave {
    alignas(16) uint8_t m[3][3][16];  // [block][channel]
};
constexpr Interleave makeInterleave()
{
    Interleave t{};
    for (int o = 0; o < 3; ++o)
        for (int c = 0; c < 3; ++c)
            for (int p = 0; p < 8; ++p) {
                const int e = 8 * o + p, pixel = e / 3;
                const bool mine = e % 3 == c;
                t.m[o][c][2 * p] = mine ? (uint8_t)(2 * pixel) : 0x80;
                t.m[o][c][2 * p + 1] = mine ? (uint8_t)(2 * pixel + 1) : 0x80;
            }
    return t;
}
constexpr Interleave kInterleave = makeInterleave();

// Eight pixels' channels (0..65535 in 32-bit lanes) to out[0..23].
HDRQ_WAVE_AVX2 inline void storeInterleaved(uint16_t* out, const __m256i e[3])
{
    __m128i v[3];
    for (int c = 0; c < 3; ++c)
        v[c] = _mm_packus_epi32(_mm256_castsi256_si128(e[c]), _mm256_extracti128_si256(e[c], 1));
    for (int o = 0; o < 3; ++o) {
        const __m128i* m = reinterpret_cast<const __m128i*>(kInterleave.m[o]);
        const __m128i block = _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(v[0], _mm_load_si128(m)),
                                                        _mm_shuffle_epi8(v[1], _mm_load_si128(m + 1))),
                                           _mm_shuffle_epi8(v[2], _mm_load_si128(m + 2)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8 * o), block);
    }
}

HDRQ_WAVE_AVX2 inline __m256 columns(int x0)
{
    return _mm256_cvtepi32_ps(_mm256_add_epi32(_mm256_set1_epi32(x0), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7)));
}

// A row goes in chunks whose arrays stay in the first-level cache. Each
// chunk runs in short sweeps (positions, samples, glint phase, colours):
// the steps of one pixel form a long chain of divisions and table reads,
// and short loops let the processor overlap many pixels' chains.
constexpr int kChunk = 256;

struct Chunk {
    alignas(32) float sx[kChunk];
    alignas(32) float sy[kChunk];
    alignas(32) float inside[kChunk];  // all bits set inside, 0 outside
    alignas(32) float r[kChunk];
    alignas(32) float g[kChunk];
    alignas(32) float b[kChunk];
    alignas(32) float s[kChunk];  // luminance of the sample
    alignas(32) float x2[kChunk];
    alignas(32) float y2[kChunk];
};

HDRQ_WAVE_AVX2 void row(const WaveVars& v, const WaveTerms& t, int y, Chunk& c)
{
    const int width = v.f.width, height = v.f.height;
    const uint16_t* src = v.f.source;
    const __m256 w = all(t.w), h = all(t.h), fy = all((float)y), iz = all(v.iz), zero = all(0.0f);
    const __m256i lastX = _mm256_set1_epi32(width - 1), lastY = _mm256_set1_epi32(height > 1 ? height - 2 : 0);
    const size_t rowValues = height > 1 ? (size_t)width * 3u : 0;
    // The gathered sample indexes values with 32-bit lanes.
    const bool gatherSample = (uint64_t)width * (uint64_t)height * 3u < 0x7FFFFFF0u;
    alignas(32) int32_t cellX[8], cellY[8];
    alignas(32) int32_t ch[3][8];
    uint16_t* out = v.f.destination + (size_t)y * (size_t)width * 3u;
    for (int x0 = 0; x0 < width; x0 += kChunk) {
        const int n = width - x0 < kChunk ? width - x0 : kChunk;
        const int np = (n + 7) & ~7;
        // Sample positions and the inside test.
        for (int i = 0; i < np; i += 8) {
            const __m256 fx = columns(x0 + i);
            const __m256 s = lookup(MP_temp2_table,
                                    _mm256_mul_ps(all(t.kx), _mm256_add_ps(_mm256_add_ps(fx, fy), all(t.a50))));
            const __m256 co = lookup(MP_temp3_table,
                                     _mm256_mul_ps(all(t.ky), _mm256_sub_ps(_mm256_sub_ps(fy, fx), all(t.a67))));
            const __m256 sx = displace(fx, all(t.wax), s, w, iz);
            const __m256 sy = displace(fy, all(t.hay), co, h, iz);
            const __m256 inside = _mm256_and_ps(
                _mm256_and_ps(_mm256_cmp_ps(sx, zero, _CMP_GE_OQ), _mm256_cmp_ps(sx, w, _CMP_LT_OQ)),
                _mm256_and_ps(_mm256_cmp_ps(sy, zero, _CMP_GE_OQ), _mm256_cmp_ps(sy, h, _CMP_LT_OQ)));
            _mm256_store_ps(c.sx + i, sx);
            _mm256_store_ps(c.sy + i, sy);
            _mm256_store_ps(c.inside + i, inside);
            // The sample rows wander across the picture with the wave, so
            // the processor cannot guess them: ask for the cells now.
            const __m256i none = _mm256_setzero_si256();
            const __m256i cx = _mm256_min_epi32(_mm256_max_epi32(_mm256_cvttps_epi32(sx), none), lastX);
            const __m256i cy = _mm256_min_epi32(_mm256_max_epi32(_mm256_cvttps_epi32(sy), none), lastY);
            _mm256_store_si256(reinterpret_cast<__m256i*>(cellX), cx);
            _mm256_store_si256(reinterpret_cast<__m256i*>(cellY), cy);
            // Eight neighbouring pixels sample within about ten columns and
            // one row change: the first and the last lane's cells cover them.
            // Only the lower sample row: the upper one was the lower row of
            // the picture row before, and is still in the cache.
            for (int l = 0; l < 8; l += 7) {
                const uint16_t* p = src + ((size_t)cellY[l] * (size_t)width + (size_t)cellX[l]) * 3u;
                __builtin_prefetch(p + rowValues);
            }
        }
        // Samples (black outside) and their luminance.
        for (int i = 0; i < np; i += 8) {
            const __m256 inside = _mm256_load_ps(c.inside + i);
            __m256 Rx, Ry, Rz;
            if (gatherSample) {
                const Cells cx = cells(_mm256_load_ps(c.sx + i), width), cy = cells(_mm256_load_ps(c.sy + i), height);
                const __m256i row0 = _mm256_mullo_epi32(cy.c0, _mm256_set1_epi32(width));
                const __m256i row1 = _mm256_mullo_epi32(cy.c1, _mm256_set1_epi32(width));
                const __m256i three = _mm256_set1_epi32(3);
                const Texels t00 = texels(src, _mm256_mullo_epi32(_mm256_add_epi32(row0, cx.c0), three));
                const Texels t10 = texels(src, _mm256_mullo_epi32(_mm256_add_epi32(row0, cx.c1), three));
                const Texels t01 = texels(src, _mm256_mullo_epi32(_mm256_add_epi32(row1, cx.c0), three));
                const Texels t11 = texels(src, _mm256_mullo_epi32(_mm256_add_epi32(row1, cx.c1), three));
                Rx = _mm256_and_ps(inside, bilinearChannel(t00.r, t10.r, t01.r, t11.r, cx.w, cy.w));
                Ry = _mm256_and_ps(inside, bilinearChannel(t00.g, t10.g, t01.g, t11.g, cx.w, cy.w));
                Rz = _mm256_and_ps(inside, bilinearChannel(t00.b, t10.b, t01.b, t11.b, cx.w, cy.w));
            } else {
                alignas(32) float rx[8], ry[8], rz[8];
                for (int l = 0; l < 8; ++l) {
                    MP_float3 R{0.0f, 0.0f, 0.0f};
                    if (i + l < n && c.inside[i + l] != 0.0f)
                        R = MP_tex2D16intBilinear(width, height, src, c.sx[i + l], c.sy[i + l]);
                    rx[l] = R.x, ry[l] = R.y, rz[l] = R.z;
                }
                Rx = _mm256_load_ps(rx), Ry = _mm256_load_ps(ry), Rz = _mm256_load_ps(rz);
            }
            _mm256_store_ps(c.r + i, Rx);
            _mm256_store_ps(c.g + i, Ry);
            _mm256_store_ps(c.b + i, Rz);
            _mm256_store_ps(c.s + i, _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(all(v.lumr), Rx),
                                                                 _mm256_mul_ps(all(v.lumg), Ry)),
                                                   _mm256_mul_ps(all(v.lumb), Rz)));
        }
        // The glint phase.
        for (int i = 0; i < np; i += 8) {
            const __m256 fx = columns(x0 + i);
            const __m256 S = _mm256_load_ps(c.s + i);
            const __m256 U = _mm256_add_ps(fx, _mm256_mul_ps(all(t.w01), S));
            const __m256 V = _mm256_sub_ps(fy, _mm256_mul_ps(all(t.h01), S));
            const __m256 s =
                lookup(MP_temp2_table, _mm256_mul_ps(all(t.kx3), _mm256_add_ps(_mm256_add_ps(U, V), all(t.a21))));
            const __m256 co =
                lookup(MP_temp3_table, _mm256_mul_ps(all(t.ky3), _mm256_sub_ps(_mm256_sub_ps(V, U), all(t.a25))));
            _mm256_store_ps(c.x2 + i, displace(U, all(t.wax15), s, w, iz));
            _mm256_store_ps(c.y2 + i, displace(V, all(t.hay15), co, h, iz));
        }
        // Glint, curve and colours.
        for (int i = 0; i < np; i += 8) {
            const __m256 X2 = _mm256_load_ps(c.x2 + i), Y2 = _mm256_load_ps(c.y2 + i);
            const __m256 s2 =
                lookup(MP_temp2_table, _mm256_mul_ps(all(t.kx17), _mm256_sub_ps(_mm256_add_ps(X2, Y2), all(t.a13))));
            const __m256 c2 =
                lookup(MP_temp3_table, _mm256_mul_ps(all(t.ky21), _mm256_add_ps(_mm256_sub_ps(Y2, X2), all(t.a19))));
            const __m256 absSum = _mm256_andnot_ps(all(-0.0f), _mm256_add_ps(s2, c2));
            const __m256 q = _mm256_sub_ps(all(1.0f), _mm256_mul_ps(all(0.5f), absSum));
            const __m256 q2 = _mm256_mul_ps(q, q);
            const __m256 g = _mm256_add_ps(all(1.001f), _mm256_mul_ps(all(0.5f), _mm256_mul_ps(q2, q2)));
            const __m256 k =
                _mm256_i32gather_ps(MP_temp_table, sat16(_mm256_mul_ps(_mm256_load_ps(c.s + i), all(65535.0f))), 4);
            const __m256 k1 = _mm256_sub_ps(all(1.0f), k);
            const __m256i keep = _mm256_castps_si256(_mm256_load_ps(c.inside + i));
            const __m256 R3[3] = {_mm256_load_ps(c.r + i), _mm256_load_ps(c.g + i), _mm256_load_ps(c.b + i)};
            __m256i e16[3];
            for (int c3 = 0; c3 < 3; ++c3) {
                const __m256 e = _mm256_add_ps(_mm256_mul_ps(R3[c3], k1), _mm256_mul_ps(_mm256_mul_ps(R3[c3], g), k));
                e16[c3] = _mm256_and_si256(keep, storeClamped(e));
            }
            if (n - i >= 8) {
                storeInterleaved(out, e16);
                out += 24;
                continue;
            }
            for (int c3 = 0; c3 < 3; ++c3)
                _mm256_store_si256(reinterpret_cast<__m256i*>(ch[c3]), e16[c3]);
            for (int l = 0; l < n - i; ++l, out += 3) {
                out[0] = (uint16_t)ch[0][l];
                out[1] = (uint16_t)ch[1][l];
                out[2] = (uint16_t)ch[2][l];
            }
        }
    }
}

}  // namespace wide
#endif

void MP_Task_calcPixelWaveDistortReduced(TaskFuncParams tp)
{
    MP_CleanVectorState();
    const WaveVars& v = *(const WaveVars*)tp.vars;
    const WaveTerms t = termsOf(v);
#ifdef HDRQ_WAVE_WIDE
    if (v.wide) {
        wide::Chunk chunk;
        for (int y = tp.first; y < tp.end; ++y)
            wide::row(v, t, y, chunk);
        return;
    }
#endif
    float* rowBuf = static_cast<float*>(MP_EffectAlloc(v.f.width, 6, 4));
    for (int y = tp.first; y < tp.end; ++y) {
        if (rowBuf) {
            waveRow(v, t, y, rowBuf);
            continue;
        }
        uint16_t* out = v.f.destination + (size_t)y * (size_t)v.f.width * 3u;
        for (int x = 0; x < v.f.width; ++x, out += 3) {
            MP_float3 e{0.0f, 0.0f, 0.0f};
            waveColour(v, t, x, y, e);
            out[0] = MP_fxStoreClamped(e.x);
            out[1] = MP_fxStoreClamped(e.y);
            out[2] = MP_fxStoreClamped(e.z);
        }
    }
    std::free(rowBuf);
}

// ---- glass pane ---------------------------------------------------------------------------------

struct GlassVars {
    MP_EffectFrameVars f;
    float c = 0.0f, b = 0.0f, lx = 0.0f, ly = 0.0f;
    const uint16_t* texture = nullptr;
    int tw = 0, th = 0;
};
GlassVars s_glass;

inline MP_float3 glassColour(const GlassVars& v, int x, int y)
{
    const float w = (float)v.f.width, h = (float)v.f.height;
    const float tx = ((float)x - w / 2.0f) * (float)v.tw * v.c / w;
    const float ty = ((float)y - h / 2.0f) * (float)v.th * v.c / h;
    const MP_float3 T = MP_tex2D16intBilinearSeemless(v.tw, v.th, v.texture, tx, ty);
    const float nx = 2.0f - 4.0f * T.x, ny = 2.0f - 4.0f * T.z;
    const float d = v.lx * nx + v.ly * ny + 1.0f;
    const float shade =
        d > 0.0f ? d / std::sqrt((nx * nx + ny * ny + 1.0f) * (v.lx * v.lx + v.ly * v.ly + 1.0f)) - 0.5f : -0.5f;
    const MP_float3 R = MP_tex2D16intBilinear(v.f.width, v.f.height, v.f.source,
                                              (float)x + 0.05f * w * v.b * (T.x - 0.5f),
                                              (float)y + 0.05f * h * v.b * (T.z - 0.5f));
    const float f = 1.0f + v.b * v.b * shade;
    return MP_float3{R.x * f, R.y * f, R.z * f};
}

void MP_Task_calcPixelGlasStruct(TaskFuncParams tp)
{
    MP_CleanVectorState();
    const GlassVars& v = *(const GlassVars*)tp.vars;
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < v.f.width; ++x)
            MP_EffectFullPixel(v.f, tp.params, GlasStructRows::Shapes, x, y,
                               [&](MP_float3, size_t) { return glassColour(v, x, y); });
}

void MP_Task_calcPixelGlasStructReduced(TaskFuncParams tp)
{
    MP_CleanVectorState();
    const GlassVars& v = *(const GlassVars*)tp.vars;
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < v.f.width; ++x) {
            uint16_t* out = v.f.destination + ((size_t)y * (size_t)v.f.width + (size_t)x) * 3;
            const MP_float3 e = glassColour(v, x, y);
            out[0] = MP_fxStoreClamped(e.x);
            out[1] = MP_fxStoreClamped(e.y);
            out[2] = MP_fxStoreClamped(e.z);
        }
}

}  // namespace

namespace {
std::atomic<bool> s_waveWideAllowed{true};
}

bool MP_geoWaveAllowWideRows(bool allowed) { return s_waveWideAllowed.exchange(allowed); }

bool MP_geoWaveWideRows()
{
#ifdef HDRQ_WAVE_WIDE
    return MP_WideRows() && s_waveWideAllowed.load();
#else
    return false;
#endif
}

int MP_calcPixelWaveDistort(unsigned int width, unsigned int height, unsigned short* source,
                            unsigned short* destination, unsigned int, unsigned int dbpp, MP_Params* params)
{
    using namespace WaveDistortRows;
    if (!MP_geoArgsValid(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    WaveVars& v = s_wave;
    v = WaveVars{};
    v.fx = 6.0f * 3.1415927f * MP_geoSlider(params, HorizontalFrequency);
    v.fy = 6.0f * 3.1415927f * MP_geoSlider(params, VerticalFrequency);
    v.ax = 0.1f * MP_geoSlider(params, HorizontalAmplitude);
    v.ay = 0.1f * MP_geoSlider(params, VerticalAmplitude);
    v.iz = 1.0f / (1.0f + MP_geoSlider(params, Zoom));
    v.a = MP_fxSlider(params->anim_count);
    v.lumr = params->lumr;
    v.lumg = params->lumg;
    v.lumb = params->lumb;
    v.wide = MP_geoWaveWideRows();
    const MP_GeoPlan plan{Shapes, Layer, 4, MP_TaskPre1_calcPixelWaveDistort, MP_Task_calcPixelWaveDistort,
                          MP_Task_calcPixelWaveDistortReduced, true};
    return MP_geoRunPlan(plan, v.f, &v, w, h, source, destination, dbpp, params);
}

int MP_calcPixelGlasStruct(unsigned int width, unsigned int height, unsigned short* source,
                           unsigned short* destination, unsigned int, unsigned int dbpp, MP_Params* params)
{
    using namespace GlasStructRows;
    if (!MP_geoArgsValid(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    // The relief must be a 16-bit RGB texture of at least one pixel.
    const void* texture = MP_UI_GetTexturePointer(kGlassSlot);
    const int tw = MP_UI_GetTextureSizeX(kGlassSlot), th = MP_UI_GetTextureSizeY(kGlassSlot);
    if (!texture || tw < 1 || th < 1 || MP_UI_GetTextureItemsize(kGlassSlot) != 6)
        return -1;
    GlassVars& v = s_glass;
    v = GlassVars{};
    v.c = 2.5f * MP_geoSlider(params, Structure) + 0.1f;
    v.b = MP_geoSlider(params, Refraction);
    v.lx = MP_geoValue(params, LightSource, 0) - 0.5f;
    v.ly = MP_geoValue(params, LightSource, 1) - 0.5f;
    v.texture = static_cast<const uint16_t*>(texture);
    v.tw = tw;
    v.th = th;
    const MP_GeoPlan plan{Shapes, Layer, 4, nullptr, MP_Task_calcPixelGlasStruct, MP_Task_calcPixelGlasStructReduced,
                          true};
    return MP_geoRunPlan(plan, v.f, &v, w, h, source, destination, dbpp, params);
}
