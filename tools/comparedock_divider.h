// The movable dividing line of the compare view: one image on either side of
// it. The divider knows the rectangle the letterboxed picture covers in the
// view (the frame), an orientation and a place along a rail across the line;
// from these it computes the line's ends, answers the mouse's hit tests,
// follows a drag and paints the line and a two-tone border around the frame.
// Nothing is cached: every query recomputes from frame, orientation and place.
#pragma once

#include <QLine>
#include <QLineF>
#include <QPoint>

#include <utility>

#include "QZ_Global.h"

class QEvent;
class QMouseEvent;
class QPainter;

class CCompareDivider {
public:
    enum EOrientation { eNone = 0, eVertical = 1, eHorizontal = 2, eDiagonal1 = 3, eDiagonal2 = 4 };

    // Smallest frame side (exclusive of the last pixel) that is accepted.
    static constexpr int kMinFrameSide = 10;
    // Largest distance (truncated) at which the pointer still hits the line.
    static constexpr int kHitDistance = 12;
    // Margin that keeps the line off the frame's edges / corners.
    static constexpr int kRailMargin = 10;
    static constexpr int kRailMarginDiagonal = 20;

    CCompareDivider();

    void Reset();
    void SetOrientation(EOrientation orientation);
    EOrientation GetOrientation() const { return m_eOrientation; }
    // The caller's right and bottom edges are exclusive; frames under 10 x 10
    // leave the divider unavailable.
    void SetImageFrame(const Helper::SRangedRect<int>& frame);
    const Helper::SRangedRect<int>& GetImageFrame() const { return m_ImageFrame; }
    bool IsAvailable() const;

    float GetPosition() const { return m_Position; }
    void SetPosition(float position) { m_Position = position; }
    bool IsMouseOver() const { return m_bMouseOver; }
    bool IsActive() const { return m_bActive; }

    QLineF GetDividerBase() const;
    float GetDividerRailLen() const;
    QLine GetDividerPoints() const;
    QPoint GetDividerCenterPos() const;
    std::pair<Helper::SRangedPointRel, Helper::SRangedPointRel> GetDividerPointsRel() const;
    QLine ClipToRect(const QLine& line, const Helper::SRangedRect<int>& rect) const;

    // Signed distance from the line: negative toward position 1.
    float GetDistance(const QPoint& p) const;
    bool IsHittingDivider(const QPoint& p) const;
    bool IsHittingFrame(const QPoint& p) const;
    bool Activate(const QPoint& p);

    void OnMousePressEvent(const QMouseEvent* e);
    void OnMouseMoveEvent(const QMouseEvent* e);
    void OnMouseReleaseEvent(const QMouseEvent* e);
    void OnLeaveEvent(const QEvent* e);
    void OnMouseMove(const QPoint& p, bool hover);

    void OnPaint(QPainter& painter) const;
    void DrawDivider(QPainter& painter) const;

private:
    bool m_bMouseOver = false;
    bool m_bActive = false;
    EOrientation m_eOrientation = eNone;
    QPoint m_DragOffset;
    Helper::SRangedValueRel m_Position;
    Helper::SRangedRect<int> m_ImageFrame;
};
