// The main window's side of the image preview: building it, answering its
// questions (IImagePreviewHost) and the slots its signals and controls reach.
// The geometry, alignment and weight-brush slots belong to the workflow
// editing and do nothing until it exists.
#include <QAction>
#include <QCheckBox>
#include <QToolBar>

#include <cmath>

#include "exposure.h"
#include "exposureseries.h"
#include "hdrcursor.h"
#include "hdrimagepreviewhost.h"
#include "hdrmainwindow.h"
#include "hdrpixmapcreator.h"
#include "hdrpositionpicker.h"
#include "hdrpreviewlabel.h"
#include "hdrprogress.h"
#include "hdrslider.h"
#include "options.h"

namespace {

class CMainWindowPreviewHost : public IImagePreviewHost {
public:
    explicit CMainWindowPreviewHost(HDRMainWindow* window) : m_pWindow(window) {}

    void previewModeToggled(bool on) override { m_pWindow->previewModeToggled(on); }
    void realTimeModeToggled(bool on) override { m_pWindow->realTimeModeToggled(on); }
    void refreshClicked() override { m_pWindow->refreshClicked(); }
    void OnImageCrop() override { m_pWindow->OnImageCrop(); }
    void Mirror() override { m_pWindow->Mirror(); }
    void Flip() override { m_pWindow->Flip(); }
    void RotateLeft() override { m_pWindow->RotateLeft(); }
    void RotateRight() override { m_pWindow->RotateRight(); }
    QPixmap GetSourceImage() override { return m_pWindow->GetSourceImage(); }
    QPixmap GetResultImage() override { return m_pWindow->GetResultImage(); }
    void MarkProjectChanged() override { m_pWindow->MarkProjectChanged(); }
    bool HasStatistics() const override { return m_pWindow->HasStatistics(); }
    void HandleStatisticValue(const QString& key, int value) override { m_pWindow->HandleStatisticValue(key, value); }
    bool HasPostProcessingDock() const override { return m_pWindow->m_pPostProcessingDockWidget != nullptr; }
    bool IsPostProcessingDockVisible() const override
    {
        return m_pWindow->m_pPostProcessingDockWidget && m_pWindow->m_pPostProcessingDockWidget->isVisible();
    }
    int PickingMode() const override { return HDRPositionPicker::s_ePickingMode; }

private:
    HDRMainWindow* m_pWindow;
};

}  // namespace

void HDRMainWindow::createImagePreview()
{
    m_pImagePreview = new HDRImagePreview(this, toolBarImage, toolBarPaint, paintSizeMinusAct, paintSizePlusAct);
    m_pPreviewHost = new CMainWindowPreviewHost(this);
    ImagePreviewHost::Set(m_pPreviewHost);
    setCentralWidget(m_pImagePreview);
    m_pImagePreview->hide();
    toolBarImage->hide();
    toolBarPaint->adjustSize();
    connect(frameColorAct, &QAction::toggled, m_pImagePreview, &HDRImagePreview::updateFrameColor);

    HDRImagePreview* p = m_pImagePreview;
    connect(p, &HDRImagePreview::showLimitsClicked, this, &HDRMainWindow::showLimitsClicked);
    connect(p, &HDRImagePreview::showHeatmapClicked, this, &HDRMainWindow::showHeatmapClicked);
    connect(p, &HDRImagePreview::geometryClicked, this, &HDRMainWindow::geometryClicked);
    connect(p, &HDRImagePreview::alignScrollClicked, this, &HDRMainWindow::alignScrollClicked);
    connect(p, &HDRImagePreview::alignRotateClicked, this, &HDRMainWindow::alignRotateClicked);
    connect(p, &HDRImagePreview::alignZoomClicked, this, &HDRMainWindow::alignZoomClicked);
    connect(p, &HDRImagePreview::alignMikroClicked, this, &HDRMainWindow::alignMikroClicked);
    connect(p, &HDRImagePreview::alignDetailClicked, this, &HDRMainWindow::alignDetailClicked);
    connect(p, &HDRImagePreview::weightSliderUpdated, this, &HDRMainWindow::weightSliderUpdated);
    connect(p, &HDRImagePreview::brushOpacitySliderUpdated, this, &HDRMainWindow::brushOpacitySliderUpdated);
    connect(p, &HDRImagePreview::brushSliderUpdated, this, &HDRMainWindow::brushSliderUpdated);
    connect(p->m_pScrollArea, &_QScrollArea::drawQuit, this, &HDRMainWindow::weightDrawQuit);
    connect(p->m_pPreviewLabel, &_QPreviewLabel::drawEnded, this, &HDRMainWindow::weightDrawEnded);
    connect(m_pHistogramDock, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        if (visible) updateHistogram();
    });
}

// ---- pictures ------------------------------------------------------------------------------------

QPixmap HDRMainWindow::GetResultImage()
{
    int w = 0;
    int h = 0;
    unsigned short* hdr = GetActualHDRBuffer(&w, &h);
    QPixmap pixmap;
    if (hdr) m_pPixmapService->CreatePixmap(pixmap, hdr, w, h);
    return pixmap;
}

QPixmap HDRMainWindow::GetSourceImage()
{
    if (!m_pExposureSeries || !m_pExposureSeries->m_pMaster) return QPixmap();
    CExposure* master = m_pExposureSeries->m_pMaster;
    const bool preview = COptions::getInstance()->m_bPreviewMode;
    unsigned short* buffer = preview ? master->m_pusBufferPrev : master->m_pusBuffer;
    const int w = int(preview ? master->m_uiWidthPrev : master->m_uiWidth);
    const int h = int(preview ? master->m_uiHeightPrev : master->m_uiHeight);
    QPixmap pixmap;
    if (buffer) m_pPixmapService->CreatePixmap(pixmap, buffer, w, h);
    return pixmap;
}

void HDRMainWindow::RecomputeAndShowSeries()
{
    if (!m_pExposureSeries) return;
    TakeOperatorSettings();
    {
        HDRProgressThread progress(1, 0u);
        m_pExposureSeries->HasStateChanged(true);
        m_pExposureSeries->HDR(false, true);
        progress.Quit();
    }
    ShowSeriesResult();
}

// ---- mode toggles and refresh ---------------------------------------------------------------------

void HDRMainWindow::previewModeToggled(bool on)
{
    COptions::getInstance()->m_bPreviewMode = on;
    if (!m_pExposureSeries) return;
    RecomputeAndShowSeries();
    m_pImagePreview->SetRefreshButtonEnabled(false);
    m_pImagePreview->actualSizeClicked();
}

void HDRMainWindow::realTimeModeToggled(bool on)
{
    COptions::getInstance()->m_bRealTime = on;
    if (on)
        refreshClicked();
    else
        m_pImagePreview->SetRefreshButtonEnabled(false);
}

void HDRMainWindow::refreshClicked()
{
    RecomputeAndShowSeries();
    m_pImagePreview->SetNextRefreshButtonEnabledIgnore(false);
    m_pImagePreview->SetRefreshButtonEnabled(false);
}

// ---- workflow editing (not built yet: the buttons do nothing) -----------------------------------------

void HDRMainWindow::OnImageCrop() {}
void HDRMainWindow::Mirror() {}
void HDRMainWindow::Flip() {}
void HDRMainWindow::RotateLeft() {}
void HDRMainWindow::RotateRight() {}
void HDRMainWindow::geometryClicked() {}
void HDRMainWindow::alignScrollClicked() {}
void HDRMainWindow::alignRotateClicked() {}
void HDRMainWindow::alignZoomClicked() {}
void HDRMainWindow::alignMikroClicked() {}
void HDRMainWindow::alignDetailClicked() {}
void HDRMainWindow::weightDrawEnded(QVarLengthArray<QPoint>, f32, f32) {}

void HDRMainWindow::weightDrawQuit() { endPaintMode(); }

// ---- display modes --------------------------------------------------------------------------------

void HDRMainWindow::showLimitsClicked() { ShowSeriesResult(); }

void HDRMainWindow::showHeatmapClicked() { RecomputeAndShowSeries(); }

void HDRMainWindow::weightSliderUpdated() { ShowSeriesResult(); }

void HDRMainWindow::brushOpacitySliderUpdated() { StartPainting(m_bPainting); }

void HDRMainWindow::brushSliderUpdated() { StartPainting(m_bPainting); }

// ---- histogram --------------------------------------------------------------------------------------

void HDRMainWindow::ShowResultInDocks()
{
    if (m_pExposureSeries && m_pExposureSeries->m_pMaster) m_pExifDock->UpdateExif(m_pExposureSeries->m_pMaster);
    // A hidden histogram is drawn when its dock is shown.
    if (m_pHistogramDock->isVisible() || m_pImagePreview->m_bIsHistogram) updateHistogram();
}

namespace {
// The histogram of the shown result at the size asked, with the dock's curves.
QPixmap ResultHistogram(HDRMainWindow* w, const HDRHistogramDockWidget* dock, int width, int height)
{
    int bw = 0;
    int bh = 0;
    unsigned short* buffer = w->GetActualHDRBuffer(&bw, &bh);
    if (!buffer || bw <= 0 || bh <= 0) return QPixmap();
    return IExposure::CreateHistogram(buffer, unsigned(bw), unsigned(bh), unsigned(width), unsigned(height),
                                      dock->m_pLuminanceCheckBox->isChecked(), dock->m_pRedCheckBox->isChecked(),
                                      dock->m_pGreenCheckBox->isChecked(), dock->m_pBlueCheckBox->isChecked(),
                                      dock->m_pCumulativeCheckBox->isChecked());
}
}  // namespace

void HDRMainWindow::updateHistogram()
{
    const QSize size = m_pHistogramDock->m_pHistogramLabel->size();
    m_pHistogramDock->SetPixmap(ResultHistogram(this, m_pHistogramDock, size.width(), size.height()));
    if (m_pImagePreview->m_bIsHistogram) showHistogram();
}

void HDRMainWindow::showHistogram()
{
    const QPixmap large = ResultHistogram(this, m_pHistogramDock, 1024, 600);
    if (large.isNull()) return;
    m_pImagePreview->SetPixmap(large);
    m_pImagePreview->SetIsHistogram(true);
}
