/*
 * Holds one RAW adjustment as 0..1 floats and 0/1 flags and moves it between callers, profile
 * settings and the hand-over block. Float access by id goes through MP_RawValueSlot, because an id
 * number need not be its storage slot; flags use their id directly. Store and Restore work by
 * value name and ToBlock by raw storage, so a profile does not depend on the slot order but the
 * block does. A profile is read with Restore first and judged with IsValid afterwards.
 */
#include "rawmoduledata.h"

#include <QSettings>

#include <array>
#include <cmath>
#include <cstring>

#include "QZ_Global.h"

// With four-byte elements this is 58 * 4 + 2 * 4 = 240. It guards the total size only, not the
// order of the fields.
static_assert(sizeof(SRawModuleData::fValues) + sizeof(SRawModuleData::iFlags) == sizeof(MP_RAWADJUST_DATA));

namespace {

// Indexed by id number, not by slot, so the macro list has to follow the enum order. The strings
// are also profile keys: after renaming one, Restore misses the stored value and takes the
// default.
constexpr const char* kValueNames[] = {
#define RAW_VALUE_NAME(name) #name,
    MP_RAW_VALUE_IDS(RAW_VALUE_NAME)
#undef RAW_VALUE_NAME
};
static_assert(sizeof(kValueNames) / sizeof(kValueNames[0]) == kRawAdjustFloatCount);
constexpr std::array<const char*, SRawModuleData::kFlagCount> kFlagNames = {"eDISTORTION_AUTOFIT",
                                                                             "ePANORAMA_MODE"};

QString key(const char* section, const QString& name) { return QString::fromLatin1(section) + "/" + name; }

}  // namespace

SRawModuleData::SRawModuleData() { Clr(); }

// Yields null for an id without a slot. Writes through the pointer skip the clamp in SetValue;
// GetValue clamps again on reading.
float* SRawModuleData::GetValuePtr(EValueFloat id)
{
    const int slot = MP_RawValueSlot(id);
    return slot < 0 ? nullptr : &fValues[slot];
}

int32_t* SRawModuleData::GetValuePtr(EValueBool id)
{
    const int i = static_cast<int>(id);
    return i >= 0 && i < kFlagCount ? &iFlags[i] : nullptr;
}

float SRawModuleData::GetValue(EValueFloat id) const
{
    const int slot = MP_RawValueSlot(id);
    return slot < 0 ? 0.0f : Helper::MathClamp(fValues[slot], 0.0f, 1.0f);
}

void SRawModuleData::SetValue(EValueFloat id, float value)
{
    if (float* p = GetValuePtr(id))
        *p = Helper::MathClamp(value, 0.0f, 1.0f);
}

bool SRawModuleData::GetValue(EValueBool id) const
{
    const int i = static_cast<int>(id);
    return i >= 0 && i < kFlagCount && iFlags[i] != 0;
}

void SRawModuleData::SetValue(EValueBool id, bool value)
{
    if (int32_t* p = GetValuePtr(id))
        *p = value ? 1 : 0;
}

void SRawModuleData::Copy(const SRawModuleData& other)
{
    std::memcpy(fValues, other.fValues, sizeof(fValues));
    std::memcpy(iFlags, other.iFlags, sizeof(iFlags));
}

// Compares through the getters, so a raw 1.2 and a raw 1.0 count as equal.
bool SRawModuleData::IsEqual(const SRawModuleData& other) const
{
    for (int i = 0; i < kValueCount; ++i)
        if (!Helper::MathIsEqualFlt(GetValue(EValueFloat(i)), other.GetValue(EValueFloat(i))))
            return false;
    for (int i = 0; i < kFlagCount; ++i)
        if (GetValue(EValueBool(i)) != other.GetValue(EValueBool(i)))
            return false;
    return true;
}

void SRawModuleData::Clr()
{
    iVersionMajor = 1;
    iVersionMinor = 0;
    strName = QString::fromLatin1(Helper::pcEMPTY);
    strHash = QString::fromLatin1(Helper::pcEMPTY);
    for (int i = 0; i < kValueCount; ++i)
        fValues[i] = 0.0f;
    for (int i = 0; i < kFlagCount; ++i)
        iFlags[i] = 0;
}

QString SRawModuleData::GetValueName(EValueFloat id) const
{
    const int i = static_cast<int>(id);
    return QString::fromLatin1(i >= 0 && i < kValueCount ? kValueNames[i] : Helper::pcUNKNOWN);
}

QString SRawModuleData::GetValueName(EValueBool id) const
{
    const int i = static_cast<int>(id);
    return QString::fromLatin1(i >= 0 && i < kFlagCount ? kFlagNames[(size_t)i] : Helper::pcUNKNOWN);
}

// Goes on after a failure, so the log names every wrong header field and not just the first.
bool SRawModuleData::IsValid(const QString& expectedHash) const
{
    bool valid = true;
    // Restore puts 0 here when the key is missing, so a file without a header ends up in this
    // branch.
    if (iVersionMajor < 1) {
        GUI::LogLine("iVersionMajor isn't valid: " + QString::number(iVersionMajor));
        valid = false;
    }
    if (strName == QLatin1String(Helper::pcEMPTY)) {
        GUI::LogLine("strName isn't valid: " + strName);
        valid = false;
    }
    if (strHash != expectedHash) {
        GUI::LogLine("strHash isn't valid: " + strHash);
        valid = false;
    }
    return valid;
}

void SRawModuleData::Store(QSettings& settings) const
{
    settings.setValue(key(pcHEADER_SECTION, "iVersionMajor"), iVersionMajor);
    settings.setValue(key(pcHEADER_SECTION, "iVersionMinor"), iVersionMinor);
    settings.setValue(key(pcHEADER_SECTION, "strName"), strName);
    settings.setValue(key(pcHEADER_SECTION, "strHash"), strHash);
    for (int i = 0; i < kValueCount; ++i)
        settings.setValue(key(pcPARAM_SECTION, GetValueName(EValueFloat(i))), QVariant(GetValue(EValueFloat(i))));
    for (int i = 0; i < kFlagCount; ++i)
        settings.setValue(key(pcPARAM_SECTION, GetValueName(EValueBool(i))), GetValue(EValueBool(i)));
}

// defaults must be another object than this one, since Clr wipes the values before they are
// consulted.
void SRawModuleData::Restore(const QSettings& settings, const SRawModuleData& defaults)
{
    Clr();
    const QString empty = QString::fromLatin1(Helper::pcEMPTY);
    iVersionMajor = settings.value(key(pcHEADER_SECTION, "iVersionMajor"), 0).toInt();
    iVersionMinor = settings.value(key(pcHEADER_SECTION, "iVersionMinor"), 0).toInt();
    strName = settings.value(key(pcHEADER_SECTION, "strName"), empty).toString();
    strHash = settings.value(key(pcHEADER_SECTION, "strHash"), empty).toString();
    for (int i = 0; i < kValueCount; ++i) {
        const EValueFloat id = EValueFloat(i);
        const QVariant v = settings.value(key(pcPARAM_SECTION, GetValueName(id)), defaults.GetValue(id));
        bool ok = false;
        // The text "nan" can convert with ok set, hence the extra isfinite test. A finite 1.7
        // passes, and SetValue stores it as 1.0.
        const float f = v.toFloat(&ok);
        // Text that is no finite number keeps the default.
        SetValue(id, ok && std::isfinite(f) ? f : defaults.GetValue(id));
    }
    for (int i = 0; i < kFlagCount; ++i) {
        const EValueBool id = EValueBool(i);
        SetValue(id, settings.value(key(pcPARAM_SECTION, GetValueName(id)), defaults.GetValue(id)).toBool());
    }
}

MP_RAWADJUST_DATA SRawModuleData::ToBlock() const
{
    MP_RAWADJUST_DATA block{};
    // Copies the slots as they stand, without the clamp GetValue applies.
    std::memcpy(block.value, fValues, sizeof(fValues));
    block.autofit = iFlags[0];
    block.panoramaMode = iFlags[1];
    return block;
}
