// The tiles that hold detail finish a turn the codes found a little off:
// on exposures of real scenes (through the camera's curve, with noise) two
// stops apart, from a start a sixth of a degree off either way, and never
// where too little of the picture holds detail to tell a turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "RealScene.h"
#include "SyntheticScene.h"
#include "align/MP_calc_align.h"
#include "align/MP_calc_align_frame.h"
#include "blocks/MP_calc_zoom.h"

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

// Two fits alike to the last bit.
bool same(const mp_align::TurnFit& a, const mp_align::TurnFit& b)
{
    return a.delta == b.delta && a.tx == b.tx && a.ty == b.ty && a.residual == b.residual &&
           a.equations == b.equations;
}

// Each case's pictures: the reference at 0 EV, the frame only shifted and
// the frame shifted and turned, both at the case's exposure.
class TurnFit : public EngineTest, public ::testing::WithParamInterface<FitCase> {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        const FitCase& c = GetParam();
        const realscene::Scene scene(c.scene, 560.0f);
        ASSERT_TRUE(scene.ok()) << scene.error();
        reference = realscene::render(scene, c.w, c.h, synthetic::View(), 0.0f, 11);
        shifted = realscene::render(scene, c.w, c.h, synthetic::View{float(c.shiftX), float(c.shiftY)}, c.ev, 12);
        turned = realscene::render(scene, c.w, c.h, synthetic::View{float(c.shiftX), float(c.shiftY), c.turn}, c.ev, 12);
    }
    Image reference, shifted, turned;
};

// Two fits from a start 0.16 degree off: the turn ends within 0.03 degree
// of the frame's (a twentieth of a pixel at a tile's distance from the
// middle, about what the parabolas through the tiles' correlations tell),
// and the shift the second fit still finds is a tenth of a pixel at most.
TEST_P(TurnFit, FinishesATurnStartedOffEitherWay)
{
    const FitCase& c = GetParam();
    const int W = c.w, H = c.h;
    const Image& frame = turned;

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

// Before the searches: moved by the whole pixels of its shift, a frame only
// shifted leaves the tiles no turn, no shift and no spread worth a search,
// and a pixel more is told as a pixel back; a turned frame leaves its turn
// (or too few tiles within reach to say), and the tiles settle on it from
// the translation alone, into a copy turned and moved so.
TEST_P(TurnFit, TellsWhatATranslationLeavesAndSettlesTheTurn)
{
    const FitCase& c = GetParam();
    const int W = c.w, H = c.h;

    MP_AlignLeft left;
    ASSERT_TRUE(MP_UI_measureWhatIsLeft(reference.data(), shifted.data(), W, H, c.shiftX, c.shiftY, &left));
    EXPECT_GE(left.equations, 6);
    EXPECT_LE(std::fabs(left.turnDegrees), 0.02f);
    EXPECT_LE(std::hypot(left.dx, left.dy), 0.5);
    EXPECT_LE(left.residual, 0.35);
    ASSERT_TRUE(MP_UI_measureWhatIsLeft(reference.data(), shifted.data(), W, H, c.shiftX + 1, c.shiftY, &left));
    EXPECT_NEAR(left.dx, -1.0, 0.3);
    EXPECT_NEAR(left.dy, 0.0, 0.3);

    const MP_AlignLeft shiftedLeft = left;
    if (MP_UI_measureWhatIsLeft(reference.data(), turned.data(), W, H, c.shiftX, c.shiftY, &left)) {
        EXPECT_GT(std::fabs(left.turnDegrees), 0.1f);
    }
    const MP_AlignLeft turnedLeft = left;
    // The copy is interpolated with the weights the alignment sets up, and
    // coarse tiles are placed within the reach its settings give.
    ::testing::internal::CaptureStdout();
    MP_UI_CalcZoomTable(1);
    MP_UI_SetAlignQualityValues(1);
    ::testing::internal::GetCapturedStdout();
    Image to(turned.size());
    MP_AlignTurnByTiles t;
    ASSERT_TRUE(MP_UI_placeTurnByTiles(reference.data(), turned.data(), W, H, c.shiftX, c.shiftY, 1, to.data(), &t));
    // Started from what the measure told of the same pictures at the same
    // translation, the placement is the same; what it told of another
    // picture or translation is not taken.
    for (const MP_AlignLeft* measured : {&turnedLeft, &shiftedLeft}) {
        Image again(turned.size());
        MP_AlignTurnByTiles u;
        ASSERT_TRUE(MP_UI_placeTurnByTiles(reference.data(), turned.data(), W, H, c.shiftX, c.shiftY, 1, again.data(),
                                           &u, measured));
        EXPECT_EQ(u.turnDegrees, t.turnDegrees);
        EXPECT_EQ(u.ox, t.ox);
        EXPECT_EQ(u.oy, t.oy);
        EXPECT_EQ(u.equations, t.equations);
        EXPECT_EQ(u.residual, t.residual);
        EXPECT_TRUE(again == to);
    }
    EXPECT_NEAR(t.turnDegrees, c.turn, 0.03f);
    EXPECT_LE(std::abs(t.ox - c.shiftX), 1);
    EXPECT_LE(std::abs(t.oy - c.shiftY), 1);
    EXPECT_GE(t.equations, 6);
    // The turn uncovers a border on some side of each axis, a few pixels wide.
    EXPECT_TRUE(t.x1 - t.x0 < W && t.x1 - t.x0 > W - 40 && t.y1 - t.y0 < H && t.y1 - t.y0 > H - 40)
        << t.x0 << ", " << t.y0 << " - " << t.x1 << ", " << t.y1;
    // The copy sits where the turn and offset say: what is left of it is a
    // fraction of a pixel.
    ASSERT_TRUE(MP_UI_measureWhatIsLeft(reference.data(), to.data(), W, H, 0, 0, &left));
    EXPECT_LE(std::fabs(left.turnDegrees), 0.03f);
    EXPECT_LE(std::max(std::fabs(left.dx), std::fabs(left.dy)), 0.5);
}

// A fit on whole pixels (no turn and a whole offset, every first fit of a
// plain translation) adds the patches up its own way: it gives, to the last
// bit, the fit of the interpolating sums a ten-thousandth of a pixel on
// (right and down), where every weight still rounds to a whole pixel. At
// full size and at half size, of a frame only shifted and of one turned as
// well.
TEST_P(TurnFit, OnWholePixelsFitsAsTheInterpolatingSums)
{
    const FitCase& c = GetParam();
    const int W = c.w, H = c.h;
    int told = 0;
    for (const Image* frame : {&shifted, &turned})
        for (const int more : {0, 1, -2}) {
            const float ox = float(c.shiftX + more), oy = float(c.shiftY - more);
            SCOPED_TRACE("offset " + std::to_string(ox) + ", " + std::to_string(oy));
            mp_align::TurnFit whole, hair;
            const bool a = mp_align::fitTurn(reference.data(), frame->data(), W, H, 0.0f, ox, oy, whole);
            const bool b = mp_align::fitTurn(reference.data(), frame->data(), W, H, 0.0f, ox + 1e-4f, oy + 1e-4f, hair);
            EXPECT_EQ(a, b);
            EXPECT_TRUE(same(whole, hair)) << whole.delta << " " << hair.delta << ", " << whole.tx << " " << hair.tx;
            told += a;
            // At half size the offsets halve: even ones stay whole.
            const float hx = float(2 * (c.shiftX / 2)), hy = float(2 * (c.shiftY / 2 + more));
            const bool ha = mp_align::fitTurnHalved(reference.data(), frame->data(), W, H, 0.0f, hx, hy, whole);
            const bool hb =
                mp_align::fitTurnHalved(reference.data(), frame->data(), W, H, 0.0f, hx + 2e-4f, hy + 2e-4f, hair);
            EXPECT_EQ(ha, hb);
            EXPECT_TRUE(same(whole, hair)) << whole.delta << " " << hair.delta;
        }
    // The frames hold detail: the fits compared are fits, not refusals.
    EXPECT_GE(told, 2);
}

// The fits of pictures steady scopes hold (the master through a pass, a
// frame before the searches) read the brightness planes kept for them: at
// full size turned and on whole pixels, at half and at quarter size, and what a
// translation leaves, each as made afresh, twice over, and after the frame
// changed in place (the copy that changed it tells the scope).
TEST_P(TurnFit, PicturesScopesHoldFitAsMadeAfresh)
{
    const FitCase& c = GetParam();
    const int W = c.w, H = c.h;
    struct Fits {
        bool told[4] = {};
        mp_align::TurnFit fit[4];
        MP_AlignLeft left;
    };
    constexpr int kQuarter = 3;
    Image frame = turned;
    auto fits = [&] {
        Fits f;
        const float angle = c.turn * kDeg, ox = float(c.shiftX), oy = float(c.shiftY);
        f.told[0] = mp_align::fitTurn(reference.data(), frame.data(), W, H, angle, ox, oy, f.fit[0]);
        f.told[1] = mp_align::fitTurn(reference.data(), frame.data(), W, H, 0.0f, ox, oy, f.fit[1],
                                      mp_align::kTileFitSamples);
        f.told[2] = mp_align::fitTurnHalved(reference.data(), frame.data(), W, H, angle, ox + 1.0f, oy, f.fit[2]);
        f.told[kQuarter] =
            mp_align::fitTurnQuartered(reference.data(), frame.data(), W, H, angle, ox, oy - 1.0f, f.fit[kQuarter]);
        MP_UI_measureWhatIsLeft(reference.data(), frame.data(), W, H, c.shiftX, c.shiftY, &f.left);
        return f;
    };
    auto agree = [&](const Fits& a, const Fits& b) {
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(a.told[k], b.told[k]) << k;
            EXPECT_TRUE(same(a.fit[k], b.fit[k])) << k << ": " << a.fit[k].delta << " " << b.fit[k].delta;
        }
        EXPECT_EQ(a.left.told, b.left.told);
        EXPECT_EQ(a.left.equations, b.left.equations);
        EXPECT_EQ(a.left.halved, b.left.halved);
        EXPECT_EQ(a.left.turn, b.left.turn);
        EXPECT_EQ(a.left.dx, b.left.dx);
        EXPECT_EQ(a.left.dy, b.left.dy);
    };
    const Fits afresh = fits();
    frame = shifted;
    const Fits shiftedAfresh = fits();
    frame = turned;
    // The fits compared are fits, not refusals.
    EXPECT_TRUE(afresh.told[0]);
    EXPECT_TRUE(shiftedAfresh.told[1]);
    EXPECT_TRUE(afresh.told[kQuarter] || shiftedAfresh.told[kQuarter]);
    {
        const MP_AlignSteadyReference master(reference.data(), W, H);
        const MP_AlignSteadyReference held(frame.data(), W, H);
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE("round " + std::to_string(round));
            agree(fits(), afresh);
        }
        MP_UI_copyPicture(shifted.data(), frame.data(), W, H);
        SCOPED_TRACE("the frame changed");
        agree(fits(), shiftedAfresh);
    }
}

INSTANTIATE_TEST_SUITE_P(RealScenes, TurnFit,
                         ::testing::Values(FitCase{"sunrise", -1.0f, 6, -4, 2.0f}, FitCase{"studio", 0.6f, -3, 5, -2.0f},
                                           FitCase{"city", 0.3f, 2, 2, 2.0f},
                                           // An enlarged panorama's soft detail.
                                           FitCase{"pack/apartment", -0.8f, -1, -9, 2.0f, 1224, 816}));

// An enlarged panorama's detail too soft to bend the tiles' correlations a
// pixel either way at 1500 x 1000: where the codes put the turn 0.05 degree
// and the offset two pixels off, too few tiles say at full size where they
// sit, and at half size they finish the turn.
TEST(TurnFitHalved, FinishesATurnTooSoftAtFullSize)
{
    constexpr int W = 1500, H = 1000;
    const realscene::Scene probe("pack/venice");
    ASSERT_TRUE(probe.ok()) << probe.error();
    const realscene::Scene scene("pack/venice", float(probe.mapWidth()) * 0.57f);
    ASSERT_TRUE(scene.ok()) << scene.error();
    const Image reference = realscene::render(scene, W, H, synthetic::View{-15.0f, 8.0f, 0.0f}, -4.0f, 601);
    const Image frame = realscene::render(scene, W, H, synthetic::View{-7.0f, -14.0f, 0.345094025f}, 0.0f, 602);
    const float start = 0.397f * kDeg;
    mp_align::TurnFit fit;
    EXPECT_FALSE(mp_align::fitTurn(reference.data(), frame.data(), W, H, start, 8.0f, -20.0f, fit))
        << fit.equations << " tile axes at full size";
    float angle = start;
    double ox = 8.0, oy = -20.0;
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(mp_align::fitTurnHalved(reference.data(), frame.data(), W, H, angle, float(ox), float(oy), fit));
        EXPECT_LT(fit.residual, 0.5);
        angle += fit.delta;
        ox += fit.tx;
        oy += fit.ty;
    }
    EXPECT_NEAR(angle / kDeg, 0.345f, 0.02f);
    EXPECT_NEAR(ox, 8.0, 0.5);
    EXPECT_NEAR(oy, -22.0, 0.5);

    // Before the searches, from the plain translation: the measure halves
    // the pictures where too few tiles tell at full size, and tells the
    // turn; the tiles settle it at half size from there, into a copy that
    // holds no more of it.
    MP_AlignLeft left;
    ASSERT_TRUE(MP_UI_measureWhatIsLeft(reference.data(), frame.data(), W, H, 8, -22, &left));
    EXPECT_TRUE(left.halved);
    EXPECT_GE(left.equations, mp_align::kLeastHalvedAxes);
    EXPECT_NEAR(left.turnDegrees, 0.345f, 0.1f);
    ::testing::internal::CaptureStdout();
    MP_UI_CalcZoomTable(1);
    MP_UI_SetAlignQualityValues(1);
    ::testing::internal::GetCapturedStdout();
    Image to(frame.size());
    MP_AlignTurnByTiles t;
    ASSERT_TRUE(MP_UI_placeTurnByTiles(reference.data(), frame.data(), W, H, 8, -22, 1, to.data(), &t, &left));
    EXPECT_NEAR(t.turnDegrees, 0.345f, 0.03f);
    EXPECT_LE(std::abs(t.ox - 8), 1);
    EXPECT_LE(std::abs(t.oy + 22), 1);
    MP_AlignLeft after;
    ASSERT_TRUE(MP_UI_measureWhatIsLeft(reference.data(), to.data(), W, H, 0, 0, &after));
    EXPECT_LE(std::fabs(after.turnDegrees), 0.03f);
    EXPECT_LE(std::max(std::fabs(after.dx), std::fabs(after.dy)), 0.5);
}

// The scene's map as the survey reads it (repaired), seen at that share of
// its width; where the map cannot be read, ok() is false and error() says why.
realscene::Scene repairedSceneAt(const char* name, float share)
{
    const realscene::Scene probe(name, 512.0f, realscene::Maps::Repaired);
    return realscene::Scene(name, probe.ok() ? float(probe.mapWidth()) * share : 512.0f, realscene::Maps::Repaired);
}

// A small noisy sensor's dark frame six stops below the master holds a pixel
// at its floor in nearly every patch (a quarter of its pixels at 0 or 1 in
// 8 bits), so that the strict planes count no tile at any size, though its
// means still show the scene's edges. Where nothing else tells, the half-size
// plane whose crushed pixels count tells the turn, and the tiles settle it.
TEST(TurnFitCrushed, TellsTheTurnOfADarkNoisyFrame)
{
    constexpr int W = 1224, H = 816;
    const realscene::Scene scene = repairedSceneAt("pack/hall", 0.7f);
    ASSERT_TRUE(scene.ok()) << scene.error();
    const stilllife::Camera camera = stilllife::Camera::noisy(stilllife::Camera::Curve::Flat);
    const Image master =
        realscene::render(scene, W, H, synthetic::View{15.0f, -4.0f, 0.0f}, -1.6f, 502903, true, {}, camera);
    const Image frame =
        realscene::render(scene, W, H, synthetic::View{15.0f, -2.0f, -0.44686f}, -7.6f, 502900, true, {}, camera);
    // From the threshold bitmaps' translation, a pixel off.
    const int dx = -1, dy = 3;
    mp_align::TurnFit fit;
    EXPECT_FALSE(mp_align::fitTurn(master.data(), frame.data(), W, H, 0.0f, dx, dy, fit, mp_align::kTileFitSamples) &&
                 fit.equations >= MP_ALIGN_LEAST_TILE_AXES)
        << fit.equations << " tile axes at full size";
    EXPECT_FALSE(mp_align::fitTurnHalved(master.data(), frame.data(), W, H, 0.0f, dx, dy, fit));
    EXPECT_FALSE(mp_align::fitTurnQuartered(master.data(), frame.data(), W, H, 0.0f, dx, dy, fit));
    bool halved = false;
    ASSERT_TRUE(mp_align::fitTurnEitherSize(master.data(), frame.data(), W, H, 0.0f, dx, dy, fit,
                                            mp_align::kTileFitSamples, nullptr, &halved));
    EXPECT_TRUE(halved);
    EXPECT_GE(fit.equations, mp_align::kLeastHalvedAxes);
    EXPECT_NEAR(fit.delta / kDeg, -0.447f, 0.1f);

    ::testing::internal::CaptureStdout();
    MP_UI_CalcZoomTable(1);
    MP_UI_SetAlignQualityValues(1);
    ::testing::internal::GetCapturedStdout();
    MP_AlignLeft left;
    ASSERT_TRUE(MP_UI_measureWhatIsLeft(master.data(), frame.data(), W, H, dx, dy, &left));
    Image to(frame.size());
    MP_AlignTurnByTiles t;
    ASSERT_TRUE(MP_UI_placeTurnByTiles(master.data(), frame.data(), W, H, dx, dy, 1, to.data(), &t, &left));
    EXPECT_NEAR(t.turnDegrees, -0.447f, 0.03f);
    EXPECT_LE(std::abs(t.ox - 0), 1);
    EXPECT_LE(std::abs(t.oy - 2), 1);

    // A frame as dark whose pictures hold nothing but the floor's noise
    // tells nothing this way either.
    Image floorNoise(frame.size());
    uint32_t state = 7;
    for (uint16_t& v : floorNoise) {
        state = state * 1664525u + 1013904223u;
        v = uint16_t((state >> 24) % 6 * 257);
    }
    EXPECT_FALSE(mp_align::fitTurnEitherSize(master.data(), floorNoise.data(), W, H, 0.0f, 0.0f, 0.0f, fit,
                                             mp_align::kTileFitSamples, nullptr, nullptr, true));
}

// A bright frame nine tenths clipped, turned: its tiles hold detail on a
// small part of each, fewer than an eighth of their samples, and the few
// the usual fit counts tell nothing here. Counted by the samples they
// hold, the parts tell the turn: from a start 0.07 degree off, the rounds
// end within 0.02 degree of it.
TEST(TurnFitOnTilesInPart, TellsTheTurnOfANearlyClippedFrame)
{
    constexpr int W = 1224, H = 816;
    const realscene::Scene scene = repairedSceneAt("pack/sunset", 0.5f);
    ASSERT_TRUE(scene.ok()) << scene.error();
    const stilllife::Camera camera{stilllife::Camera::Curve::Film};
    const float turn = -0.9088f;
    const Image master =
        realscene::render(scene, W, H, synthetic::View{14.0f, 15.0f, 0.0f}, -0.8f, 704, true, {}, camera);
    const Image frame = realscene::render(scene, W, H, synthetic::View{3.0f, 6.0f, turn}, 3.2f, 706, true, {}, camera);
    auto rounds = [&](double share, int& equations) {
        float angle = (turn + 0.07f) * kDeg;
        double ox = -11.0, oy = -9.0;
        equations = 0;
        for (int round = 0; round < 4; ++round) {
            mp_align::TurnFit fit;
            if (!mp_align::fitTurn(master.data(), frame.data(), W, H, angle, float(ox), float(oy), fit, 0.0, nullptr,
                                   share))
                return std::optional<float>{};
            angle += fit.delta;
            ox += fit.tx;
            oy += fit.ty;
            equations = fit.equations;
        }
        return std::optional<float>{angle / kDeg};
    };
    int usual = 0, inPart = 0;
    EXPECT_FALSE(rounds(mp_align::kLeastTileShare, usual).has_value()) << usual << " tile axes by whole tiles";
    // The usual fit says it left such tiles out, which is when the
    // alignment asks the parts.
    mp_align::TurnFit left;
    mp_align::fitTurn(master.data(), frame.data(), W, H, turn * kDeg, -11.0f, -9.0f, left);
    EXPECT_GE(left.partTiles, 3);
    const std::optional<float> byParts = rounds(1.0 / 32, inPart);
    ASSERT_TRUE(byParts.has_value());
    EXPECT_NEAR(*byParts, turn, 0.02f);
    EXPECT_GE(inPart, 5);
}

// A tile axis counts by its weight: one of weight 2 as two alike of weight
// 1, one of weight 0 not at all, and the residual is weighed alike.
TEST(TurnFitLines, CountEachEquationByItsWeight)
{
    const std::vector<mp_align::AxisEquation> base = {
        {-200.0, 0.3, 0}, {150.0, -0.2, 0}, {90.0, 0.1, 1}, {-120.0, 0.5, 1}, {40.0, 0.2, 0}};
    std::vector<mp_align::AxisEquation> doubled = base, twice = base, ignored = base;
    doubled[0].weight = 2.0;
    twice.push_back(base[0]);
    ignored.push_back({300.0, 4.0, 1, 0, 0.0});
    mp_align::LineFit a, b, c, d;
    mp_align::fitLines(doubled, 1.0, a);
    mp_align::fitLines(twice, 1.0, b);
    mp_align::fitLines(ignored, 1.0, c);
    mp_align::fitLines(base, 1.0, d);
    EXPECT_NEAR(a.delta, b.delta, 1e-12);
    EXPECT_NEAR(a.t[0], b.t[0], 1e-12);
    EXPECT_NEAR(a.t[1], b.t[1], 1e-12);
    EXPECT_NEAR(a.residual, b.residual, 1e-12);
    EXPECT_NEAR(c.delta, d.delta, 1e-12);
    EXPECT_NEAR(c.t[1], d.t[1], 1e-12);
    EXPECT_NEAR(c.residual, d.residual, 1e-12);
    EXPECT_NE(a.delta, d.delta);
    // Nothing but weightless equations: no turn, no shift, nothing left over.
    mp_align::LineFit none;
    mp_align::fitLines({{-200.0, 0.3, 0, 0, 0.0}, {150.0, -0.2, 1, 0, 0.0}}, 1.0, none);
    EXPECT_EQ(none.delta, 0.0);
    EXPECT_EQ(none.t[0], 0.0);
    EXPECT_EQ(none.t[1], 0.0);
    EXPECT_EQ(none.residual, 0.0);
}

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
    // Halved, they tell no more.
    EXPECT_FALSE(mp_align::fitTurnHalved(ramp.data(), darker.data(), W, H, 0.01f, 0.0f, 0.0f, fit));
    EXPECT_FALSE(mp_align::fitTurnHalved(ramp.data(), clipped.data(), W, H, 0.01f, 0.0f, 0.0f, fit));
    EXPECT_FALSE(mp_align::fitTurnHalved(spot.data(), spot.data(), W, H, 0.01f, 0.0f, 0.0f, fit));
    EXPECT_FALSE(mp_align::fitTurnHalved(spot.data(), spot.data(), 32, 32, 0.0f, 0.0f, 0.0f, fit));
}

}  // namespace
