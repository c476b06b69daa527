// What the HDR operator dock needs of the windows around it: the settings
// store's safety question, the main window's de-ghost recomputations, its
// merged picture, the image preview's preview-mode toggle, the usage counters
// and the depth-map saving. The default answers are those of "that window
// does not exist"; the main window installs its own instance.
//
// The RAW development window's six de-ghosting controls are kept in one
// holder that also answers the exposure series' questions about them, so the
// de-ghost choices of the dock reach every merge.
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
};

namespace OperatorDockEnvironment {
// The installed environment, or the neutral default.
IOperatorDockEnvironment& Get();
// Installs (null removes) an environment; returns the previous one.
IOperatorDockEnvironment* Set(IOperatorDockEnvironment* environment);
}  // namespace OperatorDockEnvironment

// The RAW development window's de-ghosting settings.
class CRawDeGhostSettings : public ISeriesRawDevelopmentService {
public:
    bool m_bGroup = false;
    bool m_bLocal = true;
    int m_iLocalMethod = 2;
    float m_fBlend = 0.5f;
    float m_fStrength = 0.5f;
    bool m_bPanorama = false;

    // The process-wide holder (installed as the series' RAW development
    // service by the operator dock).
    static CRawDeGhostSettings& Instance();

    // Copies the operator dock's six de-ghosting settings and passes the
    // panorama state on to the paint toolbar.
    void SetDeGhostValuesFromHDROperator(const HDROperatorDockWidget& dock);

    float DeGhostBlendFraction() const override { return m_fBlend; }
    bool DeGhostLocal() const override { return m_bLocal; }
    int DeGhostLocalMethod() const override { return m_iLocalMethod; }
};
