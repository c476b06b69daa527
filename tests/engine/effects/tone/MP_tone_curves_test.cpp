// Gradation curve, tone levels and colour-channel gradation against plain
// references: every blend setting, the adaptive luminance, 1/2/8 bands, in
// place, and their allocation failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>

#include "EffectFixture.h"
#include "core/MP_dispatch.h"
#include "effects/tone/MP_tone_drivers.h"

namespace {

using fxtest::Image;
// Turns a 16-bit level into a curve position on 0..1, so (float)i * k is where table entry i sits
// on the x axis.
constexpr float k = fxtest::kUnit;

// Shared base of the suites here. They change engine-wide state (the allocation limit, the
// luminance mode), so the clean-up lives in one place.
class CurvesTest : public EngineTest {
protected:
    void TearDown() override
    {
        // Back to 16 GiB. CurveMemory leaves a limit of a few kilobytes behind, and a later test
        // in the same process would then fail its own allocations.
        MP_SetAllocationLimit(16ull << 30);
        MP_geometryFreeBuffers();
        EngineTest::TearDown();
    }
};

// A row holds six knots as x, y pairs. This one runs through (0.2, 0.35) and (0.4, 0.62), above
// the diagonal, so its gains brighten: 0.35 / 0.2 = 1.75 at the second knot.
const float kLift[12] = {0, 0, 0.2f, 0.35f, 0.4f, 0.62f, 0.6f, 0.8f, 0.8f, 0.93f, 1, 1};
// Starts at y = 0.05 instead of 0, which makes the gains just above black huge: about 0.05 * 65535
// = 3277 at level 1. That exercises the saturation as well as the darkening in the middle.
const float kDip[12] = {0, 0.05f, 0.2f, 0.1f, 0.4f, 0.3f, 0.6f, 0.55f, 0.8f, 0.85f, 1, 0.9f};

// The six-knot curve's values.
std::vector<float> curveOf(const float* kn)
{
    std::vector<float> g(65536);
    // The spline takes the six x values first and the six y values after them, so the interleaved
    // row is split here: even entries, then odd ones.
    MP_cubicSplineTable(0, 65536, g.data(), kn[0], kn[2], kn[4], kn[6], kn[8], kn[10], kn[1], kn[3], kn[5], kn[7],
                        kn[9], kn[11]);
    return g;
}

// The gain of each luminance level.
std::vector<float> gainOf(const float* kn)
{
    std::vector<float> g = curveOf(kn);
    // Level 0 has no quotient: kLift would give 0 / 0 and kDip 0.05 / 0. A gain of 0 keeps
    // infinities and NaN out of the products. Elsewhere the gain is output over input, so a
    // channel multiplied by it keeps its ratio to the others until it saturates.
    for (int i = 0; i < 65536; ++i)
        g[i] = i == 0 ? 0.0f : g[i] / ((float)i * k);
    return g;
}

// Luminance of c by the fixed weights or the colour map (values in c's unit).
float lum(const MP_Params& p, const Image* map, size_t i, MP_float3 c)
{
    // A null map selects the fixed weights. Otherwise the map holds three weights per pixel, and i
    // counts pixels, hence the i * 3. The result is in the unit of c, which the callers must
    // remember when they turn it into a table index.
    if (map) {
        const uint16_t* m = &(*map)[i * 3];
        // Very nearly 1 / 32767, so a map entry of 32767 weighs its channel with about 1.
        const float q = 3.0518509e-05f;
        return ((float)m[0] * q) * c.x + ((float)m[1] * q) * c.y + ((float)m[2] * q) * c.z;
    }
    return p.lumr * c.x + p.lumg * c.y + p.lumb * c.z;
}

// The comparison has to come before the cast. With v = 40000 and g = 1.75 the product is 70000,
// which a bare conversion to 16 bits would wrap to 4464 instead of holding at 65535. Below the
// limit the fraction is cut off, not rounded.
uint16_t gainRaw(float v, float g) { return v * g > 65535.0f ? (uint16_t)65535 : (uint16_t)(int)(v * g); }

// The gradation curve by the book: one gain per luminance level, the
// luminance by the fixed weights or the colour map.
Image gradationExpected(const Image& src, int w, int h, const MP_Params& p, const std::vector<float>& g,
                        bool adaptive)
{
    Image map;
    // The map is built from the untouched source, so the expected picture does not depend on the
    // order in which pixels are written.
    if (adaptive)
        map = fxtest::colourMap(src, w, h, 0.25f);
    const Image* m = adaptive ? &map : nullptr;
    // The 1 and 2 are the parameter rows that the tests fill for this driver: mode and opacity in
    // p.p[1], geometry from p.p[2]. The first function works on colours in 0..1, the second on raw
    // 16-bit levels.
    return fxtest::reference(
        src, w, h, p, 1, 2,
        [&](MP_float3 c, size_t i) {
            // The luminance is in 0..1 here and needs the factor 65535 to become an index. The raw
            // variant below has it in levels already and must not scale again.
            const float f = g[fxtest::low16(lum(p, m, i, c) * 65535.0f)];
            // Each channel saturates by itself: (0.8, 0.2, 0.1) with a gain of 1.75 becomes (1,
            // 0.35, 0.175), so a clipped colour shifts in hue.
            return MP_float3{std::min(1.0f, c.x * f), std::min(1.0f, c.y * f), std::min(1.0f, c.z * f)};
        },
        [&](const uint16_t* in, uint16_t* out, size_t i) {
            const MP_float3 c{(float)in[0], (float)in[1], (float)in[2]};
            const float f = g[fxtest::low16(lum(p, m, i, c))];
            out[0] = gainRaw(c.x, f);
            out[1] = gainRaw(c.y, f);
            out[2] = gainRaw(c.z, f);
        });
}

// The colour-channel gradation by the book: a gain per channel at the
// pixel's luminance level.
Image channelExpected(const Image& src, int w, int h, const MP_Params& p, const std::vector<float>& red,
                      const std::vector<float>& green, const std::vector<float>& blue)
{
    // Takes no adaptive flag: the index comes from the fixed weights even while the adaptive mode
    // is on. Blend and geometry sit two rows further down than for the single curve, because rows
    // 0 to 2 hold the three curves.
    return fxtest::reference(
        src, w, h, p, 3, 4,
        [&](MP_float3 c, size_t) {
            // One index serves all three tables. It is the pixel's luminance, not the channel's
            // own value, so two pixels with equal red can get different red gains.
            const uint32_t j = fxtest::low16(65535.0f * (p.lumr * c.x + p.lumg * c.y + p.lumb * c.z));
            return MP_float3{std::min(1.0f, c.x * red[j]), std::min(1.0f, c.y * green[j]),
                             std::min(1.0f, c.z * blue[j])};
        },
        [&](const uint16_t* in, uint16_t* out, size_t) {
            const MP_float3 c{(float)in[0], (float)in[1], (float)in[2]};
            const uint32_t j = fxtest::low16(p.lumr * c.x + p.lumg * c.y + p.lumb * c.z);
            out[0] = gainRaw(c.x, red[j]);
            out[1] = gainRaw(c.y, green[j]);
            out[2] = gainRaw(c.z, blue[j]);
        });
}

// The integer picks the curve, 0 for kLift and 1 for kDip, and is crossed with the blend settings.
class Gradation : public CurvesTest,
                  public ::testing::WithParamInterface<std::tuple<int, fxtest::BlendCase>> {};

TEST_P(Gradation, MatchesThePlainReference)
{
    const float* knots = std::get<0>(GetParam()) == 0 ? kLift : kDip;
    const fxtest::BlendCase& b = std::get<1>(GetParam());
    const int w = 41, h = 23;
    // Set for off as well as for on, so a case does not inherit the mode from the one that ran
    // before it.
    MP_UI_SetAdaptiveLumPerPixelMode(b.adaptive ? 1 : 0);
    MP_Params p = fixtures::neutralParams(w, h);
    std::copy(knots, knots + 12, p.p[0]);
    p.p[1][0] = b.mode;
    p.p[1][1] = b.opacity;
    if (b.geometry)
        fxtest::addGeometry(p, 2);
    Image src = fixtures::texturedRGB(w, h, 11);
    src[0] = src[1] = src[2] = 0;  // a black pixel stays black
    const fxtest::RunResult r = fxtest::runEverywhere(MP_calcPixelGradationLagrange, w, h, src, p);
    EXPECT_EQ(r.result, 0);

    // Compared bit for bit. The reference therefore has to keep its order of float operations and
    // its truncations; a rearranged formula that is equal on paper can differ in the last level.
    EXPECT_TRUE(r.image == gradationExpected(src, w, h, p, gainOf(knots), b.adaptive));
    // Checked apart from the reference, so a mistake shared by both would still show. The dip
    // curve starts at 0.05, and only the multiplication by a gain keeps black at 0. The levels are
    // unsigned, so a sum of 0 means three zeros.
    EXPECT_EQ(r.image[0] + r.image[1] + r.image[2], 0);
}

INSTANTIATE_TEST_SUITE_P(Tone, Gradation,
                         ::testing::Combine(::testing::Values(0, 1), ::testing::ValuesIn(fxtest::blendCases())),
                         [](const auto& i) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and they must be unique within the suite.
                             return std::string(std::get<0>(i.param) ? "dip_" : "lift_") + std::get<1>(i.param).name;
                         });

// Eight sliders give the inner heights of a ten-knot curve; the integer selects the default set or
// the moved one.
class ToneLevels : public CurvesTest,
                   public ::testing::WithParamInterface<std::tuple<int, fxtest::BlendCase>> {};

TEST_P(ToneLevels, MatchesThePlainReference)
{
    // Not quite the identity: each default lies less than 0.001 above its ninth, such as 0.112
    // against 0.1111. The expected picture is therefore calculated for this set too, not taken
    // from the source.
    static const float kDefaults[8] = {0.112f, 0.223f, 0.334f, 0.445f, 0.556f, 0.667f, 0.778f, 0.889f};
    // Covers a step down (0.3 then 0.25), two equal neighbours (0.6), and sliders at both ends of
    // the range.
    static const float kMoved[8] = {0.0f, 0.3f, 0.25f, 0.5f, 0.6f, 0.6f, 0.9f, 1.0f};
    const float* sliders = std::get<0>(GetParam()) == 0 ? kDefaults : kMoved;
    const fxtest::BlendCase& b = std::get<1>(GetParam());
    const int w = 31, h = 27;
    MP_UI_SetAdaptiveLumPerPixelMode(b.adaptive ? 1 : 0);
    MP_Params p = fixtures::neutralParams(w, h);
    // One slider per row, in column 0. That pushes the blend to row 8 and the geometry to row 9.
    for (int i = 0; i < 8; ++i)
        p.p[i][0] = sliders[i];
    p.p[8][0] = b.mode;
    p.p[8][1] = b.opacity;
    if (b.geometry)
        fxtest::addGeometry(p, 9);
    const Image src = fixtures::texturedRGB(w, h, 2);
    const fxtest::RunResult r = fxtest::runEverywhere(MP_calcPixelAdjustLuminance, w, h, src, p);
    EXPECT_EQ(r.result, 0);

    // Ten knots spaced by one ninth. The two ends are fixed at (0, 0) and (1, 1), and slider i
    // moves knot i + 1.
    float xs[10] = {0, 0.11111111f, 0.22222222f, 0.33333334f, 0.44444445f, 0.5555556f, 0.6666667f, 0.7777778f,
                    0.8888889f, 1};
    float ys[10] = {0};
    // On paper this is just sliders[i], but the subtraction and addition each round and may change
    // the last bit. The exact comparison at the end depends on such bits, so the expression should
    // not be shortened.
    for (int i = 0; i < 8; ++i)
        ys[i + 1] = kDefaults[i] + (sliders[i] - kDefaults[i]);
    ys[9] = 1.0f;
    std::vector<float> g(65536);
    MP_CubicNPtSplineTable(65535, g.data(), 10, xs, ys, 0.0f, 1.0f);
    for (int i = 0; i < 65536; ++i)
        g[i] = i == 0 ? 0.0f : g[i] / ((float)i * k);
    Image map;
    if (b.adaptive)
        map = fxtest::colourMap(src, w, h, 0.25f);
    const Image* m = b.adaptive ? &map : nullptr;
    const Image expected = fxtest::reference(
        src, w, h, p, 8, 9,
        [&](MP_float3 c, size_t i) {
            const float f = g[fxtest::low16(lum(p, m, i, c) * 65535.0f)];
            return MP_float3{std::min(1.0f, c.x * f), std::min(1.0f, c.y * f), std::min(1.0f, c.z * f)};
        },
        [&](const uint16_t* in, uint16_t* out, size_t i) {
            // Unlike the raw path of gradationExpected, this one converts to 0..1, applies the
            // gain and scales back. The extra rounding can land one level away, so the two are not
            // interchangeable.
            const MP_float3 c = fxtest::load(in);
            const float f = g[fxtest::low16(lum(p, m, i, c) * 65535.0f)];
            const float v[3] = {c.x * f, c.y * f, c.z * f};
            // A value of exactly 1 passes the test and still gives 65535; anything above is caught
            // before the cast could wrap.
            for (int j = 0; j < 3; ++j)
                out[j] = v[j] > 1.0f ? (uint16_t)65535 : (uint16_t)(int)(v[j] * 65535.0f);
        });
    EXPECT_TRUE(r.image == expected);
}

INSTANTIATE_TEST_SUITE_P(Tone, ToneLevels,
                         ::testing::Combine(::testing::Values(0, 1), ::testing::ValuesIn(fxtest::blendCases())),
                         [](const auto& i) {
                             return std::string(std::get<0>(i.param) ? "moved_" : "defaults_") +
                                    std::get<1>(i.param).name;
                         });

class ChannelGradation : public CurvesTest, public ::testing::WithParamInterface<fxtest::BlendCase> {};

TEST_P(ChannelGradation, MatchesThePlainReference)
{
    const fxtest::BlendCase& b = GetParam();
    const int w = 19, h = 33;
    MP_UI_SetAdaptiveLumPerPixelMode(b.adaptive ? 1 : 0);  // ignored: fixed weights only
    MP_Params p = fixtures::neutralParams(w, h);
    // Rows 0, 1 and 2 carry the red, green and blue curves. They all differ, so a driver that
    // swapped two channels would produce another picture.
    std::copy(kLift, kLift + 12, p.p[0]);
    std::copy(kDip, kDip + 12, p.p[1]);
    const float ident[12] = {0, 0, 0.2f, 0.2f, 0.4f, 0.4f, 0.6f, 0.6f, 0.8f, 0.8f, 1, 1};
    std::copy(ident, ident + 12, p.p[2]);
    p.p[3][0] = b.mode;
    p.p[3][1] = b.opacity;
    if (b.geometry)
        fxtest::addGeometry(p, 4);
    Image src = fixtures::texturedRGB(w, h, 4);
    src[0] = src[1] = 0;  // pure blue keeps red and green at 0
    src[2] = 50000;
    const fxtest::RunResult r = fxtest::runEverywhere(MP_calcPixelColorGradation, w, h, src, p);
    EXPECT_EQ(r.result, 0);
    EXPECT_TRUE(r.image == channelExpected(src, w, h, p, gainOf(kLift), gainOf(kDip), gainOf(ident)));
    // The pixel's luminance is lumb * 50000, so the red and green gains are taken far from level
    // 0. The zeros hold because a gain multiplies the channel; adding or assigning the curve value
    // would colour the pixel.
    EXPECT_EQ(r.image[0], 0);
    EXPECT_EQ(r.image[1], 0);
}

INSTANTIATE_TEST_SUITE_P(Tone, ChannelGradation, ::testing::ValuesIn(fxtest::blendCases()),
                         [](const auto& i) { return std::string(i.param.name); });

// Slider rows the engine fuzzer found: quarter steps on 0..1 with the rest of
// the row zero, or several knots at one place. The curves through them stay
// numbers, and the pictures equal the plain reference (no NaN reaches the
// 16-bit store).
struct DegenerateKnots {
    const char* name;
    // x, y pairs as in kLift. Values left out of an initialiser are 0, so the fuzzer row is (0.25,
    // 0), (0.5, 0.25) and then four knots at the origin, with x running backwards.
    float knots[12];
};

// Each row puts at least two inner knots at one x. The interval between them has width 0, which a
// plain slope formula would divide by.
const DegenerateKnots kDegenerate[] = {
    {"FuzzerRowRestZero", {0.25f, 0, 0.5f, 0.25f}},
    {"AllZero", {0}},
    {"AllAtOneHalf", {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}},
    {"TwoKnotsTogether", {0, 0, 0.25f, 0.2f, 0.25f, 0.6f, 0.75f, 0.8f, 1, 1, 1, 1}},
    {"ThreeKnotsAtOne", {0, 0, 0.25f, 0.3f, 1, 0.75f, 1, 1, 1, 0.5f, 1, 1}},
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside the type.
// Failures then show the row's name.
void PrintTo(const DegenerateKnots& c, std::ostream* os) { *os << c.name; }

class CurveDegenerateKnots : public CurvesTest,
                             public ::testing::WithParamInterface<std::tuple<DegenerateKnots, fxtest::BlendCase>> {};

TEST_P(CurveDegenerateKnots, GradationsMatchThePlainReference)
{
    const DegenerateKnots& c = std::get<0>(GetParam());
    const fxtest::BlendCase& b = std::get<1>(GetParam());
    // Two of the inner knots at one place, and still a curve of numbers.
    const float* x = c.knots;
    // Covers the six pairs of the four inner x values, so a row added without a shared position
    // fails here and does not pass as an ordinary curve.
    EXPECT_TRUE(x[2] == x[4] || x[4] == x[6] || x[6] == x[8] || x[2] == x[6] || x[2] == x[8] || x[4] == x[8]);
    const std::vector<float> curve = curveOf(c.knots);
    // NaN fails both comparisons, so this one condition checks for real numbers and for the 0..1
    // range.
    EXPECT_TRUE(std::all_of(curve.begin(), curve.end(), [](float v) { return v >= 0.0f && v <= 1.0f; }));

    const int w = 29, h = 17;
    MP_UI_SetAdaptiveLumPerPixelMode(b.adaptive ? 1 : 0);
    const Image src = fixtures::texturedRGB(w, h, 5);
    MP_Params p = fixtures::neutralParams(w, h);
    std::copy(c.knots, c.knots + 12, p.p[0]);
    p.p[1][0] = b.mode;
    p.p[1][1] = b.opacity;
    if (b.geometry)
        fxtest::addGeometry(p, 2);
    const fxtest::RunResult g = fxtest::runEverywhere(MP_calcPixelGradationLagrange, w, h, src, p);
    EXPECT_EQ(g.result, 0);
    EXPECT_TRUE(g.image == gradationExpected(src, w, h, p, gainOf(c.knots), b.adaptive));

    // The second driver gets the row as red and blue with an ordinary curve as green between them,
    // so one channel's odd table must not disturb its neighbour.
    MP_Params q = fixtures::neutralParams(w, h);
    std::copy(c.knots, c.knots + 12, q.p[0]);
    std::copy(kLift, kLift + 12, q.p[1]);
    std::copy(c.knots, c.knots + 12, q.p[2]);
    q.p[3][0] = b.mode;
    q.p[3][1] = b.opacity;
    if (b.geometry)
        fxtest::addGeometry(q, 4);
    const fxtest::RunResult ch = fxtest::runEverywhere(MP_calcPixelColorGradation, w, h, src, q);
    EXPECT_EQ(ch.result, 0);
    EXPECT_TRUE(ch.image == channelExpected(src, w, h, q, gainOf(c.knots), gainOf(kLift), gainOf(c.knots)));
}

INSTANTIATE_TEST_SUITE_P(Tone, CurveDegenerateKnots,
                         ::testing::Combine(::testing::ValuesIn(kDegenerate), ::testing::ValuesIn(fxtest::blendCases())),
                         [](const auto& i) {
                             return std::string(std::get<0>(i.param).name) + "_" + std::get<1>(i.param).name;
                         });

struct FailureCase {
    // Looked up by name in MP_UI_executeKernel. The suite's name generator cuts the first 12
    // characters, the length of "MP_calcPixel", so a new entry needs that prefix.
    const char* kernel;
    uint64_t limit;  // below the driver's working memory for a 40 x 30 picture
};

class CurveMemory : public CurvesTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(CurveMemory, FailureLeavesTheDestinationAndReportsMinusOne)
{
    const int w = 40, h = 30;
    MP_Params p = fixtures::neutralParams(w, h);
    std::copy(kLift, kLift + 12, p.p[0]);
    std::copy(kLift, kLift + 12, p.p[1]);
    std::copy(kLift, kLift + 12, p.p[2]);
    // Rows 0 to 2 keep their knots. Of the others, row 3 is the blend row of the channel gradation
    // and row 8 that of the tone levels, so both run at opacity 100.
    for (int i = 0; i < 10; ++i)
        p.p[i][1] = i < 3 ? p.p[i][1] : 100.0f;
    const Image src = fixtures::texturedRGB(w, h, 1);
    // Goes before the limit, so that memory kept from an earlier run cannot take the place of the
    // allocation meant to fail.
    MP_ClearBuffer();
    MP_SetAllocationLimit(GetParam().limit);
    // The fill of 77 is a marker: a driver that wrote part of its result before noticing the
    // failure would disturb it.
    Image dst(src.size(), 77);
    EXPECT_EQ(MP_UI_executeKernel(GetParam().kernel, w, h, const_cast<uint16_t*>(src.data()), dst.data(), 6, 6, &p, -1,
                                  0, 0),
              -1);
    EXPECT_TRUE(dst == Image(src.size(), 77));
}

// A 40 x 30 picture of three 16-bit channels takes 7200 bytes, just over 7000. A table of 65536
// floats takes 262144, over 200000, and three of them take 786432, over 700000.
INSTANTIATE_TEST_SUITE_P(Tone, CurveMemory,
                         ::testing::Values(FailureCase{"MP_calcPixelGradationLagrange", 7000},     // colour map
                                           FailureCase{"MP_calcPixelGradationLagrange", 200000},   // gain table
                                           FailureCase{"MP_calcPixelAdjustLuminance", 7000},
                                           FailureCase{"MP_calcPixelAdjustLuminance", 200000},
                                           FailureCase{"MP_calcPixelColorGradation", 700000}),
                         [](const auto& i) { return std::string(i.param.kernel).substr(12) + std::to_string(i.index); });

}  // namespace
