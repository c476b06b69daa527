#include "effects/geometry/MP_geometry.h"

#include <cmath>
#include <cstring>
#include <vector>

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

#include "core/MP_calc.h"
#include "core/kernelthreads.h"

void MP_geoFillSine(float* table, int first, int end)
{
    for (int k = first; k < end; ++k)
        table[k] = std::sin(6.2831855f * (float)k / 65535.0f);
}

uint16_t* MP_geoScratch(int width, int height, unsigned int dbpp)
{
    return static_cast<uint16_t*>(MP_EffectScratch(width, height, dbpp < 6u ? 6 : (int64_t)dbpp));
}

void MP_geoColumnPass(MP_TaskFunc fn, void* vars, MP_Params* params, int width, int height, int reportEvery)
{
    int n = MP_UI_GetIdealThreadCount();
    if (n < 1)
        n = 1;
    const int S = MP_BandGroupCount(height, n);
    TaskFuncParams tp{};
    tp.params = params;
    tp.vars = vars;
    tp.first = 0;
    tp.end = height;
    int start = 0;
    for (int i = 0; i < S; ++i) {
        for (int j = 1; j <= n; ++j) {
            const int end = MP_BandGroupedEnd(i, S, j, n, width);
            tp.xFirst = start;
            tp.xEnd = end > start ? end : start;
            tp.index = i * n + j - 1;
            tp.count = S * n;
            C_AddTask(fn, tp);
            if (end > start)
                start = end;
        }
        C_WaitTasks();
        if (reportEvery > 0 && i % reportEvery == 0 && width > 0)
            C_AddMessage(_category, _progressstart + ((float)start / (float)width) * _progressdelta);
    }
}

namespace {

struct CopyVars {
    uint16_t* destination;
    const uint16_t* scratch;
    size_t rowValues;
    unsigned char* done;  // one flag per band
};
CopyVars s_copy;

// A band of the result into the destination. Large bands bypass the cache
// on the way out: the destination's old contents need not be read first,
// which saves a third of the memory traffic of a copy far larger than the
// caches.
void copyBand(uint16_t* to, const uint16_t* from, size_t values)
{
#if defined(__x86_64__)
    constexpr size_t kStreamFrom = (size_t)1 << 20;
    if (values * sizeof(uint16_t) >= kStreamFrom) {
        const size_t head = ((16u - (reinterpret_cast<uintptr_t>(to) & 15u)) & 15u) / sizeof(uint16_t);
        std::memcpy(to, from, head * sizeof(uint16_t));
        to += head, from += head, values -= head;
        const size_t blocks = values / 32;  // 64 bytes each
        for (size_t i = 0; i < blocks; ++i, to += 32, from += 32) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 8));
            const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 16));
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 24));
            _mm_stream_si128(reinterpret_cast<__m128i*>(to), a);
            _mm_stream_si128(reinterpret_cast<__m128i*>(to + 8), b);
            _mm_stream_si128(reinterpret_cast<__m128i*>(to + 16), c);
            _mm_stream_si128(reinterpret_cast<__m128i*>(to + 24), d);
        }
        _mm_sfence();
        values -= blocks * 32;
    }
#endif
    std::memcpy(to, from, values * sizeof(uint16_t));
}

void MP_Task_geoCopyResult(TaskFuncParams tp)
{
    MP_CleanVectorState();
    const CopyVars& v = *(const CopyVars*)tp.vars;
    const size_t from = (size_t)tp.first * v.rowValues, to = (size_t)tp.end * v.rowValues;
    if (to > from)
        copyBand(v.destination + from, v.scratch + from, to - from);
    v.done[tp.index] = 1;
}

}  // namespace

bool MP_geoCopyResult(uint16_t* destination, const uint16_t* scratch, int width, int height)
{
    const int n = MP_UI_GetIdealThreadCount();
    if (!destination || !scratch || width <= 0 || n <= 1 || height < 2 * n)
        return MP_EffectCopyResult(destination, scratch, width, height);
    const uintptr_t bytes = (uintptr_t)width * (uintptr_t)height * 6u;
    const uintptr_t d = reinterpret_cast<uintptr_t>(destination), s = reinterpret_cast<uintptr_t>(scratch);
    if (!(d + bytes <= s || s + bytes <= d))
        return MP_EffectCopyResult(destination, scratch, width, height);
    if (MP_EffectCancelPending())
        return false;
    // A band a cancel arriving meanwhile kept from being queued is copied
    // here after the wait: the destination gets the whole picture or, when
    // the cancel came first, nothing.
    std::vector<unsigned char> done((size_t)n, 0);
    s_copy = CopyVars{destination, scratch, (size_t)width * 3u, done.data()};
    TaskFuncParams tp{};
    tp.vars = &s_copy;
    int start = 0;
    for (int i = 1; i <= n; ++i) {
        const int end = MP_BandPlainEnd(i, n, height);
        tp.first = start;
        tp.end = end;
        tp.index = i - 1;
        tp.count = n;
        C_AddTask(MP_Task_geoCopyResult, tp);
        start = end;
    }
    C_WaitTasks();
    start = 0;
    for (int i = 1; i <= n; ++i) {
        const int end = MP_BandPlainEnd(i, n, height);
        if (!done[(size_t)i - 1] && end > start)
            std::memcpy(destination + (size_t)start * (size_t)width * 3u, scratch + (size_t)start * (size_t)width * 3u,
                        (size_t)(end - start) * (size_t)width * 3u * sizeof(uint16_t));
        start = end;
    }
    return true;
}

int MP_geoRunPlan(const MP_GeoPlan& plan, MP_EffectFrameVars& frame, void* vars, int width, int height,
                  const uint16_t* source, uint16_t* destination, unsigned int dbpp, MP_Params* params)
{
    uint16_t* scratch = MP_geoScratch(width, height, dbpp);
    if (!scratch)
        return -1;
    if (MP_calcPrepareGeometry(width, height, plan.geometryRow, params) != 0)
        return -1;
    frame.width = width;
    frame.height = height;
    frame.source = source;
    frame.destination = scratch;
    frame.geometry_row = plan.geometryRow;
    MP_EffectSetBlend(frame, params, plan.blendRow);
    if (plan.pre)
        MP_EffectTablePass(plan.pre, vars, params);
    const bool full = !plan.reduced || MP_EffectFullPassNeeded(params, plan.blendRow);
    // Queued at once only while the pass cannot read what it writes.
    const uintptr_t bytes = (uintptr_t)width * (uintptr_t)height * 6u;
    const uintptr_t from = reinterpret_cast<uintptr_t>(source), to = reinterpret_cast<uintptr_t>(scratch);
    if (plan.pipelined && (from + bytes <= to || to + bytes <= from))
        MP_EffectPipelinedPass(full ? plan.full : plan.reduced, vars, params, height, plan.cadence);
    else
        MP_EffectMainPass(full ? plan.full : plan.reduced, vars, params, height, plan.cadence);
    MP_geoCopyResult(destination, scratch, width, height);
    return 0;
}
