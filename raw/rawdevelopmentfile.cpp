#include "rawdevelopmentfile.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <algorithm>
#include <cmath>

#include "QZ_Global.h"

namespace RawDevelopmentFile {

namespace {

using S = SRawDevelopmentSettings;

template <int I>
void* ImageType(S& s)
{
    return &s.m_bImageType[I];
}

#define HDRQ_RAW_FIELD(member) [](S& s) -> void* { return &s.member; }

constexpr SKey kKeys[kKeyCount] = {
    {"Typ1Button", eBool, 0, ImageType<0>},
    {"Typ2Button", eBool, 0, ImageType<1>},
    {"Typ3Button", eBool, 0, ImageType<2>},
    {"Typ4Button", eBool, 0, ImageType<3>},
    {"Typ5Button", eBool, 0, ImageType<4>},
    {"Typ6Button", eBool, 0, ImageType<5>},
    {"Typ7Button", eBool, 0, ImageType<6>},
    {"Typ8Button", eBool, 0, ImageType<7>},
    {"Typ9Button", eBool, 0, ImageType<8>},
    {"m_pColorspaceGroupBox", eBool, 0, HDRQ_RAW_FIELD(m_bColorspaceGroup)},
    {"m_pColorspaceComboBox", eInt, 16, HDRQ_RAW_FIELD(m_iColorspaceIndex)},
    {"m_pOrientationCheckBox", eBool, 0, HDRQ_RAW_FIELD(m_bAutoRotate)},
    {"m_pScaleSpinBox", eDouble, 0, HDRQ_RAW_FIELD(m_dImageSizePercent)},
    {"m_pScaleComboBox", eInt, 6, HDRQ_RAW_FIELD(m_iRescaleFilterIndex)},
    {"m_pWhiteBalanceGroupBox", eBool, 0, HDRQ_RAW_FIELD(m_bWhiteBalanceGroup)},
    {"m_pDenoiseGroupBox", eBool, 0, HDRQ_RAW_FIELD(m_bDenoiseGroup)},
    {"m_pDenoiseQualityButton1", eBool, 0, HDRQ_RAW_FIELD(m_bDenoiseQuality1)},
    {"m_pDenoiseQualityButton2", eBool, 0, HDRQ_RAW_FIELD(m_bDenoiseQuality2)},
    {"m_pDenoiseQualityButton3", eBool, 0, HDRQ_RAW_FIELD(m_bDenoiseQuality3)},
    {"m_pDenoiseSlider", eFloat, 0, HDRQ_RAW_FIELD(m_fDenoiseSlider)},
    {"m_pDenoiseDarkCheckBox", eBool, 0, HDRQ_RAW_FIELD(m_bDenoiseDark)},
    {"m_pDenoiseHotPixelCheckBox", eBool, 0, HDRQ_RAW_FIELD(m_bDenoiseHotPixel)},
    {"m_pOptimizeGroupBox", eBool, 0, HDRQ_RAW_FIELD(m_bOptimizeGroup)},
    {"m_pOptimizeExposureCheckBox", eBool, 0, HDRQ_RAW_FIELD(m_bOptimizeExposure)},
    {"m_pOptimizeDarkGreyCheckBox", eBool, 0, HDRQ_RAW_FIELD(m_bOptimizeDarkGrey)},
    {"m_pOptimizeLightsCheckBox", eBool, 0, HDRQ_RAW_FIELD(m_bOptimizeLights)},
    {"m_pOptimizeUseSensorDataCheckBox", eBool, 0, HDRQ_RAW_FIELD(m_bOptimizeUseSensorData)},
    {"m_pAlignmentGroupBox", eBool, 0, HDRQ_RAW_FIELD(m_bAlignmentGroup)},
    {"m_pAlignmentQualityButton1", eBool, 0, HDRQ_RAW_FIELD(m_bAlignmentQuality1)},
    {"m_pAlignmentQualityButton2", eBool, 0, HDRQ_RAW_FIELD(m_bAlignmentQuality2)},
    {"m_pAlignmentQualityButton3", eBool, 0, HDRQ_RAW_FIELD(m_bAlignmentQuality3)},
    {"m_pAlignmentQualityButton4", eBool, 0, HDRQ_RAW_FIELD(m_bAlignmentQuality4)},
    {"m_pAlignmentAutoCropCheckBox", eBool, 0, HDRQ_RAW_FIELD(m_bAlignmentAutoCrop)},
    {"m_pAlignmentReduceArtifactsComboBox", eInt, 7, HDRQ_RAW_FIELD(m_iAlignmentInterpolationIndex)},
    {"m_pAlignmentDisplacementCheckBox", eBool, 0, HDRQ_RAW_FIELD(m_bAlignmentDisplacement)},
    {"m_pAlignmentRotateCheckBox", eBool, 0, HDRQ_RAW_FIELD(m_bAlignmentRotate)},
    {"m_pAlignmentZoomCheckBox", eBool, 0, HDRQ_RAW_FIELD(m_bAlignmentZoom)},
    {"m_pAlignmentDetailCheckBox", eBool, 0, HDRQ_RAW_FIELD(m_bAlignmentDetail)},
    {"m_pAlignmentMicroDetailsCheckBox", eBool, 0, HDRQ_RAW_FIELD(m_bAlignmentMicroDetails)},
    {"m_pAlignmentAlignGeneticCheckBox", eBool, 0, HDRQ_RAW_FIELD(m_bAlignmentMultiPass)},
    {"m_pDeGhostGroupBox", eBool, 0, HDRQ_RAW_FIELD(m_bDeGhostGroup)},
    {"m_pDeGhostLocalCheckBox", eBool, 0, HDRQ_RAW_FIELD(m_bDeGhostLocal)},
    {"m_pDeGhostLocalComboBox", eInt, 4, HDRQ_RAW_FIELD(m_iDeGhostLocalMethod)},
    {"m_pDeGhostBlendSlider", eFloat, 0, HDRQ_RAW_FIELD(m_fDeGhostBlendSlider)},
    {"m_pDeGhostSlider", eFloat, 0, HDRQ_RAW_FIELD(m_fDeGhostSlider)},
    {"m_pDeGhostPanoramaCheckBox", eBool, 0, HDRQ_RAW_FIELD(m_bDeGhostPanorama)},
    {"m_pShowAgainCheckBox", eBool, 0, HDRQ_RAW_FIELD(m_bShowAgain)},
};

#undef HDRQ_RAW_FIELD

bool ReadBool(const QVariant& v, bool* out)
{
    const QString text = v.toString().trimmed().toLower();
    if (text == "true" || text == "1") {
        *out = true;
        return true;
    }
    if (text == "false" || text == "0") {
        *out = false;
        return true;
    }
    return false;
}

bool ReadNumber(const QVariant& v, double* out)
{
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d)) return false;
    *out = d;
    return true;
}

}  // namespace

const SKey* Keys() { return kKeys; }

QString Path() { return QDir::homePath() + "/HDR Quorbel 4 Pro/rawdev.ini"; }

void Read(const QString& path, SRawDevelopmentSettings& options)
{
    if (!QFileInfo::exists(path)) return;
    QSettings settings(path, QSettings::IniFormat);
    for (const SKey& key : kKeys) {
        if (!settings.contains(key.name)) continue;
        const QVariant value = settings.value(key.name, QString());
        void* field = key.field(options);
        switch (key.type) {
        case eBool: {
            bool b = false;
            if (ReadBool(value, &b)) *static_cast<bool*>(field) = b;
            break;
        }
        case eInt: {
            bool ok = false;
            const int i = value.toString().trimmed().toInt(&ok);
            if (ok && i >= 0 && i < key.items) *static_cast<int*>(field) = i;
            break;
        }
        case eDouble: {
            double d = 0.0;
            if (ReadNumber(value, &d)) *static_cast<double*>(field) = std::clamp(d, kMinScale, kMaxScale);
            break;
        }
        case eFloat: {
            double d = 0.0;
            if (ReadNumber(value, &d)) *static_cast<float*>(field) = float(std::clamp(d, 0.0, 1.0));
            break;
        }
        }
    }
}

bool Write(const QString& path, const SRawDevelopmentSettings& options)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    SRawDevelopmentSettings copy = options;
    QSettings settings(path, QSettings::IniFormat);
    for (const SKey& key : kKeys) {
        void* field = key.field(copy);
        switch (key.type) {
        case eBool:
            settings.setValue(key.name, *static_cast<bool*>(field));
            break;
        case eInt:
            settings.setValue(key.name, *static_cast<int*>(field));
            break;
        case eDouble:
            settings.setValue(key.name, *static_cast<double*>(field));
            break;
        case eFloat:
            settings.setValue(key.name, *static_cast<float*>(field));
            break;
        }
    }
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        GUI::LogLine("HDRRAWDevelopmentWindow::ToSettings() -> \"" + path + "\" could not be written.");
        return false;
    }
    return true;
}

}  // namespace RawDevelopmentFile
