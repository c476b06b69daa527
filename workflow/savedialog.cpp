#include "savedialog.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

#include <vector>

#include "resultimagewriter.h"


namespace SaveDialog {

namespace {

struct SFilter {
    const char* text;
    const char* ending;
    int lastSavedFormat;
};

// The formats the writer offers, in its order.
const std::vector<SFilter> kFilters = [] {
    std::vector<SFilter> filters;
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
    for (const SFilter& f : kFilters)
        if (unsigned(f.lastSavedFormat) == value) return QString::fromLatin1(f.text);
    return QString();
}

QString WithFilterEnding(const QString& path, const QString& selectedFilter, const QString& preselectedFilter)
{
    const SFilter* chosen = nullptr;
    for (const SFilter& f : kFilters)
        if (selectedFilter == QLatin1String(f.text)) chosen = &f;
    if (path.isEmpty() || !chosen) return path;
    if (QFileInfo(path).suffix().isEmpty()) return path + QLatin1String(chosen->ending);
    // The ending of another entry of the list gives way to the chosen type's
    // (".tif" under "TIFF 32-Bit" becomes ".tif32"), so the file is what the
    // user chose: always when the user switched to that type, and under the
    // type left preselected when that type lists the typed ending among its
    // own patterns. An unknown ending is kept and refused later.
    const bool switched = selectedFilter != preselectedFilter;
    const QString patterns = QString::fromLatin1(chosen->text).section('(', -1).chopped(1);
    for (const SFilter& f : kFilters) {
        if (&f == chosen || !path.endsWith(QLatin1String(f.ending), Qt::CaseSensitive)) continue;
        const bool listed = patterns.split(' ').contains(QLatin1Char('*') + QLatin1String(f.ending));
        if (!switched && !listed) return path;
        return path.left(path.size() - int(qstrlen(f.ending))) + QLatin1String(chosen->ending);
    }
    return path;
}

QString IniPath(const QString& userFolder) { return userFolder + "lastsaveformat.ini"; }

QString PathFromFolderSettings(const QString& userFolder, const QString& key)
{
    if (!QFileInfo::exists(IniPath(userFolder))) return QString();
    return QSettings(IniPath(userFolder), QSettings::IniFormat).value(key).toString();
}

void PathToFolderSettings(const QString& userFolder, QString path, const QString& key, bool stripFileName)
{
    path.replace('\\', '/');
    if (stripFileName) {
        const int slash = path.lastIndexOf('/');
        if (slash >= 0) path = path.left(slash);
    }
    QSettings ini(IniPath(userFolder), QSettings::IniFormat);
    ini.setValue(key, path);
    ini.sync();
}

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
    return QSettings(IniPath(userFolder), QSettings::IniFormat).value("lastSavedFormat", 0u).toUInt();
}

void WriteLastSavedFormat(const QString& userFolder, unsigned value)
{
    QSettings ini(IniPath(userFolder), QSettings::IniFormat);
    ini.setValue("lastSavedFormat", value);
    ini.sync();
}

}  // namespace SaveDialog
