// A preview re-render: five effects stacked on a 1224 x 816 (1 megapixel)
// picture, each reading the previous one's result - sigmoid tone mapping,
// local contrast, sharpening, the 3 x 3 median and colour temperature at
// their benchmark settings - on one thread and on all threads, in
// milliseconds per re-render. BM_PreviewChainStep times each effect alone on
// the same picture, so a slow chain shows which step holds it.
// BM_PreviewChainContended times it beside other busy processes, and
// BM_FirstEffectCall two of its steps' first calls on a 24-megapixel picture.
#include <benchmark/benchmark.h>

#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "BenchSpinners.h"
#include "EffectBenchPicture.h"
#include "core/MP_calc.h"
#include "core/MP_scratch.h"
#include "core/machineshare.h"
#include "core/MP_calccl.h"
#include "core/MP_catalogue.h"
#include "effects/colour/MP_colour_drivers.h"
#include "effects/denoise/MP_denoise_drivers.h"
#include "effects/sharpen/MP_sharpen_drivers.h"
#include "tonemap/MP_calc_tm_drivers.h"
#include "core/MP_math.h"

namespace {

constexpr int kW = 1224, kH = 816;

const float kMask[12] = {0, 1, 0.2f, 1, 0.4f, 1, 0.6f, 1, 0.8f, 1, 1, 1};
void spline(MP_Params& p, int row) { std::memcpy(p.p[row], kMask, sizeof kMask); }

struct Step {
    const char* kernel;
    MP_KernelDriver driver;
    void (*setup)(MP_Params&);
};

const Step kSteps[] = {
    {"MP_calcPixelTMsigmoid", MP_calcPixelTMsigmoid,
     [](MP_Params& p) {
         p.lumr = 0.2126f;
         p.lumg = 0.7152f;
         p.lumb = 0.0722f;
         p.lummax = 1.0f;
         p.kernel_exponent = 1.0f;
         p.p[0][0] = 0.0f;
         p.p[1][0] = 0.501f;
         p.p[2][0] = 0.25f;
         for (int i = 0; i < 6; ++i) {
             p.p[5][2 * i] = 0.2f * (float)i;
             p.p[5][2 * i + 1] = 1.0f;
         }
         p.p[6][1] = 100.0f;
     }},
    {"MP_calcPixelLocalContrast", MP_calcPixelLocalContrast,
     [](MP_Params& p) {
         p.p[0][0] = 0.5f;
         p.p[1][0] = 0.5f;
         spline(p, 2);
         p.p[3][1] = 100.0f;
     }},
    {"MP_calcPixelSharpen", MP_calcPixelSharpen,
     [](MP_Params& p) {
         p.p[0][0] = 0.5f;
         spline(p, 1);
         p.p[2][1] = 100.0f;
     }},
    {"MP_calcPixelDeNoiseMedian", MP_calcPixelDeNoiseMedian,
     [](MP_Params& p) {
         p.p[0][0] = 0.5f;
         spline(p, 1);
         p.p[2][1] = 100.0f;
     }},
    {"MP_calcPixelColorTemperature", MP_calcPixelColorTemperature,
     [](MP_Params& p) {
         p.p[0][0] = 0.3f;
         spline(p, 1);
         p.p[2][1] = 100.0f;
     }},
};
constexpr int kStepCount = (int)(sizeof kSteps / sizeof kSteps[0]);

MP_Params blockFor(const Step& s, int width = kW, int height = kH)
{
    MP_Params p;
    std::memset(&p, 0, sizeof p);
    p.lumr = 0.299f;
    p.lumg = 0.587f;
    p.lumb = 0.114f;
    p.loopstep = 1;
    p.previewscalingfactor = 1.0f;
    p.kernel_exponent = 4.0f;
    p.unit_kernel_multiplier = 1.0f;
    p.width = width;
    p.height = height;
    p.cpu_loopstep_mulitplier = p.gpu_loopstep_mulitplier =
        MP_UI_getSpecificKernelMultiplier(s.kernel) * 0.65f * 17.5f;
    s.setup(p);
    MP_setKernelSuperquadricTable(
        MP_imax(1, (int)((float)MP_UI_getKernelSize(s.kernel, &p) * p.unit_kernel_multiplier)), &p);
    return p;
}

// A merged picture's preview: a ramp over several stops with noise.
const std::vector<uint16_t>& picture()
{
    static const std::vector<uint16_t> pic = [] {
        std::vector<uint16_t> v((size_t)kW * kH * 3);
        uint32_t hsh = 2463534242u;
        for (size_t i = 0; i < v.size(); ++i) {
            hsh ^= hsh << 13;
            hsh ^= hsh >> 17;
            hsh ^= hsh << 5;
            const size_t px = i / 3;
            const uint32_t ramp = (uint32_t)(((px % kW) + (px / kW)) * 65535ull / (kW + kH));
            v[i] = (uint16_t)((ramp * 3 + (hsh & 0x1FFF)) / 4);
        }
        return v;
    }();
    return pic;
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

// Threads of the argument at `index` (0 = all).
int threadsOf(const benchmark::State& state, int index)
{
    return state.range(index) > 0 ? (int)state.range(index) : QThread::idealThreadCount();
}

// Args: threads (0 = all).
void BM_PreviewChain(benchmark::State& state)
{
    MP_InitLookupTables();
    MP_UI_SetPanoramaMode(0);
    MP_UI_SetAdaptiveLumPerPixelMode(0);
    const int threads = threadsOf(state, 0);
    PoolScope scope(threads);
    std::vector<uint16_t> a(picture().size()), b(a.size());
    for (auto _ : state) {
        state.PauseTiming();
        std::memcpy(a.data(), picture().data(), a.size() * 2);
        state.ResumeTiming();
        for (const Step& s : kSteps) {
            MP_Params p = blockFor(s);
            if (s.driver(kW, kH, a.data(), b.data(), 6, 6, &p) != 0)
                state.SkipWithError("driver failed");
            a.swap(b);
        }
        benchmark::DoNotOptimize(a.data());
        benchmark::ClobberMemory();
    }
    state.counters["threads"] = threads;
}

// Args: step, threads (0 = all).
void BM_PreviewChainStep(benchmark::State& state)
{
    MP_InitLookupTables();
    MP_UI_SetPanoramaMode(0);
    MP_UI_SetAdaptiveLumPerPixelMode(0);
    const Step& s = kSteps[state.range(0)];
    const int threads = threadsOf(state, 1);
    PoolScope scope(threads);
    std::vector<uint16_t> out(picture().size());
    for (auto _ : state) {
        MP_Params p = blockFor(s);
        if (s.driver(kW, kH, const_cast<uint16_t*>(picture().data()), out.data(), 6, 6, &p) != 0)
            state.SkipWithError("driver failed");
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.counters["threads"] = threads;
    state.SetLabel(s.kernel);
}

// One re-render of the chain on the pictures a and b (a holds the result).
bool RenderChain(std::vector<uint16_t>& a, std::vector<uint16_t>& b)
{
    std::memcpy(a.data(), picture().data(), a.size() * 2);
    bool ok = true;
    for (const Step& s : kSteps) {
        MP_Params p = blockFor(s);
        ok = s.driver(kW, kH, a.data(), b.data(), 6, 6, &p) == 0 && ok;
        a.swap(b);
    }
    benchmark::DoNotOptimize(a.data());
    return ok;
}

double MedianOf(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// The chain on every core while `spinners` other processes keep one
// processor busy each (the user's other programs), against the same chain
// on an idle machine in the same run: 20 re-renders each, in rounds of five
// idle and five busy. busy_ms is the median busy re-render (the goal is at
// most 40 ms beside 8 spinners), idle_ms the idle one, slowdown their ratio
// and fair_share_ms the idle time scaled by the processors the chain would
// get if the machine were shared evenly among the busy processes.
// Second argument: 1 as the program runs (the band pool measures whether the
// machine is shared and then keeps light passes on the calling thread), 0
// with the pool told the machine is its own, as it ran before.
void BM_PreviewChainContended(benchmark::State& state)
{
    MP_InitLookupTables();
    MP_UI_SetPanoramaMode(0);
    MP_UI_SetAdaptiveLumPerPixelMode(0);
    const int cores = QThread::idealThreadCount();
    const int spinners = int(state.range(0));
    PoolScope scope(cores);
    const mp_share::Sharing savedSharing = mp_share::GetSharing();
    mp_share::SetSharing(state.range(1) != 0 ? mp_share::Sharing::Measured : mp_share::Sharing::Alone);
    std::vector<uint16_t> a(picture().size()), b(a.size());
    std::vector<double> idle, busy;
    bool ok = RenderChain(a, b);  // tables and scratch memory in place
    for (auto _ : state) {
        for (int round = 0; round < 4; ++round) {
            for (int i = 0; i < 5; ++i) {
                const double t0 = MP_UI_GetActualTime();
                ok = RenderChain(a, b) && ok;
                idle.push_back(MP_UI_CalcTimeDifference(t0));
            }
            const Spinners others(spinners);
            for (int i = 0; i < 5; ++i) {
                const double t0 = MP_UI_GetActualTime();
                ok = RenderChain(a, b) && ok;
                busy.push_back(MP_UI_CalcTimeDifference(t0));
            }
        }
        state.SetIterationTime(MedianOf(busy) / 1000.0);
    }
    mp_share::SetSharing(savedSharing);
    if (!ok)
        state.SkipWithError("driver failed");
    const double idleMs = MedianOf(idle), busyMs = MedianOf(busy);
    state.counters["spinners"] = spinners;
    state.counters["idle_ms"] = idleMs;
    state.counters["busy_ms"] = busyMs;
    state.counters["slowdown"] = idleMs > 0 ? busyMs / idleMs : 0.0;
    state.counters["fair_share_ms"] = idleMs * double(cores + spinners) / double(cores);
}

// The first call of an effect against its later calls on the 6000 x 4000
// picture, on every core: the chain's 3 x 3 median and local contrast.
// Before the first call the engine's kept scratch memory is released, as a
// process that has not run an effect yet has none. Then the full-size result
// arrives as the program's merge leaves it (MP_ReserveBufferForPicture),
// which reserves the scratch and populates it on a thread of low priority,
// and the user looks at the picture until that is done before choosing the
// effect. first_ms is that first call, reserve_ms how long the reservation
// took, later_ms the median of the five calls after it, ratio first_ms /
// later_ms (the goal is at most 2). cold_ms is a first call that finds no
// scratch at all (an effect chosen the moment the result appears; the
// reservation is taken over as far as it got), cold_ratio cold_ms / later_ms. next_run_ms is
// the first call of a later full-size post-processing run, which starts by
// trimming the scratch to what one picture of its size needs (it used to
// free it, so that each run paid for fresh memory again); next_run_ratio is
// next_run_ms / later_ms. Run it alone or first in its process: memory the
// process freed before may come back cheaper.
double FirstCallMs(const Step& s, benchfx::Pictures& pics, bool& ok)
{
    MP_Params p = blockFor(s, benchfx::kW, benchfx::kH);
    const double t0 = MP_UI_GetActualTime();
    ok = s.driver(benchfx::kW, benchfx::kH, pics.source.data(), pics.destination.data(), 6, 6, &p) == 0 && ok;
    const double ms = MP_UI_CalcTimeDifference(t0);
    benchmark::DoNotOptimize(pics.destination.data());
    return ms;
}

// Args: step of the chain (3 the median, 1 local contrast).
void BM_FirstEffectCall(benchmark::State& state)
{
    MP_InitLookupTables();
    MP_UI_SetPanoramaMode(0);
    MP_UI_SetAdaptiveLumPerPixelMode(0);
    PoolScope scope(QThread::idealThreadCount());
    const Step& s = kSteps[state.range(0)];
    benchfx::Pictures& pics = benchfx::pictures();
    double cold = 0, first = 0, reserve = 0, later = 0, nextRun = 0;
    bool ok = true;
    for (auto _ : state) {
        MP_ClearBuffer();
        MP_ReserveBufferForPicture(benchfx::kW, benchfx::kH);
        cold = FirstCallMs(s, pics, ok);
        MP_ClearBuffer();
        const double r0 = MP_UI_GetActualTime();
        MP_ReserveBufferForPicture(benchfx::kW, benchfx::kH);
        while (MP_BufferReservationRunning())
            QThread::msleep(1);
        reserve = MP_UI_CalcTimeDifference(r0);
        first = FirstCallMs(s, pics, ok);
        std::vector<double> after;
        for (int i = 0; i < 5; ++i)
            after.push_back(FirstCallMs(s, pics, ok));
        later = MedianOf(after);
        MP_KeepBufferForPicture(benchfx::kW, benchfx::kH);
        nextRun = FirstCallMs(s, pics, ok);
        state.SetIterationTime(first / 1e3);
    }
    if (!ok)
        state.SkipWithError("driver failed");
    state.counters["first_ms"] = first;
    state.counters["reserve_ms"] = reserve;
    state.counters["later_ms"] = later;
    state.counters["ratio"] = later > 0 ? first / later : 0.0;
    state.counters["cold_ms"] = cold;
    state.counters["cold_ratio"] = later > 0 ? cold / later : 0.0;
    state.counters["next_run_ms"] = nextRun;
    state.counters["next_run_ratio"] = later > 0 ? nextRun / later : 0.0;
    state.SetLabel(s.kernel);
}

void registerAll()
{
    benchmark::RegisterBenchmark("BM_FirstEffectCall", BM_FirstEffectCall)
        ->ArgName("step")
        ->Arg(3)
        ->Arg(1)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_PreviewChainContended", BM_PreviewChainContended)
        ->ArgNames({"spinners", "light"})
        ->Args({8, 1})
        ->Args({8, 0})
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_PreviewChain", BM_PreviewChain)
        ->ArgName("threads")
        ->Arg(1)
        ->Arg(0)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    auto* b = benchmark::RegisterBenchmark("BM_PreviewChainStep", BM_PreviewChainStep);
    b->ArgNames({"step", "threads"});
    for (int i = 0; i < kStepCount; ++i)
        for (int64_t threads : {1, 0})
            b->Args({i, threads});
    b->Unit(benchmark::kMillisecond)->UseRealTime();
}

const bool s_registered = (registerAll(), true);

}  // namespace
