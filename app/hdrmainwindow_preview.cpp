// The main window's side of the image preview: building it, answering its
// questions (IImagePreviewHost) and the slots its signals and controls reach.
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
#include "postprocessing.h"

namespace {

// Connects the image preview with the main window in both directions. The preview puts its
// questions and commands to this host, which forwards them to the window, while the preview's
// signals reach the window's slots through the connections made in createImagePreview. The
// functions at the end choose the picture to show: the merged series or the post-processed result.
// The host holds no state besides the borrowed window pointer.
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
        // The dock may not exist yet, so a missing dock counts as not visible. UpdateRadarLabel
        // drops its values for the same reason.
        return m_pWindow->m_pPostProcessingDockWidget && m_pWindow->m_pPostProcessingDockWidget->isVisible();
    }
    void UpdateRadarLabel(float x, float y) override
    {
        if (m_pWindow->m_pPostProcessingDockWidget) m_pWindow->m_pPostProcessingDockWidget->UpdateRadarLabel(x, y);
    }
    // Read from the picker's static member on every call, so the preview sees a change of mode
    // without being told.
    int PickingMode() const override { return HDRPositionPicker::s_ePickingMode; }

private:
    HDRMainWindow* m_pWindow;
};

}  // namespace

// The toolbars, the paint size and frame colour actions and the histogram dock have to exist
// before this runs: they are passed on, used or connected here, and Qt refuses a connection from a
// null sender.
void HDRMainWindow::createImagePreview()
{
    m_pImagePreview = new HDRImagePreview(this, toolBarImage, toolBarPaint, paintSizeMinusAct, paintSizePlusAct);
    m_pPreviewHost = new CMainWindowPreviewHost(this);
    // Set only after the preview has been constructed, so the preview's constructor cannot reach
    // this host yet.
    ImagePreviewHost::Set(m_pPreviewHost);
    // QMainWindow takes ownership of its central widget and deletes it, so the preview must not be
    // deleted separately while it is set here.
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
    // These two signals come from child widgets of the preview, not from the preview itself, so
    // both children must already exist when its constructor returns.
    connect(p->m_pScrollArea, &_QScrollArea::drawQuit, this, &HDRMainWindow::weightDrawQuit);
    connect(p->m_pPreviewLabel, &_QPreviewLabel::drawEnded, this, &HDRMainWindow::weightDrawEnded);
    // Brings the histogram up to date whenever the dock comes into view. Passing this as the
    // context object ends the connection when the window is destroyed.
    connect(m_pHistogramDock, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        if (visible) updateHistogram();
    });
}

// ---- pictures ------------------------------------------------------------------------------------

void HDRMainWindow::RecomputeAndShowSeries()
{
    if (!m_pExposureSeries) return;
    // The dock's kernel and parameters are copied into the series first, because the merge below
    // works on the series. Taken later, they would only show up in the next merge.
    TakeOperatorSettings();
    {
        // The inner block ends the progress object before the new picture is shown.
        HDRProgressThread progress(1, 0u);
        m_pExposureSeries->HasStateChanged(true);
        m_pExposureSeries->HDR(false, true);
        progress.Quit();
    }
    ShowSeriesResult();
}

// Shows the picture that fits the current step without computing a new merge. If the
// post-processing step is active but has no buffer yet, the series result is shown instead.
void HDRMainWindow::ShowCurrentResult()
{
    // In the post-processing step the bound preset's result is the picture.
    if (ShowsPostProcessedResult() && CPostProcessing::GetBuffer()) {
        m_pImagePreview->SetPixmap(CPostProcessing::CreatePixmap(true, false));
        return;
    }
    ShowSeriesResult();
}
