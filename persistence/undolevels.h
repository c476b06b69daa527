// The undo levels on disk, without any window: the numbered level folders
// "temp%d/" of the per-user folder, their thumbnail files, the thumbnail
// fit, the icon of "Undopunkt holen", the automatic deletion rule and the
// clean-up at close.
//
// The undo timeline dock calls these folder operations (DeleteLevel,
// AutoDeleteAmount, AutoDeleteCheck, MeasureDisk); without a dock the main
// window calls them itself. Nothing here follows a symbolic link.
#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace UndoLevels {

constexpr int kThumbWidth = 160;
constexpr int kThumbHeight = 120;
constexpr qint64 kThumbBytes = qint64(kThumbWidth) * kThumbHeight * 3 * 2;  // 115,200
constexpr int kUnlimitedLevels = 134217727;
constexpr const char* kProjectName = "undo.hdrQuorbel";
constexpr const char* kDataFolderName = "undo.data";
constexpr const char* kPngName = "undo.png";
constexpr const char* kRawName = "undo.dat";
constexpr const char* kDateTimeName = "datetime.ini";
constexpr const char* kDateTimeKey = "datetime";

// userFolder + "temp%d/" (userFolder ends in "/").
QString LevelFolder(const QString& userFolder, int level);
// The level's project file: LevelFolder + "undo.hdrQuorbel".
QString LevelProjectPath(const QString& userFolder, int level);
// True for "temp" followed by decimal digits only: the names of level folders.
bool IsLevelFolderName(const QString& name);

// Timeline thumbnail size for a screen of `screenHeight` pixels: width H / 3,
// height width * 3 / 4 (1080 -> 360 x 270, 800 -> 266 x 199).
void TimelineImageSize(int screenHeight, int* width, int* height);
// The largest size the 0.9999 shrinking steps reach within tw x th, rounded
// half up; never enlarges.
void FitInto(int w, int h, int tw, int th, int* nw, int* nh);
// Theme icon name of "Undopunkt holen" for level L.
QString IconName(int level);
// Maximum level count for the combo index of "maximale Undo-Stufen".
int MaxLevelsForIndex(int index);

// The date and time text of a level: "ddd MMM d yyyy - hh:mm:ss", day and
// month names in the default locale.
QString DateTimeText(const QDateTime& when);

// The canvas of a level's thumbnail: tw x th 16-bit RGB filled with the
// background colour (0xRRGGBB, each channel * 256) and the result (w x h,
// may be null) fitted and centred. Returns false when a buffer could not be
// allocated (the canvas is then empty). *nw, *nh receive the fitted size.
bool ComposeCanvas(const uint16_t* result, int w, int h, int tw, int th, uint32_t background,
                   std::vector<uint16_t>& canvas, int* nw = nullptr, int* nh = nullptr);
// The canvas resampled to 160 x 120.
bool RawThumbnail(const std::vector<uint16_t>& canvas, int tw, int th, std::vector<uint16_t>& thumb);

// "undo.png" (8-bit RGB), "undo.dat" (exactly 115,200 bytes, written through
// a temporary file) and "datetime.ini" of a level folder. Each returns false
// when the file could not be written; nothing half-written stays.
bool WritePng(const QString& levelFolder, const std::vector<uint16_t>& canvas, int tw, int th);
bool WriteRawThumbnail(const QString& levelFolder, const std::vector<uint16_t>& thumb);
bool WriteDateTime(const QString& levelFolder, const QString& text);
// The caption stored in "datetime.ini" (empty when missing).
QString ReadDateTime(const QString& levelFolder);

// True when the level's project file and its data folder exist and the file
// passes the project check with "IsActualProjectUndo" set: restoring it can
// replace the current work.
bool IsLevelRestorable(const QString& userFolder, int level);

// Removes level folder k (0 <= k <= lastIndex) and renames every following
// folder one number down, so that 0 .. lastIndex - 1 stay contiguous.
// False when the removal or a rename failed.
bool DeleteLevel(const QString& userFolder, int k, int lastIndex);

// The same through the caller's folder operations (paths without the
// trailing "/"), stopping at the first failure: a failed removal renames
// nothing, a failed rename leaves the later folders as they are. `failed`
// (may be null) receives the folder whose removal or rename failed.
struct SFolderOps {
    std::function<bool(const QString& path)> remove;
    std::function<bool(const QString& from, const QString& to)> rename;
};
bool DeleteLevel(const QString& userFolder, int k, int lastIndex, const SFolderOps& ops, QString* failed = nullptr);

// Removes every entry of the per-user folder named like a level folder;
// a link of that name is removed as a link, its target stays. `progress`
// (may be empty) gets (i + 1) / n after each entry. Returns the number removed.
int ClearLevels(const QString& userFolder, const std::function<void(float)>& progress = {});

// Disk figures in gigabytes (2^30 bytes): space used by the level folders
// 0 .. lastIndex and free space of the disk holding the per-user folder
// (statvfs). Both 0 when they cannot be measured.
struct SDiskFigures {
    double usedGB = 0.0;
    double freeGB = 0.0;
};
using DiskMeter = std::function<SDiskFigures(const QString& userFolder, int lastIndex)>;
SDiskFigures MeasureDisk(const QString& userFolder, int lastIndex);
// Replaces the measurement (tests); empty restores the real one.
void SetDiskMeter(DiskMeter meter);

// How many of the oldest levels the limits require to delete (L the last
// index): -1 when U or F is not above 0, L < 1, or F >= minimum and
// L < maximum; else the larger of the count excess and, when F is below the
// minimum, floor((minimum - F) / (U / (L + 1))).
int AutoDeleteAmount(int lastIndex, double usedGB, double freeGB, int maxCount, double minFreeGB);
int AutoDeleteAmount(const QString& userFolder, int lastIndex, int maxCount, double minFreeGB);

// Deletes the oldest level through `deleteOldest` (which must lower the
// value `lastIndex` returns) while the figures are measurable, more than one
// level exists and a limit is exceeded; `progress` gets deleted / amount and
// finally 1. Stops when a deletion does not lower the last index. Returns
// the number deleted.
int AutoDeleteCheck(const QString& userFolder, int maxCount, double minFreeGB, int amount,
                    const std::function<int()>& lastIndex, const std::function<void()>& deleteOldest,
                    const std::function<void(float)>& progress = {});

} // namespace UndoLevels
