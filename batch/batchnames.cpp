/*
 * Turns merged image names and a target folder into the names of output files and re-sort folders.
 * A title is reduced to one path component, then a counter is added until the caller's callback no
 * longer reports the name as taken. The callback is asked about the path the writer would really
 * create, not the one requested. No file is created or reserved here, so a name is only as free as
 * it was when the callback answered.
 */
#include "batchnames.h"

#include <QDir>
#include <QFileInfo>

#include "resultimagewriter.h"

namespace BatchNames {

QString FileExtension(const QString& fileName)
{
    const int dot = fileName.lastIndexOf('.');
    return dot < 0 ? fileName : fileName.mid(dot + 1);
}

QString SafeTitle(const QString& title)
{
    QString safe = title;
    safe.replace('/', '_');
    safe.replace('\\', '_');
    if (safe.isEmpty() || safe == "." || safe == "..")
        return QStringLiteral("_");
    return safe;
}

QString SeriesTitle(const QString& mergedName, const QString& firstFileName, bool automaticGrouping)
{
    QString title = mergedName;
    if (automaticGrouping)
        title += "_" + FileExtension(firstFileName);
    return SafeTitle(title);
}

QString WrittenPath(const QString& path)
{
    const ResultWriter::SFormatRow* row = ResultWriter::FindFormatRow(path);
    return row ? ResultWriter::WrittenPath(*row, path) : path;
}

QString PathKey(const QString& path)
{
    const QFileInfo info(path);
    // Qt returns an empty canonical path for a file that does not exist, hence the fallback.
    const QString canonical = info.canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical;
    return QDir::cleanPath(info.absoluteFilePath());
}

namespace {

SOutputName NameWithCounter(const QString& targetFolder, const QString& title, const QString& extension,
                            const std::function<bool(const QString&)>& taken)
{
    SOutputName out;
    // The extension must bring its own dot, unlike the text FileExtension returns.
    out.name = title + extension;
    out.path = targetFolder + "/" + out.name;
    for (int k = 0; taken(WrittenPath(out.path)); ++k) {
        out.name = QString("%1_%2%3").arg(title).arg(k).arg(extension);
        out.path = targetFolder + "/" + out.name;
    }
    return out;
}

}  // namespace

SOutputName FreeOutputName(const QString& targetFolder, const QString& title, const QString& extension,
                           const std::function<bool(const QString&)>& exists)
{
    return NameWithCounter(targetFolder, title, extension, exists);
}

SOutputName HdrOutputName(const QString& targetFolder, const QString& title, const QString& extension,
                          const std::function<bool(const QString&)>& isProtected)
{
    return NameWithCounter(targetFolder, title, extension, isProtected);
}

QString ResortFolderPath(const QString& targetFolder, const QString& title)
{
    QString folder = targetFolder + "/" + title + "/";
    folder.replace('\\', '/');
    return folder;
}

bool IsResortFolderInsideTarget(const QString& targetFolder, const QString& folder)
{
    // ResortFolderPath ends its result with "/". With that slash left on, fileName() would be
    // empty and absolutePath() would name the folder itself, so the parent test below would fail.
    QString cleaned = QDir::cleanPath(folder);
    const QFileInfo info(cleaned);
    if (!info.exists() || info.isSymLink() || !info.isDir())
        return false;
    const QString target = QFileInfo(targetFolder).canonicalFilePath();
    if (target.isEmpty())
        return false;
    // Both sides are canonical, so a target folder reached through a link still compares equal.
    const QString parent = QFileInfo(info.absolutePath()).canonicalFilePath();
    return parent == target && info.fileName() != "." && info.fileName() != "..";
}

}  // namespace BatchNames
