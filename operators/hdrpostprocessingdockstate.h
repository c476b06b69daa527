// What the post-processing dock ("Expertenmodus") keeps in a project file,
// as a plain struct with one key table that both saving and loading walk.
//
// Some keys are only written: the film type, its intensity and grain, the
// structure assistant and the magnifier are not taken from a project (the
// film type and structure start afresh, the magnifier follows the dock's
// own sections file). Two keys of earlier versions are only read: the dock's
// mode buttons.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "stencildata.h"

class QSettings;

struct SPostProcessingDockState {
    static constexpr int kCategories = 6;
    static constexpr int kOptimizers = 5;
    static constexpr int kStructureTypes = 11;

    // ---- read and written
    bool bToneMapping = false;
    bool bPostProcess = false;
    std::array<bool, kCategories> abCategory{};
    bool bPanoramaButton = false;
    bool bPanoramaMode = false;
    bool bRadiusDisplay = false;
    // Read only together.
    float fGreyHue = 0.5f;
    float fGreySaturation = 0.0f;
    int iFilmPrePost = 1;
    int iTonemappingMultipleMode = 0;
    float fEdgeProtect = 0.5f;
    std::array<bool, kOptimizers> abOptimizerChecked{};
    std::array<float, kOptimizers> afOptimizerTrend{};
    int iOptimizeType = 0;
    bool bPOIActive = false;
    float fPOIX = 0.5f;
    float fPOIY = 0.5f;
    float fPOISize = 0.5f;
    bool bPOIOnSave = false;
    // The stencil painter's stencils; none without the painter.
    std::optional<std::vector<SStencilData>> stencils;
    bool bStencilActive = false;
    bool bSelectivePainterActive = false;
    bool bSelectivePainterOptimize = false;
    int iScaSelectIndex = 0;

    // ---- only written
    bool bRadar = false;
    int iFilmType = 0;
    float fFilmIntensity = 0.0f;
    float fFilmGrain = 0.0f;
    int iStructureType = 0;
    float fStructureSmooth = 0.25f;
    std::array<float, 4> afStructure{1.0f, 1.0f, 1.0f, 1.0f};
    std::array<std::array<float, 4>, kStructureTypes> aafStructureRecover{};
    std::array<float, 2> afRadarActual{0.5f, 0.5f};
    std::array<float, 2> afRadarLast{0.5f, 0.5f};
    bool bRadarLocked = false;

    // ---- only read
    bool bExpertMode = false;
    bool bFinishMode = false;

    bool operator==(const SPostProcessingDockState&) const = default;
};

namespace PostProcessingDockState {

// Reads every key the file holds onto `state` (a missing or unreadable key
// keeps the field). The grey conversion is read only when both its keys are
// there; stencils only when `state` has a stencil list, which the stored
// amount (at most the painter's 200) replaces.
void Read(const QSettings& settings, SPostProcessingDockState& state);
// Writes every written key; the stencil keys only when `state` has a list.
void Write(QSettings& settings, const SPostProcessingDockState& state);

}  // namespace PostProcessingDockState
