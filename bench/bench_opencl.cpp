// The HDR weight operators through the kernel launcher: the C driver on the
// CPU, the device twin on the OpenCL CPU device (PoCL) on the whole picture,
// and the twin in 500-row bands, at 1730 x 1730 and 24 megapixels; plus the
// cost of moving a picture to the device and back. The linear-luminance
// operator runs with radius 0.1 (window radius 2, every pixel): its twin
// computes two powers per window pixel, which larger windows make slow. Without an OpenCL CPU
// device the device benchmarks report an error and are skipped.
//
// PoCL uses every core unless told otherwise; on a shared machine run with
// POCL_MAX_PTHREAD_COUNT set.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "HDRWeightFixtures.h"
#include "core/MP_calc.h"
#include "core/MP_settings.h"
#include "openclmanager.h"

namespace {

struct STwin {
    const char* name;
    float radius;
};
const STwin kTwins[] = {{"MP_calcPixelHDRaverage", 0.5f},        {"MP_calcPixelFastHDRentropy", 0.5f},
                        {"MP_calcPixelFastHDRdistance", 0.5f},   {"MP_calcPixelFastHDRrgrbgb", 0.5f},
                        {"MP_calcPixelFastHDRabsdist", 0.5f},    {"MP_calcPixelFastHDRrgbabsdist", 0.5f},
                        {"MP_calcPixelFastHDRmaxentropy", 0.5f}, {"MP_calcPixelHDRlinear", 0.1f}};

enum EWay { eCpu = 0, eWhole = 1, eBands = 2 };
const char* const kWays[] = {"C", "PoCLwhole", "PoCLbands"};

double g_deviceLimit = -1.0;

// Prepares the CPU device once; false without one.
bool Device()
{
    if (g_deviceLimit < 0.0) {
        MP_UI_SetShowExexcuteKernelOutput(0);
        OpenCLManager* m = OpenCLManager::getInstance();
        m->setMaxMemAllocSize(2);
        g_deviceLimit = MP_UI_GetMaxMemAllocSize(2);
        if (g_deviceLimit > 0.0 && m->init(2) != 0)
            g_deviceLimit = 0.0;
        std::fflush(stdout);
    }
    return g_deviceLimit > 0.0;
}

void BM_OpenCLTwin(benchmark::State& state, const STwin twin, int width, int height, EWay way)
{
    if (way != eCpu && !Device()) {
        state.SkipWithError("no OpenCL CPU device");
        return;
    }
    MP_UI_SetShowExexcuteKernelOutput(0);
    const std::vector<uint16_t> src = fixtures::bracketExposure(width, height, 1.0f);
    std::vector<uint16_t> dst((size_t)width * height, 0);
    const MP_Params base = fixtures::weightParams(width, height, twin.radius, 0.5f, 0.5f, 0.5f, 1.0f);
    if (way == eCpu) {
        MP_UI_SetCalcForceMode(1);
    } else {
        MP_UI_SetCalcForceMode(0);
        // Bands: room for two stripes of the widest kernel, not for the picture.
        MP_UI_SetMaxMemAllocSize(2, way == eWhole ? g_deviceLimit : 8.0 * width * 1600.0);
    }
    std::vector<uint16_t> in = src;
    for (auto _ : state) {
        MP_Params p = base;
        OpenCLManager::getInstance()->executeKernel(twin.name, (unsigned)width, (unsigned)height, in.data(),
                                                    dst.data(), 6, 2, &p, -1, 0.0f, 0.0f);
        benchmark::DoNotOptimize(dst.data());
    }
    state.counters["ran_on_device"] = MP_UI_GetCalcMode() == 2 ? 1 : 0;
    state.counters["MPix/s"] =
        benchmark::Counter((double)width * height * state.iterations() / 1e6, benchmark::Counter::kIsRate);
    MP_UI_SetCalcForceMode(1);
    if (g_deviceLimit > 0.0)
        MP_UI_SetMaxMemAllocSize(2, g_deviceLimit);
}

// The transfers of a whole-image run: the average operator with upload and
// download, and the same with the picture kept on the device.
void BM_OpenCLCopy(benchmark::State& state, int width, int height, bool transfers)
{
    if (!Device()) {
        state.SkipWithError("no OpenCL CPU device");
        return;
    }
    MP_UI_SetShowExexcuteKernelOutput(0);
    MP_UI_SetCalcForceMode(0);
    MP_UI_SetMaxMemAllocSize(2, g_deviceLimit);
    std::vector<uint16_t> src = fixtures::bracketExposure(width, height, 1.0f);
    std::vector<uint16_t> dst((size_t)width * height * 3, 0);
    const MP_Params base = fixtures::weightParams(width, height, 0.5f, 0.5f, 0.5f, 0.5f, 1.0f);
    OpenCLManager* m = OpenCLManager::getInstance();
    // Source and destination of 6 bytes each keep the kept buffers usable in
    // both directions.
    MP_Params p = base;
    if (!transfers)
        m->executeKernel("MP_calcPixelHDRaverage", width, height, src.data(), dst.data(), 6, 6, &p, -1, 0, 0, true,
                         false);
    for (auto _ : state) {
        p = base;
        m->executeKernel("MP_calcPixelHDRaverage", width, height, src.data(), dst.data(), 6, 6, &p, -1, 0, 0,
                         transfers, transfers);
    }
    if (!transfers) {
        p = base;
        m->executeKernel("MP_calcPixelHDRaverage", width, height, src.data(), dst.data(), 6, 6, &p, -1, 0, 0, false,
                         true);
    }
    MP_UI_SetCalcForceMode(1);
}

struct SRegister {
    SRegister()
    {
        struct SSize {
            const char* label;
            int w, h;
        };
        const SSize sizes[] = {{"1730x1730", 1730, 1730}, {"24MP", 6000, 4000}};
        for (const SSize& s : sizes) {
            for (const STwin& t : kTwins)
                for (EWay way : {eCpu, eWhole, eBands}) {
                    const std::string name = std::string("OpenCL/") + (t.name + 12) + "/" + s.label + "/" + kWays[way];
                    benchmark::RegisterBenchmark(name.c_str(), BM_OpenCLTwin, t, s.w, s.h, way)
                        ->Unit(benchmark::kMillisecond)
                        ->UseRealTime()
                        ->Iterations(s.w * s.h > 10000000 ? 1 : 3);
                }
            benchmark::RegisterBenchmark((std::string("OpenCL/Copy/") + s.label + "/with_transfers").c_str(),
                                         BM_OpenCLCopy, s.w, s.h, true)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->Iterations(3);
            benchmark::RegisterBenchmark((std::string("OpenCL/Copy/") + s.label + "/kept_on_device").c_str(),
                                         BM_OpenCLCopy, s.w, s.h, false)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->Iterations(3);
        }
    }
} s_register;

}  // namespace
