// "Schärfen" and the sub-sharpening kernel against their plain references:
// flat and textured pictures from 1 x 1 up, panorama, fast and full pass,
// mask curves, 1/2/8 bands apart and in place; exact values, bad sliders,
// allocation failure.
#include <gtest/gtest.h>

#include <limits>

#include "EffectFixture.h"
#include "SharpenReference.h"
#include "TonemapFixture.h"
#include "core/MP_calccl.h"
#include "effects/sharpen/MP_sharpen_drivers.h"
#include "core/MP_math.h"
#include "core/MP_widerows.h"

namespace {

using fxtest::Image;

// Checks two drivers, MP_calcPixelSharpen and MP_calcPixelSubSharpen, against sharpref::sharpen
// and sharpref::subSharpen. One case table feeds both, but each driver has its own row layout, so
// the blocks are built separately. Panorama mode is not part of the block: the driver sees it
// through a global switch, the reference through an argument, and the two have to agree. TearDown
// switches it off again and restores the allocation limit.
class SharpenTest : public EngineTest {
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

// The sharpening tests ignore b, and the sub-sharpening test ignores mask, mode and opacity, so a
// case such as mask_zero is an ordinary one for the latter.
struct Case {
    const char* name;
    int w, h;
    bool flat;
    float a, b;  // Schärfen: strength, -; sub-sharpening: intensity, scale
    float mask;  // flat value, < 0 identity
    float mode, opacity;
    bool geometry, panorama;
};
// Widths decide how a row splits into groups of eight: 69 is 8 groups and 5 pixels over, 23 is 2
// and 7, while 7, 3 and 1 have no full group at all.
const Case kCases[] = {
    {"flat", 9, 7, true, 0.8f, 0.5f, 1.0f, 0, 100, false, false},
    {"textured", 23, 17, false, 0.8f, 0.5f, 1.0f, 0, 100, false, false},
    {"one_by_one", 1, 1, false, 1.0f, 1.0f, 1.0f, 0, 100, false, false},
    {"three_by_two", 3, 2, false, 1.0f, 0.3f, -1.0f, 0, 100, false, false},
    {"seven_full", 7, 7, false, 0.6f, 0.7f, 1.0f, 1, 100, false, false},
    {"opacity99", 13, 11, false, 0.7f, 0.2f, 1.0f, 0, 99, false, false},
    {"one_row", 17, 1, false, 0.9f, 0.9f, 1.0f, 0, 100, false, false},
    {"panorama", 21, 9, false, 0.9f, 0.6f, 1.0f, 0, 100, false, true},
    {"panorama_full", 21, 9, false, 0.4f, 0.6f, -1.0f, 3, 80, false, true},
    {"geometry", 24, 18, false, 0.9f, 0.4f, 1.0f, 0, 100, true, false},
    {"mask_zero", 11, 9, false, 1.0f, 1.0f, 0.0f, 0, 100, false, false},
    {"strength_zero", 11, 9, false, 0.0f, 0.0f, 1.0f, 0, 100, false, false},
    // Rows of several eight-pixel groups and a remainder, clamped and wrapped.
    {"wide", 69, 5, false, 0.8f, 0.5f, -1.0f, 0, 100, false, false},
    {"wide_panorama", 69, 5, false, 0.8f, 0.5f, 1.0f, 0, 100, false, true},
};

Image picture(const Case& c)
{
    return c.flat ? fixtures::uniformRGB(c.w, c.h, 30000, 24000, 41000) : fixtures::texturedRGB(c.w, c.h, 6);
}

// Three tests run over the 14 cases, which makes 42; a new table entry has to suit both kernels.
class SharpenCases : public SharpenTest, public ::testing::WithParamInterface<Case> {};

// The block of "Schärfen" for a case, launched, with the case's panorama mode set.
MP_Params sharpenBlock(const Case& c)
{
    MP_Params p = fixtures::neutralParams(c.w, c.h);
    p.p[0][0] = c.a;
    fixtures::setMaskCurve(&p, 1, c.mask);
    p.p[2][0] = c.mode;
    p.p[2][1] = c.opacity;
    if (c.geometry)
        fixtures::addGeometrySet(&p, 3, 0, 0.5f, 0.5f, 0.35f, 0.3f, 1.0f);
    fixtures::launch("MP_calcPixelSharpen", &p);
    // Stays set after the return, because the driver runs later in the calling test; TearDown
    // clears it.
    MP_UI_SetPanoramaMode(c.panorama ? 1 : 0);
    return p;
}

TEST_P(SharpenCases, SharpenMatchesThePlainReference)
{
    const Case& c = GetParam();
    const MP_Params p = sharpenBlock(c);
    const Image src = picture(c);
    const fxtest::RunResult r = fxtest::runEverywhere(MP_calcPixelSharpen, c.w, c.h, src, p);
    ASSERT_EQ(r.result, 0);
    EXPECT_TRUE(r.image == sharpref::sharpen(src, c.w, c.h, p, c.panorama));
    // Strength 0 and mask 0 both switch the effect off, so they are exempt like flat and
    // single-pixel pictures. A mask of -1 means identity, not off, and passes this condition.
    if (!c.flat && c.w * c.h > 1 && c.a > 0.0f && c.mask != 0.0f) {
        EXPECT_FALSE(r.image == src) << "the effect did nothing";
    }
}

// The rows without AVX2, as a processor without it runs them.
TEST_P(SharpenCases, SharpenWithoutWideRowsMatchesThePlainReference)
{
    const Case& c = GetParam();
    const MP_Params p = sharpenBlock(c);
    const Image src = picture(c);
    // The call returns the former setting, which is handed back below.
    const bool was = MP_AllowWideRows(false);
    const fxtest::RunResult r = fxtest::runEverywhere(MP_calcPixelSharpen, c.w, c.h, src, p);
    // Restored before the ASSERT, which would leave the test at once on failure; TearDown does not
    // touch this switch, so later tests would go on without wide rows.
    MP_AllowWideRows(was);
    ASSERT_EQ(r.result, 0);
    EXPECT_TRUE(r.image == sharpref::sharpen(src, c.w, c.h, p, c.panorama));
}

// Row 0 holds the intensity, row 1 the scale, and the geometry set starts at row 2, one row
// earlier than for the other kernel, which needs row 1 for its mask and row 2 for blending.
TEST_P(SharpenCases, SubSharpenMatchesThePlainReference)
{
    const Case& c = GetParam();
    MP_Params p = fixtures::neutralParams(c.w, c.h);
    p.p[0][0] = c.a;
    p.p[1][0] = c.b;
    if (c.geometry)
        fixtures::addGeometrySet(&p, 2, 0, 0.5f, 0.5f, 0.35f, 0.3f, 1.0f);
    fixtures::launch("MP_calcPixelSubSharpen", &p);
    MP_UI_SetPanoramaMode(c.panorama ? 1 : 0);
    const Image src = picture(c);
    const fxtest::RunResult r = fxtest::runEverywhere(MP_calcPixelSubSharpen, c.w, c.h, src, p);
    ASSERT_EQ(r.result, 0);
    EXPECT_TRUE(r.image == sharpref::subSharpen(src, c.w, c.h, p, c.panorama));
    // Intensity 0 has to return the source bit for bit, not merely something close to it.
    if (c.a == 0.0f) {
        EXPECT_TRUE(r.image == src);
    } else if (!c.flat) {
        // Single pixels are not exempt here: this kernel alters even areas without detail, as the
        // mid-grey test shows with 32768 becoming 32702. Flat cases are therefore left to the
        // reference comparison alone.
        EXPECT_FALSE(r.image == src) << "the effect did nothing";
    }
}

INSTANTIATE_TEST_SUITE_P(Sharpen, SharpenCases, ::testing::ValuesIn(kCases),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(SharpenTest, SubSharpenOnMidGreyWithoutScale)
{
    MP_Params p = fixtures::neutralParams(4, 3);
    // The weights add up to 1 and are exact in binary, so weighting three equal channels gives
    // 8192 + 16384 + 8192 = 32768 with no rounding.
    p.lumr = 0.25f, p.lumg = 0.5f, p.lumb = 0.25f;
    p.p[0][0] = 1.0f;
    p.p[1][0] = 0.0f;
    const Image src = fixtures::uniformRGB(4, 3, 32768, 32768, 32768);
    Image dst(src.size());
    ASSERT_EQ(MP_calcPixelSubSharpen(4, 3, (unsigned short*)src.data(), dst.data(), 6, 6, &p), 0);
    // A fixed number instead of the reference, so an error shared by driver and reference would
    // still be noticed. Each channel drops by 66.
    EXPECT_TRUE(dst == Image(src.size(), 32702));
}

TEST_F(SharpenTest, SubSharpenBeyondTheSliderRangeIsHeldInsideTheChannelRange)
{
    // Intensity above 1 with a scale above 1 drives the gain below 0 on
    // bright pixels next to dark ones: the channel is held at 0, not wrapped.
    const int w = 6, h = 1;
    MP_Params p = fixtures::neutralParams(w, h);
    p.p[0][0] = 3.0f;
    p.p[1][0] = 2.5f;
    // Six grey pixels in one row, each beside one of very different brightness, such as 60000
    // between 0 and 1000.
    const Image src = {0, 0, 0, 60000, 60000, 60000, 0, 0, 0, 60000, 60000, 60000, 1000, 1000, 1000, 64000, 64000, 64000};
    Image dst(src.size());
    ASSERT_EQ(MP_calcPixelSubSharpen(w, h, (unsigned short*)src.data(), dst.data(), 6, 6, &p), 0);
    EXPECT_TRUE(dst == sharpref::subSharpen(src, w, h, p, false));
    bool clampedLow = false;
    for (uint16_t v : dst)
        clampedLow |= v == 0;
    EXPECT_TRUE(clampedLow);
}

struct BadSlider {
    const char* name;
    float value;
};
const BadSlider kBad[] = {{"huge", 1e9f}, {"negative", -1.0f}, {"nan", std::numeric_limits<float>::quiet_NaN()}};

class SharpenBad : public SharpenTest, public ::testing::WithParamInterface<BadSlider> {};

TEST_P(SharpenBad, BothKernelsStayDefined)
{
    const int w = 12, h = 9;
    MP_Params p = fixtures::neutralParams(w, h);
    // Intensity and scale go bad together.
    p.p[0][0] = p.p[1][0] = GetParam().value;
    p.p[2][1] = 100.0f;
    const Image src = fixtures::texturedRGB(w, h, 3);
    const fxtest::RunResult a = fxtest::runEverywhere(MP_calcPixelSubSharpen, w, h, src, p);
    EXPECT_EQ(a.result, 0);
    EXPECT_TRUE(a.image == sharpref::subSharpen(src, w, h, p, false));
    // A fresh block, because row 1 is the scale above but the mask curve here; the bad value must
    // reach only the strength.
    MP_Params q = fixtures::neutralParams(w, h);
    q.p[0][0] = GetParam().value;
    fixtures::setMaskCurve(&q, 1, 1.0f);
    q.p[2][1] = 100.0f;
    const fxtest::RunResult b = fxtest::runEverywhere(MP_calcPixelSharpen, w, h, src, q);
    EXPECT_EQ(b.result, 0);
    EXPECT_TRUE(b.image == sharpref::sharpen(src, w, h, q, false));
}

INSTANTIATE_TEST_SUITE_P(Sharpen, SharpenBad, ::testing::ValuesIn(kBad),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(SharpenTest, AllocationFailureLeavesTheDestination)
{
    const int w = 40, h = 30;
    const Image src = fixtures::texturedRGB(w, h, 9);
    // Row 0 is the strength or intensity of either driver, so one block layout serves both. Each
    // round gets a new destination filled with 77, so that a write by the first driver cannot be
    // blamed on the second.
    for (MP_KernelDriver d : {MP_calcPixelSharpen, MP_calcPixelSubSharpen}) {
        MP_Params p = fixtures::neutralParams(w, h);
        p.p[0][0] = 0.5f;
        p.p[2][1] = 100.0f;
        Image dst(src.size(), 77);
        MP_SetAllocationLimit(100);
        EXPECT_EQ(d(w, h, (unsigned short*)src.data(), dst.data(), 6, 6, &p), -1);
        EXPECT_TRUE(dst == Image(src.size(), 77));
        MP_SetAllocationLimit(16ull << 30);
    }
}

}  // namespace
