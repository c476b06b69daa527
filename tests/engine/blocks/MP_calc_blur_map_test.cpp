// The single-channel map blur in place, against the buffered drivers on the
// same generated maps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "EngineFixture.h"
#include "core/MP_calc.h"

namespace {

enum class Fill { Textured, Full };

// A smooth ramp with hashed texture over the whole 16-bit range, or every
// sample at 65535 (the largest sums the 32-bit running sums must hold).
std::vector<uint16_t> makeMap(int W, int H, Fill fill, uint32_t seed)
{
    std::vector<uint16_t> m((size_t)W * H, 65535);
    if (fill == Fill::Full)
        return m;
    uint32_t h = seed * 2654435761u + 12345u;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            h = h * 1664525u + 1013904223u;
            const uint32_t ramp = (uint32_t)((uint64_t)(x * 7 + y * 3) * 65535u / (uint64_t)(W * 7 + H * 3));
            const uint32_t noise = h >> 17;  // 0 .. 32767
            m[(size_t)y * W + x] = (uint16_t)((ramp / 2 + noise) & 0xFFFF);
        }
    return m;
}

struct Shape {
    const char* name;
    int size;  // kernel size (K = size / passes)
    int W, H;
    Fill fill;
};

std::ostream& operator<<(std::ostream& os, const Shape& s) { return os << s.name; }

const Shape kShapes[] = {
    {"one_pixel", 6, 1, 1, Fill::Textured},
    {"one_column", 9, 1, 37, Fill::Textured},
    {"one_row", 9, 41, 1, Fill::Textured},
    {"two_rows", 12, 23, 2, Fill::Textured},
    {"odd_small", 7, 13, 11, Fill::Textured},
    {"narrower_than_bands", 8, 5, 30, Fill::Textured},
    {"K_beyond_width", 400, 17, 29, Fill::Textured},
    {"K_beyond_height", 120, 90, 9, Fill::Textured},
    {"K_beyond_both", 3000, 31, 19, Fill::Textured},
    {"tall_ring", 12, 45, 301, Fill::Textured},
    {"tall_wide_ring", 40, 211, 497, Fill::Textured},
    {"ring_as_tall_as_map", 40, 60, 81, Fill::Textured},
    {"many_phases", 6, 37, 700, Fill::Textured},
    {"K_beyond_phase", 400, 300, 600, Fill::Textured},
    {"wide_flat", 200, 997, 21, Fill::Textured},
    // wide against K: column bands that go down whole (on 8 bands too)
    {"wide_small_K", 8, 1200, 150, Fill::Textured},
    {"wide_tall", 12, 700, 400, Fill::Textured},
    {"wide_K_beyond_phase", 33, 2000, 100, Fill::Textured},
    {"largest_sums", 40000, 16400, 2, Fill::Full},
    {"full_tall", 64, 70, 260, Fill::Full},
};

class BlurMapCase : public EngineTest, public ::testing::WithParamInterface<std::tuple<Shape, int, int>> {};

TEST_P(BlurMapCase, EqualsTheBufferedBlurs)
{
    const auto& [shape, passes, threads] = GetParam();
    ThreadCountScope scope(threads);
    const std::vector<uint16_t> original = makeMap(shape.W, shape.H, shape.fill, (uint32_t)(shape.W * 31 + shape.H));
    std::vector<uint16_t> threaded = original, single = original, map = original;
    ASSERT_EQ(MP_MT_BlurUnsignedShortBufferKernelSizeNoAlloc(shape.size, passes, shape.W, shape.H, threaded.data(),
                                                             threaded.data(), 2, 2),
              0);
    ASSERT_EQ(MP_BlurUnsignedShortBufferKernelSize(shape.size, passes, shape.W, shape.H, single.data(), single.data(),
                                                   2, 2),
              0);
    ASSERT_EQ(threaded, single);
    ASSERT_EQ(MP_MT_BlurUnsignedShortMapInPlace(shape.size, passes, shape.W, shape.H, map.data()), 0);
    EXPECT_EQ(map, threaded);
    if (shape.size / passes > 0 && shape.W * shape.H > 1 && shape.fill == Fill::Textured) {
        EXPECT_NE(map, original);  // the case really blurs
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, BlurMapCase,
                         ::testing::Combine(::testing::ValuesIn(kShapes), ::testing::Range(1, 5),
                                            ::testing::Values(1, 3, 8)),
                         [](const ::testing::TestParamInfo<BlurMapCase::ParamType>& info) {
                             return std::string(std::get<0>(info.param).name) + "_passes" +
                                    std::to_string(std::get<1>(info.param)) + "_threads" +
                                    std::to_string(std::get<2>(info.param));
                         });

class BlurMap : public EngineTest {};

TEST_F(BlurMap, NothingToDoLeavesTheMap)
{
    ThreadCountScope scope(4);
    std::vector<uint16_t> map = makeMap(20, 10, Fill::Textured, 3);
    const std::vector<uint16_t> before = map;
    const struct {
        int size, passes, W, H;
    } cases[] = {{0, 1, 20, 10}, {3, 4, 20, 10}, {8, 0, 20, 10}, {8, -1, 20, 10}, {8, 1, 0, 10}, {8, 1, 20, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(MP_MT_BlurUnsignedShortMapInPlace(c.size, c.passes, c.W, c.H, map.data()), 0) << c.size;
    EXPECT_EQ(map, before);
    EXPECT_EQ(MP_MT_BlurUnsignedShortMapInPlace(8, 1, 20, 10, nullptr), -2);
}

// Working memory the blur cannot take: the result is -1 and the map is
// untouched, on every way the blur can go (column bands that go down whole,
// a single band, rows across and columns down where K is long against the
// band width).
TEST_F(BlurMap, WorkingMemoryThatCannotBeTakenFailsBeforeAnyBand)
{
    const struct {
        uint64_t limit;
        int size, W, H, threads;
    } cases[] = {
        // K = 2 on 3 bands: ring 400 bytes, phase rows 2400, sums 160 (each
        // on a cache line of its own), band counters
        {3000, 4, 40, 30, 3},
        // K = 2 on one band: ring 400, one row 80, sums 160
        {800, 4, 40, 30, 1},
        // K = 8 on 3 bands: row copies 240, ring 720 (9 rows), sums 160
        {500, 16, 40, 30, 3},
        // one row on 8 bands: row copies 640
        {150, 4, 40, 1, 8},
    };
    for (const auto& c : cases) {
        ThreadCountScope scope(c.threads);
        std::vector<uint16_t> map = makeMap(c.W, c.H, Fill::Textured, 9);
        const std::vector<uint16_t> before = map;
        MP_ClearBuffer();
        const uint64_t saved = MP_GetAllocationLimit();
        MP_SetAllocationLimit(c.limit);
        const int rc = MP_MT_BlurUnsignedShortMapInPlace(c.size, 2, c.W, c.H, map.data());
        MP_SetAllocationLimit(saved);
        EXPECT_EQ(rc, -1) << c.limit << " on " << c.threads;
        EXPECT_EQ(map, before) << c.limit << " on " << c.threads;
    }
}

// No buffer the size of the map on any of those ways: a limit of a third of
// the map still lets the blur through (the buffered driver needs a whole
// intermediate map).
TEST_F(BlurMap, NeedsNoBufferTheSizeOfTheMap)
{
    const struct {
        int size, threads;
    } cases[] = {{4, 3}, {4, 1}, {16, 3}, {4, 8}};
    for (const auto& c : cases) {
        ThreadCountScope scope(c.threads);
        const std::vector<uint16_t> original = makeMap(40, 300, Fill::Textured, 2);  // 24000 bytes
        std::vector<uint16_t> expected = original, map = original;
        ASSERT_EQ(MP_BlurUnsignedShortBufferKernelSize(c.size, 2, 40, 300, expected.data(), expected.data(), 2, 2), 0);
        MP_ClearBuffer();
        const uint64_t saved = MP_GetAllocationLimit();
        MP_SetAllocationLimit(8000);
        const int rc = MP_MT_BlurUnsignedShortMapInPlace(c.size, 2, 40, 300, map.data());
        MP_SetAllocationLimit(saved);
        ASSERT_EQ(rc, 0) << c.size << " on " << c.threads;
        EXPECT_EQ(map, expected) << c.size << " on " << c.threads;
    }
}

// The working memory is the engine's scratch buffer, which stays allocated
// for the next map (column bands that go down whole; rows across and columns
// down).
TEST_F(BlurMap, LeavesTheScratchBufferAllocated)
{
    ThreadCountScope scope(3);
    for (int width : {60, 30}) {
        MP_ClearBuffer();
        std::vector<uint16_t> map = makeMap(width, 20, Fill::Textured, 4);
        ASSERT_EQ(MP_MT_BlurUnsignedShortMapInPlace(6, 2, width, 20, map.data()), 0);
        EXPECT_GE(MP_buffer_size, 4u * (uint64_t)width * 2u) << width;  // at least a ring of K + 1 rows
    }
    MP_ClearBuffer();
}

// ---- several maps of one size -------------------------------------------------------------------

struct MapSet {
    const char* name;
    int size, W, H, count;
};

std::ostream& operator<<(std::ostream& os, const MapSet& s) { return os << s.name; }

// Whole maps per thread where K is long against a column band, the ring of a
// thread is small and the maps are many (also more maps than threads, so that
// a thread takes several); one after the other where the ring is large, K is
// short against a band, or the maps are few.
const MapSet kMapSets[] = {
    {"whole_maps", 40, 200, 150, 5},
    {"whole_maps_more_than_threads", 30, 120, 90, 11},
    {"whole_maps_K_beyond_height", 300, 400, 60, 4},
    {"few_maps", 40, 200, 150, 2},
    {"one_map", 40, 200, 150, 1},
    {"ring_beyond_cache", 300, 4000, 400, 5},
    {"short_K", 6, 600, 80, 6},
};

class BlurMapsCase : public EngineTest, public ::testing::WithParamInterface<std::tuple<MapSet, int, int>> {};

TEST_P(BlurMapsCase, EveryMapAsBlurredAlone)
{
    const auto& [set, passes, threads] = GetParam();
    ThreadCountScope scope(threads);
    std::vector<std::vector<uint16_t>> maps, expected;
    std::vector<uint16_t*> pointers;
    for (int m = 0; m < set.count; ++m) {
        maps.push_back(makeMap(set.W, set.H, Fill::Textured, (uint32_t)(m * 977 + set.W)));
        expected.push_back(maps.back());
        ASSERT_EQ(MP_BlurUnsignedShortBufferKernelSize(set.size, passes, set.W, set.H, expected.back().data(),
                                                       expected.back().data(), 2, 2),
                  0);
    }
    for (auto& m : maps)
        pointers.push_back(m.data());
    ASSERT_EQ(MP_MT_BlurUnsignedShortMapsInPlace(set.size, passes, set.W, set.H, pointers.data(), set.count), 0);
    for (int m = 0; m < set.count; ++m)
        EXPECT_EQ(maps[m], expected[m]) << "map " << m;
}

INSTANTIATE_TEST_SUITE_P(Sets, BlurMapsCase,
                         ::testing::Combine(::testing::ValuesIn(kMapSets), ::testing::Values(1, 2, 3),
                                            ::testing::Values(1, 3, 8)),
                         [](const ::testing::TestParamInfo<BlurMapsCase::ParamType>& info) {
                             return std::string(std::get<0>(info.param).name) + "_passes" +
                                    std::to_string(std::get<1>(info.param)) + "_threads" +
                                    std::to_string(std::get<2>(info.param));
                         });

// A missing map is passed over (-2) and the others are still blurred, on both
// ways; nothing to blur leaves the maps as they are.
TEST_F(BlurMap, SeveralMapsPassOverAMissingOne)
{
    for (int threads : {8, 1}) {
        ThreadCountScope scope(threads);
        std::vector<std::vector<uint16_t>> maps;
        for (int m = 0; m < 5; ++m)
            maps.push_back(makeMap(200, 150, Fill::Textured, (uint32_t)(m + 40)));
        std::vector<uint16_t> expected = maps[4];
        ASSERT_EQ(MP_BlurUnsignedShortBufferKernelSize(40, 1, 200, 150, expected.data(), expected.data(), 2, 2), 0);
        uint16_t* pointers[] = {maps[0].data(), maps[1].data(), nullptr, maps[3].data(), maps[4].data()};
        EXPECT_EQ(MP_MT_BlurUnsignedShortMapsInPlace(40, 1, 200, 150, pointers, 5), -2) << threads;
        EXPECT_EQ(maps[4], expected) << threads;
        const std::vector<uint16_t> before = maps[0];
        EXPECT_EQ(MP_MT_BlurUnsignedShortMapsInPlace(0, 1, 200, 150, pointers, 2), 0) << threads;
        EXPECT_EQ(MP_MT_BlurUnsignedShortMapsInPlace(40, 1, 200, 150, pointers, 0), 0) << threads;
        EXPECT_EQ(maps[0], before) << threads;
    }
    EXPECT_EQ(MP_MT_BlurUnsignedShortMapsInPlace(40, 1, 200, 150, nullptr, 3), -2);
}

// Whole maps per thread take every thread's ring before the first band: a
// limit below them fails with every map untouched.
TEST_F(BlurMap, SeveralMapsWithoutWorkingMemoryStayUntouched)
{
    ThreadCountScope scope(8);
    std::vector<std::vector<uint16_t>> maps;
    std::vector<uint16_t*> pointers;
    for (int m = 0; m < 5; ++m)
        maps.push_back(makeMap(200, 150, Fill::Textured, (uint32_t)(m + 7)));
    for (auto& m : maps)
        pointers.push_back(m.data());
    const auto before = maps;
    MP_ClearBuffer();
    const uint64_t saved = MP_GetAllocationLimit();
    // One ring of 81 rows of 200 samples is 32400 bytes; five are needed.
    MP_SetAllocationLimit(100000);
    const int rc = MP_MT_BlurUnsignedShortMapsInPlace(40, 1, 200, 150, pointers.data(), 5);
    MP_SetAllocationLimit(saved);
    EXPECT_EQ(rc, -1);
    EXPECT_EQ(maps, before);
    MP_ClearBuffer();
}

// Maps whose first across step is done go through each step together: the
// same maps as blurred alone, for several passes and thread counts, whether
// all maps fit one group, groups of two (the last one short) or one map a
// group; with no working memory for a group they go one after the other.
TEST_F(BlurMap, MapsAcrossFirstTogetherAsBlurredAlone)
{
    // A ring too large for whole maps per thread: the maps go across first.
    const int W = 3000, H = 200, size = 600, count = 5;
    const uint64_t saved = MP_BlurMapsGroupBytes(0);
    MP_BlurMapsGroupBytes(saved);
    for (int passes : {1, 2, 3})
        for (int threads : {3, 8}) {
            ThreadCountScope scope(threads);
            ASSERT_TRUE(MP_BlurMapsGoAcrossFirst(size, passes, W, H, count)) << passes << " " << threads;
            std::vector<std::vector<uint16_t>> expected, across;
            for (int m = 0; m < count; ++m) {
                expected.push_back(makeMap(W, H, Fill::Textured, (uint32_t)(m * 31 + passes)));
                across.push_back(expected.back());
                std::vector<uint16_t> copy((size_t)W);
                for (int y = 0; y < H; ++y)
                    MP_BlurMapRowAcross(size, passes, W, across.back().data() + (size_t)y * W, copy.data());
                ASSERT_EQ(MP_BlurUnsignedShortBufferKernelSize(size, passes, W, H, expected.back().data(),
                                                               expected.back().data(), 2, 2),
                          0);
            }
            // One group, groups of two (a map's working memory: a row copy
            // per band, its ring of K + 1 rows and a row of sums), one map a
            // group, and none.
            auto up = [](uint64_t b) { return (b + 63) / 64 * 64; };
            const uint64_t perMap = up((uint64_t)threads * W * 2) +
                                    up((uint64_t)std::min(size / passes + 1, H) * W * 2) + up((uint64_t)W * 4);
            for (uint64_t budget : {saved, 2 * perMap + 64, uint64_t(1), uint64_t(0)}) {
                SCOPED_TRACE(testing::Message() << passes << " passes, " << threads << " threads, budget " << budget);
                auto maps = across;
                std::vector<uint16_t*> pointers;
                for (auto& m : maps)
                    pointers.push_back(m.data());
                MP_BlurMapsGroupBytes(budget);
                const int rc = MP_MT_BlurUnsignedShortMapsInPlace(size, passes, W, H, pointers.data(), count, true);
                MP_BlurMapsGroupBytes(saved);
                ASSERT_EQ(rc, 0);
                for (int m = 0; m < count; ++m)
                    EXPECT_EQ(maps[(size_t)m], expected[(size_t)m]) << "map " << m;
            }
            // Memory for one map's working memory but not for the group the
            // budget allows: one map a group.
            {
                auto maps = across;
                std::vector<uint16_t*> pointers;
                for (auto& m : maps)
                    pointers.push_back(m.data());
                MP_ClearBuffer();
                const uint64_t limit = MP_GetAllocationLimit();
                MP_SetAllocationLimit(perMap + perMap / 2);
                const int rc = MP_MT_BlurUnsignedShortMapsInPlace(size, passes, W, H, pointers.data(), count, true);
                MP_SetAllocationLimit(limit);
                MP_ClearBuffer();
                ASSERT_EQ(rc, 0);
                for (int m = 0; m < count; ++m)
                    EXPECT_EQ(maps[(size_t)m], expected[(size_t)m]) << "one a group, map " << m;
            }
        }
    // Without the working memory of even one map: -1, every map untouched.
    ThreadCountScope scope(8);
    std::vector<std::vector<uint16_t>> maps;
    std::vector<uint16_t*> pointers;
    for (int m = 0; m < count; ++m)
        maps.push_back(makeMap(W, H, Fill::Textured, (uint32_t)(m + 3)));
    for (auto& m : maps)
        pointers.push_back(m.data());
    const auto before = maps;
    MP_ClearBuffer();
    const uint64_t limit = MP_GetAllocationLimit();
    MP_SetAllocationLimit(1000);
    const int rc = MP_MT_BlurUnsignedShortMapsInPlace(size, 1, W, H, pointers.data(), count, true);
    MP_SetAllocationLimit(limit);
    MP_ClearBuffer();
    EXPECT_EQ(rc, -1);
    EXPECT_EQ(maps, before);
}

// Maps go down in one band of all their columns, a few maps left over
// beyond whole rounds of the threads in column bands: with 9 maps on 8
// threads (8 whole, 1 cut), 9 on 4 (8 whole, 1 cut), 2 on 8 and 1 on 8 (all
// cut), 6 on 4, 4 on 4 and 5 on 8 (all whole), every map comes out as
// blurred alone, over one and two passes.
TEST_F(BlurMap, MapsDownWholeOrInColumnBandsAsBlurredAlone)
{
    // Rings too large for whole maps per thread: the maps go across first.
    const int W = 1500, H = 520, size = 500;
    struct Case {
        int count, threads;
    };
    for (const Case c : {Case{9, 8}, Case{9, 4}, Case{2, 8}, Case{1, 8}, Case{6, 4}, Case{4, 4}, Case{5, 8}})
        for (int passes : {1, 2}) {
            SCOPED_TRACE(testing::Message() << c.count << " maps, " << c.threads << " threads, " << passes
                                            << " passes");
            ThreadCountScope scope(c.threads);
            ASSERT_TRUE(MP_BlurMapsGoAcrossFirst(size, passes, W, H, c.count));
            std::vector<std::vector<uint16_t>> expected, maps;
            std::vector<uint16_t> copy((size_t)W);
            for (int m = 0; m < c.count; ++m) {
                expected.push_back(makeMap(W, H, Fill::Textured, (uint32_t)(m * 17 + c.threads)));
                maps.push_back(expected.back());
                for (int y = 0; y < H; ++y)
                    MP_BlurMapRowAcross(size, passes, W, maps.back().data() + (size_t)y * W, copy.data());
                ASSERT_EQ(MP_BlurUnsignedShortBufferKernelSize(size, passes, W, H, expected.back().data(),
                                                               expected.back().data(), 2, 2),
                          0);
            }
            std::vector<uint16_t*> pointers;
            for (auto& m : maps)
                pointers.push_back(m.data());
            ASSERT_EQ(MP_MT_BlurUnsignedShortMapsInPlace(size, passes, W, H, pointers.data(), c.count, true), 0);
            for (int m = 0; m < c.count; ++m)
                EXPECT_EQ(maps[(size_t)m], expected[(size_t)m]) << "map " << m;
        }
}

}  // namespace
