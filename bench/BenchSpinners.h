// Other programs keeping processors busy beside a benchmark: k processes,
// each spinning one processor, for the life of the object. A spinner is the
// benchmark program started again with HDRQ_BENCH_SPINNER set: it spins
// before main and never returns (bench_spinners.cpp). A fork of the running
// benchmark would share its pages copy-on-write, and the measured work's
// writes would then copy pages instead of measuring contention.
#pragma once

#include <sys/types.h>

#include <vector>

class Spinners {
public:
    explicit Spinners(int k);
    ~Spinners();
    Spinners(const Spinners&) = delete;
    Spinners& operator=(const Spinners&) = delete;

private:
    std::vector<pid_t> m_pids;
};
