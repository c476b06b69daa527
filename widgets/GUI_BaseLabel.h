// Bases of the picture views drawn on a QLabel: a border width, the drawing
// rectangles derived from it, the mapping of a mouse position to fractions of
// the view, and the theme's background and frame colours.
// `CBaseLabel` works in floating point, `iCBaseLabel` in integer geometry.
#pragma once

#include <QLabel>
#include <QRectF>

#include "QZ_Global.h"

namespace GUI {

class CBaseLabel : public QLabel {
    Q_OBJECT
public:
    explicit CBaseLabel(QWidget* parent);

    void SetBorderSize(float width);
    float GetBorderSize() const { return m_fBorderSize; }
    QRectF fContentsRect() const;
    // The pixmap's rectangle; (0, 0, 0, 0) without a pixmap.
    QRectF fPixmapRect() const;
    // The contents moved in by the border; (0, 0, 0, 0) unless the contents
    // are wider and taller than twice the border.
    QRectF fSafeContentsRect() const;
    // Widget coordinates as fractions of the contents size, each 0..1.
    QPointF MousePosToRel(const QPoint& pos) const;
    // The theme's background; black when the code does not resolve.
    QColor BackgroundColor() const;
    // A one-pixel frame in the theme's colour on the contents' edges; nothing
    // when the colour does not resolve.
    void DrawBorder(QPainter& painter) const;

private:
    float m_fBorderSize = 0.0f;
};

class iCBaseLabel : public QLabel {
    Q_OBJECT
public:
    explicit iCBaseLabel(QWidget* parent);

    void iSetBorderSize(int width);
    int iGetBorderSize() const { return m_iBorderSize; }
    QRect iContentsRect() const;
    QRect iPixmapRect() const;
    QRect iSafeContentsRect() const;
    QPointF iMousePosToRel(const QPoint& pos) const;
    QColor iBackgroundColor() const;
    void iDrawBorder(QPainter& painter) const;

private:
    int m_iBorderSize = 0;
};

}  // namespace GUI
