// The blur in cache-sized tiles against the buffered picture-wide blur:
// pictures cut into many tiles and row segments (tile and segment edges inside
// the picture, halos cut at its edges, rows of one column range split among
// threads), tiny pictures, half-widths longer than
// the picture, a picture whose result goes past the cache, one to eight passes, one to eight threads, with and without the
// AVX2 rows; the stretch hand-over, the cases it leaves to the picture-wide
// way and the failures that leave the picture untouched.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "blocks/MP_calc_blur.h"
#include "blocks/MP_calc_blur_tiles.h"
#include "core/MP_calc.h"
#include "core/MP_widerows.h"

namespace {

using Picture = std::vector<uint16_t>;

// Full-range noise: window sums near their largest and smallest values.
Picture noise(int w, int h, uint32_t seed)
{
    Picture p((size_t)w * h * 3);
    uint32_t s = seed * 2654435761u + 1u;
    for (uint16_t& v : p) {
        s = s * 1664525u + 1013904223u;
        v = (uint16_t)(s >> 16);
    }
    return p;
}

Picture buffered(const Picture& src, int size, int passes, int w, int h)
{
    Picture out = src;
    EXPECT_EQ(MP_MT_BlurUnsignedShort3BufferKernelSize(size, passes, w, h, out.data(), out.data(), 6, 6), 0);
    return out;
}

struct TileBytesScope {
    explicit TileBytesScope(uint64_t bytes) : saved(MP_BlurTileBytes(bytes)) {}
    ~TileBytesScope() { MP_BlurTileBytes(saved); }
    uint64_t saved;
};

class BlurTiles : public EngineTest {};

struct Case {
    const char* what;
    int size, passes, W, H;
    uint64_t tileBytes;
    bool small;  // fewer tiles than threads on more than one thread
};

const Case kCases[] = {
    {"many tiles and segments", 16, 4, 301, 400, 20u << 10, false},
    {"one pass", 9, 1, 150, 90, 4u << 10, false},
    {"eight passes", 16, 8, 600, 400, 40u << 10, false},
    {"three passes", 18, 3, 323, 377, 24u << 10, false},
    {"half-width longer than the height", 80, 4, 2000, 7, 200u << 10, false},
    {"vector blocks cut by the tile edges", 24, 4, 517, 500, 40u << 10, false},
    {"whole width in one tile", 8, 4, 60, 400, 1u << 20, false},
    {"two column ranges whose rows the threads split", 8, 2, 40, 900, 16u << 10, false},
    {"a picture far larger than the caches", 96, 4, 2400, 2400, 768u << 10, false},
    {"half-width longer than the width", 400, 2, 9, 60, 64u << 10, true},
    {"one pixel wide", 8, 2, 1, 40, 4u << 10, true},
    {"one row", 12, 3, 97, 1, 4u << 10, true},
    {"one pixel", 4, 2, 1, 1, 4u << 10, true},
    {"two by two", 6, 3, 2, 2, 4u << 10, true},
};

TEST_F(BlurTiles, MatchTheBufferedBlur)
{
    for (const Case& c : kCases)
        for (bool wide : {true, false})
            for (int threads : {1, 2, 3, 8}) {
                const std::string what = std::string(c.what) + (wide ? "" : " without AVX2") + " on " +
                                         std::to_string(threads) + " threads";
                ThreadCountScope scope(threads);
                TileBytesScope bytes(c.tileBytes);
                const bool was = MP_AllowWideRows(wide);
                const Picture src = (threads & 1) ? noise(c.W, c.H, (uint32_t)c.size)
                                                  : fixtures::texturedRGB(c.W, c.H, (uint32_t)c.W);
                Picture out(src.size(), 4242);
                const int rc = MP_MT_BlurUnsignedShort3Tiles(c.size, c.passes, c.W, c.H, src.data(), out.data());
                MP_AllowWideRows(was);
                if (rc == 1 && c.small && threads > 1) {
                    EXPECT_EQ(out, Picture(src.size(), 4242)) << what;
                    continue;
                }
                ASSERT_EQ(rc, 0) << what;
                EXPECT_EQ(out, buffered(src, c.size, c.passes, c.W, c.H)) << what;
            }
}

// The picture-wide driver takes the tiles where they apply and gives the same
// picture either way.
TEST_F(BlurTiles, InPlaceFromGivesTheSamePictureWithAndWithoutTiles)
{
    ThreadCountScope scope(4);
    const int W = 331, H = 205;
    const Picture src = noise(W, H, 7);
    for (uint64_t tileBytes : {16u << 10, 1u << 30, 2u << 10}) {
        TileBytesScope bytes(tileBytes);
        Picture out(src.size(), 1);
        ASSERT_EQ(MP_MT_BlurUnsignedShort3InPlaceFrom(20, 4, W, H, src.data(), out.data()), 0);
        EXPECT_EQ(out, buffered(src, 20, 4, W, H)) << tileBytes;
    }
}

std::atomic<long long> s_handed{0};

// A mapping no blur result survives unchanged.
void invert(uint16_t* samples, size_t count)
{
    s_handed += (long long)count;
    for (size_t i = 0; i < count; ++i)
        samples[i] = (uint16_t)(65535 - samples[i]);
}

TEST_F(BlurTiles, EveryResultIsHandedOnOnce)
{
    const int W = 600, H = 500;
    const Picture src = noise(W, H, 3);
    Picture expected = buffered(src, 24, 4, W, H);
    for (uint16_t& v : expected)
        v = (uint16_t)(65535 - v);
    for (int threads : {1, 8}) {
        ThreadCountScope scope(threads);
        TileBytesScope bytes(64u << 10);
        s_handed = 0;
        Picture out(src.size(), 0);
        ASSERT_EQ(MP_MT_BlurUnsignedShort3Tiles(24, 4, W, H, src.data(), out.data(), invert), 0);
        EXPECT_EQ(s_handed.load(), (long long)src.size());
        EXPECT_EQ(out, expected) << threads;
    }
}

TEST_F(BlurTiles, LeavesWhatItDoesNotTakeUntouched)
{
    ThreadCountScope scope(8);
    struct Refused {
        const char* what;
        int size, passes, W, H;
        uint64_t tileBytes;
    };
    const Refused refused[] = {
        {"nothing to blur", 3, 4, 600, 500, 1u << 20},
        {"no passes", 8, 0, 600, 500, 1u << 20},
        {"more passes than a tile takes", 90, kTilePassLimit + 1, 600, 500, 1u << 20},
        {"a half-width long against the tile", 400, 4, 600, 500, 64u << 10},
        {"fewer tiles than threads", 16, 4, 40, 30, 1u << 30},
    };
    for (const Refused& r : refused) {
        TileBytesScope bytes(r.tileBytes);
        const Picture src = noise(r.W, r.H, 5), untouched(src.size(), 999);
        Picture out = untouched;
        EXPECT_EQ(MP_MT_BlurUnsignedShort3Tiles(r.size, r.passes, r.W, r.H, src.data(), out.data()), 1) << r.what;
        EXPECT_EQ(out, untouched) << r.what;
    }
    const int W = 600, H = 500;
    Picture src = noise(W, H, 5);
    const Picture untouched(src.size(), 999);
    TileBytesScope bytes(32u << 10);
    // The same picture in and out: the tiles would read what their neighbours wrote.
    const Picture before = src;
    EXPECT_EQ(MP_MT_BlurUnsignedShort3Tiles(16, 4, W, H, src.data(), src.data()), 1);
    EXPECT_EQ(src, before);
    Picture out = untouched;
    EXPECT_EQ(MP_MT_BlurUnsignedShort3Tiles(16, 4, W, H, nullptr, out.data()), -2);
    EXPECT_EQ(MP_MT_BlurUnsignedShort3Tiles(16, 4, W, H, src.data(), nullptr), -2);
    // No working memory: nothing is written.
    MP_SetAllocationLimit(1000);
    EXPECT_EQ(MP_MT_BlurUnsignedShort3Tiles(16, 4, W, H, src.data(), out.data()), -1);
    MP_SetAllocationLimit(16ull << 30);
    EXPECT_EQ(out, untouched);
    // A cancel pending before the tiles start: none is written.
    MP_UI_SetIsCalculatingCancelRequest(1);
    EXPECT_EQ(MP_MT_BlurUnsignedShort3Tiles(16, 4, W, H, src.data(), out.data()), 0);
    MP_UI_SetIsCalculatingCancelRequest(0);
    EXPECT_EQ(out, untouched);
    // And the same call without the cancel blurs.
    EXPECT_EQ(MP_MT_BlurUnsignedShort3Tiles(16, 4, W, H, src.data(), out.data()), 0);
    EXPECT_EQ(out, buffered(src, 16, 4, W, H));
}

}  // namespace
