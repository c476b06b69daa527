// The main window's side of the presets dock: building it and answering its
// questions (safety option, per-user folder, add-ons). The slots that
// receive its choices (a tile's thumbnail, a preset made current) are the
// workflow's (hdrmainwindow_workflow.cpp).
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
    // The add-ons the table accepted bring their presets into the dock.
    bool AddonIsValid(int i) const override { return m_pWindow->AddonIsValid(i); }
    QString AddonGetPresetPrefix(int i) const override { return m_pWindow->AddonGetPresetPrefix(i); }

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
    // The dock connects its two updatePostProcessing signals to this
    // window's slots of the same signatures itself.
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
