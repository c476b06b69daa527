// The project writer and reader frame: keys, the commit through ".saving"
// folders, repair of a cut-off save, refused projects and the timeline copy.
#include <gtest/gtest.h>

#include "projectfile.h"
#include "projectfolders.h"

#include "project.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSaveFile>
#include <QSettings>
#include <QTemporaryDir>

#include <map>
#include <unistd.h>

namespace {

// A participant with one key and one side file, written as participants
// must: through QSaveFile, so a linked file of the previous save is replaced.
class FakeParticipant : public IProject {
public:
    QString value = "v1";
    bool failSave = false;
    bool failLoad = false;
    // Key and side file of the last load as "key|file". Equal halves mean both come from the same
    // save, while "old|new" would be a mix.
    QString loaded;
    void SaveProject(QSettings& settings, QString const& dataFolder) const override
    {
        // The key is set before the failure check, so a failing save has already changed the
        // settings it was given. A commit in spite of the failure would therefore show in the
        // project file.
        settings.setValue("Fake/Value", value);
        QSaveFile f(dataFolder + "/fake.dat");
        if (failSave || !f.open(QIODevice::WriteOnly)) {
            IProject::ReportFailure();
            return;
        }
        f.write(value.toUtf8());
        if (!f.commit())
            IProject::ReportFailure();
    }
    void LoadProject(QSettings& settings, QString const& dataFolder) override
    {
        QFile f(dataFolder + "/fake.dat");
        // Reports before touching `loaded`, which keeps its former value after a failed load.
        if (failLoad || !f.open(QIODevice::ReadOnly)) {
            IProject::ReportFailure();
            return;
        }
        loaded = settings.value("Fake/Value").toString() + "|" + QString::fromUtf8(f.readAll());
    }
};

// Every file below `root` with its content hash (links by their target).
std::map<QString, QByteArray> snapshot(const QString& root)
{
    std::map<QString, QByteArray> files;
    // Without FollowSymlinks the iterator lists links but does not descend into them. Hidden and
    // System bring in dot files and broken links, so leftovers of that kind count as a difference
    // as well.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        // Relative keys let a test name an entry directly, as in erase("fake.dat").
        const QString rel = QDir(root).relativeFilePath(path);
        // Must be asked before isDir(), which looks through a link: a link to a folder would
        // otherwise be recorded as "dir".
        if (info.isSymLink())
            files[rel] = "link:" + info.symLinkTarget().toUtf8();
        else if (info.isDir())
            files[rel] = "dir";
        else {
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            files[rel] = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1);
        }
    }
    return files;
}

// Creates missing parent folders, so a test can lay out a tree by naming its files. A failed
// ASSERT_TRUE ends only this helper.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Gives each test its own temporary folder with a "work" part for the project and a "user" part
// for the undo levels, so a snapshot of "work" is not disturbed by the levels.
class ProjectFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The extra dot in the name makes sure that only the last suffix is replaced:
        // "a.b.hdrQuorbel" belongs to "a.b.data", not to "a.data".
        project = dir.filePath("work/a.b.hdrQuorbel");
        data = dir.filePath("work/a.b.data");
        // The trailing slash is needed, as makeLevels and the restore test append "temp0" and the
        // like directly to this string.
        user = dir.filePath("user") + "/";
        QDir().mkpath(dir.filePath("work"));
        QDir().mkpath(user);
    }
    ProjectFile::SSaveRequest request()
    {
        ProjectFile::SSaveRequest r;
        r.projectPath = project;
        r.player = &player;
        r.currentSeries = &fake;
        r.userFolder = user;
        // Captures the fixture, not the number. A request built once therefore reports whatever
        // `level` holds at the time of the save, which the timeline test uses by changing it
        // between saves.
        r.undoLevel = [this] { return level; };
        return r;
    }
    // Fills the user folder with undo levels: count 8 gives temp0 to temp7, each with a file that
    // holds its own number.
    void makeLevels(int count)
    {
        for (int k = 0; k < count; ++k)
            writeFile(user + QString::asprintf("temp%d/undo.data/undo.hdrQuorbel", k), QByteArray::number(k));
    }

    QTemporaryDir dir;
    QString project, data, user;
    SPlayParam player;
    FakeParticipant fake;
    // -1 stands for no undo level; 0 already means that temp0 exists.
    int level = -1;
};

TEST_F(ProjectFileTest, WritesTheTopLevelKeysAndCommits)
{
    // The values set here differ from the defaults that a project without player keys gives, so a
    // key that was not written cannot pass unnoticed.
    player.ePlayMode = SPlayParam::ePM_BACKWARD;
    // 0.125 is a power of two and survives the conversion to text and back exactly, which allows a
    // comparison with EXPECT_EQ.
    player.fWeightBlendRel = 0.125f;
    player.fDir = -1.0f;
    auto r = request();
    r.postProcessing = true;
    ASSERT_EQ(ProjectFile::Save(r), ProjectFile::ESaveResult::Committed);
    QSettings s(project, QSettings::IniFormat);
    EXPECT_EQ(s.value("Version").toInt(), 300);
    EXPECT_EQ(s.value("SaveMode").toInt(), 8);
    EXPECT_TRUE(s.value("PostProcessing").toBool());
    EXPECT_FALSE(s.value("IsActualProjectUndo").toBool());
    EXPECT_EQ(s.value("SequencePlayer/ePlayMode").toString(), "ePM_BACKWARD");
    EXPECT_TRUE(s.value("SequencePlayer/bImageBlend").toBool());
    EXPECT_EQ(s.value("SequencePlayer/fWeightBlendRel").toFloat(), 0.125f);
    EXPECT_EQ(s.value("SequencePlayer/fDir").toFloat(), -1.0f);
    EXPECT_EQ(s.value("Fake/Value").toString(), "v1");
    EXPECT_TRUE(QFileInfo(data + "/fake.dat").isFile());
    // No leftovers of the commit.
    EXPECT_FALSE(QFileInfo::exists(project + ".saving"));
    EXPECT_FALSE(QFileInfo::exists(data + ".saving"));
    EXPECT_FALSE(QFileInfo::exists(data + ".old"));
}

TEST(PlayModeNames, RoundTrip)
{
    // Mode 7 is outside the known range and takes the name of mode 3. The way back can then give
    // only 3, hence the cap in the loop.
    const std::pair<int, const char*> names[] = {
        {0, "ePM_PINGPONG"}, {1, "ePM_FORWARD"}, {2, "ePM_BACKWARD"}, {3, "ePM_NONE"}, {7, "ePM_NONE"}};
    for (const auto& [mode, name] : names) {
        EXPECT_EQ(SPlayParam::ToString(mode), name);
        EXPECT_EQ(SPlayParam::FromString(name), mode > 3 ? 3 : mode);
    }
    // An unknown name falls back to the same mode as an unknown number.
    EXPECT_EQ(SPlayParam::FromString("garbage"), 3);
}

TEST_F(ProjectFileTest, ASecondSaveKeepsOtherFilesOfTheDataFolderAndLeavesTheFirstFilesAlone)
{
    ASSERT_EQ(ProjectFile::Save(request()), ProjectFile::ESaveResult::Committed);
    // Belongs to no participant, so the second save can keep it only by carrying it over from the
    // previous data folder.
    writeFile(data + "/other.dat", "other");
    fake.value = "v2";
    ASSERT_EQ(ProjectFile::Save(request()), ProjectFile::ESaveResult::Committed);
    // A fresh object, so what it loads can come only from the disk and not from the values `fake`
    // was saved with.
    FakeParticipant reader;
    SProjectPaths p = SProjectPaths::FromProjectPath(project);
    ASSERT_TRUE(ProjectFile::LoadParticipants(project, &reader));
    EXPECT_EQ(reader.loaded, "v2|v2");
    QFile other(p.dataFolder + "/other.dat");
    ASSERT_TRUE(other.open(QIODevice::ReadOnly));
    EXPECT_EQ(other.readAll(), "other");
}

TEST_F(ProjectFileTest, AParticipantFailureCommitsNothing)
{
    ASSERT_EQ(ProjectFile::Save(request()), ProjectFile::ESaveResult::Committed);
    // Covers the project file and the data folder together, so a temporary folder left behind
    // would be noticed as well as changed content.
    const auto before = snapshot(dir.filePath("work"));
    // The new value makes a wrong commit visible: with "v1" again, the key in the project file
    // would look the same either way.
    fake.value = "v2";
    fake.failSave = true;
    EXPECT_EQ(ProjectFile::Save(request()), ProjectFile::ESaveResult::ParticipantFailed);
    EXPECT_EQ(snapshot(dir.filePath("work")), before);
}

struct WriteFailCase {
    const char* name;
    ProjectFile::ESaveResult expected;
};

TEST_F(ProjectFileTest, UnwritableProjectOrDataFolderCommitsNothing)
{
    // The data folder's name is taken by a file.
    writeFile(data, "not a folder");
    EXPECT_EQ(ProjectFile::Save(request()), ProjectFile::ESaveResult::DataFolderFailed);
    EXPECT_FALSE(QFileInfo::exists(project));
    // Clears the first obstacle, so the next save gets past the data folder and fails at the
    // project file.
    QFile::remove(data);
    // A folder where the project file should be.
    QDir().mkpath(project);
    EXPECT_EQ(ProjectFile::Save(request()), ProjectFile::ESaveResult::ProjectNotWritable);
}

// The states a save can be cut off in, each built by hand, and which project
// the repair must leave: the previous one ("old") or the new one ("new").
struct RepairCase {
    const char* name;
    // Its presence tells an uncommitted save from a committed one: with the data already swapped,
    // "DataSwapped" still has this file and "Committed" does not.
    bool iniSaving;   // "X.hdrQuorbel.saving" left
    bool dataSaving;  // "X.data.saving" left
    bool dataOld;     // "X.data.old" left
    const char* data; // what "X.data" holds: "old", "new" or ""
    const char* ini;  // what "X.hdrQuorbel" holds
    const char* expected;
};

class RepairTest : public ProjectFileTest, public ::testing::WithParamInterface<RepairCase> {};

// Builds the state on disk, repairs it and then loads it with a fresh participant. The result must
// be one save in both halves, with no temporary file or folder remaining.
TEST_P(RepairTest, LeavesOneWholeProject)
{
    const RepairCase c = GetParam();
    auto put = [&](const QString& folder, const char* v) {
        writeFile(folder + "/fake.dat", v);
    };
    // The QSettings object writes its file when it is destroyed at the end of the lambda, so the
    // file is complete before the repair looks at it.
    auto putIni = [&](const QString& path, const char* v) {
        QSettings s(path, QSettings::IniFormat);
        s.setValue("Fake/Value", v);
    };
    putIni(project, c.ini);
    if (*c.data)
        put(data, c.data);
    if (c.iniSaving)
        putIni(project + ".saving", "new");
    if (c.dataSaving)
        put(data + ".saving", "new");
    if (c.dataOld)
        put(data + ".old", "old");
    // Called directly rather than through an open, so that its own return value is checked too.
    ASSERT_TRUE(ProjectFile::RepairProject(project));
    FakeParticipant reader;
    ASSERT_TRUE(ProjectFile::LoadParticipants(project, &reader));
    // For "DataSwapped" the folder holds "new" beside an "old" project file. Only putting
    // X.data.old back gives "old|old"; leaving the folder as it is would load "old|new".
    EXPECT_EQ(reader.loaded, QString(c.expected) + "|" + c.expected);
    EXPECT_FALSE(QFileInfo::exists(project + ".saving"));
    EXPECT_FALSE(QFileInfo::exists(data + ".saving"));
    EXPECT_FALSE(QFileInfo::exists(data + ".old"));
}

// The rows follow a save step by step: write the data, write the project file, move the old data
// aside, put the new data in place, rename the project file. Only the last step turns the expected
// result from "old" to "new".
INSTANTIATE_TEST_SUITE_P(
    States, RepairTest,
    ::testing::Values(RepairCase{"WritingData", false, true, false, "old", "old", "old"},
                      RepairCase{"WritingIni", true, true, false, "old", "old", "old"},
                      RepairCase{"DataMovedAside", true, true, true, "", "old", "old"},
                      RepairCase{"DataSwapped", true, false, true, "new", "old", "old"},
                      RepairCase{"Committed", false, false, true, "new", "new", "new"}),
    [](const auto& info) { return std::string(info.param.name); });

// Like "DataSwapped", but with no previous project: there is neither a project file nor an
// X.data.old to return to, so the new data folder has to go as well.
TEST_F(ProjectFileTest, FirstSaveCutOffAfterTheSwapLeavesNoProject)
{
    writeFile(data + "/fake.dat", "new");
    // The temporary QSettings is destroyed at the end of the statement, and that writes the file
    // before the repair starts.
    QSettings(project + ".saving", QSettings::IniFormat).setValue("Fake/Value", "new");
    ASSERT_TRUE(ProjectFile::RepairProject(project));
    EXPECT_FALSE(QFileInfo::exists(data));
    EXPECT_EQ(ProjectFile::CheckProject(project, nullptr), ProjectFile::EOpenCheck::Incomplete);
}

// ---- opening --------------------------------------------------------------------------------------------

struct OpenCase {
    const char* name;
    const char* ini;      // file content, null: no project file
    bool dataIsFolder;    // false: "X.data" is a file
    ProjectFile::EOpenCheck expected;
    // Compared only when the project is expected to open; the 0 in the refused rows is a filler.
    int saveMode;
};

class OpenCheckTest : public ProjectFileTest, public ::testing::WithParamInterface<OpenCase> {};

// Writes the project file as raw text instead of through QSettings, so that values no save would
// produce can be tried.
TEST_P(OpenCheckTest, RefusesWhatCannotBeRead)
{
    const OpenCase c = GetParam();
    if (c.ini)
        writeFile(project, c.ini);
    if (c.dataIsFolder)
        QDir().mkpath(data);
    else
        writeFile(data, "file");
    ProjectFile::SOpenInfo info;
    EXPECT_EQ(ProjectFile::CheckProject(project, &info), c.expected);
    if (c.expected == ProjectFile::EOpenCheck::Ok)
        EXPECT_EQ(info.saveMode, c.saveMode);
}

using E = ProjectFile::EOpenCheck;
// QSettings stores keys without a group under [General], which is why the texts use that section.
// A missing key is accepted, with 3 as the save mode, while a key that is present but not a usable
// number makes the project damaged. Version 301 lies just above the 300 that Save writes and is
// refused as incompatible.
INSTANTIATE_TEST_SUITE_P(
    Files, OpenCheckTest,
    ::testing::Values(OpenCase{"NoProjectFile", nullptr, true, E::Incomplete, 0},
                      OpenCase{"DataFolderIsAFile", "[General]\nVersion=300\n", false, E::Incomplete, 0},
                      OpenCase{"VersionMissingOpens", "[General]\nSaveMode=8\n", true, E::Ok, 8},
                      OpenCase{"Version300", "[General]\nVersion=300\nSaveMode=8\n", true, E::Ok, 8},
                      OpenCase{"Version301", "[General]\nVersion=301\nSaveMode=8\n", true, E::Incompatible, 0},
                      OpenCase{"NoSaveModeIs3", "[General]\nVersion=300\n", true, E::Ok, 3},
                      OpenCase{"SaveMode255", "[General]\nVersion=300\nSaveMode=255\n", true, E::Damaged, 0},
                      OpenCase{"SaveModeNegative", "[General]\nSaveMode=-1\n", true, E::Damaged, 0},
                      OpenCase{"SaveModeText", "[General]\nSaveMode=abc\n", true, E::Damaged, 0},
                      OpenCase{"VersionText", "[General]\nVersion=abc\n", true, E::Damaged, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProjectFileTest, MissingProjectFileBesideADataFolderIsIncomplete)
{
    QDir().mkpath(data);
    EXPECT_EQ(ProjectFile::CheckProject(project, nullptr), E::Incomplete);
}

TEST_F(ProjectFileTest, PlayerKeysMissingGiveDefaultsAndSavedOnesComeBack)
{
    // Holds no SequencePlayer keys at all, so every player value read below is a default.
    writeFile(project, "[General]\nVersion=300\n");
    QDir().mkpath(data);
    ProjectFile::SOpenInfo info;
    ASSERT_EQ(ProjectFile::CheckProject(project, &info), E::Ok);
    EXPECT_EQ(info.player.ePlayMode, 0);
    EXPECT_TRUE(info.player.bImageBlend);
    EXPECT_EQ(info.player.fWeightBlendRel, 0.75f);
    EXPECT_EQ(info.player.fDir, 1.0f);

    // Each value is the opposite of, or differs from, the default. The fractions 3.5 and 0.25 are
    // exact in binary and can be compared directly.
    player.ePlayMode = 1;
    player.bImageBlend = false;
    player.fSpeed = 3.5f;
    player.fSequencePosRel = 0.25f;
    ASSERT_EQ(ProjectFile::Save(request()), ProjectFile::ESaveResult::Committed);
    // Uses the same `info` again, so the second check must overwrite the defaults left in it by
    // the first.
    ASSERT_EQ(ProjectFile::CheckProject(project, &info), E::Ok);
    EXPECT_EQ(info.player.ePlayMode, 1);
    EXPECT_FALSE(info.player.bImageBlend);
    EXPECT_EQ(info.player.fSpeed, 3.5f);
    EXPECT_EQ(info.player.fSequencePosRel, 0.25f);
    EXPECT_EQ(info.saveMode, 8);
}

TEST_F(ProjectFileTest, AParticipantLoadFailureIsReported)
{
    // The save itself succeeds and the files are whole, so the failure below comes from the reader
    // alone.
    ASSERT_EQ(ProjectFile::Save(request()), ProjectFile::ESaveResult::Committed);
    FakeParticipant reader;
    reader.failLoad = true;
    EXPECT_FALSE(ProjectFile::LoadParticipants(project, &reader));
}

// ---- the timeline copy ----------------------------------------------------------------------------------

TEST_F(ProjectFileTest, TimelineCopyFollowsTheUndoLevel)
{
    auto r = request();
    r.saveTimeline = true;
    makeLevels(8);
    // Set after the request was built; the save sees it because undoLevel reads the member when
    // called.
    level = 7;
    ASSERT_EQ(ProjectFile::Save(r), ProjectFile::ESaveResult::Committed);
    for (int k = 0; k < 8; ++k)
        EXPECT_TRUE(QFileInfo(data + QString::asprintf("/temp%d/undo.data", k)).isDir()) << k;
    // Going from 7 to 3 means that the save must also delete: temp4 to temp7 were carried over
    // from the previous data folder and are now above the level.
    level = 3;
    ASSERT_EQ(ProjectFile::Save(r), ProjectFile::ESaveResult::Committed);
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(QFileInfo(data + QString::asprintf("/temp%d", k)).isDir(), k <= 3) << k;
    EXPECT_EQ(QSettings(data + "/timeline.ini", QSettings::IniFormat).value("undolevel").toInt(), 3);

    // Level -1 removes every level folder up to the first gap.
    writeFile(data + "/temp6/x", "x");
    // The save before left temp0 to temp3. Counting up from 0, temp4 is the first one missing, so
    // temp6 is not reached and stays.
    level = -1;
    ASSERT_EQ(ProjectFile::Save(r), ProjectFile::ESaveResult::Committed);
    for (int k = 0; k < 4; ++k)
        EXPECT_FALSE(QFileInfo::exists(data + QString::asprintf("/temp%d", k))) << k;
    EXPECT_TRUE(QFileInfo::exists(data + "/temp6"));
    EXPECT_EQ(QSettings(data + "/timeline.ini", QSettings::IniFormat).value("undolevel").toInt(), -1);

    // Mode off touches neither level folders nor "timeline.ini".
    const auto before = snapshot(data);
    // The user folder still has levels 0 to 7, so a copy made in spite of the switched-off mode
    // would bring back temp0 to temp5 and change the level in "timeline.ini".
    level = 5;
    r.saveTimeline = false;
    ASSERT_EQ(ProjectFile::Save(r), ProjectFile::ESaveResult::Committed);
    auto after = snapshot(data);
    // The participant rewrites its side file on every save, whatever the mode, so it is taken out
    // of both sides of the comparison.
    after.erase("fake.dat");
    auto expected = before;
    expected.erase("fake.dat");
    EXPECT_EQ(after, expected);
}

TEST_F(ProjectFileTest, TimelineLevelIsBoundedByTheFoldersThatExist)
{
    QDir().mkpath(data);
    // The largest int, with no level folder present: the reader must go by the folders and not
    // loop or allocate by this number.
    QSettings(data + "/timeline.ini", QSettings::IniFormat).setValue("undolevel", 2147483647);
    EXPECT_EQ(ProjectFile::ReadTimeline(data).level, -1);
    // 100 bytes make 50 values of two bytes, so elements 0 to 49 are 0x7f7f and element 50 is the
    // first zero.
    writeFile(data + "/temp0/undo.dat", QByteArray(100, char(0x7f)));
    writeFile(data + "/temp1/undo.dat", QByteArray(200000, char(0x11)));
    // Free text and not a date, to show that the caption is passed on as it was stored.
    QSettings(data + "/temp1/datetime.ini", QSettings::IniFormat).setValue("datetime", "gestern");
    // temp2 is missing, so the levels end at 1 and this folder does not count, although the stored
    // level would allow it.
    writeFile(data + "/temp3/undo.dat", "gap");
    const ProjectFile::STimelineCopy copy = ProjectFile::ReadTimeline(data);
    ASSERT_TRUE(copy.present);
    EXPECT_EQ(copy.level, 1);
    ASSERT_EQ(copy.entries.size(), 2);
    // A short thumbnail is the file's bytes and zeros after them, never the
    // picture of another level; a long one is cut at the buffer's size.
    const auto& t0 = copy.entries[0].thumbnail;
    // The buffer has its full size even for the short file; kThumbBytes counts bytes, the vector
    // counts values of two bytes.
    ASSERT_EQ(qint64(t0.size()) * 2, ProjectFile::kThumbBytes);
    EXPECT_EQ(t0[0], 0x7f7f);
    EXPECT_EQ(t0[49], 0x7f7f);
    EXPECT_EQ(t0[50], 0);
    EXPECT_EQ(copy.entries[1].thumbnail.back(), 0x1111);
    EXPECT_EQ(copy.entries[1].caption, "gestern");
    EXPECT_TRUE(copy.entries[0].caption.isEmpty());

    // Two valid level folders exist now, so the -1 below comes from the negative number and not
    // from a lack of folders.
    QSettings(data + "/timeline.ini", QSettings::IniFormat).setValue("undolevel", -5);
    EXPECT_EQ(ProjectFile::ReadTimeline(data).level, -1);
}

TEST_F(ProjectFileTest, RestoringATimelineDoesNotFollowLinks)
{
    QDir().mkpath(data);
    writeFile(dir.filePath("outside/secret.dat"), "secret");
    writeFile(data + "/temp0/undo.data/undo.hdrQuorbel", "0");
    ASSERT_EQ(::symlink(QFile::encodeName(dir.filePath("outside")).constData(),
                        QFile::encodeName(data + "/temp0/undo.data/link").constData()),
              0);
    // Taken after the link was made and before the restore, so it covers the restore and both
    // removals that follow.
    const auto outside = snapshot(dir.filePath("outside"));
    ProjectFile::RestoreTimeline(data, user, 0);
    EXPECT_TRUE(QFileInfo(user + "temp0/undo.data/undo.hdrQuorbel").isFile());
    // exists() looks through links, and the target is still there, so false means that neither a
    // link nor a copy of the folder was made.
    EXPECT_FALSE(QFileInfo::exists(user + "temp0/undo.data/link"));
    ProjectFolders::RemoveDir(user + "temp0");
    // This tree still contains the link itself, so its removal is the one that could reach the
    // outside folder.
    ProjectFolders::RemoveDir(data);
    EXPECT_EQ(snapshot(dir.filePath("outside")), outside);
}

} // namespace
