// Stacking frames: milliseconds per frame for light frames (decoding,
// alignment onto the first frame, accumulation) and dark frames (decoding and
// accumulation only), with one thread (batches of one, jobs one after
// another, bands on one core) and with every core. Eight 16-bit TIFF frames
// of 3000 x 2000, every frame but the first moved by a few pixels, are
// written once into a temporary folder.
#include <benchmark/benchmark.h>

#include <FreeImage.h>

#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <memory>
#include <vector>

#include "SyntheticScene.h"
#include "align/MP_calc_align.h"
#include "core/MP_calc.h"
#include "core/MP_settings.h"
#include "imagestacking.h"

namespace {

constexpr int kW = 3000;
constexpr int kH = 2000;
constexpr int kFrames = 8;

struct Frames {
    QTemporaryDir dir;
    QStringList paths;
    Frames()
    {
        synthetic::Scene scene;
        for (int i = 0; i < kFrames; ++i) {
            synthetic::View view;
            view.shiftX = float((i * 3) % 7 - 3);
            view.shiftY = float((i * 5) % 5 - 2);
            const std::vector<uint16_t> img = synthetic::render(scene, kW, kH, view, 0.0f, 0.003f, uint32_t(i + 1));
            FIBITMAP* b = FreeImage_AllocateT(FIT_RGB16, kW, kH);
            for (int y = 0; y < kH; ++y) {
                auto* row = reinterpret_cast<FIRGB16*>(FreeImage_GetScanLine(b, kH - 1 - y));
                for (int x = 0; x < kW; ++x) {
                    const size_t k = (size_t(y) * kW + x) * 3;
                    row[x] = FIRGB16{img[k], img[k + 1], img[k + 2]};
                }
            }
            const QString path = dir.path() + QString("/frame_%1.tif").arg(i);
            FreeImage_Save(FIF_TIFF, b, QFile::encodeName(path).constData(), TIFF_NONE);
            FreeImage_Unload(b);
            paths << path;
        }
    }
};

Frames& frames()
{
    static Frames f;
    return f;
}

// range(0): 3 light frames, 1 dark frames; range(1): 0 one thread, 1 all.
void BM_Stacking(benchmark::State& state)
{
    const int kind = int(state.range(0));
    const bool all = state.range(1) != 0;
    const QStringList& paths = frames().paths;
    const int threads = all ? QThread::idealThreadCount() : 1;
    const int savedThreads = MP_UI_GetIdealThreadCount();
    const int savedMode = MP_UI_GetUseMultithreadingMode();
    MP_UI_SetIdealThreadCount(threads);
    MP_UI_SetUseMultithreadingMode(all ? 1 : 0);
    MP_UI_SetAlignQualityValues(1);
    Stacking::SSettings settings;
    settings.kind = kind;
    int stacked = 0;
    for (auto _ : state) {
        const Stacking::SResult r = Stacking::StackImages(paths, settings);
        stacked = r.stacked;
        benchmark::DoNotOptimize(r.image.data());
    }
    MP_UI_SetIdealThreadCount(savedThreads);
    MP_UI_SetUseMultithreadingMode(savedMode);
    state.counters["frames"] = stacked;
    state.counters["threads"] = threads;
    state.counters["ms_per_frame"] = benchmark::Counter(double(kFrames) * 1e-3 * double(state.iterations()),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_Stacking)
    ->ArgNames({"kind", "all"})
    ->Args({3, 0})
    ->Args({3, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);
