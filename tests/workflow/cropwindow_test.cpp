// The crop dialog: crop settings and aspect presets, the selection with its
// nine handles, help lines, golden spiral and caption, both window modes and
// what the writer makes of the window's answer.
#include "cropwindow.h"

#include <gtest/gtest.h>

#include <FreeImage.h>

#include <QApplication>
#include <QButtonGroup>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <vector>

#include "GUI_ComboBox.h"
#include "ResultPicture.h"
#include "resultimagewriter.h"

namespace {

// Set clamps to the range in force, so the wide range goes in first; any coordinate within 100000
// of zero is then stored unchanged, negative ones included.
Helper::SRangedRect<int> Rect(int l, int t, int r, int b)
{
    Helper::SRangedRect<int> rect;
    rect.SetRange(Helper::SRange<int>(-100000, 100000), Helper::SRange<int>(-100000, 100000));
    rect.Set(l, t, r, b);
    return rect;
}

// QRect built from two points treats both as inclusive, so right() and bottom() give back
// r.Right() and r.Bottom() exactly. The width() of the result is therefore one more than Right() -
// Left(). It lets one comparison check all four edges.
QRect Edges(const Helper::SRangedRect<int>& r) { return QRect(QPoint(r.Left(), r.Top()), QPoint(r.Right(), r.Bottom())); }

// A frame of w x h label pixels at the origin (SetFrame takes the outer
// rectangle and makes it inclusive).
void Frame(CCropSelection& s, int w, int h)
{
    // SetFrame leaves an existing frame as it is, so a second call to this helper would have no
    // effect without the Reset. For 600 x 400 the outer rectangle is 0..601 by 0..401 and Frame()
    // then reports the edges 0..600 and 0..400, which is 601 by 401 pixels.
    s.Reset();
    s.SetFrame(Rect(0, 0, w + 1, h + 1));
}

void Hover(CCropSelection& s, QPoint p) { s.OnMouseMoveEvent(p, Qt::NoButton); }

// Sends what a real mouse produces: a move without a button, the press, a move with the button
// held, the release. The starting point has to lie on a handle as the selection stands at that
// moment, so consecutive drags depend on where the previous one ended.
void Drag(CCropSelection& s, QPoint from, QPoint to)
{
    Hover(s, from);
    s.OnMousePressEvent(from, Qt::LeftButton);
    s.OnMouseMoveEvent(to, Qt::LeftButton);
    s.OnMouseReleaseEvent(to, Qt::LeftButton);
}

// The row of the aspect box that carries a preset.
int RowOf(const CCropWindow& w, int preset)
{
    for (int row = 0; row < w.m_pAspectBox->count(); ++row) {
        // Separator rows carry no data. Without the isValid test an empty QVariant would convert
        // to the enum value 0 and pass for the free entry. The result is -1 when no row carries
        // the preset.
        const QVariant data = w.m_pAspectBox->itemData(row);
        if (data.isValid() && int(data.value<CAspectRatio::ERatios>()) == preset) return row;
    }
    return -1;
}

// ---- settings and presets ---------------------------------------------------------------------------------

TEST(CropSettings, NewRecordResultAndHelperCombinations)
{
    const SCropData d;
    EXPECT_FALSE(d.bValid);
    EXPECT_TRUE(d.bTextAtBottom);
    EXPECT_FALSE(d.bTextBackground);
    EXPECT_FALSE(d.bHelperFlipX);
    EXPECT_FALSE(d.bHelperFlipY);
    EXPECT_TRUE(d.bSpiralFrames);
    // -1 marks "no fixed aspect ratio", and in fHelperPortion "no portion"; both are ordinary
    // states that later code has to test for before calculating with them.
    EXPECT_EQ(d.fAspectRatio, -1.0f);
    EXPECT_EQ(d.fHelperPortion, -1.0f);
    EXPECT_EQ(d.iHelperType, 0);
    EXPECT_EQ(d.iTextSize, 1);
    EXPECT_TRUE(d.strText.isEmpty());
    EXPECT_EQ(d.strFont, QString("Arial"));
    EXPECT_EQ(QRectF(QPointF(d.rectSelection.Left(), d.rectSelection.Top()),
                     QPointF(d.rectSelection.Right(), d.rectSelection.Bottom())),
              QRectF(0, 0, 1, 1));
    // The selection stays inside the picture.
    SCropData e;
    // Three of the four edges lie outside 0..1: -0.5 is pulled to 0, while 1.5 and 2.0 are pulled
    // to 1. The top edge, 0.2, is already inside.
    e.rectSelection.Set(-0.5f, 0.2f, 1.5f, 2.0f);
    EXPECT_EQ(e.rectSelection.Left(), 0.0f);
    EXPECT_EQ(e.rectSelection.Right(), 1.0f);
    EXPECT_EQ(e.rectSelection.Bottom(), 1.0f);
    // Reset brings every field back.
    e.bValid = true;
    e.strText = "x";
    e.iTextSize = 2;
    e.Reset();
    EXPECT_FALSE(e.bValid);
    EXPECT_TRUE(e.strText.isEmpty());
    EXPECT_EQ(e.iTextSize, 1);
    EXPECT_EQ(e.rectSelection.Left(), 0.0f);

    SCropResult r;
    // A result that nobody filled in counts as cancelled, so a caller that checks bCancelled first
    // never takes default crop data for an answer.
    EXPECT_TRUE(r.bCancelled);
    EXPECT_EQ(r.CropData.fAspectRatio, -1.0f);
    r.bCancelled = false;
    r.CropData.strText = "y";
    r.Reset();
    EXPECT_TRUE(r.bCancelled);
    EXPECT_TRUE(r.CropData.strText.isEmpty());
    EXPECT_FLOAT_EQ(kHelperThirdsPortion, 0.33333334f);
}

TEST(CropSettings, EveryPresetGivesItsValues)
{
    // A and B of the presets 1 to 70, in table order.
    const float ab[70][2] = {
        {1, 1},         {10, 7},        {7, 10},        {13, 9},       {9, 13},       {13, 10},       {10, 13},
        {15, 10},       {10, 15},       {18, 13},       {13, 18},      {19, 13},      {13, 19},       {24, 18},
        {18, 24},       {30, 20},       {20, 30},       {4, 3},        {3, 4},        {6, 6},         {7, 6},
        {6, 7},         {9, 6},         {6, 9},         {17, 13},      {13, 17},      {28, 28},       {24, 24},
        {11, 8},        {8, 11},        {2, 1},         {1, 2},        {3, 2},        {2, 3},         {4, 3},
        {3, 4},         {29.7f, 21},    {21, 29.7f},    {35.3f, 25},   {25, 35.3f},   {32.4f, 22.9f}, {22.9f, 32.4f},
        {27.2f, 19.2f}, {19.2f, 27.2f}, {16.18f, 10},   {10, 16.18f},  {14.8f, 10},   {10, 14.8f},    {23.5f, 12.5f},
        {12.5f, 23.5f}, {15.24f, 10.16f}, {10.16f, 15.24f}, {17.78f, 12.7f}, {12.7f, 17.78f}, {3, 2}, {2, 3},
        {4, 3},         {3, 4},         {5, 3},         {3, 5},        {5, 4},        {4, 5},         {16, 9},
        {9, 16},        {16, 10},       {10, 16},       {17, 10},      {10, 17},      {25, 16},       {16, 25}};
    for (int e = 1; e <= 70; ++e) {
        SCOPED_TRACE(e);
        CAspectRatio a;
        a.Set(CAspectRatio::ERatios(e));
        EXPECT_EQ(int(a.eRatio), e);
        EXPECT_TRUE(a.InputAvailable());
        // The table starts at preset 1 because preset 0, the free entry, has no values; hence the
        // e - 1. Preset 37, for instance, reads ab[36], 29.7 and 21, and gives a ratio of about
        // 1.414.
        EXPECT_FLOAT_EQ(a.GetValue(0), ab[e - 1][0]);
        EXPECT_FLOAT_EQ(a.GetValue(1), ab[e - 1][1]);
        EXPECT_FLOAT_EQ(a.Ratio(), ab[e - 1][0] / ab[e - 1][1]);
    }
    // The free entry and values outside the table leave the choice reset.
    for (int e : {0, 71, 500, -3}) {
        SCOPED_TRACE(e);
        CAspectRatio a;
        a.Set(CAspectRatio::ERatios(e));
        EXPECT_FALSE(a.InputAvailable());
        EXPECT_EQ(a.Ratio(), -1.0f);
        EXPECT_EQ(a.GetValue(0), -1.0f);
    }
    // Labels: key, plain suffix, translated "(hoch)".
    const struct {
        int e;
        const char* label;
    } labels[] = {{0, "ItemDesc_Aspect_Free"},
                  {2, "ItemDesc_Aspect_Foto (10 x 7)"},
                  {19, "ItemDesc_Aspect_Mittelformat_Kleinst (hoch)"},
                  {31, "ItemDesc_Aspect_Portraet 2:1"},
                  {56, "ItemDesc_Aspect_Monitor 2:3 (hoch)"},
                  {70, "ItemDesc_Aspect_Monitor 16:25 (hoch)"}};
    for (const auto& l : labels) EXPECT_EQ(CAspectRatio::Label(l.e), QString(l.label));
}

TEST(CropSettings, ValuesAreClampedAndRatioNeedsBoth)
{
    // Each case sets one value of a fresh user ratio, which starts as 1 : 1. Values are held
    // between 1 and 999.99, so 0.5 becomes 1 and 5000 becomes 999.99. Index 2 addresses neither
    // value: setting it changes nothing and reading it gives -1.
    const struct {
        unsigned i;
        float v;
        float a, b;
    } cases[] = {{0, 0.5f, 1.0f, 1.0f}, {1, 5000.0f, 1.0f, 999.99f}, {0, 12.5f, 12.5f, 1.0f}, {2, 7.0f, 1.0f, 1.0f}};
    for (const auto& c : cases) {
        CAspectRatio a;
        a.Set(CAspectRatio::eUser);
        a.SetValue(c.i, c.v);
        EXPECT_FLOAT_EQ(a.GetValue(0), c.a);
        EXPECT_FLOAT_EQ(a.GetValue(1), c.b);
        EXPECT_EQ(a.GetValue(2), -1.0f);
    }
    CAspectRatio a;
    a.Set(CAspectRatio::ERatios(37));
    // The field is written directly because SetValue would lift 0 to 1. Ratio has to answer -1 for
    // a zero or negative B, so 29.7 / 0 is never returned as infinity.
    a.fValue[1] = 0.0f;
    EXPECT_EQ(a.Ratio(), -1.0f);
    a.fValue[1] = -1.0f;
    EXPECT_EQ(a.Ratio(), -1.0f);
    a.Set(CAspectRatio::eFree);
    EXPECT_EQ(a.Ratio(), -1.0f);
}

// ---- selection and handles ---------------------------------------------------------------------------------

TEST(CropSelection, WithoutAFrameNothingReacts)
{
    SCropData d;
    // The selection is given the address of the settings, so d is declared first and outlives it.
    // The other tests keep the same order, and fill in the aspect ratio before they build the
    // selection.
    CCropSelection s(&d);
    Drag(s, QPoint(10, 10), QPoint(200, 200));
    s.OnLeaveEvent();
    EXPECT_TRUE(s.Frame().IsEmpty());
    EXPECT_EQ(Edges(s.Selection()), QRect(QPoint(0, 0), QPoint(0, 0)));
    EXPECT_FALSE(s.HasSelection());
    EXPECT_FALSE(s.IsHandleActive());
    QImage image(100, 100, QImage::Format_ARGB32);
    image.fill(Qt::black);
    {
        // The inner block ends the painter before the pixels are read; the same pattern recurs in
        // the drawing tests below.
        QPainter p(&image);
        s.OnPaint(p);
    }
    // ASSERT stops at the first wrong pixel; with EXPECT a painted image could report up to 10000
    // failures.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) ASSERT_EQ(image.pixel(x, y), QColor(Qt::black).rgba());
}

TEST(CropSelection, FrameDefaultSelectionAndRatioLimits)
{
    // The default selection is the largest centred rectangle of the wanted ratio. Ratio 1 is
    // limited by the height: 400 wide, leaving (600 - 400) / 2 = 100 on each side. Ratio 3 is
    // limited by the width: 600 / 3 = 200 high, from 100 to 300. Ratio 1.5 fills the frame, as the
    // free ratio does.
    const struct {
        float aspect;
        QRect expected;  // default selection in a 600 x 400 frame
        bool selection;
    } cases[] = {{-1.0f, QRect(QPoint(0, 0), QPoint(600, 400)), false},
                 {1.0f, QRect(QPoint(100, 0), QPoint(500, 400)), true},
                 {3.0f, QRect(QPoint(0, 100), QPoint(600, 300)), true},
                 {1.5f, QRect(QPoint(0, 0), QPoint(600, 400)), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.aspect);
        SCropData d;
        d.fAspectRatio = c.aspect;
        CCropSelection s(&d);
        Frame(s, 600, 400);
        EXPECT_EQ(Edges(s.Frame()), QRect(QPoint(0, 0), QPoint(600, 400)));
        EXPECT_EQ(Edges(s.Selection()), c.expected);
        // The two questions differ: the default selection is the one the aspect ratio yields,
        // whereas HasSelection asks whether something of the frame is cut away. At ratio 1.5 the
        // first is true and the second false.
        EXPECT_TRUE(s.HasDefaultSelection());
        EXPECT_EQ(s.HasSelection(), c.selection);
        // The limits pair the least selection side, 40, with the full frame in inclusive pixels:
        // 40 / 401 for the narrowest shape and 601 / 40 = 15.025 for the widest.
        EXPECT_FLOAT_EQ(s.LowestRatio(), 40.0f / 401.0f);
        EXPECT_FLOAT_EQ(s.HighestRatio(), 601.0f / 40.0f);
        // A second frame does not replace the first.
        s.SetFrame(Rect(0, 0, 50, 50));
        EXPECT_EQ(Edges(s.Frame()), QRect(QPoint(0, 0), QPoint(600, 400)));
    }
}

TEST(CropSelection, NarrowSelectionsDisableTheirHandles)
{
    // Handles in creation order: corners lt, tr, rb, lb; top, bottom, left, right; move.
    const struct {
        QRect sel;
        float aspect;
        bool enabled[9];
    } cases[] = {
        {QRect(QPoint(100, 100), QPoint(300, 250)), -1.0f, {1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {QRect(QPoint(100, 100), QPoint(130, 250)), -1.0f, {0, 0, 0, 0, 1, 1, 0, 0, 1}},
        {QRect(QPoint(100, 100), QPoint(300, 130)), -1.0f, {0, 0, 0, 0, 0, 0, 1, 1, 1}},
        {QRect(QPoint(100, 100), QPoint(139, 139)), -1.0f, {0, 0, 0, 0, 0, 0, 0, 0, 1}},
        {QRect(QPoint(100, 100), QPoint(140, 140)), -1.0f, {1, 1, 1, 1, 1, 1, 1, 1, 1}},
        // A fixed aspect ratio leaves only the sides and the move handle.
        {QRect(QPoint(100, 100), QPoint(300, 200)), 2.0f, {0, 0, 0, 0, 1, 1, 1, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sel.width() << "x" << c.sel.height());
        SCropData d;
        d.fAspectRatio = c.aspect;
        CCropSelection s(&d);
        Frame(s, 400, 300);
        s.SetSelection(c.sel.left(), c.sel.top(), c.sel.right(), c.sel.bottom());
        for (unsigned i = 0; i < 9; ++i) EXPECT_EQ(s.Handle(i).IsEnabled(), c.enabled[i]) << i;
        // The move handle sits at the integer midpoint of the edges, rounded down for these
        // positive values: 100 and 139 give 239 / 2 = 119.
        EXPECT_EQ(s.Handle(8).GetPos(), QPoint((c.sel.left() + c.sel.right()) / 2, (c.sel.top() + c.sel.bottom()) / 2));
    }
}

TEST(CropSelection, KeepingTheAspectNeedsAFrameOf80)
{
    // Both sides have to reach 80, so one short side is enough to refuse however long the other
    // is. Without a frame the answer is no as well.
    const struct {
        int w, h;
        bool possible;
    } cases[] = {{79, 200, false}, {200, 79, false}, {80, 80, true}, {600, 400, true}};
    for (const auto& c : cases) {
        SCropData d;
        CCropSelection s(&d);
        EXPECT_FALSE(s.IsKeepAspectPossible());
        Frame(s, c.w, c.h);
        EXPECT_EQ(s.IsKeepAspectPossible(), c.possible) << c.w << "x" << c.h;
    }
}

TEST(CropSelection, AspectTwoLeftEdgeDragFollowsTheFormula)
{
    // Frame 0..800 x 0..400, selection centred at y = 200; the left handle
    // (index 6) starts at (0, 200).
    for (int x : {200, 600, 760, 790, -50}) {
        SCOPED_TRACE(x);
        SCropData d;
        d.fAspectRatio = 2.0f;
        CCropSelection s(&d);
        Frame(s, 800, 400);
        ASSERT_EQ(Edges(s.Selection()), QRect(QPoint(0, 0), QPoint(800, 400)));
        s.Update();
        ASSERT_EQ(s.Handle(6).GetPos(), QPoint(0, 200));
        Hover(s, QPoint(0, 200));
        s.OnMousePressEvent(QPoint(0, 200), Qt::LeftButton);
        ASSERT_EQ(s.GetActiveHandle(), 6u);
        s.OnMouseMoveEvent(QPoint(x, 200), Qt::LeftButton);
        // The right edge stays at 800, so the left one may go no further than 760, which keeps 40
        // pixels between them.
        const int left = Helper::MathClamp(x, 0, 760);
        // The inclusive width divided by the aspect 2 is the height, and half of that is the reach
        // above and below y = 200, hence the 4. For x = 200 this is 601 / 4 = 150.25, rounded to
        // 150. The lower bound 20 keeps the height at 40 and the upper bound 200 keeps it in the
        // frame.
        const int half = Helper::MathClamp(Helper::MathRound(float(800 - left + 1) / 4.0f), 20, 200);
        // The left edge is worked out again from the rounded height, so it need not land on the
        // pointer. For x = 200 the height is 301 pixels, the width 602 and the edge lands on 198.
        // For x = 790 the least half height 20 gives 41 * 2 = 82, so the edge is pushed back to
        // 718. For x = -50 the result -2 is clamped to 0.
        const int expectedLeft = Helper::MathClamp(800 - Helper::MathRound(float(2 * half + 1) * 2.0f), 0, 760);
        EXPECT_EQ(Edges(s.Selection()), QRect(QPoint(expectedLeft, 200 - half), QPoint(800, 200 + half)));
        s.OnMouseReleaseEvent(QPoint(x, 200), Qt::LeftButton);
        EXPECT_FALSE(s.IsHandleActive());
    }
}

TEST(CropSelection, APressGrabsAHandleWithinNinePixels)
{
    // The reach is a circle around the handle, with 9 still included. Diagonally (-6, -6) is about
    // 8.5 pixels away and grabs, whereas (-6, -7) is about 9.2 away and misses, although both
    // coordinates are below 9.
    const struct {
        QPoint offset;
        bool grabbed;
    } cases[] = {{{-9, 0}, true}, {{-10, 0}, false}, {{0, -9}, true}, {{0, -10}, false},
                 {{-6, -6}, true}, {{-6, -7}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset.x() << "," << c.offset.y());
        SCropData d;
        CCropSelection s(&d);
        Frame(s, 400, 300);
        s.SetSelection(100, 100, 300, 250);
        const QPoint p = QPoint(100, 100) + c.offset;
        Hover(s, p);
        s.OnMousePressEvent(p, Qt::LeftButton);
        // Handle 0 is the top-left corner, the one nearest to the pointer here. On a miss no
        // handle may be active at all, which the next check covers.
        EXPECT_EQ(s.GetActiveHandle() == 0, c.grabbed);
        EXPECT_EQ(s.IsHandleActive(), c.grabbed);
        // The corner follows the pointer (less the press offset).
        s.OnMouseMoveEvent(p + QPoint(-50, -50), Qt::LeftButton);
        // Pressed at (91, 100) and moved by 50, the corner goes from 100 to 50 and not to 41,
        // because the offset of the press is kept for the whole drag. After a missed press the
        // same move leaves it at 100.
        EXPECT_EQ(s.Selection().Left(), c.grabbed ? 50 : 100);
        EXPECT_EQ(s.Selection().Top(), c.grabbed ? 50 : 100);
    }
}

TEST(CropSelection, DragsKeepTheLeastSizeAndTheMoveHandleSlidesAlongTheFrame)
{
    SCropData d;
    CCropSelection s(&d);
    Frame(s, 400, 300);
    s.SetSelection(100, 100, 200, 200);
    // The middle handle dragged far right: the size stays, pinned to the edge.
    Drag(s, QPoint(150, 150), QPoint(1000, 150));
    // The drag would move the edges 100..200 by 850. The frame ends at 400, so the selection stops
    // at 300..400 with its width of 100 intact.
    EXPECT_EQ(Edges(s.Selection()), QRect(QPoint(300, 100), QPoint(400, 200)));
    // The middle handle has moved along with the selection, from x = 150 to 350, so this drag has
    // to start there. It runs out of the frame on both axes at once and ends in the corner.
    Drag(s, QPoint(350, 150), QPoint(-500, -500));
    EXPECT_EQ(Edges(s.Selection()), QRect(QPoint(0, 0), QPoint(100, 100)));
    // The right edge cannot come closer than 40 pixels to the left one.
    Drag(s, QPoint(100, 50), QPoint(10, 50));
    // The left edge is at 0 after the previous drag, so the pointer at 10 would leave a width of
    // 10; the right edge stops at 0 + 40.
    EXPECT_EQ(s.Selection().Right(), 40);
    // A double-click style reset empties the frame; the next frame brings the default.
    s.Reset();
    EXPECT_TRUE(s.Frame().IsEmpty());
    // -1 means that no orientation has been chosen yet. Reset has to bring it back, since the
    // spiral otherwise holds on to its last orientation.
    EXPECT_EQ(s.SpiralOrientation(), -1);
}

// ---- help lines, spiral and caption -------------------------------------------------------------------------

// Pixels of a colour in a column (or row) of the image between two bounds.
int CountColumn(const QImage& image, int x, int y0, int y1, QRgb colour)
{
    int n = 0;
    // Both bounds are included. The mask drops the alpha byte, so only red, green and blue are
    // compared, and each match adds 1 through the conversion of bool to int. The coordinates are
    // not checked here, so the caller has to stay within the image.
    for (int y = y0; y <= y1; ++y) n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return n;
}
int CountRow(const QImage& image, int y, int x0, int x1, QRgb colour)
{
    int n = 0;
    for (int x = x0; x <= x1; ++x) n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return n;
}

TEST(CropHelpLines, ThirdsAndGoldenSectionLieWhereTheyShould)
{
    // Lines lie at the portion from either end, rounded to whole pixels. Across 50..350 the thirds
    // give 150 and 250, and down 50..250 they give 116.7 and 183.3, so 117 and 183. The golden
    // section takes 0.382 and 0.618 of the way: 164.6 and 235.4 across, 126.4 and 173.6 down.
    const struct {
        float portion;
        int xs[2], ys[2];
    } cases[] = {{kHelperThirdsPortion, {150, 250}, {117, 183}}, {kHelperGoldenPortion, {165, 235}, {126, 174}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.portion);
        SCropData d;
        // Type 1 draws straight lines at the given portion, type 2 the spiral, and 0 nothing.
        d.iHelperType = 1;
        d.fHelperPortion = c.portion;
        CCropSelection s(&d);
        Frame(s, 400, 300);
        s.SetSelection(50, 50, 350, 250);  // 300 x 200
        QImage image(420, 320, QImage::Format_ARGB32);
        image.fill(Qt::black);
        {
            QPainter p(&image);
            s.DrawHelper(p);
        }
        const QRgb grey = QColor(Qt::lightGray).rgb();
        for (int x : c.xs) {
            // A column has 201 pixels between these bounds, yet more than 60 are enough, so a line
            // with gaps passes as well as a solid one.
            EXPECT_GT(CountColumn(image, x, 50, 250, grey), 60) << x;
            // Each vertical line has a darker companion one pixel to its right, which keeps it
            // visible on a light picture; it is counted by its own colour.
            EXPECT_GT(CountColumn(image, x + 1, 52, 250, 0x2E2E2E), 40) << x;
        }
        for (int y : c.ys) EXPECT_GT(CountRow(image, y, 50, 350, grey), 90) << y;
        // Nothing between the lines.
        EXPECT_EQ(CountColumn(image, 200, 60, 110, grey), 0);
        EXPECT_EQ(CountColumn(image, 100, 60, 110, grey), 0);
    }
}

TEST(CropHelpLines, SpiralOrientationHasHysteresisAndDepthIsLimited)
{
    SCropData d;
    d.iHelperType = 2;
    d.fHelperPortion = kHelperGoldenPortion;
    CCropSelection s(&d);
    Frame(s, 2000, 2000);
    QImage image(2100, 2100, QImage::Format_ARGB32);
    // All steps use the same selection object, because the answer depends on the one before: 1000
    // x 1000 gives 0 in the first step and 1 in the fifth. The change to 1 comes between the
    // ratios 0.951 and 0.94 and the change back between 1.05 and 1.06. In between the spiral keeps
    // its orientation, so it does not jump while a nearly square selection is dragged.
    const struct {
        int w, h;
        int orientation;
    } steps[] = {{1000, 1000, 0}, {970, 1000, 0}, {951, 1000, 0}, {940, 1000, 1}, {1000, 1000, 1},
                 {1050, 1000, 1}, {1060, 1000, 0}, {990, 1000, 0}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.w);
        s.SetSelection(0, 0, step.w, step.h);
        // A new painter per step, destroyed at the end of the pass: an image accepts only one
        // active painter at a time. The image is not filled yet, since the steps read only the
        // orientation and no pixels.
        QPainter p(&image);
        s.DrawHelper(p);
        EXPECT_EQ(s.SpiralOrientation(), step.orientation);
    }
    // A 1000 x 618 selection ends once a segment is below 5 pixels; never more than 32.
    s.SetSelection(0, 0, 1000, 618);
    {
        QPainter p(&image);
        s.DrawHelper(p);
    }
    // Each golden split shortens the side by 0.618, so 1000 falls below 5 after about twelve
    // steps. The bounds leave room on both sides of that instead of fixing the exact count.
    EXPECT_GT(s.SpiralArcs(), 8);
    EXPECT_LE(s.SpiralArcs(), 32);
    // A selection 4 pixels wide (columns 0 to 3) draws nothing.
    s.SetSelection(0, 0, 3, 618);
    image.fill(Qt::black);
    {
        QPainter p(&image);
        s.DrawHelpSpiral(p, d);
    }
    // The count was above 8 after the previous drawing, so 0 also shows that it starts afresh with
    // each drawing.
    EXPECT_EQ(s.SpiralArcs(), 0);
    EXPECT_EQ(CountColumn(image, 2, 0, 620, QColor(Qt::lightGray).rgb()), 0);
}

TEST(CropHelpLines, SpiralSplitsAndFlips)
{
    const QRect r(QPoint(0, 0), QPoint(100, 50));
    // The portion is measured between the edges, 0.25 * 100 = 25, not on the inclusive width of
    // 101. The two parts share column 25, one as its right edge and the other as its left.
    EXPECT_EQ(CCropSelection::GetVerticalPortion(r, 0.25f, true), QRect(QPoint(0, 0), QPoint(25, 50)));
    EXPECT_EQ(CCropSelection::GetVerticalPortion(r, 0.25f, false), QRect(QPoint(25, 0), QPoint(100, 50)));
    EXPECT_EQ(CCropSelection::GetHorizontalPortion(r, 0.5f, true), QRect(QPoint(0, 0), QPoint(100, 25)));
    // A portion above 1 is limited to 1, so the remaining part shrinks to the bottom edge, y = 50,
    // and does not leave the rectangle.
    EXPECT_EQ(CCropSelection::GetHorizontalPortion(r, 2.0f, false), QRect(QPoint(0, 50), QPoint(100, 50)));
    // Without flips the first arc (landscape, kind 0) bends around the left
    // part's bottom-right corner; flipping X mirrors the drawing left-right.
    SCropData d;
    d.iHelperType = 2;
    d.fHelperPortion = kHelperGoldenPortion;
    d.bSpiralFrames = false;
    // The settings are captured by reference and only the flip changes between calls. Each call
    // builds its own selection, so the orientation chosen for one drawing has no influence on the
    // next.
    auto draw = [&d](bool flipX) {
        d.bHelperFlipX = flipX;
        CCropSelection s(&d);
        Frame(s, 600, 400);
        // 371 is 600 * 0.618 rounded, so the selection has the golden ratio itself.
        s.SetSelection(0, 0, 600, 371);
        QImage image(601, 401, QImage::Format_ARGB32);
        image.fill(Qt::black);
        QPainter p(&image);
        s.DrawHelper(p);
        // The painter has to be finished before the image is returned; otherwise it would still be
        // active on an image that is being handed over or destroyed.
        p.end();
        return image;
    };
    const QImage plain = draw(false), flipped = draw(true);
    int mirrored = 0, lit = 0;
    const QRgb grey = QColor(Qt::lightGray).rgb() & 0xFFFFFF;
    for (int y = 0; y < 372; ++y)
        for (int x = 0; x <= 600; ++x)
            if ((plain.pixel(x, y) & 0xFFFFFF) == grey) {
                ++lit;
                // Column x mirrors to 600 - x. Two pixels of play on either side allow for
                // rounding in the arcs, and the break makes a lit pixel count once however many
                // neighbours match.
                for (int dx = -2; dx <= 2; ++dx) {
                    const int mx = 600 - x + dx;
                    if (mx >= 0 && mx <= 600 && (flipped.pixel(mx, y) & 0xFFFFFF) == grey) {
                        ++mirrored;
                        break;
                    }
                }
            }
    // Makes sure that enough was drawn for the share below to mean something; with only a handful
    // of pixels the 80 percent could be met by chance.
    ASSERT_GT(lit, 200);
    EXPECT_GT(mirrored, lit * 8 / 10);
    // The first arc of the plain spiral (kind 0, the quarter of an ellipse
    // centred on the left part's bottom-right corner) meets the top edge at
    // that part's right side, 0.618 of the width.
    EXPECT_GT(CountRow(plain, 0, 355, 375, grey) + CountRow(plain, 1, 355, 375, grey), 0);
    EXPECT_EQ(CountRow(plain, 0, 0, 300, grey) + CountRow(plain, 1, 0, 300, grey), 0);
}

TEST(CropCaption, SizeMarginAndPlaceFollowTheArea)
{
    // The area is 600 x 400 and the three sizes divide 400 by 40, 30 and 20. The flags are Qt
    // alignment bits: 0x04 centres horizontally, combined with 0x40 for the bottom or 0x20 for the
    // top.
    const struct {
        int size;
        bool bottom;
        float points;
        int flags;
    } cases[] = {{0, true, 10.0f, 0x44}, {1, true, 400.0f / 30.0f, 0x44}, {2, false, 20.0f, 0x24}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        SCropData d;
        d.iTextSize = c.size;
        d.bTextAtBottom = c.bottom;
        // The device of 2000 x 2000 is larger than the area, so it does not limit anything in
        // these cases.
        const CCropLabel::SCaptionLayout l = CCropLabel::CaptionLayout(Rect(10, 30, 610, 430), d, 2000, 2000);
        ASSERT_TRUE(l.valid);
        EXPECT_FLOAT_EQ(l.pointSize, c.points);
        EXPECT_EQ(l.margin, 20);
        // The margin of 400 / 20 = 20 is taken off above and below only: the top moves from 30 to
        // 50 and the height drops to 400 - 40 = 360, while the full width of 600 remains.
        EXPECT_EQ(l.textRect, QRect(10, 50, 600, 360));
        EXPECT_EQ(l.flags, c.flags);
    }
    SCropData d;
    // The device limits the text rectangle.
    EXPECT_EQ(CCropLabel::CaptionLayout(Rect(0, 0, 600, 400), d, 300, 100).textRect, QRect(0, 20, 300, 100));
    d.iTextSize = 3;
    EXPECT_FALSE(CCropLabel::CaptionLayout(Rect(0, 0, 600, 400), d, 600, 400).valid);
    // The size has to be valid again first, so that the next failure can only come from the area
    // of zero width. Callers have to check valid before they use the other fields.
    d.iTextSize = 1;
    EXPECT_FALSE(CCropLabel::CaptionLayout(Rect(0, 0, 0, 400), d, 600, 400).valid);
    // A tiny area still gets a point size and a margin of at least 1.
    const CCropLabel::SCaptionLayout tiny = CCropLabel::CaptionLayout(Rect(0, 0, 5, 5), d, 600, 400);
    // 5 / 30 is far below one point but still positive, as QFont::setPointSizeF requires. The
    // margin of 5 / 20 would become 0 as an integer and is raised to 1.
    EXPECT_FLOAT_EQ(tiny.pointSize, 5.0f / 30.0f);
    EXPECT_EQ(tiny.margin, 1);
}

TEST(CropCaption, BackgroundBoxOnlyInThePreviewAndOnlyWithText)
{
    SCropData d;
    d.bTextBackground = true;
    d.iTextSize = 2;
    const Helper::SRangedRect<int> area = Rect(0, 0, 600, 400);
    // Everything is captured by reference, so the text set further down shows in later calls
    // although the lambda was made before it. The window variant takes no area and uses the whole
    // device.
    auto draw = [&](bool preview, bool window) {
        QImage image(600, 400, QImage::Format_ARGB32);
        image.fill(Qt::black);
        QPainter p(&image);
        if (window)
            CCropWindow::DrawText(p, d);
        else
            CCropLabel::DrawText(p, area, d, preview);
        p.end();
        return image;
    };
    // An empty caption draws nothing at all.
    const QImage empty = draw(true, false);
    for (int y = 0; y < 400; y += 3)
        for (int x = 0; x < 600; x += 3) ASSERT_EQ(empty.pixel(x, y), QColor(Qt::black).rgba());
    d.strText = "Hallo";
    const CCropLabel::SCaptionLayout l = CCropLabel::CaptionLayout(area, d, 600, 400);
    QFont font(d.strFont);
    font.setPointSizeF(double(l.pointSize));
    // The metrics are taken for an image of the same size and format as the drawn one, so the
    // point size turns into pixels at the same resolution. Metrics for the screen could place the
    // probe point elsewhere.
    QImage probe(600, 400, QImage::Format_ARGB32);
    const QRect text = QFontMetrics(font, &probe).boundingRect(l.textRect, l.flags, d.strText);
    // Left of the text, inside the widened box.
    const QPoint inBox(text.left() - 2, text.center().y());
    const QImage preview = draw(true, false), saved = draw(false, true), plain = draw(false, false);
    EXPECT_NE(preview.pixel(inBox), QColor(Qt::black).rgba());
    // On black, the translucent box shows as a dark grey of about 32. The two later checks find
    // pure black at the same point although bTextBackground is set, so the box depends on the
    // preview flag as well.
    EXPECT_NEAR(qRed(preview.pixel(inBox)), 32, 2);
    EXPECT_EQ(saved.pixel(inBox), QColor(Qt::black).rgba());
    EXPECT_EQ(plain.pixel(inBox), QColor(Qt::black).rgba());
    // The caption is white at the bottom of the area (and not near the top).
    auto lit = [](const QImage& image, int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < image.width(); ++x) n += qRed(image.pixel(x, y)) > 200;
        return n;
    };
    // The bottom margin is 20, so the caption has to end above row 380; the counted rows are the
    // last ones it may use.
    EXPECT_GT(lit(saved, 300, 380), 30);
    EXPECT_EQ(lit(saved, 0, 200), 0);
}

TEST(CropCaption, LongCaptionsArePlainTextClippedToTheArea)
{
    SCropData d;
    d.iTextSize = 2;
    d.strText = QString(1000, QChar('W'));
    QImage image(800, 600, QImage::Format_ARGB32);
    image.fill(Qt::black);
    {
        // The preview flag is set and the size is the largest, so text and box alike would spill
        // over if only one of them were clipped.
        QPainter p(&image);
        CCropLabel::DrawText(p, Rect(100, 100, 300, 250), d, true);
    }
    int inside = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            // For the caption area the right and bottom edges are exclusive: 100 to 300 covers
            // columns 100 to 299. Every pixel outside has to stay untouched.
            const bool in = x >= 100 && x < 300 && y >= 100 && y < 250;
            if (!in) ASSERT_EQ(image.pixel(x, y), QColor(Qt::black).rgba()) << x << "," << y;
            inside += in && qRed(image.pixel(x, y)) > 128;
        }
    EXPECT_GT(inside, 50);
    // Markup stays text: the tags are drawn as characters.
    d.strText = "<b>Welt</b>";
    QImage markup(800, 200, QImage::Format_ARGB32);
    markup.fill(Qt::black);
    {
        QPainter p(&markup);
        CCropWindow::DrawText(p, d);
    }
    // The starting values are crossed, so if no bright pixel is found maxX stays below minX and
    // the assertion after the scan fails, instead of a meaningless width being compared.
    int minX = 800, maxX = -1;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 800; ++x)
            if (qRed(markup.pixel(x, y)) > 128) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
            }
    // Measured in the font the caption is drawn in, whichever family the
    // system gives for it.
    const QFont font =
        CCropLabel::CaptionFont(d, CCropLabel::CaptionLayout(Rect(0, 0, 800, 200), d, 800, 200).pointSize);
    const QFontMetrics m(font, &markup);
    ASSERT_GE(maxX, minX);
    // If the tags were read as markup, the drawing would be about as wide as "Welt" alone. The
    // second check allows one "W" of difference, since the inked pixels do not fill the advance
    // width exactly.
    EXPECT_GT(maxX - minX, m.horizontalAdvance("Welt") * 3 / 2);
    EXPECT_NEAR(maxX - minX, m.horizontalAdvance(d.strText), m.horizontalAdvance("W"));
}

// ---- the window ---------------------------------------------------------------------------------------------

class CropWindowTest : public ::testing::Test {
protected:
    // The modal answer is global and the one set by Run refers to a parameter of that call.
    // Clearing it keeps a later test from calling into something that no longer exists.
    void TearDown() override { GUI::SetModalAnswer({}); }
    // The source reads the members of the fixture each time it is asked, so the picture stays here
    // and not in the window. Feeding a second window replaces the picture for the first one too,
    // and m_picture must not be changed while a window is using its data.
    void Feed(CCropWindow& w, int width, int height)
    {
        m_picture = ResultPicture::Ramp(width, height);
        m_w = width;
        m_h = height;
        w.SetResultSource([this](int* pw, int* ph) {
            *pw = m_w;
            *ph = m_h;
            return m_picture.empty() ? nullptr : m_picture.data();
        });
    }
    // Runs the window; the answer sees it shown and rendered.
    SCropResult Run(CCropWindow& w, std::function<void(CCropWindow&)> answer)
    {
        // The answer runs while Show is still on the stack, which is what makes the capture by
        // reference valid. The answers below finish by accepting, cancelling or closing the
        // window.
        GUI::SetModalAnswer([&answer](QDialog* d) {
            auto* crop = qobject_cast<CCropWindow*>(d);
            // Inside the lambda an ASSERT leaves only the lambda; Show still returns normally to
            // the test.
            ASSERT_NE(crop, nullptr);
            answer(*crop);
        });
        return w.Show();
    }
    static void Send(QWidget* target, QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        // button is the one that caused the event and buttons are those held after it: a drag move
        // has NoButton and LeftButton, a release LeftButton and NoButton. sendEvent delivers at
        // once, so the effect can be checked on the next line.
        QMouseEvent e(type, QPointF(p), target->mapToGlobal(QPointF(p)), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(target, &e);
    }
    std::vector<uint16_t> m_picture;
    int m_w = 0, m_h = 0;
};

TEST_F(CropWindowTest, ModesHaveTheirNamesControlsAndPresetRows)
{
    const struct {
        CCropWindow::EMode mode;
        const char* name;
        const char* title;
        const char* accept;
        bool caption;
    } cases[] = {{CCropWindow::eResult, "crop_window", "Crop Window Title", "Speichern", true},
                 {CCropWindow::eExposureSeries, "crop_window_es", "Crop Window Exposure Series Title", "Übernehmen",
                  false}};
    for (const auto& c : cases) {
        CCropWindow w(nullptr, c.mode);
        EXPECT_EQ(w.objectName(), QString(c.name));
        EXPECT_EQ(w.windowTitle(), QString(c.title));
        EXPECT_EQ(w.m_pAcceptButton->text(), QString::fromUtf8(c.accept));
        EXPECT_EQ(w.m_pCancelButton->text(), QString("Abbrechen"));
        // isHidden reports whether the row was hidden explicitly. isVisible would be false in both
        // modes, because the window is not shown here.
        EXPECT_EQ(!w.m_pCaptionRow->isHidden(), c.caption);
        EXPECT_EQ(w.Mode(), c.mode);
        const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
        // The label takes 60 percent of the screen plus 12 pixels, with the fraction cut off. A
        // screen of 1920 x 1080 gives 1164 x 660, and the caption field is then (1164 - 430) * 0.8
        // = 587 wide. On small screens it keeps at least 50.
        EXPECT_EQ(w.m_pLabel->size(), QSize(int(float(screen.width()) * 0.6f) + 12, int(float(screen.height()) * 0.6f) + 12));
        EXPECT_EQ(w.m_pTextEdit->width(), std::max(int(float(w.m_pLabel->width() - 430) * 0.8f), 50));
        EXPECT_EQ(w.m_pTextEdit->maxLength(), 1000);
        // 71 presets and 8 separators; rows map to presets by their data.
        ASSERT_EQ(w.m_pAspectBox->count(), 79);
        int preset = 0, separators = 0;
        for (int row = 0; row < 79; ++row) {
            const QVariant data = w.m_pAspectBox->itemData(row);
            if (!data.isValid()) {
                ++separators;
                continue;
            }
            EXPECT_EQ(int(data.value<CAspectRatio::ERatios>()), preset);
            EXPECT_EQ(w.m_pAspectBox->itemText(row), CAspectRatio::Label(preset));
            ++preset;
        }
        EXPECT_EQ(preset, 71);
        EXPECT_EQ(separators, 8);
        // One separator lies before preset 2, so it is in row 3, and all eight lie before preset
        // 70, so it is in row 78. Code that treats a row number as a preset number would choose
        // the wrong ratio.
        EXPECT_EQ(RowOf(w, 2), 3);
        EXPECT_EQ(RowOf(w, 70), 78);
        // The buttons start out matching a new settings record: no help lines, text size 1,
        // caption at the bottom. The flip buttons are off because they apply only to the spiral.
        EXPECT_TRUE(w.m_pHelperGroup->button(0)->isChecked());
        EXPECT_TRUE(w.m_pSizeGroup->button(1)->isChecked());
        EXPECT_TRUE(w.m_pPositionGroup->button(0)->isChecked());
        EXPECT_FALSE(w.m_pFlipX->isEnabled());
        EXPECT_TRUE(w.m_pAspectBox->toolTip().startsWith("<H3><p>tooltip Crop Window Aspect Ratio</p></H3>"));
    }
}

TEST_F(CropWindowTest, EveryButtonShowsItsThemeIcon)
{
    // The icon theme holds for the whole process, so the old name is kept and put back at the end.
    // The new one has to be set before the window is built, as its buttons get their icons there.
    const QString theme = QIcon::themeName();
    QIcon::setThemeName("silk");
    CCropWindow w(nullptr, CCropWindow::eResult);
    QList<QAbstractButton*> buttons = {w.m_pAspectResetButton, w.m_pFlipX, w.m_pFlipY, w.m_pBackgroundButton};
    for (QButtonGroup* g : {w.m_pHelperGroup, w.m_pSizeGroup, w.m_pPositionGroup}) buttons += g->buttons();
    // Four single buttons, four for the help lines, three for the size and two for the position.
    EXPECT_EQ(buttons.size(), 13);
    for (QAbstractButton* b : buttons) {
        EXPECT_FALSE(b->icon().isNull()) << b->toolTip().toStdString();
        // An icon object can exist and still have nothing to draw at this size, so the pixmap is
        // checked as well.
        EXPECT_FALSE(b->icon().pixmap(16, 16).isNull()) << b->toolTip().toStdString();
    }
    QIcon::setThemeName(theme);
}

TEST_F(CropWindowTest, AspectRowsValuesAndHelperButtonsSetTheSettings)
{
    CCropWindow w(nullptr, CCropWindow::eResult);
    Feed(w, 600, 400);
    // A preset shows its A and B; the free entry shows "----" and disables them.
    w.m_pAspectBox->setCurrentIndex(RowOf(w, 37));
    EXPECT_FLOAT_EQ(w.GetCropData()->fAspectRatio, 29.7f / 21.0f);
    EXPECT_TRUE(w.m_pValue[0]->isEnabled());
    // 29.7 is stored as a float and differs slightly from the double of the same name, hence the
    // tolerance; 21 is exact in both.
    EXPECT_NEAR(w.m_pValue[0]->value(), 29.7, 1e-5);
    EXPECT_DOUBLE_EQ(w.m_pValue[1]->value(), 21.0);
    w.m_pAspectBox->setCurrentIndex(0);
    EXPECT_EQ(w.GetCropData()->fAspectRatio, -1.0f);
    EXPECT_FALSE(w.m_pValue[0]->isEnabled());
    EXPECT_EQ(w.m_pValue[0]->text(), QString("----"));
    EXPECT_EQ(w.m_pValue[1]->text(), QString("----"));
    // A separator row is the free entry.
    w.m_pAspectBox->setCurrentIndex(RowOf(w, 2));
    w.OnAspectSelected(2);
    EXPECT_EQ(w.GetCropData()->fAspectRatio, -1.0f);

    // The golden section appears twice, with type 1 for lines and type 2 for the spiral, and only
    // the spiral enables the flips. The button without help lines comes last, so the flips are
    // also seen to switch off again.
    const struct {
        int id;
        int type;
        float portion;
        bool flips;
    } helpers[] = {{1, 1, kHelperGoldenPortion, false}, {2, 1, kHelperThirdsPortion, false},
                   {3, 2, kHelperGoldenPortion, true}, {0, 0, -1.0f, false}};
    for (const auto& h : helpers) {
        w.m_pHelperGroup->button(h.id)->click();
        EXPECT_EQ(w.GetCropData()->iHelperType, h.type);
        EXPECT_FLOAT_EQ(w.GetCropData()->fHelperPortion, h.portion);
        EXPECT_EQ(w.m_pFlipX->isEnabled(), h.flips);
        EXPECT_EQ(w.m_pFlipY->isEnabled(), h.flips);
    }
    // The flip button is disabled at this point, but setChecked works all the same and the setting
    // follows it. That gives the reset further down a flip to clear.
    w.m_pFlipY->setChecked(true);
    EXPECT_TRUE(w.GetCropData()->bHelperFlipY);
    w.m_pSizeGroup->button(2)->click();
    w.m_pPositionGroup->button(1)->click();
    EXPECT_EQ(w.GetCropData()->iTextSize, 2);
    EXPECT_FALSE(w.GetCropData()->bTextAtBottom);
    w.m_pResetButton->click();
    EXPECT_EQ(w.GetCropData()->iTextSize, 1);
    EXPECT_TRUE(w.GetCropData()->bTextAtBottom);
    EXPECT_FALSE(w.GetCropData()->bHelperFlipY);
    EXPECT_FALSE(w.m_pFlipY->isChecked());
    EXPECT_EQ(w.m_pAspectBox->currentIndex(), 0);
}

TEST_F(CropWindowTest, TypedValuesKeepToTheFrameAndMoveToTheUserRow)
{
    CCropWindow w(nullptr, CCropWindow::eResult);
    // A frame 600 x 400: lowest ratio 0.1, highest 15.
    auto frame = [&w] {
        w.m_pLabel->Reset();
        // Here the outer rectangle is passed directly, without the + 1 of Frame, so the frame has
        // exactly 600 x 400 pixels: 40 / 400 = 0.1 and 600 / 40 = 15. The window is not shown in
        // this test, so the frame has to be set by hand.
        w.m_pLabel->Selection().SetFrame(Rect(0, 0, 600, 400));
        ASSERT_FLOAT_EQ(w.m_pLabel->Selection().LowestRatio(), 0.1f);
        ASSERT_FLOAT_EQ(w.m_pLabel->Selection().HighestRatio(), 15.0f);
    };
    w.m_pAspectBox->setCurrentIndex(RowOf(w, 1));
    frame();
    w.m_pValue[0]->setValue(10.0);
    // 10 : 1 lies within the limits, so B is left alone.
    EXPECT_DOUBLE_EQ(w.m_pValue[1]->value(), 1.0);
    EXPECT_FLOAT_EQ(w.GetCropData()->fAspectRatio, 10.0f);
    // From the 1:2 preset, A = 100 makes B 6.67 and the box shows the user row;
    // the preset is not chosen again (its ratio would be 1).
    w.m_pAspectBox->setCurrentIndex(RowOf(w, 32));
    ASSERT_FLOAT_EQ(w.GetCropData()->fAspectRatio, 0.5f);
    frame();
    w.m_pValue[0]->setValue(100.0);
    EXPECT_EQ(w.m_pAspectBox->currentIndex(), 1);
    // B was 2 and 100 : 2 would be far above 15. The least B allowed is 100 / 15 = 6.667, shown
    // with two decimals as 6.67. The stored ratio is built from that rounded value, so it is just
    // under 15.
    EXPECT_NEAR(w.m_pValue[1]->value(), 6.67, 1e-5);
    EXPECT_FLOAT_EQ(w.GetCropData()->fAspectRatio, 100.0f / 6.67f);
    // Editing B keeps A inside the frame's limits: A <= B * 15.
    frame();
    w.m_pValue[1]->setValue(2.0);
    // A still holds 100 from the step before, and 2 * 15 = 30 is the most that the new B permits.
    // The value just edited is kept and the other one gives way.
    EXPECT_DOUBLE_EQ(w.m_pValue[0]->value(), 30.0);
    // Without a frame the limits are 1: nothing is taken.
    w.m_pLabel->Reset();
    w.m_pLabel->Selection().SetFrame(Rect(0, 0, 40, 40));
    const float before = w.GetCropData()->fAspectRatio;
    w.m_pLabel->Reset();
    w.OnAspectValueChanged(5);
    EXPECT_EQ(w.GetCropData()->fAspectRatio, before);
}

TEST_F(CropWindowTest, SeriesModeAcceptsOnlyASelectionAndReturnsItsRatio)
{
    CCropWindow w(nullptr, CCropWindow::eExposureSeries);
    Feed(w, 600, 400);
    const SCropResult r = Run(w, [](CCropWindow& c) {
        EXPECT_FALSE(c.m_pLabel->pixmap().isNull());
        // In this mode accepting makes sense only with a selection, so the button follows
        // HasSelection as presets come and go.
        EXPECT_FALSE(c.m_pAcceptButton->isEnabled());
        // 10 x 7 on a 3 x 2 picture: a centred selection narrower than the picture.
        c.m_pAspectBox->setCurrentIndex(RowOf(c, 2));
        EXPECT_TRUE(c.HasSelection());
        EXPECT_TRUE(c.m_pAcceptButton->isEnabled());
        // Reset takes the selection away again.
        c.m_pResetButton->click();
        EXPECT_FALSE(c.m_pAcceptButton->isEnabled());
        c.m_pAspectBox->setCurrentIndex(RowOf(c, 2));
        c.m_pAcceptButton->click();
    });
    ASSERT_FALSE(r.bCancelled);
    EXPECT_TRUE(r.CropData.bValid);
    EXPECT_FLOAT_EQ(r.CropData.fAspectRatio, 10.0f / 7.0f);
    const Helper::SRangedRectRel& s = r.CropData.rectSelection;
    // The selection is relative to each side, so it is multiplied by the picture size before the
    // ratio is taken. At full height the width is 400 * 10 / 7 = 571 of 600 pixels, and because it
    // is centred, left and right add up to 1.
    EXPECT_NEAR((s.Right() - s.Left()) * 600.0f / ((s.Bottom() - s.Top()) * 400.0f), 10.0f / 7.0f, 0.01f);
    EXPECT_NEAR(s.Left() + s.Right(), 1.0f, 0.01f);
    EXPECT_FLOAT_EQ(s.Top(), 0.0f);
    EXPECT_FLOAT_EQ(s.Bottom(), 1.0f);
    // The help-line settings are not returned.
    EXPECT_EQ(r.CropData.iHelperType, 0);
}

TEST_F(CropWindowTest, HandlesDragTheSelectionOnALargeResult)
{
    CCropWindow w(nullptr, CCropWindow::eResult);
    Feed(w, 6000, 4000);
    const SCropResult r = Run(w, [this](CCropWindow& c) {
        CCropSelection& s = c.m_pLabel->Selection();
        ASSERT_FALSE(s.Frame().IsEmpty());
        const QRect f = Edges(s.Frame());
        // The picture is scaled down to fit the label and has to keep its 3 : 2 shape; the result
        // is therefore checked as fractions of the picture and not in label pixels.
        EXPECT_NEAR(double(f.width()) / double(f.height()), 1.5, 0.01);
        // The top-left corner to a quarter of the picture.
        const QPoint from = f.topLeft(), to = f.topLeft() + QPoint(f.width() / 4, f.height() / 4);
        Send(c.m_pLabel, QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
        Send(c.m_pLabel, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        EXPECT_EQ(s.GetActiveHandle(), 0u);
        Send(c.m_pLabel, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        Send(c.m_pLabel, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
        EXPECT_EQ(s.Selection().Left(), to.x());
        EXPECT_EQ(s.Selection().Top(), to.y());
        // Moving it by its middle keeps its size.
        const QPoint mid = s.Handle(8).GetPos();
        Send(c.m_pLabel, QEvent::MouseMove, mid, Qt::NoButton, Qt::NoButton);
        Send(c.m_pLabel, QEvent::MouseButtonPress, mid, Qt::LeftButton, Qt::LeftButton);
        // 2000 pixels is further than the frame allows, so the selection is stopped at its
        // top-left corner.
        Send(c.m_pLabel, QEvent::MouseMove, mid - QPoint(2000, 2000), Qt::NoButton, Qt::LeftButton);
        Send(c.m_pLabel, QEvent::MouseButtonRelease, mid - QPoint(2000, 2000), Qt::LeftButton, Qt::NoButton);
        EXPECT_EQ(s.Selection().Left(), f.left());
        EXPECT_EQ(s.Selection().Top(), f.top());
        // Width here is the plain difference of the edges, one less than QRect::width would give
        // for the same edges.
        EXPECT_EQ(s.Selection().Width(), f.right() - to.x());
        EXPECT_EQ(s.Selection().Height(), f.bottom() - to.y());
        c.m_pAcceptButton->click();
        (void)this;
    });
    ASSERT_FALSE(r.bCancelled);
    EXPECT_TRUE(r.CropData.bValid);
    EXPECT_NEAR(r.CropData.rectSelection.Left(), 0.0f, 0.005f);
    // A quarter was cut off on the left and at the top, leaving 0.75 of each side, which the move
    // then shifted to begin at 0.
    EXPECT_NEAR(r.CropData.rectSelection.Right(), 0.75f, 0.005f);
    EXPECT_NEAR(r.CropData.rectSelection.Bottom(), 0.75f, 0.005f);
}

TEST_F(CropWindowTest, DoubleClickAndAspectResetBringBackTheDefaultSelection)
{
    CCropWindow w(nullptr, CCropWindow::eResult);
    Feed(w, 600, 400);
    Run(w, [this](CCropWindow& c) {
        c.m_pAspectBox->setCurrentIndex(RowOf(c, 20));  // 6 x 6
        CCropSelection& s = c.m_pLabel->Selection();
        ASSERT_TRUE(s.HasDefaultSelection());
        const QRect square = Edges(s.Selection());
        EXPECT_NEAR(square.width(), square.height(), 1);
        // The button is enabled only while the selection differs from the default, so its state
        // also shows whether the window noticed the change.
        EXPECT_FALSE(c.m_pAspectResetButton->isEnabled());
        // The bottom side shrinks the square about its centre.
        const QPoint bottom = s.Handle(5).GetPos();
        Send(c.m_pLabel, QEvent::MouseMove, bottom, Qt::NoButton, Qt::NoButton);
        Send(c.m_pLabel, QEvent::MouseButtonPress, bottom, Qt::LeftButton, Qt::LeftButton);
        Send(c.m_pLabel, QEvent::MouseMove, bottom - QPoint(0, 100), Qt::NoButton, Qt::LeftButton);
        Send(c.m_pLabel, QEvent::MouseButtonRelease, bottom - QPoint(0, 100), Qt::LeftButton, Qt::NoButton);
        EXPECT_FALSE(s.HasDefaultSelection());
        EXPECT_NEAR(s.Selection().Width(), s.Selection().Height(), 2);
        // With a fixed ratio the width has to follow the height, so pulling the bottom up by 100
        // must narrow the square too.
        EXPECT_LT(s.Selection().Width(), square.width() - 50);
        EXPECT_TRUE(c.m_pAspectResetButton->isEnabled());
        // A double click inside brings the default back.
        const QPoint inside = s.Handle(8).GetPos();
        Send(c.m_pLabel, QEvent::MouseButtonDblClick, inside, Qt::LeftButton, Qt::LeftButton);
        EXPECT_TRUE(s.HasDefaultSelection());
        EXPECT_EQ(Edges(s.Selection()), square);
        // So does the aspect reset button.
        s.SetSelection(square.left() + 10, square.top() + 10, square.right() - 10, square.bottom() - 10);
        // SetSelection on the selection object does not pass through the mouse handling of the
        // label, so the window is updated by hand before the state of its button is checked.
        c.Update(1);
        ASSERT_TRUE(c.m_pAspectResetButton->isEnabled());
        c.m_pAspectResetButton->click();
        EXPECT_EQ(Edges(s.Selection()), square);
        c.m_pCancelButton->click();
        (void)this;
    });
}

TEST_F(CropWindowTest, AcceptWithoutSelectionRejectAndTinyPictures)
{
    CCropWindow w(nullptr, CCropWindow::eResult);
    Feed(w, 600, 400);
    SCropResult r = Run(w, [](CCropWindow& c) {
        c.m_pTextEdit->setText("Hallo");
        c.m_pSizeGroup->button(2)->click();
        c.m_pPositionGroup->button(1)->click();
        c.m_pBackgroundButton->setChecked(true);
        c.m_pAcceptButton->click();
    });
    EXPECT_FALSE(r.bCancelled);
    // Accepted and valid are separate: without a selection bValid stays false and the rectangle is
    // the whole picture, yet the caption settings are returned. A caller must not drop the caption
    // because bValid is false.
    EXPECT_FALSE(r.CropData.bValid);
    EXPECT_EQ(r.CropData.rectSelection.Left(), 0.0f);
    EXPECT_EQ(r.CropData.rectSelection.Right(), 1.0f);
    EXPECT_EQ(r.CropData.strText, QString("Hallo"));
    EXPECT_EQ(r.CropData.iTextSize, 2);
    EXPECT_FALSE(r.CropData.bTextAtBottom);
    EXPECT_TRUE(r.CropData.bTextBackground);
    // The window keeps its settings for the next run; rejecting returns defaults.
    r = Run(w, [](CCropWindow& c) {
        EXPECT_EQ(c.m_pTextEdit->text(), QString("Hallo"));
        c.m_pCancelButton->click();
    });
    EXPECT_TRUE(r.bCancelled);
    EXPECT_TRUE(r.CropData.strText.isEmpty());
    r = Run(w, [](CCropWindow& c) { c.CloseControlled(); });
    EXPECT_TRUE(r.bCancelled);

    // A 3 x 2 picture: a 45-pixel selection covers less than one pixel of it.
    CCropWindow tiny(nullptr, CCropWindow::eExposureSeries);
    Feed(tiny, 3, 2);
    r = Run(tiny, [](CCropWindow& c) {
        CCropSelection& s = c.m_pLabel->Selection();
        const QRect f = Edges(s.Frame());
        s.SetSelection(f.left() + 10, f.top() + 10, f.left() + 55, f.top() + 55);
        c.Update(1);
        EXPECT_TRUE(c.m_pAcceptButton->isEnabled());
        c.m_pAcceptButton->click();
    });
    EXPECT_FALSE(r.bCancelled);
    // The button could be used because a selection existed in label pixels. In picture pixels
    // nothing remains of it, so the answer falls back to the whole picture instead of an empty
    // cut.
    EXPECT_FALSE(r.CropData.bValid);
    EXPECT_EQ(r.CropData.rectSelection.Right(), 1.0f);
}

TEST_F(CropWindowTest, HiddenWindowSkipsRenderingAndHoldsNoPixmap)
{
    CCropWindow w(nullptr, CCropWindow::eResult);
    Feed(w, 600, 400);
    // An update before the window is shown has to leave both the pixmap and the frame empty, even
    // though a picture is available.
    w.Update(1);
    EXPECT_TRUE(w.m_pLabel->pixmap().isNull());
    EXPECT_TRUE(w.m_pLabel->Selection().Frame().IsEmpty());
    // Without a picture the window shows nothing, even while shown.
    CCropWindow none(nullptr, CCropWindow::eResult);
    none.SetResultSource([](int* pw, int* ph) {
        *pw = 0;
        *ph = 0;
        return static_cast<unsigned short*>(nullptr);
    });
    Run(none, [](CCropWindow& c) {
        EXPECT_TRUE(c.m_pLabel->pixmap().isNull());
        // Without a picture there is no frame to which relative coordinates could be applied, so
        // the call reports failure.
        EXPECT_FALSE(c.SetSelectionRel(0.1f, 0.9f, 0.1f, 0.9f));
        c.m_pAcceptButton->click();
    });
    // After a run the pixmap is gone again.
    Run(w, [](CCropWindow& c) { c.m_pAcceptButton->click(); });
    EXPECT_TRUE(w.m_pLabel->pixmap().isNull());
}

// ---- what the writer makes of the answer -------------------------------------------------------------------

TEST_F(CropWindowTest, SavedFileIsCutAtThePresetRatioWithTheCaptionInPlace)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CCropWindow w(nullptr, CCropWindow::eResult);
    Feed(w, 600, 400);
    const struct {
        int preset;
        bool top;
        int size;
        float ratio;
    } cases[] = {{20, true, 2, 1.0f}, {63, false, 0, 16.0f / 9.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.preset);
        const SCropResult r = Run(w, [&c](CCropWindow& cw) {
            // The window keeps its settings between runs, so without this click the second case
            // would start from the preset, size and position of the first.
            cw.m_pResetButton->click();
            cw.m_pAspectBox->setCurrentIndex(RowOf(cw, c.preset));
            cw.m_pTextEdit->setText("Quorbel Quorbel");
            cw.m_pSizeGroup->button(c.size)->click();
            cw.m_pPositionGroup->button(c.top ? 1 : 0)->click();
            cw.m_pAcceptButton->click();
        });
        ASSERT_FALSE(r.bCancelled);
        const QString path = dir.path() + QString("/cut%1.tiff").arg(c.preset);
        // The same cut without caption, to tell the caption's pixels.
        SCropData plain = r.CropData;
        plain.strText.clear();
        FIBITMAP* saved[2] = {nullptr, nullptr};
        // Pass 0 writes the file with the caption and pass 1 the same cut without it. Both must
        // have the same size, because they are compared pixel by pixel below.
        for (int k = 0; k < 2; ++k) {
            ResultWriter::SSaveRequest req;
            req.path = path + (k ? ".plain.tiff" : "");
            req.buffer = m_picture.data();
            req.width = 600;
            req.height = 400;
            req.crop = k ? &plain : &r.CropData;
            ASSERT_TRUE(ResultWriter::SaveImageFile(req));
            saved[k] = FreeImage_Load(FIF_TIFF, QFile::encodeName(req.path).constData(), 0);
            ASSERT_NE(saved[k], nullptr);
        }
        const int cw = int(FreeImage_GetWidth(saved[0])), ch = int(FreeImage_GetHeight(saved[0]));
        EXPECT_EQ(cw, int(FreeImage_GetWidth(saved[1])));
        EXPECT_EQ(ch, int(FreeImage_GetHeight(saved[1])));
        EXPECT_NEAR(float(cw) / float(ch), c.ratio, 0.02f);
        // The cut uses as much of the picture as the ratio allows: 400 x 400 for the square and
        // about 600 x 338 for 16 : 9. The small allowance covers the way from label pixels back to
        // picture pixels.
        EXPECT_GE(std::max(cw, ch), 395);
        // Caption pixels are brightened; they lie only on the chosen side.
        auto lit = [&](int y0, int y1) {
            int n = 0;
            for (int y = y0; y < y1; ++y) {
                // FreeImage's first scan line is the bottom row.
                auto* a = reinterpret_cast<FIRGB16*>(FreeImage_GetScanLine(saved[0], ch - 1 - y));
                auto* p = reinterpret_cast<FIRGB16*>(FreeImage_GetScanLine(saved[1], ch - 1 - y));
                // The ramp has bright areas of its own, so a fixed threshold would not do. A pixel
                // counts when its green is more than 8000 of 65535 above the same pixel in the
                // file without caption.
                for (int x = 0; x < cw; ++x) n += int(a[x].green) > int(p[x].green) + 8000;
            }
            return n;
        };
        // Only the upper and lower thirds are searched, and the one opposite the caption must not
        // contain a single brightened pixel.
        const int topRows = lit(0, ch / 3), bottomRows = lit(ch - ch / 3, ch);
        EXPECT_GT(c.top ? topRows : bottomRows, 20);
        EXPECT_EQ(c.top ? bottomRows : topRows, 0);
        // FreeImage bitmaps are not released automatically; each successful load needs its own
        // unload.
        FreeImage_Unload(saved[0]);
        FreeImage_Unload(saved[1]);
    }
}

TEST_F(CropWindowTest, ALongCaptionNeverEnlargesTheCrop)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    m_picture = ResultPicture::Ramp(400, 300);
    SCropData d;
    d.bValid = true;
    // Half the width and the full height, 0.5 * 400 = 200 by 300. The caption of 1000 characters
    // is far wider than that and has to be cut off at the edge, so the saved size is exactly the
    // size of the crop.
    d.rectSelection.Set(0.25f, 0.0f, 0.75f, 1.0f);
    d.strText = QString(1000, QChar('M'));
    d.iTextSize = 2;
    d.bTextBackground = true;
    ResultWriter::SSaveRequest req;
    req.path = dir.path() + "/long.tiff";
    req.buffer = m_picture.data();
    req.width = 400;
    req.height = 300;
    req.crop = &d;
    ASSERT_TRUE(ResultWriter::SaveImageFile(req));
    FIBITMAP* b = FreeImage_Load(FIF_TIFF, QFile::encodeName(req.path).constData(), 0);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(FreeImage_GetWidth(b), 200u);
    EXPECT_EQ(FreeImage_GetHeight(b), 300u);
    FreeImage_Unload(b);
}

}  // namespace
