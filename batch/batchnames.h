#pragma once
// Names the batch run gives its results: the series title (the output base
// name, kept to one path component), the output file path in the target
// folder and the per-series folder of the re-sort run.
#include <QString>

#include <functional>

namespace BatchNames {

// The text after the last "." of a file name, case kept; the whole name
// when it holds no ".".
QString FileExtension(const QString& fileName);

// A title is used as a file and folder name inside the target folder: "/"
// and "\" become "_", and an empty title, "." or ".." becomes "_".
QString SafeTitle(const QString& title);

// The series title: the merged name of its images, for automatic grouping
// followed by "_" and the extension of its first file; kept to one path
// component.
QString SeriesTitle(const QString& mergedName, const QString& firstFileName, bool automaticGrouping);

// The file the writer actually creates for this path (".tif32" is written
// as ".tif", ".pn8" as ".png"); other paths unchanged.
QString WrittenPath(const QString& path);

// A key under which two texts naming the same file compare equal: the
// canonical path of an existing file, else the cleaned absolute path.
QString PathKey(const QString& path);

struct SOutputName {
    QString name;  // title + counter + extension, for the "Speichere" line
    QString path;  // target folder + "/" + name
};

// Normal mode: target/title+ext, or the first free "%1_%2%3" (title,
// counter from 0, ext) when the file that would be written exists.
SOutputName FreeOutputName(const QString& targetFolder, const QString& title, const QString& extension,
                           const std::function<bool(const QString&)>& exists);

// HDR mode replaces an existing file of the name, but never a protected one
// (an input of the run or a result it wrote before): then the first
// "%1_%2%3" whose written file is not protected.
SOutputName HdrOutputName(const QString& targetFolder, const QString& title, const QString& extension,
                          const std::function<bool(const QString&)>& isProtected);

// The re-sort folder of a series: target + "/" + title + "/" with "\" made
// "/".
QString ResortFolderPath(const QString& targetFolder, const QString& title);

// True when the folder exists as a real directory (not a link) whose parent
// is the target folder itself; files are moved only into such a folder.
bool IsResortFolderInsideTarget(const QString& targetFolder, const QString& folder);

}  // namespace BatchNames
