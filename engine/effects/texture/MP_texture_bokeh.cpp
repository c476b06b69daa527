// "Bokeh" and "Licht-Bokeh": every pixel of a reduced copy of the picture
// gathers its neighbours through the shape of a turned aperture texture,
// each neighbour weighed by the aperture and by a power of its luminance, so
// bright points spread into the aperture's shape. The reduced bokeh is
// sampled back up and blended with the full-size picture; the light bokeh
// adds it like light.
#include <cmath>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define HDRQ_BOKEH_AVX 1
#else
#define HDRQ_BOKEH_AVX 0
#endif

#include "blocks/MP_calc_rotate.h"
#include "blocks/MP_calc_zoom.h"
#include "effects/texture/MP_texture_drivers.h"
#include "effects/geometry/MP_geometry.h"
#include "effects/texture/MP_texture.h"
#include "effects/texture/MP_texture_rows.h"

namespace {

struct BokehVars {
    MP_EffectFrameVars f;  // full size: source, destination, blend
    bool light = false;
    int rw = 0, rh = 0;    // reduced size
    float factor = 0.0f;   // diameter factor
    float gamma = 0.0f, lambda = 1.0f, share = 0.0f, sat = 0.0f;
    int tw = 0, th = 0;
    const unsigned char* mask = nullptr;  // tw x th values, th left and th right extents
    const uint16_t* reduced = nullptr;
    uint16_t* bokeh = nullptr;
    float* glow = nullptr;                // four planes of rw x rh values: red, green, blue, weight
    // The reduced column every full-size column samples: it depends on x
    // alone, so it is found once per run instead of once per pixel.
    MP_interpol_detail::Axis* columns = nullptr;
};

// The planes of the glow block.
struct GlowPlanes {
    const float *r, *g, *b, *w;
};
inline GlowPlanes planesOf(const BokehVars& v)
{
    const size_t n = (size_t)v.rw * (size_t)v.rh;
    return GlowPlanes{v.glow, v.glow + n, v.glow + 2 * n, v.glow + 3 * n};
}
BokehVars s_bokeh;

void MP_TaskPre1_bokehTables(TaskFuncParams tp)
{
    const BokehVars& v = *(const BokehVars*)tp.vars;
    for (int k = tp.first; k < tp.end; ++k) {
        const float u = (float)k / 65535.0f;
        MP_temp_table[k] = std::pow(u, v.gamma);
        if (v.light)
            MP_temp2_table[k] = std::pow(u, v.lambda);
    }
}
void MP_TaskPre1_calcPixelBokehBlur(TaskFuncParams tp) { MP_TaskPre1_bokehTables(tp); }
void MP_TaskPre1_calcPixelBokehLight(TaskFuncParams tp) { MP_TaskPre1_bokehTables(tp); }

void MP_TaskPre2_bokehGlow(TaskFuncParams tp)
{
    const BokehVars& v = *(const BokehVars*)tp.vars;
    const size_t n = (size_t)v.rw * (size_t)v.rh;
    float* gr = v.glow;
    float* gg = gr + n;
    float* gb = gg + n;
    float* gw = gb + n;
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < v.rw; ++x) {
            const size_t i = (size_t)y * (size_t)v.rw + (size_t)x;
            const uint16_t* px = v.reduced + i * 3;
            gr[i] = (float)px[0];
            gg[i] = (float)px[1];
            gb[i] = (float)px[2];
            gw[i] = MP_temp_table[MP_EffectLuminance(px, nullptr, tp.params)];
        }
}
void MP_TaskPre2_calcPixelBokehBlur(TaskFuncParams tp) { MP_TaskPre2_bokehGlow(tp); }
void MP_TaskPre2_calcPixelBokehLight(TaskFuncParams tp) { MP_TaskPre2_bokehGlow(tp); }

// One reduced pixel of the bokeh.
void bokehPixel(const BokehVars& v, MP_Params* params, int x, int y)
{
    const int W = v.rw, H = v.rh, tw = v.tw;
    const size_t i = (size_t)y * (size_t)W + (size_t)x;
    const uint16_t* src = v.reduced + i * 3;
    uint16_t* out = v.bokeh + i * 3;
    float E = 1.0f;
    if (params->geometry_needed != 0)
        E = MP_calcGeometryMethodOpacity(x, y, W, H, BokehBlurRows::Shapes, params);
    if (!(E > 0.0f))
        E = 0.0f;
    const int D = MP_fxSatInt((float)tw * E * E * v.factor) & ~1;
    if (D <= 1) {
        out[0] = src[0];
        out[1] = src[1];
        out[2] = src[2];
        return;
    }
    const int J = D / 2;
    const int j0 = J - y > 0 ? J - y : 0, j1 = D < H + J - y ? D : H + J - y;
    const int k0 = J - x > 0 ? J - x : 0, k1 = D < W + J - x ? D : W + J - x;
    const float O = (float)tw / (float)D, M = (float)v.th / (float)D;
    const int R = (int)(65536.0f * O);
    const int64_t V = R > 0 ? (int64_t)(2147483648.0 / (double)R) : 0;
    const int S = (int)((float)k0 * O), U = (int)((float)k1 * O);
    const unsigned char* left = v.mask + (size_t)tw * (size_t)v.th;
    const unsigned char* right = left + v.th;
    const GlowPlanes gp = planesOf(v);
    float sr = 0.0f, sg = 0.0f, sb = 0.0f, sw = 0.0f;
    for (int j = j0; j < j1; ++j) {
        int t = (int)((float)j * M);
        t = t < v.th ? t : v.th - 1;
        if (left[t] >= tw)
            continue;
        int ks = k0, cs = S;
        if (S < left[t]) {
            ks = k0 + (int)(((int64_t)(left[t] - S) * V) >> 15);
            cs = (int)((float)ks * O);
        }
        int ke = k1;
        if (right[t] < U)
            ke = k1 - (int)(((int64_t)(U - right[t]) * V) >> 15);
        const unsigned char* mrow = v.mask + (size_t)t * (size_t)tw;
        const int64_t rowBase = (int64_t)(y - J + j) * W + (x - J);
        const int64_t base = (int64_t)cs * 65536;
        for (int k = ks; k < ke; ++k) {
            int c = (int)((base + (int64_t)(k - ks) * R) >> 16);
            c = c < tw ? c : tw - 1;
            const int64_t g = rowBase + k;
            const float wgt = (float)mrow[c] * gp.w[g];
            sw += wgt;
            sr += wgt * gp.r[g];
            sg += wgt * gp.g[g];
            sb += wgt * gp.b[g];
        }
    }
    MP_float3 b;
    if (sw > 0.0f) {
        const float d = sw * 65535.0f;
        b = MP_float3{sr / d, sg / d, sb / d};
    } else {
        b = MP_fxLoad(src);
    }
    if (E < 1.0f)
        b = MP_calcGeometryMethodBlend(MP_fxLoad(src), b, E);
    out[0] = MP_fxStoreClamped(b.x);
    out[1] = MP_fxStoreClamped(b.y);
    out[2] = MP_fxStoreClamped(b.z);
}

// Neighbouring pixels whose aperture lies wholly inside the picture in x
// read the same mask texels at neighbouring glow values, so they are
// gathered together, one lane per pixel, every lane adding the same
// products in the same order as bokehPixel.
constexpr int kLanes = 8;    // SSE2: two registers of four
constexpr int kWide = 16;    // AVX: two registers of eight
constexpr int kWidest = 32;  // AVX-512: two registers of sixteen

// The aperture of diameter D (at full opacity) of a pixel whose aperture
// lies inside the picture in x (k0 = 0, k1 = D), row by row: the mask row
// and the first and end offset, the texel column of the first offset.
struct ApertureRows {
    int J = 0, j0 = 0, j1 = 0;
    float O = 0.0f, M = 0.0f;
    int R = 0;
    int64_t V = 0;
    int S = 0, U = 0;
    const unsigned char* left = nullptr;
    const unsigned char* right = nullptr;
};

inline ApertureRows apertureRows(const BokehVars& v, int y, int D)
{
    ApertureRows a;
    const int H = v.rh, tw = v.tw;
    a.J = D / 2;
    a.j0 = a.J - y > 0 ? a.J - y : 0;
    a.j1 = D < H + a.J - y ? D : H + a.J - y;
    a.O = (float)tw / (float)D;
    a.M = (float)v.th / (float)D;
    a.R = (int)(65536.0f * a.O);
    a.V = a.R > 0 ? (int64_t)(2147483648.0 / (double)a.R) : 0;
    a.S = (int)((float)0 * a.O);
    a.U = (int)((float)D * a.O);
    a.left = v.mask + (size_t)tw * (size_t)v.th;
    a.right = a.left + v.th;
    return a;
}

// Row j of the aperture: false when the mask row is empty, else the mask
// row, the offsets ks..ke and the texel base of ks.
inline bool apertureRow(const BokehVars& v, const ApertureRows& a, int D, int j, const unsigned char*& mrow, int& ks,
                        int& ke, int64_t& base)
{
    const int tw = v.tw;
    int t = (int)((float)j * a.M);
    t = t < v.th ? t : v.th - 1;
    if (a.left[t] >= tw)
        return false;
    int cs = a.S;
    ks = 0;
    if (a.S < a.left[t]) {
        ks = (int)(((int64_t)(a.left[t] - a.S) * a.V) >> 15);
        cs = (int)((float)ks * a.O);
    }
    ke = D;
    if (a.right[t] < a.U)
        ke = D - (int)(((int64_t)(a.U - a.right[t]) * a.V) >> 15);
    mrow = v.mask + (size_t)t * (size_t)tw;
    base = (int64_t)cs * 65536;
    return true;
}

// Writes count gathered pixels from x on from their sums.
void finishLanes(const BokehVars& v, int x, int y, const float* sr, const float* sg, const float* sb, const float* sw,
                 int count)
{
    for (int p = 0; p < count; ++p) {
        const size_t i = (size_t)y * (size_t)v.rw + (size_t)(x + p);
        const uint16_t* src = v.reduced + i * 3;
        uint16_t* out = v.bokeh + i * 3;
        MP_float3 b;
        if (sw[p] > 0.0f) {
            const float d = sw[p] * 65535.0f;
            b = MP_float3{sr[p] / d, sg[p] / d, sb[p] / d};
        } else {
            b = MP_fxLoad(src);
        }
        out[0] = MP_fxStoreClamped(b.x);
        out[1] = MP_fxStoreClamped(b.y);
        out[2] = MP_fxStoreClamped(b.z);
    }
}

#if defined(__SSE2__)
// kLanes neighbouring reduced pixels x .. x + kLanes - 1 of row y.
void bokehLanes(const BokehVars& v, int x, int y, int D)
{
    const ApertureRows a = apertureRows(v, y, D);
    const int tw = v.tw;
    const GlowPlanes gp = planesOf(v);
    __m128 sr0 = _mm_setzero_ps(), sg0 = sr0, sb0 = sr0, sw0 = sr0;
    __m128 sr1 = sr0, sg1 = sr0, sb1 = sr0, sw1 = sr0;
    for (int j = a.j0; j < a.j1; ++j) {
        const unsigned char* mrow;
        int ks, ke;
        int64_t base;
        if (!apertureRow(v, a, D, j, mrow, ks, ke, base))
            continue;
        const int64_t rowBase = (int64_t)(y - a.J + j) * v.rw + (x - a.J);
        for (int k = ks; k < ke; ++k) {
            int c = (int)((base + (int64_t)(k - ks) * a.R) >> 16);
            c = c < tw ? c : tw - 1;
            const int64_t g = rowBase + k;
            const __m128 m = _mm_set1_ps((float)mrow[c]);
            const __m128 w0 = _mm_mul_ps(m, _mm_loadu_ps(gp.w + g));
            const __m128 w1 = _mm_mul_ps(m, _mm_loadu_ps(gp.w + g + 4));
            sw0 = _mm_add_ps(sw0, w0);
            sw1 = _mm_add_ps(sw1, w1);
            sr0 = _mm_add_ps(sr0, _mm_mul_ps(w0, _mm_loadu_ps(gp.r + g)));
            sr1 = _mm_add_ps(sr1, _mm_mul_ps(w1, _mm_loadu_ps(gp.r + g + 4)));
            sg0 = _mm_add_ps(sg0, _mm_mul_ps(w0, _mm_loadu_ps(gp.g + g)));
            sg1 = _mm_add_ps(sg1, _mm_mul_ps(w1, _mm_loadu_ps(gp.g + g + 4)));
            sb0 = _mm_add_ps(sb0, _mm_mul_ps(w0, _mm_loadu_ps(gp.b + g)));
            sb1 = _mm_add_ps(sb1, _mm_mul_ps(w1, _mm_loadu_ps(gp.b + g + 4)));
        }
    }
    alignas(16) float sr[kLanes], sg[kLanes], sb[kLanes], sw[kLanes];
    _mm_store_ps(sr, sr0);
    _mm_store_ps(sr + 4, sr1);
    _mm_store_ps(sg, sg0);
    _mm_store_ps(sg + 4, sg1);
    _mm_store_ps(sb, sb0);
    _mm_store_ps(sb + 4, sb1);
    _mm_store_ps(sw, sw0);
    _mm_store_ps(sw + 4, sw1);
    finishLanes(v, x, y, sr, sg, sb, sw, kLanes);
}
#endif

#if HDRQ_BOKEH_AVX
// kWide neighbouring reduced pixels on processors with AVX: the same
// single-precision products and sums (no fused multiply-add), eight lanes
// to a register.
__attribute__((target("avx"))) void bokehWide(const BokehVars& v, int x, int y, int D)
{
    const ApertureRows a = apertureRows(v, y, D);
    const int tw = v.tw;
    const GlowPlanes gp = planesOf(v);
    __m256 sr0 = _mm256_setzero_ps(), sg0 = sr0, sb0 = sr0, sw0 = sr0;
    __m256 sr1 = sr0, sg1 = sr0, sb1 = sr0, sw1 = sr0;
    for (int j = a.j0; j < a.j1; ++j) {
        const unsigned char* mrow;
        int ks, ke;
        int64_t base;
        if (!apertureRow(v, a, D, j, mrow, ks, ke, base))
            continue;
        const int64_t rowBase = (int64_t)(y - a.J + j) * v.rw + (x - a.J);
        for (int k = ks; k < ke; ++k) {
            int c = (int)((base + (int64_t)(k - ks) * a.R) >> 16);
            c = c < tw ? c : tw - 1;
            const int64_t g = rowBase + k;
            const __m256 m = _mm256_set1_ps((float)mrow[c]);
            const __m256 w0 = _mm256_mul_ps(m, _mm256_loadu_ps(gp.w + g));
            const __m256 w1 = _mm256_mul_ps(m, _mm256_loadu_ps(gp.w + g + 8));
            sw0 = _mm256_add_ps(sw0, w0);
            sw1 = _mm256_add_ps(sw1, w1);
            sr0 = _mm256_add_ps(sr0, _mm256_mul_ps(w0, _mm256_loadu_ps(gp.r + g)));
            sr1 = _mm256_add_ps(sr1, _mm256_mul_ps(w1, _mm256_loadu_ps(gp.r + g + 8)));
            sg0 = _mm256_add_ps(sg0, _mm256_mul_ps(w0, _mm256_loadu_ps(gp.g + g)));
            sg1 = _mm256_add_ps(sg1, _mm256_mul_ps(w1, _mm256_loadu_ps(gp.g + g + 8)));
            sb0 = _mm256_add_ps(sb0, _mm256_mul_ps(w0, _mm256_loadu_ps(gp.b + g)));
            sb1 = _mm256_add_ps(sb1, _mm256_mul_ps(w1, _mm256_loadu_ps(gp.b + g + 8)));
        }
    }
    alignas(32) float sr[kWide], sg[kWide], sb[kWide], sw[kWide];
    _mm256_store_ps(sr, sr0);
    _mm256_store_ps(sr + 8, sr1);
    _mm256_store_ps(sg, sg0);
    _mm256_store_ps(sg + 8, sg1);
    _mm256_store_ps(sb, sb0);
    _mm256_store_ps(sb + 8, sb1);
    _mm256_store_ps(sw, sw0);
    _mm256_store_ps(sw + 8, sw1);
    _mm256_zeroupper();
    finishLanes(v, x, y, sr, sg, sb, sw, kWide);
}

bool hasAvx()
{
    static const bool avx = __builtin_cpu_supports("avx");
    return avx;
}

// kWidest neighbouring reduced pixels on processors with AVX-512: the same
// products and sums again, sixteen lanes to a register.
__attribute__((target("avx512f"))) void bokehWidest(const BokehVars& v, int x, int y, int D)
{
    const ApertureRows a = apertureRows(v, y, D);
    const int tw = v.tw;
    const GlowPlanes gp = planesOf(v);
    __m512 sr0 = _mm512_setzero_ps(), sg0 = sr0, sb0 = sr0, sw0 = sr0;
    __m512 sr1 = sr0, sg1 = sr0, sb1 = sr0, sw1 = sr0;
    for (int j = a.j0; j < a.j1; ++j) {
        const unsigned char* mrow;
        int ks, ke;
        int64_t base;
        if (!apertureRow(v, a, D, j, mrow, ks, ke, base))
            continue;
        const int64_t rowBase = (int64_t)(y - a.J + j) * v.rw + (x - a.J);
        for (int k = ks; k < ke; ++k) {
            int c = (int)((base + (int64_t)(k - ks) * a.R) >> 16);
            c = c < tw ? c : tw - 1;
            const int64_t g = rowBase + k;
            const __m512 m = _mm512_set1_ps((float)mrow[c]);
            const __m512 w0 = _mm512_mul_ps(m, _mm512_loadu_ps(gp.w + g));
            const __m512 w1 = _mm512_mul_ps(m, _mm512_loadu_ps(gp.w + g + 16));
            sw0 = _mm512_add_ps(sw0, w0);
            sw1 = _mm512_add_ps(sw1, w1);
            sr0 = _mm512_add_ps(sr0, _mm512_mul_ps(w0, _mm512_loadu_ps(gp.r + g)));
            sr1 = _mm512_add_ps(sr1, _mm512_mul_ps(w1, _mm512_loadu_ps(gp.r + g + 16)));
            sg0 = _mm512_add_ps(sg0, _mm512_mul_ps(w0, _mm512_loadu_ps(gp.g + g)));
            sg1 = _mm512_add_ps(sg1, _mm512_mul_ps(w1, _mm512_loadu_ps(gp.g + g + 16)));
            sb0 = _mm512_add_ps(sb0, _mm512_mul_ps(w0, _mm512_loadu_ps(gp.b + g)));
            sb1 = _mm512_add_ps(sb1, _mm512_mul_ps(w1, _mm512_loadu_ps(gp.b + g + 16)));
        }
    }
    alignas(64) float sr[kWidest], sg[kWidest], sb[kWidest], sw[kWidest];
    _mm512_store_ps(sr, sr0);
    _mm512_store_ps(sr + 16, sr1);
    _mm512_store_ps(sg, sg0);
    _mm512_store_ps(sg + 16, sg1);
    _mm512_store_ps(sb, sb0);
    _mm512_store_ps(sb + 16, sb1);
    _mm512_store_ps(sw, sw0);
    _mm512_store_ps(sw + 16, sw1);
    finishLanes(v, x, y, sr, sg, sb, sw, kWidest);
}

bool hasAvx512()
{
    static const bool avx512 = __builtin_cpu_supports("avx512f");
    return avx512;
}
#endif

// Task j of a stripe takes every n-th group of kWidest columns of its rows,
// starting at group (j + y) mod n in row y: the costly groups at the left
// and right edge (their pixels gathered one by one) go to another task in
// every row.
void MP_Task_bokeh(TaskFuncParams tp)
{
    const BokehVars& v = *(const BokehVars*)tp.vars;
    const int step = tp.count > 0 ? tp.count : 1;
    // Without masks every pixel has the full aperture; lanes whose aperture
    // stays inside the picture in x (k0 = 0 and k1 = D for all of them) are
    // gathered together, as many as the processor takes at a time.
    const int D = MP_fxSatInt((float)v.tw * 1.0f * 1.0f * v.factor) & ~1;
    const int J = D / 2;
    const bool lanes = tp.params->geometry_needed == 0 && D > 1;
#if HDRQ_BOKEH_AVX
    const bool wide = lanes && hasAvx();
    const bool widest = wide && hasAvx512();
#endif
    // Whether pixels x .. x + n - 1 all have their aperture inside in x.
    auto inside = [&](int x, int n) { return lanes && x >= J && x + n - 1 <= v.rw + J - D; };
    for (int y = tp.first; y < tp.end; ++y)
        for (int x0 = (int)(((int64_t)tp.index + y) % step) * kWidest; x0 < v.rw; x0 += step * kWidest) {
            const int x1 = x0 + kWidest < v.rw ? x0 + kWidest : v.rw;
            int x = x0;
#if HDRQ_BOKEH_AVX
            if (widest && x1 - x0 == kWidest && inside(x0, kWidest)) {
                bokehWidest(v, x0, y, D);
                continue;
            }
            if (wide)
                for (; x + kWide <= x1 && inside(x, kWide); x += kWide)
                    bokehWide(v, x, y, D);
#endif
#if defined(__SSE2__)
            for (; x + kLanes <= x1; x += kLanes)
                if (inside(x, kLanes))
                    bokehLanes(v, x, y, D);
                else
                    for (int e = x; e < x + kLanes; ++e)
                        bokehPixel(v, tp.params, e, y);
#endif
            for (; x < x1; ++x)
                bokehPixel(v, tp.params, x, y);
        }
}
void MP_Task_calcPixelBokehBlur(TaskFuncParams tp) { MP_Task_bokeh(tp); }
void MP_Task_calcPixelBokehLight(TaskFuncParams tp) { MP_Task_bokeh(tp); }

void blendPixel(const BokehVars& v, MP_Params* params, int x, int y, const MP_interpol_detail::Axis& Y)
{
    const int w = v.f.width, h = v.f.height;
    const size_t i = ((size_t)y * (size_t)w + (size_t)x) * 3;
    const MP_float3 o = MP_fxLoad(v.f.source + i);
    uint16_t* out = v.f.destination + i;
    float K = 1.0f, L = 0.0f;
    if (params->geometry_needed != 0) {
        K = MP_calcGeometryMethodOpacity(x, y, w, h, BokehBlurRows::Shapes, params);
        if (!(K > 0.0f)) {
            MP_fxStore3(out, o);
            return;
        }
        L = 1.0f - K;
    }
    const MP_float3 e = MP_interpol_detail::triple16(v.bokeh, v.rw, v.columns[x], Y);
    const float m = (e.x + e.y + e.z) * 0.3333f;
    const float ev[3] = {e.x, e.y, e.z}, ov[3] = {o.x, o.y, o.z};
    float t[3];
    for (int c = 0; c < 3; ++c) {
        const float cc = ev[c] * (1.0f - v.sat) + m * v.sat;
        const float vv = ov[c] * L + cc * K;
        if (v.light) {
            const float l = vv + (1.0f - vv) * ov[c] + vv * MP_temp2_table[MP_fxSat16(ov[c] * 65535.0f)];
            const float r = ov[c] * (1.0f - v.share) + l * v.share;
            t[c] = r < 1.0f ? r : 1.0f;
        } else {
            t[c] = vv;
        }
    }
    MP_float3 r = MP_calcLayerMethodOpacity(v.f.blend_mode, o, MP_float3{t[0], t[1], t[2]}, v.f.opacity);
    if (K < 1.0f)
        r = MP_calcGeometryMethodBlend(o, r, K);
    out[0] = MP_fxStoreClamped(r.x);
    out[1] = MP_fxStoreClamped(r.y);
    out[2] = MP_fxStoreClamped(r.z);
}

// Task j of a stripe takes the column blocks j, j + n, ... of its rows; a
// block spans whole cache lines of the destination, so tasks do not write
// into the same lines.
constexpr int kBlendBlock = 64;

void MP_TaskBlend_bokeh(TaskFuncParams tp)
{
    const BokehVars& v = *(const BokehVars*)tp.vars;
    const int step = tp.count > 0 ? tp.count : 1;
    for (int y = tp.first; y < tp.end; ++y) {
        const MP_interpol_detail::Axis Y =
            MP_interpol_detail::clampedAxis((float)y * (float)v.rh / (float)v.f.height, v.rh);
        for (int x0 = tp.index * kBlendBlock; x0 < v.f.width; x0 += step * kBlendBlock) {
            const int x1 = x0 + kBlendBlock < v.f.width ? x0 + kBlendBlock : v.f.width;
            for (int x = x0; x < x1; ++x)
                blendPixel(v, tp.params, x, y, Y);
        }
    }
}
void MP_TaskBlend_calcPixelBokehBlur(TaskFuncParams tp) { MP_TaskBlend_bokeh(tp); }
void MP_TaskBlend_calcPixelBokehLight(TaskFuncParams tp) { MP_TaskBlend_bokeh(tp); }

// Stripes of about 64 rows per thread; the tasks of a stripe share its rows
// and take every m-th column group each. With more than one thread a stripe
// has four tasks per thread, so a thread held up by other work on the
// machine leaves its share to the others. A message after every stripe
// reports its end row.
void interleavedPass(MP_TaskFunc fn, void* vars, MP_Params* params, int rows)
{
    int n = MP_UI_GetIdealThreadCount();
    if (n < 1)
        n = 1;
    int S = (int)((float)rows / (64.0f * (float)n));
    if (S < 1)
        S = 1;
    const int m = n > 1 ? 4 * n : 1;
    TaskFuncParams tp{};
    tp.params = params;
    tp.vars = vars;
    tp.count = m;
    for (int i = 1; i <= S; ++i) {
        int first = (int)((float)(i - 1) / (float)S * (float)rows), end = (int)((float)i / (float)S * (float)rows);
        first = first < rows ? first : rows;
        end = end < rows ? end : rows;
        if (i == S)
            end = rows;
        if (end <= first)
            continue;
        tp.first = first;
        tp.end = end;
        for (int j = 0; j < m; ++j) {
            tp.index = j;
            C_AddTask(fn, tp);
        }
        C_WaitTasks();
        C_AddMessage(_category, _progressstart + (float)end / (float)rows * _progressdelta);
    }
}

// The aperture mask: the turned texture's green upper bytes turned by half a
// turn, then per row the first and last column of value 9 or more.
void prepareMask(const uint16_t* turned, unsigned char* mask, int tw, int th)
{
    const int count = tw * th;
    for (int k = 0; k < count; ++k)
        mask[count - 1 - k] = (unsigned char)(turned[(size_t)k * 3 + 1] >> 8);
    unsigned char* left = mask + count;
    unsigned char* right = left + th;
    for (int m = 0; m < th; ++m) {
        int l = tw, r = 0;
        for (int c = 0; c < tw; ++c)
            if (mask[m * tw + c] >= 9) {
                if (l == tw)
                    l = c;
                r = c;
            }
        left[m] = (unsigned char)l;
        right[m] = (unsigned char)r;
    }
}

void MP_prepare_calcPixelBokehBlur(const uint16_t* turned, unsigned char* mask, int tw, int th)
{
    prepareMask(turned, mask, tw, th);
}
void MP_prepare_calcPixelBokehLight(const uint16_t* turned, unsigned char* mask, int tw, int th)
{
    prepareMask(turned, mask, tw, th);
}

int bokehDriver(bool light, unsigned int width, unsigned int height, unsigned short* source,
                unsigned short* destination, MP_Params* params)
{
    using namespace BokehBlurRows;
    if (!MP_geoArgsValid(width, height, source, destination, params))
        return -1;
    const int w = (int)width, h = (int)height;
    const int slot = light ? MP_texSlot(660, 677, params->p[Type][0]) : MP_texSlot(68, 99, params->p[Type][0]);
    MP_TexSlot tex;
    // The mask's extents are bytes: the aperture is at most 255 texels wide and
    // no taller than wide.
    if (!MP_texFetch(slot, 6, 1, 1, tex) || tex.width > 255 || tex.height > tex.width)
        return -1;
    const int tw = tex.width, th = tex.height;
    const float s = 0.2f * MP_geoSlider(params, Precision) + 0.3f;
    const int rw = (int)(s * (float)w), rh = (int)(s * (float)h);
    if (rw < 1 || rh < 1)
        return -1;
    uint16_t* turned = static_cast<uint16_t*>(std::calloc((size_t)tw * (size_t)th, 6));
    unsigned char* mask = static_cast<unsigned char*>(MP_EffectAlloc(tw, th + 2, 1));
    float* glow = static_cast<float*>(MP_EffectScratch(rw, rh, 16));
    uint16_t* reduced = MP_EffectAllocPicture(rw, rh, 6);
    uint16_t* bokeh = MP_EffectAllocPicture(rw, rh, 6);
    auto* columns = static_cast<MP_interpol_detail::Axis*>(
        MP_EffectAlloc(w, 1, (int64_t)sizeof(MP_interpol_detail::Axis)));
    auto release = [&] {
        std::free(turned);
        std::free(mask);
        std::free(reduced);
        std::free(bokeh);
        std::free(columns);
    };
    if (!turned || !mask || !glow || !reduced || !bokeh || !columns) {
        release();
        return -1;
    }
    const float angle = MP_geoSlider(params, Angle);
    if (MP_UI_RotateBuffer(tw, th, static_cast<unsigned short*>(tex.pixels), turned, 0, 1.0f - angle - 0.0166f, 0.0f,
                           0.0f, 0.5f, 0.5f) != 0) {
        release();
        return -1;
    }
    (light ? MP_prepare_calcPixelBokehLight : MP_prepare_calcPixelBokehBlur)(turned, mask, tw, th);
    MP_MT_zoomPreviewPicture(source, reduced, 0, 0, 0, 0, (float)rw, (float)rh, (float)rw, (float)w, (float)h, 0.0f,
                             0.0f, (float)w, (float)h);
    BokehVars& v = s_bokeh;
    v = BokehVars{};
    v.light = light;
    v.rw = rw;
    v.rh = rh;
    v.factor = MP_geoSlider(params, Blur) * MP_geoPreviewScale(params) * 5.0f * s;
    const float glowSlider = MP_geoSlider(params, Glow);
    v.gamma = (light ? 4.0f : 2.0f) * glowSlider;
    v.lambda = 9.0f * glowSlider + 1.0f;
    v.share = light ? glowSlider : 0.0f;
    v.sat = (1.0f - MP_geoSlider(params, Saturation)) * 2.0f - 1.0f;
    v.tw = tw;
    v.th = th;
    v.mask = mask;
    v.reduced = reduced;
    v.bokeh = bokeh;
    v.glow = glow;
    MP_EffectTablePass(light ? MP_TaskPre1_calcPixelBokehLight : MP_TaskPre1_calcPixelBokehBlur, &v, params);
    // Preparing the geometry row converts it in place: the full-size
    // preparation starts again from the row as it came.
    MP_TexRow geometry;
    std::memcpy(geometry.v, params->p[Shapes], sizeof geometry.v);
    if (MP_calcPrepareGeometry(rw, rh, Shapes, params) != 0) {
        release();
        return -1;
    }
    MP_EffectRowPrePass(light ? MP_TaskPre2_calcPixelBokehLight : MP_TaskPre2_calcPixelBokehBlur, &v, params, rh);
    interleavedPass(light ? MP_Task_calcPixelBokehLight : MP_Task_calcPixelBokehBlur, &v, params, rh);
    std::memcpy(params->p[Shapes], geometry.v, sizeof geometry.v);
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0) {
        release();
        return -1;
    }
    v.f.width = w;
    v.f.height = h;
    v.f.source = source;
    v.f.destination = destination;
    v.f.geometry_row = Shapes;
    MP_EffectSetBlend(v.f, params, Layer);
    for (int x = 0; x < w; ++x)
        columns[x] = MP_interpol_detail::clampedAxis((float)x * (float)rw / (float)w, rw);
    v.columns = columns;
    interleavedPass(light ? MP_TaskBlend_calcPixelBokehLight : MP_TaskBlend_calcPixelBokehBlur, &v, params, h);
    v.mask = nullptr;
    v.reduced = nullptr;
    v.bokeh = nullptr;
    v.glow = nullptr;
    v.columns = nullptr;
    release();
    return 0;
}

}  // namespace

int MP_calcPixelBokehBlur(unsigned int width, unsigned int height, unsigned short* source,
                          unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    return bokehDriver(false, width, height, source, destination, params);
}

int MP_calcPixelBokehLight(unsigned int width, unsigned int height, unsigned short* source,
                           unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    return bokehDriver(true, width, height, source, destination, params);
}
