/*
 * Moves the RAW options between memory and an ini file through one constant table, in which an
 * entry pairs a key text with a value type, a function that finds the field and, for numbers, the
 * accepted range. Read and Write pass the same table to KeyTable, so an entry added there takes
 * effect in both directions. Nothing is kept between calls: each opens its own QSettings on the
 * path it is given.
 */
#include "rawdevelopmentfile.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include "QZ_Global.h"

namespace RawDevelopmentFile {

namespace {

using S = SRawDevelopmentSettings;

// The nine type flags are elements of one array, so the index is a template argument: ImageType<0>
// to ImageType<8> are nine separate functions, each returning the address of its own element.
template <int I>
void* ImageType(S& s)
{
    return &s.m_bImageType[I];
}

// These helpers serve the table only and are undefined after it. A range macro expands to two
// initialisers, lowest and highest: HDRQ_RAW_ITEMS(16) becomes 0 and 15, so 15 is the last index
// accepted.
#define HDRQ_RAW_FIELD(member) HDRQ_KEY_FIELD(S, member)
// A list of `items` entries; the image size percentage; a slider fraction.
#define HDRQ_RAW_ITEMS(items) 0, (items) - 1
#define HDRQ_RAW_SCALE kMinScale, kMaxScale
#define HDRQ_RAW_FRACTION 0, 1

// Bool entries give no range. Too many entries fail to compile, but too few would leave zeroed
// ones at the end, so kKeyCount has to change together with the table. An item count has to follow
// the length of its list in the window, or a valid choice would be refused on reading.
constexpr SKey kKeys[kKeyCount] = {
    {"Typ1Button", eBool, ImageType<0>},
    {"Typ2Button", eBool, ImageType<1>},
    {"Typ3Button", eBool, ImageType<2>},
    {"Typ4Button", eBool, ImageType<3>},
    {"Typ5Button", eBool, ImageType<4>},
    {"Typ6Button", eBool, ImageType<5>},
    {"Typ7Button", eBool, ImageType<6>},
    {"Typ8Button", eBool, ImageType<7>},
    {"Typ9Button", eBool, ImageType<8>},
    {"m_pColorspaceGroupBox", eBool, HDRQ_RAW_FIELD(m_bColorspaceGroup)},
    {"m_pColorspaceComboBox", eInt, HDRQ_RAW_FIELD(m_iColorspaceIndex), HDRQ_RAW_ITEMS(16)},
    {"m_pOrientationCheckBox", eBool, HDRQ_RAW_FIELD(m_bAutoRotate)},
    {"m_pScaleSpinBox", eDouble, HDRQ_RAW_FIELD(m_dImageSizePercent), HDRQ_RAW_SCALE},
    {"m_pScaleComboBox", eInt, HDRQ_RAW_FIELD(m_iRescaleFilterIndex), HDRQ_RAW_ITEMS(6)},
    {"m_pWhiteBalanceGroupBox", eBool, HDRQ_RAW_FIELD(m_bWhiteBalanceGroup)},
    {"m_pDenoiseGroupBox", eBool, HDRQ_RAW_FIELD(m_bDenoiseGroup)},
    {"m_pDenoiseQualityButton1", eBool, HDRQ_RAW_FIELD(m_bDenoiseQuality1)},
    {"m_pDenoiseQualityButton2", eBool, HDRQ_RAW_FIELD(m_bDenoiseQuality2)},
    {"m_pDenoiseQualityButton3", eBool, HDRQ_RAW_FIELD(m_bDenoiseQuality3)},
    {"m_pDenoiseSlider", eFloat, HDRQ_RAW_FIELD(m_fDenoiseSlider), HDRQ_RAW_FRACTION},
    {"m_pDenoiseDarkCheckBox", eBool, HDRQ_RAW_FIELD(m_bDenoiseDark)},
    {"m_pDenoiseHotPixelCheckBox", eBool, HDRQ_RAW_FIELD(m_bDenoiseHotPixel)},
    {"m_pOptimizeGroupBox", eBool, HDRQ_RAW_FIELD(m_bOptimizeGroup)},
    {"m_pOptimizeExposureCheckBox", eBool, HDRQ_RAW_FIELD(m_bOptimizeExposure)},
    {"m_pOptimizeDarkGreyCheckBox", eBool, HDRQ_RAW_FIELD(m_bOptimizeDarkGrey)},
    {"m_pOptimizeLightsCheckBox", eBool, HDRQ_RAW_FIELD(m_bOptimizeLights)},
    {"m_pOptimizeUseSensorDataCheckBox", eBool, HDRQ_RAW_FIELD(m_bOptimizeUseSensorData)},
    {"m_pAlignmentGroupBox", eBool, HDRQ_RAW_FIELD(m_bAlignmentGroup)},
    {"m_pAlignmentQualityButton1", eBool, HDRQ_RAW_FIELD(m_bAlignmentQuality1)},
    {"m_pAlignmentQualityButton2", eBool, HDRQ_RAW_FIELD(m_bAlignmentQuality2)},
    {"m_pAlignmentQualityButton3", eBool, HDRQ_RAW_FIELD(m_bAlignmentQuality3)},
    {"m_pAlignmentQualityButton4", eBool, HDRQ_RAW_FIELD(m_bAlignmentQuality4)},
    {"m_pAlignmentAutoCropCheckBox", eBool, HDRQ_RAW_FIELD(m_bAlignmentAutoCrop)},
    {"m_pAlignmentReduceArtifactsComboBox", eInt, HDRQ_RAW_FIELD(m_iAlignmentInterpolationIndex), HDRQ_RAW_ITEMS(7)},
    {"m_pAlignmentDisplacementCheckBox", eBool, HDRQ_RAW_FIELD(m_bAlignmentDisplacement)},
    {"m_pAlignmentRotateCheckBox", eBool, HDRQ_RAW_FIELD(m_bAlignmentRotate)},
    {"m_pAlignmentZoomCheckBox", eBool, HDRQ_RAW_FIELD(m_bAlignmentZoom)},
    {"m_pAlignmentDetailCheckBox", eBool, HDRQ_RAW_FIELD(m_bAlignmentDetail)},
    {"m_pAlignmentMicroDetailsCheckBox", eBool, HDRQ_RAW_FIELD(m_bAlignmentMicroDetails)},
    {"m_pAlignmentAlignGeneticCheckBox", eBool, HDRQ_RAW_FIELD(m_bAlignmentMultiPass)},
    {"m_pDeGhostGroupBox", eBool, HDRQ_RAW_FIELD(m_bDeGhostGroup)},
    {"m_pDeGhostLocalCheckBox", eBool, HDRQ_RAW_FIELD(m_bDeGhostLocal)},
    {"m_pDeGhostLocalComboBox", eInt, HDRQ_RAW_FIELD(m_iDeGhostLocalMethod), HDRQ_RAW_ITEMS(4)},
    {"m_pDeGhostBlendSlider", eFloat, HDRQ_RAW_FIELD(m_fDeGhostBlendSlider), HDRQ_RAW_FRACTION},
    {"m_pDeGhostSlider", eFloat, HDRQ_RAW_FIELD(m_fDeGhostSlider), HDRQ_RAW_FRACTION},
    {"m_pDeGhostPanoramaCheckBox", eBool, HDRQ_RAW_FIELD(m_bDeGhostPanorama)},
    {"m_pShowAgainCheckBox", eBool, HDRQ_RAW_FIELD(m_bShowAgain)},
};

#undef HDRQ_RAW_FIELD
#undef HDRQ_RAW_ITEMS
#undef HDRQ_RAW_SCALE
#undef HDRQ_RAW_FRACTION

}  // namespace

// The pointer carries no length and the table has no end mark: callers walk kKeyCount entries. The
// table is static, so the pointer stays valid.
const SKey* Keys() { return kKeys; }

QString Path() { return QDir::homePath() + "/HDR Quorbel 4 Pro/rawdev.ini"; }

void Read(const QString& path, SRawDevelopmentSettings& options)
{
    if (!QFileInfo::exists(path)) return;
    const QSettings settings(path, QSettings::IniFormat);
    KeyTable::Read(settings, kKeys, options);
}

bool Write(const QString& path, const SRawDevelopmentSettings& options)
{
    // The result is not checked here, because a folder that could not be created shows up as a
    // write error further down.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSettings settings(path, QSettings::IniFormat);
    KeyTable::Write(settings, kKeys, options);
    // QSettings delays its writing. Without this call the status below could still read NoError
    // although the file cannot be written.
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        GUI::LogLine("HDRRAWDevelopmentWindow::ToSettings() -> \"" + path + "\" could not be written.");
        return false;
    }
    return true;
}

}  // namespace RawDevelopmentFile
