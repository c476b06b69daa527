// The project file format: the INI file ".hdrQuorbel" and its data folder.
//
// A save never writes over the previous project in place. Everything goes to
// "X.data.saving" (hard links of "X.data"'s files, which participants replace
// through QSaveFile) and "X.hdrQuorbel.saving"; both are flushed to disk, then
// "X.data" becomes "X.data.old", ".saving" becomes "X.data" and finally the
// INI file is renamed into place - that rename is the commit. A save cut off
// at any moment leaves a state that RepairProject turns back into either the
// previous or the new project; opening and saving repair first. Saving,
// repairing and opening hold the project (CProjectLock) for their whole
// length; what another process holds they leave as it is.
#pragma once

#include "projectlock.h"

#include <QString>
#include <QVector>

#include <cstdint>
#include <functional>
#include <vector>

class IProject;
class QSettings;

// The sequence player's play parameters: mode, direction, speed and its
// range, cross-fade, weight-map share and position. A project keeps all but
// the speed range, which the player fits to each series it shows.
struct SPlayParam {
    enum EPlayMode { ePM_PINGPONG = 0, ePM_FORWARD = 1, ePM_BACKWARD = 2, ePM_NONE = 3 };
    int ePlayMode = ePM_PINGPONG;
    bool bImageBlend = true;
    float fSpeed = 0.0f;
    float fDir = 1.0f;
    float fSequencePosRel = 0.0f;
    float fWeightBlendRel = 0.75f;
    float fSpeedMin = 0.2f;
    float fSpeedMax = 500.0f;
    float fSpeedDefault = 0.0f;

    SPlayParam() { Reset(); }
    // Ping-pong, cross-fade on, speed 0, direction +1, position 0,
    // weight-map share 0.75, speed range 0.2..500, default speed 0.
    void Reset();
    // Cross-fade, default speed, share 0.75 and ping-pong; the position and
    // the speed range stay.
    void SetDefault();
    // The mode and its direction (ping-pong keeps its sense; other modes
    // than the three stand still).
    void SetPlayMode(int mode);
    bool IsDefault() const;
    // Fits the speed range to a series of n exposures; n < 2 resets.
    void Init(int n);
    float SpeedToPercent(float speed) const;
    float PercentToSpeed(float percent) const;
    // One play step of dt milliseconds with the metric's speed factor.
    void Advance(float speedFactor, float dt);

    static QString ToString(int mode);
    static int FromString(const QString& text);
};

namespace ProjectFile {

constexpr int kVersion = 300;
constexpr int kSaveMode = 8;
constexpr int kSaveModeWhenMissing = 3;
constexpr int kSaveModeBits = 1 | 2 | 4 | 8;
constexpr int kMaxUndoLevels = 50000;
constexpr int kThumbWidth = 160;
constexpr int kThumbHeight = 120;
constexpr qint64 kThumbBytes = qint64(kThumbWidth) * kThumbHeight * 6;
constexpr const char* kExtension = ".hdrQuorbel";
constexpr const char* kSavingSuffix = ".saving";
constexpr const char* kOldSuffix = ".old";

// Finishes or rolls back a save that was cut off before it was complete.
// Returns false when a leftover could not be cleaned up. A project another
// process holds is left as it is: its save is running, not cut off.
bool RepairProject(const QString& projectPath);

// A committed save removes the previous data folder ("X.data.old") in the
// background; repairing, saving or opening that project waits for it first.
// This waits for every removal still running (the program's end does too).
void WaitForPendingRemovals();

struct SSaveRequest {
    QString projectPath;
    bool postProcessing = false;
    bool isActualProjectUndo = false;
    const SPlayParam* player = nullptr;  // null: no sequence player
    IProject* currentSeries = nullptr;   // written last
    bool saveTimeline = false;
    QString userFolder;                  // holds the undo levels "temp%d", ends in "/"
    std::function<int()> undoLevel;      // read anew at every level
};

enum class ESaveResult {
    Committed,
    ProjectNotWritable,
    DataFolderFailed,
    ParticipantFailed,
    CommitFailed,
    ProjectInUse // another process holds the project: nothing was written
};

// Writes the project; the previous one stays intact unless Committed.
// Errors are posted as level-2 messages in progress category 9. The hold
// lasts until the previous data folder is removed, after Save returns.
ESaveResult Save(const SSaveRequest& request);

struct SOpenInfo {
    int version = 0;
    int saveMode = kSaveModeWhenMissing;
    bool postProcessing = false;
    SPlayParam player;
};

// InUse: another process saves, repairs or reads the project; nothing was
// read or changed.
enum class EOpenCheck { Ok, Incomplete, Incompatible, Damaged, InUse };

// Repairs a cut-off save, then checks what can be checked before anything is
// loaded: both parts present, readable keys, version and save mode. A caller
// that reads the project afterwards holds it (CProjectLock) from before this
// check to the end of its reading, so that no other process's save comes
// between.
EOpenCheck CheckProject(const QString& projectPath, SOpenInfo* info);

// Reads every participant's part; false when one reported a failure or
// another process holds the project.
bool LoadParticipants(const QString& projectPath, IProject* currentSeries);

struct STimelineEntry {
    int index = 0;
    QString caption;
    std::vector<uint16_t> thumbnail; // kThumbWidth x kThumbHeight x 3
};

struct STimelineCopy {
    bool present = false;  // "timeline.ini" exists
    int level = -1;        // -1: no level
    QVector<STimelineEntry> entries;
};

// The undo level stored with the project, bounded to kMaxUndoLevels and to
// the level folders that exist without a gap from "temp0".
STimelineCopy ReadTimeline(const QString& dataFolder);

// Copies the project's level folders 0..level into the per-user folder.
void RestoreTimeline(const QString& dataFolder, const QString& userFolder, int level);

} // namespace ProjectFile
