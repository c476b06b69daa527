/*
 * Reads the gallery through the global dock pointer, which may be null. ListedPresets filters the
 * tiles through Preset, so both agree on which presets count as loaded.
 */
#include "hdrpresetsdockstate.h"

#include "hdrpresetgroupbox.h"
#include "hdrpresetsdock.h"

namespace PresetsDockState {

std::vector<SListedPreset> ListedPresets()
{
    std::vector<SListedPreset> presets;
    if (!g_pHDRPresetsDockWidget) return presets;
    // iIndex stays the tile's place: if tile 1 of 0 to 2 failed, the list holds 0 and 2.
    for (int i = 0; i < g_pHDRPresetsDockWidget->PresetCount(); ++i)
        if (Preset(i)) presets.push_back({i, g_pHDRPresetsDockWidget->GetPresetGroupBox(unsigned(i))->title()});
    return presets;
}

CPostProcessing* Preset(int index)
{
    HDRPresetsDockWidget* dock = g_pHDRPresetsDockWidget;
    if (!dock || index < 0 || index >= dock->PresetCount()) return nullptr;
    const HDRPresetGroupBox* tile = dock->GetPresetGroupBox(unsigned(index));
    return tile && !tile->m_bLoadFailed ? tile->m_pPostProcessing : nullptr;
}

}  // namespace PresetsDockState
