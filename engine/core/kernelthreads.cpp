#include "core/kernelthreads.h"

#include "core/machineshare.h"

#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <cassert>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#include <unistd.h>
#endif

#include "core/MP_calc.h"
#include "core/MP_vectorstate.h"
#include "core/pollwait.h"

namespace {

struct Band {
    MP_TaskFunc fn;
    TaskFuncParams params;
};

int64_t NowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Runs a band; returns how long it took. The caller marks its thread as
// working (mp_poll::Working) for the bands it runs one after another.
int64_t RunBand(const Band& band)
{
    const int64_t start = NowNs();
    // A thread comes to a band from whatever ran on it before.
    MP_CleanVectorState();
    band.fn(band.params);
    return NowNs() - start;
}

// What a pass of one shape took before: the band times of its last passes
// added up, which is about what the queuing thread would need for it alone.
// A shape is the task and its cut (band count, rows and columns covered), so
// a pass over a larger picture or another table is a shape of its own. Used
// by the queuing thread only (one at a time, under the pool's rule).
class PassCosts {
public:
    struct Shape {
        MP_TaskFunc fn = nullptr;
        size_t count = 0;
        int64_t rows = 0;
        int64_t columns = 0;
        bool operator==(const Shape&) const = default;
    };

    static Shape ShapeOf(const Band* bands, size_t count)
    {
        Shape shape{bands[0].fn, count, 0, 0};
        for (size_t i = 0; i < count; ++i) {
            shape.rows += int64_t(bands[i].params.end) - int64_t(bands[i].params.first);
            shape.columns += int64_t(bands[i].params.xEnd) - int64_t(bands[i].params.xFirst);
        }
        return shape;
    }

    // The expected time in nanoseconds, or -1 for a shape not seen yet.
    int64_t Expected(const Shape& shape) const
    {
        for (const Entry& e : m_entries)
            if (e.shape == shape)
                return e.ns;
        return -1;
    }

    // A quicker pass sets the expectation; a slower one pulls it up by a
    // bounded step only: a band the system stopped for a while is not what
    // the pass costs. A new shape takes the place of the one seen longest ago.
    void Record(const Shape& shape, int64_t ns)
    {
        for (Entry& e : m_entries)
            if (e.shape == shape) {
                e.ns = ns <= e.ns ? ns : (3 * e.ns + std::min(ns, 4 * e.ns + 1)) / 4;
                e.seen = ++m_clock;
                return;
            }
        Entry* oldest = &m_entries[0];
        for (Entry& e : m_entries)
            if (e.seen < oldest->seen)
                oldest = &e;
        *oldest = Entry{shape, ns, ++m_clock};
    }

private:
    struct Entry {
        Shape shape;
        int64_t ns = 0;
        uint64_t seen = 0;
    };
    Entry m_entries[64];
    uint64_t m_clock = 0;
};

// Where the band threads run. A guest's scheduler has been seen to leave two
// band threads sharing one processor for milliseconds while others stood
// idle, which stretches a pass to twice its time. So while the machine is
// otherwise idle each worker keeps to a processor of its own (see
// machineshare.h for when they are free), and one processor is left for the
// waiting thread, which moves there while it takes bands and back to where it
// may run afterwards. Processes side by side begin their round at different
// processors (by process number), so that their first workers do not all
// meet on one. Workers beyond the processors less one stay free.
class ProcessorPlan {
public:
    static const ProcessorPlan& Get()
    {
        static const ProcessorPlan plan;
        return plan;
    }

    // Called by worker `index` on its own thread: kept to its processor or
    // free, as the machine's share answers (see machineshare.h).
    void PlaceWorker(int index) const
    {
        if (mp_share::KeepWorkers())
            KeepWorker(index);
        else
            FreeWorker();
    }

    void KeepWorker(int index) const
    {
#if defined(__linux__)
        if (size_t(index) + 1 < m_cpus.size())
            KeepTo(m_cpus[(m_first + size_t(index) + 1) % m_cpus.size()]);
#else
        (void)index;
#endif
    }

    // Lets the calling worker run on any of the process's processors.
    void FreeWorker() const
    {
#if defined(__linux__)
        cpu_set_t all;
        CPU_ZERO(&all);
        for (int c : m_cpus)
            CPU_SET(c, &all);
        if (!m_cpus.empty())
            sched_setaffinity(0, sizeof(all), &all);
#endif
    }

    // Moves the calling thread to the processor left for it; true when it
    // did, and then `saved` holds where the thread may run. Not while the
    // workers are free: the processor left would be anybody's.
    bool MoveWaiter(void* saved) const
    {
#if defined(__linux__)
        if (m_cpus.size() < 2 || !mp_share::KeepWorkers())
            return false;
        cpu_set_t& own = *static_cast<cpu_set_t*>(saved);
        CPU_ZERO(&own);
        const int target = m_cpus[m_first];
        return sched_getaffinity(0, sizeof(own), &own) == 0 && CPU_ISSET(target, &own) && KeepTo(target);
#else
        (void)saved;
        return false;
#endif
    }

    static void RestoreWaiter(const void* saved)
    {
#if defined(__linux__)
        sched_setaffinity(0, sizeof(cpu_set_t), static_cast<const cpu_set_t*>(saved));
#else
        (void)saved;
#endif
    }

private:
    ProcessorPlan() : m_cpus(mp_poll::ProcessProcessors())
    {
        if (!m_cpus.empty())
            m_first = size_t(getpid()) % m_cpus.size();
    }

#if defined(__linux__)
    static bool KeepTo(int cpu)
    {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpu, &one);
        return sched_setaffinity(0, sizeof(one), &one) == 0;
    }
#endif

    std::vector<int> m_cpus;  // where the process may run
    size_t m_first = 0;       // the index in m_cpus left for the waiting thread
};

// Threads that live as long as the process and run the bands of the pass
// being queued, taking them in queue order as they come free. The queuing
// thread takes bands as well once it waits, so a pass runs on as many
// threads as the global thread pool's maximum (which benchmarks and tools
// pin): that many less one workers, and the waiting thread. Between passes
// the workers poll briefly before they sleep, so the next pass finds them
// running.
class BandPool {
public:
    static BandPool& Instance()
    {
        static BandPool pool;
        return pool;
    }

    // A pass's bands under one hold of the lock, with one wake-up: queued
    // one by one, each band cost a lock and a wake-up call, and a queuing
    // thread that lost its processor between them held back the rest of the
    // pass for the neighbour's time slice.
    void AddBatch(const Band* bands, size_t count, bool handOut = false)
    {
        if (count == 0)
            return;
        int workers = std::max(1, QThreadPool::globalInstance()->maxThreadCount()) - 1;
        // A pass is light when, on a machine other programs keep busy, one
        // like it took less than kLightNs on all its bands together: the
        // queuing thread runs it alone then. Handing it out would wake
        // threads that share their processors with the other programs, and
        // one of them losing its processor in the middle of a band holds up
        // the pass for the neighbour's whole time slice - several
        // milliseconds for a pass worth a fraction of one. A pass queued in
        // several batches is never light.
        // While the host of a virtual machine withholds its processors' time
        // (see mp_share::HostWithholds), a pass that one like it took little
        // time on runs on fewer threads (its bands cut as ever), each with at
        // least kLeastNsPerThread of it: a stopped processor holds up a pass for a
        // host time slice, which costs a short pass on many threads more than
        // the threads save, while a long one gains from every processor the
        // host runs. Measured on a guest of 15 processors whose host withheld
        // a third of their time: the 9-frame real-scene alignment (some 640
        // passes, most under a millisecond) took 1.4-2.0 s on 15 threads
        // and 0.5-1.1 s on 2 to 4, while a 9-frame merge took three times as
        // long on 2 threads as on 15.
        bool light = false;
        if (++m_passBatches == 1) {
            m_passShape = PassCosts::ShapeOf(bands, count);
            m_passStart = NowNs();
            m_passNs = 0;
            const int64_t expected = workers > 0 ? m_costs.Expected(m_passShape) : -1;
            if (expected >= 0 && !handOut && mp_share::MachineShared())
                light = expected < kLightNs;
            m_passWorkers = workers;
            if (expected >= 0 && workers > 1 && mp_share::HostWithholds())
                m_passWorkers = int(std::clamp<int64_t>(expected / kLeastNsPerThread, 2, workers + 1)) - 1;
        }
        workers = m_passWorkers;
        int sleeping = 0;
        bool beyond = false;
        size_t queued = 0;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            queued = Append(bands, count);
            m_unfinished.fetch_add(queued, std::memory_order_relaxed);
            m_workers = workers;
            m_light = light;
            m_allowed.store(light ? 0 : workers, std::memory_order_relaxed);
            while (int(m_threads.size()) < workers && StartWorker()) {
            }
            // Published under the lock, so that a worker between its look
            // and its sleep cannot miss it.
            m_queued.store(Tagged(m_generation, m_size), std::memory_order_release);
            sleeping = workers > 0 && !light ? m_sleeping : 0;
            beyond = int(m_threads.size()) > workers;
        }
        if (sleeping > 0 && (count > 1 || beyond))
            m_wake.notify_all();
        else if (sleeping > 0)
            m_wake.notify_one();
        // Bands the list had no room for run here.
        if (queued < count) {
            const mp_poll::Working working;
            for (size_t i = queued; i < count; ++i)
                m_passNs += RunBand(bands[i]);
        }
    }

    void Wait(const std::function<void(size_t, size_t)>* afterBand = nullptr)
    {
        Band band;
        size_t queued = 0;
        if (afterBand)
            queued = m_size;
        if (Take(band, -1)) {
#if defined(__linux__)
            cpu_set_t saved;
#else
            char saved = 0;
#endif
            const bool moved = ProcessorPlan::Get().MoveWaiter(&saved);
            const mp_poll::Working working;
            do {
                RunTaken(band);
                if (afterBand)
                    (*afterBand)(queued - std::min(queued, m_unfinished.load(std::memory_order_acquire)), queued);
            } while (Take(band, -1));
            if (moved)
                ProcessorPlan::RestoreWaiter(&saved);
        }
        auto finished = [this] { return m_unfinished.load(std::memory_order_acquire) == 0; };
        if (!MP_PollBriefly(finished)) {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_done.wait(lock, finished);
        }
        // Every band has finished: what the workers added up for it is seen.
        const int64_t workersNs = WorkersNs();
        m_passNs += workersNs - m_workersNsBefore;
        m_workersNsBefore = workersNs;
        if (m_passBatches == 1)
            m_costs.Record(m_passShape, m_passNs);
        // A wait with nothing queued (a pass its cancel request dropped) is
        // no pass.
        if (m_passBatches > 0) {
            m_figures.passes.fetch_add(1, std::memory_order_relaxed);
            m_figures.wallNs.fetch_add(NowNs() - m_passStart, std::memory_order_relaxed);
            m_figures.bandNs.fetch_add(m_passNs, std::memory_order_relaxed);
        }
        m_passBatches = 0;
        std::lock_guard<std::mutex> lock(m_mutex);
        // Every band is finished, so no thread reads the pass's bands any
        // more: the list starts again (keeping its room), under a new
        // generation, so that a thread that looked at this pass's counts
        // takes nothing of the next one.
        ++m_generation;
        m_queued.store(Tagged(m_generation, 0), std::memory_order_release);
        m_take.store(Tagged(m_generation, 0), std::memory_order_release);
        m_size = 0;
        m_retired.clear();
        m_light = false;
    }

    bool RunOne()
    {
        Band band;
        if (!Take(band, -1))
            return false;
        const mp_poll::Working working;
        RunTaken(band);
        return true;
    }

    size_t Count() { return size_t(uint32_t(m_queued.load(std::memory_order_acquire))); }

    size_t Capacity()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_capacity;
    }

    CKernelThreads::PassFigures Figures() const
    {
        CKernelThreads::PassFigures f;
        f.passes = m_figures.passes.load(std::memory_order_relaxed);
        f.wallNs = m_figures.wallNs.load(std::memory_order_relaxed);
        f.bandNs = m_figures.bandNs.load(std::memory_order_relaxed);
        return f;
    }

private:
    // Each worker's band times added up, on a cache line of its own: added
    // by every band to one count, the pass's bands waited on each other's
    // addition.
    struct alignas(64) WorkerNs {
        std::atomic<int64_t> ns{0};
    };

    BandPool() { Reserve(256); }

    ~BandPool()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop.store(true);
        }
        m_wake.notify_all();
        for (std::thread& t : m_threads)
            if (t.joinable())
                t.join();
    }

    // Called with the mutex held. Without a new thread the bands still run,
    // on the ones there are and the waiting thread.
    bool StartWorker()
    {
        const int index = int(m_threads.size());
        try {
            m_workerNs.push_back(std::make_unique<WorkerNs>());
            WorkerNs* own = m_workerNs.back().get();
            m_threads.emplace_back([this, index, own] { Work(index, *own); });
        } catch (...) {
            if (m_workerNs.size() > m_threads.size())
                m_workerNs.pop_back();
            return false;
        }
        return true;
    }

    // Runs a band the queuing thread took. A light pass that turns out to
    // take longer than expected is handed out after all.
    void RunTaken(const Band& band)
    {
        m_passNs += RunBand(band);
        Finish();
        if (m_light.load(std::memory_order_relaxed) && NowNs() - m_passStart > 2 * kLightNs)
            HandOut();
    }

    void HandOut()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (!m_light.load(std::memory_order_relaxed))
                return;
            m_light.store(false, std::memory_order_relaxed);
            m_allowed.store(m_workers, std::memory_order_relaxed);
        }
        m_wake.notify_all();
    }

    // Claims band b of the pass of this generation for the calling thread;
    // false when another thread claimed it first. A band beyond the claims
    // kept is claimed by taking its place in the queue alone. A slot holds
    // the mark of the last pass that claimed it: a thread that looked at a
    // pass that has since ended finds a mark as new as its own or newer and
    // claims nothing of the next pass.
    bool Claim(size_t b, uint32_t generation)
    {
        if (b >= kClaims)
            return true;
        const uint32_t mark = generation + 1;
        std::atomic<uint32_t>& c = m_claims[b].mark;
        uint32_t v = c.load(std::memory_order_relaxed);
        for (;;) {
            if (int32_t(v - mark) >= 0)
                return false;
            if (c.compare_exchange_weak(v, mark, std::memory_order_acq_rel, std::memory_order_relaxed))
                return true;
        }
    }

    // The next band for worker `index` (-1: the waiting thread). Workers
    // beyond the present limit take none. Taken without a lock: at the start
    // of a pass every worker comes for a band at once, and under the pool's
    // lock they waited for each other most of a short pass's time (on 15
    // threads a pass of 30 empty bands took 53 microseconds that way against
    // 20, one of 30 bands adding up a megapixel 68-85 against 55).
    //
    // A thread first takes the bands of its own place in the pass: with the
    // waiting thread first and the workers after it, the k-th of t threads
    // owns bands k, k + t, k + 2t, ... A pass after the last covers the same
    // rows in the same bands, so each thread mostly reads what it wrote
    // there before, still in its processor's cache: taken in queue order by
    // whichever thread came first, a band's rows came from another
    // processor's cache or from memory, and the megapixel alignments of 7
    // and 9 frames took a tenth longer on 15 threads. Then, its own bands
    // taken, it takes any band left in queue order.
    bool Take(Band& band, int index)
    {
        const int allowed = m_allowed.load(std::memory_order_relaxed);
        if (index >= allowed)
            return false;
        {
            // Where this thread's look at its own bands of the pass goes on.
            thread_local struct {
                uint32_t generation = 0;
                size_t next = 0;
                bool started = false;
            } own;
            const uint64_t queued = m_queued.load(std::memory_order_acquire);
            const uint32_t generation = Generation(queued);
            const size_t n = std::min<size_t>(Index(queued), kClaims);
            const size_t places = size_t(allowed) + 1;
            if (!own.started || own.generation != generation) {
                own.started = true;
                own.generation = generation;
                own.next = size_t(index + 1);
            }
            for (; own.next < n; own.next += places)
                if (Claim(own.next, generation)) {
                    band = m_store.load(std::memory_order_acquire)[own.next];
                    own.next += places;
                    return true;
                }
        }
        uint64_t take = m_take.load(std::memory_order_acquire);
        for (;;) {
            const uint64_t queued = m_queued.load(std::memory_order_acquire);
            // Counts of two passes (the one just ended and the next): none
            // to take here.
            if (Generation(queued) != Generation(take) || Index(take) >= Index(queued))
                return false;
            if (m_take.compare_exchange_weak(take, take + 1, std::memory_order_acq_rel,
                                             std::memory_order_acquire)) {
                // Its owner may have taken it already.
                if (!Claim(Index(take), Generation(take)))
                    continue;
                // The list the band was copied to last; a list it outgrew
                // stays until the pass ends.
                band = m_store.load(std::memory_order_acquire)[Index(take)];
                return true;
            }
        }
    }

    // Whether the pass has bands left to take.
    bool Pending() const
    {
        const uint64_t take = m_take.load(std::memory_order_acquire);
        const uint64_t queued = m_queued.load(std::memory_order_acquire);
        return Generation(queued) == Generation(take) && Index(take) < Index(queued);
    }

    // A generation and a band count (or the next band) in one word: a
    // compare-and-swap on it never mistakes one pass's counts for another's.
    static uint64_t Tagged(uint32_t generation, size_t index) { return (uint64_t(generation) << 32) | uint64_t(index); }
    static uint32_t Generation(uint64_t word) { return uint32_t(word >> 32); }
    static size_t Index(uint64_t word) { return size_t(uint32_t(word)); }

    // Room for `capacity` bands, the ones queued copied over. The list left
    // stays until the pass ends: a thread that took a band may still be
    // reading it there. Called by the queuing thread, under the lock.
    bool Reserve(size_t capacity)
    {
        if (capacity <= m_capacity)
            return true;
        std::unique_ptr<Band[]> room(new (std::nothrow) Band[capacity]);
        if (!room)
            return false;
        std::copy(m_list.get(), m_list.get() + m_size, room.get());
        if (m_list)
            m_retired.push_back(std::move(m_list));
        m_list = std::move(room);
        m_capacity = capacity;
        m_store.store(m_list.get(), std::memory_order_release);
        return true;
    }

    // Appends the bands to the pass's list, which doubles its room as it
    // fills; returns how many it took (the rest find no room: the caller
    // runs them). Called by the queuing thread, under the lock.
    size_t Append(const Band* bands, size_t count)
    {
        size_t room = std::max<size_t>(m_capacity, 256);
        while (room < m_size + count && room <= (size_t(1) << 30))
            room *= 2;
        const size_t fits = Reserve(room) ? std::min(count, m_capacity - m_size) : m_capacity - m_size;
        std::copy(bands, bands + fits, m_list.get() + m_size);
        m_size += fits;
        return fits;
    }

    void Finish()
    {
        if (m_unfinished.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            // Under the lock, so that a waiter between its check and its sleep
            // cannot miss the news.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_done.notify_all();
        }
    }

    // The band times worker threads added up since they started (read by
    // the queuing thread once a pass has finished).
    int64_t WorkersNs() const
    {
        int64_t sum = 0;
        for (const std::unique_ptr<WorkerNs>& w : m_workerNs)
            sum += w->ns.load(std::memory_order_relaxed);
        return sum;
    }

    void Work(int index, WorkerNs& own)
    {
        uint32_t placed = mp_share::PlacementGeneration();
        ProcessorPlan::Get().PlaceWorker(index);
        auto hasWork = [this, index] {
            return m_stop.load(std::memory_order_relaxed) ||
                   (index < m_allowed.load(std::memory_order_relaxed) &&
                    Pending());
        };
        for (;;) {
            Band band;
            if (Take(band, index)) {
                const mp_poll::Working working;
                do {
                    // The machine's share changed since this worker was
                    // placed. Asked before each band it took: a worker that
                    // finished the last band of a pass may take the first of
                    // the next one straight away, and that pass may have
                    // been queued under another placement.
                    const uint32_t now = mp_share::PlacementGeneration();
                    if (now != placed) {
                        placed = now;
                        ProcessorPlan::Get().PlaceWorker(index);
                    }
                    // Its own count, before the band is finished: the
                    // queuing thread adds the counts up once every band is.
                    own.ns.store(own.ns.load(std::memory_order_relaxed) + RunBand(band),
                                 std::memory_order_relaxed);
                    Finish();
                } while (Take(band, index));
                continue;
            }
            if (MP_PollBriefly(hasWork)) {
                if (m_stop.load())
                    return;
                continue;
            }
            std::unique_lock<std::mutex> lock(m_mutex);
            ++m_sleeping;
            m_wake.wait(lock, [this, index] {
                return m_stop.load() || (index < m_allowed.load() && Pending());
            });
            --m_sleeping;
            if (m_stop.load())
                return;
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    // The pass being queued: its bands, their room (the queuing thread's),
    // the lists it outgrew, and the generation of the pass (counted by Wait).
    std::unique_ptr<Band[]> m_list;
    size_t m_capacity = 0, m_size = 0;
    std::vector<std::unique_ptr<Band[]>> m_retired;
    uint32_t m_generation = 0;
    std::atomic<Band*> m_store{nullptr};           // m_list, for the threads taking bands
    alignas(64) std::atomic<uint64_t> m_queued{0};  // generation and bands queued
    alignas(64) std::atomic<uint64_t> m_take{0};    // generation and the first band not taken
    alignas(64) std::atomic<size_t> m_unfinished{0};
    std::atomic<int> m_allowed{0};      // workers that may take bands
    std::atomic<bool> m_stop{false};
    std::vector<std::thread> m_threads;
    int m_sleeping = 0;
    int m_workers = 0;                  // workers of the pass once it is handed out
    std::atomic<bool> m_light{false};   // the pass runs on the queuing thread alone
    std::vector<std::unique_ptr<WorkerNs>> m_workerNs;  // one for each of m_threads
    // Who took the first bands of the pass (see Take), a cache line each:
    // the threads claim their bands side by side.
    static constexpr size_t kClaims = 256;
    struct alignas(64) ClaimSlot {
        std::atomic<uint32_t> mark{0};
    };
    std::unique_ptr<ClaimSlot[]> m_claims{new ClaimSlot[kClaims]};
    // Kept by the queuing thread.
    int64_t m_passNs = 0;           // the pass's band times added up
    int64_t m_workersNsBefore = 0;  // WorkersNs when the pass began
    int m_passBatches = 0;
    int m_passWorkers = 0;  // the workers the pass is cut for
    int64_t m_passStart = 0;
    PassCosts::Shape m_passShape;
    PassCosts m_costs;
    struct {
        std::atomic<int64_t> passes{0}, wallNs{0}, bandNs{0};
    } m_figures;  // added up by the queuing thread, read by anyone
    static constexpr int64_t kLightNs = 1000000;
    static constexpr int64_t kLeastNsPerThread = 2000000;
};

#ifndef NDEBUG
// Pass variables are process-wide: only one thread may queue and wait at a time.
std::atomic<std::thread::id> s_owner{};
#endif

MP_ProbeAlloc s_probeAlloc = nullptr;
MP_ProbeFree s_probeFree = nullptr;
uint64_t s_probeAvailable = 0;

}  // namespace

void CKernelThreads::AddTask(MP_TaskFunc fn, TaskFuncParams p) { AddTasks(fn, &p, 1); }

void CKernelThreads::AddTasks(MP_TaskFunc fn, const TaskFuncParams* params, size_t count, bool handOut)
{
#ifndef NDEBUG
    std::thread::id none{};
    std::thread::id self = std::this_thread::get_id();
    if (!s_owner.compare_exchange_strong(none, self))
        assert(none == self && "two band-scheduling computations at once");
#endif
    thread_local std::vector<Band> batch;
    batch.clear();
    for (size_t i = 0; i < count; ++i)
        batch.push_back(Band{fn, params[i]});
    BandPool::Instance().AddBatch(batch.data(), batch.size(), handOut);
}

void CKernelThreads::WaitTasks()
{
    BandPool::Instance().Wait();
#ifndef NDEBUG
    s_owner.store(std::thread::id{});
#endif
}

void CKernelThreads::WaitTasks(const std::function<void(size_t, size_t)>& afterBand)
{
    BandPool::Instance().Wait(&afterBand);
#ifndef NDEBUG
    s_owner.store(std::thread::id{});
#endif
}

bool CKernelThreads::RunQueuedTask() { return BandPool::Instance().RunOne(); }

size_t CKernelThreads::FutureCount() { return BandPool::Instance().Count(); }
size_t CKernelThreads::FutureCapacity() { return BandPool::Instance().Capacity(); }
CKernelThreads::PassFigures CKernelThreads::Figures() { return BandPool::Instance().Figures(); }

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

namespace {
// The bands of one pass, queued together (C_AddTasks).
std::vector<TaskFuncParams>& passBands()
{
    thread_local std::vector<TaskFuncParams> bands;
    bands.clear();
    return bands;
}
}  // namespace

void C_AddTasks(MP_TaskFunc fn, const std::vector<TaskFuncParams>& bands)
{
    if (MP_UI_GetIsCalculatingCancelRequest() != 0)
        return;
    CKernelThreads::AddTasks(fn, bands.data(), bands.size());
}

namespace {
// The plain plan's n bands over [0, h).
std::vector<TaskFuncParams>& plainBands(TaskFuncParams tp, int h)
{
    const int n = MP_UI_GetIdealThreadCount();
    std::vector<TaskFuncParams>& bands = passBands();
    int start = 0;
    for (int i = 1; i <= n; ++i) {
        int end = MP_BandPlainEnd(i, n, h);
        tp.first = start;
        tp.end = end;
        tp.index = i - 1;
        tp.count = n;
        bands.push_back(tp);
        start = end;
    }
    return bands;
}
}  // namespace

void MP_RunPlainPass(MP_TaskFunc fn, TaskFuncParams tp, int h)
{
    C_AddTasks(fn, plainBands(tp, h));
    C_WaitTasks();
}

void MP_RunTablePass(MP_TaskFunc fn, TaskFuncParams tp, int N)
{
    MP_RunPlainPass(fn, tp, N);
}

void MP_RunWholeTablePass(MP_TaskFunc fn, TaskFuncParams tp, int N)
{
    const std::vector<TaskFuncParams>& bands = plainBands(tp, N);
    CKernelThreads::AddTasks(fn, bands.data(), bands.size());
    CKernelThreads::WaitTasks();
}

void MP_RunRangePass(MP_TaskFunc fn, TaskFuncParams tp, int r0, int r1, int count)
{
    const int n = count > 0 ? count : MP_UI_GetIdealThreadCount();
    std::vector<TaskFuncParams>& bands = passBands();
    int start = r0;
    for (int i = 1; i <= n; ++i) {
        int end = MP_BandRangeEnd(i, n, r0, r1);
        if (end > start) {
            tp.first = start;
            tp.end = end;
            tp.index = i - 1;
            tp.count = n;
            bands.push_back(tp);
            start = end;
        }
    }
    C_AddTasks(fn, bands);
    C_WaitTasks();
}

void MP_RunGroupedPass(MP_TaskFunc fn, TaskFuncParams tp, int h, int reportInterval, int rowsPerBand)
{
    const int n = MP_UI_GetIdealThreadCount();
    const int G = MP_BandGroupCount(h, n, rowsPerBand);
    int start = 0;
    for (int g = 0; g < G; ++g) {
        std::vector<TaskFuncParams>& bands = passBands();
        for (int j = 1; j <= n; ++j) {
            int end = MP_BandGroupedEnd(g, G, j, n, h);
            if (end > start) {
                tp.first = start;
                tp.end = end;
                tp.index = g * n + j - 1;
                tp.count = G * n;
                bands.push_back(tp);
                start = end;
            }
        }
        C_AddTasks(fn, bands);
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
            std::vector<TaskFuncParams>& bands = passBands();
            for (int j = 0; j < n; ++j) {
                tp.xFirst = x0 + j;
                tp.xEnd = x1;
                tp.first = 0;
                tp.end = h;
                tp.index = j;
                tp.count = n;
                bands.push_back(tp);
            }
            C_AddTasks(fn, bands);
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
