// Layer blend: one layer pass (soft light at 75 % opacity, and the mask-free
// normal mode at 60 %) over a 24-megapixel 16-bit RGB picture, in megapixels
// per second, on one thread and on all threads.
#include <benchmark/benchmark.h>

#include <QThread>
#include <QThreadPool>

#include <cstdint>
#include <vector>

#include "core/MP_calccl.h"

namespace {

constexpr int kWidth = 6000, kHeight = 4000;

struct Pictures {
    std::vector<uint16_t> source, effect, destination;
    Pictures() : source((size_t)kWidth * kHeight * 3), effect(source.size()), destination(source.size())
    {
        // A photo-like picture: smooth gradients with fine grain, and an
        // effect that differs from it by a smooth shift.
        uint32_t h = 12345;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                for (int c = 0; c < 3; ++c) {
                    h = h * 1664525u + 1013904223u;
                    const size_t i = ((size_t)y * kWidth + x) * 3 + c;
                    const int base = (x * 11 + y * 7 + c * 9000) % 60000;
                    source[i] = (uint16_t)(base + (int)(h >> 26));
                    effect[i] = (uint16_t)((base * 3 / 4 + y * 2 + (int)((h >> 10) & 63)) % 65536);
                }
    }
};

Pictures& pictures()
{
    static Pictures p;
    return p;
}

void BM_LayerPass24MP(benchmark::State& state)
{
    const int threads = state.range(0) > 0 ? (int)state.range(0) : QThread::idealThreadCount();
    const int mode = (int)state.range(1);
    const float opacity = (float)state.range(2) * 0.01f;
    // The band count follows the ideal thread count; the pool's own limit
    // makes the one-thread figure really use one thread.
    MP_UI_SetIdealThreadCount(threads);
    QThreadPool* pool = QThreadPool::globalInstance();
    const int savedMax = pool->maxThreadCount();
    pool->setMaxThreadCount(threads);
    Pictures& pics = pictures();
    MP_Params params{};
    for (auto _ : state) {
        MP_calcLayerPass(kWidth, kHeight, pics.source.data(), pics.effect.data(), pics.destination.data(), 6, 6,
                         mode, opacity, &params);
        benchmark::DoNotOptimize(pics.destination.data());
        benchmark::ClobberMemory();
    }
    pool->setMaxThreadCount(savedMax);
    state.counters["threads"] = threads;
    state.counters["MP_per_s"] = benchmark::Counter((double)kWidth * kHeight * 1e-6,
                                                    benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

// Args: threads (0 = all), blend mode, opacity in percent.
BENCHMARK(BM_LayerPass24MP)
    ->Args({1, 12, 75})
    ->Args({0, 12, 75})
    ->Args({1, 0, 60})
    ->Args({0, 0, 60})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
