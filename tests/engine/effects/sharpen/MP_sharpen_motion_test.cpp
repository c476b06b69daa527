// Motion-blur reduction against its plain reference: directions, zero-length
// line, borders, panorama, blend and geometry, 1/2/8 bands apart and in
// place; bad sliders, allocation failure and cancel.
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

// Besides filling the tables, this undoes the limit, the panorama mode and the cancel request, all
// of which outlive a single test.
class MotionTest : public EngineTest {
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
        // The last test ends with the request still set; without this reset, runs after it would
        // stop before writing anything.
        MP_UI_SetIsCalculatingCancelRequest(0);
        MP_geometryFreeBuffers();
        EngineTest::TearDown();
    }
};

// line holds two points as x, y, x, y in parts of the control's width and height: {0, 0.5, 1, 0.5}
// runs level from left to right, and {0.5, 0, 0.5, 1} straight down.
struct Case {
    const char* name;
    int w, h;
    bool flat;
    float strength, line[4], mask, mode, opacity;
    bool geometry, panorama;
    float preview;
};
// zero_length has both points at (0.3, 0.3), so it gives no direction. preview_small repeats the
// level line at a scale of 0.004 and is still expected to change the picture.
const Case kCases[] = {
    {"flat", 9, 7, true, 0.8f, {0.4f, 0.55f, 0.6f, 0.45f}, 1.0f, 0, 100, false, false, 1.0f},
    {"textured_default", 40, 30, false, 0.8f, {0.4f, 0.55f, 0.6f, 0.45f}, 1.0f, 0, 100, false, false, 1.0f},
    {"horizontal", 40, 12, false, 1.0f, {0.0f, 0.5f, 1.0f, 0.5f}, 1.0f, 0, 100, false, false, 1.0f},
    {"vertical_long", 12, 40, false, 1.0f, {0.5f, 0.0f, 0.5f, 1.0f}, -1.0f, 0, 100, false, false, 1.0f},
    {"zero_length", 15, 9, false, 1.0f, {0.3f, 0.3f, 0.3f, 0.3f}, 1.0f, 0, 100, false, false, 1.0f},
    {"one_by_one", 1, 1, false, 1.0f, {0.0f, 0.0f, 1.0f, 1.0f}, 1.0f, 0, 100, false, false, 1.0f},
    {"three_by_two", 3, 2, false, 1.0f, {0.0f, 0.0f, 1.0f, 1.0f}, 1.0f, 0, 100, false, false, 1.0f},
    {"seven_mode1", 7, 7, false, 0.6f, {0.0f, 1.0f, 1.0f, 0.0f}, 1.0f, 1, 100, false, false, 1.0f},
    {"opacity99", 30, 20, false, 0.7f, {0.1f, 0.5f, 0.9f, 0.6f}, 1.0f, 0, 99, false, false, 1.0f},
    {"panorama", 30, 9, false, 0.9f, {0.0f, 0.5f, 1.0f, 0.5f}, 1.0f, 0, 100, false, true, 1.0f},
    {"geometry", 24, 18, false, 0.9f, {0.2f, 0.5f, 0.8f, 0.4f}, 1.0f, 0, 100, true, false, 1.0f},
    {"mask_zero", 11, 9, false, 1.0f, {0.0f, 0.5f, 1.0f, 0.5f}, 0.0f, 0, 100, false, false, 1.0f},
    {"preview_small", 40, 20, false, 1.0f, {0.0f, 0.5f, 1.0f, 0.5f}, 1.0f, 0, 100, false, false, 0.004f},
};

class MotionCases : public MotionTest, public ::testing::WithParamInterface<Case> {};

// The line fills all four entries of row 1, so the other rows match the local effects: mask 2,
// mode and opacity 3, geometry 4.
MP_Params setup(const Case& c)
{
    MP_Params p = fixtures::neutralParams(c.w, c.h);
    p.previewscalingfactor = c.preview;
    p.p[0][0] = c.strength;
    for (int i = 0; i < 4; ++i)
        p.p[1][i] = c.line[i];
    fixtures::setMaskCurve(&p, 2, c.mask);
    p.p[3][0] = c.mode;
    p.p[3][1] = c.opacity;
    if (c.geometry)
        fixtures::addGeometrySet(&p, 4, 0, 0.5f, 0.5f, 0.35f, 0.3f, 1.0f);
    fixtures::launch("MP_calcPixelDirSharpen", &p);
    return p;
}

TEST_P(MotionCases, MatchesThePlainReference)
{
    const Case& c = GetParam();
    const MP_Params p = setup(c);
    // Panorama is a process-wide switch for the driver but an argument for the reference, so both
    // have to be given the same choice.
    MP_UI_SetPanoramaMode(c.panorama ? 1 : 0);
    const Image src = c.flat ? fixtures::uniformRGB(c.w, c.h, 30000, 24000, 41000) : fixtures::texturedRGB(c.w, c.h, 8);
    const fxtest::RunResult r = fxtest::runEverywhere(MP_calcPixelDirSharpen, c.w, c.h, src, p);
    ASSERT_EQ(r.result, 0);
    EXPECT_TRUE(r.image == sharpref::motion(src, c.w, c.h, p, c.panorama));
    // The source after one trip to float and back. A run without any effect still makes this trip,
    // so it is compared with this picture and not with the source itself.
    Image converted(src.size());
    for (size_t i = 0; i < src.size(); ++i)
        converted[i] = fxtest::store(fxtest::unit(src[i]));
    // The cases that must not change: no texture, a mask of 0, a single pixel, or a line without
    // length. The last is found by its name, so renaming that case moves it to the other branch.
    const bool still = c.flat || c.mask == 0.0f || c.w * c.h == 1 || std::string(c.name) == "zero_length";
    if (still) {
        EXPECT_TRUE(r.image == converted);
    } else {
        EXPECT_FALSE(r.image == converted) << "the effect did nothing";
    }
}

INSTANTIATE_TEST_SUITE_P(Sharpen, MotionCases, ::testing::ValuesIn(kCases),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(MotionTest, BadControlsStayDefined)
{
    for (float bad : {1e9f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        Case c = kCases[1];
        MP_Params p = setup(c);
        // Set after setup has launched, so here the driver itself meets the bad values behind a
        // properly launched block. They hit the strength, the first point's x and the second
        // point's y.
        p.p[0][0] = p.p[1][0] = p.p[1][3] = bad;
        const Image src = fixtures::texturedRGB(c.w, c.h, 8);
        const fxtest::RunResult r = fxtest::runEverywhere(MP_calcPixelDirSharpen, c.w, c.h, src, p);
        EXPECT_EQ(r.result, 0);
        // The result has to be defined and not merely finished: every run must equal the reference
        // for the same bad controls.
        EXPECT_TRUE(r.image == sharpref::motion(src, c.w, c.h, p, false)) << bad;
    }
}

TEST_F(MotionTest, AllocationFailureAndCancelLeaveTheDestination)
{
    const Case c = kCases[1];
    const Image src = fixtures::texturedRGB(c.w, c.h, 8);
    MP_Params p = setup(c);
    Image dst(src.size(), 77);
    MP_SetAllocationLimit(100);
    EXPECT_EQ(MP_calcPixelDirSharpen(c.w, c.h, (unsigned short*)src.data(), dst.data(), 6, 6, &p), -1);
    EXPECT_TRUE(dst == Image(src.size(), 77));
    // Raised again before the cancel check; otherwise the second call could fail for lack of
    // memory and say nothing about cancelling.
    MP_SetAllocationLimit(16ull << 30);
    MP_UI_SetIsCalculatingCancelRequest(1);
    // Cancelling is no error, so 0 comes back instead of -1. The destination still holds the 77s
    // from the first half, so it serves for both checks.
    EXPECT_EQ(MP_calcPixelDirSharpen(c.w, c.h, (unsigned short*)src.data(), dst.data(), 6, 6, &p), 0);
    EXPECT_TRUE(dst == Image(src.size(), 77));
}

}  // namespace
