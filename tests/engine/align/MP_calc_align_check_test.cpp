// The last check of a placement and the plain translation by threshold
// bitmaps, on exposures of real scenes through the camera's curve with
// noise: the translation finds a frame's shift, also on a bright frame half
// clipped, and the plain median bitmaps (of means and decimated) find the same and count far fewer
// mismatches there; the check keeps a true placement and refuses one thrown far off,
// turned where no turn was, or moved a pixel from where it stood right.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

#include "EngineFixture.h"
#include "RealScene.h"
#include "SyntheticScene.h"
#include "align/MP_calc_align.h"
#include "align/MP_calc_align_frame.h"

namespace {

using Image = std::vector<uint16_t>;
constexpr int W = 640, H = 480;

// The frame, shot (shiftX, shiftY) off the reference, at ev against the
// reference's 0 EV.
struct ShiftCase {
    const char* scene;
    int shiftX, shiftY;
    float ev;
    // Nearly white: its levels share no rank with the reference's, and it
    // is placed and checked by its pixels holding detail.
    bool nearlyWhite = false;
    // The decimated median bitmaps find the shift too: not on the sunset,
    // where they settle 13 pixels aside along its horizon (their second
    // opinion is only ever asked for beside another measure's move).
    bool decimatedFinds = true;
};
void PrintTo(const ShiftCase& c, std::ostream* os)
{
    *os << c.scene << " moved " << c.shiftX << ", " << c.shiftY << " at " << c.ev << " EV";
}

class ThresholdShift : public EngineTest, public ::testing::WithParamInterface<ShiftCase> {};

// The translation finds the shift, and the check keeps the frame placed by
// it. A nearly white frame (the scene's darkest alone hold detail, which the
// reference shows below its median) is placed by where its pixels holding
// detail fall, and the check weighs it by the same pixels: it does not keep
// that frame thrown far off either.
TEST_P(ThresholdShift, FindsTheShiftAndTheCheckKeepsIt)
{
    const ShiftCase& c = GetParam();
    const realscene::Scene scene(c.scene, 500.0f);
    ASSERT_TRUE(scene.ok()) << scene.error();
    const Image reference = realscene::render(scene, W, H, synthetic::View(), 0.0f, 31);
    const synthetic::View view{float(c.shiftX), float(c.shiftY)};
    const Image frame = realscene::render(scene, W, H, view, c.ev, 32);
    if (c.nearlyWhite) {
        size_t clipped = 0;
        for (size_t i = 0; i < frame.size(); i += 3)
            clipped += (frame[i] + 2 * frame[i + 1] + frame[i + 2]) / 4 >= 250 * 257;
        ASSERT_GT(double(clipped) / double(W * H), 0.97);
    }
    int dx = 99, dy = 99;
    ASSERT_TRUE(MP_UI_findShiftByThresholdBitmaps(reference.data(), frame.data(), nullptr, W, H, 6, &dx, &dy));
    EXPECT_EQ(dx, c.shiftX);
    EXPECT_EQ(dy, c.shiftY);
    // The plain median bitmaps, the second opinion on a translation, find
    // the same shift where the frame's median holds detail.
    if (!c.nearlyWhite) {
        int mx = 99, my = 99;
        ASSERT_TRUE(MP_UI_findShiftByMedianBitmaps(reference.data(), frame.data(), nullptr, W, H, 6, &mx, &my));
        EXPECT_EQ(mx, c.shiftX);
        EXPECT_EQ(my, c.shiftY);
        // So do the median bitmaps decimated, whose coarse levels hold every
        // second pixel, not means, on most scenes.
        int ex = 99, ey = 99;
        const bool decimated =
            MP_UI_findShiftByDecimatedMedianBitmaps(reference.data(), frame.data(), nullptr, W, H, 6, &ex, &ey);
        if (c.decimatedFinds) {
            EXPECT_TRUE(decimated);
            EXPECT_EQ(ex, c.shiftX);
            EXPECT_EQ(ey, c.shiftY);
        }
        // And by the blue-first grey, which cuts the pictures' medians
        // through other pixels.
        int bx = 99, by = 99;
        EXPECT_TRUE(MP_UI_findShiftByDecimatedMedianBitmaps(reference.data(), frame.data(), nullptr, W, H, 6, &bx,
                                                            &by, true));
        EXPECT_EQ(bx, c.shiftX);
        EXPECT_EQ(by, c.shiftY);
        // Counted by the same bitmaps on the part both hold, the frame so
        // placed mismatches the reference far less than where it was shot;
        // a window holding nothing counts nothing.
        Image moved(frame.size());
        MP_UI_shiftPicture(frame.data(), moved.data(), W, H, mx, my);
        const int x0 = std::max(0, -mx), y0 = std::max(0, -my), x1 = std::min(W, W - mx), y1 = std::min(H, H - my);
        int64_t stands = -1, standsCounted = -1, wrong = -1, counted = -1;
        ASSERT_TRUE(MP_UI_countMedianMismatches(reference.data(), frame.data(), nullptr, W, H, x0, y0, x1, y1, &stands,
                                                &standsCounted));
        ASSERT_TRUE(MP_UI_countMedianMismatches(reference.data(), moved.data(), nullptr, W, H, x0, y0, x1, y1, &wrong,
                                                &counted));
        EXPECT_GT(counted, int64_t(x1 - x0) * (y1 - y0) / 4);
        EXPECT_LT(4 * wrong, stands) << wrong << " of " << counted << " placed, " << stands << " of "
                                     << standsCounted << " where shot";
        EXPECT_FALSE(MP_UI_countMedianMismatches(reference.data(), moved.data(), nullptr, W, H, x0, y0, x0, y1,
                                                 &wrong, &counted));
    }

    // Its pixels holding detail alone place only a frame nine tenths clipped
    // or more, a nearly white one as the translation does.
    int px = 99, py = 99;
    EXPECT_EQ(MP_UI_findShiftByStrayPixels(reference.data(), frame.data(), nullptr, W, H, 6, &px, &py),
              c.nearlyWhite);
    EXPECT_EQ(px, c.nearlyWhite ? c.shiftX : 0);
    EXPECT_EQ(py, c.nearlyWhite ? c.shiftY : 0);

    Image placed(frame.size());
    MP_UI_shiftPicture(frame.data(), placed.data(), W, H, dx, dy);
    // The check by those pixels keeps such a frame placed, and tells nothing
    // of any other.
    MP_AlignCheck byPixels;
    EXPECT_EQ(MP_UI_checkPlacementByStrayPixels(reference.data(), frame.data(), placed.data(), nullptr, W, H,
                                                std::max(0, -dx), std::max(0, -dy), std::min(W, W - dx),
                                                std::min(H, H - dy), &byPixels),
              c.nearlyWhite ? MP_ALIGN_OK : MP_ALIGN_NOINFORMATION);
    EXPECT_EQ(byPixels.better, c.nearlyWhite);
    MP_AlignCheck check;
    ASSERT_EQ(MP_UI_checkPlacement(reference.data(), frame.data(), placed.data(), nullptr, W, H, std::max(0, -dx),
                                   std::max(0, -dy), std::min(W, W - dx), std::min(H, H - dy), &check),
              MP_ALIGN_OK);
    EXPECT_EQ(check.stray, c.nearlyWhite);
    EXPECT_TRUE(check.better) << check.totalWins << " wins, " << check.totalLosses << " losses of "
                              << check.totalSamples << ", " << check.tilesBetter << " tiles better, "
                              << check.tilesWorse << " worse";
    if (!c.nearlyWhite)
        return;
    Image thrown(frame.size());
    MP_UI_shiftPicture(frame.data(), thrown.data(), W, H, dx - 17, dy + 12);
    MP_AlignCheck away;
    ASSERT_EQ(MP_UI_checkPlacement(reference.data(), placed.data(), thrown.data(), nullptr, W, H, 20, 20, W - 20,
                                   H - 20, &away),
              MP_ALIGN_OK);
    EXPECT_FALSE(away.better);
}

INSTANTIATE_TEST_SUITE_P(RealScenes, ThresholdShift,
                         ::testing::Values(ShiftCase{"studio", 7, -5, 0.0f}, ShiftCase{"sunset", -12, 9, -2.0f, false, false},
                                           ShiftCase{"night", 3, 2, 2.0f}, ShiftCase{"studio", -9, 14, 3.0f},
                                           ShiftCase{"sunrise", 20, -17, -3.0f}, ShiftCase{"studio", 27, -21, 0.0f}));

// A frame shot beyond what the pyramid reaches (here the picture halves to
// five levels at most, 31 pixels; four reach 15) leads both bitmaps to the edge of their reach, which may stand for any
// shift beyond it (a mostly clipped frame's outline following a scene's
// repeats ends there too): no shift is found, and the one at the edge only
// tells the direction.
TEST(ThresholdShiftReach, AShiftAtTheEdgeOfTheReachIsNoneFound)
{
    const realscene::Scene scene("studio", 500.0f);
    ASSERT_TRUE(scene.ok()) << scene.error();
    const Image reference = realscene::render(scene, W, H, synthetic::View(), 0.0f, 31);
    struct Reach {
        int shiftX, shiftY, levels;
        bool found;
    };
    for (const Reach& r : {Reach{80, -10, 6, false}, Reach{-12, 70, 6, false}, Reach{40, 6, 4, false},
                           Reach{12, -9, 4, true}}) {
        SCOPED_TRACE(testing::Message() << "shot " << r.shiftX << ", " << r.shiftY << ", " << r.levels << " levels");
        const Image frame =
            realscene::render(scene, W, H, synthetic::View{float(r.shiftX), float(r.shiftY)}, 0.0f, 32);
        int dx = 99, dy = 99, mx = 99, my = 99, ex = 99, ey = 99;
        EXPECT_EQ(MP_UI_findShiftByThresholdBitmaps(reference.data(), frame.data(), nullptr, W, H, r.levels, &dx, &dy),
                  r.found);
        EXPECT_EQ(MP_UI_findShiftByMedianBitmaps(reference.data(), frame.data(), nullptr, W, H, r.levels, &mx, &my),
                  r.found);
        EXPECT_EQ(MP_UI_findShiftByDecimatedMedianBitmaps(reference.data(), frame.data(), nullptr, W, H, r.levels,
                                                          &ex, &ey),
                  r.found);
        if (r.found) {
            EXPECT_EQ(dx, r.shiftX);
            EXPECT_EQ(dy, r.shiftY);
            EXPECT_EQ(mx, r.shiftX);
            EXPECT_EQ(my, r.shiftY);
            EXPECT_EQ(ex, r.shiftX);
            EXPECT_EQ(ey, r.shiftY);
            continue;
        }
        const int reach = r.levels == 4 ? 15 : 31;
        EXPECT_EQ(std::max(std::abs(dx), std::abs(dy)), reach);
        EXPECT_EQ(std::max(std::abs(mx), std::abs(my)), reach);
        EXPECT_EQ(std::max(std::abs(ex), std::abs(ey)), reach);
        // Towards where the frame lies.
        EXPECT_GT(dx * r.shiftX + dy * r.shiftY, 0);
        EXPECT_GT(mx * r.shiftX + my * r.shiftY, 0);
        EXPECT_GT(ex * r.shiftX + ey * r.shiftY, 0);
    }
}

// Where the frame was shot and where a placement puts it: a turn (degrees)
// about the middle and a shift, the frame's own first.
struct PlacementCase {
    const char* label;
    const char* scene;
    float ev;
    synthetic::View shot;    // where the frame was shot against the reference
    synthetic::View placed;  // where the placement leaves it against the reference
    bool better;             // the check keeps the placement
};
void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.label; }

class PlacementCheck : public EngineTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(PlacementCheck, KeepsOnlyAPlacementClearlyBetterThanWhereTheFrameWas)
{
    const PlacementCase& c = GetParam();
    const realscene::Scene scene(c.scene, 500.0f);
    ASSERT_TRUE(scene.ok()) << scene.error();
    const Image reference = realscene::render(scene, W, H, synthetic::View(), 0.0f, 41);
    const Image shot = realscene::render(scene, W, H, c.shot, c.ev, 42);
    const Image placed = realscene::render(scene, W, H, c.placed, c.ev, 42);
    MP_AlignCheck check;
    ASSERT_EQ(MP_UI_checkPlacement(reference.data(), shot.data(), placed.data(), nullptr, W, H, 0, 0, W, H, &check),
              MP_ALIGN_OK);
    EXPECT_EQ(check.better, c.better) << check.totalWins << " wins, " << check.totalLosses << " losses of "
                                      << check.totalSamples << ", " << check.tilesBetter << " tiles better, "
                                      << check.tilesWorse << " worse";
    // Weighed the other way round, a placement kept is never also kept back.
    MP_AlignCheck back;
    ASSERT_EQ(MP_UI_checkPlacement(reference.data(), placed.data(), shot.data(), nullptr, W, H, 0, 0, W, H, &back),
              MP_ALIGN_OK);
    EXPECT_FALSE(check.better && back.better);
}

INSTANTIATE_TEST_SUITE_P(
    RealScenes, PlacementCheck,
    ::testing::Values(
        PlacementCase{"TrueShift", "studio", 0.0f, {6, -2}, {}, true},
        PlacementCase{"TrueShiftOfABrightFrame", "studio", 3.0f, {-6, 2}, {}, true},
        // A workshop's +4 EV frame: its yellow lines and green floor each
        // clip in some channels. By a weighted grey the two swap ranks
        // against the master and the true placement lost on three tiles and
        // twice as many samples as it won; by one channel it wins them all.
        PlacementCase{"TrueShiftOfAFrameClippedByHue", "pack/workshop", 4.0f, {12, -16}, {}, true},
        PlacementCase{"TrueTurn", "sunset", 0.0f, {0, 0, 0.6f}, {}, true},
        PlacementCase{"ThrownFar", "studio", 3.0f, {-6, 2}, {-49, -50}, false},
        PlacementCase{"TurnedFarWhereNoTurnWas", "studio", 3.0f, {-6, 2}, {-49, -50, -4.6f}, false},
        PlacementCase{"MovedAPixelFromInPlace", "night", 0.0f, {}, {1, 0}, false},
        PlacementCase{"TurnedFromInPlace", "sunrise", -2.0f, {}, {0, 0, 0.3f}, false}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.label); });

// Placements made as the program makes them, the frame's own pixels moved,
// on frames as the survey renders them. Frames from a small sensor at a
// high ISO, four stops below the master: the noise scatters their bitmaps'
// contours, and along a smooth sky (a park's) or in the dark below a bright
// one (a sunrise's) the tiles read clearly worse, or too few apart clearly
// better, where the frame stands right, though the whole picture agrees
// clearly better there. The check keeps such a placement, and still
// refuses the same frame thrown far or moved from where it stands right.
// Weighed back, never kept.
TEST(PlacementCheckAsPlaced, KeepsATrueShiftAndRefusesAFalseOne)
{
    struct Case {
        const char* label;
        const char* scene;
        float centre;  // the view's centre, in shares of the map's width
        synthetic::View master, frame;  // where each was shot, at -2 and -6 EV
        int dx, dy;                     // the placement: placed (x, y) = frame (x + dx, y + dy)
        uint32_t noise;                 // the master's noise seed; the frame's is two less
        bool better;
    };
    const Case cases[] = {
        {"true shift", "pack/park", 0.5f, {2, 3}, {-15, -15}, -17, -18, 132702, true},
        {"true shift", "sunrise", 0.47f, {14, -1}, {6, -5}, -8, -4, 123102, true},
        {"thrown far", "pack/park", 0.5f, {2, 3}, {-15, -15}, 15, 14, 132702, false},
        {"moved from in place", "pack/park", 0.5f, {2, 3}, {2, 3}, 2, 1, 132702, false},
    };
    constexpr int w = 1224, h = 816;
    const stilllife::Camera camera = stilllife::Camera::noisy();
    for (const Case& c : cases) {
        const realscene::Scene probe(c.scene, 512.0f, realscene::Maps::Repaired);
        ASSERT_TRUE(probe.ok()) << probe.error();
        const realscene::Scene scene(c.scene, c.centre * float(probe.mapWidth()), realscene::Maps::Repaired);
        const Image reference = realscene::render(scene, w, h, c.master, -2.0f, c.noise, true, {}, camera);
        const Image shot = realscene::render(scene, w, h, c.frame, -6.0f, c.noise - 2, true, {}, camera);
        Image placed(shot.size());
        MP_UI_shiftPicture(shot.data(), placed.data(), w, h, c.dx, c.dy);
        const int x0 = std::clamp(-c.dx, 0, w), y0 = std::clamp(-c.dy, 0, h);
        const int x1 = std::clamp(w - c.dx, 0, w), y1 = std::clamp(h - c.dy, 0, h);
        MP_AlignCheck check;
        const int code =
            MP_UI_checkPlacement(reference.data(), shot.data(), placed.data(), nullptr, w, h, x0, y0, x1, y1, &check);
        EXPECT_TRUE(code == MP_ALIGN_OK || !c.better) << c.label << " " << c.scene;
        EXPECT_EQ(check.better, c.better) << c.label << " " << c.scene << ": " << check.totalWins << " wins, "
                                          << check.totalLosses << " losses of " << check.totalSamples << ", "
                                          << check.tilesBetter << " tiles better, " << check.tilesWorse << " worse";
        MP_AlignCheck back;
        MP_UI_checkPlacement(reference.data(), placed.data(), shot.data(), nullptr, w, h, x0, y0, x1, y1, &back);
        EXPECT_FALSE(check.better && back.better) << c.label << " " << c.scene;
    }
}

// A frame six stops below the master, 1.3 stops darker still, from a small
// sensor at a high ISO, three fifths crushed: the noise of its few levels
// flips about as many samples either way at full size, where its true shift
// is not clearly better. The pictures halved see it clearly better, and
// still refuse the frame thrown far or moved from where it stands right.
// Weighed back, never kept.
TEST(PlacementCheckHalved, SeesADarkNoisyFramesTrueShiftAndRefusesAFalseOne)
{
    struct Case {
        const char* label;
        synthetic::View frame;  // where it was shot; the master at (-4, 3)
        int dx, dy;             // the placement: placed (x, y) = frame (x + dx, y + dy)
        bool better;
    };
    const Case cases[] = {
        {"true shift", {-3, 16}, 1, 13, true},
        {"thrown far", {-3, 16}, -12, -14, false},
        {"moved from in place", {-4, 3}, 3, 2, false},
    };
    constexpr int w = 1224, h = 816;
    const stilllife::Camera camera = stilllife::Camera::noisy();
    const realscene::Scene probe("interior", 512.0f, realscene::Maps::Repaired);
    ASSERT_TRUE(probe.ok()) << probe.error();
    const realscene::Scene scene("interior", 0.44f * float(probe.mapWidth()), realscene::Maps::Repaired);
    const Image reference = realscene::render(scene, w, h, {-4, 3}, -1.3f, 2340301, true, {}, camera);
    for (const Case& c : cases) {
        const Image shot = realscene::render(scene, w, h, c.frame, -7.3f, 2340303, true, {}, camera);
        Image placed(shot.size());
        MP_UI_shiftPicture(shot.data(), placed.data(), w, h, c.dx, c.dy);
        const int x0 = std::clamp(-c.dx, 0, w), y0 = std::clamp(-c.dy, 0, h);
        const int x1 = std::clamp(w - c.dx, 0, w), y1 = std::clamp(h - c.dy, 0, h);
        MP_AlignCheck full, halved;
        MP_UI_checkPlacement(reference.data(), shot.data(), placed.data(), nullptr, w, h, x0, y0, x1, y1, &full);
        const int code = MP_UI_checkPlacementHalved(reference.data(), shot.data(), placed.data(), nullptr, w, h, x0,
                                                    y0, x1, y1, &halved);
        EXPECT_TRUE(code == MP_ALIGN_OK || !c.better) << c.label;
        EXPECT_FALSE(full.better) << c.label << ": " << full.totalWins << " wins, " << full.totalLosses
                                  << " losses at full size";
        EXPECT_EQ(halved.better, c.better) << c.label << ": " << halved.totalWins << " wins, " << halved.totalLosses
                                           << " losses of " << halved.totalSamples << ", " << halved.tilesBetter
                                           << " tiles better, " << halved.tilesWorse << " worse";
        EXPECT_TRUE(halved.halved || code != MP_ALIGN_OK) << c.label;
        MP_AlignCheck back;
        MP_UI_checkPlacementHalved(reference.data(), placed.data(), shot.data(), nullptr, w, h, x0, y0, x1, y1,
                                   &back);
        EXPECT_FALSE(halved.better && back.better) << c.label;
    }
    // Pictures too small to halve into the check's tiles tell nothing.
    MP_AlignCheck none;
    EXPECT_EQ(MP_UI_checkPlacementHalved(reference.data(), reference.data(), reference.data(), nullptr, 4, 4, 0, 0, 4,
                                         4, &none),
              MP_ALIGN_NOIMAGE);
    EXPECT_FALSE(none.better);
}

// A dark frame of a smooth sky: its bitmaps change on a few dozen samples
// only, however far it is moved. Where every one of them agrees only placed
// and a part of the picture clearly so, that still tells; where they are too
// few for any part to say, the check cannot tell. Weighed back, never kept.
TEST(PlacementCheckFewSamples, TellOnlyWhereAllAgreeAndAPartClearlySo)
{
    struct Case {
        float scale;  // the scene's enlargement
        int code;     // what the check answers
    };
    const Case cases[] = {{860.0f, MP_ALIGN_OK}, {500.0f, MP_ALIGN_NOINFORMATION}};
    for (const Case& c : cases) {
        const realscene::Scene scene("pack/sky", c.scale);
        ASSERT_TRUE(scene.ok()) << scene.error();
        const Image reference = realscene::render(scene, W, H, synthetic::View(), 0.0f, 41);
        const Image shot = realscene::render(scene, W, H, synthetic::View{5, 2}, -6.0f, 42);
        const Image placed = realscene::render(scene, W, H, synthetic::View(), -6.0f, 42);
        MP_AlignCheck check;
        EXPECT_EQ(MP_UI_checkPlacement(reference.data(), shot.data(), placed.data(), nullptr, W, H, 0, 0, W, H,
                                       &check),
                  c.code)
            << c.scale;
        EXPECT_LT(check.totalWins + check.totalLosses, 200) << c.scale;
        EXPECT_EQ(check.totalLosses, 0) << c.scale;
        EXPECT_EQ(check.better, c.code == MP_ALIGN_OK) << c.scale << ": " << check.totalWins << " wins, "
                                                       << check.tilesBetter << " tiles better";
        MP_AlignCheck back;
        EXPECT_EQ(MP_UI_checkPlacement(reference.data(), placed.data(), shot.data(), nullptr, W, H, 0, 0, W, H,
                                       &back),
                  MP_ALIGN_NOINFORMATION)
            << c.scale;
        EXPECT_FALSE(back.better) << c.scale;
    }
}

INSTANTIATE_TEST_SUITE_P(NearlyWhite, ThresholdShift,
                         ::testing::Values(ShiftCase{"pack/sunset", 22, -6, 7.0f, true},
                                           ShiftCase{"pack/sunset", -9, 24, 7.0f, true},
                                           ShiftCase{"courtyard", -26, 18, 8.5f, true}));

// A frame white but for a few hundred of its darkest pixels (black but for
// its brightest), shot off a frame a few stops darker (brighter) that shows
// those parts with detail: laid on that frame's darkest (brightest) pixels
// of the same share, they place it where it was shot, and in place it
// stays. A frame holding detail anywhere is not placed so.
struct CoverCase {
    const char* scene;
    int shiftX, shiftY;
    float referenceEv, ev;
};
void PrintTo(const CoverCase& c, std::ostream* os)
{
    *os << c.scene << " moved " << c.shiftX << ", " << c.shiftY << " at " << c.ev << " EV onto " << c.referenceEv;
}

class CoverShift : public EngineTest, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(CoverShift, LaysTheFramesFewDetailOnTheReferencesDarkest)
{
    const CoverCase& c = GetParam();
    const realscene::Scene scene(c.scene, 500.0f);
    ASSERT_TRUE(scene.ok()) << scene.error();
    const Image reference = realscene::render(scene, W, H, synthetic::View(), c.referenceEv, 71);
    const Image frame = realscene::render(scene, W, H, synthetic::View{float(c.shiftX), float(c.shiftY)}, c.ev, 72);
    int dx = 99, dy = 99;
    MP_AlignCover cover;
    ASSERT_TRUE(MP_UI_findShiftByCover(reference.data(), frame.data(), nullptr, W, H, 40, &dx, &dy, &cover))
        << cover.pixels << " pixels holding detail";
    EXPECT_EQ(cover.side, c.ev > c.referenceEv ? 1 : -1);
    EXPECT_LE(std::abs(dx - c.shiftX), 1) << dx << ", " << dy << ": " << cover.best << " of " << cover.counted
                                          << " covered, " << cover.stay << " where shot";
    EXPECT_LE(std::abs(dy - c.shiftY), 1) << dx << ", " << dy;
    EXPECT_GT(cover.best, cover.stay);

    const Image inPlace = realscene::render(scene, W, H, synthetic::View(), c.ev, 73);
    ASSERT_TRUE(MP_UI_findShiftByCover(reference.data(), inPlace.data(), nullptr, W, H, 40, &dx, &dy, &cover));
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(dy, 0);

    const Image detailed = realscene::render(scene, W, H, synthetic::View{float(c.shiftX), float(c.shiftY)}, 0.0f, 74);
    EXPECT_FALSE(MP_UI_findShiftByCover(reference.data(), detailed.data(), nullptr, W, H, 40, &dx, &dy, &cover));
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(dy, 0);
}

INSTANTIATE_TEST_SUITE_P(RealScenes, CoverShift,
                         ::testing::Values(CoverCase{"pack/lobby", 19, -9, 4.0f, 8.0f},
                                           CoverCase{"pack/hall", 2, 22, 4.0f, 8.0f},
                                           CoverCase{"forest", -6, 17, 6.0f, 8.0f},
                                           CoverCase{"pack/forest", 20, -24, 6.0f, 8.0f},
                                           CoverCase{"pack/warehouse", -11, -17, -6.0f, -11.0f}));

// A white frame whose few unclipped pixels are the sensor's noise, strewn
// anywhere, lays no fifth of them on the reference's darkest wherever it
// goes: no shift is found.
TEST(CoverShiftNoise, StrewnUnclippedPixelsPlaceNothing)
{
    const realscene::Scene scene("pack/lobby", 500.0f);
    ASSERT_TRUE(scene.ok()) << scene.error();
    const Image reference = realscene::render(scene, W, H, synthetic::View(), 4.0f, 81);
    Image white((size_t)W * H * 3, 65535);
    std::mt19937 strew(82);
    for (int k = 0; k < 1500; ++k) {
        const size_t at = (size_t(strew() % unsigned(H)) * W + strew() % unsigned(W)) * 3;
        white[at] = white[at + 1] = white[at + 2] = 240 * 257;
    }
    int dx = 99, dy = 99;
    MP_AlignCover cover;
    EXPECT_FALSE(MP_UI_findShiftByCover(reference.data(), white.data(), nullptr, W, H, 40, &dx, &dy, &cover))
        << dx << ", " << dy << ": " << cover.best << " of " << cover.counted;
    // Enough of them to be weighed: they place nothing for what they are.
    EXPECT_GT(cover.counted, 256);
}

// A white frame whose only detail is a dark band across the picture (a
// ground under a sky) covers the reference's band as well anywhere along
// it: the best shift says nothing of where the frame lies, and none is
// found.
TEST(CoverShiftBand, ADarkBandAloneTellsNoShift)
{
    Image reference((size_t)W * H * 3), frame((size_t)W * H * 3, 65535);
    std::mt19937 grain(83);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const size_t at = (size_t(y) * W + x) * 3;
            const bool band = y >= 200 && y < 224;
            const uint16_t level = uint16_t((band ? 20 : 128 + int(grain() % 40)) * 257);
            reference[at] = reference[at + 1] = reference[at + 2] = level;
            if (y >= 210 && y < 234)
                frame[at] = frame[at + 1] = frame[at + 2] = uint16_t(200 * 257);
        }
    int dx = 99, dy = 99;
    MP_AlignCover cover;
    EXPECT_FALSE(MP_UI_findShiftByCover(reference.data(), frame.data(), nullptr, W, H, 40, &dx, &dy, &cover))
        << dx << ", " << dy << ": " << cover.best << " of " << cover.counted << ", " << cover.away << " away";
}

// A frame whose every pixel is clipped shares nothing to check by.
TEST(PlacementCheckBlind, AClippedFrameCannotBeChecked)
{
    const realscene::Scene scene("studio", 500.0f);
    ASSERT_TRUE(scene.ok()) << scene.error();
    const Image reference = realscene::render(scene, W, H, synthetic::View(), 0.0f, 51);
    const Image white((size_t)W * H * 3, 65535);
    MP_AlignCheck check;
    EXPECT_EQ(MP_UI_checkPlacement(reference.data(), white.data(), white.data(), nullptr, W, H, 0, 0, W, H, &check),
              MP_ALIGN_NOINFORMATION);
    EXPECT_FALSE(check.better);
    int dx = 5, dy = 5;
    EXPECT_FALSE(MP_UI_findShiftByThresholdBitmaps(reference.data(), white.data(), nullptr, W, H, 6, &dx, &dy));
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(dy, 0);
}

// A pass weighs every frame against the same master: a scope holding it
// keeps what the checks and translations make of it. The answers are the
// ones made afresh, for a frame in the middle of the ranks, a bright one and
// one nearly white (placed and checked by its pixels holding detail); a
// scope over another size or picture is not used, and a changed reference
// is read anew once the scope ends, or while it lives once it is told.
TEST(SteadyReference, TheChecksAndTranslationsAnswerAsMadeAfresh)
{
    const realscene::Scene scene("studio", 500.0f);
    ASSERT_TRUE(scene.ok()) << scene.error();
    Image reference = realscene::render(scene, W, H, synthetic::View(), 0.0f, 61);
    struct Answer {
        bool found = false;
        int dx = 0, dy = 0, code = 0;
        MP_AlignCheck check;
    };
    // The frame read through curve (null: as it is).
    const auto answer = [&](const Image& frame, const uint16_t* curve = nullptr) {
        Answer a;
        a.found = MP_UI_findShiftByThresholdBitmaps(reference.data(), frame.data(), curve, W, H, 6, &a.dx, &a.dy);
        Image placed(frame.size());
        MP_UI_shiftPicture(frame.data(), placed.data(), W, H, a.dx, a.dy);
        a.code = MP_UI_checkPlacement(reference.data(), frame.data(), placed.data(), curve, W, H, 16, 16, W - 16,
                                      H - 16, &a.check);
        return a;
    };
    const auto expectSame = [](const Answer& a, const Answer& b, const char* how) {
        EXPECT_EQ(a.found, b.found) << how;
        EXPECT_EQ(a.dx, b.dx) << how;
        EXPECT_EQ(a.dy, b.dy) << how;
        EXPECT_EQ(a.code, b.code) << how;
        EXPECT_EQ(a.check.better, b.check.better) << how;
        EXPECT_EQ(a.check.stray, b.check.stray) << how;
        EXPECT_EQ(a.check.thresholds, b.check.thresholds) << how;
        EXPECT_EQ(a.check.rank, b.check.rank) << how;
        EXPECT_EQ(a.check.totalWins, b.check.totalWins) << how;
        EXPECT_EQ(a.check.totalLosses, b.check.totalLosses) << how;
        EXPECT_EQ(a.check.totalSamples, b.check.totalSamples) << how;
    };
    for (const float ev : {0.0f, 3.0f, 5.5f}) {
        SCOPED_TRACE(ev);
        const Image frame = realscene::render(scene, W, H, synthetic::View{-9.0f, 6.0f}, ev, 62);
        const Answer fresh = answer(frame);
        ASSERT_TRUE(fresh.found);
        EXPECT_EQ(fresh.dx, -9);
        EXPECT_EQ(fresh.dy, 6);
        EXPECT_EQ(fresh.check.stray, ev > 5.0f);
        {
            const MP_AlignSteadyReference steady(reference.data(), W, H);
            expectSame(answer(frame), fresh, "kept");
            expectSame(answer(frame), fresh, "kept, asked again");
        }
        {
            const MP_AlignSteadyReference other(frame.data(), W, H);
            const MP_AlignSteadyReference narrower(reference.data(), W - 2, H);
            expectSame(answer(frame), fresh, "other scopes");
        }
        // The frame kept as it is read through a curve (here one that darkens
        // it by half), and kept read otherwise: only the scope of its very
        // curve serves it, and it answers as made afresh.
        std::vector<uint16_t> half(65536), none(65536);
        for (size_t v = 0; v < half.size(); ++v) {
            half[v] = uint16_t(v / 2);
            none[v] = uint16_t(v);
        }
        const Answer throughHalf = answer(frame, half.data());
        {
            const MP_AlignSteadyReference kept(frame.data(), W, H, half.data());
            expectSame(answer(frame, half.data()), throughHalf, "kept through its curve");
            expectSame(answer(frame, half.data()), throughHalf, "kept through its curve, asked again");
            expectSame(answer(frame), fresh, "kept through a curve, read as it is");
        }
        {
            const MP_AlignSteadyReference asItIs(frame.data(), W, H);
            const MP_AlignSteadyReference throughNone(frame.data(), W, H, none.data());
            expectSame(answer(frame, half.data()), throughHalf, "kept through other curves");
        }
    }
    // Ended, the scope leaves nothing behind: a changed reference is read
    // as it now is.
    const Image frame = realscene::render(scene, W, H, synthetic::View{-9.0f, 6.0f}, 0.0f, 62);
    {
        const MP_AlignSteadyReference steady(reference.data(), W, H);
        answer(frame);
    }
    reference = realscene::render(scene, W, H, synthetic::View{4.0f, 0.0f}, 0.0f, 61);
    const Answer moved = answer(frame);
    EXPECT_EQ(moved.dx, -13);
    EXPECT_EQ(moved.dy, 6);
    // Changed in place while scopes hold them, and said so (a copy by the
    // engine says so itself): the scopes forget what they kept, of the
    // reference and of the frame alike.
    Image shot = frame;
    const Image original = realscene::render(scene, W, H, synthetic::View(), 0.0f, 61);
    const Image nearer = realscene::render(scene, W, H, synthetic::View{-5.0f, 6.0f}, 0.0f, 62);
    {
        const MP_AlignSteadyReference keptReference(reference.data(), W, H);
        const MP_AlignSteadyReference keptShot(shot.data(), W, H);
        EXPECT_EQ(answer(shot).dx, -13);
        std::copy(original.begin(), original.end(), reference.begin());
        MP_AlignSteadyReferenceChanged(reference.data());
        const Answer back = answer(shot);
        EXPECT_EQ(back.dx, -9);
        EXPECT_EQ(back.dy, 6);
        // The engine's own copy says so itself.
        MP_UI_copyPicture(nearer.data(), shot.data(), W, H);
        const Answer closer = answer(shot);
        EXPECT_EQ(closer.dx, -5);
        EXPECT_EQ(closer.dy, 6);
        // Now far brighter, and nearly white: weighed by other channels and
        // ranks than before, as made afresh.
        for (const float ev : {3.0f, 5.5f}) {
            const Image brighter = realscene::render(scene, W, H, synthetic::View{-5.0f, 6.0f}, ev, 62);
            MP_UI_copyPicture(brighter.data(), shot.data(), W, H);
            expectSame(answer(shot), answer(brighter), ev > 5.0f ? "changed to nearly white" : "changed to bright");
        }
    }
}

// The check weighs many placements of a frame moved by whole pixels from
// where the pass found it: a picture said to hold a steady one moved takes
// its levels moved from what the steady scope keeps, and the check answers
// as made afresh, for moves inside and across the edges, read as it is and
// through a curve; a note for another picture, or no steady scope for the
// one it was moved from, changes nothing.
TEST(ShiftedPicture, ChecksAnswerAsMadeAfresh)
{
    const realscene::Scene scene("studio", 500.0f);
    ASSERT_TRUE(scene.ok()) << scene.error();
    const Image reference = realscene::render(scene, W, H, synthetic::View(), 0.0f, 71);
    const Image frame = realscene::render(scene, W, H, synthetic::View{-9.0f, 6.0f}, 2.0f, 72);
    std::vector<uint16_t> half(65536);
    for (size_t v = 0; v < half.size(); ++v)
        half[v] = uint16_t(v / 2);
    Image placed(frame.size());
    for (const uint16_t* curve : {(const uint16_t*)nullptr, (const uint16_t*)half.data()})
        for (const auto& [dx, dy] : {std::pair{-9, 6}, std::pair{9, -6}, std::pair{-40, 3}, std::pair{0, 25}}) {
            SCOPED_TRACE(testing::Message() << dx << ", " << dy << (curve ? " through a curve" : ""));
            MP_UI_shiftPicture(frame.data(), placed.data(), W, H, dx, dy);
            struct Answer {
                int code = 0;
                MP_AlignCheck c;
            };
            const auto check = [&](const unsigned short* shot, const unsigned short* moved) {
                Answer a;
                a.code = MP_UI_checkPlacement(reference.data(), shot, moved, curve, W, H, 16, 16, W - 16, H - 16,
                                              &a.c);
                return a;
            };
            const Answer fresh = check(frame.data(), placed.data()), back = check(placed.data(), frame.data());
            const auto expectSame = [](const Answer& x, const Answer& y) {
                EXPECT_EQ(x.code, y.code);
                const MP_AlignCheck &a = x.c, &b = y.c;
                EXPECT_EQ(a.totalWins, b.totalWins);
                EXPECT_EQ(a.totalLosses, b.totalLosses);
                EXPECT_EQ(a.totalSamples, b.totalSamples);
                EXPECT_EQ(a.better, b.better);
                EXPECT_EQ(a.tilesBetter, b.tilesBetter);
                EXPECT_EQ(a.rank, b.rank);
            };
            EXPECT_GT(fresh.c.totalSamples, 0);
            {
                const MP_AlignSteadyReference steady(frame.data(), W, H, curve);
                const MP_AlignShiftedScope moved(placed.data(), frame.data(), dx, dy, W, H);
                expectSame(check(frame.data(), placed.data()), fresh);
                expectSame(check(placed.data(), frame.data()), back);
            }
            {
                const MP_AlignShiftedScope other(placed.data(), reference.data(), dx, dy, W, H);
                const MP_AlignShiftedScope unkept(placed.data(), frame.data(), dx, dy, W, H);
                expectSame(check(frame.data(), placed.data()), fresh);
            }
        }
}

}  // namespace

// Bytes looked up in a table of the 256 give the table's entries, whether
// the table takes a few steps (thresholds with their bands, looked up by
// its steps), as many as the steps' way takes or one more (through its
// rows), a step at the first and the last level or at the sign bit, any
// length of run, and a run that starts off the vector's alignment.
TEST(ByteLookUp, GivesTheTablesEntries)
{
    std::mt19937 random(20261229);
    std::vector<uint8_t> from(1000 + 37);
    for (uint8_t& b : from)
        b = uint8_t(random());
    for (int v = 0; v < 256; ++v)
        from[(size_t)v] = uint8_t(v);  // every level, at least once
    auto stepped = [&](std::vector<int> at) {
        std::array<uint8_t, 256> t{};
        uint8_t entry = uint8_t(random());
        size_t next = 0;
        std::sort(at.begin(), at.end());
        for (int v = 0; v < 256; ++v) {
            while (next < at.size() && at[next] == v) {
                entry = uint8_t(entry ^ (1u + random() % 255u));
                ++next;
            }
            t[(size_t)v] = entry;
        }
        return t;
    };
    std::vector<std::array<uint8_t, 256>> tables;
    tables.push_back(stepped({}));
    tables.push_back(stepped({1}));
    tables.push_back(stepped({255}));
    tables.push_back(stepped({128}));
    tables.push_back(stepped({1, 127, 128, 129, 255}));
    for (int count : {4, 8, 15, 16, 17, 40}) {
        std::vector<int> at;
        while ((int)at.size() < count) {
            const int v = 1 + int(random() % 255u);
            if (std::find(at.begin(), at.end(), v) == at.end())
                at.push_back(v);
        }
        tables.push_back(stepped(at));
    }
    std::array<uint8_t, 256> any{};
    for (uint8_t& e : any)
        e = uint8_t(random());
    tables.push_back(any);
    for (size_t k = 0; k < tables.size(); ++k) {
        const uint8_t(&table)[256] = *reinterpret_cast<const uint8_t(*)[256]>(tables[k].data());
        for (size_t start : {size_t(0), size_t(3)}) {
            for (size_t n : {size_t(0), size_t(1), size_t(31), size_t(32), size_t(33), size_t(65), from.size() - 3}) {
                std::vector<uint8_t> to(n + 1, 0xA5);
                mp_align::lookUpBytes(from.data() + start, to.data(), n, table);
                for (size_t i = 0; i < n; ++i)
                    ASSERT_EQ(to[i], table[from[start + i]]) << "table " << k << ", start " << start << ", n " << n
                                                             << ", byte " << i;
                EXPECT_EQ(to[n], 0xA5) << "table " << k << ", n " << n << ": wrote past the run";
            }
        }
    }
}
