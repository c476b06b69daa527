// The main window's side of the history viewer: the viewer reads the
// history through this window's history service (lists with a progress
// window, the entry getters, clearing, the safety-question option), and the
// history command runs it and loads the entry picked there.
#include <QCheckBox>

#include "QZ_Global.h"
#include "hdrhistoryviewer.h"
#include "hdrmainwindow.h"

namespace {
class CMainWindowHistorySource : public IHistoryViewerSource {
public:
    explicit CMainWindowHistorySource(HDRMainWindow* window) : m_pWindow(window) {}
    void CreateLists(QStringList* projects, QStringList* series) override
    {
        m_pWindow->CreateHistoryLists(projects, series, true, true, true);
    }
    int JulianDay(const QString& e) override { return m_pWindow->GetHistoryEntryJulianDay(e); }
    QString TimeDate(const QString& e) override { return m_pWindow->GetHistoryEntryTimeDate(e); }
    QString ProjectPath(const QString& e) override { return m_pWindow->GetHistoryEntryProjectPath(e); }
    QString CameraData(const QString& e) override { return m_pWindow->GetHistoryEntryCameraData(e); }
    int Width(const QString& e) override { return m_pWindow->GetHistoryEntryWidth(e); }
    int Height(const QString& e) override { return m_pWindow->GetHistoryEntryHeight(e); }
    int Images(const QString& e) override { return m_pWindow->GetHistoryEntryImages(e); }
    QStringList FilePaths(const QString& e) override { return m_pWindow->GetHistoryEntryFilePaths(e); }
    void ClearAll() override { m_pWindow->HistoryClearAll(); }
    bool AskForConfirmation() const override
    {
        return m_pWindow->m_pOptionsWindow && m_pWindow->m_pOptionsWindow->m_pAutoSafeBoxCheckBox->isChecked();
    }

private:
    HDRMainWindow* m_pWindow;
};
}  // namespace

void HDRMainWindow::createHistoryView()
{
    m_pHistoryView = new HDRHistoryView(this);
    m_pHistoryView->setObjectName("history_window");
    m_pHistoryView->SetSource(std::make_unique<CMainWindowHistorySource>(this));
    SetHistoryChooser([this]() -> QString {
        if (GUI::HasModalAnswer())
            GUI::AnswerModal(m_pHistoryView);
        else
            m_pHistoryView->exec();
        return m_pHistoryView->ChosenEntry();
    });
}
