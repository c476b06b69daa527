/*
 * Lets the user cut a rectangle out of a picture, with optional aspect ratio, help lines and
 * caption, and returns the result as fractions of the picture. The window owns the settings and
 * controls, its label shows the preview and forwards mouse events, the selection does the geometry
 * in label pixels, and nine handles track hover and drag. Mouse input changes the selection, the
 * label then signals the window, and the window renders again. The frame is fixed by the first
 * render after a reset; until then the selection ignores the mouse and paints nothing.
 */
#include "cropwindow.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QDoubleSpinBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#include <cmath>

#include "GUI_ComboBox.h"
#include "core/MP_settings.h"
#include "hdrpixmapcreator.h"
#include "views/MP_calc_letterbox.h"

using Helper::MathClamp;
using Helper::MathRound;

namespace {

// A free function has no tr(), so the translation context is named here. The markup makes Qt treat
// the tip as rich text.
QString Tooltip(const char* key)
{
    return "<H3><p>" + QCoreApplication::translate("CCropWindow", key) + "</p></H3><p></p>";
}

// Distance within which a press grabs a handle.
constexpr int kHandleReach = 9;
// The label's border around the picture.
constexpr int kBorder = 6;

// The upper byte is ignored, so the resulting colour is opaque. The unsigned conversion keeps the
// shifts free of sign bits.
QColor LineColor(int variant)
{
    const unsigned c = unsigned(MP_UI_GetLineColor(variant));
    return QColor(int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF));
}

// QRect corners are inclusive: a rectangle one pixel wide has left equal to right and is not
// inverted, one of width 0 has right = left - 1 and is.
bool IsInverted(const QRect& r) { return r.left() > r.right() || r.top() > r.bottom(); }

}  // namespace

// ---- handle ------------------------------------------------------------------------------------------

CCropHandle::CCropHandle(CCropSelection* owner, unsigned alignment) : m_pOwner(owner), m_uiAlignment(alignment) {}

// Owner and alignment stay. The position is a placeholder until CCropSelection::Update puts the
// handle in its place.
void CCropHandle::Reset()
{
    m_bEnabled = true;
    m_bHover = false;
    m_bActive = false;
    m_Pos = QPoint(0, 0);
    m_Offset = QPoint(0, 0);
}

// The reach is a circle including its rim: an offset of (9, 0) hits, (7, 6) is about 9.2 away and
// misses.
bool CCropHandle::IsHitting(const QPoint& p) const
{
    if (!m_bEnabled) return false;
    const int dx = p.x() - m_Pos.x(), dy = p.y() - m_Pos.y();
    return std::sqrt(double(dx * dx + dy * dy)) <= double(kHandleReach);
}

// The eMove handle responds to the whole selection area, the others to the circle around their
// position. An active handle keeps its state, so a drag goes on when the pointer runs ahead of it.
void CCropHandle::UpdateHover(const QPoint& p)
{
    if (!m_bEnabled || m_bActive) return;
    m_bHover = m_uiAlignment == eMove ? m_pOwner->IsHitting(p) : IsHitting(p);
}

// Relies on the hover state of an earlier mouse move; a press without one grabs nothing.
void CCropHandle::OnMousePressEvent(const QPoint& p, Qt::MouseButton button)
{
    if (!m_bEnabled || !m_bHover || !GUI::IsActionButton(button)) return;
    // Remembers where inside the handle it was grabbed, so the edge does not jump to the pointer.
    // Grabbed at (104, 52) with the handle at (100, 50), the offset is (4, 2), and a pointer at x
    // = 124 later means a handle at x = 120.
    m_Offset = p - m_Pos;
    m_bActive = true;
}

void CCropHandle::OnMouseMoveEvent(const QPoint& p, Qt::MouseButtons buttons)
{
    // With a button held the hover state is frozen, so sweeping over handles during some other
    // drag does not light them up.
    if (buttons != Qt::NoButton) return;
    UpdateHover(p);
}

// The active flag has to be cleared before UpdateHover, which skips active handles; the handle
// under the pointer is then highlighted again at once.
void CCropHandle::OnMouseReleaseEvent(const QPoint& p, Qt::MouseButton button)
{
    if (!m_bEnabled || !GUI::IsActionButton(button)) return;
    m_bHover = false;
    m_bActive = false;
    m_Offset = QPoint(0, 0);
    UpdateHover(p);
}

// Ends a drag as well as the highlight, since the pointer is no longer over the label.
void CCropHandle::OnLeaveEvent()
{
    if (!m_bEnabled) return;
    m_bHover = false;
    m_bActive = false;
    m_Offset = QPoint(0, 0);
}

void CCropHandle::OnPaint(QPainter& painter) const
{
    // The eMove handle has no mark of its own; it is an area, not a point.
    if (!m_bEnabled || m_uiAlignment == eMove) return;
    painter.save();
    painter.setPen(QPen(m_bHover ? QColor(64, 64, 64) : QColor(32, 32, 32), 1, Qt::SolidLine));
    painter.setBrush(QBrush(m_bHover ? QColor(255, 255, 255) : QColor(160, 160, 160), Qt::SolidPattern));
    // The two signs mirror one corner shape so that its arms run into the selection from whichever
    // corner it sits on.
    switch (m_uiAlignment) {
    case eLeft | eTop: DrawCorner(painter, 1, 1); break;
    case eTop | eRight: DrawCorner(painter, -1, 1); break;
    case eRight | eBottom: DrawCorner(painter, -1, -1); break;
    case eLeft | eBottom: DrawCorner(painter, 1, -1); break;
    case eTop:
    case eBottom: DrawSide(painter, true); break;
    case eLeft:
    case eRight: DrawSide(painter, false); break;
    default: break;
    }
    painter.restore();
}

// The tables describe an L for the top left corner, with arms reaching 9 pixels to the right and
// down. A sign of -1 flips the arm, so (-1, 1) gives the top right corner.
void CCropHandle::DrawCorner(QPainter& painter, int sx, int sy) const
{
    static constexpr int X[11] = {-1, 7, 9, 9, 7, 3, 3, 1, -1, -3, -3};
    static constexpr int Y[11] = {-3, -3, -1, 1, 3, 3, 7, 9, 9, 7, -1};
    QPoint points[11];
    for (int j = 0; j < 11; ++j) points[j] = QPoint(m_Pos.x() + sx * X[j], m_Pos.y() + sy * Y[j]);
    GUI::DrawPolygon(painter, points, 11);
}

// One bar with cut corners, 18 by 6 pixels, lying for the top and bottom edges and standing for
// the left and right ones.
void CCropHandle::DrawSide(QPainter& painter, bool horizontal) const
{
    static constexpr int HX[8] = {-9, -7, 7, 9, 9, 7, -7, -9};
    static constexpr int HY[8] = {-1, -3, -3, -1, 1, 3, 3, 1};
    static constexpr int VX[8] = {-3, -1, 1, 3, 3, 1, -1, -3};
    static constexpr int VY[8] = {-7, -9, -9, -7, 7, 9, 9, 7};
    QPoint points[8];
    for (int j = 0; j < 8; ++j)
        points[j] = horizontal ? QPoint(m_Pos.x() + HX[j], m_Pos.y() + HY[j])
                               : QPoint(m_Pos.x() + VX[j], m_Pos.y() + VY[j]);
    GUI::DrawPolygon(painter, points, 8);
}

// ---- selection ----------------------------------------------------------------------------------------

CCropSelection::CCropSelection(const SCropData* settings)
    : m_pSettings(settings),
      m_Handles{{this, CCropHandle::eLeft | CCropHandle::eTop},    {this, CCropHandle::eTop | CCropHandle::eRight},
                {this, CCropHandle::eRight | CCropHandle::eBottom}, {this, CCropHandle::eLeft | CCropHandle::eBottom},
                {this, CCropHandle::eTop},                          {this, CCropHandle::eBottom},
                {this, CCropHandle::eLeft},                         {this, CCropHandle::eRight},
                {this, CCropHandle::eMove}}
{
    Reset();
}

// Forgets the frame, which has two effects: the mouse and paint methods return early, and the next
// SetFrame is accepted. The settings pointer is kept, so the new default selection follows the
// ratio set there at that time.
void CCropSelection::Reset()
{
    m_fLowestRatio = 1.0f;
    m_fHighestRatio = 1.0f;
    // Marks the spiral's orientation as undecided, so the next paint chooses it from the shape
    // alone.
    m_iOrientation = -1;
    for (Helper::SRangedRect<int>* r : {&m_Frame, &m_DefaultSelection, &m_Selection}) {
        *r = Helper::SRangedRect<int>();
        r->Clr();
    }
    m_XPositions.clear();
    m_YPositions.clear();
    for (CCropHandle& h : m_Handles) h.Reset();
}

// Takes effect only while the frame is empty. The window calls this on every render, including
// those during a drag, and without the guard each one would throw the user's selection away.
void CCropSelection::SetFrame(const Helper::SRangedRect<int>& r)
{
    if (!m_Frame.IsEmpty()) return;
    m_Frame = r;
    // Right and bottom are moved in by one so that they name the last pixel of the picture instead
    // of the first one behind it.
    m_Frame.SetBottom(m_Frame.Bottom() - 1);
    m_Frame.SetRight(m_Frame.Right() - 1);
    m_Frame.InheritRange();
    m_DefaultSelection = GetDefaultSelection(m_Frame);
    m_Selection = m_DefaultSelection;
    // Limits for a typed ratio: the narrowest crop is kMinSize wide at full height, the flattest
    // is full width at kMinSize height. A height of 0 would divide by zero, so the value from
    // Reset stays in that case.
    if (r.Height() > 0) m_fLowestRatio = float(kMinSize) / float(r.Height());
    m_fHighestRatio = float(r.Width()) / float(kMinSize);
    GUI::LogLine(QString("CCropSelection::SetFrame()-> w: %1    h: %2").arg(r.Width()).arg(r.Height()));
}

// Finds the largest centred rectangle of the wanted ratio. In a frame of 800 by 600, ratio 1 gives
// 600 by 600 moved in by 100 from the left, and ratio 2 gives 800 by 400 moved down by 100.
// Without a ratio it is the frame itself.
Helper::SRangedRect<int> CCropSelection::GetDefaultSelection(const Helper::SRangedRect<int>& frame) const
{
    const float a = m_pSettings ? m_pSettings->fAspectRatio : -1.0f;
    if (!(a > 0.0f)) return frame;
    const int W = frame.Width(), H = frame.Height();
    int w = W, h = H;
    // A frame wider than the ratio is limited by its height, a narrower one by its width.
    if (H > 0 && float(W) / float(H) >= a) {
        w = MathRound(float(H) * a);
        h = H;
    } else {
        w = W;
        h = MathRound(float(W) / a);
    }
    const int dx = Helper::MathMax((W - w) / 2, 0), dy = Helper::MathMax((H - h) / 2, 0);
    Helper::SRangedRect<int> s;
    s.CopyRange(frame);
    s.Set(frame.Left() + dx, frame.Top() + dy, frame.Left() + dx + w, frame.Top() + dy + h);
    return s;
}

// Converts label pixels to fractions, which is what makes the result independent of the preview
// size. With a frame 400 wide, a left edge 100 pixels inside it becomes 0.25. Without a selection
// the answer is the whole picture.
Helper::SRangedRectRel CCropSelection::GetRel() const
{
    Helper::SRangedRectRel rel;
    rel.Set(0.0f, 0.0f, 1.0f, 1.0f);
    const int W = m_Frame.Width(), H = m_Frame.Height();
    if (!HasSelection() || W <= 0 || H <= 0) return rel;
    rel.Set(float(Helper::MathMax(m_Selection.Left() - m_Frame.Left(), 0)) / float(W),
            float(Helper::MathMax(m_Selection.Top() - m_Frame.Top(), 0)) / float(H),
            float(Helper::MathMax(m_Selection.Right() - m_Frame.Left(), 0)) / float(W),
            float(Helper::MathMax(m_Selection.Bottom() - m_Frame.Top(), 0)) / float(H));
    return rel;
}

// A selection is whatever differs from the frame. With a fixed ratio that does not match the
// picture, the default selection already counts, before the user has dragged anything.
bool CCropSelection::HasSelection() const { return !m_Frame.IsEmpty() && m_Selection != m_Frame; }

// Tells the window whether resetting the selection would change anything.
bool CCropSelection::HasDefaultSelection() const
{
    return !m_Frame.IsEmpty() && m_Selection == m_DefaultSelection;
}

// Below twice the minimum size on either side a ratio leaves too little room to work with, and the
// window disables the ratio list.
bool CCropSelection::IsKeepAspectPossible() const
{
    return !m_Frame.IsEmpty() && m_Frame.Width() >= 2 * kMinSize && m_Frame.Height() >= 2 * kMinSize;
}

bool CCropSelection::KeepAspect() const { return m_pSettings && m_pSettings->fAspectRatio > 0.0f; }

// Edges belong to the selection. While it still equals the frame the answer is false, so the eMove
// handle cannot be grabbed when there is nowhere to move to.
bool CCropSelection::IsHitting(const QPoint& p) const
{
    return HasSelection() && m_Selection.Left() <= p.x() && p.x() <= m_Selection.Right() &&
           m_Selection.Top() <= p.y() && p.y() <= m_Selection.Bottom();
}

// Near a corner one press can activate both the corner handle and eMove. The lowest index wins,
// and eMove is last in the list, so resizing takes precedence over moving. kHandles means that
// none is active.
unsigned CCropSelection::GetActiveHandle() const
{
    for (unsigned i = 0; i < unsigned(kHandles); ++i)
        if (m_Handles[i].IsActive()) return i;
    return unsigned(kHandles);
}

// Takes the edges as given: neither the minimum size nor the ratio is enforced here, so the caller
// has to pass a sensible rectangle. The handles are moved along.
void CCropSelection::SetSelection(int left, int top, int right, int bottom)
{
    m_Selection.Set(left, top, right, bottom);
    Update();
}

void CCropSelection::Update()
{
    if (m_Frame.IsEmpty()) return;
    const int L = m_Selection.Left(), T = m_Selection.Top(), R = m_Selection.Right(), B = m_Selection.Bottom();
    const int midX = (L + R) / 2, midY = (T + B) / 2;
    // The order has to match the handle list in the constructor: four corners clockwise from the
    // top left, then top, bottom, left, right, and the centre for eMove.
    const QPoint positions[kHandles] = {{L, T},    {R, T},    {R, B},    {L, B},      {midX, T},
                                        {midX, B}, {L, midY}, {R, midY}, {midX, midY}};
    const bool wide = m_Selection.Width() >= kMinSize, tall = m_Selection.Height() >= kMinSize;
    // Corner handles change both axes at once, which a fixed ratio does not allow, so they are off
    // while one is set.
    const bool corners = wide && tall && !KeepAspect();
    for (int i = 0; i < kHandles; ++i) {
        CCropHandle& h = m_Handles[i];
        h.SetPos(positions[i]);
        const unsigned a = h.GetAlignment();
        // A corner carries a horizontal and a vertical flag and is caught by this first test; the
        // inner test tells it from a plain left or right handle.
        if (a & (CCropHandle::eLeft | CCropHandle::eRight))
            h.SetEnable((a & (CCropHandle::eTop | CCropHandle::eBottom)) ? corners : wide);
        else if (a & (CCropHandle::eTop | CCropHandle::eBottom))
            h.SetEnable(tall);
        else
            h.SetEnable(true);
    }
}

// Restores the ratio after one edge has been moved. The edge argument names that edge, c is the
// centre before the move and r already contains the new edge. The other axis is spread evenly
// around c, then the dragged edge is recomputed.
void CCropSelection::AdjustAspect(unsigned edge, const QPoint& c, QRect& r) const
{
    const float a = m_pSettings ? m_pSettings->fAspectRatio : -1.0f;
    if (!(a > 0.0f)) return;
    if (edge & (CCropHandle::eLeft | CCropHandle::eRight)) {
        // The distance from the centre to the nearer frame edge bounds how far the other axis can
        // grow evenly.
        const int room = Helper::MathMin(c.y() - m_Frame.Top(), m_Frame.Bottom() - c.y());
        // Half the matching height. At ratio 2 and a width of 200 pixels this is 50, so the
        // rectangle reaches from 50 above the centre to 50 below.
        const int half = MathClamp(MathRound(float(r.right() - r.left() + 1) / (2.0f * a)), 20, room);
        r.setTop(c.y() - half);
        r.setBottom(c.y() + half);
        // Goes back from the height actually reached to the width, because the clamp may have
        // shortened it. If only 30 pixels were free in the example, the height is 61 and the width
        // becomes 122, with the opposite edge staying put.
        const int n = MathRound(float(r.bottom() - r.top() + 1) * a);
        if (edge & CCropHandle::eLeft)
            r.setLeft(r.right() - n);
        else
            r.setRight(r.left() + n);
    } else if (edge & (CCropHandle::eTop | CCropHandle::eBottom)) {
        // The same procedure with the axes exchanged: the width is spread around the centre, then
        // the dragged top or bottom edge follows from it.
        const int room = Helper::MathMin(c.x() - m_Frame.Left(), m_Frame.Right() - c.x());
        const int half = MathClamp(MathRound(0.5f * a * float(r.bottom() - r.top() + 1)), 20, room);
        r.setLeft(c.x() - half);
        r.setRight(c.x() + half);
        const int n = MathRound(float(r.right() - r.left() + 1) / a);
        if (edge & CCropHandle::eTop)
            r.setTop(r.bottom() - n);
        else
            r.setBottom(r.top() + n);
    }
}

// Passed to all handles, since each decides from its own hover state whether the press is meant
// for it.
void CCropSelection::OnMousePressEvent(const QPoint& p, Qt::MouseButton button)
{
    if (m_Frame.IsEmpty()) return;
    for (CCropHandle& h : m_Handles) h.OnMousePressEvent(p, button);
}

void CCropSelection::OnMouseReleaseEvent(const QPoint& p, Qt::MouseButton button)
{
    if (m_Frame.IsEmpty()) return;
    for (CCropHandle& h : m_Handles) h.OnMouseReleaseEvent(p, button);
}

void CCropSelection::OnLeaveEvent()
{
    if (m_Frame.IsEmpty()) return;
    for (CCropHandle& h : m_Handles) h.OnLeaveEvent();
}

// Two modes: without an active handle the event merely refreshes the hover states; with one it
// moves or resizes the selection. Nothing accumulates across events, as every step starts from the
// current selection.
void CCropSelection::OnMouseMoveEvent(const QPoint& p, Qt::MouseButtons buttons)
{
    if (m_Frame.IsEmpty()) return;
    const unsigned k = GetActiveHandle();
    if (k >= unsigned(kHandles)) {
        for (CCropHandle& h : m_Handles) h.OnMouseMoveEvent(p, buttons);
        return;
    }
    const CCropHandle& handle = m_Handles[k];
    const Helper::SRangedRect<int>& f = m_Frame;
    // The wanted handle position is the pointer minus the grab offset, held inside the frame so
    // that a pointer far outside pins the handle to the border.
    const int x = MathClamp(p.x() - handle.GetOffset().x(), f.Left(), f.Right());
    const int y = MathClamp(p.y() - handle.GetOffset().y(), f.Top(), f.Bottom());
    const unsigned a = handle.GetAlignment();
    if (a == CCropHandle::eMove) {
        // The step is measured from the handle's present position, which Update has moved along
        // after the previous step.
        const int dx = x - handle.GetPos().x(), dy = y - handle.GetPos().y();
        const int w = m_Selection.Width(), h = m_Selection.Height();
        int left = m_Selection.Left() + dx, right = 0, top = m_Selection.Top() + dy, bottom = 0;
        // Stopping at a border must not shrink the selection, so the opposite edge is rebuilt from
        // the size. With the frame starting at 10 and a selection from 20 to 120, a step of -30
        // gives 10 to 110.
        if (left < f.Left()) {
            left = f.Left();
            right = left + w;
        } else {
            right = m_Selection.Right() + dx;
        }
        if (top < f.Top()) {
            top = f.Top();
            bottom = top + h;
        } else {
            bottom = m_Selection.Bottom() + dy;
        }
        // The same for the far borders. The size kept here was read before any edge changed.
        if (right > f.Right()) {
            right = f.Right();
            left = right - w;
        }
        if (bottom > f.Bottom()) {
            bottom = f.Bottom();
            top = bottom - h;
        }
        m_Selection.SetLeft(left);
        m_Selection.SetTop(top);
        m_Selection.SetRight(right);
        m_Selection.SetBottom(bottom);
    } else {
        // Limits that keep the dragged edge at least kMinSize from the opposite one. They are
        // themselves clamped to the frame, for selections near its border.
        const int maxLeft = MathClamp(m_Selection.Right() - kMinSize, f.Left(), f.Right());
        const int maxTop = MathClamp(m_Selection.Bottom() - kMinSize, f.Top(), f.Bottom());
        const int minRight = MathClamp(m_Selection.Left() + kMinSize, f.Left(), f.Right());
        const int minBottom = MathClamp(m_Selection.Top() + kMinSize, f.Top(), f.Bottom());
        if (!KeepAspect()) {
            // The four tests are independent, so a corner handle with two flags moves two edges in
            // one step.
            if (a & CCropHandle::eLeft) m_Selection.SetLeft(MathClamp(x, f.Left(), maxLeft));
            if (a & CCropHandle::eTop) m_Selection.SetTop(MathClamp(y, f.Top(), maxTop));
            if (a & CCropHandle::eRight) m_Selection.SetRight(MathClamp(x, minRight, f.Right()));
            if (a & CCropHandle::eBottom) m_Selection.SetBottom(MathClamp(y, minBottom, f.Bottom()));
        } else {
            // Works on a copy, because AdjustAspect moves edges the user is not dragging and
            // passes through intermediate states.
            QRect r = m_Selection;
            // The centre is taken before the edge moves, so the other axis grows evenly on both
            // sides instead of drifting with the drag.
            const QPoint c((m_Selection.Left() + m_Selection.Right()) / 2,
                           (m_Selection.Top() + m_Selection.Bottom()) / 2);
            // With a ratio set the corner handles are disabled, so just one of these four branches
            // applies to a drag.
            if (a & CCropHandle::eLeft) {
                r.setLeft(MathClamp(x, f.Left(), maxLeft));
                AdjustAspect(CCropHandle::eLeft, c, r);
            }
            if (a & CCropHandle::eTop) {
                r.setTop(MathClamp(y, f.Top(), maxTop));
                AdjustAspect(CCropHandle::eTop, c, r);
            }
            if (a & CCropHandle::eRight) {
                r.setRight(MathClamp(x, minRight, f.Right()));
                AdjustAspect(CCropHandle::eRight, c, r);
            }
            if (a & CCropHandle::eBottom) {
                r.setBottom(MathClamp(y, minBottom, f.Bottom()));
                AdjustAspect(CCropHandle::eBottom, c, r);
            }
            // Rounding and the recomputed edge can leave the permitted area, so all four edges are
            // clamped once more. Frame and minimum size take precedence over an exact ratio.
            m_Selection.SetLeft(MathClamp(r.left(), f.Left(), maxLeft));
            m_Selection.SetTop(MathClamp(r.top(), f.Top(), maxTop));
            m_Selection.SetRight(MathClamp(r.right(), minRight, f.Right()));
            m_Selection.SetBottom(MathClamp(r.bottom(), minBottom, f.Bottom()));
        }
    }
    // The next step of the drag measures from the handles' new places.
    Update();
}

// Paints the outline first, the help lines over it and the handles last. During a drag the handles
// are left out so that they do not hide the edge being placed.
void CCropSelection::OnPaint(QPainter& painter)
{
    if (m_Frame.IsEmpty()) return;
    painter.save();
    painter.setPen(QPen(LineColor(1), 1, Qt::DashDotLine));
    const int L = m_Selection.Left(), T = m_Selection.Top(), R = m_Selection.Right(), B = m_Selection.Bottom();
    painter.drawLine(L, T, R, T);
    painter.drawLine(L, T, L, B);
    painter.drawLine(R, B, R, T);
    painter.drawLine(R, B, L, B);
    painter.restore();
    DrawHelper(painter);
    if (!IsHandleActive())
        for (const CCropHandle& h : m_Handles) h.OnPaint(painter);
}

// ---- help lines -----------------------------------------------------------------------------------------

void CCropSelection::DrawHelper(QPainter& painter)
{
    // Without settings there are no help lines; any type other than 1 or 2 draws none either.
    if (!m_pSettings) return;
    if (m_pSettings->iHelperType == 1)
        DrawHelpLines(painter, *m_pSettings);
    else if (m_pSettings->iHelperType == 2)
        DrawHelpSpiral(painter, *m_pSettings);
}

// Draws a pair of lines per axis, mirrored about the centre. With a portion of one third and a
// width of 300 they stand at 100 and 200, with 0.381966 at 115 and 185.
void CCropSelection::DrawHelpLines(QPainter& painter, const SCropData& settings) const
{
    const float p = settings.fHelperPortion;
    if (!(p > 0.0f)) return;
    // The clamp keeps both lines visibly inside the selection even for an extreme portion.
    const float f = MathClamp(p, 0.1f, 0.9f), g = MathClamp(1.0f - p, 0.1f, 0.9f);
    const int L = m_Selection.Left(), T = m_Selection.Top(), R = m_Selection.Right(), B = m_Selection.Bottom();
    const int W = Helper::MathMax(R - L, 0), H = Helper::MathMax(B - T, 0);
    const int x1 = L + MathRound(f * float(W)), x2 = L + MathRound(g * float(W));
    const int y1 = T + MathRound(f * float(H)), y2 = T + MathRound(g * float(H));
    painter.save();
    painter.setPen(QPen(QColor(Qt::lightGray), 1, Qt::DashLine));
    GUI::DrawShadowedLine(painter, QLine(x1, T, x1, B), -1);
    GUI::DrawShadowedLine(painter, QLine(x2, T, x2, B), -1);
    GUI::DrawShadowedLine(painter, QLine(L, y1, R, y1), -1);
    GUI::DrawShadowedLine(painter, QLine(L, y2, R, y2), -1);
    painter.restore();
}

// Cuts a rectangle at a height given as a fraction and returns the upper or the lower part. Both
// parts contain the cutting row: from 0 to 100 with p = 0.6 they are 0..60 and 60..100, so their
// frames share one line.
QRect CCropSelection::GetHorizontalPortion(const QRect& r, float p, bool first)
{
    const int d = MathClamp(r.top() + MathRound(p * float(Helper::MathMax(r.bottom() - r.top(), 0))), r.top(),
                            r.bottom());
    return first ? QRect(QPoint(r.left(), r.top()), QPoint(r.right(), d))
                 : QRect(QPoint(r.left(), d), QPoint(r.right(), r.bottom()));
}

// The same cut along the width; first means the left part.
QRect CCropSelection::GetVerticalPortion(const QRect& r, float p, bool first)
{
    const int d = MathClamp(r.left() + MathRound(p * float(Helper::MathMax(r.right() - r.left(), 0))), r.left(),
                            r.right());
    return first ? QRect(QPoint(r.left(), r.top()), QPoint(d, r.bottom()))
                 : QRect(QPoint(d, r.top()), QPoint(r.right(), r.bottom()));
}

// Starts the recursive spiral. A wide selection begins with orientation 0, which splits off its
// left part, a tall one with 1, which splits off the top.
void CCropSelection::DrawHelpSpiral(QPainter& painter, const SCropData& settings)
{
    m_iArcs = 0;
    const int W = m_Selection.Width(), H = m_Selection.Height();
    if (W < 1 || H < 1) return;
    // A selection near square keeps its orientation, so the spiral does not
    // jump while the user drags across 1:1.
    const float x = float(W) / float(H);
    // A wide selection turns tall below 0.95 and turns back only above 1.05. At 0.97 it therefore
    // keeps whichever orientation it had; only an undecided one is judged at exactly 1.
    if (m_iOrientation < 0)
        m_iOrientation = x < 1.0f ? 1 : 0;
    else if (m_iOrientation == 0)
        m_iOrientation = x < 0.95f ? 1 : 0;
    else
        m_iOrientation = x <= 1.05f ? 1 : 0;
    // The remembered line positions belong to one paint. Left over from the last one, they would
    // suppress the frame lines now.
    m_XPositions.clear();
    m_YPositions.clear();
    DrawSpiralSegment(m_iOrientation, painter, m_Selection, settings, 0);
}

// Cuts r into a part a, which gets a quarter arc, and a rest b, which is handed to the next level.
// Unflipped, t = 0, 1, 2, 3 take a from the left, top, right and bottom, so the rest winds
// inwards. With the golden portion, a takes about 618 of 1000 pixels and b 382.
void CCropSelection::DrawSpiralSegment(int t, QPainter& painter, const QRect& r, const SCropData& settings,
                                       unsigned depth)
{
    const float p = settings.fHelperPortion;
    // The depth limit ends the recursion even if rounding should keep the rest from shrinking;
    // usually the size test below ends it sooner.
    if (IsInverted(r) || !(p > 0.0f) || depth > 31) return;
    if (Helper::MathMin(r.right() + 1 - r.left(), r.bottom() + 1 - r.top()) < 5) return;
    const float f = MathClamp(p, 0.1f, 0.9f), g = MathClamp(1.0f - p, 0.1f, 0.9f);
    // Steps 0 and 2 cut along the width and obey the left-right flip, steps 1 and 3 cut along the
    // height and obey the other.
    const bool flip = (t == 0 || t == 2) ? settings.bHelperFlipX : settings.bHelperFlipY;
    QRect a, b;
    switch (t) {
    case 0:
        // A flip takes a from the opposite side at the same size: instead of the left part up to g
        // it is the right part from f on, and b is the remainder in both cases.
        a = flip ? GetVerticalPortion(r, f, false) : GetVerticalPortion(r, g, true);
        b = flip ? GetVerticalPortion(r, f, true) : GetVerticalPortion(r, g, false);
        break;
    case 1:
        a = flip ? GetHorizontalPortion(r, f, false) : GetHorizontalPortion(r, g, true);
        b = flip ? GetHorizontalPortion(r, f, true) : GetHorizontalPortion(r, g, false);
        break;
    case 2:
        a = flip ? GetVerticalPortion(r, g, true) : GetVerticalPortion(r, f, false);
        b = flip ? GetVerticalPortion(r, g, false) : GetVerticalPortion(r, f, true);
        break;
    case 3:
        a = flip ? GetHorizontalPortion(r, g, true) : GetHorizontalPortion(r, f, false);
        b = flip ? GetHorizontalPortion(r, g, false) : GetHorizontalPortion(r, f, true);
        break;
    default: return;
    }
    const bool fx = settings.bHelperFlipX, fy = settings.bHelperFlipY;
    // Corrects which quarter of the ellipse is drawn, since a mirrored box needs a mirrored arc.
    // Both flips together turn it by two quarters. With the top-bottom flip alone, step 0 gives
    // -1, which MathLoop brings round to 3: the upper left quarter becomes the lower left one.
    int s = 0;
    if (fx && fy)
        s = 2;
    else if (fy)
        s = (t == 0 || t == 2) ? -1 : 1;
    else if (fx)
        s = (t == 0 || t == 2) ? 1 : -1;
    if (IsInverted(a)) return;
    if (settings.bSpiralFrames) {
        DrawSegmentFrame(painter, b);
        DrawSegmentFrame(painter, a);
    }
    DrawSpiralArc(painter, a, Helper::MathLoop(t + s, 0, 3));
    ++m_iArcs;
    // The next step number rotates the cutting side by one, which is what makes the arcs join into
    // a spiral.
    DrawSpiralSegment(Helper::MathLoop(t + 1, 0, 3), painter, b, settings, depth + 1);
}

// Draws a quarter of an ellipse twice as wide and high as the box, so that the quarter fills the
// box. Kinds 0 to 3 are the upper left, upper right, lower right and lower left quarter.
void CCropSelection::DrawSpiralArc(QPainter& painter, const QRect& a, int kind)
{
    const int w = a.right() + 1 - a.left(), h = a.bottom() + 1 - a.top();
    int dx = 0, dy = 0, start = 0;
    switch (kind) {
    // Angles count counter-clockwise from three o'clock, so a quarter starting at 90 is the upper
    // left one. The shifts move the ellipse until that quarter lies over the box.
    case 0: start = 90; break;
    case 1: dx = -w; start = 0; break;
    case 2: dx = -w; dy = -h; start = 270; break;
    case 3: dy = -h; start = 180; break;
    default: break;
    }
    // For a box of 100 by 60 at the origin, kind 0 spans (0, 0) to (198, 118). The 2 taken off
    // keeps the inclusive corners symmetric about the box's last pixel.
    const QRect ellipse(QPoint(a.left() + dx, a.top() + dy), QPoint(a.left() + dx + 2 * w - 2, a.top() + dy + 2 * h - 2));
    painter.save();
    painter.setPen(QPen(QColor(Qt::lightGray), 1, Qt::DashLine));
    GUI::DrawShadowedArc(painter, ellipse, start, 90, -1);
    painter.restore();
}

// Neighbouring boxes share edges, and a dotted line drawn twice could lose its gaps. The positions
// already used are therefore remembered, rows and columns separately, until the next spiral
// starts.
void CCropSelection::DrawSegmentFrame(QPainter& painter, const QRect& r)
{
    painter.save();
    painter.setPen(QPen(QColor(Qt::gray), 1, Qt::DotLine));
    if (!m_YPositions.contains(r.top())) {
        painter.drawLine(r.left(), r.top(), r.right(), r.top());
        m_YPositions.append(r.top());
    }
    if (!m_XPositions.contains(r.right())) {
        painter.drawLine(r.right(), r.top(), r.right(), r.bottom());
        m_XPositions.append(r.right());
    }
    if (!m_YPositions.contains(r.bottom())) {
        painter.drawLine(r.right(), r.bottom(), r.left(), r.bottom());
        m_YPositions.append(r.bottom());
    }
    if (!m_XPositions.contains(r.left())) {
        painter.drawLine(r.left(), r.bottom(), r.left(), r.top());
        m_XPositions.append(r.left());
    }
    painter.restore();
}

// ---- label ----------------------------------------------------------------------------------------------

CCropLabel::CCropLabel(CCropWindow* window)
    : GUI::CBaseLabel(window), m_pWindow(window), m_Selection(window->GetCropData())
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Without tracking Qt reports moves only while a button is down. The hover state would then
    // not be set before the press, and no handle could be grabbed.
    setMouseTracking(true);
    m_ImageRect.Clr();
}

// The settings belong to the window; the label passes on the window's pointer, the same one its
// selection was built with.
const SCropData* CCropLabel::GetCropData() const { return m_pWindow->GetCropData(); }

// Leaves the pixmap in place, so the old picture stays visible until the next render delivers a
// new frame.
void CCropLabel::Reset()
{
    m_Selection.Reset();
    m_ImageRect = Helper::SRangedRect<int>();
    m_ImageRect.Clr();
}

// Maps the picture's place within the preview, given as fractions, onto the label area inside the
// border. The image rectangle follows every call, the selection's frame only the first one after a
// reset.
void CCropLabel::SetImageFrameRel(const Helper::SRangedRectRel& rel)
{
    Helper::SRangedRect<int> inner;
    inner.SetRange(Helper::SRange<int>(kBorder, width() - kBorder), Helper::SRange<int>(kBorder, height() - kBorder));
    inner.Maximise();
    m_ImageRect = Helper::CombineRects(inner, rel);
    m_Selection.SetFrame(m_ImageRect);
}

// Gate for the mouse and paint handlers below: without a valid pixmap they leave the selection
// alone and send no update.
bool CCropLabel::HasPicture() const
{
    const QPixmap p = pixmap();
    return GUI::IsPixmapValid(&p);
}

void CCropLabel::mousePressEvent(QMouseEvent* e)
{
    if (HasPicture()) {
        m_Selection.OnMousePressEvent(e->position().toPoint(), e->button());
        // Flag 1 asks the window to refresh its controls as well as the picture.
        emit SigUpdate(1);
    }
    GUI::CBaseLabel::mousePressEvent(e);
}

void CCropLabel::mouseMoveEvent(QMouseEvent* e)
{
    if (HasPicture()) {
        m_Selection.OnMouseMoveEvent(e->position().toPoint(), e->buttons());
        // Flag 0 renders the picture without touching the controls, which keeps the frequent move
        // events cheaper; the release that ends a drag brings the controls up to date.
        emit SigUpdate(0);
    }
    GUI::CBaseLabel::mouseMoveEvent(e);
}

void CCropLabel::mouseReleaseEvent(QMouseEvent* e)
{
    if (HasPicture()) {
        m_Selection.OnMouseReleaseEvent(e->position().toPoint(), e->button());
        emit SigUpdate(1);
    }
    GUI::CBaseLabel::mouseReleaseEvent(e);
}

void CCropLabel::mouseDoubleClickEvent(QMouseEvent* e)
{
    // Only a double click inside a real selection resets it; a click beside it, or while the whole
    // picture is selected, changes nothing.
    if (HasPicture() && m_Selection.IsHitting(e->position().toPoint())) {
        // The next render fixes the frame again and with it the default selection.
        m_Selection.Reset();
        emit SigUpdate(1);
    }
    GUI::CBaseLabel::mouseDoubleClickEvent(e);
}

void CCropLabel::leaveEvent(QEvent* e)
{
    if (HasPicture()) {
        m_Selection.OnLeaveEvent();
        emit SigUpdate(1);
    }
    GUI::CBaseLabel::leaveEvent(e);
}

// The order is picture, caption, selection, so the outline and the handles stay visible over the
// caption.
void CCropLabel::paintEvent(QPaintEvent*)
{
    if (!HasPicture()) return;
    const QPixmap picture = pixmap();
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // The pixmap has the size of the whole label and is scaled into the area inside the border:
    // 972 by 612 is drawn as 960 by 600 at (6, 6).
    painter.drawPixmap(QRect(kBorder, kBorder, picture.width() - 2 * kBorder, picture.height() - 2 * kBorder),
                       picture);
    // The caption is placed relative to the selection, so it moves along while the crop is
    // dragged.
    const Helper::SRangedRect<int> selection = Helper::CombineRects(m_ImageRect, m_Selection.GetRel());
    DrawText(painter, selection, *GetCropData(), true);
    m_Selection.OnPaint(painter);
}

CCropLabel::SCaptionLayout CCropLabel::CaptionLayout(const Helper::SRangedRect<int>& area, const SCropData& settings,
                                                     int deviceWidth, int deviceHeight)
{
    // Stays as constructed when the input is unusable; the caller checks valid before it uses
    // anything else.
    SCaptionLayout layout;
    const int W = area.Width(), H = area.Height();
    static constexpr int kDivisor[3] = {40, 30, 20};
    // Also guards the divisor table, which has entries for text sizes 0 to 2 only.
    if (W <= 0 || H <= 0 || settings.iTextSize < 0 || settings.iTextSize > 2) return layout;
    // The size follows the shorter side, so the caption scales with the crop: 800 by 600 gives 15,
    // 20 or 30 points for the three sizes. The lower bound is there because QFont refuses a size
    // of 0.
    layout.pointSize = Helper::MathMax(float(Helper::MathMin(W, H)) / float(kDivisor[settings.iTextSize]), 0.01f);
    // A twentieth of the height is kept free above and below, 30 pixels at a height of 600.
    layout.margin = Helper::MathMax(H / 20, 1);
    const int left = area.Left(), top = area.Top() + layout.margin;
    const int width = Helper::MathMin(W, deviceWidth), height = Helper::MathMin(H - 2 * layout.margin, deviceHeight);
    // The corners are inclusive, hence the 1 subtracted from each extent.
    layout.textRect = QRect(QPoint(left, top), QPoint(left + width - 1, top + height - 1));
    layout.flags = settings.bTextAtBottom ? int(Qt::AlignHCenter | Qt::AlignBottom) : int(Qt::AlignHCenter | Qt::AlignTop);
    layout.valid = true;
    return layout;
}

QFont CCropLabel::CaptionFont(const SCropData& settings, float pointSize)
{
    // A family the system lacks (the default one on most Linux systems) is
    // replaced by its default sans font; the stored name stays as it is.
    QFont font(settings.strFont);
    font.setStyleHint(QFont::SansSerif);
    font.setItalic(false);
    font.setPointSizeF(double(pointSize));
    return font;
}

// Shared by the preview and by CCropWindow::DrawText. It lays out the caption for the device being
// painted on, so both use the same proportions; the dark box belongs to the preview path alone.
void CCropLabel::DrawText(QPainter& painter, const Helper::SRangedRect<int>& area, const SCropData& settings,
                          bool preview)
{
    const QPaintDevice* device = painter.device();
    if (!device) return;
    const SCaptionLayout layout = CaptionLayout(area, settings, device->width(), device->height());
    if (!layout.valid) return;
    // Clip, font, pen and composition mode are all changed below; the restore at the end gives the
    // caller its painter back.
    painter.save();
    // However long the caption, it never reaches past its area.
    painter.setClipRect(QRect(area.Left(), area.Top(), area.Width(), area.Height()), Qt::IntersectClip);
    const QFont font = CaptionFont(settings, layout.pointSize);
    painter.setFont(font);
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (preview && !settings.strText.isEmpty() && settings.bTextBackground) {
        // Measured for the device painted on, so the box fits the text at that device's
        // resolution.
        const QFontMetrics metrics(font, const_cast<QPaintDevice*>(device));
        QRect box = metrics.boundingRect(layout.textRect, layout.flags, settings.strText);
        const float ps = layout.pointSize;
        // The box is padded in proportion to the font and cut at the area. At 20 points that is 7
        // pixels on the left, 5 on the right, 4 above and 3 below.
        box.setLeft(Helper::MathMax(box.left() - MathRound(ps * 0.35f), area.Left()));
        box.setRight(Helper::MathMin(box.right() + MathRound(ps * 0.25f), area.Right()));
        box.setTop(Helper::MathMax(box.top() - MathRound(ps * 0.2f), area.Top()));
        box.setBottom(Helper::MathMin(box.bottom() + MathRound(ps * 0.15f), area.Bottom()));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QBrush(QColor(64, 64, 64, 128), Qt::SolidPattern));
        // The half-transparent box has to be blended to let the picture show through; in the
        // Source mode set by paintEvent it would replace the pixels instead.
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.drawRect(box);
    }
    painter.setPen(QColor(255, 255, 255, 255));
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // Plain text: the caption is never read as markup.
    painter.drawText(layout.textRect, layout.flags, settings.strText);
    painter.restore();
}

// ---- window ---------------------------------------------------------------------------------------------

CCropWindow::CCropWindow(QWidget* parent, EMode mode) : GUI::CDialog(parent), m_eMode(mode)
{
    setObjectName(mode == eExposureSeries ? "crop_window_es" : "crop_window");
    // Fallback size for the case that Qt reports no primary screen.
    QSize screen(1600, 1000);
    if (const QScreen* s = QGuiApplication::primaryScreen()) screen = s->geometry().size();
    // The preview takes 60 percent of the screen, plus the label's border of 6 pixels on both
    // sides: 1600 by 1000 gives 972 by 612.
    m_iPictureWidth = int(float(screen.width()) * 0.6f) + 12;
    m_iPictureHeight = int(float(screen.height()) * 0.6f) + 12;

    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                   Qt::WindowCloseButtonHint);
    setWindowModality(Qt::WindowModal);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    setWindowTitle(mode == eExposureSeries ? tr("Crop Window Exposure Series Title") : tr("Crop Window Title"));
    setWindowOpacity(1.0);

    auto* layout = new QVBoxLayout(this);
    GUI::AdjustLayout(layout);
    layout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Ties the dialog to the size its layout asks for, so it adapts to its contents and cannot be
    // resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Aspect, help lines and spiral flips.
    auto* top = new QHBoxLayout();
    GUI::AdjustLayout(top);
    top->addStretch();
    m_pAspectResetButton = new QPushButton(QIcon::fromTheme("CropFormatReset", QIcon()), QString(), this);
    m_pAspectResetButton->setFixedSize(26, 26);
    m_pAspectResetButton->setToolTip(Tooltip("tooltip Crop Window Reset Aspect Ratio"));
    top->addWidget(m_pAspectResetButton);
    m_pAspectBox = new GUI::CComboBox(this);
    m_pAspectBox->setToolTip(Tooltip("tooltip Crop Window Aspect Ratio"));
    m_pAspectBox->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
    m_pAspectBox->setSizePolicy(QSizePolicy::Expanding, m_pAspectBox->sizePolicy().verticalPolicy());
    m_pAspectBox->setMaxVisibleItems(30);
    // Separators take up an index of their own, so from preset 2 on the list index and the preset
    // number differ: preset 2 is at index 3. That is why the number is stored as item data.
    // Indices 0 and 1 still match, and the code relies on that.
    for (int e = 0; e < CAspectRatio::kPresetCount; ++e) {
        if (CAspectRatio::SeparatorBefore(e)) m_pAspectBox->insertSeparator(m_pAspectBox->count());
        m_pAspectBox->addItem(QIcon(), CAspectRatio::Label(e), QVariant::fromValue(CAspectRatio::ERatios(e)));
    }
    top->addWidget(m_pAspectBox);
    for (int i = 0; i < 2; ++i) {
        auto* box = new QDoubleSpinBox(this);
        box->setFixedHeight(26);
        box->setDecimals(2);
        box->setRange(1.0, 999.99);
        // Reports a typed number once it is complete. Otherwise typing 16 would first apply a
        // ratio with 1 and reset the selection.
        box->setKeyboardTracking(false);
        box->setContextMenuPolicy(Qt::NoContextMenu);
        box->setStyleSheet("QDoubleSpinBox::up-button { width: 0px; height: 0px; } QDoubleSpinBox::down-button { "
                           "width: 0px; height: 0px; }");
        box->setToolTip(Tooltip(i == 0 ? "tooltip Crop Window Aspect Ratio Value A"
                                       : "tooltip Crop Window Aspect Ratio Value B"));
        m_pValue[i] = box;
        // Connected after setRange, which raises the initial 0 to 1 and would otherwise call the
        // handler while the label does not exist yet.
        connect(box, &QDoubleSpinBox::valueChanged, this, [this, i](double) { OnAspectValueChanged(i); });
        top->addWidget(box);
        if (i == 0) {
            m_pValueColon = new QLabel(":", this);
            top->addWidget(m_pValueColon);
        }
    }
    top->addSpacing(104);
    m_pHelperGroup = new QButtonGroup(this);
    m_pHelperGroup->setExclusive(true);
    static const char* const kHelperIcons[4] = {"CropHelplines_None", "CropHelplines_GoldenerSchnitt",
                                                "CropHelplines_Drittel", "CropHelplines_GoldenSpiral"};
    static const char* const kHelperTips[4] = {
        "tooltip Crop Window Helplines None", "tooltip Crop Window Helplines GoldenerSchnitt",
        "tooltip Crop Window Helplines Drittel", "tooltip Crop Window Helplines GoldenSpiral"};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(QIcon::fromTheme(kHelperIcons[i], QIcon()), QString(), this);
        b->setFixedSize(MathRound(40.8f), 30);
        b->setCheckable(true);
        b->setToolTip(Tooltip(kHelperTips[i]));
        // The ids 0 to 3 are the cases of OnHelperChanged, so the order of the icons matters.
        m_pHelperGroup->addButton(b, i);
        top->addWidget(b, 0, Qt::AlignCenter);
    }
    // idPressed answers to the user's press and not to setChecked, so Reset can check a button
    // without running the handler.
    connect(m_pHelperGroup, &QButtonGroup::idPressed, this, &CCropWindow::OnHelperChanged);
    top->addSpacing(32);
    m_pFlipX = new QPushButton(QIcon::fromTheme("CropHelplines_flipX", QIcon()), QString(), this);
    m_pFlipY = new QPushButton(QIcon::fromTheme("CropHelplines_flipY", QIcon()), QString(), this);
    m_pFlipX->setToolTip(Tooltip("tooltip Crop Window Helplines GoldenSpiral FlipX"));
    m_pFlipY->setToolTip(Tooltip("tooltip Crop Window Helplines GoldenSpiral FlipY"));
    for (QPushButton* b : {m_pFlipX, m_pFlipY}) {
        b->setCheckable(true);
        b->setChecked(false);
        top->addWidget(b, 0, Qt::AlignLeft);
    }
    // toggled also fires when code changes the state, so unchecking in Reset goes through the
    // handlers.
    connect(m_pFlipX, &QPushButton::toggled, this, &CCropWindow::OnHelperFlipX);
    connect(m_pFlipY, &QPushButton::toggled, this, &CCropWindow::OnHelperFlipY);
    top->addStretch();
    layout->addLayout(top);
    connect(m_pAspectResetButton, &QPushButton::clicked, this, &CCropWindow::OnAspectReset);
    // Connected after the list is filled: adding the first item already changes the current index,
    // and the handler uses m_pLabel, which is created further down.
    connect(m_pAspectBox, &QComboBox::currentIndexChanged, this, &CCropWindow::OnAspectSelected);

    // The picture.
    auto* pictureRow = new QHBoxLayout();
    GUI::AdjustLayout(pictureRow);
    m_pLabel = new CCropLabel(this);
    // The same numbers size the view buffer in PlaceFrame and the image in Render, so label and
    // preview correspond pixel for pixel.
    m_pLabel->setFixedSize(m_iPictureWidth, m_iPictureHeight);
    pictureRow->addWidget(m_pLabel);
    layout->addLayout(pictureRow);
    connect(m_pLabel, &CCropLabel::SigUpdate, this, &CCropWindow::OnUpdate);

    // The caption (saving only).
    m_pCaptionRow = new QWidget(this);
    m_pCaptionRow->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Minimum);
    auto* caption = new QHBoxLayout(m_pCaptionRow);
    caption->setContentsMargins(0, 0, 0, 0);
    auto* entry = new QHBoxLayout();
    auto* sizes = new QHBoxLayout();
    auto* positions = new QHBoxLayout();
    for (QHBoxLayout* l : {entry, sizes, positions}) {
        GUI::AdjustLayout(l);
        caption->addLayout(l);
    }
    entry->addSpacing(14);
    auto* textLabel = new QLabel(tr("Texteingabe"), m_pCaptionRow);
    textLabel->setFixedWidth(123);
    entry->addWidget(textLabel, 0, Qt::AlignLeft);
    m_pTextEdit = new QLineEdit(m_pCaptionRow);
    // The field gets 80 percent of what is left after 430 pixels, 433 for a picture width of 972,
    // and at least 50 on a small screen.
    m_pTextEdit->setFixedSize(Helper::MathMax(int(float(m_iPictureWidth - 430) * 0.8f), 50), 30);
    m_pTextEdit->setMaxLength(1000);
    m_pTextEdit->setToolTip(Tooltip("tooltip Crop Window SubTitle"));
    entry->addWidget(m_pTextEdit, 0, Qt::AlignLeft);
    m_pBackgroundButton = new QPushButton(QIcon::fromTheme("CropTextBackground", QIcon()), QString(), m_pCaptionRow);
    m_pBackgroundButton->setFixedSize(30, 30);
    m_pBackgroundButton->setCheckable(true);
    m_pBackgroundButton->setToolTip(Tooltip("tooltip Crop Window Background"));
    entry->addWidget(m_pBackgroundButton, 1, Qt::AlignRight);
    connect(m_pTextEdit, &QLineEdit::textChanged, this, &CCropWindow::OnSubTitleChanged);
    connect(m_pBackgroundButton, &QPushButton::toggled, this, &CCropWindow::OnBackgroundChanged);

    sizes->addSpacing(71);
    m_pSizeGroup = new QButtonGroup(this);
    m_pSizeGroup->setExclusive(true);
    static const char* const kSizeIcons[3] = {"CropTextSmall", "CropTextMedium", "CropTextLarge"};
    static const char* const kSizeTips[3] = {"tooltip Crop Window Font Small", "tooltip Crop Window Font Normal",
                                             "tooltip Crop Window Font Large"};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(QIcon::fromTheme(kSizeIcons[i], QIcon()), QString(), m_pCaptionRow);
        b->setFixedSize(30, 30);
        b->setCheckable(true);
        b->setToolTip(Tooltip(kSizeTips[i]));
        // The id is stored unchanged as iTextSize.
        m_pSizeGroup->addButton(b, i);
        sizes->addWidget(b, 0, Qt::AlignCenter);
    }
    connect(m_pSizeGroup, &QButtonGroup::idPressed, this, &CCropWindow::OnSizeChanged);
    positions->addSpacing(71);
    m_pPositionGroup = new QButtonGroup(this);
    m_pPositionGroup->setExclusive(true);
    static const char* const kPositionIcons[2] = {"CropTextBottom", "CropTextTop"};
    static const char* const kPositionTips[2] = {"tooltip Crop Window Position Bottom",
                                                 "tooltip Crop Window Position Top"};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(QIcon::fromTheme(kPositionIcons[i], QIcon()), QString(), m_pCaptionRow);
        b->setFixedSize(30, 30);
        b->setCheckable(true);
        b->setToolTip(Tooltip(kPositionTips[i]));
        // Id 0 means bottom and 1 means top, as Reset and OnPositionChanged expect.
        m_pPositionGroup->addButton(b, i);
        positions->addWidget(b, 0, Qt::AlignCenter);
    }
    positions->addSpacing(14);
    connect(m_pPositionGroup, &QButtonGroup::idPressed, this, &CCropWindow::OnPositionChanged);
    layout->addWidget(m_pCaptionRow);
    m_pCaptionRow->setVisible(mode == eResult);

    // Reset, accept and cancel.
    auto* buttons = new QHBoxLayout();
    GUI::AdjustLayout(buttons);
    buttons->addSpacing(14);
    m_pResetButton = new QPushButton(tr("Reset"), this);
    m_pResetButton->setFixedSize(106, 34);
    m_pResetButton->setToolTip(Tooltip("tooltip Crop Window Reset"));
    buttons->addWidget(m_pResetButton, 1, Qt::AlignLeft);
    m_pAcceptButton = new QPushButton(mode == eExposureSeries ? tr("Übernehmen") : tr("Speichern"), this);
    m_pAcceptButton->setFixedSize(106, 34);
    m_pAcceptButton->setToolTip(mode == eExposureSeries ? Tooltip("tooltip Crop Window Exposure Series Übernehmen")
                                                        : Tooltip("tooltip Crop Window Speichern"));
    buttons->addWidget(m_pAcceptButton, 1, Qt::AlignRight);
    m_pCancelButton = new QPushButton(tr("Abbrechen"), this);
    m_pCancelButton->setFixedSize(106, 34);
    m_pCancelButton->setToolTip(mode == eExposureSeries ? Tooltip("tooltip Crop Window Exposure Series Abbrechen")
                                                        : Tooltip("tooltip Crop Window Abbrechen"));
    buttons->addWidget(m_pCancelButton, 0, Qt::AlignRight);
    buttons->addSpacing(14);
    layout->addLayout(buttons);
    connect(m_pResetButton, &QPushButton::clicked, this, &CCropWindow::OnResetClicked);
    connect(m_pAcceptButton, &QPushButton::clicked, this, &CCropWindow::OnAccept);
    connect(m_pCancelButton, &QPushButton::clicked, this, &CCropWindow::OnReject);

    // Has to come last, since it touches controls from every section above. The window is not
    // visible yet, so no picture is rendered.
    Reset();
}

// Runs the dialog and builds the result afterwards from the label and the settings. If it is not
// accepted, the result keeps its initial state: cancelled, with default settings.
SCropResult CCropWindow::Show()
{
    SCropResult result;
    GUI::LogLine(QString("CCropWindow::Show() -> %1 Aspect presets found.").arg(CAspectRatio::kPresetCount));
    if (GUI::CDialog::Show() != eACCEPTED) return result;
    SCropData& d = result.CropData;
    // Without a selection bValid stays false and the rectangle stays the full picture, but the
    // caption is still handed over.
    if (m_pLabel->HasSelection()) {
        const Helper::SRangedRectRel rel = m_pLabel->GetSelectionRel();
        // A selection that covers less than one pixel of the picture is no crop.
        // Without the picture at hand the selection is taken as it stands.
        int w = 0, h = 0;
        const bool picture = m_ResultSource && m_ResultSource(&w, &h) && w > 0 && h > 0;
        // Counts whole pixels by cutting both edges to integers. At a width of 1000, the edges
        // 0.2501 and 0.2509 both fall on 250, which leaves 0 pixels and therefore no crop.
        const bool pixels = !picture || (int(rel.Right() * float(w)) - int(rel.Left() * float(w)) >= 1 &&
                                         int(rel.Bottom() * float(h)) - int(rel.Top() * float(h)) >= 1);
        if (pixels) {
            d.bValid = true;
            d.rectSelection = rel;
        }
    }
    // Copied field by field: the help-line settings are aids for this window and keep their
    // defaults in the result.
    d.strText = m_CropData.strText;
    d.bTextBackground = m_CropData.bTextBackground;
    d.strFont = m_CropData.strFont;
    d.iTextSize = m_CropData.iTextSize;
    d.bTextAtBottom = m_CropData.bTextAtBottom;
    d.fAspectRatio = m_CropData.fAspectRatio;
    result.bCancelled = false;
    return result;
}

// Brings settings, selection and controls back to the start together. Some of the control changes
// fire handlers that write to m_CropData and update the window; they write the same defaults
// again.
void CCropWindow::Reset()
{
    GUI::LogLine(QString("CCropWindow::Reset() - Window mode: %1").arg(int(m_eMode)));
    // Comes first because the buttons below are set from these values. Checking a group button
    // does not run its handler, so the help-line type is reset here and nowhere else in this
    // method.
    m_CropData.Reset();
    m_pLabel->Reset();
    m_pTextEdit->clear();
    // Needed besides the index change below, which sends no signal when the list already stands at
    // 0.
    m_AspectRatio.Reset();
    m_pAspectBox->setCurrentIndex(0);
    m_pHelperGroup->button(0)->setChecked(true);
    m_pFlipX->setChecked(false);
    m_pFlipY->setChecked(false);
    m_pBackgroundButton->setChecked(m_CropData.bTextBackground);
    m_pPositionGroup->button(m_CropData.bTextAtBottom ? 0 : 1)->setChecked(true);
    m_pSizeGroup->button(m_CropData.iTextSize)->setChecked(true);
    Update(1);
}

// Renders the whole picture once to learn where it lies within the preview area, and passes that
// place to the label. The pixels end up in m_Preview, where Render overwrites them with the view
// for the current selection.
bool CCropWindow::PlaceFrame(const unsigned short* picture, int w, int h)
{
    // Multiplied in 64 bits so that the product cannot overflow before it is checked against the
    // 32-bit count Grow is given.
    const uint64_t n = uint64_t(m_iPictureWidth) * uint64_t(m_iPictureHeight);
    unsigned int* view = n > 0 && n <= UINT32_MAX ? m_Preview.Grow(uint32_t(n)) : nullptr;
    if (!view) return false;
    float l = 0, t = 0, r = 0, b = 0;
    if (!MP_UI_previewCropView(m_iPictureWidth, m_iPictureHeight, view, w, h, picture, 0.0f, 0.0f, 1.0f, 1.0f, &l, &t,
                               &r, &b))
        return false;
    Helper::SRangedRectRel rel;
    rel.Set(l, t, r, b);
    m_pLabel->SetImageFrameRel(rel);
    m_pLabel->Update();
    return true;
}

// Works in two passes over one buffer: the first fixes the frame, the second draws with the
// selection. If any step fails it returns early and the label keeps its previous picture.
bool CCropWindow::Render()
{
    int w = 0, h = 0;
    unsigned short* picture = m_ResultSource ? m_ResultSource(&w, &h) : nullptr;
    if (!picture || w < 1 || h < 1) return false;
    // Has to precede the query of the selection, because after a reset this call is what creates
    // the frame and the default selection.
    if (!PlaceFrame(picture, w, h)) return false;
    const Helper::SRangedRectRel sel = m_pLabel->GetSelectionRel();
    unsigned int* view = m_Preview.Data();
    if (!MP_UI_previewCropView(m_iPictureWidth, m_iPictureHeight, view, w, h, picture, sel.Left(), sel.Top(),
                               sel.Right(), sel.Bottom(), nullptr, nullptr, nullptr, nullptr))
        return false;
    // The image refers to the preview buffer without copying it, four bytes per pixel, so the
    // buffer has to stay unchanged while the pixmap is made.
    QImage image(reinterpret_cast<uchar*>(view), m_iPictureWidth, m_iPictureHeight, m_iPictureWidth * 4,
                 QImage::Format_ARGB32);
    HDRPixmapCreator creator(&image);
    m_pLabel->setPixmap(creator.m_Pixmap);
    // Paints at once instead of queueing, so the preview keeps up with a drag.
    repaint();
    return true;
}

// While the window is hidden only the picture is skipped; the controls are still brought in line
// when bit 0 is set.
void CCropWindow::Update(unsigned flags)
{
    if (!isVisible())
        GUI::LogLine("CCropWindow::Update() -> Skipping image update.");
    else
        Render();
    if (flags & 1u) {
        UpdateTopControls();
        UpdateDialogControls();
    }
}

// Derives the state of the upper controls from the selection and the ratio, so the handlers need
// not adjust single controls themselves.
void CCropWindow::UpdateTopControls()
{
    CCropSelection& s = m_pLabel->Selection();
    m_pAspectBox->setEnabled(s.IsKeepAspectPossible());
    // Enabled only if there is something to restore.
    m_pAspectResetButton->setEnabled(s.IsKeepAspectPossible() && !s.HasDefaultSelection());
    const bool input = m_AspectRatio.InputAvailable();
    for (unsigned i = 0; i < 2; ++i) {
        QDoubleSpinBox* box = m_pValue[i];
        // setValue would otherwise run OnAspectValueChanged, which switches the list to the
        // user-defined ratio and resets the selection.
        const bool blocked = box->blockSignals(true);
        if (input) {
            box->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            // Qt shows the special text whenever the value equals the minimum, so it has to be
            // removed here, or an entered 1.00 would appear as dashes.
            box->setSpecialValueText(QString());
            box->setValue(double(m_AspectRatio.GetValue(i)));
        } else {
            box->setAlignment(Qt::AlignCenter);
            box->setSpecialValueText("----");
            // Moving to the minimum is what makes the dashes appear while the ratio is free.
            box->setValue(box->minimum());
        }
        box->setEnabled(input);
        box->blockSignals(blocked);
        if (i == 0) m_pValueColon->setEnabled(input);
    }
    // Only the spiral looks at the flips; the straight lines are symmetric.
    const bool spiral = m_CropData.iHelperType == 2;
    m_pFlipX->setEnabled(spiral);
    m_pFlipY->setEnabled(spiral);
}

void CCropWindow::UpdateDialogControls()
{
    // A series crop without a selection would have no effect, so accepting requires one. When
    // saving, the button stays enabled, because a picture may be saved uncropped.
    if (m_eMode == eExposureSeries) m_pAcceptButton->setEnabled(m_pLabel->HasSelection());
}

// Sets the selection from code, in the order left, right, top, bottom. Returns false without
// changing the selection rectangle if there is no picture or the area is empty; neither the ratio
// nor the minimum size is applied.
bool CCropWindow::SetSelectionRel(float left, float right, float top, float bottom)
{
    CCropSelection& s = m_pLabel->Selection();
    // Before the first render there is no frame to convert the fractions with, so it is placed
    // here.
    if (s.Frame().IsEmpty()) {
        int w = 0, h = 0;
        unsigned short* picture = m_ResultSource ? m_ResultSource(&w, &h) : nullptr;
        if (!picture || w < 1 || h < 1 || !PlaceFrame(picture, w, h)) return false;
    }
    Helper::SRangedRectRel rel;
    // Swapped edges are put in order; note that Set expects left, top, right, bottom.
    rel.Set(Helper::MathMin(left, right), Helper::MathMin(top, bottom), Helper::MathMax(left, right),
            Helper::MathMax(top, bottom));
    // Written as negated comparisons, so that a value that is not a number is refused along with
    // an empty area.
    if (!(rel.Right() > rel.Left()) || !(rel.Bottom() > rel.Top())) return false;
    const Helper::SRangedRect<int> px = Helper::CombineRects(s.Frame(), rel);
    // A tiny but valid fraction can still round to nothing in label pixels.
    if (px.IsEmpty()) return false;
    s.SetSelection(px.Left(), px.Top(), px.Right(), px.Bottom());
    Update(1);
    return true;
}

// Places the caption over the whole device, where the preview places it over the selection. It
// therefore expects a device that holds the cropped picture.
void CCropWindow::DrawText(QPainter& painter, const SCropData& settings)
{
    const QPaintDevice* device = painter.device();
    if (!device) return;
    const int W = device->width(), H = device->height();
    if (W < 1 || H < 1) return;
    Helper::SRangedRect<int> area;
    area.SetRange(Helper::SRange<int>(0, W), Helper::SRange<int>(0, H));
    area.Set(0, 0, W, H);
    CCropLabel::DrawText(painter, area, settings, false);
}

void CCropWindow::OnUpdate(quint32 uiUpdateFlags) { Update(uiUpdateFlags); }

// Starts from free, so an index outside the list, or an entry without usable data, ends as free.
void CCropWindow::OnAspectSelected(int iIdx)
{
    m_AspectRatio.Reset();
    if (iIdx >= 0 && iIdx < m_pAspectBox->count()) {
        const QVariant data = m_pAspectBox->itemData(iIdx);
        const CAspectRatio::ERatios e =
            data.canConvert<CAspectRatio::ERatios>() && data.isValid() ? data.value<CAspectRatio::ERatios>()
                                                                       : CAspectRatio::eFree;
        m_AspectRatio.Set(e);
    }
    // Has to be stored before the update: the selection reads the ratio from the settings when the
    // new frame creates the default selection.
    m_CropData.fAspectRatio = m_AspectRatio.Ratio();
    // Drops the old rectangle, whose shape no longer fits; the next render sets the largest one of
    // the new ratio.
    m_pLabel->Reset();
    Update(1);
}

// The number just edited is kept and the other one is adjusted until the ratio fits the limits
// from SetFrame. With limits 0.1 and 10, editing A to 50 while B is 2 raises B to 5; editing B to
// 2 while A is 50 lowers A to 20.
void CCropWindow::OnAspectValueChanged(int iIdx)
{
    CCropSelection& s = m_pLabel->Selection();
    const float lowest = s.LowestRatio(), highest = s.HighestRatio();
    // Both limits serve as divisors below.
    if (!(lowest > 0.0f) || !(highest > 0.0f)) return;
    float a = float(m_pValue[0]->value()), b = float(m_pValue[1]->value());
    if (iIdx == 0)
        b = Helper::MathRound(MathClamp(b, a / highest, a / lowest), 2);
    else if (iIdx == 1)
        a = Helper::MathRound(MathClamp(a, b * lowest, b * highest), 2);
    else
        return;
    // Index 1 is the user-defined entry. Without blocking the signals OnAspectSelected would run
    // and replace the typed pair by the table's 1:1.
    if (m_pAspectBox->currentIndex() != 1) {
        const bool blocked = m_pAspectBox->blockSignals(true);
        m_pAspectBox->setCurrentIndex(1);
        m_pAspectBox->blockSignals(blocked);
    }
    m_AspectRatio.Set(a, b, CAspectRatio::eUser);
    m_CropData.fAspectRatio = m_AspectRatio.Ratio();
    m_pLabel->Reset();
    // Also writes the adjusted number back into its field, by way of UpdateTopControls.
    Update(1);
}

// Keeps the chosen ratio; only the rectangle returns to its default.
void CCropWindow::OnAspectReset()
{
    m_pLabel->Reset();
    Update(1);
}

// Golden section and thirds are both type 1 and differ just in the portion; the spiral is type 2
// with the golden portion. Any other id switches the help lines off.
void CCropWindow::OnHelperChanged(int iButtonId)
{
    switch (iButtonId) {
    case 1:
        m_CropData.iHelperType = 1;
        m_CropData.fHelperPortion = kHelperGoldenPortion;
        break;
    case 2:
        m_CropData.iHelperType = 1;
        m_CropData.fHelperPortion = kHelperThirdsPortion;
        break;
    case 3:
        m_CropData.iHelperType = 2;
        m_CropData.fHelperPortion = kHelperGoldenPortion;
        break;
    default:
        m_CropData.iHelperType = 0;
        m_CropData.fHelperPortion = -1.0f;
        break;
    }
    Update(1);
}

void CCropWindow::OnHelperFlipX(bool bState)
{
    m_CropData.bHelperFlipX = bState;
    Update(1);
}

void CCropWindow::OnHelperFlipY(bool bState)
{
    m_CropData.bHelperFlipY = bState;
    Update(1);
}

void CCropWindow::OnBackgroundChanged(bool bState)
{
    m_CropData.bTextBackground = bState;
    Update(1);
}

// Runs for every change of the text, so the preview follows the typing.
void CCropWindow::OnSubTitleChanged(QString strSubTitle)
{
    m_CropData.strText = strSubTitle;
    Update(1);
}

void CCropWindow::OnSizeChanged(int iButtonId)
{
    // The value is later used as a button id and as a table index, so other numbers are not
    // stored.
    if (iButtonId >= 0 && iButtonId <= 2) m_CropData.iTextSize = iButtonId;
    Update(1);
}

void CCropWindow::OnPositionChanged(int iButtonId)
{
    if (iButtonId == 0) m_CropData.bTextAtBottom = true;
    if (iButtonId == 1) m_CropData.bTextAtBottom = false;
    Update(1);
}

void CCropWindow::OnResetClicked()
{
    Reset();
    Update(1);
}

void CCropWindow::OnAccept() { accept(); }

void CCropWindow::OnReject() { reject(); }

// The window counts as visible by now, so this is the first update that renders; the one from the
// constructor skipped the picture.
void CCropWindow::showEvent(QShowEvent* e)
{
    Update(1);
    // Puts the focus on the window itself instead of one of its input fields.
    setFocus(Qt::OtherFocusReason);
    GUI::CDialog::showEvent(e);
}

// Dropping the pixmap also makes HasPicture false, so late mouse events have no effect. The
// selection itself is kept, because Show reads it after the dialog has closed.
void CCropWindow::hideEvent(QHideEvent* e)
{
    m_pLabel->setPixmap(QPixmap());
    GUI::LogLine("CCropWindow::hideEvent -> Pixmap has been destroyed.");
    GUI::CDialog::hideEvent(e);
}
