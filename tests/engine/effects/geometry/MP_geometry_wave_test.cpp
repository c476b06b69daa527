// The wave distortion and the glass pane against their plain references: every driver at its defaults on
// the generated scenes, reduced and full pass (opacity 99 %, blend mode 1,
// one geometry shape), on 1, 2 and 8 bands, apart and in place.
#include <gtest/gtest.h>

#include "GeometryReference.h"

#include <limits>
#include <string>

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

namespace {

// The fast pass in sweeps over each row against the reference where the
// displacement sends some pixels off the picture, with strong and damaged
// luminance weights (a NaN weight must still give the reference's colours).
struct WaveCase {
    const char* name;
    int w, h;
    float fx, fy, ax, ay, zoom, lumr, lumg, lumb;
};
const WaveCase kWaveCases[] = {
    {"defaults", 97, 61, -1, -1, -1, -1, -1, 0.299f, 0.587f, 0.114f},
    {"strong", 120, 80, 1.0f, 0.8f, 1.0f, 1.0f, 0.0f, 0.299f, 0.587f, 0.114f},
    {"bright_weights", 64, 90, 0.6f, 0.3f, 0.9f, 0.7f, 0.2f, 3.0f, 2.0f, 1.0f},
    {"nan_weight", 50, 40, 0.5f, 0.5f, 1.0f, 1.0f, 0.0f, std::numeric_limits<float>::quiet_NaN(), 0.5f, 0.5f},
    {"one_row", 33, 1, 0.7f, 0.7f, 1.0f, 1.0f, 0.0f, 0.299f, 0.587f, 0.114f},
};

class WaveRows : public georef::GeometryTest, public ::testing::WithParamInterface<WaveCase> {};

TEST_P(WaveRows, MatchesTheReference)
{
    const WaveCase& c = GetParam();
    const georef::Driver* d = georef::find("MP_calcPixelWaveDistort");
    ASSERT_NE(d, nullptr);
    MP_Params p = georef::defaults("MP_calcPixelWaveDistort", c.w, c.h);
    const float rows[5] = {c.fx, c.fy, c.ax, c.ay, c.zoom};
    for (int r = 0; r < 5; ++r)
        if (rows[r] >= 0.0f)
            p.p[r][0] = rows[r];
    p.lumr = c.lumr, p.lumg = c.lumg, p.lumb = c.lumb;
    const georef::Image src = fixtures::texturedRGB(c.w, c.h, 5);
    const fxtest::RunResult r = fxtest::runEverywhere(d->driver, c.w, c.h, src, p);
    ASSERT_EQ(r.result, 0);
    EXPECT_TRUE(r.image == georef::expected("MP_calcPixelWaveDistort", src, c.w, c.h, p)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Geometry, WaveRows, ::testing::ValuesIn(kWaveCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
