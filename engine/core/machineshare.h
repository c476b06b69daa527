// Whether other processes are using the machine's processors, and where the
// band workers run. Keeping each worker to a processor of its own is the
// default: a guest's scheduler otherwise leaves two band threads on one
// processor. Beside other busy programs one might expect free workers to do
// better, since a kept worker on a processor another process occupies gets
// half of it; the contended merge benchmark (BM_SeriesHDRContended) measured
// the opposite on this engine's merge, with 2, 4 and 6 processors busy
// elsewhere kept workers kept the most throughput. The two other placements
// stay selectable so that the benchmark can compare them on other machines.
#pragma once

#include <cstdint>

namespace mp_share {

// How the band workers are placed.
enum class Placement : int {
    Adaptive = 0,  // kept while no other process is busy; no polling beside busy ones
    Kept = 1,      // always kept to one processor each (default)
    Free = 2,      // never kept: the system's scheduler places them
};

void SetPlacement(Placement placement);
Placement GetPlacement();

// Samples the machine's processor time at most every kSampleMs and returns
// whether the band workers should be kept to processors now. Cheap between
// samples (two atomic loads).
bool KeepWorkers();

// Whether, at the last sample, other processes kept at least half a
// processor busy (adaptive placement only). Threads do not poll while this
// holds: a poller would take processor time another process wants.
bool OthersBusy();

// A change counter of KeepWorkers()'s answer, so that workers re-place
// themselves only when it changed.
uint32_t PlacementGeneration();

// The share of processors other processes used between two samples of
// /proc/stat's total and this process's own time: (busy - own) / wall, in
// processors. Exposed for the tests.
double OthersProcessors(uint64_t busyJiffiesDelta, uint64_t ownMicrosDelta, uint64_t wallMicrosDelta,
                        long jiffiesPerSecond);

inline constexpr int kSampleMs = 100;
// Other processes counted as busy from this many processors on.
inline constexpr double kBusyProcessors = 0.5;

}  // namespace mp_share
