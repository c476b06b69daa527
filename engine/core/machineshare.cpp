#include "core/machineshare.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>

#if defined(__linux__)
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace mp_share {
namespace {

std::atomic<int> s_placement{int(Placement::Adaptive)};
std::atomic<bool> s_othersBusy{false};
std::atomic<bool> s_shared{false};
std::atomic<int> s_sharing{int(Sharing::Measured)};
std::atomic<uint32_t> s_generation{0};
std::atomic<bool> s_withheld{false};
std::atomic<int> s_stealing{int(Stealing::Measured)};
std::atomic<int64_t> s_nextSampleUs{0};
std::mutex s_sampleMutex;

struct Sample {
    uint64_t busyJiffies = 0;
    uint64_t stealJiffies = 0;
    uint64_t ownMicros = 0;
    uint64_t wallMicros = 0;
    bool valid = false;
};
Sample s_last;

// The samples since HostWithholds last could tell (see MaybeSample).
struct StealWindow {
    uint64_t stolen = 0, given = 0, own = 0, wall = 0;
};
StealWindow s_window;

int64_t NowMicros()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

#if defined(__linux__)
// The machine's busy time from the first line of /proc/stat: everything but
// idle, I/O wait and the time the host withheld (steal), in clock ticks; and
// that withheld time.
bool ReadBusyJiffies(uint64_t& busy, uint64_t& steal)
{
    FILE* f = std::fopen("/proc/stat", "r");
    if (!f)
        return false;
    unsigned long long v[10] = {};
    const int n = std::fscanf(f, "cpu %llu %llu %llu %llu %llu %llu %llu %llu %llu %llu", &v[0], &v[1], &v[2],
                              &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9]);
    std::fclose(f);
    if (n < 4)
        return false;
    // user nice system idle iowait irq softirq steal (guest times are in user)
    busy = v[0] + v[1] + v[2] + v[5] + v[6];
    steal = n >= 8 ? v[7] : 0;
    return true;
}

uint64_t OwnMicros()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    auto us = [](const timeval& t) { return uint64_t(t.tv_sec) * 1000000u + uint64_t(t.tv_usec); };
    return us(u.ru_utime) + us(u.ru_stime);
}
#endif

void SetOthersBusy(bool busy)
{
    if (s_othersBusy.exchange(busy, std::memory_order_relaxed) != busy)
        s_generation.fetch_add(1, std::memory_order_release);
}

// Takes a new sample when the last one is old enough; one thread at a time,
// the others keep the answer they have.
void MaybeSample()
{
    const int64_t now = NowMicros();
    if (now < s_nextSampleUs.load(std::memory_order_relaxed))
        return;
    std::unique_lock<std::mutex> lock(s_sampleMutex, std::try_to_lock);
    if (!lock.owns_lock())
        return;
    s_nextSampleUs.store(now + int64_t(kSampleMs) * 1000, std::memory_order_relaxed);
#if defined(__linux__)
    Sample s;
    s.wallMicros = uint64_t(now);
    s.ownMicros = OwnMicros();
    if (!ReadBusyJiffies(s.busyJiffies, s.stealJiffies))
        return;
    s.valid = true;
    if (s_last.valid && s.wallMicros > s_last.wallMicros && s.busyJiffies >= s_last.busyJiffies) {
        const double others =
            OthersProcessors(s.busyJiffies - s_last.busyJiffies,
                             s.ownMicros >= s_last.ownMicros ? s.ownMicros - s_last.ownMicros : 0,
                             s.wallMicros - s_last.wallMicros, sysconf(_SC_CLK_TCK));
        SetOthersBusy(others >= kBusyProcessors);
        const long processors = sysconf(_SC_NPROCESSORS_ONLN);
        s_shared.store(processors > 1 && others >= 0.5 * double(processors), std::memory_order_relaxed);
        if (s.stealJiffies >= s_last.stealJiffies) {
            // The samples add up until they count enough ticks to tell a
            // tenth (see kTicksToTell): a sample of a process that keeps one
            // or two threads busy counts a dozen or two, where a tick or two
            // withheld by chance read as a tenth, and the band pool then ran
            // every pass on two threads - the 9-frame alignment took four
            // times as long on 15 processors while the host withheld about
            // half a percent of their time.
            s_window.stolen += s.stealJiffies - s_last.stealJiffies;
            s_window.given += s.busyJiffies - s_last.busyJiffies;
            s_window.own += s.ownMicros >= s_last.ownMicros ? s.ownMicros - s_last.ownMicros : 0;
            s_window.wall += s.wallMicros - s_last.wallMicros;
            s_withheld.store(HostWithholdsAfter(s_withheld.load(std::memory_order_relaxed), s_window.stolen,
                                                s_window.given, s_window.own, s_window.wall),
                             std::memory_order_relaxed);
            if (s_window.stolen + s_window.given >= kTicksToTell)
                s_window = StealWindow{};
        }
    }
    s_last = s;
#endif
}

// A yes-or-no answer fixed for tests and benchmarks (1 yes, 2 no: the
// enums' values) or, with 0, the last sample's.
static_assert(int(Sharing::Shared) == 1 && int(Sharing::Alone) == 2 && int(Stealing::Withheld) == 1 &&
              int(Stealing::Given) == 2);
bool FixedOrSampled(int fixed, const std::atomic<bool>& sampled)
{
    if (fixed != 0)
        return fixed == 1;
    MaybeSample();
    return sampled.load(std::memory_order_relaxed);
}

}  // namespace

double OthersProcessors(uint64_t busyJiffiesDelta, uint64_t ownMicrosDelta, uint64_t wallMicrosDelta,
                        long jiffiesPerSecond)
{
    if (wallMicrosDelta == 0 || jiffiesPerSecond <= 0)
        return 0.0;
    const double busyMicros = double(busyJiffiesDelta) * 1e6 / double(jiffiesPerSecond);
    const double others = (busyMicros - double(ownMicrosDelta)) / double(wallMicrosDelta);
    return others > 0.0 ? others : 0.0;
}

bool HostWithholdsAfter(bool before, uint64_t stolenJiffies, uint64_t givenJiffies, uint64_t ownMicros,
                        uint64_t wallMicros)
{
    if (wallMicros == 0 || stolenJiffies + givenJiffies < kTicksToTell || ownMicros < wallMicros)
        return before;
    return double(stolenJiffies) >= kWithheldShare * double(stolenJiffies + givenJiffies);
}

bool HostWithholds() { return FixedOrSampled(int(GetStealing()), s_withheld); }

void SetStealing(Stealing stealing) { s_stealing.store(int(stealing), std::memory_order_relaxed); }

Stealing GetStealing() { return Stealing(s_stealing.load(std::memory_order_relaxed)); }

void SetPlacement(Placement placement)
{
    if (s_placement.exchange(int(placement)) != int(placement))
        s_generation.fetch_add(1, std::memory_order_release);
}

Placement GetPlacement() { return Placement(s_placement.load(std::memory_order_relaxed)); }

bool KeepWorkers()
{
    switch (GetPlacement()) {
    case Placement::Kept:
        return true;
    case Placement::Free:
        return false;
    case Placement::Adaptive:
        break;
    }
    MaybeSample();
    return !s_othersBusy.load(std::memory_order_relaxed);
}

bool MachineShared() { return FixedOrSampled(int(GetSharing()), s_shared); }

void SetSharing(Sharing sharing) { s_sharing.store(int(sharing), std::memory_order_relaxed); }

Sharing GetSharing() { return Sharing(s_sharing.load(std::memory_order_relaxed)); }

uint32_t PlacementGeneration() { return s_generation.load(std::memory_order_acquire); }

}  // namespace mp_share
