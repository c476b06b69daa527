// The application's one top-level window: its construction order, its
// actions, menus and toolbars, the docks and sub-windows it owns (created
// once, hidden), the application-wide event filter, closing, and the loading
// of files handed over from outside.
#pragma once

#include <QMainWindow>
#include <QMutex>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWaitCondition>

#include <functional>

#include "cropdata.h"
#include "exposureseries.h"
#include "hdrframe.h"
#include "hdrexifdockwidget.h"
#include "hdrexposuredockwidget.h"
#include "hdrtimelinedockwidget.h"
#include "hdrpanoramaview.h"
#include "hdrhistoryviewer.h"
#include "hdrhistogramdockwidget.h"
#include "hdrimagepreview.h"
#include "hdrinfodockwidget.h"
#include "hdroptionswindow.h"
#include "hdroperatordock.h"
#include "hdrpostprocessingdock.h"
#include "hdrpresetsdock.h"
#include "hdrstatistic.h"
#include "hdrstatisticwindow.h"
#include "hdrbatchwindow.h"
#include "hdrbenchmarkwindow.h"
#include "postprocessing_services.h"
#include "seriesservices.h"
#include "hdrstyletheme.h"
#include "projectfile.h"
#include "projectservices.h"
#include "addons.h"
#include "comparedock.h"
#include "cropwindow.h"
#include "geometrypainter.h"
#include "rawadjustdata.h"
#include "rawmodule.h"
#include "hdrrawdevelopmentwindow.h"

class CExposure;
class CExposureSeries;
class CSePa_Document;
class CSelectivePainter;
class CSePa_PostProcessingPaint;
class CStencilPainter;
class CSequencePlayer;
class CTextureSelector;
class CSePa_ProjectPart;
class CPostProcessing;
struct IPresetsDockEnvironment;
struct IPresetExchangeEnvironment;
class HDRPresetCombineWindow;
class CShortcutHelper;
class HDRAlgorithmBrowser;
struct IPostProcessingDockEnvironment;
class HDRStyleSelectWindow;
class FileDownloader;
class HDRAboutWindow;
class HDRWelcomeWindow;
class HDRPixmapService;
class QAction;
class QMenu;
class QPushButton;
class QShortcut;
class QToolBar;
class QWidgetAction;
class QPrinter;
namespace GUI {
class CComboBox;
}
struct FIBITMAP;

class HDRMainWindow : public QMainWindow,
                      public IMainWindowFrame,
                      public ISeriesMainWindowService,
                      public IPostProcessingMainWindowService {
    Q_OBJECT
public:
    // Only the start message is used: a file path (or several, separated by
    // one character each), a project or empty.
    HDRMainWindow(int unused, const QString& message, const QString& operatingSystem);
    ~HDRMainWindow() override;

    bool eventFilter(QObject* object, QEvent* event) override;

    // ---- the frame for the shared widgets ----
    QString ReplaceStyleSheetCodes(QString text, int groups) override;
    bool IsShowInfoActChecked() const override;
    void SetShowInfoActChecked(bool checked) override;
    QRect MainWindowGeometry() const override { return geometry(); }
    QString InfoDockHtml() const override;
    void SetInfoDockVisible(bool visible) override;
    void UpdateInfoText(const QString& html) override;
    void SetRadiusText(const QString& text) override;
    // The parallel buffer save and load: one job-pool job per buffer.
    int MT_SaveDataBuffer(int n, QString* paths, unsigned char** buffers, int* widths, int* heights,
                          int* bytesPerPixel) override;
    int MT_LoadDataBuffer(int n, QString* paths, unsigned char** buffers, int* widths, int* heights,
                          int* bytesPerPixel) override;

    // ---- what the series and the post-processing pass ask of the window ----
    void HDRComputationStarted() override;
    void FitToScreenOnFirstCalculation() override;
    bool IsCompareWindowVisible() const override { return m_pCompareDockWidget && m_pCompareDockWidget->isVisible(); }
    void UpdateCompareWindow() override;
    void MarkProjectChanged() override;
    void SetRefreshButtonEnabled(bool enabled) override;
    void SetNextRefreshButtonEnabledIgnore(bool ignore) override;
    unsigned short* GetActualHDRBuffer(int* width, int* height) override;
    bool HasStatistics() const override { return m_pStatistic != nullptr; }
    // Counts through the one HDRStatistic; callable from any thread.
    void HandleStatisticValue(const QString& key, int value) override;

    // ---- received files, projects ----
    // Loads what a message names: a project, an import list, one image or
    // several images.
    void InterpretReceivedMessage(QString message);
    // Saves the project at the path when a series is loaded, without any box
    // (also over an example); true only when the save committed.
    bool SaveProjectFromFilePath(const QString& path);
    // Writes the project file and its data folder at the path (the project
    // path stays); true when the save committed.
    bool WriteProject(const QString& path);
    static QString DataFolderOf(const QString& projectPath);
    static bool removeDir(const QString& folder);
    static bool copyDir(const QString& source, const QString& destination, bool overwrite);

    // ---- project commands (format and commit: persistence/projectfile.h) ----
    // Writes the project to m_sProjectPath; m_bLastSaveCommitted tells how it went.
    void saveProjectFile();
    // Reads the project at m_sProjectPath; false when it was refused.
    bool openProjectFile();
    // openProject without counting it (an undo level is no opened project).
    bool OpenProjectUncounted(QString path);
    // The project dialogs' folder: the settings' project folder, else the
    // last dialog's, else the pictures folder, never the program's own.
    QString ProjectDialogFolder() const;
    void RememberProjectDialogFolder(const QString& chosen);
    // 1 saved after "Ja", 0 not saved ("Nein", closed, an example), -1 cancel
    // ("Abbrechen", Escape, also when "Ja" did not lead to a committed save).
    int askToSaveProject(bool ask);
    // Before unsaved work goes (a new project, another load, quitting): asks
    // whether to save it when the settings want the question; false when the
    // user cancelled, and the work must stay.
    bool OfferToSaveWork();
    // A close waits for its save question: closes meanwhile are refused.
    bool IsAskingBeforeClose() const { return m_bAskingBeforeClose; }
    void saveProjectUndo();
    // The undo level L (-1: none) with the state and icon of "Undopunkt
    // holen", the automatic deletion of the oldest levels and a history entry
    // (hdrmainwindow_undo.cpp); an installed undo service
    // (persistence/projectservices.h) is told of each afterwards.
    void setUndoLevel(int level);
    int UndoLevel() const { return m_iUndoLevel; }
    void AutoDeleteTimeline(bool ask);
    void HistoryCreateEntry(bool project);

    // ---- undo timeline (hdrmainwindow_undo.cpp; folders: persistence/undolevels.h) ----
    // Saves level L + 1 of the current state; the user's project path, title
    // and modified state stay as they were. A level that could not be written
    // is removed again, L keeps its value and the failure is reported.
    void SaveUndo();
    // Replaces the current work by level `level`; a missing or damaged level
    // is reported and leaves the current work as it was. True when restored.
    // On false no new project ran, so the timeline dock's Reset did not use
    // up its keep-entries flag: the dock clears that flag itself.
    bool RestoreTimeline(int level);
    // Deletes level k through the timeline dock, or directly without one,
    // and lowers L by one.
    void DeleteTimelineLevel(int k);
    void GetTimeLineImageSize(int* width, int* height);
    // The height of the primary screen used for the thumbnail size; tests
    // inject one (an empty function restores the screen's).
    static void SetScreenHeightSource(std::function<int()> source);

    // ---- history (hdrmainwindow_undo.cpp; store and getters: persistence/historystore.h) ----
    QString GetHistoryPath();
    int GetHistoryIndex();
    void SetHistoryIndex(int index);
    void HistoryRemoveDoubleEntriesByIndex(int index);
    void CleanupHistoryEntries();
    void HistoryClearAll();
    bool IsHistoryEntryValid(QString path);
    bool IsHistoryEntryValid(int index);
    bool IsHistoryEntryProject(int index);
    bool IsHistoryEntryProject(QString path);
    void CreateHistoryLists(QStringList* projects, QStringList* series, bool withProjects, bool withSeries,
                            bool showProgress);
    void CreateHistoryList(QStringList* list, bool withProjects, bool withSeries);
    int GetHistoryEntryJulianDay(QString path);
    QString GetHistoryEntryTimeDate(QString path);
    QString GetHistoryEntryProjectPath(QString path);
    QString GetHistoryEntryCameraData(QString path);
    int GetHistoryEntryWidth(QString path);
    int GetHistoryEntryHeight(QString path);
    int GetHistoryEntryImages(QString path);
    int GetHistoryEntryProductFamily(QString path);
    QStringList GetHistoryEntryFilePaths(QString path);
    void LoadFromHistoryEntry(QString path);
    void LoadFromHistoryEntry(int index);
    // The history viewer run by historyShow: returns the chosen entry file
    // path, empty when none was chosen. The viewer installs itself here;
    // without one nothing is chosen.
    using HistoryChooser = std::function<QString()>;
    void SetHistoryChooser(HistoryChooser chooser) { m_HistoryChooser = std::move(chooser); }
    // Steps of a new project: closing the tool windows, handing the engine
    // its start values, and the reset of everything the closed work owned.
    void CloseToolWindows();
    void PrepareProjectReset();
    void ResetProjectState();
    // The timeline copy of the project just opened: level, level folders,
    // dock entries, automatic clean-up.
    void RestoreTimelineCopy(const QString& dataFolder);
    // The selective painter's document: the painted masks, the project's
    // "SelectivePainter" part and the masks' step of the post-processing pass.
    CSePa_Document* SelectivePainterDocument() const { return m_pSePaDocument; }
    void ResetSelectivePainter();
    // The selective painter window on the shown result: false when it could
    // not open or the program closed it.
    bool RunSelectivePainter();
    CSelectivePainter* SelectivePainterWindow() const { return m_pSelectivePainter; }
    int m_iSaveMode = 8;
    bool m_bIsActualProjectUndo = false;
    bool m_bExampleProject = false;
    bool m_bLastSaveCommitted = false;
    // The save question of a close is open: a second close waits for it.
    bool m_bAskingBeforeClose = false;
    int m_iUndoLevel = -1;
    SPlayParam m_PlayParam;

    void setupToolBar(bool workflow);
    void updateWindowTitle();
    // The start screen: the start picture on the style's background colour.
    void setDefaultWelcomeTextWithBackground();
    bool IsFullscreen() const;
    void SetFullscreenTo(bool on);

    // ---- window state ("window.ini" in the per-user folder) ----
    // true writes the arrangement and the view switches; false applies
    // whatever the file holds over the current arrangement.
    void persistentWindowState(bool save);
    QString WindowStatePath() const { return m_sUserFolder + "window.ini"; }

    // ---- keyboard shortcuts ("settings/shortcuts.ini" of the installation) ----
    static QString ShortcutFilePath();
    QShortcut* m_pZoomInShortcut = nullptr;
    QShortcut* m_pZoomOutShortcut = nullptr;
    QShortcut* m_pZoomActualSizeShortcut = nullptr;
    QShortcut* m_pMagnifierLockShortcut = nullptr;

    // ---- styles ("stylecode.ini" in the per-user folder) ----
    QString StyleFilePath() const { return m_sUserFolder + "stylecode.ini"; }
    int StyleCodeFromFolderSettings();
    int StyleColorFromFolderSettings();
    bool StyleBorderFromFolderSettings();
    void StyleCodeToFolderSettings(int code, int colour, bool border);
    void setStyleSheetFromCSS();
    void SetStylesheetSendResultImageToMenu();
    void setStyleCodeMenuActTextIcon();
    int StyleCode() const { return m_StyleTheme.m_iStyleCode; }
    int StyleColor() const { return m_StyleTheme.m_iStyleColor; }
    bool StyleBorder() const { return m_StyleTheme.m_bStyleBorder; }

    // The per-user folder (ends with "/").
    QString UserFolder() const { return m_sUserFolder; }
    QString RecoveryProjectPath() const;
    CExposureSeries* Series() const { return m_pExposureSeries; }
    // The series' merged name as the save dialogs propose it: one plain file
    // name (the names in a project file may hold folders), or `fallback`.
    QString ProposedFileName(const QString& fallback) const;
    // Enables the red, green and blue paint actions for the colours that
    // have an exposure; with select, picks one and turns painting on.
    void WeightColorSelected(bool select);

    // ---- the result image writer and the remembered folders (hdrmainwindow_save.cpp) ----
    // True when the file was written; the outcome is reported in category 4.
    bool SaveImageFile(const QString& path, unsigned short* buffer, int quality, bool fromExposures, int width,
                       int height, const QString& masterPath, SCropData* crop);
    // The writer of super-resolution results: the same as SaveImageFile.
    bool SaveSuperResolutionImageFile(const QString& path, unsigned short* buffer, int quality, bool fromExposures,
                                      int width, int height, const QString& masterPath, SCropData* crop);
    bool SaveImageFileFromFiBitmap(const QString& path, int width, int height, FIBITMAP* bitmap);
    bool SaveJpgImageFileSimple(const QString& path, unsigned short* buffer, int flags, int width, int height);
    // The load threads' EXIF orientation correction ("automatische Drehung"
    // of the RAW development settings); the input is unloaded when turned.
    static FIBITMAP* RotateFreeImageByExifOrientation(FIBITMAP* bitmap, const QString& path);
    // Decodes and turns one file; *luminance is a RAW preview's brightness or -1.
    static FIBITMAP* LoadImageToFiBitmap(const QString& path, float* luminance);
    static void InstallOrientationCorrection();
    QString pathfromFolderSettings(QString key);
    void pathToFolderSettings(QString path, QString key, bool stripFileName);
    // The post-processing result when it has the series' working size, else
    // null and 0 x 0.
    unsigned short* GetActualResultBuffer(int& width, int& height) const;

    // ---- add-ons and effect textures (hdrmainwindow_addons.cpp) ----
    static void AddonLoadToStructure(QString path, sAddon* record);
    bool AddonIsValid(int index) const;
    QString AddonGetXmlName(int index) const;
    QString AddonGetPresetPrefix(int index) const;
    void AddonImport(QString path);
    const Addons::Table& AddonTable() const { return m_Addons; }
    const QStringList& ImportedAddons() const { return m_lImportedAddons; }
    const QStringList& RemovedAddons() const { return m_lRemovedAddons; }
    // The rich text of the information box.
    QString AddonInformationText() const;
    void LoadTexture(QString name, int slot, int width, int height, int bytesPerPixel, int type, int convert);
    void FreeAllTextures();

    // Replaces the crop window's answer for one save (tests); empty runs the
    // crop window.
    using CropAnswer = std::function<SCropResult()>;
    void SetCropAnswer(CropAnswer answer) { m_CropAnswer = std::move(answer); }
    // The print dialog: true when the user prints. Tests answer it (and
    // direct the printer to a PDF file); empty restores the dialog.
    using PrintAnswer = std::function<bool(QPrinter*)>;
    static void SetPrintAnswer(PrintAnswer answer);
    HDRImagePreview* Preview() const { return m_pImagePreview; }
    HDRStatistic* Statistic() const { return m_pStatistic; }
    // The operating-system text main() hands over, and the graphics device's
    // description from the kernel launcher (empty while its OpenCL path is
    // not initialised, as after every start-up): the benchmark page's system
    // line.
    QString m_strSystemDescription;
    QString m_strGPUDescription;
    HDRPixmapService* PixmapService() const { return m_pPixmapService; }
    QString ProjectPath() const { return m_sProjectPath; }
    // False when the installation holds no factory preset: the program
    // reports it and ends with -1 before the window is shown.
    bool HasFactoryPresets() const;
    // The preset whose result the preview shows (null: the merged picture).
    CPostProcessing* ShownPostProcessing() const { return m_pCurrentPostProcessing; }

    // ---- workflow steps and post-processing control (hdrmainwindow_workflow.cpp) ----
    // The step of updateDockWidgets: none, the HDR step (exposures, HDR
    // operator), the post-processing step (presets, expert).
    enum EDockWidget { eNoDock = 0, eExposureDock = 1, eHDROperatorDock = 2, ePresetsDock = 3, ePostProcessingDock = 4 };
    // The show delay of the progress window for computations on the working
    // image: 500 ms up to the engine's preview size, else 0.
    unsigned getProgressThreadDelay() const;
    // Whether the HDR step is showing (the exposure dock is not hidden).
    bool IsHDRStep() const;
    void ClearAllSelectedExposureDockStates();
    // Switches the preview mode as the preview's "PreviewMode" button does
    // (the series and the bound preset are recomputed at the new size).
    void TogglePreviewMode();
    // The preset whose result fills the main result buffer (null: the next
    // binding computes).
    CPostProcessing* m_pCurrentPostProcessing = nullptr;
    // The step last chosen by updateDockWidgets.
    int WorkflowStep() const { return m_iWorkflowStep; }

    // ---- result display and buffer access (hdrmainwindow_display.cpp) ----
    // The master exposure in the working size; null, 0 x 0 without one.
    unsigned short* GetActualMasterBuffer(int* width, int* height);
    // The post-processed result; null, 0 x 0 in the HDR step or unbound.
    unsigned short* GetActualPPBuffer(int* width, int* height);
    unsigned short* GetActualResultBuffer(int* width, int* height);
    // True in the post-processing step with a bound preset: the preview shows
    // its result (else the merged picture).
    bool ShowsPostProcessedResult() const;
    QPixmap GetResultImage();
    QPixmap GetSourceImage();
    // Renders a buffer at its own size; the pixmap stays as it is for a
    // null buffer or an empty size.
    void CreatePixmap(QPixmap& pixmap, const unsigned short* buffer, int width, int height) const;
    void updateHistogramDisplay(IExposure* exposure, bool postProcessedHistogram, int width, int height,
                                bool toHistogramDock);
    // The size of the histogram dock's picture.
    QSize HistogramLabelSize() const { return m_pHistogramDock->m_pHistogramLabel->size(); }

    // ---- loading a series (hdrmainwindow_loadseries.cpp) ----
    // Makes sure a series exists (after the RAW development dialog when the
    // engine asks for it); false when that dialog was not confirmed.
    bool prepareExposureSeries();
    // Loads the files as the new series (uncounted); true when it holds them.
    bool LoadFilesAsSeries(QStringList files, bool forceNewProject);
    // Shows the RAW development window modally; true when it was left with
    // its confirm button.
    bool rawDevelopment();
    static constexpr int kMaxFilesPerLoad = 33;

    // ---- image file reading (hdrmainwindow_read.cpp) ----
    // 0, or -2 null destination, -7 size below 1, -8 empty path, -1 not read.
    int LoadImageToRGB48Buffer(const QString& path, int width, int height, unsigned short* dst, int* origWidth,
                               int* origHeight);
    int LoadImageToGrey16Buffer(const QString& path, int width, int height, unsigned short* dst);
    // A plain open dialog for one image (other windows borrow it); empty
    // when cancelled.
    QString ImageFileDialog();

    // ---- mask, depth map (hdrmainwindow_output.cpp) ----
    // True when the file was written.
    bool SaveGrey16BufferToImage(int width, int height, unsigned short* grey);
    bool SaveDepthMap();

    // ---- actions (read directly by the other frame parts) ----
    QAction* newProjectAct = nullptr;
    QAction* loadImageAct = nullptr;
    QAction* loadExposureLatitudeAct = nullptr;
    QAction* exposureSeriesBrowseAct = nullptr;
    QAction* historyShowAct = nullptr;
    QAction* saveResultImageAct = nullptr;
    QAction* sendResultImageToAct = nullptr;
    QAction* exportExposureSeriesAct = nullptr;
    QAction* openProjectAct = nullptr;
    QAction* saveProjectAct = nullptr;
    QAction* saveProjectAsAct = nullptr;
    QAction* exitAct = nullptr;
    QAction* rawModuleAct = nullptr;
    QAction* editExposureLatitudeAct = nullptr;
    QAction* editWeightMapsAct = nullptr;
    QAction* postProcessingAct = nullptr;
    QAction* showInfoAct = nullptr;
    QAction* showExifAct = nullptr;
    QAction* showHistogramMenuAct = nullptr;
    QAction* showFullscreenAct = nullptr;
    QAction* styleSheet1Act = nullptr;
    QAction* styleSheet2Act = nullptr;
    QAction* styleSheet3Act = nullptr;
    QAction* styleSheet4Act = nullptr;
    QAction* styleSheet5Act = nullptr;
    QAction* styleSheet6Act = nullptr;
    QAction* styleSheet7Act = nullptr;
    QAction* styleSheetFreeAct = nullptr;
    QAction* frameColorAct = nullptr;
    QAction* restoreDefaultWindowStateAct = nullptr;
    QAction* batchProcessingAct = nullptr;
    QAction* batchProcessingHDR32Act = nullptr;
    QAction* rawDevelopmentAct = nullptr;
    QAction* benchmarkAct = nullptr;
    QAction* propertiesAct = nullptr;
    QAction* setUndoAct = nullptr;
    QAction* timelineWindowAct = nullptr;
    QAction* homepageAct = nullptr;
    QAction* aboutAct = nullptr;
    QAction* importAddonAct = nullptr;
    QAction* removeAddonAct = nullptr;
    QAction* infoAddonAct = nullptr;
    QAction* sendResultImageToQuorbelAct = nullptr;
    QAction* sequencePlayerAct = nullptr;
    QAction* panoramaViewAct = nullptr;
    QAction* compareWindowAct = nullptr;
    QAction* showHistogramAct = nullptr;
    QAction* exampleProject1Act = nullptr;
    QAction* exampleProject2Act = nullptr;
    QAction* exampleProject3Act = nullptr;
    QAction* printResultImageAct = nullptr;
    QAction* getUndoAct = nullptr;
    QAction* updatePageAct = nullptr;
    QAction* statisticAct = nullptr;
    QAction* sendResultImageToNo1Act = nullptr;
    QAction* sendResultImageToNo2Act = nullptr;
    QAction* sendResultImageToNo3Act = nullptr;
    QAction* sendResultImageToNo4Act = nullptr;

    // Weight-map painting.
    QAction* paintColorRedAct = nullptr;
    QAction* paintColorGreenAct = nullptr;
    QAction* paintColorBlueAct = nullptr;
    QAction* paintBrushAct = nullptr;
    QAction* paintSoftenAct = nullptr;
    QAction* paintFlatAct = nullptr;
    QAction* paintStampAct = nullptr;
    QAction* paintEraseAct = nullptr;
    QAction* paintSizeMinusAct = nullptr;
    QAction* paintSizePlusAct = nullptr;
    QAction* paintSizeSmallAct = nullptr;
    QAction* paintSizeSmallMediumAct = nullptr;
    QAction* paintSizeMediumAct = nullptr;
    QAction* paintSizeMediumLargeAct = nullptr;
    QAction* paintSizeLargeAct = nullptr;
    QAction* paintFullDeGhostAct = nullptr;
    QAction* paintPanoramaAct = nullptr;
    QAction* paintFullEraseAct = nullptr;

    // Toolbar objects besides actions; the window owns the two widget
    // actions that carry the logo button and the sibling combo box, so a
    // toolbar's clear() never leaves a stale action behind.
    QPushButton* logoButton = nullptr;
    GUI::CComboBox* quorbelComboBox = nullptr;
    QWidgetAction* logoButtonAction = nullptr;
    QWidgetAction* quorbelComboBoxAction = nullptr;
    QMenu* sendResultImageToMenu = nullptr;

    QMenu* fileMenu = nullptr;
    QMenu* editMenu = nullptr;
    QMenu* viewMenu = nullptr;
    QMenu* extrasMenu = nullptr;
    QMenu* infoMenu = nullptr;
    QMenu* addonMenu = nullptr;
    QMenu* projectMenu = nullptr;
    QMenu* styleMenu = nullptr;

    QToolBar* toolBar = nullptr;
    QToolBar* toolBarImage = nullptr;
    QToolBar* toolBarPaint = nullptr;

    QString m_sLoadFilter;
    QString m_sProjectFilter;
    QString m_sProjectFilterCopy;

    // Docks and sub-windows.
    HDRExposureDockWidget* m_pExposureSeriesDock = nullptr;
    HDROperatorDockWidget* m_pHDROperatorDock = nullptr;
    HDRExifDockwidget* m_pExifDock = nullptr;
    HDRHistogramDockWidget* m_pHistogramDock = nullptr;
    HDRPostProcessingDockWidget* m_pPostProcessingDockWidget = nullptr;
    HDRPresetsDockWidget* m_pPresetsDockWidget = nullptr;
    HDRInfoDockWidget* m_pInfoDockWidget = nullptr;
    HDRInfoDockWidget* m_pInfoDockWidgetStart = nullptr;
    HDROptionsWindow* m_pOptionsWindow = nullptr;
    HDRWelcomeWindow* m_pWelcomeWindow = nullptr;
    HDRRAWDevelopmentWindow* m_pRAWDevelopmentWindow = nullptr;
    HDRAboutWindow* m_pAboutWindow = nullptr;
    HDRStyleSelectWindow* m_pStyleSelectWindow = nullptr;
    HDRPanoramaView* m_pPanoramaView = nullptr;
    HDRHistoryView* m_pHistoryView = nullptr;
    HDRAlgorithmBrowser* m_pAlgorithmBrowser = nullptr;
    CGeometryPainter* m_pGeometryPainter = nullptr;
    CStencilPainter* m_pStencilPainter = nullptr;
    CSequencePlayer* m_pSequencePlayer = nullptr;
    CCompareDockWidget* m_pCompareDockWidget = nullptr;
    HDRTimelineDockWidget* m_pTimelineDockWidget = nullptr;
    CRawModule* m_pRawModule = nullptr;
    CSelectivePainter* m_pSelectivePainter = nullptr;
    CTextureSelector* m_pTextureSelector = nullptr;
    HDRStatisticWindow* m_pStatisticWindow = nullptr;
    HDRBenchmarkWindow* m_pBenchmarkWindow = nullptr;
    CCropWindow* m_pCropWindow = nullptr;
    CCropWindow* m_pCropWindowES = nullptr;
    HDRBatchWindow* m_pBatchWindow = nullptr;
    IBatchEnvironment* m_pBatchEnvironment = nullptr;
    HDRPresetCombineWindow* m_pPresetCombineWindow = nullptr;
    // Null when no update server is configured.
    FileDownloader* m_pWelcomeDownloader = nullptr;
    FileDownloader* m_pVersionsDownloader = nullptr;

    QStringList m_QuorbelDisplayNames;
    QString m_sStartText;
    QString m_sStartTextCopy;
    QString m_sHomepageLink;
    QString m_sUpdatePageLink;
    QString m_sCaptionSuffix;
    // The notice of a newer version and the news for the logo button (HTML,
    // empty when there is none); filled from the versions file.
    QString m_sUpdateText;
    QString m_sNewsText;
    int m_iWelcomeShown = 0;
    int m_iChangeCounter = 0;
    double m_dInitTime = 0.0;
    CStyleTheme m_StyleTheme;

signals:
    void CreatePixmapThreadSafeSignal();

public slots:
    void importAddonClicked();
    void removeAddonClicked();
    void infoAddonClicked();
    void exit();
    // The exposure dock's colour choice (hdrmainwindow_docks.cpp).
    void weightColorSelected();
    // A row's global weight slider: a user's move selects the custom preset.
    void globalWeightChanged(CExposure* exposure, float weight);
    void pushToFront();
    bool newProject();
    void openProject(QString path = QString());
    void exampleProject();
    void saveProject();
    void saveProjectAs();
    void loadImage(QString path = QString(), bool forceNewProject = true);
    // Saves the current result (dialog, or the hand-off's prepared path).
    void saveResultImage(QString FilePath = QString(), bool bSendTo = false);
    // Prints the shown result, fitted to the page with a margin.
    void printResultImage();
    void loadExposureLatitude(QStringList files = QStringList(), bool forceNewProject = true);
    void postLoad(bool fromProject = false, bool projectInPostProcessing = false, bool unused = false);
    // True when the series holds the loaded pictures.
    bool loadExposureLatitudeVecSExp(QVector<SExposure> exposures, bool forceNewProject = true);
    void exposureSeriesBrowse();
    void batchProcessing();
    void batchProcessingHDR32();
    void updateDockWidgets(int step);
    void postProcessing();
    // The presets dock's choices: a tile chosen by the user (two
    // arguments), and a tile's thumbnail or its preset made current.
    void updatePostProcessing(CPostProcessing* preset, HDRPresetGroupBox* tile, bool previewOnly);
    void updatePostProcessing(CPostProcessing* preset, HDRPresetGroupBox* tile);
    void updateCurrentPostProcessing();
    void updateCurrentPostProcessingForced(bool force);
    void presetCombineClicked();
    void showResultImage();
    void updateExposureDisplay(bool showSelected = false, bool updatePixmap = true, bool dockFlag = false);
    void editWeightMaps(bool visible = true);
    bool SetPaintPanoramaButtonState(bool on);
    void paintColorSelect();
    void paintBrush();
    void paintSoften();
    void paintFlat();
    void paintErase();
    void paintStamp();
    void paintSizePlusMinus();
    void paintSizeSelect();
    void paintDeGhostFull();
    // The HDR operator dock's reports: an operator or parameter change merges
    // again when the remembered state changed (real-time mode) or lights the
    // refresh button; a forced change always merges in real-time mode.
    void operatorUpdated();
    void operatorUpdatedForced();
    // De-ghost recomputations (the workflow's editing steps fill them in).
    void DeGhostFull();
    void DeGhostHDROnly();
    void DeGhostErase();
    void paintEraseFull();
    void paintPanoramaClicked();
    void frameColorClicked(bool ambient);
    void showInfoClicked();
    void showInfoClickedExternal(bool checked);
    void infoDockClosed();
    void showExifClicked();
    void exifDockClosed();
    void showHistogramClicked(QAction* sender);
    void histogramDockClosed();
    void OnCompareWindowAct();
    void OnCompareWindowClosed();
    void OnTimelineWindowAct();
    void OnTimelineWindowClosed();
    void dockVisibilityChanged(bool visible);
    void showFullscreenClicked();
    // The undo points and the history viewer (hdrmainwindow_undo.cpp).
    void setUndo();
    void SetUndo();
    void getUndo();
    void clearUndo();
    void historyShow();
    void hideAllSubWindows();
    void restoreDefaultWindowState();
    void resetWindowState();
    void highlightPostProcessingDockWidget();
    void highlightPresetsDockWidget();
    void showWelcomeWindow();
    void properties();
    void statistic();
    void benchmark();
    void about();
    void sequencePlayer();
    void panoramaView();
    void styleSheetActClicked();
    void tarnwoldLogo();
    void homepage();
    void OpenHomepage();
    void updatePage();
    void help();
    void getDownloadedWelcomeText();
    void getDownloadedVersionText();
    void SelectedQuorbelComboBoxChanged(int index);

    // ---- the image preview's signals and controls (hdrmainwindow_preview.cpp;
    // the mode toggles and refresh in hdrmainwindow_workflow.cpp) ----
    void previewModeToggled(bool on);
    void realTimeModeToggled(bool on);
    void refreshClicked();
    void OnImageCrop();
    void Mirror();
    void Flip();
    void RotateLeft();
    void RotateRight();
    void showLimitsClicked();
    void showHeatmapClicked();
    void geometryClicked();
    void alignScrollClicked();
    void alignRotateClicked();
    void alignZoomClicked();
    void alignMikroClicked();
    void alignDetailClicked();
    void weightSliderUpdated();
    void brushOpacitySliderUpdated();
    void brushSliderUpdated();
    void weightDrawEnded(QVarLengthArray<QPoint> points, f32 size, f32 opacity);
    void weightDrawQuit();
    // The histogram dock's picture and the large histogram in the preview
    // (hdrmainwindow_display.cpp).
    void updateHistogram();
    void showHistogram();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The image toolbar beside the main toolbar while both fit the window's
    // width, else on a row of its own.
    void ArrangeToolBarRows();
    // Shows or hides a dock of the left column; a shown one is the current tab.
    void ShowDockOnTop(QDockWidget* dock, bool show);
    void createActions();
    void createActionsPaint();
    void createMenus();
    void createToolBar();
    void createToolBarPaint();
    // Creates the HDR operator dock and installs its environment.
    void createOperatorDock();
    // The RAW development window, the environment it asks and the dock's
    // de-ghosting taken from it.
    void createRawDevelopmentWindow();
    // The batch window and what it asks of the main window (hdrmainwindow_batch.cpp).
    void createBatchWindow();
    void ReleaseBatchEnvironment();
    // Hands the operator dock's kernel name and parameter block to the series.
    void TakeOperatorSettings();
    void createDocksAndWindows();
    void createWorkflowConnections();
    void RemoveDockEnvironment();
    void createShortcuts();
    // Builds the exposure dock and installs what its rows ask of this window
    // (hdrmainwindow_docks.cpp).
    void createExposureDock();
    void removeExposureDockHost();
    // Builds the presets dock and answers its questions (hdrmainwindow_presets.cpp).
    void createPresetsDock();
    void createPresetExchange();
    void deletePresetExchange();
    // A new project: no thumbnails, every preset as its file holds it, no search.
    void ResetPresetsDock();
    void setShortcut(QAction* action, const QString& name);
    // Pauses the preset previews around a modal tool window.
    void PausePresetPreviews();
    void ResumePresetPreviews();
    void LoadAllQuorbelSeriesIniInformation();
    void LoadAllLinkIniInformation();
    void AddonInstallBase();
    void AddonCleanupFiles();
    void AddonLoadAllInformation();
    void LoadAllTextures();
    void ReleaseAddonDockEnvironment();
    QString AddonProductName() const;
    void AddonMessage(int icon, const QString& title, const QString& text);
    void endPaintMode();
    void ShowSeriesResult();
    void DeleteSeries();
    // The thumbnail of a tile (step one of a binding).
    void RenderTileThumbnail(CPostProcessing* preset, HDRPresetGroupBox* tile, bool preview);
    // Recomputes the bound preset into the main result buffer and shows it.
    void ComputeMainResult(CPostProcessing* preset, bool preview);
    void ExclusiveCheck(const QList<QAction*>& group, QAction* sender);
    // Who asked for the paint mode: its action, the paint toolbar's
    // visibility, or the program.
    enum EPaintRequest { ePaintFromAction, ePaintFromToolbar, ePaintFromProgram };
    void EditWeightMaps(bool visible, EPaintRequest from);
    // A tool action's change: the other tools and the stamp follow.
    void PaintToolToggled(QAction* tool);
    // Builds the preview, installs its host and connects its signals.
    void createImagePreview();
    // Recomputes the series' HDR image and shows it.
    void RecomputeAndShowSeries();
    // Shows the result of the current step: the bound preset's in the
    // post-processing step, else the merged picture.
    void ShowCurrentResult();

    QMutex m_PixmapMutex;
    QWaitCondition m_PixmapWaitCondition;
    HDRPixmapService* m_pPixmapService = nullptr;
    HDRImagePreview* m_pImagePreview = nullptr;
    // What the preview asks of this window (hdrmainwindow_preview.cpp).
    struct IImagePreviewHost* m_pPreviewHost = nullptr;
    HDRStatistic* m_pStatistic = nullptr;
    CExposureSeries* m_pExposureSeries = nullptr;
    CropAnswer m_CropAnswer;
    HistoryChooser m_HistoryChooser;
    QString m_sUserFolder;
    QString m_sHomePath;
    QString m_sProjectPath;
    QRect m_SavedGeometry = QRect(0, 0, -1, -1);
    bool m_bWasMaximised = false;
    // Visibility recorded on entering the hide-interface mode: exposure,
    // HDR-operator, presets, post-processing, histogram, EXIF and info docks,
    // paint and main toolbar, compare and timeline docks.
    bool m_abHiddenVisible[11] = {};
    CShortcutHelper* m_pShortcutHelper = nullptr;
    IPresetsDockEnvironment* m_pPresetsEnvironment = nullptr;
    struct IExposureDockHost* m_pExposureDockHost = nullptr;
    // What the timeline dock asks of this window, and the dock as the
    // project commands see it (hdrmainwindow_docks.cpp).
    void createTimelineDock();
    ITimelineUndoHost* m_pTimelineHost = nullptr;
    ITimelineDockService* m_pTimelineService = nullptr;
    IPresetExchangeEnvironment* m_pPresetExchangeEnvironment = nullptr;
    bool m_bFitOnFirstCalculation = true;
    int m_iWorkflowStep = 0;
    IPostProcessingDockEnvironment* m_pDockEnvironment = nullptr;
    double m_dStartTime = 0.0;
    // The selective painter's model and what it installs (hdrmainwindow_painter.cpp).
    void InstallSelectivePainter();
    void RemoveSelectivePainter();
    CSePa_Document* m_pSePaDocument = nullptr;
    CSePa_ProjectPart* m_pSePaProjectPart = nullptr;
    CSePa_PostProcessingPaint* m_pSePaPaint = nullptr;
    Addons::Table m_Addons;
    QStringList m_lImportedAddons;
    QStringList m_lRemovedAddons;
    struct SAddonDockEnvironment;
    SAddonDockEnvironment* m_pAddonDockEnvironment = nullptr;

    // ---- HDR step edits (hdrmainwindow_hdrstep.cpp) ----
public slots:
    void editExposureLatitude();
    void activateExposure(CExposure* pExposure, bool bActive);
    void synExposureValueChanged(CExposure* pExposure, float fExposureValue);
    void syntheticExposure(CExposure* pExposure);
    void deleteExposure(CExposure* pExposure);
    void rawModule();

public:
    // true: also redisplays and selects step 1.
    void UpdateHDRForced(bool redisplay);
    void UpdateRAWAdjust(MP_RAWADJUST_DATA data);
    CRawModule* RawModule() const { return m_pRawModule; }

    // ---- crop and orientation (hdrmainwindow_crop.cpp) ----
    static constexpr int kMinCropSize = 500;
    // 0 taken as selected, -9 widened to the minimum size, -2 no crop data
    // or no series; the rectangle goes to the pointers that are not null.
    qint32 CalcCropRectCoordsFromCropData(SCropData* CropData, qint32* x1, qint32* x2, qint32* y1, qint32* y2);
    void CropExposureSeriesFromCropData(SCropData* CropData);
    CCropWindow* CropWindow() const { return m_pCropWindow; }
    CCropWindow* CropWindowES() const { return m_pCropWindowES; }

    // ---- weight-map painting (hdrmainwindow_weightpaint.cpp) ----
public slots:
    void displayExposureColour(CExposure* pExposure);
    void displayExposureWeightmap(CExposure* pExposure);

public:
    void startWeightmapPainting(bool on);
    void SetPaintPanoramaActionByMode();
    // The exposure painted by a stroke: that of the checked colour (blue
    // before green before red), null without one.
    CExposure* PaintedExposure() const;
    CExposure* DisplayedExposure() const { return m_pDisplayedExposure; }
    bool DisplayedExposureColour() const { return m_bDisplayedExposureColour; }

private:
    // The compare dock's source of buffers and steps (hdrmainwindow_display.cpp).
    void InstallCompareSource();
    void RemoveCompareSource();
    ICompareSource* m_pCompareSource = nullptr;
    // Recomputes the merged image in real-time mode (true when it computed),
    // else lights the refresh button.
    bool RecomputeOrFlag(bool forced);
    // The merged image and, in the post-processing step, the bound preset
    // after the geometry changed.
    void RecomputeAfterGeometryChange(unsigned hdrCategories, unsigned delay);
    void RunOneAlignmentPass(int pass, const char* counter);
    void OrientSeries(int operation);
    void ClearWeightsAndDeGhost(bool deGhost, unsigned categories);
    // The picture of the HDR step: the paint composite while the paint
    // toolbar shows, else the merged image.
    QPixmap SeriesPicture();
    CExposure* m_pDisplayedExposure = nullptr;
    bool m_bDisplayedExposureColour = false;

    // ---- exports of the series (hdrmainwindow_exports.cpp) ----
public slots:
    // Every exposure as an RGBA TIFF with its weight map as alpha, opened in
    // the external editor; an empty path asks with the save dialog.
    void exportExposureSeries(QString path);
    void exportExposureSeries();
    // Three, five or nine brackets derived from the result.
    void createExposureSeries(QString path);
    void createExposureSeries();

public:
    // 0 written, 1 nothing written (ending), -1 no memory, -2 not written.
    int ExportExposureFile(QString const& path, unsigned short* rgb, unsigned short* automaticWeight,
                           short* manualWeight, int width, int height, int index, QString const& masterPath);
    void CalcVideoAnim(bool metadata, int unused, int quality, int width, int focal, int light, int rotation,
                       int stereo, QString author, QString title);
    void CalcWebAnim(bool metadata, int unused, int quality, int width, int focal, int light, int rotation,
                     int stereo, QString author, QString title);
    void ExportVrml(float density, float size, float height, int baseForm, bool fallOff, float thickness);
    // How the exports hand their files to the external editor; tests listen.
    // Empty restores the launcher.
    using ExportEditorStarter = std::function<void(const QString& application, const QStringList& files)>;
    static void SetExportEditorStarter(ExportEditorStarter starter);
    // What the last export wrote (movie, page or scene path; empty: nothing).
    QString LastExportPath() const { return m_sLastExportPath; }

private:
    void StartExportEditor(const QString& application, const QStringList& files);
    // Leaves weight-map painting and switches the heat map off.
    void LeaveExportPaintStates();
    // The results folder of the settings store, else the remembered dialog folder.
    QString ExportStartFolder(bool* fromResults);
    // The series export's dialog (the proposal with its ending); empty when cancelled.
    QString AskSeriesExportPath();
    // The exposures' and the result's buffers of the working size.
    bool ExportFrameSource(struct SExportFrameSource* source);
    QString m_sLastExportPath;

    // The history viewer, reading through this window's history service
    // (hdrmainwindow_historyview.cpp).
    void createHistoryView();

public:
    // The automatic undo point before a tool opens, while its option of the
    // settings store is checked and a series is loaded (hdrmainwindow_undo.cpp).
    enum EUndoTool { eUndoToolWeightPaint, eUndoToolRAW, eUndoToolSelectivePaint, eUndoToolStencil };
    bool AutoUndoBeforeTool(EUndoTool tool);

    // ---- received files, drops, import lists and stacking (hdrmainwindow_received.cpp,
    // hdrmainwindow_stacking.cpp) and the hand-off to other programs (hdrmainwindow_handoff.cpp) ----
public:
    // The host that sent the images through an import list ("none" after a
    // new project discarded a series) and the host's source folder.
    QString ImportApplication() const { return m_sImportApplication; }
    QString ImportSourceFolder() const { return m_sImportSourceFolder; }
    // The folder a drop hands to the batch window's series browser; its next
    // opening takes it once.
    void setDragDropFolder(const QString& folder) { m_sBatchDragDropFolder = folder; }
    QString TakeDragDropFolder();
    QString DragDropFolder() const { return m_sBatchDragDropFolder; }
    void SetImportApplication(QString name);
    void SendToImportApplication();
    // Starts the program of the identifier with the files (no shell); false
    // (after the warning) when it could not be started or failed.
    bool startExternalProgram(QString identifier, QStringList files);
    void LoadSelectedQuorbelVersionFromIni();
    void SaveSelectedQuorbelVersionToIni();
    const QStringList& QuorbelApplications() const { return m_QuorbelApplications; }
    const QStringList& QuorbelDisplayNames() const { return m_QuorbelDisplayNames; }
    // The file the last hand-off wrote (empty when none was written).
    QString LastHandOffPath() const { return m_sLastHandOffPath; }

public slots:
    void receiveMessage(QString message);
    void loadAndStackImages(QStringList FilePaths = QStringList(), bool bForceNewProject = true);
    void sendResultImageToQuorbel();
    void sendResultImageTo();
    void sendResultImageToNo1();
    void sendResultImageToNo2();
    void sendResultImageToNo3();
    void sendResultImageToNo4();
    void saveResultImageAndSendTo(QString ExternalEditor, bool useOriginalPath, QString format);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void ReadReceivedImportList(const QString& path);
    bool RefuseExampleExport();
    void InstallReceivedServices();
    void RemoveReceivedServices();
    QString m_sImportApplication;
    QString m_sImportSourceFolder;
    QStringList m_QuorbelApplications;
    QString m_sBatchDragDropFolder;
    QString m_sLastHandOffPath;
    class ISeriesAlignServices* m_pReceivedServices = nullptr;
};

// The one main window (null before its construction starts and after it is
// destroyed).
extern HDRMainWindow* g_pHDRMainWindow;
