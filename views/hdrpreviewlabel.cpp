// Mouse, wheel and stroke input of the preview: hand drags and the before
// picture in the scroll area; pixel reports, strokes, wheel zoom and the
// colour-pick magnifier in the label.
#include "hdrpreviewlabel.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <new>

#include "exposureseries.h"
#include "hdrcursor.h"
#include "hdrimagepreview.h"
#include "hdrimagepreviewhost.h"
#include "hdrpixmapcreator.h"
#include "views/MP_calc_views.h"

// ---- scroll area ---------------------------------------------------------------------------------

_QScrollArea::_QScrollArea(QWidget* parent) : QScrollArea(parent) {}

void _QScrollArea::mousePressEvent(QMouseEvent* e)
{
    // Paint mode starts no hand drag. The press point and both scroll values are stored together,
    // because mouseMoveEvent reports the distance from the press and not from the previous move.
    if (!m_bPaintMode) {
        setCursor(HDRCursor::ClosedHand);
        m_PressPos = e->position().toPoint();
        m_iPressScrollX = horizontalScrollBar()->value();
        m_iPressScrollY = verticalScrollBar()->value();
        // PaintNavigator in the label reads m_bDragging, so the label has to be repainted when the
        // flag flips. A second button pressed during a drag finds it set and causes no further
        // update.
        if (!m_bDragging) {
            m_bDragging = true;
            viewport()->update();
            if (widget()) widget()->update();
        }
    }
    // This stands outside the paint-mode test, so the right button swaps the picture while
    // painting too; the release sends the matching false.
    if (e->button() == Qt::RightButton) emit SigSwapImage(true);
    QScrollArea::mousePressEvent(e);
}

void _QScrollArea::mouseReleaseEvent(QMouseEvent* e)
{
    if (!m_bPaintMode) setCursor(HDRCursor::OpenHand);
    // The flag is tested here and not the paint mode, so a drag begun before paint mode was
    // switched on still ends and the navigator disappears.
    if (m_bDragging) {
        m_bDragging = false;
        viewport()->update();
        if (widget()) widget()->update();
    }
    if (e->button() == Qt::RightButton) emit SigSwapImage(false);
    QScrollArea::mouseReleaseEvent(e);
}

void _QScrollArea::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (!m_bPaintMode && e->button() == Qt::LeftButton) emit doubleClick();
    QScrollArea::mouseDoubleClickEvent(e);
}

void _QScrollArea::mouseMoveEvent(QMouseEvent* e)
{
    if (!m_bPaintMode && !QApplication::overrideCursor()) {
        const QPoint p = e->position().toPoint();
        // The difference is press minus current: pulling from x = 200 to 150 gives +50, the sign
        // by which a scroll bar value must grow for the picture to follow the hand.
        emit cursorDrag(m_PressPos.x() - p.x(), m_PressPos.y() - p.y(), quint32(m_iPressScrollX),
                        quint32(m_iPressScrollY));
    }
    QScrollArea::mouseMoveEvent(e);
}

void _QScrollArea::resizeEvent(QResizeEvent* e)
{
    emit sizeUpdated();
    QScrollArea::resizeEvent(e);
}

// ---- label -------------------------------------------------------------------------------------------

_QPreviewLabel::_QPreviewLabel(QWidget* scrollArea, HDRImagePreview* preview)
    : QLabel(scrollArea), m_pParentScrollArea(scrollArea), m_pPreview(preview)
{
    // Without tracking, Qt delivers moves only while a button is held, and the pixel report and
    // the magnifier need plain moves too.
    setMouseTracking(true);
    // The magnifier is a top-level window without a parent, so it can reach beyond the label; for
    // the same reason the destructor has to delete it. Its 105 pixels give 7 cells of 15.
    m_pMagnifier = new QLabel(nullptr, Qt::SplashScreen | Qt::WindowStaysOnTopHint);
    m_pMagnifier->setFixedSize(105, 105);
    m_pMagnifier->hide();
    m_StrokePoints.reserve(1000);
    m_FilmStripImage = QImage(":/images/Filmstreifen.png");
    m_HeatmapScaleImage = QImage(":/images/HeatMapSkala.png");
}

_QPreviewLabel::~_QPreviewLabel() { delete m_pMagnifier; }

QPoint _QPreviewLabel::PicturePosition(QPointF p) const
{
    const QPixmap picture = pixmap();
    // The ratio is picture pixels per label pixel: a picture 3000 wide in a label 1000 wide gives
    // 3, so (100, 50) becomes (300, 150). A label without width yields (0, 0) instead of a
    // division by zero.
    const float s = width() > 0 ? float(picture.width()) / float(width()) : 0.0f;
    return QPoint(int(float(p.x()) * s), int(float(p.y()) * s));
}

QRgb _QPreviewLabel::PixelColor(QPoint pos) const
{
    const QPixmap picture = pixmap();
    if (picture.isNull()) return 0;
    // Copying one pixel first avoids converting the whole pixmap on each mouse move.
    const QImage one = picture.copy(pos.x(), pos.y(), 1, 1).toImage();
    return one.isNull() ? 0 : one.pixel(0, 0);
}

bool _QPreviewLabel::ColourPicking() const
{
    return QApplication::overrideCursor() && ImagePreviewHost::Get().PickingMode() == 4;
}

void _QPreviewLabel::enterEvent(QEnterEvent* e)
{
    m_bMouseInside = true;
    if (!m_bPaintMode) m_pMagnifier->setVisible(ColourPicking());
    QLabel::enterEvent(e);
}

void _QPreviewLabel::leaveEvent(QEvent* e)
{
    m_bMouseInside = false;
    emit leaveSignal();
    if (!m_bPaintMode) m_pMagnifier->hide();
    QLabel::leaveEvent(e);
}

bool _QPreviewLabel::MagnifierPicture(const QImage& picture, QPoint pos, QImage* target)
{
    // A picture narrower or lower than the block leaves no clamp range (and
    // the 7 x 7 read would leave the picture): nothing to show.
    if (picture.width() < 7 || picture.height() < 7) return false;
    // The centre keeps three pixels to either side inside the picture. With a width of 100 the
    // range is 3 to 96, so position 99 becomes 96 and columns 93 to 99 are read.
    const int cx = std::clamp(pos.x(), 3, picture.width() - 4);
    const int cy = std::clamp(pos.y(), 3, picture.height() - 4);
    // The nothrow form turns a lack of memory into a false result. If one allocation succeeds, it
    // is still freed, as delete[] accepts null.
    unsigned int* block = new (std::nothrow) unsigned int[49];
    unsigned int* cells = new (std::nothrow) unsigned int[105 * 105];
    if (!block || !cells) {
        delete[] block;
        delete[] cells;
        return false;
    }
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x) block[y * 7 + x] = picture.pixel(cx - 3 + x, cy - 3 + y);
    std::fill(cells, cells + 105 * 105, 0xFF000000u);
    MP_UI_previewPixelGrid(105, 105, 7, 7, block, cells);
    *target = QImage(105, 105, QImage::Format_ARGB32);
    for (int y = 0; y < 105; ++y) std::copy(cells + y * 105, cells + (y + 1) * 105, reinterpret_cast<unsigned int*>(target->scanLine(y)));
    delete[] block;
    delete[] cells;
    return true;
}

void _QPreviewLabel::UpdateMagnifier(QPoint picturePos, QPoint globalPos)
{
    const QPixmap picture = pixmap();
    if (!picture.isNull() && picture.width() >= 7 && picture.height() >= 7) {
        const int cx = std::clamp(picturePos.x(), 3, picture.width() - 4);
        const int cy = std::clamp(picturePos.y(), 3, picture.height() - 4);
        // The block is cut out before the conversion to an image, again to spare the full picture.
        // It is already clamped, so the centre passed on is (3, 3), the one value a 7 x 7 picture
        // allows.
        const QImage block = picture.copy(cx - 3, cy - 3, 7, 7).toImage();
        QImage target;
        if (MagnifierPicture(block, QPoint(3, 3), &target)) {
            HDRPixmapCreator creator(&target);
            m_pMagnifier->setPixmap(creator.m_Pixmap);
        }
    }
    m_pMagnifier->move(globalPos + QPoint(10, 10));
    m_pMagnifier->show();
}

void _QPreviewLabel::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint pos = PicturePosition(e->position());
    emit moveSignal(pos, PixelColor(pos));
    if (m_bPaintMode) {
        if (QApplication::mouseButtons() & Qt::LeftButton || e->buttons() & Qt::LeftButton)
            m_StrokePoints.append(e->position().toPoint());
        // The repaint also runs with no button held, because the brush stamp follows the cursor.
        repaint();
    } else if (ColourPicking()) {
        UpdateMagnifier(pos, e->globalPosition().toPoint());
    } else {
        m_pMagnifier->hide();
    }
    QLabel::mouseMoveEvent(e);
}

void _QPreviewLabel::mousePressEvent(QMouseEvent* e)
{
    if (m_bPaintMode && (e->buttons() & Qt::LeftButton)) {
        // The press stores a point of its own, so a click without movement still makes a stroke.
        m_StrokePoints.append(e->position().toPoint());
        repaint();
    }
    QLabel::mousePressEvent(e);
}

void _QPreviewLabel::mouseReleaseEvent(QMouseEvent* e)
{
    if (m_bPaintMode) {
        float size = 0.0f;
        if (CExposureSeries* series = g_pExposureSeries)
            size = float(std::max(series->m_uiWidth, series->m_uiHeight)) * 0.1f * 0.5f * m_fBrushSize;
        if (!m_StrokePoints.isEmpty()) {
            // The signal gets its own copy, which the clear below does not touch. The points are
            // in label pixels, while the size is measured in pixels of the series.
            const QVarLengthArray<QPoint> points(m_StrokePoints.begin(), m_StrokePoints.end());
            emit drawEnded(points, size, m_fBrushOpacity);
        }
        m_StrokePoints.clear();
        // With the list empty, this paint replaces the stroke's stamps by the one at the cursor.
        repaint();
    }
    QLabel::mouseReleaseEvent(e);
}

void _QPreviewLabel::wheelEvent(QWheelEvent* e)
{
    // The wheel never scrolls the view: it zooms, except while a stroke is
    // being painted.
    e->accept();
    if (m_bPaintMode && (QApplication::mouseButtons() & Qt::LeftButton || e->buttons() & Qt::LeftButton)) return;
    emit wheelZoom(e->angleDelta().y(), PicturePosition(e->position()));
}
