/*
 * Defines the range of each mask setting and builds from it both the accessor for the absolute
 * value and the fraction of the default. The ranges are constants and only the fractions vary per
 * mask, so Reset takes its values from the same table that the accessors use. The painter reads
 * the absolute values when it fills the engine's block, while saving and loading work on the
 * fractions.
 */
#include "SePa_Param.h"

#include "QZ_Global.h"

// STEM is pasted into the names, so COM_ZOOM yields fCOM_ZOOM_MIN, fCOM_ZOOM_MAX and
// fCOM_ZOOM_DEF, which must match the declarations in the class.
#define SEPA_RANGE(STEM, LO, HI, DEF)                        \
    const float SSePa_MaskParam::f##STEM##_MIN = LO;        \
    const float SSePa_MaskParam::f##STEM##_MAX = HI;        \
    const float SSePa_MaskParam::f##STEM##_DEF = DEF;

// Columns are minimum, maximum and default. Changing a limit shifts the meaning of fractions
// already saved: with a COM_ZOOM maximum of 2.5, a stored 0.5 would read as 1.5 instead of 1.0.
SEPA_RANGE(INTENSITY, 0.0f, 1.0f, 1.0f)
SEPA_RANGE(COM_ZOOM, 0.5f, 1.5f, 1.0f)
SEPA_RANGE(COM_SCROLL_H, -1.0f, 1.0f, 0.0f)
SEPA_RANGE(COM_SCROLL_V, -1.0f, 1.0f, 0.0f)
SEPA_RANGE(COM_LUMINANCE, 0.1f, 1.9f, 1.0f)
SEPA_RANGE(COM_ASPECT, 0.1f, 1.9f, 1.0f)
SEPA_RANGE(TXT_SCALE, 1.0f, 10.0f, 1.0f)
SEPA_RANGE(TXT_SPECULARITY, 1.0f, 256.0f, 1.0f)
SEPA_RANGE(TXT_LUMINANCE, 0.0f, 2.0f, 1.0f)
SEPA_RANGE(TXT_IMAGE_STRUCTURE, 0.0f, 2.0f, 1.0f)
SEPA_RANGE(TXT_DISTORT_H, -1.0f, 1.0f, 0.0f)
SEPA_RANGE(TXT_DISTORT_V, -1.0f, 1.0f, 0.5f)
SEPA_RANGE(TXT_COLOR_SOURCE, 0.0f, 1.0f, 0.5f)

#undef SEPA_RANGE

// Absolute value of a stored fraction, and the fraction of the default.
#define SEPA_ACCESSORS(NAME, DEFNAME, FIELD, STEM)                                                       \
    float SSePa_MaskParam::NAME() const                                                                  \
    {                                                                                                    \
        return Helper::MathLerp<float>(f##STEM##_MIN, f##STEM##_MAX, FIELD);                             \
    }                                                                                                    \
    float SSePa_MaskParam::DEFNAME()                                                                     \
    {                                                                                                    \
        return Helper::MathPos<float>(f##STEM##_MIN, f##STEM##_MAX, f##STEM##_DEF);                      \
    }

SEPA_ACCESSORS(Intensity, sDefaultIntensityRel, fIntensityRel, INTENSITY)
SEPA_ACCESSORS(COM_Zoom, sCOM_DefaultZoomRel, fCOM_ZoomRel, COM_ZOOM)
SEPA_ACCESSORS(COM_ScrollH, sCOM_DefaultScrollHRel, fCOM_ScrollHRel, COM_SCROLL_H)
SEPA_ACCESSORS(COM_ScrollV, sCOM_DefaultScrollVRel, fCOM_ScrollVRel, COM_SCROLL_V)
SEPA_ACCESSORS(COM_Luminance, sCOM_DefaultLuminanceRel, fCOM_LuminanceRel, COM_LUMINANCE)
SEPA_ACCESSORS(COM_Aspect, sCOM_DefaultAspectRel, fCOM_AspectRel, COM_ASPECT)
SEPA_ACCESSORS(TXT_Scale, sTXT_DefaultScaleRel, fTXT_ScaleRel, TXT_SCALE)
SEPA_ACCESSORS(TXT_Specularity, sTXT_DefaultSpecularityRel, fTXT_SpecularityRel, TXT_SPECULARITY)
SEPA_ACCESSORS(TXT_Luminance, sTXT_DefaultLuminanceRel, fTXT_LuminanceRel, TXT_LUMINANCE)
SEPA_ACCESSORS(TXT_ImageStructure, sTXT_DefaultImageStructureRel, fTXT_ImageStructureRel, TXT_IMAGE_STRUCTURE)
SEPA_ACCESSORS(TXT_DistortH, sTXT_DefaultDistortHRel, fTXT_DistortHRel, TXT_DISTORT_H)
SEPA_ACCESSORS(TXT_DistortV, sTXT_DefaultDistortVRel, fTXT_DistortVRel, TXT_DISTORT_V)
SEPA_ACCESSORS(TXT_ColorSource, sTXT_DefaultColorSourceRel, fTXT_ColorSourceRel, TXT_COLOR_SOURCE)

#undef SEPA_ACCESSORS

SSePa_MaskParam::SSePa_MaskParam(EType type, unsigned int index) : SSePa_ParamBase(type, index)
{
    strCOM_ImagePath.clear();
    // Most fields have no initial value in the class, so this call is what first gives them one.
    Reset();
}

// Type and index are left alone, which lets Load reset the settings and still find their group.
void SSePa_MaskParam::Reset()
{
    bActive = false;
    // Default fractions are computed because they differ per range: intensity gives 1, zoom (1.0 -
    // 0.5) / 1.0 = 0.5, texture scale 0, and vertical distortion (0.5 + 1) / 2 = 0.75.
    fIntensityRel = sDefaultIntensityRel();
    strCOM_ImagePath.clear();
    bCOM_Tiling = false;
    bCOM_AutoAspect = false;
    iCOM_OriginalWidth = 0;
    iCOM_OriginalHeight = 0;
    fCOM_ZoomRel = sCOM_DefaultZoomRel();
    fCOM_ScrollHRel = sCOM_DefaultScrollHRel();
    fCOM_ScrollVRel = sCOM_DefaultScrollVRel();
    fCOM_LuminanceRel = sCOM_DefaultLuminanceRel();
    fCOM_AspectRel = sCOM_DefaultAspectRel();
    iTXT_TextureIdx = -1;
    fTXT_ScaleRel = sTXT_DefaultScaleRel();
    fTXT_SpecularityRel = sTXT_DefaultSpecularityRel();
    fTXT_LuminanceRel = sTXT_DefaultLuminanceRel();
    fTXT_ImageStructureRel = sTXT_DefaultImageStructureRel();
    fTXT_DistortHRel = sTXT_DefaultDistortHRel();
    fTXT_DistortVRel = sTXT_DefaultDistortVRel();
    fTXT_ColorSourceRel = sTXT_DefaultColorSourceRel();
}
