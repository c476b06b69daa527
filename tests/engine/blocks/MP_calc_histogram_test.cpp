#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.h"
#include "core/MP_calc.h"

namespace {

using Words = std::vector<uint32_t>;
using Pixels = std::vector<uint16_t>;

const uint32_t kBg = 0xFF202020u;
const uint32_t kGrid = 0xFF606060u;

class Histogram : public EngineTest {};

// The picture of background and grid alone (what a null image leaves).
Words frameOnly(int W, int H, int gridMode)
{
    Words pic(W * H, 0);
    EXPECT_EQ(MP_UI_calcHistogram(nullptr, pic.data(), W, 0, 0, W, H, 1, 1, 1, 1, 0, gridMode), -2);
    return pic;
}

uint32_t rgbWord(uint32_t r, uint32_t g, uint32_t b) { return 0xFF000000u | r << 16 | g << 8 | b; }

}  // namespace

TEST_F(Histogram, FrameAndGrid)
{
    const int W = 20, H = 15;  // gw = 4, gh = 3
    const Words full = frameOnly(W, H, 1);
    const Words border = frameOnly(W, H, 0);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const bool gridRow = (H - 1 - y) % 3 == 0 && x % 2 == 0;
            const bool gridCol = x % 4 == 0 && y % 2 == 0;
            ASSERT_EQ(full[y * W + x], gridRow || gridCol ? kGrid : kBg) << x << "," << y;
            // Only row H - 1, row 0 (14 - 0 is not a multiple of 3 here) and column 0;
            // column W - 1 = 19 is not in the sequence 0, 4, 8, ...
            const bool frameRow = y == H - 1 && x % 2 == 0;
            const bool frameCol = x == 0 && y % 2 == 0;
            ASSERT_EQ(border[y * W + x], frameRow || frameCol ? kGrid : kBg) << x << "," << y;
        }
    EXPECT_EQ(MP_UI_calcHistogram(nullptr, nullptr, 2, 0, 0, 2, 2, 1, 1, 1, 1, 0, 1), -2);
}

TEST_F(Histogram, PicturesLowerThanFiveRowsEnd)
{
    // The grid step would be 0; it is 1 instead, so every row (and column) is
    // a grid line of the full grid.
    const Pixels img = fixtures::uniformRGB(8, 8, 30000, 30000, 30000);
    Words pic(4 * 3, 0);
    EXPECT_EQ(MP_UI_calcHistogram(img.data(), pic.data(), 4, 8, 8, 4, 3, 0, 0, 0, 0, 0, 1), 0);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(pic[y * 4 + x], (x % 2 == 0 || y % 2 == 0) ? kGrid : kBg) << x << "," << y;
    Words line(1 * 1, 0);
    EXPECT_EQ(MP_UI_calcHistogram(img.data(), line.data(), 1, 8, 8, 1, 1, 1, 1, 1, 1, 1, 1), 0);
}

TEST_F(Histogram, UniformRedSpikeWithoutSmoothing)
{
    // W = 30 (no smoothing): red 32768 falls in bin (32768 * 30) >> 16 = 15;
    // the inner maximum is that bin, so its bar reaches the top.
    const int W = 30, H = 20;
    const Pixels img = fixtures::uniformRGB(64, 64, 32768, 0, 0);
    Words pic(W * H, 0);
    ASSERT_EQ(MP_UI_calcHistogram(img.data(), pic.data(), W, 64, 64, W, H, 0, 1, 0, 0, 0, 0), 0);
    const Words frame = frameOnly(W, H, 0);
    for (int x = 0; x < W; ++x) {
        if (x == 14 || x == 15)
            continue;  // the spike and the outline climbing to it
        for (int y = 0; y < H; ++y)
            ASSERT_EQ(pic[y * W + x], frame[y * W + x]) << x << "," << y;
    }
    // The outline down from the spike's top runs in column 15, the one up to it in 14.
    for (int y = 2; y < H - 1; ++y) {
        EXPECT_EQ(pic[y * W + 15], 0xFFFF0000u) << y;
        EXPECT_EQ(pic[y * W + 14], 0xFFFF0000u) << y;
    }
}

TEST_F(Histogram, CumulativeLastBinHoldsEverySample)
{
    // Cumulative red: bins from 15 on hold every sample; the scale is that
    // count, so columns 15 .. 29 all reach the top and are brightened by
    // their column colour c = (int)(j / W * 255).
    const int W = 30, H = 20;
    const Pixels img = fixtures::uniformRGB(64, 64, 32768, 0, 0);
    Words pic(W * H, 0);
    ASSERT_EQ(MP_UI_calcHistogram(img.data(), pic.data(), W, 64, 64, W, H, 0, 1, 0, 0, 1, 0), 0);
    for (int j = 16; j < W; ++j) {
        const uint32_t c = (uint32_t)(int)((float)j / W * 255.0f);
        const uint32_t red = 0x20 + c > 255 ? 255 : 0x20 + c;
        EXPECT_EQ(pic[10 * W + j], rgbWord(red, 0x20, 0x20)) << j;
        if (j < W - 1) {
            EXPECT_EQ(pic[1 * W + j], 0xFFFF0000u) << "outline along the top, column " << j;
        }
    }
    for (int j = 1; j < 14; ++j)
        EXPECT_EQ(pic[10 * W + j], kBg) << j;
}

TEST_F(Histogram, EndBinsNeverSetTheScale)
{
    // Black and white halves: every sample is in bin 0 or bin W - 1; the inner
    // bins are 0, the scale stays 1 and both end bars run off the top.
    const int W = 30, H = 20;
    Pixels img = fixtures::uniformRGB(64, 64, 0, 0, 0);
    for (int y = 0; y < 64; ++y)
        for (int x = 32; x < 64; ++x)
            for (int c = 0; c < 3; ++c)
                img[(y * 64 + x) * 3 + c] = 65535;
    Words pic(W * H, 0);
    ASSERT_EQ(MP_UI_calcHistogram(img.data(), pic.data(), W, 64, 64, W, H, 0, 1, 0, 0, 0, 0), 0);
    // Column W - 1 brightened in every row: c = 246, red 0x20 + 246 held at 255.
    for (int y = 1; y < H; ++y)
        EXPECT_EQ(pic[y * W + W - 1], rgbWord(255, 0x20, 0x20)) << y;
    // Column 0 has c = 0: its band adds nothing, and the outline down from
    // its top starts far above the picture and ends after H pixels, unseen.
    EXPECT_EQ(pic[5 * W + 0], kBg);
    // The outline up to the last bar starts at the bottom: column W - 2.
    EXPECT_EQ(pic[5 * W + W - 2], 0xFFFF0000u);
}

TEST_F(Histogram, LuminanceAreaIsGrey)
{
    // Cumulative luminance: every column from the luminance bin on reaches
    // the top and is grey c (the outline runs along row 1).
    const int W = 30, H = 20;
    const Pixels img = fixtures::uniformRGB(64, 64, 40000, 40000, 40000);
    Words pic(W * H, 0);
    ASSERT_EQ(MP_UI_calcHistogram(img.data(), pic.data(), W, 64, 64, W, H, 1, 0, 0, 0, 1, 0), 0);
    float lr, lg, lb;
    MP_UI_GetLuminanzConvRGB(&lr, &lg, &lb);
    const int l = (40000 * (int)(lg * 256) + 40000 * (int)(lr * 256) + 40000 * (int)(lb * 256)) >> 8;
    const int bin = (l * W) >> 16;
    for (int j = bin + 1; j < W; ++j) {
        const uint32_t c = (uint32_t)(int)((float)j / W * 255.0f);
        for (int y = 2; y < H - 1; ++y)
            ASSERT_EQ(pic[y * W + j], rgbWord(c, c, c)) << j << "," << y;
        if (j < W - 1) {
            EXPECT_EQ(pic[1 * W + j], 0xFFFFFFFFu) << "white outline, column " << j;
        }
    }
    for (int j = 1; j < bin - 1; ++j)
        EXPECT_EQ(pic[10 * W + j], kBg) << j;
}

TEST_F(Histogram, LuminanceWeightsAboveOneStayInTheLastBin)
{
    MP_UI_SetLuminanzConvRGB(1.0f, 1.0f, 1.0f);
    const int W = 30, H = 20;
    const Pixels img = fixtures::uniformRGB(64, 64, 65535, 65535, 65535);
    Words pic(W * H, 0);
    ASSERT_EQ(MP_UI_calcHistogram(img.data(), pic.data(), W, 64, 64, W, H, 1, 0, 0, 0, 0, 0), 0);
    const uint32_t c = (uint32_t)(int)((float)(W - 1) / W * 255.0f);
    EXPECT_EQ(pic[10 * W + W - 1], rgbWord(c, c, c));
}

TEST_F(Histogram, SmoothingSpreadsASpike)
{
    // W = 300: r = 2, so a spike covers 2r + 1 = 5 columns.
    const int W = 300, H = 40;
    const Pixels img = fixtures::uniformRGB(64, 64, 0, 0, 32768);
    Words pic(W * H, 0);
    ASSERT_EQ(MP_UI_calcHistogram(img.data(), pic.data(), W, 64, 64, W, H, 0, 0, 0, 1, 0, 0), 0);
    const int bin = (32768 * W) >> 16;  // 150
    for (int j = bin - 2; j <= bin + 1; ++j) {
        const uint32_t c = (uint32_t)(int)((float)j / W * 255.0f);
        EXPECT_EQ(pic[20 * W + j], rgbWord(0x20, 0x20, 0x20 + c > 255 ? 255u : 0x20 + c)) << j;
    }
    // The outlines climb in the columns just before and at the spread's end.
    EXPECT_EQ(pic[20 * W + bin - 3], 0xFF0000FFu);
    EXPECT_EQ(pic[20 * W + bin + 2], 0xFF0000FFu);
    EXPECT_EQ(pic[20 * W + bin - 4], kBg);
    EXPECT_EQ(pic[20 * W + bin + 4], kBg);
}

TEST_F(Histogram, AllocationFailureLeavesTheFrame)
{
    const uint64_t saved = MP_GetAllocationLimit();
    MP_SetAllocationLimit(100);
    const Pixels img = fixtures::uniformRGB(8, 8, 1000, 2000, 3000);
    Words pic(30 * 20, 0);
    const int rc = MP_UI_calcHistogram(img.data(), pic.data(), 30, 8, 8, 30, 20, 1, 1, 1, 1, 0, 1);
    MP_SetAllocationLimit(saved);
    EXPECT_EQ(rc, -1);
    EXPECT_EQ(pic, frameOnly(30, 20, 1));
}

// ---- outline lines ------------------------------------------------------------------------------

TEST_F(Histogram, LineToPitchBuffer)
{
    struct Case {
        float x0, y0, x1, y1;
        std::vector<std::pair<int, int>> pixels;
    };
    const Case cases[] = {
        {0, 0, 3, 0, {{0, 0}, {1, 0}, {2, 0}}},                  // one pixel per unit, end excluded
        {5, 0, 3, 2, {{4, 0}, {3, 1}}},                          // length 2.83: two pixels
        {2, 3, 2, 3, {{2, 3}}},                                  // zero length: one pixel
        {0, 1, 10, 1, {{0, 1}, {1, 1}, {2, 1}, {3, 1}}},         // at most H (= 4) pixels
        {1, 0, 1, -5, {{1, 0}}},                                 // -0.5 truncates to row 0
        {-0.7f, 0, -0.7f, 3, {{0, 0}, {0, 1}, {0, 2}}},          // truncation toward zero
    };
    const int W = 6, H = 4, stride = 7;
    for (const Case& c : cases) {
        Words pic(stride * H, 0);
        EXPECT_EQ(MP_lineToArgbPitchBuffer(pic.data(), stride, W, H, 300, 128, c.x0, c.y0, c.x1, c.y1, -4), 0);
        Words expected(stride * H, 0);
        for (auto [x, y] : c.pixels)
            expected[y * stride + x] = 0xFFFF8000u;  // components clamped to 0..255
        EXPECT_EQ(pic, expected) << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1;
    }
    EXPECT_EQ(MP_lineToArgbPitchBuffer(nullptr, 1, 1, 1, 0, 0, 0, 0, 1, 1, 0), -2);
    Words pic(4, 0);
    EXPECT_EQ(MP_lineToArgbPitchBuffer(pic.data(), 2, 2, 2, 1, 1, NAN, 0, 1, 1, 1), 0);
    EXPECT_EQ(pic, Words(4, 0));
}
