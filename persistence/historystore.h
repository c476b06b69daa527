// The history of loaded series and saved projects, without any window: the
// folder "History/" of the per-user folder with "index.ini", one entry file
// "hist_%09d.ini" and one thumbnail "image_%09d.png" per entry.
//
// The files are outside input: "Index" is not trusted (duplicates, lists and
// the clean-up walk the folder's listing of "hist_*.ini", so their time is
// bounded by the files present), "Images" is read as at most 33 paths, and
// every deletion stays inside the history folder.
//
// The history viewer reads entries through the getters of HistoryEntry and
// fills its lists with CHistoryStore::CreateLists.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

#include <cstdint>
#include <functional>
#include <vector>

struct SHistoryEntryData {
    bool isProject = false;
    QString projectPath;       // project entries
    bool seriesLoaded = false; // writes "Images" and the paths
    QStringList imagePaths;    // exposures that have a file, in series order
    bool hasMaster = false;    // writes "CameraData", "Width", "Height"
    QString cameraData;
    unsigned width = 0;
    unsigned height = 0;
    const uint16_t* result = nullptr; // 16-bit RGB result for the thumbnail (may be null)
    int resultWidth = 0;
    int resultHeight = 0;
    QDate date;                // empty: today
    QTime time;                // empty: now
};

class CHistoryStore {
public:
    static constexpr int kMaxProjects = 100;
    static constexpr int kMaxSeries = 250;
    static constexpr int kMaxImages = 33;
    static constexpr int kMaxIndex = 999999999;

    explicit CHistoryStore(QString userFolder);

    QString Path() const;                // userFolder + "History/"
    QString EntryPath(int n) const;      // Path() + "hist_%09d.ini"
    QString ThumbnailPath(int n) const;  // Path() + "image_%09d.png"
    // "Index" of "index.ini" (0 when missing or not a number in range).
    int Index() const;
    void SetIndex(int n);
    // Entry numbers of the "hist_*.ini" files present, ascending.
    std::vector<int> ListedNumbers() const;

    // Writes a new entry (number max(Index, largest listed) + 1), its
    // thumbnail, removes its duplicates and cleans up. Returns the number,
    // or -1 when none could be written (folder, index or numbers exhausted).
    int CreateEntry(const SHistoryEntryData& data);
    void RemoveDoubleEntriesByIndex(int k);
    void Cleanup();
    // Deletes every file of the history folder (not the folder).
    void ClearAll();

    static bool IsValid(const QString& entryPath);
    bool IsValid(int n) const { return IsValid(EntryPath(n)); }
    static bool IsProject(const QString& entryPath);
    bool IsProject(int n) const { return IsProject(EntryPath(n)); }
    // Paths of the valid entries, oldest first; a null list is skipped.
    // `progress` (may be empty) gets the fraction every 64 entries and at the end.
    void CreateLists(QStringList* projects, QStringList* series, bool withProjects, bool withSeries,
                     const std::function<void(float)>& progress = {}) const;

    // Thumbnail size for a w x h result: about 50,000 pixels, same aspect.
    static void ThumbnailSize(int w, int h, int* tw, int* th);
    // The thumbnail path of an entry file: "hist_" -> "image_" and ".ini" ->
    // ".png" in the file name only.
    static QString ThumbnailPathOf(const QString& entryPath);

private:
    QString m_sUserFolder;
};

// Reading one entry file; each gives its default when the key (or the file)
// is missing.
namespace HistoryEntry {
int JulianDay(const QString& path);       // "NumberOfDay", 134,217,727
QString TimeDate(const QString& path);    // "Date" + ", " + "Time"
QString ProjectPath(const QString& path); // empty
QString CameraData(const QString& path);  // empty
int Width(const QString& path);           // -1
int Height(const QString& path);          // -1
int Images(const QString& path);          // 1; at most 33
int ProductFamily(const QString& path);   // -1
QStringList FilePaths(const QString& path); // at most 33
} // namespace HistoryEntry
