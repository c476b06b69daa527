// The compare view and the luminance bar on generated buffers.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "CompareFixture.h"

namespace {

// View and bar are used without a dock or window and are never shown; the tests call Update() and
// send the events themselves. The view reads its buffers from m_source, which is declared first
// and so outlives both widgets.
class CompareViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_view.resize(200, 150);
        m_bar.resize(300, 29);
    }
    SCompareTestSource m_source;
    CCompareLabel m_view{nullptr};
    CLuminanceLabel m_bar{nullptr};
};

}  // namespace

TEST_F(CompareViewTest, StepsChooseTheBuffersAndTheirGamma)
{
    // The green buffer is on the right in the exposure step and on the left in the other one,
    // where blue takes the right. With gamma on, the exposure step applies it to both sides, the
    // other step to the left only.
    const struct {
        bool exposureStep, gamma;
        unsigned left, right;
        bool leftGamma, rightGamma;
    } cases[] = {
        {true, false, 0xFF0000, 0x00FF00, false, false},
        {true, true, 0xFF0000, 0x00FF00, true, true},
        {false, true, 0x00FF00, 0x0000FF, true, false},
        {false, false, 0x00FF00, 0x0000FF, false, false},
    };
    for (const auto& c : cases) {
        m_source.exposureStep = c.exposureStep;
        m_source.gamma = c.gamma;
        // The gamma choice follows the source at once; no Update() is needed in between.
        EXPECT_EQ(m_view.GetLeftShowGamma(), c.leftGamma);
        EXPECT_EQ(m_view.GetRightShowGamma(), c.rightGamma);
        // Clears what the previous row left in the view, so a picture from the last pass cannot
        // satisfy this one.
        m_view.Reset();
        m_view.SetOrientation(CCompareDivider::eVertical);
        m_view.Update(0, false, false, &m_bar);
        ASSERT_TRUE(m_view.IsCompareAvailable());
        // Full channels stay full through the display gamma.
        EXPECT_EQ(PixelAt(&m_view, 50, 75), c.left) << c.exposureStep;
        // x = 50 and x = 150 are a quarter and three quarters of the 200 px width, one on each
        // side of the centred divider.
        EXPECT_EQ(PixelAt(&m_view, 150, 75), c.right) << c.exposureStep;
        m_view.Update(0, true, false, &m_bar);
        // Flipped, the left side has to show the colour that was on the right before.
        EXPECT_EQ(PixelAt(&m_view, 50, 75), c.right) << "flipped";
    }
}

TEST_F(CompareViewTest, BuffersOfDifferentSizesKeepPictureAndFrame)
{
    m_view.SetOrientation(CCompareDivider::eVertical);
    m_view.Update(0, false, false, &m_bar);
    ASSERT_TRUE(m_view.IsCompareAvailable());
    // Key and frame of a valid picture, kept as the reference for both updates below.
    const qint64 picture = m_view.pixmap().cacheKey();
    const QRect frame = m_view.Divider().GetImageFrame();
    // Only the width differs from the other buffer, and that is enough to make the pair unusable.
    m_source.pp.Fill(100, 120, 0, 0, 65535);
    // The view gets a new size as well: even so, picture and frame stay together as they were, so
    // the divider still matches what is shown.
    m_view.resize(300, 100);
    m_view.Update(0, false, false, &m_bar);
    EXPECT_EQ(m_view.pixmap().cacheKey(), picture);
    EXPECT_EQ(QRect(m_view.Divider().GetImageFrame()), frame);
    // An empty buffer is handled like one of the wrong size: the old picture stays.
    m_source.pp.rgb.clear();
    m_view.Update(0, false, false, &m_bar);
    EXPECT_EQ(m_view.pixmap().cacheKey(), picture);
}

TEST_F(CompareViewTest, ThresholdsKeepTheirDistance)
{
    // The rows build on each other. Moving the lower handle to 0.95 pushes the upper to 1.0,
    // moving the upper to 0.05 pushes the lower to 0, then 0.5 pushes the upper to 0.55 and 0.3
    // pulls the lower to 0.25. Values outside 0..1 are clamped, so -1 gives 0 with the upper still
    // at 0.3, and 2 gives 1. Reordering the rows changes the expected values.
    const struct {
        unsigned handle;
        float value, lo, hi;
    } cases[] = {
        {0, 0.95f, 0.95f, 1.0f}, {1, 0.05f, 0.0f, 0.05f}, {0, 0.5f, 0.5f, 0.55f}, {1, 0.3f, 0.25f, 0.3f},
        {0, -1.0f, 0.0f, 0.3f},  {1, 2.0f, 0.0f, 1.0f},
    };
    for (const auto& c : cases) {
        m_bar.SetHandlePos(c.handle, c.value);
        EXPECT_NEAR(m_bar.GetPosRel(0), c.lo, 1e-5f) << c.handle << " " << c.value;
        EXPECT_NEAR(m_bar.GetPosRel(1), c.hi, 1e-5f) << c.handle << " " << c.value;
        EXPECT_GE(m_bar.GetPosRel(1) - m_bar.GetPosRel(0), 0.05f - 1e-5f);
    }
}

TEST_F(CompareViewTest, DraggingTheLowerHandlePushesTheUpperOne)
{
    m_bar.Update(1);
    const int x = m_bar.GetPos(m_bar.GetPosRel(0));
    // The bar finds the handle from the hover, so a move without buttons goes ahead of the press,
    // as with a real mouse.
    SendMouse(&m_bar, QEvent::MouseMove, QPoint(x, 10), Qt::NoButton, Qt::NoButton);
    ASSERT_EQ(m_bar.GetMouseOverHandle(), 0u);
    SendMouse(&m_bar, QEvent::MouseButtonPress, QPoint(x, 10), Qt::LeftButton, Qt::LeftButton);
    ASSERT_EQ(m_bar.GetActiveHandle(), 0u);
    SendMouse(&m_bar, QEvent::MouseMove, QPoint(299, 10), Qt::NoButton, Qt::LeftButton);
    SendMouse(&m_bar, QEvent::MouseButtonRelease, QPoint(299, 10), Qt::LeftButton, Qt::NoButton);
    // x = 299 is the last pixel of the bar. The lower handle still stops at 0.95, because the
    // upper one cannot go beyond 1 and the distance of 0.05 has to remain.
    EXPECT_NEAR(m_bar.GetPosRel(0), 0.95f, 1e-5f);
    EXPECT_NEAR(m_bar.GetPosRel(1), 1.0f, 1e-5f);
    // Handles are numbered 0 and 1, so a value from 2 on means that none is active after the
    // release.
    EXPECT_GE(m_bar.GetActiveHandle(), 2u);
}

TEST_F(CompareViewTest, DoubleClicksRestoreTheDefaults)
{
    m_bar.Update(2);
    m_bar.SetHandlePos(0, 0.4f);
    m_bar.SetHandlePos(1, 0.7f);
    // Beside the handles nothing changes.
    const int beside = m_bar.GetPos(0.55f);
    SendMouse(&m_bar, QEvent::MouseMove, QPoint(beside, 10), Qt::NoButton, Qt::NoButton);
    SendMouse(&m_bar, QEvent::MouseButtonDblClick, QPoint(beside, 10), Qt::LeftButton, Qt::LeftButton);
    SendMouse(&m_bar, QEvent::MouseButtonRelease, QPoint(beside, 10), Qt::LeftButton, Qt::NoButton);
    EXPECT_NEAR(m_bar.GetPosRel(0), 0.4f, 1e-5f);
    const struct {
        unsigned handle;
        float expected;
    } cases[] = {{0, CLuminanceLabel::pfHANDLE_DEFAULT_POS[0]}, {1, CLuminanceLabel::pfHANDLE_DEFAULT_POS[1]}};
    for (const auto& c : cases) {
        // Read anew in each pass, since the handle's pixel follows its present position. The first
        // pass restores the lower handle only, and the second then does the upper.
        const int x = m_bar.GetPos(m_bar.GetPosRel(c.handle));
        SendMouse(&m_bar, QEvent::MouseMove, QPoint(x, 10), Qt::NoButton, Qt::NoButton);
        SendMouse(&m_bar, QEvent::MouseButtonDblClick, QPoint(x, 10), Qt::LeftButton, Qt::LeftButton);
        SendMouse(&m_bar, QEvent::MouseButtonRelease, QPoint(x, 10), Qt::LeftButton, Qt::NoButton);
        EXPECT_NEAR(m_bar.GetPosRel(c.handle), c.expected, 1e-6f) << c.handle;
    }
}

TEST_F(CompareViewTest, LuminanceMarkingHatchesTheChosenRange)
{
    // Mid grey on both sides: marked when between the thresholds (mode 2),
    // not when outside them (mode 3).
    m_source.hdr.Fill(160, 120, 32768, 32768, 32768);
    m_source.pp.Fill(160, 120, 32768, 32768, 32768);
    m_view.SetOrientation(CCompareDivider::eVertical);
    m_view.Update(0, false, false, &m_bar);
    // Drawn with mode 0, so without marking. The divider line is in both images and drops out of
    // the comparison.
    const QImage plain = m_view.pixmap().toImage();
    auto changed = [&](unsigned mode) {
        m_view.Update(mode, false, false, &m_bar);
        const QImage image = m_view.pixmap().toImage();
        int n = 0;
        // Counts the changed pixels in the middle row only, over 120 columns that span both sides
        // of the divider.
        for (int x = 40; x < 160; ++x)
            if (image.pixel(x, 75) != plain.pixel(x, 75)) ++n;
        return n;
    };
    EXPECT_GT(changed(2), 0);
    EXPECT_EQ(changed(3), 0);
    EXPECT_EQ(changed(1), 0);
}

TEST_F(CompareViewTest, ThePositionOfTheRightEdge)
{
    const QRect ramp = m_bar.GetGradientRect();
    const int n = ramp.width();
    // A position beyond the ramp is clamped to its last pixel, which counts as (n - 1) / n and not
    // as 1. For a ramp of 100 px that is 0.99.
    EXPECT_NEAR(m_bar.GetXPosRel(ramp.right() + 20), float(n - 1) / float(n), 1e-6f);
    // The way back also stays inside: 1.0 maps to the last pixel and not to the one after it.
    EXPECT_EQ(m_bar.GetPos(1.0f), ramp.right());
    EXPECT_EQ(m_bar.GetPos(0.0f), ramp.left());
}

TEST_F(CompareViewTest, PointerEventsReachDividerAndHandlesOnlyOverAPicture)
{
    m_view.SetOrientation(CCompareDivider::eVertical);
    // The spies are connected before the first event, so that a refresh asked for without a
    // picture would be counted.
    QSignalSpy viewUpdates(&m_view, &CCompareLabel::SigUpdate);
    QSignalSpy barUpdates(&m_bar, &CLuminanceLabel::SigUpdate);
    // No picture yet: the events change nothing and ask for no refresh.
    SendMouse(&m_view, QEvent::MouseButtonPress, QPoint(150, 75), Qt::LeftButton, Qt::LeftButton);
    SendMouse(&m_view, QEvent::MouseButtonRelease, QPoint(150, 75), Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(m_view.Divider().IsActive());
    EXPECT_EQ(viewUpdates.count(), 0);

    m_view.Update(0, false, false, &m_bar);
    m_bar.Update(0);
    ASSERT_TRUE(m_view.IsCompareAvailable());
    // Taken before the press, because the press already moves the line.
    const int x0 = m_view.Divider().GetDividerPoints().x1();
    SendMouse(&m_view, QEvent::MouseButtonPress, QPoint(150, 75), Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(m_view.Divider().IsActive());
    SendMouse(&m_view, QEvent::MouseMove, QPoint(160, 75), Qt::NoButton, Qt::LeftButton);
    EXPECT_NE(m_view.Divider().GetDividerPoints().x1(), x0);
    SendMouse(&m_view, QEvent::MouseButtonRelease, QPoint(160, 75), Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(m_view.Divider().IsActive());
    EXPECT_TRUE(m_view.Divider().IsMouseOver());
    // The widget is never under a real pointer, so the leave event has to be sent by hand.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&m_view, &leave);
    EXPECT_FALSE(m_view.Divider().IsMouseOver());
    // One refresh each for the press, the move, the release and the leave; the events before the
    // first picture add nothing.
    EXPECT_EQ(viewUpdates.count(), 4);

    // The bar: a press and a release over its picture, then leaving it.
    const int before = barUpdates.count();
    const int x = m_bar.GetPos(m_bar.GetPosRel(0));
    SendMouse(&m_bar, QEvent::MouseMove, QPoint(x, 10), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(m_bar.GetMouseOverHandle(), 0u);
    SendMouse(&m_bar, QEvent::MouseButtonPress, QPoint(x, 10), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(m_bar.GetActiveHandle(), 0u);
    SendMouse(&m_bar, QEvent::MouseButtonRelease, QPoint(x, 10), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(m_bar.GetActiveHandle(), CLuminanceLabel::kNoHandle);
    QApplication::sendEvent(&m_bar, &leave);
    EXPECT_EQ(m_bar.GetMouseOverHandle(), CLuminanceLabel::kNoHandle);
    // Again one refresh per event: hover, press, release and leave. The count is relative to the
    // value taken before them.
    EXPECT_EQ(barUpdates.count() - before, 4);
}
