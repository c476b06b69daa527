// Our filters beside the nearest operations of a widely used image library,
// in one run on the same 6000 x 4000 picture, on one thread and on eight:
// the 3 x 3 median against its medianBlur (the same operation on the same
// 16-bit values), and local contrast against its bilateral filter (a
// different edge-aware algorithm of similar purpose; the library filters only
// 8-bit and float pictures, so it gets the 8-bit version). The library is
// linked into this benchmark only, never into the program or the tests.
#include <benchmark/benchmark.h>

#include <QThreadPool>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "EffectBenchPicture.h"
#include "core/MP_calccl.h"
#include "core/MP_catalogue.h"
#include "effects/denoise/MP_denoise_drivers.h"
#include "effects/sharpen/MP_sharpen_drivers.h"
#include "core/MP_math.h"

namespace {

using benchfx::kH;
using benchfx::kW;

// Read as pairs, the first values climb from 0 to 1 in steps of 0.2 while the second stays at 1,
// so this mask is flat, unlike kRisingMask.
const float kMask[12] = {0, 1, 0.2f, 1, 0.4f, 1, 0.6f, 1, 0.8f, 1, 1, 1};

// One run of our side. runOurs clears the parameters and fills the shared ones, then setup adds
// the filter's own entries; kernel is the name the kernel size is looked up by, and driver is the
// call that gets timed.
struct Ours {
    const char* kernel;
    MP_KernelDriver driver;
    void (*setup)(MP_Params&);
};

const Ours kMedian = {"MP_calcPixelDeNoiseMedian", MP_calcPixelDeNoiseMedian, [](MP_Params& p) {
                          p.p[0][0] = 0.5f;
                          std::memcpy(p.p[1], kMask, sizeof kMask);
                          p.p[2][1] = 100.0f;
                      }};
// The same median under a mask that rises with the luminance, so every pixel
// looks its mask value up.
const float kRisingMask[12] = {0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1, 1};
const Ours kMedianMasked = {"MP_calcPixelDeNoiseMedian", MP_calcPixelDeNoiseMedian, [](MP_Params& p) {
                                p.p[0][0] = 0.5f;
                                std::memcpy(p.p[1], kRisingMask, sizeof kRisingMask);
                                p.p[2][1] = 100.0f;
                            }};
// The rows of p.p belong to each filter: here a second strength-like row comes first, so the mask
// sits in row 2 and the 100 in row 3, one further down than for the median.
const Ours kLocalContrast = {"MP_calcPixelLocalContrast", MP_calcPixelLocalContrast, [](MP_Params& p) {
                                 p.p[0][0] = 0.5f;
                                 p.p[1][0] = 0.5f;
                                 std::memcpy(p.p[2], kMask, sizeof kMask);
                                 p.p[3][1] = 100.0f;
                             }};

// The inverted rate is wall time over iterations times 0.024, since 24 million pixels times 1e-9
// is 0.024. An iteration of 48 ms thus reads 0.048 / 0.024 = 2 ns per pixel.
void perPixel(benchmark::State& state, int threads)
{
    state.counters["threads"] = threads;
    state.counters["ns_per_px"] = benchmark::Counter(
        (double)kW * kH * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void runOurs(benchmark::State& state, const Ours& o)
{
    MP_InitLookupTables();
    const int threads = (int)state.range(0);
    MP_UI_SetIdealThreadCount(threads);
    MP_UI_SetPanoramaMode(0);
    MP_UI_SetAdaptiveLumPerPixelMode(0);
    QThreadPool* pool = QThreadPool::globalInstance();
    // The global pool is shared by the whole process, so its limit is put back after the loop for
    // the benchmarks that follow.
    const int savedMax = pool->maxThreadCount();
    pool->setMaxThreadCount(threads);
    benchfx::Pictures& pics = benchfx::pictures();
    for (auto _ : state) {
        // The parameters are rebuilt for every iteration with the clock stopped, so each driver
        // call starts from the same values and only the call is timed.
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
        o.setup(p);
        // Has to follow setup and the multiplier, because the size is computed from p. The product
        // is cut to a whole number and held at 1 or more, so 0.65 still gives a table for size 1.
        MP_setKernelSuperquadricTable(
            MP_imax(1, (int)((float)MP_UI_getKernelSize(o.kernel, &p) * p.unit_kernel_multiplier)), &p);
        state.ResumeTiming();
        if (o.driver(kW, kH, pics.source.data(), pics.destination.data(), 6, 6, &p) != 0)
            state.SkipWithError("driver failed");
        benchmark::DoNotOptimize(pics.destination.data());
        benchmark::ClobberMemory();
    }
    pool->setMaxThreadCount(savedMax);
    perPixel(state, threads);
}

// A header over the picture runOurs reads, not a copy: both sides filter the same values, and the
// buffer must stay in place as long as this static does.
const cv::Mat& peer16()
{
    static const cv::Mat m(kH, kW, CV_16UC3, benchfx::pictures().source.data());
    return m;
}
// Converted once, on the first call. Dividing by 257 maps the full 16-bit range onto 8 bits: 65535
// becomes 255 and 25700 becomes 100.
const cv::Mat& peer8()
{
    static cv::Mat m;
    if (m.empty())
        peer16().convertTo(m, CV_8UC3, 1.0 / 257.0);
    return m;
}

void BM_PeerMedian3x3_Ours(benchmark::State& state) { runOurs(state, kMedian); }
void BM_PeerMedian3x3_OursMasked(benchmark::State& state) { runOurs(state, kMedianMasked); }
void BM_PeerMedian3x3_OpenCV(benchmark::State& state)
{
    const int threads = (int)state.range(0);
    cv::setNumThreads(threads);
    cv::Mat out;
    for (auto _ : state) {
        cv::medianBlur(peer16(), out, 3);
        benchmark::DoNotOptimize(out.data);
    }
    perPixel(state, threads);
}

void BM_PeerLocalContrast_Ours(benchmark::State& state) { runOurs(state, kLocalContrast); }
void BM_PeerLocalContrast_OpenCVBilateral(benchmark::State& state)
{
    const int threads = (int)state.range(0);
    cv::setNumThreads(threads);
    // Fetched ahead of the loop so that the conversion to 8 bits stays out of the timing.
    const cv::Mat& in = peer8();
    cv::Mat out;
    for (auto _ : state) {
        // A positive diameter, here 5, fixes the neighbourhood whatever the spatial sigma; the
        // colour sigma of 25 is in 8-bit levels.
        cv::bilateralFilter(in, out, 5, 25.0, 5.0);
        benchmark::DoNotOptimize(out.data);
    }
    perPixel(state, threads);
}

void registerAll()
{
    using Fn = void (*)(benchmark::State&);
    const std::pair<const char*, Fn> kRuns[] = {
        {"BM_Peer/Median3x3/ours", BM_PeerMedian3x3_Ours},
        {"BM_Peer/Median3x3/ours_rising_mask", BM_PeerMedian3x3_OursMasked},
        {"BM_Peer/Median3x3/opencv_medianBlur", BM_PeerMedian3x3_OpenCV},
        {"BM_Peer/LocalContrast/ours", BM_PeerLocalContrast_Ours},
        {"BM_Peer/LocalContrast/opencv_bilateralFilter_8bit_d5", BM_PeerLocalContrast_OpenCVBilateral},
    };
    for (const auto& [name, fn] : kRuns) {
        auto* b = benchmark::RegisterBenchmark(name, fn);
        b->ArgNames({"threads"});
        // Each run is registered for both counts, and the value reaches it as state.range(0).
        for (int64_t threads : {1, 8})
            b->Args({threads});
        // Wall time is what counts here: the main thread's processor time would miss work done on
        // other threads.
        b->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
    }
}

// Initialising this constant performs the registration before main starts; the comma expression
// drops the void result and yields true.
const bool s_registered = (registerAll(), true);

}  // namespace
