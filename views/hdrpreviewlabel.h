// The two widgets through which the image preview shows its picture and takes
// the mouse: the scroll area pans by hand drags, shows the before picture
// while the right button is held, and reports double clicks and resizes; the
// label paints the picture scaled to its own size with the overlays on top
// (radius gauge, navigator, animation strip, heat-map legend, progress texts,
// brush stamps), reports the pixel under the mouse, collects weight-brush
// strokes, turns the wheel into zoom requests and shows a 7 x 7 magnifier
// during a colour pick.
#pragma once

#include <QImage>
#include <QLabel>
#include <QPoint>
#include <QScrollArea>
#include <QVarLengthArray>

#include "hdrprogress.h"  // f32

class HDRImagePreview;

class _QScrollArea : public QScrollArea {
    Q_OBJECT
public:
    explicit _QScrollArea(QWidget* parent);

    QPoint m_PressPos = QPoint(0, 0);
    int m_iPressScrollX = 0;
    int m_iPressScrollY = 0;
    bool m_bPaintMode = false;
    bool m_bDragging = false;

signals:
    void cursorDrag(qint32 dx, qint32 dy, quint32 startX, quint32 startY);
    void sizeUpdated();
    // Connected to the main window; nothing here emits it.
    void drawQuit();
    void doubleClick();
    void SigSwapImage(bool source);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
};

class _QPreviewLabel : public QLabel {
    Q_OBJECT
public:
    // The scroll area is the parent and the view whose size the overlays use;
    // the preview supplies the texts and the preview-mode toggle.
    _QPreviewLabel(QWidget* scrollArea, HDRImagePreview* preview);
    ~_QPreviewLabel() override;

    // Remaining-time line of a preview generation: the text after the
    // prefix for r remaining seconds ("59 Sekunden", "1 Minute 15
    // Sekunden", "2 Minuten 10 Sekunden").
    static QString RemainingTimeText(int seconds);
    // Remaining seconds for progress p (0..1) after t milliseconds.
    static int RemainingSeconds(float progress, float elapsedMs);
    // The second progress line: the text wrapped int(p * 10) times in ". " and " .".
    static QString WrappedWaitText(const QString& text, float progress);
    // The first progress line for mode 1 or 2 (empty for others).
    static QString GenerationTitle(int mode, float progress);
    // The number at the right end of the radius gauge's scale bar.
    static QString RadiusScaleText(float radius) { return QString::asprintf("%i", int(radius)); }
    // The label points of a stroke that get a stamp (points closer than 3
    // pixels to the last stamp in both axes are skipped).
    static QVector<QPoint> StampPoints(const QVarLengthArray<QPoint, 256>& stroke);
    // Top-left of the heat-map legend of size (iw, ih) for a view (vw, vh),
    // a label (lw, lh) and the label's position in the view.
    static QPoint LegendTopLeft(int vw, int vh, int lw, int lh, QPoint labelPos, int iw, int ih);
    // The stamp rectangles of one brush stamp at (x, y) with diameter d; in
    // panorama mode also shifted by +/- the label width w.
    static QVector<QRect> StampRects(float x, float y, float d, int w, bool panorama);
    // The magnifier's picture for the pixmap position, or false when the
    // picture is smaller than the 7 x 7 block (nothing to show).
    static bool MagnifierPicture(const QImage& picture, QPoint pos, QImage* target);

    QWidget* m_pParentScrollArea = nullptr;
    QLabel* m_pMagnifier = nullptr;
    bool m_bPaintMode = false;
    bool m_bMouseInside = false;
    float m_fBrushSize = 1.0f;
    float m_fBrushOpacity = 1.0f;
    QImage m_BrushImage;
    unsigned int m_uiBrushRed = 0;
    unsigned int m_uiBrushGreen = 0;
    unsigned int m_uiBrushBlue = 0;
    QVarLengthArray<QPoint, 256> m_StrokePoints;
    int m_iAnimPhase = 0;
    QImage m_FilmStripImage;
    QImage m_HeatmapScaleImage;

signals:
    void drawEnded(QVarLengthArray<QPoint> points, f32 size, f32 opacity);
    void moveSignal(QPoint pos, QRgb color);
    void leaveSignal();
    void wheelZoom(qint32 delta, QPoint pos);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    // The picture position of a label point (both axes scaled by the width
    // ratio), and that pixel's colour.
    QPoint PicturePosition(QPointF p) const;
    QRgb PixelColor(QPoint pos) const;
    bool ColourPicking() const;
    void UpdateMagnifier(QPoint picturePos, QPoint globalPos);
    void PaintRadiusGauge(QPainter& p, float s);
    void PaintNavigator(QPainter& p);
    void PaintAnimation(QPainter& p, int extra);
    void PaintHeatmapLegend(QPainter& p);
    void PaintGenerationTexts(QPainter& p, int extra);
    void PaintBrushStamps(QPainter& p, float s);

    HDRImagePreview* m_pPreview = nullptr;
    // The navigator's thumbnail of the current pixmap at its last size (the
    // reduction of a large picture costs more than a frame).
    QPixmap m_NavigatorThumb;
    qint64 m_iNavigatorKey = 0;
};
