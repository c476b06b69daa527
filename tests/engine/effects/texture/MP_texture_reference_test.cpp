// Every bokeh, fog, relief, toning, light and double-exposure driver against
// its plain reference: at its defaults with the generated texture of its
// first slot, on the generated scenes, reduced and full pass (opacity 99 %,
// blend mode 1, one geometry shape), on 1, 2 and 8 bands, apart and in place.
#include <gtest/gtest.h>

#include "TextureReference.h"

namespace {

class TextureReferenceCase : public texref::TextureTest, public ::testing::WithParamInterface<texref::CaseParam> {};

TEST_P(TextureReferenceCase, MatchesTheReferenceBitForBit)
{
    const auto& [kernel, scene, blend] = GetParam();
    texref::checkAgainstReference(kernel, texref::scenes()[scene], texref::blends()[blend]);
}

INSTANTIATE_TEST_SUITE_P(Fog, TextureReferenceCase,
                         ::testing::Combine(::testing::Values("MP_calcPixelTiltFog"), ::testing::Range(0, 4),
                                            ::testing::Range(0, 4)),
                         texref::caseName);

INSTANTIATE_TEST_SUITE_P(Relief, TextureReferenceCase,
                         ::testing::Combine(::testing::Values("MP_calcPixelStructurePuzzle", "MP_calcPixelStructureWave",
                                                              "MP_calcPixelStructureMetal", "MP_calcPixelStructurePaper",
                                                              "MP_calcPixelStructureCrack", "MP_calcPixelStructureLinen",
                                                              "MP_calcPixelStructureCloth", "MP_calcPixelStructureStone"),
                                            ::testing::Range(0, 4), ::testing::Range(0, 4)),
                         texref::caseName);

INSTANTIATE_TEST_SUITE_P(Toning, TextureReferenceCase,
                         ::testing::Combine(::testing::Values("MP_calcPixelStructureTone", "MP_calcPixelStructureLight",
                                                              "MP_calcPixelStructureDouble"),
                                            ::testing::Range(0, 4), ::testing::Range(0, 4)),
                         texref::caseName);

// The bokehs need a reduced picture of at least one pixel: the scenes of
// more than two pixels in each direction.
INSTANTIATE_TEST_SUITE_P(Bokeh, TextureReferenceCase,
                         ::testing::Combine(::testing::Values("MP_calcPixelBokehBlur", "MP_calcPixelBokehLight"),
                                            ::testing::Range(0, 2), ::testing::Range(0, 4)),
                         texref::caseName);

}  // namespace
