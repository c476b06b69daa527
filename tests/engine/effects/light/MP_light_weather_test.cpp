// Lightning, rain and hatching against their plain references (flat, edged,
// textured and tiny pictures, fast and full blend, geometry, panorama; 1/2/8
// bands apart and in place), and their invariants: exact repetition whatever
// the generator's state before, lightning's timing lines, a zero-energy bolt,
// rain wrapping at any slope, hostile sliders, allocation failure and cancel.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "EffectFixture.h"
#include "LightReference.h"
#include "effects/light/MP_light_drivers.h"
#include "core/MP_math.h"

namespace {

using fxtest::Image;

// Tests here change process-wide engine settings and do not all put them back themselves: the
// table test, for one, leaves the panorama mode as its last case set it. TearDown therefore resets
// them after each test, even one that stopped early at a failed ASSERT, and only then hands over
// to the base fixture.
class WeatherTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        MP_InitLookupTables();
    }
    void TearDown() override
    {
        // The ull suffix makes this a 64-bit shift; 16 << 30 does not fit in a 32-bit int.
        MP_SetAllocationLimit(16ull << 30);
        MP_UI_SetPanoramaMode(0);
        MP_UI_SetIsCalculatingCancelRequest(0);
        MP_geometryFreeBuffers();
        EngineTest::TearDown();
    }
};

// blendRow and geometryRow are row indices into MP_Params::p, and defaults has the same ten by
// five layout, so the two must agree. Flash has blendRow 8, and its defaults row 8 is {0, 100}:
// mode 0 at opacity 100.
struct Driver {
    const char* name;
    MP_KernelDriver fn;
    Image (*reference)(const Image&, int, int, const MP_Params&);
    int blendRow, geometryRow;
    float defaults[10][5];
};
// Flash must stay the first entry, because the lightning tests below take kDrivers[0]. Values left
// out of an initialiser are zero, so {0.25f} stands for 0.25 followed by four zeros.
const Driver kDrivers[] = {
    {"flash", MP_calcPixelFlash, lightref::flash, 8, 9,
     {{0.25f}, {0.75f}, {0.20f}, {0.5f}, {0.5f}, {0.0f}, {0.5f, 0.10f, 0.5f, 0.80f}, {0, 0, 0.31f, 0.31f, 0.35f},
      {0, 100}, {}}},
    {"rain", MP_calcPixelRain, lightref::rain, 4, 5, {{0.495f}, {0.40f}, {0.39f}, {0.50f}, {0, 100}, {}}},
    {"hatching", MP_calcPixelHatching, lightref::hatching, 4, 5, {{0.495f}, {0.70f}, {0.28f}, {0.50f}, {0, 100}, {}}},
};

MP_Params defaultsOf(const Driver& d, int w, int h, float psf)
{
    MP_Params p = fixtures::neutralParams(w, h);
    p.previewscalingfactor = psf;
    // All fifty values are overwritten, including the blend and geometry rows, so a test has to
    // make its own settings after this call.
    for (int r = 0; r < 10; ++r)
        for (int k = 0; k < 5; ++k)
            p.p[r][k] = d.defaults[r][k];
    return p;
}

Image edges(int w, int h)
{
    Image img((size_t)w * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The edge falls at w / 2: at width 40, columns 0 to 19 are dark and 20 to 39 bright.
            // All three channels step there, by different amounts.
            const bool bright = x >= w / 2;
            uint16_t* px = &img[((size_t)y * w + x) * 3];
            px[0] = bright ? 60000 : 4000, px[1] = bright ? 50000 : 3000, px[2] = bright ? 30000 : 9000;
        }
    return img;
}

// One row of the table: mode and opacity go into columns 0 and 1 of the driver's blend row. tweak
// is only compared with zero, so it acts as a switch and its size does not matter.
struct Case {
    const char* name;
    int scene;  // 0 flat, 1 edges, 2 textured
    int w, h;
    float psf, mode, opacity;
    bool geometry, panorama;
    float tweak;  // a second setting: slope, branching or variation off the default
};
const Case kCases[] = {
    {"flat", 0, 12, 9, 1.0f, 0, 100, false, false, 0},
    {"edges", 1, 40, 30, 1.0f, 0, 100, false, false, 0},
    {"textured", 2, 37, 29, 1.0f, 0, 100, false, false, 0},
    {"textured_tweaked", 2, 37, 29, 1.0f, 0, 100, false, false, 1},
    {"full", 2, 33, 25, 0.5f, 3, 80, false, false, 0},
    {"geometry", 1, 36, 28, 1.0f, 0, 100, true, false, 0},
    {"panorama", 2, 30, 20, 1.0f, 0, 100, false, true, 0},
    {"one_by_one", 2, 1, 1, 1.0f, 0, 100, false, false, 0},
    {"five_by_three", 2, 5, 3, 1.0f, 0, 100, false, false, 1},
};

// The branch is chosen by the driver's name, and the last one takes whatever is neither flash nor
// rain. A fourth driver would silently get the hatching settings.
void tweak(const Driver& d, MP_Params& p)
{
    const std::string n = d.name;
    if (n == "flash") {
        p.p[2][0] = 0.9f;  // many branches
        p.p[5][0] = 0.013f;
        // Row 6 holds the bolt's two end points. The default runs straight down from (0.5, 0.10)
        // to (0.5, 0.80); this one runs aslant from (0.1, 0.10) to (0.95, 0.6).
        p.p[6][0] = 0.1f, p.p[6][2] = 0.95f, p.p[6][3] = 0.6f;
    } else if (n == "rain") {
        p.p[2][0] = 0.0f;  // the steepest slope to the left: drops wrap
        p.p[1][0] = 1.0f;
    } else {
        p.p[2][0] = 1.0f;
        p.p[1][0] = 1.0f;
    }
}

// Three drivers times nine cases give 27 tests.
class WeatherTable : public WeatherTest, public ::testing::WithParamInterface<std::tuple<Driver, Case>> {};

TEST_P(WeatherTable, MatchesThePlainReference)
{
    const Driver& d = std::get<0>(GetParam());
    const Case& c = std::get<1>(GetParam());
    const Image src = c.scene == 0   ? fixtures::uniformRGB(c.w, c.h, 30000, 20000, 10000)
                      : c.scene == 1 ? edges(c.w, c.h)
                                     : fixtures::texturedRGB(c.w, c.h, 3);
    MP_Params p = defaultsOf(d, c.w, c.h, c.psf);
    // Has to follow defaultsOf, which would put the blend row back to its default. The tweak
    // further down touches neither the blend row nor the geometry row of its driver.
    p.p[d.blendRow][0] = c.mode;
    p.p[d.blendRow][1] = c.opacity;
    if (c.geometry)
        fxtest::addGeometry(p, d.geometryRow);
    if (c.tweak > 0)
        tweak(d, p);
    // The mode is a global, set before both calls so that the reference and the driver work under
    // the same one; the reference has no argument for it.
    MP_UI_SetPanoramaMode(c.panorama ? 1 : 0);
    const Image expected = d.reference(src, c.w, c.h, p);
    testing::internal::CaptureStdout();
    const fxtest::RunResult r = fxtest::runEverywhere(d.fn, c.w, c.h, src, p);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(r.result, 0);
    EXPECT_TRUE(r.image == expected) << d.name << " " << c.name;
    // A single pixel is exempt, since the effect need not fall on it. Larger pictures must change,
    // or a driver and a reference that both did nothing would pass.
    if (c.w * c.h > 1) {
        EXPECT_NE(r.image, src) << "the effect left no trace";
    }
}

INSTANTIATE_TEST_SUITE_P(Light, WeatherTable, ::testing::Combine(::testing::ValuesIn(kDrivers), ::testing::ValuesIn(kCases)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

TEST_F(WeatherTest, RepeatsExactlyWhateverTheGeneratorHeldBefore)
{
    const int w = 31, h = 23;
    const Image src = fixtures::texturedRGB(w, h, 5);
    for (const Driver& d : kDrivers) {
        const MP_Params p = defaultsOf(d, w, h, 1.0f);
        testing::internal::CaptureStdout();
        MP_UI_SetRandomSeed(99);
        // The two runs differ in more than the generator's state: this one writes apart on 2
        // bands, the other in place on 8.
        const fxtest::RunResult a = fxtest::run(d.fn, w, h, src, p, false, 2);
        MP_UI_SetRandomSeed(123456);
        MP_rand();
        const fxtest::RunResult b = fxtest::run(d.fn, w, h, src, p, true, 8);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(a.image, b.image) << d.name;
    }
}

TEST_F(WeatherTest, LightningPrintsItsStepTimes)
{
    const int w = 24, h = 18;
    const Image src = fixtures::texturedRGB(w, h, 5);
    MP_Params p = defaultsOf(kDrivers[0], w, h, 1.0f);
    Image in = src, out(src.size());
    testing::internal::CaptureStdout();
    EXPECT_EQ(MP_calcPixelFlash(w, h, in.data(), out.data(), 6, 6, &p), 0);
    const std::string text = testing::internal::GetCapturedStdout();
    // The order matters: the loop below walks through the captured text once and expects these
    // lines one after the other.
    const char* steps[] = {"Clear Buffer", "Calc Streaks", "Add Streaks to Image", "gauss-soften Aura",
                           "Add Aura to Image"};
    size_t pos = 0;
    for (const char* s : steps) {
        const size_t e = text.find("\r\n", pos);
        // Must stop the test here: with e at npos, e + 2 would wrap round to 1 and the search
        // would start again near the beginning.
        ASSERT_NE(e, std::string::npos) << text;
        const std::string line = text.substr(pos, e - pos);
        // The first eight characters hold the time, which varies from run to run, so only the text
        // behind them is compared.
        EXPECT_EQ(line.substr(8), std::string(" ms ") + s) << line;
        pos = e + 2;
    }
    // The last line must end exactly at the end of the text; a sixth line or stray output fails
    // here.
    EXPECT_EQ(pos, text.size());
}

TEST_F(WeatherTest, ABoltWithoutEnergyOrLengthLeavesThePicture)
{
    const int w = 20, h = 16;
    const Image src = fixtures::texturedRGB(w, h, 5);
    // Pass 0 takes the energy away; pass 1 moves the end point onto the start point, which leaves
    // a bolt of length zero.
    for (int which = 0; which < 2; ++which) {
        MP_Params p = defaultsOf(kDrivers[0], w, h, 1.0f);
        if (which == 0)
            p.p[1][0] = 0.0f;
        else
            p.p[6][2] = p.p[6][0], p.p[6][3] = p.p[6][1];
        MP_Params q = p;
        q.p[3][0] = 0.0f;  // no aura either: the picture through two additions of nothing
        testing::internal::CaptureStdout();
        const fxtest::RunResult r = fxtest::run(MP_calcPixelFlash, w, h, src, q, false, 4);
        testing::internal::GetCapturedStdout();
        Image expected(src.size());
        // The expected value is computed rather than taken from src, so that whatever the way to
        // unit floats and back costs is contained in both pictures.
        for (size_t i = 0; i < src.size(); ++i)
            expected[i] = fxtest::store(fxtest::store(fxtest::unit(src[i]) + 0.0f) * fxtest::kUnit);
        EXPECT_EQ(r.image, expected) << which;
    }
}

TEST_F(WeatherTest, HostileSlidersCancelAndAllocationFailure)
{
    const int w = 14, h = 10;
    const Image src = fixtures::texturedRGB(w, h, 5);
    for (const Driver& d : kDrivers) {
        // One value far above the sliders, one below, and NaN, for which every ordered comparison
        // is false, so that a plain "if too large" test lets it through.
        for (float bad : {1e9f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
            MP_Params p = defaultsOf(d, w, h, 1.0f);
            for (int r = 0; r < 10; ++r)
                for (int k = 0; k < 5; ++k)
                    p.p[r][k] = bad;
            Image in = src, out(src.size());
            testing::internal::CaptureStdout();
            EXPECT_EQ(d.fn(w, h, in.data(), out.data(), 6, 6, &p), 0) << d.name << " " << bad;
            testing::internal::GetCapturedStdout();
            EXPECT_EQ(in, src);
        }
        // A pending cancel: no painted or partial picture reaches the destination.
        {
            MP_Params p = defaultsOf(d, w, h, 1.0f);
            MP_UI_SetIsCalculatingCancelRequest(1);
            // 321 is a marker: any value the driver writes shows up as a difference.
            Image in = src, out(src.size(), 321);
            testing::internal::CaptureStdout();
            EXPECT_EQ(d.fn(w, h, in.data(), out.data(), 6, 6, &p), 0);
            testing::internal::GetCapturedStdout();
            EXPECT_EQ(out, Image(src.size(), 321)) << d.name;
            // Has to be taken back inside the loop, or the next driver's runs would start out
            // cancelled.
            MP_UI_SetIsCalculatingCancelRequest(0);
        }
        if (std::string(d.name) == "flash") {
            MP_Params p = defaultsOf(d, w, h, 1.0f);
            Image in = src, out(src.size(), 321);
            MP_ClearBuffer();
            MP_SetAllocationLimit(1000);
            testing::internal::CaptureStdout();
            EXPECT_EQ(d.fn(w, h, in.data(), out.data(), 6, 6, &p), -1);
            testing::internal::GetCapturedStdout();
            EXPECT_EQ(out, Image(src.size(), 321));
            // Restored at once, because rain and hatching still follow in this loop and need their
            // memory.
            MP_SetAllocationLimit(16ull << 30);
        }
    }
}

}  // namespace
