// Display renderers: the exposure view and the compare view of a 24-megapixel
// picture (6000 x 4000) drawn into a 1600 x 1000 view, on one thread and on
// all, in milliseconds per view.
#include <benchmark/benchmark.h>

#include <QThread>

#include <cstdint>
#include <vector>

#include "core/MP_calc.h"

namespace {

constexpr int kSourceWidth = 6000, kSourceHeight = 4000, kViewWidth = 1600, kViewHeight = 1000;

std::vector<uint16_t> picture(uint32_t seed)
{
    std::vector<uint16_t> px((size_t)kSourceWidth * kSourceHeight * 3);
    uint32_t x = seed;
    for (auto& v : px) {
        x = x * 1664525u + 1013904223u;
        v = (uint16_t)(x >> 16);
    }
    return px;
}

int threadsOf(const benchmark::State& state, int index)
{
    return state.range(index) > 0 ? (int)state.range(index) : QThread::idealThreadCount();
}

// Arguments: display (0 high bytes, 1 HDR gamma, 2 clipping), threads.
void BM_ExposureView(benchmark::State& state)
{
    static const std::vector<uint16_t> source = picture(1);
    const int display = (int)state.range(0);
    const int threads = threadsOf(state, 1);
    MP_UI_SetIdealThreadCount(threads);
    MP_UI_SetHDRGammaValue(2.2f);
    MP_UI_SetLimitPixelMode(display == 2 ? 1 : 0);
    std::vector<uint32_t> view((size_t)kViewWidth * kViewHeight);
    for (auto _ : state) {
        MP_UI_previewColor(source.data(), view.data(), display == 1 ? 1 : 0, kViewWidth, kViewHeight, kViewWidth,
                           kSourceWidth, kSourceHeight, 0, 0, kSourceWidth, kSourceHeight);
        benchmark::DoNotOptimize(view.data());
    }
    MP_UI_SetLimitPixelMode(0);
    state.counters["threads"] = threads;
}

// Arguments: threads. A slanted divider, the range highlight and the HDR gamma
// on the first image: the window's usual picture.
void BM_CompareView(benchmark::State& state)
{
    static const std::vector<uint16_t> first = picture(2), second = picture(3);
    const int threads = threadsOf(state, 0);
    MP_UI_SetIdealThreadCount(threads);
    MP_UI_SetHDRGammaValue(2.2f);
    std::vector<uint32_t> view((size_t)kViewWidth * kViewHeight);
    for (auto _ : state) {
        MP_UI_previewCompareViewLumMode(kViewWidth, kViewHeight, view.data(), kSourceWidth, kSourceHeight,
                                        first.data(), 0.3f, 0.0f, 0.7f, 1.0f, 0.25f, 0.75f, second.data(), 1, 0, 0, 2,
                                        1);
        benchmark::DoNotOptimize(view.data());
    }
    state.counters["threads"] = threads;
}

}  // namespace

// Threads 0 = the machine's ideal thread count.
BENCHMARK(BM_ExposureView)
    ->Args({0, 1})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({1, 0})
    ->Args({2, 1})
    ->Args({2, 0})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompareView)->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);
