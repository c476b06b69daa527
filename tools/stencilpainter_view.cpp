// The stencil editing view and the overview: the full-size picture drawn
// zoomed and panned (never re-rendered for a zoom), the stencils and their
// markers over it, and the pointer turned into stencil edits. Editing is
// possible only while the smallest stencil is at least 6 view pixels wide.
#include "stencilpainter.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {
// A QColor built from a QRgb ignores the alpha byte, so colour constants without one still give
// opaque pens.
QPen SolidPen(unsigned rgb)
{
    QPen pen{QColor(QRgb(rgb))};
    pen.setStyle(Qt::SolidLine);
    pen.setWidth(1);
    return pen;
}
QPoint Rounded(const QPointF& p) { return p.toPoint(); }
double Distance(const QPointF& a, const QPointF& b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); }
// Gives the point at distance d on the way to the second point. d is not limited to the length, so
// the caller has to do that; coinciding points return the start instead of dividing by zero.
QPointF Towards(const QPointF& from, const QPointF& to, double d)
{
    const double len = Distance(from, to);
    if (len <= 0.0) return from;
    return from + (to - from) * (d / len);
}
}  // namespace

// ---- markers: position, hover, drag and drawing ---------------------------------------------------------

QPointF CStencilElement::Pos() const
{
    return m_eType == eDESTINATION ? m_pOwner->DstPos() : m_pOwner->SrcPos();
}

float CStencilElement::Radius() const { return m_pOwner->Radius(); }

void CStencilElement::OnMousePress(const CImagePosRel& q, bool action)
{
    // A press beside the marker drops its selection and grab offset; a press on it with a button
    // other than the action button changes nothing.
    if (!m_bMouseOver) {
        m_bSelected = false;
        m_dGrabX = m_dGrabY = 0.0;
    } else if (action) {
        m_bSelected = true;
        const QPointF p = PosRel();
        m_dGrabX = q.x - p.x();
        m_dGrabY = q.y - p.y();
    }
}

void CStencilElement::OnMouseMove(const QPoint& p, const CImagePosRel& q, bool dragging)
{
    const CStencilLabel* view = m_pOwner->Owner();
    // A source can be hit only while sources are shown or its stencil is selected, so an invisible
    // one does not catch the pointer. Where the test is skipped, the flag keeps the false that
    // ClrMouseOver set.
    if ((q.IsHittingImage() && m_eType == eDESTINATION) || view->ShowSources() || m_pOwner->IsSelected())
        m_bMouseOver = Distance(QPointF(p), Pos()) <= Radius();
    // For a source this also switches off its best-match search, through SetSrcPosRel.
    if (m_bSelected && dragging) SetPosRel(QPointF(q.x - m_dGrabX, q.y - m_dGrabY));
}

QPen CStencilElement::Pen() const { return m_pOwner->LinePen(); }

void CStencilElement::OnPaint(QPainter& painter)
{
    painter.save();
    painter.setPen(Pen());
    const QPointF c = Pos();
    const float R = Radius();
    const QPoint P = Rounded(c);
    const int r = int(R);
    if (m_pOwner->Owner()->IsStencilEditEnabled()) {
        if (m_eType == eDESTINATION) {
            GUI::DrawShadowedEllipse(painter, P, r, 2);
        } else {
            // Eight arcs of 22 start 45 apart: the first runs from -11 to 11, the second from 34
            // to 56. The broken ring tells a source from the full circle of a destination.
            for (int k = 0; k < 8; ++k) GUI::DrawShadowedArc(painter, P, r, -11 + 45 * k, 22, 2);
            if (!m_pOwner->GetData().findbestmatch) {
                // Four short diagonal strokes: a source placed by hand.
                for (int sx : {1, -1})
                    for (int sy : {1, -1}) {
                        // Each stroke runs from a corner of the disc's bounding square halfway to
                        // the centre and so crosses the ring: for R = 20 from (20, 20) to (10, 10)
                        // off the centre.
                        const QPointF a = c + QPointF(sx * R, sy * R);
                        const QPointF b = c + QPointF(sx * R / 2, sy * R / 2);
                        GUI::DrawShadowedLine(painter, QLine(Rounded(a), Rounded(b)), 2);
                    }
            }
        }
    } else {
        // Below the editing size a cross of fixed size marks the centre, since a disc could shrink
        // to almost nothing.
        GUI::DrawShadowedCross(painter, c, fCROSS_SIZE, 2);
    }
    painter.restore();
}

// ---- stencil: position, hover, drag and drawing ----------------------------------------------------------

QPointF CStencil::DstPos() const { return m_pOwner->GetImagePos(QPointF(m_Data.dstx, m_Data.dsty)); }
QPointF CStencil::SrcPos() const { return m_pOwner->GetImagePos(QPointF(m_Data.srcx, m_Data.srcy)); }
float CStencil::Radius() const { return m_pOwner->RadiusRelToRadius(m_Data.radius); }

void CStencil::OnMousePress(const CImagePosRel& q, bool action)
{
    if (!m_bInUse) return;
    for (CStencilElement* e : m_apElements) {
        // At most one marker gets selected, the destination first when both are hovered. The
        // caller must deselect beforehand, or the loop ends before its first marker.
        if (m_pOwner->IsSelected()) break;
        e->OnMousePress(q, action);
    }
}

void CStencil::OnMouseMove(const QPoint& p, const CImagePosRel& q, bool dragging)
{
    if (!m_bInUse) return;
    m_apElements[0]->OnMouseMove(p, q, dragging);
    m_apElements[1]->OnMouseMove(p, q, dragging);
}

QPen CStencil::LinePen() const
{
    unsigned rgb = RGB_IDLE;
    if (m_pOwner->IsStencilEditEnabled()) {
        if (IsSelected())
            rgb = RGB_SELECTED;
        else if (IsMouseOver())
            rgb = RGB_MOUSE_OVER;
    }
    return SolidPen(rgb);
}

void CStencil::OnPaint(QPainter& painter)
{
    if (!m_bInUse) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QPointF D = DstPos(), S = SrcPos();
    const double r = Radius();
    // With editing off the markers are crosses, and the line runs from centre to centre.
    QPointF p1 = S, p2 = D;
    if (m_pOwner->IsStencilEditEnabled()) {
        // Here the line joins the rims. With centres 100 apart and r = 20, p1 lies 20 from S, 80
        // remain to D, and p2 lies 60 further on. For overlapping discs the limit of 0 makes p2
        // equal to p1 instead of turning the line back.
        p1 = Towards(S, D, r);
        p2 = Towards(p1, D, std::max(Distance(p1, D) - r, 0.0));
    }
    if (m_pOwner->ShowSources() || IsMouseOver() || IsSelected()) {
        painter.setPen(LinePen());
        GUI::DrawShadowedLine(painter, QLine(Rounded(p1), Rounded(p2)), 2);
        m_apElements[1]->OnPaint(painter);
    }
    m_apElements[0]->OnPaint(painter);
    painter.restore();
}

// ---- the view ------------------------------------------------------------------------------------------------

CStencilLabel::CStencilLabel(CStencilPainter* owner) : GUI::CBaseLabel(owner), m_pOwner(owner)
{
    // All slots are created up front, so the loops over the table need no null check.
    for (unsigned i = 0; i < kSlots; ++i) m_apStencils[i] = new CStencil(this);
    // Without tracking, Qt sends move events only while a button is down, and hovering would not
    // work.
    setMouseTracking(true);
    SetBorderSize(fBORDER_SIZE);
    Reset();
}

CStencilLabel::~CStencilLabel()
{
    for (CStencil* s : m_apStencils) delete s;
}

const Helper::SImageMetric& CStencilLabel::Image() const { return m_pOwner->Image(); }

bool CStencilLabel::ShowSources() const { return m_pOwner->ShowSourcesOn(); }

void CStencilLabel::Reset()
{
    // Only view state and the raw arrays are reset; the stencils stay in their slots.
    m_bPanDrag = false;
    m_bPointerInside = false;
    ResetZoom();
    m_dPointerX = m_dPointerY = 0.0;
    m_rectImage = m_rectView = QRectF();
    m_dCenterXFrom = m_dCenterXSpan = m_dCenterYFrom = m_dCenterYSpan = 0.0;
    m_PointerImagePos.Reset();
    m_RawData.Reset();
}

void CStencilLabel::CalcParam()
{
    // Cleared first, so that an early return leaves empty rectangles, which the mapping methods
    // and paintEvent test for.
    m_rectImage = m_rectView = QRectF();
    const QRectF C = fSafeContentsRect();
    const Helper::SImageMetric& image = Image();
    const float zoom = GetZoomFactor();
    if (C.isEmpty() || !image.IsValid() || zoom <= 0.0f) return;
    const double W = image.m_Size.width(), H = image.m_Size.height();
    m_rectImage = QRectF(0, 0, W, H);
    const QSizeF fit = Helper::MathAdjustAspect(C.size(), QSizeF(W, H));
    SetFitRatio(C.width() / fit.width(), C.height() / fit.height());
    const double vw = zoom * fit.width(), vh = zoom * fit.height();
    auto axis = [](double contents, double view, double* from, double* span, double* centre) {
        // Keeps the picture's edges from coming inside the contents. Contents of 800 and a view of
        // 2000 allow centres from 0.2 to 0.8; at 0.2 the 400 pixels left of the centre just fill
        // half the contents. A picture that fits stays centred at 0.5.
        double lo = 0.5, hi = 0.5;
        if (contents - view < 0.0) {
            lo = 0.5 * contents / view;
            hi = 1.0 - 0.5 * contents / view;
        }
        *from = lo;
        *span = hi - lo;
        *centre = std::clamp(*centre, lo, hi);
    };
    double cx = GetZoomCenter().x(), cy = GetZoomCenter().y();
    axis(C.width(), vw, &m_dCenterXFrom, &m_dCenterXSpan, &cx);
    axis(C.height(), vh, &m_dCenterYFrom, &m_dCenterYSpan, &cy);
    // Written back so that the next pan or zoom starts from the limited centre.
    SetZoomCenterPos(QPointF(cx, cy));
    // Puts the picture point (cx, cy) on the middle of the contents.
    m_rectView = QRectF(C.x() + 0.5 * C.width() - cx * vw, C.y() + 0.5 * C.height() - cy * vh, vw, vh);
}

QPointF CStencilLabel::GetImagePosRel(const QPoint& p) const
{
    const QRectF C = fSafeContentsRect();
    if (C.isEmpty() || m_rectView.width() <= 0.0 || m_rectView.height() <= 0.0) return QPointF(-1, -1);
    // The pointer is held to the label, border included, so a drag that leaves the label acts as
    // if it were at the edge.
    const double x = std::clamp(double(p.x()), 0.0, C.width() + 2 * fBORDER_SIZE);
    const double y = std::clamp(double(p.y()), 0.0, C.height() + 2 * fBORDER_SIZE);
    return QPointF((x - m_rectView.x()) / m_rectView.width(), (y - m_rectView.y()) / m_rectView.height());
}

QPointF CStencilLabel::GetImagePos(const QPointF& q) const
{
    if (m_rectView.width() <= 0.0 || m_rectView.height() <= 0.0) return QPointF(0, 0);
    // The inverse of GetImagePosRel, apart from that method's limits on the pointer.
    return QPointF(float(m_rectView.width() * q.x() + m_rectView.x()),
                   float(m_rectView.height() * q.y() + m_rectView.y()));
}

float CStencilLabel::RadiusRelToRadius(float r) const
{
    if (m_rectView.width() <= 0.0 || m_rectView.height() <= 0.0) return 0.0f;
    // The shorter side is used as in CStencil::Update, so the disc covers the same part of the
    // picture at each zoom. In a view of 1200 by 800 a radius of 0.02 gives 16.
    return r * float(std::min(m_rectView.width(), m_rectView.height()));
}

bool CStencilLabel::IsStencilEditEnabled() const
{
    // Without geometry the radius comes out as 0, so editing is off then.
    return RadiusRelToRadius(SStencilData::fRADIUS_REL_MIN) >= fRADIUS_MIN;
}

QSizeF CStencilLabel::ZoomPictureSize() const
{
    const Helper::SImageMetric& image = Image();
    return image.IsValid() ? QSizeF(image.m_Size) : QSizeF();
}

QSizeF CStencilLabel::ZoomViewSize() const { return fSafeContentsRect().size(); }

float CStencilLabel::CalcEnableZoomFactor() const
{
    const QRectF C = fSafeContentsRect();
    const Helper::SImageMetric& image = Image();
    if (!image.IsValid() || C.isEmpty()) return 1.0f;
    const QSizeF fit = Helper::MathAdjustAspect(C.size(), QSizeF(image.m_Size.width(), image.m_Size.height()));
    const double side = std::min(fit.width(), fit.height());
    if (side <= 0.0) return 1.0f;
    // The result is at least 1: a fitted short side of 400 gives 1.6667, while one of 800 would
    // give 0.8333 and becomes 1.
    return std::max(float(666.6667 / side), 1.0f);
}

void CStencilLabel::SetInitialZoom()
{
    const float e = CalcEnableZoomFactor();
    // The extra tenth starts the view above the computed factor instead of right on it: 1.6667
    // becomes 1.8333. A result of 1 starts with the fitted picture.
    SetZoomFactor(e > 1.0f ? e * 1.1f : 1.0f);
}

void CStencilLabel::Zoom(float f)
{
    if (fSafeContentsRect().isEmpty() || m_rectImage.width() <= 0.0 || m_rectImage.height() <= 0.0) return;
    SetZoomFactor(GetZoomFactor() * f);
    // Recomputed at once because OnWheel goes on to read the pointer position and the editing
    // state from the new geometry.
    CalcParam();
}

void CStencilLabel::SetZoomStrengthRel(float s) { SetZoomFactor(ZoomFactorForStrength(s)); }

QRectF CStencilLabel::GetZoomRect() const
{
    const QRectF C = fSafeContentsRect();
    if (C.isEmpty() || m_rectView.width() <= 0.0 || m_rectView.height() <= 0.0) return QRectF();
    // Yields start and length of the visible part as fractions of the picture. Contents of 800 at
    // 0 and a view of 2000 at -600 give 0.3 and 0.4. A picture of 600 that starts at 100 gives
    // (800 - 200) / 600 = 1, the whole side.
    auto axis = [](double viewPos, double cPos, double cSize, double viewSize, double* start, double* span) {
        const double d = viewPos - cPos;
        if (d < 0.0) {
            *start = -d / viewSize;
            *span = cSize / viewSize;
        } else {
            *start = 0.0;
            *span = (cSize - 2.0 * d) / viewSize;
        }
    };
    double x, w, y, h;
    axis(m_rectView.x(), C.x(), C.width(), m_rectView.width(), &x, &w);
    axis(m_rectView.y(), C.y(), C.height(), m_rectView.height(), &y, &h);
    return QRectF(x, y, w, h);
}

void CStencilLabel::Update()
{
    // The geometry comes first because CStencil::Update reads the image size that CalcParam sets.
    CalcParam();
    for (CStencil* s : m_apStencils) s->Update();
    update();
}

void CStencilLabel::SetPointer(const QPoint& p)
{
    const QRectF C = fSafeContentsRect();
    // Empty contents would mean a division by zero, so the old relative pointer is kept.
    if (!C.isEmpty()) {
        m_dPointerX = (p.x() - C.x()) / C.width();
        m_dPointerY = (p.y() - C.y()) / C.height();
    }
    m_PointerImagePos = GetImagePosRel(p);
}

void CStencilLabel::OnMouseMove(const QPoint& p, const CImagePosRel& q, bool dragging)
{
    // Hover is worked out afresh for each move. The selected stencil is asked first, so it keeps
    // the pointer when others overlap it.
    for (CStencil* s : m_apStencils) s->ClrMouseOver();
    const unsigned sel = SelectedIdx();
    if (sel < kSlots) m_apStencils[sel]->OnMouseMove(p, q, dragging);
    // Goes from the highest slot down because radii fall with the index: a small stencil inside a
    // large one can still be picked. The loop stops at the first hit, so at most one stencil is
    // hovered.
    for (int i = int(kSlots) - 1; i >= 0 && !IsMouseOver(); --i) m_apStencils[i]->OnMouseMove(p, q, dragging);
}

void CStencilLabel::OnSetZoomCenter(const QPointF& p)
{
    // A centre outside the allowed range is brought back by CalcParam on the next update.
    SetZoomCenterPos(p);
    emit SigUpdate();
}

void CStencilLabel::OnWheel(int iDelta, const QPoint& rPos)
{
    // Only the sign of iDelta matters, not how far the wheel turned.
    Zoom(iDelta < 0 ? 1.0f / fZOOM_DELTA : fZOOM_DELTA);
    // Follows Zoom because the same label position now lies over another point of the picture.
    SetPointer(rPos);
    // Zooming out can shrink stencils below the editing size, and a press could not place a new
    // one then.
    if (!IsStencilEditEnabled()) emit SigSetNewStencil(false);
    emit SigUpdate();
}

void CStencilLabel::OnZoomIn() { OnWheel(1, mapFromGlobal(QCursor::pos())); }
void CStencilLabel::OnZoomOut() { OnWheel(-1, mapFromGlobal(QCursor::pos())); }

void CStencilLabel::mousePressEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    SetPointer(p);
    const CImagePosRel q = m_PointerImagePos;
    const bool action = GUI::IsActionButton(e->button());
    // Each press starts without a selection: CStencil::OnMousePress stops as soon as one exists,
    // and a press beside the stencils thereby deselects.
    Deselect();
    if (q.IsHittingImage()) {
        if (m_pOwner->NewStencilMode()) {
            // The mode ends with the first press on the picture, whether or not a stencil gets
            // added.
            emit SigSetNewStencil(false);
            if (IsStencilEditEnabled() && action) {
                const unsigned idx = AddStencil(QPointF(q.x, q.y));
                if (idx < kSlots) {
                    // OnMousePress selects only a hovered marker, so the hover flags are worked
                    // out again with the new stencil in the table. If it takes the hover, the same
                    // press selects it and can drag it on.
                    OnMouseMove(p, q, true);
                    m_apStencils[idx]->OnMousePress(q, true);
                }
            }
        } else if (IsMouseOver()) {
            if (IsStencilEditEnabled()) m_apStencils[MouseOverIdx()]->OnMousePress(q, action);
        } else if (action) {
            // Panning is measured against the contents and not the picture, because the picture
            // itself moves under the pointer.
            BeginPan(QPointF(m_dPointerX, m_dPointerY));
            m_bPanDrag = true;
        }
    }
    emit SigUpdate();
}

void CStencilLabel::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    SetPointer(p);
    if (m_bPanDrag) {
        SetZoomCenterPos(PannedCenter(QPointF(m_dPointerX, m_dPointerY)));
    } else if (IsStencilEditEnabled()) {
        // A drag writes positions only; the best-match search and the collision check wait for the
        // release.
        OnMouseMove(p, m_PointerImagePos, GUI::IsActionButtonPressed(e->buttons()));
    }
    emit SigUpdate();
}

void CStencilLabel::mouseReleaseEvent(QMouseEvent*)
{
    if (!m_bPanDrag) {
        const unsigned sel = SelectedIdx();
        // No sort is needed, since dragging does not change a radius.
        if (sel < kSlots) UpdateStencilData(sel, false);
        emit SigCreatePixmap();
    }
    m_bPanDrag = false;
    EndPan();
    emit SigUpdate();
}

void CStencilLabel::mouseDoubleClickEvent(QMouseEvent*)
{
    if (IsStencilEditEnabled() && IsMouseOver()) {
        // Qt sends the double click in place of the second press, so no new selection is made here
        // and the hover flags come from the last move.
        if (m_apStencils[MouseOverIdx()]->MouseOverElement() == 2) emit SigToggleBestMatch();
        return;
    }
    // Beside the stencils, or with editing off, a double click returns to the fitted picture.
    SetZoomFactor(1.0f);
    emit SigUpdate();
}

void CStencilLabel::wheelEvent(QWheelEvent* e) { OnWheel(e->angleDelta().y(), e->position().toPoint()); }

void CStencilLabel::enterEvent(QEnterEvent*)
{
    m_bPointerInside = true;
    emit SigUpdate();
}

void CStencilLabel::leaveEvent(QEvent*)
{
    m_bPointerInside = false;
    emit SigUpdate();
}

void CStencilLabel::DrawStencils(QPainter& painter)
{
    // Three passes put a hovered stencil over the others and a selected one on top; the conditions
    // exclude each other, so no stencil is painted twice.
    for (CStencil* s : m_apStencils)
        if (!s->IsMouseOver() && !s->IsSelected()) s->OnPaint(painter);
    for (CStencil* s : m_apStencils)
        if (s->IsMouseOver() && !s->IsSelected()) s->OnPaint(painter);
    for (CStencil* s : m_apStencils)
        if (s->IsSelected()) s->OnPaint(painter);
}

void CStencilLabel::DrawNewStencilCursor(QPainter& painter)
{
    if (!m_pOwner->NewStencilMode() || !m_bPointerInside || !m_PointerImagePos.IsHittingImage()) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(SolidPen(CStencil::RGB_NEW));
    GUI::DrawShadowedEllipse(painter, Rounded(GetImagePos(QPointF(m_PointerImagePos.x, m_PointerImagePos.y))),
                             int(RadiusRelToRadius(m_pOwner->Template().radius)), 2);
    painter.restore();
}

void CStencilLabel::paintEvent(QPaintEvent*)
{
    QPixmap* picture = m_pOwner->GetPixmap(0);
    const QRectF C = fSafeContentsRect();
    if (!GUI::IsPixmapValid(picture) || C.isEmpty() || m_rectView.width() <= 0 || m_rectView.height() <= 0 ||
        m_rectImage.width() <= 0 || m_rectImage.height() <= 0)
        return;
    QPainter painter(this);
    // Source mode writes background and picture over the old pixels without blending.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(contentsRect(), QBrush(BackgroundColor()));
    DrawBorder(painter);
    painter.save();
    painter.setClipRect(C);
    // The whole picture is scaled into m_rectView, which may reach far outside the label; the clip
    // limits painting to the contents.
    painter.drawPixmap(m_rectView, *picture, m_rectImage);
    painter.restore();
    if (m_pOwner->PointerInside()) {
        // Blending is needed again here, so that translucent marker pixels let the picture show
        // through.
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        // Markers near the edge are cut off where the picture or the contents end.
        painter.setClipRect(C.intersected(m_rectView));
        DrawStencils(painter);
        DrawNewStencilCursor(painter);
    }
}

// ---- the overview ---------------------------------------------------------------------------------------------

CStencilPainterRadarLabel::CStencilPainterRadarLabel(CStencilPainter* owner) : GUI::CBaseLabel(owner), m_pOwner(owner)
{
    setMouseTracking(true);
    Reset();
}

void CStencilPainterRadarLabel::Reset()
{
    m_bDrag = false;
    m_dX = m_dY = m_dW = m_dH = 0;
    m_rectImage = QRectF();
    m_dOffX = m_dOffY = m_dFitW = m_dFitH = 0;
}

void CStencilPainterRadarLabel::CalcParam()
{
    // Reset clears the drag flag too; without saving it, an update in the middle of a drag would
    // end the drag.
    const bool drag = m_bDrag;
    Reset();
    m_bDrag = drag;
    const QRect c = contentsRect();
    const Helper::SImageMetric& image = m_pOwner->Image();
    if (!c.isValid() || !image.IsValid()) return;
    m_dX = c.x();
    m_dY = c.y();
    // QRect::right() is left + width - 1, so adding 1 gives the full width.
    m_dW = c.right() - c.left() + 1;
    m_dH = c.bottom() - c.top() + 1;
    m_rectImage = QRectF(0, 0, image.m_Size.width(), image.m_Size.height());
    // Leaves a border of 3 on each side. In a label of 206 by 156 with the picture fitted to 200
    // by 100, the offsets below become 3 and 28.
    const QSizeF fit = Helper::MathAdjustAspect(QSizeF(m_dW - 2 * fBORDER, m_dH - 2 * fBORDER), m_rectImage.size());
    m_dFitW = fit.width();
    m_dFitH = fit.height();
    m_dOffX = 0.5 * std::max(m_dW - m_dFitW, 0.0);
    m_dOffY = 0.5 * std::max(m_dH - m_dFitH, 0.0);
}

void CStencilPainterRadarLabel::Update()
{
    CalcParam();
    update();
}

QPointF CStencilPainterRadarLabel::MapToImageAera(const QPointF& q) const
{
    if (m_dFitW <= 0 || m_dFitH <= 0) return QPointF(0, 0);
    return QPointF(m_dFitW * q.x() + m_dOffX, m_dFitH * q.y() + m_dOffY);
}

QRectF CStencilPainterRadarLabel::MapToImageAera(const QRectF& r) const
{
    return QRectF(MapToImageAera(r.topLeft()), MapToImageAera(r.bottomRight()));
}

QPointF CStencilPainterRadarLabel::GetImagePosRel(const QPoint& p) const
{
    if (m_dFitW <= 0 || m_dFitH <= 0) return QPointF(-1, -1);
    const QPointF rel = MousePosToRel(p);
    // Takes off the offset and divides by the fitted size: with an offset of 3 and a width of 200,
    // pixel 53 gives 0.25. Beside the picture the values fall outside 0 to 1.
    return QPointF((rel.x() * m_dW - m_dOffX) / m_dFitW, (rel.y() * m_dH - m_dOffY) / m_dFitH);
}

void CStencilPainterRadarLabel::mousePressEvent(QMouseEvent* e)
{
    // Any button starts the drag, and the press itself already moves the centre.
    m_bDrag = true;
    emit SigSetZoomCenter(GetImagePosRel(e->position().toPoint()));
}

void CStencilPainterRadarLabel::mouseMoveEvent(QMouseEvent* e)
{
    if (m_bDrag) emit SigSetZoomCenter(GetImagePosRel(e->position().toPoint()));
}

void CStencilPainterRadarLabel::mouseReleaseEvent(QMouseEvent*) { m_bDrag = false; }

void CStencilPainterRadarLabel::wheelEvent(QWheelEvent* e)
{
    emit SigWheel(e->angleDelta().y(), e->position().toPoint());
}

void CStencilPainterRadarLabel::paintEvent(QPaintEvent*)
{
    QPixmap* picture = m_pOwner->GetPixmap(1);
    if (!GUI::IsPixmapValid(picture) || m_rectImage.width() <= 0 || m_rectImage.height() <= 0 || m_dFitW <= 0 ||
        m_dFitH <= 0)
        return;
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.fillRect(contentsRect(), QBrush(BackgroundColor()));
    painter.drawPixmap(QRectF(m_dOffX, m_dOffY, m_dFitW, m_dFitH), *picture, m_rectImage);
    painter.setPen(QPen(Qt::white, 1, Qt::SolidLine));
    const QRectF r = MapToImageAera(m_pOwner->GetZoomRect());
    // An outline of 1 pixel covers one pixel more than its size, so the size is cut by 1 to match
    // the area.
    const QRectF drawn(r.x(), r.y(), r.width() - 1, r.height() - 1);
    // When either side is below 5, a cross marks the middle instead, as the outline would be hard
    // to see. A visible part of 0.02 on a fitted width of 200 is 4, less 1 is 3, and so gives a
    // cross.
    if (drawn.width() >= fZOOM_RECT_MIN_SIZE && drawn.height() >= fZOOM_RECT_MIN_SIZE)
        painter.drawRect(drawn);
    else
        GUI::DrawCross(painter, QPointF(r.x() + (r.width() - 1) / 2, r.y() + (r.height() - 1) / 2), fCROSS_SIZE);
}
