// What a benchmark reports about its own process: peak resident memory,
// processor time and wall time.
#pragma once

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

namespace benchproc {

// The process's peak resident memory (VmHWM) in MiB; it only grows, so run
// one benchmark per process for a clean figure.
inline double PeakResidentMB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtod(line.c_str() + 6, nullptr) / 1024.0;  // kB
    return -1.0;
}

// Processor time of every thread of the process, in seconds.
inline double ProcessSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Monotonic wall time in seconds.
inline double WallSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

}  // namespace benchproc
