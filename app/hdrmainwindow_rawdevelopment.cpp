// The RAW development window in the main window: its creation, what it asks
// of the main window (the panorama paint action and button), and the modal
// showing before a new series.
#include "hdrmainwindow.h"

#include <cstdio>

#include "QZ_Global.h"
#include "hdrrawdevelopmentwindow.h"

namespace {

class CMainWindowRawDevelopmentEnvironment : public IRawDevelopmentEnvironment {
public:
    explicit CMainWindowRawDevelopmentEnvironment(HDRMainWindow* window) : m_pWindow(window)
    {
        HDRRAWDevelopmentWindow::SetEnvironment(this);
    }
    ~CMainWindowRawDevelopmentEnvironment() override { HDRRAWDevelopmentWindow::SetEnvironment(nullptr); }
    void SetPaintPanoramaActionByMode() override { m_pWindow->SetPaintPanoramaActionByMode(); }
    void SetPaintPanoramaButtonState(bool on) override { m_pWindow->SetPaintPanoramaButtonState(on); }

private:
    HDRMainWindow* m_pWindow;
};

// The environment lives as long as the window (a child object owns it).
class CEnvironmentHolder : public QObject {
public:
    CEnvironmentHolder(HDRMainWindow* window) : QObject(window), m_Environment(window) {}

private:
    CMainWindowRawDevelopmentEnvironment m_Environment;
};

}  // namespace

void HDRMainWindow::createRawDevelopmentWindow()
{
    new CEnvironmentHolder(this);
    m_pRAWDevelopmentWindow = new HDRRAWDevelopmentWindow(this);
    // The window read "rawdev.ini": the dock shows its de-ghosting.
    if (m_pHDROperatorDock) m_pHDROperatorDock->SetDeGhostValuesFromRAWDevelopment();
}

bool HDRMainWindow::rawDevelopment()
{
    if (!m_pRAWDevelopmentWindow) return false;
    if (GUI::HasModalAnswer())
        GUI::AnswerModal(m_pRAWDevelopmentWindow);
    else
        m_pRAWDevelopmentWindow->exec();
    const bool confirmed = m_pRAWDevelopmentWindow->m_bConfirmed;
    std::printf("rawDevelopment: %d\n", confirmed ? 1 : 0);
    std::fflush(stdout);
    return confirmed;
}
