// Weight normalisation, the 16-bit HDR fusion and the fusion side products.
//
// Layout: the per-pixel arithmetic first (what is computed), then the row
// jobs over one merge context (which rows), then the banded stacking pass.
// The row jobs run many at once on disjoint rows of one context: they read
// the context, the engine's constant tables and settings, allocate their own
// rows and write only the rows they were given.
#include "hdr/MP_calc_fusion.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "core/MP_math.h"
#include "core/kernelthreads.h"
#include "blocks/MP_calc_blur.h"
#include "blocks/MP_calc_spline.h"
#include "effects/frame/MP_effect_frame.h"
#include "hdr/MP_calc_hdr.h"

float EVmin = 1e10f;
float EVmin2 = 1e10f;
float EVmax = 1e-8f;

namespace {

// ---- per-pixel arithmetic -------------------------------------------------------

// Effective integer weight of one exposure: the automatic weight plus twice
// the manual response, never below 32 so that no exposure drops out.
inline int effectiveWeight(uint16_t weight, int16_t manual)
{
    const int u = (int)weight + 2 * (int)MP_mwtemp_table[32768 + (int)manual];
    return u < 32 ? 32 : u;
}

// Share of one exposure in the integer weighted mean, scaled by 2^13: the
// halved reciprocal of the weight sum times the halved weight. Since u never
// exceeds the sum, the product stays below 2^29.
inline int32_t integerShare(int32_t reciprocal, int32_t u)
{
    return (int32_t)(((uint32_t)(reciprocal >> 1) * (uint32_t)(u >> 1)) >> 15);
}

// A fused channel value 0..1 (more or less) to the stored 16-bit value.
inline uint16_t storeChannel(float v)
{
    const float t = 65535.0f * v;
    if (t < 0.0f)
        return 0;
    if (t > 65535.0f)
        return 65535;
    return (uint16_t)(int)t;
}

// The factor of the metric-weighted mean. It differs from the metric value
// of the spline integral in its small 0.999 guards and in taking the square
// root from the table.
inline float metricMeanFactor(int metric, float r, float g, float b, bool* known)
{
    const float m = 0.33333f * (r + g + b);
    *known = true;
    switch (metric) {
    case 0:
        return 1.0f - 0.33333f * (r + g + b);
    case 1: {
        const float t = 1.0f - 0.999f * (r * g * b);
        return t * t;
    }
    case 2:
        return 1.0f - 0.999f * std::min(std::min(r, g), b);
    case 3: {
        const float t = MP_sqrt_table[(int)(64879.6484f * m + 655.35f)];
        return (1.0f - t) * (1.0f - m);
    }
    case 4: {
        const float t = MP_sqrt_table[(int)(64879.6484f * m + 655.35f)];
        return (1.0f - m) * 0.1f + 0.9f * t * (1.0f - r * g * b);
    }
    case 5:
        return (1.0f - m) * 0.1f + m * 0.9f * (1.0f - r * g * b);
    case 6: {
        const float t = MP_sqrt_table[(int)(64879.6484f * m + 655.35f)];
        const float a = 1.0f - m;
        return a * a * ((1.0f - 0.999f * (r * g * b)) * t);
    }
    default:
        *known = false;
        return 0.0f;
    }
}

// The metric-weighted mean of k exposures, knot(i, &w, &r, &g, &b) giving
// the i-th one's weight and channels (0..1). An unknown metric gives no
// weights: the pixel is 0.
// One exposure's part of the metric-weighted mean: adds its weight and
// weighted channels into the sums s (Σw, ΣR·w, ΣG·w, ΣB·w); false, nothing
// added, for an unknown metric.
inline bool metricMeanAdd(int metric, float w, float r, float g, float b, float* s)
{
    bool known = true;
    const float c = metricMeanFactor(metric, r, g, b, &known);
    if (!known)
        return false;
    const float wgt = w * c;
    s[0] += wgt;
    s[1] += r * wgt;
    s[2] += g * wgt;
    s[3] += b * wgt;
    return true;
}

// The mean of the sums of metricMeanAdd.
inline void metricMeanEnd(const float* s, float* out)
{
    if (s[0] > 0.0f) {
        out[0] = s[1] / s[0];
        out[1] = s[2] / s[0];
        out[2] = s[3] / s[0];
    } else {
        out[0] = s[1];
        out[1] = s[2];
        out[2] = s[3];
    }
}

template <class Knot>
inline void metricMean(int metric, int k, const Knot& knot, float* out)
{
    float s[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    for (int i = 0; i < k; ++i) {
        float w, r, g, b;
        knot(i, &w, &r, &g, &b);
        if (!metricMeanAdd(metric, w, r, g, b, s)) {
            out[0] = out[1] = out[2] = 0.0f;
            return;
        }
    }
    metricMeanEnd(s, out);
}

// The proportional normalisation: the factor 2^24 / sum of a pixel's
// weights, and a weight scaled by it and shifted back by 8, so that the
// weights add up to about 65536.
inline uint32_t proportionalFactor(uint32_t sum) { return sum > 0 ? 16777216u / sum : 0u; }

inline uint16_t proportionalShare(uint16_t weight, uint32_t factor)
{
    // w <= sum, so w * f never exceeds 2^24; it reaches it when one map
    // holds a sum that divides 2^24, and full weight must stay full weight
    // rather than wrap to 0.
    const uint32_t v = ((uint32_t)weight * factor) >> 8;
    return (uint16_t)std::min<uint32_t>(v, 65535u);
}

// The integral along the spline through the knots (see MP_HDRFusionSplineSums).
inline void integralMean(int metric, int k, int n, const float* xs, float* knotW, float* knotR, float* knotG,
                         float* knotB, float* tables, float* out)
{
    float sums[4];
    MP_HDRFusionSplineSums(metric, k, n, xs, knotW, knotR, knotG, knotB, tables, sums);
    const float d = sums[0] > 0.0f ? sums[0] : 1.0f;
    out[0] = sums[1] / d;
    out[1] = sums[2] / d;
    out[2] = sums[3] / d;
}

// Clamps a row range into the picture; false when nothing is left.
bool clampRows(const MP_HDR_DATA* ctx, int* first, int* end)
{
    if (!ctx || ctx->imagewidth <= 0 || ctx->imageheight <= 0)
        return false;
    *first = std::max(*first, 0);
    *end = std::min(*end, ctx->imageheight);
    return *first < *end;
}

// Faults the pages holding [p, p + bytes) in writable, their contents
// unchanged. A map fresh from calloc that nothing has written yet is read
// here before it is written: the read maps the shared zero page, and the
// write must then replace it on every core that may cache it, a TLB
// shootdown per page that keeps all cores of the merge waiting on each
// other. Faulted in for writing first, the pages are plain fresh pages.
// Pages already present are left as they are; without the call (older
// kernels, other systems) the loop below faults them in itself.
void faultInWritable(void* p, size_t bytes)
{
#if defined(__linux__)
#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif
    static const uintptr_t page = (uintptr_t)sysconf(_SC_PAGESIZE);
    if (!p || bytes == 0 || page == 0 || (page & (page - 1)) != 0)
        return;
    // Only pages that hold bytes of the range: every one of them is mapped.
    const uintptr_t start = (uintptr_t)p & ~(page - 1);
    const uintptr_t end = ((uintptr_t)p + bytes + page - 1) & ~(page - 1);
    (void)madvise((void*)start, end - start, MADV_POPULATE_WRITE);
#else
    (void)p;
    (void)bytes;
#endif
}

// Weight maps from this size on (all of a pass together) are far larger than
// the caches.
constexpr uint64_t kNormaliseStreamBytes = (uint64_t)64 << 20;
// The same for the fused picture.
constexpr uint64_t kResultStreamBytes = (uint64_t)64 << 20;

// Several fusion jobs may find brush marks at once; the flag is written
// under a lock and read by the series after its jobs have finished.
std::mutex s_balanceFlagLock;

void raiseLuminanceBalanceFlag()
{
    std::lock_guard<std::mutex> lock(s_balanceFlagLock);
    MP_UI_SetIsHDRLuminanceBalanceNeeded(1);
}

}  // namespace

// ---- shared with the float fusion -------------------------------------------------------

MP_HDRFusionExposures MP_HDRFusionCollect(const MP_HDR_DATA* ctx)
{
    MP_HDRFusionExposures ex;
    ex.k = 0;
    for (int j = 0; j < MP_HDR_MAX_EXPOSURES; ++j) {
        if (ctx->exposures[j] && ctx->weightmaps[j] && ctx->manualmaps[j]) {
            ex.image[ex.k] = ctx->exposures[j];
            ex.weight[ex.k] = ctx->weightmaps[j];
            ex.manual[ex.k] = ctx->manualmaps[j];
            ++ex.k;
        }
    }
    return ex;
}

void* MP_HDRFusionAlloc(int64_t count, int64_t size)
{
    uint64_t bytes = 0;
    if (!MP_CheckedSize(count, size, 1, &bytes) || bytes == 0)
        return nullptr;
    return std::malloc((size_t)bytes);
}

float MP_calcHDRfusionMetricValue(int metric, float r, float g, float b)
{
    const float m = (r + g + b) * 0.33333f;
    const float s = std::sqrt(0.99f * m + 0.01f);
    switch (metric) {
    case 0:
        return 1.0f - 0.33333f * (r + g + b);
    case 1: {
        const float t = 1.0f - r * g * b;
        return t * t;
    }
    case 2:
        return 1.0f - std::min(std::min(r, g), b);
    case 3:
        return (1.0f - s) * (1.0f - m);
    case 4:
        return (1.0f - m) * 0.1f + 0.9f * s * (1.0f - r * g * b);
    case 5:
        return (1.0f - m) * 0.1f + 0.9f * m * (1.0f - r * g * b);
    case 6: {
        const float a = 1.0f - m;
        return a * a * s * (1.0f - r * g * b);
    }
    default:
        return 0.0f;
    }
}

void MP_HDRFusionKnotPositions(int k, float* xs)
{
    for (int i = 0; i <= k + 1; ++i)
        xs[i] = (float)i / (float)(k + 1);
}

void MP_HDRFusionSplineSums(int metric, int k, int n, const float* xs, float* knotW, float* knotR,
                            float* knotG, float* knotB, float* tables, float sums[4])
{
    // Weights relative to the strongest exposure; colours run out to a darker
    // virtual exposure below the first and a brighter one above the last.
    float o = 0.001f;
    for (int i = 1; i <= k; ++i)
        o = std::max(o, knotW[i]);
    knotW[0] = 0.0f;
    knotW[k + 1] = 0.0f;
    for (int i = 1; i <= k; ++i)
        knotW[i] = knotW[i] / o;
    float* knots[3] = {knotR, knotG, knotB};
    for (float* c : knots) {
        c[0] = c[1] * c[1];
        c[k + 1] = std::sqrt(c[k]);
    }
    const int stride = n + 2;
    float* W = tables;
    float* R = tables + stride;
    float* G = tables + 2 * stride;
    float* B = tables + 3 * stride;
    MP_CubicNPtSplineTable(n + 1, W, k + 2, xs, knotW, 0.0f, 1.0f);
    MP_CubicNPtSplineTable(n + 1, R, k + 2, xs, knotR, 0.0f, 1.0f);
    MP_CubicNPtSplineTable(n + 1, G, k + 2, xs, knotG, 0.0f, 1.0f);
    MP_CubicNPtSplineTable(n + 1, B, k + 2, xs, knotB, 0.0f, 1.0f);
    float se = 0.0f, sr = 0.0f, sg = 0.0f, sb = 0.0f;
    for (int s = 0; s <= n; ++s) {
        const float e = MP_calcHDRfusionMetricValue(metric, R[s], G[s], B[s]) * W[s];
        se += e;
        sr += R[s] * e;
        sg += G[s] * e;
        sb += B[s] * e;
    }
    sums[0] = se;
    sums[1] = sr;
    sums[2] = sg;
    sums[3] = sb;
}

int MP_HDRFusionSampleBound(int k, float multiplier, int cap)
{
    return std::min((int)((float)(k + 2) * multiplier), cap);
}

MP_HDRFusionWay MP_HDRFusionCurrentWay(int k, int cap)
{
    MP_HDRFusionWay way;
    const float multiplier = MP_UI_GetIntegralHDRMultiplier();
    way.metric = MP_UI_GetIntegralHDRFusionMetric();
    if (k == 1 || multiplier <= 0.0f)
        way.kind = MP_HDRFusionWay::WeightedMean;
    else if (multiplier == 1.0f)
        way.kind = MP_HDRFusionWay::MetricMean;
    else
        way.kind = MP_HDRFusionWay::Integral;
    way.samples = MP_HDRFusionSampleBound(k, multiplier, cap);
    MP_HDRFusionKnotPositions(std::clamp(k, 0, MP_HDR_MAX_EXPOSURES), way.xs);
    return way;
}

void MP_HDRFusePixel(const MP_HDRFusionWay& way, int k, float* knotW, float* knotR, float* knotG, float* knotB,
                     float* tables, float out[3])
{
    switch (way.kind) {
    case MP_HDRFusionWay::WeightedMean: {
        float sw = 0.0f, sr = 0.0f, sg = 0.0f, sb = 0.0f;
        for (int i = 1; i <= k; ++i) {
            sw += knotW[i];
            sr += knotW[i] * knotR[i];
            sg += knotW[i] * knotG[i];
            sb += knotW[i] * knotB[i];
        }
        const float d = sw > 0.0f ? sw : 1.0f;
        out[0] = sr / d;
        out[1] = sg / d;
        out[2] = sb / d;
        return;
    }
    case MP_HDRFusionWay::MetricMean:
        metricMean(way.metric, k, [&](int i, float* w, float* r, float* g, float* b) {
            *w = knotW[i + 1];
            *r = knotR[i + 1];
            *g = knotG[i + 1];
            *b = knotB[i + 1];
        }, out);
        return;
    case MP_HDRFusionWay::Integral:
        integralMean(way.metric, k, way.samples, way.xs, knotW, knotR, knotG, knotB, tables, out);
        return;
    }
}

// ---- weight normalisation -------------------------------------------------------------

int MP_UI_normalizeWeightmaps(MP_HDR_DATA* ctx, int first, int end, int invert, int blurSize, int blurPasses)
{
    if (!clampRows(ctx, &first, &end))
        return 0;
    uint16_t* maps[MP_HDR_MAX_EXPOSURES];
    const uint16_t* pictures[MP_HDR_MAX_EXPOSURES];
    const uint16_t* tables[MP_HDR_MAX_EXPOSURES];
    int n = 0;
    bool weigh = false;
    for (int j = 0; j < MP_HDR_MAX_EXPOSURES; ++j)
        if (ctx->weightmaps[j]) {
            maps[n] = ctx->weightmaps[j];
            pictures[n] = ctx->exposures[j];
            tables[n] = ctx->exposures[j] ? ctx->weighttable[j] : nullptr;
            weigh = weigh || tables[n];
            ++n;
        }
    const MP_HDRLumWeights lum{ctx->weightlum[0], ctx->weightlum[1], ctx->weightlum[2]};
    // A single map has nothing to be compared with, but is still weighed
    // and blurred.
    const bool across = blurSize > 0;
    const bool normalise = n >= 2;
    if (!normalise && !across && !weigh)
        return 0;
    const int width = ctx->imagewidth;
    // The sums of a row; once the row is normalised, the copy the across
    // blur reads (width 16-bit samples fit in it twice).
    auto* row = (uint32_t*)MP_HDRFusionAlloc(width, sizeof(uint32_t));
    // Maps far larger than the caches are worked on in a row of each kept
    // here and then written past the cache: the maps' old contents are not
    // read in first (a fifth of the pass's memory traffic), and the
    // smoothing reads them from memory anyway. Smaller maps stay where they
    // are, in the cache for the smoothing.
    const bool stream = (uint64_t)n * (uint64_t)width * (uint64_t)ctx->imageheight * sizeof(uint16_t) >=
                        kNormaliseStreamBytes;
    uint16_t* work = stream ? (uint16_t*)MP_HDRFusionAlloc((int64_t)n * width, sizeof(uint16_t)) : nullptr;
    if (!row || (stream && !work)) {
        std::free(row);
        std::free(work);
        return -1;
    }
    const int mode = MP_UI_GetHDRNormalizeMode();
    for (int i = 0; i < n; ++i)
        faultInWritable(maps[i] + (size_t)first * (size_t)width, (size_t)(end - first) * (size_t)width * sizeof(uint16_t));
    // Row y of map i as this loop works on it: in place, or its working row.
    auto at = [&](int i, size_t off) { return stream ? work + (size_t)i * (size_t)width : maps[i] + off; };
    auto blurAcross = [&](size_t off) {
        for (int i = 0; i < n && across; ++i)
            MP_BlurMapRowAcross(blurSize, blurPasses, width, at(i, off), (uint16_t*)row);
    };
    auto finish = [&](size_t off) {
        blurAcross(off);
        for (int i = 0; i < n && stream; ++i)
            MP_EffectStreamCopy(maps[i] + off, at(i, off), (size_t)width);
    };

    for (int y = first; y < end; ++y) {
        const size_t off = (size_t)y * (size_t)width;
        for (int i = 0; i < n; ++i) {
            if (weigh && tables[i])
                MP_HDRTableOperatorRow(ctx->weightindex, lum, pictures[i] + off * 3, tables[i], at(i, off), width);
            else if (stream)
                std::memcpy(at(i, off), maps[i] + off, (size_t)width * sizeof(uint16_t));
        }
        if (!normalise) {
            finish(off);
            continue;
        }
        if (mode == 1) {
            // Winner takes all: the strongest map gets the pixel; the preferred
            // map also wins with small weights, the others only above 254.
            std::memset(row, 0, (size_t)width * sizeof(uint32_t));
            for (int i = 0; i < n; ++i) {
                const uint16_t* m = at(i, off);
                for (int x = 0; x < width; ++x)
                    row[x] = std::max<uint32_t>(row[x], m[x]);
            }
            const int preferred = invert ? 0 : n - 1;
            for (int i = 0; i < n; ++i) {
                uint16_t* m = at(i, off);
                if (i == preferred) {
                    for (int x = 0; x < width; ++x)
                        m[x] = (m[x] == row[x]) ? 65535 : 0;
                } else {
                    for (int x = 0; x < width; ++x)
                        m[x] = (m[x] == row[x] && m[x] > 254) ? 65535 : 0;
                }
            }
        } else {
            // Proportional (proportionalShare).
            std::memset(row, 0, (size_t)width * sizeof(uint32_t));
            for (int i = 0; i < n; ++i) {
                const uint16_t* m = at(i, off);
                for (int x = 0; x < width; ++x)
                    row[x] += m[x];
            }
            for (int x = 0; x < width; ++x)
                row[x] = proportionalFactor(row[x]);
            for (int i = 0; i < n; ++i) {
                uint16_t* m = at(i, off);
                for (int x = 0; x < width; ++x)
                    m[x] = proportionalShare(m[x], row[x]);
            }
        }
        finish(off);
    }
    std::free(row);
    std::free(work);
    return 0;
}

// ---- 16-bit fusion ------------------------------------------------------------------------

void MP_UI_calcHDRfusionIntegral(MP_HDR_DATA* ctx, int first, int end, int /*unused*/)
{
    if (!ctx)
        return;
    if (!ctx->hdrresult || !clampRows(ctx, &first, &end))
        return;
    const MP_HDRFusionExposures ex = MP_HDRFusionCollect(ctx);
    const int k = ex.k;
    if (k == 0)
        return;
    const int width = ctx->imagewidth;

    const MP_HDRFusionWay how = MP_HDRFusionCurrentWay(k);
    const MP_HDRFusionWay::Kind way = how.kind;
    const int metric = how.metric, n = how.samples;
    constexpr MP_HDRFusionWay::Kind WeightedMean = MP_HDRFusionWay::WeightedMean;
    constexpr MP_HDRFusionWay::Kind MetricMean = MP_HDRFusionWay::MetricMean;
    constexpr MP_HDRFusionWay::Kind Integral = MP_HDRFusionWay::Integral;

    auto* buffer = (int32_t*)MP_HDRFusionAlloc((int64_t)(k + 1) * width, sizeof(int32_t));
    auto* acc = (float*)MP_HDRFusionAlloc((int64_t)width * 3, sizeof(float));
    float* tables = nullptr;
    if (way == Integral)
        tables = (float*)MP_HDRFusionAlloc(4 * (int64_t)(std::max(n, 0) + 2), sizeof(float));
    // A result far larger than the caches gets each row finished here and
    // written past the cache: its old contents are not read in first, and
    // the steps after the fusion read it from memory anyway.
    const bool stream = (uint64_t)width * (uint64_t)ctx->imageheight * 3u * sizeof(uint16_t) >= kResultStreamBytes;
    auto* line = stream ? (uint16_t*)MP_HDRFusionAlloc((int64_t)width * 3, sizeof(uint16_t)) : nullptr;
    if (!buffer || !acc || (way == Integral && !tables) || (stream && !line)) {
        std::free(buffer);
        std::free(acc);
        std::free(tables);
        std::free(line);
        return;
    }

    const float* xs = how.xs;
    float knotW[MP_HDR_MAX_EXPOSURES + 2], knotR[MP_HDR_MAX_EXPOSURES + 2];
    float knotG[MP_HDR_MAX_EXPOSURES + 2], knotB[MP_HDR_MAX_EXPOSURES + 2];
    const float inv65535 = 1.0f / 65535.0f;
    const float twoPowMinus29 = 1.0f / 536870912.0f;
    bool balance = false;

    for (int y = first; y < end; ++y) {
        const size_t off = (size_t)y * (size_t)width;
        int32_t* recip = buffer;
        // The weight rows below are written whole; only the sums start at 0.
        std::memset(recip, 0, (size_t)width * sizeof(int32_t));
        for (int i = 0; i < k; ++i) {
            int32_t* urow = buffer + (size_t)(i + 1) * width;
            const uint16_t* wm = ex.weight[i] + off;
            const int16_t* mm = ex.manual[i] + off;
            for (int x = 0; x < width; ++x) {
                if (MP_mwtemp_table[32768 + (int)mm[x]] != 0)
                    balance = true;
                urow[x] = effectiveWeight(wm[x], mm[x]);
                recip[x] += urow[x];
            }
        }
        for (int x = 0; x < width; ++x)
            recip[x] = (int32_t)(1073741824 / recip[x]);
        // The weighted mean adds into the row; the other ways set every value.
        if (way == WeightedMean)
            std::memset(acc, 0, (size_t)width * 3 * sizeof(float));

        if (way == WeightedMean) {
            for (int i = 0; i < k; ++i) {
                const int32_t* urow = buffer + (size_t)(i + 1) * width;
                const uint16_t* px = ex.image[i] + off * 3;
                for (int x = 0; x < width; ++x) {
                    const float h = (float)integerShare(recip[x], urow[x]) * twoPowMinus29;
                    acc[x * 3] += h * (float)px[x * 3];
                    acc[x * 3 + 1] += h * (float)px[x * 3 + 1];
                    acc[x * 3 + 2] += h * (float)px[x * 3 + 2];
                }
            }
        } else if (way == MetricMean) {
            for (int x = 0; x < width; ++x) {
                metricMean(metric, k, [&](int i, float* w, float* r, float* g, float* b) {
                    const uint16_t* px = ex.image[i] + (off + (size_t)x) * 3;
                    *w = (float)buffer[(size_t)(i + 1) * width + x];
                    *r = (float)px[0] * inv65535;
                    *g = (float)px[1] * inv65535;
                    *b = (float)px[2] * inv65535;
                }, acc + x * 3);
            }
        } else {
            for (int x = 0; x < width; ++x) {
                for (int i = 0; i < k; ++i) {
                    const uint16_t* px = ex.image[i] + (off + (size_t)x) * 3;
                    knotW[i + 1] = (float)buffer[(size_t)(i + 1) * width + x] / 65535.0f;
                    knotR[i + 1] = (float)px[0] / 65535.0f;
                    knotG[i + 1] = (float)px[1] / 65535.0f;
                    knotB[i + 1] = (float)px[2] / 65535.0f;
                }
                integralMean(metric, k, n, xs, knotW, knotR, knotG, knotB, tables, acc + x * 3);
            }
        }

        uint16_t* out = ctx->hdrresult + off * 3;
        uint16_t* to = stream ? line : out;
        for (int x = 0; x < width * 3; ++x)
            to[x] = storeChannel(acc[x]);
        if (stream)
            MP_EffectStreamCopy(out, line, (size_t)width * 3);
    }

    std::free(buffer);
    std::free(acc);
    std::free(tables);
    std::free(line);
    if (balance)
        raiseLuminanceBalanceFlag();
}

void MP_UI_calcHDRfusion(MP_HDR_DATA* ctx, int first, int end)
{
    if (!ctx || !ctx->hdrresult || !clampRows(ctx, &first, &end))
        return;
    const MP_HDRFusionExposures ex = MP_HDRFusionCollect(ctx);
    const int k = ex.k;
    if (k == 0)
        return;
    const int width = ctx->imagewidth;
    auto* buffer = (int32_t*)MP_HDRFusionAlloc((int64_t)(k + 1) * width, sizeof(int32_t));
    auto* acc = (int32_t*)MP_HDRFusionAlloc((int64_t)width * 3, sizeof(int32_t));
    if (!buffer || !acc) {
        std::free(buffer);
        std::free(acc);
        return;
    }
    bool balance = false;
    for (int y = first; y < end; ++y) {
        const size_t off = (size_t)y * (size_t)width;
        int32_t* recip = buffer;
        // The weight rows below are written whole; only the sums start at 0.
        std::memset(recip, 0, (size_t)width * sizeof(int32_t));
        for (int i = 0; i < k; ++i) {
            int32_t* urow = buffer + (size_t)(i + 1) * width;
            const uint16_t* wm = ex.weight[i] + off;
            const int16_t* mm = ex.manual[i] + off;
            for (int x = 0; x < width; ++x) {
                if (MP_mwtemp_table[32768 + (int)mm[x]] != 0)
                    balance = true;
                urow[x] = effectiveWeight(wm[x], mm[x]);
                recip[x] += urow[x];
            }
        }
        for (int x = 0; x < width; ++x)
            recip[x] = (int32_t)(1073741824 / recip[x]);
        std::memset(acc, 0, (size_t)width * 3 * sizeof(int32_t));
        for (int i = 0; i < k; ++i) {
            const int32_t* urow = buffer + (size_t)(i + 1) * width;
            const uint16_t* px = ex.image[i] + off * 3;
            for (int x = 0; x < width; ++x) {
                const int32_t e = integerShare(recip[x], urow[x]);
                acc[x * 3] += e * (int32_t)px[x * 3];
                acc[x * 3 + 1] += e * (int32_t)px[x * 3 + 1];
                acc[x * 3 + 2] += e * (int32_t)px[x * 3 + 2];
            }
        }
        uint16_t* out = ctx->hdrresult + off * 3;
        for (int x = 0; x < width * 3; ++x) {
            const int32_t a = acc[x];
            out[x] = a < 0 ? 0 : (a >= 536870912 ? 65535 : (uint16_t)(a >> 13));
        }
    }
    std::free(buffer);
    std::free(acc);
    if (balance)
        raiseLuminanceBalanceFlag();
}

// ---- the merge one weight map at a time ------------------------------------------------------

namespace {

// What the bands of one pass over a single map read and write.
struct SingleMapPass {
    const MP_HDRSingleMap* exposure;
    uint32_t* sums;
    const uint32_t* factors;
    int blurSize;
    int blurPasses;
    int metric;
    float* fusion;
    uint16_t* result;
    int width;
    std::atomic<bool> failed{false};
};

// The rows [0, height) in several bands a thread, from one queue: a thread
// slowed by another program's work on its core holds up the pass by a small
// band only. Each row is worked on its own, so the cut does not change the
// result.
void runSingleMapBands(MP_TaskFunc fn, SingleMapPass& pass, int height)
{
    if (height <= 0)
        return;
    TaskFuncParams tp{};
    tp.vars = &pass;
    MP_RunRangePass(fn, tp, 0, height, std::min(height, std::max(32, 12 * std::max(1, MP_UI_GetIdealThreadCount()))));
}

// Row y of the exposure's weights: through its table into `row`, else its
// map's row.
const uint16_t* singleMapWeights(const MP_HDRSingleMap& e, size_t off, uint16_t* row)
{
    if (!e.table)
        return e.map + off;
    const MP_HDRLumWeights lum{e.lum[0], e.lum[1], e.lum[2]};
    MP_HDRTableOperatorRow(e.tableIndex, lum, e.picture + off * 3, e.table, row, e.width);
    return row;
}

void singleMapAddWeightsTask(TaskFuncParams tp)
{
    auto& pass = *static_cast<SingleMapPass*>(tp.vars);
    const MP_HDRSingleMap& e = *pass.exposure;
    uint16_t* row = e.table ? (uint16_t*)MP_HDRFusionAlloc(e.width, sizeof(uint16_t)) : nullptr;
    if (e.table && !row) {
        pass.failed = true;
        return;
    }
    for (int y = tp.first; y < tp.end; ++y) {
        const size_t off = (size_t)y * (size_t)e.width;
        const uint16_t* w = singleMapWeights(e, off, row);
        uint32_t* sum = pass.sums + off;
        for (int x = 0; x < e.width; ++x)
            sum[x] += w[x];
    }
    std::free(row);
}

void singleMapFactorsTask(TaskFuncParams tp)
{
    auto& pass = *static_cast<SingleMapPass*>(tp.vars);
    uint32_t* sum = pass.sums + (size_t)tp.first * (size_t)pass.width;
    const size_t count = (size_t)(tp.end - tp.first) * (size_t)pass.width;
    for (size_t i = 0; i < count; ++i)
        sum[i] = proportionalFactor(sum[i]);
}

void singleMapNormaliseTask(TaskFuncParams tp)
{
    auto& pass = *static_cast<SingleMapPass*>(tp.vars);
    const MP_HDRSingleMap& e = *pass.exposure;
    // The table's weights and the across blur's copy of a row.
    auto* row = (uint16_t*)MP_HDRFusionAlloc(e.width, sizeof(uint16_t));
    if (!row) {
        pass.failed = true;
        return;
    }
    for (int y = tp.first; y < tp.end; ++y) {
        const size_t off = (size_t)y * (size_t)e.width;
        const uint16_t* w = singleMapWeights(e, off, row);
        const uint32_t* f = pass.factors + off;
        uint16_t* m = e.map + off;
        for (int x = 0; x < e.width; ++x)
            m[x] = proportionalShare(w[x], f[x]);
        if (pass.blurSize > 0)
            MP_BlurMapRowAcross(pass.blurSize, pass.blurPasses, e.width, m, row);
    }
    std::free(row);
}

void singleMapAddToMetricMeanTask(TaskFuncParams tp)
{
    auto& pass = *static_cast<SingleMapPass*>(tp.vars);
    const MP_HDRSingleMap& e = *pass.exposure;
    const float inv65535 = 1.0f / 65535.0f;
    for (int y = tp.first; y < tp.end; ++y) {
        const size_t off = (size_t)y * (size_t)e.width;
        const uint16_t* wm = e.map + off;
        const int16_t* mm = e.manual + off;
        const uint16_t* px = e.picture + off * 3;
        float* s = pass.fusion + off * 4;
        // The same steps as the fusion's metric-weighted mean of the pixel.
        for (int x = 0; x < e.width; ++x, px += 3, s += 4)
            metricMeanAdd(pass.metric, (float)effectiveWeight(wm[x], mm[x]), (float)px[0] * inv65535,
                          (float)px[1] * inv65535, (float)px[2] * inv65535, s);
    }
}

void singleMapStoreMetricMeanTask(TaskFuncParams tp)
{
    auto& pass = *static_cast<SingleMapPass*>(tp.vars);
    for (int y = tp.first; y < tp.end; ++y) {
        const size_t off = (size_t)y * (size_t)pass.width;
        const float* s = pass.fusion + off * 4;
        uint16_t* out = pass.result + off * 3;
        for (int x = 0; x < pass.width; ++x, s += 4, out += 3) {
            float v[3];
            metricMeanEnd(s, v);
            out[0] = storeChannel(v[0]);
            out[1] = storeChannel(v[1]);
            out[2] = storeChannel(v[2]);
        }
    }
}

}  // namespace

int MP_HDRSingleMapAddWeights(const MP_HDRSingleMap& exposure, uint32_t* sums)
{
    if (!sums || exposure.width <= 0 || (!exposure.table && !exposure.map) || (exposure.table && !exposure.picture))
        return -1;
    SingleMapPass pass{&exposure, sums, nullptr, 0, 0, 0, nullptr, nullptr, exposure.width};
    runSingleMapBands(singleMapAddWeightsTask, pass, exposure.height);
    return pass.failed ? -1 : 0;
}

void MP_HDRSingleMapFactors(int width, int height, uint32_t* sums)
{
    if (!sums || width <= 0)
        return;
    SingleMapPass pass{nullptr, sums, nullptr, 0, 0, 0, nullptr, nullptr, width};
    runSingleMapBands(singleMapFactorsTask, pass, height);
}

int MP_HDRSingleMapNormalise(const MP_HDRSingleMap& exposure, const uint32_t* factors, int blurSize,
                             int blurPasses)
{
    if (!factors || !exposure.map || exposure.width <= 0 || (exposure.table && !exposure.picture))
        return -1;
    SingleMapPass pass{&exposure, nullptr, factors, blurSize, blurPasses, 0, nullptr, nullptr, exposure.width};
    runSingleMapBands(singleMapNormaliseTask, pass, exposure.height);
    return pass.failed ? -1 : 0;
}

bool MP_HDRSingleMapAddToMetricMean(const MP_HDRSingleMap& exposure, int metric, float* sums)
{
    if (!MP_HDRMetricMeanKnows(metric) || !sums || !exposure.map || !exposure.manual || !exposure.picture ||
        exposure.width <= 0)
        return false;
    SingleMapPass pass{&exposure, nullptr, nullptr, 0, 0, metric, sums, nullptr, exposure.width};
    runSingleMapBands(singleMapAddToMetricMeanTask, pass, exposure.height);
    return true;
}

void MP_HDRSingleMapStoreMetricMean(int width, int height, const float* sums, uint16_t* result)
{
    if (!sums || !result || width <= 0)
        return;
    SingleMapPass pass{nullptr, nullptr, nullptr, 0, 0, 0, const_cast<float*>(sums), result, width};
    runSingleMapBands(singleMapStoreMetricMeanTask, pass, height);
}

bool MP_HDRMetricMeanKnows(int metric)
{
    bool known = false;
    metricMeanFactor(metric, 0.0f, 0.0f, 0.0f, &known);
    return known;
}

// ---- side products -------------------------------------------------------------------------

void MP_UI_calcDepthMapFusion(MP_HDR_DATA* ctx, int first, int end, int invert)
{
    if (!ctx || !clampRows(ctx, &first, &end))
        return;
    const int width = ctx->imagewidth;
    auto* best = (int32_t*)MP_HDRFusionAlloc(width, sizeof(int32_t));
    auto* index = (int32_t*)MP_HDRFusionAlloc(width, sizeof(int32_t));
    if (!best || !index || !ctx->hdrresult || !ctx->depthmapbuffer) {
        std::free(best);
        std::free(index);
        return;
    }
    const MP_HDRFusionExposures ex = MP_HDRFusionCollect(ctx);
    const int n = ex.k;
    if (n > 0) {
        const float scale = n == 1 ? 65535.0f : 65535.0f / (float)(n - 1);
        for (int y = first; y < end; ++y) {
            const size_t off = (size_t)y * (size_t)width;
            // Start from the last exposure; a tie goes to the earlier one.
            for (int x = 0; x < width; ++x) {
                best[x] = (int32_t)ex.weight[n - 1][off + x] + 2 * (int32_t)ex.manual[n - 1][off + x];
                index[x] = n - 1;
            }
            for (int i = n - 2; i >= 0; --i) {
                const uint16_t* wm = ex.weight[i] + off;
                const int16_t* mm = ex.manual[i] + off;
                for (int x = 0; x < width; ++x) {
                    const int32_t b = (int32_t)wm[x] + 2 * (int32_t)mm[x];
                    if (b >= best[x]) {
                        best[x] = b;
                        index[x] = i;
                    }
                }
            }
            uint16_t* out = ctx->depthmapbuffer + off;
            for (int x = 0; x < width; ++x) {
                const int depth = (int)((float)(n - 1 - index[x]) * scale);
                out[x] = invert ? (uint16_t)~(uint16_t)depth : (uint16_t)depth;
            }
        }
    }
    std::free(best);
    std::free(index);
}

int MP_UI_calcHDRLuminanceMap(MP_HDR_DATA* ctx, int first, int end)
{
    if (!ctx || !ctx->hdrresult || !clampRows(ctx, &first, &end))
        return 0;
    // Palette: magenta, blue, cyan, green, yellow, red, 256 steps.
    static const float nodes[6][3] = {{1, 0, 1}, {0, 0, 1}, {0, 1, 1}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
    uint16_t palette[256][3];
    for (int i = 0; i < 256; ++i) {
        const float t = (float)i / 256.0f * 5.0f;
        const int j = (int)std::floor(t);
        const float f = t - (float)j;
        for (int c = 0; c < 3; ++c)
            palette[i][c] = (uint16_t)(int)(((1.0f - f) * nodes[j][c] + f * nodes[j + 1][c]) * 65535.0f);
    }
    // The set pictures (the series keeps them in the first slots, without gaps).
    const uint16_t* images[MP_HDR_MAX_EXPOSURES];
    int m = 0;
    for (int j = 0; j < MP_HDR_MAX_EXPOSURES; ++j)
        if (ctx->exposures[j])
            images[m++] = ctx->exposures[j];
    if (m == 0)
        return 0;
    const int32_t c = 65536 / m;
    const int width = ctx->imagewidth;
    for (int y = first; y < end; ++y) {
        const size_t off = (size_t)y * (size_t)width * 3;
        uint16_t* out = ctx->hdrresult + off;
        for (int x = 0; x < width; ++x) {
            int32_t s = 0;
            for (int i = 0; i < m; ++i) {
                const uint16_t* px = images[i] + off + (size_t)x * 3;
                s += (int32_t)px[0] + (int32_t)px[1] + (int32_t)px[2];
            }
            const int32_t v = c * ((s / 3) >> 8);
            const int idx = v < 0 ? 0 : (v > 16777215 ? 255 : (v >> 16));
            out[x * 3] = palette[idx][0];
            out[x * 3 + 1] = palette[idx][1];
            out[x * 3 + 2] = palette[idx][2];
        }
    }
    return 0;
}

double MP_UI_calcHDRDynamik(MP_HDR_DATA* /*ctx*/, float* low, float* high)
{
    const double range = (double)EVmax - (double)EVmin;
    const double lowv = std::pow(((double)EVmin2 - (double)EVmin) * (1.0 / range), 1.39);
    const double highv = std::pow(range * (1.0 / range), 1.39);
    if (low)
        *low = (float)lowv;
    if (high)
        *high = (float)highv;
    return lowv > 0.0 ? highv / lowv : 1.0;
}

void MP_calcHDRSigmoidCoefficients(float* a, float* b, float* low, float* high, float x)
{
    const float av = std::fabs(x - 0.5f) * 2.0f * 0.7f + 0.1f;
    const float bv = x * -1.722f + 1.732f;
    if (a)
        *a = av;
    if (b)
        *b = bv;
    if (low)
        *low = 1.0f / (bv * std::exp(5.0f * av) + 1.0f);
    if (high)
        *high = 1.0f / (bv * std::exp(-5.0f * av) + 1.0f);
}

// ---- stacking (band pass) ------------------------------------------------------------------

namespace {
struct StackPassVars {
    int width;
    uint32_t* accumulator;
    const uint16_t* image;
};
StackPassVars TaskParamsV;
}  // namespace

void MP_Task_calcPixelAddToStack(TaskFuncParams tp)
{
    const auto* v = static_cast<const StackPassVars*>(tp.vars);
    const size_t row = (size_t)v->width * 3;
    for (int y = tp.first; y < tp.end; ++y) {
        uint32_t* acc = v->accumulator + (size_t)y * row;
        const uint16_t* img = v->image + (size_t)y * row;
        for (size_t i = 0; i < row; ++i)
            acc[i] += img[i];
    }
}

int MP_UI_calcAddToStack(int width, int height, uint32_t* accumulator, const uint16_t* image)
{
    if (!accumulator || !image)
        return -2;
    if (width <= 0 || height <= 0)
        return 0;
    TaskParamsV.width = width;
    TaskParamsV.accumulator = accumulator;
    TaskParamsV.image = image;
    TaskFuncParams tp{};
    tp.xFirst = 0;
    tp.xEnd = width;
    tp.vars = &TaskParamsV;
    MP_RunRangePass(MP_Task_calcPixelAddToStack, tp, 0, height);
    return 0;
}
