/*
 * Owns the pixel buffers of a merge and exposes them as raw pointers in an MP_HDR_DATA, and runs
 * jobs over row ranges cut by the core's band functions. Add the exposures first, then take the
 * context, then run the job over the ranges.
 */
#include "HDRMergeFixture.h"

#include <cstring>
#include <thread>

#include "core/MP_calc.h"

namespace fixtures {

MergeBuffers::MergeBuffers(int w, int h) : width(w), height(h)
{
    std::memset(&data, 0, sizeof data);
}

int MergeBuffers::add(std::vector<uint16_t> rgb, std::vector<uint16_t> w, std::vector<int16_t> manual)
{
    // An empty manual map becomes a neutral one of zeros; the sizes of the other buffers are not
    // checked.
    if (manual.empty())
        manual.assign((size_t)width * (size_t)height, 0);
    images.push_back(std::move(rgb));
    weights.push_back(std::move(w));
    manuals.push_back(std::move(manual));
    slots.push_back(nextSlot);
    return nextSlot++;
}

int MergeBuffers::addUniform(uint16_t r, uint16_t g, uint16_t b, uint16_t weight, int16_t manual)
{
    const size_t n = (size_t)width * (size_t)height;
    std::vector<uint16_t> rgb(n * 3);
    for (size_t i = 0; i < n; ++i) {
        rgb[i * 3] = r;
        rgb[i * 3 + 1] = g;
        rgb[i * 3 + 2] = b;
    }
    return add(std::move(rgb), std::vector<uint16_t>(n, weight), std::vector<int16_t>(n, manual));
}

// Rebuilds the block from the current buffers, so call it again after adding an exposure. The
// pointers belong to this object, which must outlive their use.
MP_HDR_DATA* MergeBuffers::context()
{
    const size_t n = (size_t)width * (size_t)height;
    std::memset(&data, 0, sizeof data);
    data.width = width;
    data.height = height;
    for (size_t i = 0; i < images.size(); ++i) {
        const int s = slots[i];
        data.image[s] = images[i].data();
        data.weightmap[s] = weights[i].data();
        data.manualmap[s] = manuals[i].data();
    }
    if (withResult) {
        // Filled only when the size changes, so a second call keeps earlier results. Elements a
        // job never writes still read 0xBEEF.
        if (result.size() != n * 3)
            result.assign(n * 3, 0xBEEF);
        data.result = result.data();
    }
    if (withDepth) {
        if (depth.size() != n)
            depth.assign(n, 0xBEEF);
        data.depthmap = depth.data();
    }
    if (withReference)
        data.reference = reference.data();
    data.previewscalingfactor = 1.0f;
    return &data;
}

std::vector<RowRange> seriesRanges(int height)
{
    std::vector<RowRange> out;
    int start = 0;
    for (int i = 1; i <= 32; ++i) {
        // Each range starts where the last one ended, leaving no gap or overlap.
        const int end = MP_BandPlainEnd(i, 32, height);
        out.emplace_back(start, end);
        start = end;
    }
    return out;
}

std::vector<RowRange> fusionChunkRanges(int height, int chunks, int chunk)
{
    std::vector<RowRange> out;
    // A later chunk starts at the last group's end of the chunk before it.
    int start = chunk == 0 ? 0 : MP_BandGroupedEnd(chunk - 1, chunks, 32, 32, height);
    for (int i = 1; i <= 32; ++i) {
        const int end = MP_BandGroupedEnd(chunk, chunks, i, 32, height);
        out.emplace_back(start, end);
        start = end;
    }
    return out;
}

void runConcurrently(const std::vector<RowRange>& ranges, const std::function<void(int, int)>& job)
{
    std::vector<std::thread> threads;
    threads.reserve(ranges.size());
    // The range is copied into the thread, while job is shared by reference, which holds because
    // all threads are joined before returning. job must therefore tolerate concurrent calls.
    for (const RowRange& r : ranges)
        threads.emplace_back([&job, r] { job(r.first, r.second); });
    for (std::thread& t : threads)
        t.join();
}

void runFusionPlan(int height, float multiplier, const std::function<void(int, int)>& job)
{
    // Chunks run one after another: each has joined its 32 threads before the next starts.
    const int chunks = multiplier < 1.0f ? 2 : 8;
    for (int c = 0; c < chunks; ++c)
        runConcurrently(fusionChunkRanges(height, chunks, c), job);
}

}  // namespace fixtures
