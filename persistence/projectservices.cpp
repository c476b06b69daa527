/*
 * Holds the installed timeline dock and undo host and answers with a default instance while a slot
 * is empty, so that callers get a usable reference either way. The setters swap the slot and hand
 * back the previous pointer without deleting anything. The host's default remove and rename check
 * that the folder lies inside the per-user folder before they touch the disk.
 */
#include "projectservices.h"

namespace {
ITimelineDockService* s_pTimelineDock = nullptr;

template <typename Service>
Service& installedOrDefault(Service* installed)
{
    // One default object per service type, created on first use.
    static Service defaults;
    return installed ? *installed : defaults;
}

template <typename Service>
Service* exchange(Service*& slot, Service* service)
{
    Service* previous = slot;
    slot = service;
    return previous;
}
}  // namespace

namespace ProjectServices {
ITimelineDockService& TimelineDock() { return installedOrDefault(s_pTimelineDock); }
ITimelineDockService* SetTimelineDock(ITimelineDockService* service) { return exchange(s_pTimelineDock, service); }
}  // namespace ProjectServices

#include <QDir>
#include <QFileInfo>

#include "InstallPaths.h"
#include "core/MP_math.h"

namespace {
ITimelineUndoHost* s_pTimelineHost = nullptr;

// The folder, resolved, lies strictly inside the per-user folder and is a
// real folder, not a symlink.
bool InsideUserFolder(const QString& path)
{
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isDir()) return false;
    const QString root = QFileInfo(InstallPaths::userDir()).canonicalFilePath();
    const QString target = info.canonicalFilePath();
    // The added slash keeps out the root itself and its siblings: with root "/u/app",
    // "/u/app2/temp0" is refused.
    return !root.isEmpty() && target.startsWith(root + "/");
}
}  // namespace

bool ITimelineUndoHost::RemoveDir(const QString& path)
{
    // removeRecursively deletes symlinks themselves, never what they point to.
    return InsideUserFolder(path) && QDir(path).removeRecursively();
}

bool ITimelineUndoHost::RenameDir(const QString& from, const QString& to)
{
    return InsideUserFolder(from) && !QFileInfo::exists(to) && QDir().rename(from, to);
}

double ITimelineUndoHost::FreeDiskSpaceGB(const QString& path)
{
    // Stays negative, meaning unknown, when the call below leaves it unset.
    double total = -1.0, free = -1.0;
    MP_UI_GetDiskSpaceInformationInGB(QFile::encodeName(path).constData(), &total, &free);
    return free;
}

namespace ProjectServices {
ITimelineUndoHost& TimelineHost() { return installedOrDefault(s_pTimelineHost); }
ITimelineUndoHost* SetTimelineHost(ITimelineUndoHost* host) { return exchange(s_pTimelineHost, host); }
}  // namespace ProjectServices
