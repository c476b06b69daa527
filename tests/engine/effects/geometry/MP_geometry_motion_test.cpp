// Radial, directional and warp blur against their plain references: every driver at its defaults on
// the generated scenes, reduced and full pass (opacity 99 %, blend mode 1,
// one geometry shape), on 1, 2 and 8 bands, apart and in place.
#include <gtest/gtest.h>

#include "GeometryReference.h"
#include "effects/geometry/MP_geometry_drivers.h"

namespace {

class MotionBlurReference : public georef::GeometryTest, public ::testing::WithParamInterface<georef::CaseParam> {};

TEST_P(MotionBlurReference, MatchesTheReferenceBitForBit)
{
    const auto& [kernel, scene, blend] = GetParam();
    georef::checkAgainstReference(kernel, georef::scenes()[scene], georef::blends()[blend]);
}

INSTANTIATE_TEST_SUITE_P(Geometry, MotionBlurReference,
                         ::testing::Combine(::testing::Values("MP_calcPixelRadialBlur", "MP_calcPixelDirBlur", "MP_calcPixelWarp"),
                                            ::testing::Range(0, 4), ::testing::Range(0, 4)),
                         georef::caseName);

}  // namespace

namespace {

using georef::Image;

struct DirCase {
    const char* name;
    float line[4];
};
class DirBlurPanorama : public georef::GeometryTest, public ::testing::WithParamInterface<DirCase> {};

// In panorama mode a path that crosses the left or right edge reads the
// other side (floor modulo of the column); otherwise it repeats the edge.
TEST_P(DirBlurPanorama, WrapsAcrossTheJoinedEdges)
{
    const DirCase& c = GetParam();
    const int w = 48, h = 12;
    const Image src = fixtures::texturedRGB(w, h, 13);
    MP_Params p = georef::defaults("MP_calcPixelDirBlur", w, h);
    for (int k = 0; k < 4; ++k)
        p.p[1][k] = c.line[k];
    MP_UI_SetPanoramaMode(1);
    const fxtest::RunResult wrapped = fxtest::runEverywhere(MP_calcPixelDirBlur, w, h, src, p);
    ASSERT_EQ(wrapped.result, 0);
    EXPECT_TRUE(wrapped.image == georef::expected("MP_calcPixelDirBlur", src, w, h, p, true));
    MP_UI_SetPanoramaMode(0);
    const fxtest::RunResult clamped = fxtest::runEverywhere(MP_calcPixelDirBlur, w, h, src, p);
    EXPECT_TRUE(clamped.image == georef::expected("MP_calcPixelDirBlur", src, w, h, p, false));
    // The edge columns differ, the middle of a short path does not.
    EXPECT_FALSE(wrapped.image == clamped.image);
    if (std::string(c.name) != "long_beyond_width") {
        const size_t mid = ((size_t)6 * w + w / 2) * 3;
        EXPECT_EQ(wrapped.image[mid], clamped.image[mid]);
    }
}

const DirCase kDirCases[] = {
    {"horizontal", {0.3f, 0.5f, 0.7f, 0.5f}},
    {"diagonal", {0.1f, 0.2f, 0.9f, 0.8f}},
    {"long_beyond_width", {-2.0f, 0.5f, 3.0f, 0.5f}},
};
INSTANTIATE_TEST_SUITE_P(Geometry, DirBlurPanorama, ::testing::ValuesIn(kDirCases),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
