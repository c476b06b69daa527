// The tiles that hold detail finish a turn the codes found a little off:
// on exposures of real scenes (through the camera's curve, with noise) two
// stops apart, from a start a sixth of a degree off either way, and never
// where too little of the picture holds detail to tell a turn.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "RealScene.h"
#include "SyntheticScene.h"
#include "align/MP_calc_align_frame.h"

namespace {

using Image = std::vector<uint16_t>;
constexpr int W = 480, H = 360;
constexpr float kDeg = 3.14159265f / 180.0f;

struct FitCase {
    const char* scene;
    float turn;             // degrees, the frame against the reference
    int shiftX, shiftY;     // pixels
    float ev;               // the frame's exposure against the reference's
    int w = W, h = H;
};
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.scene << " turned " << c.turn << " at " << c.ev << " EV"; }

class TurnFit : public EngineTest, public ::testing::WithParamInterface<FitCase> {};

// Two fits from a start 0.16 degree off: the turn ends within 0.03 degree
// of the frame's (a twentieth of a pixel at a tile's distance from the
// middle, about what the parabolas through the tiles' correlations tell),
// and the shift the second fit still finds is a tenth of a pixel at most.
TEST_P(TurnFit, FinishesATurnStartedOffEitherWay)
{
    const FitCase& c = GetParam();
    const int W = c.w, H = c.h;
    const realscene::Scene scene(c.scene, 560.0f);
    ASSERT_TRUE(scene.ok()) << scene.error();
    const Image reference = realscene::render(scene, W, H, synthetic::View(), 0.0f, 11);
    const synthetic::View view{float(c.shiftX), float(c.shiftY), c.turn};
    const Image frame = realscene::render(scene, W, H, view, c.ev, 12);

    // Where the frame sits: fitted from its own turn and shift, which a turn
    // about the middle and an offset by the shift place.
    mp_align::TurnFit fit;
    float angle = c.turn * kDeg;
    double ox = c.shiftX, oy = c.shiftY;
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(mp_align::fitTurn(reference.data(), frame.data(), W, H, angle, float(ox), float(oy), fit));
        angle += fit.delta;
        ox += fit.tx;
        oy += fit.ty;
    }
    ASSERT_NEAR(angle / kDeg, c.turn, 0.03f);
    EXPECT_LT(std::hypot(ox - c.shiftX, oy - c.shiftY), 0.5) << ox << ", " << oy;

    for (const float start : {-0.16f, 0.16f}) {
        SCOPED_TRACE("start " + std::to_string(start) + " degree off");
        float a = (c.turn + start) * kDeg;
        double x = std::round(ox), y = std::round(oy);
        for (int round = 0; round < 2; ++round) {
            ASSERT_TRUE(mp_align::fitTurn(reference.data(), frame.data(), W, H, a, float(x), float(y), fit));
            EXPECT_LT(fit.residual, 0.2);
            a += fit.delta;
            x += fit.tx;
            y += fit.ty;
        }
        EXPECT_NEAR(a / kDeg, c.turn, 0.03f);
        EXPECT_LT(std::hypot(fit.tx, fit.ty), 0.1);
        EXPECT_NEAR(x, ox, 0.25);
        EXPECT_NEAR(y, oy, 0.25);
    }
}

INSTANTIATE_TEST_SUITE_P(RealScenes, TurnFit,
                         ::testing::Values(FitCase{"sunrise", -1.0f, 6, -4, 2.0f}, FitCase{"studio", 0.6f, -3, 5, -2.0f},
                                           FitCase{"city", 0.3f, 2, 2, 2.0f},
                                           // An enlarged panorama's soft detail.
                                           FitCase{"pack/apartment", -0.8f, -1, -9, 2.0f, 1224, 816}));

// Too little detail to tell a turn: no answer rather than a guess.
TEST(TurnFitRefuses, PicturesThatCannotTellATurn)
{
    Image ramp(size_t(W) * H * 3), clipped(size_t(W) * H * 3, 65535), spot(size_t(W) * H * 3);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            for (int ch = 0; ch < 3; ++ch) {
                const size_t i = (size_t(y) * W + x) * 3 + ch;
                // A smooth gradient, which slides along itself.
                ramp[i] = uint16_t(2000 + 100 * x + 20 * y);
                // Detail on one tile only: a checker in the top left corner of a flat grey.
                spot[i] = x < W / 4 && y < H / 4 && ((x / 3 + y / 3) & 1) ? 50000 : 20000;
            }
    Image darker = ramp;
    for (uint16_t& v : darker)
        v = uint16_t(v / 2);
    mp_align::TurnFit fit;
    EXPECT_FALSE(mp_align::fitTurn(ramp.data(), darker.data(), W, H, 0.01f, 0.0f, 0.0f, fit));
    EXPECT_FALSE(mp_align::fitTurn(ramp.data(), clipped.data(), W, H, 0.01f, 0.0f, 0.0f, fit));
    EXPECT_FALSE(mp_align::fitTurn(spot.data(), spot.data(), W, H, 0.01f, 0.0f, 0.0f, fit));
    // Too small to lay tiles over.
    EXPECT_FALSE(mp_align::fitTurn(spot.data(), spot.data(), 16, 16, 0.0f, 0.0f, 0.0f, fit));
}

}  // namespace
