// Selective painting and clone stencils on a 24-megapixel picture (6000 x
// 4000): brush dabs (generation + commit), the effect pass over the whole
// picture and over the brush area, the flood fill, the stencil copy and the
// best-source search. "dabs/s" is the stroke rate one core set sustains.
#include <benchmark/benchmark.h>

#include <QThread>

#include <cstdint>
#include <vector>

#include "core/MP_calc.h"
#include "painting/MP_calc_sepa_brush.h"
#include "painting/MP_calc_sepa_effects.h"
#include "painting/MP_calc_sepa_stencil.h"

namespace {

constexpr int kW = 6000, kH = 4000;

// Hands out one shared picture by non-const reference. A benchmark that writes to its picture has
// to take a copy, or the ones after it would work on changed pixels.
std::vector<uint16_t>& picture()
{
    static std::vector<uint16_t> img = [] {
        std::vector<uint16_t> v((size_t)kW * kH * 3);
        // The fixed seed gives the same noise in every run, which keeps timings comparable.
        uint32_t h = 12345;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                for (int c = 0; c < 3; ++c) {
                    h = h * 1664525u + 1013904223u;
                    // A diagonal ramp, an offset per channel and noise of 0 to 255. The sum can
                    // pass 16 bits and wraps: at the last pixel, channel 2, 49990 + 18000 + 255 =
                    // 68245 becomes 2709.
                    v[((size_t)y * kW + x) * 3 + c] = (uint16_t)(((x + y) * 5 + c * 9000 + (h >> 24)) & 0xFFFF);
                }
        return v;
    }();
    return img;
}

// Sets up the engine for one benchmark; 0 threads stands for the machine's ideal count. Each
// benchmark calls it itself, since a filter may run any of them alone.
void quiet(int threads)
{
    MP_InitLookupTables();
    MP_UI_SetShowExexcuteKernelOutput(0);
    MP_UI_SetIdealThreadCount(threads > 0 ? threads : QThread::idealThreadCount());
}

// (radius, mode 1 Raycast / 2 Fill, edges 0 off / 1 on)
void BM_SePaDabCommit(benchmark::State& state)
{
    quiet(0);
    const int r = (int)state.range(0), mode = (int)state.range(1);
    const float edge = state.range(2) ? 0.5f : 0.0f;
    std::vector<uint16_t> mask((size_t)kW * kH, 0);
    auto& img = picture();
    int step = 0;
    for (auto _ : state) {
        // Centres stay within x 1000 to 4999 and y 1000 to 2999. Even the largest radius, 510,
        // then ends inside the picture (4999 + 510 = 5509 < 6000), so no dab is cut off at an
        // edge.
        const int x = 1000 + (step * 7) % 4000, y = 1000 + (step * 3) % 2000;
        ++step;
        // The size is relative to a radius of 510: 510 gives 1.0, 128 about 0.25. The commit below
        // takes no brush argument and works on the brush generated here, so the order of the two
        // calls matters.
        MP_UI_CalcSPBrush(mode, x, y, kW, kH, img.data(), (float)r / 510.0f, 0.8f, edge, 0.3f);
        MP_UI_AddSPBrushToMask(x, y, kW, kH, mask.data());
        benchmark::ClobberMemory();
    }
    state.counters["dabs/s"] = benchmark::Counter((double)state.iterations(), benchmark::Counter::kIsRate);
    state.counters["threads"] = MP_UI_GetIdealThreadCount();
}

// Owns the buffers that d points into. It has to outlive each effect call, and a copied scene
// would still point into the buffers of the first one.
struct EffectScene {
    std::vector<uint16_t> dst, hdr;
    std::vector<std::vector<uint16_t>> masks;
    SSePa_Data d;
    EffectScene() : dst(picture()), hdr(picture()), masks(SEPA_STD_MASKS)
    {
        d.iImageWidth = d.iMaskWidth = kW;
        d.iImageHeight = d.iMaskHeight = kH;
        d.pHDRImage = hdr.data();
        d.pSourceImage = picture().data();
        d.pDestImage = dst.data();
        // Seven slots; 0, 5 and 7 are left out. Each mask takes 48 MB, and its address is stored
        // only after assign(), which may move the data.
        for (int slot : {1, 2, 3, 4, 6, 8, 9}) {
            masks[slot].assign((size_t)kW * kH, 0);
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) masks[slot][(size_t)y * kW + x] = (uint16_t)((x * 11 + y * slot) & 0xFFFF);
            d.pStdMask[slot] = masks[slot].data();
            d.iStdActive[slot] = 1;
            d.fStdIntensity[slot] = 0.5f;
        }
    }
};

// (threads; 0 = all): seven masks over the whole picture.
void BM_SePaEffectsWholePicture(benchmark::State& state)
{
    quiet((int)state.range(0));
    EffectScene s;
    for (auto _ : state) {
        benchmark::DoNotOptimize(MP_UI_CalcSPEffects(&s.d));
        benchmark::ClobberMemory();
    }
    state.counters["threads"] = MP_UI_GetIdealThreadCount();
}

// Seven masks, only the square of a brush of 256 pixels (the painter's
// preview after a dab); the blur preparations still cover the picture.
void BM_SePaEffectsBrushArea(benchmark::State& state)
{
    quiet(0);
    EffectScene s;
    // The centre of the picture, so the brush square is not cut off at an edge.
    s.d.iBrushX = 3000;
    s.d.iBrushY = 2000;
    s.d.fBrushSizeRel = 0.25f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(MP_UI_CalcSPEffects(&s.d));
        benchmark::ClobberMemory();
    }
}

void BM_SePaFill(benchmark::State& state)
{
    quiet(0);
    // Walls stand on each 64th column and row, with openings 5 pixels wide (remainders 0 to 4).
    // The fill starts at (3003, 2003), remainders 59 and 19, which is a free pixel inside a cell.
    std::vector<uint16_t> base((size_t)kW * kH, 0);
    // A wall grid with gaps: the fill has to wind through it.
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if ((x % 64 == 0 && y % 64 > 4) || (y % 64 == 0 && x % 64 > 4)) base[(size_t)y * kW + x] = 65535;
    std::vector<uint16_t> mask;
    for (auto _ : state) {
        state.PauseTiming();
        // The fill changes the mask, so each iteration needs the unfilled grid again; copying it
        // is not timed.
        mask = base;
        state.ResumeTiming();
        MP_UI_FillMaskAtPos(kW / 2 + 3, kH / 2 + 3, kW, kH, mask.data(), 40000);
        benchmark::ClobberMemory();
    }
}

void BM_SePaStencilCopyAll200(benchmark::State& state)
{
    quiet(0);
    // A private copy, because the stencils are written back into the picture they read from.
    std::vector<uint16_t> img = picture();
    float dx[200], dy[200], r[200], sx[200], sy[200];
    // The factors 37, 91, 53 and 17 share no divisor with 200, so each coordinate takes 200
    // different values, from 0.05 to 0.9455, without a random generator.
    for (int i = 0; i < 200; ++i) {
        dx[i] = 0.05f + 0.9f * (float)((i * 37) % 200) / 200.0f;
        dy[i] = 0.05f + 0.9f * (float)((i * 91) % 200) / 200.0f;
        sx[i] = 0.05f + 0.9f * (float)((i * 53) % 200) / 200.0f;
        sy[i] = 0.05f + 0.9f * (float)((i * 17) % 200) / 200.0f;
        r[i] = 0.005f + 0.0001f * (float)(i % 50);  // 20 .. 40 pixels
    }
    for (auto _ : state) {
        MP_UI_StencilCopyAll(200, dx, dy, r, sx, sy, kW, kH, img.data(), img.data());
        benchmark::ClobberMemory();
    }
}

// (quality in percent)
void BM_SePaStencilSearch(benchmark::State& state)
{
    quiet(0);
    std::vector<uint16_t>& img = picture();
    const float dx[2] = {0.3f, 0.7f}, dy[2] = {0.4f, 0.6f}, r[2] = {0.005f, 0.005f};
    for (auto _ : state) {
        float ox = 0, oy = 0;
        benchmark::DoNotOptimize(
            MP_MT_StencilFindBestMatch(2, 0, dx, dy, r, kW, kH, img.data(), &ox, &oy, (float)state.range(0) / 100.0f));
    }
}

}  // namespace

// Three radii, two modes and edges off or on make twelve runs.
BENCHMARK(BM_SePaDabCommit)
    ->ArgsProduct({{16, 128, 510}, {1, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_SePaEffectsWholePicture)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_SePaEffectsBrushArea)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_SePaFill)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_SePaStencilCopyAll200)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_SePaStencilSearch)->Arg(100)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
