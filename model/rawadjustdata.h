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
// profile files and every loop over the values know them, in identifier
// order. They follow the storage order except in the noise-reduction block,
// where quality comes first. Each identifier has the name of its storage
// slot, so the slot table below is derived by name.
#define MP_RAW_VALUE_IDS(X) \
    X(eWHITEBALANCE_TEMPERATURE) X(eWHITEBALANCE_RED) X(eWHITEBALANCE_GREEN) \
    X(eWHITEBALANCE_BLUE) X(eDENOISE_QUALITY) X(eDENOISE_NOISE) \
    X(eDENOISE_COLORCLOUDS) X(eDENOISE_BANDING) X(eDENOISE_SMOOTH) \
    X(eDENOISE_HOTPIXEL) X(eDENOISE_SHARPEN) X(eCOLORBALANCE_CR) \
    X(eCOLORBALANCE_MG) X(eCOLORBALANCE_YB) X(eCOLORBALANCE_WHITE) \
    X(eCOLORBALANCE_WHITE_CR) X(eCOLORBALANCE_WHITE_MG) X(eCOLORBALANCE_WHITE_YB) \
    X(eCOLORBALANCE_BLACK) X(eCOLORBALANCE_BLACK_CR) X(eCOLORBALANCE_BLACK_MG) \
    X(eCOLORBALANCE_BLACK_YB) X(eEXPOSE_BRILLIANCE) X(eEXPOSE_GAMMA) \
    X(eEXPOSE_CONTRAST) X(eEXPOSE_SHADOWS) X(eEXPOSE_LIGHTS) \
    X(eEXPOSE_BLACKPOINT) X(eEXPOSE_WHITEPOINT) X(eDETAIL_CLARITY) \
    X(eDETAIL_CLARITY_SHADOWS) X(eDETAIL_CLARITY_MIDTONES) X(eDETAIL_CLARITY_LIGHTS) \
    X(eDETAIL_MICRODETAIL) X(eDETAIL_MICRODETAIL_SHADOWS) X(eDETAIL_MICRODETAIL_MIDTONES) \
    X(eDETAIL_MICRODETAIL_LIGHTS) X(eCOLOR_ABERRATION) X(eCOLOR_INTENSITY) \
    X(eCOLOR_SHADOWS) X(eCOLOR_LIGHTS) X(ePALETTE_RED) \
    X(ePALETTE_ORANGE) X(ePALETTE_YELLOW) X(ePALETTE_GREEN) \
    X(ePALETTE_CYAN) X(ePALETTE_BLUE) X(ePALETTE_PURPLE) \
    X(ePALETTE_MAGENTA) X(eDISTORTION_VIGNETTE) X(eDISTORTION_LENS) \
    X(eDISTORTION_ROTATE) X(eDISTORTION_VERTICAL) X(eDISTORTION_HORIZONTAL) \
    X(eDISTORTION_ZOOM) X(eDISTORTION_ASPECT) X(eDISTORTION_SCROLLH) \
    X(eDISTORTION_SCROLLV)

enum class ERawValueId : int {
#define MP_RAW_VALUE_ID(name) name,
    MP_RAW_VALUE_IDS(MP_RAW_VALUE_ID)
#undef MP_RAW_VALUE_ID
};

// The storage slot of each identifier, in identifier order: the one table
// between the two numberings.
inline constexpr ERawAdjustParameter kRawValueSlots[] = {
#define MP_RAW_VALUE_SLOT(name) ::name,
    MP_RAW_VALUE_IDS(MP_RAW_VALUE_SLOT)
#undef MP_RAW_VALUE_SLOT
};
static_assert(sizeof(kRawValueSlots) / sizeof(kRawValueSlots[0]) == kRawAdjustFloatCount);

// The storage slot of an identifier, or -1 for an identifier outside 0..57.
constexpr int MP_RawValueSlot(ERawValueId id)
{
    const int i = static_cast<int>(id);
    return i >= 0 && i < kRawAdjustFloatCount ? static_cast<int>(kRawValueSlots[i]) : -1;
}

static_assert(MP_RawValueSlot(ERawValueId::eDENOISE_QUALITY) == eDENOISE_QUALITY);
static_assert(MP_RawValueSlot(ERawValueId::eDENOISE_NOISE) == 4);
static_assert(MP_RawValueSlot(ERawValueId::eDISTORTION_SCROLLV) == 57);
