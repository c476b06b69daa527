// The main window's part of loading: messages handed over from outside,
// loading images as a series and showing its result, starting a new project,
// and writing and reading project files.
#include "InstallPaths.h"
#include "hdrmainwindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QToolBar>

#include <iostream>
#include <optional>

#include "QZ_Global.h"
#include "core/MP_settings.h"
#include "exposureseries.h"
#include "hdrdialogs.h"
#include "hdrpixmapcreator.h"
#include "hdrprogress.h"
#include "options.h"
#include "project.h"
#include "projectfile.h"
#include "projectfolders.h"
#include "hdroptionswindow.h"
#include "savedialog.h"

#include <QMessageBox>
#include <QPushButton>

namespace {

constexpr const char* kProjectExtension = ".hdrQuorbel";

}  // namespace

QString HDRMainWindow::RecoveryProjectPath() const { return m_sUserFolder + "Recover" + kProjectExtension; }

QString HDRMainWindow::DataFolderOf(const QString& projectPath)
{
    return SProjectPaths::FromProjectPath(projectPath).dataFolder;
}

bool HDRMainWindow::removeDir(const QString& folder) { return ProjectFolders::RemoveDir(folder); }

// ---- loading -------------------------------------------------------------------------------------

void HDRMainWindow::FitToScreenOnFirstCalculation()
{
    // A window not shown yet fits its first picture when it appears.
    if (!m_bFitOnFirstCalculation || !m_pImagePreview || !m_pImagePreview->isVisible()) return;
    m_pImagePreview->FitToScreen();
    m_bFitOnFirstCalculation = false;
}

void HDRMainWindow::HDRComputationStarted() { MarkProjectChanged(); }

void HDRMainWindow::MarkProjectChanged()
{
    saveProjectAct->setEnabled(true);
    ++m_iChangeCounter;
    // From the third change on the timeline no longer shows the current state.
    if (m_iChangeCounter > 2 && m_pTimelineDockWidget) m_pTimelineDockWidget->SetAllUnselected();
    updateWindowTitle();
}

void HDRMainWindow::SetRefreshButtonEnabled(bool enabled)
{
    // The preview marks the change through its host (MarkProjectChanged).
    if (m_pImagePreview)
        m_pImagePreview->SetRefreshButtonEnabled(enabled);
    else if (enabled)
        MarkProjectChanged();
}

void HDRMainWindow::SetNextRefreshButtonEnabledIgnore(bool ignore)
{
    if (m_pImagePreview) m_pImagePreview->SetNextRefreshButtonEnabledIgnore(ignore);
}

void HDRMainWindow::HandleStatisticValue(const QString& key, int value)
{
    if (m_pStatistic) m_pStatistic->HandleValue(key, value);
}

// ---- projects -----------------------------------------------------------------------------------------

namespace {

constexpr const char* kSaveQuestionSheet =
    "QLabel { color: #STYLE_TEXTCOLOR; } QMessageBox { background-color: #STYLE_BACKGROUND; } QPushButton { "
    "min-width:85px; min-height: 20px;  background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 "
    "#STYLE_BACKGROUND+3, stop: 1 #STYLE_BACKGROUND+2); border: 1px solid qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, "
    "stop: 0 #STYLE_BORDERCOLOR+1, stop: 1 #STYLE_BORDERCOLOR+3); border-radius: STYLE_BORDERRADIUS-1; color: "
    "#STYLE_TEXTCOLOR+1; } QPushButton:hover { background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 "
    "#STYLE_MAINCOLOR-2, stop: 1 #STYLE_MAINCOLOR-2); border-radius: STYLE_BORDERRADIUS-1; border: 1px solid "
    "#STYLE_MAINCOLOR+3; }";

int runModal(QDialog* dialog) { return GUI::HasModalAnswer() ? GUI::AnswerModal(dialog) : dialog->exec(); }

}  // namespace

bool HDRMainWindow::copyDir(const QString& source, const QString& destination, bool overwrite)
{
    return ProjectFolders::CopyDir(source, destination, overwrite);
}

bool HDRMainWindow::newProject()
{
    CloseToolWindows();
    // A project's dock keys switch category filters off from this state.
    m_pPostProcessingDockWidget->ResetAllFilterButtons();
    if (!m_pExposureSeries) return true;
    PrepareProjectReset();
    if (!OfferToSaveWork()) return false;
    ResetProjectState();
    return true;
}

bool HDRMainWindow::OfferToSaveWork()
{
    if (!m_pExposureSeries || !MP_UI_GetAskForSaveProjectMode() || !saveProjectAct->isEnabled()) return true;
    return askToSaveProject(true) != -1;
}

int HDRMainWindow::askToSaveProject(bool)
{
    if (m_bExampleProject) return 0;
    QMessageBox box;
    box.setWindowTitle(ProductName());
    box.setIcon(QMessageBox::Question);
    box.setText(tr("Warnung"));
    box.setInformativeText(tr("Projekt nicht gespeichert. Speichern?"));
    QPushButton* yes = box.addButton(tr("Ja"), QMessageBox::YesRole);
    box.addButton(tr("Nein"), QMessageBox::NoRole);
    // Escape and the window's close button keep the work, as "Abbrechen" does.
    QPushButton* cancel = box.addButton(tr("Abbrechen"), QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(cancel);
    box.setStyleSheet(ReplaceStyleSheetCodes(kSaveQuestionSheet, CStyleTheme::eAllGroups));
    runModal(&box);
    if (box.clickedButton() == yes) {
        // A cancelled dialog or a failed save must not let the caller drop
        // the unsaved work.
        m_bLastSaveCommitted = false;
        saveProject();
        return m_bLastSaveCommitted ? 1 : -1;
    }
    return box.clickedButton() == cancel ? -1 : 0;
}

QString HDRMainWindow::ProjectDialogFolder() const
{
    const QString configured = m_pOptionsWindow ? m_pOptionsWindow->GetPath(HDROptionsWindow::ePathProjects) : QString();
    return SaveDialog::StartFolder(SaveDialog::PathFromFolderSettings(m_sUserFolder, "lastDialogPath"), configured);
}

void HDRMainWindow::RememberProjectDialogFolder(const QString& chosen)
{
    if (!m_pOptionsWindow || m_pOptionsWindow->GetPath(HDROptionsWindow::ePathProjects).isEmpty())
        pathToFolderSettings(chosen, "lastDialogPath", true);
}

void HDRMainWindow::openProject(QString path)
{
    // Every project the user opens counts, however it came; a cancelled
    // dialog or a refused file does not.
    if (OpenProjectUncounted(path)) HandleStatisticValue("m_iProjectsLoaded", 1);
}

bool HDRMainWindow::OpenProjectUncounted(QString path)
{
    if (m_pExposureSeries && !newProject()) return false;
    if (path.isEmpty()) {
        path = GUI::GetOpenFileName(this, tr("Projekt laden"), ProjectDialogFolder(), m_sProjectFilter);
        if (path.isEmpty()) return false;
        RememberProjectDialogFolder(path);
    }
    m_sProjectPath = path;
    return openProjectFile();
}

bool HDRMainWindow::openProjectFile()
{
    const SProjectPaths paths = SProjectPaths::FromProjectPath(m_sProjectPath);
    // Held until the project and its timeline copy are read, so that no save
    // of another program comes between the check and the last read; let go
    // before anything waits for the user.
    std::optional<ProjectFile::CProjectLock> hold(std::in_place, m_sProjectPath);
    ProjectFile::SOpenInfo info;
    const ProjectFile::EOpenCheck check = hold->State() == ProjectFile::CProjectLock::EState::HeldElsewhere
                                              ? ProjectFile::EOpenCheck::InUse
                                              : ProjectFile::CheckProject(m_sProjectPath, &info);
    auto refuse = [this, &hold](const QString& text, QMessageBox::Icon icon) {
        hold.reset();
        m_sProjectPath.clear();
        m_bExampleProject = false;
        QMessageBox box(icon, tr("Warnung"), text, QMessageBox::Cancel, this);
        runModal(&box);
        updateWindowTitle();
    };
    switch (check) {
    case ProjectFile::EOpenCheck::Incomplete:
        refuse(tr("Projektdateien unvollständig."), QMessageBox::Warning);
        return false;
    case ProjectFile::EOpenCheck::Incompatible:
        refuse(tr("Projektdateien sind nicht kompatibel."), QMessageBox::Warning);
        return false;
    case ProjectFile::EOpenCheck::Damaged:
        HDRProgressThread::AddMessage(10, tr("Das Projekt konnte nicht geladen werden."), 2);
        refuse(tr("Das Projekt konnte nicht geladen werden."), QMessageBox::Warning);
        return false;
    case ProjectFile::EOpenCheck::InUse:
        // Not opened at all: what another program is saving cannot be read
        // whole, and its save would go on under this window.
        HDRProgressThread::AddMessage(
            10, tr("Das Projekt wird gerade von einem anderen Programm verwendet. Bitte später erneut öffnen."), 2);
        refuse(tr("Das Projekt wird gerade von einem anderen Programm verwendet. Bitte später erneut öffnen."),
               QMessageBox::Warning);
        return false;
    case ProjectFile::EOpenCheck::Ok:
        break;
    }
    m_iSaveMode = info.saveMode;
    CExposureSeries::SetProjectSaveMode(m_iSaveMode);
    m_PlayParam = info.player;
    DeleteSeries();
    m_pExposureSeries = new CExposureSeries();
    bool loaded = false;
    {
        HDRProgressThread progress(1, 0u);
        HDRProgressThread::OpenCategory(10, false);
        HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Projekt laden"));
        HDRProgressThread::AddMessage(10, 0.001f);
        loaded = ProjectFile::LoadParticipants(m_sProjectPath, m_pExposureSeries);
        if (!loaded) {
            hold.reset();
            HDRProgressThread::AddMessage(10, tr("Das Projekt konnte nicht geladen werden."), 2);
        }
        progress.Quit();
    }
    if (!loaded || m_pExposureSeries->m_vExposures.isEmpty()) {
        // A participant that could not read its part refuses the whole project;
        // what was read of it is nothing to be saved.
        saveProjectAct->setEnabled(false);
        newProject();
        DeleteSeries();
        m_bExampleProject = false;
        m_sProjectPath.clear();
        updateWindowTitle();
        return false;
    }
    {
        HDRProgressThread progress(1, 0u);
        m_pExposureSeries->HasStateChanged(true);
        TakeOperatorSettings();
        m_pExposureSeries->HDR(false, true);
        progress.Quit();
    }
    postLoad(true, info.postProcessing);
    saveProjectAct->setEnabled(false);

    // The undo timeline, copied only now that the project loaded.
    RestoreTimelineCopy(paths.dataFolder);
    hold.reset();
    updateWindowTitle();
    return true;
}

void HDRMainWindow::exampleProject()
{
    QString number = "1";
    if (sender() == exampleProject2Act) number = "2";
    if (sender() == exampleProject3Act) number = "3";
    if (m_pExposureSeries && !newProject()) return;
    m_bExampleProject = true;
    m_sProjectPath = InstallPaths::folder("examples") + "/" + "hdr/" + number + kProjectExtension;
    if (openProjectFile()) HandleStatisticValue("m_iProjectsLoaded", 1);
}

void HDRMainWindow::saveProject()
{
    if (m_sProjectPath.isEmpty()) {
        saveProjectAs();
        return;
    }
    if (m_bExampleProject) {
        HDRMessageBox box(nullptr, QMessageBox::Information, tr("Projekt überschreiben nicht nöglich"),
                          tr("Beispielprojekte können nicht überschrieben werden."), QString(), tr("Ok"));
        box.setStyleSheet("QPushButton {min-width:60px; min-height: 25px}");
        runModal(&box);
        return;
    }
    saveProjectFile();
    // A project counts as saved when its file was written, under its name or a new one.
    if (m_bLastSaveCommitted) HandleStatisticValue("m_iProjectsSaved", 1);
    HistoryCreateEntry(true);
}

void HDRMainWindow::saveProjectAs()
{
    if (!m_pExposureSeries) return;
    // Proposed with its ending: the dialog replaces the text after the last
    // dot, which in a merged name ("sl_00_ev-06.0") is part of the name.
    const QString proposed = ProposedFileName(tr("MyProject")) + kProjectExtension;
    QString path = GUI::GetSaveFileName(this, tr("Projekt speichern"), ProjectDialogFolder() + "/" + proposed,
                                        m_sProjectFilter);
    if (path.isEmpty()) return;
    RememberProjectDialogFolder(path);
    m_sProjectPath = path;
    if (!m_sProjectPath.endsWith(kProjectExtension)) m_sProjectPath += kProjectExtension;
    saveProjectFile();
    if (m_bLastSaveCommitted) HandleStatisticValue("m_iProjectsSaved", 1);
    HistoryCreateEntry(true);
}

void HDRMainWindow::saveProjectUndo()
{
    if (m_sProjectPath.isEmpty())
        saveProjectAs();
    else
        saveProjectFile();
}

bool HDRMainWindow::SaveProjectFromFilePath(const QString& path)
{
    if (!saveProjectAsAct->isEnabled() || !m_pExposureSeries) return false;
    m_sProjectPath = path;
    m_bLastSaveCommitted = false;
    saveProjectFile();
    return m_bLastSaveCommitted;
}

void HDRMainWindow::saveProjectFile()
{
    m_iSaveMode = ProjectFile::kSaveMode;
    CExposureSeries::SetProjectSaveMode(m_iSaveMode);
    HDRProgressThread progress(1, 0u);
    HDRProgressThread::OpenCategory(9, false);
    HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Projekt speichern"));
    HDRProgressThread::AddMessage(9, 0.001f);
    m_bLastSaveCommitted = WriteProject(m_sProjectPath);
    HDRProgressThread::AddMessage(9, 1.0f);
    progress.Quit();
    if (m_bLastSaveCommitted) {
        saveProjectAct->setEnabled(false);
        updateWindowTitle();
    }
}

bool HDRMainWindow::WriteProject(const QString& path)
{
    if (!m_pExposureSeries || m_pExposureSeries->m_vExposures.isEmpty() || path.isEmpty()) return false;
    ProjectFile::SSaveRequest r;
    r.projectPath = path;
    r.postProcessing = !m_pExposureSeriesDock->isVisible();
    r.isActualProjectUndo = m_bIsActualProjectUndo;
    r.player = &m_PlayParam;
    r.currentSeries = m_pExposureSeries;
    r.saveTimeline = MP_UI_GetSaveTimeLineMode() != 0;
    r.userFolder = m_sUserFolder;
    r.undoLevel = [this] { return m_iUndoLevel; };
    return ProjectFile::Save(r) == ProjectFile::ESaveResult::Committed;
}
