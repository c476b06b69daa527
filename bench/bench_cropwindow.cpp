// One pointer move over the crop window's picture on a 24-megapixel result
// (6000 x 4000), at the picture size the window takes on a 1600 x 1000 screen
// (972 x 612): the letterbox query, the dimmed render and the pixmap, as the
// window does them for every move. Counter: share of the 33 ms that 30 moves
// a second leave for each move. The argument is the engine's band count
// (0: all cores), so the render on all cores compares with one thread.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

#include <cstdlib>
#include <vector>

#include "BenchApplication.h"
#include "QZ_Global.h"
#include "ResultPicture.h"
#include "core/MP_settings.h"
#include "hdrpixmapcreator.h"
#include "views/MP_calc_letterbox.h"

namespace {

constexpr int kScreenWidth = 1600, kScreenHeight = 1000;

void EnsureApp()
{
    if (QCoreApplication::instance()) return;
    SBenchArgs& args = BenchAppArgs();
    new QApplication(args.argc, args.argv);
}

void BM_CropWindowPointerMove(benchmark::State& state)
{
    EnsureApp();
    const int savedThreads = MP_UI_GetIdealThreadCount();
    if (state.range(0) > 0) MP_UI_SetIdealThreadCount(int(state.range(0)));
    const int w = 6000, h = 4000;
    static const std::vector<uint16_t> picture = ResultPicture::Ramp(w, h);
    const int pw = int(float(kScreenWidth) * 0.6f) + 12, ph = int(float(kScreenHeight) * 0.6f) + 12;
    Helper::CGrowingBuffer<unsigned int> view;
    unsigned int* buffer = view.Grow(uint32_t(pw) * uint32_t(ph));
    float sel = 0.1f;
    for (auto _ : state) {
        float l = 0, t = 0, r = 0, b = 0;
        MP_UI_previewCropView(pw, ph, buffer, w, h, picture.data(), 0.0f, 0.0f, 1.0f, 1.0f, &l, &t, &r, &b);
        // The selection moves a little with every pointer move.
        sel = sel > 0.3f ? 0.1f : sel + 0.001f;
        MP_UI_previewCropView(pw, ph, buffer, w, h, picture.data(), sel, sel, 1.0f - sel, 1.0f - sel, nullptr,
                              nullptr, nullptr, nullptr);
        QImage image(reinterpret_cast<uchar*>(buffer), pw, ph, pw * 4, QImage::Format_ARGB32);
        HDRPixmapCreator pixmap(&image);
        benchmark::DoNotOptimize(pixmap.m_Pixmap.cacheKey());
    }
    MP_UI_SetIdealThreadCount(savedThreads);
    state.counters["share_of_33ms"] = benchmark::Counter(double(state.iterations()) * 0.033,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["picture_w"] = pw;
    state.counters["picture_h"] = ph;
}
BENCHMARK(BM_CropWindowPointerMove)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
