// The cost of the two application-wide event filters (the input lock of the
// application object and the main window's filter) on the path of every
// event: 100,000 posted events delivered with both filters, and with none.
// Also the construction time of the main window.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>

#include "hdrapplication.h"
#include "hdrmainwindow.h"

namespace {

HDRApplication* BenchApp()
{
    static HDRApplication* app = nullptr;
    if (!app && !QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "hdrq_bench";
        static char* argv[] = {name, nullptr};
        if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        app = new HDRApplication(argc, argv, QString());
    }
    return app;
}

// A fresh home for the window's per-user files.
QTemporaryDir& BenchHome()
{
    static QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    return home;
}

std::unique_ptr<HDRMainWindow> QuietWindow()
{
    std::ostringstream sink;
    std::streambuf* saved = std::cout.rdbuf(sink.rdbuf());
    auto w = std::make_unique<HDRMainWindow>(-1, QString(), QString());
    std::cout.rdbuf(saved);
    return w;
}

class Counter : public QObject {
public:
    int count = 0;
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User) {
            ++count;
            return true;
        }
        return QObject::event(e);
    }
};

constexpr int kEvents = 100000;

// Argument: 0 no filter, 1 both, 2 the input lock only, 3 the window filter only.
void BM_PostedEventsThroughFilters(benchmark::State& state)
{
    HDRApplication* app = BenchApp();
    if (!app) {
        state.SkipWithError("another application object exists");
        return;
    }
    BenchHome();
    const int mode = int(state.range(0));
    // The window exists in every run; the filters a run leaves out are taken
    // off the application.
    std::unique_ptr<HDRMainWindow> window = QuietWindow();  // installs its filter on the application
    if (mode == 0 || mode == 3) app->removeEventFilter(app);
    if (mode == 0 || mode == 2) app->removeEventFilter(window.get());
    Counter receiver;
    for (auto _ : state) {
        receiver.count = 0;
        for (int i = 0; i < kEvents; ++i) QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
        QCoreApplication::sendPostedEvents();
        benchmark::DoNotOptimize(receiver.count);
    }
    state.SetItemsProcessed(state.iterations() * kEvents);
    static const char* const labels[] = {"no filter", "both filters", "input lock only", "window filter only"};
    state.SetLabel(labels[mode]);
    window.reset();
    if (mode == 0 || mode == 3) app->installEventFilter(app);
}
BENCHMARK(BM_PostedEventsThroughFilters)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_MainWindowConstruction(benchmark::State& state)
{
    if (!BenchApp()) {
        state.SkipWithError("another application object exists");
        return;
    }
    BenchHome();
    for (auto _ : state) {
        auto w = QuietWindow();
        benchmark::DoNotOptimize(w.get());
    }
}
BENCHMARK(BM_MainWindowConstruction)->Unit(benchmark::kMillisecond);

}  // namespace
