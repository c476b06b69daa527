// The gradient passes and "Schärfen HD Gradient" against their plain
// references: maps (plain and inverted), exact fast-blend values, the whole
// driver on flat and textured pictures, fast and full blend, 1/2/8 bands
// apart and in place; the caller's block; allocation failure.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "EffectFixture.h"
#include "SharpenReference.h"
#include "TonemapFixture.h"
#include "core/MP_calccl.h"
#include "effects/sharpen/MP_sharpen_drivers.h"
#include "core/MP_math.h"
#include "effects/sharpen/MP_sharpen_gradient.h"

namespace {

using fxtest::Image;

// Each test starts with the lookup tables filled and ends with the process-wide settings put back,
// so no test sees what the one before it changed. The base SetUp runs first and the base TearDown
// last, so the engine state encloses everything done here.
class GradientTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        MP_InitLookupTables();
    }
    void TearDown() override
    {
        // The allocation failure test lowers this limit to 100 and does not raise it itself.
        // Without this line the tests that follow in the same process would run under it.
        MP_SetAllocationLimit(16ull << 30);
        MP_UI_SetPanoramaMode(0);
        MP_geometryFreeBuffers();
        EngineTest::TearDown();
    }
};

// R becomes the radius and P the exponent of the gradient variables, and inverted picks which of
// the two map tasks runs.
struct MapCase {
    const char* name;
    int w, h, R;
    float P;
    bool inverted;
};
// In three_by_two a radius of 4 reaches past both sides of a picture 3 pixels wide from any pixel,
// so border handling decides the whole map. one_by_one takes this to the extreme: its only pixel
// has no neighbour.
const MapCase kMaps[] = {{"r1", 9, 7, 1, 1.0f, false},      {"r3_soft", 23, 17, 3, 0.5f, false},
                         {"r5_inverted", 17, 13, 5, 2.25f, true}, {"one_by_one", 1, 1, 2, 0.5f, false},
                         {"three_by_two", 3, 2, 4, 0.5635f, true}};

class GradientMaps : public GradientTest, public ::testing::WithParamInterface<MapCase> {};

TEST_P(GradientMaps, MatchThePlainReference)
{
    const MapCase& c = GetParam();
    MP_Params p = fixtures::neutralParams(c.w, c.h);
    // The kernel table is written into p before anything else uses it. The passes and the
    // reference then read the same block, so both work with the same window shape.
    MP_setKernelSuperquadricTable(c.R, &p);
    const Image src = fixtures::texturedRGB(c.w, c.h, 3);
    std::vector<float> plane((size_t)c.w * c.h);
    for (int threads : {1, 2, 8}) {
        ThreadCountScope scope(threads);
        // The map is made anew for each thread count and filled with 7, so a row that no band
        // writes shows up as a difference, and a good result of one round cannot hide a gap in the
        // next.
        std::vector<uint16_t> map((size_t)c.w * c.h, 7);
        GradientVars v;
        v.f.width = c.w;
        v.f.height = c.h;
        v.f.source = src.data();
        v.radius = c.R;
        v.exponent = c.P;
        v.map = map.data();
        v.plane = plane.data();
        // The stages share v and run in a fixed order: table pass, row pass over all c.h rows,
        // slope weights for this radius, then the main pass. Only the main pass's map is compared,
        // so an error in an earlier stage shows up there.
        MP_EffectTablePass(MP_TaskPre1_calcPixelGradient, &v, &p);
        MP_EffectRowPrePass(MP_TaskPre2_calcPixelGradient, &v, &p, c.h);
        MP_EffectFillSlopeWeights(c.R);
        MP_EffectMainPass(c.inverted ? MP_Task_calcPixelCalcInvertedGradient : MP_Task_calcPixelCalcGradient, &v, &p,
                          c.h, 0);
        // The thread count is printed on failure: a mismatch at 2 or 8 but not at 1 points to the
        // split into bands rather than to the arithmetic.
        EXPECT_EQ(map, sharpref::gradientMap(src, c.w, c.h, p, c.R, c.P, c.inverted)) << threads;
    }
}

// The case name becomes part of the test name, so it must be unique in its table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Sharpen, GradientMaps, ::testing::ValuesIn(kMaps),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(GradientTest, SlopeWeightsOfRadiusOne)
{
    MP_EffectFillSlopeWeights(1);
    // The weights change sign with the offset and the centre counts nothing, so equal neighbours
    // on both sides cancel: -0.5 * v + 0.5 * v = 0. The absolute variant drops the sign.
    EXPECT_EQ(MP_EffectSlopeWeight(-1), -0.5f);
    EXPECT_EQ(MP_EffectSlopeWeight(0), 0.0f);
    EXPECT_EQ(MP_EffectSlopeWeight(1), 0.5f);
    EXPECT_EQ(MP_EffectSlopeWeightAbs(-1), 0.5f);
}

TEST_F(GradientTest, FastBlendAtFullStrengthStopsAHairShort)
{
    MP_Params p = fixtures::neutralParams(2, 1);
    // Black and white swap places between the two pictures, so one run shows the blend at both
    // ends of the range, once rising and once falling.
    const Image src = {0, 0, 0, 65535, 65535, 65535};
    const Image second = {65535, 65535, 65535, 0, 0, 0};
    std::vector<uint16_t> map = {65535, 65535};
    Image dst(6);
    GradientVars v;
    v.f.width = 2;
    v.f.height = 1;
    v.f.source = src.data();
    v.f.destination = dst.data();
    v.strength = 1.0f;
    v.map = map.data();
    v.second = second.data();
    MP_EffectMainPass(MP_Taskblend_calcPixelGradientReduced, &v, &p, 1, 0);
    // With map and strength at their maximum the result still stays 4 below 65535 and 3 above 0.
    // The exact numbers are pinned, so a change of rounding in the fast blend fails here.
    EXPECT_EQ(dst, (Image{65531, 65531, 65531, 3, 3, 3}));
    v.strength = 7.0f;  // beyond the share: held to 1
    MP_EffectMainPass(MP_Taskblend_calcPixelGradientReduced, &v, &p, 1, 0);
    EXPECT_EQ(dst, (Image{65531, 65531, 65531, 3, 3, 3}));
}

// One run of the driver. The sliders go to the parameter rows: radius 0, contours 1, strength 2,
// mask 4, mode and opacity 5; a geometry set takes row 6.
struct Case {
    const char* name;
    int w, h;
    bool flat;
    float radius, contours, strength, mask, mode, opacity;
    bool geometry, panorama;
};
const Case kCases[] = {
    {"flat", 12, 9, true, 0.125f, 0.5f, 0.75f, 1.0f, 0, 100, false, false},
    {"textured", 23, 17, false, 0.125f, 0.5f, 0.75f, 1.0f, 0, 100, false, false},
    {"one_by_one", 1, 1, false, 0.125f, 0.5f, 1.0f, 1.0f, 0, 100, false, false},
    {"three_by_two", 3, 2, false, 0.1f, 1.0f, 1.0f, -1.0f, 0, 100, false, false},
    {"seven_full_radius0", 7, 7, false, 0.0f, 0.7f, 0.9f, 1.0f, 1, 100, false, false},
    {"opacity99", 13, 11, false, 0.06f, 0.3f, 0.8f, 1.0f, 0, 99, false, false},
    {"geometry", 24, 18, false, 0.1f, 0.5f, 1.0f, 1.0f, 0, 100, true, false},
    {"panorama", 21, 9, false, 0.1f, 0.5f, 1.0f, 1.0f, 0, 100, false, true},
    {"strength_zero", 11, 9, false, 0.1f, 0.5f, 0.0f, 1.0f, 0, 100, false, false},
};

class GradientHD : public GradientTest, public ::testing::WithParamInterface<Case> {};

TEST_P(GradientHD, MatchesThePlainReference)
{
    const Case& c = GetParam();
    MP_Params p = fixtures::neutralParams(c.w, c.h);
    // 0.25, 0.5 and 0.25 are exact in binary and add up to 1, so the weights themselves bring in
    // no rounding.
    if (c.flat)  // weights whose float luminance equals the 16-bit plane exactly: no edge anywhere
        p.lumr = 0.25f, p.lumg = 0.5f, p.lumb = 0.25f;
    p.p[0][0] = c.radius;
    p.p[1][0] = c.contours;
    p.p[2][0] = c.strength;
    p.p[3][0] = 0.223f;
    fixtures::setMaskCurve(&p, 4, c.mask);
    p.p[5][0] = c.mode;
    p.p[5][1] = c.opacity;
    if (c.geometry)
        fixtures::addGeometrySet(&p, 6, 0, 0.5f, 0.5f, 0.35f, 0.3f, 1.0f);
    // Launching comes after all rows are filled, so that what it prepares in p belongs to this
    // case's sliders.
    fixtures::launch("MP_calcPixelGradientHDSharpen", &p);
    MP_UI_SetPanoramaMode(c.panorama ? 1 : 0);
    const Image src = c.flat ? fixtures::uniformRGB(c.w, c.h, 32768, 32768, 32768) : fixtures::texturedRGB(c.w, c.h, 5);
    const fxtest::RunResult r = fxtest::runEverywhere(MP_calcPixelGradientHDSharpen, c.w, c.h, src, p);
    ASSERT_EQ(r.result, 0);
    EXPECT_TRUE(r.image == sharpref::gradientHD(src, c.w, c.h, p, c.panorama));
    // A flat picture has no edges and a strength of 0 adds nothing, so the source must come back
    // bit for bit, not just closely.
    if (c.flat || c.strength == 0.0f) {
        // Comparing with the source as well as the reference keeps driver and reference from
        // agreeing on a wrong picture.
        EXPECT_TRUE(r.image == src);
    } else if (c.w * c.h > 1) {
        // Guards against a driver and a reference that both return the source. A single pixel is
        // left out, since it has no neighbour to differ from.
        EXPECT_FALSE(r.image == src) << "the effect did nothing";
    }
    // The caller's block comes back as it was, but for the geometry row's normalisation.
    MP_Params expected = p;
    MP_calcPrepareGeometry(c.w, c.h, 6, &expected);
    // The comparison runs over the whole block, so a driver that writes to a slider or a kernel
    // width of the caller's copy fails even if the picture is right.
    EXPECT_EQ(std::memcmp(&r.params, &expected, sizeof expected), 0);
}

INSTANTIATE_TEST_SUITE_P(Sharpen, GradientHD, ::testing::ValuesIn(kCases),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(GradientTest, RowsBeyondTheLaunchersRadiusDoNotComeFromAnEarlierKernel)
{
    // At a calculation quality of 0.75 the driver's radius (7) exceeds the
    // launcher's (6) by one row; that row holds a wide earlier kernel's width.
    const int w = 30, h = 24;
    MP_Params p = fixtures::neutralParams(w, h);
    p.p[0][0] = 0.19f;
    p.p[1][0] = 0.5f;
    p.p[2][0] = 1.0f;
    fixtures::setMaskCurve(&p, 4, 1.0f);
    p.p[5][1] = 100.0f;
    fixtures::launch("MP_calcPixelGradientHDSharpen", &p, 0.75f);
    // Index 500 is the centre row. ky = 7 sets lx[507] and lx[493], ky = 500 sets lx[1000] and
    // lx[0], while the launcher's rows -6 to 6 keep their widths. This has to follow the launch,
    // so that the launched table is the one overwritten.
    for (int ky = 7; ky <= 500; ++ky)
        p.lx[500 + ky] = p.lx[500 - ky] = 400;
    const Image src = fixtures::texturedRGB(w, h, 5);
    const fxtest::RunResult r = fxtest::runEverywhere(MP_calcPixelGradientHDSharpen, w, h, src, p);
    ASSERT_EQ(r.result, 0);
    EXPECT_TRUE(r.image == sharpref::gradientHD(src, w, h, p, false));
    // The driver must deal with the stale row without touching the caller's table: the 400s have
    // to be there still.
    EXPECT_EQ(std::memcmp(r.params.lx, p.lx, sizeof p.lx), 0);
}

TEST_F(GradientTest, AllocationFailureLeavesDestinationAndBlock)
{
    const int w = 40, h = 30;
    MP_Params p = fixtures::neutralParams(w, h);
    p.p[0][0] = 0.125f;
    p.p[5][1] = 100.0f;
    fixtures::launch("MP_calcPixelGradientHDSharpen", &p);
    // Taken after the launch, so it holds exactly what the driver is handed.
    const MP_Params before = p;
    const Image src = fixtures::texturedRGB(w, h, 9);
    // The filler 77 makes any write to the destination visible.
    Image dst(src.size(), 77);
    MP_SetAllocationLimit(100);
    // The driver is called directly, since the test needs to see its own destination after the
    // failed run. Failure is reported as -1.
    EXPECT_EQ(MP_calcPixelGradientHDSharpen(w, h, (unsigned short*)src.data(), dst.data(), 6, 6, &p), -1);
    EXPECT_TRUE(dst == Image(src.size(), 77));
    EXPECT_EQ(std::memcmp(&p, &before, sizeof p), 0);
}

TEST_F(GradientTest, BadSlidersStayDefined)
{
    const int w = 14, h = 10;
    const Image src = fixtures::texturedRGB(w, h, 2);
    // One value each for above the range, below it and not a number. NaN compares false with every
    // number, so a limit written as a plain comparison can let it through.
    for (float bad : {1e9f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        MP_Params p = fixtures::neutralParams(w, h);
        p.p[0][0] = p.p[1][0] = p.p[2][0] = bad;
        fixtures::setMaskCurve(&p, 4, 1.0f);
        p.p[5][1] = 100.0f;
        // The bad values are in place before the launch, so the launcher meets them as well as the
        // driver.
        fixtures::launch("MP_calcPixelGradientHDSharpen", &p);
        const fxtest::RunResult r = fxtest::runEverywhere(MP_calcPixelGradientHDSharpen, w, h, src, p);
        EXPECT_EQ(r.result, 0);
        // A return value of 0 is not enough: the picture must also match the reference for the
        // same bad sliders, in each of the runs.
        EXPECT_TRUE(r.image == sharpref::gradientHD(src, w, h, p, false)) << bad;
    }
}

}  // namespace
