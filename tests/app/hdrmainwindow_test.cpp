// The main window frame offscreen: what its construction creates (object
// names, titles, hidden state), the actions and their states, the menus and
// the two main-toolbar variants, the application-wide event filter, closing,
// and the file filters.
#include "hdrmainwindow.h"
#include "hdrwelcomewindow.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTranslator>
#include <QUrl>
#include <QWheelEvent>
#include <QWidgetAction>

#include <functional>
#include <memory>

#include "GUI_ComboBox.h"
#include "MainWindowTestUtil.h"
#include "core/MP_settings.h"

namespace {

using Act = QAction* HDRMainWindow::*;

// Adds nothing to the fixture; it gives this suite its own name, so the translation suite further
// down can extend the same fixture without affecting these tests.
class MainWindowTest : public MainWindowFixture {};

// One table drives the whole inventory: the loop looks each row up by object name, then compares
// parent, hidden state and, where a title is given, the dock title.
TEST_F(MainWindowTest, DocksAndSubWindowsAreCreatedHiddenWithTheirNames)
{
    // MakeWindow() hands over an owning pointer, so the test decides when the window dies; the
    // destruction checks at the end of this test rely on that.
    auto w = MakeWindow();
    const struct {
        const char* name;
        const char* title;  // docks only; null for windows
        bool visible;
    } cases[] = {
        {"options_window", nullptr, false},
        {"m_pExposureSeriesDock", "Belichtungsreihe", false},
        {"m_pHDROperatorDock", "HDR Algorithmen", false},
        {"m_pExifDock", "Exif-Informationen", false},
        {"m_pHistogramDock", "HDR-Histogramm", false},
        {"m_pPostProcessingDockWidget", "Expertenmodus", false},
        {"m_pPresetsDockWidget", "Voreinstellungen", false},
        {"m_pWelcomeWindow", nullptr, false},
        {"m_pInfoDockWidget", "Informationen", false},
        {"m_pInfoDockWidgetStart", "", true},
        {"about_window", nullptr, false},
        {"styleseelect_window", nullptr, false},
        {"panorama_window", nullptr, false},
        {"history_window", nullptr, false},
        {"HDRalgorithmbrowser", nullptr, false},
        {"geometry_painter_window", nullptr, false},
        {"stencil_painter_window", nullptr, false},
        {"sequence_player_window", nullptr, false},
        {"compare_window", "Compare Window", false},
        {"timeline_window", "Timeline Window", false},
        {"raw_adjust_window", nullptr, false},
        {"selective_painter_window", nullptr, false},
        {"texture_selector_window", nullptr, false},
        {"statistic_window", nullptr, false},
        {"benchmark_window", nullptr, false},
        {"crop_window", nullptr, false},
        {"crop_window_es", nullptr, false},
        {"batch_window", nullptr, false},
        {"preset_combine_window", nullptr, false},
        {"toolBar", nullptr, true},
        {"toolBarImage", nullptr, false},
        {"toolBarPaint", nullptr, false},
    };
    for (const auto& c : cases) {
        // Looks at immediate children only, so a widget of the same name nested deeper does not
        // satisfy the row. A missing name ends the test here, before the null pointer is used
        // below.
        QWidget* child = w->findChild<QWidget*>(c.name, Qt::FindDirectChildrenOnly);
        ASSERT_NE(child, nullptr) << c.name;
        EXPECT_EQ(child->parentWidget(), w.get()) << c.name;
        // isHidden() reads the widget's own hide state. isVisible() would also depend on the
        // parent window being on screen, which an offscreen test should not rely on.
        EXPECT_EQ(!child->isHidden(), c.visible) << c.name;
        // Tests the pointer, not the text: the "" given for m_pInfoDockWidgetStart still enters
        // the branch and demands a dock with an empty title, while nullptr skips both the cast and
        // the title.
        if (c.title) {
            auto* dock = qobject_cast<QDockWidget*>(child);
            ASSERT_NE(dock, nullptr) << c.name;
            // The table holds UTF-8 bytes, so the conversion is spelled out before the comparison.
            EXPECT_EQ(dock->windowTitle(), QString::fromUtf8(c.title)) << c.name;
        }
    }
    // The RAW development window has no object name; the preview is central
    // and hidden.
    EXPECT_EQ(w->m_pRAWDevelopmentWindow->objectName(), QString());
    EXPECT_EQ(w->centralWidget(), w->Preview());
    EXPECT_TRUE(w->Preview()->isHidden());
    // The constructor publishes the window through two globals and the info dock through a third;
    // the end of this test checks that destruction clears the two window pointers again.
    EXPECT_EQ(g_pHDRMainWindow, w.get());
    EXPECT_EQ(g_pInfoDockWidget, w->m_pInfoDockWidget);
    EXPECT_EQ(IMainWindowFrame::Instance(), static_cast<IMainWindowFrame*>(w.get()));
    EXPECT_EQ(w->contextMenuPolicy(), Qt::NoContextMenu);
    // The start page is in both info docks; the statistics counted the start
    // but no window reset.
    EXPECT_EQ(w->m_pInfoDockWidget->Text(), w->m_pInfoDockWidgetStart->Text());
    EXPECT_FALSE(w->m_pInfoDockWidgetStart->Text().isEmpty());
    EXPECT_EQ(w->Statistic()->Value("m_iProgramStarted"), 1);
    EXPECT_EQ(w->Statistic()->Value("m_iWindowsResetted"), 0);
    // Without a configured update server nothing is requested (the
    // addresses with a server: hdrdownloads_test).
    EXPECT_EQ(w->m_pWelcomeDownloader, nullptr);
    EXPECT_EQ(w->m_pVersionsDownloader, nullptr);
    EXPECT_FALSE(m_sConstructionOutput.contains("Starting Download: "));
    // The number is a run time and differs between runs, so only its form is matched. The leading
    // group pins it to the start of the output or of a line: "12 ms - MainWindow Init" matches
    // there, but not behind other text on the same line.
    EXPECT_TRUE(QRegularExpression("(^|\\n)\\d+ ms - MainWindow Init\\n").match(m_sConstructionOutput).hasMatch());
    // From here on w is empty, so the last two checks read nothing but the globals. A destructor
    // that left either one set would hand a dangling pointer to later code.
    w.reset();
    EXPECT_EQ(g_pHDRMainWindow, nullptr);
    EXPECT_EQ(IMainWindowFrame::Instance(), nullptr);
}

// Three states folded into one value: eNo means not checkable, eOff checkable but unchecked, eOn
// checkable and checked.
enum ECheck { eNo, eOff, eOn };
// Describes the expected state of one action. The action is a pointer to member, so a table can be
// written without a window and is resolved against a real one in ExpectAction().
struct SActionCase {
    Act action;
    // ExpectAction() does not read this field; the caller converts it and passes it as a separate
    // argument. Rows whose expected text is built elsewhere therefore leave it empty.
    const char* text;
    // The icon's theme name. It also labels failure messages, because several actions share a
    // text, such as the three "Beispiel laden" entries.
    const char* icon;
    ECheck check;
    bool enabled;
};

// Compares one action with its row. The ASSERT inside leaves just this helper, so after a missing
// action the caller carries on with its next row.
void ExpectAction(const HDRMainWindow& w, const SActionCase& c, const QString& text)
{
    const QAction* a = w.*(c.action);
    ASSERT_NE(a, nullptr) << c.icon;
    EXPECT_EQ(a->text(), text) << c.icon;
    // The name and the picture are checked separately, because an icon can carry a theme name and
    // still have no picture behind it.
    EXPECT_EQ(a->icon().name(), QString(c.icon)) << c.icon;
    EXPECT_FALSE(a->icon().isNull()) << c.icon << ": the theme lacks the picture";
    // Together with the next line this decodes ECheck: eNo expects false and false, eOff true and
    // false, eOn true and true.
    EXPECT_EQ(a->isCheckable(), c.check != eNo) << c.icon;
    EXPECT_EQ(a->isChecked(), c.check == eOn) << c.icon;
    EXPECT_EQ(a->isEnabled(), c.enabled) << c.icon;
    // Being a child of the window ties the action's lifetime to it: Qt deletes the action together
    // with its parent.
    EXPECT_EQ(a->parent(), &w) << c.icon;
}

TEST_F(MainWindowTest, ActionsHaveTheirTextIconCheckAndEnabledState)
{
    auto w = MakeWindow();
    // The last column is the state straight after construction, before a document is loaded. An
    // action that starts disabled has to be enabled by a test before trigger() has an effect on
    // it.
    const SActionCase cases[] = {
        {&HDRMainWindow::newProjectAct, "Startseite", "newProject", eNo, true},
        {&HDRMainWindow::loadImageAct, "Einzelbild laden...", "loadImage", eNo, true},
        {&HDRMainWindow::loadExposureLatitudeAct, "Belichtungsreihe laden...", "loadExposureLatitude", eNo, true},
        {&HDRMainWindow::exposureSeriesBrowseAct, "Belichtungsreihen-Browser...", "batchbrowser", eNo, true},
        {&HDRMainWindow::historyShowAct, "History anzeigen...", "History", eNo, true},
        {&HDRMainWindow::saveResultImageAct, "Ergebnisbild speichern...", "saveResultImage", eNo, false},
        {&HDRMainWindow::sendResultImageToAct, "Ergebnisbild extern öffnen", "sendResultImageTo_menu", eNo, false},
        {&HDRMainWindow::exportExposureSeriesAct, "Belichtungsreihe exportieren...", "exportExposureSeries", eNo,
         false},
        {&HDRMainWindow::openProjectAct, "Projekt öffnen...", "openProject", eNo, true},
        {&HDRMainWindow::saveProjectAct, "Projekt speichern", "saveProject", eNo, false},
        {&HDRMainWindow::saveProjectAsAct, "Projekt speichern unter...", "saveProjectAs", eNo, false},
        {&HDRMainWindow::exitAct, "Beenden", "ProgramQuit", eNo, true},
        {&HDRMainWindow::rawModuleAct, "Raw Adjust Window", "RAWadjust", eNo, false},
        {&HDRMainWindow::editExposureLatitudeAct, "Belichtungsreihe bearbeiten", "editExposureLatitude", eOff, false},
        {&HDRMainWindow::editWeightMapsAct, "Gewichtungsmaps bearbeiten", "editWeightMaps", eOff, false},
        {&HDRMainWindow::postProcessingAct, "Tonemapping/Post-Processing", "postProcessing", eOff, false},
        {&HDRMainWindow::showInfoAct, "Informationsfenster", "help", eOff, false},
        {&HDRMainWindow::showExifAct, "Exif", "showExifInfo", eOff, false},
        {&HDRMainWindow::showHistogramMenuAct, "Histogramm", "histogramm", eOff, false},
        {&HDRMainWindow::showFullscreenAct, "Interface ein/ausblenden", "HideInterface", eOff, false},
        {&HDRMainWindow::styleSheet1Act, "StyleSheet 1", "StyleSheet1", eOff, true},
        {&HDRMainWindow::styleSheet2Act, "StyleSheet 2", "StyleSheet2", eOff, true},
        {&HDRMainWindow::styleSheet4Act, "StyleSheet 4", "StyleSheet4", eOff, true},
        {&HDRMainWindow::styleSheet5Act, "StyleSheet 5", "StyleSheet5", eOff, true},
        {&HDRMainWindow::styleSheet6Act, "StyleSheet 6", "StyleSheet6", eOff, true},
        {&HDRMainWindow::styleSheet7Act, "StyleSheet 7", "StyleSheet7", eOff, true},
        {&HDRMainWindow::styleSheetFreeAct, "StyleSheet free", "StyleSheetFree", eOff, true},
        {&HDRMainWindow::restoreDefaultWindowStateAct, "Fenster zurücksetzen", "ResetWindowPositions", eNo, true},
        {&HDRMainWindow::batchProcessingAct, "Stapelverarbeitung (HDR + Tonemapping)...", "batch", eNo, true},
        {&HDRMainWindow::batchProcessingHDR32Act, "Stapelverarbeitung (HDR)...", "batch", eNo, true},
        {&HDRMainWindow::rawDevelopmentAct, "RAW-Entwicklung...", "rawdevelopment", eNo, true},
        {&HDRMainWindow::benchmarkAct, "Benchmark", "Benchmark", eNo, true},
        {&HDRMainWindow::propertiesAct, "Einstellungen...", "properties", eNo, true},
        {&HDRMainWindow::setUndoAct, "Undopunkt setzen", "UndoSpeichern", eNo, false},
        {&HDRMainWindow::timelineWindowAct, "Timeline", "Timeline", eOff, false},
        {&HDRMainWindow::homepageAct, "HDR Quorbel Homepage", "Web", eNo, true},
        {&HDRMainWindow::aboutAct, "Über HDR Quorbel...", "About", eNo, true},
        {&HDRMainWindow::importAddonAct, "Addon importieren", "AddonImport", eNo, true},
        {&HDRMainWindow::removeAddonAct, "Addon entfernen", "AddonRemove", eNo, true},
        {&HDRMainWindow::infoAddonAct, "Addon Informationen", "AddonInfo", eNo, true},
        {&HDRMainWindow::sequencePlayerAct, "Bildsequenz Player", "SequencePlayer", eNo, false},
        {&HDRMainWindow::panoramaViewAct, "Panorama Viewer", "panorama", eNo, true},
        {&HDRMainWindow::compareWindowAct, "Compare Window", "CompareWindow", eOff, true},
        {&HDRMainWindow::showHistogramAct, "Histogramm", "histogramm", eOff, false},
        {&HDRMainWindow::exampleProject1Act, "Beispiel laden", "Example1", eNo, true},
        {&HDRMainWindow::exampleProject2Act, "Beispiel laden", "Example2", eNo, true},
        {&HDRMainWindow::exampleProject3Act, "Beispiel laden", "Example3", eNo, true},
        {&HDRMainWindow::printResultImageAct, "Ergebnisbild drucken...", "ErgebnisbildDrucken", eNo, false},
        {&HDRMainWindow::getUndoAct, "Undopunkt holen", "UndoLaden", eNo, false},
        {&HDRMainWindow::updatePageAct, "HDR Quorbel updatePage", "Web", eNo, true},
        {&HDRMainWindow::statisticAct, "Statistik", "Statistic", eNo, true},
    };
    // The captions contain umlauts, so they are decoded as UTF-8 here, once for the whole table.
    for (const SActionCase& c : cases) ExpectAction(*w, c, QString::fromUtf8(c.text));

    // The stored style's action is checked (no "stylecode.ini": style 3).
    ExpectAction(*w, {&HDRMainWindow::styleSheet3Act, "", "StyleSheet3", eOn, true}, "StyleSheet 3");
    // The hand-off action's text is a rich tooltip.
    ExpectAction(*w,
                 {&HDRMainWindow::sendResultImageToQuorbelAct, "", "sendResultImageToQuorbel", eNo, false},
                 "<H3><p>Überträgt das aktuelle Bild an die ausgewählte Anwendung der 'quorbel'-Produktfamilie."
                 "</p></H3><p></p>");
    // The frame colour is created checked; the default layout toggles it off,
    // which gives it its text.
    ExpectAction(*w, {&HDRMainWindow::frameColorAct, "", "FrameColor", eOff, false}, "Rahmenfarbe: Graukarte");
    // trigger() does nothing on a disabled action, and the check above has just shown that this
    // one starts disabled. Once enabled, the trigger flips it from unchecked to checked and the
    // text changes from "Graukarte" to "Ambient".
    w->frameColorAct->setEnabled(true);
    w->frameColorAct->trigger();
    EXPECT_EQ(w->frameColorAct->text(), "Rahmenfarbe: Ambient");

    // The external editors: the settings store's four captions.
    ASSERT_NE(w->sendResultImageToAct->menu(), nullptr);
    // The entries are compared by position with the captions, so their order in the menu counts
    // too.
    const QList<QAction*> editors = w->sendResultImageToAct->menu()->actions();
    const QStringList captions = {"Bildbearbeiter", "Bildbearbeiter CS6", "Bildbearbeiter LR4",
                                  "Bildbearbeiter ELE11"};
    // Must stop the test on a wrong size, since the loop below indexes four entries without a
    // further check.
    ASSERT_EQ(editors.size(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(editors[i]->text(), captions[i]);
        EXPECT_EQ(editors[i]->icon().name(), "sendResultImageTo_menu");
    }
    // The logo button: fixed 68 x 32, its icon from the theme.
    EXPECT_EQ(w->logoButton->size(), QSize(68, 32));
    EXPECT_FALSE(w->logoButton->icon().isNull());
    EXPECT_EQ(w->quorbelComboBox->maxVisibleItems(), 30);
}

// Covers the paint tools from their static state to their behaviour. The parts build on each
// other: the triggers in the middle change check states and the brush size, and the last part
// toggles the toolbar itself.
TEST_F(MainWindowTest, PaintActionsAndToolbar)
{
    auto w = MakeWindow();
    const struct {
        Act action;
        const char* source;  // null: no text
        const char* icon;
        ECheck check;
    } cases[] = {
        {&HDRMainWindow::paintColorRedAct, "paintColorRedAct", "PaintRed", eOff},
        {&HDRMainWindow::paintColorGreenAct, "paintColorGreenAct", "PaintGreen", eOff},
        {&HDRMainWindow::paintColorBlueAct, "paintColorBlueAct", "PaintBlue", eOff},
        {&HDRMainWindow::paintBrushAct, "paintBrushAct", "PaintBrush", eOff},
        {&HDRMainWindow::paintSoftenAct, "paintSoftenAct", "PaintSoften", eOff},
        {&HDRMainWindow::paintFlatAct, "paintFlatAct", "PaintFlat", eOff},
        {&HDRMainWindow::paintStampAct, "paintStampAct", "PaintStamp", eOff},
        {&HDRMainWindow::paintEraseAct, "paintEraseAct", "PaintErase", eOff},
        {&HDRMainWindow::paintSizeMinusAct, nullptr, "PaintMinus", eNo},
        {&HDRMainWindow::paintSizePlusAct, nullptr, "PaintPlus", eNo},
        {&HDRMainWindow::paintSizeSmallAct, "paintSizeSmallAct", "PaintSmall", eOff},
        {&HDRMainWindow::paintSizeSmallMediumAct, "paintSizeSmallMediumAct", "PaintSmallMedium", eOff},
        {&HDRMainWindow::paintSizeMediumAct, "paintSizeMediumAct", "PaintMedium", eOn},
        {&HDRMainWindow::paintSizeMediumLargeAct, "paintSizeMediumLargeAct", "PaintMediumLarge", eOff},
        {&HDRMainWindow::paintSizeLargeAct, "paintSizeLargeAct", "PaintLarge", eOff},
        {&HDRMainWindow::paintFullDeGhostAct, "paintFullDeGhostAct", "PaintDeGhostFull", eOff},
        {&HDRMainWindow::paintPanoramaAct, "painter Panorama Mode", "PaintPanorama", eOff},
        {&HDRMainWindow::paintFullEraseAct, "paintFullEraseAct", "PaintEraseFull", eOff},
    };
    for (const auto& c : cases) {
        // Wraps the source key in the tooltip markup, so "paintBrushAct" becomes
        // "<H3><p>paintBrushAct</p></H3><p></p>". A null source gives a null QString, which equals
        // the empty text of the plus and minus actions.
        const QString text = c.source ? "<H3><p>" + QString(c.source) + "</p></H3><p></p>" : QString();
        // Paint actions are expected to be enabled from the start, even though the toolbar that
        // carries them is still hidden.
        ExpectAction(*w, {c.action, "", c.icon, c.check, true}, text);
    }

    QToolBar* bar = w->toolBarPaint;
    EXPECT_EQ(bar->windowTitle(), "Zeichenutensilien");
    EXPECT_EQ(bar->iconSize(), QSize(32, 32));
    EXPECT_EQ(bar->toolButtonStyle(), Qt::ToolButtonIconOnly);
    EXPECT_TRUE(bar->toggleViewAction()->isEnabled());
    EXPECT_EQ(bar->allowedAreas(), Qt::TopToolBarArea | Qt::BottomToolBarArea);
    // Spacer, colours, tools, panorama, one-shot commands; the size steps
    // moved beside the preview's brush-size control.
    const QList<QAction*> items = bar->actions();
    // Guards the fixed positions read below, the highest of which is 11: 0 is the spacer, 1 to 3
    // the colours, 4 a separator, 5 to 9 the tools, 10 a separator and 11 the panorama mode.
    ASSERT_GE(items.size(), 17);
    EXPECT_TRUE(qobject_cast<QWidgetAction*>(items[0]) != nullptr || bar->widgetForAction(items[0]) != nullptr);
    const QList<QAction*> expectedStart = {w->paintColorRedAct, w->paintColorGreenAct, w->paintColorBlueAct};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(items[1 + i], expectedStart[i]);
    EXPECT_TRUE(items[4]->isSeparator());
    const QList<QAction*> tools = {w->paintBrushAct, w->paintSoftenAct, w->paintFlatAct, w->paintStampAct,
                                   w->paintEraseAct};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(items[5 + i], tools[i]);
    EXPECT_TRUE(items[10]->isSeparator());
    EXPECT_EQ(items[11], w->paintPanoramaAct);
    // Positions after the panorama action are searched for instead of being fixed. indexOf()
    // returns -1 for a missing action, which the assertion on minus below catches before minus + 1
    // is used as an index.
    const int minus = int(items.indexOf(w->paintSizeMinusAct));
    const int plus = int(items.indexOf(w->paintSizePlusAct));
    ASSERT_GT(minus, 11);
    EXPECT_EQ(plus, minus + 2) << "the brush-size control stands between the two steps";
    // The slider is a member of the preview but is displayed in this toolbar; widgetForAction()
    // gives the widget behind the toolbar entry, so the test compares the very same object.
    EXPECT_EQ(bar->widgetForAction(items[minus + 1]), w->Preview()->m_pBrushSlider);

    // Exclusive groups and the stamp.
    w->paintColorGreenAct->trigger();
    EXPECT_TRUE(w->paintColorGreenAct->isChecked());
    // Choosing red after green must uncheck green, because the colours form one exclusive group.
    w->paintColorRedAct->trigger();
    EXPECT_TRUE(w->paintColorRedAct->isChecked());
    EXPECT_FALSE(w->paintColorGreenAct->isChecked());
    w->paintColorRedAct->trigger();
    EXPECT_TRUE(w->paintColorRedAct->isChecked()) << "clicking the checked colour keeps it";
    w->paintBrushAct->trigger();
    EXPECT_TRUE(w->paintStampAct->isEnabled());
    // Switching to the eraser has two effects: the brush loses its check within the tool group,
    // and the stamp, which the brush had left enabled, becomes unavailable.
    w->paintEraseAct->trigger();
    EXPECT_FALSE(w->paintBrushAct->isChecked());
    EXPECT_FALSE(w->paintStampAct->isEnabled());
    // Medium is the size checked at construction, so choosing large has to release it.
    w->paintSizeLargeAct->trigger();
    EXPECT_FALSE(w->paintSizeMediumAct->isChecked());
    const float before = w->Preview()->GetBrushSliderValue();
    w->paintSizePlusAct->trigger();
    // One press moves the slider by 1/33, about 0.030. The tolerance of 0.004 is a small part of
    // that step, so neither a missing nor a doubled step would pass.
    EXPECT_NEAR(w->Preview()->GetBrushSliderValue(), before + 1.0f / 33.0f, 0.004f);
    // Forty presses of 1/33 add up to about 1.21, more than a slider position within 0 to 1 can
    // hold. The surplus presses must stop at 0 and not go negative.
    for (int i = 0; i < 40; ++i) w->paintSizeMinusAct->trigger();
    EXPECT_FLOAT_EQ(w->Preview()->GetBrushSliderValue(), 0.0f);

    // Weight-map editing shows the paint toolbar exactly while it is on and
    // counts each start.
    w->editWeightMapsAct->setEnabled(true);
    // The steps depend on their order, because each trigger toggles the state the previous one
    // left. Switching on counts and switching off does not, so on, off, on gives 1, 1, 2.
    const struct {
        bool checked;
        int counted;
    } steps[] = {{true, 1}, {false, 1}, {true, 2}};
    for (const auto& step : steps) {
        w->editWeightMapsAct->trigger();
        EXPECT_EQ(w->editWeightMapsAct->isChecked(), step.checked);
        // The toolbar's hide state has to mirror the check state in both directions, not just
        // appear on the first start.
        EXPECT_EQ(!bar->isHidden(), step.checked);
        EXPECT_EQ(w->Statistic()->Value("m_iHDRPainterOpened"), step.counted);
    }
    // The painter panorama mode is the engine's.
    EXPECT_TRUE(w->SetPaintPanoramaButtonState(true));
    EXPECT_EQ(MP_UI_GetPainterPanoramaMode(), 1);
    // The function returns the state it has set. The mode is read back through a free engine
    // function and not from the window, so ending on false also leaves the engine at 0.
    EXPECT_FALSE(w->SetPaintPanoramaButtonState(false));
    EXPECT_EQ(MP_UI_GetPainterPanoramaMode(), 0);
}

// Turns a menu into a list that can be compared as a whole: "-" for a separator, brackets around a
// submenu, the plain text otherwise. The project submenu, for example, becomes "[Projekte...]".
QStringList Entries(const QMenu* menu)
{
    QStringList out;
    for (const QAction* a : menu->actions()) {
        // The submenu test in the next branch asks whether the menu names this action as its own
        // menu action. This holds for a real submenu and also for an action that was given a menu,
        // such as the external-editor entry.
        if (a->isSeparator())
            out << "-";
        else if (a->menu() && a->menu()->menuAction() == a)
            out << "[" + a->text() + "]";  // a submenu
        else
            out << a->text();
    }
    return out;
}

TEST_F(MainWindowTest, MenuBarAndMenus)
{
    auto w = MakeWindow();
    QStringList titles;
    // A menu bar lists the title action of each menu, so their texts are the menu titles from left
    // to right.
    for (QAction* a : w->menuBar()->actions()) titles << a->text();
    EXPECT_EQ(titles, QStringList({"Datei", "Bearbeiten", "Ansicht", "Extras", "Addons", "Information"}));

    // The complete list is compared, separators included, so an added, missing or moved entry
    // fails here and the expectation has to be updated with the menu.
    EXPECT_EQ(Entries(w->fileMenu),
              QStringList({"Startseite", "-", "Einzelbild laden...", "Belichtungsreihe laden...",
                           "Belichtungsreihen-Browser...", "History anzeigen...", "-", "Ergebnisbild speichern...",
                           "[Ergebnisbild extern öffnen]", "Belichtungsreihe exportieren...", "-", "[Projekte...]",
                           "-", "Beenden"}));
    EXPECT_EQ(Entries(w->projectMenu),
              QStringList({"Projekt öffnen...", "Projekt speichern", "Projekt speichern unter..."}));
    EXPECT_EQ(w->projectMenu->icon().name(), "menuProject");
    EXPECT_EQ(Entries(w->editMenu), QStringList({"Raw Adjust Window", "Belichtungsreihe bearbeiten",
                                                 "Gewichtungsmaps bearbeiten", "Tonemapping/Post-Processing"}));
    // Two entries show live state: the style submenu carries the active style in its title, and
    // the frame colour shows the text set by its toggle at startup.
    EXPECT_EQ(Entries(w->viewMenu),
              QStringList({"Informationsfenster", "Exif", "Histogramm", "Interface ein/ausblenden", "-",
                           "[Styles... (StyleSheet 3)]", "-", "Rahmenfarbe: Graukarte", "-",
                           "Fenster zurücksetzen"}));
    EXPECT_EQ(Entries(w->styleMenu), QStringList({"StyleSheet free", "StyleSheet 1", "StyleSheet 2", "StyleSheet 3",
                                                  "StyleSheet 4", "StyleSheet 5", "StyleSheet 6", "StyleSheet 7"}));
    EXPECT_EQ(Entries(w->extrasMenu),
              QStringList({"Stapelverarbeitung (HDR + Tonemapping)...", "Stapelverarbeitung (HDR)...",
                           "RAW-Entwicklung...", "-", "Benchmark", "-", "Einstellungen...", "-", "Undopunkt setzen",
                           "Timeline"}));
    EXPECT_EQ(Entries(w->infoMenu), QStringList({"HDR Quorbel Homepage", "-", "Über HDR Quorbel...", "Statistik"}));
    EXPECT_EQ(Entries(w->addonMenu), QStringList({"Addon importieren", "Addon entfernen", "Addon Informationen"}));

    // Created but placed nowhere.
    QSet<QAction*> placed;
    // Collects what is reachable from the menus first; the toolbar's actions are added in two
    // passes below.
    for (QMenu* m : {w->fileMenu, w->projectMenu, w->editMenu, w->viewMenu, w->styleMenu, w->extrasMenu,
                     w->infoMenu, w->addonMenu})
        for (QAction* a : m->actions()) placed.insert(a);
    for (QAction* a : w->toolBar->actions()) placed.insert(a);
    // The toolbar holds one variant at a time. The start variant has been collected already, so
    // the bar is switched and read again; without this, an action placed just in the workflow
    // variant would go unnoticed.
    w->setupToolBar(true);
    for (QAction* a : w->toolBar->actions()) placed.insert(a);
    for (QAction* a : {w->exampleProject1Act, w->exampleProject2Act, w->exampleProject3Act, w->printResultImageAct,
                       w->getUndoAct, w->updatePageAct})
        EXPECT_FALSE(placed.contains(a)) << a->text().toStdString();
}

// The toolbar as names: actions by their icon name, widgets by object type.
QStringList ToolbarItems(const HDRMainWindow& w)
{
    QStringList out;
    // The logo and the combo box are embedded widgets, so they are recognised by comparing action
    // pointers before falling back to the icon name.
    for (QAction* a : w.toolBar->actions()) {
        if (a->isSeparator())
            out << "-";
        else if (a == w.logoButtonAction)
            out << "logo";
        else if (a == w.quorbelComboBoxAction)
            out << "combo";
        else
            out << a->icon().name();
    }
    return out;
}

// Runs the same switching sequence without and with a sibling application, because the combo box
// and its hand-off action appear only in the second case.
TEST_F(MainWindowTest, ToolbarVariantsSwitchWithoutDuplicates)
{
    // The order matters: the sibling file written for the second pass is not removed in this loop,
    // so running true first would leave it in place for the pass that expects none.
    for (const bool withSiblings : {false, true}) {
        SCOPED_TRACE(withSiblings);
        // Written before the window is made, so the sibling is already there when the window fills
        // its combo box.
        if (withSiblings) WriteSibling("Quorbel Other.ini", "Quorbel Other Pro");
        auto w = MakeWindow();
        EXPECT_EQ(w->toolBar->windowTitle(), "Werkzeugleiste");
        EXPECT_EQ(w->toolBarImage->windowTitle(), "Bildfunktionen");
        EXPECT_FALSE(w->toolBar->toggleViewAction()->isEnabled());
        EXPECT_EQ(w->toolBar->iconSize(), QSize(32, 32));
        const QStringList start = {"logo", "-", "batchbrowser", "-", "History", "-", "loadImage",
                                   "loadExposureLatitude", "openProject", "-", "batch"};
        QStringList workflow = {"newProject", "-", "History", "-", "saveProject", "-", "RAWadjust",
                                "editExposureLatitude", "editWeightMaps", "postProcessing", "-", "saveResultImage"};
        // Inserted at this point because the two entries stand directly after "saveResultImage"
        // and before the next separator.
        if (withSiblings) workflow << "sendResultImageToQuorbel" << "combo";
        workflow << "-" << "sendResultImageTo_menu" << "exportExposureSeries" << "-" << "UndoSpeichern" << "Timeline"
                 << "-" << "SequencePlayer" << "panorama" << "CompareWindow" << "-" << "histogramm";
        EXPECT_EQ(ToolbarItems(*w), start);
        // Repeated so that leftovers show: an entry or separator that survived a switch would
        // appear twice in the next comparison.
        for (int round = 0; round < 3; ++round) {
            w->setupToolBar(true);
            EXPECT_EQ(ToolbarItems(*w), workflow) << round;
            if (withSiblings) {
                // The combo box is absent from the start variant, so each return to the workflow
                // variant has to put it back on the bar and show it again.
                EXPECT_EQ(w->quorbelComboBox->parentWidget(), w->toolBar);
                EXPECT_FALSE(w->quorbelComboBox->isHidden());
                // The count stays at 1 over the rounds: switching variants must not add the
                // sibling a second time.
                EXPECT_EQ(w->quorbelComboBox->count(), 1);
            }
            w->setupToolBar(false);
            EXPECT_EQ(ToolbarItems(*w), start) << round;
            // The logo button is the counterpart: it is missing from the workflow variant and must
            // be the bar's visible child again after the switch back.
            EXPECT_EQ(w->logoButton->parentWidget(), w->toolBar);
            EXPECT_FALSE(w->logoButton->isHidden());
        }
        // The combo box and the logo button go with the window.
        QPointer<QWidget> combo = w->quorbelComboBox;
        QPointer<QWidget> logo = w->logoButton;
        w.reset();
        EXPECT_TRUE(combo.isNull());
        EXPECT_TRUE(logo.isNull());
    }
}

// Separates two ways the selection changes: restoring the stored choice must leave the file alone,
// while a later change of the combo box must be saved.
TEST_F(MainWindowTest, StoredSiblingChoiceIsSelectedWithoutWritingBack)
{
    WriteSibling("A.ini", "Quorbel Alpha");
    WriteSibling("B.ini", "Quorbel Beta");
    QDir().mkpath(UserFolder());
    // The temporary QSettings writes its value out when it is destroyed at the end of this
    // statement, so the time read on the next line belongs to the finished file.
    QSettings(UserFolder() + "selectedexternal.ini", QSettings::IniFormat).setValue("Selected", "Quorbel Beta");
    const QDateTime before = QFileInfo(UserFolder() + "selectedexternal.ini").lastModified();
    auto w = MakeWindow();
    EXPECT_EQ(w->quorbelComboBox->currentText(), "Quorbel Beta");
    // A new QFileInfo is created because an existing one may keep serving the file time it has
    // cached.
    EXPECT_EQ(QFileInfo(UserFolder() + "selectedexternal.ini").lastModified(), before);
    // Moves from Beta to Alpha. It has to be a real change, since setting the current index again
    // would emit no signal and nothing would be saved.
    w->quorbelComboBox->setCurrentIndex(0);
    EXPECT_EQ(QSettings(UserFolder() + "selectedexternal.ini", QSettings::IniFormat).value("Selected").toString(),
              "Quorbel Alpha");
}

TEST_F(MainWindowTest, FileFilters)
{
    auto w = MakeWindow();
    EXPECT_EQ(w->m_sProjectFilter, "HDR-Quorbel Projektdatei(*.hdrQuorbel)");
    EXPECT_EQ(w->m_sProjectFilterCopy, w->m_sProjectFilter);
    EXPECT_TRUE(w->m_sLoadFilter.startsWith("Alle Dateien (*.*);;JPEG (*.jpeg *.jpg *.jp2 *.jif);;"));
    EXPECT_TRUE(w->m_sLoadFilter.endsWith(";;others (*.koa *.iff *.lbm *.pict *.pct *.pic *.sgi)"));
    // Separators stand between filters, so 29 of them mean 30 filter entries.
    EXPECT_EQ(w->m_sLoadFilter.count(";;"), 29);
}

// Compares the whole title, so the architecture and the version number are part of the expectation
// and have to follow when either changes.
TEST_F(MainWindowTest, TitleOfAnEmptyWindow)
{
    auto w = MakeWindow();
    // Without a translation the product keys stand for themselves; no
    // document part.
    EXPECT_EQ(w->windowTitle(), "VERSION_NAME VERSION_PRO (64-Bit) - V4.41.02511");
}

// Calls the filter directly for the table, which shows its return value: true means the event is
// swallowed, false that it goes on to its target. The last part goes through the application
// instead.
TEST_F(MainWindowTest, EventFilterTooltipsWheelAndEscape)
{
    auto w = MakeWindow();
    QWidget target;
    QHelpEvent tip(QEvent::ToolTip, QPoint(1, 1), QPoint(1, 1));
    QComboBox plain;
    GUI::CComboBox own;
    // An angle delta of 120 is one wheel notch up; the later event with -120 is one notch down.
    QWheelEvent wheel(QPointF(1, 1), QPointF(1, 1), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);

    // Tooltips pass only with the box fully checked, so the partial state counts as off. The wheel
    // is swallowed for the plain combo box but not for GUI::CComboBox or another widget, and
    // Escape is swallowed only while the interface is hidden.
    const struct {
        Qt::CheckState tooltips;
        bool fullscreen;
        QObject* object;
        QEvent* event;
        bool swallowed;
    } cases[] = {
        {Qt::Checked, false, &target, &tip, false},
        {Qt::Unchecked, false, &target, &tip, true},
        {Qt::PartiallyChecked, false, &target, &tip, true},
        {Qt::Checked, false, &plain, &wheel, true},
        {Qt::Checked, false, &own, &wheel, false},
        {Qt::Checked, false, &target, &wheel, false},
        {Qt::Checked, false, &target, &escape, false},
        {Qt::Checked, true, &target, &escape, true},
        {Qt::Checked, true, &target, &other, false},
    };
    int i = 0;
    for (const auto& c : cases) {
        // Both states are set again for each row, because a row can change them: the swallowed
        // Escape leaves the hidden-interface mode, and the row after it needs that mode on.
        w->m_pOptionsWindow->m_pToolTipsCheckBox->setCheckState(c.tooltips);
        w->showFullscreenAct->setEnabled(true);
        w->showFullscreenAct->setChecked(c.fullscreen);
        // Capturing starts just before the call and ends right after it, so the text belongs to
        // this row alone. Each capture must be fetched before the next one starts.
        testing::internal::CaptureStdout();
        EXPECT_EQ(w->eventFilter(c.object, c.event), c.swallowed) << i;
        const std::string out = testing::internal::GetCapturedStdout();
        if (c.event == &wheel && c.swallowed) {
            EXPECT_NE(out.find("HDRMainWindow::eventFilter() -> Wheel event of a 'QComboBox' caught."),
                      std::string::npos);
        }
        if (c.fullscreen && c.event == &escape) {
            EXPECT_FALSE(w->IsFullscreen()) << "Escape restores the interface";
        }
        ++i;
    }
    // Installed on the application: a plain combo box keeps its value under
    // the wheel.
    plain.addItems({"a", "b", "c"});
    // The middle entry is chosen on purpose: one notch down would move it to index 2. At the end
    // of the list the value would stay put even without the filter, and the check would prove
    // nothing.
    plain.setCurrentIndex(1);
    QWheelEvent down(QPointF(1, 1), QPointF(1, 1), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    // sendEvent() runs the application's event filters before the widget sees the event, so this
    // fails if the filter works but is not installed.
    QApplication::sendEvent(&plain, &down);
    EXPECT_EQ(plain.currentIndex(), 1);
}

// Either engine state is enough to refuse the close. For the animation it is the value 1 that
// blocks, not every non-zero value: mode 2 with no calculation is accepted.
TEST_F(MainWindowTest, CloseIsRefusedWhileCalculatingOrAnimating)
{
    auto w = MakeWindow();
    const struct {
        int anim;
        int calculating;
        bool accepted;
    } cases[] = {{1, 0, false}, {0, 1, false}, {1, 1, false}, {2, 0, true}, {0, 0, true}};
    for (const auto& c : cases) {
        MP_UI_SetAnimMode(c.anim);
        MP_UI_SetIsCalculatingMode(c.calculating);
        QCloseEvent close;
        close.setAccepted(true);
        // Sending the event, in contrast to close(), just asks the handler and does not hide the
        // window afterwards, so one window serves the whole table. The event starts out accepted,
        // so a refusal has to come from the handler.
        QApplication::sendEvent(w.get(), &close);
        EXPECT_EQ(close.isAccepted(), c.accepted) << c.anim << "," << c.calculating;
    }
    // These modes are kept by the engine and not by the window, so they are put back whatever the
    // last row has set.
    MP_UI_SetAnimMode(0);
    MP_UI_SetIsCalculatingMode(0);
    // Closing in the hide-interface mode leaves it first.
    w->showFullscreenAct->setEnabled(true);
    w->SetFullscreenTo(true);
    EXPECT_TRUE(w->IsFullscreen());
    // close() returns whether the close was accepted, so leaving the hidden-interface mode must
    // not cost the user a second attempt.
    EXPECT_TRUE(w->close());
    EXPECT_FALSE(w->IsFullscreen());
}

}  // namespace

namespace {

// The installation's translations, compiled into the build tree.
class MainWindowTranslationTest : public MainWindowFixture {
protected:
    // Runs even after a failed ASSERT in the test body, so the translator does not stay on the
    // application and change the texts that later tests expect. Removing one that is not installed
    // merely returns false.
    void TearDown() override
    {
        QCoreApplication::removeTranslator(&m_translator);
        MainWindowFixture::TearDown();
    }
    // Builds a name such as "hdrquorbel_de_DE" and looks for it in the build tree. Installing is
    // skipped when loading fails, so true means the locale is both loaded and active.
    bool Load(const QString& locale)
    {
        return m_translator.load("hdrquorbel_" + locale, QString(HDRQ_BINARY_DIR) + "/app/translations") &&
               QCoreApplication::installTranslator(&m_translator);
    }
    // The application keeps a pointer to the translator and does not own it, so it is a member
    // that outlives the windows made in the test body. It is reused for each locale in turn.
    QTranslator m_translator;
};

TEST_F(MainWindowTranslationTest, BothLocalesCountAndTranslateTheFrame)
{
    const struct {
        const char* locale;
        const char* file;
        const char* quit;
        const char* welcome;
        const char* homepage;
    } cases[] = {
        {"de_DE", "Datei", "Beenden", "Willkommen bei HDR Quorbel", "https://www.hdrquorbel.example/de/"},
        {"en_GB", "File", "Quit", "Welcome to HDR Quorbel", "https://www.hdrquorbel.example/en/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        // Takes the previous locale off before the same object is loaded again; in the first round
        // there is nothing to remove.
        QCoreApplication::removeTranslator(&m_translator);
        ASSERT_TRUE(Load(c.locale));
        // A locale counts only with the product name translated.
        EXPECT_EQ(m_translator.translate("Program", "VERSION_NAME"), "HDR Quorbel");
        // Made after the translator is installed, so the texts set during construction already
        // come from this locale.
        auto w = MakeWindow();
        EXPECT_EQ(w->fileMenu->title(), c.file);
        EXPECT_EQ(w->exitAct->text(), c.quit);
        EXPECT_TRUE(w->windowTitle().startsWith("HDR Quorbel Pro (64")) << w->windowTitle().toStdString();
        // The welcome text points at this installation's pictures and links;
        // the start docks show the start picture on the style's background.
        EXPECT_EQ(w->m_pInfoDockWidgetStart->Text(), w->m_sStartText);
        // Checks the relative picture path that the text must contain after the installation's
        // values have been filled in.
        EXPECT_TRUE(w->m_sStartText.contains("<img src=\"../images/backpro.png\"")) << w->m_sStartText.toStdString();
        const QString start = w->m_pWelcomeWindow->Text();
        EXPECT_EQ(start, w->m_sStartTextCopy);
        EXPECT_TRUE(start.contains(c.welcome));
        EXPECT_TRUE(start.contains("<img src=\"../images/startuppro.png\"")) << start.toStdString();
        EXPECT_FALSE(start.contains("CODE_HOMEPAGEURL"));
        // The closing quote is left out on purpose, so a link to a page below the homepage counts
        // as well. Together with the line above, it shows that the placeholder was replaced and
        // not just removed.
        EXPECT_TRUE(start.contains(QString("href=\"") + c.homepage)) << start.toStdString();
        // The homepage opens only as a web page, through the opener seam.
        QUrl opened;
        // Stands in for the desktop's browser: it records the address and reports success, so no
        // page opens during the test.
        GUI::SetUrlOpener([&](const QUrl& url) {
            opened = url;
            return true;
        });
        w->homepageAct->trigger();
        // The opener refers to a local variable of this round, so it is taken out before that
        // variable goes out of scope.
        GUI::SetUrlOpener({});
        EXPECT_EQ(opened, QUrl(c.homepage));
    }
}

// A question without a subject of its own is titled with the product's name
// as the translation spells it, never with the executable's name the platform
// puts on an untitled window ("HDRQuorbel").
TEST_F(MainWindowTranslationTest, QuestionsWithoutASubjectAreTitledWithTheProductName)
{
    // Each row pairs a label for failure messages with a call that leads to a question. The second
    // one passes an empty file list, so it reaches its question without loading an image.
    const struct {
        const char* name;
        std::function<void(HDRMainWindow*)> ask;
    } questions[] = {
        {"save question", [](HDRMainWindow* w) { w->askToSaveProject(true); }},
        {"kind of frames to stack", [](HDRMainWindow* w) { w->loadAndStackImages({}, false); }},
    };
    for (const char* locale : {"de_DE", "en_GB"}) {
        QCoreApplication::removeTranslator(&m_translator);
        ASSERT_TRUE(Load(locale));
        auto w = MakeWindow();
        for (const auto& q : questions) {
            SCOPED_TRACE(std::string(locale) + " " + q.name);
            QStringList titles;
            // Answers modal dialogs in place of the user. Each dialog is rejected, otherwise the
            // call would wait for input, but only message boxes have their title recorded.
            GUI::SetModalAnswer([&](QDialog* d) {
                if (qobject_cast<QMessageBox*>(d)) titles << d->windowTitle();
                d->reject();
            });
            q.ask(w.get());
            // The handler writes into the local title list, so it has to be removed before that
            // list is destroyed at the end of the round.
            GUI::SetModalAnswer({});
            // A list with exactly one element also checks the number of questions: none at all or
            // a second message box fails just like a wrong title.
            EXPECT_EQ(titles, QStringList{"HDR Quorbel"});
        }
    }
}

}  // namespace

namespace {

TEST_F(MainWindowTest, ViewActionsShowTheirDocksAndClosingUnchecksThem)
{
    auto w = MakeWindow();
    // These four start disabled and would ignore trigger(). The compare action is enabled from the
    // start and is therefore not in the list.
    for (QAction* a : {w->showExifAct, w->showHistogramAct, w->showHistogramMenuAct, w->timelineWindowAct})
        a->setEnabled(true);
    // Exif, compare and timeline: the dock follows the check state.
    w->showExifAct->trigger();
    EXPECT_FALSE(w->m_pExifDock->isHidden());
    // Calls the handler for a closed dock directly. What matters is the way back: the action must
    // lose its check, or the next click would switch off a dock that is already gone.
    w->exifDockClosed();
    EXPECT_FALSE(w->showExifAct->isChecked());
    w->compareWindowAct->trigger();
    EXPECT_FALSE(w->m_pCompareDockWidget->isHidden());
    w->OnCompareWindowClosed();
    EXPECT_FALSE(w->compareWindowAct->isChecked());
    w->timelineWindowAct->trigger();
    EXPECT_FALSE(w->m_pTimelineDockWidget->isHidden());
    w->OnTimelineWindowClosed();
    EXPECT_FALSE(w->timelineWindowAct->isChecked());
    // The two histogram actions keep one check state.
    w->showHistogramMenuAct->trigger();
    // The menu action was triggered, yet the toolbar action must follow; the next trigger goes
    // through the other one to prove the opposite direction.
    EXPECT_TRUE(w->showHistogramAct->isChecked());
    EXPECT_FALSE(w->m_pHistogramDock->isHidden());
    w->showHistogramAct->trigger();
    EXPECT_FALSE(w->showHistogramMenuAct->isChecked());
    EXPECT_TRUE(w->m_pHistogramDock->isHidden());
    // Switches the histogram on once more, because the trigger before had switched it off and the
    // close handler needs a checked pair to reset.
    w->showHistogramAct->trigger();
    w->histogramDockClosed();
    EXPECT_FALSE(w->showHistogramAct->isChecked());
    EXPECT_FALSE(w->showHistogramMenuAct->isChecked());
}

// The post-processing dock is the filter-stack dock: created hidden in
// "Finalisieren", reachable through the global pointer and answering the
// post-processing pass's catalogue questions.
TEST_F(MainWindowTest, PostProcessingDockIsTheFilterStackDock)
{
    auto w = MakeWindow();
    // Searches by type and name together, so a dock of another class under this name is not found
    // and the test stops at the assertion.
    auto* dock = w->findChild<HDRPostProcessingDockWidget*>("m_pPostProcessingDockWidget");
    ASSERT_NE(dock, nullptr);
    EXPECT_TRUE(dock->isHidden());
    EXPECT_EQ(g_pHDRPostProcessingDockWidget, dock);
    EXPECT_TRUE(dock->m_pFinishButton->isChecked());
    EXPECT_TRUE(PostProcessingServices::Dock().Exists());
    EXPECT_TRUE(PostProcessingServices::Dock().IsKernelInWidgetList("mp_calcpixeltmfattal"));
    // The counterpart to the known kernel above: without an unknown name, a catalogue that answers
    // yes to everything would pass.
    EXPECT_FALSE(PostProcessingServices::Dock().IsKernelInWidgetList("MP_calcPixelNotThere"));
    // The new-project command turns every category filter back on.
    dock->m_pFilterNoneButton->click();
    // Confirms that the filters are really off first; otherwise the checks after newProject()
    // would hold without that command doing anything.
    EXPECT_FALSE(dock->m_pFilterEnhanceButton->isChecked());
    w->newProject();
    EXPECT_TRUE(dock->m_pFilterEnhanceButton->isChecked());
    EXPECT_TRUE(dock->m_pFilterArtisticButton->isChecked());
}

}  // namespace
