// The sharpening, edge enhancement and local contrast drivers on a 6000 x 4000
// 16-bit picture at their catalogue defaults, on one thread and on all
// threads, in nanoseconds per pixel. Local contrast also with the full pass
// (opacity 99 %).
#include <benchmark/benchmark.h>

#include <QThread>
#include <QThreadPool>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "EffectBenchPicture.h"
#include "core/MP_calccl.h"
#include "core/MP_catalogue.h"
#include "effects/sharpen/MP_sharpen_drivers.h"
#include "core/MP_math.h"

namespace {

using benchfx::kW;
using benchfx::kH;

using benchfx::Pictures;
using benchfx::pictures;

// Six pairs whose first value climbs from 0 to 1 in steps of 0.2 while the second stays at 1,
// which makes a flat curve.
const float kMask[12] = {0, 1, 0.2f, 1, 0.4f, 1, 0.6f, 1, 0.8f, 1, 1, 1};
// Overwrites the first 12 floats of the row, element 1 included, so a row that takes this curve
// cannot double as the blend row.
void spline(MP_Params& p, int row) { std::memcpy(p.p[row], kMask, 12 * sizeof(float)); }

struct Driver {
    const char* name;
    // Passed to MP_UI_getKernelSize, and must belong to the same effect as the driver pointer, or
    // the kernel table is sized for another one.
    const char* kernel;
    MP_KernelDriver driver;
    // Row whose element 1 receives the opacity; a value of 10 or more leaves the opacity unset.
    int blendRow;
    float opacity;
    // Needs to write only the settings that differ from zero, since the block is cleared before it
    // runs.
    void (*setup)(MP_Params&);
};

// A row's position is the driver argument of its benchmark, so reordering rows changes the
// reported arguments.
const Driver kDrivers[] = {
    {"LocalContrastFast", "MP_calcPixelLocalContrast", MP_calcPixelLocalContrast, 3, 100.0f,
     [](MP_Params& p) { p.p[0][0] = 0.5f; p.p[1][0] = 0.5f; spline(p, 2); }},
    {"LocalContrastFull99", "MP_calcPixelLocalContrast", MP_calcPixelLocalContrast, 3, 99.0f,
     [](MP_Params& p) { p.p[0][0] = 0.5f; p.p[1][0] = 0.5f; spline(p, 2); }},
    {"LocalContour", "MP_calcPixelLocalContour", MP_calcPixelLocalContour, 3, 100.0f,
     [](MP_Params& p) { p.p[0][0] = 0.2f; p.p[1][0] = 0.75f; spline(p, 2); }},
    {"VeilingGlare", "MP_calcPixelVeilingGlare", MP_calcPixelVeilingGlare, 3, 100.0f,
     [](MP_Params& p) { p.p[0][0] = 0.75f; p.p[1][0] = 0.6f; spline(p, 2); }},
    {"ColorContrast", "MP_calcPixelColorContrast", MP_calcPixelColorContrast, 3, 100.0f,
     [](MP_Params& p) { p.p[0][0] = 0.5f; p.p[1][0] = 0.5f; spline(p, 2); }},
    {"Sharpen", "MP_calcPixelSharpen", MP_calcPixelSharpen, 2, 100.0f,
     [](MP_Params& p) { p.p[0][0] = 0.5f; spline(p, 1); }},
    {"SubSharpen", "MP_calcPixelSubSharpen", MP_calcPixelSubSharpen, 9, 100.0f,
     [](MP_Params& p) { p.p[0][0] = 0.5f; p.p[1][0] = 0.5f; }},
    {"HDLumSharpen", "MP_calcPixelHDLumSharpen", MP_calcPixelHDLumSharpen, 3, 100.0f,
     [](MP_Params& p) { p.p[0][0] = 0.5f; p.p[1][0] = 0.223f; spline(p, 2); }},
    {"HDChromaSharpen", "MP_calcPixelHDSharpen", MP_calcPixelHDSharpen, 3, 100.0f,
     [](MP_Params& p) { p.p[0][0] = 0.5f; p.p[1][0] = 0.223f; spline(p, 2); }},
    {"Enhance", "MP_calcPixelEnhance", MP_calcPixelEnhance, 4, 100.0f,
     [](MP_Params& p) { p.p[0][0] = 0.7f; p.p[1][0] = 0.6f; p.p[2][0] = 0.1f; spline(p, 3); }},
    {"ColorEnhance", "MP_calcPixelColorEnhance", MP_calcPixelColorEnhance, 4, 100.0f,
     [](MP_Params& p) { p.p[0][0] = 0.7f; p.p[1][0] = 0.5f; p.p[2][0] = 0.2f; p.p[3][2] = p.p[3][3] = p.p[3][4] = 1.0f; }},
    {"ArtworkEnhance", "MP_calcPixelArtworkEnhance", MP_calcPixelArtworkEnhance, 2, 100.0f,
     [](MP_Params& p) { p.p[0][0] = 0.5f; p.p[1][0] = 0.5f; }},
    {"GradientHDSharpen", "MP_calcPixelGradientHDSharpen", MP_calcPixelGradientHDSharpen, 5, 100.0f,
     [](MP_Params& p) { p.p[0][0] = 0.125f; p.p[1][0] = 0.5f; p.p[2][0] = 0.75f; p.p[3][0] = 0.223f; spline(p, 4); }},
    {"GradientSharpen", "MP_calcPixelGradientSharpen", MP_calcPixelGradientSharpen, 6, 100.0f,
     [](MP_Params& p) { p.p[0][0] = 0.5f; p.p[1][0] = 0.5f; p.p[2][0] = 0.5f; p.p[3][0] = 0.75f; p.p[4][0] = 0.75f; p.p[5][0] = 0.5f; }},
    {"KernelSharpen", "MP_calcPixelKernelSharpen", MP_calcPixelKernelSharpen, 8, 100.0f,
     [](MP_Params& p) { p.p[0][0] = 0.5f; p.p[2][0] = 0.5f; p.p[3][0] = 0.499f; p.p[4][0] = 0.4975f; p.p[5][0] = 0.75f; p.p[6][0] = 0.5f; p.p[7][0] = 0.5f; }},
    {"DirSharpen", "MP_calcPixelDirSharpen", MP_calcPixelDirSharpen, 3, 100.0f,
     [](MP_Params& p) { p.p[0][0] = 0.5f; p.p[1][0] = 0.4f; p.p[1][1] = 0.55f; p.p[1][2] = 0.6f; p.p[1][3] = 0.45f; spline(p, 2); }},
};

// Args: driver index, threads (0 = all).
void BM_Sharpen(benchmark::State& state)
{
    MP_InitLookupTables();
    const Driver& d = kDrivers[state.range(0)];
    const int threads = state.range(1) > 0 ? (int)state.range(1) : QThread::idealThreadCount();
    MP_UI_SetIdealThreadCount(threads);
    MP_UI_SetPanoramaMode(0);
    MP_UI_SetAdaptiveLumPerPixelMode(0);
    QThreadPool* pool = QThreadPool::globalInstance();
    // The pool is shared by the whole process, so its limit is put back after the loop for
    // whatever runs next.
    const int savedMax = pool->maxThreadCount();
    pool->setMaxThreadCount(threads);
    Pictures& pics = pictures();
    for (auto _ : state) {
        state.PauseTiming();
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
        p.width = kW;
        p.height = kH;
        d.setup(p);
        // For Sharpen the curve fills row 1 and the opacity 100 goes to p[2][1].
        if (d.blendRow < 10)
            p.p[d.blendRow][1] = d.opacity;
        // Comes after the setup because the kernel size is asked for with the filled block. The
        // product is cut to a whole number and raised to at least 1, so 7.9 gives 7 and 0.8 gives
        // 1.
        MP_setKernelSuperquadricTable(
            MP_imax(1, (int)((float)MP_UI_getKernelSize(d.kernel, &p) * p.unit_kernel_multiplier)), &p);
        state.ResumeTiming();
        const int rc = d.driver(kW, kH, pics.source.data(), pics.destination.data(), 6, 6, &p);
        // SkipWithError marks the run as failed but does not leave the body, so the pool limit
        // below is still restored.
        if (rc != 0)
            state.SkipWithError("driver failed");
        benchmark::DoNotOptimize(pics.destination.data());
        benchmark::ClobberMemory();
    }
    pool->setMaxThreadCount(savedMax);
    state.counters["threads"] = threads;
    // The inverted rate is seconds divided by iterations times this value. With 24 million pixels
    // the value is 0.024, so a run of 0.24 s reports 0.24 / 0.024 = 10 ns per pixel.
    state.counters["ns_per_px"] = benchmark::Counter((double)kW * kH * 1e-9, benchmark::Counter::kIsIterationInvariantRate |
                                                                                  benchmark::Counter::kInvert);
}

void registerAll()
{
    // The bound comes from the table's size, so a new row is registered without further changes.
    for (int i = 0; i < (int)(sizeof kDrivers / sizeof kDrivers[0]); ++i) {
        const std::string name = std::string("BM_Sharpen/") + kDrivers[i].name;
        auto* b = benchmark::RegisterBenchmark(name.c_str(), BM_Sharpen);
        b->ArgNames({"driver", "threads"});
        for (int64_t threads : {1, 0})
            b->Args({i, threads});
        // Wall time is what counts here, as processor time of the calling thread would miss work
        // done on pool threads; the rate counter follows the same clock.
        b->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
    }
}

// Registers during static initialisation, before main runs the benchmarks. It has to stay below
// kDrivers, since objects in one source file are initialised in order.
const bool s_registered = (registerAll(), true);

}  // namespace
