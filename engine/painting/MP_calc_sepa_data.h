// The selective-painting block: the flat record of image pointers, mask
// pointers and effect settings that the effect pass reads. It owns nothing;
// it only points into buffers owned by the painter's containers or by the
// post-processing pass. Plain data, copied whole, no virtual functions.
//
// The setters that take the painter's geometry types are defined by the
// painting library; the engine itself only uses the fields and Reset.
#pragma once

#include <cstdint>

namespace Helper {
class CSize;
}
struct SSePa_Brush;

#define SEPA_STD_MASKS 10
#define SEPA_COM_MASKS 4
#define SEPA_TXT_MASKS 16

struct SSePa_Data {
    int32_t iBrushX;      // brush centre in mask pixels; -1: the whole image
    int32_t iBrushY;
    float fBrushSizeRel;  // brush diameter / 1024
    int32_t iImageWidth;
    int32_t iImageHeight;
    unsigned short* pHDRImage;     // 16-bit RGB, interleaved
    unsigned short* pSourceImage;  // the picture the effects start from
    unsigned short* pDestImage;    // the result (may be the source)
    int32_t iMaskWidth;
    int32_t iMaskHeight;

    unsigned short* pStdMask[SEPA_STD_MASKS];
    int32_t iStdActive[SEPA_STD_MASKS];
    float fStdIntensity[SEPA_STD_MASKS];

    unsigned short* pComMask[SEPA_COM_MASKS];
    unsigned short* pComImage[SEPA_COM_MASKS];  // RGB at mask size
    int32_t iComActive[SEPA_COM_MASKS];
    float fComIntensity[SEPA_COM_MASKS];
    float fCOM_Zoom[SEPA_COM_MASKS];
    float fCOM_ScrollH[SEPA_COM_MASKS];
    float fCOM_ScrollV[SEPA_COM_MASKS];
    int32_t iCOM_Tiling[SEPA_COM_MASKS];
    float fCOM_Luminance[SEPA_COM_MASKS];
    int32_t iCOM_AutoAspect[SEPA_COM_MASKS];
    float fCOM_Aspect[SEPA_COM_MASKS];
    int32_t iCOM_OriginalWidth[SEPA_COM_MASKS];
    int32_t iCOM_OriginalHeight[SEPA_COM_MASKS];

    unsigned short* pTxtMask[SEPA_TXT_MASKS];
    int32_t iTxtActive[SEPA_TXT_MASKS];
    float fTxtIntensity[SEPA_TXT_MASKS];
    int32_t iTXT_TextureIdx[SEPA_TXT_MASKS];  // -1: none
    float fTXT_Scale[SEPA_TXT_MASKS];
    float fTXT_Specularity[SEPA_TXT_MASKS];
    float fTXT_Luminance[SEPA_TXT_MASKS];
    float fTXT_ImageStructure[SEPA_TXT_MASKS];
    float fTXT_DistortH[SEPA_TXT_MASKS];
    float fTXT_DistortV[SEPA_TXT_MASKS];
    float fTXT_ColorSource[SEPA_TXT_MASKS];

    SSePa_Data() { Reset(); }

    // Sizes 0 x 0, no brush (whole image), every pointer null, every flag 0,
    // every float 0.0 and every texture number -1.
    void Reset()
    {
        iBrushX = -1;
        iBrushY = -1;
        fBrushSizeRel = 0.0f;
        iImageWidth = iImageHeight = 0;
        pHDRImage = pSourceImage = pDestImage = nullptr;
        iMaskWidth = iMaskHeight = 0;
        for (int i = 0; i < SEPA_STD_MASKS; ++i) {
            pStdMask[i] = nullptr;
            iStdActive[i] = 0;
            fStdIntensity[i] = 0.0f;
        }
        for (int i = 0; i < SEPA_COM_MASKS; ++i) {
            pComMask[i] = pComImage[i] = nullptr;
            iComActive[i] = 0;
            fComIntensity[i] = fCOM_Zoom[i] = fCOM_ScrollH[i] = fCOM_ScrollV[i] = 0.0f;
            iCOM_Tiling[i] = iCOM_AutoAspect[i] = 0;
            fCOM_Luminance[i] = fCOM_Aspect[i] = 0.0f;
            iCOM_OriginalWidth[i] = iCOM_OriginalHeight[i] = 0;
        }
        for (int i = 0; i < SEPA_TXT_MASKS; ++i) {
            pTxtMask[i] = nullptr;
            iTxtActive[i] = 0;
            fTxtIntensity[i] = 0.0f;
            iTXT_TextureIdx[i] = -1;
            fTXT_Scale[i] = fTXT_Specularity[i] = fTXT_Luminance[i] = fTXT_ImageStructure[i] = 0.0f;
            fTXT_DistortH[i] = fTXT_DistortV[i] = fTXT_ColorSource[i] = 0.0f;
        }
    }

    // Defined by the painting library.
    void SetImageResolution(const Helper::CSize& size);
    void SetMaskResolution(const Helper::CSize& size);
    // Brush centre and size from a dab (the other brush fields are not copied).
    void SetBrush(const SSePa_Brush& brush);
};
