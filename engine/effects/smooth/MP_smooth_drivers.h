// The drivers of the smoothing effects, in the order of their records in
// MP_smooth_kernels.cpp; that file checks at compile time that this list and
// its records name the same drivers in the same order: a driver without its
// record, or a record without its declaration, stops the build.
#pragma once

#include "core/MP_kerneldriver.h"

#define MP_SMOOTH_DRIVERS(X) \
    X(MP_calcPixelGaussSmooth)    \
    X(MP_calcPixelGradientSoften)

MP_SMOOTH_DRIVERS(MP_DECLARE_KERNEL_DRIVER)
