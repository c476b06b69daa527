// A save cut off at any moment - by SIGKILL or by a full disk - leaves the
// previous project openable, whole and unmixed, and so does a second process
// that opens or saves the project while a save is running. The saves run in
// child processes (this test binary started again with a disabled test
// selected).
#include "../model/ExposureTestUtil.h"

#include "projectfile.h"
#include "projectfolders.h"

#include "exposureseries.h"

#include "core/MP_settings.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QRandomGenerator>
#include <QSettings>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <sys/resource.h>

namespace {

constexpr unsigned W = 64;
constexpr unsigned H = 40;
constexpr int kExposures = 3;

uint16_t pixel(int generation, int exposure, size_t i)
{
    return uint16_t((i * 977u + unsigned(exposure) * 4099u + unsigned(generation) * 7919u) % 60000u + 1000u);
}

short weight(int generation, int exposure, size_t i)
{
    return short(int((i * 31u + unsigned(exposure) * 7u + unsigned(generation) * 13u) % 2000u) - 1000);
}

// The series of one generation: every picture and weight map depends on it,
// and so does the first exposure's file name, which names the generation.
std::unique_ptr<CExposureSeries> makeSeries(int generation, unsigned w = W, unsigned h = H)
{
    auto s = std::make_unique<CExposureSeries>();
    s->m_uiWidth = w;
    s->m_uiHeight = h;
    s->m_uiWidthPrev = w / 2;
    s->m_uiHeightPrev = h / 2;
    for (int x = 0; x < kExposures; ++x) {
        auto* e = new CExposure();
        e->m_uiWidth = w;
        e->m_uiHeight = h;
        e->m_uiWidthPrev = w / 2;
        e->m_uiHeightPrev = h / 2;
        EXPECT_TRUE(e->CreateBuffer());
        for (size_t i = 0; i < size_t(w) * h * 3; ++i)
            e->m_pusBuffer[i] = pixel(generation, x, i);
        for (size_t i = 0; i < size_t(w) * h; ++i)
            e->m_psMWeight[i] = weight(generation, x, i);
        e->m_sFileName = QString("gen%1_%2.tif").arg(generation).arg(x);
        e->m_sFilePath = "/photos/" + e->m_sFileName;
        e->m_fAvgLuminance = 0.1f * float(x + 1);
        e->m_bActive = true;
        s->m_vExposures.append(e);
    }
    s->SetMaster(s->m_vExposures[1]);
    return s;
}

ProjectFile::ESaveResult saveGeneration(const QString& project, int generation, unsigned w = W, unsigned h = H)
{
    auto series = makeSeries(generation, w, h);
    ProjectFile::SSaveRequest r;
    r.projectPath = project;
    r.currentSeries = series.get();
    return ProjectFile::Save(r);
}

// The generation the project holds, or -1 when it does not open, or -2 when
// its keys and side files belong to different saves.
int openedGeneration(const QString& project)
{
    if (ProjectFile::CheckProject(project, nullptr) != ProjectFile::EOpenCheck::Ok)
        return -1;
    auto series = std::make_unique<CExposureSeries>();
    if (!ProjectFile::LoadParticipants(project, series.get()) || series->m_vExposures.size() != kExposures)
        return -1;
    const QString name = series->m_vExposures[0]->m_sFileName;
    const int generation = name.mid(3, name.indexOf('_') - 3).toInt();
    for (int x = 0; x < kExposures; ++x) {
        const CExposure* e = series->m_vExposures[x];
        if (e->m_sFileName != QString("gen%1_%2.tif").arg(generation).arg(x))
            return -2;
        for (size_t i = 0; i < size_t(W) * H * 3; ++i)
            if (e->m_pusBuffer[i] != pixel(generation, x, i))
                return -2;
        for (size_t i = 0; i < size_t(W) * H; ++i)
            if (e->m_psMWeight[i] != weight(generation, x, i))
                return -2;
    }
    return generation;
}

// openedGeneration for a project another process holds.
constexpr int kInUse = -3;

// Opens as the program does: the project held from the check to the last
// read, or kInUse when another process holds it.
int openedGenerationHeld(const QString& project)
{
    const ProjectFile::CProjectLock hold(project);
    if (hold.State() == ProjectFile::CProjectLock::EState::HeldElsewhere)
        return kInUse;
    return openedGeneration(project);
}

std::map<QString, QByteArray> snapshot(const QString& root)
{
    std::map<QString, QByteArray> files;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        files[QDir(root).relativeFilePath(path)] =
            f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1) : "dir";
    }
    return files;
}

class ProjectKillTest : public ExposureTest {
protected:
    void SetUp() override
    {
        ExposureTest::SetUp();
        MP_UI_SetBufferCompressionMode(0);
        project = path("a.hdrQuorbel");
    }
    QProcess* startChild(const char* test, const QStringList& env)
    {
        auto* child = new QProcess();
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert("HDRQ_PROJECT", project);
        // A child killed mid-save leaves the folder its own fixture made:
        // made inside one of this test's own, it goes with it.
        e.insert("TMPDIR", childTemp.path());
        for (const QString& kv : env)
            e.insert(kv.section('=', 0, 0), kv.section('=', 1));
        child->setProcessEnvironment(e);
        child->setProcessChannelMode(QProcess::SeparateChannels);
        child->start(QCoreApplication::applicationFilePath(),
                     {QString("--gtest_filter=ProjectKillChild.%1").arg(test), "--gtest_also_run_disabled_tests"});
        return child;
    }
    // Starts a child and waits for its line `sign`.
    std::unique_ptr<QProcess> startChildAndWait(const char* test, const QStringList& env, const char* sign)
    {
        std::unique_ptr<QProcess> child(startChild(test, env));
        EXPECT_TRUE(child->waitForStarted(10000));
        QByteArray out;
        while (!out.contains(sign)) {
            if (!child->waitForReadyRead(20000)) {
                ADD_FAILURE() << "child gave no sign";
                return child;
            }
            out += child->readAllStandardOutput();
        }
        return child;
    }
    QString project;
    QTemporaryDir childTemp;
};

// Waits up to ms for the child to end; true once it has ended. (A child that
// ended while nobody waited makes waitForFinished return false.)
bool childEnded(QProcess& child, int ms)
{
    return child.waitForFinished(ms) || child.state() == QProcess::NotRunning;
}

// The generations a child's output announces as committed.
std::vector<int> committedGenerations(const QByteArray& out)
{
    std::vector<int> generations;
    for (const QByteArray& line : out.split('\n'))
        if (line.startsWith("committed "))
            generations.push_back(line.mid(10).toInt());
    return generations;
}

TEST_F(ProjectKillTest, KilledSavesLeaveThePreviousOrTheCommittedProject)
{
    ASSERT_EQ(saveGeneration(project, 0), ProjectFile::ESaveResult::Committed);
    ASSERT_EQ(openedGeneration(project), 0);
    int current = 0;
    int newer = 0;
    QRandomGenerator random(4711);
    for (int round = 0; round < 100; ++round) {
        std::unique_ptr<QProcess> child(startChild("DISABLED_SaveGenerations",
                                                   {QString("HDRQ_GENERATION=%1").arg(current + 1)}));
        ASSERT_TRUE(child->waitForStarted(10000));
        QByteArray out;
        while (!out.contains("ready\n")) {
            ASSERT_TRUE(child->waitForReadyRead(20000)) << "child gave no sign";
            out += child->readAllStandardOutput();
        }
        // Somewhere in the first few saves: every phase of a save is hit.
        QThread::usleep(random.bounded(150000));
        ::kill(pid_t(child->processId()), SIGKILL);
        child->waitForFinished(10000);
        out += child->readAllStandardOutput();
        int announced = current;
        for (const QByteArray& line : out.split('\n'))
            if (line.startsWith("committed "))
                announced = line.mid(10).toInt();
        const int opened = openedGeneration(project);
        ASSERT_GE(opened, 0) << "round " << round << ": the project does not open or is mixed (" << opened << ")";
        // Cut off between the commit and its announcement, the next one stands.
        EXPECT_TRUE(opened == announced || opened == announced + 1)
            << "round " << round << ": opened " << opened << ", announced " << announced;
        if (opened > current)
            ++newer;
        current = opened;
        // Open repaired the leftovers; the killed save's hold went with it.
        EXPECT_FALSE(QFileInfo::exists(project + ".saving"));
        EXPECT_FALSE(QFileInfo::exists(project + ".saving.lock"));
        EXPECT_FALSE(QFileInfo::exists(path("a.data.old")));
        EXPECT_FALSE(QFileInfo::exists(project + ".lock"));
    }
    // The kills did not all land before the first save began.
    EXPECT_GT(newer, 0);
}

TEST_F(ProjectKillTest, AFullDiskLeavesTheOldProjectAndReportsAnError)
{
    ASSERT_EQ(saveGeneration(project, 0), ProjectFile::ESaveResult::Committed);
    const auto before = snapshot(path(""));
    std::unique_ptr<QProcess> child(startChild("DISABLED_SaveOnAFullDisk", {}));
    ASSERT_TRUE(child->waitForFinished(60000));
    const QByteArray out = child->readAllStandardOutput();
    EXPECT_TRUE(out.contains("result 3")) << out.toStdString();  // ParticipantFailed
    EXPECT_TRUE(out.contains("error message")) << out.toStdString();
    EXPECT_EQ(snapshot(path("")), before);
    EXPECT_EQ(openedGeneration(project), 0);
}

// The lock QSettings keeps beside the INI file it writes: a save killed in
// the middle of writing leaves it; the repair of the next open removes it,
// but never the lock of a save that is still running.
TEST_F(ProjectKillTest, TheRepairRemovesTheSavingLockOfAKilledSaveOnly)
{
    ASSERT_EQ(saveGeneration(project, 0), ProjectFile::ESaveResult::Committed);
    const QString lock = project + ".saving.lock";
    std::unique_ptr<QProcess> child(startChild("DISABLED_HoldTheSavingLock", {}));
    ASSERT_TRUE(child->waitForStarted(10000));
    QByteArray out;
    while (!out.contains("locked\n")) {
        ASSERT_TRUE(child->waitForReadyRead(20000)) << "child gave no sign";
        out += child->readAllStandardOutput();
    }
    ASSERT_TRUE(QFileInfo::exists(lock));
    ProjectFile::RepairProject(project);
    EXPECT_TRUE(QFileInfo::exists(lock)) << "the lock of a running save was removed";

    ::kill(pid_t(child->processId()), SIGKILL);
    child->waitForFinished(10000);
    ASSERT_TRUE(QFileInfo::exists(lock));
    EXPECT_EQ(openedGeneration(project), 0);
    EXPECT_FALSE(QFileInfo::exists(lock));
}

// ---- a second process ----------------------------------------------------------------------------------

// Each step of the child's saves (every flush and rename) takes this long:
// the opens of this process meet every moment between them.
constexpr int kSlowStepMs = 25;

// While another process saves slowly, this one opens the project again and
// again: every open finds the project held, or whole as before or after the
// save, and the save commits.
TEST_F(ProjectKillTest, OpensBesideASlowSaveOfAnotherProcessFindTheProjectWholeOrHeld)
{
    ASSERT_EQ(saveGeneration(project, 0), ProjectFile::ESaveResult::Committed);
    int current = 0;
    int held = 0;
    int whole = 0;
    QRandomGenerator random(815);
    for (int round = 0; round < 20; ++round) {
        auto child = startChildAndWait("DISABLED_SaveSlowly",
                                       {QString("HDRQ_GENERATION=%1").arg(current + 1), "HDRQ_SAVES=1",
                                        QString("HDRQ_STEP_MS=%1").arg(kSlowStepMs)},
                                       "ready\n");
        ASSERT_FALSE(HasFailure());
        while (!childEnded(*child, int(random.bounded(5, 40)))) {
            const int opened = openedGenerationHeld(project);
            ASSERT_TRUE(opened == kInUse || opened == current || opened == current + 1)
                << "round " << round << ": opened " << opened << " beside the save of " << current + 1;
            ++(opened == kInUse ? held : whole);
        }
        const QByteArray out = child->readAllStandardOutput();
        ASSERT_EQ(child->exitCode(), 0) << "round " << round << ": " << out.toStdString();
        ASSERT_EQ(committedGenerations(out), std::vector<int>{current + 1}) << out.toStdString();
        ++current;
        ASSERT_EQ(openedGenerationHeld(project), current) << "round " << round;
        EXPECT_FALSE(QFileInfo::exists(project + ".saving"));
        EXPECT_FALSE(QFileInfo::exists(path("a.data.saving")));
        EXPECT_FALSE(QFileInfo::exists(path("a.data.old")));
        EXPECT_FALSE(QFileInfo::exists(project + ".lock"));
    }
    std::printf("opens beside the saves: %d found the project held, %d whole\n", held, whole);
    // The opens met the save, and got through beside it.
    EXPECT_GT(held, 0);
    EXPECT_GT(whole, 0);
}

// Two processes save the same project at once, one of them slowly: each save
// either commits whole or is refused, and the project is always one of the
// committed saves, never one save's keys with another's data.
TEST_F(ProjectKillTest, TwoProcessesSavingAtOnceLeaveOneWholeSave)
{
    ASSERT_EQ(saveGeneration(project, 0), ProjectFile::ESaveResult::Committed);
    int current = 0;
    int refused = 0;
    int committed = 0;
    QRandomGenerator random(4242);
    for (int round = 0; round < 20; ++round) {
        // The child's generations, then this process's: apart from all others.
        const int first = 1000 * (round + 1);
        auto child = startChildAndWait("DISABLED_SaveSlowly",
                                       {QString("HDRQ_GENERATION=%1").arg(first), "HDRQ_SAVES=2",
                                        QString("HDRQ_STEP_MS=%1").arg(kSlowStepMs)},
                                       "ready\n");
        ASSERT_FALSE(HasFailure());
        std::set<int> possible{current, first, first + 1};
        int mine = first + 500;
        while (!childEnded(*child, int(random.bounded(5, 40)))) {
            MessageRecorder messages;
            const ProjectFile::ESaveResult result = saveGeneration(project, mine);
            if (result == ProjectFile::ESaveResult::Committed) {
                possible.insert(mine);
                ++committed;
            } else {
                ASSERT_EQ(result, ProjectFile::ESaveResult::ProjectInUse) << "round " << round;
                ASSERT_EQ(messages.messages.size(), 1u);
                EXPECT_EQ(messages.messages[0].level, 2u);
                ++refused;
            }
            ++mine;
            const int opened = openedGenerationHeld(project);
            ASSERT_TRUE(opened == kInUse || possible.count(opened))
                << "round " << round << ": opened " << opened;
        }
        const QByteArray out = child->readAllStandardOutput();
        ASSERT_EQ(child->exitCode(), 0) << "round " << round << ": " << out.toStdString();
        ASSERT_EQ(committedGenerations(out), (std::vector<int>{first, first + 1})) << out.toStdString();
        ASSERT_TRUE(possible.count(openedGenerationHeld(project))) << "round " << round;
        // Nobody holds the project any more: the next save commits.
        current = first + 999;
        ASSERT_EQ(saveGeneration(project, current), ProjectFile::ESaveResult::Committed) << "round " << round;
        ASSERT_EQ(openedGenerationHeld(project), current) << "round " << round;
        EXPECT_FALSE(QFileInfo::exists(project + ".saving"));
        EXPECT_FALSE(QFileInfo::exists(path("a.data.saving")));
        EXPECT_FALSE(QFileInfo::exists(path("a.data.old")));
        EXPECT_FALSE(QFileInfo::exists(project + ".lock"));
    }
    std::printf("saves beside the slow saves: %d committed, %d refused\n", committed, refused);
    // The saves did meet.
    EXPECT_GT(refused, 0);
    EXPECT_GT(committed, 0);
}

// What another process holds is left as it is: its save is running, not cut
// off. Once that process is gone, its hold is gone with it.
TEST_F(ProjectKillTest, AProjectAnotherProcessHoldsIsLeftAsItIs)
{
    ASSERT_EQ(saveGeneration(project, 0), ProjectFile::ESaveResult::Committed);
    auto child = startChildAndWait("DISABLED_HoldTheProject", {}, "held\n");
    ASSERT_FALSE(HasFailure());
    // A save of the holder between its swap of the data folders and its commit.
    ASSERT_TRUE(QDir().rename(path("a.data"), path("a.data.old")));
    ASSERT_TRUE(QFile::copy(project, project + ".saving"));
    ASSERT_TRUE(QDir().mkdir(path("a.data")));
    ASSERT_TRUE(ProjectFolders::CopyDir(path("a.data.old"), path("a.data"), false));
    const auto before = snapshot(path(""));
    ASSERT_TRUE(before.count("a.hdrQuorbel.lock"));

    EXPECT_FALSE(ProjectFile::RepairProject(project));
    EXPECT_EQ(snapshot(path("")), before);
    EXPECT_EQ(ProjectFile::CheckProject(project, nullptr), ProjectFile::EOpenCheck::InUse);
    auto series = std::make_unique<CExposureSeries>();
    EXPECT_FALSE(ProjectFile::LoadParticipants(project, series.get()));
    {
        MessageRecorder messages;
        EXPECT_EQ(saveGeneration(project, 7), ProjectFile::ESaveResult::ProjectInUse);
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].level, 2u);
        EXPECT_TRUE(messages.messages[0].text.endsWith(project)) << messages.messages[0].text.toStdString();
    }
    EXPECT_EQ(snapshot(path("")), before);

    ::kill(pid_t(child->processId()), SIGKILL);
    child->waitForFinished(10000);
    // The killed holder's lock file holds nothing: the next open takes it,
    // rolls the cut-off save back and removes the file.
    EXPECT_TRUE(QFileInfo::exists(project + ".lock"));
    EXPECT_EQ(openedGeneration(project), 0);
    EXPECT_FALSE(QFileInfo::exists(project + ".lock"));
    EXPECT_FALSE(QFileInfo::exists(project + ".saving"));
    EXPECT_FALSE(QFileInfo::exists(path("a.data.old")));
}

// ---- the children ---------------------------------------------------------------------------------------

class ProjectKillChild : public ExposureTest {};

TEST_F(ProjectKillChild, DISABLED_SaveGenerations)
{
    MP_UI_SetBufferCompressionMode(0);
    const QString project = qEnvironmentVariable("HDRQ_PROJECT");
    int generation = qEnvironmentVariableIntValue("HDRQ_GENERATION");
    std::printf("ready\n");
    std::fflush(stdout);
    for (;; ++generation) {
        ASSERT_EQ(saveGeneration(project, generation), ProjectFile::ESaveResult::Committed);
        std::printf("committed %d\n", generation);
        std::fflush(stdout);
    }
}

int s_StepMs = 0;

// HDRQ_SAVES saves from HDRQ_GENERATION on, each step taking HDRQ_STEP_MS;
// a save refused while the other process holds the project is tried again.
TEST_F(ProjectKillChild, DISABLED_SaveSlowly)
{
    MP_UI_SetBufferCompressionMode(0);
    const QString project = qEnvironmentVariable("HDRQ_PROJECT");
    const int first = qEnvironmentVariableIntValue("HDRQ_GENERATION");
    const int saves = qEnvironmentVariableIntValue("HDRQ_SAVES");
    s_StepMs = qEnvironmentVariableIntValue("HDRQ_STEP_MS");
    ProjectFolders::SetStepHook([] { QThread::msleep(s_StepMs); });
    std::printf("ready\n");
    std::fflush(stdout);
    for (int generation = first; generation < first + saves; ++generation) {
        ProjectFile::ESaveResult result;
        while ((result = saveGeneration(project, generation)) == ProjectFile::ESaveResult::ProjectInUse)
            QThread::msleep(5);
        ASSERT_EQ(result, ProjectFile::ESaveResult::Committed);
        std::printf("committed %d\n", generation);
        std::fflush(stdout);
    }
    ProjectFile::WaitForPendingRemovals();
    ProjectFolders::SetStepHook(nullptr);
}

TEST_F(ProjectKillChild, DISABLED_HoldTheProject)
{
    const ProjectFile::CProjectLock hold(qEnvironmentVariable("HDRQ_PROJECT"));
    ASSERT_TRUE(hold.IsHeld());
    std::printf("held\n");
    std::fflush(stdout);
    for (;;)
        QThread::msleep(100);
}

TEST_F(ProjectKillChild, DISABLED_HoldTheSavingLock)
{
    QLockFile lock(qEnvironmentVariable("HDRQ_PROJECT") + ".saving.lock");
    ASSERT_TRUE(lock.tryLock(0));
    std::printf("locked\n");
    std::fflush(stdout);
    for (;;)
        QThread::msleep(100);
}

TEST_F(ProjectKillChild, DISABLED_SaveOnAFullDisk)
{
    MP_UI_SetBufferCompressionMode(0);
    MessageRecorder messages;
    // Files may grow to 64 KiB: the first side file of a larger series fails.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{64 * 1024, 64 * 1024};
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    const auto result = saveGeneration(qEnvironmentVariable("HDRQ_PROJECT"), 1, 256, 160);
    std::printf("result %d\n", int(result));
    for (const SMessage& m : messages.messages)
        if (m.level == 2)
            std::printf("error message: %s\n", qPrintable(m.text));
    std::fflush(stdout);
}

} // namespace
