// The drivers of the texture and frame effects, in the order of their records in
// MP_texture_kernels.cpp; that file checks at compile time that this list and
// its records name the same drivers in the same order: a driver without its
// record, or a record without its declaration, stops the build.
#pragma once

#include "core/MP_kerneldriver.h"

#define MP_TEXTURE_DRIVERS(X) \
    X(MP_calcPixelBokehBlur)           \
    X(MP_calcPixelBokehLight)          \
    X(MP_calcPixelTiltFog)             \
    X(MP_calcPixelLightBorder)         \
    X(MP_calcPixelFaultExposure)       \
    X(MP_calcPixelStructureTone)       \
    X(MP_calcPixelStructureDust)       \
    X(MP_calcPixelStructureLight)      \
    X(MP_calcPixelStructureGlow)       \
    X(MP_calcPixelStructureSpot)       \
    X(MP_calcPixelStructureFirework)   \
    X(MP_calcPixelStructureDouble)     \
    X(MP_calcPixelStructureFilmframe)  \
    X(MP_calcPixelStructureProjection) \
    X(MP_calcPixelStructureVignette)   \
    X(MP_calcPixelStructureCloth)      \
    X(MP_calcPixelStructureLinen)      \
    X(MP_calcPixelStructureCrack)      \
    X(MP_calcPixelStructureStone)      \
    X(MP_calcPixelStructurePaper)      \
    X(MP_calcPixelStructureMetal)      \
    X(MP_calcPixelStructureWave)       \
    X(MP_calcPixelStructurePuzzle)     \
    X(MP_calcPixelFlags)               \
    X(MP_calcPixelMotiv)               \
    X(MP_calcPixelHWMotiv)             \
    X(MP_calcPixelSnow)                \
    X(MP_calcPixelAirBubbles)          \
    X(MP_calcPixelSoapBubbles)

MP_TEXTURE_DRIVERS(MP_DECLARE_KERNEL_DRIVER)
