// The main window's arrangement: default layout, "window.ini", the view
// commands, the hide-interface mode and the modal openers.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QSettings>
#include <QToolBar>

#include "MainWindowTestUtil.h"
#include "QZ_Global.h"
#include "hdraboutwindow.h"
#include "hdrdockwidget.h"
#include "hdrexposuredockwidget.h"
#include "hdrimagepreview.h"
#include "hdroperatordock.h"
#include "hdrpostprocessingdock.h"
#include "hdrpresetsdock.h"
#include "options.h"
#include "sequenceplayer.h"
#include "hdrwelcomewindow.h"

namespace {

// Many checks ask isHidden and not isVisible. In a main window that was never shown isVisible is
// false for its children, while isHidden tells whether a dock or bar was itself hidden.
class MainWindowLayoutTest : public MainWindowFixture {
protected:
    QString WindowIni() const { return UserFolder() + "window.ini"; }
    // The QSettings object writes its values when it goes out of scope, so the file is complete
    // before a window is made to read it.
    void WriteIni(const QList<QPair<QString, QVariant>>& values)
    {
        QDir().mkpath(UserFolder());
        QSettings ini(WindowIni(), QSettings::IniFormat);
        for (const auto& v : values) ini.setValue(v.first, v.second);
    }
};

// Runs without a "window.ini", so sizes, areas and tab groups come from the window's own defaults.
TEST_F(MainWindowLayoutTest, FirstStartBuildsTheDefaultArrangement)
{
    auto w = MakeWindow();
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect full = screen->geometry();
    const QRect area = screen->availableGeometry();
    // The size is 80 percent of the whole screen, cut to whole pixels: 1920 x 1080 gives 1536 x
    // 864. The position below is measured against the available area, which leaves out task bars.
    EXPECT_EQ(w->size(), QSize(int(float(full.width()) * 0.8f), int(float(full.height()) * 0.8f)));
    const QPoint centre = w->frameGeometry().center();
    const QPoint wanted((area.left() + area.right()) / 2, (area.top() + area.bottom()) / 2);
    // One pixel of play allows for the rounding when odd sums are halved.
    EXPECT_LE(std::abs(centre.x() - wanted.x()), 1);
    EXPECT_LE(std::abs(centre.y() - wanted.y()), 1);

    // Toolbars: main and image on row one, paint on row two.
    for (QToolBar* bar : {w->toolBar, w->toolBarImage, w->toolBarPaint})
        EXPECT_EQ(w->toolBarArea(bar), Qt::TopToolBarArea) << bar->objectName().toStdString();
    // A break belongs to the bar that begins a new row, so the image bar must have none and the
    // paint bar must have one.
    EXPECT_FALSE(w->toolBarBreak(w->toolBarImage));
    EXPECT_TRUE(w->toolBarBreak(w->toolBarPaint));

    const struct {
        QDockWidget* dock;
        Qt::DockWidgetArea area;
        bool floating;
    } docks[] = {
        {w->m_pExposureSeriesDock, Qt::LeftDockWidgetArea, false},
        {w->m_pPresetsDockWidget, Qt::LeftDockWidgetArea, false},
        {w->m_pHDROperatorDock, Qt::RightDockWidgetArea, false},
        {w->m_pPostProcessingDockWidget, Qt::RightDockWidgetArea, false},
        {w->m_pInfoDockWidget, Qt::BottomDockWidgetArea, false},
        {w->m_pTimelineDockWidget, Qt::BottomDockWidgetArea, false},
        {w->m_pInfoDockWidgetStart, Qt::TopDockWidgetArea, false},
        // Docked at the left: floating, they covered the HDR and expert docks.
        {w->m_pExifDock, Qt::LeftDockWidgetArea, false},
        {w->m_pHistogramDock, Qt::LeftDockWidgetArea, false},
        {w->m_pCompareDockWidget, Qt::LeftDockWidgetArea, false},
    };
    for (const auto& d : docks) {
        EXPECT_EQ(w->dockWidgetArea(d.dock), d.area) << d.dock->objectName().toStdString();
        EXPECT_EQ(d.dock->isFloating(), d.floating) << d.dock->objectName().toStdString();
    }
    // The left column is one group of tabs, so that the docks a user opens
    // there never stack past the bottom of a short screen.
    const QList<QDockWidget*> left = {w->m_pExposureSeriesDock, w->m_pPresetsDockWidget, w->m_pExifDock,
                                      w->m_pHistogramDock, w->m_pCompareDockWidget};
    for (QDockWidget* d : left) d->show();
    // The first dock is left out because tabifiedDockWidgets does not list the dock it is asked
    // about.
    for (QDockWidget* d : left.mid(1))
        EXPECT_TRUE(w->tabifiedDockWidgets(left[0]).contains(d)) << d->objectName().toStdString();
    for (QDockWidget* d : left) d->hide();
    w->m_pInfoDockWidget->show();
    w->m_pTimelineDockWidget->show();
    EXPECT_TRUE(w->tabifiedDockWidgets(w->m_pInfoDockWidget).contains(w->m_pTimelineDockWidget));
    w->m_pInfoDockWidget->hide();
    w->m_pTimelineDockWidget->hide();
    // No series: the start info dock shows, the info dock does not.
    EXPECT_FALSE(w->m_pInfoDockWidgetStart->isHidden());
    EXPECT_TRUE(w->m_pInfoDockWidget->isHidden());
    EXPECT_FALSE(QFileInfo::exists(WindowIni())) << "nothing is written before a close";
}

// A close refused during a calculation must not leave a file behind. The accepted one writes the
// full set of keys, which the second window then reads.
TEST_F(MainWindowLayoutTest, AcceptedCloseWritesTheThirteenKeysRefusedCloseNothing)
{
    {
        auto w = MakeWindow();
        // The calculating mode is global and not part of the window, so it has to be reset before
        // the close that should succeed.
        MP_UI_SetIsCalculatingMode(1);
        EXPECT_FALSE(w->close());
        EXPECT_FALSE(QFileInfo::exists(WindowIni()));
        MP_UI_SetIsCalculatingMode(0);
        // Two switches go on and the timeline stays off, so the second start has to bring back
        // both states and not just one.
        w->compareWindowAct->setChecked(true);
        w->showExifAct->setChecked(true);
        EXPECT_TRUE(w->close());
    }
    QSettings ini(WindowIni(), QSettings::IniFormat);
    QStringList keys = ini.allKeys();
    // The order of the keys says nothing, so both lists are sorted before they are compared.
    keys.sort();
    QStringList wanted = {"window/geometry",        "window/state",           "presetsdock/width",
                          "presetsdock/height",     "infoact/checked",        "infodock/width",
                          "infodock/height",        "exifact/checked",        "histogramact/checked",
                          "framecoloract/checked",  "imagepreview/additional/checked",
                          "comparewindowact/checked", "timelinewindowact/checked"};
    wanted.sort();
    EXPECT_EQ(keys, wanted);
    // A second start reads the switches back.
    auto w = MakeWindow();
    EXPECT_TRUE(w->compareWindowAct->isChecked());
    EXPECT_TRUE(w->showExifAct->isChecked());
    EXPECT_FALSE(w->timelineWindowAct->isChecked());
}

// Each case writes its own file, starts a window and checks the outcome. The defaults to compare
// with come from a window that started without a file.
TEST_F(MainWindowLayoutTest, ReadingAppliesOnlyWhatTheFileHolds)
{
    QSize defaultPresets, defaultInfo;
    QRect defaultGeometry;
    {
        auto w = MakeWindow();
        defaultPresets = w->m_pPresetsDockWidget->size();
        defaultInfo = w->m_pInfoDockWidget->size();
        defaultGeometry = w->geometry();
    }
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        const char* name;
        QList<QPair<QString, QVariant>> values;
        // The checks are kept as std::function because some of them capture the default sizes and
        // the screen area.
        std::function<void(HDRMainWindow&)> check;
    } cases[] = {
        {"width without height does not resize",
         {{"presetsdock/width", 123}},
         [&](HDRMainWindow& w) { EXPECT_EQ(w.m_pPresetsDockWidget->size(), defaultPresets); }},
        {"both sizes resize",
         {{"presetsdock/width", 312}, {"presetsdock/height", 777}},
         [&](HDRMainWindow& w) { EXPECT_EQ(w.m_pPresetsDockWidget->size(), QSize(312, 777)); }},
        {"huge sizes are clamped to the screen",
         {{"infodock/width", "4000000000"}, {"infodock/height", "4000000000"}},
         [&](HDRMainWindow& w) {
             // 4000000000 is more than a signed 32-bit int can hold (2147483647), so this covers
             // reading such a number as well as limiting it.
             EXPECT_LE(w.m_pInfoDockWidget->width(), area.width());
             EXPECT_LE(w.m_pInfoDockWidget->height(), area.height());
         }},
        {"histogram sets both actions",
         {{"histogramact/checked", true}},
         [&](HDRMainWindow& w) {
             // The histogram has one action in the toolbar and one in the menu but a single key,
             // so reading it must set both.
             EXPECT_TRUE(w.showHistogramAct->isChecked());
             EXPECT_TRUE(w.showHistogramMenuAct->isChecked());
         }},
        {"damaged blobs keep the default arrangement",
         {{"window/geometry", QByteArray("not a geometry")}, {"window/state", QByteArray("\x01\x02garbage")}},
         [&](HDRMainWindow& w) {
             // Qt's restoreGeometry and restoreState reject data they do not recognise and leave
             // the window unchanged, so the defaults have to be in place by then.
             EXPECT_EQ(w.geometry(), defaultGeometry);
             EXPECT_EQ(w.toolBarArea(w.toolBarPaint), Qt::TopToolBarArea);
             EXPECT_TRUE(w.toolBarBreak(w.toolBarPaint));
         }},
        {"info checked while disabled keeps the dock hidden",
         {{"infoact/checked", true}},
         [&](HDRMainWindow& w) {
             // The check mark is restored even though the window has no series, but it must not
             // open the dock; the start dock stays in its place.
             EXPECT_TRUE(w.showInfoAct->isChecked());
             EXPECT_TRUE(w.m_pInfoDockWidget->isHidden());
             EXPECT_FALSE(w.m_pInfoDockWidgetStart->isHidden());
         }},
        {"frame colour is toggled back on",
         {{"framecoloract/checked", true}},
         [&](HDRMainWindow& w) {
             EXPECT_TRUE(w.frameColorAct->isChecked());
             EXPECT_EQ(w.frameColorAct->text(), "Rahmenfarbe: Ambient");
             // The preview keeps its own flag, so the action, its text and the picture have to
             // agree.
             EXPECT_TRUE(w.Preview()->m_bFrameColor);
         }},
        {"additional functions and timeline",
         {{"imagepreview/additional/checked", true}, {"timelinewindowact/checked", true}},
         [&](HDRMainWindow& w) {
             EXPECT_TRUE(w.Preview()->m_pAdditionalButton->isChecked());
             EXPECT_TRUE(w.timelineWindowAct->isChecked());
         }},
        {"empty flag reads false",
         {{"exifact/checked", ""}},
         [&](HDRMainWindow& w) { EXPECT_FALSE(w.showExifAct->isChecked()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // QSettings adds to a file that exists, so without this the keys of the case before would
        // still be there.
        QFile::remove(WindowIni());
        WriteIni(c.values);
        auto w = MakeWindow();
        c.check(*w);
    }
}

// A reset turns these three off even when the user had them on, counts itself once and leaves the
// stored file to the next close.
TEST_F(MainWindowLayoutTest, ResetUnchecksInfoFrameColourAndAdditionalFunctions)
{
    auto w = MakeWindow();
    w->showInfoAct->setChecked(true);
    // A plain toggle would switch the colour off if it were already on, and the reset would then
    // have nothing to undo.
    if (!w->frameColorAct->isChecked()) w->frameColorAct->toggle();
    w->Preview()->m_pAdditionalButton->setChecked(true);
    w->restoreDefaultWindowStateAct->trigger();
    EXPECT_FALSE(w->showInfoAct->isChecked());
    EXPECT_FALSE(w->frameColorAct->isChecked());
    EXPECT_FALSE(w->Preview()->m_pAdditionalButton->isChecked());
    EXPECT_EQ(w->Statistic()->Value("m_iWindowsResetted"), 1);
    EXPECT_FALSE(QFileInfo::exists(WindowIni())) << "a reset does not touch the file";
}

TEST_F(MainWindowLayoutTest, CloseControlsUncheckTheirActionsAndCheckingShowsAgain)
{
    auto w = MakeWindow();
    // Enabled by hand because there is no series here, and a checked but disabled info action
    // keeps its dock hidden, as shown at the end of the test.
    for (QAction* a : {w->showInfoAct, w->showExifAct, w->showHistogramAct, w->showHistogramMenuAct,
                       w->timelineWindowAct, w->compareWindowAct})
        a->setEnabled(true);
    const struct {
        const char* name;
        QAction* action;
        QDockWidget* dock;
        // The docks do not share one close signal: three emit closeClicked and two emit SigClosed,
        // so each case brings its own way to close.
        std::function<void()> closeControl;
    } cases[] = {
        {"info", w->showInfoAct, w->m_pInfoDockWidget, [&] { emit w->m_pInfoDockWidget->closeClicked(); }},
        {"exif", w->showExifAct, w->m_pExifDock, [&] { emit w->m_pExifDock->closeClicked(); }},
        {"histogram", w->showHistogramAct, w->m_pHistogramDock, [&] { emit w->m_pHistogramDock->closeClicked(); }},
        {"compare", w->compareWindowAct, w->m_pCompareDockWidget,
         [&] { emit w->m_pCompareDockWidget->SigClosed(); }},
        {"timeline", w->timelineWindowAct, w->m_pTimelineDockWidget,
         [&] { emit w->m_pTimelineDockWidget->SigClosed(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.action->trigger();
        EXPECT_TRUE(c.action->isChecked());
        EXPECT_FALSE(c.dock->isHidden());
        c.closeControl();
        EXPECT_FALSE(c.action->isChecked());
        // Only the signal was sent, not a real close, so the dock is hidden by hand. The next
        // trigger then has to show it from that state.
        c.dock->hide();
        c.action->trigger();
        EXPECT_FALSE(c.dock->isHidden()) << "checking shows the dock again";
        c.action->trigger();
        EXPECT_TRUE(c.dock->isHidden());
    }
    // The histogram case worked on the toolbar action alone, so this shows that the menu action
    // followed it down.
    EXPECT_FALSE(w->showHistogramMenuAct->isChecked());
    // Checked while disabled: the info dock stays hidden.
    w->showInfoAct->setChecked(true);
    w->showInfoAct->setEnabled(false);
    w->showInfoClicked();
    // The slot is called directly, so it has to look at whether the action is enabled and not only
    // at its check mark.
    EXPECT_TRUE(w->m_pInfoDockWidget->isHidden());
    // A help button of a dialog sets only the check state.
    w->showInfoClickedExternal(false);
    EXPECT_FALSE(w->showInfoAct->isChecked());
}

// Entering has to remember which docks and bars were open and whether the window was maximised.
// Leaving returns to that record and not to a fixed arrangement.
TEST_F(MainWindowLayoutTest, HideInterfaceRestoresExactlyWhatWasShown)
{
    for (bool maximised : {false, true}) {
        SCOPED_TRACE(maximised ? "maximised" : "normal");
        auto w = MakeWindow();
        if (maximised)
            w->showMaximized();
        else
            w->show();
        // Lets Qt finish showing or maximising the window before any state is read from it.
        QApplication::processEvents();
        // These two are opened so that there is something to bring back, while the presets and
        // post-processing docks stay closed and must still be closed at the end.
        w->m_pExposureSeriesDock->show();
        w->m_pHDROperatorDock->show();
        w->showFullscreenAct->setEnabled(true);
        // The image bar and the preview are meant to stay as they are, so their state is noted and
        // compared both in the mode and after it.
        const bool imageBar = !w->toolBarImage->isHidden();
        const bool preview = !w->Preview()->isHidden();

        w->showFullscreenAct->trigger();
        EXPECT_TRUE(w->IsFullscreen());
        EXPECT_TRUE(w->Preview()->m_pFitToScreenButton->isChecked());
        // The element type is spelled out because the list mixes docks and toolbars, whose
        // different pointer types would not give a common one by deduction.
        for (QWidget* hidden : std::initializer_list<QWidget*>{
                 w->m_pExposureSeriesDock, w->m_pHDROperatorDock, w->m_pPresetsDockWidget,
                 w->m_pPostProcessingDockWidget, w->m_pHistogramDock, w->m_pExifDock, w->m_pInfoDockWidget,
                 w->toolBarPaint, w->toolBar, w->m_pCompareDockWidget, w->m_pTimelineDockWidget})
            EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
        EXPECT_EQ(!w->toolBarImage->isHidden(), imageBar);
        EXPECT_EQ(!w->Preview()->isHidden(), preview);
        // While the interface is hidden these commands are disabled; they could otherwise open
        // docks or change the arrangement that has to be restored.
        for (QAction* a : {w->editExposureLatitudeAct, w->editWeightMapsAct, w->postProcessingAct, w->showInfoAct,
                           w->showExifAct, w->showHistogramAct, w->showHistogramMenuAct,
                           w->restoreDefaultWindowStateAct})
            EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
        // A dock opened meanwhile is closed again on leaving.
        w->m_pPresetsDockWidget->show();

        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // The key press is handed to the filter itself, so the outcome does not depend on which
        // widget has the focus. True means the key was used up.
        EXPECT_TRUE(w->eventFilter(w.get(), &escape));
        EXPECT_FALSE(w->IsFullscreen());
        EXPECT_FALSE(w->Preview()->m_pFitToScreenButton->isChecked()) << "back to actual size";
        EXPECT_FALSE(w->m_pExposureSeriesDock->isHidden());
        EXPECT_FALSE(w->m_pHDROperatorDock->isHidden());
        // This dock was opened while the interface was hidden, so it was not part of the noted
        // state.
        EXPECT_TRUE(w->m_pPresetsDockWidget->isHidden());
        EXPECT_TRUE(w->m_pPostProcessingDockWidget->isHidden());
        EXPECT_FALSE(w->toolBar->isHidden());
        EXPECT_EQ(!w->toolBarImage->isHidden(), imageBar);
        EXPECT_TRUE(w->restoreDefaultWindowStateAct->isEnabled());
        // Hiding the interface must not cost the window its maximised state.
        EXPECT_EQ(w->isMaximized(), maximised);
        EXPECT_FALSE(w->isFullScreen());
    }
}

TEST_F(MainWindowLayoutTest, OpenersRunTheirWindowsModallyAndCount)
{
    auto w = MakeWindow();
    QDialog* shown = nullptr;
    // Notes which dialog was run and rejects it at once, since a modal window would otherwise hold
    // up the test.
    GUI::SetModalAnswer([&](QDialog* d) {
        shown = d;
        d->reject();
    });
    // Pairs each opener with the window it must run and its counter; null means that no counter is
    // checked in the loop.
    const struct {
        const char* name;
        void (HDRMainWindow::*opener)();
        QDialog* window;
        const char* counter;
    } cases[] = {
        {"settings", &HDRMainWindow::properties, w->m_pOptionsWindow, "m_iOptionsOpened"},
        {"statistics", &HDRMainWindow::statistic, w->m_pStatisticWindow, nullptr},
        {"benchmark", &HDRMainWindow::benchmark, w->m_pBenchmarkWindow, "m_iBenchmarkOpened"},
        {"about", &HDRMainWindow::about, w->m_pAboutWindow, "m_iAboutOpened"},
        // Its key names no counter: nothing is counted.
        {"sequence player", &HDRMainWindow::sequencePlayer, w->m_pSequencePlayer, nullptr},
        {"panorama", &HDRMainWindow::panoramaView, w->m_pPanoramaView, "m_iPanoramaViewerOpened"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared each time, so that an opener that shows nothing cannot pass with the dialog of
        // the case before.
        shown = nullptr;
        (w.get()->*c.opener)();
        EXPECT_EQ(shown, c.window);
        if (c.counter) {
            EXPECT_EQ(w->Statistic()->Value(c.counter), 1);
        }
    }
    EXPECT_EQ(w->Statistic()->Value("m_iSequencePlayerOpened"), 0);
    // Reads the field directly, so the key used for counting and the stored counter are shown to
    // be the same.
    EXPECT_EQ(w->Statistic()->Counters().m_iPanoramaViewerOpened, 1);
    // The menu actions reach the same openers.
    shown = nullptr;
    w->aboutAct->trigger();
    EXPECT_EQ(shown, w->m_pAboutWindow);
    // The count goes from 1 to 2, so the menu action takes the counting path too.
    EXPECT_EQ(w->Statistic()->Value("m_iAboutOpened"), 2);
}

TEST_F(MainWindowLayoutTest, WelcomeWindowShowsOnlyOnce)
{
    auto w = MakeWindow();
    // Set by hand, so the test does not depend on what the start of the window left in it.
    w->m_iWelcomeShown = 0;
    w->showWelcomeWindow();
    EXPECT_EQ(w->m_iWelcomeShown, 1);
    EXPECT_TRUE(w->m_pWelcomeWindow->isVisible());
    // It must not be modal, since the main window stays usable behind it.
    EXPECT_FALSE(w->m_pWelcomeWindow->isModal());
    w->m_pWelcomeWindow->hide();
    w->showWelcomeWindow();
    EXPECT_FALSE(w->m_pWelcomeWindow->isVisible()) << "only the first call shows it";
}

// The steps' help follows the step shown, the timeline comes to the front of
// its tab group on the first press, and a tool's switch to the full-size
// picture and back keeps the zoom the user chose.
class MainWindowStepViewTest : public BracketWindowFixture {};

// The expected text comes from the dock itself, so its wording can change without touching this
// test.
TEST_F(MainWindowStepViewTest, TheInfoDockExplainsTheStepShown)
{
    auto w = MakeWindow(s_bracket.join(' '));
    ASSERT_NE(w->Series(), nullptr);
    const struct {
        int step;
        HDRDockWidget* dock;
    } steps[] = {{HDRMainWindow::ePostProcessingDock, w->m_pPostProcessingDockWidget},
                 {HDRMainWindow::eExposureDock, w->m_pExposureSeriesDock},
                 {HDRMainWindow::ePresetsDock, w->m_pPresetsDockWidget},
                 {HDRMainWindow::eHDROperatorDock, w->m_pHDROperatorDock}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        w->updateDockWidgets(s.step);
        QString expected;
        s.dock->GetInfoText(expected);
        // Without this, two empty texts would compare equal and the check would pass with no help
        // at all.
        EXPECT_FALSE(expected.isEmpty());
        EXPECT_EQ(w->InfoDockHtml(), expected);
    }
}

TEST_F(MainWindowStepViewTest, TheTimelineComesToTheFrontOnTheFirstPress)
{
    auto w = MakeWindow(s_bracket.join(' '));
    ASSERT_NE(w->Series(), nullptr);
    w->show();
    // The info dock shares its tab group with the timeline and is opened first, so the timeline
    // really has something to come in front of.
    w->showInfoAct->setChecked(true);
    w->showInfoClicked();
    QApplication::processEvents();
    ASSERT_TRUE(w->m_pInfoDockWidget->isVisible());
    // The action has to start unchecked, or the trigger below would close the timeline.
    ASSERT_FALSE(w->timelineWindowAct->isChecked());
    w->timelineWindowAct->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(w->m_pTimelineDockWidget->isVisible());
    // A dock behind another tab can still report itself as visible, but none of it is on screen;
    // only the visible region tells the two apart.
    EXPECT_FALSE(w->m_pTimelineDockWidget->visibleRegion().isEmpty()) << "the timeline waits behind the info tab";
    w->timelineWindowAct->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(w->m_pTimelineDockWidget->isVisible());
}

TEST_F(MainWindowStepViewTest, AToolsSwitchToTheFullPictureKeepsTheZoom)
{
    auto w = MakeWindow(s_bracket.join(' '));
    ASSERT_NE(w->Series(), nullptr);
    w->show();
    QApplication::processEvents();
    HDRImagePreview* preview = w->Preview();
    // The first calculation after the load fits the picture once (the window
    // was hidden while it loaded); that is not the user's zoom.
    w->TogglePreviewMode();
    w->TogglePreviewMode();
    QApplication::processEvents();
    // One value lies below 100 and one above it, so both a reduced and an enlarged picture are
    // tried.
    for (int zoom : {82, 250}) {
        SCOPED_TRACE(zoom);
        // As the user's move of the zoom slider does.
        preview->m_pZoomSlider->SetValueInt(zoom);
        preview->sliderValueUpdated();
        ASSERT_EQ(preview->ZoomValue(), zoom);
        // With fit to screen on, the zoom would follow the picture size and there would be no
        // chosen value to keep.
        ASSERT_FALSE(preview->m_pFitToScreenButton->isChecked());
        const bool previewMode = COptions::getInstance()->m_bPreviewMode;
        w->TogglePreviewMode();
        // Makes sure the toggle really switched; otherwise an unchanged zoom would say nothing.
        EXPECT_NE(COptions::getInstance()->m_bPreviewMode, previewMode);
        // The picture has changed its size at this point, and the zoom must not be adapted to make
        // up for it.
        EXPECT_EQ(preview->ZoomValue(), zoom);
        w->TogglePreviewMode();
        EXPECT_EQ(COptions::getInstance()->m_bPreviewMode, previewMode);
        EXPECT_EQ(preview->ZoomValue(), zoom);
    }
    // Fitted stays fitted.
    preview->FitToScreen();
    w->TogglePreviewMode();
    w->TogglePreviewMode();
    // The counterpart to the loop: a fitted picture has no zoom to keep, but the fit itself has to
    // survive both switches.
    EXPECT_TRUE(preview->m_pFitToScreenButton->isChecked());
}

}  // namespace
