// The light, glow, weather and sky drivers on a 6000 x 4000 16-bit picture at
// their catalogue defaults, on one thread and on all threads, in nanoseconds
// per pixel. The streak drivers also report the share of their run that the
// streak (or walk) pass took, read from their own step-time lines.
#include <benchmark/benchmark.h>

#include <QThread>
#include <QThreadPool>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "EffectBenchPicture.h"
#include "core/MP_calc.h"
#include "core/MP_calccl.h"
#include "core/MP_catalogue.h"
#include "effects/light/MP_light_drivers.h"
#include "core/MP_math.h"

namespace {

using benchfx::kH;
using benchfx::kW;
using benchfx::pictures;

// Twelve values do not fit the five columns of a Driver row, so this curve stays outside the table
// and BM_Light copies it in separately.
const float kMask[12] = {0, 1, 0.2f, 1, 0.4f, 1, 0.6f, 1, 0.8f, 1, 1, 1};

// One table entry per benchmark. Rows and columns of p that an entry leaves out are zero by
// aggregate initialization, and BM_Light copies those zeros into the parameter block too.
struct Driver {
    const char* name;
    const char* kernel;
    MP_KernelDriver driver;
    const char* streakLine;  // the step line of the streak pass, or null
    float p[10][5];
    int spline;  // mask-curve row, -1 none
};

// The position in this table is the "driver" argument of the benchmark. streakLine is matched
// case-sensitively against the driver's printed text, which is why Flash is spelled "Calc Streaks"
// and the others "calc streaks".
const Driver kDrivers[] = {
    {"Kirlian", "MP_calcPixelKirlian", MP_calcPixelKirlian, "calc streaks",
     {{0.40f}, {0.50f}, {0.35f}, {1.0f}, {1.0f}, {0.50f}, {0.0f}, {0, 0, 1, 1, 1}, {0, 100}, {}}, -1},
    {"SoftKirlian", "MP_calcPixelSoftKirlian", MP_calcPixelSoftKirlian, "calc streaks",
     {{0.40f}, {0.495f}, {0.25f}, {0, 100}, {}, {}, {}, {}, {}, {}}, -1},
    {"FluidKirlian", "MP_calcPixelFluidKirlian", MP_calcPixelFluidKirlian, nullptr,
     {{0.35f}, {0.748f}, {0.95f}, {0, 100}, {}, {}, {}, {}, {}, {}}, -1},
    {"Smoke", "MP_calcPixelSmoke", MP_calcPixelSmoke, "calc streaks",
     {{0.25f}, {0.5f}, {0.75f}, {0.5f}, {0.40f}, {0.70f}, {0.0f}, {0, 0, 0.1f, 0.1f, 0.1f}, {0, 100}, {}}, -1},
    {"Fire", "MP_calcPixelFire", MP_calcPixelFire, "calc streaks",
     {{0.25f}, {0.5f}, {0.40f}, {0.5f}, {0.5f}, {0.5f}, {0.0f}, {0, 0, 0.7f, 0.22f, 0.05f}, {0, 100}, {}}, -1},
    {"Flash", "MP_calcPixelFlash", MP_calcPixelFlash, "Calc Streaks",
     {{0.25f}, {0.75f}, {0.20f}, {0.5f}, {0.5f}, {0.0f}, {0.5f, 0.10f, 0.5f, 0.80f}, {0, 0, 0.31f, 0.31f, 0.35f},
      {0, 100}, {}}, -1},
    {"Rain", "MP_calcPixelRain", MP_calcPixelRain, nullptr, {{0.495f}, {0.40f}, {0.39f}, {0.50f}, {0, 100}, {}}, -1},
    {"Hatching", "MP_calcPixelHatching", MP_calcPixelHatching, nullptr,
     {{0.495f}, {0.70f}, {0.28f}, {0.50f}, {0, 100}, {}}, -1},
    {"ImageBloom", "MP_calcPixelImageBloom", MP_calcPixelImageBloom, nullptr,
     {{0.5f}, {0.5f}, {0.387097f}, {}, {0, 100}, {}}, 3},
    {"NeonLight", "MP_calcPixelNeonLight", MP_calcPixelNeonLight, nullptr,
     {{0.5f}, {0.5f}, {0.1f}, {0, 0, 1.0f, 0.2f, 0.2f}, {0, 100}, {}}, -1},
    {"GaussAura", "MP_calcPixelGaussAura", MP_calcPixelGaussAura, nullptr,
     {{0.2f}, {0.5f}, {0.0f}, {0, 100}, {}}, -1},
    {"IntenseGlow", "MP_calcPixelSoftRGBContrast", MP_calcPixelSoftRGBContrast, nullptr,
     {{0.5f}, {0.5f}, {}, {0, 100}, {}}, 2},
    {"LightPaint", "MP_calcPixelLightPaint", MP_calcPixelLightPaint, nullptr,
     {{0.75f}, {0.25f}, {0.5f}, {0.223f}, {0.0f}, {0, 100}, {}}, -1},
    {"LensGlow", "MP_calcPixelLensGlow", MP_calcPixelLensGlow, nullptr,
     {{0.6f}, {0.5f}, {0.5f}, {0.2f}, {0.3f}, {0.5f, 0.5f}, {0, 0, 0.9f, 0.9f, 0.7f}, {0, 100}, {}}, -1},
    {"LensFlare", "MP_calcPixelLensFlare", MP_calcPixelLensFlare, nullptr,
     {{0.6f}, {0.5f}, {0.5f}, {0.15f}, {0.2f}, {0.75f, 0.35f}, {0, 0, 1, 1, 1}, {0, 100}, {}}, -1},
    {"Rainbow", "MP_calcPixelRegenbogen", MP_calcPixelRegenbogen, nullptr,
     {{0.5f}, {0.5f}, {0.4f}, {0.1f}, {0.9f}, {0.5f, 0.5f}, {0, 100}, {}}, -1},
    {"Moon", "MP_calcPixelMoon", MP_calcPixelMoon, nullptr,
     {{0.20f}, {0.50f}, {0.80f}, {0.25f}, {0.20f}, {0.5f, 0.20f}, {0, 100}, {}}, -1},
    {"Stars", "MP_calcPixelStars", MP_calcPixelStars, nullptr,
     {{0.15f}, {0.35f}, {0.50f}, {0.5f, 0.5f}, {0, 0, 0.2f, 0.3f, 0.5f}, {0, 100}, {}}, -1},
    {"PolarLight", "MP_calcPixelPolarLight", MP_calcPixelPolarLight, nullptr,
     {{0.5f}, {0.25f}, {0.7f}, {0.3f}, {0.1f, 0.15f, 0.9f, 0.35f}, {0, 0, 0.55f, 0.98f, 0.69f}, {0, 100}, {}}, -1},
};

// A generated moon surface in slot 1 (content ours).
void moonTexture()
{
    // BM_Light calls this at the start of each run; a texture already in the slot is kept, so the
    // surface is generated at most once.
    if (MP_UI_GetTexturePointer(1))
        return;
    MP_UI_AllocTextureData(1, 512, 512, 3, 0);
    unsigned char* t = static_cast<unsigned char*>(MP_UI_GetTexturePointer(1));
    // The null test sits in the loop condition, so a failed allocation writes nothing. The grey
    // level is 180 plus a remainder of 0 to 60, at most 240, which fits a byte; i = 10 gives 70 %
    // 61 = 9 and thus 189.
    for (int i = 0; t && i < 512 * 512; ++i)
        t[i * 3] = t[i * 3 + 1] = t[i * 3 + 2] = (unsigned char)(180 + (i * 7 % 61));
}

// The milliseconds of the step line `line` in text, or -1.
double stepMs(const std::string& text, const char* line)
{
    // The number stands in front of " ms ", so the search finds its end. In "load\n12.5 ms calc
    // streaks" the match is at 9, the newline before it at 4, and the four characters from 5 on
    // are "12.5". Only the first matching line counts.
    const size_t at = text.find(std::string(" ms ") + line);
    if (at == std::string::npos)
        return -1.0;
    const size_t nl = text.rfind('\n', at);
    // Without a preceding newline the match is on the first line, which starts at 0.
    const size_t from = nl == std::string::npos ? 0 : nl + 1;
    return std::atof(text.substr(from, at - from).c_str());
}

// Args: driver index, threads (0 = all).
void BM_Light(benchmark::State& state)
{
    MP_InitLookupTables();
    moonTexture();
    const Driver& d = kDrivers[state.range(0)];
    const int threads = state.range(1) > 0 ? (int)state.range(1) : QThread::idealThreadCount();
    MP_UI_SetIdealThreadCount(threads);
    MP_UI_SetPanoramaMode(0);
    MP_UI_SetAdaptiveLumPerPixelMode(0);
    QThreadPool* pool = QThreadPool::globalInstance();
    const int savedMax = pool->maxThreadCount();
    pool->setMaxThreadCount(threads);
    auto& pics = pictures();
    // Stays negative when no step line was found or the driver has none; the counter is then left
    // out instead of showing a false 0.
    double share = -1.0;
    for (auto _ : state) {
        state.PauseTiming();
        MP_Params p;
        std::memset(&p, 0, sizeof p);
        p.lumr = 0.299f, p.lumg = 0.587f, p.lumb = 0.114f;
        p.loopstep = 1;
        p.cpu_loopstep_mulitplier = 0.65f * 17.5f;
        p.kernel_exponent = 4.0f;
        p.previewscalingfactor = 1.0f;
        p.unit_kernel_multiplier = 1.0f;
        p.width = kW, p.height = kH;
        for (int r = 0; r < 10; ++r)
            for (int k = 0; k < 5; ++k)
                p.p[r][k] = d.p[r][k];
        // Has to follow the copy loop, which would otherwise overwrite the start of the curve with
        // the table's row.
        if (d.spline >= 0)
            std::memcpy(p.p[d.spline], kMask, sizeof kMask);
        // The kernel size is asked for with the filled block, so this comes after all parameters
        // are set. The scaled size is truncated to int and raised to at least 1.
        MP_setKernelSuperquadricTable(
            MP_imax(1, (int)((float)MP_UI_getKernelSize(d.kernel, &p) * p.unit_kernel_multiplier)), &p);
        // The step lines go to a file for the duration of the run.
        std::fflush(stdout);
        FILE* log = std::tmpfile();
        const int saved = dup(fileno(stdout));
        if (log)
            dup2(fileno(log), fileno(stdout));
        // A clock of its own, since the share needs the length of this one driver call in
        // milliseconds, the unit of the step lines.
        const auto t0 = std::chrono::steady_clock::now();
        state.ResumeTiming();
        const int rc = d.driver(kW, kH, pics.source.data(), pics.destination.data(), 6, 6, &p);
        state.PauseTiming();
        const double total = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        // Flushing before the descriptor is switched back matters: buffered step lines would
        // otherwise land on the real stdout and be missing from the log. Closing the duplicate
        // keeps each run from using up a descriptor.
        std::fflush(stdout);
        dup2(saved, fileno(stdout));
        close(saved);
        if (log) {
            std::string text;
            // The redirected stdout shares its file offset with log, so after the run the offset
            // is at the end of the text and reading must start over.
            std::rewind(log);
            char buf[4096];
            size_t n;
            while ((n = std::fread(buf, 1, sizeof buf, log)) > 0)
                text.append(buf, n);
            std::fclose(log);
            if (d.streakLine) {
                // A streak pass of 300 ms in a run of 400 ms gives a share of 0.75. A missing line
                // returns -1 and leaves share unchanged.
                const double ms = stepMs(text, d.streakLine);
                if (ms >= 0.0 && total > 0.0)
                    share = ms / total;
            }
        }
        // The timer must be running when the iteration ends, because the end of the benchmark loop
        // stops it itself.
        state.ResumeTiming();
        // SkipWithError does not leave the loop body; the statements below still run, and so does
        // the restoring of the pool size after the loop.
        if (rc != 0)
            state.SkipWithError("driver failed");
        benchmark::DoNotOptimize(pics.destination.data());
        benchmark::ClobberMemory();
    }
    // The global pool belongs to the whole process, so the one-thread limit must not carry over to
    // whatever runs next.
    pool->setMaxThreadCount(savedMax);
    state.counters["threads"] = threads;
    if (share >= 0.0)
        state.counters["streak_share"] = share;
    // Seconds divided by 0.024 per iteration (24 million pixels times 1e-9): a run of 0.6 s reads
    // as 25 ns per pixel.
    state.counters["ns_per_px"] = benchmark::Counter((double)kW * kH * 1e-9, benchmark::Counter::kIsIterationInvariantRate |
                                                                                  benchmark::Counter::kInvert);
}

void registerAll()
{
    // The count comes from the table itself, so a new entry is registered without a change here.
    for (int i = 0; i < (int)(sizeof kDrivers / sizeof kDrivers[0]); ++i) {
        const std::string name = std::string("BM_Light/") + kDrivers[i].name;
        auto* b = benchmark::RegisterBenchmark(name.c_str(), BM_Light);
        b->ArgNames({"driver", "threads"});
        for (int64_t threads : {1, 0})
            b->Args({i, threads});
        // Wall-clock time is used because work on pool threads does not show in the calling
        // thread's CPU time. With one iteration, streak_share and ns_per_px describe the same
        // single driver call.
        b->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
    }
}

// Runs during static initialization; kDrivers is defined above it in the same file and is
// therefore ready when registerAll reads the names.
const bool s_registered = (registerAll(), true);

}  // namespace
