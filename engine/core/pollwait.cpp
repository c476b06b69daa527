#include "core/pollwait.h"

#include <algorithm>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#endif

namespace mp_poll {
namespace {
std::atomic<int> s_polling{0};
std::atomic<int> s_working{0};

// Read while the process starts, before any thread has been kept to one
// processor (a thread's set is inherited by the threads it starts).
std::vector<int> ReadProcessors()
{
    std::vector<int> cpus;
#if defined(__linux__)
    // The processors this process may run on (a container may have fewer than the machine).
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0)
        for (int c = 0; c < CPU_SETSIZE; ++c)
            if (CPU_ISSET(c, &set))
                cpus.push_back(c);
#endif
    if (cpus.empty()) {
        const unsigned n = std::thread::hardware_concurrency();
        for (unsigned c = 0; c < std::max(1u, n); ++c)
            cpus.push_back(int(c));
    }
    return cpus;
}

int PollingPlaces() { return int(ProcessProcessors().size()); }
}  // namespace

const std::vector<int>& ProcessProcessors()
{
    static const std::vector<int> processors = ReadProcessors();
    return processors;
}

namespace {
// Read at start-up, on the thread that starts the process.
const bool s_processorsRead = !ProcessProcessors().empty();
}  // namespace

bool EnterPolling()
{
    int now = s_polling.load(std::memory_order_relaxed);
    while (now + s_working.load(std::memory_order_relaxed) < PollingPlaces())
        if (s_polling.compare_exchange_weak(now, now + 1, std::memory_order_relaxed))
            return true;
    return false;
}

void LeavePolling() { s_polling.fetch_sub(1, std::memory_order_relaxed); }

bool Crowded()
{
    return s_polling.load(std::memory_order_relaxed) + s_working.load(std::memory_order_relaxed) > PollingPlaces();
}

Working::Working() { s_working.fetch_add(1, std::memory_order_relaxed); }
Working::~Working() { s_working.fetch_sub(1, std::memory_order_relaxed); }

}  // namespace mp_poll
