// The exact values of the colour drivers, their progress cadence and what
// they do when their memory is refused.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "PrintFields.h"
#include "ColourCases.h"
#include "core/MP_dispatch.h"
#include "effects/colour/MP_colour_drivers.h"
#include "effects/film/MP_film_drivers.h"
#include "effects/position/MP_position_drivers.h"
#include "effects/colour/MP_colour.h"

namespace {

using namespace colourtest;

// Fixture for tests that touch engine-wide settings. The teardown puts back the allocation limit,
// the cancel request and the message handler and frees the geometry buffers, so one test's refused
// memory or installed handler does not reach the next test.
class ColourValues : public EngineTest {
protected:
    void TearDown() override
    {
        // The refusal test lowers the limit to 100 and does not raise it again itself. Doing it
        // here also covers a test that an ASSERT ended early.
        MP_SetAllocationLimit(16ull << 30);
        MP_UI_SetIsCalculatingCancelRequest(0);
        C_SetMessageHandler(nullptr);
        MP_geometryFreeBuffers();
        EngineTest::TearDown();
    }
    // Runs a kernel by name on a copy of `src` (destination apart).
    Image runKernel(const char* name, const Image& src, int w, int h, MP_Params p, int* result = nullptr)
    {
        // The kernel call takes writable pointers, so it works on a private copy of the picture,
        // and `p` arrives by value for the same reason. A test can therefore run the same source
        // and parameters twice, as the exchange and negative tests do.
        Image in = src, out(src.size(), 0);
        const int r = MP_UI_executeKernel(name, w, h, in.data(), out.data(), 6, 6, &p, -1, 0, 0);
        if (result)
            *result = r;
        return out;
    }
};

// Slot 0 of the blend row is the blend mode and slot 1 the opacity in percent. The row number
// differs by kernel because it follows the control rows: 3 for the colour balance with its three
// sliders, 0 for the negative, which has no controls.
void normalBlend(MP_Params& p, int row)
{
    p.p[row][0] = 0.0f;
    p.p[row][1] = 100.0f;
}

TEST(ColourExponents, ChannelGammaSliderEndsAndCentre)
{
    const float s[3] = {0.0f, 0.5f, 1.0f};
    float e[3];
    MP_gammaColorExponents(s, e);
    EXPECT_FLOAT_EQ(e[0], 1.995f);
    EXPECT_FLOAT_EQ(e[1], 1.0f);
    EXPECT_FLOAT_EQ(e[2], 0.005f);
}

// `s` holds the red, green and blue sliders and `e` the exponents expected for them.
struct BalanceCase {
    float s[3];
    float e[3];
};
// googletest finds this by argument-dependent lookup and uses it to show the parameter in failure
// messages, so it has to stay in the namespace of its type.
void PrintTo(const BalanceCase& c, std::ostream* os) { printFields(os, c.s, c.e); }
class ColourBalanceExponents : public ::testing::TestWithParam<BalanceCase> {};
TEST_P(ColourBalanceExponents, CorrectedByTheOtherSliders)
{
    float e[3];
    MP_colorBalanceExponents(GetParam().s, e);
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(e[c], GetParam().e[c], 1e-6f) << c;
}
// The numbers fit the plain gamma exponent shifted by half of the other sliders' distance from 1.
// In the first row green is 1.995, 0.995 above 1, so red drops by 0.4975 to 0.5025 and blue rises
// to 1.4975. In the third row red would be 0.005 - 0.4975, below zero, and the expected value is
// 0, while the two shifts cancel in blue and leave 1.
INSTANTIATE_TEST_SUITE_P(Colour, ColourBalanceExponents,
                         ::testing::Values(BalanceCase{{0.5f, 0.0f, 0.5f}, {0.5025f, 1.995f, 1.4975f}},
                                           BalanceCase{{1.0f, 0.5f, 0.5f}, {0.005f, 0.5025f, 0.5025f}},
                                           BalanceCase{{1.0f, 0.0f, 0.5f}, {0.0f, 1.4975f, 1.0f}},
                                           BalanceCase{{0.5f, 0.5f, 0.5f}, {1.0f, 1.0f, 1.0f}}));

// Uses the sliders of the third balance case, whose exponents are 0 for red and 1 for blue.
// Raising to the power 0 gives 1 for every base, zero included, so red must be full even where the
// source has none.
TEST_F(ColourValues, BalanceWithRedExponentZeroMakesRedFullEverywhere)
{
    const int w = 9, h = 5;
    MP_Params p = fixtures::neutralParams(w, h);
    p.p[0][0] = 1.0f;
    p.p[1][0] = 0.0f;
    p.p[2][0] = 0.5f;
    normalBlend(p, 3);
    const Image src = picture(w, h);
    const Image out = runKernel("MP_calcPixelColorBalance", src, w, h, p);
    // Steps of three visit the red values; the blue loop below starts at 2 for the same reason.
    // Blue is compared with the same float steps and the same truncating cast, not with the source
    // value, because a product that lands just under a whole number loses one step.
    for (size_t i = 0; i < out.size(); i += 3)
        ASSERT_EQ(out[i], 65535) << i;
    EXPECT_EQ(out[0 * 3 + 0], 65535);  // black pixel too
    // blue keeps its value (exponent 1)
    for (size_t i = 2; i < out.size(); i += 3)
        ASSERT_EQ(out[i], (uint16_t)(int)(65535.0f * powf(src[i] * k, 1.0f))) << i;
}

// At 1 the first control must trade red and green without any rounding, and at 0 the kernel must
// return its input. The other two control rows keep their neutral values, so blue stays in place.
TEST_F(ColourValues, ExchangeSwapsRedAndGreenExactlyAndZeroKeepsThePicture)
{
    const int w = 11, h = 7;
    const Image src = picture(w, h);
    MP_Params p = fixtures::neutralParams(w, h);
    normalBlend(p, 3);
    p.p[0][0] = 1.0f;
    const Image swapped = runKernel("MP_calcPixelColorExchange", src, w, h, p);
    for (size_t i = 0; i < src.size(); i += 3) {
        ASSERT_EQ(swapped[i], src[i + 1]);
        ASSERT_EQ(swapped[i + 1], src[i]);
        ASSERT_EQ(swapped[i + 2], src[i + 2]);
    }
    p.p[0][0] = 0.0f;
    EXPECT_TRUE(runKernel("MP_calcPixelColorExchange", src, w, h, p) == src);
}

// 65535 - (65535 - v) is v, so two passes at full opacity must restore the picture exactly. The
// first loop checks the single pass, since a kernel that did nothing would pass the round trip as
// well.
TEST_F(ColourValues, NegativeTwiceGivesThePictureBack)
{
    const int w = 13, h = 6;
    const Image src = picture(w, h);
    MP_Params p = fixtures::neutralParams(w, h);
    normalBlend(p, 0);
    const Image once = runKernel("MP_calcPixelNegative", src, w, h, p);
    for (size_t i = 0; i < src.size(); ++i)
        ASSERT_EQ(once[i], 65535 - src[i]);
    EXPECT_TRUE(runKernel("MP_calcPixelNegative", once, w, h, p) == src);
}

// Each factor is the colour channel plus 1 minus the mean of the three. For 0.9, 0.8, 0.6 the mean
// is 0.766667, so 0.233333 is added and red becomes 1.133333. A grey equals its own mean, which
// makes all factors 1 and leaves no tint.
TEST(ColourTones, SepiaFactorsOfTheDefaultAndAGreyColour)
{
    const float def[3] = {0.9f, 0.8f, 0.6f}, grey[3] = {0.4f, 0.4f, 0.4f};
    float t[3];
    MP_sepiaTones(def, t);
    EXPECT_NEAR(t[0], 1.133333f, 1e-6f);
    EXPECT_NEAR(t[1], 1.033333f, 1e-6f);
    EXPECT_NEAR(t[2], 0.833333f, 1e-6f);
    MP_sepiaTones(grey, t);
    for (float x : t)
        EXPECT_FLOAT_EQ(x, 1.0f);
}

// `maskRow` is the row that gets the mask curve and `blendRow` the row with mode and opacity; both
// depend on the kernel.
struct MaskZeroCase {
    const char* kernel;
    int maskRow, blendRow;
};
void PrintTo(const MaskZeroCase& c, std::ostream* os) { printFields(os, c.kernel, c.maskRow, c.blendRow); }
class MaskZeroKeeps : public ColourValues, public ::testing::WithParamInterface<MaskZeroCase> {};
// With a mask of zero the effect has no share in the result, so strong control values must not
// change a single bit. The comparison is exact to catch a loss from converting to float and back.
TEST_P(MaskZeroKeeps, EveryPixelBitForBit)
{
    const int w = 17, h = 9;
    MP_Params p = fixtures::neutralParams(w, h);
    p.p[0][0] = 0.7f;  // grey ink's bleach (sepia's mask row is set below)
    p.p[1][2] = 0.9f;
    p.p[1][3] = 0.8f;
    p.p[1][4] = 0.6f;
    // Set after the control values, so that the mask wins wherever the two share a row: row 0 for
    // sepia, row 1 for the tint.
    setSpline(p, GetParam().maskRow, kMaskZero);
    normalBlend(p, GetParam().blendRow);
    const Image src = picture(w, h);
    EXPECT_TRUE(runKernel(GetParam().kernel, src, w, h, p) == src);
}
INSTANTIATE_TEST_SUITE_P(Colour, MaskZeroKeeps,
                         ::testing::Values(MaskZeroCase{"MP_calcPixelSepia", 0, 2},
                                           MaskZeroCase{"MP_calcPixelColorTint", 1, 2}));

// The counterpart of the zero mask: with the mask at one and the bleach at its end, the source no
// longer matters, so a varied picture must come out uniformly white.
TEST_F(ColourValues, GreyInkAtFullBleachTurnsEverythingWhite)
{
    const int w = 8, h = 4;
    MP_Params p = fixtures::neutralParams(w, h);
    p.p[0][0] = 1.0f;
    setSpline(p, 1, kMaskOne);
    normalBlend(p, 2);
    for (uint16_t v : runKernel("MP_calcPixelColorTint", picture(w, h), w, h, p))
        ASSERT_EQ(v, 65535);
}

TEST_F(ColourValues, SolarizeFoldsGreyThreeQuartersToAHalf)
{
    MP_Params p = fixtures::neutralParams(2, 1);
    p.lumr = 0.25f;
    p.lumg = 0.5f;
    p.lumb = 0.25f;
    p.p[0][0] = 0.2f;
    normalBlend(p, 1);
    const uint16_t g = (uint16_t)std::ceil(0.75f * 65535.0f);
    const Image src = {g, g, g, 0, 0, 0};
    const Image out = runKernel("MP_calcPixelColorSolarize", src, 2, 1, p);
    // The tolerance of 4e-5 is about 2.6 steps of the 16-bit range.
    for (int c = 0; c < 3; ++c) {
        // 49152 stands for 0.750011: its fold lands 0.000022 lower, plus truncation.
        EXPECT_NEAR(out[c] * k, 0.50075f, 4e-5f);
        EXPECT_EQ(out[3 + c], 0);
    }
}

// Checks the filter colour first and then its effect on two pixels, pure green followed by pure
// red. The channels that are zero in the source stay zero, whatever their factor.
TEST_F(ColourValues, ColourFilterDefaultsOnPureGreenAndRed)
{
    float f[3];
    MP_colorFilterColour(0.0f, 0.3f, f);
    EXPECT_NEAR(f[0], 1.1f, 1e-6f);
    EXPECT_NEAR(f[1], 0.02f, 1e-6f);
    EXPECT_NEAR(f[2], 0.02f, 1e-6f);
    MP_Params p = fixtures::neutralParams(2, 1);
    // The same 0.3 that was passed to MP_colorFilterColour above, so the factors checked there
    // belong to this run.
    p.p[1][0] = 0.3f;
    normalBlend(p, 3);
    const Image src = {0, 65535, 0, 65535, 0, 0};
    const Image out = runKernel("MP_calcPixelColorFilter", src, 2, 1, p);
    EXPECT_EQ(out[0], 0);
    EXPECT_NEAR(out[1] / 65535.0, 0.0526, 1e-4);
    EXPECT_EQ(out[2], 0);
    // The red factor is 1.1, which would lift a full channel past the range; the result has to be
    // held at 65535 and not wrap round.
    EXPECT_EQ(out[3], 65535);
    EXPECT_EQ(out[4], 0);
    EXPECT_EQ(out[5], 0);
}

// The effect grows from the top of the picture downwards, so the first row must be bit for bit the
// source and the last row shows the strongest change.
TEST_F(ColourValues, UnderWaterAtDepthZeroKeepsTheTopRow)
{
    const int w = 10, h = 50;
    MP_Params p = fixtures::neutralParams(w, h);
    normalBlend(p, 1);
    const Image src = picture(w, h);
    const Image out = runKernel("MP_calcPixelUnderWater", src, w, h, p);
    EXPECT_TRUE(std::equal(out.begin(), out.begin() + w * 3, src.begin()));
    // The bottom row keeps green and blue; red scaled by about 0.7.
    const size_t b = (size_t)(h - 1) * w * 3;
    // `b` is the index of the last row's first red value, here 49 * 10 * 3 = 1470. Green and blue
    // are compared exactly; red may differ by 1 % of the range, about 655 steps.
    for (int x = 0; x < w; ++x) {
        EXPECT_EQ(out[b + x * 3 + 1], src[b + x * 3 + 1]);
        EXPECT_EQ(out[b + x * 3 + 2], src[b + x * 3 + 2]);
        EXPECT_NEAR(out[b + x * 3], src[b + x * 3] * 0.706, 0.01 * 65535);
    }
}

class SigmoidEnds : public ColourValues, public ::testing::WithParamInterface<std::array<float, 6>> {};
// Black and white are the fixed points of the curve for every slider setting in the table, so both
// pixels must come back exactly. The six sliders fill rows 0 to 5 and the blend row is 6.
TEST_P(SigmoidEnds, BlackAndWhiteStay)
{
    MP_Params p = fixtures::neutralParams(2, 1);
    for (int i = 0; i < 6; ++i)
        p.p[i][0] = GetParam()[i];
    normalBlend(p, 6);
    const Image src = {0, 0, 0, 65535, 65535, 65535};
    EXPECT_TRUE(runKernel("MP_calcPixelSigmoidColor", src, 2, 1, p) == src);
    // At half opacity the result is mixed with the source. As both are equal here, the ends must
    // still be exact.
    p.p[6][1] = 50.0f;  // the full pass too
    EXPECT_TRUE(runKernel("MP_calcPixelSigmoidColor", src, 2, 1, p) == src);
}
// The neutral setting, both ends of all sliders together, and one mixed setting in which some
// sliders sit at opposite ends.
INSTANTIATE_TEST_SUITE_P(Colour, SigmoidEnds,
                         ::testing::Values(std::array<float, 6>{0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f},
                                           std::array<float, 6>{0, 0, 0, 0, 0, 0}, std::array<float, 6>{1, 1, 1, 1, 1, 1},
                                           std::array<float, 6>{0, 1, 0.3f, 0.2f, 1, 0.9f}));

// ---- progress cadence -----------------------------------------------------------------------------

std::vector<float> s_messages;
// The handler is a plain function, so it collects into a file-level vector. It takes no lock; the
// test that installs it runs with one thread.
void recordMessage(int, float progress) { s_messages.push_back(progress); }

// Also the parameter type of the geometry refusal tests, which leave `stripes` empty and do not
// read it.
struct CadenceCase {
    const char* kernel;
    int blendRow;
    std::vector<int> stripes;  // stripes after which a message comes, of ten
};
class ProgressCadence : public ColourValues, public ::testing::WithParamInterface<CadenceCase> {};
// Stripe s is reported when it is done, as the share of rows finished: stripe 0 gives 64 / 640 =
// 0.1, stripe 4 gives 0.5 and stripe 8 gives 0.9. The test compares both the number of messages
// and their order.
TEST_P(ProgressCadence, MessagesAfterTheirStripes)
{
    // One band, 640 rows: ten stripes of 64 rows.
    const int w = 3, h = 640;
    // With a single thread the stripes are worked through in order, which makes the message
    // sequence predictable.
    ThreadCountScope one(1);
    MP_Params p = fixtures::neutralParams(w, h);
    for (int i = 0; i < GetParam().blendRow; ++i) {
        p.p[i][0] = 0.5f;
        setSpline(p, i, kMaskOne);
        // Written a second time so that slot 0 ends at 0.5 whatever setSpline put into the row.
        p.p[i][0] = 0.5f;
    }
    normalBlend(p, GetParam().blendRow);
    Image src = fixtures::texturedRGB(w, h), dst(src.size());
    // The vector outlives a test, so messages of the previous case have to go before the handler
    // is installed.
    s_messages.clear();
    C_SetMessageHandler(recordMessage);
    EXPECT_EQ(MP_UI_executeKernel(GetParam().kernel, w, h, src.data(), dst.data(), 6, 6, &p, 1, 0.0f, 1.0f), 0);
    std::vector<float> expected;
    for (int s : GetParam().stripes)
        expected.push_back((float)((s + 1) * 64) / (float)h);
    // Stops here if the counts differ, because the loop below indexes s_messages by the expected
    // size.
    ASSERT_EQ(s_messages.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_FLOAT_EQ(s_messages[i], expected[i]);
}
// Stripe numbers divisible by 8, by 4 and by 1 among the ten stripes.
const std::vector<int> kEvery8 = {0, 8}, kEvery4 = {0, 4, 8}, kEvery1 = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
// The lambda cuts the 12 characters of "MP_calcPixel" off the kernel name, so the first case is
// called GammaColor. A kernel listed here without that prefix would get a wrong or clashing test
// name.
INSTANTIATE_TEST_SUITE_P(
    Colour, ProgressCadence,
    ::testing::Values(CadenceCase{"MP_calcPixelGammaColor", 3, kEvery8}, CadenceCase{"MP_calcPixelColorBalance", 3, kEvery8},
                      CadenceCase{"MP_calcPixelColorExchange", 3, kEvery8}, CadenceCase{"MP_calcPixelNegative", 0, kEvery8},
                      CadenceCase{"MP_calcPixelSepia", 2, kEvery8}, CadenceCase{"MP_calcPixelColorTint", 2, kEvery8},
                      CadenceCase{"MP_calcPixelColorMix", 2, kEvery8}, CadenceCase{"MP_calcPixelColorSolarize", 1, kEvery8},
                      CadenceCase{"MP_calcPixelUnderWater", 1, kEvery8}, CadenceCase{"MP_calcPixelSigmoidColor", 6, kEvery8},
                      CadenceCase{"MP_calcPixelColorFilter", 3, kEvery4}, CadenceCase{"MP_calcPixelHSL", 4, kEvery8},
                      CadenceCase{"MP_calcPixelPsycho", 4, kEvery8}, CadenceCase{"MP_calcPixelHueShift", 6, kEvery8},
                      CadenceCase{"MP_calcPixelHueExpose", 6, kEvery8},
                      CadenceCase{"MP_calcPixelBalanceChroma", 3, kEvery1},
                      CadenceCase{"MP_calcPixelColorIntensity", 2, kEvery8},
                      CadenceCase{"MP_calcPixelColorPalette", 8, kEvery4},
                      CadenceCase{"MP_calcPixelColorSpectrum", 8, kEvery4},
                      CadenceCase{"MP_calcPixelVignette", 5, kEvery4}, CadenceCase{"MP_calcPixelCenterLight", 4, kEvery4},
                      CadenceCase{"MP_calcPixelTiltGamma", 3, kEvery8}, CadenceCase{"MP_calcPixelTiltColor", 4, kEvery8},
                      CadenceCase{"MP_calcPixelAddGrain", 3, kEvery8},
                      CadenceCase{"MP_calcPixelOriginalBlend", 2, kEvery8},
                      CadenceCase{"MP_calcPixelBleachBypass", 3, kEvery4}),
    [](const auto& i) { return std::string(i.param.kernel).substr(12); });

// ---- geometry tables refused -----------------------------------------------------------------------

class GeometryRefused : public ColourValues, public ::testing::WithParamInterface<CadenceCase> {};
// A kernel that cannot get memory for its geometry tables must return -1 before it writes any
// pixel. The destination is filled with 8 beforehand, so a partial write would show.
TEST_P(GeometryRefused, ReportsMinusOneAndKeepsTheDestination)
{
    const int w = 40, h = 30;
    MP_Params p = fixtures::neutralParams(w, h);
    for (int i = 0; i < GetParam().blendRow; ++i)
        p.p[i][0] = 0.6f;
    normalBlend(p, GetParam().blendRow);
    fxtest::addGeometry(p, GetParam().blendRow + 1);
    Image src = fixtures::texturedRGB(w, h), dst(src.size(), 8);
    // Buffers kept from earlier runs could serve the request without a new allocation. They are
    // released first and the limit is lowered only afterwards, so the kernel really has to ask for
    // memory.
    MP_geometryFreeBuffers();
    MP_ClearBuffer();
    MP_SetAllocationLimit(100);
    EXPECT_EQ(MP_UI_executeKernel(GetParam().kernel, w, h, src.data(), dst.data(), 6, 6, &p, -1, 0, 0), -1);
    EXPECT_TRUE(dst == Image(src.size(), 8));
}
INSTANTIATE_TEST_SUITE_P(Colour, GeometryRefused,
                         ::testing::Values(CadenceCase{"MP_calcPixelGammaColor", 3, {}},
                                           CadenceCase{"MP_calcPixelColorFilter", 3, {}},
                                           CadenceCase{"MP_calcPixelHueShift", 6, {}},
                                           CadenceCase{"MP_calcPixelColorPalette", 8, {}},
                                           CadenceCase{"MP_calcPixelVignette", 5, {}},
                                           CadenceCase{"MP_calcPixelTiltColor", 4, {}},
                                           CadenceCase{"MP_calcPixelOriginalBlend", 2, {}},
                                           CadenceCase{"MP_calcPixelBleachBypass", 3, {}}),
                         [](const auto& i) { return std::string(i.param.kernel).substr(12); });

}  // namespace

namespace {

using fxtest::Image;

// Luminance weights summing above 1 lift a white pixel's luminance index past
// the table; every driver with an unwrapped index keeps it inside.
struct HeavyCase {
    // Kernel name as the dispatcher knows it; the two rows have the same meaning as in the zero
    // mask cases.
    const char* kernel;
    int maskRow, blendRow;
};
class WeightsAboveOne : public EngineTest, public ::testing::WithParamInterface<HeavyCase> {
protected:
    // These tests change neither the limit, the cancel request nor the handler, so only the
    // geometry buffers need freeing.
    void TearDown() override
    {
        MP_geometryFreeBuffers();
        EngineTest::TearDown();
    }
};
TEST_P(WeightsAboveOne, KeepTheIndexInsideItsTable)
{
    const int w = 6, h = 4;
    MP_Params p = fixtures::neutralParams(w, h);
    // The weights sum to 1.8, so a white pixel has luminance 1.8 and, without a bound, an index
    // far behind the last mask entry.
    p.lumr = p.lumg = p.lumb = 0.6f;
    p.p[0][0] = 0.5f;
    p.p[1][0] = 0.5f;
    colourtest::setSpline(p, GetParam().maskRow, colourtest::kMaskCurve);
    p.p[1][2] = 0.9f;
    p.p[1][3] = 0.8f;
    p.p[1][4] = 0.6f;
    p.p[GetParam().blendRow][1] = 100.0f;
    Image src = fixtures::uniformRGB(w, h, 65535, 65535, 65535), dst(src.size(), 3);
    EXPECT_EQ(MP_UI_executeKernel(GetParam().kernel, w, h, src.data(), dst.data(), 6, 6, &p, -1, 0, 0), 0);
    // The last entry of the curve mask (0.6) applies: no pixel is left as the fill.
    for (uint16_t v : dst)
        ASSERT_NE(v, 3);
    if (std::string(GetParam().kernel) != "MP_calcPixelAddGrain") {  // grain differs per pixel
        // Compares the picture with itself shifted by one pixel. If each value equals the one
        // three places earlier, all pixels are the same, as they must be for a uniform source.
        EXPECT_TRUE(std::equal(dst.begin() + 3, dst.end(), dst.begin()));
    }
}
INSTANTIATE_TEST_SUITE_P(Colour, WeightsAboveOne,
                         ::testing::Values(HeavyCase{"MP_calcPixelSepia", 0, 2}, HeavyCase{"MP_calcPixelColorTint", 1, 2},
                                           HeavyCase{"MP_calcPixelAddGrain", 2, 3},
                                           HeavyCase{"MP_calcPixelBleachBypass", 2, 3},
                                           HeavyCase{"MP_calcPixelColorIntensity", 1, 2},
                                           HeavyCase{"MP_calcPixelBalanceChroma", 2, 3}),
                         [](const auto& i) { return std::string(i.param.kernel).substr(12); });

}  // namespace

namespace {

// A damaged preset: every control row before the blend row holds one extreme
// value. The drivers finish, report 0 and write a defined picture (the same on
// every run).
struct DamagedCase {
    const char* kernel;
    int blendRow;
};
void PrintTo(const DamagedCase& c, std::ostream* os) { printFields(os, c.kernel, c.blendRow); }
// The tuple holds the kernel, the value written to its control rows and the opacity in percent.
class DamagedPreset : public EngineTest,
                      public ::testing::WithParamInterface<std::tuple<DamagedCase, float, float>> {
protected:
    void TearDown() override
    {
        MP_geometryFreeBuffers();
        EngineTest::TearDown();
    }
};
TEST_P(DamagedPreset, FinishesWithADefinedPicture)
{
    const DamagedCase& d = std::get<0>(GetParam());
    const int w = 19, h = 11;
    MP_Params p = fixtures::neutralParams(w, h);
    // Fills the first 12 slots of every row before the blend row. The blend mode stays neutral, so
    // only the effect's own controls are damaged.
    for (int r = 0; r < d.blendRow; ++r)
        for (int i = 0; i < 12; ++i)
            p.p[r][i] = std::get<1>(GetParam());
    p.p[d.blendRow][1] = std::get<2>(GetParam());
    const fxtest::Image src = colourtest::picture(w, h);
    // The blend-back reads its destination (the picture processed so far):
    // both runs start from the same one. Every other driver must not depend
    // on what the destination held.
    const bool readsDestination = std::string(d.kernel) == "MP_calcPixelOriginalBlend";
    // The two destinations start with different fills, 5 and 6. A pixel the kernel skips, or one
    // that depends on old contents, then differs between the runs.
    fxtest::Image a(src.size(), 5), b(src.size(), readsDestination ? 5 : 6), in = src;
    // The kernel gets a writable pointer to the parameters, so each run starts from a fresh copy.
    MP_Params q = p;
    EXPECT_EQ(MP_UI_executeKernel(d.kernel, w, h, in.data(), a.data(), 6, 6, &q, -1, 0, 0), 0);
    q = p;
    EXPECT_EQ(MP_UI_executeKernel(d.kernel, w, h, in.data(), b.data(), 6, 6, &q, -1, 0, 0), 0);
    EXPECT_TRUE(a == b);
}
const float kInf = std::numeric_limits<float>::infinity();
// 25 kernels, six values and two opacities give 300 cases. The negative is not listed because its
// blend row is 0, which leaves no control row to fill. The value 7 is finite and moderate but
// above the 0 to 1 that the tests above put into sliders.
INSTANTIATE_TEST_SUITE_P(
    Colour, DamagedPreset,
    ::testing::Combine(
        ::testing::Values(DamagedCase{"MP_calcPixelGammaColor", 3}, DamagedCase{"MP_calcPixelColorBalance", 3},
                          DamagedCase{"MP_calcPixelColorExchange", 3}, DamagedCase{"MP_calcPixelSepia", 2},
                          DamagedCase{"MP_calcPixelColorTint", 2}, DamagedCase{"MP_calcPixelColorMix", 2},
                          DamagedCase{"MP_calcPixelColorSolarize", 1}, DamagedCase{"MP_calcPixelUnderWater", 1},
                          DamagedCase{"MP_calcPixelSigmoidColor", 6}, DamagedCase{"MP_calcPixelColorFilter", 3},
                          DamagedCase{"MP_calcPixelHSL", 4}, DamagedCase{"MP_calcPixelPsycho", 4},
                          DamagedCase{"MP_calcPixelHueShift", 6}, DamagedCase{"MP_calcPixelHueExpose", 6},
                          DamagedCase{"MP_calcPixelBalanceChroma", 3}, DamagedCase{"MP_calcPixelColorIntensity", 2},
                          DamagedCase{"MP_calcPixelColorPalette", 8}, DamagedCase{"MP_calcPixelColorSpectrum", 8},
                          DamagedCase{"MP_calcPixelVignette", 5}, DamagedCase{"MP_calcPixelCenterLight", 4},
                          DamagedCase{"MP_calcPixelTiltGamma", 3}, DamagedCase{"MP_calcPixelTiltColor", 4},
                          DamagedCase{"MP_calcPixelAddGrain", 3}, DamagedCase{"MP_calcPixelOriginalBlend", 2},
                          DamagedCase{"MP_calcPixelBleachBypass", 3}),
        ::testing::Values(std::numeric_limits<float>::quiet_NaN(), kInf, -kInf, 1e30f, -1e30f, 7.0f),
        ::testing::Values(100.0f, 70.0f)));

}  // namespace
