// The batch window's place in the main window: it is built with the operator
// and presets docks, and what it asks of the settings store, the remembered
// folders, the post-processing dock and the RAW development window is
// answered here.
#include <QCheckBox>
#include <QPushButton>

#include "hdrbatchenvironment.h"
#include "hdrmainwindow.h"
#include "hdroptionswindow.h"
#include "hdrpostprocessingdock.h"
#include "hdrrawdevelopmentwindow.h"

namespace {

class CMainWindowBatchEnvironment : public IBatchEnvironment {
public:
    explicit CMainWindowBatchEnvironment(HDRMainWindow* w) : m_pWindow(w) {}

    bool RecursiveDefault() const override
    {
        const HDROptionsWindow* o = m_pWindow->m_pOptionsWindow;
        return o && o->m_pBatchRecsursiveCheckBox && o->m_pBatchRecsursiveCheckBox->isChecked();
    }
    bool AutoLoadLastFolder() const override
    {
        const HDROptionsWindow* o = m_pWindow->m_pOptionsWindow;
        return o && o->m_pBatchAutoLoadCheckBox && o->m_pBatchAutoLoadCheckBox->isChecked();
    }
    QString DefaultFolder(int kind) const override
    {
        const HDROptionsWindow* o = m_pWindow->m_pOptionsWindow;
        return o ? o->GetPath(HDROptionsWindow::EPaths(kind)) : QString();
    }
    QString LastDialogFolder() const override { return m_pWindow->pathfromFolderSettings("lastDialogPath"); }
    void SetLastDialogFolder(const QString& folder) override
    {
        m_pWindow->pathToFolderSettings(folder, "lastDialogPath", false);
    }

    int StructureType() const override { return Dock() ? Dock()->getStructureType() : 0; }
    void SetStructureType(int type) override
    {
        if (Dock()) Dock()->setStructureType(type);
    }
    // The dock keeps the optimisers' switches, offsets and trends itself; a
    // recovery without a remembered state changes nothing.
    void RememberOptimizers() override
    {
        if (!Dock()) return;
        Dock()->RememberOptimizerForBatchProcessing();
        m_bRemembered = true;
    }
    void RecoverOptimizers() override
    {
        if (!Dock() || !m_bRemembered) return;
        Dock()->RecoverOptimizerForBatchProcessing();
        m_bRemembered = false;
    }
    void SetAllOptimizers(bool active) override
    {
        if (!Dock()) return;
        for (int i = 0; i < eOptimizerStepCount; ++i) {
            if (Dock()->m_apOptimizerButtons[i]) Dock()->m_apOptimizerButtons[i]->setChecked(active);
            // An optimizer switched on takes its learned trend.
            if (active) Dock()->m_afOptimizerOffset[i] = Dock()->m_afOptimizerOptimum[i];
        }
    }
    void ShowRawDevelopment() override
    {
        if (m_pWindow->m_pRAWDevelopmentWindow) m_pWindow->m_pRAWDevelopmentWindow->show();
    }

private:
    HDRPostProcessingDockWidget* Dock() const { return m_pWindow->m_pPostProcessingDockWidget; }

    HDRMainWindow* m_pWindow;
    bool m_bRemembered = false;
};

}  // namespace

void HDRMainWindow::createBatchWindow()
{
    m_pBatchEnvironment = new CMainWindowBatchEnvironment(this);
    m_pBatchWindow = new HDRBatchWindow(this, m_pBatchEnvironment);
    m_pBatchWindow->setObjectName("batch_window");
    if (m_pRAWDevelopmentWindow)
        connect(m_pRAWDevelopmentWindow, &HDRRAWDevelopmentWindow::closed, m_pBatchWindow,
                &HDRBatchWindow::rawDevelopmentClosed);
}

void HDRMainWindow::ReleaseBatchEnvironment()
{
    delete m_pBatchWindow;
    m_pBatchWindow = nullptr;
    delete m_pBatchEnvironment;
    m_pBatchEnvironment = nullptr;
}
