// The complete setting of the interactive RAW adjustment: 58 control values
// normalised to 0..1, two flags, and the name, file-name digest and version a
// camera profile carries. The values and flags leave as the 240-byte block
// MP_RAWADJUST_DATA; the rest stays with the profile.
#pragma once

#include <QString>

#include "rawadjustdata.h"

class QSettings;

namespace Helper {
inline constexpr const char* pcEMPTY = "___EMPTY___";
inline constexpr const char* pcUNKNOWN = "___UNKNOWN___";
}  // namespace Helper

struct SRawModuleData {
    using EValueFloat = ERawValueId;
    enum class EValueBool : int { eDISTORTION_AUTOFIT = 0, ePANORAMA_MODE };

    static constexpr int kValueCount = kRawAdjustFloatCount;
    static constexpr int kFlagCount = 2;
    static constexpr const char* pcHEADER_SECTION = "Header";
    static constexpr const char* pcPARAM_SECTION = "Param";

    float fValues[kValueCount];  // storage order
    int32_t iFlags[kFlagCount];  // autofit, panorama mode
    QString strName;
    QString strHash;
    int iVersionMajor = 1;
    int iVersionMinor = 0;

    SRawModuleData();

    float* GetValuePtr(EValueFloat id);
    int32_t* GetValuePtr(EValueBool id);
    float GetValue(EValueFloat id) const;
    void SetValue(EValueFloat id, float value);
    bool GetValue(EValueBool id) const;
    void SetValue(EValueBool id, bool value);

    // Copies the values and flags only; name, digest and version stay.
    void Copy(const SRawModuleData& other);
    // Every value within 1.1920929e-6 and both flags equal; name, digest and
    // version are not compared.
    bool IsEqual(const SRawModuleData& other) const;
    void Clr();

    QString GetValueName(EValueFloat id) const;
    QString GetValueName(EValueBool id) const;

    // The profile file: header valid and the stored digest the expected one.
    bool IsValid(const QString& expectedHash) const;
    void Store(QSettings& settings) const;
    void Restore(const QSettings& settings, const SRawModuleData& defaults);

    // The hand-over block: the values in storage order and the two flags.
    MP_RAWADJUST_DATA ToBlock() const;
};
