#include <gtest/gtest.h>

#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "core/MP_calc.h"
#include "core/machineshare.h"

#if defined(__linux__)
#include <sched.h>
#endif

namespace {

std::vector<std::pair<int, int>> plainBands(int n, int h)
{
    std::vector<std::pair<int, int>> out;
    int start = 0;
    for (int i = 1; i <= n; ++i) {
        int end = MP_BandPlainEnd(i, n, h);
        out.emplace_back(start, end);
        start = end;
    }
    return out;
}

std::vector<int> groupedEnds(int n, int h)
{
    std::vector<int> ends;
    int G = MP_BandGroupCount(h, n);
    int start = 0;
    for (int g = 0; g < G; ++g)
        for (int j = 1; j <= n; ++j) {
            int end = MP_BandGroupedEnd(g, G, j, n, h);
            if (end > start) {
                ends.push_back(end);
                start = end;
            }
        }
    return ends;
}

// The specified single-precision cut point, without the end fix.
int rawGroupedEnd(int g, int G, int j, int n, int h)
{
    float base = (float)h * ((float)g / (float)G);
    return std::min(h, (int)((float)j * (float)h / ((float)n * (float)G) + base));
}

}  // namespace

TEST(BandPlans, PlainPlanCutsAsSpecified)
{
    using B = std::vector<std::pair<int, int>>;
    EXPECT_EQ(plainBands(4, 10), (B{{0, 2}, {2, 5}, {5, 7}, {7, 10}}));
    EXPECT_EQ(plainBands(4, 3), (B{{0, 0}, {0, 1}, {1, 2}, {2, 3}}));
    EXPECT_EQ(plainBands(1, 7), (B{{0, 7}}));
}

TEST(BandPlans, GroupedPlanCutsAsSpecified)
{
    EXPECT_EQ(MP_BandGroupCount(1000, 4), 3);
    EXPECT_EQ(groupedEnds(4, 1000),
              (std::vector<int>{83, 166, 250, 333, 416, 500, 583, 666, 750, 833, 916, 1000}));
    EXPECT_EQ(MP_BandGroupCount(100, 8), 1);
    EXPECT_EQ(groupedEnds(8, 100), (std::vector<int>{12, 25, 37, 50, 62, 75, 87, 100}));
}

TEST(BandPlans, RangePlanAddsOffsetBeforeTruncation)
{
    // [10, 20) in 4 bands: 12, 15, 17, 20
    int start = 10;
    std::vector<int> ends;
    for (int i = 1; i <= 4; ++i) {
        int end = MP_BandRangeEnd(i, 4, 10, 20);
        if (end > start) {
            ends.push_back(end);
            start = end;
        }
    }
    EXPECT_EQ(ends, (std::vector<int>{12, 15, 17, 20}));
}

// Heights at which the specified single-precision cut points end a row short:
// every plan must still cover the last row.
TEST(BandPlans, EveryPlanEndsExactlyAtTheLastRow)
{
    struct Case { int n, h; };
    const Case cases[] = {{8, 3074}, {4, 1537}, {2, 4000}, {3, 100}, {7, 9999}, {16, 65536}, {6, 1}};
    for (const Case& c : cases) {
        int G = MP_BandGroupCount(c.h, c.n);
        EXPECT_EQ(MP_BandPlainEnd(c.n, c.n, c.h), c.h) << c.n << " " << c.h;
        EXPECT_EQ(MP_BandRangeEnd(c.n, c.n, 5, 5 + c.h), 5 + c.h);
        EXPECT_EQ(MP_BandGroupedEnd(G - 1, G, c.n, c.n, c.h), c.h) << c.n << " " << c.h;
    }
    // Confirms the fault exists without the fix at the heights the plan names.
    {
        int G = MP_BandGroupCount(3074, 8);
        EXPECT_EQ(rawGroupedEnd(G - 1, G, 8, 8, 3074), 3073);
        G = MP_BandGroupCount(1537, 4);
        EXPECT_EQ(rawGroupedEnd(G - 1, G, 4, 4, 1537), 1536);
    }
}

namespace {
std::atomic<int> g_rows[5000];
void markRows(TaskFuncParams p)
{
    for (int y = p.first; y < p.end; ++y)
        g_rows[y].fetch_add(1);
}
void resetRows()
{
    for (auto& r : g_rows) r.store(0);
}
}  // namespace

class SchedulerTest : public EngineTest {};

TEST_F(SchedulerTest, PassesTouchEveryRowOnce)
{
    for (int n : {1, 2, 4, 8}) {
        for (int h : {1, 3, 63, 1537, 3074, 4000}) {
            ThreadCountScope threads(n);
            TaskFuncParams tp{};
            resetRows();
            MP_RunGroupedPass(markRows, tp, h, 0);
            for (int y = 0; y < h; ++y) ASSERT_EQ(g_rows[y].load(), 1) << "grouped n=" << n << " h=" << h << " y=" << y;
            resetRows();
            MP_RunPlainPass(markRows, tp, h);
            for (int y = 0; y < h; ++y) ASSERT_EQ(g_rows[y].load(), 1) << "plain n=" << n << " h=" << h << " y=" << y;
            resetRows();
            MP_RunRangePass(markRows, tp, 7, 7 + h / 2);
            for (int y = 7; y < 7 + h / 2; ++y) ASSERT_EQ(g_rows[y].load(), 1) << "range";
            ASSERT_EQ(g_rows[6].load(), 0);
        }
    }
}

TEST_F(SchedulerTest, CancelRequestQueuesNothing)
{
    resetRows();
    MP_UI_SetIsCalculatingCancelRequest(1);
    TaskFuncParams tp{};
    MP_RunGroupedPass(markRows, tp, 1000, 1);
    MP_UI_SetIsCalculatingCancelRequest(0);
    for (int y = 0; y < 1000; ++y) ASSERT_EQ(g_rows[y].load(), 0);
    EXPECT_EQ(CKernelThreads::FutureCount(), 0u);
}

namespace {
void noop(TaskFuncParams) {}
}  // namespace

TEST_F(SchedulerTest, FutureListGrowsByDoublingAndEmptiesOnWait)
{
    EXPECT_GE(CKernelThreads::FutureCapacity(), 256u);
    TaskFuncParams tp{};
    for (int i = 0; i < 300; ++i) C_AddTask(noop, tp);
    EXPECT_EQ(CKernelThreads::FutureCount(), 300u);
    EXPECT_EQ(CKernelThreads::FutureCapacity(), 512u);
    C_WaitTasks();
    EXPECT_EQ(CKernelThreads::FutureCount(), 0u);
    EXPECT_EQ(CKernelThreads::FutureCapacity(), 512u);
}

namespace {
std::atomic<int> g_sleptBands{0};
void sleepOneMillisecond(TaskFuncParams)
{
    g_sleptBands.fetch_add(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}
}  // namespace

// Every wait counts one pass, from its queuing to the end of the wait, and
// its bands' times add up in it: each band here sleeps a millisecond at
// least, so the figures have a floor whatever the machine does beside.
TEST_F(SchedulerTest, PassFiguresCountEveryPassAndItsBandsTimes)
{
    for (int n : {1, 4}) {
        ThreadCountScope threads(n);
        g_sleptBands.store(0);
        const CKernelThreads::PassFigures before = CKernelThreads::Figures();
        TaskFuncParams tp{};
        MP_RunPlainPass(sleepOneMillisecond, tp, 64);
        MP_RunPlainPass(sleepOneMillisecond, tp, 64);
        const CKernelThreads::PassFigures after = CKernelThreads::Figures();
        const int bands = g_sleptBands.load();
        ASSERT_GE(bands, 2) << n;
        EXPECT_EQ(after.passes - before.passes, 2) << n;
        EXPECT_GE(after.bandNs - before.bandNs, int64_t(bands) * 1000000) << n;
        // Each pass lasts as long as its longest band at least.
        EXPECT_GE(after.wallNs - before.wallNs, int64_t(2) * 1000000) << n;
        // A wait with nothing queued adds no pass.
        C_WaitTasks();
        EXPECT_EQ(CKernelThreads::Figures().passes, after.passes) << n;
    }
}

namespace {
std::vector<std::pair<int, float>> g_messages;
void recordMessage(int c, float p) { g_messages.emplace_back(c, p); }
}  // namespace

TEST_F(SchedulerTest, GroupedPassReportsProgressAtItsInterval)
{
    g_messages.clear();
    C_SetMessageHandler(recordMessage);
    _category = 3;
    _progressstart = 0.5f;
    _progressdelta = 0.5f;
    ThreadCountScope threads(4);
    TaskFuncParams tp{};
    MP_RunGroupedPass(noop, tp, 1000, 2);  // 3 groups: reports after groups 0 and 2
    C_SetMessageHandler(nullptr);
    ASSERT_EQ(g_messages.size(), 2u);
    EXPECT_EQ(g_messages[0].first, 3);
    EXPECT_FLOAT_EQ(g_messages[0].second, 0.5f + 333.0f / 1000.0f * 0.5f);
    EXPECT_FLOAT_EQ(g_messages[1].second, 1.0f);
    EXPECT_FLOAT_EQ(MP_UI_GetGlobalCalculationProgress(), 1.0f);
}

TEST_F(SchedulerTest, NegativeCategoryOnlyRecordsGlobalProgress)
{
    g_messages.clear();
    C_SetMessageHandler(recordMessage);
    MP_UI_ResetGlobalCalculationProgress();
    C_AddMessage(-1, 0.3f);
    C_AddMessage(0, 0.2f);
    C_SetMessageHandler(nullptr);
    ASSERT_EQ(g_messages.size(), 1u);
    EXPECT_EQ(g_messages[0].first, 0);
    EXPECT_FLOAT_EQ(MP_UI_GetGlobalCalculationProgress(), 0.3f);
}

namespace {
void* failAbove1100MB(size_t s) { return s > 1100000000u ? nullptr : std::malloc(1); }
void freeProbe(void* p) { std::free(p); }
}  // namespace

TEST_F(SchedulerTest, MemoryProbeStopsAtTheFirstFailedAllocation)
{
    MP_SetProbeAllocator(failAbove1100MB, freeProbe);
    MP_SetProbeAvailableMemory(64ull << 30);
    EXPECT_EQ(MP_UI_getPossibleThreadsFromMemorySize(6000, 4000, 6), 7);
    EXPECT_EQ(MP_UI_getPossibleThreadsFromMemorySize(20000, 20000, 6), 1);  // 4.8 GB, not wrapped
    EXPECT_EQ(MP_UI_getPossibleThreadsFromMemorySize(6000, 4000, 0), 32);
    // Over-commit: the available memory caps the answer too.
    MP_SetProbeAllocator(nullptr, nullptr);
    MP_SetProbeAvailableMemory(500000000ull);
    EXPECT_EQ(MP_UI_getPossibleThreadsFromMemorySize(6000, 4000, 6), 3);
    MP_SetProbeAvailableMemory(0);
}

// ---- the band threads -------------------------------------------------------------------------

namespace {

// Records which threads ran bands and how many ran at once. Each band holds
// its thread for a moment, so that bands of one pass overlap where they can.
struct BandThreads {
    std::mutex m;
    std::vector<std::thread::id> threads;
    int active = 0, maxActive = 0, runs = 0;
};
BandThreads* g_bandThreads = nullptr;

void recordBandThread(TaskFuncParams p)
{
    {
        std::lock_guard<std::mutex> lock(g_bandThreads->m);
        g_bandThreads->threads.push_back(std::this_thread::get_id());
        g_bandThreads->maxActive = std::max(g_bandThreads->maxActive, ++g_bandThreads->active);
        ++g_bandThreads->runs;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(p.end));
    std::lock_guard<std::mutex> lock(g_bandThreads->m);
    --g_bandThreads->active;
}

// The global pool's maximum for a test's span (it limits the band threads).
struct PoolMaxScope {
    explicit PoolMaxScope(int n) : saved(QThreadPool::globalInstance()->maxThreadCount())
    {
        QThreadPool::globalInstance()->setMaxThreadCount(n);
    }
    ~PoolMaxScope() { QThreadPool::globalInstance()->setMaxThreadCount(saved); }
    int saved;
};

}  // namespace

namespace {
std::vector<std::atomic<int>>* g_bandHits = nullptr;
std::atomic<bool> g_holdBands{false};
void hitBand(TaskFuncParams p)
{
    (*g_bandHits)[size_t(p.first)].fetch_add(1, std::memory_order_relaxed);
    // Some bands take a moment, so that later batches arrive while others
    // are still being taken; held ones wait for the test's word.
    if (p.first % 7 == 0)
        for (volatile int spin = 0; spin < 2000; ++spin) {
        }
    while (g_holdBands.load(std::memory_order_acquire))
        std::this_thread::yield();
}
// Queues `count` bands numbered from `first` to `hitBand`.
void queueHits(int first, int count)
{
    std::vector<TaskFuncParams> bands(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        bands[size_t(i)].first = first + i;
    CKernelThreads::AddTasks(hitBand, bands.data(), bands.size(), true);
}
}  // namespace

// Bands are taken without a lock while the queuing thread adds more of the
// same pass, and the list moves to a room twice as large as it fills: over
// many passes of one to four batches, up to some 1,200 bands each, every
// band runs exactly once, and each wait leaves nothing queued.
TEST_F(SchedulerTest, EveryBandRunsOnceWhileBatchesArriveAndTheListGrows)
{
    PoolMaxScope limit(std::max(8, QThread::idealThreadCount()));
    const auto expectEachOnce = [](int queued, const char* what, int pass) {
        for (int i = 0; i < int(g_bandHits->size()); ++i)
            ASSERT_EQ((*g_bandHits)[size_t(i)].load(), i < queued ? 1 : 0) << what << " " << pass << " band " << i;
    };
    // A pass larger than any before, in three batches, whose first bands
    // hold every thread while the rest are queued: the list moves twice to
    // a larger room with most of the pass still to be taken.
    const int room = int(CKernelThreads::FutureCapacity());
    const int counts[] = {room / 2, room, room / 2 + 10};
    const int total = counts[0] + counts[1] + counts[2];
    // Room for the held pass and for the largest of the many (4 x 300).
    std::vector<std::atomic<int>> hits(size_t(std::max(total, 1200)));
    g_bandHits = &hits;
    g_holdBands.store(true);
    queueHits(0, counts[0]);
    queueHits(counts[0], counts[1]);
    queueHits(counts[0] + counts[1], counts[2]);
    EXPECT_EQ(CKernelThreads::FutureCount(), size_t(total));
    EXPECT_GE(CKernelThreads::FutureCapacity(), size_t(total));
    g_holdBands.store(false);
    CKernelThreads::WaitTasks();
    EXPECT_EQ(CKernelThreads::FutureCount(), 0u);
    expectEachOnce(total, "held pass", 0);
    // Many passes of one to four batches: takers meet passes that end and
    // begin while they look.
    for (int pass = 0; pass < 300; ++pass) {
        for (auto& h : hits) h.store(0, std::memory_order_relaxed);
        const int batches = 1 + pass % 4;
        int queued = 0;
        for (int b = 0; b < batches; ++b) {
            const int count = 1 + (pass * 37 + b * 101) % 300;
            queueHits(queued, count);
            queued += count;
        }
        CKernelThreads::WaitTasks();
        ASSERT_EQ(CKernelThreads::FutureCount(), 0u) << pass;
        expectEachOnce(queued, "pass", pass);
    }
    g_bandHits = nullptr;
}

// Each thread first takes the bands of its own place in a pass, and then
// any left: in many short passes one after another, as the alignment runs
// them (two nearly empty bands a thread), a thread still looking at the
// pass that just ended meets the next one's bands. Every band still runs
// exactly once; a taker that claimed a band of the next pass under the last
// one's count ran it twice, and the waits then ended early or never.
TEST_F(SchedulerTest, EveryBandOfShortPassesRunsOnceWhileThreadsTakeTheirOwnFirst)
{
    PoolMaxScope limit(std::max(8, QThread::idealThreadCount()));
    const int count = 2 * std::max(8, QThread::idealThreadCount());
    std::vector<std::atomic<int>> hits(static_cast<size_t>(count));
    g_bandHits = &hits;
    std::vector<TaskFuncParams> bands(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        bands[size_t(i)].first = i;
    const auto hitOnce = [](TaskFuncParams p) { (*g_bandHits)[size_t(p.first)].fetch_add(1, std::memory_order_relaxed); };
    for (int pass = 0; pass < 20000; ++pass) {
        for (auto& h : hits)
            h.store(0, std::memory_order_relaxed);
        CKernelThreads::AddTasks(hitOnce, bands.data(), bands.size(), true);
        CKernelThreads::WaitTasks();
        for (int i = 0; i < count; ++i)
            ASSERT_EQ(hits[size_t(i)].load(), 1) << "pass " << pass << " band " << i;
    }
    g_bandHits = nullptr;
}

// A pass runs on at most as many threads as the global pool allows, the
// waiting thread among them; with one, every band runs on the caller. A
// lowered limit holds for workers started under a higher one, and bands that
// outlast the workers' polling (the waiting thread then sleeps) are still all
// waited for.
TEST_F(SchedulerTest, BandsRunOnAsManyThreadsAsThePoolAllows)
{
    struct Case { int limit; int bandMicros; };
    const Case cases[] = {{8, 200}, {1, 200}, {3, 200}, {2, 30000}, {8, 0}, {1, 0}};
    for (const Case& c : cases) {
        PoolMaxScope limit(c.limit);
        BandThreads probe;
        g_bandThreads = &probe;
        TaskFuncParams tp{};
        tp.end = c.bandMicros;
        const int bands = c.bandMicros >= 10000 ? 6 : 48;
        for (int i = 0; i < bands; ++i)
            C_AddTask(recordBandThread, tp);
        C_WaitTasks();
        g_bandThreads = nullptr;
        EXPECT_EQ(probe.runs, bands) << c.limit;
        EXPECT_EQ(probe.active, 0);
        EXPECT_LE(probe.maxActive, c.limit) << c.limit;
        std::vector<std::thread::id> distinct = probe.threads;
        std::sort(distinct.begin(), distinct.end());
        distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
        EXPECT_LE(distinct.size(), size_t(c.limit)) << c.limit;
        if (c.limit == 1)
            EXPECT_EQ(distinct, std::vector<std::thread::id>{std::this_thread::get_id()});
        EXPECT_EQ(CKernelThreads::FutureCount(), 0u);
    }
}

namespace {

std::atomic<int> g_bandMicros{0};

// recordBandThread with the band's length taken from g_bandMicros, so that
// passes of one cut can differ in length. Short bands spin: a thread put to
// sleep for microseconds may wake milliseconds later on a virtual machine.
void timedBand(TaskFuncParams p)
{
    const int micros = g_bandMicros.load();
    if (micros >= 1000) {
        p.end = micros;
        recordBandThread(p);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(g_bandThreads->m);
        g_bandThreads->threads.push_back(std::this_thread::get_id());
        ++g_bandThreads->runs;
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(micros);
    while (std::chrono::steady_clock::now() < until) {
    }
}

class SharingScope {
public:
    explicit SharingScope(mp_share::Sharing s) : m_saved(mp_share::GetSharing()) { mp_share::SetSharing(s); }
    ~SharingScope() { mp_share::SetSharing(m_saved); }

private:
    mp_share::Sharing m_saved;
};

// Runs `bands` bands of `micros` each in one batch (one cut for every call)
// and returns the threads that ran them; with handOut, queued to be handed
// out whatever the machine's load.
std::vector<std::thread::id> runTimedPass(int micros, int bands, bool handOut = false)
{
    BandThreads probe;
    g_bandThreads = &probe;
    g_bandMicros = micros;
    std::vector<TaskFuncParams> cut(size_t(bands), TaskFuncParams{});
    if (handOut)
        CKernelThreads::AddTasks(timedBand, cut.data(), cut.size(), true);
    else
        C_AddTasks(timedBand, cut);
    C_WaitTasks();
    g_bandThreads = nullptr;
    EXPECT_EQ(probe.runs, bands);
    std::vector<std::thread::id> distinct = probe.threads;
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    return distinct;
}

}  // namespace

// While other programs keep the machine busy, a pass of a cut that took well
// under a millisecond on all its bands together runs on the queuing thread
// alone; one that turns out longer than that is handed to the workers after
// all, and a cut not seen before is always handed out. Sleeping bands let the
// workers run even on one processor. (Alone on the machine every pass is
// handed out as before: the other tests cover that.)
TEST_F(SchedulerTest, LightPassesStayOnTheQueuingThreadWhileTheMachineIsShared)
{
    PoolMaxScope limit(8);
    const std::vector<std::thread::id> self{std::this_thread::get_id()};
    {
        SharingScope shared(mp_share::Sharing::Shared);
        // A test machine busy with other tests may stop the queuing thread
        // for longer than a light pass may take, which rightly hands the
        // rest out: a few attempts, of which one must keep both passes.
        bool stayed = false;
        for (int attempt = 0; attempt < 5 && !stayed; ++attempt) {
            for (int i = 0; i < 3; ++i)
                runTimedPass(20, 4);  // learns the cut
            stayed = runTimedPass(20, 4) == self && runTimedPass(20, 4) == self;
        }
        EXPECT_TRUE(stayed) << "a learnt light pass was handed out in every attempt";
        // The same cut, now 3 ms a band: after the first band the rest is
        // shared out.
        EXPECT_GT(runTimedPass(3000, 4).size(), 1u);
        // A cut of its own: never seen, so shared out from the start.
        EXPECT_GT(runTimedPass(3000, 5).size(), 1u);
        // The learnt light cut queued to be handed out: the workers take
        // part (bands of half a millisecond, so that the queuing thread
        // cannot finish them all before the workers come; a few attempts for
        // a machine that holds the workers back).
        bool handedOut = false;
        for (int attempt = 0; attempt < 5 && !handedOut; ++attempt) {
            for (int i = 0; i < 3; ++i)
                runTimedPass(20, 4);
            handedOut = runTimedPass(500, 4, true).size() > 1;
        }
        EXPECT_TRUE(handedOut) << "a pass queued to be handed out stayed on the queuing thread in every attempt";
    }
}

// While the host withholds the processors' time, a pass whose cut took
// little time before runs on as many threads as give each two milliseconds
// of it (two at the least, the waiting thread among them), also when queued
// to be handed out; a long one, and one whose cut was never seen, on every
// thread the pool allows. Without the host withholding, the short pass is
// handed out as before.
TEST_F(SchedulerTest, ShortPassesRunOnFewerThreadsWhileTheHostWithholdsTime)
{
    if (std::thread::hardware_concurrency() < 3)
        GTEST_SKIP() << "needs three processors to tell two threads from more";
    PoolMaxScope limit(8);
    struct StealingScope {
        explicit StealingScope(mp_share::Stealing s) : saved(mp_share::GetStealing()) { mp_share::SetStealing(s); }
        ~StealingScope() { mp_share::SetStealing(saved); }
        mp_share::Stealing saved;
    };
    SharingScope alone(mp_share::Sharing::Alone);
    // Bands long enough for the workers to come (a few attempts for a
    // machine that holds them back), short enough to make a short pass.
    auto spreads = [](int micros, int bands, bool handOut) {
        for (int attempt = 0; attempt < 5; ++attempt)
            if (runTimedPass(micros, bands, handOut).size() > 2)
                return true;
        return false;
    };
    {
        StealingScope withheld(mp_share::Stealing::Withheld);
        // A cut of its own each attempt: never seen before.
        bool unseenSpread = false;
        for (int attempt = 0; attempt < 5 && !unseenSpread; ++attempt)
            unseenSpread = runTimedPass(150, 11 + attempt, true).size() > 2;
        EXPECT_TRUE(unseenSpread) << "a cut never seen stayed on two threads";
        // Learns the cut: the quickest of a few sets what it costs, so that
        // a first pass the host stopped for a while (as under a loaded CI
        // machine) does not make it look long.
        for (int k = 0; k < 5; ++k)
            runTimedPass(150, 6);
        for (bool handOut : {false, true}) {
            for (int i = 0; i < 5; ++i)
                EXPECT_LE(runTimedPass(150, 6, handOut).size(), 2u) << handOut;  // under a millisecond
        }
        // 16 bands of 3 ms: 48 ms, room for every thread the pool allows.
        EXPECT_TRUE(spreads(3000, 16, false)) << "a long pass stayed on two threads";
    }
    StealingScope given(mp_share::Stealing::Given);
    EXPECT_TRUE(spreads(150, 6, true)) << "a short pass stayed on two threads with the host giving the time";
}

// A pass queued in one go and waited for with a report after each band the
// waiting thread runs: every band runs once, the reports come on the waiting
// thread only, count the pass's own bands (the pass before does not leak
// into them), never go back and never pass the number queued (workers may
// take every band before the waiting thread finds one, and then there is no
// report); with one thread the waiting thread runs every band and reports
// after each.
TEST_F(SchedulerTest, WaitWithReportsRunsEveryBandAndReportsOnTheWaitingThread)
{
    struct Case { int limit; int bands; int bandMicros; };
    const Case cases[] = {{8, 96, 200}, {1, 40, 0}, {3, 7, 100}, {8, 1, 0}};
    for (const Case& c : cases) {
        PoolMaxScope limit(c.limit);
        // A pass before, so that the counts must start again at this one.
        TaskFuncParams before{};
        for (int i = 0; i < 5; ++i)
            C_AddTask([](TaskFuncParams) {}, before);
        C_WaitTasks();
        BandThreads probe;
        g_bandThreads = &probe;
        TaskFuncParams tp{};
        tp.end = c.bandMicros;
        for (int i = 0; i < c.bands; ++i)
            CKernelThreads::AddTask(recordBandThread, tp);
        std::vector<std::pair<size_t, size_t>> reports;
        std::vector<std::thread::id> reporters;
        CKernelThreads::WaitTasks([&](size_t finished, size_t queued) {
            reports.emplace_back(finished, queued);
            reporters.push_back(std::this_thread::get_id());
        });
        g_bandThreads = nullptr;
        EXPECT_EQ(probe.runs, c.bands) << c.limit;
        EXPECT_EQ(probe.active, 0);
        size_t last = 0;
        for (const auto& r : reports) {
            EXPECT_EQ(r.second, size_t(c.bands));
            EXPECT_GE(r.first, std::max<size_t>(last, 1));
            EXPECT_LE(r.first, size_t(c.bands));
            last = r.first;
        }
        for (const std::thread::id& id : reporters)
            EXPECT_EQ(id, std::this_thread::get_id());
        if (c.limit == 1) {
            ASSERT_EQ(reports.size(), size_t(c.bands));
            for (size_t i = 0; i < reports.size(); ++i)
                EXPECT_EQ(reports[i].first, i + 1);
        }
        EXPECT_EQ(CKernelThreads::FutureCount(), 0u);
    }
}

#if defined(__linux__)
namespace {

// How many processors each band's thread may run on, by thread.
struct BandAffinity {
    std::mutex mutex;
    std::vector<std::pair<std::thread::id, int>> seen;
};
BandAffinity* g_affinity = nullptr;

void recordAffinity(TaskFuncParams)
{
    cpu_set_t set;
    CPU_ZERO(&set);
    const int n = sched_getaffinity(0, sizeof(set), &set) == 0 ? CPU_COUNT(&set) : -1;
    // Long enough that the workers, not only the waiting thread, take bands.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    std::lock_guard<std::mutex> lock(g_affinity->mutex);
    g_affinity->seen.emplace_back(std::this_thread::get_id(), n);
}

class PlacementScope {
public:
    explicit PlacementScope(mp_share::Placement p) : m_saved(mp_share::GetPlacement()) { mp_share::SetPlacement(p); }
    ~PlacementScope() { mp_share::SetPlacement(m_saved); }

private:
    mp_share::Placement m_saved;
};

}  // namespace

// Workers started while kept to a processor each are let free as soon as the
// placement asks for it, and kept again afterwards; the waiting thread is
// never left narrowed after a pass.
TEST_F(SchedulerTest, WorkersFollowThePlacementBetweenPasses)
{
    cpu_set_t own;
    CPU_ZERO(&own);
    ASSERT_EQ(sched_getaffinity(0, sizeof(own), &own), 0);
    const int processors = CPU_COUNT(&own);
    if (processors < 3)
        GTEST_SKIP() << "needs three processors to tell kept workers from free ones";
    PoolMaxScope limit(processors);
    const mp_share::Placement order[] = {mp_share::Placement::Kept, mp_share::Placement::Free,
                                         mp_share::Placement::Kept};
    for (mp_share::Placement p : order) {
        PlacementScope placement(p);
        BandAffinity probe;
        g_affinity = &probe;
        TaskFuncParams tp{};
        for (int i = 0; i < 4 * processors; ++i)
            C_AddTask(recordAffinity, tp);
        C_WaitTasks();
        g_affinity = nullptr;
        int workerBands = 0;
        for (const auto& [thread, n] : probe.seen) {
            if (thread == std::this_thread::get_id()) {
                // The waiting thread moves to one processor only while kept.
                EXPECT_EQ(n, p == mp_share::Placement::Kept ? 1 : processors);
                continue;
            }
            ++workerBands;
            EXPECT_EQ(n, p == mp_share::Placement::Kept ? 1 : processors) << int(p);
        }
        EXPECT_GT(workerBands, 0) << int(p);
        cpu_set_t after;
        CPU_ZERO(&after);
        ASSERT_EQ(sched_getaffinity(0, sizeof(after), &after), 0);
        EXPECT_EQ(CPU_COUNT(&after), processors);
    }
}

// The host withholds time where a sample in which this process kept a
// processor's worth busy or more shows a tenth or more of the time wanted
// withheld; a sample in which it mostly waited keeps the last answer, and so
// does one that counts too few ticks to tell a tenth from a tick or two of
// rounding.
TEST(MachineShare, TheHostWithholdsWhereItStoppedThisProcessesThreads)
{
    constexpr uint64_t kSecond = 1000000;
    struct Case { bool before; uint64_t stolen, given, own; bool after; const char* what; };
    const Case cases[] = {
        {false, 670, 800, 8 * kSecond, true, "45 % withheld on eight processors' worth"},
        {false, 10, 90, 1 * kSecond, true, "a tenth withheld"},
        {true, 9, 91, 2 * kSecond, false, "under a tenth"},
        {true, 0, 1500, 15 * kSecond, false, "all given"},
        {false, 400, 100, kSecond / 2, false, "withheld while this process waited: the other guests' share"},
        {true, 0, 100, kSecond / 2, true, "given while this process waited: no news"},
        {true, 0, 0, 2 * kSecond, true, "no ticks counted"},
        {false, 2, 15, 1 * kSecond, false, "two ticks of seventeen, one thread busy: too few to tell"},
        {true, 0, 40, 4 * kSecond, true, "none withheld of forty: too few to tell either"},
        {false, 30, 70, 1 * kSecond, true, "a third withheld of a hundred"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mp_share::HostWithholdsAfter(c.before, c.stolen, c.given, c.own, kSecond), c.after) << c.what;
    EXPECT_FALSE(mp_share::HostWithholdsAfter(false, 500, 500, 0, 0)) << "no time passed";
}

TEST(MachineShare, OtherProcessesAreTheMachinesBusyTimeLessOurOwn)
{
    struct Case { uint64_t busyJiffies, ownMicros, wallMicros; long hz; double others; };
    const Case cases[] = {
        {100, 1000000, 1000000, 100, 0.0},   // all the machine did was ours
        {300, 1000000, 1000000, 100, 2.0},   // two processors elsewhere
        {50, 1000000, 1000000, 100, 0.0},    // tick rounding below our own: none, not negative
        {100, 0, 0, 100, 0.0},               // no time passed
        {100, 0, 1000000, 0, 0.0},           // no tick rate
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(mp_share::OthersProcessors(c.busyJiffies, c.ownMicros, c.wallMicros, c.hz), c.others)
            << c.busyJiffies << " " << c.ownMicros;
}
#endif
