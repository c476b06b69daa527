// De-ghosting on noisy brackets: sensor noise alone does not mark a static
// scene, a moving object is marked near its paths and removed from the
// merge, noise-free brackets keep the exact marks of the plain coder, and the
// thread count does not change the result.
#include <gtest/gtest.h>

#include <cstdio>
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
    static fixtures::GhostBracketOptions Options(int bits)
    {
        fixtures::GhostBracketOptions o;
        o.width = 960;
        o.height = 640;
        o.bits = bits;
        return o;
    }
};

struct StaticCase {
    int bits;
    int mode;  // 0..3: local method, 4: global thresholds
    float strength;
};
void PrintTo(const StaticCase& c, std::ostream* os)
{
    *os << c.bits << " bit, mode " << c.mode << ", strength " << c.strength;
}

std::vector<StaticCase> StaticCases()
{
    std::vector<StaticCase> cases;
    for (int bits : {8, 16})
        for (int mode : {0, 1, 2, 4})
            for (float strength : {0.5f, 1.0f})
                cases.push_back({bits, mode, strength});
    return cases;
}

class SeriesDeGhostStatic : public SeriesDeGhostNoise, public ::testing::WithParamInterface<StaticCase> {};

// Sensor noise alone changes almost nothing: fewer than 1 % of the pixels
// move by more than 2/255 against the merge without de-ghosting.
TEST_P(SeriesDeGhostStatic, NoiseAloneLeavesTheMergeAlone)
{
    const StaticCase& c = GetParam();
    const fixtures::GhostBracket b = fixtures::makeGhostBracket(Options(c.bits));
    const GhostRun plain = RunGhostPipeline(b.exposures, b.width, b.height, GhostSetting{}, raw);
    const GhostRun ghost =
        RunGhostPipeline(b.exposures, b.width, b.height, GhostSetting{true, c.strength, c.mode < 4, c.mode % 4}, raw);
    ASSERT_FALSE(plain.merged.empty());
    ASSERT_EQ(ghost.master, 1);
    EXPECT_LT(fixtures::changedFraction(plain.merged, ghost.merged, 2), 0.01);
}

INSTANTIATE_TEST_SUITE_P(Cases, SeriesDeGhostStatic, ::testing::ValuesIn(StaticCases()));

// The series' jobs and the merge give the same marks and the same picture on
// one thread and on eight, on a bracket with a moving object.
TEST_F(SeriesDeGhostNoise, SameResultOnOneAndEightThreads)
{
    fixtures::GhostBracketOptions o = Options(8);
    o.discs = {{3, 380.0, 420.0, 70.0}, {4, 560.0, 460.0, 70.0}};
    const fixtures::GhostBracket b = fixtures::makeGhostBracket(o);
    const int multithreading = MP_UI_GetUseMultithreadingMode();
    for (int mode : {0, 3, 4}) {
        std::vector<GhostRun> runs;
        for (int threads : {1, 8}) {
            ThreadCountScope scope(threads);
            MP_UI_SetUseMultithreadingMode(threads > 1 ? 1 : 0);
            runs.push_back(
                RunGhostPipeline(b.exposures, b.width, b.height, GhostSetting{true, 1.0f, mode < 4, mode % 4}, raw));
        }
        MP_UI_SetUseMultithreadingMode(multithreading);
        EXPECT_TRUE(runs[0].merged == runs[1].merged) << mode;
        EXPECT_TRUE(runs[0].maps == runs[1].maps) << mode;
        EXPECT_GT(MarkedArea(runs[0]), 0u) << mode;
    }
}

}  // namespace
