// Image bloom, neon glow, aura and intense glow against their plain
// references (flat, edged, textured and tiny pictures, fast and full pass,
// geometry, panorama, adaptive luminance, mask curves; 1/2/8 bands apart and
// in place), and their invariants: the aura's private black/white stage,
// strength 0, cancel, hostile sliders and allocation failure.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "EffectFixture.h"
#include "LightReference.h"
#include "core/MP_calccl.h"
#include "effects/light/MP_light_drivers.h"
#include "core/MP_math.h"

namespace {

using fxtest::Image;

// Adds the lookup tables to the engine set-up and, after each test, undoes the modes and limits
// that the tests switch.
class GlowTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // Comes after the base class has set up the engine and before a test can call a reference
        // or a driver.
        MP_InitLookupTables();
    }
    void TearDown() override
    {
        MP_SetAllocationLimit(16ull << 30);
        MP_UI_SetPanoramaMode(0);
        MP_UI_SetAdaptiveLumPerPixelMode(0);
        MP_UI_SetIsCalculatingCancelRequest(0);
        MP_geometryFreeBuffers();
        EngineTest::TearDown();
    }
};

// Like a table row of effect, reference and parameter rows, but with no allocation flag: all four
// drivers are expected to fail when memory is refused.
struct Driver {
    const char* name;
    MP_KernelDriver fn;
    Image (*reference)(const Image&, int, int, const MP_Params&);
    int blendRow, geometryRow, splineRow;  // splineRow -1: none
    float defaults[10][5];
};
// Tests address these by index (0 bloom, 2 aura, 3 intense glow), so keep the order. The empty row
// at a splineRow is filled in later by defaultsOf.
const Driver kDrivers[] = {
    {"bloom", MP_calcPixelImageBloom, lightref::bloom, 4, 5, 3, {{0.5f}, {0.5f}, {0.387097f}, {}, {0, 100}, {}}},
    {"neon", MP_calcPixelNeonLight, lightref::neon, 4, 5, -1,
     {{0.5f}, {0.5f}, {0.1f}, {0, 0, 1.0f, 0.2f, 0.2f}, {0, 100}, {}}},
    {"aura", MP_calcPixelGaussAura, lightref::aura, 3, 4, -1, {{0.2f}, {0.5f}, {0.0f}, {0, 100}, {}}},
    {"intense", MP_calcPixelSoftRGBContrast, lightref::intense, 3, 4, 2, {{0.5f}, {0.5f}, {}, {0, 100}, {}}},
};

// Writes a mask curve as six pairs, position in the even cell and level in the odd one. Positions
// run from 0 to 1 in steps of 0.2, and i = 5 fills cells 10 and 11, so a curve takes 12 cells of
// its row.
void flatSpline(MP_Params& p, int row, float level)
{
    for (int i = 0; i < 6; ++i) {
        p.p[row][2 * i] = 0.2f * (float)i;
        p.p[row][2 * i + 1] = level;
    }
}
// The level equals the position at each point, so the mask varies with its input where the flat
// curve does not.
void rampSpline(MP_Params& p, int row)
{
    for (int i = 0; i < 6; ++i) {
        p.p[row][2 * i] = 0.2f * (float)i;
        p.p[row][2 * i + 1] = 0.2f * (float)i;
    }
}

MP_Params defaultsOf(const Driver& d, int w, int h, float psf)
{
    MP_Params p = fixtures::neutralParams(w, h);
    p.previewscalingfactor = psf;
    for (int r = 0; r < 10; ++r)
        for (int k = 0; k < 5; ++k)
            p.p[r][k] = d.defaults[r][k];
    // Has to follow the copy, which writes zeros over the first five cells of the curve's row.
    // Level 1 everywhere lets the effect through in full.
    if (d.splineRow >= 0)
        flatSpline(p, d.splineRow, 1.0f);
    return p;
}

// Bloom reads a window table that is computed from the parameters. Call this after the last change
// to the radius or scaling, or the table describes other settings than the run; for the other
// drivers it does nothing.
void prepareWindow(const Driver& d, MP_Params& p)
{
    // The name is a char pointer, so it is turned into a string to compare the text and not the
    // address.
    if (std::string(d.name) == "bloom")
        MP_setKernelSuperquadricTable(lightref::bloomWindow(p), &p);
}

Image scene(int kind, int w, int h)
{
    if (kind == 0)
        return fixtures::uniformRGB(w, h, 40000, 9000, 7000);
    if (kind == 2)
        return fixtures::texturedRGB(w, h, 11);
    Image img((size_t)w * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Leaves one dark rectangle at the bottom left. At 26 x 20, pixels with x >= 13 or y <
            // 5 are bright, so (0, 5) is the first dark one.
            const bool bright = x >= w / 2 || y < h / 4;
            uint16_t* px = &img[((size_t)y * w + x) * 3];
            px[0] = bright ? 62000 : 5000, px[1] = bright ? 14000 : 3000, px[2] = bright ? 12000 : 9000;
        }
    return img;
}

struct Case {
    const char* name;
    int scene, w, h;
    // A radius of 0 would be taken as a real setting, which is why the marker for the default is
    // negative.
    float psf, radius;  // radius < 0: the default
    float mode, opacity;
    // The curve flag swaps the flat mask for the ramp. It has an effect on bloom and intense glow
    // alone, since neon and aura have no curve row.
    bool geometry, panorama, adaptive, curve;
};
const Case kCases[] = {
    {"flat", 0, 9, 7, 1.0f, -1, 0, 100, false, false, false, false},
    {"edges", 1, 26, 20, 0.1f, -1, 0, 100, false, false, false, false},
    {"textured", 2, 25, 19, 0.1f, -1, 0, 100, false, false, false, false},
    {"textured_big_window", 2, 21, 17, 1.0f, -1, 0, 100, false, false, false, false},
    {"small_radius", 2, 23, 15, 1.0f, 0.01f, 0, 100, false, false, false, true},
    {"full", 2, 22, 18, 0.1f, -1, 3, 80, false, false, false, false},
    {"geometry", 1, 24, 18, 0.1f, -1, 0, 100, true, false, false, false},
    {"panorama", 2, 27, 13, 0.1f, 0.3f, 0, 100, false, true, false, false},
    {"panorama_full", 2, 27, 13, 0.1f, 0.3f, 2, 90, false, true, false, true},
    {"adaptive", 2, 20, 16, 0.1f, -1, 0, 100, false, false, true, false},
    {"one_by_one", 2, 1, 1, 1.0f, -1, 0, 100, false, false, false, false},
    {"five_by_three", 2, 5, 3, 1.0f, -1, 0, 100, false, false, false, true},
};

// 4 drivers and 12 cases give 48 tests.
class GlowTable : public GlowTest, public ::testing::WithParamInterface<std::tuple<Driver, Case>> {};

TEST_P(GlowTable, MatchesThePlainReference)
{
    const Driver& d = std::get<0>(GetParam());
    const Case& c = std::get<1>(GetParam());
    const Image src = scene(c.scene, c.w, c.h);
    MP_Params p = defaultsOf(d, c.w, c.h, c.psf);
    if (c.radius >= 0)
        p.p[0][0] = c.radius;
    p.p[d.blendRow][0] = c.mode;
    p.p[d.blendRow][1] = c.opacity;
    if (c.geometry)
        fxtest::addGeometry(p, d.geometryRow);
    // The check on splineRow matters: -1 would write in front of the parameter rows.
    if (c.curve && d.splineRow >= 0)
        rampSpline(p, d.splineRow);
    // Placed after the radius and curve changes, so that the small_radius case gets a window for
    // 0.01 and not for the default 0.5.
    prepareWindow(d, p);
    MP_UI_SetPanoramaMode(c.panorama ? 1 : 0);
    MP_UI_SetAdaptiveLumPerPixelMode(c.adaptive ? 256 : 0);
    const Image expected = d.reference(src, c.w, c.h, p);
    const fxtest::RunResult r = fxtest::runEverywhere(d.fn, c.w, c.h, src, p);
    EXPECT_EQ(r.result, 0);
    EXPECT_TRUE(r.image == expected) << d.name << " " << c.name;
    // Just the textured scenes must change. The 5 x 3 picture counts here; the single pixel does
    // not.
    if (c.scene == 2 && c.w * c.h > 1) {
        EXPECT_NE(r.image, src) << "the effect left no trace";
    }
}

INSTANTIATE_TEST_SUITE_P(Light, GlowTable, ::testing::Combine(::testing::ValuesIn(kDrivers), ::testing::ValuesIn(kCases)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

TEST_F(GlowTest, AuraKeepsTheCallersBlockAndRepeats)
{
    const int w = 24, h = 18;
    const Image src = scene(2, w, h);
    MP_Params p = defaultsOf(kDrivers[2], w, h, 1.0f);
    // A copy to compare with after the run, because the driver receives a pointer to p and could
    // write to it.
    const MP_Params before = p;
    Image a(src.size()), b(src.size());
    Image in = src;
    ASSERT_EQ(MP_calcPixelGaussAura(w, h, in.data(), a.data(), 6, 6, &p), 0);
    // Rows 0 to 3 cover the aura's sliders and its blend row, over their full width.
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < MP_MAX_PARAMETERSETS; ++k)
            ASSERT_EQ(p.p[r][k], before.p[r][k]) << r << " " << k;
    EXPECT_EQ(p.lummin, before.lummin);
    EXPECT_EQ(p.lummax, before.lummax);
    // The second run uses the same block and input; anything left behind by the first would show
    // up as a difference.
    ASSERT_EQ(MP_calcPixelGaussAura(w, h, in.data(), b.data(), 6, 6, &p), 0);
    EXPECT_EQ(a, b);
    // The stretch reaches the full range.
    uint16_t lo = 65535, hi = 0;
    // Takes the extremes over all three channels together. The limits below leave some room, as
    // the ends need not be exactly 0 and 65535.
    for (uint16_t x : a)
        lo = std::min(lo, x), hi = std::max(hi, x);
    EXPECT_LT(lo, 300);
    EXPECT_GT(hi, 60000);
}

TEST_F(GlowTest, ExactValues)
{
    const int w = 13, h = 9;
    const Image src = scene(2, w, h);
    Image trip(src.size());
    for (size_t i = 0; i < src.size(); ++i)
        trip[i] = fxtest::store((float)src[i] * fxtest::kUnit);
    // Sets one slider, p[row][0], to the value at which the driver must hand the picture back.
    struct Exact {
        const char* name;
        int driver;
        int row;
        float value;
    };
    const Exact cases[] = {
        {"bloom strength 0", 0, 1, 0.0f},
        {"intense glow 0", 3, 1, 0.0f},
    };
    for (const Exact& e : cases) {
        const Driver& d = kDrivers[e.driver];
        MP_Params p = defaultsOf(d, w, h, 0.2f);
        p.p[e.row][0] = e.value;
        // The window is built after the slider has been changed, the same order as in the table
        // test.
        prepareWindow(d, p);
        const fxtest::RunResult r = fxtest::run(d.fn, w, h, src, p, false, 3);
        // A difference of one step out of 65535 is allowed for the trip through float.
        for (size_t i = 0; i < src.size(); ++i)
            ASSERT_LE(std::abs((int)r.image[i] - (int)src[i]), 1) << e.name << " " << i;
    }
    // A mask curve of 0 everywhere leaves the picture (up to the conversion).
    for (int which : {0, 3}) {
        // Indices 0 and 3 are the drivers that have a curve; flatSpline must not be given the
        // others' row of -1.
        const Driver& d = kDrivers[which];
        MP_Params p = defaultsOf(d, w, h, 0.2f);
        flatSpline(p, d.splineRow, 0.0f);
        prepareWindow(d, p);
        const fxtest::RunResult r = fxtest::run(d.fn, w, h, src, p, false, 3);
        for (size_t i = 0; i < src.size(); ++i)
            ASSERT_LE(std::abs((int)r.image[i] - (int)src[i]), 1) << d.name;
    }
}

TEST_F(GlowTest, CancelHostileSlidersAndAllocationFailure)
{
    const int w = 15, h = 11;
    const Image src = scene(2, w, h);
    for (const Driver& d : kDrivers) {
        {
            MP_Params p = defaultsOf(d, w, h, 0.2f);
            prepareWindow(d, p);
            MP_UI_SetIsCalculatingCancelRequest(1);
            Image in = src, out(src.size(), 555);
            EXPECT_EQ(d.fn(w, h, in.data(), out.data(), 6, 6, &p), 0) << d.name;
            EXPECT_EQ(out, Image(src.size(), 555)) << d.name << ": nothing partial under cancel";
            MP_UI_SetIsCalculatingCancelRequest(0);
        }
        for (float bad : {1e9f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
            MP_Params p = defaultsOf(d, w, h, 0.2f);
            // Built from the defaults, before the bad values go in, so the hostile input reaches
            // the driver but not the table's computation.
            prepareWindow(d, p);
            // Twelve cells per row, not five, so that all six points of a mask curve are bad as
            // well.
            for (int r = 0; r < 10; ++r)
                for (int k = 0; k < 12; ++k)
                    p.p[r][k] = bad;
            Image in = src, out(src.size());
            EXPECT_EQ(d.fn(w, h, in.data(), out.data(), 6, 6, &p), 0) << d.name << " " << bad;
            EXPECT_EQ(in, src);
        }
        {
            MP_Params p = defaultsOf(d, w, h, 0.2f);
            prepareWindow(d, p);
            // The window table is already in place at this point, so the refused allocation falls
            // to the driver itself.
            MP_ClearBuffer();
            MP_SetAllocationLimit(500);
            Image in = src, out(src.size(), 4242);
            EXPECT_EQ(d.fn(w, h, in.data(), out.data(), 6, 6, &p), -1) << d.name;
            EXPECT_EQ(out, Image(src.size(), 4242)) << d.name;
            // Restored inside the loop, since the next driver's cancel and slider runs need
            // memory.
            MP_SetAllocationLimit(16ull << 30);
        }
    }
}

}  // namespace
