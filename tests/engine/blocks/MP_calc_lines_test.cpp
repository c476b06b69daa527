/*
 * Draws lines into small pictures of three 16-bit channels with the plain, blended and wide line
 * functions, and compares the buffers with pixels worked out by hand or recomputed in the test.
 * For the parameterised cases, draw picks the function and paints into an Image, and changed then
 * turns the buffer into a set of coordinates, so a missing pixel fails as surely as a stray one.
 * The other tests cover blending arithmetic, negative colours, null and non-finite input, and a
 * line of tens of millions of samples. Each test builds its own pictures.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <set>
#include <utility>
#include <vector>

#include "core/MP_calc.h"

namespace {

using Pixels = std::set<std::pair<int, int>>;

enum class Kind { Plain, Opacity, Wide };

// Rows lie one after another without padding and the three channels of a pixel are adjacent: in an
// 8 wide picture, pixel (2, 1) starts at element (1 * 8 + 2) * 3 = 30. The accessor does no range
// check, so callers must stay inside w and h.
struct Image {
    int w, h;
    std::vector<uint16_t> px;
    Image(int w_, int h_, uint16_t fill = 0) : w(w_), h(h_), px((size_t)w_ * h_ * 3, fill) {}
    const uint16_t* at(int x, int y) const { return &px[((size_t)y * w + x) * 3]; }
    // Pixels whose colour differs from the fill.
    Pixels changed(uint16_t fill = 0) const
    {
        // A pixel painted in exactly the fill colour goes unnoticed, so a test must draw in a
        // colour that differs from the fill in at least one channel.
        Pixels s;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (at(x, y)[0] != fill || at(x, y)[1] != fill || at(x, y)[2] != fill)
                    s.insert({x, y});
        return s;
    }
};

// The three channel values differ, so swapped channels show up. Opacity 1 makes the blend replace
// the old value entirely, which lets blended lines share the expectations of plain ones.
int draw(Kind kind, Image& im, float x0, float y0, float x1, float y1)
{
    switch (kind) {
    case Kind::Plain:
        return MP_lineToBuffer(im.px.data(), im.w, im.h, 65535, 1000, 7, x0, y0, x1, y1);
    case Kind::Opacity:
        return MP_lineToBufferOpacity(im.px.data(), im.w, im.h, 65535, 1000, 7, x0, y0, x1, y1, 1.0f);
    case Kind::Wide:
        return MP_lineToBuffer3x3(im.px.data(), im.w, im.h, 65535, 1000, 7, x0, y0, x1, y1);
    }
    // Reached only with a value outside the enumeration; -99 then fails the caller's comparison
    // with 0.
    return -99;
}

struct LineCase {
    const char* name;
    Kind kind;
    float x0, y0, x1, y1;
    Pixels expected;
};

// GoogleTest finds this overload through the argument's namespace, so it has to stay beside
// LineCase; failures then print the case name instead of raw bytes.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class LineSamples : public ::testing::TestWithParam<LineCase> {};

}  // namespace

TEST_P(LineSamples, DrawsExactlyTheSamplePixels)
{
    const LineCase& c = GetParam();
    Image im(8, 6);
    // The return value is 0 even for cases that paint nothing, such as a line too short for one
    // sample or one wholly off the picture.
    EXPECT_EQ(draw(c.kind, im, c.x0, c.y0, c.x1, c.y1), 0);
    EXPECT_EQ(im.changed(), c.expected);
    for (const auto& [x, y] : c.expected) {
        EXPECT_EQ(im.at(x, y)[0], 65535);
        EXPECT_EQ(im.at(x, y)[1], 1000);
        EXPECT_EQ(im.at(x, y)[2], 7);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineSamples,
    ::testing::Values(
        // Length 3: samples at x = 0.7, 1.7, 2.7; the end pixel (3, 0) stays.
        LineCase{"horizontal", Kind::Plain, 0.2f, 0.2f, 3.2f, 0.2f, {{0, 0}, {1, 0}, {2, 0}}},
        LineCase{"horizontalOpacity", Kind::Opacity, 0.2f, 0.2f, 3.2f, 0.2f, {{0, 0}, {1, 0}, {2, 0}}},
        LineCase{"point", Kind::Plain, 5.0f, 5.0f, 5.0f, 5.0f, {{5, 5}}},
        LineCase{"tooShort", Kind::Plain, 5.0f, 5.0f, 5.5f, 5.0f, {}},
        LineCase{"tooShortWide", Kind::Wide, 5.0f, 5.0f, 5.5f, 5.0f, {}},
        LineCase{"backwards", Kind::Plain, 4.0f, 1.5f, 1.0f, 1.5f, {{3, 1}, {2, 1}, {1, 1}}},
        // A diagonal leaves no gaps: one step per pixel along the line (length
        // 5.66: five samples, two of them in pixel (1, 1)).
        LineCase{"diagonal", Kind::Plain, 0.0f, 0.0f, 4.0f, 4.0f, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        LineCase{"wideCorner", Kind::Wide, 0.0f, 0.0f, 0.0f, 0.0f, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
        LineCase{"wideTwoSamples",
                 Kind::Wide,
                 2.0f,
                 2.5f,
                 4.0f,
                 2.5f,
                 {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {1, 3}, {2, 3}, {3, 3}, {4, 3}}},
        // Samples off the picture are skipped one by one; (-0.5) truncates to
        // column 0, as a line may touch the edge from slightly outside.
        LineCase{"clipped", Kind::Plain, -3.0f, 2.5f, 2.0f, 2.5f, {{0, 2}, {1, 2}}},
        LineCase{"offPicture", Kind::Plain, 20.0f, 20.0f, 30.0f, 25.0f, {}},
        LineCase{"farAway", Kind::Wide, -3e9f, 10.0f, 3e9f, 10.0f, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A line of zero length takes one sample, so pixel (0, 0) is blended exactly once as old * (1 -
// opacity) + colour * opacity. With opacity 2, 60000 and 65535 give -60000 + 131070 = 71070, held
// at 65535, while colour 0 gives -60000, held at 0.
TEST(Lines, OpacityBlendsAndTruncates)
{
    const struct {
        uint16_t old;
        int colour;
        float opacity;
        uint16_t expected;
    } cases[] = {
        {0, 65535, 0.5f, 32767},      // 32767.5 truncated
        {1000, 3000, 0.25f, 1500},    // 750 + 750
        {40000, 0, 0.0f, 40000},      // no opacity: unchanged
        {100, -1, 1.0f, 65535},       // -1 is stored as 65535
        {60000, 65535, 2.0f, 65535},  // not clamped, but kept inside 16 bits
        {60000, 0, 2.0f, 0},
    };
    for (const auto& c : cases) {
        Image im(2, 2, c.old);
        EXPECT_EQ(MP_lineToBufferOpacity(im.px.data(), 2, 2, c.colour, c.colour, c.colour, 0.0f, 0.0f, 0.0f, 0.0f,
                                         c.opacity),
                  0);
        EXPECT_EQ(im.at(0, 0)[0], c.expected) << c.old << " " << c.colour << " " << c.opacity;
        EXPECT_EQ(im.at(1, 1)[0], c.old);
    }
}

TEST(Lines, NegativeColourIsPureRed)
{
    Image im(3, 1);
    // The samples at x = 0.5, 1.5 and 2.5 cover the whole row; -1 becomes 65535 when stored in 16
    // bits.
    MP_lineToBuffer(im.px.data(), 3, 1, -1, 0, 0, 0.0f, 0.5f, 3.0f, 0.5f);
    for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(im.at(x, 0)[0], 65535);
        EXPECT_EQ(im.at(x, 0)[1], 0);
    }
}

TEST(Lines, NullImageIsRefused)
{
    EXPECT_EQ(MP_lineToBuffer(nullptr, 4, 4, 1, 1, 1, 0, 0, 3, 3), -2);
    EXPECT_EQ(MP_lineToBufferOpacity(nullptr, 4, 4, 1, 1, 1, 0, 0, 3, 3, 0.5f), -2);
    EXPECT_EQ(MP_lineToBuffer3x3(nullptr, 4, 4, 1, 1, 1, 0, 0, 3, 3), -2);
}

// A NaN or infinite end is not an error: the call returns 0 and leaves the buffer as it was.
TEST(Lines, NonFiniteEndsDrawNothing)
{
    Image im(4, 4);
    EXPECT_EQ(MP_lineToBuffer(im.px.data(), 4, 4, 9, 9, 9, NAN, 0.0f, 3.0f, 3.0f), 0);
    EXPECT_EQ(MP_lineToBuffer3x3(im.px.data(), 4, 4, 9, 9, 9, 0.0f, 0.0f, INFINITY, 3.0f), 0);
    EXPECT_TRUE(im.changed().empty());
}

TEST(Lines, LongLinesBlendEverySampleThatLandsOnThePicture)
{
    // 4e7 samples; in single precision several of them fall on one pixel and
    // each blends once more. A plain walk over every sample is the reference.
    const float x0 = -2.0e7f, y0 = 1.5f, x1 = 2.0e7f, y1 = 2.5f;
    // The opacity must be low for the number of blends to show: one blend takes 1000 to about 990
    // + 300 = 1290 and the next goes further, whereas at opacity 1 repeats would change nothing.
    const float opacity = 0.01f;
    Image ref(8, 6, 1000), im(8, 6, 1000);
    float dx = x1 - x0, dy = y1 - y0;
    const float length = std::sqrt(dx * dx + dy * dy);
    const int count = (int)length;
    dx = dx / length;
    dy = dy / length;
    // The picture is crossed near i = 20000000, between 2^24 and 2^25, where a float holds only
    // even integers. Neighbouring values of i therefore round to the same position and blend the
    // same pixel again.
    for (int i = 0; i < count; ++i) {
        // Keep these expressions in single precision and in this form: the final comparison is
        // exact, and another rounding could move a sample or change how often a pixel is hit.
        const float x = x0 + ((float)i + 0.5f) * dx, y = y0 + ((float)i + 0.5f) * dy;
        const int px = (int)x, py = (int)y;
        if (px >= 0 && px < 8 && py >= 0 && py < 6) {
            uint16_t* p = &ref.px[((size_t)py * 8 + px) * 3];
            for (int c = 0; c < 3; ++c)
                p[c] = (uint16_t)(int)((float)p[c] * (1.0f - opacity) + 30000.0f * opacity);
        }
    }
    ASSERT_EQ(MP_lineToBufferOpacity(im.px.data(), 8, 6, 30000, 30000, 30000, x0, y0, x1, y1, opacity), 0);
    // Without this check the test would also pass if neither walk touched the picture.
    EXPECT_FALSE(ref.changed(1000).empty());
    EXPECT_EQ(im.px, ref.px);
}
