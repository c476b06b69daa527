/*
 * Checks the focus-stacking weight drivers by their behaviour on small pictures. A complementary
 * pair, sharp on opposite halves, goes through run() with the parameters of focusParams(), and the
 * summed weights of matching columns are compared; further cases cover flat input, thread counts,
 * registration and refused calls. The pass tests skip the drivers: they fill MP_focus::TaskParamsV
 * by hand, point the task at it and run one pass on the rows from first up to, but not including,
 * end. That variable is shared, so it is reset before it is filled. Two plain functions, for
 * threshold and scaling, are checked against fixed values.
 */
#include "hdr/MP_calc_hdr_focus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/MP_dispatch.h"
#include "EngineFixture.h"
#include "hdr/MP_calc_hdr_drivers.h"

namespace {

constexpr int kW = 40;
constexpr int kH = 24;

// name is the tail of the kernel name: the registration test puts MP_calcPixelHDRfocusstack in
// front of it to look the driver up.
struct FocusCase {
    const char* name;
    MP_KernelDriver driver;
};

const FocusCase kCases[] = {
    {"lin", MP_calcPixelHDRfocusstacklin},
    {"lum", MP_calcPixelHDRfocusstacklum},
    {"rgb", MP_calcPixelHDRfocusstackrgb},
    {"var", MP_calcPixelHDRfocusstackvar},
    {"mse", MP_calcPixelHDRfocusstackmse},
    {"mce", MP_calcPixelHDRfocusstackmce},
    {"pyramidmse", MP_calcPixelHDRfocusstackpyramidmse},
    {"pyramidmce", MP_calcPixelHDRfocusstackpyramidmce},
};

// 5 x 5 box blur with clamped borders.
std::vector<uint16_t> blurred(const std::vector<uint16_t>& src, int w, int h)
{
    std::vector<uint16_t> out(src.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
                uint32_t s = 0;
                for (int dy = -2; dy <= 2; ++dy)
                    for (int dx = -2; dx <= 2; ++dx) {
                        // Border pixels stand in for the ones outside, so 25 values are summed
                        // everywhere. At the corner (0, 0) the corner pixel itself counts nine
                        // times. The largest sum, 25 * 65535 = 1638375, fits uint32_t.
                        const int yy = std::min(std::max(y + dy, 0), h - 1);
                        const int xx = std::min(std::max(x + dx, 0), w - 1);
                        s += src[((size_t)yy * w + xx) * 3 + c];
                    }
                out[((size_t)y * w + x) * 3 + c] = (uint16_t)(s / 25);
            }
    return out;
}

// Picture A: left half sharp, right half blurred; B the reverse.
void complementaryPair(std::vector<uint16_t>* a, std::vector<uint16_t>* b)
{
    const std::vector<uint16_t> sharp = fixtures::texturedRGB(kW, kH, 7);
    const std::vector<uint16_t> soft = blurred(sharp, kW, kH);
    *a = sharp;
    *b = sharp;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            for (int c = 0; c < 3; ++c) {
                const size_t i = ((size_t)y * kW + x) * 3 + c;
                (*a)[i] = x < kW / 2 ? sharp[i] : soft[i];
                (*b)[i] = x < kW / 2 ? soft[i] : sharp[i];
            }
}

MP_Params focusParams(int w, int h)
{
    MP_Params p = fixtures::neutralParams(w, h);
    p.p[0][0] = 0.04f;  // radius 2
    p.p[2][0] = 0.5f;   // weight 1
    p.p[3][0] = 0.0f;   // no threshold
    // lx gives the reach of the window rows. Entries 0 to 1000 are set to 2, matching the radius
    // above.
    for (int ky = -500; ky <= 500; ++ky)
        p.lx[500 + ky] = 2;
    return p;
}

// The picture and parameters come by value, so a driver that changed them would not disturb the
// next run on the same data.
std::vector<uint16_t> run(MP_KernelDriver driver, std::vector<uint16_t> src, int w, int h, MP_Params p)
{
    std::vector<uint16_t> dst((size_t)w * h, 0);
    EXPECT_EQ(0, driver((unsigned)w, (unsigned)h, src.data(), dst.data(), 6, 2, &p));
    return dst;
}

// Sum of the weights in columns [x0, x1).
uint64_t columnSum(const std::vector<uint16_t>& m, int x0, int x1)
{
    uint64_t s = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = x0; x < x1; ++x)
            s += m[(size_t)y * kW + x];
    return s;
}

class FocusOperatorTest : public EngineTest, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(FocusOperatorTest, SharpHalfGetsLargerWeight)
{
    std::vector<uint16_t> a, b;
    complementaryPair(&a, &b);
    const MP_Params p = focusParams(kW, kH);
    // Both pictures are summed over the same columns, so the underlying texture is the same and
    // sharpness is what differs. The columns are 0 to 14 and 25 to 39, which keeps a window of
    // radius 2 clear of the seam at 20.
    const auto wa = run(GetParam().driver, a, kW, kH, p);
    const auto wb = run(GetParam().driver, b, kW, kH, p);
    // Away from the seam, where windows see only one kind of texture.
    EXPECT_GT(columnSum(wa, 0, kW / 2 - 5), columnSum(wb, 0, kW / 2 - 5));
    EXPECT_GT(columnSum(wb, kW / 2 + 5, kW), columnSum(wa, kW / 2 + 5, kW));
}

TEST_P(FocusOperatorTest, IdenticalForOneTwoAndEightThreads)
{
    std::vector<uint16_t> a, b;
    complementaryPair(&a, &b);
    MP_Params p = focusParams(kW, kH);
    // Turned on here so that the threshold is part of the comparison too; the reference is the run
    // on one thread.
    p.p[3][0] = 0.3f;
    std::vector<uint16_t> ref;
    for (int n : {1, 2, 8}) {
        ThreadCountScope scope(n);
        const auto m = run(GetParam().driver, a, kW, kH, p);
        if (ref.empty())
            ref = m;
        else
            EXPECT_EQ(ref, m) << n << " threads";
    }
}

// The stored map holds 1, not 0, for a zero measure: 1 is the encoded form of weight zero.
TEST_P(FocusOperatorTest, UniformPictureGivesWeightZeroEverywhere)
{
    const auto flat = fixtures::uniformRGB(kW, kH, 30000, 20000, 10000);
    MP_Params p = focusParams(kW, kH);
    p.p[2][0] = 2.0f;  // a large weight does not lift a zero measure
    const auto m = run(GetParam().driver, flat, kW, kH, p);
    for (uint16_t v : m)
        ASSERT_EQ(1, v);
}

TEST_P(FocusOperatorTest, RegisteredByKernelName)
{
    const std::string name = std::string("MP_calcPixelHDRfocusstack") + GetParam().name;
    EXPECT_EQ(GetParam().driver, MP_KernelTableDriver(name.c_str()));
}

TEST_P(FocusOperatorTest, UnrepresentableSizeFailsWithoutWriting)
{
    MP_Params p = focusParams(kW, kH);
    uint16_t src[3] = {1, 2, 3};
    uint16_t dst[1] = {77};
    EXPECT_EQ(-1, GetParam().driver(0x80000000u, 1u, src, dst, 6, 2, &p));
    EXPECT_EQ(77, dst[0]);
}

TEST_P(FocusOperatorTest, AllocationLimitReturnsMinusOne)
{
    std::vector<uint16_t> a, b;
    complementaryPair(&a, &b);
    MP_Params p = focusParams(kW, kH);
    const uint64_t saved = MP_GetAllocationLimit();
    MP_SetAllocationLimit(16);
    std::vector<uint16_t> dst((size_t)kW * kH, 77);
    // Called directly because run() expects 0. The limit is put back before the checks, since a
    // failed ASSERT_EQ ends the test.
    const int rc = GetParam().driver(kW, kH, a.data(), dst.data(), 6, 2, &p);
    MP_SetAllocationLimit(saved);
    EXPECT_EQ(-1, rc);
    for (uint16_t v : dst)
        ASSERT_EQ(77, v);
}

INSTANTIATE_TEST_SUITE_P(Operators, FocusOperatorTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FocusCase>& i) { return std::string(i.param.name); });

// ---- threshold and scaling -----------------------------------------------------------

struct ThresholdCase {
    int w, h;
    float c, power, d, expected;
};

TEST(CalcThresholdByResolution, FollowsItsFormula)
{
    const ThresholdCase cases[] = {
        {1000, 1000, 0.13f, 0.0f, 0.75f, 0.13f},                       // one megapixel, neutral radius
        {500, 400, 0.2f, 0.45f, 0.0f, 0.2f * 3.625f},                  // below one megapixel: not scaled
        {2000, 2000, 0.2f, 0.5f, 0.75f, 0.1f},                         // 4 MP ^ 0.5 = 2
        {2000, 2000, 0.2f, 0.5f, 1.0f, ((0.75f - 1.0f) * 1.8f + 1.0f) * 0.1f},
        {4000, 4000, 0.13f, 0.0f, 0.5f, ((0.75f - 0.5f) * 3.5f + 1.0f) * 0.13f},  // power 0: unscaled
        {100, 100, 0.0f, 0.11f, 0.3f, 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(c.expected, CalcThresholdByResolution(c.w, c.h, c.c, c.power, c.d))
            << c.w << "x" << c.h << " d=" << c.d;
}

TEST(CalcFocusScaling, IsAlwaysOne)
{
    EXPECT_EQ(1.0f, CalcFocusScaling(100, 100, 1.0f, 0.0f));
    EXPECT_EQ(1.0f, CalcFocusScaling(6000, 4000, 10.0f, 1.0f));
    EXPECT_EQ(1.0f, CalcFocusScaling(0, 0, -1.0f, -5.0f));
}

// ---- edge cases of the passes --------------------------------------------------------

class FocusPassTest : public EngineTest {};

TEST_F(FocusPassTest, RgbRecordTruncatesGradientSumBySix)
{
    // 3 x 1 picture: centre differs from its left neighbour by 5 in red only.
    std::vector<uint16_t> px = {100, 0, 0, 105, 0, 0, 105, 0, 0};
    // Filled with -1, a value the pass does not give here, so an entry left alone can be told from
    // one set to 0.
    std::vector<float> rec(3, -1.0f), sums(3, -1.0f);
    MP_Params p = focusParams(3, 1);
    MP_focus::TaskParamsV = MP_FocusTaskParamsV{};
    MP_focus::TaskParamsV.sizex = 3;
    MP_focus::TaskParamsV.sizey = 1;
    MP_focus::TaskParamsV.source = px.data();
    MP_focus::TaskParamsV.records = rec.data();
    MP_focus::TaskParamsV.rowsums = sums.data();
    TaskFuncParams tp{};
    tp.first = 0;
    tp.end = 1;
    tp.params = &p;
    tp.vars = &MP_focus::TaskParamsV;
    MP_TaskPre2_calcPixelHDRfocusstackrgb(tp);
    EXPECT_EQ(0.0f, rec[1]);  // 5 / 6
    EXPECT_EQ(0.0f, rec[0]);  // 5 / 6 as well: the missing left neighbour is the pixel itself
    EXPECT_EQ(-1.0f, sums[0]);  // rows narrower than 4 get no row sums
}

// With 3 levels the sums 5, 3, 8, 2 become 1.67, 1, 2.67 and 0.67, cut to 1, 1, 2 and 0.
TEST_F(FocusPassTest, PyramidDivisionTruncates)
{
    std::vector<int32_t> acc = {5, 3, 8, 2};
    std::vector<uint16_t> dst(4, 0);
    MP_focus::TaskParamsV = MP_FocusTaskParamsV{};
    MP_focus::TaskParamsV.sizex = 4;
    MP_focus::TaskParamsV.sizey = 1;
    MP_focus::TaskParamsV.dest = dst.data();
    MP_focus::TaskParamsV.accumulator = acc.data();
    MP_focus::TaskParamsV.levels = 3;
    TaskFuncParams tp{};
    tp.first = 0;
    tp.end = 1;
    tp.vars = &MP_focus::TaskParamsV;
    MP_Taskdiv_calcPixelHDRfocusstackpyramidmce(tp);
    EXPECT_EQ((std::vector<uint16_t>{1, 1, 2, 0}), dst);
}

TEST_F(FocusPassTest, PyramidOnOddSizeCoversWholeMap)
{
    const int w = 37, h = 23;
    const auto src = fixtures::texturedRGB(w, h, 3);
    MP_Params p = focusParams(w, h);
    // Starts at 0, which no encoded mean can be, so a 0 left at the end marks an entry that was
    // not reached, such as one in the last odd row or column.
    std::vector<uint16_t> dst((size_t)w * h, 0);
    std::vector<uint16_t> in = src;
    ASSERT_EQ(0, MP_calcPixelHDRfocusstackpyramidmse(w, h, in.data(), dst.data(), 6, 2, &p));
    for (uint16_t v : dst)
        ASSERT_GE(v, 1);  // every entry is the mean of three encoded weights (each at least 1)
}

}  // namespace
