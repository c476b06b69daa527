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

namespace {
class CMainWindowExposureDockHost : public IExposureDockHost {
public:
    explicit CMainWindowExposureDockHost(HDRMainWindow* window) : m_pWindow(window) {}
    CExposureSeries* CurrentSeries() override { return m_pWindow->Series(); }
    void ClearAllSelectedExposureDockStates() override
    {
        if (m_pWindow->m_pExposureSeriesDock) m_pWindow->m_pExposureSeriesDock->ClearAllSelectedStates(CurrentSeries());
    }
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
// The undo state the timeline dock works with. Saving and restoring levels
// belong to the undo store; until it is installed they do nothing.
class CMainWindowTimelineHost : public ITimelineUndoHost {
public:
    explicit CMainWindowTimelineHost(HDRMainWindow* window) : m_pWindow(window) {}
    int CurrentUndoLevel() const override { return m_pWindow->UndoLevel(); }
    void SetUndoLevel(int level) override { m_pWindow->setUndoLevel(level); }
    int ChangeCounter() const override { return m_pWindow->m_iChangeCounter; }
    bool AskForConfirmation() const override
    {
        return m_pWindow->m_pOptionsWindow && m_pWindow->m_pOptionsWindow->AskForConfirmation();
    }

private:
    HDRMainWindow* m_pWindow;
};

// The project commands' view of the dock.
class CTimelineDockService : public ITimelineDockService {
public:
    explicit CTimelineDockService(HDRTimelineDockWidget* dock) : m_pDock(dock) {}
    void Reset() override { m_pDock->Reset(); }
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
