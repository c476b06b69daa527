// Light drawing ("Lichtzeichnung"): the contours of the picture become lines
// of light. An edge detector keeps the source colours only where the picture
// has edges; the edge image is blurred step by step and summed with falling
// weights into a glow of several widths, which is laid over the source (or
// over black) with a strength and a saturation control.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "effects/light/MP_light_drivers.h"
#include "effects/frame/MP_effect_args.h"
#include "effects/light/MP_light.h"
#include "effects/light/MP_light_rows.h"

namespace {

// Turns picture contours into glowing lines, using two work buffers and one shared struct,
// s_paint. The Sobel pass fills the edge buffer from the source. The driver then alternates
// between adding the edge buffer to the accumulator and blurring it in place, so each round adds a
// wider and weaker glow. The blend pass mixes the accumulator with the source and stores the
// result back into the accumulator, which is copied to the destination at the very end. Until that
// copy the destination is not written.
struct PaintVars {
    int width = 0, height = 0;
    float c = 0.0f;       // edge threshold
    float weight = 0.0f;  // add weight of the cycle
    float s = 0.0f;       // saturation factor
    float strength = 0.0f;
    float b = 0.0f;       // blend-in share
    int blend_mode = 0;
    float opacity = 1.0f;
    const uint16_t* source = nullptr;
    uint16_t* edges = nullptr;
    uint16_t* accum = nullptr;
};
PaintVars s_paint;

// Mean of the three channels on a scale of 0 to 1.
inline float grey(const uint16_t* img, int w, int x, int y)
{
    const uint16_t* px = img + ((size_t)y * (size_t)w + (size_t)x) * 3;
    return (float)((int)px[0] + (int)px[1] + (int)px[2]) / 65535.0f / 3.0f;
}

void MP_TaskSobel_calcPixelLightPaint(TaskFuncParams tp)
{
    const PaintVars& v = *(const PaintVars*)tp.vars;
    const int w = v.width, h = v.height;
    for (int y = tp.first; y < tp.end; ++y) {
        // At the border the pixel's own row or column stands in for the missing neighbour, so no
        // read leaves the picture and the frame itself does not count as an edge.
        const int ya = y > 0 ? y - 1 : 0, yb = y < h - 1 ? y + 1 : h - 1;
        for (int x = 0; x < w; ++x) {
            const int xa = x > 0 ? x - 1 : 0, xb = x < w - 1 ? x + 1 : w - 1;
            const float gx = (grey(v.source, w, xa, ya) + 3.0f * grey(v.source, w, xa, y) + grey(v.source, w, xa, yb)) -
                             (grey(v.source, w, xb, ya) + 3.0f * grey(v.source, w, xb, y) + grey(v.source, w, xb, yb));
            const float gy = (grey(v.source, w, xa, ya) + 3.0f * grey(v.source, w, x, ya) + grey(v.source, w, xb, ya)) -
                             (grey(v.source, w, xa, yb) + 3.0f * grey(v.source, w, x, yb) + grey(v.source, w, xb, yb));
            // Gradients up to the threshold give 0 and the rest is stretched back to start from 0.
            // With c = 0.475, a gradient of 0.7 gives u = 0.225 / 0.525 = 0.43, and a source value
            // of 30000 is kept as 12857. A hard black to white step reaches 5 and is clamped to 1.
            float u = (std::sqrt(gx * gx + gy * gy) - v.c) / (1.0f - v.c);
            u = u < 0.0f ? 0.0f : (u > 1.0f ? 1.0f : u);
            const size_t i = ((size_t)y * (size_t)w + (size_t)x) * 3;
            for (int k = 0; k < 3; ++k)
                v.edges[i + k] = (uint16_t)(int)((float)v.source[i + k] * u);
        }
    }
}

void MP_TaskAdd_calcPixelLightPaint(TaskFuncParams tp)
{
    const PaintVars& v = *(const PaintVars*)tp.vars;
    const size_t w = (size_t)v.width;
    for (size_t i = (size_t)tp.first * w * 3; i < (size_t)tp.end * w * 3; ++i) {
        // The cap makes overlapping glow saturate; a plain cast to 16 bits would wrap bright sums
        // round to dark values.
        const int a = MP_fxSatInt((float)v.accum[i] + (float)v.edges[i] * v.weight);
        v.accum[i] = (uint16_t)(a > 65535 ? 65535 : (a < 0 ? 0 : a));
    }
}

void MP_TaskBlend_calcPixelLightPaint(TaskFuncParams tp)
{
    const PaintVars& v = *(const PaintVars*)tp.vars;
    const bool geometry = tp.params->geometry_needed != 0;
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = tp.index; x < v.width; x += tp.count) {
            const size_t i = ((size_t)y * (size_t)v.width + (size_t)x) * 3;
            const MP_float3 c = MP_fxLoad(v.source + i);
            const float L = geometry ? MP_calcGeometryMethodOpacity(x, y, v.width, v.height, LightPaintRows::Shapes, tp.params) : 1.0f;
            if (!(L > 0.0f)) {
                // The source has to be stored even where the mask is zero, because the accumulator
                // still holds glow here and is copied out whole.
                MP_fxStore3(v.accum + i, c);
                continue;
            }
            const float M = geometry ? 1.0f - L : 0.0f;
            const MP_float3 G = MP_fxLoad(v.accum + i);
            // D is the grey part of the glow. s = 1 leaves pure grey, s = 0 leaves the colours as
            // they are, and s = -1 gives twice the colour minus the grey, which strengthens it.
            const float D = (G.x + G.y + G.z) * 0.3333f * v.s;
            const float cc[3] = {c.x, c.y, c.z}, gg[3] = {G.x, G.y, G.z};
            float e[3];
            for (int k = 0; k < 3; ++k) {
                const float t = cc[k] * M + (cc[k] * v.b + (gg[k] * (1.0f - v.s) + D) * v.strength) * L;
                e[k] = t < 1.0f ? t : 1.0f;
            }
            MP_float3 r = MP_calcLayerMethodOpacity(v.blend_mode, c, MP_float3{e[0], e[1], e[2]}, v.opacity);
            if (L < 1.0f)
                r = MP_calcGeometryMethodBlend(c, r, L);
            MP_fxStore3(v.accum + i, r);
        }
}

// Stripes of rows, each handed to n tasks as n interleaved column sets.
void columnSetStripes(MP_TaskFunc fn, MP_Params* params, int h)
{
    const int n = MP_UI_GetIdealThreadCount();
    // Aims at stripes of at least 64 rows per task: h = 2160 with n = 8 gives 2160 / 512 = 4
    // stripes of 540 rows. Small pictures get a single stripe.
    int S = h / (64 * n);
    S = S < 1 ? 1 : S;
    TaskFuncParams tp{};
    tp.params = params;
    tp.vars = &s_paint;
    for (int j = 1; j <= S; ++j) {
        // A stripe starts where the one before it ended, by the same formula, and the last ends at
        // exactly h, so rounding can neither skip nor repeat a row.
        int a = (int)((float)(j - 1) / (float)S * (float)h), b = j == S ? h : (int)((float)j / (float)S * (float)h);
        a = a > h ? h : a;
        b = b > h ? h : b;
        if (b <= a)
            continue;
        // Task k takes columns k, k + n, k + 2n and so on, so no pixel is written by two tasks.
        for (int k = 0; k < n; ++k) {
            tp.first = a;
            tp.end = b;
            tp.index = k;
            tp.count = n;
            C_AddTask(fn, tp);
        }
        C_WaitTasks();
    }
}

}  // namespace

int MP_calcPixelLightPaint(unsigned int width, unsigned int height, unsigned short* source,
                           unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    using namespace LightPaintRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    const auto& p = params->p;
    uint16_t* edges = MP_EffectAllocPicture(w, h, 6);
    uint16_t* accum = edges ? MP_EffectAllocPicture(w, h, 6) : nullptr;
    // accum is also null when the first allocation failed. free accepts null, so this one branch
    // covers both cases.
    if (!accum) {
        std::free(edges);
        return -1;
    }
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0) {
        std::free(edges);
        std::free(accum);
        return -1;
    }
    PaintVars& v = s_paint;
    v = PaintVars{};
    v.width = w;
    v.height = h;
    // The factor 0.95 keeps the divisor 1 - c of the edge pass at 0.05 or more for fractions up to
    // 1.
    v.c = 0.95f * MP_fxFraction(p[Contrast][0]);
    // Maps the slider's 0, 0.5 and 1 to s = 1 (grey), 0 (unchanged) and -1 (stronger colour).
    v.s = 1.0f - 2.0f * MP_fxSlider(p[Saturation][0]);
    v.strength = 6.0f * MP_fxSlider(p[Intensity][0]);
    v.b = MP_fxSlider(p[ApertureBlades][0]);
    v.blend_mode = (int)MP_fxSlider(p[Layer][0]);
    v.opacity = MP_fxSlider(p[Layer][1]) * 0.01f;
    v.source = source;
    v.edges = edges;
    v.accum = accum;
    MP_EffectMainPass(MP_TaskSobel_calcPixelLightPaint, &v, params, h, 0);
    C_AddMessage(_category, 0.25f * _progressdelta + _progressstart);
    std::memset(accum, 0, (size_t)w * (size_t)h * 6u);
    const int N = MP_fxSatInt(1.0f + 9.0f * MP_fxFraction(p[Smoothing][0]));
    const float psf = params->previewscalingfactor;
    const float scale = std::pow(psf > 0.0f ? psf : 0.0f, 0.85f);
    // The blur size follows the preview scale, so a half-size preview uses 15 instead of 30 and
    // the glow keeps its width relative to the picture.
    const int blur = MP_fxSatInt(30.0f * psf);
    for (int i = 0; i < N; ++i) {
        // At scale 1 the weights fall from 0.3 in the first round to 0.21 in the tenth.
        v.weight = (0.3f - 0.01f * (float)i) * scale;
        MP_EffectMainPass(MP_TaskAdd_calcPixelLightPaint, &v, params, h, 0);
        // Blurring after the add lets the first round contribute the sharp lines. The result
        // replaces its own input, so the widths build up from round to round. After the last add a
        // blur would go unused and is left out.
        if (i < N - 1)
            MP_MT_BlurUnsignedShort3BufferKernelSize(blur, 2, w, h, edges, edges, 6, 6);
        C_AddMessage(_category, (0.5f * (float)(i + 1) / (float)N + 0.25f) * _progressdelta + _progressstart);
    }
    columnSetStripes(MP_TaskBlend_calcPixelLightPaint, params, h);
    C_AddMessage(_category, _progressstart + _progressdelta);
    // A cancelled run leaves half-accumulated glow: the destination keeps its picture.
    MP_EffectCopyResult(destination, accum, w, h);
    std::free(edges);
    std::free(accum);
    return 0;
}
