// Focus-stacking weight operators: pre-passes that cache a per-pixel value
// (luminance or a local gradient record plus 4-pixel row sums), main passes
// that average it over the window of every pixel, and the drivers.
#include "hdr/MP_calc_hdr_focus.h"

#include <cstdlib>
#include <cstring>

#include "hdr/MP_calc_hdr.h"
#include "hdr/MP_calc_hdr_rows.h"
#include "blocks/MP_calc_zoom.h"
#include "core/MP_calccl.h"
#include "core/MP_math.h"
#include "core/MP_settings.h"
#include "core/kernelthreads.h"
#include "hdr/MP_calc_hdr_drivers.h"

namespace MP_focus {
// One block is shared by every driver of this namespace: begin() resets and fills it, runLevel()
// reads the height from it, and the passes reach it through tp.vars. Two focus drivers therefore
// must not run at the same time, and the block may change only between passes.
MP_FocusTaskParamsV TaskParamsV;
}

namespace {

// tp.vars is untyped, so the cast relies on begin() having stored the address of TaskParamsV
// there. The result is a reference to the shared block, not a copy.
MP_FocusTaskParamsV& vars(const TaskFuncParams& tp) { return *static_cast<MP_FocusTaskParamsV*>(tp.vars); }

inline int clampi(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Weight encoding of the focus operators: v < 0 -> 1, v > 1 -> 65535.
inline uint16_t encode(float v)
{
    // Maps 0..1 onto 1..65535, so 0 is never written as a weight: 0 gives 1, 0.5 gives 32768 and 1
    // gives 65535.
    if (v > 1.0f)
        return 65535;
    // The negated comparison also catches NaN, which fails every ordered comparison and would
    // otherwise reach the integer cast below. It is encoded as 1, like a negative value.
    if (!(v >= 0.0f))
        return 1;
    return (uint16_t)(int)(v * 65534.0f + 1.0f);
}

// Half width of window row ky, never negative and never beyond the table.
inline int halfWidth(const MP_Params* p, int ky) { return clampi((int)p->lx[500 + ky], 0, 500); }

// The 4-pixel row sums of rows [first, end) of records.
void writeRowSums(const MP_FocusTaskParamsV& v, int first, int end)
{
    const int W = v.sizex;
    // A row this narrow holds no group of four. Its rowsums stay unwritten, and addRun() does not
    // read them because x + 3 <= x1 cannot hold there.
    if (W <= 3)
        return;
    // Each sum uses records of its own row only, so a pre-pass range can call this as soon as its
    // own rows are filled, without waiting for neighbouring ranges.
    for (int y = first; y < end; ++y) {
        const float* r = v.records + (int64_t)y * W;
        float* s = v.rowsums + (int64_t)y * W;
        // The last three entries of a row are left unset. Readers may use s[x] only when x + 3 is
        // still inside the row, which addRun() ensures through x1.
        for (int x = 0; x <= W - 4; ++x)
            s[x] = r[x] + r[x + 1] + r[x + 2] + r[x + 3];
    }
}

// Sum of records over columns [x0, x1] of one row: row sums in steps of 4,
// single records for the rest.
inline void addRun(const MP_FocusTaskParamsV& v, int64_t row, int x0, int x1, float& S)
{
    const float* r = v.records + row;
    const float* s = v.rowsums + row;
    int x = x0;
    // For columns 2 to 11 this adds s[2] (columns 2-5) and s[6] (columns 6-9); the loop below then
    // adds r[10] and r[11] singly.
    for (; x + 3 <= x1; x += 4)
        S += s[x];
    for (; x <= x1; ++x)
        S += r[x];
}

// Window sum of the records around (x, y) and the number of pixels visited.
inline float windowRecordSum(const MP_FocusTaskParamsV& v, const MP_Params* p, int x, int y, int* n)
{
    const int W = v.sizex, H = v.sizey, K = v.kernelsize;
    float S = 0.0f;
    int count = 0;
    // The window is clipped to the picture, not mirrored or repeated: with K = 3 and y = 1, ky
    // starts at -1. Border pixels thus average over fewer pixels, which is why the count is
    // returned too.
    const int ky0 = -(K < y ? K : y), ky1 = K < H - 1 - y ? K : H - 1 - y;
    for (int ky = ky0; ky <= ky1; ++ky) {
        const int lx = halfWidth(p, ky);
        const int x0 = x - (lx < x ? lx : x);
        const int x1 = x + (lx < W - 1 - x ? lx : W - 1 - x);
        addRun(v, (int64_t)(y + ky) * W, x0, x1, S);
        // The row ky = 0 is part of every window and its run contains x itself, so the count is at
        // least 1 and callers can divide by it.
        count += x1 - x0 + 1;
    }
    *n = count;
    return S;
}

inline float centreLum(const uint16_t* px, const MP_Params* p)
{
    // Each 16-bit channel is scaled to 0..1 before weighting. The rgb and var main passes use this
    // as a divisor, computed from the source because their scratch holds gradient records, not
    // luminance.
    return (float)px[0] / 65535.0f * p->lumr + (float)px[1] / 65535.0f * p->lumg +
           (float)px[2] / 65535.0f * p->lumb;
}

void lumPre(TaskFuncParams tp)
{
    const auto& v = vars(tp);
    // The weights depend only on the parameters, so they are prepared once per range instead of
    // once per pixel.
    const MP_HDRLumWeights w = MP_HDRLumWeightsOf(tp.params, 16384.0f);
    for (int y = tp.first; y < tp.end; ++y) {
        const int64_t row = (int64_t)y * v.sizex;
        // The source has three interleaved values per pixel and the buffer one, hence the factor 3
        // on the source index only.
        for (int x = 0; x < v.sizex; ++x)
            v.buffer[row + x] = (uint16_t)MP_HDRLum(v.source + (row + x) * 3, w);
    }
}

}  // namespace

float CalcFocusScaling(int, int, float, float) { return 1.0f; }

// Lowers the threshold c for pictures above one megapixel, then scales it by the radius setting d.
// With 4000 x 3000 pixels and power 0.45, c is divided by 12^0.45, about 3.06; with power 0 the
// size has no effect.
float CalcThresholdByResolution(int width, int height, float c, float power, float d)
{
    // Both factors are widened first because the product of two int sizes can exceed 32 bits.
    const float base = (float)((int64_t)width * (int64_t)height) / 1000000.0f;
    if (base > 1.0f)
        c = c / MP_pow(base, power);
    // Both radius slopes give a factor of 1 at d = 0.75, so the threshold has no jump there. Below
    // it the factor rises faster: d = 0 gives 3.625, while d = 1 gives 0.55.
    if (d > 0.75f)
        return ((0.75f - d) * 1.8f + 1.0f) * c;
    return ((0.75f - d) * 3.5f + 1.0f) * c;
}

// ---- lin: distance of the centre luminance from the window mean ---------------------

void MP_TaskPre2_calcPixelHDRfocusstacklin(TaskFuncParams tp) { lumPre(tp); }

// Differences keep their sign until the whole window is summed, so brighter and darker neighbours
// cancel. A centre of 100 with neighbours 0 and 200 yields 0 here, where the lum operator yields a
// mean of about 67.
void MP_Task_calcPixelHDRfocusstacklin(TaskFuncParams tp)
{
    const auto& v = vars(tp);
    const MP_Params* p = tp.params;
    const int W = v.sizex, H = v.sizey, K = v.kernelsize;
    for (int y = tp.first; y < tp.end; ++y) {
        // Limits the window rows to the picture. The pre-pass must have filled the buffer for all
        // rows first, since these rows can belong to another range.
        const int ky0 = -(K < y ? K : y), ky1 = K < H - 1 - y ? K : H - 1 - y;
        for (int x = 0; x < W; ++x) {
            // 64-bit: a full window of 65535s does not fit 32 bits.
            int64_t S = 0;
            int64_t n = 0;
            for (int ky = ky0; ky <= ky1; ++ky) {
                const int lx = halfWidth(p, ky);
                const int x0 = x - (lx < x ? lx : x);
                const int x1 = x + (lx < W - 1 - x ? lx : W - 1 - x);
                const uint16_t* b = v.buffer + (int64_t)(y + ky) * W;
                for (int k = x0; k <= x1; ++k)
                    S += b[k];
                n += x1 - x0 + 1;
            }
            const int64_t l0 = v.buffer[(int64_t)y * W + x];
            // Comparing l0 * n with S instead of l0 with S / n keeps the difference an exact
            // integer; the division by n follows in float.
            const int64_t d = l0 * n - S;
            const float val = (float)(d < 0 ? -d : d) * (1.0f / 65535.0f) / (float)n * v.weight - v.threshold;
            v.dest[(int64_t)y * W + x] = encode(val);
        }
    }
}

// ---- lum: mean absolute luminance difference to the centre ----------------------------

void MP_TaskPre2_calcPixelHDRfocusstacklum(TaskFuncParams tp) { lumPre(tp); }

// Takes the absolute value per pixel before summing, so differences of opposite sign add up. This
// responds to fine texture whose mean equals the centre.
void MP_Task_calcPixelHDRfocusstacklum(TaskFuncParams tp)
{
    const auto& v = vars(tp);
    const MP_Params* p = tp.params;
    const int W = v.sizex, H = v.sizey, K = v.kernelsize;
    for (int y = tp.first; y < tp.end; ++y) {
        const int ky0 = -(K < y ? K : y), ky1 = K < H - 1 - y ? K : H - 1 - y;
        for (int x = 0; x < W; ++x) {
            const int l0 = v.buffer[(int64_t)y * W + x];
            float S = 0.0f;
            int n = 0;
            for (int ky = ky0; ky <= ky1; ++ky) {
                const int lx = halfWidth(p, ky);
                const int x0 = x - (lx < x ? lx : x);
                const int x1 = x + (lx < W - 1 - x ? lx : W - 1 - x);
                const uint16_t* b = v.buffer + (int64_t)(y + ky) * W;
                // Each row is summed exactly in integers and only the row total is added to the
                // float, which rounds once per row rather than once per pixel.
                int64_t rowsum = 0;
                for (int k = x0; k <= x1; ++k)
                    rowsum += std::abs(l0 - (int)b[k]);
                S += (float)rowsum;
                n += x1 - x0 + 1;
            }
            const float val = S * (1.0f / 65535.0f) / (float)n * v.weight - v.threshold;
            v.dest[(int64_t)y * W + x] = encode(val);
        }
    }
}

// ---- rgb: channel differences relative to the luminance -------------------------------

void MP_TaskPre2_calcPixelHDRfocusstackrgb(TaskFuncParams tp)
{
    const auto& v = vars(tp);
    const int W = v.sizex, H = v.sizey;
    for (int y = tp.first; y < tp.end; ++y) {
        // Neighbours outside the picture are replaced by the border pixel itself, which
        // contributes a difference of 0. Only the source is read across rows, so ranges do not
        // depend on each other's records.
        const int up = y - 1 < 0 ? 0 : y - 1, down = y + 1 > H - 1 ? H - 1 : y + 1;
        for (int x = 0; x < W; ++x) {
            const int left = x - 1 < 0 ? 0 : x - 1, right = x + 1 > W - 1 ? W - 1 : x + 1;
            const uint16_t* c = v.source + ((int64_t)y * W + x) * 3;
            const uint16_t* nb[4] = {v.source + ((int64_t)up * W + x) * 3, v.source + ((int64_t)down * W + x) * 3,
                                     v.source + ((int64_t)y * W + left) * 3, v.source + ((int64_t)y * W + right) * 3};
            // Twelve channel differences of at most 65535 add up to 786420, well within int.
            int s = 0;
            for (const uint16_t* q : nb)
                s += std::abs((int)q[0] - (int)c[0]) + std::abs((int)q[1] - (int)c[1]) +
                     std::abs((int)q[2] - (int)c[2]);
            // The integer division drops the fraction, so a total difference below 6 is recorded
            // as 0.
            v.records[(int64_t)y * W + x] = (float)(s / 6);
        }
    }
    writeRowSums(v, tp.first, tp.end);
}

void MP_Task_calcPixelHDRfocusstackrgb(TaskFuncParams tp)
{
    const auto& v = vars(tp);
    const int W = v.sizex;
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < W; ++x) {
            int n = 0;
            const float S = windowRecordSum(v, tp.params, x, y, &n);
            const float l0f = centreLum(v.source + ((int64_t)y * W + x) * 3, tp.params);
            // The factors 12, 4 and 0.3333 nearly cancel, leaving the window's mean record divided
            // by the centre luminance, so dark areas get a larger response. The 0.001 keeps the
            // divisor above 0 for a black centre, where the gain becomes 1000.
            const float val = (1.0f / (l0f + 0.001f)) * 0.3333f * (12.0f * S) * (1.0f / 65535.0f) /
                                  (4.0f * (float)n) * v.weight -
                              v.threshold;
            v.dest[(int64_t)y * W + x] = encode(val);
        }
}

// ---- var: local deviation of the luminance relative to the luminance ---------------

void MP_TaskPre2_calcPixelHDRfocusstackvar(TaskFuncParams tp)
{
    const auto& v = vars(tp);
    const int W = v.sizex, H = v.sizey;
    const MP_HDRLumWeights w = MP_HDRLumWeightsOf(tp.params, 16384.0f);
    for (int y = tp.first; y < tp.end; ++y) {
        const int up = y - 1 < 0 ? 0 : y - 1, down = y + 1 > H - 1 ? H - 1 : y + 1;
        for (int x = 0; x < W; ++x) {
            const int left = x - 1 < 0 ? 0 : x - 1, right = x + 1 > W - 1 ? W - 1 : x + 1;
            // The centre and its four direct neighbours; at a border the centre takes the place of
            // the neighbour outside.
            const int l[5] = {MP_HDRLum(v.source + ((int64_t)y * W + x) * 3, w),
                              MP_HDRLum(v.source + ((int64_t)up * W + x) * 3, w),
                              MP_HDRLum(v.source + ((int64_t)down * W + x) * 3, w),
                              MP_HDRLum(v.source + ((int64_t)y * W + left) * 3, w),
                              MP_HDRLum(v.source + ((int64_t)y * W + right) * 3, w)};
            // The record is the mean absolute deviation from this mean, not a squared variance.
            // Both divisions truncate: 10, 12, 12, 12, 14 have the mean 12 and deviations
            // totalling 4, which is recorded as 0.
            const int m = (l[0] + l[1] + l[2] + l[3] + l[4]) / 5;
            int d = 0;
            for (int k : l)
                d += std::abs(k - m);
            v.records[(int64_t)y * W + x] = (float)(d / 5);
        }
    }
    writeRowSums(v, tp.first, tp.end);
}

void MP_Task_calcPixelHDRfocusstackvar(TaskFuncParams tp)
{
    const auto& v = vars(tp);
    const int W = v.sizex;
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < W; ++x) {
            int n = 0;
            const float S = windowRecordSum(v, tp.params, x, y, &n);
            const float l0f = centreLum(v.source + ((int64_t)y * W + x) * 3, tp.params);
            // The two factors of 5 cancel, so this is the mean record relative to the centre
            // luminance, with the same guard for black as in the rgb operator.
            const float val = (1.0f / (l0f + 0.001f)) * (5.0f * S) * (1.0f / 65535.0f) / (5.0f * (float)n) *
                                  v.weight -
                              v.threshold;
            v.dest[(int64_t)y * W + x] = encode(val);
        }
}

// ---- mse: squared colour gradients ------------------------------------------------------

void MP_TaskPre2_calcPixelHDRfocusstackmse(TaskFuncParams tp)
{
    const auto& v = vars(tp);
    const int W = v.sizex, H = v.sizey;
    for (int y = tp.first; y < tp.end; ++y) {
        const int up = y - 1 < 0 ? 0 : y - 1, down = y + 1 > H - 1 ? H - 1 : y + 1;
        for (int x = 0; x < W; ++x) {
            const int left = x - 1 < 0 ? 0 : x - 1, right = x + 1 > W - 1 ? W - 1 : x + 1;
            const uint16_t* c = v.source + ((int64_t)y * W + x) * 3;
            const uint16_t* nb[4] = {v.source + ((int64_t)up * W + x) * 3, v.source + ((int64_t)down * W + x) * 3,
                                     v.source + ((int64_t)y * W + left) * 3, v.source + ((int64_t)y * W + right) * 3};
            // Twelve squares of up to 65535 * 65535 reach about 5.2e10, which needs 64 bits.
            int64_t s = 0;
            for (const uint16_t* q : nb)
                for (int ch = 0; ch < 3; ++ch) {
                    const int64_t d = (int64_t)q[ch] - (int64_t)c[ch];
                    s += d * d;
                }
            v.records[(int64_t)y * W + x] = (float)s;
        }
    }
    writeRowSums(v, tp.first, tp.end);
}

void MP_Task_calcPixelHDRfocusstackmse(TaskFuncParams tp)
{
    const auto& v = vars(tp);
    const int W = v.sizex;
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < W; ++x) {
            int n = 0;
            const float E = windowRecordSum(v, tp.params, x, y, &n);
            // The root is taken of the window sum, and only then divided by n. With equal records
            // the result therefore falls with the square root of the window size: four times as
            // many pixels halve it.
            const float a = MP_sqrt(E / (65535.0f * 65535.0f)) / (float)n;
            v.dest[(int64_t)y * W + x] = encode(a * v.weight - v.threshold);
        }
}

// ---- mce: cubic contrast of R + G + B over the eight neighbours --------------------

void MP_TaskPre2_calcPixelHDRfocusstackmce(TaskFuncParams tp)
{
    const auto& v = vars(tp);
    const int W = v.sizex, H = v.sizey;
    // Adds the three channels without weights; the total is at most 196605 and fits int.
    auto sum = [&](int x, int y) {
        const uint16_t* q = v.source + ((int64_t)y * W + x) * 3;
        return (int)q[0] + (int)q[1] + (int)q[2];
    };
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < W; ++x) {
            const int sc = sum(x, y);
            float acc = 0.0f;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    if (dx == 0 && dy == 0)
                        continue;
                    // Coordinates are clamped one by one, so outside neighbours repeat the nearest
                    // border pixel and may be the centre itself.
                    const int sn = sum(clampi(x + dx, 0, W - 1), clampi(y + dy, 0, H - 1));
                    // The factor 0.33333 turns the difference of channel sums into a mean per
                    // channel, in about 0..1.
                    const float d = (float)std::abs(sn - sc) / 65535.0f * 0.33333f;
                    // Cubing favours strong edges over weak noise: a difference of 0.5 counts 125
                    // times as much as one of 0.1.
                    acc += d * d * d;
                }
            // These records are already in the 0..1 scale, at most about 0.82, so the main pass
            // does not divide by 65535 as the other record operators do.
            v.records[(int64_t)y * W + x] = MP_sqrt(acc / 12.0f);
        }
    writeRowSums(v, tp.first, tp.end);
}

void MP_Task_calcPixelHDRfocusstackmce(TaskFuncParams tp)
{
    const auto& v = vars(tp);
    const int W = v.sizex;
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < W; ++x) {
            int n = 0;
            const float S = windowRecordSum(v, tp.params, x, y, &n);
            v.dest[(int64_t)y * W + x] = encode(S / (float)n * v.weight - v.threshold);
        }
}

// ---- pyramid accumulation -------------------------------------------------------------

void MP_Tasksum_calcPixelHDRfocusstackpyramidmse(TaskFuncParams tp)
{
    // Here source is a weight map with one value per pixel, not an RGB picture; pyramid() points
    // it at the destination before this pass. The accumulator must start at zero.
    const auto& v = vars(tp);
    const int64_t a = (int64_t)tp.first * v.sizex, b = (int64_t)tp.end * v.sizex;
    for (int64_t i = a; i < b; ++i)
        v.accumulator[i] += v.source[i];
}

void MP_Taskdiv_calcPixelHDRfocusstackpyramidmse(TaskFuncParams tp)
{
    const auto& v = vars(tp);
    const int64_t a = (int64_t)tp.first * v.sizex, b = (int64_t)tp.end * v.sizex;
    // Guards the division below against a level count of 0. The mean is truncated: a total of 5
    // over three levels gives 1.
    const int levels = v.levels < 1 ? 1 : v.levels;
    for (int64_t i = a; i < b; ++i)
        v.dest[i] = (uint16_t)(v.accumulator[i] / levels);
}

// Accumulation does not depend on the contrast measure, so the mce pyramid forwards to the mse
// passes.
void MP_Tasksum_calcPixelHDRfocusstackpyramidmce(TaskFuncParams tp) { MP_Tasksum_calcPixelHDRfocusstackpyramidmse(tp); }
void MP_Taskdiv_calcPixelHDRfocusstackpyramidmce(TaskFuncParams tp) { MP_Taskdiv_calcPixelHDRfocusstackpyramidmse(tp); }

// ---- drivers ----------------------------------------------------------------------------

namespace {

// Describes one operator: the two passes to run in order, how its threshold is scaled, and which
// scratch layout they expect. The luminance flag must match the passes, as attachScratch() sets
// only the pointers of the chosen layout.
struct FocusOperator {
    MP_TaskFunc pre;
    MP_TaskFunc main;
    float k;          // threshold scale
    float e;          // resolution exponent of the threshold
    bool luminance;   // 2 bytes of luminance per pixel instead of records + row sums
};

using MP_focus::TaskParamsV;

// Fills the block for a picture of w x h; returns false (with *result set)
// when nothing is to be computed or the size cannot be represented.
bool begin(unsigned w, unsigned h, unsigned short* src, unsigned short* dst, MP_Params* params,
           const FocusOperator& op, TaskFuncParams* tp, int* result)
{
    // Larger sizes would not fit the int fields of the block.
    if (w > 0x7fffffffu || h > 0x7fffffffu) {
        *result = -1;
        return false;
    }
    // An empty picture or a missing pointer counts as success with nothing done: the driver
    // returns 0 and dst is untouched.
    if (w == 0 || h == 0 || src == nullptr || dst == nullptr || params == nullptr) {
        *result = 0;
        return false;
    }
    using namespace FocusStackRows;
    (void)CalcFocusScaling((int)w, (int)h, 1.0f + 9.0f * params->p[Scaling][0], params->p[Radius][0]);
    const float rf = params->p[Radius][0] * 50.0f * params->previewscalingfactor * params->unit_kernel_multiplier;
    // The limits are tested in float before the cast, so a huge radius becomes 500 and a negative
    // or NaN one becomes 0. The cap at 500 keeps the table index 500 + ky within 0..1000.
    const int r = rf >= 500.0f ? 500 : (rf > 0.0f ? (int)rf : 0);
    const int s = MP_imax(1, MP_calcLoopstep(params->loopstep, r, params));
    // Clears all fields, so no pointer from an earlier run survives into this one.
    TaskParamsV = MP_FocusTaskParamsV{};
    TaskParamsV.sizex = (int)w;
    TaskParamsV.sizey = (int)h;
    // Rounds the radius down to a multiple of the step, but not below 1: r = 23 with s = 4 gives
    // 20.
    TaskParamsV.kernelsize = MP_imax(1, r - r % s);
    // The cubic curve makes a setting of 0.5 neutral: it gives 1, while 0.25 gives 0.125 and 1
    // gives 8.
    TaskParamsV.weight = MP_pow(2.0f * params->p[Weight][0], 3.0f);
    TaskParamsV.threshold =
        CalcThresholdByResolution((int)w, (int)h, params->p[Threshold][0] * op.k, op.e, params->p[Radius][0]);
    TaskParamsV.levels = 1;
    TaskParamsV.source = src;
    TaskParamsV.dest = dst;
    *tp = TaskFuncParams{};
    tp->params = params;
    tp->vars = &TaskParamsV;
    return true;
}

// Scratch for a level of w x h pixels; false when it cannot be had.
bool attachScratch(const FocusOperator& op, int w, int h)
{
    uint64_t size = 0;
    // Eight bytes hold the two floats per pixel, one record and one row sum; the luminance layout
    // needs a single 16-bit value.
    if (!MP_CheckedSize(w, h, op.luminance ? 2 : 8, &size))
        return false;
    void* mem = MP_UpdateBuffer((size_t)size);
    if (mem == nullptr)
        return false;
    if (op.luminance) {
        TaskParamsV.buffer = static_cast<uint16_t*>(mem);
    } else {
        TaskParamsV.records = static_cast<float*>(mem);
        // The row sums start directly behind the w * h records in the same allocation.
        TaskParamsV.rowsums = TaskParamsV.records + (int64_t)w * h;
    }
    return true;
}

// Pre-pass and main pass on the level set in the block.
void runLevel(const FocusOperator& op, TaskFuncParams tp)
{
    // The order matters: the main pass reads scratch rows all around its own, so the pre-pass has
    // to cover the whole height first.
    MP_RunRangePass(op.pre, tp, 0, TaskParamsV.sizey);
    MP_RunGroupedPass(op.main, tp, TaskParamsV.sizey, 0);
}

// Returns 0 when the map is written or there is nothing to do, and -1 when the size is not
// representable or memory is not available.
int singleLevel(unsigned w, unsigned h, unsigned short* src, unsigned short* dst, MP_Params* params,
                const FocusOperator& op)
{
    TaskFuncParams tp;
    int result = 0;
    if (!begin(w, h, src, dst, params, op, &tp, &result))
        return result;
    if (!attachScratch(op, (int)w, (int)h))
        return -1;
    runLevel(op, tp);
    return 0;
}

// Runs the operator on the picture at full, half and quarter size, stretches each smaller map back
// to full size and writes the mean of the three to dst. Along the way dst holds the map of the
// current level.
int pyramid(unsigned w, unsigned h, unsigned short* src, unsigned short* dst, MP_Params* params,
            const FocusOperator& op, MP_TaskFunc sum, MP_TaskFunc div)
{
    TaskFuncParams tp;
    int result = 0;
    if (!begin(w, h, src, dst, params, op, &tp, &result))
        return result;
    const int W = (int)w, H = (int)h;
    // Eight bytes per pixel cover a level's three picture channels plus its one map value, 16 bits
    // each; the accumulator takes one 32-bit integer per pixel.
    uint64_t workBytes = 0, accBytes = 0;
    if (!MP_CheckedSize(W, H, 8, &workBytes) || !MP_CheckedSize(W, H, 4, &accBytes))
        return -1;
    // The full-size scratch first: every level fits in it.
    if (!attachScratch(op, W, H))
        return -1;
    auto* work = static_cast<uint16_t*>(std::malloc((size_t)workBytes));
    auto* acc = static_cast<int32_t*>(std::malloc((size_t)accBytes));
    // Either allocation may have succeeded alone; free() accepts the null one.
    if (work == nullptr || acc == nullptr) {
        std::free(work);
        std::free(acc);
        return -1;
    }
    std::memset(acc, 0, (size_t)accBytes);
    // Taken after attachScratch(), so the copy includes the scratch pointers and restores them for
    // each level.
    const MP_FocusTaskParamsV full = TaskParamsV;
    const int levels = 3;
    float c = 1.0f;
    for (int level = 0; level < levels; ++level, c *= 0.5f) {
        TaskParamsV = full;
        if (level > 0) {
            // Truncated level size, never empty for a tiny picture.
            const int lw = MP_imax(1, (int)(c * (float)W)), lh = MP_imax(1, (int)(c * (float)H));
            uint16_t* levelPicture = work;
            // The map follows the level picture in the same block. A level is at most as large as
            // the full picture, so both fit.
            uint16_t* levelMap = work + (int64_t)lw * lh * 3;
            // Each level is reduced from the original picture, not from the previous level.
            MP_MT_zoomPreviewPicture(src, levelPicture, 0, 0, 0, 0, (float)lw, (float)lh, (float)lw, (float)W,
                                     (float)H, 0.0f, 0.0f, (float)W, (float)H);
            // Only sizes and pointers change. The kernel size stays that of the full picture, so
            // the same window covers about twice the width and height at half size, and four times
            // at quarter size.
            TaskParamsV.sizex = lw;
            TaskParamsV.sizey = lh;
            TaskParamsV.source = levelPicture;
            TaskParamsV.dest = levelMap;
            TaskParamsV.rowsums = TaskParamsV.records + (int64_t)lw * lh;
            // tp needs no update, because its vars pointer leads to the block just changed.
            runLevel(op, tp);
            // Overwrites the previous level's map in dst, which has already been added to the
            // accumulator.
            MP_MT_zoomWeightBufferInterpolate(levelMap, dst, 0, 0, 0, 0, (float)W, (float)H, (float)W, (float)lw,
                                              (float)lh, 0.0f, 0.0f, (float)lw, (float)lh);
        } else {
            runLevel(op, tp);
        }
        // Back to the full size before summing, since dst now holds a map of W x H; with the
        // level's sizes only part of it would be added.
        TaskParamsV = full;
        TaskParamsV.source = dst;
        TaskParamsV.accumulator = acc;
        MP_RunRangePass(sum, tp, 0, H);
    }
    // Restores dst as the destination, so the mean replaces the last level's map there.
    TaskParamsV = full;
    TaskParamsV.accumulator = acc;
    TaskParamsV.levels = levels;
    MP_RunRangePass(div, tp, 0, H);
    // The block outlives this call, so it must not keep a pointer to memory freed just below.
    TaskParamsV.accumulator = nullptr;
    std::free(work);
    std::free(acc);
    return 0;
}

// The exponent 0 makes this operator's threshold independent of the picture size; the other
// operators lower theirs above one megapixel.
const FocusOperator kLin{MP_TaskPre2_calcPixelHDRfocusstacklin, MP_Task_calcPixelHDRfocusstacklin, 0.13f, 0.0f, true};
const FocusOperator kLum{MP_TaskPre2_calcPixelHDRfocusstacklum, MP_Task_calcPixelHDRfocusstacklum, 0.29f, 0.01f, true};
const FocusOperator kRgb{MP_TaskPre2_calcPixelHDRfocusstackrgb, MP_Task_calcPixelHDRfocusstackrgb, 0.32f, 0.05f, false};
const FocusOperator kVar{MP_TaskPre2_calcPixelHDRfocusstackvar, MP_Task_calcPixelHDRfocusstackvar, 0.2f, 0.05f, false};
const FocusOperator kMse{MP_TaskPre2_calcPixelHDRfocusstackmse, MP_Task_calcPixelHDRfocusstackmse, 0.05f, 0.45f, false};
const FocusOperator kMce{MP_TaskPre2_calcPixelHDRfocusstackmce, MP_Task_calcPixelHDRfocusstackmce, 0.006f, 0.11f, false};
// Uses the same passes as the single-level mse operator but a higher threshold scale, 0.08 instead
// of 0.05.
const FocusOperator kPyrMse{MP_TaskPre2_calcPixelHDRfocusstackmse, MP_Task_calcPixelHDRfocusstackmse, 0.08f, 0.45f,
                            false};
const FocusOperator kPyrMce{MP_TaskPre2_calcPixelHDRfocusstackmce, MP_Task_calcPixelHDRfocusstackmce, 0.007f, 0.11f,
                            false};

}  // namespace

// The shared signature of the drivers. The two unnamed integers are accepted but not used.
#define MP_FOCUS_ARGS                                                                                    \
    unsigned int w, unsigned int h, unsigned short *src, unsigned short *dst, unsigned int, unsigned int, \
        MP_Params *params

int MP_calcPixelHDRfocusstacklin(MP_FOCUS_ARGS) { return singleLevel(w, h, src, dst, params, kLin); }
int MP_calcPixelHDRfocusstacklum(MP_FOCUS_ARGS) { return singleLevel(w, h, src, dst, params, kLum); }
int MP_calcPixelHDRfocusstackrgb(MP_FOCUS_ARGS) { return singleLevel(w, h, src, dst, params, kRgb); }
int MP_calcPixelHDRfocusstackvar(MP_FOCUS_ARGS) { return singleLevel(w, h, src, dst, params, kVar); }
int MP_calcPixelHDRfocusstackmse(MP_FOCUS_ARGS) { return singleLevel(w, h, src, dst, params, kMse); }
int MP_calcPixelHDRfocusstackmce(MP_FOCUS_ARGS) { return singleLevel(w, h, src, dst, params, kMce); }
// The level loop is common to both pyramid drivers; only the operator record and the sum and
// division passes are chosen here.
int MP_calcPixelHDRfocusstackpyramidmse(MP_FOCUS_ARGS)
{
    return pyramid(w, h, src, dst, params, kPyrMse, MP_Tasksum_calcPixelHDRfocusstackpyramidmse,
                   MP_Taskdiv_calcPixelHDRfocusstackpyramidmse);
}
int MP_calcPixelHDRfocusstackpyramidmce(MP_FOCUS_ARGS)
{
    return pyramid(w, h, src, dst, params, kPyrMce, MP_Tasksum_calcPixelHDRfocusstackpyramidmce,
                   MP_Taskdiv_calcPixelHDRfocusstackpyramidmce);
}
