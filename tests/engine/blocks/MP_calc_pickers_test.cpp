/*
 * Checks the colour pickers: a colour circle, a temperature bar and a style colour field, each as
 * a mapping between positions or temperatures and colours and as a painted picture. Painted pixels
 * are compared with words rebuilt from the single-colour functions or from formulas written out in
 * the test, so picture and mapping must agree. The reverse searches are tested by round trips,
 * from a position to its colour and back, within a tolerance. Expected bytes are truncated, not
 * rounded, so exact comparisons depend on the same float arithmetic on both sides.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "EngineFixture.h"
#include "core/MP_calc.h"

namespace {

using Words = std::vector<uint32_t>;

class Pickers : public EngineTest {};

// The components are not masked, so each must be within 0..255; a larger one would spill into the
// channel above it.
uint32_t opaque(uint32_t r, uint32_t g, uint32_t b) { return 0xFF000000u | r << 16 | g << 8 | b; }

}  // namespace

// ---- colour circle ---------------------------------------------------------------------------

TEST_F(Pickers, PositionToColour)
{
    struct Case {
        float x, y;
        float r, g, b;
    };
    // With d as the distance from the centre divided by 0.5, the expected colours have value 1 - d
    // and saturation d. Halfway out, the largest channel is 0.5 and the smallest 0.5 * (1 - 0.5) =
    // 0.25; hues 90 and 270 put the third channel midway, at 0.375.
    const Case cases[] = {
        {0.5f, 0.5f, 1.0f, 1.0f, 1.0f},       // centre: white
        {0.5f, 0.25f, 0.5f, 0.25f, 0.25f},    // top, halfway out: hue 0
        {0.75f, 0.5f, 0.375f, 0.5f, 0.25f},   // right: hue 90
        {0.5f, 0.75f, 0.25f, 0.5f, 0.5f},     // bottom: hue 180
        {0.25f, 0.5f, 0.375f, 0.25f, 0.5f},   // left: hue 270
        {1.0f, 0.5f, 0.0f, 0.0f, 0.0f},       // the rim: value 0
        {0.0f, 0.0f, 0.0f, 0.0f, 0.0f},       // outside the disc
        {NAN, 0.5f, 0.0f, 0.0f, 0.0f},        // not a position: black
    };
    for (const Case& c : cases) {
        // No colour has a channel of -1, so an output left unwritten fails, also where black is
        // expected.
        float r = -1, g = -1, b = -1;
        MP_UI_PostoRGB(&r, &g, &b, c.x, c.y);
        EXPECT_NEAR(r, c.r, 1e-5f) << c.x << "," << c.y;
        EXPECT_NEAR(g, c.g, 1e-5f) << c.x << "," << c.y;
        EXPECT_NEAR(b, c.b, 1e-5f) << c.x << "," << c.y;
    }
}

TEST_F(Pickers, ColourToPosition)
{
    float x = 0, y = 0;
    MP_UI_RGBtoPos(&x, &y, 1.0f, 1.0f, 1.0f);
    EXPECT_EQ(x, 0.5f);
    EXPECT_EQ(y, 0.5f);

    // Round trips land within the fine search's step of the original.
    const float positions[][2] = {{0.3f, 0.6f}, {0.7f, 0.35f}, {0.52f, 0.2f}, {0.2f, 0.45f}};
    // The colour is passed on as floats without rounding to bytes, so the tolerance of about 0.006
    // has to cover only the search itself. Each position lies inside the disc, away from the black
    // rim where positions can't be told apart.
    for (const auto& p : positions) {
        float r, g, b;
        MP_UI_PostoRGB(&r, &g, &b, p[0], p[1]);
        MP_UI_RGBtoPos(&x, &y, r, g, b);
        EXPECT_NEAR(x, p[0], 1.5f / 256.0f) << p[0] << "," << p[1];
        EXPECT_NEAR(y, p[1], 1.5f / 256.0f) << p[0] << "," << p[1];
    }
    // Black: the first black position of the coarse search, the top-left corner.
    MP_UI_RGBtoPos(&x, &y, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 0.0f);
}

TEST_F(Pickers, ColourCirclePictures)
{
    // The stride leaves three unused words per row. Their fill has alpha 0x01, which no painted
    // pixel can have, so a write into the gap can't be missed.
    const int W = 80, H = 80, stride = 83;
    Words colour(stride * H, 0x01020304), grey(stride * H, 0x01020304);
    EXPECT_EQ(MP_UI_argb_paintColorCircle(colour.data(), W, H, stride), 0);
    EXPECT_EQ(MP_UI_argb_paintColorCircleGreyscale(grey.data(), W, H, stride, 0.3f, 0.59f, 0.11f), 0);
    for (int i = 0; i < H; ++i)
        for (int j = 0; j < stride; ++j) {
            if (j >= W) {
                ASSERT_EQ(colour[i * stride + j], 0x01020304u) << "stride gap";
                ASSERT_EQ(grey[i * stride + j], 0x01020304u) << "stride gap";
                continue;
            }
            // Positions are taken at a pixel's top-left corner, not its middle, so pixel (40, 40)
            // of 80 falls exactly on the centre (0.5, 0.5).
            float r, g, b;
            MP_UI_PostoRGB(&r, &g, &b, (float)j / W, (float)i / H);
            ASSERT_EQ(colour[i * stride + j], opaque((int)(255 * r), (int)(255 * g), (int)(255 * b)));
            // The weighted sum is truncated once, at the end; truncating each channel first could
            // give a darker grey.
            const uint32_t v = (uint32_t)(int)(255 * (0.3f * r + 0.59f * g + 0.11f * b));
            ASSERT_EQ(grey[i * stride + j], opaque(v, v, v));
        }
    EXPECT_EQ(colour[40 * stride + 40], 0xFFFFFFFFu);  // the centre is white
    EXPECT_EQ(MP_UI_argb_paintColorCircle(nullptr, W, H, stride), -2);
    EXPECT_EQ(MP_UI_argb_paintColorCircleGreyscale(nullptr, W, H, stride, 1, 0, 0), -2);

    // Weights above a sum of 1 hold white instead of spilling into the next byte.
    Words over(4 * 4, 0);
    // Pixel (2, 2) of 4 is the white centre, where the weights add up to 3 and the grey would be
    // 765 without the limit of 255.
    MP_UI_argb_paintColorCircleGreyscale(over.data(), 4, 4, 4, 1.0f, 1.0f, 1.0f);
    EXPECT_EQ(over[2 * 4 + 2], 0xFFFFFFFFu);
}

// ---- temperature -----------------------------------------------------------------------------

TEST_F(Pickers, TemperatureColours)
{
    // Each channel is worked out on a 0..255 scale, clamped, divided by 255 and then squared. For
    // green at 6500 that is about 254.7, then 0.9989, then 0.998.
    float r, g, b;
    MP_UI_GetRGBFromTemperatur(&r, &g, &b, 6500.0f);
    EXPECT_EQ(r, 1.0f);
    EXPECT_EQ(b, 1.0f);  // 194.18 ln 6500 - 1448.6 clamps to 255
    const float g255 = (100.04f * std::log(6500.0f) - 623.6f) / 255.0f;
    EXPECT_EQ(g, g255 * g255);
    EXPECT_NEAR(g, 0.998f, 1e-3f);

    // Blue comes to about -107 and is clamped to 0; red comes to about 1922 and is clamped to 255.
    MP_UI_GetRGBFromTemperatur(&r, &g, &b, 1000.0f);
    EXPECT_EQ(b, 0.0f);
    const float red255 = 5.61e7f * (float)std::pow(1000.0, -1.5) + 148.0f;
    EXPECT_EQ(r, 1.0f);  // far above 255
    EXPECT_GT(red255, 255.0f);

    // Green follows a power law here, not the logarithm used at 6500: 35.2 + 184 = 219.2, which
    // gives about 0.74 after squaring. Red gives 204.1 and about 0.64.
    MP_UI_GetRGBFromTemperatur(&r, &g, &b, 10000.0f);
    const float green = (3.52e7f * (float)std::pow(10000.0, -1.5) + 184.0f) / 255.0f;
    const float redHot = (5.61e7f * (float)std::pow(10000.0, -1.5) + 148.0f) / 255.0f;
    EXPECT_EQ(g, green * green);
    EXPECT_EQ(r, redHot * redHot);

    // Null outputs are skipped; a temperature of 0 gives black, not NaN.
    float only = -1;
    MP_UI_GetRGBFromTemperatur(nullptr, &only, nullptr, 3000.0f);
    EXPECT_GT(only, 0.0f);
    MP_UI_GetRGBFromTemperatur(&r, &g, &b, 0.0f);
    // A NaN in any channel would make the sum NaN, which equals nothing, so this one comparison
    // covers all three.
    EXPECT_EQ(r + g + b, 0.0f);
}

TEST_F(Pickers, TemperatureBarAndMarker)
{
    const int W = 20, H = 3;
    // Rebuilds one pixel of the bar. The temperature runs from Tl but stops one step short of Tr:
    // column 19 of 20 is at 11500 for 2000 to 12000. The marked column is inverted, the two to its
    // left are averaged with 0.7 and the two to its right with 0.3, so a channel of 1 becomes 0,
    // 0.85 and 0.65.
    auto columnWord = [&](float Tl, float Tr, int j, int m) {
        float c[3];
        MP_UI_GetRGBFromTemperatur(&c[0], &c[1], &c[2], Tl + (float)j / W * (Tr - Tl));
        for (float& v : c) {
            if (j == m)
                v = 1.0f - v;
            else if (j == m - 1 || j == m - 2)
                v = (0.7f + v) / 2.0f;
            else if (j == m + 1 || j == m + 2)
                v = (0.3f + v) / 2.0f;
        }
        return opaque((int)(255 * c[0]), (int)(255 * c[1]), (int)(255 * c[2]));
    };
    struct Case {
        float marker;
        int column;  // marked column; none below -2
    };
    // The column is marker * W, held at the last one: 1.0 gives 20 and becomes 19. There is no
    // such limit on the left, so -0.5 gives -10 and even the marker's right side stays outside the
    // picture.
    const Case cases[] = {{0.5f, 10}, {1.0f, W - 1}, {0.0f, 0}, {-0.5f, -10}, {1e12f, W - 1}};
    for (const Case& c : cases) {
        Words bar(W * H, 0);
        const float T = MP_UI_paintColorTemperatur(bar.data(), W, H, W, 2000.0f, 12000.0f, c.marker);
        // The returned temperature follows the marker as given, even outside the bar: -0.5 returns
        // -3000.
        EXPECT_EQ(T, 2000.0f + (12000.0f - 2000.0f) * c.marker);
        for (int i = 0; i < H; ++i)
            for (int j = 0; j < W; ++j)
                ASSERT_EQ(bar[i * W + j], columnWord(2000.0f, 12000.0f, j, c.column)) << c.marker << " col " << j;
    }
    EXPECT_EQ(MP_UI_paintColorTemperatur(nullptr, W, H, W, 2000, 12000, 0.5f), -2.0f);
}

// ---- style colour field ------------------------------------------------------------------------

TEST_F(Pickers, StyleFieldColoursAndMarker)
{
    // These sizes put the marker on whole pixels: 0.1 * 350 = 35 and 0.2 * 150 = 30.
    const int W = 350, H = 150;
    Words field(W * H, 0);
    const int colour = MP_UI_paintStyleColorSelect(field.data(), W, H, W, 0, 0.1f, 0.2f);
    // Pixel (35, 30): u = 0.6 in the first segment; red 100 throughout it.
    const float u = 35.0f / W * 6.0f, down = 30.0f / H;
    const float red = 100.0f / 256.0f * (1.0f - down) + 0.4f * down;
    const float green = (54.0f + (100.0f - 54.0f) * u) / 256.0f * (1.0f - down) + 0.4f * down;
    const float blue = 54.0f / 256.0f * (1.0f - down) + 0.4f * down;
    // The result is the field's colour under the marker, not the marker's own grey. Red is 0.3925,
    // green 0.335 and blue 0.24875, so the bytes are 100, 85 and 63.
    EXPECT_EQ(colour, (int)((long)(255 * red) << 16 | (long)(255 * green) << 8 | (long)(255 * blue)));
    // The marker: ring grey 0x19, inside 0xE5.
    EXPECT_EQ(field[30 * W + 35], 0xFFE5E5E5u);
    // The ring lies three pixels from the centre, in columns 32 and 38 and rows 27 and 33, corners
    // included; column 39 is already outside it.
    EXPECT_EQ(field[27 * W + 32], 0xFF191919u);
    EXPECT_EQ(field[33 * W + 38], 0xFF191919u);
    EXPECT_EQ(field[30 * W + 38], 0xFF191919u);
    EXPECT_NE(field[30 * W + 39], 0xFF191919u);

    // Bright: every channel times 1.9.
    Words bright(W * H, 0);
    const int brightColour = MP_UI_paintStyleColorSelect(bright.data(), W, H, W, 1, 0.1f, 0.2f);
    EXPECT_EQ((brightColour >> 16) & 0xFF, (int)(long)(255 * (red * 1.9f)));
    // Bottom-left pixel is near the grey 0.4.
    EXPECT_EQ(field[(H - 1) * W] & 0xFF, (uint32_t)(long)(255 * (54.0f / 256.0f * (1.0f - 149.0f / H) + 0.4f * (149.0f / H))));

    // A null picture and a position outside 0..1 both return this fixed grey.
    EXPECT_EQ(MP_UI_paintStyleColorSelect(nullptr, W, H, W, 0, 0.5f, 0.5f), 0x5F5F5F);
    EXPECT_EQ(MP_UI_paintStyleColorSelect(field.data(), W, H, W, 0, 1.5f, 0.5f), 0x5F5F5F);
}

TEST_F(Pickers, StyleColourPosition)
{
    const int W = 400, H = 100;
    Words field(W * H, 0);
    // The three positions fall in different segments of the six, at 0.6, 3.3 and 5.4. Colours are
    // compared instead of positions, because neighbouring pixels can share the same rounded
    // colour.
    for (float px : {0.1f, 0.55f, 0.9f}) {
        const int colour = MP_UI_paintStyleColorSelect(field.data(), W, H, W, 0, px, 0.3f);
        float x = -1, y = -1;
        MP_UI_getStyleColorSelectPos(W, H, colour, 0, &x, &y);
        // The colour found there differs from the wanted one by at most the
        // byte rounding of each channel.
        const int found = MP_UI_paintStyleColorSelect(field.data(), W, H, W, 0, x + 0.1f / W, y + 0.1f / H);
        for (int shift : {16, 8, 0})
            EXPECT_NEAR((found >> shift) & 0xFF, (colour >> shift) & 0xFF, 2) << px;
    }
    float x = -1, y = -1;
    // A field without pixels has nothing to search, so the middle is reported; the -1 values set
    // before show that both outputs are written.
    MP_UI_getStyleColorSelectPos(0, 0, 0x808080, 0, &x, &y);
    EXPECT_EQ(x, 0.5f);
    EXPECT_EQ(y, 0.5f);
}
