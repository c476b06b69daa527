// Scheduler overhead: an empty grouped pass over 4000 rows, i.e. the cost of
// queuing the bands and waiting at each group barrier.
#include <benchmark/benchmark.h>

#include <QThread>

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
