// The hold a process takes on a project while it saves, repairs or reads it.
//
// A save and a repair change the project's names on disk step by step; a
// second process that repaired or saved in between would take a running save
// for a cut-off one, or mix two saves. The hold is an exclusive flock on the
// file "X.hdrQuorbel.lock" beside the project: the kernel lets it go when its
// holder ends, however it ends, so a killed save never leaves a hold behind.
// The last holder removes the file; one left by a killed process holds
// nothing and is taken over and removed by the next holder. The file is never
// part of the project: no save, repair or copy reads it.
//
// Within one process the hold is shared: a second hold on the same project
// (the open's hold around the check, or the removal of the previous data
// folder that a save hands its hold to) joins the first. Only the last one to
// end lets the project go.
#pragma once

#include <QString>

namespace ProjectFile {

constexpr const char* kLockSuffix = ".lock";

class CProjectLock {
public:
    enum class EState {
        Held,          // this process holds the project (or, where the file system offers no locks, goes ahead alone)
        HeldElsewhere, // another process holds it: leave everything as it is
        Unavailable,   // no lock file can be made there (a folder not writable)
        Released       // let go through Release()
    };

    // Tries once, without waiting.
    explicit CProjectLock(const QString& projectPath);
    ~CProjectLock();
    CProjectLock(const CProjectLock&) = delete;
    CProjectLock& operator=(const CProjectLock&) = delete;

    EState State() const { return m_eState; }
    bool IsHeld() const { return m_eState == EState::Held; }
    // Lets go before the object ends (nothing when not held).
    void Release();

    static QString LockPath(const QString& projectPath);

private:
    QString m_sKey;
    EState m_eState = EState::Unavailable;
};

} // namespace ProjectFile
