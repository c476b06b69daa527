// The effect frame: band cut, stripes and progress, the full/reduced choice,
// the 16-bit round trip, the mask table, the merge of composites, the checked
// allocation and the Indian Summer colour map.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "PrintFields.h"
#include "EngineFixture.h"
#include "core/MP_calccl.h"
#include "effects/frame/MP_effect_frame.h"

namespace {

using Image = std::vector<uint16_t>;
using Band = std::pair<int, int>;

std::mutex s_bandMutex;
std::vector<Band> s_bands;

// Runs on the pass's threads, possibly several at once, hence the lock. The end row is not part of
// the band.
void recordBand(TaskFuncParams tp)
{
    std::lock_guard<std::mutex> lock(s_bandMutex);
    s_bands.emplace_back(tp.first, tp.end);
}

std::vector<float> s_messages;
// Appends without a lock, so it relies on progress messages arriving one at a time.
void recordMessage(int, float progress) { s_messages.push_back(progress); }

// Puts the global progress range, message handler and allocation limit into a known state for each
// test and undoes the handler and the limit afterwards. Derived fixtures inherit this, so their
// cases start with empty band and message lists.
class EffectFrame : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // One test lowers the limit to 1000; without this saved value later tests would have their
        // allocations refused.
        savedLimit = MP_GetAllocationLimit();
        s_bands.clear();
        s_messages.clear();
        C_SetMessageHandler(recordMessage);
        _category = 3;
        // A finished share f is reported as f * 0.5 + 0.25, so messages run from above 0.25 up to
        // 0.75. Neither number is neutral, so a pass that ignored one of them would show.
        _progressstart = 0.25f;
        _progressdelta = 0.5f;
    }
    void TearDown() override
    {
        // The handler points into this file and is detached before the engine is torn down, so
        // teardown cannot add messages.
        C_SetMessageHandler(nullptr);
        MP_SetAllocationLimit(savedLimit);
        MP_geometryFreeBuffers();
        EngineTest::TearDown();
    }
    uint64_t savedLimit = 0;
    static std::vector<Band> sortedBands()
    {
        std::vector<Band> b = s_bands;
        std::sort(b.begin(), b.end());
        return b;
    }
};

// Eight bands over three rows would leave five of them empty. The main pass drops those, unlike
// the group pass tested further down.
TEST_F(EffectFrame, FewerRowsThanBandsQueueOnlyNonEmptyBands)
{
    ThreadCountScope threads(8);
    MP_Params p = fixtures::neutralParams(4, 3);
    MP_EffectMainPass(recordBand, nullptr, &p, 3, 8);
    EXPECT_EQ(sortedBands(), (std::vector<Band>{{0, 1}, {1, 2}, {2, 3}}));
}

// A reportEvery of 0 turns messages off; otherwise stripes 0, reportEvery, 2 * reportEvery and so
// on report.
struct StripeCase {
    int threads;
    int height;
    int reportEvery;
    std::vector<int> reportedStripes;  // stripes after which a message comes
};
void PrintTo(const StripeCase& c, std::ostream* os)
{
    printFields(os, c.threads, c.height, c.reportEvery, c.reportedStripes);
}

class EffectStripes : public EffectFrame, public ::testing::WithParamInterface<StripeCase> {};

TEST_P(EffectStripes, ReportAfterTheNamedStripesOnly)
{
    const StripeCase& c = GetParam();
    ThreadCountScope threads(c.threads);
    MP_Params p = fixtures::neutralParams(2, c.height);
    MP_EffectMainPass(recordBand, nullptr, &p, c.height, c.reportEvery);
    // A stripe holds about 64 rows per thread, and there is at least one: 127 rows on 2 threads
    // give 127 / 128, truncated to 0 and raised to 1, while 1088 rows on 1 thread give 17.
    const int S = std::max(1, (int)((float)c.height / (float)(64 * c.threads)));
    // The bands cover every row once.
    std::vector<Band> b = sortedBands();
    int next = 0;
    // Each band must start where the previous one ended and hold at least one row, which rules out
    // gaps, overlaps and empty bands together.
    for (const Band& band : b) {
        EXPECT_EQ(band.first, next);
        EXPECT_GT(band.second, band.first);
        next = band.second;
    }
    EXPECT_EQ(next, c.height);
    ASSERT_EQ(s_messages.size(), c.reportedStripes.size());
    for (size_t i = 0; i < c.reportedStripes.size(); ++i) {
        const int k = c.reportedStripes[i];
        // The end of a stripe is the end of its last band. With 1088 rows on 1 thread stripe 8
        // ends at row 576, so its message is 576 / 1088 * 0.5 + 0.25, about 0.515.
        const int end = MP_BandGroupedEnd(k, S, c.threads, c.threads, c.height);
        EXPECT_FLOAT_EQ(s_messages[i], (float)end / (float)c.height * 0.5f + 0.25f) << k;
    }
}

// The last stripe reports only when its index is a multiple of reportEvery. With 20 stripes and
// every fourth reporting, the final message follows stripe 16 and stops at 17 / 20 of the range,
// 0.675.
INSTANTIATE_TEST_SUITE_P(Frame, EffectStripes,
                         ::testing::Values(StripeCase{8, 100, 8, {0}},           // under 64 n rows: one message
                                           StripeCase{2, 127, 8, {0}},
                                           StripeCase{1, 64 * 17, 8, {0, 8, 16}},  // S = 17
                                           StripeCase{2, 128 * 20, 4, {0, 4, 8, 12, 16}},
                                           StripeCase{3, 64 * 3 * 5, 1, {0, 1, 2, 3, 4}},
                                           StripeCase{2, 500, 0, {}}));

// The pipelined pass cuts and reports like the striped one; a message comes
// only once every row of its stripe is done, and under a pending cancel no
// band does anything while the messages still come.
std::atomic<int> s_rowsDone{0};
// Entry i belongs to s_messages[i]; the two lists are filled together and must be cleared
// together.
std::vector<int> s_rowsAtMessage;
// The rows are added once the band is recorded, so the counter never runs ahead of the list. It is
// atomic because bands finish on different threads.
void countRows(TaskFuncParams tp)
{
    recordBand(tp);
    s_rowsDone += tp.end - tp.first;
}
void recordRowsAtMessage(int, float progress)
{
    s_messages.push_back(progress);
    s_rowsAtMessage.push_back(s_rowsDone.load());
}

class EffectPipelined : public EffectFrame, public ::testing::WithParamInterface<std::tuple<StripeCase, bool>> {};

TEST_P(EffectPipelined, SameBandsAndMessagesAsTheStripedPass)
{
    const StripeCase& c = std::get<0>(GetParam());
    const bool cancel = std::get<1>(GetParam());
    ThreadCountScope threads(c.threads);
    MP_Params p = fixtures::neutralParams(2, c.height);
    // The request is global and stays set through both passes, so they are compared under the same
    // condition. It is withdrawn before the checks to keep it from leaking into later tests.
    MP_UI_SetIsCalculatingCancelRequest(cancel ? 1 : 0);
    MP_EffectMainPass(recordBand, nullptr, &p, c.height, c.reportEvery);
    // The striped pass runs first and serves as the reference. Its results are copied out because
    // both passes record into the same lists, which are then emptied.
    const std::vector<Band> striped = sortedBands();
    const std::vector<float> stripedMessages = s_messages;
    s_bands.clear();
    s_messages.clear();
    s_rowsDone = 0;
    s_rowsAtMessage.clear();
    // This handler also stores the progress, so the message lists stay comparable; the row count
    // is needed for the second pass alone.
    C_SetMessageHandler(recordRowsAtMessage);
    MP_EffectPipelinedPass(countRows, nullptr, &p, c.height, c.reportEvery);
    MP_UI_SetIsCalculatingCancelRequest(0);
    EXPECT_EQ(sortedBands(), striped);
    EXPECT_EQ(s_messages, stripedMessages);
    EXPECT_EQ(s_messages.size(), c.reportedStripes.size());
    if (cancel) {
        EXPECT_TRUE(s_bands.empty());
        return;
    }
    EXPECT_EQ(s_rowsDone.load(), c.height);
    // Rows of later stripes may already be finished when a message comes, so the count may exceed
    // the reported share but not fall short of it. The 1e-6 absorbs float rounding.
    for (size_t i = 0; i < s_messages.size(); ++i)
        EXPECT_GE((float)s_rowsAtMessage[i] / (float)c.height * 0.5f + 0.25f, s_messages[i] - 1e-6f) << i;
}

INSTANTIATE_TEST_SUITE_P(Frame, EffectPipelined,
                         ::testing::Combine(::testing::Values(StripeCase{8, 100, 8, {0}}, StripeCase{2, 127, 8, {0}},
                                                              StripeCase{1, 64 * 17, 8, {0, 8, 16}},
                                                              StripeCase{2, 128 * 20, 4, {0, 4, 8, 12, 16}},
                                                              StripeCase{3, 64 * 3 * 5, 1, {0, 1, 2, 3, 4}},
                                                              StripeCase{8, 4000, 4, {0, 4}},
                                                              StripeCase{2, 500, 0, {}}),
                                            ::testing::Bool()));

// The offset decides the relation of the two pictures: a whole picture's length sets them side by
// side, less makes them overlap, and 0 makes them the same memory.
struct CopyCase {
    const char* name;
    int threads;
    int height;
    int offset;  // where the destination starts, in values from the scratch picture's start
    bool cancel;
    bool copied;
};

class EffectCopy : public EffectFrame, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(EffectCopy, WholeOrNotAtAll)
{
    const CopyCase& c = GetParam();
    ThreadCountScope threads(c.threads);
    const int w = 17;
    const size_t values = (size_t)w * (size_t)c.height * 3;
    // One block that holds both pictures, so overlapping ones can be had.
    const size_t room = values * 3;
    Image block(room);
    // Neighbouring values differ widely, so a copy that lands a few values off does not pass by
    // chance.
    for (size_t i = 0; i < room; ++i)
        block[i] = (uint16_t)(i * 2654435761u >> 7);
    const size_t scratchAt = values;
    // The offset can be negative, so the sum is formed in signed arithmetic before it becomes an
    // index.
    const size_t destAt = (size_t)((int64_t)scratchAt + c.offset);
    // An overlapping copy overwrites part of its own source, so the expected values have to be
    // saved beforehand.
    const Image scratch(block.begin() + (int64_t)scratchAt, block.begin() + (int64_t)(scratchAt + values));
    const Image before = block;
    MP_UI_SetIsCalculatingCancelRequest(c.cancel ? 1 : 0);
    const bool copied = MP_EffectCopyResult(block.data() + destAt, block.data() + scratchAt, w, c.height);
    MP_UI_SetIsCalculatingCancelRequest(0);
    EXPECT_EQ(copied, c.copied);
    // A refused copy must leave the whole block as it was; a partly written destination would fail
    // here.
    if (!c.copied) {
        EXPECT_EQ(block, before);
        return;
    }
    EXPECT_TRUE(std::equal(scratch.begin(), scratch.end(), block.begin() + (int64_t)destAt));
    // Checks both sides of the destination, including whatever part of the scratch picture the
    // copy did not cover.
    for (size_t i = 0; i < room; ++i) {
        if (i < destAt || i >= destAt + values) {
            ASSERT_EQ(block[i], before[i]) << "outside the destination at " << i;
        }
    }
}

// A row is 17 * 3 = 51 values, so the overlapping cases are shifted by five rows and two values,
// off any row boundary. Fifteen rows on 8 threads fall one short of two rows per band. Copying a
// picture onto itself reports false, as does a pending cancel.
const CopyCase kCopyCases[] = {
    {"apart_in_bands", 8, 40, (int)(17 * 40 * 3), false, true},
    {"apart_before_in_bands", 3, 40, -(int)(17 * 40 * 3), false, true},
    {"apart_one_thread", 1, 40, (int)(17 * 40 * 3), false, true},
    {"apart_fewer_rows_than_two_per_band", 8, 15, (int)(17 * 15 * 3), false, true},
    {"overlap_forward", 8, 40, 51 * 5 + 2, false, true},
    {"overlap_backward", 8, 40, -(51 * 5 + 2), false, true},
    {"same_block", 8, 40, 0, false, false},
    {"cancel_pending", 8, 40, (int)(17 * 40 * 3), true, false},
};
INSTANTIATE_TEST_SUITE_P(Frame, EffectCopy, ::testing::ValuesIn(kCopyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// 100 rows are fewer than 64 * 8 = 512, so there is a single stripe. It ends at the last row, and
// its message is 1 * 0.5 + 0.25.
TEST_F(EffectFrame, UnderSixtyFourRowsPerBandOneMessageReportsTheWholeShare)
{
    ThreadCountScope threads(8);
    MP_Params p = fixtures::neutralParams(2, 100);
    MP_EffectMainPass(recordBand, nullptr, &p, 100, 8);
    ASSERT_EQ(s_messages.size(), 1u);
    EXPECT_FLOAT_EQ(s_messages[0], 0.75f);
}

// The ranges cover the 65536 possible 16-bit values, not picture rows, which is why no height is
// passed. The cuts are 65536 * i / 3, truncated.
TEST_F(EffectFrame, TablePassCutsTheEntriesIntoNRanges)
{
    ThreadCountScope threads(3);
    MP_Params p = fixtures::neutralParams(2, 2);
    MP_EffectTablePass(recordBand, nullptr, &p);
    EXPECT_EQ(sortedBands(), (std::vector<Band>{{0, 21845}, {21845, 43690}, {43690, 65536}}));
}

// Two rows on four threads still give four calls, so a band function run by this pass must cope
// with first equal to end. No progress is reported.
TEST_F(EffectFrame, GroupPassQueuesEveryBandAlsoEmptyOnes)
{
    ThreadCountScope threads(4);
    MP_Params p = fixtures::neutralParams(2, 2);
    MP_EffectGroupPass(recordBand, nullptr, &p, 2);
    EXPECT_EQ(s_bands.size(), 4u);
    EXPECT_TRUE(s_messages.empty());
}

// At most threads * perThread bands are made; fewer result when the work cannot be divided that
// finely.
struct CostCase {
    const char* name;
    int threads;
    int perThread;
    std::vector<int64_t> cost;
    std::vector<Band> bands;
};

class EffectCostPass : public EffectFrame, public ::testing::WithParamInterface<CostCase> {};

TEST_P(EffectCostPass, CutsAtEqualSharesOfTheWork)
{
    const CostCase& c = GetParam();
    ThreadCountScope threads(c.threads);
    MP_Params p = fixtures::neutralParams(2, 2);
    MP_EffectCostPass(recordBand, nullptr, &p, c.cost.data(), (int)c.cost.size(), c.perThread);
    EXPECT_EQ(sortedBands(), c.bands);
    EXPECT_TRUE(s_messages.empty());
}

// A cut falls after the row where the running cost reaches a share. For heavy_ends half of 10 is
// reached by row 0, so the first band ends at 1. In one_heavy_row the shares 2.5, 5 and 7.5 all
// fall inside row 2, which leaves one band. A negative cost counts as 0, and rows without any work
// are still handed out once.
const CostCase kCostCases[] = {
    {"even_rows", 2, 1, {1, 1, 1, 1}, {{0, 2}, {2, 4}}},
    {"no_work_one_band", 4, 2, {0, 0, 0, 0, 0}, {{0, 5}}},
    {"one_heavy_row_is_not_split", 2, 2, {0, 0, 10, 0, 0}, {{0, 5}}},
    {"heavy_ends", 2, 1, {5, 0, 0, 0, 5}, {{0, 1}, {1, 5}}},
    {"negative_counts_as_none", 2, 1, {-7, 2, 2, -1}, {{0, 2}, {2, 4}}},
    {"four_per_thread", 2, 2, {1, 1, 1, 1, 1, 1, 1, 1}, {{0, 2}, {2, 4}, {4, 6}, {6, 8}}},
    {"empty_picture", 4, 4, {}, {}},
};
INSTANTIATE_TEST_SUITE_P(Frame, EffectCostPass, ::testing::ValuesIn(kCostCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EffectFrame, CostPassCoversEveryRowOnceWithBalancedBands)
{
    ThreadCountScope threads(8);
    MP_Params p = fixtures::neutralParams(2, 2);
    std::vector<int64_t> cost(1000);
    // The seed is fixed, so each run produces the same costs and a failure can be repeated.
    uint32_t h = 12345u;
    int64_t total = 0, heaviest = 0;
    for (int64_t& c : cost) {
        h = h * 1664525u + 1013904223u;
        // About a quarter of the rows take the first branch, with costs from 0 to 1023. The uneven
        // mix is what makes an equal split by row count fail the bound below.
        c = (h >> 24) < 64 ? (int64_t)(h >> 20) : 1;  // a few heavy rows among light ones
        total += c;
        heaviest = std::max(heaviest, c);
    }
    MP_EffectCostPass(recordBand, nullptr, &p, cost.data(), (int)cost.size(), 4);
    const std::vector<Band> b = sortedBands();
    ASSERT_FALSE(b.empty());
    // 8 threads times 4 bands per thread; bands that would be empty are left out, so there may be
    // fewer.
    EXPECT_LE(b.size(), 32u);
    EXPECT_EQ(b.front().first, 0);
    EXPECT_EQ(b.back().second, 1000);
    for (size_t i = 0; i < b.size(); ++i) {
        EXPECT_LT(b[i].first, b[i].second);
        if (i > 0) {
            EXPECT_EQ(b[i].first, b[i - 1].second);
        }
        int64_t work = 0;
        for (int y = b[i].first; y < b[i].second; ++y)
            work += cost[(size_t)y];
        // Rows are not split, so a band can overshoot its equal share by at most the row that
        // crosses the boundary, and no row costs more than the heaviest.
        EXPECT_LE(work, total / 32 + heaviest) << "band " << i;
    }
}

// Here full means that the pass with blending is needed; false means that the reduced pass will
// do, at normal mode, full opacity and without geometry.
struct ChoiceCase {
    float mode;
    float opacity;
    bool geometrySet;
    bool full;
};
void PrintTo(const ChoiceCase& c, std::ostream* os) { printFields(os, c.mode, c.opacity, c.geometrySet, c.full); }

class EffectChoice : public EffectFrame, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(EffectChoice, FullOrReduced)
{
    const ChoiceCase& c = GetParam();
    MP_Params p = fixtures::neutralParams(8, 8);
    p.p[4][0] = c.mode;
    p.p[4][1] = c.opacity;
    if (c.geometrySet) {
        p.p[5][0] = 1.0f;
        p.p[5][3] = 0.5f;
    }
    // Has to precede the choice, which depends on what this call finds out about the geometry in
    // group 5. Mode and opacity are read from group 4.
    ASSERT_EQ(MP_calcPrepareGeometry(8, 8, 5, &p), 0);
    EXPECT_EQ(MP_EffectFullPassNeeded(&p, 4), c.full);
}

// The mode is cut to an integer, so 0.9 still counts as 0, and opacity is a percentage of which
// 100 or more needs no blending. Each of the last three rows changes one condition, showing that
// any one alone calls for the full pass.
INSTANTIATE_TEST_SUITE_P(Frame, EffectChoice,
                         ::testing::Values(ChoiceCase{0.0f, 100.0f, false, false},
                                           ChoiceCase{0.9f, 100.0f, false, false},   // truncated to normal
                                           ChoiceCase{0.0f, 120.0f, false, false},   // above 100 % is full
                                           ChoiceCase{0.9f, 120.0f, false, false},
                                           ChoiceCase{1.0f, 100.0f, false, true},
                                           ChoiceCase{0.0f, 99.0f, false, true},
                                           ChoiceCase{0.0f, 100.0f, true, true}));

// Loading scales by about 1 / 65535 and storing truncates, so a product that rounds to just below
// v comes back as v - 1. The exact count pins this arithmetic: a store that rounded to nearest
// would lower nothing and change output pixels.
TEST_F(EffectFrame, RoundTripLowers512ValuesTheFirstBeing257)
{
    int lowered = 0, first = -1;
    for (int v = 0; v < 65536; ++v) {
        const int back = MP_fxStore(MP_fxUnit((uint16_t)v));
        EXPECT_TRUE(back == v || back == v - 1) << v;
        if (back != v) {
            ++lowered;
            if (first < 0)
                first = v;
        }
    }
    EXPECT_EQ(lowered, 512);
    EXPECT_EQ(first, 257);
}

// The index wraps instead of stopping at the top: 70000.5 truncates to 70000 and becomes 4464.
// This differs from MP_fxSat16, which holds such a value at 65535.
TEST_F(EffectFrame, LevelIndexKeepsTheLowSixteenBits)
{
    EXPECT_EQ(MP_fxLevel(0.0f), 0u);
    EXPECT_EQ(MP_fxLevel(65535.9f), 65535u);
    EXPECT_EQ(MP_fxLevel(65536.0f), 0u);
    EXPECT_EQ(MP_fxLevel(70000.5f), 70000u - 65536u);
}

// The table is filled in bands on five threads and compared with one call over all entries.
// Equality is exact, so an entry may not depend on where its band begins.
TEST_F(EffectFrame, SplineTableEqualsTheSplineOverTheWholeRange)
{
    ThreadCountScope threads(5);
    MP_Params p = fixtures::neutralParams(2, 2);
    const float knots[12] = {0, 0, 0.2f, 0.1f, 0.4f, 0.5f, 0.6f, 0.55f, 0.8f, 0.9f, 1, 1};
    std::copy(knots, knots + 12, p.p[3]);
    std::vector<float> table(65536), expected(65536);
    MP_EffectSplineTable(table.data(), &p, 3);
    // The parameter group stores the knots as x, y pairs, while this call takes the six x values
    // first and then the six y values.
    MP_cubicSplineTable(0, 65536, expected.data(), knots[0], knots[2], knots[4], knots[6], knots[8], knots[10],
                        knots[1], knots[3], knots[5], knots[7], knots[9], knots[11]);
    EXPECT_EQ(table, expected);
}

TEST_F(EffectFrame, CheckedAllocationHonoursTheLimit)
{
    // The limit itself is still allowed: 10 * 10 * 10 = 1000 passes below, 1100 does not.
    MP_SetAllocationLimit(1000);
    EXPECT_EQ(MP_EffectAlloc(10, 10, 11), nullptr);
    EXPECT_EQ(MP_EffectAlloc(-1, 10, 10), nullptr);
    // The product has to be checked before it can wrap: in 64 bits this one would come out as 2
    // and slip under the limit.
    EXPECT_EQ(MP_EffectAlloc(INT64_MAX, INT64_MAX, 2), nullptr);
    EXPECT_EQ(MP_EffectAllocPicture(20, 10, 6), nullptr);
    void* block = MP_EffectAlloc(10, 10, 10);
    EXPECT_NE(block, nullptr);
    // A block from MP_EffectAlloc belongs to the caller and is released with std::free. The
    // scratch block further down is not freed by its user.
    std::free(block);
    MP_ClearBuffer();
    EXPECT_EQ(MP_EffectScratch(10, 10, 11), nullptr);
    EXPECT_NE(MP_EffectScratch(10, 10, 10), nullptr);
}

// ---- merge of composites ----------------------------------------------------------------

struct MergeCase {
    // Cut to an integer before use, while opacity is a percentage; together with geometry they
    // decide whether the scratch picture is blended or copied.
    float mode;
    float opacity;
    bool geometry;
    bool cancel;
};
void PrintTo(const MergeCase& c, std::ostream* os) { printFields(os, c.mode, c.opacity, c.geometry, c.cancel); }

class EffectMerge : public EffectFrame, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(EffectMerge, MergesOrCopiesTheScratchPicture)
{
    const MergeCase& c = GetParam();
    const int w = 21, h = 13;
    const Image src = fixtures::texturedRGB(w, h, 3), scratch = fixtures::texturedRGB(w, h, 9);
    // A flat picture of small values, so a destination that was left alone can be told from both
    // textured inputs.
    const Image before = fixtures::uniformRGB(w, h, 7, 8, 9);
    MP_Params p = fixtures::neutralParams(w, h);
    p.p[2][0] = c.mode;
    p.p[2][1] = c.opacity;
    if (c.geometry) {
        p.p[3][0] = 1.0f;
        p.p[3][3] = 0.3f;
        p.p[3][6] = 0.5f;
        p.p[3][7] = 0.5f;
    }
    // The reference prepares geometry in its own copy, taken before the call, so nothing the merge
    // leaves in p can reach the expected picture.
    MP_Params ref = p;
    Image dst = before;
    MP_UI_SetIsCalculatingCancelRequest(c.cancel ? 1 : 0);
    // The result is 0 under a cancel too, so the return code does not tell whether the destination
    // was written.
    EXPECT_EQ(MP_EffectFinishComposite(w, h, src.data(), dst.data(), scratch.data(), &p, 2, 3), 0);
    MP_UI_SetIsCalculatingCancelRequest(0);
    if (c.cancel) {
        EXPECT_EQ(dst, before);  // nothing of the scratch picture reaches the destination
        return;
    }
    // Plain reference of the merge.
    ASSERT_EQ(MP_calcPrepareGeometry(w, h, 3, &ref), 0);
    // The same three conditions as in the choice between full and reduced pass: a mode above 0,
    // opacity below 1, or geometry in use.
    const bool full = (int)c.mode > 0 || c.opacity * 0.01f < 1.0f || ref.geometry_needed != 0;
    Image expected(src.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = ((size_t)y * w + x) * 3;
            // Without blending the values are copied as integers. Sending them through float would
            // lower some of them by one, starting at 257.
            if (!full) {
                for (int k = 0; k < 3; ++k)
                    expected[i + k] = scratch[i + k];
                continue;
            }
            const MP_float3 s{src[i] * 1.5259022e-05f, src[i + 1] * 1.5259022e-05f, src[i + 2] * 1.5259022e-05f};
            const MP_float3 e{scratch[i] * 1.5259022e-05f, scratch[i + 1] * 1.5259022e-05f,
                              scratch[i + 2] * 1.5259022e-05f};
            float g = 1.0f;
            if (ref.geometry_needed)
                g = MP_calcGeometryMethodOpacity(x, y, w, h, 3, &ref);
            MP_float3 out = s;
            // Outside the geometry the source pixel is kept, but it still passes through the float
            // round trip, so it can end up one lower than the input.
            if (g > 0.0f)
                out = MP_calcGeometryMethodBlend(s, MP_calcLayerMethodOpacity((int)c.mode, s, e, c.opacity * 0.01f), g);
            expected[i] = (uint16_t)(int)(65535.0f * out.x);
            expected[i + 1] = (uint16_t)(int)(65535.0f * out.y);
            expected[i + 2] = (uint16_t)(int)(65535.0f * out.z);
        }
    EXPECT_EQ(dst, expected);
}

INSTANTIATE_TEST_SUITE_P(Frame, EffectMerge,
                         ::testing::Values(MergeCase{0.0f, 100.0f, false, false}, MergeCase{0.0f, 100.0f, false, true},
                                           MergeCase{0.0f, 40.0f, false, false}, MergeCase{5.0f, 100.0f, false, false},
                                           MergeCase{0.0f, 100.0f, true, false}, MergeCase{3.0f, 70.0f, true, false}));

// ---- Indian Summer ----------------------------------------------------------------------------

TEST_F(EffectFrame, IndianSummerCopiesBlueAndGreyPixelsBitForBit)
{
    // The pixels have blue as their largest channel or are grey. One holds 257, which the float
    // round trip would lower to 256, so equality shows that unchanged pixels bypass that
    // conversion.
    const Image src = {0, 0, 65535,   1000, 2000, 30000,  30000, 31000, 32000,  65535, 65535, 65535,
                       0, 0, 0,       40000, 40000, 40000, 257, 261, 265,       10, 20, 30};
    // Filled with 1, a value absent from the source, so a pixel that was skipped instead of copied
    // would show.
    Image dst(src.size(), 1);
    MP_TaskMap_calcPixelStyleIndianSummer(8, 1, src.data(), dst.data(), 0.6f, 0.06f, 0.02f);
    EXPECT_EQ(dst, src);
}

TEST_F(EffectFrame, IndianSummerTurnsYellowTowardsOrange)
{
    // r = g = 0.5, b = 0.1: s = 0.8, hue 60 degrees; the shift at 60 degrees is
    // 0.6 * 60 * (60 - 50) / 25 = 14.4, times sqrt(1 - 0.5): about 10.2 degrees.
    const uint16_t half = 32768, low = 6554;
    const Image src = {half, half, low};
    Image dst(3);
    MP_TaskMap_calcPixelStyleIndianSummer(1, 1, src.data(), dst.data(), 0.6f, 0.0f, 0.0f);
    const float r = dst[0] / 65535.0f, g = dst[1] / 65535.0f, b = dst[2] / 65535.0f;
    const float V = std::max(r, std::max(g, b)), d = V - std::min(r, std::min(g, b));
    // This short form of the hue holds while red is the largest channel, as it is after a shift
    // from 60 towards 0 degrees. The expected result is about 49.8.
    const float hue = 60.0f * (g - b) / d;
    EXPECT_NEAR(hue, 60.0f - 0.6f * 60.0f * 0.4f * std::sqrt(0.5f), 0.05f);
    EXPECT_EQ(dst[0], src[0]);  // value and the darkest channel stay
    EXPECT_NEAR(dst[2], src[2], 2);
    // In place gives the same.
    Image inplace = src;
    // Source and destination may be the same memory, so all three channels of a pixel must be read
    // before the first is written.
    MP_TaskMap_calcPixelStyleIndianSummer(1, 1, inplace.data(), inplace.data(), 0.6f, 0.0f, 0.0f);
    EXPECT_EQ(inplace, dst);
}

// ---- streaming copy ------------------------------------------------------------------------

// Every length through the four-page groups, the single blocks and the tail,
// at every alignment of both ends: the values arrive unchanged and nothing
// around the target is touched.
TEST_F(EffectFrame, StreamCopyCopiesEveryLengthAtEveryAlignment)
{
    struct Case {
        size_t values;
        int toOffset, fromOffset;
    };
    // 8192 values are 16384 bytes, four pages of 4096. The lengths lie below, on and beyond that:
    // 8223 leaves 31 values over, and 8192 * 3 + 95 runs three groups before its remainder. Length
    // 0 must write nothing.
    const Case cases[] = {{0, 0, 0},        {1, 1, 0},         {31, 0, 3},        {32, 0, 0},
                          {40, 3, 1},       {2047, 5, 2},      {8192, 0, 0},      {8192, 1, 7},
                          {8223, 7, 0},     {8192 * 3 + 95, 2, 5}, {100003, 6, 1}, {100003, 0, 0}};
    for (const Case& c : cases) {
        // The 16 spare values leave room for offsets up to 7 and still keep at least 9 values
        // behind the copied range.
        Image source(c.values + 16);
        for (size_t i = 0; i < source.size(); ++i)
            source[i] = (uint16_t)(i * 2654435761u >> 7);
        // The fill value 5 marks untouched memory; the two checks at the end look for it before
        // and after the copied range, where an overrun of the fast path would show.
        Image target(c.values + 16, 5);
        MP_EffectStreamCopy(target.data() + c.toOffset, source.data() + c.fromOffset, c.values);
        const auto at = target.begin() + c.toOffset;
        EXPECT_TRUE(std::equal(at, at + (std::ptrdiff_t)c.values, source.begin() + c.fromOffset))
            << c.values << " values at " << c.toOffset << "/" << c.fromOffset;
        EXPECT_TRUE(std::all_of(target.begin(), at, [](uint16_t v) { return v == 5; }));
        EXPECT_TRUE(std::all_of(at + (std::ptrdiff_t)c.values, target.end(), [](uint16_t v) { return v == 5; }));
    }
}

}  // namespace
