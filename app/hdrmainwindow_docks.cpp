// The main window's side of the exposure dock: building it, answering what
// its rows ask (the current series, clearing their selection marks, the
// weight-map editing state), and reacting to the colour choice and to the
// global weight sliders.
#include <QAction>

#include "exposure.h"
#include "exposureseries.h"
#include "hdrexposuredockhost.h"
#include "hdrmainwindow.h"
#include "projectservices.h"
#include "undolevels.h"

namespace {
class CMainWindowExposureDockHost : public IExposureDockHost {
public:
    explicit CMainWindowExposureDockHost(HDRMainWindow* window) : m_pWindow(window) {}
    CExposureSeries* CurrentSeries() override { return m_pWindow->Series(); }
    void ClearAllSelectedExposureDockStates() override { m_pWindow->ClearAllSelectedExposureDockStates(); }
    bool IsWeightMapEditing() const override { return m_pWindow->editWeightMapsAct->isChecked(); }
    void WeightColorSelected(bool select) override { m_pWindow->WeightColorSelected(select); }
    void UpdateHDRForced(bool force) override { m_pWindow->UpdateHDRForced(force); }

private:
    HDRMainWindow* m_pWindow;
};
}  // namespace

void HDRMainWindow::createExposureDock()
{
    m_pExposureDockHost = new CMainWindowExposureDockHost(this);
    ExposureDockHost::Set(m_pExposureDockHost);
    m_pExposureSeriesDock = new HDRExposureDockWidget(tr("Belichtungsreihe"), this);
    m_pExposureSeriesDock->setObjectName("m_pExposureSeriesDock");
    m_pExposureSeriesDock->setVisible(false);
    connect(m_pExposureSeriesDock, &HDRExposureDockWidget::weightColorSelected, this,
            qOverload<>(&HDRMainWindow::weightColorSelected));
    connect(m_pExposureSeriesDock, &HDRExposureDockWidget::globalWeightChanged, this,
            &HDRMainWindow::globalWeightChanged);
    connect(m_pExposureSeriesDock, &HDRExposureDockWidget::activateExposure, this, &HDRMainWindow::activateExposure);
    connect(m_pExposureSeriesDock, &HDRExposureDockWidget::synExposureValueChanged, this,
            &HDRMainWindow::synExposureValueChanged);
    connect(m_pExposureSeriesDock, &HDRExposureDockWidget::syntheticExposure, this, &HDRMainWindow::syntheticExposure);
    connect(m_pExposureSeriesDock, &HDRExposureDockWidget::deleteExposure, this, &HDRMainWindow::deleteExposure);
    connect(m_pExposureSeriesDock, &HDRExposureDockWidget::displayExposureColour, this,
            &HDRMainWindow::displayExposureColour);
    connect(m_pExposureSeriesDock, &HDRExposureDockWidget::displayExposureWeightmap, this,
            &HDRMainWindow::displayExposureWeightmap);
}

void HDRMainWindow::removeExposureDockHost()
{
    if (&ProjectServices::TimelineHost() == m_pTimelineHost) ProjectServices::SetTimelineHost(nullptr);
    if (&ProjectServices::TimelineDock() == m_pTimelineService) ProjectServices::SetTimelineDock(nullptr);
    delete m_pTimelineHost;
    m_pTimelineHost = nullptr;
    delete m_pTimelineService;
    m_pTimelineService = nullptr;
    if (&ExposureDockHost::Get() == m_pExposureDockHost) ExposureDockHost::Set(nullptr);
    delete m_pExposureDockHost;
    m_pExposureDockHost = nullptr;
}

// ---- the undo timeline dock -------------------------------------------------------------------------------

namespace {
// The undo state the timeline dock works with: the window's level, change
// counter, level saving and restoring, and the free space as the undo store
// measures it.
class CMainWindowTimelineHost : public ITimelineUndoHost {
public:
    explicit CMainWindowTimelineHost(HDRMainWindow* window) : m_pWindow(window) {}
    int CurrentUndoLevel() const override { return m_pWindow->UndoLevel(); }
    void SetUndoLevel(int level) override { m_pWindow->setUndoLevel(level); }
    int ChangeCounter() const override { return m_pWindow->m_iChangeCounter; }
    void SaveUndo() override { m_pWindow->SaveUndo(); }
    void RestoreTimeline(int level) override
    {
        // A level that cannot be opened leaves the work as it was; the dock
        // must not keep its entries through the next real reset either.
        if (!m_pWindow->RestoreTimeline(level) && m_pWindow->m_pTimelineDockWidget)
            m_pWindow->m_pTimelineDockWidget->m_bRestoring = false;
    }
    bool AskForConfirmation() const override
    {
        return m_pWindow->m_pOptionsWindow && m_pWindow->m_pOptionsWindow->AskForConfirmation();
    }
    double FreeDiskSpaceGB(const QString& path) override
    {
        const double free = UndoLevels::MeasureDisk(path + "/", m_pWindow->UndoLevel()).freeGB;
        return free > 0.0 ? free : -1.0;
    }

private:
    HDRMainWindow* m_pWindow;
};

// The project commands' view of the dock.
class CTimelineDockService : public ITimelineDockService {
public:
    explicit CTimelineDockService(HDRTimelineDockWidget* dock) : m_pDock(dock) {}
    void Reset() override { m_pDock->Reset(); }
    // Handled (also when it failed: the dock then reported it and rebuilt
    // its entries from the folders) whenever the dock shows that level.
    bool DeleteItem(int index) override
    {
        if (index < 0 || index >= m_pDock->EntryCount()) return false;
        m_pDock->DeleteItem(index);
        return true;
    }
    void SetKeepEntries() override { m_pDock->m_bRestoring = true; }
    int LastIndex() const override { return m_pDock->m_iLastIndex; }
    void SetLastIndex(int index) override { m_pDock->m_iLastIndex = index; }
    void SetTitle() override { m_pDock->SetTitle(); }
    void AddItem(const unsigned short* thumbnail, int width, int height, int index, const QString& caption,
                 bool current) override
    {
        m_pDock->AddItem(thumbnail, width, height, index, caption, current);
    }

private:
    HDRTimelineDockWidget* m_pDock;
};
}  // namespace

void HDRMainWindow::createTimelineDock()
{
    m_pTimelineDockWidget = new HDRTimelineDockWidget(tr("Timeline Window"), this);
    m_pTimelineDockWidget->setObjectName("timeline_window");
    m_pTimelineDockWidget->setVisible(false);
    connect(m_pTimelineDockWidget, &HDRTimelineDockWidget::SigClosed, this, &HDRMainWindow::OnTimelineWindowClosed);
    m_pTimelineHost = new CMainWindowTimelineHost(this);
    ProjectServices::SetTimelineHost(m_pTimelineHost);
    m_pTimelineService = new CTimelineDockService(m_pTimelineDockWidget);
    ProjectServices::SetTimelineDock(m_pTimelineService);
}
