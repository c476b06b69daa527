// The main window's undo points and history, end to end on a loaded
// bracket: levels with their files, restoring, taking back, automatic
// deletion, the clean-up at close, levels travelling in a project, and
// history entries with their loading.
#include "hdrmainwindow.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QImage>
#include <QMessageBox>
#include <QSettings>
#include <QTest>

#include <unistd.h>

#include "BracketFiles.h"
#include "GUI_ComboBox.h"
#include "MainWindowTestUtil.h"
#include "core/MP_math.h"
#include "core/MP_settings.h"
#include "exposureseries.h"
#include "hdrdialogs.h"
#include "hdrexposurelabel.h"
#include "historystore.h"
#include "options.h"
#include "ppdockenvironment.h"
#include "rawsettings.h"
#include "undolevels.h"

namespace {

// Gives the undo and history tests a window with known undo limits, a made-up disk and scripted
// answers to dialogs. The disk meter, the screen height source and the timeline mode are set
// outside the window, so TearDown puts them back for the next test.
class MainWindowUndoTest : public BracketWindowFixture {
protected:
    void SetUp() override
    {
        BracketWindowFixture::SetUp();
        MP_UI_SetSaveTimeLineMode(0);
        // Plenty of free space unless a test says otherwise.
        UndoLevels::SetDiskMeter([this](const QString&, int L) {
            // Level index L counts as L + 1 GB, that is 1 GB for a level: index 3 gives 4 GB. The
            // free space is read from m_freeGB at the time of the call, so a test can change it
            // after the window is made.
            return UndoLevels::SDiskFigures{double(L + 1), m_freeGB};
        });
        GUI::SetModalAnswer([this](QDialog* d) {
            auto* box = qobject_cast<QMessageBox*>(d);
            // Records the title of a message box, or "dialog" for another kind of window, so that
            // a test can check which questions were asked and that none came unexpectedly.
            m_boxes << (box ? box->windowTitle() : QString("dialog"));
            // Yes is clicked only if the test wants it and the box has such a button; otherwise
            // the dialog is rejected, which the tests count as a no.
            if (auto* hdr = qobject_cast<HDRMessageBox*>(d); hdr && m_bAnswerYes && hdr->YesButton())
                hdr->YesButton()->click();
            else
                d->reject();
            return 0;
        });
    }
    void TearDown() override
    {
        // The meter captures this fixture and must not outlive it.
        UndoLevels::SetDiskMeter({});
        HDRMainWindow::SetScreenHeightSource({});
        MP_UI_SetSaveTimeLineMode(0);
        BracketWindowFixture::TearDown();
    }
    // Makes a window with the bracket loaded and fixed undo limits. maxIndex is the row of the
    // combo box, not a number of levels: row 0 allows one level, row 1 allows five. If loading
    // fails the window comes back without a series and with its options untouched, so a test that
    // needs a series has to check for it.
    std::unique_ptr<HDRMainWindow> Loaded(int maxIndex = 5)
    {
        auto w = MakeWindow(s_bracket.join(' '));
        if (!w->Series()) return w;
        w->m_pOptionsWindow->m_pUndoMaxAmount->setCurrentIndex(maxIndex);
        w->m_pOptionsWindow->m_pUndoSafetyMemSpinBox->setValue(1.0);
        // With this box checked, going over the level limit brings up a question before anything
        // is deleted; unchecked, the oldest levels go without one.
        w->m_pOptionsWindow->m_pAutoSafeBoxCheckBox->setChecked(true);
        return w;
    }
    // The path ends with a separator: file names are appended directly, and chopped(1) gives the
    // folder itself for existence checks.
    QString Level(int k) const { return UndoLevels::LevelFolder(UserFolder(), k); }

    QStringList m_boxes;
    bool m_bAnswerYes = false;
    double m_freeGB = 100.0;
};

TEST_F(MainWindowUndoTest, AnUndoPointWritesItsLevelAndLeavesTheProjectAsItWas)
{
    auto w = Loaded();
    ASSERT_NE(w->Series(), nullptr);
    const QString title = w->windowTitle();
    const bool modified = w->saveProjectAct->isEnabled();
    ASSERT_TRUE(w->setUndoAct->isEnabled());
    ASSERT_FALSE(w->getUndoAct->isEnabled());
    // Kept for comparison, since making a level must leave the user's choice about saving the
    // timeline as it found it.
    const int saveTimeline = MP_UI_GetSaveTimeLineMode();
    w->setUndoAct->trigger();
    EXPECT_EQ(w->UndoLevel(), 0);
    const QString project = Level(0) + "undo.hdrQuorbel";
    ASSERT_TRUE(QFileInfo(project).isFile());
    // The mark belongs to the level's project file only. The window's own flag is checked to be
    // false further down, as the work on screen is not an undo project.
    EXPECT_TRUE(QSettings(project, QSettings::IniFormat).value("IsActualProjectUndo").toBool());
    EXPECT_TRUE(QFileInfo(Level(0) + "undo.data").isDir());
    EXPECT_EQ(QFileInfo(Level(0) + "undo.dat").size(), 115200);
    EXPECT_FALSE(QSettings(Level(0) + "datetime.ini", QSettings::IniFormat).value("datetime").toString().isEmpty());
    // The offscreen screen is 800 pixels high.
    EXPECT_EQ(QImage(Level(0) + "undo.png").size(), QSize(266, 199));
    EXPECT_TRUE(w->ProjectPath().isEmpty());
    EXPECT_EQ(w->windowTitle(), title);
    EXPECT_EQ(w->saveProjectAct->isEnabled(), modified);
    // A counter of 2 stands for work with nothing new since the level; the dock test relies on
    // this when it loads an entry without a further level being made.
    EXPECT_EQ(w->m_iChangeCounter, 2);
    EXPECT_FALSE(w->m_bIsActualProjectUndo);
    EXPECT_TRUE(w->getUndoAct->isEnabled());
    EXPECT_EQ(w->getUndoAct->icon().name(), "UndoLaden01");
    EXPECT_TRUE(w->timelineWindowAct->isChecked());
    EXPECT_EQ(MP_UI_GetSaveTimeLineMode(), saveTimeline);
    EXPECT_EQ(MP_UI_GetBufferCompressionMode(), 0);
    // The level's picture shows the result, not only the background.
    const QImage png(Level(0) + "undo.png");
    // Compares the centre with a corner: a picture holding just the background would have the same
    // colour in both places.
    EXPECT_NE(png.pixel(png.width() / 2, png.height() / 2), png.pixel(0, 0));
    EXPECT_EQ(w->Statistic()->Value("m_iUndoSaved"), 1);
}

TEST_F(MainWindowUndoTest, ThumbnailSizeFollowsTheScreen)
{
    auto w = MakeWindow();
    int tw = 0, th = 0;
    w->GetTimeLineImageSize(&tw, &th);
    EXPECT_EQ(QSize(tw, th), QSize(266, 199));
    HDRMainWindow::SetScreenHeightSource([] { return 1080; });
    w->GetTimeLineImageSize(&tw, &th);
    // Both expected sizes agree with a third of the screen height, cut to a whole number, and
    // three quarters of that: 800 gives 266 and 199, 1080 gives 360 and 270.
    EXPECT_EQ(QSize(tw, th), QSize(360, 270));
}

TEST_F(MainWindowUndoTest, IconShowsTheNumberOfLevels)
{
    auto w = MakeWindow();
    // The level is an index from 0 and the icon shows the count, so level 0 has icon 01 and level
    // 9 has icon 10. From level 10 on the icon is expected to be 10p. Negative levels mean that
    // there is none, and -7 is stored as -1.
    const std::pair<int, const char*> cases[] = {{-1, "UndoLaden"},   {0, "UndoLaden01"},  {1, "UndoLaden02"},
                                                 {8, "UndoLaden09"},  {9, "UndoLaden10"},  {10, "UndoLaden10p"},
                                                 {-7, "UndoLaden"}};
    for (const auto& [level, icon] : cases) {
        w->setUndoLevel(level);
        EXPECT_EQ(w->getUndoAct->icon().name(), icon) << level;
        EXPECT_EQ(w->getUndoAct->isEnabled(), level >= 0) << level;
        EXPECT_EQ(w->UndoLevel(), level < 0 ? -1 : level);
    }
}

TEST_F(MainWindowUndoTest, WithoutASeriesNoLevelIsMadeAndNothingIsLeftBehind)
{
    // No series is loaded here, so SaveUndo must give up without raising the level and without
    // leaving an empty folder.
    auto w = MakeWindow();
    w->SaveUndo();
    EXPECT_EQ(w->UndoLevel(), -1);
    EXPECT_FALSE(QFileInfo::exists(Level(0).chopped(1)));
    EXPECT_FALSE(w->getUndoAct->isEnabled());
}

TEST_F(MainWindowUndoTest, RestoreTakeBackSaveAndReopen)
{
    auto w = Loaded();
    ASSERT_NE(w->Series(), nullptr);
    for (int i = 0; i < 3; ++i) w->setUndo();
    ASSERT_EQ(w->UndoLevel(), 2);
    EXPECT_TRUE(m_boxes.isEmpty());

    // Restoring the first level from the timeline keeps all three.
    ASSERT_TRUE(w->RestoreTimeline(0));
    ASSERT_NE(w->Series(), nullptr);
    EXPECT_EQ(w->UndoLevel(), 2);
    EXPECT_TRUE(w->getUndoAct->isEnabled());
    // After a restore from the timeline the icon carries no number although three levels exist and
    // the action stays enabled. The number returns with the next getUndo.
    EXPECT_EQ(w->getUndoAct->icon().name(), "UndoLaden");
    EXPECT_TRUE(w->ProjectPath().isEmpty());
    EXPECT_EQ(w->Statistic()->Value("m_iUndoLoaded"), 1);

    // "Undopunkt holen" restores the newest and removes it.
    w->getUndoAct->trigger();
    ASSERT_NE(w->Series(), nullptr);
    EXPECT_EQ(w->UndoLevel(), 1);
    // Taking back lowers the level from 2 to 1 and deletes the folder of the level just restored;
    // the older folders keep their numbers.
    EXPECT_FALSE(QFileInfo::exists(Level(2).chopped(1)));
    EXPECT_TRUE(QFileInfo(Level(1) + "undo.hdrQuorbel").isFile());
    EXPECT_EQ(w->getUndoAct->icon().name(), "UndoLaden02");

    // Saved with undo saving on, the levels travel inside the project.
    MP_UI_SetSaveTimeLineMode(1);
    const QString path = m_home.path() + "/undo.hdrQuorbel";
    ASSERT_TRUE(w->SaveProjectFromFilePath(path));
    w->saveProject();
    // Empties the user folder on purpose. The levels found after reopening must then have been
    // unpacked from the project, not left over from this window.
    w->clearUndo();
    EXPECT_FALSE(QFileInfo::exists(Level(0).chopped(1)));
    w.reset();

    auto again = MakeWindow();
    again->openProject(path);
    ASSERT_NE(again->Series(), nullptr);
    // Two levels were saved, so the newest index is 1, and getUndo below must be able to use an
    // unpacked level like one made in the session.
    EXPECT_EQ(again->UndoLevel(), 1);
    EXPECT_TRUE(QFileInfo(Level(1) + "undo.dat").isFile());
    EXPECT_TRUE(again->timelineWindowAct->isChecked());
    again->getUndo();
    EXPECT_EQ(again->UndoLevel(), 0);

    // The history holds the loaded series and the saved project.
    QStringList projects, series;
    again->CreateHistoryLists(&projects, &series, true, true, true);
    ASSERT_EQ(projects.size(), 1);
    ASSERT_EQ(series.size(), 1);
    EXPECT_EQ(again->GetHistoryEntryProjectPath(projects[0]), path);
    EXPECT_EQ(again->GetHistoryEntryFilePaths(series[0]), s_bracket);
    EXPECT_EQ(again->GetHistoryEntryImages(series[0]), s_bracket.size());
    EXPECT_GT(again->GetHistoryEntryWidth(series[0]), 0);
    QStringList all;
    again->CreateHistoryList(&all, true, true);
    // The joint list holds the series before the project, although the separate lists were filled
    // with projects first.
    EXPECT_EQ(all, (QStringList{series[0], projects[0]}));
}

TEST_F(MainWindowUndoTest, HistoryViewerChoiceLoadsTheSeriesWithoutANewEntry)
{
    auto w = Loaded();
    ASSERT_NE(w->Series(), nullptr);
    // Loading the bracket has already written entry 1, which is the entry the rest of the test
    // picks.
    ASSERT_EQ(w->GetHistoryIndex(), 1);
    const QString entry = w->GetHistoryPath() + "hist_000000001.ini";
    EXPECT_TRUE(w->IsHistoryEntryValid(1));
    EXPECT_FALSE(w->IsHistoryEntryProject(1));
    EXPECT_TRUE(QFileInfo(w->GetHistoryPath() + "image_000000001.png").isFile());
    w->newProject();
    ASSERT_EQ(w->Series(), nullptr);
    int asked = 0;
    // The chooser stands in for the viewer dialog. It returns the path of an entry's ini file, or
    // an empty string for no choice.
    w->SetHistoryChooser([&] {
        ++asked;
        return entry;
    });
    w->historyShowAct->trigger();
    EXPECT_EQ(asked, 1);
    ASSERT_NE(w->Series(), nullptr);
    // Loading from the history must not add an entry for the same series, so the index stays 1.
    // The mode that allows new entries has to be on again afterwards, or later loads would go
    // unrecorded.
    EXPECT_EQ(w->GetHistoryIndex(), 1);
    EXPECT_EQ(MP_UI_GetCreateHistoryMode(), 1);
    EXPECT_EQ(w->Statistic()->Value("m_iHistoryBrowserOpened"), 1);
    // Leaving the viewer without a choice loads nothing.
    w->SetHistoryChooser([] { return QString(); });
    CExposureSeries* before = w->Series();
    w->historyShow();
    // The same pointer shows that the series was not even reloaded.
    EXPECT_EQ(w->Series(), before);
    w->HistoryClearAll();
    // Clearing puts the index back to 0, so the next entry is numbered 1 again.
    EXPECT_EQ(w->GetHistoryIndex(), 0);
    w->HistoryCreateEntry(false);
    EXPECT_EQ(w->GetHistoryIndex(), 1);
}

TEST_F(MainWindowUndoTest, TheHistoryViewerListsSeriesAndProjectAndLoadsThePickedEntry)
{
    auto w = Loaded();
    ASSERT_NE(w->Series(), nullptr);
    const QString path = m_home.path() + "/viewer.hdrQuorbel";
    ASSERT_TRUE(w->SaveProjectFromFilePath(path));
    w->saveProject();
    const QString seriesEntry = w->GetHistoryPath() + "hist_000000001.ini";
    auto* viewer = w->findChild<HDRHistoryView*>("history_window", Qt::FindDirectChildrenOnly);
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer, w->m_pHistoryView);
    // Starts from an empty window, so that a series found later can only come from the viewer's
    // choice.
    w->newProject();
    ASSERT_EQ(w->Series(), nullptr);

    // The real viewer, answered with the mouse: the centred thumbnail of the
    // series list is hovered and double-clicked.
    QStringList seen;
    GUI::SetModalAnswer([&](QDialog* d) {
        auto* v = qobject_cast<HDRHistoryView*>(d);
        if (!v) {
            d->reject();
            return;
        }
        seen << QString::number(v->m_FilteredSeries.size()) + "/" + QString::number(v->m_FilteredProjects.size());
        EXPECT_NE(v->m_pTimer, nullptr);
        // With the timer stopped and the displayed position set to its target, the list stands
        // still and the chosen entry is sure to be in the centre when the mouse gets there.
        v->m_pTimer->stop();
        v->DisplayedPosition() = v->TargetPosition();
        const QPoint middle(v->m_iViewWidth / 2, int(0.65 * v->m_iViewHeight) - 20);
        QTest::mouseMove(v->m_pView->viewport(), middle);
        // The view is worked out once between the move and the double-click, so that the thumbnail
        // under the mouse is known as hovered when the click arrives.
        v->calcView();
        QTest::mouseDClick(v->m_pView->viewport(), Qt::LeftButton, {}, middle);
    });
    const int index = w->GetHistoryIndex();
    w->historyShowAct->trigger();
    // One item of text means that the viewer opened once, and "1/1" that it listed one series and
    // one project.
    EXPECT_EQ(seen, QStringList{"1/1"});
    EXPECT_EQ(viewer->ChosenEntry(), seriesEntry);
    EXPECT_FALSE(viewer->isVisible());
    EXPECT_EQ(viewer->m_pTimer, nullptr);
    ASSERT_NE(w->Series(), nullptr);
    EXPECT_EQ(w->GetHistoryIndex(), index);
    EXPECT_EQ(MP_UI_GetCreateHistoryMode(), 1);

    // The project list: picking its entry opens the saved project.
    GUI::SetModalAnswer([&](QDialog* d) {
        auto* v = qobject_cast<HDRHistoryView*>(d);
        if (!v) {
            d->reject();
            return;
        }
        v->m_pTimer->stop();
        // Switching to the projects comes before the position is set, because the target belongs
        // to the list being shown.
        v->m_pProjectButton->click();
        v->DisplayedPosition() = v->TargetPosition();
        const QPoint middle(v->m_iViewWidth / 2, int(0.65 * v->m_iViewHeight) - 20);
        QTest::mouseMove(v->m_pView->viewport(), middle);
        v->calcView();
        QTest::mouseDClick(v->m_pView->viewport(), Qt::LeftButton, {}, middle);
    });
    w->newProject();
    w->historyShow();
    EXPECT_EQ(w->GetHistoryEntryProjectPath(viewer->ChosenEntry()), path);
    EXPECT_EQ(w->ProjectPath(), path);
    ASSERT_NE(w->Series(), nullptr);
}

// Marks a level folder, so that its renumbering can be followed.
static void MarkLevel(const QString& folder, int id)
{
    // The file holds the number the level had when it was made. It moves with the folder, so it
    // tells which level now stands under a given number.
    QFile f(folder + "id");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray::number(id));
}
static QByteArray LevelMark(const QString& folder)
{
    QFile f(folder + "id");
    // A missing mark gives an empty array, which a test can read as a level that was made later
    // and not marked.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST_F(MainWindowUndoTest, TheTimelineDockDeletesAndRestoresLevelsThroughItsButtons)
{
    auto w = Loaded();
    ASSERT_NE(w->Series(), nullptr);
    HDRTimelineDockWidget* dock = w->m_pTimelineDockWidget;
    for (int k = 0; k < 3; ++k) {
        w->setUndoAct->trigger();
        MarkLevel(Level(k), k);
    }
    ASSERT_EQ(w->UndoLevel(), 2);
    ASSERT_EQ(dock->EntryCount(), 3);
    // m_iLastIndex follows the newest entry: it is 2 for three entries and -1 for an empty dock.
    EXPECT_EQ(dock->m_iLastIndex, 2);
    EXPECT_TRUE(dock->windowTitle().startsWith("Timeline Window - 3 Undo-Einträge")) << dock->windowTitle().toStdString();
    EXPECT_TRUE(dock->m_vLabels[2]->m_bChecked);

    // "Nein" to the safety question keeps the level.
    m_bAnswerYes = false;
    dock->m_vDeleteButtons[1]->click();
    EXPECT_EQ(m_boxes, QStringList{"Löschen eines Undo-Punktes"});
    EXPECT_EQ(dock->EntryCount(), 3);
    EXPECT_EQ(LevelMark(Level(1)), "1");

    // Deleting the middle one renumbers the newer level and lowers the undo level.
    m_bAnswerYes = true;
    // The marks 0, 1, 2 become 0, 2: the folder of level 2 moves down to number 1, and nothing may
    // stay behind under number 2.
    dock->m_vDeleteButtons[1]->click();
    EXPECT_EQ(dock->EntryCount(), 2);
    EXPECT_EQ(dock->m_iLastIndex, 1);
    EXPECT_EQ(w->UndoLevel(), 1);
    EXPECT_EQ(w->getUndoAct->icon().name(), "UndoLaden02");
    EXPECT_EQ(LevelMark(Level(0)), "0");
    EXPECT_EQ(LevelMark(Level(1)), "2");
    EXPECT_FALSE(QFileInfo::exists(Level(2).chopped(1)));
    EXPECT_TRUE(dock->windowTitle().startsWith("Timeline Window - 2 Undo-Einträge"));

    // Loading the first entry restores its level; the entries stay.
    ASSERT_EQ(w->m_iChangeCounter, 2);
    dock->m_vLoadButtons[0]->click();
    ASSERT_NE(w->Series(), nullptr);
    EXPECT_EQ(w->Statistic()->Value("m_iUndoLoaded"), 1);
    EXPECT_EQ(dock->EntryCount(), 2);
    EXPECT_EQ(dock->m_iLastIndex, 1);
    EXPECT_FALSE(dock->m_bRestoring);
    EXPECT_EQ(w->UndoLevel(), 1);
    EXPECT_TRUE(w->ProjectPath().isEmpty());
    // The checked label is the entry that was loaded, while m_iLastIndex still points at the
    // newest one.
    EXPECT_TRUE(dock->m_vLabels[0]->m_bChecked);
    EXPECT_FALSE(dock->m_vLabels[1]->m_bChecked);
    EXPECT_EQ(LevelMark(Level(0)), "0");

    // "Undopunkt holen" takes the newest level back and its entry goes.
    w->getUndoAct->trigger();
    ASSERT_NE(w->Series(), nullptr);
    EXPECT_EQ(w->UndoLevel(), 0);
    EXPECT_EQ(dock->EntryCount(), 1);
    EXPECT_EQ(dock->m_iLastIndex, 0);
    EXPECT_FALSE(QFileInfo::exists(Level(1).chopped(1)));

    // A change and a load from the dock save the current state first.
    w->m_iChangeCounter = 4;
    dock->m_vLoadButtons[0]->click();
    EXPECT_EQ(dock->EntryCount(), 2);
    EXPECT_EQ(w->UndoLevel(), 1);

    // Removing every level at close empties the dock.
    w->clearUndo();
    EXPECT_EQ(dock->EntryCount(), 0);
    EXPECT_EQ(dock->m_iLastIndex, -1);
}

TEST_F(MainWindowUndoTest, AutomaticDeletionRemovesTheOldestEntriesOfTheDock)
{
    auto w = Loaded(0);  // at most one level
    ASSERT_NE(w->Series(), nullptr);
    // Without this the limit would bring up the question, the fixture would answer no, and both
    // levels would stay.
    w->m_pOptionsWindow->m_pAutoSafeBoxCheckBox->setChecked(false);
    HDRTimelineDockWidget* dock = w->m_pTimelineDockWidget;
    w->setUndoAct->trigger();
    MarkLevel(Level(0), 0);
    w->setUndoAct->trigger();
    EXPECT_EQ(dock->EntryCount(), 1);
    EXPECT_EQ(w->UndoLevel(), 0);
    // The newer level took number 0; the marked older one is gone.
    EXPECT_TRUE(QFileInfo(Level(0) + "undo.hdrQuorbel").isFile());
    EXPECT_TRUE(LevelMark(Level(0)).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(Level(1).chopped(1)));
}

TEST_F(MainWindowUndoTest, AutomaticUndoPointsBeforeToolsFollowTheirOptions)
{
    auto w = Loaded();
    ASSERT_NE(w->Series(), nullptr);
    HDROptionsWindow* o = w->m_pOptionsWindow;
    // Pairs an option with the call made before its tool opens. The first two go through the dock
    // environment, where the flag tells the painter from the stencil; the others call the window
    // directly.
    const struct {
        const char* name;
        QCheckBox* option;
        std::function<void()> open;
    } cases[] = {
        {"selective painter", o->m_pAutoUndoSelectivePaintCheckBox,
         [] { PostProcessingDockEnvironment::Get().AutoUndoBeforeTool(true); }},
        {"stencil", o->m_pAutoUndoStencilCheckBox,
         [] { PostProcessingDockEnvironment::Get().AutoUndoBeforeTool(false); }},
        {"weight painting", o->m_pAutoUndoHDRpaintCheckBox,
         [&] { w->AutoUndoBeforeTool(HDRMainWindow::eUndoToolWeightPaint); }},
        {"RAW", o->m_pAutoUndoRAWCheckBox, [&] { w->AutoUndoBeforeTool(HDRMainWindow::eUndoToolRAW); }},
    };
    // Starts with the four options off and turns on one at a time, so a level can only be due to
    // the option under test.
    for (QCheckBox* box : {o->m_pAutoUndoSelectivePaintCheckBox, o->m_pAutoUndoStencilCheckBox,
                           o->m_pAutoUndoHDRpaintCheckBox, o->m_pAutoUndoRAWCheckBox})
        box->setChecked(false);
    int level = -1;
    for (const auto& c : cases) {
        c.open();
        EXPECT_EQ(w->UndoLevel(), level) << c.name << " unchecked";
        c.option->setChecked(true);
        c.open();
        // Starting from -1, the four cases bring the level to 0, 1, 2 and 3. The same call with
        // the option off, just before, must not have moved it.
        EXPECT_EQ(w->UndoLevel(), ++level) << c.name << " checked";
        EXPECT_EQ(w->m_pTimelineDockWidget->EntryCount(), level + 1) << c.name;
        EXPECT_TRUE(QFileInfo(Level(level) + "undo.hdrQuorbel").isFile()) << c.name;
        c.option->setChecked(false);
    }
    // Without a series there is nothing to keep.
    w->newProject();
    o->m_pAutoUndoSelectivePaintCheckBox->setChecked(true);
    // The option is on, so the false result is due to the missing series alone.
    EXPECT_FALSE(w->AutoUndoBeforeTool(HDRMainWindow::eUndoToolSelectivePaint));
    EXPECT_EQ(w->UndoLevel(), -1);
}

// Damages a level's first colour buffer behind its length prefix: the
// project file and the data folder still pass every check made before
// reading, the buffer itself can no longer be read.
static void DamageLevelBuffer(const QString& levelFolder, bool truncate)
{
    QFile f(levelFolder + "undo.data/CMap0000.dat");
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const qint64 size = f.size();
    // Leaves room for the untouched ends used below, and makes sure that there is a real buffer to
    // damage.
    ASSERT_GT(size, 64);
    if (truncate) {
        ASSERT_TRUE(f.resize(size / 2));
        return;
    }
    f.seek(16);
    // Keeps the first and last 16 bytes and the file's length: of 1000 bytes, those from 16 to 983
    // are overwritten. Cutting the file instead changes its length, so the two variants fail in
    // different ways.
    f.write(QByteArray(int(size - 32), char(0x5a)));
}

// Runs the undo fixture once per kind of damage; the parameter is passed on as truncate.
class MainWindowUndoDamage : public MainWindowUndoTest, public ::testing::WithParamInterface<bool> {};

TEST_P(MainWindowUndoDamage, AnUnreadableLevelLeavesTheCurrentWork)
{
    auto w = Loaded();
    ASSERT_NE(w->Series(), nullptr);
    HDRTimelineDockWidget* dock = w->m_pTimelineDockWidget;
    w->setUndoAct->trigger();
    w->setUndoAct->trigger();
    ASSERT_EQ(dock->EntryCount(), 2);
    DamageLevelBuffer(Level(0), GetParam());
    // The level must still look restorable, otherwise the load would be refused early and the
    // failure while reading would not be tested.
    ASSERT_TRUE(UndoLevels::IsLevelRestorable(UserFolder(), 0));
    CExposureSeries* series = w->Series();
    const int exposures = int(series->m_vExposures.size());

    // From the dock's load button.
    dock->m_vLoadButtons[0]->click();
    // Comparing the pointer shows that the old series is still in place, rather than one that was
    // cleared and built anew.
    EXPECT_EQ(w->Series(), series);
    EXPECT_EQ(int(w->Series()->m_vExposures.size()), exposures);
    EXPECT_EQ(w->UndoLevel(), 1);
    EXPECT_EQ(dock->EntryCount(), 2);
    EXPECT_EQ(dock->m_iLastIndex, 1);
    // A restore that stayed marked as running after its failure would upset the dock's later work,
    // so the flag has to fall on this path as well.
    EXPECT_FALSE(dock->m_bRestoring);
    EXPECT_EQ(w->Statistic()->Value("m_iUndoLoaded"), 0);

    // "Undopunkt holen" on a damaged newest level keeps the level and its entry.
    DamageLevelBuffer(Level(1), GetParam());
    w->getUndoAct->trigger();
    EXPECT_EQ(w->Series(), series);
    // Taking back deletes a level only once its restore has worked; here the newest level stays at
    // 1 with its folder and its entry.
    EXPECT_EQ(w->UndoLevel(), 1);
    EXPECT_EQ(dock->EntryCount(), 2);
    EXPECT_EQ(dock->m_iLastIndex, 1);
    EXPECT_FALSE(dock->m_bRestoring);
    EXPECT_TRUE(QFileInfo(Level(1) + "undo.hdrQuorbel").isFile());

    // The entries are kept only once: a new project empties the dock.
    w->newProject();
    EXPECT_EQ(dock->EntryCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Damage, MainWindowUndoDamage, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "truncated" : "overwritten";
                         });

TEST_F(MainWindowUndoTest, InBatchModeNoHistoryEntryIsWritten)
{
    auto w = Loaded();
    ASSERT_EQ(w->GetHistoryIndex(), 1);
    MP_UI_SetIsBatchMode(1);
    w->HistoryCreateEntry(false);
    // Batch mode is switched by a free function and not on the window, so it is turned off before
    // the check and does not reach the tests that follow.
    MP_UI_SetIsBatchMode(0);
    EXPECT_EQ(w->GetHistoryIndex(), 1);
}

// One run of the automatic deletion: maxIndex is the combo box row, expectedLevel the newest index
// left over, and boxes the number of questions about undo space.
struct AutoDeleteCase {
    const char* name;
    int maxIndex;
    int levels;
    bool answerYes;
    double freeGB;
    int expectedLevel;
    int boxes;
};
class AutoDeleteTest : public MainWindowUndoTest, public ::testing::WithParamInterface<AutoDeleteCase> {};
TEST_P(AutoDeleteTest, OldestLevelsGoWhenTheLimitsAreExceeded)
{
    const AutoDeleteCase c = GetParam();
    auto w = Loaded(1);  // 5 while the levels are made
    ASSERT_NE(w->Series(), nullptr);
    // SaveUndo does not delete by itself, which is how seven levels can exist under a limit of
    // five.
    for (int i = 0; i < c.levels; ++i) w->SaveUndo();
    ASSERT_EQ(w->UndoLevel(), c.levels - 1);
    // Marks the newest level so that it can be recognised after renumbering. With seven levels and
    // a limit of five the two oldest go, and the mark moves from level 6 to level 4.
    QSettings(Level(c.levels - 1) + "mark.ini", QSettings::IniFormat).setValue("newest", true);
    w->m_pOptionsWindow->m_pUndoMaxAmount->setCurrentIndex(c.maxIndex);
    m_freeGB = c.freeGB;
    m_bAnswerYes = c.answerYes;
    w->AutoDeleteTimeline(true);
    EXPECT_EQ(w->UndoLevel(), c.expectedLevel);
    // Counts boxes by title, so other dialogs do not matter. The seven-level case deletes two
    // levels but asks once.
    EXPECT_EQ(m_boxes.count("Undo-Speicherplatz"), c.boxes);
    // The newest level is still there under its new number.
    EXPECT_TRUE(QSettings(Level(c.expectedLevel) + "mark.ini", QSettings::IniFormat).value("newest").toBool());
    EXPECT_FALSE(QFileInfo::exists(Level(c.expectedLevel + 1).chopped(1)));
}
INSTANTIATE_TEST_SUITE_P(Limits, AutoDeleteTest,
                         ::testing::Values(AutoDeleteCase{"seven_of_five", 1, 7, true, 100.0, 4, 1},
                                           AutoDeleteCase{"answer_no_keeps_both", 0, 2, false, 100.0, 1, 1},
                                           AutoDeleteCase{"answer_yes_keeps_one", 0, 2, true, 100.0, 0, 1},
                                           // 4 levels of 1 GB each, free 0.5 GB of 1: nothing to do by count,
                                           // the shortfall is below one level.
                                           AutoDeleteCase{"small_shortfall", 5, 4, true, 0.5, 3, 0}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(MainWindowUndoTest, AppliedSettingsPruneTheTimelineWithoutAsking)
{
    auto w = Loaded();
    ASSERT_NE(w->Series(), nullptr);
    w->SaveUndo();
    w->SaveUndo();
    w->SaveUndo();
    HDROptionsWindow* o = w->m_pOptionsWindow;
    for (const bool apply : {false, true}) {
        // Reports a dialog other than the options window as "other", so the empty list at the end
        // proves that no question was asked, even though Loaded has turned the asking on.
        GUI::SetModalAnswer([&](QDialog* d) {
            if (d != o) {
                m_boxes << "other";
                return d->reject();
            }
            o->m_pUndoMaxAmount->setCurrentIndex(0);
            (apply ? o->m_pOkButton : o->m_pCancelButton)->click();
        });
        w->propertiesAct->trigger();
        // Cancel runs first, with the limit already set to one level in the dialog, and must leave
        // the three levels alone. OK then applies the same choice and leaves level 0.
        EXPECT_EQ(w->UndoLevel(), apply ? 0 : 2);
    }
    EXPECT_TRUE(m_boxes.isEmpty());
}

TEST_F(MainWindowUndoTest, WeightMapPaintingMakesAnUndoPointWhenAsked)
{
    auto w = Loaded();
    ASSERT_NE(w->Series(), nullptr);
    for (const bool automatic : {false, true}) {
        // Runs first with the option off, so the level of 0 in the second round comes from a
        // single point made on entering the painting.
        w->m_pOptionsWindow->m_pAutoUndoHDRpaintCheckBox->setChecked(automatic);
        w->editWeightMapsAct->setChecked(true);
        w->editWeightMaps(true);
        // Staying in painting makes no further point.
        w->editWeightMaps(true);
        w->editWeightMapsAct->setChecked(false);
        w->editWeightMaps(false);
        EXPECT_EQ(w->UndoLevel(), automatic ? 0 : -1) << automatic;
    }
}

TEST_F(MainWindowUndoTest, AMissingOrDamagedLevelLeavesTheWorkAsItWas)
{
    auto w = Loaded();
    ASSERT_NE(w->Series(), nullptr);
    w->SaveUndo();
    w->SaveUndo();
    CExposureSeries* series = w->Series();
    // Only levels 0 and 1 exist, so index 5 has to be refused before the current series is
    // touched.
    EXPECT_FALSE(w->RestoreTimeline(5));
    EXPECT_EQ(w->Series(), series);
    // A damaged newest level: "Undopunkt holen" keeps it and the work.
    QFile damaged(Level(1) + "undo.hdrQuorbel");
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The length is given because the data starts with zero bytes, where a plain C string would
    // end.
    damaged.write("\0\0\xff garbage", 10);
    damaged.close();
    w->getUndo();
    EXPECT_EQ(w->Series(), series);
    EXPECT_EQ(w->UndoLevel(), 1);
    EXPECT_TRUE(QFileInfo::exists(Level(1).chopped(1)));
    // Level 1 without its data folder is refused too.
    QDir(Level(0) + "undo.data").removeRecursively();
    // The project file of this level is intact, so the refusal comes from the missing data folder.
    EXPECT_FALSE(w->RestoreTimeline(0));
    EXPECT_EQ(w->Series(), series);
}

TEST_F(MainWindowUndoTest, ClosingRemovesOnlyLevelFoldersAndNoLinkTarget)
{
    auto w = Loaded();
    ASSERT_NE(w->Series(), nullptr);
    w->SaveUndo();
    QTemporaryDir outside;
    QFile precious(outside.path() + "/precious.txt");
    ASSERT_TRUE(precious.open(QIODevice::WriteOnly));
    precious.write("keep");
    precious.close();
    // Puts a link to a folder elsewhere among the temporary folders. A deletion that followed it
    // would take precious.txt with it; expected is that the link goes and its target stays.
    ASSERT_EQ(symlink(QFile::encodeName(outside.path()).constData(),
                      QFile::encodeName(UserFolder() + "temp3").constData()),
              0);
    // A name that merely contains "temp" must not be taken for a level folder.
    QDir().mkpath(UserFolder() + "mytemp.data");
    w->clearUndo();
    EXPECT_FALSE(QFileInfo::exists(Level(0).chopped(1)));
    EXPECT_FALSE(QFileInfo(UserFolder() + "temp3").isSymLink());
    EXPECT_TRUE(QFileInfo(outside.path() + "/precious.txt").isFile());
    EXPECT_TRUE(QFileInfo(UserFolder() + "mytemp.data").isDir());
    // The history lies outside the levels and has to survive their removal.
    EXPECT_TRUE(QFileInfo(w->GetHistoryPath() + "index.ini").isFile());
}

} // namespace
