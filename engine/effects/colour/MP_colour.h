// Helpers shared by the colour, position and film-look drivers, and the values
// their tests check directly. The drivers themselves are declared in
// MP_colour_drivers.h, MP_position_drivers.h and MP_film_drivers.h.
#pragma once

#include <cstdint>

#include "core/MP_math.h"
#include "core/MP_vectorstate.h"
#include "effects/frame/MP_effect_frame.h"

// ---- table indexes ----------------------------------------------------------------
// The truncation of a value in 16-bit units clamped into a 65,536-entry table
// (a value that is not a number gives 0). Used where an index has no
// wrap-around of its own, so a luminance above full scale cannot read past
// the table.
inline uint32_t MP_colourIndex(float x16)
{
    if (!(x16 > 0.0f))
        return 0;
    if (x16 >= 65535.0f)
        return 65535;
    return (uint32_t)(int)x16;
}
// The 16-bit value of c in 0..1: 0 below (and for not a number), 65535 above.
inline uint16_t MP_colourStore(float c) { return (uint16_t)MP_colourIndex(65535.0f * c); }
inline void MP_colourStore3(uint16_t* px, MP_float3 c)
{
    px[0] = MP_colourStore(c.x);
    px[1] = MP_colourStore(c.y);
    px[2] = MP_colourStore(c.z);
}
// An effect colour with every channel that is not a number replaced by 0, so
// the frame's tail (which clamps infinities) never converts one: a damaged
// preset's values give a defined picture.
inline MP_float3 MP_colourDefined(MP_float3 c)
{
    return MP_float3{c.x == c.x ? c.x : 0.0f, c.y == c.y ? c.y : 0.0f, c.z == c.z ? c.z : 0.0f};
}
// A truncation to int that saturates at +-2^30 (not a number gives 0).
inline int MP_colourInt(float x)
{
    if (!(x == x))
        return 0;
    if (x >= 1073741824.0f)
        return 1073741824;
    if (x <= -1073741824.0f)
        return -1073741824;
    return (int)x;
}
inline uint32_t MP_colourIndexInt(int64_t v) { return v < 0 ? 0u : (v > 65535 ? 65535u : (uint32_t)v); }
inline float MP_colourClamp01(float x) { return x > 1.0f ? 1.0f : (x > 0.0f ? x : 0.0f); }

// ---- hue, saturation, value -------------------------------------------------------------
struct MP_ColourHsv {
    float h;  // degrees 0..360
    float s;
    float v;
};
// Forward conversion: V the largest channel, the spread replaced by 0.001 when
// not above 0; black gives (0, 0, 0).
MP_ColourHsv MP_colourToHsv(MP_float3 c);
// Backward conversion from hue in degrees; a sector outside 0..5 gives back
// `fallback`.
MP_float3 MP_colourFromHsv(float h, float s, float v, MP_float3 fallback);

// ---- log-power channel curve ---------------------------------------------------------------
// Sum renormalisation: every channel of the curve values t scaled by
// (x_r + x_g + x_b) / (t_r + t_g + t_b) (1 when that sum is not above 0),
// capped at 1.
MP_float3 MP_colourSumRenormalise(MP_float3 x, MP_float3 t);

// ---- values the drivers derive from their controls --------------------------------------------
// Channel gamma and colour balance exponents from the three sliders.
void MP_gammaColorExponents(const float sliders[3], float exponents[3]);
void MP_colorBalanceExponents(const float sliders[3], float exponents[3]);
// Sepia tone factors of a tint colour.
void MP_sepiaTones(const float colour[3], float tones[3]);
// Colour-filter colour for hue slider, intensity slider.
void MP_colorFilterColour(float hue, float intensity, float filter[3]);
// "Farbleuchtkraft" strength to the curve exponent.
float MP_colorIntensityExponent(float strength);
// Chroma balance: iterations from the "Iterationen" slider.
int MP_balanceChromaIterations(float slider);

// ---- grain ---------------------------------------------------------------------------------------
// Amplitude of the grain for the "Körnung" slider on a width x height picture.
int MP_grainAmplitude(float amount, int width, int height);
// The grain value at (x, y) for `seed` and amplitude A, in -A .. A - 1.
int16_t MP_grainNoise(int x, int y, int32_t seed, int amplitude);
// Blur of the grain field for the "Glättung" slider: radius and pass count.
void MP_grainBlur(float smoothing, int width, int height, float* radius, int* passes);

// ---- full pass ----------------------------------------------------------------------------------
// The frame's full rows with every effect colour made defined first.
template <class Effect>
inline void MP_colourFullRows(const MP_EffectFrameVars& v, MP_Params* params, int geometryRow, int from, int to,
                              Effect&& effect)
{
    MP_EffectFullRows(v, params, geometryRow, from, to,
                      [&](MP_float3 c, size_t i) { return MP_colourDefined(effect(c, i)); });
}
