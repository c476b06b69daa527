// The stencil painter's recalculation of 200 stencils on a 24-megapixel
// picture (6000 x 4000): every best-source search, then the copy of all discs
// and the variation view of the editing picture; beside it one plain
// post-processing pass of the same picture, the yardstick of the ratio. And
// one sequence player frame at preview size against the player's 50 ms pacing.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "BenchApplication.h"
#include "QZ_Global.h"
#include "core/MP_calc.h"
#include "core/MP_settings.h"
#include "hdrapplication.h"
#include "hdricons.h"
#include "hdrpixmapcreator.h"
#include "postprocessing.h"
#include "stencilpainter.h"
#include "views/MP_calc_sequence.h"

namespace {

constexpr int kW = 6000, kH = 4000;

void EnsureApp()
{
    if (QCoreApplication::instance()) return;
    SBenchArgs& args = BenchAppArgs();
    new HDRApplication(args.argc, args.argv, QString());
    HDRIcons::InstallTheme();
    MP_InitLookupTables();
    MP_UI_SetShowExexcuteKernelOutput(0);
}

std::vector<uint16_t> Textured(int w, int h, uint32_t seed)
{
    std::vector<uint16_t> v((size_t)w * h * 3);
    uint32_t r = seed;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
                r = r * 1664525u + 1013904223u;
                v[((size_t)y * w + x) * 3 + c] = (uint16_t)(((x + y) * 5 + c * 9000 + (r >> 24)) & 0xFFFF);
            }
    return v;
}

std::vector<uint16_t>& Picture()
{
    static std::vector<uint16_t> img = Textured(kW, kH, 12345);
    return img;
}

// 200 stencils of the smallest to a medium radius on a 20 x 10 grid.
void Fill(CStencilPainter& painter)
{
    for (unsigned i = 0; i < 200; ++i) {
        SStencilData d;
        d.dstx = 0.05 + 0.045 * (i % 20);
        d.dsty = 0.05 + 0.09 * (i / 20);
        d.radius = 0.009f + 0.0001f * float(i % 50);
        painter.SetStencilData(i, d);
    }
}

void BM_StencilRecalculateAll200(benchmark::State& state)
{
    EnsureApp();
    CStencilPainter painter(nullptr);
    Fill(painter);
    painter.SetVariationEnabled(true);
    double seconds = 0.0;
    GUI::SetModalAnswer([&](QDialog* d) {
        const auto t0 = std::chrono::steady_clock::now();
        for (unsigned i = 0; i < 200; ++i) painter.View()->UpdateStencilData(i, false);
        painter.OnCreatePixmap();
        benchmark::DoNotOptimize(painter.GetPixmap(0));
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        d->accept();
    });
    for (auto _ : state) {
        painter.Show(Picture().data(), kW, kH);
        state.SetIterationTime(seconds);
    }
    GUI::SetModalAnswer({});
}
BENCHMARK(BM_StencilRecalculateAll200)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

// One plain pass: the picture through the post-processing run with no
// filter and the stencil pass off.
void BM_PlainPostProcessingPass(benchmark::State& state)
{
    EnsureApp();
    MP_UI_SetPPStencilCopyMode(0);
    std::vector<uint16_t> in = Picture();
    CPostProcessing preset;
    for (auto _ : state) {
        CPostProcessing::InitBuffer(in.data(), QSize(kW, kH), QSize(kW, kH), false);
        preset.Process(kW, kH, false);
    }
    CPostProcessing::DeleteBuffer();
    MP_UI_SetPPStencilCopyMode(1);
}
BENCHMARK(BM_PlainPostProcessingPass)->Unit(benchmark::kMillisecond)->Iterations(3);

// One player frame: two preview-size exposures (1600 x 1067) cross-faded
// with their weight maps into a half-screen view (960 x 540) and turned into
// a pixmap. "of50ms" is the share of the player's frame pacing it takes.
void BM_SequencePlayerFrame(benchmark::State& state)
{
    EnsureApp();
    const int w = 1600, h = 1067, W = 960, H = 540;
    static std::vector<uint16_t> a = Textured(w, h, 1), b = Textured(w, h, 2);
    static std::vector<uint16_t> wa((size_t)w * h, 30000), wb((size_t)w * h, 50000);
    static std::vector<int16_t> ma((size_t)w * h, 0), mb((size_t)w * h, 100);
    std::vector<unsigned int> view((size_t)W * H);
    float fade = 0.0f;
    for (auto _ : state) {
        fade = fade > 0.9f ? 0.0f : fade + 0.1f;
        MP_UI_previewSequenceBlend(w, h, a.data(), wa.data(), ma.data(), b.data(), fade, 0.75f, wb.data(), mb.data(),
                                   W, H, view.data(), 1, 1);
        QImage picture(reinterpret_cast<uchar*>(view.data()), W, H, 4 * W, QImage::Format_ARGB32);
        HDRPixmapCreator creator(&picture);
        benchmark::DoNotOptimize(creator.m_Pixmap.cacheKey());
    }
    state.counters["of50ms"] = benchmark::Counter(double(state.iterations()) * 0.05,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SequencePlayerFrame)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
