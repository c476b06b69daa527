// The survey's and the real-scene table's measure of where a frame sits: a
// tile whose measure of a frame as shot the others' rigid move does not
// explain judges nothing of that frame.
#include "TileResidual.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace {

constexpr int kW = 1200, kSide = 136;

// A measure of a picture moved by (sx, sy) and turned by deg (the measure's
// own sense) on the tiles at the given grid places, one of them put off by
// (ox, oy) where asked.
tileresidual::Result rigidMeasure(double sx, double sy, double deg, const std::vector<std::pair<int, int>>& places,
                                  int offPlace = -1, double ox = 0.0, double oy = 0.0)
{
    tileresidual::Result r;
    r.width = kW;
    const double a = std::tan(deg * 3.14159265358979 / 180.0);
    const double mx = kW * 0.5, my = 400.0;
    for (size_t i = 0; i < places.size(); ++i) {
        tileresidual::Tile t{16 + places[i].first * 340, 16 + places[i].second * 240, kSide, 0.0, 0.0, 0};
        const double cx = t.x + 0.5 * kSide - mx, cy = t.y + 0.5 * kSide - my;
        t.dx = sx - a * cy + (int(i) == offPlace ? ox : 0.0);
        t.dy = sy + a * cx + (int(i) == offPlace ? oy : 0.0);
        t.whole = int(std::lround(std::max(std::fabs(t.dx), std::fabs(t.dy))));
        r.worst = std::max(r.worst, t.whole);
        r.tiles.push_back(t);
    }
    return r;
}

const std::vector<std::pair<int, int>> kSeven = {{0, 0}, {1, 0}, {3, 0}, {1, 1}, {2, 1}, {1, 3}, {3, 3}};

TEST(TileResidual, ATileTheOthersRigidMoveDoesNotExplainIsUnsure)
{
    struct Case {
        const char* what;
        double deg;
        int offPlace;
        double ox, oy;
        bool dropped;
    };
    const Case cases[] = {
        {"unturned, one tile 12 px off", 0.0, 0, -12.0, 8.0, true},
        {"turned 0.8 deg, one tile 12 px off", 0.8, 0, -12.0, 8.0, true},
        {"turned 0.8 deg, one tile 3 px off", -0.8, 4, 0.0, 3.0, true},
        {"turned 0.8 deg, one tile a pixel off", 0.8, 4, 1.0, -1.0, false},
        {"turned 1 deg, every tile on the move", 1.0, -1, 0.0, 0.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const tileresidual::Result shot = rigidMeasure(17.0, 4.0, c.deg, kSeven, c.offPlace, c.ox, c.oy);
        const std::vector<std::pair<int, int>> unsure = tileresidual::unfitTiles(shot, 1.5);
        if (!c.dropped) {
            EXPECT_TRUE(unsure.empty());
            continue;
        }
        ASSERT_EQ(unsure.size(), 1u);
        EXPECT_EQ(unsure[0], std::make_pair(shot.tiles[size_t(c.offPlace)].x, shot.tiles[size_t(c.offPlace)].y));
        // Another measure of the same frame on the same tiles loses that
        // tile too, and its turn is the rest's.
        const tileresidual::Result placed = rigidMeasure(0.2, -0.1, 0.04, kSeven, c.offPlace, -11.0, 3.0);
        EXPECT_GE(placed.worst, 11);
        const tileresidual::Result kept = tileresidual::judgedBy(shot, placed, 1.5);
        EXPECT_EQ(kept.tiles.size(), kSeven.size() - 1);
        EXPECT_LE(kept.worst, 1);
        ASSERT_TRUE(kept.turnKnown);
        EXPECT_NEAR(kept.turnDeg, 0.04, 1e-6);
    }
}

TEST(TileResidual, TilesOffTheMoveMostShareGoAndFewTilesJudgeNone)
{
    tileresidual::Result shot = rigidMeasure(-9.0, 12.0, 0.5, kSeven);
    shot.tiles[1].dx += 20.0;
    shot.tiles[5].dy -= 6.0;
    const std::vector<std::pair<int, int>> unsure = tileresidual::unfitTiles(shot, 1.5);
    ASSERT_EQ(unsure.size(), 2u);
    EXPECT_EQ(unsure[0], std::make_pair(shot.tiles[1].x, shot.tiles[1].y));
    EXPECT_EQ(unsure[1], std::make_pair(shot.tiles[5].x, shot.tiles[5].y));

    // Three tiles along the top and one below share a turn of 0.67 degree;
    // the one off beside that one pulls any fit of the rest towards itself,
    // and the tiles along the top alone tell no turn: the one it is goes.
    const std::vector<std::pair<int, int>> row = {{1, 0}, {2, 0}, {3, 0}, {1, 1}, {2, 1}};
    const tileresidual::Result turned = rigidMeasure(4.0, -18.0, -0.67, row, 3, 25.0, 13.0);
    const std::vector<std::pair<int, int>> off = tileresidual::unfitTiles(turned, 1.5);
    ASSERT_EQ(off.size(), 1u);
    EXPECT_EQ(off[0], std::make_pair(turned.tiles[3].x, turned.tiles[3].y));

    // Of four tiles none judges another: any one of them may be the one off;
    // nor do two groups of tiles that each share a move.
    const std::vector<std::pair<int, int>> four = {{0, 0}, {3, 0}, {0, 3}, {3, 3}};
    EXPECT_TRUE(tileresidual::unfitTiles(rigidMeasure(3.0, 3.0, 0.0, four, 2, 15.0, 0.0), 1.5).empty());
    tileresidual::Result split = rigidMeasure(0.0, 0.0, 0.0, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 3}, {1, 3}, {2, 3},
                                                                {3, 3}});
    for (size_t k = 4; k < split.tiles.size(); ++k)
        split.tiles[k].dx += 9.0;
    EXPECT_TRUE(tileresidual::unfitTiles(split, 1.5).empty());
}

TEST(TileResidual, ATileWithoutAClearOffsetAsShotMustAgreeWithTheRestOfItsMeasure)
{
    const std::vector<std::pair<int, int>> five = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 3}};
    tileresidual::Result shot = rigidMeasure(5.0, -2.0, 0.0, {{0, 0}, {1, 0}, {2, 0}, {0, 3}});
    shot.flat.emplace_back(16 + 3 * 340, 16);
    // A repeat matched 25 pixels off: out.
    const tileresidual::Result thrown = rigidMeasure(0.0, 0.0, 0.0, five, 3, 2.0, 25.0);
    EXPECT_EQ(thrown.worst, 25);
    const tileresidual::Result kept = tileresidual::judgedBy(shot, thrown, 1.5);
    EXPECT_EQ(kept.tiles.size(), 4u);
    EXPECT_EQ(kept.worst, 0);
    // Where it agrees with them, it counts: a frame off by as much on every
    // tile stays off.
    const tileresidual::Result off = rigidMeasure(6.0, 1.0, 0.0, five);
    EXPECT_EQ(tileresidual::judgedBy(shot, off, 1.5).tiles.size(), 5u);
    EXPECT_EQ(tileresidual::judgedBy(shot, off, 1.5).worst, 6);
}

}  // namespace
