// The mask and buffer settings in the painter's INI file.
#include <QSettings>

#include <cmath>

#include "SePa_Param.h"

QString SSePa_ParamBase::GroupName(const QString& first, const QString& second) const
{
    const QString index = uiIndex == static_cast<unsigned int>(-1) ? QStringLiteral("FALLBACK")
                                                                   : QStringLiteral("%1").arg(uiIndex, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1_%2_%3").arg(first, second, index);
}

bool SSePa_ParamBase::OpenGroup(QSettings& settings) const
{
    QString first, second;
    switch (eType) {
    case TypeStandard: first = QStringLiteral("Type"); second = QStringLiteral("Standard"); break;
    case TypeComposite: first = QStringLiteral("Type"); second = QStringLiteral("Composite"); break;
    case TypeTexture: first = QStringLiteral("Type"); second = QStringLiteral("Texture"); break;
    case MaskStandard: first = QStringLiteral("Mask"); second = QStringLiteral("Standard"); break;
    case MaskComposite: first = QStringLiteral("Mask"); second = QStringLiteral("Composite"); break;
    case MaskTexture: first = QStringLiteral("Mask"); second = QStringLiteral("Texture"); break;
    case ImageComposite: first = QStringLiteral("Image"); second = QStringLiteral("Composite"); break;
    default: return false;
    }
    settings.beginGroup(GroupName(first, second));
    return true;
}

void SSePa_ParamBase::CloseGroup(QSettings& settings) const { settings.endGroup(); }

void SSePa_BufferParam::Save(QSettings& settings) const
{
    if (!OpenGroup(settings)) return;
    settings.setValue(QStringLiteral("bOccupied"), bOccupied);
    CloseGroup(settings);
}

void SSePa_BufferParam::Load(QSettings& settings)
{
    Reset();
    if (!OpenGroup(settings)) return;
    bOccupied = settings.value(QStringLiteral("bOccupied"), false).toBool();
    CloseGroup(settings);
}

namespace {
// A float key: a value that is not a finite number reads as the default.
void readFloat(QSettings& s, const char* key, float& field)
{
    bool ok = false;
    const float v = s.value(QLatin1String(key), field).toFloat(&ok);
    if (ok && std::isfinite(v)) field = v;
}
}  // namespace

void SSePa_MaskParam::Save(QSettings& settings) const
{
    if (!OpenGroup(settings)) return;
    settings.setValue(QStringLiteral("bActive"), bActive);
    settings.setValue(QStringLiteral("fIntensityRel"), fIntensityRel);
    if (eType == TypeComposite) {
        settings.setValue(QStringLiteral("strCOM_ImagePath"), strCOM_ImagePath);
        settings.setValue(QStringLiteral("bCOM_Tiling"), bCOM_Tiling);
        settings.setValue(QStringLiteral("bCOM_AutoAspect"), bCOM_AutoAspect);
        settings.setValue(QStringLiteral("iCOM_OriginalWidth"), iCOM_OriginalWidth);
        settings.setValue(QStringLiteral("iCOM_OriginalHeight"), iCOM_OriginalHeight);
        settings.setValue(QStringLiteral("fCOM_ZoomRel"), fCOM_ZoomRel);
        settings.setValue(QStringLiteral("fCOM_ScrollHRel"), fCOM_ScrollHRel);
        settings.setValue(QStringLiteral("fCOM_ScrollVRel"), fCOM_ScrollVRel);
        settings.setValue(QStringLiteral("fCOM_LuminanceRel"), fCOM_LuminanceRel);
        settings.setValue(QStringLiteral("fCOM_AspectRel"), fCOM_AspectRel);
    } else if (eType == TypeTexture) {
        settings.setValue(QStringLiteral("iTXT_TextureIdx"), iTXT_TextureIdx);
        settings.setValue(QStringLiteral("fTXT_ScaleRel"), fTXT_ScaleRel);
        settings.setValue(QStringLiteral("fTXT_SpecularityRel"), fTXT_SpecularityRel);
        settings.setValue(QStringLiteral("fTXT_LuminanceRel"), fTXT_LuminanceRel);
        settings.setValue(QStringLiteral("fTXT_ImageStructureRel"), fTXT_ImageStructureRel);
        settings.setValue(QStringLiteral("fTXT_DistortHRel"), fTXT_DistortHRel);
        settings.setValue(QStringLiteral("fTXT_DistortVRel"), fTXT_DistortVRel);
        settings.setValue(QStringLiteral("fTXT_ColorSourceRel"), fTXT_ColorSourceRel);
    }
    CloseGroup(settings);
}

void SSePa_MaskParam::Load(QSettings& settings)
{
    Reset();
    if (eType != TypeStandard && eType != TypeComposite && eType != TypeTexture) return;
    if (!OpenGroup(settings)) return;
    bActive = settings.value(QStringLiteral("bActive"), bActive).toBool();
    readFloat(settings, "fIntensityRel", fIntensityRel);
    if (eType == TypeComposite) {
        strCOM_ImagePath = settings.value(QStringLiteral("strCOM_ImagePath"), strCOM_ImagePath).toString();
        bCOM_Tiling = settings.value(QStringLiteral("bCOM_Tiling"), bCOM_Tiling).toBool();
        bCOM_AutoAspect = settings.value(QStringLiteral("bCOM_AutoAspect"), bCOM_AutoAspect).toBool();
        iCOM_OriginalWidth = settings.value(QStringLiteral("iCOM_OriginalWidth"), iCOM_OriginalWidth).toInt();
        iCOM_OriginalHeight = settings.value(QStringLiteral("iCOM_OriginalHeight"), iCOM_OriginalHeight).toInt();
        readFloat(settings, "fCOM_ZoomRel", fCOM_ZoomRel);
        readFloat(settings, "fCOM_ScrollHRel", fCOM_ScrollHRel);
        readFloat(settings, "fCOM_ScrollVRel", fCOM_ScrollVRel);
        readFloat(settings, "fCOM_LuminanceRel", fCOM_LuminanceRel);
        readFloat(settings, "fCOM_AspectRel", fCOM_AspectRel);
    } else if (eType == TypeTexture) {
        iTXT_TextureIdx = settings.value(QStringLiteral("iTXT_TextureIdx"), iTXT_TextureIdx).toInt();
        readFloat(settings, "fTXT_ScaleRel", fTXT_ScaleRel);
        readFloat(settings, "fTXT_SpecularityRel", fTXT_SpecularityRel);
        readFloat(settings, "fTXT_LuminanceRel", fTXT_LuminanceRel);
        readFloat(settings, "fTXT_ImageStructureRel", fTXT_ImageStructureRel);
        readFloat(settings, "fTXT_DistortHRel", fTXT_DistortHRel);
        readFloat(settings, "fTXT_DistortVRel", fTXT_DistortVRel);
        readFloat(settings, "fTXT_ColorSourceRel", fTXT_ColorSourceRel);
    }
    CloseGroup(settings);
}
