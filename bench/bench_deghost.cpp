// De-ghosting on generated noisy brackets (5 shots, -2 ... +2 EV, 8-bit,
// full well 4000 electrons, read noise 1 step).
//
// DeGhostFigures: for a static bracket and for a bright disc in one and in
// two non-master frames, every de-ghost mode (local methods 0 to 3, global)
// at strengths 0.5 and 1.0, the marked area (pixels where some exposure's
// weight is lowered by at least half, as a multiple of the area the disc
// sweeps, or as a fraction of the picture on the static bracket) and the
// mean differences inside and outside the disc's paths against the same
// pipeline on the object-free bracket, beside the same figures of the plain
// merge without de-ghosting; one table with the program's default merge
// (integral fusion) and one with the discrete fusion the series tests use.
// The tables go to standard output; with
// HDRQ_BENCH_MONTAGE=<file.png> a montage static | moving | de-ghosted |
// difference (x4) of local method 2 (the default) at strength 1.0 is written as well.
//
// DeGhostStep: CExposureSeries::CalcDeGhostWeights on 9 exposures of 24
// megapixels (a bracket tiled to 6000 x 4000), maps cleared before every
// run; the first argument is the mode (2 = the default local method 2,
// 4 = global thresholds), the second 1 for a noisy bracket and 0 for a
// noise-free one (where the coders do the same work as without a noise floor
// plus the noise estimate).
#include <benchmark/benchmark.h>

#include <FreeImage.h>

#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "GhostBracket.h"
#include "core/MP_calc.h"
#include "hdr/MP_calc_deghost.h"
#include "hdr/MP_calc_fusion.h"
#include "hdr/MP_hdrdata.h"
#include "exposureseries.h"
#include "rawsettings.h"
#include "seriesservices.h"
#include "storesettings.h"

namespace {

struct GhostRaw : ISeriesRawDevelopmentService {
    bool local = true;
    int method = 0;
    float blend = -1.0f;  // < 0: the RAW development window's default
    bool DeGhostLocal() const override { return local; }
    int DeGhostLocalMethod() const override { return method; }
    float DeGhostBlendFraction() const override
    {
        return blend < 0.0f ? ISeriesRawDevelopmentService::DeGhostBlendFraction() : blend;
    }
};

// The merge the figures are taken from: the program's defaults (integral
// fusion, weighed black and white point, luminance weights from the master),
// or the discrete fusion the series tests merge with (no weighed black and
// white point, luminance weights from the sliders, blend 0.5).
enum class Pipeline { Defaults, Discrete };

struct DiscreteDock : ISeriesOperatorDockService {
    int FusionIndex() const override { return 0; }
    bool WeighedBlackWhitePoint() const override { return false; }
};

// The program's defaults with another fusion (HDRQ_BENCH_FUSION, the
// fusion combo's index: 3 to 6 the integral along the spline).
struct FusionDock : ISeriesOperatorDockService {
    int index = 1;
    int FusionIndex() const override { return index; }
};

Pipeline g_pipeline = Pipeline::Defaults;

// The frame tiled `tiles` x `tiles` times into a 16-bit RGB bitmap.
FIBITMAP* TiledBitmap(const std::vector<uint16_t>& rgb, int w, int h, int tiles)
{
    const int tw = w * tiles, th = h * tiles;
    FIBITMAP* b = FreeImage_AllocateT(FIT_RGB16, tw, th);
    if (!b)
        return nullptr;
    for (int y = 0; y < th; ++y) {
        auto* line = reinterpret_cast<uint16_t*>(FreeImage_GetScanLine(b, th - 1 - y));
        for (int t = 0; t < tiles; ++t)
            std::memcpy(line + size_t(t) * w * 3, rgb.data() + size_t(y % h) * w * 3, size_t(w) * 3 * 2);
    }
    return b;
}

std::unique_ptr<CExposureSeries> MakeSeries(const std::vector<std::vector<uint16_t>>& frames, int w, int h, int tiles)
{
    RawDevelopmentSettings().m_bDenoiseGroup = false;
    RawDevelopmentSettings().m_bAlignmentGroup = false;
    auto s = std::make_unique<CExposureSeries>();
    for (size_t i = 0; i < frames.size(); ++i) {
        FIBITMAP* b = TiledBitmap(frames[i], w, h, tiles);
        auto* e = new CExposure();
        if (!b || !e->Load(QString("/bench/ghost%1.tif").arg(i), b) || !e->Prepare(b, -1.0f)) {
            delete e;
            continue;
        }
        s->AddExposure(e);
    }
    s->UpdateMaster();
    s->m_sKernelName = "MP_calcPixelFastHDRdistance";
    s->m_afParams[0][0] = 0.1f;
    s->m_afParams[1][0] = 0.5f;
    s->m_afParams[3][0] = 0.5f;
    s->m_afParams[4][0] = 0.3f;
    return s;
}

struct Run {
    std::vector<uint16_t> merged;
    std::vector<std::vector<int16_t>> maps;
    size_t pixels = 0;
};

// mode < 0: the plain merge; 0..3 local method, 4 global thresholds.
Run Merge(const std::vector<std::vector<uint16_t>>& frames, int w, int h, int mode, float strength)
{
    GhostRaw raw;
    raw.local = mode < 4;
    raw.method = mode < 4 && mode >= 0 ? mode : 0;
    DiscreteDock dock;
    const bool discrete = g_pipeline == Pipeline::Discrete;
    const bool luminanceAuto = StoreSettings().m_bLuminanceAuto;
    if (discrete) {
        raw.blend = 0.5f;
        StoreSettings().m_bLuminanceAuto = false;
    }
    FusionDock fusion;
    const char* index = std::getenv("HDRQ_BENCH_FUSION");
    fusion.index = index ? std::atoi(index) : fusion.index;
    const bool chosen = !discrete && index;
    ISeriesOperatorDockService* savedDock =
        discrete ? SeriesServices::SetOperatorDock(&dock) : (chosen ? SeriesServices::SetOperatorDock(&fusion) : nullptr);
    ISeriesRawDevelopmentService* saved = SeriesServices::SetRawDevelopment(&raw);
    std::unique_ptr<CExposureSeries> s = MakeSeries(frames, w, h, 1);
    if (mode >= 0)
        s->CalcDeGhostWeights(strength);
    Run r;
    if (s->HDR(true)) {
        r.pixels = size_t(s->m_uiWidthPrev) * s->m_uiHeightPrev;
        r.merged.assign(s->m_pusBufferPrev, s->m_pusBufferPrev + r.pixels * 3);
        for (const CExposure* e : s->m_vExposures)
            r.maps.emplace_back(e->m_psMWeightPrev, e->m_psMWeightPrev + r.pixels);
    }
    SeriesServices::SetRawDevelopment(saved);
    if (discrete || chosen)
        SeriesServices::SetOperatorDock(savedDock);
    if (discrete)
        StoreSettings().m_bLuminanceAuto = luminanceAuto;
    return r;
}

// The nearly grey scene with the bright orange disc, or (coloured) the
// colourful scene with a disc of strong and pale orange stripes, the kind of
// scene the colour method is meant for.
fixtures::GhostBracketOptions Fixture(int paths, bool coloured)
{
    fixtures::GhostBracketOptions o;
    o.width = 960;
    o.height = 640;
    if (coloured) {
        o.saturation = 3.0;
        o.colourful = true;
    }
    // The coloured disc moves over the textured area, where the master has
    // colour structure to disagree with.
    if (paths >= 1)
        o.discs.push_back(coloured ? fixtures::GhostDisc{3, 500.0, 430.0, 70.0} : fixtures::GhostDisc{3, 380.0, 420.0, 70.0});
    if (paths >= 2)
        o.discs.push_back(coloured ? fixtures::GhostDisc{4, 600.0, 480.0, 70.0} : fixtures::GhostDisc{4, 560.0, 460.0, 70.0});
    return o;
}

void WriteMontage(const char* path, const std::vector<const std::vector<uint16_t>*>& panels, int w, int h)
{
    FIBITMAP* b = FreeImage_Allocate(w * int(panels.size()), h, 24);
    if (!b)
        return;
    for (size_t p = 0; p < panels.size(); ++p)
        for (int y = 0; y < h; ++y) {
            BYTE* line = FreeImage_GetScanLine(b, h - 1 - y);
            for (int x = 0; x < w; ++x) {
                const uint16_t* px = panels[p]->data() + (size_t(y) * w + x) * 3;
                BYTE* out = line + (size_t(p) * w + x) * 3;
                out[FI_RGBA_RED] = BYTE(px[0] >> 8);
                out[FI_RGBA_GREEN] = BYTE(px[1] >> 8);
                out[FI_RGBA_BLUE] = BYTE(px[2] >> 8);
            }
        }
    FreeImage_Save(FIF_PNG, b, path, 0);
    FreeImage_Unload(b);
}

void BM_DeGhostFigures(benchmark::State& state)
{
    MP_InitLookupTables();
    MP_UI_SetPreviewSize(1.0f);
    const bool coloured = state.range(0) != 0;
    for (auto _ : state) {
        for (Pipeline pipeline : {Pipeline::Defaults, Pipeline::Discrete}) {
            g_pipeline = pipeline;
            std::printf("\n%s%s\n%-8s %-6s %-8s | %12s %9s %9s | %12s %9s %9s\n",
                        coloured ? "colourful scene, coloured disc; " : "",
                        pipeline == Pipeline::Defaults ? "program defaults (integral fusion)" : "discrete fusion (as the series tests)",
                        "bracket", "mode", "strength", "marked", "in-path", "out-path", "plain marked", "in-path", "out-path");
            for (int paths : {0, 1, 2}) {
                const fixtures::GhostBracket b = fixtures::makeGhostBracket(Fixture(paths, coloured));
                const Run plain = Merge(b.exposures, b.width, b.height, -1, 0.0f);
                const Run plainFree = paths ? Merge(b.objectFree, b.width, b.height, -1, 0.0f) : plain;
                const double sweep = paths ? double(b.sweptArea()) : double(plain.pixels);
                for (int mode = 0; mode < 5; ++mode)
                    for (float strength : {0.5f, 1.0f}) {
                        const Run ghost = Merge(b.exposures, b.width, b.height, mode, strength);
                        // Static bracket: against the plain merge; moving: against the
                        // same pipeline on the object-free bracket.
                        const Run free = paths ? Merge(b.objectFree, b.width, b.height, mode, strength) : plain;
                        std::printf("%-8s %-6d %-8.1f | %12.3f %9.2f %9.2f | %12.3f %9.2f %9.2f\n",
                                    paths == 0 ? "static" : (paths == 1 ? "moving1" : "moving2"), mode, strength,
                                    double(fixtures::markedArea(ghost.maps, ghost.pixels)) / sweep,
                                    fixtures::meanDifference(ghost.merged, free.merged, b.swept, 1),
                                    fixtures::meanDifference(ghost.merged, free.merged, b.swept, 0), 0.0,
                                    fixtures::meanDifference(plain.merged, plainFree.merged, b.swept, 1),
                                    fixtures::meanDifference(plain.merged, plainFree.merged, b.swept, 0));
                        if (paths == 0)
                            std::printf("%-8s changed > 2/255: %.4f\n", "", fixtures::changedFraction(plain.merged, ghost.merged, 2));
                        const char* montage = std::getenv("HDRQ_BENCH_MONTAGE");
                        // The colourful scene's montage shows the colour method, next to the given name.
                        if (montage && pipeline == Pipeline::Defaults && paths == 2 && mode == (coloured ? 3 : 2) &&
                            strength == 1.0f) {
                            const fixtures::GhostBracket still = fixtures::makeGhostBracket(Fixture(0, coloured));
                            const Run stillMerge = Merge(still.exposures, still.width, still.height, -1, 0.0f);
                            std::vector<uint16_t> diff(ghost.merged.size());
                            for (size_t i = 0; i < diff.size(); ++i)
                                diff[i] = uint16_t(std::min(65535, 4 * std::abs(int(ghost.merged[i]) - int(free.merged[i]))));
                            const std::string path = std::string(montage) + (coloured ? ".colour.png" : "");
                            WriteMontage(path.c_str(), {&stillMerge.merged, &plain.merged, &ghost.merged, &diff}, b.width,
                                         b.height);
                        }
                    }
            }
        }
    }
}
BENCHMARK(BM_DeGhostFigures)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

// Brackets photographed from real HDR scenes (-4 ... +4 EV), a piece of the
// scene's own texture moving between the -4, 0 and +4 EV frames over
// clipped, mid-tone and dark parts (fixtures::makeRealGhostBracket): per
// scene, mode and strength the ghost left in the path against the plain
// merge of the object-free bracket, at each place, the share of the rest
// of the frame changed by more than 10/255 and the marked area against the
// swept area; beside them the plain merge's figures, and per mode the share
// of the object-free bracket's merge that de-ghosting changes by more than
// 10/255. Discrete fusion, as the series tests; with HDRQ_BENCH_DEFAULTS set,
// the program's default merge (the metric-weighted fusion) instead, and
// with HDRQ_BENCH_FUSION=<index> as well, that merge with the fusion of
// that index (3 to 6: the integral along the spline).
void BM_DeGhostRealFigures(benchmark::State& state)
{
    MP_InitLookupTables();
    MP_UI_SetPreviewSize(1.0f);
    g_pipeline = std::getenv("HDRQ_BENCH_DEFAULTS") ? Pipeline::Defaults : Pipeline::Discrete;
    for (auto _ : state) {
        std::printf("\n%-10s %-4s %-4s | %8s %8s %8s %8s | %8s %7s | %8s %8s %8s %8s | %8s\n", "scene", "mode", "str",
                    "in-path", "clipped", "mid", "dark", "out>10%", "marked", "plain", "clipped", "mid", "dark", "static%");
        for (const char* scene : {"courtyard", "forest", "sunset"}) {
            fixtures::RealGhostOptions o;
            o.scene = scene;
            const fixtures::GhostBracket b = fixtures::makeRealGhostBracket(o);
            if (!b.error.empty()) {
                std::printf("%s: %s\n", scene, b.error.c_str());
                continue;
            }
            const Run plain = Merge(b.exposures, b.width, b.height, -1, 0.0f);
            const Run free = Merge(b.objectFree, b.width, b.height, -1, 0.0f);
            const fixtures::GhostFigures p = fixtures::ghostFigures(b, plain.merged, free.merged, plain.maps);
            for (int mode = 0; mode < 5; ++mode)
                for (float strength : {0.5f, 1.0f}) {
                    const Run ghost = Merge(b.exposures, b.width, b.height, mode, strength);
                    const Run still = Merge(b.objectFree, b.width, b.height, mode, strength);
                    const fixtures::GhostFigures f = fixtures::ghostFigures(b, ghost.merged, free.merged, ghost.maps);
                    std::printf("%-10s %-4d %-4.1f | %8.2f %8.2f %8.2f %8.2f | %8.3f %7.2f | %8.2f %8.2f %8.2f %8.2f | %8.3f\n",
                                scene, mode, double(strength), f.inPath, f.atPlace[0], f.atPlace[1], f.atPlace[2],
                                100.0 * f.outChanged, f.marked, p.inPath, p.atPlace[0], p.atPlace[1], p.atPlace[2],
                                100.0 * fixtures::changedFraction(free.merged, still.merged, 10));
                }
        }
    }
}
BENCHMARK(BM_DeGhostRealFigures)->Iterations(1)->Unit(benchmark::kSecond);

// The 9 x 24 megapixel series of the step and balance figures: a
// -4 ... +4 EV bracket (noisy or noise-free) tiled to 6000 x 4000.
std::unique_ptr<CExposureSeries> NineExposures(bool noisy)
{
    fixtures::GhostBracketOptions o;
    if (!noisy) {
        o.fullWell = 0.0;
        o.readNoise = 0.0;
    }
    o.width = 1500;
    o.height = 1000;
    o.ev = {-4, -3, -2, -1, 0, 1, 2, 3, 4};
    const fixtures::GhostBracket b = fixtures::makeGhostBracket(o);
    return MakeSeries(b.exposures, b.width, b.height, 4);
}

void BM_DeGhostStep(benchmark::State& state)
{
    MP_InitLookupTables();
    MP_UI_SetPreviewSize(1.0f);
    const int mode = int(state.range(0));
    std::unique_ptr<CExposureSeries> s = NineExposures(state.range(1) != 0);
    GhostRaw raw;
    raw.local = mode < 4;
    raw.method = mode < 4 ? mode : 0;
    ISeriesRawDevelopmentService* saved = SeriesServices::SetRawDevelopment(&raw);
    const size_t full = size_t(s->m_uiWidth) * s->m_uiHeight, prev = size_t(s->m_uiWidthPrev) * s->m_uiHeightPrev;
    for (auto _ : state) {
        state.PauseTiming();
        for (CExposure* e : s->m_vExposures) {
            std::memset(e->m_psMWeight, 0, full * 2);
            std::memset(e->m_psMWeightPrev, 0, prev * 2);
        }
        state.ResumeTiming();
        s->CalcDeGhostWeights(0.5f);
    }
    SeriesServices::SetRawDevelopment(saved);
    state.counters["exposures"] = double(s->m_vExposures.size());
    state.counters["megapixels"] = double(full) / 1e6;
}
BENCHMARK(BM_DeGhostStep)->Args({2, 1})->Args({4, 1})->Args({2, 0})->Args({4, 0})->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// DeGhostBalance: the luminance balance after a full-size merge of the same
// 9 x 24 megapixel bracket, the darkest and the brightest exposure lowered
// in a disc of a fifth of the picture's width each (weights by how well
// exposed each pixel is; the master's picture stands for the fused result).
void BM_DeGhostBalance(benchmark::State& state)
{
    MP_InitLookupTables();
    MP_UI_SetPreviewSize(1.0f);
    std::unique_ptr<CExposureSeries> s = NineExposures(true);
    const int w = int(s->m_uiWidth), h = int(s->m_uiHeight);
    const size_t n = size_t(w) * h;
    MP_HDR_DATA ctx;
    std::memset(&ctx, 0, sizeof ctx);
    ctx.imagewidth = w;
    ctx.imageheight = h;
    std::vector<std::vector<uint16_t>> weights;
    const uint16_t* master = nullptr;
    for (int k = 0; k < s->m_vExposures.size(); ++k) {
        CExposure* e = s->m_vExposures[k];
        if (e->m_bMaster)
            master = e->m_pusBuffer;
        std::vector<uint16_t> wm(n);
        for (size_t i = 0; i < n; ++i) {
            const uint16_t* px = e->m_pusBuffer + i * 3;
            const float l = (float(px[0]) + px[1] + px[2]) / (3.0f * 65535.0f);
            wm[i] = uint16_t(std::max(0.0f, 1.0f - (2.0f * l - 1.0f) * (2.0f * l - 1.0f)) * 65534.0f + 1.0f);
        }
        weights.push_back(std::move(wm));
        std::memset(e->m_psMWeight, 0, n * 2);
        const bool lowered = k == 0 || k == s->m_vExposures.size() - 1;
        const int cx = lowered ? (k == 0 ? w / 4 : 3 * w / 4) : 0, r = w / 10;
        for (int y = std::max(0, h / 2 - r); lowered && y < std::min(h, h / 2 + r); ++y)
            for (int x = std::max(0, cx - r); x < std::min(w, cx + r); ++x)
                if ((x - cx) * (x - cx) + (y - h / 2) * (y - h / 2) < r * r)
                    e->m_psMWeight[size_t(y) * w + x] = -20000;
        ctx.image[k] = e->m_pusBuffer;
        ctx.weightmap[k] = weights.back().data();
        ctx.manualmap[k] = e->m_psMWeight;
    }
    std::vector<uint16_t> result(master, master + n * 3);
    ctx.reference = const_cast<uint16_t*>(master);
    ctx.result = result.data();
    MP_Pre_calcPixelMWtable(0.5f);
    for (auto _ : state) {
        state.PauseTiming();
        std::copy(master, master + n * 3, result.begin());
        state.ResumeTiming();
        benchmark::DoNotOptimize(MP_CalcDeGhostLuminanceBalance(&ctx, w, h));
    }
    state.counters["megapixels"] = double(n) / 1e6;
}
BENCHMARK(BM_DeGhostBalance)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
