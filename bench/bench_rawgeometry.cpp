// The geometry step of the RAW adjustment chain on a 24-megapixel 16-bit
// picture: one thread against all threads, with and without the automatic
// fit, in milliseconds and nanoseconds per pixel.
#include <benchmark/benchmark.h>

#include <QThread>
#include <QThreadPool>

#include "EffectBenchPicture.h"
#include "core/MP_calc.h"
#include "effects/geometry/MP_geometry_drivers.h"

namespace {

using benchfx::kH;
using benchfx::kW;

// Lens, perspective and rotation off their neutral positions, so every
// step of the mapping runs.
MP_Params rawGeometryParams(bool autofit)
{
    MP_Params p{};
    p.width = kW;
    p.height = kH;
    p.p[0][0] = 0.6f;
    p.p[1][0] = 0.55f;
    p.p[2][0] = 0.45f;
    p.p[3][0] = 0.52f;
    p.p[4][0] = 0.0f;
    p.p[5][0] = 0.5f;
    p.p[6][0] = 0.5f;
    p.p[6][1] = 0.5f;
    p.p[7][0] = 0.5f;
    p.p[7][1] = 0.5f;
    p.p[8][0] = autofit ? 1.0f : 0.0f;
    return p;
}

// Args: threads (0 = all), automatic fit.
void BM_RawGeometry(benchmark::State& state)
{
    const int threads = state.range(0) > 0 ? (int)state.range(0) : QThread::idealThreadCount();
    const bool autofit = state.range(1) != 0;
    MP_UI_SetIdealThreadCount(threads);
    MP_UI_SetIsCalculatingCancelRequest(0);
    QThreadPool* pool = QThreadPool::globalInstance();
    const int savedMax = pool->maxThreadCount();
    pool->setMaxThreadCount(threads);
    benchfx::Pictures& pics = benchfx::pictures();
    for (auto _ : state) {
        MP_Params p = rawGeometryParams(autofit);
        if (MP_calcPixelRAWGeometry(kW, kH, pics.source.data(), pics.destination.data(), 6, 6, &p) != 0)
            state.SkipWithError("driver failed");
        benchmark::DoNotOptimize(pics.destination.data());
        benchmark::ClobberMemory();
    }
    pool->setMaxThreadCount(savedMax);
    state.counters["threads"] = threads;
    state.counters["ns_per_px"] = benchmark::Counter((double)kW * kH * 1e-9, benchmark::Counter::kIsIterationInvariantRate |
                                                                                  benchmark::Counter::kInvert);
}
BENCHMARK(BM_RawGeometry)
    ->ArgNames({"threads", "autofit"})
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

}  // namespace
