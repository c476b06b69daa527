// Where the installation data lies: beside the executable's folder
// (build/app/bin/HDRQuorbel → build/app/settings, textures, translations, …).
#pragma once

#include <QString>

namespace InstallPaths {
// The installation folder ("app"): the environment variable HDRQ_APP_DIR
// overrides it (tests), else the parent of the executable's folder.
QString appDir();
// appDir() + "/" + sub, e.g. folder("textures").
QString folder(const QString& sub);
// The per-user folder "HDR Quorbel 4 Pro" in the home directory.
QString userDir();
// The folder "Quorbel Series" in the home directory (hand-off files).
QString seriesDir();
}  // namespace InstallPaths
