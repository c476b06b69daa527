// The RAW adjustment chain: which kernels run in which order for which
// controls, the rows handed to each, the progress windows from the cost
// weights, the brilliance mix, the engine modes around the chain, and the
// development of a whole series.
#include <FreeImage.h>

#include <array>
#include <functional>
#include <map>

#include "ExposureTestUtil.h"
#include "ImageFiles.h"
#include "blocks/MP_calc_stats.h"
#include "blocks/MP_calc_zoom.h"
#include "exposureseries.h"
#include "rawadjustdata.h"

namespace {

// 40 x 30 pixels make 7200 bytes of 16-bit RGB, the figure the allocation-limit test builds on.
constexpr int W = 40;
constexpr int H = 30;

// Every kernel the chain runs, and the re-exposure that derives synthetic
// exposures.
const char* const kNames[] = {
    "MP_calcPixelDeNoiseLumHD",     "MP_calcPixelColorClouds",         "MP_calcPixelDeNoiseBanding",
    "MP_calcPixelLocalContrast",    "MP_calcPixelDeNoiseMedian",       "MP_calcPixelColorTemperature",
    "MP_calcPixelWhitebalance",     "MP_calcPixelChromaticAberration", "MP_calcPixelColorBalance",
    "MP_calcPixelBWcorrection",     "MP_calcPixelWeighedBW",           "MP_calcPixelBasicTools",
    "MP_calcPixelLightShadow",      "MP_calcPixelmanualbwpoint",       "MP_calcPixelColorIntensity",
    "MP_calcPixelColorPalette",     "MP_calcPixelColorLightShadow",    "MP_calcPixelVignette",
    "MP_calcPixelRAWGeometry",      "MP_calcPixelHDLumSharpen",        "MP_calcPixelReExposePicture",
};
// Drives the index sequence that creates one recording function per name, so a kernel added to the
// table is recorded without further code.
constexpr int kNameCount = (int)(sizeof(kNames) / sizeof(kNames[0]));

// A snapshot of one kernel run: the arguments, a copy of the block, and the global progress window
// and engine modes as they stood at that moment. They must be copied here because the chain
// changes them between steps and puts the modes back at the end.
struct Call {
    std::string name;
    unsigned w, h;
    MP_Params P;
    int category;
    float start, span;
    int panorama;
    int output;
};

// Drivers that record each run in place of the kernels; an optional effect
// changes the picture so that a test can see what ran.
class ChainRecorder {
public:
    using Effect = std::function<void(const std::string&, unsigned, unsigned, unsigned short*, unsigned short*,
                                      const MP_Params&)>;

    // Installs the recording drivers for the lifetime of the object. Work done before
    // construction, such as loading exposures, runs with the drivers that were there before.
    ChainRecorder() { install(std::make_integer_sequence<int, kNameCount>{}); }
    // Removes every override and then the pointer, so that no later kernel run reaches a destroyed
    // recorder.
    ~ChainRecorder()
    {
        for (const char* n : kNames)
            MP_OverrideKernelDriverForTest(n, nullptr);
        s_active = nullptr;
    }
    // The re-exposure is left out unless asked for, since it derives synthetic exposures and is
    // not a step of the chain.
    std::vector<std::string> names(bool withReExpose = false) const
    {
        std::vector<std::string> v;
        for (const Call& c : calls)
            if (withReExpose || c.name != "MP_calcPixelReExposePicture")
                v.push_back(c.name);
        return v;
    }
    // The same filter as in names(), but with whole records. They are copies, so they stay valid
    // when further runs make the list grow.
    std::vector<Call> chainCalls() const
    {
        std::vector<Call> v;
        for (const Call& c : calls)
            if (c.name != "MP_calcPixelReExposePicture")
                v.push_back(c);
        return v;
    }

    // Grows by one entry per run in call order. Tests may clear it to drop the runs caused by
    // their own preparation.
    std::vector<Call> calls;
    // Left empty, a recorded chain kernel does not touch the picture, so an in-place run ends with
    // the pixels it started with.
    Effect effect;

private:
    // A driver is a plain function pointer and cannot carry its name. The fold therefore registers
    // record<0> for kNames[0], record<1> for kNames[1] and so on, with the index built into each
    // function.
    template <int... N>
    void install(std::integer_sequence<int, N...>)
    {
        // Set before the first override is registered. There is room for one recorder only: a
        // second one would take over the pointer, and destroying either would clear it.
        s_active = this;
        (MP_OverrideKernelDriverForTest(kNames[N], record<N>), ...);
    }
    // Stands in for kernel N. It returns 0 in every case, the value the real drivers are expected
    // to return, so the chain goes on to its next step.
    template <int N>
    static int record(unsigned w, unsigned h, unsigned short* src, unsigned short* dst, unsigned, unsigned,
                      MP_Params* p)
    {
        ChainRecorder* r = s_active;
        if (!r)
            return 0;
        const std::string name = kNames[N];
        // Recorded before any effect runs, so the entry shows the state the chain prepared,
        // whatever the effect does to the picture or the globals.
        r->calls.push_back(Call{name, w, h, *p, _category, _progressstart, _progressdelta, MP_UI_GetPanoramaMode(),
                                MP_UI_GetShowExexcuteKernelOutput()});
        // The re-exposure gets a working substitute and never reaches the effect. Synthetic
        // exposures thus have real contents, and an effect that counts or brightens sees chain
        // steps only.
        if (name == "MP_calcPixelReExposePicture")
            KernelRecorder::reExpose(w, h, src, dst, p);
        else if (r->effect)
            r->effect(name, w, h, src, dst, *p);
        return 0;
    }
    static inline ChainRecorder* s_active = nullptr;
};

// Brightens every sample by one step: a run that happened is visible.
void brighten(const std::string&, unsigned w, unsigned h, unsigned short* src, unsigned short* dst,
              const MP_Params&)
{
    // Stops at 65535, so a full sample stays as it is. Two runs therefore add 2, cut off at 65535,
    // which is how the series tests compute their expected pictures.
    for (size_t i = 0; i < (size_t)w * h * 3; ++i)
        dst[i] = (unsigned short)std::min(65535, src[i] + 1);
}

// A block with every step switched on.
MP_RAWADJUST_DATA everythingOn()
{
    // Starts from neutral and moves each step's controls away from it. Most neighbouring controls
    // get different values, so rows that were swapped would show up in the row checks.
    MP_RAWADJUST_DATA d = MP_RawAdjustNeutral();
    d[eDENOISE_NOISE] = 0.4f;
    d[eDENOISE_COLORCLOUDS] = 0.3f;
    d[eDENOISE_BANDING] = 0.2f;
    d[eDENOISE_SMOOTH] = 0.6f;
    d[eDENOISE_HOTPIXEL] = 0.7f;
    d[eDENOISE_SHARPEN] = 0.45f;
    // Quality switches nothing on by itself; it changes the quality rows and the costs of noise
    // reduction and sharpening.
    d[eDENOISE_QUALITY] = 0.445f;
    d[eWHITEBALANCE_TEMPERATURE] = 0.6f;
    d[eWHITEBALANCE_RED] = 0.6f;
    d[eWHITEBALANCE_GREEN] = 0.5f;
    d[eWHITEBALANCE_BLUE] = 0.4f;
    d[eCOLOR_ABERRATION] = 0.35f;
    d[eCOLORBALANCE_CR] = 0.7f;
    d[eCOLORBALANCE_MG] = 0.3f;
    d[eCOLORBALANCE_YB] = 0.6f;
    const float bw[8] = {0.55f, 0.45f, 0.6f, 0.4f, 0.35f, 0.65f, 0.52f, 0.48f};
    // Relies on the eight black and white corrections lying one after another in the block,
    // starting at eCOLORBALANCE_WHITE.
    for (int k = 0; k < 8; ++k)
        d[eCOLORBALANCE_WHITE + k] = bw[k];
    d[eEXPOSE_BRILLIANCE] = 0.5f;
    d[eEXPOSE_GAMMA] = 0.7f;
    d[eEXPOSE_CONTRAST] = 0.6f;
    d[eEXPOSE_SHADOWS] = 0.3f;
    d[eEXPOSE_LIGHTS] = 0.8f;
    d[eEXPOSE_BLACKPOINT] = 0.1f;
    d[eEXPOSE_WHITEPOINT] = 0.9f;
    d[eDETAIL_CLARITY] = 0.3f;
    d[eDETAIL_CLARITY_SHADOWS] = 0.2f;
    d[eDETAIL_CLARITY_MIDTONES] = 0.4f;
    d[eDETAIL_CLARITY_LIGHTS] = 0.9f;
    d[eDETAIL_MICRODETAIL] = 0.2f;
    d[eDETAIL_MICRODETAIL_SHADOWS] = 1.3f;   // clamped to 1
    d[eDETAIL_MICRODETAIL_MIDTONES] = -0.2f;  // clamped to 0
    d[eDETAIL_MICRODETAIL_LIGHTS] = 0.5f;
    d[eCOLOR_INTENSITY] = 0.65f;
    d[eCOLOR_SHADOWS] = 0.3f;
    d[eCOLOR_LIGHTS] = 0.75f;
    // The eight palette controls are consecutive too and get 0.1 to 0.8 in rising order, so the
    // row checks can tell them apart.
    for (int k = 0; k < 8; ++k)
        d[ePALETTE_RED + k] = 0.1f * (float)(k + 1);
    d[eDISTORTION_VIGNETTE] = 0.2f;
    d[eDISTORTION_LENS] = 0.6f;
    d[eDISTORTION_ROTATE] = 0.45f;
    d[eDISTORTION_VERTICAL] = 0.55f;
    d[eDISTORTION_HORIZONTAL] = 0.4f;
    d[eDISTORTION_ZOOM] = 0.7f;
    d[eDISTORTION_ASPECT] = 0.52f;
    d[eDISTORTION_SCROLLH] = 0.3f;
    d[eDISTORTION_SCROLLV] = 0.65f;
    // These two are fields of their own, not entries of the value array. The first ends up in row
    // 8 of the geometry kernel, the second becomes the engine's panorama mode while the chain
    // runs.
    d.autofit = 1;
    d.panoramaMode = 1;
    return d;
}

// The kernels of the whole chain in their order.
const std::vector<std::string> kFullOrder = {
    "MP_calcPixelDeNoiseLumHD",     "MP_calcPixelDeNoiseLumHD",        "MP_calcPixelColorClouds",
    "MP_calcPixelDeNoiseBanding",   "MP_calcPixelLocalContrast",       "MP_calcPixelLocalContrast",
    "MP_calcPixelDeNoiseMedian",    "MP_calcPixelColorTemperature",    "MP_calcPixelWhitebalance",
    "MP_calcPixelChromaticAberration", "MP_calcPixelColorBalance",     "MP_calcPixelBWcorrection",
    "MP_calcPixelWeighedBW",        "MP_calcPixelBasicTools",          "MP_calcPixelLightShadow",
    "MP_calcPixelmanualbwpoint",    "MP_calcPixelLocalContrast",       "MP_calcPixelLocalContrast",
    "MP_calcPixelColorIntensity",   "MP_calcPixelColorPalette",        "MP_calcPixelColorLightShadow",
    "MP_calcPixelVignette",         "MP_calcPixelRAWGeometry",         "MP_calcPixelHDLumSharpen",
};

// The cost share of each of those runs for the block above (q = quality x 3
// + 0.1).
std::vector<float> fullCosts(float quality)
{
    // For quality 0.445 this is 1.435. The two noise runs then share 1.435 * 995.8, about 1429, as
    // 1072 and 357, and the sharpening costs about 974.
    const float q = quality * 3.0f + 0.1f;
    // The entries must stay in the order of kFullOrder, because the progress test pairs them with
    // the recorded runs by index.
    return {q * 995.8f * 0.75f, q * 995.8f * 0.25f, 1285.4f, 1360.8f, 525.05f, 525.05f, 208.7f, 24.7f,
            14.5f,              660.1f,             17.7f,   138.6f,  16.8f,   72.9f,   62.4f,  9.4f,
            845.1f,             496.2f,             35.4f,   149.1f,  32.8f,   68.4f,   361.2f, q * 678.6f};
}

// Common base of the chain tests: a small textured picture and a series that has no size unless a
// test gives it one.
class RawAdjustTest : public ExposureTest {
protected:
    void SetUp() override
    {
        ExposureTest::SetUp();
        picture = fixtures::texturedRGB(W, H, 3);
    }
    // Source and target may be the same buffer, and most tests use it that way. The defaults
    // describe one picture that takes up the whole progress range.
    void run(const MP_RAWADJUST_DATA& d, unsigned short* source, unsigned short* target, int category = 22,
             float start = 0.0f, float range = 1.0f, float divisor = 1.0f)
    {
        series.CalcRAWAdjustOnBuffer(d, W, H, source, target, category, start, range, divisor);
    }

    std::vector<uint16_t> picture;
    CExposureSeries series;
};

const std::string kWeighedBW = "MP_calcPixelWeighedBW";

}  // namespace

// ---- neutral controls -------------------------------------------------------------------------

TEST_F(RawAdjustTest, NeutralBlockRunsNoKernelAndCopiesTheSource)
{
    ChainRecorder rec;
    rec.effect = brighten;
    // Filled with 7 so that a target left unwritten cannot be mistaken for a copy of the source.
    std::vector<uint16_t> target(picture.size(), 7);
    run(MP_RawAdjustNeutral(), picture.data(), target.data());
    EXPECT_TRUE(rec.calls.empty());
    EXPECT_EQ(target, picture);

    const std::vector<uint16_t> before = picture;
    // In place there is nothing to copy, and the picture must come back unchanged. The brighten
    // effect would give away any kernel that ran all the same.
    run(MP_RawAdjustNeutral(), picture.data(), picture.data());
    EXPECT_TRUE(rec.calls.empty());
    EXPECT_EQ(picture, before);
    // The progress reaches 1 even when no step ran.
    EXPECT_FLOAT_EQ(MP_UI_GetGlobalCalculationProgress(), 1.0f);
}

// One row of the table below: the controls to move away from the neutral block, and the exact list
// of kernels that must follow, repeats included.
struct StepCase {
    const char* label;
    std::vector<std::pair<int, float>> values;
    std::vector<std::string> kernels;  // empty: the values are still neutral
};

class RawAdjustStep : public RawAdjustTest, public ::testing::WithParamInterface<StepCase> {};

// Values not named by the case stay neutral. The comparison covers the whole list, so a kernel too
// many fails just like a missing one.
TEST_P(RawAdjustStep, RunsOnlyWhenItsControlsLeaveNeutral)
{
    ChainRecorder rec;
    MP_RAWADJUST_DATA d = MP_RawAdjustNeutral();
    for (const auto& [index, value] : GetParam().values)
        d[index] = value;
    run(d, picture.data(), picture.data());
    EXPECT_EQ(rec.names(), GetParam().kernels);
}

// Short names for the two kernels that some cases expect twice in a row.
const std::string LumHD = "MP_calcPixelDeNoiseLumHD", LC = "MP_calcPixelLocalContrast";

// The cases pin down where neutral ends. Noise of 0.0009 still counts as neutral; 0.5003 starts
// the geometry kernel for the lens control but not for the vertical one, which has a wider
// tolerance. Clarity rests at 0.25 and temperature at 0.34814814. Equal white balance channels, a
// clarity curve without clarity and quality alone start nothing. Labels become part of the test
// names, so they must be unique and contain only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Steps, RawAdjustStep,
    ::testing::Values(
        StepCase{"Noise", {{eDENOISE_NOISE, 0.3f}}, {LumHD, LumHD}},
        StepCase{"NoiseBelowTolerance", {{eDENOISE_NOISE, 0.0009f}}, {}},
        StepCase{"ColorClouds", {{eDENOISE_COLORCLOUDS, 0.3f}}, {"MP_calcPixelColorClouds"}},
        StepCase{"Banding", {{eDENOISE_BANDING, 0.3f}}, {"MP_calcPixelDeNoiseBanding"}},
        StepCase{"Smooth", {{eDENOISE_SMOOTH, 0.3f}}, {LC, LC}},
        StepCase{"HotPixel", {{eDENOISE_HOTPIXEL, 0.3f}}, {"MP_calcPixelDeNoiseMedian"}},
        StepCase{"Temperature", {{eWHITEBALANCE_TEMPERATURE, 0.6f}}, {"MP_calcPixelColorTemperature"}},
        StepCase{"TemperatureExactlyNeutral", {{eWHITEBALANCE_TEMPERATURE, 0.34814814f}}, {}},
        StepCase{"WhiteBalance", {{eWHITEBALANCE_BLUE, 0.6f}}, {"MP_calcPixelWhitebalance"}},
        StepCase{"WhiteBalanceEqualChannels",
                 {{eWHITEBALANCE_RED, 0.7f}, {eWHITEBALANCE_GREEN, 0.7f}, {eWHITEBALANCE_BLUE, 0.7f}},
                 {}},
        StepCase{"Aberration", {{eCOLOR_ABERRATION, 0.3f}}, {"MP_calcPixelChromaticAberration"}},
        StepCase{"ColorBalance", {{eCOLORBALANCE_YB, 0.7f}}, {"MP_calcPixelColorBalance"}},
        StepCase{"BlackCorrection", {{eCOLORBALANCE_BLACK_YB, 0.3f}}, {"MP_calcPixelBWcorrection"}},
        StepCase{"Brilliance", {{eEXPOSE_BRILLIANCE, 0.3f}}, {"MP_calcPixelWeighedBW"}},
        StepCase{"Gamma", {{eEXPOSE_GAMMA, 0.7f}}, {"MP_calcPixelBasicTools"}},
        StepCase{"Contrast", {{eEXPOSE_CONTRAST, 0.3f}}, {"MP_calcPixelBasicTools"}},
        StepCase{"Shadows", {{eEXPOSE_SHADOWS, 0.3f}}, {"MP_calcPixelLightShadow"}},
        StepCase{"BlackPoint", {{eEXPOSE_BLACKPOINT, 0.1f}}, {"MP_calcPixelmanualbwpoint"}},
        StepCase{"WhitePoint", {{eEXPOSE_WHITEPOINT, 0.9f}}, {"MP_calcPixelmanualbwpoint"}},
        StepCase{"Clarity", {{eDETAIL_CLARITY, 0.3f}}, {LC}},
        StepCase{"ClarityExactlyNeutral", {{eDETAIL_CLARITY, 0.25f}}, {}},
        StepCase{"MicroDetail", {{eDETAIL_MICRODETAIL, 0.2f}}, {LC}},
        StepCase{"ClarityCurveAloneIsNeutral", {{eDETAIL_CLARITY_SHADOWS, 0.9f}}, {}},
        StepCase{"Intensity", {{eCOLOR_INTENSITY, 0.7f}}, {"MP_calcPixelColorIntensity"}},
        StepCase{"Palette", {{ePALETTE_MAGENTA, 0.7f}}, {"MP_calcPixelColorPalette"}},
        StepCase{"ColorLights", {{eCOLOR_LIGHTS, 0.7f}}, {"MP_calcPixelColorLightShadow"}},
        StepCase{"Vignette", {{eDISTORTION_VIGNETTE, 0.7f}}, {"MP_calcPixelVignette"}},
        StepCase{"LensFinerTolerance", {{eDISTORTION_LENS, 0.5003f}}, {"MP_calcPixelRAWGeometry"}},
        StepCase{"VerticalWithinTolerance", {{eDISTORTION_VERTICAL, 0.5003f}}, {}},
        StepCase{"ScrollV", {{eDISTORTION_SCROLLV, 0.3f}}, {"MP_calcPixelRAWGeometry"}},
        StepCase{"Sharpen", {{eDENOISE_SHARPEN, 0.3f}}, {"MP_calcPixelHDLumSharpen"}},
        StepCase{"QualityAloneIsNeutral", {{eDENOISE_QUALITY, 0.9f}}, {}}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.label); });

// ---- order, rows and progress --------------------------------------------------------------------

TEST_F(RawAdjustTest, RunsEveryStepInItsOrderWithTheEngineModesOfTheChain)
{
    ChainRecorder rec;
    // Both modes start at the opposite of what the chain uses, output on and panorama off. That
    // makes the switch visible in the recorded calls and the restoring visible afterwards.
    MP_UI_SetShowExexcuteKernelOutput(1);
    MP_UI_SetPanoramaMode(0);
    run(everythingOn(), picture.data(), picture.data());
    EXPECT_EQ(rec.names(), kFullOrder);
    for (const Call& c : rec.calls) {
        // The 1 comes from panoramaMode in the block, not from the global, which was set to 0
        // above.
        EXPECT_EQ(c.panorama, 1) << c.name;
        EXPECT_EQ(c.output, 0) << c.name;
        EXPECT_EQ(c.w, (unsigned)W);
        EXPECT_EQ(c.h, (unsigned)H);
    }
    EXPECT_EQ(MP_UI_GetShowExexcuteKernelOutput(), 1);
    EXPECT_EQ(MP_UI_GetPanoramaMode(), 0);
    // The output mode is global, so it is put back for the tests that follow.
    MP_UI_SetShowExexcuteKernelOutput(0);
}

namespace {

// Compares only as many leading entries as are listed; what stands behind them in the row is not
// checked.
void expectRow(const Call& c, int row, std::initializer_list<float> values)
{
    int i = 0;
    for (float v : values) {
        EXPECT_FLOAT_EQ(c.P.p[row][i], v) << c.name << " p" << row << "[" << i << "]";
        ++i;
    }
}
// Six pairs of position and value, the positions running from 0 to 1 in steps of 0.2 and every
// value 1: a curve that weighs all tones alike.
void expectFlat(const Call& c, int row) { expectRow(c, row, {0, 1, 0.2f, 1, 0.4f, 1, 0.6f, 1, 0.8f, 1, 1, 1}); }
void expectBlend(const Call& c, int row) { expectRow(c, row, {0, 100}); }
// Checks the full row. A failing ASSERT leaves only this helper, so one wrong row gives one
// message and the caller goes on with its other rows.
void expectNoGeometry(const Call& c, int row)
{
    for (int i = 0; i < MP_MAX_PARAMETERSETS; ++i)
        ASSERT_EQ(c.P.p[row][i], 0.0f) << c.name << " geometry row " << row;
}

}  // namespace

// The row layouts are a contract between chain and kernels: a value in the wrong row would still
// run and only give a wrong picture. The checks therefore go through all 24 runs one by one.
TEST_F(RawAdjustTest, HandsEachKernelTheRowsOfItsControls)
{
    ChainRecorder rec;
    const MP_RAWADJUST_DATA d = everythingOn();
    // A preview of a series four times as wide: s = 0.25.
    series.m_uiWidth = 4 * W;
    series.m_uiHeight = 4 * H;
    // Picture width over series width, 40 / 160. Rows scaled with the square root of s come out at
    // half their full-size value.
    const float s = 0.25f;
    // The chain measures with the weights it derived from the picture.
    MP_UI_SetLuminanceRGBFromBuffer(picture.data(), W, H, 1);
    // Has to be measured while the picture is as the chain will see it. The recorder has no effect
    // here, so the brilliance step meets the same pixels.
    const float L = MP_UI_GetAverageLuminance(picture.data(), (float)W, (float)H);
    run(d, picture.data(), picture.data());
    const std::vector<Call>& c = rec.calls;
    ASSERT_EQ(c.size(), kFullOrder.size());
    for (const Call& k : c) {
        EXPECT_FLOAT_EQ(k.P.previewscalingfactor, s);
        EXPECT_EQ(k.P.loopstep, MP_UI_GetLoopstep());
        EXPECT_FLOAT_EQ(k.P.kernel_exponent, MP_UI_GetKernelExponent());
    }
    // The chain adds 0.001 to the control and caps the sum at 1, so 0.445 arrives as 0.446.
    const float quality = std::min(0.445f + 0.001f, 1.0f);
    // The slider is bent by a power before use: 0.4 becomes about 0.333.
    const float noise = powf(0.4f, 1.2f);

    // First noise run: 0.333 halved by the preview scaling, about 0.167, at full quality.
    expectRow(c[0], 0, {noise * powf(s, 0.5f)});
    expectRow(c[0], 1, {quality});
    expectFlat(c[0], 2), expectBlend(c[0], 3), expectNoGeometry(c[0], 4);
    // Second noise run: a third of the first one's strength, about 0.056, and half the quality,
    // 0.223.
    expectRow(c[1], 0, {noise * 0.33333f * powf(s, 0.5f)});
    expectRow(c[1], 1, {quality * 0.5f});
    expectFlat(c[1], 2), expectBlend(c[1], 3), expectNoGeometry(c[1], 4);
    expectRow(c[2], 0, {0.5f}), expectRow(c[2], 1, {0.3f});
    expectFlat(c[2], 2), expectBlend(c[2], 3), expectNoGeometry(c[2], 4);
    expectRow(c[3], 0, {1.0f}), expectRow(c[3], 1, {0.2f});
    expectFlat(c[3], 2), expectBlend(c[3], 3), expectNoGeometry(c[3], 4);
    // Smoothing is the local contrast kernel run twice with the same rows. Its strength falls as
    // the control rises: 0.6 gives about 0.122, and 1 would give 0.0625, both below the 0.25 at
    // which clarity is neutral.
    for (int i : {4, 5}) {
        expectRow(c[i], 0, {0.1f}), expectRow(c[i], 1, {0.25f - 0.1875f * powf(0.6f, 0.75f)});
        expectFlat(c[i], 2), expectBlend(c[i], 3), expectNoGeometry(c[i], 4);
    }
    expectRow(c[6], 0, {0.7f});
    // Unlike the flat curve, this one fades the hot pixel step out towards black and white: 0 at
    // both ends, 1 at 0.4 and 0.6.
    expectRow(c[6], 1, {0, 0, 0.2f, 0.8f, 0.4f, 1, 0.6f, 1, 0.8f, 0.8f, 1, 0});
    expectBlend(c[6], 2), expectNoGeometry(c[6], 3);
    expectRow(c[7], 0, {0.6f}), expectFlat(c[7], 1), expectBlend(c[7], 2), expectNoGeometry(c[7], 3);
    // Red, green and blue follow two leading zeros in a single row, while the colour balance below
    // spreads its three values over three rows.
    expectRow(c[8], 0, {0, 0, 0.6f, 0.5f, 0.4f}), expectBlend(c[8], 1), expectNoGeometry(c[8], 2);
    expectRow(c[9], 0, {0.4f}), expectRow(c[9], 1, {0.35f}), expectBlend(c[9], 2), expectNoGeometry(c[9], 3);
    // Only half of the distance from the middle is passed on: 0.7 becomes 0.6, 0.3 becomes 0.4 and
    // 0.6 becomes 0.55.
    expectRow(c[10], 0, {0.5f + 0.5f * (0.7f - 0.5f)});
    expectRow(c[10], 1, {0.5f + 0.5f * (0.3f - 0.5f)});
    expectRow(c[10], 2, {0.5f + 0.5f * (0.6f - 0.5f)});
    expectBlend(c[10], 3), expectNoGeometry(c[10], 4);
    const float bw[8] = {0.55f, 0.45f, 0.6f, 0.4f, 0.35f, 0.65f, 0.52f, 0.48f};
    // One correction per row, in the order of the block and unscaled. Eight value rows push the
    // blend and geometry rows to 8 and 9.
    for (int k = 0; k < 8; ++k)
        expectRow(c[11], k, {bw[k]});
    expectBlend(c[11], 8), expectNoGeometry(c[11], 9);
    // The row depends on the picture's average luminance and not on the brilliance control, which
    // only takes effect in the mix after the kernel.
    expectRow(c[12], 0, {powf(L, 1.5f) * 0.5f}), expectBlend(c[12], 1), expectNoGeometry(c[12], 2);
    // Row 0 holds a fixed 0.5, row 1 the contrast as it is, and row 2 the gamma at half its
    // distance from the middle, so 0.7 arrives as 0.6.
    expectRow(c[13], 0, {0.5f}), expectRow(c[13], 1, {0.6f}), expectRow(c[13], 2, {0.5f + 0.5f * (0.7f - 0.5f)});
    expectFlat(c[13], 3), expectBlend(c[13], 4), expectNoGeometry(c[13], 5);
    // Lights come before shadows here: 0.8 in row 2, 0.3 in row 3. The colour variant further down
    // uses the same order.
    expectRow(c[14], 0, {1}), expectRow(c[14], 1, {0}), expectRow(c[14], 2, {0.8f}), expectRow(c[14], 3, {0.3f});
    expectBlend(c[14], 4), expectNoGeometry(c[14], 5);
    expectRow(c[15], 0, {0.1f}), expectRow(c[15], 1, {0.9f}), expectBlend(c[15], 2), expectNoGeometry(c[15], 3);
    // Clarity 0.3: strength 2 x (0.3 - 0.25); curve from S, M, L = 0.2, 0.4, 0.9.
    expectRow(c[16], 0, {1}), expectRow(c[16], 1, {2.0f * (0.3f - 0.25f)});
    // Each inner point is its own region's value plus a quarter of the neighbouring region's: 0.2
    // + 0.1 = 0.3, then 0.45, 0.625 and 1.0. The end points are S and L alone.
    expectRow(c[16], 2,
              {0, 0.2f, 0.2f, 0.2f + 0.25f * 0.4f, 0.4f, 0.25f * 0.2f + 0.4f, 0.6f, 0.4f + 0.25f * 0.9f, 0.8f,
               0.25f * 0.4f + 0.9f, 1, 0.9f});
    expectBlend(c[16], 3), expectNoGeometry(c[16], 4);
    // Micro detail 0.2: the value itself; S, M, L clamped to 1, 0, 0.5.
    expectRow(c[17], 0, {0.1f}), expectRow(c[17], 1, {0.2f});
    // The same rule with S, M, L = 1, 0, 0.5: a quarter of S gives the middle point 0.25, a
    // quarter of L gives 0.125. Without the clamping, S = 1.3 and M = -0.2 would give other
    // points.
    expectRow(c[17], 2, {0, 1, 0.2f, 1, 0.4f, 0.25f, 0.6f, 0.125f, 0.8f, 0.5f, 1, 0.5f});
    expectBlend(c[17], 3), expectNoGeometry(c[17], 4);
    expectRow(c[18], 0, {0.65f}), expectFlat(c[18], 1), expectBlend(c[18], 2), expectNoGeometry(c[18], 3);
    for (int k = 0; k < 8; ++k)
        expectRow(c[19], k, {0.1f * (float)(k + 1)});
    expectBlend(c[19], 8), expectNoGeometry(c[19], 9);
    // Lights first again, 0.75, and shadows second, 0.3.
    expectRow(c[20], 0, {0.75f}), expectRow(c[20], 1, {0.3f}), expectBlend(c[20], 2), expectNoGeometry(c[20], 3);
    // The control is centred to -0.6 here. A negative base with a fractional exponent would give
    // NaN, so the power is taken of -v and then subtracted: 0.5 - 0.35 * 0.465, about 0.337.
    const float v = 2.0f * (0.2f - 0.5f);
    expectRow(c[21], 0, {0.5f - 0.35f * powf(-v, 1.5f)}), expectRow(c[21], 1, {0}), expectRow(c[21], 2, {1});
    expectRow(c[21], 3, {0.5f, 0.5f}), expectRow(c[21], 4, {0, 0, 1, 1, 1});
    expectBlend(c[21], 5), expectNoGeometry(c[21], 6);
    // Most geometry controls arrive as they are. Zoom is passed as its distance from 0.5, here
    // 0.2, the two scroll values share row 6, and autofit closes the block in row 8.
    expectRow(c[22], 0, {0.6f}), expectRow(c[22], 1, {0.55f}), expectRow(c[22], 2, {0.4f});
    expectRow(c[22], 3, {0.45f}), expectRow(c[22], 4, {0.7f - 0.5f}), expectRow(c[22], 5, {0.52f});
    expectRow(c[22], 6, {0.3f, 0.65f}), expectRow(c[22], 7, {0.5f, 0.5f}), expectRow(c[22], 8, {1.0f});
    // Sharpening runs last and is scaled like the noise reduction, 0.45 * 0.5 = 0.225, but keeps
    // the undivided quality of 0.446.
    expectRow(c[23], 0, {0.45f * powf(s, 0.5f)}), expectRow(c[23], 1, {quality});
    expectFlat(c[23], 2), expectBlend(c[23], 3), expectNoGeometry(c[23], 4);
}

TEST_F(RawAdjustTest, SeriesWithoutSizeTakesThePictureAsFullSize)
{
    ChainRecorder rec;
    MP_RAWADJUST_DATA d = MP_RawAdjustNeutral();
    // With no series size the scaling factor is 1, so 0.64 must reach the kernel unchanged; a
    // factor below 1 would reduce it.
    d[eDENOISE_SHARPEN] = 0.64f;
    d[eDENOISE_QUALITY] = 0.999f;  // the quality row is capped at 1
    // The zoom control is there to bring in the geometry kernel, whose row 8 must now show 0
    // instead of 1.
    d.autofit = 0;
    d[eDISTORTION_ZOOM] = 0.6f;
    run(d, picture.data(), picture.data());
    ASSERT_EQ(rec.names(), (std::vector<std::string>{"MP_calcPixelRAWGeometry", "MP_calcPixelHDLumSharpen"}));
    EXPECT_FLOAT_EQ(rec.calls[0].P.p[8][0], 0.0f);
    EXPECT_FLOAT_EQ(rec.calls[1].P.previewscalingfactor, 1.0f);
    EXPECT_FLOAT_EQ(rec.calls[1].P.p[0][0], 0.64f);
    EXPECT_FLOAT_EQ(rec.calls[1].P.p[1][0], 1.0f);
}

TEST_F(RawAdjustTest, ClarityBelowItsNeutralValueIsTheStrengthItself)
{
    ChainRecorder rec;
    MP_RAWADJUST_DATA d = MP_RawAdjustNeutral();
    // Below 0.25 the control is passed on unchanged, 0.2 for 0.2. Above it the formula changes:
    // 0.3 gives 2 * 0.05 = 0.1.
    d[eDETAIL_CLARITY] = 0.2f;
    run(d, picture.data(), picture.data());
    ASSERT_EQ(rec.calls.size(), 1u);
    EXPECT_FLOAT_EQ(rec.calls[0].P.p[1][0], 0.2f);
    EXPECT_FLOAT_EQ(rec.calls[0].P.p[0][0], 1.0f);
}

TEST_F(RawAdjustTest, VignetteAboveTheMiddleBrightens)
{
    ChainRecorder rec;
    MP_RAWADJUST_DATA d = MP_RawAdjustNeutral();
    d[eDISTORTION_VIGNETTE] = 0.9f;
    run(d, picture.data(), picture.data());
    ASSERT_EQ(rec.calls.size(), 1u);
    // Above the middle the distance is positive, 0.8, so the term is added: 0.5 + 0.35 * 0.716,
    // about 0.75. Below the middle it is subtracted.
    const float v = 2.0f * (0.9f - 0.5f);
    EXPECT_FLOAT_EQ(rec.calls[0].P.p[0][0], 0.5f + 0.35f * powf(v, 1.5f));
}

TEST_F(RawAdjustTest, ProgressIsSharedByTheCostWeights)
{
    ChainRecorder rec;
    const MP_RAWADJUST_DATA d = everythingOn();
    // A window's start is scaled by the divisor, its length by the range. The windows join up only
    // if range equals 1 / divisor, as 0.5 and 2 do here.
    const float start = 0.25f, range = 0.5f, divisor = 2.0f;
    run(d, picture.data(), picture.data(), 22, start, range, divisor);
    const std::vector<float> costs = fullCosts(0.445f);
    ASSERT_EQ(rec.calls.size(), costs.size());
    float total = 0.0f;
    for (float c : costs)
        total += c;
    float done = 0.0f;
    // The costs add up to about 9313. The first run's 1072 is a share of 0.115, so its window
    // begins at 0.25 and spans 0.0575, and the second begins at 0.3075.
    for (size_t i = 0; i < costs.size(); ++i) {
        EXPECT_EQ(rec.calls[i].category, 22);
        EXPECT_NEAR(rec.calls[i].start, start + (done / total) / divisor, 1e-6f) << i;
        EXPECT_NEAR(rec.calls[i].span, range * costs[i] / total, 1e-6f) << i;
        done += costs[i];
    }
    // The runs cover [start, start + range) without gap.
    EXPECT_NEAR(rec.calls.back().start + rec.calls.back().span, start + range, 1e-5f);
    // The windows end at 0.75, yet the chain reports 1 once it has finished.
    EXPECT_FLOAT_EQ(MP_UI_GetGlobalCalculationProgress(), 1.0f);
}

TEST_F(RawAdjustTest, ProgressOfASingleStepSpansTheWholeRange)
{
    ChainRecorder rec;
    MP_RAWADJUST_DATA d = MP_RawAdjustNeutral();
    // With one step its cost is also the total, so the weight cancels out and the window is
    // exactly the start and range passed in.
    d[eCOLOR_INTENSITY] = 0.8f;
    run(d, picture.data(), picture.data(), 5, 0.1f, 0.3f, 1.0f);
    ASSERT_EQ(rec.calls.size(), 1u);
    EXPECT_EQ(rec.calls[0].category, 5);
    EXPECT_FLOAT_EQ(rec.calls[0].start, 0.1f);
    EXPECT_FLOAT_EQ(rec.calls[0].span, 0.3f);
}

// ---- luminance weights -------------------------------------------------------------------------------

TEST_F(RawAdjustTest, LuminanceWeightsAreMeasuredAgainAfterTheToneSteps)
{
    // Has the weights measured from the picture instead of taken from the settings.
    StoreSettings().m_bLuminanceAuto = true;
    // A warm picture at first; the manual black and white point turns it
    // cold, the geometry step neutral grey.
    std::vector<uint16_t> warm = fixtures::texturedRGB(W, H, 5);
    for (size_t i = 0; i < warm.size(); i += 3)
        warm[i + 2] = (uint16_t)(warm[i + 2] / 4);
    std::vector<uint16_t> cold = warm;
    // Exchanging first and third channel moves the weak channel from one end to the other, so the
    // measured weights must change.
    for (size_t i = 0; i < cold.size(); i += 3)
        std::swap(cold[i], cold[i + 2]);
    std::vector<uint16_t> grey = fixtures::texturedRGB(W, H, 6);
    for (size_t i = 0; i < grey.size(); i += 3)
        grey[i + 1] = grey[i + 2] = grey[i];

    // Measuring sets the engine's global weights as a side effect. That does no harm here, because
    // the chain measures again when it starts.
    auto weightsOf = [](std::vector<uint16_t>& p) {
        MP_UI_SetLuminanceRGBFromBuffer(p.data(), W, H, 1);
        std::array<float, 3> w{};
        MP_UI_GetLuminanzConvRGB(&w[0], &w[1], &w[2]);
        return w;
    };
    const auto a = weightsOf(warm), b = weightsOf(cold), g = weightsOf(grey);
    // A precondition of the test: if two of the pictures gave equal weights, a missing measurement
    // would go unnoticed.
    ASSERT_NE(a, b);
    ASSERT_NE(b, g);

    ChainRecorder rec;
    // Replaces the whole picture at the two steps after which the chain is to measure again; all
    // other kernels leave it alone.
    rec.effect = [&](const std::string& name, unsigned, unsigned, unsigned short*, unsigned short* dst,
                     const MP_Params&) {
        if (name == "MP_calcPixelmanualbwpoint")
            std::copy(cold.begin(), cold.end(), dst);
        if (name == "MP_calcPixelRAWGeometry")
            std::copy(grey.begin(), grey.end(), dst);
    };
    std::vector<uint16_t> pic = warm;
    run(everythingOn(), pic.data(), pic.data());
    ASSERT_EQ(rec.calls.size(), kFullOrder.size());
    for (size_t i = 0; i < rec.calls.size(); ++i) {
        const Call& c = rec.calls[i];
        // Run 15 is the manual black and white point, run 22 the geometry. A kernel that changes
        // the picture still gets the old weights, and the new ones start with the run after it, 16
        // and 23. Sharpening at 23 is thus the only run with the third set.
        const auto& expected = i <= 15 ? a : (i <= 22 ? b : g);
        EXPECT_EQ((std::array<float, 3>{c.P.lumr, c.P.lumg, c.P.lumb}), expected) << i << " " << c.name;
    }
}

TEST_F(RawAdjustTest, ConfiguredLuminanceWeightsWhenNotMeasured)
{
    StoreSettings().m_bLuminanceAuto = false;
    StoreSettings().m_fLuminanceR = 0.5f;
    StoreSettings().m_fLuminanceG = 0.3f;
    StoreSettings().m_fLuminanceB = 0.2f;
    // Turns the three settings into the engine's weights. They are read back below, so the test
    // does not depend on how the settings are converted.
    StoreSettings().SetLuminanceRGBBySliderValues();
    std::array<float, 3> w{};
    MP_UI_GetLuminanzConvRGB(&w[0], &w[1], &w[2]);
    MP_UI_SetLuminanceRGBFromBuffer(picture.data(), W, H, 1);  // something else in between

    ChainRecorder rec;
    MP_RAWADJUST_DATA d = MP_RawAdjustNeutral();
    d[eCOLOR_INTENSITY] = 0.8f;
    run(d, picture.data(), picture.data());
    ASSERT_EQ(rec.calls.size(), 1u);
    // Equality shows that the chain installed the configured weights itself, over the measured
    // ones left by the call above.
    EXPECT_EQ((std::array<float, 3>{rec.calls[0].P.lumr, rec.calls[0].P.lumg, rec.calls[0].P.lumb}), w);
}

// ---- brilliance ---------------------------------------------------------------------------------------

TEST_F(RawAdjustTest, BrillianceBlendsTheKernelResultByItsSquareRoot)
{
    MP_RAWADJUST_DATA d = MP_RawAdjustNeutral();
    d[eEXPOSE_BRILLIANCE] = 0.3f;
    // The mix works in 14-bit fixed point: the root of 0.3 is about 0.5477, which is cut off to
    // 8973 of 16384.
    const int a = (int)(std::sqrt(0.3f) * 16384.0f);
    std::vector<uint16_t> expected(picture.size());
    // For a sample of 20000 and its inverse 45535: (20000 * 7411 + 45535 * 8973) >> 14 = 33984.
    // The two weights add up to 16384, so the sum is at most 65535 * 16384 and fits a signed
    // 32-bit int.
    for (size_t i = 0; i < picture.size(); ++i)
        expected[i] = (uint16_t)((picture[i] * (16384 - a) + (int)(65535 - picture[i]) * a) >> 14);

    // The mix must give identical samples whatever the number of threads.
    for (int threads : {1, 2, 8}) {
        ThreadCountScope scope(threads);
        ChainRecorder rec;
        // The kernel overwrites the picture in place, so the mix has to take the original samples
        // from a copy. An inverse differs from its source at every sample, which makes a wrong
        // share visible.
        rec.effect = [](const std::string&, unsigned w, unsigned h, unsigned short* src, unsigned short* dst,
                        const MP_Params&) {
            for (size_t i = 0; i < (size_t)w * h * 3; ++i)
                dst[i] = (unsigned short)(65535 - src[i]);  // the inverse picture
        };
        std::vector<uint16_t> pic = picture;
        run(d, pic.data(), pic.data());
        ASSERT_EQ(rec.names(), std::vector<std::string>{kWeighedBW});
        EXPECT_EQ(pic, expected) << threads << " threads";
    }
}

TEST_F(RawAdjustTest, BrillianceWithoutRoomForItsCopyIsLeftOutAndReported)
{
    const uint64_t saved = MP_GetAllocationLimit();
    // One byte less than the 7200 the copy needs, so exactly this allocation is refused.
    MP_SetAllocationLimit((uint64_t)W * H * 6 - 1);
    MessageRecorder messages;
    ChainRecorder rec;
    rec.effect = brighten;
    MP_RAWADJUST_DATA d = MP_RawAdjustNeutral();
    d[eEXPOSE_BRILLIANCE] = 0.4f;
    d[eCOLOR_INTENSITY] = 0.8f;
    std::vector<uint16_t> pic = picture;
    run(d, pic.data(), pic.data());
    // Lifted again before the results are checked, as the limit is global.
    MP_SetAllocationLimit(saved);
    // Without the copy the brilliance kernel is not started at all, because its result could not
    // be mixed. The chain carries on with the next step.
    EXPECT_EQ(rec.names(), std::vector<std::string>{"MP_calcPixelColorIntensity"});
    EXPECT_TRUE(messages.contains("Es steht nicht genügend Arbeitsspeicher zur Verfügung.", 2));
    // Only the later step changed the picture.
    std::vector<uint16_t> once = picture;
    brighten("", W, H, once.data(), once.data(), MP_Params{});
    EXPECT_EQ(pic, once);
}

// ---- refusals -------------------------------------------------------------------------------------------

TEST_F(RawAdjustTest, MissingPicturesOnlyResetTheProgress)
{
    ChainRecorder rec;
    rec.effect = brighten;
    const std::vector<uint16_t> before = picture;
    // A value other than 0 beforehand, so that the reset can be seen; it is set again before the
    // second call for the same reason.
    MP_UI_SetGlobalCalculationProgress(0.7f);
    run(everythingOn(), nullptr, picture.data());
    EXPECT_FLOAT_EQ(MP_UI_GetGlobalCalculationProgress(), 0.0f);
    MP_UI_SetGlobalCalculationProgress(0.7f);
    run(everythingOn(), picture.data(), nullptr);
    EXPECT_FLOAT_EQ(MP_UI_GetGlobalCalculationProgress(), 0.0f);
    // A width of zero is refused as well, although both pictures are there.
    series.CalcRAWAdjustOnBuffer(everythingOn(), 0, H, picture.data(), picture.data(), 22, 0, 1, 1);
    EXPECT_TRUE(rec.calls.empty());
    EXPECT_EQ(picture, before);
}

// ---- the whole series -----------------------------------------------------------------------------------

namespace {

// Builds a prepared exposure with full picture and preview. The seed selects both the contents and
// the file name. It checks with EXPECT because ASSERT cannot be used in a function that returns a
// value.
CExposure* loadedExposure(int w, int h, uint32_t seed)
{
    CExposure* e = new CExposure();
    FIBITMAP* b = imagefiles::makeRGB16(w, h, seed);
    EXPECT_TRUE(e->Load(QString("/serie/bild_%1.tif").arg(seed), b));
    EXPECT_TRUE(e->Prepare(b, -1.0f));
    return e;
}

}  // namespace

TEST_F(RawAdjustTest, SeriesDevelopsEveryCameraExposureAndDerivesTheSyntheticsAgain)
{
    constexpr int FW = 400, FH = 300;
    MP_UI_SetPreviewSize(0.1f);  // previews smaller than the pictures
    ChainRecorder rec;
    CExposure* first = loadedExposure(FW, FH, 1);
    CExposure* second = loadedExposure(FW, FH, 2);
    // Without a smaller preview the test could not tell whether the chain worked on the full
    // picture or on the preview.
    ASSERT_LT(first->m_uiWidthPrev, (unsigned)FW);
    CExposure* synthetic = new CExposure();
    // Derived from the first exposure with the value 0.3, which has to turn up again in the check
    // at the end.
    ASSERT_TRUE(synthetic->Synthetic(first, 0.3f));
    series.AddExposure(first);
    series.AddExposure(second);
    series.AddExposure(synthetic);
    series.SetMaster(first);
    // Drops the runs caused by building the series. The effect is set only now, so the pictures
    // start out unbrightened.
    rec.calls.clear();
    rec.effect = brighten;

    std::vector<std::vector<uint16_t>> fullBefore;
    // Walks the series' own list instead of the order of adding, so that index i means the same
    // exposure in the checks below.
    for (CExposure* e : series.m_vExposures)
        fullBefore.emplace_back(e->m_pusBuffer, e->m_pusBuffer + (size_t)FW * FH * 3);

    HDRProgressThread scope(4, 3600000u);
    QStringList titles;
    std::vector<float> progress;
    // A direct connection calls the lambda at once in the emitting thread. No event loop runs
    // here, so a queued call might never arrive.
    QObject::connect(&scope, &HDRProgressThread::updateWindowTitle, &scope, [&](QString t) { titles << t; },
                     Qt::DirectConnection);
    QObject::connect(
        &scope, &HDRProgressThread::sendMessage, &scope,
        [&](SMessage m, f32) {
            // Keeps only the messages of the chain's category that carry a progress value;
            // negative values are passed over.
            if (m.category == 22 && m.progress >= 0.0f)
                progress.push_back(m.progress);
        },
        Qt::DirectConnection);

    MP_UI_SetShowExexcuteKernelOutput(1);
    MP_RAWADJUST_DATA d = MP_RawAdjustNeutral();
    d[eCOLOR_INTENSITY] = 0.8f;
    d[eEXPOSE_CONTRAST] = 0.7f;
    series.CalcRAWAdjust(d);
    EXPECT_EQ(MP_UI_GetShowExexcuteKernelOutput(), 1);
    MP_UI_SetShowExexcuteKernelOutput(0);

    // Two camera exposures, two steps each, on the full pictures.
    const std::vector<Call> chain = rec.chainCalls();
    ASSERT_EQ(chain.size(), 4u);
    // Contrast and intensity share 108.3, so contrast gets 0.673 of each exposure's half. For the
    // second exposure the windows begin at 0.5 and at about 0.837.
    const float total = 72.9f + 35.4f;
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(chain[2 * k].name, "MP_calcPixelBasicTools");
        EXPECT_EQ(chain[2 * k + 1].name, "MP_calcPixelColorIntensity");
        for (int j = 0; j < 2; ++j) {
            const Call& c = chain[2 * k + j];
            EXPECT_EQ(c.w, (unsigned)FW);
            EXPECT_EQ(c.h, (unsigned)FH);
            EXPECT_EQ(c.category, 22);
            // Unlike the preview test above, the full pictures are developed here, so nothing is
            // scaled down.
            EXPECT_FLOAT_EQ(c.P.previewscalingfactor, 1.0f);
        }
        EXPECT_NEAR(chain[2 * k].start, (float)k / 2.0f, 1e-6f);
        EXPECT_NEAR(chain[2 * k].span, 0.5f * 72.9f / total, 1e-6f);
        EXPECT_NEAR(chain[2 * k + 1].start, (float)k / 2.0f + (72.9f / total) / 2.0f, 1e-6f);
    }
    // The count covers camera exposures only: the series holds three, but the titles say 2.
    EXPECT_EQ(titles, (QStringList{"RAW-Entwicklung 1/2", "RAW-Entwicklung 1/2", "RAW-Entwicklung 2/2",
                                   "RAW-Entwicklung 2/2"}));
    ASSERT_GE(progress.size(), 2u);
    // The last two reports are the ends of the two exposures, 1/2 and 2/2.
    EXPECT_FLOAT_EQ(progress[progress.size() - 2], 0.5f);
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);

    for (int i = 0; i < series.m_vExposures.size(); ++i) {
        CExposure* e = series.m_vExposures[i];
        if (e->m_bSynthetic)
            continue;
        // Both steps brightened the full picture; the preview was made from it.
        std::vector<uint16_t> developed = fullBefore[(size_t)i];
        // One step for contrast and one for intensity, cut off at 65535 like the effect itself.
        for (uint16_t& v : developed)
            v = (uint16_t)std::min(65535, v + 2);
        ASSERT_TRUE(std::equal(developed.begin(), developed.end(), e->m_pusBuffer)) << i;
        std::vector<uint16_t> preview((size_t)e->m_uiWidthPrev * e->m_uiHeightPrev * 3);
        // Makes the expected preview from the whole developed picture. A preview that was
        // brightened by itself, or left from before, would not match sample for sample.
        MP_UI_zoomPreviewPicture(developed.data(), preview.data(), 0, 0, 0, 0, (float)e->m_uiWidthPrev,
                                 (float)e->m_uiHeightPrev, (float)e->m_uiWidthPrev, FW, FH, 0, 0, FW, FH);
        EXPECT_TRUE(std::equal(preview.begin(), preview.end(), e->m_pusBufferPrev)) << i;
    }

    // The synthetic exposure was not developed itself but derived again from
    // the developed master preview.
    const std::vector<std::string> all = rec.names(true);
    // An empty list is ruled out first, since back() on it would be undefined.
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.back(), "MP_calcPixelReExposePicture");
    std::vector<uint16_t> derived((size_t)first->m_uiWidthPrev * first->m_uiHeightPrev * 3);
    MP_Params P{};
    P.p[0][0] = 0.5f;
    P.p[1][0] = 0.3f;
    // Applies the same re-exposure to the master's preview as it is now. The comparison fails if
    // the synthetic still rests on the undeveloped one.
    KernelRecorder::reExpose(first->m_uiWidthPrev, first->m_uiHeightPrev, first->m_pusBufferPrev, derived.data(),
                             &P);
    EXPECT_TRUE(std::equal(derived.begin(), derived.end(), synthetic->m_pusBufferPrev));
}

TEST_F(RawAdjustTest, ExposureWithoutFullPictureIsLeftAsItIs)
{
    ChainRecorder rec;
    CExposure* e = loadedExposure(64, 48, 4);
    // Takes the full picture away and keeps the preview. The pointer is cleared so that nothing
    // uses or frees the buffer a second time.
    std::free(e->m_pusBuffer);
    e->m_pusBuffer = nullptr;
    // Counts on the preview having the full 64 x 48 size for a picture this small.
    const std::vector<uint16_t> preview(e->m_pusBufferPrev, e->m_pusBufferPrev + (size_t)64 * 48 * 3);
    series.AddExposure(e);
    MP_RAWADJUST_DATA d = MP_RawAdjustNeutral();
    d[eCOLOR_INTENSITY] = 0.8f;
    rec.effect = brighten;
    series.CalcRAWAdjust(d);
    // The preview must not be developed in place of the missing picture, so no chain kernel may
    // run.
    EXPECT_TRUE(rec.chainCalls().empty());
    EXPECT_TRUE(std::equal(preview.begin(), preview.end(), e->m_pusBufferPrev));
}

// A cancel that arrives while the series is developed stops it between
// exposures: the ones done stay developed, the one being developed and the
// rest keep their pictures, and none is left with only part of its chain.
TEST_F(RawAdjustTest, ACancelLeavesEveryExposureWholeAndStopsTheRest)
{
    constexpr int FW = 160, FH = 120;
    // Each exposure takes two runs, so calls 1 and 2 fall in the first and calls 3 and 4 in the
    // second. A cancel during an exposure's last step still discards that exposure: call 2 leaves
    // none developed, call 4 leaves one.
    const struct {
        int cancelAtCall;  // 0: no cancel; k: the k-th kernel run asks to cancel
        int developed;     // exposures that come out developed
    } cases[] = {{0, 3}, {1, 0}, {2, 0}, {3, 1}, {4, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cancelAtCall);
        // Every case gets a new series, because the one before has been developed in part.
        CExposureSeries s;
        std::vector<std::vector<uint16_t>> before;
        for (int i = 0; i < 3; ++i) s.AddExposure(loadedExposure(FW, FH, i + 1));
        s.SetMaster(s.m_vExposures[0]);
        // In the series' order, which is the order they are developed in.
        for (CExposure* e : s.m_vExposures) before.emplace_back(e->m_pusBuffer, e->m_pusBuffer + (size_t)FW * FH * 3);
        ChainRecorder rec;
        int runs = 0;
        rec.effect = [&](const std::string& name, unsigned w, unsigned h, unsigned short* src, unsigned short* dst,
                         const MP_Params& p) {
            // Brightens before asking to cancel, so the current exposure already has changed
            // samples when the request arrives. The checks pass only if that work never reaches
            // its picture.
            brighten(name, w, h, src, dst, p);
            if (++runs == c.cancelAtCall)
                MP_UI_SetIsCalculatingCancelRequest(1);
        };
        MP_RAWADJUST_DATA d = MP_RawAdjustNeutral();
        d[eCOLOR_INTENSITY] = 0.8f;
        d[eEXPOSE_CONTRAST] = 0.7f;  // two steps per exposure
        HDRProgressThread scope(4, 3600000u);
        s.CalcRAWAdjust(d);
        // The request is a global flag; left standing, it would stop the next case before its
        // first step.
        MP_UI_SetIsCalculatingCancelRequest(0);
        for (int i = 0; i < 3; ++i) {
            std::vector<uint16_t> expected = before[(size_t)i];
            // Exposures before the limit must show both steps, the others their original samples.
            // A difference of 1 would mean half a chain.
            if (i < c.developed)
                for (uint16_t& v : expected)
                    v = (uint16_t)std::min(65535, v + 2);
            EXPECT_TRUE(std::equal(expected.begin(), expected.end(), s.m_vExposures[i]->m_pusBuffer)) << i;
        }
    }
}
