// The user's open of a bracket (UserOpen.h: five 27-megapixel JPEG files,
// the program's defaults with noise reduction and alignment, through the
// full-size result) beside the peer library's nearest path on the same files
// in the same run: imread of every file, AlignMTB (its defaults) aligning
// them to the middle one and MergeMertens fusing them into one picture.
// ours_ms and peer_ms are wall times of one open each, ours_cpu_s and
// peer_cpu_s the process's processor time over them, ratio ours_ms /
// peer_ms (the goal is at most 0.15), ours_preview_ms the program's time to
// its shown preview. Both run one after the other, so a machine that gets
// busier between them shows in the processor times.
//
//   build/bench/hdrq_bench --benchmark_filter=BM_PeerOpen
#include <benchmark/benchmark.h>

#include <QFile>
#include <QThread>

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/photo.hpp>

#include <vector>

#include "../ProcessFigures.h"
#include "../UserOpen.h"

namespace {

// The peer's open: the files read, aligned to the middle one and fused.
bool PeerOpen(const QStringList& files, cv::Mat& fused)
{
    std::vector<cv::Mat> pictures;
    for (const QString& f : files) {
        pictures.push_back(cv::imread(QFile::encodeName(f).toStdString(), cv::IMREAD_COLOR));
        if (pictures.back().empty())
            return false;
    }
    std::vector<cv::Mat> aligned;
    cv::createAlignMTB()->process(pictures, aligned);
    cv::createMergeMertens()->process(aligned, fused);
    return !fused.empty();
}

void BM_PeerOpen(benchmark::State& state)
{
    const QStringList& files = useropen::Bracket();
    cv::setNumThreads(QThread::idealThreadCount());
    double oursMs = 0, oursPreviewMs = 0, oursCpu = 0, peerMs = 0, peerCpu = 0;
    for (auto _ : state) {
        const useropen::SFigures ours = useropen::Open(files);
        if (!ours.error.empty()) {
            state.SkipWithError(ours.error.c_str());
            return;
        }
        const double c0 = benchproc::ProcessSeconds();
        const double t0 = benchproc::WallSeconds();
        cv::Mat fused;
        if (!PeerOpen(files, fused)) {
            state.SkipWithError("the peer library could not open the files");
            return;
        }
        const double peerWall = benchproc::WallSeconds() - t0;
        peerCpu += benchproc::ProcessSeconds() - c0;
        peerMs += peerWall * 1e3;
        oursMs += ours.fullMs;
        oursPreviewMs += ours.previewMs;
        oursCpu += ours.processSeconds;
        state.SetIterationTime(ours.fullMs / 1e3 + peerWall);
    }
    const double n = double(state.iterations());
    state.counters["ours_ms"] = oursMs / n;
    state.counters["ours_preview_ms"] = oursPreviewMs / n;
    state.counters["ours_cpu_s"] = oursCpu / n;
    state.counters["peer_ms"] = peerMs / n;
    state.counters["peer_cpu_s"] = peerCpu / n;
    state.counters["ratio"] = peerMs > 0 ? oursMs / peerMs : 0.0;
    state.counters["peak_MB"] = benchproc::PeakResidentMB();
}

}  // namespace

BENCHMARK(BM_PeerOpen)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
