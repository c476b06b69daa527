// Light drawing, light glow, lens flare and rainbow against their plain
// references (flat, edged, textured and tiny pictures, fast and full pass,
// geometry, panorama; 1/2/8 bands apart and in place), and their exact
// values: flat light drawing with "Blenden" 0 and 100 %, a rainbow of radius
// 0, the rays' count, cancel, hostile sliders and allocation failure.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "EffectFixture.h"
#include "LightReference.h"
#include "effects/light/MP_light_drivers.h"
#include "core/MP_math.h"

namespace {

using fxtest::Image;

// The tests change settings that outlive a single test. MatchesThePlainReference, for one, sets
// the panorama mode and leaves it set, so TearDown has to put each such setting back before the
// next test starts.
class DrawTest : public EngineTest {
protected:
    void TearDown() override
    {
        // The suffix makes this a 64-bit shift: 16 * 2^30 is 17179869184, which would overflow a
        // 32-bit int.
        MP_SetAllocationLimit(16ull << 30);
        MP_UI_SetPanoramaMode(0);
        MP_UI_SetIsCalculatingCancelRequest(0);
        MP_geometryFreeBuffers();
        EngineTest::TearDown();
    }
};

// One effect under test, paired with the slow reference that must give the same bits. The row
// numbers are first indices into MP_Params::p, because each effect keeps its blend and geometry
// settings in a different place.
struct Driver {
    const char* name;
    MP_KernelDriver fn;
    Image (*reference)(const Image&, int, int, const MP_Params&);
    // In p.p[blendRow], cell 0 holds the blend mode and cell 1 the opacity. For the rainbow, row 6
    // is the {0, 100} entry of its defaults: mode 0 at 100 %.
    int blendRow, geometryRow;
    // False leaves the driver out of the allocation failure check, which expects -1 from a driver
    // that cannot get memory.
    bool allocates;
    float defaults[10][5];
};
// The order is part of the contract: the tests below pick entries by index (0 light drawing, 1
// lens glow, 2 lens flare, 3 rainbow), so new drivers belong at the end.
const Driver kDrivers[] = {
    {"lightpaint", MP_calcPixelLightPaint, lightref::lightPaint, 5, 6, true,
     {{0.75f}, {0.25f}, {0.5f}, {0.223f}, {0.0f}, {0, 100}, {}}},
    {"lensglow", MP_calcPixelLensGlow, lightref::lensGlow, 7, 8, true,
     {{0.6f}, {0.5f}, {0.5f}, {0.2f}, {0.3f}, {0.5f, 0.5f}, {0, 0, 0.9f, 0.9f, 0.7f}, {0, 100}, {}}},
    {"lensflare", MP_calcPixelLensFlare, lightref::lensFlare, 7, 8, true,
     {{0.6f}, {0.5f}, {0.5f}, {0.15f}, {0.2f}, {0.75f, 0.35f}, {0, 0, 1.0f, 1.0f, 1.0f}, {0, 100}, {}}},
    {"rainbow", MP_calcPixelRegenbogen, lightref::rainbow, 6, 7, false,
     {{0.5f}, {0.5f}, {0.4f}, {0.1f}, {0.9f}, {0.5f, 0.5f}, {0, 100}, {}}},
};

// Starts from the neutral block and overwrites the first five cells of rows 0 to 9. Cells missing
// from the table are zero-initialised, so they replace the neutral value with 0 too.
MP_Params defaultsOf(const Driver& d, int w, int h, float psf)
{
    MP_Params p = fixtures::neutralParams(w, h);
    p.previewscalingfactor = psf;
    for (int r = 0; r < 10; ++r)
        for (int k = 0; k < 5; ++k)
            p.p[r][k] = d.defaults[r][k];
    return p;
}

// Kind 0 is one flat colour, 2 is textured, and any other value gives the blocks with hard edges.
Image scene(int kind, int w, int h)
{
    if (kind == 0)
        return fixtures::uniformRGB(w, h, 20000, 25000, 30000);
    if (kind == 2)
        return fixtures::texturedRGB(w, h, 17);
    Image img((size_t)w * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Blocks are 5 pixels wide and 4 high. Pixel (5, 0) gives 1 + 0, odd, so it is dark;
            // pixel (5, 4) gives 1 + 1, even, so it is bright.
            const bool bright = (x / 5 + y / 4) % 2 == 0;
            uint16_t* px = &img[((size_t)y * w + x) * 3];
            // Red is the strongest channel in bright blocks and blue in dark ones, so an edge
            // changes the hue as well as the brightness.
            px[0] = bright ? 50000 : 8000, px[1] = bright ? 40000 : 6000, px[2] = bright ? 20000 : 12000;
        }
    return img;
}

// One picture and setting, run against each driver. The name becomes part of the test's name, so
// it must be unique and use letters, digits and underscores.
struct Case {
    const char* name;
    int scene, w, h;
    float psf, mode, opacity;
    bool geometry, panorama;
    int variant;  // 1: another form, slider ends
};
const Case kCases[] = {
    {"flat", 0, 10, 8, 1.0f, 0, 100, false, false, 0},
    {"edges", 1, 32, 24, 0.3f, 0, 100, false, false, 0},
    {"textured", 2, 29, 21, 0.3f, 0, 100, false, false, 0},
    {"textured_variant", 2, 29, 21, 1.0f, 0, 100, false, false, 1},
    {"full", 2, 28, 20, 0.3f, 3, 75, false, false, 0},
    {"geometry", 1, 30, 22, 0.3f, 0, 100, true, false, 1},
    {"panorama", 2, 26, 14, 0.3f, 0, 100, false, true, 0},
    {"one_by_one", 2, 1, 1, 1.0f, 0, 100, false, false, 0},
    {"five_by_three", 2, 5, 3, 1.0f, 0, 100, false, false, 1},
};

// Moves sliders away from the defaults, towards their ends. The same row means different things
// per effect, hence the choice by name; a name not listed here gets the settings shared by lens
// glow and lens flare.
void variant(const Driver& d, MP_Params& p)
{
    const std::string n = d.name;
    if (n == "lightpaint") {
        p.p[1][0] = 0.0f, p.p[2][0] = 1.0f, p.p[3][0] = 1.0f, p.p[4][0] = 0.3f;
    } else if (n == "rainbow") {
        p.p[3][0] = 0.0f, p.p[4][0] = 1.0f, p.p[2][0] = 1.0f, p.p[5][1] = 0.9f, p.p[1][0] = 0.3f;
    } else {
        // Row 5 holds the light's position as fractions of the picture, so -0.2 puts it outside,
        // beyond the left edge.
        p.p[2][0] = 0.1f, p.p[3][0] = 1.0f, p.p[4][0] = 1.0f, p.p[5][0] = -0.2f, p.p[5][1] = 0.3f;
    }
}

// Combine pairs 4 drivers with 9 cases, which makes 36 tests.
class DrawTable : public DrawTest, public ::testing::WithParamInterface<std::tuple<Driver, Case>> {};

TEST_P(DrawTable, MatchesThePlainReference)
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
    // Set before the reference as well as the driver, so that both compute under the same mode.
    MP_UI_SetPanoramaMode(c.panorama ? 1 : 0);
    const Image expected = d.reference(src, c.w, c.h, p);
    const fxtest::RunResult r = fxtest::runEverywhere(d.fn, c.w, c.h, src, p);
    EXPECT_EQ(r.result, 0);
    EXPECT_TRUE(r.image == expected) << d.name << " " << c.name;
    // The flat picture and the two tiny ones are not required to change: 5 * 3 is 15, which just
    // fails the test for more than 15 pixels.
    if (c.scene != 0 && c.w * c.h > 15) {
        EXPECT_NE(r.image, src) << "the effect left no trace";
    }
}

INSTANTIATE_TEST_SUITE_P(Light, DrawTable, ::testing::Combine(::testing::ValuesIn(kDrivers), ::testing::ValuesIn(kCases)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

// What a picture looks like after going to float and back with no effect applied. The exact tests
// compare with this rather than the source, so a rounding step in the conversion does not count as
// a difference.
Image roundTrip(const Image& img)
{
    Image out(img.size());
    for (size_t i = 0; i < img.size(); ++i)
        out[i] = fxtest::store((float)img[i] * fxtest::kUnit);
    return out;
}

TEST_F(DrawTest, ExactValues)
{
    const int w = 17, h = 11;
    const Image flat = scene(0, w, h);
    {
        MP_Params p = defaultsOf(kDrivers[0], w, h, 1.0f);
        // Row 4 is the blend-in of the original picture: 0 shows just the painted edges, 1 just
        // the picture.
        p.p[4][0] = 0.0f;
        EXPECT_EQ(fxtest::run(MP_calcPixelLightPaint, w, h, flat, p, false, 3).image, Image(flat.size(), 0))
            << "a flat picture has no edges: black without the blend-in";
        p.p[4][0] = 1.0f;
        EXPECT_EQ(fxtest::run(MP_calcPixelLightPaint, w, h, flat, p, false, 3).image, roundTrip(flat));
    }
    {
        const Image tex = scene(2, w, h);
        MP_Params p = defaultsOf(kDrivers[3], w, h, 1.0f);
        p.p[1][0] = 0.0f;  // radius 0: nothing painted
        EXPECT_EQ(fxtest::run(MP_calcPixelRegenbogen, w, h, tex, p, false, 3).image, roundTrip(tex));
        MP_Params q = defaultsOf(kDrivers[1], w, h, 1.0f);
        q.p[1][0] = 0.0f;  // size 0
        EXPECT_EQ(fxtest::run(MP_calcPixelLensGlow, w, h, tex, q, false, 3).image, roundTrip(tex));
    }
}

TEST_F(DrawTest, CancelHostileSlidersAndAllocationFailure)
{
    const int w = 15, h = 11;
    const Image src = scene(2, w, h);
    for (const Driver& d : kDrivers) {
        {
            MP_Params p = defaultsOf(d, w, h, 1.0f);
            // Under cancel a driver still returns 0, so the untouched fill value 555 is what
            // proves that it wrote nothing.
            MP_UI_SetIsCalculatingCancelRequest(1);
            Image in = src, out(src.size(), 555);
            EXPECT_EQ(d.fn(w, h, in.data(), out.data(), 6, 6, &p), 0) << d.name;
            EXPECT_EQ(out, Image(src.size(), 555)) << d.name << ": nothing partial under cancel";
            // Cleared here and not left to TearDown, or the runs below would be cancelled as well
            // and prove nothing.
            MP_UI_SetIsCalculatingCancelRequest(0);
        }
        for (float bad : {1e9f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
            MP_Params p = defaultsOf(d, w, h, 1.0f);
            // Blend mode, opacity and geometry rows get the bad value too. The picture that
            // results is not checked, just the return value and that the input stayed as it was.
            for (int r = 0; r < 10; ++r)
                for (int k = 0; k < 5; ++k)
                    p.p[r][k] = bad;
            Image in = src, out(src.size());
            EXPECT_EQ(d.fn(w, h, in.data(), out.data(), 6, 6, &p), 0) << d.name << " " << bad;
            EXPECT_EQ(in, src);
        }
        if (d.allocates) {
            MP_Params p = defaultsOf(d, w, h, 1.0f);
            // Earlier runs' buffers go first; with them still held, the driver might not need to
            // allocate under the small limit.
            MP_ClearBuffer();
            MP_SetAllocationLimit(500);
            Image in = src, out(src.size(), 4242);
            // Running out of memory is reported as -1, unlike cancel, and must also leave the
            // output as it was.
            EXPECT_EQ(d.fn(w, h, in.data(), out.data(), 6, 6, &p), -1) << d.name;
            EXPECT_EQ(out, Image(src.size(), 4242)) << d.name;
            // The next driver in the loop needs the normal limit again, and TearDown runs just
            // once, after the last one.
            MP_SetAllocationLimit(16ull << 30);
        }
    }
}

}  // namespace

// Pictures wide enough for the flare's discs and rings to start and end
// inside a row, over the shape exponent's range and light positions in and
// outside the picture: every row's spans must add exactly what every pixel
// would.
struct WideCase {
    const char* name;
    int driver;  // index into kDrivers
    int w, h;
    // These go to rows 1, 2, 3 and 5 (x and y share row 5); the other rows keep the driver's
    // defaults.
    float size, shape, rays, x, y;
};
const WideCase kWideCases[] = {
    {"flare_defaults", 2, 241, 163, 0.5f, 0.5f, 0.15f, 0.75f, 0.35f},
    {"flare_round", 2, 241, 163, 0.3f, 0.0f, 0.5f, 0.2f, 0.7f},
    {"flare_steep", 2, 200, 120, 0.8f, 1.0f, 0.9f, 0.5f, 0.5f},
    {"flare_outside", 2, 180, 150, 0.4f, 0.3f, 0.0f, -0.3f, 1.2f},
    {"flare_small", 2, 300, 90, 0.1f, 0.7f, 0.3f, 0.9f, 0.1f},
    {"glow_defaults", 1, 223, 149, 0.5f, 0.5f, 0.2f, 0.5f, 0.5f},
    {"glow_corner", 1, 223, 149, 0.2f, 0.05f, 0.7f, 0.0f, 1.0f},
    {"glow_steep", 1, 160, 200, 0.35f, 0.95f, 1.0f, 0.3f, 0.6f},
};

// The rainbow's band in wide pictures: rows crossing the band once, twice or
// through its inner circle, arcs starting below and above the horizon.
struct ArcCase {
    const char* name;
    int w, h;
    // Radius, width, start and end fill rows 1 to 4, and x and y the two cells of row 5.
    float radius, width, start, end, x, y;
};
// The thin case has width 0 and must still change the picture, while the exact test above shows
// that radius 0 paints nothing.
const ArcCase kArcCases[] = {
    {"defaults", 241, 163, 0.5f, 0.4f, 0.1f, 0.9f, 0.5f, 0.5f},
    {"wide_band", 260, 140, 0.3f, 1.0f, 0.0f, 1.0f, 0.3f, 0.2f},
    {"below_horizon", 200, 200, 0.4f, 0.6f, -0.5f, 0.7f, 0.6f, 0.1f},
    {"large", 150, 250, 1.2f, 0.2f, 0.2f, 0.5f, 0.9f, 0.9f},
    {"thin", 301, 97, 0.25f, 0.0f, 0.05f, 1.0f, 0.5f, 0.7f},
};

class DrawArc : public DrawTest, public ::testing::WithParamInterface<ArcCase> {};

TEST_P(DrawArc, MatchesThePlainReference)
{
    const ArcCase& c = GetParam();
    const Driver& d = kDrivers[3];
    const Image src = scene(2, c.w, c.h);
    // Mode 0 at full opacity takes the fast pass and mode 3 the full pass. Parameters are rebuilt
    // for each, so neither run sees the other's changes.
    for (float mode : {0.0f, 3.0f}) {
        MP_Params p = defaultsOf(d, c.w, c.h, 1.0f);
        p.p[1][0] = c.radius, p.p[2][0] = c.width, p.p[3][0] = c.start, p.p[4][0] = c.end;
        p.p[5][0] = c.x, p.p[5][1] = c.y;
        p.p[d.blendRow][0] = mode;
        const Image expected = d.reference(src, c.w, c.h, p);
        const fxtest::RunResult r = fxtest::runEverywhere(d.fn, c.w, c.h, src, p);
        EXPECT_EQ(r.result, 0);
        EXPECT_TRUE(r.image == expected) << c.name << " mode " << mode;
        EXPECT_NE(r.image, src) << "the effect left no trace";
    }
}

INSTANTIATE_TEST_SUITE_P(Light, DrawArc, ::testing::ValuesIn(kArcCases),
                         [](const auto& info) { return std::string(info.param.name); });

class DrawWide : public DrawTest, public ::testing::WithParamInterface<WideCase> {};

TEST_P(DrawWide, MatchesThePlainReference)
{
    const WideCase& c = GetParam();
    // The index selects lens glow or lens flare, which share the row layout that the next lines
    // write to.
    const Driver& d = kDrivers[c.driver];
    const Image src = scene(2, c.w, c.h);
    MP_Params p = defaultsOf(d, c.w, c.h, 1.0f);
    p.p[1][0] = c.size, p.p[2][0] = c.shape, p.p[3][0] = c.rays, p.p[5][0] = c.x, p.p[5][1] = c.y;
    const Image expected = d.reference(src, c.w, c.h, p);
    const fxtest::RunResult r = fxtest::runEverywhere(d.fn, c.w, c.h, src, p);
    EXPECT_EQ(r.result, 0);
    EXPECT_TRUE(r.image == expected) << c.name;
    EXPECT_NE(r.image, src) << "the effect left no trace";
}

INSTANTIATE_TEST_SUITE_P(Light, DrawWide, ::testing::ValuesIn(kWideCases),
                         [](const auto& info) { return std::string(info.param.name); });
