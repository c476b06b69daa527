// Black and white points: the level stretch between `lummin` and `lummax`
// that the model and other drivers use, the manual and automatic points, the
// manual points per channel, the percentile levels, and the two weighed
// effects that find their points from histograms of the picture.
#include <algorithm>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "effects/tone/MP_tone_drivers.h"
#include "effects/frame/MP_effect_args.h"
#include "effects/frame/MP_effect_frame.h"
#include "effects/tone/MP_tone_rows.h"

namespace {

struct PointVars {
    MP_EffectFrameVars f;
    uint16_t* level_table;          // one table, or red, green and blue one after another
    uint16_t* fill_table;           // the table the pre-pass writes
    float shadow_level, mid_level, light_level;
    uint32_t* histogram_tables;     // the channel histograms of the weighed points
    struct HistogramTables* histogram_pool;  // which of them a band may count into
    int channel;
    float black_point, spread_gain;
    int geometry_row;
};
PointVars s_vars;

// ---- level stretch ---------------------------------------------------------------------------

void MP_TaskPre1_calcPixelbwpoint(TaskFuncParams tp)
{
    const PointVars& v = *(const PointVars*)tp.vars;
    const float b = tp.params->lummin, w = tp.params->lummax;
    const float s = (w - b) > 0.0f ? 1.0f / (w - b) : 1.0f;
    for (int i = tp.first; i < tp.end; ++i) {
        const float d = ((float)i * MP_FX_UNIT - b) * s;
        v.fill_table[i] = d < 0.0f ? 0 : (d > 1.0f ? 65535 : (uint16_t)(int)(65535.0f * d));
    }
}

void MP_TaskPre1_calcPixelManualRGBpoint(TaskFuncParams tp) { MP_TaskPre1_calcPixelbwpoint(tp); }

// Every channel through its table (the same one unless `perChannel`).
inline void mapRows(const PointVars& v, int from, int to, bool perChannel)
{
    const uint16_t* t0 = v.level_table;
    const uint16_t* t1 = perChannel ? t0 + 65536 : t0;
    const uint16_t* t2 = perChannel ? t0 + 131072 : t0;
    const size_t end = (size_t)to * (size_t)v.f.width;
    for (size_t i = (size_t)from * (size_t)v.f.width; i < end; ++i) {
        const uint16_t* in = v.f.source + i * 3;
        uint16_t* out = v.f.destination + i * 3;
        const uint16_t r = in[0], g = in[1], b = in[2];
        out[0] = t0[r];
        out[1] = t1[g];
        out[2] = t2[b];
    }
}

inline void mapFull(const PointVars& v, MP_Params* params, int from, int to, bool perChannel)
{
    const uint16_t* t0 = v.level_table;
    const uint16_t* t1 = perChannel ? t0 + 65536 : t0;
    const uint16_t* t2 = perChannel ? t0 + 131072 : t0;
    const uint16_t* src = v.f.source;
    MP_EffectFullRows(v.f, params, v.geometry_row, from, to, [&](MP_float3, size_t i) {
        const uint16_t* in = src + i * 3;
        return MP_float3{(float)t0[in[0]] * MP_FX_UNIT, (float)t1[in[1]] * MP_FX_UNIT, (float)t2[in[2]] * MP_FX_UNIT};
    });
}

void MP_Task_calcPixelbwpoint(TaskFuncParams tp) { mapRows(*(const PointVars*)tp.vars, tp.first, tp.end, false); }
void MP_Task_calcPixelmanualbwpointReduced(TaskFuncParams tp) { MP_Task_calcPixelbwpoint(tp); }
void MP_Task_calcPixelautomaticbwpointReduced(TaskFuncParams tp) { MP_Task_calcPixelbwpoint(tp); }
void MP_Task_calcPixelmanualbwpoint(TaskFuncParams tp)
{
    mapFull(*(const PointVars*)tp.vars, tp.params, tp.first, tp.end, false);
}
void MP_Task_calcPixelautomaticbwpoint(TaskFuncParams tp) { MP_Task_calcPixelmanualbwpoint(tp); }
void MP_Task_calcPixelManualRGBpointReduced(TaskFuncParams tp)
{
    mapRows(*(const PointVars*)tp.vars, tp.first, tp.end, true);
}
void MP_Task_calcPixelManualRGBpoint(TaskFuncParams tp)
{
    mapFull(*(const PointVars*)tp.vars, tp.params, tp.first, tp.end, true);
}

// ---- percentile levels ---------------------------------------------------------------------------

inline MP_float3 percentile(MP_float3 c, const PointVars& v, const MP_Params* p)
{
    const float L = p->lumr * c.x + p->lumg * c.y + p->lumb * c.z;
    const float S = v.shadow_level, M = v.mid_level, H = v.light_level;
    float T;
    if (L >= H) {
        const float d = H - L;
        T = (1.0f - d * d) * 0.5f + 0.5f;
    } else if (L >= M) {
        const float u = (L - M) / (H - M + 0.001f);
        const float d = 1.0f - u;
        T = (1.0f - d * d) * 0.5f + 0.5f;
    } else if (L >= S) {
        const float u = (L - S) / (M - S + 0.001f);
        T = u * u * 0.5f;
    } else {
        T = 0.0f;
    }
    const float g = T / (L + 0.001f);
    return MP_float3{c.x * g, c.y * g, c.z * g};
}

void MP_Task_calcPixelpercentbwpoint(TaskFuncParams tp)
{
    const PointVars& v = *(const PointVars*)tp.vars;
    const MP_Params* p = tp.params;
    MP_EffectFullRows(v.f, tp.params, PercentbwpointRows::Shapes, tp.first, tp.end,
                      [&](MP_float3 c, size_t) { return percentile(c, v, p); });
}

void MP_Task_calcPixelpercentbwpointReduced(TaskFuncParams tp)
{
    const PointVars& v = *(const PointVars*)tp.vars;
    const size_t end = (size_t)tp.end * (size_t)v.f.width;
    for (size_t i = (size_t)tp.first * (size_t)v.f.width; i < end; ++i) {
        const MP_float3 r = percentile(MP_fxLoad(v.f.source + i * 3), v, tp.params);
        uint16_t* out = v.f.destination + i * 3;
        out[0] = MP_fxStoreClamped(r.x);
        out[1] = MP_fxStoreClamped(r.y);
        out[2] = MP_fxStoreClamped(r.z);
    }
}

// ---- weighed points ----------------------------------------------------------------------------------

// The histogram tables of a counting pass: one per band counting at a time,
// far fewer than the bands. A band takes a table no other band is counting
// into and gives it back when done; a table is cleared when it is first
// taken. The counts are whole numbers, so whichever band counts into
// whichever table, the summed tables are the same.
struct HistogramTables {
    std::mutex mutex;
    std::condition_variable returned;
    std::vector<int> free;      // tables no band is counting into
    std::vector<char> used;     // per table: taken (and cleared) at least once

    explicit HistogramTables(int count) : used((size_t)count, 0)
    {
        for (int t = count - 1; t >= 0; --t)
            free.push_back(t);
    }

    // A free table; `fresh` when it was never taken before. Waits while
    // every table is in use (more bands at once than tables).
    int take(bool* fresh)
    {
        std::unique_lock<std::mutex> lock(mutex);
        returned.wait(lock, [this] { return !free.empty(); });
        const int t = free.back();
        free.pop_back();
        *fresh = !used[(size_t)t];
        used[(size_t)t] = 1;
        return t;
    }

    void give(int t)
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            free.push_back(t);
        }
        returned.notify_one();
    }
};

void MP_Taskpre_calcPixelWeighedBW(TaskFuncParams tp)
{
    const PointVars& v = *(const PointVars*)tp.vars;
    // Without a pool every band has a table of its own (its index).
    bool fresh = true;
    const int t = v.histogram_pool ? v.histogram_pool->take(&fresh) : tp.index;
    uint32_t* table = v.histogram_tables + (size_t)t * 65536;
    if (fresh)
        std::fill(table, table + 65536, 0u);
    const size_t end = (size_t)tp.end * (size_t)v.f.width * 3;
    for (size_t i = (size_t)tp.first * (size_t)v.f.width * 3; i < end; ++i)
        ++table[v.f.source[i]];
    if (v.histogram_pool)
        v.histogram_pool->give(t);
}

void MP_TaskPre_calcPixelWeighedRGB(TaskFuncParams tp)
{
    const PointVars& v = *(const PointVars*)tp.vars;
    const size_t end = (size_t)tp.end * (size_t)v.f.width;
    for (size_t i = (size_t)tp.first * (size_t)v.f.width; i < end; ++i) {
        const float d = ((float)v.f.source[i * 3 + v.channel] * MP_FX_UNIT - v.black_point) * v.spread_gain;
        v.f.destination[i * 3 + v.channel] = d < 0.0f ? 0 : (d > 1.0f ? 65535 : (uint16_t)(int)(65535.0f * d));
    }
}

void MP_Task_calcPixelWeighedBW(TaskFuncParams tp) { MP_Task_effectMerge(tp); }
void MP_Task_calcPixelWeighedRGB(TaskFuncParams tp) { MP_Task_effectMerge(tp); }

// ---- driver parts ----------------------------------------------------------------------------------------

void setFrame(int w, int h, const unsigned short* source, unsigned short* destination, MP_Params* params,
              int blendRow, int geometryRow)
{
    s_vars.f = MP_EffectFrameVars{};
    s_vars.f.width = w;
    s_vars.f.height = h;
    s_vars.f.source = source;
    s_vars.f.destination = destination;
    s_vars.geometry_row = geometryRow;
    MP_EffectSetBlend(s_vars.f, params, blendRow);
}

// Table pass of the level stretch into `table` from the block's points.
void fillLevelTable(uint16_t* table, MP_Params* params, MP_TaskFunc pass = MP_TaskPre1_calcPixelbwpoint)
{
    s_vars.fill_table = table;
    MP_EffectTablePass(pass, &s_vars, params);
}

// The level-stretch drivers' common run after their points are in the block.
int runStretch(int w, int h, unsigned short* source, unsigned short* destination, MP_Params* params, int blendRow,
               int geometryRow, MP_TaskFunc full, MP_TaskFunc reduced)
{
    uint16_t* table = static_cast<uint16_t*>(MP_EffectScratch(65536, 2, 1));
    if (!table)
        return -1;
    s_vars.level_table = table;
    fillLevelTable(table, params);
    const bool isFull = MP_EffectFullPassNeeded(params, blendRow);
    setFrame(w, h, source, destination, params, blendRow, geometryRow);
    MP_EffectGroupPass(isFull ? full : reduced, &s_vars, params, h);
    return 0;
}

}  // namespace

// ---- drivers --------------------------------------------------------------------------------------------------

int MP_calcPixelbwpoint(unsigned int width, unsigned int height, unsigned short* source, unsigned short* destination,
                        unsigned int, unsigned int, MP_Params* params)
{
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    uint16_t* table = static_cast<uint16_t*>(MP_EffectScratch(65536, 2, 1));
    if (!table)
        return -1;
    s_vars.level_table = table;
    fillLevelTable(table, params);
    // The plain stretch writes every pixel, neither blended nor masked: the
    // frame's blend and geometry rows are never read.
    constexpr int kUnreadRow = 0;
    setFrame((int)width, (int)height, source, destination, params, kUnreadRow, kUnreadRow);
    // Every pixel through the table on its own (in place too): many small
    // bands queued at once, so that a thread slowed by other work holds up
    // the pass by a small band only.
    MP_EffectPipelinedPass(MP_Task_calcPixelbwpoint, &s_vars, params, (int)height, 0, 32);
    return 0;
}

int MP_calcPixelmanualbwpoint(unsigned int width, unsigned int height, unsigned short* source,
                              unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    using namespace ManualbwpointRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    // Without its table the driver would report success having done nothing.
    if (!MP_EffectScratch(65536, 2, 1) || MP_calcPrepareGeometry(w, h, Shapes, params) != 0)
        return -1;
    params->lummin = params->p[BlackPoint][0] * 0.499f;
    params->lummax = 0.499f * params->p[WhitePoint][0] + 0.501f;
    return runStretch(w, h, source, destination, params, 2, 3, MP_Task_calcPixelmanualbwpoint,
                      MP_Task_calcPixelmanualbwpointReduced);
}

int MP_calcPixelautomaticbwpoint(unsigned int width, unsigned int height, unsigned short* source,
                                 unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    if (!MP_EffectScratch(65536, 2, 1) || MP_calcPrepareGeometry(w, h, AutomaticbwpointRows::Shapes, params) != 0)
        return -1;
    return runStretch(w, h, source, destination, params, 0, 1, MP_Task_calcPixelautomaticbwpoint,
                      MP_Task_calcPixelautomaticbwpointReduced);
}

int MP_calcPixelManualRGBpoint(unsigned int width, unsigned int height, unsigned short* source,
                               unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    using namespace ManualRGBpointRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    uint16_t* tables = static_cast<uint16_t*>(MP_EffectScratch(3 * 65536, 2, 1));
    if (!tables || MP_calcPrepareGeometry(w, h, Shapes, params) != 0)
        return -1;
    s_vars.level_table = tables;
    static constexpr Row kDark[3] = {DarkRed, DarkGreen, DarkBlue};
    static constexpr Row kLight[3] = {LightRed, LightGreen, LightBlue};
    for (int c = 0; c < 3; ++c) {
        params->lummin = 0.499f * params->p[kDark[c]][0];
        params->lummax = 0.501f + 0.499f * params->p[kLight[c]][0];
        fillLevelTable(tables + (size_t)c * 65536, params, MP_TaskPre1_calcPixelManualRGBpoint);
    }
    const bool full = MP_EffectFullPassNeeded(params, Layer);
    setFrame(w, h, source, destination, params, Layer, Shapes);
    MP_EffectGroupPass(full ? MP_Task_calcPixelManualRGBpoint : MP_Task_calcPixelManualRGBpointReduced, &s_vars,
                       params, h);
    return 0;
}

int MP_calcPixelpercentbwpoint(unsigned int width, unsigned int height, unsigned short* source,
                               unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    using namespace PercentbwpointRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0)
        return -1;
    std::vector<uint64_t> cumulative(65536, 0);
    const int64_t wr = (int)(16383.0f * params->lumr), wg = (int)(16383.0f * params->lumg),
                  wb = (int)(16383.0f * params->lumb);
    const size_t n = (size_t)w * (size_t)h;
    for (size_t i = 0; i < n; ++i) {
        const uint16_t* px = source + i * 3;
        const int64_t l = (wr * px[0] + wg * px[1] + wb * px[2]) >> 14;
        ++cumulative[(size_t)std::clamp<int64_t>(l, 0, 65535)];
    }
    for (int i = 1; i < 65536; ++i)
        cumulative[i] += cumulative[i - 1];
    const auto& p = params->p;
    const float N = (float)n;
    const float s4 = p[Shadows][0] * p[Shadows][0] * p[Shadows][0] * p[Shadows][0];
    // A target beyond the pixel count (single-precision rounding of a large
    // N) would find no level: it is capped so the last level is found.
    const uint64_t cap = (uint64_t)n;
    const uint64_t targets[3] = {
        std::min<uint64_t>(cap, (uint64_t)(int64_t)(s4 * 0.33f * N)),
        std::min<uint64_t>(cap, (uint64_t)(int64_t)(((1.0f - p[Midtones][0]) * 0.33f + 0.335f) * N)),
        std::min<uint64_t>(cap, (uint64_t)(int64_t)((0.33f * std::pow(p[Highlights][0], 0.25f) + 0.67f) * N))};
    float levels[3];
    for (int t = 0; t < 3; ++t) {
        const auto it = std::lower_bound(cumulative.begin(), cumulative.end(), targets[t]);
        const int level = it == cumulative.end() ? -1 : (int)(it - cumulative.begin());
        levels[t] = (float)level * 1.52587890625e-05f;
    }
    s_vars.shadow_level = levels[0];
    s_vars.mid_level = levels[1];
    s_vars.light_level = levels[2];
    const bool full = MP_EffectFullPassNeeded(params, Layer);
    setFrame(w, h, source, destination, params, Layer, Shapes);
    MP_EffectGroupPass(full ? MP_Task_calcPixelpercentbwpoint : MP_Task_calcPixelpercentbwpointReduced, &s_vars,
                       params, h);
    return 0;
}

int MP_calcPixelWeighedBW(unsigned int width, unsigned int height, unsigned short* source,
                          unsigned short* destination, unsigned int sbpp, unsigned int dbpp, MP_Params* params)
{
    using namespace WeighedBWRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    // A table per thread (at least eight), and several bands per table: a
    // band is small, so a thread slowed by other work holds up the count only
    // briefly. The counts are whole numbers, so any split gives the same sums.
    // A picture with more samples than a table entry can count keeps a table
    // per band, as many bands as tables.
    const int tables = std::max(8, MP_UI_GetIdealThreadCount());
    const bool shared = 3 * (uint64_t)w * (uint64_t)h <= (uint64_t)UINT32_MAX;
    const int bands = shared ? 4 * tables : tables;
    uint32_t* histograms = static_cast<uint32_t*>(MP_EffectAlloc(tables, 65536, sizeof(uint32_t)));
    if (!histograms)
        return -1;
    HistogramTables pool(tables);
    if (!shared)
        std::fill(pool.used.begin(), pool.used.end(), 1);  // every band clears its own
    s_vars.f.width = w;
    s_vars.f.height = h;
    s_vars.f.source = source;
    s_vars.histogram_tables = histograms;
    s_vars.histogram_pool = shared ? &pool : nullptr;
    TaskFuncParams tp = TaskFuncParams{};
    tp.params = params;
    tp.vars = &s_vars;
    int from = 0;
    for (int k = 0; k < bands; ++k) {
        const int to = k == bands - 1 ? h : std::min(h, (int)((float)(k + 1) / (float)bands * (float)h));
        tp.first = from;
        tp.end = to;
        tp.index = k;
        tp.count = bands;
        C_AddTask(MP_Taskpre_calcPixelWeighedBW, tp);
        from = to;
    }
    C_WaitTasks();
    s_vars.histogram_pool = nullptr;
    if (MP_EffectCancelPending()) {  // the tables were not all counted
        std::free(histograms);
        return 0;
    }
    // Tables no band took were never cleared: they count nothing.
    std::vector<const uint32_t*> counted;
    for (int t = 0; t < tables; ++t)
        if (pool.used[(size_t)t])
            counted.push_back(histograms + (size_t)t * 65536);
    std::vector<uint64_t> cumulative(65536);
    uint64_t running = 0;
    for (int j = 0; j < 65536; ++j) {
        for (const uint32_t* table : counted)
            running += table[j];
        cumulative[j] = running;
    }
    const float total = (float)(3.0 * (double)w * (double)h);
    const float s = params->p[Spread][0];
    const float u = 0.25f * (s * s) + 0.001f;
    float black = 0.0f, white = 1.0f;
    // The shares grow with j (the counts add up, and converting and dividing
    // keep their order), so the levels at or below u end at the first one
    // above it.
    for (int j = 0; j < 65536; ++j) {
        if ((float)cumulative[j] / total > u)
            break;
        black = (float)j / 65535.0f;
    }
    for (int j = 0; j < 65536; ++j)
        if ((float)cumulative[j] / total > 1.0f - u / 4.0f) {
            white = (float)j / 65535.0f;
            break;
        }
    C_AddMessage(_category, 0.5f * _progressdelta + _progressstart);

    int result = 0;
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0) {
        result = -1;
    } else {
        params->lummin = black;
        params->lummax = white;
        if (!MP_EffectFullPassNeeded(params, Layer)) {
            result = MP_calcPixelbwpoint(width, height, source, destination, sbpp, dbpp, params);
        } else {
            uint16_t* scratch = MP_EffectAllocPicture(w, h, dbpp);
            if (!scratch) {
                result = -1;
            } else {
                result = MP_calcPixelbwpoint(width, height, source, scratch, sbpp, dbpp, params);
                if (result == 0)
                    MP_EffectMergeOrCopy(w, h, source, destination, scratch, params, Layer, Shapes,
                                         MP_Task_calcPixelWeighedBW);
                std::free(scratch);
            }
        }
    }
    C_AddMessage(_category, _progressstart + _progressdelta);
    std::free(histograms);
    return result;
}

int MP_calcPixelWeighedRGB(unsigned int width, unsigned int height, unsigned short* source,
                           unsigned short* destination, unsigned int, unsigned int dbpp, MP_Params* params)
{
    using namespace WeighedRGBRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    uint16_t* scratch = MP_EffectAllocPicture(w, h, dbpp);
    if (!scratch)
        return -1;
    const size_t n = (size_t)w * (size_t)h;
    // The three channel histograms in one read of the picture; the row passes
    // write the scratch picture only, so counting first changes nothing.
    std::vector<uint64_t> histograms(3 * 65536, 0);
    for (size_t i = 0; i < n; ++i) {
        const uint16_t* px = source + i * 3;
        ++histograms[px[0]];
        ++histograms[65536 + px[1]];
        ++histograms[131072 + px[2]];
    }
    for (int c = 0; c < 3; ++c) {
        static constexpr Row kSpreads[3] = {Spread1, Spread2, Spread3};
        const float u = 0.25f * std::pow(params->p[kSpreads[c]][0], 1.5f) + 0.0001f;
        uint64_t* cumulative = histograms.data() + (size_t)c * 65536;
        for (int j = 1; j < 65536; ++j)
            cumulative[j] += cumulative[j - 1];
        float black = 0.0f;
        for (int j = 0; j < 65536; ++j)
            if ((float)cumulative[j] / (float)n <= u)
                black = (float)j / 65535.0f;
        s_vars.f.width = w;
        s_vars.f.height = h;
        s_vars.f.source = source;
        s_vars.f.destination = scratch;
        s_vars.channel = c;
        s_vars.black_point = black;
        s_vars.spread_gain = (1.0f - black) > 0.0f ? 1.0f / (1.0f - black) : 1.0f;
        MP_EffectGroupPass(MP_TaskPre_calcPixelWeighedRGB, &s_vars, params, h);
    }
    C_AddMessage(_category, 0.5f * _progressdelta + _progressstart);
    int result = 0;
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0)
        result = -1;
    else
        MP_EffectMergeOrCopy(w, h, source, destination, scratch, params, Layer, Shapes, MP_Task_calcPixelWeighedRGB);
    C_AddMessage(_category, _progressstart + _progressdelta);
    std::free(scratch);
    return result;
}
