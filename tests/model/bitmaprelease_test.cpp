// Decoded bitmaps given back on the releasing thread: every one handed over is
// unloaded by the time Wait returns, a null hand-over is nothing, and the
// releasing thread keeps serving after a wait.
#include <FreeImage.h>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "bitmaprelease.h"

namespace {

struct ReleaseCase {
    const char* name;
    int bitmaps;
    int side;
    int rounds;
};

class BitmapReleaseTest : public ::testing::TestWithParam<ReleaseCase> {};

TEST_P(BitmapReleaseTest, EveryHandedOverBitmapIsUnloadedWhenWaitReturns)
{
    const ReleaseCase c = GetParam();
    for (int round = 0; round < c.rounds; ++round) {
        for (int i = 0; i < c.bitmaps; ++i) {
            FIBITMAP* b = FreeImage_Allocate(c.side, c.side, 24);
            ASSERT_NE(b, nullptr);
            BitmapRelease::Later(b);
            BitmapRelease::Later(nullptr);
        }
        BitmapRelease::Wait();
        EXPECT_EQ(BitmapRelease::Pending(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BitmapReleaseTest,
                         ::testing::Values(ReleaseCase{"None", 0, 8, 1}, ReleaseCase{"One", 1, 300, 1},
                                           ReleaseCase{"ManySmall", 200, 16, 2},
                                           ReleaseCase{"SomeLarge", 6, 2000, 3}),
                         [](const ::testing::TestParamInfo<ReleaseCase>& info) { return std::string(info.param.name); });

TEST(BitmapReleaseThreads, HandOversFromSeveralThreadsAreAllServed)
{
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 50; ++i)
                BitmapRelease::Later(FreeImage_Allocate(32, 32, 24));
        });
    for (std::thread& t : threads)
        t.join();
    BitmapRelease::Wait();
    EXPECT_EQ(BitmapRelease::Pending(), 0);
}

}  // namespace
