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

#include <QMessageBox>
#include <QPushButton>

namespace {

constexpr const char* kProjectExtension = ".hdrQuorbel";

// The image extensions a message is searched for, in this order.
const char* const kImageExtensions[] = {
    ".ppm", ".pfm", ".jpg", ".jpe", ".jpeg", ".jif", ".tiff", ".tif", ".tif32", ".bmp", ".png", ".psd",
    ".pcx", ".tga", ".exr", ".hdr", ".cr2", ".crw", ".raf", ".fff", ".3fr", ".dng", ".kdc", ".dcr",
    ".mrw", ".nef", ".nrw", ".nrf", ".orf", ".rw2", ".raw", ".rwl", ".pef", ".srw", ".sr2", ".srf",
    ".arw", ".pcd", ".koa", ".iff", ".lbm", ".pict", ".pct", ".pic", ".sgi"};

}  // namespace

QString HDRMainWindow::RecoveryProjectPath() const { return m_sUserFolder + "Recover" + kProjectExtension; }

QString HDRMainWindow::DataFolderOf(const QString& projectPath)
{
    return SProjectPaths::FromProjectPath(projectPath).dataFolder;
}

bool HDRMainWindow::removeDir(const QString& folder) { return ProjectFolders::RemoveDir(folder); }

// ---- messages ------------------------------------------------------------------------------

void HDRMainWindow::InterpretReceivedMessage(QString message)
{
    QElapsedTimer timer;
    timer.start();
    if (m_pBatchWindow && m_pBatchWindow->isVisible()) {
        HDRMessageBox box(this, QMessageBox::Information, tr("Ladevorgang abgelehnt"),
                          tr("Der Ladevorgang konnte nicht während des Batch ausgeführt werden."), QString(),
                          tr("Ok"));
        box.setStyleSheet("QPushButton {min-width:60px; min-height: 25px}");
        box.setWindowFlags(box.windowFlags() | Qt::WindowStaysOnTopHint);
        box.exec();
        return;
    }
    if (HDRProgressThread::s_pInstance) {
        HDRMessageBox box(this, QMessageBox::Information, tr("Ladevorgang abgelehnt"),
                          tr("Während einer Berechnung können keine neue Bilddaten geladen werden."), QString(),
                          tr("Ok"));
        box.setStyleSheet("QPushButton {min-width:60px; min-height: 25px}");
        box.setWindowFlags(box.windowFlags() | Qt::WindowStaysOnTopHint);
        box.exec();
        return;
    }
    const int rawOnLoad = MP_UI_GetRawDevOnLoadMode();
    const int askForSave = MP_UI_GetAskForSaveProjectMode();
    MP_UI_SetAskForSaveProjectMode(0);
    if (!message.isEmpty()) {
        const int suppress = MP_UI_GetSuppressAutoSyntheticsMode();
        MP_UI_SetSuppressAutoSyntheticsMode(1);
        if (message.contains("-rawdevelopment ")) {
            MP_UI_SetRawDevOnLoadMode(1);
            message.remove("-rawdevelopment ");
        } else {
            MP_UI_SetRawDevOnLoadMode(0);
        }
        std::cout << message.toStdString() << std::endl;
        if (message.endsWith(kProjectExtension)) {
            MP_UI_SetAskForSaveProjectMode(1);
            message.replace("\\", "/");
            std::cout << "OpenProject: " << message.toStdString() << std::endl;
            pushToFront();
            m_iWelcomeShown = 1;
            openProject(message);
            message.clear();
        }
        std::cout << "Command Line Load:" << message.toStdString() << std::endl;
        QString lower = message.toLower();
        std::cout << "Command Line Lower:" << lower.toStdString() << std::endl;
        if (message.endsWith(".lif")) {
            // Import lists come with the host plug-ins, which are not part of
            // this installation.
            message.clear();
            lower.clear();
        }
        for (const char* ext : kImageExtensions) {
            const QString e = QString::fromLatin1(ext);
            if (lower.endsWith(e) && lower.count(e) == 1) {
                message.replace("\\", "/");
                pushToFront();
                m_iWelcomeShown = 1;
                loadImage(message, true);
                message.clear();
                if (e == ".ppm" || e == ".pfm") HandleStatisticValue("m_iImagesFromPlugin", 1);
            }
            if (lower.count(e) > 1) {
                message.replace("\\", "/");
                QStringList list;
                const int k = int(lower.count(e));
                for (int i = 0; i < k; ++i) {
                    const int p = int(lower.indexOf(e));
                    if (p < 0) break;
                    const int end = p + int(e.size());
                    list.append(message.left(end));
                    message.remove(0, end + 1);
                    lower.remove(0, end + 1);
                }
                pushToFront();
                m_iWelcomeShown = 1;
                loadExposureLatitude(list, true);
                message.clear();
                lower.clear();
            }
        }
        MP_UI_SetSuppressAutoSyntheticsMode(suppress);
    }
    MP_UI_SetAskForSaveProjectMode(askForSave);
    MP_UI_SetRawDevOnLoadMode(rawOnLoad);
    std::cout << "InterpretReceivedMessage: " << timer.elapsed() << " ms" << std::endl;
}

// ---- loading -------------------------------------------------------------------------------------

void HDRMainWindow::loadImage(QString path, bool)
{
    if (path.isEmpty()) {
        const QString start = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        path = QFileDialog::getOpenFileName(this, tr("Einzelbild laden"), start, m_sLoadFilter);
        if (path.isEmpty()) return;
    }
    HandleStatisticValue("m_iSingleImagesLoaded", 1);
    loadExposureLatitude(QStringList{path}, true);
}

void HDRMainWindow::loadExposureLatitude(QStringList files, bool)
{
    if (files.isEmpty()) {
        const QString start = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        files = QFileDialog::getOpenFileNames(this, tr("Belichtungsreihe laden"), start, m_sLoadFilter);
        if (files.isEmpty()) return;
    }
    if (files.size() > CExposureSeries::kMaxExposures) files = files.mid(0, CExposureSeries::kMaxExposures);
    // A cancelled question keeps the current work.
    if (!newProject()) return;

    QVector<SExposure> entries;
    for (const QString& f : files) entries.append(SExposure{f, nullptr, -1.0f});
    m_pExposureSeries = new CExposureSeries();
    m_pExposureSeries->AddSeries(entries);
    if (m_pExposureSeries->m_vExposures.isEmpty()) {
        // Nothing loadable: the loader has reported why.
        DeleteSeries();
        updateExposureDisplay(false, true, false);
        updateWindowTitle();
        return;
    }
    postLoad();
    ShowSeriesResult();
    HistoryCreateEntry(false);
}

void HDRMainWindow::postLoad(bool, bool, bool)
{
    for (QAction* a : {showInfoAct, saveProjectAsAct, frameColorAct, setUndoAct, timelineWindowAct})
        a->setEnabled(true);
    sequencePlayerAct->setEnabled(m_pExposureSeries && m_pExposureSeries->m_vExposures.size() > 1);
    toolBarImage->show();
    setupToolBar(true);
    m_pInfoDockWidgetStart->hide();
    m_pImagePreview->show();
    // The preview-mode toggle only where the preview buffers are smaller.
    m_pImagePreview->SetPreviewButtonVisible(MP_UI_GetPreviewScalingFactor() < 1.0f);
    updateExposureDisplay(false, true, false);
    updateWindowTitle();
}

void HDRMainWindow::updateExposureDisplay(bool, bool, bool)
{
    const bool loaded = m_pExposureSeries && !m_pExposureSeries->m_vExposures.isEmpty();
    for (QAction* a : {rawModuleAct, editExposureLatitudeAct, saveResultImageAct, sendResultImageToQuorbelAct,
                       printResultImageAct, sendResultImageToAct, exportExposureSeriesAct, editWeightMapsAct,
                       postProcessingAct, showExifAct, showHistogramAct, showHistogramMenuAct, showFullscreenAct})
        a->setEnabled(loaded);
    sequencePlayerAct->setEnabled(loaded && m_pExposureSeries->m_vExposures.size() > 1);
    if (!loaded) toolBarPaint->hide();
}

void HDRMainWindow::ShowSeriesResult()
{
    int w = 0;
    int h = 0;
    unsigned short* hdr = GetActualHDRBuffer(&w, &h);
    QPixmap pixmap;
    m_pPixmapService->CreatePixmap(pixmap, hdr, w, h);
    m_pImagePreview->SetPixmap(pixmap);
    if (m_bFitOnFirstCalculation) FitToScreenOnFirstCalculation();
    ShowResultInDocks();
}

unsigned short* HDRMainWindow::GetActualHDRBuffer(int* width, int* height)
{
    if (width) *width = 0;
    if (height) *height = 0;
    if (!m_pExposureSeries) return nullptr;
    const bool preview = COptions::getInstance()->m_bPreviewMode;
    unsigned short* buffer = preview ? m_pExposureSeries->m_pusBufferPrev : m_pExposureSeries->m_pusBuffer;
    if (!buffer) return nullptr;
    if (width) *width = int(preview ? m_pExposureSeries->m_uiWidthPrev : m_pExposureSeries->m_uiWidth);
    if (height) *height = int(preview ? m_pExposureSeries->m_uiHeightPrev : m_pExposureSeries->m_uiHeight);
    return buffer;
}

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
    if (MP_UI_GetAskForSaveProjectMode() && saveProjectAct->isEnabled() && askToSaveProject(true) == -1)
        return false;
    ResetProjectState();
    return true;
}

int HDRMainWindow::askToSaveProject(bool)
{
    if (m_bExampleProject) return 0;
    QMessageBox box;
    box.setIcon(QMessageBox::Question);
    box.setText(tr("Warnung"));
    box.setInformativeText(tr("Projekt nicht gespeichert. Speichern?"));
    QPushButton* yes = box.addButton(tr("Ja"), QMessageBox::ActionRole);
    box.addButton(tr("Nein"), QMessageBox::ActionRole);
    QPushButton* cancel = box.addButton(tr("Abbrechen"), QMessageBox::ActionRole);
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

void HDRMainWindow::openProject(QString path)
{
    if (m_pExposureSeries && !newProject()) return;
    if (path.isEmpty()) {
        path = GUI::GetOpenFileName(this, tr("Projekt laden"), m_sUserFolder, m_sProjectFilter);
        HandleStatisticValue("m_iProjectsLoaded", 1);
        if (path.isEmpty()) return;
    }
    m_sProjectPath = path;
    openProjectFile();
}

void HDRMainWindow::openProjectFile()
{
    const SProjectPaths paths = SProjectPaths::FromProjectPath(m_sProjectPath);
    ProjectFile::SOpenInfo info;
    const ProjectFile::EOpenCheck check = ProjectFile::CheckProject(m_sProjectPath, &info);
    auto refuse = [this](const QString& text, QMessageBox::Icon icon) {
        m_sProjectPath.clear();
        m_bExampleProject = false;
        QMessageBox box(icon, tr("Warnung"), text, QMessageBox::Cancel, this);
        runModal(&box);
        updateWindowTitle();
    };
    switch (check) {
    case ProjectFile::EOpenCheck::Incomplete:
        refuse(tr("Projektdateien unvollständig."), QMessageBox::Warning);
        return;
    case ProjectFile::EOpenCheck::Incompatible:
        refuse(tr("Projektdateien sind nicht kompatibel."), QMessageBox::Warning);
        return;
    case ProjectFile::EOpenCheck::Damaged:
        HDRProgressThread::AddMessage(10, tr("Das Projekt konnte nicht geladen werden."), 2);
        refuse(tr("Das Projekt konnte nicht geladen werden."), QMessageBox::Warning);
        return;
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
        if (!loaded) HDRProgressThread::AddMessage(10, tr("Das Projekt konnte nicht geladen werden."), 2);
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
        return;
    }
    {
        HDRProgressThread progress(1, 0u);
        m_pExposureSeries->HasStateChanged(true);
        m_pExposureSeries->HDR(false, true);
        progress.Quit();
    }
    postLoad(true, info.postProcessing);
    ShowSeriesResult();
    saveProjectAct->setEnabled(false);

    // The undo timeline, copied only now that the project loaded.
    RestoreTimelineCopy(paths.dataFolder);
    updateWindowTitle();
}

void HDRMainWindow::exampleProject()
{
    QString number = "1";
    if (sender() == exampleProject2Act) number = "2";
    if (sender() == exampleProject3Act) number = "3";
    if (m_pExposureSeries && !newProject()) return;
    m_bExampleProject = true;
    m_sProjectPath = InstallPaths::folder("examples") + "/" + "hdr/" + number + kProjectExtension;
    openProjectFile();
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
    HistoryCreateEntry(true);
}

void HDRMainWindow::saveProjectAs()
{
    if (!m_pExposureSeries) return;
    QString proposed = m_pExposureSeries->GetMergedFilename(100);
    if (proposed.isEmpty()) proposed = tr("MyProject");
    QString path = GUI::GetSaveFileName(this, tr("Projekt speichern"), m_sUserFolder + "/" + proposed, m_sProjectFilter);
    if (path.isEmpty()) return;
    m_sProjectPath = path;
    if (!m_sProjectPath.endsWith(kProjectExtension)) m_sProjectPath += kProjectExtension;
    HandleStatisticValue("m_iProjectsSaved", 1);
    saveProjectFile();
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
