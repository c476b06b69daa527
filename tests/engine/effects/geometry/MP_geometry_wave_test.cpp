// The wave distortion and the glass pane against their plain references: every driver at its defaults on
// the generated scenes, reduced and full pass (opacity 99 %, blend mode 1,
// one geometry shape), on 1, 2 and 8 bands, apart and in place.
#include <gtest/gtest.h>

#include "GeometryReference.h"

namespace {

class WaveReference : public georef::GeometryTest, public ::testing::WithParamInterface<georef::CaseParam> {};

TEST_P(WaveReference, MatchesTheReferenceBitForBit)
{
    const auto& [kernel, scene, blend] = GetParam();
    georef::checkAgainstReference(kernel, georef::scenes()[scene], georef::blends()[blend]);
}

INSTANTIATE_TEST_SUITE_P(Geometry, WaveReference,
                         ::testing::Combine(::testing::Values("MP_calcPixelWaveDistort", "MP_calcPixelGlasStruct"),
                                            ::testing::Range(0, 4), ::testing::Range(0, 4)),
                         georef::caseName);

}  // namespace
