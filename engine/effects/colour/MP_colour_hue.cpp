// Colour effects on hue, saturation and colourfulness: hue, saturation and
// value offsets, the psychedelic hue rotation, the hue shift and exposure per
// hue band, the chroma balance and the colour intensity, and the hue-weighted
// colour palette and spectrum. The first four work in a hue-saturation-value
// model; chroma balance and colour intensity bend each channel with a
// logarithmic power curve and restore the pixel's channel sum.
#include <cmath>
#include <cstring>
#include <vector>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "effects/colour/MP_colour_drivers.h"
#include "effects/colour/MP_colour.h"
#include "effects/colour/MP_colour_rows.h"
#include "effects/frame/MP_effect_args.h"
#include "effects/frame/MP_effect_frame.h"

// Returns the hue in degrees and the value on the scale of the input. Ties go to red first, then
// green. The saturation can exceed 1 for very dark greys, because the spread is never taken below
// 0.001: equal channels of 0.0005 give 0.001 / 0.0005 = 2.
MP_ColourHsv MP_colourToHsv(MP_float3 c)
{
    const float V = MP_max(c.x, MP_max(c.y, c.z));
    float d = V - MP_min(c.x, MP_min(c.y, c.z));
    if (!(d > 0.0f))
        d = 0.001f;
    // Black leaves here, before the division by V. Callers recognise it by a value of exactly 0.
    if (V == 0.0f)
        return MP_ColourHsv{0.0f, 0.0f, 0.0f};
    float h;
    if (c.x == V)
        h = (c.y - c.z) / d;
    else if (c.y == V)
        h = (c.z - c.x) / d + 2.0f;
    else
        h = (c.x - c.y) / d + 4.0f;
    h *= 60.0f;
    if (h < 0.0f)
        h += 360.0f;
    return MP_ColourHsv{h, d / V, V};
}

// Inverse of MP_colourToHsv for hues from 0 up to, but not including, 360. Example: h = 90, s =
// 0.5, v = 0.8 gives sector 1 with f = 0.5, p = 0.4 and q = 0.6, so the colour is (0.6, 0.8, 0.4).
MP_float3 MP_colourFromHsv(float h, float s, float v, MP_float3 fallback)
{
    const float h6 = h * 0.016666666f;
    const float fl = std::floor(h6);
    // Written as a negated range test so that a not-a-number hue also takes the fallback. The test
    // comes before the cast to int, which would be undefined for such a value. A hue of 360 gives
    // sector 6 and falls back as well.
    if (!(fl >= 0.0f && fl <= 5.0f))
        return fallback;
    const int i = (int)fl;
    const float f = h6 - fl;
    const float p = v * (1.0f - s), q = v * (1.0f - s * f), t = v * (1.0f - s * (1.0f - f));
    switch (i) {
    case 0: return MP_float3{v, t, p};
    case 1: return MP_float3{q, v, p};
    case 2: return MP_float3{p, v, t};
    case 3: return MP_float3{p, q, v};
    case 4: return MP_float3{t, p, v};
    default: return MP_float3{v, p, q};
    }
}

// Scales t to the channel sum of x. Example: x = (0.2, 0.4, 0.6) sums to 1.2 and t = (0.1, 0.2,
// 0.5) to 0.8, so k = 1.5 and the result is (0.15, 0.3, 0.75). A channel cut off at 1 makes the
// sum smaller than that of x. If t sums to 0, it is returned unscaled.
MP_float3 MP_colourSumRenormalise(MP_float3 x, MP_float3 t)
{
    const float den = t.x + t.y + t.z;
    const float k = den > 0.0f ? (x.x + x.y + x.z) / den : 1.0f;
    return MP_float3{MP_min(1.0f, k * t.x), MP_min(1.0f, k * t.y), MP_min(1.0f, k * t.z)};
}

// Two straight lines that meet at strength 0.5: below it the exponent is 2.5 * strength, from
// there on 10 * (strength - 0.375), and both give 1.25 at the joint. Strength 0.4 yields exponent
// 1 and strength 1 yields 6.25. A quartered value stays under 0.125, so it cannot enter the upper
// branch of the return.
float MP_colorIntensityExponent(float strength)
{
    float c = strength;
    if (c < 0.5f)
        c *= 0.25f;
    return c >= 0.5f ? (c - 0.375f) * 10.0f : c * 10.0f;
}

int MP_balanceChromaIterations(float slider)
{
    // A damaged preset's value is held to the slider's range (1 to 20 runs).
    const float s = slider > 0.0f ? (slider < 1.0f ? slider : 1.0f) : 0.0f;
    // The 0.1 keeps a slider value meant as a whole number of steps from being truncated to the
    // step below by rounding. Slider 0 gives 1 run, 0.5 gives (int)9.6 + 1 = 10, and 1 gives 20.
    return (int)(0.1f + 19.0f * s) + 1;
}

namespace {

// The weights come from the parameters and need not sum to 1, so the result can exceed 1 for
// bright pixels; table lookups therefore go through an index helper.
inline float lum(const MP_Params* p, MP_float3 c) { return p->lumr * c.x + p->lumg * c.y + p->lumb * c.z; }
inline MP_float3 mix(MP_float3 a, MP_float3 b, float m)
{
    return MP_float3{a.x * (1.0f - m) + b.x * m, a.y * (1.0f - m) + b.y * m, a.z * (1.0f - m) + b.z * m};
}
// Resets only the frame part. The effect's own fields beside it keep their values, which is why
// some drivers can set theirs before this call and others after it.
void startPass(MP_EffectFrameVars& f, int w, int h, const uint16_t* src, uint16_t* dst, const MP_Params* params,
               int blendRow)
{
    f = MP_EffectFrameVars{};
    f.width = w;
    f.height = h;
    f.source = src;
    f.destination = dst;
    MP_EffectSetBlend(f, params, blendRow);
}
// A reduced pass that writes trunc(65535 x value) of `effect` per pixel.
template <class Vars, class Effect>
void reducedRows(const Vars& v, int first, int end, Effect&& effect)
{
    const size_t e = (size_t)end * (size_t)v.f.width;
    for (size_t i = (size_t)first * (size_t)v.f.width; i < e; ++i) {
        const MP_float3 c = effect(MP_fxLoad(v.f.source + i * 3));
        uint16_t* out = v.f.destination + i * 3;
        // The values stay within 0..1; the clamp only guards the conversion.
        out[0] = MP_colourStore(c.x);
        out[1] = MP_colourStore(c.y);
        out[2] = MP_colourStore(c.z);
    }
}
// Unpacks a curve row of six interleaved pairs: even entries first, then odd ones. Only entries
// first to end are requested, so several tasks can fill one table in parts.
void splineInto(float* table, int first, int end, const float* k)
{
    MP_cubicSplineTable(first, end, table, k[0], k[2], k[4], k[6], k[8], k[10], k[1], k[3], k[5], k[7], k[9], k[11]);
}
// The floor of 0.001 means that a saturation offset cannot take a pixel to exactly zero
// saturation.
inline float clampSaturation(float s) { return s > 1.0f ? 1.0f : (s < 0.001f ? 0.001f : s); }

// ---- HSV offsets ----------------------------------------------------------------------------------

struct HslVars {
    MP_EffectFrameVars f;
    // The hue offset is in turns (-0.5..0.5) and the saturation and value offsets run from -1 to
    // 1, for sliders within 0..1. hue_spread, in turns per unit of luminance, is read by psycho
    // only, and value_offset by hslOffsets only.
    float hue_offset, saturation_offset, value_offset, hue_spread;
};
// Shared by the HSL and the psychedelic driver. Each sets the fields its own pixel function reads;
// a field of the other effect may still hold an older value.
HslVars s_hsl;

// MP_temp2_table is shared by the effects of this file and filled anew on each run, so the table
// pass has to come before the main pass that reads it.
void MP_TaskPre1_calcPixelHSL(TaskFuncParams tp)
{
    splineInto(MP_temp2_table, tp.first, tp.end, tp.params->p[HSLRows::Mask]);
}
void MP_TaskPre1_calcPixelPsycho(TaskFuncParams tp)
{
    splineInto(MP_temp2_table, tp.first, tp.end, tp.params->p[PsychoRows::Mask]);
}

inline MP_float3 hslOffsets(MP_float3 c, const HslVars& v, const MP_Params* p)
{
    // The mask strength follows the source pixel's luminance, taken before the offsets, so
    // changing a slider does not shift which tones are affected.
    const float m = MP_temp2_table[MP_fxLevel(65535.0f * lum(p, c))];
    const MP_ColourHsv hsv = MP_colourToHsv(c);
    const float s = clampSaturation(hsv.s + v.saturation_offset);
    float h = hsv.h + 360.0f * v.hue_offset;
    // The offset is at most half a turn, so one correction is enough: 350 plus a quarter turn is
    // 440 and becomes 80. The order matters: adding 360 to a tiny negative hue can round to 360,
    // which the second test turns into 0. MP_colourFromHsv would reject 360.
    if (h < 0.0f)
        h += 360.0f;
    if (h >= 360.0f)
        h -= 360.0f;
    const float val = MP_colourClamp01(hsv.v + v.value_offset);
    // With c as the fallback, a hue that cannot be converted leaves the pixel as it was, whatever
    // the mask says.
    return mix(c, MP_colourFromHsv(h, s, val, c), m);
}
void MP_Task_calcPixelHSLReduced(TaskFuncParams tp)
{
    const HslVars& v = *(const HslVars*)tp.vars;
    const MP_Params* p = tp.params;
    reducedRows(v, tp.first, tp.end, [&](MP_float3 c) { return hslOffsets(c, v, p); });
}
void MP_Task_calcPixelHSL(TaskFuncParams tp)
{
    const HslVars& v = *(const HslVars*)tp.vars;
    const MP_Params* p = tp.params;
    MP_colourFullRows(v.f, tp.params, HSLRows::Shapes, tp.first, tp.end,
                      [&](MP_float3 c, size_t) { return hslOffsets(c, v, p); });
}

// ---- psychedelic ----------------------------------------------------------------------------------

inline MP_float3 psycho(MP_float3 c, const HslVars& v, const MP_Params* p)
{
    const float L = lum(p, c);
    const float m = MP_temp2_table[MP_fxLevel(65535.0f * L)];
    MP_ColourHsv hsv = MP_colourToHsv(c);
    hsv.v = MP_colourClamp01(hsv.v);
    // The luminance spreads the hues around the offset: with a spread of 2, L = 0.75 turns the hue
    // by 0.25 * 2 * 360 = 180 degrees and L = 0.5 adds nothing.
    float h = (L - 0.5f) * v.hue_spread * 360.0f + 360.0f * v.hue_offset + hsv.h;
    // The spread can amount to several turns, hence the remainder instead of a single correction.
    // A hue that is not finite skips this and is rejected by MP_colourFromHsv, which then returns
    // c.
    if (std::isfinite(h)) {
        h = std::fmod(h, 360.0f);  // the same as adding or subtracting 360 as often as needed
        if (h < 0.0f)
            h += 360.0f;
        if (h >= 360.0f)
            h -= 360.0f;
    }
    const float s = clampSaturation(hsv.s + v.saturation_offset);
    return mix(c, MP_colourFromHsv(h, s, hsv.v, c), m);
}
void MP_Task_calcPixelPsychoReduced(TaskFuncParams tp)
{
    const HslVars& v = *(const HslVars*)tp.vars;
    const MP_Params* p = tp.params;
    reducedRows(v, tp.first, tp.end, [&](MP_float3 c) { return psycho(c, v, p); });
}
void MP_Task_calcPixelPsycho(TaskFuncParams tp)
{
    const HslVars& v = *(const HslVars*)tp.vars;
    const MP_Params* p = tp.params;
    MP_colourFullRows(v.f, tp.params, PsychoRows::Shapes, tp.first, tp.end,
                      [&](MP_float3 c, size_t) { return psycho(c, v, p); });
}

// ---- hue bands ------------------------------------------------------------------------------------

// |H - centre| of the band (red measured from 0 or 360).
inline float bandDistance(float h, int band)
{
    // Red lies on both sides of the wrap: 345 is 15 degrees from 360, and 10 is 10 degrees from 0.
    // For a hue in the band that hueBandExact chose, the distance is at most 30.
    if (band == 0)
        return h >= 330.0f ? std::fabs(h - 360.0f) : std::fabs(h);
    return std::fabs(h - 60.0f * (float)band);
}
// The band of a hue (0 red .. 5 violet), -1 outside 0..360 (not a number).
inline int hueBandExact(float h)
{
    if ((h >= 330.0f && h < 360.0f) || (h >= 0.0f && h < 30.0f))
        return 0;
    if (h >= 30.0f && h < 90.0f)
        return 1;
    if (h >= 90.0f && h < 150.0f)
        return 2;
    if (h >= 150.0f && h < 210.0f)
        return 3;
    if (h >= 210.0f && h < 270.0f)
        return 4;
    if (h >= 270.0f && h < 330.0f)
        return 5;
    return -1;
}

struct HueVars {
    MP_EffectFrameVars f;
    float band[6];  // shift in degrees, or exposure -1..1
};
// Shared by the hue shift and the hue exposure, which store different units in band. Each driver
// writes all six entries before its main pass.
HueVars s_hue;

// Tables over the 0..1 scale: power 0.1 weights by saturation, powers 0.6 and 0.8 shape the
// fall-off of some bands. The square root serves the blue band's fall-off in the reduced pass and
// also undoes the squaring of the channels in both passes.
void MP_TaskPre2_calcPixelHueShift(TaskFuncParams tp)
{
    MP_CleanVectorState();
    for (int i = tp.first; i < tp.end; ++i) {
        const float x = (float)i * MP_FX_UNIT;
        MP_temp_table[i] = std::pow(x, 0.1f);
        MP_temp2_table[i] = std::pow(x, 0.6f);
        MP_temp3_table[i] = std::pow(x, 0.8f);
        MP_temp4_table[i] = std::sqrt(x);
    }
}

// Yields the shifted colour in out and its mixing weight separately; the callers do the mix.
// Reduced picks only how the fall-off is looked up, so that each pass keeps its own arithmetic.
template <bool Reduced>
inline void hueShiftPixel(MP_float3 c, const HueVars& v, float out[3], float& weight)
{
    // The hue is turned in squared channels, and the square root table at the end brings the
    // result back: 0.5 becomes 0.25 here and about 0.5 again there.
    const MP_float3 sq{c.x * c.x, c.y * c.y, c.z * c.z};
    MP_ColourHsv hsv = MP_colourToHsv(sq);
    float w, h;
    // A black pixel has no hue. Whatever hue it is given, a value of 0 makes all channels of the
    // converted colour 0, so it stays black.
    if (hsv.v == 0.0f) {
        h = v.band[0];
        w = 1.0f;
        hsv.s = 0.0f;
    } else {
        const int b = hueBandExact(hsv.h);
        if (b < 0) {
            // No band applies: weight 0 makes the callers return the source colour.
            w = 0.0f;
            h = hsv.h;
        } else {
            const float d = bandDistance(hsv.h, b);
            // The weight falls from 1 at the band's centre to 0 at its border, with a curve per
            // band: linear for red and yellow, power 0.8 for green, 0.6 for cyan and violet,
            // square root for blue. Halfway out, at 15 degrees, this gives 0.5, about 0.57, 0.66
            // and 0.71.
            if (b <= 1) {
                w = 1.0f - d * 0.033333335f;
            } else if (b == 4 && !Reduced) {
                w = std::sqrt(MP_max(0.0f, 1.0f - d * 0.033333335f));
            } else {
                // Both forms are the same fall-off on the table's scale, since 65535 / 30 =
                // 2184.5. They differ only in rounding.
                const uint32_t j = Reduced ? MP_colourIndex(65535.0f - 2184.5f * d)
                                           : MP_colourIndex(65535.0f * (1.0f - d * 0.033333335f));
                const float* t = b == 2 ? MP_temp3_table : (b == 4 ? MP_temp4_table : MP_temp2_table);
                w = t[j];
            }
            h = hsv.h + v.band[b];
        }
    }
    // Shifts lie within half a turn, so one correction each way suffices. The upper test comes
    // second to catch a sum that rounds to 360.
    if (h < 0.0f)
        h += 360.0f;
    if (h >= 360.0f)
        h -= 360.0f;
    float s = hsv.s;
    uint32_t si;
    // The index follows the limited saturation: 0.001 * 65535 truncates to 65. Very dark greys can
    // arrive here with a saturation above 1.
    if (s > 1.0f) {
        s = 1.0f;
        si = 65535;
    } else if (s < 0.001f) {
        s = 0.001f;
        si = 65;
    } else {
        si = MP_colourIndex(65535.0f * s);
    }
    // Power 0.1 of the saturation, so even pale colours get most of the effect: 0.5 gives about
    // 0.93, and the lower limit 0.001 still gives about 0.5.
    const float sigma = MP_temp_table[si];
    // The fallback is the squared colour, not c, because the square roots below are applied to
    // whatever comes back.
    const MP_float3 n = MP_colourFromHsv(h, s, hsv.v, sq);
    weight = w * sigma;
    out[0] = MP_temp4_table[MP_colourIndex(65535.0f * n.x)];
    out[1] = MP_temp4_table[MP_colourIndex(65535.0f * n.y)];
    out[2] = MP_temp4_table[MP_colourIndex(65535.0f * n.z)];
}
void MP_Task_calcPixelHueShiftReduced(TaskFuncParams tp)
{
    const HueVars& v = *(const HueVars*)tp.vars;
    const size_t e = (size_t)tp.end * (size_t)v.f.width;
    for (size_t i = (size_t)tp.first * (size_t)v.f.width; i < e; ++i) {
        const MP_float3 c = MP_fxLoad(v.f.source + i * 3);
        float n[3], W;
        hueShiftPixel<true>(c, v, n, W);
        const float x[3] = {c.x, c.y, c.z};
        uint16_t* out = v.f.destination + i * 3;
        // The mix is done directly on the 16-bit scale; W = 0 leaves the source value and W = 1
        // gives the shifted one.
        for (int k = 0; k < 3; ++k)
            out[k] = (uint16_t)MP_colourIndex((65535.0f - 65535.0f * W) * x[k] + 65535.0f * W * n[k]);
    }
}
void MP_Task_calcPixelHueShift(TaskFuncParams tp)
{
    const HueVars& v = *(const HueVars*)tp.vars;
    // The same mix on the 0..1 scale; MP_colourFullRows takes the effect's colour and gets the
    // geometry shapes and blend settings.
    MP_colourFullRows(v.f, tp.params, HueShiftRows::Shapes, tp.first, tp.end, [&](MP_float3 c, size_t) {
        float n[3], W;
        hueShiftPixel<false>(c, v, n, W);
        return MP_float3{c.x * (1.0f - W) + W * n[0], c.y * (1.0f - W) + W * n[1], c.z * (1.0f - W) + W * n[2]};
    });
}

inline MP_float3 hueExpose(MP_float3 c, const HueVars& v, const MP_Params* p)
{
    // Only the hue and saturation come from the squared channels. The gain computed below is
    // applied to the unsquared colour c.
    MP_ColourHsv hsv = MP_colourToHsv(MP_float3{c.x * c.x, c.y * c.y, c.z * c.z});
    float u = 0.0f, E = 0.0f;
    if (hsv.v == 0.0f) {
        u = 1.0f;
        E = v.band[0];
        hsv.s = 0.0f;
    } else {
        // Without a band, u and E stay 0 and the hue adds nothing to the gain.
        const int b = hueBandExact(hsv.h);
        if (b >= 0) {
            u = 1.0f - bandDistance(hsv.h, b) * 0.0333333f;
            E = v.band[b];
        }
    }
    const float L = lum(p, c);
    // The gain grows with closeness to the band's centre, saturation and the band's exposure: at
    // the centre with s = 1 and E = 0.5 it is about 1.5. The factor L / (L + 0.001) prevents a
    // division by zero and fades the gain out near black; at L = 0.5 it is about 0.998. MP_max
    // keeps a rounding error in u from reaching the root.
    const float G = (std::sqrt(MP_max(u, 0.0f)) * hsv.s * E + 1.0f) * L / (L + 0.001f);
    return MP_float3{MP_colourClamp01(c.x * G), MP_colourClamp01(c.y * G), MP_colourClamp01(c.z * G)};
}
void MP_Task_calcPixelHueExposeReduced(TaskFuncParams tp)
{
    const HueVars& v = *(const HueVars*)tp.vars;
    const MP_Params* p = tp.params;
    reducedRows(v, tp.first, tp.end, [&](MP_float3 c) { return hueExpose(c, v, p); });
}
void MP_Task_calcPixelHueExpose(TaskFuncParams tp)
{
    const HueVars& v = *(const HueVars*)tp.vars;
    const MP_Params* p = tp.params;
    MP_colourFullRows(v.f, tp.params, HueExposeRows::Shapes, tp.first, tp.end,
                      [&](MP_float3 c, size_t) { return hueExpose(c, v, p); });
}

// ---- log-power curve: colour intensity and chroma balance ---------------------------------------------

struct CurveVars {
    MP_EffectFrameVars f;
    // curve_scale is 1 / ln(2)^curve_exponent, so that the table ends at 1 for full input. The two
    // belong together: changing the exponent alone moves the end of the curve.
    float curve_exponent, curve_scale;
    // Used by the chroma balance only: the number of pulls per pixel and the strength of each one.
    int iterations;
    float balance_step;
    int mask_row;
};
// Shared by colour intensity and chroma balance. The exponent and the scale must be stored before
// the table pass, which reads them through tp.vars.
CurveVars s_curve;

// Fills scale * ln(1 + x)^exponent over 0..1. With exponent 1, x = 0.5 gives ln 1.5 / ln 2, about
// 0.585. Larger exponents lower the small values more than the large ones and so spread the
// channels apart.
void logPowerTable(TaskFuncParams tp)
{
    MP_CleanVectorState();
    const CurveVars& v = *(const CurveVars*)tp.vars;
    for (int i = tp.first; i < tp.end; ++i)
        MP_temp_table[i] = std::pow(std::log((float)i * MP_FX_UNIT + 1.0f), v.curve_exponent) * v.curve_scale;
}
void MP_TaskPre1_calcPixelColorIntensity(TaskFuncParams tp) { logPowerTable(tp); }
void MP_TaskPre2_calcPixelColorIntensity(TaskFuncParams tp)
{
    using namespace ColorIntensityRows;
    splineInto(MP_temp2_table, tp.first, tp.end, tp.params->p[Mask]);
}
// Fills the curve and the mask in one pass. This works because they are separate tables that share
// the same index range.
void MP_TaskPre1_calcPixelBalanceChroma(TaskFuncParams tp)
{
    using namespace BalanceChromaRows;
    logPowerTable(tp);
    splineInto(MP_temp2_table, tp.first, tp.end, tp.params->p[Mask]);
}

// Exponents above 1 strengthen colour and those below 1 weaken it, while the channel sum is kept
// unless a channel is cut at 1. With exponent 2, (0.5, 0.2, 0.2) bends to about (0.342, 0.069,
// 0.069) and is scaled by 1.87 to (0.64, 0.13, 0.13).
inline MP_float3 curveColour(MP_float3 x)
{
    const MP_float3 t{MP_temp_table[MP_colourIndex(65535.0f * x.x)], MP_temp_table[MP_colourIndex(65535.0f * x.y)],
                      MP_temp_table[MP_colourIndex(65535.0f * x.z)]};
    return MP_colourSumRenormalise(x, t);
}
// Maps 0..1 to 0.001..1, so no channel is zero when the curve is applied. White stays at 1 and
// black becomes 0.001 in each channel.
inline MP_float3 lift(MP_float3 c)
{
    return MP_float3{c.x * 0.999f + 0.001f, c.y * 0.999f + 0.001f, c.z * 0.999f + 0.001f};
}
// Expects an already lifted colour: both callers run lift first, and the mask's luminance is that
// of the lifted pixel.
inline MP_float3 colourIntensity(MP_float3 x, const MP_Params* p)
{
    const float m = MP_temp2_table[MP_colourIndex(65535.0f * lum(p, x))];
    return mix(x, curveColour(x), m);
}
void MP_Task_calcPixelColorIntensityReduced(TaskFuncParams tp)
{
    const CurveVars& v = *(const CurveVars*)tp.vars;
    const MP_Params* p = tp.params;
    reducedRows(v, tp.first, tp.end, [&](MP_float3 c) { return colourIntensity(lift(c), p); });
}
// The lifted pixel takes the source colour's place in the whole tail: it is
// the base of the layer blend and of the geometry mix, and what a pixel
// outside the geometry gets.
void MP_Task_calcPixelColorIntensity(TaskFuncParams tp)
{
    const CurveVars& v = *(const CurveVars*)tp.vars;
    MP_Params* p = tp.params;
    const bool geometry = p->geometry_needed != 0;
    for (int y = tp.first; y < tp.end; ++y) {
        size_t i = (size_t)y * (size_t)v.f.width;
        for (int x = 0; x < v.f.width; ++x, ++i) {
            const MP_float3 c0 = lift(MP_fxLoad(v.f.source + i * 3));
            uint16_t* out = v.f.destination + i * 3;
            // Without a geometry the opacity stays 1, so the whole frame takes the blend below.
            float a = 1.0f;
            if (geometry)
                a = MP_calcGeometryMethodOpacity(x, y, v.f.width, v.f.height, ColorIntensityRows::Shapes, p);
            if (!(a > 0.0f)) {
                MP_colourStore3(out, c0);
                continue;
            }
            // The layer blend comes first and the geometry mixes its result with c0 afterwards, so
            // at a = 1 the layer opacity alone decides.
            MP_float3 c = MP_calcLayerMethodOpacity(v.f.blend_mode, c0, colourIntensity(c0, p), v.f.opacity);
            MP_colourStore3(out, MP_calcGeometryMethodBlend(c0, c, a));
        }
    }
}

// The chroma pull of one pixel: `iterations` steps towards equal channels at
// the pixel's own luminance, dark pixels protected by d.
inline void chromaIterate(float x[3], float d, const CurveVars& v, const MP_Params* p)
{
    for (int it = 0; it < v.iterations; ++it) {
        float s[3], n[3];
        // Larger channels get a much larger pull: 0.8 gives 0.641, while 0.2 gives 0.041. The
        // added 0.001 keeps the divisor of g above zero for a black pixel.
        for (int k = 0; k < 3; ++k)
            s[k] = x[k] * x[k] + 0.001f;
        const float lx = p->lumr * x[0] + p->lumg * x[1] + p->lumb * x[2];
        // Weights summing above 1 can lift the luminance over 1: no root of a
        // negative number.
        const float g = std::sqrt(MP_max(0.0f, 1.0f - lx) / (s[0] * s[0] + s[1] * s[1] + s[2] * s[2])) *
                        v.balance_step;
        // The floor of 0.001 keeps every pulled channel positive, so with positive weights ln
        // cannot be zero in the division that follows.
        for (int k = 0; k < 3; ++k)
            n[k] = MP_max(0.001f, x[k] - s[k] * g);
        const float ln = p->lumr * n[0] + p->lumg * n[1] + p->lumb * n[2];
        // Restores the luminance lost by the pull. n * rho has luminance d * lx and the kept part
        // has (1 - d) * lx, so together they give lx again unless a channel is cut at 1. With d =
        // 0 the pixel does not change.
        const float rho = d * lx / ln;
        for (int k = 0; k < 3; ++k)
            x[k] = MP_min(1.0f, x[k] * (1.0f - d) + n[k] * rho);
    }
}

// The pulled colours of `count` pixels of 16-bit values into out (three
// floats each). Four pixels go through the iteration side by side; every lane
// does the scalar steps in the same order, so the result is the scalar one.
void chromaRow(const uint16_t* in, float* out, int count, const CurveVars& v, const MP_Params* p)
{
    // Shared by both loops: the scalar one continues where the groups of four stop and does the
    // last count % 4 pixels, or the whole row without SSE2.
    int i = 0;
#ifdef __SSE2__
    const __m128 lr = _mm_set1_ps(p->lumr), lg = _mm_set1_ps(p->lumg), lb = _mm_set1_ps(p->lumb);
    const __m128 one = _mm_set1_ps(1.0f), zero = _mm_setzero_ps(), floor = _mm_set1_ps(0.001f);
    const __m128 fifteen = _mm_set1_ps(15.0f), step = _mm_set1_ps(v.balance_step);
    auto luminance = [&](__m128 r, __m128 g, __m128 b) {
        return _mm_add_ps(_mm_add_ps(_mm_mul_ps(lr, r), _mm_mul_ps(lg, g)), _mm_mul_ps(lb, b));
    };
    for (; i + 4 <= count; i += 4) {
        // The interleaved pixels are regrouped by channel, one lane per pixel. The aligned load
        // and store instructions need the 16-byte alignment.
        alignas(16) float c[3][4];
        for (int j = 0; j < 4; ++j)
            for (int k = 0; k < 3; ++k)
                c[k][j] = (float)in[(i + j) * 3 + k] * MP_FX_UNIT;
        __m128 x[3] = {_mm_load_ps(c[0]), _mm_load_ps(c[1]), _mm_load_ps(c[2])};
        // Taken once from the source pixel and held through all iterations: a luminance of 0.02
        // gives 0.3, and from 1/15 up the pull is full. The scalar loop passes the same value to
        // chromaIterate.
        const __m128 d = _mm_min_ps(one, _mm_mul_ps(fifteen, luminance(x[0], x[1], x[2])));
        const __m128 keep = _mm_sub_ps(one, d);
        // This loop repeats chromaIterate step by step. A change to one must be made in the other
        // too, or the last pixels of a row would differ from their neighbours.
        for (int it = 0; it < v.iterations; ++it) {
            __m128 s[3], n[3];
            for (int k = 0; k < 3; ++k)
                s[k] = _mm_add_ps(_mm_mul_ps(x[k], x[k]), floor);
            const __m128 lx = luminance(x[0], x[1], x[2]);
            const __m128 den =
                _mm_add_ps(_mm_add_ps(_mm_mul_ps(s[0], s[0]), _mm_mul_ps(s[1], s[1])), _mm_mul_ps(s[2], s[2]));
            const __m128 g = _mm_mul_ps(_mm_sqrt_ps(_mm_div_ps(_mm_max_ps(zero, _mm_sub_ps(one, lx)), den)), step);
            for (int k = 0; k < 3; ++k)
                n[k] = _mm_max_ps(floor, _mm_sub_ps(x[k], _mm_mul_ps(s[k], g)));
            const __m128 rho = _mm_div_ps(_mm_mul_ps(d, lx), luminance(n[0], n[1], n[2]));
            for (int k = 0; k < 3; ++k)
                x[k] = _mm_min_ps(one, _mm_add_ps(_mm_mul_ps(x[k], keep), _mm_mul_ps(n[k], rho)));
        }
        for (int k = 0; k < 3; ++k)
            _mm_store_ps(c[k], x[k]);
        for (int j = 0; j < 4; ++j)
            for (int k = 0; k < 3; ++k)
                out[(i + j) * 3 + k] = c[k][j];
    }
#endif
    for (; i < count; ++i) {
        float x[3] = {(float)in[i * 3] * MP_FX_UNIT, (float)in[i * 3 + 1] * MP_FX_UNIT,
                      (float)in[i * 3 + 2] * MP_FX_UNIT};
        const float L = p->lumr * x[0] + p->lumg * x[1] + p->lumb * x[2];
        chromaIterate(x, MP_min(1.0f, 15.0f * L), v, p);
        for (int k = 0; k < 3; ++k)
            out[i * 3 + k] = x[k];
    }
}

// x is the pulled colour and c the untouched source. The curve works on the pulled colour, but the
// mask is looked up by the source's luminance, and c is what the mask mixes back in.
inline MP_float3 balanceChromaFinish(MP_float3 c, const float* x, const MP_Params* p)
{
    const MP_float3 y = curveColour(MP_float3{x[0], x[1], x[2]});
    const float m = MP_temp2_table[MP_colourIndex(65535.0f * lum(p, c))];
    return mix(c, y, m);
}
void MP_Task_calcPixelBalanceChromaReduced(TaskFuncParams tp)
{
    const CurveVars& v = *(const CurveVars*)tp.vars;
    const MP_Params* p = tp.params;
    // Each task call owns its buffer of one row, so tasks running side by side do not share it.
    std::vector<float> row((size_t)v.f.width * 3);
    for (int y = tp.first; y < tp.end; ++y) {
        const size_t base = (size_t)y * (size_t)v.f.width;
        chromaRow(v.f.source + base * 3, row.data(), v.f.width, v, p);
        for (int x = 0; x < v.f.width; ++x) {
            const size_t i = base + (size_t)x;
            const MP_float3 c = balanceChromaFinish(MP_fxLoad(v.f.source + i * 3), &row[(size_t)x * 3], p);
            uint16_t* out = v.f.destination + i * 3;
            out[0] = MP_colourStore(c.x);
            out[1] = MP_colourStore(c.y);
            out[2] = MP_colourStore(c.z);
        }
    }
}
void MP_Task_calcPixelBalanceChroma(TaskFuncParams tp)
{
    const CurveVars& v = *(const CurveVars*)tp.vars;
    const MP_Params* p = tp.params;
    std::vector<float> row((size_t)v.f.width * 3);
    for (int y = tp.first; y < tp.end; ++y) {
        const size_t base = (size_t)y * (size_t)v.f.width;
        chromaRow(v.f.source + base * 3, row.data(), v.f.width, v, p);
        // The helper runs on a single row here because the buffer holds just that row. Its index
        // counts from the start of the frame, hence the subtraction of base.
        MP_colourFullRows(v.f, tp.params, BalanceChromaRows::Shapes, y, y + 1, [&](MP_float3 c, size_t i) {
            return balanceChromaFinish(c, &row[(i - base) * 3], p);
        });
    }
}

// ---- colour palette and spectrum ------------------------------------------------------------------

struct PaletteVars {
    MP_EffectFrameVars f;
    // Each weight runs from -1 to 1 for sliders within 0..1. A slider at 0.5 gives 0, which takes
    // that colour out of the sum.
    float weight[8];  // red, orange, yellow, green, skyblue, blue, purple, magenta
};
PaletteVars s_palette;

struct PaletteRefs {
    MP_float3 ref[8];
    PaletteRefs()
    {
        static const float kRefs[8][3] = {{1, 0.01f, 0.01f}, {1, 0.5f, 0.01f},  {1, 1, 0.01f}, {0.01f, 1, 0.01f},
                                          {0.01f, 1, 1},     {0.01f, 0.01f, 1}, {1, 0.01f, 1}, {1, 0.05f, 0.5f}};
        // References have unit length, like the pixel in paletteSum, so the comparison depends on
        // the direction of a colour and not on its brightness.
        for (int k = 0; k < 8; ++k)
            ref[k] = MP_normalize(MP_float3{kRefs[k][0], kRefs[k][1], kRefs[k][2]});
    }
};
// Matched by index to the references and weights. A higher exponent narrows a colour's reach: a
// similarity of 0.9 keeps 0.81 with exponent 2 but only about 0.28 with exponent 12.
const int kPaletteExponent[8] = {4, 12, 12, 3, 7, 2, 12, 12};

// Plain repeated multiplication, the same sequence as in the four-pixel loop. A library power
// function could round differently and make the scalar pixels deviate.
inline float powi(float x, int e)
{
    float r = 1.0f;
    for (int i = 0; i < e; ++i)
        r *= x;
    return r;
}

// The weighted similarity of one pixel to the eight reference colours.
inline float paletteSum(MP_float3 c, const PaletteVars& v, const PaletteRefs& refs)
{
    // The offset keeps the length above zero, so a black pixel becomes a neutral grey direction
    // instead of a division by zero.
    MP_float3 n{c.x + 0.001f, c.y + 0.001f, c.z + 0.001f};
    const float inv = 1.0f / std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    n = MP_float3{n.x * inv, n.y * inv, n.z * inv};
    float sadd = 0.0f;
    for (int k = 0; k < 8; ++k) {
        const MP_float3& r = refs.ref[k];
        // Equal directions give 1, and channel differences adding up to 0.3 give about 0.9.
        const float s = 1.0f - 0.3333f * (std::fabs(n.x - r.x) + std::fabs(n.y - r.y) + std::fabs(n.z - r.z));
        sadd += v.weight[k] * powi(s, kPaletteExponent[k]);
    }
    return sadd;
}

// The sums of `count` pixels of 16-bit values; four pixels side by side, each
// lane in the scalar order of operations.
void paletteSums(const uint16_t* in, float* out, int count, const PaletteVars& v, const PaletteRefs& refs)
{
    int i = 0;
#ifdef __SSE2__
    const __m128 small = _mm_set1_ps(0.001f), one = _mm_set1_ps(1.0f), third = _mm_set1_ps(0.3333f);
    // -0.0f has only the sign bit set; andnot with it clears that bit and so gives the absolute
    // value in each lane.
    const __m128 sign = _mm_set1_ps(-0.0f);
    for (; i + 4 <= count; i += 4) {
        alignas(16) float c[3][4];
        for (int j = 0; j < 4; ++j)
            for (int k = 0; k < 3; ++k)
                c[k][j] = (float)in[(i + j) * 3 + k] * MP_FX_UNIT;
        __m128 n[3];
        for (int k = 0; k < 3; ++k)
            n[k] = _mm_add_ps(_mm_load_ps(c[k]), small);
        const __m128 len = _mm_sqrt_ps(
            _mm_add_ps(_mm_add_ps(_mm_mul_ps(n[0], n[0]), _mm_mul_ps(n[1], n[1])), _mm_mul_ps(n[2], n[2])));
        // A true division after the root, not the approximate reciprocal instruction, because the
        // scalar path computes 1 / sqrt in the same way.
        const __m128 inv = _mm_div_ps(one, len);
        for (int k = 0; k < 3; ++k)
            n[k] = _mm_mul_ps(n[k], inv);
        __m128 sadd = _mm_setzero_ps();
        for (int r = 0; r < 8; ++r) {
            const MP_float3& ref = refs.ref[r];
            const __m128 d = _mm_add_ps(
                _mm_add_ps(_mm_andnot_ps(sign, _mm_sub_ps(n[0], _mm_set1_ps(ref.x))),
                           _mm_andnot_ps(sign, _mm_sub_ps(n[1], _mm_set1_ps(ref.y)))),
                _mm_andnot_ps(sign, _mm_sub_ps(n[2], _mm_set1_ps(ref.z))));
            const __m128 s = _mm_sub_ps(one, _mm_mul_ps(third, d));
            __m128 pw = one;
            for (int e = 0; e < kPaletteExponent[r]; ++e)
                pw = _mm_mul_ps(pw, s);
            sadd = _mm_add_ps(sadd, _mm_mul_ps(_mm_set1_ps(v.weight[r]), pw));
        }
        // The unaligned store is needed because out is an ordinary float buffer with no promised
        // 16-byte alignment.
        _mm_storeu_ps(out + i, sadd);
    }
#endif
    for (; i < count; ++i)
        out[i] = paletteSum(MP_fxLoad(in + (size_t)i * 3), v, refs);
}

template <bool Spectrum>
inline MP_float3 palette(MP_float3 c, float sadd)
{
    const MP_ColourHsv hsv = MP_colourToHsv(c);
    // The root lets paler colours react as well: s = 0.25 with a sum of 0.4 becomes 0.5 * 0.4 +
    // 0.25 = 0.45. A negative sum lowers the saturation.
    const float s = clampSaturation(std::sqrt(hsv.s) * sadd + hsv.s);
    float val = hsv.v;
    if (Spectrum) {
        // The spectrum also moves brightness against the sum: a value of 0.8 with a sum of 0.4
        // drops to 0.6, and a negative sum brightens.
        val = hsv.v - 0.5f * sadd;
        val = val > 1.0f ? 1.0f : (val < 0.001f ? 0.001f : val);
    }
    return MP_colourFromHsv(hsv.h, s, val, c);
}
template <bool Spectrum>
void paletteReduced(TaskFuncParams tp)
{
    const PaletteVars& v = *(const PaletteVars*)tp.vars;
    const PaletteRefs refs;
    std::vector<float> sums((size_t)v.f.width);
    for (int y = tp.first; y < tp.end; ++y) {
        const size_t base = (size_t)y * (size_t)v.f.width;
        // The sums of the whole row are computed before any pixel of that row is written.
        paletteSums(v.f.source + base * 3, sums.data(), v.f.width, v, refs);
        for (int x = 0; x < v.f.width; ++x) {
            const size_t i = base + (size_t)x;
            const MP_float3 c = palette<Spectrum>(MP_fxLoad(v.f.source + i * 3), sums[(size_t)x]);
            uint16_t* out = v.f.destination + i * 3;
            // The values stay within 0..1; the clamp only guards the conversion.
            out[0] = MP_colourStore(c.x);
            out[1] = MP_colourStore(c.y);
            out[2] = MP_colourStore(c.z);
        }
    }
}
template <bool Spectrum>
void paletteFull(TaskFuncParams tp)
{
    const PaletteVars& v = *(const PaletteVars*)tp.vars;
    const PaletteRefs refs;
    std::vector<float> sums((size_t)v.f.width);
    for (int y = tp.first; y < tp.end; ++y) {
        const size_t base = (size_t)y * (size_t)v.f.width;
        paletteSums(v.f.source + base * 3, sums.data(), v.f.width, v, refs);
        // The frame-wide index is reduced by base, since sums covers the current row only.
        MP_colourFullRows(v.f, tp.params, ColorPaletteRows::Shapes, y, y + 1,
                          [&](MP_float3 c, size_t i) { return palette<Spectrum>(c, sums[i - base]); });
    }
}
void MP_Task_calcPixelColorPalette(TaskFuncParams tp) { paletteFull<false>(tp); }
void MP_Task_calcPixelColorPaletteReduced(TaskFuncParams tp) { paletteReduced<false>(tp); }
void MP_Task_calcPixelColorSpectrum(TaskFuncParams tp) { paletteFull<true>(tp); }
void MP_Task_calcPixelColorSpectrumReduced(TaskFuncParams tp) { paletteReduced<true>(tp); }

// Palette and spectrum share the parameter rows, the weights and the sums; the flag only chooses
// the pass and with it whether the brightness moves too. Returns 0 for refused arguments and -1 if
// the geometry could not be prepared.
int runPalette(unsigned width, unsigned height, unsigned short* source, unsigned short* destination,
               MP_Params* params, bool spectrum)
{
    using namespace ColorPaletteRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0)
        return -1;
    const bool full = MP_EffectFullPassNeeded(params, Layer);
    startPass(s_palette.f, w, h, source, destination, params, Layer);
    // Relies on the eight colour rows being consecutive from Red, in the order of weight, the
    // references and the exponents.
    for (int k = 0; k < 8; ++k)
        s_palette.weight[k] = 2.0f * params->p[Red + k][0] - 1.0f;
    MP_TaskFunc pass = spectrum ? (full ? MP_Task_calcPixelColorSpectrum : MP_Task_calcPixelColorSpectrumReduced)
                                : (full ? MP_Task_calcPixelColorPalette : MP_Task_calcPixelColorPaletteReduced);
    MP_EffectMainPass(pass, &s_palette, params, h, 4);
    return 0;
}

}  // namespace

// ---- drivers ------------------------------------------------------------------------------------

int MP_calcPixelHSL(unsigned int width, unsigned int height, unsigned short* source, unsigned short* destination,
                    unsigned int, unsigned int, MP_Params* params)
{
    using namespace HSLRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0)
        return -1;
    MP_EffectTablePass(MP_TaskPre1_calcPixelHSL, &s_hsl, params);
    const bool full = MP_EffectFullPassNeeded(params, Layer);
    startPass(s_hsl.f, w, h, source, destination, params, Layer);
    // Centres the sliders: 0.5 means no change, and 0 and 1 mean half a turn back or forth for the
    // hue and a full step for the others.
    s_hsl.hue_offset = params->p[Hue][0] - 0.5f;
    s_hsl.saturation_offset = params->p[Saturation][0] * 2.0f - 1.0f;
    s_hsl.value_offset = params->p[Exposure][0] * 2.0f - 1.0f;
    MP_EffectMainPass(full ? MP_Task_calcPixelHSL : MP_Task_calcPixelHSLReduced, &s_hsl, params, h, 8);
    return 0;
}

int MP_calcPixelPsycho(unsigned int width, unsigned int height, unsigned short* source, unsigned short* destination,
                       unsigned int, unsigned int destinationBytesPerPixel, MP_Params* params)
{
    using namespace PsychoRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    // Three 16-bit channels take 6 bytes, so a smaller pixel size is raised to 6 before the
    // scratch picture is sized.
    const int64_t bpp = destinationBytesPerPixel < 6u ? 6 : (int64_t)destinationBytesPerPixel;
    // The passes write a scratch picture that is copied over at the end; without
    // it nothing is computed and the caller learns of the failure.
    uint16_t* scratch = static_cast<uint16_t*>(MP_EffectScratch(bpp, w, h));
    if (!scratch)
        return -1;
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0)
        return -1;
    MP_EffectTablePass(MP_TaskPre1_calcPixelPsycho, &s_hsl, params);
    const bool full = MP_EffectFullPassNeeded(params, Layer);
    startPass(s_hsl.f, w, h, source, scratch, params, Layer);
    s_hsl.hue_offset = params->p[Hue][0] - 0.5f;
    s_hsl.saturation_offset = params->p[Saturation][0] * 2.0f - 1.0f;
    // A slider of 0.2 spreads the hues over two full turns between black and white; 0 leaves only
    // the fixed offset.
    s_hsl.hue_spread = params->p[ColourDistance][0] * 10.0f;
    MP_EffectMainPass(full ? MP_Task_calcPixelPsycho : MP_Task_calcPixelPsychoReduced, &s_hsl, params, h, 8);
    // After a cancel the scratch picture is half computed: the destination keeps
    // what it held.
    MP_EffectCopyResult(destination, scratch, w, h);
    return 0;
}

int MP_calcPixelHueShift(unsigned int width, unsigned int height, unsigned short* source,
                         unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    using namespace HueShiftRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0)
        return -1;
    MP_EffectTablePass(MP_TaskPre2_calcPixelHueShift, &s_hue, params);
    const bool full = MP_EffectFullPassNeeded(params, Layer);
    startPass(s_hue.f, w, h, source, destination, params, Layer);
    for (int k = 0; k < 6; ++k)
        s_hue.band[k] = params->p[Red + k][0] * 360.0f - 180.0f;
    MP_EffectMainPass(full ? MP_Task_calcPixelHueShift : MP_Task_calcPixelHueShiftReduced, &s_hue, params, h, 8);
    return 0;
}

int MP_calcPixelHueExpose(unsigned int width, unsigned int height, unsigned short* source,
                          unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    using namespace HueExposeRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0)
        return -1;
    const bool full = MP_EffectFullPassNeeded(params, Layer);
    startPass(s_hue.f, w, h, source, destination, params, Layer);
    // The same six fields as in the hue shift, here as exposures: 0.5 is neutral and 1 nearly
    // doubles a fully saturated pixel at the band's centre.
    for (int k = 0; k < 6; ++k)
        s_hue.band[k] = params->p[Red + k][0] * 2.0f - 1.0f;
    MP_EffectMainPass(full ? MP_Task_calcPixelHueExpose : MP_Task_calcPixelHueExposeReduced, &s_hue, params, h, 8);
    return 0;
}

int MP_calcPixelColorIntensity(unsigned int width, unsigned int height, unsigned short* source,
                               unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    using namespace ColorIntensityRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    // Exponent and scale have to be in place before the first table pass. startPass comes later
    // but resets only the frame part, so they survive it.
    s_curve.curve_exponent = MP_colorIntensityExponent(params->p[Strength][0]);
    s_curve.curve_scale = (float)(1.0 / std::pow(std::log(2.0), (double)s_curve.curve_exponent));
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0)
        return -1;
    MP_EffectTablePass(MP_TaskPre1_calcPixelColorIntensity, &s_curve, params);
    MP_EffectTablePass(MP_TaskPre2_calcPixelColorIntensity, &s_curve, params);
    const bool full = MP_EffectFullPassNeeded(params, Layer);
    startPass(s_curve.f, w, h, source, destination, params, Layer);
    MP_EffectMainPass(full ? MP_Task_calcPixelColorIntensity : MP_Task_calcPixelColorIntensityReduced, &s_curve,
                      params, h, 8);
    return 0;
}

int MP_calcPixelBalanceChroma(unsigned int width, unsigned int height, unsigned short* source,
                              unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    using namespace BalanceChromaRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    if (!MP_EffectScratch(w, h, 2))
        return -1;
    s_curve.iterations = MP_balanceChromaIterations(params->p[Iterations][0]);
    s_curve.balance_step = 0.1f * params->p[Strength][0];
    // The curve gets steeper with the total pull, to give back colour that the iterations take
    // away. Strength 0 gives exponent 1.25; full strength with 20 iterations gives (0.15 + 0.5 -
    // 0.375) * 10 = 2.75. The iteration count and the step must therefore be set first.
    s_curve.curve_exponent = (s_curve.balance_step * 1.5f * (float)s_curve.iterations / 20.0f + 0.5f - 0.375f) * 10.0f;
    s_curve.curve_scale = 1.0f / std::pow(std::log(2.0f), s_curve.curve_exponent);
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0)
        return -1;
    MP_EffectTablePass(MP_TaskPre1_calcPixelBalanceChroma, &s_curve, params);
    const bool full = MP_EffectFullPassNeeded(params, Layer);
    startPass(s_curve.f, w, h, source, destination, params, Layer);
    MP_EffectMainPass(full ? MP_Task_calcPixelBalanceChroma : MP_Task_calcPixelBalanceChromaReduced, &s_curve, params,
                      h, 1);
    return 0;
}

int MP_calcPixelColorPalette(unsigned int width, unsigned int height, unsigned short* source,
                             unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    return runPalette(width, height, source, destination, params, false);
}

int MP_calcPixelColorSpectrum(unsigned int width, unsigned int height, unsigned short* source,
                              unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    return runPalette(width, height, source, destination, params, true);
}
