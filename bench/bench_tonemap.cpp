// Tone mapping: every local operator at 1 and 24 megapixels, at the catalogue
// defaults (radius 0: the 3 x 3 task) and at radius 0.5 (the sampled window),
// and Retinex and colour constancy at quality 0, 0.5 and 1; each on one
// thread and on all threads, in milliseconds per picture and megapixels per
// second.
#include <benchmark/benchmark.h>

#include <QThread>
#include <QThreadPool>

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "tonemap/MP_calc_tm.h"
#include "core/MP_calccl.h"
#include "core/MP_catalogue.h"
#include "tonemap/MP_calc_tm_drivers.h"
#include "TonemapBenchPicture.h"

namespace {

using benchtm::kSizes;
using benchtm::pictures;
using benchtm::Pictures;
using benchtm::Size;

struct Kernel {
    const char* name;
    MP_KernelDriver driver;
};
const Kernel kKernels[] = {
    {"MP_calcPixelTMfattal", MP_calcPixelTMfattal},
    {"MP_calcPixelTMintense", MP_calcPixelTMintense},
    {"MP_calcPixelTMgradlum", MP_calcPixelTMgradlum},
    {"MP_calcPixelTMconstgradlum", MP_calcPixelTMconstgradlum},
    {"MP_calcPixelTMlummeangrad", MP_calcPixelTMlummeangrad},
    {"MP_calcPixelTMsigmoid", MP_calcPixelTMsigmoid},
    {"MP_calcPixelTMmeanexp", MP_calcPixelTMmeanexp},
    {"MP_calcPixelTMmeanlin", MP_calcPixelTMmeanlin},
    {"MP_calcPixelTMmeanlog", MP_calcPixelTMmeanlog},
    {"MP_calcPixelTMmeandiff", MP_calcPixelTMmeandiff},
    {"MP_calcPixelRetinex", MP_calcPixelRetinex},
    {"MP_calcPixelLumRetinex", MP_calcPixelLumRetinex},
};

// The parameter block as the launcher fills it for the kernel: catalogue
// controls, loop-step multiplier at the default sample rate, quality 1 and
// the half-widths for the kernel's radius.
MP_Params launchParams(const Kernel& k, Size s, float slider0)
{
    MP_Params p;
    std::memset(&p, 0, sizeof p);
    p.loopstep = 1;
    p.lumr = 0.2126f;
    p.lumg = 0.7152f;
    p.lumb = 0.0722f;
    p.lummax = 1.0f;
    p.previewscalingfactor = 1.0f;
    p.kernel_exponent = 1.0f;
    p.unit_kernel_multiplier = 1.0f;
    p.cpu_loopstep_mulitplier = p.gpu_loopstep_mulitplier = MP_UI_getSpecificKernelMultiplier(k.name) * 0.65f * 17.5f;
    p.width = s.w;
    p.height = s.h;
    p.p[0][0] = slider0;
    const bool retinex = k.driver == MP_calcPixelRetinex || k.driver == MP_calcPixelLumRetinex;
    p.p[1][0] = retinex ? 0.30f : 0.501f;
    p.p[2][0] = retinex ? 0.50f : 0.25f;
    for (int i = 0; i < 6; ++i) {
        p.p[5][2 * i] = 0.2f * (float)i;
        p.p[5][2 * i + 1] = 1.0f;
    }
    p.p[6][1] = 100.0f;
    int r = (int)((float)MP_UI_getKernelSize(k.name, &p) * p.unit_kernel_multiplier);
    MP_setKernelSuperquadricTable(r < 1 ? 1 : r, &p);
    return p;
}

// Args: size index (0: 1 MP, 1: 24 MP), slider 0 in thousandths (the
// radius, or Retinex quality), threads (0 = all).
void BM_ToneMapping(benchmark::State& state, int kernel)
{
    MP_InitLookupTables();
    const Kernel& k = kKernels[kernel];
    const Size s = kSizes[state.range(0)];
    const float slider0 = (float)state.range(1) * 0.001f;
    const int threads = state.range(2) > 0 ? (int)state.range(2) : QThread::idealThreadCount();
    // The band count follows the ideal thread count; the pool's own limit
    // makes the one-thread figure really use one thread.
    MP_UI_SetIdealThreadCount(threads);
    QThreadPool* pool = QThreadPool::globalInstance();
    const int savedMax = pool->maxThreadCount();
    pool->setMaxThreadCount(threads);
    Pictures& pics = pictures((int)state.range(0));
    std::fflush(stdout);
    const int savedOutput = dup(1);
    for (auto _ : state) {
        MP_Params p = launchParams(k, s, slider0);
        // The Retinex timing lines would interleave with the report.
        if (std::FILE* null = std::freopen("/dev/null", "w", stdout))
            (void)null;
        const int rc = k.driver(s.w, s.h, pics.source.data(), pics.destination.data(), 6, 6, &p);
        std::fflush(stdout);
        dup2(savedOutput, 1);
        if (rc != 0)
            state.SkipWithError("driver failed");
        benchmark::DoNotOptimize(pics.destination.data());
        benchmark::ClobberMemory();
    }
    close(savedOutput);
    pool->setMaxThreadCount(savedMax);
    state.counters["threads"] = threads;
    state.counters["MP_per_s"] =
        benchmark::Counter((double)s.w * s.h * 1e-6, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["ns_per_px"] = benchmark::Counter(
        (double)s.w * s.h * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void registerAll()
{
    for (int kernel = 0; kernel < (int)(sizeof kKernels / sizeof kKernels[0]); ++kernel) {
        const bool retinex = kKernels[kernel].driver == MP_calcPixelRetinex ||
                             kKernels[kernel].driver == MP_calcPixelLumRetinex;
        const std::vector<int64_t> sliders = retinex ? std::vector<int64_t>{0, 500, 1000} : std::vector<int64_t>{0, 500};
        for (int64_t size : {0, 1}) {
            const std::string name = std::string("BM_ToneMapping/") +
                                     (kKernels[kernel].name + std::strlen("MP_calcPixel")) + (size ? "/24MP" : "/1MP");
            auto* b = benchmark::RegisterBenchmark(name.c_str(), BM_ToneMapping, kernel);
            b->ArgNames({"size", "slider", "threads"});
            for (int64_t threads : {1, 0})
                for (int64_t slider : sliders)
                    b->Args({size, slider, threads});
            b->Unit(benchmark::kMillisecond)->UseRealTime();
            // A 24-megapixel run is long enough to be timed once.
            if (size == 1)
                b->Iterations(1);
        }
    }
}

const bool s_registered = (registerAll(), true);

}  // namespace
