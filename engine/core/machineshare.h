// Whether other processes are using the machine's processors, and where the
// band workers run. By default each worker keeps to a processor of its own
// while no other program is busy: a guest's scheduler otherwise leaves two
// band threads on one processor. While other programs are busy the workers
// are free: a kept worker on a processor another program occupies waits for
// its turn there while its band holds up the whole pass, even with other
// processors free. Measured on an 8-processor machine shared with other
// builds (load 11-21), this placement re-rendered the five-effect preview
// (BM_PreviewChain) 1.0-1.3 times as fast as always kept workers, and merged
// a series with 0, 4 and 6 more processors spun (BM_SeriesHDRContended)
// 1.0-1.9 times as fast (0.8 times with 2), while kept workers had a round
// with eight threads slower than one. The two fixed placements stay
// selectable so that the benchmarks can compare them.
#pragma once

#include <cstdint>

namespace mp_share {

// How the band workers are placed.
enum class Placement : int {
    Adaptive = 0,  // kept while no other process is busy, free while one is (default)
    Kept = 1,      // always kept to one processor each
    Free = 2,      // never kept: the system's scheduler places them
};

void SetPlacement(Placement placement);
Placement GetPlacement();

// Samples the machine's processor time at most every kSampleMs and returns
// whether the band workers should be kept to processors now. Cheap between
// samples (two atomic loads).
bool KeepWorkers();

// Whether other processes kept at least half of the machine's processors
// busy at the last sample (taken as KeepWorkers takes it). The band pool then
// runs passes too small to share on the queuing thread alone.
bool MachineShared();

// What MachineShared answers: measured (default), or fixed so that tests and
// benchmarks can compare the two.
enum class Sharing : int { Measured = 0, Shared = 1, Alone = 2 };
void SetSharing(Sharing sharing);
Sharing GetSharing();

// A change counter of KeepWorkers()'s answer, so that workers re-place
// themselves only when it changed.
uint32_t PlacementGeneration();

// The share of processors other processes used between two samples of
// /proc/stat's total and this process's own time: (busy - own) / wall, in
// processors. Exposed for the tests.
double OthersProcessors(uint64_t busyJiffiesDelta, uint64_t ownMicrosDelta, uint64_t wallMicrosDelta,
                        long jiffiesPerSecond);

// Whether the host of a virtual machine withholds a good share of the time
// this process's threads want: a guest may show more processors than its
// host runs at once, and the host then stops ("steals" from) processors in
// the middle of their work. A pass cut for every processor waits at its end
// for the band whose processor was stopped, for a whole host time slice,
// however short the pass. Sampled as KeepWorkers samples, from /proc/stat's
// steal time; a sample in which this process kept less than a processor's
// worth busy says nothing of its own threads and keeps the last answer.
bool HostWithholds();

// What HostWithholds answers: measured (default), or fixed so that tests and
// benchmarks can compare.
enum class Stealing : int { Measured = 0, Withheld = 1, Given = 2 };
void SetStealing(Stealing stealing);
Stealing GetStealing();

// The answer after a sample (pure, for the tests): before the last answer,
// stolen and given the machine's withheld and given processor time over the
// sample (clock ticks), own this process's processor time over wall (micros).
// A sample counting fewer than kTicksToTell ticks keeps the last answer.
bool HostWithholdsAfter(bool before, uint64_t stolenJiffies, uint64_t givenJiffies, uint64_t ownMicros,
                        uint64_t wallMicros);
// The share of the time wanted that the host may withhold before it counts.
inline constexpr double kWithheldShare = 0.10;
// The ticks (withheld and given) a sample must count before it tells: a
// tenth of fewer is a tick or two, which the clock's rounding alone makes.
// Samples that count fewer add up until they reach it.
inline constexpr uint64_t kTicksToTell = 100;

inline constexpr int kSampleMs = 100;
// Other processes counted as busy from this many processors on.
inline constexpr double kBusyProcessors = 0.5;

}  // namespace mp_share
