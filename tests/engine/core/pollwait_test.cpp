#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "core/pollwait.h"

// A flag raised by another thread within the polling time is seen; one never
// raised is given up on; and with every processor taken by working threads,
// a poller looks once and does not take processor time from them.
TEST(PollBriefly, SeesWorkThatComesAndLooksOnceWhenTheProcessorsAreTaken)
{
    // The polling itself under a fixed placement, whatever else runs.
    const mp_share::Placement saved = mp_share::GetPlacement();
    mp_share::SetPlacement(mp_share::Placement::Kept);
    // Band threads of earlier tests poll only for a moment after their last band.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::atomic<bool> flag{false};
    std::thread raiser([&] {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        flag.store(true);
    });
    int looks = 0;
    // The raiser may be slow to start on a busy machine: poll in rounds.
    bool seen = false;
    for (int round = 0; round < 500 && !seen; ++round)
        seen = MP_PollBriefly([&] {
            ++looks;
            return flag.load();
        });
    raiser.join();
    EXPECT_TRUE(seen);
    EXPECT_GT(looks, 1);

    looks = 0;
    EXPECT_FALSE(MP_PollBriefly([&] {
        ++looks;
        return false;
    }));
    EXPECT_GT(looks, 1);

    std::vector<std::unique_ptr<mp_poll::Working>> working;
    for (unsigned i = 0; i < std::max(1u, std::thread::hardware_concurrency()) + 64; ++i)
        working.push_back(std::make_unique<mp_poll::Working>());
    looks = 0;
    EXPECT_FALSE(MP_PollBriefly([&] {
        ++looks;
        return false;
    }));
    EXPECT_EQ(looks, 1);
    EXPECT_FALSE(mp_poll::EnterPolling());
    working.clear();
    EXPECT_FALSE(mp_poll::Crowded());
    ASSERT_TRUE(mp_poll::EnterPolling());
    mp_poll::LeavePolling();
    mp_share::SetPlacement(saved);
}
