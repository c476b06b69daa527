// The undo timeline dock on level folders in a fake home: deleting and
// renumbering, the title, the automatic clean-up amounts, loading with and
// without saving first, the safety question, and failing folder operations.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QApplication>

#include <vector>

#include "InstallPaths.h"
#include "QZ_Global.h"
#include "hdrdialogs.h"
#include "hdrexposurelabel.h"
#include "hdrtimelinedockwidget.h"
#include "projectservices.h"

namespace {

// 64 bits are needed because the sizes of 2 * kGiB used below no longer fit into a 32 bit int.
constexpr qint64 kGiB = qint64(1) << 30;

// The undo host a test controls: free space, level, counter, and folder
// operations that can be made to fail.
struct Host : ITimelineUndoHost {
    double free = 45.6;
    // -1 stands for no level yet; MakeLevels sets it to the newest one.
    int level = -1;
    int counter = 0;
    // `saved` and `restored` record the calls in place of a real save or restore, so a test can
    // check how often and with which level they came.
    int saved = 0;
    std::vector<int> restored;
    bool ask = false;
    bool failRemove = false;
    int failRenameAt = -1;  // the n-th rename (0 = first) fails
    int renames = 0;
    int CurrentUndoLevel() const override { return level; }
    void SetUndoLevel(int l) override { level = l; }
    int ChangeCounter() const override { return counter; }
    void SaveUndo() override { ++saved; }
    void RestoreTimeline(int l) override { restored.push_back(l); }
    bool AskForConfirmation() const override { return ask; }
    // A forced failure returns before the disk is touched; otherwise the base class removes the
    // real folder.
    bool RemoveDir(const QString& path) override { return !failRemove && ITimelineUndoHost::RemoveDir(path); }
    bool RenameDir(const QString& from, const QString& to) override
    {
        // The counter goes up on failed attempts too, so one rename at most fails per test. It
        // starts at 0, so the default of -1 matches none.
        if (renames++ == failRenameAt) return false;
        return ITimelineUndoHost::RenameDir(from, to);
    }
    double FreeDiskSpaceGB(const QString&) override { return free; }
};

class TimelineDock : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_sOldHome = qgetenv("HOME");
        // HOME has to change before userDir() is asked for, so that the folder is created in the
        // fake home.
        qputenv("HOME", QFile::encodeName(m_Home.path()));
        QDir().mkpath(InstallPaths::userDir());
        m_pPrevious = ProjectServices::SetTimelineHost(&host);
    }
    void TearDown() override
    {
        // The answer callback holds references to locals of the test body, which are gone by now,
        // so it is removed before anything else can open a dialog.
        GUI::SetModalAnswer({});
        ProjectServices::SetTimelineHost(m_pPrevious);
        qputenv("HOME", m_sOldHome);
    }
    // Levels 0..n-1, each a folder with one sparse file of `bytes` and a
    // marker file naming the level it was saved as; one entry each.
    void MakeLevels(int n, qint64 bytes)
    {
        std::vector<unsigned short> picture(160 * 120 * 3, 30000);
        for (int i = 0; i < n; ++i) {
            const QString folder = HDRTimelineDockWidget::LevelFolder(i);
            QDir().mkpath(folder);
            QFile data(folder + "/data.bin");
            ASSERT_TRUE(data.open(QIODevice::WriteOnly));
            ASSERT_TRUE(data.resize(bytes));
            QFile marker(folder + "/level.txt");
            ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
            marker.write(QByteArray::number(i));
            // The last argument is true for the newest level alone, the one the project stands at.
            dock.AddItem(picture.data(), 160, 120, i, QString("entry %1").arg(i), i == n - 1);
        }
        // Adding entries to the dock does not go through the host's save, so its level is set by
        // hand to match the newest folder.
        host.level = n - 1;
    }
    // The saved-as level of each folder temp0, temp1, ... that exists.
    std::vector<int> Folders() const
    {
        // Reads upwards from temp0 and stops at the first folder without a marker, so levels
        // behind a gap are not listed.
        std::vector<int> out;
        for (int i = 0;; ++i) {
            QFile marker(HDRTimelineDockWidget::LevelFolder(i) + "/level.txt");
            if (!marker.open(QIODevice::ReadOnly)) break;
            out.push_back(marker.readAll().toInt());
        }
        return out;
    }

    QTemporaryDir m_Home;
    QByteArray m_sOldHome;
    // Declared before the dock, so it is destroyed after it.
    Host host;
    ITimelineUndoHost* m_pPrevious = nullptr;
    HDRTimelineDockWidget dock{"Timeline Window", nullptr};
};

TEST_F(TimelineDock, DeletingAnEntryRenumbersTheLaterFolders)
{
    // Three remaining levels of 454557597 bytes make 1.27 GiB.
    MakeLevels(4, 454557597);
    EXPECT_EQ(dock.m_iLastIndex, 3);
    dock.DeleteItem(1);
    // temp1 is removed, then temp2 becomes temp1 and temp3 becomes temp2. The markers move along
    // with their folders, so they still name the old levels.
    EXPECT_EQ(Folders(), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(dock.m_iLastIndex, 2);
    EXPECT_EQ(dock.EntryCount(), 3);
    // The host's level follows the renumbering from 3 to 2; left alone, it would name a folder
    // that no longer exists.
    EXPECT_EQ(host.level, 2);
    EXPECT_EQ(dock.windowTitle(),
              QString::fromUtf8("Timeline Window - 3 Undo-Einträge - 1.27 GB (45.60 GB verfügbar)"));
    EXPECT_EQ(dock.m_vGroupBoxes[1]->title(), QString("entry 2"));
}

TEST_F(TimelineDock, TitleForOneAndNoEntries)
{
    EXPECT_EQ(dock.windowTitle(), QString("Timeline Window"));
    host.free = -1.0;
    MakeLevels(1, 0);
    // An empty level has no size to show and the free space is unknown.
    EXPECT_EQ(dock.windowTitle(), QString::fromUtf8("Timeline Window - 1 Undo-Eintrag"));
    dock.Reset();
    EXPECT_EQ(dock.windowTitle(), QString("Timeline Window"));
    EXPECT_EQ(dock.EntryCount(), 0);
    EXPECT_EQ(Folders().size(), 1u);  // Reset leaves the folders alone
}

struct AmountCase {
    const char* name;
    int levels;
    qint64 bytes;
    int maximum;
    double minimumFree;
    double free;
    // -1 means that there is nothing to do, while 0 means that space is short, but by less than
    // one level takes up.
    int amount;
};

// The parameter comes in through WithParamInterface because TimelineDock already derives from
// testing::Test; TestWithParam would add that base a second time.
class TimelineAmount : public TimelineDock, public ::testing::WithParamInterface<AmountCase> {};

TEST_P(TimelineAmount, CountsLevelsToRemove)
{
    const AmountCase& c = GetParam();
    host.free = c.free;
    MakeLevels(c.levels, c.bytes);
    EXPECT_EQ(dock.GetAutoDeleteAmount(c.maximum, c.minimumFree), c.amount);
}

// With 2 GiB per level, 14 - 9 = 5 missing makes 2.5 levels, cut to 2, and 10 - 9 = 1 makes 0.5,
// cut to 0. A single entry is kept even when space is short. Unknown free space gives -1 although
// 6 levels exceed the maximum of 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimelineAmount,
    ::testing::Values(AmountCase{"maximum5_last5", 6, 1000, 5, 1.0, 40.0, 1},
                      AmountCase{"single_entry_short_of_space", 1, 1000, 5, 10.0, 5.0, -1},
                      AmountCase{"deficit_below_one_level", 4, 2 * kGiB, 20, 10.0, 9.0, 0},
                      AmountCase{"deficit_of_two_levels", 4, 2 * kGiB, 20, 14.0, 9.0, 2},
                      AmountCase{"within_maximum", 3, 1000, 5, 1.0, 40.0, -1},
                      AmountCase{"unknown_free_space", 6, 1000, 5, 1.0, -1.0, -1}),
    [](const ::testing::TestParamInfo<AmountCase>& info) { return info.param.name; });

TEST_F(TimelineDock, AutoDeleteRemovesTheOldestUntilTheMaximum)
{
    MakeLevels(6, 1000);
    // 6 levels against a maximum of 5 give an amount of 1, so temp0 goes and the others move down
    // by one.
    dock.AutoDeleteCheck(5, 1.0, dock.GetAutoDeleteAmount(5, 1.0));
    EXPECT_EQ(Folders(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(dock.EntryCount(), 5);
    EXPECT_EQ(dock.m_iLastIndex, 4);
}

TEST_F(TimelineDock, AutoDeleteStopsAtTheFirstFailedDelete)
{
    MakeLevels(4, 1000);
    host.free = 0.5;  // always short of space
    host.failRemove = true;
    QSignalSpy errors(&dock, &HDRTimelineDockWidget::timelineError);
    dock.AutoDeleteCheck(20, 10.0, 3);
    // Three deletions are asked for and space stays short, so going on after the failure would
    // report the error more than once.
    EXPECT_EQ(errors.count(), 1);
    EXPECT_EQ(Folders(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(dock.EntryCount(), 4);
}

struct LoadCase {
    const char* name;
    bool doubleClick;
    int counter;
    int saves;
};

class TimelineLoad : public TimelineDock, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(TimelineLoad, SavesFirstAboveTheThreshold)
{
    const LoadCase& c = GetParam();
    MakeLevels(3, 10);
    host.counter = c.counter;
    if (c.doubleClick) {
        // The signal is connected and emitted by the test itself, so the slot runs without a real
        // double click.
        QObject::connect(dock.m_vLabels[1], &HDRExposureLabel::doubleClicked, &dock,
                         &HDRTimelineDockWidget::labelDoubleClicked);
        emit dock.m_vLabels[1]->doubleClicked();
    } else {
        dock.m_vLoadButtons[1]->click();
    }
    EXPECT_EQ(host.saved, c.saves);
    EXPECT_EQ(host.restored, std::vector<int>{1});
    // Set while a restore is under way, so that the Reset which comes with the restored project
    // can be told from an ordinary one.
    EXPECT_TRUE(dock.m_bRestoring);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(dock.m_vLabels[i]->m_bChecked, i == 1);
    // The restore's new project resets: the entries stay.
    dock.Reset();
    // A Reset during a restore keeps the entries and uses up the flag. Without the flag it empties
    // the list, as TitleForOneAndNoEntries checks.
    EXPECT_EQ(dock.EntryCount(), 3);
    EXPECT_FALSE(dock.m_bRestoring);
}

// The two ways of loading differ in their threshold: the button saves from a counter of 4, a
// double click already from 3.
INSTANTIATE_TEST_SUITE_P(Counters, TimelineLoad,
                         ::testing::Values(LoadCase{"button_at_4", false, 4, 1}, LoadCase{"button_at_3", false, 3, 0},
                                           LoadCase{"double_at_3", true, 3, 1}, LoadCase{"double_at_2", true, 2, 0}),
                         [](const ::testing::TestParamInfo<LoadCase>& info) { return info.param.name; });

struct AnswerCase {
    const char* name;
    bool yes;
    int entries;
};

class TimelineQuestion : public TimelineDock, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(TimelineQuestion, DeleteAsksFirst)
{
    const AnswerCase& c = GetParam();
    MakeLevels(3, 10);
    host.ask = true;
    int asked = 0;
    // The callback answers the question in place of the user, so the click on the delete button
    // returns with the dialog already closed.
    GUI::SetModalAnswer([&](QDialog* d) {
        auto* box = qobject_cast<HDRMessageBox*>(d);
        ASSERT_NE(box, nullptr);
        ++asked;
        EXPECT_EQ(box->text(), QString("Soll dieser Undo-Punkt wirklich gelöscht werden?"));
        (c.yes ? box->YesButton() : box->NoButton())->click();
    });
    dock.m_vDeleteButtons[0]->click();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(dock.EntryCount(), c.entries);
    // The folders on disk are counted too, so a refusal has to leave both the list and the disk as
    // they were.
    EXPECT_EQ(int(Folders().size()), c.entries);
}

// Without a test answer the question waits for the user: a "Ja" given while
// it is up deletes the point.
TEST_F(TimelineDock, DeleteQuestionWaitsForTheUser)
{
    MakeLevels(3, 10);
    host.ask = true;
    QString asked;
    // Queued before the click, because the click does not return while the question is open. The
    // question's own event loop then runs this callback.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<HDRMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        asked = box->text();
        box->YesButton()->click();
    });
    dock.m_vDeleteButtons[0]->click();
    // Should no question have opened, the callback runs here while the locals it refers to still
    // exist, and `asked` stays empty.
    QCoreApplication::processEvents();
    EXPECT_EQ(asked, QString("Soll dieser Undo-Punkt wirklich gelöscht werden?"));
    EXPECT_EQ(dock.EntryCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(Answers, TimelineQuestion,
                         ::testing::Values(AnswerCase{"Ja", true, 2}, AnswerCase{"Nein", false, 3}),
                         [](const ::testing::TestParamInfo<AnswerCase>& info) { return info.param.name; });

struct FailureCase {
    const char* name;
    bool failRemove;
    int failRenameAt;
    std::vector<int> folders;  // saved-as levels of temp0, temp1, ...
    int level;
};

class TimelineFailure : public TimelineDock, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(TimelineFailure, EntriesMatchTheDiskAndAMessageIsGiven)
{
    const FailureCase& c = GetParam();
    MakeLevels(5, 10);
    host.failRemove = c.failRemove;
    host.failRenameAt = c.failRenameAt;
    QSignalSpy errors(&dock, &HDRTimelineDockWidget::timelineError);
    // Deleting level 1 of five needs one removal and three renames, temp2 to temp4 each moving
    // down by one.
    EXPECT_FALSE(dock.DeleteItem(1));
    EXPECT_EQ(errors.count(), 1);
    EXPECT_FALSE(dock.LastError().isEmpty());
    EXPECT_EQ(Folders(), c.folders);
    EXPECT_EQ(dock.EntryCount(), int(c.folders.size()));
    EXPECT_EQ(dock.m_iLastIndex, int(c.folders.size()) - 1);
    EXPECT_EQ(host.level, c.level);
    // The titles are compared with the markers, so an entry that stands for the wrong folder is
    // found even when the counts agree.
    for (int i = 0; i < dock.EntryCount(); ++i)
        EXPECT_EQ(dock.m_vGroupBoxes[i]->title(), QString("entry %1").arg(c.folders[size_t(i)])) << i;
}

// A failed removal changes nothing. When the second rename fails, temp2 has already become temp1
// but temp3 cannot become temp2, which leaves a gap. The dock keeps the entries before the gap,
// levels 0 and 2, and the host's level becomes 1.
INSTANTIATE_TEST_SUITE_P(Failures, TimelineFailure,
                         ::testing::Values(FailureCase{"removal", true, -1, {0, 1, 2, 3, 4}, 4},
                                           FailureCase{"second_rename", false, 1, {0, 2}, 1}),
                         [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

TEST_F(TimelineDock, RemovalStaysInsideTheUserFolderAndFollowsNoSymlink)
{
    QTemporaryDir outside;
    QFile keep(outside.filePath("keep.txt"));
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.write("x");
    keep.close();
    // The base class is used directly, so its real removal code is tested without the switches of
    // Host.
    ITimelineUndoHost plain;
    EXPECT_FALSE(plain.RemoveDir(outside.path()));
    // A level folder that is a symlink to a folder elsewhere is not removed,
    // and a symlink inside a level is removed without touching its target.
    const QString linked = HDRTimelineDockWidget::LevelFolder(7);
    // The link itself lies where a level folder would, so its path alone gives no reason to
    // refuse; it has to be recognised as a link.
    ASSERT_TRUE(QFile::link(outside.path(), linked));
    EXPECT_FALSE(plain.RemoveDir(linked));
    const QString level = HDRTimelineDockWidget::LevelFolder(8);
    QDir().mkpath(level);
    ASSERT_TRUE(QFile::link(outside.path(), level + "/inner"));
    EXPECT_TRUE(plain.RemoveDir(level));
    // Checked after all three removals, since each of them had a way to reach this file.
    EXPECT_TRUE(QFile::exists(outside.filePath("keep.txt")));
    EXPECT_FALSE(QFileInfo::exists(level));
}

TEST_F(TimelineDock, TooltipEscapesTheCaptionAndUsesAFileUrl)
{
    std::vector<unsigned short> picture(4 * 3 * 3, 1000);
    dock.AddItem(picture.data(), 4, 3, 0, "<b>x</b>", true);
    const QString tip = dock.m_vToolTips[0];
    // The tooltip is rich text, so an unescaped caption would be taken as markup instead of being
    // shown as typed.
    EXPECT_TRUE(tip.contains("&lt;b&gt;x&lt;/b&gt;"));
    EXPECT_TRUE(tip.contains("file://"));
    EXPECT_TRUE(tip.contains("undo.jpg"));
    // The entry was added with its last argument true, which locks it against clicks and gives it
    // the border of 2.
    EXPECT_TRUE(dock.m_vLabels[0]->m_bClickLocked);
    EXPECT_EQ(dock.m_vLabels[0]->m_iBorderWidth, 2);
    // Both results are 4:3 with a quarter of the screen height: 1080 / 4 = 270 and 270 * 4 / 3 =
    // 360. The width follows from the height, as a quarter of 1920 would be 480.
    EXPECT_EQ(HDRTimelineDockWidget::TimeLineImageSize(QSize(1920, 1080)), QSize(360, 270));
    EXPECT_EQ(HDRTimelineDockWidget::TimeLineImageSize(QSize(800, 600)), QSize(200, 150));
}

}  // namespace
