// Loading images as the current series: the open dialogs with their start
// folders, the readability check, the cut to 33 files, the RAW development
// question, the series browser and batch commands, and the hand-over to the
// workflow steps.
#include "hdrmainwindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>
#include <iostream>

#include "QZ_Global.h"
#include "core/MP_calc.h"
#include "core/MP_settings.h"
#include "exposureseries.h"
#include "hdrdialogs.h"
#include "hdroptionswindow.h"
#include "hdrprogress.h"
#include "imageloader.h"
#include "rawsettings.h"
#include "savedialog.h"

namespace {

int RunModalDialog(QDialog* dialog) { return GUI::HasModalAnswer() ? GUI::AnswerModal(dialog) : dialog->exec(); }

}  // namespace

namespace {

// The start folder of an open dialog: the remembered folder, replaced by the
// settings store's folder for the kind when set, else the pictures folder (or
// the home folder where there is none), as for the save dialogs.
QString StartFolder(const QString& remembered, const QString& configured)
{
    return SaveDialog::StartFolder(remembered, configured);
}

QString ConfiguredPath(HDROptionsWindow::EPaths which)
{
    return g_pOptionsWindow ? g_pOptionsWindow->GetPath(which) : QString();
}

}  // namespace

void HDRMainWindow::loadExposureLatitude(QStringList files, bool forceNewProject)
{
    // The files are chosen first: the question about the current project
    // comes only when there is something to load instead of it, and a
    // cancelled dialog leaves the series as it is.
    if (files.isEmpty()) {
        const QString series = ConfiguredPath(HDROptionsWindow::ePathSeries);
        files = GUI::GetOpenFileNames(this, tr("Belichtungsreihe laden"),
                                      StartFolder(pathfromFolderSettings("lastDialogPath"), series), m_sLoadFilter);
        if (!files.isEmpty() && series.isEmpty()) pathToFolderSettings(files.first(), "lastDialogPath", true);
    }
    // Every series loaded counts, whichever way its files came (the dialog, a
    // drop, the command line, the history, the series browser), with the
    // number of pictures it took.
    if (!LoadFilesAsSeries(files, forceNewProject)) return;
    int pictures = 0;
    for (const CExposure* e : m_pExposureSeries->m_vExposures) pictures += e->m_bSynthetic ? 0 : 1;
    HandleStatisticValue("m_iExposureSeriesLoaded", 1);
    HandleStatisticValue("m_iExposureSeriesImagesLoaded", pictures);
    HandleStatisticValue("m_iSeriesHighestImageAmount", pictures);
}

bool HDRMainWindow::LoadFilesAsSeries(QStringList files, bool forceNewProject)
{
    if (files.isEmpty()) return false;
    if (forceNewProject && m_pExposureSeries && !newProject()) return false;
    if (files.size() > kMaxFilesPerLoad) {
        HDRMessageBox box(this, QMessageBox::Warning, tr("Hinweis"),
                          tr("Es können maximal %1 Bilder geladen werden.").arg(kMaxFilesPerLoad), QString(),
                          tr("Ok"));
        box.setStyleSheet("QPushButton{min-width:50px; min-height: 20px}");
        RunModalDialog(&box);
        files = files.mid(0, kMaxFilesPerLoad);
    }

    // Only readable images go on; the loader names the others in the
    // progress window.
    QVector<SExposure> readable;
    {
        const CRawDevelopmentRun run;
        HDRProgressThread progress(1, 1000);
        HDRProgressThread::OpenCategory(1, false);
        // A file that cannot be opened (missing, moved, a folder, a name that
        // is no valid UTF-8) is named like a damaged one; the loader's check
        // knows only the file type.
        QStringList present;
        for (const QString& f : files) {
            const QFileInfo info(f);
            if (info.isFile() && info.isReadable())
                present << f;
            else
                HDRProgressThread::AddMessage(
                    1, info.fileName() + ": " + QCoreApplication::translate("IExposure", "Datei konnte nicht geladen werden."),
                    2);
        }
        CImageLoader loader;
        for (const QString& f : present) loader.Enqueue(f, false);
        loader.Load();
        for (int i = 0; i < present.size() && i < loader.m_ResultBitmaps.size(); ++i)
            if (loader.m_ResultBitmaps[i]) readable.append(SExposure{present[i], nullptr, -1.0f});
        progress.Quit();
    }
    return !readable.isEmpty() && loadExposureLatitudeVecSExp(readable, forceNewProject);
}

bool HDRMainWindow::loadExposureLatitudeVecSExp(QVector<SExposure> exposures, bool forceNewProject)
{
    if (!prepareExposureSeries()) {
        newProject();
        return false;
    }
    // The load reads the options as they are now, whatever the window does
    // meanwhile.
    const CRawDevelopmentRun run;
    const SRawDevelopmentSettings& raw = run.Options();
    const bool alignment = raw.m_bAlignmentGroup &&
                           (raw.m_bAlignmentDisplacement || raw.m_bAlignmentDetail || raw.m_bAlignmentMicroDetails);
    const unsigned categories = (alignment ? 4u : 3u) + (raw.m_bOptimizeGroup ? 1u : 0u) + (raw.m_bDeGhostGroup ? 1u : 0u);
    {
        HDRProgressThread progress(categories, 0);
        m_pExposureSeries->RememberState();
        TakeOperatorSettings();
        m_pExposureSeries->AddSeries(exposures);
        progress.Quit();
    }
    if (m_pExposureSeries->m_vExposures.isEmpty()) {
        // Nothing loadable: the series has reported why.
        DeleteSeries();
        updateExposureDisplay(false, true, false);
        updateWindowTitle();
        return false;
    }
    HandleStatisticValue(QString("m_iRawDevMotiv%1").arg(raw.getImageTypeIndex()), 1);
    postLoad(false, false, forceNewProject);
    HistoryCreateEntry(false);
    return m_pExposureSeries != nullptr;
}

bool HDRMainWindow::prepareExposureSeries()
{
    bool confirmed = true;
    if (!m_pExposureSeries) {
        if (MP_UI_GetRawDevOnLoadMode() == 1 && m_pRAWDevelopmentWindow &&
            m_pRAWDevelopmentWindow->m_pShowAgainCheckBox->isChecked())
            confirmed = rawDevelopment();
        if (!confirmed) return false;
        m_pExposureSeries = new CExposureSeries();
    }
    // The HDR operator stays the series' own until the operator dock exists.
    return confirmed;
}

void HDRMainWindow::loadImage(QString path, bool forceNewProject)
{
    std::cout << "loadImage: " << (forceNewProject ? 1 : 0) << std::endl;
    if (forceNewProject && m_pExposureSeries && !newProject()) return;
    if (path.isEmpty()) {
        const QString single = ConfiguredPath(HDROptionsWindow::ePathSingle);
        path = GUI::GetOpenFileName(this, tr("Einzelbild laden"),
                                    StartFolder(pathfromFolderSettings("lastDialogPath"), single), m_sLoadFilter);
        if (path.isEmpty()) return;
        if (single.isEmpty()) pathToFolderSettings(path, "lastDialogPath", true);
    }
    HandleStatisticValue("m_iSingleImagesLoaded", 1);
    LoadFilesAsSeries(QStringList{path}, forceNewProject);
}

QString HDRMainWindow::ImageFileDialog()
{
    const QString single = ConfiguredPath(HDROptionsWindow::ePathSingle);
    const QString path = GUI::GetOpenFileName(this, tr("Bild einladen"),
                                              StartFolder(pathfromFolderSettings("lastDialogPath"), single),
                                              m_sLoadFilter);
    if (!path.isEmpty() && single.isEmpty()) pathToFolderSettings(path, "lastDialogPath", true);
    return path;
}

namespace {

// The three commands that open the batch window differ in its modes, the
// RAW development dialog first and the counter.
struct SBatchCommand {
    int windowMode;
    int hdrMode;
    bool rawDevelopmentFirst;
    const char* counter;
};

}  // namespace

static void RunBatchCommand(HDRMainWindow* w, const SBatchCommand& command, HDRBatchWindow* batchWindow)
{
    if (w->Series() && !w->newProject()) return;
    if (command.rawDevelopmentFirst) w->rawDevelopment();
    w->HandleStatisticValue(command.counter, 1);
    batchWindow->setWindowMode(command.windowMode);
    batchWindow->setHDRMode(command.hdrMode);
    const QString dropped = w->TakeDragDropFolder();
    if (!dropped.isEmpty()) batchWindow->setDragDropFolder(dropped);
    RunModalDialog(batchWindow);
    MP_ClearBuffer();
    // What the window holds after it closes: a series opened as a project, or
    // the files checked in the browser.
    if (!batchWindow->m_vecOpenExposures.isEmpty()) {
        QVector<SExposure> series = batchWindow->m_vecOpenExposures;
        w->loadExposureLatitudeVecSExp(series, true);
    } else if (!batchWindow->m_listSelectedFiles.isEmpty()) {
        w->loadExposureLatitude(QStringList(batchWindow->m_listSelectedFiles), true);
    } else {
        w->saveProjectAct->setEnabled(false);
        w->newProject();
    }
}

void HDRMainWindow::exposureSeriesBrowse()
{
    RunBatchCommand(this, {1, 0, false, "m_iImageBrowserOpened"}, m_pBatchWindow);
}

void HDRMainWindow::batchProcessing()
{
    RunBatchCommand(this, {0, 0, true, "m_iBatchProcessingOpened"}, m_pBatchWindow);
}

void HDRMainWindow::batchProcessingHDR32()
{
    RunBatchCommand(this, {0, 1, true, "m_iBatchProcessingOpened"}, m_pBatchWindow);
}
