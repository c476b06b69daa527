// The arguments a benchmark hands the application it makes for its windows
// and docks. Qt keeps a reference to them for the application's life, so they
// live as long as the process; without a platform chosen by the caller the
// windows are drawn offscreen.
#pragma once

#include <cstdlib>

struct SBenchArgs {
    int argc = 1;
    char name[11] = "hdrq_bench";
    char* argv[2] = {name, nullptr};
};

inline SBenchArgs& BenchAppArgs()
{
    static SBenchArgs args;
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    return args;
}
