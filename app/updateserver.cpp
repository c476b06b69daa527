/*
 * Builds download addresses from a configured server text, read afresh on each call. An empty QUrl
 * is the one sign for "no usable server" and is passed on by FileAddress().
 */
#include "updateserver.h"

#include <QSettings>

#include "InstallPaths.h"
#include "filedownloader.h"

namespace {

QString SettingsFile() { return InstallPaths::folder("settings") + "/update.ini"; }

}  // namespace

namespace UpdateServer {

QUrl ServerAddress()
{
    // A variable that is set but empty still overrides the file and so switches requests off.
    QString text = qEnvironmentVariableIsSet("HDRQ_UPDATE_SERVER")
                       ? qEnvironmentVariable("HDRQ_UPDATE_SERVER")
                       : QSettings(SettingsFile(), QSettings::IniFormat).value("server").toString();
    text = text.trimmed();
    if (text.isEmpty()) return QUrl();
    // Without the final "/", resolved() would replace the last path segment: "/a" would give
    // "/quorbel/int/" instead of "/a/quorbel/int/".
    if (!text.endsWith('/')) text += '/';
    const QUrl url(text, QUrl::StrictMode);
    if (!FileDownloader::IsAllowedAddress(url) || url.hasQuery() || url.hasFragment()) return QUrl();
    return url;
}

QUrl FileAddress(const QString& fileName)
{
    const QUrl server = ServerAddress();
    if (server.isEmpty()) return QUrl();
    return server.resolved(QUrl("quorbel/int/" + fileName));
}

QString MakerPage() { return QSettings(SettingsFile(), QSettings::IniFormat).value("makerpage").toString().trimmed(); }

}  // namespace UpdateServer
