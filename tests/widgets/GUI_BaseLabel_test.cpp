/*
 * Runs the float and the integer label through the same geometry, so that a difference between the
 * two shows up. The labels have no parent window, and their colours come from the frame registered
 * at the time of the call, which is why the checks without a theme run before a FakeFrame is
 * created. Borders are drawn on a recording device and compared as lines and pens, not as pixels.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPixmap>

#include "FakeFrame.h"
#include "GUI_BaseLabel.h"
#include "RecordingDevice.h"

using GUI::CBaseLabel;
using GUI::iCBaseLabel;

TEST(BaseLabel, BorderIsNeverNegative)
{
    CBaseLabel f(nullptr);
    f.SetBorderSize(-3.0f);
    EXPECT_EQ(f.GetBorderSize(), 0.0f);
    iCBaseLabel i(nullptr);
    i.iSetBorderSize(-3);
    EXPECT_EQ(i.iGetBorderSize(), 0);
}

TEST(BaseLabel, SafeRectanglesNeedMoreThanTwiceTheBorder)
{
    CBaseLabel f(nullptr);
    iCBaseLabel i(nullptr);
    f.resize(10, 10);
    i.resize(10, 10);
    f.SetBorderSize(5);
    i.iSetBorderSize(5);
    // Twice the border of 5 is the whole size of 10, so nothing is left: the result is a null
    // rectangle at the origin, not an empty one at (5, 5).
    EXPECT_EQ(f.fSafeContentsRect(), QRectF(0, 0, 0, 0));
    EXPECT_TRUE(i.iSafeContentsRect().isNull());
    f.SetBorderSize(4);
    i.iSetBorderSize(4);
    EXPECT_EQ(f.fSafeContentsRect(), QRectF(4, 4, 2, 2));
    // A QRect built from two points includes both, so (4, 4) to (5, 5) is 2 wide, the same 10 - 2
    // * 4 as in the float label.
    EXPECT_EQ(i.iSafeContentsRect(), QRect(QPoint(4, 4), QPoint(5, 5)));
    EXPECT_EQ(f.fContentsRect(), QRectF(0, 0, 10, 10));
}

TEST(BaseLabel, PixmapRectangles)
{
    CBaseLabel f(nullptr);
    iCBaseLabel i(nullptr);
    EXPECT_EQ(f.fPixmapRect(), QRectF(0, 0, 0, 0));
    EXPECT_TRUE(i.iPixmapRect().isNull());
    QPixmap pm(30, 20);
    pm.fill(Qt::gray);
    f.setPixmap(pm);
    i.setPixmap(pm);
    EXPECT_EQ(f.fPixmapRect(), QRectF(0, 0, 30, 20));
    EXPECT_EQ(i.iPixmapRect(), QRect(0, 0, 30, 20));
}

TEST(BaseLabel, MousePositionsBecomeClampedFractions)
{
    CBaseLabel f(nullptr);
    iCBaseLabel i(nullptr);
    f.resize(200, 100);
    i.resize(200, 100);
    const struct {
        QPoint pos;
        // 50 / 200 and 25 / 100 both give 0.25; positions outside the label stop at 0 or 1.
        QPointF rel;
    } cases[] = {{{50, 25}, {0.25, 0.25}}, {{-10, -5}, {0, 0}}, {{400, 300}, {1, 1}}, {{200, 50}, {1, 0.5}}};
    for (const auto& c : cases) {
        EXPECT_EQ(f.MousePosToRel(c.pos), c.rel);
        EXPECT_EQ(i.iMousePosToRel(c.pos), c.rel);
    }
    f.setContentsMargins(0, 0, 0, 0);
    f.resize(0, 0);
    i.resize(0, 0);
    // A size of 0 cannot be a divisor, so the answer is 0 and not a clamped 1.
    EXPECT_EQ(f.MousePosToRel(QPoint(5, 5)), QPointF(0, 0));
    EXPECT_EQ(i.iMousePosToRel(QPoint(5, 5)), QPointF(0, 0));
}

TEST(BaseLabel, ThemeColoursOrBlackWithoutATheme)
{
    CBaseLabel f(nullptr);
    iCBaseLabel i(nullptr);
    EXPECT_EQ(f.BackgroundColor(), QColor(Qt::black));
    EXPECT_EQ(i.iBackgroundColor(), QColor(Qt::black));
    FakeFrame frame;
    // The labels are older than the frame, so they must look the colour up at the call.
    frame.theme.m_iStyleCode = 3;
    EXPECT_EQ(f.BackgroundColor(), QColor(0x8e, 0x8e, 0x8e));
    EXPECT_EQ(i.iBackgroundColor(), QColor(0x8e, 0x8e, 0x8e));
}

TEST(BaseLabel, BorderFollowsTheContentsEdgesInTheFrameColour)
{
    CBaseLabel f(nullptr);
    f.resize(20, 10);
    {
        RecordingDevice device;
        QPainter p(&device);
        f.DrawBorder(p);
        p.end();
        EXPECT_TRUE(device.records().isEmpty());  // no theme: no frame
    }
    FakeFrame frame;
    RecordingDevice device;
    QPainter p(&device);
    // A wide green pen is left in the painter to show that DrawBorder brings its own colour and
    // width.
    p.setPen(QPen(Qt::green, 5));
    f.DrawBorder(p);
    p.end();
    const auto& r = device.records();
    ASSERT_EQ(r.size(), 4);
    EXPECT_EQ(r[0].line, QLineF(19, 9, 0, 9));
    EXPECT_EQ(r[1].line, QLineF(19, 9, 19, 0));
    EXPECT_EQ(r[2].line, QLineF(0, 0, 19, 0));
    EXPECT_EQ(r[3].line, QLineF(0, 0, 0, 9));
    EXPECT_EQ(r[0].pen.color(), QColor(0x6f, 0x6f, 0x7f));
    EXPECT_EQ(r[0].pen.width(), 1);

    iCBaseLabel i(nullptr);
    i.resize(8, 8);
    RecordingDevice integer;
    QPainter q(&integer);
    i.iDrawBorder(q);
    q.end();
    EXPECT_EQ(integer.records().size(), 4);
}
