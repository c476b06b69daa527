/*
 * Loads the machine with up to k extra processes: the constructor starts this same executable
 * again with a variable set that traps it in an endless loop during static initialisation, and the
 * destructor kills them.
 */
#include "BenchSpinners.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>

namespace {

const bool s_spinner = [] {
    if (std::getenv("HDRQ_BENCH_SPINNER"))
        for (volatile unsigned long spin = 0;; spin = spin + 1) {
        }
    return false;
}();

}  // namespace

Spinners::Spinners(int k)
{
    char name[] = "hdrq_bench_spinner";
    char* argv[] = {name, nullptr};
    char spinner[] = "HDRQ_BENCH_SPINNER=1";
    char* envp[] = {spinner, nullptr};
    for (int i = 0; i < k; ++i) {
        pid_t pid = 0;
        if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv, envp) == 0)
            m_pids.push_back(pid);
    }
    // Let the machine's sampler see them before the work starts.
    std::this_thread::sleep_for(std::chrono::milliseconds(k > 0 ? 300 : 0));
}

Spinners::~Spinners()
{
    for (pid_t pid : m_pids)
        kill(pid, SIGKILL);
    // All are killed first, then reaped, so none stays behind as a zombie.
    for (pid_t pid : m_pids)
        waitpid(pid, nullptr, 0);
}
