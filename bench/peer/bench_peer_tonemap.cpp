// The local tone mappers beside the peer library's Reinhard tone mapping, on
// the same merged 24-megapixel picture the tone-mapping benchmarks use. A
// filter such as
//   --benchmark_filter='BM_ToneMapping/(TMsigmoid|TMfattal|peer).*24MP.*(slider:500|threads)'
// prints ours at radius slider 0.5 and the peer side by side. The peer works
// on floats, so it gets the picture as floats in 0..1 (converted once, not
// timed). It is a global operator with a luminance adaptation, the nearest
// the library offers; not the same algorithm.
#include <benchmark/benchmark.h>

#include <opencv2/core.hpp>
#include <opencv2/photo.hpp>

#include <cstdint>

#include "TonemapBenchPicture.h"

namespace {

const cv::Mat& peerFloat()
{
    static cv::Mat m;
    if (m.empty()) {
        const benchtm::Size s = benchtm::kSizes[1];
        const cv::Mat in(s.h, s.w, CV_16UC3, benchtm::pictures(1).source.data());
        in.convertTo(m, CV_32FC3, 1.0 / 65535.0);
    }
    return m;
}

void BM_PeerToneMappingReinhard(benchmark::State& state)
{
    const int threads = (int)state.range(0);
    cv::setNumThreads(threads);
    const cv::Mat& in = peerFloat();
    const cv::Ptr<cv::TonemapReinhard> op = cv::createTonemapReinhard(1.0f, 0.0f, 1.0f, 0.0f);
    cv::Mat out;
    for (auto _ : state) {
        op->process(in, out);
        benchmark::DoNotOptimize(out.data);
    }
    const benchtm::Size s = benchtm::kSizes[1];
    state.counters["threads"] = threads;
    state.counters["MP_per_s"] =
        benchmark::Counter((double)s.w * s.h * 1e-6, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["ns_per_px"] = benchmark::Counter(
        (double)s.w * s.h * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

const bool s_registered = [] {
    auto* b = benchmark::RegisterBenchmark("BM_ToneMapping/peer_opencv_Reinhard/24MP", BM_PeerToneMappingReinhard);
    b->ArgNames({"threads"});
    for (int64_t threads : {1, 8})
        b->Args({threads});
    b->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
    return true;
}();

}  // namespace
