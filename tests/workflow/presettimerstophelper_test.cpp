// The thumbnail timer guard: the first guard stops the timer, only the
// outermost one restarts it.
#include "presettimerstophelper.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

TEST(PresetTimerStopHelper, NestedGuardsStopOnceAndRestartOnce)
{
    int stops = 0, restarts = 0;
    HDRPresetTimerStopHelper::SetTimerControl([&] { ++stops; }, [&] { ++restarts; });
    struct {
        int depth;
    } const cases[] = {{1}, {2}, {5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.depth);
        stops = restarts = 0;
        std::vector<std::unique_ptr<HDRPresetTimerStopHelper>> guards;
        for (int i = 0; i < c.depth; ++i) {
            guards.push_back(std::make_unique<HDRPresetTimerStopHelper>());
            EXPECT_EQ(HDRPresetTimerStopHelper::m_uiRefCnt, unsigned(i + 1));
        }
        EXPECT_EQ(stops, 1);
        while (guards.size() > 1) {
            guards.pop_back();
            EXPECT_EQ(restarts, 0);
        }
        guards.pop_back();
        EXPECT_EQ(restarts, 1);
        EXPECT_EQ(HDRPresetTimerStopHelper::m_uiRefCnt, 0u);
    }
    HDRPresetTimerStopHelper::SetTimerControl({}, {});
    // Without a timer control a guard does nothing but count.
    {
        HDRPresetTimerStopHelper guard;
        EXPECT_EQ(HDRPresetTimerStopHelper::m_uiRefCnt, 1u);
    }
    EXPECT_EQ(HDRPresetTimerStopHelper::m_uiRefCnt, 0u);
}

}  // namespace
