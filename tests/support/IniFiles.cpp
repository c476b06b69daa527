/*
 * Reads and edits INI files by pointing QSettings at a freshly named copy beside the original.
 * Readers delete the copy afterwards, while the writer renames it over the original.
 */
#include "IniFiles.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <cstdio>

namespace fixtures {

namespace {

// A name beside the file that no earlier call used.
QString FreshName(const QString& file)
{
    // The process id separates test processes running at once, the atomic counter the calls and
    // threads within one.
    static QAtomicInt counter;
    return file + QString(".look%1-%2").arg(QCoreApplication::applicationPid()).arg(counter.fetchAndAddRelaxed(1));
}

QString FreshCopy(const QString& file)
{
    const QString copy = FreshName(file);
    // A missing file leaves no copy, and QSettings then starts empty.
    if (QFileInfo::exists(file)) QFile::copy(file, copy);
    return copy;
}

}  // namespace

QVariant iniValue(const QString& file, const QString& key)
{
    const QString copy = FreshCopy(file);
    QVariant value;
    {
        // The inner scope destroys the QSettings object before its file is removed.
        const QSettings ini(copy, QSettings::IniFormat);
        value = ini.value(key);
    }
    QFile::remove(copy);
    return value;
}

QStringList iniKeys(const QString& file)
{
    const QString copy = FreshCopy(file);
    QStringList keys;
    {
        const QSettings ini(copy, QSettings::IniFormat);
        keys = ini.allKeys();
    }
    QFile::remove(copy);
    return keys;
}

bool iniSetValues(const QString& file, const QList<QPair<QString, QVariant>>& values)
{
    const QString copy = FreshCopy(file);
    {
        QSettings ini(copy, QSettings::IniFormat);
        for (const auto& v : values) ini.setValue(v.first, v.second);
        ini.sync();
        if (ini.status() != QSettings::NoError) return false;
    }
    // On POSIX systems std::rename replaces an existing target, which QFile::rename refuses to do.
    return std::rename(QFile::encodeName(copy).constData(), QFile::encodeName(file).constData()) == 0;
}

}  // namespace fixtures
