// The main window's side of the HDR operator dock: creating it, answering
// its questions and merging again when it reports a change.
#include <QCheckBox>
#include <QPushButton>

#include "exposureseries.h"
#include "hdrmainwindow.h"

#include "hdrrawdevelopmentwindow.h"
#include "hdrprogress.h"
#include "operatordockenvironment.h"
#include "options.h"

namespace {

// What the dock asks of the windows around it, answered by the main window.
class CMainWindowOperatorDockEnvironment : public QObject, public IOperatorDockEnvironment {
public:
    CMainWindowOperatorDockEnvironment(HDRMainWindow* window, HDROptionsWindow* options)
        : QObject(window), m_pWindow(window), m_pOptions(options)
    {
        OperatorDockEnvironment::Set(this);
    }
    ~CMainWindowOperatorDockEnvironment() override
    {
        if (&OperatorDockEnvironment::Get() == this) OperatorDockEnvironment::Set(nullptr);
    }

    bool AskForConfirmation() const override
    {
        return !m_pOptions || !m_pOptions->m_pAutoSafeBoxCheckBox || m_pOptions->m_pAutoSafeBoxCheckBox->isChecked();
    }
    void DeGhostFull() override { m_pWindow->DeGhostFull(); }
    void DeGhostHDROnly() override { m_pWindow->DeGhostHDROnly(); }
    void DeGhostErase() override { m_pWindow->DeGhostErase(); }
    void SaveDepthMap() override { m_pWindow->SaveDepthMap(); }
    void HandleStatisticValue(const QString& key, int value) override
    {
        if (m_pWindow->HasStatistics()) m_pWindow->HandleStatisticValue(key, value);
    }
    unsigned short* GetActualHDRBuffer(int* width, int* height) override
    {
        return m_pWindow->GetActualHDRBuffer(width, height);
    }
    bool IsPreviewModeButtonVisible() const override
    {
        const HDRImagePreview* preview = m_pWindow->Preview();
        return preview && preview->m_pPreviewModeButton && preview->m_pPreviewModeButton->isVisible();
    }
    void SetPaintPanoramaState(bool on) override { m_pWindow->SetPaintPanoramaButtonState(on); }
    // The RAW development window takes the dock's de-ghosting (and is the one
    // writer of the options); before it exists the options take it directly.
    void SetRawDevelopmentDeGhost(const HDROperatorDockWidget& dock) override
    {
        if (g_pRAWDevelopment && g_pHDROperatorDockWidget == &dock)
            g_pRAWDevelopment->SetDeGhostValuesFromHDROperator();
        else
            IOperatorDockEnvironment::SetRawDevelopmentDeGhost(dock);
    }

private:
    HDRMainWindow* m_pWindow;
    HDROptionsWindow* m_pOptions;
};

}  // namespace

void HDRMainWindow::createOperatorDock()
{
    new CMainWindowOperatorDockEnvironment(this, m_pOptionsWindow);
    m_pHDROperatorDock = new HDROperatorDockWidget(tr("HDR Algorithmen"), this);
    m_pHDROperatorDock->setObjectName("m_pHDROperatorDock");
    m_pHDROperatorDock->setVisible(false);
}

void HDRMainWindow::TakeOperatorSettings()
{
    if (!m_pExposureSeries || !m_pHDROperatorDock) return;
    m_pExposureSeries->m_sKernelName = m_pHDROperatorDock->GetKernelName();
    m_pHDROperatorDock->GetParameterValues(&m_pExposureSeries->m_afParams[0][0]);
}
