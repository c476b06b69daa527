// The batch window's previews and its run: the preview requests, the start
// and its wait for scan and previews, the re-sort run, the process thread's
// start and end, cancelling, the output format list and the folder choosers.
#include "hdrbatchwindow.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "GUI_ComboBox.h"
#include "GUI_LineEdit.h"
#include "QZ_Global.h"
#include "batchnames.h"
#include "batchprogress.h"
#include "core/MP_settings.h"
#include "hdrbatchenvironment.h"
#include "hdrbatchexposurewidget.h"
#include "hdrbatchthreads.h"
#include "threadsync.h"
#include "hdroperatordockstate.h"
#include "hdrpresetsdockstate.h"
#include "hdrprogress.h"
#include "options.h"
#include "postprocessing.h"
#include "rawsettings.h"
#include "resortmove.h"
#include "resultimagewriter.h"

namespace {

constexpr unsigned kBatchCategory = 11;

// QDir takes an empty name as the working directory and resolves a relative one against it. Both
// are refused, although dir.exists() could be true for them, so a run never puts files in a folder
// nobody chose.
bool IsUsableFolder(const QString& text)
{
    const QDir dir(text);
    return !text.isEmpty() && !QDir::isRelativePath(text) && dir.exists();
}

}  // namespace

// ---- previews ----------------------------------------------------------------------------------------------

void HDRBatchWindow::startPreviewCalculation(int first, int second, bool calcHDR)
{
    if (m_bLoading) return;
    m_bPreviewCalcHDR = calcHDR;
    const int n = int(m_arrSeriesWidgets.size());
    // Without series no preview thread is started and none would report back, so the previews are
    // marked as done here.
    if (n == 0) {
        m_pStatusLabel->setText(NoImagesText());
        ShowUnreadFiles(m_listUnreadFiles, QString());
        m_pProgressBar->setValue(0);
        m_bPreviewsDone = true;
        m_pStartButton->setText(tr("Starten"));
        m_pStartButton->setEnabled(true);
        return;
    }
    for (QPushButton* b : {m_pAllActiveButton, m_pAllInactiveButton, m_pRemoveSingleSeriesButton, m_pLoadSelectedButton})
        b->setEnabled(true);
    stopPreviewCalculation();
    m_iPreviewFirst = first;
    m_iPreviewLast = second;
    m_pStatusLabel->setText(tr("Previews der gefundenen Belichtungsreihen werden erzeugt..."));
    // stopPreviewCalculation has already raised the generation, and it is raised once more here.
    // With generation 4 running, the stop makes it 5 and the new thread carries 6, so a queued
    // request still marked 4 no longer matches in calculatePreview.
    m_pPreviewsThread = new HDRBatchPreviewsThread(quint32(n), ++m_uiPreviewGeneration);
    connect(m_pPreviewsThread, &HDRBatchPreviewsThread::calculatePreview, this, &HDRBatchWindow::calculatePreview);
    connect(m_pPreviewsThread, &QThread::finished, this, &HDRBatchWindow::previewsThreadFinished);
    m_pPreviewsThread->start(QThread::IdlePriority);
}

void HDRBatchWindow::calculatePreview(quint32 i, quint32 generation)
{
    // A request of a stopped calculation is dropped.
    if (!m_pPreviewsThread || generation != m_uiPreviewGeneration || m_pProcessThread) return;
    const int n = int(m_arrSeriesWidgets.size());
    // The stored pair names two single slots, not a range: 2 and 5 compute slots 2 and 5 and leave
    // 3 and 4 alone, while -1 and -1 mean every slot. The progress moves on for skipped slots too.
    if ((m_iPreviewFirst == -1 && m_iPreviewLast == -1) || int(i) == m_iPreviewFirst || int(i) == m_iPreviewLast)
        if (HDRBatchExposureWidget* w = m_arrSeriesWidgets.value(int(i))) w->CalculatePreview(m_bPreviewCalcHDR);
    m_pProgressBar->setValue(BatchProgress::PreviewProgressValue(m_pProgressBar->maximum(), int(i), n));
}

// Marks the previews as not done and makes queued requests stale by raising the generation. A
// caller that goes on without new previews has to set m_bPreviewsDone again, as startBatchProcess
// does.
void HDRBatchWindow::stopPreviewCalculation()
{
    m_bPreviewsDone = false;
    StopOwnedThread(m_pPreviewsThread, this);
    ++m_uiPreviewGeneration;
    m_iPreviewFirst = m_iPreviewLast = -1;
}

void HDRBatchWindow::previewsThreadFinished()
{
    // A finish signal still queued when its thread was replaced would otherwise mark the new
    // calculation as done and could start the run too early.
    if (sender() != m_pPreviewsThread) return;
    m_pProgressBar->setValue(m_pProgressBar->maximum());
    m_iPreviewFirst = m_iPreviewLast = -1;
    if (m_iWindowMode == 0) m_pStatusLabel->setText(tr("Belichtungsreihen anpassen oder Berechnung starten"));
    else if (m_iWindowMode == 1) m_pStatusLabel->setText(tr("Bildersuche abgeschlossen"));
    ShowUnreadFiles(m_listUnreadFiles, QString());
    QMutexLocker lock(&m_mutex);
    m_bPreviewsDone = true;
    // Second half of a delayed start: startClicked only set m_bProcessing while the scan or the
    // previews were busy, and the run begins here. The two pointers keep an existing run from
    // being started twice.
    if (m_bProcessing && !m_pProcessThread && !m_pProgressThread) startBatchProcess();
}

// Call it after the status text is set, since it appends to the present line: three unread files
// add " - Nicht gelesen: 3". Without unread files just the tooltip is replaced, so an empty tip
// removes an old one.
void HDRBatchWindow::ShowUnreadFiles(const QStringList& unread, const QString& tip)
{
    // The count joins the status line; the tooltip names the files.
    if (unread.isEmpty()) {
        m_pStatusLabel->setToolTip(tip);
        return;
    }
    m_pStatusLabel->setText(m_pStatusLabel->text() + " - " + tr("Nicht gelesen: %1").arg(unread.size()));
    QStringList names;
    for (const QString& path : unread) names << QDir::toNativeSeparators(path).toHtmlEscaped();
    m_pStatusLabel->setToolTip(tip + "<p>" + tr("Nicht gelesen:").toHtmlEscaped() + "<br/>" + names.join("<br/>") +
                               "</p>");
}

void HDRBatchWindow::clearPreviewLabel()
{
    if (s_pPreviewLabel) s_pPreviewLabel->setFixedSize(1, 1);
    s_pCurrentExposureLabel = nullptr;
}

// ---- start ---------------------------------------------------------------------------------------------------

void HDRBatchWindow::startClicked()
{
    if (m_pProcessThread || m_pProgressThread) return;
    if (m_strSourcePath.isEmpty() || getNumVisibleBatchExposures() == 0) {
        selectSource();
        if (m_strSourcePath.isEmpty()) return;
    }
    if (!IsUsableFolder(m_pTargetPathLineEdit->text())) {
        selectTarget();
        if (!IsUsableFolder(m_pTargetPathLineEdit->text())) return;
    }
    // Without a preset the normal mode has nothing to tone-map with.
    if (m_iHDRMode == 0 && !m_pResortCheckBox->isChecked() && !CurrentPreset()) {
        m_pStatusLabel->setText(tr("Keine Voreinstellung für die Nachbearbeitung vorhanden."));
        return;
    }
    QMutexLocker lock(&m_mutex);
    m_bProcessing = true;
    // In this case nothing runs yet. m_bProcessing stays set, and the end of the previews, which
    // follow a completed scan, starts the run.
    if (m_bLoading || !m_bPreviewsDone) {
        m_pStartButton->setEnabled(false);
        m_pStartButton->setText(tr("starte..."));
    } else {
        startBatchProcess();
    }
}

// Reached from startClicked directly or from previewsThreadFinished after a wait, both times with
// m_mutex held. The re-sort run is over when this returns; the normal run goes on in the process
// thread and ends in batchProcessFinished.
void HDRBatchWindow::startBatchProcess()
{
    stopPreviewCalculation();
    // stopPreviewCalculation has just cleared the flag. Left false, the next click on start would
    // wait for previews that nobody calculates.
    m_bPreviewsDone = true;
    m_pProgressThread = new HDRProgressThread(1, 0);
    // The window's status line lists what failed, so the end of a run never
    // waits for someone to press continue.
    m_pProgressThread->SetWaitAfterError(false);
    m_bCancelProcess = false;
    HDRProgressThread::OpenCategory(kBatchCategory, true);
    HDRProgressThread::AddMessage(kBatchCategory, tr("Progress Stapelverarbeitung starten"), 1);
    HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Stapelverarbeitung"));

    // The snapshot of the run: nothing of the window is read once it runs.
    SBatchRun run;
    const int n = int(m_arrSeriesWidgets.size());
    for (int i = 0; i < n; ++i) {
        SBatchJob job;
        // The job list keeps the indexes of the widget list, empty slots included: with the
        // widgets A, null, C the jobs have the slots 0, 1, 2, so a slot reported back by the run
        // finds its widget.
        job.slot = quint32(i);
        if (HDRBatchExposureWidget* w = m_arrSeriesWidgets[i]) {
            // The paths have to be remembered before the series is deleted, as the job takes its
            // files from m_vecFilePaths afterwards.
            w->RememberFilePaths();
            w->DeleteExposureSeries();
            job.active = IsSeriesShown(w) && w->isChecked() && !w->m_vecFilePaths.isEmpty();
            job.title = BatchNames::SafeTitle(w->title());
            job.files = w->m_vecFilePaths;
        }
        run.jobs.append(job);
    }
    run.targetFolder = m_pTargetPathLineEdit->text();
    run.unreadFiles = m_listUnreadFiles;
    // Saves of an earlier run killed midway left their temporaries in the
    // target folder; only the writer's own, written before this run, go.
    ResultWriter::RemoveStaleTemporaries(run.targetFolder, QDateTime::currentDateTime());
    if (m_pResortCheckBox->isChecked() && m_iHDRMode == 0) {
        // RunResort ends the run itself through batchProcessFinished. m_pProgressThread is already
        // deleted and null when it returns, so nothing below may follow.
        RunResort(run.jobs, run.targetFolder);
        return;
    }
    run.extension = m_pTargetFormatComboBox->currentData().toString();
    run.hdrMode = m_iHDRMode;
    if (m_iHDRMode == 0) {
        if (CPostProcessing* tilePreset = CurrentPreset()) {
            // The run's own copy of the preset, read from the tile's file, so
            // the gallery keeps its own.
            auto preset = std::make_shared<CPostProcessing>();
            preset->SetSettingsPath(tilePreset->m_sSettingsPath);
            preset->FromSettings();
            run.preset = preset;
        }
    }
    OperatorDockState::CurrentSnapshot().CopyTo(run.kernelName, &run.params[0][0]);
    // The run holds a pointer into this window, so the window has to outlive the process thread;
    // EndRun waits for that thread.
    run.cancel = &m_bCancelProcess;

    if (IHDRProgressWindow* window = m_pProgressThread->Window())
        if (QObject* cancel = window->EnableCancelButton(true))
            connect(cancel, SIGNAL(clicked()), this, SLOT(progressCancelRequested()));

    // The run reads the options and the windows' settings as they are now;
    // no computation runs on this thread until it ends.
    m_pRawRun = std::make_unique<CRawDevelopmentRun>();
    m_pRunServices = std::make_unique<CBatchRunServices>();
    m_pPresetTimerStop = std::make_unique<HDRPresetTimerStopHelper>();
    COptions::getInstance()->m_bPreviewMode = false;

    m_pProcessThread = new HDRBatchProcessThread(std::move(run));
    connect(m_pProcessThread, &HDRBatchProcessThread::removeBatchExposure, this, &HDRBatchWindow::disableBatchExposure);
    connect(m_pProcessThread, &QThread::finished, this, &HDRBatchWindow::batchProcessFinished);
    if (m_ProcessThreadHook) m_ProcessThreadHook(m_pProcessThread);
    m_pProcessThread->start(QThread::InheritPriority);
}

// Moves the files in the calling thread, so the window handles no events from here until the last
// one is done. The lists are emptied first because batchProcessFinished, finding no process
// thread, reports m_listRunOutput as it stands.
void HDRBatchWindow::RunResort(const QVector<SBatchJob>& jobs, const QString& target)
{
    m_listRunOutput.clear();
    m_listRunFailures.clear();
    const int n = int(jobs.size());
    for (int i = n - 1; i >= 0; --i) {
        const SBatchJob& job = jobs[i];
        if (job.active) {
            const QString folder = BatchNames::ResortFolderPath(target, job.title);
            // mkdir creates a single level, so the target itself has to exist, which startClicked
            // checks. Its result says little, being false also for a folder that is already there;
            // the check below decides.
            QDir().mkdir(folder);
            if (!BatchNames::IsResortFolderInsideTarget(target, folder)) {
                HDRProgressThread::AddMessage(kBatchCategory,
                                              tr("Der Ordner der Belichtungsreihe liegt nicht im Zielordner:") + " " +
                                                  job.title,
                                              1);
            } else {
                for (const SExposure& e : job.files) {
                    const QString destination = folder + QFileInfo(e.path).fileName();
                    if (ResortMove::MoveFile(e.path, destination) != ResortMove::EResult::Kept)
                        m_listRunOutput << destination;
                }
            }
        }
        removeBatchExposure(quint32(i));
        HDRProgressThread::AddMessage(kBatchCategory, BatchProgress::ProcessProgress(i, n));
    }
    HDRProgressThread::AddMessage(kBatchCategory, 1.0f);
    batchProcessFinished();
}

// ---- cancel and end -------------------------------------------------------------------------------------------

void HDRBatchWindow::progressCancelRequested()
{
    // exchange returns the old value, so a second click on cancel adds no second message. The run
    // sees the flag through run.cancel.
    if (!m_bCancelProcess.exchange(true)) HDRProgressThread::AddMessage(kBatchCategory, tr("Wird abgebrochen"), 1);
}

void HDRBatchWindow::EndRun()
{
    if (m_pProcessThread) {
        // The finished signal can arrive shortly before the thread has fully ended, and a QThread
        // must not be deleted while it runs. The services below are released only after the wait,
        // because they were set up for the run.
        ThreadSync::Wait(m_pProcessThread);
        delete m_pProcessThread;
        m_pProcessThread = nullptr;
    }
    // The re-sort run creates neither object and leaves the preview mode as it was, so the mode is
    // set back only after a run that switched it off.
    if (m_pRunServices || m_pRawRun) COptions::getInstance()->m_bPreviewMode = true;
    m_pRunServices.reset();
    m_pRawRun.reset();
    m_pPresetTimerStop.reset();
    delete m_pProgressThread;
    m_pProgressThread = nullptr;
}

void HDRBatchWindow::batchProcessFinished()
{
    // The re-sort run has no thread; it listed what it moved itself.
    const bool resort = !m_pProcessThread;
    if (m_pProcessThread) {
        // Taken over before EndRun, which deletes the thread that holds these lists.
        m_listRunOutput = m_pProcessThread->WrittenFiles();
        m_listRunFailures = m_pProcessThread->FailedSeries();
        m_listRunUnread = m_pProcessThread->UnreadFiles();
    } else {
        m_listRunUnread.clear();
    }
    // Read now, because clearBatchExposures below resets the flag and the status text still
    // depends on it.
    const bool cancelled = m_bCancelProcess;
    EndRun();
    // The folders, the format and the presets stay for the next run; the
    // list keeps only the series the run did not process.
    if (getNumVisibleBatchExposures() == 0) clearBatchExposures();
    clearPreviewLabel();
    m_pStartButton->setText(tr("Starten"));
    m_pStartButton->setEnabled(true);
    m_bProcessing = false;
    // A long folder is cut in its middle, so the line never widens the window;
    // the tooltip lists the files with their whole paths.
    const QString folder = m_pStatusLabel->fontMetrics().elidedText(
        QDir::toNativeSeparators(m_pTargetPathLineEdit->text()), Qt::ElideMiddle, 360);
    // As a string the number can go into one arg call together with the folder. That call fills
    // both markers in a single pass and does not look for markers inside the inserted text.
    const QString count = QString::number(m_listRunOutput.size());
    if (resort)
        m_pStatusLabel->setText(tr("Einsortieren beendet. Verschobene Dateien: %1 in %2").arg(count, folder));
    else if (cancelled)
        m_pStatusLabel->setText(tr("Stapelverarbeitung abgebrochen. Gespeicherte Dateien: %1 in %2").arg(count, folder));
    else
        m_pStatusLabel->setText(tr("Stapelverarbeitung beendet. Gespeicherte Dateien: %1 in %2").arg(count, folder));
    if (!resort && !m_listRunFailures.isEmpty())
        m_pStatusLabel->setText(m_pStatusLabel->text() + " - " +
                                tr("Nicht gespeichert: %1").arg(m_listRunFailures.size()));
    QStringList names;
    for (const QString& path : m_listRunOutput) names << QDir::toNativeSeparators(path).toHtmlEscaped();
    QString tip = names.isEmpty() ? QString() : "<p>" + names.join("<br/>") + "</p>";
    if (!resort && !m_listRunFailures.isEmpty()) {
        QStringList failed;
        for (const QString& title : m_listRunFailures) failed << title.toHtmlEscaped();
        tip += "<p>" + tr("Nicht gespeichert:").toHtmlEscaped() + "<br/>" + failed.join("<br/>") + "</p>";
    }
    ShowUnreadFiles(m_listRunUnread, tip);
    if (m_bCloseAfterRun) {
        m_bCloseAfterRun = false;
        QTimer::singleShot(0, this, &HDRBatchWindow::close);
    }
}

// ---- formats, folders, stop -----------------------------------------------------------------------------------

void HDRBatchWindow::FillFormatComboBox()
{
    // The writer's formats under their own ending; HDR mode offers the float ones.
    m_pTargetFormatComboBox->clear();
    // The data of each item is the bare ending, which startBatchProcess reads as run.extension, so
    // translating the visible text does not affect the run.
    for (const ResultWriter::SFormatRow& f : ResultWriter::FormatRows())
        if (f.filter && (m_iHDRMode == 0 || ResultWriter::IsFloatFormat(f)))
            m_pTargetFormatComboBox->addItem(
                QIcon(), QCoreApplication::translate("HDRBatchWindow", ResultWriter::OwnEndingEntry(f).toUtf8().constData()),
                QString(f.ending));
    m_pTargetFormatComboBox->setCurrentIndex(0);
}

// The dialog opens at the entered folder, else at the configured one, else at the last one used.
// The choice is remembered only while no folder is configured, and a cancelled dialog changes
// nothing.
void HDRBatchWindow::selectSource()
{
    QString start = m_pSourcePathLineEdit->text();
    const QString configured = Env().DefaultFolder(1);
    if (start.isEmpty()) start = configured.isEmpty() ? Env().LastDialogFolder() : configured;
    const QString folder = GUI::GetExistingDirectory(this, tr("Quellpfad auswählen"), start);
    if (folder.isEmpty()) return;
    if (configured.isEmpty()) Env().SetLastDialogFolder(folder);
    // A line edit reports a change only when its text differs. Emptying it first makes choosing
    // the folder already entered count as a change too.
    m_pSourcePathLineEdit->setText(QString());
    m_pSourcePathLineEdit->setText(folder);
}

void HDRBatchWindow::selectTarget()
{
    QString start = m_pTargetPathLineEdit->text();
    const QString configured = Env().DefaultFolder(3);
    if (start.isEmpty()) start = configured.isEmpty() ? Env().LastDialogFolder() : configured;
    const QString folder = GUI::GetExistingDirectory(this, tr("Zielpfad auswählen"), start);
    if (folder.isEmpty()) return;
    if (configured.isEmpty()) Env().SetLastDialogFolder(folder);
    m_pTargetPathLineEdit->setText(QString());
    m_pTargetPathLineEdit->setText(folder);
}

// Ends the scan early but keeps the series formed so far, then goes on as a completed scan does.
// stopImageLoading has to come first: it clears m_bLoading, and while that is set
// startPreviewCalculation returns at once.
void HDRBatchWindow::stopClicked()
{
    stopImageLoading();
    for (HDRBatchExposureWidget* w : m_arrSeriesWidgets)
        if (w) w->m_bLoadingFinished = true;
    startPreviewCalculation(-1, -1, true);
}
