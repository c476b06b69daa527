// The tiles that hold detail place a dark frame whose codes cannot: on
// exposures of real scenes (through the camera's curve, with noise) four
// stops below the reference, moved up to two dozen pixels and turned a
// degree; and they place nothing where the frame is in place or too little
// of the picture holds detail.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "RealScene.h"
#include "SyntheticScene.h"
#include "align/MP_calc_align.h"
#include "align/MP_calc_align_frame.h"

namespace {

using Image = std::vector<uint16_t>;
constexpr int W = 640, H = 480;
constexpr float kDeg = 3.14159265f / 180.0f;
constexpr int kReach = 60;  // what the shift search reaches at this size

struct PlaceCase {
    const char* scene;
    float turn;          // degrees, the frame against the reference
    int shiftX, shiftY;  // pixels
    float ev;            // the frame's exposure; the reference's is -2 EV
    float centre = 560.0f;  // the scene's column in the middle of the picture
    int w = W, h = H;
    // How far off the corners may be: half a pixel where finer copies
    // finish the placement, half a coarse copy's where they are too noisy
    // (the shift search then finishes it).
    double within = 0.75;
};
void PrintTo(const PlaceCase& c, std::ostream* os)
{
    *os << c.scene << " turned " << c.turn << " moved " << c.shiftX << ", " << c.shiftY << " at " << c.ev << " EV";
}

class TilePlace : public EngineTest, public ::testing::WithParamInterface<PlaceCase> {};

// The placement lands within half a pixel at the picture's corners (its
// offset is made in whole pixels, so it then ends within one), or within
// half a coarse copy's pixel where only that copy tells it, and the frame as
// it is, already placed, is left alone.
TEST_P(TilePlace, PlacesADarkFrameMovedFarAndLeavesOneInPlace)
{
    const PlaceCase& c = GetParam();
    const realscene::Scene scene(c.scene, c.centre);
    ASSERT_TRUE(scene.ok()) << scene.error();
    const int W = c.w, H = c.h;
    const Image reference = realscene::render(scene, W, H, synthetic::View(), -2.0f, 21);
    const synthetic::View view{float(c.shiftX), float(c.shiftY), c.turn};
    const Image frame = realscene::render(scene, W, H, view, c.ev, 22);

    mp_align::TilePlacement place;
    ASSERT_TRUE(mp_align::placeByTiles(reference.data(), frame.data(), W, H, kReach, place));
    EXPECT_GE(place.tiles, 2);
    EXPECT_GT(place.gain, 0.1);
    EXPECT_NEAR(place.angle / kDeg, c.turn, 0.05f);
    // Where the placement puts the corners against where the frame's own turn
    // and shift put them.
    const double half = std::hypot(W * 0.5, H * 0.5);
    const double corner = std::fabs(place.angle - c.turn * kDeg) * half;
    EXPECT_LT(std::hypot(place.tx - c.shiftX, place.ty - c.shiftY) + corner, c.within)
        << place.tx << ", " << place.ty << " turned " << place.angle / kDeg;

    // Already in place: nothing to gain over staying.
    const Image inPlace = realscene::render(scene, W, H, synthetic::View(), c.ev, 23);
    EXPECT_FALSE(mp_align::placeByTiles(reference.data(), inPlace.data(), W, H, kReach, place))
        << place.tx << ", " << place.ty << " turned " << place.angle / kDeg;
}

// A reference a steady scope holds keeps its halved copies for the next
// frame placed against it: every placement is the one made afresh, asked
// twice, for another frame, and after the reference changed in place (the
// copy that changed it tells the scope, which forgets them). So does a
// frame a scope holds.
TEST_P(TilePlace, PicturesAScopeHoldsPlaceAsMadeAfresh)
{
    const PlaceCase& c = GetParam();
    const realscene::Scene scene(c.scene, c.centre);
    ASSERT_TRUE(scene.ok()) << scene.error();
    const int W = c.w, H = c.h;
    Image reference = realscene::render(scene, W, H, synthetic::View(), -2.0f, 21);
    const Image frame = realscene::render(scene, W, H, synthetic::View{float(c.shiftX), float(c.shiftY), c.turn}, c.ev, 22);
    const Image other = realscene::render(scene, W, H, synthetic::View{float(-c.shiftY / 2), float(c.shiftX / 2)}, c.ev, 24);
    // The reference changed: the scene moved under it by a few pixels.
    const Image moved = realscene::render(scene, W, H, synthetic::View{3.0f, -2.0f}, -2.0f, 25);
    auto placed = [&](const Image& f, mp_align::TilePlacement& p) {
        return mp_align::placeByTiles(reference.data(), f.data(), W, H, kReach, p);
    };
    auto same = [](const mp_align::TilePlacement& a, const mp_align::TilePlacement& b) {
        return a.angle == b.angle && a.tx == b.tx && a.ty == b.ty && a.tiles == b.tiles &&
               a.equations == b.equations && a.gain == b.gain && a.residual == b.residual;
    };
    mp_align::TilePlacement frameAfresh, otherAfresh, movedAfresh, p;
    const bool frameTold = placed(frame, frameAfresh), otherTold = placed(other, otherAfresh);
    EXPECT_TRUE(frameTold);
    Image reference0 = reference;
    reference = moved;
    const bool movedTold = placed(frame, movedAfresh);
    reference = reference0;
    {
        const MP_AlignSteadyReference steady(reference.data(), W, H);
        for (int round = 0; round < 2; ++round) {
            EXPECT_EQ(placed(frame, p), frameTold);
            EXPECT_TRUE(same(p, frameAfresh)) << round << ": " << p.tx << " " << frameAfresh.tx;
        }
        EXPECT_EQ(placed(other, p), otherTold);
        EXPECT_TRUE(same(p, otherAfresh));
        MP_UI_copyPicture(moved.data(), reference.data(), W, H);
        EXPECT_EQ(placed(frame, p), movedTold);
        EXPECT_TRUE(same(p, movedAfresh)) << p.tx << " " << movedAfresh.tx;
    }
    // What the placements told differs where the reference moved.
    EXPECT_FALSE(movedTold && frameTold && same(movedAfresh, frameAfresh));

    // A frame a scope holds as well (before the searches) keeps its copies
    // alike, until it changes in place.
    Image held = frame;
    reference = reference0;
    {
        const MP_AlignSteadyReference steady(reference.data(), W, H);
        const MP_AlignSteadyReference frameHeld(held.data(), W, H);
        for (int round = 0; round < 2; ++round) {
            EXPECT_EQ(mp_align::placeByTiles(reference.data(), held.data(), W, H, kReach, p), frameTold);
            EXPECT_TRUE(same(p, frameAfresh)) << round << ": " << p.tx << " " << frameAfresh.tx;
        }
        MP_UI_copyPicture(other.data(), held.data(), W, H);
        EXPECT_EQ(mp_align::placeByTiles(reference.data(), held.data(), W, H, kReach, p), otherTold);
        EXPECT_TRUE(same(p, otherAfresh)) << p.tx << " " << otherAfresh.tx;
    }
}

INSTANTIATE_TEST_SUITE_P(RealScenes, TilePlace,
                         ::testing::Values(PlaceCase{"sunrise", -1.0f, -15, -21, -6.0f},
                                           PlaceCase{"studio", 0.0f, 6, -18, -6.0f},
                                           PlaceCase{"night", 0.0f, -10, 16, -6.0f},
                                           // Detail on the lit wall's two tiles only; beside them the
                                           // frame's floor meets the reference's clipped floor along
                                           // a thin band that best matches in place.
                                           PlaceCase{"studio", 0.0f, 6, -18, -8.0f, 430.0f, 760, 560, 2.0}));

// No detail to place by, on one tile only, or on two that disagree: no
// answer rather than a guess; two that agree place the frame.
TEST(TilePlaceRefuses, PicturesThatCannotTellWhereTheyBelong)
{
    Image ramp(size_t(W) * H * 3), clipped(size_t(W) * H * 3, 65535), spot(size_t(W) * H * 3),
        spotMoved(size_t(W) * H * 3), pair(size_t(W) * H * 3), pairApart(size_t(W) * H * 3), pairMoved(size_t(W) * H * 3);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            for (int ch = 0; ch < 3; ++ch) {
                const size_t i = (size_t(y) * W + x) * 3 + ch;
                // A smooth gradient, which slides along itself.
                ramp[i] = uint16_t(2000 + 80 * x + 20 * y);
                // Detail on one tile only: a checker in the top left corner of a flat grey.
                auto checker = [](int u, int v) {
                    return u >= 0 && v >= 0 && u < W / 4 && v < H / 4 && ((u / 5 + v / 7) & 1);
                };
                spot[i] = checker(x, y) ? 50000 : 20000;
                spotMoved[i] = checker(x - 6, y - 4) ? 50000 : 20000;
                // The same checker in the bottom right corner too, the two
                // moved apart.
                auto both = [&](int u0, int v0, int u1, int v1) {
                    return checker(x - u0, y - v0) || checker(x - u1 - 3 * W / 4, y - v1 - 3 * H / 4);
                };
                pair[i] = both(0, 0, 0, 0) ? 50000 : 20000;
                pairApart[i] = both(6, 4, -6, -4) ? 50000 : 20000;
                pairMoved[i] = both(6, 4, 6, 4) ? 50000 : 20000;
            }
    Image darker = ramp;
    for (uint16_t& v : darker)
        v = uint16_t(v / 2);
    mp_align::TilePlacement place;
    EXPECT_FALSE(mp_align::placeByTiles(ramp.data(), darker.data(), W, H, kReach, place));
    EXPECT_FALSE(mp_align::placeByTiles(ramp.data(), clipped.data(), W, H, kReach, place));
    EXPECT_FALSE(mp_align::placeByTiles(spot.data(), spotMoved.data(), W, H, kReach, place));
    EXPECT_FALSE(mp_align::placeByTiles(pair.data(), pairApart.data(), W, H, kReach, place))
        << place.tx << ", " << place.ty << " turned " << place.angle << " on " << place.tiles << " tiles";
    // The two moved together tell the move.
    ASSERT_TRUE(mp_align::placeByTiles(pair.data(), pairMoved.data(), W, H, kReach, place));
    EXPECT_NEAR(place.tx, 6.0, 0.5);
    EXPECT_NEAR(place.ty, 4.0, 0.5);
    EXPECT_NEAR(place.angle / kDeg, 0.0f, 0.01f);
    // Too small for copies coarse enough to search far.
    EXPECT_FALSE(mp_align::placeByTiles(spot.data(), spot.data(), 256, 128, kReach, place));
}

}  // namespace

// A tile's sums over a run of offsets are the plain whole sums of its
// samples at each offset, for runs of one to five vectors of eight offsets,
// sample counts about the batches the sums are gathered in (an odd one left
// over), detail at the limits either way, and a copy without detail in
// places (0 there, as it is laid out).
TEST(TileRunSums, AreThePlainSumsAtEveryOffset)
{
    std::mt19937 random(1229);
    const int stride = 400, rows = 60;
    std::vector<int16_t> d((size_t)stride * rows), ok(d.size());
    auto fill = [&](bool extreme) {
        for (size_t i = 0; i < d.size(); ++i) {
            ok[i] = random() % 4 != 0;
            const int v = extreme ? (random() % 2 ? 4095 : -4095) : int(random() % 8191) - 4095;
            d[i] = ok[i] ? (int16_t)v : 0;
        }
    };
    for (bool extreme : {false, true}) {
        fill(extreme);
        for (int lanes : {8, 16, 24, 32, 40}) {
            for (size_t count : {size_t(0), size_t(1), size_t(2), size_t(63), size_t(64), size_t(65), size_t(129),
                                 size_t(1000)}) {
                std::vector<std::pair<int, ptrdiff_t>> samples;
                for (size_t k = 0; k < count; ++k) {
                    const int a = extreme ? (k % 3 ? 4095 : -4095) : int(random() % 8191) - 4095;
                    const ptrdiff_t at = ptrdiff_t(random() % (rows - 1)) * stride + ptrdiff_t(random() % (stride - 40));
                    samples.push_back({a, at});
                }
                std::vector<int64_t> sums((size_t)6 * lanes, -1), plain((size_t)6 * lanes, 0);
                if (!mp_align::tileRunSums(lanes, samples, d.data(), ok.data(), sums.data()))
                    GTEST_SKIP() << "the runs are summed in AVX2 lanes only";
                for (const auto& [a, at] : samples)
                    for (int lane = 0; lane < lanes; ++lane) {
                        const size_t i = size_t(at + lane);
                        if (!ok[i])
                            continue;
                        const int64_t b = d[i];
                        const int64_t each[6] = {1, a, int64_t(a) * a, b, b * b, a * b};
                        for (int what = 0; what < 6; ++what)
                            plain[(size_t)(what * lanes + lane)] += each[what];
                    }
                for (size_t i = 0; i < sums.size(); ++i)
                    ASSERT_EQ(sums[i], plain[i]) << (extreme ? "extreme, " : "") << lanes << " lanes, " << count
                                                 << " samples, sum " << i / lanes << " of offset " << i % lanes;
            }
        }
    }
}
