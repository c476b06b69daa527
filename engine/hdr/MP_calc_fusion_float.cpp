// The fusion into a 32-bit float RGB bitmap for saving HDR files: the same
// three ways of combining as the 16-bit fusion, in floats, plus the luminance
// balance of de-ghosted areas, and then a mapping of the whole result to 0..1
// with the export gamma. The single-precision fusion and its mapping run in
// row bands on all cores; the double-precision variant on the calling thread.
#include <FreeImage.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "blocks/MP_calc_blur.h"
#include "hdr/MP_calc_fusion.h"
#include "hdr/MP_calc_hdr_rows.h"
#include "core/MP_paramrows.h"
#include "core/MP_math.h"
#include "core/kernelthreads.h"
#include "core/MP_settings.h"

namespace {

// ---- per-pixel arithmetic ---------------------------------------------------------

// Effective float weight: automatic weight plus twice the manual response,
// as a fraction, never negative (and, unlike the 16-bit fusion, no floor).
inline float floatWeight(uint16_t weight, int16_t manual)
{
    const float u = (float)((int)weight + 2 * (int)MP_mwtemp_table[32768 + (int)manual]) / 65535.0f;
    return std::max(0.0f, u);
}

// Ghost strength of one pixel: the halved negative manual responses, less the
// strongest positive one.
inline int16_t ghostMaskValue(int k, const int16_t* const* manual, size_t idx)
{
    int N = 0, P = 0;
    for (int i = 0; i < k; ++i) {
        const int v = MP_mwtemp_table[32768 + (int)manual[i][idx]];
        if (v < 0)
            N += (-v) >> 1;
        else
            P = std::max(P, v);
    }
    return (int16_t)std::max(0, std::min(N, 32767) - P);
}

// Factor that pulls a de-ghosted pixel towards the reference's brightness:
// the mask share d of the brightness ratio q, the rest unchanged.
inline float balanceFactor(int16_t mask, const uint16_t* ref, float s)
{
    const float d = std::min(1.0f, (float)mask / 16383.0f);
    const float q = ((float)ref[0] / 65535.0f + (float)ref[1] / 65535.0f + (float)ref[2] / 65535.0f) / s;
    return q * d + (1.0f - d);
}

// The export mapping of one channel.
inline float mapChannel(float v, float minimum, float scale, float gamma)
{
    return std::pow(std::max(0.0f, (v - minimum) * scale), gamma);
}

// The bitmap must be float RGB of exactly the merge size, or rows would be
// written past its end.
bool bitmapFits(const MP_HDR_DATA* ctx)
{
    FIBITMAP* dib = ctx->floatbitmap;
    return FreeImage_GetImageType(dib) == FIT_RGBF && (int)FreeImage_GetWidth(dib) == ctx->imagewidth &&
           (int)FreeImage_GetHeight(dib) == ctx->imageheight && FreeImage_GetBits(dib) != nullptr;
}

inline float* scanLine(const MP_HDR_DATA* ctx, int y)
{
    return reinterpret_cast<float*>(FreeImage_GetScanLine(ctx->floatbitmap, ctx->imageheight - 1 - y));
}

// Ghost mask of the whole picture, blurred by a tenth of its larger side.
// Returns false when the blur cannot get its memory.
bool buildGhostMask(const MP_HDR_DATA* ctx, const MP_HDRFusionExposures& ex, int16_t* mask)
{
    const int w = ctx->imagewidth, h = ctx->imageheight;
    const size_t count = (size_t)w * (size_t)h;
    for (size_t idx = 0; idx < count; ++idx)
        mask[idx] = ghostMaskValue(ex.k, ex.manual, idx);
    const int K = std::max(w, h) / 10;
    // A picture one pixel wide has no horizontal window to blur over.
    if (K < 1 || w < 2)
        return true;
    if (MP_UI_GetPainterPanoramaMode() != 0) {
        auto* params = static_cast<MP_Params*>(std::calloc(1, sizeof(MP_Params)));
        if (!params)
            return false;
        MP_ParamRowWriter(*params).slider(BoxBlurRows::Radius, (float)K).slider(BoxBlurRows::Passes, 1.0f);
        params->width = w;
        params->height = h;
        const int rc = MP_BlurSignedShortBufferNoClip(w, h, mask, mask, 2, 2, params);
        std::free(params);
        return rc == 0;
    }
    return MP_MT_BlurSignedShortBufferKernelSize(K, 1, w, h, mask, mask, 2, 2) == 0;
}

}  // namespace

namespace {

// ---- band tasks of the float fusion ------------------------------------------------------------

using FusionWay = MP_HDRFusionWay;

// Pass variables of one float fusion: the rows of a band are fused with the
// band slot's own scratch, and each slot keeps the range of the row means it
// has seen (the slots are merged after the pass).
struct FloatFusionPass {
    const MP_HDR_DATA* ctx;
    MP_HDRFusionExposures ex;
    FusionWay::Kind way;
    int metric;
    int n;
    const int16_t* mask;
    float* scratch;          // slots × slotFloats
    size_t slotFloats;
    float* minima;           // one per slot
    float* maxima;
    // mapping pass
    float minimum, scale, gamma;
};

size_t slotFloats(int k, int width, int n, FusionWay::Kind way)
{
    const size_t tables = way == FusionWay::Integral ? 4 * (size_t)(std::max(n, 0) + 2) : 0;
    return (size_t)(k + 1) * (size_t)width + (size_t)width * 3 + tables;
}

// Fuses rows [first, end) into the bitmap (what the integral, the metric or
// the weighted mean give, then the luminance balance), noting the range of
// the row means in the band's slot.
void fuseRows(const FloatFusionPass& P, int first, int end, int slot)
{
    const MP_HDR_DATA* ctx = P.ctx;
    const MP_HDRFusionExposures& ex = P.ex;
    const int k = ex.k;
    const int width = ctx->imagewidth;
    float* buffer = P.scratch + (size_t)slot * P.slotFloats;
    float* acc = buffer + (size_t)(k + 1) * width;
    float* tables = acc + (size_t)width * 3;
    float xs[MP_HDR_MAX_EXPOSURES + 2];
    float knotW[MP_HDR_MAX_EXPOSURES + 2], knotR[MP_HDR_MAX_EXPOSURES + 2];
    float knotG[MP_HDR_MAX_EXPOSURES + 2], knotB[MP_HDR_MAX_EXPOSURES + 2];
    MP_HDRFusionKnotPositions(k, xs);
    float minimum = P.minima[slot], maximum = P.maxima[slot];

    for (int y = first; y < end; ++y) {
        const size_t off = (size_t)y * (size_t)width;
        // Row of weight sums (their reciprocals where positive) and k rows of weights.
        float* recip = buffer;
        std::memset(recip, 0, (size_t)width * sizeof(float));
        for (int i = 0; i < k; ++i) {
            float* urow = buffer + (size_t)(i + 1) * width;
            const uint16_t* wm = ex.weight[i] + off;
            const int16_t* mm = ex.manual[i] + off;
            for (int x = 0; x < width; ++x) {
                urow[x] = floatWeight(wm[x], mm[x]);
                recip[x] += urow[x];
            }
        }
        for (int x = 0; x < width; ++x)
            if (recip[x] > 0.0f)
                recip[x] = 1.0f / recip[x];
        std::memset(acc, 0, (size_t)width * 3 * sizeof(float));

        if (P.way == FusionWay::WeightedMean) {
            for (int i = 0; i < k; ++i) {
                const float* urow = buffer + (size_t)(i + 1) * width;
                const uint16_t* px = ex.image[i] + off * 3;
                for (int x = 0; x < width; ++x)
                    for (int c = 0; c < 3; ++c)
                        acc[x * 3 + c] += (float)px[x * 3 + c] / 65535.0f * urow[x] * recip[x];
            }
        } else if (P.way == FusionWay::MetricMean) {
            for (int x = 0; x < width; ++x) {
                float o = 0.001f;
                for (int i = 0; i < k; ++i)
                    o = std::max(o, buffer[(size_t)(i + 1) * width + x]);
                float se = 0.0f, sr = 0.0f, sg = 0.0f, sb = 0.0f;
                for (int i = 0; i < k; ++i) {
                    const uint16_t* px = ex.image[i] + (off + (size_t)x) * 3;
                    const float r = (float)px[0] / 65535.0f;
                    const float g = (float)px[1] / 65535.0f;
                    const float b = (float)px[2] / 65535.0f;
                    const float wi = buffer[(size_t)(i + 1) * width + x] / o;
                    const float e = MP_calcHDRfusionMetricValue(P.metric, r, g, b) * wi;
                    se += e;
                    sr += r * e;
                    sg += g * e;
                    sb += b * e;
                }
                if (se != 0.0f) {
                    acc[x * 3] = sr / se;
                    acc[x * 3 + 1] = sg / se;
                    acc[x * 3 + 2] = sb / se;
                }
            }
        } else {
            for (int x = 0; x < width; ++x) {
                for (int i = 0; i < k; ++i) {
                    const uint16_t* px = ex.image[i] + (off + (size_t)x) * 3;
                    knotW[i + 1] = buffer[(size_t)(i + 1) * width + x];
                    knotR[i + 1] = (float)px[0] / 65535.0f;
                    knotG[i + 1] = (float)px[1] / 65535.0f;
                    knotB[i + 1] = (float)px[2] / 65535.0f;
                }
                float sums[4];
                MP_HDRFusionSplineSums(P.metric, k, P.n, xs, knotW, knotR, knotG, knotB, tables, sums);
                if (sums[0] != 0.0f) {
                    acc[x * 3] = sums[1] / sums[0];
                    acc[x * 3 + 1] = sums[2] / sums[0];
                    acc[x * 3 + 2] = sums[3] / sums[0];
                }
            }
        }

        // Luminance balance where ghosts were removed, then the row into the bitmap.
        float* line = scanLine(ctx, y);
        for (int x = 0; x < width; ++x) {
            float* a = acc + x * 3;
            if (ctx->referenceimage) {
                const float s = a[0] + a[1] + a[2];
                if (s > 0.0f) {
                    const float f = balanceFactor(P.mask[off + x], ctx->referenceimage + (off + x) * 3, s);
                    a[0] *= f;
                    a[1] *= f;
                    a[2] *= f;
                }
            }
            const float l = (a[0] + a[1] + a[2]) / 3.0f;
            minimum = std::min(minimum, l);
            maximum = std::max(maximum, l);
            line[x * 3] = a[0];
            line[x * 3 + 1] = a[1];
            line[x * 3 + 2] = a[2];
        }
    }
    P.minima[slot] = minimum;
    P.maxima[slot] = maximum;
}

void MP_Task_calcHDRfusionFloatRows(TaskFuncParams tp)
{
    fuseRows(*static_cast<const FloatFusionPass*>(tp.vars), tp.first, tp.end, tp.index);
}

void MP_Task_mapHDRfusionFloatRows(TaskFuncParams tp)
{
    const FloatFusionPass& P = *static_cast<const FloatFusionPass*>(tp.vars);
    const int w = P.ctx->imagewidth;
    for (int y = tp.first; y < tp.end; ++y) {
        float* line = scanLine(P.ctx, y);
        for (int x = 0; x < w * 3; ++x)
            line[x] = mapChannel(line[x], P.minimum, P.scale, P.gamma);
    }
}

// Runs the task over rows [first, end) in bands on all cores, cut at every
// 128th row of the picture, where the report of that row comes first (on the
// calling thread, in row order).
void runReportedBands(MP_TaskFunc fn, FloatFusionPass& P, int first, int end, int category, float start,
                      float span)
{
    TaskFuncParams tp;
    std::memset(&tp, 0, sizeof(tp));
    tp.vars = &P;
    for (int y0 = first; y0 < end;) {
        const int y1 = std::min(end, (y0 / 128 + 1) * 128);
        if (y0 % 128 == 0)
            C_AddMessage(category, start + span * (float)y0 / (float)P.ctx->imageheight);
        MP_RunRangePass(fn, tp, y0, y1);
        y0 = y1;
    }
}

}  // namespace

int MP_UI_calcHDRfusionIntegralf32toFiBitmap(MP_HDR_DATA* ctx, int first, int end, int category)
{
    if (!ctx)
        return -2;
    const float gamma = MP_UI_GetHDRGammaValue();
    if (!ctx->floatbitmap)
        return -2;
    if (ctx->imagewidth <= 0 || ctx->imageheight <= 0 || !bitmapFits(ctx))
        return -2;
    first = std::max(first, 0);
    end = std::min(end, ctx->imageheight);

    FloatFusionPass P;
    std::memset(&P, 0, sizeof(P));
    P.ctx = ctx;
    P.ex = MP_HDRFusionCollect(ctx);
    const int k = P.ex.k;
    const int width = ctx->imagewidth;
    const MP_HDRFusionWay way = MP_HDRFusionCurrentWay(k, MP_HDR_INTEGRAL_MAX_SAMPLES_F32);
    P.way = way.kind;
    P.metric = way.metric;
    P.n = way.samples;

    // One scratch slot per band of a pass. A missing buffer means no fusion:
    // the bitmap is left as it was and the caller, seeing -1, must not save it.
    const int slots = std::max(1, MP_UI_GetIdealThreadCount());
    P.slotFloats = slotFloats(k, width, P.n, P.way);
    auto* scratch = (float*)MP_HDRFusionAlloc((int64_t)slots * (int64_t)P.slotFloats, sizeof(float));
    auto* ranges = (float*)MP_HDRFusionAlloc(2 * (int64_t)slots, sizeof(float));
    auto* mask = (int16_t*)MP_HDRFusionAlloc((int64_t)width * ctx->imageheight, sizeof(int16_t));
    auto release = [&] {
        std::free(scratch);
        std::free(ranges);
        std::free(mask);
    };
    if (!scratch || !ranges || !mask) {
        release();
        return -1;
    }
    if (!buildGhostMask(ctx, P.ex, mask)) {
        release();
        return -1;
    }
    P.scratch = scratch;
    P.mask = mask;
    P.minima = ranges;
    P.maxima = ranges + slots;
    for (int i = 0; i < slots; ++i) {
        P.minima[i] = 100000.0f;
        P.maxima[i] = 0.0f;
    }

    runReportedBands(MP_Task_calcHDRfusionFloatRows, P, first, end, category, 0.0f, 0.4f);
    float minimum = 100000.0f, maximum = 0.0f;
    for (int i = 0; i < slots; ++i) {
        minimum = std::min(minimum, P.minima[i]);
        maximum = std::max(maximum, P.maxima[i]);
    }

    // A uniform result has no range to stretch: keep it at scale 1 (it maps to
    // 0) rather than multiplying zero by infinity.
    P.minimum = minimum;
    P.scale = maximum == minimum ? 1.0f : 1.0f / (maximum - minimum);
    P.gamma = gamma;
    C_AddMessage(category, 0.25f);
    runReportedBands(MP_Task_mapHDRfusionFloatRows, P, first, end, category, 0.4f, 0.4f);
    release();
    C_AddMessage(category, 0.8f);
    return 0;
}

int MP_UI_calcHDRfusionf64toFiBitmap(MP_HDR_DATA* ctx, int first, int end, int category)
{
    if (!ctx || !ctx->floatbitmap)
        return -2;
    const float gamma = MP_UI_GetHDRGammaValue();
    if (ctx->imagewidth <= 0 || ctx->imageheight <= 0 || !bitmapFits(ctx))
        return -2;
    first = std::max(first, 0);
    end = std::min(end, ctx->imageheight);
    const MP_HDRFusionExposures ex = MP_HDRFusionCollect(ctx);
    const int k = ex.k;
    const int width = ctx->imagewidth;
    const int rows = std::max(0, end - first);

    auto* buffer = (double*)MP_HDRFusionAlloc((int64_t)(k + 1) * width, sizeof(double));
    auto* acc = (double*)MP_HDRFusionAlloc((int64_t)width * 3, sizeof(double));
    auto* mask = (int16_t*)MP_HDRFusionAlloc((int64_t)width * ctx->imageheight, sizeof(int16_t));
    auto* mapped = rows > 0 ? (double*)MP_HDRFusionAlloc((int64_t)rows * width * 3, sizeof(double)) : nullptr;
    auto release = [&] {
        std::free(buffer);
        std::free(acc);
        std::free(mask);
        std::free(mapped);
    };
    if (!buffer || !acc || !mask || (rows > 0 && !mapped)) {
        release();
        return -1;
    }
    if (!buildGhostMask(ctx, ex, mask)) {
        release();
        return -1;
    }

    double minimum = 100000.0, maximum = 0.0;
    for (int y = first; y < end; ++y) {
        if (y % 128 == 0)
            C_AddMessage(category, 0.4f * (float)y / (float)ctx->imageheight);
        const size_t off = (size_t)y * (size_t)width;
        double* sum = buffer;
        std::fill(sum, sum + width, 0.0);
        for (int i = 0; i < k; ++i) {
            double* urow = buffer + (size_t)(i + 1) * width;
            const uint16_t* wm = ex.weight[i] + off;
            const int16_t* mm = ex.manual[i] + off;
            for (int x = 0; x < width; ++x) {
                const int u16 = (int)wm[x] + 2 * (int)MP_mwtemp_table[32768 + (int)mm[x]];
                urow[x] = (double)std::max(u16, 1) / 65535.0;
                sum[x] += urow[x];
            }
        }
        std::fill(acc, acc + (size_t)width * 3, 0.0);
        for (int i = 0; i < k; ++i) {
            const double* urow = buffer + (size_t)(i + 1) * width;
            const uint16_t* px = ex.image[i] + off * 3;
            for (int x = 0; x < width; ++x)
                for (int c = 0; c < 3; ++c)
                    acc[x * 3 + c] += (double)px[x * 3 + c] / 65535.0 * urow[x] / sum[x];
        }
        float* line = scanLine(ctx, y);
        for (int x = 0; x < width; ++x) {
            double* a = acc + x * 3;
            if (ctx->referenceimage) {
                const double s = a[0] + a[1] + a[2];
                if (s > 0.0) {
                    const uint16_t* ref = ctx->referenceimage + (off + x) * 3;
                    const double d = std::min(1.0, (double)mask[off + x] / 16383.0);
                    const double q = ((double)ref[0] / 65535.0 + (double)ref[1] / 65535.0 + (double)ref[2] / 65535.0) / s;
                    const double f = q * d + (1.0 - d);
                    a[0] *= f;
                    a[1] *= f;
                    a[2] *= f;
                }
            }
            for (int c = 0; c < 3; ++c) {
                minimum = std::min(minimum, a[c]);
                maximum = std::max(maximum, a[c]);
                line[x * 3 + c] = (float)a[c];
            }
        }
    }

    std::printf("Min: %40.38lf - Max: %40.38lf\r\n", minimum, maximum);
    const double scale = maximum == minimum ? 1.0 : 1.0 / (maximum - minimum);
    C_AddMessage(category, 0.25f);
    double smallest = 1000000000.0, largest = 0.0;
    for (int y = first; y < end; ++y) {
        if (y % 128 == 0)
            C_AddMessage(category, 0.4f + 0.4f * (float)y / (float)ctx->imageheight);
        float* line = scanLine(ctx, y);
        double* m = mapped + (size_t)(y - first) * width * 3;
        for (int x = 0; x < width * 3; ++x) {
            m[x] = std::pow(std::max(0.0, ((double)line[x] - minimum) * scale), (double)gamma);
            if (m[x] > 0.0)
                smallest = std::min(smallest, m[x]);
            largest = std::max(largest, m[x]);
            line[x] = (float)m[x];
        }
    }
    std::printf("Min: %40.38lf - Max: %40.38lf\r\n", smallest, largest);
    const double contrast = largest / smallest;
    std::printf("Kontrast: %lf -> EV: %lf\r\n", contrast, std::log2(contrast));
    release();
    C_AddMessage(category, 0.8f);
    return 0;
}
