/*
 * Checks a codec that packs a 16-bit RGB picture in place and restores it with the same width,
 * height and flags. Flags 0 and 1 restore the picture exactly, 2 and 3 lose the lowest bit to row
 * deltas, and 4 and 8 quantise 8 x 8 DCT blocks but keep the pixels beside them exact. Digests of
 * packed and restored pictures pin the DCT modes bit for bit, so a change that stays within the
 * error bounds can still fail.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "EngineFixture.h"
#include "core/MP_calc.h"
#include "blocks/MP_calc_compress.h"

namespace {

struct Size { int w, h; };

int maxAbsDiff(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b, size_t from = 0, size_t to = SIZE_MAX)
{
    int m = 0;
    for (size_t i = from; i < std::min(to, a.size()); ++i)
        m = std::max(m, std::abs((int)a[i] - (int)b[i]));
    return m;
}

// The integer division drops the remainder: 33 x 17 has blocks up to 32 x 16, and 7 x 5 has none.
bool insideBlock(int x, int y, int w, int h) { return x < w / 8 * 8 && y < h / 8 * 8; }

}  // namespace

class CompressTest : public EngineTest {};

TEST_F(CompressTest, LosslessAndNearLosslessRoundTrips)
{
    const Size sizes[] = {{1, 1}, {7, 5}, {10, 9}, {16, 16}, {33, 17}};
    for (const Size& s : sizes) {
        const auto orig = fixtures::texturedRGB(s.w, s.h, 11);
        for (int flags : {0, 1}) {
            auto buf = orig;
            ASSERT_EQ(MP_UI_ConvertToCompress(buf.data(), s.w, s.h, flags), 0);
            if (flags == 1 && s.w * s.h > 1) EXPECT_NE(buf, orig);
            ASSERT_EQ(MP_UI_ConvertFromCompress(buf.data(), s.w, s.h, flags), 0);
            EXPECT_EQ(buf, orig) << "flags " << flags << " " << s.w << "x" << s.h;
        }
        // Row deltas keep the upper 15 bits; the lowest bit becomes that of
        // the row's first value of the channel (flag 3 behaves the same).
        for (int flags : {2, 3}) {
            auto buf = orig;
            ASSERT_EQ(MP_UI_ConvertToCompress(buf.data(), s.w, s.h, flags), 0);
            ASSERT_EQ(MP_UI_ConvertFromCompress(buf.data(), s.w, s.h, flags), 0);
            for (int y = 0; y < s.h; ++y)
                for (int x = 0; x < s.w; ++x)
                    for (int c = 0; c < 3; ++c) {
                        const size_t i = ((size_t)y * s.w + x) * 3 + c;
                        const uint16_t first = orig[(size_t)y * s.w * 3 + c];
                        ASSERT_EQ(buf[i], (uint16_t)((orig[i] & 0xFFFE) | (first & 1)))
                            << flags << " at " << x << "," << y;
                    }
        }
    }
}

TEST_F(CompressTest, RowDeltaExample)
{
    // The codes match steps between halved values, offset by 32768: 1000, 1001 and 1003 halve to
    // 500, 500 and 501, giving steps 0 and 1. Decoding doubles each step, so the row returns as
    // 1000, 1000, 1002.
    std::vector<uint16_t> row = {1000, 0, 0, 1001, 0, 0, 1003, 0, 0};
    ASSERT_EQ(MP_UI_ConvertToCompress(row.data(), 3, 1, 2), 0);
    EXPECT_EQ(row[0], 1000);
    EXPECT_EQ(row[3], 32768);
    EXPECT_EQ(row[6], 32769);
    ASSERT_EQ(MP_UI_ConvertFromCompress(row.data(), 3, 1, 2), 0);
    EXPECT_EQ(row[0], 1000);
    EXPECT_EQ(row[3], 1000);
    EXPECT_EQ(row[6], 1002);
}

TEST_F(CompressTest, DctModesKeepEdgesExactAndBlocksWithinTheQuantisationBound)
{
    // 7 x 5 consists of edge pixels only and 16 x 16 of blocks only; the other two sizes mix both.
    const Size sizes[] = {{7, 5}, {10, 9}, {16, 16}, {33, 17}};
    for (int flags : {4, 8}) {
        for (const Size& s : sizes) {
            const auto orig = fixtures::texturedRGB(s.w, s.h, 5);
            auto buf = orig;
            ASSERT_EQ(MP_UI_ConvertToCompress(buf.data(), s.w, s.h, flags), 0);
            ASSERT_EQ(MP_UI_ConvertFromCompress(buf.data(), s.w, s.h, flags), 0);
            for (int y = 0; y < s.h; ++y)
                for (int x = 0; x < s.w; ++x)
                    for (int c = 0; c < 3; ++c) {
                        const size_t i = ((size_t)y * s.w + x) * 3 + c;
                        // Rounding to a step of 64 is off by at most 32 for each of 64
                        // coefficients, a norm of sqrt(64) x 32 = 256. One pixel cannot exceed the
                        // norm of its block, so 257 leaves 1 for truncation.
                        const int err = std::abs((int)buf[i] - (int)orig[i]);
                        if (insideBlock(x, y, s.w, s.h))
                            // Coefficient step 64 in orthonormal units: the block's
                            // error norm is at most 8 x 32, plus the truncation.
                            ASSERT_LE(err, 257) << flags;
                        else
                            ASSERT_EQ(err, 0) << "edge pixel " << x << "," << y << " flags " << flags;
                    }
        }
    }
}

TEST_F(CompressTest, ConstantBlocks)
{
    struct Case { uint16_t value, dc, back; };
    // A dc of 0 means that the code is not checked. For 65535 the coefficient is 8 x 65535 / 64 =
    // 8191.875, rounded to 8192 and stored as 32767 + 8192 = 40959. Decoding gives 8192 x 8 =
    // 65536, limited to 65535.
    const Case cases[] = {{65535, 40959, 65535}, {30000, 0, 29999}, {0, 32767, 0}};
    for (const Case& c : cases) {
        std::vector<uint16_t> plane(64, c.value), codes(64, 0), back(64, 0);
        Dct(plane.data(), codes.data(), 8, 8);
        if (c.dc) EXPECT_EQ(codes[0], c.dc);
        for (int i = 1; i < 64; ++i) EXPECT_EQ(codes[i], 32767) << i;
        IDct(codes.data(), back.data(), 8, 8);
        for (int i = 0; i < 64; ++i) ASSERT_EQ(back[i], c.back) << c.value;
    }
}

TEST_F(CompressTest, ZigZagLayoutOfAPlane)
{
    // 10 x 9: 64 codes of the one block, 2 edge values of rows 0..7, 10 of row 8.
    const int w = 10, h = 9;
    const auto orig = fixtures::texturedRGB(w, h, 3);
    auto buf = orig;
    ASSERT_EQ(MP_UI_ConvertToCompress(buf.data(), w, h, 8), 0);
    const size_t n = (size_t)w * h;
    for (int c = 0; c < 3; ++c) {
        // The packed picture holds three planes of n values one after another, no longer
        // interleaved pixels.
        const uint16_t* plane = buf.data() + c * n;
        size_t o = 64;
        for (int y = 0; y < 8; ++y)
            for (int x = 8; x < 10; ++x)
                EXPECT_EQ(plane[o++], orig[((size_t)y * w + x) * 3 + c]);
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(plane[o++], orig[((size_t)8 * w + x) * 3 + c]);
        // 64 + 16 + 10 = 90 values fill the plane exactly, which is why packing fits in the
        // picture's own buffer.
        EXPECT_EQ(o, n);
    }
    // Small pictures have no block: three planes of unchanged values.
    auto small = fixtures::texturedRGB(5, 3, 4);
    auto packed = small;
    ASSERT_EQ(MP_UI_ConvertToCompress(packed.data(), 5, 3, 8), 0);
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < 15; ++i)
            EXPECT_EQ(packed[c * 15 + i], small[i * 3 + c]);
}

TEST_F(CompressTest, InvalidSizesAndFailedAllocationsReportAndLeaveTheBufferAlone)
{
    auto orig = fixtures::texturedRGB(16, 16, 9);
    auto buf = orig;
    EXPECT_EQ(MP_UI_ConvertToCompress(buf.data(), 0, 16, 8), -1);
    EXPECT_EQ(MP_UI_ConvertToCompress(buf.data(), -3, 16, 8), -1);
    EXPECT_EQ(MP_UI_ConvertFromCompress(nullptr, 16, 16, 8), -1);
    const uint64_t saved = MP_GetAllocationLimit();
    MP_SetAllocationLimit(100);  // simulates the working block not being available
    // EXPECT rather than ASSERT matters here: an ASSERT that fails would leave the test before the
    // saved limit is restored.
    EXPECT_EQ(MP_UI_ConvertToCompress(buf.data(), 16, 16, 8), -1);
    EXPECT_EQ(MP_UI_ConvertFromCompress(buf.data(), 16, 16, 3), -1);
    MP_SetAllocationLimit(saved);
    EXPECT_EQ(buf, orig);
    EXPECT_EQ(MP_UI_ConvertToCompress(buf.data(), 16, 16, 0), 0);
    EXPECT_EQ(buf, orig);
}

namespace {

// FNV-1a over the 16-bit values.
uint64_t digestOf(const std::vector<uint16_t>& v)
{
    // Both constants and the low-byte-first order are part of the pinned digests; changing one of
    // them invalidates the whole table below.
    uint64_t h = 1469598103934665603ull;
    for (uint16_t x : v)
        for (int b = 0; b < 2; ++b) {
            h ^= (x >> (8 * b)) & 0xFF;
            h *= 1099511628211ull;
        }
    return h;
}

struct PinnedCodec {
    int w, h, flags;
    uint64_t packed;    // after ConvertToCompress
    uint64_t restored;  // after ConvertFromCompress of that
};

}  // namespace

// The exact codes and the exact restored picture of the DCT modes, on sizes
// with and without edges beside the blocks; the values were taken from the
// plain block-by-block codec that wrote the projects users keep.
TEST_F(CompressTest, DctModesGiveTheSameBitsAsStoredProjectsExpect)
{
    // Flags 4 and 8 pack the same picture differently but restore it identically, as the equal
    // second digests show. 64 x 48 is all blocks, while 7 x 130 is too narrow for any.
    const PinnedCodec cases[] = {
        {64, 48, 4, 0x5eb5bacd182312ecull, 0xa7350c5cdbf4ac70ull},
        {64, 48, 8, 0x422314b0a6ed6ae8ull, 0xa7350c5cdbf4ac70ull},
        {83, 61, 4, 0xa6bd4824e50ddd69ull, 0x5983e7cd1c606451ull},
        {83, 61, 8, 0xf1705ee674d7a671ull, 0x5983e7cd1c606451ull},
        {250, 9, 8, 0xc1e79acbeffe452dull, 0xc650d9c35b159e24ull},
        {7, 130, 8, 0x4c0d2151d30ec08eull, 0x1b2ee3fc76e45906ull},
        {203, 117, 12, 0x08ca1dfa9101e8f2ull, 0xe3d493694129a961ull},
    };
    for (const PinnedCodec& c : cases) {
        // The third argument depends on the size (64 x 31 + 48 = 2032), so changing this formula
        // changes the pictures and their digests.
        auto buf = fixtures::texturedRGB(c.w, c.h, uint32_t(c.w * 31 + c.h));
        ASSERT_EQ(MP_UI_ConvertToCompress(buf.data(), c.w, c.h, c.flags), 0);
        // Must be taken before decoding, which overwrites the codes.
        const uint64_t packed = digestOf(buf);
        ASSERT_EQ(MP_UI_ConvertFromCompress(buf.data(), c.w, c.h, c.flags), 0);
        const uint64_t restored = digestOf(buf);
        EXPECT_EQ(packed, c.packed) << c.w << "x" << c.h << " flags " << c.flags << " packed 0x" << std::hex << packed;
        EXPECT_EQ(restored, c.restored) << c.w << "x" << c.h << " flags " << c.flags << " restored 0x" << std::hex
                                        << restored;
    }
}
