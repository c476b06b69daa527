/*
 * Checks brush dabs on signed 16-bit maps by comparing single cells and counts of non-zero cells
 * with values worked out by hand. Most tests pass the brush type as an argument to the typed
 * paint, clear and smooth calls. The public calls instead take it from a process-wide mode, which
 * must be set before them. The last test draws the brush into a shared global picture buffer,
 * checks its caching and ends by releasing it.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "core/MP_calc.h"
#include "hdr/MP_calc_brush.h"
#include "core/MP_init.h"

namespace {

// Cells are stored row by row, so (x, y) is at y * w + x. at() does no bounds check.
struct Map {
    int w, h;
    std::vector<int16_t> v;
    Map(int w_, int h_, int16_t fill = 0) : w(w_), h(h_), v((size_t)w_ * h_, fill) {}
    int16_t& at(int x, int y) { return v[(size_t)y * w + x]; }
    int count(int16_t value) const { return (int)std::count(v.begin(), v.end(), value); }
    int nonZero() const { return (int)v.size() - count(0); }
};

}  // namespace

// Adds no setup of its own; tests that depend on the process-wide brush type set it themselves.
class BrushTest : public EngineTest {};

// With radius 10, (35, 30) is 5 cells out: (1 - 25/100) * 32767 = 24575.25, cut to 24575. (36, 38)
// is offset by 6 and 8, exactly 10 away, where the falloff reaches 0.
TEST_F(BrushTest, DiscDabIsAParaboloid)
{
    Map m(64, 64);
    MP_BrushPaintType(0, m.w, m.h, m.v.data(), 30.0f, 30.0f, 10.0f, 1.0f);
    EXPECT_EQ(m.at(30, 30), 32766);
    EXPECT_EQ(m.at(36, 38), 0);  // on the rim
    EXPECT_EQ(m.at(35, 30), 24575);
    EXPECT_EQ(m.at(41, 30), 0);  // outside
    // a radius below 1 changes nothing
    Map z(8, 8);
    MP_BrushPaintType(0, z.w, z.h, z.v.data(), 4.0f, 4.0f, 0.7f, 1.0f);
    EXPECT_EQ(z.nonZero(), 0);
}

TEST_F(BrushTest, DabValuesPerType)
{
    // dx and dy are offsets from the dab centre (30, 30); footprint is the number of cells the
    // shape covers.
    struct Case { int type; float rho, opacity; int dx, dy; int16_t expected; int footprint; };
    // Expected values are truncated, not rounded: the diamond at dx 3 gives 0.25 * 0.5 * 32767 =
    // 4095.875, stored as 4095.
    const Case cases[] = {
        {2, 3.0f, 1.0f, 3, 3, 8191, 49},          // flat square of (2r+1)^2
        {3, 4.0f, 1.0f, 0, 0, 16383, 25},         // diamond |dx|+|dy| < 4
        {3, 4.0f, 1.0f, 3, 0, (int16_t)(int)((1.0f - 3.0f / 4.0f) * 0.5f * 32767.0f), 25},
        {1, 4.0f, 1.0f, 2, 1, (int16_t)(int)((1.0f - 2.0f / 4.0f) * 32767.0f), 49},  // the rim gains 0
        {2, 3.0f, -3.0f, 0, 0, -8191, 49},        // opacity clamped to -1
        {6, 10.0f, 1.0f, 0, -5, 8191, 25 + 0},    // triangle tip: rows cy-5..cy+4
        {4, 8.0f, 0.5f, 0, 0, (int16_t)(int)(1.0f * 0.5f * 32767.0f), 15 * 7},
        {9, 16.0f, 1.0f, 2, 0, 0, 33 * 5},        // |dx| <= 2: 8*2 = 16 = rho: falloff 0
    };
    for (const Case& c : cases) {
        Map m(60, 60);
        MP_BrushPaintType(c.type, m.w, m.h, m.v.data(), 30.0f, 30.0f, c.rho, c.opacity);
        EXPECT_EQ(m.at(30 + c.dx, 30 + c.dy), c.expected) << "type " << c.type;
        // Footprint equals the non-zero count only if each covered cell gains something. Type 9
        // covers cells at |dx| = 2 that gain 0, and the rows of type 6 are counted in
        // TriangleRows.
        if (c.type != 6 && c.type != 9)
            EXPECT_EQ(m.nonZero(), c.footprint) << "type " << c.type;
    }
}

TEST_F(BrushTest, TriangleRows)
{
    // Radius 10 fills the ten rows 25 to 34, widening from 1 cell to 19; rows 24 and 35 must stay
    // empty.
    Map m(60, 60);
    MP_BrushPaintType(6, m.w, m.h, m.v.data(), 30.0f, 30.0f, 10.0f, 1.0f);
    int top = 0, bottom = 0;
    for (int x = 0; x < 60; ++x) {
        top += m.at(x, 25) != 0;
        bottom += m.at(x, 34) != 0;
    }
    EXPECT_EQ(top, 1);
    EXPECT_EQ(bottom, 19);
    EXPECT_EQ(m.at(30, 24), 0);
    EXPECT_EQ(m.at(30, 35), 0);
}

// Each full dab adds 8191, so four give 32764 and a fifth would reach 40955 without the clamp. Ten
// negative dabs then stop at -32767, not at the int16_t minimum of -32768, which keeps the range
// symmetric.
TEST_F(BrushTest, RepeatedDabsClamp)
{
    Map m(20, 20);
    for (int i = 0; i < 4; ++i) MP_BrushPaintType(2, m.w, m.h, m.v.data(), 10.0f, 10.0f, 2.0f, 1.0f);
    EXPECT_EQ(m.at(10, 10), 32764);
    MP_BrushPaintType(2, m.w, m.h, m.v.data(), 10.0f, 10.0f, 2.0f, 1.0f);
    EXPECT_EQ(m.at(10, 10), 32767);
    for (int i = 0; i < 10; ++i) MP_BrushPaintType(2, m.w, m.h, m.v.data(), 10.0f, 10.0f, 2.0f, -1.0f);
    EXPECT_EQ(m.at(10, 10), -32767);
}

TEST_F(BrushTest, DabsOutsideOrInvalidChangeNothing)
{
    Map m(30, 30);
    // Each row is centre x, centre y, radius. The first two miss the 30 by 30 map entirely; the
    // others are non-finite, too large for an int, or negative.
    const float bad[][3] = {{-20.0f, 10.0f, 5.0f}, {10.0f, 60.0f, 5.0f}, {NAN, 10.0f, 5.0f},
                            {10.0f, 10.0f, INFINITY}, {1e30f, 1e30f, 1e30f}, {10.0f, 10.0f, -4.0f}};
    for (auto& b : bad)
        for (int type = 0; type < 10; ++type) {
            MP_BrushPaintType(type, m.w, m.h, m.v.data(), b[0], b[1], b[2], 1.0f);
            MP_BrushSmoothType(type, m.w, m.h, m.v.data(), b[0], b[1], b[2]);
        }
    EXPECT_EQ(m.nonZero(), 0);
    MP_BrushPaintType(2, m.w, m.h, nullptr, 10.0f, 10.0f, 3.0f, 1.0f);  // null map
}

TEST_F(BrushTest, ClearAtTheCorners)
{
    Map m(10, 8, 500);
    MP_BrushFlatType(0, m.w, m.h, m.v.data(), 0.0f, 0.0f, 3.0f);
    // The disc clear includes its rim: in row 0, x = 3 is exactly 3 away and is cleared, giving 4
    // zeros. Row 3 keeps only x = 0.
    const int rowZeros[] = {4, 3, 3, 1, 0};
    for (int y = 0; y < 5; ++y) {
        int zeros = 0;
        for (int x = 0; x < m.w; ++x) zeros += m.at(x, y) == 0;
        EXPECT_EQ(zeros, rowZeros[y]) << "row " << y;
    }
    Map b(10, 8, 500);
    MP_BrushFlatType(3, b.w, b.h, b.v.data(), 9.0f, 7.0f, 3.0f);
    // The diamond clear excludes its rim: cells with |dx| + |dy| < 3 in this corner number 3 + 2 +
    // 1 = 6.
    EXPECT_EQ(b.count(0), 6);
    EXPECT_EQ(b.at(9, 7), 0);
    EXPECT_EQ(b.at(7, 7), 0);
    EXPECT_EQ(b.at(9, 5), 0);
}

TEST_F(BrushTest, SmoothBlendsTowardTheBlurredSurroundings)
{
    Map m(200, 200, 1000);
    MP_BrushSmoothType(2, m.w, m.h, m.v.data(), 100.0f, 100.0f, 5.0f);
    EXPECT_EQ(m.at(100, 100), 997);
    // The square of radius 5 reaches its corner at (95, 105), while (94, 100) is 6 columns away
    // and keeps 1000.
    EXPECT_EQ(m.at(95, 105), 997);
    EXPECT_EQ(m.at(94, 100), 1000);
    Map z(200, 200);
    MP_BrushSmoothType(0, z.w, z.h, z.v.data(), 100.0f, 100.0f, 8.0f);
    EXPECT_EQ(z.nonZero(), 0);
    // A lone correction is spread out near the edge, in panorama mode too.
    for (int panorama : {0, 1}) {
        MP_UI_SetPainterPanoramaMode(panorama);
        Map e(120, 90);
        MP_BrushPaintType(2, e.w, e.h, e.v.data(), 2.0f, 45.0f, 3.0f, 1.0f);
        MP_BrushSmoothType(0, e.w, e.h, e.v.data(), 2.0f, 45.0f, 6.0f);
        // Painting left 8191 here, so a result strictly between 0 and 8191 shows blending with the
        // empty surroundings rather than clearing.
        EXPECT_LT(e.at(2, 45), 8191);
        EXPECT_GT(e.at(2, 45), 0);
    }
}

TEST_F(BrushTest, ProcessWideTypeDrivesThePublicCalls)
{
    MP_UI_SetBrushTypeMode(2);
    Map m(20, 20);
    MP_UI_BrushPaint(m.w, m.h, m.v.data(), 10.0f, 10.0f, 2.0f, 1.0f);
    EXPECT_EQ(m.nonZero(), 25);
    MP_UI_SetBrushTypeMode(3);
    MP_UI_BrushFlat(m.w, m.h, m.v.data(), 10.0f, 10.0f, 2.0f);
    // The radius 2 square fills 5 * 5 cells, and the diamond |dx| + |dy| < 2 then clears the
    // centre and its four neighbours.
    EXPECT_EQ(m.nonZero(), 25 - 5);
}

// Dabs of different types on different maps at once never touch the
// process-wide brush type.
TEST_F(BrushTest, TypedDabsRunConcurrently)
{
    // Type 7 is used by none of the threads, so reading it back at the end shows that the typed
    // calls left the mode alone.
    MP_UI_SetBrushTypeMode(7);
    // All maps exist before the threads start and the vector is not resized, so the data pointers
    // stay valid and each thread writes only its own map.
    std::vector<Map> maps(8, Map(80, 80));
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (int k = 0; k < 200; ++k)
                MP_BrushPaintType(t % 2 == 0 ? 0 : 2, 80, 80, maps[t].v.data(), 40.0f, 40.0f, 6.0f, 0.01f);
        });
    for (auto& th : threads) th.join();
    // Even maps are compared with map 0 and odd ones with map 1, matching the type each thread
    // painted.
    for (int t = 1; t < 8; ++t) EXPECT_EQ(maps[t].v, maps[t % 2].v);
    EXPECT_EQ(MP_UI_GetBrushTypeMode(), 7);
}

TEST_F(BrushTest, BrushPicture)
{
    MP_UI_SetBrushTypeMode(2);
    MP_UI_BrushGenerateToBuffer(129, 129, 255, 0, 0, 0.5f);
    ASSERT_NE(MP_Brush_buffer, nullptr);
    // Pixels hold alpha in the top byte, then red, green and blue: 0x08FF0000 is pure red with
    // alpha 8.
    for (int i = 0; i < 129 * 129; ++i) ASSERT_EQ(MP_Brush_buffer[i], 0x08FF0000u);
    unsigned int* before = MP_Brush_buffer;
    // This zero is a marker: a redraw with the same arguments would restore 0x08FF0000.
    MP_Brush_buffer[0] = 0;
    MP_UI_BrushGenerateToBuffer(129, 129, 255, 0, 0, 0.5f);  // cached: nothing redrawn
    EXPECT_EQ(MP_Brush_buffer, before);
    EXPECT_EQ(MP_Brush_buffer[0], 0u);

    MP_UI_SetBrushTypeMode(0);
    MP_UI_BrushGenerateToBuffer(129, 129, 0, 255, 0, 1.0f);
    EXPECT_EQ(MP_Brush_buffer[0], 0u);                    // outside the disc: transparent black
    EXPECT_EQ(MP_Brush_buffer[64 * 129 + 64] >> 24, 31u); // largest at the centre
    EXPECT_EQ(MP_Brush_buffer[64 * 129 + 64] & 0xFFFFFF, 0x00FF00u);

    MP_UI_SetBrushTypeMode(8);
    MP_UI_BrushGenerateToBuffer(129, 129, 0, 0, 255, 4.0f);
    EXPECT_EQ(MP_Brush_buffer[64 * 129 + 64] >> 24, 128u);
    EXPECT_EQ(MP_Brush_buffer[20 * 129 + 64] >> 24, 0u);  // outside the bar

    MP_UI_BrushGenerateToBuffer(129, 129, 0, 0, 255, -1.0f);  // negative opacity stays transparent
    // Only alpha drops to 0 here; the blue stays in the word, unlike pixels outside the disc,
    // which are 0 throughout.
    EXPECT_EQ(MP_Brush_buffer[64 * 129 + 64], 0x0000FFu);

    // Release has to come last, because it leaves the global buffer pointer null.
    MP_UI_Release();
    EXPECT_EQ(MP_Brush_buffer, nullptr);
}
