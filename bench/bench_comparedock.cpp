// The compare dock and the geometry painter on a 24-megapixel pair (6000 x
// 4000): one pointer movement over the compare view (view and luminance bar
// rendered again) and one render of the painter's view with 32 shapes. The
// counter "of33ms" is the time of one update as a share of the 33 ms that 30
// updates a second allow.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "BenchApplication.h"
#include "comparedock.h"
#include "core/MP_calc.h"
#include "core/MP_settings.h"
#include "geometrypainter_shapes.h"
#include "hdricons.h"

namespace {

// Both benchmarks build their widget around pictures generated in memory and handed over through
// small interface implementations, then time repeated updates. The dock case registers its picture
// pair as the global compare source and sends synthetic mouse moves; the painter case passes its
// display to the label and calls Update directly. Both need the application object and the lookup
// tables before any widget exists, and both report their time through SetShare.
constexpr int kW = 6000, kH = 4000;

void EnsureApp()
{
    // Qt permits one application object per process, so the second benchmark reuses the first
    // one's; it is never deleted and lives until the process ends.
    if (QCoreApplication::instance()) return;
    SBenchArgs& args = BenchAppArgs();
    new QApplication(args.argc, args.argv);
    HDRIcons::InstallTheme();
}

std::vector<uint16_t> Picture(uint32_t seed)
{
    std::vector<uint16_t> rgb(size_t(kW) * kH * 3);
    uint32_t h = seed;
    for (size_t i = 0; i < rgb.size(); ++i) {
        h = h * 1664525u + 1013904223u;
        const size_t px = i / 3;
        // A diagonal ramp plus noise of 0 to 31, drawn anew for each channel. Pixel 6001 (column
        // 1, row 1) gives 9 + 5 = 14 plus noise; the far corner reaches about 74000, so the mask
        // wraps it into 16 bits.
        rgb[i] = uint16_t(((px % kW) * 9 + (px / kW) * 5 + (h >> 27)) & 0xFFFF);
    }
    return rgb;
}

struct SPairSource : ICompareSource {
    std::vector<uint16_t> hdr = Picture(11), pp = Picture(23);
    unsigned short* HDRBuffer(int* w, int* h) override { return *w = kW, *h = kH, hdr.data(); }
    unsigned short* PPBuffer(int* w, int* h) override { return *w = kW, *h = kH, pp.data(); }
    bool IsPostProcessingStep() const override { return true; }
};

struct SResultDisplay : IGeometryDisplay {
    std::vector<uint16_t> rgb = Picture(5);
    unsigned short* ResultBuffer(int* w, int* h) override { return *w = kW, *h = kH, rgb.data(); }
};

void SetShare(benchmark::State& state)
{
    // Inverting the rate gives elapsed time / (0.033 * iterations): 100 updates in 1.65 s yield
    // 0.5.
    state.counters["of33ms"] =
        benchmark::Counter(0.033 * double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_CompareDockPointerMove(benchmark::State& state)
{
    EnsureApp();
    MP_InitLookupTables();
    SPairSource source;
    // The source is a local, so the previous one must be put back before returning; the inner
    // block destroys the dock first, while its source is still registered.
    ICompareSource* previous = ICompareSource::Set(&source);
    {
        CCompareDockWidget dock(nullptr);
        dock.setFloating(true);
        dock.resize(900, 760);
        dock.show();
        QCoreApplication::processEvents();
        dock.m_pLuminanceButton->setChecked(true);
        CCompareLabel* view = dock.m_pCompareLabel;
        int x = 0;
        for (auto _ : state) {
            // x cycles through 50 to 349, so successive events differ in position.
            const QPointF p(50 + (x++ % 300), view->height() / 2);
            QMouseEvent move(QEvent::MouseMove, p, view->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            // sendEvent runs the handler before it returns, which puts its work inside the timed
            // iteration; a posted event would only be queued.
            QApplication::sendEvent(view, &move);
        }
        SetShare(state);
    }
    ICompareSource::Set(previous);
}
BENCHMARK(BM_CompareDockPointerMove)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GeometryPainterRender32(benchmark::State& state)
{
    EnsureApp();
    MP_InitLookupTables();
    SResultDisplay display;
    CGeometryLabel label(nullptr, &display);
    // The view of the painter on a 1600 x 1000 screen.
    label.setFixedSize(1120, 700);
    label.SetWorkingSize(QSize(kW, kH));
    label.Update();
    for (unsigned i = 0; i < CGeometryLabel::kShapes; ++i) {
        label.AddGeometry(i % 3 != 2);
        SGeometryData d = label.GetSelectedData();
        // Places the shapes on a grid of eight columns; i / 8 is an integer row. Shape 10 is
        // column 2, row 1: centre 0.31, 0.37.
        d.m_CenterX = float(i % 8) / 8.0f + 0.06f;
        d.m_CenterY = float(i / 8) / 4.0f + 0.12f;
        d.m_RadiusX = 0.08f;
        d.m_RadiusY = 0.1f;
        label.SetSelectedData(d);
    }
    for (auto _ : state) label.Update();
    SetShare(state);
}
BENCHMARK(BM_GeometryPainterRender32)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
