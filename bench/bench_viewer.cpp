// Viewer frames, one thread and all cores: the panorama viewer's 1536 x 768
// perspective view of an 8000 x 4000 result, rendered into the engine's
// scratch buffer and wrapped as a picture, as the viewer does per frame; and
// the history viewer's 1632 x 816 filmstrip frame with 11 thumbnails, their
// reflections and the hovered entry's text lines, as its timer draws it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "BenchApplication.h"
#include "core/MP_calc.h"
#include "core/MP_settings.h"
#include "hdrcursor.h"
#include "hdrhistoryviewer.h"
#include "historystore.h"
#include "InstallPaths.h"
#include "views/MP_calc_panorama.h"

namespace {

void BM_ViewerPanoramaFrame(benchmark::State& state)
{
    const int threads = state.range(0) > 0 ? (int)state.range(0) : QThread::idealThreadCount();
    MP_UI_SetIdealThreadCount(threads);
    const int pw = 8000, ph = 4000, W = 1536, H = 768;
    std::vector<uint16_t> panorama((size_t)pw * ph * 3);
    for (size_t i = 0; i < panorama.size(); ++i)
        panorama[i] = (uint16_t)(i * 2654435761u >> 9);
    float yaw = -1.57f;
    for (auto _ : state) {
        auto* frame = static_cast<unsigned int*>(MP_UpdateBuffer((size_t)W * H * 4));
        MP_MT_CalcPanoramaView(W, H, W, pw, ph, panorama.data(), yaw, 0.1f, 1.2f, frame);
        QImage image(reinterpret_cast<uchar*>(frame), W, H, W * 4, QImage::Format_RGB32);
        benchmark::DoNotOptimize(image.constBits());
        yaw += 0.003f;
    }
    state.counters["threads"] = threads;
    state.counters["frames/s"] = benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

// Argument: threads (0 = the machine's ideal thread count).
BENCHMARK(BM_ViewerPanoramaFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

namespace {

void EnsureViewerApp()
{
    if (QCoreApplication::instance()) return;
    SBenchArgs& args = BenchAppArgs();
    new QApplication(args.argc, args.argv);
    HDRCursor::Init();
}

void BM_ViewerHistoryFrame(benchmark::State& state)
{
    EnsureViewerApp();
    const int savedThreads = MP_UI_GetIdealThreadCount();
    const int threads = state.range(0) > 0 ? (int)state.range(0) : QThread::idealThreadCount();
    MP_UI_SetIdealThreadCount(threads);
    QTemporaryDir home;
    const QByteArray savedHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    {
        // Eleven series entries of results of several shapes.
        CHistoryStore store(InstallPaths::userDir() + "/");
        for (int n = 0; n < 11; ++n) {
            const int w = 4000, h = n % 3 == 0 ? 3000 : (n % 3 == 1 ? 2250 : 4000);
            std::vector<uint16_t> result((size_t)w * h * 3);
            for (size_t i = 0; i < result.size(); ++i) result[i] = (uint16_t)((i * 2654435761u >> 9) + n * 4000);
            const QString picture = home.path() + QString("/IMG_%1.jpg").arg(n);
            QFile f(picture);
            f.open(QIODevice::WriteOnly);
            SHistoryEntryData d;
            d.seriesLoaded = true;
            d.imagePaths = QStringList{picture};
            d.hasMaster = true;
            d.cameraData = "Testkamera";
            d.width = unsigned(w);
            d.height = unsigned(h);
            d.result = result.data();
            d.resultWidth = w;
            d.resultHeight = h;
            store.CreateEntry(d);
        }
        HDRHistoryView view(nullptr);
        view.SetViewSize(QSize(1632, 816));
        view.show();
        if (view.m_pTimer) view.m_pTimer->stop();
        // The strip stands on the middle entry, the pointer over it.
        view.DisplayedPosition() = view.TargetPosition() = 5.0f;
        view.m_pView->m_CurrentPoint = QPoint(816, int(0.65 * 816) - 20);
        int frames = 0;
        for (auto _ : state) {
            view.calcView();
            ++frames;
        }
        state.counters["thumbnails"] = float(view.ShownList().size());
        state.counters["hovered"] = view.m_sHoveredEntry.isEmpty() ? 0 : 1;
        view.done(0);
        benchmark::DoNotOptimize(frames);
    }
    qputenv("HOME", savedHome);
    MP_UI_SetIdealThreadCount(savedThreads);
    state.counters["threads"] = threads;
    state.counters["frames/s"] = benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

// Argument: threads (0 = the machine's ideal thread count).
BENCHMARK(BM_ViewerHistoryFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
