// The RAW adjust dialog on a 3-exposure 24-megapixel DNG bracket: the time
// from releasing the "Klarheit" slider to the developed large view being
// shown (preview size, the series' RAW chain in the dialog's worker thread),
// on 2 engine threads, also as a ratio to the 500 ms after which the dialog
// would draw its busy spinner.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QByteArray>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "BenchApplication.h"
#include "BracketFiles.h"
#include "core/MP_calc.h"
#include "core/MP_settings.h"
#include "exposure.h"
#include "exposureseries.h"
#include "options.h"
#include "rawmodule.h"
#include "rawsettings.h"

namespace {

using Clock = std::chrono::steady_clock;

// Creates the application at most once. Nothing here deletes it, so benchmarks that run later find
// the instance and return at the check; QApplication keeps references to argc and argv, which
// therefore have to outlive it.
void EnsureApp()
{
    if (QCoreApplication::instance()) return;
    SBenchArgs& args = BenchAppArgs();
    new QApplication(args.argc, args.argv);
}

// Polls on the calling thread and handles events between the polls, so queued results and repaints
// can arrive while it waits. The condition is tested before the clock: one that already holds
// returns true without handling an event.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// True once no worker runs, the large view is up to date and so is each exposure label that can be
// seen. A label with an empty visible region does not count, so one that is scrolled away cannot
// hold up the wait.
bool Settled(CRawModule* d)
{
    if (CRawModuleLabel::g_pCalcThread || d->Image()->NeedsCalc()) return false;
    for (int i = 0; i < d->ExposureStrip()->GetNumExposures(); ++i) {
        CRawModuleExposureLabel* l = d->ExposureStrip()->Exposure(i)->Label();
        if (l->NeedsCalc() && !l->visibleRegion().isEmpty()) return false;
    }
    return true;
}

void BM_RawModule_SliderReleaseToShownPreview(benchmark::State& state)
{
    const int threads = static_cast<int>(state.range(0));
    EnsureApp();
    MP_InitLookupTables();
    MP_UI_SetShowExexcuteKernelOutput(0);
    MP_UI_SetUseMultithreadingMode(1);
    COptions::getInstance()->m_bPreviewMode = true;
    QTemporaryDir home;
    const QByteArray savedHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    const SRawDevelopmentSettings saved = RawDevelopmentSettings();
    RawDevelopmentSettings().m_bDenoiseGroup = false;
    RawDevelopmentSettings().m_bAlignmentGroup = false;

    QTemporaryDir dir;
    const QStringList files = fixtures::writeDNGBracketFiles(dir.path(), 6000, 4000);
    auto series = std::make_unique<CExposureSeries>();
    {
        QVector<SExposure> entries;
        for (const QString& f : files) entries.push_back(SExposure{f, nullptr, 0.0f});
        // The load may use all of the machine's threads because it is not measured; the limit
        // under test is set after it.
        MP_UI_SetIdealThreadCount(QThread::idealThreadCount());
        const CRawDevelopmentRun run;
        series->AddSeries(entries);
    }
    if (series->m_vExposures.size() != 3) state.SkipWithError("the series did not load every file");

    MP_UI_SetIdealThreadCount(threads);
    QThreadPool* pool = QThreadPool::globalInstance();
    const int savedMax = pool->maxThreadCount();
    pool->setMaxThreadCount(threads);

    CRawModule dialog(nullptr, QSize(1920, 1080));
    dialog.SetSeriesSource([&] { return series.get(); });
    double total = 0.0;
    int runs = 0;
    QSize previewSize;
    // The measurement runs inside this handler, while the dialog is open. Other dialogs arrive
    // here too, hence the comparison with &dialog. The handler captures locals by reference, so it
    // is cleared after Show().
    GUI::SetModalAnswer([&](QDialog* d) {
        // The question to save the changed profile: "Nein".
        if (d != &dialog) {
            d->reject();
            return;
        }
        // Previews still being calculated from the opening would otherwise add to the first
        // measured time.
        if (!WaitUntil([&] { return Settled(&dialog); }, 600000)) {
            state.SkipWithError("the first previews did not finish");
            return;
        }
        GUI::CSlider* clarity = dialog.Controls()->SliderOf(SRawModuleData::EValueFloat::eDETAIL_CLARITY);
        // Step 0 goes to the minimum, step 1 to the maximum and so on: three releases each way
        // over the six iterations.
        int step = 0;
        for (auto _ : state) {
            // Alternate between two positions so that every release changes
            // the value.
            const int value = (step++ % 2) ? clarity->Slider()->maximum() : clarity->Slider()->minimum();
            const Clock::time_point t0 = Clock::now();
            clarity->Slider()->setValue(value);
            WaitUntil([&] { return !dialog.Image()->NeedsCalc() && dialog.Image()->ShownImage() == 2; }, 600000);
            const double s = std::chrono::duration<double>(Clock::now() - t0).count();
            state.SetIterationTime(s);
            total += s;
            ++runs;
            // Outside the measured time, the strip's labels and the worker finish here, so that
            // they do not slow the next release.
            WaitUntil([&] { return Settled(&dialog); }, 600000);
        }
        previewSize = dialog.Image()->pixmap().size();
        dialog.reject();
    });
    dialog.Show();
    GUI::SetModalAnswer({});
    pool->setMaxThreadCount(savedMax);
    RawDevelopmentSettings() = saved;
    qputenv("HOME", savedHome);
    state.counters["threads"] = threads;
    state.counters["preview_w"] = previewSize.width();
    state.counters["preview_h"] = previewSize.height();
    // Mean seconds over 0.5 s: a mean of 0.2 s gives 0.4. After SkipWithError the loop does not
    // run and runs stays 0, which must not become a divisor.
    if (runs > 0) state.counters["ratio_to_500ms"] = (total / runs) / 0.5;
}

}  // namespace

// Argument: engine threads.
BENCHMARK(BM_RawModule_SliderReleaseToShownPreview)
    ->ArgName("threads")
    ->Arg(2)
    ->Iterations(6)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
