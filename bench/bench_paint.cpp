// The painting, drawing and raster drivers on a 6000 x 4000 16-bit picture at
// their catalogue defaults, on one thread and on all threads, in nanoseconds
// per pixel (filter "Paint").
#include <benchmark/benchmark.h>

#include <QThread>
#include <QThreadPool>

#include <cstdint>
#include <cstring>
#include <string>

#include "EffectBenchPicture.h"
#include "PaintReference.h"
#include "core/MP_calccl.h"
#include "core/MP_catalogue.h"
#include "effects/paint/MP_paint_drivers.h"
#include "core/MP_math.h"

namespace {

using benchfx::kH;
using benchfx::kW;
using benchfx::pictures;
using benchfx::Pictures;

// Six x, y pairs with y equal to x, a curve that maps a value to itself.
const float kIdentity[12] = {0, 0, 0.2f, 0.2f, 0.4f, 0.4f, 0.6f, 0.6f, 0.8f, 0.8f, 1, 1};
// The same six x positions with y held at 1, a flat curve.
const float kOne[12] = {0, 1, 0.2f, 1, 0.4f, 1, 0.6f, 1, 0.8f, 1, 1, 1};

struct Driver {
    const char* name;
    // Passed to MP_UI_getKernelSize to find the window for the kernel table, so it has to name the
    // kernel that the driver field runs.
    const char* kernel;
    MP_KernelDriver driver;
    // Row that receives the opacity of 100 in column 1. In this table it lies behind the rows a
    // setup fills, so the two don't collide.
    int blendRow;
    // A plain function pointer, so the lambdas in the table can't capture anything; they reach the
    // curves as file-level constants.
    void (*setup)(MP_Params&);
};

// BM_Paint finds its entry by position, and registerAll takes both name and index from here, so an
// added entry is registered without further changes. Rows a setup leaves out stay zero. Setups
// that call paintref prepare textures or tiles and run while the clock is stopped.
const Driver kDrivers[] = {
    {"Wax", "MP_calcPixelWaxPaint", MP_calcPixelWaxPaint, 3,
     [](MP_Params& p) { p.p[0][0] = 0.5f; p.p[1][0] = 0.5f; p.p[2][0] = p.p[2][1] = 0.4f; }},
    {"SoftRelief", "MP_calcPixelSoftRelief", MP_calcPixelSoftRelief, 6,
     [](MP_Params& p) { p.p[0][0] = 0.5f; p.p[1][0] = 0.75f; p.p[2][0] = 0.35f; p.p[3][0] = 0.5f;
                        p.p[4][0] = p.p[4][1] = 0.4f; p.p[5][2] = 0.47f; p.p[5][3] = 0.33f; p.p[5][4] = 0.16f; }},
    {"Foil", "MP_calcPixelPlastics", MP_calcPixelPlastics, 3,
     [](MP_Params& p) { p.p[0][0] = 0.5f; p.p[1][0] = 0.6f; p.p[2][0] = 0.75f; p.p[2][1] = 0.25f; }},
    {"Oil", "MP_calcPixelOilpaint", MP_calcPixelOilpaint, 1, [](MP_Params& p) { p.p[0][0] = 0.25f; }},
    {"Pencil", "MP_calcPixelPencilPaint", MP_calcPixelPencilPaint, 3,
     [](MP_Params& p) { p.p[0][0] = 0.75f; p.p[1][0] = 0.5f; std::memcpy(p.p[2], kOne, sizeof kOne); }},
    {"ColourPencil", "MP_calcPixelColorPencilPaint", MP_calcPixelColorPencilPaint, 3,
     [](MP_Params& p) { p.p[0][0] = 0.75f; p.p[1][0] = 0.5f; std::memcpy(p.p[2], kOne, sizeof kOne); }},
    {"Comic", "MP_calcPixelComicPaint", MP_calcPixelComicPaint, 5,
     [](MP_Params& p) { p.p[0][0] = 0.5f; p.p[1][0] = 0.2f; p.p[2][0] = 0.15f; p.p[3][0] = 0.48f;
                        p.p[4][2] = p.p[4][3] = p.p[4][4] = 0.01f; }},
    {"SinCity", "MP_calcPixelSinCity", MP_calcPixelSinCity, 2,
     [](MP_Params& p) { std::memcpy(p.p[0], kIdentity, sizeof kIdentity); p.p[1][2] = 0.43f; p.p[1][3] = p.p[1][4] = 0.2f; }},
    {"InvSinCity", "MP_calcPixelInvSinCity", MP_calcPixelInvSinCity, 2,
     [](MP_Params& p) { std::memcpy(p.p[0], kIdentity, sizeof kIdentity); p.p[1][2] = 0.43f; p.p[1][3] = p.p[1][4] = 0.2f; }},
    {"Posterize", "MP_calcPixelPosterize", MP_calcPixelPosterize, 1, [](MP_Params& p) { p.p[0][0] = 0.48f; }},
    {"PopArt", "MP_calcPixelPopart", MP_calcPixelPopart, 5,
     [](MP_Params& p) { p.p[0][0] = 0.12f; p.p[1][0] = 0.5f; p.p[2][0] = 0.5f; p.p[3][0] = 0.0f; p.p[4][0] = 1.0f; }},
    {"Halftone", "MP_calcPixelHalftone", MP_calcPixelHalftone, 3,
     [](MP_Params& p) { p.p[0][0] = 0.49f; p.p[1][0] = 0.5f; p.p[2][0] = 0.5f; }},
    {"C64", "MP_calcPixelC64", MP_calcPixelC64, 1, [](MP_Params& p) { p.p[0][0] = 0.2222f; }},
    {"Dither", "MP_calcPixelDitherFS", MP_calcPixelDitherFS, 1, [](MP_Params& p) { p.p[0][0] = 0.5f; }},
    {"Bubble", "MP_calcPixelBubble", MP_calcPixelBubble, 3,
     [](MP_Params& p) { p.p[0][0] = 0.25f; p.p[1][0] = 0.5f; p.p[2][0] = 0.65f; p.p[2][1] = 0.35f; }},
    {"BrushDrawing", "MP_calcPixelPainting", MP_calcPixelPainting, 2,
     [](MP_Params& p) { p.p[0][0] = 0.5f; p.p[1][0] = 0.5f; }},
    {"Baroque", "MP_calcPixelOelbild", MP_calcPixelOelbild, 4,
     [](MP_Params& p) { p.p[0][0] = 0.2f; p.p[1][0] = 0.5f; p.p[2][0] = 0.3f; p.p[3][0] = p.p[3][1] = 0.2f; }},
    {"Paintbrush", "MP_calcPixelPaintbrush", MP_calcPixelPaintbrush, 7,
     [](MP_Params& p) { paintref::brushTexture(440, 64, 64); p.p[0][0] = 0.0f; p.p[1][0] = 0.5f; p.p[2][0] = 0.4f;
                        p.p[3][0] = 0.6f; p.p[4][0] = 0.5f; p.p[5][0] = 0.5f; p.p[6][0] = 0.6f; p.p[6][1] = 0.4f; }},
    {"Polygon", "MP_calcPixelPolygonize", MP_calcPixelPolygonize, 8,
     [](MP_Params& p) { p.p[1][0] = 0.505f; p.p[2][0] = 0.5f; p.p[3][0] = 1.0f; p.p[4][0] = 0.25f;
                        // Rows 0, 5 and 6 are not set here and keep the zeros of the cleared
                        // block.
                        p.p[7][2] = p.p[7][3] = p.p[7][4] = 0.1f; }},
    {"Chalk", "MP_calcPixelChalkPaint", MP_calcPixelChalkPaint, 6,
     [](MP_Params& p) { paintref::chalkPapers(); p.p[1][0] = 0.75f; p.p[2][0] = 0.5f; p.p[3][0] = 1.0f;
                        // Rows 0 and 4 stay zero for this driver.
                        p.p[5][2] = 0.05f; p.p[5][3] = 0.25f; p.p[5][4] = 0.2f; }},
    {"Cubes", "MP_calcPixelCubify", MP_calcPixelCubify, 4,
     [](MP_Params& p) { paintref::cubeTexture(512, 512); p.p[0][0] = 0.43f; p.p[2][0] = 0.125f;
                        // The size is that of the whole array, 12 floats, because kOne is an array
                        // here and not a pointer.
                        std::memcpy(p.p[3], kOne, sizeof kOne); }},
    {"ThemeMosaic", "MP_calcPixelThemeMosaik", MP_calcPixelThemeMosaik, 3,
     [](MP_Params& p) { paintref::themeTiles(540, 384, 384); p.p[1][0] = 0.75f; p.p[2][0] = 0.5f; }},
    {"PhotoMosaic", "MP_calcPixelFotoMosaik", MP_calcPixelFotoMosaik, 3,
     [](MP_Params& p) { p.p[0][0] = 0.75f; p.p[1][0] = 0.56f; p.p[2][0] = 0.5f; }},
};

// Args: driver index, threads (0 = all).
void BM_Paint(benchmark::State& state)
{
    MP_InitLookupTables();
    const Driver& d = kDrivers[state.range(0)];
    // An argument of 0 becomes the number of threads the machine offers, and the counter below
    // reports that resolved number.
    const int threads = state.range(1) > 0 ? (int)state.range(1) : QThread::idealThreadCount();
    // The engine's thread count and the Qt pool's limit are set to the same value, so a one-thread
    // run is limited in both places.
    MP_UI_SetIdealThreadCount(threads);
    MP_UI_SetPanoramaMode(0);
    QThreadPool* pool = QThreadPool::globalInstance();
    // Saved because the pool is shared with the other benchmarks of the process.
    const int savedMax = pool->maxThreadCount();
    pool->setMaxThreadCount(threads);
    Pictures& pics = pictures();
    for (auto _ : state) {
        // Keeps the setup out of the figure, which matters for entries that build textures on each
        // pass.
        state.PauseTiming();
        MP_Params p;
        // Clears rows and fields the code below doesn't set; without it the drivers would read
        // indeterminate values.
        std::memset(&p, 0, sizeof p);
        p.lumr = 0.299f;
        p.lumg = 0.587f;
        p.lumb = 0.114f;
        p.loopstep = 1;
        p.cpu_loopstep_mulitplier = 0.65f * 17.5f;
        p.kernel_exponent = 4.0f;
        // With both scales at 1 the radii are those of the full-size picture, not of a reduced
        // preview.
        p.previewscalingfactor = 1.0f;
        p.unit_kernel_multiplier = 1.0f;
        p.width = kW;
        p.height = kH;
        // Runs after the common fields are filled and before the opacity and the kernel table,
        // which build on its values.
        d.setup(p);
        // Full opacity; column 0 of this row stays at the zero of the cleared block.
        p.p[d.blendRow][1] = 100.0f;
        // Comes after the setup because the size query is given p. The scaled size is cut to a
        // whole number and raised to at least 1, so a kernel that reports 0 still gets a valid
        // table.
        MP_setKernelSuperquadricTable(
            MP_imax(1, (int)((float)MP_UI_getKernelSize(d.kernel, &p) * p.unit_kernel_multiplier)), &p);
        state.ResumeTiming();
        // Source and destination both hold 6 bytes per pixel, three 16-bit channels.
        const int rc = d.driver(kW, kH, pics.source.data(), pics.destination.data(), 6, 6, &p);
        if (rc != 0)
            state.SkipWithError("driver failed");
        // This and the next line make the compiler treat the written picture as used, so the work
        // can't be dropped as having no effect.
        benchmark::DoNotOptimize(pics.destination.data());
        benchmark::ClobberMemory();
    }
    // Reached after the loop, so the limit is restored once per benchmark and not per pass.
    pool->setMaxThreadCount(savedMax);
    state.counters["threads"] = threads;
    // The picture has 24 million pixels, which makes the counter's base 0.024; the inverted rate
    // divides the seconds by it, so a pass of 1.2 s reads 50 ns per pixel.
    state.counters["ns_per_px"] = benchmark::Counter((double)kW * kH * 1e-9, benchmark::Counter::kIsIterationInvariantRate |
                                                                                  benchmark::Counter::kInvert);
}

// Gives each table entry its own benchmark name, so a filter can pick a single driver, and two
// runs: one thread first, then all.
void registerAll()
{
    for (int i = 0; i < (int)(sizeof kDrivers / sizeof kDrivers[0]); ++i) {
        const std::string name = std::string("BM_Paint/") + kDrivers[i].name;
        auto* b = benchmark::RegisterBenchmark(name.c_str(), BM_Paint);
        b->ArgNames({"driver", "threads"});
        for (int64_t threads : {1, 0})
            b->Args({i, threads});
        // One pass per run keeps the whole table affordable. Wall time is used so that the share
        // of the pool's workers shows in the result.
        b->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
    }
}

// The variable exists for its initialiser, which registers the benchmarks before main starts. It
// follows the table, so the entries are ready when the loop reads them.
const bool s_registered = (registerAll(), true);

}  // namespace
