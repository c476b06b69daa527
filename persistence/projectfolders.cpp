/*
 * Splits a project path into its parts and copies, links, flushes, renames and removes folder
 * trees. The tree functions classify entries through one lstat-based helper, so that a link is
 * never mistaken for its target. Copying, linking and plain removal recurse directly; flushing and
 * the parallel removal first collect the tree into a file list and a folder list, then spread the
 * files over threads. Failures come back as bool, and no function undoes what it already did.
 */
#include "projectfolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <thread>
#include <vector>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Cuts at the last slash and the last dot: "/a/b/X.v2.hdrQuorbel" gives folder "/a/b", base name
// "X.v2" and data folder "/a/b/X.v2.data".
SProjectPaths SProjectPaths::FromProjectPath(const QString& projectPath)
{
    SProjectPaths p;
    const int slash = projectPath.lastIndexOf(QLatin1Char('/'));
    p.folder = slash >= 0 ? projectPath.left(slash) : QString();
    p.fileName = slash >= 0 ? projectPath.mid(slash + 1) : projectPath;
    const int dot = p.fileName.lastIndexOf(QLatin1Char('.'));
    p.baseName = dot >= 0 ? p.fileName.left(dot) : p.fileName;
    p.dataFolder = p.folder + "/" + p.baseName + ".data";
    return p;
}

namespace ProjectFolders {
namespace {

// lstat-based kinds, so that a link is seen as a link and never followed.
enum class EKind { Missing, File, Folder, Link, Other };

EKind kindOf(const QString& path)
{
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return EKind::Missing;
    if (S_ISLNK(st.st_mode))
        return EKind::Link;
    if (S_ISDIR(st.st_mode))
        return EKind::Folder;
    if (S_ISREG(st.st_mode))
        return EKind::File;
    return EKind::Other;
}

QStringList entries(const QString& folder)
{
    // Hidden and System bring in dot files, broken links and special files; an entry missing from
    // this list would stay behind and make the rmdir in RemoveDir fail.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name | QDir::DirsFirst);
}

// Atomic because the worker threads of SyncTree read it while another thread may set it.
std::atomic<void (*)()> s_StepHook{nullptr};

void beforeStep()
{
    // Loaded once, so that a hook cleared between the test and the call does no harm.
    if (void (*hook)() = s_StepHook.load())
        hook();
}

} // namespace

void SetStepHook(void (*hook)()) { s_StepHook = hook; }

bool CopyDir(const QString& source, const QString& destination, bool overwrite)
{
    if (kindOf(source) != EKind::Folder)
        return false;
    bool ok = true;
    const QStringList names = entries(source);
    for (const QString& name : names) {
        const QString from = source + "/" + name;
        if (kindOf(from) != EKind::Folder)
            continue;
        const QString to = destination + "/" + name;
        // mkpath accepts a link to a folder as an existing folder, and the copy would then land in
        // the link's target; such an entry fails instead.
        if (kindOf(to) == EKind::Link || !QDir().mkpath(to) || !CopyDir(from, to, overwrite))
            ok = false;
    }
    for (const QString& name : names) {
        const QString from = source + "/" + name;
        const EKind kind = kindOf(from);
        if (kind == EKind::Folder)
            continue;
        if (kind != EKind::File) {
            // A link or a device is not copied: its target stays untouched.
            ok = false;
            continue;
        }
        const QString to = destination + "/" + name;
        const EKind target = kindOf(to);
        if (target != EKind::Missing && overwrite) {
            // QFile::copy never replaces an existing file, so the old entry goes first. Without
            // overwrite it stays, the copy fails and the result is false.
            if (target == EKind::Folder ? !RemoveDir(to) : !QFile::remove(to)) {
                ok = false;
                continue;
            }
        }
        if (!QFile::copy(from, to))
            ok = false;
    }
    return ok;
}

bool RemoveDir(const QString& path)
{
    const EKind kind = kindOf(path);
    if (kind == EKind::Missing)
        return true;
    if (kind != EKind::Folder)
        return QFile::remove(path);
    for (const QString& name : entries(path)) {
        const QString entry = path + "/" + name;
        const bool removed = kindOf(entry) == EKind::Folder ? RemoveDir(entry) : QFile::remove(entry);
        if (!removed)
            return false;
    }
    return QDir().rmdir(path);
}

// Linked files share their contents with the source, so a file below the destination has to be
// replaced by a new one; writing into it in place would change the source too.
bool LinkTree(const QString& source, const QString& destination)
{
    if (kindOf(source) != EKind::Folder || !QDir().mkpath(destination))
        return false;
    bool ok = true;
    for (const QString& name : entries(source)) {
        const QString from = source + "/" + name;
        const QString to = destination + "/" + name;
        switch (kindOf(from)) {
        case EKind::Folder:
            // The recursion stands left of && so that it still runs after an earlier failure.
            ok = LinkTree(from, to) && ok;
            break;
        case EKind::File:
            if (::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0 &&
                !QFile::copy(from, to))
                ok = false;
            break;
        default:
            break;
        }
    }
    return ok;
}

bool SyncPath(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    beforeStep();
    // EINVAL means that this kind of file cannot be flushed, which counts as done; errno is looked
    // at only when fsync failed.
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return ok;
}

namespace {

void collectTree(const QString& path, QStringList& files, QStringList& folders)
{
    for (const QString& name : entries(path)) {
        const QString entry = path + "/" + name;
        const EKind kind = kindOf(entry);
        if (kind == EKind::Folder)
            collectTree(entry, files, folders);
        else if (kind == EKind::File)
            files.append(entry);
    }
    // Appended after its contents: for root/a/b the folders come out as b, a, root.
    folders.append(path);
}

// Runs `step` on every file side by side on up to eight threads; false when
// one step failed. The disk takes several requests at once, and the large
// files of a series are not flushed or freed one by one.
template <typename Step>
bool forEachFile(const QStringList& files, Step step)
{
    std::atomic<int> next{0};
    std::atomic<bool> ok{true};
    auto worker = [&] {
        for (int i = next++; i < files.size(); i = next++)
            if (!step(files[i]))
                ok = false;
    };
    // hardware_concurrency may return 0, which the clamp raises to 1.
    const int threads = std::clamp(int(std::thread::hardware_concurrency()), 1, 8);
    std::vector<std::thread> pool;
    // Starts at 1 because the caller works too: three files on eight cores start two threads, and
    // an empty list none.
    for (int t = 1; t < std::min(threads, int(files.size())); ++t)
        pool.emplace_back(worker);
    worker();
    for (std::thread& t : pool)
        t.join();
    return ok;
}

} // namespace

bool SyncTree(const QString& path)
{
    QStringList files;
    QStringList folders;
    collectTree(path, files, folders);
    bool ok = forEachFile(files, [](const QString& f) { return SyncPath(f); });
    // Folders after their entries, the deepest first.
    for (const QString& folder : folders)
        if (!SyncPath(folder))
            ok = false;
    return ok;
}

bool RemoveTree(const QString& path)
{
    if (kindOf(path) != EKind::Folder)
        return RemoveDir(path);
    QStringList files;
    QStringList folders;
    collectTree(path, files, folders);
    // Links are not in the list; RemoveDir takes them afterwards.
    forEachFile(files, [](const QString& f) { return QFile::remove(f); });
    // What is left (a file that could not go) stops the removal as RemoveDir does.
    return RemoveDir(path);
}

bool DurableRename(const QString& from, const QString& to)
{
    beforeStep();
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return false;
    const QString parent = QFileInfo(to).absolutePath();
    SyncPath(parent);
    return true;
}

} // namespace ProjectFolders
