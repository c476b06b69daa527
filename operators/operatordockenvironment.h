// What the HDR operator dock needs of the windows around it: the settings
// store's safety question, the main window's de-ghost recomputations, its
// merged picture, the image preview's preview-mode toggle, the usage counters
// and the depth-map saving. The default answers are those of "that window
// does not exist"; the main window installs its own instance.
//
// The dock's six de-ghosting controls are also the RAW development window's:
// every change in the dock is handed on through SetRawDevelopmentDeGhost, so
// the RAW development options (the one store the loads and merges read) hold
// the dock's de-ghosting.
#pragma once

#include <QString>

#include "seriesservices.h"

class HDROperatorDockWidget;

struct IOperatorDockEnvironment {
    virtual ~IOperatorDockEnvironment() = default;

    // The settings store's "Sicherheitsabfragen immer anzeigen" (checked).
    virtual bool AskForConfirmation() const { return true; }
    // The main window's de-ghost recomputations.
    virtual void DeGhostFull() {}
    virtual void DeGhostHDROnly() {}
    virtual void DeGhostErase() {}
    // The main window saves the series' depth map (asks for the file).
    virtual void SaveDepthMap() {}
    // Usage counters; nothing without statistics.
    virtual void HandleStatisticValue(const QString& key, int value)
    {
        (void)key;
        (void)value;
    }
    // The current merged picture (16-bit RGB) and its size; null when none.
    virtual unsigned short* GetActualHDRBuffer(int* width, int* height)
    {
        *width = 0;
        *height = 0;
        return nullptr;
    }
    // Whether the image preview's preview-mode toggle is visible.
    virtual bool IsPreviewModeButtonVisible() const { return false; }
    // The paint toolbar's panorama state follows the de-ghost panorama check.
    virtual void SetPaintPanoramaState(bool on) { (void)on; }
    // The dock's de-ghosting changed: the RAW development window takes the
    // values over from the dock. Without that window they go straight into
    // the RAW development options, and the panorama state to the toolbar.
    virtual void SetRawDevelopmentDeGhost(const HDROperatorDockWidget& dock);
};

namespace OperatorDockEnvironment {
// The installed environment, or the neutral default.
IOperatorDockEnvironment& Get();
// Installs (null removes) an environment; returns the previous one.
IOperatorDockEnvironment* Set(IOperatorDockEnvironment* environment);
}  // namespace OperatorDockEnvironment
