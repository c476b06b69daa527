/*
 * Checks the two optimiser passes of CPostProcessing: which kernels they launch, with which
 * strengths and share of the progress scale, and what they report to the dock's sliders. A fake
 * dock supplies buttons, offsets and a type, a KernelRecorder stands in for the kernels, and the
 * expected strengths are worked out again here from the engine's own MP_UI_CalcOptimize measures.
 * Pass 1 covers DeNoise under category 12; pass 2 covers the tonal value, clarity, colour and
 * sharpness under category 13. Both work in place on the fixture's picture, so a test that needs
 * the input measure takes it from a copy, from a picture the recorder leaves alone, or before the
 * pass runs. The dock, the mode flags and the cancel request are global state, which makes the
 * order of setup, recorder and pass matter.
 */
#include "postprocessing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "KernelRecorder.h"
#include "core/MP_calc.h"
#include "blocks/MP_calc_estimate.h"
#include "NoisyPictures.h"
#include "TonemapFixture.h"
#include "postprocessing_services.h"

namespace {

using fixtures::KernelRecorder;
using fixtures::SKernelCall;

// Handed to each KernelRecorder in these tests. A new optimiser step needs its kernel added here
// before a test can expect it in names().
const std::vector<std::string> kOptimizerKernels = {
    "MP_calcPixelDeNoiseLumHD",    "MP_calcPixelautomaticbwpoint", "MP_calcPixelDynamicLuminance",
    "MP_calcPixelBasicTools",      "MP_calcPixelLightShadow",      "MP_calcPixelLocalContrast",
    "MP_calcPixelSoftDetail",      "MP_calcPixelColorIntensity",   "MP_calcPixelHDLumSharpen"};

// Six x, y pairs of a mask curve. With y = 1 at each x from 0 to 1 the mask weakens no brightness.
const float kFlat[12] = {0, 1, 0.2f, 1, 0.4f, 1, 0.6f, 1, 0.8f, 1, 1, 1};
// The same x positions as kFlat, but y falls to 0.8 at 0.2 and 0.8 and to 0 at both ends, so black
// and white are left out and the middle gets the full effect.
const float kMidTone[12] = {0, 0, 0.2f, 0.8f, 0.4f, 1, 0.6f, 1, 0.8f, 0.8f, 1, 0};

// The dock's optimiser area as the passes see it; it records what the
// sliders were told to show.
struct FakeDock : IPostProcessingDockService {
    // Indexed by EOptimizerStep, like offsets. Everything starts off, so a test switches on just
    // the steps it wants to see.
    bool buttons[eOptimizerStepCount] = {};
    float offsets[eOptimizerStepCount] = {};
    int type = 0;
    // One entry per setter call in call order, never overwritten. Its size therefore counts the
    // reports, and a step reported twice would show up as an extra entry.
    std::vector<std::pair<int, float>> shown;

    bool Exists() const override { return true; }
    int OptimizerType() const override { return type; }
    bool OptimizerButton(EOptimizerStep step) const override { return buttons[step]; }
    float OptimizerOffset(EOptimizerStep step) const override { return offsets[step]; }
    void SetOptimizeDenoiseSliderValueF(float v) override { shown.emplace_back(eOptimizerDeNoise, v); }
    void SetOptimizeGammaSliderValueF(float v) override { shown.emplace_back(eOptimizerTonwert, v); }
    void SetOptimizeContrastSliderValueF(float v) override { shown.emplace_back(eOptimizerKlarheit, v); }
    void SetOptimizeColorSliderValueF(float v) override { shown.emplace_back(eOptimizerColor, v); }
    void SetOptimizeSharpenSliderValueF(float v) override { shown.emplace_back(eOptimizerScharf, v); }

    // Leaves offsets and type as they are, so the kernels then get the measured strengths without
    // a user correction.
    void AllOn()
    {
        for (bool& b : buttons) b = true;
    }
    // Returns the first report of the step, or -1, which no slider value from 0 to 1 can equal,
    // when there was none. A test that runs a pass several times has to clear shown first, or it
    // reads the value of an earlier run.
    float Shown(int step) const
    {
        for (const auto& s : shown)
            if (s.first == step) return s.second;
        return -1.0f;
    }
};

// Compares a whole mask row of six pairs; what and the indices only label a failure.
void ExpectRow(const MP_Params& p, int row, const float* values, const char* what)
{
    for (int i = 0; i < 12; ++i) EXPECT_FLOAT_EQ(p.p[row][i], values[i]) << what << " row " << row << " value " << i;
}
// Expects the layer row at mode 0 and opacity 100, and nothing behind it. The ASSERT leaves this
// helper at the first stray value instead of printing one failure per cell; the calling test
// carries on.
void ExpectLayer(const MP_Params& p, int row)
{
    EXPECT_EQ(p.p[row][0], 0.0f);
    EXPECT_EQ(p.p[row][1], 100.0f);
    // The shapes row after the layer and every row after it stay 0.
    for (int r = row + 1; r < MP_MAX_PARAMETER; ++r)
        for (int i = 0; i < MP_MAX_PARAMETERSETS; ++i) ASSERT_EQ(p.p[r][i], 0.0f) << "row " << r;
}

float Clamp01(float x) { return MP_clamp(x, 0.0f, 1.0f); }

// Registers the fake dock and provides a small picture of 48 x 40 pixels with three 16-bit
// channels. The pass helpers default to a reference of twice that size, which gives a scaling
// factor of 48 / 96 = 0.5 unless a test asks for another one.
class OptimizerTest : public EngineTest {
protected:
    static constexpr int kW = 48, kH = 40;
    void SetUp() override
    {
        EngineTest::SetUp();
        MP_UI_SetShowExexcuteKernelOutput(0);
        // SetDock hands back the dock registered before. It is kept and put back in TearDown,
        // because m_dock dies with the fixture and the global service would otherwise point at a
        // destroyed object.
        m_previous = PostProcessingServices::SetDock(&m_dock);
        m_picture = fixtures::hdrResultRGB(kW, kH, 11);
    }
    void TearDown() override
    {
        PostProcessingServices::SetDock(m_previous);
        EngineTest::TearDown();
    }
    // Passes the picture by pointer, so the kernels change m_picture itself. Tests that compare or
    // measure the input copy it first.
    int Pass1(bool quiet = false, unsigned refW = 2 * kW, unsigned refH = 2 * kH)
    {
        return m_preset.ProcessOptimizerPass1(refW, refH, quiet, m_picture.data(), QSize(kW, kH));
    }
    int Pass2(bool quiet = false, unsigned refW = 2 * kW, unsigned refH = 2 * kH)
    {
        return m_preset.ProcessOptimizerPass2(refW, refH, quiet, m_picture.data(), QSize(kW, kH));
    }
    FakeDock m_dock;
    IPostProcessingDockService* m_previous = nullptr;
    CPostProcessing m_preset;
    std::vector<uint16_t> m_picture;
};

// With no step chosen a pass is a success that does nothing: result 0, no kernel, no slider report
// and an untouched picture.
TEST_F(OptimizerTest, AllButtonsOffChangeNothing)
{
    KernelRecorder rec(kOptimizerKernels);
    const std::vector<uint16_t> before = m_picture;
    EXPECT_EQ(Pass1(), 0);
    EXPECT_EQ(Pass2(), 0);
    EXPECT_TRUE(rec.calls().empty());
    EXPECT_TRUE(m_dock.shown.empty());
    EXPECT_EQ(m_picture, before);
}

TEST_F(OptimizerTest, DeNoiseRunsTwiceAtAThirdAndHalfTheSize)
{
    m_dock.buttons[eOptimizerDeNoise] = true;
    m_dock.offsets[eOptimizerDeNoise] = 0.05f;
    // A flat picture with noise gives the measure something to find; the ASSERT_GT on v below
    // makes sure it did, since at 0 the formula would hardly be tested.
    m_picture = fixtures::noisyFlatRGB(kW, kH, 20000, 900.0f);
    const std::vector<uint16_t> before = m_picture;
    KernelRecorder rec(kOptimizerKernels);
    ASSERT_EQ(Pass1(), 0);
    ASSERT_EQ(rec.names(), (std::vector<std::string>{"MP_calcPixelDeNoiseLumHD", "MP_calcPixelDeNoiseLumHD"}));
    EXPECT_NE(m_picture, before);

    const float s = 0.5f;  // the buffer is half the reference size
    // The measure is taken from the copy because the pass has already changed m_picture. A measure
    // of 0.5 gives sqrt(0.5) * sqrt(0.5) = 0.5 and 0.5 to the power 1.8, about 0.287.
    const float v = std::pow(Clamp01(std::sqrt(s) * std::sqrt(MP_UI_CalcOptimizeDeNoiseValue(kW, kH, before.data(), 2))),
                             1.8f);
    ASSERT_GT(v, 0.0f);
    ASSERT_EQ(m_dock.shown.size(), 1u);
    EXPECT_FLOAT_EQ(m_dock.Shown(eOptimizerDeNoise), v);
    // The slider shows the measured v, while the kernel gets v plus the user's offset, clamped to
    // 0..1. A report of the corrected value would add the offset twice as far as the user can see.
    const float strength = Clamp01(v + 0.05f);
    const SKernelCall& first = rec.calls()[0];
    const SKernelCall& second = rec.calls()[1];
    EXPECT_FLOAT_EQ(first.params.p[0][0], strength);
    EXPECT_FLOAT_EQ(first.params.p[1][0], 0.112f);
    EXPECT_FLOAT_EQ(second.params.p[0][0], strength * 0.3333f);
    EXPECT_FLOAT_EQ(second.params.p[1][0], 0.056f);
    // Both runs report the whole range of category 12, work in place, and see 6 bytes per pixel
    // for three 16-bit channels.
    for (const SKernelCall& c : rec.calls()) {
        EXPECT_EQ(c.category, 12);
        EXPECT_EQ(c.start, 0.0f);
        EXPECT_EQ(c.range, 1.0f);
        EXPECT_EQ(c.source, m_picture.data());
        EXPECT_EQ(c.destination, m_picture.data());
        EXPECT_EQ(c.bpsrc, 6u);
        EXPECT_EQ(c.bpdst, 6u);
        EXPECT_FLOAT_EQ(c.params.previewscalingfactor, s);
        ExpectRow(c.params, 2, kFlat, "mask");
        ExpectLayer(c.params, 3);
    }
}

// One reason for leaving DeNoise out. Three cases keep the button on and set a single blocker, the
// fourth has no blocker but the button off, so a failure points at one condition.
struct SSkipCase {
    const char* what;
    bool quiet;
    int anim, previews;
    bool button;
};

// Without this overload googletest would print the raw bytes of the struct, including a pointer
// that differs between runs.
void PrintTo(const SSkipCase& c, std::ostream* os) { *os << c.what; }

class DeNoiseSkipped : public OptimizerTest, public ::testing::WithParamInterface<SSkipCase> {};

TEST_P(DeNoiseSkipped, DoesNothing)
{
    const SSkipCase c = GetParam();
    m_dock.buttons[eOptimizerDeNoise] = c.button;
    MP_UI_SetAnimMode(c.anim);
    MP_UI_SetShowPreviewGenerationMode(c.previews);
    KernelRecorder rec(kOptimizerKernels);
    const std::vector<uint16_t> before = m_picture;
    // Skipping counts as success, so the caller can go on to pass 2.
    EXPECT_EQ(Pass1(c.quiet), 0);
    EXPECT_TRUE(rec.calls().empty());
    EXPECT_TRUE(m_dock.shown.empty());
    EXPECT_EQ(m_picture, before);
}

// The case label becomes part of the test name, so it has to be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, DeNoiseSkipped,
                         ::testing::Values(SSkipCase{"quiet", true, 0, 0, true},
                                           SSkipCase{"animating", false, 1, 0, true},
                                           SSkipCase{"previews", false, 0, 1, true},
                                           SSkipCase{"button_off", false, 0, 0, false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(OptimizerTest, BatchModeRunsKernelsButLeavesTheSliders)
{
    m_dock.AllOn();
    MP_UI_SetIsBatchMode(1);
    KernelRecorder rec(kOptimizerKernels);
    const std::vector<uint16_t> before = m_picture;
    ASSERT_EQ(Pass1(), 0);
    ASSERT_EQ(Pass2(), 0);
    EXPECT_TRUE(m_dock.shown.empty());
    // Two DeNoise runs and five of pass 2 make seven for type 0. The bound of six leaves room for
    // a tonal step that lands on its neutral values and is skipped.
    EXPECT_GE(rec.calls().size(), 6u);
    EXPECT_NE(m_picture, before);
}

// A lone step fills the whole scale, because its weight is divided by the sum of the active
// weights, here itself.
TEST_F(OptimizerTest, OnlySharpnessReportsTheWholeRange)
{
    m_dock.buttons[eOptimizerScharf] = true;
    m_dock.offsets[eOptimizerScharf] = -0.1f;
    const std::vector<uint16_t> before = m_picture;
    KernelRecorder rec(kOptimizerKernels);
    ASSERT_EQ(Pass2(), 0);
    ASSERT_EQ(rec.names(), std::vector<std::string>{"MP_calcPixelHDLumSharpen"});
    const SKernelCall& c = rec.calls()[0];
    EXPECT_EQ(c.category, 13);
    EXPECT_EQ(c.start, 0.0f);
    EXPECT_FLOAT_EQ(c.range, 1.0f);
    // A measure of 0 gives full strength and 0.04 or more gives none; 0.01 gives 0.01 / -0.04 + 1
    // = 0.75. With the offset of -0.1 the kernel then gets 0.65 while the slider shows 0.75.
    const float h = Clamp01(MP_UI_CalcOptimizeSharpenValue(kW, kH, 3, before.data()) / -0.04f + 1.0f);
    EXPECT_FLOAT_EQ(m_dock.Shown(eOptimizerScharf), h);
    EXPECT_FLOAT_EQ(c.params.p[0][0], Clamp01(h - 0.1f));
    EXPECT_FLOAT_EQ(c.params.p[1][0], 0.112f);
    ExpectRow(c.params, 2, kFlat, "mask");
    ExpectLayer(c.params, 3);
}

TEST_F(OptimizerTest, StepsShareCategoryThirteenInOrder)
{
    m_dock.AllOn();
    KernelRecorder rec(kOptimizerKernels);
    ASSERT_EQ(Pass2(), 0);
    const std::vector<std::string> names = rec.names();
    ASSERT_EQ(names.size(), 5u);
    EXPECT_EQ(names[0], "MP_calcPixelautomaticbwpoint");
    // The picture's brightness decides between the two tonal kernels, so both are accepted here;
    // TonalValueChoosesItsKernelByBrightness pins the choice down.
    EXPECT_TRUE(names[1] == "MP_calcPixelBasicTools" || names[1] == "MP_calcPixelDynamicLuminance") << names[1];
    EXPECT_EQ(names[2], "MP_calcPixelLocalContrast");
    EXPECT_EQ(names[3], "MP_calcPixelColorIntensity");
    EXPECT_EQ(names[4], "MP_calcPixelHDLumSharpen");
    const auto& c = rec.calls();
    // The black and white point runs without a category and takes no share of the scale, so the
    // tonal kernel after it still starts at 0.
    EXPECT_EQ(c[0].category, -1);
    EXPECT_EQ(c[0].start, 0.0f);
    EXPECT_EQ(c[0].range, 0.0f);
    // The step weights for tonal value, clarity, colour and sharpness. Each start is the sum of
    // the weights before it, so clarity covers 0.1 to 0.3 and sharpness 0.4 to 1.
    const float W = 0.1f + 0.2f + 0.1f + 0.6f;
    const float starts[] = {0.0f, 0.1f, 0.3f, 0.4f};
    const float ranges[] = {0.1f, 0.2f, 0.1f, 0.6f};
    for (int i = 1; i < 5; ++i) {
        EXPECT_EQ(c[(size_t)i].category, 13) << names[(size_t)i];
        EXPECT_NEAR(c[(size_t)i].start, starts[i - 1] / W, 1e-6f) << names[(size_t)i];
        EXPECT_NEAR(c[(size_t)i].range, ranges[i - 1] / W, 1e-6f) << names[(size_t)i];
    }
    EXPECT_NEAR(c[4].start + c[4].range, 1.0f, 1e-6f);
    // Every shown strength is a slider value.
    ASSERT_EQ(m_dock.shown.size(), 4u);
    for (const auto& s : m_dock.shown) EXPECT_TRUE(s.second >= 0.0f && s.second <= 1.0f) << s.first;
}

// Without the tonal step clarity moves to the start. The weights 0.2 and 0.1 are divided by 0.3,
// so clarity covers 0 to 0.667 and colour the rest.
TEST_F(OptimizerTest, LeftOutStepsShiftTheFollowingStarts)
{
    m_dock.buttons[eOptimizerKlarheit] = true;
    m_dock.buttons[eOptimizerColor] = true;
    KernelRecorder rec(kOptimizerKernels);
    ASSERT_EQ(Pass2(), 0);
    ASSERT_EQ(rec.names(), (std::vector<std::string>{"MP_calcPixelLocalContrast", "MP_calcPixelColorIntensity"}));
    const float W = 0.2f + 0.1f;
    EXPECT_EQ(rec.calls()[0].start, 0.0f);
    EXPECT_FLOAT_EQ(rec.calls()[0].range, 0.2f / W);
    EXPECT_FLOAT_EQ(rec.calls()[1].start, 0.2f / W);
    EXPECT_FLOAT_EQ(rec.calls()[1].range, 0.1f / W);
}

// The tonal-value step on a black picture: the measure gives g = 1, so the
// offset alone sets G and b = 0.4 G + 0.3.
TEST_F(OptimizerTest, TonalValueChoosesItsKernelByBrightness)
{
    m_picture = fixtures::uniformRGB(kW, kH, 0, 0, 0);
    // Secures the premise of the three blocks: a measure of 0 turns into g = 1. If the measure of
    // black ever changes, the test stops here rather than in the arithmetic below.
    ASSERT_EQ(MP_UI_CalcOptimizeGammaValue(kW, kH, m_picture.data()), 0.0f);
    m_dock.buttons[eOptimizerTonwert] = true;
    {
        // G = 0.55, b = 0.52: brightness through the mid-tone mask.
        m_dock.offsets[eOptimizerTonwert] = -0.45f;
        // The second argument false keeps the recorder from changing the picture. It has to stay
        // black, since all three blocks run on the same buffer without filling it again.
        KernelRecorder rec(kOptimizerKernels, false);
        ASSERT_EQ(Pass2(), 0);
        ASSERT_EQ(rec.names(), (std::vector<std::string>{"MP_calcPixelautomaticbwpoint", "MP_calcPixelBasicTools"}));
        const MP_Params& p = rec.calls()[1].params;
        EXPECT_EQ(p.p[0][0], 0.5f);
        EXPECT_EQ(p.p[1][0], 0.5f);
        EXPECT_FLOAT_EQ(p.p[2][0], 0.4f * (1.0f - 0.45f) + 0.3f);
        ExpectRow(p, 3, kMidTone, "mid-tone mask");
        ExpectLayer(p, 4);
        // The slider keeps the measured 1.0 although the offset has brought the strength down to
        // 0.55.
        EXPECT_EQ(m_dock.Shown(eOptimizerTonwert), 1.0f);
        EXPECT_EQ(rec.calls()[1].category, 13);
    }
    {
        // G = 0.5, b = 0.5 exactly: the brightness branch with every value at
        // its neutral 0.5, which the launcher skips as a no-op.
        m_dock.offsets[eOptimizerTonwert] = -0.5f;
        KernelRecorder rec(kOptimizerKernels, false);
        ASSERT_EQ(Pass2(), 0);
        EXPECT_EQ(rec.names(), std::vector<std::string>{"MP_calcPixelautomaticbwpoint"});
    }
    {
        // G = 0.475, b = 0.49: the dynamic brightness at 0.48.
        m_dock.offsets[eOptimizerTonwert] = -0.525f;
        KernelRecorder rec(kOptimizerKernels, false);
        ASSERT_EQ(Pass2(), 0);
        ASSERT_EQ(rec.names(),
                  (std::vector<std::string>{"MP_calcPixelautomaticbwpoint", "MP_calcPixelDynamicLuminance"}));
        const MP_Params& p = rec.calls()[1].params;
        // Below 0.5 the distance from the middle is doubled: 0.5 + 2 * (0.49 - 0.5) = 0.48.
        EXPECT_NEAR(p.p[0][0], 0.48f, 1e-6f);
        EXPECT_EQ(p.p[1][0], 0.0f);
        ExpectLayer(p, 2);
    }
}

// The brightness has to be measured after the black and white point has run, not on the picture
// that came in. The recorder changes the picture in that run, so a measure taken too early would
// give another slider value.
TEST_F(OptimizerTest, TonalValueMeasuresTheStretchedPicture)
{
    m_dock.buttons[eOptimizerTonwert] = true;
    std::vector<uint16_t> stretched;
    KernelRecorder rec(kOptimizerKernels);
    rec.onRun = [&](const SKernelCall& c) {
        if (c.name == "MP_calcPixelautomaticbwpoint") stretched = m_picture;
    };
    float lo = 0, hi = 0;
    // Read before the pass, while the picture is still the input; the black and white point must
    // get exactly these limits.
    MP_UI_GetMinMaxLuminance(m_picture.data(), &lo, &hi, (float)kW, (float)kH);
    ASSERT_EQ(Pass2(), 0);
    ASSERT_GE(rec.calls().size(), 2u);
    EXPECT_EQ(rec.calls()[0].params.lummin, lo);
    EXPECT_EQ(rec.calls()[0].params.lummax, hi);
    const float g = Clamp01(1.0f - MP_UI_CalcOptimizeGammaValue(kW, kH, stretched.data()));
    EXPECT_FLOAT_EQ(m_dock.Shown(eOptimizerTonwert), g);
}

// A type selects which kernels run for the tonal and clarity steps and how the measured strengths
// are bent.
struct STypeCase {
    int type;
    std::vector<std::string> tonal;   // after the black and white point
    std::vector<std::string> clarity;
};

void PrintTo(const STypeCase& c, std::ostream* os) { *os << "type " << c.type; }

class OptimizerTypes : public OptimizerTest, public ::testing::WithParamInterface<STypeCase> {};

TEST_P(OptimizerTypes, RunTheirKernelsWithTheirStrengths)
{
    const STypeCase tc = GetParam();
    m_dock.type = tc.type;
    m_dock.buttons[eOptimizerTonwert] = true;
    m_dock.buttons[eOptimizerKlarheit] = true;
    m_dock.buttons[eOptimizerColor] = true;
    m_dock.offsets[eOptimizerTonwert] = 1.0f;  // G = 1: b = 0.7, the bright branch for every type but 7
    m_dock.offsets[eOptimizerKlarheit] = 0.1f;
    m_dock.offsets[eOptimizerColor] = -0.05f;
    // Drivers that leave the picture alone, so every measure sees the
    // original picture and the expected strengths follow from it.
    KernelRecorder rec(kOptimizerKernels, false);
    // A reference four times as wide and high makes the picture a sixteenth of it, which separates
    // the reference's megapixels from the picture's own in the clarity formula below.
    ASSERT_EQ(Pass2(false, 4 * kW, 4 * kH), 0);

    std::vector<std::string> expected = {"MP_calcPixelautomaticbwpoint"};
    expected.insert(expected.end(), tc.tonal.begin(), tc.tonal.end());
    expected.insert(expected.end(), tc.clarity.begin(), tc.clarity.end());
    expected.push_back("MP_calcPixelColorIntensity");
    ASSERT_EQ(rec.names(), expected);
    const auto& calls = rec.calls();
    const int t = tc.type;

    // The offset of 1 pushes any measure to G = 1, so b starts at 0.7 for every type and just the
    // type's power makes the difference.
    const float G = Clamp01(Clamp01(1.0f - MP_UI_CalcOptimizeGammaValue(kW, kH, m_picture.data())) + 1.0f);
    ASSERT_EQ(G, 1.0f);
    float b = 0.4f * G + 0.3f;
    const float tonalPower[8] = {1.0f, 1.2f, 0.75f, 1.0f, 1.0f, 0.9f, 0.4f, 2.0f};
    // Type 7 squares 0.7 to 0.49 and so falls into the dark branch. Type 1 gives about 0.652 and
    // type 6 about 0.867, both on the bright side.
    if (t == 7)
        b = b * b;
    else if (tonalPower[t] != 1.0f)
        b = std::pow(b, tonalPower[t]);
    const MP_Params& tonal = calls[1].params;
    // The two kernels keep the value in different rows: the dynamic brightness in row 0, the basic
    // tools in row 2.
    if (b < 0.5f)
        EXPECT_FLOAT_EQ(tonal.p[0][0], 0.5f + 2.0f * (b - 0.5f));
    else
        EXPECT_FLOAT_EQ(tonal.p[2][0], b);
    size_t next = 2;
    if (tc.tonal.size() == 2) {
        const MP_Params& ls = calls[2].params;
        // Indexed by type; the plain zeros belong to types without this kernel and are never read.
        // With G = 1 type 2 gets light 0.1 and shadow 0.4, type 7 light 0.5 and shadow 0.1.
        const float light[8] = {0, 0, 0.5f - 0.4f * G, 0, 0.5f + 0.1f * G, 0, 0.5f + 0.25f * G, 0.5f};
        const float shadow[8] = {0, 0, 0.5f - 0.1f * G, 0, 0.5f - 0.1f * G, 0, 0.5f, 0.5f - 0.4f * G};
        EXPECT_EQ(ls.p[0][0], 1.0f);
        EXPECT_EQ(ls.p[1][0], 0.0f);
        EXPECT_FLOAT_EQ(ls.p[2][0], light[t]);
        EXPECT_FLOAT_EQ(ls.p[3][0], shadow[t]);
        ExpectLayer(ls, 4);
        // Light and shadow belong to the tonal step, so the second kernel repeats the first one's
        // range instead of taking a share of its own.
        EXPECT_EQ(calls[2].start, calls[1].start);
        EXPECT_EQ(calls[2].range, calls[1].range);
        next = 3;
    }

    // Clarity: the picture is a sixteenth of its reference, so M is the
    // reference's megapixels over 18.
    const float k = 1.0f - std::sqrt(Clamp01(10.0f * MP_UI_CalcOptimizeContrastValue(kW, kH, m_picture.data())));
    // A contrast measure of 0.025 gives k = 1 - sqrt(0.25) = 0.5, then 0.5 to the power 1.5, about
    // 0.354, and 0.454 with the offset. The more contrast the picture has, the less is added.
    const float C = Clamp01(Clamp01(std::pow(k, 1.5f)) + 0.1f);
    // 768 would be wrong here for a single side: 192 * 160 pixels are 0.03072 megapixels, so M is
    // about 0.0017. From 18 megapixels on it stays at 1.
    const float M = (float)std::min((double)(4 * kW) * (4 * kH) / 1e6 / 18.0, 1.0);
    // Indexed by type, then by clarity kernel: s is expected in row 0 and a in row 1. Types 2 and
    // 4 run two kernels; the empty second entry of the others is not read.
    struct {
        float s, a;
    } runs[8][2] = {
        {{0.8f * M + 0.2f, std::pow(C, 1.4f)}, {}},
        {{0.5f, std::pow(C, 0.333f)}, {}},
        {{0.6f * M + 0.15f, C}, {0.5f, 0.25f * std::pow(C, 0.333f) + 0.5f}},
        {{0.1f * M + 0.1f, 0.25f * C}, {}},
        {{0.8f * M + 0.2f, std::pow(C, 1.4f)}, {0.5f, std::pow(C, 0.333f)}},
        {{0.6f * M + 0.2f, 0.4f * std::pow(C, 1.5f)}, {}},
        {{0.2f * M + 0.1f, 0.4f * std::pow(C, 1.5f)}, {}},
        {{0.8f * M + 0.2f, 0.4f * std::pow(C, 1.5f)}, {}},
    };
    for (size_t i = 0; i < tc.clarity.size(); ++i) {
        const SKernelCall& c = calls[next + i];
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(c.params.p[0][0], runs[t][i].s);
        EXPECT_FLOAT_EQ(c.params.p[1][0], runs[t][i].a);
        ExpectRow(c.params, 2, kMidTone, "mid-tone mask");
        ExpectLayer(c.params, 3);
        EXPECT_EQ(c.category, 13);
        // Tonal value, clarity and colour weigh 0.1, 0.2 and 0.1, so clarity covers 0.25 to 0.75.
        // Where two clarity kernels run, both report this same range.
        EXPECT_FLOAT_EQ(c.start, 0.1f / 0.4f);
        EXPECT_FLOAT_EQ(c.range, 0.2f / 0.4f);
    }

    // The clamp keeps l between about 0.004 and 0.8, so neither a grey nor a very colourful
    // picture reaches an end of the slider.
    const float l = 1.0f - std::pow(MP_clamp(MP_UI_CalcOptimizeColorValue(kW, kH, m_picture.data()), 0.01f, 0.99f), 0.35f);
    EXPECT_FLOAT_EQ(m_dock.Shown(eOptimizerColor), l);
    // The strength is first squeezed into 0.2 to 0.8, then bent by type. With cb = 0.5 type 5
    // gives 0.25 and type 6 0.5 * 0.177, about 0.088.
    float cb = 0.2f + 0.6f * Clamp01(l - 0.05f);
    const float colorPower[8] = {1.0f, 0.9f, 1.1f, 1.2f, 0.9f, 2.0f, 2.5f, 1.5f};
    if (t == 5)
        cb = cb * cb;
    else if (t == 6)
        cb = 0.5f * std::pow(cb, 2.5f);
    else if (colorPower[t] != 1.0f)
        cb = std::pow(cb, colorPower[t]);
    const SKernelCall& color = calls.back();
    EXPECT_FLOAT_EQ(color.params.p[0][0], cb);
    ExpectRow(color.params, 1, kFlat, "mask");
    ExpectLayer(color.params, 2);
    EXPECT_FLOAT_EQ(color.start, 0.3f / 0.4f);
    EXPECT_FLOAT_EQ(color.range, 0.1f / 0.4f);
}

const std::string kLocal = "MP_calcPixelLocalContrast";
const std::string kSoft = "MP_calcPixelSoftDetail";
const std::string kBasic = "MP_calcPixelBasicTools";
const std::string kLight = "MP_calcPixelLightShadow";
const std::string kDynamic = "MP_calcPixelDynamicLuminance";

// Type 7 is the one row with the dynamic brightness, because its squared 0.7 ends below 0.5. The
// rows have to agree with the power, light, shadow and clarity tables in the test body.
INSTANTIATE_TEST_SUITE_P(Types, OptimizerTypes,
                         ::testing::Values(STypeCase{0, {kBasic}, {kLocal}}, STypeCase{1, {kBasic}, {kSoft}},
                                           STypeCase{2, {kBasic, kLight}, {kLocal, kSoft}},
                                           STypeCase{3, {kBasic}, {kLocal}},
                                           STypeCase{4, {kBasic, kLight}, {kLocal, kSoft}},
                                           STypeCase{5, {kBasic}, {kLocal}},
                                           STypeCase{6, {kBasic, kLight}, {kLocal}},
                                           STypeCase{7, {kDynamic, kLight}, {kLocal}}),
                         [](const auto& info) { return "type" + std::to_string(info.param.type); });

TEST_F(OptimizerTest, ClarityFollowsTheMultipleToneMappingMode)
{
    m_dock.buttons[eOptimizerKlarheit] = true;
    const float measure = MP_UI_CalcOptimizeContrastValue(kW, kH, m_picture.data());
    const float k = 1.0f - std::sqrt(Clamp01(10.0f * measure));
    // The exponent falls from 1.5 over 1 to 0.5 as the mode rises: k = 0.25 gives 0.125, 0.25 and
    // 0.5. The recorder leaves the picture alone, so one measure serves all three modes.
    const float expected[3] = {Clamp01(std::pow(k, 1.5f)), Clamp01(k), Clamp01(std::sqrt(k))};
    for (int mode = 0; mode < 3; ++mode) {
        MP_UI_SetTonemappingMultipleMode(mode);
        // Shown() returns the first match, so without this the later modes would be compared with
        // the value of mode 0.
        m_dock.shown.clear();
        KernelRecorder rec(kOptimizerKernels, false);
        ASSERT_EQ(Pass2(), 0);
        EXPECT_FLOAT_EQ(m_dock.Shown(eOptimizerKlarheit), expected[mode]) << mode;
    }
}

TEST_F(OptimizerTest, QuietAndAnimatedRunsLeaveSharpnessOut)
{
    struct {
        bool quiet;
        int anim;
    } const cases[] = {{true, 0}, {false, 1}};
    for (const auto& c : cases) {
        m_dock.AllOn();
        m_dock.shown.clear();
        MP_UI_SetAnimMode(c.anim);
        KernelRecorder rec(kOptimizerKernels);
        ASSERT_EQ(Pass2(c.quiet), 0);
        const std::vector<std::string> names = rec.names();
        EXPECT_EQ(std::count(names.begin(), names.end(), "MP_calcPixelHDLumSharpen"), 0);
        EXPECT_EQ(names.size(), 4u);
        // The sharpness weight still counts: the steps end at 0.4 of the scale.
        EXPECT_NEAR(rec.calls().back().start + rec.calls().back().range, 0.4f, 1e-6f);
        // A quiet run reports nothing, an animated one still reports the three steps it ran. This
        // differs from DeNoise in pass 1, which is silent in both.
        EXPECT_EQ(m_dock.shown.size(), c.quiet ? 0u : 3u);
    }
}

TEST_F(OptimizerTest, HeaderLines)
{
    MP_UI_SetShowExexcuteKernelOutput(1);
    m_dock.AllOn();
    KernelRecorder rec(kOptimizerKernels);
    testing::internal::CaptureStdout();
    Pass1();
    Pass2();
    std::string out = testing::internal::GetCapturedStdout();
    // DeNoise comes from pass 1, the other four from pass 2. They share the start "Optimizer ", so
    // the later checks for silence need a single search.
    for (const char* header : {"Optimizer DeNoise -------------------------------------------------\n",
                               "Optimizer Gamma ---------------------------------------------------\n",
                               "Optimizer Contrast ------------------------------------------------\n",
                               "Optimizer Color ---------------------------------------------------\n",
                               "Optimizer Sharpen -------------------------------------------------\n"})
        EXPECT_NE(out.find(header), std::string::npos) << header;

    testing::internal::CaptureStdout();
    Pass1(true);
    Pass2(true);
    out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.find("Optimizer "), std::string::npos) << out;

    MP_UI_SetShowExexcuteKernelOutput(0);
    testing::internal::CaptureStdout();
    Pass1();
    Pass2();
    out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.find("Optimizer "), std::string::npos) << out;
}

// The request is raised during the first DeNoise run, so the second DeNoise run and all of pass 2
// drop out. The passes still return 0 and do not take the request back, which the second half of
// the test relies on.
TEST_F(OptimizerTest, CancelStopsTheFollowingKernels)
{
    m_dock.AllOn();
    const std::vector<uint16_t> before = m_picture;
    KernelRecorder rec(kOptimizerKernels);
    rec.onRun = [](const SKernelCall&) { MP_UI_SetIsCalculatingCancelRequest(1); };
    ASSERT_EQ(Pass1(), 0);
    ASSERT_EQ(Pass2(), 0);
    EXPECT_EQ(rec.names(), std::vector<std::string>{"MP_calcPixelDeNoiseLumHD"});
    // The picture shows the one run that started before the cancel.
    std::vector<uint16_t> once = before;
    // Repeats the recorder's change by hand for one run with the strength it received; a second
    // run would leave other values.
    for (uint16_t& v : once) v = KernelRecorder::Changed(v, 0, rec.calls()[0].params.p[0][0]);
    EXPECT_EQ(m_picture, once);

    // A cancel pending at the start runs nothing at all.
    rec.clear();
    m_picture = before;
    ASSERT_EQ(Pass1(), 0);
    ASSERT_EQ(Pass2(), 0);
    EXPECT_TRUE(rec.calls().empty());
    EXPECT_EQ(m_picture, before);
}

// A null picture or a size without area gives -1 before any kernel or slider is touched, even with
// all buttons on.
TEST_F(OptimizerTest, NoPictureIsRefused)
{
    m_dock.AllOn();
    KernelRecorder rec(kOptimizerKernels);
    EXPECT_EQ(m_preset.ProcessOptimizerPass1(10, 10, false, nullptr, QSize(10, 10)), -1);
    EXPECT_EQ(m_preset.ProcessOptimizerPass2(10, 10, false, nullptr, QSize(10, 10)), -1);
    EXPECT_EQ(m_preset.ProcessOptimizerPass1(10, 10, false, m_picture.data(), QSize(0, 5)), -1);
    EXPECT_EQ(m_preset.ProcessOptimizerPass2(10, 10, false, m_picture.data(), QSize(5, -1)), -1);
    EXPECT_TRUE(rec.calls().empty());
    EXPECT_TRUE(m_dock.shown.empty());
}

// A reference width of 0 would otherwise be a division by zero; the factor falls back to 1, also
// when just the height is given.
TEST_F(OptimizerTest, ZeroReferenceSizeScalesByOne)
{
    m_dock.AllOn();
    KernelRecorder rec(kOptimizerKernels);
    ASSERT_EQ(Pass1(false, 0, 0), 0);
    ASSERT_EQ(Pass2(false, 0, 7), 0);
    ASSERT_FALSE(rec.calls().empty());
    for (const SKernelCall& c : rec.calls()) EXPECT_EQ(c.params.previewscalingfactor, 1.0f) << c.name;
}

// Strengths stay slider values and the runs stay in their ranges on
// pictures from flat to high-contrast, for every type.
TEST_F(OptimizerTest, StrengthsStayInRangeOnVariedPictures)
{
    const std::vector<std::vector<uint16_t>> pictures = {
        fixtures::hdrResultRGB(kW, kH, 3), fixtures::noisyFlatRGB(kW, kH, 4000, 2500.0f),
        fixtures::uniformRGB(kW, kH, 65535, 65535, 65535), fixtures::uniformRGB(kW, kH, 0, 0, 0),
        fixtures::texturedRGB(kW, kH, 9)};
    m_dock.AllOn();
    for (size_t i = 0; i < pictures.size(); ++i)
        for (int type = 0; type < 8; ++type) {
            SCOPED_TRACE(testing::Message() << "picture " << i << " type " << type);
            m_dock.type = type;
            m_dock.shown.clear();
            m_picture = pictures[i];
            KernelRecorder rec(kOptimizerKernels);
            ASSERT_EQ(Pass1(), 0);
            ASSERT_EQ(Pass2(), 0);
            // One report from pass 1 and four from pass 2, on flat black and white pictures too: a
            // step that finds nothing to do still sets its slider.
            EXPECT_EQ(m_dock.shown.size(), 5u);
            for (const auto& s : m_dock.shown) EXPECT_TRUE(s.second >= 0.0f && s.second <= 1.0f) << s.first;
            for (const SKernelCall& c : rec.calls()) {
                // The dynamic brightness goes below 0 for the darkest
                // low-key pictures: 0.5 + 2 (0.3 * 0.3 - 0.5).
                const float lowest = c.name == "MP_calcPixelDynamicLuminance" ? -0.32f - 1e-6f : 0.0f;
                // Light and shadow fills four strength rows. For kernels with fewer, these rows
                // reach into the mask and the layer, whose first value is 0 and passes as well.
                for (int r = 0; r < 4; ++r)
                    EXPECT_TRUE(c.params.p[r][0] >= lowest && c.params.p[r][0] <= 1.0f) << c.name << " row " << r;
                if (c.category >= 0) {
                    EXPECT_TRUE(c.category == 12 || c.category == 13) << c.name;
                    EXPECT_GE(c.start, 0.0f);
                    EXPECT_LE(c.start + c.range, 1.0f + 1e-6f);
                }
            }
        }
}

// Type 4 runs two tonal and two clarity kernels, so more of the chain takes part than with type 0.
TEST_F(OptimizerTest, SameResultOnOneTwoAndEightThreads)
{
    m_dock.AllOn();
    m_dock.type = 4;
    struct SRun {
        std::vector<uint16_t> picture;
        // Copied out because the recorder ends with each loop turn.
        std::vector<SKernelCall> calls;
        std::vector<std::pair<int, float>> shown;
    };
    std::vector<SRun> runs;
    for (int threads : {1, 2, 8}) {
        ThreadCountScope scope(threads);
        m_picture = fixtures::hdrResultRGB(kW, kH, 5);
        m_dock.shown.clear();
        KernelRecorder rec(kOptimizerKernels);
        ASSERT_EQ(Pass1(), 0);
        ASSERT_EQ(Pass2(), 0);
        runs.push_back({m_picture, rec.calls(), m_dock.shown});
    }
    for (size_t i = 1; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].picture, runs[0].picture) << i;
        EXPECT_EQ(runs[i].shown, runs[0].shown) << i;
        ASSERT_EQ(runs[i].calls.size(), runs[0].calls.size());
        for (size_t k = 0; k < runs[0].calls.size(); ++k) {
            EXPECT_EQ(runs[i].calls[k].name, runs[0].calls[k].name);
            // Compares the bits of the whole matrix, with no tolerance: a sum formed in another
            // order on other threads would already show.
            EXPECT_EQ(std::memcmp(runs[i].calls[k].params.p, runs[0].calls[k].params.p, sizeof(runs[0].calls[k].params.p)),
                      0)
                << runs[0].calls[k].name;
            EXPECT_EQ(runs[i].calls[k].start, runs[0].calls[k].start);
            EXPECT_EQ(runs[i].calls[k].range, runs[0].calls[k].range);
        }
    }
}

}  // namespace
