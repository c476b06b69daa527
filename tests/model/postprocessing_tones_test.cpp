// The colour-tones, documents and emotion passes: which kernels they run in
// which order with which rows, their progress reports and edge cases, and
// the geometry shapes of the preset class.
#include "PrintFields.h"
#include "postprocessing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "KernelRecorder.h"
#include "core/MP_calc.h"
#include "hdrprogress.h"
#include "kernelrecipe.h"
#include "postprocessing_services.h"

namespace {

// Holds its own copies of the name and the block, so a run can be examined after the observer has
// returned.
struct SRun {
    std::string name;
    MP_Params params;
    int category;
    float start, range;
};
// Shared by the observer and all tests of the fixture. SetUp empties it, and a test that starts a
// second pass clears it itself before counting again.
std::vector<SRun> g_runs;

// Appends each run, so g_runs keeps the order in which the kernels were reported.
void Observe(const char* kernel, const MP_Params& params, int category, float start, float range)
{
    g_runs.push_back(SRun{kernel, params, category, start, range});
}

// Has to be created before the pass it listens to. The connection captures this, so the object
// must stay where it was built.
struct ProgressCapture {
    HDRProgressThread scope{1, 1000000};
    std::vector<SMessage> messages;
    ProgressCapture()
    {
        // A direct connection calls the lambda at the moment of the emit, without an event loop.
        // The list is therefore complete as soon as the pass returns.
        QObject::connect(
            &scope, &HDRProgressThread::sendMessage, &scope, [this](SMessage m, f32) { messages.push_back(m); },
            Qt::DirectConnection);
    }
    // Drops messages with a negative progress, so the result holds just the reported positions of
    // one category, in order of arrival.
    std::vector<float> of(unsigned category) const
    {
        std::vector<float> out;
        for (const SMessage& m : messages)
            if (m.category == category && m.progress >= 0.0f) out.push_back(m.progress);
        return out;
    }
};

std::vector<std::string> Names()
{
    std::vector<std::string> n;
    for (const SRun& r : g_runs) n.push_back(r.name);
    return n;
}

// A spline row stores its points as x, y pairs: point 3 sits in values 6 and 7. The x positions
// are the same for every curve tested here, so callers pass heights only.
void ExpectSpline(const MP_Params& p, int row, const float y[6], const std::string& what)
{
    const float x[6] = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
    for (int i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(p.p[row][2 * i], x[i]) << what << " row " << row << " point " << i;
        EXPECT_FLOAT_EQ(p.p[row][2 * i + 1], y[i]) << what << " row " << row << " point " << i;
    }
}
// Checks the blend mode and opacity of a layer row, and that the shapes row behind it is all zero.
// The opacity runs on a scale where 100 is the full effect.
void ExpectLayer(const MP_Params& p, int row, float mode, float opacity, const std::string& what)
{
    EXPECT_FLOAT_EQ(p.p[row][0], mode) << what << " layer row " << row;
    EXPECT_FLOAT_EQ(p.p[row][1], opacity) << what << " layer row " << row;
    // A layer in the last row of the block has no row behind it, and reading one would leave the
    // array.
    if (row + 1 < MP_MAX_PARAMETER) {
        // The ASSERT leaves this helper at the first bad value but does not end the calling test.
        for (int i = 0; i < MP_MAX_PARAMETERSETS; ++i)
            ASSERT_EQ(p.p[row + 1][i], 0.0f) << what << ": shapes row " << row + 1 << " not cleared";
    }
}

class TonesTest : public EngineTest {
protected:
    static constexpr int kW = 20, kH = 12;
    void SetUp() override
    {
        EngineTest::SetUp();
        MP_UI_SetShowExexcuteKernelOutput(0);
        // Emptied before the observer is installed, so runs of an earlier test are not counted in
        // this one.
        g_runs.clear();
        CKernelRecipe::s_observer = Observe;
        m_picture = fixtures::texturedRGB(kW, kH, 5);
        // The passes write into m_picture in place. This copy is what tests compare with to show
        // that nothing was changed.
        m_original = m_picture;
    }
    void TearDown() override
    {
        // The observer is static and would otherwise keep recording in later tests that do not use
        // this fixture.
        CKernelRecipe::s_observer = nullptr;
        EngineTest::TearDown();
    }
    // Runs the pass with the third argument true, the setting in which no header line is printed.
    void Documents(float d1, float d2, float d3, float d4, float d5, float d6, float d7, float d8, float d9, float d10)
    {
        m_preset.ProcessDocuments(kW, kH, true, m_picture.data(), QSize(kW, kH), d1, d2, d3, d4, d5, d6, d7, d8, d9,
                                  d10);
    }
    void Emotion(float e1, float e2, float e3, float e4, float e5, float e6, float e7)
    {
        m_preset.ProcessEmotion(kW, kH, true, m_picture.data(), QSize(kW, kH), e1, e2, e3, e4, e5, e6, e7);
    }
    CPostProcessing m_preset;
    std::vector<uint16_t> m_picture, m_original;
};

// ---- colour tones ---------------------------------------------------------------------------------

struct SToneCase {
    int mode;
    // Heights of the first run's curve at the six x positions, before they are multiplied by the
    // intensity.
    float first[6];
    // True where the first run tints with the complement instead of the tone itself. The second
    // run takes the tone in either case.
    bool firstComplement;
    // Number of kernel runs expected; 0 for modes outside 1 to 8, whose curves are then never
    // read.
    int runs;
    float second[6];
};
// GoogleTest finds this overload by its name and uses it in messages in place of a dump of the
// bytes.
void PrintTo(const SToneCase& c, std::ostream* os) { *os << "mode " << c.mode; }

class ColorTones : public TonesTest, public ::testing::WithParamInterface<SToneCase> {};

TEST_P(ColorTones, TonesAlongTheModesCurvesWithColourAndComplement)
{
    const SToneCase& c = GetParam();
    const float s = 0.8f, saturation = 0.3f;
    m_preset.ProcessColorTones(kW, kH, false, m_picture.data(), QSize(kW, kH), c.mode, s, saturation);
    // Stops here on a wrong count, because the loop below indexes g_runs up to c.runs.
    ASSERT_EQ((int)g_runs.size(), c.runs);
    // Without a dock: red and cyan, each saturated and scaled to length 1.
    const float e = saturation + 0.01f;
    // Red stays as it is: 1 to any power is 1 and 0 to a positive power is 0, so its length is
    // already 1.
    const float tone[3] = {1.0f, 0.0f, 0.0f};
    // Cyan has two equal channels, so its length before scaling is the root of 2. Each channel
    // becomes about 0.7071, and the two squares add up to 1.
    const float cyan = std::pow(1.0f, e) / std::sqrt(2.0f);
    const float complement[3] = {0.0f, cyan, cyan};
    for (int k = 0; k < c.runs; ++k) {
        const SRun& run = g_runs[(size_t)k];
        const std::string what = "mode " + std::to_string(c.mode) + " run " + std::to_string(k);
        EXPECT_EQ(run.name, "MP_calcPixelSepia");
        EXPECT_EQ(run.category, -1);
        float y[6];
        // The intensity scales the heights, not the x positions. In mode 2 the second point is 0.9
        // x 0.8 = 0.72.
        for (int i = 0; i < 6; ++i) y[i] = (k == 0 ? c.first[i] : c.second[i]) * s;
        ExpectSpline(run.params, 0, y, what);
        const float* colour = (k == 0 && c.firstComplement) ? complement : tone;
        // The colour takes values 2 to 4 of its row; values 0 and 1 are not checked.
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(run.params.p[1][2 + i], colour[i], 1e-6f) << what;
        ExpectLayer(run.params, 2, 0.0f, 100.0f, what);
    }
}

// Modes 1 to 4 need one run. Modes 5 to 8 need two, complement first and tone second. 0, 9 and -1
// lie outside the range on both sides and run nothing.
INSTANTIATE_TEST_SUITE_P(
    Modes, ColorTones,
    ::testing::Values(SToneCase{1, {1, 1, 1, 1, 1, 1}, false, 1, {}},
                      SToneCase{2, {1, 0.9f, 0.7f, 0.3f, 0.1f, 0}, false, 1, {}},
                      SToneCase{3, {0, 0.1f, 0.3f, 0.7f, 0.9f, 1}, false, 1, {}},
                      SToneCase{4, {0, 0.5f, 0.9f, 0.9f, 0.5f, 0}, false, 1, {}},
                      SToneCase{5, {1, 0.9f, 0.7f, 0.3f, 0.1f, 0}, true, 2, {0, 0.35f, 0.6f, 0.75f, 0.9f, 1}},
                      SToneCase{6, {1, 0.6f, 0.2f, 0.05f, 0.02f, 0}, true, 2, {0, 0.05f, 0.1f, 0.3f, 0.8f, 1}},
                      SToneCase{7, {1, 0.9f, 0.65f, 0.36f, 0.09f, 0}, true, 2, {0, 0.09f, 0.36f, 0.65f, 0.9f, 1}},
                      SToneCase{8, {1, 0.8f, 0.1f, 0.1f, 0.8f, 1}, true, 2, {0, 0.14f, 0.85f, 0.85f, 0.14f, 0}},
                      SToneCase{0, {}, false, 0, {}}, SToneCase{9, {}, false, 0, {}},
                      SToneCase{-1, {}, false, 0, {}}));

// An unknown mode and a zero intensity are different cases: the first starts no kernel at all, the
// second still runs one, with a curve of zeros.
TEST_F(TonesTest, ColorTonesOutOfRangeModesLeaveThePictureAndIntensityZeroStillRuns)
{
    fixtures::KernelRecorder recorder({"MP_calcPixelSepia"});
    for (int mode : {0, 9}) {
        m_preset.ProcessColorTones(kW, kH, false, m_picture.data(), QSize(kW, kH), mode, 0.7f, 0.5f);
        EXPECT_EQ(m_picture, m_original) << "mode " << mode;
    }
    EXPECT_TRUE(recorder.calls().empty());
    m_preset.ProcessColorTones(kW, kH, false, m_picture.data(), QSize(kW, kH), 1, 0.0f, 0.5f);
    ASSERT_EQ(recorder.names(), std::vector<std::string>{"MP_calcPixelSepia"});
    const fixtures::SKernelCall& call = recorder.calls()[0];
    // The kernel works in place: source and destination are the caller's own picture, at 6 bytes
    // per pixel on both sides.
    EXPECT_EQ(call.source, m_picture.data());
    EXPECT_EQ(call.destination, m_picture.data());
    EXPECT_EQ(call.bpsrc, 6u);
    EXPECT_EQ(call.bpdst, 6u);
    EXPECT_EQ(call.width, (unsigned)kW);
    const float zeros[6] = {0, 0, 0, 0, 0, 0};
    ExpectSpline(call.params, 0, zeros, "intensity 0");
}

TEST_F(TonesTest, SaturatedTonesHaveUnitLength)
{
    const IPostProcessingDockService& dock = PostProcessingServices::Dock();
    float r = 0, g = 0, b = 0;
    dock.SaturateColorTones(0.8f, 0.4f, 0.2f, 1.0f, &r, &g, &b);
    EXPECT_NEAR(r * r + g * g + b * b, 1.0f, 1e-5f);
    // Scaling to unit length keeps the ratio of the channels, so the exponent shows in it: 0.4 /
    // 0.8 = 0.5 is raised to the saturation plus 0.01, here 1.01, which gives about 0.497.
    EXPECT_NEAR(g / r, std::pow(0.5f, 1.01f), 1e-5f);
    // A black colour keeps the 0.001 floor instead of dividing by zero.
    dock.SaturateColorTones(0.0f, 0.0f, 0.0f, 0.5f, &r, &g, &b);
    EXPECT_EQ(r, 0.0f);
    EXPECT_EQ(g, 0.0f);
    dock.SaturateColorTones(0.5f, 0.5f, 0.5f, 0.5f, nullptr, nullptr, nullptr);  // null outputs skipped
}

// ---- documents ---------------------------------------------------------------------------------

TEST_F(TonesTest, NeutralDocumentsRunNothingAndReportEveryStep)
{
    ProgressCapture progress;
    // The neutral value differs by argument: D1 to D4 and D8 rest at 0.5, while D5 to D7, D9 and
    // D10 rest at 0.
    Documents(0.5f, 0.5f, 0.5f, 0.5f, 0, 0, 0, 0.5f, 0, 0);
    EXPECT_TRUE(g_runs.empty()) << ::testing::PrintToString(Names());
    // Nine reports in steps of one eighth, sent even though no kernel runs. Eighths are exact in
    // binary, so the lists can be compared without a tolerance.
    const std::vector<float> expected = {0.0f, 0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f, 1.0f};
    EXPECT_EQ(progress.of(21), expected);
    for (const SMessage& m : progress.messages) EXPECT_EQ(m.category, 21u);
    EXPECT_EQ(m_picture, m_original);
}

struct SErosionCase {
    // The middle, 0.5, is neutral. The side picks the kernel and the distance sets the opacity.
    float d8;
    // Null means that no kernel is expected.
    const char* kernel;
    // The distance from the middle times 200: 0.75 gives 0.25 x 200 = 50, and 0.4 gives 0.1 x 200
    // = 20. Both ends reach 100.
    float opacity;
};
void PrintTo(const SErosionCase& c, std::ostream* os) { printFields(os, c.d8, c.kernel, c.opacity); }

class DocumentErosion : public TonesTest, public ::testing::WithParamInterface<SErosionCase> {};

TEST_P(DocumentErosion, ErodesAboveAndDilatesBelowTheMiddle)
{
    const SErosionCase& c = GetParam();
    Documents(0.5f, 0.5f, 0.5f, 0.5f, 0, 0, 0, c.d8, 0, 0);
    if (!c.kernel) {
        EXPECT_TRUE(g_runs.empty());
        return;
    }
    ASSERT_EQ(g_runs.size(), 1u);
    EXPECT_EQ(g_runs[0].name, c.kernel);
    EXPECT_FLOAT_EQ(g_runs[0].params.p[0][0], 0.112f);
    EXPECT_FLOAT_EQ(g_runs[0].params.p[1][0], 0.0f);
    const float flat[6] = {1, 1, 1, 1, 1, 1};
    ExpectSpline(g_runs[0].params, 2, flat, c.kernel);
    ExpectLayer(g_runs[0].params, 3, 0.0f, c.opacity, c.kernel);
}

INSTANTIATE_TEST_SUITE_P(D8, DocumentErosion,
                         ::testing::Values(SErosionCase{0.5f, nullptr, 0}, SErosionCase{1.0f, "MP_calcPixelErode", 100},
                                           SErosionCase{0.0f, "MP_calcPixelDilate", 100},
                                           SErosionCase{0.75f, "MP_calcPixelErode", 50},
                                           SErosionCase{0.4f, "MP_calcPixelDilate", 20}));

TEST_F(TonesTest, DocumentsPerspectiveAndTheFullSeries)
{
    // D3 alone is off its neutral value, which is enough to start the perspective kernel. It
    // arrives in row 1.
    Documents(0.5f, 0.5f, 0.6f, 0.5f, 0, 0, 0, 0.5f, 0, 0);
    ASSERT_EQ(Names(), std::vector<std::string>{"MP_calcPixelPerspective"});
    const MP_Params& p = g_runs[0].params;
    EXPECT_FLOAT_EQ(p.p[0][0], 0.5f);
    EXPECT_FLOAT_EQ(p.p[1][0], 0.6f);
    EXPECT_FLOAT_EQ(p.p[2][0], 0.0f);
    EXPECT_FLOAT_EQ(p.p[3][0], 0.5f);
    EXPECT_FLOAT_EQ(p.p[3][1], 0.5f);
    ExpectLayer(p, 4, 0, 100, "perspective");
    // Document kernels carry a progress category of their own with the full range from 0 to 1,
    // unlike the emotion kernels, which run with -1.
    EXPECT_EQ(g_runs[0].category, 12);
    EXPECT_EQ(g_runs[0].start, 0.0f);
    EXPECT_EQ(g_runs[0].range, 1.0f);

    // Without this the perspective run from above would shift every index used below.
    g_runs.clear();
    // D2 and D3 stay neutral; the other eight are moved, which gives ten runs.
    Documents(0.3f, 0.5f, 0.5f, 0.7f, 0.5f, 0.4f, 0.5f, 0.6f, 0.2f, 0.9f);
    const std::vector<std::string> order = {
        "MP_calcPixelHorizon",      "MP_calcPixelPerspective",       "MP_calcPixelDeNoiseLumHD",
        "MP_calcPixelLocalContrast", "MP_calcPixelLocalContrast",    "MP_calcPixelLocalWhitebalance",
        "MP_calcPixelErode",        "MP_calcPixelGradationLagrange", "MP_calcPixelLocalContrast",
        "MP_calcPixelHDLumSharpen"};
    // The checks below pick runs by their position, so a wrong order has to end the test here.
    ASSERT_EQ(Names(), order);
    EXPECT_FLOAT_EQ(g_runs[2].params.p[0][0], 0.4f);                 // 0.8 x D5
    EXPECT_FLOAT_EQ(g_runs[3].params.p[0][0], 0.15f);
    EXPECT_FLOAT_EQ(g_runs[4].params.p[0][0], 0.4f);
    // 0.25 - 0.125 = 0.125.
    EXPECT_FLOAT_EQ(g_runs[4].params.p[1][0], 0.25f - 0.25f * 0.5f);
    EXPECT_FLOAT_EQ(g_runs[5].params.p[1][0], 0.4f);                 // D6
    const float B = 0.2f * 0.5f;
    // An S-shaped curve with fixed ends. With B = 0.1 the inner points are 0.11, 0.3, 0.7 and
    // 0.89: darker below the middle, brighter above it.
    const float contrast[6] = {0, 0.2f - 0.9f * B, 0.4f - B, 0.6f + B, 0.8f + 0.9f * B, 1};
    ExpectSpline(g_runs[7].params, 0, contrast, "contrast");
    // This third local contrast run differs from the earlier two in that its layer is checked for
    // mode 6 instead of the default 0.
    ExpectLayer(g_runs[8].params, 3, 6, 100, "detail");
    // 0.25 + 0.15 = 0.4, from D9 = 0.2.
    EXPECT_FLOAT_EQ(g_runs[8].params.p[1][0], 0.25f + 0.75f * 0.2f);
    EXPECT_FLOAT_EQ(g_runs[9].params.p[0][0], 0.9f);
    EXPECT_EQ(g_runs[9].category, 12);
}

// ---- emotion ---------------------------------------------------------------------------------

TEST_F(TonesTest, NeutralEmotionRunsOnlyTheWeighedBlackAndWhite)
{
    ProgressCapture progress;
    Emotion(0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f);
    ASSERT_EQ(Names(), std::vector<std::string>{"MP_calcPixelWeighedBW"});
    // The closing kernel runs even with every axis at rest; its slider is then exactly 0.
    EXPECT_EQ(g_runs[0].params.p[0][0], 0.0f);
    ExpectLayer(g_runs[0].params, 1, 0, 100, "weighed bw");
    // Six steps of one sixth and then a second 1.0 at the end. The lists are compared exactly, so
    // a lost or doubled report fails as well.
    const std::vector<float> expected = {1.0f / 6.0f, 1.0f / 3.0f, 0.5f, 2.0f / 3.0f, 5.0f / 6.0f, 1.0f, 1.0f};
    EXPECT_EQ(progress.of(20), expected);
}

struct SAxisCase {
    const char* what;
    // E1 to E7 in the order of the arguments.
    float e[7];
    std::vector<std::string> kernels;  // without the closing WeighedBW
};
void PrintTo(const SAxisCase& c, std::ostream* os) { *os << c.what; }

class EmotionAxes : public TonesTest, public ::testing::WithParamInterface<SAxisCase> {};

TEST_P(EmotionAxes, RunTheirKernelsInOrder)
{
    const SAxisCase& c = GetParam();
    // Kernel names in the cases leave out the common prefix; it is added below, together with the
    // closing kernel that follows every combination.
    Emotion(c.e[0], c.e[1], c.e[2], c.e[3], c.e[4], c.e[5], c.e[6]);
    std::vector<std::string> expected;
    for (const std::string& k : c.kernels) expected.push_back("MP_calcPixel" + k);
    expected.push_back("MP_calcPixelWeighedBW");
    // Compares whole lists, so both order and repeats count: the modern end of E7 expects
    // LocalContrast twice in a row.
    EXPECT_EQ(Names(), expected) << c.what;
    for (const SRun& r : g_runs) EXPECT_EQ(r.category, -1) << r.name;
}

// The neutral position of an emotion axis. It also serves as the neutral value for those document
// arguments that rest at 0.5.
const float n = 0.5f;
// Each case moves one axis and leaves six at rest, so the kernels listed belong to that axis
// alone. The two ends of an axis run different series. On E1 the palette appears only in the cases
// above the middle, and the temperature is absent at a distance of 0.0005 but present at 0.002.
INSTANTIATE_TEST_SUITE_P(
    Axes, EmotionAxes,
    ::testing::Values(
        SAxisCase{"E1 0.5005: palette, no temperature", {0.5005f, n, n, n, n, n, n}, {"ColorPalette"}},
        SAxisCase{"E1 0.502: palette and temperature", {0.502f, n, n, n, n, n, n}, {"ColorPalette", "ColorTemperature"}},
        SAxisCase{"E1 0.3: temperature only", {0.3f, n, n, n, n, n, n}, {"ColorTemperature"}},
        SAxisCase{"E2 dreamy", {n, 0, n, n, n, n, n}, {"LocalContrast", "SoftRGBContrast", "CenterLight"}},
        SAxisCase{"E2 dramatic", {n, 1, n, n, n, n, n}, {"LocalContrast", "BleachBypass"}},
        SAxisCase{"E3 cool", {n, n, 0, n, n, n, n}, {"LocalContrast", "ColorBalance"}},
        SAxisCase{"E3 agitated", {n, n, 1, n, n, n, n}, {"GradationLagrange", "LocalContrast", "ColorBalance"}},
        SAxisCase{"E4 sad", {n, n, n, 0, n, n, n}, {"BleachBypass", "GradationLagrange"}},
        SAxisCase{"E4 glamour", {n, n, n, 1, n, n, n}, {"ColorIntensity", "HistogramEqualize", "SoftRGBContrast"}},
        SAxisCase{"E5 mysterious", {n, n, n, n, 0, n, n},
                  {"LocalContrast", "BasicTools", "ColorIntensity", "ColorBalance"}},
        SAxisCase{"E5 gentle", {n, n, n, n, 1, n, n}, {"LocalContrast", "BasicTools", "ColorBalance", "ImageBloom"}},
        SAxisCase{"E6 digressive", {n, n, n, n, n, 0, n}, {"ImageSmooth", "SoftContrast", "CenterLight"}},
        SAxisCase{"E6 focused", {n, n, n, n, n, 1, n}, {"Focus", "Vignette", "HistogramEqualize"}},
        SAxisCase{"E7 old", {n, n, n, n, n, n, 0}, {"ColorMix", "CenterLight"}},
        SAxisCase{"E7 modern", {n, n, n, n, n, n, 1},
                  {"SoftContrast", "LocalContrast", "LocalContrast", "ColorTemperature"}}));

TEST_F(TonesTest, EmotionRowsOfTheWinterSummerAxis)
{
    Emotion(0.5005f, n, n, n, n, n, n);
    ASSERT_EQ(g_runs[0].name, "MP_calcPixelColorPalette");
    // Twice the distance from the middle, so it would reach 1 at either end. Here it is 0.001, and
    // the first hue becomes 0.5 + 0.001 x 0.2 = 0.5002.
    const float t = 2.0f * std::fabs(0.5005f - 0.5f);
    const float hues[8] = {0.2f, 0.3f, 0.13f, -0.09f, -0.23f, -0.3f, -0.27f, -0.16f};
    for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(g_runs[0].params.p[i][0], 0.5f + t * hues[i]) << "hue " << i;
    // The eight hues fill rows 0 to 7, one value each, so the layer moves to row 8.
    ExpectLayer(g_runs[0].params, 8, 0, 100, "palette");

    g_runs.clear();
    Emotion(0.3f, n, n, n, n, n, n);
    ASSERT_EQ(g_runs[0].name, "MP_calcPixelColorTemperature");
    // 0.333 x -0.2 + 0.35385185 gives about 0.28725.
    EXPECT_FLOAT_EQ(g_runs[0].params.p[0][0], 0.333f * (0.3f - 0.5f) + 0.35385185f);
    const float flat[6] = {1, 1, 1, 1, 1, 1};
    ExpectSpline(g_runs[0].params, 1, flat, "temperature");
    ExpectLayer(g_runs[0].params, 2, 0, 100, "temperature");

    // The old-look colour mix keeps values 0 and 1 of its colour row.
    g_runs.clear();
    Emotion(n, n, n, n, n, n, 0.0f);
    ASSERT_EQ(g_runs[0].name, "MP_calcPixelColorMix");
    EXPECT_FLOAT_EQ(g_runs[0].params.p[0][0], 0.9f);
    // An 8-bit colour brought to the range 0 to 1: 229 / 255 is about 0.898. As in the sepia
    // kernel, the colour begins at value 2 of the row.
    EXPECT_FLOAT_EQ(g_runs[0].params.p[1][2], 229.0f / 255.0f);
    EXPECT_FLOAT_EQ(g_runs[0].params.p[1][3], 178.0f / 255.0f);
    EXPECT_FLOAT_EQ(g_runs[0].params.p[1][4], 108.0f / 255.0f);
}

TEST_F(TonesTest, HeadersOnlyOutsidePreviewsAndAnimations)
{
    // Everything printed until the capture ends is compared as a whole, so the third call, with
    // the flag set to true, must add nothing.
    testing::internal::CaptureStdout();
    m_preset.ProcessDocuments(kW, kH, false, m_picture.data(), QSize(kW, kH), n, n, n, n, 0, 0, 0, n, 0, 0);
    m_preset.ProcessEmotion(kW, kH, false, m_picture.data(), QSize(kW, kH), n, n, n, n, n, n, n);
    m_preset.ProcessEmotion(kW, kH, true, m_picture.data(), QSize(kW, kH), n, n, n, n, n, n, n);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "Documents --------------------------------------------------------\n"
                   "Emotions --------------------------------------------------------\n");
}

struct SNoPictureCase {
    const char* what;
    // Passes a null pointer in place of the picture while the size stays valid, so that each case
    // spoils one thing only.
    bool null;
    int w, h;
};
void PrintTo(const SNoPictureCase& c, std::ostream* os) { printFields(os, c.what, c.null, c.w, c.h); }

class NoPicture : public TonesTest, public ::testing::WithParamInterface<SNoPictureCase> {};

TEST_P(NoPicture, PassesDoNothing)
{
    const SNoPictureCase& c = GetParam();
    unsigned short* b = c.null ? nullptr : m_picture.data();
    const QSize size(c.w, c.h);
    // The arguments are far from neutral on purpose: with neutral ones the document pass would run
    // no kernel anyway and the empty list would prove nothing. kW and kH stay valid too; just the
    // buffer or its size is bad.
    m_preset.ProcessColorTones(kW, kH, false, b, size, 1, 1.0f, 0.5f);
    m_preset.ProcessDocuments(kW, kH, true, b, size, 0.1f, 0.9f, 0.9f, 0.9f, 1, 1, 1, 1, 1, 1);
    m_preset.ProcessEmotion(kW, kH, true, b, size, 0, 1, 0, 1, 0, 1, 0);
    EXPECT_TRUE(g_runs.empty()) << c.what;
    EXPECT_EQ(m_picture, m_original) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Buffers, NoPicture,
                         ::testing::Values(SNoPictureCase{"null buffer", true, 20, 12},
                                           SNoPictureCase{"width 0", false, 0, 12},
                                           SNoPictureCase{"negative height", false, 20, -3}));

// ---- geometry ---------------------------------------------------------------------------------------

struct SGeometryCase {
    int mode;
    // False means that the row is only cleared and v is not read.
    bool written;
    float v[8];
};
void PrintTo(const SGeometryCase& c, std::ostream* os) { printFields(os, c.mode, c.written, c.v); }

// Needs no engine fixture, since the static function under test only fills a parameter block.
class GeometryModes : public ::testing::TestWithParam<SGeometryCase> {};

TEST_P(GeometryModes, ClearTheRowAndWriteOneShape)
{
    const SGeometryCase& c = GetParam();
    MP_Params p;
    std::memset(&p, 0, sizeof p);
    // The row starts full of 9 so that a value left uncleared shows up. The 3 in the next row
    // reveals a write past the end of this one.
    for (int i = 0; i < MP_MAX_PARAMETERSETS; ++i) p.p[4][i] = 9.0f;
    p.p[5][0] = 3.0f;
    CPostProcessing::SetGeometryModeToParams(&p, 4, c.mode, 0.5f);
    for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(p.p[4][i], c.written ? c.v[i] : 0.0f) << "mode " << c.mode << " value " << i;
    // A shape takes eight values; the rest of the row must be zero after the call.
    for (int i = 8; i < MP_MAX_PARAMETERSETS; ++i) ASSERT_EQ(p.p[4][i], 0.0f) << "mode " << c.mode;
    EXPECT_EQ(p.p[5][0], 3.0f);
}

// Modes 1 to 7 each write one shape, with value 0 set to 1. Modes 0 and 8 lie just outside and
// leave a row of zeros.
INSTANTIATE_TEST_SUITE_P(
    Modes, GeometryModes,
    ::testing::Values(SGeometryCase{1, true, {1, 0.19f, 0.19f, 1, 0, 1, 0.5f, 0.5f}},
                      SGeometryCase{2, true, {1, 0.15f, 0.15f, 1, 0.5f, 1, 0.5f, 0.5f}},
                      SGeometryCase{3, true, {1, 0.125f, 0.125f, 1, 1, 1, 0.5f, 0.5f}},
                      SGeometryCase{4, true, {1, 0.25f, 0.75f, 1, 1, 1, 0, 0.5f}},
                      SGeometryCase{5, true, {1, 0.25f, 0.75f, 1, 1, 1, 1, 0.5f}},
                      SGeometryCase{6, true, {1, 0.75f, 0.125f, 1, 1, 1, 0.5f, 0.5f}},
                      SGeometryCase{7, true, {1, 0.125f, 0.75f, 1, 1, 1, 0.5f, 0.5f}},
                      SGeometryCase{8, false, {}}, SGeometryCase{0, false, {}}));

TEST(GeometryToParams, WritesTheFirstShapeOnly)
{
    MP_Params p;
    std::memset(&p, 0, sizeof p);
    // Marks the first value behind the shape. It must survive, because this function writes its
    // eight values without clearing the row, unlike the one that takes a mode.
    p.p[2][8] = 4.0f;
    CPostProcessing::SetGeometryToParams(&p, 2, 1, 2, 3, 4, 5, 6, 7, 8);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(p.p[2][i], (float)(i + 1));
    EXPECT_EQ(p.p[2][8], 4.0f);
    // No value is checked after these two calls; the test passes if both return without a crash.
    CPostProcessing::SetGeometryToParams(&p, 10, 1, 1, 1, 1, 1, 1, 1, 1);  // outside the block: nothing
    CPostProcessing::SetGeometryToParams(nullptr, 0, 1, 1, 1, 1, 1, 1, 1, 1);
}

}  // namespace
