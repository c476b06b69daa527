// Zoom, wheel, fit, pan, picture changes and paint mode of the image preview.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include "PreviewFixture.h"
#include "hdrcursor.h"

namespace {

// Checks how the image preview chooses its zoom, scroll position, shown picture, brush and frame
// colour. The tests build a PreviewFixture, bring the preview into a known state through its
// methods or child widgets, and read the outcome back from the zoom value, the fit toggle, the
// scroll bars, the label or the style sheet. Zoom steps, wheel turns and fits run from tables of
// named cases; the others are single scenarios. Where a view size matters it is set before the
// picture, since fit and scroll range depend on both.
struct ZoomCase {
    const char* name;
    int start;
    bool zoomIn;
    int expected;
};

class PreviewZoomStep : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(PreviewZoomStep, GoesToTheNextMultipleOf25)
{
    PreviewFixture f;
    // The toggle starts checked, so the last check shows that a manual zoom step switches fitting
    // off.
    f.preview->m_pFitToScreenButton->setChecked(true);
    f.preview->m_pZoomSlider->SetValueInt(GetParam().start);
    if (GetParam().zoomIn)
        f.preview->zoomInClicked();
    else
        f.preview->zoomOutClicked();
    EXPECT_EQ(f.preview->ZoomValue(), GetParam().expected);
    EXPECT_FALSE(f.preview->m_pFitToScreenButton->isChecked());
}

// A step goes to the neighbouring multiple of 25 and does not add a fixed 25: 110 becomes 125 or
// 100, while 100 is a multiple already and moves on to 125 or 75. The result stays within 5 and
// 1000, so 1000 cannot grow and 20, whose next multiple is 0, ends at 5. The name goes into the
// test's name and must be unique, without blanks or punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, PreviewZoomStep,
                         ::testing::Values(ZoomCase{"In100", 100, true, 125}, ZoomCase{"In110", 110, true, 125},
                                           ZoomCase{"Out110", 110, false, 100}, ZoomCase{"Out100", 100, false, 75},
                                           ZoomCase{"In1000", 1000, true, 1000}, ZoomCase{"Out20", 20, false, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

// The sign of delta gives the direction: positive zooms in, negative zooms out.
struct WheelCase {
    const char* name;
    int start;
    int delta;
    int expected;
};

class PreviewWheel : public ::testing::TestWithParam<WheelCase> {};

// The event goes to the label instead of straight to the preview's slot, so the way from the label
// to the zoom slider is tested too.
TEST_P(PreviewWheel, ZoomsByATenthAndAtLeastOne)
{
    PreviewFixture f;
    f.SetViewSize(400, 300);
    f.preview->SetPixmap(QPixmap(200, 100));
    f.preview->m_pZoomSlider->SetValueInt(GetParam().start);
    f.preview->m_pFitToScreenButton->setChecked(true);
    _QPreviewLabel* label = f.preview->m_pPreviewLabel;
    // With a 200x100 picture the label still measures 10x5 at 5 percent, so this point lies inside
    // it in each case.
    const QPointF at(2, 2);
    // postEvent takes ownership and deletes the event after delivery, so it must be created with
    // new.
    QWheelEvent* wheel = new QWheelEvent(at, label->mapToGlobal(at), QPoint(), QPoint(0, GetParam().delta),
                                         Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::postEvent(label, wheel);
    // A posted event only waits in the queue; without this call the checks would run before the
    // label has seen the wheel.
    QCoreApplication::processEvents();
    EXPECT_EQ(f.preview->ZoomValue(), GetParam().expected);
    EXPECT_FALSE(f.preview->m_pFitToScreenButton->isChecked());
}

// The step is a tenth of the current zoom but at least 1: 100 goes to 110 or 90, and 9, whose
// tenth is below 1, goes to 10. From 5 downwards the step of 1 would give 4, which the lower limit
// turns back into 5.
INSTANTIATE_TEST_SUITE_P(Cases, PreviewWheel,
                         ::testing::Values(WheelCase{"Down5", 5, -120, 5}, WheelCase{"Up10", 10, 120, 11},
                                           WheelCase{"Up9", 9, 120, 10}, WheelCase{"Up100", 100, 120, 110},
                                           WheelCase{"Down100", 100, -120, 90}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Preview, WheelInPaintModeWithTheLeftButtonHeldDoesNothing)
{
    PreviewFixture f;
    f.SetViewSize(400, 300);
    f.preview->SetPixmap(QPixmap(200, 100));
    f.preview->EnablePaintMode(true, HDRCursor::Paint, 1.0f, 1.0f, 255, 0, 0);
    _QPreviewLabel* label = f.preview->m_pPreviewLabel;
    // Spying on the label's signal shows that the label itself drops the wheel, so the preview
    // never gets a zoom request.
    QSignalSpy spy(label, &_QPreviewLabel::wheelZoom);
    const QPointF at(2, 2);
    // The held button is part of the event's own data; no press has to be sent first.
    QWheelEvent* wheel = new QWheelEvent(at, label->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::LeftButton,
                                         Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::postEvent(label, wheel);
    QCoreApplication::processEvents();
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(f.preview->ZoomValue(), 100);
}

TEST(Preview, WheelMovesTheMagnifierOfThePostProcessingDock)
{
    PreviewFixture f;
    RecordingHost host;
    host.dock = true;
    f.MakeSeries(6000, 4000, 1500, 1000, 1, "a.tif", -1, QString());
    // The slot takes a pixel of the 1500x1000 preview picture, and the magnifier gets the relative
    // centre of that pixel: (749 + 0.5) / 1500 and (499 + 0.5) / 1000.
    f.preview->wheelZoom(120, QPoint(749, 499));
    ASSERT_EQ(host.radar.size(), 1);
    EXPECT_FLOAT_EQ(host.radar[0].x(), 749.5f / 1500.0f);
    EXPECT_FLOAT_EQ(host.radar[0].y(), 499.5f / 1000.0f);
}

struct FitCase {
    const char* name;
    QSize view;
    QSize picture;
    int expected;
};

class PreviewFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(PreviewFit, FitsWith99Percent)
{
    PreviewFixture f;
    f.SetViewSize(GetParam().view.width(), GetParam().view.height());
    // QSize::isEmpty is true as soon as one side is zero or negative, so NoPicture and ZeroWide
    // both skip SetPixmap and fit a preview that holds no picture.
    if (!GetParam().picture.isEmpty()) f.preview->SetPixmap(QPixmap(GetParam().picture));
    f.preview->fitToScreenClicked();
    EXPECT_EQ(f.preview->ZoomValue(), GetParam().expected);
    EXPECT_FALSE(f.preview->m_pFitToScreenButton->isChecked()) << "the toggle itself is not changed";
}

// The tighter axis decides, 1 percent is kept as margin and the fraction is cut: 800/3000 * 99 is
// 26.4 and gives 26, where the height alone would allow 29. Small is limited by its height,
// 600/100 * 99 = 594. Tiny would need 5940 and stops at the upper limit of 1000.
INSTANTIATE_TEST_SUITE_P(
    Cases, PreviewFit,
    ::testing::Values(FitCase{"Landscape", QSize(800, 600), QSize(3000, 2000), 26},
                      FitCase{"Small", QSize(800, 600), QSize(100, 100), 594},
                      FitCase{"Tiny", QSize(800, 600), QSize(10, 10), 1000},
                      // No picture yet (-1 x -1) and an empty picture: the smallest zoom.
                      FitCase{"NoPicture", QSize(800, 600), QSize(), 5},
                      FitCase{"ZeroWide", QSize(800, 600), QSize(0, 10), 5}),
    [](const auto& info) { return std::string(info.param.name); });

// FitToScreen also checks the toggle, unlike fitToScreenClicked, and the checked toggle is what
// makes later resizes fit again.
TEST(Preview, FitToScreenChecksTheToggleAndResizesRefitOnlyWhileChecked)
{
    PreviewFixture f;
    f.SetViewSize(800, 600);
    f.preview->SetPixmap(QPixmap(3000, 2000));
    f.preview->FitToScreen();
    EXPECT_TRUE(f.preview->m_pFitToScreenButton->isChecked());
    EXPECT_EQ(f.preview->ZoomValue(), 26);
    // The label takes the scaled size, here 26 percent of 3000x2000.
    EXPECT_EQ(f.preview->m_pPreviewLabel->size(), QSize(780, 520));
    f.SetViewSize(400, 300);
    EXPECT_EQ(f.preview->ZoomValue(), 13);
    // Back at 100 percent, the next resize must leave the zoom alone; a refit would bring it to 26
    // again.
    f.preview->actualSizeClicked();
    f.SetViewSize(800, 600);
    EXPECT_EQ(f.preview->ZoomValue(), 100);
}

TEST(Preview, SameSizePictureKeepsTheScrollPositionOtherSizeIsCentred)
{
    PreviewFixture f;
    f.SetViewSize(800, 600);
    f.preview->SetPixmap(QPixmap(3000, 2000));
    QScrollBar* h = f.preview->m_pScrollArea->horizontalScrollBar();
    QScrollBar* v = f.preview->m_pScrollArea->verticalScrollBar();
    // A scroll bar clamps setValue to its range, so without enough range 37 would not be stored
    // and the comparison below would prove nothing.
    ASSERT_GT(h->maximum(), 100);
    h->setValue(37);
    v->setValue(91);
    f.preview->SetPixmap(QPixmap(3000, 2000));
    EXPECT_EQ(h->value(), 37);
    EXPECT_EQ(v->value(), 91);
    // Swapped sides keep the pixel count, so this also shows that width and height are compared,
    // not the area.
    f.preview->SetPixmap(QPixmap(2000, 3000));
    EXPECT_EQ(h->value(), h->maximum() / 2);
    EXPECT_EQ(v->value(), v->maximum() / 2);
}

TEST(Preview, ZoomKeepsTheViewedPointAndPanAddsTheDelta)
{
    PreviewFixture f;
    f.SetViewSize(800, 600);
    f.preview->SetPixmap(QPixmap(3000, 2000));
    QScrollBar* h = f.preview->m_pScrollArea->horizontalScrollBar();
    h->setValue(h->maximum() / 4);
    // The position is compared as a share of the range, because zooming from 100 to 125 percent
    // changes the maximum. The casts prevent an integer division that would give 0.
    const float before = float(h->value()) / float(h->maximum());
    f.preview->zoomInClicked();
    // Scroll values are whole numbers, so the share can only be kept approximately.
    EXPECT_NEAR(float(h->value()) / float(h->maximum()), before, 0.002f);
    // The last two arguments are the scroll position at which the drag began, and the result is
    // that start plus the delta, whatever the bars show now: 100 + 10 = 110 and 200 - 5 = 195.
    f.preview->cursorDrag(10, -5, 100, 200);
    EXPECT_EQ(h->value(), 110);
    EXPECT_EQ(f.preview->m_pScrollArea->verticalScrollBar()->value(), 195);
    // Without a scroll range an axis ends at 0.
    f.preview->SetPixmap(QPixmap(100, 100));
    f.preview->cursorDrag(10, 10, 50, 50);
    EXPECT_EQ(h->value(), 0);
}

// The arguments are fractions of the picture. At 0 and 1 the point cannot reach the middle of the
// view, so the bar stops at the end of its range.
TEST(Preview, MoveToPositionCentresTheRelativePoint)
{
    PreviewFixture f;
    f.SetViewSize(800, 600);
    f.preview->SetPixmap(QPixmap(3000, 2000));
    QScrollBar* h = f.preview->m_pScrollArea->horizontalScrollBar();
    f.preview->MoveToPosition(0.5f, 0.5f);
    EXPECT_EQ(h->value(), h->maximum() / 2);
    f.preview->MoveToPosition(0.0f, 0.0f);
    EXPECT_EQ(h->value(), 0);
    f.preview->MoveToPosition(1.0f, 1.0f);
    EXPECT_EQ(h->value(), h->maximum());
}

TEST(Preview, DoubleClickTogglesBetweenFitAndActualSize)
{
    PreviewFixture f;
    f.SetViewSize(800, 600);
    f.preview->SetPixmap(QPixmap(3000, 2000));
    f.preview->doubleClick();
    EXPECT_TRUE(f.preview->m_pFitToScreenButton->isChecked());
    EXPECT_EQ(f.preview->ZoomValue(), 26);
    f.preview->doubleClick();
    EXPECT_FALSE(f.preview->m_pFitToScreenButton->isChecked());
    EXPECT_EQ(f.preview->ZoomValue(), 100);
}

TEST(Preview, SetIsHistogramRefitsOnlyOnAChange)
{
    PreviewFixture f;
    f.SetViewSize(800, 600);
    f.preview->SetPixmap(QPixmap(3000, 2000));
    f.preview->SetIsHistogram(true);
    EXPECT_EQ(f.preview->ZoomValue(), 26);
    // 300 is far from the fitted 26, so a refit by the second, unchanged call would show.
    f.preview->m_pZoomSlider->SetValueInt(300);
    f.preview->SetIsHistogram(true);
    EXPECT_EQ(f.preview->ZoomValue(), 300);
    EXPECT_TRUE(f.preview->m_bIsHistogram);
    // A new picture drops the histogram flag, so the next SetIsHistogram(true) counts as a change
    // again.
    f.preview->SetPixmap(QPixmap(3000, 2000));
    EXPECT_FALSE(f.preview->m_bIsHistogram);
}

TEST(Preview, ClearResetsZoomFitWeightAndStatus)
{
    PreviewFixture f;
    f.SetViewSize(800, 600);
    f.preview->SetPixmap(QPixmap(3000, 2000));
    // Fit, weight and status text are first moved away from their cleared values, so that each
    // check below can fail.
    f.preview->FitToScreen();
    f.preview->m_pWeightSlider->SetValueInt(70);
    f.preview->m_pStatusInfoLabel->setText("x");
    f.preview->Clear();
    EXPECT_TRUE(f.preview->Pixmap().isNull());
    EXPECT_EQ(f.preview->ZoomValue(), 100);
    EXPECT_FALSE(f.preview->m_pFitToScreenButton->isChecked());
    EXPECT_EQ(f.preview->m_pWeightSlider->GetValueInt(), 0);
    EXPECT_TRUE(f.preview->m_pStatusInfoLabel->text().isEmpty());
}

TEST(Preview, RightButtonShowsTheBeforePictureWhileHeld)
{
    PreviewFixture f;
    RecordingHost host;
    // The two pictures differ in size, so the size alone tells which one is shown.
    host.source = QPixmap(30, 20);
    host.result = QPixmap(60, 40);
    f.SetViewSize(400, 300);
    f.preview->SetPixmap(host.result);
    QWidget* viewport = f.preview->m_pScrollArea->viewport();
    QTest::mousePress(viewport, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(f.preview->Pixmap().size(), QSize(30, 20));
    QTest::mouseRelease(viewport, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(f.preview->Pixmap().size(), QSize(60, 40));
}

TEST(Preview, LeavingPaintModeEmptiesTheStrokeAndRestoresTheHand)
{
    PreviewFixture f;
    f.preview->EnablePaintMode(true, HDRCursor::Paint, 2.0f, 0.5f, 255, 0, 255);
    _QPreviewLabel* label = f.preview->m_pPreviewLabel;
    EXPECT_TRUE(label->m_bPaintMode);
    EXPECT_TRUE(f.preview->m_pScrollArea->m_bPaintMode);
    EXPECT_FLOAT_EQ(label->m_fBrushSize, 2.0f);
    EXPECT_EQ(label->m_uiBrushBlue, 255u);
    // A point is put in by hand, which gives the switch-off a started stroke to discard.
    label->m_StrokePoints.append(QPoint(1, 1));
    // The brush arguments are ignored when the mode is switched off: size 2.0 and red 255 are
    // passed, yet size and opacity return to 1 and red to 0.
    f.preview->EnablePaintMode(false, HDRCursor::Paint, 2.0f, 0.5f, 255, 0, 255);
    EXPECT_TRUE(label->m_StrokePoints.isEmpty());
    EXPECT_FALSE(label->m_bPaintMode);
    EXPECT_FLOAT_EQ(label->m_fBrushSize, 1.0f);
    EXPECT_FLOAT_EQ(label->m_fBrushOpacity, 1.0f);
    EXPECT_EQ(label->m_uiBrushRed, 0u);
    EXPECT_EQ(f.preview->m_pScrollArea->cursor().shape(), HDRCursor::OpenHand.shape());
}

TEST(Preview, FrameColourComesFromThePicturesBorder)
{
    PreviewFixture f;
    IExposure::sm_pbBackgroundColor[0] = 10;
    IExposure::sm_pbBackgroundColor[1] = 20;
    IExposure::sm_pbBackgroundColor[2] = 30;
    f.preview->updateFrameColor(true);
    f.preview->SetPixmap(QPixmap(10, 10));
    EXPECT_TRUE(f.preview->m_pScrollArea->styleSheet().contains("rgb(10, 20, 30)"));
    f.preview->updateFrameColor(false);
    EXPECT_FALSE(f.preview->m_bFrameColor);
    EXPECT_FALSE(f.preview->m_pScrollArea->styleSheet().contains("rgb("));
    // The colour is static and outlives the fixture, so it is set here for the tests that follow.
    // The checks above are EXPECTs, which do not end the test when they fail, so this line is
    // still reached.
    for (int i = 0; i < 3; ++i) IExposure::sm_pbBackgroundColor[i] = 46;
}

}  // namespace
