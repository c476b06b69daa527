// The preset gallery filling its thumbnails while the user pans and zooms the
// preview: 40 presets (the installation's factory presets, repeated) on a
// 1224 x 816 series preview. The thumbnails render on the GUI thread from the
// dock's 20 ms timer; meanwhile a 16 ms timer draws a pan/zoom frame of the
// preview picture (what the preview does per mouse move) and a 5 ms probe
// timer measures how late the event loop answers.
//
// Counters: fill_ms (until every tile is done), fps (pan/zoom frames per
// second while filling), late_p99_ms / late_max_ms (probe lateness), and
// longest_stop_ms (the longest single thumbnail tick, during which the
// event loop waits).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "BenchApplication.h"
#include "core/MP_calc.h"
#include "exposureseries.h"
#include "hdricons.h"
#include "hdrpresetgroupbox.h"
#include "hdrpresetsdock.h"
#include "postprocessing.h"

namespace {

constexpr int kPresets = 40;
constexpr int kPreviewWidth = 1224;
constexpr int kPreviewHeight = 816;

void EnsureApp()
{
    if (QCoreApplication::instance()) return;
    SBenchArgs& args = BenchAppArgs();
    new QApplication(args.argc, args.argv);
    HDRIcons::InstallTheme();
}

void BM_GalleryFill(benchmark::State& state)
{
    EnsureApp();
    // Argument: the engine's band count (0: all cores).
    const int savedThreads = MP_UI_GetIdealThreadCount();
    if (state.range(0) > 0) MP_UI_SetIdealThreadCount(int(state.range(0)));
    QTemporaryDir home;
    QTemporaryDir app;
    const QByteArray savedHome = qgetenv("HOME");
    const QByteArray savedApp = qgetenv("HDRQ_APP_DIR");
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("HDRQ_APP_DIR", QFile::encodeName(app.path()));
    QDir().mkpath(app.path() + "/settings");
    const QDir factory(QStringLiteral(HDRQ_SOURCE_DIR) + "/installation/settings");
    const QStringList sources = factory.entryList({"pp_v3_*.ini"}, QDir::Files, QDir::Name);
    if (sources.isEmpty()) {
        state.SkipWithError("no factory presets");
        return;
    }
    for (int i = 0; i < kPresets; ++i)
        QFile::copy(factory.filePath(sources[i % sources.size()]),
                    app.path() + QString("/settings/pp_v3_%1_bench.ini").arg(i, 6, 10, QChar('0')));

    CExposureSeries series;
    series.m_uiWidth = kPreviewWidth * 2;
    series.m_uiHeight = kPreviewHeight * 2;
    series.m_uiWidthPrev = kPreviewWidth;
    series.m_uiHeightPrev = kPreviewHeight;
    if (!series.IExposure::CreateBuffer()) {
        state.SkipWithError("no memory");
        return;
    }
    QImage picture(kPreviewWidth, kPreviewHeight, QImage::Format_RGB32);
    for (int y = 0; y < kPreviewHeight; ++y) {
        for (int x = 0; x < kPreviewWidth; ++x) {
            const unsigned v = unsigned((x * 53 + y * 29) ^ (x * y)) & 0xFFFFu;
            unsigned short* p = series.m_pusBufferPrev + (size_t(y) * kPreviewWidth + x) * 3;
            p[0] = (unsigned short)(x * 65535 / kPreviewWidth);
            p[1] = (unsigned short)(y * 65535 / kPreviewHeight);
            p[2] = (unsigned short)v;
            picture.setPixel(x, y, qRgb(p[0] >> 8, p[1] >> 8, p[2] >> 8));
        }
    }

    auto receiver = std::make_unique<QWidget>();
    receiver->resize(1600, 1000);
    auto* dock = new HDRPresetsDockWidget("Voreinstellungen", receiver.get());
    // The dock's thumbnail and current-preset requests, taken like the main
    // window takes them (without a central preview).
    QObject::connect(dock, qOverload<CPostProcessing*, HDRPresetGroupBox*, bool>(&HDRPresetsDockWidget::updatePostProcessing),
                     dock, [](CPostProcessing*, HDRPresetGroupBox* tile, bool previewOnly) {
                         HDRPresetTimerStopHelper guard;
                         if (previewOnly) tile->UpdatePostProcessingInternal();
                         else tile->m_bCurrent = true;
                     });
    receiver->show();
    dock->show();

    double fill = 0, fps = 0, p99 = 0, worst = 0, longest = 0;
    for (auto _ : state) {
        std::vector<double> lateness;
        double longestTick = 0;
        int frames = 0;
        QImage frame(kPreviewWidth, kPreviewHeight, QImage::Format_RGB32);
        QElapsedTimer clock;
        clock.start();

        // Pan and zoom: each frame draws the picture at another offset and scale.
        QTimer pan;
        pan.setInterval(16);
        QObject::connect(&pan, &QTimer::timeout, [&] {
            QPainter painter(&frame);
            const double zoom = 1.0 + 0.5 * ((frames % 60) / 60.0);
            painter.translate(-(frames % 200), -(frames % 120));
            painter.scale(zoom, zoom);
            painter.drawImage(0, 0, picture);
            ++frames;
        });
        QTimer probe;
        probe.setInterval(5);
        qint64 expected = 0;
        QObject::connect(&probe, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            if (expected > 0) lateness.push_back(std::max<qint64>(0, now - expected) / 1e6);
            expected = now + 5'000'000;
        });
        // Each tick timed around the dock's own slot.
        QObject::disconnect(&dock->PreviewTimer(), &QTimer::timeout, dock, &HDRPresetsDockWidget::createOnePreview);
        QObject::connect(&dock->PreviewTimer(), &QTimer::timeout, dock, [&] {
            QElapsedTimer tick;
            tick.start();
            dock->createOnePreview();
            longestTick = std::max(longestTick, tick.nsecsElapsed() / 1e6);
        });

        pan.start();
        probe.start();
        dock->CreateAllPreviews(true);
        QEventLoop loop;
        QTimer check;
        check.setInterval(1);
        QObject::connect(&check, &QTimer::timeout, [&] {
            bool all = true;
            for (int i = 0; i < dock->PresetCount() && all; ++i) all = dock->GetPresetGroupBox(unsigned(i))->m_bPreviewDone;
            if (all) loop.quit();
        });
        check.start();
        loop.exec();
        const double elapsed = clock.nsecsElapsed() / 1e6;
        pan.stop();
        probe.stop();
        dock->StopAllPreviews();
        QObject::disconnect(&dock->PreviewTimer(), &QTimer::timeout, dock, nullptr);
        QObject::connect(&dock->PreviewTimer(), &QTimer::timeout, dock, &HDRPresetsDockWidget::createOnePreview);

        std::sort(lateness.begin(), lateness.end());
        fill = elapsed;
        fps = frames * 1000.0 / elapsed;
        p99 = lateness.empty() ? 0 : lateness[std::min(lateness.size() - 1, size_t(lateness.size() * 0.99))];
        worst = lateness.empty() ? 0 : lateness.back();
        longest = longestTick;
    }
    state.counters["fill_ms"] = fill;
    state.counters["fps"] = fps;
    state.counters["late_p99_ms"] = p99;
    state.counters["late_max_ms"] = worst;
    state.counters["longest_stop_ms"] = longest;

    receiver.reset();
    MP_UI_SetIdealThreadCount(savedThreads);
    qputenv("HOME", savedHome);
    qputenv("HDRQ_APP_DIR", savedApp);
}
BENCHMARK(BM_GalleryFill)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// One thumbnail's steps on their own: filling the preview result buffer from
// the series preview (InitBuffer) and the preset's chain on it (Process), for
// the first factory preset; argument 1 is the band count (0: all cores).
void BM_GalleryThumbnailSteps(benchmark::State& state)
{
    EnsureApp();
    const int savedThreads = MP_UI_GetIdealThreadCount();
    if (state.range(1) > 0) MP_UI_SetIdealThreadCount(int(state.range(1)));
    const QDir factory(QStringLiteral(HDRQ_SOURCE_DIR) + "/installation/settings");
    const QStringList sources = factory.entryList({"pp_v3_*.ini"}, QDir::Files, QDir::Name);
    if (sources.isEmpty()) {
        state.SkipWithError("no factory presets");
        return;
    }
    CExposureSeries series;
    series.m_uiWidth = kPreviewWidth * 2;
    series.m_uiHeight = kPreviewHeight * 2;
    series.m_uiWidthPrev = kPreviewWidth;
    series.m_uiHeightPrev = kPreviewHeight;
    if (!series.IExposure::CreateBuffer()) {
        state.SkipWithError("no memory");
        return;
    }
    for (size_t i = 0; i < size_t(kPreviewWidth) * kPreviewHeight * 3; ++i)
        series.m_pusBufferPrev[i] = (unsigned short)((i * 2654435761u) >> 16);
    CPostProcessing preset;
    preset.SetSettingsPath(factory.filePath(sources.first()));
    preset.FromSettings();
    preset.SetAccordingExposureSeries(&series);
    const QSize label(230, 160);
    const bool processStep = state.range(0) == 1;
    CPostProcessing::InitBuffer(series.m_pusBufferPrev, QSize(kPreviewWidth, kPreviewHeight), label, true);
    for (auto _ : state) {
        if (processStep) {
            state.PauseTiming();
            CPostProcessing::InitBuffer(series.m_pusBufferPrev, QSize(kPreviewWidth, kPreviewHeight), label, true);
            state.ResumeTiming();
            preset.Process(series.m_uiWidth, series.m_uiHeight, true);
        } else {
            CPostProcessing::InitBuffer(series.m_pusBufferPrev, QSize(kPreviewWidth, kPreviewHeight), label, true);
        }
    }
    state.SetLabel(processStep ? "Process" : "InitBuffer");
    MP_UI_SetIdealThreadCount(savedThreads);
}
BENCHMARK(BM_GalleryThumbnailSteps)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->UseRealTime();

}  // namespace

