// Perspective, lens correction and chromatic shift against their plain references: every driver at its defaults on
// the generated scenes, reduced and full pass (opacity 99 %, blend mode 1,
// one geometry shape), on 1, 2 and 8 bands, apart and in place.
#include <gtest/gtest.h>

#include "GeometryReference.h"

namespace {

class LensReference : public georef::GeometryTest, public ::testing::WithParamInterface<georef::CaseParam> {};

TEST_P(LensReference, MatchesTheReferenceBitForBit)
{
    const auto& [kernel, scene, blend] = GetParam();
    georef::checkAgainstReference(kernel, georef::scenes()[scene], georef::blends()[blend]);
}

INSTANTIATE_TEST_SUITE_P(Geometry, LensReference,
                         ::testing::Combine(::testing::Values("MP_calcPixelPerspective", "MP_calcPixelLensCorrection", "MP_calcPixelChromaticMove"),
                                            ::testing::Range(0, 4), ::testing::Range(0, 4)),
                         georef::caseName);

}  // namespace
