#include "core/kernelthreads.h"

#include <QFuture>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "core/MP_calc.h"
#include "core/MP_vectorstate.h"

namespace {

struct FutureList {
    std::vector<QFuture<void>> futures;
    FutureList() { futures.reserve(256); }
};

FutureList& futureList()
{
    static FutureList list;
    return list;
}

#ifndef NDEBUG
// Pass variables are process-wide: only one thread may queue and wait at a time.
std::atomic<std::thread::id> s_owner{};
#endif

MP_ProbeAlloc s_probeAlloc = nullptr;
MP_ProbeFree s_probeFree = nullptr;
uint64_t s_probeAvailable = 0;

}  // namespace

void CKernelThreads::AddTask(MP_TaskFunc fn, TaskFuncParams p)
{
    auto& list = futureList().futures;
#ifndef NDEBUG
    std::thread::id none{};
    std::thread::id self = std::this_thread::get_id();
    if (!s_owner.compare_exchange_strong(none, self))
        assert(none == self && "two band-scheduling computations at once");
#endif
    list.push_back(QtConcurrent::run(QThreadPool::globalInstance(), [fn, p] {
        // Pool threads come to a band from whatever ran on them before.
        MP_CleanVectorState();
        fn(p);
    }));
}

void CKernelThreads::WaitTasks()
{
    auto& list = futureList().futures;
    for (size_t i = 0; i < list.size(); ++i)
        list[i].waitForFinished();
    list.clear();
#ifndef NDEBUG
    s_owner.store(std::thread::id{});
#endif
}

size_t CKernelThreads::FutureCount() { return futureList().futures.size(); }
size_t CKernelThreads::FutureCapacity() { return futureList().futures.capacity(); }

void C_AddTask(MP_TaskFunc fn, TaskFuncParams p)
{
    if (MP_UI_GetIsCalculatingCancelRequest() != 0)
        return;
    CKernelThreads::AddTask(fn, p);
}

void C_WaitTasks() { CKernelThreads::WaitTasks(); }

int MP_BandPlainEnd(int i, int n, int h)
{
    if (i >= n)
        return h;
    return std::min(h, (int)((float)i * (float)h / (float)n));
}

int MP_BandRangeEnd(int i, int n, int r0, int r1)
{
    if (i >= n)
        return r1;
    return std::min(r1, (int)((float)i * (float)(r1 - r0) / (float)n + (float)r0));
}

int MP_BandGroupCount(int h, int n, int rowsPerBand)
{
    return std::max(1, (int)((float)h / (float)(std::max(1, rowsPerBand) * n)));
}

int MP_BandGroupedEnd(int g, int G, int j, int n, int h)
{
    if (g >= G - 1 && j >= n)
        return h;
    float base = (float)h * ((float)g / (float)G);
    return std::min(h, (int)((float)j * (float)h / ((float)n * (float)G) + base));
}

void MP_RunPlainPass(MP_TaskFunc fn, TaskFuncParams tp, int h)
{
    const int n = MP_UI_GetIdealThreadCount();
    int start = 0;
    for (int i = 1; i <= n; ++i) {
        int end = MP_BandPlainEnd(i, n, h);
        tp.first = start;
        tp.end = end;
        tp.index = i - 1;
        tp.count = n;
        C_AddTask(fn, tp);
        start = end;
    }
    C_WaitTasks();
}

void MP_RunTablePass(MP_TaskFunc fn, TaskFuncParams tp, int N)
{
    MP_RunPlainPass(fn, tp, N);
}

void MP_RunRangePass(MP_TaskFunc fn, TaskFuncParams tp, int r0, int r1)
{
    const int n = MP_UI_GetIdealThreadCount();
    int start = r0;
    for (int i = 1; i <= n; ++i) {
        int end = MP_BandRangeEnd(i, n, r0, r1);
        if (end > start) {
            tp.first = start;
            tp.end = end;
            tp.index = i - 1;
            tp.count = n;
            C_AddTask(fn, tp);
            start = end;
        }
    }
    C_WaitTasks();
}

void MP_RunGroupedPass(MP_TaskFunc fn, TaskFuncParams tp, int h, int reportInterval, int rowsPerBand)
{
    const int n = MP_UI_GetIdealThreadCount();
    const int G = MP_BandGroupCount(h, n, rowsPerBand);
    int start = 0;
    for (int g = 0; g < G; ++g) {
        for (int j = 1; j <= n; ++j) {
            int end = MP_BandGroupedEnd(g, G, j, n, h);
            if (end > start) {
                tp.first = start;
                tp.end = end;
                tp.index = g * n + j - 1;
                tp.count = G * n;
                C_AddTask(fn, tp);
                start = end;
            }
        }
        C_WaitTasks();
        if (reportInterval > 0 && g % reportInterval == 0 && h > 0)
            C_AddMessage(_category, _progressstart + ((float)start / (float)h) * _progressdelta);
    }
}

void MP_RunColumnBlockPass(MP_TaskFunc fn, TaskFuncParams tp, int w, int h, int B)
{
    const int n = MP_UI_GetIdealThreadCount();
    B = std::max(1, B);
    for (int b = 0; b < B; ++b) {
        const int x0 = std::max(0, (int)((float)w * ((float)b / (float)B)));
        const int x1 = b == B - 1 ? w : std::min(w, (int)((float)w * ((float)(b + 1) / (float)B)));
        if (x1 > x0) {
            for (int j = 0; j < n; ++j) {
                tp.xFirst = x0 + j;
                tp.xEnd = x1;
                tp.first = 0;
                tp.end = h;
                tp.index = j;
                tp.count = n;
                C_AddTask(fn, tp);
            }
            C_WaitTasks();
        }
        C_AddMessage(_category, ((float)(b + 1) / (float)B) * _progressdelta + _progressstart);
    }
}

void MP_SetProbeAllocator(MP_ProbeAlloc alloc, MP_ProbeFree release)
{
    s_probeAlloc = alloc;
    s_probeFree = release;
}

void MP_SetProbeAvailableMemory(uint64_t bytes) { s_probeAvailable = bytes; }

uint64_t MP_GetAvailableMemory()
{
    if (s_probeAvailable != 0)
        return s_probeAvailable;
    // MemAvailable counts reclaimable caches too; it is what a large
    // allocation can really get without swapping.
    uint64_t kb = 0;
    if (FILE* f = std::fopen("/proc/meminfo", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f)) {
            unsigned long long v = 0;
            if (std::sscanf(line, "MemAvailable: %llu kB", &v) == 1) {
                kb = v;
                break;
            }
        }
        std::fclose(f);
    }
    return kb * 1024ull;
}

int MP_UI_getPossibleThreadsFromMemorySize(int width, int height, int bytesPerPixel)
{
    const uint64_t size = (uint64_t)(int64_t)std::max(0, width) * (uint64_t)std::max(0, height) *
                          (uint64_t)std::max(0, bytesPerPixel);
    const uint64_t available = MP_GetAvailableMemory();
    MP_ProbeAlloc alloc = s_probeAlloc ? s_probeAlloc : [](size_t s) { return std::malloc(s); };
    MP_ProbeFree release = s_probeFree ? s_probeFree : [](void* p) { std::free(p); };
    for (int k = 2; k <= 32; ++k) {
        const uint64_t request = (uint64_t)k * size + 65536ull;
        if (request > (uint64_t)SIZE_MAX || (available != 0 && request > available))
            return k - 1;
        void* block = alloc((size_t)request);
        if (!block)
            return k - 1;
        release(block);
    }
    return 32;
}
