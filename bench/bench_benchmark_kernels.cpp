// The nine kernels of the speed benchmark with the parameter rows its run
// gives them: megapixels per second at 512 x 512, 2048 x 2048 and 6000 x 4000,
// on one thread and on all; and one benchmark tick at 512 x 512 with and
// without its kernels (the rest: cut, display buffer and page).
#include <benchmark/benchmark.h>

#include <QImage>
#include <QThread>
#include <QThreadPool>

#include <cstring>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "core/MP_params.h"
#include "core/MP_settings.h"
#include "hdrbenchmarkrun.h"
#include "openclmanager.h"

namespace {

struct SKernelCase {
    int phase;
    size_t run;
    double t;
};
// Each kernel once, at a time inside its phase.
const SKernelCase kKernels[] = {{1, 0, 1000},  {1, 2, 1000},  {2, 0, 10000}, {3, 0, 17000}, {3, 1, 17000},
                                {3, 2, 17000}, {4, 1, 25000}, {5, 0, 33000}, {6, 1, 45000}};
struct SSize {
    int w, h;
};
const SSize kSizes[] = {{512, 512}, {2048, 2048}, {6000, 4000}};

// The engine as a benchmark tick sets it.
void TickSettings(int threads)
{
    MP_ResetSettingsToLoadValues();
    MP_UI_SetShowExexcuteKernelOutput(0);
    MP_UI_SetCalculationQuality(0.25f);
    MP_UI_SetKernelSampleRate(0.45f);
    MP_UI_SetKernelExponent(3.5f);
    MP_UI_SetAdaptiveLumPerPixelMode(0);
    MP_UI_SetIdealThreadCount(threads);
    // One band thread besides the caller at least: a pipelined pass (the
    // rotation's) waits for its stripes before the caller takes bands, so a
    // pool of one would never finish it.
    QThreadPool::globalInstance()->setMaxThreadCount(threads < 2 ? 2 : threads);
}

void BM_BenchmarkKernel(benchmark::State& state, SKernelCase kernel, SSize size, bool allThreads)
{
    const int threads = allThreads ? QThread::idealThreadCount() : 1;
    TickSettings(threads);
    const Benchmark::SKernelRun& run = Benchmark::RunsOf(kernel.phase)[kernel.run];
    MP_Params params;
    std::memset(&params, 0, sizeof(params));
    MP_UI_GetLuminanzConvRGB(&params.lumr, &params.lumg, &params.lumb);
    params.lummin = 0.1f;
    params.lummax = 0.9f;
    params.previewscalingfactor = 1.0f;
    params.kernel_exponent = MP_UI_GetKernelExponent();
    params.loopstep = MP_UI_GetLoopstep();
    // The earlier runs of the tick leave their rows.
    for (size_t i = 0; i <= kernel.run; ++i) Benchmark::RunsOf(kernel.phase)[i].fill(&params, kernel.t);
    const std::vector<uint16_t> picture = fixtures::texturedRGB(size.w, size.h, 5);
    std::vector<uint16_t> work(picture.size());
    for (auto _ : state) {
        state.PauseTiming();
        std::memcpy(work.data(), picture.data(), picture.size() * sizeof(uint16_t));
        MP_Params block = params;
        state.ResumeTiming();
        OpenCLManager::getInstance()->executeKernel(run.name, unsigned(size.w), unsigned(size.h), work.data(),
                                                    work.data(), 6, 6, &block, -1, 0.0f, 0.0f, true, true);
        benchmark::DoNotOptimize(work[0]);
    }
    state.counters["threads"] = threads;
    state.counters["MP_per_s"] =
        benchmark::Counter(double(size.w) * size.h * 1e-6 * double(state.iterations()), benchmark::Counter::kIsRate);
}

// A tick of phase 3 (three kernels) with the kernels, or with a driver that
// runs nothing: the difference is the kernels' share.
void BM_BenchmarkTick(benchmark::State& state)
{
    const bool kernels = state.range(0) != 0;
    TickSettings(QThread::idealThreadCount());
    double now = 17000.0;
    Benchmark::CBenchmarkRun run([&now] { return now; },
                                 kernels ? Benchmark::LauncherDriver()
                                         : Benchmark::KernelDriver([](const char*, unsigned short*, MP_Params*, bool,
                                                                      bool) { return 0; }));
    QImage strip(Benchmark::kStripWidth, Benchmark::kSize, QImage::Format_RGB32);
    const std::vector<uint16_t> texture = fixtures::texturedRGB(Benchmark::kStripWidth, Benchmark::kSize, 9);
    for (int y = 0; y < strip.height(); ++y)
        for (int x = 0; x < strip.width(); ++x) {
            const uint16_t* p = &texture[(size_t(y) * strip.width() + x) * 3];
            strip.setPixel(x, y, qRgb(p[0] >> 8, p[1] >> 8, p[2] >> 8));
        }
    now = 0.0;
    run.Start();
    now = 17000.0;
    Benchmark::SPageInput page;
    for (auto _ : state) {
        run.Tick(strip);
        page.categories = run.GetCategories();
        page.elapsedMs = run.Elapsed();
        benchmark::DoNotOptimize(Benchmark::BuildPage(page));
    }
}

[[maybe_unused]] const bool kRegistered = [] {
    for (const SKernelCase& k : kKernels)
        for (const SSize& s : kSizes)
            for (bool all : {false, true}) {
                const std::string name = std::string("BM_BenchmarkKernel/") + Benchmark::RunsOf(k.phase)[k.run].name +
                                         "/" + std::to_string(s.w) + "x" + std::to_string(s.h) +
                                         (all ? "/all_threads" : "/one_thread");
                auto* b = benchmark::RegisterBenchmark(name.c_str(), BM_BenchmarkKernel, k, s, all);
                b->Unit(benchmark::kMillisecond)->UseRealTime();
                if (s.w * s.h > 4000000) b->Iterations(2);
            }
    return true;
}();

}  // namespace

BENCHMARK(BM_BenchmarkTick)->ArgName("kernels")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
