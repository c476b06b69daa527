/*
 * Cuts the work of an effect driver into bands of rows, columns, table entries or offsets, queues
 * them as tasks and brings the finished effect into the destination picture. A pass function gets
 * its inputs through the vars pointer of its task parameters; for the helper passes here that
 * pointer leads to a file-level static, so two passes of the same kind must not overlap in time. A
 * driver whose effect lies in a scratch picture ends with a plain copy when mode, opacity and
 * geometry ask for nothing more, and with a merge pass otherwise. The remaining code prepares what
 * passes read: working memory, radii, weight tables and a luminance plane.
 */
#include "effects/frame/MP_effect_frame.h"

#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

#include "core/MP_catalogue.h"
#include "core/MP_widerows.h"
#include "core/kernelthreads.h"
#include "tonemap/MP_calc_tm.h"

TaskFuncParams MP_effectTaskParams;

// ---- full or reduced ------------------------------------------------------------------------

bool MP_EffectFullPassNeeded(const MP_Params* params, int blendRow)
{
    // The cast truncates, so a mode of 0.9 counts as 0. The opacity is stored in percent: 100
    // becomes exactly 1.0f after the multiplication and asks for no blend, while 99 gives 0.99 and
    // forces the full pass.
    const int mode = (int)params->p[blendRow][0];
    const float opacity = 0.01f * params->p[blendRow][1];
    return mode > 0 || opacity < 1.0f || params->geometry_needed != 0;
}

void MP_EffectSetBlend(MP_EffectFrameVars& vars, const MP_Params* params, int blendRow)
{
    vars.blend_mode = (int)params->p[blendRow][0];
    vars.opacity = 0.01f * params->p[blendRow][1];
}

// ---- runners ------------------------------------------------------------------------------------

static TaskFuncParams templateFor(void* vars, MP_Params* params)
{
    // Clearing the shared template first keeps the band limits and counts of an earlier pass out
    // of this one. The caller receives a copy, so the first, end and index it sets per band never
    // reach the global.
    MP_effectTaskParams = TaskFuncParams{};
    MP_effectTaskParams.params = params;
    MP_effectTaskParams.vars = vars;
    return MP_effectTaskParams;
}

void MP_EffectTablePass(MP_TaskFunc fn, void* vars, MP_Params* params)
{
    // The pass covers 65536 entries, one for each 16-bit value, so a table filled through it needs
    // room for all of them.
    MP_RunTablePass(fn, templateFor(vars, params), 65536);
}

void MP_EffectRowPrePass(MP_TaskFunc fn, void* vars, MP_Params* params, int height)
{
    MP_RunRangePass(fn, templateFor(vars, params), 0, height);
}

void MP_EffectMainPass(MP_TaskFunc fn, void* vars, MP_Params* params, int height, int reportEvery, int rowsPerBand)
{
    MP_RunGroupedPass(fn, templateFor(vars, params), height, reportEvery, rowsPerBand);
}

void MP_EffectColumnBlockPass(MP_TaskFunc fn, void* vars, MP_Params* params, int width, int height, int blocks)
{
    MP_RunColumnBlockPass(fn, templateFor(vars, params), width, height, blocks);
}

void MP_EffectGroupPass(MP_TaskFunc fn, void* vars, MP_Params* params, int height)
{
    MP_RunPlainPass(fn, templateFor(vars, params), height);
}

namespace {

// The stripes of a pipelined pass: the pass function and, per stripe, the
// bands not done yet.
struct Pipeline {
    MP_TaskFunc fn = nullptr;
    // Bands per stripe, empty ones included. It turns a task index back into its stripe, so it
    // must stay unchanged while bands are running.
    int n = 1;
    std::mutex mutex;
    std::condition_variable done;
    // One counter per stripe, lowered by the bands under the mutex.
    std::vector<int> left;
};
// The tasks find the pipeline here because their vars pointer already carries the pass's own
// variables. There is one instance, so a second pipelined pass may start only after the first has
// ended.
Pipeline s_pipeline;

void MP_Task_effectPipelined(TaskFuncParams tp)
{
    Pipeline& pl = s_pipeline;
    // A cancel skips the work but not the countdown below; returning early here would leave the
    // waiting thread stuck on a stripe that never reaches zero.
    if (!MP_EffectCancelPending())
        pl.fn(tp);
    const size_t stripe = (size_t)(tp.index / pl.n);
    // Counting down and notifying under the same mutex that the waiting thread uses for its test
    // means the last band's signal cannot slip in between that test and the wait.
    std::lock_guard<std::mutex> lock(pl.mutex);
    if (--pl.left[stripe] == 0)
        pl.done.notify_all();
}

}  // namespace

namespace {

// The stripes of the main pass's cut over `span` rows, or over `span`
// columns (every band then takes all `height` rows), queued at once.
void pipelined(MP_TaskFunc fn, void* vars, MP_Params* params, int span, int G, int reportEvery, bool columns,
               int height)
{
    int n = MP_UI_GetIdealThreadCount();
    n = n < 1 ? 1 : n;
    Pipeline& pl = s_pipeline;
    pl.fn = fn;
    pl.n = n;
    pl.left.assign((size_t)G, 0);
    // Count every stripe's bands before the first one can finish.
    std::vector<int> ends;
    ends.reserve((size_t)G * (size_t)n);
    int start = 0;
    for (int g = 0; g < G; ++g)
        for (int j = 1; j <= n; ++j) {
            // The ends run on through all stripes. A band whose end does not pass the previous one
            // is empty and is neither counted here nor queued below; both loops must apply the
            // same test, or a counter would miss zero.
            const int end = MP_BandGroupedEnd(g, G, j, n, span);
            ends.push_back(end);
            if (end > start) {
                ++pl.left[(size_t)g];
                start = end;
            }
        }
    TaskFuncParams tp = templateFor(vars, params);
    tp.count = G * n;
    // In a column pass each band keeps the full row range and only xFirst and xEnd change from
    // band to band.
    if (columns) {
        tp.first = 0;
        tp.end = height;
    }
    // The second walk repeats the first from the beginning, now that all counters are set.
    start = 0;
    for (int g = 0; g < G; ++g)
        for (int j = 1; j <= n; ++j) {
            const int end = ends[(size_t)g * (size_t)n + (size_t)(j - 1)];
            if (end > start) {
                (columns ? tp.xFirst : tp.first) = start;
                (columns ? tp.xEnd : tp.end) = end;
                // The index is the band's place in the full grid, with empty bands leaving gaps,
                // so that dividing by n gives the stripe. With n = 4, g = 2 and j = 3 it is 10,
                // and 10 / 4 is 2 again.
                tp.index = g * n + j - 1;
                // Queued whatever the cancel state: the band itself looks at it,
                // so the stripe counts always reach zero.
                CKernelThreads::AddTask(MP_Task_effectPipelined, tp);
                start = end;
            }
        }
    int reached = 0;
    for (int g = 0; g < G; ++g) {
        // This thread runs queued bands until the stripe is done: without
        // workers (one processor, or a pool maximum of 1) no one else would.
        // Once every band is taken, the ones still running signal the end.
        for (;;) {
            {
                // The lock covers only the look at the counter. It has to be released before a
                // band is run on this thread, since that band takes the same mutex to count itself
                // down.
                std::unique_lock<std::mutex> lock(pl.mutex);
                if (pl.left[(size_t)g] == 0)
                    break;
            }
            // The band taken here may belong to any stripe, so later stripes can be finished
            // before this loop gets to them. False means there was nothing left to take.
            if (!CKernelThreads::RunQueuedTask()) {
                std::unique_lock<std::mutex> lock(pl.mutex);
                // The predicate is tested before sleeping, which covers a stripe that finished
                // after the check above.
                pl.done.wait(lock, [&] { return pl.left[(size_t)g] == 0; });
                break;
            }
        }
        for (int j = 1; j <= n; ++j) {
            const int end = ends[(size_t)g * (size_t)n + (size_t)(j - 1)];
            reached = end > reached ? end : reached;
        }
        // Progress is the share of rows or columns up to the end of this stripe. A reportEvery of
        // 0 turns the messages off, and with 4 they come after stripes 0, 4, 8 and so on.
        if (reportEvery > 0 && g % reportEvery == 0 && span > 0)
            C_AddMessage(_category, _progressstart + ((float)reached / (float)span) * _progressdelta);
    }
    C_WaitTasks();
}

}  // namespace

void MP_EffectPipelinedPass(MP_TaskFunc fn, void* vars, MP_Params* params, int height, int reportEvery,
                            int rowsPerBand)
{
    int n = MP_UI_GetIdealThreadCount();
    n = n < 1 ? 1 : n;
    // The stripe count comes from the same thread count rule that pipelined() applies again for
    // the bands inside each stripe.
    pipelined(fn, vars, params, height, MP_BandGroupCount(height, n, rowsPerBand), reportEvery, false, height);
}

void MP_EffectPipelinedColumnPass(MP_TaskFunc fn, void* vars, MP_Params* params, int width, int height,
                                  int reportEvery)
{
    int n = MP_UI_GetIdealThreadCount();
    n = n < 1 ? 1 : n;
    // The number of stripes follows the height although the cut runs across the width.
    pipelined(fn, vars, params, width, MP_BandGroupCount(height, n), reportEvery, true, height);
}

void MP_EffectCostPass(MP_TaskFunc fn, void* vars, MP_Params* params, const int64_t* rowCost, int height,
                       int bandsPerThread)
{
    if (height <= 0)
        return;
    int n = MP_UI_GetIdealThreadCount();
    n = n < 1 ? 1 : n;
    bandsPerThread = bandsPerThread < 1 ? 1 : bandsPerThread;
    int64_t bands = (int64_t)n * bandsPerThread;
    // With 16 threads and 16 bands per thread, 256 bands are wanted and 200 are made.
    bands = bands > 200 ? 200 : bands;  // the future list holds 256
    int64_t total = 0;
    // Negative costs count as nothing, here and in the loop below alike; the two sums must agree
    // for the last row to reach the full total.
    for (int y = 0; y < height; ++y)
        total += rowCost[y] > 0 ? rowCost[y] : 0;
    TaskFuncParams tp = templateFor(vars, params);
    tp.count = (int32_t)bands;
    int start = 0, index = 0;
    int64_t sum = 0, shares = 0;
    for (int y = 0; y < height; ++y) {
        // Costs of 1, 1, 6 and 2 with two bands make a total of 10. The running sums 1, 2, 8 and
        // 10 give 0, 0, 1 and 2 shares, so the bands are rows 0 to 2 and row 3. If no row costs
        // anything, reached stays 0 and the last row closes a single band over the whole height.
        sum += rowCost[y] > 0 ? rowCost[y] : 0;
        // A band ends after the row where the running sum passes the next
        // whole share of the total; once it holds the total, the band takes
        // the remaining rows, and the last row always ends one.
        const int64_t reached = total > 0 ? (int64_t)((__int128)sum * bands / total) : 0;
        const bool rest = reached >= bands;
        if (y + 1 < height && !rest && reached <= shares)
            continue;
        // One expensive row can pass several shares at once. They are all used up by its band, so
        // fewer tasks than tp.count may be queued, but never more.
        shares = reached;
        const int end = rest ? height : y + 1;
        tp.first = start;
        tp.end = end;
        tp.index = index++;
        C_AddTask(fn, tp);
        start = end;
        if (rest)
            break;
    }
    C_WaitTasks();
}

// ---- mask-spline table ----------------------------------------------------------------------------

namespace {

struct SplineTableVars {
    float* table;
    int row;
};
SplineTableVars s_splineVars;

void MP_TaskPre_effectSplineTable(TaskFuncParams tp)
{
    const SplineTableVars& v = *(const SplineTableVars*)tp.vars;
    const float* k = tp.params->p[v.row];
    // The row stores its six pairs interleaved; the call wants the six first values and then the
    // six second ones.
    MP_cubicSplineTable(tp.first, tp.end, v.table, k[0], k[2], k[4], k[6], k[8], k[10], k[1], k[3], k[5], k[7],
                        k[9], k[11]);
    // A spline whose points lie on top of each other (an all-zero row from a
    // damaged preset) divides by zero; such entries weigh 0 instead of
    // carrying NaN into table indexes.
    for (int i = tp.first; i < tp.end; ++i)
        if (!std::isfinite(v.table[i]))
            v.table[i] = 0.0f;
}

}  // namespace

void MP_EffectSplineTable(float* table, MP_Params* params, int row)
{
    s_splineVars.table = table;
    s_splineVars.row = row;
    // The variables sit in a static because the tasks get only a pointer to them. The table must
    // hold 65536 floats.
    MP_EffectTablePass(MP_TaskPre_effectSplineTable, &s_splineVars, params);
}

// ---- merge ------------------------------------------------------------------------------------------

void MP_Task_effectMerge(TaskFuncParams tp)
{
    const MP_EffectFrameVars& v = *(const MP_EffectFrameVars*)tp.vars;
    const uint16_t* effect = v.effect_image;
    // The effect is already computed, so the callback ignores the colour it is handed and loads
    // pixel i, three values per pixel, from the effect picture.
    MP_EffectFullRows(v, tp.params, v.geometry_row, tp.first, tp.end,
                      [effect](MP_float3, size_t i) { return MP_fxLoad(effect + i * 3); });
}

namespace {
MP_EffectFrameVars s_mergeVars;
}

bool MP_EffectCancelPending() { return MP_UI_GetIsCalculatingCancelRequest() != 0; }

namespace {

struct CopyVars {
    uint16_t* destination;
    const uint16_t* scratch;
    // Counted in 16-bit values, not bytes: three for each pixel of a row.
    size_t rowValues;
    unsigned char* done;  // one flag per band
};
CopyVars s_copyVars;

// A band of the result into the destination. Large bands bypass the cache
// on the way out: the destination's old contents need not be read first,
// which saves a third of the memory traffic of a copy far larger than the
// caches.
void copyBand(uint16_t* to, const uint16_t* from, size_t values)
{
    // The limit is in bytes: 1 MiB, or 524288 values. Smaller bands go through memcpy and stay in
    // the cache.
    constexpr size_t kStreamFrom = (size_t)1 << 20;
    if (values * sizeof(uint16_t) >= kStreamFrom)
        MP_EffectStreamCopy(to, from, values);
    else
        std::memcpy(to, from, values * sizeof(uint16_t));
}

void MP_Task_effectCopyResult(TaskFuncParams tp)
{
    const CopyVars& v = *(const CopyVars*)tp.vars;
    const size_t from = (size_t)tp.first * v.rowValues, to = (size_t)tp.end * v.rowValues;
    if (to > from)
        copyBand(v.destination + from, v.scratch + from, to - from);
    // Set only after the band is copied, and for an empty band too, so a flag still at 0 means the
    // task never ran.
    v.done[tp.index] = 1;
}

}  // namespace

bool MP_EffectCopyResult(uint16_t* destination, const uint16_t* scratch, int width, int height)
{
    // False tells the caller that nothing was copied, either because a cancel came before the
    // start or because the result is already in place.
    if (MP_EffectCancelPending() || destination == scratch)
        return false;
    const size_t bytes = (size_t)width * (size_t)height * 6u;
    const int n = MP_UI_GetIdealThreadCount();
    // The addresses are compared as integers, since ordering pointers into different buffers has
    // no defined result in C++.
    const uintptr_t d = reinterpret_cast<uintptr_t>(destination), s = reinterpret_cast<uintptr_t>(scratch);
    // Overlapping pictures must go through memmove, because parallel bands could overwrite rows
    // that another band has yet to read. Small pictures take this way as well: with 8 threads,
    // anything below 16 rows is not worth splitting.
    if (!destination || !scratch || width <= 0 || n <= 1 || height < 2 * n || !(d + bytes <= s || s + bytes <= d)) {
        std::memmove(destination, scratch, bytes);
        return true;
    }
    // One byte per band lets the tasks set their flags at the same time without touching each
    // other's memory, which the packed bits of a vector<bool> would not allow.
    std::vector<unsigned char> done((size_t)n, 0);
    s_copyVars = CopyVars{destination, scratch, (size_t)width * 3u, done.data()};
    TaskFuncParams tp{};  // the driver's band template stays as it was
    tp.vars = &s_copyVars;
    MP_RunPlainPass(MP_Task_effectCopyResult, tp, height);
    // Bands a cancel kept from being queued are copied here: the copy is
    // never cut short.
    int start = 0;
    for (int i = 1; i <= n; ++i) {
        // This repeats the cut of the plain pass with the same n and height; flag i - 1 belongs to
        // the band ending here only as long as both use the same borders.
        const int end = MP_BandPlainEnd(i, n, height);
        if (!done[(size_t)i - 1] && end > start)
            std::memcpy(destination + (size_t)start * (size_t)width * 3u, scratch + (size_t)start * (size_t)width * 3u,
                        (size_t)(end - start) * (size_t)width * 3u * sizeof(uint16_t));
        start = end;
    }
    return true;
}

int MP_EffectFinishComposite(int width, int height, const uint16_t* source, uint16_t* destination,
                             const uint16_t* scratch, MP_Params* params, int blendRow, int geometryRow,
                             MP_TaskFunc mergePass)
{
    // The geometry must be ready before the merge reads it. On failure this function returns -1
    // with the destination still unwritten.
    if (MP_calcPrepareGeometry(width, height, geometryRow, params) != 0)
        return -1;
    MP_EffectMergeOrCopy(width, height, source, destination, scratch, params, blendRow, geometryRow, mergePass);
    // Zero reports that the geometry was prepared; it is also returned when a cancel kept the
    // result from being copied.
    return 0;
}

void MP_EffectMergeOrCopy(int width, int height, const uint16_t* source, uint16_t* destination,
                          const uint16_t* scratch, MP_Params* params, int blendRow, int geometryRow,
                          MP_TaskFunc mergePass)
{
    // Without mode, reduced opacity or geometry the effect replaces the source entirely, so the
    // source need not be read at all.
    if (!MP_EffectFullPassNeeded(params, blendRow)) {
        MP_EffectCopyResult(destination, scratch, width, height);
        return;
    }
    s_mergeVars = MP_EffectFrameVars{};
    s_mergeVars.width = width;
    s_mergeVars.height = height;
    s_mergeVars.source = source;
    s_mergeVars.destination = destination;
    s_mergeVars.effect_image = scratch;
    s_mergeVars.geometry_row = geometryRow;
    MP_EffectSetBlend(s_mergeVars, params, blendRow);
    MP_EffectMainPass(mergePass, &s_mergeVars, params, height, 0);
}

// ---- working memory -----------------------------------------------------------------------------------

void* MP_EffectAlloc(int64_t a, int64_t b, int64_t c)
{
    uint64_t bytes = 0;
    // An overflowing product and an empty size both give null, so callers have one failure to test
    // for. A block obtained here is released with std::free.
    if (!MP_CheckedSize(a, b, c, &bytes) || bytes == 0 || bytes > (uint64_t)SIZE_MAX)
        return nullptr;
    return std::malloc((size_t)bytes);
}

uint16_t* MP_EffectAllocPicture(int width, int height, unsigned int bytesPerPixel)
{
    // Pixels are written as three 16-bit values, so fewer than 6 bytes each would be too small: a
    // request for 3 becomes 6, one for 8 stays 8.
    const int64_t bpp = bytesPerPixel < 6u ? 6 : (int64_t)bytesPerPixel;
    return static_cast<uint16_t*>(MP_EffectAlloc(width, height, bpp));
}

void* MP_EffectScratch(int64_t a, int64_t b, int64_t c)
{
    uint64_t bytes = 0;
    if (!MP_CheckedSize(a, b, c, &bytes) || bytes == 0 || bytes > (uint64_t)SIZE_MAX)
        return nullptr;
    return MP_UpdateBuffer((size_t)bytes);
}

// ---- Indian Summer colour map -------------------------------------------------------------------------

void MP_TaskMap_calcPixelStyleIndianSummer(int width, int height, const uint16_t* source, uint16_t* target,
                                           float strength, float saturationOffset, float valueOffset)
{
    if (!source || !target || width <= 0 || height <= 0)
        return;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const size_t i = ((size_t)y * (size_t)width + (size_t)x) * 3;
            const uint16_t R = source[i], G = source[i + 1], B = source[i + 2];
            const float r = (float)R * MP_FX_UNIT, g = (float)G * MP_FX_UNIT, b = (float)B * MP_FX_UNIT;
            float V = MP_max(r, MP_max(g, b));
            const bool nearGrey =
                std::fabs(r - g) < 0.05f && std::fabs(r - b) < 0.05f && std::fabs(g - b) < 0.05f;
            // Blue as the largest channel, ties included, near black and near grey all pass
            // through unchanged. What remains has red or green on top, which is why the hue
            // formula below needs only two cases.
            if (b >= V || V < 0.001f || nearGrey) {
                target[i] = R;
                target[i + 1] = G;
                target[i + 2] = B;
                continue;
            }
            float delta = V - MP_min(r, MP_min(g, b));
            if (!(delta > 0.0f))
                delta = 0.001f;
            float s = delta / V;
            const float H = (r == V) ? (g - b) / delta : (b - r) / delta + 2.0f;
            float h = 60.0f * H;
            // Red on top with more blue than green gives a negative hue: for 0.8, 0.2, 0.4 it is
            // -20 degrees, which becomes 340.
            if (h < 0.0f)
                h += 360.0f;
            if (s > 0.1f && h >= 50.0f && h < 130.0f) {
                float shift = strength * h;
                // The shift fades in from the lower edge so that no visible step appears at 50
                // degrees: the factor is 0 at 50, 0.5 at 62.5 and 1 at 75.
                if (h < 75.0f)
                    shift = shift * (1.0f + (75.0f - h) / -25.0f);
                // Dark pixels move further than bright ones, and one with V = 1 does not move. Hue
                // 100 with strength 0.5 and V = 0.75 has a shift of 50, halved by the root, and
                // lands at 75. This has to come before the value offset, as it uses the original
                // V.
                h = h - shift * std::sqrt(1.0f - V);
                if (h < 0.0f)
                    h += 360.0f;
                else if (h >= 360.0f)
                    h -= 360.0f;
                V = V + valueOffset;
                V = V < 0.0f ? 0.0f : (V > 1.0f ? 1.0f : V);
                s = s + saturationOffset;
                if (s > 1.0f)
                    s = 1.0f;
                else if (s < 0.001f)
                    s = 0.001f;
            }
            // The hue splits into one of six 60-degree sectors and the position f inside it. Hue
            // 75 gives 1.25, so sector 1 and f = 0.25.
            const float h6 = h * 0.016666666f;
            const float sectorF = std::floor(h6);
            const int sector = (int)sectorF;
            const float f = h6 - sectorF;
            // m1 is the lowest channel, m2 falls and m3 rises across a sector. With V = 0.75, s =
            // 0.5 and f = 0.25 in sector 1 the result is 0.65625, 0.75, 0.375.
            const float m1 = V * (1.0f - s);
            const float m2 = V * (1.0f - s * f);
            const float m3 = V * (1.0f - s * (1.0f - f));
            float o[3];
            switch (sector) {
            case 0: o[0] = V; o[1] = m3; o[2] = m1; break;
            case 1: o[0] = m2; o[1] = V; o[2] = m1; break;
            case 2: o[0] = m1; o[1] = V; o[2] = m3; break;
            case 3: o[0] = m1; o[1] = m2; o[2] = V; break;
            case 4: o[0] = m3; o[1] = m1; o[2] = V; break;
            case 5: o[0] = V; o[1] = m1; o[2] = m2; break;
            // A sector outside 0 to 5 keeps the pixel's own colour, so o is set on every path.
            default: o[0] = r; o[1] = g; o[2] = b; break;
            }
            for (int c = 0; c < 3; ++c)
                target[i + c] = MP_fxStore(o[c]);
        }
    }
}

// ---- radius and loop step ------------------------------------------------------------------------------

int MP_EffectPixelRadius(float C, const MP_Params* params, int row)
{
    const float x = C * MP_fxFraction(params->p[row][0]) * MP_fxSlider(params->previewscalingfactor) *
                    MP_fxSlider(params->unit_kernel_multiplier);
    const int r0 = MP_fxSatInt(x);
    // Window rows are addressed as MP_MAX_KERNEL_HEIGHT plus or minus an offset, so the radius
    // must not exceed that constant.
    return r0 < 0 ? 0 : (r0 > MP_MAX_KERNEL_HEIGHT ? MP_MAX_KERNEL_HEIGHT : r0);
}

void MP_EffectLoopRadius(int r0, MP_Params* params, int& r, int& v)
{
    v = MP_calcLoopstep(params->loopstep, r0, params);
    // The step is used as a divisor just below and must be at least 1.
    if (v < 1)
        v = 1;
    // The radius is cut down to a multiple of the step, so a loop from -r to r in steps of v meets
    // both 0 and r: 17 with step 4 becomes 16. The minimum of 1 is applied last and need not be a
    // multiple, as when r0 = 3 and v = 5.
    r = r0 - r0 % v;
    if (r < 1)
        r = 1;
}

void MP_EffectExtendWindow(const char* kernel, MP_Params* params, int radius)
{
    const float s = (float)MP_UI_getKernelSize(kernel, params) * params->unit_kernel_multiplier;
    int prepared = MP_fxSatInt(s);
    if (prepared < 1)
        prepared = 1;
    if (radius > MP_MAX_KERNEL_HEIGHT)
        radius = MP_MAX_KERNEL_HEIGHT;
    // The prepared rows already reach far enough, and params stays untouched.
    if (radius <= prepared)
        return;
    // The larger shape is built in a private copy, so the rows already prepared in params keep
    // their widths.
    MP_Params* own = static_cast<MP_Params*>(MP_EffectAlloc(1, 1, (int64_t)sizeof(MP_Params)));
    if (!own) {
        // No room for the shape of the larger radius: the extra rows get no columns.
        for (int ky = prepared + 1; ky <= radius; ++ky)
            params->lx[MP_MAX_KERNEL_HEIGHT + ky] = params->lx[MP_MAX_KERNEL_HEIGHT - ky] = 0;
        return;
    }
    *own = *params;
    MP_setKernelSuperquadricTable(radius, own);
    // Only the missing rows are taken over, on both sides of the centre. With 10 prepared and a
    // radius of 12 these are rows 11 and 12 and their mirror images.
    for (int ky = prepared + 1; ky <= radius; ++ky) {
        params->lx[MP_MAX_KERNEL_HEIGHT + ky] = own->lx[MP_MAX_KERNEL_HEIGHT + ky];
        params->lx[MP_MAX_KERNEL_HEIGHT - ky] = own->lx[MP_MAX_KERNEL_HEIGHT - ky];
    }
    std::free(own);
}

// ---- offset pre-passes ------------------------------------------------------------------------------------

int MP_EffectOffsetPlan(int r, int n, MP_EffectBand* bands, int room)
{
    if (n < 1)
        n = 1;
    int count = 0;
    int start = -r;
    for (int i = 1; i <= n; ++i) {
        // Both limits of a band are inclusive and neighbours share one offset. For r = 3 and n = 2
        // the ends come out as 0 and 4, the second is cut to 3, and the bands are -3 to 0 and 0 to
        // 3.
        int end = (int)((float)i * (float)(2 * r + 1) / (float)n) - r;
        if (end > r)
            end = r;
        if (end > start) {
            if (count < room)
                bands[count] = MP_EffectBand{start, end};
            // Counting goes on when the array is full, so the result can exceed room; a caller
            // must bound its own loop.
            ++count;
            start = end;
        }
    }
    if (count == 0 && room > 0) {  // r = 0: the single offset 0
        bands[0] = MP_EffectBand{0, 0};
        count = 1;
    }
    return count;
}

void MP_EffectOffsetPass(MP_TaskFunc fn, void* vars, MP_Params* params, int r)
{
    int n = MP_UI_GetIdealThreadCount();
    if (n < 1)
        n = 1;
    MP_EffectBand bands[256];
    const int count = MP_EffectOffsetPlan(r, n > 256 ? 256 : n, bands, 256);
    TaskFuncParams tp = templateFor(vars, params);
    for (int i = 0; i < count && i < 256; ++i) {
        tp.first = bands[i].first;
        // Here tp.end is the last offset itself, not one past it as in the row passes. A pass
        // function has to loop up to and including it, and must skip the shared first offset
        // wherever doing it twice would matter.
        tp.end = bands[i].last;
        C_AddTask(fn, tp);
    }
    C_WaitTasks();
}

namespace {
struct WeightVars {
    int r;
    float g;
};
WeightVars s_weightVars;

void MP_TaskPre3_effectWindowWeights(TaskFuncParams tp)
{
    const WeightVars& v = *(const WeightVars*)tp.vars;
    // Neighbouring bands share their boundary offset: its row is written by
    // the band that ends there, so no two threads write the same weights.
    const int firstRow = tp.first > -v.r ? tp.first + 1 : tp.first;
    // For bands -3 to 0 and 0 to 3 the first writes rows -3 to 0 and the second rows 1 to 3.
    for (int ky = firstRow; ky <= tp.end; ++ky)
        for (int kx = -v.r; kx <= v.r; ++kx) {
            // The squared distance times g is the index into the exponential table: ky = 3, kx = 4
            // and g = 100 give 2500. Anything beyond the table uses its last entry.
            const int i = MP_fxSatInt((float)(ky * ky + kx * kx) * v.g);
            localexp[500 + ky][500 + kx] = MP_exp_table[i < 0 ? 0 : (i > 65535 ? 65535 : i)];
        }
}
}  // namespace

void MP_EffectWindowWeights(int r, float g)
{
    // The window is centred on entry 500 of localexp, so a radius of 500 spans entries 0 to 1000.
    r = r < 0 ? 0 : (r > 500 ? 500 : r);
    s_weightVars = WeightVars{r, g};
    // The parameters may be null because this pass function reads only its vars.
    MP_EffectOffsetPass(MP_TaskPre3_effectWindowWeights, &s_weightVars, nullptr, r);
}

// ---- luminance plane ----------------------------------------------------------------------------------------

namespace {

#ifdef HDRQ_WIDE_ROWS
// The fixed-weight plane eight pixels at a time, for weights of 0..32767 in
// all (then no sum leaves 32 bits and none is negative, so the 32-bit lanes
// give the 64-bit sums' values); returns the first pixel not done.
HDRQ_WIDE size_t luminancePlaneWide(const uint16_t* source, uint16_t* plane, size_t first, size_t end, int32_t wr,
                                    int32_t wg, int32_t wb)
{
    const __m256i vr = _mm256_set1_epi32(wr), vg = _mm256_set1_epi32(wg), vb = _mm256_set1_epi32(wb);
    const __m256i top = _mm256_set1_epi32(65535);
    size_t i = first;
    // Only whole groups of eight are done; the caller's scalar loop continues from the returned
    // index. The largest possible sum, 32767 * 65535 = 2147385345, still fits a signed 32-bit
    // lane.
    for (; i + 8 <= end; i += 8) {
        __m256i r, g, b;
        MP_WideLoadRGB8(source + i * 3, r, g, b);
        const __m256i s = _mm256_add_epi32(_mm256_add_epi32(_mm256_mullo_epi32(vr, r), _mm256_mullo_epi32(vg, g)),
                                           _mm256_mullo_epi32(vb, b));
        // The weights are fixed point with 14 fraction bits: weights adding up to 16384 leave a
        // grey of 1000 at 1000. Larger sums can pass the 16-bit range and are capped.
        const __m256i l = _mm256_min_epi32(_mm256_srai_epi32(s, 14), top);
        // The pack works within each 128-bit half and leaves the eight results in two separate
        // pieces; the permutation brings them together in the low half, in pixel order.
        const __m256i l16 = _mm256_permute4x64_epi64(_mm256_packus_epi32(l, l), _MM_SHUFFLE(3, 1, 2, 0));
        _mm_storeu_si128((__m128i*)(plane + i), _mm256_castsi256_si128(l16));
    }
    return i;
}
#endif

}  // namespace

void MP_TaskPre2_effectLuminancePlane(TaskFuncParams tp)
{
    const MP_EffectPlaneVars& v = *(const MP_EffectPlaneVars*)tp.vars;
    const size_t end = (size_t)tp.end * (size_t)v.width;
    // The __restrict qualifiers promise that source and plane do not overlap, so the plane cannot
    // be written over the picture it is made from.
    const uint16_t* __restrict source = v.source;
    uint16_t* __restrict plane = v.plane;
    size_t i = (size_t)tp.first * (size_t)v.width;
    if (v.colmap) {
        for (; i < end; ++i)
            plane[i] = MP_EffectLuminance(source + i * 3, v.colmap + i * 3, tp.params);
        return;
    }
    // The fixed weights converted once per band rather than once per pixel.
    const MP_EffectLumWeights w = MP_EffectLumWeightsOf(tp.params);
#ifdef HDRQ_WIDE_ROWS
    // The weight test keeps the 32-bit lanes exact; other weights take the scalar loop for the
    // whole band.
    if (v.wide && w.r >= 0 && w.g >= 0 && w.b >= 0 && w.r + w.g + w.b <= 32767)
        i = luminancePlaneWide(source, plane, i, end, (int32_t)w.r, (int32_t)w.g, (int32_t)w.b);
#endif
    for (; i < end; ++i)
        plane[i] = MP_EffectLuminanceFixed(source + i * 3, w);}

namespace {
MP_EffectPlaneVars s_planeVars;
}

void MP_EffectLuminancePlane(const uint16_t* source, uint16_t* plane, const uint16_t* colmap, int width,
                             int height, MP_Params* params)
{
    // The choice of wide rows is made once here, so all bands of a plane follow the same one.
    s_planeVars = MP_EffectPlaneVars{width, source, plane, colmap, MP_WideRows()};
    MP_EffectRowPrePass(MP_TaskPre2_effectLuminancePlane, &s_planeVars, params, height);
}

// ---- derivative weights ---------------------------------------------------------------------------------

void MP_EffectFillSlopeWeights(int R)
{
    R = R < 1 ? 1 : (R > 50 ? 50 : R);
    // The weights borrow the start of localexp, which MP_EffectWindowWeights also reaches at
    // radius 500. They must be used up before that table is filled again.
    float* flat = &localexp[0][0];
    for (int j = -R; j <= R; ++j) {
        const int a = j < 0 ? -j : j;
        // The weight shrinks with distance and carries the sign of the offset, with 0 in the
        // centre. For R = 4, offset 1 gives 2, offset -3 gives -1 and offset 4 gives 0.8.
        const float w = j == 0 ? 0.0f : (j < 0 ? -1.0f : 1.0f) * ((float)R / (float)(a + 1));
        flat[50 + j] = w;
        flat[1001 + 50 + j] = w < 0.0f ? -w : w;
    }
}

// Valid only after MP_EffectFillSlopeWeights, and for offsets within the R it was given after
// clamping, at most 50 either way.
float MP_EffectSlopeWeight(int j) { return (&localexp[0][0])[50 + j]; }
float MP_EffectSlopeWeightAbs(int j) { return (&localexp[0][0])[1001 + 50 + j]; }

namespace {

#if defined(__x86_64__)
// One 64-byte block past the cache (`to` 16-byte aligned).
inline void streamBlock(uint16_t* to, const uint16_t* from)
{
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 8));
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 16));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 24));
    _mm_stream_si128(reinterpret_cast<__m128i*>(to), a);
    // The streaming stores fault on an address that is not 16-byte aligned, while the loads above
    // accept any source address.
    _mm_stream_si128(reinterpret_cast<__m128i*>(to + 8), b);
    _mm_stream_si128(reinterpret_cast<__m128i*>(to + 16), c);
    _mm_stream_si128(reinterpret_cast<__m128i*>(to + 24), d);
}
#endif

}  // namespace

void MP_EffectStreamCopy(uint16_t* to, const uint16_t* from, size_t values)
{
#if defined(__x86_64__)
    // The number of values up to the next 16-byte boundary of the destination: an address 10 bytes
    // past one needs 6 more bytes, so 3 values.
    const size_t head = ((16u - (reinterpret_cast<uintptr_t>(to) & 15u)) & 15u) / sizeof(uint16_t);
    // An odd address can never be aligned in steps of two bytes, and a run without one full block
    // after the head gains nothing; both go to the plain memcpy at the end.
    if (values >= head + 32 && (reinterpret_cast<uintptr_t>(to) & 1u) == 0) {
        std::memcpy(to, from, head * sizeof(uint16_t));
        to += head, from += head, values -= head;
        // Four pages at a time, a block of each in turn: four read and four
        // write streams keep more of the memory system busy than one.
        constexpr size_t kPage = 4096 / sizeof(uint16_t), kGroup = 4 * kPage;
        // A page is 2048 values and a group 8192. Of 20010 values after the head, two groups take
        // 16384, then 113 single blocks take 3616, and the last 10 are left for memcpy.
        const size_t groups = values / kGroup;
        for (size_t g = 0; g < groups; ++g, to += kGroup, from += kGroup)
            for (size_t at = 0; at < kPage; at += 32) {
                streamBlock(to + at, from + at);
                streamBlock(to + kPage + at, from + kPage + at);
                streamBlock(to + 2 * kPage + at, from + 2 * kPage + at);
                streamBlock(to + 3 * kPage + at, from + 3 * kPage + at);
            }
        values -= groups * kGroup;
        const size_t blocks = values / 32;
        for (size_t i = 0; i < blocks; ++i, to += 32, from += 32)
            streamBlock(to, from);
        // Streaming stores are weakly ordered. The fence makes them visible before anything
        // written later, such as the flag that tells another thread this band is done.
        _mm_sfence();
        values -= blocks * 32;
    }
#endif
    // Copies the tail left by the blocks, or everything where the streaming path was not taken.
    std::memcpy(to, from, values * sizeof(uint16_t));
}
