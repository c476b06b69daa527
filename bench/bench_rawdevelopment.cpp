// A 3-exposure 24-megapixel DNG bracket loaded into a series with the RAW
// development window in place (its controls fill the options, the load takes
// its copy at the start) and without it (the same options set directly).
// Both rows load with the same options: noise reduction and alignment off,
// everything else at the window's defaults.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QByteArray>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QTemporaryDir>
#include <QThread>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "BenchApplication.h"
#include "BracketFiles.h"
#include "core/MP_calc.h"
#include "core/MP_settings.h"
#include "exposureseries.h"
#include "hdrrawdevelopmentwindow.h"
#include "options.h"
#include "rawsettings.h"

namespace {

using Clock = std::chrono::steady_clock;

void EnsureApp()
{
    if (QCoreApplication::instance()) return;
    SBenchArgs& args = BenchAppArgs();
    new QApplication(args.argc, args.argv);
}

struct SBracket {
    QTemporaryDir dir;
    QStringList files = fixtures::writeDNGBracketFiles(dir.path(), 6000, 4000);
};

SBracket& Bracket()
{
    static SBracket bracket;
    return bracket;
}

void BM_RawDevelopment_DngBracketLoad(benchmark::State& state)
{
    const bool window = state.range(0) != 0;
    EnsureApp();
    MP_InitLookupTables();
    MP_UI_SetShowExexcuteKernelOutput(0);
    MP_UI_SetIdealThreadCount(QThread::idealThreadCount());
    MP_UI_SetUseMultithreadingMode(1);
    COptions::getInstance()->m_bPreviewMode = true;
    QTemporaryDir home;
    const QByteArray savedHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    const SRawDevelopmentSettings saved = RawDevelopmentSettings();

    // The options through the window's controls; without the window the
    // same options are set directly.
    auto raw = std::make_unique<HDRRAWDevelopmentWindow>(nullptr);
    raw->m_pDenoiseGroupBox->setChecked(false);
    raw->m_pAlignmentGroupBox->setChecked(false);
    const SRawDevelopmentSettings options = RawDevelopmentSettings();
    if (!window) {
        raw.reset();
        RawDevelopmentSettings() = options;
    }
    const SBracket& bracket = Bracket();
    if (bracket.files.size() != 3) state.SkipWithError("the bracket was not written");
    for (auto _ : state) {
        QVector<SExposure> entries;
        for (const QString& f : bracket.files) entries.push_back(SExposure{f, nullptr, 0.0f});
        auto series = std::make_unique<CExposureSeries>();
        const Clock::time_point t0 = Clock::now();
        {
            const CRawDevelopmentRun run;
            series->AddSeries(entries);
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
        if (series->m_vExposures.size() != 3) state.SkipWithError("the series did not load every file");
    }
    raw.reset();
    RawDevelopmentSettings() = saved;
    qputenv("HOME", savedHome);
}

}  // namespace

// Argument: 1 with the window in place, 0 without.
BENCHMARK(BM_RawDevelopment_DngBracketLoad)
    ->ArgName("window")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
