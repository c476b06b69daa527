// The drivers of the HDR weight-map and focus-stacking kernels, in the order of their records in
// MP_calc_hdr_kernels.cpp; that file checks at compile time that this list and
// its records name the same drivers in the same order: a driver without its
// record, or a record without its declaration, stops the build.
#pragma once

#include "core/MP_kerneldriver.h"

#define MP_HDR_DRIVERS(X) \
    X(MP_calcPixelHDRaverage)              \
    X(MP_calcPixelFastHDRentropy)          \
    X(MP_calcPixelFastHDRdistance)         \
    X(MP_calcPixelFastHDRrgrbgb)           \
    X(MP_calcPixelHDRlumentropy)           \
    X(MP_calcPixelHDRlumrgb)               \
    X(MP_calcPixelHDRlinear)               \
    X(MP_calcPixelHDRloglinear)            \
    X(MP_calcPixelHDRquadriclinear)        \
    X(MP_calcPixelHDRsatlig)               \
    X(MP_calcPixelFastHDRabsdist)          \
    X(MP_calcPixelHDRdetail)               \
    X(MP_calcPixelHDRrgbdetail)            \
    X(MP_calcPixelFastHDRrgbabsdist)       \
    X(MP_calcPixelFastHDRmaxentropy)       \
    X(MP_calcPixelHDRfocusstacklin)        \
    X(MP_calcPixelHDRfocusstacklum)        \
    X(MP_calcPixelHDRfocusstackrgb)        \
    X(MP_calcPixelHDRfocusstackvar)        \
    X(MP_calcPixelHDRfocusstackmse)        \
    X(MP_calcPixelHDRfocusstackmce)        \
    X(MP_calcPixelHDRfocusstackpyramidmse) \
    X(MP_calcPixelHDRfocusstackpyramidmce) \
    X(MP_calcPixelHDRlinBlurHorVer)

MP_HDR_DRIVERS(MP_DECLARE_KERNEL_DRIVER)
