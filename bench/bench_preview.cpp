// Redraw of the central image preview: a 6000 x 4000 picture in a 1600 x 1000
// view. One frame is one pan step or one wheel zoom step followed by a
// synchronous repaint of the label, at fit, 100 % and 400 %, with display
// quality 0 (fast) and 1 (smooth), and panning while dragging (navigator).
// The figure is frames per second ("fps").
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QMainWindow>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QToolBar>

#include <cstdlib>
#include <memory>

#include "BenchApplication.h"
#include "core/MP_settings.h"
#include "hdrapplication.h"
#include "hdrcursor.h"
#include "hdricons.h"
#include "hdrimagepreview.h"
#include "hdrpreviewlabel.h"
#include "hdrslider.h"

namespace {

void EnsureApp()
{
    if (QCoreApplication::instance()) return;
    SBenchArgs& args = BenchAppArgs();
    new HDRApplication(args.argc, args.argv, QString());
    HDRIcons::InstallTheme();
    HDRCursor::Init();
}

// A photograph-like 6000 x 4000 picture: gradients with fine detail.
QPixmap BenchPicture()
{
    QImage image(6000, 4000, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            row[x] = qRgb((x * 255) / 6000, (y * 255) / 4000, ((x ^ y) & 0x3F) * 4);
    }
    return QPixmap::fromImage(image);
}

struct PreviewBench {
    PreviewBench()
    {
        window = std::make_unique<QMainWindow>();
        preview = new HDRImagePreview(window.get(), window->addToolBar("image"), window->addToolBar("paint"));
        window->setCentralWidget(preview);
        preview->m_pScrollArea->setFixedSize(1600, 1000);
        window->resize(1800, 1300);
        window->show();
        QCoreApplication::processEvents();
        static const QPixmap picture = BenchPicture();
        preview->SetPixmap(picture);
        QCoreApplication::processEvents();
    }
    std::unique_ptr<QMainWindow> window;
    HDRImagePreview* preview = nullptr;
};

enum EZoom { eFit = 0, e100 = 1, e400 = 2 };
enum EFrame { ePan = 0, eWheel = 1, eDragPan = 2 };

// Arguments: zoom (fit, 100, 400), display quality (0, 1), frame kind.
void BM_PreviewRedraw(benchmark::State& state)
{
    EnsureApp();
    PreviewBench bench;
    HDRImagePreview* p = bench.preview;
    const auto zoom = EZoom(state.range(0));
    MP_UI_SetDisplayQualityMode(int(state.range(1)));
    const auto frame = EFrame(state.range(2));
    if (zoom == eFit)
        p->FitToScreen();
    else
        p->m_pZoomSlider->SetValueInt(zoom == e100 ? 100 : 400);
    p->resizeLabel(false);
    const int base = p->ZoomValue();
    _QPreviewLabel* label = p->m_pPreviewLabel;
    _QScrollArea* area = p->m_pScrollArea;
    area->m_bDragging = frame == eDragPan;
    QScrollBar* h = area->horizontalScrollBar();
    QScrollBar* v = area->verticalScrollBar();
    const int startX = h->value();
    const int startY = v->value();
    int i = 0;
    for (auto _ : state) {
        if (frame == eWheel) {
            // Alternating notches keep the zoom around its level.
            p->wheelZoom((i & 1) ? -120 : 120, QPoint(3000, 2000));
        } else {
            const int step = (i % 20) - 10;
            p->cursorDrag(step * 8, step * 5, quint32(startX), quint32(startY));
        }
        label->repaint();
        ++i;
    }
    area->m_bDragging = false;
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["zoom"] = base;
}

void PreviewRedrawArgs(benchmark::internal::Benchmark* b)
{
    for (int zoom : {eFit, e100, e400})
        for (int quality : {0, 1})
            for (int frame : {ePan, eWheel, eDragPan}) b->Args({zoom, quality, frame});
}
BENCHMARK(BM_PreviewRedraw)->Apply(PreviewRedrawArgs)->ArgNames({"zoom", "quality", "frame"})->Unit(
    benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

// The reference: one bare drawPixmap of the whole picture into the fitted
// label size with smooth scaling.
void BM_PreviewRedrawBareDrawPixmap(benchmark::State& state)
{
    EnsureApp();
    const QPixmap picture = BenchPicture();
    QImage target(1584, 1056, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&target);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawPixmap(QRect(0, 0, 1584, 1056), picture, picture.rect());
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PreviewRedrawBareDrawPixmap)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

}  // namespace
