// The drivers of the noise reduction effects, in the order of their records in
// MP_denoise_kernels.cpp; that file checks at compile time that this list and
// its records name the same drivers in the same order: a driver without its
// record, or a record without its declaration, stops the build.
#pragma once

#include "core/MP_kerneldriver.h"

#define MP_DENOISE_DRIVERS(X) \
    X(MP_calcPixelDeNoiseAverage)    \
    X(MP_calcPixelSubDeNoiseAverage) \
    X(MP_calcPixelDeNoiseMedian)     \
    X(MP_calcPixelDeNoiseGapfill)    \
    X(MP_calcPixelDeNoiseVariance)   \
    X(MP_calcPixelDeNoiseMinMax)     \
    X(MP_calcPixelDeNoiseIterative)  \
    X(MP_calcPixelDeNoiseHD)         \
    X(MP_calcPixelDeNoiseLumHD)      \
    X(MP_calcPixelDeNoiseLumClassHD) \
    X(MP_calcPixelDeNoiseLumIterHD)  \
    X(MP_calcPixelDeNoiseLumUHD)     \
    X(MP_calcPixelChannelSmooth)     \
    X(MP_calcPixelImageSmooth)       \
    X(MP_calcPixelColorClouds)       \
    X(MP_calcPixelDeNoiseBanding)    \
    X(MP_calcPixelDeNoiseColor)      \
    X(MP_calcPixelDeNoiseFlatten)    \
    X(MP_calcPixelDeNoiseRecover)    \
    X(MP_calcPixelColorSmooth)       \
    X(MP_calcPixelSkySmooth)         \
    X(MP_calcPixelRemoveArtifacts)   \
    X(MP_calcPixelErode)             \
    X(MP_calcPixelDilate)            \
    X(MP_calcPixelDoppler)

MP_DENOISE_DRIVERS(MP_DECLARE_KERNEL_DRIVER)
