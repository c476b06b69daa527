// The main window's side of the preset exchange: the answers the presets
// dock's import, export and gallery page need (folders, result pictures,
// the result writer, camera data), and the preset combiner created with the
// dock.
#include <QCoreApplication>

#include "exposure.h"
#include "exposureseries.h"
#include "hdrmainwindow.h"
#include "hdroptionswindow.h"
#include "hdrpresetcombinewindow.h"
#include "hdrpresetsdock.h"
#include "presetexchangeenvironment.h"

namespace {
// Answers the preset exchange's questions from the main window's current state. Each answer is
// fetched when asked and nothing is cached, so a series loaded or closed in between is seen at
// once. createPresetExchange registers one instance, and deletePresetExchange takes it back and
// frees it. The window is only borrowed and has to outlive the object.
class CMainWindowExchangeEnvironment : public IPresetExchangeEnvironment {
public:
    explicit CMainWindowExchangeEnvironment(HDRMainWindow* window) : m_pWindow(window) {}
    QString PresetsFolder() const override
    {
        return m_pWindow->m_pOptionsWindow ? m_pWindow->m_pOptionsWindow->GetPath(HDROptionsWindow::ePathPresets)
                                           : QString();
    }
    QString LastDialogPath() const override { return m_pWindow->pathfromFolderSettings("lastDialogPath"); }
    bool HasSeries() const override
    {
        const CExposureSeries* series = m_pWindow->Series();
        // A series without a master picture counts as no series, because the camera data and the
        // file path below come from the master.
        return series && series->m_pMaster;
    }
    unsigned short* HDRBuffer(int& width, int& height) override { return m_pWindow->GetActualHDRBuffer(&width, &height); }
    unsigned short* ResultBuffer(int& width, int& height) override
    {
        return m_pWindow->GetActualResultBuffer(width, height);
    }
    bool SaveImage(const QString& path, unsigned short* buffer, int width, int height) override
    {
        const CExposureSeries* series = m_pWindow->Series();
        // The master's path goes to the writer along with the pixels, and is empty when there is
        // no master.
        const QString master = series && series->m_pMaster ? series->m_pMaster->m_sFilePath : QString();
        return m_pWindow->SaveImageFile(path, buffer, 100, false, width, height, master, nullptr);
    }
    QString CameraModel() const override
    {
        const CExposureSeries* series = m_pWindow->Series();
        return series && series->m_pMaster ? series->m_pMaster->m_sCameraModel : QString();
    }
    int IsoSpeed() const override
    {
        const CExposureSeries* series = m_pWindow->Series();
        // 0 stands for no master picture.
        return series && series->m_pMaster ? series->m_pMaster->m_iISOSpeedRatings : 0;
    }

private:
    HDRMainWindow* m_pWindow;
};
}  // namespace

void HDRMainWindow::createPresetExchange()
{
    m_pPresetExchangeEnvironment = new CMainWindowExchangeEnvironment(this);
    // Registered before the combine window is built, so the environment is already in place while
    // that constructor runs. The presets dock must exist by now, as its pointer is handed on
    // below; createPresetsDock therefore calls this last.
    PresetExchangeEnvironment::Set(m_pPresetExchangeEnvironment);
    m_pPresetCombineWindow = new HDRPresetCombineWindow(this, m_pPresetsDockWidget);
    m_pPresetCombineWindow->setVisible(false);
}

void HDRMainWindow::deletePresetExchange()
{
    // Unregister before deleting, or the registry would keep a pointer to freed memory. The
    // comparison leaves an environment that someone else has set since then in place.
    if (&PresetExchangeEnvironment::Get() == m_pPresetExchangeEnvironment) PresetExchangeEnvironment::Set(nullptr);
    delete m_pPresetExchangeEnvironment;
    m_pPresetExchangeEnvironment = nullptr;
}
