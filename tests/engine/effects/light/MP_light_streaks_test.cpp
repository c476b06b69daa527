// The five streak-field drivers (Kirlian glow, soft Kirlian, liquify, smoke,
// fire) against their plain references on flat, edged, textured and tiny
// pictures, fast and full merge, panorama on, 1/2/8 bands apart and in
// place; then the exact values and invariants: no streak from a uniform
// picture, the untouched source, cancel, timing lines, repeatability after
// another effect, hostile sliders and allocation failure.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "EffectFixture.h"
#include "LightReference.h"
#include "core/MP_calccl.h"
#include "effects/light/MP_light_drivers.h"
#include "core/MP_math.h"

namespace {

using fxtest::Image;

// Fixture for the streak drivers. They are called directly and not by name, so the lookup tables
// are built here; TearDown resets the engine-wide settings even when a test stops early.
class StreakTest : public EngineTest {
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
        MP_UI_SetIsCalculatingCancelRequest(0);
        MP_geometryFreeBuffers();
        EngineTest::TearDown();
    }
};

// Identifies a driver where a test treats it specially: the bend sliders, the check on uniform
// pictures and the expected timing lines.
enum class Kind { Kirlian, Soft, Fluid, Smoke, Fire };

// What the shared tests need to know of a driver. Blend mode and opacity are columns 0 and 1 of
// blendRow, and the geometry settings go into geometryRow.
struct Driver {
    const char* name;
    Kind kind;
    MP_KernelDriver fn;
    Image (*reference)(const Image&, int, int, const MP_Params&);
    int blendRow, geometryRow;
    float defaults[10][5];  // p[row][0..4]
};

// The {0, 100} row sits at the index named by blendRow, and geometryRow is the one after it. Rows
// and columns left out are zero. RunsRepeatExactlyAfterAnotherEffect relies on smoke being at
// index 3.
const Driver kDrivers[] = {
    {"kirlian", Kind::Kirlian, MP_calcPixelKirlian, lightref::kirlian, 8, 9,
     {{0.40f}, {0.50f}, {0.35f}, {1.0f}, {1.0f}, {0.50f}, {0.0f}, {0, 0, 1.0f, 1.0f, 1.0f}, {0, 100}, {}}},
    {"soft", Kind::Soft, MP_calcPixelSoftKirlian, lightref::softKirlian, 3, 4,
     {{0.40f}, {0.495f}, {0.25f}, {0, 100}, {}, {}, {}, {}, {}, {}}},
    {"fluid", Kind::Fluid, MP_calcPixelFluidKirlian, lightref::fluidKirlian, 3, 4,
     {{0.35f}, {0.748f}, {0.95f}, {0, 100}, {}, {}, {}, {}, {}, {}}},
    {"smoke", Kind::Smoke, MP_calcPixelSmoke, lightref::smoke, 8, 9,
     {{0.25f}, {0.5f}, {0.75f}, {0.5f}, {0.40f}, {0.70f}, {0.0f}, {0, 0, 0.1f, 0.1f, 0.1f}, {0, 100}, {}}},
    {"fire", Kind::Fire, MP_calcPixelFire, lightref::fire, 8, 9,
     {{0.25f}, {0.5f}, {0.40f}, {0.5f}, {0.5f}, {0.5f}, {0.0f}, {0, 0, 0.7f, 0.22f, 0.05f}, {0, 100}, {}}},
};

MP_Params defaultsOf(const Driver& d, int w, int h, float psf)
{
    MP_Params p = fixtures::neutralParams(w, h);
    p.previewscalingfactor = psf;
    for (int r = 0; r < 10; ++r)
        for (int k = 0; k < 5; ++k)
            p.p[r][k] = d.defaults[r][k];
    // Comes last, when sliders and preview scale are in place. Tests that change rows of the
    // result afterwards do not call it again.
    lightref::prepareWindow(p);
    return p;
}

enum class Scene { Flat, Edges, Textured };
// Flat has no gradients at all, Edges has few but strong ones, and Textured has them throughout
// the picture.
Image scene(Scene s, int w, int h)
{
    switch (s) {
    case Scene::Flat: return fixtures::uniformRGB(w, h, 30000, 20000, 10000);
    case Scene::Edges: {
        Image img((size_t)w * h * 3);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // The right half plus a tongue to its left. At 24 by 18 that is x from 12 on, and
                // x from 6 to 11 in rows 6 to 11, which gives vertical and horizontal edges as
                // well as corners.
                const bool bright = x >= w / 2 || (y >= h / 3 && y < 2 * h / 3 && x >= w / 4);
                uint16_t* px = &img[((size_t)y * w + x) * 3];
                px[0] = bright ? 60000 : 4000;
                px[1] = bright ? 50000 : 3000;
                px[2] = bright ? 30000 : 9000;
            }
        return img;
    }
    case Scene::Textured: return fixtures::texturedRGB(w, h, 7);
    }
    // The switch handles all enumerators; this return covers the path the compiler still sees
    // after it.
    return {};
}

// One picture and setting, combined with each of the five drivers. The preview scale is small in
// most cases, and full_radius repeats the textured scene at scale 1.
struct Case {
    const char* name;
    Scene scene;
    int w, h;
    float psf;
    float mode, opacity;
    bool geometry, panorama;
    float bend;  // for the Kirlian glow: cohesion and unrest off the straight line
};
// Mode 0 at opacity 100 takes the fast merge; the other modes take the full one. The tiny pictures
// run at scale 1, where the reach of the streaks is large against the picture.
const Case kCases[] = {
    {"flat", Scene::Flat, 9, 7, 0.25f, 0, 100, false, false, 0},
    {"edges_fast", Scene::Edges, 24, 18, 0.25f, 0, 100, false, false, 0},
    {"textured_fast", Scene::Textured, 23, 17, 0.25f, 0, 100, false, false, 0},
    {"textured_bent", Scene::Textured, 23, 17, 0.25f, 0, 100, false, false, 0.3f},
    {"textured_full", Scene::Textured, 21, 15, 0.2f, 3, 80, false, false, 0},
    {"geometry", Scene::Edges, 22, 16, 0.25f, 0, 100, true, false, 0},
    {"panorama", Scene::Textured, 20, 12, 0.25f, 0, 100, false, true, 0.2f},
    {"one_by_one", Scene::Textured, 1, 1, 1.0f, 0, 100, false, false, 0},
    {"five_by_three", Scene::Textured, 5, 3, 1.0f, 0, 100, false, false, 0.3f},
    {"full_radius", Scene::Textured, 30, 26, 1.0f, 2, 90, false, false, 0},
};

// Takes the setup from StreakTest and the driver and case from gtest, so settings changed by one
// combination are reset before the next.
class StreakTable : public StreakTest, public ::testing::WithParamInterface<std::tuple<Driver, Case>> {};

TEST_P(StreakTable, MatchesThePlainReference)
{
    const Driver& d = std::get<0>(GetParam());
    const Case& c = std::get<1>(GetParam());
    const Image src = scene(c.scene, c.w, c.h);
    MP_Params p = defaultsOf(d, c.w, c.h, c.psf);
    p.p[d.blendRow][0] = c.mode;
    p.p[d.blendRow][1] = c.opacity;
    if (c.geometry)
        fxtest::addGeometry(p, d.geometryRow);
    // These two rows carry this meaning for the Kirlian glow alone, so the other drivers run such
    // a case with their defaults. A bend of 0.3 sets row 5 to 0.8 and row 6 to 0.3, against
    // defaults of 0.5 and 0.
    if (c.bend > 0.0f && d.kind == Kind::Kirlian) {
        p.p[5][0] = 0.5f + c.bend;
        p.p[6][0] = c.bend;
    }
    // Set for every case, since reference and driver both have to see the same mode.
    MP_UI_SetPanoramaMode(c.panorama ? 1 : 0);
    const Image expected = d.reference(src, c.w, c.h, p);
    const fxtest::RunResult r = fxtest::runEverywhere(d.fn, c.w, c.h, src, p);
    EXPECT_EQ(r.result, 0);
    EXPECT_TRUE(r.image == expected) << d.name << " " << c.name;
}

// Five drivers by ten cases give 50 tests, with names such as kirlian_flat or fire_full_radius.
INSTANTIATE_TEST_SUITE_P(Light, StreakTable, ::testing::Combine(::testing::ValuesIn(kDrivers), ::testing::ValuesIn(kCases)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

// ---- invariants ---------------------------------------------------------------------------------

Image roundTrip(const Image& img)
{
    // Sends each value through float and back, as a merge that adds nothing does. Comparing with
    // this result instead of the source allows for rounding on the way while still asking for
    // exact equality.
    Image out(img.size());
    for (size_t i = 0; i < img.size(); ++i)
        out[i] = fxtest::store((float)img[i] * fxtest::kUnit);
    return out;
}

TEST_F(StreakTest, AUniformPictureSendsNoStreak)
{
    const int w = 16, h = 12;
    const Image src = fixtures::uniformRGB(w, h, 40000, 30000, 20000);
    for (const Driver& d : kDrivers) {
        MP_Params p = defaultsOf(d, w, h, 0.5f);
        if (d.kind == Kind::Kirlian) {
            // Looks at the glow field of the reference itself, before any merge, so even a value
            // too small to change a 16-bit pixel would show.
            const std::vector<float> glow = lightref::kirlianGlow(src, w, h, p);
            for (float g : glow)
                ASSERT_EQ(g, 0.0f);
        }
        if (d.kind == Kind::Smoke || d.kind == Kind::Fire) {
            // For these two the finished picture is compared. With no gradient there is no streak,
            // so what remains is the plain conversion of the source to float and back.
            const fxtest::RunResult r = fxtest::run(d.fn, w, h, src, p, false, 4);
            EXPECT_EQ(r.image, roundTrip(src)) << d.name;
        }
    }
}

TEST_F(StreakTest, TheSourceStaysByteIdenticalAlsoUnderCancel)
{
    const int w = 19, h = 13;
    const Image src = scene(Scene::Textured, w, h);
    for (const Driver& d : kDrivers)
        for (int cancel : {0, 1}) {
            MP_Params p = defaultsOf(d, w, h, 0.5f);
            MP_UI_SetIsCalculatingCancelRequest(cancel);
            // The driver gets a copy, so a write to its input shows against src. The fill value
            // 777 marks destination pixels that were never written.
            Image in = src, out(src.size(), 777);
            // The same return value is expected with and without cancel.
            EXPECT_EQ(d.fn(w, h, in.data(), out.data(), 6, 6, &p), 0);
            EXPECT_EQ(in, src) << d.name;
            if (cancel) {
                EXPECT_EQ(out, Image(src.size(), 777)) << d.name << ": nothing partial reaches the destination";
            }
            // Cleared inside the loop, so the next driver's run with cancel 0 is not affected by
            // this one.
            MP_UI_SetIsCalculatingCancelRequest(0);
        }
}

TEST_F(StreakTest, RunsRepeatExactlyAfterAnotherEffect)
{
    const int w = 20, h = 14;
    const Image src = scene(Scene::Textured, w, h);
    for (const Driver& d : kDrivers) {
        const MP_Params p = defaultsOf(d, w, h, 0.5f);
        const fxtest::RunResult a = fxtest::run(d.fn, w, h, src, p, false, 3);
        // Smoke on a picture of another shape and at another scale, so whatever it caches has
        // different dimensions. When the loop reaches smoke itself, this tests the same driver
        // after a change of size.
        MP_Params other = defaultsOf(kDrivers[3], 31, 9, 1.0f);
        const Image big = scene(Scene::Edges, 31, 9);
        fxtest::run(MP_calcPixelSmoke, 31, 9, big, other, false, 5);
        // Seed and band count both differ between the two compared runs; neither may change a
        // pixel.
        MP_UI_SetRandomSeed(4711);
        const fxtest::RunResult b = fxtest::run(d.fn, w, h, src, p, false, 7);
        EXPECT_EQ(a.image, b.image) << d.name;
    }
}

// The step names a driver has to print, in order. Each is compared as a prefix, which leaves room
// for text that follows it.
struct Timing {
    Kind kind;
    std::vector<std::string> lines;
};
// The entry "normalize glow - " ends in a dash because more text may follow it on the line. The
// empty list for Fluid is a check too: that driver must print nothing.
const Timing kTimings[] = {
    {Kind::Kirlian,
     {"reduce LocalContrast", "create tables", "create gradient data", "smooth gradient data",
      "create random vector field", "calc streaks", "normalize glow - ", "merge"}},
    {Kind::Soft, {"create tables", "create gradient data", "smooth gradient data", "calc streaks", "merge"}},
    {Kind::Smoke,
     {"reduce LocalContrast", "create tables", "create gradient data", "smooth gradient data",
      "create alldata vector field", "Rotate Buffer", "calc streaks", "rotate Back", "soften", "merge"}},
    {Kind::Fire,
     {"reduce LocalContrast", "create tables", "create gradient data", "smooth gradient data",
      "create random vector field", "Rotate Buffer", "calc streaks", "rotate Back", "normalize glow - ",
      "merge base", "soften", "merge"}},
    {Kind::Fluid, {}},
};

TEST_F(StreakTest, PrintsItsStepTimes)
{
    const int w = 24, h = 18;
    const Image src = scene(Scene::Edges, w, h);
    for (const Timing& t : kTimings) {
        // Stays null only for a kind without a row in kDrivers, and each kind listed in kTimings
        // has one.
        const Driver* d = nullptr;
        for (const Driver& x : kDrivers)
            if (x.kind == t.kind)
                d = &x;
        MP_Params p = defaultsOf(*d, w, h, 1.0f);
        Image in = src, out(src.size());
        testing::internal::CaptureStdout();
        EXPECT_EQ(d->fn(w, h, in.data(), out.data(), 6, 6, &p), 0);
        const std::string text = testing::internal::GetCapturedStdout();
        std::vector<std::string> got;
        size_t pos = 0;
        while (pos < text.size()) {
            // Each line has to end in a carriage return and a line feed. A last line without them
            // stops the test here, which also keeps the loop from running on with npos.
            const size_t e = text.find("\r\n", pos);
            ASSERT_NE(e, std::string::npos) << text;
            const std::string line = text.substr(pos, e - pos);
            // The time takes 8 characters and " ms " another 4, so the step name starts at index
            // 12. In "   1.234 ms merge" that leaves "merge". The length is asserted first because
            // substr throws when it starts past the end.
            ASSERT_GE(line.size(), 12u) << line;
            EXPECT_EQ(line.substr(8, 4), " ms ") << line;
            got.push_back(line.substr(12));
            pos = e + 2;
        }
        // ASSERT, because the loop below indexes t.lines with the number of lines received.
        ASSERT_EQ(got.size(), t.lines.size()) << d->name << ":\n" << text;
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_EQ(got[i].substr(0, t.lines[i].size()), t.lines[i]) << d->name;
    }
}

TEST_F(StreakTest, HostileSlidersDoNotCrash)
{
    const int w = 11, h = 8;
    const Image src = scene(Scene::Textured, w, h);
    for (const Driver& d : kDrivers)
        for (float bad : {1e9f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
            // The bad values go in after defaultsOf, so they also replace blend mode, opacity and
            // the geometry row.
            MP_Params p = defaultsOf(d, w, h, 1.0f);
            for (int r = 0; r < 10; ++r)
                for (int k = 0; k < 5; ++k)
                    p.p[r][k] = bad;
            Image in = src, out(src.size());
            // The step times are of no interest here and would clutter the test output.
            testing::internal::CaptureStdout();
            EXPECT_EQ(d.fn(w, h, in.data(), out.data(), 6, 6, &p), 0) << d.name << " " << bad;
            testing::internal::GetCapturedStdout();
            EXPECT_EQ(in, src);
        }
}

TEST_F(StreakTest, AllocationFailureLeavesTheDestination)
{
    const int w = 40, h = 30;
    const Image src = scene(Scene::Textured, w, h);
    for (const Driver& d : kDrivers)
        for (uint64_t limit : {1000ull, 8000ull, 12000ull}) {
            MP_Params p = defaultsOf(d, w, h, 0.5f);
            MP_ClearBuffer();
            // Set after the parameters are built and the buffer is cleared, so that it acts on the
            // driver's own allocations.
            MP_SetAllocationLimit(limit);
            Image in = src, out(src.size(), 4242);
            testing::internal::CaptureStdout();
            EXPECT_EQ(d.fn(w, h, in.data(), out.data(), 6, 6, &p), -1) << d.name << " " << limit;
            testing::internal::GetCapturedStdout();
            EXPECT_EQ(out, Image(src.size(), 4242)) << d.name;
            EXPECT_EQ(in, src);
            // Restored before the next round, which builds its parameters without a limit.
            MP_SetAllocationLimit(16ull << 30);
        }
}

}  // namespace
