// The user's open of a bracket (UserOpen.h): five 27-megapixel JPEG files
// through the main window's load command with the program's defaults, timed
// from the RAW development window's confirm button to the shown preview
// result (preview_ms) and on to the full-size result the preview button
// shows (full_ms, the user's whole wait). cpu_s is the process's processor
// time over that span, busy_cores cpu_s over the wall time, peak_MB the
// process's peak resident memory (run it alone for a clean figure),
// denoised_frames the frames the load's noise reduction ran on (5 with the
// defaults) and align_ms the alignment's own line.
//
//   build/bench/hdrq_bench --benchmark_filter=BM_SeriesOpenToResult
#include <benchmark/benchmark.h>

#include <FreeImage.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <unistd.h>
#include <vector>

#include "BenchApplication.h"
#include "ImageFiles.h"
#include "ProcessFigures.h"
#include "QZ_Global.h"
#include "SyntheticScene.h"
#include "UserOpen.h"
#include "core/MP_calc.h"
#include "core/MP_settings.h"
#include "exposureseries.h"
#include "hdrapplication.h"
#include "hdrmainwindow.h"
#include "hdrrawdevelopmentwindow.h"
#include "options.h"
#include "rawsettings.h"
#include "startup.h"

namespace useropen {

const QStringList& Bracket()
{
    static QTemporaryDir dir;
    static QStringList list;
    if (!list.isEmpty())
        return list;
    constexpr int w = 6310, h = 4300;
    synthetic::Scene scene;
    for (int i = 0; i < 5; ++i) {
        synthetic::View view;
        if (i % 2 == 1) {
            view.shiftX = float(2 + i % 3);
            view.shiftY = float(-1 - i % 2);
        }
        const std::vector<uint16_t> img =
            synthetic::render(scene, w, h, view, -4.0f + 2.0f * float(i), 0.003f, uint32_t(i + 1));
        FIBITMAP* b8 = FreeImage_Allocate(w, h, 24);
        for (int y = 0; y < h; ++y) {
            BYTE* row = FreeImage_GetScanLine(b8, h - 1 - y);
            for (int x = 0; x < w; ++x) {
                const size_t k = (size_t(y) * w + x) * 3;
                row[x * 3 + FI_RGBA_RED] = BYTE(img[k] / 257);
                row[x * 3 + FI_RGBA_GREEN] = BYTE(img[k + 1] / 257);
                row[x * 3 + FI_RGBA_BLUE] = BYTE(img[k + 2] / 257);
            }
        }
        const QString p = dir.filePath(QString("open_%1.jpg").arg(i));
        imagefiles::save(b8, FIF_JPEG, p, JPEG_QUALITYSUPERB);
        FreeImage_Unload(b8);
        list << p;
    }
    return list;
}

namespace {

// The application object of the program, made once; null when another kind
// of application object exists already in this process.
bool EnsureApplication()
{
    static bool engineReady = false;
    if (!QCoreApplication::instance()) {
        SBenchArgs& args = BenchAppArgs();
        new HDRApplication(args.argc, args.argv, ApplicationIdentifier());
        std::setlocale(LC_NUMERIC, "C");
    }
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    if (!engineReady) {
        std::ostringstream sink;
        std::streambuf* saved = std::cout.rdbuf(sink.rdbuf());
        InitEngine();
        std::cout.rdbuf(saved);
        engineReady = true;
    }
    return true;
}

// Standard output (the program's log lines) goes to a file while the open
// runs; its text is read back afterwards.
class CapturedOutput {
public:
    CapturedOutput()
    {
        std::fflush(stdout);
        std::cout.flush();
        m_fd = mkstemp(m_name);
        m_saved = dup(1);
        dup2(m_fd, 1);
    }
    std::string Finish()
    {
        std::cout.flush();
        std::fflush(stdout);
        dup2(m_saved, 1);
        close(m_saved);
        std::ifstream in(m_name);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        close(m_fd);
        std::remove(m_name);
        return text;
    }

private:
    char m_name[32] = "/tmp/hdrq_bench_openXXXXXX";
    int m_fd = -1;
    int m_saved = -1;
};

int CountLines(const std::string& text, const std::string& start)
{
    int n = 0;
    for (size_t at = 0; (at = text.find(start, at)) != std::string::npos; at += start.size())
        if (at == 0 || text[at - 1] == '\n')
            ++n;
    return n;
}

// Milliseconds of the line "%11.4f ms <label>" (summed when repeated).
double LineMs(const std::string& text, const std::string& label)
{
    double sum = 0.0;
    for (size_t at = 0; (at = text.find(" ms " + label, at)) != std::string::npos; at += label.size()) {
        size_t start = text.rfind('\n', at);
        start = start == std::string::npos ? 0 : start + 1;
        sum += std::strtod(text.c_str() + start, nullptr);
    }
    return sum;
}

}  // namespace

SFigures Open(const QStringList& files)
{
    SFigures f;
    if (!EnsureApplication()) {
        f.error = "another application object exists";
        return f;
    }
    QTemporaryDir home;
    const QByteArray savedHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
#ifdef HDRQ_BENCH_APP_DIR
    if (qEnvironmentVariableIsEmpty("HDRQ_APP_DIR"))
        qputenv("HDRQ_APP_DIR", HDRQ_BENCH_APP_DIR);
#endif
    // The options a fresh home starts with; an earlier benchmark of this
    // process may have changed the process-wide copy.
    RawDevelopmentSettings() = SRawDevelopmentSettings();
    bool rawWindowShown = false;
    GUI::SetModalAnswer([&rawWindowShown](QDialog* d) {
        if (auto* raw = qobject_cast<HDRRAWDevelopmentWindow*>(d)) {
            rawWindowShown = true;
            raw->m_pConfirmButton->click();
        } else {
            d->reject();
        }
    });
    std::string text;
    {
        CapturedOutput out;
        auto window = std::make_unique<HDRMainWindow>(-1, QString(), QString());
        window->show();
        QCoreApplication::processEvents();
        const double c0 = benchproc::ProcessSeconds();
        const double t0 = benchproc::WallSeconds();
        window->loadExposureLatitude(files, true);
        QCoreApplication::processEvents();
        f.previewMs = (benchproc::WallSeconds() - t0) * 1e3;
        // The preview button: the series at its full size, shown.
        if (window->Series() && COptions::getInstance()->m_bPreviewMode && MP_UI_GetPreviewScalingFactor() < 1.0f) {
            window->TogglePreviewMode();
            QCoreApplication::processEvents();
        }
        f.fullMs = (benchproc::WallSeconds() - t0) * 1e3;
        f.processSeconds = benchproc::ProcessSeconds() - c0;
        if (const CExposureSeries* s = window->Series()) {
            f.width = int(s->m_uiWidth);
            f.height = int(s->m_uiHeight);
            f.ok = s->m_vExposures.size() == files.size();
        }
        // Back to the preview mode for the next open.
        if (!COptions::getInstance()->m_bPreviewMode)
            COptions::getInstance()->m_bPreviewMode = true;
        window.reset();
        text = out.Finish();
    }
    GUI::SetModalAnswer({});
    qputenv("HOME", savedHome);
    if (!rawWindowShown)
        f.error = "the RAW development window did not open before the load";
    else if (!f.ok)
        f.error = "not every file became an exposure";
    f.peakMB = benchproc::PeakResidentMB();
    f.denoisedFrames = CountLines(text, "DeNoiseLumHD -> sigma");
    f.alignMs = LineMs(text, "Alignment Full");
    if (std::getenv("HDRQ_BENCH_VERBOSE"))
        std::fputs(text.c_str(), stderr);
    return f;
}

}  // namespace useropen

namespace {

void BM_SeriesOpenToResult(benchmark::State& state)
{
    const QStringList& files = useropen::Bracket();
    useropen::SFigures sum;
    for (auto _ : state) {
        const useropen::SFigures f = useropen::Open(files);
        if (!f.error.empty()) {
            state.SkipWithError(f.error.c_str());
            return;
        }
        state.SetIterationTime(f.fullMs / 1e3);
        sum.previewMs += f.previewMs;
        sum.fullMs += f.fullMs;
        sum.processSeconds += f.processSeconds;
        sum.alignMs += f.alignMs;
        sum.denoisedFrames = f.denoisedFrames;
        sum.width = f.width;
        sum.height = f.height;
    }
    const double n = double(state.iterations());
    state.counters["preview_ms"] = sum.previewMs / n;
    state.counters["full_ms"] = sum.fullMs / n;
    state.counters["cpu_s"] = sum.processSeconds / n;
    state.counters["busy_cores"] = sum.fullMs > 0 ? sum.processSeconds * 1e3 / sum.fullMs : 0.0;
    state.counters["align_ms"] = sum.alignMs / n;
    state.counters["denoised_frames"] = sum.denoisedFrames;
    state.counters["width"] = sum.width;
    state.counters["height"] = sum.height;
    state.counters["peak_MB"] = benchproc::PeakResidentMB();
}

}  // namespace

BENCHMARK(BM_SeriesOpenToResult)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
