// What the central preview and the histogram dock show in each workflow
// step, and the current buffers other windows fetch from the main window.
#include "hdrmainwindow.h"
#include "sequenceplayer.h"

#include <QAction>
#include <QCheckBox>
#include <QToolBar>

#include <iostream>

#include "exposureseries.h"
#include "hdrpixmapcreator.h"
#include "options.h"
#include "postprocessing.h"

namespace {

// Chooses the buffer that fits the current workflow step and the preview option, turns it into a
// pixmap for the central preview, and draws the matching histogram for the dock or in place of the
// picture. The buffer getters answer null with a size of 0 x 0 when there is nothing to show, and
// CreatePixmap accepts that, so the picture functions pass their answers on unchecked.
// m_pExposureSeries, the bound preset and m_pDisplayedExposure decide together what is on screen.
// The compare dock reaches the same getters through a source object that has to be installed first
// and removed before the window goes.
bool NotHidden(const QWidget* w) { return w && !w->isHidden(); }

}  // namespace

// ---- buffers -------------------------------------------------------------------------------------------

unsigned short* HDRMainWindow::GetActualHDRBuffer(int* width, int* height)
{
    // Zeroing the size first means that no early return leaves an old size in the caller's
    // variables. Either pointer may be null if the caller does not need that value.
    if (width) *width = 0;
    if (height) *height = 0;
    if (!m_pExposureSeries) return nullptr;
    // The option is read once, so buffer, width and height come from the same set. A full-size
    // buffer paired with the preview size, or the reverse, would be read with the wrong row
    // length.
    const bool preview = COptions::getInstance()->m_bPreviewMode;
    unsigned short* buffer = preview ? m_pExposureSeries->m_pusBufferPrev : m_pExposureSeries->m_pusBuffer;
    if (!buffer) return nullptr;
    if (width) *width = int(preview ? m_pExposureSeries->m_uiWidthPrev : m_pExposureSeries->m_uiWidth);
    if (height) *height = int(preview ? m_pExposureSeries->m_uiHeightPrev : m_pExposureSeries->m_uiHeight);
    return buffer;
}

unsigned short* HDRMainWindow::GetActualMasterBuffer(int* width, int* height)
{
    if (width) *width = 0;
    if (height) *height = 0;
    if (!m_pExposureSeries || !m_pExposureSeries->m_pMaster) return nullptr;
    const bool preview = COptions::getInstance()->m_bPreviewMode;
    // The pixels belong to the master, but the size is taken from the series: this relies on the
    // master having the size of the series in both modes.
    const CExposure* master = m_pExposureSeries->m_pMaster;
    unsigned short* buffer = preview ? master->m_pusBufferPrev : master->m_pusBuffer;
    if (!buffer) return nullptr;
    if (width) *width = int(preview ? m_pExposureSeries->m_uiWidthPrev : m_pExposureSeries->m_uiWidth);
    if (height) *height = int(preview ? m_pExposureSeries->m_uiHeightPrev : m_pExposureSeries->m_uiHeight);
    return buffer;
}

unsigned short* HDRMainWindow::GetActualPPBuffer(int* width, int* height)
{
    if (width) *width = 0;
    if (height) *height = 0;
    // The post-processing buffer is reached through static calls, so its existence alone does not
    // say that it is what the workflow shows. The step and the bound preset have to agree first.
    if (!m_pExposureSeries || IsHDRStep() || !m_pCurrentPostProcessing) return nullptr;
    unsigned short* buffer = CPostProcessing::GetBuffer();
    if (!buffer) return nullptr;
    // The size is the buffer's own, so a result that differs from the working size is still handed
    // out here, unlike in GetActualResultBuffer.
    const QSize size = CPostProcessing::GetBufferSize();
    if (width) *width = size.width();
    if (height) *height = size.height();
    return buffer;
}

unsigned short* HDRMainWindow::GetActualResultBuffer(int* width, int* height)
{
    if (width) *width = 0;
    if (height) *height = 0;
    if (!m_pExposureSeries) return nullptr;
    const QSize working(int(m_pExposureSeries->ModeWidth()), int(m_pExposureSeries->ModeHeight()));
    unsigned short* buffer = nullptr;
    if (IsHDRStep()) {
        buffer = m_pExposureSeries->ModeBuffer();
    } else {
        // A result buffer of another size (a thumbnail pass, a size change
        // since) must not be read as one of the working size.
        buffer = CPostProcessing::GetBuffer();
        // With a working size of 6000 x 4000 and a result of 1500 x 1000, the caller gets null and
        // 0 x 0.
        if (CPostProcessing::GetBufferSize() != working) buffer = nullptr;
    }
    if (!buffer) return nullptr;
    if (width) *width = working.width();
    if (height) *height = working.height();
    return buffer;
}

unsigned short* HDRMainWindow::GetActualResultBuffer(int& width, int& height) const
{
    // This overload, chosen by passing references instead of pointers, does not ask for the step:
    // it answers from the post-processing buffer or not at all, and never falls back to the merged
    // picture.
    width = 0;
    height = 0;
    if (!m_pExposureSeries) return nullptr;
    const QSize working(int(m_pExposureSeries->ModeWidth()), int(m_pExposureSeries->ModeHeight()));
    unsigned short* buffer = CPostProcessing::GetBuffer();
    if (!buffer || CPostProcessing::GetBufferSize() != working) return nullptr;
    width = working.width();
    height = working.height();
    return buffer;
}

// ---- pictures ------------------------------------------------------------------------------------------------

void HDRMainWindow::CreatePixmap(QPixmap& pixmap, const unsigned short* buffer, int width, int height) const
{
    // The pixmap is left untouched when there is nothing to draw. GetResultImage and
    // GetSourceImage pass in a fresh one, so a missing buffer ends as a null pixmap.
    if (!buffer || width <= 0 || height <= 0) return;
    m_pPixmapService->CreatePixmap(pixmap, buffer, width, height);
}

void HDRMainWindow::ShowSeriesResult()
{
    m_pImagePreview->SetPixmap(SeriesPicture());
    if (m_bFitOnFirstCalculation) FitToScreenOnFirstCalculation();
    if (m_pExposureSeries && m_pExposureSeries->m_pMaster) m_pExifDock->UpdateExif(m_pExposureSeries->m_pMaster);
}

// The shared test for "a preset's result is on screen". Outside the HDR step without a bound
// preset it is false, and picture and histogram both fall back to the merged series.
bool HDRMainWindow::ShowsPostProcessedResult() const { return !IsHDRStep() && m_pCurrentPostProcessing; }

QPixmap HDRMainWindow::GetResultImage()
{
    QPixmap pixmap;
    int w = 0, h = 0;
    if (!ShowsPostProcessedResult()) {
        if (!m_pExposureSeries) return pixmap;
        const unsigned short* hdr = GetActualHDRBuffer(&w, &h);
        CreatePixmap(pixmap, hdr, w, h);
    } else {
        const unsigned short* pp = GetActualPPBuffer(&w, &h);
        CreatePixmap(pixmap, pp, w, h);
    }
    return pixmap;
}

QPixmap HDRMainWindow::GetSourceImage()
{
    // The picture before the shown one: the merged picture before a bound
    // preset's result, else the master exposure.
    QPixmap pixmap;
    int w = 0, h = 0;
    const unsigned short* source =
        ShowsPostProcessedResult() ? GetActualHDRBuffer(&w, &h) : GetActualMasterBuffer(&w, &h);
    CreatePixmap(pixmap, source, w, h);
    return pixmap;
}

void HDRMainWindow::updateExposureDisplay(bool showSelected, bool updatePicture, bool)
{
    const bool loaded = m_pExposureSeries && !m_pExposureSeries->m_vExposures.isEmpty();
    // These commands follow the loaded state in both directions, so they are set before the early
    // return for an empty series; otherwise they would stay enabled after the series is gone.
    for (QAction* a : {rawModuleAct, editExposureLatitudeAct, saveResultImageAct, sendResultImageToQuorbelAct,
                       printResultImageAct, sendResultImageToAct, exportExposureSeriesAct, editWeightMapsAct,
                       postProcessingAct, showExifAct, showHistogramAct, showHistogramMenuAct, showFullscreenAct})
        a->setEnabled(loaded);
    sequencePlayerAct->setEnabled(m_pSequencePlayer && m_pSequencePlayer->IsEnabled());
    // The dock is updated before that return as well, and therefore has to cope with a null
    // series.
    m_pExposureSeriesDock->UpdateDisplay(m_pExposureSeries, false);
    // The gallery and the combiner need a loaded series with its master.
    if (m_pPresetsDockWidget) m_pPresetsDockWidget->SetSeriesCommandsEnabled(loaded && m_pExposureSeries->m_pMaster);
    if (!loaded) {
        m_pDisplayedExposure = nullptr;
        m_pImagePreview->Clear();
        toolBarPaint->hide();
        showHistogramAct->setIcon(QIcon::fromTheme("histogramm", QIcon()));
        return;
    }
    // A chosen exposure stays on screen only while it is in the series.
    if (m_pDisplayedExposure && !m_pExposureSeries->Exists(m_pDisplayedExposure)) m_pDisplayedExposure = nullptr;
    if (showSelected && m_pDisplayedExposure) {
        // With a valid choice and no picture update, the view, the choice and the row highlights
        // all stay as they are.
        if (!updatePicture) return;
        // The colour view changes the picture alone. The weight-map view also puts the histogram
        // of this one exposure into the dock.
        if (m_bDisplayedExposureColour) {
            m_pImagePreview->SetPixmap(m_pDisplayedExposure->CreatePixmap(-1, -1));
        } else {
            m_pImagePreview->SetPixmap(m_pDisplayedExposure->CreatePixmapFromWeightmap(-1, -1));
            const QSize label = HistogramLabelSize();
            updateHistogramDisplay(m_pDisplayedExposure, false, label.width(), label.height(), true);
        }
        return;
    }
    if (updatePicture) {
        ShowSeriesResult();
        const QSize label = HistogramLabelSize();
        updateHistogramDisplay(m_pExposureSeries, false, label.width(), label.height(), true);
    }
    // From here on the series result is the view, so the choice is dropped even when updatePicture
    // was false.
    m_pDisplayedExposure = nullptr;
    m_pExposureSeriesDock->resetLabelHighlights();
}

void HDRMainWindow::showResultImage()
{
    if (m_pExposureSeries) {
        ShowSeriesResult();
        const QSize label = HistogramLabelSize();
        updateHistogramDisplay(m_pExposureSeries, false, label.width(), label.height(), true);
    }
    // The choice and the highlights are cleared even without a series; the action states are left
    // to updateExposureDisplay.
    m_pDisplayedExposure = nullptr;
    m_pExposureSeriesDock->resetLabelHighlights();
}

void HDRMainWindow::updateHistogramDisplay(IExposure* exposure, bool postProcessedHistogram, int width, int height,
                                           bool toHistogramDock)
{
    // The histogram dock's five switches: luminance, R, G, B, cumulative.
    const HDRHistogramDockWidget* dock = m_pHistogramDock;
    const bool s[5] = {dock->m_pLuminanceCheckBox->isChecked(), dock->m_pRedCheckBox->isChecked(),
                       dock->m_pGreenCheckBox->isChecked(), dock->m_pBlueCheckBox->isChecked(),
                       dock->m_pCumulativeCheckBox->isChecked()};
    // An exposure takes precedence over postProcessedHistogram. With neither, both pixmaps stay
    // null and are still handed on, so no earlier histogram is kept as the current one.
    QPixmap picture;
    QPixmap icon;
    if (exposure) {
        picture = exposure->CreateHistogram(width, height, s[0], s[1], s[2], s[3], s[4]);
        // The icon is drawn a second time at 32 x 28 instead of being scaled down from the large
        // picture.
        icon = exposure->CreateHistogram(32, 28, s[0], s[1], s[2], s[3], s[4]);
    } else if (postProcessedHistogram) {
        picture = CPostProcessing::CreateHistogram(width, height, s[0], s[1], s[2], s[3], s[4]);
        icon = CPostProcessing::CreateHistogram(32, 28, s[0], s[1], s[2], s[3], s[4]);
    }
    if (toHistogramDock)
        m_pHistogramDock->SetPixmap(picture);
    else
        m_pImagePreview->SetPixmap(picture);
    showHistogramAct->setIcon(QIcon(icon));
}

void HDRMainWindow::updateHistogram()
{
    if (!m_pExposureSeries) return;
    const QSize label = HistogramLabelSize();
    if (!ShowsPostProcessedResult())
        updateHistogramDisplay(m_pExposureSeries, false, label.width(), label.height(), true);
    else
        updateHistogramDisplay(nullptr, true, label.width(), label.height(), true);
    // If the preview itself holds a histogram, it has to be redrawn too, or it would no longer
    // match the dock's switches.
    if (m_pImagePreview->m_bIsHistogram) showHistogram();
}

void HDRMainWindow::showHistogram()
{
    if (!m_pExposureSeries) return;
    // Drawn at the working size, because here the histogram takes the place of the picture in the
    // preview.
    if (!ShowsPostProcessedResult())
        updateHistogramDisplay(m_pExposureSeries, false, int(m_pExposureSeries->ModeWidth()),
                               int(m_pExposureSeries->ModeHeight()), false);
    else
        updateHistogramDisplay(nullptr, true, int(m_pExposureSeries->ModeWidth()),
                               int(m_pExposureSeries->ModeHeight()), false);
    m_pImagePreview->SetIsHistogram(true);
}

// ---- compare dock ----------------------------------------------------------------------------------------

// The compare dock compares what the workflow shows: master and merged
// picture in the HDR step, merged and post-processed picture otherwise.
class CMainWindowCompareSource : public ICompareSource {
public:
    explicit CMainWindowCompareSource(HDRMainWindow* window) : m_pWindow(window) {}
    unsigned short* MasterBuffer(int* w, int* h) override { return m_pWindow->GetActualMasterBuffer(w, h); }
    unsigned short* HDRBuffer(int* w, int* h) override { return m_pWindow->GetActualHDRBuffer(w, h); }
    unsigned short* PPBuffer(int* w, int* h) override { return m_pWindow->GetActualPPBuffer(w, h); }
    // The steps are told apart by their docks. isHidden is true for a dock that was itself hidden,
    // not for one whose parent window is merely invisible, so the step does not change with the
    // window.
    bool IsExposureSeriesStep() const override { return NotHidden(m_pWindow->m_pExposureSeriesDock); }
    bool IsPostProcessingStep() const override { return NotHidden(m_pWindow->m_pPostProcessingDockWidget); }
    bool GammaView() const override
    {
        const HDROptionsWindow* options = m_pWindow->m_pOptionsWindow;
        return options && options->m_pGammaViewCheckBox && options->m_pGammaViewCheckBox->isChecked();
    }

private:
    // Not owned. The window owns this object through m_pCompareSource and deletes it in
    // RemoveCompareSource.
    HDRMainWindow* m_pWindow;
};

void HDRMainWindow::InstallCompareSource()
{
    // A second call keeps the first source; replacing it would lose the pointer that
    // RemoveCompareSource deletes.
    if (m_pCompareSource) return;
    m_pCompareSource = new CMainWindowCompareSource(this);
    ICompareSource::Set(m_pCompareSource);
}

void HDRMainWindow::RemoveCompareSource()
{
    if (!m_pCompareSource) return;
    // The registration is withdrawn only if it is still this window's, so a source set by someone
    // else survives. It must happen before the delete, or the global access would point to freed
    // memory.
    if (&ICompareSource::Get() == m_pCompareSource) ICompareSource::Set(nullptr);
    delete m_pCompareSource;
    m_pCompareSource = nullptr;
}

void HDRMainWindow::UpdateCompareWindow()
{
    if (!(NotHidden(m_pHDROperatorDock) || NotHidden(m_pPostProcessingDockWidget)) || !m_pCompareDockWidget) return;
    if (m_pCompareDockWidget->Refresh()) std::cout << "m_pCompareDock->Refresh()" << std::endl;
}
