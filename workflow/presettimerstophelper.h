// Keeps the presets dock's thumbnail timer quiet while the main window
// computes a preset: the thumbnails and the main result share the engine,
// which runs one computation at a time. Every such computation holds one
// guard on its stack; the first guard stops the timer, the last one to go
// restarts it (20 ms interval). GUI thread only.
#pragma once

#include <functional>

class HDRPresetTimerStopHelper {
public:
    HDRPresetTimerStopHelper();
    ~HDRPresetTimerStopHelper();
    HDRPresetTimerStopHelper(const HDRPresetTimerStopHelper&) = delete;
    HDRPresetTimerStopHelper& operator=(const HDRPresetTimerStopHelper&) = delete;

    // How the timer is stopped and restarted; the presets dock installs both
    // (empty functions: nothing to stop).
    static void SetTimerControl(std::function<void()> stop, std::function<void()> restart);

    // The number of guards open now.
    static unsigned m_uiRefCnt;
};
