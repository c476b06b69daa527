// A save cut off at any moment - by SIGKILL or by a full disk - leaves the
// previous project openable, whole and unmixed. The saves run in child
// processes (this test binary started again with a disabled test selected).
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
#include <QRandomGenerator>
#include <QSettings>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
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
        for (const QString& kv : env)
            e.insert(kv.section('=', 0, 0), kv.section('=', 1));
        child->setProcessEnvironment(e);
        child->setProcessChannelMode(QProcess::SeparateChannels);
        child->start(QCoreApplication::applicationFilePath(),
                     {QString("--gtest_filter=ProjectKillChild.%1").arg(test), "--gtest_also_run_disabled_tests"});
        return child;
    }
    QString project;
};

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
        // Open repaired the leftovers.
        EXPECT_FALSE(QFileInfo::exists(project + ".saving"));
        EXPECT_FALSE(QFileInfo::exists(project + ".saving.lock"));
        EXPECT_FALSE(QFileInfo::exists(path("a.data.old")));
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
