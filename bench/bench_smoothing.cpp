// The further smoothing and denoise filters on the shared 6000 x 4000 16-bit
// picture, on one thread and on all threads, at the catalogue defaults and at
// the worst-case sliders: nanoseconds per pixel, and per unit of work -
// neighbour visits for the walker and window filters, 3 x 3 passes for the
// iterated small filters. Reduced passes (normal blend, full opacity). The
// artefact reduction's serial diffusion stage is measured on its own.
#include <benchmark/benchmark.h>

#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "EffectBenchPicture.h"
#include "core/MP_calccl.h"
#include "core/MP_catalogue.h"
#include "effects/denoise/MP_denoise_drivers.h"
#include "effects/smooth/MP_smooth_drivers.h"
#include "core/MP_math.h"
#include "effects/denoise/MP_denoise.h"
#include "effects/denoise/MP_denoise_artefacts.h"
#include "effects/frame/MP_effect_walker.h"

namespace {

const float kMask[12] = {0, 1, 0.2f, 1, 0.4f, 1, 0.6f, 1, 0.8f, 1, 1, 1};

enum Work { Walker500, Walker50, WalkerRecover, WalkerColor, Window, Iterated3x3, PerPixel };

struct Driver {
    const char* name;
    const char* kernel;
    MP_KernelDriver driver;
    Work work;
    int splineRow, blendRow;  // 9: none
    float defaults[4];        // p[0..3][0]
    float worst[4];
};

const Driver kDrivers[] = {
    {"ChannelSmooth", "MP_calcPixelChannelSmooth", MP_calcPixelChannelSmooth, Walker500, 9, 4, {0.5f, 0.5f, 0.5f, 0.5f},
     {1.0f, 1.0f, 1.0f, 1.0f}},
    {"ColorSmooth", "MP_calcPixelColorSmooth", MP_calcPixelColorSmooth, Walker500, 9, 3, {0.5f, 0.5f, 0, 0},
     {1.0f, 1.0f, 0, 0}},
    {"SkySmooth", "MP_calcPixelSkySmooth", MP_calcPixelSkySmooth, Walker500, 9, 3, {0.25f, 0.5f, 0, 0},
     {1.0f, 1.0f, 0, 0}},
    {"ColorClouds", "MP_calcPixelColorClouds", MP_calcPixelColorClouds, Walker500, 2, 3, {0.5f, 0.5f, 0, 0},
     {1.0f, 1.0f, 0, 0}},
    {"Banding", "MP_calcPixelDeNoiseBanding", MP_calcPixelDeNoiseBanding, Walker500, 2, 3, {1.0f, 0.5f, 0, 0},
     {1.0f, 1.0f, 0, 0}},
    {"Flatten", "MP_calcPixelDeNoiseFlatten", MP_calcPixelDeNoiseFlatten, Walker50, 2, 3, {1.0f, 0.75f, 0, 0},
     {1.0f, 1.0f, 0, 0}},
    {"Recover", "MP_calcPixelDeNoiseRecover", MP_calcPixelDeNoiseRecover, WalkerRecover, 2, 3, {1.0f, 0.5f, 0, 0},
     {1.0f, 1.0f, 0, 0}},
    {"DeNoiseColor", "MP_calcPixelDeNoiseColor", MP_calcPixelDeNoiseColor, WalkerColor, 2, 3, {1.0f, 1.0f, 0, 0},
     {1.0f, 1.0f, 0, 0}},
    {"RemoveArtifacts", "MP_calcPixelRemoveArtifacts", MP_calcPixelRemoveArtifacts, PerPixel, 9, 3,
     {0.3f, 0.3f, 0.0f, 0}, {1.0f, 1.0f, 1.0f, 0}},
    {"GaussSmooth", "MP_calcPixelGaussSmooth", MP_calcPixelGaussSmooth, PerPixel, 9, 1, {0.1f, 0, 0, 0},
     {1.0f, 0, 0, 0}},
    {"GradientSoften", "MP_calcPixelGradientSoften", MP_calcPixelGradientSoften, PerPixel, 4, 5,
     {0.125f, 0.5f, 0.75f, 0.223f}, {1.0f, 1.0f, 1.0f, 1.0f}},
    {"Gapfill", "MP_calcPixelDeNoiseGapfill", MP_calcPixelDeNoiseGapfill, Iterated3x3, 3, 4, {0.25f, 0.3f, 0.0f, 0},
     {1.0f, 1.0f, 1.0f, 0}},
    {"Doppler", "MP_calcPixelDoppler", MP_calcPixelDoppler, Window, 2, 3, {0.223f, 0.3f, 0, 0}, {1.0f, 1.0f, 0, 0}},
    {"Erode", "MP_calcPixelErode", MP_calcPixelErode, Iterated3x3, 2, 3, {0.112f, 0.75f, 0, 0}, {1.0f, 1.0f, 0, 0}},
    {"Dilate", "MP_calcPixelDilate", MP_calcPixelDilate, Iterated3x3, 2, 3, {0.112f, 0.75f, 0, 0}, {1.0f, 1.0f, 0, 0}},
};

struct Counter {
    long long n = 0;
    void visit(int, int, size_t) { ++n; }
};

// Units of work per pixel in the middle of the picture.
double workPerPixel(const Driver& d, MP_Params& p)
{
    const int w = benchfx::kW, h = benchfx::kH;
    int R = 1, ls = 1;
    switch (d.work) {
    case PerPixel: return 1.0;
    case Iterated3x3:
        return (double)(d.driver == MP_calcPixelDeNoiseGapfill ? MP_DenoiseGapfillIterations(p.p[1][0])
                                                              : MP_DenoiseWindowIterations(p.p[0][0]));
    case Window: {
        const int q = MP_DenoiseWindowIterations(p.p[0][0]);
        return (double)(2 * q + 1) * (2 * q + 1);
    }
    case Walker500:
    case Walker50: {
        const int r = (int)((d.work == Walker500 ? 500.0f : 50.0f) * p.p[0][0]);
        ls = MP_imax(1, MP_calcLoopstep(p.loopstep, r, &p));
        R = MP_imax(1, r - r % ls);
        break;
    }
    case WalkerRecover: {
        const int r = (int)(50.0f * p.p[0][0]);
        ls = 4;
        R = MP_imax(1, r - r % 4);
        break;
    }
    case WalkerColor: R = MP_DenoiseColorRadius(&p, &ls); break;
    }
    const MP_Walk walk = MP_WalkSetup(w, h, R, ls, false, &p);
    Counter c;
    MP_WalkPixel(walk, w / 2, h / 2, c);
    return (double)c.n;
}

struct PoolScope {
    explicit PoolScope(int threads) : saved(QThreadPool::globalInstance()->maxThreadCount())
    {
        MP_UI_SetIdealThreadCount(threads);
        QThreadPool::globalInstance()->setMaxThreadCount(threads);
    }
    ~PoolScope() { QThreadPool::globalInstance()->setMaxThreadCount(saved); }
    int saved;
};

MP_Params blockFor(const Driver& d, bool worst)
{
    MP_Params p;
    std::memset(&p, 0, sizeof p);
    p.lumr = 0.299f;
    p.lumg = 0.587f;
    p.lumb = 0.114f;
    p.loopstep = 1;
    p.cpu_loopstep_mulitplier = 0.65f * 17.5f;
    p.kernel_exponent = 4.0f;
    p.previewscalingfactor = 1.0f;
    p.unit_kernel_multiplier = 1.0f;
    p.width = benchfx::kW;
    p.height = benchfx::kH;
    for (int r = 0; r < 4; ++r)
        p.p[r][0] = worst ? d.worst[r] : d.defaults[r];
    if (d.driver == MP_calcPixelColorSmooth || d.driver == MP_calcPixelSkySmooth) {
        p.p[2][2] = 0.39f;
        p.p[2][3] = 0.50f;
        p.p[2][4] = 0.74f;
    }
    if (d.splineRow < 9)
        std::memcpy(p.p[d.splineRow], kMask, sizeof kMask);
    if (d.blendRow < 9)
        p.p[d.blendRow][1] = 100.0f;
    MP_setKernelSuperquadricTable(
        MP_imax(1, (int)((float)MP_UI_getKernelSize(d.kernel, &p) * p.unit_kernel_multiplier)), &p);
    return p;
}

// Args: driver, threads (0 = all), worst (1) or defaults (0).
void BM_Smoothing(benchmark::State& state)
{
    MP_InitLookupTables();
    const Driver& d = kDrivers[state.range(0)];
    const int threads = state.range(1) > 0 ? (int)state.range(1) : QThread::idealThreadCount();
    const bool worst = state.range(2) != 0;
    MP_UI_SetPanoramaMode(0);
    PoolScope scope(threads);
    benchfx::Pictures& pics = benchfx::pictures();
    double work = 0;
    for (auto _ : state) {
        state.PauseTiming();
        MP_Params p = blockFor(d, worst);
        work = workPerPixel(d, p);
        // The artefact reduction works on its destination.
        if (d.driver == MP_calcPixelRemoveArtifacts)
            std::memcpy(pics.destination.data(), pics.source.data(), pics.source.size() * 2);
        state.ResumeTiming();
        const int rc = d.driver(benchfx::kW, benchfx::kH, pics.source.data(), pics.destination.data(), 6, 6, &p);
        if (rc != 0)
            state.SkipWithError("driver failed");
        benchmark::DoNotOptimize(pics.destination.data());
        benchmark::ClobberMemory();
    }
    const double px = (double)benchfx::kW * benchfx::kH;
    state.counters["threads"] = threads;
    state.counters["work_per_px"] = work;
    state.counters["ns_per_px"] =
        benchmark::Counter(px * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["ns_per_unit"] = benchmark::Counter(
        px * work * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The Gauss smoothing's entry of the table above.
const Driver& gaussDriver()
{
    for (const Driver& k : kDrivers)
        if (k.driver == MP_calcPixelGaussSmooth)
            return k;
    std::abort();
}

// Gauss smoothing at its default slider on 1 to 8 threads, many runs each,
// so that the scaling from one thread to all of them reads off one table:
// the effect's single timed run above varies too much on eight threads for a
// ratio. Besides the time, the processor time of the whole process per pixel
// ("cpu_ns_per_px"): on all threads it exceeds the one-thread figure by what
// the threads cost each other. Args: threads.
void BM_GaussSmoothThreads(benchmark::State& state)
{
    MP_InitLookupTables();
    const Driver& d = gaussDriver();
    const int threads = (int)state.range(0);
    MP_UI_SetPanoramaMode(0);
    PoolScope scope(threads);
    benchfx::Pictures& pics = benchfx::pictures();
    MP_Params p = blockFor(d, false);
    auto processorTime = [] {
        timespec ts{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
        return (double)ts.tv_sec + (double)ts.tv_nsec * 1e-9;
    };
    double cpu = 0;
    for (auto _ : state) {
        const double c0 = processorTime();
        const int rc = d.driver(benchfx::kW, benchfx::kH, pics.source.data(), pics.destination.data(), 6, 6, &p);
        cpu += processorTime() - c0;
        if (rc != 0)
            state.SkipWithError("driver failed");
        benchmark::DoNotOptimize(pics.destination.data());
        benchmark::ClobberMemory();
    }
    const double px = (double)benchfx::kW * benchfx::kH;
    state.counters["threads"] = threads;
    state.counters["ns_per_px"] =
        benchmark::Counter(px * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["cpu_ns_per_px"] = cpu * 1e9 / (px * (double)state.iterations());
}

// The same scaling measured in pairs: each round blurs once on all threads
// (untimed, so that the workers are awake as in a run of blurs), then once
// timed on all threads and once on one, back to back. A shared machine's
// speed drifts over seconds, which makes the ratio of two separate runs
// vary more than the blur does; the ratio within each pair does not take
// that drift. Reports the median, lowest and highest ratio of the pairs and
// the median times per pixel. Args: threads of the all-thread run (0 = all).
void BM_GaussSmoothScaling(benchmark::State& state)
{
    MP_InitLookupTables();
    const Driver* gauss = &gaussDriver();
    const int many = state.range(0) > 0 ? (int)state.range(0) : QThread::idealThreadCount();
    MP_UI_SetPanoramaMode(0);
    PoolScope scope(many);
    benchfx::Pictures& pics = benchfx::pictures();
    MP_Params p = blockFor(*gauss, false);
    const double px = (double)benchfx::kW * benchfx::kH;
    auto blur = [&](int threads) {
        MP_UI_SetIdealThreadCount(threads);
        QThreadPool::globalInstance()->setMaxThreadCount(threads);
        const auto t0 = std::chrono::steady_clock::now();
        const int rc =
            gauss->driver(benchfx::kW, benchfx::kH, pics.source.data(), pics.destination.data(), 6, 6, &p);
        const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
        if (rc != 0)
            state.SkipWithError("driver failed");
        benchmark::DoNotOptimize(pics.destination.data());
        benchmark::ClobberMemory();
        return ns / px;
    };
    std::vector<double> one, all, ratio;
    for (auto _ : state) {
        blur(many);
        const double m = blur(many);
        const double o = blur(1);
        all.push_back(m);
        one.push_back(o);
        ratio.push_back(o / m);
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    state.counters["threads"] = many;
    state.counters["one_ns_per_px"] = median(one);
    state.counters["all_ns_per_px"] = median(all);
    state.counters["ratio"] = median(ratio);
    state.counters["ratio_low"] = ratio.empty() ? 0.0 : *std::min_element(ratio.begin(), ratio.end());
    state.counters["ratio_high"] = ratio.empty() ? 0.0 : *std::max_element(ratio.begin(), ratio.end());
}

// The serial share of the artefact reduction: the diffusion stage alone on a
// smoothed picture with full flatness. Args: dither 0 (nothing diffused) or 1.
void BM_ArtefactDiffusion(benchmark::State& state)
{
    const int w = benchfx::kW, h = benchfx::kH;
    benchfx::Pictures& pics = benchfx::pictures();
    std::vector<uint16_t> S(pics.source.size());
    std::vector<uint16_t> Fl((size_t)w * h, 65535);
    MP_Params p;
    std::memset(&p, 0, sizeof p);
    const float Hq = MP_ArtifactQuantisation(state.range(0) ? 1.0f : 0.0f);
    for (auto _ : state) {
        state.PauseTiming();
        std::memcpy(S.data(), pics.source.data(), S.size() * 2);
        std::memcpy(pics.destination.data(), pics.source.data(), S.size() * 2);
        state.ResumeTiming();
        MP_RemoveArtifactsDiffuse(w, h, S.data(), Fl.data(), pics.destination.data(), Hq, 0, 1.0f, &p, false);
        benchmark::DoNotOptimize(pics.destination.data());
        benchmark::ClobberMemory();
    }
    state.counters["ns_per_px"] = benchmark::Counter((double)w * h * 1e-9,
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

void registerAll()
{
    for (int i = 0; i < (int)(sizeof kDrivers / sizeof kDrivers[0]); ++i) {
        const std::string name = std::string("BM_Smoothing/") + kDrivers[i].name;
        auto* b = benchmark::RegisterBenchmark(name.c_str(), BM_Smoothing);
        b->ArgNames({"driver", "threads", "worst"});
        for (int64_t threads : {0, 1})
            for (int64_t worst : {0, 1})
                b->Args({i, threads, worst});
        b->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
    }
    benchmark::RegisterBenchmark("BM_GaussSmoothThreads", BM_GaussSmoothThreads)
        ->ArgName("threads")
        ->DenseRange(1, 8)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MinTime(0.5);
    benchmark::RegisterBenchmark("BM_GaussSmoothScaling", BM_GaussSmoothScaling)
        ->ArgName("threads")
        ->Arg(0)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(15);
    benchmark::RegisterBenchmark("BM_ArtefactDiffusion", BM_ArtefactDiffusion)
        ->ArgName("dither")
        ->Arg(0)
        ->Arg(1)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(1);
}

const bool s_registered = (registerAll(), true);

}  // namespace
