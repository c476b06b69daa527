// The shape table of the geometry view, the exchange with the position
// picker and the shapes' size handles.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>

#include <cmath>
#include <limits>

#include "GeometryFixture.h"
#include "hdrpositionpicker.h"

namespace {

// Label and picker are tested without a dialog. The label is given a pointer to m_display, so the
// display is declared first and is destroyed after the label.
class GeometryShapesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_label.setFixedSize(410, 310);
        m_label.SetWorkingSize(QSize(m_display.result.w, m_display.result.h));
        // Draws the picture once, so that the image frame is known; the tests convert between
        // relative and pixel sizes through that frame.
        m_label.Update();
    }
    void Fill(unsigned int n)
    {
        // Neighbouring slots get different kinds, negative ones in the odd slots. A shape that
        // ends up one slot off is then visible from its kind alone.
        for (unsigned int i = 0; i < n; ++i) m_label.AddGeometry(i % 2 == 0);
    }
    SGeometryTestDisplay m_display;
    CGeometryLabel m_label{nullptr, &m_display};
    HDRPositionPicker m_picker{HDRPositionPicker::eMODE_GEOMETRY, "G", nullptr};
};

}  // namespace

TEST_F(GeometryShapesTest, AFullTableTakesNoMoreShapes)
{
    // The table has 32 slots, so this fills it.
    Fill(32);
    ASSERT_EQ(m_label.GetNumGeometries(), 32u);
    ASSERT_FALSE(m_label.IsGeometryUnused());
    // Duplicating needs a selected shape, so without this the call could fail for a reason other
    // than the full table.
    m_label.SelectGeometry(4);
    m_label.AddGeometry(false);
    m_label.DuplicateSelectedGeometry();
    EXPECT_EQ(m_label.GetNumGeometries(), 32u);
    // A refused addition must not move the selection either.
    EXPECT_EQ(m_label.GetSelectedGeometry(), 4u);
}

TEST_F(GeometryShapesTest, DeletingKeepsTheOrderAndSelectsTheHighest)
{
    Fill(32);
    // The second row works on the table left by the first. Deleting slot 31 leaves 31 shapes and
    // selects 30; deleting slot 5 then leaves 30 and selects 29. The highest remaining shape is
    // selected, not the neighbour of the deleted one.
    const struct {
        unsigned int slot;
        unsigned int remaining, selected;
    } cases[] = {{31, 31, 30}, {5, 30, 29}};
    for (const auto& c : cases) {
        // Copies of all slots, taken before the deletion moves the shapes.
        SGeometryData before[32];
        for (unsigned int i = 0; i < 32; ++i) before[i] = m_label.Geometry(i)->GetData();
        m_label.SelectGeometry(c.slot);
        m_label.DeleteSelectedGeometry();
        EXPECT_EQ(m_label.GetNumGeometries(), c.remaining);
        EXPECT_EQ(m_label.GetSelectedGeometry(), c.selected);
        // The table stays without gaps, so the free slot appears at its end.
        EXPECT_FALSE(m_label.Geometry(31)->IsInUse());
        for (unsigned int i = 0; i < c.remaining; ++i) {
            // Shapes behind the deleted slot move down by one: after deleting slot 5, slot 5 holds
            // the former slot 6. Shapes before it stay where they are.
            const unsigned int from = i < c.slot ? i : i + 1;
            EXPECT_EQ(m_label.Geometry(i)->GetData().m_iKind, before[from].m_iKind) << i;
        }
    }
}

TEST_F(GeometryShapesTest, ADuplicateSitsInTheCentre)
{
    m_label.AddGeometry(false);
    // The data is edited as a copy and reaches the shape only through SetSelectedData().
    SGeometryData data = m_label.GetSelectedData();
    data.m_RadiusX = 0.1f;
    data.m_Sharpness = 0.9f;
    data.m_Exponent = 0.2f;
    data.m_Intensity = 0.3f;
    // An off-centre original, so that a duplicate at 0.5, 0.5 shows that the position is the one
    // thing not taken over.
    data.m_CenterX = 0.2f;
    data.m_CenterY = 0.8f;
    m_label.SetSelectedData(data);
    m_label.DuplicateSelectedGeometry();
    // The duplicate takes the next free slot and becomes the selected shape.
    ASSERT_EQ(m_label.GetSelectedGeometry(), 1u);
    const SGeometryData& copy = m_label.Geometry(1)->GetData();
    EXPECT_EQ(copy.m_iKind, SGeometryData::eNegative);
    EXPECT_EQ(float(copy.m_RadiusX), 0.1f);
    EXPECT_EQ(float(copy.m_Sharpness), 0.9f);
    EXPECT_EQ(float(copy.m_Exponent), 0.2f);
    EXPECT_EQ(float(copy.m_Intensity), 0.3f);
    EXPECT_EQ(float(copy.m_CenterX), 0.5f);
    EXPECT_EQ(float(copy.m_CenterY), 0.5f);
    // Inverting flips the kind both ways; a free slot stays free.
    m_label.InvertAll();
    EXPECT_EQ(m_label.Geometry(0)->GetData().m_iKind, SGeometryData::ePositive);
    EXPECT_EQ(m_label.Geometry(2)->GetData().m_iKind, SGeometryData::eFree);
    // The kind of the duplicate in slot 1 went from negative to positive with InvertAll().
    // Inverting the selected shape turns it back to negative, and the selection stays.
    m_label.InvertSelectedGeometry();
    EXPECT_EQ(m_label.Geometry(1)->GetData().m_iKind, SGeometryData::eNegative);
    EXPECT_EQ(m_label.GetSelectedGeometry(), 1u);
}

TEST_F(GeometryShapesTest, PickerValuesAreReadSafely)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The kind arrives as a float and is rounded: 0.6 and 1.4 give 1, 1.6 gives 2, -0.4 gives 0. A
    // kind of 2.5 is out of range and frees the slot. Finite sizes and positions are clamped to
    // 0..1, so 1.7 becomes 1 and -0.3 becomes 0. NaN or infinity in a radius or centre frees the
    // whole slot instead of being clamped.
    const struct {
        float values[8];
        int kind;
        float radiusX, centreX;
    } cases[] = {
        {{1.4f, 0.2f, 0.2f, 0.5f, 0.5f, 1, 0.3f, 0.5f}, SGeometryData::ePositive, 0.2f, 0.3f},
        {{0.6f, 0.2f, 0.2f, 0.5f, 0.5f, 1, 0.3f, 0.5f}, SGeometryData::ePositive, 0.2f, 0.3f},
        {{1.6f, 1.7f, 0.2f, 0.5f, 0.5f, 1, -0.3f, 0.5f}, SGeometryData::eNegative, 1.0f, 0.0f},
        {{2.5f, 0.2f, 0.2f, 0.5f, 0.5f, 1, 0.3f, 0.5f}, SGeometryData::eFree, 0.0f, 0.0f},
        {{-0.4f, 0.2f, 0.2f, 0.5f, 0.5f, 1, 0.3f, 0.5f}, SGeometryData::eFree, 0.0f, 0.0f},
        {{nan, 0.2f, 0.2f, 0.5f, 0.5f, 1, 0.3f, 0.5f}, SGeometryData::eFree, 0.0f, 0.0f},
        {{1.0f, nan, 0.2f, 0.5f, 0.5f, 1, 0.3f, 0.5f}, SGeometryData::eFree, 0.0f, 0.0f},
        {{1.0f, 0.2f, 0.2f, 0.5f, 0.5f, 1, inf, 0.5f}, SGeometryData::eFree, 0.0f, 0.0f},
        {{2.0f, 0.2f, 0.2f, 0.5f, 0.5f, 1, 0.3f, -inf}, SGeometryData::eFree, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        const float* v = c.values;
        m_picker.SetGeometry(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], 3);
        // Reads the table from the picker, replacing what the previous row left in slot 3.
        m_label.SetGeometries(&m_picker);
        const SGeometryData& d = m_label.Geometry(3)->GetData();
        EXPECT_EQ(d.m_iKind, c.kind) << v[0] << " " << v[1] << " " << v[6];
        EXPECT_EQ(float(d.m_RadiusX), c.radiusX);
        EXPECT_EQ(float(d.m_CenterX), c.centreX);
        // A freed slot must hold no remains of the bad input either, in particular no infinity in
        // the centre that caused the rejection.
        for (float f : {float(d.m_RadiusY), float(d.m_CenterY), float(d.m_Intensity)}) EXPECT_TRUE(std::isfinite(f));
        // Reading from the picker leaves no shape selected, whatever the values were.
        EXPECT_FALSE(m_label.IsGeometrySelected());
    }
}

TEST_F(GeometryShapesTest, GetGeometriesWritesEveryShape)
{
    Fill(3);
    // Old data in a slot that the label does not use. It has to be overwritten with kind 0, or the
    // picker would keep a shape that no longer exists.
    m_picker.SetGeometry(1, 1, 1, 1, 1, 1, 1, 1, 20);
    m_label.GetGeometries(&m_picker);
    float v[8];
    m_picker.GetGeometry(v, v + 1, v + 2, v + 3, v + 4, v + 5, v + 6, v + 7, 1);
    // Slot 1 was added by Fill() as a negative shape, which the picker holds as 2. The other two
    // values are those of a newly added shape.
    EXPECT_EQ(v[0], 2.0f);
    EXPECT_EQ(v[1], 0.25f);
    EXPECT_EQ(v[5], 1.0f);
    m_picker.GetGeometry(v, v + 1, v + 2, v + 3, v + 4, v + 5, v + 6, v + 7, 20);
    EXPECT_EQ(v[0], 0.0f);
}

TEST_F(GeometryShapesTest, SelectOtherWraps)
{
    Fill(4);
    // With four shapes, next from 3 goes to 0 and previous from 0 goes to 3. Without a selection,
    // next starts at the first shape and previous at the last.
    const struct {
        unsigned int from;
        bool next;
        unsigned int to;
    } cases[] = {{3, true, 0}, {0, false, 3}, {1, true, 2}, {2, false, 1}, {CGeometryLabel::kNone, true, 0},
                 {CGeometryLabel::kNone, false, 3}};
    for (const auto& c : cases) {
        // kNone is not a slot number, so these rows start by clearing the selection instead of
        // selecting a slot.
        if (c.from < 32)
            m_label.SelectGeometry(c.from);
        else
            m_label.DeselectGeometries();
        m_label.SelectOther(c.next);
        EXPECT_EQ(m_label.GetSelectedGeometry(), c.to) << c.from << " " << c.next;
    }
    // A gap left by picker data keeps the current selection.
    m_picker.SetGeometry(1, 0.2f, 0.2f, 0.5f, 0.5f, 1, 0.5f, 0.5f, 0);
    // Leaves slot 1 free between the used slots 0 and 2, a state that adding and deleting do not
    // produce because deletion closes gaps.
    m_picker.SetGeometry(0, 0, 0, 0, 0, 0, 0, 0, 1);
    m_picker.SetGeometry(1, 0.2f, 0.2f, 0.5f, 0.5f, 1, 0.5f, 0.5f, 2);
    for (unsigned int i = 3; i < 32; ++i) m_picker.SetGeometry(0, 0, 0, 0, 0, 0, 0, 0, i);
    m_label.SetGeometries(&m_picker);
    m_label.SelectGeometry(0);
    m_label.SelectOther(true);
    // The step from 0 meets the free slot 1 and does not skip on to slot 2.
    EXPECT_EQ(m_label.GetSelectedGeometry(), 0u);
}

TEST_F(GeometryShapesTest, MovingNeedsASelectedShapeAtRest)
{
    m_label.AddGeometry(true);
    CGeometry* shape = m_label.Geometry(0);
    const QPoint centre = shape->GetCenter();
    m_label.MoveSelectedGeometry(QPoint(10, -5));
    EXPECT_EQ(shape->GetCenter(), centre + QPoint(10, -5));
    // Move() is ignored while the shape is being dragged, and again while it is being resized. The
    // centre therefore still shows only the first offset of (10, -5).
    shape->Drag(true, shape->GetCenter());
    shape->Move(QPoint(10, 0));
    shape->Resizing(true);
    shape->Move(QPoint(10, 0));
    EXPECT_EQ(shape->GetCenter(), centre + QPoint(10, -5));
}

TEST_F(GeometryShapesTest, HandlesNeedRoom)
{
    const QRect frame = m_label.GetImageFrame();
    // The table below uses radii up to 100 px, which need a frame of this size to fit around the
    // centre.
    ASSERT_GT(frame.width(), 300);
    m_label.AddGeometry(true);
    CGeometry* shape = m_label.Geometry(0);
    // A radius of 9 px in one direction hides all handles, even with 50 px in the other. At 10 x
    // 50 the corners and the left and right handles show, but top and bottom have too little room
    // between the corners.
    const struct {
        int rx, ry;
        bool visible[8];  // corners tl, tr, br, bl; sides left, top, right, bottom
    } cases[] = {{10, 50, {true, true, true, true, true, false, true, false}},
                 {9, 50, {false, false, false, false, false, false, false, false}},
                 {60, 60, {true, true, true, true, true, true, true, true}}};
    for (const auto& c : cases) {
        SGeometryData data = shape->GetData();
        // Radii are stored relative to the frame, so a pixel radius is divided by the frame's
        // size. The assertion on GetRadius() below makes sure that the conversion back gives the
        // same whole pixels.
        data.m_RadiusX = float(c.rx) / float(m_label.GetImageFrame().Width());
        data.m_RadiusY = float(c.ry) / float(m_label.GetImageFrame().Height());
        shape->SetData(data);
        ASSERT_EQ(shape->GetRadius(), QPoint(c.rx, c.ry));
        // The handles are placed by the update; before it they still belong to the previous
        // radius.
        m_label.Update();
        for (int i = 0; i < 8; ++i) EXPECT_EQ(shape->SizeControl()->Handle(i)->IsVisible(), c.visible[i]) << c.rx << " " << i;
    }
    // A handle's hit circle reaches half way to its nearest neighbour in its
    // row or column (a side handle: also to the centre), 10 to 30 px.
    const struct {
        int rx, ry, slot, hit;
    } hits[] = {{10, 50, 0, 10}, {60, 60, 0, 29}, {60, 60, 4, 29}, {100, 100, 0, 30}, {100, 16, 1, 15}};
    for (const auto& h : hits) {
        SGeometryData data = shape->GetData();
        data.m_RadiusX = float(h.rx) / float(m_label.GetImageFrame().Width());
        data.m_RadiusY = float(h.ry) / float(m_label.GetImageFrame().Height());
        shape->SetData(data);
        m_label.Update();
        EXPECT_EQ(shape->SizeControl()->Handle(h.slot)->GetHitDistance(), h.hit) << h.rx << " x " << h.ry;
    }
}

TEST_F(GeometryShapesTest, DraggingAHandleResizesAroundTheCentre)
{
    m_label.AddGeometry(true);
    CGeometry* shape = m_label.Geometry(0);
    m_label.Update();
    const QPoint centre = shape->GetCenter();
    const QPoint radius = shape->GetRadius();
    // Slot 6 is the right side handle, in the order corners first, then left, top, right and
    // bottom.
    const QPoint right = shape->SizeControl()->Handle(6)->GetPos();
    // Passes the events straight to the shape without going through the label, so only the shape's
    // own handling is tested.
    auto send = [&](QEvent::Type type, QPoint p, Qt::MouseButton b, Qt::MouseButtons bs) {
        QMouseEvent e(type, QPointF(p), QPointF(p), b, bs, Qt::NoModifier);
        if (type == QEvent::MouseButtonPress) shape->OnMousePressEvent(&e, false);
        if (type == QEvent::MouseMove) shape->OnMouseMoveEvent(&e);
        if (type == QEvent::MouseButtonRelease) shape->OnMouseReleaseEvent(&e);
    };
    // Counts the finished changes: the whole gesture of press, move and release may report only
    // once.
    int finished = 0;
    QObject::connect(shape, &CGeometry::SigUpdateGeometry, [&] { ++finished; });
    // The hover comes first so that the handle is marked when the press arrives; the press then
    // starts resizing instead of moving.
    send(QEvent::MouseMove, right, Qt::NoButton, Qt::NoButton);
    send(QEvent::MouseButtonPress, right, Qt::LeftButton, Qt::LeftButton);
    ASSERT_EQ(shape->State(), CGeometry::eResizing);
    // Beyond the centre: the radius stays at 11 px; the height keeps its pixels.
    send(QEvent::MouseMove, centre - QPoint(40, 0), Qt::NoButton, Qt::LeftButton);
    // The pointer is 40 px past the centre on the other side. The radius does not follow it out
    // again to 40 but stays at its smallest value.
    EXPECT_EQ(shape->GetRadius(), QPoint(11, radius.y()));
    send(QEvent::MouseButtonRelease, centre - QPoint(40, 0), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(shape->State(), CGeometry::eSelected);
    EXPECT_EQ(shape->GetCenter(), centre);
    EXPECT_EQ(finished, 1);
}

// 1900 ms and 150 ms add up to 2050; the excess of 50 is kept instead of starting again at 0, so
// the pulse does not jump.
TEST_F(GeometryShapesTest, ThePulseWrapsAfterTwoSeconds)
{
    m_label.OnTimer(1900.0f);
    m_label.OnTimer(150.0f);
    EXPECT_NEAR(m_label.FlashTime(), 50.0f, 1e-3f);
}

TEST_F(GeometryShapesTest, PointerEventsOnTheViewMoveAShapeOnlyOverAPicture)
{
    // Sends real events to the widget, so that the label's own handlers and their check for a
    // picture are included.
    const auto send = [](QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButton b, Qt::MouseButtons bs) {
        QMouseEvent e(type, QPointF(p), w->mapToGlobal(QPointF(p)), b, bs, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    // A view without a picture passes nothing on and asks for no refresh.
    SGeometryTestDisplay blank;
    CGeometryLabel bare(nullptr, &blank);
    // The shape exists, so a missing refresh can only come from the view having no picture.
    bare.AddGeometry(true);
    QSignalSpy bareUpdates(&bare, &CGeometryLabel::SigUpdate);
    send(&bare, QEvent::MouseMove, QPoint(5, 5), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(bareUpdates.count(), 0);

    m_label.AddGeometry(true);
    m_label.Update();
    CGeometry* shape = m_label.Geometry(0);
    // Connected after Update(), so that only the pointer events below are counted.
    QSignalSpy updates(&m_label, &CGeometryLabel::SigUpdate);
    const QPoint centre = shape->GetCenter();
    // A new shape comes selected; a press on it starts a move.
    send(&m_label, QEvent::MouseMove, centre, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(shape->State(), CGeometry::eSelected);
    send(&m_label, QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(shape->State(), CGeometry::eMoving);
    send(&m_label, QEvent::MouseMove, centre + QPoint(20, 10), Qt::NoButton, Qt::LeftButton);
    // The press was exactly on the centre, so the centre moves by the same 20 and 10 px as the
    // pointer.
    EXPECT_EQ(shape->GetCenter(), centre + QPoint(20, 10));
    send(&m_label, QEvent::MouseButtonRelease, centre + QPoint(20, 10), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(shape->State(), CGeometry::eSelected);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&m_label, &leave);
    // One refresh each for hover, press, move, release and leave.
    EXPECT_EQ(updates.count(), 5);
}
