// The light overlays with a texture that covers only part of the picture:
// the canvas is drawn band by band inside the first light pass (and read
// directly from the turned texture by the spot), so bands wholly above, below
// or beside the fitted texture must come out black-canvas exactly as the
// plain evaluation has them, on 1, 2 and 8 bands, apart and in place.
#include <gtest/gtest.h>

#include "OverlayTestUtil.h"

namespace {

using namespace ovtest;

struct PartialFit {
    const char* name;
    const char* kernel;
    int positionRow;  // -1: the driver has no position
    float size;
    float px, py;
    float opacity;  // of the blend row, in percent
    bool geometry;
};

const PartialFit kFits[] = {
    {"GlowSmallInTheMiddle", "MP_calcPixelStructureGlow", 6, 0.05f, 0.5f, 0.5f, 100.0f, false},
    {"GlowOverTheTopLeftCorner", "MP_calcPixelStructureGlow", 6, 0.2f, 0.0f, 0.05f, 100.0f, false},
    {"GlowBelowThePictureHalfOpaque", "MP_calcPixelStructureGlow", 6, 0.1f, 0.5f, 1.02f, 60.0f, false},
    {"FireworkOverTheBottomEdge", "MP_calcPixelStructureFirework", 7, 0.5f, 0.7f, 0.95f, 100.0f, false},
    {"FireworkSmallWithMasks", "MP_calcPixelStructureFirework", 7, 0.3f, 0.3f, 0.3f, 100.0f, true},
    {"SpotSmallLeftOfCentre", "MP_calcPixelStructureSpot", 5, 0.02f, 0.3f, 0.6f, 100.0f, false},
    {"SpotOverTheRightEdgeHalfOpaque", "MP_calcPixelStructureSpot", 5, 0.05f, 1.0f, 0.2f, 60.0f, false},
    {"SpotOutsideThePicture", "MP_calcPixelStructureSpot", 5, 0.01f, -2.0f, 3.0f, 100.0f, false},
    {"FaultExposureSmallestWithMasks", "MP_calcPixelFaultExposure", -1, 0.0f, 0.0f, 0.0f, 100.0f, true},
    {"LightFrameLargestHalfOpaque", "MP_calcPixelLightBorder", -1, 1.0f, 0.0f, 0.0f, 60.0f, false},
};

class LightPartialFit : public OverlayTest, public ::testing::WithParamInterface<PartialFit> {};

TEST_P(LightPartialFit, MatchesThePlainEvaluation)
{
    const PartialFit& c = GetParam();
    const Driver& d = find(c.kernel);
    fillSlot(d.firstSlot);
    // Tall enough that eight bands split it and several lie beside the texture.
    const int w = 30, h = 160;
    const Image src = fixtures::texturedRGB(w, h, 5);
    MP_Params p = defaults(d.kernel, w, h);
    p.p[1][0] = c.size;
    if (c.positionRow >= 0) {
        p.p[c.positionRow][0] = c.px;
        p.p[c.positionRow][1] = c.py;
    }
    p.p[d.blendRow][1] = c.opacity;
    if (c.geometry)
        fxtest::addGeometry(p, d.geometryRow);
    const fxtest::RunResult r = fxtest::runEverywhere(d.driver, w, h, src, p);
    const ovref::Result want = d.reference(src, w, h, p);
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(want.result, 0);
    EXPECT_TRUE(r.image == want.image);
}

INSTANTIATE_TEST_SUITE_P(Light, LightPartialFit, ::testing::ValuesIn(kFits),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
