// The merge of a whole series: CExposureSeries::HDR with the preview mode off
// (a preview pass, then the full-size pass) on 3, 5 and 9 generated exposures of
// 24 megapixels, on one thread (engine bands and job pool one at a time) and
// on every core. The weight operator is the luminance-distance operator, the
// fusion the dock's default (integral, eight sub-passes), with weight-map
// smoothing and the weighted black and white point. On one thread the band
// pool is held to one thread as well. The counter VmHWM_MB is
// the process's peak resident memory after the run (series included).
//
// SeriesHDRScaling/count: the same merge on one thread and on every core,
// one after the other in seven pairs, so that a machine whose speed drifts
// (other work beside it, clock changes) slows both sides of a pair alike.
// The time is the median merge on every core; one_thread_ms is the median on
// one thread, ratio the median of the pairs' ratios (one thread / all cores),
// ratio_min and ratio_max their range; busy_cores is the median of the
// process's processor time over the wall time of the merges on every core
// (threads that poll between passes count as busy).
//
// SeriesHDRContended/k/placement: the same five-exposure merge while k
// other processes each keep one processor busy with a spinning loop, as
// other programs on a photographer's machine do. Five rounds, each an idle
// merge on every core, then with the spinners running a merge on every core
// and one on one thread. placement 0: workers kept to processors only while
// no other process is busy (the engine's default); 1: always kept; 2: never
// kept. throughput is the median of idle / contended time on every
// core, target 0.8 (8 - k) / 8 of it as the merge's goal; over_one_thread
// the median of one-thread / every-core time under the same load (it must
// stay above 1: eight threads never slower than one).
//
// SeriesSaveResult: saving the merged five-exposure series as ".exr" (the
// exposures' float fusion) and as 16-bit ".tiff", time and peak memory.
#include <benchmark/benchmark.h>

#include <FreeImage.h>

#include <QString>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <thread>

#include <sys/resource.h>
#include <unistd.h>

#include "BenchSpinners.h"
#include "core/machineshare.h"

#include "core/MP_calc.h"
#include "exposureseries.h"
#include "options.h"
#include "rawsettings.h"
#include "resultimagewriter.h"

namespace {

constexpr int kW = 6000;
constexpr int kH = 4000;

// A 16-bit RGB bitmap of a scene lit from deep shadow to bright sky with
// texture, exposed at `ev` through a gamma curve.
FIBITMAP* SceneBitmap(double ev)
{
    FIBITMAP* b = FreeImage_AllocateT(FIT_RGB16, kW, kH);
    const double gain = std::pow(2.0, ev);
    for (int y = 0; y < kH; ++y) {
        auto* line = reinterpret_cast<uint16_t*>(FreeImage_GetScanLine(b, kH - 1 - y));
        for (int x = 0; x < kW; ++x) {
            const double ramp = std::pow(10.0, 4.0 * double(x) / kW - 2.0);
            const double texture = 1.0 + 0.3 * std::sin(x * 0.05) * std::cos(y * 0.07);
            const double lum = ramp * texture * (0.6 + 0.4 * double(y) / kH) * 0.18 * gain;
            const double v = std::pow(std::min(1.0, lum), 1.0 / 2.2) * 65535.0;
            line[3 * x + 0] = uint16_t(v * 0.95);
            line[3 * x + 1] = uint16_t(v);
            line[3 * x + 2] = uint16_t(v * 0.9);
        }
    }
    return b;
}

// One series kept between runs (building it costs far more than a merge).
std::unique_ptr<CExposureSeries>& Series(int count)
{
    static std::unique_ptr<CExposureSeries> series;
    static int built = 0;
    if (built != count) {
        // Exposures enter as decoded, without development steps.
        RawDevelopmentSettings().m_bDenoiseGroup = false;
        RawDevelopmentSettings().m_bAlignmentGroup = false;
        series.reset();
        series = std::make_unique<CExposureSeries>();
        for (int i = 0; i < count; ++i) {
            const double ev = -4.0 + 8.0 * i / (count - 1);
            FIBITMAP* b = SceneBitmap(ev);
            auto* e = new CExposure();
            if (!e->Load(QString("/bench/serie%1.tif").arg(i), b) || !e->Prepare(b, -1.0f)) {
                delete e;
                continue;
            }
            series->AddExposure(e);
        }
        series->UpdateMaster();
        series->m_sKernelName = "MP_calcPixelFastHDRdistance";
        series->m_afParams[0][0] = 0.1f;
        series->m_afParams[1][0] = 0.5f;
        series->m_afParams[3][0] = 0.5f;
        series->m_afParams[4][0] = 0.3f;
        built = count;
    }
    return series;
}

// The engine's thread count and multithreading mode for a run, and the
// band pool held to as many threads: some passes queue a fixed number of
// bands (eight histogram tables, say), which would otherwise run side by
// side on every core in a run that is meant to be on one thread.
class OneThreadPool {
public:
    explicit OneThreadPool(int threads) : m_saved(QThreadPool::globalInstance()->maxThreadCount())
    {
        MP_UI_SetIdealThreadCount(threads);
        MP_UI_SetUseMultithreadingMode(threads > 1 ? 1 : 0);
        QThreadPool::globalInstance()->setMaxThreadCount(threads);
    }
    ~OneThreadPool() { QThreadPool::globalInstance()->setMaxThreadCount(m_saved); }
    OneThreadPool(const OneThreadPool&) = delete;
    OneThreadPool& operator=(const OneThreadPool&) = delete;

private:
    int m_saved;
};

// A memory line of /proc/self/status ("VmHWM:", "VmRSS:") in megabytes.
double ResidentMB(const char* key)
{
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f)
        return -1.0;
    char line[256];
    double kb = -1.0;
    const size_t n = std::strlen(key);
    while (std::fgets(line, sizeof(line), f))
        if (std::strncmp(line, key, n) == 0)
            kb = std::atof(line + n);
    std::fclose(f);
    return kb / 1024.0;
}

double PeakResidentMB() { return ResidentMB("VmHWM:"); }

void BM_SeriesHDR(benchmark::State& state)
{
    const int count = int(state.range(0));
    const bool all = state.range(1) != 0;
    MP_InitLookupTables();
    // HDRQ_BENCH_STAGES=1 prints the merge's stage timers of every run.
    MP_UI_SetShowExexcuteKernelOutput(std::getenv("HDRQ_BENCH_STAGES") ? 1 : 0);
    const int threads = all ? QThread::idealThreadCount() : 1;
    CExposureSeries* s = Series(count).get();
    const OneThreadPool pinned(threads);
    COptions::getInstance()->m_bPreviewMode = false;
    for (auto _ : state) {
        const bool done = s->HDR(true);
        benchmark::DoNotOptimize(done);
    }
    COptions::getInstance()->m_bPreviewMode = true;
    state.counters["threads"] = threads;
    state.counters["exposures"] = count;
    state.counters["VmHWM_MB"] = PeakResidentMB();
}

// User and system time of every thread of the process so far.
double ProcessCpuMs()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    auto ms = [](const timeval& t) { return double(t.tv_sec) * 1000.0 + double(t.tv_usec) / 1000.0; };
    return ms(u.ru_utime) + ms(u.ru_stime);
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0.0 : (n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]));
}

void BM_SeriesHDRScaling(benchmark::State& state)
{
    const int count = int(state.range(0));
    MP_InitLookupTables();
    MP_UI_SetShowExexcuteKernelOutput(std::getenv("HDRQ_BENCH_STAGES") ? 1 : 0);
    CExposureSeries* s = Series(count).get();
    COptions::getInstance()->m_bPreviewMode = false;
    const int cores = QThread::idealThreadCount();
    double cpu = 0.0;
    auto merge = [s, &cpu](int threads) {
        const OneThreadPool pinned(threads);
        const double c0 = ProcessCpuMs();
        const auto t0 = std::chrono::steady_clock::now();
        const bool done = s->HDR(true);
        benchmark::DoNotOptimize(done);
        const double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        cpu = ProcessCpuMs() - c0;
        return wall;
    };
    std::vector<double> one, all, ratios, busy;
    for (auto _ : state) {
        for (int pair = 0; pair < 7; ++pair) {
            const double a = merge(1);
            const double b = merge(cores);
            one.push_back(a);
            all.push_back(b);
            ratios.push_back(a / b);
            busy.push_back(cpu / b);
        }
        state.SetIterationTime(Median(all) / 1000.0);
    }
    COptions::getInstance()->m_bPreviewMode = true;
    state.counters["threads"] = cores;
    state.counters["exposures"] = count;
    state.counters["one_thread_ms"] = Median(one);
    state.counters["ratio"] = Median(ratios);
    state.counters["ratio_min"] = *std::min_element(ratios.begin(), ratios.end());
    state.counters["ratio_max"] = *std::max_element(ratios.begin(), ratios.end());
    state.counters["busy_cores"] = Median(busy);
}

BENCHMARK(BM_SeriesHDRScaling)->Arg(5)->Arg(9)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SeriesHDRContended(benchmark::State& state)
{
    const int k = int(state.range(0));
    const auto placement = mp_share::Placement(state.range(1));
    MP_InitLookupTables();
    CExposureSeries* s = Series(5).get();
    COptions::getInstance()->m_bPreviewMode = false;
    const int cores = QThread::idealThreadCount();
    const mp_share::Placement saved = mp_share::GetPlacement();
    mp_share::SetPlacement(placement);
    auto merge = [s](int threads) {
        const OneThreadPool pinned(threads);
        const auto t0 = std::chrono::steady_clock::now();
        const bool done = s->HDR(true);
        benchmark::DoNotOptimize(done);
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    };
    std::vector<double> idle, busy, one, throughput, overOne;
    for (auto _ : state) {
        for (int round = 0; round < 5; ++round) {
            const double a = merge(cores);
            double b = 0.0, c = 0.0;
            {
                const Spinners spinners(k);
                b = merge(cores);
                c = merge(1);
            }
            idle.push_back(a);
            busy.push_back(b);
            one.push_back(c);
            throughput.push_back(a / b);
            overOne.push_back(c / b);
        }
        state.SetIterationTime(Median(busy) / 1000.0);
    }
    mp_share::SetPlacement(saved);
    COptions::getInstance()->m_bPreviewMode = true;
    state.counters["busy_elsewhere"] = k;
    state.counters["idle_ms"] = Median(idle);
    state.counters["one_thread_ms"] = Median(one);
    state.counters["throughput"] = Median(throughput);
    state.counters["target"] = 0.8 * double(cores - k) / double(cores);
    state.counters["over_one_thread"] = Median(overOne);
    state.counters["over_one_thread_min"] = *std::min_element(overOne.begin(), overOne.end());
}

void ContendedArgs(benchmark::internal::Benchmark* b)
{
    for (int k : {0, 2, 4, 6})
        for (int placement : {0, 1, 2})
            b->Args({k, placement});
}
BENCHMARK(BM_SeriesHDRContended)
    ->Apply(ContendedArgs)
    ->ArgNames({"k", "placement"})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_SeriesHDR)
    ->Args({3, 0})
    ->Args({3, 1})
    ->Args({5, 0})
    ->Args({5, 1})
    ->Args({9, 0})
    ->Args({9, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Saving the merged series of five 24-megapixel exposures: ".exr" filled by
// the exposures' float fusion (the series' one call) against the 16-bit
// ".tiff" of the merged picture, each timed over the whole save. VmHWM_MB is
// the peak resident memory during the save (the peak is reset before it,
// where the kernel allows), rss_before_MB what the process held before, and
// extra_MB the difference: what the save needed on top of the series.
void BM_SeriesSaveResult(benchmark::State& state)
{
    const bool floatFile = state.range(0) != 0;
    MP_InitLookupTables();
    CExposureSeries* s = Series(5).get();
    COptions::getInstance()->m_bPreviewMode = false;
    static bool merged = false;
    if (!merged) {
        const OneThreadPool pinned(QThread::idealThreadCount());
        merged = s->HDR(true);
    }
    ResultWriter::SetReportSink([](unsigned int, const QString&, unsigned int, float) {});
    ResultWriter::InstallTiffHandlers();
    static QTemporaryDir dir;
    ResultWriter::SSaveRequest r;
    r.path = dir.path() + (floatFile ? "/result.exr" : "/result.tiff");
    r.buffer = s->m_pusBuffer;
    r.width = int(s->m_uiWidth);
    r.height = int(s->m_uiHeight);
    if (floatFile) r.floatFill = [s](FIBITMAP* b) { return s->FuseFloatHDR(b, 4) == 0; };
    state.SetLabel(floatFile ? ".exr (float fusion)" : ".tiff (16-bit)");
    double before = 0.0, peak = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
            std::fputs("5", f);
            std::fclose(f);
        }
        before = ResidentMB("VmRSS:");
        state.ResumeTiming();
        const bool ok = ResultWriter::SaveImageFile(r);
        benchmark::DoNotOptimize(ok);
        peak = ResidentMB("VmHWM:");
    }
    ResultWriter::SetReportSink(nullptr);
    COptions::getInstance()->m_bPreviewMode = true;
    state.counters["VmHWM_MB"] = peak;
    state.counters["rss_before_MB"] = before;
    state.counters["extra_MB"] = peak - before;
    state.counters["megapixels"] = double(r.width) * r.height / 1e6;
}
BENCHMARK(BM_SeriesSaveResult)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
