// Box blur throughput: 16-bit RGB, kernel size 50 over two passes, in place,
// at 1 and 24 megapixels, on one thread and on all of them. The counter
// "MPix/s" is megapixels blurred per second (both passes, both directions).
#include <benchmark/benchmark.h>

#include <QThread>

#include <cstdint>
#include <vector>

#include "core/MP_calc.h"

namespace {

void BM_BlurRGB16Size50TwoPasses(benchmark::State& state)
{
    const int width = (int)state.range(0), height = (int)state.range(1);
    const int threads = state.range(2) > 0 ? (int)state.range(2) : QThread::idealThreadCount();
    MP_UI_SetIdealThreadCount(threads);
    std::vector<uint16_t> img((size_t)width * height * 3);
    uint32_t h = 12345;
    for (auto& v : img) {
        h = h * 1664525u + 1013904223u;
        v = (uint16_t)(h >> 16);
    }
    for (auto _ : state) {
        int rc = MP_MT_BlurUnsignedShort3BufferKernelSize(50, 2, width, height, img.data(), img.data(), 6, 6);
        benchmark::DoNotOptimize(rc);
        benchmark::ClobberMemory();
    }
    state.counters["threads"] = threads;
    state.counters["MPix/s"] = benchmark::Counter((double)width * height * 1e-6,
                                                  benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

// (width, height, threads; 0 = all of the machine's)
BENCHMARK(BM_BlurRGB16Size50TwoPasses)
    ->Args({1000, 1000, 1})
    ->Args({1000, 1000, 0})
    ->Args({6000, 4000, 1})
    ->Args({6000, 4000, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
