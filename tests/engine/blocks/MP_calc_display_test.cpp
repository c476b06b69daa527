/*
 * Checks the converters that turn 16-bit pictures and one-channel maps into 32-bit ARGB words for
 * display. A 256-entry ramp is sent through a map converter, so that its output is the whole
 * lookup table, which is then compared with hand-computed words. The rectangle test reuses such a
 * table to predict each pixel of a clamped and cut region. Destinations are filled with a marker
 * beforehand, so a skipped or a stray write shows up in the comparison.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "EngineFixture.h"
#include "core/MP_calc.h"

namespace {

using Words = std::vector<uint32_t>;
using Pixels = std::vector<uint16_t>;

class Display : public EngineTest {};

// Nothing is masked here, so each argument has to lie in 0 to 255; a larger value would spill into
// the channel above it.
uint32_t word(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return a << 24 | r << 16 | g << 8 | b; }

// One-channel map whose value at x is index x << 8 | 0x7F (high byte = x).
Pixels ramp256()
{
    Pixels m(256);
    // Entry 200 is 0xC87F, for instance. The non-zero low byte must have no influence on the
    // result, because the tables are indexed by the high byte.
    for (int i = 0; i < 256; ++i)
        m[i] = (uint16_t)(i << 8 | 0x7F);
    return m;
}

typedef void (*PaletteFn)(int, int, int, int, int, int, int, int, const unsigned short*, unsigned int*, int);

Words paletteOf(PaletteFn fn, int alphaRamp)
{
    const Pixels m = ramp256();
    Words out(256, 0xDEADBEEF);
    // Map, rectangle and destination are all 256 x 1, so out[i] is the word for high byte i.
    fn(256, 1, 0, 0, 256, 1, 256, 1, m.data(), out.data(), alphaRamp);
    return out;
}

// The grey converter takes a gamma ahead of the destination size, so it does not fit PaletteFn and
// needs its own helper.
Words greyOf(float gamma, int greyAlpha)
{
    const Pixels m = ramp256();
    Words out(256, 0xDEADBEEF);
    MP_MT_ConvertRGB16toARGB8888(256, 1, 0, 0, 256, 1, gamma, 256, 1, m.data(), out.data(), greyAlpha);
    return out;
}

}  // namespace

// ---- colour converter -------------------------------------------------------------------

TEST_F(Display, ColourPixelsShowTheirHighBytes)
{
    struct Case {
        uint16_t r, g, b;
        uint32_t expected;
    };
    // Channels are cut, not rounded: 255 gives 0, 511 gives 1, and 0x9ABC gives 0x9A although 0x9B
    // would be nearer.
    const Case cases[] = {
        {65535, 65535, 65535, 0xFFFFFFFFu},
        {255, 256, 511, 0xFF000101u},
        {0, 0, 0, 0xFF000000u},
        {0xFF00, 0x00FF, 0x8000, 0xFFFF0080u},
        {0x1234, 0x5678, 0x9ABC, 0xFF12569Au},
    };
    Pixels src;
    for (const Case& c : cases)
        src.insert(src.end(), {c.r, c.g, c.b});
    Words out(std::size(cases), 0);
    MP_UI_ConvertRGB48toARGB8888((int)std::size(cases), 1, src.data(), out.data());
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(out[i], cases[i].expected) << i;
}

TEST_F(Display, ColourConverterCoversEveryRowForAnyThreadCount)
{
    // Neither 13 nor 11 divides evenly by 2 or 8, so rows are shared out unequally and a row lost
    // between two bands would leave zeros in out.
    const int w = 13, h = 11;
    const Pixels src = fixtures::texturedRGB(w, h, 6);
    Words expected(w * h);
    for (int i = 0; i < w * h; ++i)
        expected[i] = word(255, src[i * 3] >> 8, src[i * 3 + 1] >> 8, src[i * 3 + 2] >> 8);
    for (int threads : {1, 2, 8, 16}) {  // 16 > h: empty bands too
        ThreadCountScope scope(threads);
        Words out(w * h, 0);
        MP_UI_ConvertRGB48toARGB8888(w, h, src.data(), out.data());
        EXPECT_EQ(out, expected) << threads << " threads";
    }
}

TEST_F(Display, ColourConverterIgnoresNullAndEmpty)
{
    const Pixels src = fixtures::uniformRGB(2, 2, 1, 2, 3);
    Words out(4, 7);
    MP_UI_ConvertRGB48toARGB8888(2, 2, nullptr, out.data());
    MP_UI_ConvertRGB48toARGB8888(0, 2, src.data(), out.data());
    MP_UI_ConvertRGB48toARGB8888(2, -1, src.data(), out.data());
    MP_UI_ConvertRGB48toARGB8888(2, 2, src.data(), nullptr);
    // Every word still holds the 7 it started with, so none of the refused calls wrote to the
    // buffer.
    EXPECT_EQ(out, Words(4, 7));
}

// ---- grey converter ------------------------------------------------------------------------

TEST_F(Display, GreyTableEntries)
{
    struct Case {
        float gamma;
        int greyAlpha, index;
        uint32_t expected;
    };
    const Case cases[] = {
        {1.0f, 0, 255, 0xFFFFFFFFu},                      // 0xFFFF: opaque white
        {1.0f, 0, 0, 0xFF000000u},                        // 0x00FF: opaque black
        {1.0f, 1, 0, 0x00000000u},                        // grey in alpha: black transparent
        {1.0f, 1, 200, 0xC8C8C8C8u},
        {2.0f, 0, 128, word(255, 64, 64, 64)},            // (128/255)^2 * 255 = 64.25
        {0.5f, 0, 64, word(255, 127, 127, 127)},          // sqrt(64/255) * 255 = 127.75
    };
    for (const Case& c : cases) {
        const Words out = greyOf(c.gamma, c.greyAlpha);
        // The same formula in float, cut to an integer: index 64 with gamma 0.5 gives 127.75 and
        // so 127. The low byte is compared because it carries the grey value whether or not alpha
        // does too.
        const uint32_t g = (uint32_t)(int)(std::pow((float)c.index / 255.0f, c.gamma) * 255.0f);
        EXPECT_EQ(out[c.index], c.expected) << c.gamma << " " << c.index;
        if (c.index > 0) {
            EXPECT_EQ(out[c.index] & 0xFF, g);
        }
    }
    // The table stays in the first 256 entries of the integer scratch table.
    const Words out = greyOf(2.0f, 0);
    // The last conversion leaves its table behind, and the ramp makes out[i] equal to entry i. The
    // cast is needed because opaque words have the top bit set and would be negative as int.
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ((uint32_t)MP_itemp_table[i], out[i]) << i;
}

TEST_F(Display, GreyGammaIsClamped)
{
    // A gamma of exactly 0 would turn every entry white, since pow(0, 0) is 1. At 0.001 index 0
    // stays black and index 1 becomes 253.
    EXPECT_EQ(greyOf(0.0f, 0), greyOf(0.001f, 0));
    EXPECT_EQ(greyOf(-5.0f, 1), greyOf(0.001f, 1));
    EXPECT_EQ(greyOf(1e12f, 0), greyOf(1e9f, 0));
    EXPECT_EQ(greyOf(NAN, 0), greyOf(1.0f, 0));  // not a number: plain grey
}

// ---- palettes ---------------------------------------------------------------------------------

TEST_F(Display, HighValuePalette)
{
    const Words plain = paletteOf(MP_MT_ConvertRGB16toARGB8888_Hi, 0);
    const Words ramp = paletteOf(MP_MT_ConvertRGB16toARGB8888_Hi, 1);
    struct Case {
        int i;
        uint32_t r, g, b;
    };
    // Up to 127 red and green both equal the index. From 128 on green falls as 256 - i while red
    // keeps rising: index 200 gives red 128 + 71 = 199 and green 56. With the ramp the colour
    // stays the same and alpha is the index itself.
    const Case cases[] = {{0, 0, 0, 0}, {100, 100, 100, 0}, {127, 127, 127, 0},
                          {128, 128, 128, 0}, {200, 128 + 127 * 72 / 128, 56, 0}, {255, 254, 1, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(plain[c.i], word(255, c.r, c.g, c.b)) << c.i;
        EXPECT_EQ(ramp[c.i], word((uint32_t)c.i, c.r, c.g, c.b)) << c.i;
    }
}

TEST_F(Display, SignedPalette)
{
    const Words plain = paletteOf(MP_MT_ConvertRGB16toARGB8888_HiLo, 0);
    const Words ramp = paletteOf(MP_MT_ConvertRGB16toARGB8888_HiLo, 1);
    struct Case {
        int i;
        uint32_t r, g, b, rampAlpha;
    };
    // Index 128 is the zero point. Ramp alpha is the distance from it times 255, shifted right by
    // 7: index 63 is 65 away, which gives 16575 >> 7 = 129, and index 255 is 127 away, which gives
    // 253. Below the zero point blue is 256 - 2 * i, held at 255 for index 0.
    const Case cases[] = {
        {0, 0, 0, 255, 255},        {63, 126, 0, 130, (65 * 255) >> 7}, {64, 128, 0, 128, (64 * 255) >> 7},
        {127, 2, 0, 2, 1},          {128, 0, 0, 0, 0},                  {191, 126, 126, 0, (63 * 255) >> 7},
        {192, 128, 128, 0, (64 * 255) >> 7}, {255, 253, 2, 0, 253},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(plain[c.i], word(255, c.r, c.g, c.b)) << c.i;
        EXPECT_EQ(ramp[c.i], word(c.rampAlpha, c.r, c.g, c.b)) << c.i;
    }
    // 0x8000 with the ramp: a fully transparent black word.
    const Pixels zero = {0x8000};
    // The start value 1 makes sure that the 0 was really written.
    uint32_t out = 1;
    MP_MT_ConvertRGB16toARGB8888_HiLo(1, 1, 0, 0, 1, 1, 1, 1, zero.data(), &out, 1);
    EXPECT_EQ(out, 0u);
}

// ---- rectangles --------------------------------------------------------------------------------

TEST_F(Display, RectangleLandsTopLeftAndIsClampedToTheMap)
{
    const int sw = 9, sh = 7;
    Pixels map(sw * sh);
    for (int i = 0; i < sw * sh; ++i)
        map[i] = (uint16_t)((i * 977) & 0xFFFF);
    const Words table = paletteOf(MP_MT_ConvertRGB16toARGB8888_Hi, 0);
    struct Case {
        int x0, y0, x1, y1;    // as passed
        int cx0, cy0, cx1, cy1;  // after clamping and cutting to the 5 x 4 destination
    };
    const Case cases[] = {
        {2, 1, 6, 4, 2, 1, 6, 4},
        {-3, -2, 3, 2, 0, 0, 3, 2},     // clamped to the map's top left
        {6, 5, 20, 20, 6, 5, 9, 7},     // clamped to the map's bottom right
        {0, 0, 9, 7, 0, 0, 5, 4},       // larger than the destination: cut
        {5, 2, 3, 6, 5, 2, 3, 6},       // x0 > x1: nothing
        {1, 4, 5, 4, 1, 4, 5, 4},       // y0 = y1: nothing
    };
    for (const Case& c : cases) {
        for (int threads : {1, 2, 8}) {
            ThreadCountScope scope(threads);
            Words out(5 * 4, 0x12345678);
            MP_MT_ConvertRGB16toARGB8888_Hi(sw, sh, c.x0, c.y0, c.x1, c.y1, 5, 4, map.data(), out.data(), 0);
            Words expected(5 * 4, 0x12345678);
            // The rectangle's corner (cx0, cy0) goes to destination (0, 0). For reversed or empty
            // rectangles the loops do not run, so the whole destination has to keep its marker.
            for (int y = c.cy0; y < c.cy1; ++y)
                for (int x = c.cx0; x < c.cx1; ++x)
                    expected[(y - c.cy0) * 5 + (x - c.cx0)] = table[map[y * sw + x] >> 8];
            EXPECT_EQ(out, expected) << c.x0 << "," << c.y0 << " " << c.x1 << "," << c.y1 << " on " << threads;
        }
    }
}

TEST_F(Display, RectangleConvertersIgnoreNullAndEmpty)
{
    const Pixels map(16, 0xFFFF);
    Words out(16, 3);
    MP_MT_ConvertRGB16toARGB8888(4, 4, 0, 0, 4, 4, 1.0f, 4, 4, nullptr, out.data(), 0);
    MP_MT_ConvertRGB16toARGB8888(4, 4, 0, 0, 4, 4, 1.0f, 0, 4, map.data(), out.data(), 0);
    MP_MT_ConvertRGB16toARGB8888_Hi(0, 4, 0, 0, 4, 4, 4, 4, map.data(), out.data(), 0);
    MP_MT_ConvertRGB16toARGB8888_HiLo(4, 4, 0, 0, 4, 4, 4, -1, map.data(), out.data(), 0);
    MP_MT_ConvertRGB16toARGB8888_HiLo(4, 4, 0, 0, 4, 4, 4, 4, map.data(), nullptr, 0);
    EXPECT_EQ(out, Words(16, 3));
}
