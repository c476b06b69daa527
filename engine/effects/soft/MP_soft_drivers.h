// The drivers of the soft-focus effects, in the order of their records in
// MP_soft_kernels.cpp; that file checks at compile time that this list and
// its records name the same drivers in the same order: a driver without its
// record, or a record without its declaration, stops the build.
#pragma once

#include "core/MP_kerneldriver.h"

#define MP_SOFT_DRIVERS(X) \
    X(MP_calcPixelSoftContrast)    \
    X(MP_calcPixelSoftDetail)      \
    X(MP_calcPixelSoftContour)     \
    X(MP_calcPixelSoftBorderlight)

MP_SOFT_DRIVERS(MP_DECLARE_KERNEL_DRIVER)
