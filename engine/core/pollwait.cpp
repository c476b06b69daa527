#include "core/pollwait.h"

#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

namespace mp_poll {
namespace {
std::atomic<int> s_polling{0};
std::atomic<int> s_working{0};

int PollingPlaces()
{
    static const int places = [] {
#if defined(__linux__)
        // The processors this process may run on (a container may have fewer than the machine).
        cpu_set_t set;
        CPU_ZERO(&set);
        if (sched_getaffinity(0, sizeof(set), &set) == 0 && CPU_COUNT(&set) > 0)
            return CPU_COUNT(&set);
#endif
        const unsigned n = std::thread::hardware_concurrency();
        return n == 0 ? 1 : int(n);
    }();
    return places;
}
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
