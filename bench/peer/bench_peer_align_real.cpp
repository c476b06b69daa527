// The series' alignment beside a widely used library's median-threshold-
// bitmap alignment (its AlignMTB), in one run on the same real-scene
// brackets of about a megapixel (1224 x 816): the pack's lobby photograph
// (its map repaired, see realscene::Maps) through the still-life camera
// (tone curve, shot and read noise, 8-bit values), 5, 7 and 9 frames
// (-4 .. +4, -6 .. +6 and -8 .. +8 EV in steps of 2), every frame but the
// middle one moved by a known whole-pixel shift of up to 16 pixels.
//
// ours: CExposureSeries::AlignAndOptimizeFromDialog with the RAW development
// window's defaults (noise reduction off, as the real-scene alignment test
// and the survey run it), on a freshly built series per iteration (building
// it is not timed). opencv: AlignMTB::process on the same frames as 8-bit
// colour (its defaults), aligning every frame to the middle one.
// per_pair_ms is the time of one iteration over the frames but one;
// busy_cores the process's processor time over the wall time, host_withheld
// 1 where the host withheld the processors' time at the end. For ours,
// passes counts the passes an iteration handed to the band threads,
// pass_share the part of its time spent in them and pass_threads the
// threads a pass kept busy on average (its bands' times over its own), and
// page_faults the fresh pages an iteration touched: where the alignment's
// time goes on many cores. The library is linked
// into this benchmark only.
//
//   build/bench/hdrq_bench --benchmark_filter=BM_PeerAlignRealScene
#include <benchmark/benchmark.h>

#include <FreeImage.h>

#include <QThread>
#include <QThreadPool>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/photo.hpp>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "../ProcessFigures.h"
#include "PeerAlign.h"
#include "RealScene.h"
#include "core/MP_calc.h"
#include "core/MP_settings.h"
#include "exposure.h"
#include "exposureseries.h"
#include "rawsettings.h"
#include "core/kernelthreads.h"
#include "core/machineshare.h"

namespace {

constexpr int kW = 1224, kH = 816;
// Known shifts of up to 16 pixels either way, the middle frame in place.
constexpr int kShifts[9][2] = {{11, -7}, {-16, 4}, {6, 13}, {-3, -12}, {0, 0}, {14, 9}, {-9, -16}, {5, -4}, {-13, 10}};

struct Bracket {
    int count = 0;
    std::vector<std::vector<uint16_t>> frames;  // 16-bit RGB
    std::vector<cv::Mat> mats;                  // 8-bit BGR for the library
    bool ok = false;
};

Bracket& bracket(int count)
{
    static std::map<int, Bracket> all;
    Bracket& b = all[count];
    if (b.count == count)
        return b;
    b.count = count;
    // As a camera would see it, as the alignment survey renders it.
    const realscene::Scene scene("pack/lobby", 768.0f, realscene::Maps::Repaired);
    if (!scene.ok())
        return b;
    const int middle = count / 2;
    for (int i = 0; i < count; ++i) {
        // The shift table's middle stays with the bracket's middle.
        const int k = 4 - middle + i;
        synthetic::View view;
        view.shiftX = float(kShifts[k][0]);
        view.shiftY = float(kShifts[k][1]);
        const float ev = 2.0f * float(i - middle);
        b.frames.push_back(realscene::render(scene, kW, kH, view, ev, uint32_t(100 + i)));
        b.mats.push_back(peeralign::eightBitBGR(b.frames.back(), kW, kH));
    }
    b.ok = true;
    return b;
}

void report(benchmark::State& state, int threads, int count, double wall, double cpu)
{
    const double n = double(state.iterations());
    state.counters["threads"] = threads;
    state.counters["frames"] = count;
    state.counters["per_pair_ms"] = wall / n / (count - 1) * 1e3;
    state.counters["busy_cores"] = wall > 0.0 ? cpu / wall : 0.0;
}

void BM_PeerAlignRealScene_Ours(benchmark::State& state)
{
    const int count = int(state.range(0));
    const int threads = state.range(1) != 0 ? QThread::idealThreadCount() : 1;
    const peeralign::Threads scope(threads);
    Bracket& b = bracket(count);
    if (!b.ok) {
        state.SkipWithError("the scene pack's lobby cannot be read");
        return;
    }
    SRawDevelopmentSettings& raw = RawDevelopmentSettings();
    raw = SRawDevelopmentSettings();
    raw.m_bDenoiseGroup = false;
    double wall = 0.0, cpu = 0.0, faults = 0.0;
    CKernelThreads::PassFigures passes;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<CExposureSeries> series;
        peeralign::quietly([&] { series = peeralign::seriesOf(b.frames, kW, kH, "real"); });
        state.ResumeTiming();
        const CKernelThreads::PassFigures p0 = CKernelThreads::Figures();
        const double w0 = benchproc::WallSeconds(), c0 = benchproc::ProcessSeconds();
        const double f0 = benchproc::MinorFaults();
        peeralign::quietly([&] { series->AlignAndOptimizeFromDialog(nullptr, true); });
        wall += benchproc::WallSeconds() - w0;
        cpu += benchproc::ProcessSeconds() - c0;
        faults += benchproc::MinorFaults() - f0;
        const CKernelThreads::PassFigures p1 = CKernelThreads::Figures();
        passes.passes += p1.passes - p0.passes;
        passes.wallNs += p1.wallNs - p0.wallNs;
        passes.bandNs += p1.bandNs - p0.bandNs;
        state.PauseTiming();
        series.reset();
        state.ResumeTiming();
    }
    report(state, threads, count, wall, cpu);
    const double n = double(std::max<int64_t>(1, state.iterations()));
    state.counters["passes"] = double(passes.passes) / n;
    state.counters["page_faults"] = faults / n;
    state.counters["pass_share"] = wall > 0.0 ? double(passes.wallNs) * 1e-9 / wall : 0.0;
    state.counters["pass_threads"] = passes.wallNs > 0 ? double(passes.bandNs) / double(passes.wallNs) : 0.0;
    // 1 where the host withheld the processors' time at the end, and short
    // passes ran on fewer threads (see mp_share::HostWithholds).
    state.counters["host_withheld"] = mp_share::HostWithholds() ? 1 : 0;
}

void BM_PeerAlignRealScene_OpenCV(benchmark::State& state)
{
    const int count = int(state.range(0));
    const int threads = state.range(1) != 0 ? QThread::idealThreadCount() : 1;
    const peeralign::Threads scope(threads);
    Bracket& b = bracket(count);
    if (!b.ok) {
        state.SkipWithError("the scene pack's lobby cannot be read");
        return;
    }
    cv::Ptr<cv::AlignMTB> mtb = cv::createAlignMTB();
    std::vector<cv::Mat> out;
    double wall = 0.0, cpu = 0.0;
    for (auto _ : state) {
        const double w0 = benchproc::WallSeconds(), c0 = benchproc::ProcessSeconds();
        mtb->process(b.mats, out);
        wall += benchproc::WallSeconds() - w0;
        cpu += benchproc::ProcessSeconds() - c0;
        benchmark::DoNotOptimize(out.data());
    }
    report(state, threads, count, wall, cpu);
}

void registerAll()
{
    using Fn = void (*)(benchmark::State&);
    const std::pair<const char*, Fn> kRuns[] = {
        {"BM_PeerAlignRealScene/ours", BM_PeerAlignRealScene_Ours},
        {"BM_PeerAlignRealScene/opencv_AlignMTB", BM_PeerAlignRealScene_OpenCV},
    };
    for (int count : {5, 7, 9})
        for (int all : {1, 0})
            for (const auto& [name, fn] : kRuns) {
                auto* r = benchmark::RegisterBenchmark(name, fn);
                r->ArgNames({"frames", "all"})->Args({count, all})->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
            }
}

const bool s_registered = (registerAll(), true);

}  // namespace
