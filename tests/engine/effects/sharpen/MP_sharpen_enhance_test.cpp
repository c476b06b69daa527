// The three edge enhancers against their plain reference: flat and textured
// pictures from 1 x 1 up, radius from the smallest step, panorama, fast and
// full pass, masks and target colours, 1/2/8 bands apart and in place; bad
// sliders, allocation failure and the single bright pixel.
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

// Checks three related drivers against one reference, sharpref::enhance, which is told by a kind
// number which of them to imitate. Member describes where a driver keeps its blend and geometry
// rows, Case describes the picture and sliders, and setup joins the two into a parameter block.
// Panorama mode, the allocation limit and the geometry buffers outlive a test body, so TearDown
// resets them.
class EnhanceTest : public EngineTest {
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
        MP_geometryFreeBuffers();
        EngineTest::TearDown();
    }
};

// The kind selects both the branch in setup and the variant of the reference, so it has to match
// the driver beside it. The geometry set starts right after the blend row.
struct Member {
    const char* name;
    int kind;
    MP_KernelDriver driver;
    const char* kernel;
    int blendRow, geometryRow;
};
const Member kMembers[] = {
    {"enhance", 0, MP_calcPixelEnhance, "MP_calcPixelEnhance", 4, 5},
    {"colour", 1, MP_calcPixelColorEnhance, "MP_calcPixelColorEnhance", 4, 5},
    {"artwork", 2, MP_calcPixelArtworkEnhance, "MP_calcPixelArtworkEnhance", 2, 3},
};

// Radius goes to row 0, a to row 1 and b to row 2; kind 2 has no use for b, and mask applies to
// kind 0 alone.
struct Case {
    const char* name;
    int w, h;
    bool flat;
    float radius, a, b;
    float mask;  // Kantenverstärker's curve (flat value, < 0 identity)
    float mode, opacity;
    bool geometry, panorama;
};
// Entry 1 is taken by index in the tests further down, which also write its size, 23 x 17, as
// plain numbers; moving or resizing it means changing them too.
const Case kCases[] = {
    {"flat", 9, 7, true, 0.004f, 0.8f, 0.3f, 1.0f, 0, 100, false, false},
    {"textured", 23, 17, false, 0.004f, 0.8f, 0.3f, 1.0f, 0, 100, false, false},
    {"one_by_one", 1, 1, false, 0.01f, 1.0f, 0.5f, 1.0f, 0, 100, false, false},
    {"three_by_two", 3, 2, false, 0.01f, 1.0f, 0.5f, -1.0f, 0, 100, false, false},
    {"seven_full_radius0", 7, 7, false, 0.0f, 0.9f, 0.2f, 1.0f, 1, 100, false, false},
    {"radius1_opacity99", 13, 11, false, 0.002f, 0.7f, 0.6f, 1.0f, 0, 99, false, false},
    {"wide_window", 19, 13, false, 0.03f, 0.9f, 0.1f, -1.0f, 0, 100, false, false},
    {"panorama_fast", 21, 9, false, 0.01f, 0.9f, 0.4f, 1.0f, 0, 100, false, true},
    {"panorama_full", 21, 9, false, 0.01f, 0.5f, 0.4f, -1.0f, 3, 80, false, true},
    {"geometry", 24, 18, false, 0.006f, 0.9f, 0.3f, 1.0f, 0, 100, true, false},
    {"mask_zero", 11, 9, false, 0.006f, 1.0f, 0.3f, 0.0f, 0, 100, false, false},
};

// A textured picture with neutral and near-neutral areas, so the colour
// enhancer's hue weight (white target) has pixels to work on.
Image picture(const Case& c)
{
    if (c.flat)
        return fixtures::uniformRGB(c.w, c.h, 30000, 30000, 30000);
    Image img = fixtures::texturedRGB(c.w, c.h, 12);
    // Every second pixel in storage order: a chequerboard at odd widths such as 23, vertical
    // stripes at the even width 24.
    for (size_t i = 0; i < img.size() / 3; i += 2) {
        const uint32_t g = ((uint32_t)img[i * 3] + img[i * 3 + 1] + img[i * 3 + 2]) / 3;
        img[i * 3] = (uint16_t)g;
        // Limited before the cast: a mean of 65400 would give 65700, which wraps to 164 in 16 bits
        // and turns a nearly neutral pixel strongly coloured.
        img[i * 3 + 1] = (uint16_t)std::min<uint32_t>(65535, g + 300);
        img[i * 3 + 2] = (uint16_t)g;
    }
    return img;
}

MP_Params setup(const Member& m, const Case& c)
{
    MP_Params p = fixtures::neutralParams(c.w, c.h);
    p.p[0][0] = c.radius;
    p.p[1][0] = c.a;
    // For kind 2 this row is the blend row, filled below with mode and opacity.
    if (m.kind != 2)
        p.p[2][0] = c.b;
    if (m.kind == 0)
        fixtures::setMaskCurve(&p, 3, c.mask);
    if (m.kind == 1)
        p.p[3][2] = p.p[3][3] = p.p[3][4] = 1.0f;
    p.p[m.blendRow][0] = c.mode;
    p.p[m.blendRow][1] = c.opacity;
    if (c.geometry)
        fixtures::addGeometrySet(&p, m.geometryRow, 0, 0.5f, 0.5f, 0.35f, 0.3f, 1.0f);
    fixtures::launch(m.kernel, &p);
    return p;
}

// Pairs each of the 3 members with each of the 11 cases, 33 tests in all, named like
// colour_panorama_fast.
class EnhanceFamily : public EnhanceTest, public ::testing::WithParamInterface<std::tuple<Member, Case>> {};

TEST_P(EnhanceFamily, MatchesThePlainReference)
{
    const Member& m = std::get<0>(GetParam());
    const Case& c = std::get<1>(GetParam());
    const MP_Params p = setup(m, c);
    const Image src = picture(c);
    // Setup leaves this switch alone, so it has to be set before the driver runs and must match
    // the flag given to the reference.
    MP_UI_SetPanoramaMode(c.panorama ? 1 : 0);
    const fxtest::RunResult r = fxtest::runEverywhere(m.driver, c.w, c.h, src, p);
    ASSERT_EQ(r.result, 0);
    const Image expected = sharpref::enhance(m.kind, src, c.w, c.h, p, c.panorama);
    // Counts differing channel values, so a failure tells a stray rounding error from a wholly
    // wrong picture.
    size_t diff = 0;
    for (size_t i = 0; i < expected.size(); ++i)
        diff += expected[i] != r.image[i];
    EXPECT_EQ(diff, 0u);
    // A zero mask excuses only kind 0, as the other two never receive the curve. Radius 0 excuses
    // all three, which leaves seven_full_radius0 to the reference comparison.
    if (!c.flat && c.w * c.h > 1 && !(m.kind == 0 && c.mask == 0.0f) && c.radius > 0.0f) {
        EXPECT_FALSE(r.image == src) << "the effect did nothing";
    }
}

INSTANTIATE_TEST_SUITE_P(Sharpen, EnhanceFamily,
                         ::testing::Combine(::testing::ValuesIn(kMembers), ::testing::ValuesIn(kCases)),
                         [](const auto& i) {
                             return std::string(std::get<0>(i.param).name) + "_" + std::get<1>(i.param).name;
                         });

class EnhanceMembers : public EnhanceTest, public ::testing::WithParamInterface<Member> {};

TEST_P(EnhanceMembers, BadSlidersStayDefined)
{
    const Member& m = GetParam();
    for (float bad : {1e9f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        MP_Params p = setup(m, kCases[1]);
        for (int row = 0; row < 3; ++row)
            if (row != m.blendRow)
                p.p[row][0] = bad;
        // The target colour counts as a slider too and is spoilt along with the rest.
        if (m.kind == 1)
            p.p[3][2] = p.p[3][3] = p.p[3][4] = bad;
        const Image src = picture(kCases[1]);
        const fxtest::RunResult r = fxtest::runEverywhere(m.driver, 23, 17, src, p);
        EXPECT_EQ(r.result, 0);
        EXPECT_TRUE(r.image == sharpref::enhance(m.kind, src, 23, 17, p, false)) << bad;
    }
}

TEST_P(EnhanceMembers, AllocationFailureLeavesTheDestination)
{
    const Member& m = GetParam();
    MP_Params p = setup(m, kCases[1]);
    const Image src = picture(kCases[1]);
    Image dst(src.size(), 77);
    // Not raised again here; TearDown does it.
    MP_SetAllocationLimit(100);
    EXPECT_EQ(m.driver(23, 17, (unsigned short*)src.data(), dst.data(), 6, 6, &p), -1);
    EXPECT_TRUE(dst == Image(src.size(), 77));
}

INSTANTIATE_TEST_SUITE_P(Sharpen, EnhanceMembers, ::testing::ValuesIn(kMembers),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(EnhanceTest, ABrightPixelGetsBrighterAndItsNeighboursDarker)
{
    const int w = 9, h = 9;
    Image src = fixtures::uniformRGB(w, h, 30000, 30000, 30000);
    // Index of the first channel of pixel (4, 4): (4 * 9 + 4) * 3 = 120. One pixel to the left or
    // right is 3 values away.
    const size_t centre = (4 * w + 4) * 3;
    src[centre] = src[centre + 1] = src[centre + 2] = 40000;
    Case c = kCases[1];
    // The block is built from the size in the case, so it must follow the 9 x 9 picture.
    c.w = w, c.h = h, c.radius = 0.006f;
    MP_Params p = setup(kMembers[0], c);
    Image dst(src.size());
    ASSERT_EQ(MP_calcPixelEnhance(w, h, src.data(), dst.data(), 6, 6, &p), 0);
    // Checks the direction of the effect without the reference. The comparisons are strict, so an
    // unchanged picture fails, and 40000 leaves room to rise before the 16-bit limit.
    EXPECT_GT(dst[centre], 40000);
    EXPECT_LT(dst[centre - 3], 30000);
    EXPECT_LT(dst[centre + 3], 30000);
}

}  // namespace
