// The non-local-means denoisers: "Entrauschen Luminance (HD)", its UHD and
// iterated forms and the classified variant compare luminance patches and
// average colours; "Entrauschen Chrominance (HD)" compares and averages each
// colour channel on its own.
//
// One core serves all of them: a diamond patch |dx| + |dy| <= K around the
// pixel and around every candidate of the diamond search window |ox| + |oy|
// <= L, a candidate weighing T[index] with index the Gaussian-weighted mean
// squared patch difference in 16-bit steps. Interior pixels take the whole
// diamond with weights prescaled once per task; near the border the patch and
// the window are cut so that every candidate's patch stays inside.
#include "effects/denoise/MP_denoise.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "effects/denoise/MP_denoise_drivers.h"
#include "core/kernelthreads.h"
#include "effects/denoise/MP_denoise_prepass.h"
#include "effects/denoise/MP_denoise_rows.h"
#include "effects/frame/MP_effect_args.h"
#include "effects/frame/MP_effect_frame.h"
#include "core/MP_widerows.h"

namespace {

float sliderValue(float v) { return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; }

constexpr int kMaxPatch = 5;
constexpr int kMaxSearch = 40;
constexpr int kMaxOffsets = 2 * kMaxPatch * kMaxPatch + 2 * kMaxPatch + 1;

struct NlmVars {
    MP_EffectFrameVars f;  // width, height, source, destination, blend mode, opacity
    float* pic;            // RGBL (stride 4) or RGB (stride 3) floats
    int stride;
    float h;
    int K, L;
    int splineRow, geometryRow;
    const uint16_t* cls;  // class map: range, mean per pixel
    int T;
};
NlmVars s_nlm;

// ---- tables -------------------------------------------------------------------------------------

void nlmTables(TaskFuncParams tp)
{
    const NlmVars& v = *(const NlmVars*)tp.vars;
    const float c = MP_FX_UNIT;
    const float inv = 1.0f / (v.h * v.h);
    for (int i = tp.first; i < tp.end; ++i) {
        const float fi = (float)i;
        MP_temp_table[i] = std::exp(-((fi * (fi * c)) * c) * inv);
    }
    MP_DenoiseMaskVars mv{MP_temp2_table, v.splineRow};
    TaskFuncParams t = tp;
    t.vars = &mv;
    MP_DenoiseMaskRange(t);
}

void rgblRows(TaskFuncParams tp)
{
    const NlmVars& v = *(const NlmVars*)tp.vars;
    const MP_Params* p = tp.params;
    const size_t end = (size_t)tp.end * (size_t)v.f.width;
    for (size_t i = (size_t)tp.first * (size_t)v.f.width; i < end; ++i) {
        const uint16_t* s = v.f.source + i * 3;
        float* o = v.pic + i * (size_t)v.stride;
        const float r = (float)s[0] * MP_FX_UNIT, g = (float)s[1] * MP_FX_UNIT, b = (float)s[2] * MP_FX_UNIT;
        o[0] = r;
        o[1] = g;
        o[2] = b;
        if (v.stride == 4)
            o[3] = (r * p->lumr + g * p->lumg) + b * p->lumb;
    }
}

void classRows(TaskFuncParams tp)
{
    const NlmVars& v = *(const NlmVars*)tp.vars;
    const int w = v.f.width, h = v.f.height;
    uint16_t* cls = const_cast<uint16_t*>(v.cls);
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < w; ++x) {
            int mx = 0, mn = 65535, sum = 0;
            for (int dy = -2; dy <= 2; ++dy) {
                const int r = 2 - (dy < 0 ? -dy : dy);
                const int yy = MP_imax(0, MP_imin(h - 1, y + dy));
                for (int dx = -r; dx <= r; ++dx) {
                    const int xx = MP_imax(0, MP_imin(w - 1, x + dx));
                    const int u = MP_DenoiseLevel(v.pic[((size_t)yy * (size_t)w + (size_t)xx) * 4 + 3] * 65535.0f);
                    mx = u > mx ? u : mx;
                    mn = u < mn ? u : mn;
                    sum += u;
                }
            }
            const size_t i = ((size_t)y * (size_t)w + (size_t)x) * 2;
            cls[i] = (uint16_t)(mx - mn);
            cls[i + 1] = (uint16_t)(sum / 13);
        }
}

// ---- patches ------------------------------------------------------------------------------------

struct Patch {
    int n = 0;
    long off[kMaxOffsets];
    float wt[kMaxOffsets];
};

inline float gaussOf(int dx, int dy) { return std::exp(-(float)(dx * dx + dy * dy) * (1.0f / (1.0f * 1.0f))); }

// The whole diamond, weights scaled by 65535 / their sum.
Patch interiorPatch(int K, int width, int stride)
{
    Patch P;
    float sum = 0.0f;
    for (int dy = -K; dy <= K; ++dy) {
        const int r = K - (dy < 0 ? -dy : dy);
        for (int dx = -r; dx <= r; ++dx) {
            P.off[P.n] = ((long)dy * width + dx) * stride;
            P.wt[P.n] = gaussOf(dx, dy);
            sum += P.wt[P.n];
            ++P.n;
        }
    }
    // The sum as the four rings of the diamond: centre, direct neighbours,
    // diagonals, distance two.
    if (K == 1)
        sum = gaussOf(0, 0) + 4.0f * gaussOf(1, 0);
    else if (K == 2)
        sum = gaussOf(0, 0) + 4.0f * gaussOf(1, 0) + 4.0f * gaussOf(1, 1) + 4.0f * gaussOf(2, 0);
    const float k = 65535.0f / sum;
    for (int j = 0; j < P.n; ++j)
        P.wt[j] *= k;
    return P;
}

inline int tableIndex(float a)
{
    if (!(a > 0.0f))
        return 0;
    return a >= 65535.0f ? 65535 : (int)a;
}

template <int N>
inline float patchSumFixed(const float* a, const float* b, const Patch& P)
{
    float s = 0.0f;
    for (int j = 0; j < N; ++j) {
        const float d = b[P.off[j]] - a[P.off[j]];
        s += P.wt[j] * (d * d);
    }
    return s;
}
inline float patchSum(const float* a, const float* b, const Patch& P)
{
    float s = 0.0f;
    for (int j = 0; j < P.n; ++j) {
        const float d = b[P.off[j]] - a[P.off[j]];
        s += P.wt[j] * (d * d);
    }
    return s;
}
template <int K>
inline float interiorSum(const float* a, const float* b, const Patch& P)
{
    if constexpr (K == 1)
        return patchSumFixed<5>(a, b, P);
    else if constexpr (K == 2)
        return patchSumFixed<13>(a, b, P);
    else if constexpr (K == 3)
        return patchSumFixed<25>(a, b, P);
    else
        return patchSum(a, b, P);
}

// The clipped patch of pixel (x, y) and its limits.
struct Clip {
    int ky0, ky1, kx0, kx1;
    Patch P;
    float scale;  // 65535 / sum of the weights in use
};
void clipPatch(Clip& c, int K, int x, int y, int w, int h, int stride)
{
    c.ky0 = MP_imax(0, y - K) - y;
    c.ky1 = MP_imin(h - 1, y + K) - y;
    c.kx0 = MP_imax(-K, -x);
    c.kx1 = MP_imin(K, w - 1 - x);
    c.P.n = 0;
    float sum = 0.0f;
    for (int dy = c.ky0; dy <= c.ky1; ++dy) {
        const int r = K - (dy < 0 ? -dy : dy);
        for (int dx = MP_imax(c.kx0, -r); dx <= MP_imin(c.kx1, r); ++dx) {
            c.P.off[c.P.n] = ((long)dy * w + dx) * stride;
            c.P.wt[c.P.n] = gaussOf(dx, dy);
            sum += c.P.wt[c.P.n];
            ++c.P.n;
        }
    }
    c.scale = 65535.0f / sum;
}

// Visits every candidate (cx, cy) of pixel (x, y) with the patch it uses:
// visit(candidate pixel index, index function of a channel offset).
template <int K, class Visit>
inline void forCandidates(const NlmVars& v, const Patch& inner, Clip& clip, int x, int y, Visit&& visit)
{
    const int w = v.f.width, h = v.f.height, L = v.L, k = v.K, st = v.stride;
    const size_t p = (size_t)y * (size_t)w + (size_t)x;
    if (x - L - k >= 0 && x + L + k < w && y - L - k >= 0 && y + L + k < h) {
        for (int cy = y - L; cy <= y + L; ++cy) {
            const int V = L - (cy < y ? y - cy : cy - y);
            for (int cx = x - V; cx <= x + V; ++cx) {
                const size_t q = (size_t)cy * (size_t)w + (size_t)cx;
                visit(q, true, [&](int ch) {
                    return tableIndex(interiorSum<K>(v.pic + p * st + ch, v.pic + q * st + ch, inner));
                });
            }
        }
        return;
    }
    clipPatch(clip, k, x, y, w, h, st);
    const int cy0 = MP_imax(0, y + clip.ky0 - L) - clip.ky0, cy1 = MP_imin(h - 1, y + clip.ky1 + L) - clip.ky1;
    for (int cy = cy0; cy <= cy1; ++cy) {
        const int V = L - (cy < y ? y - cy : cy - y);
        const int cx0 = MP_imax(0, x + clip.kx0 - V) - clip.kx0, cx1 = MP_imin(w - 1, x + clip.kx1 + V) - clip.kx1;
        for (int cx = cx0; cx <= cx1; ++cx) {
            const size_t q = (size_t)cy * (size_t)w + (size_t)cx;
            visit(q, false, [&](int ch) {
                return tableIndex(patchSum(v.pic + p * st + ch, v.pic + q * st + ch, clip.P) * clip.scale);
            });
        }
    }
}

// The interior pixels take a faster road to the same sums. Every pixel there
// uses the whole diamond and the whole window, so a block of rows and
// columns can be taken one window offset at a time: the squared differences
// of an offset are formed once for the block and each pixel's patch distance
// adds the same terms in the same order as interiorSum, and each pixel's
// candidates still come in the window's order. Every result stays bit for bit
// the pixel-by-pixel one while the loops run over plain arrays in vector
// code (AVX2 where the processor has it: the same operations in the same
// order, so the same bits).
constexpr int kSegment = 256;  // columns of a block
constexpr int kChunk = 32;     // rows of a block

// One channel of the rows and columns a block's candidates reach, as a plain
// array: at(dy, dx) is the picture's (x0 + dx, y0 + dy) for the block from
// (x0, y0), the reach M = L + K on every side.
struct Plane {
    std::vector<float> values;
    int M = 0, pitch = 0;
    const float* at(int dy, int dx) const
    {
        return values.data() + (size_t)(M + dy) * (size_t)pitch + (size_t)(M + dx);
    }
};

void fillPlane(Plane& pl, const NlmVars& v, int y0, int rows, int x0, int n, int ch)
{
    const int M = v.L + v.K, st = v.stride, w = v.f.width;
    pl.M = M;
    pl.pitch = n + 2 * M;
    pl.values.resize((size_t)(rows + 2 * M) * (size_t)pl.pitch);
    for (int r = 0; r < rows + 2 * M; ++r) {
        const float* src = v.pic + ((size_t)(y0 - M + r) * (size_t)w + (size_t)(x0 - M)) * (size_t)st + ch;
        float* __restrict dst = pl.values.data() + (size_t)r * (size_t)pl.pitch;
        for (int c = 0; c < pl.pitch; ++c)
            dst[c] = src[(size_t)c * (size_t)st];
    }
}

// The squared differences of one offset for the block's rows and their
// patch reach: sq row r (of rows + 2K), column c (of n + 2K) holds pixel
// (x0 - K + c, y0 - K + r) against its candidate.
__attribute__((always_inline)) inline void squaredDifferencesBody(const Plane& pl, int K, int rows, int n, int ox,
                                                                   int oy, float* __restrict sq)
{
    const int span = n + 2 * K;
    for (int r = 0; r < rows + 2 * K; ++r) {
        float* __restrict d = sq + (size_t)r * (size_t)span;
        const float* __restrict a = pl.at(r - K, -K);
        const float* __restrict b = pl.at(r - K + oy, -K + ox);
        for (int i = 0; i < span; ++i) {
            const float e = b[i] - a[i];
            d[i] = e * e;
        }
    }
}

// dist[i] = the patch distance of the block's pixel i of row r.
template <int K>
__attribute__((always_inline)) inline void patchDistancesBody(const float* __restrict sq, const float* wt, int n,
                                                               int r, float* __restrict dist)
{
    const int span = n + 2 * K;
    const float* __restrict centre = sq + (size_t)(r + K) * (size_t)span + K;  // row dy = 0, column dx = 0
    for (int i = 0; i < n; ++i) {
        float sum = 0.0f;
        int t = 0;
#pragma GCC unroll 5
        for (int dy = -K; dy <= K; ++dy) {
            const int rr = K - (dy < 0 ? -dy : dy);
#pragma GCC unroll 5
            for (int dx = -rr; dx <= rr; ++dx, ++t)
                sum += wt[t] * centre[dy * span + dx + i];
        }
        dist[i] = sum;
    }
}

void squaredDifferences(const Plane& pl, int K, int rows, int n, int ox, int oy, float* sq)
{
    squaredDifferencesBody(pl, K, rows, n, ox, oy, sq);
}
template <int K>
void patchDistances(const float* sq, const float* wt, int n, int r, float* dist)
{
    patchDistancesBody<K>(sq, wt, n, r, dist);
}
#ifdef HDRQ_WIDE_ROWS
HDRQ_WIDE void squaredDifferencesWide(const Plane& pl, int K, int rows, int n, int ox, int oy, float* sq)
{
    squaredDifferencesBody(pl, K, rows, n, ox, oy, sq);
}
template <int K>
HDRQ_WIDE void patchDistancesWide(const float* sq, const float* wt, int n, int r, float* dist)
{
    patchDistancesBody<K>(sq, wt, n, r, dist);
}
#endif

// Calls visit(r, q0, dist) for each candidate offset of the block of `rows`
// interior rows from y0 and n interior columns from x0, in the window's
// order, and within an offset for each row: pixel (x0 + i, y0 + r) has the
// candidate q0 + i at patch distance dist[i] on channel ch.
template <int K, class Visit>
void forBlockCandidates(const NlmVars& v, const Patch& inner, int y0, int rows, int x0, int n, int ch, bool wide,
                        Visit&& visit)
{
    constexpr int kTaps = 2 * K * K + 2 * K + 1;
    thread_local Plane pl;
    thread_local std::vector<float> sq;
    float dist[kSegment];
    float wt[kTaps];
    for (int t = 0; t < kTaps; ++t)
        wt[t] = inner.wt[t];
    fillPlane(pl, v, y0, rows, x0, n, ch);
    sq.resize((size_t)(rows + 2 * K) * (size_t)(n + 2 * K));
    const int L = v.L, w = v.f.width;
    for (int oy = -L; oy <= L; ++oy) {
        const int V = L - (oy < 0 ? -oy : oy);
        for (int ox = -V; ox <= V; ++ox) {
#ifdef HDRQ_WIDE_ROWS
            if (wide)
                squaredDifferencesWide(pl, K, rows, n, ox, oy, sq.data());
            else
#endif
                squaredDifferences(pl, K, rows, n, ox, oy, sq.data());
            for (int r = 0; r < rows; ++r) {
#ifdef HDRQ_WIDE_ROWS
                if (wide)
                    patchDistancesWide<K>(sq.data(), wt, n, r, dist);
                else
#endif
                    patchDistances<K>(sq.data(), wt, n, r, dist);
                visit(r, (size_t)(y0 + r + oy) * (size_t)w + (size_t)(x0 + ox), static_cast<const float*>(dist));
            }
        }
    }
    (void)wide;
}

// Runs pixel(x, y) for the pixels of rows [yBegin, yEnd) and columns
// [xBegin, xEnd) that need cut patches and block(y0, rows, x0, n) for blocks
// of the interior ones (none without a fast road for K).
template <int K, class Pixel, class Block>
void splitArea(const NlmVars& v, int yBegin, int yEnd, int xBegin, int xEnd, Pixel&& pixel, Block&& block)
{
    const int M = v.L + v.K, w = v.f.width, h = v.f.height;
    const bool any = K > 0 && w - 2 * M > 0 && h - 2 * M > 0;
    const int iy0 = any ? MP_imin(yEnd, MP_imax(yBegin, M)) : yEnd;
    const int iy1 = any ? MP_imax(iy0, MP_imin(yEnd, h - M)) : yEnd;
    const int ix0 = any ? MP_imin(xEnd, MP_imax(xBegin, M)) : xBegin;
    const int ix1 = any ? MP_imax(ix0, MP_imin(xEnd, w - M)) : xBegin;
    auto rowsByPixel = [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y)
            for (int x = xBegin; x < xEnd; ++x)
                pixel(x, y);
    };
    rowsByPixel(yBegin, iy0);
    for (int y0 = iy0; y0 < iy1; y0 += kChunk) {
        const int rows = MP_imin(kChunk, iy1 - y0);
        for (int y = y0; y < y0 + rows; ++y) {
            for (int x = xBegin; x < ix0; ++x)
                pixel(x, y);
            for (int x = ix1; x < xEnd; ++x)
                pixel(x, y);
        }
        for (int x0 = ix0; x0 < ix1; x0 += kSegment)
            block(y0, rows, x0, MP_imin(kSegment, ix1 - x0));
    }
    rowsByPixel(iy1, yEnd);
}

// ---- luminance filters --------------------------------------------------------------------------

template <int K, bool Full, bool Classified>
void lumColumns(TaskFuncParams tp)
{
    const NlmVars& v = *(const NlmVars*)tp.vars;
    MP_Params* params = tp.params;
    const int w = v.f.width, h = v.f.height;
    const Patch inner = interiorPatch(v.K, w, 4);
    const bool geometry = Full && params->geometry_needed != 0;
    // The shapes' opacity at a pixel, taken once per pixel; at or below 0
    // the pixel stays as it was.
    auto opacity = [&](int x, int y) {
        return geometry ? MP_calcGeometryMethodOpacity(x, y, w, h, v.geometryRow, params) : 1.0f;
    };
    // The pixel's result from its sums over the candidates.
    auto finish = [&](int x, int y, float t, float W, float sr, float sg, float sb) {
        const size_t p = (size_t)y * (size_t)w + (size_t)x;
        const float* o = v.pic + p * 4;
        uint16_t* out = v.f.destination + p * 3;
        const MP_float3 oc{o[0], o[1], o[2]};
        if (!(t > 0.0f)) {
            MP_fxStore3(out, oc);
            return;
        }
        const float m = MP_temp2_table[MP_DenoiseLevel(o[3] * 65535.0f)];
        const float k = m / W;
        const MP_float3 e{o[0] * (1.0f - m) + sr * k, o[1] * (1.0f - m) + sg * k, o[2] * (1.0f - m) + sb * k};
        if constexpr (Full) {
            const MP_float3 l = MP_calcLayerMethodOpacity(v.f.blend_mode, oc, e, v.f.opacity);
            MP_fxStore3(out, MP_calcGeometryMethodBlend(oc, l, t));
        } else {
            out[0] = MP_fxStoreClamped(e.x);
            out[1] = MP_fxStoreClamped(e.y);
            out[2] = MP_fxStoreClamped(e.z);
        }
    };
    auto pixel = [&](int x, int y, Clip& clip) {
        const float t = opacity(x, y);
        if (!(t > 0.0f)) {
            finish(x, y, t, 0.0f, 0.0f, 0.0f, 0.0f);
            return;
        }
        float W = 0.0f, sr = 0.0f, sg = 0.0f, sb = 0.0f;
        const uint16_t* cp = Classified ? v.cls + ((size_t)y * (size_t)w + (size_t)x) * 2 : nullptr;
        forCandidates<K>(v, inner, clip, x, y, [&](size_t q, bool interior, auto index) {
            if constexpr (Classified) {
                if (interior) {
                    const uint16_t* cq = v.cls + q * 2;
                    if (std::abs((int)cp[0] - (int)cq[0]) >= v.T || std::abs((int)cp[1] - (int)cq[1]) >= v.T)
                        return;
                }
            }
            const float om = MP_temp_table[index(3)];
            const float* c = v.pic + q * 4;
            W += om;
            sr += om * c[0];
            sg += om * c[1];
            sb += om * c[2];
        });
        finish(x, y, t, W, sr, sg, sb);
    };
    Clip clip;
    if constexpr (Classified) {
        // Every task takes each count-th column of its block.
        const int step = tp.count > 0 ? tp.count : 1;
        for (int y = tp.first; y < tp.end; ++y)
            for (int x = tp.xFirst; x < tp.xEnd; x += step)
                pixel(x, y, clip);
    } else {
        // The block's columns in one run per task rather than every
        // count-th one, so that interior pixels side by side share the
        // candidate loop; which task fills a pixel changes nothing in it.
        const int n = tp.count > 0 ? tp.count : 1, j = MP_imax(0, MP_imin(n - 1, tp.index));
        const int x0 = tp.xFirst - j, width = tp.xEnd - x0;
        const int xBegin = x0 + (int)((int64_t)width * j / n), xEnd = x0 + (int)((int64_t)width * (j + 1) / n);
        thread_local std::vector<float> sums;
        const bool wide = MP_WideRows();
        splitArea<K>(
            v, tp.first, tp.end, xBegin, xEnd, [&](int x, int y) { pixel(x, y, clip); },
            [&](int y0, int rows, int bx, int cnt) {
                const size_t plane = (size_t)rows * (size_t)cnt;
                sums.assign(plane * 4, 0.0f);
                float* W = sums.data();
                float* R = W + plane;
                float* G = R + plane;
                float* B = G + plane;
                forBlockCandidates<K>(v, inner, y0, rows, bx, cnt, 3, wide, [&](int r, size_t q0, const float* dist) {
                    const float* c = v.pic + q0 * 4;
                    const size_t o = (size_t)r * (size_t)cnt;
                    for (int i = 0; i < cnt; ++i) {
                        const float om = MP_temp_table[tableIndex(dist[i])];
                        W[o + i] += om;
                        R[o + i] += om * c[(size_t)i * 4];
                        G[o + i] += om * c[(size_t)i * 4 + 1];
                        B[o + i] += om * c[(size_t)i * 4 + 2];
                    }
                });
                for (int r = 0; r < rows; ++r)
                    for (int i = 0; i < cnt; ++i) {
                        const size_t at = (size_t)r * (size_t)cnt + (size_t)i;
                        finish(bx + i, y0 + r, opacity(bx + i, y0 + r), W[at], R[at], G[at], B[at]);
                    }
            });
    }
}

}  // namespace

void MP_TaskPre2_calcPixelDeNoiseLumHD(TaskFuncParams tp) { nlmTables(tp); }
void MP_TaskPre1_calcPixelDeNoiseLumHD(TaskFuncParams tp) { rgblRows(tp); }
void MP_TaskPre1_calcPixelDeNoiseLumClassHD(TaskFuncParams tp) { classRows(tp); }
void MP_Task_calcPixelDeNoiseLumHDk1(TaskFuncParams tp) { lumColumns<1, true, false>(tp); }
void MP_Task_calcPixelDeNoiseLumHDk1Reduced(TaskFuncParams tp) { lumColumns<1, false, false>(tp); }
void MP_Task_calcPixelDeNoiseLumHDk2(TaskFuncParams tp) { lumColumns<2, true, false>(tp); }
void MP_Task_calcPixelDeNoiseLumHDk2Reduced(TaskFuncParams tp) { lumColumns<2, false, false>(tp); }
void MP_Task_calcPixelDeNoiseLumClassHDk2Reduced(TaskFuncParams tp) { lumColumns<2, false, true>(tp); }

namespace {

// ---- chrominance filter ---------------------------------------------------------------------------

template <int K, bool Full>
void chromaRows(TaskFuncParams tp)
{
    const NlmVars& v = *(const NlmVars*)tp.vars;
    MP_Params* params = tp.params;
    const int w = v.f.width, h = v.f.height;
    const Patch inner = interiorPatch(v.K, w, 3);
    const bool geometry = Full && params->geometry_needed != 0;
    // The shapes' opacity at a pixel, taken once per pixel; at or below 0
    // the pixel stays as it was.
    auto opacity = [&](int x, int y) {
        return geometry ? MP_calcGeometryMethodOpacity(x, y, w, h, v.geometryRow, params) : 1.0f;
    };
    // The pixel's result from its sums over the candidates.
    auto finish = [&](int x, int y, float g, const float N[3], const float Z[3]) {
        const size_t p = (size_t)y * (size_t)w + (size_t)x;
        const float* f = v.pic + p * 3;
        uint16_t* out = v.f.destination + p * 3;
        const MP_float3 fc{f[0], f[1], f[2]};
        if (!(g > 0.0f)) {
            MP_fxStore3(out, fc);
            return;
        }
        const float m = MP_temp2_table[MP_DenoiseLevel(
            65535.0f * (params->lumr * f[0] + params->lumg * f[1] + params->lumb * f[2]))];
        float o[3];
        for (int ch = 0; ch < 3; ++ch)
            o[ch] = (N[ch] / Z[ch]) * m + f[ch] * (1.0f - m);
        const MP_float3 oc{o[0], o[1], o[2]};
        if constexpr (Full) {
            const MP_float3 l = MP_calcLayerMethodOpacity(v.f.blend_mode, fc, oc, v.f.opacity);
            MP_fxStore3(out, MP_calcGeometryMethodBlend(fc, l, g));
        } else {
            out[0] = MP_fxStoreClamped(o[0]);
            out[1] = MP_fxStoreClamped(o[1]);
            out[2] = MP_fxStoreClamped(o[2]);
        }
    };
    Clip clip;
    thread_local std::vector<float> sums;
    const bool wide = MP_WideRows();
    splitArea<K>(
        v, tp.first, tp.end, 0, w,
        [&](int x, int y) {
            const float g = opacity(x, y);
            if (!(g > 0.0f)) {
                const float zero[3] = {0, 0, 0};
                finish(x, y, g, zero, zero);
                return;
            }
            float n[3] = {0, 0, 0}, z[3] = {0, 0, 0};
            forCandidates<K>(v, inner, clip, x, y, [&](size_t q, bool, auto index) {
                const float* c = v.pic + q * 3;
                for (int ch = 0; ch < 3; ++ch) {
                    const float wc = MP_temp_table[index(ch)];
                    n[ch] += wc * c[ch];
                    z[ch] += wc;
                }
            });
            finish(x, y, g, n, z);
        },
        [&](int y0, int rows, int x0, int n) {
            // Per channel and row: the weighted values, then the weights.
            const size_t plane = (size_t)rows * (size_t)n;
            sums.assign(plane * 6, 0.0f);
            for (int ch = 0; ch < 3; ++ch) {
                float* N = sums.data() + plane * (size_t)(2 * ch);
                float* Z = N + plane;
                forBlockCandidates<K>(v, inner, y0, rows, x0, n, ch, wide,
                                      [&](int r, size_t q0, const float* dist) {
                                          const float* c = v.pic + q0 * 3 + ch;
                                          float* Nr = N + (size_t)r * (size_t)n;
                                          float* Zr = Z + (size_t)r * (size_t)n;
                                          for (int i = 0; i < n; ++i) {
                                              const float wc = MP_temp_table[tableIndex(dist[i])];
                                              Nr[i] += wc * c[(size_t)i * 3];
                                              Zr[i] += wc;
                                          }
                                      });
            }
            for (int r = 0; r < rows; ++r)
                for (int i = 0; i < n; ++i) {
                    const size_t at = (size_t)r * (size_t)n + (size_t)i;
                    const float Ni[3] = {sums[at], sums[plane * 2 + at], sums[plane * 4 + at]};
                    const float Zi[3] = {sums[plane + at], sums[plane * 3 + at], sums[plane * 5 + at]};
                    finish(x0 + i, y0 + r, opacity(x0 + i, y0 + r), Ni, Zi);
                }
        });
}

template <bool Full>
void chromaDispatch(TaskFuncParams tp)
{
    const NlmVars& v = *(const NlmVars*)tp.vars;
    if (v.K == 1)
        chromaRows<1, Full>(tp);
    else if (v.K == 2)
        chromaRows<2, Full>(tp);
    else
        chromaRows<0, Full>(tp);
}

}  // namespace

void MP_TaskPre2_calcPixelDeNoiseHD(TaskFuncParams tp) { nlmTables(tp); }
void MP_TaskPre1_calcPixelDeNoiseHD(TaskFuncParams tp) { rgblRows(tp); }
void MP_Task_calcPixelDeNoiseHD(TaskFuncParams tp) { chromaDispatch<true>(tp); }
void MP_Task_calcPixelDeNoiseHDReduced(TaskFuncParams tp) { chromaDispatch<false>(tp); }

// ---- rules --------------------------------------------------------------------------------------------

int MP_DenoiseQualityIndex(float Q)
{
    const float q = Q * 9.0f + 0.1f;
    if (!(q > 0.0f))
        return 0;
    return q >= 9.0f ? 9 : (int)q;
}

int MP_DenoisePatchRadius(MP_NlmVariant variant, int q)
{
    q = MP_imax(0, MP_imin(9, q));
    switch (variant) {
    case MP_NlmVariant::LumUHD: return 2;
    case MP_NlmVariant::LumIterHD: return 1;
    default: return q < 2 ? 1 : 2;
    }
}

int MP_DenoiseSearchRadius(MP_NlmVariant variant, int q)
{
    q = MP_imax(0, MP_imin(9, q));
    return variant == MP_NlmVariant::LumUHD ? 11 + q : 1 + q;
}

static float previewShare(float f)
{
    f = f > 0.0f ? (f < 1.0f ? f : 1.0f) : 0.0f;
    return 1.0f - std::pow(1.0f - f, 0.5f);
}

float MP_DenoiseLumSmoothing(float s, float f)
{
    s = sliderValue(s);
    const float ff = f > 0.0f ? (f < 1.0f ? f : 1.0f) : 0.0f;
    return previewShare(f) * ((s * s) * ff * 0.09f) + 0.000001f;
}

float MP_DenoiseChromaSmoothing(float s, float f)
{
    s = sliderValue(s);
    const float ff = f > 0.0f ? (f < 1.0f ? f : 1.0f) : 0.0f;
    return previewShare(f) * (s * s * ff * 0.27f) + 0.000001f;
}

int MP_DenoiseClassThreshold(float h) { return (int)((h + 0.02f) * 65535.0f); }

int MP_DenoiseColumnBlocks(MP_NlmVariant variant, int width, int n)
{
    int B = (int)((float)width / (float)(64 * MP_imax(1, n)));
    if (variant == MP_NlmVariant::LumUHD || variant == MP_NlmVariant::LumIterHD)
        B *= 5;
    return B <= 0 ? 1 : B;
}

// ---- drivers --------------------------------------------------------------------------------------------

namespace {

int runLum(MP_NlmVariant variant, unsigned int width, unsigned int height, unsigned short* source,
           unsigned short* destination, MP_Params* params)
{
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    const bool iter = variant == MP_NlmVariant::LumIterHD;
    // The plain, ultra and class variants share one row layout; the iterating
    // one has its iteration count before the mask.
    using Lum = DeNoiseLumHDRows::Row;
    using Iter = DeNoiseLumIterHDRows::Row;
    static_assert(int(DeNoiseLumUHDRows::Sharpness) == Lum::Sharpness &&
                  int(DeNoiseLumUHDRows::Quality) == Lum::Quality &&
                  int(DeNoiseLumUHDRows::Mask) == Lum::Mask && int(DeNoiseLumUHDRows::Layer) == Lum::Layer &&
                  int(DeNoiseLumUHDRows::Shapes) == Lum::Shapes);
    static_assert(int(Iter::Sharpness) == Lum::Sharpness && int(Iter::Quality) == Lum::Quality);
    const int splineRow = iter ? int(Iter::Mask) : int(Lum::Mask), blendRow = iter ? int(Iter::Layer) : int(Lum::Layer),
              geometryRow = iter ? int(Iter::Shapes) : int(Lum::Shapes);
    float* pic = static_cast<float*>(MP_EffectScratch((int64_t)w * 4, h, 4));
    if (!pic)
        return -1;
    uint16_t* cls = nullptr;
    if (variant == MP_NlmVariant::LumClassHD) {
        cls = static_cast<uint16_t*>(MP_EffectAlloc(w, h, 4));
        if (!cls)
            return -1;
    }
    if (MP_calcPrepareGeometry(w, h, geometryRow, params) != 0) {
        std::free(cls);
        return -1;
    }
    NlmVars& v = s_nlm;
    v = NlmVars{};
    v.f.width = w;
    v.f.height = h;
    v.f.source = source;
    v.f.destination = destination;
    v.pic = pic;
    v.stride = 4;
    v.h = MP_DenoiseLumSmoothing(params->p[Lum::Sharpness][0], params->previewscalingfactor);
    v.splineRow = splineRow;
    v.geometryRow = geometryRow;
    v.cls = cls;
    v.T = MP_DenoiseClassThreshold(v.h);
    MP_EffectTablePass(MP_TaskPre2_calcPixelDeNoiseLumHD, &v, params);
    MP_EffectRowPrePass(MP_TaskPre1_calcPixelDeNoiseLumHD, &v, params, h);
    if (cls)
        MP_EffectRowPrePass(MP_TaskPre1_calcPixelDeNoiseLumClassHD, &v, params, h);
    const bool full = MP_EffectFullPassNeeded(params, blendRow);
    MP_EffectSetBlend(v.f, params, blendRow);
    const int q = MP_DenoiseQualityIndex(params->p[Lum::Quality][0]);
    v.K = MP_imin(kMaxPatch, MP_DenoisePatchRadius(variant, q));
    v.L = MP_imin(kMaxSearch, MP_DenoiseSearchRadius(variant, q));
    MP_TaskFunc pass;
    if (v.K == 1)
        pass = full ? MP_Task_calcPixelDeNoiseLumHDk1 : MP_Task_calcPixelDeNoiseLumHDk1Reduced;
    else if (full)
        pass = MP_Task_calcPixelDeNoiseLumHDk2;
    else
        pass = cls ? MP_Task_calcPixelDeNoiseLumClassHDk2Reduced : MP_Task_calcPixelDeNoiseLumHDk2Reduced;
    MP_EffectColumnBlockPass(pass, &v, params, w, h,
                             MP_DenoiseColumnBlocks(variant, w, MP_UI_GetIdealThreadCount()));
    std::free(cls);
    v.cls = nullptr;
    return 0;
}

}  // namespace

int MP_calcPixelDeNoiseLumHD(unsigned int width, unsigned int height, unsigned short* source,
                             unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    return runLum(MP_NlmVariant::LumHD, width, height, source, destination, params);
}

int MP_calcPixelDeNoiseLumUHD(unsigned int width, unsigned int height, unsigned short* source,
                              unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    return runLum(MP_NlmVariant::LumUHD, width, height, source, destination, params);
}

int MP_calcPixelDeNoiseLumIterHD(unsigned int width, unsigned int height, unsigned short* source,
                                 unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    return runLum(MP_NlmVariant::LumIterHD, width, height, source, destination, params);
}

int MP_calcPixelDeNoiseLumClassHD(unsigned int width, unsigned int height, unsigned short* source,
                                  unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    return runLum(MP_NlmVariant::LumClassHD, width, height, source, destination, params);
}

int MP_calcPixelDeNoiseHD(unsigned int width, unsigned int height, unsigned short* source,
                          unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    float* pic = static_cast<float*>(MP_EffectScratch((int64_t)w * 3, h, 4));
    if (!pic)
        return -1;
    using namespace DeNoiseHDRows;
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0)
        return -1;
    NlmVars& v = s_nlm;
    v = NlmVars{};
    v.f.width = w;
    v.f.height = h;
    v.f.source = source;
    v.f.destination = destination;
    v.pic = pic;
    v.stride = 3;
    v.h = MP_DenoiseChromaSmoothing(params->p[Sharpness][0], params->previewscalingfactor);
    v.splineRow = Mask;
    v.geometryRow = Shapes;
    MP_EffectTablePass(MP_TaskPre2_calcPixelDeNoiseHD, &v, params);
    MP_EffectRowPrePass(MP_TaskPre1_calcPixelDeNoiseHD, &v, params, h);
    const bool full = MP_EffectFullPassNeeded(params, Layer);
    MP_EffectSetBlend(v.f, params, Layer);
    const int q = MP_DenoiseQualityIndex(params->p[Quality][0]);
    v.K = MP_DenoisePatchRadius(MP_NlmVariant::ChromaHD, q);
    v.L = MP_DenoiseSearchRadius(MP_NlmVariant::ChromaHD, q);
    MP_EffectMainPass(full ? MP_Task_calcPixelDeNoiseHD : MP_Task_calcPixelDeNoiseHDReduced, &v, params, h,
                      q > 4 ? 1 : 4, 16);
    return 0;
}
