// Building and aligning a series of 24-megapixel exposures: the load
// (parallel decoding, fitting, conversion and preparation in AddSeries, no
// alignment) and the alignment (rotation, shift and zoom stages, one pass, no
// crop), with one thread (jobs one after another, bands on one core) and with
// every core. The stage times are the alignment's own timing lines; the
// bracket (3 or 9 8-bit JPEG files, every second one moved by a few pixels)
// is written once into a temporary folder. "peak_MB" is the process's peak
// resident memory (VmHWM) after the run, so it only grows across runs: run
// one benchmark per process for a clean figure.
#include <benchmark/benchmark.h>

#include <FreeImage.h>

#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "ImageFiles.h"
#include "ProcessFigures.h"
#include "core/MP_calc.h"
#include "core/MP_settings.h"
#include "SyntheticScene.h"
#include "exposureseries.h"
#include "rawsettings.h"

namespace {

constexpr int kW = 6000;
constexpr int kH = 4000;

struct Bracket {
    QTemporaryDir dir;
    std::map<int, QStringList> paths;  // by count
    QStringList write(int count)
    {
        if (paths.count(count))
            return paths[count];
        synthetic::Scene scene;
        QStringList list;
        for (int i = 0; i < count; ++i) {
            synthetic::View view;
            if (i % 2 == 1) {
                view.shiftX = float(2 + i % 3);
                view.shiftY = float(-1 - i % 2);
            }
            const float ev = count > 1 ? 2.0f - 4.0f * float(i) / float(count - 1) : 0.0f;
            const std::vector<uint16_t> img = synthetic::render(scene, kW, kH, view, ev, 0.003f, uint32_t(i + 1));
            FIBITMAP* b16 = FreeImage_AllocateT(FIT_RGB16, kW, kH);
            for (int y = 0; y < kH; ++y) {
                auto* row = reinterpret_cast<FIRGB16*>(FreeImage_GetScanLine(b16, kH - 1 - y));
                for (int x = 0; x < kW; ++x) {
                    const size_t k = (size_t(y) * kW + x) * 3;
                    row[x] = FIRGB16{img[k], img[k + 1], img[k + 2]};
                }
            }
            FIBITMAP* b8 = FreeImage_ConvertTo24Bits(b16);
            FreeImage_Unload(b16);
            const QString p = dir.filePath(QString("bench_%1_%2.jpg").arg(count).arg(i));
            imagefiles::save(b8, FIF_JPEG, p, JPEG_QUALITYSUPERB);
            FreeImage_Unload(b8);
            list << p;
        }
        paths[count] = list;
        return list;
    }
};

Bracket& bracket()
{
    static Bracket b;
    return b;
}

// Milliseconds of the line "%11.4f ms <label>" (summed when repeated).
double stageMs(const std::string& text, const std::string& label)
{
    double sum = 0.0;
    size_t at = 0;
    while ((at = text.find(" ms " + label, at)) != std::string::npos) {
        size_t start = text.rfind('\n', at);
        start = start == std::string::npos ? 0 : start + 1;
        sum += std::strtod(text.c_str() + start, nullptr);
        at += label.size();
    }
    return sum;
}

void setThreads(bool all)
{
    const int threads = all ? QThread::idealThreadCount() : 1;
    MP_UI_SetIdealThreadCount(threads);
    MP_UI_SetUseMultithreadingMode(all ? 1 : 0);
}

void BM_SeriesLoadAndAlign(benchmark::State& state)
{
    const int count = int(state.range(0));
    const bool all = state.range(1) != 0;
    const QStringList paths = bracket().write(count);
    setThreads(all);
    SRawDevelopmentSettings& raw = RawDevelopmentSettings();
    raw.m_bDenoiseGroup = false;

    double loadMs = 0, rotateMs = 0, shiftMs = 0, zoomMs = 0, previewMs = 0, fullMs = 0;
    for (auto _ : state) {
        auto series = std::make_unique<CExposureSeries>();
        QVector<SExposure> entries;
        for (const QString& p : paths)
            entries.push_back(SExposure{p, nullptr, -1.0f});
        raw.m_bAlignmentGroup = false;
        const double t0 = MP_UI_GetActualTime();
        const std::string loadText = benchproc::CapturedStdout([&] { series->AddSeries(entries); });
        if (std::getenv("HDRQ_BENCH_VERBOSE"))
            std::fputs(loadText.c_str(), stderr);
        loadMs += MP_UI_CalcTimeDifference(t0);
        if (series->m_vExposures.size() != count) {
            state.SkipWithError("not every file was added");
            break;
        }
        const std::string text = benchproc::CapturedStdout([&] {
            series->Align(1, true, true, true, false, false, 0.5f, 0.5f, false, 6, false, nullptr, false);
        });
        if (std::getenv("HDRQ_BENCH_VERBOSE"))
            std::fputs(text.c_str(), stderr);
        rotateMs += stageMs(text, "AlignRotate Gesamt");
        shiftMs += stageMs(text, "AlignScroll Gesamt");
        zoomMs += stageMs(text, "AlignZoom Gesamt");
        previewMs += stageMs(text, "build Preview exposure");
        fullMs += stageMs(text, "Alignment Full");
        series.reset();
    }
    const double n = double(state.iterations());
    state.counters["load_ms"] = loadMs / n;
    state.counters["rotate_ms"] = rotateMs / n;
    state.counters["shift_ms"] = shiftMs / n;
    state.counters["zoom_ms"] = zoomMs / n;
    state.counters["align_ms"] = fullMs / n;
    state.counters["preview_ms"] = previewMs / n;
    state.counters["threads"] = all ? QThread::idealThreadCount() : 1;
    state.counters["peak_MB"] = benchproc::PeakResidentMB();
}

}  // namespace

// Arguments: exposures (3 or 9), all cores (0 one thread, 1 every core).
BENCHMARK(BM_SeriesLoadAndAlign)
    ->ArgNames({"exposures", "all"})
    ->ArgsProduct({{3, 9}, {0, 1}})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
