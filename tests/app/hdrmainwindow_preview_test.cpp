// The image preview in the main window with a loaded bracket: fitting, wheel,
// drag, the before picture, the status row, and the EXIF and histogram docks.
#include "hdrmainwindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include "BracketFiles.h"
#include "MainWindowTestUtil.h"
#include "core/MP_math.h"
#include "exposureseries.h"
#include "hdrcollapsible.h"
#include "hdrpreviewlabel.h"
#include "hdrslider.h"
#include "options.h"
#include "rawsettings.h"

namespace {

// Delivers the event synchronously, so the widget's handler has already run when this returns and
// the caller can check at once. `at` is in the widget's own coordinates. `button` is the one that
// caused the event, none for a move; `buttons` are those held after it, so a release of the only
// button passes none.
void SendMouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

class MainWindowPreviewTest : public BracketWindowFixture {
protected:
    // The suite keeps the full-size generated bracket: the preview is scaled to fit the view.
    static void SetUpTestSuite() { WriteBracket(640, 512); }
    void SetUp() override
    {
        BracketWindowFixture::SetUp();
        // The options are one object shared by the whole process, and the refresh test below
        // switches this flag off. Setting it before each test keeps the tests independent of their
        // order.
        COptions::getInstance()->m_bRealTime = true;
    }
};

TEST_F(MainWindowPreviewTest, ALoadedBracketFitsAndTheMouseBehaves)
{
    auto w = MakeWindow(s_bracket.join(' '));
    ASSERT_NE(w->Series(), nullptr);
    w->show();
    // Several rounds, because handling one batch of events can post further ones, such as layout
    // and resize requests after show().
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    HDRImagePreview* p = w->Preview();
    ASSERT_FALSE(p->Pixmap().isNull());
    EXPECT_TRUE(p->m_pFitToScreenButton->isChecked()) << "the first result of a new series is fitted";
    EXPECT_EQ(p->m_pPreviewModeAction->isVisible(), MP_UI_GetPreviewScalingFactor() < 1.0f);
    _QPreviewLabel* label = p->m_pPreviewLabel;
    QWidget* viewport = p->m_pScrollArea->viewport();
    EXPECT_LE(label->width(), p->m_pScrollArea->width());
    EXPECT_LE(label->height(), p->m_pScrollArea->height());

    // Wheel: one notch up zooms by a tenth and leaves fit.
    const int fitted = p->ZoomValue();
    const QPointF at(5, 5);
    // Posted rather than sent: the event queue takes ownership of the heap object and deletes it
    // after delivery, which happens in the processEvents() below. An angle delta of 120 is one
    // notch of a common wheel.
    QCoreApplication::postEvent(label, new QWheelEvent(at, label->mapToGlobal(at), QPoint(), QPoint(0, 120),
                                                       Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false));
    QApplication::processEvents();
    // The product is cut to an integer, so the new zoom is at least one above the old. From 50 it
    // is int(55.05) = 55; from 5 the product gives only int(5.505) = 5, and the other term makes
    // it 6.
    EXPECT_EQ(p->ZoomValue(), std::max(fitted + 1, int(float(fitted) * 1.101f)));
    EXPECT_FALSE(p->m_pFitToScreenButton->isChecked());

    // Drag: at 400 % the picture is larger than the view and pans.
    p->m_pZoomSlider->SetValueInt(400);
    p->resizeLabel(false);
    QScrollBar* h = p->m_pScrollArea->horizontalScrollBar();
    // The drag below needs room to scroll: a scroll bar clamps its value at the maximum, and the
    // exact sum of start and 30 would not be reached.
    ASSERT_GT(h->maximum(), 100);
    const int start = h->value();
    SendMouse(viewport, QEvent::MouseButtonPress, QPoint(200, 100), Qt::LeftButton, Qt::LeftButton);
    // The pointer goes 30 pixels to the left, so the picture follows it and the scroll value grows
    // by the same 30.
    SendMouse(viewport, QEvent::MouseMove, QPoint(170, 100), Qt::NoButton, Qt::LeftButton);
    SendMouse(viewport, QEvent::MouseButtonRelease, QPoint(170, 100), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(h->value(), start + 30);

    // Right button: the master exposure while held, the result after.
    const QImage result = p->Pixmap().toImage();
    SendMouse(viewport, QEvent::MouseButtonPress, QPoint(50, 50), Qt::RightButton, Qt::RightButton);
    // QImage compares pixels, not identity, so this fails if pressing the button leaves the same
    // picture in place.
    EXPECT_NE(p->Pixmap().toImage(), result);
    EXPECT_EQ(p->Pixmap().size(), result.size());
    SendMouse(viewport, QEvent::MouseButtonRelease, QPoint(50, 50), Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(p->Pixmap().toImage(), result);
    EXPECT_EQ(h->value(), start + 30) << "a picture of the same size keeps the viewed area";

    // Moving over the label fills the status row; leaving empties it.
    SendMouse(label, QEvent::MouseMove, QPoint(40, 40), Qt::NoButton, Qt::NoButton);
    EXPECT_TRUE(p->m_pStatusInfoLabel->text().contains(" Pixel (")) << p->m_pStatusInfoLabel->text().toStdString();
    EXPECT_TRUE(p->m_pStatusPositionLabel->text().startsWith("("));
    EXPECT_FALSE(p->m_pStatusColorLabel->styleSheet().isEmpty());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(label, &leave);
    EXPECT_TRUE(p->m_pStatusInfoLabel->text().isEmpty());
    EXPECT_TRUE(p->m_pStatusColorLabel->styleSheet().isEmpty());
}

TEST_F(MainWindowPreviewTest, DocksShowTheResultAndANewProjectClearsThem)
{
    auto w = MakeWindow(s_bracket.join(' '));
    ASSERT_NE(w->Series(), nullptr);
    w->show();
    QApplication::processEvents();
    // A tab in the left column: the dock's name; floating, the picture's too.
    EXPECT_EQ(w->m_pExifDock->windowTitle(), "Exif-Informationen");
    w->m_pExifDock->setFloating(true);
    EXPECT_EQ(w->m_pExifDock->windowTitle(),
              "Exif-Informationen: " + QFileInfo(w->Series()->m_pMaster->m_sFilePath).fileName());
    w->m_pExifDock->setFloating(false);
    // Enabled by hand, since a disabled action can ignore trigger() and the histogram would then
    // never open.
    w->showHistogramAct->setEnabled(true);
    w->showHistogramAct->trigger();
    QApplication::processEvents();
    ASSERT_FALSE(w->m_pHistogramDock->isHidden());
    EXPECT_FALSE(w->m_pHistogramDock->m_pHistogramLabel->pixmap().isNull());
    // A click on the histogram shows it large in the preview.
    QTest::mousePress(w->m_pHistogramDock->m_pHistogramLabel, Qt::LeftButton);
    EXPECT_TRUE(w->Preview()->m_bIsHistogram);

    w->newProject();
    // isHidden() looks at the section's own state. A negated isVisible() would also hold for a
    // section that is merely inside an invisible dock.
    for (HDRCollapsible* s : w->m_pExifDock->m_pCategorySections) EXPECT_TRUE(s->isHidden());
    EXPECT_TRUE(w->Preview()->Pixmap().isNull());
    EXPECT_EQ(w->Preview()->ZoomValue(), 100);
}

TEST_F(MainWindowPreviewTest, OutsideRealTimeAChangeEnablesRefreshAndRefreshRecomputes)
{
    auto w = MakeWindow(s_bracket.join(' '));
    ASSERT_NE(w->Series(), nullptr);
    HDRImagePreview* p = w->Preview();
    p->m_pRealTimeModeButton->setChecked(false);
    EXPECT_FALSE(COptions::getInstance()->m_bRealTime);
    EXPECT_FALSE(p->GetRefreshButtonEnabled());
    // Compared as a difference, so the check does not depend on how many changes loading the
    // bracket has counted.
    const int before = w->m_iChangeCounter;
    w->SetRefreshButtonEnabled(true);
    EXPECT_TRUE(p->GetRefreshButtonEnabled());
    EXPECT_EQ(w->m_iChangeCounter, before + 1);
    EXPECT_TRUE(w->saveProjectAct->isEnabled());
    // No events are processed between the click and the checks, so the button must already be
    // disabled again when click() returns.
    p->m_pRefreshButton->click();
    EXPECT_FALSE(p->GetRefreshButtonEnabled());
    EXPECT_FALSE(p->Pixmap().isNull());
}

}  // namespace
