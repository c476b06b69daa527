// The application tests run in the application object of the program
// (input lock, crash guard, file-open events) on the offscreen platform.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

#include "hdrapplication.h"
#include "hdricons.h"

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    HDRApplication app(argc, argv, QString());
    std::setlocale(LC_NUMERIC, "C");
    HDRIcons::InstallTheme();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
