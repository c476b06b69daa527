/*
 * Renders two small textured images into one view or a grey ramp into a bar, and compares the
 * words that come back with values worked out by simple reference code beside the tests. Scene
 * owns both images and the argument order of the view call, expectSplit checks a picture against
 * one split column per row, and barPixel does the same job for the bar. The marker table
 * MP_itemp2_table is global state that a render call leaves behind, so a test has to read it
 * before it makes the next call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "EngineFixture.h"
#include "core/MP_calc.h"
#include "RenderFixture.h"

using namespace render;

namespace {

class Compare : public EngineTest {};

// Two 8 x 4 images in a 12 x 8 view: fitted to rows 1..6 over the full width.
struct Scene {
    // The fit follows from the sizes: 12 / 8 = 1.5 is the smaller scale, 4 x 1.5 = 6 rows, and the
    // 2 spare rows leave one above and one below. T is the first picture row and B is one past the
    // last, so changing any size means recomputing both.
    static constexpr int W = 12, H = 8, iw = 8, ih = 4, T = 1, B = 7;
    Pixels first = fixtures::texturedRGB(iw, ih, 1);
    Pixels second = fixtures::texturedRGB(iw, ih, 2);

    Words render(float x1, float y1, float x2, float y2, int swap = 0, int colour = 1, int gammaFirst = 0,
                 int gammaSecond = 0, int type = 0, float lum1 = 0, float lum2 = 0) const
    {
        // The view starts out filled with the untouched marker, so a word the call fails to write
        // shows up as a mismatch in the later comparison.
        Words view = untouchedWords(W * H);
        EXPECT_EQ(MP_UI_previewCompareViewLumMode(W, H, view.data(), iw, ih, first.data(), x1, y1, x2, y2, lum1, lum2,
                                                  second.data(), gammaFirst, gammaSecond, swap, type, colour),
                  1);
        return view;
    }
    static const uint16_t* at(const Pixels& img, int x, int y)
    {
        // Truncating nearest-pixel lookup, in float. Column 11 gives 11 x 0.667 = 7.33, so source
        // column 7, and row 6 gives 5 / 6 x 4 = 3.33, so source row 3. The row must lie in T..B -
        // 1: y = 7 would give source row 4, past the end of the image.
        const int sx = (int)((float)x * ((float)iw / (float)W));
        const int sy = (int)((float)(y - T) / (float)(B - T) * (float)ih);
        return &img[((size_t)sy * iw + sx) * 3];
    }
    static uint32_t plain(const Pixels& img, int x, int y)
    {
        const uint16_t* p = at(img, x, y);
        return opaque(p[0] >> 8, p[1] >> 8, p[2] >> 8);
    }
    static uint32_t greyOf(const Pixels& img, int x, int y)
    {
        const uint16_t* p = at(img, x, y);
        // The channels are cut to 8 bits before they are averaged and the division truncates, so
        // bytes 10, 10 and 12 give 32 / 3 = 10. Averaging the 16-bit values first could differ by
        // one.
        return grey(((p[0] >> 8) + (p[1] >> 8) + (p[2] >> 8)) / 3);
    }
};

// Checks the view against the split column of each fitted row: columns below
// it show `left`, the others `right` (as produced by the two pixel functions).
template <typename Left, typename Right>
void expectSplit(const Words& view, const int (&split)[Scene::H], Left left, Right right)
{
    for (int y = 0; y < Scene::H; ++y)
        for (int x = 0; x < Scene::W; ++x) {
            uint32_t expected;
            // Entries 0 and 7 of the split array belong to the background rows and are never
            // consulted; they only keep the index equal to the view row.
            if (y < Scene::T || y >= Scene::B)
                expected = MP_backgroundWord();
            else
                expected = x < split[y] ? left(x, y) : right(x, y);
            // A fatal assertion needs a void function, and it leaves this helper alone: the
            // calling test carries on with its next case.
            ASSERT_EQ(view[y * Scene::W + x], expected) << x << "," << y;
        }
}

// Two families of diagonals, four columns apart. Above the main diagonal x - y is negative, but a
// remainder of zero stays zero for negative numbers, so the first test still holds there. (1, 1)
// is hatched, (0, 1) is not, and (0, 2) is hatched through the second test.
bool hatched(int x, int y) { return (x - y) % 4 == 0 || (x + y) % 4 == 2; }

}  // namespace

// ---- dividers ------------------------------------------------------------------------------------

TEST_F(Compare, DividersSplitTheRows)
{
    struct Case {
        float x1, y1, x2, y2;
        int split[Scene::H];
        const char* what;
    };
    // The points are fractions of the fitted picture. On the diagonal the split moves 11 / 4 =
    // 2.75 columns per row: 0, 2.75, 5.5, 8.25 and 11 truncate to 0, 2, 5, 8 and 11, and the sixth
    // row is held at 11. The rising line runs the same steps downwards and is held at 0.
    const Case cases[] = {
        {0.5f, 0, 0.5f, 1, {0, 5, 5, 5, 5, 5, 5, 0}, "vertical: column 11 x 0.5"},
        {0.5f, 1, 0.5f, 0, {0, 5, 5, 5, 5, 5, 5, 0}, "vertical, points swapped"},
        {0.2f, 0.5f, 0.9f, 0.5f, {0, 11, 11, 0, 0, 0, 0, 0}, "horizontal: upper rows first (last column second)"},
        {0, 0, 1, 1, {0, 0, 2, 5, 8, 11, 11, 0}, "diagonal, continued beyond the lower point"},
        {1, 0, 0, 1, {0, 11, 8, 5, 2, 0, 0, 0}, "rising diagonal"},
        {0, 1, 1, 0, {0, 11, 8, 5, 2, 0, 0, 0}, "rising diagonal: the upper point is taken first"},
    };
    const Scene s;
    // Has to come before the renders: expectSplit asks for the background word at comparison time,
    // so both sides must see the same setting.
    MP_UI_SetBackgroundColor(0x0A0B0C);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Words view = s.render(c.x1, c.y1, c.x2, c.y2);
        expectSplit(
            view, c.split, [&](int x, int y) { return Scene::plain(s.first, x, y); },
            [&](int x, int y) { return Scene::plain(s.second, x, y); });
    }
}

TEST_F(Compare, SwapExchangesImagesButTheGreyOptionStaysLeft)
{
    const Scene s;
    const int split[Scene::H] = {0, 5, 5, 5, 5, 5, 5, 0};
    struct Case {
        int swap, colour;
    };
    for (const Case& c : {Case{0, 1}, Case{1, 1}, Case{0, 0}, Case{1, 0}}) {
        SCOPED_TRACE(testing::Message() << "swap " << c.swap << " colour " << c.colour);
        // References are enough to model the swap. The grey option is then tied to the left side
        // rather than to an image, which is why only the left lambda below looks at the colour
        // flag.
        const Pixels& left = c.swap ? s.second : s.first;
        const Pixels& right = c.swap ? s.first : s.second;
        const Words view = s.render(0.5f, 0, 0.5f, 1, c.swap, c.colour);
        expectSplit(
            view, split,
            [&](int x, int y) { return c.colour ? Scene::plain(left, x, y) : Scene::greyOf(left, x, y); },
            [&](int x, int y) { return Scene::plain(right, x, y); });
    }
}

TEST_F(Compare, GammaFollowsItsImageThroughTheSwap)
{
    const Scene s;
    MP_UI_SetHDRGammaValue(2.0f);
    auto gammaOf = [](const Pixels& img, int x, int y) {
        const uint16_t* p = Scene::at(img, x, y);
        uint32_t c[3];
        // The power is taken on the 0..1 value and truncated at 16 bits before the shift to 8.
        // With exponent 2 a channel of 32768 becomes 16384, shown as 64, where the plain path
        // would show 128.
        for (int i = 0; i < 3; ++i)
            c[i] = (uint32_t)(int)(std::pow((float)p[i] / 65535.0f, 2.0f) * 65535.0f) >> 8;
        return opaque(c[0], c[1], c[2]);
    };
    const int split[Scene::H] = {0, 5, 5, 5, 5, 5, 5, 0};
    // The first image has the gamma; swapped it is on the right.
    expectSplit(
        s.render(0.5f, 0, 0.5f, 1, 0, 1, 1, 0), split, [&](int x, int y) { return gammaOf(s.first, x, y); },
        [&](int x, int y) { return Scene::plain(s.second, x, y); });
    // The gamma flags are the same as in the call above and only the swap differs, so a flag bound
    // to the side instead of the image would fail here.
    expectSplit(
        s.render(0.5f, 0, 0.5f, 1, 1, 1, 1, 0), split, [&](int x, int y) { return Scene::plain(s.second, x, y); },
        [&](int x, int y) { return gammaOf(s.first, x, y); });
}

// ---- luminance highlights ------------------------------------------------------------------------

TEST_F(Compare, HighlightTypesMarkTheirLuminances)
{
    // Half width of a type 1 band as a fraction of full scale. Around 0.3 it gives 16681 and
    // 22639, and both bounds are exclusive: 16682 is marked while 16681 and 22639 are not.
    const float band = 0.0454545468f;
    const int a0 = (int)((0.3f - band) * 65535.0f), a1 = (int)((0.3f + band) * 65535.0f);
    const int b0 = (int)((0.7f - band) * 65535.0f), b1 = (int)((0.7f + band) * 65535.0f);
    const int a = (int)(0.3f * 65535.0f), b = (int)(0.7f * 65535.0f);
    struct Case {
        int type;
        int k;
        bool marked;
    };
    // Type 2 marks a..b with both ends included, 19660 to 45874. Type 3 marks a and below together
    // with b and above, so the two types share their end values. Types 0 and 7 mark none of the
    // values tried.
    const Case cases[] = {
        {0, a, false},     {1, a0, false},    {1, a0 + 1, true}, {1, a1 - 1, true}, {1, a1, false},
        {1, b0 + 1, true}, {1, b1, false},    {1, 32768, false}, {2, a - 1, false}, {2, a, true},
        {2, b, true},      {2, b + 1, false}, {3, a, true},      {3, a + 1, false}, {3, b - 1, false},
        {3, b, true},      {3, 0, true},      {3, 65535, true},  {7, a, false},
    };
    const Scene s;
    for (const Case& c : cases) {
        // The picture is ignored; the call is made for the table it fills, which is indexed by the
        // 16-bit luminance.
        s.render(0.5f, 0, 0.5f, 1, 0, 1, 0, 0, c.type, 0.3f, 0.7f);
        EXPECT_EQ(MP_itemp2_table[c.k] != 0, c.marked) << "type " << c.type << " value " << c.k;
    }
}

TEST_F(Compare, HighlightedPixelsAreCrossHatched)
{
    Scene s;
    const float band = 0.0454545468f;
    // (0.5 - 0.04545) x 65535 truncates to 29788, the exclusive lower bound of the band, so the
    // second image stays unmarked and shows as 29788 >> 8 = 116.
    const uint16_t lo = (uint16_t)(int)((0.5f - band) * 65535.0f);
    s.first = fixtures::uniformRGB(Scene::iw, Scene::ih, 32768, 32768, 32768);  // luminance 32768: inside
    s.second = fixtures::uniformRGB(Scene::iw, Scene::ih, lo, lo, lo);          // on the bound: outside
    const Words view = s.render(0.5f, 0, 0.5f, 1, 0, 1, 0, 0, 1, 0.5f, 0.9f);
    int inverted = 0;
    for (int y = Scene::T; y < Scene::B; ++y)
        for (int x = 0; x < Scene::W; ++x) {
            uint32_t expected;
            if (x < 5) {
                // Inversion works on the 8-bit value: 32768 >> 8 = 128, and 255 - 128 = 127.
                expected = hatched(x, y) ? grey(127) : grey(128);
                inverted += hatched(x, y);
            } else {
                expected = grey((uint32_t)lo >> 8);
            }
            ASSERT_EQ(view[y * Scene::W + x], expected) << x << "," << y;
        }
    // Keeps the comparison from passing on a pattern that marks nothing: within columns 0..4 and
    // rows 1..6 the hatch covers 1 + 3 + 1 + 3 + 1 + 3 = 12 pixels.
    EXPECT_GT(inverted, 5);
    // In grey the inverted channels are averaged after the inversion.
    const Words greyView = s.render(0.5f, 0, 0.5f, 1, 0, 0, 0, 0, 1, 0.5f, 0.9f);
    EXPECT_EQ(greyView[1 * Scene::W + 1], grey(127));  // (1, 1): x - y = 0
}

TEST_F(Compare, ZoneVariantMarksTheChosenZones)
{
    struct Case {
        int count;
        unsigned mask;
    };
    // The counts cover the edges of the mask: with 40 zones bit 0 serves zones 0 and 32, so zones
    // 0, 31 and 32 are marked; with 100000 there are more zones than values; zero and negative
    // counts must mark nothing even with a full mask.
    const Case cases[] = {{4, 0x5u}, {3, 0x2u}, {0, 0xFFFFFFFFu}, {-2, 0xFFFFFFFFu}, {40, 0x80000001u},
                          {100000, 0xAAAAAAAAu}, {1, 1u}, {7, 0x7Fu}};
    const Scene s;
    for (const Case& c : cases) {
        Words view(Scene::W * Scene::H);
        EXPECT_EQ(MP_UI_previewCompareView(Scene::W, Scene::H, view.data(), Scene::iw, Scene::ih, s.first.data(), 0.5f,
                                           0, 0.5f, 1, s.second.data(), 0, 0, 0, c.count, c.mask, 1),
                  1);
        // Reference: walk the zones with their integer bounds.
        std::vector<int> expected(65536, 0);
        if (c.count > 0)
            for (long long k = 0; k < c.count; ++k) {
                // 64-bit arithmetic is needed, since 99999 x 65536 does not fit in 32 bits. Three
                // zones give bounds 0, 21845, 43690 and 65536. With 100000 zones some have from ==
                // to and contribute no value.
                const long long from = k * 65536 / c.count, to = std::min(65536LL, (k + 1) * 65536 / c.count);
                for (long long v = from; v < to; ++v)
                    expected[v] = (c.mask >> (k % 32) & 1u) ? 1 : 0;
            }
        int mismatches = 0;
        // Only zero against non-zero is compared, and the differences are summed so that a wrong
        // table yields one message instead of thousands.
        for (int v = 0; v < 65536; ++v)
            mismatches += (MP_itemp2_table[v] != 0) != (expected[v] != 0);
        EXPECT_EQ(mismatches, 0) << "count " << c.count;
    }
    // Four zones, mask 0101: the first and third quarter.
    MP_UI_previewCompareView(Scene::W, Scene::H, untouchedWords(96).data(), Scene::iw, Scene::ih, s.first.data(), 0.5f,
                             0, 0.5f, 1, s.second.data(), 0, 0, 0, 4, 0x5u, 1);
    // A quarter is 65536 / 4 = 16384 values, so 16383 is the last value of marked zone 0 and 16384
    // the first of unmarked zone 1.
    EXPECT_NE(MP_itemp2_table[0], 0);
    EXPECT_NE(MP_itemp2_table[16383], 0);
    EXPECT_EQ(MP_itemp2_table[16384], 0);
    EXPECT_NE(MP_itemp2_table[32768], 0);
    EXPECT_EQ(MP_itemp2_table[65535], 0);
}

TEST_F(Compare, MissingBuffersDrawNothing)
{
    const Scene s;
    // One view serves all the calls, so the check at the end covers each refusal that had a buffer
    // to write to.
    Words view = untouchedWords(Scene::W * Scene::H);
    EXPECT_EQ(MP_UI_previewCompareViewLumMode(Scene::W, Scene::H, view.data(), Scene::iw, Scene::ih, nullptr, 0.5f, 0,
                                              0.5f, 1, 0, 0, s.second.data(), 0, 0, 0, 0, 1),
              0);
    EXPECT_EQ(MP_UI_previewCompareViewLumMode(Scene::W, Scene::H, view.data(), Scene::iw, Scene::ih, s.first.data(),
                                              0.5f, 0, 0.5f, 1, 0, 0, nullptr, 0, 0, 0, 0, 1),
              0);
    EXPECT_EQ(MP_UI_previewCompareView(Scene::W, Scene::H, nullptr, Scene::iw, Scene::ih, s.first.data(), 0.5f, 0,
                                       0.5f, 1, s.second.data(), 0, 0, 0, 4, 1u, 1),
              0);
    EXPECT_EQ(MP_UI_previewCompareView(Scene::W, 0, view.data(), Scene::iw, Scene::ih, s.first.data(), 0.5f, 0, 0.5f,
                                       1, s.second.data(), 0, 0, 0, 4, 1u, 1),
              0);
    for (uint32_t w : view)
        ASSERT_EQ(w, kUntouched);
}

TEST_F(Compare, ViewDoesNotDependOnTheBandCount)
{
    // Sizes that do not divide evenly, together with a slanted divider, gamma on the first image,
    // swap, a type 2 highlight and grey, so that many paths depend on the row a band starts at.
    const int iw = 41, ih = 27, W = 50, H = 37;
    const Pixels a = fixtures::texturedRGB(iw, ih, 5), b = fixtures::texturedRGB(iw, ih, 6);
    MP_UI_SetHDRGammaValue(2.2f);
    expectSameForBandCounts([&] {
        Words view(W * H);
        MP_UI_previewCompareViewLumMode(W, H, view.data(), iw, ih, a.data(), 0.2f, 0.1f, 0.7f, 0.95f, 0.25f, 0.6f,
                                        b.data(), 1, 0, 1, 2, 0);
        return view;
    });
}

// ---- luminance bar ---------------------------------------------------------------------------------

namespace {

// The bar by its rules, for a W x H bar with the marker table as the call left it.
uint32_t barPixel(int i, int j, int W, int type, int phase)
{
    // Integer division keeps A in 0..254, which makes it a valid index into the table and keeps
    // 255 - A positive in the unsigned blend below. The bar addresses the table on a 0..255 scale,
    // the view on 0..65535.
    const int A = 255 * i / W;
    const uint32_t base = type == 0 ? (uint32_t)(A / 4 + 63) : (uint32_t)A;
    bool tick = false;
    // Ten ticks cut the width into eleven parts. W = 22 puts them on 2, 4, ..., 20 and W = 64 on
    // 5, 11, 17 and so on, each position truncated.
    for (int k = 1; k <= 10; ++k)
        tick |= (int)((float)k * (float)W / 11.0f) == i;
    tick = tick && i != 0 && i != W - 1;
    const uint32_t C = tick ? (uint32_t)((303 - A) / 2) : base;
    // A marked column mixes 176 / 256 of its own grey, which is the tick grey on a tick, with 80 /
    // 256 of the inverse ramp. An unmarked column falls back to the ramp, so a tick there is
    // interrupted by its stripe rows.
    const uint32_t E = MP_itemp2_table[A] ? (176 * C + 80 * (uint32_t)(255 - A)) / 256 : base;
    // Two crossing diagonals with a period of six rows, shifted by the phase. Column 0 has its
    // stripe rows at p = 0 and p = 4; in column 2 both conditions give p = 2 and the lines meet.
    const int p = (phase + j) % 6;
    return grey(p == i % 6 || p == 5 - (i + 1) % 6 ? E : C);
}

}  // namespace

TEST_F(Compare, BarWithoutHighlightIsADimRampWithTicks)
{
    const int W = 22, H = 6;
    Words bar = untouchedWords(W * H);
    EXPECT_EQ(MP_UI_previewCompareViewBarLumMode(W, H, bar.data(), 0, 2, 0.3f, 0.6f), 1);
    EXPECT_EQ(bar[0], grey(63));              // first column: 0 / 4 + 63
    EXPECT_EQ(bar[W - 1], grey(243 / 4 + 63));  // A = 255 * 21 / 22 = 243
    int tickColumns = 0;
    for (int i = 0; i < W; ++i) {
        bool uniform = true;
        for (int j = 0; j < H; ++j) {
            ASSERT_EQ(bar[j * W + i], barPixel(i, j, W, 0, 2)) << i << "," << j;
            uniform &= bar[j * W + i] == bar[i];
        }
        // Six rows are one full stripe period, so a tick column is certain to contain both of its
        // greys, while other columns have equal greys because nothing is marked.
        tickColumns += !uniform;
    }
    EXPECT_EQ(tickColumns, 10);  // columns 2, 4, ..., 20 are dashed
    // Tick column 2 (A = 23): the stripe rows show the ramp, the others the tick grey.
    EXPECT_EQ(bar[0 * W + 2], grey(23 / 4 + 63));  // (phase 2 + row 0) mod 6 = 2 = column mod 6
    EXPECT_EQ(bar[1 * W + 2], grey((303 - 23) / 2));
}

TEST_F(Compare, BarHighlightsItsRangeWithStripes)
{
    struct Case {
        int type;
        float lum1, lum2;
        int phase;
    };
    const Case cases[] = {{1, 0.5f, 0.8f, 0}, {2, 0.25f, 0.75f, 3}, {3, 0.25f, 0.75f, 5}, {2, 0.0f, 1.0f, 1}};
    const int W = 64, H = 9;
    for (const Case& c : cases) {
        Words bar(W * H);
        EXPECT_EQ(MP_UI_previewCompareViewBarLumMode(W, H, bar.data(), c.type, c.phase, c.lum1, c.lum2), 1);
        for (int i = 0; i < W; ++i)
            for (int j = 0; j < H; ++j)
                ASSERT_EQ(bar[j * W + i], barPixel(i, j, W, c.type, c.phase)) << c.type << " " << i << "," << j;
    }
    // The bar's range types leave the lower bound out, the view's keep it.
    MP_UI_previewCompareViewBarLumMode(W, H, untouchedWords(W * H).data(), 2, 0, 0.25f, 0.75f);
    // 0.25 x 255 truncates to 63 and 0.75 x 255 to 191. Type 2 therefore starts at 64 and includes
    // 191, and type 3 marks 62 but not 63.
    EXPECT_EQ(MP_itemp2_table[(int)(0.25f * 255.0f)], 0);
    EXPECT_EQ(MP_itemp2_table[(int)(0.25f * 255.0f) + 1], 1);
    EXPECT_EQ(MP_itemp2_table[(int)(0.75f * 255.0f)], 1);
    MP_UI_previewCompareViewBarLumMode(W, H, untouchedWords(W * H).data(), 3, 0, 0.25f, 0.75f);
    EXPECT_EQ(MP_itemp2_table[(int)(0.25f * 255.0f)], 0);
    EXPECT_EQ(MP_itemp2_table[(int)(0.25f * 255.0f) - 1], 1);
    // A marked, non-tick column alternates between highlight and base.
    MP_UI_previewCompareViewBarLumMode(W, H, untouchedWords(W * H).data(), 2, 0, 0.0f, 1.0f);
    Words bar(W * H);
    MP_UI_previewCompareViewBarLumMode(W, H, bar.data(), 2, 0, 0.0f, 1.0f);
    // Column 30 is no tick, as its neighbours are 29 and 34. A = 7650 / 64 = 119 and E = (176 x
    // 119 + 80 x 136) / 256 = 124, so the two rows below differ by 5.
    const int i = 30, A = 255 * 30 / 64;
    const uint32_t E = (176 * (uint32_t)A + 80 * (uint32_t)(255 - A)) / 256;
    EXPECT_EQ(bar[0 * W + i], grey(E));  // row 0: 0 == 30 mod 6
    EXPECT_EQ(bar[1 * W + i], grey((uint32_t)A));
}

TEST_F(Compare, BarWithoutPictureOrSizeAnswersZero)
{
    Words bar = untouchedWords(16);
    EXPECT_EQ(MP_UI_previewCompareViewBarLumMode(4, 4, nullptr, 0, 0, 0, 1), 0);
    EXPECT_EQ(MP_UI_previewCompareViewBarLumMode(0, 4, bar.data(), 0, 0, 0, 1), 0);
    EXPECT_EQ(MP_UI_previewCompareViewBarLumMode(4, -1, bar.data(), 0, 0, 0, 1), 0);
    for (uint32_t w : bar)
        ASSERT_EQ(w, kUntouched);
}
