// The tools tests run in a QApplication on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>

#include <clocale>
#include <cstdlib>

#include <FreeImage.h>

#include "hdrcursor.h"

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (!std::getenv("HDRQ_APP_DIR") || !*std::getenv("HDRQ_APP_DIR")) setenv("HDRQ_APP_DIR", HDRQ_BINARY_DIR "/app", 1);
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    FreeImage_Initialise(FALSE);
    // The windows' cursors need their pictures (the main window does this).
    HDRCursor::Init();
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    HDRCursor::Release();
    return result;
}
