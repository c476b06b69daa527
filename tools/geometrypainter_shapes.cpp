// The shape record, the shape's pixel geometry and state, its size handles
// and the table operations of the view. Drawing, rendering and the view's
// mouse input are in geometrypainter_view.cpp.
#include "geometrypainter_shapes.h"

#include <QMouseEvent>

#include <climits>
#include <cmath>

#include "hdrpositionpicker.h"

// ---- one shape's record -------------------------------------------------------------------------------------

void SGeometryData::Reset()
{
    // Kind 0 marks the slot as free; IsInUse() tests nothing else.
    m_iKind = eFree;
    m_RadiusX = 0.0f;
    m_RadiusY = 0.0f;
    m_Sharpness = 0.0f;
    m_Exponent = 0.0f;
    m_Intensity = 0.0f;
    m_CenterX = 0.0f;
    m_CenterY = 0.0f;
}

// Writes kFloats values in the order FromFloats() reads them, so both must change together.
void SGeometryData::ToFloats(float* v) const
{
    v[0] = float(m_iKind);
    v[1] = m_RadiusX;
    v[2] = m_RadiusY;
    v[3] = m_Sharpness;
    v[4] = m_Exponent;
    v[5] = m_Intensity;
    v[6] = m_CenterX;
    v[7] = m_CenterY;
}

void SGeometryData::FromFloats(const float* v)
{
    // Clearing first means that each early return below leaves a free slot instead of a half-read
    // shape.
    Reset();
    // Picker values come from projects, presets and add-ons: a value that is
    // not a number would pass the clamping unchanged, so such a shape is
    // read as a free slot.
    for (int i = 0; i < kFloats; ++i)
        if (!std::isfinite(v[i])) return;
    // The kind travels as a float, so it is rounded before the test: 1.2 is read as 1, a positive
    // shape, while 2.7 becomes 3 and leaves the slot free.
    const int kind = Helper::MathRound(v[0]);
    if (kind != ePositive && kind != eNegative) return;
    m_iKind = kind;
    m_RadiusX = v[1];
    m_RadiusY = v[2];
    m_Sharpness = v[3];
    m_Exponent = v[4];
    m_Intensity = v[5];
    m_CenterX = v[6];
    m_CenterY = v[7];
}

// ---- shape: data and pixels ---------------------------------------------------------------------------------

CGeometry::CGeometry(CGeometryLabel* label, unsigned int index) : m_uiIndex(index), m_pLabel(label)
{
    // Must exist before Reset(), which calls through this pointer.
    m_pSizeControl = new CSizeControl(this);
    Reset();
}

CGeometry::~CGeometry() { delete m_pSizeControl; }

// Returns the slot to free and idle, handles included, without emitting a signal. Callers that
// want the slot selected must do that afterwards.
void CGeometry::Reset()
{
    m_iState = eIdle;
    m_DragOffset = QPoint(0, 0);
    m_Data.Reset();
    m_pSizeControl->Reset();
}

// Leaves the shape idle, because it starts with Reset(); AddGeometry() selects it as a separate
// step.
void CGeometry::SetDefaults(bool positive)
{
    Reset();
    m_Data.m_iKind = positive ? SGeometryData::ePositive : SGeometryData::eNegative;
    m_Data.m_RadiusX = 0.25f;
    m_Data.m_RadiusY = 0.25f;
    m_Data.m_Sharpness = 0.5f;
    m_Data.m_Exponent = 0.5f;
    m_Data.m_Intensity = 1.0f;
    SetDefaultPosition();
}

void CGeometry::SetDefaultPosition()
{
    m_Data.m_CenterX = 0.5f;
    m_Data.m_CenterY = 0.5f;
}

// Takes over the data but not the state: the target ends up idle even if the source was selected
// or being dragged.
void CGeometry::CopyData(const CGeometry& other)
{
    Reset();
    m_Data = other.m_Data;
}

// Keeps the state, unlike the picker overload and CopyData(), so a selected shape stays selected
// while its values are edited.
void CGeometry::SetData(const SGeometryData& data) { m_Data = data; }

void CGeometry::GetData(HDRPositionPicker* picker) const
{
    if (!picker) return;
    float v[SGeometryData::kFloats];
    m_Data.ToFloats(v);
    // A free slot is written too, with kind 0, under the same index it has in the table.
    picker->SetGeometry(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], m_uiIndex);
}

void CGeometry::SetData(const HDRPositionPicker* picker)
{
    // Drops the state as well, so a shape read back from the picker is no longer selected.
    Reset();
    if (!picker) return;
    float v[SGeometryData::kFloats] = {};
    picker->GetGeometry(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], m_uiIndex);
    m_Data.FromFloats(v);
}

// Fills this shape's own eight entries of the array for the whole table; index 3 writes entries 24
// to 31. When the shape is skipped its entries stay untouched, so what they held before remains.
void CGeometry::GetData(float* values) const
{
    if (!values) return;
    // Showing the selected shapes only: hovered and selected ones.
    if (m_pLabel->DisplayGeometriesMode() != 2 && m_iState == eIdle) return;
    m_Data.ToFloats(values + SGeometryData::kFloats * m_uiIndex);
}

void CGeometry::Select(bool select)
{
    if (select) {
        // The state is set before the signal, so a directly connected slot that asks for the
        // selected shape already finds this one. Deselecting emits nothing.
        m_iState = eSelected;
        emit SigSelectionChanged();
    } else {
        m_iState = eIdle;
    }
}

// Acts from idle only: a hovered shape is left as it is, and a shape that is already selected does
// not signal again.
void CGeometry::Select()
{
    if (m_iState == eIdle) Select(true);
}

void CGeometry::Deselect()
{
    // Ends hovering, moving and resizing too, not just a plain selection.
    if (m_iState != eIdle) Select(false);
}

void CGeometry::Drag(bool start, const QPoint& pos)
{
    if (start) {
        m_iState = eMoving;
        // Remembers where the shape was grabbed relative to its centre: a centre at (100, 80)
        // grabbed at (104, 83) gives (4, 3).
        m_DragOffset = pos - GetCenter();
    } else {
        m_iState = eSelected;
        m_DragOffset = QPoint(0, 0);
    }
}

// Ending a resize returns to selected, so the shape keeps its handles and no selection signal is
// sent.
void CGeometry::Resizing(bool start) { m_iState = start ? eResizing : eSelected; }

const Helper::SRangedRect<int>& CGeometry::GetImageFrame() const { return m_pLabel->GetImageFrame(); }

QPoint CGeometry::GetCenter() const
{
    const Helper::SRangedRect<int>& frame = GetImageFrame();
    if (frame.IsEmpty()) return QPoint(0, 0);
    Helper::SRangedPoint<int> p;
    // The range is set before the coordinates so that it already applies when they are assigned.
    p.SetRange(frame.GetXRange(), frame.GetYRange());
    p.SetX(frame.Left() + Helper::MathRound(m_Data.m_CenterX * float(frame.Width())));
    p.SetY(frame.Top() + Helper::MathRound(m_Data.m_CenterY * float(frame.Height())));
    return p;
}

// Each radius is a fraction of its own side of the picture, so equal fractions are not equal
// pixels: 0.25 on a 400 by 200 frame gives 100 and 50.
QPoint CGeometry::GetRadius() const
{
    const Helper::SRangedRect<int>& frame = GetImageFrame();
    if (frame.IsEmpty()) return QPoint(0, 0);
    return QPoint(Helper::MathClamp(Helper::MathRound(m_Data.m_RadiusX * float(frame.Width())), 0, frame.Width()),
                  Helper::MathClamp(Helper::MathRound(m_Data.m_RadiusY * float(frame.Height())), 0, frame.Height()));
}

// The box around the shape, centre plus and minus radius, given the frame's range before its edges
// are set. The handles sit on its edges.
Helper::SRangedRect<int> CGeometry::GetDimension() const
{
    const Helper::SRangedRect<int>& frame = GetImageFrame();
    Helper::SRangedRect<int> r;
    if (frame.IsEmpty()) return r;
    r.CopyRange(frame);
    const QPoint c = GetCenter(), rad = GetRadius();
    r.Set(c.x() - rad.x(), c.y() - rad.y(), c.x() + rad.x(), c.y() + rad.y());
    return r;
}

// The inverse of GetCenter(): pixel 105 in a frame that starts at 5 and is 400 wide becomes 0.25.
// Positions outside the frame end at 0 or 1 because the fields clamp.
void CGeometry::SetPos(const QPoint& pos)
{
    const Helper::SRangedRect<int>& frame = GetImageFrame();
    // An empty frame would make the divisions below meaningless, so the stored centre is kept.
    if (frame.IsEmpty()) return;
    m_Data.m_CenterX = float(pos.x() - frame.Left()) / float(frame.Width());
    m_Data.m_CenterY = float(pos.y() - frame.Top()) / float(frame.Height());
}

void CGeometry::SetRadius(const QPoint& radius)
{
    const Helper::SRangedRect<int>& frame = GetImageFrame();
    if (frame.IsEmpty()) return;
    m_Data.m_RadiusX = Helper::MathMax(float(radius.x()) / float(frame.Width()), 0.0f);
    m_Data.m_RadiusY = Helper::MathMax(float(radius.y()) / float(frame.Height()), 0.0f);
}

void CGeometry::Move(const QPoint& delta)
{
    // Refused while the shape is being dragged or resized, so a step from elsewhere cannot
    // interfere with the mouse. The step is in view pixels and starts from the rounded centre.
    if (m_iState == eSelected) SetPos(GetCenter() + delta);
}

// Tests the bounding box, not the outline, so the corners outside a round shape count as hits.
bool CGeometry::IsHittingDimension(const QPoint& p) const
{
    const Helper::SRangedRect<int> d = GetDimension();
    if (d.Left() > d.Right() || d.Top() > d.Bottom()) return false;
    return QRect(d).contains(p);
}

int CGeometry::GetMinHandleDistance(unsigned int alignment) const
{
    return m_pSizeControl->GetMinHandleDistance(alignment);
}

// ---- size handles ----------------------------------------------------------------------------------------------

CSizeHandle::CSizeHandle(CSizeControl* control, unsigned int alignment) : m_pControl(control), m_uiAlignment(alignment)
{
    Reset();
}

void CSizeHandle::Reset()
{
    m_bVisible = false;
    m_bMouseOver = false;
    m_bActive = false;
    m_Position = QPoint(0, 0);
    m_GrabOffset = QPoint(0, 0);
}

void CSizeHandle::Update()
{
    // Hidden until proven otherwise: with an empty picture or box the handle stays hidden and
    // takes no mouse input.
    m_bVisible = false;
    const CGeometry* shape = m_pControl->Geometry();
    const QRect dim = shape->GetDimension();
    const QRect img = shape->GetImageFrame();
    if (!dim.isValid() || !img.isValid()) return;
    const QPoint c = shape->GetCenter();
    const int L = dim.left(), T = dim.top(), R = dim.right(), B = dim.bottom();
    int x = c.x(), y = c.y();
    bool xOk = false, yOk = false;
    // Handles that would crowd the centre are hidden. With the centre at 100 and the left edge at
    // 88 the arm of 12 suffices, but if 88 is also the picture's edge, 22 are needed.
    if (m_uiAlignment & eLeft) {
        x = L;
        xOk = c.x() - L >= (L == img.left() ? kMinArmAtEdge : kMinArm);
    } else if (m_uiAlignment & eRight) {
        x = R;
        xOk = R - c.x() >= (R == img.right() ? kMinArmAtEdge : kMinArm);
    } else {
        // A top or bottom handle sits at the centre's x and needs a longer arm to one side, above
        // kSideReach. Small shapes therefore show corners without side handles.
        xOk = Helper::MathMax(R - c.x(), c.x() - L) > kSideReach;
    }
    if (m_uiAlignment & eTop) {
        y = T;
        yOk = c.y() - T >= (T == img.top() ? kMinArmAtEdge : kMinArm);
    } else if (m_uiAlignment & eBottom) {
        y = B;
        yOk = B - c.y() >= (B == img.bottom() ? kMinArmAtEdge : kMinArm);
    } else {
        yOk = Helper::MathMax(B - c.y(), c.y() - T) > kSideReach;
    }
    m_Position = QPoint(x, y);
    m_bVisible = xOk && yOk;
}

// Takes about half the gap to the nearest neighbour in line, so that neighbouring hit circles stay
// apart: a gap of 50 gives 24. Gaps below 22 give the floor of 10, and a handle without a
// neighbour gets 30.
int CSizeHandle::GetHitDistance() const
{
    const int m = m_pControl->Geometry()->GetMinHandleDistance(m_uiAlignment);
    return Helper::MathClamp(m / 2 - 1, 10, 30);
}

bool CSizeHandle::IsHitting(const QPoint& p) const
{
    const int dx = p.x() - m_Position.x(), dy = p.y() - m_Position.y();
    return int(std::sqrt(float(dx * dx + dy * dy))) <= GetHitDistance();
}

void CSizeHandle::OnMousePressEvent(const QMouseEvent* e)
{
    // Relies on the hover flag from an earlier move without buttons; a press does not test the
    // position itself.
    if (!m_bVisible || !m_bMouseOver || !GUI::IsActionButton(e->button())) return;
    m_GrabOffset = e->position().toPoint() - m_Position;
    m_bActive = true;
}

void CSizeHandle::OnMouseMoveEvent(const QMouseEvent* e)
{
    CGeometry* shape = m_pControl->Geometry();
    if (!m_bVisible || !QRect(shape->GetImageFrame()).isValid()) return;
    // Subtracting the grab offset keeps the edge from jumping to the pointer when a handle was not
    // grabbed at its exact middle.
    const QPoint p = e->position().toPoint() - m_GrabOffset;
    if (m_bActive) {
        const QPoint c = shape->GetCenter(), r = shape->GetRadius();
        int rx = r.x(), ry = r.y();
        // The radius is measured from the fixed centre, so the opposite edge moves along. A corner
        // has two bits and changes both radii, a side just one. With the centre at 100, a right
        // handle at 160 gives 60, and at 105 it gives kMinRadius.
        if (m_uiAlignment & eLeft) rx = Helper::MathMax(c.x() - p.x(), kMinRadius);
        if (m_uiAlignment & eRight) rx = Helper::MathMax(p.x() - c.x(), kMinRadius);
        if (m_uiAlignment & eTop) ry = Helper::MathMax(c.y() - p.y(), kMinRadius);
        if (m_uiAlignment & eBottom) ry = Helper::MathMax(p.y() - c.y(), kMinRadius);
        shape->SetRadius(QPoint(rx, ry));
    } else if (e->buttons() == Qt::NoButton) {
        m_bMouseOver = shape->Label()->IsHittingFrame(p) && IsHitting(p);
    }
}

void CSizeHandle::OnMouseReleaseEvent(const QMouseEvent* e)
{
    if (!m_bVisible || !GUI::IsActionButton(e->button())) return;
    // Hover is cleared too, so the next move without buttons has to find the handle again before
    // it can be grabbed.
    m_bMouseOver = false;
    m_bActive = false;
    m_GrabOffset = QPoint(0, 0);
}

// Leaves m_bActive alone, so a resize goes on when the pointer leaves the view.
void CSizeHandle::OnLeaveEvent(const QEvent*) { m_bMouseOver = false; }

void CSizeHandle::Draw(QPainter& painter) const
{
    if (!m_bVisible) return;
    painter.save();
    painter.setBrush(QBrush(m_bMouseOver ? QColor(255, 255, 255) : QColor(160, 160, 160), Qt::SolidPattern));
    painter.setPen(QPen(QColor(32, 32, 32), 1, Qt::SolidLine));
    const unsigned int a = m_uiAlignment;
    // Corners are tested as bit pairs: 3 is left and top, 6 top and right, 12 right and bottom, 9
    // left and bottom. The two signs make the arms point into the shape.
    if ((a & 3) == 3)
        DrawCorner(painter, 1, 1);
    else if ((a & 6) == 6)
        DrawCorner(painter, -1, 1);
    else if ((a & 12) == 12)
        DrawCorner(painter, -1, -1);
    else if ((a & 9) == 9)
        DrawCorner(painter, 1, -1);
    else if (a == eLeft || a == eRight)
        DrawSide(painter, false);
    else if (a == eTop || a == eBottom)
        DrawSide(painter, true);
    painter.restore();
}

// Draws one L-shaped outline, given for the top left corner and mirrored by sx and sy: with sx =
// -1 the arm reaching 9 pixels right reaches 9 pixels left.
void CSizeHandle::DrawCorner(QPainter& painter, int sx, int sy) const
{
    static const int piOffsetX[11] = {-1, 7, 9, 9, 7, 3, 3, 1, -1, -3, -3};
    static const int piOffsetY[11] = {-3, -3, -1, 1, 3, 3, 7, 9, 9, 7, -1};
    QPoint points[11];
    for (int j = 0; j < 11; ++j)
        points[j] = QPoint(m_Position.x() + sx * piOffsetX[j], m_Position.y() + sy * piOffsetY[j]);
    GUI::DrawPolygon(painter, points, 11);
}

void CSizeHandle::DrawSide(QPainter& painter, bool horizontal) const
{
    static const int piOffsetX[2][8] = {{-9, -7, 7, 9, 9, 7, -7, -9}, {-3, -1, 1, 3, 3, 1, -1, -3}};
    static const int piOffsetY[2][8] = {{-1, -3, -3, -1, 1, 3, 3, 1}, {-7, -9, -9, -7, 7, 9, 9, 7}};
    // Row 0 is the bar lying along a top or bottom edge, row 1 the upright one for the left and
    // right edges.
    const int r = horizontal ? 0 : 1;
    QPoint points[8];
    for (int j = 0; j < 8; ++j) points[j] = QPoint(m_Position.x() + piOffsetX[r][j], m_Position.y() + piOffsetY[r][j]);
    GUI::DrawPolygon(painter, points, 8);
}

CSizeControl::CSizeControl(CGeometry* geometry) : m_pGeometry(geometry)
{
    // Four corners, then four sides, as sums of the EAlignment bits. GetMinHandleDistance() finds
    // a handle by this value, so each must be unique.
    static const unsigned int kAlignments[kHandles] = {3, 6, 12, 9, 1, 2, 4, 8};
    for (int i = 0; i < kHandles; ++i) m_apHandles[i] = new CSizeHandle(this, kAlignments[i]);
}

CSizeControl::~CSizeControl()
{
    for (CSizeHandle* h : m_apHandles) delete h;
}

void CSizeControl::Reset()
{
    for (CSizeHandle* h : m_apHandles) h->Reset();
}

// Must run after the shape or the frame changes: hit tests use the stored positions and visibility
// of all eight handles.
void CSizeControl::Update()
{
    for (CSizeHandle* h : m_apHandles) h->Update();
}

void CSizeControl::OnMousePressEvent(const QMouseEvent* e)
{
    for (CSizeHandle* h : m_apHandles) h->OnMousePressEvent(e);
}

void CSizeControl::OnMouseMoveEvent(const QMouseEvent* e)
{
    for (CSizeHandle* h : m_apHandles) h->OnMouseMoveEvent(e);
}

void CSizeControl::OnMouseReleaseEvent(const QMouseEvent* e)
{
    for (CSizeHandle* h : m_apHandles) h->OnMouseReleaseEvent(e);
}

void CSizeControl::OnLeaveEvent(const QEvent* e)
{
    for (CSizeHandle* h : m_apHandles) h->OnLeaveEvent(e);
}

void CSizeControl::Draw(QPainter& painter) const
{
    for (const CSizeHandle* h : m_apHandles) h->Draw(painter);
}

bool CSizeControl::IsActive() const
{
    for (const CSizeHandle* h : m_apHandles)
        if (h->IsActive()) return true;
    return false;
}

bool CSizeControl::IsMouseOver() const
{
    for (const CSizeHandle* h : m_apHandles)
        if (h->IsMouseOver()) return true;
    return false;
}

// Finds the gap from one handle to the nearest visible handle or the centre in the same row or
// column. A hidden handle yields INT_MAX, which GetHitDistance() clamps to 30.
int CSizeControl::GetMinHandleDistance(unsigned int alignment) const
{
    int m = INT_MAX;
    const CSizeHandle* own = nullptr;
    for (const CSizeHandle* h : m_apHandles)
        if (h->IsVisible() && h->GetAlignment() == alignment) own = h;
    if (!own) return m;
    // The centre takes part with alignment 0, which puts it in line with the side handles but not
    // with the corners.
    m = DetermineMinDistane(m, alignment, 0, own->GetPos(), m_pGeometry->GetCenter());
    for (const CSizeHandle* h : m_apHandles)
        if (h != own && h->IsVisible()) m = DetermineMinDistane(m, alignment, h->GetAlignment(), own->GetPos(), h->GetPos());
    return m;
}

int CSizeControl::DetermineMinDistane(int distance, unsigned int a, unsigned int b, const QPoint& p,
                                      const QPoint& q) const
{
    int m = distance;
    // Mask 10 holds the top and bottom bits, so equal results mean the same row and the x distance
    // counts; mask 5 does the same for columns. Top left (3) and top (2) both give 2, a row. Top
    // left and bottom right match in neither, and the distance stays as it was.
    if ((a & 10) == (b & 10))
        m = Helper::MathMin(m, std::abs(p.x() - q.x()));
    else if ((a & 5) == (b & 5))
        m = Helper::MathMin(m, std::abs(p.y() - q.y()));
    return Helper::MathMax(m, 0);
}

// ---- the shape table ------------------------------------------------------------------------------------------------

unsigned int CGeometryLabel::GetNumGeometries() const
{
    unsigned int n = 0;
    for (const CGeometry* g : m_apGeometries)
        if (g->IsInUse()) ++n;
    return n;
}

unsigned int CGeometryLabel::GetUnusedGeometry() const
{
    for (unsigned int i = 0; i < kShapes; ++i)
        if (!m_apGeometries[i]->IsInUse()) return i;
    // kNone is the largest unsigned value, so callers catch it with the same "< kShapes" test that
    // guards an index.
    return kNone;
}

unsigned int CGeometryLabel::GetHighestUsedGeometry() const
{
    // Testing before decrementing lets the unsigned counter visit 31 down to 0 and stop without
    // wrapping.
    for (unsigned int i = kShapes; i-- > 0;)
        if (m_apGeometries[i]->IsInUse()) return i;
    return kNone;
}

// Moving and resizing shapes count as selected, a hovered one does not.
unsigned int CGeometryLabel::GetSelectedGeometry() const
{
    for (unsigned int i = 0; i < kShapes; ++i)
        if (m_apGeometries[i]->IsSelected()) return i;
    return kNone;
}

void CGeometryLabel::DeselectGeometries()
{
    for (CGeometry* g : m_apGeometries) g->Deselect();
}

void CGeometryLabel::SelectGeometry(unsigned int index)
{
    if (index >= kShapes || !m_apGeometries[index]->IsInUse()) return;
    // Also returns a hovered target to idle, which Select() needs in order to act. A free or
    // invalid index has returned earlier and leaves the selection alone.
    DeselectGeometries();
    m_apGeometries[index]->Select();
}

void CGeometryLabel::SelectOther(bool next)
{
    const unsigned int h = GetHighestUsedGeometry();
    if (h >= kShapes) return;
    // Relies on unsigned wrapping. Without a selection, kNone + 1 is 0, so next starts at the
    // first slot. Previous from slot 0 wraps to a huge value, which the check below turns into the
    // highest used slot.
    unsigned int c = next ? GetSelectedGeometry() + 1u : GetSelectedGeometry() - 1u;
    if (c > h) c = next ? 0u : h;
    SelectGeometry(c);
}

void CGeometryLabel::AddGeometry(bool positive)
{
    const unsigned int slot = GetUnusedGeometry();
    // A full table returns before deselecting, so the current selection survives.
    if (slot >= kShapes) return;
    DeselectGeometries();
    m_apGeometries[slot]->SetDefaults(positive);
    m_apGeometries[slot]->Select();
}

void CGeometryLabel::DeleteSelectedGeometry()
{
    const unsigned int s = GetSelectedGeometry();
    if (s >= kShapes) return;
    DeselectGeometries();
    // Closes the gap by moving later shapes down: with slots 0 to 4 used, deleting 2 moves 3 to 2
    // and 4 to 3, and slot 4 receives the free slot 5. The last slot has no successor and is
    // cleared separately.
    for (unsigned int a = s + 1; a < kShapes; ++a) m_apGeometries[a - 1]->CopyData(*m_apGeometries[a]);
    m_apGeometries[kShapes - 1]->Reset();
    // The check is needed because an empty table gives kNone, which must not be used as an index.
    if (IsGeometryInUse()) m_apGeometries[GetHighestUsedGeometry()]->Select();
}

void CGeometryLabel::DuplicateSelectedGeometry()
{
    // Both slots are looked up before deselecting; afterwards the source could no longer be found.
    const unsigned int s = GetSelectedGeometry();
    const unsigned int f = GetUnusedGeometry();
    if (s >= kShapes || f >= kShapes) return;
    DeselectGeometries();
    m_apGeometries[f]->CopyData(*m_apGeometries[s]);
    // The copy goes to the middle of the picture instead of the source's place.
    m_apGeometries[f]->SetDefaultPosition();
    m_apGeometries[f]->Select();
}

void CGeometryLabel::InvertGeometry(unsigned int index)
{
    // Free slots must be refused here, since the swap below would turn any kind other than
    // positive into positive and so create a shape.
    if (index >= kShapes || !m_apGeometries[index]->IsInUse()) return;
    SGeometryData data = m_apGeometries[index]->GetData();
    data.m_iKind = data.m_iKind == SGeometryData::ePositive ? SGeometryData::eNegative : SGeometryData::ePositive;
    m_apGeometries[index]->SetData(data);
}

// Without a selection this passes kNone, which the index check refuses.
void CGeometryLabel::InvertSelectedGeometry() { InvertGeometry(GetSelectedGeometry()); }

void CGeometryLabel::InvertAll()
{
    for (unsigned int i = 0; i < kShapes; ++i) InvertGeometry(i);
}

const SGeometryData& CGeometryLabel::GetSelectedData() const
{
    // One record shared by all calls: the next call overwrites it, so a caller that needs the
    // values longer must copy them. Without a selection it is a free record.
    static SGeometryData s_Data;
    s_Data.Reset();
    const unsigned int s = GetSelectedGeometry();
    if (s < kShapes) s_Data = m_apGeometries[s]->GetData();
    return s_Data;
}

void CGeometryLabel::SetSelectedData(const SGeometryData& data)
{
    const unsigned int s = GetSelectedGeometry();
    // Replaces the whole record, kind and centre included, so values meant to stay must be filled
    // in by the caller.
    if (s < kShapes) m_apGeometries[s]->SetData(data);
}

void CGeometryLabel::MoveSelectedGeometry(const QPoint& delta)
{
    const unsigned int s = GetSelectedGeometry();
    if (s < kShapes) m_apGeometries[s]->Move(delta);
}

void CGeometryLabel::GetGeometries(HDRPositionPicker* picker) const
{
    if (!picker) return;
    // The picker is reset first, then all 32 slots are written, free ones included, so deleted
    // shapes do not linger there.
    picker->ResetToDefaultValues();
    for (const CGeometry* g : m_apGeometries) g->GetData(picker);
}

void CGeometryLabel::SetGeometries(const HDRPositionPicker* picker)
{
    if (!picker) return;
    // Each slot is reset as it is read, so the selection is lost and has to be restored by the
    // caller if it is still wanted.
    for (CGeometry* g : m_apGeometries) g->SetData(picker);
}
