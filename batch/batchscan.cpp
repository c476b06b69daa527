/*
 * Decides which files a folder scan yields and how their loading is paced. A folder text is
 * classified, a folder is listed, and the list is narrowed by file ending and filter text; load
 * threads are then marked as running wave by wave. Nothing is remembered between calls: the caller
 * holds the last scanned folder, the thread states and the stop flag, and passes them in.
 */
#include "batchscan.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <algorithm>
#include <array>

namespace BatchScan {

namespace {

// An initializer_list only refers to its array. The arrays live as long as the table because they
// are part of its namespace-scope initialisation; a row built inside a function and copied out
// would dangle.
struct SKindEndings {
    unsigned bit;
    std::initializer_list<const char*> endings;
};

// One row per kind, in the order the endings are collected.
const std::array<SKindEndings, 6> kKindEndings = {{
    {eKindJpeg, {".jpg", ".jpeg", ".jif"}},
    {eKindTif, {".tif", ".tiff", ".tif32"}},
    {eKindPng, {".png"}},
    {eKindOther,
     {".jp2", ".bmp", ".psd", ".pcx", ".tga", ".pcd", ".ppm", ".koa", ".iff", ".lbm", ".pict", ".pct", ".pic",
      ".sgi"}},
    {eKindHdr, {".exr", ".hdr", ".pfm"}},
    {eKindRaw, {".dng", ".cr2", ".crw", ".raf", ".fff", ".3fr", ".iiq", ".kdc", ".dcr", ".mrw", ".nef", ".nrw",
                ".nrf", ".orf", ".rw2", ".raw", ".rwl", ".pef", ".x3f", ".srw", ".sr2", ".srf", ".arw"}},
}};

}  // namespace

ESourceChange ClassifySourceFolder(const QString& sourceText, const QString& scannedFolder)
{
    if (QDir::isRelativePath(sourceText) || !QFileInfo(sourceText).isDir())
        return ESourceChange::Invalid;
    if (!scannedFolder.isNull() && sourceText == scannedFolder)
        return ESourceChange::Unchanged;
    return ESourceChange::Rescan;
}

QStringList ExtensionsForMask(unsigned mask)
{
    QStringList endings;
    for (const SKindEndings& kind : kKindEndings) {
        // Mask 3 (Jpeg 1 + Tif 2) yields .jpg, .jpeg, .jif, .tif, .tiff, .tif32. Mask 0 yields no
        // endings, and PassesFilter then rejects every file.
        if (mask & kind.bit) {
            for (const char* ending : kind.endings)
                endings << QString::fromLatin1(ending);
        }
    }
    return endings;
}

bool CaseInsensitiveGreaterThan(const QString& a, const QString& b)
{
    // The comparison must stay strict, as std::sort requires. Paths that differ only in case count
    // as equal and have no guaranteed order.
    return a.toLower() > b.toLower();
}

QStringList ListSourceFolder(const QString& folder, bool recursive, const std::atomic<bool>* stop)
{
    QStringList files;
    if (folder.isEmpty())
        return files;
    if (recursive) {
        // No filter flags: hidden entries are skipped and not entered, and
        // without FollowSymlinks a linked folder is not walked into.
        QDirIterator it(QDir(folder).absolutePath(), QDirIterator::Subdirectories);
        while (it.hasNext()) {
            // A stopped walk returns before the sort, so its partial list is in walk order.
            if (stop && stop->load(std::memory_order_relaxed))
                return files;
            it.next();
            const QFileInfo info = it.fileInfo();
            if (info.isDir())
                continue;
            files << info.filePath();
        }
        std::sort(files.begin(), files.end(), CaseInsensitiveGreaterThan);
    } else {
        const QStringList names = QDir(folder).entryList(QStringList{"*.*"}, QDir::Files, QDir::Name);
        for (const QString& name : names)
            files << folder + "/" + name;
    }
    return files;
}

QString NamePart(const QString& path)
{
    const int slash = path.lastIndexOf('/');
    // Keeping the slash lets a filter text anchor to the start of the name: "/img" finds
    // "/a/img_1.jpg" but not "/a/my_img.jpg".
    return slash < 0 ? path : path.mid(slash);
}

bool PassesFilter(const QString& path, const QStringList& extensions, const QString& filterText)
{
    const bool typeMatches = std::any_of(extensions.begin(), extensions.end(), [&](const QString& ending) {
        return path.endsWith(ending, Qt::CaseInsensitive);
    });
    if (!typeMatches)
        return false;
    return filterText.isEmpty() || NamePart(path).contains(filterText, Qt::CaseInsensitive);
}

QStringList FilterFiles(const QStringList& files, unsigned mask, const QString& filterText)
{
    const QStringList extensions = ExtensionsForMask(mask);
    QStringList passed;
    for (const QString& file : files) {
        if (PassesFilter(file, extensions, filterText))
            passed << file;
    }
    return passed;
}

int WaveLimit(int groupingNumber, int idealThreadCount)
{
    if (groupingNumber > 0)
        return groupingNumber;
    return std::max(1, idealThreadCount);
}

QVector<int> StartWave(QVector<ELoadState>& states, int limit)
{
    QVector<int> started;
    // The limit counts only threads started by this call; those already running are not deducted.
    // With Waiting, Finished, Waiting, Waiting and limit 2, indexes 0 and 2 are started.
    for (int i = 0; i < states.size() && started.size() < limit; ++i) {
        if (states[i] == ELoadState::Waiting) {
            states[i] = ELoadState::Running;
            started << i;
        }
    }
    return started;
}

int ScanProgressValue(int maximum, int taken, int total)
{
    if (total <= 0)
        return 0;
    // Taking in the images fills the first 80 percent of the bar: with maximum 100, 5 of 10 gives
    // 40 and 10 of 10 gives 80. PreviewProgressValue covers the rest.
    const float value = (float(maximum) * 0.8f) * (float(taken) / float(total));
    return int(value);
}

}  // namespace BatchScan
