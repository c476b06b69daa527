/*
 * Builds the program's folder paths from the environment, the executable's place and the home
 * directory, without checking that they exist.
 */
#include "InstallPaths.h"

#include <QCoreApplication>
#include <QDir>

namespace InstallPaths {

QString appDir()
{
    const QByteArray env = qgetenv("HDRQ_APP_DIR");
    if (!env.isEmpty())
        return QDir::cleanPath(QString::fromLocal8Bit(env));
    // applicationDirPath() needs an application object; before there is one, the current directory
    // takes its place.
    QString exeDir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                  : QDir::currentPath();
    return QDir::cleanPath(exeDir + "/..");
}

QString folder(const QString& sub) { return appDir() + "/" + sub; }

QString userDir() { return QDir::homePath() + "/HDR Quorbel 4 Pro"; }

QString seriesDir() { return QDir::homePath() + "/Quorbel Series"; }

}  // namespace InstallPaths
