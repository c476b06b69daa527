// The model tests run in a QGuiApplication on the offscreen platform: the
// model creates pixmaps and delivers queued signals, but has no widgets.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include <clocale>
#include <cstdlib>

#include "openclmanager.h"
#include "options.h"

namespace {

// The options object and the OpenCL manager are created on first use, by
// the model itself as much as by the tests, and live until they are
// destroyed. Giving them back after every test means each test starts with
// neither and with their defaults, whichever tests ran before it in this
// process.
class SingletonReset : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        COptions::destroy();
        OpenCLManager::destroy();
    }
};

}  // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new SingletonReset);
    return RUN_ALL_TESTS();
}
