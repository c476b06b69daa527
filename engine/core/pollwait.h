// Short polling before a thread goes to sleep. On a virtual machine an idle
// processor is halted, and a thread woken on it may wait milliseconds before
// it runs again: passes of a few milliseconds that follow each other would
// then start with most of their bands waiting. A thread that will be needed
// again within a moment therefore polls for its next piece of work for a
// short while before it blocks, as OpenMP runtimes do. A poller keeps its
// processor for that short while even when another program wants it: handing
// it over (sched_yield) gave the neighbour the rest of a scheduler slice,
// some milliseconds, and the next pass then waited for this thread; beside
// eight busy threads the five-effect preview took 69-86 ms that way against
// 49-60 ms without. The poll stays short and gives way to this process's own
// work (Crowded), so the others lose at most that half millisecond.
#pragma once

#include <atomic>
#include <chrono>
#include <vector>

#include "core/machineshare.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace mp_poll {

// How long a thread polls before it blocks.
inline constexpr std::chrono::microseconds kPollTime{500};

// The processors the process may run on, as they were when it started.
const std::vector<int>& ProcessProcessors();

// Takes a polling place if threads that work or poll are fewer than the
// processors: a polling thread beside as many working ones as there are
// processors would only take processor time from them.
bool EnterPolling();
void LeavePolling();
// Whether a polling thread should give up its place because work has
// crowded the processors since it began.
bool Crowded();

// Marks its thread as working (running a band or a job) while it lives.
class Working {
public:
    Working();
    ~Working();
    Working(const Working&) = delete;
    Working& operator=(const Working&) = delete;
};

inline void Pause()
{
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#endif
}

}  // namespace mp_poll

// Polls ready() for up to mp_poll::kPollTime; true as soon as it holds. Where
// every polling place is taken it looks once.
template <class Ready>
bool MP_PollBriefly(Ready&& ready)
{
    if (ready())
        return true;
    if (!mp_poll::EnterPolling())
        return false;
    const auto until = std::chrono::steady_clock::now() + mp_poll::kPollTime;
    bool held = false;
    for (unsigned i = 1;; ++i) {
        if (ready()) {
            held = true;
            break;
        }
        mp_poll::Pause();
        if ((i & 63u) == 0) {
            if (mp_poll::Crowded() || std::chrono::steady_clock::now() >= until)
                break;
        }
    }
    mp_poll::LeavePolling();
    return held;
}
