// The variant browser and the blend-mode browsing run.
// - One browser frame with 300 tiles of 1200 x 800 variants (every tile grown
//   to its full size): the counter "of33ms" is the frame time as a share of
//   the 33 ms of a 30 Hz frame.
// - One blend-mode run of the post-processing dock at 1200 x 800, each
//   variant a real pass of the first factory preset: 1 variant against a
//   combo box of 301 modes (of which 300 are rendered). Counters: passes,
//   variants handed to the browser, and the megabytes of 8-bit copies held
//   when the browser opens (the run's peak); run it once per argument under
//   /usr/bin/time -v for the process's peak memory.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>

#include <sys/resource.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "BenchApplication.h"
#include "EngineFixture.h"
#include "GUI_ComboBox.h"
#include "core/MP_math.h"
#include "core/MP_settings.h"
#include "hdrapplication.h"
#include "hdrcursor.h"
#include "hdricons.h"
#include "hdrpostprocessingdock.h"
#include "hdrpostprocessinglists.h"
#include "postprocessing.h"
#include "ppdockenvironment.h"
#include "variantbrowser.h"

namespace {

constexpr int kW = 1200, kH = 800;

void EnsureApp()
{
    if (QCoreApplication::instance()) return;
    SBenchArgs& args = BenchAppArgs();
    new HDRApplication(args.argc, args.argv, QString());
    HDRIcons::InstallTheme();
}

void BM_VariantBrowserFrame300Tiles(benchmark::State& state)
{
    EnsureApp();
    // The view's cursor needs its picture (the main window does this).
    static const bool cursors = (HDRCursor::Init(), true);
    (void)cursors;
    // One picture lent to every slot: the frame cost does not depend on
    // which memory a tile reads.
    std::vector<unsigned char> picture(size_t(kW) * kH * 3);
    for (size_t i = 0; i < picture.size(); ++i) picture[i] = (unsigned char)(i * 7 / 3);
    HDRAlgorithmBrowser browser(nullptr);
    for (int i = 0; i < 300; ++i) browser.SetImageBufferPointer(picture.data(), i, kW, kH);
    browser.m_iVariantCount = 300;
    for (int i = 0; i < 300; ++i) browser.m_lLabels.append(QString("Blendmode %1").arg(i));
    browser.m_fFramePeriod = 100.0f;
    for (int i = 0; i < 60; ++i) browser.calcView();
    browser.m_fFramePeriod = 16.66f;
    QElapsedTimer clock;
    qint64 nanoseconds = 0;
    for (auto _ : state) {
        clock.start();
        browser.calcView();
        nanoseconds += clock.nsecsElapsed();
    }
    state.counters["of33ms"] = double(nanoseconds) / 1e6 / double(state.iterations()) / 33.0;
    state.counters["view_w"] = browser.m_iViewWidth;
    state.counters["view_h"] = browser.m_iViewHeight;
}
BENCHMARK(BM_VariantBrowserFrame300Tiles)->Unit(benchmark::kMillisecond)->MinTime(2.0);

QString FactoryPreset()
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

// Every recompute is a real pass of the preset over the same picture.
struct SRunEnvironment : IPostProcessingDockEnvironment {
    CPostProcessing* preset = nullptr;
    std::vector<uint16_t> picture;
    int renders = 0;
    size_t heldBytes = 0;
    int variants = 0;
    bool preview = true;
    bool PreviewMode() const override { return preview; }
    void TogglePreviewMode() override { preview = !preview; }
    void Recompute()
    {
        ++renders;
        std::memcpy(CPostProcessing::GetBuffer(), picture.data(), picture.size() * sizeof(uint16_t));
        preset->Process(kW, kH, false);
    }
    unsigned short* GetActualResultBuffer(int* width, int* height) override
    {
        *width = kW;
        *height = kH;
        return CPostProcessing::GetBuffer();
    }
    int BrowseVariants(const std::vector<std::vector<unsigned char>>& images, int, int, const QStringList&) override
    {
        variants = int(images.size());
        heldBytes = 0;
        for (const auto& image : images) heldBytes += image.size();
        return -2;
    }
};

void BM_BlendModeRun(benchmark::State& state)
{
    EnsureApp();
    static QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    const QString path = FactoryPreset();
    if (path.isEmpty()) {
        state.SkipWithError("no factory preset");
        return;
    }
    MP_ResetSettingsToLoadValues();
    // The tone mappings read the engine's tables, which the program builds
    // at start.
    MP_InitLookupTables();
    MP_UI_SetShowExexcuteKernelOutput(0);
    const int threads = QThread::idealThreadCount();
    MP_UI_SetIdealThreadCount(threads);
    QThreadPool::globalInstance()->setMaxThreadCount(threads);

    SRunEnvironment env;
    IPostProcessingDockEnvironment* previous = PostProcessingDockEnvironment::Set(&env);
    CPostProcessing preset;
    preset.SetSettingsPath(path);
    preset.FromSettings();
    env.preset = &preset;
    env.picture = fixtures::texturedRGB(kW, kH, 7);
    if (CPostProcessing::InitBuffer(env.picture.data(), QSize(kW, kH), QSize(kW, kH), false) != 0) {
        state.SkipWithError("no result buffer");
        PostProcessingDockEnvironment::Set(previous);
        return;
    }
    {
        std::unique_ptr<HDRPostProcessingDockWidget> dock(new HDRPostProcessingDockWidget("Expertenmodus", nullptr));
        dock->SetCurrentPostProcessing(&preset);
        // The optimisers on, as a new dock starts them: every render runs
        // their analysis too.
        dock->m_pOptimizerAllOnButton->click();
        int optimisers = 0;
        for (int i = 0; i < eOptimizerStepCount; ++i) optimisers += dock->OptimizerButton(EOptimizerStep(i)) ? 1 : 0;
        QObject::connect(dock.get(), &HDRPostProcessingDockWidget::updateCurrentPostProcessing,
                         [&] { env.Recompute(); });
        GUI::CComboBox* combo = nullptr;
        for (int row = 0; row < dock->m_pChosenFilterList->count() && !combo; ++row) {
            dock->m_pChosenFilterList->setCurrentRow(row);
            const auto& set = dock->ParameterSet(dock->FindOperatorListItemIdxByRow(unsigned(row)));
            if (!set.aBlendCombos.isEmpty()) combo = set.aBlendCombos[0];
        }
        if (!combo) {
            state.SkipWithError("the preset has no filter with a blend mode");
        } else {
            // The candidate rows: one mode, or 301 modes.
            const int rows = int(state.range(0));
            combo->blockSignals(true);
            combo->clear();
            for (int j = 0; j < rows; ++j) combo->addItem(QString("Blendmode %1").arg(j), j % 40);
            // No row on screen yet: every candidate, the first too, is a pass.
            combo->setCurrentIndex(-1);
            combo->blockSignals(false);
            for (auto _ : state) {
                env.renders = 0;
                dock->layermodeTypBrowserButtonClicked();
                state.PauseTiming();
                combo->blockSignals(true);
                combo->setCurrentIndex(-1);
                combo->blockSignals(false);
                state.ResumeTiming();
            }
            state.counters["variants"] = env.variants;
            state.counters["renders"] = env.renders;
            state.counters["copies_MB"] = double(env.heldBytes) / (1024.0 * 1024.0);
            state.counters["optimisers_on"] = optimisers;
            // Peak of the whole process: run one argument per process.
            rusage usage{};
            getrusage(RUSAGE_SELF, &usage);
            state.counters["peak_rss_MB"] = double(usage.ru_maxrss) / 1024.0;
        }
    }
    CPostProcessing::DeleteBuffer();
    PostProcessingDockEnvironment::Set(previous);
}
BENCHMARK(BM_BlendModeRun)->Arg(1)->Arg(301)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
