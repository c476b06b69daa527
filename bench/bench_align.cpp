// Alignment searches: time per exposure of the shift, rotation, zoom, mesh
// (detail) and micro-detail searches on a 1-megapixel preview (1224 x 816)
// and a 24-megapixel picture (6000 x 4000). Each exposure of the generated
// scene is moved by a known amount and exposed one stop brighter than the
// reference; each iteration aligns a fresh copy with the series' settings
// (quality 1, radius 1, interpolation type 1) and a scratch block of its own,
// on one thread, as one job of the series' worker pool runs.
//
//   build/bench/hdrq_bench --benchmark_filter=BM_Align
//
// BM_AlignPair times one exposure pair per job with one job, or with one job
// per core running at once (as the series' pool runs them): a "narrow" pair
// (the exposure one stop brighter than the reference, as above) and a "wide"
// pair from a +-6 EV bracket through an sRGB curve (the exposure six stops
// brighter and mostly clipped). per_pair_ms is the wall time of an iteration
// divided by the jobs it ran.
#include <benchmark/benchmark.h>
#include <atomic>

#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "align/MP_calc_align.h"
#include "align/MP_calc_align_frame.h"
#include "blocks/MP_calc_zoom.h"
#include "SyntheticScene.h"

namespace {

enum Kind { kShift, kRotate, kZoom, kDetail, kMicro };

struct Case {
    int width = 0, height = 0;
    std::vector<uint16_t> reference;
    std::vector<unsigned char> codes;
    std::map<int, std::vector<uint16_t>> exposures;  // by kind
    std::vector<unsigned char> scratch;
};

Case& scene(int megapixels)
{
    static std::map<int, std::unique_ptr<Case>> cases;
    auto& slot = cases[megapixels];
    if (slot)
        return *slot;
    slot = std::make_unique<Case>();
    Case& c = *slot;
    c.width = megapixels == 24 ? 6000 : 1224;
    c.height = megapixels == 24 ? 4000 : 816;
    MP_UI_SetAlignQualityValues(1);
    MP_UI_CalcZoomTable(1);
    const synthetic::Scene s;
    c.reference = synthetic::render(s, c.width, c.height);
    c.codes = synthetic::referenceCodes(c.reference, c.width, c.height);
    synthetic::View shift, turn, scale, warp;
    shift.shiftX = 7.0f;
    shift.shiftY = -4.0f;
    turn.angleDeg = 1.8f;
    scale.zoom = 1.02f;
    warp.warp = 3.0f;
    c.exposures[kShift] = synthetic::render(s, c.width, c.height, shift, 1.0f);
    c.exposures[kRotate] = synthetic::render(s, c.width, c.height, turn, 1.0f);
    c.exposures[kZoom] = synthetic::render(s, c.width, c.height, scale, 1.0f);
    c.exposures[kDetail] = synthetic::render(s, c.width, c.height, warp, 1.0f);
    c.exposures[kMicro] = c.exposures[kDetail];
    c.scratch.resize((size_t)8 * c.width * c.height);
    return c;
}

int align(Kind kind, Case& c, std::vector<uint16_t>& img)
{
    float before = 0, after = 0;
    int x0 = 0, y0 = 0, x1 = c.width, y1 = c.height;
    const int W = c.width, H = c.height;
    unsigned char* scratch = c.scratch.data();
    switch (kind) {
    case kShift:
        return MP_UI_buildAlignmentScroll(scratch, c.reference.data(), img.data(), W, H, &before, 1.0f, 1.0f, &after,
                                          &x0, &y0, &x1, &y1, c.codes.data());
    case kRotate:
        return MP_UI_buildAlignmentRotate(1, scratch, c.reference.data(), img.data(), W, H, 1.0f, 1.0f, 0.9f, 1,
                                          &before, &after, &x0, &y0, &x1, &y1, c.codes.data());
    case kZoom:
        return MP_UI_buildAlignmentZoom(1, scratch, c.reference.data(), img.data(), W, H, 1.0f, 1.0f, 1, &before,
                                        &after, &x0, &y0, &x1, &y1, c.codes.data());
    case kDetail:
        return MP_UI_buildAlignmentDetail(scratch, c.reference.data(), img.data(), W, H, 1, 1.0f, 1.0f, 0.9f, 64,
                                          &before, &after, c.codes.data());
    case kMicro:
        return MP_UI_buildAlignmentMicroDetail(scratch, c.reference.data(), img.data(), W, H, 1, &before, &after,
                                               c.codes.data());
    }
    return 99;
}

void BM_Align(benchmark::State& state)
{
    const Kind kind = (Kind)state.range(0);
    Case& c = scene((int)state.range(1));
    const std::vector<uint16_t>& source = c.exposures[kind];
    std::vector<uint16_t> img(source.size());
    int result = 0;
    for (auto _ : state) {
        state.PauseTiming();
        img = source;
        state.ResumeTiming();
        result = align(kind, c, img);
        benchmark::DoNotOptimize(img.data());
    }
    state.counters["result"] = result;
    state.counters["Mpixel"] = (double)c.width * c.height / 1e6;
}

void AlignCases(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"search", "MP"});
    for (int mp : {1, 24})
        for (int kind = kShift; kind <= kMicro; ++kind)
            b->Args({kind, mp});
    b->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
}

BENCHMARK(BM_Align)->Apply(AlignCases);

// What finishing a found turn by the tiles that hold detail adds to the turn
// search: one fit of the turned exposure, on all cores; halved, the fit the
// finish tries where the one at full size fails.
void BM_TurnFit(benchmark::State& state)
{
    Case& c = scene((int)state.range(0));
    const std::vector<uint16_t>& turned = c.exposures[kRotate];
    const MP_AlignBandScope bands;
    mp_align::TurnFit fit;
    bool told = false;
    const float angle = (float)state.range(1) / 100.0f / 180.0f * 3.14159265f;
    const bool halved = state.range(2) != 0;
    const uint16_t* reference = c.reference.data();
    for (auto _ : state)
        told = halved ? mp_align::fitTurnHalved(reference, turned.data(), c.width, c.height, angle, 0.0f, 0.0f, fit)
                      : mp_align::fitTurn(reference, turned.data(), c.width, c.height, angle, 0.0f, 0.0f, fit);
    state.counters["told"] = told ? 1 : 0;
    state.counters["delta_deg"] = fit.delta * 180.0 / 3.14159265;
}
BENCHMARK(BM_TurnFit)
    ->ArgNames({"MP", "centideg", "halved"})
    ->Args({24, 175, 0})
    ->Args({24, -175, 0})
    ->Args({24, 175, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0);

// What placing a frame by the tiles that hold detail costs where the codes
// of a mostly crushed or clipped exposure cannot place it: the coarse copies
// of both pictures, the far search on the coarsest, the finer ones and the
// finish on the pictures, on all cores, for the shifted exposure.
void BM_TilePlace(benchmark::State& state)
{
    Case& c = scene((int)state.range(0));
    const std::vector<uint16_t>& moved = c.exposures[kShift];
    const MP_AlignBandScope bands;
    mp_align::TilePlacement place;
    bool placed = false;
    const int reach = (c.width + c.height) / 20;  // the shift search's reach at the default quality
    for (auto _ : state)
        placed = mp_align::placeByTiles(c.reference.data(), moved.data(), c.width, c.height, reach, place);
    state.counters["placed"] = placed ? 1 : 0;
    state.counters["tx"] = place.tx;
    state.counters["ty"] = place.ty;
}
BENCHMARK(BM_TilePlace)->ArgNames({"MP"})->Arg(24)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

// What one pass costs the alignment before its bands do any work: an
// alignment of a 1224 x 816 bracket runs several hundred passes of about a
// picture's rows each, most of them a tenth of a millisecond long on all
// cores. Each iteration hands out one pass over 816 rows of 1224 samples in
// bands of the size the alignment's passes take, whose bands touch one byte
// a row: what remains is handing them out, waking the band threads and
// waiting for the last.
void BM_AlignPassOverhead(benchmark::State& state)
{
    constexpr int kW = 1224, kH = 816;
    std::vector<unsigned char> rows(kH, 1);
    std::atomic<int64_t> sum{0};
    const MP_AlignBandScope bands;
    for (auto _ : state)
        mp_align::inRows(kW, kH, [&](int first, int end) {
            int64_t local = 0;
            for (int y = first; y < end; ++y)
                local += rows[(size_t)y];
            sum.fetch_add(local, std::memory_order_relaxed);
        });
    benchmark::DoNotOptimize(sum.load());
    state.counters["rows_per_pass"] = state.iterations() > 0 ? double(sum.load()) / double(state.iterations()) : 0;
}
BENCHMARK(BM_AlignPassOverhead)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(0.5);

// ---- exposure pairs, one or all threads --------------------------------------------------

struct Pair {
    int width = 0, height = 0;
    std::vector<uint16_t> reference, exposure;
    std::vector<unsigned char> codes;
};

// wide: the reference two stops below the scene's mid grey and the exposure
// six stops above it; narrow: as the cases above.
Pair& pair(int megapixels, bool wide)
{
    static std::map<int, std::unique_ptr<Pair>> pairs;
    auto& slot = pairs[megapixels * 2 + (wide ? 1 : 0)];
    if (slot)
        return *slot;
    slot = std::make_unique<Pair>();
    Pair& p = *slot;
    p.width = megapixels == 24 ? 6000 : 1224;
    p.height = megapixels == 24 ? 4000 : 816;
    MP_UI_SetAlignQualityValues(1);
    MP_UI_CalcZoomTable(1);
    synthetic::View shift;
    shift.shiftX = 7.0f;
    shift.shiftY = -4.0f;
    if (wide) {
        const synthetic::Scene s(7, false, 2.6f);
        p.reference = synthetic::render(s, p.width, p.height, {}, -2.0f, 0.01f, 1, synthetic::Curve::SRGB);
        p.exposure = synthetic::render(s, p.width, p.height, shift, 4.0f, 0.01f, 2, synthetic::Curve::SRGB);
    } else {
        const synthetic::Scene s;
        p.reference = synthetic::render(s, p.width, p.height);
        p.exposure = synthetic::render(s, p.width, p.height, shift, 1.0f);
    }
    p.codes = synthetic::referenceCodes(p.reference, p.width, p.height);
    return p;
}

int alignPair(Kind kind, Pair& p, std::vector<uint16_t>& img, std::vector<unsigned char>& scratch)
{
    float before = 0, after = 0;
    int x0 = 0, y0 = 0, x1 = p.width, y1 = p.height;
    const int W = p.width, H = p.height;
    switch (kind) {
    case kShift:
        return MP_UI_buildAlignmentScroll(scratch.data(), p.reference.data(), img.data(), W, H, &before, 0.5f, 0.5f,
                                          &after, &x0, &y0, &x1, &y1, p.codes.data());
    case kRotate:
        return MP_UI_buildAlignmentRotate(1, scratch.data(), p.reference.data(), img.data(), W, H, 0.5f, 0.1f, 0.9f,
                                          6, &before, &after, &x0, &y0, &x1, &y1, p.codes.data());
    case kZoom:
        return MP_UI_buildAlignmentZoom(1, scratch.data(), p.reference.data(), img.data(), W, H, 0.5f, 0.1f, 6,
                                        &before, &after, &x0, &y0, &x1, &y1, p.codes.data());
    default:
        return 99;
    }
}

void BM_AlignPair(benchmark::State& state)
{
    const Kind kind = (Kind)state.range(0);
    Pair& p = pair((int)state.range(1), state.range(2) != 0);
    const int jobs = state.range(3) != 0 ? std::max(1u, std::thread::hardware_concurrency()) : 1;
    MP_UI_CalcZoomTable(6);
    std::vector<std::vector<uint16_t>> images((size_t)jobs);
    std::vector<std::vector<unsigned char>> scratch((size_t)jobs,
                                                    std::vector<unsigned char>((size_t)8 * p.width * p.height));
    std::vector<int> results((size_t)jobs, 0);
    for (auto _ : state) {
        state.PauseTiming();
        for (auto& img : images)
            img = p.exposure;
        state.ResumeTiming();
        if (jobs == 1) {
            results[0] = alignPair(kind, p, images[0], scratch[0]);
        } else {
            std::vector<std::thread> pool;
            for (int j = 0; j < jobs; ++j)
                pool.emplace_back([&, j] { results[(size_t)j] = alignPair(kind, p, images[(size_t)j], scratch[(size_t)j]); });
            for (std::thread& t : pool)
                t.join();
        }
        benchmark::DoNotOptimize(images[0].data());
    }
    state.counters["result"] = results[0];
    state.counters["jobs"] = jobs;
    state.counters["per_pair_ms"] =
        benchmark::Counter((double)jobs * (double)state.iterations() / 1000.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void PairCases(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"search", "MP", "wide", "all"});
    for (int mp : {1, 24})
        for (int wide : {0, 1})
            for (int all : {0, 1})
                for (int kind = kShift; kind <= kZoom; ++kind)
                    b->Args({kind, mp, wide, all});
    b->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
}

BENCHMARK(BM_AlignPair)->Apply(PairCases);

}  // namespace
