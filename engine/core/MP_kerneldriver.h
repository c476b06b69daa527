// The signature every effect driver has (MP_KernelDriver in MP_calc.h): it
// reads `source`, writes its result into `destination` (which may be the
// same buffer) and returns 0, or -1 when it cannot allocate a working buffer.
//
// Drivers are declared by family, in the family's MP_<family>_drivers.h
// beside its kernel records: a driver's file includes it so its definition is
// checked against the declaration, and tests, benchmarks and composites that
// call a driver directly include the family they call.
#pragma once

#include "core/MP_params.h"

#define MP_KERNEL_DRIVER(name)                                                                          \
    int name(unsigned int width, unsigned int height, unsigned short* source, unsigned short* destination, \
             unsigned int sourceBytesPerPixel, unsigned int destinationBytesPerPixel, MP_Params* params)

// The forms a family's driver list is expanded with.
#define MP_DECLARE_KERNEL_DRIVER(name) MP_KERNEL_DRIVER(name);
#define MP_KERNEL_DRIVER_ADDRESS(name) &name,
