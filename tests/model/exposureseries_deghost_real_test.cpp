// De-ghosting on brackets photographed from real HDR scenes (-4 ... +4 EV,
// 8-bit with shot and read noise): a piece of the scene's own texture moves
// between the -4, 0 and +4 EV frames, over clipped, mid-tone and dark parts,
// while the master stays object-free. The ideal is the plain merge of the
// same bracket without the object (the same noise).
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <ostream>
#include <string>

#include "EngineFixture.h"
#include "GhostPipeline.h"

using namespace seriestest;
using namespace ghosttest;

namespace {

const char* const kScenes[] = {"courtyard", "forest", "sunset"};

// The merges the figures are taken with: the discrete fusion, and the
// program's defaults (the metric-weighted fusion, the weighed black and
// white point, luminance weights from the master).
enum class Merge { Discrete, Defaults };

struct RealCase {
    const char* scene;
    int mode;  // 0..3: local method, 4: global thresholds
    float strength;
    Merge merge;
};
void PrintTo(const RealCase& c, std::ostream* os)
{
    *os << c.scene << ", mode " << c.mode << ", strength " << c.strength
        << (c.merge == Merge::Defaults ? ", default merge" : ", discrete fusion");
}

class SeriesDeGhostReal : public SeriesTest, public ::testing::WithParamInterface<RealCase> {
protected:
    void SetUp() override
    {
        SeriesTest::SetUp();
        MP_UI_SetPreviewSize(1.0f);
        luminanceAuto = StoreSettings().m_bLuminanceAuto;
    }
    void TearDown() override
    {
        StoreSettings().m_bLuminanceAuto = luminanceAuto;
        SeriesTest::TearDown();
    }
    void Use(Merge merge)
    {
        const bool defaults = merge == Merge::Defaults;
        const ISeriesOperatorDockService program;
        dock.fusion = defaults ? program.FusionIndex() : 0;
        dock.metric = defaults ? program.FusionMetricIndex() : 0;
        dock.weighedBW = defaults && program.WeighedBlackWhitePoint();
        StoreSettings().m_bLuminanceAuto = defaults;
    }
    // A scene's bracket with its plain merges, made once for all cases.
    struct SceneRuns {
        fixtures::GhostBracket bracket;
        GhostRun plain, plainFree;
        fixtures::GhostFigures plainFigures;
    };
    const SceneRuns& Scene(const char* name, Merge merge = Merge::Discrete)
    {
        Use(merge);
        static std::map<std::pair<std::string, Merge>, SceneRuns> cache;
        auto it = cache.find({name, merge});
        if (it != cache.end())
            return it->second;
        fixtures::RealGhostOptions o;
        o.scene = name;
        SceneRuns s;
        s.bracket = fixtures::makeRealGhostBracket(o);
        if (s.bracket.error.empty()) {
            const fixtures::GhostBracket& b = s.bracket;
            s.plain = RunGhostPipeline(b.exposures, b.width, b.height, GhostSetting{}, raw);
            s.plainFree = RunGhostPipeline(b.objectFree, b.width, b.height, GhostSetting{}, raw);
            s.plainFigures = fixtures::ghostFigures(b, s.plain.merged, s.plainFree.merged, s.plain.maps);
        }
        return cache.emplace(std::make_pair(std::string(name), merge), std::move(s)).first->second;
    }
    bool luminanceAuto = true;
    static GhostSetting DeGhost(int mode, float strength) { return GhostSetting{true, strength, mode < 4, mode % 4}; }
};

std::vector<RealCase> RealCases()
{
    std::vector<RealCase> cases;
    for (Merge merge : {Merge::Discrete, Merge::Defaults})
        for (const char* scene : kScenes)
            for (int mode : {0, 1, 2, 3, 4})
                for (float strength : {0.5f, 1.0f})
                    cases.push_back({scene, mode, strength, merge});
    return cases;
}

// Every setting changes at most 2 % of the frame outside the object's path
// by more than 10/255. The settings a user relies on (the default method at
// both strengths, the luminance and the colour-blind sum methods at half
// strength) leave at most half of the plain merge's ghost in the path and
// change at most 1 % of the rest of the frame, and at each of the object's
// places the merge is no worse than the plain merge: where the darkest frame
// showed it over the brightest part, in the middle one, and where the
// brightest frame showed it over the darkest part. There the brightest
// frame carries a good share of the merge's brightness, and the balance
// after the merge gives the weight its marks removed back with the master's
// picture as that frame shows it.
TEST_P(SeriesDeGhostReal, RemovesTheObjectAndLeavesTheRestAlone)
{
    const RealCase& c = GetParam();
    const SceneRuns& s = Scene(c.scene, c.merge);
    ASSERT_TRUE(s.bracket.error.empty()) << s.bracket.error;
    const fixtures::GhostBracket& b = s.bracket;
    ASSERT_EQ(s.plain.width, b.width);
    ASSERT_EQ(b.placeFrame.size(), 3u);
    // The master is object-free.
    for (int f : b.placeFrame)
        ASSERT_NE(f, s.plain.master);
    const GhostRun run = RunGhostPipeline(b.exposures, b.width, b.height, DeGhost(c.mode, c.strength), raw);
    ASSERT_EQ(run.width, b.width);
    const fixtures::GhostFigures f = fixtures::ghostFigures(b, run.merged, s.plainFree.merged, run.maps);
    const fixtures::GhostFigures& p = s.plainFigures;
    EXPECT_LE(f.outChanged, 0.02);
    const bool relied = c.mode == 2 || ((c.mode == 0 || c.mode == 1) && c.strength < 1.0f);
    if (!relied)
        return;
    EXPECT_LE(f.inPath, 0.5 * p.inPath);
    EXPECT_LE(f.outChanged, 0.01);
    EXPECT_LE(f.atPlace[0], p.atPlace[0]);
    EXPECT_LE(f.atPlace[1], p.atPlace[1]);
    EXPECT_LE(f.atPlace[2], p.atPlace[2]);
}

INSTANTIATE_TEST_SUITE_P(Cases, SeriesDeGhostReal, ::testing::ValuesIn(RealCases()));

class SeriesDeGhostRealStatic : public SeriesDeGhostReal {};

// The object-free bracket: de-ghosting changes fewer than 1 % of the pixels
// by more than 10/255 against the plain merge.
TEST_P(SeriesDeGhostRealStatic, NoiseAloneLeavesTheMergeAlone)
{
    const RealCase& c = GetParam();
    const SceneRuns& s = Scene(c.scene, c.merge);
    ASSERT_TRUE(s.bracket.error.empty()) << s.bracket.error;
    const fixtures::GhostBracket& b = s.bracket;
    const GhostRun run = RunGhostPipeline(b.objectFree, b.width, b.height, DeGhost(c.mode, c.strength), raw);
    ASSERT_EQ(run.width, b.width);
    const double changed = fixtures::changedFraction(s.plainFree.merged, run.merged, 10);
    EXPECT_LT(changed, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Cases, SeriesDeGhostRealStatic, ::testing::ValuesIn(RealCases()));

class SeriesDeGhostRealThreads : public SeriesDeGhostReal {};

// A real scene's moving object gives the same marks and the same merge on
// one thread and on eight, with the brightness evidence (the default local
// method and the global thresholds) and with the colour method's finest
// blocks, which are judged by the regions around them; with either fusion.
// The default merge's automatic luminance weights are left out: they are
// taken from every fourth pixel without multithreading and summed in floats
// per thread's band with it, so that merges differ in their last bits
// between thread counts without de-ghosting as well.
TEST_F(SeriesDeGhostRealThreads, SameResultOnOneAndEightThreads)
{
    const int multithreading = MP_UI_GetUseMultithreadingMode();
    for (Merge merge : {Merge::Discrete, Merge::Defaults})
        for (int mode : {2, 3, 4}) {
            const SceneRuns& s = Scene("forest", merge);
            StoreSettings().m_bLuminanceAuto = false;
            ASSERT_TRUE(s.bracket.error.empty()) << s.bracket.error;
            const fixtures::GhostBracket& b = s.bracket;
            std::vector<GhostRun> runs;
            for (int threads : {1, 8}) {
                ThreadCountScope scope(threads);
                MP_UI_SetUseMultithreadingMode(threads > 1 ? 1 : 0);
                runs.push_back(RunGhostPipeline(b.exposures, b.width, b.height, DeGhost(mode, 1.0f), raw));
            }
            MP_UI_SetUseMultithreadingMode(multithreading);
            const char* name = merge == Merge::Defaults ? "default merge" : "discrete fusion";
            ASSERT_EQ(runs[0].width, b.width) << mode << ", " << name;
            EXPECT_TRUE(runs[0].merged == runs[1].merged) << mode << ", " << name;
            EXPECT_TRUE(runs[0].maps == runs[1].maps) << mode << ", " << name;
            EXPECT_GT(MarkedArea(runs[0]), 0u) << mode << ", " << name;
        }
}

}  // namespace
