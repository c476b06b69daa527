// Scheduler overhead: an empty grouped pass over 4000 rows, i.e. the cost of
// queuing the bands and waiting at each group barrier; and the passes of the
// alignment's row bands over a picture 1224 wide (a megapixel at 816 rows),
// with bands that do nothing and with bands that add up their rows, on all
// of the machine's threads: us_per_pass is a pass's time, queuing to the end
// of the wait.
//
//   build/bench/hdrq_bench --benchmark_filter='BM_EmptyGroupedPass|BM_AlignBandPass'
#include <benchmark/benchmark.h>

#include <QThread>
#include <QThreadPool>

#include <cstdint>
#include <vector>

#include "align/MP_calc_align.h"
#include "align/MP_calc_align_frame.h"
#include "core/MP_calc.h"

namespace {

void emptyTask(TaskFuncParams) {}

void BM_EmptyGroupedPass4000Rows(benchmark::State& state)
{
    const int threads = state.range(0) > 0 ? (int)state.range(0) : QThread::idealThreadCount();
    MP_UI_SetIdealThreadCount(threads);
    TaskFuncParams tp{};
    const int groups = MP_BandGroupCount(4000, threads);
    for (auto _ : state)
        MP_RunGroupedPass(emptyTask, tp, 4000, 0);
    state.counters["threads"] = threads;
    state.counters["barriers"] = groups;
    state.counters["us_per_barrier"] =
        benchmark::Counter((double)groups * 1e-6, benchmark::Counter::kIsIterationInvariantRate |
                                                      benchmark::Counter::kInvert);
}

}  // namespace

// 0 = the machine's ideal thread count.
BENCHMARK(BM_EmptyGroupedPass4000Rows)->Arg(1)->Arg(2)->Arg(4)->Arg(0)->UseRealTime();

namespace {

// range(0): rows; range(1): 1 to add up each row's bytes, 0 for empty bands.
void BM_AlignBandPass(benchmark::State& state)
{
    constexpr int kW = 1224, kPasses = 100;
    const int rows = int(state.range(0));
    const bool work = state.range(1) != 0;
    const int threads = QThread::idealThreadCount();
    MP_UI_SetIdealThreadCount(threads);
    const int saved = QThreadPool::globalInstance()->maxThreadCount();
    QThreadPool::globalInstance()->setMaxThreadCount(threads);
    std::vector<uint8_t> picture(size_t(kW) * size_t(rows), 1);
    std::vector<int64_t> sums(size_t(rows), 0);
    {
        const MP_AlignBandScope bands;
        for (auto _ : state)
            for (int k = 0; k < kPasses; ++k)
                mp_align::inRows(kW, rows, [&](int first, int end) {
                    // An empty band touches nothing another band touches:
                    // what its pass costs is the pool's alone.
                    if (!work)
                        return;
                    for (int y = first; y < end; ++y) {
                        int64_t sum = 0;
                        const uint8_t* row = picture.data() + size_t(y) * kW;
                        for (int x = 0; x < kW; ++x)
                            sum += row[x];
                        sums[size_t(y)] = sum;
                    }
                });
    }
    QThreadPool::globalInstance()->setMaxThreadCount(saved);
    benchmark::DoNotOptimize(sums.data());
    state.counters["threads"] = threads;
    state.counters["us_per_pass"] = benchmark::Counter(double(kPasses) * 1e-6, benchmark::Counter::kIsIterationInvariantRate |
                                                                                   benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_AlignBandPass)
    ->ArgNames({"rows", "work"})
    ->Args({816, 0})
    ->Args({102, 0})
    ->Args({816, 1})
    ->Args({408, 1})
    ->Args({102, 1})
    ->UseRealTime();
