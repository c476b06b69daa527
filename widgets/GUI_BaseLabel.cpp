/*
 * Derives all geometry from the label's contentsRect(), once in floating point and once in
 * integers, and keeps only the border width as state. The drawing helpers are shared by both
 * classes, so they show the same colours. Theme colours are looked up on each call, never cached
 * here.
 */
#include "GUI_BaseLabel.h"

#include <QPainter>
#include <QPixmap>

namespace GUI {

namespace {
const char* const kBackgroundCode = "STYLE_BACKGROUND";
const char* const kFrameCode = "STYLE_MAINCOLOR-2";

QColor ThemeBackground()
{
    QColor color;
    return StyleCodeColor(kBackgroundCode, &color) ? color : QColor(Qt::black);
}

// The frame along the inclusive edges: bottom, right, top, left.
void DrawFrame(QPainter& painter, const QRect& r)
{
    QColor color;
    // Save and restore keep the pen change from reaching the caller's later drawing.
    painter.save();
    if (StyleCodeColor(kFrameCode, &color)) {
        painter.setPen(QPen(color, 1, Qt::SolidLine));
        // QRect corners are inclusive, so a 100 pixel wide rectangle at 0 gets its right line at x
        // = 99, inside the widget; drawRect would reach one pixel further.
        painter.drawLine(r.bottomRight(), r.bottomLeft());
        painter.drawLine(r.bottomRight(), r.topRight());
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
    }
    painter.restore();
}
}  // namespace

CBaseLabel::CBaseLabel(QWidget* parent) : QLabel(parent) {}

// Negative widths become 0. No repaint is requested here.
void CBaseLabel::SetBorderSize(float width) { m_fBorderSize = Helper::MathMax(width, 0.0f); }

QRectF CBaseLabel::fContentsRect() const { return QRectF(contentsRect()); }

QRectF CBaseLabel::fPixmapRect() const
{
    const QPixmap pm = pixmap();
    if (pm.isNull()) return QRectF(0, 0, 0, 0);
    return QRectF(0, 0, pm.width(), pm.height());
}

QRectF CBaseLabel::fSafeContentsRect() const
{
    const QRectF r = fContentsRect();
    const qreal b = m_fBorderSize;
    // Contents of 100 x 50 with a border of 10 give (10, 10, 80, 30); a width of exactly 20
    // already gives the empty rectangle.
    if (r.width() > 2 * b && r.height() > 2 * b) return QRectF(r.left() + b, r.top() + b, r.width() - 2 * b, r.height() - 2 * b);
    return QRectF(0, 0, 0, 0);
}

QPointF CBaseLabel::MousePosToRel(const QPoint& pos) const
{
    const QRectF r = fContentsRect();
    // Guards the divisions below; in a 200 pixel wide view x = 50 gives 0.25 and x = 250 is
    // clamped to 1.
    if (!(r.width() > 0 && r.height() > 0)) return QPointF(0, 0);
    return QPointF(Helper::MathClamp(static_cast<float>(pos.x() / r.width()), 0.0f, 1.0f),
                   Helper::MathClamp(static_cast<float>(pos.y() / r.height()), 0.0f, 1.0f));
}

QColor CBaseLabel::BackgroundColor() const { return ThemeBackground(); }

// The frame stays one pixel wide whatever the border size is.
void CBaseLabel::DrawBorder(QPainter& painter) const
{
    const QRect r = contentsRect();
    if (!r.isValid()) return;
    DrawFrame(painter, r);
}

iCBaseLabel::iCBaseLabel(QWidget* parent) : QLabel(parent) {}

void iCBaseLabel::iSetBorderSize(int width) { m_iBorderSize = Helper::MathMax(width, 0); }

QRect iCBaseLabel::iContentsRect() const { return contentsRect(); }

QRect iCBaseLabel::iPixmapRect() const
{
    const QPixmap pm = pixmap();
    if (pm.isNull()) return QRect();
    return pm.rect();
}

QRect iCBaseLabel::iSafeContentsRect() const
{
    const Helper::CRect r(iContentsRect());
    const int b = m_iBorderSize;
    if (!r.IsGreater(Helper::CSize(2 * b, 2 * b))) return QRect();
    // Both corners are inclusive: 0 to 99 with a border of 10 becomes 10 to 89, 80 pixels wide.
    return QRect(QPoint(r.left() + b, r.top() + b), QPoint(r.right() - b, r.bottom() - b));
}

QPointF iCBaseLabel::iMousePosToRel(const QPoint& pos) const
{
    const Helper::CRect r(iContentsRect());
    if (!r.IsGreater(Helper::CSize(0, 0))) return QPointF(0, 0);
    // Cast before dividing, since the integer division 50 / 200 would give 0 instead of 0.25.
    return QPointF(Helper::MathClamp(static_cast<float>(pos.x()) / static_cast<float>(r.width()), 0.0f, 1.0f),
                   Helper::MathClamp(static_cast<float>(pos.y()) / static_cast<float>(r.height()), 0.0f, 1.0f));
}

QColor iCBaseLabel::iBackgroundColor() const { return ThemeBackground(); }

void iCBaseLabel::iDrawBorder(QPainter& painter) const
{
    const Helper::CRect r(iContentsRect());
    if (!r.IsGreater(Helper::CSize(0, 0))) return;
    DrawFrame(painter, r);
}

}  // namespace GUI
