// The processing pass of the factory preset on the main buffer, at preview
// size (1 megapixel) and at 24 megapixels, on all threads: milliseconds per
// pass and megapixels per second. Each iteration starts from the same merged
// picture (the copy into the buffer is left out of the figures).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QThread>
#include <QThreadPool>

#include <cstdint>
#include <cstring>
#include <vector>

#include "EngineFixture.h"
#include "core/MP_settings.h"
#include "postprocessing.h"

namespace {

struct Size {
    int w, h;
};
const Size kSizes[] = {{1224, 816}, {6000, 4000}};  // 1 and 24 megapixels

// The first factory preset of the installation data: the installation tree
// beside the build's bench folder (build/app/settings), else the sources.
QString factoryPreset()
{
    const QString exeDir = QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).absolutePath();
    const QStringList folders = {qEnvironmentVariable("HDRQ_APP_DIR") + "/settings", exeDir + "/../app/settings",
                                 QFileInfo(QStringLiteral(__FILE__)).absolutePath() + "/../installation/settings"};
    for (const QString& folder : folders) {
        const QDir dir(folder);
        const QStringList files = dir.entryList({"pp_v3_*.ini"}, QDir::Files, QDir::Name);
        if (!files.isEmpty()) return dir.filePath(files.front());
    }
    return QString();
}

void BM_PostProcessingFactoryPreset(benchmark::State& state)
{
    const Size size = kSizes[state.range(0)];
    const QString path = factoryPreset();
    if (path.isEmpty()) {
        state.SkipWithError("no factory preset");
        return;
    }
    MP_ResetSettingsToLoadValues();
    MP_UI_SetShowExexcuteKernelOutput(0);
    const int threads = QThread::idealThreadCount();
    MP_UI_SetIdealThreadCount(threads);
    QThreadPool::globalInstance()->setMaxThreadCount(threads);

    CPostProcessing preset;
    preset.SetSettingsPath(path);
    preset.FromSettings();
    const std::vector<uint16_t> picture = fixtures::texturedRGB(size.w, size.h, 7);
    if (CPostProcessing::InitBuffer(const_cast<uint16_t*>(picture.data()), QSize(size.w, size.h),
                                   QSize(size.w, size.h), false) != 0) {
        state.SkipWithError("no result buffer");
        return;
    }
    const size_t bytes = picture.size() * sizeof(uint16_t);
    for (auto _ : state) {
        state.PauseTiming();
        std::memcpy(CPostProcessing::GetBuffer(), picture.data(), bytes);
        state.ResumeTiming();
        preset.Process((unsigned)size.w, (unsigned)size.h, false);
        benchmark::DoNotOptimize(CPostProcessing::GetBuffer()[0]);
    }
    CPostProcessing::DeleteBuffer();
    state.counters["threads"] = threads;
    state.counters["MP_per_s"] = benchmark::Counter((double)size.w * size.h * 1e-6 * (double)state.iterations(),
                                                    benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_PostProcessingFactoryPreset)->ArgName("size")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
