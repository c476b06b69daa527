/*
 * Calls the painters for handles, grids, curves, kernels and the radar on small buffers and checks
 * the pixels against rules restated in the tests. Two picture forms are used: Picture16 holds
 * three 16-bit channels per pixel with a row stride, and Words holds packed ARGB. Most buffers
 * start with a known fill, so pixels a painter must leave alone are checked as well as those it
 * draws. Colours such as background and line are engine-wide settings and have to be set before
 * the painter runs. In the null-picture checks the curve, kernel and radar painters answer -2.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "core/MP_calc.h"
#include "hdr/MP_calc_fusion.h"
#include "RenderFixture.h"

using namespace render;

namespace {

class Drawing : public EngineTest {};

// A 16-bit picture of W x H with a row stride, filled with one value.
struct Picture16 {
    // With stride > W the columns W..stride - 1 are padding: they exist in memory but do not
    // belong to the picture, which lets a test see writes past the right edge.
    int W, H, stride;
    Pixels px;
    Picture16(int w, int h, int s, uint16_t fill) : W(w), H(h), stride(s), px((size_t)s * h * 3, fill) {}
    const uint16_t* at(int x, int y) const { return &px[((size_t)y * stride + x) * 3]; }
    // Reads the first channel only, so it stands for the pixel just where the three channels are
    // equal.
    uint16_t grey(int x, int y) const { return at(x, y)[0]; }
};

// An ARGB picture as rows of characters: '#' = want, '.' = other.
std::vector<std::string> pattern(const Words& w, int W, int H, uint32_t want)
{
    std::vector<std::string> rows;
    for (int y = 0; y < H; ++y) {
        std::string r;
        for (int x = 0; x < W; ++x)
            r += w[y * W + x] == want ? '#' : '.';
        rows.push_back(r);
    }
    return rows;
}

}  // namespace

// ---- primitives -------------------------------------------------------------------------------------

TEST_F(Drawing, HandleSquareIsClampedAndClipped)
{
    struct Case {
        int x, y, r;
        int cx, cy;  // the square's centre after clamping
    };
    // The centre is held one pixel inside the picture, in 1..10 across and 1..8 down, so (-7, 30)
    // becomes (1, 8). The last case has radius 0, where the single pixel is its own ring and takes
    // the ring value.
    const Case cases[] = {{0, 0, 4, 1, 1}, {11, 9, 2, 10, 8}, {5, 4, 1, 5, 4}, {-7, 30, 3, 1, 8}, {6, 5, 0, 6, 5}};
    for (const Case& c : cases) {
        Picture16 p(12, 10, 14, 0x1000);
        MP_paintPoint(c.x, c.y, 12, 10, 14, c.r, p.px.data());
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 14; ++x) {
                const int dx = x - c.cx, dy = y - c.cy;
                uint16_t expected = 0x1000;
                // Clipping cuts the square without moving its ring: radius 4 around (1, 1) spans
                // -3..5, so only the right and bottom sides of the ring, at 5, remain visible.
                if (x < 12 && std::abs(dx) <= c.r && std::abs(dy) <= c.r)
                    expected = (std::abs(dx) == c.r || std::abs(dy) == c.r) ? 0x3FFF : 0xFFFF;
                for (int ch = 0; ch < 3; ++ch)
                    ASSERT_EQ(p.at(x, y)[ch], expected) << c.x << "," << c.y << " at " << x << "," << y;
            }
    }
}

TEST_F(Drawing, HugeHandleVisitsOnlyThePicture)
{
    // A radius far beyond the picture fills it (the ring lies outside) without
    // walking the whole square.
    Picture16 p(12, 10, 12, 0x1000);
    // The radius is large enough that visiting the whole square would take about 4 x 10^18 steps,
    // yet small enough that centre plus radius still fits in an int.
    MP_paintPoint(5, 5, 12, 10, 12, 1000000000, p.px.data());
    for (uint16_t v : p.px)
        ASSERT_EQ(v, 0xFFFF);
    MP_paintPoint(5, 5, 12, 10, 12, -1, p.px.data());  // negative radius: nothing
}

TEST_F(Drawing, HandleSquareWithOpacityBlends)
{
    Picture16 p(12, 10, 12, 0x1000);
    MP_paintPointOpacity(5, 5, 12, 10, 12, 2, 0.5f, p.px.data());
    // The opacity becomes a weight out of 256, here 128 and 128, and the shift truncates: (65535 +
    // 4096) / 2 = 34815.5 gives 34815.
    EXPECT_EQ(p.grey(5, 5), (128 * 0xFFFF + 128 * 0x1000) >> 8);  // inside
    EXPECT_EQ(p.grey(3, 5), (128 * 0x3FFF + 128 * 0x1000) >> 8);  // ring
    EXPECT_EQ(p.grey(2, 5), 0x1000);                              // outside
    MP_paintPointOpacity(5, 5, 12, 10, 12, 2, 0.25f, p.px.data());
    const int once = (128 * 0xFFFF + 128 * 0x1000) >> 8;
    // The second call blends over the result of the first, not over the original fill: (64 x 65535
    // + 192 x 34815) / 256 = 42495.
    EXPECT_EQ(p.grey(5, 5), (64 * 0xFFFF + 192 * once) >> 8);
}

TEST_F(Drawing, PixelOnlyInsideThePicture)
{
    // The fill of 7 differs from each value passed below, so any write is noticed. Stride 5 with
    // width 4 makes (4, 2) a real memory position that must still be refused.
    Picture16 p(4, 3, 5, 7);
    MP_paintPixel(3, 2, 4, 3, 5, p.px.data(), 100, 200, 300);
    MP_paintPixel(4, 2, 4, 3, 5, p.px.data(), 1, 1, 1);   // stride column, outside W
    MP_paintPixel(-1, 0, 4, 3, 5, p.px.data(), 1, 1, 1);
    MP_paintPixel(0, 3, 4, 3, 5, p.px.data(), 1, 1, 1);
    MP_paintPixel(0, 0, 4, 3, 5, nullptr, 1, 1, 1);
    EXPECT_EQ(p.at(3, 2)[0], 100);
    EXPECT_EQ(p.at(3, 2)[1], 200);
    EXPECT_EQ(p.at(3, 2)[2], 300);
    // Exactly three changed channels means one pixel was written and the refused calls left no
    // trace, padding included.
    int changed = 0;
    for (uint16_t v : p.px)
        changed += v != 7;
    EXPECT_EQ(changed, 3);
}

TEST_F(Drawing, GridLinesAreDotted)
{
    Picture16 p(9, 9, 9, 0x1000);
    MP_UI_paintGrid(p.px.data(), 9, 9, 9, 4);  // lines at 0, 2, 4, 6, 8 both ways
    // Inner lines mix evenly with the picture: 24575.625 is half of 49151.25, and outer lines are
    // set to 0xBFFF = 49151 outright. From 0x1000 one blend gives 26623, and a second blend of
    // that gives 37887.
    const uint16_t once = (uint16_t)(int)(0x1000 * 0.5f + 24575.625f);
    const uint16_t twice = (uint16_t)(int)(once * 0.5f + 24575.625f);
    struct Case {
        int x, y;
        uint16_t expected;
        const char* what;
    };
    // Even positions along a line are drawn and odd ones skipped, so an inner crossing, even in
    // both directions, is hit by the row line and by the column line. Outer lines do not blend,
    // which is why the corner shows no double effect.
    const Case cases[] = {
        {0, 0, 0xBFFF, "outer corner"},        {1, 0, 0x1000, "odd pixel of the top line"},
        {2, 0, 0xBFFF, "top line"},            {0, 5, 0x1000, "odd pixel of the left line"},
        {8, 6, 0xBFFF, "right line"},          {4, 2, twice, "inner crossing: blended twice"},
        {3, 2, 0x1000, "odd pixel of a row"},  {2, 3, 0x1000, "odd pixel of a column"},
        {6, 4, twice, "inner crossing"},       {2, 1, 0x1000, "between lines"},
        {5, 4, 0x1000, "odd on row 4"},        {4, 8, 0xBFFF, "bottom line"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(p.grey(c.x, c.y), c.expected) << c.what;
    // A flat picture: rows (int)(4 - i) = 4, 3, 2, 1, 0, columns 0, 2, 4, 6, 8.
    Picture16 q(9, 5, 9, 0x1000);
    MP_UI_paintGrid(q.px.data(), 9, 5, 9, 4);
    EXPECT_EQ(q.grey(2, 2), twice);   // even on both lines
    EXPECT_EQ(q.grey(2, 3), once);    // row line only: the column skips odd rows
    EXPECT_EQ(q.grey(1, 3), 0x1000);  // the row line skips odd columns
    EXPECT_EQ(q.grey(8, 2), 0xBFFF);  // the right line is outer
}

TEST_F(Drawing, GridWithoutCellsDrawsNothing)
{
    // Zero would make the cell size a division by zero and negative counts have no meaning; in
    // both cases the picture has to stay as it was.
    for (int n : {0, -1, -5}) {
        Picture16 p(9, 9, 9, 0x1000);
        MP_UI_paintGrid(p.px.data(), 9, 9, 9, n);
        for (uint16_t v : p.px)
            ASSERT_EQ(v, 0x1000) << n;
    }
    MP_UI_paintGrid(nullptr, 9, 9, 9, 4);
}

// ---- gradation spline ---------------------------------------------------------------------------------

TEST_F(Drawing, GradationSplinePassesThroughItsPoints)
{
    const int W = 100, H = 80;
    // Six knots stored as x, y pairs, so knot k is at points[2 * k] and points[2 * k + 1]. The
    // spline function takes the six x values first and then the six y values, hence the reordering
    // in the calls below.
    const float points[12] = {0.0f, 0.05f, 0.2f, 0.3f, 0.4f, 0.7f, 0.6f, 0.5f, 0.8f, 0.9f, 1.0f, 0.95f};
    struct Case {
        int kind;
        uint16_t r, g, b;
    };
    const Case cases[] = {{0, 52000, 52000, 52000}, {1, 52000, 26000, 26000}, {2, 26000, 52000, 26000},
                          {3, 26000, 26000, 52000}};
    for (const Case& c : cases) {
        Picture16 p(W, H, W, 0);
        ASSERT_EQ(MP_UI_paintGradationsSpline(p.px.data(), W, H, W, points, c.kind), 0);
        // The inner knots: column W x_k, row near H - H y_k, in the curve colour
        // (the handle at the knot lays half white over it).
        for (int k = 1; k <= 4; ++k) {
            // The column falls back onto the knot, e.g. 100 x 0.2 = 20 and 20 / 100 = 0.2, so the
            // spline must return the knot's own y within the tolerance.
            const int column = (int)((float)W * points[2 * k]);
            const float y = MP_cubicSpline(0, (float)column / (float)W, points[0], points[2], points[4], points[6],
                                           points[8], points[10], points[1], points[3], points[5], points[7],
                                           points[9], points[11]);
            EXPECT_NEAR(y, points[2 * k + 1], 1e-4f) << "knot " << k;
        }
        // Away from the handles every column carries the curve, three rows high.
        for (int i = 0; i < W; ++i) {
            bool nearHandle = false;
            // Handles are drawn over the curve, so five columns to either side of a handle centre
            // are left out. The centre is held in 1..W - 2 first: the knot at x = 1 has its handle
            // at column 98, not 100.
            for (int k = 0; k < 6; ++k)
                nearHandle |= std::abs(i - std::clamp((int)((float)W * points[2 * k]), 1, W - 2)) <= 5;
            if (nearHandle)
                continue;
            const float y = MP_cubicSpline(0, (float)i / (float)W, points[0], points[2], points[4], points[6],
                                           points[8], points[10], points[1], points[3], points[5], points[7], points[9],
                                           points[11]);
            // Rows count downwards, so y = 0 would land on row H and is held at H - 1. The three
            // rows are clamped once more, because at an edge one of them would lie outside the
            // picture.
            const int r = std::clamp(H - (int)(y * (float)H), 0, H - 1);
            for (int row : {r - 1, r, r + 1}) {
                const uint16_t* q = p.at(i, std::clamp(row, 0, H - 1));
                ASSERT_EQ(q[0], c.r) << "kind " << c.kind << " column " << i;
                ASSERT_EQ(q[1], c.g) << "kind " << c.kind << " column " << i;
                ASSERT_EQ(q[2], c.b) << "kind " << c.kind << " column " << i;
            }
        }
        // A handle: its centre lies half way between white and what was below.
        const int hx = (int)((float)W * points[4]), hy = H - (int)((float)H * points[5]);
        EXPECT_GT(p.grey(hx + 2, hy), 0x7000);
    }
}

TEST_F(Drawing, GradationSplineColoursItsOvershoot)
{
    const int W = 64, H = 64;
    // A steep step between 0.3 and 0.35: the curve dips below 0 before it and
    // rises above 1 after it, away from the handles.
    const float points[12] = {0.0f, 0.0f, 0.3f, 0.05f, 0.35f, 0.95f, 0.6f, 1.0f, 0.8f, 0.5f, 1.0f, 0.5f};
    Picture16 p(W, H, W, 0);
    ASSERT_EQ(MP_UI_paintGradationsSpline(p.px.data(), W, H, W, points, 0), 0);
    int below = 0, above = 0;
    for (int i = 0; i < W; ++i) {
        const float y = MP_cubicSpline(0, (float)i / (float)W, points[0], points[2], points[4], points[6], points[8],
                                       points[10], points[1], points[3], points[5], points[7], points[9], points[11]);
        // An overshoot is pinned to the border: y = -0.05 gives 64 + 3 = 67, held at 63, and y =
        // 1.05 gives 64 - 67 = -3, held at 0. The colour is then the only sign that the curve left
        // the range.
        const int r = std::clamp(H - (int)(y * (float)H), 0, H - 1);
        const uint16_t* q = p.at(i, std::clamp(r + 1, 0, H - 1));
        // Below zero the curve turns blue, above one it turns red. The counts need only be
        // positive, since handles may cover part of such a stretch.
        if (y < 0.0f && q[2] == 52000 && q[0] == 16000)
            ++below;
        if (y > 1.0f && q[0] == 52000 && q[1] == 22000)
            ++above;
    }
    EXPECT_GT(below, 0);
    EXPECT_GT(above, 0);
    EXPECT_EQ(MP_UI_paintGradationsSpline(nullptr, W, H, W, points, 0), -2);
    EXPECT_EQ(MP_UI_paintGradationsSpline(p.px.data(), W, H, W, nullptr, 0), -2);
}

// ---- radar ----------------------------------------------------------------------------------------------

namespace {

struct RadarScene {
    static constexpr int iw = 40, ih = 30, W = 20, H = 10;
    Pixels before = fixtures::texturedRGB(iw, ih, 1);
    Pixels after = fixtures::texturedRGB(iw, ih, 2);
};

// Shifting the whole word moves the lowest bit of a channel into the top of its neighbour; the
// mask 0x7F removes those bits. Alpha is taken from the original, so 0xFF808080 becomes
// 0xFF404040.
uint32_t halve(uint32_t p) { return (p & 0xFF000000u) | ((p >> 1) & 0x7F7F7Fu); }
// Both words are halved before the addition, so a channel reaches at most 127 + 127 = 254 and
// cannot carry into the next. The low bits are lost: the mean of 1 and 1 is 0.
uint32_t mean(uint32_t p, uint32_t q) { return 0xFF000000u | (((p >> 1) & 0x7F7F7Fu) + ((q >> 1) & 0x7F7F7Fu)); }

// The radar by its rules for the window at (left, top).
Words expectedRadar(const RadarScene& s, int left, int top, int mode, bool dashed)
{
    const int W = RadarScene::W, H = RadarScene::H;
    Words w(W * H);
    for (int r = 0; r < H; ++r)
        for (int c = 0; c < W; ++c) {
            const int sx = left + c, sy = top + r;
            // Window positions may be negative or lie past the image when the image is smaller
            // than the radar; those pixels are black but still receive the frame and the lines
            // below.
            if (sx < 0 || sy < 0 || sx >= RadarScene::iw || sy >= RadarScene::ih) {
                w[r * W + c] = opaque(0, 0, 0);
                continue;
            }
            const size_t k = ((size_t)sy * RadarScene::iw + sx) * 3;
            if (c < W / 2 || mode == 0) {
                const Pixels& img = c < W / 2 ? s.before : s.after;
                w[r * W + c] = opaque(img[k] >> 8, img[k + 1] >> 8, img[k + 2] >> 8);
            } else {
                uint32_t ch[3];
                for (int i = 0; i < 3; ++i) {
                    // The difference is shifted to 8 bits and centred on 128, then limited to
                    // 0..255. Equal images give 128. A negative difference rounds downwards in the
                    // shift, so -1 becomes -1 and shows as 127.
                    const int d = ((int)s.after[k + i] - (int)s.before[k + i]) >> 8;
                    ch[i] = d < -128 ? 0 : (d >= 128 ? 255 : d + 128);
                }
                w[r * W + c] = opaque(ch[0], ch[1], ch[2]);
            }
        }
    // Sides first, then top and bottom: the loops share the corner pixels, which are therefore
    // halved twice. The divider and the dashes must follow, because they work on or replace the
    // darkened pixels.
    for (int r = 0; r < H; ++r) {
        w[r * W] = halve(w[r * W]);
        w[r * W + W - 1] = halve(w[r * W + W - 1]);
    }
    for (int c = 0; c < W; ++c) {
        w[c] = halve(w[c]);
        w[(H - 1) * W + c] = halve(w[(H - 1) * W + c]);
    }
    const uint32_t line2 = 0xFF000000u | (uint32_t)MP_UI_GetLineColor(2);
    for (int r = 0; r < H; ++r)
        w[r * W + W / 2] = mean(w[r * W + W / 2], line2);
    if (dashed)
        for (int r = 0; r < H; ++r)
            for (int c = 0; c < W; ++c)
                if ((c < 3 || c >= W - 3 || r < 3 || r >= H - 3) && ((c + r) & 4) == 0)
                    w[r * W + c] = 0xFF000000u | (uint32_t)MP_UI_GetLineColor(3);
    return w;
}

}  // namespace

TEST_F(Drawing, RadarShowsTheWindowAroundThePosition)
{
    const RadarScene s;
    MP_UI_SetLineColor(0x405060);
    struct Case {
        float x, y;
        int mode, dashed, left, top;
    };
    // The window starts at the position minus half the radar and is held so that it stays inside
    // the image, at most 40 - 20 = 20 across and 30 - 10 = 20 down. (0.3, 0.8) gives 12 - 10 = 2
    // and 24 - 5 = 19, just below the limit.
    const Case cases[] = {
        {0.5f, 0.5f, 0, 0, 10, 10},  // (int)(20 - 10), (int)(15 - 5)
        {0.5f, 0.5f, 1, 1, 10, 10},
        {0.0f, 0.0f, 0, 1, 0, 0},    // held at the image's top left
        {1.0f, 1.0f, 1, 0, 20, 20},  // held at the bottom right
        {0.3f, 0.8f, 0, 0, 2, 19},
    };
    for (const Case& c : cases) {
        Words picture = untouchedWords(RadarScene::W * RadarScene::H);
        ASSERT_EQ(MP_UI_argb_paintRadarCompare(picture.data(), RadarScene::W, RadarScene::H, RadarScene::W,
                                               RadarScene::iw, RadarScene::ih, c.x, c.y, s.before.data(),
                                               s.after.data(), c.mode, c.dashed),
                  0);
        EXPECT_EQ(picture, expectedRadar(s, c.left, c.top, c.mode, c.dashed != 0)) << c.x << "," << c.y;
    }
}

TEST_F(Drawing, RadarDifferenceOfIdenticalImagesIsGrey)
{
    const RadarScene s;
    Words picture(RadarScene::W * RadarScene::H);
    ASSERT_EQ(MP_UI_argb_paintRadarCompare(picture.data(), RadarScene::W, RadarScene::H, RadarScene::W, RadarScene::iw,
                                           RadarScene::ih, 0.4f, 0.6f, s.before.data(), s.before.data(), 1, 0),
              0);
    // Only the inner part of the right half is flat: the frame is darkened and column W / 2
    // carries the divider, so both are left out.
    for (int r = 1; r < RadarScene::H - 1; ++r)
        for (int c = RadarScene::W / 2 + 1; c < RadarScene::W - 1; ++c)
            ASSERT_EQ(picture[r * RadarScene::W + c], grey(128)) << c << "," << r;
    // Frame corners are darkened twice.
    EXPECT_EQ(picture[RadarScene::W - 1], grey(32));
}

TEST_F(Drawing, RadarOfASmallImageIsBlackOutside)
{
    const Pixels small = fixtures::uniformRGB(8, 4, 0x8000, 0x8000, 0x8000);
    Words picture(20 * 10);
    ASSERT_EQ(MP_UI_argb_paintRadarCompare(picture.data(), 20, 10, 20, 8, 4, 0.5f, 0.5f, small.data(), small.data(), 0,
                                           0),
              0);
    // left = min(8 - 20, ...) = -12, top = -6: the image sits at columns 12..19, rows 6..9.
    EXPECT_EQ(picture[2 * 20 + 5], opaque(0, 0, 0));
    EXPECT_EQ(picture[7 * 20 + 14], grey(0x80));
}

TEST_F(Drawing, RadarOtherModesAndClear)
{
    const RadarScene s;
    Words picture = untouchedWords(200);
    // Mode 2 is accepted with a result of 0 but draws nothing, not even the dashes that are
    // switched on here.
    EXPECT_EQ(MP_UI_argb_paintRadarCompare(picture.data(), 20, 10, 20, RadarScene::iw, RadarScene::ih, 0.5f, 0.5f,
                                           s.before.data(), s.after.data(), 2, 1),
              0);
    for (uint32_t w : picture)
        ASSERT_EQ(w, kUntouched);
    MP_UI_SetBackgroundColor(0x224466);
    MP_UI_SetLineColor(0x8F8F8F);  // brighter variant 0xD6D6D6
    ASSERT_EQ(MP_UI_argb_clearRadarCompare(picture.data(), 20, 10, 20), 0);
    // Clearing leaves background and divider only, with no darkened frame. The divider is the mean
    // of both colours, each halved first: 0x22 / 2 + 0xD6 / 2 = 0x11 + 0x6B = 0x7C for red.
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 20; ++c)
            ASSERT_EQ(picture[r * 20 + c], c == 10 ? opaque(0x11 + 0x6B, 0x22 + 0x6B, 0x33 + 0x6B) : opaque(0x22, 0x44, 0x66));
    Words untouched = untouchedWords(200);
    EXPECT_EQ(MP_UI_argb_clearRadarCompare(untouched.data(), 20, 0, 20), 0);
    for (uint32_t w : untouched)
        ASSERT_EQ(w, kUntouched);
    EXPECT_EQ(MP_UI_argb_clearRadarCompare(nullptr, 20, 10, 20), -2);
    EXPECT_EQ(MP_UI_argb_paintRadarCompare(nullptr, 20, 10, 20, 40, 30, 0.5f, 0.5f, s.before.data(), s.after.data(), 0,
                                           0),
              -2);
    EXPECT_EQ(MP_UI_argb_paintRadarCompare(picture.data(), 20, 10, 20, 40, 30, 0.5f, 0.5f, nullptr, s.after.data(), 0,
                                           0),
              -2);
}

// ---- setting curves ---------------------------------------------------------------------------------------

TEST_F(Drawing, LatitudeExponentShadesTheAreaUnderTheCurve)
{
    const int W = 10, H = 10;
    Words picture(W * H);
    ASSERT_EQ(MP_UI_argb_paintOptimizeLatitudeExponent(picture.data(), W, H, W, 2.0f), 0);
    Picture16 p(W, H, W, 7);
    ASSERT_EQ(MP_UI_paintOptimizeLatitudeExponent(p.px.data(), W, H, W, 2.0f), 0);
    for (int i = 0; i < W; ++i) {
        const float x = (float)i / (float)W;
        // The first filled row comes from truncation: column 0 gives 10, so it has no filled row,
        // and column 9 gives (1 - 0.81) x 10 = 1.9, so it is filled from row 1.
        const int top = (int)((1.0f - std::pow(x, 2.0f)) * (float)H);
        for (int r = 0; r < H; ++r) {
            const bool filled = r >= top;
            EXPECT_EQ(picture[r * W + i], filled ? grey((uint32_t)(int)(x * 255.0f)) : grey(0x2E)) << i << "," << r;
            // The 16-bit painter writes the filled area alone, so the rows above keep the fill of
            // 7, while the ARGB painter covers them with its own background grey.
            EXPECT_EQ(p.grey(i, r), filled ? (uint16_t)(int)(x * 65535.0f) : 7) << i << "," << r;
        }
    }
    EXPECT_EQ(picture[9 * W + 5], grey(127));  // x = 0.5: from row 7.5 -> 7
    EXPECT_EQ(picture[6 * W + 5], grey(0x2E));
}

TEST_F(Drawing, SuperquadricKernelShapes)
{
    struct Case {
        float e;
        std::vector<std::string> expected;
        const char* what;
    };
    // The rows follow a half width of 4 x (1 - (d / 4)^(2 / e))^(e / 2), truncated, with d the
    // distance from row 4. At d = 3 exponent 2 gives 1 and exponent 1 gives 2.65, so 2. The shape
    // spans columns 4 - w to 3 + w, and the lone mark in row 0 is the vertical axis.
    const Case cases[] = {
        {2.0f,
         {"....#...", "...##...", "..####..", ".######.", "########", ".######.", "..####..", "...##..."},
         "diamond"},
        {1.0f,
         {"....#...", "..####..", ".######.", ".######.", "########", ".######.", ".######.", "..####.."},
         "ellipse touching the sides"},
    };
    for (const Case& c : cases) {
        Words picture(64);
        ASSERT_EQ(MP_UI_argb_paintSuperquadricKernel(picture.data(), 8, 8, 8, c.e), 0);
        EXPECT_EQ(pattern(picture, 8, 8, grey(255)), c.expected) << c.what;
        for (uint32_t w : picture)
            ASSERT_TRUE(w == grey(255) || w == grey(0x2E));
    }
    // The 16-bit variant draws the shape only (no axes, no background).
    Picture16 p(8, 8, 8, 3);
    ASSERT_EQ(MP_UI_paintSuperquadricKernel(p.px.data(), 8, 8, 8, 2.0f), 0);
    EXPECT_EQ(p.grey(4, 0), 3);       // the axis column is not drawn
    EXPECT_EQ(p.grey(3, 1), 0xFFFF);  // row 1: half width 1
    EXPECT_EQ(p.grey(2, 1), 3);
    EXPECT_EQ(p.grey(0, 4), 0xFFFF);
    // Exponents where the shape is undefined draw no shape, only the axes.
    Words picture(64);
    ASSERT_EQ(MP_UI_argb_paintSuperquadricKernel(picture.data(), 8, 8, 8, -1.0f), 0);
    // Row 1 is telling because with exponent 2 it also has column 3 set; a single mark at column 4
    // is the axis alone.
    EXPECT_EQ(pattern(picture, 8, 8, grey(255))[1], "....#...");
}

TEST_F(Drawing, SigmoidRunsFromBottomLeftToTopRight)
{
    const int W = 40, H = 30;
    MP_UI_SetBackgroundColor(0x101010);
    for (float x : {0.0f, 0.1f, 0.5f, 0.9f, 1.0f}) {
        Words picture(W * H);
        ASSERT_EQ(MP_UI_argb_paintHDRsigmoidCurve(picture.data(), W, H, W, x), 0);
        float a, b, lo, hi;
        // The coefficients come from the engine, so this test covers how the curve is drawn from
        // them and the shape it must have, not the coefficients themselves.
        MP_calcHDRSigmoidCoefficients(&a, &b, &lo, &hi, x);
        // One more than the largest possible top, so the first column passes the rising check
        // whatever it holds.
        int previousTop = H + 1;
        for (int j = 0; j < W; ++j) {
            // The columns are spread over -5..5 with both ends included, which is why the divisor
            // is W - 1. The grey ramp below divides by W instead, so it stops at 39 / 40 x 255 =
            // 248.
            const float t = (float)j / (float)(W - 1) * 10.0f - 5.0f;
            const float y = (1.0f / (b * std::exp(-a * t) + 1.0f) - lo) / (hi - lo);
            const int top = std::clamp(H - (int)(y * (float)H), 0, H);
            EXPECT_LE(top, previousTop) << "rising at " << j;
            previousTop = top;
            for (int r = top; r < H; ++r)
                ASSERT_EQ(picture[r * W + j], grey((uint32_t)(int)((float)j / (float)W * 255.0f))) << x << " " << j;
            // A column that is filled to the top has no row above it to look at. Elsewhere the
            // pixel just above the curve has to be a grid dot or background, which pins the edge
            // to exactly this row.
            if (top > 0) {
                ASSERT_TRUE(picture[(top - 1) * W + j] == grey(0x80) || picture[(top - 1) * W + j] == grey(0x10));
            }
        }
        // y(-5) = 0: the first column is empty; y(5) = 1: the last column is full.
        EXPECT_EQ(picture[(H - 1) * W + 0], grey(0x80));           // grid dot, no curve
        EXPECT_EQ(picture[0 * W + W - 1], grey((uint32_t)(int)(39.0f / 40.0f * 255.0f)));
        EXPECT_EQ(picture[1 * W + 1], grey(0x10));                   // background
    }
}

TEST_F(Drawing, PaintersReportMissingPictures)
{
    EXPECT_EQ(MP_UI_argb_paintOptimizeLatitudeExponent(nullptr, 8, 8, 8, 1.0f), -2);
    EXPECT_EQ(MP_UI_paintOptimizeLatitudeExponent(nullptr, 8, 8, 8, 1.0f), -2);
    EXPECT_EQ(MP_UI_argb_paintSuperquadricKernel(nullptr, 8, 8, 8, 1.0f), -2);
    EXPECT_EQ(MP_UI_paintSuperquadricKernel(nullptr, 8, 8, 8, 1.0f), -2);
    EXPECT_EQ(MP_UI_argb_paintHDRsigmoidCurve(nullptr, 8, 8, 8, 0.5f), -2);
    Words picture = untouchedWords(64);
    // A stride of 4 with a width of 8 is refused like a missing picture, whereas a width of 0 in
    // the next call counts as nothing to do and answers 0.
    EXPECT_EQ(MP_UI_argb_paintHDRsigmoidCurve(picture.data(), 8, 8, 4, 0.5f), -2);  // rows would overlap
    EXPECT_EQ(MP_UI_argb_paintSuperquadricKernel(picture.data(), 0, 8, 8, 1.0f), 0);
    for (uint32_t w : picture)
        ASSERT_EQ(w, kUntouched);
}

TEST_F(Drawing, EdgeProtectionFollowsTheSlider)
{
    struct Case {
        float s, exponent;
    };
    // The exponent is 1 - 0.7 x s^0.4: 1 at the left end, 0.3 at the right, and about 0.47 in the
    // middle, since 0.5^0.4 is about 0.758. The slider getter must hand back s itself, not the
    // exponent.
    const Case cases[] = {{0.0f, 1.0f}, {1.0f, 0.3f}, {0.5f, 1.0f - 0.7f * std::pow(0.5f, 0.4f)}};
    for (const Case& c : cases) {
        MP_UI_SetTMEdgeProtectExponentBySliderValue(c.s);
        EXPECT_FLOAT_EQ(MP_UI_GetTMEdgeProtectExponent(), c.exponent) << c.s;
        EXPECT_FLOAT_EQ(MP_UI_GetTMEdgeProtectExponentSlider(), c.s);
    }
}
