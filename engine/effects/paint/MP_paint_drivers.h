// The drivers of the painterly effects, in the order of their records in
// MP_paint_kernels.cpp; that file checks at compile time that this list and
// its records name the same drivers in the same order: a driver without its
// record, or a record without its declaration, stops the build.
#pragma once

#include "core/MP_kerneldriver.h"

#define MP_PAINT_DRIVERS(X) \
    X(MP_calcPixelOilpaint)         \
    X(MP_calcPixelComicPaint)       \
    X(MP_calcPixelPencilPaint)      \
    X(MP_calcPixelColorPencilPaint) \
    X(MP_calcPixelPosterize)        \
    X(MP_calcPixelWaxPaint)         \
    X(MP_calcPixelSoftRelief)       \
    X(MP_calcPixelOelbild)          \
    X(MP_calcPixelPaintbrush)       \
    X(MP_calcPixelChalkPaint)       \
    X(MP_calcPixelPlastics)         \
    X(MP_calcPixelC64)              \
    X(MP_calcPixelHalftone)         \
    X(MP_calcPixelPainting)         \
    X(MP_calcPixelBubble)           \
    X(MP_calcPixelSinCity)          \
    X(MP_calcPixelInvSinCity)       \
    X(MP_calcPixelCubify)           \
    X(MP_calcPixelPopart)           \
    X(MP_calcPixelDitherFS)         \
    X(MP_calcPixelPolygonize)       \
    X(MP_calcPixelFotoMosaik)       \
    X(MP_calcPixelThemeMosaik)

MP_PAINT_DRIVERS(MP_DECLARE_KERNEL_DRIVER)
