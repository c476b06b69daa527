// Throughput of the engine's offered operations in megapixels per second:
// structure detection, dark-frame repair (window 1 and 3), flat-field
// division, channel conversions and HSL blend, for a 1 and a 24 megapixel
// picture on one thread and on all; and the super-resolution doubling of a
// 1 megapixel picture per search type and anti-alias setting, with the
// process's peak resident memory.
#include <benchmark/benchmark.h>

#include <QThread>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "blocks/MP_calc_calibrate.h"
#include "blocks/MP_calc_channels.h"
#include "blocks/MP_calc_structure.h"
#include "blocks/MP_superresolution.h"
#include "core/MP_calc.h"

namespace {

struct Size {
    int w, h;
};

// Only 24 selects the large picture; any other number gives 1200 x 834, which is 1,000,800 pixels.
Size sizeFor(int megapixels) { return megapixels == 24 ? Size{6000, 4000} : Size{1200, 834}; }

// Fills the picture with repeatable noise, so runs can be compared. A sample depends on index plus
// seed alone, hence seed 2 gives the picture of seed 1 moved on by one sample.
std::vector<uint16_t> picture(const Size& s, uint32_t seed)
{
    std::vector<uint16_t> p((size_t)s.w * s.h * 3);
    // The cast keeps the low 16 bits after the shift. For i = 0 and seed 1 the product shifted by
    // 9 is 5184444, which leaves 7100.
    for (size_t i = 0; i < p.size(); ++i)
        p[i] = (uint16_t)(((i + seed) * 2654435761u) >> 9);
    return p;
}

// The calibrations print a trace line per call: silenced while timing.
struct QuietStdout {
    // Works on descriptor 1 itself, so output written by the engine's code is caught as well. Text
    // already buffered is flushed first, or it would end up in /dev/null.
    QuietStdout()
    {
        std::fflush(stdout);
        // Keeps the real output open under another number until the destructor restores it.
        saved = dup(1);
        const int null = open("/dev/null", O_WRONLY);
        // Descriptor 1 now refers to /dev/null on its own, so the extra descriptor can be closed.
        dup2(null, 1);
        close(null);
    }
    // The flush has to come before the restore: trace lines still in the buffer go to /dev/null
    // instead of appearing among the results.
    ~QuietStdout()
    {
        std::fflush(stdout);
        dup2(saved, 1);
        close(saved);
    }
    int saved;
};

// Expects the thread count as the second argument, with 0 for all cores. BM_SuperResolution uses
// that position for its alias setting and so doesn't call this.
int threadsOf(const benchmark::State& state)
{
    return state.range(1) > 0 ? (int)state.range(1) : QThread::idealThreadCount();
}

void rate(benchmark::State& state, const Size& s, int threads)
{
    state.counters["threads"] = threads;
    // Megapixels of one iteration, which the library multiplies by the iterations and divides by
    // the time: 24 megapixels in 0.5 s read 48.
    state.counters["MP/s"] = benchmark::Counter((double)s.w * s.h * 1e-6, benchmark::Counter::kIsIterationInvariantRate);
}

// Shared frame of the size and thread benchmarks. The body must run the state loop itself; buffers
// it makes before the loop stay out of the timing, and the counters are added once it returns.
template <typename F>
void runOn(benchmark::State& state, F body)
{
    const Size s = sizeFor((int)state.range(0));
    const int threads = threadsOf(state);
    MP_UI_SetIdealThreadCount(threads);
    body(state, s);
    rate(state, s, threads);
}

void BM_StructureDetection(benchmark::State& state)
{
    runOn(state, [](benchmark::State& st, const Size& s) {
        const std::vector<uint16_t> src = picture(s, 1);
        // One value per pixel in each of the four maps, not one per channel.
        std::vector<int16_t> m1((size_t)s.w * s.h), m2(m1.size()), m3(m1.size()), m4(m1.size());
        for (auto _ : st)
            MP_calcStructureDetection(1, src.data(), nullptr, s.w, s.h, m1.data(), m2.data(), m3.data(), m4.data(),
                                      0.3f);
    });
}

void BM_DarkFrame(benchmark::State& state)
{
    runOn(state, [&](benchmark::State& st, const Size& s) {
        std::vector<uint16_t> img = picture(s, 2), dark((size_t)s.w * s.h * 3);
        // The test is made per sample, so a pixel can be hot in one channel and normal in the
        // others. The 2000 passed to the call lies between the two levels.
        for (size_t i = 0; i < dark.size(); ++i)
            dark[i] = (i * 2654435761u >> 20) % 50 == 0 ? 9000 : 300;  // about 2 % hot
        const int window = (int)state.range(2);
        // Lives until the lambda ends, so output is back before the counters are set and the
        // results are printed.
        QuietStdout quiet;
        for (auto _ : st)
            MP_UI_CalibrateDarkFrame(1, img.data(), dark.data(), s.w, s.h, window, 2000);
    });
}

void BM_FlatFrame(benchmark::State& state)
{
    runOn(state, [](benchmark::State& st, const Size& s) {
        std::vector<uint16_t> img = picture(s, 3);
        const std::vector<uint16_t> flat = picture(s, 4);
        QuietStdout quiet;
        for (auto _ : st)
            MP_UI_CalibrateFlatFrame(img.data(), flat.data(), s.w, s.h, 1.0f);
    });
}

void BM_ChannelConversions(benchmark::State& state)
{
    runOn(state, [](benchmark::State& st, const Size& s) {
        std::vector<uint16_t> img = picture(s, 5);
        const std::vector<uint16_t> other = picture(s, 6);
        // One iteration runs three conversions but counts the picture once, so MP/s is the rate of
        // the three together.
        for (auto _ : st) {
            MP_UI_ChannelConvertColorMap(img.data(), s.w, s.h);
            MP_UI_ChannelConvertLuminance(img.data(), s.w, s.h);
            MP_UI_ChannelConvertDifference(img.data(), other.data(), s.w, s.h, 0.5f);
        }
    });
}

void BM_HslBlend(benchmark::State& state)
{
    runOn(state, [](benchmark::State& st, const Size& s) {
        const std::vector<uint16_t> src = picture(s, 7);
        std::vector<uint16_t> dst = picture(s, 8);
        // Blend and grey conversion are timed as a pair, and the rate covers both.
        for (auto _ : st) {
            MP_UI_HslBlend(s.w, s.h, src.data(), dst.data(), 0, 0.7f);
            MP_UI_calcGreyConversion(src.data(), dst.data(), s.w, s.h, 1.5f, 0.8f);
        }
    });
}

// Arguments: searchtype, aliasing. The stage times are the run's own lines.
void BM_SuperResolution(benchmark::State& state)
{
    // Doesn't go through runOn, because its arguments are search type and alias setting: size and
    // thread count are fixed.
    MP_UI_SetIdealThreadCount(QThread::idealThreadCount());
    const Size s = sizeFor(1);
    std::vector<uint16_t> src((size_t)s.w * s.h * 3);
    // Blocks 7 pixels wide and 5 high step through 20000, 32000 and 44000, with fine texture of up
    // to 8964 on top. The maximum of 52964 fits 16 bits, so the cast doesn't wrap. At x = 14, y =
    // 5, channel 0 the sample is 20000 + 195 * 9 = 21755.
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x)
            for (int c = 0; c < 3; ++c)
                src[((size_t)y * s.w + x) * 3 + c] =
                    (uint16_t)(20000 + 12000 * ((x / 7 + y / 5 + c) % 3) + ((x * 131 + y * 71) % 997) * 9);
    for (auto _ : state) {
        const int r = MP_SR_SuperResolutionImage(5, (int)state.range(1), 0x4000, 0x300, 25, 0xF800, 2.0f, 0.5f, 0, 0,
                                                 0, 0, (int)state.range(0), src.data(), s.w, s.h, -1);
        benchmark::DoNotOptimize(r);
    }
    // Freeing before the reading below doesn't lower it, as ru_maxrss is a high-water mark.
    MP_SR_FreeMemory();
    struct rusage ru {};
    getrusage(RUSAGE_SELF, &ru);
    // Linux gives ru_maxrss in kilobytes. It covers the process since its start, so benchmarks run
    // earlier count too.
    state.counters["peakRSS_MB"] = (double)ru.ru_maxrss / 1024.0;
    // Counts the pixels of the input picture, not those of the doubled result.
    state.counters["MP/s"] = benchmark::Counter((double)s.w * s.h * 1e-6, benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

// Arguments are megapixels and threads, 0 meaning all cores.
BENCHMARK(BM_StructureDetection)->Args({1, 1})->Args({1, 0})->Args({24, 1})->Args({24, 0})->UseRealTime()->Unit(benchmark::kMillisecond);
// The third argument is the repair window, 1 or 3.
BENCHMARK(BM_DarkFrame)
    ->Args({1, 1, 1})->Args({1, 0, 1})->Args({24, 1, 1})->Args({24, 0, 1})
    ->Args({1, 1, 3})->Args({1, 0, 3})->Args({24, 1, 3})->Args({24, 0, 3})
    ->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlatFrame)->Args({1, 1})->Args({1, 0})->Args({24, 1})->Args({24, 0})->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChannelConversions)->Args({1, 1})->Args({1, 0})->Args({24, 1})->Args({24, 0})->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HslBlend)->Args({1, 1})->Args({1, 0})->Args({24, 1})->Args({24, 0})->UseRealTime()->Unit(benchmark::kMillisecond);
// Three search types without anti-aliasing, then type 0 with alias setting 2.
BENCHMARK(BM_SuperResolution)
    ->Args({0, 0})->Args({1, 0})->Args({2, 0})->Args({0, 2})
    ->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
