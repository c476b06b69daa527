// The rules for the texts that come from the update server: the welcome
// page's hash, the versions file kept as a copy, version numbers and the
// news text shown in a message box.
#pragma once

#include <QByteArray>
#include <QString>

namespace UpdateTexts {

// This program's own version number (4.41, build 2511).
inline constexpr qint64 kOwnVersion = 404102511;

// The bytes before the first zero byte (all of them without one).
QByteArray UpToZero(const QByteArray& data);
// MD5 of the page text before its first zero byte, 32 lower-case hex digits.
QString WelcomeHash(const QByteArray& data);
// The versions file as it is kept: the text before its first zero byte,
// without the lines whose value starts with "@" (the INI reader would turn
// them into typed values), ending with a line end.
QByteArray VersionsCopy(const QByteArray& data);
// major * 100,000,000 + minor * 100,000 + build in 64 bits; each part is
// clamped to +-1,000,000,000 first so nothing overflows.
qint64 VersionNumber(qint64 major, qint64 minor, qint64 build);
// A link usable in the update notice: http or https with a host.
bool IsWebLink(const QString& link);
// The news text without pictures, resource references and links other than
// http or https ones.
QString SafeNewsHtml(QString html);

}  // namespace UpdateTexts
