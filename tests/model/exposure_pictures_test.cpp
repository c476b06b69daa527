// Display pictures of an exposure and the edits of its pixels: fitting,
// source choice by the preview mode and the 500-pixel rule, background
// colours, re-exposure, synthetic exposures, turns, crop and preview rebuild.
#include <FreeImage.h>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <QImage>

#include "PrintFields.h"
#include "ExposureTestUtil.h"
#include "ImageFiles.h"

using namespace imagefiles;

namespace {

// A filled exposure of w x h whose full picture is `full` and preview picture
// `preview` (uniform grey levels), with the preview budget chosen by the test.
void makeExposure(CExposure& e, int w, int h, unsigned short full, unsigned short preview)
{
    FIBITMAP* b = FreeImage_Allocate(w, h, 24);
    // A failed ASSERT leaves this helper but not the test that called it, so the caller would go
    // on with an exposure that has no pictures.
    ASSERT_TRUE(e.Load("/serie/bild.tif", b));
    FreeImage_Unload(b);
    ASSERT_TRUE(e.CreateBuffer());
    // Three interleaved values per pixel. The cast comes first so that the product is formed in
    // size_t and not in int.
    std::fill(e.m_pusBuffer, e.m_pusBuffer + (size_t)w * h * 3, full);
    std::fill(e.m_pusBufferPrev, e.m_pusBufferPrev + (size_t)e.m_uiWidthPrev * e.m_uiHeightPrev * 3, preview);
}

// An exposure whose pictures hold the test pattern (preview = zoomed full).
void makePatternExposure(CExposure& e, int w, int h, uint32_t seed = 1)
{
    FIBITMAP* b = makeRGB16(w, h, seed);
    ASSERT_TRUE(e.Load("/serie/muster.tif", b));
    ASSERT_TRUE(e.Prepare(b, -1.0f));
}

// Converts the whole pixmap for a single pixel, which is fine for a few samples but slow inside a
// loop over a picture.
QRgb pixelAt(const QPixmap& p, int x, int y) { return p.toImage().pixel(x, y); }

// Copies the values out, as the edits under test may change or replace the buffers behind the
// pointer. The caller gives the count in values, not in pixels or bytes.
std::vector<unsigned short> copyOf(const unsigned short* p, size_t n) { return std::vector<unsigned short>(p, p + n); }
std::vector<short> copyOf(const short* p, size_t n) { return std::vector<short>(p, p + n); }

}  // namespace

// ---- fitting ---------------------------------------------------------------------------------------------

struct FitCase {
    // w and h are the box asked for, iw and ih the image, ow and oh the size expected back.
    int w, h;
    unsigned iw, ih;
    int ow, oh;
    bool result;
};
void PrintTo(const FitCase& c, std::ostream* os) { printFields(os, c.w, c.h, c.iw, c.ih, c.ow, c.oh, c.result); }

class ScaledSize : public ::testing::TestWithParam<FitCase> {};

TEST_P(ScaledSize, FitsTheBoxToTheImage)
{
    const FitCase c = GetParam();
    // Both are passed by reference: they go in as the box and come back as the fitted size, so the
    // case itself is kept unchanged for the comparison.
    int w = c.w, h = c.h;
    EXPECT_EQ(IExposure::GetScaledSize(w, h, c.iw, c.ih), c.result);
    EXPECT_EQ(w, c.ow);
    EXPECT_EQ(h, c.oh);
}

// The tighter side decides: 1000 x 300 gives 400 x 300 by the height, 300 x 900 gives 300 x 225 by
// the width. One side of zero, or a side larger than the image, gives the natural size. With both
// sides zero or negative the size is natural too, but the result is false, which tells the caller
// that no box was given.
INSTANTIATE_TEST_SUITE_P(Boxes, ScaledSize,
                         ::testing::Values(FitCase{800, 800, 4000, 3000, 800, 600, true},
                                           FitCase{800, 0, 4000, 3000, 4000, 3000, true},
                                           FitCase{0, 0, 4000, 3000, 4000, 3000, false},
                                           FitCase{-1, -1, 4000, 3000, 4000, 3000, false},
                                           FitCase{0, 100, 4000, 3000, 4000, 3000, true},
                                           FitCase{5000, 100, 4000, 3000, 4000, 3000, true},
                                           FitCase{300, 900, 4000, 3000, 300, 225, true},
                                           FitCase{1000, 300, 4000, 3000, 400, 300, true}));

// ---- display pictures --------------------------------------------------------------------------------------

TEST_F(ExposureTest, SmallPicturesComeFromThePreviewWhateverTheMode)
{
    // The budget must be small enough for 1000 x 800 to get a reduced preview. The full picture is
    // white and the preview black, so one pixel tells which of them was the source.
    MP_UI_SetPreviewSize(0.1f);
    CExposure e;
    makeExposure(e, 1000, 800, 65535, 0);
    ASSERT_LT(e.m_uiWidthPrev, 1000u);
    COptions::getInstance()->m_bPreviewMode = false;
    const QPixmap small = e.CreatePixmap(400, 300);
    ASSERT_FALSE(small.isNull());
    EXPECT_EQ(small.width(), 375);  // 400 x 300 fitted to 5:4
    EXPECT_EQ(small.height(), 300);
    EXPECT_EQ(pixelAt(small, 10, 10), qRgb(0, 0, 0));

    // The mode is still off and the width is now above 500, so the full picture is the source. 800
    // x 700 fitted to 5:4 is 800 x 640.
    const QPixmap large = e.CreatePixmap(800, 700);
    EXPECT_EQ(large.width(), 800);
    EXPECT_EQ(large.height(), 640);
    EXPECT_EQ(pixelAt(large, 10, 10), qRgb(255, 255, 255));

    COptions::getInstance()->m_bPreviewMode = true;
    // The same box as before, and the mode alone turns the source back to the preview.
    EXPECT_EQ(pixelAt(e.CreatePixmap(800, 700), 10, 10), qRgb(0, 0, 0));
}

TEST_F(ExposureTest, NaturalSizePictureMeasuresItsBackground)
{
    CExposure e;
    makeExposure(e, 120, 90, 0x8000, 0x4000);
    // A value that the measurement can't give here, so the checks below prove that it was written.
    // The colour is static and shared by all exposures, hence it has to be preset in each test
    // that looks at it.
    IExposure::sm_pbBackgroundColor[0] = 1;
    const QPixmap p = e.CreatePixmap(0, 0);
    EXPECT_EQ(p.width(), 120);
    EXPECT_EQ(p.height(), 90);
    // 0x40 is the high byte of the preview's 0x4000; the full picture would have given 0x80.
    EXPECT_EQ(IExposure::sm_pbBackgroundColor[0], 0x40);
    EXPECT_EQ(IExposure::sm_pbBackgroundColor[1], 0x40);
    EXPECT_EQ(IExposure::sm_pbBackgroundColor[2], 0x40);

    // A fitted picture leaves it as it is.
    IExposure::sm_pbBackgroundColor[0] = 7;
    e.CreatePixmap(60, 45);
    EXPECT_EQ(IExposure::sm_pbBackgroundColor[0], 7);
}

TEST_F(ExposureTest, StaticPictureOfAnyBufferRendersItsHighBytes)
{
    // Three different high bytes, so that swapped colour channels would show in the pixel.
    std::vector<unsigned short> px = fixtures::uniformRGB(30, 20, 0x1200, 0x3400, 0x5600);
    const QPixmap p = IExposure::CreatePixmap(px.data(), 30, 20, 30, 20);
    ASSERT_EQ(p.width(), 30);
    EXPECT_EQ(pixelAt(p, 3, 4), qRgb(0x12, 0x34, 0x56));
    // A missing buffer gives a null pixmap, which callers can test with isNull.
    EXPECT_TRUE(IExposure::CreatePixmap(nullptr, 30, 20, 30, 20).isNull());
}

TEST_F(ExposureTest, PictureLargerThanTheFirstImageGrowsTheScratch)
{
    CExposure e;
    makeExposure(e, 32, 32, 0, 0);
    // 4 bytes per pixel make 4096 here. The size is static, so this exact match also demands that
    // no earlier test leaves a larger scratch behind.
    ASSERT_EQ(IExposure::RGBASize(), 32u * 32u * 4u);
    std::vector<unsigned short> big = fixtures::uniformRGB(300, 200, 0xFFFF, 0, 0);
    const QPixmap p = IExposure::CreatePixmap(big.data(), 300, 200, 300, 200);
    ASSERT_EQ(p.width(), 300);
    // The last pixel lies far beyond what a scratch for 32 x 32 could hold. The picture needs 300
    // * 200 * 4 = 240000 bytes.
    EXPECT_EQ(pixelAt(p, 299, 199), qRgb(255, 0, 0));
    EXPECT_GE(IExposure::RGBASize(), 300u * 200u * 4u);
}

TEST_F(ExposureTest, WeightedPicturesUseTheDarkBackground)
{
    CExposure e, w1;
    makeExposure(e, 100, 80, 0x8000, 0x8000);
    makeExposure(w1, 100, 80, 0, 0);
    // 100 * 80 is the size of the preview map as well, because a picture this small isn't reduced.
    // The map has one value per pixel, not three.
    std::fill(w1.m_pusAWeightPrev, w1.m_pusAWeightPrev + 100 * 80, 65535);
    const QPixmap p = e.CreatePixmapWeighted(100, 80, 0.5f, &w1, nullptr, nullptr);
    EXPECT_EQ(p.width(), 100);
    // The weighted view sets a fixed dark grey instead of measuring the picture, whose grey of
    // 0x8000 would have given 128.
    EXPECT_EQ(IExposure::sm_pbBackgroundColor[0], 46);
    EXPECT_EQ(IExposure::sm_pbBackgroundColor[2], 46);

    // The overlay follows the weights: full red weight differs from none.
    CExposure w0;
    makeExposure(w0, 100, 80, 0, 0);
    const QPixmap none = e.CreatePixmapWeighted(100, 80, 0.5f, &w0, nullptr, nullptr);
    EXPECT_NE(pixelAt(p, 50, 40), pixelAt(none, 50, 40));

    // Weight maps of another size are not read as if they fitted.
    CExposure other;
    makeExposure(other, 50, 40, 0, 0);
    std::fill(other.m_pusAWeightPrev, other.m_pusAWeightPrev + 50 * 40, 65535);
    const QPixmap mismatched = e.CreatePixmapWeighted(100, 80, 0.5f, &other, nullptr, nullptr);
    // The reference is drawn with no weights at all: a map of 50 x 40 must have no effect, since
    // reading it with the 100 x 80 layout would run past its end.
    EXPECT_EQ(pixelAt(mismatched, 50, 40), pixelAt(e.CreatePixmapWeighted(100, 80, 0.5f, nullptr, nullptr, nullptr), 50, 40));
}

TEST_F(ExposureTest, WeightMapPictureHasTheFittedSize)
{
    CExposure e;
    makeExposure(e, 90, 60, 0, 0);
    std::fill(e.m_pusAWeightPrev, e.m_pusAWeightPrev + 90 * 60, 0xFFFF);
    const QPixmap p = e.CreatePixmapFromWeightmap(45, 45);
    // The picture is fitted like the others: 90 x 60 in a box of 45 x 45 gives 45 x 30.
    EXPECT_EQ(p.width(), 45);
    EXPECT_EQ(p.height(), 30);
    EXPECT_EQ(qGray(pixelAt(p, 20, 10)), 255);
}

// ---- re-exposure ---------------------------------------------------------------------------------------------

TEST_F(ExposureTest, ReExposeMovesBothPicturesAndComesBack)
{
    // Logs the calls of this kernel with their sizes and parameters. It has to be alive before the
    // first re-exposure, and the count of four below also shows that preparing the exposure
    // doesn't call the kernel.
    KernelRecorder kernels{"MP_calcPixelReExposePicture"};
    CExposure e;
    makePatternExposure(e, 80, 60);
    const auto full = copyOf(e.m_pusBuffer, 80 * 60 * 3);
    const float loaded = e.m_fAvgLuminance;

    // 0.5 is the neutral value: the kernel runs, yet the picture must stay equal to the last bit.
    e.ReExpose(0.5f);
    EXPECT_EQ(copyOf(e.m_pusBuffer, full.size()), full);

    e.ReExpose(0.7f);
    EXPECT_FLOAT_EQ(e.m_fExposureValue, 0.7f);
    EXPECT_GT(e.m_fAvgLuminance, loaded);
    ASSERT_EQ(kernels.calls.size(), 4u);  // preview then full, twice
    EXPECT_EQ(kernels.calls[2].width, e.m_uiWidthPrev);
    EXPECT_EQ(kernels.calls[3].width, e.m_uiWidth);
    // The kernel gets the value the picture has now first and the wanted one second, so the change
    // is relative: from 0.5 to 0.7 here, and from 0.7 to 0.5 on the way back.
    EXPECT_FLOAT_EQ(kernels.calls[3].params.p[0][0], 0.5f);
    EXPECT_FLOAT_EQ(kernels.calls[3].params.p[1][0], 0.7f);

    e.ReExpose(0.5f);
    EXPECT_NEAR(e.m_fAvgLuminance, loaded, 0.002f);
    // Going back computes from the brightened 16-bit values, as no original is kept, so each value
    // may be off by rounding, up to 3 of 65535.
    for (size_t i = 0; i < full.size(); ++i)
        ASSERT_NEAR(e.m_pusBuffer[i], full[i], 3) << i;
}

TEST_F(ExposureTest, SyntheticExposureIsDerivedFromTheMaster)
{
    KernelRecorder kernels{"MP_calcPixelReExposePicture"};
    CExposure master;
    makePatternExposure(master, 80, 60);
    CExposure s;
    // A negative value asks for the default, which the check below shows to be the neutral 0.5.
    // The target needs no Load before, since it takes its size from the master.
    ASSERT_TRUE(s.Synthetic(&master, -1.0f));
    EXPECT_TRUE(s.m_bSynthetic);
    EXPECT_FLOAT_EQ(s.m_fExposureValue, 0.5f);
    EXPECT_TRUE(s.m_bSyntheticPreview);
    EXPECT_EQ(s.m_uiWidth, master.m_uiWidth);
    // Preview mode: only the preview picture is renewed (unchanged at 0.5).
    EXPECT_EQ(copyOf(s.m_pusBufferPrev, (size_t)s.m_uiWidthPrev * s.m_uiHeightPrev * 3),
              copyOf(master.m_pusBufferPrev, (size_t)s.m_uiWidthPrev * s.m_uiHeightPrev * 3));

    COptions::getInstance()->m_bPreviewMode = false;
    // 0.3 lies below the neutral 0.5, so the picture must get darker than the master. With the
    // mode off the full picture is derived too and the preview flag falls.
    ASSERT_TRUE(s.Synthetic(&master, 0.3f));
    EXPECT_FALSE(s.m_bSyntheticPreview);
    EXPECT_LT(s.m_fAvgLuminance, master.m_fAvgLuminance);
    EXPECT_FLOAT_EQ(kernels.calls.back().params.p[1][0], 0.3f);
    EXPECT_EQ(kernels.calls.back().width, master.m_uiWidth);

    // Made from a source only: no file to become real again.
    EXPECT_FALSE(s.Synthetic(nullptr, 0.0f));
    EXPECT_TRUE(s.m_bSynthetic);

    // A source of another size is refused.
    CExposure other;
    makePatternExposure(other, 40, 30);
    EXPECT_FALSE(s.Synthetic(&other, 0.5f));
}

TEST_F(ExposureTest, SyntheticExposureBecomesRealByReloadingItsFile)
{
    const QString file = path("echt.png");
    FIBITMAP* src = makeRGB16(64, 48);
    // PNG stores without loss, so the pixel read back at the end can be compared exactly.
    ASSERT_TRUE(save(src, FIF_PNG, file));
    FreeImage_Unload(src);
    CExposure e;
    FIBITMAP* b = CExposure::DecodeImageFile(file, nullptr);
    ASSERT_TRUE(e.Load(file, b));
    ASSERT_TRUE(e.Prepare(b, -1.0f));
    // The state is faked by hand: the flag is set and the picture blacked out, so the pattern can
    // return only through a read of the file.
    e.m_bSynthetic = true;
    std::fill(e.m_pusBuffer, e.m_pusBuffer + 64 * 48 * 3, 0);
    ASSERT_TRUE(e.Synthetic(nullptr, 0.0f));
    EXPECT_FALSE(e.m_bSynthetic);
    EXPECT_EQ(e.m_pusBuffer[0], patternValue(0, 0, 0));
}

// ---- preview rebuild ---------------------------------------------------------------------------------------------

TEST_F(ExposureTest, RecalcPreviewFollowsTheNewBudget)
{
    // 600 x 400 are 240000 pixels, which fit this budget, so the preview starts at the full size.
    // The later 0.1 allows 100000 pixels and forces a reduction.
    MP_UI_SetPreviewSize(1.0f);
    CExposure e;
    makeExposure(e, 600, 400, 1, 2);
    EXPECT_EQ(e.m_uiWidthPrev, 600u);
    // A mark that must be gone afterwards: the rebuilt manual map starts at zero and the old
    // preview weights are not carried over.
    e.m_psMWeightPrev[0] = 5;
    MP_UI_SetPreviewSize(0.1f);
    e.RecalcPreview();
    EXPECT_LT(e.m_uiWidthPrev, 600u);
    EXPECT_LE((uint64_t)e.m_uiWidthPrev * e.m_uiHeightPrev, 100000u);
    ASSERT_NE(e.m_pusBufferPrev, nullptr);
    ASSERT_NE(e.m_pusAWeightPrev, nullptr);
    ASSERT_NE(e.m_psMWeightPrev, nullptr);
    for (size_t i = 0; i < (size_t)e.m_uiWidthPrev * e.m_uiHeightPrev; ++i)
        ASSERT_EQ(e.m_psMWeightPrev[i], 0);
}

// ---- turns ------------------------------------------------------------------------------------------------------------

namespace {

// Deep copies of the state that a turn must restore. The automatic weight maps are left out
// because turns don't move them.
struct Snapshot {
    unsigned w, h, pw, ph;
    std::vector<unsigned short> full, prev;
    std::vector<short> mfull, mprev;
    bool operator==(const Snapshot& o) const
    {
        // The sides are compared as well as the contents, because 500 x 300 and 300 x 500 have
        // vectors of equal length.
        return w == o.w && h == o.h && pw == o.pw && ph == o.ph && full == o.full && prev == o.prev &&
               mfull == o.mfull && mprev == o.mprev;
    }
};

Snapshot snapshot(const CExposure& e)
{
    // The values are matched to the members by position, so a change in the order of Snapshot has
    // to be made here too.
    return Snapshot{e.m_uiWidth,
                    e.m_uiHeight,
                    e.m_uiWidthPrev,
                    e.m_uiHeightPrev,
                    copyOf(e.m_pusBuffer, (size_t)e.m_uiWidth * e.m_uiHeight * 3),
                    copyOf(e.m_pusBufferPrev, (size_t)e.m_uiWidthPrev * e.m_uiHeightPrev * 3),
                    copyOf(e.m_psMWeight, (size_t)e.m_uiWidth * e.m_uiHeight),
                    copyOf(e.m_psMWeightPrev, (size_t)e.m_uiWidthPrev * e.m_uiHeightPrev)};
}

void paintManual(CExposure& e)
{
    // Runs from -30000 to 29999 and so fits a short: pixel 0 gets -30000, pixel 1 gets -29963.
    // Neighbours differ, which lets a shift by one pixel show.
    for (size_t i = 0; i < (size_t)e.m_uiWidth * e.m_uiHeight; ++i)
        e.m_psMWeight[i] = (short)((int)(i * 37) % 60000 - 30000);
    for (size_t i = 0; i < (size_t)e.m_uiWidthPrev * e.m_uiHeightPrev; ++i)
        e.m_psMWeightPrev[i] = (short)(i % 1000 - 500);
    // The weights were written straight into the maps, so the flag that tells of painted weights
    // must be raised by hand.
    e.m_bMWeightPainted = true;
}

unsigned short px(const CExposure& e, unsigned x, unsigned y, unsigned c)
{
    return e.m_pusBuffer[((size_t)y * e.m_uiWidth + x) * 3 + c];
}

}  // namespace

TEST_F(ExposureTest, TurnsMoveEveryPixelWhereItBelongs)
{
    // 500 x 300 exceeds 100000 pixels, so the preview is smaller than the full picture and both
    // are turned with sizes of their own.
    MP_UI_SetPreviewSize(0.1f);
    CExposure e;
    makePatternExposure(e, 500, 300);
    paintManual(e);
    const Snapshot s0 = snapshot(e);
    const unsigned W = 500, H = 300;

    e.RotateRight();
    EXPECT_EQ(e.m_uiWidth, H);
    EXPECT_EQ(e.m_uiHeight, W);
    EXPECT_EQ(e.m_uiWidthPrev, s0.ph);
    EXPECT_EQ(e.m_uiHeightPrev, s0.pw);
    // new(r, c) = old(x = r, y = H - 1 - c): the old top-left is the new top-right.
    EXPECT_EQ(px(e, H - 1, 0, 0), s0.full[0]);
    // Column 7, row 11 of the turned picture comes from x = 11, y = 300 - 1 - 7 = 292 of the old
    // one. Unequal coordinates and a middle channel catch swapped axes that a corner might hide.
    EXPECT_EQ(px(e, 7, 11, 1), s0.full[((size_t)(H - 1 - 7) * W + 11) * 3 + 1]);
    e.RotateLeft();
    EXPECT_TRUE(snapshot(e) == s0);

    // Four quarter turns are the identity. The sides swap each time, so a wrong row length in any
    // step would scramble the result.
    for (int i = 0; i < 4; ++i)
        e.RotateRight();
    EXPECT_TRUE(snapshot(e) == s0);
    for (int i = 0; i < 4; ++i)
        e.RotateLeft();
    EXPECT_TRUE(snapshot(e) == s0);

    e.Flip();
    // The top row now holds the old row 299 with its columns unchanged. The manual weight checked
    // next moves along, at one value per pixel.
    EXPECT_EQ(px(e, 3, 0, 2), s0.full[((size_t)(H - 1) * W + 3) * 3 + 2]);
    EXPECT_EQ(e.m_psMWeight[5], s0.mfull[(size_t)(H - 1) * W + 5]);
    e.Flip();
    EXPECT_TRUE(snapshot(e) == s0);

    e.Mirror();
    // Mirroring swaps columns within a row: x = 0 of row 9 now holds the old x = 499.
    EXPECT_EQ(px(e, 0, 9, 0), s0.full[((size_t)9 * W + W - 1) * 3]);
    e.Mirror();
    EXPECT_TRUE(snapshot(e) == s0);
}

TEST_F(ExposureTest, TurnsLeaveTheAutomaticMapsAlone)
{
    CExposure e;
    makePatternExposure(e, 40, 20);
    e.m_pusAWeight[0] = 123;
    e.m_pusAWeight[1] = 456;
    // The picture goes from 40 x 20 to 20 x 40, yet the two values keep their places in memory.
    e.RotateRight();
    EXPECT_EQ(e.m_pusAWeight[0], 123);
    EXPECT_EQ(e.m_pusAWeight[1], 456);
}

// ---- crop ----------------------------------------------------------------------------------------------------------------

TEST_F(ExposureTest, ResizeToTheWholeImageKeepsThePicturesAndClearsThePreviewManualMap)
{
    CExposure e;
    makePatternExposure(e, 120, 80);
    paintManual(e);
    const Snapshot s0 = snapshot(e);
    // The rectangle is left, top, right and bottom, and the last argument says whether the preview
    // is to be renewed from the full picture. Without that the preview picture is kept here, but
    // its manual map is cleared all the same.
    e.Resize(0, 0, 120, 80, false);
    const Snapshot s1 = snapshot(e);
    EXPECT_EQ(s1.full, s0.full);
    EXPECT_EQ(s1.prev, s0.prev);
    EXPECT_EQ(s1.mfull, s0.mfull);
    EXPECT_EQ(s1.mprev, std::vector<short>(s0.mprev.size(), 0));
}

TEST_F(ExposureTest, ResizeCropsTheFullPictureAndItsManualMap)
{
    CExposure e;
    makePatternExposure(e, 120, 80);
    paintManual(e);
    const Snapshot s0 = snapshot(e);
    // Right and bottom are exclusive: 110 - 10 = 100 columns and 65 - 5 = 60 rows. Pixel (x, y)
    // must then come from (x + 10, y + 5) of the old picture with its row length of 120.
    e.Resize(10, 5, 110, 65, false);
    ASSERT_EQ(e.m_uiWidth, 100u);
    ASSERT_EQ(e.m_uiHeight, 60u);
    for (unsigned y = 0; y < 60; ++y)
        for (unsigned x = 0; x < 100; ++x) {
            ASSERT_EQ(px(e, x, y, 1), s0.full[((size_t)(y + 5) * 120 + x + 10) * 3 + 1]);
            ASSERT_EQ(e.m_psMWeight[(size_t)y * 100 + x], s0.mfull[(size_t)(y + 5) * 120 + x + 10]);
        }
    // The preview size follows the crop even though no update was asked for.
    EXPECT_EQ(e.m_uiWidthPrev, 100u);
}

#if defined(__linux__)
namespace {
// Resident whole pages of [p + from, p + to).
size_t ResidentPages(const void* p, size_t from, size_t to)
{
    const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
    // The start is rounded up and the end down to a page border, so a page shared with the kept
    // area isn't counted. With pages of 4096 bytes, addresses 10000 to 20000 become 12288 to
    // 16384, one page.
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(p) + from + page - 1) & ~(page - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(p) + to) & ~(page - 1);
    if (end <= begin) return 0;
    std::vector<unsigned char> resident((end - begin) / page);
    // The largest value stands for a failed query, so that the checks for zero pages fail instead
    // of passing by accident.
    if (mincore(reinterpret_cast<void*>(begin), end - begin, resident.data()) != 0) return SIZE_MAX;
    size_t count = 0;
    // Just the lowest bit of each entry tells whether the page is resident; the others must be
    // masked out.
    for (unsigned char r : resident) count += (r & 1) ? 1 : 0;
    return count;
}
}  // namespace

// The blocks keep their size under a crop, but what lies past the cropped
// area is given back to the system: an aligned long series would otherwise
// keep the cut-off part of every picture resident.
TEST_F(ExposureTest, ResizeGivesBackThePagesPastTheCroppedArea)
{
    CExposure e;
    makePatternExposure(e, 1200, 900);
    paintManual(e);
    // Writing the whole map brings its pages into memory. Pages never touched would not be
    // resident anyway, and the zero expected after the crop would prove nothing.
    std::fill(e.m_pusAWeight, e.m_pusAWeight + 1200 * 900, (unsigned short)7);
    const Snapshot s0 = snapshot(e);
    const size_t before = size_t(1200) * 900, after = size_t(1000) * 700;
    // The starting point: the tail must be resident before the crop. It begins at pixel 700000 of
    // 1080000, times 6 bytes for three 16-bit channels, or 2 bytes in the weight maps.
    ASSERT_GT(ResidentPages(e.m_pusBuffer, after * 6, before * 6), 0u);
    e.Resize(100, 150, 1100, 850, false);
    EXPECT_EQ(ResidentPages(e.m_pusBuffer, after * 6, before * 6), 0u);
    EXPECT_EQ(ResidentPages(e.m_pusAWeight, after * 2, before * 2), 0u);
    EXPECT_EQ(ResidentPages(e.m_psMWeight, after * 2, before * 2), 0u);
    // The cropped area itself is whole, up to its last value.
    for (unsigned y = 0; y < 700; y += 699)
        for (unsigned x = 0; x < 1000; ++x) {
            // Just the first and the last row are compared. The last one borders on the released
            // pages, so a range released too early would show there as lost values.
            ASSERT_EQ(px(e, x, y, 2), s0.full[((size_t)(y + 150) * 1200 + x + 100) * 3 + 2]);
            ASSERT_EQ(e.m_psMWeight[(size_t)y * 1000 + x], s0.mfull[(size_t)(y + 150) * 1200 + x + 100]);
        }
}
#endif

TEST_F(ExposureTest, ResizeWithPreviewUpdateZoomsPictureAndSignedManualMap)
{
    MP_UI_SetPreviewSize(0.1f);
    CExposure e;
    makePatternExposure(e, 520, 400);
    // Manual weights: a negative left half, a positive right half.
    for (unsigned y = 0; y < 400; ++y)
        for (unsigned x = 0; x < 520; ++x)
            e.m_psMWeight[(size_t)y * 520 + x] = x < 260 ? -8000 : 8000;
    e.m_bMWeightPainted = true;
    // Cuts 20 columns off the right, so the border between the halves stays at 260. The last
    // argument now asks for the preview to be rebuilt.
    e.Resize(0, 0, 500, 400, true);
    ASSERT_EQ(e.m_uiWidth, 500u);
    const unsigned pw = e.m_uiWidthPrev, ph = e.m_uiHeightPrev;
    // The preview must really be reduced, or the comparison below would not test any averaging.
    ASSERT_LT(pw, 500u);
    std::vector<unsigned short> zoomed((size_t)pw * ph * 3);
    // Builds the expected preview with the same zoom over the whole cropped picture of 500 x 400,
    // so the two must match exactly.
    MP_UI_zoomPreviewPicture(e.m_pusBuffer, zoomed.data(), 0, 0, 0, 0, pw, ph, pw, 500, 400, 0, 0, 500, 400);
    EXPECT_EQ(copyOf(e.m_pusBufferPrev, zoomed.size()), zoomed);
    // Far from the border between the halves the average keeps its sign and size.
    EXPECT_EQ(e.m_psMWeightPrev[(size_t)(ph / 2) * pw + 5], -8000);
    // Five columns from the edge the source pixels are all of one sign. Averaged as unsigned
    // numbers, the -8000 of the other half would have counted as 57536.
    EXPECT_EQ(e.m_psMWeightPrev[(size_t)(ph / 2) * pw + pw - 5], 8000);
}

TEST_F(ExposureTest, ResizeCutsARectangleReachingOutside)
{
    CExposure e;
    makePatternExposure(e, 60, 40);
    const Snapshot s0 = snapshot(e);
    // The rectangle is cut to the image first: -5 becomes 0 and 1000 becomes 60, which leaves 60 x
    // 30 with its origin unmoved.
    e.Resize(-5, -5, 1000, 30, false);
    EXPECT_EQ(e.m_uiWidth, 60u);
    EXPECT_EQ(e.m_uiHeight, 30u);
    EXPECT_EQ(px(e, 59, 29, 2), s0.full[((size_t)29 * 60 + 59) * 3 + 2]);
    e.Resize(20, 20, 10, 10, false);  // empty: nothing changes
    EXPECT_EQ(e.m_uiWidth, 60u);
}

// ---- histograms ----------------------------------------------------------------------------------------------------

TEST_F(ExposureTest, HistogramsHaveTheirRequestedSizeAndTheDarkBackground)
{
    MP_UI_SetPreviewSize(0.1f);
    CExposure e;
    makePatternExposure(e, 520, 400);
    IExposure::sm_pbBackgroundColor[0] = 1;
    // The histogram takes the box as it is. Fitted to the 520 x 400 image, a width of 32 would
    // have given a height of about 24, not 28.
    const QPixmap icon = e.CreateHistogram(32, 28, true, true, true, true, false);
    EXPECT_EQ(icon.width(), 32);
    EXPECT_EQ(icon.height(), 28);
    EXPECT_EQ(IExposure::sm_pbBackgroundColor[0], 46);
    // Both sides negative: the image size by the preview mode.
    const QPixmap whole = e.CreateHistogram(-1, -1, true, false, false, false, false);
    // Uses the preview size as long as the preview mode is on; the next step turns the mode off
    // and expects the same width for another reason.
    EXPECT_EQ((unsigned)whole.width(), e.m_uiWidthPrev);
    EXPECT_EQ((unsigned)whole.height(), e.m_uiHeightPrev);
    COptions::getInstance()->m_bPreviewMode = false;
    // Full-size mode, but 400 rows are within the 500-pixel rule: the
    // preview picture is the source.
    EXPECT_EQ((unsigned)e.CreateHistogram(-1, -1, true, false, false, false, false).width(), e.m_uiWidthPrev);
}
