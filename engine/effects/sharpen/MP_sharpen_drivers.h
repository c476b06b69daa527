// The drivers of the sharpening and local contrast effects, in the order of their records in
// MP_sharpen_kernels.cpp; that file checks at compile time that this list and
// its records name the same drivers in the same order: a driver without its
// record, or a record without its declaration, stops the build.
#pragma once

#include "core/MP_kerneldriver.h"

#define MP_SHARPEN_DRIVERS(X) \
    X(MP_calcPixelEnhance)           \
    X(MP_calcPixelColorEnhance)      \
    X(MP_calcPixelArtworkEnhance)    \
    X(MP_calcPixelVeilingGlare)      \
    X(MP_calcPixelLocalContrast)     \
    X(MP_calcPixelLocalContour)      \
    X(MP_calcPixelColorContrast)     \
    X(MP_calcPixelSharpen)           \
    X(MP_calcPixelHDSharpen)         \
    X(MP_calcPixelHDLumSharpen)      \
    X(MP_calcPixelUHDLumSharpen)     \
    X(MP_calcPixelSubSharpen)        \
    X(MP_calcPixelGradientHDSharpen) \
    X(MP_calcPixelDirSharpen)        \
    X(MP_calcPixelGradientSharpen)   \
    X(MP_calcPixelKernelSharpen)

MP_SHARPEN_DRIVERS(MP_DECLARE_KERNEL_DRIVER)
