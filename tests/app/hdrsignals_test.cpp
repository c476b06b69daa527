// SIGTERM and SIGINT reach the GUI thread as a call of the close handler.
#include "hdrsignals.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <csignal>

namespace {

TEST(TerminationSignalsTest, EachSignalRunsTheHandlerOnTheEventLoop)
{
    int calls = 0;
    CTerminationSignals handler([&] { ++calls; });
    ASSERT_TRUE(handler.IsInstalled());
    const int kinds[] = {SIGTERM, SIGINT, SIGTERM};
    int expected = 0;
    for (int kind : kinds) {
        std::raise(kind);
        ++expected;
        // The handler itself only wrote into the pipe: the call comes with
        // the event loop.
        EXPECT_EQ(calls, expected - 1) << kind;
        QElapsedTimer waited;
        waited.start();
        while (calls < expected && waited.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        EXPECT_EQ(calls, expected) << kind;
    }
    // A second installation while one is active installs nothing.
    CTerminationSignals second([] {});
    EXPECT_FALSE(second.IsInstalled());
}

}  // namespace
