// HDR fusion throughput: the 16-bit fusion of 3, 5 and 9 exposures at 1 and
// 24 megapixels, discrete (weighted mean) and along the spline integral, run
// the way the series runs it (chunks of 32 row-range jobs, all of a chunk at
// once) on one thread and on all threads; plus the process's peak memory.
//
//   build/bench/hdrq_bench --benchmark_filter=BM_Fusion
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "core/MP_calc.h"
#include "hdr/MP_calc_fusion.h"
#include "core/MP_math.h"

namespace {

// One merge's buffers: k exposures of a smooth bracket with texture, weight
// maps favouring mid tones, no manual weights.
struct Merge {
    int width = 0, height = 0, k = 0;
    std::vector<std::vector<uint16_t>> images, weights;
    std::vector<std::vector<int16_t>> manuals;
    std::vector<uint16_t> result;
    MP_HDR_DATA ctx;
};

std::unique_ptr<Merge> s_merge;

Merge& merge(int megapixels, int k)
{
    const int width = megapixels == 24 ? 6000 : 1000;
    const int height = megapixels == 24 ? 4000 : 1000;
    if (s_merge && s_merge->width == width && s_merge->k == k)
        return *s_merge;
    s_merge.reset();  // release the previous merge before building the next
    auto m = std::make_unique<Merge>();
    m->width = width;
    m->height = height;
    m->k = k;
    const size_t n = (size_t)width * height;
    for (int e = 0; e < k; ++e) {
        const float gain = std::pow(2.0f, (float)(e - k / 2));
        std::vector<uint16_t> img(n * 3), wt(n);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const size_t i = (size_t)y * width + x;
                const float base = std::pow(10.0f, 5.0f * ((float)x / width * 0.7f + (float)y / height * 0.3f) - 2.5f);
                const float tex = 1.0f + 0.1f * (float)((x * 7 + y * 13) % 17) / 17.0f;
                for (int c = 0; c < 3; ++c) {
                    const float v = std::min(1.0f, base * tex * gain * 0.18f * (0.9f + 0.1f * c));
                    img[i * 3 + c] = (uint16_t)(std::pow(v, 1.0f / 2.2f) * 65535.0f);
                }
                const float l = img[i * 3 + 1] / 65535.0f;
                wt[i] = (uint16_t)((1.0f - std::fabs(l - 0.5f) * 1.9f) * 65534.0f + 1.0f);
            }
        m->images.push_back(std::move(img));
        m->weights.push_back(std::move(wt));
        m->manuals.emplace_back(n, 0);
    }
    m->result.assign(n * 3, 0);
    std::memset(&m->ctx, 0, sizeof m->ctx);
    m->ctx.width = width;
    m->ctx.height = height;
    for (int e = 0; e < k; ++e) {
        m->ctx.image[e] = m->images[e].data();
        m->ctx.weightmap[e] = m->weights[e].data();
        m->ctx.manualmap[e] = m->manuals[e].data();
    }
    m->ctx.result = m->result.data();
    s_merge = std::move(m);
    return *s_merge;
}

// The series' fusion plan: C chunks (2 below multiplier 1, else 8) of 32 row
// ranges; the ranges of a chunk run at once on up to `threads` workers.
void fuse(MP_HDR_DATA* ctx, float multiplier, int threads)
{
    const int h = ctx->height;
    const int chunks = multiplier < 1.0f ? 2 : 8;
    for (int c = 0; c < chunks; ++c) {
        int first[32], end[32];
        int start = c == 0 ? 0 : MP_BandGroupedEnd(c - 1, chunks, 32, 32, h);
        for (int i = 0; i < 32; ++i) {
            first[i] = start;
            end[i] = MP_BandGroupedEnd(c, chunks, i + 1, 32, h);
            start = end[i];
        }
        if (threads <= 1) {
            for (int i = 0; i < 32; ++i)
                MP_UI_calcHDRfusionIntegral(ctx, first[i], end[i], 0);
            continue;
        }
        std::atomic<int> next{0};
        std::vector<std::thread> workers;
        for (int t = 0; t < std::min(threads, 32); ++t)
            workers.emplace_back([&] {
                for (int i = next++; i < 32; i = next++)
                    MP_UI_calcHDRfusionIntegral(ctx, first[i], end[i], 0);
            });
        for (auto& w : workers)
            w.join();
    }
}

double peakRssMB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (double)usage.ru_maxrss / 1024.0;  // kilobytes on Linux
}

// Arguments: megapixels (1 or 24), exposures, multiplier × 10 (0 discrete,
// 40 spline integral with n = 4 (k + 2)), threads (0 = all).
void BM_Fusion(benchmark::State& state)
{
    const int mp = (int)state.range(0), k = (int)state.range(1);
    const float multiplier = (float)state.range(2) / 10.0f;
    const int threads = state.range(3) > 0 ? (int)state.range(3) : (int)std::thread::hardware_concurrency();
    MP_InitLookupTables();
    MP_Pre_calcPixelMWtable(0.5f);
    MP_UI_SetIntegralHDRMultiplier(multiplier);
    MP_UI_SetIntegralHDRFusionMetric(0);
    Merge& m = merge(mp, k);
    for (auto _ : state) {
        fuse(&m.ctx, multiplier, threads);
        benchmark::DoNotOptimize(m.result.data());
    }
    state.counters["threads"] = threads;
    state.counters["Mpx/s"] = benchmark::Counter((double)m.width * m.height * 1e-6,
                                                 benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_rss_MB"] = peakRssMB();
    state.counters["merge_MB"] = (double)m.width * m.height * (k * 10.0 + 6.0) / 1048576.0;
}

void fusionArgs(benchmark::internal::Benchmark* b)
{
    for (int mp : {1, 24})
        for (int k : {3, 5, 9})
            for (int mul : {0, 10, 40})
                for (int threads : {1, 0})
                    b->Args({mp, k, mul, threads});
}

}  // namespace

BENCHMARK(BM_Fusion)->Apply(fusionArgs)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);
