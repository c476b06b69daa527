// The RAW adjust dialog's pictures: the preview cycle every label shares
// (worker thread, spinner, result shown as the pixmap), the large view with
// zoom, pan, before/after, grid and pipette, its histogram and grid panel,
// and the exposure strip with one live thumbnail per exposure.
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalMapper>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>

#include "ShortcutHelper.h"
#include "blocks/MP_calc_display.h"
#include "blocks/MP_calc_histogram.h"
#include "blocks/MP_calc_zoom.h"
#include "core/MP_settings.h"
#include "exposure.h"
#include "exposureseries.h"
#include "hdrcursor.h"
#include "hdrpixmapcreator.h"
#include "rawmodule.h"

// At most one calculation runs in the whole dialog: a non-null pointer means a label's thread is
// active, and StartCalc and StartCalcThread return while it is set. OnCalcFinished clears it.
CRawModuleCalcThread* CRawModuleLabel::g_pCalcThread = nullptr;
// Shared by the large view and the thumbnails, so its contents last until the next label shows a
// picture.
Helper::CGrowingBuffer<unsigned int> CRawModuleLabel::g_uiBitmapBuffer;
Helper::CGrowingBuffer<unsigned short> CRawModuleImage::g_usImageBuffer;
// One buffer serves all thumbnails and holds the latest result alone. That works because
// calculations run one at a time and OnCalcFinished shows a result before the next one can start.
Helper::CGrowingBuffer<unsigned short> CRawModuleExposureLabel::g_usImageBuffer;

namespace {

// Returns null for a missing series or an index past the end. An unset index, -1 held as unsigned,
// is the largest unsigned value and is refused by the same test. The list entry itself may be null
// too, so callers check the result.
CExposure* ExposureAt(CExposureSeries* series, unsigned idx)
{
    if (!series || idx >= static_cast<unsigned>(series->m_vExposures.size())) return nullptr;
    return series->m_vExposures[static_cast<int>(idx)];
}
}  // namespace

// ---- calculation thread ----------------------------------------------------------------------------

CRawModuleCalcThread::CRawModuleCalcThread(QObject* parent, const SRawModuleCalcThreadParam& param,
                                           CExposureSeries* series)
    : QThread(parent), m_Param(param), m_pSeries(series)
{
}

// Runs in the worker thread and touches no widget. The sizes must match because one width and
// height is passed for both buffers. Source and target may be the same memory: thumbnails are
// developed in place.
void CRawModuleCalcThread::run()
{
    if (!m_pSeries || !m_Param.IsValid() || m_Param.Source.Size != m_Param.Target.Size) return;
    m_pSeries->CalcRAWAdjustOnBuffer(m_Param.Data.ToBlock(), static_cast<unsigned>(m_Param.Source.Size.width()),
                                     static_cast<unsigned>(m_Param.Source.Size.height()), m_Param.Source.pusData,
                                     m_Param.Target.pusData, -1, 0.0f, 1.0f, 1.0f);
}

// ---- preview label -----------------------------------------------------------------------------------

CRawModuleLabel::CRawModuleLabel(QWidget* parent, bool thumbnail) : GUI::CBaseLabel(parent), m_bThumbnail(thumbnail)
{
    // Inside this constructor the call reaches this class's own Init, since the derived part does
    // not exist yet. Derived classes therefore have to run their Init later: the large view does
    // so in its constructor, a thumbnail through CRawModuleExposure::Init. The timers may be
    // created afterwards because Init does not use them.
    Init();
    m_pDelayTimer = new QTimer(this);
    m_pDelayTimer->setSingleShot(true);
    // Half a second of grace before the spinner appears, so that a quick calculation finishes
    // without a flicker.
    m_pDelayTimer->setInterval(500);
    m_pProgressTimer = new QTimer(this);
    m_pProgressTimer->setSingleShot(true);
    m_pProgressTimer->setInterval(100);
    connect(m_pProgressTimer, &QTimer::timeout, this, &CRawModuleLabel::OnProgressTimeout);
}

// Back to the state without a picture. m_iShownImage is 0 for nothing shown, 1 for the source and
// 2 for the calculated result.
void CRawModuleLabel::Init()
{
    m_bNeedsCalc = false;
    m_bCalculating = false;
    m_bShowProgress = false;
    m_iProgressStep = 0;
    m_iShownImage = 0;
    m_Source.Clr();
    m_Calc.Clr();
}

// Marks the label as out of date; the calculation itself is started by StartCalc. Each call with
// true restarts both timers and hides the spinner, so a quick run of changes keeps pushing the
// spinner back. With false the progress timer is left alone: its next tick sees the flag and ends
// the chain.
void CRawModuleLabel::SetNeedsCalc(bool needs)
{
    m_bNeedsCalc = needs;
    m_bShowProgress = false;
    if (needs) {
        m_iProgressStep = 0;
        m_pDelayTimer->start();
        m_pProgressTimer->start();
    }
}

// The timer is single shot and is restarted here, so ticks go on every 100 ms for as long as a
// calculation is pending. Ticks during the 500 ms delay merely repaint. After it, the step moves
// down by one per tick.
void CRawModuleLabel::OnProgressTimeout()
{
    if (!m_bNeedsCalc) return;
    if (!m_pDelayTimer->isActive()) {
        m_bShowProgress = true;
        m_iProgressStep = Helper::MathLoop(m_iProgressStep - 1, 0, 15);
    }
    m_pProgressTimer->start();
    repaint();
}

// Prepares source and target for one exposure and hands them to the thread. Every early return
// leaves m_bNeedsCalc set, so a later Update tries again; this is how labels wait for their turn
// while another one is calculating.
void CRawModuleLabel::StartCalc(unsigned idx, const SRawModuleData& data)
{
    if (g_pCalcThread || !g_pRawModule) return;
    CExposure* e = ExposureAt(g_pRawModule->Series(), idx);
    if (!e) return;
    Helper::CGrowingBuffer<unsigned short>& buffer = GetCalcBuffer();
    if (m_bThumbnail) {
        const unsigned pw = e->m_uiWidthPrev, ph = e->m_uiHeightPrev;
        if (!e->m_pusBufferPrev || pw == 0 || ph == 0) return;
        unsigned tw = 0, th = 0;
        // Thumbnails are developed at a reduced size derived from the preview's size, which keeps
        // each of them cheap to calculate.
        CExposureSeries::CalcRAWAdjustMinimumSize(pw, ph, &tw, &th);
        if (tw == 0 || th == 0) return;
        // Three 16-bit channels per pixel: a 300 x 200 picture takes 180000 values.
        unsigned short* out = buffer.Grow(tw * th * 3);
        if (!out) return;
        MP_MT_zoomPreviewPicture(e->m_pusBufferPrev, out, 0, 0, 0, 0, float(tw), float(th), float(tw), float(pw),
                                 float(ph), 0.0f, 0.0f, float(pw), float(ph));
        m_Source = SRawModuleImageParam(out, QSize(int(tw), int(th)));
        // Source and result are the same buffer here, so the calculation overwrites the scaled
        // copy. A thumbnail has no separate "before" picture to go back to afterwards.
        m_Calc = m_Source;
    } else {
        // The large view reads the exposure's own pixels, either the preview or the full size, and
        // writes to a separate buffer of the same size. The source stays intact, which lets
        // ShowSourceImage display it while the right button is held.
        const bool preview = g_pRawModule->Options()->m_bPreviewMode;
        unsigned short* source = preview ? e->m_pusBufferPrev : e->m_pusBuffer;
        const unsigned w = preview ? e->m_uiWidthPrev : e->m_uiWidth;
        const unsigned h = preview ? e->m_uiHeightPrev : e->m_uiHeight;
        if (!source || w == 0 || h == 0) return;
        unsigned short* out = buffer.Grow(w * h * 3);
        if (!out) return;
        m_Source = SRawModuleImageParam(source, QSize(int(w), int(h)));
        m_Calc = SRawModuleImageParam(out, QSize(int(w), int(h)));
    }
    StartCalcThread(SRawModuleCalcThreadParam(m_Source, m_Calc, data));
}

void CRawModuleLabel::StartCalcThread(const SRawModuleCalcThreadParam& param)
{
    // The order matters: DisableControls comes last because it takes the dialog's lock. If an
    // earlier condition fails, the lock has not been taken and nobody has to release it. Once it
    // succeeds, OnCalcFinished must run to release it.
    if (g_pCalcThread || !g_pRawModule || !g_pRawModule->isVisible() || !g_pRawModule->DisableControls(nullptr))
        return;
    m_bCalculating = true;
    // The progress value is global and is polled by DrawInnerProgress. Without the reset the ring
    // could start at the value left by the previous calculation.
    MP_UI_ResetGlobalCalculationProgress();
    g_pCalcThread = new CRawModuleCalcThread(this, param, g_pRawModule->Series());
    // Queued, so that the slot runs in the GUI thread from the event loop; it sets a pixmap and
    // deletes the thread object, neither of which may happen in the worker.
    connect(g_pCalcThread, &QThread::finished, this, &CRawModuleLabel::OnCalcFinished, Qt::QueuedConnection);
    g_pCalcThread->start(QThread::InheritPriority);
}

// Ends the cycle begun in StartCalcThread. The thread object goes first, then the flags, then the
// picture, then the lock, and the signal comes last so that its receivers find everything ready
// for another calculation.
void CRawModuleLabel::OnCalcFinished()
{
    if (g_pCalcThread) {
        // The finished signal is emitted shortly before the thread has really ended, and a QThread
        // must not be deleted while it still runs.
        g_pCalcThread->wait();
        delete g_pCalcThread;
        g_pCalcThread = nullptr;
    }
    // Both flags have to be cleared before ShowCalcImage, which shows nothing while either of them
    // is set.
    SetNeedsCalc(false);
    m_bCalculating = false;
    // Must come before SigUpdate: a further thumbnail calculation started from there would
    // overwrite the shared buffer that m_Calc points to.
    ShowCalcImage();
    if (g_pRawModule) g_pRawModule->EnableControls();
    // Lets the next waiting label start, now that g_pCalcThread is null and the lock is released.
    emit SigUpdate(4);
}

// Turns 48-bit RGB into the label's pixmap. An invalid description or a failed allocation keeps
// the pixmap that is there.
void CRawModuleLabel::ShowImageBuffer(const SRawModuleImageParam& p)
{
    if (!p.IsValid()) return;
    const int w = p.Size.width(), h = p.Size.height();
    unsigned int* bitmap = g_uiBitmapBuffer.Grow(static_cast<uint32_t>(w * h));
    if (!bitmap) return;
    MP_UI_ConvertRGB48toARGB8888(w, h, p.pusData, bitmap);
    // The image merely wraps the shared bitmap without copying it, with four bytes per pixel and
    // no padding between rows. It must not be used after the next Grow or conversion.
    QImage image(reinterpret_cast<uchar*>(bitmap), w, h, 4 * w, QImage::Format_ARGB32);
    HDRPixmapCreator creator(&image);
    setPixmap(creator.m_Pixmap);
    // After setPixmap, because the large view's override may set the zoom, and that needs the size
    // of the new pixmap.
    SpecialUpdate(p);
}

// Does nothing while a result is pending or being written, since the target buffer is then stale
// or half finished. OnCalcFinished calls again when the result is complete.
void CRawModuleLabel::ShowCalcImage()
{
    if (m_bNeedsCalc || m_bCalculating) return;
    ShowImageBuffer(m_Calc);
    m_iShownImage = 2;
}

void CRawModuleLabel::ShowSourceImage()
{
    ShowImageBuffer(m_Source);
    m_iShownImage = 1;
}

// Draws just the spinner. Derived classes paint their picture first and call this at the end,
// after their own painter is closed, because a widget takes one active painter at a time.
void CRawModuleLabel::paintEvent(QPaintEvent*)
{
    if (!m_bShowProgress) return;
    const int R = m_bThumbnail ? 24 : 40;
    const int r = m_bThumbnail ? 3 : 5;
    const QRect c = contentsRect();
    // The dots' outer edge lies R + r from the centre, 45 pixels in the large view and 27 in a
    // thumbnail. In a smaller area the spinner is left out.
    if (std::min(c.width(), c.height()) * 0.5 < R + r) return;
    const QPointF centre(c.left() + 0.5 * c.width(), c.top() + 0.5 * c.height());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 16; ++i) {
        QLineF line(centre, centre + QPointF(R, 0));
        // QLineF angles run counterclockwise in steps of 22.5 degrees for the 16 dots. As the step
        // counts down, the white dot travels clockwise, one round in about 1.6 seconds.
        line.setAngle(i * 22.5);
        painter.setPen(QColor(0x505050));
        painter.setBrush(i == m_iProgressStep ? Qt::white : Qt::black);
        painter.drawEllipse(line.p2(), r, r);
    }
    // m_bNeedsCalc alone also covers waiting for another label's thread. The ring needs
    // m_bCalculating, since the global progress belongs to this view only while its own thread
    // runs.
    if (!m_bThumbnail && m_bCalculating && R > 10) DrawInnerProgress(painter, R - 10);
}

// Draws the progress as a ring 6 pixels wide. The clip is the outer square minus the inner circle,
// so the black disc and the white pie leave the middle untouched.
void CRawModuleLabel::DrawInnerProgress(QPainter& painter, int a)
{
    const float f = MP_UI_GetGlobalCalculationProgress();
    const int d = static_cast<int>(f * 360.0f);
    const QRect c = contentsRect();
    const int cx = c.left() + c.width() / 2, cy = c.top() + c.height() / 2;
    const int b = a - 6;
    const QRect outer(cx - a, cy - a, 2 * a + 2, 2 * a + 2);
    const QRect inner(cx - b, cy - b, 2 * b + 2, 2 * b + 2);
    QPainterPath clip;
    clip.addRect(outer);
    QPainterPath hole;
    hole.addEllipse(inner);
    painter.setClipPath(clip.subtracted(hole));
    painter.setPen(Qt::black);
    painter.setBrush(Qt::black);
    painter.drawEllipse(outer);
    if (d > 1) {
        painter.setPen(Qt::white);
        painter.setBrush(Qt::white);
        // Qt counts pies in sixteenths of a degree from three o'clock, counterclockwise. The start
        // is therefore twelve o'clock and the negative span runs clockwise: progress 0.25 gives d
        // = 90 and a span of -1440, a quarter ring.
        painter.drawPie(outer, 90 * 16, -d * 16);
    }
    painter.setClipping(false);
    painter.setPen(QPen(QColor(0x505050), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(outer);
    painter.drawEllipse(inner);
}

// ---- large view ---------------------------------------------------------------------------------------

CRawModuleImage::CRawModuleImage(QWidget* parent) : CRawModuleLabel(parent, false)
{
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    // The pixmap may be far larger than the dialog: the layout decides.
    setMinimumSize(64, 48);
    SetBorderSize(fBORDER_SIZE);
    Init();
}

void CRawModuleImage::Init()
{
    Exit();
    CRawModuleLabel::Init();
    // Mouse mode: 0 is idle, 1 drags the picture, 2 is the pipette. Wheel zoom, the start of a
    // drag and the right-button comparison all require mode 0.
    m_iMouseMode = 0;
    m_bMouseOnImage = false;
    m_bResetZoom = false;
    m_fZoomFactor = 1.0f;
    m_ZoomCenter = QPointF(0.5, 0.5);
    m_fScaleX = m_fScaleY = 1.0;
    m_LastMousePos = QPointF(0, 0);
    m_ImageRect = QRectF();
}

// Dropping the back buffer makes the next paint start from a plain background instead of the last
// picture. Without a pixmap HasSizes is false, and the zoom setters then do nothing.
void CRawModuleImage::Exit()
{
    m_BackBuffer = QImage();
    setPixmap(QPixmap());
}

// A recalculation marks the view as out of date and tries to start at once. If the start is
// refused, the mark stays and the second branch tries again on a later call, even with bRecalc
// false. With nothing pending it repaints and, in pipette mode, fits the cursor to whether the
// mouse is over the picture.
void CRawModuleImage::Update(bool bRecalc, unsigned idx, const SRawModuleData& data)
{
    if (bRecalc) {
        SetNeedsCalc(true);
        StartCalc(idx, data);
        return;
    }
    if (NeedsCalc()) {
        StartCalc(idx, data);
        return;
    }
    update();
    if (m_iMouseMode == 2 && QApplication::overrideCursor())
        QApplication::changeOverrideCursor(m_bMouseOnImage ? HDRCursor::Pipette : QCursor(Qt::ForbiddenCursor));
}

// Runs after each picture shown, source or result, so the histogram follows the before/after
// comparison. A requested zoom reset is held back until here because it depends on the pixmap's
// size, and it is applied once.
void CRawModuleImage::SpecialUpdate(const SRawModuleImageParam& p)
{
    if (g_pRawModule) g_pRawModule->TopControls()->UpdateHistogramm(p);
    if (m_bResetZoom) {
        if (!g_pRawModule || g_pRawModule->Options()->m_bPreviewMode)
            SetZoomFactor(1.0f);
        else
            SetZoom(QPointF(0.5, 0.5), fDOUBLE_CLICK_ZOOM_SIZE);
        m_bResetZoom = false;
    }
}

bool CRawModuleImage::HasSizes() const
{
    const QRectF c = fSafeContentsRect();
    const QRectF p = fPixmapRect();
    return c.width() > 0 && c.height() > 0 && p.width() > 0 && p.height() > 0;
}

// The largest factor still allowed, at least 1 so that a picture smaller than the view can still
// be fitted. Returns 0 when there is no picture or no room.
float CRawModuleImage::GetZoomFactorMax() const
{
    if (!HasSizes()) return 0.0f;
    const QRectF c = fSafeContentsRect();
    const QRectF p = fPixmapRect();
    return std::max({float(fZOOM_SIZE_MAX * p.width() / c.width()), float(fZOOM_SIZE_MAX * p.height() / c.height()),
                     1.0f});
}

void CRawModuleImage::SetZoomFactor(float f)
{
    if (!HasSizes()) return;
    m_fZoomFactor = Helper::MathClamp(f, fZOOM_FACTOR_MIN, GetZoomFactorMax());
}

void CRawModuleImage::Zoom(float f)
{
    if (HasSizes()) SetZoomFactor(f * m_fZoomFactor);
}

// Here size means screen pixels per pixmap pixel, while the zoom factor is relative to the fitted
// picture. For a 4000 x 2000 pixmap in an 800 x 600 view and size 1 the ratios are 5 and 3.33. The
// larger one belongs to the side that limits the fit: factor 5 draws the 800 pixels of fitted
// width as 4000. SetZoomFactor then clamps the result.
void CRawModuleImage::SetZoom(const QPointF& center, float size)
{
    if (!HasSizes()) return;
    const QRectF c = fSafeContentsRect();
    const QRectF p = fPixmapRect();
    SetZoomFactor(std::max(float(size * p.width() / c.width()), float(size * p.height() / c.height())));
    // Stored as given; CalcParam pulls it inside the allowed range at the next paint.
    m_ZoomCenter = center;
}

// Slider position of the current zoom, taken on a logarithmic scale with one wheel step as the
// base. Equal slider distances thus mean equal numbers of wheel steps, and factor 1 lies at 0.
float CRawModuleImage::GetZoomStrengthRel() const
{
    return Helper::MathPos(0.0f, Helper::MathLogB(fZOOM_DELTA, GetZoomFactorMax()),
                           Helper::MathLogB(fZOOM_DELTA, m_fZoomFactor));
}

// The inverse of GetZoomStrengthRel: 0 gives factor 1 and 1 gives the maximum, since the power
// undoes the logarithm.
void CRawModuleImage::SetZoomStrengthRel(float t)
{
    SetZoomFactor(std::pow(fZOOM_DELTA, Helper::MathLerp(0.0f, Helper::MathLogB(fZOOM_DELTA, GetZoomFactorMax()), t)));
}

// Works out where the picture lies in the view. It runs at the start of every paint, and the mouse
// handlers rely on the m_ImageRect and scales it leaves behind. Without a usable size the
// rectangle stays empty, which GetImagePosRel reports as (-1, -1).
void CRawModuleImage::CalcParam()
{
    m_ImageRect = QRectF();
    const QRectF c = fSafeContentsRect();
    const QRectF p = fPixmapRect();
    if (!(c.width() > 0 && c.height() > 0 && p.width() > 0 && p.height() > 0 && m_fZoomFactor > 0)) return;
    const QSizeF f = Helper::MathAdjustAspect(c.size(), p.size());
    // Ratio of view to fitted picture. A 4000 x 2000 pixmap in an 800 x 600 view fits as 800 x
    // 400, giving 1 and 1.5.
    m_fScaleX = c.width() / f.width();
    m_fScaleY = c.height() / f.height();
    const QSizeF s = f * m_fZoomFactor;
    double cx = m_ZoomCenter.x(), cy = m_ZoomCenter.y();
    // Keeps the picture's edges from moving inside the view. With 1600 pixels drawn in a view 800
    // wide, the centre may run from 0.25 to 0.75; at 0.25 the left edges coincide. A picture no
    // wider than the view is centred instead.
    if (s.width() > c.width())
        cx = Helper::MathClamp(cx, 0.5 * c.width() / s.width(), 1.0 - 0.5 * c.width() / s.width());
    else
        cx = 0.5;
    if (s.height() > c.height())
        cy = Helper::MathClamp(cy, 0.5 * c.height() / s.height(), 1.0 - 0.5 * c.height() / s.height());
    else
        cy = 0.5;
    // The clamped centre is written back, so a drag beyond the edge does not pile up an offset
    // that would have to be dragged back first.
    m_ZoomCenter = QPointF(cx, cy);
    m_ImageRect = QRectF(c.x() + 0.5 * c.width() - cx * s.width(), c.y() + 0.5 * c.height() - cy * s.height(),
                         s.width(), s.height());
}

// Maps a widget position to a share of the whole drawn picture, including parts outside the view.
// Positions outside the contents are first moved to their border. The result can still lie outside
// 0 to 1 where the picture does not fill the view, so callers test it with IsOnImage.
QPointF CRawModuleImage::GetImagePosRel(const QPoint& pos) const
{
    const QRectF c = fSafeContentsRect();
    if (c.isEmpty() || m_ImageRect.isEmpty()) return QPointF(-1, -1);
    const QRect cr = contentsRect();
    const double x = Helper::MathClamp<double>(pos.x(), cr.left(), cr.right());
    const double y = Helper::MathClamp<double>(pos.y(), cr.top(), cr.bottom());
    return QPointF((x - m_ImageRect.x()) / m_ImageRect.width(), (y - m_ImageRect.y()) / m_ImageRect.height());
}

// Reads the colour from the pixmap on display, not from the 16-bit data, so it depends on which
// picture is shown. Without a pixmap it returns false and leaves black in color.
bool CRawModuleImage::PickColor(QColor& color, const QPointF& rel) const
{
    color = QColor(0, 0, 0);
    const QPixmap pm = pixmap();
    if (pm.isNull() || pm.width() <= 0 || pm.height() <= 0) return false;
    const int w = pm.width(), h = pm.height();
    // At rel 1.0 the product equals the width, one past the last column; the clamp brings it back
    // to w - 1.
    const int x = Helper::MathClamp(Helper::MathRound(float(w * rel.x())), 0, w - 1);
    const int y = Helper::MathClamp(Helper::MathRound(float(h * rel.y())), 0, h - 1);
    color = QColor(pm.toImage().pixel(x, y));
    color.setAlpha(255);
    return true;
}

void CRawModuleImage::CreateShortcuts(CShortcutHelper* shortcuts)
{
    if (!shortcuts) return;
    if (QShortcut* s = shortcuts->CreateShortcut(this, "zoomIn", CShortcutHelper::eModifierNone))
        connect(s, &QShortcut::activated, this, &CRawModuleImage::OnZoomIn);
    if (QShortcut* s = shortcuts->CreateShortcut(this, "zoomOut", CShortcutHelper::eModifierNone))
        connect(s, &QShortcut::activated, this, &CRawModuleImage::OnZoomOut);
}

void CRawModuleImage::OnWheel(int iDelta)
{
    if (m_iMouseMode != 0) return;
    Zoom(iDelta >= 0 ? fZOOM_DELTA : 1.0f / fZOOM_DELTA);
    emit SigUpdate(4);
}

// Switching on needs idle mouse mode and the dialog's lock, taken in this view's name; if either
// is refused, the mode does not change.
void CRawModuleImage::OnPipette(bool bState)
{
    if (bState) {
        if (m_iMouseMode != 0 || !g_pRawModule || !g_pRawModule->DisableControls(this)) return;
        m_iMouseMode = 2;
    } else {
        // Also after a release ended the mode: the lock is the pipette's until
        // it is switched off (a preview's lock is not).
        if (g_pRawModule && g_pRawModule->IsLockedFor(this)) g_pRawModule->EnableControls();
        if (QWidget* w = QApplication::widgetAt(QCursor::pos())) w->update();
        m_iMouseMode = 0;
    }
}

void CRawModuleImage::mousePressEvent(QMouseEvent* e)
{
    // Uses the rectangle from the last paint, so a press is judged against the picture as the user
    // sees it.
    const QPointF rel = GetImagePosRel(e->pos());
    if (IsOnImage(rel) && e->button() == Qt::LeftButton) {
        if (m_iMouseMode == 0) {
            // Start point for the drag; each move then measures from the previous position.
            m_LastMousePos = MousePosToRel(e->pos());
            m_iMouseMode = 1;
        } else if (m_iMouseMode == 2) {
            QColor color;
            if (PickColor(color, rel)) {
                emit SigPipette(false);
                emit SigSetColor(color);
            }
        }
    }
    // Shows the unadjusted picture while the right button is held; the release brings the result
    // back.
    if (e->button() == Qt::RightButton && m_iMouseMode == 0) ShowSourceImage();
    emit SigUpdate(4);
    CRawModuleLabel::mousePressEvent(e);
    // The view uses its mouse: nothing goes on to the dialog.
    e->accept();
}

void CRawModuleImage::mouseMoveEvent(QMouseEvent* e)
{
    const QPointF p = MousePosToRel(e->pos());
    m_bMouseOnImage = IsOnImage(GetImagePosRel(e->pos()));
    if (m_iMouseMode == 1 && m_fZoomFactor > 0) {
        // The scale divided by the zoom factor is view width over drawn width. In an 800 wide view
        // with 1600 pixels drawn that is 0.5, so a move of 0.1 shifts the centre by 0.05. It is
        // subtracted because the picture follows the mouse, so the centre goes the other way.
        m_ZoomCenter.rx() -= (p.x() - m_LastMousePos.x()) * m_fScaleX / m_fZoomFactor;
        m_ZoomCenter.ry() -= (p.y() - m_LastMousePos.y()) * m_fScaleY / m_fZoomFactor;
        m_LastMousePos = p;
    }
    emit SigUpdate(0);
    CRawModuleLabel::mouseMoveEvent(e);
    e->accept();
}

void CRawModuleImage::mouseReleaseEvent(QMouseEvent* e)
{
    // If a calculation ended while the button was held, the result is on display already and need
    // not be converted again. If one is still pending, ShowCalcImage returns and OnCalcFinished
    // shows the result later.
    if (e->button() == Qt::RightButton && m_iShownImage != 2) ShowCalcImage();
    // A pipette click that picked nothing leaves the pipette itself; the
    // dialog's lock stays until a press elsewhere aborts it.
    m_iMouseMode = 0;
    m_LastMousePos = QPointF(0, 0);
    emit SigUpdate(4);
    CRawModuleLabel::mouseReleaseEvent(e);
    e->accept();
}

void CRawModuleImage::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        // Factor 1 is the whole picture fitted to the view. From there a double click zooms in on
        // the clicked point, which moves to the middle as far as CalcParam allows; from any other
        // zoom it returns to the fit.
        if (Helper::MathIsEqualFlt(m_fZoomFactor, 1.0f)) {
            const QPointF rel = GetImagePosRel(e->pos());
            if (IsOnImage(rel)) SetZoom(rel, fDOUBLE_CLICK_ZOOM_SIZE);
        } else {
            SetZoomFactor(1.0f);
        }
        emit SigUpdate(4);
    }
    CRawModuleLabel::mouseDoubleClickEvent(e);
    e->accept();
}

void CRawModuleImage::wheelEvent(QWheelEvent* e)
{
    OnWheel(e->angleDelta().y());
    CRawModuleLabel::wheelEvent(e);
}

void CRawModuleImage::leaveEvent(QEvent* e)
{
    m_bMouseOnImage = false;
    emit SigUpdate(0);
    CRawModuleLabel::leaveEvent(e);
}

void CRawModuleImage::paintEvent(QPaintEvent* e)
{
    CalcParam();
    const QRect cr = contentsRect();
    // The buffer follows the size of the contents. After a resize it starts as plain background,
    // without the old picture.
    if (m_BackBuffer.isNull() || m_BackBuffer.size() != cr.size()) {
        m_BackBuffer = QImage(cr.size(), QImage::Format_RGB32);
        m_BackBuffer.fill(BackgroundColor());
    }
    {
        QPainter p(&m_BackBuffer);
        // Lets the code below use widget coordinates although the buffer begins at the contents'
        // corner.
        p.translate(-cr.topLeft());
        p.setCompositionMode(QPainter::CompositionMode_Source);
        DrawBorder(p);
        const QRectF c = fSafeContentsRect();
        // While a calculation is pending the picture area is not redrawn, so the buffer keeps the
        // last picture and the spinner turns on top of it.
        if (!NeedsCalc() && HasSizes()) {
            p.fillRect(c, BackgroundColor());
            const QPixmap pm = pixmap();
            if (!pm.isNull()) {
                p.setRenderHint(QPainter::SmoothPixmapTransform,
                                !g_pRawModule || g_pRawModule->Options()->m_bSmoothTransform);
                p.setClipRect(c);
                p.drawPixmap(m_ImageRect, pm, QRectF(pm.rect()));
                p.setClipping(false);
            }
            // The picture was copied with Source mode; the half-transparent grid has to be blended
            // with what lies beneath it.
            p.setCompositionMode(QPainter::CompositionMode_SourceOver);
            p.setOpacity(0.5);
            DrawGrid(p);
        }
    }
    {
        // The buffer's painter is closed by now, and this one closes before the base class opens
        // its own for the spinner. The spinner goes straight to the widget and never into the
        // buffer, so it leaves no traces there.
        QPainter p(this);
        p.drawImage(cr.topLeft(), m_BackBuffer);
    }
    CRawModuleLabel::paintEvent(e);
}

void CRawModuleImage::DrawGrid(QPainter& painter)
{
    const QRect c = contentsRect();
    if (!c.isValid() || !g_pRawModule || !g_pRawModule->TopControls()->IsGridOn()) return;
    // Squaring t gives finer control over small cells. For a shorter side of 600 the spacing runs
    // between 10 and 120; grid size 0.5 gives t = 0.575, squared about 0.33, and a spacing of
    // about 46 pixels.
    const float t = Helper::MathLerp(0.15f, 1.0f, g_pRawModule->TopControls()->GridSize());
    const int m = std::min(c.width(), c.height());
    const int lo = std::max(m / 60, 3), hi = std::max(m / 5, 3);
    // The loops below advance by this value, so it must stay at least 1 for them to end.
    const int s = std::max(Helper::MathLerp<int>(lo, hi, t * t), 1);
    const int cx = c.left() + c.width() / 2, cy = c.top() + c.height() / 2;
    painter.setPen(QPen(Qt::white, 1, Qt::SolidLine));
    // Lines start half a cell to either side of the middle, so the centre of the view lies inside
    // a cell and not on a line.
    for (int x = cx - s / 2; x >= c.left(); x -= s) GUI::DrawShadowedLine(painter, QLine(x, c.top(), x, c.bottom()), 1);
    for (int x = cx + s / 2; x <= c.right(); x += s)
        GUI::DrawShadowedLine(painter, QLine(x, c.top(), x, c.bottom()), 1);
    for (int y = cy - s / 2; y >= c.top(); y -= s) GUI::DrawShadowedLine(painter, QLine(c.left(), y, c.right(), y), 1);
    for (int y = cy + s / 2; y <= c.bottom(); y += s)
        GUI::DrawShadowedLine(painter, QLine(c.left(), y, c.right(), y), 1);
}

// ---- histogram and grid panel -------------------------------------------------------------------------------

CRawModuleHistogramm::CRawModuleHistogramm(const QSize& size, QWidget* parent) : QLabel(parent), m_Size(size)
{
    setFixedSize(size);
}

void CRawModuleHistogramm::Show()
{
    const int w = m_Size.width(), h = m_Size.height();
    QImage image(reinterpret_cast<uchar*>(m_Bitmap.Data()), w, h, 4 * w, QImage::Format_ARGB32);
    HDRPixmapCreator creator(&image);
    setPixmap(creator.m_Pixmap);
}

// Draws the histogram without a picture: no source data and a source size of 0 x 0.
void CRawModuleHistogramm::Init()
{
    const int w = m_Size.width(), h = m_Size.height();
    if (w < 1 || h < 1 || !m_Bitmap.Grow(static_cast<uint32_t>(w * h))) return;
    MP_UI_calcHistogram(nullptr, m_Bitmap.Data(), w, 0, 0, w, h, 1, 1, 1, 1, 0, 0);
    Show();
}

void CRawModuleHistogramm::Update(const SRawModuleImageParam& p)
{
    const int w = m_Size.width(), h = m_Size.height();
    if (w < 1 || h <= 0 || !p.IsValid() || !m_Bitmap.Grow(static_cast<uint32_t>(w * h))) return;
    // A result other than 0 counts as failure; the histogram shown before then stays.
    if (MP_UI_calcHistogram(p.pusData, m_Bitmap.Data(), w, p.Size.width(), p.Size.height(), w, h, 1, 1, 1, 1, 0, 0) !=
        0)
        return;
    Show();
}

CRawModuleTopControls::CRawModuleTopControls(QWidget* parent) : GUI::CSectionFrame(parent)
{
    setFixedWidth(360);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    QMargins m = layout->contentsMargins();
    m.setBottom(std::max(m.bottom() - 12, 0));
    layout->setContentsMargins(m);
    m_pHistogramm = new CRawModuleHistogramm(QSize(336, 134), this);
    layout->addWidget(m_pHistogramm, 0, Qt::AlignHCenter);
    layout->addSpacing(4);
    auto* row = new QHBoxLayout;
    layout->addLayout(row);
    row->addSpacing(6);
    m_pGridButton = new QPushButton(this);
    m_pGridButton->setFixedSize(30, 30);
    m_pGridButton->setCheckable(true);
    m_pGridButton->setIcon(QIcon::fromTheme("RAWadjust_grid"));
    m_pGridButton->setToolTip(RawModuleToolTip(tr("tooltip Raw Adjust Window Grid")));
    row->addWidget(m_pGridButton, 0, Qt::AlignLeft | Qt::AlignVCenter);
    connect(m_pGridButton, &QPushButton::toggled, this, &CRawModuleTopControls::OnGridEnable);
    row->addSpacing(20);
    m_pGridSizeSlider = new GUI::CSlider(this, tr("Größe"), tr("-"), tr("+"));
    m_pGridSizeSlider->SetStyleSheet("stop:0 #3f3f3f, stop:1 #dfdfdf");
    m_pGridSizeSlider->SetResetValueFloat(0.5f);
    m_pGridSizeSlider->SetValueFloat(m_fGridSize, true);
    m_pGridSizeSlider->SetSmoothUpdate(true);
    m_pGridSizeSlider->setToolTip(RawModuleToolTip(tr("tooltip Raw Adjust Window Grid Size")));
    row->addWidget(m_pGridSizeSlider);
    connect(m_pGridSizeSlider, &GUI::CSlider::SigValueChanged, this, &CRawModuleTopControls::OnGridSize);
    row->addSpacing(6);
}

// Resets the values alone; UpdateControls carries them over to the button and the slider.
void CRawModuleTopControls::Init()
{
    m_bGrid = false;
    m_fGridSize = 0.5f;
    m_pHistogramm->Init();
}

void CRawModuleTopControls::UpdateControls()
{
    if (m_pGridButton->isChecked() != m_bGrid) {
        // Without the blocker setChecked would emit toggled, and OnGridEnable would send another
        // SigUpdate for a change the user did not make.
        const QSignalBlocker block(m_pGridButton);
        m_pGridButton->setChecked(m_bGrid);
    }
    m_pGridSizeSlider->SetEnabled(m_bGrid);
    m_pGridSizeSlider->SetValueFloat(m_fGridSize, true);
}

void CRawModuleTopControls::UpdateHistogramm(const SRawModuleImageParam& p) { m_pHistogramm->Update(p); }

void CRawModuleTopControls::OnGridEnable(bool bState)
{
    m_bGrid = bState;
    emit SigUpdate(4);
}

void CRawModuleTopControls::OnGridSize()
{
    m_fGridSize = m_pGridSizeSlider->GetValueFloat();
    emit SigUpdate(4);
}

// ---- exposure strip --------------------------------------------------------------------------------------------

CRawModuleExposureLabel::CRawModuleExposureLabel(CRawModuleExposure* exposure)
    : CRawModuleLabel(exposure, true), m_pExposure(exposure)
{
    setFixedSize(160, 120);
}

CRawModuleExposureLabel::~CRawModuleExposureLabel() { Exit(); }

void CRawModuleExposureLabel::Init()
{
    Exit();
    CRawModuleLabel::Init();
}

void CRawModuleExposureLabel::Exit() { setPixmap(QPixmap()); }

// Marks the thumbnail even when it is scrolled out of view, but starts a calculation only when
// part of it can be seen. A hidden one stays marked until a later Update finds it visible;
// OnSliderValueChanged asks for that after scrolling.
void CRawModuleExposureLabel::Update(bool bRecalc, const SRawModuleData& data)
{
    if (bRecalc) SetNeedsCalc(true);
    if (!NeedsCalc()) {
        update();
        return;
    }
    if (visibleRegion().isEmpty()) return;
    StartCalc(m_pExposure->GetSourceIdx(), data);
}

// Unlike the large view, this paints the old pixmap again while a new one is pending, with the
// spinner above it.
void CRawModuleExposureLabel::paintEvent(QPaintEvent* e)
{
    {
        QPainter p(this);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        const QRect c = contentsRect();
        p.fillRect(c, BackgroundColor());
        const QPixmap pm = pixmap();
        if (!pm.isNull() && pm.width() > 0 && pm.height() > 0) {
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            // The picture keeps its aspect ratio and is centred. A 320 x 160 pixmap in contents of
            // 160 x 120 is drawn as 160 x 80, with 20 pixels free above and below.
            const QSize s = Helper::MathAdjustAspect(c.size(), pm.size());
            const int ox = std::max(Helper::MathRound((c.width() - s.width()) / 2.0f), 0);
            const int oy = std::max(Helper::MathRound((c.height() - s.height()) / 2.0f), 0);
            p.drawPixmap(QRect(c.left() + ox, c.top() + oy, s.width(), s.height()), pm);
        }
        if (m_pExposure->IsSelected()) DrawSelectedFrame(p);
    }
    CRawModuleLabel::paintEvent(e);
}

void CRawModuleExposureLabel::DrawSelectedFrame(QPainter& painter)
{
    const QRect c = contentsRect();
    QColor select;
    if (!c.isValid() || !GUI::StyleCodeColor("STYLE_SELECTCOLOR", &select)) return;
    // Four nested one-pixel frames: the outermost and innermost are dark, the two between use the
    // selection colour, so the frame stands out on bright and dark pictures.
    for (int i = 0; i < 4; ++i) {
        painter.setPen(QPen((i == 0 || i == 3) ? QColor(0x2E2E2E) : select, 1, Qt::SolidLine));
        const QRect r = c.adjusted(i, i, -i, -i);
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topRight(), r.bottomRight());
        painter.drawLine(r.bottomRight(), r.bottomLeft());
        painter.drawLine(r.bottomLeft(), r.topLeft());
    }
}

CRawModuleExposure::CRawModuleExposure(CRawModuleExposureSeries* series) : QGroupBox(series)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* layout = new QVBoxLayout(this);
    GUI::AdjustLayout(layout);
    m_pLabel = new CRawModuleExposureLabel(this);
    layout->addWidget(m_pLabel, 0, Qt::AlignHCenter);
    // The end of a thumbnail's calculation reaches the dialog this way. Thumbnails calculate one
    // after another, so the signal is what gets the next one going.
    if (g_pRawModule) connect(m_pLabel, &CRawModuleLabel::SigUpdate, g_pRawModule, &CRawModule::Update);
    m_pMasterLabel = new QLabel(tr("Masterbild"), this);
    layout->addWidget(m_pMasterLabel, 0, Qt::AlignLeft);
    setStyleSheet("QGroupBox { margin-top: 8px; }");
    Init();
}

CRawModuleExposure::~CRawModuleExposure() { Exit(); }

void CRawModuleExposure::Init()
{
    Exit();
    m_bSelected = false;
    m_bMaster = false;
    // No source yet: ExposureAt refuses this index, so UpdateTitle leaves the title empty until
    // SetSourceIdx has been called.
    m_uiSourceIdx = static_cast<unsigned>(-1);
    m_pLabel->Init();
    m_pMasterLabel->hide();
    setTitle(QString::fromLatin1(Helper::pcEMPTY));
}

void CRawModuleExposure::Exit() { m_pLabel->Exit(); }

void CRawModuleExposure::Select(bool selected)
{
    m_bSelected = selected;
    m_pLabel->update();
}

bool CRawModuleExposure::NeedsCalc() const { return m_pLabel->NeedsCalc(); }

void CRawModuleExposure::Update(bool bRecalc, const SRawModuleData& data) { m_pLabel->Update(bRecalc, data); }

void CRawModuleExposure::UpdateTitle()
{
    CExposureSeries* series = g_pRawModule ? g_pRawModule->Series() : nullptr;
    if (!ExposureAt(series, m_uiSourceIdx)) return;
    const QString name = series->GetFileName(static_cast<int>(m_uiSourceIdx));
    // The name is shortened to the current width, hence the new call on every resize and show. The
    // tooltip carries the full name.
    setTitle(GUI::TruncateString(name, "...", font(), width()));
    // The name comes from outside: shown as text, never as markup.
    setToolTip(RawModuleToolTip(name.toHtmlEscaped()));
}

void CRawModuleExposure::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) emit SigClicked();
    QGroupBox::mousePressEvent(e);
}

void CRawModuleExposure::resizeEvent(QResizeEvent* e)
{
    UpdateTitle();
    QGroupBox::resizeEvent(e);
}

void CRawModuleExposure::showEvent(QShowEvent* e)
{
    // Init hides the label and the master flag is set after construction, so its visibility is
    // settled here.
    m_pMasterLabel->setVisible(m_bMaster);
    UpdateTitle();
    QGroupBox::showEvent(e);
}

CRawModuleExposureSeries::CRawModuleExposureSeries(QWidget* parent) : QScrollArea(parent)
{
    setFixedWidth(222);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::MinimumExpanding);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &CRawModuleExposureSeries::OnSliderValueChanged);
    auto* inner = new QWidget;
    m_pLayout = new QVBoxLayout(inner);
    GUI::AdjustLayout(m_pLayout);
    m_pLayout->setSpacing(4);
    // Makes the inner widget follow its layout's size as entries come and go; the scroll area does
    // not resize it by default.
    m_pLayout->setSizeConstraint(QLayout::SetFixedSize);
    // The scroll area becomes the owner of the inner widget, which was created without a parent.
    setWidget(inner);
    m_pSignalMapper = new QSignalMapper(this);
    connect(m_pSignalMapper, &QSignalMapper::mappedInt, this, &CRawModuleExposureSeries::OnExposureClicked);
}

CRawModuleExposureSeries::~CRawModuleExposureSeries() { Exit(); }

// Rebuilds the strip from the series. Synthetic and null exposures are left out, so a position in
// the strip can differ from the index in the series: with exposure 1 of three synthetic, strip
// positions 0 and 1 stand for sources 0 and 2. The signal mapper and the selection use strip
// positions, StartCalc uses source indices.
void CRawModuleExposureSeries::Init()
{
    Exit();
    CExposureSeries* series = g_pRawModule ? g_pRawModule->Series() : nullptr;
    if (series) {
        for (int i = 0; i < series->m_vExposures.size(); ++i) {
            CExposure* e = series->m_vExposures[i];
            if (!e || e->m_bSynthetic) continue;
            auto* entry = new CRawModuleExposure(this);
            // After construction, since the entry's own Init resets the index and the master flag.
            entry->SetSourceIdx(static_cast<unsigned>(i));
            entry->SetMaster(e == series->m_pMaster || e->m_bMaster);
            m_pLayout->addWidget(entry);
            m_Exposures.append(entry);
        }
    }
    for (int j = 0; j < GetNumExposures(); ++j) {
        m_pSignalMapper->setMapping(m_Exposures[j], j);
        connect(m_Exposures[j], &CRawModuleExposure::SigClicked, m_pSignalMapper,
                qOverload<>(&QSignalMapper::map));
        // If several entries count as master, the last one stays selected, because SelectExposure
        // clears the others.
        if (m_Exposures[j]->IsMaster()) SelectExposure(j);
    }
    // Without a master the first exposure is developed in the large view.
    if (GetSelectedExposureIdx() < 0) SelectExposure(0);
    // With a single exposure there is nothing to choose. The strip is then hidden, and Update
    // skips its thumbnail.
    setVisible(GetNumExposures() > 1);
}

// Takes each entry out of the mapper, the layout and the list before deleting it, so none of them
// keeps a pointer to a deleted widget. An empty strip is fine, so Init and the destructor can both
// call it.
void CRawModuleExposureSeries::Exit()
{
    while (!m_Exposures.isEmpty()) {
        CRawModuleExposure* entry = m_Exposures.first();
        m_pSignalMapper->removeMappings(entry);
        m_pLayout->removeWidget(entry);
        m_Exposures.remove(0);
        delete entry;
    }
}

// While the strip is hidden, the call has no effect, not even to mark thumbnails as out of date.
void CRawModuleExposureSeries::Update(bool bRecalc, const SRawModuleData& data)
{
    if (!isVisible()) return;
    for (CRawModuleExposure* entry : m_Exposures) entry->Update(bRecalc, data);
}

void CRawModuleExposureSeries::DeselectAll()
{
    for (CRawModuleExposure* entry : m_Exposures) entry->Select(false);
}

int CRawModuleExposureSeries::GetNumNeedsCalc() const
{
    int n = 0;
    for (CRawModuleExposure* entry : m_Exposures) n += entry->NeedsCalc() ? 1 : 0;
    return n;
}

int CRawModuleExposureSeries::GetSelectedExposureIdx() const
{
    for (int i = 0; i < GetNumExposures(); ++i)
        if (m_Exposures[i]->IsSelected()) return i;
    return -1;
}

// Index into the series' exposures, or -1 without a selection.
int CRawModuleExposureSeries::GetSelectedExposureSourceIdx() const
{
    const int i = GetSelectedExposureIdx();
    return i < 0 ? -1 : static_cast<int>(m_Exposures[i]->GetSourceIdx());
}

// An index out of range leaves the selection as it is, which also covers the call with 0 on an
// empty strip. Clearing all entries first keeps at most one selected.
void CRawModuleExposureSeries::SelectExposure(int i)
{
    if (i < 0 || i >= GetNumExposures()) return;
    DeselectAll();
    m_Exposures[i]->Select(true);
}

void CRawModuleExposureSeries::AdjustScrollAera()
{
    const int i = GetSelectedExposureIdx();
    if (i >= 0) {
        // Going to the end first makes ensureWidgetVisible scroll upwards where needed. An entry
        // above the last screenful then appears near the top with a 50 pixel margin; one already
        // in view there causes no further scrolling.
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
        ensureWidgetVisible(m_Exposures[i], 50, 50);
    } else {
        verticalScrollBar()->setValue(verticalScrollBar()->minimum());
    }
}

void CRawModuleExposureSeries::OnExposureClicked(int iIdx)
{
    SelectExposure(iIdx);
    emit SigUpdate(5);
}

void CRawModuleExposureSeries::OnSliderValueChanged(int)
{
    // Scrolling may bring thumbnails into view that Update passed over while they were hidden.
    // When none is waiting, no signal is sent.
    if (GetNumNeedsCalc() > 0) emit SigUpdate(4);
}

void CRawModuleExposureSeries::showEvent(QShowEvent* e)
{
    AdjustScrollAera();
    QScrollArea::showEvent(e);
}
