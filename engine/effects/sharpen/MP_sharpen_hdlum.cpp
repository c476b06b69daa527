// "Schärfen Luminance (HD)" and "(UHD)": every pixel is pushed away from a
// non-local mean of its diamond search window, the candidates weighted by
// the similarity of their small luminance patches to the pixel's own. The
// two drivers differ only in their quality tables. The main pass walks
// column blocks; each task takes every n-th column of a block over all rows.
#include <cmath>

#include "core/MP_kernels.h"
#include "core/kernelthreads.h"
#include "effects/frame/MP_effect_args.h"
#include "effects/frame/MP_effect_frame.h"

namespace {

struct HDLumVars {
    MP_EffectFrameVars f;
    float h;
    int K, L;
    const float* plane;  // r, g, b, luminance per pixel
    float W[5][5];       // spatial weights exp(-(dx^2 + dy^2)) of |dx|, |dy| <= 2
};
HDLumVars s_hdlum;

constexpr int kHDPatch[10] = {1, 1, 2, 2, 2, 2, 2, 2, 2, 2};
constexpr int kHDSearch[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
constexpr int kUHDPatch[10] = {2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
constexpr int kUHDSearch[10] = {11, 12, 13, 14, 15, 16, 17, 18, 19, 20};

// ---- tables and plane ------------------------------------------------------------------------

void MP_TaskPre2_calcPixelHDLumSharpen(TaskFuncParams tp)
{
    const HDLumVars& v = *(const HDLumVars*)tp.vars;
    const float c = MP_FX_UNIT;
    for (int i = tp.first; i < tp.end; ++i)
        MP_temp_table[i] = std::exp(-(((float)i * c) * (float)i * c) / (v.h * v.h));
}

void MP_TaskPre1_calcPixelHDLumSharpen(TaskFuncParams tp)
{
    const HDLumVars& v = *(const HDLumVars*)tp.vars;
    const MP_Params* p = tp.params;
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
}

// ---- the non-local mean ------------------------------------------------------------------------

inline float spatialWeight(int dx, int dy) { return std::exp(-(float)(dx * dx + dy * dy)); }
void fillSpatial(HDLumVars& v)
{
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            v.W[dy + 2][dx + 2] = spatialWeight(dx, dy);
}

// The sharpened colour of pixel (x, y) before the layer blend.
MP_float3 hdLumEffect(const HDLumVars& v, const MP_Params* p, MP_float3 c, int x, int y)
{
    auto spatial = [&](int dx, int dy) { return v.W[dy + 2][dx + 2]; };
    const int w = v.f.width, hgt = v.f.height, K = v.K, L = v.L;
    const float* P = v.plane;
    auto lum = [&](int u, int t) { return P[((size_t)t * (size_t)w + (size_t)u) * 4 + 3]; };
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
    float sw = 0.0f, s0 = 0.0f, s1 = 0.0f, s2 = 0.0f;
    for (int t = vFirst; t <= vLast; ++t) {
        const int dy = t - y;
        const int l = L - (dy < 0 ? -dy : dy);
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
    const float ch[3] = {c.x, c.y, c.z}, mean[3] = {s0 / sw, s1 / sw, s2 / sw};
    const float m = MP_temp2_table[MP_fxLevel(65535.0f * (p->lumr * c.x + p->lumg * c.y + p->lumb * c.z))];
    float e[3];
    for (int k = 0; k < 3; ++k) {
        const float tt = 2.0f * ch[k] - mean[k];
        const float es = tt + 0.2f * (tt - ch[k]);
        e[k] = ch[k] * (1.0f - m) + es * m;
    }
    return MP_float3{e[0], e[1], e[2]};
}

template <bool Full>
void hdLumColumns(TaskFuncParams tp)
{
    const HDLumVars& v = *(const HDLumVars*)tp.vars;
    MP_Params* p = tp.params;
    for (int x = tp.xFirst; x < tp.xEnd; x += tp.count)
        for (int y = tp.first; y < tp.end; ++y) {
            if (Full) {
                MP_EffectFullPixel(v.f, p, 4, x, y, [&](MP_float3 c, size_t) { return hdLumEffect(v, p, c, x, y); });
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
}

void MP_Task_calcPixelHDLumSharpenk1(TaskFuncParams tp) { hdLumColumns<true>(tp); }
void MP_Task_calcPixelHDLumSharpenk1Reduced(TaskFuncParams tp) { hdLumColumns<false>(tp); }
void MP_Task_calcPixelHDLumSharpenk2(TaskFuncParams tp) { hdLumColumns<true>(tp); }
void MP_Task_calcPixelHDLumSharpenk2Reduced(TaskFuncParams tp) { hdLumColumns<false>(tp); }

int hdLum(const int* patch, const int* search, unsigned int width, unsigned int height, unsigned short* source,
          unsigned short* destination, MP_Params* params)
{
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    float* plane = static_cast<float*>(MP_EffectScratch(w, h, 16));
    if (!plane)
        return -1;
    if (MP_calcPrepareGeometry(w, h, 4, params) != 0)
        return -1;
    HDLumVars& v = s_hdlum;
    v = HDLumVars{};
    v.f.width = w;
    v.f.height = h;
    // The full pass reads the pixel's colour from the source; the plane
    // holds the same fractions, taken before any write.
    v.f.source = source;
    v.f.destination = destination;
    v.plane = plane;
    fillSpatial(v);
    MP_EffectSetBlend(v.f, params, 3);
    const float s = MP_fxSlider(params->p[0][0]);
    const float f = MP_fxSlider(params->previewscalingfactor);
    v.h = 0.09f * s * s * f * (1.0f - std::pow(1.0f - f, 0.5f)) + 0.000001f;
    MP_EffectTablePass(MP_TaskPre2_calcPixelHDLumSharpen, &v, params);
    MP_EffectSplineTable(MP_temp2_table, params, 2);
    MP_EffectRowPrePass(MP_TaskPre1_calcPixelHDLumSharpen, &v, params, h);
    // The quality slider picks a table entry; outside 0..1 it is held to the table.
    const int q = (int)(9.0f * MP_fxFraction(params->p[1][0]) + 0.1f);
    v.K = patch[q];
    v.L = search[q];
    const bool full = MP_EffectFullPassNeeded(params, 3);
    MP_TaskFunc fn = v.K == 1 ? (full ? MP_Task_calcPixelHDLumSharpenk1 : MP_Task_calcPixelHDLumSharpenk1Reduced)
                              : (full ? MP_Task_calcPixelHDLumSharpenk2 : MP_Task_calcPixelHDLumSharpenk2Reduced);
    int n = MP_UI_GetIdealThreadCount();
    if (n < 1)
        n = 1;
    int B = (int)((float)w / (float)(64 * n));
    if (B < 1)
        B = 1;
    TaskFuncParams tp{};
    tp.params = params;
    tp.vars = &v;
    tp.first = 0;
    tp.end = h;
    tp.count = n;
    for (int b = 0; b < B; ++b) {
        const int x0 = (int)((float)w * ((float)b / (float)B));
        const int x1 = (int)((float)w * ((float)(b + 1) / (float)B));
        if (x0 < x1)
            for (int j = 0; j < n; ++j) {
                tp.index = j;
                tp.xFirst = x0 + j;
                tp.xEnd = x1;
                C_AddTask(fn, tp);
            }
        C_WaitTasks();
        C_AddMessage(_category, ((float)(b + 1) / (float)B) * _progressdelta + _progressstart);
    }
    return 0;
}

// ---- Schärfen Chrominance (HD): every channel with its own weights ------------------------------

MP_float3 hdChromaEffect(const HDLumVars& v, const MP_Params* p, MP_float3 c, int x, int y)
{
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
                const float wt = MP_temp_table[MP_fxSat16(65535.0f * dist[k] / sumW)];
                sw[k] += wt;
                acc[k] += wt * q[k];
            }
        }
    }
    const float ch[3] = {c.x, c.y, c.z};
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
            MP_EffectFullPixel(v.f, p, 4, x, y, [&](MP_float3 c, size_t) { return hdChromaEffect(v, p, c, x, y); });
}

void MP_Task_calcPixelHDSharpenReduced(TaskFuncParams tp)
{
    const HDLumVars& v = *(const HDLumVars*)tp.vars;
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < v.f.width; ++x) {
            const size_t i = (size_t)y * (size_t)v.f.width + (size_t)x;
            const float* q = v.plane + i * 4;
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
    float* plane = static_cast<float*>(MP_EffectScratch(w, h, 16));
    if (!plane)
        return -1;
    if (MP_calcPrepareGeometry(w, h, 4, params) != 0)
        return -1;
    HDLumVars& v = s_hdlum;
    v = HDLumVars{};
    v.f.width = w;
    v.f.height = h;
    v.f.source = source;
    v.f.destination = destination;
    v.plane = plane;
    fillSpatial(v);
    MP_EffectSetBlend(v.f, params, 3);
    const float s = MP_fxSlider(params->p[0][0]);
    const float f = MP_fxSlider(params->previewscalingfactor);
    v.h = 0.27f * s * s * f * (1.0f - std::pow(1.0f - f, 0.5f)) + 0.000001f;
    MP_EffectTablePass(MP_TaskPre2_calcPixelHDLumSharpen, &v, params);
    MP_EffectSplineTable(MP_temp2_table, params, 2);
    MP_EffectRowPrePass(MP_TaskPre1_calcPixelHDLumSharpen, &v, params, h);
    const int q = (int)(9.0f * MP_fxFraction(params->p[1][0]) + 0.1f);
    v.K = kHDPatch[q];
    v.L = kHDSearch[q];
    const MP_TaskFunc fn =
        MP_EffectFullPassNeeded(params, 3) ? MP_Task_calcPixelHDSharpen : MP_Task_calcPixelHDSharpenReduced;
    // Stripes of about 16 n rows; progress after every stripe from quality 5
    // on, else after every fourth.
    int n = MP_UI_GetIdealThreadCount();
    if (n < 1)
        n = 1;
    int S = (int)((float)h / (float)(16 * n));
    if (S < 1)
        S = 1;
    TaskFuncParams tp{};
    tp.params = params;
    tp.vars = &v;
    int start = 0;
    for (int g = 0; g < S; ++g) {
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

int MP_calcPixelUHDLumSharpen(unsigned int width, unsigned int height, unsigned short* source,
                              unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    return hdLum(kUHDPatch, kUHDSearch, width, height, source, destination, params);
}
