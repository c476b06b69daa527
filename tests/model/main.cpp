// The model tests run in a QGuiApplication on the offscreen platform: the
// model creates pixmaps and delivers queued signals, but has no widgets.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include <clocale>
#include <cstdlib>

#include "options.h"

namespace {

// The options object is created on first use, by the model itself as much as
// by the tests (preview and real-time flags), and lives until it is destroyed.
// Giving it back after every test means each test starts with no options
// object and its defaults, whichever tests ran before it in this process.
class OptionsReset : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { COptions::destroy(); }
};

}  // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new OptionsReset);
    return RUN_ALL_TESTS();
}
