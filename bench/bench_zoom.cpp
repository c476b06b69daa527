// Resampling throughput in source megapixels per second: the bilinear zoom
// (a reduction by 1.5) and the box average (a reduction by 4), threaded
// variants, for a 1 and a 24 megapixel source on one thread and on all.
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

typedef void (*ZoomFn)(const unsigned short*, unsigned short*, int, int, int, int, float, float, float, float,
                       float, float, float, float, float);

void runZoom(benchmark::State& state, ZoomFn fn, float reduction)
{
    const Size s = sizeFor((int)state.range(0));
    const int threads = state.range(1) > 0 ? (int)state.range(1) : QThread::idealThreadCount();
    MP_UI_SetIdealThreadCount(threads);
    std::vector<uint16_t> src((size_t)s.w * s.h * 3);
    for (size_t i = 0; i < src.size(); ++i)
        src[i] = (uint16_t)(i * 2654435761u >> 7);
    const int dw = (int)((float)s.w / reduction), dh = (int)((float)s.h / reduction);
    std::vector<uint16_t> dst((size_t)dw * dh * 3);
    for (auto _ : state) {
        fn(src.data(), dst.data(), 0, 0, 0, 0, (float)dw, (float)dh, (float)dw, (float)s.w, (float)s.h, 0, 0,
           (float)s.w, (float)s.h);
        benchmark::DoNotOptimize(dst.data());
    }
    state.counters["threads"] = threads;
    state.counters["MP/s"] =
        benchmark::Counter((double)s.w * s.h * 1e-6, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_ZoomBilinear(benchmark::State& state) { runZoom(state, MP_MT_zoomPreviewPictureInterpolate, 1.5f); }
void BM_ZoomBox(benchmark::State& state) { runZoom(state, MP_MT_zoomPreviewPictureInterpolateLowQuantize, 4.0f); }

}  // namespace

// Arguments: megapixels, threads (0 = the machine's ideal thread count).
BENCHMARK(BM_ZoomBilinear)->Args({1, 1})->Args({1, 0})->Args({24, 1})->Args({24, 0})->UseRealTime()->Unit(
    benchmark::kMillisecond);
BENCHMARK(BM_ZoomBox)->Args({1, 1})->Args({1, 0})->Args({24, 1})->Args({24, 0})->UseRealTime()->Unit(
    benchmark::kMillisecond);
