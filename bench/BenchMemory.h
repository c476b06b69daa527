// The process's resident memory as /proc/self/status reports it, and the
// reset of its peak, for the benchmarks' memory counters.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace benchmemory {

// A memory line of /proc/self/status ("VmHWM:", "VmRSS:") in megabytes;
// -1 when it cannot be read.
inline double ResidentMB(const char* key)
{
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return -1.0;
    char line[256];
    double kb = -1.0;
    const size_t n = std::strlen(key);
    while (std::fgets(line, sizeof(line), f))
        if (std::strncmp(line, key, n) == 0) kb = std::atof(line + n);
    std::fclose(f);
    return kb / 1024.0;
}

// Sets the peak (VmHWM) back to the present resident size.
inline void ResetPeakResident()
{
    if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

}  // namespace benchmemory
