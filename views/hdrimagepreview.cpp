// The preview's picture, zoom, fit, pan and paint-mode handling.
#include "hdrimagepreview.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

#include "QZ_Global.h"
#include "core/MP_settings.h"
#include "exposure.h"
#include "exposureseries.h"
#include "hdrcursor.h"
#include "hdrimagepreviewhost.h"
#include "hdrpreviewlabel.h"
#include "hdrslider.h"
#include "options.h"

// Shows one picture in a scroll area and keeps zoom, fit and scroll position consistent while the
// picture, the view size or the mode changes. The zoom slider holds the percentage and
// m_PixmapSize the unscaled size; resizeLabel turns both into the label's size, and the hidden
// scroll bars hold the position. Zoom handlers therefore set the slider first, then the fit button
// where needed, then resize the label. The fit button's checked state decides whether a later
// resize of the view fits the picture again. Signals from the scroll area and the label drive
// panning, wheel zoom and the status row.
HDRImagePreview* g_pHDRImagePreview = nullptr;
_QPreviewLabel* g_pPreviewImage = nullptr;

QString PreviewTooltip(const QString& text) { return "<H3><p>" + text + "</p></H3><p></p>"; }

HDRImagePreview::HDRImagePreview(QWidget* parent, QToolBar* viewToolBar, QToolBar* brushToolBar,
                                 QAction* brushSizeMinus, QAction* brushSizePlus)
    : QWidget(parent)
{
    g_pHDRImagePreview = this;
    // CreateStatusRow casts layout() to QVBoxLayout and appends to it, so this layout must exist
    // first and stay of that type.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    CreateViewToolBar(viewToolBar);
    CreateBrushToolBar(brushToolBar, brushSizeMinus, brushSizePlus);
    SetButtonIconsByState();

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(row);
    m_pScrollArea = new _QScrollArea(this);
    m_pScrollArea->setAlignment(Qt::AlignCenter);
    m_pScrollArea->setCursor(HDRCursor::OpenHand);
    // The bars are only hidden: their values and maxima still carry the scroll position that
    // panning and zooming read and write.
    m_pScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    row->addWidget(m_pScrollArea);
    connect(m_pScrollArea, &_QScrollArea::cursorDrag, this, &HDRImagePreview::cursorDrag);
    connect(m_pScrollArea, &_QScrollArea::sizeUpdated, this, &HDRImagePreview::fitToScreenResize);
    connect(m_pScrollArea, &_QScrollArea::doubleClick, this, &HDRImagePreview::doubleClick);
    connect(m_pScrollArea, &_QScrollArea::SigSwapImage, this, &HDRImagePreview::OnSwapImage);

    m_pPreviewLabel = new _QPreviewLabel(m_pScrollArea, this);
    m_pScrollArea->setWidget(m_pPreviewLabel);
    // Zooming only resizes the label, which stretches its pixmap to fit; the pixmap itself keeps
    // its full resolution.
    m_pPreviewLabel->setScaledContents(true);
    g_pPreviewImage = m_pPreviewLabel;
    connect(m_pPreviewLabel, &_QPreviewLabel::wheelZoom, this, &HDRImagePreview::wheelZoom);
    connect(m_pPreviewLabel, &_QPreviewLabel::moveSignal, this, &HDRImagePreview::updateStatusBar);
    connect(m_pPreviewLabel, &_QPreviewLabel::leaveSignal, this, &HDRImagePreview::clearStatusBar);

    CreateStatusRow();
}

HDRImagePreview::~HDRImagePreview() = default;

// ---- pictures ------------------------------------------------------------------------------------

void HDRImagePreview::SetPixmap(const QPixmap& pixmap)
{
    // Taken before anything changes, because resizeLabel(false) below moves the view to the
    // centre.
    const int oldW = m_pPreviewLabel->width();
    const int oldH = m_pPreviewLabel->height();
    const int oldX = m_pScrollArea->horizontalScrollBar()->value();
    const int oldY = m_pScrollArea->verticalScrollBar()->value();

    m_PixmapSize = pixmap.size();
    m_pPreviewLabel->setPixmap(pixmap);
    // The colour is copied before updateFrameColor, which builds its style sheet from
    // m_pbFrameColor; passing the current flag only refreshes the colour.
    for (int i = 0; i < 3; ++i) m_pbFrameColor[i] = IExposure::sm_pbBackgroundColor[i];
    updateFrameColor(m_bFrameColor);
    resizeLabel(false);
    // An unchanged label size means the old scroll values still point at the same area, so they
    // are put back. With a different size the view stays centred.
    if (m_pPreviewLabel->width() == oldW && m_pPreviewLabel->height() == oldH) {
        m_pScrollArea->horizontalScrollBar()->setValue(oldX);
        m_pScrollArea->verticalScrollBar()->setValue(oldY);
    }
    // Each new picture counts as no histogram until SetIsHistogram(true) is called, so that call
    // has to come after SetPixmap.
    m_bIsHistogram = false;
}

QPixmap HDRImagePreview::Pixmap() const { return m_pPreviewLabel->pixmap(); }

void HDRImagePreview::Clear()
{
    m_pPreviewLabel->clear();
    // Shrinks the label to the hint of an empty one; otherwise it would keep the extent of the
    // removed picture.
    m_pPreviewLabel->resize(m_pPreviewLabel->sizeHint());
    m_pZoomSlider->SetValueInt(100);
    m_pFitToScreenButton->setChecked(false);
    m_pWeightSlider->SetValueInt(0);
    clearStatusBar();
}

void HDRImagePreview::FitToScreen()
{
    // setChecked emits no clicked signal, so the fit is carried out by a direct call and the
    // button is set separately.
    fitToScreenClicked();
    m_pFitToScreenButton->setChecked(true);
}

void HDRImagePreview::SetIsHistogram(bool histogram)
{
    // Refits only when the flag changes, and leaves the fit button as it is.
    if (histogram != m_bIsHistogram) fitToScreenClicked();
    m_bIsHistogram = histogram;
}

int HDRImagePreview::ZoomValue() const { return m_pZoomSlider->GetValueInt(); }

HDRImagePreview::SView HDRImagePreview::View() const
{
    return {ZoomValue(), m_pFitToScreenButton->isChecked(), m_pScrollArea->horizontalScrollBar()->value(),
            m_pScrollArea->verticalScrollBar()->value()};
}

void HDRImagePreview::SetView(const SView& view)
{
    // A fitted view is computed anew for the present view size, so the stored zoom and position
    // are ignored.
    if (view.fit) {
        FitToScreen();
        return;
    }
    SetZoom(view.zoom);
    m_pFitToScreenButton->setChecked(false);
    // The label must have its new size before the bars are set: their ranges follow from it, and
    // this call also centres them.
    resizeLabel(false);
    m_pScrollArea->horizontalScrollBar()->setValue(view.x);
    m_pScrollArea->verticalScrollBar()->setValue(view.y);
}

// Changes the slider only; the callers here call resizeLabel themselves to bring the picture to
// the new size.
void HDRImagePreview::SetZoom(int value) { m_pZoomSlider->SetValueInt(std::clamp(value, 5, 1000)); }

// ---- zoom ----------------------------------------------------------------------------------------

void HDRImagePreview::zoomInClicked()
{
    const int v = ZoomValue();
    // Goes to the next multiple of 25 above: 110 gives 100 + 25 = 125, and 100 gives 125 too.
    SetZoom(v / 25 * 25 + 25);
    m_pFitToScreenButton->setChecked(false);
    resizeLabel(true);
}

void HDRImagePreview::zoomOutClicked()
{
    const int v = ZoomValue();
    int m = v / 25 * 25;
    // A value already on a multiple drops a full step, 100 to 75, while 110 drops to 100. From 25
    // or less the result is 0, which SetZoom raises to 5.
    if (m == v) m -= 25;
    SetZoom(m);
    m_pFitToScreenButton->setChecked(false);
    resizeLabel(true);
}

void HDRImagePreview::actualSizeClicked()
{
    SetZoom(100);
    m_pFitToScreenButton->setChecked(false);
    resizeLabel(true);
}

void HDRImagePreview::fitToScreenClicked()
{
    const float W = float(m_pScrollArea->width());
    const float H = float(m_pScrollArea->height());
    const float pw = float(m_PixmapSize.width());
    const float ph = float(m_PixmapSize.height());
    // No picture (or an empty one): W / 0 is no number to truncate; the
    // smallest zoom stands for "nothing to fit".
    int zoom = 5;
    // The tighter axis decides, and the factor 99 leaves a small margin. A 4000x2000 picture in an
    // 800x600 view gives min(0.2, 0.3) * 99 = 19.8, so 19 percent.
    if (pw > 0.0f && ph > 0.0f) zoom = int(std::min(W / pw, H / ph) * 99.0f);
    SetZoom(zoom);
    resizeLabel(false);
}

void HDRImagePreview::fitToScreenResize()
{
    if (m_pFitToScreenButton->isChecked()) fitToScreenClicked();
}

void HDRImagePreview::sliderValueUpdated()
{
    m_pFitToScreenButton->setChecked(false);
    resizeLabel(true);
}

void HDRImagePreview::wheelZoom(qint32 delta, QPoint pos)
{
    const float steps = float(delta) / 120.0f;
    const int v = ZoomValue();
    int next = v;
    // Only the sign of steps counts, so one event changes the zoom by one step however large its
    // delta is.
    if (steps < 0.0f) {
        next = int(float(v) * 0.9090909f);
        if (next == v) next = v - 1;
    } else if (steps > 0.0f) {
        next = int(float(v) * 1.101f);
        // Truncation would hold small values in place: 5 * 1.101 is 5.505, which becomes 5 again,
        // so the zoom is moved on to 6.
        if (next == v) next = v + 1;
    }
    SetZoom(next);
    m_pFitToScreenButton->setChecked(false);
    resizeLabel(true);

    IImagePreviewHost& host = ImagePreviewHost::Get();
    CExposureSeries* series = g_pExposureSeries;
    if (series && host.HasPostProcessingDock()) {
        const bool preview = COptions::getInstance()->m_bPreviewMode;
        const float w = float(preview ? series->m_uiWidthPrev : series->m_uiWidth);
        const float h = float(preview ? series->m_uiHeightPrev : series->m_uiHeight);
        // Adding 0.5 addresses the centre of the pixel, and dividing by the size in the current
        // mode gives a relative position.
        if (w > 0.0f && h > 0.0f) host.UpdateRadarLabel((float(pos.x()) + 0.5f) / w, (float(pos.y()) + 0.5f) / h);
    }
}

// With keep, each bar stays at the same fraction of its range: 300 of 600 becomes 500 when the new
// maximum is 1000. Without keep, or on an axis that had nothing to scroll, the view goes to the
// middle.
void HDRImagePreview::resizeLabel(bool keep)
{
    QScrollBar* bars[2] = {m_pScrollArea->horizontalScrollBar(), m_pScrollArea->verticalScrollBar()};
    float f[2];
    for (int i = 0; i < 2; ++i) {
        f[i] = 0.5f;
        if (keep && bars[i]->maximum() >= 1) f[i] = float(bars[i]->value()) / float(bars[i]->maximum());
    }
    const float z = float(ZoomValue()) / 100.0f;
    m_pPreviewLabel->resize(int(float(m_PixmapSize.width()) * z), int(float(m_PixmapSize.height()) * z));
    // The maxima are read again here because resizing the label has changed them.
    for (int i = 0; i < 2; ++i) bars[i]->setValue(int(float(bars[i]->maximum()) * f[i]));
}

// ---- pan, double click, position ------------------------------------------------------------------------

void HDRImagePreview::cursorDrag(qint32 dx, qint32 dy, quint32 startX, quint32 startY)
{
    QScrollBar* h = m_pScrollArea->horizontalScrollBar();
    QScrollBar* v = m_pScrollArea->verticalScrollBar();
    // The offset is added to the start value passed in, not to the bar's current one, so repeated
    // calls do not accumulate. setValue limits the result to the bar's range.
    h->setValue(h->maximum() > 0 ? int(startX) + dx : 0);
    v->setValue(v->maximum() > 0 ? int(startY) + dy : 0);
}

void HDRImagePreview::doubleClick()
{
    // click() runs whatever is connected to the button, just as a mouse press would.
    if (m_pFitToScreenButton->isChecked())
        m_pActualSizeButton->click();
    else
        m_pFitToScreenButton->click();
}

void HDRImagePreview::MoveToPosition(float x, float y)
{
    struct Axis {
        QScrollBar* bar;
        float extent;
        float p;
    };
    const Axis axes[2] = {{m_pScrollArea->horizontalScrollBar(), float(m_pScrollArea->width()), x},
                          {m_pScrollArea->verticalScrollBar(), float(m_pScrollArea->height()), y}};
    for (const Axis& a : axes) {
        const float M = float(a.bar->maximum());
        if (M <= 0.0f) {
            a.bar->setValue(0);
            continue;
        }
        // The picture spans extent + M, so centring p needs the value p * (extent + M) - extent /
        // 2, written here as a fraction of M. With extent 500, M 1000 and p 0.75 that is 0.875, so
        // 875. Points near an edge cannot be centred; p = 1 gives 1.25 and is clamped to the end.
        const float f = std::clamp(0.5f + (a.p - 0.5f) * (a.extent + M) / M, 0.0f, 1.0f);
        a.bar->setValue(int(f * M));
    }
}

// ---- paint mode, frame, before picture -----------------------------------------------------------------

void HDRImagePreview::EnablePaintMode(bool on, const QCursor& cursor, float size, float opacity, unsigned int red,
                                      unsigned int green, unsigned int blue)
{
    m_pScrollArea->m_bPaintMode = on;
    m_pScrollArea->setCursor(on ? cursor : HDRCursor::OpenHand);
    m_pPreviewLabel->m_bPaintMode = on;
    // Switching off puts neutral brush values back, whatever the caller passed.
    m_pPreviewLabel->m_fBrushSize = on ? size : 1.0f;
    m_pPreviewLabel->m_fBrushOpacity = on ? opacity : 1.0f;
    m_pPreviewLabel->m_uiBrushRed = on ? red : 0;
    m_pPreviewLabel->m_uiBrushGreen = on ? green : 0;
    m_pPreviewLabel->m_uiBrushBlue = on ? blue : 0;
    // Stroke points are dropped on every call, so no earlier stroke continues into the new mode.
    m_pPreviewLabel->m_StrokePoints.clear();
    m_pPreviewLabel->repaint();
}

void HDRImagePreview::updateFrameColor(bool on)
{
    QString sheet;
    if (on)
        sheet = QString("QScrollArea { border: 2px inset #STYLE_BORDERCOLOR; background-color: rgb(%1, %2, %3); }")
                    .arg(m_pbFrameColor[0])
                    .arg(m_pbFrameColor[1])
                    .arg(m_pbFrameColor[2]);
    else
        sheet = "QScrollArea { border: 2px inset #STYLE_BORDERCOLOR; background-color: #STYLE_BACKGROUND; }";
    // The #STYLE_ codes are placeholders that ReplaceStyleCodes must resolve before the sheet is
    // applied.
    GUI::SetStyleSheetIfChanged(m_pScrollArea, GUI::ReplaceStyleCodes(sheet, GUI::kAllStyleGroups));
    m_bFrameColor = on;
}

void HDRImagePreview::OnSwapImage(bool source)
{
    IImagePreviewHost& host = ImagePreviewHost::Get();
    const QPixmap picture = source ? host.GetSourceImage() : host.GetResultImage();
    // Without a before or result picture (no series) the shown one stays.
    if (!picture.isNull()) SetPixmap(picture);
}
