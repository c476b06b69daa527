// The mask and buffer settings in the painter's INI file: one key table per
// owner kind that both saving and loading walk; a load fills the whole
// parameter set from its reset values before anything uses it.
#include <QSettings>

#include "SePa_Param.h"
#include "keytable.h"

// Two digits are a minimum width: index 3 gives "Type_Composite_03", while 100 stays "100".
QString SSePa_ParamBase::GroupName(const QString& first, const QString& second) const
{
    const QString index = uiIndex == static_cast<unsigned int>(-1) ? QStringLiteral("FALLBACK")
                                                                   : QStringLiteral("%1").arg(uiIndex, 2, 10, QLatin1Char('0'));
    // The three texts are inserted in one step, so a percent sign inside one of them is not taken
    // for a placeholder.
    return QStringLiteral("%1_%2_%3").arg(first, second, index);
}

// The texts become group names on disk, so changing one cuts off settings already saved under it.
// A true result must be paired with CloseGroup; after false no group is open and CloseGroup must
// not be called.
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

// Ends the innermost open group without a check, so it belongs only after a successful OpenGroup.
void SSePa_ParamBase::CloseGroup(QSettings& settings) const { settings.endGroup(); }

namespace {

using SBuffer = SSePa_BufferParam;
using SMask = SSePa_MaskParam;

// The quoted names are the keys on disk and the second column fixes how the value is stored; a
// field without a row is neither saved nor loaded.
constexpr KeyTable::TKey<SBuffer> kBufferKeys[] = {
    {"bOccupied", KeyTable::eBool, HDRQ_KEY_FIELD(SBuffer, bOccupied)},
};

// Every mask kind's keys; fractions are stored as they are, not limited.
constexpr KeyTable::TKey<SMask> kMaskKeys[] = {
    {"bActive", KeyTable::eBool, HDRQ_KEY_FIELD(SMask, bActive)},
    {"fIntensityRel", KeyTable::eFloat, HDRQ_KEY_FIELD(SMask, fIntensityRel)},
};

// Used only for TypeComposite, on top of the common keys and in the same group.
constexpr KeyTable::TKey<SMask> kCompositeKeys[] = {
    {"strCOM_ImagePath", KeyTable::eString, HDRQ_KEY_FIELD(SMask, strCOM_ImagePath)},
    {"bCOM_Tiling", KeyTable::eBool, HDRQ_KEY_FIELD(SMask, bCOM_Tiling)},
    {"bCOM_AutoAspect", KeyTable::eBool, HDRQ_KEY_FIELD(SMask, bCOM_AutoAspect)},
    {"iCOM_OriginalWidth", KeyTable::eInt, HDRQ_KEY_FIELD(SMask, iCOM_OriginalWidth)},
    {"iCOM_OriginalHeight", KeyTable::eInt, HDRQ_KEY_FIELD(SMask, iCOM_OriginalHeight)},
    {"fCOM_ZoomRel", KeyTable::eFloat, HDRQ_KEY_FIELD(SMask, fCOM_ZoomRel)},
    {"fCOM_ScrollHRel", KeyTable::eFloat, HDRQ_KEY_FIELD(SMask, fCOM_ScrollHRel)},
    {"fCOM_ScrollVRel", KeyTable::eFloat, HDRQ_KEY_FIELD(SMask, fCOM_ScrollVRel)},
    {"fCOM_LuminanceRel", KeyTable::eFloat, HDRQ_KEY_FIELD(SMask, fCOM_LuminanceRel)},
    {"fCOM_AspectRel", KeyTable::eFloat, HDRQ_KEY_FIELD(SMask, fCOM_AspectRel)},
};

// Used only for TypeTexture; the index is stored as a plain integer, so -1 for no texture can be
// kept too.
constexpr KeyTable::TKey<SMask> kTextureKeys[] = {
    {"iTXT_TextureIdx", KeyTable::eInt, HDRQ_KEY_FIELD(SMask, iTXT_TextureIdx)},
    {"fTXT_ScaleRel", KeyTable::eFloat, HDRQ_KEY_FIELD(SMask, fTXT_ScaleRel)},
    {"fTXT_SpecularityRel", KeyTable::eFloat, HDRQ_KEY_FIELD(SMask, fTXT_SpecularityRel)},
    {"fTXT_LuminanceRel", KeyTable::eFloat, HDRQ_KEY_FIELD(SMask, fTXT_LuminanceRel)},
    {"fTXT_ImageStructureRel", KeyTable::eFloat, HDRQ_KEY_FIELD(SMask, fTXT_ImageStructureRel)},
    {"fTXT_DistortHRel", KeyTable::eFloat, HDRQ_KEY_FIELD(SMask, fTXT_DistortHRel)},
    {"fTXT_DistortVRel", KeyTable::eFloat, HDRQ_KEY_FIELD(SMask, fTXT_DistortVRel)},
    {"fTXT_ColorSourceRel", KeyTable::eFloat, HDRQ_KEY_FIELD(SMask, fTXT_ColorSourceRel)},
};

// Calls `use` with the keys a mask of `type` holds beyond the common ones.
template <class Use>
void WithKindKeys(SSePa_ParamBase::EType type, Use use)
{
    // The tables differ in length and so in type, which is why `use` must be a generic callable.
    // For other kinds, such as TypeStandard, it is not called at all.
    if (type == SSePa_ParamBase::TypeComposite) use(kCompositeKeys);
    else if (type == SSePa_ParamBase::TypeTexture) use(kTextureKeys);
}

}  // namespace

// For NoGroup nothing is written.
void SSePa_BufferParam::Save(QSettings& settings) const
{
    if (!OpenGroup(settings)) return;
    KeyTable::Write(settings, kBufferKeys, *this);
    CloseGroup(settings);
}

void SSePa_BufferParam::Load(QSettings& settings)
{
    // Comes before OpenGroup, so a parameter set without a group ends up unoccupied instead of
    // keeping its old state.
    Reset();
    if (!OpenGroup(settings)) return;
    KeyTable::Read(settings, kBufferKeys, *this);
    CloseGroup(settings);
}

void SSePa_MaskParam::Save(QSettings& settings) const
{
    if (!OpenGroup(settings)) return;
    KeyTable::Write(settings, kMaskKeys, *this);
    // Runs while the group is still open, so a composite mask has its 2 common and 10 own keys
    // side by side, and a texture mask 2 and 8.
    WithKindKeys(eType, [&](const auto& keys) { KeyTable::Write(settings, keys, *this); });
    CloseGroup(settings);
}

// Loading replaces everything: the old settings are gone even if nothing is read afterwards.
void SSePa_MaskParam::Load(QSettings& settings)
{
    Reset();
    // Only the three Type kinds are read from disk; any other kind keeps the reset values.
    if (eType != TypeStandard && eType != TypeComposite && eType != TypeTexture) return;
    if (!OpenGroup(settings)) return;
    KeyTable::Read(settings, kMaskKeys, *this);
    WithKindKeys(eType, [&](const auto& keys) { KeyTable::Read(settings, keys, *this); });
    CloseGroup(settings);
}
