// The batch window's folder scan: listing and filtering, the load threads in
// waves, taking each decoded picture into a series (fixed count or automatic
// by brightness and congruence), and the operations on the series list.
#include "hdrbatchwindow.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <FreeImage.h>

#include <cmath>
#include <iostream>

#include "GUI_ComboBox.h"
#include "GUI_LineEdit.h"
#include "QZ_Global.h"
#include "batchgrouping.h"
#include "batchscan.h"
#include "blocks/MP_calc_stats.h"
#include "exposurebatch.h"
#include "hdrbatchexposurewidget.h"
#include "hdrbatchthreads.h"
#include "threadsync.h"
#include "rawsettings.h"

namespace {

// A box without a current item gives 0. For the match mode 0 stands for automatic grouping, and a
// number above 0 is the fixed count of exposures per series.
int ItemNumber(const QComboBox* box) { return box->currentData().toInt(); }

}  // namespace

// ---- restarting ------------------------------------------------------------------------------------------

void HDRBatchWindow::sourceTextChanged(const QString& text)
{
    // Typed text marks the field modified; a text the program sets does not.
    if (m_pSourcePathLineEdit->isModified()) {
        // Each further key press starts the pause anew, so a half-typed path is not scanned at
        // every letter. sourceEditingFinished cuts the pause short.
        m_pSourcePauseTimer->start();
        return;
    }
    m_pSourcePauseTimer->stop();
    pathChanged(text);
}

void HDRBatchWindow::sourceEditingFinished()
{
    m_pSourcePauseTimer->stop();
    pathChanged(m_pSourcePathLineEdit->text());
}

// The folder in force is m_strSourcePath, not the text of the field. A rejected text empties both
// it and the series list; a new folder is stored before reloadClicked, because startImageLoading
// reads it from there.
void HDRBatchWindow::pathChanged(const QString&)
{
    const QString text = m_pSourcePathLineEdit->text();
    switch (BatchScan::ClassifySourceFolder(text, m_strSourcePath)) {
    case BatchScan::ESourceChange::Invalid:
        stopImageLoading();
        stopPreviewCalculation();
        m_strSourcePath = QString();
        clearBatchExposures();
        m_pStatusLabel->setText(tr("Bitte gültigen Quell & Zielordner wählen..."));
        break;
    case BatchScan::ESourceChange::Unchanged:
        // The same folder again after a run took its series: list it anew.
        if (SeriesSlotCount() == 0 && !IsLoading())
            reloadClicked();
        break;
    case BatchScan::ESourceChange::Rescan:
        m_strSourcePath = text;
        reloadClicked();
        break;
    }
}

// Both kinds of threads are stopped before the widgets are deleted, so that no picture or preview
// of the old scan reaches the new list. The stop inside startImageLoading then finds nothing left
// to do.
void HDRBatchWindow::reloadClicked()
{
    stopImageLoading();
    stopPreviewCalculation();
    clearBatchExposures();
    startImageLoading();
}

void HDRBatchWindow::matchModeSelected(int)
{
    s_uiNumExposuresPerSeries = unsigned(ItemNumber(m_pMatchModeComboBox));
    reloadClicked();
}

void HDRBatchWindow::extensionSelected(int) { reloadClicked(); }
void HDRBatchWindow::filterTextChanged() { reloadClicked(); }
void HDRBatchWindow::recursiveClicked() { reloadClicked(); }

void HDRBatchWindow::resetFilterClicked()
{
    m_pTextFilterLineEdit->setText(QString());
    filterTextChanged();
}

void HDRBatchWindow::resortOnlyClicked()
{
    if (!m_pResortCheckBox->isChecked()) return;
    HDRMessageBox box(this, QMessageBox::Warning, tr("Warnung"), tr("Batch Dateisortierung wurde aktiviert."),
                      QString(), tr("Ok"));
    box.exec();
}

// ---- scan ----------------------------------------------------------------------------------------------------

void HDRBatchWindow::startImageLoading()
{
    stopImageLoading();
    m_pStatusLabel->setText(tr("Der Quellordner wird nach Dateien durchsucht."));
    std::cout << "LoadPath: " << m_strSourcePath.toStdString() << std::endl;
    // The listing runs on its own thread: a folder of thousands of files, or
    // one on a slow disk, never holds up typing. The scan counts as running
    // from here, so previews and a start wait for it.
    auto* list = new HDRBatchListThread;
    // The thread gets copies of the window's settings before it starts, so it does not have to
    // read widgets from outside the GUI thread.
    list->m_strFolder = m_strSourcePath;
    list->m_bRecursive = m_pRecursiveCheckBox->isChecked();
    list->m_uiMask = unsigned(ItemNumber(m_pExtensionComboBox));
    list->m_strFilterText = m_pTextFilterLineEdit->text();
    connect(list, &QThread::finished, this, &HDRBatchWindow::listThreadFinished);
    m_pListThread = list;
    m_bLoading = true;
    list->start();
}

void HDRBatchWindow::listThreadFinished()
{
    auto* list = static_cast<HDRBatchListThread*>(sender());
    if (!list || list != m_pListThread) return;
    ThreadSync::Wait(list);
    m_pListThread = nullptr;
    const QStringList files = list->m_Files;
    std::cout << "Batchfiles before Extension Filter: " << list->m_iListed << std::endl;
    std::cout << "Batchfiles after Extension Filter: " << files.size() << std::endl;
    // files is a copy of its own and outlives the thread object. From here on the load threads
    // alone stand for the scan.
    delete list;
    if (files.isEmpty()) {
        m_bLoading = false;
        m_pStatusLabel->setText(NoImagesText());
        return;
    }
    // Read once for the whole scan, so that an option changed meanwhile cannot turn some pictures
    // of a folder and not others.
    const bool rotate = RawDevelopmentOptions().m_bAutoRotate;
    for (const QString& path : files) {
        // All threads are created now, but none is started yet. Their order in the list is the
        // order in which the pictures are taken in later.
        auto* thread = new HDRBatchLoadThread;
        thread->m_strFilePath = path;
        thread->m_bAutoRotate = rotate;
        connect(thread, &QThread::finished, this, &HDRBatchWindow::loadThreadFinished);
        m_vecLoadThreads.append(thread);
    }
    m_pStatusLabel->setText(tr("Order wird nach Belichtungsreihen durchsucht..."));
    m_bLoading = startLoadThreads();
    if (m_bLoading) {
        m_pProgressBar->setValue(0);
        m_pProgressBar->setEnabled(true);
    }
}

QString HDRBatchWindow::NoImagesText() const
{
    // Names the folder that was scanned, so a scan of another folder than the
    // one meant is seen as such, and tells files that were found but could
    // not be used from a folder without any.
    const QString folder = QDir::toNativeSeparators(m_strSourcePath);
    // The load threads stay in the list after a completed scan until the next stopImageLoading, so
    // their number still tells how many files were found.
    if (m_vecLoadThreads.isEmpty())
        return tr("Der Quellordner \"%1\" enthält keine Bilddateien.").arg(folder);
    return tr("Keine der %1 Bilddateien in \"%2\" ist als Belichtung verwendbar (kleiner als 500 Pixel, zu dunkel, "
              "zu hell oder nicht lesbar).")
        .arg(m_vecLoadThreads.size())
        .arg(folder);
}

// Starts the next wave and returns false when there was nothing left to start, which
// loadThreadFinished takes as the end of the scan. m_iLoadThreadsRunning is counted down as
// pictures are taken in: after a wave of 4 it goes 3, 2, 1, 0, and only at 0 is the next wave
// asked for.
bool HDRBatchWindow::startLoadThreads()
{
    // loadThreadFinished calls this while it already holds m_mutex, so the mutex has to let the
    // same thread lock it again.
    QMutexLocker lock(&m_mutex);
    QVector<BatchScan::ELoadState> states;
    for (QThread* t : m_vecLoadThreads)
        states.append(t->isFinished() ? BatchScan::ELoadState::Finished
                      : t->isRunning() ? BatchScan::ELoadState::Running
                                       : BatchScan::ELoadState::Waiting);
    const int limit = BatchScan::WaveLimit(ItemNumber(m_pMatchModeComboBox), QThread::idealThreadCount());
    const QVector<int> started = BatchScan::StartWave(states, limit);
    for (int i : started) m_vecLoadThreads[i]->start(QThread::IdlePriority);
    m_iLoadThreadsRunning += int(started.size());
    return !started.isEmpty();
}

void HDRBatchWindow::stopImageLoading()
{
    QMutexLocker lock(&m_mutex);
    StopOwnedThread(m_pListThread, this);
    for (QThread* t : m_vecLoadThreads) {
        // A completion already queued must never be taken for a thread of a
        // later scan: the thread is disconnected before it goes.
        t->disconnect(this);
        ThreadSync::Wait(t);
        auto* load = static_cast<HDRBatchLoadThread*>(t);
        // Pictures not yet taken in still belong to their thread object and are freed here.
        // TakeInLoadedImage frees its picture and sets the pointer to null, so none is freed
        // twice.
        if (load->m_pBitmap) FreeImage_Unload(load->m_pBitmap);
        load->m_pBitmap = nullptr;
        delete t;
    }
    m_vecLoadThreads.clear();
    // The set holds bare pointers. A thread of the next scan can get the address of a deleted one
    // and would then pass as signalled before it has run.
    m_setLoadSignalled.clear();
    m_iNextIntake = 0;
    m_iLoadThreadsFinished = 0;
    m_iLoadThreadsRunning = 0;
    m_bLoading = false;
    m_pProgressBar->setValue(0);
    m_pProgressBar->setEnabled(false);
}

void HDRBatchWindow::loadThreadFinished()
{
    QMutexLocker lock(&m_mutex);
    if (!m_bLoading) return;
    auto* thread = static_cast<HDRBatchLoadThread*>(sender());
    if (!m_vecLoadThreads.contains(thread)) return;
    // Threads end in whatever order the machine lets them; the images are
    // taken in in the order of the list all the same, so that the same
    // folder gives the same series on every scan (a series takes what comes
    // first, and every conversion sets the luminance weights that the next
    // image is measured with).
    m_setLoadSignalled.insert(thread);
    // Takes in the unbroken row of signalled threads from m_iNextIntake on. If thread 2 of 0, 1, 2
    // ends first, it is only noted; when 0 ends, 0 is taken in and the loop returns at 1; when 1
    // ends, 1 and 2 follow together.
    while (m_iNextIntake < m_vecLoadThreads.size()) {
        auto* next = static_cast<HDRBatchLoadThread*>(m_vecLoadThreads[m_iNextIntake]);
        if (!m_setLoadSignalled.contains(next)) return;
        m_setLoadSignalled.remove(next);
        ++m_iNextIntake;
        TakeInLoadedImage(next);
        // This counts pictures taken in, not threads ended, so the next wave starts only when the
        // whole present one has been dealt with. After a new wave the loop goes round once more
        // and returns, as the signals of the new threads have not been handled yet.
        if (--m_iLoadThreadsRunning != 0) continue;
        if (startLoadThreads()) continue;
        EndImageLoading();
        return;
    }
}

void HDRBatchWindow::TakeInLoadedImage(HDRBatchLoadThread* thread)
{
    // The thread has signalled; wait until it has fully returned.
    ThreadSync::Wait(thread);

    // A file the decoder could not read (or read only in part) is named and
    // counted, unlike a picture that is readable but of no use to a series.
    if (!thread->m_pBitmap || !CExposure::IsSupportedBitmap(thread->m_pBitmap)) {
        m_listUnreadFiles << thread->m_strFilePath;
        std::cout << "Batch: " << QDir::toNativeSeparators(thread->m_strFilePath).toStdString() << ": "
                  << tr("Datei konnte nicht gelesen werden.").toStdString() << std::endl;
    }
    // Each way through the code below either hands the exposure to a series or deletes it.
    // appendToBatchExposureSeries leaves it with the caller when it returns false, while
    // addBatchExposureSeries frees it itself.
    auto* exposure = new CExposureBatch;
    bool ok = exposure->Load(thread->m_strFilePath, thread->m_pBitmap) &&
              exposure->Prepare(thread->m_pBitmap, thread->m_fPreviewLuminance);
    const int grouping = ItemNumber(m_pMatchModeComboBox);
    if (ok && grouping > 0) {
        QVector<BatchGrouping::SSeriesSlot> seriesSlots;
        for (HDRBatchExposureWidget* w : m_arrSeriesWidgets) {
            BatchGrouping::SSeriesSlot s;
            s.present = w && w->m_pExposureSeries;
            s.exposures = w ? w->NumExposures() : 0;
            if (s.present)
                s.fullSize = QSize(int(w->m_pExposureSeries->m_uiWidth), int(w->m_pExposureSeries->m_uiHeight));
            seriesSlots.append(s);
        }
        const QSize size(int(FreeImage_GetWidth(thread->m_pBitmap)), int(FreeImage_GetHeight(thread->m_pBitmap)));
        const int pick = BatchGrouping::PickFixedSeries(seriesSlots, grouping, size);
        if (pick >= 0) {
            if (!appendToBatchExposureSeries(pick, exposure)) delete exposure;
        } else {
            addBatchExposureSeries(exposure);
        }
    } else if (ok) {
        exposure->SetDateTime(thread->m_pBitmap);
        // Measured on the preview buffer, so Prepare must have succeeded before. A picture outside
        // the groupable range is dropped without joining the unread files, because it could be
        // read.
        const float luminance = MP_UI_GetAverageLuminanceFull(exposure->m_pusBufferPrev, float(exposure->m_uiWidthPrev),
                                                              float(exposure->m_uiHeightPrev));
        if (!BatchGrouping::IsGroupableLuminance(luminance)) {
            delete exposure;
        } else {
            QVector<BatchGrouping::SSeriesSlot> seriesSlots;
            for (HDRBatchExposureWidget* w : m_arrSeriesWidgets) {
                BatchGrouping::SSeriesSlot s;
                s.present = w && w->m_pExposureSeries;
                s.exposures = w ? w->NumExposures() : 0;
                seriesSlots.append(s);
            }
            // The lambda uses the widget without a null check, so it may be called only for slots
            // marked as present. Null widgets got an entry too, which keeps slot i and widget i
            // together.
            const int pick = BatchGrouping::PickAutomaticSeries(
                seriesSlots, luminance, [&](int i) { return m_arrSeriesWidgets[i]->CalculateMatch(exposure); });
            if (pick >= 0) {
                if (!appendToBatchExposureSeries(pick, exposure)) delete exposure;
            } else {
                addBatchExposureSeries(exposure);
            }
        }
    } else {
        delete exposure;
    }
    // Done after every picture and for every series, so that full-size buffers do not add up over
    // a large folder.
    for (int i = int(m_arrSeriesWidgets.size()) - 1; i >= 0; --i)
        if (m_arrSeriesWidgets[i] && m_arrSeriesWidgets[i]->m_pExposureSeries)
            m_arrSeriesWidgets[i]->m_pExposureSeries->RemoveFullSizeBuffer();
    if (thread->m_pBitmap) FreeImage_Unload(thread->m_pBitmap);
    thread->m_pBitmap = nullptr;
    ++m_iLoadThreadsFinished;
    m_pProgressBar->setValue(
        BatchScan::ScanProgressValue(m_pProgressBar->maximum(), m_iLoadThreadsFinished, int(m_vecLoadThreads.size())));
}

void HDRBatchWindow::EndImageLoading()
{
    if (ItemNumber(m_pMatchModeComboBox) == 0) refreshBatchExposures();
    m_pProgressBar->setValue(int(float(m_pProgressBar->maximum()) * 0.8f));
    // Cleared before startPreviewCalculation, which returns at once while a scan counts as
    // running.
    m_bLoading = false;
    for (HDRBatchExposureWidget* w : m_arrSeriesWidgets)
        if (w) w->m_bLoadingFinished = true;
    startPreviewCalculation(-1, -1, true);
}

// ---- series list -----------------------------------------------------------------------------------------

void HDRBatchWindow::SetSeriesGroupTitle(int count)
{
    // A negative count shows the bare title, as after clearing; a count of 3 adds ": 3" to it.
    m_pSeriesGroupBox->setTitle(count < 0 ? m_strSeriesGroupTitle : m_strSeriesGroupTitle + QString(": %1").arg(count));
}

// Takes over the exposure whatever happens, so a caller must not use the pointer afterwards. The
// widget joins the list first, because appendToBatchExposureSeries finds it by its index.
HDRBatchExposureWidget* HDRBatchWindow::addBatchExposureSeries(CExposureBatch* exposure)
{
    auto* widget = new HDRBatchExposureWidget(m_iWindowMode);
    m_pSeriesLayout->addWidget(widget);
    m_arrSeriesWidgets.append(widget);
    if (!appendToBatchExposureSeries(int(m_arrSeriesWidgets.size()) - 1, exposure)) delete exposure;
    m_pSeriesContainer->adjustSize();
    SetSeriesGroupTitle(getNumVisibleBatchExposures());
    connect(widget, &HDRBatchExposureWidget::openSeriesAsProject, this, &HDRBatchWindow::contextMenuOpenSeriesAsProject);
    connect(widget, &HDRBatchExposureWidget::removeSeries, this, &HDRBatchWindow::contextMenuRemoveSeries);
    connect(widget, &HDRBatchExposureWidget::createNewSeries, this, &HDRBatchWindow::contextCreateNewSeries);
    connect(widget, &HDRBatchExposureWidget::cutExposure, this, &HDRBatchWindow::contextMenuCutExposure);
    connect(widget, &HDRBatchExposureWidget::pasteExposure, this, &HDRBatchWindow::contextMenuPasteExposure);
    connect(widget, &HDRBatchExposureWidget::removeExposure, this, &HDRBatchWindow::contextMenuRemoveExposure);
    clearPreviewLabel();
    return widget;
}

// An index out of range and an emptied slot both give a null widget and so false. The exposure
// then still belongs to the caller.
bool HDRBatchWindow::appendToBatchExposureSeries(int index, CExposureBatch* exposure)
{
    HDRBatchExposureWidget* w = m_arrSeriesWidgets.value(index);
    return w && w->AddExposureBatch(exposure);
}

// Deletes the widget but leaves its slot in the list as null, because the jobs of a run refer to
// series by slot number: removing slot 1 of 0, 1, 2 leaves the last series at 2.
void HDRBatchWindow::removeBatchExposure(quint32 exp)
{
    if (int(exp) >= m_arrSeriesWidgets.size() || !m_arrSeriesWidgets[exp]) return;
    HDRBatchExposureWidget* w = m_arrSeriesWidgets[exp];
    // The cut series and its label are remembered as plain pointers, which would be left pointing
    // at a deleted widget.
    if (w == s_pCurrentlyCutBatchExposure) {
        s_pCurrentlyCutBatchExposure = nullptr;
        s_pCurrentlyCutExposureLabel = nullptr;
    }
    m_pSeriesLayout->removeWidget(w);
    m_arrSeriesWidgets[exp] = nullptr;
    delete w;
    SetSeriesGroupTitle(getNumVisibleBatchExposures());
}

// Takes a series out of the list during a run without deleting its widget, which is unticked,
// hidden and emptied but keeps its slot. Hiding it explicitly sets the attribute that
// IsSeriesShown tests, so it no longer counts as visible.
void HDRBatchWindow::disableBatchExposure(quint32 exp)
{
    if (int(exp) >= m_arrSeriesWidgets.size() || !m_arrSeriesWidgets[exp]) return;
    HDRBatchExposureWidget* w = m_arrSeriesWidgets[exp];
    if (w == s_pCurrentlyCutBatchExposure) {
        s_pCurrentlyCutBatchExposure = nullptr;
        s_pCurrentlyCutExposureLabel = nullptr;
    }
    clearPreviewLabel();
    w->setChecked(false);
    w->setVisible(false);
    w->setHidden(true);
    w->DeleteExposureSeries();
    SetSeriesGroupTitle(getNumVisibleBatchExposures());
}

// Empties the list itself, so slot numbers start at 0 again. It also resets the cancel flag and
// the unread files; whoever still needs them has to read them first, as batchProcessFinished does
// with the flag.
void HDRBatchWindow::clearBatchExposures()
{
    m_bCancelProcess = false;
    for (int i = int(m_arrSeriesWidgets.size()) - 1; i >= 0; --i) {
        HDRBatchExposureWidget* w = m_arrSeriesWidgets[i];
        if (!w) continue;
        m_pSeriesLayout->removeWidget(w);
        delete w;
    }
    m_arrSeriesWidgets.clear();
    m_listUnreadFiles.clear();
    SetSeriesGroupTitle(-1);
    s_pCurrentlyCutBatchExposure = nullptr;
    s_pCurrentlyCutExposureLabel = nullptr;
    clearPreviewLabel();
    for (QPushButton* b : {m_pAllActiveButton, m_pAllInactiveButton, m_pRemoveSingleSeriesButton, m_pLoadSelectedButton})
        b->setEnabled(false);
}

bool HDRBatchWindow::IsSeriesShown(const HDRBatchExposureWidget* w)
{
    // A widget just added is not shown yet but counts; only one hidden by
    // disableBatchExposure does not.
    return w && !(w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide));
}

int HDRBatchWindow::getNumVisibleBatchExposures() const
{
    int n = 0;
    for (HDRBatchExposureWidget* w : m_arrSeriesWidgets) n += IsSeriesShown(w);
    return n;
}

void HDRBatchWindow::refreshBatchExposures()
{
    for (HDRBatchExposureWidget* w : m_arrSeriesWidgets)
        if (w) w->RefreshExposureSeries(true);
}

void HDRBatchWindow::loadSelectedClicked()
{
    m_listSelectedFiles.clear();
    for (HDRBatchExposureWidget* w : m_arrSeriesWidgets) {
        if (!w || !w->m_pExposureSeries) continue;
        for (int j = 0; j < w->NumExposures(); ++j)
            if (w->ExposureLabelIsChecked(j)) m_listSelectedFiles.append(w->m_pExposureSeries->m_vExposures[j]->m_sFilePath);
    }
    if (!m_listSelectedFiles.isEmpty()) {
        // The window closes from the event loop, after this slot has returned, and
        // m_listSelectedFiles keeps the chosen paths. Without a choice the window stays open and
        // only warns.
        QTimer::singleShot(0, this, &HDRBatchWindow::close);
        return;
    }
    HDRMessageBox box(this, QMessageBox::Warning, tr("Warnung"), tr("Bitte wählen Sie eine oder mehrere Dateien aus."),
                      QString(), tr("Ok"));
    box.exec();
}
