// Construction of the post-processing dock with the built-in operator
// catalogue: reading the catalogue, building every parameter page and
// filling the two catalogue lists.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

#include "BenchApplication.h"
#include "hdrapplication.h"
#include "hdricons.h"
#include "hdrpostprocessingdock.h"

namespace {

void EnsureApp()
{
    if (QCoreApplication::instance()) return;
    SBenchArgs& args = BenchAppArgs();
    new HDRApplication(args.argc, args.argv, QString());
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
