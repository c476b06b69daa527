// HD and UHD luminance sharpening against their plain reference: borders,
// both patch sizes, several column blocks, fast and full pass, masks, 1/2/8
// bands apart and in place; bad sliders and allocation failure.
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

// Fills the lookup tables before each test and resets the allocation limit and the geometry
// buffers after it. The tests here switch no panorama mode or cancel request, so there is nothing
// of that kind to undo.
class HDLumTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        MP_InitLookupTables();
    }
    void TearDown() override
    {
        // Needed even though the allocation test raises the limit itself: this also covers a test
        // that ends early.
        MP_SetAllocationLimit(16ull << 30);
        MP_geometryFreeBuffers();
        EngineTest::TearDown();
    }
};

// uhd chooses the driver, the launched kernel and the reference variant together. preview becomes
// the block's preview scaling factor.
struct Case {
    const char* name;
    bool uhd;
    int w, h;
    bool flat;
    float strength, quality, mask, mode, opacity;
    bool geometry;
    float preview;
};
// Two suites draw on this table: the luminance tests run all 21 rows, the chrominance tests the 18
// that are not uhd. A new row therefore has to hold for both, unless it sets uhd.
const Case kCases[] = {
    {"hd_flat", false, 9, 7, true, 0.8f, 0.223f, 1.0f, 0, 100, false, 1.0f},
    {"hd_q0", false, 23, 17, false, 0.8f, 0.0f, 1.0f, 0, 100, false, 1.0f},
    {"hd_default", false, 23, 17, false, 0.5f, 0.223f, 1.0f, 0, 100, false, 1.0f},
    {"hd_one_by_one", false, 1, 1, false, 1.0f, 0.223f, 1.0f, 0, 100, false, 1.0f},
    {"hd_three_by_two", false, 3, 2, false, 1.0f, 0.0f, -1.0f, 0, 100, false, 1.0f},
    {"hd_seven_full", false, 7, 7, false, 0.7f, 0.223f, 1.0f, 1, 100, false, 1.0f},
    {"hd_opacity99", false, 13, 11, false, 0.7f, 0.3f, 1.0f, 0, 99, false, 1.0f},
    {"hd_blocks", false, 140, 4, false, 0.9f, 0.0f, 1.0f, 0, 100, false, 1.0f},
    {"hd_geometry", false, 24, 18, false, 0.9f, 0.223f, 1.0f, 0, 100, true, 1.0f},
    {"hd_mask_zero", false, 11, 9, false, 1.0f, 0.223f, 0.0f, 0, 100, false, 1.0f},
    {"hd_preview_half", false, 15, 9, false, 1.0f, 0.223f, 1.0f, 0, 100, false, 0.5f},
    {"hd_q9", false, 25, 23, false, 0.6f, 1.0f, 1.0f, 0, 100, false, 1.0f},
    {"uhd_q0", true, 30, 27, false, 0.6f, 0.0f, 1.0f, 0, 100, false, 1.0f},
    {"hd_tall", false, 6, 40, false, 0.6f, 0.2f, 1.0f, 0, 100, false, 1.0f},
    {"uhd_small", true, 5, 4, false, 0.6f, 0.5f, 1.0f, 3, 80, false, 1.0f},
    // interior pixels four at a time beside the edge pixels, both patch sizes,
    // widths that leave one to three pixels of a row over, fast and full pass
    {"hd_interior_k1", false, 41, 19, false, 0.9f, 0.0f, 1.0f, 0, 100, false, 1.0f},
    {"hd_interior_k2", false, 38, 21, false, 0.9f, 0.223f, 1.0f, 0, 100, false, 1.0f},
    {"hd_interior_q9", false, 47, 30, false, 0.7f, 1.0f, 1.0f, 0, 100, false, 1.0f},
    {"hd_interior_full", false, 39, 20, false, 0.8f, 0.4f, 1.0f, 1, 90, true, 1.0f},
    {"uhd_interior", true, 60, 36, false, 0.8f, 0.0f, 1.0f, 0, 100, false, 1.0f},
    {"hd_window_wider", false, 12, 40, false, 0.8f, 1.0f, 1.0f, 0, 100, false, 1.0f},
};

class HDLumCases : public HDLumTest, public ::testing::WithParamInterface<Case> {};

TEST_P(HDLumCases, MatchesThePlainReference)
{
    const Case& c = GetParam();
    MP_Params p = fixtures::neutralParams(c.w, c.h);
    // Set before the launch, so launcher, driver and reference all see the same scale.
    p.previewscalingfactor = c.preview;
    p.p[0][0] = c.strength;
    p.p[1][0] = c.quality;
    // The rows lie closer together than in the gradient effect: mask curve 2, mode and opacity 3,
    // geometry 4.
    fixtures::setMaskCurve(&p, 2, c.mask);
    p.p[3][0] = c.mode;
    p.p[3][1] = c.opacity;
    if (c.geometry)
        fixtures::addGeometrySet(&p, 4, 0, 0.5f, 0.5f, 0.35f, 0.3f, 1.0f);
    // The kernel name and the driver further down hang on the same flag. If they disagreed, the
    // block would be prepared for one effect and run through the other.
    const char* kernel = c.uhd ? "MP_calcPixelUHDLumSharpen" : "MP_calcPixelHDLumSharpen";
    fixtures::launch(kernel, &p);
    // The flat colour has three different channel values, so swapped channels would show even
    // without any texture.
    const Image src = c.flat ? fixtures::uniformRGB(c.w, c.h, 30000, 24000, 41000) : fixtures::texturedRGB(c.w, c.h, 8);
    const fxtest::RunResult r =
        fxtest::runEverywhere(c.uhd ? MP_calcPixelUHDLumSharpen : MP_calcPixelHDLumSharpen, c.w, c.h, src, p);
    ASSERT_EQ(r.result, 0);
    EXPECT_TRUE(r.image == sharpref::hdLum(c.uhd, src, c.w, c.h, p));
    // A flat picture, a single pixel and a mask of 0 may all come back unchanged. In every other
    // case an unchanged picture means that no sharpening took place, even if the reference agrees.
    if (!c.flat && c.w * c.h > 1 && c.mask != 0.0f) {
        EXPECT_FALSE(r.image == src) << "the effect did nothing";
    }
}

// A class of its own is needed because a parameterised suite is tied to its fixture: the
// chrominance tests get their own, shorter list of cases.
class HDChromaCases : public HDLumTest, public ::testing::WithParamInterface<Case> {};

// The parameter rows are the same as for luminance sharpening, so the cases carry over as they
// are; driver, kernel name and reference differ.
TEST_P(HDChromaCases, MatchesThePlainReference)
{
    const Case& c = GetParam();
    MP_Params p = fixtures::neutralParams(c.w, c.h);
    p.previewscalingfactor = c.preview;
    p.p[0][0] = c.strength;
    p.p[1][0] = c.quality;
    fixtures::setMaskCurve(&p, 2, c.mask);
    p.p[3][0] = c.mode;
    p.p[3][1] = c.opacity;
    if (c.geometry)
        fixtures::addGeometrySet(&p, 4, 0, 0.5f, 0.5f, 0.35f, 0.3f, 1.0f);
    fixtures::launch("MP_calcPixelHDSharpen", &p);
    const Image src = c.flat ? fixtures::uniformRGB(c.w, c.h, 30000, 24000, 41000) : fixtures::texturedRGB(c.w, c.h, 8);
    const fxtest::RunResult r = fxtest::runEverywhere(MP_calcPixelHDSharpen, c.w, c.h, src, p);
    ASSERT_EQ(r.result, 0);
    EXPECT_TRUE(r.image == sharpref::hdChroma(src, c.w, c.h, p));
    if (!c.flat && c.w * c.h > 1 && c.mask != 0.0f) {
        EXPECT_FALSE(r.image == src) << "the effect did nothing";
    }
}

// The chrominance sharpener has one quality table: the UHD cases are not its.
std::vector<Case> hdCases()
{
    std::vector<Case> cases;
    // Filtering keeps the table's order, so a row added to the table reaches the chrominance suite
    // without further work.
    for (const Case& c : kCases)
        if (!c.uhd)
            cases.push_back(c);
    return cases;
}

// ValuesIn copies the container, so the temporary vector may go out of scope after this statement.
INSTANTIATE_TEST_SUITE_P(Sharpen, HDChromaCases, ::testing::ValuesIn(hdCases()),
                         [](const auto& i) { return std::string(i.param.name); });

INSTANTIATE_TEST_SUITE_P(Sharpen, HDLumCases, ::testing::ValuesIn(kCases),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(HDLumTest, BadSlidersAndHeavyLuminanceWeightsStayInsideTheTables)
{
    const int w = 14, h = 10;
    const Image src = fixtures::texturedRGB(w, h, 2);
    // The same bad value goes into strength and quality. Quality is the critical one, as it
    // selects the patch size: an unlimited value would reach past the quality table.
    for (float bad : {1e9f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        MP_Params p = fixtures::neutralParams(w, h);
        // White gives 3 + 3 + 3 = 9 where ordinary weights give 1, so a distance table built for 0
        // to 1 is overrun unless the index is limited.
        p.lumr = p.lumg = p.lumb = 3.0f;  // luminances up to 9: distances beyond the table
        p.p[0][0] = p.p[1][0] = bad;
        fixtures::setMaskCurve(&p, 2, 1.0f);
        p.p[3][1] = 100.0f;
        const fxtest::RunResult r = fxtest::runEverywhere(MP_calcPixelHDLumSharpen, w, h, src, p);
        EXPECT_EQ(r.result, 0);
        EXPECT_TRUE(r.image == sharpref::hdLum(false, src, w, h, p));
    }
}

TEST_F(HDLumTest, AllocationFailureLeavesTheDestination)
{
    const int w = 40, h = 30;
    const Image src = fixtures::texturedRGB(w, h, 9);
    // The three drivers share one signature, so one loop holds them all to the same contract:
    // return -1 and write nothing.
    for (MP_KernelDriver d : {MP_calcPixelHDLumSharpen, MP_calcPixelUHDLumSharpen, MP_calcPixelHDSharpen}) {
        MP_Params p = fixtures::neutralParams(w, h);
        p.p[0][0] = 0.5f;
        p.p[3][1] = 100.0f;
        // Made anew for each driver, so a write by one cannot be blamed on the next.
        Image dst(src.size(), 77);
        MP_SetAllocationLimit(100);
        EXPECT_EQ(d(w, h, (unsigned short*)src.data(), dst.data(), 6, 6, &p), -1);
        EXPECT_TRUE(dst == Image(src.size(), 77));
        // Each round sets up its block under the normal limit; only the driver call itself runs
        // short of memory.
        MP_SetAllocationLimit(16ull << 30);
    }
}

}  // namespace
