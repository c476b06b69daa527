// Construction of the post-processing dock with the built-in operator
// catalogue: reading the catalogue, building every parameter page and
// filling the two catalogue lists.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

#include "hdrapplication.h"
#include "hdricons.h"
#include "hdrpostprocessingdock.h"

namespace {

void EnsureApp()
{
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "hdrq_bench";
    static char* argv[] = {name, nullptr};
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    new HDRApplication(argc, argv, QString());
    HDRIcons::InstallTheme();
}

void BM_PostProcessingDockConstruction(benchmark::State& state)
{
    EnsureApp();
    static QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    for (auto _ : state) {
        std::unique_ptr<HDRPostProcessingDockWidget> dock(new HDRPostProcessingDockWidget("Expertenmodus", nullptr));
        benchmark::DoNotOptimize(dock->m_vOperators.size());
    }
}
BENCHMARK(BM_PostProcessingDockConstruction)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
