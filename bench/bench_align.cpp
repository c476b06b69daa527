// Alignment searches: time per exposure of the shift, rotation, zoom, mesh
// (detail) and micro-detail searches on a 1-megapixel preview (1224 x 816)
// and a 24-megapixel picture (6000 x 4000). Each exposure of the generated
// scene is moved by a known amount and exposed one stop brighter than the
// reference; each iteration aligns a fresh copy with the series' settings
// (quality 1, radius 1, interpolation type 1) and a scratch block of its own,
// on one thread, as one job of the series' worker pool runs.
//
//   build/bench/hdrq_bench --benchmark_filter=BM_Align
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <vector>

#include "align/MP_calc_align.h"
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

}  // namespace
