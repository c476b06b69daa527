// The settings of one selective-painting mask and of one buffer. Ranged
// float settings are held as fractions 0..1 of their range (names ending in
// Rel); the accessor of the same stem gives the absolute value.
#pragma once

#include <QString>

class QSettings;

struct SSePa_ParamBase {
    // The owner kind; with the index it names the settings' group on disk.
    enum EType {
        NoGroup = 0,
        TypeStandard = 1,
        TypeComposite = 2,
        TypeTexture = 3,
        MaskStandard = 4,
        MaskComposite = 5,
        MaskTexture = 6,
        ImageComposite = 7
    };
    EType eType = NoGroup;
    unsigned int uiIndex = static_cast<unsigned int>(-1);

    SSePa_ParamBase(EType type, unsigned int index) : eType(type), uiIndex(index) {}

    // "%1_%2_%3" with the index as two digits ("FALLBACK" for index -1).
    QString GroupName(const QString& first, const QString& second) const;
    // Opens the settings group of the owner kind; false for NoGroup.
    bool OpenGroup(QSettings& settings) const;
    void CloseGroup(QSettings& settings) const;

    bool operator==(const SSePa_ParamBase&) const = default;
};

struct SSePa_BufferParam : SSePa_ParamBase {
    bool bOccupied = false;  // the buffer holds content worth storing

    SSePa_BufferParam(EType type, unsigned int index) : SSePa_ParamBase(type, index) { Reset(); }
    void Reset() { bOccupied = false; }
    void Save(QSettings& settings) const;
    void Load(QSettings& settings);

    bool operator==(const SSePa_BufferParam&) const = default;
};

struct SSePa_MaskParam : SSePa_ParamBase {
    bool bActive;
    float fIntensityRel;
    QString strCOM_ImagePath;
    bool bCOM_Tiling;
    bool bCOM_AutoAspect;
    int iCOM_OriginalWidth;
    int iCOM_OriginalHeight;
    float fCOM_ZoomRel;
    float fCOM_ScrollHRel;
    float fCOM_ScrollVRel;
    float fCOM_LuminanceRel;
    float fCOM_AspectRel;
    int iTXT_TextureIdx;
    float fTXT_ScaleRel;
    float fTXT_SpecularityRel;
    float fTXT_LuminanceRel;
    float fTXT_ImageStructureRel;
    float fTXT_DistortHRel;
    float fTXT_DistortVRel;
    float fTXT_ColorSourceRel;

    // Ranges: minimum, maximum and default of each setting.
    static const float fINTENSITY_MIN, fINTENSITY_MAX, fINTENSITY_DEF;
    static const float fCOM_ZOOM_MIN, fCOM_ZOOM_MAX, fCOM_ZOOM_DEF;
    static const float fCOM_SCROLL_H_MIN, fCOM_SCROLL_H_MAX, fCOM_SCROLL_H_DEF;
    static const float fCOM_SCROLL_V_MIN, fCOM_SCROLL_V_MAX, fCOM_SCROLL_V_DEF;
    static const float fCOM_LUMINANCE_MIN, fCOM_LUMINANCE_MAX, fCOM_LUMINANCE_DEF;
    static const float fCOM_ASPECT_MIN, fCOM_ASPECT_MAX, fCOM_ASPECT_DEF;
    static const float fTXT_SCALE_MIN, fTXT_SCALE_MAX, fTXT_SCALE_DEF;
    static const float fTXT_SPECULARITY_MIN, fTXT_SPECULARITY_MAX, fTXT_SPECULARITY_DEF;
    static const float fTXT_LUMINANCE_MIN, fTXT_LUMINANCE_MAX, fTXT_LUMINANCE_DEF;
    static const float fTXT_IMAGE_STRUCTURE_MIN, fTXT_IMAGE_STRUCTURE_MAX, fTXT_IMAGE_STRUCTURE_DEF;
    static const float fTXT_DISTORT_H_MIN, fTXT_DISTORT_H_MAX, fTXT_DISTORT_H_DEF;
    static const float fTXT_DISTORT_V_MIN, fTXT_DISTORT_V_MAX, fTXT_DISTORT_V_DEF;
    static const float fTXT_COLOR_SOURCE_MIN, fTXT_COLOR_SOURCE_MAX, fTXT_COLOR_SOURCE_DEF;

    SSePa_MaskParam(EType type, unsigned int index);
    // Every field to its reset value: inactive, default fractions, no path,
    // no texture (-1), original size 0 x 0.
    void Reset();
    // The settings of the owner kind in its group; fractions as stored.
    void Save(QSettings& settings) const;
    void Load(QSettings& settings);

    bool operator==(const SSePa_MaskParam&) const = default;

    float Intensity() const;
    float COM_Zoom() const;
    float COM_ScrollH() const;
    float COM_ScrollV() const;
    float COM_Luminance() const;
    float COM_Aspect() const;
    float TXT_Scale() const;
    float TXT_Specularity() const;
    float TXT_Luminance() const;
    float TXT_ImageStructure() const;
    float TXT_DistortH() const;
    float TXT_DistortV() const;
    float TXT_ColorSource() const;

    static float sDefaultIntensityRel();
    static float sCOM_DefaultZoomRel();
    static float sCOM_DefaultScrollHRel();
    static float sCOM_DefaultScrollVRel();
    static float sCOM_DefaultLuminanceRel();
    static float sCOM_DefaultAspectRel();
    static float sTXT_DefaultScaleRel();
    static float sTXT_DefaultSpecularityRel();
    static float sTXT_DefaultLuminanceRel();
    static float sTXT_DefaultImageStructureRel();
    static float sTXT_DefaultDistortHRel();
    static float sTXT_DefaultDistortVRel();
    static float sTXT_DefaultColorSourceRel();
};
