/*
 * Drives the painter through whole strokes and fills on a small document in memory and checks
 * brush sizes, dab spacing, mask samples, the recomputed picture and the state after Exit. The
 * fixture opens the document, selects a standard mask and sets the brush range; each test then
 * chooses a mode with SetActive before it paints. A stroke needs a fixed order: generate a brush,
 * begin the block, commit the dabs, end the block. Results are read from the mask, the destination
 * picture, the painter's data block and the log.
 */
#include <gtest/gtest.h>

#include "SePaFixture.h"
#include "SePa_Exceptions.h"

namespace {

TEST(SePaPaintParam, LargestBrushAndBrushSize)
{
    struct Case {
        float rel;
        int max;
    };
    // The largest size is the fraction of 1024, limited to 2..1024: 0.25 gives 256, 0.0001 would
    // give less than one pixel and is raised to 2, and 3.0 is cut to 1024.
    for (const Case& c : {Case{0.5f, 512}, Case{0.0001f, 2}, Case{3.0f, 1024}, Case{0.25f, 256}}) {
        CSePa_PaintParam p;
        p.Init(c.rel);
        EXPECT_EQ(p.iBrushSizeMax, c.max) << c.rel;
        EXPECT_EQ(p.iBrushSizeMin, 2);
    }
    CSePa_PaintParam p;
    p.Init(0.5f);
    // A fresh parameter set sits in the middle of its range: (2 + 512) / 2 = 257.
    EXPECT_EQ(p.GetBrushSize(), 257);
    EXPECT_FLOAT_EQ(p.SetOpacityRel(1.7f), 1.0f);
    EXPECT_FLOAT_EQ(p.SetSoftnessRel(-1.0f), 0.0f);
    p.EnableRayCast(true);
    EXPECT_EQ(p.GetBrushGenerateParam().iBrushMode, 1);
    p.EnableRayCast(false);
    EXPECT_EQ(p.GetBrushGenerateParam().iBrushMode, 2);
    // Equal bounds pin the brush size whatever the relative setting is. The relative size handed
    // to the generator is then size / 1024, so 256 gives 0.25.
    p.iBrushSizeMin = p.iBrushSizeMax = 1024;
    EXPECT_FLOAT_EQ(p.GetBrushGenerateParam().fSizeRel, 1.0f);
    p.iBrushSizeMin = p.iBrushSizeMax = 256;
    EXPECT_FLOAT_EQ(p.GetBrushGenerateParam().fSizeRel, 0.25f);
    EXPECT_EQ(CSePa_Painter::OpacityValue(0.5f), 32768);
}

struct PainterTest : ::testing::Test {
    PaintDoc d{64, 48};
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test paints on a
        // document that did not open.
        ASSERT_TRUE(d.doc.Open());
        d.masks().OnSelectMask(PaintDoc::Std(1));
        d.doc.PaintParam().Init(0.5f);
    }
    // Setting both bounds to one value makes the size exact, which the distance and dab counts
    // below rely on.
    void brushSize(int px) { d.doc.PaintParam().iBrushSizeMin = d.doc.PaintParam().iBrushSizeMax = px; }
    // One stroke through the points; returns the result of its end.
    bool stroke(std::initializer_list<QPoint> points)
    {
        bool first = true;
        for (const QPoint& p : points) {
            d.painter().GenerateBrush(p, p);
            // The block begins once per stroke, after the first brush exists and before the first
            // commit.
            if (first) d.painter().BeginDrawBlock();
            first = false;
            d.painter().CommitBrush();
        }
        return d.painter().EndDrawBlock();
    }
};

TEST_F(PainterTest, DabDistanceIsAQuarterOfTheBrushBetweenOneAndFive)
{
    struct Case {
        int size, distance;
    };
    // A quarter in whole pixels, then limited: 40 / 4 = 10 is cut to 5, 6 / 4 gives 1, and 2 / 4 =
    // 0 is raised to 1 so that the distance never becomes zero.
    for (const Case& c : {Case{40, 5}, Case{6, 1}, Case{12, 3}, Case{2, 1}, Case{21, 5}}) {
        brushSize(c.size);
        EXPECT_EQ(d.painter().MinAddDistance(), c.distance) << c.size;
    }
}

TEST_F(PainterTest, DabsCloserThanTheDistanceAreSkipped)
{
    brushSize(12);
    d.painter().SetActive(CSePa_Painter::Add);
    struct Case {
        int step;
        unsigned dabs;
    };
    // A brush of 12 has a distance of 3. A step of exactly 3 still adds the second dab, a step of
    // 2 does not, so the limit itself counts as far enough.
    for (const Case& c : {Case{3, 2}, Case{2, 1}}) {
        stroke({QPoint(20, 20), QPoint(20 + c.step, 20)});
        EXPECT_EQ(d.painter().DabCount(), c.dabs) << c.step;
    }
}

TEST_F(PainterTest, OneDabOnAnActiveMaskRecomputesOnlyItsArea)
{
    brushSize(12);
    struct Case {
        bool activeBefore;
        std::initializer_list<QPoint> points;
        const char* line;
    };
    // The short way needs both a mask that was active before and a single dab. In the second row
    // the points are 10 pixels apart, well over the distance of 3, so two dabs are set; in the
    // third the stroke itself switches the mask on.
    const Case cases[] = {
        {true, {QPoint(30, 20)}, "Brush area only: Yes"},
        {true, {QPoint(30, 20), QPoint(40, 20)}, "Brush area only: No"},
        {false, {QPoint(30, 20)}, "Brush area only: No"},
    };
    for (const Case& c : cases) {
        for (CSePa_Painter::EMode mode : {CSePa_Painter::Add, CSePa_Painter::AddClip}) {
            d.painter().SetActive(mode);
            // Each stroke leaves the mask active, so the starting state has to be set again in
            // every pass. The recorder is also new each time, so its counts cover one stroke.
            d.masks().GetSelectedMaskParam()->bActive = c.activeBefore;
            LogRecorder log;
            EXPECT_TRUE(stroke(c.points));
            EXPECT_EQ(log.Count(QString::fromLatin1(c.line)), 1) << log.lines.join('\n').toStdString();
            EXPECT_EQ(log.Count(QStringLiteral("Calculation: MP_SUCCESS")), 1);
            EXPECT_TRUE(d.masks().GetSelectedMaskParam()->bActive);
            EXPECT_TRUE(d.masks().IsUndoAvailable());
        }
    }
}

TEST_F(PainterTest, PaintingChangesTheResultAndSubtractingUndoesIt)
{
    brushSize(24);
    d.painter().SetActive(CSePa_Painter::Add);
    d.masks().GetSelectedMaskParam()->bActive = true;
    const Helper::SImageMetric dest = d.painter().GetDestImage();
    ASSERT_TRUE(dest.IsValid());
    // Row 20, column 10 of a picture 64 wide with three samples per pixel. The mask has one sample
    // per pixel, so its index for the same place lacks the factor 3.
    const size_t centre = (size_t(20) * 64 + 10) * 3;
    const unsigned short before = dest.m_pBuffer[centre];
    for (int i = 0; i < 4; ++i) stroke({QPoint(10, 20)});
    EXPECT_GT(d.masks().AccessSelectedMask().Data()[20 * 64 + 10], 0);
    EXPECT_NE(dest.m_pBuffer[centre], before);
    // Subtracting at the same place, at full opacity, takes the mask back to
    // the empty original under the brush's centre (each dab moves it part of
    // the way, the soft rim less) and the result there back to the source.
    const TSePa_MaskBuffer& mask = d.masks().AccessSelectedMask();
    // The mask reference follows later strokes, so the painted state is copied here for the
    // sample-by-sample comparison at the end.
    const std::vector<unsigned short> painted(mask.Data(), mask.Data() + mask.SampleCount());
    d.doc.PaintParam().SetOpacityRel(1.0f);
    d.painter().SetActive(CSePa_Painter::Sub);
    int strokes = 0;
    // The limit of 32 turns a mask that never reaches zero into a failed check instead of an
    // endless loop.
    while (strokes < 32 && mask.Data()[20 * 64 + 10] != 0) {
        stroke({QPoint(10, 20)});
        ++strokes;
    }
    EXPECT_EQ(mask.Data()[20 * 64 + 10], 0);
    EXPECT_GE(strokes, 2);
    EXPECT_EQ(dest.m_pBuffer[centre], before);
    uint64_t sumPainted = 0, sumLeft = 0;
    for (size_t k = 0; k < painted.size(); ++k) {
        EXPECT_LE(mask.Data()[k], painted[k]) << k;
        sumPainted += painted[k];
        sumLeft += mask.Data()[k];
    }
    // Less than a tenth of the painted amount may remain in the rim. Multiplying the left side
    // avoids the rounding of an integer division.
    EXPECT_LT(sumLeft * 10, sumPainted) << sumLeft << " of " << sumPainted;
    // No stroke outside a draw mode, no brush outside the picture.
    d.painter().SetActive(CSePa_Painter::NoTool);
    EXPECT_FALSE(stroke({QPoint(10, 20)}));
    d.painter().SetActive(CSePa_Painter::Add);
    // Valid positions run from 0 to 63 and 0 to 47, so 64 and 48 are the first ones outside.
    for (const QPoint p : {QPoint(-1, 0), QPoint(64, 0), QPoint(0, 48)}) {
        d.painter().GenerateBrush(p, p);
        EXPECT_FALSE(d.painter().GetBrush().IsValid());
    }
}

TEST_F(PainterTest, AFillClickActivatesTheMask)
{
    d.painter().SetActive(CSePa_Painter::FillMode);
    d.doc.PaintParam().SetOpacityRel(0.5f);
    ASSERT_FALSE(d.masks().GetSelectedMaskParam()->bActive);
    d.painter().BeginFillBlock();
    d.painter().Fill(Helper::CPoint(3, 3));
    EXPECT_TRUE(d.painter().EndFillBlock());
    EXPECT_TRUE(d.masks().GetSelectedMaskParam()->bActive);
    // One click at half opacity leaves the sample 192 below OpacityValue(0.5), which is 32768.
    EXPECT_EQ(d.masks().AccessSelectedMask().Data()[3 * 64 + 3], 32768 - 192);
    EXPECT_FALSE(d.painter().EndFillBlock());  // the block has ended
}

TEST_F(PainterTest, AfterExitTheBlockHoldsMasksButNoPictures)
{
    d.painter().Exit();
    EXPECT_FALSE(d.painter().GetDestImage().IsValid());
    const SSePa_Data& data = d.painter().Data();
    EXPECT_EQ(data.pHDRImage, nullptr);
    EXPECT_EQ(data.pSourceImage, nullptr);
    EXPECT_EQ(data.pDestImage, nullptr);
    EXPECT_EQ(data.iImageWidth, 0);
    EXPECT_EQ(data.iMaskWidth, 64);
    EXPECT_EQ(data.iMaskHeight, 48);
    // Only enabled standard sub-types own a mask buffer; the other pointers stay null and must be
    // checked before use.
    for (unsigned i = 0; i < SEPA_STD_MASKS; ++i)
        EXPECT_EQ(data.pStdMask[i] != nullptr, CSePa_MaskDescription::sIsEnabled(CSePa_MaskDescription::Standard, i)) << i;
    EXPECT_EQ(data.pComImage[0], nullptr);
    EXPECT_EQ(data.iTXT_TextureIdx[0], -1);
    EXPECT_FLOAT_EQ(data.fStdIntensity[1], 1.0f);
}

TEST(SePaPainterInit, NeedsInitialisedMasksAndTwoPicturesOfOneSize)
{
    // The document is not opened here, so each precondition can be met one at a time. Without
    // masks tInit fails first; with masks present it goes on to compare the pictures and refuses 4
    // by 8 against 8 by 8.
    PaintDoc d(8, 8);
    EXPECT_THROW(d.painter().tInit(), CSePa_ExceptionMasksNotAvailable);
    d.masks().tCreateMasks(Helper::CSize(8, 8));
    d.masks().tInit();
    std::vector<unsigned short> other(4 * 8 * 3);
    d.doc.SetImages(Helper::SImageMetric(other.data(), Helper::CSize(4, 8)),
                    Helper::SImageMetric(d.source.data(), Helper::CSize(8, 8)));
    EXPECT_THROW(d.painter().tInit(), Helper::CExceptionInvalidParameter);
}

}  // namespace
