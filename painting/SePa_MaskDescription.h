// The identity of a selective-painting mask: its kind and sub-type, with the
// process-wide tables that say which kinds and sub-types exist and which are
// enabled. Only the standard masks 1, 2, 3, 4, 6, 8 and 9 are enabled; the
// composite and texture kinds have slots but no sub-types.
#pragma once

#include <QMetaType>
#include <QVector>

class CSePa_MaskDescription {
public:
    // A fixed underlying type: -1 (no mask) is a valid value of both.
    enum EType : int { Standard = 0, Composite = 1, Texture = 2 };
    enum ESubType : int {
        OriginalBlend = 0,
        ExposePos = 1,
        ExposeNeg = 2,
        ColorizePos = 3,
        ColorizeNeg = 4,
        HueShift = 5,
        Sharpen = 6,
        Blur = 7,
        DetailsPos = 8,
        DetailsNeg = 9
    };

    CSePa_MaskDescription() = default;
    CSePa_MaskDescription(EType type, unsigned int index);

    void Reset();
    // Stores both only when the sub-type is enabled for the kind.
    bool Set(EType type, ESubType subType);
    bool IsValid() const;
    int SubTypeIdx() const;
    int MaxSubTypes() const;
    EType Type() const { return m_eType; }
    ESubType SubType() const { return m_eSubType; }
    bool operator==(const CSePa_MaskDescription& o) const
    {
        return m_eType == o.m_eType && m_eSubType == o.m_eSubType;
    }
    bool operator!=(const CSePa_MaskDescription& o) const { return !(*this == o); }

    // The text key that names a standard sub-type ("mask_standard_..."),
    // or "mask_composite_%1" / "mask_texture_%1" for the other kinds.
    static QString sTextKey(EType type, unsigned int index);

    static int sMaxSubTypes(EType type);
    static ESubType sSubType(EType type, unsigned int index);
    static int sSubTypeIdx(EType type, ESubType subType);
    static bool sIsEnabled(EType type, ESubType subType);
    static bool sIsEnabled(EType type, unsigned int index);
    static int sNumEnabled(EType type);
    static void sInitSubTypes();
    static void sInitEnable();
    // Registers the type under "CSePa_MaskDescription" for queued signals.
    static void sRegisterMetaType();

    static QVector<ESubType> sm_vSubTypeStandard;
    static QVector<ESubType> sm_vSubTypeComposite;
    static QVector<ESubType> sm_vSubTypeTexture;
    static QVector<ESubType> sm_vEnabled;
    static bool sm_bSubTypesInitialised;
    static bool sm_bEnableInitialised;

private:
    EType m_eType = static_cast<EType>(-1);
    ESubType m_eSubType = static_cast<ESubType>(-1);
};

Q_DECLARE_METATYPE(CSePa_MaskDescription)
