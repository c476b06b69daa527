// Helpers of the colour-cast, grey and lens drivers that tests reach. The
// drivers themselves are declared in MP_colour_drivers.h.
#pragma once

#include <cstdint>

// The hour's temperature share and light level of the time of day for a
// slider value 0..1 (hour = 24 * slider * 0.9999, linear between the hours).
void MP_daytimeAt(float slider, float* temperatureShare, float* brightness);
// The kelvin the colour-temperature driver computes with for a slider value:
// 1000 + 15500 * slider (the catalogue labels the slider 1000..14500 K).
float MP_colorTemperatureKelvin(float slider);
// Fixed-point channel factors 1 + mean - colour (14 fraction bits) of a light
// colour, as the colour-temperature and time-of-day passes use them.
void MP_colorCastFactors(float r, float g, float b, int32_t f[3]);
