// The usage counters: one HandleValue call (update and rewrite of
// "statistic.ini") in microseconds, and the 1224 x 816 post-processing pass of
// the first factory preset with and without the counters attached (the pass
// counts its duration once per run).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>

#include <cstdint>
#include <cstring>
#include <vector>

#include "EngineFixture.h"
#include "core/MP_settings.h"
#include "hdrstatistic.h"
#include "postprocessing.h"
#include "postprocessing_services.h"

namespace {

void BM_StatisticHandleValue(benchmark::State& state)
{
    QTemporaryDir dir;
    HDRStatistic statistic(dir.path() + "/");
    for (auto _ : state) statistic.HandleValue(QStringLiteral("m_iHighestPPCalcTime"), 10);
    state.counters["us_per_call"] =
        benchmark::Counter(double(state.iterations()) * 1e-6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The main window as the pass sees it: only its statistics.
struct StatisticWindow : IPostProcessingMainWindowService {
    // The pointer is borrowed, so the HDRStatistic must outlive the window.
    explicit StatisticWindow(HDRStatistic* s) : statistic(s) {}
    bool HasStatistics() const override { return true; }
    void HandleStatisticValue(const QString& key, int value) override { statistic->HandleValue(key, value); }
    HDRStatistic* statistic;
};

// Tries the folders in order and returns the first match by file name in the first folder that has
// one. An empty string means no folder had a preset.
QString factoryPreset()
{
    const QString exeDir = QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).absolutePath();
    // With the variable unset the first entry becomes "/settings". A folder that does not exist
    // lists no files, so the search moves on to the next.
    const QStringList folders = {qEnvironmentVariable("HDRQ_APP_DIR") + "/settings", exeDir + "/../app/settings",
                                 QFileInfo(QStringLiteral(__FILE__)).absolutePath() + "/../installation/settings"};
    for (const QString& folder : folders) {
        const QDir dir(folder);
        const QStringList files = dir.entryList({"pp_v3_*.ini"}, QDir::Files, QDir::Name);
        if (!files.isEmpty()) return dir.filePath(files.front());
    }
    return QString();
}

void BM_PostProcessingStatistics(benchmark::State& state)
{
    const bool attached = state.range(0) != 0;
    const int w = 1224, h = 816;
    const QString path = factoryPreset();
    // This check comes before any global setting is changed, so a run without a preset leaves the
    // engine as it was.
    if (path.isEmpty()) {
        state.SkipWithError("no factory preset");
        return;
    }
    MP_ResetSettingsToLoadValues();
    MP_UI_SetShowExexcuteKernelOutput(0);
    // The engine's thread count and the size of Qt's global pool are separate settings, and both
    // get the same number.
    const int threads = QThread::idealThreadCount();
    MP_UI_SetIdealThreadCount(threads);
    QThreadPool::globalInstance()->setMaxThreadCount(threads);

    QTemporaryDir dir;
    HDRStatistic statistic(dir.path() + "/");
    StatisticWindow window(&statistic);
    IPostProcessingMainWindowService* before = attached ? PostProcessingServices::SetMainWindow(&window) : nullptr;

    CPostProcessing preset;
    preset.SetSettingsPath(path);
    preset.FromSettings();
    const std::vector<uint16_t> picture = fixtures::texturedRGB(w, h, 7);
    if (CPostProcessing::InitBuffer(const_cast<uint16_t*>(picture.data()), QSize(w, h), QSize(w, h), false) != 0) {
        state.SkipWithError("no result buffer");
        return;
    }
    const size_t bytes = picture.size() * sizeof(uint16_t);
    for (auto _ : state) {
        // The buffer is refilled outside the timing, so each pass starts from the same pixels
        // whatever the last one left there.
        state.PauseTiming();
        std::memcpy(CPostProcessing::GetBuffer(), picture.data(), bytes);
        state.ResumeTiming();
        preset.Process((unsigned)w, (unsigned)h, false);
        benchmark::DoNotOptimize(CPostProcessing::GetBuffer()[0]);
    }
    CPostProcessing::DeleteBuffer();
    if (attached) PostProcessingServices::SetMainWindow(before);
    state.counters["threads"] = threads;
}

}  // namespace

BENCHMARK(BM_StatisticHandleValue)->Unit(benchmark::kMicrosecond)->UseRealTime();
// The two arguments differ only in the registered window, so the gap between their times is the
// cost of counting.
BENCHMARK(BM_PostProcessingStatistics)->ArgName("statistics")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
