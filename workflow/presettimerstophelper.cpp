/*
 * Counts the open guards in one static counter, calling the installed stop function when the count
 * leaves zero and the restart function when it returns there.
 */
#include "presettimerstophelper.h"

#include <utility>

unsigned HDRPresetTimerStopHelper::m_uiRefCnt = 0;

namespace {
std::function<void()>& StopFunction()
{
    static std::function<void()> f;
    return f;
}
std::function<void()>& RestartFunction()
{
    static std::function<void()> f;
    return f;
}
}  // namespace

void HDRPresetTimerStopHelper::SetTimerControl(std::function<void()> stop, std::function<void()> restart)
{
    StopFunction() = std::move(stop);
    RestartFunction() = std::move(restart);
}

HDRPresetTimerStopHelper::HDRPresetTimerStopHelper()
{
    // Tested before the increment, so a nested guard finds 1 or more and stops nothing again.
    if (m_uiRefCnt == 0 && StopFunction()) StopFunction()();
    ++m_uiRefCnt;
}

HDRPresetTimerStopHelper::~HDRPresetTimerStopHelper()
{
    if (m_uiRefCnt > 0) --m_uiRefCnt;
    if (m_uiRefCnt == 0 && RestartFunction()) RestartFunction()();
}
