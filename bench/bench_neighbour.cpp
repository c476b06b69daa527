// The neighbourhood tone drivers (white balance, colour temperature, grey,
// lens, soft and light drivers) on a 6000 x 4000 16-bit picture, on one thread
// and on all threads, at the catalogue default and at the largest radius, in
// nanoseconds per pixel and, for the neighbourhood drivers, neighbour visits
// per pixel and nanoseconds per visit. Reduced passes (normal blend, full
// opacity, no shapes).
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
#include "effects/colour/MP_colour_drivers.h"
#include "effects/light/MP_light_drivers.h"
#include "effects/soft/MP_soft_drivers.h"
#include "effects/frame/MP_effect_walker.h"

namespace {

using benchfx::kW;
using benchfx::kH;

using benchfx::Pictures;
using benchfx::pictures;

// Six x, y pairs from x = 0 to x = 1 in which every y is 1, so the curve is flat at full strength.
const float kMask[12] = {0, 1, 0.2f, 1, 0.4f, 1, 0.6f, 1, 0.8f, 1, 1, 1};
// Copies 12 floats whatever the caller passes, so k must point to at least 12 of them and the
// parameter row must have room for as many.
void spline(MP_Params& p, int row, const float* k) { std::memcpy(p.p[row], k, 12 * sizeof(float)); }

// Selects the radius rule in visitsPerPixel. None yields 0 visits, Sampled uses a radius scaled by
// 500 with a coarser step, Full a radius scaled by 30 with step 1, and Tuner a radius held between
// 1 and 50.
enum Walk { None, Sampled, Full, Tuner };

struct Driver {
    const char* name;
    const char* kernel;
    MP_KernelDriver driver;
    // Row whose column 1 receives the opacity of 100 after setup has run. For Tuner entries
    // visitsPerPixel also tells the two radius rules apart by it: 3 means the slider sets the
    // radius, another value means a fixed base of 25.
    int blendRow;
    Walk walk;               // how the visits per pixel are counted
    // Zero marks a driver without a radius slider: the setup's own value in row 0, column 0 is
    // then kept and no largest-radius run is registered.
    float defaultRadius;     // the radius slider at the catalogue default (row 0)
    float largestRadius;     // the slider at the largest radius
    // Runs on a zeroed parameter block, so it writes just the values that differ from zero. The
    // radius and the opacity are written after it and win over what it put in those places.
    void (*setup)(MP_Params&);
};

// The position in this table is the benchmark's first argument. The soft drivers have a radius but
// walk None, so they report time per pixel without any figure per visit.
const Driver kDrivers[] = {
    {"Whitebalance", "MP_calcPixelWhitebalance", MP_calcPixelWhitebalance, 1, None, 0, 0,
     [](MP_Params& p) { p.p[0][2] = 0.9f; p.p[0][3] = 1.0f; p.p[0][4] = 0.8f; }},
    {"ColorTemperature", "MP_calcPixelColorTemperature", MP_calcPixelColorTemperature, 2, None, 0, 0,
     [](MP_Params& p) { p.p[0][0] = 0.3f; spline(p, 1, kMask); }},
    {"Daytime", "MP_calcPixelDaytime", MP_calcPixelDaytime, 2, None, 0, 0,
     [](MP_Params& p) { p.p[0][0] = 0.65f; spline(p, 1, kMask); }},
    {"Greyscale", "MP_calcPixelGreyscale", MP_calcPixelGreyscale, 6, None, 0, 0,
     [](MP_Params& p) { for (int i = 0; i < 6; ++i) p.p[i][0] = 0.5f; }},
    {"RedEyes", "MP_calcPixelRedEyes", MP_calcPixelRedEyes, 1, None, 0, 0, [](MP_Params& p) { p.p[0][0] = 0.5f; }},
    {"SoftContrast", "MP_calcPixelSoftContrast", MP_calcPixelSoftContrast, 3, None, 0.75f, 1.0f,
     [](MP_Params& p) { p.p[1][0] = 0.375f; spline(p, 2, kMask); }},
    {"SoftDetail", "MP_calcPixelSoftDetail", MP_calcPixelSoftDetail, 3, None, 0.4f, 1.0f,
     [](MP_Params& p) { p.p[1][0] = 0.75f; spline(p, 2, kMask); }},
    {"SoftContour", "MP_calcPixelSoftContour", MP_calcPixelSoftContour, 3, None, 0.498f, 1.0f,
     [](MP_Params& p) { p.p[1][0] = 0.25f; spline(p, 2, kMask); }},
    {"SoftBorderlight", "MP_calcPixelSoftBorderlight", MP_calcPixelSoftBorderlight, 7, None, 0.75f, 1.0f,
     [](MP_Params& p) { p.p[1][0] = 0.05f; for (int i = 2; i < 6; ++i) p.p[i][0] = 0.25f; spline(p, 6, kMask); }},
    {"LocalWhitebalance", "MP_calcPixelLocalWhitebalance", MP_calcPixelLocalWhitebalance, 2, Sampled, 0.5f, 1.0f,
     [](MP_Params& p) { p.p[1][0] = 0.5f; }},
    {"BlackWhite", "MP_calcPixelBlackWhite", MP_calcPixelBlackWhite, 3, Sampled, 0.5f, 1.0f,
     [](MP_Params& p) { p.p[1][0] = 0.5f; spline(p, 2, kMask); }},
    {"ChromaticAberration", "MP_calcPixelChromaticAberration", MP_calcPixelChromaticAberration, 2, Full, 0.4f, 1.0f,
     [](MP_Params& p) { p.p[1][0] = 0.5f; }},
    {"LightTuner", "MP_calcPixelLightTuner", MP_calcPixelLightTuner, 3, Tuner, 0.5f, 1.0f,
     [](MP_Params& p) { p.p[1][0] = 0.5f; p.p[2][0] = p.p[2][1] = 0.4f; }},
    {"AddReflector", "MP_calcPixelAddReflector", MP_calcPixelAddReflector, 2, Tuner, 0, 0,
     [](MP_Params& p) { p.p[0][0] = p.p[0][1] = 0.25f; p.p[1][2] = p.p[1][3] = 0.9f; p.p[1][4] = 0.6f; }},
};

// Visitor handed to MP_WalkPixel: it ignores position and weight index and counts the calls, so
// the engine's own walk decides what is a visit.
struct Counter {
    long long n = 0;
    void visit(int, int, size_t) { ++n; }
};

// Visits of a pixel in the middle of the picture, by the driver's own rules.
double visitsPerPixel(const Driver& d, MP_Params& p)
{
    // The caller takes 0 as "not counted" and leaves out ns_per_visit, which would otherwise
    // divide by zero.
    if (d.walk == None)
        return 0.0;
    const float psf = p.previewscalingfactor, ukm = p.unit_kernel_multiplier;
    int r = 1, ls = 1;
    if (d.walk == Sampled) {
        // At the default slider of 0.5 and both scales at 1 this gives 250. The step is held at 1
        // or more so that the remainder below is defined, and the radius is then cut to a multiple
        // of it: with a step of 4, 250 becomes 248.
        r = (int)(500.0f * p.p[0][0] * psf * ukm);
        ls = MP_imax(1, MP_calcLoopstep(p.loopstep, r, &p));
        r = MP_imax(1, r - r % ls);
    } else if (d.walk == Full) {
        // Slider 0.4 gives a radius of 12 and slider 1.0 gives 30; the step stays 1.
        r = MP_imax(1, (int)(30.0f * p.p[0][0] * psf * ukm));
    } else {
        // LightTuner has blendRow 3 and gets 25 at slider 0.5 and 50 at 1.0; AddReflector has
        // blendRow 2 and stays at 25.
        r = d.blendRow == 3 ? (int)(50.0f * p.p[0][0] * psf * ukm) : (int)(25.0f * psf * ukm);
        r = MP_imax(1, MP_imin(50, r));
    }
    // The count is taken at 3000, 2000, where even the largest radius of 500 stays inside the
    // picture, so no edge shortens the walk.
    const MP_Walk s = MP_WalkSetup(kW, kH, r, ls, false, &p);
    Counter c;
    MP_WalkPixel(s, kW / 2, kH / 2, c);
    return (double)c.n;
}

// Args: driver index, threads (0 = all), largest radius (1) or default (0).
void BM_Neighbour(benchmark::State& state)
{
    MP_InitLookupTables();
    const Driver& d = kDrivers[state.range(0)];
    const int threads = state.range(1) > 0 ? (int)state.range(1) : QThread::idealThreadCount();
    const bool largest = state.range(2) != 0;
    MP_UI_SetIdealThreadCount(threads);
    MP_UI_SetPanoramaMode(0);
    QThreadPool* pool = QThreadPool::globalInstance();
    // The global pool belongs to the whole process, so its limit is remembered here and put back
    // after the loop for the benchmarks that follow.
    const int savedMax = pool->maxThreadCount();
    pool->setMaxThreadCount(threads);
    Pictures& pics = pictures();
    double visits = 0;
    for (auto _ : state) {
        // Parameters, kernel table, visit count and the copy of the picture are prepared with the
        // clock stopped; just the driver call is timed.
        state.PauseTiming();
        MP_Params p;
        // The setups rely on this: rows they don't mention must read as zero.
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
        // Must come before the radius and opacity lines, which overwrite parts of what it wrote.
        d.setup(p);
        if (d.defaultRadius > 0.0f)
            p.p[0][0] = largest ? d.largestRadius : d.defaultRadius;
        p.p[d.blendRow][1] = 100.0f;
        // The launcher's window for the kernel's radius.
        MP_setKernelSuperquadricTable(
            MP_imax(1, (int)((float)MP_UI_getKernelSize(d.kernel, &p) * p.unit_kernel_multiplier)), &p);
        // Needs the final radius in p, so it follows the lines that set it.
        visits = visitsPerPixel(d, p);
        // Each pass starts from a destination equal to the source, not from the previous driver's
        // result. The factor 2 turns 16-bit samples into bytes.
        std::memcpy(pics.destination.data(), pics.source.data(), pics.source.size() * 2);
        state.ResumeTiming();
        // The two sixes are bytes per pixel of source and destination: three channels of 16 bits.
        const int rc = d.driver(kW, kH, pics.source.data(), pics.destination.data(), 6, 6, &p);
        if (rc != 0)
            state.SkipWithError("driver failed");
        benchmark::DoNotOptimize(pics.destination.data());
        benchmark::ClobberMemory();
    }
    pool->setMaxThreadCount(savedMax);
    state.counters["threads"] = threads;
    state.counters["visits_per_px"] = visits;
    // The inverted rate is seconds per pass divided by pixels times 1e-9, which is nanoseconds per
    // pixel. For 24 million pixels the divisor is 0.024, so a pass of 0.24 s reads 10.
    state.counters["ns_per_px"] = benchmark::Counter((double)kW * kH * 1e-9, benchmark::Counter::kIsIterationInvariantRate |
                                                                                  benchmark::Counter::kInvert);
    if (visits > 0)
        state.counters["ns_per_visit"] = benchmark::Counter(
            (double)kW * kH * visits * 1e-9,
            benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void registerAll()
{
    // The loop index is passed on as the driver argument, so names and table entries can't drift
    // apart when the table changes.
    for (int i = 0; i < (int)(sizeof kDrivers / sizeof kDrivers[0]); ++i) {
        const std::string name = std::string("BM_Neighbour/") + kDrivers[i].name;
        auto* b = benchmark::RegisterBenchmark(name.c_str(), BM_Neighbour);
        b->ArgNames({"driver", "threads", "largest"});
        for (int64_t threads : {1, 0}) {
            b->Args({i, threads, 0});
            if (kDrivers[i].defaultRadius > 0.0f)
                b->Args({i, threads, 1});
        }
        // Wall time is needed because the default clock counts the calling thread's processor time
        // and would miss the pool's workers.
        b->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
    }
}

// The comma expression runs the registration during static initialisation, before main looks for
// benchmarks. It stands below kDrivers because statics of one file are initialised in order of
// definition.
const bool s_registered = (registerAll(), true);

}  // namespace
