// The drivers of the tone effects, in the order of their records in
// MP_tone_kernels.cpp; that file checks at compile time that this list and
// its records name the same drivers in the same order: a driver without its
// record, or a record without its declaration, stops the build.
#pragma once

#include "core/MP_kerneldriver.h"

#define MP_TONE_DRIVERS(X) \
    X(MP_calcPixelCombinedPrePass)        \
    X(MP_calcPixelSyntheticExposePicture) \
    X(MP_calcPixelReExposePicture)        \
    X(MP_calcPixelWeighedBW)              \
    X(MP_calcPixelWeighedRGB)             \
    X(MP_calcPixelbwpoint)                \
    X(MP_calcPixelmanualbwpoint)          \
    X(MP_calcPixelautomaticbwpoint)       \
    X(MP_calcPixelManualRGBpoint)         \
    X(MP_calcPixelLightShadow)            \
    X(MP_calcPixelColorLightShadow)       \
    X(MP_calcPixelBasicTools)             \
    X(MP_calcPixelHighlightProtect)       \
    X(MP_calcPixelHighlightRecover)       \
    X(MP_calcPixelHistogramEqualize)      \
    X(MP_calcPixelGradationLagrange)      \
    X(MP_calcPixelAdjustLuminance)        \
    X(MP_calcPixelColorGradation)         \
    X(MP_calcPixelDynamicLuminance)       \
    X(MP_calcPixelColorSpaceConversion)   \
    X(MP_calcPixelpercentbwpoint)

MP_TONE_DRIVERS(MP_DECLARE_KERNEL_DRIVER)
