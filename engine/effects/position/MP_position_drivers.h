// The drivers of the position effects, in the order of their records in
// MP_position_kernels.cpp; that file checks at compile time that this list and
// its records name the same drivers in the same order: a driver without its
// record, or a record without its declaration, stops the build.
#pragma once

#include "core/MP_kerneldriver.h"

#define MP_POSITION_DRIVERS(X) \
    X(MP_calcPixelVignette)    \
    X(MP_calcPixelCenterLight) \
    X(MP_calcPixelTiltColor)   \
    X(MP_calcPixelTiltGamma)

MP_POSITION_DRIVERS(MP_DECLARE_KERNEL_DRIVER)
