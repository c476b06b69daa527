// Helpers of the tone drivers that tests and other families reach. The
// drivers themselves are declared in MP_tone_drivers.h.
#pragma once

#include <cstdint>

#include "core/MP_params.h"

// "Gamma Korrektur" slider 0..1 to the exponent of the brightness, contrast
// and gamma tool: 3.980025 at 0, 1 at 0.5, 0.005 at 1.
float MP_basicToolsGamma(float slider);
// The dark/light tint exponent of a "färben" slider: 0.025 at 0, 1.3 at 0.5,
// 6.25 at 1.
float MP_colorLightShadowExponent(float slider);
// The re-exposure table for exposure values a (current) and b (target):
// 65,536 entries; the power in double precision. Built in bands on the band
// threads, so never called from inside a band.
void MP_reExposeTable(float a, float b, uint16_t* table);
// The six knots the dynamic brightness gives the gradation step for
// intensity I and compression K: x and y interleaved as a spline row.
void MP_dynamicLuminanceKnots(float intensity, float compression, float* row);
