// The main window's side of the presets dock: building it, answering its
// questions (safety option, per-user folder, add-ons), and the two slots
// that receive its choices: a tile's thumbnail, and a preset made current
// and shown in the central preview.
#include <QCoreApplication>
#include <QMessageBox>

#include "QZ_Global.h"
#include "exposureseries.h"
#include "hdrdialogs.h"
#include "hdrmainwindow.h"
#include "hdrpresetcombinewindow.h"
#include "hdrpresetgroupbox.h"
#include "hdrprogress.h"
#include "hdrpixmapcreator.h"
#include "postprocessing.h"
#include "presetsdockenvironment.h"

namespace {
class CMainWindowPresetsEnvironment : public IPresetsDockEnvironment {
public:
    CMainWindowPresetsEnvironment(HDRMainWindow* window) : m_pWindow(window) {}
    bool AskForConfirmation() const override
    {
        return !m_pWindow->m_pOptionsWindow || m_pWindow->m_pOptionsWindow->AskForConfirmation();
    }
    QString UserPath() const override { return m_pWindow->UserFolder(); }

private:
    HDRMainWindow* m_pWindow;
};
}  // namespace

void HDRMainWindow::createPresetsDock()
{
    m_pPresetsEnvironment = new CMainWindowPresetsEnvironment(this);
    PresetsDockEnvironment::Set(m_pPresetsEnvironment);
    m_pPresetsDockWidget = new HDRPresetsDockWidget(tr("Voreinstellungen"), this);
    m_pPresetsDockWidget->setObjectName("m_pPresetsDockWidget");
    m_pPresetsDockWidget->setVisible(false);
    connect(m_pPresetsDockWidget, &HDRPresetsDockWidget::combineClicked, this, &HDRMainWindow::presetCombineClicked);
    createPresetExchange();
}

void HDRMainWindow::ResetPresetsDock()
{
    if (!m_pPresetsDockWidget) return;
    m_pPresetsDockWidget->StopAllPreviews();
    m_pPresetsDockWidget->ClearAllPreviews();
    m_pPresetsDockWidget->ResetAllPresets();
    m_pPresetsDockWidget->ClearSearchFilter();
}

bool HDRMainWindow::HasFactoryPresets() const
{
    return m_pPresetsDockWidget && m_pPresetsDockWidget->HasFactoryPresets();
}

void HDRMainWindow::presetCombineClicked()
{
    HDRPresetTimerStopHelper guard;
    if (m_pPresetCombineWindow)
        GUI::HasModalAnswer() ? GUI::AnswerModal(m_pPresetCombineWindow) : m_pPresetCombineWindow->exec();
}

void HDRMainWindow::updatePostProcessing(CPostProcessing* preset, HDRPresetGroupBox* tile)
{
    HDRPresetTimerStopHelper guard;
    if (!preset) return;
    HDRProgressThread progress(1, 500);
    HDRProgressThread::OpenCategory(5, false);
    HDRProgressThread::AddMessage(5, tr("Berechne Post Processing"), 0);
    updatePostProcessing(preset, tile, false);
    progress.Quit();
}

void HDRMainWindow::updatePostProcessing(CPostProcessing* preset, HDRPresetGroupBox* tile, bool previewOnly)
{
    HDRPresetTimerStopHelper guard;
    if (!preset || !tile) return;
    const bool force = preset->m_bForceCurrent;
    if (previewOnly || force) tile->UpdatePostProcessingInternal();
    if (!previewOnly || force) {
        if (m_pPostProcessingDockWidget) m_pPostProcessingDockWidget->SetCurrentPostProcessing(preset);
        if (m_pShownPostProcessing != preset && m_pExposureSeries) {
            int w = 0;
            int h = 0;
            unsigned short* hdr = GetActualHDRBuffer(&w, &h);
            if (hdr && CPostProcessing::InitBuffer(hdr, QSize(w, h), QSize(w, h), false) == 0) {
                preset->SetAccordingExposureSeries(m_pExposureSeries);
                preset->Process(m_pExposureSeries->m_uiWidth, m_pExposureSeries->m_uiHeight, false);
                m_pImagePreview->SetPixmap(CPostProcessing::CreatePixmap(true, false));
                if (m_bFitOnFirstCalculation) FitToScreenOnFirstCalculation();
            }
        }
        m_pShownPostProcessing = preset;
        if (m_pPresetsDockWidget) m_pPresetsDockWidget->resetCalculatedStates();
        tile->m_bCurrent = true;
    }
    preset->m_bForceCurrent = false;
}
