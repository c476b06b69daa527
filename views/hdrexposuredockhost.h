// What the exposure dock and its rows need of the main window: its current
// series, clearing the selection marks of every row, the forced HDR
// recomputation and the weight-map editing state. The main window installs
// one instance when it builds the dock; without one the dock works on the
// process-wide series and the main-window operations do nothing.
#pragma once

class CExposureSeries;

struct IExposureDockHost {
    virtual ~IExposureDockHost() = default;

    // The main window's current series (the process-wide one by default).
    virtual CExposureSeries* CurrentSeries();
    // Clears the selected flag of every exposure row.
    virtual void ClearAllSelectedExposureDockStates() {}
    // Recomputes the HDR image and refreshes the exposure display.
    virtual void UpdateHDRForced(bool force) { (void)force; }
    // Whether weight-map painting is switched on.
    virtual bool IsWeightMapEditing() const { return false; }
    // Refreshes the paint colours (and with select, picks one and switches
    // painting on).
    virtual void WeightColorSelected(bool select) { (void)select; }
};

namespace ExposureDockHost {
// The installed host, or a neutral one.
IExposureDockHost& Get();
// Installs (null removes) a host; the caller keeps ownership. Returns the
// previous one.
IExposureDockHost* Set(IExposureDockHost* host);
}  // namespace ExposureDockHost
