// Small-window filters with iterations or luminance-difference weights:
// gap fill ("Entrauschen (Gap Fill)") replaces a pixel by a mix of its 3 x 3
// median and mean where the window's luminance spread lies between a floor
// and a shrinking threshold; Doppler ("Doppler") takes the mean of a square
// window weighted by each neighbour's luminance difference to the centre;
// erosion and dilation ("Erosion", "Dilatation") pull a pixel toward the
// weighted mean of its darker (brighter) 3 x 3 neighbours, one pixel of
// spread per iteration.
//
// Panorama columns wrap by a non-negative modulo computed in place: no band
// allocates anything.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "effects/denoise/MP_denoise_drivers.h"
#include "effects/denoise/MP_denoise.h"
#include "effects/denoise/MP_denoise_3x3.h"
#include "effects/denoise/MP_denoise_prepass.h"
#include "effects/denoise/MP_denoise_rows.h"
#include "effects/frame/MP_effect_args.h"
#include "effects/frame/MP_effect_frame.h"
#include "effects/frame/MP_effect_walker.h"
#include "tonemap/MP_calc_tm.h"

namespace {

constexpr float kC = MP_FX_UNIT;

// A mask-table index from a luminance: held to the table.
inline int maskIndex(int l) { return l < 0 ? 0 : (l > 65535 ? 65535 : l); }

// The layer pass shared by gap fill and erosion/dilation: `result` blended
// over `source` into `destination` by mode, opacity and geometry.
struct LayerVars {
    MP_EffectFrameVars f;  // source, destination, blend
    const uint16_t* result;
    int geometryRow;
};
LayerVars s_layer;

void layerRows(TaskFuncParams tp)
{
    const LayerVars& v = *(const LayerVars*)tp.vars;
    const uint16_t* r = v.result;
    MP_EffectFullRows(v.f, tp.params, v.geometryRow, tp.first, tp.end,
                      [r](MP_float3, size_t i) { return MP_fxLoad(r + i * 3); });
}

// Blends or copies the finished result into the destination; nothing after a
// cancel (the result is then incomplete).
void finish(int w, int h, const uint16_t* source, uint16_t* destination, const uint16_t* result,
            MP_Params* params, int blendRow, int geometryRow, MP_TaskFunc layerPass, int rowsPerBand)
{
    if (MP_EffectCancelPending())
        return;
    if (MP_EffectFullPassNeeded(params, blendRow)) {
        LayerVars& v = s_layer;
        v = LayerVars{};
        v.f.width = w;
        v.f.height = h;
        v.f.source = source;
        v.f.destination = destination;
        v.result = result;
        v.geometryRow = geometryRow;
        MP_EffectSetBlend(v.f, params, blendRow);
        MP_EffectMainPass(layerPass, &v, params, h, 0, rowsPerBand);
    } else {
        MP_EffectCopyResult(destination, result, w, h);
    }
}

// ---- gap fill ------------------------------------------------------------------------------------

struct GapVars {
    int width, height;
    float T, F;
    const uint16_t* input;
    uint16_t* output;
};
GapVars s_gap;

template <bool Geometry, bool Wrap>
void gapRows(TaskFuncParams tp)
{
    const GapVars& v = *(const GapVars*)tp.vars;
    MP_Params* p = tp.params;
    const int w = v.width, h = v.height;
    const MP_DenoiseLumWeights lw = MP_DenoiseLumWeightsOf(p, 16384.0f);
    const float floorT = (v.T * 0.25f < 0.02f ? v.T * 0.25f : 0.02f);
    for (int y = tp.first; y < tp.end; ++y) {
        MP_Nb3 nb;
        MP_Nb3Rows(nb, y, w, h);
        for (int x = 0; x < w; ++x) {
            MP_Nb3Cols(nb, x, w, Wrap);
            const size_t i = (size_t)y * (size_t)w + (size_t)x;
            const uint16_t* px = v.input + i * 3;
            float val[3] = {(float)px[0] * kC, (float)px[1] * kC, (float)px[2] * kC};
            const int Lc = MP_fxSatInt(65535.0f * (p->lumr * val[0] + p->lumg * val[1] + p->lumb * val[2]));
            bool smooth = true;
            if (Geometry && !(MP_calcGeometryMethodOpacity(x, y, w, h, DeNoiseGapfillRows::Shapes, p) > 0.0f))
                smooth = false;
            if (smooth) {
                int D = 0;
                for (int r = 0; r < 3; ++r)
                    for (int c = 0; c < 3; ++c) {
                        const int Ln = MP_DenoiseLum14(v.input + MP_Nb3At(nb, r, c) * 3, lw);
                        const int d = Ln > Lc ? Ln - Lc : Lc - Ln;
                        D = d > D ? d : D;
                    }
                const float Z = (float)D * kC;
                smooth = v.T > Z && Z >= floorT;
            }
            if (smooth) {
                const float m = MP_temp2_table[maskIndex(Lc)];
                for (int ch = 0; ch < 3; ++ch) {
                    int nine[9];
                    int sum = 0;
                    for (int r = 0; r < 3; ++r)
                        for (int c = 0; c < 3; ++c) {
                            const int q = v.input[MP_Nb3At(nb, r, c) * 3 + ch];
                            nine[r * 3 + c] = q;
                            sum += q;
                        }
                    const int med = MP_Median9(nine);
                    const float s = (float)sum * (v.F * kC * 0.11111111f) + (float)med * (1.0f - v.F) * kC;
                    val[ch] = val[ch] * (1.0f - m) + s * m;
                }
            }
            uint16_t* out = v.output + i * 3;
            for (int ch = 0; ch < 3; ++ch)
                out[ch] = (uint16_t)MP_fxSat16(val[ch] * 65535.0f);
        }
    }
}

}  // namespace

void MP_Task_calcPixelDeNoiseGapfillReduced(TaskFuncParams tp) { gapRows<false, false>(tp); }
void MP_Task_calcPixelDeNoiseGapfill(TaskFuncParams tp) { gapRows<true, false>(tp); }
void MP_Task_calcPixelDeNoiseGapfillReducedPanorama(TaskFuncParams tp) { gapRows<false, true>(tp); }
void MP_Task_calcPixelDeNoiseGapfillPanorama(TaskFuncParams tp) { gapRows<true, true>(tp); }
void MP_TaskLayer_calcPixelDeNoiseGapfill(TaskFuncParams tp) { layerRows(tp); }

int MP_DenoiseGapfillIterations(float slider)
{
    const int n = MP_fxSatInt(9.0f * MP_fxSlider(slider) + 0.1f) + 1;
    return n < 1 ? 1 : (n > 10 ? 10 : n);
}

float MP_DenoiseGapfillThreshold(float G, int j, int N) { return G * (float)(N - j) / (float)N; }

int MP_calcPixelDeNoiseGapfill(unsigned int width, unsigned int height, unsigned short* source,
                               unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    uint16_t* A = static_cast<uint16_t*>(MP_EffectScratch(w, h, 6));
    uint16_t* B = static_cast<uint16_t*>(MP_EffectAlloc(w, h, 6));
    if (!A || !B) {
        std::free(B);
        return -1;
    }
    using namespace DeNoiseGapfillRows;
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0) {
        std::free(B);
        return -1;
    }
    MP_DenoiseMaskPass(MP_TaskPre2_calcPixelDeNoiseGapfill, MP_temp2_table, Mask, params);
    const int N = MP_DenoiseGapfillIterations(params->p[Iterations][0]);
    const bool shapes = params->geometry_needed != 0;
    const float G = MP_fxSlider(params->p[Threshold][0]);
    const float F = MP_fxFraction(params->p[Smoothing][0]);
    GapVars& v = s_gap;
    const uint16_t* result = source;
    for (int j = 0; j < N; ++j) {
        v = GapVars{};
        v.width = w;
        v.height = h;
        v.T = MP_DenoiseGapfillThreshold(G, j, N);
        v.F = (float)(N - j) * F / (float)N;
        v.input = j == 0 ? source : (j % 2 == 1 ? A : B);
        v.output = j % 2 == 0 ? A : B;
        const bool wrap = MP_UI_GetPanoramaMode() != 0;
        MP_TaskFunc pass = wrap ? (shapes ? MP_Task_calcPixelDeNoiseGapfillPanorama
                                          : MP_Task_calcPixelDeNoiseGapfillReducedPanorama)
                                : (shapes ? MP_Task_calcPixelDeNoiseGapfill : MP_Task_calcPixelDeNoiseGapfillReduced);
        MP_EffectMainPass(pass, &v, params, h, 0);
        result = v.output;
        C_AddMessage(_category, (float)(j + 1) / (float)N * _progressdelta + _progressstart);
    }
    finish(w, h, source, destination, result, params, Layer, Shapes, MP_TaskLayer_calcPixelDeNoiseGapfill, 64);
    std::free(B);
    return 0;
}

// ---- Doppler ---------------------------------------------------------------------------------------

namespace {

struct DopplerVars {
    MP_EffectFrameVars f;
    float sigma, a;
    int q;
    const uint16_t* lum;
};
DopplerVars s_doppler;

template <bool Full>
void dopplerRows(TaskFuncParams tp)
{
    const DopplerVars& v = *(const DopplerVars*)tp.vars;
    MP_Params* p = tp.params;
    const int w = v.f.width, h = v.f.height;
    const int r = v.q < 0 ? 0 : (v.q > 20 ? 20 : v.q);
    float W[41][41];
    const float inv = 1.0f / (v.sigma * v.sigma);
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx)
            W[dy + 20][dx + 20] = (v.a * std::exp(-(float)(dx * dx + dy * dy) * inv) + (1.0f - v.a)) * kC;
    const bool wrap = MP_UI_GetPanoramaMode() != 0;
    auto mean = [&](int x, int y, MP_float3 c) {
        const int Lc = MP_fxSatInt(65535.0f * (p->lumr * c.x + p->lumg * c.y + p->lumb * c.z));
        const int y0 = y - r < 0 ? 0 : y - r, y1 = y + r > h - 1 ? h - 1 : y + r;
        int x0 = x - r, x1 = x + r;
        if (!wrap) {
            x0 = x0 < 0 ? 0 : x0;
            x1 = x1 > w - 1 ? w - 1 : x1;
        }
        float sw = 0.0f, sr = 0.0f, sg = 0.0f, sb = 0.0f;
        for (int yy = y0; yy <= y1; ++yy) {
            const size_t row = (size_t)yy * (size_t)w;
            const float* wr = W[yy - y + 20];
            for (int xx = x0; xx <= x1; ++xx) {
                const size_t j = row + (size_t)(wrap ? MP_WalkWrap(xx, w) : xx);
                const int Ln = v.lum[j];
                if (Ln == Lc)
                    continue;
                const float wt = (float)(Ln > Lc ? Ln - Lc : Lc - Ln) * wr[xx - x + 20];
                const uint16_t* s = v.f.source + j * 3;
                sr += wt * (float)s[0];
                sg += wt * (float)s[1];
                sb += wt * (float)s[2];
                sw += wt;
            }
        }
        MP_float3 e = c;
        if (sw > 0.0f) {
            const float f = kC / sw;
            e = MP_float3{sr * f, sg * f, sb * f};
        }
        const float m = MP_temp2_table[maskIndex(Lc)];
        return MP_float3{c.x * (1.0f - m) + e.x * m, c.y * (1.0f - m) + e.y * m, c.z * (1.0f - m) + e.z * m};
    };
    if (Full) {
        MP_EffectFullRows(v.f, p, DopplerRows::Shapes, tp.first, tp.end, [&](MP_float3 c, size_t i) {
            return mean((int)(i % (size_t)w), (int)(i / (size_t)w), c);
        });
        return;
    }
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = (size_t)y * (size_t)w + (size_t)x;
            const MP_float3 t = mean(x, y, MP_fxLoad(v.f.source + i * 3));
            uint16_t* out = v.f.destination + i * 3;
            out[0] = MP_fxStoreClamped(t.x);
            out[1] = MP_fxStoreClamped(t.y);
            out[2] = MP_fxStoreClamped(t.z);
        }
}

}  // namespace

void MP_Task_calcPixelDopplerReduced(TaskFuncParams tp) { dopplerRows<false>(tp); }
void MP_Task_calcPixelDoppler(TaskFuncParams tp) { dopplerRows<true>(tp); }

int MP_DenoiseWindowIterations(float slider)
{
    const int n = MP_fxSatInt(9.0f * MP_fxSlider(slider) + 1.01f);
    return n < 1 ? 1 : (n > 10 ? 10 : n);
}

int MP_calcPixelDoppler(unsigned int width, unsigned int height, unsigned short* source, unsigned short* destination,
                        unsigned int, unsigned int, MP_Params* params)
{
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    uint16_t* lum = static_cast<uint16_t*>(MP_EffectAlloc(w, h, 2));
    uint16_t* result = static_cast<uint16_t*>(MP_EffectScratch(w, h, 6));
    if (!lum || !result) {
        std::free(lum);
        return -1;
    }
    using namespace DopplerRows;
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0) {
        std::free(lum);
        return -1;
    }
    MP_DenoiseLuminancePass(MP_TaskPre2_calcPixelDoppler, w, h, source, lum, params);
    MP_DenoiseMaskPass(MP_TaskPre1_calcPixelDoppler, MP_temp2_table, Mask, params);
    const bool full = MP_EffectFullPassNeeded(params, Layer);
    DopplerVars& v = s_doppler;
    v = DopplerVars{};
    v.f.width = w;
    v.f.height = h;
    v.f.source = source;
    v.f.destination = result;
    v.lum = lum;
    v.q = MP_DenoiseWindowIterations(params->p[Quality][0]);
    const float b = MP_fxFraction(params->p[Sharpness][0]);
    v.sigma = (float)v.q * (b * 0.5f + 0.5f);
    v.a = std::pow(b, 0.75f);
    MP_EffectSetBlend(v.f, params, Layer);
    MP_EffectMainPass(full ? MP_Task_calcPixelDoppler : MP_Task_calcPixelDopplerReduced, &v, params, h,
                      v.q > 4 ? 4 : 8, 16);
    MP_EffectCopyResult(destination, result, w, h);
    std::free(lum);
    return 0;
}

// ---- erosion and dilation ------------------------------------------------------------------------

namespace {

struct MorphVars {
    int width, height;
    const float* weights;  // 3 x 3, [dy + 1][dx + 1]
    const uint16_t* work;
    uint16_t* result;
    const uint16_t* lum;
};
MorphVars s_morph;

template <bool Erode>
void morphRows(TaskFuncParams tp)
{
    const MorphVars& v = *(const MorphVars*)tp.vars;
    const MP_Params* p = tp.params;
    const int w = v.width, h = v.height;
    const bool wrap = MP_UI_GetPanoramaMode() != 0;
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = (size_t)y * (size_t)w + (size_t)x;
            const uint16_t* px = v.work + i * 3;
            const float c[3] = {(float)px[0], (float)px[1], (float)px[2]};
            const int P = MP_fxSatInt(p->lumr * c[0] + p->lumg * c[1] + p->lumb * c[2]);
            float A[3] = {0.0f, 0.0f, 0.0f}, Z = 0.0f;
            const int y0 = y > 0 ? y - 1 : 0, y1 = y < h - 1 ? y + 1 : h - 1;
            for (int yy = y0; yy <= y1; ++yy) {
                const int dy = yy - y;
                for (int dx = -1; dx <= 1; ++dx) {
                    int xx = x + dx;
                    if (wrap)
                        xx = MP_WalkWrap(xx, w);
                    else if (xx < 0 || xx >= w)
                        continue;
                    const size_t j = (size_t)yy * (size_t)w + (size_t)xx;
                    const int l = v.lum[j];
                    if (Erode ? !(l < P) : !(l > P))
                        continue;
                    const float wt = v.weights[(dy + 1) * 3 + (dx + 1)];
                    const uint16_t* q = v.work + j * 3;
                    A[0] += wt * (float)q[0];
                    A[1] += wt * (float)q[1];
                    A[2] += wt * (float)q[2];
                    Z += wt;
                }
            }
            uint16_t* out = v.result + i * 3;
            if (!(Z > 0.0f)) {
                std::memmove(out, px, 6);
                continue;
            }
            const float m = MP_temp2_table[maskIndex(P)];
            const float f = m / Z;
            for (int k = 0; k < 3; ++k)
                out[k] = (uint16_t)MP_fxSat16(c[k] * (1.0f - m) + A[k] * f);
        }
}

}  // namespace

void MP_Task_calcPixelErodeReduced(TaskFuncParams tp) { morphRows<true>(tp); }
void MP_Task_calcPixelDilateReduced(TaskFuncParams tp) { morphRows<false>(tp); }
void MP_TaskLayer_calcPixelErode(TaskFuncParams tp) { layerRows(tp); }
void MP_TaskLayer_calcPixelDilate(TaskFuncParams tp) { layerRows(tp); }

namespace {

int runMorph(unsigned int width, unsigned int height, const uint16_t* source, uint16_t* destination,
             MP_Params* params, bool erode)
{
    // Erosion and dilation share one row layout.
    using namespace ErodeRows;
    static_assert(int(DilateRows::Quality) == Quality && int(DilateRows::Sharpness) == Sharpness &&
                  int(DilateRows::Mask) == Mask && int(DilateRows::Layer) == Layer &&
                  int(DilateRows::Shapes) == Shapes);
    const int w = (int)width, h = (int)height;
    const float s = 0.98f * MP_fxFraction(params->p[Sharpness][0]);
    const float e = (2.0f * s + 1.0f) * 0.5f;
    float weights[9];
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            weights[(dy + 1) * 3 + (dx + 1)] = std::exp(-(float)(dx * dx + dy * dy) * e) * kC;
    uint16_t* lum = static_cast<uint16_t*>(MP_EffectAlloc(w, h, 2));
    uint16_t* result = static_cast<uint16_t*>(MP_EffectScratch(w, h, 6));
    uint16_t* work = static_cast<uint16_t*>(MP_EffectAlloc(w, h, 6));
    if (!lum || !result || !work) {
        std::free(lum);
        std::free(work);
        return -1;
    }
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0) {
        std::free(lum);
        std::free(work);
        return -1;
    }
    MP_DenoiseMaskPass(erode ? MP_TaskPre1_calcPixelErode : MP_TaskPre1_calcPixelDilate, MP_temp2_table, Mask, params);
    const int N = MP_DenoiseWindowIterations(params->p[Quality][0]);
    const size_t bytes = (size_t)w * (size_t)h * 6;
    std::memcpy(work, source, bytes);
    MorphVars& v = s_morph;
    for (int r = 0; r < N; ++r) {
        MP_DenoiseLuminancePass(erode ? MP_TaskPre2_calcPixelErode : MP_TaskPre2_calcPixelDilate, w, h, work, lum,
                                params);
        v = MorphVars{};
        v.width = w;
        v.height = h;
        v.weights = weights;
        v.work = work;
        v.result = result;
        v.lum = lum;
        MP_EffectMainPass(erode ? MP_Task_calcPixelErodeReduced : MP_Task_calcPixelDilateReduced, &v, params, h, 0,
                          16);
        if (r < N - 1 && !MP_EffectCancelPending())
            std::memcpy(work, result, bytes);
        C_AddMessage(_category, (float)(r + 1) / (float)N * _progressdelta + _progressstart);
    }
    finish(w, h, source, destination, result, params, Layer, Shapes,
           erode ? MP_TaskLayer_calcPixelErode : MP_TaskLayer_calcPixelDilate, 64);
    std::free(lum);
    std::free(work);
    return 0;
}

}  // namespace

int MP_calcPixelErode(unsigned int width, unsigned int height, unsigned short* source, unsigned short* destination,
                      unsigned int, unsigned int, MP_Params* params)
{
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    return runMorph(width, height, source, destination, params, true);
}

int MP_calcPixelDilate(unsigned int width, unsigned int height, unsigned short* source, unsigned short* destination,
                       unsigned int, unsigned int, MP_Params* params)
{
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    return runMorph(width, height, source, destination, params, false);
}
