// INI files read and written through QSettings without its process-wide
// cache: QSettings keeps parsed files by path and renews them only when the
// size or time stamp changed, so a file rewritten by other code within the
// same millisecond at the same size would read stale. Every call here works
// on a copy under a name never used before.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace fixtures {

// The value of a key (invalid when absent).
QVariant iniValue(const QString& file, const QString& key);
// Every key of the file.
QStringList iniKeys(const QString& file);
// Sets the keys (creating the file if needed) and renames the result over
// the file; true on success.
bool iniSetValues(const QString& file, const QList<QPair<QString, QVariant>>& values);

}  // namespace fixtures
