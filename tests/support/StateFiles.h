// Plain state structs in INI files, as a project keeps them: a state saved
// and reopened through a second settings object, files written the way
// earlier versions wrote them, and their bytes. Every file lies in a
// temporary folder of its own that goes with the object.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>

#include <utility>

namespace fixtures {

class StateFiles {
public:
    QString Path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }

    // The file `name` written through `fill(settings)` (the calls of an
    // earlier version, say); its path.
    template <class Fill>
    QString Written(const char* name, Fill fill) const
    {
        QSettings settings(Path(name), QSettings::IniFormat);
        fill(settings);
        settings.sync();
        return Path(name);
    }

    // The file at `path` read with fresh settings through
    // `read(settings, state)` onto `start`: what was read.
    template <class S, class Read>
    static S ReadBack(const QString& path, S start, Read read)
    {
        QSettings settings(path, QSettings::IniFormat);
        read(settings, start);
        return start;
    }

    // `saved` written into the file `name` through `write(settings, saved)`,
    // then read back onto `start` as a reopened project reads it.
    template <class S, class Write, class Read>
    S SaveAndReopen(const S& saved, S start, Write write, Read read, const char* name = "saved.ini") const
    {
        return ReadBack(Written(name, [&](QSettings& settings) { write(settings, saved); }), std::move(start), read);
    }

    // The file `name` holding exactly `text`; its path.
    QString WithText(const char* name, const QByteArray& text) const
    {
        QFile file(Path(name));
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(text);
        return Path(name);
    }

    // The bytes of the file `name`; empty when it cannot be read.
    QByteArray Bytes(const char* name) const
    {
        QFile file(Path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QTemporaryDir m_dir;
};

}  // namespace fixtures
