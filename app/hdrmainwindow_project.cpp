// The main window's side of a project as a whole: what a new project closes
// and resets, and the timeline copy an opened project brings along.
#include "hdrmainwindow.h"
#include "stencilpainter.h"
#include "sequenceplayer.h"

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QToolBar>

#include <iostream>

#include "core/MP_calc.h"
#include "core/MP_settings.h"
#include "SePa_Window.h"
#include "variantbrowser.h"
#include "hdraboutwindow.h"
#include "hdrpresetcombinewindow.h"
#include "hdrprogress.h"
#include "options.h"
#include "projectfolders.h"

// ---- new project ------------------------------------------------------------------------------------------

void HDRMainWindow::CloseToolWindows()
{
    // The sub-windows close themselves; a hidden one stays as it is.
    if (m_pAboutWindow && m_pAboutWindow->isVisible()) m_pAboutWindow->CloseControlled();
    if (m_pOptionsWindow && m_pOptionsWindow->isVisible()) m_pOptionsWindow->CloseControlled();
    if (m_pRAWDevelopmentWindow && m_pRAWDevelopmentWindow->isVisible()) m_pRAWDevelopmentWindow->reject();
    if (m_pPresetCombineWindow) m_pPresetCombineWindow->CloseControlled();
    // Every project starts with the panorama viewer's reset view.
    if (m_pPanoramaView) {
        if (m_pPanoramaView->isVisible()) m_pPanoramaView->CloseControlled();
        m_pPanoramaView->resetClicked();
    }
    if (m_pBenchmarkWindow && m_pBenchmarkWindow->isVisible()) m_pBenchmarkWindow->CloseControlled();
    for (QWidget* w : {static_cast<QWidget*>(m_pHistoryView),
                       static_cast<QWidget*>(m_pPresetCombineWindow)})
        if (w && w->isVisible()) w->close();
    // The browsing run then keeps the last rendered variant.
    if (m_pAlgorithmBrowser && m_pAlgorithmBrowser->isVisible()) m_pAlgorithmBrowser->CloseControlled();
    for (CCropWindow* crop : {m_pCropWindow, m_pCropWindowES})
        if (crop) crop->CloseControlled();
    // The selective painter's Show() then reports the program's close.
    if (m_pSelectivePainter) m_pSelectivePainter->CloseControlled();
    // The tool windows as controlled closes of their dialogs.
    if (m_pRawModule) m_pRawModule->CloseControlled();
    // A controlled close: the painter reports it and leaves the picker alone.
    if (m_pGeometryPainter) m_pGeometryPainter->CloseControlled();
    if (m_pStencilPainter) m_pStencilPainter->CloseControlled();
    if (m_pSequencePlayer) m_pSequencePlayer->CloseControlled();
    if (showFullscreenAct->isChecked()) showFullscreenAct->trigger();
}

void HDRMainWindow::PrepareProjectReset()
{
    m_pOptionsWindow->SetLuminanceRGBBySliderValues();
    MP_UI_SetDisplayGammaHDRMode(0);
    endPaintMode();
}

void HDRMainWindow::ResetProjectState()
{
    if (m_pPresetsDockWidget->isVisible()) m_pPresetsDockWidget->StopAllPreviews();
    m_bExampleProject = false;
    // The host's return path belonged to the discarded series.
    m_sImportSourceFolder.clear();
    SetImportApplication("none");
    m_bFitOnFirstCalculation = true;

    // The rows' selection marks belong to the series that goes.
    ClearAllSelectedExposureDockStates();
    DeleteSeries();
    ResetPresetsDock();
    m_pImagePreview->Clear();
    m_pImagePreview->SetInitialButtonState();
    m_pExifDock->UpdateExif(nullptr);
    m_pExifDock->ShowDefaultCategories();
    m_pHistogramDock->SetPixmap(QPixmap());
    updateExposureDisplay(false, true, false);
    hideAllSubWindows();
    m_pCompareDockWidget->Reset();

    MP_ClearBuffer();
    COptions::getInstance()->init();
    frameColorAct->setEnabled(false);

    m_pPostProcessingDockWidget->ResetAllFilterButtons();
    m_pPostProcessingDockWidget->ResetRadarLabel();
    m_pPostProcessingDockWidget->ClearRadarLabel();
    m_pPostProcessingDockWidget->ResetSelectivePainterArea();
    m_pPostProcessingDockWidget->ResetPOIArea();
    // The painted masks belong to the work that is closed.
    ResetSelectivePainter();
    if (m_pStencilPainter) m_pStencilPainter->Clear();
    if (m_pSequencePlayer) m_pSequencePlayer->Clear();
    ProjectServices::TimelineDock().Reset();

    saveProjectAct->setEnabled(false);
    saveProjectAsAct->setEnabled(false);
    m_sProjectPath.clear();
    setUndoLevel(-1);
    m_iChangeCounter = 0;
    for (QAction* a : {setUndoAct, getUndoAct, timelineWindowAct}) a->setEnabled(false);

    setupToolBar(false);
    m_pInfoDockWidget->EnableFixedSize(false);
    m_pInfoDockWidget->hide();
    m_pInfoDockWidget->UpdateText(m_sStartText);
    showInfoAct->setEnabled(false);
    m_pInfoDockWidgetStart->UpdateText(m_sStartText);
    m_pInfoDockWidgetStart->show();
    // Back to step 0 with no preset bound: the next binding computes.
    m_pCurrentPostProcessing = nullptr;
    updateDockWidgets(eNoDock);
    updateWindowTitle();
}

// ---- the timeline copy of an opened project --------------------------------------------------------------

void HDRMainWindow::RestoreTimelineCopy(const QString& dataFolder)
{
    const ProjectFile::STimelineCopy timeline = ProjectFile::ReadTimeline(dataFolder);
    if (!timeline.present) return;
    setUndoLevel(timeline.level);
    if (timeline.level >= 0 && !timelineWindowAct->isChecked()) timelineWindowAct->trigger();
    {
        HDRProgressThread progress(1, 0u);
        HDRProgressThread::OpenCategory(16, false);
        HDRProgressThread::SetTitle(tr("Undo recovery"));
        HDRProgressThread::AddMessage(16, 0.0f);
        ProjectFile::RestoreTimeline(dataFolder, m_sUserFolder, timeline.level);
        ITimelineDockService& dock = ProjectServices::TimelineDock();
        dock.Reset();
        const int L = timeline.level;
        for (const ProjectFile::STimelineEntry& e : timeline.entries) {
            dock.AddItem(e.thumbnail.data(), ProjectFile::kThumbWidth, ProjectFile::kThumbHeight, e.index, e.caption,
                         e.index == L);
            HDRProgressThread::AddMessage(16, 0.8f + 0.2f * float(e.index + 1) / float(L + 1));
        }
        HDRProgressThread::AddMessage(16, 1.0f);
        progress.Quit();
    }
    AutoDeleteTimeline(false);
}
