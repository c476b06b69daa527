// What the project commands ask of the undo timeline, the history and the
// timeline dock. Until those exist the defaults stand in: the main window
// keeps the undo level itself, nothing is deleted, no history entry is made
// and the dock shows nothing. Each owner installs its own instance and
// removes it (null) before it goes.
#pragma once

#include <QString>

// The undo timeline and the history store.
struct IProjectUndoService {
    virtual ~IProjectUndoService() = default;
    // The main window's undo level changed (-1: no level).
    virtual void UndoLevelChanged(int level) { (void)level; }
    // May remove the oldest levels; asks first when `ask`.
    virtual void AutoDeleteTimeline(bool ask) { (void)ask; }
    // A history entry for the current project (true) or series (false).
    virtual void HistoryCreateEntry(bool project) { (void)project; }
};

// The undo timeline dock.
struct ITimelineDockService {
    virtual ~ITimelineDockService() = default;
    // Removes every entry.
    virtual void Reset() {}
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
IProjectUndoService& Undo();
ITimelineDockService& TimelineDock();
// Install (or with null remove) an instance; returns the previous one. The
// caller keeps ownership.
IProjectUndoService* SetUndo(IProjectUndoService* service);
ITimelineDockService* SetTimelineDock(ITimelineDockService* service);
}  // namespace ProjectServices
