// Moon, starry sky and polar light against their plain references (flat,
// edged, textured and tiny pictures, fast and full pass, geometry, panorama;
// 1/2/8 bands apart and in place), and the exact values: phase 0 gives the
// picture back, an empty texture slot fails without touching the
// destination, the moon's fast mix, exact repetition of stars and polar
// light, stars on pictures smaller than a star, cancel, hostile sliders and
// allocation failure.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

#include "EffectFixture.h"
#include "LightReference.h"
#include "effects/light/MP_light_drivers.h"
#include "core/MP_math.h"
#include "effects/light/MP_light.h"

namespace {

using fxtest::Image;

// A generated moon surface: a soft grey disc with darker seas (content ours).
void loadMoonTexture(int tw = 64, int th = 48)
{
    MP_UI_AllocTextureData(1, tw, th, 3, 0);
    unsigned char* t = static_cast<unsigned char*>(MP_UI_GetTexturePointer(1));
    ASSERT_NE(t, nullptr);
    for (int y = 0; y < th; ++y)
        for (int x = 0; x < tw; ++x) {
            // Cells of 7 by 5 pixels are either sea or land. Cell (0,0) gives 0 and is sea, cell
            // (1,0) gives 3 and is land, cell (1,1) gives 8, a multiple of 4, and is sea again.
            const int sea = ((x / 7) * 3 + (y / 5) * 5) % 4 == 0 ? 60 : 0;
            unsigned char* px = t + ((size_t)y * tw + x) * 3;
            px[0] = (unsigned char)(220 - sea);
            px[1] = (unsigned char)(215 - sea);
            // The ripple of 0 to 8 keeps neighbouring texels different, so a lookup that is off by
            // one texel shows. Blue stays between 140 and 208 and cannot wrap in the byte.
            px[2] = (unsigned char)(200 - sea + (x + y) % 9);
        }
}

// Fixture for the three sky drivers. The moon needs a surface in texture slot 1, so it is loaded
// before each test, for stars and polar light too.
class SkyTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        loadMoonTexture();
    }
    // The tests change engine-wide settings, and a failed ASSERT can leave a test before it sets
    // them back. Allocation limit, panorama mode and cancel request are therefore reset here in
    // any case.
    void TearDown() override
    {
        MP_UI_FreeTextureData(1);
        MP_SetAllocationLimit(16ull << 30);
        MP_UI_SetPanoramaMode(0);
        MP_UI_SetIsCalculatingCancelRequest(0);
        MP_geometryFreeBuffers();
        EngineTest::TearDown();
    }
};

// One row of the driver table: the driver, the plain reference with the same meaning of the
// sliders, and the places in the parameter block that the shared tests have to reach.
struct Driver {
    const char* name;
    MP_KernelDriver fn;
    Image (*reference)(const Image&, int, int, const MP_Params&);
    // Row holding blend mode (column 0) and opacity (column 1), and the row where addGeometry puts
    // its settings. They differ between drivers because the number of slider rows in front of them
    // differs.
    int blendRow, geometryRow;
    float defaults[10][5];
};
// Values left out of a row are zero by aggregate initialisation. The {0, 100} row has to stand at
// the index given as blendRow: mode 0, opacity 100.
const Driver kDrivers[] = {
    {"moon", MP_calcPixelMoon, lightref::moon, 6, 7,
     {{0.20f}, {0.50f}, {0.80f}, {0.25f}, {0.20f}, {0.5f, 0.20f}, {0, 100}, {}}},
    {"stars", MP_calcPixelStars, lightref::stars, 5, 6,
     {{0.15f}, {0.35f}, {0.50f}, {0.5f, 0.5f}, {0, 0, 0.2f, 0.3f, 0.5f}, {0, 100}, {}}},
    {"polar", MP_calcPixelPolarLight, lightref::polarLight, 6, 7,
     {{0.5f}, {0.25f}, {0.7f}, {0.3f}, {0.1f, 0.15f, 0.9f, 0.35f}, {0, 0, 0.55f, 0.98f, 0.69f}, {0, 100}, {}}},
};

// Overwrites all 10 by 5 slider values on top of the neutral set, so nothing from the neutral
// sliders shows through. Tests change single rows afterwards.
MP_Params defaultsOf(const Driver& d, int w, int h, float psf)
{
    MP_Params p = fixtures::neutralParams(w, h);
    p.previewscalingfactor = psf;
    for (int r = 0; r < 10; ++r)
        for (int k = 0; k < 5; ++k)
            p.p[r][k] = d.defaults[r][k];
    return p;
}

// Kind 0 is one flat colour and kind 2 a texture. Other values give sky above darker ground, with
// hard edges between them.
Image scene(int kind, int w, int h)
{
    if (kind == 0)
        return fixtures::uniformRGB(w, h, 12000, 18000, 30000);  // a sky colour
    if (kind == 2)
        return fixtures::texturedRGB(w, h, 23);
    Image img((size_t)w * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The horizon is a sawtooth 7 pixels wide. With h = 30 the ground starts at row 16 for
            // x = 0 and at row 22 for x = 6, so edges run both across and down.
            const bool ground = y > h / 2 + (x % 7);
            uint16_t* px = &img[((size_t)y * w + x) * 3];
            px[0] = ground ? 20000 : 9000, px[1] = ground ? 16000 : 14000, px[2] = ground ? 6000 : 26000;
        }
    return img;
}

// One picture and setting, combined with each driver. A variant other than 0 moves the sliders off
// their defaults by way of variant().
struct Case {
    const char* name;
    int scene, w, h;
    float psf, mode, opacity;
    bool geometry, panorama;
    int variant;
};
const Case kCases[] = {
    {"flat", 0, 30, 22, 1.0f, 0, 100, false, false, 0},
    {"edges", 1, 40, 30, 1.0f, 0, 100, false, false, 0},
    {"textured", 2, 37, 27, 1.0f, 0, 100, false, false, 0},
    {"textured_variant", 2, 37, 27, 1.0f, 0, 100, false, false, 1},
    {"full", 1, 36, 26, 1.0f, 3, 80, false, false, 0},
    {"geometry", 1, 34, 28, 1.0f, 0, 100, true, false, 1},
    {"panorama", 2, 32, 20, 1.0f, 0, 100, false, true, 1},
    {"one_by_one", 2, 1, 1, 1.0f, 0, 100, false, false, 0},
    {"five_by_three", 2, 5, 3, 1.0f, 0, 100, false, false, 1},
};

// Moves a few sliders far from the defaults, so that a match with the reference does not rest on
// one set of values. The blend and geometry rows are left alone, as the test has filled them
// before this call.
void variant(const Driver& d, MP_Params& p)
{
    const std::string n = d.name;
    if (n == "moon") {
        p.p[0][0] = 0.6f, p.p[1][0] = 0.3f, p.p[3][0] = 0.8f, p.p[4][0] = 1.0f, p.p[5][0] = 0.05f, p.p[5][1] = 0.1f;
    } else if (n == "stars") {
        p.p[0][0] = 0.4f, p.p[1][0] = 0.9f, p.p[2][0] = 0.1f;
    } else {
        p.p[3][0] = 0.07f, p.p[1][0] = 0.8f, p.p[4][0] = 0.95f, p.p[4][2] = 0.05f, p.p[4][3] = 0.9f;
    }
}

// Joins the SkyTest setup with the parameters, so each combination starts with a freshly loaded
// moon surface.
class SkyTable : public SkyTest, public ::testing::WithParamInterface<std::tuple<Driver, Case>> {};

TEST_P(SkyTable, MatchesThePlainReference)
{
    const Driver& d = std::get<0>(GetParam());
    const Case& c = std::get<1>(GetParam());
    const Image src = scene(c.scene, c.w, c.h);
    MP_Params p = defaultsOf(d, c.w, c.h, c.psf);
    p.p[d.blendRow][0] = c.mode;
    p.p[d.blendRow][1] = c.opacity;
    if (c.geometry)
        fxtest::addGeometry(p, d.geometryRow);
    if (c.variant)
        variant(d, p);
    // Panorama mode is an engine setting and not part of the parameters, so it has to be set
    // before both the reference and the driver run.
    MP_UI_SetPanoramaMode(c.panorama ? 1 : 0);
    const Image expected = d.reference(src, c.w, c.h, p);
    const fxtest::RunResult r = fxtest::runEverywhere(d.fn, c.w, c.h, src, p);
    EXPECT_EQ(r.result, 0);
    // Compared inside EXPECT_TRUE so that a mismatch prints the driver and case name instead of
    // pixel values.
    EXPECT_TRUE(r.image == expected) << d.name << " " << c.name;
    // An effect may leave a tiny picture as it was, so this check skips pictures of up to 15
    // pixels, and the textured ones. It applies to the cases flat, edges, full and geometry.
    if (c.w * c.h > 15 && c.scene != 2) {
        EXPECT_NE(r.image, src) << "the effect left no trace";
    }
}

// Three drivers by nine cases give 27 tests, named like moon_flat. gtest wants these names unique
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Light, SkyTable, ::testing::Combine(::testing::ValuesIn(kDrivers), ::testing::ValuesIn(kCases)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

TEST_F(SkyTest, MoonExactValues)
{
    struct Mix {
        uint16_t X, M;
        float I;
        uint16_t expected;
    };
    // The weight is a 14-bit fixed-point number: 0.5 becomes 8192, and 1000 + 500 * 8192 / 16384 =
    // 1250. The sum 40000 + 40000 passes 65535 and has to saturate instead of wrapping.
    const Mix mixes[] = {{1000, 500, 0.5f, 1250}, {40000, 40000, 1.0f, 65535}, {30000, 9000, 0.0f, 30000},
                         {65535, 0, 1.0f, 65535}};
    for (const Mix& m : mixes)
        EXPECT_EQ(MP_MoonMix(m.X, m.M, (int)(16384.0f * m.I)), m.expected) << m.X << " " << m.M << " " << m.I;

    const int w = 20, h = 16;
    const Image src = scene(2, w, h);
    // Phase 0: nothing is lit, the fast pass gives the picture back exactly.
    MP_Params p = defaultsOf(kDrivers[0], w, h, 1.0f);
    p.p[1][0] = 0.0f;
    EXPECT_EQ(fxtest::run(MP_calcPixelMoon, w, h, src, p, false, 2).image, src);
    // An empty slot 1: -1 and the destination untouched.
    MP_UI_FreeTextureData(1);
    // The fill value 999 shows any write to the destination, which a zeroed buffer could hide.
    Image in = src, out(src.size(), 999);
    MP_Params q = defaultsOf(kDrivers[0], w, h, 1.0f);
    EXPECT_EQ(MP_calcPixelMoon(w, h, in.data(), out.data(), 6, 6, &q), -1);
    EXPECT_EQ(out, Image(src.size(), 999));
}

TEST_F(SkyTest, StarsAndPolarLightRepeatExactly)
{
    const int w = 33, h = 25;
    const Image src = scene(1, w, h);
    // Indices into kDrivers: 1 is stars, 2 is polar light.
    for (int which : {1, 2}) {
        const Driver& d = kDrivers[which];
        const MP_Params p = defaultsOf(d, w, h, 1.0f);
        MP_UI_SetRandomSeed(7);
        const fxtest::RunResult a = fxtest::run(d.fn, w, h, src, p, false, 2);
        MP_UI_SetRandomSeed(99999);
        // Another seed and one extra draw leave the shared generator in a different state from the
        // first run. Equal pictures then show that the drivers do not depend on it.
        MP_rand();
        const fxtest::RunResult b = fxtest::run(d.fn, w, h, src, p, true, 8);
        EXPECT_EQ(a.image, b.image) << d.name;
        EXPECT_NE(a.image, src) << d.name;
    }
}

TEST_F(SkyTest, StarsLargerThanThePictureStayInside)
{
    // Both dimensions small, then a single column and a single row, so a star reaches over the
    // borders on several sides at once.
    for (const auto& [w, h] : {std::pair{3, 2}, std::pair{1, 7}, std::pair{9, 1}}) {
        const Image src = scene(0, w, h);
        MP_Params p = defaultsOf(kDrivers[1], w, h, 1.0f);
        p.p[0][0] = 0.3f;
        p.p[1][0] = 1.0f;  // stars up to 41 pixels across
        const fxtest::RunResult r = fxtest::runEverywhere(MP_calcPixelStars, w, h, src, p);
        EXPECT_EQ(r.image, lightref::stars(src, w, h, p));
    }
}

TEST_F(SkyTest, CancelHostileSlidersAndAllocationFailure)
{
    const int w = 15, h = 11;
    const Image src = scene(1, w, h);
    for (const Driver& d : kDrivers) {
        {
            MP_Params p = defaultsOf(d, w, h, 1.0f);
            MP_UI_SetIsCalculatingCancelRequest(1);
            Image in = src, out(src.size(), 555);
            // A cancelled run counts as success: it returns 0, not -1, and the destination keeps
            // its fill value.
            EXPECT_EQ(d.fn(w, h, in.data(), out.data(), 6, 6, &p), 0) << d.name;
            EXPECT_EQ(out, Image(src.size(), 555)) << d.name << ": nothing partial under cancel";
            // Taken back inside the loop, or the checks below would run under cancel as well.
            MP_UI_SetIsCalculatingCancelRequest(0);
        }
        // Far above the range, below it, and NaN, for which every ordered comparison is false. The
        // values also land in the blend and geometry rows. What the picture looks like is left
        // open; the call has to return 0 and leave the source as it was.
        for (float bad : {1e9f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
            MP_Params p = defaultsOf(d, w, h, 1.0f);
            for (int r = 0; r < 10; ++r)
                for (int k = 0; k < 5; ++k)
                    p.p[r][k] = bad;
            Image in = src, out(src.size());
            EXPECT_EQ(d.fn(w, h, in.data(), out.data(), 6, 6, &p), 0) << d.name << " " << bad;
            EXPECT_EQ(in, src);
        }
        {
            MP_Params p = defaultsOf(d, w, h, 1.0f);
            MP_ClearBuffer();
            // The limit of 500 is below the 990 bytes that one 15 by 11 picture takes. It is set
            // after the parameters and the clearing of the buffer, just before the run that has to
            // fail.
            MP_SetAllocationLimit(500);
            Image in = src, out(src.size(), 4242);
            EXPECT_EQ(d.fn(w, h, in.data(), out.data(), 6, 6, &p), -1) << d.name;
            EXPECT_EQ(out, Image(src.size(), 4242)) << d.name;
            // Back to 16 GiB before the next driver, whose cancel and slider checks expect to get
            // their memory.
            MP_SetAllocationLimit(16ull << 30);
        }
    }
}

}  // namespace
