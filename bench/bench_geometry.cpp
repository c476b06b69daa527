// The geometry, frame and motion-blur drivers on a 6000 x 4000 16-bit
// picture at their catalogue defaults, on one thread and on all threads, in
// nanoseconds per pixel; focus and tilt shift also at radius 100 %.
#include <benchmark/benchmark.h>

#include <QThread>
#include <QThreadPool>

#include <cstdint>
#include <string>
#include <vector>

#include "EffectBenchPicture.h"
#include "GeometryReference.h"
#include "TonemapFixture.h"
#include "core/MP_calccl.h"
#include "core/MP_math.h"

namespace {

using benchfx::kH;
using benchfx::kW;

// A negative radius is a sentinel: BM_Geometry then leaves the block from georef::defaults as it
// is, so 0 stays usable as a real radius.
struct Case {
    std::string name;
    std::string kernel;
    float radius;  // < 0: the default
};

std::vector<Case> cases()
{
    std::vector<Case> list;
    // Dropping 12 characters removes the prefix "MP_calcPixel", so "MP_calcPixelFocus" is listed
    // as "Focus". substr throws for a kernel name shorter than that.
    for (const georef::Driver& d : georef::drivers())
        list.push_back(Case{std::string(d.kernel).substr(12), d.kernel, -1.0f});
    list.push_back(Case{"FocusRadius100", "MP_calcPixelFocus", 1.0f});
    list.push_back(Case{"TiltShiftRadius100", "MP_calcPixelTiltShift", 1.0f});
    return list;
}

// Args: case index, threads (0 = all).
void BM_Geometry(benchmark::State& state)
{
    MP_InitLookupTables();
    // state.range(0) indexes this list, so it has to come from the same cases() that registerAll
    // walks; a different order would run one driver under another's name.
    static const std::vector<Case> all = cases();
    const Case& c = all[(size_t)state.range(0)];
    const georef::Driver* d = georef::find(c.kernel);
    const int threads = state.range(1) > 0 ? (int)state.range(1) : QThread::idealThreadCount();
    MP_UI_SetIdealThreadCount(threads);
    MP_UI_SetPanoramaMode(0);
    QThreadPool* pool = QThreadPool::globalInstance();
    const int savedMax = pool->maxThreadCount();
    pool->setMaxThreadCount(threads);
    if (c.kernel == "MP_calcPixelGlasStruct")
        georef::installRelief(512, 512);
    benchfx::Pictures& pics = benchfx::pictures();
    for (auto _ : state) {
        state.PauseTiming();
        MP_Params p = georef::defaults(c.kernel, kW, kH);
        // The radius goes into the block before launch receives it, and both happen with the timer
        // paused.
        if (c.radius >= 0.0f) {
            p.p[0][0] = c.radius;
            fixtures::launch(c.kernel.c_str(), &p);
        }
        state.ResumeTiming();
        const int rc = d->driver(kW, kH, pics.source.data(), pics.destination.data(), 6, 6, &p);
        if (rc != 0)
            state.SkipWithError("driver failed");
        benchmark::DoNotOptimize(pics.destination.data());
        benchmark::ClobberMemory();
    }
    pool->setMaxThreadCount(savedMax);
    state.counters["threads"] = threads;
    // The inverted rate is seconds / (0.024 * iterations), 0.024 being 24 million pixels times
    // 1e-9; a single run of 1.2 s therefore shows 50 ns per pixel.
    state.counters["ns_per_px"] = benchmark::Counter((double)kW * kH * 1e-9, benchmark::Counter::kIsIterationInvariantRate |
                                                                                  benchmark::Counter::kInvert);
}

void registerAll()
{
    const std::vector<Case> all = cases();
    for (int i = 0; i < (int)all.size(); ++i) {
        const std::string name = std::string("BM_Geometry/") + all[(size_t)i].name;
        auto* b = benchmark::RegisterBenchmark(name.c_str(), BM_Geometry);
        b->ArgNames({"driver", "threads"});
        for (int64_t threads : {1, 0})
            b->Args({i, threads});
        b->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
    }
}

// The comma expression turns the void call into an initializer, so the benchmarks are registered
// during static initialization, before main runs.
const bool s_registered = (registerAll(), true);

}  // namespace
