// The drivers of the tone mappers, in the order of their records in
// MP_calc_tm_kernels.cpp; that file checks at compile time that this list and
// its records name the same drivers in the same order: a driver without its
// record, or a record without its declaration, stops the build.
#pragma once

#include "core/MP_kerneldriver.h"

#define MP_TONEMAP_DRIVERS(X) \
    X(MP_calcPixelTMmeandiff)     \
    X(MP_calcPixelTMmeanlog)      \
    X(MP_calcPixelTMmeanlin)      \
    X(MP_calcPixelTMmeanexp)      \
    X(MP_calcPixelTMfattal)       \
    X(MP_calcPixelTMgradlum)      \
    X(MP_calcPixelTMconstgradlum) \
    X(MP_calcPixelTMsigmoid)      \
    X(MP_calcPixelTMlummeangrad)  \
    X(MP_calcPixelTMintense)      \
    X(MP_calcPixelRetinex)        \
    X(MP_calcPixelLumRetinex)

MP_TONEMAP_DRIVERS(MP_DECLARE_KERNEL_DRIVER)
