/*
 * Maps between widget, picture and zoom coordinates for the large view and the navigator, and
 * turns mouse events into painter calls and update flags. CalcParam in the view derives
 * rectPainting, rectZoomAera and fDisplayScale together, and drawing, hit testing and brush
 * scaling read them, so it has to run after a change of image, size, zoom or centre. The flags are
 * bits: 1 reloads the view's image, 2 the navigator's, 4 regenerates the brush and 8 asks for a
 * partial repaint. Mouse handlers emit these flags instead of repainting; the window receives them
 * and passes them on.
 */
#include "SePa_View.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QWheelEvent>

#include <cmath>

#include "SePa_MaskContainer.h"
#include "SePa_MaskPanel.h"
#include "SePa_Painter.h"
#include "SePa_Window.h"
#include "ShortcutHelper.h"
#include "blocks/MP_calc_display.h"
#include "blocks/MP_calc_zoom.h"
#include "hdrcursor.h"

namespace {
bool isEmptyRect(const QRect& r) { return !r.isValid() || r.isEmpty(); }

// Qt keeps override cursors on an application-wide stack. Popping one entry is enough for this
// view because mouseMoveEvent pushes the fill cursor only when no override is set; with an empty
// stack the call does nothing.
void restoreOverrideCursor()
{
    if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}
}  // namespace

// ---- painting view -----------------------------------------------------------------------------------

CSePa_Image::CSePa_Image(CSelectivePainter* window) : GUI::iCBaseLabel(window), pWindow(window)
{
    iSetBorderSize(0);
    // Without tracking, Qt delivers moves only while a button is down, but the brush and the fill
    // cursor must follow the pointer before a press.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    Reset();
}

void CSePa_Image::Init()
{
    Exit();
    Reset();
}

void CSePa_Image::Exit()
{
    // imgView refers to the memory of bufView without owning it, so it has to be dropped before
    // the buffer is destroyed.
    imgView = QImage();
    bufView.Destroy();
}

void CSePa_Image::Reset()
{
    bPanning = bPanMoved = bShowSource = false;
    ResetZoom();
    fDisplayScale = 1.0f;
    // (-1, -1) means that there is no brush position; GetImagePos passes the same marker on for
    // negative input.
    ptBrush = Helper::CPoint(-1, -1);
    iPressX = iPressY = 0;
    rectPainting = Helper::CRect();
    rectZoomAera = Helper::CRectF(0, 0, 0, 0);
    ClearPartialRepaint();
}

bool CSePa_Image::IsDrawMode() const { return pWindow->Painter()->IsDrawMode(); }
bool CSePa_Image::IsFillMode() const { return pWindow->Painter()->IsFillMode(); }

void CSePa_Image::CreateShortcuts(CShortcutHelper* pShortcuts)
{
    if (!pShortcuts) return;
    const struct {
        const char* name;
        void (CSePa_Image::*slot)();
    } keys[] = {{"zoomIn", &CSePa_Image::OnZoomIn},
                {"zoomOut", &CSePa_Image::OnZoomOut},
                {"zoom1To1", &CSePa_Image::OnZoom1To1}};
    for (const auto& k : keys)
        if (QShortcut* s = pShortcuts->CreateShortcut(this, QString::fromLatin1(k.name), CShortcutHelper::eModifierNone))
            connect(s, &QShortcut::activated, this, k.slot);
}

// ---- layout -------------------------------------------------------------------------------------------

void CSePa_Image::CalcParam()
{
    // The results are set to their empty state first, so that each early return below leaves an
    // empty rectPainting, which the drawing and mapping methods treat as nothing to show.
    rectPainting = Helper::CRect();
    SetFitRatio(1.0, 1.0);
    fDisplayScale = 1.0f;
    rectZoomAera = Helper::CRectF(0, 0, 0, 0);
    const QRect c = iSafeContentsRect();
    const float zoom = GetZoomFactor();
    // Written as a negated comparison, the zoom test also rejects NaN.
    if (isEmptyRect(c) || !(zoom > 0.0f) || imgView.isNull()) return;
    const QSize F = Helper::MathAdjustAspect(c.size(), imgView.size());
    if (F.isEmpty()) return;
    // F is the picture's size at zoom 1, fitted into the contents rect c. The fit ratio tells the
    // zoom base class how much larger the view is than that fitted picture on each axis.
    SetFitRatio(double(float(c.width()) / float(F.width())), double(float(c.height()) / float(F.height())));
    const Helper::CSize Z = Helper::CSizeF(zoom * F.width(), zoom * F.height()).ToCSize(true);
    Helper::CRect painting(c.topLeft(), QSize(Z.width(), Z.height()));
    // A negative value means that the zoomed picture is larger than the view on that axis and can
    // be panned; otherwise it is the free space to share out.
    const int sW = c.width() - Z.width(), sH = c.height() - Z.height();
    const int a = Helper::MathRound(-c.width() * 0.5f), b = Helper::MathRound(-c.height() * 0.5f);
    const int cc = Helper::MathRound(c.width() * 0.5f), d = Helper::MathRound(c.height() * 0.5f);
    // These are the offsets of the picture's left and top edge for a centre of 1 and 0. With a
    // view 800 wide and a picture zoomed to 1600, sW is -800, xLow -1200 and xHigh 400; the centre
    // may then run from 0.25 (offset 0, left edges aligned) to 0.75 (offset -800, right edges
    // aligned).
    const int xLow = sW + a, xHigh = cc, yLow = sH + b, yHigh = d;
    // Where the zoomed picture is larger than the view its centre may move
    // only so far that the picture still covers the view; otherwise it is
    // centred.
    const float xMin = sW < 0 ? Helper::MathPos<int>(xLow, xHigh, sW) : 0.5f;
    const float xMax = sW < 0 ? Helper::MathPos<int>(xLow, xHigh, 0) : 0.5f;
    const float yMin = sH < 0 ? Helper::MathPos<int>(yLow, yHigh, sH) : 0.5f;
    const float yMax = sH < 0 ? Helper::MathPos<int>(yLow, yHigh, 0) : 0.5f;
    const QPointF centre(Helper::MathClamp<double>(GetZoomCenter().x(), xMin, xMax),
                         Helper::MathClamp<double>(GetZoomCenter().y(), yMin, yMax));
    // The clamped centre is stored back, so callers may pass positions outside the picture, and
    // later zooms and pans start from the centre really shown.
    SetZoomCenterPos(centre);
    const int ox = Helper::MathLerp<int>(xLow, xHigh, float(1.0 - centre.x()));
    const int oy = Helper::MathLerp<int>(yLow, yHigh, float(1.0 - centre.y()));
    painting.translate(ox, oy);
    if (isEmptyRect(painting)) return;
    rectPainting = painting;
    // A negative dx is the part of the picture hidden to the left, a positive one the margin
    // beside it. In the example above with centre 0.5, dx is -400, so the visible part starts at
    // 400 / 1600 = 0.25 and is 800 / 1600 = 0.5 wide. With a margin, twice dx is taken off, which
    // leaves about the whole picture, 1.0.
    const int dx = painting.left() - c.left(), dy = painting.top() - c.top();
    double x = 0.0, y = 0.0;
    int visibleRight = c.right(), visibleBottom = c.bottom();
    if (dx < 0)
        x = double(-dx) / Z.width();
    else
        visibleRight = c.right() - 2 * dx;
    if (dy < 0)
        y = double(-dy) / Z.height();
    else
        visibleBottom = c.bottom() - 2 * dy;
    // View pixels per image pixel. Rounding Z to whole pixels can make the two axes differ
    // slightly, hence the mean.
    fDisplayScale = (float(Z.width()) / float(imgView.width()) + float(Z.height()) / float(imgView.height())) * 0.5f;
    rectZoomAera = Helper::CRectF(x, y, double(visibleRight - c.left() + 1) / Z.width(),
                                  double(visibleBottom - c.top() + 1) / Z.height());
}

void CSePa_Image::resizeEvent(QResizeEvent* e)
{
    GUI::iCBaseLabel::resizeEvent(e);
    CalcParam();
}

// ---- zoom -------------------------------------------------------------------------------------------------

QSizeF CSePa_Image::ZoomPictureSize() const { return imgView.isNull() ? QSizeF() : QSizeF(imgView.size()); }

QSizeF CSePa_Image::ZoomViewSize() const
{
    const QRect c = iSafeContentsRect();
    return isEmptyRect(c) ? QSizeF() : QSizeF(c.size());
}

// Turns a scale in view pixels per image pixel into a zoom factor relative to the fitted picture.
// The larger ratio belongs to the side that limits the fit: 4000 x 3000 in a view of 1000 x 1000
// at size 1 gives max(4, 3, 1) = 4. The floor of 1 means that a picture smaller than the view
// stays fitted and is not shrunk to 1:1.
float CSePa_Image::SizeToZoomFactor(float size) const
{
    const QRect c = iSafeContentsRect();
    if (isEmptyRect(c) || imgView.isNull()) return 1.0f;
    return std::max({float(imgView.width()) / float(c.width()) * size,
                     float(imgView.height()) / float(c.height()) * size, 1.0f});
}

bool CSePa_Image::Is1To1Zoom() const { return Helper::MathIsEqualFlt(GetZoomFactor(), SizeToZoomFactor(fZOOM_SIZE_1TO1)); }

// The common path of zooming, panning and recentring. CalcParam must run before the signals, since
// it clamps the centre and computes the rectZoomAera that is sent. The navigator gets its frame
// before the update goes out; flag 4 regenerates the brush, whose place on the picture and scale
// may have changed.
void CSePa_Image::SetZoomParam(const QPointF& centre, float zoom)
{
    SetZoomCenterPos(centre);
    SetZoomFactor(zoom);
    CalcParam();
    emit SigSetZoomAera(rectZoomAera);
    emit SigUpdate(4);
}

void CSePa_Image::SetZoom(const QPointF& centre, float size) { SetZoomParam(centre, SizeToZoomFactor(size)); }

void CSePa_Image::SetZoomStrengthRel(float s) { SetZoomParam(GetZoomCenter(), ZoomFactorForStrength(s)); }

void CSePa_Image::OnWheel(int iDelta)
{
    if (!isVisible()) return;
    SetZoomParam(GetZoomCenter(), ZoomFactorForWheel(iDelta));
}

void CSePa_Image::OnZoomIn() { OnWheel(1); }
void CSePa_Image::OnZoomOut() { OnWheel(-1); }

void CSePa_Image::OnZoom1To1()
{
    if (!isVisible()) return;
    SetZoom(IsOnImage(GetZoomCenter()) ? GetZoomCenter() : QPointF(0.5, 0.5), fZOOM_SIZE_1TO1);
}

// Toggles between the fitted picture and 1:1 at the clicked point. A click beside the picture
// still returns to the fitted view, but does not zoom in.
void CSePa_Image::OnDoubleClick(const QPointF& rfPntImageRel)
{
    if (!isVisible()) return;
    if (!Helper::MathIsEqualFlt(GetZoomFactor(), 1.0f))
        SetZoomParam(GetZoomCenter(), 1.0f);
    else if (IsOnImage(rfPntImageRel))
        SetZoom(rfPntImageRel, fZOOM_SIZE_1TO1);
}

void CSePa_Image::OnSetZoomCenter(const QPointF& rfPntCenterRel)
{
    if (!isVisible()) return;
    SetZoomParam(rfPntCenterRel, GetZoomFactor());
}

// ---- mapping --------------------------------------------------------------------------------------------

Helper::CRect CSePa_Image::iPaintingRect() const
{
    const QRect c = iSafeContentsRect();
    if (isEmptyRect(rectPainting) || isEmptyRect(c)) return Helper::CRect();
    return rectPainting.intersected(c);
}

// Gives the position as a fraction of the zoomed picture, below 0 or from 1 up when the point lies
// beside it. The lerp turns the relative mouse position back into contents pixels and subtracts
// the picture's offset: at the left end of the view with rectPainting.left() at -400 and a width
// of 1600, px is 400 and the result 0.25. (-1, -1) is returned for negative input or when no
// picture is laid out.
QPointF CSePa_Image::GetImagePosRel(const Helper::CPoint& p) const
{
    const QRect c = iContentsRect();
    if (p.x() < 0 || p.y() < 0 || isEmptyRect(rectPainting) || isEmptyRect(c)) return QPointF(-1, -1);
    const QPointF r = iMousePosToRel(p);
    const int px = Helper::MathLerp<int>(-rectPainting.left(), c.width() - 1 - rectPainting.left(), float(r.x()));
    const int py = Helper::MathLerp<int>(-rectPainting.top(), c.height() - 1 - rectPainting.top(), float(r.y()));
    return QPointF(double(px) / rectPainting.width(), double(py) / rectPainting.height());
}

Helper::CPoint CSePa_Image::GetImagePos(const Helper::CPoint& p) const
{
    if (p.x() < 0 || p.y() < 0 || imgView.isNull()) return Helper::CPoint(-1, -1);
    const QPointF r = GetImagePosRel(p);
    const int w = imgView.width(), h = imgView.height();
    return Helper::CPoint(Helper::MathClamp(Helper::MathRound(float(w * r.x())), 0, w - 1),
                          Helper::MathClamp(Helper::MathRound(float(h * r.y())), 0, h - 1));
}

// The upper bound is exclusive, as 1 would already be the first position past the last pixel. The
// (-1, -1) of GetImagePosRel fails this test.
bool CSePa_Image::IsOnImage(const QPointF& q) { return q.x() >= 0 && q.x() < 1 && q.y() >= 0 && q.y() < 1; }

void CSePa_Image::SetBrushPosition(const Helper::CPoint& p)
{
    ptBrush = Helper::CPoint(-1, -1);
    if (p.x() < 0 || p.y() < 0) return;
    const Helper::CRect r = iPaintingRect();
    if (isEmptyRect(r)) return;
    // During a stroke the brush sticks to the picture's edge.
    if (r.contains(p) || pWindow->Painter()->Block() == CSePa_Painter::DrawBlock)
        ptBrush = Helper::MathClamp<QPoint>(p, r.topLeft(), r.bottomRight());
}

// ---- mouse ----------------------------------------------------------------------------------------------

void CSePa_Image::StartPan(const QPoint& pos)
{
    iPressX = pos.x();
    iPressY = pos.y();
    BeginPan(iMousePosToRel(pos));
    bPanning = true;
}

void CSePa_Image::mousePressEvent(QMouseEvent* e)
{
    // While a pan is running, a second button starts nothing, so a stroke or fill cannot begin in
    // the middle of it.
    if (!bPanning) {
        const QPoint pos = e->position().toPoint();
        CSePa_Painter* painter = pWindow->Painter();
        quint32 flags = 0;
        if (!iPaintingRect().contains(pos)) {
            flags = 0;
        } else if (GUI::IsActionButton(e->button()) && painter->IsDrawMode()) {
            // The block is opened before the first commit, so that a click without movement also
            // puts the brush down inside a stroke; mouseReleaseEvent closes it.
            painter->BeginDrawBlock();
            painter->CommitBrush();
        } else if (GUI::IsActionButton(e->button()) && painter->IsFillMode()) {
            painter->BeginFillBlock();
            painter->Fill(GetImagePos(pos));
        } else if (GUI::IsActionButton(e->button())) {
            StartPan(pos);
        } else if (GUI::IsContextButton(e->button())) {
            // The flag is set before SigUpdate goes out because UpdateImage reads it to choose the
            // source image; flag 1 forces that reload.
            bShowSource = true;
            StartPan(pos);
            flags = 1;
        }
        emit SigUpdate(flags);
    }
    GUI::iCBaseLabel::mousePressEvent(e);
}

void CSePa_Image::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint pos = e->position().toPoint();
    // The position is stored before a signal is emitted, since Update generates the brush from
    // ptBrush.
    SetBrushPosition(pos);
    if (bPanning) {
        const int dx = pos.x() - iPressX, dy = pos.y() - iPressY;
        // Small jitters do not count as panning: a move of (2, 2) gives 8 and keeps the brush
        // visible, (3, 0) gives 9 and hides it until release.
        if (IsDrawMode() && dx * dx + dy * dy > 8) bPanMoved = true;
        SetZoomParam(PannedCenter(iMousePosToRel(pos)), GetZoomFactor());
    } else if (IsDrawMode()) {
        // 12 is 4 + 8: regenerate and commit the brush, then repaint only the squares around its
        // old and new place.
        emit SigUpdate(12);
    } else if (IsFillMode()) {
        if (iPaintingRect().contains(pos)) {
            if (!QApplication::overrideCursor()) QApplication::setOverrideCursor(HDRCursor::Fill);
        } else {
            restoreOverrideCursor();
        }
    }
    GUI::iCBaseLabel::mouseMoveEvent(e);
}

void CSePa_Image::mouseReleaseEvent(QMouseEvent* e)
{
    CSePa_Painter* painter = pWindow->Painter();
    quint32 flags = 0;
    // The release of whichever button ends a pan, and a stroke or fill is closed only if its own
    // block is open. The End methods report whether the view's image has to be reloaded.
    if (bPanning) {
        bPanning = bPanMoved = false;
        flags = 4;
    } else if (painter->IsDrawMode() && painter->Block() == CSePa_Painter::DrawBlock) {
        flags = painter->EndDrawBlock() ? 1 : 0;
    } else if (painter->IsFillMode() && painter->Block() == CSePa_Painter::FillBlock) {
        flags = painter->EndFillBlock() ? 1 : 0;
    }
    if (bShowSource) {
        // Cleared before the signal, so that the reload requested by flag 1 fetches the painted
        // result again.
        bShowSource = false;
        flags |= 1;
    }
    emit SigUpdate(flags);
    GUI::iCBaseLabel::mouseReleaseEvent(e);
}

void CSePa_Image::mouseDoubleClickEvent(QMouseEvent* e)
{
    const bool right = GUI::IsContextButton(e->button());
    const bool left = GUI::IsActionButton(e->button());
    // In draw mode the left button paints, so only the right one zooms on a double click.
    if (IsDrawMode() ? right : (left || right)) OnDoubleClick(GetImagePosRel(e->position().toPoint()));
    GUI::iCBaseLabel::mouseDoubleClickEvent(e);
}

void CSePa_Image::wheelEvent(QWheelEvent* e)
{
    // Set first because the zoom emits flag 4, which regenerates the brush at this position. The
    // zoom itself keeps the current centre, not the pointer's place.
    SetBrushPosition(e->position().toPoint());
    OnWheel(e->angleDelta().y());
    e->accept();
}

void CSePa_Image::leaveEvent(QEvent* e)
{
    ptBrush = Helper::CPoint(-1, -1);
    emit SigUpdate(4);
    restoreOverrideCursor();
    GUI::iCBaseLabel::leaveEvent(e);
}

void CSePa_Image::hideEvent(QHideEvent* e)
{
    // The override applies to the whole application and would outlast the hidden view.
    restoreOverrideCursor();
    GUI::iCBaseLabel::hideEvent(e);
}

// ---- update and drawing -----------------------------------------------------------------------------------

void CSePa_Image::Update(unsigned int flags)
{
    CSePa_Painter* painter = pWindow->Painter();
    if (painter->IsDrawMode() && (flags & 4)) {
        painter->GenerateBrush(ptBrush, GetImagePos(ptBrush));
        painter->CommitBrush();
    }
    if (flags & 1) UpdateImage();
    UpdatePartialRepaint();
    // Partial repainting needs flag 8 without flag 1, since a reloaded image can differ anywhere.
    // An empty region, as after ClearPartialRepaint, also falls back to the whole view.
    if ((flags & 9) == 8) {
        const QRegion region = GetPartialRepaintRegion();
        if (region.isEmpty())
            repaint();
        else
            repaint(region);
    } else {
        repaint();
    }
}

void CSePa_Image::UpdateImage()
{
    const Helper::SImageMetric src = bShowSource ? pWindow->GetSourceImage() : pWindow->Painter()->GetDestImage();
    // With no valid source the last picture stays on screen.
    if (!src.IsValid()) return;
    const int w = src.m_Size.width(), h = src.m_Size.height();
    // The old image is released before Ensure may replace the memory it points to. If that fails,
    // the image stays null and CalcParam empties the geometry, so nothing is drawn.
    imgView = QImage();
    if (!bufView.Ensure(w, h)) {
        CalcParam();
        return;
    }
    bufView.SetSize(w, h);
    MP_UI_ConvertRGB48toARGB8888(w, h, src.m_pBuffer, bufView.Data());
    // QImage does not copy this buffer; bufView must stay unchanged in place for as long as
    // imgView is in use.
    imgView = QImage(reinterpret_cast<uchar*>(bufView.Data()), w, h, w * 4, QImage::Format_RGB32);
    CalcParam();
}

void CSePa_Image::ClearPartialRepaint()
{
    rectRepaintPrev = Helper::CRect();
    rectRepaintCur = Helper::CRect();
}

void CSePa_Image::UpdatePartialRepaint()
{
    const SSePa_Brush& brush = pWindow->Painter()->GetBrush();
    if (!IsDrawMode() || !brush.IsValid()) {
        ClearPartialRepaint();
        return;
    }
    // The last square is kept so that the next repaint also wipes the brush from its former place.
    // The margin of 40 image pixels scales with the zoom: a brush of 60 at scale 0.5 gives a
    // square of 50 view pixels around a circle with radius 15.
    rectRepaintPrev = rectRepaintCur;
    const float extent = float(brush.iSize + 40) * fDisplayScale;
    const int s = Helper::MathRound(extent), h = Helper::MathRound(0.5f * extent);
    rectRepaintCur = Helper::CRect(QPoint(brush.ptViewPos.x() - h, brush.ptViewPos.y() - h), QSize(s, s));
}

QRegion CSePa_Image::GetPartialRepaintRegion() const
{
    QRegion region;
    for (const Helper::CRect& r : {rectRepaintPrev, rectRepaintCur})
        if (!isEmptyRect(r)) region += r.adjusted(-2, -2, 2, 2);
    return region;
}

void CSePa_Image::DrawImage(QPainter& p)
{
    const QRect c = iSafeContentsRect();
    if (isEmptyRect(rectPainting) || isEmptyRect(c) || imgView.isNull()) return;
    // Saving and restoring keeps the clip, opacity and composition mode from leaking into
    // DrawBrush, which uses the same painter.
    p.save();
    p.setClipRect(c);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.setOpacity(1.0);
    p.drawImage(QRect(rectPainting), imgView);
    const QImage& mask = pWindow->Masks()->GetSelectedMaskImage();
    // The mask is stretched over the same rectangle as the picture, so it is drawn only if both
    // have the same pixel size.
    if (!mask.isNull() && mask.size() == imgView.size()) {
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p.setOpacity(pWindow->MaskOpacityControls()->GetMaskOpacity());
        p.drawImage(QRect(rectPainting), mask);
    }
    p.restore();
}

void CSePa_Image::DrawBrush(QPainter& p)
{
    if (!IsDrawMode() || bPanMoved) return;
    const Helper::CRect r = iPaintingRect();
    const SSePa_Brush& brush = pWindow->Painter()->GetBrush();
    if (isEmptyRect(rectPainting) || isEmptyRect(r) || imgView.isNull() || !brush.IsValid()) return;
    p.save();
    p.setClipRect(r);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const int radius = Helper::MathRound(float(brush.iSize) * 0.5f * fDisplayScale);
    p.setPen(QColor(210, 210, 210, 255));
    p.setBrush(QColor(0x2E, 0x2E, 0x2E));
    p.setOpacity(0.25);
    p.drawEllipse(brush.ptViewPos, radius, radius);
    p.setOpacity(1.0);
    // The brush image covers 1024 image pixels centred on the brush: at scale 0.25, a square of
    // 256 view pixels starting 128 left of and above it.
    const int side = Helper::MathRound(1024.0f * fDisplayScale), half = Helper::MathRound(512.0f * fDisplayScale);
    p.drawImage(QRect(brush.ptViewPos.x() - half, brush.ptViewPos.y() - half, side, side), brush.imgBrush);
    p.restore();
}

void CSePa_Image::paintEvent(QPaintEvent*)
{
    if (isEmptyRect(iContentsRect())) return;
    QPainter p(this);
    DrawImage(p);
    DrawBrush(p);
}

// ---- navigator -------------------------------------------------------------------------------------------

CSePa_Radar::CSePa_Radar(CSelectivePainter* window) : GUI::iCBaseLabel(window), pWindow(window)
{
    iSetBorderSize(3);
    setMouseTracking(true);
    Reset();
}

void CSePa_Radar::Reset()
{
    bDragging = false;
    rectImage = Helper::CRect();
    rectZoomAera = Helper::CRectF(0, 0, 1, 1);
}

void CSePa_Radar::Init()
{
    Exit();
    Reset();
}

void CSePa_Radar::Exit() { setPixmap(QPixmap()); }

// Unlike the view's repaint, update() only schedules the painting, so Qt can merge several calls
// into one.
void CSePa_Radar::Update(unsigned int flags)
{
    if (flags & 2) UpdateImage();
    update();
}

// Shrinks the unpainted source to the size that fits the label and converts it for display. If the
// source, the label or a buffer is not usable, the former pixmap stays.
void CSePa_Radar::UpdateImage()
{
    const Helper::SImageMetric src = pWindow->GetSourceImage();
    const QRect c = iContentsRect();
    if (!src.IsValid() || isEmptyRect(c)) return;
    // A side never rounds to nothing, however long and thin the picture.
    const QSize T = Helper::MathMax<QSize>(Helper::MathAdjustAspect(c.size(), src.m_Size), QSize(1, 1));
    Helper::CRGB48Buffer small;
    Helper::CARGB32Buffer argb;
    if (!small.Ensure(T.width(), T.height()) || !argb.Ensure(T.width(), T.height())) return;
    const float sw = float(src.m_Size.width()), sh = float(src.m_Size.height());
    MP_MT_zoomPreviewPicture(src.m_pBuffer, small.Data(), 0, 0, 0, 0, float(T.width()), float(T.height()),
                             float(T.width()), sw, sh, 0.0f, 0.0f, sw, sh);
    MP_UI_ConvertRGB48toARGB8888(T.width(), T.height(), small.Data(), argb.Data());
    const QImage image(reinterpret_cast<const uchar*>(argb.Data()), T.width(), T.height(), T.width() * 4,
                       QImage::Format_ARGB32);
    // The pixmap is built while argb is still alive, because image only refers to its memory.
    setPixmap(QPixmap::fromImage(image));
}

void CSePa_Radar::CalcParam()
{
    rectImage = Helper::CRect();
    const QRect safe = iSafeContentsRect(), pix = iPixmapRect();
    if (isEmptyRect(safe) || isEmptyRect(pix)) return;
    const QSize F = Helper::MathAdjustAspect(safe.size(), pix.size());
    // Centres the fitted picture: in a safe area of 200 x 150, a picture of 200 x 100 starts 25
    // pixels down.
    rectImage = Helper::CRect(
        safe.topLeft() + QPoint(Helper::MathRound(std::max(safe.width() - F.width(), 0) * 0.5f),
                                Helper::MathRound(std::max(safe.height() - F.height(), 0) * 0.5f)),
        F);
}

// Uses right() - left(), which is the width less one, so that 1.0 lands on the last pixel and not
// past it. With left 10 and width 201, 0.5 gives 100 + 10 = 110.
QPoint CSePa_Radar::iMapToImageAera(const QPointF& q) const
{
    if (!rectImage.IsGreater(Helper::CSize(1, 1))) return QPoint(0, 0);
    return QPoint(Helper::MathRound(float((rectImage.right() - rectImage.left()) * q.x())) + rectImage.left(),
                  Helper::MathRound(float((rectImage.bottom() - rectImage.top()) * q.y())) + rectImage.top());
}

QRect CSePa_Radar::iMapToImageAera(const Helper::CRectF& r) const
{
    return QRect(iMapToImageAera(QPointF(r.x(), r.y())), iMapToImageAera(QPointF(r.x() + r.width(), r.y() + r.height())));
}

// Must use the same limits as paintEvent, which decides between frame and cross by its own test.
bool CSePa_Radar::DrawsCross() const
{
    const QRect R = iMapToImageAera(rectZoomAera);
    return !(R.width() >= 5 && R.height() >= 5);
}

// The result is not clamped, so a drag beyond the thumbnail gives values outside 0 to 1; CalcParam
// of the view limits the centre it receives.
QPointF CSePa_Radar::GetImagePosRel(const QPoint& p) const
{
    const QRect c = iContentsRect();
    if (isEmptyRect(rectImage) || isEmptyRect(c)) return QPointF(-1, -1);
    const QPointF r = iMousePosToRel(p);
    const int px = Helper::MathLerp<int>(-rectImage.left(), c.width() - 1 - rectImage.left(), float(r.x()));
    const int py = Helper::MathLerp<int>(-rectImage.top(), c.height() - 1 - rectImage.top(), float(r.y()));
    return QPointF(double(px) / rectImage.width(), double(py) / rectImage.height());
}

// Only stores the frame. The view emits SigUpdate right after this signal, so no repaint is
// requested here.
void CSePa_Radar::OnSetZoomAera(const Helper::CRectF& fRectZoomAeraRel) { rectZoomAera = fRectZoomAeraRel; }

void CSePa_Radar::mousePressEvent(QMouseEvent* e)
{
    bDragging = true;
    // The layout is refreshed first, since the position is measured against rectImage.
    CalcParam();
    emit SigSetZoomCenter(GetImagePosRel(e->position().toPoint()));
    GUI::iCBaseLabel::mousePressEvent(e);
}

void CSePa_Radar::mouseMoveEvent(QMouseEvent* e)
{
    if (bDragging) emit SigSetZoomCenter(GetImagePosRel(e->position().toPoint()));
    GUI::iCBaseLabel::mouseMoveEvent(e);
}

void CSePa_Radar::mouseReleaseEvent(QMouseEvent* e)
{
    bDragging = false;
    GUI::iCBaseLabel::mouseReleaseEvent(e);
}

void CSePa_Radar::wheelEvent(QWheelEvent* e)
{
    emit SigWheel(e->angleDelta().y());
    e->accept();
}

void CSePa_Radar::paintEvent(QPaintEvent*)
{
    // Recomputed on each paint, so a new pixmap or label size needs no separate call.
    CalcParam();
    const QRect c = iContentsRect();
    if (isEmptyRect(rectImage) || isEmptyRect(c)) return;
    QPainter p(this);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.fillRect(c, iBackgroundColor());
    p.drawPixmap(QRect(rectImage), pixmap());
    p.setPen(QPen(QColor(255, 255, 255, 255), 1, Qt::SolidLine));
    const QRect R = iMapToImageAera(rectZoomAera);
    if (R.width() >= 5 && R.height() >= 5)
        p.drawRect(QRect(R.topLeft(), QPoint(R.right() - 1, R.bottom() - 1)));
    else
        GUI::DrawCross(p, QPointF((R.left() + R.right()) / 2, (R.top() + R.bottom()) / 2), 6.0f);
}
