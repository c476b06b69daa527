#include "hdr/MP_calc_deghost.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "align/MP_calc_align.h"
#include "core/MP_calc.h"
#include "blocks/MP_blocks_rows.h"
#include "blocks/MP_calc_blur.h"
#include "core/MP_paramrows.h"
#include "hdr/MP_calc_brush.h"
#include "hdr/MP_calc_fusion.h"
#include "hdr/MP_hdrdata.h"
#include "core/MP_math.h"

namespace {

// ---- row bands -----------------------------------------------------------------------

// Runs body(first, end) over the units [0, units) (rows, or rows of blocks)
// in bands on the engine's band threads, about rowsPerBand units a band,
// when the calling thread may queue bands (under an MP_AlignBandScope, as
// the series runs its de-ghost jobs one after another); searches called
// side by side run it on their own thread in one piece. Every body writes
// only what its own units own, or sums integers per unit, so the result
// does not depend on how many threads share the bands.
template <class F>
void inBands(int units, const F& body, int rowsPerBand = 64)
{
    if (units <= 0)
        return;
    if (!MP_AlignUsesBands()) {
        body(0, units);
        return;
    }
    TaskFuncParams tp{};
    tp.vars = const_cast<F*>(&body);
    MP_RunGroupedPass([](TaskFuncParams p) { (*static_cast<const F*>(p.vars))(p.first, p.end); }, tp, units, 0,
                      rowsPerBand);
}

// ---- per-pixel features --------------------------------------------------------------

struct LumWeights {
    int r, g, b;
};

LumWeights integerWeights()
{
    float lr, lg, lb;
    MP_UI_GetLuminanzConvRGB(&lr, &lg, &lb);
    return {(int)(lr * 16384.0f), (int)(lg * 16384.0f), (int)(lb * 16384.0f)};
}

inline int luminanceIndex(const uint16_t* px, const LumWeights& w)
{
    return (int)(((int64_t)px[1] * w.g + (int64_t)px[0] * w.r + (int64_t)px[2] * w.b) >> 16);
}


int localRadius(int method)
{
    switch (method) {
    case 1: return 6;
    case 2: return 5;
    default: return 4;
    }
}

inline int localFeature(const uint16_t* px, int method, const LumWeights& w)
{
    const int R = px[0], G = px[1], B = px[2];
    switch (method) {
    case 1: return (R + 2 * G + B) >> 10;
    case 2: return std::max({R, G, B}) >> 8;
    case 3: return (std::max({R, G, B}) - std::min({R, G, B})) >> 8;
    default: return std::min(255, (int)(((int64_t)G * w.g + (int64_t)R * w.r + (int64_t)B * w.b) >> 22));
    }
}

// ---- noise floor ----------------------------------------------------------------------
//
// A code decided by sensor noise is no evidence of motion: a pixel whose
// feature lies within the noise band around a threshold is coded uncertain,
// as median-threshold bitmaps exclude the bits next to their threshold. The
// noise is measured on the frame itself (so the exposure's gain against the
// master is part of the figure): the mean absolute difference of horizontal
// neighbours in 8 x 8 blocks, of which the flattest tenth stand for the noise
// (E|a - b| = 2 sigma / sqrt(pi) for two samples of the same level). Pairs
// with a channel near black or at white are left out, since clipping hides
// the noise there. Below a quarter code step the frame counts as noise-free
// and the coders keep their plain thresholds exactly; otherwise the band is
// two standard deviations, never less than one code step.

template <class Feature, class Valid>
double estimateNoise(int width, int height, Feature feature, Valid valid)
{
    constexpr int kBlock = 8;
    // Per block its flatness, or -1 for a block with too few valid pairs;
    // one band of block rows per task.
    const int blocksX = (width - 1 + kBlock - 1) / kBlock, blocksY = (height + kBlock - 1) / kBlock;
    if (blocksX <= 0 || blocksY <= 0)
        return 0.0;
    std::vector<float> blocks((size_t)blocksX * blocksY, -1.0f);
    inBands(blocksY, [&](int first, int end) {
        for (int j = first; j < end; ++j)
            for (int i = 0; i < blocksX; ++i) {
                const int by = j * kBlock, bx = i * kBlock;
                const int ye = std::min(height, by + kBlock), xe = std::min(width - 1, bx + kBlock);
                long long sum = 0;
                int count = 0, pairs = 0;
                for (int y = by; y < ye; ++y)
                    for (int x = bx; x < xe; ++x) {
                        ++pairs;
                        if (!valid(x, y) || !valid(x + 1, y))
                            continue;
                        sum += std::abs(feature(x + 1, y) - feature(x, y));
                        ++count;
                    }
                if (count > 0 && 2 * count >= pairs)
                    blocks[(size_t)j * blocksX + i] = (float)sum / (float)count;
            }
    }, 8);
    std::vector<float> flatness;
    for (float f : blocks)
        if (f >= 0.0f)
            flatness.push_back(f);
    if (flatness.empty())
        return 0.0;
    const size_t k = flatness.size() / 10;
    std::nth_element(flatness.begin(), flatness.begin() + (std::ptrdiff_t)k, flatness.end());
    return (double)flatness[k] / 1.1283791670955126;
}

int noiseBand(double sigma, int step)
{
    if (sigma < 0.25 * step)
        return 0;
    return std::max(step, (int)std::ceil(2.0 * sigma));
}

inline bool unclipped(const uint16_t* px)
{
    const int lo = std::min({px[0], px[1], px[2]}) >> 8, hi = std::max({px[0], px[1], px[2]}) >> 8;
    return lo >= 9 && hi <= 246;
}

// One 8-bit display level in the global coder's 14-bit luminance index.
constexpr int kGlobalStep = 64;

// ---- luminance balance band passes --------------------------------------------------
//
// The fusion combines the exposures' own values by their weights, so an
// exposure whose weight the manual maps lowered takes its share of the
// brightness with it: where the brightest exposure held a dark part, the
// others alone give it darker. The balance gives the removed weight back,
// filled with the master's picture as that exposure shows it: per channel,
// the mean of the exposure's value over the pixels it kept, for each value
// of the master (its relation to the master, whatever exposure and tone
// curve made the two). The result's own detail stays, from the exposures
// that keep their weight; the master, however noisy in a dark part, adds
// only in the removed share.
// The marked pixels are fused again the way the fusion ran (the weighted
// mean, the metric-weighted mean or the integral along the spline through
// the exposures), once with the weights it took and once with the lowered
// exposure's knot carrying the weight given back and the predicted values
// in that share; the result moves by the difference. The metric and the
// integral fusions weigh each exposure by its own colour as well, and an
// interpolating spline carries a knot's colour to its neighbours: only
// fused again with the predicted values does the lowered exposure's
// object leave those fusions.

// One exposure whose weight was lowered somewhere: its slot and per channel
// its value predicted from the master's 8-bit value.
struct Lowered {
    int slot, index;  // its slot, and its place among the fusion's exposures
    float predicted[3][256];
    // The automatic weight the exposure has on the content of a master
    // brightness (the mean of its channels' 8-bit values).
    float weight[256];
    bool weightKnown = false;
    // Per tile, the local gain of that weight (see below).
    std::vector<float> gain;
};

struct BalanceVars {
    int width, height;
    MP_HDR_DATA* data;
    uint16_t* target;
    const uint16_t* reference;
    int slots[MP_HDR_MAX_EXPOSURES];
    int count = 0;
    // Per place among the fusion's exposures, its relation, or -1.
    int relationOf[MP_HDR_MAX_EXPOSURES];
    // Per band of rows and slot, whether a manual map lowered a weight there.
    int rows = 64, bands = 0;
    std::vector<uint8_t> lowered;
    // The relations' sums: per sampled part, lowered exposure, channel and
    // master value, the exposure's values and their count; per part,
    // lowered exposure and master brightness, its automatic weights.
    int step = 1, parts = 0, sampledRows = 0;
    std::vector<int64_t> sums, counts, weightSums, weightCounts;
    std::vector<Lowered> relations;
    // Tiles of the weights' local gain: per lowered exposure and tile, the
    // automatic weights over the kept pixels and the weights their master
    // brightness predicts.
    int tile = 1, tilesX = 0, tilesY = 0;
    std::vector<int64_t> tileWeights, tilePredicted;
    // The way the fusion combined the exposures.
    MP_HDRFusionWay way;
};
BalanceVars s_balance;

inline int manualResponse(const int16_t* map, size_t i) { return MP_mwtemp_table[(int)map[i] + 32768]; }

// The fewest kept samples of a master value that give its prediction.
constexpr int kLeastRelationCount = 4;

void MP_task_CalcDeGhostFindLowered(TaskFuncParams tp)
{
    BalanceVars& v = *static_cast<BalanceVars*>(tp.vars);
    for (int band = tp.first; band < tp.end; ++band) {
        const size_t i0 = (size_t)band * v.rows * v.width;
        const size_t i1 = (size_t)std::min(v.height, (band + 1) * v.rows) * v.width;
        for (int k = 0; k < v.count; ++k) {
            const int16_t* map = v.data->manualmap[v.slots[k]];
            uint8_t& flag = v.lowered[(size_t)band * v.count + k];
            for (size_t i = i0; i < i1 && !flag; ++i)
                flag = map[i] < 0 && manualResponse(map, i) < 0;
        }
    }
}

void MP_task_CalcDeGhostRelationSums(TaskFuncParams tp)
{
    BalanceVars& v = *static_cast<BalanceVars*>(tp.vars);
    const size_t perPart = v.relations.size() * 3 * 256, weightsPerPart = v.relations.size() * 256;
    for (int part = tp.first; part < tp.end; ++part) {
        int64_t* sums = v.sums.data() + (size_t)part * perPart;
        int64_t* counts = v.counts.data() + (size_t)part * perPart;
        int64_t* weightSums = v.weightSums.data() + (size_t)part * weightsPerPart;
        int64_t* weightCounts = v.weightCounts.data() + (size_t)part * weightsPerPart;
        const int s0 = (int)((int64_t)v.sampledRows * part / v.parts);
        const int s1 = (int)((int64_t)v.sampledRows * (part + 1) / v.parts);
        for (int y = s0 * v.step; y < s1 * v.step && y < v.height; y += v.step)
            for (int x = 0; x < v.width; x += v.step) {
                const size_t i = (size_t)y * v.width + x;
                const uint16_t* m = v.reference + i * 3;
                for (size_t r = 0; r < v.relations.size(); ++r) {
                    const int slot = v.relations[r].slot;
                    if (manualResponse(v.data->manualmap[slot], i) != 0)
                        continue;
                    const uint16_t* e = v.data->image[slot] + i * 3;
                    for (int c = 0; c < 3; ++c) {
                        const size_t k = (r * 3 + (size_t)c) * 256 + (size_t)(m[c] >> 8);
                        sums[k] += e[c];
                        ++counts[k];
                    }
                    const size_t k = r * 256 + (size_t)(((int)m[0] + m[1] + m[2]) / 3 >> 8);
                    weightSums[k] += v.data->weightmap[slot][i];
                    ++weightCounts[k];
                }
            }
    }
}

// One relation (256 master values) from its parts' sums at `offset` of
// each part's `perPart` entries: the mean per master value. Master values
// too rare to know it take it from the nearest known ones, interpolated
// between them; without any, it is the master's own value and the result
// false.
bool FillRelation(const std::vector<int64_t>& sums, const std::vector<int64_t>& counts, size_t perPart, size_t offset,
                  int parts, float* out)
{
    int64_t sum[256] = {}, count[256] = {};
    for (int part = 0; part < parts; ++part)
        for (int m = 0; m < 256; ++m) {
            const size_t k = (size_t)part * perPart + offset + (size_t)m;
            sum[m] += sums[k];
            count[m] += counts[k];
        }
    int previous = -1;
    for (int m = 0; m < 256; ++m) {
        if (count[m] < kLeastRelationCount)
            continue;
        out[m] = (float)((double)sum[m] / (double)count[m]);
        if (previous < 0)
            for (int j = 0; j < m; ++j)
                out[j] = out[m];
        else
            for (int j = previous + 1; j < m; ++j)
                out[j] = out[previous] + (out[m] - out[previous]) * (float)(j - previous) / (float)(m - previous);
        previous = m;
    }
    if (previous < 0) {
        for (int m = 0; m < 256; ++m)
            out[m] = (float)(m * 257 + 128);
        return false;
    }
    for (int j = previous + 1; j < 256; ++j)
        out[j] = out[previous];
    return true;
}

// An exposure's value predicted from a master channel value: the relation
// interpolated between the centres of the master's 8-bit values.
inline float predicted(const float* relation, int master)
{
    const float f = std::clamp(((float)master - 128.0f) / 256.0f, 0.0f, 255.0f);
    const int k0 = (int)f, k1 = std::min(k0 + 1, 255);
    const float t = f - (float)k0;
    return relation[k0] * (1.0f - t) + relation[k1] * t;
}

// One row of tiles per task: per lowered exposure, its automatic weights
// and the weights predicted from the master over the kept pixels of the
// relations' sample grid (whole numbers: the same sums however the rows
// run).
void MP_task_CalcDeGhostWeightTiles(TaskFuncParams tp)
{
    BalanceVars& v = *static_cast<BalanceVars*>(tp.vars);
    const size_t tiles = (size_t)v.tilesX * v.tilesY;
    for (int ty = tp.first; ty < tp.end; ++ty)
        for (int y = ty * v.tile; y < std::min(v.height, (ty + 1) * v.tile); ++y) {
            if (y % v.step != 0)
                continue;
            for (int x = 0; x < v.width; x += v.step) {
                const size_t i = (size_t)y * v.width + x;
                const uint16_t* m = v.reference + i * 3;
                const size_t t = (size_t)ty * v.tilesX + (size_t)(x / v.tile);
                for (size_t r = 0; r < v.relations.size(); ++r) {
                    const int slot = v.relations[r].slot;
                    if (manualResponse(v.data->manualmap[slot], i) != 0)
                        continue;
                    v.tileWeights[r * tiles + t] += v.data->weightmap[slot][i];
                    v.tilePredicted[r * tiles + t] +=
                        std::lround(predicted(v.relations[r].weight, ((int)m[0] + m[1] + m[2]) / 3));
                }
            }
        }
}

// The local gain of an exposure's predicted weight at a pixel: the tiles'
// gains interpolated between the tiles' centres.
inline float weightGain(const BalanceVars& v, const Lowered& l, int x, int y)
{
    const float fx = std::clamp(((float)x + 0.5f) / (float)v.tile - 0.5f, 0.0f, (float)(v.tilesX - 1));
    const float fy = std::clamp(((float)y + 0.5f) / (float)v.tile - 0.5f, 0.0f, (float)(v.tilesY - 1));
    const int x0 = (int)fx, y0 = (int)fy;
    const int x1 = std::min(x0 + 1, v.tilesX - 1), y1 = std::min(y0 + 1, v.tilesY - 1);
    const float tx = fx - (float)x0, ty = fy - (float)y0;
    auto g = [&](int gx, int gy) { return l.gain[(size_t)gy * v.tilesX + gx]; };
    return (g(x0, y0) * (1.0f - tx) + g(x1, y0) * tx) * (1.0f - ty) + (g(x0, y1) * (1.0f - tx) + g(x1, y1) * tx) * ty;
}

void MP_task_CalcDeGhostLuminanceBalance(TaskFuncParams tp)
{
    const BalanceVars& v = *static_cast<BalanceVars*>(tp.vars);
    const int k = v.count;
    std::vector<float> tables(v.way.kind == MP_HDRFusionWay::Integral ? 4 * ((size_t)std::max(0, v.way.samples) + 2) : 0);
    // The knots as the fusion took them and with the weight given back.
    float w0[MP_HDR_MAX_EXPOSURES + 2], r0[MP_HDR_MAX_EXPOSURES + 2], g0[MP_HDR_MAX_EXPOSURES + 2],
        b0[MP_HDR_MAX_EXPOSURES + 2];
    float w1[MP_HDR_MAX_EXPOSURES + 2], r1[MP_HDR_MAX_EXPOSURES + 2], g1[MP_HDR_MAX_EXPOSURES + 2],
        b1[MP_HDR_MAX_EXPOSURES + 2];
    const float inv = 1.0f / 65535.0f;
    for (int y = tp.first; y < tp.end; ++y) {
        const int band = y / v.rows;
        for (int x = 0; x < v.width; ++x) {
            const size_t i = (size_t)y * v.width + x;
            bool marked = false;
            for (const Lowered& l : v.relations) {
                const int16_t* map = v.data->manualmap[l.slot];
                marked = marked || (v.lowered[(size_t)band * v.count + l.index] && map[i] < 0 &&
                                    manualResponse(map, i) < 0);
            }
            if (!marked)
                continue;
            // Each exposure with its effective weight (as the fusion takes
            // it); a lowered one also with the weight given back, filled with
            // the predicted values.
            bool givenBack = false;
            for (int j = 0; j < k; ++j) {
                const int slot = v.slots[j];
                const int automatic = v.data->weightmap[slot][i];
                const int response = manualResponse(v.data->manualmap[slot], i);
                const int effective = std::max(32, automatic + 2 * response);
                const uint16_t* e = v.data->image[slot] + i * 3;
                w0[j + 1] = w1[j + 1] = (float)effective;
                r0[j + 1] = r1[j + 1] = (float)e[0] * inv;
                g0[j + 1] = g1[j + 1] = (float)e[1] * inv;
                b0[j + 1] = b1[j + 1] = (float)e[2] * inv;
                if (response >= 0 || v.relationOf[j] < 0 || !v.lowered[(size_t)band * v.count + j])
                    continue;
                const Lowered& l = v.relations[(size_t)v.relationOf[j]];
                const int full = std::max(32, automatic);
                if (full <= effective)
                    continue;
                // The removed share of the weight the exposure has on the
                // master's content, never more than the marks removed: an
                // object that the exposure shows well exposed earned it more
                // weight than the scene behind it would, and it is the scene
                // that returns.
                const uint16_t* m = v.reference + i * 3;
                const float share = (float)(full - effective) / (float)full;
                const float scene = l.weightKnown ? predicted(l.weight, ((int)m[0] + m[1] + m[2]) / 3) *
                                                        weightGain(v, l, x, y)
                                                  : (float)full;
                const float back = share * std::min((float)full, scene);
                if (!(back > 0.0f))
                    continue;
                givenBack = true;
                const float total = (float)effective + back;
                w1[j + 1] = total;
                float* knot[3] = {r1, g1, b1};
                for (int c = 0; c < 3; ++c)
                    knot[c][j + 1] = ((float)effective * (float)e[c] + back * predicted(l.predicted[c], m[c])) * inv / total;
            }
            if (!givenBack)
                continue;
            // The fusion that ran, again with the weight given back; the
            // result moves by the difference, so the fusion's own rounding
            // stays.
            float before[3], after[3];
            MP_HDRFusePixel(v.way, k, w0, r0, g0, b0, tables.data(), before);
            MP_HDRFusePixel(v.way, k, w1, r1, g1, b1, tables.data(), after);
            uint16_t* t = v.target + i * 3;
            for (int c = 0; c < 3; ++c) {
                const float p = (float)t[c] + (after[c] - before[c]) * 65535.0f;
                t[c] = p >= 65535.0f ? 65535 : (p <= 0.0f ? 0 : (uint16_t)(int)(p + 0.5f));
            }
        }
    }
}

}  // namespace

namespace {

int codeGlobal(const uint16_t* image, uint8_t* codes, int width, int height, float* lower, float* upper)
{
    float lo = 0.0f, hi = 1.0f;
    int band = 0;
    if (image && codes && width > 0 && height > 0) {
        const LumWeights w = integerWeights();
        std::vector<int> hist(16384, 0);
        const int rowStep = std::max(1, height / 400), colStep = std::max(1, width / 400);
        long long d = 0;
        for (int y = 0; y < height; y += rowStep)
            for (int x = 0; x < width; x += colStep) {
                ++hist[std::clamp(luminanceIndex(image + ((size_t)y * width + x) * 3, w), 0, 16383)];
                ++d;
            }
        const long long lowTarget = d * 45 / 100, highTarget = d * 55 / 100;
        long long C = hist[0];
        bool loFound = false, hiFound = false;
        for (int i = 0; i < 16383; ++i) {
            const long long next = C + hist[i + 1];
            if (!loFound && C < lowTarget && lowTarget <= next) {
                lo = (float)i / 16383.0f;
                loFound = true;
            }
            if (!hiFound && C < highTarget && highTarget <= next) {
                hi = (float)i / 16383.0f;
                hiFound = true;
            }
            C = next;
        }
        const int loIdx = (int)(lo * 16383.0f), hiIdx = (int)(16383.0f * hi);
        auto pixel = [&](int x, int y) { return image + ((size_t)y * width + x) * 3; };
        band = noiseBand(estimateNoise(
                             width, height, [&](int x, int y) { return luminanceIndex(pixel(x, y), w); },
                             [&](int x, int y) { return unclipped(pixel(x, y)); }),
                         kGlobalStep);
        inBands(height, [&](int first, int end) {
            for (size_t i = (size_t)first * width; i < (size_t)end * width; ++i) {
                const int L = std::clamp(luminanceIndex(image + i * 3, w), 0, 16383);
                codes[i] = L > hiIdx + band ? 1 : (L >= loIdx - band ? 2 : 0);
            }
        });
    }
    if (lower) *lower = lo;
    if (upper) *upper = hi;
    return band;
}

int codeLocal(const uint16_t* image, uint8_t* codes, int width, int height, float* lower, float* upper)
{
    int band = 0;
    if (image && codes && width > 0 && height > 0) {
        const int method = MP_UI_GetDeGhostLocalMethod();
        const int R = localRadius(method);
        const LumWeights w = integerWeights();
        // The feature image is a speed-up only; without memory the features
        // are computed per neighbour with the same results.
        std::vector<uint8_t> feature;
        uint64_t bytes = 0;
        if (MP_CheckedSize(width, height, 1, &bytes)) {
            try {
                feature.resize((size_t)bytes);
                inBands(height, [&](int first, int end) {
                    for (size_t i = (size_t)first * width; i < (size_t)end * width; ++i)
                        feature[i] = (uint8_t)localFeature(image + i * 3, method, w);
                });
            } catch (const std::bad_alloc&) {
                feature.clear();
            }
        }
        auto featureAt = [&](int x, int y) {
            const size_t i = (size_t)y * width + x;
            return feature.empty() ? localFeature(image + i * 3, method, w) : (int)feature[i];
        };
        band = noiseBand(estimateNoise(width, height, featureAt,
                                       [&](int x, int y) { return unclipped(image + ((size_t)y * width + x) * 3); }),
                         1);
        inBands(height, [&](int first, int end) {
            int hist[256];
            for (int y = first; y < end; ++y)
                for (int x = 0; x < width; ++x) {
                    std::memset(hist, 0, sizeof hist);
                    int u = 0;
                    for (int dy = -R; dy <= R; ++dy) {
                        const int yy = y + dy;
                        if (yy < 0 || yy >= height)
                            continue;
                        const int span = R - std::abs(dy);
                        const int xa = std::max(0, x - span), xb = std::min(width - 1, x + span);
                        for (int xx = xa; xx <= xb; ++xx) {
                            ++hist[featureAt(xx, yy)];
                            ++u;
                        }
                    }
                    const int M = u * 45 / 100, N = u * 55 / 100;
                    int low = 255, high = 255, cum = 0;
                    bool lowFound = false;
                    for (int k = 0; k < 256; ++k) {
                        cum += hist[k];
                        if (!lowFound && cum > M) {
                            low = k;
                            lowFound = true;
                        }
                        if (cum > N) {
                            high = k;
                            break;
                        }
                    }
                    const int v = featureAt(x, y);
                    uint8_t code = 2;
                    // Where the neighbourhood's middle tenth spans a gap wider than
                    // the noise (two tones filling it about evenly put one threshold
                    // into each), the middle is that gap: a pixel within the band of
                    // the lower threshold lies below it, one within the band of the
                    // upper threshold above it, however the noise falls.
                    const bool gap = band > 0 && high - low > 2 * band;
                    if (method == 0) {
                        // Near black and white the plain coder trusts no code. In a
                        // noisy frame a pixel clipped at white (or black) beyond the
                        // band of its threshold is brighter (darker) than that
                        // threshold whatever it hides, as the tone curve keeps the order.
                        if ((v >= 9 || band > 0) && v + band < low) code = 0;
                        else if (v > high + band && (v <= 247 || band > 0)) code = 1;
                        else if (gap && v <= low + band) code = 0;
                        else if (gap && v >= high - band) code = 1;
                    } else if (method == 3 && band > 0 &&
                               (v <= 2 * band || !unclipped(image + ((size_t)y * width + x) * 3))) {
                        // The colour spread of a nearly grey pixel is its noise, and
                        // the spread shrinks where a channel runs into white or
                        // black in one exposure and not in another: no evidence
                        // either way (noise-free frames keep the plain coder).
                    } else {
                        if (v + band < low) code = 0;
                        else if (v > high + band) code = 1;
                        else if (gap && v <= low + band) code = 0;
                        else if (gap && v >= high - band) code = 1;
                    }
                    codes[(size_t)y * width + x] = code;
                }
        }, 16);
    }
    if (lower) *lower = 0.45f;
    if (upper) *upper = 0.55f;
    return band;
}

// In a noisy frame a block counts as moving only when, besides the plain
// fraction rules, its disagreements exceed what noise alone leaves among the
// pixels certain in both frames: with n such pixels and a rate p of
// noise-made disagreements among them, more than n p + 3 sqrt(n p (1 - p))
// (three standard deviations of the binomial count). Only the disagreements
// beyond that bound are evidence of motion: they must still exceed the
// fraction rule, and they set the dab's depth, so a block at the edge of a
// moving object whose few disagreements noise could nearly explain paints no
// deep dab far out. Blocks smaller than 4 x 4 (the finest sizes of the colour
// method) are judged by the aligned 4 x 4 region that holds them, which must
// pass the uncertain fraction rule and the bound as well, so that a single
// pixel never counts as motion. A region wholly in motion disagrees in about
// half of its certain pixels (kWholeRegionMismatch); one whose excess falls
// short of that is only partly in motion, and its dab's area shrinks in
// proportion, so rim blocks do not carry the full dab radius beyond the
// object. Noise-free frames (band 0) keep the plain rule.
constexpr float kNoiseMismatchRate = 0.05f;
constexpr int kRegion = 4;
constexpr float kWholeRegionMismatch = 0.5f;
// The fewest certain pixels for which the binomial bound's normal
// approximation is trusted.
constexpr int kLeastCertain = 30;

// A dab found by the block search, painted once the search is done.
struct Dab {
    float x, y, reach, opacity;
};

// In a noisy frame the dabs keep the radius, depth and order the block search
// gives them, but they lower the weight only where the frame is not seen to
// agree with the master: within kSeenMargin pixels of a moving block, or in
// a cell of kAgreeCell x kAgreeCell pixels that holds no clear agreement.
// A cell agrees when at least kAgreeShare of its pixels are certain in both
// frames and alike and its disagreements stay within the noise bound. So a
// dab whose radius outgrows the object stops where the frame shows the
// master's own structure around it, and still reaches over flat or
// featureless parts, where the coders can tell nothing either way and an
// object may go unseen.
constexpr int kSeenMargin = 12;
constexpr int kAgreeCell = 16;
constexpr float kAgreeShare = 0.25f;

// With the master's picture at hand the brightness evidence speaks for flat
// and featureless parts too, so there the dabs lower the weight only within
// kEvidenceReach pixels of the disagreeing pixels of moving blocks: the
// marks follow the evidence, and a frame that disagrees in one region keeps
// its weight everywhere else. Beyond an object's rim the frame holds the
// scene as the master does, often the only frame with its detail there (a
// clipped or dark part): a few pixels cover the rim's uncertain ones.
constexpr int kEvidenceReach = 4;

// A binary picture widened by `radius` pixels in each direction (a square),
// by running counts along the rows and then the columns (each band of rows
// starts its column counts afresh).
std::vector<uint8_t> dilated(const std::vector<uint8_t>& in, int width, int height, int radius)
{
    std::vector<uint8_t> rows(in.size(), 0), out(in.size(), 0);
    inBands(height, [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            const uint8_t* src = in.data() + (size_t)y * width;
            uint8_t* dst = rows.data() + (size_t)y * width;
            int count = 0;
            for (int x = 0; x < std::min(width, radius); ++x)
                count += src[x];
            for (int x = 0; x < width; ++x) {
                if (x + radius < width) count += src[x + radius];
                if (x - radius - 1 >= 0) count -= src[x - radius - 1];
                dst[x] = count > 0;
            }
        }
    });
    inBands(height, [&](int first, int end) {
        std::vector<int> count(width, 0);
        for (int y = std::max(0, first - radius - 1); y < std::min(height, first + radius); ++y)
            for (int x = 0; x < width; ++x)
                count[x] += rows[(size_t)y * width + x];
        for (int y = first; y < end; ++y) {
            if (y + radius < height)
                for (int x = 0; x < width; ++x)
                    count[x] += rows[(size_t)(y + radius) * width + x];
            if (y - radius - 1 >= 0)
                for (int x = 0; x < width; ++x)
                    count[x] -= rows[(size_t)(y - radius - 1) * width + x];
            for (int x = 0; x < width; ++x)
                out[(size_t)y * width + x] = count[x] > 0;
        }
    });
    return out;
}

// A pixel's word on motion.
constexpr uint8_t kUnknown = 0, kAgree = 1, kDisagree = 2;

// The codes see motion only where both frames hold structure: an object
// over a flat wall, a bright sky or a shadow, where the master's codes are
// uncertain, leaves nothing to disagree with. A noisy frame's brightness
// is therefore also held against the master's own, channel by channel
// (each channel's tone curve is its own, so a channel's value relates to
// the master's same channel whatever the colour; a mix of channels would
// not). Over every pixel, the master's channel value is recorded per value
// of the frame's channel that is neither near black nor at white (a joint
// histogram: the frames' relation, whatever exposures and tone curves made
// them). A static scene puts the master's value of nearly every pixel within
// the spread its frame value shows over the whole picture; a channel beyond
// three times that spread (and two steps) disagrees, one within it agrees.
// A frame channel clipped at white is at least as bright as the brightest
// frame value with a known relation, so a master clearly darker than that
// value's relation disagrees (and the same for black the other way round).
// A pixel disagrees when some channel does and agrees when every channel
// with a word agrees. Frame values too rare to know their relation have no
// word. An object covers too little of the picture to move the relation.
constexpr int kLeastRelationSamples = 32;
constexpr int kRelationStep = 4;
constexpr int kRelationParts = 8;
constexpr float kSpreads = 4.0f, kSteps = 3.0f;
constexpr float kBrightnessMismatchRate = 0.15f;

struct ChannelRelation {
    int centre[256];
    float tolerance[256];
    int top = -1, bottom = -1;
};

inline bool inRange(int v8) { return v8 >= 9 && v8 <= 246; }

std::vector<uint8_t> brightnessEvidence(const uint16_t* image, const uint16_t* master, int width, int height)
{
    const size_t n = (size_t)width * height;
    // The relation is read on a grid of every kRelationStep-th row and
    // column: a few hundred thousand samples know it as well as all pixels.
    const int step = std::max(1, std::min(kRelationStep, (int)std::sqrt((double)n / 262144.0)));
    // Counted in kRelationParts parts of the sampled rows side by side, then
    // summed (whole numbers: the same histogram however the parts run).
    const int sampledRows = (height + step - 1) / step;
    const int parts = std::min(kRelationParts, sampledRows);
    constexpr size_t kJoint = (size_t)3 * 256 * 256;
    std::vector<uint32_t> partJoint((size_t)parts * kJoint, 0);
    inBands(parts, [&](int first, int end) {
        for (int part = first; part < end; ++part) {
            uint32_t* joint = partJoint.data() + (size_t)part * kJoint;
            const int s0 = (int)((int64_t)sampledRows * part / parts), s1 = (int)((int64_t)sampledRows * (part + 1) / parts);
            for (int y = s0 * step; y < s1 * step && y < height; y += step)
                for (int x = 0; x < width; x += step) {
                    const size_t i = (size_t)y * width + x;
                    for (int c = 0; c < 3; ++c) {
                        const int f = image[i * 3 + c] >> 8;
                        if (inRange(f))
                            ++joint[((size_t)c * 256 + (size_t)f) * 256 + (size_t)(master[i * 3 + c] >> 8)];
                    }
                }
        }
    }, 1);
    std::vector<uint32_t> joint(kJoint, 0);
    for (int part = 0; part < parts; ++part)
        for (size_t k = 0; k < kJoint; ++k)
            joint[k] += partJoint[(size_t)part * kJoint + k];
    ChannelRelation rel[3];
    for (int c = 0; c < 3; ++c) {
        ChannelRelation& r = rel[c];
        for (int v = 0; v < 256; ++v) {
            r.centre[v] = -1;
            r.tolerance[v] = 0.0f;
            const uint32_t* row = joint.data() + ((size_t)c * 256 + (size_t)v) * 256;
            uint64_t total = 0;
            for (int k = 0; k < 256; ++k)
                total += row[k];
            if (total < (uint64_t)kLeastRelationSamples)
                continue;
            // Quartiles and median of the master's value for this frame value.
            int q[3] = {-1, -1, -1};
            const uint64_t at[3] = {total / 4, total / 2, total * 3 / 4};
            uint64_t cum = 0;
            for (int k = 0; k < 256; ++k) {
                cum += row[k];
                for (int j = 0; j < 3; ++j)
                    if (q[j] < 0 && cum > at[j])
                        q[j] = k;
            }
            r.centre[v] = q[1];
            r.tolerance[v] = kSpreads * std::max(1.0f, (float)(q[2] - q[0]) / 1.349f) + kSteps;
            r.top = v;
            if (r.bottom < 0)
                r.bottom = v;
        }
    }
    std::vector<uint8_t> evidence(n, kUnknown);
    inBands(height, [&](int first, int end) {
        for (size_t i = (size_t)first * width; i < (size_t)end * width; ++i) {
            bool agree = false, disagree = false;
            for (int c = 0; c < 3; ++c) {
                const ChannelRelation& r = rel[c];
                const int f = image[i * 3 + c] >> 8, m = master[i * 3 + c] >> 8;
                if (inRange(f)) {
                    if (r.centre[f] >= 0)
                        ((float)std::abs(m - r.centre[f]) > r.tolerance[f] ? disagree : agree) = true;
                } else if (f > 246 && r.top >= 0) {
                    disagree = disagree || (float)m < (float)r.centre[r.top] - r.tolerance[r.top];
                } else if (f < 9 && r.bottom >= 0) {
                    disagree = disagree || (float)m > (float)r.centre[r.bottom] + r.tolerance[r.bottom];
                }
            }
            evidence[i] = disagree ? kDisagree : (agree ? kAgree : kUnknown);
        }
    });
    return evidence;
}

float noiseBound(int certain, float p = kNoiseMismatchRate)
{
    const float n = (float)certain;
    return n * p + 3.0f * std::sqrt(n * p * (1.0f - p));
}

}  // namespace

void MP_convertToDeGhostMTB(const uint16_t* image, uint8_t* codes, int width, int height, float* lower, float* upper)
{
    codeGlobal(image, codes, width, height, lower, upper);
}

void MP_convertToDeGhostMTBlocal(const uint16_t* image, uint8_t* codes, int width, int height, float* lower,
                                 float* upper)
{
    codeLocal(image, codes, width, height, lower, upper);
}

int MP_CalcDeGhost(int width, int height, int fullWidth, int fullHeight, const uint16_t* image,
                   const uint8_t* referenceCodes, float strength, int16_t* map, int16_t* fullMap)
{
    return MP_CalcDeGhostAgainstMaster(width, height, fullWidth, fullHeight, image, nullptr, referenceCodes, strength,
                                       map, fullMap);
}

int MP_CalcDeGhostAgainstMaster(int width, int height, int fullWidth, int fullHeight, const uint16_t* image,
                                const uint16_t* master, const uint8_t* referenceCodes, float strength, int16_t* map,
                                int16_t* fullMap)
{
    // Every dab is a circle, whatever brush the user holds; the dabs go through
    // the typed brush so concurrent searches never touch the user's setting.
    constexpr int kCircle = 0;
    uint64_t bytes = 0;
    if (!image || !referenceCodes || width <= 0 || height <= 0 || !MP_CheckedSize(width, height, 1, &bytes))
        return -1;
    uint8_t* codes = static_cast<uint8_t*>(std::malloc((size_t)bytes));
    if (!codes)
        return -1;
    const bool local = MP_UI_GetDeGhostLocalMode() != 0;
    float lower = 0.0f, upper = 1.0f;
    const int band = local ? codeLocal(image, codes, width, height, &lower, &upper)
                           : codeGlobal(image, codes, width, height, &lower, &upper);
    const bool noisy = band > 0;
    const float base = local ? 0.18f : 0.14f;
    const float minError = base - 0.06f * strength;
    std::printf("DeGhost MinError: %f - mtb45: %f / mtb55: %f \r\n", minError, lower, upper);
    if (lower <= 0.02f || lower >= 0.98f || upper <= 0.02f || upper >= 0.98f) {
        std::free(codes);
        return 0;
    }
    const bool panorama = MP_UI_GetPainterPanoramaMode() == 1;
    const float q = fullWidth > 0 ? (float)width / (float)fullWidth : 1.0f;
    std::vector<int> sizes = {16, 14, 12, 10, 8, 6, 4};
    if (local && MP_UI_GetDeGhostLocalMethod() == 3) {
        sizes.push_back(2);
        sizes.push_back(1);
    }
    // What a noisy frame's brightness says against the master's, where the
    // codes alone cannot tell (see brightnessEvidence).
    std::vector<uint8_t> seen;
    if (noisy && master)
        seen = brightnessEvidence(image, master, width, height);
    // The brightness evidence speaks for nearly every pixel, texture and
    // colour edges included, where a few land beyond their relation's
    // spread: a region must disagree in more of them to count as moving.
    const float mismatchRate = seen.empty() ? kNoiseMismatchRate : kBrightnessMismatchRate;
    // A pixel's word: the brightness evidence where it has one, else the
    // codes, which agree or disagree where both are certain.
    auto verdict = [&](size_t i) -> int {
        if (!seen.empty() && seen[i] != kUnknown)
            return seen[i];
        const uint8_t e = codes[i], r = referenceCodes[i];
        if (e == 2 || r == 2)
            return kUnknown;
        return e == r ? kAgree : kDisagree;
    };
    // mismatch: the pixels that disagree; uncertain: those without a word.
    auto count = [&](int r0, int c0, int r1, int c1, int* mismatch, int* uncertain) {
        for (int y = r0; y < r1; ++y)
            for (int x = c0; x < c1; ++x) {
                const int v = verdict((size_t)y * width + x);
                if (v == kDisagree) ++*mismatch;
                else if (v == kUnknown) ++*uncertain;
            }
    };
    // Which cells agree is read before the search marks any block uncertain;
    // only a noisy frame's marks without brightness evidence use it.
    const int cellsX = (width + kAgreeCell - 1) / kAgreeCell, cellsY = (height + kAgreeCell - 1) / kAgreeCell;
    std::vector<uint8_t> agreeing;
    if (noisy && seen.empty()) {
        agreeing.assign((size_t)cellsX * cellsY, 0);
        inBands(cellsY, [&](int first, int end) {
            for (int cy = first; cy < end; ++cy)
                for (int cx = 0; cx < cellsX; ++cx) {
                    const int r0 = cy * kAgreeCell, c0 = cx * kAgreeCell;
                    const int r1 = std::min(height, r0 + kAgreeCell), c1 = std::min(width, c0 + kAgreeCell);
                    int same = 0, differ = 0;
                    for (int y = r0; y < r1; ++y)
                        for (int x = c0; x < c1; ++x) {
                            const int v = verdict((size_t)y * width + x);
                            if (v != kUnknown)
                                ++(v == kAgree ? same : differ);
                        }
                    const int n = (r1 - r0) * (c1 - c0);
                    agreeing[(size_t)cy * cellsX + cx] =
                        (float)same >= kAgreeShare * (float)n && !((float)differ > noiseBound(same + differ));
                }
        }, 4);
    }
    // The disagreeing pixels of moving blocks, where the brightness evidence
    // lets the dabs lower the weight (see kEvidenceReach).
    std::vector<uint8_t> hits;
    if (!seen.empty())
        hits.assign((size_t)width * height, 0);
    // A moving block: its dab, and the block itself.
    struct Moving {
        Dab dab;
        int r0, c0, r1, c1;
    };
    std::vector<Dab> dabs;
    std::vector<Moving> moving;
    for (int B : sizes) {
        const float rho = 66.0f * std::pow((float)B * 0.0625f, 0.8f);
        const int half = B / 2;
        // The blocks of one size are searched in bands of whole block rows,
        // and blocks below the region size in bands of whole regions: a
        // block's counts and its marks then stay inside its band, and the
        // dabs keep the order of a search row by row.
        const int unitRows = std::max(B, kRegion);
        const int units = (height + unitRows - 1) / unitRows;
        std::vector<std::vector<Moving>> found((size_t)units);
        inBands(units, [&](int first, int end) {
            for (int u = first; u < end; ++u)
                for (int r0 = u * unitRows; r0 < std::min(height, (u + 1) * unitRows); r0 += B)
                    for (int c0 = 0; c0 < width; c0 += B) {
                        const int r1 = std::min(height, r0 + B), c1 = std::min(width, c0 + B);
                        const int total = (r1 - r0) * (c1 - c0);
                        int mismatch = 0, uncertain = 0;
                        count(r0, c0, r1, c1, &mismatch, &uncertain);
                        float evidence = (float)mismatch;
                        float reach = rho;
                        // In a noisy frame most uncertain pixels are the noise floor's
                        // doing: no information, rather than a sign of a doubtful block.
                        // There the evidence rule below takes the place of the limit on
                        // their share, as it demands that the disagreements beyond
                        // noise alone exceed the fraction rule of the whole block
                        // (uncertain pixels included), so at least that share of the
                        // block is certain. That bound needs kLeastCertain certain
                        // pixels to hold (a handful of clipped pixels that disagree
                        // is no evidence); blocks with fewer, and blocks below the
                        // region size, keep the limit.
                        const bool shareLimit = !noisy || B < kRegion || total - uncertain < kLeastCertain;
                        if (total <= 0 || !((float)mismatch / (float)total > minError) ||
                            (shareLimit && !((float)uncertain / (float)total < 0.65f)))
                            continue;
                        if (noisy) {
                            // Blocks below the region size are judged by the region around them.
                            int rm = mismatch, ru = uncertain, rt = total;
                            if (B < kRegion) {
                                const int rr0 = r0 - r0 % kRegion, rc0 = c0 - c0 % kRegion;
                                const int rr1 = std::min(height, rr0 + kRegion), rc1 = std::min(width, rc0 + kRegion);
                                rm = ru = 0;
                                rt = (rr1 - rr0) * (rc1 - rc0);
                                count(rr0, rc0, rr1, rc1, &rm, &ru);
                            }
                            if (B < kRegion && !((float)ru / (float)rt < 0.65f))
                                continue;
                            const float excess = (float)rm - noiseBound(rt - ru, mismatchRate);
                            if (!(excess > 0.0f))
                                continue;
                            if (B >= kRegion) {
                                evidence = excess;
                                if (!(evidence / (float)total > minError))
                                    continue;
                            }
                            // Codes of an object that replaced the content agree with
                            // the reference's by chance, so a region wholly in motion
                            // disagrees in about half of its certain pixels; fewer
                            // disagreements mean the motion covers only part of it,
                            // as at an object's rim, and the dab covers that share of
                            // its full area.
                            reach = rho * std::sqrt(std::min(1.0f, excess / (kWholeRegionMismatch * (float)(rt - ru))));
                        }
                        // With the brightness evidence the dabs may lower only the
                        // disagreeing pixels of moving blocks and their surroundings
                        // (kEvidenceReach): the marks follow the evidence.
                        for (int y = r0; y < r1; ++y)
                            for (int x = c0; x < c1; ++x) {
                                const size_t i = (size_t)y * width + x;
                                if (!seen.empty() && verdict(i) == kDisagree)
                                    hits[i] = 1;
                            }
                        for (int y = r0; y < r1; ++y) {
                            std::memset(codes + (size_t)y * width + c0, 2, (size_t)(c1 - c0));
                            if (!seen.empty())
                                std::memset(seen.data() + (size_t)y * width + c0, kUnknown, (size_t)(c1 - c0));
                        }
                        const float o = -strength * std::sqrt(std::sqrt(evidence / (float)total));
                        found[(size_t)u].push_back({{(float)(c0 + half), (float)(r0 + half), reach, o}, r0, c0, r1, c1});
                    }
        }, std::max(1, 64 / unitRows));
        for (const std::vector<Moving>& row : found)
            moving.insert(moving.end(), row.begin(), row.end());
    }
    std::free(codes);
    for (const Moving& m : moving)
        dabs.push_back(m.dab);
    const int result = dabs.empty() ? 0 : 1;
    // Where a noisy frame's dabs may lower the weight: near the disagreeing
    // pixels with the brightness evidence; else near the moving blocks
    // (kSeenMargin) and in the cells that show no agreement.
    std::vector<uint8_t> paintable;
    if (!dabs.empty() && !hits.empty()) {
        paintable = dilated(hits, width, height, kEvidenceReach);
    } else if (!dabs.empty() && noisy) {
        paintable.assign((size_t)width * height, 0);
        for (const Moving& m : moving) {
            const int y0 = std::max(0, m.r0 - kSeenMargin), y1 = std::min(height, m.r1 + kSeenMargin);
            const int x0 = std::max(0, m.c0 - kSeenMargin), x1 = std::min(width, m.c1 + kSeenMargin);
            for (int y = y0; y < y1; ++y)
                std::memset(paintable.data() + (size_t)y * width + x0, 1, (size_t)(x1 - x0));
        }
    }
    if (!paintable.empty() && !agreeing.empty())
        inBands(height, [&](int first, int end) {
            for (int y = first; y < end; ++y)
                for (int cx = 0; cx < cellsX; ++cx) {
                    if (agreeing[(size_t)(y / kAgreeCell) * cellsX + cx])
                        continue;
                    const int c0 = cx * kAgreeCell, c1 = std::min(width, c0 + kAgreeCell);
                    std::memset(paintable.data() + (size_t)y * width + c0, 1, (size_t)(c1 - c0));
                }
        });
    // The dabs in the order they were found, painted in bands of the map's
    // rows; `q` is the scale of the map against the codes. A noisy frame's
    // dabs are undone where the weight may not be lowered: each band keeps
    // its part of the span they reach beforehand (whole rows when panorama
    // dabs wrap around).
    auto paint = [&](int w, int h, int16_t* m, float q) {
        if (dabs.empty())
            return;
        float top = (float)h, bottom = 0.0f, left = (float)w, right = 0.0f;
        for (const Dab& d : dabs) {
            top = std::min(top, (d.y - d.reach) / q);
            bottom = std::max(bottom, (d.y + d.reach) / q);
            left = std::min(left, (d.x - d.reach) / q);
            right = std::max(right, (d.x + d.reach) / q);
        }
        const int y0 = std::clamp((int)top - 2, 0, h), y1 = std::clamp((int)bottom + 3, y0, h);
        const int x0 = panorama ? 0 : std::clamp((int)left - 2, 0, w);
        const int x1 = panorama ? w : std::clamp((int)right + 3, x0, w);
        const int span = x1 - x0;
        const bool clip = !paintable.empty();
        inBands(h, [&](int first, int end) {
            const int k0 = std::max(first, y0), k1 = std::min(end, y1);
            std::vector<int16_t> before;
            if (clip && k1 > k0) {
                before.resize((size_t)(k1 - k0) * span);
                for (int y = k0; y < k1; ++y)
                    std::memcpy(before.data() + (size_t)(y - k0) * span, m + (size_t)y * w + x0, (size_t)span * 2);
            }
            for (const Dab& d : dabs) {
                const float x = d.x / q, y = d.y / q, r = d.reach / q;
                MP_BrushPaintTypeRows(kCircle, w, h, m, x, y, r, d.opacity, first, end);
                if (panorama) {
                    MP_BrushPaintTypeRows(kCircle, w, h, m, x + (float)w, y, r, d.opacity, first, end);
                    MP_BrushPaintTypeRows(kCircle, w, h, m, x - (float)w, y, r, d.opacity, first, end);
                }
            }
            if (before.empty())
                return;
            for (int y = k0; y < k1; ++y) {
                const uint8_t* row = paintable.data() + (size_t)std::min(height - 1, (int)((float)y * q)) * width;
                const int16_t* old = before.data() + (size_t)(y - k0) * span;
                int16_t* out = m + (size_t)y * w;
                for (int x = x0; x < x1; ++x)
                    if (!row[std::min(width - 1, (int)((float)x * q))])
                        out[x] = old[x - x0];
            }
        });
    };
    if (map)
        paint(width, height, map, 1.0f);
    if (fullMap && q > 0.0f)
        paint(fullWidth, fullHeight, fullMap, q);
    return result;
}

namespace {

// The maps' blur merges a frame's dabs into soft regions, but at low
// strength its radius is a quarter of the picture: it would carry a few
// dabs' weight loss over most of the frame, though the frame disagreed with
// the master in one region only. The blurred map is therefore kept only
// within kReachTiles tiles of the tiles the dabs painted (tiles of a
// hundred-and-twentieth of the larger side), and its own values elsewhere
// are restored. That wide blur would also thin a dab of an object much
// smaller than its radius to a fraction of its depth, leaving most of the
// ghost at low strength: where the dabs painted, the map keeps at least
// their depth, and the blur only softens the marks' surroundings.
constexpr int kReachTiles = 1;

struct MarkTiles {
    int width = 0, height = 0, tile = 1, tilesX = 0, tilesY = 0;
    const int16_t* before = nullptr;
    const int16_t* read = nullptr;  // the map the tiles are read from
    int16_t* map = nullptr;         // the map whose far tiles are restored
    const int16_t* painted = nullptr;  // the map as the dabs left it, before the blur
    std::vector<uint8_t> marked, near;
};
MarkTiles s_tiles;

int markTileSize(int width, int height) { return std::max(4, std::max(width, height) / 120); }

// One row of tiles per task: a tile is marked where the dabs changed the map.
void MP_task_DeGhostMarkedTiles(TaskFuncParams tp)
{
    MarkTiles& t = *static_cast<MarkTiles*>(tp.vars);
    for (int ty = tp.first; ty < tp.end; ++ty)
        for (int y = ty * t.tile; y < std::min(t.height, (ty + 1) * t.tile); ++y) {
            const size_t row = (size_t)y * t.width;
            for (int x = 0; x < t.width; ++x)
                if (t.read[row + x] != (t.before ? t.before[row + x] : 0))
                    t.marked[(size_t)ty * t.tilesX + x / t.tile] = 1;
        }
}

void MP_task_DeGhostKeepNear(TaskFuncParams tp)
{
    MarkTiles& t = *static_cast<MarkTiles*>(tp.vars);
    for (int y = tp.first; y < tp.end; ++y) {
        const uint8_t* near = t.near.data() + (size_t)(y / t.tile) * t.tilesX;
        const size_t row = (size_t)y * t.width;
        for (int x = 0; x < t.width; ++x) {
            const int16_t old = t.before ? t.before[row + x] : 0;
            if (!near[x / t.tile])
                t.map[row + x] = old;
            else if (t.painted && t.painted[row + x] != old)
                t.map[row + x] = std::min(t.map[row + x], t.painted[row + x]);
        }
    }
}

}  // namespace

std::vector<uint8_t> MP_DeGhostMarkedTiles(const int16_t* before, const int16_t* map, int width, int height)
{
    s_tiles = MarkTiles{};
    if (!map || width <= 0 || height <= 0)
        return {};
    s_tiles.width = width;
    s_tiles.height = height;
    s_tiles.tile = markTileSize(width, height);
    s_tiles.tilesX = (width + s_tiles.tile - 1) / s_tiles.tile;
    s_tiles.tilesY = (height + s_tiles.tile - 1) / s_tiles.tile;
    s_tiles.before = before;
    s_tiles.read = map;
    s_tiles.marked.assign((size_t)s_tiles.tilesX * s_tiles.tilesY, 0);
    TaskFuncParams tp{};
    tp.vars = &s_tiles;
    MP_RunGroupedPass(MP_task_DeGhostMarkedTiles, tp, s_tiles.tilesY, 0, 1);
    std::vector<uint8_t> out;
    out.swap(s_tiles.marked);
    return out;
}

void MP_DeGhostKeepMarksNear(const int16_t* before, int16_t* map, int width, int height,
                             const std::vector<uint8_t>& marked, const int16_t* painted)
{
    s_tiles = MarkTiles{};
    if (!map || width <= 0 || height <= 0)
        return;
    s_tiles.width = width;
    s_tiles.height = height;
    s_tiles.tile = markTileSize(width, height);
    s_tiles.tilesX = (width + s_tiles.tile - 1) / s_tiles.tile;
    s_tiles.tilesY = (height + s_tiles.tile - 1) / s_tiles.tile;
    if (marked.size() != (size_t)s_tiles.tilesX * s_tiles.tilesY)
        return;
    s_tiles.before = before;
    s_tiles.map = map;
    s_tiles.painted = painted;
    // The marked tiles widened by the reach; in painter panorama mode the
    // picture's left and right edges meet.
    const bool panorama = MP_UI_GetPainterPanoramaMode() == 1;
    const int tx = s_tiles.tilesX, ty = s_tiles.tilesY;
    s_tiles.near.assign(marked.size(), 0);
    for (int y = 0; y < ty; ++y)
        for (int x = 0; x < tx; ++x) {
            if (!marked[(size_t)y * tx + x])
                continue;
            for (int dy = -kReachTiles; dy <= kReachTiles; ++dy) {
                const int yy = y + dy;
                if (yy < 0 || yy >= ty)
                    continue;
                for (int dx = -kReachTiles; dx <= kReachTiles; ++dx) {
                    int xx = x + dx;
                    if (panorama)
                        xx = (xx + tx) % tx;
                    if (xx >= 0 && xx < tx)
                        s_tiles.near[(size_t)yy * tx + xx] = 1;
                }
            }
        }
    TaskFuncParams tp{};
    tp.vars = &s_tiles;
    MP_RunGroupedPass(MP_task_DeGhostKeepNear, tp, height, 0);
}

int MP_CalcDeGhostLuminanceBalance(MP_HDR_DATA* data, int width, int height)
{
    if (!data || !data->reference || !data->result || width <= 0 || height <= 0)
        return -1;
    s_balance = BalanceVars{};
    BalanceVars& v = s_balance;
    v.width = width;
    v.height = height;
    v.data = data;
    v.target = data->result;
    v.reference = data->reference;
    // The exposures the fusion took, in slot order.
    for (int e = 0; e < MP_HDR_MAX_EXPOSURES; ++e)
        if (data->image[e] && data->weightmap[e] && data->manualmap[e])
            v.slots[v.count++] = e;
    if (v.count == 0)
        return 0;
    v.way = MP_HDRFusionCurrentWay(v.count);
    TaskFuncParams tp{};
    tp.vars = &v;
    v.bands = (height + v.rows - 1) / v.rows;
    v.lowered.assign((size_t)v.bands * v.count, 0);
    MP_RunGroupedPass(MP_task_CalcDeGhostFindLowered, tp, v.bands, 0, 1);
    for (int k = 0; k < v.count; ++k) {
        v.relationOf[k] = -1;
        for (int band = 0; band < v.bands; ++band)
            if (v.lowered[(size_t)band * v.count + k]) {
                v.relationOf[k] = (int)v.relations.size();
                v.relations.push_back(Lowered{v.slots[k], k, {}, {}, false, {}});
                break;
            }
    }
    if (v.relations.empty())
        return 0;
    // The relations are read on a grid of every step-th row and column, in
    // parts of the sampled rows side by side, then summed (whole numbers:
    // the same sums however the parts run).
    const size_t n = (size_t)width * height;
    v.step = std::max(1, std::min(kRelationStep, (int)std::sqrt((double)n / 262144.0)));
    v.sampledRows = (height + v.step - 1) / v.step;
    v.parts = std::min(kRelationParts, v.sampledRows);
    const size_t perPart = v.relations.size() * 3 * 256;
    v.sums.assign((size_t)v.parts * perPart, 0);
    v.counts.assign(v.sums.size(), 0);
    v.weightSums.assign((size_t)v.parts * v.relations.size() * 256, 0);
    v.weightCounts.assign(v.weightSums.size(), 0);
    MP_RunGroupedPass(MP_task_CalcDeGhostRelationSums, tp, v.parts, 0, 1);
    for (size_t r = 0; r < v.relations.size(); ++r) {
        for (int c = 0; c < 3; ++c)
            FillRelation(v.sums, v.counts, perPart, (r * 3 + (size_t)c) * 256, v.parts, v.relations[r].predicted[c]);
        v.relations[r].weightKnown =
            FillRelation(v.weightSums, v.weightCounts, v.relations.size() * 256, r * 256, v.parts, v.relations[r].weight);
    }
    // The weights also follow the surroundings (the weight maps are
    // smoothed): in a wide dark part the brightest exposure weighs more than
    // at the same brightness of the master next to bright parts. The
    // predicted weight takes the gain of the kept pixels around, over about
    // a tenth of the picture's larger side.
    v.tile = std::max(4, std::max(width, height) / 64);
    v.tilesX = (width + v.tile - 1) / v.tile;
    v.tilesY = (height + v.tile - 1) / v.tile;
    const size_t tiles = (size_t)v.tilesX * v.tilesY;
    v.tileWeights.assign(v.relations.size() * tiles, 0);
    v.tilePredicted.assign(v.tileWeights.size(), 0);
    MP_RunGroupedPass(MP_task_CalcDeGhostWeightTiles, tp, v.tilesY, 0, 1);
    const int reach = std::max(1, std::max(width, height) / 10 / v.tile);
    for (size_t r = 0; r < v.relations.size(); ++r) {
        std::vector<float>& gain = v.relations[r].gain;
        gain.assign(tiles, 1.0f);
        for (int ty = 0; ty < v.tilesY; ++ty)
            for (int tx = 0; tx < v.tilesX; ++tx) {
                int64_t a = 0, b = 0;
                for (int yy = std::max(0, ty - reach); yy <= std::min(v.tilesY - 1, ty + reach); ++yy)
                    for (int xx = std::max(0, tx - reach); xx <= std::min(v.tilesX - 1, tx + reach); ++xx) {
                        a += v.tileWeights[r * tiles + (size_t)yy * v.tilesX + xx];
                        b += v.tilePredicted[r * tiles + (size_t)yy * v.tilesX + xx];
                    }
                if (a > 0 && b > 0)
                    gain[(size_t)ty * v.tilesX + tx] = (float)((double)a / (double)b);
            }
    }
    MP_RunGroupedPass(MP_task_CalcDeGhostLuminanceBalance, tp, height, 0);
    return 0;
}
