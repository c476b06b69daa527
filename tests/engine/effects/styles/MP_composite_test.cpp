// The composites that run for users against their steps composed by hand
// from the real drivers and the merge; white correction's median, its
// skipped steps and its progress.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "EffectFixture.h"
#include "KernelRecorder.h"
#include "core/MP_dispatch.h"
#include "effects/colour/MP_colour_drivers.h"
#include "effects/film/MP_film_drivers.h"
#include "effects/soft/MP_soft_drivers.h"
#include "effects/styles/MP_styles_drivers.h"
#include "effects/tone/MP_tone_drivers.h"
#include "effects/styles/MP_composite.h"

namespace {

using fxtest::Image;

// Undoes the settings a test may leave behind. Cancel request, adaptive mode and message handler
// are set through calls that take no handle, so a leftover value would reach the next test. The
// handler is cleared here too because a failed ASSERT_EQ leaves a test body before its own reset.
class CompositeTest : public EngineTest {
protected:
    void TearDown() override
    {
        MP_UI_SetIsCalculatingCancelRequest(0);
        MP_UI_SetAdaptiveLumPerPixelMode(0);
        C_SetMessageHandler(nullptr);
        MP_geometryFreeBuffers();
        EngineTest::TearDown();
    }
};

// Stores six curve points interleaved in columns 0 to 11: point i has its x in column 2i and its y
// in column 2i + 1, so y[2] lands in column 5. Later columns of the row keep what they held.
void spline(MP_Params& s, int row, const float x[6], const float y[6])
{
    for (int i = 0; i < 6; ++i) {
        s.p[row][2 * i] = x[i];
        s.p[row][2 * i + 1] = y[i];
    }
}
const float kX[6] = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
const float kMid[6] = {0.0f, 0.8f, 1.0f, 1.0f, 0.8f, 0.0f};
const float kFlat[6] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
// Makes a step write its full result without a shape: row c gets mode 0 and opacity 100, row g is
// zeroed. Only the first two columns of c change, so older values can remain behind them.
void combo(MP_Params& s, int c, int g)
{
    s.p[c][0] = 0.0f;
    s.p[c][1] = 100.0f;
    std::fill(s.p[g], s.p[g] + MP_MAX_PARAMETERSETS, 0.0f);
}

// Feeds a finished picture through the reference merge. Both callbacks ignore the pixel they are
// offered and return pixel i of pic, once loaded as floats and once as raw 16-bit channels (three
// channels of 2 bytes, hence 6). Mode, opacity and shape come from the caller's rows, and src is
// the picture before any step ran.
Image merged(const Image& src, int w, int h, const MP_Params& p, int blendRow, int geometryRow, const Image& pic)
{
    return fxtest::reference(
        src, w, h, p, blendRow, geometryRow, [&](MP_float3, size_t i) { return fxtest::load(&pic[i * 3]); },
        [&](const uint16_t*, uint16_t* out, size_t i) { std::memcpy(out, &pic[i * 3], 6); });
}

// ---- cross development --------------------------------------------------------------------------------

Image crossByHand(const Image& source, int w, int h, const MP_Params& p)
{
    // The drivers take a non-const source pointer, so they get a copy and the const original stays
    // available for the merge.
    Image src = source, pic(src.size());
    MP_Params s = p;
    const float r = 0.5f * (2.0f * p.p[0][0] - 1.0f), g = 0.5f * (2.0f * p.p[1][0] - 1.0f),
                b = 0.5f * (2.0f * p.p[2][0] - 1.0f);
    // The sliders are first centred to -0.5 to 0.5, then each channel loses a quarter of the sum
    // of the other two. Red at 1.0 with the others at 0.5 gives 0.5, -0.125, -0.125.
    const float l[3] = {r - 0.25f * (g + b), g - 0.25f * (b + r), b - 0.25f * (r + g)};
    for (int k = 0; k < 3; ++k) {
        // A positive balance lifts the dark points and lowers the bright ones. With l = 0.5 the
        // second point becomes 0.2 + 0.0975 = 0.2975 and the fifth 0.8 - 0.0975 = 0.7025; the ends
        // stay at 0 and 1.
        const float y[6] = {0.0f, 0.2f + 0.195f * l[k], 0.4f + 0.095f * l[k], 0.6f - 0.095f * l[k],
                            0.8f - 0.195f * l[k], 1.0f};
        spline(s, k, kX, y);
    }
    combo(s, 3, 4);
    EXPECT_EQ(MP_calcPixelColorGradation(w, h, src.data(), pic.data(), 6, 6, &s), 0);
    // Slider values must come from p: combo(s, 3, 4) has already overwritten rows 3 and 4 of s.
    // The block is reused from step to step, so columns not set here still hold the red curve.
    s.p[0][0] = p.p[3][0];
    s.p[1][0] = 0.0f;
    combo(s, 2, 3);
    EXPECT_EQ(MP_calcPixelDynamicLuminance(w, h, pic.data(), pic.data(), 6, 6, &s), 0);
    s.p[0][0] = p.p[4][0];
    s.p[1][0] = 0.1f;
    spline(s, 2, kX, kMid);
    combo(s, 3, 4);
    EXPECT_EQ(MP_calcPixelAddGrain(w, h, pic.data(), pic.data(), 6, 6, &s), 0);
    s.p[0][0] = 0.75f;
    s.p[1][0] = 0.05f;
    // One slider fills four rows, 2 to 5, of the border step.
    for (int k = 2; k <= 5; ++k)
        s.p[k][0] = p.p[5][0];
    spline(s, 6, kX, kFlat);
    combo(s, 7, 8);
    EXPECT_EQ(MP_calcPixelSoftBorderlight(w, h, pic.data(), pic.data(), 6, 6, &s), 0);
    // The merge blends against the untouched source, not against the picture of the step before,
    // and takes rows 6 and 7 from p because s has been rewritten.
    return merged(source, w, h, p, 6, 7, pic);
}

// ---- season ----------------------------------------------------------------------------------------------

Image seasonByHand(const Image& source, int w, int h, const MP_Params& p)
{
    Image src = source, pic(src.size());
    MP_Params s = p;
    float v[10];
    // Turns the one slider into ten values: 0 to 7 go to the palette step, 8 to the temperature
    // step and 9 to the light and shadow step.
    MP_seasonValues(p.p[0][0], v);
    // Hands the caller's shape row to every step, where the cross development clears it. It reads
    // from p because row 2 of s is overwritten by v[2] and later by a combo.
    auto geometry = [&](int row) { std::copy(p.p[2], p.p[2] + MP_MAX_PARAMETERSETS, s.p[row]); };
    for (int k = 0; k < 8; ++k)
        s.p[k][0] = v[k];
    s.p[8][0] = 0.0f;
    s.p[8][1] = 100.0f;
    geometry(9);
    EXPECT_EQ(MP_calcPixelColorPalette(w, h, src.data(), pic.data(), 6, 6, &s), 0);
    s.p[0][0] = v[8];
    spline(s, 1, kX, kFlat);
    s.p[2][0] = 0.0f;
    s.p[2][1] = 100.0f;
    geometry(3);
    EXPECT_EQ(MP_calcPixelColorTemperature(w, h, pic.data(), pic.data(), 6, 6, &s), 0);
    s.p[0][0] = 1.0f;
    s.p[1][0] = 0.0f;
    s.p[2][0] = v[9];
    s.p[3][0] = 0.5f;
    s.p[4][0] = 0.0f;
    s.p[4][1] = 100.0f;
    geometry(5);
    EXPECT_EQ(MP_calcPixelLightShadow(w, h, pic.data(), pic.data(), 6, 6, &s), 0);
    return merged(source, w, h, p, 1, 2, pic);
}

// ---- white correction ------------------------------------------------------------------------------------

Image whiteByHand(const Image& source, int w, int h, const MP_Params& p)
{
    Image src = source, pic = source;
    MP_Params s = p;
    // The median lies on a scale where 0 is mid grey and -1 is the dark end. It must be taken from
    // the source before any step, since it moves the sample points of all four curves.
    const float m = MP_whiteCorrectionMedian(src.data(), w, h, p);
    // Maps a slider from 0..1 to -1.1..1.1 with 0.5 as neutral; up chooses the sign. At 0.9 it
    // gives 0.88 with up and -0.88 without.
    auto v = [&](int k, bool up) { return 1.1f * (up ? 2.0f * p.p[k][0] - 1.0f : 1.0f - 2.0f * p.p[k][0]); };
    const float vW = v(0, true), vC = v(1, false), vM = v(2, false), vY = v(3, false), vB = v(4, true),
                uC = v(5, false), uM = v(6, false), uY = v(7, false);
    // The median shifts the inner sample points but keeps them in rising order. For xw, m = 0
    // gives 0.2, 0.5, 0.65, 0.8 and m = 1 gives 0.25, 0.62, 0.74, 0.84; xb moves the other way, to
    // 0.16, 0.26, 0.38, 0.75 at m = 1.
    const float xw[6] = {0.0f, 0.2f + 0.05f * m, 0.5f + 0.12f * m, 0.65f + 0.09f * m, 0.8f + 0.04f * m, 1.0f};
    const float xb[6] = {0.0f, 0.2f - 0.04f * m, 0.35f - 0.09f * m, 0.5f - 0.12f * m, 0.8f - 0.05f * m, 1.0f};
    bool ran = false;
    // The first step that runs reads the source and the later ones work in place on pic. Which
    // step comes first depends on the sliders, so a flag decides instead of a fixed position.
    auto call = [&](MP_KernelDriver d) {
        EXPECT_EQ(d(w, h, ran ? pic.data() : src.data(), pic.data(), 6, 6, &s), 0);
        ran = true;
    };
    // Zeroes every row, which also clears mode, opacity and shape. Each step therefore has to set
    // its opacity of 100 again before the driver is called.
    auto clear = [&] {
        for (auto& row : s.p)
            std::fill(row, row + MP_MAX_PARAMETERSETS, 0.0f);
    };
    // Builds one curve per channel in rows 0 to 2, with the combo in row 3. The y of each inner
    // point is its x plus the lift times the channel's scale, so a scale of 0 leaves that channel
    // on the diagonal.
    auto channels = [&](const float* x, const float* lift, float sr, float sg, float sb) {
        clear();
        const float sc[3] = {sr, sg, sb};
        for (int c = 0; c < 3; ++c) {
            const float y[6] = {0.0f, x[1] + lift[0] * sc[c], x[2] + lift[1] * sc[c], x[3] + lift[2] * sc[c],
                                x[4] + lift[3] * sc[c], 1.0f};
            spline(s, c, x, y);
        }
        s.p[3][1] = 100.0f;
        call(MP_calcPixelColorGradation);
    };
    // The same lift as one common curve in row 0, which puts the combo in row 1.
    auto level = [&](const float* x, const float* lift, float a) {
        clear();
        const float y[6] = {0.0f, x[1] + lift[0] * a, x[2] + lift[1] * a, x[3] + lift[2] * a, x[4] + lift[3] * a,
                            1.0f};
        spline(s, 0, x, y);
        s.p[1][1] = 100.0f;
        call(MP_calcPixelGradationLagrange);
    };
    // The white lifts grow towards the bright points, the black ones mirror them and are strongest
    // in the shadows.
    const float lw[4] = {0.02f, 0.05f, 0.1f, 0.15f}, lb[4] = {0.15f, 0.1f, 0.05f, 0.02f};
    auto big = [](float a) { return a > 0.001f || a < -0.001f; };
    // Each channel takes the mean of the two values that are not its own opposite. With vY = 0.44
    // alone, red and green get 0.22 and blue gets 0.
    if (big(vC) || big(vM) || big(vY))
        channels(xw, lw, (vM + vY) / 2.0f, (vC + vY) / 2.0f, (vC + vM) / 2.0f);
    if (big(vW))
        level(xw, lw, vW);
    if (big(uC) || big(uM) || big(uY))
        channels(xb, lb, (uM + uY) / 2.0f, (uC + uY) / 2.0f, (uC + uM) / 2.0f);
    if (big(vB))
        level(xb, lb, vB);
    return merged(source, w, h, p, 8, 9, ran ? pic : source);
}

// One composite with its hand-composed twin. The sliders go to column 0 of rows 0, 1 and so on,
// and the blend and geometry rows must match those the driver itself uses.
struct Running {
    const char* name;
    MP_KernelDriver driver;
    Image (*byHand)(const Image&, int, int, const MP_Params&);
    int blendRow, geometryRow;
    std::vector<float> sliders;
};
// gtest finds this by argument lookup; without it a failing case would be shown as a dump of
// bytes.
void PrintTo(const Running& r, std::ostream* os) { *os << r.name; }

const Running kRunning[] = {
    {"white_all_moved", MP_calcPixelBWcorrection, whiteByHand, 8, 9, {0.7f, 0.4f, 0.55f, 0.3f, 0.35f, 0.6f, 0.5f, 0.8f}},
    {"white_only_white", MP_calcPixelBWcorrection, whiteByHand, 8, 9, {0.8f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}},
    {"white_neutral", MP_calcPixelBWcorrection, whiteByHand, 8, 9, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}},
    {"season_default", MP_calcPixelYeartime, seasonByHand, 1, 2, {0.5f}},
    {"season_autumn", MP_calcPixelYeartime, seasonByHand, 1, 2, {0.8f}},
    {"cross_default", MP_calcPixelStyleCross, crossByHand, 6, 7, {0.5f, 0.5f, 0.5f, 0.55f, 0.2f, 0.3f}},
    {"cross_coloured", MP_calcPixelStyleCross, crossByHand, 6, 7, {0.9f, 0.3f, 0.6f, 0.7f, 0.4f, 0.8f}},
};

class RunningComposite : public CompositeTest,
                         public ::testing::WithParamInterface<std::tuple<Running, fxtest::BlendCase>> {};

TEST_P(RunningComposite, EqualsItsStepsAndMergeByHand)
{
    const Running& c = std::get<0>(GetParam());
    const fxtest::BlendCase& b = std::get<1>(GetParam());
    const int w = 34, h = 27;
    // The mode is set before both runs, so the driver and the hand-composed steps work under the
    // same setting.
    MP_UI_SetAdaptiveLumPerPixelMode(b.adaptive ? 1 : 0);
    MP_Params p = fixtures::neutralParams(w, h);
    for (size_t k = 0; k < c.sliders.size(); ++k)
        p.p[k][0] = c.sliders[k];
    p.p[c.blendRow][0] = b.mode;
    p.p[c.blendRow][1] = b.opacity;
    if (b.geometry)
        fxtest::addGeometry(p, c.geometryRow);
    Image src = fixtures::texturedRGB(w, h, 23);
    // Squeezes the texture into 9000 to 41767 (65535 / 2 + 9000), leaving room for the curves to
    // move pixels both ways.
    for (uint16_t& v : src)
        v = (uint16_t)(v / 2 + 9000);
    const fxtest::RunResult r = fxtest::runEverywhere(c.driver, w, h, src, p);
    EXPECT_EQ(r.result, 0);
    const Image expected = c.byHand(src, w, h, p);
    // Compares without tolerance, so rearranging a float expression in the hand versions can fail
    // the test through rounding alone.
    EXPECT_TRUE(r.image == expected);
    // With all sliders neutral no step runs, and a full, unmasked blend in mode 0 must return the
    // source exactly. Other blends of the neutral case make no further claim; every other
    // composite has to change the picture.
    if (std::string(c.name) == "white_neutral" && b.mode == 0.0f && b.opacity == 100.0f && !b.geometry)
        EXPECT_TRUE(r.image == src);
    else if (std::string(c.name) != "white_neutral")
        EXPECT_FALSE(r.image == src);
}

INSTANTIATE_TEST_SUITE_P(Styles, RunningComposite,
                         ::testing::Combine(::testing::ValuesIn(kRunning), ::testing::ValuesIn(fxtest::blendCases())),
                         [](const auto& i) {
                             return std::string(std::get<0>(i.param).name) + "_" + std::get<1>(i.param).name;
                         });

// ---- white correction in detail ----------------------------------------------------------------------------

std::vector<float> s_messages;
// Ignores the first argument and keeps the progress values in order. The handler carries no user
// pointer here, hence the list at namespace scope, which each test clears first.
void collect(int, float progress) { s_messages.push_back(progress); }

struct WhiteSteps {
    const char* name;
    std::vector<float> sliders;
    std::vector<std::string> steps;
};
void PrintTo(const WhiteSteps& c, std::ostream* os) { *os << c.name; }

class WhiteCorrectionSteps : public CompositeTest, public ::testing::WithParamInterface<WhiteSteps> {};

// Checks that a step runs only when one of its sliders moved, while the progress messages stay the
// same however many steps were skipped.
TEST_P(WhiteCorrectionSteps, RunOnlyWhenMovedAndReportFixedFractions)
{
    const WhiteSteps& c = GetParam();
    const int w = 16, h = 12;
    MP_Params p = fixtures::neutralParams(w, h);
    for (size_t k = 0; k < c.sliders.size(); ++k)
        p.p[k][0] = c.sliders[k];
    p.p[8][1] = 100.0f;
    fixtures::KernelRecorder rec({"MP_calcPixelColorGradation", "MP_calcPixelGradationLagrange"});
    Image src = fixtures::texturedRGB(w, h, 4), dst(src.size(), 3);
    s_messages.clear();
    C_SetMessageHandler(collect);
    ASSERT_EQ(MP_UI_executeKernel("MP_calcPixelBWcorrection", w, h, src.data(), dst.data(), 6, 6, &p, 2, 0.1f, 0.5f),
              0);
    C_SetMessageHandler(nullptr);
    EXPECT_EQ(rec.names(), c.steps);
    // When at least one step runs, the first must read the caller's source directly.
    if (!rec.calls().empty())
        EXPECT_EQ(rec.calls()[0].source, src.data());
    for (const fixtures::SKernelCall& call : rec.calls()) {
        EXPECT_FLOAT_EQ(call.start, 0.1f);  // every step over the whole share
        EXPECT_FLOAT_EQ(call.range, 0.5f);
    }
    // Five messages arrive even if nothing ran. In a share from 0.1 with length 0.5, the fraction
    // 0.3 is reported as 0.25 and 1.0 as 0.6.
    const std::vector<float> fractions = {0.3f, 0.5f, 0.8f, 0.9f, 1.0f};
    ASSERT_EQ(s_messages.size(), fractions.size());
    for (size_t i = 0; i < fractions.size(); ++i)
        EXPECT_FLOAT_EQ(s_messages[i], 0.1f + fractions[i] * 0.5f) << i;
    if (c.steps.empty())
        EXPECT_TRUE(dst == src);
}

// The threshold applies to the scaled value, not the slider: 0.5004 gives 1.1 * 0.0008 = 0.00088,
// below 0.001, so nothing runs. Yellow at 0.2 in the last slider gives 0.66 and runs just the
// second colour step.
INSTANTIATE_TEST_SUITE_P(
    Styles, WhiteCorrectionSteps,
    ::testing::Values(
        WhiteSteps{"all_neutral", {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, {}},
        WhiteSteps{"within_threshold", {0.5004f, 0.4996f, 0.5f, 0.5f, 0.5004f, 0.5f, 0.5f, 0.5f}, {}},
        WhiteSteps{"only_white", {0.7f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, {"MP_calcPixelGradationLagrange"}},
        WhiteSteps{"only_black_yellow", {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.2f}, {"MP_calcPixelColorGradation"}},
        WhiteSteps{"all_four",
                   {0.6f, 0.4f, 0.5f, 0.5f, 0.3f, 0.5f, 0.7f, 0.5f},
                   {"MP_calcPixelColorGradation", "MP_calcPixelGradationLagrange", "MP_calcPixelColorGradation",
                    "MP_calcPixelGradationLagrange"}}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(CompositeTest, WhiteCorrectionSamplePointsFollowTheMedian)
{
    const int w = 10, h = 7;
    MP_Params p = fixtures::neutralParams(w, h);
    p.lumr = 0.25f;
    p.lumg = 0.5f;
    p.lumb = 0.25f;
    // (8191 + 4095 + 4095) * 32775 >> 16 = 8192
    Image src = fixtures::uniformRGB(w, h, 32775, 32775, 32775), dst(src.size());
    // Bin 8192 of 16384 is the middle: (0.5 - 0.5) * 2 = 0. A picture without rows gives -1, the
    // dark end of the scale.
    EXPECT_EQ(MP_whiteCorrectionMedian(src.data(), w, h, p), 0.0f);
    EXPECT_EQ(MP_whiteCorrectionMedian(src.data(), w, 0, p), -1.0f);
    for (int k = 0; k < 8; ++k)
        p.p[k][0] = 0.5f;
    p.p[0][0] = 0.9f;
    p.p[8][1] = 100.0f;
    fixtures::KernelRecorder rec({"MP_calcPixelGradationLagrange"});
    ASSERT_EQ(MP_UI_executeKernel("MP_calcPixelBWcorrection", w, h, src.data(), dst.data(), 6, 6, &p, 0, 0, 1), 0);
    ASSERT_EQ(rec.calls().size(), 1u);
    const float* row = rec.calls()[0].params.p[0];
    const float x[4] = {0.2f, 0.5f, 0.65f, 0.8f};
    const float vW = 1.1f * (2.0f * 0.9f - 1.0f);
    const float lift[4] = {0.02f, 0.05f, 0.1f, 0.15f};
    for (int i = 0; i < 4; ++i) {
        // The row starts with the fixed point (0, 0), so inner point i sits in columns 2 + 2i and
        // 3 + 2i. With vW = 0.88 the last one is x = 0.8, y = 0.8 + 0.15 * 0.88 = 0.932.
        EXPECT_FLOAT_EQ(row[2 + 2 * i], x[i]);
        EXPECT_FLOAT_EQ(row[3 + 2 * i], x[i] + lift[i] * vW);
    }
    // Every other row of the step is zero but its combo.
    EXPECT_EQ(rec.calls()[0].params.p[1][1], 100.0f);
    for (int r = 2; r < MP_MAX_PARAMETER; ++r)
        for (int k = 0; k < MP_MAX_PARAMETERSETS; ++k)
            ASSERT_EQ(rec.calls()[0].params.p[r][k], 0.0f) << r << " " << k;
}

TEST_F(CompositeTest, WhiteCorrectionMedianBinStaysInTheHistogram)
{
    const int w = 6, h = 6;
    MP_Params p = fixtures::neutralParams(w, h);
    p.lumr = p.lumg = p.lumb = 1.0f;  // weights above one would reach past the last bin
    const Image white = fixtures::uniformRGB(w, h, 65535, 65535, 65535);
    // Three weights of one would give 49149 * 65535 >> 16 = 49148, far beyond bin 16383. The
    // expected value is that of the last bin, about 0.99988, and is exact in float because 1/16384
    // is a power of two.
    EXPECT_EQ(MP_whiteCorrectionMedian(white.data(), w, h, p), (16383.0f * (1.0f / 16384.0f) - 0.5f) * 2.0f);
}

TEST_F(CompositeTest, WhiteCorrectionReportsItsShareWhenItCannotStart)
{
    const int w = 16, h = 12;
    MP_Params p = fixtures::neutralParams(w, h);
    p.p[0][0] = 0.8f;
    Image src = fixtures::texturedRGB(w, h, 4), dst(src.size(), 9);
    s_messages.clear();
    C_SetMessageHandler(collect);
    // Too small for the working memory, so the driver fails before any step. It still reports the
    // end of its share once, 0.25 + 0.5 = 0.75, and leaves the destination at 9.
    MP_SetAllocationLimit(64);
    EXPECT_EQ(MP_UI_executeKernel("MP_calcPixelBWcorrection", w, h, src.data(), dst.data(), 6, 6, &p, 1, 0.25f, 0.5f),
              -1);
    // CompositeTest's own teardown does not restore the limit. The check above is an EXPECT, so
    // this line is reached even when it fails.
    MP_SetAllocationLimit(16ull << 30);
    ASSERT_EQ(s_messages.size(), 1u);
    EXPECT_FLOAT_EQ(s_messages[0], 0.75f);
    EXPECT_TRUE(dst == Image(src.size(), 9));
}

TEST_F(CompositeTest, WhiteCorrectionInPlaceEqualsApart)
{
    const int w = 21, h = 13;
    MP_Params p = fixtures::neutralParams(w, h);
    // Moves at least one slider of each of the four steps, so the in-place run goes through the
    // whole chain.
    const float s[8] = {0.65f, 0.45f, 0.5f, 0.6f, 0.4f, 0.5f, 0.55f, 0.5f};
    for (int k = 0; k < 8; ++k)
        p.p[k][0] = s[k];
    // At 70 percent the merge still needs the original source, which in the second call shares its
    // memory with the destination.
    p.p[8][1] = 70.0f;
    const Image src = fixtures::texturedRGB(w, h, 8);
    Image apart(src.size()), inPlace = src;
    // Each run gets its own block, so nothing the first call writes to its parameters can
    // influence the second.
    MP_Params a = p, b = p;
    ASSERT_EQ(MP_calcPixelBWcorrection(w, h, const_cast<uint16_t*>(src.data()), apart.data(), 6, 6, &a), 0);
    ASSERT_EQ(MP_calcPixelBWcorrection(w, h, inPlace.data(), inPlace.data(), 6, 6, &b), 0);
    EXPECT_TRUE(apart == inPlace);
    EXPECT_FALSE(apart == src);
}

TEST_F(CompositeTest, SeasonValuesAtTheEndsOfTheYear)
{
    float v[10];
    MP_seasonValues(0.0f, v);
    EXPECT_EQ(v[8], 0.28f);
    EXPECT_EQ(v[9], 0.1f);
    MP_seasonValues(1.0f, v);
    // The slider's end need not hit the end value exactly; the tolerance comes to 0.00028 +
    // 0.000001 = 0.000281.
    EXPECT_NEAR(v[0], 0.25f, 0.0004f * 0.7f + 1e-6f);
    MP_seasonValues(0.5f, v);
    EXPECT_NEAR(v[2], 0.62f, 0.0002f * 0.18f + 1e-6f);
    EXPECT_NEAR(v[8], 0.5f, 0.0002f * 0.1f + 1e-6f);
}

}  // namespace
