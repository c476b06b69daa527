// Compiled translation files for tests: writes a translation source with the
// given messages and compiles it with the toolkit's lrelease.
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace fixtures {

struct STranslation {
    QString context;
    QString source;
    QString translation;
};

// The lrelease program of the installed toolkit (empty when none is found).
QString LReleaseProgram();

// Writes qmPath (a ".qm" file) holding the messages; true on success.
bool WriteTranslationFile(const QString& qmPath, const QString& language,
                          const QVector<STranslation>& messages);

}  // namespace fixtures
