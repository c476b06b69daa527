/*
 * Keeps a line's place as a fraction of a rail that runs at right angles to it through the middle
 * of the frame. GetDividerBase() and GetDividerRailLen() describe the line at rest and its travel,
 * and GetDividerPoints() combines them with the place into pixels. Hit tests, dragging and
 * painting all start from those pixels, while a drag turns a pixel distance back into a change of
 * the fraction. An orientation and an accepted frame must both be set before there is a line to
 * hit or draw.
 */
#include "comparedock_divider.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPen>

#include <cfloat>
#include <cmath>

#include "core/MP_settings.h"

namespace {

// The alpha byte is forced to 0xFF, so the colour is opaque whatever the upper byte of the
// returned value holds.
QColor LineColor(int variant) { return QColor(QRgb(0xFF000000u | unsigned(MP_UI_GetLineColor(variant)))); }

// The flat cap ends a stroke exactly at its end points; the default square cap would run on by
// half the pen's width.
QPen FlatPen(const QColor& color, int width)
{
    QPen pen(color, width, Qt::SolidLine, Qt::FlatCap);
    return pen;
}

}  // namespace

CCompareDivider::CCompareDivider() { Reset(); }

void CCompareDivider::Reset()
{
    m_bMouseOver = false;
    m_bActive = false;
    m_eOrientation = eNone;
    m_DragOffset = QPoint(0, 0);
    m_Position = 0.0f;
    m_ImageFrame.Clr();
}

void CCompareDivider::SetOrientation(EOrientation orientation)
{
    // The old place is dropped, because the same fraction means another spot along another rail.
    // Choosing the current orientation again therefore centres the line too.
    m_eOrientation = orientation;
    m_Position = 0.5f;
}

void CCompareDivider::SetImageFrame(const Helper::SRangedRect<int>& frame)
{
    // Cleared first, so a frame that is too small makes the divider unavailable instead of leaving
    // the previous frame in force.
    m_ImageFrame.Clr();
    if (frame.Width() >= kMinFrameSide && frame.Height() >= kMinFrameSide) {
        m_ImageFrame = frame;
        // The caller's right and bottom edges lie one past the picture.
        m_ImageFrame.SetBottom(m_ImageFrame.Bottom() - 1);
        m_ImageFrame.SetRight(m_ImageFrame.Right() - 1);
        m_ImageFrame.InheritRange();
    }
}

bool CCompareDivider::IsAvailable() const { return !m_ImageFrame.IsEmpty(); }

// Gives the line through the middle of the frame. The direction of its ends matters:
// GetDividerPoints() derives the rail's direction from it, so swapping them would reverse what
// positions 0 and 1 mean.
QLineF CCompareDivider::GetDividerBase() const
{
    if (!IsAvailable()) return QLineF();
    const double l = m_ImageFrame.Left(), t = m_ImageFrame.Top(), r = m_ImageFrame.Right(),
                 b = m_ImageFrame.Bottom();
    const double w = m_ImageFrame.Width(), h = m_ImageFrame.Height();
    switch (m_eOrientation) {
    case eVertical: {
        const float x = float(l) + 0.5f * float(w);
        return QLineF(x, t, x, b);
    }
    case eHorizontal: return QLineF(l, t + 0.5 * h, r, t + 0.5 * h);
    case eDiagonal1: return QLineF(r, t, l, b);
    case eDiagonal2: return QLineF(l, t, r, b);
    default: return QLineF();
    }
}

float CCompareDivider::GetDividerRailLen() const
{
    if (!IsAvailable()) return 0.0f;
    const float w = float(m_ImageFrame.Width()), h = float(m_ImageFrame.Height());
    switch (m_eOrientation) {
    case eVertical: return w;
    case eHorizontal: return h;
    case eDiagonal1:
    case eDiagonal2:
        if (w <= 0.0f || h <= 0.0f) return 0.0f;
        // Twice the distance of a corner from the diagonal, which is the travel from one corner to
        // the opposite one. For a frame of 30 by 40 this is 2 * 30 * 40 / 50 = 48.
        return 2.0f * w * h / std::sqrt(w * w + h * h);
    default: return 0.0f;
    }
}

QLine CCompareDivider::GetDividerPoints() const
{
    if (!IsAvailable()) return QLine();
    const QLineF base = GetDividerBase();
    const double rail = GetDividerRailLen();
    const double dx = base.x2() - base.x1(), dy = base.y2() - base.y1();
    const double len = std::sqrt(dx * dx + dy * dy);
    if (len <= 0.0) return QLine();
    // The unit normal of the base line points toward position 1: right for the vertical line, up
    // for the horizontal one, down and right for eDiagonal1, up and right for eDiagonal2.
    const double ux = dy / len, uy = -dx / len;
    const double mx = 0.5 * (base.x1() + base.x2()), my = 0.5 * (base.y1() + base.y2());
    const double sx = mx - 0.5 * rail * ux, sy = my - 0.5 * rail * uy;
    const bool diagonal = m_eOrientation == eDiagonal1 || m_eOrientation == eDiagonal2;
    const double margin = diagonal ? kRailMarginDiagonal : kRailMargin;
    double s = 0.5 * rail;
    // The margin limits the drawn line and not the stored position. With a vertical line and a
    // width of 200, position 0.02 gives 4 and is raised to 10, and 0.98 gives 196 and is lowered
    // to 190. A rail of no more than two margins keeps the line in the middle.
    if (rail > 2.0 * margin) s = Helper::MathClamp(double(m_Position) * rail, margin, Helper::MathMax(rail - margin, margin));
    const double px = sx + s * ux, py = sy + s * uy;
    const double ox = px - mx, oy = py - my;
    // Both ends move by the same offset, so the line stays parallel to its base. A shifted
    // diagonal then reaches beyond the frame and has to be clipped.
    const QLine line(Helper::MathRound(float(base.x1() + ox)), Helper::MathRound(float(base.y1() + oy)),
                     Helper::MathRound(float(base.x2() + ox)), Helper::MathRound(float(base.y2() + oy)));
    return ClipToRect(line, m_ImageFrame);
}

QLine CCompareDivider::ClipToRect(const QLine& line, const Helper::SRangedRect<int>& rect) const
{
    const int dx = line.x2() - line.x1(), dy = line.y2() - line.y1();
    // A line parallel to an axis gets a slope of 0 here, which avoids the division and leaves the
    // other coordinate unchanged when an end is clipped.
    const float sx = dy != 0 ? float(dx) / float(dy) : 0.0f;
    const float sy = dx != 0 ? float(dy) / float(dx) : 0.0f;
    // Slides an end along the line to the edge it passed, working on from the values already
    // corrected. With slope 1 and a left edge at 0, the point (-10, 0) becomes (0, 10).
    auto clip = [&](QPoint p) {
        int x = p.x(), y = p.y();
        if (x < rect.Left()) {
            y -= int(float(x - rect.Left()) * sy);
            x = rect.Left();
        }
        if (y < rect.Top()) {
            x -= int(float(y - rect.Top()) * sx);
            y = rect.Top();
        }
        if (x > rect.Right()) {
            y -= int(float(x - rect.Right()) * sy);
            x = rect.Right();
        }
        if (y > rect.Bottom()) {
            x -= int(float(y - rect.Bottom()) * sx);
            y = rect.Bottom();
        }
        return QPoint(x, y);
    };
    return QLine(clip(line.p1()), clip(line.p2()));
}

QPoint CCompareDivider::GetDividerCenterPos() const
{
    if (!IsAvailable()) return QPoint();
    const QLine l = GetDividerPoints();
    // Adding a half and taking the floor rounds halves upward, for negative coordinates as well.
    return QPoint(int(std::floor((l.x1() + l.x2()) / 2.0 + 0.5)), int(std::floor((l.y1() + l.y2()) / 2.0 + 0.5)));
}

std::pair<Helper::SRangedPointRel, Helper::SRangedPointRel> CCompareDivider::GetDividerPointsRel() const
{
    if (!IsAvailable()) return {Helper::SRangedPointRel(), Helper::SRangedPointRel()};
    const QLine l = GetDividerPoints();
    const float w = float(m_ImageFrame.Width()), h = float(m_ImageFrame.Height());
    const float left = float(m_ImageFrame.Left()), top = float(m_ImageFrame.Top());
    // The fractions refer to the frame and not to the whole view, so the letterbox borders do not
    // enter into them.
    return {Helper::SRangedPointRel((float(l.x1()) - left) / w, (float(l.y1()) - top) / h),
            Helper::SRangedPointRel((float(l.x2()) - left) / w, (float(l.y2()) - top) / h)};
}

float CCompareDivider::GetDistance(const QPoint& q) const
{
    if (!IsAvailable()) return FLT_MAX;
    const QLine l = GetDividerPoints();
    const float p1x = float(l.x1()), p1y = float(l.y1()), p2x = float(l.x2()), p2y = float(l.y2());
    const float len = std::sqrt((p1x - p2x) * (p1x - p2x) + (p1y - p2y) * (p1y - p2y));
    if (!(len > 0.0f)) return FLT_MAX;
    // The cross product over the length gives the signed distance. For a vertical line at x = 100,
    // a point at x = 110 gives -10.
    return ((p1y - float(q.y())) * (p1x - p2x) - (p1y - p2y) * (p1x - float(q.x()))) / len;
}

bool CCompareDivider::IsHittingDivider(const QPoint& p) const
{
    const float d = GetDistance(p);
    // A line of no length (the largest float) is never hit.
    if (!(std::fabs(d) < 1.0e9f)) return false;
    // The cast drops the fraction, so a distance of 12.9 still hits and 13.0 does not. The check
    // above also keeps the huge value away from the cast, which int could not represent.
    return std::abs(int(d)) <= kHitDistance;
}

bool CCompareDivider::IsHittingFrame(const QPoint& p) const
{
    return IsAvailable() && m_ImageFrame.Left() <= p.x() && p.x() <= m_ImageFrame.Right() &&
           m_ImageFrame.Top() <= p.y() && p.y() <= m_ImageFrame.Bottom();
}

// Starts a drag only when the pointer was last seen over the line. During a drag it returns true
// without touching the offset, so the line does not jump.
bool CCompareDivider::Activate(const QPoint& p)
{
    if (m_bActive) return true;
    if (!m_bMouseOver) return false;
    // Remembers where the line was grabbed relative to its centre, so that point stays under the
    // pointer.
    m_DragOffset = p - GetDividerCenterPos();
    m_bActive = true;
    return true;
}

void CCompareDivider::OnMouseMove(const QPoint& p, bool hover)
{
    if (m_bActive) {
        const float rail = GetDividerRailLen();
        // The distance is subtracted because it is negative toward position 1. Grabbed at x = 103
        // with the line at 100, the offset is 3; moving to 113 gives a distance of -10, and on a
        // rail of 200 the position rises by 0.05.
        if (rail > 0.0f) m_Position = float(m_Position) - GetDistance(p - m_DragOffset) / rail;
    } else if (hover) {
        m_bMouseOver = IsHittingFrame(p) && IsHittingDivider(p);
    }
}

void CCompareDivider::OnMousePressEvent(const QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    if (!IsAvailable() || !IsHittingFrame(p) || !GUI::IsActionButton(e->button())) return;
    if (Activate(p)) return;
    // A press beside the line moves the line under the pointer and grabs it.
    const float rail = GetDividerRailLen();
    if (rail > 0.0f) {
        m_Position = float(m_Position) - GetDistance(p) / rail;
        // Activate() needs the hover flag, which is still false here, so it is worked out again
        // for the moved line. For vertical and horizontal lines the margin of 10 lies within the
        // hit distance of 12, so a press at the frame's edge still grabs.
        OnMouseMove(p, true);
        Activate(p);
    }
}

void CCompareDivider::OnMouseMoveEvent(const QMouseEvent* e)
{
    // Hover is tested only with no button held, so a pointer dragged in from elsewhere does not
    // light up the line.
    if (IsAvailable()) OnMouseMove(e->position().toPoint(), e->buttons() == Qt::NoButton);
}

void CCompareDivider::OnMouseReleaseEvent(const QMouseEvent* e)
{
    if (!IsAvailable() || !GUI::IsActionButton(e->button())) return;
    m_bMouseOver = false;
    m_bActive = false;
    m_DragOffset = QPoint(0, 0);
    // The drag has to be ended first, or this call would move the line once more instead of
    // testing the hover at the release point.
    OnMouseMove(e->position().toPoint(), true);
}

void CCompareDivider::OnLeaveEvent(const QEvent*)
{
    if (!IsAvailable()) return;
    m_bMouseOver = false;
    m_bActive = false;
    m_DragOffset = QPoint(0, 0);
}

void CCompareDivider::DrawDivider(QPainter& painter) const
{
    painter.save();
    if (IsAvailable()) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        const QLine line = GetDividerPoints();
        // A wide stroke with a thin one on top gives the line its two tones; hovering moves both
        // to the next colour variant.
        painter.setPen(FlatPen(LineColor(m_bMouseOver ? 1 : 0), 3));
        painter.drawLine(line);
        painter.setPen(FlatPen(LineColor(m_bMouseOver ? 2 : 1), 1));
        painter.drawLine(line);
    }
    painter.restore();
}

void CCompareDivider::OnPaint(QPainter& painter) const
{
    painter.save();
    if (IsAvailable()) {
        const int l = m_ImageFrame.Left(), t = m_ImageFrame.Top(), r = m_ImageFrame.Right(),
                  b = m_ImageFrame.Bottom();
        // Keeps the wide stroke of the line from spilling into the letterbox area.
        painter.setClipRect(QRect(QPoint(l, t), QPoint(r, b)), Qt::ReplaceClip);
        DrawDivider(painter);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(FlatPen(LineColor(0), 1));
        painter.drawRect(QRect(QPoint(l + 1, t + 1), QPoint(r - 2, b - 2)));
        painter.setPen(FlatPen(LineColor(1), 1));
        // A one-pixel outline drawn by drawRect() lands one pixel past the rectangle's right and
        // bottom, so the corner at r - 1, b - 1 puts it on the frame's last pixels.
        painter.drawRect(QRect(QPoint(l, t), QPoint(r - 1, b - 1)));
    }
    painter.restore();
}
