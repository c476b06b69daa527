// Panorama viewer frames: a 1536 x 768 perspective view of an 8000 x 4000
// result, rendered into the engine's scratch buffer and wrapped as a
// picture, as the viewer does per frame; one thread and all cores.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QThread>

#include <cstdint>
#include <vector>

#include "core/MP_calc.h"
#include "views/MP_calc_panorama.h"

namespace {

void BM_ViewerPanoramaFrame(benchmark::State& state)
{
    const int threads = state.range(0) > 0 ? (int)state.range(0) : QThread::idealThreadCount();
    MP_UI_SetIdealThreadCount(threads);
    const int pw = 8000, ph = 4000, W = 1536, H = 768;
    std::vector<uint16_t> panorama((size_t)pw * ph * 3);
    for (size_t i = 0; i < panorama.size(); ++i)
        panorama[i] = (uint16_t)(i * 2654435761u >> 9);
    float yaw = -1.57f;
    for (auto _ : state) {
        auto* frame = static_cast<unsigned int*>(MP_UpdateBuffer((size_t)W * H * 4));
        MP_MT_CalcPanoramaView(W, H, W, pw, ph, panorama.data(), yaw, 0.1f, 1.2f, frame);
        QImage image(reinterpret_cast<uchar*>(frame), W, H, W * 4, QImage::Format_RGB32);
        benchmark::DoNotOptimize(image.constBits());
        yaw += 0.003f;
    }
    state.counters["threads"] = threads;
    state.counters["frames/s"] = benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

// Argument: threads (0 = the machine's ideal thread count).
BENCHMARK(BM_ViewerPanoramaFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
