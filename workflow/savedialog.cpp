#include "savedialog.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>


namespace SaveDialog {

namespace {

struct SFilter {
    const char* text;
    const char* ending;
    int lastSavedFormat;
};

constexpr SFilter kFilters[] = {
    {"TIF 8-Bit (*.tif)", ".tif", 0},
    {"Jpeg 8-Bit (*.jpg)", ".jpg", 1},
    {"TIFF 16-Bit (*.tiff)", ".tiff", 2},
    {"PNG 16-Bit (*.png)", ".png", 7},
    {"Jpeg 16-Bit (*.jp2)", ".jp2", 8},
    {"Radiance RGBE (*.hdr)", ".hdr", 3},
    {"Open EXR (*.exr)", ".exr", 4},
    {"TIFF 32-Bit (*.tif32 *.tif)", ".tif32", 5},
    {"Portable Floatmap 32-Bit (*.pfm)", ".pfm", 6},
};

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

QString WithFilterEnding(const QString& path, const QString& selectedFilter)
{
    // A name with an ending of its own keeps it (an unknown one is refused later).
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty()) return path;
    for (const SFilter& f : kFilters)
        if (selectedFilter == QLatin1String(f.text)) return path + QLatin1String(f.ending);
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
