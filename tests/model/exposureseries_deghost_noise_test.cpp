// De-ghosting on noisy brackets: sensor noise alone does not change the merge
// of a static scene, the marks of a moving object stay near its paths, and
// the thread count does not change the result.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

#include "EngineFixture.h"
#include "GhostPipeline.h"
#include "hdr/MP_calc_deghost.h"

using namespace seriestest;
using namespace ghosttest;

namespace {

class SeriesDeGhostNoise : public SeriesTest {
protected:
    void SetUp() override
    {
        SeriesTest::SetUp();
        // Previews at the pictures' own size: the figures are those the merge shows.
        MP_UI_SetPreviewSize(1.0f);
    }
    static fixtures::GhostBracketOptions Options(int bits, double saturation = 1.0, bool colourful = false)
    {
        fixtures::GhostBracketOptions o;
        o.width = 960;
        o.height = 640;
        o.bits = bits;
        o.saturation = saturation;
        o.colourful = colourful;
        return o;
    }
    // De-ghosting on: modes 0 to 3 are the local methods, 4 the global thresholds.
    static GhostSetting DeGhost(int mode, float strength) { return GhostSetting{true, strength, mode < 4, mode % 4}; }
    // The same setting on the bracket with its moving disc and on the same
    // bracket without it, and how far their merges lie apart inside and
    // outside the disc's paths (not a number when there is nothing to
    // compare, so that every bound on them fails).
    struct WithAndWithout {
        GhostRun obj, free;
        double inPath = std::nan(""), outOfPath = std::nan("");
    };
    WithAndWithout RunWithAndWithout(const fixtures::GhostBracket& b, const GhostSetting& g)
    {
        WithAndWithout r{RunGhostPipeline(b.exposures, b.width, b.height, g, raw),
                         RunGhostPipeline(b.objectFree, b.width, b.height, g, raw)};
        if (r.obj.merged.size() == r.free.merged.size() && !r.obj.merged.empty()) {
            r.inPath = fixtures::meanDifference(r.obj.merged, r.free.merged, b.swept, 1);
            r.outOfPath = fixtures::meanDifference(r.obj.merged, r.free.merged, b.swept, 0);
        }
        return r;
    }
};

struct StaticCase {
    int bits;
    int mode;  // 0..3: local method, 4: global thresholds
    float strength;
    double saturation;
    bool colourful = false;
};
void PrintTo(const StaticCase& c, std::ostream* os)
{
    *os << c.bits << " bit, mode " << c.mode << ", strength " << c.strength << ", saturation " << c.saturation
        << (c.colourful ? ", colour texture" : "");
}

// Every local method and the global thresholds at both strengths, on the
// nearly grey scene and on the colourful one, and in 8 bits on the scene
// whose texture varies in colour strength (the colour method's kind).
std::vector<StaticCase> StaticCases()
{
    std::vector<StaticCase> cases;
    for (int bits : {8, 16})
        for (int mode : {0, 1, 2, 3, 4})
            for (float strength : {0.5f, 1.0f})
                for (double saturation : {1.0, 3.0})
                    cases.push_back({bits, mode, strength, saturation});
    for (int mode : {0, 1, 2, 3, 4})
        for (float strength : {0.5f, 1.0f})
            cases.push_back({8, mode, strength, 3.0, true});
    return cases;
}

class SeriesDeGhostStatic : public SeriesDeGhostNoise, public ::testing::WithParamInterface<StaticCase> {};

// Sensor noise alone changes almost nothing: fewer than 1 % of the pixels
// move by more than 2/255 against the merge without de-ghosting.
TEST_P(SeriesDeGhostStatic, NoiseAloneLeavesTheMergeAlone)
{
    const StaticCase& c = GetParam();
    const fixtures::GhostBracket b = fixtures::makeGhostBracket(Options(c.bits, c.saturation, c.colourful));
    const GhostRun plain = RunGhostPipeline(b.exposures, b.width, b.height, GhostSetting{}, raw);
    const GhostRun ghost =
        RunGhostPipeline(b.exposures, b.width, b.height, DeGhost(c.mode, c.strength), raw);
    ASSERT_FALSE(plain.merged.empty());
    ASSERT_EQ(ghost.master, 1);
    EXPECT_LT(fixtures::changedFraction(plain.merged, ghost.merged, 2), 0.01);
}

INSTANTIATE_TEST_SUITE_P(Cases, SeriesDeGhostStatic, ::testing::ValuesIn(StaticCases()));

// A wide static bracket (nine shots, -4 ... +4 EV), whose brightest frames
// clip the bricks: blocks where only a handful of clipped pixels are certain,
// all of them disagreeing with the master, are no evidence of motion, and
// the search paints nothing, with local thresholds or global ones.
TEST_F(SeriesDeGhostNoise, WideStaticBracketIsPaintedNowhere)
{
    fixtures::GhostBracketOptions o = Options(8);
    o.width = 1500;
    o.height = 1000;
    o.ev = {-4, -3, -2, -1, 0, 1, 2, 3, 4};
    const fixtures::GhostBracket b = fixtures::makeGhostBracket(o);
    for (int mode : {0, 2, 4}) {
        const GhostRun ghost = RunGhostPipeline(b.exposures, b.width, b.height, DeGhost(mode, 0.5f), raw);
        ASSERT_EQ(ghost.maps.size(), o.ev.size());
        for (const std::vector<int16_t>& map : ghost.maps)
            EXPECT_TRUE(std::all_of(map.begin(), map.end(), [](int16_t v) { return v == 0; })) << mode;
    }
}

// The colourful scene with a disc of strong and pale orange stripes moving
// over its textured area, where the master has colour structure: the scene
// the colour method (3) is meant for.
fixtures::GhostBracketOptions ColourMovingOptions(int paths)
{
    fixtures::GhostBracketOptions o;
    o.width = 960;
    o.height = 640;
    o.saturation = 3.0;
    o.colourful = true;
    o.discs = {{3, 500.0, 430.0, 70.0}};
    if (paths == 2)
        o.discs.push_back({4, 600.0, 480.0, 70.0});
    return o;
}

// The series' jobs and the merge give the same marks and the same picture on
// one thread and on eight, on a bracket with a moving object.
TEST_F(SeriesDeGhostNoise, SameResultOnOneAndEightThreads)
{
    const int multithreading = MP_UI_GetUseMultithreadingMode();
    fixtures::GhostBracketOptions o = Options(8);
    o.discs = {{3, 380.0, 420.0, 70.0}, {4, 560.0, 460.0, 70.0}};
    const fixtures::GhostBracket b = fixtures::makeGhostBracket(o);
    for (int mode : {0, 2, 3, 4}) {
        std::vector<GhostRun> runs;
        for (int threads : {1, 8}) {
            ThreadCountScope scope(threads);
            MP_UI_SetUseMultithreadingMode(threads > 1 ? 1 : 0);
            runs.push_back(
                RunGhostPipeline(b.exposures, b.width, b.height, DeGhost(mode, 1.0f), raw));
        }
        MP_UI_SetUseMultithreadingMode(multithreading);
        EXPECT_TRUE(runs[0].merged == runs[1].merged) << mode;
        EXPECT_TRUE(runs[0].maps == runs[1].maps) << mode;
        // The colour method sees no motion on this nearly grey scene (see
        // MarksStayNearTheMotion); the others mark the discs.
        if (mode != 3)
            EXPECT_GT(MarkedArea(runs[0]), 0u) << mode;
    }
    // The colour method on its own kind of scene.
    const fixtures::GhostBracket colour = fixtures::makeGhostBracket(ColourMovingOptions(2));
    std::vector<GhostRun> runs;
    for (int threads : {1, 8}) {
        ThreadCountScope scope(threads);
        MP_UI_SetUseMultithreadingMode(threads > 1 ? 1 : 0);
        runs.push_back(RunGhostPipeline(colour.exposures, colour.width, colour.height, GhostSetting{true, 1.0f, true, 3}, raw));
    }
    MP_UI_SetUseMultithreadingMode(multithreading);
    EXPECT_TRUE(runs[0].merged == runs[1].merged);
    EXPECT_TRUE(runs[0].maps == runs[1].maps);
    EXPECT_GT(MarkedArea(runs[0]), 0u);
}

struct MovingCase {
    int paths;  // non-master frames that show the disc
    int mode;
    float strength;
};
void PrintTo(const MovingCase& c, std::ostream* os)
{
    *os << c.paths << " paths, mode " << c.mode << ", strength " << c.strength;
}

fixtures::GhostBracketOptions MovingOptions(int paths)
{
    fixtures::GhostBracketOptions o;
    o.width = 960;
    o.height = 640;
    o.discs = {{3, 380.0, 420.0, 70.0}};
    if (paths == 2)
        o.discs.push_back({4, 560.0, 460.0, 70.0});
    return o;
}

class SeriesDeGhostMoving : public SeriesDeGhostNoise, public ::testing::WithParamInterface<MovingCase> {};

// The marks stay near the disc: at most twice the area it sweeps, none on
// the master, the disc's frames painted under it, and none at all on the same bracket without the disc.
TEST_P(SeriesDeGhostMoving, MarksStayNearTheMotion)
{
    const MovingCase& c = GetParam();
    const fixtures::GhostBracket b = fixtures::makeGhostBracket(MovingOptions(c.paths));
    const GhostSetting g = DeGhost(c.mode, c.strength);
    const GhostRun obj = RunGhostPipeline(b.exposures, b.width, b.height, g, raw);
    ASSERT_EQ(obj.master, 1);
    EXPECT_LE(double(MarkedArea(obj)), 2.0 * double(b.sweptArea()));
    const std::vector<int16_t>& master = obj.maps[size_t(obj.master)];
    EXPECT_TRUE(std::all_of(master.begin(), master.end(), [](int16_t v) { return v == 0; }));
    // The disc's frames are painted where the disc is. The colour method
    // codes nearly grey pixels uncertain in noisy frames, and the scene is
    // nearly grey: it finds no evidence of motion at all (and so changes
    // nothing; the static check covers it on a colourful scene too).
    for (const fixtures::GhostDisc& d : MovingOptions(c.paths).discs) {
        if (c.mode == 3)
            continue;
        const std::vector<int16_t>& map = obj.maps[size_t(d.frame)];
        bool painted = false;
        for (int y = int(d.y - d.radius); y < int(d.y + d.radius); ++y)
            for (int x = int(d.x - d.radius); x < int(d.x + d.radius); ++x)
                painted = painted || (std::hypot(x + 0.5 - d.x, y + 0.5 - d.y) < d.radius &&
                                      map[size_t(y) * size_t(obj.width) + size_t(x)] < 0);
        EXPECT_TRUE(painted) << "frame " << d.frame;
    }
    const GhostRun free = RunGhostPipeline(b.objectFree, b.width, b.height, g, raw);
    EXPECT_EQ(MarkedArea(free), 0u);
}

// Every local method and the global thresholds, at both strengths, with the
// disc in one and in two non-master frames.
std::vector<MovingCase> MovingCases()
{
    std::vector<MovingCase> cases;
    for (int paths : {1, 2})
        for (int mode : {0, 1, 2, 3, 4})
            for (float strength : {0.5f, 1.0f})
                cases.push_back({paths, mode, strength});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Cases, SeriesDeGhostMoving, ::testing::ValuesIn(MovingCases()));

class SeriesDeGhostInPath : public SeriesDeGhostNoise, public ::testing::WithParamInterface<MovingCase> {};

// Where the disc moved, the de-ghosted merge looks like the merge of the
// same bracket without the disc: on average at most 4/255 apart inside its
// paths. Outside them the maps' blur carries the marks on: at full strength
// the merges differ by at most 0.5/255 there, at half strength (a blur of
// about a quarter of the picture) by at most 1.5/255.
// The luminance method (0) finds the disc only where it crosses the brick
// texture, whose blocks' dabs reach over the flat wall half, where the master
// holds no structure to disagree with: at most 5/255 in the paths, 0.5/255
// outside them. The colour method (3) codes the nearly grey scene uncertain
// under noise and finds nothing: it must leave the ghost no stronger than
// the plain merge does, and change no more than 0.5/255 outside the paths.
TEST_P(SeriesDeGhostInPath, PathsLookLikeTheObjectFreeMerge)
{
    const MovingCase& c = GetParam();
    const fixtures::GhostBracket b = fixtures::makeGhostBracket(MovingOptions(c.paths));
    const WithAndWithout r = RunWithAndWithout(b, DeGhost(c.mode, c.strength));
    ASSERT_EQ(r.obj.width, b.width);
    if (c.mode == 0 || c.mode == 3) {
        const double ghost = RunWithAndWithout(b, GhostSetting{}).inPath;
        EXPECT_LE(r.inPath, c.mode == 0 ? 5.0 : ghost + 0.5);
        EXPECT_LE(r.outOfPath, 0.5);
        return;
    }
    EXPECT_LE(r.inPath, 4.0);
    EXPECT_LE(r.outOfPath, c.strength < 1.0f ? 1.5 : 0.5);
}

INSTANTIATE_TEST_SUITE_P(Cases, SeriesDeGhostInPath, ::testing::ValuesIn(MovingCases()));

class SeriesDeGhostColour : public SeriesDeGhostNoise, public ::testing::WithParamInterface<MovingCase> {};

// On its own kind of scene the colour method, like the colour-blind sums of
// method 1, the brightest channel (2) and the global thresholds, removes the
// disc: inside its paths the merge is on average at most 5/255 from the
// object-free merge, outside them at most 0.5/255 at full strength (1.5/255
// at half strength, whose blur is wider), the marks cover at most 1.8 times
// the swept area (the dabs stop at the texture the frame shows as the master
// does) and lie on the disc's frames, never on the master, and the
// object-free bracket gets none.
TEST_P(SeriesDeGhostColour, RemovesTheDiscNearItsPaths)
{
    const MovingCase& c = GetParam();
    const fixtures::GhostBracket b = fixtures::makeGhostBracket(ColourMovingOptions(c.paths));
    const WithAndWithout r = RunWithAndWithout(b, DeGhost(c.mode, c.strength));
    const GhostRun& obj = r.obj;
    const GhostRun& free = r.free;
    ASSERT_EQ(obj.master, 1);
    ASSERT_EQ(obj.width, b.width);
    EXPECT_LE(r.inPath, 5.0);
    EXPECT_LE(r.outOfPath, c.strength < 1.0f ? 1.5 : 0.5);
    EXPECT_LE(double(MarkedArea(obj)), 1.8 * double(b.sweptArea()));
    EXPECT_EQ(MarkedArea(free), 0u);
    const std::vector<int16_t>& master = obj.maps[size_t(obj.master)];
    EXPECT_TRUE(std::all_of(master.begin(), master.end(), [](int16_t v) { return v == 0; }));
    for (const fixtures::GhostDisc& d : ColourMovingOptions(c.paths).discs) {
        const std::vector<int16_t>& map = obj.maps[size_t(d.frame)];
        EXPECT_LT(map[size_t(d.y) * size_t(obj.width) + size_t(d.x)], 0) << "frame " << d.frame;
    }
}

std::vector<MovingCase> ColourCases()
{
    std::vector<MovingCase> cases;
    for (int paths : {1, 2})
        for (int mode : {1, 2, 3, 4})
            for (float strength : {0.5f, 1.0f})
                cases.push_back({paths, mode, strength});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Cases, SeriesDeGhostColour, ::testing::ValuesIn(ColourCases()));

// The brightest-channel method (2) and the global thresholds at half
// strength on the colourful scene, with the second disc's path apart from
// the first: the discs are removed within 5/255 in their paths, the merge
// stays within 1.5/255 outside them and at most twice the swept area is
// marked. The maps' wide blur at half strength does not thin the dabs where
// they painted, so overlapping paths, where both disc frames lose weight,
// are removed as well (within 5/255 too).
TEST_F(SeriesDeGhostNoise, PathsApartAreRemovedAtHalfStrength)
{
    fixtures::GhostBracketOptions apart = ColourMovingOptions(2);
    apart.discs[1].x = 750.0;
    const fixtures::GhostBracket overlapping = fixtures::makeGhostBracket(ColourMovingOptions(2));
    const fixtures::GhostBracket b = fixtures::makeGhostBracket(apart);
    for (int mode : {2, 4}) {
        const GhostSetting g = DeGhost(mode, 0.5f);
        const WithAndWithout r = RunWithAndWithout(b, g);
        ASSERT_EQ(r.obj.width, b.width);
        EXPECT_LE(r.inPath, 5.0) << mode;
        EXPECT_LE(r.outOfPath, 1.5) << mode;
        EXPECT_LE(double(MarkedArea(r.obj)), 2.0 * double(b.sweptArea())) << mode;
        EXPECT_LE(RunWithAndWithout(overlapping, g).inPath, 5.0) << mode;
    }
}

// The luminance method on a disc that lies half over the flat wall, where
// the master holds no structure and no block is found, half over the
// bricks, where it is found. Where the motion was seen, full strength
// removes more and the merge stays within 5/255 of the object-free merge at
// either strength. The wall holds no agreement with the master either, so
// the dabs of the bricks' blocks reach over it and lower the disc frame's
// weight there as well, more at full strength (deeper dabs) than at half
// strength (whose wide blur spreads them thin).
TEST_F(SeriesDeGhostNoise, StrongerSettingRemovesMoreWhereTheMotionWasSeen)
{
    const fixtures::GhostBracket b = fixtures::makeGhostBracket(MovingOptions(1));
    // The path's part over the bricks (seen) and over the flat wall (not seen).
    std::vector<uint8_t> seen(b.swept.size(), 0), unseen(b.swept.size(), 0);
    for (size_t i = 0; i < b.swept.size(); ++i)
        if (b.swept[i])
            (int(i % size_t(b.width)) >= int(0.4 * b.width) ? seen : unseen)[i] = 1;
    auto response = [](const std::vector<int16_t>& map, const std::vector<uint8_t>& part) {
        double sum = 0.0;
        size_t n = 0;
        for (size_t i = 0; i < part.size(); ++i)
            if (part[i]) {
                sum += MP_mwtemp_table[32768 + int(map[i])];
                ++n;
            }
        return n ? sum / double(n) : 0.0;
    };
    double seenResponse[2], unseenResponse[2];
    for (int k = 0; k < 2; ++k) {
        const GhostSetting g{true, k ? 1.0f : 0.5f, true, 0};
        const GhostRun obj = RunGhostPipeline(b.exposures, b.width, b.height, g, raw);
        const GhostRun free = RunGhostPipeline(b.objectFree, b.width, b.height, g, raw);
        ASSERT_EQ(obj.width, b.width);
        EXPECT_LE(fixtures::meanDifference(obj.merged, free.merged, seen, 1), 5.0) << k;
        seenResponse[k] = response(obj.maps[3], seen);
        unseenResponse[k] = response(obj.maps[3], unseen);
    }
    EXPECT_LT(seenResponse[1], seenResponse[0]);
    EXPECT_LT(unseenResponse[0], 0.0);
    EXPECT_LT(unseenResponse[1], unseenResponse[0]);
}

}  // namespace
