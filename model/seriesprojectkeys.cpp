/*
 * Carries the series and exposure structs to and from a QSettings store through two constant
 * tables, each row of which ties a key name and a value type to one struct field. Reading and
 * writing go through the same table, so a key cannot differ between saving and loading. The
 * exposure table is shared by all exposures; ExposureGroup supplies the prefix that tells them
 * apart. ColourFile and WeightFile name the matching data files from the same index.
 */
#include "seriesprojectkeys.h"

#include <QDir>
#include <QSettings>

#include "keytable.h"

namespace SeriesProjectKeys {

namespace {

// These names already contain their group, so ReadSeries and WriteSeries pass no prefix.
constexpr KeyTable::TKey<SSeries> kSeriesKeys[] = {
    {"ExposureSeries/Size", KeyTable::eUInt, HDRQ_KEY_FIELD(SSeries, uSize)},
    {"ExposureSeries/Width", KeyTable::eUInt, HDRQ_KEY_FIELD(SSeries, uWidth)},
    {"ExposureSeries/Height", KeyTable::eUInt, HDRQ_KEY_FIELD(SSeries, uHeight)},
    {"ExposureSeries/WidthPrev", KeyTable::eUInt, HDRQ_KEY_FIELD(SSeries, uWidthPrev)},
    {"ExposureSeries/HeightPrev", KeyTable::eUInt, HDRQ_KEY_FIELD(SSeries, uHeightPrev)},
    {"ExposureSeries/ScalingFactor", KeyTable::eFloat, HDRQ_KEY_FIELD(SSeries, fScalingFactor)},
};

// These names are relative: with index 3, "Active" is stored as "Exposure0003/Active". Renaming
// one makes existing projects fall back to the default for that field.
constexpr KeyTable::TKey<SExposure> kExposureKeys[] = {
    {"FileName", KeyTable::eString, HDRQ_KEY_FIELD(SExposure, sFileName)},
    {"FilePath", KeyTable::eString, HDRQ_KEY_FIELD(SExposure, sFilePath)},
    {"Active", KeyTable::eBool, HDRQ_KEY_FIELD(SExposure, bActive)},
    {"Master", KeyTable::eBool, HDRQ_KEY_FIELD(SExposure, bMaster)},
    {"Dark", KeyTable::eBool, HDRQ_KEY_FIELD(SExposure, bDark)},
    {"Flat", KeyTable::eBool, HDRQ_KEY_FIELD(SExposure, bFlat)},
    {"Synthetic", KeyTable::eBool, HDRQ_KEY_FIELD(SExposure, bSynthetic)},
    {"GlobalWeight", KeyTable::eFloat, HDRQ_KEY_FIELD(SExposure, fGlobalWeight)},
    {"ExposureValue", KeyTable::eFloat, HDRQ_KEY_FIELD(SExposure, fExposureValue), 0.0, 1.0},
    {"AvgLuminance", KeyTable::eFloat, HDRQ_KEY_FIELD(SExposure, fAvgLuminance)},
};

// Four digits are a minimum width: 12 gives "Exposure0012/" and 12345 gives "Exposure12345/".
QString ExposureGroup(int index) { return QString::asprintf("Exposure%04i/", index); }

}  // namespace

SSeries ReadSeries(const QSettings& settings)
{
    SSeries series;
    KeyTable::Read(settings, kSeriesKeys, series);
    return series;
}

void WriteSeries(QSettings& settings, const SSeries& series) { KeyTable::Write(settings, kSeriesKeys, series); }

SExposure ReadExposure(const QSettings& settings, int index)
{
    SExposure exposure;
    KeyTable::Read(settings, kExposureKeys, exposure, ExposureGroup(index));
    return exposure;
}

void WriteExposure(QSettings& settings, int index, const SExposure& exposure)
{
    KeyTable::Write(settings, kExposureKeys, exposure, ExposureGroup(index));
}

namespace {
// The pattern is used as a printf format, so it must hold exactly one int conversion. Index 7 with
// the colour pattern gives "CMap0007.dat".
QString DataFile(const QString& folder, const char* pattern, int index)
{
    return QDir::toNativeSeparators(folder + QLatin1Char('/') + QString::asprintf(pattern, index));
}
}  // namespace

QString ColourFile(const QString& dataFolder, int index) { return DataFile(dataFolder, "CMap%04i.dat", index); }

QString WeightFile(const QString& dataFolder, int index) { return DataFile(dataFolder, "MWMap%04i.dat", index); }

}  // namespace SeriesProjectKeys
