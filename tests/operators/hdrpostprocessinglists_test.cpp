// The icon names of the dock's buttons, menus and layer states resolve in the
// compiled-in icon theme.
#include <gtest/gtest.h>

#include <QIcon>

namespace {

// A list kept by hand, so an icon name newly used in the dock has to be added here to be covered.
// Names must match the theme entries in full, including suffixes such as "+selective".
const char* const kIconNames[] = {
    "HDRBrowser", "GeometryEdit", "GeometryCopy", "GeometryPaste", "GeometryDelete", "TextureSelect", "Play",
    "Pipette", "PositionPicker", "RadiusDisplay", "KontextMenuInactive", "KontextMenuActive", "KontextMenuTMadd",
    "KontextMenuDuplicate", "KontextMenuToDefault", "KontextMenuTop", "KontextMenuBottom", "KontextMenuDelete",
    "KontextMenuDeleteAll", "StacklistAllActive", "StacklistUptothis", "StacklistOnlythis", "StacklistAllInActive",
    "Layer_00_normal", "Layer_01_lighten", "Layer_00_normal+selective", "Layer_01_lighten+selective",
    "Layer_xx_impossible", "FilterListAllActive", "FilterListAllInActive", "FilterListEnhanceActive",
    "FilterListEnhanceInActive", "FilterListGeometryActive", "FilterListGeometryInActive",
    "FilterListLuminanceActive", "FilterListLuminanceInActive", "FilterListColorActive", "FilterListColorInActive",
    "FilterListSmoothActive", "FilterListSmoothInActive", "FilterListArtisticActive", "FilterListArtisticInActive",
    "FilterListPanoramaActive", "FilterListPanoramaInActive"};

TEST(DockIcons, EveryNameIsInTheTheme)
{
    // EXPECT lets the loop go on after a failure, so one run reports every unresolved name. Only
    // the lookup by name is tested, not what the icon looks like.
    for (const char* name : kIconNames) EXPECT_TRUE(QIcon::hasThemeIcon(name)) << name;
}

}  // namespace
