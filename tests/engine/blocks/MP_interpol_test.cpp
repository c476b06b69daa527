/*
 * Checks the texture samplers at hand-picked positions: clamped and wrapped, bilinear and nearest,
 * on 16-bit and 8-bit texels, and the alignment samplers with their row versions. Pictures are
 * mostly black with a few bright texels, so each expected value can be followed by hand and shows
 * which cells and weights were used. Samplers that differ only in the form of their result are
 * called at the same position and must agree exactly. The alignment samplers read their weights
 * from the shared zoom table, so each of their tests fills it with MP_UI_CalcZoomTable first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "EngineFixture.h"
#include "blocks/MP_interpol.h"

namespace {

using Pixels = std::vector<uint16_t>;
using Bytes = std::vector<uint8_t>;

// w x h picture with every channel of every texel zero except the given ones.
Pixels picture(int w, int h, std::initializer_list<std::pair<int, uint16_t>> texels)
{
    // A texel is named by its flat index y * w + x; its value goes into all three channels, which
    // lets the helpers below look at one channel only.
    Pixels p((size_t)w * h * 3, 0);
    for (auto [index, v] : texels)
        for (int c = 0; c < 3; ++c)
            p[(size_t)index * 3 + c] = v;
    return p;
}

// Result of the clamped sampler as an unclipped integer, reduced to the first channel.
int intForm(const Pixels& p, int w, int h, float x, float y)
{
    int r = 0, g = 0, b = 0;
    MP_tex2D16intBilinearToInt(w, h, p.data(), &r, &g, &b, x, y);
    return r;
}

// The same for the wrapped sampler, so both can be tested side by side with equal arguments.
int seemlessIntForm(const Pixels& p, int w, int h, float x, float y)
{
    int r = 0, g = 0, b = 0;
    MP_tex2D16intBilinearSeemlessToInt(w, h, p.data(), &r, &g, &b, x, y);
    return r;
}

class Samplers : public EngineTest {};

}  // namespace

// ---- clamped 16-bit ----------------------------------------------------------------------

TEST_F(Samplers, ClampedBilinearAtChosenPositions)
{
    // One row of four texels: 60000, 0, 40000, 20000.
    const Pixels row = picture(4, 1, {{0, 60000}, {2, 40000}, {3, 20000}});
    struct Case {
        float x;
        int expected;
    };
    // Between columns the blend is (left * (16384 - f) + right * f) >> 14, so x = 1.25 yields
    // 10000. At x = -0.5 the cell is 0 but the fraction is still negative, -8192: 60000 * 24576 >>
    // 14 = 90000, above the 16-bit range. At -3.0 the fraction is 0 and the texel itself returns.
    const Case cases[] = {
        {2.0f, 40000},                                       // integer position: the texel
        {1.5f, 20000},                                       // halfway 0 .. 40000
        {1.25f, (int)((0LL * 12288 + 40000LL * 4096) >> 14)},  // weight 4096 on the right
        {3.5f, 20000},                                       // x = w - 0.5: last column twice
        {7.0f, 20000},                                       // beyond the right edge
        {1e30f, 20000},                                      // far beyond: saturates to the last column
        {-0.5f, 90000},                                      // extrapolates with fraction -0.5
        {-3.0f, 60000},                                      // cell clamped to 0, fraction 0
    };
    for (const Case& c : cases) {
        // The integer, float and green-only forms must share one arithmetic; the float form is the
        // integer result times MP_UNIT16, which is why exact equality holds.
        EXPECT_EQ(intForm(row, 4, 1, c.x, 0.0f), c.expected) << "x = " << c.x;
        EXPECT_EQ(MP_tex2D16intBilinear(4, 1, row.data(), c.x, 0.0f).x, (float)c.expected * MP_UNIT16)
            << "x = " << c.x;
        EXPECT_EQ(MP_tex2D16intBilinearGreenToInt(4, 1, row.data(), c.x, 0.0f), c.expected);
    }
    unsigned short r = 0, g = 0, b = 0;
    MP_tex2D16intBilinearToUShort(4, 1, row.data(), &r, &g, &b, -0.5f, 0.0f);
    // 90000 - 65536 = 24464. A caller that may sample left of column 0 has to expect this wrap,
    // while the float form goes above 1.
    EXPECT_EQ(r, 24464);  // the low 16 bits of 90000: no clipping
    EXPECT_NEAR(MP_tex2D16intBilinear(4, 1, row.data(), -0.5f, 0.0f).x, 1.3733f, 1e-4f);
}

TEST_F(Samplers, BothStepsTruncate)
{
    // Texel (0, 1) white, the others black: 32767 after the vertical step,
    // 16383 after the horizontal one (the exact value is 16383.75).
    const Pixels p = picture(2, 2, {{2, 65535}});
    // The four cells lie inside the picture, so clamping and wrapping select the same texels and
    // must truncate alike.
    EXPECT_EQ(intForm(p, 2, 2, 0.5f, 0.5f), 16383);
    EXPECT_EQ(seemlessIntForm(p, 2, 2, 0.5f, 0.5f), 16383);
}

TEST_F(Samplers, ResultForms)
{
    // Index 4 is the centre (1, 1) of the 3 x 3 picture; sampling at a whole position returns it
    // without blending.
    const Pixels p = picture(3, 3, {{4, 40000}});
    EXPECT_EQ(intForm(p, 3, 3, 1, 1), 40000);
    EXPECT_EQ(MP_tex2D16intBilinear(3, 3, p.data(), 1, 1).z, 40000.0f * MP_UNIT16);
    const MP_float2 rg = MP_tex2D16intBilinearRG(3, 3, p.data(), 1, 1);
    EXPECT_EQ(rg.x, 40000.0f * MP_UNIT16);
    EXPECT_EQ(rg.y, 40000.0f * MP_UNIT16);

    // The accumulating form adds to what the caller has already stored, so the start values 5 and
    // 7 must survive in the sums.
    int acc[3] = {5, 6, 7};
    MP_tex2D16intBilinearAddToInt(3, 3, p.data(), &acc[0], &acc[1], &acc[2], 1, 1);
    EXPECT_EQ(acc[0], 40005);
    EXPECT_EQ(acc[2], 40007);

    // White reads as 1.0 exactly.
    const Pixels white = picture(1, 1, {{0, 65535}});
    EXPECT_EQ(MP_tex2D16intBilinear(1, 1, white.data(), 0, 0).x, 1.0f);
}

TEST_F(Samplers, VarianceTerms)
{
    const Pixels white = picture(2, 2, {{0, 65535}, {1, 65535}, {2, 65535}, {3, 65535}});
    // The mean multiplies the channel sum by 0.3333 and not by a third, so white gives 0.9999 and
    // its square about 0.9998. The additions are written in the same order to get the same float.
    const float m = ((1.0f + 1.0f) + 1.0f) * 0.3333f;
    EXPECT_EQ(MP_tex2D16intClipAddVar(0, 0, 2, 2, white.data(), 0.0f), m * m);
    EXPECT_NEAR(MP_tex2D16intClipAddVar(0, 0, 2, 2, white.data(), 0.0f), 0.99980f, 1e-5f);
    // The last argument is subtracted from the mean before squaring: with 0.5 the term is about
    // 0.4999 squared.
    EXPECT_EQ(MP_tex2D16intBilinearAddVar(2, 2, white.data(), 0.5f, 0.5f, 0.5f), (m - 0.5f) * (m - 0.5f));
}

TEST_F(Samplers, SuperResolutionSamplerReadsTheLastCellForNegativeCells)
{
    // Columns 0 and 3 differ, so the result tells which end of the row a negative cell was sent
    // to.
    const Pixels row = picture(4, 1, {{0, 60000}, {3, 20000}});
    // x = -1.5: cell -1 becomes the last column (3), its neighbour clamps there too.
    EXPECT_EQ(MP_SR_tex2D16intBilinear(4, 1, row.data(), -1.5f, 0).x, 20000.0f * MP_UNIT16);
    // The clamped sampler reads column 0 there (cells 0 and 1, fraction -0.5).
    EXPECT_EQ(MP_tex2D16intBilinear(4, 1, row.data(), -1.5f, 0).x, 90000.0f * MP_UNIT16);
    // Inside the image it is the ordinary sampler.
    EXPECT_EQ(MP_SR_tex2D16intBilinear(4, 1, row.data(), 0.25f, 0).x,
              MP_tex2D16intBilinear(4, 1, row.data(), 0.25f, 0).x);
}

// ---- wrapped -----------------------------------------------------------------------------

TEST_F(Samplers, WrappedBilinearAtChosenPositions)
{
    // 100 columns: column 0 = 40000, column 1 = 20000, column 99 = 60000.
    const Pixels row = picture(100, 1, {{0, 40000}, {1, 20000}, {99, 60000}});
    struct Case {
        float x;
        int expected;
    };
    // -0.25 wraps to 99.75, so column 0 weighs 12288 and column 99 the remaining 4096: 30000 +
    // 15000 = 45000.
    const float xNeg = -0.25f + 100.0f;  // the single step the wrap takes
    const int wNeg = (int)((xNeg - 99.0f) * 16384.0f);
    const Case cases[] = {
        {-0.25f, (int)((40000LL * wNeg + 60000LL * (16384 - wNeg)) >> 14)},  // column 99 weight 0.25
        {100.5f, 30000},                                                     // columns 0 and 1
        {99.5f, 50000},                                                      // 99 and 0
        {-100.0f, 40000},
        {-250.5f, 0},   // wraps to 49.5: columns 49 and 50
        {-199.5f, 30000},  // wraps to 0.5
    };
    for (const Case& c : cases) {
        const int expected = c.expected;
        // The integer form, the float form and the green-only form must wrap to the same cells.
        EXPECT_EQ(seemlessIntForm(row, 100, 1, c.x, 0.0f), expected) << "x = " << c.x;
        EXPECT_EQ(MP_tex2D16intBilinearSeemless(100, 1, row.data(), c.x, 0.0f).x, (float)expected * MP_UNIT16);
        EXPECT_EQ(MP_tex2D16intBilinearSeemlessG(100, 1, row.data(), c.x, 0.0f), (float)expected * MP_UNIT16);
    }
    // The two-channel form puts its results into x and z; y is left out of the check.
    const MP_float3 rb = MP_tex2D16intBilinearSeemlessRB(100, 1, row.data(), 100.5f, 0.0f);
    EXPECT_EQ(rb.x, 30000.0f * MP_UNIT16);
    EXPECT_EQ(rb.z, 30000.0f * MP_UNIT16);
}

TEST_F(Samplers, WrapMatchesThePeriodLoopForOrdinaryPositions)
{
    // The period-by-period loop, written out, against the sampler.
    const int w = 7, h = 5;
    const Pixels p = fixtures::texturedRGB(w, h, 21);
    // The loops end here because the positions are small. For a large float, adding one period may
    // not change the value at all, so this form cannot serve for the huge positions tested further
    // down.
    auto loopSample = [&](float x, float y) {
        while (x < 0)
            x += (float)w;
        while (y < 0)
            y += (float)h;
        int ix = (int)x, iy = (int)y;
        int x0 = ix, y0 = iy;
        // This second reduction is needed even after a negative position was lifted: -1e-7 + 7
        // rounds to 7.0 in float, which gives cell 7 and must become 0.
        while (x0 >= w)
            x0 -= w;
        while (y0 >= h)
            y0 -= h;
        // The right and lower neighbours wrap to 0 at the border rather than repeating the edge.
        int x1 = x0 + 1 == w ? 0 : x0 + 1, y1 = y0 + 1 == h ? 0 : y0 + 1;
        // The fraction is taken from the lifted position before the cell is reduced, so its
        // rounding is that of x itself.
        int wx = (int)((x - (float)ix) * 16384.0f), wy = (int)((y - (float)iy) * 16384.0f);
        auto P = [&](int cx, int cy) { return (long long)p[((size_t)cy * w + cx) * 3]; };
        long long a0 = (P(x0, y1) * wy + P(x0, y0) * (16384 - wy)) >> 14;
        long long a1 = (P(x1, y1) * wy + P(x1, y0) * (16384 - wy)) >> 14;
        return (int)((a1 * wx + a0 * (16384 - wx)) >> 14);
    };
    const float xs[] = {-0.1f, -6.9f, -7.0f, -7.3f, -123.456f, -1000.01f, 0.0f, 3.3f, 6.99f, 7.0f, 13.7f, 100.25f,
                        -0.0f, -1e-7f, 5000.75f};
    // Positions on both axes are varied together, so a mix-up of width 7 and height 5 would show.
    for (float x : xs)
        for (float y : {-2.6f, 0.4f, 4.9f, -11.01f})
            ASSERT_EQ(seemlessIntForm(p, w, h, x, y), loopSample(x, y)) << x << ", " << y;
}

TEST_F(Samplers, WrapEndsForHugeAndNonFinitePositions)
{
    const Pixels row = picture(100, 1, {{0, 40000}, {1, 20000}, {99, 60000}});
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Non-finite positions read cell 0; huge ones reduce exactly (integral
    // floats, fraction 0): 100 * 2^40 and 3e9 are multiples of 100.
    struct Case {
        float x;
        int expected;
    };
    // The finite positions are multiples of 100 and hence all land on column 0, as the non-finite
    // ones must.
    const Case cases[] = {{inf, 40000}, {-inf, 40000}, {nan, 40000}, {-109951162777600.0f, 40000},
                          {3e9f, 40000}, {109951162777600.0f, 40000}};
    for (const Case& c : cases) {
        EXPECT_EQ(seemlessIntForm(row, 100, 1, c.x, 0.0f), c.expected) << c.x;
        // The same value as y in a picture one row high; row 0 is the only possible answer, so the
        // point is that the call ends and reads it.
        EXPECT_EQ(seemlessIntForm(row, 100, 1, 0.0f, c.x), 40000) << c.x;
        EXPECT_EQ(MP_tex2D16intSeemless(100, 1, row.data(), c.x, c.x).x, 40000.0f * MP_UNIT16) << c.x;
    }
    // 2^26 + 400 is congruent to 64 mod 100; beyond 2^24 the period loop
    // could not move it, the exact remainder can.
    const float big = 67108864.0f + 400.0f;
    // 2^26 leaves 64 when divided by 100 and 400 leaves nothing, so the marked texel is column 64.
    // The negated position lands on 100 - 64 = 36, which is black.
    const Pixels marked = picture(100, 1, {{64, 12345}});
    EXPECT_EQ(MP_tex2D16intSeemless(100, 1, marked.data(), big, 0).x, 12345.0f * MP_UNIT16);
    EXPECT_EQ(seemlessIntForm(marked, 100, 1, -big, 0), 0);  // -big wraps to 36
    EXPECT_EQ(seemlessIntForm(marked, 100, 1, big, 0), 12345);
    // Clamped samplers saturate.
    EXPECT_EQ(intForm(row, 100, 1, nan, nan), 40000);
    // Minus infinity goes to the first column and plus infinity to the last.
    EXPECT_EQ(intForm(row, 100, 1, -inf, 0), 40000);
    EXPECT_EQ(intForm(row, 100, 1, inf, 0), 60000);
}

TEST_F(Samplers, WrappedNearest)
{
    const Pixels row = picture(100, 1, {{0, 40000}, {99, 60000}, {5, 1000}});
    struct Case {
        float x;
        uint16_t expected;
    };
    // The position is truncated before it is wrapped: -0.5 becomes cell 0, not 99, while -1.0
    // becomes 99. 105.9 is cut to 105 and wraps to 5.
    const Case cases[] = {{-0.5f, 40000}, {-1.0f, 60000}, {105.9f, 1000}, {-95.0f, 1000}, {199.0f, 60000}};
    for (const Case& c : cases)
        EXPECT_EQ(MP_tex2D16intSeemless(100, 1, row.data(), c.x, 0.0f).x, (float)c.expected * MP_UNIT16) << c.x;
}

// ---- 8-bit ---------------------------------------------------------------------------------

TEST_F(Samplers, EightBitTexelsEnterAs256Times)
{
    Bytes tex(2 * 2 * 3, 0);
    for (int c = 0; c < 3; ++c)
        tex[c] = 255;  // texel (0, 0) white
    // 255 * 256 = 65280, so 8-bit white stays slightly below 65535 and reads as about 0.996 rather
    // than 1.
    EXPECT_EQ(MP_tex2D8intBilinearGreenToInt(2, 2, tex.data(), 0, 0), 65280);
    EXPECT_EQ(MP_tex2D8intBilinearSeemlessGToInt(2, 2, tex.data(), 0, 0), 65280);
    EXPECT_NEAR(MP_tex2D8intBilinear(2, 2, tex.data(), 0, 0).x, 0.99611f, 1e-5f);
    EXPECT_EQ(MP_tex2D8intBilinear(2, 2, tex.data(), 0, 0).y, 65280.0f * MP_UNIT16);
    EXPECT_EQ(MP_tex2D8intBilinearRG(2, 2, tex.data(), 0, 0).y, 65280.0f * MP_UNIT16);
    // Position (2, 2) is one whole period on both axes and must return texel (0, 0) again, as must
    // x = -2 in the next check.
    EXPECT_EQ(MP_tex2D8intBilinearSeemless(2, 2, tex.data(), 2, 2).z, 65280.0f * MP_UNIT16);
    EXPECT_EQ(MP_tex2D8intBilinearSeemlessG(2, 2, tex.data(), -2, 0), 65280.0f * MP_UNIT16);
    int r = 0, g = 0, b = 0;
    // The nearest form cuts 0.9 to column 0 and clamps row -3 to 0, so it finds the white texel.
    MP_tex2D8intToInt(2, 2, tex.data(), &r, &g, &b, 0.9f, -3.0f);
    EXPECT_EQ(r, 65280);
    // Halfway: vertical (255 * 8192) >> 6 = 32640, horizontal 32640 / 2.
    EXPECT_EQ(MP_tex2D8intBilinearGreenToInt(2, 2, tex.data(), 0.5f, 0.5f), 16320);
    // With x on a whole column only the vertical step blends: half of 65280 is 32640.
    const MP_float3 rb = MP_tex2D8intBilinearSeemlessRB(2, 2, tex.data(), 0, 0.5f);
    EXPECT_EQ(rb.x, 32640.0f * MP_UNIT16);
    EXPECT_EQ(rb.z, 32640.0f * MP_UNIT16);
}

TEST_F(Samplers, DifferenceFormOfTheTwoTextureSampler)
{
    Bytes colour(2 * 2 * 3, 0), second(2 * 2 * 3, 0);
    // Column 0: 200 above 100 below; channel by channel offsets.
    for (int c = 0; c < 3; ++c) {
        colour[0 * 3 + c] = (uint8_t)(200 + c);
        colour[2 * 3 + c] = (uint8_t)(100 + c);
        second[0 * 3 + c] = (uint8_t)(10 * c);
        second[2 * 3 + c] = 255;
    }
    // The middle uv entry starts with a value of its own, so the check at the end can tell that
    // the sampler left it alone.
    float rgb[3] = {-1, -1, -1}, uv[3] = {-1, -7, -1};
    MP_tex2D8intBilinearSeemlessRGBUV(2, 2, colour.data(), second.data(), rgb, uv, 0.0f, 0.3f);
    // 0.3 * 16384 = 4915.2, cut to 4915. x is 0, so the second column does not enter the result.
    const int wy = (int)(0.3f * 16384.0f);
    // From 200 to 100 the product is -100 * 4915 = -491500; shifted right by 6 it becomes -7680,
    // where division toward zero would give -7679. Added to 200 * 256 = 51200 this leaves 43520.
    auto diff = [&](int p0, int p1) { return (float)(p0 * 256 + (((p1 - p0) * wy) >> 6)) * MP_UNIT16; };
    EXPECT_EQ(rgb[0], diff(200, 100));  // a negative difference shifts arithmetically
    EXPECT_EQ(rgb[2], diff(202, 102));
    EXPECT_EQ(uv[0], diff(0, 255));
    EXPECT_EQ(uv[2], diff(20, 255));
    EXPECT_EQ(uv[1], -7.0f);  // untouched
}

// ---- nearest ----------------------------------------------------------------------------------

TEST_F(Samplers, NearestCellsAreClamped)
{
    const Pixels p = fixtures::texturedRGB(5, 4, 8);
    auto at = [&](int x, int y, int c) { return (int)p[((size_t)y * 5 + x) * 3 + c]; };
    // The fraction is dropped and not rounded, so 2.9 reads column 2. Cells outside are moved to
    // the nearest edge, so (-4, 9) reads (0, 3).
    EXPECT_EQ(MP_tex2D16intGreenToInt(5, 4, p.data(), 2.9f, 1.1f), at(2, 1, 1));
    EXPECT_EQ(MP_tex2D16intGreenToInt(5, 4, p.data(), -4.0f, 9.0f), at(0, 3, 1));
    int r = 0, g = 0, b = 0;
    // 4.99 stays in the last column, and -0.9 truncates to row 0 without needing the clamp.
    MP_tex2D16intToInt(5, 4, p.data(), &r, &g, &b, 4.99f, -0.9f);
    EXPECT_EQ(r, at(4, 0, 0));
    EXPECT_EQ(b, at(4, 0, 2));
    // This form takes whole cells ahead of the sizes; (-1, 7) is clamped to (0, 3).
    EXPECT_EQ(MP_tex2D16intClip(-1, 7, 5, 4, p.data()).x, (float)at(0, 3, 0) * MP_UNIT16);
    EXPECT_EQ(MP_tex2D16intClip(3, 2, 5, 4, p.data()).y, (float)at(3, 2, 1) * MP_UNIT16);
}

// ---- alignment samplers ---------------------------------------------------------------------

TEST_F(Samplers, AlignSamplersUseTheZoomTable)
{
    const Pixels p = picture(4, 2, {{1, 40000}, {5, 20000}});
    unsigned short out[3];
    // The weights come from the table as it stands at the time of sampling, so the type chosen
    // here decides the results until the next call.
    MP_UI_CalcZoomTable(1);
    MP_tex2D16intAlignToUShort(4, 2, p.data(), out, 0.5f, 0.0f);
    // Linear table: weight of fraction 0.5 is the entry at trunc(0.5 * 65535) = 32767.
    const int w = MP_izoomtable[32767];
    // The left cell is black, so the result is the right texel times its weight: entry 8191 gives
    // 40000 * 8191 >> 14 = 19997.
    EXPECT_EQ(out[0], (uint16_t)((40000LL * w) >> 14));

    MP_UI_CalcZoomTable(7);  // all weights 0: the left and upper cells alone
    MP_tex2D16intAlignToUShort(4, 2, p.data(), out, 0.9f, 0.9f);
    EXPECT_EQ(out[0], 0);
    // Now cell 1 is the left one, and with zero weights it comes through unblended despite the
    // fraction 0.9.
    MP_tex2D16intAlignToUShort(4, 2, p.data(), out, 1.9f, 0.9f);
    EXPECT_EQ(out[0], 40000);

    // A negative fraction wraps to a high index: x = -0.5 reads entry
    // (-32767) & 0xFFFF = 32769 of the table.
    MP_UI_CalcZoomTable(1);
    const Pixels q = picture(2, 1, {{0, 60000}});
    MP_tex2D16intAlignToUShort(2, 1, q.data(), out, -0.5f, 0.0f);
    // The entry is 8192, a positive weight, so the result is 30000. The clamped bilinear sampler
    // would extrapolate at this position instead.
    const long long wn = MP_izoomtable[32769];
    EXPECT_EQ(out[0], (uint16_t)((60000LL * (16384 - wn)) >> 14));
}

TEST_F(Samplers, RowSamplersWriteExactlyWPixels)
{
    MP_UI_CalcZoomTable(1);
    const int w = 6, h = 3;
    const Pixels src = fixtures::texturedRGB(w, h, 17);
    struct Case {
        float xstart, dx, y;
    };
    // The starts and steps include fractions, negative starts and a step of 3 that runs past the
    // right edge, so the clipping version meets both sides.
    const Case cases[] = {{0, 1, 1}, {0.25f, 0.5f, 1.5f}, {-3, 1, 0}, {2, 3.0f, 2.2f}, {-0.5f, 0.1f, 0.75f}};
    for (const Case& c : cases) {
        // Two pixels longer than the row, to reveal writes past the w pixels the functions are
        // allowed.
        std::vector<uint16_t> row((size_t)(w + 2) * 3, 0xBEEF), clip = row;
        MP_line2D16intAlignToUShort(w, h, src.data(), row.data(), c.xstart, c.dx, c.y);
        MP_lineclip2D16intAlignToUShort(w, h, src.data(), clip.data(), c.xstart, c.dx, c.y);
        // The position is advanced by repeated addition, as steps like 0.1 are inexact and start +
        // i * dx could differ from it in the last bit.
        float x = c.xstart;
        for (int i = 0; i < w; ++i, x += c.dx) {
            unsigned short one[3];
            MP_tex2D16intAlignToUShort(w, h, src.data(), one, x, c.y);
            for (int ch = 0; ch < 3; ++ch)
                ASSERT_EQ(row[(size_t)i * 3 + ch], one[ch]) << i;
            // The truncated cell decides, so positions between -1 and 0 count as inside, while x =
            // w is already outside.
            const bool outside = (int)x < 0 || (int)x >= w;
            for (int ch = 0; ch < 3; ++ch)
                ASSERT_EQ(clip[(size_t)i * 3 + ch], outside ? 0xBEEF : one[ch]) << "clip " << i << " x " << x;
        }
        for (size_t k = (size_t)w * 3; k < row.size(); ++k) {
            ASSERT_EQ(row[k], 0xBEEF) << "beyond w";
            ASSERT_EQ(clip[k], 0xBEEF) << "beyond w";
        }
    }
}

TEST_F(Samplers, LineClipSkipsNegativeCells)
{
    MP_UI_CalcZoomTable(1);
    const Pixels src = fixtures::texturedRGB(6, 1, 2);
    std::vector<uint16_t> row(6 * 3, 0xBEEF);
    // The positions run from -3 to 2: three pixels are skipped and the next three read columns 0,
    // 1 and 2. Skipped pixels keep their place in the output, so column 0 lands in pixel 3.
    MP_lineclip2D16intAlignToUShort(6, 1, src.data(), row.data(), -3.0f, 1.0f, 0.0f);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(row[(size_t)i * 3], 0xBEEF) << i;
    for (int i = 3; i < 6; ++i)
        EXPECT_EQ(row[(size_t)i * 3], src[(size_t)(i - 3) * 3]) << i;
    // x = -0.5 truncates to 0 and is written.
    std::vector<uint16_t> half(6 * 3, 0xBEEF);
    // A step of 10 puts the second pixel at 9.5, past the six columns, so both outcomes appear in
    // neighbouring pixels.
    MP_lineclip2D16intAlignToUShort(6, 1, src.data(), half.data(), -0.5f, 10.0f, 0.0f);
    EXPECT_NE(half[0], 0xBEEF);
    EXPECT_EQ(half[3], 0xBEEF);  // x = 9.5: outside
}
