#include "hdr/MP_calc_deghost.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/MP_calc.h"
#include "blocks/MP_calc_blur.h"
#include "hdr/MP_calc_brush.h"
#include "hdr/MP_hdrdata.h"
#include "core/MP_math.h"

namespace {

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
    std::vector<float> flatness;
    for (int by = 0; by < height; by += kBlock)
        for (int bx = 0; bx + 1 < width; bx += kBlock) {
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
                flatness.push_back((float)sum / (float)count);
        }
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

struct BalanceVars {
    int width, height;
    int16_t* mask;
    MP_HDR_DATA* data;
    uint16_t* target;
    const uint16_t* reference;
    // The local brightness of the fused result against the reference where
    // no weight was removed: one gain per cell of `cell` x `cell` pixels.
    int cell = 1, gridW = 0, gridH = 0;
    std::vector<double> kept, keptReference;  // per cell
    std::vector<float> gain;                  // per cell, after spreading
};
BalanceVars s_balance;

void MP_task_CalcDeGhostSumManualWeights(TaskFuncParams tp)
{
    const BalanceVars& v = *static_cast<BalanceVars*>(tp.vars);
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < v.width; ++x) {
            const size_t i = (size_t)y * v.width + x;
            int P = 0, S = 0;
            for (int e = 0; e < MP_HDR_MAX_EXPOSURES; ++e) {
                const int16_t* map = v.data->manualmap[e];
                if (!map)
                    continue;
                const int w = MP_mwtemp_table[(int)map[i] + 32768];
                if (w >= 0)
                    P = std::max(P, w);
                else
                    S += (-w) >> 1;
            }
            v.mask[i] = (int16_t)std::max(0, std::min(S, 32767) - P);
        }
}

// The largest share of weight the manual maps may have removed from a pixel
// that still counts as kept.
constexpr float kKeptAtMost = 0.125f;

// Per cell: the channel sums of result and reference over the kept pixels,
// each counted by how little of it the manual maps removed.
void MP_task_CalcDeGhostKeptSums(TaskFuncParams tp)
{
    BalanceVars& v = *static_cast<BalanceVars*>(tp.vars);
    for (int cy = tp.first; cy < tp.end; ++cy)
        for (int cx = 0; cx < v.gridW; ++cx) {
            double a = 0.0, b = 0.0;
            const int y1 = std::min(v.height, (cy + 1) * v.cell), x1 = std::min(v.width, (cx + 1) * v.cell);
            for (int y = cy * v.cell; y < y1; ++y)
                for (int x = cx * v.cell; x < x1; ++x) {
                    const size_t i = (size_t)y * v.width + x;
                    // Only pixels that kept nearly all their weight show the
                    // result's own scale.
                    const float removed = std::min(1.0f, (float)v.mask[i] / 16383.0f);
                    if (removed > kKeptAtMost)
                        continue;
                    const float keep = 1.0f - removed;
                    const uint16_t* t = v.target + i * 3;
                    const uint16_t* r = v.reference + i * 3;
                    a += keep * ((double)t[0] + t[1] + t[2]);
                    b += keep * ((double)r[0] + r[1] + r[2]);
                }
            v.kept[(size_t)cy * v.gridW + cx] = a;
            v.keptReference[(size_t)cy * v.gridW + cx] = b;
        }
}

// The gain of a pixel: the cells' gains interpolated at its centre.
inline float gainAt(const BalanceVars& v, int x, int y)
{
    const float gx = std::clamp(((float)x + 0.5f) / (float)v.cell - 0.5f, 0.0f, (float)(v.gridW - 1));
    const float gy = std::clamp(((float)y + 0.5f) / (float)v.cell - 0.5f, 0.0f, (float)(v.gridH - 1));
    const int x0 = (int)gx, y0 = (int)gy;
    const int x1 = std::min(x0 + 1, v.gridW - 1), y1 = std::min(y0 + 1, v.gridH - 1);
    const float fx = gx - (float)x0, fy = gy - (float)y0;
    const float* g = v.gain.data();
    const float top = g[(size_t)y0 * v.gridW + x0] * (1.0f - fx) + g[(size_t)y0 * v.gridW + x1] * fx;
    const float bottom = g[(size_t)y1 * v.gridW + x0] * (1.0f - fx) + g[(size_t)y1 * v.gridW + x1] * fx;
    return top * (1.0f - fy) + bottom * fy;
}

void MP_task_CalcDeGhostLuminanceBalance(TaskFuncParams tp)
{
    const BalanceVars& v = *static_cast<BalanceVars*>(tp.vars);
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < v.width; ++x) {
            const size_t i = (size_t)y * v.width + x;
            uint16_t* t = v.target + i * 3;
            const int sum = (int)t[0] + t[1] + t[2];
            if (sum == 0)
                continue;
            const uint16_t* r = v.reference + i * 3;
            const float w = std::min(1.0f, (float)v.mask[i] / 16383.0f);
            if (w <= 0.0f)
                continue;
            const float reference = (float)((int)r[0] + r[1] + r[2]) * gainAt(v, x, y);
            const float factor = reference / (float)sum * w + (1.0f - w);
            for (int c = 0; c < 3; ++c) {
                const float p = (float)t[c] * factor;
                t[c] = p > 65535.0f ? 65535 : (uint16_t)(int)p;
            }
        }
}

// Spreads the cells' kept sums over `radius` cells (a box, summed in a fixed
// order) and turns them into gains; where no kept pixel is near, the gain of
// the whole picture, and 1 where nothing at all was kept.
void SpreadGains(BalanceVars& v, int radius)
{
    double allA = 0.0, allB = 0.0;
    for (size_t k = 0; k < v.kept.size(); ++k) {
        allA += v.kept[k];
        allB += v.keptReference[k];
    }
    const float whole = allB > 0.0 ? (float)(allA / allB) : 1.0f;
    v.gain.assign((size_t)v.gridW * v.gridH, whole);
    for (int cy = 0; cy < v.gridH; ++cy)
        for (int cx = 0; cx < v.gridW; ++cx) {
            double a = 0.0, b = 0.0;
            for (int y = std::max(0, cy - radius); y <= std::min(v.gridH - 1, cy + radius); ++y)
                for (int x = std::max(0, cx - radius); x <= std::min(v.gridW - 1, cx + radius); ++x) {
                    a += v.kept[(size_t)y * v.gridW + x];
                    b += v.keptReference[(size_t)y * v.gridW + x];
                }
            if (b > 0.0)
                v.gain[(size_t)cy * v.gridW + cx] = (float)(a / b);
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
        for (size_t i = 0; i < (size_t)width * height; ++i) {
            const int L = std::clamp(luminanceIndex(image + i * 3, w), 0, 16383);
            codes[i] = L > hiIdx + band ? 1 : (L >= loIdx - band ? 2 : 0);
        }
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
                for (size_t i = 0; i < feature.size(); ++i)
                    feature[i] = (uint8_t)localFeature(image + i * 3, method, w);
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
        int hist[256];
        for (int y = 0; y < height; ++y)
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
                if (method == 0) {
                    if (v >= 9 && v + band < low) code = 0;
                    else if (v > high + band && v <= 247) code = 1;
                } else if (method == 3 && band > 0 &&
                           (v <= 2 * band || !unclipped(image + ((size_t)y * width + x) * 3))) {
                    // The colour spread of a nearly grey pixel is its noise, and
                    // the spread shrinks where a channel runs into white or
                    // black in one exposure and not in another: no evidence
                    // either way (noise-free frames keep the plain coder).
                } else {
                    if (v + band < low) code = 0;
                    else if (v > high + band) code = 1;
                }
                codes[(size_t)y * width + x] = code;
            }
    }
    if (lower) *lower = 0.45f;
    if (upper) *upper = 0.55f;
    return band;
}

// In a noisy frame a block counts as moving only when, besides the plain
// fraction rules, its disagreements exceed what noise alone leaves among the
// pixels certain in both frames: with n such pixels and a rate p of
// noise-made disagreements among them, more than n p + 3 sqrt(n p (1 - p))
// (three standard deviations of the binomial count). Blocks smaller than
// 4 x 4 (the finest sizes of the colour method) are judged by the aligned
// 4 x 4 region that holds them, so that a single pixel never counts as
// motion. Noise-free frames (band 0) keep the plain rule.
constexpr float kNoiseMismatchRate = 0.05f;
constexpr int kRegion = 4;

bool exceedsNoise(int mismatch, int certain)
{
    const float n = (float)certain, p = kNoiseMismatchRate;
    return (float)mismatch > n * p + 3.0f * std::sqrt(n * p * (1.0f - p));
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
    // mismatch: both codes certain and different; uncertain: either code 2.
    auto count = [&](int r0, int c0, int r1, int c1, int* mismatch, int* uncertain) {
        for (int y = r0; y < r1; ++y)
            for (int x = c0; x < c1; ++x) {
                const size_t i = (size_t)y * width + x;
                const uint8_t e = codes[i], r = referenceCodes[i];
                if (e != r) {
                    if (e != 2 && r != 2) ++*mismatch;
                    else ++*uncertain;
                } else if (e == 2) {
                    ++*uncertain;
                }
            }
    };
    int result = 0;
    for (int B : sizes) {
        const float rho = 66.0f * std::pow((float)B * 0.0625f, 0.8f);
        const int half = B / 2;
        for (int r0 = 0; r0 < height; r0 += B)
            for (int c0 = 0; c0 < width; c0 += B) {
                const int r1 = std::min(height, r0 + B), c1 = std::min(width, c0 + B);
                const int total = (r1 - r0) * (c1 - c0);
                int mismatch = 0, uncertain = 0;
                count(r0, c0, r1, c1, &mismatch, &uncertain);
                if (total <= 0 || !((float)mismatch / (float)total > minError) ||
                    !((float)uncertain / (float)total < 0.65f))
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
                    if (!exceedsNoise(rm, rt - ru))
                        continue;
                }
                for (int y = r0; y < r1; ++y)
                    std::memset(codes + (size_t)y * width + c0, 2, (size_t)(c1 - c0));
                const float o = -strength * std::sqrt(std::sqrt((float)mismatch / (float)total));
                const float x = (float)(c0 + half), y = (float)(r0 + half);
                MP_BrushPaintType(kCircle, width, height, map, x, y, rho, o);
                if (panorama) {
                    MP_BrushPaintType(kCircle, width, height, map, x + (float)width, y, rho, o);
                    MP_BrushPaintType(kCircle, width, height, map, x - (float)width, y, rho, o);
                }
                if (fullMap && q > 0.0f) {
                    const float fx = x / q, fy = y / q, fr = rho / q;
                    MP_BrushPaintType(kCircle, fullWidth, fullHeight, fullMap, fx, fy, fr, o);
                    if (panorama) {
                        MP_BrushPaintType(kCircle, fullWidth, fullHeight, fullMap, fx + (float)fullWidth, fy, fr, o);
                        MP_BrushPaintType(kCircle, fullWidth, fullHeight, fullMap, fx - (float)fullWidth, fy, fr, o);
                    }
                }
                result = 1;
            }
    }
    std::free(codes);
    return result;
}

int MP_CalcDeGhostLuminanceBalance(MP_HDR_DATA* data, int width, int height)
{
    if (!data || !data->reference || !data->result || width <= 0 || height <= 0)
        return -1;
    uint64_t bytes = 0;
    if (!MP_CheckedSize(width, height, 2, &bytes))
        return -1;
    int16_t* mask = static_cast<int16_t*>(std::malloc((size_t)bytes));
    if (!mask)
        return -1;
    s_balance = BalanceVars{};
    s_balance.width = width;
    s_balance.height = height;
    s_balance.mask = mask;
    s_balance.data = data;
    s_balance.target = data->result;
    s_balance.reference = data->reference;
    TaskFuncParams tp{};
    tp.vars = &s_balance;
    MP_RunGroupedPass(MP_task_CalcDeGhostSumManualWeights, tp, height, 0);
    // The reach of the gains: a tenth of the picture's larger side.
    const float reach = (float)std::max(width, height) / 10.0f;
    // The pull is spread over a quarter of that: its target now has the
    // surroundings' brightness, so it needs no wide seam to hide a step, and a
    // wide one would weaken it inside the de-ghosted region and carry it out.
    const float r = reach / 4.0f;
    if (MP_UI_GetPainterPanoramaMode() == 1) {
        MP_Params params;
        std::memset(&params, 0, sizeof params);
        params.p[0][0] = r;
        params.p[1][0] = 1.0f;
        MP_BlurSignedShortBufferNoClip(width, height, mask, mask, 2, 2, &params);
    } else {
        MP_MT_BlurSignedShortBufferKernelSize((int)r, 1, width, height, mask, mask, 2, 2);
    }
    // The master's brightness is brought to the result's own scale first:
    // the fused result is not the master's exposure, and pulled to the bare
    // master a de-ghosted region would stand out darker or brighter.
    s_balance.cell = std::max(4, (int)reach / 4);
    s_balance.gridW = (width + s_balance.cell - 1) / s_balance.cell;
    s_balance.gridH = (height + s_balance.cell - 1) / s_balance.cell;
    s_balance.kept.assign((size_t)s_balance.gridW * s_balance.gridH, 0.0);
    s_balance.keptReference.assign(s_balance.kept.size(), 0.0);
    MP_RunGroupedPass(MP_task_CalcDeGhostKeptSums, tp, s_balance.gridH, 0, 1);
    SpreadGains(s_balance, 4);
    MP_RunGroupedPass(MP_task_CalcDeGhostLuminanceBalance, tp, height, 0);
    std::free(mask);
    return 0;
}
