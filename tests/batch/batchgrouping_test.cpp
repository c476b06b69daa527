// Which series gets a decoded image, when a growing series redraws and which
// exposure the float fusion takes as reference.
#include <gtest/gtest.h>

#include <QSet>

#include <cmath>
#include <limits>

#include "batchgrouping.h"
#include "batchscan.h"

using namespace BatchGrouping;

namespace {

// Checks the rules that place an image in a series and treat the series afterwards.
// ReplayFixedGrouping drives fixed grouping end to end: BatchScan supplies waves of file indexes,
// PickFixedSeries names a slot, and a negative answer opens a new one. Automatic grouping runs
// from a table whose callback hands out congruence values and records which entries were asked.
// Slots are plain values, so nothing here decodes an image.
const QSize kLandscape(600, 400);
const QSize kPortrait(400, 600);

// Sets two fields and leaves the rest at their defaults; the picks below rely on a fresh slot
// counting as present.
SSeriesSlot Slot(int exposures, QSize size = kLandscape)
{
    SSeriesSlot entry;
    entry.exposures = exposures;
    entry.fullSize = size;
    return entry;
}

// The lower bound 0.01 belongs to the range, the upper bound 0.95 does not. NaN must be left out
// too, although any ordering comparison with it is false.
TEST(GroupingLuminance, DarkAndBrightImagesAreLeftOut)
{
    struct {
        float luminance;
        bool grouped;
    } const cases[] = {{0.0099f, false}, {0.01f, true},  {0.5f, true},
                       {0.9499f, true},  {0.95f, false}, {std::numeric_limits<float>::quiet_NaN(), false}};
    for (const auto& c : cases)
        EXPECT_EQ(IsGroupableLuminance(c.luminance), c.grouped) << c.luminance;
}

// The values fit a plateau of 0.5 between 0.2 and 0.8, with the threshold dropping outside it by
// the distance to the nearer bound. 0.1 lies 0.1 below 0.2 and gives 0.4; 0.9499 lies 0.1499 above
// 0.8 and gives 0.3501.
TEST(GroupingLuminance, ThresholdFallsTowardsBothEnds)
{
    struct {
        float luminance;
        float threshold;
    } const cases[] = {{0.01f, 0.31f}, {0.1f, 0.4f}, {0.2f, 0.5f}, {0.5f, 0.5f},
                       {0.8f, 0.5f},   {0.9f, 0.4f}, {0.9499f, 0.3501f}};
    for (const auto& c : cases)
        EXPECT_NEAR(CongruenceThreshold(c.luminance), c.threshold, 1e-6f) << c.luminance;
}

// Replays a fixed grouping over a list of images, wave by wave as the scan
// starts its load threads; `fails` marks files that do not decode.
QVector<QVector<int>> ReplayFixedGrouping(int files, int perSeries, const QSet<int>& fails,
                                          const QVector<QSize>& sizes = {})
{
    QVector<SSeriesSlot> seriesSlots;
    QVector<QVector<int>> members;
    QVector<BatchScan::ELoadState> states(files, BatchScan::ELoadState::Waiting);
    for (;;) {
        // With a positive perSeries the wave has at most that many files; the processor count 8
        // would matter only for a grouping number of 0.
        const QVector<int> wave = BatchScan::StartWave(states, BatchScan::WaveLimit(perSeries, 8));
        if (wave.isEmpty())
            break;
        for (int file : wave) {
            // Set before the failure check, so a file that does not decode also gives up its place
            // in the wave and the loop can reach an empty wave.
            states[file] = BatchScan::ELoadState::Finished;
            if (fails.contains(file))
                continue;
            const QSize size = sizes.isEmpty() ? kLandscape : sizes[file];
            int target = PickFixedSeries(seriesSlots, perSeries, size);
            // The new slot starts at 0 exposures because the increment below counts this file as
            // well.
            if (target < 0) {
                seriesSlots << Slot(0, size);
                members << QVector<int>{};
                target = seriesSlots.size() - 1;
            }
            ++seriesSlots[target].exposures;
            members[target] << file;
        }
    }
    return members;
}

TEST(GroupingFixed, ThreeOfSevenGiveThreeThreeOne)
{
    EXPECT_EQ(ReplayFixedGrouping(7, 3, {}), (QVector<QVector<int>>{{0, 1, 2}, {3, 4, 5}, {6}}));
}

// Files 0 and 2 leave the first series one short after wave 0, 1, 2, so file 3 from the next wave
// fills it. Files 4 and 5 open the second series and 6 completes it: a failure shifts later files
// forward instead of leaving a gap.
TEST(GroupingFixed, SecondFileFailingGivesThreeThree)
{
    EXPECT_EQ(ReplayFixedGrouping(7, 3, {1}), (QVector<QVector<int>>{{0, 2, 3}, {4, 5, 6}}));
}

TEST(GroupingFixed, TwoOfThreeInListOrder)
{
    EXPECT_EQ(ReplayFixedGrouping(3, 2, {}), (QVector<QVector<int>>{{0, 1}, {2}}));
}

// File 1 has another size and opens series 1. File 2 then skips that newer series and fills series
// 0, which leaves file 3 to open series 2.
TEST(GroupingFixed, PortraitStartsItsOwnSeriesAndLandscapeStillFillsTheEarlierOne)
{
    const QVector<QSize> sizes{kLandscape, kPortrait, kLandscape, kLandscape};
    EXPECT_EQ(ReplayFixedGrouping(4, 2, {}, sizes), (QVector<QVector<int>>{{0, 2}, {1}, {3}}));
}

// Slot 2 is full at 3 exposures, so the search from the end settles on 1, then on 0 once 1 is
// removed. A size without a match and an empty list both give -1.
TEST(GroupingFixed, NewestCandidateFirstAndRemovedSlotsSkipped)
{
    QVector<SSeriesSlot> seriesSlots{Slot(1), Slot(1), Slot(3)};
    EXPECT_EQ(PickFixedSeries(seriesSlots, 3, kLandscape), 1);
    seriesSlots[1].present = false;
    EXPECT_EQ(PickFixedSeries(seriesSlots, 3, kLandscape), 0);
    EXPECT_EQ(PickFixedSeries(seriesSlots, 3, kPortrait), -1);
    EXPECT_EQ(PickFixedSeries({}, 3, kLandscape), -1);
}

struct SAutomaticCase {
    const char* name;
    float luminance;
    QVector<float> matches;  // per entry; negative: entry removed; >= 100: entry full
    int expected;
    int askedMin;            // lowest entry index whose congruence may be asked
};

class GroupingAutomaticTable : public ::testing::TestWithParam<SAutomaticCase> {};

TEST_P(GroupingAutomaticTable, PicksTheSeries)
{
    const SAutomaticCase& c = GetParam();
    QVector<SSeriesSlot> seriesSlots;
    for (float m : c.matches) {
        // Turns the coded match value into slot state: 100 or more makes a full entry, a negative
        // value an absent one. The index stays the same as in matches, which the callback below
        // depends on.
        SSeriesSlot entry = Slot(m >= 100.0f ? kMaxExposures : 3);
        entry.present = m >= 0.0f;
        seriesSlots << entry;
    }
    QVector<int> asked;
    // The callback notes each index it is asked for, so the test can check the search path as well
    // as the result.
    const int picked = PickAutomaticSeries(seriesSlots, c.luminance, [&](int i) {
        asked << i;
        return c.matches[i];
    });
    EXPECT_EQ(picked, c.expected) << c.name;
    for (int i : asked) {
        EXPECT_GE(i, c.askedMin) << c.name;
        // Removed and full entries have to be skipped before their congruence is requested, not
        // merely rejected afterwards.
        EXPECT_TRUE(seriesSlots[i].present && seriesSlots[i].exposures < kMaxExposures) << c.name;
    }
}

// The search runs from the highest index down and stops at a match of 0.99, so in the second case
// entry 0 with 1.0 is not asked. Otherwise the best value strictly above the threshold wins. Test
// names use the index because the case names contain spaces, which GoogleTest does not accept
// there.
INSTANTIATE_TEST_SUITE_P(
    Cases, GroupingAutomaticTable,
    ::testing::Values(SAutomaticCase{"no series", 0.5f, {}, -1, 0},
                      SAutomaticCase{"0.99 at once before a better lower one", 0.5f, {1.0f, 0.99f}, 1, 1},
                      SAutomaticCase{"equal to the threshold is not enough", 0.5f, {0.5f}, -1, 0},
                      SAutomaticCase{"just above the threshold", 0.5f, {0.5001f}, 0, 0},
                      SAutomaticCase{"lower threshold for dark images", 0.1f, {0.45f}, 0, 0},
                      SAutomaticCase{"tie goes to the higher index", 0.5f, {0.7f, 0.7f}, 1, 0},
                      SAutomaticCase{"best of several", 0.5f, {0.8f, 0.6f, 0.7f}, 0, 0},
                      SAutomaticCase{"full series never offered", 0.5f, {0.6f, 100.0f}, 0, 0},
                      SAutomaticCase{"removed entry skipped", 0.5f, {0.6f, -1.0f}, 0, 0},
                      SAutomaticCase{"nothing above the threshold", 0.9f, {0.3f, 0.4f}, -1, 0}),
    [](const ::testing::TestParamInfo<SAutomaticCase>& info) { return "case" + std::to_string(info.index); });

// Between 10 and 15 a redraw falls on multiples of 3. Passing true as the second argument redraws
// at every count, whatever the step.
TEST(GroupingThrottle, GrowingFromTenToFifteenRedrawsAtTwelveAndFifteen)
{
    QVector<int> redrawn;
    for (int n = 10; n <= 15; ++n) {
        if (IsFullRefresh(n, false))
            redrawn << n;
    }
    EXPECT_EQ(redrawn, (QVector<int>{12, 15}));
    for (int n = 10; n <= 15; ++n)
        EXPECT_TRUE(IsFullRefresh(n, true)) << n;
}

// The step widens as the series grows: every count up to 9, then multiples of 3 up to 15, of 4
// from 16 to 24, and of 5 from 25 on.
TEST(GroupingThrottle, StepsOfTheWholeRange)
{
    QVector<int> redrawn;
    for (int n = 0; n <= kMaxExposures; ++n) {
        if (IsFullRefresh(n, false))
            redrawn << n;
    }
    EXPECT_EQ(redrawn, (QVector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 15, 16, 20, 24, 25, 30}));
}

// A master wins even at 0.9. Without one, the last dark slot is taken, here 0.3 at index 1. A
// first value of 0.5 no longer counts as dark, so the middle slot size / 2 is used: 2 of four, 1
// of three, 0 of one.
TEST(GroupingReference, MasterThenLastDarkThenMiddleSlot)
{
    const auto lums = [](std::initializer_list<float> values, int master = -1) {
        QVector<SReferenceCandidate> active;
        for (float v : values) {
            SReferenceCandidate c;
            c.averageLuminance = v;
            // The size before the append is the index of this candidate; the default master of -1
            // matches none.
            c.master = active.size() == master;
            active << c;
        }
        return active;
    };
    EXPECT_EQ(ChooseReferenceSlot(lums({0.1f, 0.3f, 0.6f, 0.9f})), 1);
    EXPECT_EQ(ChooseReferenceSlot(lums({0.1f, 0.3f, 0.6f, 0.9f}, 3)), 3);
    EXPECT_EQ(ChooseReferenceSlot(lums({0.5f, 0.6f, 0.7f, 0.9f})), 2);
    EXPECT_EQ(ChooseReferenceSlot(lums({0.5f, 0.6f, 0.7f})), 1);
    EXPECT_EQ(ChooseReferenceSlot(lums({0.8f})), 0);
    EXPECT_EQ(ChooseReferenceSlot({}), -1);
}

}  // namespace
