#pragma once
// The batch window's folder scan without widgets or threads: which files a
// scan lists, in which order, which of them pass the type and text filters,
// how the load threads are started in waves and how far the progress bar
// stands while the images are taken in.
#include <QString>
#include <QStringList>
#include <QVector>

#include <atomic>

namespace BatchScan {

// What an edit of the folder fields means for the scan: an invalid source
// (relative, empty or not an existing folder) empties the list; the folder
// already scanned, as the same text, starts nothing; any other valid text
// (also the same folder with a trailing "/") starts a new scan.
enum class ESourceChange { Invalid, Unchanged, Rescan };
ESourceChange ClassifySourceFolder(const QString& sourceText, const QString& scannedFolder);

// Bits of the "Dateityp:" item data.
enum EKindBits : unsigned {
    eKindJpeg = 1,
    eKindTif = 2,
    eKindHdr = 4,
    eKindRaw = 8,
    eKindPng = 16,
    eKindOther = 32,
    eKindAll = 63,
};

// The endings a file name must end with for this mask, in the order of the
// kinds (Jpeg, Tif, Png, other, HDR, RAW); all lower case.
QStringList ExtensionsForMask(unsigned mask);

// Sort order of the recursive listing: a > b after both are lowered.
bool CaseInsensitiveGreaterThan(const QString& a, const QString& b);

// The files of a scan. Without sub-folders: the folder's "*.*" files
// (no hidden ones, no folders), ascending by name, case-sensitive, each as
// folder + "/" + name. With sub-folders: every non-folder entry below the
// folder's absolute path (hidden entries neither listed nor entered, linked
// folders not followed), descending by the lowered full path. An empty
// folder text lists nothing. A set `stop` ends a recursive walk early with
// what was found so far.
QStringList ListSourceFolder(const QString& folder, bool recursive, const std::atomic<bool>* stop = nullptr);

// The name part a text filter looks at: from the last "/" on, "/" included.
QString NamePart(const QString& path);

// True when the path ends with one of the endings (case ignored) and the
// filter text is empty or occurs, case ignored, in the name part.
bool PassesFilter(const QString& path, const QStringList& extensions, const QString& filterText);

// The files of the list that pass, in list order.
QStringList FilterFiles(const QStringList& files, unsigned mask, const QString& filterText);

// How many load threads one wave may start: the grouping number for a fixed
// grouping, else the processor count (at least 1, also when the platform
// reports none).
int WaveLimit(int groupingNumber, int idealThreadCount);

enum class ELoadState { Waiting, Running, Finished };

// Starts the next wave: walks the threads from the first one and marks up to
// `limit` waiting ones as running. Returns their indexes in start order.
QVector<int> StartWave(QVector<ELoadState>& states, int limit);

// The progress bar while images are taken in: (maximum x 0.8) x
// (taken / total) in single precision, truncated; 0 for no threads.
int ScanProgressValue(int maximum, int taken, int total);

}  // namespace BatchScan
