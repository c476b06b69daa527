// Drivers that allocate nothing of their own still need the geometry tables:
// without them a mask would be ignored and the effect spread over the whole
// picture, so they report -1 and leave the destination.
#include <gtest/gtest.h>

#include "EffectFixture.h"
#include "core/MP_dispatch.h"
#include "effects/tone/MP_tone_drivers.h"

namespace {

using fxtest::Image;

struct GeometryCase {
    const char* kernel;
    int blendRow;
};

class GeometryTables : public EngineTest, public ::testing::WithParamInterface<GeometryCase> {
protected:
    void TearDown() override
    {
        MP_SetAllocationLimit(16ull << 30);
        MP_geometryFreeBuffers();
        EngineTest::TearDown();
    }
};

TEST_P(GeometryTables, MissingTablesReportMinusOne)
{
    const int w = 40, h = 30;
    MP_Params p = fixtures::neutralParams(w, h);
    for (int i = 0; i < GetParam().blendRow; ++i)
        p.p[i][0] = 0.6f;
    p.p[GetParam().blendRow][1] = 100.0f;
    fxtest::addGeometry(p, GetParam().blendRow + 1);
    Image src = fixtures::texturedRGB(w, h), dst(src.size(), 8);
    MP_geometryFreeBuffers();
    MP_SetAllocationLimit(100);
    EXPECT_EQ(MP_UI_executeKernel(GetParam().kernel, w, h, src.data(), dst.data(), 6, 6, &p, -1, 0, 0), -1);
    EXPECT_TRUE(dst == Image(src.size(), 8));
}

INSTANTIATE_TEST_SUITE_P(Tone, GeometryTables,
                         ::testing::Values(GeometryCase{"MP_calcPixelBasicTools", 4},
                                           GeometryCase{"MP_calcPixelColorLightShadow", 2},
                                           GeometryCase{"MP_calcPixelHighlightProtect", 3},
                                           GeometryCase{"MP_calcPixelpercentbwpoint", 3}),
                         [](const auto& i) { return std::string(i.param.kernel).substr(12); });

}  // namespace
