/*
 * Finds an executable lrelease, writes the messages to a temporary XML source beside the target,
 * and runs the program on it to produce the .qm file. Without the program nothing is written and
 * the result is false.
 */
#include "TranslationFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcess>
#include <QTextStream>

namespace fixtures {

QString LReleaseProgram()
{
    const QStringList candidates = {
        QLibraryInfo::path(QLibraryInfo::BinariesPath) + "/lrelease",
        QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + "/lrelease",
        "/usr/lib/qt6/bin/lrelease",
    };
    for (const QString& c : candidates)
        if (QFileInfo(c).isExecutable())
            return c;
    return QString();
}

bool WriteTranslationFile(const QString& qmPath, const QString& language, const QVector<STranslation>& messages)
{
    const QString program = LReleaseProgram();
    if (program.isEmpty())
        return false;
    QDir().mkpath(QFileInfo(qmPath).absolutePath());
    // For a.qm the source is a.qm.ts, in the folder just created.
    const QString tsPath = qmPath + ".ts";
    {
        // The inner scope flushes the stream and closes the file before lrelease reads it.
        QFile ts(tsPath);
        if (!ts.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        QTextStream out(&ts);
        out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n<TS version=\"2.1\" language=\""
            << language.toHtmlEscaped() << "\">\n";
        // Each message gets its own context element, even when several share a context name;
        // escaping keeps &, < and quotes from breaking the XML.
        for (const STranslation& m : messages) {
            out << "<context><name>" << m.context.toHtmlEscaped() << "</name><message><source>"
                << m.source.toHtmlEscaped() << "</source><translation>" << m.translation.toHtmlEscaped()
                << "</translation></message></context>\n";
        }
        out << "</TS>\n";
    }
    QProcess p;
    p.start(program, {"-silent", tsPath, "-qm", qmPath});
    // A failed start, a run over 60 seconds, a crash and a nonzero exit code all count as failure.
    const bool ok = p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    QFile::remove(tsPath);
    return ok && QFileInfo::exists(qmPath);
}

}  // namespace fixtures
