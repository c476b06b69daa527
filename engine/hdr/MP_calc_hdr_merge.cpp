// Detail-removal merges and the weight-map blur.
//
// The merges decide, per pixel, which exposures of a series agree: the keys
// (local mean brightness of each exposure) are sorted, and the longest run of
// keys whose spread stays below a threshold is the consensus. Moving objects
// fall outside it and vanish from the merged picture. The blur smooths one
// weight map with running sums (the model runs one per map in its own job).
#include <cstdlib>
#include <cstring>
#include <utility>

#include "hdr/MP_calc_hdr.h"
#include "hdr/MP_calc_hdr_rows.h"
#include "hdr/MP_hdrdata.h"
#include "core/MP_math.h"
#include "hdr/MP_calc_hdr_drivers.h"

namespace {

// ---- pass variables of the merges --------------------------------------------------------

struct MergeVars {
    MP_HDR_DATA* data = nullptr;
    int classes = 2;
    int radius = 0;
    int n = 0;
    const uint16_t* erodesource = nullptr;  // one majority pass: from ...
    uint16_t* erodetarget = nullptr;        // ... into
};
MergeVars s_merge;

constexpr int kMaxSlots = MP_HDR_MAX_EXPOSURES;
// Radii beyond this could overflow the integer box sums; the model passes 0..9.
constexpr int kMaxRadius = 50;

// ---- the consensus of one pixel ------------------------------------------------------------

struct Run {
    int start = 0, len = 1;
};

// The longest run of sorted keys whose spread stays below the threshold (the
// RGB test also keeps the spreads of the three channel means below it). The
// threshold starts at 208 x classes and grows by as much while the best run
// has fewer than two members, at most `classes` attempts.
Run clusterSearch(const int* keys, const int* a, const int* b, const int* c, int n, int classes)
{
    const int step = 208 * classes;
    int t = step;
    Run best;
    for (int attempt = 0; attempt < classes; ++attempt, t += step) {
        best = Run{};
        int bestSpread = 0;
        int rs = 0;
        int minA = 0, maxA = 0, minB = 0, maxB = 0, minC = 0, maxC = 0;
        if (a) {
            minA = maxA = a[0];
            minB = maxB = b[0];
            minC = maxC = c[0];
        }
        for (int j = 1; j < n; ++j) {
            bool fits = keys[j] - keys[rs] < t;
            if (a && fits) {
                const int nA0 = MP_imin(minA, a[j]), nA1 = MP_imax(maxA, a[j]);
                const int nB0 = MP_imin(minB, b[j]), nB1 = MP_imax(maxB, b[j]);
                const int nC0 = MP_imin(minC, c[j]), nC1 = MP_imax(maxC, c[j]);
                fits = nA1 - nA0 < t && nB1 - nB0 < t && nC1 - nC0 < t;
                if (fits) {
                    minA = nA0, maxA = nA1, minB = nB0, maxB = nB1, minC = nC0, maxC = nC1;
                }
            }
            if (!fits) {
                rs = j;
                if (a) {
                    minA = maxA = a[j];
                    minB = maxB = b[j];
                    minC = maxC = c[j];
                }
            }
            const int len = j - rs + 1;
            const int spread = keys[j] - keys[rs];
            if (len > best.len || (len == best.len && spread < bestSpread)) {
                best = Run{rs, len};
                bestSpread = spread;
            }
        }
        if (best.len >= 2)
            break;
    }
    return best;
}

enum class Form { Median, RGBMedian, MultiMedian, RevealLum, RevealRGB };

// Distance weight of a key outside the consensus [u, v].
inline uint16_t revealWeight(int key, int u, int v)
{
    int d = 0;
    if (key < u)
        d = (key - u) >> 4;
    else if (key > v)
        d = (key - v) >> 4;
    return (uint16_t)((d * d) >> 8);
}

// One band of the consensus: per row, box sums of every slot (prefix sums of
// the column sums, rows outside the picture repeating the edge row), then per
// pixel the keys, the sort, the run search and the output.
void consensusBand(const TaskFuncParams& tp, Form form)
{
    const MergeVars& mv = *static_cast<const MergeVars*>(tp.vars);
    MP_HDR_DATA* d = mv.data;
    const int W = d->width, H = d->height, n = mv.n, g = mv.radius;
    const bool channels = form != Form::Median && form != Form::RevealLum;
    const int planes = channels ? 4 : 1;
    const size_t stride = (size_t)W + 1;
    auto* prefix = static_cast<int64_t*>(std::malloc(sizeof(int64_t) * stride * (size_t)n * planes));
    if (prefix == nullptr)
        return;  // the band stays cleared
    auto P = [&](int plane, int k) { return prefix + ((size_t)plane * n + k) * stride; };
    const int64_t rows = 2 * g + 1;

    for (int y = tp.first; y < tp.end; ++y) {
        const size_t rowOff = (size_t)y * W;
        for (int k = 0; k < n; ++k) {
            const uint16_t* img = d->image[k];
            int64_t* p0 = P(0, k);
            p0[0] = 0;
            if (channels)
                P(1, k)[0] = P(2, k)[0] = P(3, k)[0] = 0;
            for (int x = 0; x < W; ++x) {
                int64_t sr = 0, sg = 0, sb = 0;
                for (int dy = -g; dy <= g; ++dy) {
                    const uint16_t* px = img + ((size_t)MP_iclamp(y + dy, 0, H - 1) * W + x) * 3;
                    sr += px[0];
                    sg += px[1];
                    sb += px[2];
                }
                p0[x + 1] = p0[x] + sr + sg + sb;
                if (channels) {
                    P(1, k)[x + 1] = P(1, k)[x] + sr;
                    P(2, k)[x + 1] = P(2, k)[x] + sg;
                    P(3, k)[x + 1] = P(3, k)[x] + sb;
                }
            }
        }
        for (int x = 0; x < W; ++x) {
            const int lo = MP_imax(0, x - g), hi = MP_imin(W - 1, x + g);
            const int64_t area = (int64_t)(hi - lo + 1) * rows;
            int keys[kMaxSlots], idx[kMaxSlots], a[kMaxSlots], b[kMaxSlots], c[kMaxSlots];
            auto mean = [&](int plane, int k) { return P(plane, k)[hi + 1] - P(plane, k)[lo]; };
            for (int k = 0; k < n; ++k) {
                keys[k] = (int)(mean(0, k) / (area * 3));
                idx[k] = k;
                if (channels) {
                    a[k] = (int)(mean(1, k) / area);
                    b[k] = (int)(mean(2, k) / area);
                    c[k] = (int)(mean(3, k) / area);
                }
            }
            const size_t at = rowOff + x;
            if (form == Form::MultiMedian) {
                int* chan[4] = {keys, a, b, c};
                static constexpr uint16_t bits[4] = {0xF000, 0x0F00, 0x00F0, 0x000F};
                for (int q = 0; q < 4; ++q) {
                    int order[kMaxSlots];
                    for (int k = 0; k < n; ++k)
                        order[k] = k;
                    MP_quickSort(chan[q], order, 0, n - 1);
                    const Run r = clusterSearch(chan[q], nullptr, nullptr, nullptr, n, mv.classes);
                    for (int m = r.start; m < r.start + r.len; ++m)
                        d->weightmap[order[m]][at] |= bits[q];
                }
                continue;
            }
            Run r;
            if (channels) {
                MP_quickSortRGB(keys, a, b, c, idx, 0, n - 1);
                r = clusterSearch(keys, a, b, c, n, mv.classes);
            } else {
                MP_quickSort(keys, idx, 0, n - 1);
                r = clusterSearch(keys, nullptr, nullptr, nullptr, n, mv.classes);
            }
            if (form == Form::RevealLum || form == Form::RevealRGB) {
                const int u = keys[r.start], v = keys[r.start + r.len - 1];
                for (int m = 0; m < n; ++m)
                    d->weightmap[idx[m]][at] = revealWeight(keys[m], u, v);
            } else {
                for (int m = r.start; m < r.start + r.len; ++m)
                    d->weightmap[idx[m]][at] = 65535;
            }
        }
        // The multi form keeps a slot only where it is in all four groups.
        if (form == Form::MultiMedian)
            for (int k = 0; k < n; ++k)
                for (int x = 0; x < W; ++x) {
                    uint16_t& wv = d->weightmap[k][rowOff + x];
                    if (wv != 0xFFFF)
                        wv = 0;
                }
    }
    std::free(prefix);
}

// Runs one band task over the rows in stripes of about 64 rows per band (at
// least two stripes); the last band ends at the last row. Reports progress
// after every stripe when `report` is set.
void runStripes(MP_TaskFunc fn, int H, bool report, int category, float start, float range)
{
    const int T = MP_UI_GetIdealThreadCount();
    const int s = MP_imax(2, (int)((float)H / (float)(64 * T)));
    TaskFuncParams tp{};
    tp.vars = &s_merge;
    int from = 0;
    for (int i = 0; i < s; ++i) {
        for (int j = 1; j <= T; ++j) {
            const int end = MP_BandGroupedEnd(i, s, j, T, H);
            if (end > from) {
                tp.first = from;
                tp.end = end;
                tp.index = i * T + j - 1;
                tp.count = s * T;
                C_AddTask(fn, tp);
                from = end;
            }
        }
        C_WaitTasks();
        if (report)
            C_AddMessage(category, start + (float)(i + 1) / (float)s * range * 0.7f);
    }
}

int detailRemoval(MP_HDR_DATA* data, int classes, int radius, int n, int category, float start, float range,
                  MP_TaskFunc task, bool median)
{
    if (data == nullptr || data->width <= 0 || data->height <= 0)
        return 0;
    const int W = data->width, H = data->height;
    // Slots from the first empty one on take no part.
    int slots = 0;
    const int limit = MP_iclamp(n, 0, kMaxSlots);
    while (slots < limit && data->image[slots] != nullptr && data->weightmap[slots] != nullptr)
        ++slots;
    if (slots == 0)
        return 0;
    uint64_t mapBytes = 0;
    if (!MP_CheckedSize(W, H, 2, &mapBytes))
        return 0;

    auto* scratchMap = median ? static_cast<uint16_t*>(MP_UpdateBuffer((size_t)mapBytes)) : nullptr;
    for (int k = 0; k < slots; ++k)
        std::memset(data->weightmap[k], 0, (size_t)mapBytes);
    s_merge = MergeVars{};
    s_merge.data = data;
    s_merge.classes = MP_iclamp(classes, 1, 1000);
    s_merge.radius = MP_iclamp(radius, 0, kMaxRadius);
    s_merge.n = slots;

    runStripes(task, H, true, category, start, range);

    if (median && scratchMap != nullptr && s_merge.radius > 0) {
        for (int k = 0; k < slots; ++k) {
            uint16_t* map = data->weightmap[k];
            for (int pass = 0; pass < s_merge.radius; ++pass) {
                const bool even = pass % 2 == 0;
                s_merge.erodesource = even ? map : scratchMap;
                s_merge.erodetarget = even ? scratchMap : map;
                runStripes(MP_TaskErode_calcPixelHDRDetailMedian, H, false, category, start, range);
            }
            if (s_merge.radius % 2 == 1)
                std::memcpy(map, scratchMap, (size_t)mapBytes);
            if (k % 8 == 0 || k == slots - 1)
                C_AddMessage(category, start + 0.7f * range + (float)(k + 1) / (float)slots * range * 0.3f);
        }
    }
    return 0;
}

}  // namespace

// ---- sorting ----------------------------------------------------------------------------------

int MP_partition(int keys[], int idx[], int first, int end)
{
    const int pivot = keys[first];
    int i = first + 1, j = end;
    for (;;) {
        while (i <= end && keys[i] <= pivot)
            ++i;
        while (keys[j] > pivot)
            --j;
        if (i >= j)
            break;
        std::swap(keys[i], keys[j]);
        std::swap(idx[i], idx[j]);
    }
    std::swap(keys[first], keys[j]);
    std::swap(idx[first], idx[j]);
    return j;
}

void MP_quickSort(int keys[], int idx[], int lo, int hi)
{
    while (lo < hi) {
        const int p = MP_partition(keys, idx, lo, hi);
        MP_quickSort(keys, idx, lo, p - 1);
        lo = p + 1;
    }
}

int MP_partitionRGB(int keys[], int a[], int b[], int c[], int idx[], int first, int end)
{
    const int pivot = keys[first];
    int i = first + 1, j = end;
    auto swapAt = [&](int u, int v) {
        std::swap(keys[u], keys[v]);
        std::swap(a[u], a[v]);
        std::swap(b[u], b[v]);
        std::swap(c[u], c[v]);
        std::swap(idx[u], idx[v]);
    };
    for (;;) {
        while (i <= end && keys[i] <= pivot)
            ++i;
        while (keys[j] > pivot)
            --j;
        if (i >= j)
            break;
        swapAt(i, j);
    }
    swapAt(first, j);
    return j;
}

void MP_quickSortRGB(int keys[], int a[], int b[], int c[], int idx[], int lo, int hi)
{
    while (lo < hi) {
        const int p = MP_partitionRGB(keys, a, b, c, idx, lo, hi);
        MP_quickSortRGB(keys, a, b, c, idx, lo, p - 1);
        lo = p + 1;
    }
}

// ---- band tasks ----------------------------------------------------------------------------------

void MP_Task_calcPixelHDRDetailMedian(TaskFuncParams tp) { consensusBand(tp, Form::Median); }
void MP_Task_calcPixelHDRDetailRGBMedian(TaskFuncParams tp) { consensusBand(tp, Form::RGBMedian); }
void MP_Task_calcPixelHDRDetailMultiMedian(TaskFuncParams tp) { consensusBand(tp, Form::MultiMedian); }
void MP_Task_calcPixelHDRDetailRevealLum(TaskFuncParams tp) { consensusBand(tp, Form::RevealLum); }
void MP_Task_calcPixelHDRDetailRevealRGB(TaskFuncParams tp) { consensusBand(tp, Form::RevealRGB); }

void MP_TaskErode_calcPixelHDRDetailMedian(TaskFuncParams tp)
{
    const MergeVars& mv = *static_cast<const MergeVars*>(tp.vars);
    const int W = mv.data->width, H = mv.data->height;
    const uint16_t* src = mv.erodesource;
    uint16_t* dst = mv.erodetarget;
    for (int y = tp.first; y < tp.end; ++y) {
        const uint16_t* up = src + (size_t)MP_imax(y - 1, 0) * W;
        const uint16_t* mid = src + (size_t)y * W;
        const uint16_t* down = src + (size_t)MP_imin(y + 1, H - 1) * W;
        auto column = [&](int x) { return (int)up[x] + (int)mid[x] + (int)down[x]; };
        // A running sum of three column sums; the outer columns repeat the edge.
        int left = column(0), centre = left, right = column(MP_imin(1, W - 1));
        for (int x = 0; x < W; ++x) {
            dst[(size_t)y * W + x] = left + centre + right > 327674 ? 65535 : 0;
            left = centre;
            centre = right;
            right = column(MP_imin(x + 2, W - 1));
        }
    }
}

int MP_calcPixelHDRDetailMedian(MP_HDR_DATA* data, int classes, int radius, int n, int category, float start,
                                float range)
{
    return detailRemoval(data, classes, radius, n, category, start, range, MP_Task_calcPixelHDRDetailMedian, true);
}

int MP_calcPixelHDRDetailRGBMedian(MP_HDR_DATA* data, int classes, int radius, int n, int category, float start,
                                   float range)
{
    return detailRemoval(data, classes, radius, n, category, start, range, MP_Task_calcPixelHDRDetailRGBMedian,
                         true);
}

int MP_calcPixelHDRDetailMultiMedian(MP_HDR_DATA* data, int classes, int radius, int n, int category,
                                     float start, float range)
{
    return detailRemoval(data, classes, radius, n, category, start, range, MP_Task_calcPixelHDRDetailMultiMedian,
                         true);
}

int MP_calcPixelHDRDetailRevealLum(MP_HDR_DATA* data, int classes, int radius, int n, int category, float start,
                                   float range)
{
    return detailRemoval(data, classes, radius, n, category, start, range, MP_Task_calcPixelHDRDetailRevealLum,
                         false);
}

// ---- weight-map blur -------------------------------------------------------------------------------

int MP_calcPixelHDRlinBlurHorVer(unsigned int w, unsigned int h, unsigned short* src, unsigned short* dst,
                                 unsigned int /*bpsrc*/, unsigned int bptmp, MP_Params* params)
{
    if (w > 0x7fffffffu || h > 0x7fffffffu)
        return -1;
    if (w == 0 || h == 0 || src == nullptr || dst == nullptr || params == nullptr)
        return 0;
    const int W = (int)w, H = (int)h;
    // Test the pass count before dividing by it: a blur mode outside the known
    // ones leaves it 0, and then there is nothing to do.
    using namespace HDRlinBlurHorVerRows;
    const float pf = params->p[Passes][0];
    if (!(pf >= 1.0f))
        return 0;
    const int passes = pf > 1.0e6f ? 1000000 : (int)pf;
    const float rf = params->p[Radius][0] / pf;
    if (!(rf >= 1.0f))
        return 0;
    const int radius = rf >= (float)W ? W : (int)rf;

    uint64_t tmpBytes = 0;
    if (!MP_CheckedSize(W, H, MP_imax(2, (int)MP_imin((int)bptmp, 8)), &tmpBytes))
        return -1;
    auto* acc = static_cast<int64_t*>(std::malloc(sizeof(int64_t) * (size_t)W));
    auto* tmp = static_cast<uint16_t*>(std::malloc((size_t)tmpBytes));
    if (acc == nullptr || tmp == nullptr) {
        std::free(acc);
        std::free(tmp);
        return -1;
    }

    const bool wrap = MP_UI_GetPanoramaMode() != 0;
    auto column = [&](int x) { return wrap ? ((x % W) + W) % W : MP_iclamp(x, 0, W - 1); };
    int r = radius;
    for (int pass = 0; pass < passes; ++pass) {
        r = MP_imin(r, W - 1);
        if (r <= 0)
            break;
        const int64_t f = 65536 / (2 * r);
        // Horizontal: a running sum over the 2r samples x - r + 1 .. x + r
        // (64-bit: a wide map could overflow 32 bits).
        for (int y = 0; y < H; ++y) {
            const uint16_t* row = src + (size_t)y * W;
            uint16_t* out = tmp + (size_t)y * W;
            int64_t sum = 0;
            for (int k = -r + 1; k <= r; ++k)
                sum += row[column(k)];
            for (int x = 0; x < W; ++x) {
                out[x] = (uint16_t)((f * (sum >> 8)) >> 8);
                sum += row[column(x + r + 1)] - row[column(x - r + 1)];
            }
        }
        // Vertical: a running accumulator per column over rows y - r + 1 .. y + r.
        auto line = [&](int y) { return tmp + (size_t)MP_iclamp(y, 0, H - 1) * W; };
        for (int x = 0; x < W; ++x)
            acc[x] = 0;
        for (int k = -r + 1; k <= r; ++k) {
            const uint16_t* l = line(k);
            for (int x = 0; x < W; ++x)
                acc[x] += l[x];
        }
        for (int y = 0; y < H; ++y) {
            uint16_t* out = dst + (size_t)y * W;
            const uint16_t* add = line(y + r + 1);
            const uint16_t* sub = line(y - r + 1);
            for (int x = 0; x < W; ++x) {
                out[x] = (uint16_t)((f * (acc[x] >> 8)) >> 8);
                acc[x] += add[x] - sub[x];
            }
        }
    }
    std::free(acc);
    std::free(tmp);
    return 0;
}
