/*
 * Turns the writer's format table into the entries of a save dialog, settles which ending a chosen
 * path finally gets, and keeps the last folder and format in an ini file between runs. The filter
 * list is built once from the table and is the shared source for the lookups by text, ending and
 * stored number. The ini functions hold no state: each call opens the file anew from the folder it
 * is given. Read and write must therefore get the same folder string.
 */
#include "savedialog.h"

#include <FreeImage.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

#include <vector>

#include "resultimagewriter.h"


namespace SaveDialog {

namespace {

// Both pointers are borrowed from the writer's rows, so the rows must outlive this list.
struct SFilter {
    const char* text;
    const char* ending;
    int lastSavedFormat;
};

// The formats the writer offers, in its order.
const std::vector<SFilter> kFilters = [] {
    std::vector<SFilter> filters;
    // Rows without a dialog entry drop out here, so a position in this list need not equal the
    // stored number.
    for (const ResultWriter::SFormatRow& row : ResultWriter::FormatRows())
        if (row.filter) filters.push_back({row.filter, row.ending, row.lastSavedFormat});
    return filters;
}();

}  // namespace

QStringList Filters()
{
    QStringList list;
    for (const SFilter& f : kFilters) list << QString::fromLatin1(f.text);
    return list;
}

QString FilterList() { return Filters().join(";;"); }

int LastSavedFormatOfPath(const QString& path)
{
    for (const SFilter& f : kFilters)
        if (path.endsWith(QLatin1String(f.ending), Qt::CaseSensitive)) return f.lastSavedFormat;
    return -1;
}

QString FilterOfLastSavedFormat(unsigned value)
{
    // The -1 that LastSavedFormatOfPath gives for an unknown ending becomes 4294967295 as
    // unsigned, so it finds no filter here.
    for (const SFilter& f : kFilters)
        if (unsigned(f.lastSavedFormat) == value) return QString::fromLatin1(f.text);
    return QString();
}

QString WithFilterEnding(const QString& path, const QString& selectedFilter)
{
    const SFilter* chosen = nullptr;
    for (const SFilter& f : kFilters)
        if (selectedFilter == QLatin1String(f.text)) chosen = &f;
    if (path.isEmpty() || !chosen) return path;
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    // A dot before the last slash belongs to a folder: "/a.b/name" has its dot at 2 and its slash
    // at 4, so no ending counts as typed.
    const QString typed = dot > path.lastIndexOf(QLatin1Char('/')) ? path.mid(dot) : QString();
    // An ending the chosen type lists is that type's (".tif" under
    // "TIFF 32-Bit" is written as 32-bit TIFF).
    const QString patterns = QString::fromLatin1(chosen->text).section('(', -1).chopped(1);
    // This test has to precede the search through all formats, which would otherwise take ".tif"
    // for the format that owns that ending. For a text ending in "(*.tif32 *.tif)" the patterns
    // are "*.tif32 *.tif".
    if (!typed.isEmpty() && patterns.split(' ').contains(QLatin1Char('*') + typed.toLower()))
        return path.left(dot) + QLatin1String(chosen->ending);
    // The ending of another type the program writes chooses that type.
    for (const SFilter& f : kFilters)
        if (typed.compare(QLatin1String(f.ending), Qt::CaseInsensitive) == 0)
            return path.left(dot) + QLatin1String(f.ending);
    // The ending of a picture type the program does not write stays, and the
    // save refuses it with its name.
    if (!typed.isEmpty() && FreeImage_GetFIFFromFilename(QFile::encodeName(typed).constData()) != FIF_UNKNOWN)
        return path;
    // No ending, or a dot that is part of the name ("sl_00_ev-06.0"): the
    // chosen type's ending follows the whole name.
    return path + QLatin1String(chosen->ending);
}

QString FirstEnding(const QString& filter)
{
    const qsizetype open = filter.indexOf(QLatin1String("(*."));
    if (open < 0) return QString();
    // In "TIFF 16-Bit (*.tiff)" open is 12 and the bracket closes at 19, so five characters from
    // 14 give ".tiff".
    const qsizetype end = filter.indexOf(QRegularExpression(QStringLiteral("[ )]")), open + 2);
    return end < 0 ? QString() : filter.mid(open + 2, end - open - 2);
}

QString IniPath(const QString& userFolder) { return userFolder + "lastsaveformat.ini"; }

QString PathFromFolderSettings(const QString& userFolder, const QString& key)
{
    if (!QFileInfo::exists(IniPath(userFolder))) return QString();
    return QSettings(IniPath(userFolder), QSettings::IniFormat).value(key).toString();
}

void PathToFolderSettings(const QString& userFolder, QString path, const QString& key, bool stripFileName)
{
    // Only forward slashes are searched below, so "C:\a\x.jpg" must become "C:/a/x.jpg" before it
    // can be cut to "C:/a".
    path.replace('\\', '/');
    if (stripFileName) {
        const int slash = path.lastIndexOf('/');
        if (slash >= 0) path = path.left(slash);
    }
    QSettings ini(IniPath(userFolder), QSettings::IniFormat);
    ini.setValue(key, path);
    ini.sync();
}

// The configured folder wins although it is the second parameter; swapped arguments would still
// compile.
QString StartFolder(const QString& remembered, const QString& configured)
{
    if (!configured.isEmpty()) return configured;
    if (!remembered.isEmpty()) return remembered;
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!pictures.isEmpty() && QFileInfo(pictures).isDir()) return pictures;
    return QDir::homePath();
}

unsigned ReadLastSavedFormat(const QString& userFolder)
{
    if (!QFileInfo::exists(IniPath(userFolder))) return 1;
    // A stored text that is not a number also reads as 0.
    return QSettings(IniPath(userFolder), QSettings::IniFormat).value("lastSavedFormat", 0u).toUInt();
}

void WriteLastSavedFormat(const QString& userFolder, unsigned value)
{
    QSettings ini(IniPath(userFolder), QSettings::IniFormat);
    ini.setValue("lastSavedFormat", value);
    ini.sync();
}

}  // namespace SaveDialog
