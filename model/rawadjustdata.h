// The development parameter block of the interactive RAW adjustment: 58
// control values, each normalised to 0..1, followed by two flags. The RAW
// adjustment dialog fills it; the exposure series applies it to pictures as a
// chain of engine kernels. Passed by value.
#pragma once

#include <cstdint>

// Indices of the control values in storage order (the parameter identifiers
// of the RAW module). The two flags follow the floats.
enum ERawAdjustParameter : int {
    eWHITEBALANCE_TEMPERATURE = 0,
    eWHITEBALANCE_RED,
    eWHITEBALANCE_GREEN,
    eWHITEBALANCE_BLUE,
    eDENOISE_NOISE,
    eDENOISE_SMOOTH,
    eDENOISE_HOTPIXEL,
    eDENOISE_SHARPEN,
    eDENOISE_QUALITY,
    eDENOISE_COLORCLOUDS,
    eDENOISE_BANDING,
    eCOLORBALANCE_CR,
    eCOLORBALANCE_MG,
    eCOLORBALANCE_YB,
    eCOLORBALANCE_WHITE,
    eCOLORBALANCE_WHITE_CR,
    eCOLORBALANCE_WHITE_MG,
    eCOLORBALANCE_WHITE_YB,
    eCOLORBALANCE_BLACK,
    eCOLORBALANCE_BLACK_CR,
    eCOLORBALANCE_BLACK_MG,
    eCOLORBALANCE_BLACK_YB,
    eEXPOSE_BRILLIANCE,
    eEXPOSE_GAMMA,
    eEXPOSE_CONTRAST,
    eEXPOSE_SHADOWS,
    eEXPOSE_LIGHTS,
    eEXPOSE_BLACKPOINT,
    eEXPOSE_WHITEPOINT,
    eDETAIL_CLARITY,
    eDETAIL_CLARITY_SHADOWS,
    eDETAIL_CLARITY_MIDTONES,
    eDETAIL_CLARITY_LIGHTS,
    eDETAIL_MICRODETAIL,
    eDETAIL_MICRODETAIL_SHADOWS,
    eDETAIL_MICRODETAIL_MIDTONES,
    eDETAIL_MICRODETAIL_LIGHTS,
    eCOLOR_ABERRATION,
    eCOLOR_INTENSITY,
    eCOLOR_SHADOWS,
    eCOLOR_LIGHTS,
    ePALETTE_RED,
    ePALETTE_ORANGE,
    ePALETTE_YELLOW,
    ePALETTE_GREEN,
    ePALETTE_CYAN,
    ePALETTE_BLUE,
    ePALETTE_PURPLE,
    ePALETTE_MAGENTA,
    eDISTORTION_VIGNETTE,
    eDISTORTION_LENS,
    eDISTORTION_ROTATE,
    eDISTORTION_VERTICAL,
    eDISTORTION_HORIZONTAL,
    eDISTORTION_ZOOM,
    eDISTORTION_ASPECT,
    eDISTORTION_SCROLLH,
    eDISTORTION_SCROLLV,
    eDISTORTION_AUTOFIT,  // first int flag
    ePANORAMA_MODE,       // second int flag
};

constexpr int kRawAdjustFloatCount = eDISTORTION_AUTOFIT;

struct MP_RAWADJUST_DATA {
    float value[kRawAdjustFloatCount];
    int32_t autofit;       // eDISTORTION_AUTOFIT: 0 or 1
    int32_t panoramaMode;  // ePANORAMA_MODE: the engine panorama mode while the chain runs

    float operator[](int i) const { return value[i]; }
    float& operator[](int i) { return value[i]; }
};

static_assert(sizeof(MP_RAWADJUST_DATA) == 60 * 4);

// A block at which every step of the adjustment chain is neutral: white
// balance at its neutral temperature with equal channels, no noise reduction,
// balances and tones at the middle, black point 0, white point 1, clarity and
// micro detail at 0.25, geometry at the middle, both flags off.
constexpr MP_RAWADJUST_DATA MP_RawAdjustNeutral()
{
    MP_RAWADJUST_DATA d{};
    for (int i = 0; i < kRawAdjustFloatCount; ++i)
        d.value[i] = 0.5f;
    d.value[eWHITEBALANCE_TEMPERATURE] = 0.34814814f;
    d.value[eDENOISE_NOISE] = 0.0f;
    d.value[eDENOISE_SMOOTH] = 0.0f;
    d.value[eDENOISE_HOTPIXEL] = 0.0f;
    d.value[eDENOISE_SHARPEN] = 0.0f;
    d.value[eDENOISE_QUALITY] = 0.0f;
    d.value[eDENOISE_COLORCLOUDS] = 0.0f;
    d.value[eDENOISE_BANDING] = 0.0f;
    d.value[eEXPOSE_BRILLIANCE] = 0.0f;
    d.value[eEXPOSE_BLACKPOINT] = 0.0f;
    d.value[eEXPOSE_WHITEPOINT] = 1.0f;
    d.value[eDETAIL_CLARITY] = 0.25f;
    d.value[eDETAIL_MICRODETAIL] = 0.25f;
    d.value[eCOLOR_ABERRATION] = 0.0f;
    d.autofit = 0;
    d.panoramaMode = 0;
    return d;
}

// The identifiers of the control values as the RAW adjust dialog, its
// profile files and every loop over the values know them. They follow the
// storage order except in the noise-reduction block, where quality comes
// first; MP_RawValueSlot maps an identifier to its storage slot.
enum class ERawValueId : int {
    eWHITEBALANCE_TEMPERATURE = 0,
    eWHITEBALANCE_RED,
    eWHITEBALANCE_GREEN,
    eWHITEBALANCE_BLUE,
    eDENOISE_QUALITY,
    eDENOISE_NOISE,
    eDENOISE_COLORCLOUDS,
    eDENOISE_BANDING,
    eDENOISE_SMOOTH,
    eDENOISE_HOTPIXEL,
    eDENOISE_SHARPEN,
    eCOLORBALANCE_CR,
    eCOLORBALANCE_MG,
    eCOLORBALANCE_YB,
    eCOLORBALANCE_WHITE,
    eCOLORBALANCE_WHITE_CR,
    eCOLORBALANCE_WHITE_MG,
    eCOLORBALANCE_WHITE_YB,
    eCOLORBALANCE_BLACK,
    eCOLORBALANCE_BLACK_CR,
    eCOLORBALANCE_BLACK_MG,
    eCOLORBALANCE_BLACK_YB,
    eEXPOSE_BRILLIANCE,
    eEXPOSE_GAMMA,
    eEXPOSE_CONTRAST,
    eEXPOSE_SHADOWS,
    eEXPOSE_LIGHTS,
    eEXPOSE_BLACKPOINT,
    eEXPOSE_WHITEPOINT,
    eDETAIL_CLARITY,
    eDETAIL_CLARITY_SHADOWS,
    eDETAIL_CLARITY_MIDTONES,
    eDETAIL_CLARITY_LIGHTS,
    eDETAIL_MICRODETAIL,
    eDETAIL_MICRODETAIL_SHADOWS,
    eDETAIL_MICRODETAIL_MIDTONES,
    eDETAIL_MICRODETAIL_LIGHTS,
    eCOLOR_ABERRATION,
    eCOLOR_INTENSITY,
    eCOLOR_SHADOWS,
    eCOLOR_LIGHTS,
    ePALETTE_RED,
    ePALETTE_ORANGE,
    ePALETTE_YELLOW,
    ePALETTE_GREEN,
    ePALETTE_CYAN,
    ePALETTE_BLUE,
    ePALETTE_PURPLE,
    ePALETTE_MAGENTA,
    eDISTORTION_VIGNETTE,
    eDISTORTION_LENS,
    eDISTORTION_ROTATE,
    eDISTORTION_VERTICAL,
    eDISTORTION_HORIZONTAL,
    eDISTORTION_ZOOM,
    eDISTORTION_ASPECT,
    eDISTORTION_SCROLLH,
    eDISTORTION_SCROLLV,
};

// The storage slot of each identifier, in identifier order: the one table
// between the two numberings.
inline constexpr ERawAdjustParameter kRawValueSlots[kRawAdjustFloatCount] = {
    eWHITEBALANCE_TEMPERATURE, eWHITEBALANCE_RED, eWHITEBALANCE_GREEN, eWHITEBALANCE_BLUE,
    eDENOISE_QUALITY, eDENOISE_NOISE, eDENOISE_COLORCLOUDS, eDENOISE_BANDING, eDENOISE_SMOOTH,
    eDENOISE_HOTPIXEL, eDENOISE_SHARPEN,
    eCOLORBALANCE_CR, eCOLORBALANCE_MG, eCOLORBALANCE_YB, eCOLORBALANCE_WHITE, eCOLORBALANCE_WHITE_CR,
    eCOLORBALANCE_WHITE_MG, eCOLORBALANCE_WHITE_YB, eCOLORBALANCE_BLACK, eCOLORBALANCE_BLACK_CR,
    eCOLORBALANCE_BLACK_MG, eCOLORBALANCE_BLACK_YB,
    eEXPOSE_BRILLIANCE, eEXPOSE_GAMMA, eEXPOSE_CONTRAST, eEXPOSE_SHADOWS, eEXPOSE_LIGHTS, eEXPOSE_BLACKPOINT,
    eEXPOSE_WHITEPOINT,
    eDETAIL_CLARITY, eDETAIL_CLARITY_SHADOWS, eDETAIL_CLARITY_MIDTONES, eDETAIL_CLARITY_LIGHTS,
    eDETAIL_MICRODETAIL, eDETAIL_MICRODETAIL_SHADOWS, eDETAIL_MICRODETAIL_MIDTONES, eDETAIL_MICRODETAIL_LIGHTS,
    eCOLOR_ABERRATION, eCOLOR_INTENSITY, eCOLOR_SHADOWS, eCOLOR_LIGHTS,
    ePALETTE_RED, ePALETTE_ORANGE, ePALETTE_YELLOW, ePALETTE_GREEN, ePALETTE_CYAN, ePALETTE_BLUE, ePALETTE_PURPLE,
    ePALETTE_MAGENTA,
    eDISTORTION_VIGNETTE, eDISTORTION_LENS, eDISTORTION_ROTATE, eDISTORTION_VERTICAL, eDISTORTION_HORIZONTAL,
    eDISTORTION_ZOOM, eDISTORTION_ASPECT, eDISTORTION_SCROLLH, eDISTORTION_SCROLLV,
};

// The storage slot of an identifier, or -1 for an identifier outside 0..57.
constexpr int MP_RawValueSlot(ERawValueId id)
{
    const int i = static_cast<int>(id);
    return i >= 0 && i < kRawAdjustFloatCount ? static_cast<int>(kRawValueSlots[i]) : -1;
}

static_assert(MP_RawValueSlot(ERawValueId::eDENOISE_QUALITY) == eDENOISE_QUALITY);
static_assert(MP_RawValueSlot(ERawValueId::eDENOISE_NOISE) == 4);
static_assert(MP_RawValueSlot(ERawValueId::eDISTORTION_SCROLLV) == 57);
