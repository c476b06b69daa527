// The drivers of the geometry effects, in the order of their records in
// MP_geometry_kernels.cpp; that file checks at compile time that this list and
// its records name the same drivers in the same order: a driver without its
// record, or a record without its declaration, stops the build.
#pragma once

#include "core/MP_kerneldriver.h"

#define MP_GEOMETRY_DRIVERS(X) \
    X(MP_calcPixelRAWGeometry)    \
    X(MP_calcPixelLensCorrection) \
    X(MP_calcPixelChromaticMove)  \
    X(MP_calcPixelFocus)          \
    X(MP_calcPixelTiltShift)      \
    X(MP_calcPixelAirbag)         \
    X(MP_calcPixelRotate)         \
    X(MP_calcPixelAddFrame)       \
    X(MP_calcPixelPerspective)    \
    X(MP_calcPixelHorizon)        \
    X(MP_calcPixelHorMirror)      \
    X(MP_calcPixelVerMirror)      \
    X(MP_calcPixelTwirl)          \
    X(MP_calcPixelMagnet)         \
    X(MP_calcPixelWarp)           \
    X(MP_calcPixelDirBlur)        \
    X(MP_calcPixelRadialBlur)     \
    X(MP_calcPixelWaveDistort)    \
    X(MP_calcPixelBorder)         \
    X(MP_calcPixelReflection)     \
    X(MP_calcPixelGlasStruct)

MP_GEOMETRY_DRIVERS(MP_DECLARE_KERNEL_DRIVER)
