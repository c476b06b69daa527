// The weight drivers' frame: derived radius, step and spatial scale, the
// tables their table passes leave, scratch failures, cancel requests and the
// absence of progress messages.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "HDRWeightFixtures.h"
#include "core/MP_dispatch.h"
#include "hdr/MP_calc_hdr.h"
#include "hdr/MP_hdrdata.h"
#include "core/MP_math.h"
#include "hdr/MP_calc_hdr_drivers.h"

namespace {

struct Driver {
    const char* kernel;
    MP_KernelDriver fn;
    // Selects the expected outcome in the scratch failure test: true means the driver has to
    // return -1 under a 64 byte limit, false means it has to finish and write its map.
    bool usesScratch;
};

void PrintTo(const Driver& v, std::ostream* os) { *os << v.kernel; }


// Adding a row runs the whole parameterised suite for that driver. The name is also cut down to
// the test suffix, so it has to be unique and longer than 12 characters.
const Driver kDrivers[] = {
    {"MP_calcPixelHDRaverage", MP_calcPixelHDRaverage, false},
    {"MP_calcPixelFastHDRentropy", MP_calcPixelFastHDRentropy, true},
    {"MP_calcPixelFastHDRdistance", MP_calcPixelFastHDRdistance, true},
    {"MP_calcPixelFastHDRrgrbgb", MP_calcPixelFastHDRrgrbgb, false},
    {"MP_calcPixelHDRlumentropy", MP_calcPixelHDRlumentropy, true},
    {"MP_calcPixelHDRlumrgb", MP_calcPixelHDRlumrgb, true},
    {"MP_calcPixelHDRlinear", MP_calcPixelHDRlinear, true},
    {"MP_calcPixelHDRloglinear", MP_calcPixelHDRloglinear, true},
    {"MP_calcPixelHDRquadriclinear", MP_calcPixelHDRquadriclinear, true},
    {"MP_calcPixelHDRsatlig", MP_calcPixelHDRsatlig, true},
    {"MP_calcPixelFastHDRabsdist", MP_calcPixelFastHDRabsdist, true},
    {"MP_calcPixelHDRdetail", MP_calcPixelHDRdetail, true},
    {"MP_calcPixelHDRrgbdetail", MP_calcPixelHDRrgbdetail, true},
    {"MP_calcPixelFastHDRrgbabsdist", MP_calcPixelFastHDRrgbabsdist, true},
    {"MP_calcPixelFastHDRmaxentropy", MP_calcPixelFastHDRmaxentropy, true},
};

std::vector<std::pair<int, float>> g_messages;
void recordMessage(int category, float progress) { g_messages.emplace_back(category, progress); }

class HDRWeightDriverTest : public EngineTest, public ::testing::WithParamInterface<Driver> {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        MP_InitLookupTables();
        savedLimit = MP_GetAllocationLimit();
    }
    void TearDown() override
    {
        // A failed ASSERT leaves the test body at once and skips the clean-up written there.
        // Restoring here covers that path as well, and does so before the base class tears down.
        MP_SetAllocationLimit(savedLimit);
        MP_UI_SetIsCalculatingCancelRequest(0);
        C_SetMessageHandler(nullptr);
        EngineTest::TearDown();
    }
    uint64_t savedLimit = 0;
};

// The table operators row by row (their table, then each row through it):
// the driver's map on a bracket exposure, for several luminance weights and
// exposure factors; every other operator, and a table operator whose driver
// is replaced, is none of them.
TEST_P(HDRWeightDriverTest, TableOperatorsRowByRowGiveTheDriversMap)
{
    const Driver& d = GetParam();
    const int index = MP_HDRTableOperatorIndex(d.kernel);
    const std::string name = d.kernel;
    const bool table = name == "MP_calcPixelFastHDRentropy" || name == "MP_calcPixelFastHDRdistance" ||
                       name == "MP_calcPixelFastHDRabsdist" || name == "MP_calcPixelFastHDRrgbabsdist" ||
                       name == "MP_calcPixelFastHDRmaxentropy";
    ASSERT_EQ(table, index != MP_HDR_TABLE_NONE);
    if (!table) {
        std::vector<uint16_t> t(65536);
        uint16_t px[3] = {1, 2, 3}, out = 0;
        MP_Params p = fixtures::weightParams(1, 1, 0.06f, 0.5f, 0.5f, 0.5f, 1.0f);
        EXPECT_EQ(-1, MP_HDRTableOperatorTable(d.kernel, 1, 1, px, &out, &p, t.data()));
        return;
    }
    const int w = 37, h = 23;
    const struct {
        float exposure, factor, lumr, lumg, lumb;
    } cases[] = {{0.25f, 1.0f, 0.3f, 0.59f, 0.11f}, {1.0f, 2.5f, 0.2126f, 0.7152f, 0.0722f}, {3.0f, 0.4f, 1.0f, 1.0f, 1.0f}};
    for (const auto& c : cases) {
        auto img = fixtures::bracketExposure(w, h, c.exposure);
        MP_Params p = fixtures::weightParams(w, h, 0.06f, 0.5f, 0.7f, 0.4f, c.factor);
        p.lumr = c.lumr;
        p.lumg = c.lumg;
        p.lumb = c.lumb;
        std::vector<uint16_t> expected((size_t)w * h), rows((size_t)w * h), t(65536);
        // Copied before the driver runs, so the table path starts from the same parameters
        // whatever the driver does with p.
        MP_Params q = p;
        ASSERT_EQ(0, d.fn(w, h, img.data(), expected.data(), 6, 2, &p));
        ASSERT_EQ(0, MP_HDRTableOperatorTable(d.kernel, w, h, img.data(), rows.data(), &q, t.data()));
        const MP_HDRLumWeights lum = MP_HDRLumWeightsOf(&q, 16383.0f);
        // The picture has three values per pixel and the map one, so row y starts at y * w * 3 in
        // the first and y * w in the second. With w = 37, row 2 starts at 222 and 74.
        for (int y = 0; y < h; ++y)
            MP_HDRTableOperatorRow(index, lum, img.data() + (size_t)y * w * 3, t.data(), rows.data() + (size_t)y * w, w);
        EXPECT_EQ(rows, expected) << c.exposure;
    }
    // While another driver is registered under the name, the table path would no longer give that
    // driver's result, so the lookup must report no table operator.
    const MP_KernelDriver saved = MP_OverrideKernelDriverForTest(d.kernel, MP_calcPixelHDRaverage);
    // EXPECT, not ASSERT: the line that puts the saved driver back must be reached even when this
    // check fails.
    EXPECT_EQ(MP_HDR_TABLE_NONE, MP_HDRTableOperatorIndex(d.kernel));
    MP_OverrideKernelDriverForTest(d.kernel, saved);
    EXPECT_EQ(index, MP_HDRTableOperatorIndex(d.kernel));
}

// Several exposures' tables in one pass: each the table built on its own,
// for table counts that split unevenly over the threads, a band crossing
// table ends included; refused whole for any other operator, a missing
// table or a count outside 1 to 33.
TEST_P(HDRWeightDriverTest, TablesInOnePassEqualTheTablesBuiltOneByOne)
{
    const Driver& d = GetParam();
    const int w = 19, h = 7;
    const int savedThreads = MP_UI_GetIdealThreadCount();
    std::vector<std::vector<uint16_t>> images, maps;
    std::vector<MP_Params> params;
    for (int k = 0; k < MP_HDR_MAX_EXPOSURES; ++k) {
        images.push_back(fixtures::bracketExposure(w, h, 0.1f + 0.2f * (float)k));
        maps.emplace_back((size_t)w * h);
        params.push_back(fixtures::weightParams(w, h, 0.06f, 0.3f + 0.01f * (float)k, 0.7f, 0.2f + 0.02f * (float)k,
                                                0.4f + 0.1f * (float)k));
    }
    std::vector<uint16_t*> src, dst;
    for (int k = 0; k < MP_HDR_MAX_EXPOSURES; ++k) {
        src.push_back(images[(size_t)k].data());
        dst.push_back(maps[(size_t)k].data());
    }
    if (MP_HDRTableOperatorIndex(d.kernel) == MP_HDR_TABLE_NONE) {
        std::vector<uint16_t> t(65536, 7);
        uint16_t* tables[1] = {t.data()};
        EXPECT_EQ(-1, MP_HDRTableOperatorTables(d.kernel, 1, w, h, src.data(), dst.data(), params.data(), tables));
        EXPECT_EQ(7, t[0]);
        return;
    }
    for (int n : {1, 3, 5, MP_HDR_MAX_EXPOSURES}) {
        // Five tables hold 5 * 65536 = 327680 entries. Shared evenly by 3 threads that is about
        // 109227 for each, which ends inside the second table, so a thread has to finish one table
        // and start the next with other parameters.
        for (int threads : {1, 3, 8}) {
            MP_UI_SetIdealThreadCount(threads);
            // The batch tables start at 0xABCD and the single ones at 0, so an entry that neither
            // call wrote would differ.
            std::vector<std::vector<uint16_t>> batch((size_t)n, std::vector<uint16_t>(65536, 0xABCD));
            std::vector<uint16_t*> tables;
            for (auto& t : batch)
                tables.push_back(t.data());
            // The batch call works on copies; params itself stays as built, so the single calls
            // below start from equal values.
            std::vector<MP_Params> q(params.begin(), params.begin() + n);
            ASSERT_EQ(0, MP_HDRTableOperatorTables(d.kernel, n, w, h, src.data(), dst.data(), q.data(), tables.data()));
            for (int k = 0; k < n; ++k) {
                std::vector<uint16_t> alone(65536);
                MP_Params one = params[(size_t)k];
                ASSERT_EQ(0, MP_HDRTableOperatorTable(d.kernel, w, h, src[(size_t)k], dst[(size_t)k], &one, alone.data()));
                ASSERT_EQ(batch[(size_t)k], alone) << "table " << k << " of " << n << " on " << threads << " threads";
            }
        }
    }
    MP_UI_SetIdealThreadCount(savedThreads);

    std::vector<uint16_t> a(65536, 7), b(65536, 7);
    // The first table is valid and the second missing. As a must still hold 7 afterwards, the
    // pointers have to be checked before the first entry is written.
    uint16_t* withGap[2] = {a.data(), nullptr};
    EXPECT_EQ(-1, MP_HDRTableOperatorTables(d.kernel, 2, w, h, src.data(), dst.data(), params.data(), withGap));
    uint16_t* both[2] = {a.data(), b.data()};
    EXPECT_EQ(-1, MP_HDRTableOperatorTables(d.kernel, 0, w, h, src.data(), dst.data(), params.data(), both));
    // both has two pointers, far fewer than the count given, so the count has to be refused before
    // the list is walked.
    EXPECT_EQ(-1, MP_HDRTableOperatorTables(d.kernel, MP_HDR_MAX_EXPOSURES + 1, w, h, src.data(), dst.data(),
                                            params.data(), both));
    EXPECT_EQ(7, a[0]);
    EXPECT_EQ(7, b[65535]);
}

// A driver that needs scratch memory must get it before writing the first weight, so a failure
// leaves the caller's map whole. A driver without scratch has to succeed under the same limit.
TEST_P(HDRWeightDriverTest, ScratchFailureReturnsMinusOneAndLeavesTheMapUntouched)
{
    const int w = 20, h = 20;
    auto img = fixtures::bracketExposure(w, h, 1.0f);
    MP_Params p = fixtures::weightParams(w, h, 0.06f, 0.5f, 0.5f, 0.5f, 1.0f);
    std::vector<uint16_t> out((size_t)w * h, 4242);
    MP_ClearBuffer();
    MP_SetAllocationLimit(64);
    const int result = GetParam().fn(w, h, img.data(), out.data(), 6, 2, &p);
    MP_SetAllocationLimit(savedLimit);
    if (GetParam().usesScratch) {
        EXPECT_EQ(-1, result);
        for (uint16_t v : out)
            ASSERT_EQ(4242, v);
    } else {
        EXPECT_EQ(0, result);
        EXPECT_NE(4242, out[0]);
    }
}

// A cancelled run returns 0, the same as a finished one. A caller can't tell the two apart by the
// result and has to look at the cancel request itself.
TEST_P(HDRWeightDriverTest, APendingCancelRequestWritesNothingAndReturnsZero)
{
    const int w = 16, h = 9;
    auto img = fixtures::bracketExposure(w, h, 1.0f);
    MP_Params p = fixtures::weightParams(w, h, 0.06f, 0.5f, 0.5f, 0.5f, 1.0f);
    std::vector<uint16_t> out((size_t)w * h, 777);
    MP_UI_SetIsCalculatingCancelRequest(1);
    EXPECT_EQ(0, GetParam().fn(w, h, img.data(), out.data(), 6, 2, &p));
    MP_UI_SetIsCalculatingCancelRequest(0);
    for (uint16_t v : out)
        ASSERT_EQ(777, v);
}

TEST_P(HDRWeightDriverTest, SendsNoProgressMessages)
{
    const int w = 16, h = 300;
    auto img = fixtures::bracketExposure(w, h, 1.0f);
    MP_Params p = fixtures::weightParams(w, h, 0.06f, 0.5f, 0.5f, 0.5f, 1.0f);
    std::vector<uint16_t> out((size_t)w * h);
    g_messages.clear();
    C_SetMessageHandler(recordMessage);
    _category = 3;
    ASSERT_EQ(0, GetParam().fn(w, h, img.data(), out.data(), 6, 2, &p));
    EXPECT_TRUE(g_messages.empty());
}

// The buffers hold a single pixel, while the other side is given as 5. The zero side has to end
// the call before a pixel beyond them is read or a weight written.
TEST_P(HDRWeightDriverTest, EmptyPicturesAreNoWork)
{
    MP_Params p = fixtures::weightParams(1, 1, 0.0f, 0.5f, 0.5f, 0.5f, 1.0f);
    uint16_t px[3] = {1, 2, 3};
    uint16_t out = 99;
    EXPECT_EQ(0, GetParam().fn(0, 5, px, &out, 6, 2, &p));
    EXPECT_EQ(0, GetParam().fn(5, 0, px, &out, 6, 2, &p));
    EXPECT_EQ(99, out);
}

TEST_P(HDRWeightDriverTest, OutOfRangeRadiusAndLuminanceWeightsStayInsideTheTables)
{
    // A radius fraction far above 1 and luminance weights summing to 3 must
    // neither read past a table nor crash; results stay valid weights.
    const int w = 12, h = 10;
    auto img = fixtures::uniformRGB(w, h, 65535, 65535, 65535);
    img[0] = 0;
    MP_Params p = fixtures::weightParams(w, h, 40.0f, 0.5f, 0.5f, 0.5f, 1.0f);
    p.lumr = p.lumg = p.lumb = 1.0f;
    // The window rows claim a reach of 30000, far past the 12 columns of the picture and the 500
    // offsets on either side of the centre.
    for (int ky = -500; ky <= 500; ++ky)
        p.lx[500 + ky] = 30000;
    std::vector<uint16_t> out((size_t)w * h, 0);
    EXPECT_EQ(0, GetParam().fn(w, h, img.data(), out.data(), 6, 2, &p));
    // The map was filled with 0, so a non-zero value shows both that the entry was written and
    // that the weight stayed above zero.
    for (uint16_t v : out)
        ASSERT_NE(0, v);
}

INSTANTIATE_TEST_SUITE_P(AllDrivers, HDRWeightDriverTest, ::testing::ValuesIn(kDrivers),
                         [](const ::testing::TestParamInfo<Driver>& info) {
                             // Drops the 12 characters of MP_calcPixel: MP_calcPixelHDRlinear
                             // becomes HDRlinear. GoogleTest accepts letters, digits and
                             // underscores here and needs unique names.
                             return std::string(info.param.kernel).substr(12);
                         });

// ---- frame values and tables ---------------------------------------------------------------

class HDRWeightFrameTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        MP_InitLookupTables();
    }
    // Runs a driver over a fresh picture and leaves its results in the shared variables and tables
    // the tests then read. The ASSERT returns from this helper, not from the calling test, which
    // goes on to its own checks.
    void run(MP_KernelDriver fn, MP_Params& p, int w = 24, int h = 20)
    {
        img = fixtures::bracketExposure(w, h, 1.0f);
        out.assign((size_t)w * h, 0);
        ASSERT_EQ(0, fn(w, h, img.data(), out.data(), 6, 2, &p));
    }
    std::vector<uint16_t> img, out;
};

TEST_F(HDRWeightFrameTest, RadiusIsRoundedDownToTheStepAndKeptAtLeastOne)
{
    // Traced for fraction 0.26: r = 13, S = 1 + 13 / 11 = 2 and R = 13 - 1 = 12. For fraction 0.02
    // with loopstep 2, r = 1 and S = 2 give 1 - 1 = 0, which the lower bound lifts to 1.
    struct Case {
        float fraction, scaling;
        int loopstep;
        int R, S;
    };
    // r = (int)(fraction * 50 * scaling), S = loopstep + r / 11, R = max(1, r - r % S)
    const Case cases[] = {
        {0.0f, 1.0f, 1, 1, 1},   {0.06f, 1.0f, 1, 3, 1},  {0.24f, 1.0f, 1, 12, 2}, {0.26f, 1.0f, 1, 12, 2},
        {1.0f, 1.0f, 1, 50, 5},  {1.0f, 0.5f, 2, 24, 4},  {0.02f, 1.0f, 2, 1, 2},  {0.5f, 1.0f, 3, 25, 5},
    };
    for (const Case& c : cases) {
        MP_Params p = fixtures::weightParams(24, 20, c.fraction, 0.5f, 0.5f, 0.5f, 1.0f);
        p.previewscalingfactor = c.scaling;
        p.loopstep = c.loopstep;
        run(MP_calcPixelHDRlinear, p);
        EXPECT_EQ(c.R, MP_hdr::TaskParamsV.kernelsize) << c.fraction;
        EXPECT_EQ(c.S, MP_hdr::TaskParamsV.loopstep) << c.fraction;
    }
}

// The power falls as its slider rises: slider 1 leaves the floor of 0.001, slider 0 gives 1.99 +
// 0.001 in the linear driver. Both expected weights fit the cube of twice the slider: 0.5 gives 1
// and 0.75 gives 1.5^3 = 3.375.
TEST_F(HDRWeightFrameTest, DerivedSliderValues)
{
    MP_Params p = fixtures::weightParams(24, 20, 0.0f, 1.0f, 0.5f, 0.3f, 0.7f);
    run(MP_calcPixelHDRlinear, p);
    EXPECT_FLOAT_EQ(0.001f, MP_hdr::TaskParamsV.bilateralpower);
    EXPECT_EQ(1.0f, MP_hdr::TaskParamsV.weight);
    EXPECT_EQ(0.3f, MP_hdr::TaskParamsV.daynight);
    EXPECT_EQ(0.7f, MP_hdr::TaskParamsV.globalev);
    p.p[1][0] = 0.0f;
    p.p[2][0] = 0.75f;
    run(MP_calcPixelHDRlinear, p);
    EXPECT_FLOAT_EQ(1.991f, MP_hdr::TaskParamsV.bilateralpower);
    EXPECT_FLOAT_EQ(3.375f, MP_hdr::TaskParamsV.weight);
    run(MP_calcPixelHDRloglinear, p);
    EXPECT_FLOAT_EQ(2.0f, MP_hdr::TaskParamsV.bilateralpower);  // 1.999 + 0.001
}

TEST_F(HDRWeightFrameTest, SpatialWeightsAreAFlatBoxWithinTheRadius)
{
    // R = 12 (fraction 0.24, step 2): k_s = 1 / 144; the index (kx^2 + ky^2)
    // / 144 is at most 2, so every weight is exp(0), exp(-1/65535) or
    // exp(-2/65535); also filled where a row reaches past R.
    MP_Params p = fixtures::weightParams(24, 20, 0.24f, 0.5f, 0.5f, 0.5f, 1.0f);
    fixtures::setWindowRows(p, 16);
    run(MP_calcPixelHDRlumrgb, p);
    const float ks = 1.0f / 144.0f;
    for (int ky = -12; ky <= 12; ++ky)
        for (int kx = -16; kx <= 16; ++kx) {
            // The index is truncated: offset (16, 12) gives 400 / 144 = 2.78 and reads entry 2,
            // while (5, 5) gives 50 / 144 = 0.35 and reads entry 0.
            const int e = std::min(65535, (int)((float)(ky * ky + kx * kx) * ks));
            ASSERT_EQ(MP_exp_table[e], localexp[500 + ky][500 + kx]) << kx << "," << ky;
        }
    EXPECT_EQ(1.0f, localexp[500][500]);
    EXPECT_EQ(MP_exp_table[2], localexp[500 + 12][500 + 12]);
    // Radius below the step: k_s = 1, so offset (1, 0) gets exp(-1/65535).
    MP_Params q = fixtures::weightParams(24, 20, 0.0f, 0.5f, 0.5f, 0.5f, 1.0f);
    run(MP_calcPixelHDRsatlig, q);
    EXPECT_EQ(MP_exp_table[1], localexp[500][501]);
    EXPECT_EQ(MP_exp_table[2], localexp[501][501]);
}

TEST_F(HDRWeightFrameTest, MirroredTablesReadTheValueOfDMinusOneForNegativeDifferences)
{
    MP_Params p = fixtures::weightParams(24, 20, 0.0f, 0.3f, 0.5f, 0.5f, 1.0f);
    run(MP_calcPixelHDRlumentropy, p);
    // Entry 65536 stands for difference 0. Difference -8 lands on 65528 and shares its value with
    // +7 at 65543; d = 65535 compares the two end entries, 131071 and 0.
    for (int d : {0, 1, 7, 1000, 65535}) {
        ASSERT_EQ(MP_temp4_table[65536 + d], MP_temp4_table[65535 - d]);
        ASSERT_EQ(MP_temp_table[65536 + d], MP_temp_table[65535 - d]);
    }
    EXPECT_EQ(1000.0f, std::round(MP_temp4_table[65536]));  // rho(0) = 1 / 0.001
    EXPECT_EQ(0.0f, MP_temp_table[65536]);
    run(MP_calcPixelHDRlinear, p);
    EXPECT_EQ(0, MP_itemp_table[65536]);
    EXPECT_EQ(MP_itemp_table[65536 + 5], MP_itemp_table[65535 - 5]);
    EXPECT_EQ(65535, MP_itemp_table[65536 + 65535]);
    EXPECT_EQ(65535, MP_itemp_table[0]);
}

TEST_F(HDRWeightFrameTest, LogarithmicDifferenceTableIsThePoweredSquare)
{
    MP_Params p = fixtures::weightParams(24, 20, 0.0f, 0.5f, 0.5f, 0.5f, 1.0f);
    EXPECT_EQ(1.9073523e-06f, 1.0f / 524287.0f);
    // The driver frees its table on return; check the values the passes use
    // through a fresh run of the table pass on a block of our own.
    std::vector<float> table(MP_HDR_DIFFTABLE_SIZE);
    MP_HDRTaskParamsV v{};
    v.bilateralpower = (1.0f - 0.2f) * 1.999f + 0.001f;
    v.differencetable = table.data();
    TaskFuncParams tp{};
    tp.vars = &v;
    tp.params = &p;
    MP_RunTablePass(MP_TaskPre3_calcPixelHDRloglinear, tp, MP_HDR_DIFFTABLE_SIZE);
    EXPECT_EQ(0.0f, table[0]);
    EXPECT_FLOAT_EQ(1.0f, table[524287]);
    // The comparison below is exact, so the rounding of t matters: a product with the reciprocal
    // and a direct division by 524287 can differ in the last bit.
    const float t = 1000.0f * (1.0f / 524287.0f);
    EXPECT_EQ(std::pow(t * t, v.bilateralpower), table[1000]);
    v.bilateralpower = 0.5f * 1.999f + 0.001f;  // 1.0005, within 0.001 of 1: the square itself
    MP_RunTablePass(MP_TaskPre3_calcPixelHDRloglinear, tp, MP_HDR_DIFFTABLE_SIZE);
    EXPECT_EQ(t * t, table[1000]);
}

TEST_F(HDRWeightFrameTest, EntropyWithoutItsTableReportsFailure)
{
    const uint64_t saved = MP_GetAllocationLimit();
    auto img = fixtures::uniformRGB(4, 4, 100, 200, 300);
    std::vector<uint16_t> out(16, 5);
    MP_Params p = fixtures::weightParams(4, 4, 0.0f, 0.5f, 0.5f, 0.5f, 1.0f);
    MP_ClearBuffer();
    // Sixteen pixels take 128 bytes even at 8 bytes each, so small blocks still fit into 1000. It
    // is a larger block that is refused.
    MP_SetAllocationLimit(1000);
    EXPECT_EQ(-1, MP_calcPixelFastHDRentropy(4, 4, img.data(), out.data(), 6, 2, &p));
    MP_SetAllocationLimit(saved);
    for (uint16_t v : out)
        EXPECT_EQ(5, v);
    // The same call succeeds once the limit is back, so the failure left nothing behind that
    // blocks a later run.
    EXPECT_EQ(0, MP_calcPixelFastHDRentropy(4, 4, img.data(), out.data(), 6, 2, &p));
}

TEST_F(HDRWeightFrameTest, LogarithmicLuminanceFreesItsTableWhenTheSecondAllocationFails)
{
    // The scratch (8 bytes per pixel) fits the limit, the 2 MB difference
    // table does not.
    const uint64_t saved = MP_GetAllocationLimit();
    auto img = fixtures::uniformRGB(10, 10, 100, 200, 300);
    std::vector<uint16_t> out(100, 5);
    MP_Params p = fixtures::weightParams(10, 10, 0.0f, 0.5f, 0.5f, 0.5f, 1.0f);
    MP_ClearBuffer();
    // 100 pixels at 8 bytes need 800 bytes, well inside the limit, so the first allocation passes
    // and the second is the one that fails.
    MP_SetAllocationLimit(100000);
    EXPECT_EQ(-1, MP_calcPixelHDRloglinear(10, 10, img.data(), out.data(), 6, 2, &p));
    MP_SetAllocationLimit(saved);
    for (uint16_t v : out)
        EXPECT_EQ(5, v);
}

TEST_F(HDRWeightFrameTest, OversizedPicturesAreRefusedBeforeAnyAllocation)
{
    MP_Params p = fixtures::weightParams(4, 4, 0.0f, 0.5f, 0.5f, 0.5f, 1.0f);
    uint16_t px[3] = {0, 0, 0}, out = 3;
    // The first width has no positive int value. In the next call both sides fit an int but their
    // product, 10^10, exceeds 32 bits. px holds one pixel, so the refusal has to come before the
    // picture is read.
    EXPECT_EQ(-1, MP_calcPixelHDRlinear(0x80000000u, 4, px, &out, 6, 2, &p));
    EXPECT_EQ(-1, MP_calcPixelHDRlumrgb(100000, 100000, px, &out, 6, 2, &p));
    EXPECT_EQ(3, out);
}

}  // namespace
