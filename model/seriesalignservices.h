// What building and aligning a series needs from outside the series' own
// list: the main window's import application and usage statistics, and the
// series operations that run after (or between) the alignment stages - the
// crop of the whole series, the luminance weights from the master, the
// exposure optimisation and the automatic de-ghosting.
//
// The application installs its own object; until then (and in tests that do
// not install one) the defaults below answer: no import application, no
// statistics, the series' own crop, luminance weights from the settings
// store, and no optimisation or de-ghosting.
//
// Threading: GUI thread only; install before a series is built.
#pragma once

#include <QString>

class CExposureSeries;

class ISeriesAlignServices {
public:
    virtual ~ISeriesAlignServices() = default;

    // The host program that handed the images over ("Lightroom" sorts merged
    // file names descending); empty when none.
    virtual QString ImportApplication() const { return QString(); }

    // Counts the value under the key in the main window's usage statistics
    // (added, or kept as a maximum, by the counter's kind); nothing without
    // statistics.
    virtual void StatisticHandleValue(const QString& key, int value)
    {
        (void)key;
        (void)value;
    }

    // Crops every exposure of the series to (x1, y1)..(x2, y2), exclusive,
    // and renews the series' sizes; 0 when cropped.
    virtual long ResizeSeries(CExposureSeries& series, int x1, int y1, int x2, int y2, bool flag);

    // Sets the engine's luminance weights: from the master's full-size
    // picture when the settings store asks for it and a master exists, else
    // from the store's sliders.
    virtual void CreateLuminanceRGBFromMaster(CExposureSeries& series);

    // The exposure optimisation of the series.
    virtual void OptimizeLatitudeExpose(CExposureSeries& series);

    // Automatic de-ghosting of the series' weight maps.
    virtual void CalcDeGhostWeights(CExposureSeries& series, float strength);
};

// The installed services (the defaults when none is installed).
ISeriesAlignServices& SeriesAlignServices();
// Installs services (not owned); null restores the defaults.
void SetSeriesAlignServices(ISeriesAlignServices* services);
