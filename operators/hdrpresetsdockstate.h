// What the preset gallery offers to the windows that process beside it (the
// batch window): its presets and a pause of its thumbnails, without reaching
// into its tiles.
#pragma once

#include <QString>

#include <vector>

class CPostProcessing;

// While at least one guard lives, the gallery's thumbnail timer is stopped;
// when the last one ends, the timer starts again with 20 ms.
class HDRPresetTimerStopHelper {
public:
    HDRPresetTimerStopHelper();
    ~HDRPresetTimerStopHelper();
    HDRPresetTimerStopHelper(const HDRPresetTimerStopHelper&) = delete;
    HDRPresetTimerStopHelper& operator=(const HDRPresetTimerStopHelper&) = delete;

    static unsigned int m_uiRefCnt;
};

namespace PresetsDockState {

// A preset of the gallery: its tile's place and title.
struct SListedPreset {
    int iIndex = 0;
    QString sTitle;
    bool operator==(const SListedPreset&) const = default;
};

// The gallery's presets that loaded, in gallery order; empty without the
// gallery.
std::vector<SListedPreset> ListedPresets();
// The preset of the tile at `index`; null when there is no such tile or its
// preset did not load.
CPostProcessing* Preset(int index);

}  // namespace PresetsDockState
