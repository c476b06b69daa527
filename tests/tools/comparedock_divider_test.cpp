// The compare divider: availability, rail margins, hit distance and the mouse.
#include <gtest/gtest.h>

#include <QMouseEvent>

#include <cmath>

#include "comparedock_divider.h"

namespace {

// A frame as the compare view hands it over: right and bottom exclusive.
Helper::SRangedRect<int> Frame(int left, int top, int right, int bottom)
{
    Helper::SRangedRect<int> r;
    // The ends are exclusive: Frame(0, 0, 201, 101) covers the pixels 0..200 and 0..100, which is
    // why the tests below expect lines that end at 200 or 100.
    r.SetRange(Helper::SRange<int>(left, right), Helper::SRange<int>(top, bottom));
    r.Maximise();
    return r;
}

// The button is the one that caused the event, the buttons are those held down after it. A drag
// move therefore has NoButton with LeftButton held, and a release has LeftButton with nothing
// held.
QMouseEvent Mouse(QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    return QMouseEvent(type, QPointF(p), QPointF(p), button, buttons, Qt::NoModifier);
}

CCompareDivider Divider(CCompareDivider::EOrientation o, const Helper::SRangedRect<int>& frame, float position)
{
    // Every call builds a new divider, so no drag or hover state passes from one case to the next.
    CCompareDivider d;
    d.SetOrientation(o);
    d.SetImageFrame(frame);
    d.SetPosition(position);
    return d;
}

}  // namespace

TEST(CompareDivider, FramesFromTenPixelsOnAreAvailable)
{
    // Both sides have to reach 10 px; the rows with 9 shorten one side at a time to show that
    // either is enough to switch the divider off.
    const struct {
        int w, h;
        bool available;
    } cases[] = {{10, 10, true}, {9, 10, false}, {10, 9, false}, {200, 100, true}};
    for (const auto& c : cases) {
        CCompareDivider d = Divider(CCompareDivider::eVertical, Frame(0, 0, c.w, c.h), 0.5f);
        EXPECT_EQ(d.IsAvailable(), c.available) << c.w << " x " << c.h;
        if (c.available) continue;
        EXPECT_TRUE(d.GetDividerPoints().isNull());
        EXPECT_EQ(d.GetDividerRailLen(), 0.0f);
        // The point lies inside the 9 px frame, so the miss comes from the divider being
        // unavailable and not from the distance. The same holds for the point near the middle in
        // the next check.
        EXPECT_FALSE(d.IsHittingFrame(QPoint(2, 2)));
        EXPECT_FALSE(d.IsHittingDivider(QPoint(4, 4)));
        const auto rel = d.GetDividerPointsRel();
        EXPECT_EQ(rel.first.X(), 0.0f);
        EXPECT_EQ(rel.second.Y(), 0.0f);
    }
}

// The margins at both ends use up a short rail, so no room is left to move. A width of 21 spans 20
// px, and 10 px at each end leave nothing; a span of 28 x 28 has a diagonal of about 39.6 px, less
// than the two 20 px margins. All positions then give the centre line.
TEST(CompareDivider, ShortRailsKeepTheLineCentred)
{
    const struct {
        CCompareDivider::EOrientation o;
        int w, h;
    } cases[] = {{CCompareDivider::eVertical, 21, 100},
                 {CCompareDivider::eHorizontal, 100, 21},
                 {CCompareDivider::eDiagonal1, 29, 29},
                 {CCompareDivider::eDiagonal2, 29, 29}};
    for (const auto& c : cases) {
        const CCompareDivider centre = Divider(c.o, Frame(0, 0, c.w, c.h), 0.5f);
        // Confirms that the case really has a short rail. The comparison relies on both diagonal
        // values following the straight ones in the enum.
        ASSERT_LE(centre.GetDividerRailLen(), c.o >= CCompareDivider::eDiagonal1 ? 40.0f : 20.0f);
        for (float position : {0.0f, 1.0f})
            EXPECT_EQ(Divider(c.o, Frame(0, 0, c.w, c.h), position).GetDividerPoints(), centre.GetDividerPoints())
                << c.o << " at " << position;
    }
}

TEST(CompareDivider, EndPositionsStayInsideTheFrame)
{
    // Frame 0..200 x 0..100 inclusive.
    const Helper::SRangedRect<int> frame = Frame(0, 0, 201, 101);
    // The 10 px margin applies at both ends of the 200 px span: position 0 gives x = 10, position
    // 1 gives x = 190.
    EXPECT_EQ(Divider(CCompareDivider::eVertical, frame, 0.0f).GetDividerPoints(), QLine(10, 0, 10, 100));
    EXPECT_EQ(Divider(CCompareDivider::eVertical, frame, 1.0f).GetDividerPoints(), QLine(190, 0, 190, 100));
    // A larger position moves a horizontal line up.
    EXPECT_EQ(Divider(CCompareDivider::eHorizontal, frame, 0.0f).GetDividerPoints(), QLine(0, 90, 200, 90));
    EXPECT_EQ(Divider(CCompareDivider::eHorizontal, frame, 1.0f).GetDividerPoints(), QLine(0, 10, 200, 10));
    // Diagonals keep 20 px from their corners: position 0 lies toward the
    // bottom-left corner for eDiagonal2, toward the top-left for eDiagonal1.
    const struct {
        CCompareDivider::EOrientation o;
        float position;
        QPoint corner;
    } diagonals[] = {{CCompareDivider::eDiagonal2, 0.0f, QPoint(0, 100)},
                     {CCompareDivider::eDiagonal2, 1.0f, QPoint(200, 0)},
                     {CCompareDivider::eDiagonal1, 0.0f, QPoint(0, 0)},
                     {CCompareDivider::eDiagonal1, 1.0f, QPoint(200, 100)}};
    for (const auto& c : diagonals) {
        const CCompareDivider d = Divider(c.o, frame, c.position);
        // The absolute value makes the check independent of the side of the line on which the
        // corner lies. The tolerance leaves room for line ends at whole pixels.
        EXPECT_NEAR(std::fabs(d.GetDistance(c.corner)), 20.0f, 1.5f) << c.o << " " << c.position;
        // Both clipped ends lie on the frame's edges.
        const QLine l = d.GetDividerPoints();
        // A diagonal may end on different edges, so each end only needs to touch one of the four.
        for (QPoint p : {l.p1(), l.p2()})
            EXPECT_TRUE(p.x() == 0 || p.x() == 200 || p.y() == 0 || p.y() == 100) << p.x() << "," << p.y();
    }
}

TEST(CompareDivider, HitsUpToThirteenPixelsExclusive)
{
    const CCompareDivider vertical = Divider(CCompareDivider::eVertical, Frame(0, 0, 201, 101), 0.5f);
    // The points below are chosen around x = 100: 112 and 88 are 12 px away and hit, 113 and 87
    // are 13 px away and miss.
    ASSERT_EQ(vertical.GetDividerPoints().x1(), 100);
    EXPECT_TRUE(vertical.IsHittingDivider(QPoint(112, 50)));
    EXPECT_TRUE(vertical.IsHittingDivider(QPoint(88, 50)));
    EXPECT_FALSE(vertical.IsHittingDivider(QPoint(113, 50)));
    EXPECT_FALSE(vertical.IsHittingDivider(QPoint(87, 50)));
    // A point between 12 and 13 px away from a diagonal line still hits.
    const CCompareDivider diagonal = Divider(CCompareDivider::eDiagonal2, Frame(0, 0, 201, 201), 0.5f);
    int found = 0;
    for (int x = 0; x <= 200; ++x) {
        const float d = std::fabs(diagonal.GetDistance(QPoint(x, 100)));
        if (d > 12.5f && d < 13.0f) {
            EXPECT_TRUE(diagonal.IsHittingDivider(QPoint(x, 100))) << d;
            ++found;
        } else if (d >= 13.0f && d < 14.0f) {
            EXPECT_FALSE(diagonal.IsHittingDivider(QPoint(x, 100))) << d;
            ++found;
        }
    }
    // Without this count the loop could pass without having found a single point in the two bands.
    EXPECT_GE(found, 2);
}

// The press lands 50 px from the line, far beyond the hit distance. It moves the line there and
// starts the drag at once, so the following move needs no second press.
TEST(CompareDivider, PressInsideTheFrameJumpsAndDragsInOnePress)
{
    CCompareDivider d = Divider(CCompareDivider::eVertical, Frame(0, 0, 201, 101), 0.5f);
    const QMouseEvent press = Mouse(QEvent::MouseButtonPress, QPoint(150, 50), Qt::LeftButton, Qt::LeftButton);
    d.OnMousePressEvent(&press);
    EXPECT_EQ(d.GetDividerPoints().x1(), 150);
    EXPECT_TRUE(d.IsActive());
    const QMouseEvent move = Mouse(QEvent::MouseMove, QPoint(170, 60), Qt::NoButton, Qt::LeftButton);
    d.OnMouseMoveEvent(&move);
    EXPECT_EQ(d.GetDividerPoints().x1(), 170);
    const QMouseEvent release = Mouse(QEvent::MouseButtonRelease, QPoint(170, 60), Qt::LeftButton, Qt::NoButton);
    d.OnMouseReleaseEvent(&release);
    EXPECT_FALSE(d.IsActive());
    // The pointer still rests on the line after the release, so the line stays marked without a
    // further move.
    EXPECT_TRUE(d.IsMouseOver());
}

TEST(CompareDivider, PressesOutsideTheFrameOrWithOtherButtonsChangeNothing)
{
    // The frame starts at 10 here, so that x = 5 is a valid widget position to the left of it.
    CCompareDivider d = Divider(CCompareDivider::eVertical, Frame(10, 10, 211, 111), 0.5f);
    const QLine before = d.GetDividerPoints();
    const QMouseEvent outside = Mouse(QEvent::MouseButtonPress, QPoint(5, 50), Qt::LeftButton, Qt::LeftButton);
    const QMouseEvent right = Mouse(QEvent::MouseButtonPress, QPoint(150, 50), Qt::RightButton, Qt::RightButton);
    d.OnMousePressEvent(&outside);
    d.OnMousePressEvent(&right);
    // Both presses go to the same divider and are checked together: neither may move the line or
    // start a drag.
    EXPECT_EQ(d.GetDividerPoints(), before);
    EXPECT_FALSE(d.IsActive());
    // Moving over the idle line with a button held does not mark it.
    const QMouseEvent held = Mouse(QEvent::MouseMove, before.p1() + QPoint(1, 20), Qt::NoButton, Qt::LeftButton);
    d.OnMouseMoveEvent(&held);
    EXPECT_FALSE(d.IsMouseOver());
    // Same point as the held move, 1 px beside the line. Only the held button differs, so that
    // alone decides whether the line is marked.
    const QMouseEvent hover = Mouse(QEvent::MouseMove, before.p1() + QPoint(1, 20), Qt::NoButton, Qt::NoButton);
    d.OnMouseMoveEvent(&hover);
    EXPECT_TRUE(d.IsMouseOver());
}
