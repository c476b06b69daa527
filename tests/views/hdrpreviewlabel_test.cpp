// The preview label's overlays and its mouse, stroke and magnifier input.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "PreviewFixture.h"
#include "hdrcursor.h"

namespace {

// Delivers the event synchronously, so its effects can be checked on return. `button` is the one
// that caused the event and `buttons` those held afterwards: a move passes NoButton as the first,
// a release of the last button NoButton as the second.
void SendMouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// ---- texts of the overlays ------------------------------------------------------------------------

struct TimeCase {
    int seconds;
    const char* text;
};

TEST(PreviewLabelTexts, RemainingTime)
{
    // Minutes are left out below 60 seconds, singular from 60 and plural from 120, while the
    // seconds part stays even when it is zero: 130 = 2 * 60 + 10.
    const TimeCase cases[] = {{59, "59 Sekunden"}, {75, "1 Minute 15 Sekunden"}, {130, "2 Minuten 10 Sekunden"},
                              {0, "0 Sekunden"}, {60, "1 Minute 0 Sekunden"}};
    for (const TimeCase& c : cases) EXPECT_EQ(_QPreviewLabel::RemainingTimeText(c.seconds), c.text) << c.seconds;
    // r = int(t * 1.1 / 1000 * (1 - p) / p) + 1.
    EXPECT_EQ(_QPreviewLabel::RemainingSeconds(0.5f, 10000.0f), 12);
    // 1000 * 1.1 / 1000 = 1.1, times 0.75 / 0.25 gives 3.3, which is cut to 3 and raised by one.
    EXPECT_EQ(_QPreviewLabel::RemainingSeconds(0.25f, 1000.0f), 4);
}

TEST(PreviewLabelTexts, GenerationLinesAtThirtyFivePercent)
{
    // The dots on both sides depend on the progress: three each at 0.35 and none at 0, where the
    // text comes back unchanged.
    EXPECT_EQ(_QPreviewLabel::WrappedWaitText("Bitte einen Moment Geduld", 0.35f),
              ". . . Bitte einen Moment Geduld . . .");
    EXPECT_EQ(_QPreviewLabel::WrappedWaitText("x", 0.0f), "x");
    // The percentage is padded to three places, hence two blanks before 35 and one before 100. The
    // first argument picks the title, and 3 has none.
    EXPECT_TRUE(_QPreviewLabel::GenerationTitle(1, 0.35f).endsWith(" ...  35%"));
    EXPECT_TRUE(_QPreviewLabel::GenerationTitle(1, 0.35f).startsWith("Vorschaubilder werden erzeugt"));
    EXPECT_TRUE(_QPreviewLabel::GenerationTitle(2, 1.0f).endsWith(" ... 100%"));
    EXPECT_TRUE(_QPreviewLabel::GenerationTitle(3, 0.5f).isEmpty());
}

TEST(PreviewLabelTexts, RadiusScaleTruncates)
{
    // Rounding would give 13 here.
    EXPECT_EQ(_QPreviewLabel::RadiusScaleText(12.7f), "12");
    EXPECT_EQ(_QPreviewLabel::RadiusScaleText(1.0f), "1");
}

// ---- stamps and legend ----------------------------------------------------------------------------

TEST(PreviewLabelStamps, PointsWithinTwoPixelsGiveOneStamp)
{
    QVarLengthArray<QPoint, 256> stroke;
    // Each point lies at most 2 from (50, 50) on either axis. The last two are 4 apart in x, so
    // the comparison has to be with the last stamp placed, not with the previous point.
    for (QPoint p : {QPoint(50, 50), QPoint(51, 52), QPoint(52, 48), QPoint(48, 51)}) stroke.append(p);
    EXPECT_EQ(_QPreviewLabel::StampPoints(stroke).size(), 1);
    stroke.append(QPoint(53, 50));  // 3 apart in x from the last stamp
    EXPECT_EQ(_QPreviewLabel::StampPoints(stroke).size(), 2);
    QVarLengthArray<QPoint, 256> nearOrigin;
    // Two away from the starting value on both axes, so it counts as a repeat and even a first
    // point can yield no stamp.
    nearOrigin.append(QPoint(-8, -8));
    EXPECT_TRUE(_QPreviewLabel::StampPoints(nearOrigin).isEmpty()) << "the last stamp starts at (-10, -10)";
}

TEST(PreviewLabelStamps, PanoramaStampWrapsBothWays)
{
    const QVector<QRect> plain = _QPreviewLabel::StampRects(5.0f, 40.0f, 20.0f, 300, false);
    ASSERT_EQ(plain.size(), 1);
    // The rectangle is centred on the point: 5 - 20 / 2 = -5 and 40 - 20 / 2 = 30.
    EXPECT_EQ(plain[0], QRect(-5, 30, 20, 20));
    const QVector<QRect> wrapped = _QPreviewLabel::StampRects(5.0f, 40.0f, 20.0f, 300, true);
    ASSERT_EQ(wrapped.size(), 3);
    // The copies are shifted by the picture width of 300, first to the right and then to the left,
    // and both are returned whether or not they touch the picture: the second ends left of it.
    EXPECT_EQ(wrapped[1], QRect(295, 30, 20, 20)) << "near the left edge, also near the right";
    EXPECT_EQ(wrapped[2], QRect(-305, 30, 20, 20));
}

TEST(PreviewLabelPaint, HeatmapLegendSitsTwentyPixelsInFromThePicturesCorner)
{
    PreviewFixture f;
    f.SetViewSize(400, 300);
    QPixmap picture(300, 260);
    picture.fill(Qt::black);
    f.preview->SetPixmap(picture);
    // The mode is set through a free function and not on the fixture's widget, so the test sets it
    // back to 0 before it ends.
    MP_UI_SetHeatmapMode(1);
    _QPreviewLabel* label = f.preview->m_pPreviewLabel;
    const QImage legend = label->m_HeatmapScaleImage.convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(legend.isNull());
    QWidget* viewport = f.preview->m_pScrollArea->viewport();
    // The legend is placed from the view size, the label size and the label's position. Here the
    // 300 x 260 label fits into the 400 x 300 view, so the label's own edges decide.
    const QPoint at = _QPreviewLabel::LegendTopLeft(viewport->width(), viewport->height(), label->width(),
                                                    label->height(), label->pos(), legend.width(), legend.height());
    EXPECT_EQ(at, QPoint(300 - 20 - legend.width(), 260 - 20 - legend.height()))
        << "a label smaller than the view: the picture's own corner";
    // Both images are brought to ARGB32 so that the pixel values can be compared directly.
    const QImage shown = label->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // Points inside the legend's opaque scale.
    for (QPoint p : {QPoint(6, 6), QPoint(10, legend.height() / 2), QPoint(15, legend.height() - 6)})
        EXPECT_EQ(shown.pixel(at + p), legend.pixel(p)) << p.x() << "," << p.y();
    MP_UI_SetHeatmapMode(0);
    // With the mode off, the same spot shows the black picture again, which proves that the legend
    // is painted over the picture and not into it.
    const QImage plain = label->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(plain.pixel(at + QPoint(10, legend.height() / 2)), qRgb(0, 0, 0));
}

TEST(PreviewLabelPaint, NoPictureDrawsNothingAndAnimationPhaseResets)
{
    PreviewFixture f;
    f.SetViewSize(400, 300);
    _QPreviewLabel* label = f.preview->m_pPreviewLabel;
    // Runs the paint code before a picture has been set.
    label->grab();
    f.preview->SetPixmap(QPixmap(200, 100));
    MP_UI_SetAnimMode(1);
    label->grab();
    label->grab();
    // The phase counts paints made in animation mode, so each grab adds one and an extra grab
    // would change this number. It is checked for the reset after a further paint with the mode
    // off.
    EXPECT_EQ(label->m_iAnimPhase, 2);
    MP_UI_SetAnimMode(0);
    label->grab();
    EXPECT_EQ(label->m_iAnimPhase, 0);
}

TEST(PreviewLabelPaint, NavigatorWhileDraggingAPictureLargerThanTheView)
{
    PreviewFixture f;
    f.SetViewSize(400, 300);
    QPixmap picture(2000, 1000);
    picture.fill(Qt::white);
    f.preview->SetPixmap(picture);
    _QScrollArea* area = f.preview->m_pScrollArea;
    area->horizontalScrollBar()->setValue(0);
    area->verticalScrollBar()->setValue(0);
    // Lets pending layout and scroll events run first, since the label position read below turns
    // view coordinates into label coordinates.
    QCoreApplication::processEvents();
    _QPreviewLabel* label = f.preview->m_pPreviewLabel;
    // 35 % of the view, fitted to the picture's 2:1 aspect: 140 x 70 at
    // the view point (20, 300 - 70 - 20).
    const QPoint nav = QPoint(20, 210) - label->pos();
    // The thumbnail's scale is 140 / 2000 = 0.07, so the visible 400 x 300 becomes 28 x 21. x =
    // 100 lies well outside that, and (10, 10) inside.
    const QPoint dimmed = nav + QPoint(100, 35);   // outside the shown part
    // The view shows the picture's top-left 400 x 300 of 2000 x 1000: the
    // thumbnail's top-left 28 x 21.
    const QPoint shown = nav + QPoint(10, 10);
    const QImage plain = label->grab(QRect(nav, QSize(140, 70))).toImage();
    EXPECT_EQ(qRed(plain.pixel(100, 35)), 255) << "no navigator without a drag";
    // The label's paint code reads this flag from the scroll area, so setting it by hand is enough
    // to bring up the navigator without any mouse events.
    area->m_bDragging = true;
    const QImage dragged = label->grab(QRect(nav, QSize(140, 70))).toImage();
    area->m_bDragging = false;
    // Half of white is 127.5; the tolerance covers rounding in the blending.
    EXPECT_NEAR(qRed(dragged.pixel(dimmed - nav)), 127, 2) << "the thumbnail is dimmed";
    EXPECT_EQ(qRed(dragged.pixel(shown - nav)), 255) << "the viewed part is drawn undimmed";

}

TEST(PreviewLabelPaint, RadiusGaugeOnlyWithTheDockShownAndARadiusOfOne)
{
    PreviewFixture f;
    RecordingHost host;
    f.SetViewSize(400, 300);
    QPixmap picture(400, 300);
    picture.fill(Qt::black);
    f.preview->SetPixmap(picture);
    f.preview->m_pPreviewModeButton->setChecked(false);
    _QPreviewLabel* label = f.preview->m_pPreviewLabel;
    MP_UI_SetRadiusDisplayMode(1);
    // Counts the pixels that are not black. The picture is black all over, so whatever is counted
    // was painted on top; the mask drops the alpha byte, which would otherwise make black pixels
    // count as well.
    auto changed = [&] {
        const QImage img = label->grab().toImage();
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) n += (img.pixel(x, y) & 0xFFFFFF) != 0;
        return n;
    };
    MP_UI_SetActualRadiusSize(40.0f);
    EXPECT_EQ(changed(), 0) << "the post-processing dock is not shown";
    // The dock state is asked for on painting: nothing but this flag changes between the two
    // grabs.
    host.dock = true;
    EXPECT_GT(changed(), 100);
    MP_UI_SetActualRadiusSize(0.5f);
    EXPECT_EQ(changed(), 0) << "a radius below 1 draws no gauge";
    // Mode and radius are not held by the fixture, so both are set back for the tests that follow.
    MP_UI_SetRadiusDisplayMode(0);
    MP_UI_SetActualRadiusSize(1.0f);
}

// ---- magnifier -------------------------------------------------------------------------------------

TEST(PreviewLabelMagnifier, SmallPicturesShowNothingBordersClampTheBlock)
{
    QImage target;
    // The magnified block is 7 x 7 pixels, so one side shorter than 7 is enough for a refusal.
    for (QSize tiny : {QSize(6, 10), QSize(10, 6), QSize(1, 1)}) {
        QImage picture(tiny, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        EXPECT_FALSE(_QPreviewLabel::MagnifierPicture(picture, QPoint(0, 0), &target)) << tiny.width();
    }
    QImage picture(20, 20, QImage::Format_ARGB32);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) picture.setPixel(x, y, qRgb(x * 10, y * 10, 7));
    ASSERT_TRUE(_QPreviewLabel::MagnifierPicture(picture, QPoint(0, 0), &target));
    // Seven cells of 15 pixels each make 105. The centre cell spans 45 to 59, and (52, 52) is its
    // middle. The block needs three pixels on each side of its centre, which is why the cursor at
    // (0, 0) is moved to (3, 3).
    EXPECT_EQ(target.size(), QSize(105, 105));
    // The centre cell shows the clamped pixel (3, 3), not the one under the cursor.
    EXPECT_EQ(target.pixel(52, 52) & 0xFFFFFF, qRgb(30, 30, 7) & 0xFFFFFF);
    ASSERT_TRUE(_QPreviewLabel::MagnifierPicture(picture, QPoint(10, 12), &target));
    EXPECT_EQ(target.pixel(52, 52) & 0xFFFFFF, qRgb(100, 120, 7) & 0xFFFFFF);
}

TEST(PreviewLabelMagnifier, ShownOnlyDuringAColourPick)
{
    PreviewFixture f;
    RecordingHost host;
    f.SetViewSize(400, 300);
    f.preview->SetPixmap(QPixmap(200, 100));
    _QPreviewLabel* label = f.preview->m_pPreviewLabel;
    SendMouse(label, QEvent::MouseMove, QPoint(10, 10), Qt::NoButton, Qt::NoButton);
    // isHidden tells whether the widget itself is hidden, so the check does not depend on the
    // fixture's window being on screen.
    EXPECT_TRUE(label->m_pMagnifier->isHidden());
    host.picking = 4;
    // Override cursors form a stack for the whole application, so this must be matched by the
    // restoreOverrideCursor below, or later tests would run with the pipette.
    QApplication::setOverrideCursor(HDRCursor::Pipette);
    SendMouse(label, QEvent::MouseMove, QPoint(10, 10), Qt::NoButton, Qt::NoButton);
    EXPECT_FALSE(label->m_pMagnifier->isHidden());
    // A picture too small for the block: the magnifier moves, its picture stays.
    f.preview->SetPixmap(QPixmap(5, 5));
    SendMouse(label, QEvent::MouseMove, QPoint(1, 1), Qt::NoButton, Qt::NoButton);
    QApplication::restoreOverrideCursor();
    // The host still reports a pick here; with the pipette cursor gone, the next move is what
    // hides the magnifier.
    SendMouse(label, QEvent::MouseMove, QPoint(1, 1), Qt::NoButton, Qt::NoButton);
    EXPECT_TRUE(label->m_pMagnifier->isHidden());
}

// ---- strokes and mouse -------------------------------------------------------------------------------

TEST(PreviewLabelInput, MoveReportsThePicturePixelAndColour)
{
    PreviewFixture f;
    f.SetViewSize(400, 300);
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(qRgb(10, 20, 30));
    image.setPixel(50, 25, qRgb(255, 128, 0));
    f.preview->SetPixmap(QPixmap::fromImage(image));
    // The slider value takes effect on the label through the resizeLabel call, so that has to come
    // before the move is sent.
    f.preview->m_pZoomSlider->SetValueInt(200);
    f.preview->resizeLabel(false);
    _QPreviewLabel* label = f.preview->m_pPreviewLabel;
    QSignalSpy move(label, &_QPreviewLabel::moveSignal);
    SendMouse(label, QEvent::MouseMove, QPoint(101, 51), Qt::NoButton, Qt::NoButton);
    ASSERT_EQ(move.count(), 1);
    // At 200 % the label position is halved and cut: 101 / 2 = 50 and 51 / 2 = 25. The
    // neighbouring pixels have another colour, so an error of one pixel shows up in the next
    // check.
    EXPECT_EQ(move[0][0].toPoint(), QPoint(50, 25));
    EXPECT_EQ(move[0][1].value<QRgb>() & 0xFFFFFF, qRgb(255, 128, 0) & 0xFFFFFF);
}

TEST(PreviewLabelInput, AClickInPaintModeSendsAOnePointStroke)
{
    PreviewFixture f;
    // The series supplies the width of 6000 from which the stroke's size is worked out.
    f.MakeSeries(6000, 4000, 1500, 1000, 1, "a.tif", -1, QString());
    f.SetViewSize(400, 300);
    f.preview->SetPixmap(QPixmap(200, 100));
    f.preview->EnablePaintMode(true, HDRCursor::Paint, 2.0f, 0.75f, 0, 255, 0);
    _QPreviewLabel* label = f.preview->m_pPreviewLabel;
    QSignalSpy drawn(label, &_QPreviewLabel::drawEnded);
    SendMouse(label, QEvent::MouseButtonPress, QPoint(20, 30), Qt::LeftButton, Qt::LeftButton);
    SendMouse(label, QEvent::MouseButtonRelease, QPoint(20, 30), Qt::LeftButton, Qt::NoButton);
    // The press already records the point and the release at the same place adds none, so a click
    // gives one point and not two.
    ASSERT_EQ(drawn.count(), 1);
    const auto points = drawn[0][0].value<QVarLengthArray<QPoint>>();
    ASSERT_EQ(points.size(), 1);
    EXPECT_EQ(points[0], QPoint(20, 30));
    // 6000 * 0.1 * 0.5 * 2 = 600, in terms of the series width and not of the 200 pixel wide
    // preview.
    EXPECT_FLOAT_EQ(drawn[0][1].toFloat(), 6000.0f * 0.1f * 0.5f * 2.0f);
    EXPECT_FLOAT_EQ(drawn[0][2].toFloat(), 0.75f);
    // The points are cleared once the stroke is sent; the second release relies on that to stay
    // silent.
    EXPECT_TRUE(label->m_StrokePoints.isEmpty());
    // A release without points sends nothing.
    SendMouse(label, QEvent::MouseButtonRelease, QPoint(20, 30), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(drawn.count(), 1);
}

TEST(PreviewLabelInput, LongStrokesLoseNoPoint)
{
    PreviewFixture f;
    f.SetViewSize(400, 300);
    f.preview->SetPixmap(QPixmap(200, 100));
    f.preview->EnablePaintMode(true, HDRCursor::Paint, 1.0f, 1.0f, 255, 0, 0);
    _QPreviewLabel* label = f.preview->m_pPreviewLabel;
    QSignalSpy drawn(label, &_QPreviewLabel::drawEnded);
    SendMouse(label, QEvent::MouseButtonPress, QPoint(0, 0), Qt::LeftButton, Qt::LeftButton);
    // Keeps the many moves from causing repaints; points have to be collected on input and not
    // while painting.
    label->setUpdatesEnabled(false);
    for (int i = 1; i < 1500; ++i)
        SendMouse(label, QEvent::MouseMove, QPoint(i % 200, i / 200), Qt::NoButton, Qt::LeftButton);
    label->setUpdatesEnabled(true);
    SendMouse(label, QEvent::MouseButtonRelease, QPoint(0, 0), Qt::LeftButton, Qt::NoButton);
    ASSERT_EQ(drawn.count(), 1);
    const auto points = drawn[0][0].value<QVarLengthArray<QPoint>>();
    // One point from the press and 1499 from the moves. That is beyond the 256 elements
    // QVarLengthArray holds inline, so the list has to grow on the heap. The last point is (99,
    // 7).
    ASSERT_EQ(points.size(), 1500);
    EXPECT_EQ(points[1499], QPoint(1499 % 200, 1499 / 200));
}

TEST(PreviewScrollAreaInput, RightClickInPaintModeSwapsWithoutDrag)
{
    PreviewFixture f;
    f.SetViewSize(400, 300);
    f.preview->SetPixmap(QPixmap(2000, 1000));
    f.preview->EnablePaintMode(true, HDRCursor::Paint, 1.0f, 1.0f, 255, 0, 0);
    _QScrollArea* area = f.preview->m_pScrollArea;
    QSignalSpy swap(area, &_QScrollArea::SigSwapImage);
    QSignalSpy drag(area, &_QScrollArea::cursorDrag);
    // A scroll area handles mouse input through its viewport, so the events are sent there and the
    // signals are watched on the area.
    QWidget* viewport = area->viewport();
    SendMouse(viewport, QEvent::MouseButtonPress, QPoint(50, 50), Qt::RightButton, Qt::RightButton);
    EXPECT_FALSE(area->m_bDragging);
    SendMouse(viewport, QEvent::MouseMove, QPoint(80, 90), Qt::NoButton, Qt::RightButton);
    SendMouse(viewport, QEvent::MouseButtonRelease, QPoint(80, 90), Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(drag.count(), 0);
    // The press sends true and the release false, so the swap lasts as long as the button is held.
    // The move in between sends nothing.
    ASSERT_EQ(swap.count(), 2);
    EXPECT_TRUE(swap[0][0].toBool());
    EXPECT_FALSE(swap[1][0].toBool());
    EXPECT_EQ(area->cursor().shape(), HDRCursor::Paint.shape());
}

TEST(PreviewScrollAreaInput, DragPansExceptDuringAPick)
{
    PreviewFixture f;
    f.SetViewSize(400, 300);
    f.preview->SetPixmap(QPixmap(2000, 1000));
    _QScrollArea* area = f.preview->m_pScrollArea;
    QScrollBar* h = area->horizontalScrollBar();
    h->setValue(500);
    QWidget* viewport = area->viewport();
    SendMouse(viewport, QEvent::MouseButtonPress, QPoint(100, 100), Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(area->m_bDragging);
    SendMouse(viewport, QEvent::MouseMove, QPoint(60, 100), Qt::NoButton, Qt::LeftButton);
    // Moving the cursor 40 to the left scrolls 40 to the right: 500 + (100 - 60) = 540. Starting
    // at 500 leaves room on both sides, so the scroll range does not cut the result.
    EXPECT_EQ(h->value(), 540);
    QApplication::setOverrideCursor(HDRCursor::Pipette);
    // Without the pipette this move would scroll on by another 60. The drag is suspended and not
    // ended, and the release below is what clears the flag.
    SendMouse(viewport, QEvent::MouseMove, QPoint(0, 100), Qt::NoButton, Qt::LeftButton);
    QApplication::restoreOverrideCursor();
    EXPECT_EQ(h->value(), 540);
    SendMouse(viewport, QEvent::MouseButtonRelease, QPoint(0, 100), Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(area->m_bDragging);
}

TEST(PreviewScrollAreaInput, DoubleClickOnlyLeftAndNotWhilePainting)
{
    PreviewFixture f;
    _QScrollArea* area = f.preview->m_pScrollArea;
    QSignalSpy dbl(area, &_QScrollArea::doubleClick);
    QWidget* viewport = area->viewport();
    SendMouse(viewport, QEvent::MouseButtonDblClick, QPoint(5, 5), Qt::RightButton, Qt::RightButton);
    EXPECT_EQ(dbl.count(), 0);
    SendMouse(viewport, QEvent::MouseButtonDblClick, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(dbl.count(), 1);
    // Paint mode takes the double click for itself, so the running count stays at 1.
    f.preview->EnablePaintMode(true, HDRCursor::Paint, 1.0f, 1.0f, 255, 0, 0);
    SendMouse(viewport, QEvent::MouseButtonDblClick, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(dbl.count(), 1);
}

}  // namespace
