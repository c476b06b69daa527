// Crop and orientation of the loaded series: the pixel rectangle from the
// crop window's fractions with its minimum size, the crop through the real
// crop window, the turns and mirrors with the selective painter's masks, and
// the recomputation after a geometry change.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include <csignal>

#include "GUI_ComboBox.h"
#include "HDRStepFixture.h"
#include "SePa_Document.h"
#include "cropwindow.h"
#include "exposure.h"
#include "hdrprogress.h"

namespace {

// Works the crop window through the modal answer. AnswerCrop only installs a callback, so it must
// run before the call that opens the window, and the callback then fills m_iCropShown and
// m_Selected for the test to read afterwards. OpenMasks comes first wherever a test compares mask
// sizes, so that the painter's masks exist beside the series and can be seen to follow it or stay
// as they are.
class CropTest : public HDRStepFixture {
protected:
    // Answers the series crop window with a selection (accept) or cancels it,
    // and message boxes with "Ok".
    void AnswerCrop(bool accept, float l, float r, float t, float b)
    {
        // Reset here, so the count covers only windows opened after this answer was installed.
        m_iCropShown = 0;
        AnswerBoxes("Ok", [this, accept, l, r, t, b](QDialog* d) {
            auto* crop = qobject_cast<CCropWindow*>(d);
            ASSERT_NE(crop, nullptr);
            ++m_iCropShown;
            EXPECT_EQ(crop->objectName(), QString("crop_window_es"));
            // click() returns void, so this return keeps the lambda void, which ASSERT_NE above
            // needs to compile.
            if (!accept) return crop->m_pCancelButton->click();
            // The whole picture is taken as it stands (no selection).
            if (l > 0.0f || r < 1.0f || t > 0.0f || b < 1.0f) {
                // The order here is left, right, top, bottom, while SRangedRectRel::Set in the
                // rectangle test takes left, top, right, bottom. Mixing them up still compiles, as
                // all are floats.
                EXPECT_TRUE(crop->SetSelectionRel(l, r, t, b));
                m_Selected = crop->m_pLabel->GetSelectionRel();
            }
            crop->m_pAcceptButton->click();
        });
    }
    // Opens the painter's masks at the series' size.
    static void OpenMasks(HDRMainWindow* w)
    {
        CSePa_Document* doc = w->SelectivePainterDocument();
        ASSERT_NE(doc, nullptr);
        CExposureSeries* s = w->Series();
        // Both images are views of the same series buffer. The tests need only the size from them,
        // since the masks take it over.
        doc->SetImages(Helper::SImageMetric(s->m_pusBuffer, Helper::CSize(int(s->m_uiWidth), int(s->m_uiHeight))),
                       Helper::SImageMetric(s->m_pusBuffer, Helper::CSize(int(s->m_uiWidth), int(s->m_uiHeight))));
        ASSERT_TRUE(doc->Open());
    }
    // Converted to QSize so that it compares directly with Full(), the size of the series.
    static QSize MaskSize(HDRMainWindow* w)
    {
        const Helper::CSize size = w->SelectivePainterDocument()->GetMaskContainer()->Size();
        return QSize(size.width(), size.height());
    }
    static QSize Full(HDRMainWindow* w) { return QSize(int(w->Series()->m_uiWidth), int(w->Series()->m_uiHeight)); }
    int m_iCropShown = 0;
    // The selection the window held when it was accepted (label pixels
    // rounded, so within a pixel of the fractions asked for).
    Helper::SRangedRectRel m_Selected;
};

// Calls the calculation alone, with sizes written straight into the loaded series. No pixels are
// touched, so pictures of 3000 x 2000 or 300 x 1000 need no files.
TEST_F(CropTest, PixelRectangleFollowsTheSelectionWithItsMinimumSize)
{
    auto w = Loaded(0);
    CExposureSeries* s = w->Series();
    ASSERT_NE(s, nullptr);
    const unsigned savedW = s->m_uiWidth, savedH = s->m_uiHeight;
    // A selection at least 500 pixels each way gives 0, a smaller one is widened and gives -9.
    // Fractions are cut to whole pixels: 0.3337 of 3000 is 1001. Widening goes evenly to both
    // sides, so 200..600 becomes 150..650. At an edge the other side takes the rest: 100..300
    // reaches 0 on the left and ends as 0..500, and 900..1000 becomes 500..1000.
    struct {
        unsigned W, H;
        float l, r, t, b;
        int x1, x2, y1, y2, result;
    } const cases[] = {
        {1000, 1000, 0.1f, 0.3f, 0.0f, 1.0f, 0, 500, 0, 1000, -9},
        {1000, 1000, 0.2f, 0.6f, 0.0f, 1.0f, 150, 650, 0, 1000, -9},
        {1000, 1000, 0.2f, 0.75f, 0.0f, 1.0f, 200, 750, 0, 1000, 0},
        {1000, 1000, 0.9f, 1.0f, 0.0f, 1.0f, 500, 1000, 0, 1000, -9},
        {1000, 800, 0.0f, 1.0f, 0.0f, 1.0f, 0, 1000, 0, 800, 0},
        {3000, 2000, 0.3337f, 1.0f, 0.0f, 1.0f, 1001, 3000, 0, 2000, 0},
        {1000, 1000, 0.0f, 1.0f, 0.45f, 0.55f, 0, 1000, 250, 750, -9},
        // A picture narrower than the minimum: the loop ends at its width.
        {300, 1000, 0.1f, 0.2f, 0.0f, 1.0f, 0, 300, 0, 1000, -9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.W << "x" << c.H << " " << c.l << ".." << c.r);
        s->m_uiWidth = c.W;
        s->m_uiHeight = c.H;
        SCropData crop;
        crop.bValid = true;
        crop.rectSelection.Set(c.l, c.t, c.r, c.b);
        // -1 occurs in no expected result, so a coordinate that was not written shows up as a
        // mismatch.
        qint32 x1 = -1, x2 = -1, y1 = -1, y2 = -1;
        EXPECT_EQ(w->CalcCropRectCoordsFromCropData(&crop, &x1, &x2, &y1, &y2), c.result);
        EXPECT_EQ(x1, c.x1);
        EXPECT_EQ(x2, c.x2);
        EXPECT_EQ(y1, c.y1);
        EXPECT_EQ(y2, c.y2);
        // Null pointers are left out.
        EXPECT_EQ(w->CalcCropRectCoordsFromCropData(&crop, nullptr, nullptr, nullptr, nullptr), c.result);
    }
    // The sizes must match the pixel buffers again before anything else uses the series or the
    // window is destroyed.
    s->m_uiWidth = savedW;
    s->m_uiHeight = savedH;
    // No crop data: the default rectangle and -2.
    qint32 x1 = -1, x2 = -1, y1 = -1, y2 = -1;
    EXPECT_EQ(w->CalcCropRectCoordsFromCropData(nullptr, &x1, &x2, &y1, &y2), -2);
    EXPECT_EQ(QList<int>({x1, x2, y1, y2}), QList<int>({0, 500, 0, 500}));
}

// The crop window still opens and is counted without a series, but accepting it must pass without
// a crop or a crash.
TEST_F(CropTest, WithoutASeriesTheRectangleIsTheDefaultAndNothingIsCropped)
{
    auto w = MakeWindow();
    ASSERT_EQ(w->Series(), nullptr);
    SCropData crop;
    qint32 x1 = -1, x2 = -1, y1 = -1, y2 = -1;
    EXPECT_EQ(w->CalcCropRectCoordsFromCropData(&crop, &x1, &x2, &y1, &y2), -2);
    EXPECT_EQ(QList<int>({x1, x2, y1, y2}), QList<int>({0, 500, 0, 500}));
    w->CropExposureSeriesFromCropData(&crop);
    // The full rectangle makes AnswerCrop skip the selection, as there is no picture to select in.
    AnswerCrop(true, 0.0f, 1.0f, 0.0f, 1.0f);
    w->OnImageCrop();
    EXPECT_EQ(m_iCropShown, 1);
    EXPECT_EQ(w->Statistic()->Value("m_iOriginalImageCropOpened"), 1);
}

// Follows one crop from the window through the message box to the series, each exposure and the
// masks. The width passes the minimum and the height does not, so a single run covers both the
// plain and the widened direction.
TEST_F(CropTest, CropWindowSelectionCropsTheSeriesAndTheMasks)
{
    auto w = Loaded(0);
    ASSERT_EQ(Full(w.get()), QSize(640, 512));
    OpenMasks(w.get());
    ASSERT_EQ(MaskSize(w.get()), QSize(640, 512));
    // About 0.1 .. 0.95 of 640 (64 .. 608); rows about 102 .. 409, widened by
    // one pixel a side to the least height of 500 (about 5 .. 506).
    AnswerCrop(true, 0.1f, 0.95f, 0.2f, 0.8f);
    ::testing::internal::CaptureStdout();
    w->OnImageCrop();
    const QString out = QString::fromStdString(::testing::internal::GetCapturedStdout());
    EXPECT_EQ(m_iCropShown, 1);
    EXPECT_NEAR(m_Selected.Left(), 0.1f, 0.005f);
    EXPECT_NEAR(m_Selected.Right(), 0.95f, 0.005f);
    EXPECT_NEAR(m_Selected.Top(), 0.2f, 0.005f);
    EXPECT_NEAR(m_Selected.Bottom(), 0.8f, 0.005f);
    // The expected pixels come from the selection the window really held, not from 0.1 and 0.95,
    // because label rounding can shift them by a pixel. The casts cut off the fraction as the crop
    // does.
    const int x1 = int(m_Selected.Left() * 640.0f), x2 = int(640.0f * m_Selected.Right());
    const int rows = int(512.0f * m_Selected.Bottom()) - int(m_Selected.Top() * 512.0f);
    // Rounded up, since both sides grow together: 307 rows need 97 a side and end at 501, while
    // 306 rows need 97 and end at exactly 500.
    const int pad = (500 - rows + 1) / 2;
    const int y1 = int(m_Selected.Top() * 512.0f) - pad, y2 = int(512.0f * m_Selected.Bottom()) + pad;
    ASSERT_EQ(m_boxes.size(), 1);
    EXPECT_EQ(m_boxes[0], QString("Gewählter Ausschnitt unterschreitet die Mindestgröße. Ausschnitt wird anpasst"));
    // The printed order is left, top, right, bottom, unlike the x1, x2, y1, y2 order of the
    // calculation's parameters.
    EXPECT_TRUE(out.contains(QString("Crop: %1 %2 %3 %4").arg(x1).arg(y1).arg(x2).arg(y2))) << out.toStdString();
    const QSize cut(x2 - x1, y2 - y1);
    EXPECT_NEAR(cut.width(), 544, 2);
    EXPECT_EQ(Full(w.get()), cut);
    for (CExposure* e : w->Series()->m_vExposures) {
        EXPECT_EQ(int(e->m_uiWidth), cut.width());
        EXPECT_EQ(int(e->m_uiHeight), cut.height());
    }
    EXPECT_EQ(MaskSize(w.get()), cut);
    // The merged picture was recomputed at the new size.
    EXPECT_FALSE(w->Preview()->Pixmap().isNull());
}

TEST_F(CropTest, CancelledCropWindowChangesNothingAndOpensNoProgress)
{
    auto w = Loaded(0);
    OpenMasks(w.get());
    AnswerCrop(false, 0.f, 1.f, 0.f, 1.f);
    ::testing::internal::CaptureStdout();
    w->OnImageCrop();
    const QString out = QString::fromStdString(::testing::internal::GetCapturedStdout());
    EXPECT_EQ(m_iCropShown, 1);
    EXPECT_EQ(Full(w.get()), QSize(640, 512));
    EXPECT_EQ(MaskSize(w.get()), QSize(640, 512));
    // The missing line shows that the cancel ended the action before any rectangle was worked out,
    // not that a crop of the full size took place.
    EXPECT_FALSE(out.contains("Crop:")) << out.toStdString();
    EXPECT_TRUE(m_boxes.isEmpty());
}

TEST_F(CropTest, AFailedCropLeavesTheMasksAlone)
{
    auto w = Loaded(0);
    OpenMasks(w.get());
    // A series without exposures: the rectangle cannot be cropped.
    CExposureSeries* s = w->Series();
    // A copy of the pointers, compared at the end: the same exposures must still be listed in the
    // same order.
    QVector<CExposure*> kept = s->m_vExposures;
    const unsigned savedW = s->m_uiWidth, savedH = s->m_uiHeight;
    // The window's frame is fixed while the picture is there.
    ASSERT_TRUE(w->CropWindowES()->SetSelectionRel(0.1f, 0.9f, 0.1f, 0.9f));
    // With both sizes at zero every fraction gives pixel 0 and there is no room to widen, so the
    // rectangle comes out as 0 0 0 0. The exposures themselves stay in the list.
    s->m_uiWidth = 0;
    s->m_uiHeight = 0;
    AnswerCrop(true, 0.1f, 0.9f, 0.1f, 0.9f);
    ::testing::internal::CaptureStdout();
    w->OnImageCrop();
    const QString out = QString::fromStdString(::testing::internal::GetCapturedStdout());
    EXPECT_TRUE(out.contains("Crop: 0 0 0 0")) << out.toStdString();
    // The masks were not asked to crop at all.
    EXPECT_FALSE(out.contains("CSePa_BufferContainer::Crop()")) << out.toStdString();
    EXPECT_EQ(MaskSize(w.get()), QSize(640, 512));
    s->m_uiWidth = savedW;
    s->m_uiHeight = savedH;
    EXPECT_EQ(s->m_vExposures, kept);
}

// The cases build on each other and their order matters: the right turn gives 512 x 640, the left
// turn brings back 640 x 512, and the two mirrors keep it.
TEST_F(CropTest, TurnsAndMirrorsTransformTheSeriesAndTheMasks)
{
    auto w = Loaded(0);
    OpenMasks(w.get());
    CExposure* master = w->Series()->m_pMaster;
    ASSERT_NE(master, nullptr);
    const unsigned W = master->m_uiWidth;
    // Two marks in the top row, the first sample of its first and of its last pixel. With three
    // samples a pixel, the latter starts at (W - 1) * 3.
    const unsigned short corner = master->m_pusBuffer[0];
    const unsigned short topRight = master->m_pusBuffer[size_t(W - 1) * 3];
    struct {
        void (HDRMainWindow::*slot)();
        const char* counter;
        QSize size;
    } const cases[] = {{&HDRMainWindow::RotateRight, "m_iRotateRightClicked", QSize(512, 640)},
                       {&HDRMainWindow::RotateLeft, "m_iRotateLeftClicked", QSize(640, 512)},
                       {&HDRMainWindow::Flip, "m_iVMirrorClicked", QSize(640, 512)},
                       {&HDRMainWindow::Mirror, "m_iHMirrorClicked", QSize(640, 512)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.counter);
        (w.get()->*c.slot)();
        EXPECT_EQ(Full(w.get()), c.size);
        EXPECT_EQ(MaskSize(w.get()), c.size);
        EXPECT_EQ(QSize(int(master->m_uiWidth), int(master->m_uiHeight)), c.size);
        EXPECT_EQ(w->Statistic()->Value(c.counter), 1);
    }
    // Right, left, flip and mirror together turn the picture by 180 degrees.
    const size_t last = (size_t(master->m_uiHeight) * master->m_uiWidth - 1) * 3;
    // After half a turn the top left pixel is the last one, and the top right pixel starts the
    // bottom row, W - 1 pixels before it. W still holds, as the width is back at 640.
    EXPECT_EQ(master->m_pusBuffer[last], corner);
    EXPECT_EQ(master->m_pusBuffer[last - size_t(W - 1) * 3], topRight);
}

TEST_F(CropTest, NewProjectClosesAnOpenCropWindowAsAControlledClose)
{
    auto w = Loaded(0);
    const unsigned W = w->Series()->m_uiWidth;
    for (CCropWindow* crop : {w->CropWindow(), w->CropWindowES()}) {
        SCOPED_TRACE(crop->objectName().toStdString());
        bool closed = false;
        // Runs while Show() is still waiting, which is the only moment the window can be closed
        // from outside. A selection is made first, so the cancelled result cannot come from an
        // empty one.
        GUI::SetModalAnswer([&](QDialog* d) {
            ASSERT_EQ(d, crop);
            ASSERT_TRUE(crop->SetSelectionRel(0.2f, 0.8f, 0.2f, 0.8f));
            w->CloseToolWindows();
            closed = !crop->isVisible();
        });
        ::testing::internal::CaptureStdout();
        const SCropResult r = crop->Show();
        const QString out = QString::fromStdString(::testing::internal::GetCapturedStdout());
        EXPECT_TRUE(closed);
        EXPECT_TRUE(r.bCancelled);
        EXPECT_TRUE(out.contains("GUI::CDialog::Show() -> Return value: eCONTROLLED_CLOSED")) << out.toStdString();
    }
    // The answer refers to locals of the loop that no longer exist, so it is removed before
    // another dialog could call it.
    GUI::SetModalAnswer({});
    EXPECT_EQ(w->Series()->m_uiWidth, W);
}

TEST_F(CropTest, APresetAppliedThroughUebernehmenCropsEveryExposureAndTheMasks)
{
    auto w = Loaded(0);
    OpenMasks(w.get());
    ASSERT_EQ(Full(w.get()), QSize(640, 512));
    // Set by hand, as this test installs its own answer instead of AnswerCrop.
    m_iCropShown = 0;
    AnswerBoxes("Ok", [this](QDialog* d) {
        auto* crop = qobject_cast<CCropWindow*>(d);
        ASSERT_NE(crop, nullptr);
        ++m_iCropShown;
        // 1:2 (portrait): the largest centred selection of that ratio.
        for (int row = 0; row < crop->m_pAspectBox->count(); ++row) {
            // Rows without data are passed over, so only an entry that carries a ratio is
            // compared.
            const QVariant data = crop->m_pAspectBox->itemData(row);
            if (data.isValid() && int(data.value<CAspectRatio::ERatios>()) == 32) crop->m_pAspectBox->setCurrentIndex(row);
        }
        EXPECT_TRUE(crop->m_pAcceptButton->isEnabled());
        m_Selected = crop->m_pLabel->GetSelectionRel();
        crop->m_pAcceptButton->click();
    });
    w->OnImageCrop();
    EXPECT_EQ(m_iCropShown, 1);
    // 256 wide at most; widened to the least width of 500 around its centre.
    EXPECT_NEAR((m_Selected.Right() - m_Selected.Left()) * 640.0f, 256.0f, 3.0f);
    // A ratio of 1:2 at the full 512 rows gives 256 columns, centred at 192..448. Growing by 122 a
    // side gives 70..570, so the final crop no longer has the chosen ratio. The height is above
    // 500 and stays.
    const QSize cut = Full(w.get());
    EXPECT_EQ(cut.height(), 512);
    EXPECT_NEAR(cut.width(), 500, 1);
    for (CExposure* e : w->Series()->m_vExposures) {
        EXPECT_EQ(int(e->m_uiWidth), cut.width());
        EXPECT_EQ(int(e->m_uiHeight), cut.height());
    }
    EXPECT_EQ(MaskSize(w.get()), cut);
}

// Old fractions would mark a different part of the picture once its geometry has changed, so
// neither window may keep its selection.
TEST_F(CropTest, GeometryChangeResetsBothCropWindows)
{
    auto w = Loaded(0);
    ASSERT_TRUE(w->CropWindow()->SetSelectionRel(0.2f, 0.8f, 0.2f, 0.8f));
    ASSERT_TRUE(w->CropWindowES()->SetSelectionRel(0.1f, 0.9f, 0.1f, 0.9f));
    w->geometryClicked();
    for (CCropWindow* crop : {w->CropWindow(), w->CropWindowES()}) {
        EXPECT_FALSE(crop->HasSelection());
        // Without a selection the fractions read as the whole picture, 0..1 both ways, while the
        // pixel frame is empty. Callers tell the two states apart by HasSelection().
        const Helper::SRangedRectRel rel = crop->m_pLabel->GetSelectionRel();
        EXPECT_EQ(QRectF(QPointF(rel.Left(), rel.Top()), QPointF(rel.Right(), rel.Bottom())), QRectF(0, 0, 1, 1));
        EXPECT_TRUE(crop->m_pLabel->Selection().Frame().IsEmpty());
    }
}

TEST_F(CropTest, GeometryChangeInThePostProcessingStepRecomputesTheBoundPreset)
{
    auto w = Loaded(1);
    ASSERT_FALSE(w->IsHDRStep());
    ASSERT_NE(w->m_pCurrentPostProcessing, nullptr);
    w->RotateRight();
    EXPECT_EQ(Full(w.get()), QSize(512, 640));
    // The bound preset's result has the turned working size.
    ASSERT_NE(w->m_pCurrentPostProcessing, nullptr);
    // Compared with the mode's size rather than the full one, since the post-processing works on
    // whichever size the current mode uses.
    EXPECT_EQ(CPostProcessing::GetBufferSize(),
              QSize(int(w->Series()->ModeWidth()), int(w->Series()->ModeHeight())));
    EXPECT_FALSE(w->Preview()->GetRefreshButtonEnabled());
}

}  // namespace
