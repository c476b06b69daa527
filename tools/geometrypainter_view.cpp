// The geometry view: rendering the result with the shapes' mask, the pulse of
// idle markers, the shapes' mouse handling and their drawing.
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

#include "geometrypainter_shapes.h"
#include "hdrpixmapcreator.h"
#include "views/MP_calc_geomviews.h"
#include "views/MP_calc_letterbox.h"

namespace {
IGeometryDisplay s_neutralDisplay;
}

// ---- the label ----------------------------------------------------------------------------------------------

CGeometryLabel::CGeometryLabel(QWidget* parent, IGeometryDisplay* display)
    : GUI::CBaseLabel(parent), m_pDisplay(display ? display : &s_neutralDisplay)
{
    for (unsigned int i = 0; i < kShapes; ++i) {
        m_apGeometries[i] = new CGeometry(this, i);
        connect(m_apGeometries[i], &CGeometry::SigUpdateGeometry, this, &CGeometryLabel::SigUpdateGeometry);
        connect(m_apGeometries[i], &CGeometry::SigSelectionChanged, this, &CGeometryLabel::SigSelectionChanged);
    }
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_MouseTracking, true);
    Reset();
}

CGeometryLabel::~CGeometryLabel()
{
    for (CGeometry*& g : m_apGeometries) {
        delete g;
        g = nullptr;
    }
    m_Picture.Destroy();
}

void CGeometryLabel::Reset()
{
    m_fFlashTime = 0.0f;
    m_WorkingSize = QSize(0, 0);
    m_Frame.Clr();
    m_ImageFrame.Clr();
    for (CGeometry* g : m_apGeometries) g->Reset();
    Helper::ArrFill(m_afValues, 0.0f);
}

bool CGeometryLabel::ShowGeometries() const { return m_pDisplay->ShowGeometries(); }
int CGeometryLabel::DisplayGeometriesMode() const { return m_pDisplay->DisplayGeometriesMode(); }
float CGeometryLabel::DisplayGeometriesIntensity() const { return m_pDisplay->DisplayGeometriesIntensity(); }

bool CGeometryLabel::IsHittingFrame(const QPoint& p) const
{
    const QRect frame = m_Frame;
    return frame.isValid() && frame.contains(p);
}

void CGeometryLabel::Update()
{
    int rw = 0, rh = 0;
    const unsigned short* result = m_pDisplay->ResultBuffer(&rw, &rh);
    // A result of another size than at opening (another preview scale) is
    // not drawn: the shapes' pixels refer to the old one.
    if (m_WorkingSize.width() <= 0 || m_WorkingSize.height() <= 0 || !result || rw != m_WorkingSize.width() ||
        rh != m_WorkingSize.height())
        return;
    const QRect contents = contentsRect();
    const int wc = contents.right() - contents.left() + 1, hc = contents.bottom() - contents.top() + 1;
    if (wc <= kMinContents || hc <= kMinContents) return;
    m_Frame.SetRange(Helper::SRange<int>(0, wc - 1), Helper::SRange<int>(0, hc - 1));

    const int w = wc - 2 * kBorder, h = hc - 2 * kBorder;
    float l = 0, t = 0, r = 0, b = 0;
    MP_UI_previewGeometryViewCalcValues(w, h, rw, rh, &l, &t, &r, &b);
    Helper::SRangedRectRel rel;
    rel.Set(l, t, r, b);
    m_ImageFrame.SetRange(Helper::SRange<int>(kBorder, w + kBorder - 1), Helper::SRange<int>(kBorder, h + kBorder - 1));
    m_ImageFrame.Maximise();
    m_ImageFrame = Helper::CombineRects(m_ImageFrame, rel);
    m_ImageFrame.InheritRange();
    m_Frame.Set(m_ImageFrame.Left() - kBorder, m_ImageFrame.Top() - kBorder, m_ImageFrame.Right() + kBorder,
                m_ImageFrame.Bottom() + kBorder);
    m_Frame.InheritRange();

    for (CGeometry* g : m_apGeometries) g->Update();

    const float* values = nullptr;
    int count = 0;
    if (ShowGeometries() && DisplayGeometriesMode() != 0) {
        Helper::ArrFill(m_afValues, 0.0f);
        for (const CGeometry* g : m_apGeometries) g->GetData(m_afValues);
        values = m_afValues;
        count = int(kShapes * SGeometryData::kFloats);
    }
    unsigned int* buffer = m_Picture.Grow(uint32_t(w) * uint32_t(h));
    if (!buffer) return;
    if (MP_UI_previewGeometryViewGeometries(w, h, buffer, rw, rh, result, DisplayGeometriesIntensity(), values,
                                            count) != 1)
        return;
    QImage image(reinterpret_cast<uchar*>(buffer), w, h, w * 4, QImage::Format_ARGB32);
    HDRPixmapCreator creator(&image);
    setPixmap(creator.m_Pixmap);
}

void CGeometryLabel::OnTimer(float milliseconds)
{
    if (!HasPicture()) return;
    const float t = m_fFlashTime + milliseconds;
    m_fFlashTime = Helper::MathMax(t - std::floor(t / fFLASH_TIME) * fFLASH_TIME, 0.0f);
}

bool CGeometryLabel::HasPicture() const
{
    const QPixmap pm = pixmap();
    return GUI::IsPixmapValid(&pm);
}

void CGeometryLabel::paintEvent(QPaintEvent*)
{
    const QPixmap pm = pixmap();
    if (!GUI::IsPixmapValid(&pm)) return;
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawPixmap(QRectF(kBorder, kBorder, pm.width(), pm.height()), pm, QRectF(pm.rect()));
    for (const CGeometry* g : m_apGeometries) g->OnPaint(painter);
}

void CGeometryLabel::ForwardToGeometries(const std::function<void(CGeometry&)>& handler)
{
    if (!HasPicture()) return;
    for (CGeometry* g : m_apGeometries) handler(*g);
    emit SigUpdate();
}

void CGeometryLabel::mousePressEvent(QMouseEvent* e)
{
    ForwardToGeometries([e](CGeometry& g) { g.OnMousePressEvent(e, false); });
    QLabel::mousePressEvent(e);
}

void CGeometryLabel::mouseMoveEvent(QMouseEvent* e)
{
    ForwardToGeometries([e](CGeometry& g) { g.OnMouseMoveEvent(e); });
    QLabel::mouseMoveEvent(e);
}

void CGeometryLabel::mouseReleaseEvent(QMouseEvent* e)
{
    ForwardToGeometries([e](CGeometry& g) { g.OnMouseReleaseEvent(e); });
    QLabel::mouseReleaseEvent(e);
}

void CGeometryLabel::leaveEvent(QEvent* e)
{
    ForwardToGeometries([e](CGeometry& g) { g.OnLeaveEvent(e); });
    QWidget::leaveEvent(e);
}

// ---- one shape's input --------------------------------------------------------------------------------------------

bool CGeometry::IsHittingCenter(const QPoint& p) const
{
    if (!m_pLabel->IsHittingFrame(p) || m_iState >= eSelected) return false;
    const QPoint c = GetCenter();
    const int dx = p.x() - c.x(), dy = p.y() - c.y();
    return int(std::sqrt(float(dx * dx + dy * dy))) <= kCenterHitDistance;
}

bool CGeometry::IsHitting(const QPoint& p) const { return m_pSizeControl->IsMouseOver() || IsHittingDimension(p); }

void CGeometry::OnMousePressEvent(const QMouseEvent* e, bool force)
{
    if (!IsInUse() || !GUI::IsActionButton(e->button())) return;
    const QPoint pos = e->position().toPoint();
    if (m_iState == eHover) {
        m_pLabel->DeselectGeometries();
        Select(true);
        OnMousePressEvent(e, true);
    } else if (m_iState == eSelected) {
        if (force || IsHitting(pos)) {
            m_pSizeControl->OnMousePressEvent(e);
            if (m_pSizeControl->IsActive())
                Resizing(true);
            else
                Drag(true, pos);
        } else {
            Select(false);
        }
    }
}

void CGeometry::HoverMove(const QMouseEvent* e)
{
    const QPoint pos = e->position().toPoint();
    switch (m_iState) {
    case eIdle:
    case eHover:
        if (e->buttons() == Qt::NoButton) m_iState = IsHittingCenter(pos) ? eHover : eIdle;
        break;
    case eSelected:
    case eResizing: m_pSizeControl->OnMouseMoveEvent(e); break;
    case eMoving: SetPos(pos - m_DragOffset); break;
    default: break;
    }
}

void CGeometry::OnMouseMoveEvent(const QMouseEvent* e)
{
    if (IsInUse()) HoverMove(e);
}

void CGeometry::OnMouseReleaseEvent(const QMouseEvent* e)
{
    if (!IsInUse()) return;
    m_pSizeControl->OnMouseReleaseEvent(e);
    const bool action = GUI::IsActionButton(e->button());
    if (m_iState == eMoving && action) {
        Drag(false, QPoint());
        HoverMove(e);
        emit SigUpdateGeometry();
    } else if (m_iState == eResizing && action) {
        Resizing(false);
        HoverMove(e);
        emit SigUpdateGeometry();
    } else {
        HoverMove(e);
    }
}

void CGeometry::OnLeaveEvent(const QEvent* e) { m_pSizeControl->OnLeaveEvent(e); }

void CGeometry::Update()
{
    if (IsInUse()) m_pSizeControl->Update();
}

// ---- one shape's drawing -----------------------------------------------------------------------------------------

QColor CGeometry::GetColor() const
{
    if (m_Data.m_iKind == SGeometryData::ePositive) return QColor(128, 255, 128);
    if (m_Data.m_iKind == SGeometryData::eNegative) return QColor(255, 128, 128);
    return QColor(0, 0, 0);
}

QColor CGeometry::GetLineColor() const
{
    return m_iState >= eHover && m_iState <= eResizing ? QColor(255, 255, 255) : QColor(0, 0, 0);
}

QPainter::CompositionMode CGeometry::GetLineCompositionMode(const QPainter& painter) const
{
    return m_iState >= eSelected ? QPainter::CompositionMode_Difference : painter.compositionMode();
}

void CGeometry::OnPaint(QPainter& painter) const
{
    if (!IsInUse() || !m_pLabel->ShowGeometries()) return;
    painter.save();
    DrawBoundery(painter);
    DrawDimension(painter);
    DrawCenter(painter);
    DrawSizeControls(painter);
    painter.restore();
}

void CGeometry::DrawBoundery(QPainter& painter) const
{
    const QColor line = GetLineColor();
    if (line == QColor(0, 0, 0)) return;
    const Helper::SRangedRect<int> d = GetDimension();
    const QRect r = d;
    if (!r.isValid()) return;
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setCompositionMode(GetLineCompositionMode(painter));
    const QLine pairs[2][2] = {
        {QLine(d.Left(), d.Top(), d.Right(), d.Top()), QLine(d.Right(), d.Bottom(), d.Left(), d.Bottom())},
        {QLine(d.Left(), d.Top(), d.Left(), d.Bottom()), QLine(d.Right(), d.Bottom(), d.Right(), d.Top())},
    };
    for (const auto& pair : pairs) {
        const qreal length = std::hypot(qreal(pair[0].dx()), qreal(pair[0].dy()));
        QPen pen(line, 1);
        if (length > 0) {
            // The same number of dashes on every edge, whatever its length.
            pen.setStyle(Qt::CustomDashLine);
            pen.setDashPattern({length * 0.015625, length * 0.03125});
        }
        painter.setPen(pen);
        painter.drawLine(pair[0]);
        painter.drawLine(pair[1]);
    }
    painter.restore();
}

void CGeometry::DrawDimension(QPainter& painter) const
{
    const QColor line = GetLineColor();
    if (GetImageFrame().IsEmpty() || line == QColor(0, 0, 0)) return;
    const Helper::SRangedRect<int> d = GetDimension();
    const QPoint c = GetCenter();
    painter.save();
    painter.setPen(QPen(line, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.setCompositionMode(GetLineCompositionMode(painter));
    painter.drawLine(c, QPoint(d.Left(), c.y()));
    painter.drawLine(c, QPoint(d.Right(), c.y()));
    painter.drawLine(c, QPoint(c.x(), d.Top()));
    painter.drawLine(c, QPoint(c.x(), d.Bottom()));
    painter.restore();
}

void CGeometry::DrawCenter(QPainter& painter) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    QColor inner = GetColor(), outer(0, 0, 0);
    if (m_iState == eIdle) {
        // Idle markers pulse: the core between dark grey and the kind's
        // colour, the rim between black and grey half a period later.
        const float flash = m_pLabel->FlashTime();
        inner = Helper::MathCycle(QColor(64, 64, 64), GetColor(), Helper::MathLimitToMax(flash, CGeometryLabel::fFLASH_TIME, 0.0f));
        outer = Helper::MathCycle(QColor(0, 0, 0), QColor(128, 128, 128),
                                  Helper::MathLimitToMax(flash, CGeometryLabel::fFLASH_TIME, 0.5f));
    }
    const QPoint c = GetCenter();
    painter.setBrush(outer);
    GUI::DrawEllipse(painter, c, 5);
    painter.setBrush(inner);
    GUI::DrawEllipse(painter, c, 4);
    painter.setBrush(inner.lighter(120));
    GUI::DrawEllipse(painter, c, 2);
    painter.restore();
}

void CGeometry::DrawSizeControls(QPainter& painter) const
{
    if (m_iState == eSelected || m_iState == eResizing) m_pSizeControl->Draw(painter);
}
