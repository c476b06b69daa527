// Every painting driver against its plain reference: each scene under each
// blend setting (fast and full pass, geometry, panorama), on 1, 2 and 8
// bands, apart and in place; bad sliders; independence of the effect run
// before; the kernel table.
#include <cstring>
#include <tuple>

#include "PaintDrivers.h"
#include "core/MP_dispatch.h"
#include "effects/paint/MP_paint_drivers.h"

namespace painttest {
namespace {

using Param = std::tuple<Driver, Scene, Blend>;
// One test per driver, scene and blend setting. The suites are created further down, one for each
// driver, so a failing driver can be picked out by its suite name.
class PaintDriverCases : public PaintTest, public ::testing::WithParamInterface<Param> {};

::testing::AssertionResult samePicture(const Image& a, const Image& b)
{
    // Checked first, because the loop runs over the length of a and would read past the end of a
    // shorter b.
    if (a.size() != b.size())
        return ::testing::AssertionFailure() << "sizes " << a.size() << " / " << b.size();
    // Stops at the first difference and names its place: value 7 is reported as pixel 2 (7 / 3),
    // and the remainder 1 makes it the green channel.
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return ::testing::AssertionFailure() << "value " << i << " (pixel " << i / 3 << "): " << a[i]
                                                 << " instead of " << b[i];
    return ::testing::AssertionSuccess();
}

TEST_P(PaintDriverCases, MatchesThePlainReference)
{
    const auto& [d, s, b] = GetParam();
    // The driver learns of panorama through this global, while the reference below gets it as an
    // argument; both must come from b.panorama or the pictures differ for no fault of the driver.
    MP_UI_SetPanoramaMode(b.panorama ? 1 : 0);
    const MP_Params p = blockFor(d, s.w, s.h, b);
    const Image src = picture(s);
    const fxtest::RunResult r = fxtest::runEverywhere(d.driver, s.w, s.h, src, p, d.where);
    // Ends the test on an error code, so that the picture of a failed run is not compared as well.
    ASSERT_EQ(r.result, 0);
    EXPECT_TRUE(samePicture(r.image, d.reference(src, s.w, s.h, p, b.panorama)));
    // The change is demanded only of textured scenes of at least 7 x 7 pixels; flat or tiny ones
    // may rightly come out as they went in.
    if (s.kind == Kind::Textured && s.w >= 7 && s.h >= 7) {
        EXPECT_FALSE(r.image == src) << "the effect did nothing";
    }
}

std::string paramName(const ::testing::TestParamInfo<Param>& i)
{
    return caseName(std::get<0>(i.param).name, std::get<1>(i.param).name, std::get<2>(i.param).name);
}

// Expands to one suite with every scene under every blend setting for the driver that factory()
// returns. The closing semicolon is left to the place of use.
#define PAINT_DRIVER_TABLE(Name, factory)                                                                  \
    INSTANTIATE_TEST_SUITE_P(Name, PaintDriverCases,                                                       \
                             ::testing::Combine(::testing::Values(factory()), ::testing::ValuesIn(scenes()), \
                                                ::testing::ValuesIn(blends())),                            \
                             paramName)

// These lines are written out by hand and do not follow allDrivers(). A new driver needs its own
// line here to be compared with its reference, whereas the tests that loop over allDrivers() pick
// it up from there.
PAINT_DRIVER_TABLE(Wax, waxDriver);
PAINT_DRIVER_TABLE(SoftRelief, softReliefDriver);
PAINT_DRIVER_TABLE(Foil, foilDriver);
PAINT_DRIVER_TABLE(Posterize, posterizeDriver);
PAINT_DRIVER_TABLE(PopArt, popArtDriver);
PAINT_DRIVER_TABLE(SinCity, sinCityDriver);
PAINT_DRIVER_TABLE(InvSinCity, invSinCityDriver);
PAINT_DRIVER_TABLE(Oil, oilDriver);
PAINT_DRIVER_TABLE(Pencil, pencilDriver);
PAINT_DRIVER_TABLE(ColourPencil, colourPencilDriver);
PAINT_DRIVER_TABLE(Comic, comicDriver);
PAINT_DRIVER_TABLE(Halftone, halftoneDriver);
PAINT_DRIVER_TABLE(C64, c64Driver);
PAINT_DRIVER_TABLE(Dither, ditherDriver);
PAINT_DRIVER_TABLE(Bubble, bubbleDriver);
PAINT_DRIVER_TABLE(BrushDrawing, brushDrawingDriver);
PAINT_DRIVER_TABLE(Baroque, baroqueDriver);
PAINT_DRIVER_TABLE(Paintbrush, paintbrushDriver);
PAINT_DRIVER_TABLE(Polygon, polygonDriver);
PAINT_DRIVER_TABLE(Cubes, cubeDriver);
PAINT_DRIVER_TABLE(Chalk, chalkDriver);
PAINT_DRIVER_TABLE(ThemeMosaic, themeMosaicDriver);
PAINT_DRIVER_TABLE(PhotoMosaic, photoMosaicDriver);

// ---- bad sliders ------------------------------------------------------------------------------------

using BadParam = std::tuple<Driver, BadValue>;
// Every driver is paired with every bad value, on one picture size and the first blend setting.
class PaintBadSliders : public PaintTest, public ::testing::WithParamInterface<BadParam> {};

TEST_P(PaintBadSliders, GiveADefinedPicture)
{
    const auto& [d, bad] = GetParam();
    const int w = 23, h = 17;
    // The loop stops before blendRow, so blending keeps its defaults and only the effect's own
    // controls are damaged. Row 0 of the two Sin City drivers is left alone.
    MP_Params p = blockFor(d, w, h, blends()[0]);
    // Every control row before the blend row: sliders, positions and colours.
    for (int row = 0; row < d.blendRow; ++row)
        for (int k = 0; k < 5; ++k)
            if (!(row == 0 && d.driver == MP_calcPixelSinCity) && !(row == 0 && d.driver == MP_calcPixelInvSinCity))
                p.p[row][k] = bad.v;
    const Image src = fixtures::texturedRGB(w, h, 11);
    const fxtest::RunResult r = fxtest::runEverywhere(d.driver, w, h, src, p, d.where);
    // A driver may refuse bad values with -1, and its picture is then not looked at. If it accepts
    // them, it has to agree with the reference exactly.
    EXPECT_TRUE(r.result == 0 || r.result == -1);
    if (r.result == 0) {
        EXPECT_TRUE(samePicture(r.image, d.reference(src, w, h, p, false)));
    }
}

INSTANTIATE_TEST_SUITE_P(All, PaintBadSliders, ::testing::Combine(::testing::ValuesIn(allDrivers()),
                                                                  ::testing::ValuesIn(badValues())),
                         [](const ::testing::TestParamInfo<BadParam>& i) {
                             return std::string(std::get<0>(i.param).name) + "_" + std::get<1>(i.param).name;
                         });

// ---- independence ------------------------------------------------------------------------------------

TEST_F(PaintTest, EveryDriverIgnoresWhatTheEffectBeforeLeftInTheSharedTables)
{
    const int w = 29, h = 21;
    const Image src = fixtures::texturedRGB(w, h, 3);
    const std::vector<Driver> drivers = allDrivers();
    for (const Driver& d : drivers) {
        const MP_Params p = blockFor(d, w, h, blends()[0]);
        // The picture to compare with. The same driver runs once more at the end of the loop body,
        // after the tables have been changed, and on 8 bands instead of 2, so a dependence on the
        // band count would show as well.
        const Image clean = fxtest::run(d.driver, w, h, src, p, false, 2).image;
        // Every other driver first, then the tables scribbled over.
        for (const Driver& other : drivers)
            if (other.driver != d.driver)
                fxtest::run(other.driver, w, h, src, blockFor(other, w, h, blends()[1]), false, 2);
        // Done after the other drivers, so the last run meets these values and not merely what
        // those drivers left. The two loops have different lengths: 131072 entries for two of the
        // tables, 65536 for the other three.
        for (int i = 0; i < 131072; ++i)
            MP_temp_table[i] = MP_temp4_table[i] = 7.5f;
        for (int i = 0; i < 65536; ++i)
            MP_temp2_table[i] = MP_temp3_table[i] = MP_temp5_table[i] = -3.0f;
        EXPECT_TRUE(samePicture(fxtest::run(d.driver, w, h, src, p, false, 8).image, clean)) << d.name;
    }
}

// Needs no fixture, since it only looks names up and runs no driver.
TEST(PaintKernelTable, EveryBuiltDriverIsFoundByName)
{
    for (const Driver& d : allDrivers())
        EXPECT_EQ(MP_KernelTableDriver(d.kernel), d.driver) << d.kernel;
}

}  // namespace
}  // namespace painttest

namespace painttest {
namespace {

// Under a pending cancel request the banded passes do nothing: a driver that
// renders into a picture of its own must not copy that unfinished picture
// into the destination. The raster drivers that work serially on the
// driver's thread (C64 colours, dither, bubble tea, the halftone's dots) and
// the polygon mosaic's copy of its input are not cancelled by design.
TEST_F(PaintTest, APendingCancelLeavesTheDestinationUnchanged)
{
    const int w = 31, h = 23;
    const Image src = fixtures::texturedRGB(w, h, 4);
    for (const Driver& d : allDrivers()) {
        // The exceptions named above are told apart by function pointer, so a new driver that is
        // not to be cancelled has to be added here.
        if (d.driver == MP_calcPixelC64 || d.driver == MP_calcPixelDitherFS || d.driver == MP_calcPixelBubble ||
            d.driver == MP_calcPixelHalftone || d.driver == MP_calcPixelPolygonize)
            continue;
        const MP_Params p = blockFor(d, w, h, blends()[0]);
        MP_UI_SetIsCalculatingCancelRequest(1);
        const fxtest::RunResult r = fxtest::run(d.driver, w, h, src, p, false, 4, 77);
        // Withdrawn right after the run, before anything is checked, so the request cannot reach
        // the next driver.
        MP_UI_SetIsCalculatingCancelRequest(0);
        // A cancelled run is no error: the result stays 0 and only the marker value 77 in the
        // destination shows that nothing was written.
        EXPECT_EQ(r.result, 0) << d.name;
        EXPECT_TRUE(r.image == Image(src.size(), 77)) << d.name;
    }
}

}  // namespace
}  // namespace painttest
