// The frame's control helpers and plans: main-pass band plans, the offset
// plan of weight pre-passes, saturating conversions, radius and loop step,
// window rows beyond the launcher's radius, the luminance plane and the
// stage runner's private parameter block.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <mutex>
#include <vector>

#include "PrintFields.h"
#include "EngineFixture.h"
#include "TonemapFixture.h"
#include "core/MP_calccl.h"
#include "core/MP_math.h"
#include "effects/frame/MP_effect_frame.h"
#include "tonemap/MP_calc_tm.h"

namespace {

using Band = std::pair<int, int>;
// Bands of one pass can run on several threads at once, so the recorder appends under this lock.
// The tests read the list without it, which relies on the pass having finished its bands when it
// returns.
std::mutex s_mutex;
std::vector<Band> s_bands;
void recordBand(TaskFuncParams tp)
{
    std::lock_guard<std::mutex> lock(s_mutex);
    // The meaning of the second number depends on the pass: main-pass bands end before it, offset
    // bands include it.
    s_bands.emplace_back(tp.first, tp.end);
}

class FrameControls : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The list is global and outlives a test, so bands of an earlier case would otherwise be
        // counted in this one.
        s_bands.clear();
    }
    // Bands arrive in whatever order the threads finish them. Sorting a copy by first row makes
    // the comparison independent of scheduling.
    static std::vector<Band> sorted()
    {
        std::vector<Band> b = s_bands;
        std::sort(b.begin(), b.end());
        return b;
    }
};

struct PlanCase {
    int h;
    std::vector<Band> bands;
};
// GoogleTest finds this overload through the argument's namespace, so it has to stay beside the
// struct; a failing case then shows its values.
void PrintTo(const PlanCase& c, std::ostream* os) { printFields(os, c.h, c.bands); }
class MainPlan : public FrameControls, public ::testing::WithParamInterface<PlanCase> {};

TEST_P(MainPlan, FourBandsPerStripe)
{
    ThreadCountScope threads(4);
    MP_Params p = fixtures::neutralParams(2, GetParam().h);
    MP_EffectMainPass(recordBand, nullptr, &p, GetParam().h, 0);
    EXPECT_EQ(sorted(), GetParam().bands);
}

// With 4 threads a stripe has 4 bands. 10 rows make one stripe, cut at 10 * i / 4: 2, 5, 7. For
// 1000 rows, 1000 / 256 truncates to 3 stripes, so 12 bands are cut at 1000 * i / 12: 83, 166, 250
// and so on.
INSTANTIATE_TEST_SUITE_P(Frame, MainPlan,
                         ::testing::Values(PlanCase{10, {{0, 2}, {2, 5}, {5, 7}, {7, 10}}},
                                           PlanCase{1000,
                                                    {{0, 83}, {83, 166}, {166, 250}, {250, 333}, {333, 416},
                                                     {416, 500}, {500, 583}, {583, 666}, {666, 750}, {750, 833},
                                                     {833, 916}, {916, 1000}}}));

struct OffsetCase {
    int r, n;
    std::vector<Band> bands;  // first and last offset, both included
};
void PrintTo(const OffsetCase& c, std::ostream* os) { printFields(os, c.r, c.n, c.bands); }
class OffsetPlan : public FrameControls, public ::testing::WithParamInterface<OffsetCase> {};

// Neighbouring bands both include the offset at their seam, so that offset is handed out twice and
// its work must give the same result each time. Radius 0 still yields one band, {0, 0}.
TEST_P(OffsetPlan, BandsShareTheirBoundaryOffset)
{
    const OffsetCase& c = GetParam();
    MP_EffectBand b[64];
    const int count = MP_EffectOffsetPlan(c.r, c.n, b, 64);
    std::vector<Band> got;
    for (int i = 0; i < count; ++i)
        got.emplace_back(b[i].first, b[i].last);
    EXPECT_EQ(got, c.bands);
    // The plan takes the band count as an argument, while the pass takes it from the thread count,
    // so the scope is needed for the second half alone.
    ThreadCountScope threads(c.n);
    MP_EffectOffsetPass(recordBand, nullptr, nullptr, c.r);
    EXPECT_EQ(sorted(), c.bands);
}

INSTANTIATE_TEST_SUITE_P(Frame, OffsetPlan,
                         ::testing::Values(OffsetCase{2, 4, {{-2, -1}, {-1, 0}, {0, 1}, {1, 2}}},
                                           OffsetCase{1, 8, {{-1, 0}, {0, 1}}}, OffsetCase{0, 4, {{0, 0}}},
                                           OffsetCase{5, 1, {{-5, 5}}}));

TEST_F(FrameControls, WindowWeightsAreTheTruncatedGaussian)
{
    // The expected values are read from MP_exp_table, so the tables have to be filled before the
    // comparison.
    MP_InitLookupTables();
    ThreadCountScope threads(3);
    // The largest squared distance at radius 3 is 9 + 9 = 18, so this factor spreads the window
    // over the whole table. Offset (1, 2) gives 5 * 3640.83, truncated to entry 18204.
    const float g = 65535.0f / 18.0f;
    MP_EffectWindowWeights(3, g);
    for (int ky = -3; ky <= 3; ++ky)
        for (int kx = -3; kx <= 3; ++kx)
            EXPECT_EQ(localexp[500 + ky][500 + kx], MP_exp_table[std::min(65535, (int)((float)(ky * ky + kx * kx) * g))]);
}

struct SatCase {
    float x;
    int asInt;
    uint32_t as16;
};
void PrintTo(const SatCase& c, std::ostream* os) { printFields(os, c.x, c.asInt, c.as16); }
// Fractions are cut towards zero, values out of range stop at the nearest limit and NaN becomes 0.
// A plain cast of 3e9f or NaN to int would be undefined in C++.
const SatCase kSat[] = {{0.0f, 0, 0},           {1.9f, 1, 1},
                        {-1.9f, -1, 0},         {70000.0f, 70000, 65535},
                        {3e9f, 2147483647, 65535}, {-3e9f, -2147483647 - 1, 0},
                        {std::numeric_limits<float>::quiet_NaN(), 0, 0},
                        {std::numeric_limits<float>::infinity(), 2147483647, 65535}};
class Saturating : public ::testing::TestWithParam<SatCase> {};
TEST_P(Saturating, Conversions)
{
    EXPECT_EQ(MP_fxSatInt(GetParam().x), GetParam().asInt);
    EXPECT_EQ(MP_fxSat16(GetParam().x), GetParam().as16);
}
INSTANTIATE_TEST_SUITE_P(Frame, Saturating, ::testing::ValuesIn(kSat));

struct RadiusCase {
    float slider, psf, ukm;
    int r0;
};
void PrintTo(const RadiusCase& c, std::ostream* os) { printFields(os, c.slider, c.psf, c.ukm, c.r0); }
// The slider is held to 0..1 before scaling, and NaN counts as 0. Both multipliers then shrink the
// radius: 500 * 0.5 * 0.5 * 0.5 = 62.5, truncated to 62.
const RadiusCase kRadius[] = {{0.5f, 1.0f, 1.0f, 250}, {0.0f, 1.0f, 1.0f, 0},   {2.0f, 1.0f, 1.0f, 500},
                              {-1.0f, 1.0f, 1.0f, 0},  {1e9f, 1.0f, 1.0f, 500}, {0.5f, 0.5f, 0.5f, 62},
                              {std::numeric_limits<float>::quiet_NaN(), 1.0f, 1.0f, 0}};
class PixelRadius : public ::testing::TestWithParam<RadiusCase> {};
TEST_P(PixelRadius, HeldToTheSliderRange)
{
    MP_Params p = fixtures::neutralParams(4, 4);
    p.p[0][0] = GetParam().slider;
    p.previewscalingfactor = GetParam().psf;
    p.unit_kernel_multiplier = GetParam().ukm;
    EXPECT_EQ(MP_EffectPixelRadius(500.0f, &p), GetParam().r0);
}
INSTANTIATE_TEST_SUITE_P(Frame, PixelRadius, ::testing::ValuesIn(kRadius));

TEST_F(FrameControls, LoopStepRadiusIsAMultipleOfTheStepAndAtLeastOne)
{
    MP_Params p = fixtures::neutralParams(4, 4);
    p.loopstep = 1;
    p.cpu_loopstep_mulitplier = 11.375f;
    int r, v;
    MP_EffectLoopRadius(0, &p, r, v);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(v, 1);
    MP_EffectLoopRadius(250, &p, r, v);
    // The step product 1 * 11.375 truncates to 11, so v = 1 + 22 = 23 and the radius drops from
    // 250 to 230, ten whole steps.
    EXPECT_EQ(v, 1 + 250 / 11);
    EXPECT_EQ(r, 250 - 250 % v);
}

TEST_F(FrameControls, RowsBeyondTheLauncherRadiusComeFromTheDriversOutline)
{
    MP_Params p = fixtures::neutralParams(40, 40);
    p.p[0][0] = 0.004f;  // launcher radius 2
    fixtures::launch("MP_calcPixelLocalContrast", &p);
    for (int ky = 3; ky <= 500; ++ky)
        p.lx[500 + ky] = p.lx[500 - ky] = 400;  // an earlier wide kernel
    // The reference block is copied before the window is extended, so its radius 5 outline is
    // computed independently of the call under test.
    MP_Params own = p;
    MP_setKernelSuperquadricTable(5, &own);
    MP_EffectExtendWindow("MP_calcPixelLocalContrast", &p, 5);
    for (int ky = -2; ky <= 2; ++ky)
        EXPECT_NE(p.lx[500 + ky], 400);
    for (int ky = 3; ky <= 5; ++ky) {
        EXPECT_EQ(p.lx[500 + ky], own.lx[500 + ky]);
        EXPECT_EQ(p.lx[500 - ky], own.lx[500 - ky]);
    }
    EXPECT_EQ(p.lx[506], 400);  // beyond the driver's radius: not read, not touched
}

TEST_F(FrameControls, LuminanceIsHeldTo16BitsWithHeavyWeights)
{
    MP_Params p = fixtures::neutralParams(1, 1);
    const uint16_t px[3] = {60000, 60000, 60000};
    p.lumr = p.lumg = p.lumb = 0.25f;
    EXPECT_EQ(MP_EffectLuminance(px, nullptr, &p), 45000);
    // 3 * 2.0 * 60000 = 360000 has to stop at 65535 instead of wrapping.
    p.lumr = p.lumg = p.lumb = 2.0f;
    EXPECT_EQ(MP_EffectLuminance(px, nullptr, &p), 65535);
    // A map replaces the block's weights, in units of 1/32768. The weighted sum here is
    // 5898060000, beyond 32 bits, so a 32-bit sum would wrap and come out near 48922 instead of
    // the limit.
    const uint16_t map[3] = {32767, 32767, 32767};
    EXPECT_EQ(MP_EffectLuminance(px, map, &p), 65535);
    const uint16_t third[3] = {10922, 10922, 10923};
    // The three products are summed before the shift, giving 59998. Shifting each one separately
    // would lose a fraction three times and give 59996.
    EXPECT_EQ(MP_EffectLuminance(px, third, &p), (uint16_t)((10922ull * 60000 * 2 + 10923ull * 60000) >> 15));
}

int s_stageCalls = 0;
float s_stageSaw = 0.0f;
int stageDriver(unsigned int, unsigned int, unsigned short*, unsigned short*, unsigned int, unsigned int,
                MP_Params* params)
{
    ++s_stageCalls;
    s_stageSaw = params->p[0][0];
    params->p[1][0] = 99.0f;  // a driver may scribble on its block
    // A non-zero code lets the test see that the runner hands the driver's result back unchanged.
    return -1;
}

TEST_F(FrameControls, StageRunsOnAPrivateBlock)
{
    MP_Params p = fixtures::neutralParams(2, 2);
    p.p[0][0] = 0.3f;
    const MP_Params before = p;
    unsigned short px[12] = {};
    const int r = MP_EffectRunStage(stageDriver, 2, 2, px, px, 6, 6, &p, [](MP_Params& q) { q.p[0][0] = 0.1f; });
    EXPECT_EQ(r, -1);
    EXPECT_EQ(s_stageCalls, 1);
    EXPECT_FLOAT_EQ(s_stageSaw, 0.1f);
    // Comparing the whole block covers both writes: the edit of p[0][0] by the lambda and the
    // driver's own write to p[1][0].
    EXPECT_EQ(std::memcmp(&p, &before, sizeof p), 0);
}

}  // namespace
