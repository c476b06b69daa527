// The application's icon theme "silk": 16 x 16 pictures compiled in under
// ":/icons/silk/16x16", looked up by name with QIcon::fromTheme.
#pragma once

#include <QString>

namespace HDRIcons {

inline constexpr const char* kThemeName = "silk";

// The attribution the about text shows for the icon pictures.
inline constexpr const char* kSilkAttribution =
    "Icons: Silk icon set 1.3 by Mark James (http://www.famfamfam.com/lab/icons/silk/), "
    "licensed under the Creative Commons Attribution 2.5 License.";

// Makes "silk" the application's icon theme (the compiled-in folder first on
// the theme search path).
void InstallTheme();

}  // namespace HDRIcons
