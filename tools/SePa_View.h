// The selective painter's painting view and navigator. The view shows the
// painted result (the unpainted source while the right button is held) with
// the selected mask laid over it, the brush cursor, zooms and pans, and turns
// mouse input into the painter's strokes and fills. The navigator shows the
// whole source small, frames the part the view shows, recentres the view on
// a click or drag and zooms it with the wheel.
#pragma once

#include <QImage>
#include <QPointF>
#include <QRegion>

#include "GUI_BaseLabel.h"
#include "QZ_Global.h"
#include "zoomview.h"

class CSelectivePainter;
class CShortcutHelper;

class CSePa_Image : public GUI::iCBaseLabel, public CZoomView {
    Q_OBJECT
public:
    static constexpr float fZOOM_SIZE_1TO1 = 1.0f;

    explicit CSePa_Image(CSelectivePainter* window);

    void Init();
    void Exit();
    void Reset();
    void Update(unsigned int flags);
    void UpdateImage();
    void CreateShortcuts(CShortcutHelper* pShortcuts);

    float SizeToZoomFactor(float size) const;
    bool Is1To1Zoom() const;
    void SetZoomParam(const QPointF& centre, float zoom);
    void SetZoom(const QPointF& centre, float size);
    void SetZoomStrengthRel(float s);
    const Helper::CRectF& GetZoomAera() const { return rectZoomAera; }
    float GetDisplayScale() const { return fDisplayScale; }
    bool IsShowingSource() const { return bShowSource; }
    const QImage& ViewImage() const { return imgView; }

    QPointF GetImagePosRel(const Helper::CPoint& p) const;
    Helper::CPoint GetImagePos(const Helper::CPoint& p) const;
    static bool IsOnImage(const QPointF& q);
    Helper::CRect iPaintingRect() const;
    void SetBrushPosition(const Helper::CPoint& p);
    Helper::CPoint BrushPosition() const { return ptBrush; }
    // The region a partial repaint covers (empty: the whole view).
    QRegion GetPartialRepaintRegion() const;

signals:
    void SigUpdate(quint32 flags);
    void SigSetZoomAera(const Helper::CRectF& rect);

public slots:
    void OnSetZoomCenter(const QPointF& rfPntCenterRel);
    void OnDoubleClick(const QPointF& rfPntImageRel);
    void OnWheel(int iDelta);
    void OnZoomIn();
    void OnZoomOut();
    void OnZoom1To1();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QSizeF ZoomPictureSize() const override;
    QSizeF ZoomViewSize() const override;
    void CalcParam();
    void StartPan(const QPoint& pos);
    void UpdatePartialRepaint();
    void ClearPartialRepaint();
    void DrawImage(QPainter& p);
    void DrawBrush(QPainter& p);
    bool IsDrawMode() const;
    bool IsFillMode() const;

    CSelectivePainter* pWindow;
    bool bPanning = false;
    bool bPanMoved = false;
    bool bShowSource = false;
    float fDisplayScale = 1.0f;
    Helper::CPoint ptBrush = Helper::CPoint(-1, -1);
    int iPressX = 0, iPressY = 0;
    Helper::CRect rectPainting;
    Helper::CRectF rectZoomAera;
    Helper::CRect rectRepaintPrev, rectRepaintCur;
    QImage imgView;
    Helper::CARGB32Buffer bufView;
};

class CSePa_Radar : public GUI::iCBaseLabel {
    Q_OBJECT
public:
    explicit CSePa_Radar(CSelectivePainter* window);

    void Reset();
    void Init();
    void Exit();
    void Update(unsigned int flags);
    void UpdateImage();
    QPoint iMapToImageAera(const QPointF& q) const;
    QRect iMapToImageAera(const Helper::CRectF& r) const;
    QPointF GetImagePosRel(const QPoint& p) const;
    void CalcParam();
    const Helper::CRectF& ZoomAera() const { return rectZoomAera; }
    const Helper::CRect& ImageRect() const { return rectImage; }
    // The zoom frame is drawn as a cross when it is smaller than 5 x 5 px.
    bool DrawsCross() const;

signals:
    void SigSetZoomCenter(const QPointF& p);
    void SigWheel(int delta);
    void SigUpdate(quint32 flags);

public slots:
    void OnSetZoomAera(const Helper::CRectF& fRectZoomAeraRel);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    CSelectivePainter* pWindow;
    bool bDragging = false;
    Helper::CRect rectImage;
    Helper::CRectF rectZoomAera = Helper::CRectF(0, 0, 1, 1);
};
