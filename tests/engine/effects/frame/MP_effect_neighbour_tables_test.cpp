// Every neighbourhood, colour-cast, lens and soft driver gives the same
// picture whatever an earlier effect left in the shared tables (spatial
// weights, float and int tables): each refills what it reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "EffectFixture.h"
#include "core/MP_calccl.h"
#include "core/MP_catalogue.h"
#include "effects/colour/MP_colour_drivers.h"
#include "effects/light/MP_light_drivers.h"
#include "effects/soft/MP_soft_drivers.h"
#include "effects/tone/MP_tone_drivers.h"
#include "tonemap/MP_calc_tm.h"

namespace {

using fxtest::Image;

// One driver under test: `kernel` serves both the kernel-size lookup and the test's name, `driver`
// is called directly, and `setup` changes only the controls it names, on top of the neutral
// parameters.
struct DriverCase {
    const char* kernel;
    MP_KernelDriver driver;
    void (*setup)(MP_Params&);
};

const float kMask[12] = {0, 0.2f, 0.2f, 0.5f, 0.4f, 1, 0.6f, 1, 0.8f, 0.7f, 1, 0.4f};
// Overwrites columns 0 to 11 of the row, as `sizeof kMask` covers all twelve floats. A control set
// in that row beforehand would be lost, so the setups give the curve a row of its own.
void spline(MP_Params& p, int row) { std::memcpy(p.p[row], kMask, sizeof kMask); }

// The setups move the controls away from neutral so that the picture must change, which the last
// check of the test requires. The greyscale loop, for example, gives rows 0 to 5 the values 0.2 to
// 0.7.
const DriverCase kDrivers[] = {
    {"MP_calcPixelWhitebalance", MP_calcPixelWhitebalance,
     [](MP_Params& p) { p.p[0][2] = 0.8f; p.p[0][3] = 1.0f; p.p[0][4] = 0.7f; p.p[1][1] = 100; }},
    {"MP_calcPixelLocalWhitebalance", MP_calcPixelLocalWhitebalance,
     [](MP_Params& p) { p.p[0][0] = 0.02f; p.p[1][0] = 0.8f; p.p[2][1] = 100; }},
    {"MP_calcPixelColorTemperature", MP_calcPixelColorTemperature,
     [](MP_Params& p) { p.p[0][0] = 0.2f; spline(p, 1); p.p[2][1] = 100; }},
    {"MP_calcPixelDaytime", MP_calcPixelDaytime, [](MP_Params& p) { p.p[0][0] = 0.3f; spline(p, 1); p.p[2][1] = 100; }},
    {"MP_calcPixelGreyscale", MP_calcPixelGreyscale,
     [](MP_Params& p) { for (int i = 0; i < 6; ++i) p.p[i][0] = 0.1f * (float)(i + 2); p.p[6][1] = 100; }},
    {"MP_calcPixelBlackWhite", MP_calcPixelBlackWhite,
     [](MP_Params& p) { p.p[0][0] = 0.02f; p.p[1][0] = 0.4f; spline(p, 2); p.p[3][1] = 100; }},
    {"MP_calcPixelChromaticAberration", MP_calcPixelChromaticAberration,
     [](MP_Params& p) { p.p[0][0] = 0.4f; p.p[1][0] = 0.9f; p.p[2][1] = 100; }},
    {"MP_calcPixelRedEyes", MP_calcPixelRedEyes, [](MP_Params& p) { p.p[0][0] = 0.8f; p.p[1][1] = 100; }},
    {"MP_calcPixelSoftContrast", MP_calcPixelSoftContrast,
     [](MP_Params& p) { p.p[0][0] = 0.5f; p.p[1][0] = 0.2f; spline(p, 2); p.p[3][1] = 100; }},
    {"MP_calcPixelSoftDetail", MP_calcPixelSoftDetail,
     [](MP_Params& p) { p.p[0][0] = 0.5f; p.p[1][0] = 0.8f; spline(p, 2); p.p[3][1] = 100; }},
    {"MP_calcPixelSoftContour", MP_calcPixelSoftContour,
     [](MP_Params& p) { p.p[0][0] = 0.5f; p.p[1][0] = 0.8f; spline(p, 2); p.p[3][1] = 100; }},
    {"MP_calcPixelSoftBorderlight", MP_calcPixelSoftBorderlight,
     [](MP_Params& p) { p.p[0][0] = 0.3f; p.p[1][0] = 0.05f; for (int i = 2; i < 6; ++i) p.p[i][0] = 0.3f; spline(p, 6); p.p[7][1] = 100; }},
    {"MP_calcPixelLightTuner", MP_calcPixelLightTuner,
     [](MP_Params& p) { p.p[0][0] = 0.2f; p.p[1][0] = 0.7f; p.p[2][0] = 0.2f; p.p[2][1] = 0.6f; p.p[3][1] = 100; }},
    {"MP_calcPixelAddReflector", MP_calcPixelAddReflector,
     [](MP_Params& p) { p.p[0][0] = 0.7f; p.p[0][1] = 0.2f; p.p[1][2] = 1; p.p[1][3] = 0.5f; p.p[1][4] = 0.2f; p.p[2][1] = 100; }},
};

// Fills the whole of each table, not just the part a given window uses, so an entry that a driver
// reads without writing it first holds one of these values and shifts the picture away from the
// first run.
void poisonTables()
{
    for (auto& row : localexp)
        std::fill(std::begin(row), std::end(row), 1.0e6f);
    std::fill(std::begin(MP_temp_table), std::end(MP_temp_table), -3.0f);
    std::fill(std::begin(MP_temp2_table), std::end(MP_temp2_table), 7.0f);
    std::fill(std::begin(MP_temp4_table), std::end(MP_temp4_table), 1.0e9f);
    std::fill(std::begin(MP_itemp_table), std::end(MP_itemp_table), 123456);
    std::fill(std::begin(MP_itemp2_table), std::end(MP_itemp2_table), -99);
}

class NeighbourTables : public EngineTest, public ::testing::WithParamInterface<std::tuple<DriverCase, bool>> {
protected:
    // The panorama mode and the tables outlive a single test. Without this reset the next one
    // would start with wrapped columns or poisoned entries.
    void TearDown() override
    {
        MP_UI_SetPanoramaMode(0);
        MP_geometryFreeBuffers();
        MP_InitLookupTables();
        EngineTest::TearDown();
    }
};

// Runs the driver once on freshly initialised tables, then again after a different effect and the
// poisoning, with the same source and parameters. Whatever differs between the two can only come
// from the shared state.
TEST_P(NeighbourTables, SameResultWhateverAnEarlierEffectLeft)
{
    const DriverCase& d = std::get<0>(GetParam());
    MP_UI_SetPanoramaMode(std::get<1>(GetParam()) ? 1 : 0);
    const int w = 33, h = 21;
    MP_Params p = fixtures::neutralParams(w, h);
    d.setup(p);
    // The size depends on the controls, so this has to follow `setup`. The clamp keeps the radius
    // in 1..500: a reported 0 becomes 1 and a 700 becomes 500.
    MP_setKernelSuperquadricTable(std::max(1, std::min(500, MP_UI_getKernelSize(d.kernel, &p))), &p);
    const Image src = fixtures::texturedRGB(w, h, 23);
    MP_InitLookupTables();
    const fxtest::RunResult clean = fxtest::run(d.driver, w, h, src, p, true, 4);
    // Another effect first, then poisoned tables.
    {
        MP_Params q = fixtures::neutralParams(w, h);
        q.p[0][0] = 0.7f;
        q.p[1][0] = 0.3f;
        q.p[2][0] = 0.6f;
        spline(q, 3);
        q.p[4][1] = 100;
        // The other effect works in place on a copy, so `src` stays intact for the second run and
        // for the comparison below.
        Image other = src;
        // If this effect failed, the second run would no longer follow a real predecessor, so the
        // test stops here.
        ASSERT_EQ(MP_calcPixelBasicTools(w, h, other.data(), other.data(), 6, 6, &q), 0);
    }
    poisonTables();
    const fxtest::RunResult after = fxtest::run(d.driver, w, h, src, p, true, 4);
    EXPECT_EQ(after.result, clean.result);
    EXPECT_TRUE(after.image == clean.image);
    // A driver that left the picture unchanged in both runs would meet the two checks above; this
    // one rules that out.
    EXPECT_FALSE(clean.image == src);
}

INSTANTIATE_TEST_SUITE_P(Frame, NeighbourTables, ::testing::Combine(::testing::ValuesIn(kDrivers), ::testing::Bool()),
                         [](const auto& i) {
                             // Drops the 12 characters of "MP_calcPixel", so "MP_calcPixelRedEyes"
                             // in panorama mode becomes "RedEyes_pano". The suffix keeps the two
                             // modes of a driver apart, as test names must be unique, and a kernel
                             // name shorter than 12 characters would make `substr` throw.
                             return std::string(std::get<0>(i.param).kernel).substr(12) +
                                    (std::get<1>(i.param) ? "_pano" : "");
                         });

}  // namespace
