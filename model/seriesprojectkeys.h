// The exposure series' keys in a project file: the series' sizes under
// "ExposureSeries/" and one group per exposure ("Exposure%04i/"), each a
// plain struct with one key table that saving, checking and loading read.
#pragma once

#include <QString>

class QSettings;

namespace SeriesProjectKeys {

struct SSeries {
    unsigned uSize = 0;
    unsigned uWidth = 0;
    unsigned uHeight = 0;
    unsigned uWidthPrev = 0;
    unsigned uHeightPrev = 0;
    float fScalingFactor = 0.0f;
    bool operator==(const SSeries&) const = default;
};

struct SExposure {
    QString sFileName;
    QString sFilePath;
    bool bActive = false;
    bool bMaster = false;
    bool bDark = false;
    bool bFlat = false;
    bool bSynthetic = false;
    float fGlobalWeight = 0.0f;
    // A slider position, 0..1 (0.5: as loaded); a value beyond is taken at
    // the slider's end, one that is not a number as 0.5.
    float fExposureValue = 0.5f;
    float fAvgLuminance = 0.0f;
    bool operator==(const SExposure&) const = default;
};

// Missing or unreadable keys read as the struct's defaults.
SSeries ReadSeries(const QSettings& settings);
void WriteSeries(QSettings& settings, const SSeries& series);
SExposure ReadExposure(const QSettings& settings, int index);
void WriteExposure(QSettings& settings, int index, const SExposure& exposure);

// The files the project's data folder holds for exposure `index`: its
// colour picture and its merge weights (native separators).
QString ColourFile(const QString& dataFolder, int index);
QString WeightFile(const QString& dataFolder, int index);

}  // namespace SeriesProjectKeys
