// The painter on a 24-megapixel picture (6000 x 4000): a stroke of 512-px
// dabs (brush, brush picture, commit, overlay patch), the end of a stroke
// with seven active masks (whole picture) and a single dab (brush area), and
// saving and loading seven masks with the project, compressed and raw.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>
#include <vector>

#include "SePa_Document.h"
#include "core/MP_calc.h"
#include "core/MP_math.h"
#include "core/MP_settings.h"
#include "databufferio.h"
#include "hdrframe.h"
#include "blocks/MP_calc_blur.h"
#include "painting/MP_calc_sepa_brush.h"

namespace {

constexpr int kW = 6000, kH = 4000;

// The document is given pointers into hdr and source. They are declared before doc, so they are
// destroyed after it, and they must not be resized once SetImages has run.
struct Painting {
    std::vector<uint16_t> hdr, source;
    CSePa_Document doc;
    Painting()
    {
        MP_InitLookupTables();
        MP_UI_SetShowExexcuteKernelOutput(0);
        source.resize(size_t(kW) * kH * 3);
        uint32_t h = 777;
        for (size_t i = 0; i < source.size(); ++i) {
            h = h * 1664525u + 1013904223u;
            const size_t px = i / 3;
            // The three samples of a pixel share px and differ only in noise of 0 to 63. The
            // largest possible sum is 41993 + 11997 + 63 = 54053, so this ramp never wraps.
            source[i] = uint16_t(((px % kW) * 7 + (px / kW) * 3 + (h >> 26)) & 0xFFFF);
        }
        hdr = source;
        doc.SetImages(Helper::SImageMetric(hdr.data(), Helper::CSize(kW, kH)),
                      Helper::SImageMetric(source.data(), Helper::CSize(kW, kH)));
        doc.Open();
        // Equal limits pin the brush size to 512, whatever would otherwise vary it between them.
        doc.PaintParam().iBrushSizeMin = doc.PaintParam().iBrushSizeMax = 512;
        doc.GetMaskContainer()->OnSelectMask(CSePa_MaskDescription(CSePa_MaskDescription::Standard, 2));
        // The masks are filled directly instead of being painted, so the occupied and active flags
        // have to be set by hand.
        for (unsigned i : {1u, 2u, 3u, 4u, 6u, 8u, 9u}) {
            const CSePa_MaskDescription d(CSePa_MaskDescription::Standard, i);
            TSePa_MaskBuffer& m = doc.GetMaskContainer()->AccessMask(d);
            // A ramp with a different slope per mask that wraps at 16 bits: in mask 1, sample
            // 40000 is 80000 - 65536 = 14464.
            for (uint64_t k = 0; k < m.SampleCount(); ++k) m.Data()[k] = uint16_t((k * (i + 1)) & 0xFFFF);
            m.Param()->bOccupied = true;
            doc.GetMaskContainer()->GetParam(d)->bActive = true;
        }
    }
};

// One painting serves the benchmarks that need a document, built at the first call and before
// their timed loops. Strokes from one benchmark remain in the masks for the next.
Painting& painting()
{
    static Painting p;
    return p;
}

// Passes the buffer calls on to the HDRQ functions, so a project can be saved and loaded without a
// main window. It has to be installed with SetInstance before SaveProject or LoadProject.
struct BatchFrame : IMainWindowFrame {
    int MT_SaveDataBuffer(int n, QString* p, unsigned char** b, int* w, int* h, int* bpp) override
    {
        return HDRQ_MT_SaveDataBuffer(n, p, b, w, h, bpp);
    }
    int MT_LoadDataBuffer(int n, QString* p, unsigned char** b, int* w, int* h, int* bpp) override
    {
        return HDRQ_MT_LoadDataBuffer(n, p, b, w, h, bpp);
    }
};

void BM_SePaPainterStroke512(benchmark::State& state)
{
    Painting& p = painting();
    CSePa_Painter& painter = *p.doc.GetPainter();
    painter.SetActive(CSePa_Painter::Add);
    int x = 600;
    painter.GenerateBrush(QPoint(x, 2000), QPoint(x, 2000));
    // The first brush and the start of the draw block come before the loop, so only the dabs that
    // continue a stroke are timed.
    painter.BeginDrawBlock();
    for (auto _ : state) {
        // Moves 8 pixels per dab and returns to 600 after reaching 5400. A 512-pixel dab reaches
        // 256 pixels from its centre, so it stays inside the picture.
        x = x >= kW - 600 ? 600 : x + 8;
        painter.GenerateBrush(QPoint(x, 2000), QPoint(x, 2000));
        painter.CommitBrush();
    }
    state.counters["dabs/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel(std::to_string(painter.DabCount()) + " committed");
    // The painter is shared, so the tool is put away before another benchmark uses it.
    painter.SetActive(CSePa_Painter::NoTool);
}
BENCHMARK(BM_SePaPainterStroke512)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SePaPainterStrokeEndSevenMasks(benchmark::State& state)
{
    CSePa_Painter& painter = *painting().doc.GetPainter();
    // A default-constructed brush stands for no particular dab, which makes the pass cover the
    // whole picture; the single-dab benchmark hands over a generated brush instead.
    for (auto _ : state) painter.CalcResult(SSePa_Brush());
}
BENCHMARK(BM_SePaPainterStrokeEndSevenMasks)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SePaPainterSingleDab(benchmark::State& state)
{
    Painting& p = painting();
    CSePa_Painter& painter = *p.doc.GetPainter();
    painter.SetActive(CSePa_Painter::Add);
    painter.GenerateBrush(QPoint(3000, 2000), QPoint(3000, 2000));
    const SSePa_Brush brush = painter.GetBrush();
    for (auto _ : state) painter.CalcResult(brush);
    painter.SetActive(CSePa_Painter::NoTool);
}
BENCHMARK(BM_SePaPainterSingleDab)->Unit(benchmark::kMillisecond)->UseRealTime();

// Argument: buffer compression mode.
void BM_SePaSaveSevenMasks(benchmark::State& state)
{
    Painting& p = painting();
    BatchFrame frame;
    IMainWindowFrame::SetInstance(&frame);
    MP_UI_SetBufferCompressionMode(int(state.range(0)));
    QTemporaryDir dir;
    for (auto _ : state) p.doc.SaveProject(dir.path());
    // The frame is a local object, so the global pointer is cleared before it goes out of scope.
    // The compression mode goes to 1 whichever argument was run.
    IMainWindowFrame::SetInstance(nullptr);
    MP_UI_SetBufferCompressionMode(1);
}
BENCHMARK(BM_SePaSaveSevenMasks)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SePaLoadSevenMasks(benchmark::State& state)
{
    Painting& p = painting();
    BatchFrame frame;
    IMainWindowFrame::SetInstance(&frame);
    MP_UI_SetBufferCompressionMode(int(state.range(0)));
    QTemporaryDir dir;
    // Saved once, untimed, with the mode under test, so the load reads files written in that mode.
    // A second document does the loading and leaves the shared painting as it was.
    p.doc.SaveProject(dir.path());
    CSePa_Document other;
    for (auto _ : state) other.LoadProject(dir.path());
    // Shows in the results whether masks really arrived; a load that fails early would otherwise
    // only look fast.
    state.SetLabel(other.GetMaskContainer()->IsCreated() ? "loaded" : "NOT LOADED");
    IMainWindowFrame::SetInstance(nullptr);
    MP_UI_SetBufferCompressionMode(1);
}
BENCHMARK(BM_SePaLoadSevenMasks)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

namespace {

// The brush's softening blur on a 512-px brush (radius 255, softness K 25):
// the whole 1024-px square (0) against the part around its non-zero samples
// that the painter blurs (1).
void BM_SePaBrushSoftening(benchmark::State& state)
{
    constexpr int n = MP_SP_BRUSH_SIZE, c = MP_SP_BRUSH_CENTRE, r = 255;
    std::vector<unsigned short> brush(size_t(n) * n, 0);
    // A disc that falls from 65535 in the centre to 33023 at the rim, where x * x + y * y is at
    // most 65024. Samples inside are thus never zero, and those outside stay zero.
    for (int y = -r; y <= r; ++y)
        for (int x = -r; x <= r; ++x)
            if (x * x + y * y < r * r) brush[size_t(c + y) * n + c + x] = uint16_t(65535 - (x * x + y * y) / 2);
    std::vector<unsigned short> work(brush.size());
    for (auto _ : state) {
        // The blur works in place, so each iteration starts again from the sharp brush. This copy
        // is timed, but it costs both variants the same.
        work = brush;
        if (state.range(0) == 0)
            MP_MT_BlurUnsignedShortBufferKernelSize(25, 2, n, n, work.data(), work.data(), 2, 2);
        else
            MP_BlurSPBrushBuffer(25, 2, work.data());
    }
}
BENCHMARK(BM_SePaBrushSoftening)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
