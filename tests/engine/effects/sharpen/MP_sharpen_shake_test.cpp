// Shake reduction against its plain reference: the size steps, apart and in
// place (each size step then works on the previous one's result), blend and
// geometry, 1/2/8 bands; tiny and uniform pictures, bad sliders, allocation
// failure and cancel.
#include <gtest/gtest.h>

#include <limits>

#include "PrintFields.h"
#include "EffectFixture.h"
#include "SharpenReference.h"
#include "TonemapFixture.h"
#include "core/MP_calccl.h"
#include "effects/sharpen/MP_sharpen_drivers.h"
#include "core/MP_math.h"
#include "effects/sharpen/MP_sharpen.h"

namespace {

using fxtest::Image;

class ShakeTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        MP_InitLookupTables();
    }
    // The allocation limit and the cancel request outlive a test, so they are put back here, where
    // a failed ASSERT cannot skip them. Otherwise the next test could start with a 100-byte limit
    // or a pending cancel.
    void TearDown() override
    {
        MP_SetAllocationLimit(16ull << 30);
        MP_UI_SetIsCalculatingCancelRequest(0);
        MP_geometryFreeBuffers();
        EngineTest::TearDown();
    }
};

// The two sliders and the picture size go in. The radii are the whole expected list, so comparing
// them checks the returned count as well.
struct StepCase {
    float shake, fineness;
    int w, h;
    std::vector<int> radii;
};
// GoogleTest finds this by its name and argument type and uses it to show the case in a failure
// message.
void PrintTo(const StepCase& c, std::ostream* os) { printFields(os, c.shake, c.fineness, c.w, c.h, c.radii); }
class ShakeSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(ShakeSteps, SizeSequence)
{
    const StepCase& c = GetParam();
    int radii[64];
    // The first size runs from 1 to 50 and each further one is rho times the last. Shake 0.5 and
    // fineness 0.499 give 25.5 and 0.4994, so 25.5, 12.7, 6.4, 3.2 and 1.6, cut to 25, 12, 6, 3
    // and 1.
    const float t0 = 1.0f + c.shake * 49.0f;
    const float rho = 0.6f * c.fineness + 0.2f;
    const int n = MP_ShakeSizeSteps(t0, rho, c.w, c.h, radii, 64);
    EXPECT_EQ(std::vector<int>(radii, radii + n), c.radii);
}

// On 7 x 7 the same five steps remain, each held to radius 1. In the last case rho is 0.8: 50 x
// 0.8^13 = 2.75 and the next value, 2.20, both cut to 2, yet 2 is expected once.
INSTANTIATE_TEST_SUITE_P(Sharpen, ShakeSteps,
                         ::testing::Values(StepCase{0.5f, 0.499f, 400, 300, {25, 12, 6, 3, 1}},
                                           StepCase{0.5f, 0.499f, 7, 7, {1, 1, 1, 1, 1}},
                                           StepCase{0.0f, 0.499f, 400, 300, {1}},
                                           StepCase{1.0f, 1.0f, 1000, 1000, {50, 40, 32, 25, 20, 16, 13, 10, 8, 6, 5, 4, 3, 2, 1}}));

struct Case {
    const char* name;
    int w, h;
    bool flat;
    // The eight values fill the first column of rows 0 to 7; blend mode and opacity follow in row
    // 8.
    float s[8];
    float mode, opacity;
    bool geometry, adaptiveNo;
};
// The bad-slider test and the failure test take kCases[1] by index, so the defaults case must keep
// its place.
const Case kCases[] = {
    {"flat", 24, 20, true, {0.5f, 0.0f, 0.5f, 0.499f, 0.4975f, 0.75f, 0.5f, 0.5f}, 0, 100, false, true},
    {"defaults", 40, 32, false, {0.5f, 0.0f, 0.5f, 0.499f, 0.4975f, 0.75f, 0.5f, 0.5f}, 0, 100, false, true},
    {"activity_type", 40, 32, false, {0.3f, 1.0f, 0.8f, 0.6f, 0.8f, 0.2f, 0.1f, 0.0f}, 0, 100, false, true},
    {"mixed_type", 36, 28, false, {0.2f, 0.5f, 1.0f, 0.3f, 0.2f, 0.0f, 0.9f, 1.0f}, 0, 100, false, true},
    {"seven", 7, 7, false, {0.5f, 0.0f, 0.5f, 0.499f, 0.4975f, 0.75f, 0.5f, 0.5f}, 0, 100, false, true},
    {"tiny", 3, 2, false, {0.5f, 0.0f, 0.5f, 0.499f, 0.4975f, 0.75f, 0.5f, 0.5f}, 0, 100, false, true},
    {"one_by_one", 1, 1, false, {0.5f, 0.0f, 0.5f, 0.499f, 0.4975f, 0.75f, 0.5f, 0.5f}, 0, 100, false, true},
    {"layer_mode1", 30, 24, false, {0.2f, 0.0f, 0.7f, 0.499f, 0.4975f, 0.5f, 0.5f, 0.5f}, 1, 100, false, true},
    {"opacity99", 30, 24, false, {0.2f, 0.0f, 0.7f, 0.499f, 0.4975f, 0.5f, 0.5f, 0.5f}, 0, 99, false, true},
    {"geometry", 32, 24, false, {0.2f, 0.0f, 0.7f, 0.499f, 0.4975f, 0.5f, 0.5f, 0.5f}, 0, 100, true, true},
};

MP_Params setup(const Case& c)
{
    MP_Params p = fixtures::neutralParams(c.w, c.h);
    for (int i = 0; i < 8; ++i)
        p.p[i][0] = c.s[i];
    p.p[8][0] = c.mode;
    p.p[8][1] = c.opacity;
    if (c.geometry)
        fixtures::addGeometrySet(&p, 9, 0, 0.5f, 0.5f, 0.35f, 0.3f, 1.0f);
    fixtures::launch("MP_calcPixelKernelSharpen", &p);
    return p;
}

class ShakeCases : public ShakeTest, public ::testing::WithParamInterface<Case> {};

TEST_P(ShakeCases, MatchesThePlainReferenceApartAndInPlace)
{
    const Case& c = GetParam();
    const MP_Params p = setup(c);
    const Image src = c.flat ? fixtures::uniformRGB(c.w, c.h, 30000, 24000, 41000) : fixtures::texturedRGB(c.w, c.h, 8);
    const fxtest::RunResult apart = fxtest::runEverywhere(MP_calcPixelKernelSharpen, c.w, c.h, src, p, fxtest::Where::ApartOnly);
    ASSERT_EQ(apart.result, 0);
    EXPECT_TRUE(apart.image == sharpref::shake(src, c.w, c.h, p, false));
    const fxtest::RunResult inPlace =
        fxtest::runEverywhere(MP_calcPixelKernelSharpen, c.w, c.h, src, p, fxtest::Where::InPlaceOnly);
    ASSERT_EQ(inPlace.result, 0);
    EXPECT_TRUE(inPlace.image == sharpref::shake(src, c.w, c.h, p, true));
    // The two conditions are opposites, so each case takes exactly one of them. A textured picture
    // with both sides at least 4, such as the 7 x 7 one, must change; a flat one, or one with a
    // shorter side, must come back bit for bit.
    if (!c.flat && c.w >= 4 && c.h >= 4) {
        EXPECT_FALSE(apart.image == src) << "the effect did nothing";
    }
    if (c.flat || c.w < 4 || c.h < 4) {
        EXPECT_TRUE(apart.image == src);
    }
}

INSTANTIATE_TEST_SUITE_P(Sharpen, ShakeCases, ::testing::ValuesIn(kCases),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(ShakeTest, BadSlidersEndTheSizeSequence)
{
    for (float bad : {1e9f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        Case c = kCases[1];
        MP_Params p = setup(c);
        // All eight sliders are overwritten after setup has launched with good ones, while mode
        // and opacity in row 8 stay valid. The run must still return 0 and match the reference
        // rather than report an error.
        for (int i = 0; i < 8; ++i)
            p.p[i][0] = bad;
        const Image src = fixtures::texturedRGB(c.w, c.h, 8);
        const fxtest::RunResult r = fxtest::runEverywhere(MP_calcPixelKernelSharpen, c.w, c.h, src, p, fxtest::Where::ApartOnly);
        EXPECT_EQ(r.result, 0);
        EXPECT_TRUE(r.image == sharpref::shake(src, c.w, c.h, p, false)) << bad;
    }
}

TEST_F(ShakeTest, AllocationFailureAndCancelLeaveTheDestination)
{
    const Case c = kCases[1];
    const Image src = fixtures::texturedRGB(c.w, c.h, 8);
    MP_Params p = setup(c);
    Image dst(src.size(), 77);
    MP_SetAllocationLimit(100);
    EXPECT_EQ(MP_calcPixelKernelSharpen(c.w, c.h, (unsigned short*)src.data(), dst.data(), 6, 6, &p), -1);
    EXPECT_TRUE(dst == Image(src.size(), 77));
    // The limit is lifted before the cancel, or a failed allocation could hide it. A cancelled run
    // returns 0 like a finished one, so the untouched 77s are what shows that nothing was written.
    MP_SetAllocationLimit(16ull << 30);
    MP_UI_SetIsCalculatingCancelRequest(1);
    EXPECT_EQ(MP_calcPixelKernelSharpen(c.w, c.h, (unsigned short*)src.data(), dst.data(), 6, 6, &p), 0);
    EXPECT_TRUE(dst == Image(src.size(), 77));
}

}  // namespace
