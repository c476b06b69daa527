// The selective painter window on a 24-megapixel picture (6000 x 4000, the
// picture of bench_sepa_painter): one stroke update as the pointer moves in
// the painting view (brush at the pointer, dab commit, overlay patch and the
// partial repaint of the brush areas), against the end of a stroke with seven
// active masks in the same window (the whole picture recomputed and the view
// rebuilt). The window is shown on the offscreen platform at its own size.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "BenchApplication.h"
#include "SePa_Document.h"
#include "SePa_Panels.h"
#include "SePa_View.h"
#include "SePa_Window.h"
#include "core/MP_math.h"
#include "core/MP_settings.h"
#include "hdricons.h"

namespace {

constexpr int kW = 6000, kH = 4000;

void EnsureApp()
{
    if (QCoreApplication::instance()) return;
    SBenchArgs& args = BenchAppArgs();
    new QApplication(args.argc, args.argv);
    HDRIcons::InstallTheme();
}

struct OpenWindow {
    std::vector<uint16_t> hdr, source;
    CSePa_Document doc;
    std::unique_ptr<CSelectivePainter> window;
    OpenWindow()
    {
        EnsureApp();
        MP_InitLookupTables();
        MP_UI_SetShowExexcuteKernelOutput(0);
        source.resize(size_t(kW) * kH * 3);
        uint32_t h = 777;
        for (size_t i = 0; i < source.size(); ++i) {
            h = h * 1664525u + 1013904223u;
            const size_t px = i / 3;
            source[i] = uint16_t(((px % kW) * 7 + (px / kW) * 3 + (h >> 26)) & 0xFFFF);
        }
        hdr = source;
        doc.SetImages(Helper::SImageMetric(hdr.data(), Helper::CSize(kW, kH)),
                      Helper::SImageMetric(source.data(), Helper::CSize(kW, kH)));
        window = std::make_unique<CSelectivePainter>(&doc, nullptr);
        window->Init();
        window->show();
        QCoreApplication::processEvents();
        for (unsigned i : {1u, 2u, 3u, 4u, 6u, 8u, 9u}) {
            const CSePa_MaskDescription d(CSePa_MaskDescription::Standard, i);
            TSePa_MaskBuffer& m = doc.GetMaskContainer()->AccessMask(d);
            for (uint64_t k = 0; k < m.SampleCount(); ++k) m.Data()[k] = uint16_t((k * (i + 1)) & 0xFFFF);
            m.Param()->bOccupied = true;
            doc.GetMaskContainer()->GetParam(d)->bActive = true;
        }
        doc.GetPainter()->SetActive(CSePa_Painter::Add);
        window->Update(3);
    }
    CSePa_Image* View() const { return window->CentralControls()->View(); }
    void Move(const QPoint& p)
    {
        QMouseEvent e(QEvent::MouseMove, QPointF(p), View()->mapToGlobal(QPointF(p)), Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(View(), &e);
    }
};

OpenWindow& openWindow()
{
    static OpenWindow w;
    return w;
}

void BM_SePaWindowStrokeUpdate(benchmark::State& state)
{
    OpenWindow& w = openWindow();
    CSePa_Painter& painter = *w.doc.GetPainter();
    const QRect r = w.View()->iPaintingRect();
    int x = r.left() + r.width() / 5;
    const int y = r.center().y();
    w.Move(QPoint(x, y));
    painter.BeginDrawBlock();
    for (auto _ : state) {
        x = x >= r.left() + 4 * r.width() / 5 ? r.left() + r.width() / 5 : x + 2;
        w.Move(QPoint(x, y));
    }
    painter.EndDrawBlock();
    state.SetLabel(QString("view %1 x %2, brush %3 px, %4 dabs")
                       .arg(r.width())
                       .arg(r.height())
                       .arg(w.doc.PaintParam().GetBrushSize())
                       .arg(painter.DabCount())
                       .toStdString());
}
BENCHMARK(BM_SePaWindowStrokeUpdate)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SePaWindowStrokeEndSevenMasks(benchmark::State& state)
{
    OpenWindow& w = openWindow();
    for (auto _ : state) {
        w.doc.GetPainter()->CalcResult(SSePa_Brush());
        w.window->Update(1);
    }
}
BENCHMARK(BM_SePaWindowStrokeEndSevenMasks)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
