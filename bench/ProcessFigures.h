// What a benchmark reports about its own process: peak resident memory,
// processor time and wall time.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sys/resource.h>
#include <iterator>
#include <string>
#include <unistd.h>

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

// Page faults the process took without reading a disk (fresh memory
// touched for the first time), every thread's.
inline double MinorFaults()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_minflt);
}

// Monotonic wall time in seconds.
inline double WallSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Runs f with standard output (a series' log and timing lines) sent to a
// scratch file and returns what it printed.
template <typename F>
std::string CapturedStdout(F&& f)
{
    std::fflush(stdout);
    char name[] = "/tmp/hdrq_bench_stdoutXXXXXX";
    const int fd = mkstemp(name);
    const int saved = dup(1);
    dup2(fd, 1);
    f();
    std::fflush(stdout);
    dup2(saved, 1);
    close(saved);
    std::ifstream in(name);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    close(fd);
    std::remove(name);
    return text;
}

}  // namespace benchproc
