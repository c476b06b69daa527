// The geometry effects whose stripes are queued at once finish on a machine
// with one processor: with a pool maximum of 1 (no band worker, only the
// calling thread) and in a process kept to one processor (taskset -c 0),
// with the same picture as with eight threads.
#include <gtest/gtest.h>

#include <QThreadPool>

#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "effects/geometry/MP_geometry_drivers.h"
#include "core/MP_settings.h"

extern char** environ;

namespace {

struct PipelinedKernel {
    const char* name;
    MP_KernelDriver driver;
};

const PipelinedKernel kKernels[] = {
    {"WaveDistort", MP_calcPixelWaveDistort},   {"ChromaticMove", MP_calcPixelChromaticMove},
    {"Perspective", MP_calcPixelPerspective},   {"HorMirror", MP_calcPixelHorMirror},
    {"VerMirror", MP_calcPixelVerMirror},       {"Reflection", MP_calcPixelReflection},
    {"LensCorrection", MP_calcPixelLensCorrection}, {"Airbag", MP_calcPixelAirbag},
};

// Sizes of the report: the fuzzer's smallest case and a picture cut into
// several stripes.
struct Size {
    int w, h;
};
const Size kSizes[] = {{23, 1}, {600, 400}};

uint64_t digest(const std::vector<uint16_t>& image)
{
    uint64_t h = 1469598103934665603ull;
    for (uint16_t v : image) {
        h = (h ^ (v & 0xFF)) * 1099511628211ull;
        h = (h ^ (v >> 8)) * 1099511628211ull;
    }
    return h;
}

// Every kernel on every size at both engine thread settings: a line
// "name w h threads digest" each.
std::map<std::string, uint64_t> runAll()
{
    std::map<std::string, uint64_t> out;
    for (int threads : {1, 8}) {
        ThreadCountScope scope(threads);
        for (const Size& s : kSizes) {
            const std::vector<uint16_t> src = fixtures::texturedRGB(s.w, s.h, 7);
            for (const PipelinedKernel& k : kKernels) {
                MP_Params p = fixtures::neutralParams(s.w, s.h);
                for (int row = 0; row < 4; ++row)
                    for (int col = 0; col < 4; ++col)
                        p.p[row][col] = 0.2f + 0.15f * float(col) + 0.05f * float(row);
                std::vector<uint16_t> source = src, destination(src.size(), 0);
                const int result = k.driver(unsigned(s.w), unsigned(s.h), source.data(), destination.data(), 6, 6, &p);
                char key[96];
                std::snprintf(key, sizeof key, "%s %d %d %d", k.name, s.w, s.h, threads);
                out[key] = result == 0 ? digest(destination) : 0;
            }
        }
    }
    return out;
}

// The global pool's maximum for a test's span (it limits the band threads).
struct PoolMaxScope {
    explicit PoolMaxScope(int n) : saved(QThreadPool::globalInstance()->maxThreadCount())
    {
        QThreadPool::globalInstance()->setMaxThreadCount(n);
    }
    ~PoolMaxScope() { QThreadPool::globalInstance()->setMaxThreadCount(saved); }
    int saved;
};

class GeometryOneProcessor : public EngineTest {};

TEST_F(GeometryOneProcessor, PoolMaximumOfOneGivesThePictureOfEightThreads)
{
    std::map<std::string, uint64_t> eight, one;
    {
        PoolMaxScope pool(8);
        eight = runAll();
    }
    {
        PoolMaxScope pool(1);
        one = runAll();
    }
    ASSERT_EQ(eight.size(), std::size(kKernels) * std::size(kSizes) * 2);
    for (const auto& [key, value] : eight) {
        EXPECT_NE(value, 0u) << key;
        EXPECT_EQ(one[key], value) << key;
    }
}

// Run by the next test in a process kept to processor 0: prints the digests.
TEST_F(GeometryOneProcessor, DISABLED_PrintDigestsOnOneProcessor)
{
    cpu_set_t set;
    CPU_ZERO(&set);
    ASSERT_EQ(sched_getaffinity(0, sizeof set, &set), 0);
    ASSERT_EQ(CPU_COUNT(&set), 1);
    ASSERT_EQ(QThreadPool::globalInstance()->maxThreadCount(), 1);
    for (const auto& [key, value] : runAll())
        std::printf("digest %s %llu\n", key.c_str(), (unsigned long long)value);
    std::fflush(stdout);
}

// Starts this test program under "taskset -c 0" for the test above and
// collects what it prints; empty when it did not end by itself within
// `seconds` (it is then killed).
std::string runOnProcessorZero(int seconds, int* status)
{
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0)
        return {};
    self[n] = 0;
    std::string filter = "--gtest_filter=GeometryOneProcessor.DISABLED_PrintDigestsOnOneProcessor";
    std::string disabled = "--gtest_also_run_disabled_tests";
    char taskset[] = "taskset", c[] = "-c", zero[] = "0";
    char* argv[] = {taskset, c, zero, self, filter.data(), disabled.data(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "taskset", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        return {};
    }
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    bool ended = false;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        pollfd pfd{fds[0], POLLIN, 0};
        if (poll(&pfd, 1, int(left.count())) <= 0)
            break;
        char buffer[4096];
        const ssize_t got = read(fds[0], buffer, sizeof buffer);
        if (got <= 0) {
            ended = true;
            break;
        }
        text.append(buffer, size_t(got));
    }
    close(fds[0]);
    if (!ended)
        kill(pid, SIGKILL);
    waitpid(pid, status, 0);
    return ended ? text : std::string();
}

TEST_F(GeometryOneProcessor, FinishOnOneProcessorWithThePictureOfEightThreads)
{
    std::map<std::string, uint64_t> eight;
    {
        PoolMaxScope pool(8);
        eight = runAll();
    }
    int status = 0;
    // A hang shows as a child that never ends; generous for a loaded machine.
    const std::string text = runOnProcessorZero(300, &status);
    ASSERT_FALSE(text.empty()) << "the run on one processor did not finish";
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << text;
    std::map<std::string, uint64_t> one;
    size_t at = 0;
    while ((at = text.find("digest ", at)) != std::string::npos) {
        char name[64] = {};
        int w = 0, h = 0, threads = 0;
        unsigned long long value = 0;
        if (std::sscanf(text.c_str() + at, "digest %63s %d %d %d %llu", name, &w, &h, &threads, &value) == 5) {
            char key[96];
            std::snprintf(key, sizeof key, "%s %d %d %d", name, w, h, threads);
            one[key] = value;
        }
        at += 7;
    }
    ASSERT_EQ(one.size(), eight.size()) << text;
    for (const auto& [key, value] : eight)
        EXPECT_EQ(one[key], value) << key;
}

}  // namespace
