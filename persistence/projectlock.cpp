#include "projectlock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <map>
#include <mutex>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ProjectFile {
namespace {

struct SHold {
    int fd = -1;
    int count = 0;
};

// The holds of this process by lock file, each with the number of its
// holders. Never destroyed: a removal the program waits for at its end lets
// its hold go while the other statics already end.
std::mutex& holdsMutex()
{
    static auto* mutex = new std::mutex;
    return *mutex;
}

std::map<QString, SHold>& holds()
{
    static auto* map = new std::map<QString, SHold>;
    return *map;
}

bool sameFile(int fd, const QByteArray& path)
{
    struct stat opened;
    struct stat named;
    return ::fstat(fd, &opened) == 0 && ::lstat(path.constData(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

} // namespace

QString CProjectLock::LockPath(const QString& projectPath) { return projectPath + kLockSuffix; }

CProjectLock::CProjectLock(const QString& projectPath)
    : m_sKey(QDir::cleanPath(QFileInfo(LockPath(projectPath)).absoluteFilePath()))
{
    std::lock_guard<std::mutex> guard(holdsMutex());
    auto it = holds().find(m_sKey);
    if (it != holds().end()) {
        ++it->second.count;
        m_eState = EState::Held;
        return;
    }
    const QByteArray path = QFile::encodeName(m_sKey);
    // A holder that ends removes the file after another process opened it:
    // that process then holds a file nobody finds any more and takes the one
    // now under the name instead. Read-only suffices for flock, and keeps a
    // file another user left usable; a link in its place is not followed.
    for (int attempt = 0; attempt < 16; ++attempt) {
        const int fd = ::open(path.constData(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd < 0) {
            m_eState = EState::Unavailable;
            return;
        }
        int rc;
        do
            rc = ::flock(fd, LOCK_EX | LOCK_NB);
        while (rc != 0 && errno == EINTR);
        if (rc != 0 && errno == EWOULDBLOCK) {
            ::close(fd);
            m_eState = EState::HeldElsewhere;
            return;
        }
        // A file system that offers no locks at all (a network share without
        // its lock service) keeps working as it did before holds existed:
        // this process goes ahead as the only one.
        if (rc != 0) {
            holds()[m_sKey] = SHold{fd, 1};
            m_eState = EState::Held;
            return;
        }
        if (sameFile(fd, path)) {
            holds()[m_sKey] = SHold{fd, 1};
            m_eState = EState::Held;
            return;
        }
        ::close(fd);
    }
    // The name keeps changing hands: others are busy with the project.
    m_eState = EState::HeldElsewhere;
}

CProjectLock::~CProjectLock() { Release(); }

void CProjectLock::Release()
{
    if (m_eState != EState::Held)
        return;
    m_eState = EState::Released;
    std::lock_guard<std::mutex> guard(holdsMutex());
    auto it = holds().find(m_sKey);
    if (it == holds().end() || --it->second.count > 0)
        return;
    const int fd = it->second.fd;
    holds().erase(it);
    // Removed while still held, so that nobody takes a file that is about to
    // go; only the file this hold is on.
    const QByteArray path = QFile::encodeName(m_sKey);
    if (sameFile(fd, path))
        ::unlink(path.constData());
    ::close(fd);
}

} // namespace ProjectFile
