// The batch exposure: its fixed small preview, the buffers it keeps, the
// bitmap left to the caller, no development on load, and its refusals.
#include <FreeImage.h>

#include <QFile>

#include "PrintFields.h"
#include "ExposureTestUtil.h"
#include "ImageFiles.h"
#include "blocks/MP_calc_stats.h"
#include "blocks/MP_calc_zoom.h"
#include "exposurebatch.h"

using namespace imagefiles;

namespace {

// 600 x 520 passes the side limits that the refusal cases below fail with a width of 480 and a
// height of 499. Its 312000 pixels also exceed the preview's 100000, so the preview is really
// scaled down (339 x 294) and not just copied.
constexpr int W = 600;
constexpr int H = 520;
const QString kOutOfMemory = QString::fromUtf8("Es steht nicht genügend Arbeitsspeicher zur Verfügung.");

// The picture a CExposure converts the bitmap into.
std::vector<unsigned short> converted(FIBITMAP* b)
{
    // The cast comes first so that the whole product is computed as size_t. There are three 16-bit
    // values per pixel, 936000 for a W x H picture.
    std::vector<unsigned short> px((size_t)FreeImage_GetWidth(b) * FreeImage_GetHeight(b) * 3);
    CExposure::own_FreeImage_ConvertToRGB16(b, px.data(), true);
    return px;
}

// The reference preview: the whole picture zoomed to pw x ph. The tests compare it value by value
// with std::equal, so any extra step on the pixels, before or after the zoom, shows up.
std::vector<unsigned short> zoomed(const std::vector<unsigned short>& full, unsigned w, unsigned h, unsigned pw,
                                   unsigned ph)
{
    std::vector<unsigned short> small((size_t)pw * ph * 3);
    MP_UI_zoomPreviewPicture(full.data(), small.data(), 0, 0, 0, 0, (float)pw, (float)ph, (float)pw, (float)w,
                             (float)h, 0, 0, (float)w, (float)h);
    return small;
}

// A 1-bit bitmap of that size: sizes an exposure without much memory.
FIBITMAP* sizedBitmap(int w, int h) { return FreeImage_Allocate(w, h, 1); }

// A bitmap that has a size but no pixels, as FreeImage reads a file's header.
FIBITMAP* headerOnly(const QString& file, int w, int h)
{
    FIBITMAP* b = FreeImage_Allocate(w, h, 1);
    // The result is kept and checked only after the unload, so the source bitmap is released
    // whether or not saving worked.
    const bool saved = save(b, FIF_PNG, file);
    FreeImage_Unload(b);
    if (!saved)
        return nullptr;
    // FIF_LOAD_NOPIXELS yields a bitmap with valid width and height for which FreeImage_HasPixels
    // is false. The caller owns it and has to unload it.
    return FreeImage_Load(FIF_PNG, QFile::encodeName(file).constData(), FIF_LOAD_NOPIXELS);
}

std::vector<BYTE> bitmapBytes(FIBITMAP* b)
{
    std::vector<BYTE> bytes;
    for (unsigned y = 0; y < FreeImage_GetHeight(b); ++y) {
        const BYTE* line = FreeImage_GetScanLine(b, (int)y);
        // FreeImage_GetLine is the row's width in bytes without the padding up to the pitch, so
        // undefined padding bytes cannot make two equal pictures differ.
        bytes.insert(bytes.end(), line, line + FreeImage_GetLine(b));
    }
    return bytes;
}

}  // namespace

// ---- preview size ------------------------------------------------------------------------------

struct BatchSizeCase {
    // The loaded picture's size, then the preview size expected for it.
    unsigned w, h;
    unsigned pw, ph;
};
// GoogleTest finds this overload by the argument's type and names a failing case by its four
// numbers instead of dumping its bytes.
void PrintTo(const BatchSizeCase& c, std::ostream* os) { printFields(os, c.w, c.h, c.pw, c.ph); }

class BatchPreviewSize : public ExposureTest, public ::testing::WithParamInterface<BatchSizeCase> {};

TEST_P(BatchPreviewSize, IsFixedAtATenthMegapixel)
{
    const BatchSizeCase c = GetParam();
    MP_UI_SetPreviewSize(2.0f);  // the engine's budget does not count
    FIBITMAP* header = sizedBitmap((int)c.w, (int)c.h);
    CExposureBatch e;
    ASSERT_TRUE(e.Load("/batch/ordner/bild.jpg", header));
    // Released before any check: path, name and size must already be held by the exposure itself,
    // since the bitmap is gone when they are read.
    FreeImage_Unload(header);
    EXPECT_EQ(e.m_sFilePath, "/batch/ordner/bild.jpg");
    EXPECT_EQ(e.m_sFileName, "bild.jpg");
    EXPECT_EQ(e.m_uiWidth, c.w);
    EXPECT_EQ(e.m_uiHeight, c.h);
    EXPECT_EQ(e.m_uiWidthPrev, c.pw);
    EXPECT_EQ(e.m_uiHeightPrev, c.ph);
    EXPECT_LE((uint64_t)e.m_uiWidthPrev * e.m_uiHeightPrev, 100000u);
    // Nothing is allocated by loading.
    EXPECT_EQ(e.m_pusBuffer, nullptr);
    EXPECT_EQ(e.m_pusBufferPrev, nullptr);
}

// The previews hold 98304, 99666, 99856 and 60000 pixels. The last picture is already below the
// limit and keeps its size: a preview is never enlarged here.
INSTANTIATE_TEST_SUITE_P(Sizes, BatchPreviewSize,
                         ::testing::Values(BatchSizeCase{6000, 4000, 384, 256}, BatchSizeCase{W, H, 339, 294},
                                           BatchSizeCase{500, 500, 316, 316}, BatchSizeCase{300, 200, 300, 200}));

TEST_F(ExposureTest, BatchLoadWithoutBitmapFailsSilently)
{
    MessageRecorder rec;
    CExposureBatch e;
    EXPECT_FALSE(e.Load("/batch/fehlt.jpg", nullptr));
    EXPECT_TRUE(e.m_sFilePath.isEmpty());
    // After a refused load the width reads as all bits set, not 0, so a test for zero does not
    // recognise an exposure without a picture.
    EXPECT_EQ(e.m_uiWidth, ~0u);
    EXPECT_TRUE(rec.messages.empty());
}

// ---- prepare ----------------------------------------------------------------------------------------

TEST_F(ExposureTest, BatchPrepareKeepsOnlyThePreviewAndLeavesTheBitmapToTheCaller)
{
    FIBITMAP* b = makeRGB16(W, H, 7);
    // A copy of the pixels, not a pointer to them, so that a change made in place by Prepare is
    // found below.
    const std::vector<BYTE> before = bitmapBytes(b);
    CExposureBatch e;
    ASSERT_TRUE(e.Load("/batch/serie_1.tif", b));
    // A negative luminance asks for no brightness matching, so the preview has to be the plain
    // conversion, zoomed. A positive one, as 0.4 or 0.6 in the tests below, re-exposes the
    // preview.
    ASSERT_TRUE(e.Prepare(b, -1.0f));

    EXPECT_EQ(e.m_pusBuffer, nullptr);  // the full picture is gone
    EXPECT_EQ(e.m_pusAWeight, nullptr);
    EXPECT_EQ(e.m_psMWeight, nullptr);
    ASSERT_NE(e.m_pusBufferPrev, nullptr);
    ASSERT_NE(e.m_pusAWeightPrev, nullptr);
    ASSERT_NE(e.m_psMWeightPrev, nullptr);

    // Converts the same bitmap a second time, which works only because Prepare neither released
    // nor altered it.
    const std::vector<unsigned short> expected = zoomed(converted(b), W, H, e.m_uiWidthPrev, e.m_uiHeightPrev);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), e.m_pusBufferPrev));
    // Sets the weights that the average on the next line is measured with, so the order matters.
    // They come from the full picture, while the average itself is taken over the preview.
    MP_UI_SetLuminanceRGBFromBuffer(converted(b).data(), W, H, 1);
    EXPECT_FLOAT_EQ(e.m_fAvgLuminance, MP_UI_GetAverageLuminance(expected.data(), (float)e.m_uiWidthPrev,
                                                                 (float)e.m_uiHeightPrev));
    EXPECT_GT(e.m_fAvgLuminance, 0.0f);

    // The bitmap is still the caller's, unchanged: it reads the date and
    // releases it itself.
    ASSERT_TRUE(FreeImage_HasPixels(b));
    EXPECT_EQ(bitmapBytes(b), before);
    e.SetDateTime(b);
    // The bitmap was made in memory and carries no date, which leaves -1.
    EXPECT_EQ(e.m_iDateTime, -1);
    FreeImage_Unload(b);
}

TEST_F(ExposureTest, BatchPreviewIsTheSameForAnyThreadCount)
{
    // The preview is re-exposed towards the wanted luminance. Automatic
    // luminance weights are measured with band sums in single precision,
    // which differ in the last bits between band counts; fixed weights keep
    // the measure, and so the re-exposure, the same for every count.
    const bool savedAuto = StoreSettings().m_bLuminanceAuto;
    StoreSettings().m_bLuminanceAuto = false;
    std::vector<std::vector<unsigned short>> previews;
    for (int threads : {1, 2, 8}) {
        ThreadCountScope scope(threads);
        // Made anew with the same arguments in each round, so that the thread count is the only
        // thing that differs between the previews.
        FIBITMAP* b = makeBitmap8(W, H, 24, 3);
        CExposureBatch e;
        ASSERT_TRUE(e.Load("/batch/t.jpg", b));
        ASSERT_TRUE(e.Prepare(b, 0.4f));
        // Copied out because the exposure, and its preview with it, ends with this round.
        previews.emplace_back(e.m_pusBufferPrev, e.m_pusBufferPrev + (size_t)e.m_uiWidthPrev * e.m_uiHeightPrev * 3);
        FreeImage_Unload(b);
    }
    StoreSettings().m_bLuminanceAuto = savedAuto;
    EXPECT_EQ(previews[0], previews[1]);
    EXPECT_EQ(previews[0], previews[2]);
}

TEST_F(ExposureTest, BatchPrepareRunsNoDevelopmentStep)
{
    // A reference to the settings in use, not a copy: the switches set here are those that Prepare
    // would see.
    SRawDevelopmentSettings& raw = RawDevelopmentSettings();
    raw.m_bDenoiseGroup = true;
    raw.m_bDenoiseHotPixel = true;
    raw.m_bOptimizeGroup = true;
    raw.m_bOptimizeDarkGrey = true;
    raw.m_bOptimizeLights = true;
    raw.m_bWhiteBalanceGroup = true;
    raw.m_bColorspaceGroup = true;
    raw.m_bAlignmentGroup = true;  // would leave the preview to the alignment
    raw.m_bAlignmentDetail = true;
    // Has to exist before the first Prepare, and records calls of the listed kernels only. Its
    // list keeps growing over both exposures below.
    KernelRecorder kernels({"MP_calcPixelDeNoiseLumHD", "MP_calcPixelDeNoiseMedian", "MP_calcPixelCombinedPrePass",
                            "MP_calcPixelColorSpaceConversion", "MP_calcPixelbwpoint", "MP_calcPixelLightShadow",
                            "MP_calcPixelReExposePicture"});

    FIBITMAP* b = makeRGB16(W, H, 2);
    CExposureBatch plain;
    ASSERT_TRUE(plain.Load("/batch/a.tif", b));
    ASSERT_TRUE(plain.Prepare(b, -1.0f));
    EXPECT_TRUE(kernels.calls.empty());
    const std::vector<unsigned short> expected = zoomed(converted(b), W, H, plain.m_uiWidthPrev, plain.m_uiHeightPrev);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), plain.m_pusBufferPrev));

    // A RAW file's preview brightness is still matched.
    CExposureBatch raw2;
    ASSERT_TRUE(raw2.Load("/batch/b.dng", b));
    ASSERT_TRUE(raw2.Prepare(b, 0.6f));
    // The first Prepare left the list empty, so every entry stems from this second one.
    for (const KernelCall& c : kernels.calls)
        EXPECT_EQ(c.name, "MP_calcPixelReExposePicture");
    // Needed beside the loop, which would also pass if no kernel had run at all.
    EXPECT_FALSE(kernels.calls.empty());
    FreeImage_Unload(b);
}

// ---- refusals ---------------------------------------------------------------------------------------------

struct RefusalCase {
    const char* label;
    int w, h;          // the bitmap given to Prepare
    // Differs from w and h in one case only, where the bitmap given to Prepare is not the one
    // loaded.
    int loadW, loadH;  // the size the exposure was loaded with
    int kind;          // 0 pixels, 1 header only, 2 unsupported type, 3 null
};

class BatchRefusal : public ExposureTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(BatchRefusal, EndsWithoutMessageAndChangesNothing)
{
    const RefusalCase c = GetParam();
    FIBITMAP* sized = sizedBitmap(c.loadW, c.loadH);
    CExposureBatch e;
    // Load accepts even the sizes that are too small; it is Prepare that refuses them.
    ASSERT_TRUE(e.Load("/batch/klein.jpg", sized));
    FreeImage_Unload(sized);

    // Stays null for kind 3, the missing bitmap.
    FIBITMAP* b = nullptr;
    if (c.kind == 0)
        b = makeBitmap8(c.w, c.h, 24);
    else if (c.kind == 1)
        b = headerOnly(path("kopf.png"), c.w, c.h);
    else if (c.kind == 2)
        b = makeOfType(FIT_DOUBLE, c.w, c.h);
    if (c.kind != 3) {
        ASSERT_NE(b, nullptr);
    }
    if (c.kind == 1) {
        ASSERT_FALSE(FreeImage_HasPixels(b));
    }
    MessageRecorder rec;
    EXPECT_FALSE(e.Prepare(b, -1.0f));
    // Asked directly as well, so that the conversion has to refuse by itself and not rely on a
    // check made in Prepare.
    EXPECT_FALSE(e.ConvertToExposure(b, -1.0f));
    EXPECT_TRUE(rec.messages.empty()) << rec.texts().join("|").toStdString();
    EXPECT_EQ(e.m_pusBuffer, nullptr);
    EXPECT_EQ(e.m_pusBufferPrev, nullptr);
    EXPECT_EQ(e.m_pusAWeightPrev, nullptr);
    if (b)
        FreeImage_Unload(b);  // still the caller's
}

// Each case breaks one rule alone: 480 x 640 is tall enough but too narrow, 640 x 499 wide enough
// but too low. 700 x 600 is large enough on both sides and fails only because the exposure was
// loaded as 600 x 520.
INSTANTIATE_TEST_SUITE_P(
    Bitmaps, BatchRefusal,
    ::testing::Values(RefusalCase{"TooNarrow", 480, 640, 480, 640, 0}, RefusalCase{"TooLow", 640, 499, 640, 499, 0},
                      RefusalCase{"WithoutPixels", W, H, W, H, 1}, RefusalCase{"UnsupportedType", W, H, W, H, 2},
                      RefusalCase{"Missing", W, H, W, H, 3}, RefusalCase{"OtherSizeThanLoaded", 700, 600, W, H, 0}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.label); });

TEST_F(ExposureTest, BatchAllocationFailureIsReportedAndLeavesTheExposureAsItWas)
{
    FIBITMAP* b = makeRGB16(W, H, 5);
    CExposureBatch e;
    ASSERT_TRUE(e.Load("/batch/c.tif", b));
    ASSERT_TRUE(e.Prepare(b, -1.0f));
    unsigned short* preview = e.m_pusBufferPrev;
    unsigned short* automatic = e.m_pusAWeightPrev;
    const std::vector<unsigned short> pixels(preview, preview + (size_t)e.m_uiWidthPrev * e.m_uiHeightPrev * 3);
    // A mark in the automatic map: if the failing Prepare cleared or rebuilt the map, 4321 would
    // be lost.
    automatic[3] = 4321;
    const float luminance = e.m_fAvgLuminance;

    // Room for the preview blocks, not for the full picture.
    const uint64_t saved = MP_GetAllocationLimit();
    // The full picture takes 600 * 520 * 6 = 1872000 bytes, three channels of two bytes each, one
    // more than the limit. The preview picture, 339 * 294 * 6 = 597996 bytes, still fits.
    MP_SetAllocationLimit((uint64_t)W * H * 6 - 1);
    MessageRecorder rec;
    EXPECT_FALSE(e.Prepare(b, -1.0f));
    // Restored before the checks, so that a failing one cannot leave the low limit to later tests.
    MP_SetAllocationLimit(saved);
    EXPECT_TRUE(rec.contains(kOutOfMemory, 2)) << rec.texts().join("|").toStdString();
    ASSERT_EQ(rec.messages.size(), 1u);
    EXPECT_EQ(rec.messages[0].category, 0u);
    // Same address and same pixels: the old blocks may be given up only once the new ones are
    // certain.
    EXPECT_EQ(e.m_pusBufferPrev, preview);
    EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), e.m_pusBufferPrev));
    EXPECT_EQ(e.m_pusAWeightPrev, automatic);
    EXPECT_EQ(automatic[3], 4321);
    EXPECT_EQ(e.m_pusBuffer, nullptr);
    EXPECT_FLOAT_EQ(e.m_fAvgLuminance, luminance);
    FreeImage_Unload(b);
}

TEST_F(ExposureTest, BatchCreateBufferWithoutSizeReportsOutOfMemory)
{
    MessageRecorder rec;
    CExposureBatch e;
    // No Load came before, so there is no size to allocate for. The call must fail and leave all
    // three preview pointers null.
    EXPECT_FALSE(e.CreateBuffer());
    EXPECT_TRUE(rec.contains(kOutOfMemory, 2));
    EXPECT_EQ(e.m_pusBufferPrev, nullptr);
    EXPECT_EQ(e.m_pusAWeightPrev, nullptr);
    EXPECT_EQ(e.m_psMWeightPrev, nullptr);
}

// ---- buffers -------------------------------------------------------------------------------------------------

TEST_F(ExposureTest, BatchClearBufferZeroesTheManualPreviewMapEveryTime)
{
    FIBITMAP* b = makeRGB16(W, H, 1);
    CExposureBatch e;
    ASSERT_TRUE(e.Load("/batch/d.tif", b));
    ASSERT_TRUE(e.Prepare(b, -1.0f));
    FreeImage_Unload(b);
    // The maps hold one value per pixel, 99666 here, against three in the preview picture; n / 2
    // lies in the middle of the map.
    const size_t n = (size_t)e.m_uiWidthPrev * e.m_uiHeightPrev;
    // The second round catches a clear that works once only, for instance one that counts on the
    // block still being zero from its allocation.
    for (int round = 0; round < 2; ++round) {
        e.m_psMWeightPrev[n / 2] = -777;
        e.m_pusAWeightPrev[1] = 55;
        e.m_pusBufferPrev[0] = 999;
        e.ClearBuffer();
        EXPECT_EQ(e.m_psMWeightPrev[n / 2], 0) << round;
        EXPECT_EQ(e.m_pusAWeightPrev[1], 0);
        EXPECT_EQ(e.m_pusBufferPrev[0], 0);
    }
}

TEST_F(ExposureTest, BatchWithoutPreviewModeKeepsTheFullPictureAndFullMaps)
{
    // Has to be off before Prepare, which decides by it whether the full picture and full-size
    // maps or only the preview's are kept.
    COptions::getInstance()->m_bPreviewMode = false;
    FIBITMAP* b = makeRGB16(W, H, 9);
    CExposureBatch e;
    ASSERT_TRUE(e.Load("/batch/e.tif", b));
    ASSERT_TRUE(e.Prepare(b, -1.0f));
    ASSERT_NE(e.m_pusBuffer, nullptr);
    ASSERT_NE(e.m_pusAWeight, nullptr);
    ASSERT_NE(e.m_psMWeight, nullptr);
    // The maps exist in one size only: full here, preview size in preview mode.
    EXPECT_EQ(e.m_pusAWeightPrev, nullptr);
    EXPECT_EQ(e.m_psMWeightPrev, nullptr);
    const std::vector<unsigned short> full = converted(b);
    EXPECT_TRUE(std::equal(full.begin(), full.end(), e.m_pusBuffer));
    // The preview is made all the same, so its luminance is the picture's.
    const std::vector<unsigned short> expected = zoomed(full, W, H, e.m_uiWidthPrev, e.m_uiHeightPrev);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), e.m_pusBufferPrev));
    EXPECT_GT(e.m_fAvgLuminance, 0.0f);
    // The full maps are cleared every time.
    e.m_psMWeight[10] = 12;
    e.ClearBuffer();
    EXPECT_EQ(e.m_psMWeight[10], 0);
    FreeImage_Unload(b);
}

TEST_F(ExposureTest, BatchExposureWorksThroughTheExposureInterface)
{
    // Compared relative to this count, as other exposures may be alive already.
    const unsigned before = IExposure::m_uiInstances;
    FIBITMAP* b = makeRGB16(W, H, 4);
    IExposure* base = nullptr;
    {
        // Held as a CExposure, so the small preview and the dropped full picture below show that
        // the calls reach the batch class by virtual dispatch.
        CExposure* e = new CExposureBatch();
        base = e;
        ASSERT_TRUE(e->Load("/batch/f.tif", b));
        EXPECT_LE((uint64_t)e->m_uiWidthPrev * e->m_uiHeightPrev, 100000u);
        ASSERT_TRUE(e->Prepare(b, -1.0f));
        EXPECT_EQ(e->m_pusBuffer, nullptr);
        EXPECT_EQ(IExposure::m_uiInstances, before + 1);
    }
    // Deleting through the interface has to run the whole chain of destructors; the instance count
    // falling back to its start shows that it did.
    delete base;
    EXPECT_EQ(IExposure::m_uiInstances, before);
    FreeImage_Unload(b);
}
