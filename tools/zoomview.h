// The zoom and pan state the tool windows' picture views share: the zoom
// factor (1: the whole picture fits the view), the picture point at the
// view's centre (0..1 on the picture), the factor's limits and slider scale,
// and the pan by a pointer drag. The view that holds it supplies the picture
// and view sizes and lays the picture out; the state knows no widget.
#pragma once

#include <QPointF>
#include <QSizeF>

class CZoomView {
public:
    // One wheel step zooms in by this factor (out by its inverse).
    static constexpr float fZOOM_DELTA = 1.1f;
    // The largest zoom shows this many view pixels per picture pixel.
    static constexpr float fZOOM_SIZE_MAX = 10.0f;

    virtual ~CZoomView() = default;

    float GetZoomFactor() const { return m_fZoomFactor; }
    // The largest factor, never below 1 (1 without a picture or view).
    float GetZoomFactorMax() const;
    // The factor on the zoom slider's scale: 0 at 1, 1 at the largest
    // factor, logarithmic between.
    float GetZoomStrengthRel() const;
    QPointF GetZoomCenter() const { return m_ptZoomCenter; }

protected:
    // The picture's size in pixels; empty without a picture.
    virtual QSizeF ZoomPictureSize() const = 0;
    // The size of the part of the view the picture is drawn in.
    virtual QSizeF ZoomViewSize() const = 0;

    // Back to a fitting, centred picture and no pan.
    void ResetZoom();
    // Sets the factor, kept between 1 and the largest factor.
    void SetZoomFactor(float f);
    void SetZoomCenterPos(const QPointF& centre) { m_ptZoomCenter = centre; }
    // The factor a slider position (0..1) stands for, not yet limited.
    float ZoomFactorForStrength(float s) const;
    // The factor after a wheel turn by delta (negative: out), not yet limited.
    float ZoomFactorForWheel(int delta) const;
    // How many times the view is larger than the fitted picture, per axis; a
    // pan moves the centre by the pointer's move over the view times this.
    void SetFitRatio(double x, double y);
    // A pan starts at the pointer's position as fractions of the view.
    void BeginPan(const QPointF& rel) { m_ptPanLast = rel; }
    void EndPan() { m_ptPanLast = QPointF(0.0, 0.0); }
    // The centre after the pointer moved on to rel during a pan (the picture
    // follows the pointer); the next step starts at rel.
    QPointF PannedCenter(const QPointF& rel);

private:
    float m_fZoomFactor = 1.0f;
    QPointF m_ptZoomCenter = QPointF(0.5, 0.5);
    double m_dFitRatioX = 1.0, m_dFitRatioY = 1.0;
    QPointF m_ptPanLast = QPointF(0.0, 0.0);
};
