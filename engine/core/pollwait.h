// Short polling before a thread goes to sleep. On a virtual machine an idle
// processor is halted, and a thread woken on it may wait milliseconds before
// it runs again: passes of a few milliseconds that follow each other would
// then start with most of their bands waiting. A thread that will be needed
// again within a moment therefore polls for its next piece of work for a
// short while before it blocks, as OpenMP runtimes do. A poller hands its
// processor to any other program that wants it, so polling on a shared
// machine costs the others next to nothing.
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

// Hands the processor to another thread that wants it, of this process or
// another; returns at once when none does. A poller on a shared machine
// would otherwise hold a processor another program is waiting for, and
// slow that program for nothing.
void YieldToOthers();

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
            mp_poll::YieldToOthers();
        }
    }
    mp_poll::LeavePolling();
    return held;
}
