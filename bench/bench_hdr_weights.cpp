// HDR weight operators: one exposure's weight map at 1 and 24 megapixels,
// each operator with its catalogue defaults (radius slider hidden, so radius
// 1; halo 0.5 where the operator shows it, else 0; day-night 0.5; exposure
// weight 0.5 and luminance exponent 1 as the series sets them for a middle
// exposure), on one thread and on all of them. "MPix/s" counts weight-map
// pixels per second.
#include <benchmark/benchmark.h>

#include <QThread>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "hdr/MP_calc_hdr.h"
#include "core/MP_math.h"
#include "hdr/MP_calc_hdr_drivers.h"

namespace {

struct WeightOperator {
    const char* name;
    MP_KernelDriver driver;
    bool haloVisible;
};

const WeightOperator kOperators[] = {
    {"HDRaverage", MP_calcPixelHDRaverage, false},
    {"FastHDRentropy", MP_calcPixelFastHDRentropy, false},
    {"FastHDRdistance", MP_calcPixelFastHDRdistance, true},
    {"FastHDRrgrbgb", MP_calcPixelFastHDRrgrbgb, true},
    {"HDRlumentropy", MP_calcPixelHDRlumentropy, true},
    {"HDRlumrgb", MP_calcPixelHDRlumrgb, true},
    {"HDRlinear", MP_calcPixelHDRlinear, true},
    {"HDRloglinear", MP_calcPixelHDRloglinear, true},
    {"HDRquadriclinear", MP_calcPixelHDRquadriclinear, true},
    {"HDRsatlig", MP_calcPixelHDRsatlig, true},
    {"FastHDRabsdist", MP_calcPixelFastHDRabsdist, false},
    {"HDRdetail", MP_calcPixelHDRdetail, false},
    {"HDRrgbdetail", MP_calcPixelHDRrgbdetail, false},
    {"FastHDRrgbabsdist", MP_calcPixelFastHDRrgbabsdist, false},
    {"FastHDRmaxentropy", MP_calcPixelFastHDRmaxentropy, false},
};

// A textured exposure: a diagonal ramp, a bright window and a hashed grain.
std::vector<uint16_t> exposure(int width, int height)
{
    std::vector<uint16_t> img((size_t)width * height * 3);
    uint32_t h = 2463534242u;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float base = 0.05f + 0.7f * (float)(x + y) / (float)(width + height);
            if (x > width / 2 && y > height / 3 && y < 2 * height / 3)
                base = std::fmin(1.0f, base * 2.5f);
            for (int c = 0; c < 3; ++c) {
                h ^= h << 13;
                h ^= h >> 17;
                h ^= h << 5;
                const float v = base * (0.9f + 0.05f * c) + (float)(h & 1023) / 65535.0f;
                img[((size_t)y * width + x) * 3 + c] = (uint16_t)std::fmin(65535.0f, v * 65535.0f);
            }
        }
    return img;
}

MP_Params catalogueDefaults(int width, int height, bool haloVisible)
{
    MP_Params p;
    std::memset(&p, 0, sizeof p);
    p.loopstep = 1;
    p.lumr = 0.2126f;
    p.lumg = 0.7152f;
    p.lumb = 0.0722f;
    p.previewscalingfactor = 1.0f;
    p.unit_kernel_multiplier = 0.5f;
    p.cpu_loopstep_mulitplier = 0.65f * 17.5f;
    p.gpu_loopstep_mulitplier = p.cpu_loopstep_mulitplier;
    p.kernel_exponent = 1.0f;
    p.width = width;
    p.height = height;
    p.p[0][0] = 0.0f;                         // "Radius" is never shown
    p.p[1][0] = haloVisible ? 0.5f : 0.0f;   // "Halo-Anpassung"
    p.p[2][0] = 0.5f;                         // exposure weight (factor 1)
    p.p[3][0] = 0.5f;                         // "Nacht-Tag"
    p.p[5][0] = 1.0f;                         // luminance exponent
    p.lx[500] = 1;
    p.lx[499] = p.lx[501] = 1;
    p.lx_max = 1;
    return p;
}

void BM_HDRWeightOperator(benchmark::State& state, const WeightOperator* op)
{
    const int width = (int)state.range(0), height = (int)state.range(1);
    const int threads = state.range(2) > 0 ? (int)state.range(2) : QThread::idealThreadCount();
    MP_InitLookupTables();
    MP_UI_SetIdealThreadCount(threads);
    static std::vector<uint16_t> img;
    static int imgW = 0, imgH = 0;
    if (imgW != width || imgH != height) {
        img = exposure(width, height);
        imgW = width;
        imgH = height;
    }
    std::vector<uint16_t> map((size_t)width * height);
    MP_Params p = catalogueDefaults(width, height, op->haloVisible);
    // The series runs the operator once per exposure on a scratch buffer that
    // is already grown: leave its first touch out of the figures.
    op->driver(width, height, img.data(), map.data(), 6, 2, &p);
    for (auto _ : state) {
        const int rc = op->driver(width, height, img.data(), map.data(), 6, 2, &p);
        if (rc != 0)
            state.SkipWithError("driver failed");
        benchmark::DoNotOptimize(map.data());
        benchmark::ClobberMemory();
    }
    state.counters["threads"] = threads;
    state.counters["MPix/s"] =
        benchmark::Counter((double)width * height * 1e-6, benchmark::Counter::kIsIterationInvariantRate);
}

const bool s_registered = [] {
    for (const WeightOperator& op : kOperators)
        benchmark::RegisterBenchmark((std::string("BM_HDRWeight/") + op.name).c_str(), BM_HDRWeightOperator, &op)
            ->Args({1000, 1000, 1})
            ->Args({1000, 1000, 0})
            ->Args({6000, 4000, 1})
            ->Args({6000, 4000, 0})
            ->ArgNames({"w", "h", "threads"})
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    return true;
}();

}  // namespace
