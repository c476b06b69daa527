// The overlay drivers (vignette and projection, motifs, flags and film
// frames, light overlays, bubbles and snow, dust) on a 6000 x 4000 16-bit
// picture at their catalogue defaults with the generated textures, on one
// thread and on all threads, in nanoseconds per pixel; and the floor of a
// driver that copies the picture into a separate destination.
#include <benchmark/benchmark.h>

#include <QThread>
#include <QThreadPool>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "../tests/engine/effects/texture/OverlayTestUtil.h"
#include "EffectBenchPicture.h"
#include "core/MP_math.h"
#include "core/MP_settings.h"
#include "core/kernelthreads.h"
#include "effects/frame/MP_effect_frame.h"

namespace {

using benchfx::kH;
using benchfx::kW;

// Args: driver index, threads (0 = all).
void BM_TextureOverlay(benchmark::State& state)
{
    MP_InitLookupTables();
    const ovtest::Driver& d = ovtest::drivers()[(size_t)state.range(0)];
    const int threads = state.range(1) > 0 ? (int)state.range(1) : QThread::idealThreadCount();
    MP_UI_SetIdealThreadCount(threads);
    MP_UI_SetPanoramaMode(0);
    QThreadPool* pool = QThreadPool::globalInstance();
    const int savedMax = pool->maxThreadCount();
    pool->setMaxThreadCount(threads);
    if (d.particles)
        ovtest::fillSlots(d);
    else
        ovtest::fillSlot(d.firstSlot);
    benchfx::Pictures& pics = benchfx::pictures();
    for (auto _ : state) {
        state.PauseTiming();
        MP_Params p = ovtest::defaults(d.kernel, kW, kH);
        // The particle drivers draw in place: start from the picture each time.
        if (d.particles)
            pics.destination = pics.source;
        state.ResumeTiming();
        const int rc = d.driver(kW, kH, d.particles ? pics.destination.data() : pics.source.data(),
                                pics.destination.data(), 6, 6, &p);
        if (rc != 0)
            state.SkipWithError("driver failed");
        benchmark::DoNotOptimize(pics.destination.data());
        benchmark::ClobberMemory();
    }
    pool->setMaxThreadCount(savedMax);
    state.counters["threads"] = threads;
    state.counters["ns_per_px"] = benchmark::Counter((double)kW * kH * 1e-9, benchmark::Counter::kIsIterationInvariantRate |
                                                                                  benchmark::Counter::kInvert);
}

// The machine's floor for a driver that copies the picture into a separate
// destination: the same copy in row bands through the band scheduler, with
// plain memcpy or past the caches, without any effect.
struct FloorVars {
    uint16_t* destination;
    const uint16_t* source;
    size_t rowValues;
    bool stream;
};
FloorVars s_floor;

void floorBand(TaskFuncParams tp)
{
    const FloorVars& v = *(const FloorVars*)tp.vars;
    const size_t from = (size_t)tp.first * v.rowValues, count = (size_t)(tp.end - tp.first) * v.rowValues;
    if (tp.end <= tp.first)
        return;
    if (v.stream)
        MP_EffectStreamCopy(v.destination + from, v.source + from, count);
    else
        std::memcpy(v.destination + from, v.source + from, count * sizeof(uint16_t));
}

// Args: streaming stores (0/1), threads (0 = all).
void BM_CopyFloor(benchmark::State& state)
{
    const int threads = state.range(1) > 0 ? (int)state.range(1) : QThread::idealThreadCount();
    MP_UI_SetIdealThreadCount(threads);
    QThreadPool* pool = QThreadPool::globalInstance();
    const int savedMax = pool->maxThreadCount();
    pool->setMaxThreadCount(threads);
    benchfx::Pictures& pics = benchfx::pictures();
    s_floor = FloorVars{pics.destination.data(), pics.source.data(), (size_t)kW * 3, state.range(0) != 0};
    for (auto _ : state) {
        TaskFuncParams tp{};
        tp.vars = &s_floor;
        MP_RunPlainPass(floorBand, tp, kH);
        benchmark::DoNotOptimize(pics.destination.data());
        benchmark::ClobberMemory();
    }
    pool->setMaxThreadCount(savedMax);
    state.counters["threads"] = threads;
    state.counters["ns_per_px"] = benchmark::Counter((double)kW * kH * 1e-9, benchmark::Counter::kIsIterationInvariantRate |
                                                                                  benchmark::Counter::kInvert);
}

void registerAll()
{
    {
        auto* b = benchmark::RegisterBenchmark("TextureOverlay/CopyFloor", BM_CopyFloor);
        b->ArgNames({"stream", "threads"});
        for (int64_t stream : {0, 1})
            for (int64_t threads : {1, 0})
                b->Args({stream, threads});
        b->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
    }
    const auto& all = ovtest::drivers();
    for (int i = 0; i < (int)all.size(); ++i) {
        const std::string name = std::string("TextureOverlay/") + ovtest::testName(all[(size_t)i].kernel);
        auto* b = benchmark::RegisterBenchmark(name.c_str(), BM_TextureOverlay);
        b->ArgNames({"driver", "threads"});
        for (int64_t threads : {1, 0})
            b->Args({i, threads});
        b->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
    }
}

const bool s_registered = (registerAll(), true);

}  // namespace
