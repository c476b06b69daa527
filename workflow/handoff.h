// Handing a result to another program: the sibling applications found
// through their hand-off files, the names and folders of the hand-off file,
// and the private temporary folder it is written to.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace HandOff {

// One sibling application as its hand-off file describes it.
struct SSibling {
    QString file;  // the hand-off file
    QString path;
    QString displayName;
    QString application;
    int family = 0;
    int version = 0;
};
// The siblings listed from the "*.ini" files of the folder: family
// ascending, within a family version descending (4 to 0), within a version
// file name; this program's own entry (family 0, version 3) and entries
// whose "Path" + "/" + "Display_Name" does not exist are left out.
QList<SSibling> DiscoverSiblings(const QString& folder);

// The file extension for the hand-off format index: 0 ".tif", 1 ".jpg",
// anything else ".tiff".
QString ExtensionForSaveFormat(int index);

// A name made from outside text (image names, settings) fit to be one file
// name: "/", "\" and control characters are dropped.
QString SafeFileName(const QString& name);

// The hand-off name: prefix + "_" + name + "_" + suffix, each part only when
// it is not empty, every part made safe.
QString ComposeName(const QString& name, const QString& prefix, const QString& suffix);

// The folder part (up to and with the last "/") of a path with "/" for "\";
// empty without a "/".
QString FolderOf(const QString& path);

// The folder that "use the original folder" writes to: the import source
// folder when it is an absolute, existing directory reached without
// symbolic links and lying inside the home folder or the master's folder;
// otherwise the master's folder. Ends with "/" (empty without either).
QString OriginalFolder(const QString& importSourceFolder, const QString& masterPath);

// folder + name + format; when that exists, with the local date and time
// "_YYYYMMDD_hhmmss" before the format.
QString TargetPath(const QString& folder, const QString& name, const QString& format, const QDateTime& now);

// The private temporary hand-off folder of this user:
// QDir::tempPath() + "/HDRQuorbelExport-" + uid, mode 0700. Created when
// missing; refused (empty result, *error set) when the name is a symbolic
// link, not a folder, or owned by another user. Its earlier "*.ti*" and
// "*.jp*" regular files are removed (links are never followed); the removed
// paths are returned through *removed. Ends with "/".
QString PrepareTempFolder(QString* error, QStringList* removed = nullptr);
QString TempFolderPath();

}  // namespace HandOff
