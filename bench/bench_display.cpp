// Display conversion throughput: 16-bit RGB to ARGB words, in megapixels per
// second, for a 1 and a 24 megapixel picture on one thread and on all.
#include <benchmark/benchmark.h>

#include <QThread>

#include <cstdint>
#include <vector>

#include "core/MP_calc.h"

namespace {

struct Size {
    int w, h;
};

Size sizeFor(int megapixels) { return megapixels == 24 ? Size{6000, 4000} : Size{1200, 834}; }

void BM_ConvertRGB48toARGB8888(benchmark::State& state)
{
    const Size s = sizeFor((int)state.range(0));
    const int threads = state.range(1) > 0 ? (int)state.range(1) : QThread::idealThreadCount();
    MP_UI_SetIdealThreadCount(threads);
    std::vector<uint16_t> src((size_t)s.w * s.h * 3);
    for (size_t i = 0; i < src.size(); ++i)
        src[i] = (uint16_t)(i * 2654435761u >> 7);
    std::vector<uint32_t> dst((size_t)s.w * s.h);
    for (auto _ : state) {
        MP_UI_ConvertRGB48toARGB8888(s.w, s.h, src.data(), dst.data());
        benchmark::DoNotOptimize(dst.data());
    }
    state.counters["threads"] = threads;
    state.counters["MP/s"] =
        benchmark::Counter((double)s.w * s.h * 1e-6, benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

// Arguments: megapixels, threads (0 = the machine's ideal thread count).
BENCHMARK(BM_ConvertRGB48toARGB8888)
    ->Args({1, 1})
    ->Args({1, 0})
    ->Args({24, 1})
    ->Args({24, 0})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
