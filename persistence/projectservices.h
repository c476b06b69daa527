// What the project commands tell the timeline dock. The main window keeps the
// undo levels (undolevels.h) and the history (historystore.h) itself; the
// dock's defaults answer while no dock is installed (no entries, level
// folders deleted by the caller). The dock installs its instance and removes
// it (null) before it goes.
#pragma once

#include <QString>

// The undo timeline dock.
struct ITimelineDockService {
    virtual ~ITimelineDockService() = default;
    // Removes every entry, unless SetKeepEntries was called since the last
    // Reset (that call is used up); the last index becomes -1.
    virtual void Reset() {}
    // Deletes level `index` the dock's way: UndoLevels::DeleteLevel(user
    // folder, index, L), removes the entry and calls the main window's
    // setUndoLevel(L - 1). False (the default, no dock): nothing was done
    // and the caller deletes the folder itself.
    virtual bool DeleteItem(int index)
    {
        (void)index;
        return false;
    }
    // The next Reset keeps the entries: a level is being restored.
    virtual void SetKeepEntries() {}
    // Index of the last entry (-1: none); put back after a level was restored.
    virtual int LastIndex() const { return -1; }
    virtual void SetLastIndex(int index) { (void)index; }
    // Shows the number of levels and the used and free space in the title
    // (UndoLevels::MeasureDisk).
    virtual void SetTitle() {}
    // Adds the entry of level `index` with its thumbnail (16-bit RGB of
    // width x height) and caption; `current` marks the current level.
    virtual void AddItem(const unsigned short* thumbnail, int width, int height, int index, const QString& caption,
                         bool current)
    {
        (void)thumbnail;
        (void)width;
        (void)height;
        (void)index;
        (void)caption;
        (void)current;
    }
};

namespace ProjectServices {
// The installed instances, or the defaults.
ITimelineDockService& TimelineDock();
// Install (or with null remove) an instance; returns the previous one. The
// caller keeps ownership.
ITimelineDockService* SetTimelineDock(ITimelineDockService* service);
}  // namespace ProjectServices

// What the undo timeline dock asks of the undo levels' owner: the current
// level and change counter, saving and restoring a level, and the folder
// operations on the level folders. The defaults keep no level, save and
// restore nothing, remove and rename folders inside the per-user folder
// without following symlinked folders, and ask the file system for free space.
struct ITimelineUndoHost {
    virtual ~ITimelineUndoHost() = default;
    virtual int CurrentUndoLevel() const { return -1; }
    virtual void SetUndoLevel(int level) { (void)level; }
    virtual int ChangeCounter() const { return 0; }
    virtual void SaveUndo() {}
    virtual void RestoreTimeline(int level) { (void)level; }
    // Whether safety questions are asked (the "always show safety questions" option).
    virtual bool AskForConfirmation() const { return false; }
    // Removes the folder and everything in it; false when it fails or the
    // folder lies outside the per-user folder or is a symlink.
    virtual bool RemoveDir(const QString& path);
    // Renames a level folder; false when it fails.
    virtual bool RenameDir(const QString& from, const QString& to);
    // Free GiB of the file system holding the path; negative when unknown.
    virtual double FreeDiskSpaceGB(const QString& path);
};

namespace ProjectServices {
ITimelineUndoHost& TimelineHost();
ITimelineUndoHost* SetTimelineHost(ITimelineUndoHost* host);
}  // namespace ProjectServices
