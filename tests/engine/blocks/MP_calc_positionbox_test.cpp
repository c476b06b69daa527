/*
 * Draws the position box into a 100 x 80 ARGB picture and checks single pixels against the values
 * that placed the marks. The draw helper fixes the background and passes no source image; the
 * spline test calls the engine directly because it needs one. Draws within a test share one
 * picture member, so a later draw must cover what an earlier one left.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.h"
#include "core/MP_calc.h"
#include "blocks/MP_calc_positionbox.h"
#include "core/MP_init.h"

class PositionBoxTest : public EngineTest {
protected:
    static constexpr int W = 100, H = 80;
    std::vector<unsigned int> picture = std::vector<unsigned int>(W * H, 0);
    unsigned int at(int x, int y) const { return picture[(size_t)y * W + x]; }

    int draw(const float* values, int point, int line, int triangle, int spline, int colour, int style = 0,
             int kind = 0)
    {
        // The background goes in as 16-bit 0x2E00 per channel and shows up as 0x2E in the 8-bit
        // picture.
        return MP_UI_positionBox(0, 0, nullptr, W, H, picture.data(), values, 0x2E00, 0x2E00, 0x2E00, 1, 0, point,
                                 line, triangle, spline, colour, style, kind, 0);
    }
};

TEST_F(PositionBoxTest, MissingPictureOrValues)
{
    const float v[2] = {0.5f, 0.5f};
    EXPECT_EQ(MP_UI_positionBox(0, 0, nullptr, W, H, nullptr, v, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0), -2);
    EXPECT_EQ(MP_UI_positionBox(0, 0, nullptr, W, H, picture.data(), nullptr, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0), -2);
}

TEST_F(PositionBoxTest, PointWithCrossAndHandleButTheSunHasNoHandle)
{
    const float v[2] = {0.5f, 0.5f};
    ASSERT_EQ(draw(v, 1, 0, 0, 0, 0, 0), 0);
    // Values of 0.5 on a 100 x 80 box put the point at (50, 40).
    EXPECT_EQ(at(50, 40), 0xFFFFFFFFu);         // handle centre
    EXPECT_EQ(at(50, 47), 0xFFFFFFFFu);         // cross arm beyond the handle
    EXPECT_EQ(at(3, 3), 0xFF2E2E2Eu);           // background
    EXPECT_EQ(at(54, 36), 0xFF3F3F3Fu);         // the handle's outer ring
    ASSERT_EQ(draw(v, 1, 0, 0, 0, 0, 1), 0);
    EXPECT_EQ(at(50, 40) & 0xFFFFFF, 0xFFFF00u);  // the sun's yellow rays meet at the centre
    EXPECT_NE(at(54, 36), 0xFF3F3F3Fu);         // no handle
    EXPECT_EQ(at(50, 52), 0xFF2E2E2Eu);         // no cross arm beyond the rays
}

TEST_F(PositionBoxTest, ColourSwatchesInTheCorners)
{
    const float v[5] = {0.5f, 0.5f, 1.0f, 0.0f, 0.5f};
    ASSERT_EQ(draw(v, 0, 0, 0, 0, 1), 0);
    // Values 2 to 4 hold 1.0, 0.0 and 0.5, giving bytes 0xFF, 0x00 and 0x7F: 0.5 * 255 = 127.5 is
    // cut, not rounded.
    const unsigned swatch = 0xFF000000u | (0xFFu << 16) | (0x00u << 8) | 0x7Fu;
    // The point (10, 10) is 10 + 10 = 20 steps from its corner, still inside the swatch.
    for (auto xy : {std::pair{0, 0}, std::pair{W - 1, 0}, std::pair{0, H - 1}, std::pair{W - 1, H - 1}, std::pair{10, 10}})
        EXPECT_EQ(at(xy.first, xy.second), swatch);
    EXPECT_NE(at(20, 20), swatch);  // |dx| + |dy| > 30
}

TEST_F(PositionBoxTest, SplineSeesTheImageThroughTheCurveAtHalfBrightness)
{
    MP_ResetSettingsToLoadValues();
    const float identity[12] = {0.0f, 0.0f, 0.2f, 0.2f, 0.4f, 0.4f, 0.6f, 0.6f, 0.8f, 0.8f, 1.0f, 1.0f};
    std::vector<unsigned short> image = fixtures::uniformRGB(W, H, 65535, 65535, 65535);
    ASSERT_EQ(MP_UI_positionBox(W, H, image.data(), W, H, picture.data(), identity, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0,
                                1, 0),
              0);
    // white through the identity curve, at half brightness: about 32767
    const unsigned grey = at(W / 2 + 3, 5) & 0xFF;
    // 65535 halved is 32767, whose high byte is 0x7F.
    EXPECT_NEAR((int)grey, 0x7F, 2);
    // the bottom rows are the red ramp of curve kind 1
    const unsigned ramp = at(W - 2, H - 3);
    EXPECT_GT((ramp >> 16) & 0xFF, (ramp >> 8) & 0xFF);
}
