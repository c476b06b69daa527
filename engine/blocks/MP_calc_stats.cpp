/*
 * Scans a picture's pixels and reduces them to a few numbers: brightness means and extremes,
 * border and mean colours, and luminance weights fitted to the picture. Functions that use the
 * current weights copy them into a small local struct at the start, in float or fixed point, so
 * weights chosen from a picture have to be set before measuring with them. The threaded forms
 * describe their job in a file-level static, let each band write only its own row sums or slot,
 * and add those on the calling thread in a fixed order, because the last bits of a float sum
 * depend on the order.
 */
#include "blocks/MP_calc_stats.h"

#include <climits>
#include <initializer_list>
#include <vector>

#include "core/MP_calc.h"
#include "core/kernelthreads.h"
#include "blocks/MP_calc_pickers.h"

namespace {

constexpr float kInv65535 = 1.0f / 65535.0f;
constexpr double kMinMaxScale = 1073725440.0;  // 65535 * 16384

// A size handed over as float, truncated; nonsense (negative, NaN, beyond any
// picture) counts as 0.
inline int truncSize(float v) { return v > 0.0f && v < 2.0e9f ? (int)v : 0; }

// Rows follow each other without padding, three 16-bit values per pixel. The index is widened to
// size_t before multiplying, so large pictures do not overflow int.
inline const uint16_t* pixelAt(const uint16_t* rgb, int w, int x, int y)
{
    return rgb + ((size_t)y * (size_t)w + (size_t)x) * 3;
}

struct Weights {
    float r, g, b;
    // Takes a snapshot of the current weights: a scan keeps using the same three values even if
    // they are set anew while it runs.
    Weights() { MP_UI_GetLuminanzConvRGB(&r, &g, &b); }
    float lum(const uint16_t* p) const { return r * (float)p[0] + g * (float)p[1] + b * (float)p[2]; }
};

// Integer weights scaled by 16384 and the fixed-point luminance of the
// min/max functions.
struct FixedWeights {
    int r, g, b;
    FixedWeights()
    {
        Weights w;
        // Truncation can make the integer weights add up to less than 16384. With a third each
        // they are 5461, 16383 together, so pure white measures about 0.99994 instead of 1.
        r = (int)(w.r * 16384.0f);
        g = (int)(w.g * 16384.0f);
        b = (int)(w.b * 16384.0f);
    }
    int64_t lum(const uint16_t* p) const
    {
        return (int64_t)g * p[1] + (int64_t)r * p[0] + (int64_t)b * p[2];
    }
};

// Number of sampled positions 0, 4, 8, ... below n.
inline int64_t sampleCount(int n) { return n > 0 ? ((int64_t)n + 3) / 4 : 0; }

// The divisor of the sampling functions: (h >> 2) * (w >> 2), or the real
// number of samples where that is 0 (pictures under 4 pixels wide or high).
inline float sampleDivisor(int w, int h)
{
    // A 10 x 10 picture is sampled at columns and rows 0, 4 and 8, nine pixels, but divided by 2 *
    // 2 = 4; the means rely on their clamp for this. At 3 x 100 the product is 0, and the real
    // count 1 * 25 is used.
    int64_t d = (int64_t)(h >> 2) * (int64_t)(w >> 2);
    if (d == 0)
        d = sampleCount(w) * sampleCount(h);
    return (float)d;
}

// Shared scan of the min/max functions; keep decides for each luminance whether it replaces either
// extreme. If no pixel is kept, the start values come out: a minimum of INT_MAX / kMinMaxScale,
// about 2.0, and a maximum of 0, so a minimum above the maximum marks a picture without a result.
template <class Keep>
void minMaxFixed(const uint16_t* rgb, float* min, float* max, float w, float h, Keep keep)
{
    const int W = truncSize(w), H = truncSize(h);
    const FixedWeights fw;
    int64_t smallest = INT_MAX, largest = 0;
    if (rgb)
        for (int y = 0; y < H; ++y) {
            const uint16_t* p = pixelAt(rgb, W, 0, y);
            for (int x = 0; x < W; ++x, p += 3) {
                const int64_t L = fw.lum(p);
                keep(L, smallest, largest);
            }
        }
    if (min)
        *min = (float)((double)smallest / kMinMaxScale);
    if (max)
        *max = (float)((double)largest / kMinMaxScale);
}

// ---- weights that suit a picture ---------------------------------------------------------

struct LumSums {
    float r, g, b, q;
};

// Every 16-bit value divided by 65535 once, by the same division the samples
// would make: a table look-up gives the very same float without a divide per
// channel and sample.
struct UnitTable {
    float v[65536];
    UnitTable()
    {
        for (int i = 0; i < 65536; ++i)
            v[i] = (float)i / 65535.0f;
    }
};

const float* unitTable()
{
    // Built on the first call, which C++ guarantees to happen once even when several threads
    // arrive together; afterwards the 256 KB are only read.
    static const UnitTable table;
    return table.v;
}

inline void addLumSample(LumSums& s, const uint16_t* p, const float* unit)
{
    const float r = unit[p[0]];
    const float g = unit[p[1]];
    const float b = unit[p[2]];
    // The weight of a sample is a tent over r + g + b: 0 for black and for white, 1.5 at the
    // middle. A sum of 0.9 weighs 0.9, a sum of 2.7 only 0.3, so nearly black or blown-out pixels
    // hardly influence the weights.
    const float q = 1.5f - MP_fabs(r + g + b - 1.5f);
    s.r += r * q;
    s.g += g * q;
    s.b += b * q;
    s.q += q;
}

// Number of result slots. kSampleBands must not exceed it, because the band task drops any band
// whose index has no slot.
constexpr int kLumBands = 64;
// The threaded weights add float sums band by band, so their last bits
// follow where the bands end, and the sharpening's thresholds can turn
// those bits into a weight a percent apart: the sampling cuts every picture
// into the same bands whatever the thread count, so that a picture gives the
// same weights, the same brightness and the same master of its series on
// every machine.
constexpr int kSampleBands = 8;

struct LumVars {
    const uint16_t* rgb;
    int width;
    int height;
    LumSums slot[kLumBands];
};
// The one job description of the threaded sampling; a second run started before the first has
// finished would overwrite its picture and slots.
LumVars s_lumVars;

inline void normaliseWeights(float& r, float& g, float& b)
{
    // The floor avoids a division by zero. Sums below 0.001 therefore do not reach a total of 1,
    // which weightsFromSums later recognises as a picture too dark to judge.
    const float s = MP_max(0.001f, r + g + b);
    r = r / s;
    g = g / s;
    b = b / s;
}

}  // namespace

namespace {

// The 8-bit fixed-point weights of the sampled mean luminance.
struct SampleWeights {
    int r, g, b;
    SampleWeights()
    {
        const Weights wf;
        // Truncated like the 14-bit weights, but coarser: a third becomes 85, the three add up to
        // 255, and a white sample gives (255 * 65535) >> 8 = 65279, about 0.996 after scaling by
        // 2^-16.
        r = (int)(wf.r * 256.0f);
        g = (int)(wf.g * 256.0f);
        b = (int)(wf.b * 256.0f);
    }
    SampleWeights(float wr, float wg, float wb)
    {
        r = (int)(wr * 256.0f);
        g = (int)(wg * 256.0f);
        b = (int)(wb * 256.0f);
    }
};

// The integer sum of one sampled row (every fourth pixel).
inline int64_t sampledRowSum(const uint16_t* rgb, int W, int y, const SampleWeights& k)
{
    int64_t S = 0;
    for (int x = 0; x < W; x += 4) {
        const uint16_t* p = pixelAt(rgb, W, x, y);
        // The shift drops the fraction of each pixel before it is added. Shifting the finished row
        // sum instead would give slightly different means.
        S += (k.g * (int)p[1] + k.r * (int)p[0] + k.b * (int)p[2]) >> 8;
    }
    return S;
}

struct AverageRowsVars {
    const uint16_t* rgb;
    int width;
    SampleWeights weights;
    int64_t* sums;  // one per sampled row
};
// Refilled by every MP_MT_GetAverageLuminance call, so two such calls must not overlap. Its sums
// pointer refers to a vector local to that call and is stale afterwards.
AverageRowsVars s_averageRows;

}  // namespace

namespace {

float averageLuminance(const uint16_t* rgb, float w, float h, const SampleWeights& k)
{
    const int W = truncSize(w), H = truncSize(h);
    if (!rgb || W == 0 || H == 0)
        return 0.0f;
    // Rows are summed exactly in integers and only then rounded to float, one addition per row
    // from top to bottom. The threaded form and MP_AverageLuminanceFromRowSums repeat this
    // sequence, which is what makes their results identical; change all three together.
    float total = 0.0f;
    for (int y = 0; y < H; y += 4)
        total += (float)sampledRowSum(rgb, W, y, k) * 1.52587890625e-05f;  // 2^-16
    return MP_clamp(total / sampleDivisor(W, H), 0.0f, 1.0f);
}

}  // namespace

float MP_UI_GetAverageLuminance(const uint16_t* rgb, float w, float h)
{
    return averageLuminance(rgb, w, h, SampleWeights());
}

float MP_GetAverageLuminanceWeighted(const uint16_t* rgb, float w, float h, float r, float g, float b)
{
    return averageLuminance(rgb, w, h, SampleWeights(r, g, b));
}

int MP_AverageLuminanceSampleRows(float h) { return (int)sampleCount(truncSize(h)); }

void MP_AverageLuminanceWeightedRowSums(const uint16_t* rgb, float w, float r, float g, float b, int first, int end,
                                        int64_t* sums)
{
    const int W = truncSize(w);
    // Leaves sums untouched for a missing picture or zero width. The range is not checked against
    // the height, so end must not exceed MP_AverageLuminanceSampleRows(h).
    if (!rgb || !sums || W == 0)
        return;
    // Each part converts the weights itself, so all parts of one picture must be given the same r,
    // g and b.
    const SampleWeights k(r, g, b);
    for (int j = first; j < end; ++j)
        sums[j] = sampledRowSum(rgb, W, 4 * j, k);
}

float MP_AverageLuminanceFromRowSums(const int64_t* sums, float w, float h)
{
    const int W = truncSize(w), H = truncSize(h);
    if (!sums || W == 0 || H == 0)
        return 0.0f;
    // Counts rows exactly as MP_AverageLuminanceSampleRows does: a height of 10 needs three sums,
    // for picture rows 0, 4 and 8.
    const int rows = (int)sampleCount(H);
    float total = 0.0f;
    for (int j = 0; j < rows; ++j)
        total += (float)sums[(size_t)j] * 1.52587890625e-05f;  // 2^-16
    return MP_clamp(total / sampleDivisor(W, H), 0.0f, 1.0f);
}

void MP_task_GetAverageLuminanceRows(TaskFuncParams tp)
{
    const AverageRowsVars& v = *(const AverageRowsVars*)tp.vars;
    // Entry j belongs to picture row 4 * j. Bands cover separate ranges of j, so they write to the
    // shared array without locking.
    for (int j = tp.first; j < tp.end; ++j)
        v.sums[j] = sampledRowSum(v.rgb, v.width, 4 * j, v.weights);
}

float MP_MT_GetAverageLuminance(const uint16_t* rgb, float w, float h)
{
    const int W = truncSize(w), H = truncSize(h);
    if (!rgb || W == 0 || H == 0)
        return 0.0f;
    const int rows = (int)sampleCount(H);
    std::vector<int64_t> sums;
    try {
        sums.resize((size_t)rows);
    } catch (...) {
        // Without memory for the row sums the one-thread form takes over; it yields the same
        // value, only more slowly.
        return MP_UI_GetAverageLuminance(rgb, w, h);
    }
    s_averageRows.rgb = rgb;
    s_averageRows.width = W;
    // Read once here rather than in the bands, so that all rows are measured with the same
    // weights.
    s_averageRows.weights = SampleWeights();
    s_averageRows.sums = sums.data();
    TaskFuncParams tp{};
    tp.vars = &s_averageRows;
    MP_RunTablePass(MP_task_GetAverageLuminanceRows, tp, rows);
    // Added in row order, as the one-thread form adds them.
    float total = 0.0f;
    for (int j = 0; j < rows; ++j)
        total += (float)sums[(size_t)j] * 1.52587890625e-05f;  // 2^-16
    return MP_clamp(total / sampleDivisor(W, H), 0.0f, 1.0f);
}

float MP_UI_GetAverageLuminanceFull(const uint16_t* rgb, float w, float h)
{
    const int W = truncSize(w), H = truncSize(h);
    if (!rgb || W == 0 || H == 0)
        return 0.0f;
    const Weights wf;
    float sum = 0.0f;
    for (int y = 0; y < H; ++y) {
        const uint16_t* p = pixelAt(rgb, W, 0, y);
        int x = 0;
        // Four pixels are added together before they join the running sum, and the last one to
        // four of a row are added singly: 8 pixels make one group and four singles, 9 make two
        // groups and one single. Float rounding follows this grouping, so regrouping changes the
        // last bits.
        for (; W - x >= 5; x += 4, p += 12)
            sum += wf.lum(p) + wf.lum(p + 3) + wf.lum(p + 6) + wf.lum(p + 9);
        for (; x < W; ++x, p += 3)
            sum += wf.lum(p);
    }
    return MP_clamp(sum * kInv65535 / ((float)W * (float)H), 0.0f, 1.0f);
}

void MP_UI_GetAverageRGBFull(const uint16_t* rgb, float* r, float* g, float* b, float w, float h)
{
    const int W = truncSize(w), H = truncSize(h);
    float sr = 0.0f, sg = 0.0f, sb = 0.0f;
    if (rgb && W > 0 && H > 0) {
        for (int y = 0; y < H; ++y) {
            const uint16_t* p = pixelAt(rgb, W, 0, y);
            for (int x = 0; x < W; ++x, p += 3) {
                sr += (float)p[0];
                sg += (float)p[1];
                sb += (float)p[2];
            }
        }
        const float n = (float)W * (float)H;
        sr = MP_clamp(sr * kInv65535 / n, 0.0f, 1.0f);
        sg = MP_clamp(sg * kInv65535 / n, 0.0f, 1.0f);
        sb = MP_clamp(sb * kInv65535 / n, 0.0f, 1.0f);
    }
    if (r)
        *r = sr;
    if (g)
        *g = sg;
    if (b)
        *b = sb;
}

float MP_UI_GetAverageLuminanceDistance(const uint16_t* rgb, float w, float h, float target)
{
    const int W = truncSize(w), H = truncSize(h);
    if (!rgb || W == 0 || H == 0)
        return 0.0f;
    const Weights wf;
    float sum = 0.0f;
    for (int y = 0; y < H; y += 4)
        for (int x = 0; x < W; x += 4) {
            const float d = target - wf.lum(pixelAt(rgb, W, x, y)) / 65535.0f;
            sum += d * d;
        }
    // Not clamped, unlike the means: the result grows with the distance of target from the
    // picture.
    return MP_sqrt(sum / sampleDivisor(W, H));
}

void MP_UI_GetMinMaxLuminance(const uint16_t* rgb, float* min, float* max, float w, float h)
{
    minMaxFixed(rgb, min, max, w, h, [](int64_t L, int64_t& lo, int64_t& hi) {
        if (L < lo)
            lo = L;
        if (L > hi)
            hi = L;
    });
}

void MP_UI_GetMinMaxLuminanceNoBlack(const uint16_t* rgb, float* min, float* max, float w, float h)
{
    minMaxFixed(rgb, min, max, w, h, [](int64_t L, int64_t& lo, int64_t& hi) {
        // Black pixels are passed over for the minimum only. An all-black picture thus keeps the
        // start value and reports a minimum of about 2.0 with a maximum of 0.
        if (L > 0 && L < lo)
            lo = L;
        if (L > hi)
            hi = L;
    });
}

void MP_UI_GetMinMaxLuminancePercent(const uint16_t* rgb, float* min, float* max, float fraction, float w, float h)
{
    // Converts a limit to the fixed-point scale, saturating at the int range because converting an
    // out-of-range float to int is undefined. The negated comparison also catches NaN, which
    // becomes INT_MIN. A fraction of 0.1 gives limits near 107372544 and 966352896.
    auto bound = [](float v) -> int64_t {
        if (!(v > (float)INT_MIN))
            return INT_MIN;
        return v < (float)INT_MAX ? (int64_t)(int)v : (int64_t)INT_MAX;
    };
    const int64_t lower = bound(fraction * 16384.0f * 65535.0f);
    const int64_t upper = bound((1.0f - fraction) * 16384.0f * 65535.0f);
    const int W = truncSize(w), H = truncSize(h);
    const FixedWeights fw;
    int64_t smallest = INT_MAX, largest = 0;
    if (rgb)
        for (int y = 0; y < H; ++y) {
            const uint16_t* p = pixelAt(rgb, W, 0, y);
            for (int x = 0; x < W; ++x, p += 3) {
                const int64_t L = fw.lum(p);
                // The two tests are independent: a pixel may count for one extreme, both or
                // neither. With a fraction above 0.5 the limits cross, and the minimum found can
                // exceed the maximum.
                if (L >= lower && L < smallest)
                    smallest = L;
                if (L <= upper && L > largest)
                    largest = L;
            }
        }
    if (min)
        *min = (float)((double)smallest * (1.0 / kMinMaxScale));
    if (max)
        *max = (float)((double)largest * (1.0 / kMinMaxScale));
}

void MP_UI_EstimateMinMaxLuminance(const uint16_t* rgb, float* min, float* max, float w, float h)
{
    const int W = truncSize(w), H = truncSize(h);
    // 3 * 65535 is the largest possible channel sum, so an empty or missing picture reports a
    // minimum of 1 and a maximum of 0.
    int smallest = 196605, largest = 0;
    if (rgb)
        for (int y = 0; y < H; ++y) {
            const uint16_t* p = pixelAt(rgb, W, 0, y);
            for (int x = 0; x < W; ++x, p += 3) {
                const int s = (int)p[0] + (int)p[1] + (int)p[2];
                if (s < smallest)
                    smallest = s;
                if (s > largest)
                    largest = s;
            }
        }
    if (min)
        *min = (float)smallest / 196605.0f;
    if (max)
        *max = (float)largest / 196605.0f;
}

float MP_GetMinLuminance(const float* rgbf, float w, float h)
{
    const int W = truncSize(w), H = truncSize(h);
    const Weights wf;
    float smallest = 100000000.0f;
    if (rgbf)
        for (size_t i = 0, n = (size_t)W * (size_t)H; i < n; ++i) {
            const float* p = rgbf + i * 3;
            const float L = wf.r * p[0] + wf.g * p[1] + wf.b * p[2];
            // A NaN luminance fails this comparison and is ignored, here and in
            // MP_GetMaxLuminance.
            if (L < smallest)
                smallest = L;
        }
    return smallest;
}

float MP_GetMaxLuminance(const float* rgbf, float w, float h)
{
    const int W = truncSize(w), H = truncSize(h);
    const Weights wf;
    // Starting from 0 means that a picture with only negative luminances reports 0, not its true
    // maximum.
    float largest = 0.0f;
    if (rgbf)
        for (size_t i = 0, n = (size_t)W * (size_t)H; i < n; ++i) {
            const float* p = rgbf + i * 3;
            const float L = wf.r * p[0] + wf.g * p[1] + wf.b * p[2];
            if (L > largest)
                largest = L;
        }
    return largest;
}

void MP_UI_GetBorderColorFromBuffer(int w, int h, const uint32_t* argb, uint8_t* r, uint8_t* g, uint8_t* b)
{
    int64_t sr = 0, sg = 0, sb = 0, count = 0;
    auto add = [&](int x, int y) {
        const uint32_t c = argb[(size_t)y * (size_t)w + (size_t)x];
        sr += (c >> 16) & 0xFF;
        sg += (c >> 8) & 0xFF;
        sb += c & 0xFF;
        ++count;
    };
    if (argb && w > 0 && h > 0) {
        // The depth is 8 rows at a height of 200, stops growing at 10 from 250 on, and is 0 below
        // 25; columns follow the width in the same way.
        const int br = MP_imin(10, MP_imax(0, h / 25));
        const int bc = MP_imin(10, MP_imax(0, w / 25));
        for (int k = 0; k < br; ++k) {
            // Pairs row k with its mirror at the bottom edge. The columns below also run over the
            // full height, so sampled corner pixels can be counted more than once.
            for (int y : {k, h - 1 - k})
                if (y >= 0 && y < h)
                    for (int x = 0; x < w; x += 4)
                        add(x, y);
        }
        for (int k = 0; k < bc; ++k) {
            for (int x : {k, w - 1 - k})
                if (x >= 0 && x < w)
                    for (int y = 0; y < h; y += 4)
                        add(x, y);
        }
        // Too small for a border: the picture itself is its border.
        if (count == 0)
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    add(x, y);
    }
    if (r)
        *r = (uint8_t)(count ? sr / count : 0);
    if (g)
        *g = (uint8_t)(count ? sg / count : 0);
    if (b)
        *b = (uint8_t)(count ? sb / count : 0);
}

void MP_GetWhiteValueFromPicture(const uint16_t* rgb, float* r, float* g, float* b, float w, float h)
{
    const int W = truncSize(w), H = truncSize(h);
    float tr = 0.0f, tg = 0.0f, tb = 0.0f;
    int64_t samples = 0;
    if (rgb)
        for (int y = 0; y < H; y += 4) {
            int64_t rr = 0, rg = 0, rb = 0;
            for (int x = 0; x < W; x += 4) {
                const uint16_t* p = pixelAt(rgb, W, x, y);
                rr += p[0];
                rg += p[1];
                rb += p[2];
                ++samples;
            }
            // Row totals are exact integers, which keeps float rounding to one step per row. The
            // final division uses the real sample count, not sampleDivisor, so the mean cannot be
            // inflated on sizes that are no multiple of 4.
            tr += (float)rr;
            tg += (float)rg;
            tb += (float)rb;
        }
    float outR = 1.0f, outG = 1.0f, outB = 1.0f;  // no samples: neutral white
    if (samples > 0) {
        outR = tr * kInv65535 / (float)samples;
        outG = tg * kInv65535 / (float)samples;
        outB = tb * kInv65535 / (float)samples;
    }
    if (r)
        *r = outR;
    if (g)
        *g = outG;
    if (b)
        *b = outB;
}

void MP_UI_GetWhiteValue(const uint16_t* rgb, float* r, float* g, float* b, float temperature, float w, float h)
{
    // A given temperature ignores the picture altogether, and the pointers go straight to the
    // conversion. A negative or NaN value selects the picture.
    if (temperature >= 0.0f) {
        MP_UI_GetRGBFromTemperatur(r, g, b, temperature);
        return;
    }
    float mr, mg, mb;
    MP_GetWhiteValueFromPicture(rgb, &mr, &mg, &mb, w, h);
    // Squaring darkens and strengthens the tint: a mean of 0.5 becomes 0.25, while the neutral
    // white of an empty picture stays 1.
    if (r)
        *r = (float)((double)mr * (double)mr);
    if (g)
        *g = (float)((double)mg * (double)mg);
    if (b)
        *b = (float)((double)mb * (double)mb);
}

void MP_task_SetLuminanceRGBFromBuffer(TaskFuncParams tp)
{
    LumVars& v = *(LumVars*)tp.vars;
    if (tp.index < 0 || tp.index >= kLumBands)
        return;
    MP_LumBandSums s{0.0f, 0.0f, 0.0f, 0.0f};
    // Sampling starts at the band's own first row: a band from row 13 takes 13, 15, 17 and so on.
    // Where the bands are cut therefore decides which rows count, not just how sums are rounded.
    for (int y = tp.first; y < tp.end; y += 2)
        MP_AddLuminanceRowSamples(&s, pixelAt(v.rgb, v.width, 0, y), v.width);
    v.slot[tp.index] = LumSums{s.r, s.g, s.b, s.q};
}

int MP_LuminanceSampleBands() { return kSampleBands; }

void MP_AddLuminanceRowSamples(MP_LumBandSums* sums, const uint16_t* row, int w)
{
    const float* unit = unitTable();
    // Continues from the sums passed in, so a caller zeroes them once per band, not per row. The
    // local copy is written back after the last sample.
    LumSums s{sums->r, sums->g, sums->b, sums->q};
    for (int x = 0; x < w; x += 2)
        addLumSample(s, row + (size_t)x * 3, unit);
    *sums = MP_LumBandSums{s.r, s.g, s.b, s.q};
}

namespace {

// The weights the colour sums of the samples give, before they are stored.
void weightsFromSums(LumSums s, float* outR, float* outG, float* outB)
{
    const float third = 1.0f / 3.0f;
    float r = s.r, g = s.g, b = s.b;
    // Turns the sums into weighted mean colours, so that the 0.001 floor in normaliseWeights
    // applies to brightness and not to the number of samples.
    if (s.q > 0.0f) {
        r = r / s.q;
        g = g / s.q;
        b = b / s.q;
    }
    normaliseWeights(r, g, b);
    // Raising to a power just above 1 and normalising again widens the gaps between the weights a
    // little each round, until one falls to 0.2 or 100 rounds have passed. From 0.40, 0.33, 0.27
    // it stops after about 80 rounds near 0.49, 0.31, 0.20; equal weights have no gap to widen.
    for (int i = 0; i < 100 && r > 0.2f && g > 0.2f && b > 0.2f; ++i) {
        r = MP_pow(r, 1.01f);
        g = MP_pow(g, 1.01f);
        b = MP_pow(b, 1.01f);
        normaliseWeights(r, g, b);
    }
    float t = r + g + b;
    if (t > 1.0f) {
        r = r / t;
        g = g / t;
        b = b / t;
        t = r + g + b;
    }
    // Only weights that add up to nearly 1 are accepted. A black picture arrives here with a total
    // of 0 and gets thirds, as does a NaN total.
    if (t > 0.95f && t <= 1.0f) {
        *outR = r;
        *outG = g;
        *outB = b;
    } else {
        *outR = third;
        *outG = third;
        *outB = third;
    }
}

// Sets the weights from the colour sums of the samples.
void setLuminanceFromSums(LumSums s)
{
    float r, g, b;
    weightsFromSums(s, &r, &g, &b);
    MP_UI_SetLuminanzConvRGB(r, g, b);
}

// Adds in band order, exactly as MP_UI_SetLuminanceRGBFromBuffer adds its slots; another order
// could change the last bits and with them the weights.
LumSums addBandSums(const MP_LumBandSums* sums, int bands)
{
    LumSums s{0.0f, 0.0f, 0.0f, 0.0f};
    for (int i = 0; i < bands; ++i) {
        s.r += sums[i].r;
        s.g += sums[i].g;
        s.b += sums[i].b;
        s.q += sums[i].q;
    }
    return s;
}

}  // namespace

void MP_UI_SetLuminanceRGBFromBandSums(const MP_LumBandSums* sums, int bands)
{
    setLuminanceFromSums(addBandSums(sums, bands));
}

void MP_LuminanceRGBFromBandSums(const MP_LumBandSums* sums, int bands, float* r, float* g, float* b)
{
    weightsFromSums(addBandSums(sums, bands), r, g, b);
    MP_NormaliseLuminanzConvRGB(r, g, b);
}

void MP_UI_SetLuminanceRGBFromBuffer(const uint16_t* rgb, int w, int h, int threaded)
{
    const float third = 1.0f / 3.0f;
    if (!rgb || w <= 0 || h <= 0) {
        MP_UI_SetLuminanzConvRGB(third, third, third);
        return;
    }
    // Fetched before any band starts, so the table is already built when the threads ask for it.
    const float* unit = unitTable();
    LumSums s{0.0f, 0.0f, 0.0f, 0.0f};
    if (threaded == 0) {
        // This form samples every 4th pixel and row, the threaded one every 2nd, so the two can
        // choose different weights for the same picture.
        for (int y = 0; y < h; y += 4)
            for (int x = 0; x < w; x += 4)
                addLumSample(s, pixelAt(rgb, w, x, y), unit);
    } else {
        // The same bands on every thread count, one result slot each.
        const int n = MP_UI_GetIdealThreadCount();
        const int bands = MP_LuminanceSampleBands();
        s_lumVars.rgb = rgb;
        s_lumVars.width = w;
        s_lumVars.height = h;
        // Clears what an earlier picture left behind, so a band that receives no rows adds
        // nothing.
        for (auto& slot : s_lumVars.slot)
            slot = LumSums{0.0f, 0.0f, 0.0f, 0.0f};
        TaskFuncParams tp{};
        tp.vars = &s_lumVars;
        // The thread count is switched for this one pass so that the rows are cut into the fixed
        // number of bands, and put back right after it, before other passes could pick it up.
        if (bands != n)
            MP_UI_SetIdealThreadCount(bands);
        MP_RunPlainPass(MP_task_SetLuminanceRGBFromBuffer, tp, h);
        if (bands != n)
            MP_UI_SetIdealThreadCount(n);
        for (int i = 0; i < bands; ++i) {
            s.r += s_lumVars.slot[i].r;
            s.g += s_lumVars.slot[i].g;
            s.b += s_lumVars.slot[i].b;
            s.q += s_lumVars.slot[i].q;
        }
    }
    setLuminanceFromSums(s);
}
