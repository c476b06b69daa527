// The drivers of the film effects, in the order of their records in
// MP_film_kernels.cpp; that file checks at compile time that this list and
// its records name the same drivers in the same order: a driver without its
// record, or a record without its declaration, stops the build.
#pragma once

#include "core/MP_kerneldriver.h"

#define MP_FILM_DRIVERS(X) \
    X(MP_calcPixelOriginalBlend) \
    X(MP_calcPixelAddGrain)      \
    X(MP_calcPixelBleachBypass)

MP_FILM_DRIVERS(MP_DECLARE_KERNEL_DRIVER)
