// The drivers of the light effects, in the order of their records in
// MP_light_kernels.cpp; that file checks at compile time that this list and
// its records name the same drivers in the same order: a driver without its
// record, or a record without its declaration, stops the build.
#pragma once

#include "core/MP_kerneldriver.h"

#define MP_LIGHT_DRIVERS(X) \
    X(MP_calcPixelLightPaint)      \
    X(MP_calcPixelGaussAura)       \
    X(MP_calcPixelImageBloom)      \
    X(MP_calcPixelNeonLight)       \
    X(MP_calcPixelFlash)           \
    X(MP_calcPixelLightTuner)      \
    X(MP_calcPixelKirlian)         \
    X(MP_calcPixelFire)            \
    X(MP_calcPixelSmoke)           \
    X(MP_calcPixelSoftKirlian)     \
    X(MP_calcPixelFluidKirlian)    \
    X(MP_calcPixelAddReflector)    \
    X(MP_calcPixelMandelbrot)      \
    X(MP_calcPixelStars)           \
    X(MP_calcPixelMoon)            \
    X(MP_calcPixelLensFlare)       \
    X(MP_calcPixelLensGlow)        \
    X(MP_calcPixelRain)            \
    X(MP_calcPixelHatching)        \
    X(MP_calcPixelRegenbogen)      \
    X(MP_calcPixelPolarLight)      \
    X(MP_calcPixelSoftRGBContrast)

MP_LIGHT_DRIVERS(MP_DECLARE_KERNEL_DRIVER)
