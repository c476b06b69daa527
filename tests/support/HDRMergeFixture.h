// Buffers of one HDR merge for the engine tests: owns the exposures, weight
// maps, manual maps and targets, and hands out the merge context pointing at
// them. Also the series' row plans and a runner that executes row-range jobs
// the way the series' worker threads do (many at once, from std::threads).
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "hdr/MP_hdrdata.h"

namespace fixtures {

struct MergeBuffers {
    MergeBuffers(int width, int height);

    // Appends an exposure to the next slot; an empty manual map means all 0.
    // Returns the slot.
    int add(std::vector<uint16_t> rgb, std::vector<uint16_t> weights, std::vector<int16_t> manual = {});
    // Convenience: a uniform exposure with one weight and manual value everywhere.
    int addUniform(uint16_t r, uint16_t g, uint16_t b, uint16_t weight, int16_t manual = 0);

    // The context with every pointer refreshed (slots in the order added;
    // skipped slots stay null). The result is filled with `resultFill`.
    MP_HDR_DATA* context();

    int width, height;
    std::vector<std::vector<uint16_t>> images;
    std::vector<std::vector<uint16_t>> weights;
    std::vector<std::vector<int16_t>> manuals;
    std::vector<int> slots;         // slot of each exposure
    std::vector<uint16_t> result;   // 16-bit RGB target
    std::vector<uint16_t> depth;    // depth-map target
    std::vector<uint16_t> reference;
    bool withResult = true;
    bool withDepth = true;
    bool withReference = false;
    int nextSlot = 0;
    MP_HDR_DATA data;
};

// One pixel of an interleaved RGB buffer.
inline const uint16_t* pixelAt(const std::vector<uint16_t>& rgb, int width, int x, int y)
{
    return rgb.data() + ((size_t)y * (size_t)width + (size_t)x) * 3;
}

using RowRange = std::pair<int, int>;
// The 32 row ranges of the normalisation and the luminance map.
std::vector<RowRange> seriesRanges(int height);
// Chunk c of the fusion plan: its 32 row ranges (C chunks over the height).
std::vector<RowRange> fusionChunkRanges(int height, int chunks, int chunk);
// Runs job(first, end) for every range, all at once on their own threads,
// and waits for all of them.
void runConcurrently(const std::vector<RowRange>& ranges, const std::function<void(int, int)>& job);
// The whole fusion plan: C = 2 below multiplier 1, else 8 chunks, each chunk's
// ranges at once, chunk after chunk.
void runFusionPlan(int height, float multiplier, const std::function<void(int, int)>& job);

}  // namespace fixtures
