// The tone drivers on a 6000 x 4000 16-bit picture, on one thread and on all
// threads, in nanoseconds per pixel: the reduced pass (normal blend, full
// opacity, no shapes) and, for the blend-capable ones, the full pass at 70 %.
#include <benchmark/benchmark.h>

#include <QThread>
#include <QThreadPool>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "EffectBenchPicture.h"
#include "core/MP_calccl.h"
#include "effects/tone/MP_tone_drivers.h"

namespace {

using benchfx::kW;
using benchfx::kH;

using benchfx::Pictures;
using benchfx::pictures;

// Both arrays read as six pairs whose first number climbs from 0 to 1 in steps of 0.2. The second
// number rises with it in kCurve and stays at 1 in kMask.
const float kCurve[12] = {0, 0, 0.2f, 0.3f, 0.4f, 0.55f, 0.6f, 0.7f, 0.8f, 0.88f, 1, 1};
const float kMask[12] = {0, 1, 0.2f, 1, 0.4f, 1, 0.6f, 1, 0.8f, 1, 1, 1};

// One row of the benchmark table. setup receives parameters that are already zeroed and writes
// just what its driver needs; being a plain function pointer, it takes only lambdas without
// captures.
struct Driver {
    const char* name;
    MP_KernelDriver driver;
    // Element 1 of this row receives the opacity in percent. At -1 nothing is written and no full
    // pass is registered.
    int blendRow;  // -1: no blend row
    void (*setup)(MP_Params&);
};

// Copies exactly 12 floats, so k must hold at least that many.
void spline(MP_Params& p, int row, const float* k) { std::memcpy(p.p[row], k, 12 * sizeof(float)); }

// The position in this table is the benchmark's first argument, and registerAll takes it from the
// loop, so a new entry needs no other edit. No setup writes to its own blend row, which BM_Tone
// fills afterwards.
const Driver kDrivers[] = {
    {"BasicTools", MP_calcPixelBasicTools, 4,
     [](MP_Params& p) { p.p[0][0] = 0.6f; p.p[1][0] = 0.55f; p.p[2][0] = 0.4f; spline(p, 3, kMask); }},
    {"GradationLagrange", MP_calcPixelGradationLagrange, 1, [](MP_Params& p) { spline(p, 0, kCurve); }},
    {"AdjustLuminance", MP_calcPixelAdjustLuminance, 8,
     [](MP_Params& p) { for (int i = 0; i < 8; ++i) p.p[i][0] = 0.11f * (float)(i + 1) + 0.02f; }},
    {"ColorGradation", MP_calcPixelColorGradation, 3,
     [](MP_Params& p) { spline(p, 0, kCurve); spline(p, 1, kMask); spline(p, 2, kCurve); }},
    {"HighlightRecover", MP_calcPixelHighlightRecover, 3,
     [](MP_Params& p) { p.p[0][0] = 0.5f; p.p[1][0] = 0.5f; p.p[2][0] = 1.0f; }},
    {"HighlightProtect", MP_calcPixelHighlightProtect, 3,
     [](MP_Params& p) { p.p[0][0] = 0.0f; p.p[1][0] = 0.5f; p.p[2][0] = 0.5f; }},
    {"LightShadow", MP_calcPixelLightShadow, 4,
     [](MP_Params& p) { p.p[0][0] = 0.9f; p.p[1][0] = 0.1f; p.p[2][0] = 0.6f; p.p[3][0] = 0.4f; }},
    {"ColorLightShadow", MP_calcPixelColorLightShadow, 2, [](MP_Params& p) { p.p[0][0] = 0.6f; p.p[1][0] = 0.4f; }},
    {"bwpoint", MP_calcPixelbwpoint, -1, [](MP_Params& p) { p.lummin = 0.05f; p.lummax = 0.9f; }},
    {"manualbwpoint", MP_calcPixelmanualbwpoint, 2, [](MP_Params& p) { p.p[0][0] = 0.1f; p.p[1][0] = 0.9f; }},
    {"automaticbwpoint", MP_calcPixelautomaticbwpoint, 0, [](MP_Params& p) { p.lummin = 0.05f; p.lummax = 0.9f; }},
    {"ManualRGBpoint", MP_calcPixelManualRGBpoint, 6,
     [](MP_Params& p) { for (int i = 0; i < 6; ++i) p.p[i][0] = (i % 2) ? 0.9f : 0.1f; }},
    {"percentbwpoint", MP_calcPixelpercentbwpoint, 3,
     [](MP_Params& p) { p.p[0][0] = 0.2f; p.p[1][0] = 0.5f; p.p[2][0] = 0.8f; }},
    {"WeighedBW", MP_calcPixelWeighedBW, 1, [](MP_Params& p) { p.p[0][0] = 0.3f; }},
    {"WeighedRGB", MP_calcPixelWeighedRGB, 3,
     [](MP_Params& p) { p.p[0][0] = p.p[1][0] = p.p[2][0] = 0.05f; }},
    {"DynamicLuminance", MP_calcPixelDynamicLuminance, 2, [](MP_Params& p) { p.p[0][0] = 0.7f; }},
    {"HistogramEqualize", MP_calcPixelHistogramEqualize, 1, [](MP_Params& p) { p.p[0][0] = 0.5f; }},
    {"SyntheticExposePicture", MP_calcPixelSyntheticExposePicture, -1, [](MP_Params& p) { p.p[0][0] = 0.8f; }},
    {"ReExposePicture", MP_calcPixelReExposePicture, -1, [](MP_Params& p) { p.p[0][0] = 0.5f; p.p[1][0] = 0.7f; }},
    {"ColorSpaceConversion", MP_calcPixelColorSpaceConversion, -1,
     [](MP_Params& p) {
         // m2 is the inverse of m1 up to rounding: the first row of m1 times the first column of
         // m2 gives 1.3364 - 0.3465 + 0.0101 = 1.0000.
         const float m1[9] = {0.4124f, 0.3576f, 0.1805f, 0.2126f, 0.7152f, 0.0722f, 0.0193f, 0.1192f, 0.9505f};
         const float m2[9] = {3.2406f, -1.5372f, -0.4986f, -0.9689f, 1.8758f, 0.0415f, 0.0557f, -0.2040f, 1.0570f};
         std::memcpy(p.p[3], m1, sizeof m1);
         std::memcpy(p.p[4], m2, sizeof m2);
     }},
    {"CombinedPrePass", MP_calcPixelCombinedPrePass, -1,
     [](MP_Params& p) {
         p.p[0][0] = 0.5f;
         p.p[1][0] = 1.0f;
         p.p[2][0] = 0.95f; p.p[2][1] = 1.0f; p.p[2][2] = 1.05f;
         // Elements 0, 4 and 8 are the diagonal of a 3 x 3 matrix stored in nine floats. Rows 3
         // and 4 become identity matrices only because the other elements were zeroed before setup
         // ran.
         p.p[3][0] = p.p[3][4] = p.p[3][8] = 1.0f;
         p.p[4][0] = p.p[4][4] = p.p[4][8] = 1.0f;
     }},
};

// Args: driver index, threads (0 = all), full pass (1: opacity 70 %).
void BM_Tone(benchmark::State& state)
{
    MP_InitLookupTables();
    const Driver& d = kDrivers[state.range(0)];
    const int threads = state.range(1) > 0 ? (int)state.range(1) : QThread::idealThreadCount();
    const bool full = state.range(2) != 0;
    MP_UI_SetIdealThreadCount(threads);
    QThreadPool* pool = QThreadPool::globalInstance();
    // The global pool is shared by the whole process, so its old limit is kept and put back after
    // the loop.
    const int savedMax = pool->maxThreadCount();
    pool->setMaxThreadCount(threads);
    Pictures& pics = pictures();
    for (auto _ : state) {
        // The parameters are rebuilt for each run with the clock stopped, since the driver gets a
        // pointer it could write through.
        state.PauseTiming();
        MP_Params p;
        // The setups rely on this zeroing for every element they leave out, so it has to come
        // before d.setup.
        std::memset(&p, 0, sizeof p);
        p.lumr = 0.299f;
        p.lumg = 0.587f;
        p.lumb = 0.114f;
        p.previewscalingfactor = 1.0f;
        p.unit_kernel_multiplier = 1.0f;
        p.width = kW;
        p.height = kH;
        d.setup(p);
        // 100 keeps a blend-capable driver on the reduced pass, 70 sends it through the full one.
        if (d.blendRow >= 0)
            p.p[d.blendRow][1] = full ? 70.0f : 100.0f;
        state.ResumeTiming();
        const int rc = d.driver(kW, kH, pics.source.data(), pics.destination.data(), 6, 6, &p);
        if (rc != 0)
            state.SkipWithError("driver failed");
        benchmark::DoNotOptimize(pics.destination.data());
        benchmark::ClobberMemory();
    }
    pool->setMaxThreadCount(savedMax);
    state.counters["threads"] = threads;
    // The library multiplies the value by the iterations, divides by the time and inverts. One
    // picture counts as 0.024, so three runs in 0.36 s give 0.072 / 0.36 = 0.2, inverted 5 ns per
    // pixel.
    state.counters["ns_per_px"] = benchmark::Counter((double)kW * kH * 1e-9,
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

// A driver with a blend row gets four runs, reduced and full on one thread and on all; the others
// get the two reduced runs.
void registerAll()
{
    for (int i = 0; i < (int)(sizeof kDrivers / sizeof kDrivers[0]); ++i) {
        const std::string name = std::string("BM_Tone/") + kDrivers[i].name;
        auto* b = benchmark::RegisterBenchmark(name.c_str(), BM_Tone);
        b->ArgNames({"driver", "threads", "full"});
        for (int64_t threads : {1, 0}) {
            b->Args({i, threads, 0});
            if (kDrivers[i].blendRow >= 0)
                b->Args({i, threads, 1});
        }
        b->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
    }
}

// Initialising this constant runs the registration before main starts. It must stay below
// kDrivers, because objects in one source file are initialised from top to bottom.
const bool s_registered = (registerAll(), true);

}  // namespace
