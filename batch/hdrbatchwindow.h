// The batch window ("Stapelverarbeitung") and the exposure-series browser
// ("Belichtungsreihen-Browser"): one dialog that scans a source folder,
// groups its images into series (one HDRBatchExposureWidget each), shows a
// post-processed preview per series and either computes every active series
// into a target folder (tone-mapped with a preset, as 32-bit HDR, or sorted
// into a folder per series), or lets the user open a series or picked images
// in the main window.
//
// The frame is hdrbatchwindow.cpp, the scan and grouping
// hdrbatchwindow_scan.cpp, previews and the run hdrbatchwindow_run.cpp.
//
// GUI thread; the load, preview and process threads report through queued
// signals. A run works from a snapshot (SBatchRun) and touches no widget.
#pragma once

#include <QList>
#include <QMutex>
#include <QRecursiveMutex>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>
#include <QVector>

#include <atomic>
#include <memory>

#include "exposureseries.h"
#include "hdrdialogs.h"

class CExposureBatch;
class CPostProcessing;
class CRawDevelopmentRun;
class CBatchRunServices;
class HDRBatchExposureWidget;
class HDRBatchListThread;
class HDRBatchLoadThread;
class HDRBatchPreviewsThread;
class HDRBatchProcessThread;
class HDRExposureLabel;
class HDRPresetTimerStopHelper;
class HDRProgressThread;
class QCheckBox;
class QGroupBox;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QThread;
class QTimer;
class QVBoxLayout;
struct IBatchEnvironment;
namespace GUI {
class CComboBox;
class QLineEditExt;
}  // namespace GUI

// The engine modes and dock settings the window changes while it is shown,
// with the values they had before. Restoring is idempotent: close and Escape
// both restore, and only the first does anything.
struct SBatchSavedModes {
    bool saved = false;
    int panoramaMode = 0;
    int kernelOutput = 1;
    int structureType = 0;
    int tonemappingMultipleMode = 0;
};

class HDRBatchWindow : public HDRInfoDialog {
    Q_OBJECT
public:
    explicit HDRBatchWindow(QWidget* parent, IBatchEnvironment* environment = nullptr);
    ~HDRBatchWindow() override;

    void setWindowMode(int mode);
    // Gives the series list the wanted height, less where the window would
    // not fit its screen otherwise.
    void FitSeriesAreaToScreen(int wanted);
    void setHDRMode(int mode);
    int GetHDRMode() const { return m_iHDRMode; }
    int WindowMode() const { return m_iWindowMode; }
    void setDragDropFolder(const QString& folder) { m_strDragDropFolder = folder; }

    // The preset the previews use (the gallery's tile s_uiCurrentPPPresetIdx),
    // or null when there is no such preset.
    static CPostProcessing* CurrentPreset();
    // Runs a context menu; tests replace the runner to pick an entry.
    using MenuRunner = std::function<void(QMenu*, const QPoint&)>;
    static void SetMenuRunner(MenuRunner runner);
    static void RunMenu(QMenu* menu, const QPoint& position);

    // ---- read by the main window after the modal run ----
    QList<QString> m_listSelectedFiles;
    QVector<SExposure> m_vecOpenExposures;

    // ---- scan, series list (hdrbatchwindow_scan.cpp) ----
    void startImageLoading();
    bool startLoadThreads();
    void stopImageLoading();
    HDRBatchExposureWidget* addBatchExposureSeries(CExposureBatch* exposure);
    bool appendToBatchExposureSeries(int index, CExposureBatch* exposure);
    void clearBatchExposures();
    int getNumVisibleBatchExposures() const;
    static bool IsSeriesShown(const HDRBatchExposureWidget* w);
    void refreshBatchExposures();
    int SeriesSlotCount() const { return int(m_arrSeriesWidgets.size()); }
    HDRBatchExposureWidget* SeriesWidget(int i) const { return m_arrSeriesWidgets.value(i); }
    bool IsLoading() const { return m_bLoading; }
    bool PreviewsDone() const { return m_bPreviewsDone; }
    bool IsProcessing() const { return m_bProcessing; }
    bool IsRunning() const { return m_pProcessThread != nullptr; }
    // The files of the scan in hand that could not be read, in list order
    // (full paths); emptied with the series list.
    const QStringList& UnreadFiles() const { return m_listUnreadFiles; }

    // ---- previews, run (hdrbatchwindow_run.cpp) ----
    void startPreviewCalculation(int first, int second, bool calcHDR);
    void stopPreviewCalculation();
    void clearPreviewLabel();
    void startBatchProcess();
    void FillFormatComboBox();
    // The run's thread after a start (tests replace its series step).
    HDRBatchProcessThread* ProcessThread() const { return m_pProcessThread; }
    // Called with the new process thread before it starts (tests).
    using ProcessThreadHook = std::function<void(HDRBatchProcessThread*)>;
    void SetProcessThreadHook(ProcessThreadHook hook) { m_ProcessThreadHook = std::move(hook); }
    const SBatchSavedModes& SavedModes() const { return m_SavedModes; }

    // ---- widgets (tests reach them by name too) ----
    QGroupBox* m_pSourceGroupBox = nullptr;
    QGroupBox* m_pFilterGroupBox = nullptr;
    QGroupBox* m_pProcessingGroupBox = nullptr;
    QGroupBox* m_pOutputGroupBox = nullptr;
    QCheckBox* m_pRecursiveCheckBox = nullptr;
    GUI::QLineEditExt* m_pSourcePathLineEdit = nullptr;
    QPushButton* m_pSourcePathButton = nullptr;
    QString m_strSavedInfoText;
    GUI::CComboBox* m_pMatchModeComboBox = nullptr;
    QLabel* m_pTargetFormatLabel = nullptr;
    GUI::CComboBox* m_pTargetFormatComboBox = nullptr;
    GUI::CComboBox* m_pExtensionComboBox = nullptr;
    GUI::QLineEditExt* m_pTextFilterLineEdit = nullptr;
    QPushButton* m_pResetFilterButton = nullptr;
    GUI::QLineEditExt* m_pTargetPathLineEdit = nullptr;
    QPushButton* m_pTargetPathButton = nullptr;
    GUI::CComboBox* m_pHDRPresetComboBox = nullptr;
    QLabel* m_pPPPresetLabel = nullptr;
    GUI::CComboBox* m_pPPPresetComboBox = nullptr;
    QCheckBox* m_pPanoramaCheckBox = nullptr;
    QCheckBox* m_pOptimizerCheckBox = nullptr;
    QString m_strSeriesGroupTitle;
    QPushButton* m_pAllActiveButton = nullptr;
    QPushButton* m_pAllInactiveButton = nullptr;
    QPushButton* m_pRemoveSingleSeriesButton = nullptr;
    QPushButton* m_pLoadSelectedButton = nullptr;
    QGroupBox* m_pSeriesGroupBox = nullptr;
    QScrollArea* m_pSeriesScrollArea = nullptr;
    QWidget* m_pSeriesContainer = nullptr;
    QVBoxLayout* m_pSeriesLayout = nullptr;
    QLabel* m_pStatusLabel = nullptr;
    QProgressBar* m_pProgressBar = nullptr;
    QPushButton* m_pDefaultButton = nullptr;
    QLabel* m_pResortSpacerLabel = nullptr;
    QCheckBox* m_pResortCheckBox = nullptr;
    QPushButton* m_pCancelButton = nullptr;
    QPushButton* m_pCloseBrowserButton = nullptr;
    QPushButton* m_pStartButton = nullptr;

    static QLabel* s_pPreviewLabel;
    static bool s_bContextMenuOpen;
    static unsigned s_uiCurrentPPPresetIdx;
    static HDRExposureLabel* s_pCurrentExposureLabel;
    static unsigned s_uiNumExposuresPerSeries;
    static HDRBatchExposureWidget* s_pCurrentlyCutBatchExposure;
    static HDRExposureLabel* s_pCurrentlyCutExposureLabel;

public slots:
    void done(int result) override;
    void selectSource();
    void selectTarget();
    void pathChanged(const QString& text);
    void sourceTextChanged(const QString& text);
    void sourceEditingFinished();
    void prepare();
    void recursiveClicked();
    void resetFilterClicked();
    void filterTextChanged();
    void extensionSelected(int index);
    void matchModeSelected(int index);
    void operatorSelected(int index);
    void presetSelected(int index);
    void calculatePreview(quint32 uiPreviewIdx, quint32 generation);
    void allActiveClicked();
    void allInactiveClicked();
    void onepicSeriesClicked();
    void loadSelectedClicked();
    void defaultClicked();
    void resortOnlyClicked();
    void reloadClicked();
    void stopClicked();
    void cancelClicked();
    void startClicked();
    void removeBatchExposure(quint32 exp);
    void disableBatchExposure(quint32 exp);
    void batchProcessFinished();
    void loadThreadFinished();
    void listThreadFinished();
    void previewsThreadFinished();
    void progressCancelRequested();
    void rawDevelopmentClosed();
    void panoramaModeClicked();
    void optimizerModeClicked();
    void contextMenuOpenSeriesAsProject();
    void contextMenuRemoveSeries();
    void contextCreateNewSeries(HDRExposureLabel* pExposureLabel);
    void contextMenuCutExposure(HDRExposureLabel* pExposureLabel);
    void contextMenuPasteExposure();
    void contextMenuRemoveExposure(HDRExposureLabel* pExposureLabel);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void BuildControls();
    int SenderIndex() const;
    void SetSeriesGroupTitle(int count);
    void RestoreSavedModes();
    void RunResort(const QVector<struct SBatchJob>& jobs, const QString& target);
    void EndRun();
    IBatchEnvironment& Env() const;
    QString NoImagesText() const;
    // The scan's images are taken in in list order (see loadThreadFinished).
    void TakeInLoadedImage(HDRBatchLoadThread* thread);
    void EndImageLoading();
    // Adds the count of unread files to the status line and names them in
    // its tooltip after `tip`.
    void ShowUnreadFiles(const QStringList& unread, const QString& tip);

    IBatchEnvironment* m_pEnvironment = nullptr;
    QVarLengthArray<HDRBatchExposureWidget*, 256> m_arrSeriesWidgets;
    HDRProgressThread* m_pProgressThread = nullptr;
    std::atomic<bool> m_bCancelProcess{false};
    bool m_bProcessing = false;
    QString m_strDragDropFolder;
    bool m_bLoading = false;
    QString m_strSourcePath;
    QVector<QThread*> m_vecLoadThreads;
    // The listing of the scan in hand, null once its files are taken.
    HDRBatchListThread* m_pListThread = nullptr;
    // Typing into the source field scans once the typing pauses.
    QTimer* m_pSourcePauseTimer = nullptr;
    int m_iLoadThreadsFinished = 0;
    // Load threads that have signalled and wait for the ones before them,
    // and the index of the next thread to be taken in.
    QSet<QThread*> m_setLoadSignalled;
    int m_iNextIntake = 0;
    QStringList m_listUnreadFiles;
    int m_iLoadThreadsRunning = 0;
    HDRBatchPreviewsThread* m_pPreviewsThread = nullptr;
    quint32 m_uiPreviewGeneration = 0;
    bool m_bPreviewsDone = false;
    int m_iPreviewFirst = -1;
    int m_iPreviewLast = -1;
    HDRBatchProcessThread* m_pProcessThread = nullptr;
    QRecursiveMutex m_mutex;
    bool m_bPreviewCalcHDR = true;
    int m_iWindowMode = 0;
    int m_iHDRMode = 0;
    SBatchSavedModes m_SavedModes;
    bool m_bCloseAfterRun = false;
    // The files the last run wrote (or moved, re-sorting), for its summary.
    QStringList m_listRunOutput;
    // The series of the last run that ended without a written result.
    QStringList m_listRunFailures;
    // The inputs the last run could not read (the scan's and its own).
    QStringList m_listRunUnread;
    std::unique_ptr<CRawDevelopmentRun> m_pRawRun;
    std::unique_ptr<CBatchRunServices> m_pRunServices;
    std::unique_ptr<HDRPresetTimerStopHelper> m_pPresetTimerStop;
    ProcessThreadHook m_ProcessThreadHook;
};
