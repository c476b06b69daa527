// Adaptive sharpening against its plain reference: borders, strength 0, flat,
// fast and full pass, 1/2/8 bands apart and in place; bad sliders,
// allocation failure and cancel.
#include <gtest/gtest.h>

#include <limits>

#include "EffectFixture.h"
#include "SharpenReference.h"
#include "TonemapFixture.h"
#include "core/MP_calccl.h"
#include "effects/sharpen/MP_sharpen_drivers.h"
#include "core/MP_math.h"

namespace {

using fxtest::Image;

// Runs MP_calcPixelGradientSharpen and compares its 16-bit pictures value for value with
// sharpref::adaptive. A case goes through setup, which turns it into a parameter block; driver and
// reference then get the same block and source. The allocation limit and the cancel request live
// outside the fixture object, so TearDown puts both back and neither reaches the next test.
class AdaptiveTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        MP_InitLookupTables();
    }
    // GoogleTest calls this even when an ASSERT has ended the test early. The cancel test depends
    // on it, since it does not withdraw its own request.
    void TearDown() override
    {
        MP_SetAllocationLimit(16ull << 30);
        MP_UI_SetIsCalculatingCancelRequest(0);
        MP_geometryFreeBuffers();
        EngineTest::TearDown();
    }
};

// The values of s go to column 0 of rows 0 to 5, mode and opacity to row 6; geometry adds a set in
// row 7.
struct Case {
    const char* name;
    int w, h;
    bool flat;
    float s[6];
    float mode, opacity;
    bool geometry;
};
// The single tests take entry 1 by index, so "defaults" has to stay second. Names end up in test
// names: unique, and only letters, digits and underscores.
const Case kCases[] = {
    {"flat", 12, 9, true, {0.5f, 0.5f, 0.5f, 0.75f, 0.75f, 0.5f}, 0, 100, false},
    {"defaults", 30, 22, false, {0.5f, 0.5f, 0.5f, 0.75f, 0.75f, 0.5f}, 0, 100, false},
    {"strong", 30, 22, false, {1.0f, 1.0f, 0.1f, 0.0f, 0.0f, 0.0f}, 0, 100, false},
    {"colour_corrected", 25, 19, false, {0.3f, 0.8f, 0.2f, 0.5f, 0.3f, 1.0f}, 0, 100, false},
    {"one_by_one", 1, 1, false, {0.5f, 0.5f, 0.5f, 0.75f, 0.75f, 0.5f}, 0, 100, false},
    {"three_by_two", 3, 2, false, {1.0f, 1.0f, 0.5f, 0.2f, 0.2f, 0.5f}, 0, 100, false},
    {"seven_mode1", 7, 7, false, {0.5f, 0.7f, 0.5f, 0.75f, 0.75f, 0.5f}, 1, 100, false},
    {"opacity99", 20, 15, false, {0.5f, 0.7f, 0.5f, 0.75f, 0.75f, 0.5f}, 0, 99, false},
    {"geometry", 24, 18, false, {0.5f, 0.7f, 0.5f, 0.75f, 0.75f, 0.5f}, 0, 100, true},
};

MP_Params setup(const Case& c)
{
    MP_Params p = fixtures::neutralParams(c.w, c.h);
    for (int i = 0; i < 6; ++i)
        p.p[i][0] = c.s[i];
    p.p[6][0] = c.mode;
    p.p[6][1] = c.opacity;
    if (c.geometry)
        fixtures::addGeometrySet(&p, 7, 0, 0.5f, 0.5f, 0.35f, 0.3f, 1.0f);
    fixtures::launch("MP_calcPixelGradientSharpen", &p);
    return p;
}

class AdaptiveCases : public AdaptiveTest, public ::testing::WithParamInterface<Case> {};

TEST_P(AdaptiveCases, MatchesThePlainReference)
{
    const Case& c = GetParam();
    const MP_Params p = setup(c);
    const Image src = c.flat ? fixtures::uniformRGB(c.w, c.h, 30000, 24000, 41000) : fixtures::texturedRGB(c.w, c.h, 8);
    const fxtest::RunResult r = fxtest::runEverywhere(MP_calcPixelGradientSharpen, c.w, c.h, src, p);
    ASSERT_EQ(r.result, 0);
    EXPECT_TRUE(r.image == sharpref::adaptive(src, c.w, c.h, p));
    // A uniform picture or a single pixel has no differing neighbour to sharpen against, so a
    // change is demanded only of the others; three_by_two, with 6 pixels, is already held to it.
    if (!c.flat && c.w * c.h > 1) {
        EXPECT_FALSE(r.image == src) << "the effect did nothing";
    }
}

INSTANTIATE_TEST_SUITE_P(Sharpen, AdaptiveCases, ::testing::ValuesIn(kCases),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(AdaptiveTest, BadSlidersStayDefined)
{
    // Mode and opacity keep the case's 0 and 100; the six sliders go bad only after setup has
    // launched the block with good ones.
    for (float bad : {1e9f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        Case c = kCases[1];
        MP_Params p = setup(c);
        for (int i = 0; i < 6; ++i)
            p.p[i][0] = bad;
        const Image src = fixtures::texturedRGB(c.w, c.h, 8);
        const fxtest::RunResult r = fxtest::runEverywhere(MP_calcPixelGradientSharpen, c.w, c.h, src, p);
        EXPECT_EQ(r.result, 0);
        EXPECT_TRUE(r.image == sharpref::adaptive(src, c.w, c.h, p)) << bad;
    }
}

TEST_F(AdaptiveTest, AllocationFailureAndCancelLeaveTheDestination)
{
    const Case c = kCases[1];
    const Image src = fixtures::texturedRGB(c.w, c.h, 8);
    MP_Params p = setup(c);
    // The constant fill makes a partial write show up in the comparisons below; both calls share
    // this buffer.
    Image dst(src.size(), 77);
    MP_SetAllocationLimit(100);
    EXPECT_EQ(MP_calcPixelGradientSharpen(c.w, c.h, (unsigned short*)src.data(), dst.data(), 6, 6, &p), -1);
    EXPECT_TRUE(dst == Image(src.size(), 77));
    // With the limit still at 100 the second call could fail with -1 before the cancel request had
    // any say.
    MP_SetAllocationLimit(16ull << 30);
    MP_UI_SetIsCalculatingCancelRequest(1);
    // A cancelled run returns 0, so the result code alone does not reveal it; the untouched 77s
    // do.
    EXPECT_EQ(MP_calcPixelGradientSharpen(c.w, c.h, (unsigned short*)src.data(), dst.data(), 6, 6, &p), 0);
    EXPECT_TRUE(dst == Image(src.size(), 77));
}

}  // namespace
