// What the exposure series reads from the windows around it: the HDR operator
// dock (fusion method, scene metric, compression slider, depth-map and
// black/white-point check boxes), the RAW development window (de-ghosting
// controls) and the main window (its reactions to a new merge). The model
// does not know those windows; each is reached through a small interface with
// one process-wide instance that the window installs when it is created and
// removes when it goes. Without an installed instance every question gets the
// control's value after the window's construction, and every notification
// does nothing.
//
// All services are used on the GUI thread.
#pragma once

// The HDR operator dock.
struct ISeriesOperatorDockService {
    virtual ~ISeriesOperatorDockService() = default;

    // Index of the fusion combo box: 0 "Diskrete Fusion (standard)",
    // 1 "Integrale Fusion (Ultra HDR)" (the dock starts on 1).
    virtual int FusionIndex() const { return 1; }
    // Index 0..6 of the scene-metric combo box ("Metrik: Tageslicht" first).
    virtual int FusionMetricIndex() const { return 0; }
    // Fraction 0..1 of the compression slider "HDR-Dynamik" (centre 0.5).
    virtual float SigmoidFraction() const { return 0.5f; }
    // "Tiefenkarte invertieren" (unchecked at construction).
    virtual bool DepthMapInverted() const { return false; }
    // "gewogener Schwarz-Weißpunkt" (checked at construction).
    virtual bool WeighedBlackWhitePoint() const { return true; }
};

// The RAW development window's de-ghosting group. The default answers are
// the RAW development options (rawsettings.h) as the current run sees them;
// tests install their own.
struct ISeriesRawDevelopmentService {
    virtual ~ISeriesRawDevelopmentService() = default;

    // Fraction 0..1 of the blend slider "Intensität" (centre 0.5, value 100).
    virtual float DeGhostBlendFraction() const;
    // "use local MTB" (checked by default).
    virtual bool DeGhostLocal() const;
    // Index 0..3 of the local method list (2 "Menschen/Tiere" by default).
    virtual int DeGhostLocalMethod() const;
};

// The main window around a merge.
struct ISeriesMainWindowService {
    virtual ~ISeriesMainWindowService() = default;

    // A merge starts: the window enables "Projekt speichern", counts the
    // computation (unselecting every undo-timeline entry after the second)
    // and updates its title.
    virtual void HDRComputationStarted() {}
    // Fits the central preview after the first result of a new series.
    virtual void FitToScreenOnFirstCalculation() {}
    // Whether the compare window is shown, and its refresh.
    virtual bool IsCompareWindowVisible() const { return false; }
    virtual void UpdateCompareWindow() {}
};

namespace SeriesServices {
// The installed instances, or the defaults when none is installed.
ISeriesOperatorDockService& OperatorDock();
ISeriesRawDevelopmentService& RawDevelopment();
ISeriesMainWindowService& MainWindow();

// Install (or with null remove) an instance; the caller keeps ownership.
// Each returns the instance installed before (null: none).
ISeriesOperatorDockService* SetOperatorDock(ISeriesOperatorDockService* service);
ISeriesRawDevelopmentService* SetRawDevelopment(ISeriesRawDevelopmentService* service);
ISeriesMainWindowService* SetMainWindow(ISeriesMainWindowService* service);
}  // namespace SeriesServices
