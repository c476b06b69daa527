// The hold on a project: shared within the process, refused while another
// holder has it, never blocked by a lock file nobody holds, and never more
// than a file beside the project that goes with its last holder. The holder
// of another process is the kernel's lock on a second opening of the file
// here; tests/persistence/projectkill_test.cpp holds it from a real second
// process.
#include <gtest/gtest.h>

#include "projectfile.h"
#include "projectfolders.h"
#include "projectlock.h"

#include "project.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

using EState = ProjectFile::CProjectLock::EState;

// A participant with one key and one side file, replaced through QSaveFile
// as participants do (the file may be a link into the previous save).
class OneFile : public IProject {
public:
    QString value = "v1";
    QString loaded;
    void SaveProject(QSettings& settings, QString const& dataFolder) const override
    {
        settings.setValue("One/Value", value);
        QSaveFile f(dataFolder + "/one.dat");
        if (!f.open(QIODevice::WriteOnly))
            IProject::ReportFailure();
        f.write(value.toUtf8());
        if (!f.commit())
            IProject::ReportFailure();
    }
    void LoadProject(QSettings& settings, QString const& dataFolder) override
    {
        QFile f(dataFolder + "/one.dat");
        if (!f.open(QIODevice::ReadOnly))
            IProject::ReportFailure();
        loaded = settings.value("One/Value").toString() + "|" + QString::fromUtf8(f.readAll());
    }
};

// The kernel lock on the file taken through an opening of its own, as
// another process takes it.
class ForeignHold {
public:
    explicit ForeignHold(const QString& path)
        : m_fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644))
    {
        m_held = m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) == 0;
    }
    ~ForeignHold()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool held() const { return m_held; }

private:
    int m_fd;
    bool m_held = false;
};

class ProjectLockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        project = dir.filePath("p.hdrQuorbel");
        lockFile = project + ".lock";
    }
    ProjectFile::ESaveResult save(const QString& value)
    {
        one.value = value;
        ProjectFile::SSaveRequest r;
        r.projectPath = project;
        r.currentSeries = &one;
        const auto result = ProjectFile::Save(r);
        ProjectFile::WaitForPendingRemovals();
        return result;
    }
    QStringList entries() const
    {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                          QDir::Name);
    }

    QTemporaryDir dir;
    QString project, lockFile;
    OneFile one;
};

TEST_F(ProjectLockTest, AHoldIsSharedWithinTheProcessAndItsFileGoesWithTheLast)
{
    {
        ProjectFile::CProjectLock first(project);
        ASSERT_EQ(first.State(), EState::Held);
        EXPECT_TRUE(QFileInfo(lockFile).isFile());
        {
            // The same project by another spelling of its path.
            const ProjectFile::CProjectLock second(dir.path() + "/./p.hdrQuorbel");
            EXPECT_EQ(second.State(), EState::Held);
            first.Release();
            EXPECT_EQ(first.State(), EState::Released);
            EXPECT_TRUE(QFileInfo(lockFile).isFile()) << "the second holder still holds";
            EXPECT_FALSE(ForeignHold(lockFile).held());
        }
        EXPECT_FALSE(QFileInfo::exists(lockFile));
    }
    EXPECT_TRUE(entries().isEmpty()) << entries().join(' ').toStdString();
    // Held and let go once more: nothing is left of the first hold.
    ProjectFile::CProjectLock again(project);
    EXPECT_EQ(again.State(), EState::Held);
    EXPECT_FALSE(ForeignHold(lockFile).held());
}

TEST_F(ProjectLockTest, ALockFileNobodyHoldsNeverBlocksAndIsRemoved)
{
    QFile stale(lockFile);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("left by a killed save");
    stale.close();
    {
        const ProjectFile::CProjectLock hold(project);
        EXPECT_EQ(hold.State(), EState::Held);
    }
    EXPECT_FALSE(QFileInfo::exists(lockFile));
    EXPECT_EQ(save("v1"), ProjectFile::ESaveResult::Committed);
    EXPECT_FALSE(QFileInfo::exists(lockFile));
}

TEST_F(ProjectLockTest, AnotherHolderIsRefusedAndItsFileStays)
{
    ForeignHold foreign(lockFile);
    ASSERT_TRUE(foreign.held());
    {
        const ProjectFile::CProjectLock hold(project);
        EXPECT_EQ(hold.State(), EState::HeldElsewhere);
        EXPECT_FALSE(hold.IsHeld());
    }
    EXPECT_TRUE(QFileInfo(lockFile).isFile());
}

// A save, a repair and an open leave a project another holder has as it is.
TEST_F(ProjectLockTest, SaveRepairAndOpenLeaveAHeldProjectAlone)
{
    ASSERT_EQ(save("v1"), ProjectFile::ESaveResult::Committed);
    // The holder's save has written its new parts.
    ASSERT_TRUE(QDir().mkdir(dir.filePath("p.data.saving")));
    ASSERT_TRUE(ProjectFolders::CopyDir(dir.filePath("p.data"), dir.filePath("p.data.saving"), false));
    ASSERT_TRUE(QFile::copy(project, project + ".saving"));
    {
        ForeignHold foreign(lockFile);
        ASSERT_TRUE(foreign.held());
        const QStringList held = entries();
        EXPECT_FALSE(ProjectFile::RepairProject(project));
        EXPECT_EQ(ProjectFile::CheckProject(project, nullptr), ProjectFile::EOpenCheck::InUse);
        OneFile reader;
        EXPECT_FALSE(ProjectFile::LoadParticipants(project, &reader));
        EXPECT_TRUE(reader.loaded.isEmpty());
        EXPECT_EQ(save("v2"), ProjectFile::ESaveResult::ProjectInUse);
        EXPECT_EQ(entries(), held);
    }
    // The holder is gone (its file stays behind): the next open repairs.
    EXPECT_EQ(ProjectFile::CheckProject(project, nullptr), ProjectFile::EOpenCheck::Ok);
    OneFile reader;
    ASSERT_TRUE(ProjectFile::LoadParticipants(project, &reader));
    EXPECT_EQ(reader.loaded, "v1|v1");
    EXPECT_EQ(entries(), QStringList({"p.data", "p.hdrQuorbel"}));
}

// The open holds the project from the check to the end of its reading, and
// its own check and reading join that hold.
TEST_F(ProjectLockTest, AnOpenHoldingTheProjectChecksAndReadsIt)
{
    ASSERT_EQ(save("v1"), ProjectFile::ESaveResult::Committed);
    const ProjectFile::CProjectLock hold(project);
    ASSERT_TRUE(hold.IsHeld());
    EXPECT_EQ(ProjectFile::CheckProject(project, nullptr), ProjectFile::EOpenCheck::Ok);
    OneFile reader;
    ASSERT_TRUE(ProjectFile::LoadParticipants(project, &reader));
    EXPECT_EQ(reader.loaded, "v1|v1");
    EXPECT_FALSE(ForeignHold(lockFile).held());
}

// Where no lock file can be made (here a folder has its name, as a folder
// not writable would refuse it), a save refuses to write, and a repair
// changes nothing; an open still reads what is there.
TEST_F(ProjectLockTest, WithoutALockFileNothingIsWrittenOrRepairedButTheProjectOpens)
{
    ASSERT_EQ(save("v1"), ProjectFile::ESaveResult::Committed);
    ASSERT_TRUE(QDir().mkdir(lockFile));
    {
        const ProjectFile::CProjectLock hold(project);
        EXPECT_EQ(hold.State(), EState::Unavailable);
    }
    EXPECT_EQ(save("v2"), ProjectFile::ESaveResult::ProjectNotWritable);
    ASSERT_TRUE(QFile::copy(project, project + ".saving"));
    const QStringList before = entries();
    EXPECT_FALSE(ProjectFile::RepairProject(project));
    EXPECT_EQ(entries(), before);
    EXPECT_EQ(ProjectFile::CheckProject(project, nullptr), ProjectFile::EOpenCheck::Ok);
    OneFile reader;
    ASSERT_TRUE(ProjectFile::LoadParticipants(project, &reader));
    EXPECT_EQ(reader.loaded, "v1|v1");
    EXPECT_TRUE(QFileInfo(lockFile).isDir());
}

// A link in the lock file's place is not followed: what it points to is
// neither made nor taken.
TEST_F(ProjectLockTest, ALinkInPlaceOfTheLockFileIsNotFollowed)
{
    const QString target = dir.filePath("elsewhere");
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(lockFile).constData()), 0);
    {
        const ProjectFile::CProjectLock hold(project);
        EXPECT_EQ(hold.State(), EState::Unavailable);
    }
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_TRUE(QFileInfo(lockFile).isSymLink());
}

} // namespace
