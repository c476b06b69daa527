// Camera RAW files through the options: the generated camera-like DNG carries
// its preview and camera, and the white balance the window chooses moves the
// decoded picture's channel ratios the way the engine's white reference says.
#include <gtest/gtest.h>

#include <FreeImage.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>
#include <QTemporaryDir>

#include <cstring>

#include "BracketFiles.h"
#include "GUI_ComboBox.h"
#include "KernelRecorder.h"
#include "ImageFiles.h"
#include "RawWindowFixture.h"
#include "blocks/MP_calc_stats.h"
#include "exposure.h"
#include "exposureseries.h"

namespace {

// Reads the middle one of the three files twice. RAW_PREVIEW must give the small embedded picture,
// 160 by 120, and RAW_DEFAULT the full 320 by 240, so a preview handed out in place of the decode
// would show in the size.
TEST(CameraDng, CarriesItsPreviewAndItsCamera)
{
    QTemporaryDir dir;
    const QStringList files = fixtures::writeDNGBracketFiles(dir.path(), 320, 240);
    ASSERT_EQ(files.size(), 3);
    const QByteArray name = QFile::encodeName(files[1]);
    ASSERT_EQ(FreeImage_GetFileType(name.constData(), 0), FIF_RAW);
    FIBITMAP* preview = FreeImage_Load(FIF_RAW, name.constData(), RAW_PREVIEW);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(FreeImage_GetWidth(preview), 160u);
    EXPECT_EQ(FreeImage_GetHeight(preview), 120u);
    FreeImage_Unload(preview);
    FIBITMAP* raw = FreeImage_Load(FIF_RAW, name.constData(), RAW_DEFAULT);
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(FreeImage_GetWidth(raw), 320u);
    EXPECT_EQ(FreeImage_GetHeight(raw), 240u);
    FITAG* make = nullptr;
    FITAG* model = nullptr;
    // Both pointers start as null, so a missing tag is stopped by the asserts before its value is
    // read. The tags belong to the bitmap, which is why it is unloaded only after the last
    // comparison.
    FreeImage_GetMetadata(FIMD_EXIF_MAIN, raw, "Make", &make);
    FreeImage_GetMetadata(FIMD_EXIF_MAIN, raw, "Model", &model);
    ASSERT_NE(make, nullptr);
    ASSERT_NE(model, nullptr);
    EXPECT_STREQ(static_cast<const char*>(FreeImage_GetTagValue(make)), "Quorbel");
    EXPECT_STREQ(static_cast<const char*>(FreeImage_GetTagValue(model)), "TestCam");
    FreeImage_Unload(raw);
}

// Channel sums of a decoded exposure.
struct SSums {
    double r = 0, g = 0, b = 0;
};

// Takes a file through DecodeImageFile, Load and Prepare and adds up the result per channel. If a
// step fails the sums stay 0, so a caller has to check for a positive sum before dividing.
SSums Decode(const QString& path)
{
    // It is a named object so that it lives until the function returns; an unnamed temporary would
    // be gone before the decode.
    const CRawDevelopmentRun run;  // as every load: the options at its start
    SSums s;
    FIBITMAP* bitmap = CExposure::DecodeImageFile(path, nullptr);
    if (!bitmap) return s;
    CExposure e;
    if (!e.Load(path, bitmap) || !e.Prepare(bitmap, -1.0f)) return s;
    // The cast comes before the multiplication, so the product is formed in size_t. The buffer
    // holds three interleaved values per pixel, read here as red, green and blue.
    const size_t n = size_t(e.m_uiWidth) * e.m_uiHeight;
    for (size_t i = 0; i < n; ++i) {
        s.r += e.m_pusBuffer[i * 3];
        s.g += e.m_pusBuffer[i * 3 + 1];
        s.b += e.m_pusBuffer[i * 3 + 2];
    }
    return s;
}

TEST_F(RawWindowTest, CandleLightWhiteBalanceMovesTheRatiosAsTheWhiteReferenceSays)
{
    QTemporaryDir dir;
    const QStringList files = fixtures::writeDNGBracketFiles(dir.path(), 320, 240);
    ASSERT_EQ(files.size(), 3);
    HDRRAWDevelopmentWindow* w = MakeWindow();
    // Set before the first decode, so both runs share these settings and differ in the white
    // balance alone.
    w->m_pDenoiseGroupBox->setChecked(false);
    w->m_pAlignmentGroupBox->setChecked(false);
    const SSums off = Decode(files[1]);
    // Catches the zero sums of a failed Decode, which would turn the ratio below into 0 / 0.
    ASSERT_GT(off.g, 0.0);

    w->m_pWhiteBalanceGroupBox->setChecked(true);
    w->m_pWhiteBalanceListWidget->setCurrentRow(1);  // "Kerzenschein"
    // The row has to stand for the same 1500 K that is passed to MP_UI_GetWhiteValue, or the
    // direction would be checked against another white.
    ASSERT_EQ(RawDevelopmentSettings().m_fWhiteBalanceTemperature, 1500.0f);
    const SSums candle = Decode(files[1]);

    // The engine's white at 1500 K: the balanced picture is divided by it, so
    // a channel whose white is larger loses against one whose white is smaller.
    std::vector<uint16_t> grey(64 * 64 * 3, 30000);
    float wr = 0, wg = 0, wb = 0;
    MP_UI_GetWhiteValue(grey.data(), &wr, &wg, &wb, 1500.0f, 64.0f, 64.0f);
    ASSERT_NE(wr, wb);
    // Red over blue is compared instead of the sums, because a change of overall brightness
    // cancels out in it.
    const double ratioOff = off.r / off.b, ratioCandle = candle.r / candle.b;
    // Needed beside the next check: with equal ratios "smaller" is false, which would agree with
    // wr < wb although nothing had moved.
    EXPECT_NE(ratioOff, ratioCandle);
    // With whites of 1.2 for red and 0.4 for blue, for example, the division scales red over blue
    // by 0.4 / 1.2, a third, so the ratio has to fall exactly when wr is the larger one.
    EXPECT_EQ(ratioCandle < ratioOff, wr > wb) << "white r " << wr << " b " << wb << " ratio " << ratioOff << " -> "
                                               << ratioCandle;
}

}  // namespace

namespace {

// The decoding step each control drives, as the kernels that run on a picture
// loaded with the options of the window.
TEST_F(RawWindowTest, EachControlDrivesItsLoaderStep)
{
    HDRRAWDevelopmentWindow* w = MakeWindow();
    const std::vector<std::string> steps = {"MP_calcPixelDeNoiseLumHD", "MP_calcPixelDeNoiseMedian",
                                            "MP_calcPixelCombinedPrePass", "MP_calcPixelColorSpaceConversion"};
    struct SCase {
        const char* what;
        std::function<void()> set;
        std::vector<std::string> kernels;
    } const cases[] = {
        {"nothing", [] {}, {}},
        {"colour space sRGB", [w] {
             // Index 0 must run no conversion although the group is checked; index 1 in the next
             // case must run one.
             w->m_pColorspaceGroupBox->setChecked(true);
             w->m_pColorspaceComboBox->setCurrentIndex(0);
         }, {}},
        {"colour space Adobe RGB", [w] {
             w->m_pColorspaceGroupBox->setChecked(true);
             w->m_pColorspaceComboBox->setCurrentIndex(1);
         }, {"MP_calcPixelColorSpaceConversion"}},
        {"hot pixel", [w] {
             w->m_pDenoiseGroupBox->setChecked(true);
             w->m_pDenoiseHotPixelCheckBox->setChecked(true);
         }, {"MP_calcPixelDeNoiseLumHD", "MP_calcPixelDeNoiseMedian"}},
        {"dark areas", [w] {
             w->m_pOptimizeGroupBox->setChecked(true);
             w->m_pOptimizeDarkGreyCheckBox->setChecked(true);
         }, {"MP_calcPixelCombinedPrePass"}},
        {"white balance", [w] {
             // Expects the same kernel as the dark areas, so the kernel list does not tell these
             // two controls apart.
             w->m_pWhiteBalanceGroupBox->setChecked(true);
             w->m_pWhiteBalanceListWidget->setCurrentRow(5);
         }, {"MP_calcPixelCombinedPrePass"}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes what the previous case switched on. The two groups are unchecked before c.set(),
        // because the hot pixel case checks the denoise group again.
        w->defaultClicked();
        w->m_pDenoiseGroupBox->setChecked(false);
        w->m_pAlignmentGroupBox->setChecked(false);
        c.set();
        fixtures::KernelRecorder kernels(steps, false);
        // Built after c.set(), so that it starts with the options of this case.
        const CRawDevelopmentRun run;
        FIBITMAP* b = imagefiles::makeRGB16(64, 48);
        CExposure e;
        ASSERT_TRUE(e.Load("/serie/bild.tif", b));
        ASSERT_TRUE(e.Prepare(b, -1.0f));
        EXPECT_EQ(kernels.names(), c.kernels);
    }
}

}  // namespace

namespace {

// The rescaling of a load uses the window's filter (its list in its own
// order: box, bilinear, B-spline, bicubic, Catmull-Rom, Lanczos 3).
TEST_F(RawWindowTest, TheLoadsRescaleFilterComesFromTheWindow)
{
    HDRRAWDevelopmentWindow* w = MakeWindow();
    const std::pair<int, FREE_IMAGE_FILTER> cases[] = {{4, FILTER_CATMULLROM}, {0, FILTER_BOX}, {5, FILTER_LANCZOS3}};
    for (const auto& [index, filter] : cases) {
        w->m_pScaleComboBox->setCurrentIndex(index);
        const CRawDevelopmentRun run;
        FIBITMAP* pattern = imagefiles::makeBitmap8(640, 540, 24, 3);
        ASSERT_NE(pattern, nullptr);
        // Made before the pattern goes to RescaleFreeImage; after that call the pattern is not
        // used again.
        FIBITMAP* expected = FreeImage_Rescale(pattern, 517, 503, filter);
        FIBITMAP* result = CExposureSeries::RescaleFreeImage(pattern, -1.0f, 517, 503);
        ASSERT_NE(expected, nullptr);
        ASSERT_NE(result, nullptr);
        const unsigned pitch = FreeImage_GetPitch(result);
        // The comparison below covers whole rows with their padding, so it needs equal pitches to
        // stay inside both bitmaps.
        ASSERT_EQ(pitch, FreeImage_GetPitch(expected));
        EXPECT_EQ(std::memcmp(FreeImage_GetBits(result), FreeImage_GetBits(expected), size_t(pitch) * 503), 0)
            << index;
        FreeImage_Unload(result);
        FreeImage_Unload(expected);
    }
}

}  // namespace
