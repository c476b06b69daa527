// Throughput of the project-buffer rearrangement per flag set (one call each
// way on a copy), in megapixels per second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "blocks/MP_calc_compress.h"

namespace {

// Fills a picture with reproducible noise and times converting a copy to the compressed
// arrangement and back, in place.
void BM_CompressRoundTrip(benchmark::State& state)
{
    const int flags = (int)state.range(0);
    const int w = (int)state.range(1), h = (int)state.range(2);
    std::vector<uint16_t> src((size_t)w * h * 3);
    uint32_t x = 12345;
    for (auto& v : src) {
        x = x * 1664525u + 1013904223u;
        // 14 random bits plus 20000 give 20000 to 36383, so no sample overflows.
        v = (uint16_t)((x >> 16) & 0x3FFF) + 20000;
    }
    std::vector<uint16_t> work(src.size());
    for (auto _ : state) {
        // This copy is part of the measured time; the sizes match, so it allocates nothing.
        work = src;
        MP_UI_ConvertToCompress(work.data(), w, h, flags);
        MP_UI_ConvertFromCompress(work.data(), w, h, flags);
        benchmark::DoNotOptimize(work.data());
    }
    // Pixels count once per round trip: 1000 x 1000 in 10 ms gives 100.
    state.counters["MPix/s"] =
        benchmark::Counter((double)w * h * 1e-6, benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

BENCHMARK(BM_CompressRoundTrip)
    ->ArgsProduct({{1, 3, 4, 8}, {1000}, {1000}})
    ->Args({8, 6000, 4000})
    ->Args({3, 6000, 4000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
