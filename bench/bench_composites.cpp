// The composites that run for users (white correction, season, cross
// development) on a 6000 x 4000 16-bit picture, on one thread and on all
// threads, beside the sum of their steps run alone with the same blocks:
// what the composite frame (seeding, private block, merge or copy) adds.
#include <benchmark/benchmark.h>

#include <QThread>
#include <QThreadPool>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "EffectBenchPicture.h"
#include "core/MP_calccl.h"
#include "core/MP_dispatch.h"
#include "effects/colour/MP_colour_drivers.h"
#include "effects/film/MP_film_drivers.h"
#include "effects/soft/MP_soft_drivers.h"
#include "effects/styles/MP_styles_drivers.h"
#include "effects/tone/MP_tone_drivers.h"

namespace {

using benchfx::kH;
using benchfx::kW;

// Times a composite driver against the separate run of the steps it calls. For the second figure,
// capturing wrappers are installed as overrides for the step drivers, the composite runs once
// untimed, and each wrapper records its index and parameter block before passing the call on. The
// timed loop then replays those records directly through the real drivers. The step index ties the
// driver table, the wrappers and the records together, so their order must agree.
struct StepDriver {
    const char* name;
    MP_KernelDriver real;
};
// The names are the keys under which the overrides are installed. A new step also needs its
// capture instance at the same index in kCapture.
const StepDriver kSteps[] = {
    {"MP_calcPixelColorGradation", MP_calcPixelColorGradation},
    {"MP_calcPixelGradationLagrange", MP_calcPixelGradationLagrange},
    {"MP_calcPixelColorPalette", MP_calcPixelColorPalette},
    {"MP_calcPixelColorTemperature", MP_calcPixelColorTemperature},
    {"MP_calcPixelLightShadow", MP_calcPixelLightShadow},
    {"MP_calcPixelDynamicLuminance", MP_calcPixelDynamicLuminance},
    {"MP_calcPixelAddGrain", MP_calcPixelAddGrain},
    {"MP_calcPixelSoftBorderlight", MP_calcPixelSoftBorderlight},
};
constexpr int kStepCount = (int)(sizeof kSteps / sizeof kSteps[0]);

struct Captured {
    int step;
    // A copy by value, so it stays valid after the composite's own block has gone.
    MP_Params params;
};
// File-wide because a wrapper is a plain function pointer and has no other place to put its
// records; cleared before each capture run.
std::vector<Captured> s_captured;

// The index is a template argument because the driver signature has no room for one. The block is
// copied before the real driver gets its non-const pointer, and the real result is returned so
// that the composite runs on as usual.
template <int I>
int capture(unsigned w, unsigned h, unsigned short* s, unsigned short* d, unsigned sb, unsigned db, MP_Params* p)
{
    s_captured.push_back(Captured{I, *p});
    return kSteps[I].real(w, h, s, d, sb, db, p);
}
const MP_KernelDriver kCapture[kStepCount] = {capture<0>, capture<1>, capture<2>, capture<3>,
                                              capture<4>, capture<5>, capture<6>, capture<7>};

struct Composite {
    const char* name;
    MP_KernelDriver driver;
    void (*setup)(MP_Params&);
};
// The position here is the benchmark's first argument, assigned in registerAll.
const Composite kComposites[] = {
    {"BWcorrection", MP_calcPixelBWcorrection,
     [](MP_Params& p) {
         const float s[8] = {0.65f, 0.45f, 0.5f, 0.6f, 0.4f, 0.5f, 0.55f, 0.45f};
         for (int k = 0; k < 8; ++k)
             p.p[k][0] = s[k];
         p.p[8][1] = 100.0f;
     }},
    {"Yeartime", MP_calcPixelYeartime,
     [](MP_Params& p) {
         p.p[0][0] = 0.8f;
         p.p[1][1] = 100.0f;
     }},
    {"StyleCross", MP_calcPixelStyleCross,
     [](MP_Params& p) {
         const float s[6] = {0.7f, 0.4f, 0.6f, 0.55f, 0.2f, 0.3f};
         for (int k = 0; k < 6; ++k)
             p.p[k][0] = s[k];
         p.p[6][1] = 100.0f;
     }},
};

MP_Params block(const Composite& c)
{
    MP_Params p;
    // Whatever neither the lines below nor setup assign stays zero; setup comes last so that it
    // can override the common values.
    std::memset(&p, 0, sizeof p);
    p.lumr = 0.299f;
    p.lumg = 0.587f;
    p.lumb = 0.114f;
    p.previewscalingfactor = 1.0f;
    p.unit_kernel_multiplier = 1.0f;
    p.kernel_exponent = 4.0f;
    p.width = kW;
    p.height = kH;
    c.setup(p);
    return p;
}

// Args: composite index, threads (0 = all), what (0: the composite, 1: its steps alone).
void BM_Composite(benchmark::State& state)
{
    MP_InitLookupTables();
    const Composite& c = kComposites[state.range(0)];
    const int threads = state.range(1) > 0 ? (int)state.range(1) : QThread::idealThreadCount();
    const bool stepsAlone = state.range(2) != 0;
    MP_UI_SetIdealThreadCount(threads);
    QThreadPool* pool = QThreadPool::globalInstance();
    // The global pool outlives this benchmark, so its limit is saved here and restored after the
    // loop.
    const int savedMax = pool->maxThreadCount();
    pool->setMaxThreadCount(threads);
    benchfx::Pictures& pics = benchfx::pictures();

    // The blocks the composite hands its steps, captured once.
    std::vector<Captured> steps;
    if (stepsAlone) {
        s_captured.clear();
        for (int i = 0; i < kStepCount; ++i)
            MP_OverrideKernelDriverForTest(kSteps[i].name, kCapture[i]);
        MP_Params p = block(c);
        c.driver(kW, kH, pics.source.data(), pics.destination.data(), 6, 6, &p);
        for (int i = 0; i < kStepCount; ++i)
            MP_OverrideKernelDriverForTest(kSteps[i].name, nullptr);
        steps = s_captured;
    }
    for (auto _ : state) {
        // Drivers receive a writable block, so each iteration starts from fresh copies, made while
        // the clock is stopped.
        state.PauseTiming();
        MP_Params p = block(c);
        std::vector<Captured> blocks = steps;
        state.ResumeTiming();
        int rc = 0;
        if (stepsAlone) {
            // The steps are not chained: each reads the source picture and writes to the same
            // destination. OR-ing the codes keeps a failure of one step visible after later ones
            // succeed.
            for (Captured& s : blocks)
                rc |= kSteps[s.step].real(kW, kH, pics.source.data(), pics.destination.data(), 6, 6, &s.params);
        } else {
            rc = c.driver(kW, kH, pics.source.data(), pics.destination.data(), 6, 6, &p);
        }
        if (rc != 0)
            state.SkipWithError("driver failed");
        benchmark::DoNotOptimize(pics.destination.data());
        benchmark::ClobberMemory();
    }
    pool->setMaxThreadCount(savedMax);
    state.counters["threads"] = threads;
    state.counters["steps"] = stepsAlone ? (double)steps.size() : 0.0;
    // The inverted rate is time / (iterations * 0.024): 3 iterations in 0.36 s give 5 ns per
    // pixel.
    state.counters["ns_per_px"] = benchmark::Counter((double)kW * kH * 1e-9,
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

void registerAll()
{
    for (int i = 0; i < (int)(sizeof kComposites / sizeof kComposites[0]); ++i) {
        const std::string name = std::string("BM_Composite/") + kComposites[i].name;
        auto* b = benchmark::RegisterBenchmark(name.c_str(), BM_Composite);
        b->ArgNames({"composite", "threads", "stepsalone"});
        // Four runs per composite: one thread, then all, each with the composite followed by its
        // steps alone.
        for (int64_t threads : {1, 0})
            for (int64_t alone : {0, 1})
                b->Args({i, threads, alone});
        b->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
    }
}

// The comma expression runs registerAll during static initialisation, after the tables above; the
// value itself is not needed.
const bool s_registered = (registerAll(), true);

}  // namespace
