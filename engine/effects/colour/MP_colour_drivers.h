// The drivers of the colour effects, in the order of their records in
// MP_colour_kernels.cpp; that file checks at compile time that this list and
// its records name the same drivers in the same order: a driver without its
// record, or a record without its declaration, stops the build.
#pragma once

#include "core/MP_kerneldriver.h"

#define MP_COLOUR_DRIVERS(X) \
    X(MP_calcPixelLocalWhitebalance)   \
    X(MP_calcPixelColorIntensity)      \
    X(MP_calcPixelColorMix)            \
    X(MP_calcPixelColorTemperature)    \
    X(MP_calcPixelDaytime)             \
    X(MP_calcPixelColorTint)           \
    X(MP_calcPixelChromaticAberration) \
    X(MP_calcPixelBalanceChroma)       \
    X(MP_calcPixelHSL)                 \
    X(MP_calcPixelHueShift)            \
    X(MP_calcPixelHueExpose)           \
    X(MP_calcPixelWhitebalance)        \
    X(MP_calcPixelUnderWater)          \
    X(MP_calcPixelColorSolarize)       \
    X(MP_calcPixelGreyscale)           \
    X(MP_calcPixelColorFilter)         \
    X(MP_calcPixelNegative)            \
    X(MP_calcPixelGammaColor)          \
    X(MP_calcPixelSigmoidColor)        \
    X(MP_calcPixelSepia)               \
    X(MP_calcPixelColorBalance)        \
    X(MP_calcPixelColorExchange)       \
    X(MP_calcPixelColorPalette)        \
    X(MP_calcPixelColorSpectrum)       \
    X(MP_calcPixelBlackWhite)          \
    X(MP_calcPixelPsycho)              \
    X(MP_calcPixelRedEyes)

MP_COLOUR_DRIVERS(MP_DECLARE_KERNEL_DRIVER)
