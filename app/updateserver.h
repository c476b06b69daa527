// Where the background downloads come from: the key "server" of the
// installation's "settings/update.ini" (the environment variable
// HDRQ_UPDATE_SERVER overrides it), and the maker's web site of the logo
// button (key "makerpage" there). An empty or unusable server address means
// no request at all.
#pragma once

#include <QString>
#include <QUrl>

namespace UpdateServer {

// The server address, empty when none is configured or it is not an address
// the downloader would fetch.
QUrl ServerAddress();
// The server's base folder "quorbel/int/" with the given file name; invalid
// when there is no usable server.
QUrl FileAddress(const QString& fileName);
// The maker's web site; empty when not configured.
QString MakerPage();

}  // namespace UpdateServer
