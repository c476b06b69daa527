// Development on load: which kernels run with which parameter rows for the
// RAW development options, the brightness matching to a RAW preview, the
// light optimisation, the image-type presets and the colour-space tables.
#include <FreeImage.h>

#include <algorithm>

#include "PrintFields.h"
#include "ExposureTestUtil.h"
#include "blocks/MP_calc_estimate.h"
#include "blocks/MP_calc_zoom.h"
#include "ImageFiles.h"

using namespace imagefiles;

namespace {

// The preview checks below compare W * H * 3 values as well, so they rely on a picture this small
// getting a preview of its own size.
constexpr int W = 64;
constexpr int H = 48;

// The development kernels the recorders listen for. An empty call list means that none of these
// ran; a kernel outside the list would go unnoticed.
const std::initializer_list<const char*> kSteps = {
    "MP_calcPixelDeNoiseLumHD",  "MP_calcPixelDeNoiseMedian", "MP_calcPixelCombinedPrePass",
    "MP_calcPixelColorSpaceConversion", "MP_calcPixelbwpoint", "MP_calcPixelLightShadow",
    "MP_calcPixelReExposePicture"};

// An exposure loaded from an in-memory RGB16 pattern, sized for preview work.
void loadPattern(CExposure& e, float previewLuminance = -1.0f)
{
    // The bitmap is handed to Prepare and not unloaded here. A failed ASSERT leaves only this
    // helper and the calling test goes on, so look at the first failure reported. The default
    // luminance of -1 means there is no preview to match.
    FIBITMAP* b = makeRGB16(W, H);
    ASSERT_TRUE(e.Load("/serie/bild.tif", b));
    ASSERT_TRUE(e.Prepare(b, previewLuminance));
}

// Builds the expected picture with the exposure's own conversion but without Prepare, so no
// development step has touched it. Here the bitmap stays with the helper, which unloads it.
std::vector<unsigned short> patternPicture()
{
    CExposure e;
    FIBITMAP* b = makeRGB16(W, H);
    e.Load("/x/p.tif", b);
    std::vector<unsigned short> px((size_t)W * H * 3);
    CExposure::own_FreeImage_ConvertToRGB16(b, px.data(), true);  // as the exposure does
    FreeImage_Unload(b);
    return px;
}

// A curve row holds six x, y pairs: x in the even columns runs 0, 0.2 up to 1, and y in the odd
// columns is 1 throughout.
void expectFlatCurve(const MP_Params& p, int row)
{
    for (int k = 0; k < 6; ++k) {
        EXPECT_FLOAT_EQ(p.p[row][2 * k], 0.2f * (float)k);
        EXPECT_FLOAT_EQ(p.p[row][2 * k + 1], 1.0f);
    }
}

// The nine matrix values lie one after another in a single parameter row, row by row of the
// matrix.
void expectMatrix(const float* row, const std::array<float, 9>& m)
{
    for (int j = 0; j < 9; ++j)
        EXPECT_FLOAT_EQ(row[j], m[(size_t)j]) << j;
}

}  // namespace

// ---- colour-space tables --------------------------------------------------------------------------------------

TEST(ColorSpaces, RowsOfEachMatrixSumToItsReferenceWhite)
{
    // RGB (1, 1, 1) times the matrix gives the row sums, so these are the X, Y and Z of the
    // space's white. Y is 1 for every space and is not stored.
    struct White {
        double X, Z;
    };
    const White d65{0.95047, 1.08883}, d50{0.96422, 0.82521}, c{0.98074, 1.18232}, e{1.0, 1.0};
    // In the order of the tables, not of the selection list: the NTSC white c stands at 12 and the
    // equal-energy white e at 7, where the list has these two spaces at 7 and 11.
    const White whites[MP_COLORSPACE_COUNT] = {d65, d65, d50, d65, d50, d50, d65, e, d50, d50, d50, d50, c, d65, d65, d50};
    for (int k = 0; k < MP_COLORSPACE_COUNT; ++k) {
        const auto& m = ColorSpacesRGBXYZ[(size_t)k];
        EXPECT_NEAR(m[0] + m[1] + m[2], whites[k].X, 1e-5) << k;
        EXPECT_NEAR(m[3] + m[4] + m[5], 1.0, 1e-5) << k;
        EXPECT_NEAR(m[6] + m[7] + m[8], whites[k].Z, 1e-5) << k;
    }
}

TEST(ColorSpaces, XYZToRGBInvertsRGBToXYZ)
{
    for (int k = 0; k < MP_COLORSPACE_COUNT; ++k) {
        const auto& a = ColorSpacesXYZRGB[(size_t)k];
        const auto& b = ColorSpacesRGBXYZ[(size_t)k];
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                // Element (i, j) of the product of both matrices, which must be the identity. The
                // tolerance leaves room for tables stored as rounded floats.
                double s = 0;
                for (int n = 0; n < 3; ++n)
                    s += (double)a[(size_t)(i * 3 + n)] * (double)b[(size_t)(n * 3 + j)];
                EXPECT_NEAR(s, i == j ? 1.0 : 0.0, 2e-5) << k << " " << i << j;
            }
    }
}

TEST(ColorSpaces, PublishedSRGBAndAdobeMatrices)
{
    const std::array<float, 9> srgb = {0.4124564f, 0.3575761f, 0.1804375f, 0.2126729f, 0.7151522f,
                                       0.0721750f, 0.0193339f, 0.1191920f, 0.9503041f};
    const std::array<float, 9> adobe = {0.5767309f, 0.1855540f, 0.1881852f, 0.2973769f, 0.6273491f,
                                        0.0752741f, 0.0270343f, 0.0706872f, 0.9911085f};
    for (int j = 0; j < 9; ++j) {
        EXPECT_NEAR(ColorSpacesRGBXYZ[0][(size_t)j], srgb[(size_t)j], 2e-6f);
        EXPECT_NEAR(ColorSpacesRGBXYZ[1][(size_t)j], adobe[(size_t)j], 2e-6f);
    }
    // One value of the inverse is enough here, since the test above ties the whole inverse table
    // to the forward one.
    EXPECT_NEAR(ColorSpacesXYZRGB[0][0], 3.2404542f, 1e-5f);
}

TEST(ColorSpaces, ListEntriesSelectTheSpaceTheyName)
{
    // "sRGB", "Adobe", "ProPhoto", "Apple", "Best", "Wide Gamut", "Colormatch",
    // "NTSC", "PAL/SECAM", "Beta", "Bruce", "CIE", "Don RGB 4", "ECI", "Ekta", "SMPTE-C"
    const int expected[16] = {0, 1, 2, 3, 4, 15, 8, 12, 13, 5, 6, 7, 9, 10, 11, 14};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(ColorSpaceTableIndexFromComboIndex(i), expected[i]);
    // Indexes just outside the list give -1, which a caller must not use as a table index.
    EXPECT_EQ(ColorSpaceTableIndexFromComboIndex(16), -1);
    EXPECT_EQ(ColorSpaceTableIndexFromComboIndex(-1), -1);
}

// ---- the steps ------------------------------------------------------------------------------------------------------

TEST_F(ExposureTest, WithEveryGroupOffOnlyConversionAndPreviewRun)
{
    // The recorder has to exist before the load, because the kernels run inside Prepare.
    KernelRecorder kernels(kSteps);
    CExposure e;
    loadPattern(e);
    EXPECT_TRUE(kernels.calls.empty());
    EXPECT_EQ(std::vector<unsigned short>(e.m_pusBuffer, e.m_pusBuffer + W * H * 3), patternPicture());
    EXPECT_EQ(std::vector<unsigned short>(e.m_pusBufferPrev, e.m_pusBufferPrev + W * H * 3), patternPicture());
}

TEST_F(ExposureTest, DefaultOptionsRunTheHighQualityNoiseReductionAndReduceThePreview)
{
    // Puts the settings type's own defaults in place of what the fixture set up; the other tests
    // switch on just the groups they need.
    RawDevelopmentSettings() = SRawDevelopmentSettings();
    KernelRecorder kernels(kSteps);
    CExposure e;
    loadPattern(e);
    ASSERT_EQ(kernels.names(), std::vector<std::string>{"MP_calcPixelDeNoiseLumHD"});
    const MP_Params& p = kernels.calls[0].params;
    const auto picture = patternPicture();
    // Measured on the undeveloped picture, as the strength has to follow from the input and not
    // from the result.
    const float sigma = MP_UI_CalcOptimizeDeNoiseValue(W, H, picture.data(), 2);
    const float L = MP_UI_GetAverageLuminance(picture.data(), W, H);
    const float s = 24.0f / 99.0f;
    // The exponent falls with the average luminance L, and as s is below 1 a smaller exponent
    // means more strength. For L = 1 the first factor is 0.242^0.12 = 0.84, for L = 0 it is
    // 0.242^0.08 = 0.89, so dark pictures are denoised slightly more.
    const float strength = MP_clamp(powf(s, 0.12f - 0.04f * (1.0f - L)) * powf(sigma, 0.75f), 0.0f, 1.0f);
    EXPECT_FLOAT_EQ(p.p[0][0], strength);
    EXPECT_FLOAT_EQ(p.p[1][0], 0.112f);
    expectFlatCurve(p, 2);
    EXPECT_FLOAT_EQ(p.p[3][0], 0.0f);
    EXPECT_FLOAT_EQ(p.p[3][1], 100.0f);
    EXPECT_EQ(p.loopstep, 1);
    EXPECT_FLOAT_EQ(p.previewscalingfactor, 1.0f);
    EXPECT_EQ(kernels.calls[0].width, (unsigned)W);
    // The alignment follows, and may find the picture in place and keep its
    // preview: the preview is the developed picture reduced, never left
    // black for the alignment to fill.
    const unsigned pw = e.m_uiWidthPrev, ph = e.m_uiHeightPrev;
    std::vector<unsigned short> expected(size_t(pw) * ph * 3);
    // The expected preview is made from the developed buffer, not from the pattern, so a preview
    // taken before the noise reduction would fail.
    MP_MT_zoomPreviewPicture(e.m_pusBuffer, expected.data(), 0, 0, 0, 0, float(pw), float(ph), float(pw), float(W),
                             float(H), 0.0f, 0.0f, float(W), float(H));
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), e.m_pusBufferPrev));
    // Without this check two black pictures would pass as equal.
    EXPECT_GT(*std::max_element(e.m_pusBufferPrev, e.m_pusBufferPrev + expected.size()), 0);
}

// State of the three quality buttons, the quality number it must give and the level that reaches
// the HD kernel in row 1.
struct QualityCase {
    bool b1, b2, b3;
    int quality;
    float hdQuality;  // 0: no HD run
};
// Lets GoogleTest print the fields of a failing case instead of its raw bytes.
void PrintTo(const QualityCase& c, std::ostream* os) { printFields(os, c.b1, c.b2, c.b3, c.quality, c.hdQuality); }

class DenoiseQuality : public ExposureTest, public ::testing::WithParamInterface<QualityCase> {};

TEST_P(DenoiseQuality, ChoosesTheKernelAndItsLevel)
{
    const QualityCase q = GetParam();
    SRawDevelopmentSettings& raw = RawDevelopmentSettings();
    raw.m_bDenoiseGroup = true;
    raw.m_bDenoiseQuality1 = q.b1;
    raw.m_bDenoiseQuality2 = q.b2;
    raw.m_bDenoiseQuality3 = q.b3;
    // With the dark option off, the luminance drops out of both strength formulas checked below.
    raw.m_bDenoiseDark = false;
    raw.m_fDenoiseSlider = 0.36f;
    EXPECT_EQ(raw.GetDenoiseQualityByCheckdState(), q.quality);
    KernelRecorder kernels(kSteps);
    MessageRecorder rec;
    CExposure e;
    loadPattern(e);
    if (q.hdQuality > 0.0f) {
        ASSERT_EQ(kernels.names(), std::vector<std::string>{"MP_calcPixelDeNoiseLumHD"});
        EXPECT_FLOAT_EQ(kernels.calls[0].params.p[1][0], q.hdQuality);
        const auto picture = patternPicture();
        const float sigma = MP_UI_CalcOptimizeDeNoiseValue(W, H, picture.data(), 2);
        // The exponent is a fixed 0.1 here: 0.36^0.1 = 0.90, then scaled by the measured noise and
        // limited to 0..1.
        EXPECT_FLOAT_EQ(kernels.calls[0].params.p[0][0], MP_clamp(powf(0.36f, 0.1f) * powf(sigma, 0.75f), 0.0f, 1.0f));
    } else {
        // Quality 0: the strength goes into the combined pre-pass.
        ASSERT_EQ(kernels.names(), std::vector<std::string>{"MP_calcPixelCombinedPrePass"});
        // The pre-pass takes the square root of the slider, 0.36^0.5 = 0.6, without the measured
        // noise.
        EXPECT_FLOAT_EQ(kernels.calls[0].params.p[0][0], powf(0.36f, 0.5f));
        EXPECT_EQ(kernels.calls[0].panoramaMode, 1);
        EXPECT_TRUE(rec.contains("bild.tif: Entrauschen wird berechnet", 0));
    }
}

// The highest button that is set wins, so all three together give quality 2; with none set the
// quality falls back to 1 and not to 0.
INSTANTIATE_TEST_SUITE_P(Buttons, DenoiseQuality,
                         ::testing::Values(QualityCase{true, false, false, 0, 0.0f},
                                           QualityCase{false, true, false, 1, 0.112f},
                                           QualityCase{false, false, true, 2, 0.445f},
                                           QualityCase{true, true, true, 2, 0.445f},
                                           QualityCase{false, false, false, 1, 0.112f}));

TEST_F(ExposureTest, DarkPicturesGetAStrongerPrePassNoiseReduction)
{
    SRawDevelopmentSettings& raw = RawDevelopmentSettings();
    raw.m_bDenoiseGroup = true;
    raw.m_bDenoiseQuality1 = true;
    raw.m_bDenoiseQuality2 = false;
    raw.m_bDenoiseDark = true;
    raw.m_fDenoiseSlider = 0.25f;
    KernelRecorder kernels(kSteps);
    CExposure e;
    loadPattern(e);
    ASSERT_EQ(kernels.calls.size(), 1u);
    const auto picture = patternPicture();
    const float L = MP_UI_GetAverageLuminance(picture.data(), W, H);
    const float p = powf(0.25f, 0.5f);
    // Darkness closes part of the gap between p and 1. With p = 0.5 and L = 0.4 the strength is
    // 0.5 + 0.6 * 0.5 = 0.8; for L between 0 and 1 it stays between p and 1.
    EXPECT_FLOAT_EQ(kernels.calls[0].params.p[0][0], p + (1.0f - L) * (1.0f - p));
}

TEST_F(ExposureTest, OnlyAColourSpaceRunsTheConversionAlone)
{
    SRawDevelopmentSettings& raw = RawDevelopmentSettings();
    raw.m_bColorspaceGroup = true;
    // This is a list index, which selects table 15 as checked below.
    raw.m_iColorspaceIndex = 5;  // "Colorspace Wide Gamut RGB"
    KernelRecorder kernels(kSteps);
    const int panorama = MP_UI_GetPanoramaMode();
    CExposure e;
    loadPattern(e);
    ASSERT_EQ(kernels.names(), std::vector<std::string>{"MP_calcPixelColorSpaceConversion"});
    const MP_Params& p = kernels.calls[0].params;
    // Row 3 leads from sRGB to XYZ and row 4 from XYZ to the chosen space, so the source is taken
    // to be sRGB.
    expectMatrix(p.p[3], ColorSpacesRGBXYZ[0]);
    expectMatrix(p.p[4], ColorSpacesXYZRGB[15]);
    EXPECT_FLOAT_EQ(p.p[0][0], -1.0f);
    EXPECT_FLOAT_EQ(p.p[1][0], 0.0f);
    EXPECT_FLOAT_EQ(p.p[2][0], 1.0f);
    EXPECT_FLOAT_EQ(p.p[2][2], 1.0f);
    // Unlike the combined pre-pass, the conversion on its own runs in whatever panorama mode is
    // set.
    EXPECT_EQ(kernels.calls[0].panoramaMode, panorama);

    raw.m_iColorspaceIndex = 0;  // sRGB: nothing to convert
    // The recorder keeps collecting across exposures, so the first load's call has to go before
    // the second load is judged.
    kernels.calls.clear();
    CExposure f;
    loadPattern(f);
    EXPECT_TRUE(kernels.calls.empty());
}

TEST_F(ExposureTest, WhiteBalanceFromThePictureGoesIntoThePrePass)
{
    SRawDevelopmentSettings& raw = RawDevelopmentSettings();
    raw.m_bWhiteBalanceGroup = true;
    // A negative temperature asks for the white to be measured in the picture, matching the -1
    // passed to MP_UI_GetWhiteValue below.
    raw.m_fWhiteBalanceTemperature = -1.0f;
    raw.m_bColorspaceGroup = true;
    raw.m_iColorspaceIndex = 2;  // ProPhoto
    KernelRecorder kernels(kSteps);
    MessageRecorder rec;
    // Set to 0 on purpose, so that the 1 seen during the kernel and the 0 found afterwards prove
    // both the switch and its restoring.
    MP_UI_SetPanoramaMode(0);
    CExposure e;
    loadPattern(e);
    // With the white balance on, the colour conversion is done within the pre-pass; a separate
    // conversion call would convert twice.
    ASSERT_EQ(kernels.names(), std::vector<std::string>{"MP_calcPixelCombinedPrePass"});
    const MP_Params& p = kernels.calls[0].params;
    const auto picture = patternPicture();
    float r, g, b;
    MP_UI_GetWhiteValue(picture.data(), &r, &g, &b, -1.0f, W, H);
    EXPECT_FLOAT_EQ(p.p[2][0], r);
    EXPECT_FLOAT_EQ(p.p[2][1], g);
    EXPECT_FLOAT_EQ(p.p[2][2], b);
    // List index 2 is also table 2, so no translation shows here.
    expectMatrix(p.p[4], ColorSpacesXYZRGB[2]);
    EXPECT_EQ(kernels.calls[0].panoramaMode, 1);
    EXPECT_EQ(MP_UI_GetPanoramaMode(), 0);
    EXPECT_TRUE(rec.contains("bild.tif: Weißabgleich wird berechnet", 0)) << rec.texts().join("|").toStdString();
}

TEST_F(ExposureTest, HotPixelsAndDarkAreasRunInOrder)
{
    SRawDevelopmentSettings& raw = RawDevelopmentSettings();
    raw.m_bDenoiseGroup = true;
    raw.m_bDenoiseQuality1 = true;  // quality 0: no HD run
    raw.m_bDenoiseQuality2 = false;
    raw.m_bDenoiseDark = false;
    raw.m_bDenoiseHotPixel = true;
    raw.m_bOptimizeGroup = true;
    raw.m_bOptimizeDarkGrey = true;
    KernelRecorder kernels(kSteps);
    MessageRecorder rec;
    CExposure e;
    loadPattern(e);
    // The median comes first, so the pre-pass already works on a picture without the hot pixels.
    ASSERT_EQ(kernels.names(),
              (std::vector<std::string>{"MP_calcPixelDeNoiseMedian", "MP_calcPixelCombinedPrePass"}));
    const MP_Params& median = kernels.calls[0].params;
    EXPECT_FLOAT_EQ(median.p[0][0], 1.0f);
    expectFlatCurve(median, 1);
    EXPECT_FLOAT_EQ(median.p[2][0], 0.0f);
    EXPECT_FLOAT_EQ(median.p[2][1], 100.0f);
    EXPECT_EQ(kernels.calls[0].panoramaMode, 1);
    const MP_Params& pre = kernels.calls[1].params;
    // Row 1 carries the dark area optimisation, row 0 the noise strength. The slider is not set in
    // this test and stands at 24/99, which gives a strength of about 0.49.
    EXPECT_FLOAT_EQ(pre.p[1][0], 1.0f);
    EXPECT_FLOAT_EQ(pre.p[0][0], powf(24.0f / 99.0f, 0.5f));
    EXPECT_TRUE(rec.contains("bild.tif: Hotpixel werden entfernt", 0));
    EXPECT_TRUE(rec.contains("bild.tif: dunkle Bereiche werden optimiert", 0));
}

TEST_F(ExposureTest, LightOptimisationRunsOnlyWithDevelopmentOnLoad)
{
    SRawDevelopmentSettings& raw = RawDevelopmentSettings();
    raw.m_bOptimizeGroup = true;
    raw.m_bOptimizeLights = true;
    KernelRecorder kernels(kSteps);
    CExposure e;
    loadPattern(e);
    // The option alone does nothing while the mode for development on load is off.
    EXPECT_TRUE(kernels.calls.empty());

    MP_UI_SetRawDevOnLoadMode(1);
    // An unusual step, to see that the engine's value reaches the kernel parameters.
    MP_UI_SetLoopstep(3);
    CExposure f;
    loadPattern(f);
    // The order counts: black and white point, light and shadow twice, then the black and white
    // point once more.
    ASSERT_EQ(kernels.names(), (std::vector<std::string>{"MP_calcPixelbwpoint", "MP_calcPixelLightShadow",
                                                         "MP_calcPixelLightShadow", "MP_calcPixelbwpoint"}));
    const auto picture = patternPicture();
    float mn, mx;
    MP_UI_GetMinMaxLuminance(picture.data(), &mn, &mx, W, H);
    // The first call is given the limits of the picture as it was loaded.
    EXPECT_FLOAT_EQ(kernels.calls[0].params.lummin, mn);
    EXPECT_FLOAT_EQ(kernels.calls[0].params.lummax, mx);
    EXPECT_EQ(kernels.calls[0].params.loopstep, 3);
    const MP_Params& ls = kernels.calls[1].params;
    const float L = MP_UI_GetAverageLuminanceFull(picture.data(), W, H);
    EXPECT_FLOAT_EQ(ls.p[0][0], 1.0f);
    EXPECT_FLOAT_EQ(ls.p[1][0], 0.0f);
    // The brighter the picture, the smaller this value: L = 0.4 gives 0.3 and L = 1 gives 0. L is
    // the luminance of the loaded picture, not of the one after the first kernel.
    EXPECT_FLOAT_EQ(ls.p[2][0], 0.5f - 0.5f * L);
    EXPECT_FLOAT_EQ(ls.p[3][0], 0.5f);
    EXPECT_FLOAT_EQ(ls.p[4][1], 100.0f);
}

TEST_F(ExposureTest, AlignmentWithoutItsCorrectionsStillZoomsThePreview)
{
    SRawDevelopmentSettings& raw = RawDevelopmentSettings();
    raw.m_bAlignmentGroup = true;
    // Only the rotation stays on. The alignment group still has to fill the preview, which here
    // must equal the unchanged picture.
    raw.m_bAlignmentDisplacement = false;
    raw.m_bAlignmentDetail = false;
    raw.m_bAlignmentMicroDetails = false;
    raw.m_bAlignmentRotate = true;
    CExposure e;
    loadPattern(e);
    EXPECT_EQ(std::vector<unsigned short>(e.m_pusBufferPrev, e.m_pusBufferPrev + W * H * 3), patternPicture());
}

// ---- brightness matching -----------------------------------------------------------------------------------------

TEST_F(ExposureTest, RawPreviewBrighterThanThePictureRaisesIt)
{
    KernelRecorder kernels(kSteps);
    // Both values are set apart from what the matching needs for itself, so the checks at the end
    // show that it puts the caller's settings back.
    MP_UI_SetCalcForceMode(3);
    MP_UI_SetShowExexcuteKernelOutput(1);
    const auto picture = patternPicture();
    const float raw = MP_UI_GetAverageLuminance(picture.data(), W, H);
    CExposure e;
    // The preview is claimed to be 0.1 brighter than the picture, which has to trigger the
    // matching.
    loadPattern(e, raw + 0.1f);
    ASSERT_EQ(kernels.calls.size(), 2u);  // preview (still empty) and full picture
    // 0.1^0.175 is about 0.668, so the slider is 0.5 + 0.5 * 0.668 = 0.834. The low exponent makes
    // even a small difference move the slider well away from its middle.
    const float slider = MP_clamp(0.5f + 0.5f * powf(MP_fabs((raw + 0.1f) - raw), 0.175f), 0.01f, 1.0f);
    EXPECT_FLOAT_EQ(kernels.calls[1].params.p[1][0], slider);
    EXPECT_NEAR(slider, 0.834f, 0.001f);
    EXPECT_FLOAT_EQ(kernels.calls[1].params.p[0][0], 0.5f);
    EXPECT_FLOAT_EQ(e.m_fExposureValue, 0.5f);
    // Shows that the kernel really changed the picture, not merely that it was called with the
    // right parameters.
    EXPECT_GT(e.m_fAvgLuminance, raw);
    EXPECT_EQ(MP_UI_GetCalcForceMode(), 3);
    EXPECT_EQ(MP_UI_GetShowExexcuteKernelOutput(), 1);
}

TEST_F(ExposureTest, NegativePreviewLuminanceIsNotMatched)
{
    KernelRecorder kernels(kSteps);
    CExposure e;
    loadPattern(e, -1.0f);
    // Called directly as well, so that the method's own check for a negative value is covered and
    // not just the path through the load.
    e.ReExposeRAWPrv(-0.5f);
    EXPECT_TRUE(kernels.calls.empty());
}

// ---- failures --------------------------------------------------------------------------------------------------------

TEST_F(ExposureTest, UnsupportedBitmapLeavesTheLoadedPictures)
{
    CExposure e;
    loadPattern(e);
    const auto before = std::vector<unsigned short>(e.m_pusBuffer, e.m_pusBuffer + W * H * 3);
    MessageRecorder rec;
    // The bitmap is of a type the conversion does not take, and it is converted on an exposure
    // that already holds a picture.
    FIBITMAP* odd = makeOfType(FIT_DOUBLE, W, H);
    EXPECT_FALSE(e.ConvertToExposure(odd, -1.0f));
    // The bitmap is used up on failure too: the pointer comes back null, so the caller must not
    // unload it again.
    EXPECT_EQ(odd, nullptr);
    EXPECT_TRUE(rec.contains("bild.tif: Datei konnte nicht geladen werden.", 2));
    EXPECT_EQ(std::vector<unsigned short>(e.m_pusBuffer, e.m_pusBuffer + W * H * 3), before);
}

TEST_F(ExposureTest, ConvertToExposureReplacesPicturesButKeepsManualMaps)
{
    CExposure e;
    loadPattern(e);
    // Marks one entry in each weight map by hand. After the conversion the manual map must still
    // hold its mark, while the other map must be back to 0.
    e.m_psMWeight[3] = -99;
    e.m_pusAWeight[3] = 99;
    FIBITMAP* b = makeRGB16(W, H, 5);
    ASSERT_TRUE(e.ConvertToExposure(b, -1.0f));
    EXPECT_EQ(b, nullptr);
    EXPECT_EQ(e.m_psMWeight[3], -99);
    EXPECT_EQ(e.m_pusAWeight[3], 0);
    // The seed 5 makes the new pattern differ from the first one, so this value shows that the
    // picture was replaced.
    EXPECT_EQ(e.m_pusBuffer[0], patternValue(0, 0, 0, 5));
}

// ---- image-type presets --------------------------------------------------------------------------------------------------

TEST_F(ExposureTest, ImageTypePresetsRunTheirChainAndRestoreTheEngine)
{
    // This list holds the kernels of the presets rather than those of the development, so the load
    // that follows leaves no calls in it.
    KernelRecorder kernels{"MP_calcPixelbwpoint", "MP_calcPixelHistogramEqualize", "MP_calcPixelLocalContrast",
                           "MP_calcPixelSharpen", "MP_calcPixelColorContrast", "MP_calcPixelGradationLagrange",
                           "MP_calcPixelDeNoiseVariance"};
    CExposure e;
    loadPattern(e);
    // Values chosen to be recognised again: the chain sets its own, such as the exponent 3.5 seen
    // below, and has to restore these three afterwards.
    MP_UI_SetKernelExponent(2.0f);
    MP_UI_SetKernelSampleRate(0.8f);
    MP_UI_SetTM3dIterations(4);
    // Types 0 and 10 have no chain and must leave the picture alone.
    e.PrepareByImageType(0);
    e.PrepareByImageType(10);
    EXPECT_TRUE(kernels.calls.empty());

    e.PrepareByImageType(2);
    EXPECT_EQ(kernels.names(), (std::vector<std::string>{"MP_calcPixelbwpoint", "MP_calcPixelHistogramEqualize",
                                                         "MP_calcPixelLocalContrast", "MP_calcPixelSharpen"}));
    EXPECT_EQ(kernels.calls[1].panoramaMode, 1);
    EXPECT_FLOAT_EQ(kernels.calls[1].params.kernel_exponent, 3.5f);
    EXPECT_FLOAT_EQ(MP_UI_GetKernelExponent(), 2.0f);
    EXPECT_FLOAT_EQ(MP_UI_GetKernelSampleRate(), 0.8f);
    EXPECT_EQ(MP_UI_GetTM3dIterations(), 4);
    EXPECT_EQ(MP_UI_GetPanoramaMode(), 0);

    kernels.calls.clear();
    // This chain runs the colour contrast twice in a row; the double entry is intended.
    e.PrepareByImageType(7);
    EXPECT_EQ(kernels.names(), (std::vector<std::string>{"MP_calcPixelbwpoint", "MP_calcPixelColorContrast",
                                                         "MP_calcPixelColorContrast", "MP_calcPixelLocalContrast",
                                                         "MP_calcPixelSharpen"}));
}

// The kernels without a curve of their own in the presets get their first
// slider at the middle and normal blending (0, 100) in their second row, as
// the presets have always run them; nothing else of the rows is set.
TEST_F(ExposureTest, ImageTypePresetsGiveTheirOtherKernelsTheMiddleAndNormalBlending)
{
    const struct {
        int type;
        const char* kernel;
    } cases[] = {{1, "MP_calcPixelColorContrast"},
                 {2, "MP_calcPixelHistogramEqualize"},
                 {3, "MP_calcPixelDeNoiseVariance"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kernel);
        // Listens for the one kernel of the case, so other kernels in the same chain do not count
        // towards the single call expected.
        KernelRecorder kernels{c.kernel};
        CExposure e;
        loadPattern(e);
        e.PrepareByImageType(c.type);
        ASSERT_EQ(kernels.calls.size(), 1u);
        const MP_Params& p = kernels.calls[0].params;
        // Walks the whole parameter table and compares exactly, so a stray value in any row or
        // column fails: 0.5 belongs at [0][0], 100 at [1][1] and 0 everywhere else.
        for (int r = 0; r < MP_MAX_PARAMETER; ++r)
            for (int col = 0; col < MP_MAX_PARAMETERSETS; ++col) {
                const float want = r == 0 && col == 0 ? 0.5f : r == 1 && col == 1 ? 100.0f : 0.0f;
                ASSERT_EQ(p.p[r][col], want) << "p[" << r << "][" << col << "]";
            }
    }
}

namespace {

// Loads the pattern with white hot pixels planted at isolated places and
// counts the pixels that still carry them.
int hotPixelsAfterLoad(bool removal)
{
    // removal switches the whole noise group along with the hot pixel option, so the run without
    // it has no noise reduction that could soften the planted pixels.
    SRawDevelopmentSettings& raw = RawDevelopmentSettings();
    raw.m_bDenoiseGroup = removal;
    raw.m_bDenoiseQuality1 = false;
    raw.m_bDenoiseQuality2 = true;  // luminance denoise too
    raw.m_bDenoiseQuality3 = false;
    raw.m_bDenoiseDark = false;
    raw.m_bDenoiseHotPixel = removal;
    raw.m_bOptimizeGroup = false;
    FIBITMAP* b = makeRGB16(W, H);
    for (int k = 0; k < 6; ++k) {
        FIRGB16* line = reinterpret_cast<FIRGB16*>(FreeImage_GetScanLine(b, 5 + 7 * k));
        line[4 + 9 * k].red = line[4 + 9 * k].green = line[4 + 9 * k].blue = 65535;
    }
    CExposure e;
    EXPECT_TRUE(e.Load("/serie/heiss.tif", b));
    EXPECT_TRUE(e.Prepare(b, -1.0f));
    int hot = 0;
    // All three channels must be above 65000, which allows for a slight change in the pipeline
    // while a bright pattern pixel of one colour is not counted.
    for (size_t i = 0; i < (size_t)e.m_uiWidth * e.m_uiHeight; ++i)
        if (e.m_pusBuffer[i * 3] > 65000 && e.m_pusBuffer[i * 3 + 1] > 65000 && e.m_pusBuffer[i * 3 + 2] > 65000)
            ++hot;
    return hot;
}

}  // namespace

TEST_F(ExposureTest, HotPixelRemovalAndLuminanceDenoiseRemoveThePlantedHotPixels)
{
    // The run without removal comes first as the baseline: exactly 6 proves that the planted
    // pixels survive a plain load and that the pattern has no such white of its own. Only then
    // does the 0 of the second run mean anything.
    EXPECT_EQ(hotPixelsAfterLoad(false), 6);
    EXPECT_EQ(hotPixelsAfterLoad(true), 0);
}
