/*
 * Keeps the zoom factor within limits derived from the current picture and view sizes, and turns
 * slider, wheel and pointer input into new factors and centres. Those results are only returned;
 * they take effect once passed to SetZoomFactor or SetZoomCenterPos.
 */
#include "zoomview.h"

#include <algorithm>
#include <cmath>

#include "QZ_Global.h"

float CZoomView::GetZoomFactorMax() const
{
    const QSizeF picture = ZoomPictureSize(), view = ZoomViewSize();
    if (picture.isEmpty() || view.isEmpty()) return 1.0f;
    // By width alone, a 4000 pixel picture in a 1000 pixel view allows 10 * 4000 / 1000 = 40.
    return std::max({float(fZOOM_SIZE_MAX * picture.width() / view.width()),
                     float(fZOOM_SIZE_MAX * picture.height() / view.height()), 1.0f});
}

float CZoomView::GetZoomStrengthRel() const
{
    return Helper::MathPos<float>(0.0f, Helper::MathLogB(fZOOM_DELTA, GetZoomFactorMax()),
                                  Helper::MathLogB(fZOOM_DELTA, m_fZoomFactor));
}

void CZoomView::ResetZoom()
{
    m_fZoomFactor = 1.0f;
    m_ptZoomCenter = QPointF(0.5, 0.5);
    m_dFitRatioX = m_dFitRatioY = 1.0;
    EndPan();
}

void CZoomView::SetZoomFactor(float f) { m_fZoomFactor = Helper::MathClamp<float>(f, 1.0f, GetZoomFactorMax()); }

float CZoomView::ZoomFactorForStrength(float s) const
{
    return std::pow(GetZoomFactorMax(), Helper::MathClamp<float>(s, 0.0f, 1.0f));
}

float CZoomView::ZoomFactorForWheel(int delta) const
{
    return m_fZoomFactor * (delta < 0 ? 1.0f / fZOOM_DELTA : fZOOM_DELTA);
}

void CZoomView::SetFitRatio(double x, double y)
{
    m_dFitRatioX = x;
    m_dFitRatioY = y;
}

// At factor 2 and fit ratio 1, a pointer move of 0.1 to the right shifts the centre by -0.05.
QPointF CZoomView::PannedCenter(const QPointF& rel)
{
    const QPointF moved = rel - m_ptPanLast;
    m_ptPanLast = rel;
    if (!(m_fZoomFactor > 0.0f)) return m_ptZoomCenter;
    return QPointF(m_ptZoomCenter.x() - moved.x() * m_dFitRatioX / m_fZoomFactor,
                   m_ptZoomCenter.y() - moved.y() * m_dFitRatioY / m_fZoomFactor);
}
