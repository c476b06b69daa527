#include "hdricons.h"

#include <QIcon>
#include <QStringList>

namespace HDRIcons {

void InstallTheme()
{
    QStringList paths = QIcon::themeSearchPaths();
    if (!paths.contains(":/icons")) {
        paths.prepend(":/icons");
        QIcon::setThemeSearchPaths(paths);
    }
    QIcon::setThemeName(kThemeName);
}

}  // namespace HDRIcons
