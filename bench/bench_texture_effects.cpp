// The bokeh, fog, relief, toning, light and double-exposure drivers on a
// 6000 x 4000 16-bit picture at their catalogue defaults with the generated
// texture of their first slot, on one thread and on all threads, in
// nanoseconds per pixel. The bokehs also report the share of their reduced
// pass (the gather on the reduced copy) in the whole run, taken from the
// time of the progress report that ends it.
#include <benchmark/benchmark.h>

#include <QThread>
#include <QThreadPool>

#include <chrono>
#include <string>
#include <vector>

#include "EffectBenchPicture.h"
#include "TextureReference.h"
#include "core/MP_calc.h"
#include "core/MP_math.h"

namespace {

using benchfx::kH;
using benchfx::kW;
using Clock = std::chrono::steady_clock;

Clock::time_point s_reducedEnd;
bool s_reducedDone = false;

// The bokeh's gather reports its stripes first, up to the whole share; the
// first report reaching it ends the reduced pass.
void bokehProgress(int, float progress)
{
    if (!s_reducedDone && progress >= 0.999f) {
        s_reducedDone = true;
        s_reducedEnd = Clock::now();
    }
}

// Args: driver index, threads (0 = all).
void BM_Texture(benchmark::State& state)
{
    MP_InitLookupTables();
    const texref::Driver& d = texref::drivers()[(size_t)state.range(0)];
    const int threads = state.range(1) > 0 ? (int)state.range(1) : QThread::idealThreadCount();
    MP_UI_SetIdealThreadCount(threads);
    MP_UI_SetPanoramaMode(0);
    QThreadPool* pool = QThreadPool::globalInstance();
    const int savedMax = pool->maxThreadCount();
    pool->setMaxThreadCount(threads);
    texref::install(d.first);
    const bool bokeh = std::string(d.kernel).find("Bokeh") != std::string::npos;
    benchfx::Pictures& pics = benchfx::pictures();
    double share = 0.0;
    int runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        MP_Params p = texref::defaults(d.kernel, kW, kH);
        _category = 0;
        _progressstart = 0.0f;
        _progressdelta = 1.0f;
        s_reducedDone = false;
        if (bokeh)
            C_SetMessageHandler(bokehProgress);
        state.ResumeTiming();
        const Clock::time_point start = Clock::now();
        const int rc = d.driver(kW, kH, pics.source.data(), pics.destination.data(), 6, 6, &p);
        const Clock::time_point end = Clock::now();
        if (rc != 0)
            state.SkipWithError("driver failed");
        benchmark::DoNotOptimize(pics.destination.data());
        benchmark::ClobberMemory();
        if (bokeh && s_reducedDone) {
            share += std::chrono::duration<double>(s_reducedEnd - start).count() /
                     std::chrono::duration<double>(end - start).count();
            ++runs;
        }
        C_SetMessageHandler(nullptr);
    }
    pool->setMaxThreadCount(savedMax);
    MP_UI_FreeTexturesData();
    state.counters["threads"] = threads;
    if (runs > 0)
        state.counters["reduced_share"] = share / runs;
    state.counters["ns_per_px"] = benchmark::Counter((double)kW * kH * 1e-9, benchmark::Counter::kIsIterationInvariantRate |
                                                                                  benchmark::Counter::kInvert);
}

void registerAll()
{
    const std::vector<texref::Driver>& all = texref::drivers();
    for (int i = 0; i < (int)all.size(); ++i) {
        const std::string name = std::string("Texture/") + std::string(all[(size_t)i].kernel).substr(12);
        auto* b = benchmark::RegisterBenchmark(name.c_str(), BM_Texture);
        b->ArgNames({"driver", "threads"});
        for (int64_t threads : {1, 0})
            b->Args({i, threads});
        b->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
    }
}

const bool s_registered = (registerAll(), true);

}  // namespace
