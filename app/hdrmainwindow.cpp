/*
 * Builds the program's main window, wires its parts together and decides when it may close. The
 * constructor registers the window with shared services, then makes the options window, actions,
 * menus, toolbars and docks in that order, because later steps use objects that earlier ones made.
 * Two tables of action definitions drive the action set-up, and menus and toolbars share the
 * resulting QAction objects. Near the end of start-up a file is opened or a recovered project
 * offered, and the versions download may begin. After that the application-wide event filter, the
 * close sequence and the destructor look after the running window and its teardown.
 */
#include "hdrmainwindow.h"
#include "SePa_Window.h"
#include "variantbrowser.h"
#include "hdrimagepreviewhost.h"
#include "presetsdockenvironment.h"

#include <algorithm>
#include <cmath>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QSizePolicy>
#include <QToolBar>
#include <QTimer>
#include <QWidgetAction>

#include <iostream>

#include "GUI_ComboBox.h"
#include "InstallPaths.h"
#include "QZ_Global.h"
#include "core/MP_calc.h"
#include "core/MP_settings.h"
#include "databufferio.h"
#include "exposureseries.h"
#include "filedownloader.h"
#include "hdraboutwindow.h"
#include "hdrapplication.h"
#include "hdrwelcomewindow.h"
#include "stencilpainter.h"
#include "sequenceplayer.h"
#include "textureselector.h"
#include "SePa_PostProcessing.h"
#include "updateserver.h"
#include "hdrcursor.h"
#include "hdrslider.h"
#include "hdrdialogs.h"
#include "hdricons.h"
#include "hdrpixmapcreator.h"
#include "hdrprogress.h"
#include "hdrstyleselectwindow.h"
#include "options.h"

HDRMainWindow* g_pHDRMainWindow = nullptr;

namespace {

// Holds the leading dot, so a "*" in front of it makes a complete file dialog pattern.
constexpr const char* kProjectExtension = ".hdrQuorbel";
// Caps of the two downloads: a welcome page and a versions file are small.
constexpr qint64 kWelcomeMaxBytes = 1024 * 1024;
// This is 65536 bytes. FileDownloader accepts a body of exactly that size and fails one of 65537.
constexpr qint64 kVersionsMaxBytes = 64 * 1024;

// The heading tag makes Qt render the tooltip as rich text. The text goes in unescaped, so markup
// inside a translation takes effect and a literal angle bracket would have to be written as an
// entity.
QString RichToolTip(const QString& text) { return "<H3><p>" + text + "</p></H3><p></p>"; }

// eNoCheck gives a plain action. eOff and eOn both give a checkable one and differ only in the
// state it starts with.
enum ECheck { eNoCheck, eOff, eOn };

// One action of the main window: where it is kept, its source text, its
// theme icon, its check state, whether it starts enabled and what it runs.
struct SActionDef {
    // A pointer to member, so that one loop can store each new QAction in the window's own field
    // through this->*(def.member). createActions also compares it to find the one row whose text
    // becomes a rich tooltip.
    QAction* HDRMainWindow::*member;
    // Source text for tr(). In kActions it must point to a string, even if an empty one, because
    // createActions reads its first character; in kPaintActions a null pointer is allowed and
    // means no text.
    const char* text;
    const char* icon;
    ECheck check;
    // Only createActions reads this. createActionsPaint leaves its actions at the QAction default,
    // which is enabled.
    bool enabled;
    // A plain function or a lambda without captures. Null is allowed in kActions, where
    // createActions then makes no connection; createActionsPaint connects without a test, so its
    // rows need a handler.
    void (*handler)(HDRMainWindow*);
};

void SaveResult(HDRMainWindow* w) { w->saveResultImage(); }
void PrintResult(HDRMainWindow* w) { w->printResultImage(); }

// createActions walks this table once, so besides its member in the class a new action needs just
// a row here. The translation context must stay "HDRMainWindow", because tr() looks texts up under
// the class name; under another context the untranslated source text would show. The group
// headings tell where an action appears, but the placing itself is done by createMenus and
// setupToolBar.
const SActionDef kActions[] = {
    // "Datei"
    {&HDRMainWindow::newProjectAct, QT_TRANSLATE_NOOP("HDRMainWindow", "Startseite"), "newProject", eNoCheck, true,
     [](HDRMainWindow* w) { w->newProject(); }},
    {&HDRMainWindow::loadImageAct, QT_TRANSLATE_NOOP("HDRMainWindow", "Einzelbild laden..."), "loadImage", eNoCheck,
     true, [](HDRMainWindow* w) { w->loadImage(); }},
    {&HDRMainWindow::loadExposureLatitudeAct, QT_TRANSLATE_NOOP("HDRMainWindow", "Belichtungsreihe laden..."),
     "loadExposureLatitude", eNoCheck, true, [](HDRMainWindow* w) { w->loadExposureLatitude(); }},
    {&HDRMainWindow::exposureSeriesBrowseAct, QT_TRANSLATE_NOOP("HDRMainWindow", "Belichtungsreihen-Browser..."),
     "batchbrowser", eNoCheck, true, [](HDRMainWindow* w) { w->exposureSeriesBrowse(); }},
    {&HDRMainWindow::historyShowAct, QT_TRANSLATE_NOOP("HDRMainWindow", "History anzeigen..."), "History", eNoCheck,
     true, [](HDRMainWindow* w) { w->historyShow(); }},
    {&HDRMainWindow::saveResultImageAct, QT_TRANSLATE_NOOP("HDRMainWindow", "Ergebnisbild speichern..."),
     "saveResultImage", eNoCheck, false, SaveResult},
    {&HDRMainWindow::sendResultImageToAct, QT_TRANSLATE_NOOP("HDRMainWindow", "Ergebnisbild extern öffnen"),
     "sendResultImageTo_menu", eNoCheck, false, [](HDRMainWindow* w) { w->sendResultImageTo(); }},
    {&HDRMainWindow::exportExposureSeriesAct, QT_TRANSLATE_NOOP("HDRMainWindow", "Belichtungsreihe exportieren..."),
     "exportExposureSeries", eNoCheck, false, [](HDRMainWindow* w) { w->exportExposureSeries(); }},
    {&HDRMainWindow::openProjectAct, QT_TRANSLATE_NOOP("HDRMainWindow", "Projekt öffnen..."), "openProject",
     eNoCheck, true, [](HDRMainWindow* w) { w->openProject(); }},
    {&HDRMainWindow::saveProjectAct, QT_TRANSLATE_NOOP("HDRMainWindow", "Projekt speichern"), "saveProject",
     eNoCheck, false, [](HDRMainWindow* w) { w->saveProject(); }},
    {&HDRMainWindow::saveProjectAsAct, QT_TRANSLATE_NOOP("HDRMainWindow", "Projekt speichern unter..."),
     "saveProjectAs", eNoCheck, false, [](HDRMainWindow* w) { w->saveProjectAs(); }},
    {&HDRMainWindow::exitAct, QT_TRANSLATE_NOOP("HDRMainWindow", "Beenden"), "ProgramQuit", eNoCheck, true,
     [](HDRMainWindow* w) { w->exit(); }},
    // "Bearbeiten"
    {&HDRMainWindow::rawModuleAct, QT_TRANSLATE_NOOP("HDRMainWindow", "Raw Adjust Window"), "RAWadjust", eNoCheck,
     false, [](HDRMainWindow* w) { w->rawModule(); }},
    {&HDRMainWindow::editExposureLatitudeAct, QT_TRANSLATE_NOOP("HDRMainWindow", "Belichtungsreihe bearbeiten"),
     "editExposureLatitude", eOff, false, [](HDRMainWindow* w) { w->editExposureLatitude(); }},
    {&HDRMainWindow::editWeightMapsAct, QT_TRANSLATE_NOOP("HDRMainWindow", "Gewichtungsmaps bearbeiten"),
     "editWeightMaps", eOff, false, [](HDRMainWindow* w) { w->editWeightMaps(); }},
    {&HDRMainWindow::postProcessingAct, QT_TRANSLATE_NOOP("HDRMainWindow", "Tonemapping/Post-Processing"),
     "postProcessing", eOff, false, [](HDRMainWindow* w) { w->postProcessing(); }},
    // "Ansicht"
    {&HDRMainWindow::showInfoAct, QT_TRANSLATE_NOOP("HDRMainWindow", "Informationsfenster"), "help", eOff, false,
     [](HDRMainWindow* w) { w->showInfoClicked(); }},
    {&HDRMainWindow::showExifAct, QT_TRANSLATE_NOOP("HDRMainWindow", "Exif"), "showExifInfo", eOff, false,
     [](HDRMainWindow* w) { w->showExifClicked(); }},
    {&HDRMainWindow::showHistogramMenuAct, QT_TRANSLATE_NOOP("HDRMainWindow", "Histogramm"), "histogramm", eOff,
     false, [](HDRMainWindow* w) { w->showHistogramClicked(w->showHistogramMenuAct); }},
    {&HDRMainWindow::showFullscreenAct, QT_TRANSLATE_NOOP("HDRMainWindow", "Interface ein/ausblenden"),
     "HideInterface", eOff, false, [](HDRMainWindow* w) { w->showFullscreenClicked(); }},
    {&HDRMainWindow::styleSheet1Act, QT_TRANSLATE_NOOP("HDRMainWindow", "StyleSheet 1"), "StyleSheet1", eOff, true,
     [](HDRMainWindow* w) { w->styleSheetActClicked(); }},
    {&HDRMainWindow::styleSheet2Act, QT_TRANSLATE_NOOP("HDRMainWindow", "StyleSheet 2"), "StyleSheet2", eOff, true,
     [](HDRMainWindow* w) { w->styleSheetActClicked(); }},
    {&HDRMainWindow::styleSheet3Act, QT_TRANSLATE_NOOP("HDRMainWindow", "StyleSheet 3"), "StyleSheet3", eOff, true,
     [](HDRMainWindow* w) { w->styleSheetActClicked(); }},
    {&HDRMainWindow::styleSheet4Act, QT_TRANSLATE_NOOP("HDRMainWindow", "StyleSheet 4"), "StyleSheet4", eOff, true,
     [](HDRMainWindow* w) { w->styleSheetActClicked(); }},
    {&HDRMainWindow::styleSheet5Act, QT_TRANSLATE_NOOP("HDRMainWindow", "StyleSheet 5"), "StyleSheet5", eOff, true,
     [](HDRMainWindow* w) { w->styleSheetActClicked(); }},
    {&HDRMainWindow::styleSheet6Act, QT_TRANSLATE_NOOP("HDRMainWindow", "StyleSheet 6"), "StyleSheet6", eOff, true,
     [](HDRMainWindow* w) { w->styleSheetActClicked(); }},
    {&HDRMainWindow::styleSheet7Act, QT_TRANSLATE_NOOP("HDRMainWindow", "StyleSheet 7"), "StyleSheet7", eOff, true,
     [](HDRMainWindow* w) { w->styleSheetActClicked(); }},
    {&HDRMainWindow::styleSheetFreeAct, QT_TRANSLATE_NOOP("HDRMainWindow", "StyleSheet free"), "StyleSheetFree",
     eOff, true, [](HDRMainWindow* w) { w->styleSheetActClicked(); }},
    // frameColorAct: empty text, checked, disabled; connected through toggled(bool).
    {&HDRMainWindow::frameColorAct, "", "FrameColor", eOn, false, nullptr},
    {&HDRMainWindow::restoreDefaultWindowStateAct, QT_TRANSLATE_NOOP("HDRMainWindow", "Fenster zurücksetzen"),
     "ResetWindowPositions", eNoCheck, true, [](HDRMainWindow* w) { w->resetWindowState(); }},
    // "Extras"
    {&HDRMainWindow::batchProcessingAct,
     QT_TRANSLATE_NOOP("HDRMainWindow", "Stapelverarbeitung (HDR + Tonemapping)..."), "batch", eNoCheck, true,
     [](HDRMainWindow* w) { w->batchProcessing(); }},
    {&HDRMainWindow::batchProcessingHDR32Act, QT_TRANSLATE_NOOP("HDRMainWindow", "Stapelverarbeitung (HDR)..."),
     "batch", eNoCheck, true, [](HDRMainWindow* w) { w->batchProcessingHDR32(); }},
    {&HDRMainWindow::rawDevelopmentAct, QT_TRANSLATE_NOOP("HDRMainWindow", "RAW-Entwicklung..."), "rawdevelopment",
     eNoCheck, true, [](HDRMainWindow* w) { w->rawDevelopment(); }},
    {&HDRMainWindow::benchmarkAct, QT_TRANSLATE_NOOP("HDRMainWindow", "Benchmark"), "Benchmark", eNoCheck, true,
     [](HDRMainWindow* w) { w->benchmark(); }},
    {&HDRMainWindow::propertiesAct, QT_TRANSLATE_NOOP("HDRMainWindow", "Einstellungen..."), "properties", eNoCheck,
     true, [](HDRMainWindow* w) { w->properties(); }},
    {&HDRMainWindow::setUndoAct, QT_TRANSLATE_NOOP("HDRMainWindow", "Undopunkt setzen"), "UndoSpeichern", eNoCheck,
     false, [](HDRMainWindow* w) { w->setUndo(); }},
    {&HDRMainWindow::timelineWindowAct, QT_TRANSLATE_NOOP("HDRMainWindow", "Timeline"), "Timeline", eOff, false,
     [](HDRMainWindow* w) { w->OnTimelineWindowAct(); }},
    // "Information"
    {&HDRMainWindow::homepageAct, QT_TRANSLATE_NOOP("HDRMainWindow", "HDR Quorbel Homepage"), "Web", eNoCheck, true,
     [](HDRMainWindow* w) { w->homepage(); }},
    {&HDRMainWindow::aboutAct, QT_TRANSLATE_NOOP("HDRMainWindow", "Über HDR Quorbel..."), "About", eNoCheck, true,
     [](HDRMainWindow* w) { w->about(); }},
    // "Addons"
    {&HDRMainWindow::importAddonAct, QT_TRANSLATE_NOOP("HDRMainWindow", "Addon importieren"), "AddonImport",
     eNoCheck, true, [](HDRMainWindow* w) { w->importAddonClicked(); }},
    {&HDRMainWindow::removeAddonAct, QT_TRANSLATE_NOOP("HDRMainWindow", "Addon entfernen"), "AddonRemove", eNoCheck,
     true, [](HDRMainWindow* w) { w->removeAddonClicked(); }},
    {&HDRMainWindow::infoAddonAct, QT_TRANSLATE_NOOP("HDRMainWindow", "Addon Informationen"), "AddonInfo", eNoCheck,
     true, [](HDRMainWindow* w) { w->infoAddonClicked(); }},
    // Only in the main toolbar (the hand-off action's text is a rich tooltip).
    {&HDRMainWindow::sendResultImageToQuorbelAct,
     QT_TRANSLATE_NOOP("HDRMainWindow",
                       "Überträgt das aktuelle Bild an die ausgewählte Anwendung der 'quorbel'-Produktfamilie."),
     "sendResultImageToQuorbel", eNoCheck, false, [](HDRMainWindow* w) { w->sendResultImageToQuorbel(); }},
    {&HDRMainWindow::sequencePlayerAct, QT_TRANSLATE_NOOP("HDRMainWindow", "Bildsequenz Player"), "SequencePlayer",
     eNoCheck, false, [](HDRMainWindow* w) { w->sequencePlayer(); }},
    {&HDRMainWindow::panoramaViewAct, QT_TRANSLATE_NOOP("HDRMainWindow", "Panorama Viewer"), "panorama", eNoCheck,
     true, [](HDRMainWindow* w) { w->panoramaView(); }},
    {&HDRMainWindow::compareWindowAct, QT_TRANSLATE_NOOP("HDRMainWindow", "Compare Window"), "CompareWindow", eOff,
     true, [](HDRMainWindow* w) { w->OnCompareWindowAct(); }},
    {&HDRMainWindow::showHistogramAct, QT_TRANSLATE_NOOP("HDRMainWindow", "Histogramm"), "histogramm", eOff, false,
     [](HDRMainWindow* w) { w->showHistogramClicked(w->showHistogramAct); }},
    // In no menu and no toolbar.
    {&HDRMainWindow::exampleProject1Act, QT_TRANSLATE_NOOP("HDRMainWindow", "Beispiel laden"), "Example1", eNoCheck,
     true, [](HDRMainWindow* w) { w->exampleProject(); }},
    {&HDRMainWindow::exampleProject2Act, QT_TRANSLATE_NOOP("HDRMainWindow", "Beispiel laden"), "Example2", eNoCheck,
     true, [](HDRMainWindow* w) { w->exampleProject(); }},
    {&HDRMainWindow::exampleProject3Act, QT_TRANSLATE_NOOP("HDRMainWindow", "Beispiel laden"), "Example3", eNoCheck,
     true, [](HDRMainWindow* w) { w->exampleProject(); }},
    {&HDRMainWindow::printResultImageAct, QT_TRANSLATE_NOOP("HDRMainWindow", "Ergebnisbild drucken..."),
     "ErgebnisbildDrucken", eNoCheck, false, PrintResult},
    {&HDRMainWindow::getUndoAct, QT_TRANSLATE_NOOP("HDRMainWindow", "Undopunkt holen"), "UndoLaden", eNoCheck, false,
     [](HDRMainWindow* w) { w->getUndo(); }},
    {&HDRMainWindow::updatePageAct, QT_TRANSLATE_NOOP("HDRMainWindow", "HDR Quorbel updatePage"), "Web", eNoCheck,
     true, [](HDRMainWindow* w) { w->updatePage(); }},
    // In the "Information" menu, after "about".
    {&HDRMainWindow::statisticAct, QT_TRANSLATE_NOOP("HDRMainWindow", "Statistik"), "Statistic", eNoCheck, true,
     [](HDRMainWindow* w) { w->statistic(); }},
};

// The weight-map painting actions: the text is the rich tooltip of its source
// (none for the two size steps).
const SActionDef kPaintActions[] = {
    {&HDRMainWindow::paintColorRedAct, QT_TRANSLATE_NOOP("HDRMainWindow", "paintColorRedAct"), "PaintRed", eOff, true,
     [](HDRMainWindow* w) { w->paintColorSelect(); }},
    {&HDRMainWindow::paintColorGreenAct, QT_TRANSLATE_NOOP("HDRMainWindow", "paintColorGreenAct"), "PaintGreen", eOff,
     true, [](HDRMainWindow* w) { w->paintColorSelect(); }},
    {&HDRMainWindow::paintColorBlueAct, QT_TRANSLATE_NOOP("HDRMainWindow", "paintColorBlueAct"), "PaintBlue", eOff,
     true, [](HDRMainWindow* w) { w->paintColorSelect(); }},
    {&HDRMainWindow::paintBrushAct, QT_TRANSLATE_NOOP("HDRMainWindow", "paintBrushAct"), "PaintBrush", eOff, true,
     [](HDRMainWindow* w) { w->paintBrush(); }},
    {&HDRMainWindow::paintSoftenAct, QT_TRANSLATE_NOOP("HDRMainWindow", "paintSoftenAct"), "PaintSoften", eOff, true,
     [](HDRMainWindow* w) { w->paintSoften(); }},
    {&HDRMainWindow::paintFlatAct, QT_TRANSLATE_NOOP("HDRMainWindow", "paintFlatAct"), "PaintFlat", eOff, true,
     [](HDRMainWindow* w) { w->paintFlat(); }},
    {&HDRMainWindow::paintStampAct, QT_TRANSLATE_NOOP("HDRMainWindow", "paintStampAct"), "PaintStamp", eOff, true,
     [](HDRMainWindow* w) { w->paintStamp(); }},
    {&HDRMainWindow::paintEraseAct, QT_TRANSLATE_NOOP("HDRMainWindow", "paintEraseAct"), "PaintErase", eOff, true,
     [](HDRMainWindow* w) { w->paintErase(); }},
    {&HDRMainWindow::paintSizeMinusAct, nullptr, "PaintMinus", eNoCheck, true,
     [](HDRMainWindow* w) { w->paintSizePlusMinus(); }},
    {&HDRMainWindow::paintSizePlusAct, nullptr, "PaintPlus", eNoCheck, true,
     [](HDRMainWindow* w) { w->paintSizePlusMinus(); }},
    {&HDRMainWindow::paintSizeSmallAct, QT_TRANSLATE_NOOP("HDRMainWindow", "paintSizeSmallAct"), "PaintSmall", eOff,
     true, [](HDRMainWindow* w) { w->paintSizeSelect(); }},
    {&HDRMainWindow::paintSizeSmallMediumAct, QT_TRANSLATE_NOOP("HDRMainWindow", "paintSizeSmallMediumAct"),
     "PaintSmallMedium", eOff, true, [](HDRMainWindow* w) { w->paintSizeSelect(); }},
    {&HDRMainWindow::paintSizeMediumAct, QT_TRANSLATE_NOOP("HDRMainWindow", "paintSizeMediumAct"), "PaintMedium", eOn,
     true, [](HDRMainWindow* w) { w->paintSizeSelect(); }},
    {&HDRMainWindow::paintSizeMediumLargeAct, QT_TRANSLATE_NOOP("HDRMainWindow", "paintSizeMediumLargeAct"),
     "PaintMediumLarge", eOff, true, [](HDRMainWindow* w) { w->paintSizeSelect(); }},
    {&HDRMainWindow::paintSizeLargeAct, QT_TRANSLATE_NOOP("HDRMainWindow", "paintSizeLargeAct"), "PaintLarge", eOff,
     true, [](HDRMainWindow* w) { w->paintSizeSelect(); }},
    {&HDRMainWindow::paintFullDeGhostAct, QT_TRANSLATE_NOOP("HDRMainWindow", "paintFullDeGhostAct"),
     "PaintDeGhostFull", eOff, true, [](HDRMainWindow* w) { w->paintDeGhostFull(); }},
    {&HDRMainWindow::paintPanoramaAct, QT_TRANSLATE_NOOP("HDRMainWindow", "painter Panorama Mode"), "PaintPanorama",
     eOff, true, [](HDRMainWindow* w) { w->paintPanoramaClicked(); }},
    {&HDRMainWindow::paintFullEraseAct, QT_TRANSLATE_NOOP("HDRMainWindow", "paintFullEraseAct"), "PaintEraseFull",
     eOff, true, [](HDRMainWindow* w) { w->paintEraseFull(); }},
};

// Gives a bar the look shared by all toolbars of this window. The window becomes its parent, but
// the bar is not put into a toolbar area here.
QToolBar* MakeToolBar(QMainWindow* parent, const QString& objectName, const QString& title, bool toggleView)
{
    auto* bar = new QToolBar(title, parent);
    // QMainWindow identifies bars by object name when it saves and restores its state, so a
    // renamed bar loses its stored place.
    bar->setObjectName(objectName);
    bar->setOrientation(Qt::Horizontal);
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    bar->setIconSize(QSize(32, 32));
    // With false, the entry that Qt offers for showing and hiding the bar is greyed out, so the
    // user can't hide the bar through it.
    bar->toggleViewAction()->setEnabled(toggleView);
    // Only top and bottom are allowed: the bar is laid out horizontally, and ArrangeToolBarRows
    // reckons with widths alone.
    bar->setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
    return bar;
}

}  // namespace

// The message is not looked at until the widgets exist, and an empty one is passed on to
// InterpretReceivedMessage as well. Only an empty message lets the question about a recovered
// project come up.
HDRMainWindow::HDRMainWindow(int, const QString& message, const QString& operatingSystem) : QMainWindow(nullptr)
{
    m_strSystemDescription = operatingSystem;
    // Stays pending until a series can be fitted; showEvent tests it together with
    // m_pExposureSeries for a series that was loaded while the window was hidden.
    m_bFitOnFirstCalculation = true;
    m_dStartTime = MP_UI_GetActualTime();
    // HDRApplication tests this pointer to decide whether a file-open event goes to the window or
    // is kept back. The registrations from here on are undone one by one in the destructor, so a
    // new one needs its counterpart there.
    g_pHDRMainWindow = this;
    IMainWindowFrame::SetInstance(this);
    SeriesServices::SetMainWindow(this);
    PostProcessingServices::SetMainWindow(this);
    InstallOrientationCorrection();
    InstallSelectivePainter();

    // For a home directory "/home/user" this gives "/home/user/HDR Quorbel 4 Pro/". The closing
    // slash belongs to the value, so file names can be appended directly.
    m_sUserFolder = QDir::homePath() + "/" + "HDR" + " Quorbel" + " 4 Pro" + "/";
    m_sHomePath = QDir::homePath();

    // The name list and the homepage link have to be filled before the widgets are built:
    // createActions fills the combo box from m_QuorbelDisplayNames, and createDocksAndWindows puts
    // m_sHomepageLink into the start page and the about dialog.
    LoadAllQuorbelSeriesIniInformation();
    InstallReceivedServices();
    LoadAllLinkIniInformation();
    AddonInstallBase();
    AddonCleanupFiles();
    AddonLoadAllInformation();
    HDRCursor::Init();

    // Pixmaps that worker threads ask for are made here, on the GUI thread.
    m_pPixmapService = new HDRPixmapService(this);
    // With the default connection type, an emit from another thread is queued for the GUI thread.
    // It arrives there as a MetaCall event, which the input lock in HDRApplication lets through.
    connect(this, &HDRMainWindow::CreatePixmapThreadSafeSignal, m_pPixmapService,
            &HDRPixmapService::CreatePixmapThreadSafeSlot);

    // Has no Qt parent, so the destructor deletes it. It must exist before createDocksAndWindows,
    // which hands the pointer to the statistic window.
    m_pStatistic = new HDRStatistic(m_sUserFolder);
    m_pStatistic->HandleValue("m_iProgramStarted", 1);

    // The stored style, before any widget is built, so every later widget
    // already sees the theme.
    m_StyleTheme.m_iStyleCode = StyleCodeFromFolderSettings();
    m_StyleTheme.m_iStyleColor = StyleColorFromFolderSettings();
    m_StyleTheme.m_bStyleBorder = StyleBorderFromFolderSettings();
    setStyleSheetFromCSS();

    // Must come before the actions: QIcon::fromTheme looks a name up when an icon is made, and
    // without the theme the empty fallback would be used.
    HDRIcons::InstallTheme();

    // Needed by createActions, which asks it for the captions of the four external programs.
    m_pOptionsWindow = new HDROptionsWindow(this);
    m_pOptionsWindow->setObjectName("options_window");

    createActions();
    createActionsPaint();
    createMenus();
    createToolBar();
    createToolBarPaint();
    setContextMenuPolicy(Qt::NoContextMenu);

    createDocksAndWindows();
    createShortcuts();
    // Needs both the dock and the shortcut, so it can't move above createDocksAndWindows or
    // createShortcuts. Portable text names the keys the same way in every interface language.
    if (m_pMagnifierLockShortcut && m_pPostProcessingDockWidget)
        m_pPostProcessingDockWidget->UpdateRadarTooltip(
            m_pMagnifierLockShortcut->key().toString(QKeySequence::PortableText));

    // A double semicolon separates the entries of a file dialog filter and the brackets hold the
    // patterns. The first entry is the one a dialog preselects unless told otherwise, so here the
    // list starts with all files.
    m_sLoadFilter = tr("Alle Dateien") + " (*.*)" + ";;JPEG (*.jpeg *.jpg *.jp2 *.jif)" +
                    ";;TIFF (*.tif *.tiff *.tif32)" + ";;Jpeg-XR (*.jxr *.hdp *.wdp)" + ";;BMP (*.bmp)" +
                    ";;PNG (*.png)" + ";;PSD (*.psd)" + ";;PCX (*.pcx)" + ";;TARGA (*.tga)" + ";;Open EXR (*.exr)" +
                    ";;Radiance RGBE (*.hdr)" + ";;Portable Floatmap (*.pfm)" + ";;Digital Negative (*.dng)" +
                    ";;Canon RAW (*.cr2 *.crw)" + ";;Fuji RAW (*.raf)" + ";;Hasselblad RAW (*.fff *.3fr)" +
                    ";;Leica RAW (*.rwl)" + ";;Kodak RAW (*.kdc *.dcr)" + ";;Mamiya Leaf RAW (*.iiq)" +
                    ";;Minolta RAW (*.mrw)" + ";;Nikon RAW (*.nef *.nrw *.nrf)" + ";;Olympus RAW (*.orf)" +
                    ";;Panasonic RAW (*.rw2 *.raw *.rwl)" + ";;Pentax RAW (*.pef)" + ";;Sigma RAW (*.x3f)" +
                    ";;Samsung RAW (*.srw)" + ";;Sony RAW (*.sr2 *.srf *.arw)" + ";;Photo CD (*.pcd)" +
                    ";;Portable Pixmap (*.ppm)" + ";;others (*.koa *.iff *.lbm *.pict *.pct *.pic *.sgi)";
    // Yields the translated name followed directly by "(*.hdrQuorbel)". The dialog takes the
    // pattern from the brackets.
    m_sProjectFilter = tr("HDR-Quorbel Projektdatei") + "(*" + kProjectExtension + ")";
    m_sProjectFilterCopy = m_sProjectFilter;

    updateWindowTitle();
    setAcceptDrops(true);

    // The default layout goes first and persistentWindowState(false) second; in the other order
    // the defaults would overwrite what that call sets. closeEvent makes the matching call with
    // true.
    restoreDefaultWindowState();
    m_pStatistic->HandleValue("m_iWindowsResetted", -1);
    persistentWindowState(false);
    hideAllSubWindows();

    // Both info docks begin with the same start page, which createDocksAndWindows has prepared in
    // m_sStartText by now.
    m_pInfoDockWidget->UpdateText(m_sStartText);
    m_pInfoDockWidgetStart->UpdateText(m_sStartText);
    LoadAllTextures();

    std::cout << int(MP_UI_CalcTimeDifference(m_dStartTime)) << " ms - MainWindow Init" << std::endl;
    m_dInitTime = MP_UI_GetActualTime();

    // A project the crash guard saved is offered when nothing else is to be
    // opened.
    QString startMessage = message;
    // Two separate facts: asked says that the question was shown at all, accepted that the answer
    // was "Ja". The clean-up further down must not touch a recovery file the user was never asked
    // about, for example when a file was given at start.
    bool asked = false;
    bool accepted = false;
    const QString recovery = RecoveryProjectPath();
    if (message.isEmpty() && QFileInfo::exists(recovery)) {
        asked = true;
        HDRMessageBox box(this, QMessageBox::Question, tr("Automatisch gespeichertes Projekt"),
                          tr("Es wurde ein automatisch gespeichertes Projekt gefunden. Wollen Sie dieses einladen?"),
                          tr("Ja"), tr("Nein"));
        box.setStyleSheet("QPushButton{min-width:50px; min-height: 20px}");
        box.SetYesIsStandardButton();
        box.exec();
        accepted = box.YesClicked();
        if (accepted) startMessage = recovery;
    }
    // Runs in every case: with the given message, with the recovery path after "Ja", or with an
    // empty text when there is nothing to open.
    InterpretReceivedMessage(startMessage);
    if (asked && QFileInfo::exists(recovery)) {
        // After "Ja" the files go only when the project really loaded: a
        // project that failed to load stays for another attempt.
        const bool loaded = accepted && m_pExposureSeries && !m_pExposureSeries->m_vExposures.isEmpty();
        // After "Nein" the files go at once, since the offer was turned down; otherwise the same
        // question would return at the next start. After "Ja" they go only if the series has at
        // least one exposure.
        if (!accepted || loaded) {
            QFile::remove(recovery);
            // The project file and its data folder belong together and are removed as a pair.
            removeDir(DataFolderOf(recovery));
        }
        if (loaded) {
            // The project must not stay tied to the recovery file just deleted. With an empty path
            // the title is built from the series instead.
            m_sProjectPath.clear();
            updateWindowTitle();
            // The enabled save action stands for unsaved work: updateWindowTitle derives its "*"
            // from it. The recovered project now exists only in memory, so it has to count as
            // unsaved.
            saveProjectAct->setEnabled(true);
        }
    }

    // Without a configured update server nothing is requested.
    const QUrl versions = UpdateServer::FileAddress("versions.ini");
    if (versions.isValid()) {
        // The downloader is a child of the window and goes with it. Its report comes from the
        // event loop even for a refused address, so connecting after construction misses nothing.
        m_pVersionsDownloader = new FileDownloader(versions, this, kVersionsMaxBytes);
        std::cout << "Starting Download: " << versions.toString().toStdString() << std::endl;
        connect(m_pVersionsDownloader, &FileDownloader::downloaded, this, &HDRMainWindow::getDownloadedVersionText);
    }

    // Placed on the application, the filter sees the events of every object on the GUI thread, so
    // it goes in last, when the members it uses are set. Qt asks the filter installed last first,
    // so this one runs ahead of the one HDRApplication installed on itself, and an event swallowed
    // here never reaches the input lock.
    qApp->installEventFilter(this);
}

HDRMainWindow::~HDRMainWindow()
{
    // The series goes first, while the services registered by the constructor are still in place.
    // Child widgets follow later, when the base class destructor deletes the children.
    DeleteSeries();
    RemoveReceivedServices();
    RemoveDockEnvironment();
    RemoveCompareSource();
    RemoveSelectivePainter();
    removeExposureDockHost();
    // Each global registration is cleared only if it still points to this window, so another
    // instance that registered itself in the meantime is left alone.
    if (IMainWindowFrame::Instance() == this) IMainWindowFrame::SetInstance(nullptr);
    // The cast is needed for the comparison: with several base classes, the address of the
    // interface part can differ from that of the whole object.
    if (&SeriesServices::MainWindow() == static_cast<ISeriesMainWindowService*>(this))
        SeriesServices::SetMainWindow(nullptr);
    if (&PostProcessingServices::MainWindow() == static_cast<IPostProcessingMainWindowService*>(this))
        PostProcessingServices::SetMainWindow(nullptr);
    ReleaseAddonDockEnvironment();
    ReleaseBatchEnvironment();
    if (g_pHDRMainWindow == this) g_pHDRMainWindow = nullptr;
    if (g_pInfoDockWidget == m_pInfoDockWidget) g_pInfoDockWidget = nullptr;
    // This object and the two hosts below are deleted by hand here instead of being left to Qt's
    // child clean-up.
    delete m_pStatistic;
    m_pStatistic = nullptr;
    // The registry has to let go of the host before it is deleted, or it would keep a dangling
    // pointer. The presets environment below follows the same order.
    if (&ImagePreviewHost::Get() == m_pPreviewHost) ImagePreviewHost::Set(nullptr);
    delete m_pPreviewHost;
    m_pPreviewHost = nullptr;
    deletePresetExchange();
    if (&PresetsDockEnvironment::Get() == m_pPresetsEnvironment) PresetsDockEnvironment::Set(nullptr);
    delete m_pPresetsEnvironment;
    m_pPresetsEnvironment = nullptr;
}

void HDRMainWindow::DeleteSeries()
{
    // Deleting a null pointer does nothing, so the call is fine without a series. Clearing the
    // member matters because the sources given to the player and the raw module return it on each
    // request and would otherwise hand out a deleted object.
    delete m_pExposureSeries;
    m_pExposureSeries = nullptr;
    // Its exposures are gone with it.
    m_pDisplayedExposure = nullptr;
}

// ---- actions, menus, toolbars ------------------------------------------------------------------

void HDRMainWindow::createActions()
{
    for (const SActionDef& def : kActions) {
        // Three cases: the hand-off action gets its text as a rich tooltip, a row with text gets
        // the plain translation, and a row with an empty text gets an empty string without asking
        // tr().
        const QString text = (def.member == &HDRMainWindow::sendResultImageToQuorbelAct)
                                 ? RichToolTip(tr(def.text))
                                 : (*def.text ? tr(def.text) : QString());
        auto* action = new QAction(QIcon::fromTheme(def.icon, QIcon()), text, this);
        action->setCheckable(def.check != eNoCheck);
        action->setChecked(def.check == eOn);
        action->setEnabled(def.enabled);
        this->*(def.member) = action;
        // Without a handler the action is made but left unconnected; frameColorAct is such a row
        // and gets its connection after the loop.
        if (def.handler) {
            auto handler = def.handler;
            connect(action, &QAction::triggered, this, [this, handler] { handler(this); });
        }
    }
    // The frame colour is connected only now, so its slot does not run (and
    // its text stays empty) until the first toggle.
    connect(frameColorAct, &QAction::toggled, this, &HDRMainWindow::frameColorClicked);

    logoButton = new QPushButton(QIcon::fromTheme("Tarnwold", QIcon()), QString());
    logoButton->setCheckable(false);
    logoButton->setFixedSize(68, 32);
    logoButton->setIconSize(QSize(64, 28));
    connect(logoButton, &QPushButton::clicked, this, &HDRMainWindow::tarnwoldLogo);
    // A toolbar can hold a widget only through an action. The widget action takes ownership of the
    // button, which is why that was made without a parent.
    logoButtonAction = new QWidgetAction(this);
    logoButtonAction->setDefaultWidget(logoButton);

    quorbelComboBox = new GUI::CComboBox(nullptr);
    // The items are added before the change signal is connected, so filling the box does not count
    // as a choice by the user.
    for (const QString& name : m_QuorbelDisplayNames)
        quorbelComboBox->insertItem(quorbelComboBox->count(), QIcon(), name, QVariant());
    quorbelComboBox->setToolTip(RichToolTip(tr("Wählen Sie eine Anwendung der 'quorbel'-Produktfamilie für die Übertragung.")));
    quorbelComboBox->adjustSize();
    // Freezes the width measured with the items in place, so the toolbar does not shift when
    // another name is chosen.
    quorbelComboBox->setFixedWidth(quorbelComboBox->width());
    quorbelComboBox->setMaxVisibleItems(30);
    // Restores the stored choice while currentIndexChanged is still unconnected. After the
    // connect, the restore itself would run SelectedQuorbelComboBoxChanged.
    LoadSelectedQuorbelVersionFromIni();
    connect(quorbelComboBox, &QComboBox::currentIndexChanged, this, &HDRMainWindow::SelectedQuorbelComboBoxChanged);
    quorbelComboBoxAction = new QWidgetAction(this);
    quorbelComboBoxAction->setDefaultWidget(quorbelComboBox);

    sendResultImageToMenu = new QMenu(this);
    // Addresses of four separate members, so that one loop can fill them. The index also links an
    // action to its slot in the options window: sendResultImageToNo1Act is index 0.
    QAction** editors[4] = {&sendResultImageToNo1Act, &sendResultImageToNo2Act, &sendResultImageToNo3Act,
                            &sendResultImageToNo4Act};
    for (int i = 0; i < 4; ++i) {
        *editors[i] = new QAction(QIcon::fromTheme("sendResultImageTo_menu", QIcon()),
                                  m_pOptionsWindow->ExternalCaption(i), this);
        // The choice is first written to the options window and only then carried out, because
        // sendResultImageTo takes no argument. The index is captured by value, since the loop
        // variable is gone when the action fires.
        connect(*editors[i], &QAction::triggered, this, [this, i] {
            m_pOptionsWindow->SetExternalCheckboxByIndex(unsigned(i));
            sendResultImageTo();
        });
        sendResultImageToMenu->addAction(*editors[i]);
    }
    sendResultImageToAct->setMenu(sendResultImageToMenu);
    SetStylesheetSendResultImageToMenu();
}

void HDRMainWindow::createActionsPaint()
{
    // Works like the loop in createActions with three differences: each text becomes a rich
    // tooltip, null stands for no text, and the enabled column is not applied.
    for (const SActionDef& def : kPaintActions) {
        const QString text = def.text ? RichToolTip(tr(def.text)) : QString();
        auto* action = new QAction(QIcon::fromTheme(def.icon, QIcon()), text, this);
        action->setCheckable(def.check != eNoCheck);
        action->setChecked(def.check == eOn);
        this->*(def.member) = action;
        auto handler = def.handler;
        connect(action, &QAction::triggered, this, [this, handler] { handler(this); });
    }
}

void HDRMainWindow::createMenus()
{
    // The menus only refer to the actions and do not own them. One QAction can therefore sit in a
    // menu and in a toolbar, and enabling or checking it changes both places at once.
    fileMenu = new QMenu(tr("Datei"), this);
    fileMenu->addAction(newProjectAct);
    fileMenu->addSeparator();
    fileMenu->addAction(loadImageAct);
    fileMenu->addAction(loadExposureLatitudeAct);
    fileMenu->addAction(exposureSeriesBrowseAct);
    fileMenu->addAction(historyShowAct);
    fileMenu->addSeparator();
    fileMenu->addAction(saveResultImageAct);
    fileMenu->addAction(sendResultImageToAct);
    fileMenu->addAction(exportExposureSeriesAct);
    fileMenu->addSeparator();
    projectMenu = fileMenu->addMenu(QIcon::fromTheme("menuProject", QIcon()), tr("Projekte..."));
    projectMenu->addAction(openProjectAct);
    projectMenu->addAction(saveProjectAct);
    projectMenu->addAction(saveProjectAsAct);
    fileMenu->addSeparator();
    fileMenu->addAction(exitAct);

    editMenu = new QMenu(tr("Bearbeiten"), this);
    editMenu->addAction(rawModuleAct);
    editMenu->addAction(editExposureLatitudeAct);
    editMenu->addAction(editWeightMapsAct);
    editMenu->addAction(postProcessingAct);

    viewMenu = new QMenu(tr("Ansicht"), this);
    viewMenu->addAction(showInfoAct);
    viewMenu->addAction(showExifAct);
    // The menu has a histogram action of its own, apart from showHistogramAct on the toolbar. Each
    // passes itself to showHistogramClicked, which can thus tell the two apart.
    viewMenu->addAction(showHistogramMenuAct);
    viewMenu->addAction(showFullscreenAct);
    viewMenu->addSeparator();
    styleMenu = viewMenu->addMenu(QIcon::fromTheme("StyleMenu", QIcon()), tr("Styles..."));
    styleMenu->addAction(styleSheetFreeAct);
    for (QAction* a : {styleSheet1Act, styleSheet2Act, styleSheet3Act, styleSheet4Act, styleSheet5Act,
                       styleSheet6Act, styleSheet7Act})
        styleMenu->addAction(a);
    // Runs after the style actions have been created, since it sets up their texts and icons.
    setStyleCodeMenuActTextIcon();
    viewMenu->addSeparator();
    viewMenu->addAction(frameColorAct);
    viewMenu->addSeparator();
    viewMenu->addAction(restoreDefaultWindowStateAct);

    extrasMenu = new QMenu(tr("Extras"), this);
    extrasMenu->addAction(batchProcessingAct);
    extrasMenu->addAction(batchProcessingHDR32Act);
    extrasMenu->addAction(rawDevelopmentAct);
    extrasMenu->addSeparator();
    extrasMenu->addAction(benchmarkAct);
    extrasMenu->addSeparator();
    extrasMenu->addAction(propertiesAct);
    extrasMenu->addSeparator();
    extrasMenu->addAction(setUndoAct);
    extrasMenu->addAction(timelineWindowAct);

    infoMenu = new QMenu(tr("Information"), this);
    infoMenu->addAction(homepageAct);
    infoMenu->addSeparator();
    infoMenu->addAction(aboutAct);
    infoMenu->addAction(statisticAct);

    addonMenu = new QMenu(tr("Addons"), this);
    addonMenu->addAction(importAddonAct);
    addonMenu->addAction(removeAddonAct);
    addonMenu->addAction(infoAddonAct);

    // This list alone sets the order in the menu bar: the addon menu stands before the information
    // menu, although it is built after it.
    for (QMenu* m : {fileMenu, editMenu, viewMenu, extrasMenu, addonMenu, infoMenu}) menuBar()->addMenu(m);
}

void HDRMainWindow::createToolBar()
{
    // Both bars are made before setupToolBar runs, because that ends in ArrangeToolBarRows, which
    // needs the pair.
    toolBar = MakeToolBar(this, "toolBar", tr("Werkzeugleiste"), false);
    toolBarImage = MakeToolBar(this, "toolBarImage", tr("Bildfunktionen"), false);
    setupToolBar(false);
}

// Rebuilds the main bar for one of two states: true gives the tools for working on a loaded image,
// false the start page with its ways to load something. It can be called repeatedly, since the
// actions belong to the window and outlast the clearing.
void HDRMainWindow::setupToolBar(bool workflow)
{
    // Takes the actions off the bar without destroying them. The widget actions also take back
    // their widgets and hide them at this point.
    toolBar->clear();
    if (workflow) {
        toolBar->addAction(newProjectAct);
        toolBar->addSeparator();
        toolBar->addAction(historyShowAct);
        toolBar->addSeparator();
        toolBar->addAction(saveProjectAct);
        toolBar->addSeparator();
        toolBar->addAction(rawModuleAct);
        toolBar->addAction(editExposureLatitudeAct);
        toolBar->addAction(editWeightMapsAct);
        toolBar->addAction(postProcessingAct);
        toolBar->addSeparator();
        toolBar->addAction(saveResultImageAct);
        // Without any installed sibling program in the list, neither the hand-off button nor its
        // combo box is added, so no empty box appears.
        if (!m_QuorbelDisplayNames.isEmpty()) {
            toolBar->addAction(sendResultImageToQuorbelAct);
            quorbelComboBox->adjustSize();
            quorbelComboBox->setFixedWidth(quorbelComboBox->width());
            toolBar->addAction(quorbelComboBoxAction);
            // A widget that was released by an earlier clear() is hidden, so it has to be shown
            // again after its action returns to the bar. The logo button in the other branch needs
            // the same.
            quorbelComboBox->setVisible(true);
        }
        toolBar->addSeparator();
        toolBar->addAction(sendResultImageToAct);
        toolBar->addAction(exportExposureSeriesAct);
        toolBar->addSeparator();
        toolBar->addAction(setUndoAct);
        toolBar->addAction(timelineWindowAct);
        toolBar->addSeparator();
        toolBar->addAction(sequencePlayerAct);
        toolBar->addAction(panoramaViewAct);
        toolBar->addAction(compareWindowAct);
        toolBar->addSeparator();
        toolBar->addAction(showHistogramAct);
    } else {
        toolBar->addAction(logoButtonAction);
        logoButton->setVisible(true);
        toolBar->addSeparator();
        toolBar->addAction(exposureSeriesBrowseAct);
        toolBar->addSeparator();
        toolBar->addAction(historyShowAct);
        toolBar->addSeparator();
        toolBar->addAction(loadImageAct);
        toolBar->addAction(loadExposureLatitudeAct);
        toolBar->addAction(openProjectAct);
        toolBar->addSeparator();
        toolBar->addAction(batchProcessingAct);
    }
    // The new contents change the width the bar asks for, so whether both bars still fit in one
    // row has to be decided again.
    ArrangeToolBarRows();
    setFocus(Qt::OtherFocusReason);
}

void HDRMainWindow::createToolBarPaint()
{
    toolBarPaint = MakeToolBar(this, "toolBarPaint", tr("Zeichenutensilien"), true);
    // Hidden before the signal is connected, so setting up the bar does not already switch weight
    // map editing.
    toolBarPaint->hide();
    // Ties the bar to the mode in both directions of visibility: when the bar appears,
    // EditWeightMaps gets true, when it goes away, false. ePaintFromToolbar tells that method
    // where the call came from.
    connect(toolBarPaint, &QToolBar::visibilityChanged, this,
            [this](bool visible) { EditWeightMaps(visible, ePaintFromToolbar); });

    // An empty widget that takes all spare width and so pushes the tools to the right end of the
    // bar. It is transparent so that the bar's own background shows through.
    auto* spacer = new QWidget();
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    spacer->setStyleSheet("QWidget { background: transparent; }");
    toolBarPaint->addWidget(spacer);
    for (QAction* a : {paintColorRedAct, paintColorGreenAct, paintColorBlueAct}) toolBarPaint->addAction(a);
    toolBarPaint->addSeparator();
    for (QAction* a : {paintBrushAct, paintSoftenAct, paintFlatAct, paintStampAct, paintEraseAct, paintSizeMinusAct,
                       paintSizePlusAct})
        toolBarPaint->addAction(a);
    toolBarPaint->addSeparator();
    toolBarPaint->addAction(paintPanoramaAct);
    toolBarPaint->addSeparator();
    toolBarPaint->addAction(paintFullDeGhostAct);
    toolBarPaint->addAction(paintFullEraseAct);
    toolBarPaint->addSeparator();
}

// ---- docks and sub-windows ---------------------------------------------------------------------

void HDRMainWindow::createDocksAndWindows()
{
    // Must come before the visibility connections below, which use the docks these helper calls
    // create.
    createExposureDock();
    createOperatorDock();
    m_pExifDock = new HDRExifDockwidget(tr("Exif-Informationen"), this);
    m_pExifDock->setObjectName("m_pExifDock");
    m_pExifDock->setVisible(false);
    m_pHistogramDock = new HDRHistogramDockWidget(tr("HDR-Histogramm"), this);
    m_pHistogramDock->setObjectName("m_pHistogramDock");
    m_pHistogramDock->setVisible(false);
    m_pPostProcessingDockWidget = nullptr;
    // The post-processing dock learns the per-user folder before it exists
    // for the user.
    m_pPostProcessingDockWidget = new HDRPostProcessingDockWidget(tr("Expertenmodus"), this);
    m_pPostProcessingDockWidget->setObjectName("m_pPostProcessingDockWidget");
    m_pPostProcessingDockWidget->setVisible(false);
    m_pPostProcessingDockWidget->SetInitialUserPath(m_sUserFolder);
    // The counterpart CollapsiblesToSettings is called in closeEvent.
    m_pPostProcessingDockWidget->CollapsiblesFromSettings();
    connect(m_pPostProcessingDockWidget, &HDRPostProcessingDockWidget::sendToImportApplication, this,
            &HDRMainWindow::SendToImportApplication);
    createPresetsDock();
    // The casts bring the four different dock classes to one pointer type, which the braced list
    // of the loop requires. The post-processing dock has been hidden by now, so that change does
    // not reach dockVisibilityChanged.
    for (QDockWidget* d : {static_cast<QDockWidget*>(m_pExposureSeriesDock),
                           static_cast<QDockWidget*>(m_pHDROperatorDock),
                           static_cast<QDockWidget*>(m_pPresetsDockWidget),
                           static_cast<QDockWidget*>(m_pPostProcessingDockWidget)})
        connect(d, &QDockWidget::visibilityChanged, this, &HDRMainWindow::dockVisibilityChanged);
    connect(m_pExifDock, &HDRExifDockwidget::closeClicked, this, &HDRMainWindow::exifDockClosed);
    connect(m_pHistogramDock, &HDRHistogramDockWidget::closeClicked, this, &HDRMainWindow::histogramDockClosed);
    connect(m_pHistogramDock, &HDRHistogramDockWidget::updateHistogram, this, &HDRMainWindow::updateHistogram);
    connect(m_pHistogramDock, &HDRHistogramDockWidget::showHistogram, this, &HDRMainWindow::showHistogram);

    // The start page: the translated HTML with its picture and link references
    // pointing into this installation.
    m_sStartText = tr("HDR Quorbel Start");
    m_sStartText.replace("startup.png", "startuppro.png", Qt::CaseInsensitive);
    // Together with the line above, src="images\startup.png" becomes
    // src="../images/startuppro.png". The search text includes the backslash, so picture paths
    // already written with a forward slash are left as they are.
    m_sStartText.replace("<img src=\"images\\", "<img src=\"../images/", Qt::CaseInsensitive);
    m_sStartText.replace("CODE_HOMEPAGEURL", m_sHomepageLink, Qt::CaseInsensitive);

    // The file name contains the interface locale, so each language asks for a page of its own. An
    // invalid address means that no update server is set, and the built-in start page stays.
    const QUrl welcome =
        UpdateServer::FileAddress("welcome_" + QString() + "_" + COptions::getInstance()->m_sLocale + ".html");
    if (welcome.isValid()) {
        m_pWelcomeDownloader = new FileDownloader(welcome, this, kWelcomeMaxBytes);
        // The answer arrives through the event loop, so the welcome window and the info docks made
        // further down exist before the slot runs in the normal course of start-up.
        connect(m_pWelcomeDownloader, &FileDownloader::downloaded, this, &HDRMainWindow::getDownloadedWelcomeText);
    }

    m_sStartTextCopy = m_sStartText;
    m_pWelcomeWindow = new HDRWelcomeWindow(m_sStartTextCopy, m_sUserFolder, true, this);
    m_pWelcomeWindow->setObjectName("m_pWelcomeWindow");
    setDefaultWelcomeTextWithBackground();

    m_pInfoDockWidget = new HDRInfoDockWidget(tr("Informationen"), this);
    m_pInfoDockWidget->setObjectName("m_pInfoDockWidget");
    m_pInfoDockWidget->setVisible(false);
    connect(m_pInfoDockWidget, &HDRInfoDockWidget::closeClicked, this, &HDRMainWindow::infoDockClosed);
    // A global shortcut to this one dock, not to the start dock below. The destructor resets it if
    // it still points here.
    g_pInfoDockWidget = m_pInfoDockWidget;

    m_pInfoDockWidgetStart = new HDRInfoDockWidget(QString(), this);
    m_pInfoDockWidgetStart->setObjectName("m_pInfoDockWidgetStart");
    m_pInfoDockWidgetStart->setVisible(true);
    m_pInfoDockWidgetStart->SetIsTitleScreen(true);
    // An empty widget in place of the title bar is Qt's way to remove it, so the start page has no
    // caption and no close button.
    m_pInfoDockWidgetStart->setTitleBarWidget(new QWidget(m_pInfoDockWidgetStart));
    m_pInfoDockWidgetStart->EnableFixedSize(false);

    createRawDevelopmentWindow();
    m_pAboutWindow = new HDRAboutWindow(this, m_sHomepageLink);
    m_pAboutWindow->setObjectName("about_window");
    m_pStyleSelectWindow = new HDRStyleSelectWindow(this);
    m_pStyleSelectWindow->setObjectName("styleseelect_window");
    m_pPanoramaView = new HDRPanoramaView(this);
    m_pPanoramaView->setObjectName("panorama_window");
    // The window gets a function, not a buffer: each request asks for the result that is current
    // at that moment, so a newly calculated image needs no extra notice. The two painters and the
    // crop windows are served the same way.
    m_pPanoramaView->SetResultSource([this](int& w, int& h) { return GetActualResultBuffer(w, h); });
    createHistoryView();
    m_pAlgorithmBrowser = new HDRAlgorithmBrowser(this);
    m_pAlgorithmBrowser->setObjectName("HDRalgorithmbrowser");
    m_pGeometryPainter = new CGeometryPainter(this);
    m_pGeometryPainter->setObjectName("geometry_painter_window");
    m_pGeometryPainter->SetResultSource([this](int* w, int* h) { return GetActualResultBuffer(w, h); });
    m_pStencilPainter = new CStencilPainter(this);
    m_pStencilPainter->setObjectName("stencil_painter_window");
    // The stencil painter has only just been created, so the link to the selective painting
    // service cannot be made any earlier.
    if (m_pSePaPaint) m_pSePaPaint->SetStencilStore(m_pStencilPainter);
    m_pSequencePlayer = new CSequencePlayer(this, m_PlayParam);
    m_pSequencePlayer->setObjectName("sequence_player_window");
    // Returns the present series, or null when none is loaded. Storing the pointer instead would
    // leave the player with a deleted series after DeleteSeries.
    m_pSequencePlayer->SetSeriesSource([this] { return m_pExposureSeries; });
    // Installed before the compare dock is made and taken away again by RemoveCompareSource in the
    // destructor.
    InstallCompareSource();
    m_pCompareDockWidget = new CCompareDockWidget(this);
    m_pCompareDockWidget->setObjectName("compare_window");
    m_pCompareDockWidget->setVisible(false);
    connect(m_pCompareDockWidget, &CCompareDockWidget::SigClosed, this, &HDRMainWindow::OnCompareWindowClosed);
    createTimelineDock();
    m_pRawModule = new CRawModule(this);
    m_pRawModule->setObjectName("raw_adjust_window");
    m_pRawModule->SetSeriesSource([this] { return m_pExposureSeries; });
    // The way back from the raw module: the settings chosen there reach the window through this
    // function, while the series source above goes the other way.
    m_pRawModule->SetApplyTarget([this](MP_RAWADJUST_DATA data) { UpdateRAWAdjust(data); });
    // Takes m_pSePaDocument in its constructor, so the document has to be in place before this
    // line.
    m_pSelectivePainter = new CSelectivePainter(m_pSePaDocument, this);
    m_pSelectivePainter->setObjectName("selective_painter_window");
    m_pTextureSelector = new CTextureSelector(this);
    m_pTextureSelector->setObjectName("texture_selector_window");
    m_pStatisticWindow = new HDRStatisticWindow(this, m_pStatistic);
    m_pStatisticWindow->setObjectName("statistic_window");
    m_pBenchmarkWindow = new HDRBenchmarkWindow(this);
    m_pBenchmarkWindow->setObjectName("benchmark_window");
    m_pBenchmarkWindow->SetSystemDescription(m_strSystemDescription, m_strGPUDescription);
    m_pCropWindow = new CCropWindow(this, CCropWindow::eResult);
    m_pCropWindowES = new CCropWindow(this, CCropWindow::eExposureSeries);
    for (CCropWindow* crop : {m_pCropWindow, m_pCropWindowES})
        crop->SetResultSource([this](int* w, int* h) { return GetActualResultBuffer(w, h); });
    createBatchWindow();

    createImagePreview();
    // Last on purpose: it connects widgets with one another, so all of them must have been
    // created.
    createWorkflowConnections();
}

// ---- the frame for the shared widgets ---------------------------------------------------------

QString HDRMainWindow::ReplaceStyleSheetCodes(QString text, int groups)
{
    return m_StyleTheme.ReplaceStyleSheetCodes(text, groups);
}

// The window is registered as IMainWindowFrame before its actions and docks exist, so these
// accessors test for null and answer with false, an empty text or no action during start-up.
bool HDRMainWindow::IsShowInfoActChecked() const { return showInfoAct && showInfoAct->isChecked(); }

QString HDRMainWindow::InfoDockHtml() const { return m_pInfoDockWidget ? m_pInfoDockWidget->Text() : QString(); }

void HDRMainWindow::SetInfoDockVisible(bool visible)
{
    if (m_pInfoDockWidget) m_pInfoDockWidget->setVisible(visible);
}

void HDRMainWindow::UpdateInfoText(const QString& html)
{
    if (m_pInfoDockWidget) m_pInfoDockWidget->UpdateText(html);
}

void HDRMainWindow::SetRadiusText(const QString& text)
{
    if (m_pImagePreview) m_pImagePreview->SetRadiusText(text);
}

// ---- event filter, close ---------------------------------------------------------------------------

bool HDRMainWindow::eventFilter(QObject* object, QEvent* event)
{
    // Returning true ends the delivery of an event, whichever object it was meant for. Since all
    // events pass here, the switch on the type keeps the cost low for those of no interest.
    switch (event->type()) {
    case QEvent::ToolTip:
        // Swallows the tooltips of the whole program. Only a fully checked box lets them through;
        // a partly checked one counts as off.
        if (m_pOptionsWindow->ToolTipsState() != Qt::Checked) return true;
        break;
    case QEvent::Wheel:
        // Turning the wheel over an ordinary combo box would change its value unnoticed, so the
        // event is dropped. A GUI::CComboBox is a QComboBox too, and the second cast lets it keep
        // its wheel.
        if (qobject_cast<QComboBox*>(object) && !qobject_cast<GUI::CComboBox*>(object)) {
            std::cout << "HDRMainWindow::eventFilter() -> Wheel event of a 'QComboBox' caught." << std::endl;
            return true;
        }
        break;
    case QEvent::KeyPress:
        // Escape is taken only in fullscreen mode. Otherwise it goes on to the focused widget,
        // where it may close a dialog, for instance.
        if (IsFullscreen() && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            SetFullscreenTo(false);
            return true;
        }
        break;
    default:
        break;
    }
    // The base version returns false, which lets the event go on to its receiver.
    return QObject::eventFilter(object, event);
}

// Decides first and tears down afterwards: after the save question nothing refuses the close any
// more, so the steps behind it need no way back. An ignored event makes close() return false, by
// which HDRApplication::OnTerminationSignal knows not to quit.
void HDRMainWindow::closeEvent(QCloseEvent* event)
{
    // While the crash guard saves the recovery project, a close would ask to
    // save and start a second save inside it; the guard ends the program.
    if (MP_UI_GetAnimMode() == 1 || MP_UI_GetIsCalculatingMode() == 1 || m_bAskingBeforeClose ||
        HDRApplication::IsHandlingFailure()) {
        event->ignore();
        return;
    }
    // Unsaved work is offered for saving as before a new project; "Abbrechen"
    // keeps the program open with everything as it was.
    m_bAskingBeforeClose = true;
    // The question can run an event loop of its own, in which a second close may arrive. The flag
    // around the call turns that one away, and OnTerminationSignal reads the same state through
    // IsAskingBeforeClose.
    const bool close = OfferToSaveWork();
    m_bAskingBeforeClose = false;
    if (!close) {
        event->ignore();
        return;
    }
    if (m_pPresetsDockWidget && m_pPresetsDockWidget->isVisible()) m_pPresetsDockWidget->StopAllPreviews();
    if (m_pPostProcessingDockWidget) m_pPostProcessingDockWidget->CollapsiblesToSettings();
    // Leaves fullscreen through the action, so its check mark and the window change together. This
    // has to come before persistentWindowState(true), or the layout with the hidden interface
    // would be the one on screen at that moment.
    if (showFullscreenAct->isChecked()) showFullscreenAct->trigger();
    endPaintMode();
    clearUndo();
    HDRProgressThread::ForcedQuit();
    // Runs after fullscreen and paint mode have ended, so that it meets the ordinary layout.
    persistentWindowState(true);
    event->accept();
    QMainWindow::closeEvent(event);
}

void HDRMainWindow::showEvent(QShowEvent* event)
{
    // The base class goes first. The fit is then put off with a zero timer, so it runs after this
    // event has been handled and not in the middle of showing the window.
    QMainWindow::showEvent(event);
    // A series loaded while the window was hidden is fitted once it can be.
    if (m_bFitOnFirstCalculation && m_pExposureSeries)
        QTimer::singleShot(0, this, [this] { FitToScreenOnFirstCalculation(); });
}

void HDRMainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // The new width can make the two bars fit in one row or no longer fit.
    ArrangeToolBarRows();
}

void HDRMainWindow::ArrangeToolBarRows()
{
    // setupToolBar and resizeEvent both lead here, and a resize may come before the bars have been
    // created.
    if (!toolBar || !toolBarImage) return;
    // A row break is managed only while both bars lie at the top. If one has been moved to the
    // bottom or has not been placed in an area yet, the arrangement stays untouched.
    if (toolBarArea(toolBar) != Qt::TopToolBarArea || toolBarArea(toolBarImage) != Qt::TopToolBarArea) return;
    // A narrow window (80 % of a laptop screen) would fold zoom, fit, crop,
    // turn and mirror into the toolbar's overflow arrow.
    constexpr int kHandlesAndMargins = 24;
    // isHidden() tells whether a bar itself was hidden. isVisible() would also be false as long as
    // the window is not shown, and the decision would then be wrong during start-up.
    const bool both = !toolBar->isHidden() && !toolBarImage->isHidden();
    // With hints of 900 and 420 pixels this gives 900 + 420 + 24 = 1344. A window 1300 wide gets a
    // second row; at exactly 1344 both bars still share one.
    const int needed = toolBar->sizeHint().width() + toolBarImage->sizeHint().width() + kHandlesAndMargins;
    const bool ownRow = both && needed > width();
    // Stops when the break is already as wanted. Otherwise each resize step would change the
    // layout again, and repeated calls could insert further breaks.
    if (ownRow == toolBarBreak(toolBarImage)) return;
    if (ownRow)
        insertToolBarBreak(toolBarImage);
    else
        removeToolBarBreak(toolBarImage);
}

// Takes the same road as the window's close button, so the save question and the refusals in
// closeEvent apply here too.
void HDRMainWindow::exit() { close(); }

void HDRMainWindow::pushToFront()
{
    // Activation gives the keyboard focus and raising changes the stacking order; neither includes
    // the other.
    activateWindow();
    raise();
}

// ---- title, window layout, visibility ----------------------------------------------------------------

void HDRMainWindow::updateWindowTitle()
{
    // Stays empty when neither a project nor a series is open, and the title then ends after the
    // version and suffix.
    QString document;
    if (!m_sProjectPath.isEmpty()) {
        // The star marks unsaved changes and is read from the save action's enabled state, so
        // after changing that state the title has to be updated too. The null test covers calls
        // made before the actions exist.
        document = " - " + QString(saveProjectAct && saveProjectAct->isEnabled() ? "*" : "") + m_sProjectPath;
    } else if (m_pExposureSeries) {
        document = " - ";
        if (m_pExposureSeries->m_pMaster) document += m_pExposureSeries->m_pMaster->m_sFilePath;
        // Counts the exposures besides the first: a series of three shows " (+2)", a single image
        // nothing.
        if (m_pExposureSeries->m_vExposures.size() > 1)
            document += QString(" (+%1)").arg(m_pExposureSeries->m_vExposures.size() - 1);
    }
    const QString bits = tr("64-Bit");
    // All values go in through a single arg() call, which replaces the places in one pass. Chained
    // calls would treat a "%1" inside a file path as a further place to fill.
    QString title = QString("%1 %2 %3 %4- %5%6%7%8")
                        .arg(ProductName(), QCoreApplication::translate("Program", "VERSION_PRO"),
                             "(" + bits + ")", "", "V4.41.02511", "", m_sCaptionSuffix, document);
    // One pass turns each pair of spaces into one, so a run is halved and rounded up: 5 become 3,
    // then 2, then 1. Five passes reduce a run of up to 32 spaces to a single one.
    for (int i = 0; i < 5; ++i) title.replace("  ", " ");
    setWindowTitle(title);
}

// ---- links, siblings --------------------------------------------------------------------------------


// ---- parallel buffer IO ------------------------------------------------------------------------

int HDRMainWindow::MT_SaveDataBuffer(int n, QString* paths, unsigned char** buffers, int* widths, int* heights,
                                     int* bytesPerPixel)
{
    // Hands the arguments on unchanged and returns the result untested, so judging it is up to the
    // caller. MT_LoadDataBuffer does the same for reading.
    return HDRQ_MT_SaveDataBuffer(n, paths, buffers, widths, heights, bytesPerPixel);
}

int HDRMainWindow::MT_LoadDataBuffer(int n, QString* paths, unsigned char** buffers, int* widths, int* heights,
                                     int* bytesPerPixel)
{
    return HDRQ_MT_LoadDataBuffer(n, paths, buffers, widths, heights, bytesPerPixel);
}
