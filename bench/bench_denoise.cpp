// The noise filters on 16-bit pictures (6000 x 4000 and 1224 x 816), on one
// thread and on all threads, at the catalogue defaults and at the worst-case
// sliders: nanoseconds per pixel, and per unit of work - neighbour visits for
// the walker filters, 3 x 3 passes for the small filters, patch comparisons
// (candidates x patch pixels, x 3 channels for chrominance) for the
// non-local-means filters. Reduced passes (normal blend, full opacity).
#include <benchmark/benchmark.h>

#include <QThread>
#include <QThreadPool>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/MP_calccl.h"
#include "core/MP_catalogue.h"
#include "effects/denoise/MP_denoise_drivers.h"
#include "core/MP_math.h"
#include "effects/denoise/MP_denoise.h"
#include "effects/frame/MP_effect_walker.h"

namespace {

struct Size {
    int w, h;
};
const Size kSizes[] = {{6000, 4000}, {1224, 816}};

// Source and destination hold three 16-bit words per pixel. The destination takes its size from
// the source, so the source must stay declared first.
struct Pictures {
    std::vector<uint16_t> source, destination;
    explicit Pictures(Size s) : source((size_t)s.w * s.h * 3), destination(source.size())
    {
        // A shift-and-xor generator with a fixed seed gives the same noise in every run. The seed
        // must not be zero, because the generator would then stay at zero.
        uint32_t hsh = 2463534242u;
        for (size_t i = 0; i < source.size(); ++i) {
            hsh ^= hsh << 13;
            hsh ^= hsh >> 17;
            hsh ^= hsh << 5;
            const size_t px = i / 3;
            // The diagonal ramp stays below 65535: the last pixel of the large picture gives 9998
            // * 65535 / 10000 = 65521. Mixed three to one with noise of at most 8191, it reaches
            // at most 51188, so the cast to 16 bits loses nothing.
            const uint32_t ramp = (uint32_t)(((px % s.w) + (px / s.w)) * 65535ull / (s.w + s.h));
            source[i] = (uint16_t)((ramp * 3 + (hsh & 0x1FFF)) / 4);
        }
    }
};

Pictures& pictures(int sizeIndex)
{
    // The first call builds both pictures, whichever index it asks for. Later runs share them, and
    // the destination keeps the output of the run before.
    static Pictures big(kSizes[0]), small(kSizes[1]);
    return sizeIndex == 0 ? big : small;
}

const float kMask[12] = {0, 1, 0.2f, 1, 0.4f, 1, 0.6f, 1, 0.8f, 1, 1, 1};

enum Work { Walker, Pass3x3, Patch };

struct Driver {
    const char* name;
    const char* kernel;
    MP_KernelDriver driver;
    Work work;
    // Rows of MP_Params::p that receive kMask and the blend setting. The value 9 means the filter
    // has no such row, and BM_Denoise then skips the write.
    int splineRow, blendRow;
    float defaults[3];  // p[0..2][0]
    float worst[3];
    MP_NlmVariant variant;  // Patch only
    int passes;             // 3 x 3 passes per run (Pass3x3)
};

// The position in this table is the driver argument of the benchmark. Walker rows leave out the
// variant and the passes, and Patch rows the passes; these become zero and are not read for that
// kind of work.
const Driver kDrivers[] = {
    {"ImageSmooth", "MP_calcPixelImageSmooth", MP_calcPixelImageSmooth, Walker, 2, 3, {0.5f, 0.25f, 0}, {1.0f, 1.0f, 0}},
    {"Variance", "MP_calcPixelDeNoiseVariance", MP_calcPixelDeNoiseVariance, Walker, 2, 3, {0.2f, 0.25f, 0}, {1.0f, 1.0f, 0}},
    {"Iterative", "MP_calcPixelDeNoiseIterative", MP_calcPixelDeNoiseIterative, Walker, 3, 4, {0.2f, 0.334f, 0.25f},
     {1.0f, 1.0f, 1.0f}},
    {"Median", "MP_calcPixelDeNoiseMedian", MP_calcPixelDeNoiseMedian, Pass3x3, 1, 2, {0.5f, 0, 0}, {1.0f, 0, 0},
     MP_NlmVariant::LumHD, 1},
    {"Average", "MP_calcPixelDeNoiseAverage", MP_calcPixelDeNoiseAverage, Pass3x3, 1, 2, {0.1f, 0, 0}, {1.0f, 0, 0},
     MP_NlmVariant::LumHD, 1},
    {"SubAverage", "MP_calcPixelSubDeNoiseAverage", MP_calcPixelSubDeNoiseAverage, Pass3x3, 9, 9, {0.5f, 0.5f, 0},
     {1.0f, 1.0f, 0}, MP_NlmVariant::LumHD, 1},
    {"MinMax", "MP_calcPixelDeNoiseMinMax", MP_calcPixelDeNoiseMinMax, Pass3x3, 1, 2, {0.5f, 0, 0}, {1.0f, 0, 0},
     MP_NlmVariant::LumHD, 1},
    {"LumHD", "MP_calcPixelDeNoiseLumHD", MP_calcPixelDeNoiseLumHD, Patch, 2, 3, {0.3f, 0.223f, 0}, {1.0f, 1.0f, 0},
     MP_NlmVariant::LumHD},
    {"LumUHD", "MP_calcPixelDeNoiseLumUHD", MP_calcPixelDeNoiseLumUHD, Patch, 2, 3, {0.3f, 0.5f, 0}, {1.0f, 1.0f, 0},
     MP_NlmVariant::LumUHD},
    {"LumIterHD", "MP_calcPixelDeNoiseLumIterHD", MP_calcPixelDeNoiseLumIterHD, Patch, 3, 4, {0.3f, 0.223f, 0.05f},
     {1.0f, 1.0f, 1.0f}, MP_NlmVariant::LumIterHD},
    {"LumClassHD", "MP_calcPixelDeNoiseLumClassHD", MP_calcPixelDeNoiseLumClassHD, Patch, 2, 3, {0.3f, 0.223f, 0},
     {1.0f, 1.0f, 0}, MP_NlmVariant::LumClassHD},
    {"ChromaHD", "MP_calcPixelDeNoiseHD", MP_calcPixelDeNoiseHD, Patch, 2, 3, {0.3f, 0.223f, 0}, {1.0f, 1.0f, 0},
     MP_NlmVariant::ChromaHD},
};

// A visitor for MP_WalkPixel that ignores the position and counts the calls, so the walk itself
// tells how many neighbours it touches.
struct Counter {
    long long n = 0;
    void visit(int, int, size_t) { ++n; }
};

// Units of work per pixel in the middle of the picture.
double workPerPixel(const Driver& d, MP_Params& p, Size s)
{
    if (d.work == Pass3x3)
        return (double)d.passes;
    if (d.work == Patch) {
        // Both radii follow from the second slider, so p must already hold the slider values.
        const int q = MP_DenoiseQualityIndex(p.p[1][0]);
        const int K = MP_DenoisePatchRadius(d.variant, q), L = MP_DenoiseSearchRadius(d.variant, q);
        // 2 * L * L + 2 * L + 1 is the number of points with |dx| + |dy| <= L. With L = 2 and K =
        // 1 that is 13 candidates times 5 patch pixels, 65 units, or 195 for ChromaHD.
        const double candidates = 2.0 * L * L + 2.0 * L + 1.0, patch = 2.0 * K * K + 2.0 * K + 1.0;
        return candidates * patch * (d.variant == MP_NlmVariant::ChromaHD ? 3.0 : 1.0);
    }
    const bool smooth = d.driver == MP_calcPixelImageSmooth;
    // With both scale factors at 1, ImageSmooth gets radius 250 at its default 0.5 and 500 at
    // worst, Variance 10 and 50.
    int r = (int)((smooth ? 500.0f : 50.0f) * p.p[0][0] * p.previewscalingfactor * p.unit_kernel_multiplier);
    int ls = 1;
    if (smooth) {
        ls = MP_imax(1, MP_calcLoopstep(p.loopstep, r, &p));
        // The radius is rounded down to a multiple of the step: 250 with step 4 becomes 248. The
        // lower bound of 1 on the step keeps the remainder from dividing by zero.
        r = r - r % ls;
    }
    const MP_Walk walk = MP_WalkSetup(s.w, s.h, MP_imax(1, r), ls, false, &p);
    Counter c;
    MP_WalkPixel(walk, s.w / 2, s.h / 2, c);
    return (double)c.n;
}

// Args: driver, threads (0 = all), worst (1) or defaults (0), size index.
void BM_Denoise(benchmark::State& state)
{
    MP_InitLookupTables();
    const Driver& d = kDrivers[state.range(0)];
    const int threads = state.range(1) > 0 ? (int)state.range(1) : QThread::idealThreadCount();
    const bool worst = state.range(2) != 0;
    const Size s = kSizes[state.range(3)];
    MP_UI_SetIdealThreadCount(threads);
    MP_UI_SetPanoramaMode(0);
    QThreadPool* pool = QThreadPool::globalInstance();
    // The global pool belongs to the whole process, so its limit is put back after the loop.
    const int savedMax = pool->maxThreadCount();
    pool->setMaxThreadCount(threads);
    Pictures& pics = pictures((int)state.range(3));
    double work = 0;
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
        p.width = s.w;
        p.height = s.h;
        // The sliders go in before the mask. Where the mask's row is 1 or 2 it replaces the slider
        // entry there, which the table leaves at 0.
        for (int r = 0; r < 3; ++r)
            p.p[r][0] = worst ? d.worst[r] : d.defaults[r];
        if (d.splineRow < 9)
            std::memcpy(p.p[d.splineRow], kMask, sizeof kMask);
        if (d.blendRow < 9)
            p.p[d.blendRow][1] = 100.0f;
        // The kernel size is read from p, so the table is built after the sliders are set, and
        // before the timer resumes so that its cost is not measured.
        MP_setKernelSuperquadricTable(
            MP_imax(1, (int)((float)MP_UI_getKernelSize(d.kernel, &p) * p.unit_kernel_multiplier)), &p);
        work = workPerPixel(d, p, s);
        state.ResumeTiming();
        const int rc = d.driver(s.w, s.h, pics.source.data(), pics.destination.data(), 6, 6, &p);
        if (rc != 0)
            state.SkipWithError("driver failed");
        benchmark::DoNotOptimize(pics.destination.data());
        benchmark::ClobberMemory();
    }
    pool->setMaxThreadCount(savedMax);
    const double px = (double)s.w * s.h;
    state.counters["threads"] = threads;
    state.counters["work_per_px"] = work;
    // Inverting the rate gives seconds per 1e9 pixels, that is nanoseconds per pixel: 0.24 s for
    // 24 million pixels is 0.24 / 0.024 = 10.
    state.counters["ns_per_px"] =
        benchmark::Counter(px * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["ns_per_unit"] = benchmark::Counter(
        px * work * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void registerAll()
{
    for (int i = 0; i < (int)(sizeof kDrivers / sizeof kDrivers[0]); ++i)
        for (int size = 0; size < 2; ++size) {
            const std::string name = std::string("BM_Denoise/") + kDrivers[i].name + (size == 0 ? "/6000x4000" : "/1224x816");
            auto* b = benchmark::RegisterBenchmark(name.c_str(), BM_Denoise);
            b->ArgNames({"driver", "threads", "worst", "size"});
            for (int64_t threads : {1, 0})
                for (int64_t worst : {0, 1})
                    b->Args({i, threads, worst, size});
            // Real time is needed because the CPU time of the calling thread would miss work done
            // on pool threads.
            b->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
        }
}

// The initializer registers the benchmarks before main runs. It must stay below kDrivers, which
// registerAll reads.
const bool s_registered = (registerAll(), true);

}  // namespace
