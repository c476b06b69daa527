// The drivers of the composite style effects, in the order of their records in
// MP_styles_kernels.cpp; that file checks at compile time that this list and
// its records name the same drivers in the same order: a driver without its
// record, or a record without its declaration, stops the build.
#pragma once

#include "core/MP_kerneldriver.h"

#define MP_STYLES_DRIVERS(X) \
    X(MP_calcPixelYeartime)          \
    X(MP_calcPixelPolfilter)         \
    X(MP_calcPixelBWcorrection)      \
    X(MP_calcPixelStyleIndianSummer) \
    X(MP_calcPixelStyleButtercream)  \
    X(MP_calcPixelStyleHolga)        \
    X(MP_calcPixelStyleOrton)        \
    X(MP_calcPixelStyleLomo)         \
    X(MP_calcPixelStyleDragan)       \
    X(MP_calcPixelStyleLithPrint)    \
    X(MP_calcPixelStyleInfrared)     \
    X(MP_calcPixelStyleHighKey)      \
    X(MP_calcPixelStyleLowKey)       \
    X(MP_calcPixelStyleCross)

MP_STYLES_DRIVERS(MP_DECLARE_KERNEL_DRIVER)
