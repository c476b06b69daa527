// The previous data folder removed after the commit without holding up the
// save, and the folder helpers that flush and free whole trees side by side.
#include <gtest/gtest.h>

#include "projectfile.h"
#include "projectfolders.h"

#include "project.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSettings>
#include <QTemporaryDir>

#include <unistd.h>

namespace {

// Writes one large-ish side file per save through QSaveFile.
class SideFileParticipant : public IProject {
public:
    int generation = 0;
    // Writes one key and four files of 256 KiB, so a save moves 1 MiB and the previous data folder
    // is worth removing in the background. The method is const, hence failures go through
    // IProject::ReportFailure instead of a return value.
    void SaveProject(QSettings& settings, QString const& dataFolder) const override
    {
        settings.setValue("Side/Generation", generation);
        for (int k = 0; k < 4; ++k) {
            QSaveFile f(dataFolder + QString("/side%1.dat").arg(k));
            if (!f.open(QIODevice::WriteOnly)) {
                IProject::ReportFailure();
                return;
            }
            // One letter per generation fills the whole file, so generation 3 gives only 'd' and a
            // file left over from another save shows up in a plain comparison.
            f.write(QByteArray(256 * 1024, char('a' + generation % 26)));
            if (!f.commit()) IProject::ReportFailure();
        }
    }
    void LoadProject(QSettings& settings, QString const&) override
    {
        loaded = settings.value("Side/Generation", -1).toInt();
    }
    // Stays -1 until a load has run, and a load of a project without the key gives -1 too. No
    // generation of the test has that value.
    int loaded = -1;
};

// Returns void because ASSERT_TRUE needs it. A failed open leaves only this helper, not the
// calling test.
void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

QByteArray readFile(const QString& path)
{
    // A file that cannot be opened reads as empty, so callers must compare with content that is
    // not empty.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(ProjectCleanup, SavesInQuickSuccessionEachCommitAndLeaveNoOldFolder)
{
    QTemporaryDir dir;
    const QString project = dir.filePath("quick.hdrQuorbel");
    // Not handed to the request or to the load below: the test relies on both reaching a living
    // IProject object by themselves.
    SideFileParticipant side;
    ProjectFile::SSaveRequest r;
    r.projectPath = project;
    for (int g = 0; g < 5; ++g) {
        side.generation = g;
        // From the second round on there is a previous data folder to get rid of, and its removal
        // must not make the following save fail.
        ASSERT_EQ(ProjectFile::Save(r), ProjectFile::ESaveResult::Committed) << g;
        // Opening right after the commit waits for the removal and sees the new save.
        ASSERT_EQ(ProjectFile::CheckProject(project, nullptr), ProjectFile::EOpenCheck::Ok);
        EXPECT_FALSE(QFileInfo::exists(dir.filePath("quick.data.old"))) << g;
        ASSERT_TRUE(ProjectFile::LoadParticipants(project, nullptr));
        EXPECT_EQ(side.loaded, g);
        // side3.dat is the last file a save writes. With g = 4 it must hold 256 KiB of 'e'.
        EXPECT_EQ(readFile(dir.filePath("quick.data/side3.dat")), QByteArray(256 * 1024, char('a' + g)));
    }
    // The wait comes before the final checks, since a removal still running could make them fail
    // by chance.
    ProjectFile::WaitForPendingRemovals();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("quick.data.old")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("quick.data.saving")));
    EXPECT_FALSE(QFileInfo::exists(project + ".saving"));
}

TEST(ProjectCleanup, TreeRemovalAndFlushNeverFollowALink)
{
    QTemporaryDir dir;
    const QString outside = dir.filePath("outside");
    writeFile(outside + "/keep.txt", "keep");
    const QString tree = dir.filePath("tree");
    // Spreads 20 files over a0, a1 and a2 with 7, 7 and 6 of them, so there are several branches
    // to work on. It also creates a0, which the link below needs.
    for (int k = 0; k < 20; ++k) writeFile(tree + QString("/a%1/b/f%2.dat").arg(k % 3).arg(k), QByteArray(1000, 'x'));
    ASSERT_EQ(::symlink(QFile::encodeName(outside).constData(), QFile::encodeName(tree + "/a0/link").constData()), 0);
    ASSERT_EQ(::symlink(QFile::encodeName(outside + "/keep.txt").constData(),
                        QFile::encodeName(tree + "/filelink").constData()), 0);
    // The flush runs first because the removal takes the tree away. Both have to cope with the
    // folder link and the file link.
    EXPECT_TRUE(ProjectFolders::SyncTree(tree));
    EXPECT_TRUE(ProjectFolders::RemoveTree(tree));
    EXPECT_FALSE(QFileInfo::exists(tree));
    // Following either link during the removal would have deleted this file.
    EXPECT_EQ(readFile(outside + "/keep.txt"), "keep");
    // Missing folder: nothing to do; a plain file is removed as a file.
    EXPECT_TRUE(ProjectFolders::RemoveTree(dir.filePath("missing")));
    writeFile(dir.filePath("plain"), "p");
    EXPECT_TRUE(ProjectFolders::RemoveTree(dir.filePath("plain")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("plain")));
}

} // namespace
