// Painting of the preview label: the picture scaled to the label, then the
// overlays in a fixed order (radius gauge, navigator, animation strip and
// texts, heat-map legend, preview-generation texts, brush stamps).
#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <QPushButton>

#include <algorithm>

#include "core/MP_init.h"
#include "core/MP_settings.h"
#include "exposure.h"
#include "exposureseries.h"
#include "hdr/MP_calc_brush.h"
#include "hdrimagepreview.h"
#include "hdrimagepreviewhost.h"
#include "hdrpreviewlabel.h"
#include "options.h"
#include "views/MP_calc_views.h"

namespace {

// A view point mapped into label coordinates (the label sits in the scroll
// area's viewport; scrolled, its position there is negative).
QPoint FromView(const QWidget* label, QPoint p) { return p - label->pos(); }

QFont ArialFont(int pointSize)
{
    QFont font("Arial");
    font.setPointSize(pointSize);
    return font;
}

// A text centred in the box from p (view coordinates, mapped) of the size.
void BoxText(QPainter& p, const QWidget* label, QPoint from, QSize size, const QColor& colour, const QString& text)
{
    p.setPen(colour);
    p.drawText(QRect(FromView(label, from), size), Qt::AlignCenter, text);
}

}  // namespace

// ---- helpers that the painting and its tests share ----------------------------------------------

QString _QPreviewLabel::RemainingTimeText(int r)
{
    // Minutes are not carried into hours and zero seconds are still written: 3700 gives "61
    // Minuten 40 Sekunden", 120 gives "2 Minuten 0 Sekunden".
    const int m = r / 60;
    const int sec = r % 60;
    const QString seconds = QString::asprintf("%d", sec) + " " + tr("Sekunden");
    if (m >= 2) return QString::asprintf("%d", m) + " " + tr("Minuten") + " " + seconds;
    if (m == 1) return "1 " + tr("Minute") + " " + seconds;
    return seconds;
}

int _QPreviewLabel::RemainingSeconds(float progress, float elapsedMs)
{
    // A linear estimate with a tenth added: 10000 ms at progress 0.25 give 11 * 0.75 / 0.25 = 33,
    // plus 1 = 34 seconds. The added second keeps the display from reaching 0. The progress must
    // be above 0, which PaintGenerationTexts checks before the call.
    return int(elapsedMs * 1.1f / 1000.0f * (1.0f - progress) / progress) + 1;
}

QString _QPreviewLabel::WrappedWaitText(const QString& text, float progress)
{
    QString wrapped = text;
    // The count is cut down, not rounded: a progress of 0.35 gives 3 rounds and ". . . text . .
    // .".
    const int n = int(progress * 10.0f);
    for (int i = 0; i < n; ++i) wrapped = ". " + wrapped + " .";
    return wrapped;
}

QString _QPreviewLabel::GenerationTitle(int mode, float progress)
{
    QString title;
    if (mode == 1)
        title = tr("Vorschaubilder werden erzeugt");
    else if (mode == 2)
        title = tr("Galerie wird erstellt");
    else
        return QString();
    // The number is padded to three characters, so the title keeps its length from 0 to 100%.
    return title + QString::asprintf(" ... %3.0f%%", double(progress * 100.0f));
}

QVector<QPoint> _QPreviewLabel::StampPoints(const QVarLengthArray<QPoint, 256>& stroke)
{
    QVector<QPoint> stamps;
    // The start value lies far enough outside the label that a first point inside it gets a stamp.
    QPoint last(-10, -10);
    for (const QPoint& q : stroke) {
        // The distance is taken from the last stamp, not from the last point, so slow movement
        // adds up. On one row, x = 0, 2, 4 gives stamps at 0 and 4.
        if (std::abs(q.x() - last.x()) < 3 && std::abs(q.y() - last.y()) < 3) continue;
        stamps << q;
        last = q;
    }
    return stamps;
}

QPoint _QPreviewLabel::LegendTopLeft(int vw, int vh, int lw, int lh, QPoint labelPos, int iw, int ih)
{
    QPoint p(vw, vh);
    // For a label smaller than the view the corner moves in from the view's edge to the label's. A
    // view of 1000 x 800 with a 600 x 500 label at (200, 150) gives (800, 650), then (600, 500) in
    // label coordinates; a 100 x 50 legend lands at (480, 430). For a larger label the view's own
    // corner stays the anchor.
    if (vw > lw) p.rx() -= (vw - lw) / 2;
    if (vh > lh) p.ry() -= (vh - lh) / 2;
    p -= labelPos;
    return QPoint(p.x() - 20 - iw, p.y() - 20 - ih);
}

QVector<QRect> _QPreviewLabel::StampRects(float x, float y, float d, int w, bool panorama)
{
    const int side = int(d);
    const QRect base(int(x - d / 2.0f), int(y - d / 2.0f), side, side);
    QVector<QRect> rects{base};
    // The shifted copies show the part of a stamp that crosses one side edge at the opposite one.
    // With d = 100, x = 10 and w = 1000 the base starts at -40, and the copy at 960 fills the last
    // 40 columns.
    if (panorama) rects << base.translated(w, 0) << base.translated(-w, 0);
    return rects;
}

// ---- painting ------------------------------------------------------------------------------------------

void _QPreviewLabel::paintEvent(QPaintEvent* e)
{
    const QPixmap picture = pixmap();
    if (picture.isNull()) return;
    const int lw = width();
    const int lh = height();
    // The width is the divisor of the scale below, so an empty label has to leave here.
    if (lw <= 0 || lh <= 0) return;
    const int vh = m_pParentScrollArea->height();
    const float s = float(picture.width()) / float(lw);
    // The free height of the view enlarges the text boxes, which keeps the texts near the top of a
    // vertically centred label. With a view of 800 and a label of 600 at y = 100, extra is 200: a
    // box from view y 30 with height 230 has its middle at 145, which is 45 in the label, the same
    // as with no free height.
    const int extra = std::max(0, vh - lh);

    QPainter p(this);
    p.setClipRect(e->rect());

    // 1. The picture, scaled to the label.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    // Smoothing applies to this one scaling and is switched off again, since the same painter goes
    // on to the overlays.
    p.setRenderHint(QPainter::SmoothPixmapTransform, MP_UI_GetDisplayQualityMode() == 1);
    p.drawPixmap(QRect(0, 0, lw, lh), picture, QRect(0, 0, picture.width(), picture.height()));
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);

    // 2. Radius gauge.
    if (MP_UI_GetRadiusDisplayMode() != 0 && MP_UI_GetActualRadiusSize() >= 1.0f &&
        ImagePreviewHost::Get().IsPostProcessingDockVisible())
        PaintRadiusGauge(p, s);

    // 3. Navigator while dragging a picture larger than the view.
    PaintNavigator(p);

    // 5. Animation, 6. heat-map legend, 7. preview-generation texts.
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    PaintAnimation(p, extra);
    if (MP_UI_GetHeatmapMode() != 0) PaintHeatmapLegend(p);
    if (MP_UI_GetShowPreviewGenerationMode() > 0) PaintGenerationTexts(p, extra);

    // 8. Brush stamps (step 4, the diameter, is computed there).
    if (m_bPaintMode) PaintBrushStamps(p, s);
}

void _QPreviewLabel::PaintRadiusGauge(QPainter& p, float s)
{
    const int vw = m_pParentScrollArea->width();
    const int vh = m_pParentScrollArea->height();
    // The view's centre is mapped into the label, so the gauge stays in the middle of the view
    // while the picture is scrolled.
    const QPoint c = FromView(this, QPoint(vw / 2, vh / 2));
    const int cx = c.x();
    const int cy = c.y();
    const float radius = MP_UI_GetActualRadiusSize();
    // Dividing by s turns picture pixels into label pixels: 600 at s = 3 gives 200. D is used as
    // the full width of circle and bar, so the bar from "0" to its right end spans exactly the
    // value written there.
    float D = radius / s;
    if (m_pPreview && m_pPreview->m_pPreviewModeButton && m_pPreview->m_pPreviewModeButton->isChecked())
        D *= MP_UI_GetPreviewScalingFactor();

    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.setRenderHint(QPainter::Antialiasing, true);
    QPen pen = p.pen();
    pen.setWidth(2);
    pen.setStyle(Qt::DashLine);
    // The line runs at 45 degrees, so each leg is its length divided by the square root of 2. The
    // divisor 2.02 instead of 2 ends it just inside the circle: D = 200 gives k = 70, a length of
    // about 99 against a radius of 100.
    const int k = int(D / 2.02f / 1.4142135f);
    pen.setColor(QColor(32, 32, 32));
    // Line and circle are drawn twice, dark and one pixel off first, then light on top, so they
    // stand out on bright and dark pictures alike.
    p.setPen(pen);
    p.drawLine(cx, cy + 1, cx + k, cy + 1 - k);
    pen.setColor(QColor(255, 255, 192));
    p.setPen(pen);
    p.drawLine(cx, cy, cx + k, cy - k);

    pen.setStyle(Qt::SolidLine);
    pen.setColor(QColor(32, 32, 32));
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRect(int(float(cx) + 1.0f - D / 2.0f), int(float(cy) + 1.0f - D / 2.0f), int(D), int(D)));
    pen.setColor(QColor(224, 224, 224));
    p.setPen(pen);
    p.drawEllipse(QRect(int(float(cx) - D / 2.0f), int(float(cy) - D / 2.0f), int(D), int(D)));

    pen.setWidth(1);
    pen.setColor(Qt::white);
    p.setPen(pen);
    const int barY = int(float(cy) + D / 2.0f + 4.0f);
    const int x0 = int(float(cx) - D / 2.0f);
    const int x1 = int(float(cx) + D / 2.0f);
    p.drawLine(x0, barY, x1, barY);
    p.drawLine(x0, barY, x0, barY - 5);
    p.drawLine(x1, barY, x1, barY - 5);
    p.drawLine(cx, barY, cx, barY - 3);

    auto shadowed = [&p](const QRect& box, int size, const QString& text) {
        p.setFont(ArialFont(size));
        p.setPen(Qt::black);
        p.drawText(box.translated(1, 1), Qt::AlignCenter, text);
        p.setPen(QColor(255, 255, 192));
        p.drawText(box, Qt::AlignCenter, text);
    };
    const int textY = int(float(cy) + D / 2.0f - 17.0f);
    shadowed(QRect(int(float(cx) - D / 2.0f - 20.0f), textY, 40, 20), 10, "0");
    shadowed(QRect(int(float(cx) + D / 2.0f - 20.0f), textY, 40, 20), 10, RadiusScaleText(radius));
    if (m_pPreview) shadowed(QRect(cx - 50, int(float(cy) + D / 2.0f + 3.0f), 100, 20), 14, m_pPreview->m_strRadiusText);
    // The painter is shared with the later overlays, so the hint is taken back.
    p.setRenderHint(QPainter::Antialiasing, false);
}

void _QPreviewLabel::PaintNavigator(QPainter& p)
{
    // The constructor accepts a plain QWidget as parent; the cast gives null for one that is not a
    // _QScrollArea, and no navigator is drawn.
    auto* area = qobject_cast<_QScrollArea*>(m_pParentScrollArea);
    if (!area || !area->m_bDragging) return;
    const int vw = m_pParentScrollArea->width();
    const int vh = m_pParentScrollArea->height();
    const int lw = width();
    const int lh = height();
    // A label that fits into the view in both directions has no hidden part to point out.
    if (lw <= vw && lh <= vh) return;
    const QPixmap picture = pixmap();
    const int pw = picture.width();
    const int ph = picture.height();

    // The thumbnail starts from 35% of the view, at most the picture's own size: a view 1000 wide
    // allows 350.
    int w = std::clamp(int(0.35f * float(vw)), 0, pw);
    int h = std::clamp(int(0.35f * float(vh)), 0, ph);
    IExposure::GetScaledSize(w, h, unsigned(pw), unsigned(ph));
    if (w <= 0 || h <= 0) return;
    QPoint pos = FromView(this, QPoint(20, vh - h - 20));
    // The place wanted is the view's lower left corner, 20 pixels in. When the label is smaller
    // than the view in one direction, that spot can lie outside it. With a view 800 high, a label
    // of 500 at y = 150 and h = 200, the y is 430 in the label, above the limit of 283, and
    // becomes 280.
    if (pos.x() < 0) pos.setX(20);
    if (pos.y() > lh - h - 17) pos.setY(lh - h - 20);
    const int x = pos.x();
    const int y = pos.y();

    // The reduction of the one picture is kept while picture and size stay.
    if (m_iNavigatorKey != picture.cacheKey() || m_NavigatorThumb.size() != QSize(w, h)) {
        // A fast reduction to twice the size comes first, so the smooth step has few pixels to
        // average however large the picture is.
        m_NavigatorThumb = picture.scaled(2 * w, 2 * h, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                               .scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // The key must be stored with the thumbnail; otherwise the test above would fail on each
        // paint and the reduction would run every time.
        m_iNavigatorKey = picture.cacheKey();
    }

    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawPixmap(x, y, w, h, m_NavigatorThumb);
    // The half-transparent black darkens the thumbnail only when blended; in Source mode it would
    // replace the pixels. The visible part is drawn again at full brightness further down.
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.fillRect(QRect(x, y, w, h), QColor(0, 0, 0, 128));
    p.setCompositionMode(QPainter::CompositionMode_Source);
    QPen frame(QColor(31, 31, 31), 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    p.setPen(frame);
    p.setBrush(Qt::NoBrush);
    // The frame lies one pixel outside the thumbnail and covers none of it.
    p.drawRect(QRect(QPoint(x - 1, y - 1), QPoint(x - 1 + w, y - 1 + h)));

    QPoint a = FromView(this, QPoint(0, 0));
    QPoint b = FromView(this, QPoint(vw, vh));
    // The view's corners are cut to the label, which leaves the part of the picture that is really
    // visible.
    a.setX(std::max(a.x(), 0));
    a.setY(std::max(a.y(), 0));
    b.setX(std::min(b.x(), lw));
    b.setY(std::min(b.y(), lh));
    // Label positions are scaled to the thumbnail. With a label 2000 wide scrolled by 500, a view
    // of 1000 and w = 300, the visible part runs from 75 to 225.
    const int vx1 = int(float(a.x()) / float(lw) * float(w));
    const int vy1 = int(float(a.y()) / float(lh) * float(h));
    const int vx2 = int(float(w) * float(b.x()) / float(lw));
    const int vy2 = int(float(h) * float(b.y()) / float(lh));
    p.setPen(QPen(QColor(224, 224, 255), 2));
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Source and target have the same size and offset, so the bright part lines up with the
    // darkened thumbnail around it.
    p.drawPixmap(QRect(x + vx1, y + vy1, vx2 - vx1, vy2 - vy1), m_NavigatorThumb,
                 QRect(vx1, vy1, vx2 - vx1, vy2 - vy1));
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // A QRect made from two points includes both corners, hence the -1.
    p.drawRect(QRect(QPoint(x + vx1, y + vy1), QPoint(x + vx2 - 1, y + vy2 - 1)));
}

void _QPreviewLabel::PaintAnimation(QPainter& p, int extra)
{
    if (MP_UI_GetAnimMode() == 0) {
        // Resetting the phase lets the next animation start at the strip's beginning.
        m_iAnimPhase = 0;
        return;
    }
    const int vw = m_pParentScrollArea->width();
    const int lw = width();
    const int lh = height();
    const int fw = m_FilmStripImage.width();
    const int fh = m_FilmStripImage.height();
    // A strip image without width would make the loop endless and the modulo a division by zero.
    if (fw > 0) {
        // The strips move left by up to fw - 1 pixels, so the loop goes one strip width past the
        // label. With fw = 200 and lw = 500 the last one starts at 600 and, shifted by 199, still
        // covers 401 to 600.
        for (int x = 0; x < fw + lw; x += fw) {
            p.drawImage(x - (m_iAnimPhase % fw), 0, m_FilmStripImage);
            p.drawImage(x - (m_iAnimPhase % fw), lh - fh, m_FilmStripImage);
        }
    }
    p.setCompositionMode(QPainter::CompositionMode_Source);
    const QString display = m_pPreview ? m_pPreview->m_strDisplayText : QString();
    p.setFont(ArialFont(18));
    BoxText(p, this, QPoint(0, 30), QSize(vw, 30 + extra), Qt::black, display);
    // The same text again, two pixels up and to the left, turns the black one into its shadow.
    BoxText(p, this, QPoint(-2, 28), QSize(vw, 30 + extra), Qt::white, display);
    p.setFont(ArialFont(12));
    const QString stop = tr("Leertaste zum stoppen");
    BoxText(p, this, QPoint(2, 32), QSize(vw, 72 + extra), Qt::black, stop);
    BoxText(p, this, QPoint(0, 30), QSize(vw, 72 + extra), QColor(255, 255, 192), stop);
    // The phase advances by one pixel per paint, so the film's speed follows the rate of repaints,
    // whatever caused them.
    ++m_iAnimPhase;
}

void _QPreviewLabel::PaintHeatmapLegend(QPainter& p)
{
    // The view here is the viewport the label is placed in (the scroll area
    // less its frame), so the legend keeps its 20 pixels from the corner of
    // a picture smaller than the view whatever the frame's width.
    const QWidget* view = parentWidget() ? parentWidget() : m_pParentScrollArea;
    const QPoint topLeft = LegendTopLeft(view->width(), view->height(), width(), height(), pos(),
                                         m_HeatmapScaleImage.width(), m_HeatmapScaleImage.height());
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(topLeft, m_HeatmapScaleImage);
}

void _QPreviewLabel::PaintGenerationTexts(QPainter& p, int extra)
{
    const int vw = m_pParentScrollArea->width();
    const int mode = MP_UI_GetShowPreviewGenerationMode();
    const float progress = MP_UI_GetPreviewGenerationProgress();
    p.setCompositionMode(QPainter::CompositionMode_Source);

    const QString line1 = GenerationTitle(mode, progress);
    p.setFont(ArialFont(18));
    BoxText(p, this, QPoint(2, 32), QSize(vw, 30 + extra), Qt::black, line1);
    BoxText(p, this, QPoint(0, 30), QSize(vw, 30 + extra), Qt::white, line1);

    QString wait;
    if (mode == 1)
        wait = tr("Bitte einen Moment Geduld");
    else if (mode == 2)
        wait = tr("ESC zum abbrechen");
    const QString line2 = WrappedWaitText(wait, progress);
    p.setFont(ArialFont(12));
    BoxText(p, this, QPoint(2, 32), QSize(vw, 72 + extra), Qt::black, line2);
    BoxText(p, this, QPoint(0, 30), QSize(vw, 72 + extra), QColor(255, 255, 192), line2);

    const float t = MP_UI_GetPreviewGenerationProgressTime();
    // The progress is the divisor in RemainingSeconds, so no remaining time is shown before it
    // rises above 0.
    if (progress > 0.0f && t > 0.0f) {
        const QString line3 =
            tr("verbleibende Berechnungszeit") + ": " + RemainingTimeText(RemainingSeconds(progress, t));
        p.setFont(ArialFont(11));
        BoxText(p, this, QPoint(2, 32), QSize(vw, 114 + extra), Qt::black, line3);
        BoxText(p, this, QPoint(0, 30), QSize(vw, 114 + extra), Qt::white, line3);
    }
}

void _QPreviewLabel::PaintBrushStamps(QPainter& p, float s)
{
    // 4. The brush diameter in label pixels. Without a series (a picture
    // shown on its own) the diameter comes from the picture itself.
    const QPixmap picture = pixmap();
    float base = float(std::max(picture.width(), picture.height()));
    if (CExposureSeries* series = g_pExposureSeries)
        if (series->m_uiWidth > 0 && series->m_uiHeight > 0) base = float(std::max(series->m_uiWidth, series->m_uiHeight));
    // These are the factors mouseReleaseEvent uses for the size it sends. A 6000 x 4000 series
    // gives 300; at s = 3 and brush size 1, outside preview mode, that is 100 label pixels, and an
    // image size mode of 2 halves it to 50.
    float Db = base * 0.1f * 0.5f;
    if (COptions::getInstance()->m_bPreviewMode) Db *= MP_UI_GetPreviewScalingFactor();
    Db /= s;
    Db *= m_fBrushSize;
    // The lower limit of 1 keeps a mode of 0 from dividing by zero.
    Db /= float(std::max(1, MP_UI_GetImageSizeMode()));

    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // The stamp is generated anew on each paint, so changes of colour or opacity show at the next
    // repaint.
    MP_UI_BrushGenerateToBuffer(129, 129, int(m_uiBrushRed), m_uiBrushGreen, m_uiBrushBlue, m_fBrushOpacity);
    if (!MP_Brush_buffer) return;
    // This QImage constructor does not copy: m_BrushImage refers to the shared buffer, which has
    // to stay allocated while the image is used. A row takes 129 * 4 = 516 bytes.
    m_BrushImage = QImage(reinterpret_cast<const uchar*>(MP_Brush_buffer), 129, 129, 516, QImage::Format_ARGB32);
    const bool panorama = MP_UI_GetPainterPanoramaMode() == 1;
    auto stamp = [&](QPointF at) {
        for (const QRect& r : StampRects(float(at.x()), float(at.y()), Db, width(), panorama))
            p.drawImage(r, m_BrushImage, QRect(0, 1, 129, 128));
    };
    if (!m_StrokePoints.isEmpty()) {
        // The whole stroke is drawn afresh from its points each time. Overlapping stamps add up
        // under SourceOver, so the thinning in StampPoints also affects how dense the stroke
        // looks.
        for (const QPoint& q : StampPoints(m_StrokePoints)) stamp(q);
    } else {
        const QPoint cursorPos = mapFromGlobal(QCursor::pos());
        // Three layers make a translucent stamp easier to see at the cursor: an opacity of 0.5
        // builds up to 0.875.
        for (int i = 0; i < 3; ++i) stamp(cursorPos);
    }
}
