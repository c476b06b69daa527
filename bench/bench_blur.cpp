// Box blur throughput: 16-bit RGB, kernel size 50 over two passes, in place,
// at 1 and 24 megapixels, on one thread and on all of them. The counter
// "MPix/s" is megapixels blurred per second (both passes, both directions).
// The four-pass blur of Gauss smoothing from a source into a picture, in
// cache-sized tiles and picture-wide side by side ("ns_per_px").
#include <benchmark/benchmark.h>

#include <QThread>
#include <QThreadPool>

#include <cstdint>
#include <vector>

#include "blocks/MP_calc_blur_tiles.h"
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

// Args: width, height, size (four passes of K = size / 4; Gauss smoothing's
// default at that size), threads (0 = all), tiles (1) or picture-wide (0).
// Repeated, the working memory is the same as a preview's next run finds.
void BM_BlurRGB16FourPassesFrom(benchmark::State& state)
{
    const int width = (int)state.range(0), height = (int)state.range(1), size = (int)state.range(2);
    const int threads = state.range(3) > 0 ? (int)state.range(3) : QThread::idealThreadCount();
    // No working memory for a tile: the picture-wide way.
    const uint64_t saved = MP_BlurTileBytes(0);
    if (state.range(4))
        MP_BlurTileBytes(saved);
    MP_UI_SetIdealThreadCount(threads);
    // Tiles are queued one by one: the pool, too, is held to the thread count.
    const int pool = QThreadPool::globalInstance()->maxThreadCount();
    QThreadPool::globalInstance()->setMaxThreadCount(threads);
    std::vector<uint16_t> src((size_t)width * height * 3), out(src.size(), 1);
    uint32_t h = 777;
    for (auto& v : src) {
        h = h * 1664525u + 1013904223u;
        v = (uint16_t)(h >> 16);
    }
    for (auto _ : state) {
        int rc = MP_MT_BlurUnsignedShort3InPlaceFrom(size, 4, width, height, src.data(), out.data());
        benchmark::DoNotOptimize(rc);
        benchmark::ClobberMemory();
    }
    MP_BlurTileBytes(saved);
    QThreadPool::globalInstance()->setMaxThreadCount(pool);
    state.counters["threads"] = threads;
    state.counters["ns_per_px"] = benchmark::Counter((double)width * height * 1e-9,
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_BlurRGB16FourPassesFrom)
    ->ArgNames({"w", "h", "size", "threads", "tiles"})
    ->ArgsProduct({{1000}, {1000}, {24}, {1, 0}, {1, 0}})
    ->ArgsProduct({{6000}, {4000}, {96}, {1, 0}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// (width, height, threads; 0 = all of the machine's)
BENCHMARK(BM_BlurRGB16Size50TwoPasses)
    ->Args({1000, 1000, 1})
    ->Args({1000, 1000, 0})
    ->Args({6000, 4000, 1})
    ->Args({6000, 4000, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
