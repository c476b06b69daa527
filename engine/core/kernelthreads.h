// Band scheduling: the engine's only link to threads. Drivers cut their rows
// into bands, queue one task per band with C_AddTask and block in C_WaitTasks
// before the next pass.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/MP_params.h"

class CKernelThreads {
public:
    static void AddTask(MP_TaskFunc fn, TaskFuncParams p);
    // The bands of one pass at once: one lock and one wake-up for all. With
    // handOut, the pass is handed to the band threads even where it would be
    // light on a shared machine (see the pool), as a pass queued band by band is.
    static void AddTasks(MP_TaskFunc fn, const TaskFuncParams* params, size_t count, bool handOut = false);
    static void WaitTasks();
    // WaitTasks that calls `afterBand(finished, queued)` on the waiting
    // thread after each band it runs itself: a long pass queued in one go can
    // report its progress from the queuing thread without waiting for its
    // bands in groups. `finished` counts the bands of the pass done so far,
    // `queued` all of them.
    static void WaitTasks(const std::function<void(size_t, size_t)>& afterBand);
    // Runs the next queued band on the calling (queuing) thread; false when
    // every band is taken. A pass that waits for some of its bands before
    // WaitTasks takes part with it: with a pool maximum of 1 there is no
    // worker, and only the queuing thread runs bands.
    static bool RunQueuedTask();
    // The bands queued since the last wait, and the room kept for them
    // (tests and diagnostics).
    static size_t FutureCount();
    static size_t FutureCapacity();
    // The passes the band threads ran since the process started, how long
    // they took from queuing to the end of the wait, and their bands' times
    // added up (benchmarks: how many threads a pass kept busy).
    struct PassFigures {
        int64_t passes = 0;
        int64_t wallNs = 0;
        int64_t bandNs = 0;
    };
    static PassFigures Figures();
};

void C_AddTask(MP_TaskFunc fn, TaskFuncParams p);
// C_AddTask for a pass's bands in their order, queued together (dropped
// while the cancel request is set, as C_AddTask drops them).
void C_AddTasks(MP_TaskFunc fn, const std::vector<TaskFuncParams>& bands);
void C_WaitTasks();

// Band plans. Every plan's last band ends exactly at its end row, even where
// the single-precision cut points fall a row short; every other cut point is
// the specified (int)(float) value capped at the end.
int MP_BandPlainEnd(int i, int n, int h);                  // i = 1..n
int MP_BandRangeEnd(int i, int n, int r0, int r1);         // i = 1..n
int MP_BandGroupCount(int h, int n, int rowsPerBand = 64);  // G >= 1
int MP_BandGroupedEnd(int g, int G, int j, int n, int h);  // g = 0..G-1, j = 1..n

// Pass runners built on the plans. Each copies the template record, fills
// first/end/index/count per band, queues and waits.
// Plain plan: n bands over [0, h) (every band queued, also empty ones), one wait.
void MP_RunPlainPass(MP_TaskFunc fn, TaskFuncParams tp, int h);
// Table plan: n bands over N table entries, one wait.
void MP_RunTablePass(MP_TaskFunc fn, TaskFuncParams tp, int N);
// The table plan queued also under a cancel request, for a table its caller
// reads whole whatever happens to the computation around it.
void MP_RunWholeTablePass(MP_TaskFunc fn, TaskFuncParams tp, int N);
// Range plan over rows [r0, r1): only non-empty bands are queued, one wait.
// One band a thread, or `bands` of them where that is above 0.
void MP_RunRangePass(MP_TaskFunc fn, TaskFuncParams tp, int r0, int r1, int bands = 0);
// Grouped plan of the effect drivers: G groups of n bands, a wait after each
// group; progress (_progressstart + end/h * _progressdelta, category
// _category) is reported after groups whose number is a multiple of
// reportInterval (0 = never).
// rowsPerBand sets the stripe count max(1, trunc(h / (rowsPerBand * n))).
void MP_RunGroupedPass(MP_TaskFunc fn, TaskFuncParams tp, int h, int reportInterval, int rowsPerBand = 64);
// Column-block plan: B blocks over the columns (block b spans
// [max(0, trunc(w * b / B)), min(w, trunc(w * (b + 1) / B)))); a non-empty
// block queues n tasks, task j taking the columns x0 + j, x0 + j + n, ...
// below x1 (xFirst = x0 + j, xEnd = x1, count = n as the column step) over
// all rows [0, h); a wait after each block, then, empty or not, a progress
// message for (b + 1) / B of the share.
void MP_RunColumnBlockPass(MP_TaskFunc fn, TaskFuncParams tp, int w, int h, int B);

// How many pictures of this size can be held at once (1..32).
int MP_UI_getPossibleThreadsFromMemorySize(int width, int height, int bytesPerPixel);

// The allocator the memory probe uses; tests replace it to simulate limits.
// Passing nulls restores malloc/free. The probe also refuses any request above
// the memory the system reports as available, since Linux over-commits.
typedef void* (*MP_ProbeAlloc)(size_t);
typedef void (*MP_ProbeFree)(void*);
void MP_SetProbeAllocator(MP_ProbeAlloc alloc, MP_ProbeFree release);
// Available memory in bytes as the probe sees it; tests may override it (0 = ask the system).
void MP_SetProbeAvailableMemory(uint64_t bytes);
uint64_t MP_GetAvailableMemory();
