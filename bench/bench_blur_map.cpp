// The weight-map smoothing of a merge on its own: one 6000 x 4000 16-bit map,
// blurred in place with the radius of the merge benchmark (kernel size 532) in
// one pass (as the merge benchmark runs) and in two, through the buffered
// driver (across into the scratch buffer, then down back into the map) and
// through the map driver (in place: on one thread across on the way down the
// columns; on all threads, this K being long against a band's width, across in
// row bands and down in column bands), on one thread and on all of them.
// The scratch buffer stays allocated between iterations, as it does from the
// second map of a merge on. "MPix/s": megapixels of map per second;
// "cpu_ms": CPU time of the whole process (every thread) per blur, a figure
// that other load on the machine disturbs far less than the wall clock.
#include <benchmark/benchmark.h>

#include <QThread>

#include <cstdint>
#include <ctime>
#include <vector>

#include "core/MP_calc.h"
#include "blocks/MP_calc_blur.h"

namespace {

double ProcessCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return (double)t.tv_sec * 1e3 + (double)t.tv_nsec * 1e-6;
}

// A weight map of a rising ramp across with noise; `h` carries the noise on
// from map to map.
void fillMap(std::vector<uint16_t>& map, int width, uint32_t& h)
{
    for (size_t i = 0; i < map.size(); ++i) {
        h = h * 1664525u + 1013904223u;
        map[i] = (uint16_t)((h >> 18) + (i % (size_t)width) * 8);
    }
}

void BM_BlurWeightMap(benchmark::State& state)
{
    // The full-size map of the merge benchmark, or its preview (1224 x 816,
    // where the merge's radius comes to 108).
    const bool preview = state.range(3) != 0;
    const int kW = preview ? 1224 : 6000, kH = preview ? 816 : 4000;
    const bool mapDriver = state.range(0) != 0;
    const int passes = (int)state.range(1);
    const int threads = state.range(2) > 0 ? (int)state.range(2) : QThread::idealThreadCount();
    const int size = preview ? 108 : 532;
    MP_UI_SetIdealThreadCount(threads);
    std::vector<uint16_t> map((size_t)kW * kH);
    uint32_t h = 777;
    fillMap(map, kW, h);
    const double cpu0 = ProcessCpuMs();
    for (auto _ : state) {
        const int rc = mapDriver ? MP_MT_BlurUnsignedShortMapInPlace(size, passes, kW, kH, map.data())
                                 : MP_MT_BlurUnsignedShortBufferKernelSizeNoAlloc(size, passes, kW, kH, map.data(),
                                                                                  map.data(), 2, 2);
        benchmark::DoNotOptimize(rc);
        benchmark::ClobberMemory();
    }
    const double cpu = ProcessCpuMs() - cpu0;
    MP_ClearBuffer();
    state.counters["cpu_ms"] = state.iterations() > 0 ? cpu / (double)state.iterations() : 0.0;
    state.counters["threads"] = threads;
    state.counters["MPix/s"] =
        benchmark::Counter((double)kW * kH * 1e-6, benchmark::Counter::kIsIterationInvariantRate);
}

// The merge's smoothing of its weight maps after the normalisation has blurred
// them across: `count` full-size maps down together (one pass), on all threads,
// as the merge benchmark's five and nine exposures have them.
void BM_BlurWeightMapsDown(benchmark::State& state)
{
    const int kW = 6000, kH = 4000, count = (int)state.range(0);
    MP_UI_SetIdealThreadCount(QThread::idealThreadCount());
    std::vector<std::vector<uint16_t>> maps((size_t)count, std::vector<uint16_t>((size_t)kW * kH));
    uint32_t h = 777;
    for (auto& map : maps)
        fillMap(map, kW, h);
    std::vector<uint16_t*> pointers;
    for (auto& map : maps)
        pointers.push_back(map.data());
    const double cpu0 = ProcessCpuMs();
    for (auto _ : state) {
        const int rc = MP_MT_BlurUnsignedShortMapsInPlace(532, 1, kW, kH, pointers.data(), count, true);
        benchmark::DoNotOptimize(rc);
        benchmark::ClobberMemory();
    }
    const double cpu = ProcessCpuMs() - cpu0;
    MP_ClearBuffer();
    state.counters["cpu_ms"] = state.iterations() > 0 ? cpu / (double)state.iterations() : 0.0;
    state.counters["maps"] = count;
}
BENCHMARK(BM_BlurWeightMapsDown)->Arg(5)->Arg(9)->Iterations(6)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

// (map driver?, passes, threads with 0 = all of the machine's, preview size?)
BENCHMARK(BM_BlurWeightMap)
    ->Args({0, 1, 1, 0})
    ->Args({1, 1, 1, 0})
    ->Args({0, 1, 0, 0})
    ->Args({1, 1, 0, 0})
    ->Args({0, 2, 1, 0})
    ->Args({1, 2, 1, 0})
    ->Args({0, 2, 0, 0})
    ->Args({1, 2, 0, 0})
    ->Args({1, 1, 1, 1})
    ->Args({1, 1, 0, 1})

    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
