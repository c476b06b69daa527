// The colour, position and film-look drivers on a 6000 x 4000 16-bit picture
// at their catalogue defaults, on one thread and on all threads, in
// nanoseconds per pixel: the reduced pass (normal blend, full opacity, no
// shapes) and, on all threads, the full pass at 70 %.
#include <benchmark/benchmark.h>

#include <QThread>
#include <QThreadPool>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/MP_calccl.h"
#include "effects/colour/MP_colour_drivers.h"
#include "effects/film/MP_film_drivers.h"
#include "effects/position/MP_position_drivers.h"

namespace {

// Times each entry of a driver table on one shared pair of pictures. At static initialisation the
// table is turned into named benchmarks that carry the table index as their first argument. Each
// run looks its entry up by that index, fills a fresh parameter block through the entry's setup
// function and passes it to the driver. Source and destination outlive the runs, and the thread
// pool's limit is put back after each.
constexpr int kW = 6000, kH = 4000;

struct Pictures {
    std::vector<uint16_t> source, destination;
    // Members are initialised in declaration order, so source must stay declared ahead of
    // destination, which takes its size.
    Pictures() : source((size_t)kW * kH * 3), destination(source.size())
    {
        // A fixed non-zero seed gives the same picture in every process; xorshift would stay at
        // zero from a zero seed.
        uint32_t hsh = 2463534242u;
        for (size_t i = 0; i < source.size(); ++i) {
            hsh ^= hsh << 13;
            hsh ^= hsh >> 17;
            hsh ^= hsh << 5;
            const size_t px = i / 3;
            // The diagonal ramp peaks at (5999 + 3999) * 65535 / 10000 = 65521.
            const uint32_t ramp = (uint32_t)(((px % kW) + (px / kW)) * 65535ull / (kW + kH));
            // Noise grows from red to blue (factors 1, 2, 3). The largest blue value is (65521 * 3
            // + 16383 * 3) / 5 = 49142, so the cast to 16 bits never wraps.
            source[i] = (uint16_t)((ramp * 3 + (hsh & 0x3FFF) * (1 + i % 3)) / 5);
        }
        destination = source;
    }
};

Pictures& pictures()
{
    // Built on the first call and kept until exit: two buffers of 144 MB each. A run's output
    // stays in destination for the next run.
    static Pictures p;
    return p;
}

// Six x, y pairs with y = 1 throughout, a flat curve.
const float kMask[12] = {0, 1, 0.2f, 1, 0.4f, 1, 0.6f, 1, 0.8f, 1, 1, 1};
void spline(MP_Params& p, int row) { std::memcpy(p.p[row], kMask, sizeof kMask); }
// Starts at column 2 and leaves columns 0 and 1 of the row as they were.
void colour(MP_Params& p, int row, float r, float g, float b)
{
    p.p[row][2] = r;
    p.p[row][3] = g;
    p.p[row][4] = b;
}
// One value per row, in column 0: {0.4, 0.5, 0.6} sets p[0][0], p[1][0] and p[2][0].
void sliders(MP_Params& p, std::initializer_list<float> v)
{
    int i = 0;
    for (float x : v)
        p.p[i++][0] = x;
}

struct Driver {
    const char* name;
    MP_KernelDriver driver;
    // Row whose column 1 takes the opacity. In the table it is the row after the last one setup
    // fills, so a new entry must keep the two apart.
    int blendRow;
    void (*setup)(MP_Params&);
};

const Driver kDrivers[] = {
    {"GammaColor", MP_calcPixelGammaColor, 3, [](MP_Params& p) { sliders(p, {0.4f, 0.5f, 0.6f}); }},
    {"ColorBalance", MP_calcPixelColorBalance, 3, [](MP_Params& p) { sliders(p, {0.4f, 0.5f, 0.6f}); }},
    {"ColorExchange", MP_calcPixelColorExchange, 3, [](MP_Params& p) { sliders(p, {0.3f, 0.2f, 0.1f}); }},
    {"Negative", MP_calcPixelNegative, 0, [](MP_Params&) {}},
    {"Sepia", MP_calcPixelSepia, 2, [](MP_Params& p) { spline(p, 0); colour(p, 1, 0.9f, 0.8f, 0.6f); }},
    {"ColorTint", MP_calcPixelColorTint, 2, [](MP_Params& p) { sliders(p, {0.1f}); spline(p, 1); }},
    {"ColorMix", MP_calcPixelColorMix, 2, [](MP_Params& p) { sliders(p, {0.5f}); colour(p, 1, 0.9f, 0.7f, 0.3f); }},
    {"ColorSolarize", MP_calcPixelColorSolarize, 1, [](MP_Params& p) { sliders(p, {0.2f}); }},
    {"UnderWater", MP_calcPixelUnderWater, 1, [](MP_Params& p) { sliders(p, {0.3f}); }},
    {"SigmoidColor", MP_calcPixelSigmoidColor, 6,
     [](MP_Params& p) { sliders(p, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}); }},
    {"ColorFilter", MP_calcPixelColorFilter, 3, [](MP_Params& p) { sliders(p, {0.0f, 0.3f, 0.0f}); }},
    {"HSL", MP_calcPixelHSL, 4, [](MP_Params& p) { sliders(p, {0.6f, 0.5f, 0.5f}); spline(p, 3); }},
    {"Psycho", MP_calcPixelPsycho, 4, [](MP_Params& p) { sliders(p, {0.5f, 0.5f, 0.25f}); spline(p, 3); }},
    {"HueShift", MP_calcPixelHueShift, 6, [](MP_Params& p) { sliders(p, {0.6f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}); }},
    {"HueExpose", MP_calcPixelHueExpose, 6, [](MP_Params& p) { sliders(p, {0.6f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}); }},
    {"BalanceChroma", MP_calcPixelBalanceChroma, 3, [](MP_Params& p) { sliders(p, {0.5f, 0.49f}); spline(p, 2); }},
    {"ColorIntensity", MP_calcPixelColorIntensity, 2, [](MP_Params& p) { sliders(p, {0.5625f}); spline(p, 1); }},
    {"ColorPalette", MP_calcPixelColorPalette, 8,
     [](MP_Params& p) { sliders(p, {0.6f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}); }},
    {"ColorSpectrum", MP_calcPixelColorSpectrum, 8,
     [](MP_Params& p) { sliders(p, {0.6f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}); }},
    {"Vignette", MP_calcPixelVignette, 5,
     [](MP_Params& p) {
         sliders(p, {0.45f, 0.1f, 0.5f});
         // Two columns of one row, which sliders() cannot write.
         p.p[3][0] = p.p[3][1] = 0.5f;
         colour(p, 4, 1, 1, 1);
     }},
    {"CenterLight", MP_calcPixelCenterLight, 4,
     [](MP_Params& p) { sliders(p, {0.6f, 0.4f, 0.5f}); p.p[3][0] = p.p[3][1] = 0.5f; }},
    {"TiltGamma", MP_calcPixelTiltGamma, 3,
     [](MP_Params& p) {
         sliders(p, {0.25f, 0.5f});
         const float line[4] = {0.1f, 1.0f, 0.9f, 1.0f};
         std::memcpy(p.p[2], line, sizeof line);
     }},
    {"TiltColor", MP_calcPixelTiltColor, 4,
     [](MP_Params& p) {
         sliders(p, {0.5f, 0.5f});
         const float line[4] = {0.1f, 0.4f, 0.9f, 0.6f};
         std::memcpy(p.p[2], line, sizeof line);
         colour(p, 3, 0.9f, 0.8f, 0.45f);
     }},
    {"AddGrain", MP_calcPixelAddGrain, 3, [](MP_Params& p) { sliders(p, {0.5f, 0.1f}); spline(p, 2); }},
    {"OriginalBlend", MP_calcPixelOriginalBlend, 2, [](MP_Params& p) { sliders(p, {0.6f}); spline(p, 1); }},
    {"BleachBypass", MP_calcPixelBleachBypass, 3, [](MP_Params& p) { sliders(p, {0.25f, 0.5f}); spline(p, 2); }},
};

// Args: driver index, threads (0 = all), full pass (1: opacity 70 %).
void BM_Colour(benchmark::State& state)
{
    MP_InitLookupTables();
    const Driver& d = kDrivers[state.range(0)];
    const int threads = state.range(1) > 0 ? (int)state.range(1) : QThread::idealThreadCount();
    const bool full = state.range(2) != 0;
    MP_UI_SetIdealThreadCount(threads);
    QThreadPool* pool = QThreadPool::globalInstance();
    const int savedMax = pool->maxThreadCount();
    // Holds the pool to the same count, so that the one-thread row cannot draw on more pool
    // threads.
    pool->setMaxThreadCount(threads);
    Pictures& pics = pictures();
    for (auto _ : state) {
        state.PauseTiming();
        MP_Params p;
        // Setup writes only some cells; the rest, column 0 of the blend row among them, rely on
        // this zero.
        std::memset(&p, 0, sizeof p);
        p.lumr = 0.299f;
        p.lumg = 0.587f;
        p.lumb = 0.114f;
        p.previewscalingfactor = 1.0f;
        p.unit_kernel_multiplier = 1.0f;
        p.width = kW;
        p.height = kH;
        d.setup(p);
        // Opacity is in percent here, not 0 to 1.
        p.p[d.blendRow][1] = full ? 70.0f : 100.0f;
        state.ResumeTiming();
        // The two sixes are bytes per pixel: three 16-bit channels.
        const int rc = d.driver(kW, kH, pics.source.data(), pics.destination.data(), 6, 6, &p);
        if (rc != 0)
            state.SkipWithError("driver failed");
        benchmark::DoNotOptimize(pics.destination.data());
        benchmark::ClobberMemory();
    }
    pool->setMaxThreadCount(savedMax);
    state.counters["threads"] = threads;
    // Inverted rate: 0.12 s per iteration over 0.024 (24 million pixels * 1e-9) reads as 5 ns per
    // pixel.
    state.counters["ns_per_px"] = benchmark::Counter((double)kW * kH * 1e-9,
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

void registerAll()
{
    for (int i = 0; i < (int)(sizeof kDrivers / sizeof kDrivers[0]); ++i) {
        const std::string name = std::string("BM_Colour/") + kDrivers[i].name;
        auto* b = benchmark::RegisterBenchmark(name.c_str(), BM_Colour);
        b->ArgNames({"driver", "threads", "full"});
        b->Args({i, 1, 0});
        b->Args({i, 0, 0});
        b->Args({i, 0, 1});
        b->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
    }
}

// The comma expression runs the registration before main; kDrivers stands above it in this file
// and so is ready by then.
const bool s_registered = (registerAll(), true);

}  // namespace
