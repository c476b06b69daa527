#include "projectfile.h"

#include "projectfolders.h"

#include "hdrprogress.h"
#include "project.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <cstring>
#include <iostream>

QString SPlayParam::ToString(int mode)
{
    switch (mode) {
    case ePM_PINGPONG: return "ePM_PINGPONG";
    case ePM_FORWARD: return "ePM_FORWARD";
    case ePM_BACKWARD: return "ePM_BACKWARD";
    default: return "ePM_NONE";
    }
}

int SPlayParam::FromString(const QString& text)
{
    for (int mode = ePM_PINGPONG; mode <= ePM_BACKWARD; ++mode)
        if (text == ToString(mode))
            return mode;
    return ePM_NONE;
}

void SPlayParam::Reset()
{
    fSpeedMin = 0.2f;
    fSpeedMax = 500.0f;
    fSpeedDefault = 0.0f;
    ePlayMode = ePM_NONE;
    bImageBlend = false;
    fSpeed = fDir = fSequencePosRel = fWeightBlendRel = 0.0f;
    SetDefault();
}

void SPlayParam::SetDefault()
{
    bImageBlend = true;
    fSpeed = fSpeedDefault;
    fWeightBlendRel = 0.75f;
    SetPlayMode(ePM_PINGPONG);
}

void SPlayParam::SetPlayMode(int mode)
{
    ePlayMode = mode;
    switch (mode) {
    case ePM_FORWARD: fDir = 1.0f; break;
    case ePM_BACKWARD: fDir = -1.0f; break;
    case ePM_PINGPONG: fDir = fDir >= 0.0f ? 1.0f : -1.0f; break;
    default: fDir = 0.0f; break;
    }
}

bool SPlayParam::IsDefault() const
{
    return ePlayMode == ePM_PINGPONG && bImageBlend &&
           std::fabs(fSpeed - fSpeedDefault) <= 0.01f * (fSpeedMax - fSpeedMin) &&
           std::fabs(fWeightBlendRel - 0.75f) <= 0.01f;
}

void SPlayParam::Init(int n)
{
    if (n < 2) {
        Reset();
        return;
    }
    const float base = float(n) / 2.5f;
    fSpeedMin = std::clamp(0.2f * base, 0.2f, 1.0f);
    fSpeedMax = std::clamp(5.0f * base, 5.0f, 500.0f);
    fSpeedDefault = std::clamp(base, fSpeedMin, fSpeedMax);
    // A NaN speed fails the test below as well and takes the default.
    if (!(fSpeed >= 0.2f)) fSpeed = fSpeedDefault;
    fSpeed = std::clamp(fSpeed, fSpeedMin, fSpeedMax);
}

float SPlayParam::SpeedToPercent(float speed) const
{
    const float r = fSpeedMax - fSpeedMin;
    const float p = r > 0.0f ? (std::clamp(speed, fSpeedMin, fSpeedMax) - fSpeedMin) / r : 0.0f;
    return std::clamp(p, 0.0f, 1.0f);
}

float SPlayParam::PercentToSpeed(float percent) const
{
    return std::clamp(fSpeedMin + (fSpeedMax - fSpeedMin) * std::clamp(percent, 0.0f, 1.0f), fSpeedMin, fSpeedMax);
}

void SPlayParam::Advance(float speedFactor, float dt)
{
    float pos = fSpeed * speedFactor * dt * fDir + fSequencePosRel;
    if (pos > 1.0f) {
        if (ePlayMode == ePM_PINGPONG)
            fDir = -1.0f;
        else
            pos = 0.0f;
    } else if (pos < 0.0f) {
        if (ePlayMode == ePM_PINGPONG)
            fDir = 1.0f;
        else
            pos = 1.0f;
    }
    fSequencePosRel = std::clamp(pos, 0.0f, 1.0f);
}

namespace ProjectFile {
namespace {

QString tr(const char* text) { return QCoreApplication::translate("HDRMainWindow", text); }

bool exists(const QString& path) { return QFileInfo::exists(path) || QFileInfo(path).isSymLink(); }

void postWriteError(const QString& path)
{
    HDRProgressThread::AddMessage(9,
                                  tr(QT_TRANSLATE_NOOP("HDRMainWindow", "Dateifehler:")) + " " + path + " " +
                                      tr(QT_TRANSLATE_NOOP("HDRMainWindow", "konnte nicht erstellt werden")),
                                  2);
}

void postInUse(const QString& path)
{
    const char* text = QT_TRANSLATE_NOOP(
        "HDRMainWindow", "Das Projekt wird gerade von einem anderen Programm verwendet und wurde nicht gespeichert:");
    HDRProgressThread::AddMessage(9, tr(text) + " " + path, 2);
}

QString levelName(int k) { return QString::asprintf("temp%d", k); }

// The previous data folders that committed saves left behind, removed on a
// thread of their own: freeing a series' files costs a good part of a save,
// and the commit has already happened. Whatever touches the project waits
// for its removal first; the program waits for all of them before it ends.
// A removal cut off by a crash is finished by the next repair. The save's
// hold on the project lasts until its removal ends: a save of another process
// would otherwise move its own data folder to the name being removed.
class CPendingRemovals {
public:
    ~CPendingRemovals() { WaitAll(); }
    void Start(const QString& path, std::unique_ptr<CProjectLock> hold)
    {
        Wait(path);
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Jobs[path] = std::async(std::launch::async, [path, hold = std::move(hold)]() mutable {
            ProjectFolders::RemoveTree(path);
            hold.reset();
        });
    }
    void Wait(const QString& path)
    {
        std::future<void> job;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            auto it = m_Jobs.find(path);
            if (it == m_Jobs.end())
                return;
            job = std::move(it->second);
            m_Jobs.erase(it);
        }
        job.wait();
    }
    void WaitAll()
    {
        std::map<QString, std::future<void>> jobs;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            jobs.swap(m_Jobs);
        }
        for (auto& [path, job] : jobs)
            job.wait();
    }

private:
    std::mutex m_Mutex;
    std::map<QString, std::future<void>> m_Jobs;
};

CPendingRemovals& pendingRemovals()
{
    static CPendingRemovals removals;
    return removals;
}

} // namespace

void WaitForPendingRemovals() { pendingRemovals().WaitAll(); }

namespace {

// QSettings guards the INI file it writes with "<file>.lock"; a save killed
// while it wrote leaves the lock behind. The lock names its owner's process,
// so one whose owner is gone (or that is too old to be anybody's) can be
// told from a live one: only that is removed.
bool removeStaleLock(const QString& lockPath)
{
    const QFileInfo info(lockPath);
    if (!info.exists() && !info.isSymLink())
        return true;
    if (!info.isFile() || info.isSymLink())
        return QFile::remove(lockPath);
    QLockFile lock(lockPath);
    if (lock.tryLock(0)) {
        lock.unlock();
        return !QFileInfo::exists(lockPath);
    }
    // A writer killed between creating the lock and naming itself in it
    // leaves it empty, which counts as nobody's only when old. A live writer
    // names itself at once: still unnamed a moment later, it is a dead one's.
    qint64 pid = 0;
    QString host, application;
    if (lock.getLockInfo(&pid, &host, &application))
        return false;
    QThread::msleep(50);
    if (lock.getLockInfo(&pid, &host, &application))
        return false;
    return QFile::remove(lockPath);
}

// The repair itself; the caller holds the project.
bool repairHeld(const QString& projectPath)
{
    const SProjectPaths p = SProjectPaths::FromProjectPath(projectPath);
    const QString iniSaving = projectPath + kSavingSuffix;
    const QString data = p.dataFolder;
    const QString dataSaving = data + kSavingSuffix;
    const QString dataOld = data + kOldSuffix;
    bool ok = true;
    if (exists(iniSaving)) {
        // The INI file was not committed: the previous project is the valid one.
        if (exists(dataOld)) {
            // The data folders were being swapped; whatever is at "X.data" now
            // belongs to the save that did not commit.
            ok = ProjectFolders::RemoveDir(data) && ProjectFolders::DurableRename(dataOld, data);
        } else if (!exists(dataSaving) && exists(data)) {
            // The swap completed for a project that had no data folder before.
            ok = ProjectFolders::RemoveDir(data);
        }
        // The INI leftover goes first: once it is gone, a later repair takes
        // the data folder as committed and only drops the leftovers.
        ok = ok && QFile::remove(iniSaving);
        ok = ok && ProjectFolders::RemoveDir(dataSaving);
    } else {
        ok = ProjectFolders::RemoveDir(dataOld) && ok;
        ok = ProjectFolders::RemoveDir(dataSaving) && ok;
    }
    ok = removeStaleLock(iniSaving + ".lock") && ok;
    return ok;
}

} // namespace

bool RepairProject(const QString& projectPath)
{
    const SProjectPaths p = SProjectPaths::FromProjectPath(projectPath);
    const QString iniSaving = projectPath + kSavingSuffix;
    pendingRemovals().Wait(p.dataFolder + kOldSuffix);
    const CProjectLock hold(projectPath);
    if (hold.IsHeld())
        return repairHeld(projectPath);
    // Another process's save is running, or nothing here can be changed:
    // whatever is there stays.
    return !exists(iniSaving) && !exists(iniSaving + ".lock") && !exists(p.dataFolder + kSavingSuffix) &&
           !exists(p.dataFolder + kOldSuffix);
}

namespace {

void copyTimeline(const SSaveRequest& r, const QString& dataFolder)
{
    int L = r.undoLevel ? r.undoLevel() : -1;
    for (int k = 0; k <= L; L = r.undoLevel ? r.undoLevel() : -1, ++k) {
        const QString source = r.userFolder + levelName(k);
        const QString target = dataFolder + "/" + levelName(k);
        std::cout << "copyDir: " << source.toStdString() << " -> " << target.toStdString() << std::endl;
        ProjectFolders::RemoveDir(target);
        ProjectFolders::CopyDir(source, target, true);
        HDRProgressThread::AddMessage(9, 0.75f + 0.25f * float(k + 1) / float(L + 1));
    }
    for (int k = L + 1; k < kMaxUndoLevels; ++k) {
        const QString stale = dataFolder + "/" + levelName(k);
        if (!QFileInfo(stale).isDir())
            break;
        std::cout << "removeDir: " << stale.toStdString() << std::endl;
        ProjectFolders::RemoveDir(stale);
    }
    // Replaced, never written through: the file may be a link into the
    // previous data folder.
    const QString ini = dataFolder + "/" + "timeline.ini";
    QFile::remove(ini);
    QSettings timeline(ini, QSettings::IniFormat);
    timeline.setValue("undolevel", L);
}

} // namespace

ESaveResult Save(const SSaveRequest& r)
{
    const SProjectPaths p = SProjectPaths::FromProjectPath(r.projectPath);
    const QString iniSaving = r.projectPath + kSavingSuffix;
    const QString dataSaving = p.dataFolder + kSavingSuffix;
    const QString dataOld = p.dataFolder + kOldSuffix;
    pendingRemovals().Wait(dataOld);
    auto hold = std::make_unique<CProjectLock>(r.projectPath);
    if (hold->State() == CProjectLock::EState::HeldElsewhere) {
        postInUse(r.projectPath);
        return ESaveResult::ProjectInUse;
    }
    // No lock file can be made where the project would go: neither can the
    // project be written there.
    if (!hold->IsHeld()) {
        postWriteError(r.projectPath);
        return ESaveResult::ProjectNotWritable;
    }
    repairHeld(r.projectPath);

    // The file must be writable where it is, and its folder must take the
    // temporary name beside it.
    const QFileInfo target(r.projectPath);
    if ((target.exists() && (!target.isFile() || !target.isWritable())) || !QFileInfo(p.folder).isDir() ||
        !QFileInfo(p.folder).isWritable()) {
        postWriteError(r.projectPath);
        return ESaveResult::ProjectNotWritable;
    }
    const QFileInfo data(p.dataFolder);
    const bool hadData = data.exists() || data.isSymLink();
    if ((hadData && (!data.isDir() || data.isSymLink())) ||
        (hadData ? !ProjectFolders::LinkTree(p.dataFolder, dataSaving) : !QDir(p.folder).mkdir(p.baseName + ".data" + kSavingSuffix))) {
        ProjectFolders::RemoveDir(dataSaving);
        postWriteError(p.folder);
        return ESaveResult::DataFolderFailed;
    }

    bool participantsOk = true;
    bool iniOk = true;
    try {
        QFile::remove(iniSaving);
        QSettings settings(iniSaving, QSettings::IniFormat);
        settings.clear();
        settings.setValue("Version", kVersion);
        settings.setValue("PostProcessing", r.postProcessing);
        settings.setValue("SaveMode", kSaveMode);
        settings.setValue("IsActualProjectUndo", r.isActualProjectUndo);
        if (r.player) {
            settings.setValue("SequencePlayer/ePlayMode", SPlayParam::ToString(r.player->ePlayMode));
            settings.setValue("SequencePlayer/bImageBlend", r.player->bImageBlend);
            settings.setValue("SequencePlayer/fSpeed", QVariant::fromValue<float>(r.player->fSpeed));
            settings.setValue("SequencePlayer/fDir", QVariant::fromValue<float>(r.player->fDir));
            settings.setValue("SequencePlayer/fSequencePosRel", QVariant::fromValue<float>(r.player->fSequencePosRel));
            settings.setValue("SequencePlayer/fWeightBlendRel", QVariant::fromValue<float>(r.player->fWeightBlendRel));
        }
        participantsOk = IProject::SaveWithCurrent(settings, dataSaving, r.currentSeries);
        if (participantsOk && r.saveTimeline)
            copyTimeline(r, dataSaving);
        settings.sync();
        iniOk = settings.status() == QSettings::NoError;
    } catch (...) {
        // Nothing of the cut-off save stays behind (the settings object has
        // written its file by now); the previous project was never touched.
        IProject::s_bSaving = false;
        QFile::remove(iniSaving);
        ProjectFolders::RemoveDir(dataSaving);
        throw;
    }
    if (!participantsOk || !iniOk || !ProjectFolders::SyncPath(iniSaving) || !ProjectFolders::SyncTree(dataSaving)) {
        QFile::remove(iniSaving);
        ProjectFolders::RemoveDir(dataSaving);
        if (participantsOk)
            postWriteError(r.projectPath);
        return participantsOk ? ESaveResult::CommitFailed : ESaveResult::ParticipantFailed;
    }

    // The commit. Until the last rename RepairProject restores the previous
    // project; after it, the new one stands.
    if ((hadData && !ProjectFolders::DurableRename(p.dataFolder, dataOld)) ||
        !ProjectFolders::DurableRename(dataSaving, p.dataFolder) ||
        !ProjectFolders::DurableRename(iniSaving, r.projectPath)) {
        repairHeld(r.projectPath);
        postWriteError(r.projectPath);
        return ESaveResult::CommitFailed;
    }
    if (hadData)
        pendingRemovals().Start(dataOld, std::move(hold));
    return ESaveResult::Committed;
}

EOpenCheck CheckProject(const QString& projectPath, SOpenInfo* info)
{
    const SProjectPaths p = SProjectPaths::FromProjectPath(projectPath);
    pendingRemovals().Wait(p.dataFolder + kOldSuffix);
    const CProjectLock hold(projectPath);
    if (hold.State() == CProjectLock::EState::HeldElsewhere)
        return EOpenCheck::InUse;
    // Where no lock file can be made nothing can be repaired either; what is
    // there is only read.
    if (hold.IsHeld())
        repairHeld(projectPath);
    const QFileInfo file(projectPath);
    const QFileInfo data(p.dataFolder);
    if (!file.isFile() || !data.isDir() || data.isSymLink())
        return EOpenCheck::Incomplete;

    QSettings settings(projectPath, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        return EOpenCheck::Damaged;
    SOpenInfo read;
    bool ok = true;
    if (settings.contains("SaveMode")) {
        read.saveMode = settings.value("SaveMode").toInt(&ok);
        if (!ok || (read.saveMode & ~kSaveModeBits) != 0)
            return EOpenCheck::Damaged;
    }
    std::cout << "Loading with Mode: " << read.saveMode << std::endl;
    if (settings.contains("Version")) {
        read.version = settings.value("Version").toInt(&ok);
        if (!ok)
            return EOpenCheck::Damaged;
    }
    if (read.version > kVersion)
        return EOpenCheck::Incompatible;
    read.postProcessing = settings.value("PostProcessing", false).toBool();
    const QString g = "SequencePlayer/";
    if (settings.contains(g + "ePlayMode"))
        read.player.ePlayMode = SPlayParam::FromString(settings.value(g + "ePlayMode").toString());
    if (settings.contains(g + "bImageBlend"))
        read.player.bImageBlend = settings.value(g + "bImageBlend").toBool();
    const std::pair<const char*, float*> floats[] = {{"fSpeed", &read.player.fSpeed},
                                                     {"fDir", &read.player.fDir},
                                                     {"fSequencePosRel", &read.player.fSequencePosRel},
                                                     {"fWeightBlendRel", &read.player.fWeightBlendRel}};
    // A number that is not finite counts as a missing key: it would reach
    // the player's position and speed arithmetic.
    for (const auto& [key, field] : floats) {
        if (!settings.contains(g + key)) continue;
        bool ok = false;
        const float v = settings.value(g + key).toFloat(&ok);
        if (ok && std::isfinite(v)) *field = v;
    }
    if (info)
        *info = read;
    return EOpenCheck::Ok;
}

bool LoadParticipants(const QString& projectPath, IProject* currentSeries)
{
    const SProjectPaths p = SProjectPaths::FromProjectPath(projectPath);
    const CProjectLock hold(projectPath);
    if (hold.State() == CProjectLock::EState::HeldElsewhere)
        return false;
    QSettings settings(projectPath, QSettings::IniFormat);
    return IProject::LoadWithCurrent(settings, p.dataFolder, currentSeries);
}

STimelineCopy ReadTimeline(const QString& dataFolder)
{
    STimelineCopy copy;
    const QString ini = dataFolder + "/" + "timeline.ini";
    if (!QFileInfo(ini).isFile())
        return copy;
    copy.present = true;
    QSettings timeline(ini, QSettings::IniFormat);
    bool ok = false;
    qint64 level = timeline.value("undolevel", 0).toLongLong(&ok);
    if (!ok)
        level = -1;
    level = std::clamp<qint64>(level, -1, kMaxUndoLevels - 1);
    // Only as far as the level folders reach without a gap.
    int k = 0;
    while (k <= level && QFileInfo(dataFolder + "/" + levelName(k)).isDir() &&
           !QFileInfo(dataFolder + "/" + levelName(k)).isSymLink())
        ++k;
    copy.level = k - 1;
    for (int i = 0; i <= copy.level; ++i) {
        STimelineEntry entry;
        entry.index = i;
        entry.thumbnail.assign(size_t(kThumbBytes / 2), 0);
        const QString folder = dataFolder + "/" + levelName(i) + "/";
        QFile thumb(folder + "undo.dat");
        if (thumb.open(QIODevice::ReadOnly))
            thumb.read(reinterpret_cast<char*>(entry.thumbnail.data()), kThumbBytes);
        entry.caption = QSettings(folder + "datetime.ini", QSettings::IniFormat).value("datetime").toString();
        copy.entries.append(entry);
    }
    return copy;
}

void RestoreTimeline(const QString& dataFolder, const QString& userFolder, int level)
{
    for (int k = 0; k <= level; ++k) {
        const QString source = dataFolder + "/" + levelName(k);
        const QString target = userFolder + levelName(k);
        std::cout << "copyDir: " << source.toStdString() << " -> " << target.toStdString() << std::endl;
        ProjectFolders::RemoveDir(target);
        ProjectFolders::CopyDir(source, target, true);
        HDRProgressThread::AddMessage(16, 0.8f * float(k + 1) / float(level + 1));
    }
}

} // namespace ProjectFile
