/*
 * Decides which pairs of kind and sub-type name a mask, and converts between sub-types and slot
 * indices. The tables are filled on first use: sIsEnabled calls sInitEnable, which calls
 * sInitSubTypes, and a flag keeps each from running twice. A description gets its values through
 * Set, which consults the enabled list, so -1 in both fields is the common result of a refused
 * request.
 */
#include "SePa_MaskDescription.h"

#include <algorithm>

QVector<CSePa_MaskDescription::ESubType> CSePa_MaskDescription::sm_vSubTypeStandard;
QVector<CSePa_MaskDescription::ESubType> CSePa_MaskDescription::sm_vSubTypeComposite;
QVector<CSePa_MaskDescription::ESubType> CSePa_MaskDescription::sm_vSubTypeTexture;
QVector<CSePa_MaskDescription::ESubType> CSePa_MaskDescription::sm_vEnabled;
bool CSePa_MaskDescription::sm_bSubTypesInitialised = false;
bool CSePa_MaskDescription::sm_bEnableInitialised = false;

namespace {
// Indexed by the ESubType value, so the order must match that enum.
const char* const kStandardKeys[10] = {
    "mask_standard_originalblend", "mask_standard_expose_pos",  "mask_standard_expose_neg",
    "mask_standard_colorize_pos",  "mask_standard_colorize_neg", "mask_standard_hueshift",
    "mask_standard_sharpen",       "mask_standard_blur",         "mask_standard_details_pos",
    "mask_standard_details_neg"};

// Standard gets null because its sub-types convert directly to and from their index, without a
// list.
const QVector<CSePa_MaskDescription::ESubType>* listOf(CSePa_MaskDescription::EType type)
{
    switch (type) {
    case CSePa_MaskDescription::Composite: return &CSePa_MaskDescription::sm_vSubTypeComposite;
    case CSePa_MaskDescription::Texture: return &CSePa_MaskDescription::sm_vSubTypeTexture;
    default: return nullptr;
    }
}
}  // namespace

// Standard with index 5 is HueShift, which is not enabled, so the result is an invalid
// description.
CSePa_MaskDescription::CSePa_MaskDescription(EType type, unsigned int index) { Set(type, sSubType(type, index)); }

void CSePa_MaskDescription::Reset()
{
    m_eType = static_cast<EType>(-1);
    m_eSubType = static_cast<ESubType>(-1);
}

bool CSePa_MaskDescription::Set(EType type, ESubType subType)
{
    // Resetting first means that a refused pair also erases the previous identity.
    Reset();
    const bool ok = sIsEnabled(type, subType);
    if (ok) {
        m_eType = type;
        m_eSubType = subType;
    }
    return ok;
}

bool CSePa_MaskDescription::IsValid() const
{
    // SubTypeIdx gives -1 for an unknown sub-type; as unsigned that is 4294967295, so the single
    // comparison rejects it too.
    return m_eType != -1 && m_eSubType != -1 &&
           static_cast<unsigned int>(SubTypeIdx()) < static_cast<unsigned int>(MaxSubTypes());
}

int CSePa_MaskDescription::SubTypeIdx() const { return sSubTypeIdx(m_eType, m_eSubType); }

int CSePa_MaskDescription::MaxSubTypes() const { return sMaxSubTypes(m_eType); }

QString CSePa_MaskDescription::sTextKey(EType type, unsigned int index)
{
    switch (type) {
    case Standard: return index < 10 ? QString::fromLatin1(kStandardKeys[index]) : QString();
    // The number in the key counts from 1, so index 0 gives "mask_composite_1". The index is not
    // limited here, unlike for Standard.
    case Composite: return QStringLiteral("mask_composite_%1").arg(index + 1);
    case Texture: return QStringLiteral("mask_texture_%1").arg(index + 1);
    default: return QString();
    }
}

int CSePa_MaskDescription::sMaxSubTypes(EType type)
{
    switch (type) {
    case Standard: return 10;
    case Composite: return 4;
    case Texture: return 16;
    default: return 0;
    }
}

CSePa_MaskDescription::ESubType CSePa_MaskDescription::sSubType(EType type, unsigned int index)
{
    sInitSubTypes();
    // Disabled sub-types are returned as well; whether one may be used is for sIsEnabled to say.
    if (type == Standard) return index < 10 ? static_cast<ESubType>(index) : static_cast<ESubType>(-1);
    const QVector<ESubType>* list = listOf(type);
    if (list && index < static_cast<unsigned int>(list->size())) return list->at(static_cast<int>(index));
    return static_cast<ESubType>(-1);
}

int CSePa_MaskDescription::sSubTypeIdx(EType type, ESubType subType)
{
    sInitSubTypes();
    // The unsigned cast turns -1 into a large number, so one test covers both ends of the range 0
    // to 9.
    if (type == Standard) return static_cast<unsigned int>(subType) <= 9u ? static_cast<int>(subType) : -1;
    const QVector<ESubType>* list = listOf(type);
    return list ? static_cast<int>(list->indexOf(subType)) : -1;
}

bool CSePa_MaskDescription::sIsEnabled(EType type, ESubType subType)
{
    sInitEnable();
    return static_cast<unsigned int>(type) <= 2u && sm_vEnabled.contains(subType);
}

bool CSePa_MaskDescription::sIsEnabled(EType type, unsigned int index) { return sIsEnabled(type, sSubType(type, index)); }

int CSePa_MaskDescription::sNumEnabled(EType type)
{
    int n = 0;
    // Gives 7 for Standard and 0 for the other two kinds, whose lists are empty.
    for (int i = 0; i < sMaxSubTypes(type); ++i)
        if (sIsEnabled(type, static_cast<unsigned int>(i))) ++n;
    return n;
}

void CSePa_MaskDescription::sInitSubTypes()
{
    if (sm_bSubTypesInitialised) return;
    // The standard masks to be enabled, not all that exist.
    sm_vSubTypeStandard = {ExposePos, ExposeNeg, ColorizePos, ColorizeNeg, Sharpen, DetailsPos, DetailsNeg};
    sm_vSubTypeComposite.clear();
    sm_vSubTypeTexture.clear();
    sm_bSubTypesInitialised = true;
}

void CSePa_MaskDescription::sInitEnable()
{
    if (sm_bEnableInitialised) return;
    sInitSubTypes();
    sm_vEnabled.clear();
    // The limits 10, 4 and 16 equal the slot counts in sMaxSubTypes, so a longer list cannot
    // enable more sub-types than there are slots. Later changes to the lists have no effect here
    // while the flag is set.
    sm_vEnabled += sm_vSubTypeStandard.mid(0, std::min<qsizetype>(sm_vSubTypeStandard.size(), 10));
    sm_vEnabled += sm_vSubTypeComposite.mid(0, std::min<qsizetype>(sm_vSubTypeComposite.size(), 4));
    sm_vEnabled += sm_vSubTypeTexture.mid(0, std::min<qsizetype>(sm_vSubTypeTexture.size(), 16));
    sm_bEnableInitialised = true;
}

void CSePa_MaskDescription::sRegisterMetaType() { qRegisterMetaType<CSePa_MaskDescription>("CSePa_MaskDescription"); }
