// The series' alignment beside a widely used library's median-threshold-
// bitmap alignment (its AlignMTB), in one run on the same five-exposure
// bracket: a still life with glossy highlights and deep noisy shadows at
// 6000 x 4000, -4 .. +4 EV in 2-EV steps through a camera curve, 8-bit
// values, every exposure but the middle one moved by a known whole-pixel
// shift of up to 8 pixels.
//
// ours_aligned_bracket: the same with every exposure in place (an aligned
// bracket must cost a small part of a shifted one).
//
// ours: CExposureSeries::AlignAndOptimizeFromDialog with the RAW development
// window's alignment defaults (turn, shift and scale stages, several passes,
// the crop), optimisation and de-ghosting off, on a freshly built series per
// iteration (building it is not timed); miss_px_<i> says how many whole
// pixels exposure i ended up from its place (0: exact). opencv:
// AlignMTB::process on the same pictures as 8-bit colour (its defaults: 6
// levels, exclusion 4, cut),
// aligning every exposure to the middle one. per_pair_ms is the time of one
// iteration over the four pairs; busy_cores the process's processor time
// over the wall time. The library is linked into this benchmark only.
//
//   build/bench/hdrq_bench --benchmark_filter=BM_PeerAlign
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
#include <string>
#include <ctime>
#include <memory>
#include <unistd.h>
#include <vector>

#include "../ProcessFigures.h"
#include "PeerAlign.h"
#include "StillLife.h"
#include "core/MP_calc.h"
#include "core/MP_settings.h"
#include "exposure.h"
#include "exposureseries.h"
#include "rawsettings.h"

namespace {

constexpr int kW = 6000, kH = 4000, kCount = 5;
constexpr int kShifts[kCount][2] = {{7, -5}, {-8, 3}, {0, 0}, {4, 8}, {-3, -7}};

struct Bracket {
    std::vector<std::vector<uint16_t>> frames;  // 16-bit RGB
    std::vector<cv::Mat> mats;                  // 8-bit BGR for the library
};

// The shifted bracket, or with aligned the same bracket exactly aligned
// (what an aligned bracket costs against a shifted one).
Bracket& bracket(bool aligned = false)
{
    static Bracket shifted, still;
    Bracket& b = aligned ? still : shifted;
    if (!b.frames.empty())
        return b;
    const stilllife::Scene scene(5);
    for (int i = 0; i < kCount; ++i) {
        synthetic::View view;
        view.shiftX = aligned ? 0.0f : float(kShifts[i][0]);
        view.shiftY = aligned ? 0.0f : float(kShifts[i][1]);
        b.frames.push_back(stilllife::render(scene, kW, kH, view, -4.0f + 2.0f * float(i), uint32_t(i + 3)));
        b.mats.push_back(peeralign::eightBitBGR(b.frames.back(), kW, kH));
    }
    return b;
}

void report(benchmark::State& state, int threads, double wall, double cpu)
{
    const double n = double(state.iterations());
    state.counters["threads"] = threads;
    state.counters["per_pair_ms"] = wall / n / (kCount - 1) * 1e3;
    state.counters["busy_cores"] = wall > 0.0 ? cpu / wall : 0.0;
}

// How far the series left each exposure from its place, in whole pixels:
// the master comes back with its own pixels, cropped, so its crop origin is
// where its rows match the original; every other exposure is compared with
// its original at whole-pixel offsets on a grid over the picture, and the
// offset of the least difference is the shift the alignment applied.
void reportMisses(benchmark::State& state, const Bracket& b, const CExposureSeries& series)
{
    const int w = int(series.m_uiWidth), h = int(series.m_uiHeight);
    int mi = -1;
    for (int i = 0; i < series.m_vExposures.size() && i < kCount; ++i)
        if (series.m_vExposures[i]->m_bMaster)
            mi = i;
    if (mi < 0 || series.m_vExposures.size() != kCount || w < 600 || h < 600)
        return;
    constexpr int kReach = 16, kStep = 16;
    auto at = [](const uint16_t* p, int width, int x, int y) { return int(p[(size_t(y) * width + x) * 3 + 1]); };
    const uint16_t* masterNow = series.m_vExposures[mi]->m_pusBuffer;
    int cropX = -1, cropY = -1;
    for (int cy = 0; cy <= kH - h && cropY < 0; ++cy)
        for (int cx = 0; cx <= kW - w && cropX < 0; ++cx)
            if (std::memcmp(masterNow + size_t(h / 2) * w * 3,
                            b.frames[size_t(mi)].data() + (size_t(cy + h / 2) * kW + cx) * 3, size_t(w) * 6) == 0) {
                cropX = cx;
                cropY = cy;
            }
    if (cropX < 0)
        return;
    int worst = 0;
    for (int i = 0; i < kCount; ++i) {
        if (i == mi)
            continue;
        const uint16_t* now = series.m_vExposures[i]->m_pusBuffer;
        const uint16_t* was = b.frames[size_t(i)].data();
        // Clipped and crushed pixels say nothing about the place.
        double best = -1.0;
        int bx = 0, by = 0;
        for (int e = -kReach; e <= kReach; ++e)
            for (int d = -kReach; d <= kReach; ++d) {
                int64_t sad = 0, n = 0;
                for (int y = kReach + 8; y < h - kReach - 8; y += kStep)
                    for (int x = kReach + 8; x < w - kReach - 8; x += kStep) {
                        const int v = at(was, kW, x + cropX + d, y + cropY + e);
                        if (v < 4 * 257 || v > 250 * 257)
                            continue;
                        sad += std::abs(at(now, w, x, y) - v);
                        ++n;
                    }
                const double mean = n > 0 ? double(sad) / double(n) : 1e300;
                if (best < 0.0 || mean < best) {
                    best = mean;
                    bx = d;
                    by = e;
                }
            }
        const int ex = kShifts[i][0] - kShifts[mi][0], ey = kShifts[i][1] - kShifts[mi][1];
        const int miss = std::max(std::abs(bx - ex), std::abs(by - ey));
        state.counters["miss_px_" + std::to_string(i)] = miss;
        worst = std::max(worst, miss);
    }
    state.counters["miss_px_worst"] = worst;
}

void alignOurs(benchmark::State& state, bool aligned)
{
    const int threads = state.range(0) != 0 ? QThread::idealThreadCount() : 1;
    const peeralign::Threads scope(threads);
    Bracket& b = bracket(aligned);
    SRawDevelopmentSettings& raw = RawDevelopmentSettings();
    raw = SRawDevelopmentSettings();
    raw.m_bDenoiseGroup = false;
    raw.m_bOptimizeGroup = false;
    raw.m_bDeGhostGroup = false;
    double wall = 0.0, cpu = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<CExposureSeries> series;
        peeralign::quietly([&] { series = peeralign::seriesOf(b.frames, kW, kH, "still"); });
        state.ResumeTiming();
        const double w0 = benchproc::WallSeconds(), c0 = benchproc::ProcessSeconds();
        peeralign::quietly([&] { series->AlignAndOptimizeFromDialog(nullptr, true); });
        wall += benchproc::WallSeconds() - w0;
        cpu += benchproc::ProcessSeconds() - c0;
        state.PauseTiming();
        if (!aligned)
            reportMisses(state, b, *series);
        series.reset();
        state.ResumeTiming();
    }
    report(state, threads, wall, cpu);
}

void BM_PeerAlign_Ours(benchmark::State& state) { alignOurs(state, false); }
void BM_PeerAlign_OursAligned(benchmark::State& state) { alignOurs(state, true); }

void BM_PeerAlign_OpenCV(benchmark::State& state)
{
    const int threads = state.range(0) != 0 ? QThread::idealThreadCount() : 1;
    const peeralign::Threads scope(threads);
    Bracket& b = bracket();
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
    // Where the library placed each exposure against the middle one.
    for (int i = 0; i < kCount; ++i) {
        cv::Mat gi, gm;
        cv::cvtColor(b.mats[size_t(i)], gi, cv::COLOR_BGR2GRAY);
        cv::cvtColor(b.mats[2], gm, cv::COLOR_BGR2GRAY);
        const cv::Point p = mtb->calculateShift(gm, gi);
        const int ex = kShifts[2][0] - kShifts[i][0], ey = kShifts[2][1] - kShifts[i][1];
        state.counters["miss_px_" + std::to_string(i)] = std::max(std::abs(p.x - ex), std::abs(p.y - ey));
    }
    report(state, threads, wall, cpu);
}

void registerAll()
{
    using Fn = void (*)(benchmark::State&);
    const std::pair<const char*, Fn> kRuns[] = {
        {"BM_PeerAlign/ours", BM_PeerAlign_Ours},
        {"BM_PeerAlign/ours_aligned_bracket", BM_PeerAlign_OursAligned},
        {"BM_PeerAlign/opencv_AlignMTB", BM_PeerAlign_OpenCV},
    };
    for (int all : {1, 0})
        for (const auto& [name, fn] : kRuns) {
            auto* r = benchmark::RegisterBenchmark(name, fn);
            r->ArgNames({"all"})->Args({all})->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
        }
}

const bool s_registered = (registerAll(), true);

}  // namespace
