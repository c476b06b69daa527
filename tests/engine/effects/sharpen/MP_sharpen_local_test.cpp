// Local contrast, local contour, veiling glare and colour contrast against
// their plain references: flat and textured pictures from 1 x 1 up, radius
// from the smallest step, panorama, the colour map, fast and full pass, mask
// curves; 1/2/8 bands apart and in place; exact values, bad sliders,
// allocation failure and cancel.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "EffectFixture.h"
#include "SharpenReference.h"
#include "TonemapFixture.h"
#include "core/MP_calccl.h"
#include "effects/sharpen/MP_sharpen_drivers.h"
#include "core/MP_math.h"

namespace {

using fxtest::Image;
using sharpref::Local;

// The drivers read several process-wide switches besides the block, and each of them is put back
// after every test.
class LocalTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        MP_InitLookupTables();
    }
    void TearDown() override
    {
        MP_SetAllocationLimit(16ull << 30);
        MP_UI_SetPanoramaMode(0);
        MP_UI_SetAdaptiveLumPerPixelMode(0);
        // The cancel test leaves its request set. If it stayed, later drivers would stop early,
        // return 0 and leave their destination as it was.
        MP_UI_SetIsCalculatingCancelRequest(0);
        MP_geometryFreeBuffers();
        EngineTest::TearDown();
    }
};

// Ties together what belongs to one effect: kind selects the reference, driver the code under
// test, and kernel the name to launch. The three must name the same effect, or the comparison
// means nothing.
struct Member {
    const char* name;
    Local kind;
    MP_KernelDriver driver;
    const char* kernel;
};
// The order matters: SameResultAfterAnotherEffectWithAWiderWindow takes entry 3 as the colour
// contrast effect and then runs that driver by name.
const Member kMembers[] = {
    {"contrast", Local::Contrast, MP_calcPixelLocalContrast, "MP_calcPixelLocalContrast"},
    {"contour", Local::Contour, MP_calcPixelLocalContour, "MP_calcPixelLocalContour"},
    {"glare", Local::Glare, MP_calcPixelVeilingGlare, "MP_calcPixelVeilingGlare"},
    {"colourcontrast", Local::ColourContrast, MP_calcPixelColorContrast, "MP_calcPixelColorContrast"},
};

struct Case {
    const char* name;
    int w, h;
    bool flat;
    float radius, strength;
    float mask;  // flat mask value, or < 0 for a curve
    float mode, opacity;
    bool geometry, panorama, adaptive;
};
// Later tests pick rows by position, 1 as the plain textured case and 6 as the one with a wide
// window, so new cases belong after these.
const Case kCases[] = {
    {"flat_fast", 9, 7, true, 0.004f, 0.8f, 1.0f, 0, 100, false, false, false},
    {"textured_fast", 23, 17, false, 0.004f, 0.8f, 1.0f, 0, 100, false, false, false},
    {"one_by_one", 1, 1, false, 0.01f, 1.0f, 1.0f, 0, 100, false, false, false},
    {"three_by_two", 3, 2, false, 0.01f, 0.0f, 1.0f, 0, 100, false, false, false},
    {"seven_full_radius0", 7, 7, false, 0.0f, 0.9f, 1.0f, 1, 100, false, false, false},
    {"radius1_opacity99", 13, 11, false, 0.002f, 0.7f, 1.0f, 0, 99, false, false, false},
    {"wide_window", 19, 13, false, 0.03f, 0.9f, -1.0f, 0, 100, false, false, false},
    {"panorama_fast", 21, 9, false, 0.01f, 0.9f, 1.0f, 0, 100, false, true, false},
    {"panorama_full", 21, 9, false, 0.01f, 0.2f, -1.0f, 3, 80, false, true, false},
    {"geometry", 24, 18, false, 0.006f, 0.9f, 1.0f, 0, 100, true, false, false},
    {"mask_zero", 11, 9, false, 0.006f, 1.0f, 0.0f, 0, 100, false, false, false},
    {"mask_zero_full", 11, 9, false, 0.006f, 1.0f, 0.0f, 1, 100, false, false, false},
    {"colour_map", 17, 12, false, 0.006f, 0.9f, 1.0f, 0, 100, false, false, true},
    {"colour_map_full", 17, 12, false, 0.006f, 0.9f, -1.0f, 2, 90, true, false, true},
    // Rows with many pixels whose window lies inside the picture (summed
    // eight at a time), with a remainder, on both passes.
    {"wide_fast", 67, 9, false, 0.01f, 0.8f, 1.0f, 0, 100, false, false, false},
    {"wide_full_panorama", 67, 9, false, 0.01f, 0.8f, -1.0f, 1, 90, false, true, false},
    {"wide_window_wide_picture", 83, 37, false, 0.03f, 0.9f, -1.0f, 0, 100, false, false, false},
    {"wide_geometry_full", 70, 20, false, 0.006f, 0.9f, 1.0f, 0, 100, true, false, false},
    // Border pixels eight at a time: windows that cross one border, both
    // borders (a window wider than the picture), full and fast pass.
    {"border_eights", 45, 14, false, 0.02f, 0.9f, -1.0f, 0, 100, false, false, false},
    {"border_window_wider", 12, 10, false, 0.05f, 0.9f, 1.0f, 0, 100, false, false, false},
    {"border_window_wider_full", 17, 6, false, 0.05f, 0.7f, -1.0f, 1, 90, false, false, false},
    // Sixteen at a time: border zones of 25 columns on a wider picture.
    {"border_sixteens", 90, 12, false, 0.05f, 0.9f, 1.0f, 0, 100, false, false, false},
    {"border_sixteens_full", 90, 12, false, 0.05f, 0.9f, -1.0f, 1, 90, false, false, false},
    // The full pass without blend mode and masks, sixteen pixels at a time.
    {"wide_full_opacity", 70, 12, false, 0.01f, 0.8f, -1.0f, 0, 85, false, false, false},
    {"wide_full_opacity99_strong", 90, 12, false, 0.05f, 1.0f, 1.0f, 0, 99, false, false, false},
    {"wide_full_weak_colour_map", 70, 12, false, 0.01f, 0.1f, -1.0f, 0, 60, false, false, true},
};

// All four effects share one layout: radius in row 0, strength 1, mask 2, mode and opacity 3,
// geometry 4. The launch comes last because it has to see the finished rows.
MP_Params setup(const Member& m, const Case& c)
{
    MP_Params p = fixtures::neutralParams(c.w, c.h);
    p.p[0][0] = c.radius;
    p.p[1][0] = c.strength;
    fixtures::setMaskCurve(&p, 2, c.mask);
    p.p[3][0] = c.mode;
    p.p[3][1] = c.opacity;
    if (c.geometry)
        fixtures::addGeometrySet(&p, 4, 0, 0.5f, 0.5f, 0.35f, 0.3f, 1.0f);
    fixtures::launch(m.kernel, &p);
    return p;
}

Image picture(const Case& c)
{
    // Three different channel values in the flat colour make swapped channels visible.
    return c.flat ? fixtures::uniformRGB(c.w, c.h, 30000, 24000, 41000) : fixtures::texturedRGB(c.w, c.h, 5);
}

class LocalFamily : public LocalTest, public ::testing::WithParamInterface<std::tuple<Member, Case>> {};

TEST_P(LocalFamily, MatchesThePlainReference)
{
    const Member& m = std::get<0>(GetParam());
    const Case& c = std::get<1>(GetParam());
    MP_Params p = setup(m, c);
    const Image src = picture(c);
    // Both switches are process-wide and not part of the block, so they have to be set before the
    // driver runs. The reference takes the same choices as arguments instead.
    MP_UI_SetPanoramaMode(c.panorama ? 1 : 0);
    MP_UI_SetAdaptiveLumPerPixelMode(c.adaptive ? 1 : 0);
    // Built for every case, from the source and the radius slider, but handed to the reference
    // only when the adaptive switch is on.
    const Image colmap = fxtest::colourMap(src, c.w, c.h, p.p[0][0]);
    const fxtest::RunResult r = fxtest::runEverywhere(m.driver, c.w, c.h, src, p);
    ASSERT_EQ(r.result, 0);
    const Image expected = sharpref::local(m.kind, src, c.w, c.h, p, c.panorama, c.adaptive ? &colmap : nullptr);
    // Counting the differing values makes a failure tell its size: a handful suggests a border or
    // a remainder, a number near the picture's size the arithmetic itself.
    size_t diff = 0;
    for (size_t i = 0; i < expected.size(); ++i)
        diff += expected[i] != r.image[i];
    EXPECT_EQ(diff, 0u);
    // At strength 0 only veiling glare may return the source. The other three must change the
    // picture even then, which three_by_two checks.
    if (!c.flat && c.mask != 0.0f && c.w * c.h > 1 && !(m.kind == Local::Glare && c.strength == 0.0f)) {
        EXPECT_FALSE(r.image == src) << "the effect did nothing";
    }
}

// Every effect meets every case: 4 x 26 = 104 tests, with names such as contrast_flat_fast.
INSTANTIATE_TEST_SUITE_P(Sharpen, LocalFamily, ::testing::Combine(::testing::ValuesIn(kMembers), ::testing::ValuesIn(kCases)),
                         [](const auto& i) {
                             return std::string(std::get<0>(i.param).name) + "_" + std::get<1>(i.param).name;
                         });

TEST_F(LocalTest, FlatMidGreyAtZeroStrengthGivesTheGainOffset)
{
    const int w = 8, h = 6;
    MP_Params p = fixtures::neutralParams(w, h);
    // Exact binary weights that add up to 1, so the expected number does not depend on how the
    // weights round.
    p.lumr = 0.25f, p.lumg = 0.5f, p.lumb = 0.25f;
    p.p[0][0] = 0.01f;
    p.p[1][0] = 0.25f;
    fixtures::setMaskCurve(&p, 2, 1.0f);
    p.p[3][1] = 100.0f;
    fixtures::launch("MP_calcPixelLocalContrast", &p);
    const Image src = fixtures::uniformRGB(w, h, 32768, 32768, 32768);
    Image dst(src.size());
    ASSERT_EQ(MP_calcPixelLocalContrast(w, h, (unsigned short*)src.data(), dst.data(), 6, 6, &p), 0);
    // All 8 x 6 x 3 = 144 values, borders included, must be 32702, which is 66 below the source. A
    // fixed number also catches a drift that driver and reference share.
    for (uint16_t v : dst)
        ASSERT_EQ(v, 32702);
}

struct BadSlider {
    const char* name;
    float value;
};
// Covers both ends of the range and the two special values. Infinity still compares as larger than
// any limit, while NaN fails every comparison and needs handling of its own.
const BadSlider kBad[] = {{"huge", 1e9f}, {"negative", -1.0f}, {"nan", std::numeric_limits<float>::quiet_NaN()},
                          {"inf", std::numeric_limits<float>::infinity()}};

class LocalBadSliders : public LocalTest, public ::testing::WithParamInterface<std::tuple<Member, BadSlider>> {};

TEST_P(LocalBadSliders, RunWithoutHarmAndStayInRange)
{
    const Member& m = std::get<0>(GetParam());
    const float bad = std::get<1>(GetParam()).value;
    const int w = 12, h = 9;
    MP_Params p = fixtures::neutralParams(w, h);
    // Rows 0 and 1 are radius and strength. They turn bad before the launch, so the launcher has
    // to cope with them too.
    for (int row = 0; row < 2; ++row)
        p.p[row][0] = bad;
    fixtures::setMaskCurve(&p, 2, 1.0f);
    p.p[3][1] = 100.0f;
    fixtures::launch(m.kernel, &p);
    const Image src = fixtures::texturedRGB(w, h, 3);
    const fxtest::RunResult r = fxtest::runEverywhere(m.driver, w, h, src, p);
    EXPECT_EQ(r.result, 0);
    // The radius slider is held to 0..1: the result equals the one at the end of the range.
    MP_Params q = p;
    // q is a copy of the launched block, so the launched tables stay the same and only the two
    // sliders are replaced by their limited values.
    q.p[0][0] = sharpref::fraction(bad);
    // Strength goes through a different helper from the radius, so the two rows must not be
    // swapped here.
    q.p[1][0] = sharpref::slider(bad);
    EXPECT_TRUE(sharpref::local(m.kind, src, w, h, q, false, nullptr) == r.image);
}

INSTANTIATE_TEST_SUITE_P(Sharpen, LocalBadSliders, ::testing::Combine(::testing::ValuesIn(kMembers), ::testing::ValuesIn(kBad)),
                         [](const auto& i) {
                             return std::string(std::get<0>(i.param).name) + "_" + std::get<1>(i.param).name;
                         });

// Takes the effect alone as its parameter, for tests about a driver's contract where the picture's
// case does not matter.
class LocalMembers : public LocalTest, public ::testing::WithParamInterface<Member> {};

TEST_P(LocalMembers, AllocationFailureLeavesTheDestination)
{
    const Member& m = GetParam();
    const int w = 40, h = 30;
    MP_Params p = setup(m, kCases[1]);
    const Image src = fixtures::texturedRGB(w, h, 9);
    Image dst(src.size(), 77);
    // Lowered only after the pictures and the block exist, so the driver is the first to run into
    // it.
    MP_SetAllocationLimit(100);
    EXPECT_EQ(m.driver(w, h, (unsigned short*)src.data(), dst.data(), 6, 6, &p), -1);
    EXPECT_TRUE(dst == Image(src.size(), 77));
}

TEST_P(LocalMembers, CancelBeforeTheRunLeavesTheDestination)
{
    const Member& m = GetParam();
    const int w = 20, h = 10;
    MP_Params p = setup(m, kCases[1]);
    const Image src = fixtures::texturedRGB(w, h, 9);
    Image dst(src.size(), 77);
    // The request is already pending when the driver starts, so no band may write a row.
    MP_UI_SetIsCalculatingCancelRequest(1);
    // A cancelled run returns 0, as a finished one does; only a failure gives -1. The untouched
    // destination is what shows that nothing was calculated.
    EXPECT_EQ(m.driver(w, h, (unsigned short*)src.data(), dst.data(), 6, 6, &p), 0);
    EXPECT_TRUE(dst == Image(src.size(), 77));
}

TEST_P(LocalMembers, SameResultAfterAnotherEffectWithAWiderWindow)
{
    const Member& m = GetParam();
    const int w = 30, h = 20;
    const Image src = fixtures::texturedRGB(w, h, 4);
    MP_Params p = setup(m, kCases[1]);
    // The yardstick: the effect run before the wide one has had a chance to leave anything behind.
    const fxtest::RunResult first = fxtest::run(m.driver, w, h, src, p, false, 8);
    // A wide window leaves its half-widths and tables behind.
    MP_Params wide = setup(kMembers[3], kCases[6]);
    // The radius replaces the one that setup has already launched with, so the kernel has to be
    // launched a second time below.
    wide.p[0][0] = 0.5f;
    fixtures::launch("MP_calcPixelColorContrast", &wide);
    fxtest::run(MP_calcPixelColorContrast, w, h, src, wide, false, 8);
    MP_Params again = p;
    // Puts the wide kernel's half-widths into the block, as if one block served both effects in
    // turn. The launch that follows must overwrite every width this effect reads.
    std::memcpy(again.lx, wide.lx, sizeof again.lx);
    fixtures::launch(m.kernel, &again);
    const fxtest::RunResult second = fxtest::run(m.driver, w, h, src, again, false, 8);
    // The sliders are the same in both runs, so any difference comes from state that the wide run
    // left in the block or in the engine.
    EXPECT_TRUE(first.image == second.image);
}

INSTANTIATE_TEST_SUITE_P(Sharpen, LocalMembers, ::testing::ValuesIn(kMembers),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
