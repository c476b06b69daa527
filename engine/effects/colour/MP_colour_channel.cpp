// Colour effects that change each pixel from its own three channels: channel
// gamma and colour balance (a power per channel), channel exchange, negative,
// sepia toning, grey ink, colour mixing, solarize, under water, the
// per-channel sigmoid curve and the colour filter.
#include <cmath>

#include "effects/colour/MP_colour_drivers.h"
#include "effects/colour/MP_colour.h"
#include "effects/colour/MP_colour_rows.h"
#include "effects/frame/MP_effect_args.h"
#include "effects/frame/MP_effect_frame.h"

namespace {

// The weights come from the run's parameters and are not normalised here, so the result stays
// within 0..1 for 0..1 colours only if the three weights are non-negative and sum to at most 1.
inline float lum(const MP_Params* p, MP_float3 c) { return p->lumr * c.x + p->lumg * c.y + p->lumb * c.z; }

// The frame's start of a main pass: block filled, blend read from its row.
void startPass(MP_EffectFrameVars& f, int w, int h, const uint16_t* src, uint16_t* dst, const MP_Params* params,
               int blendRow)
{
    // The whole block is reset first so that no field keeps a value from an earlier run. Only the
    // frame block is reset: exponents, tones or slider values stored beside it survive, and
    // several drivers fill those before calling this.
    f = MP_EffectFrameVars{};
    f.width = w;
    f.height = h;
    f.source = src;
    f.destination = dst;
    MP_EffectSetBlend(f, params, blendRow);
}

// ---- power family: channel gamma and colour balance -----------------------------------------

// Where a power kernel finds its three channel sliders (red, green and blue
// in that order), its blend layer and its geometry masks.
struct PowerRows {
    // Red, green, blue order is binding: entry 0 ends up in MP_temp_table, entry 1 in
    // MP_temp2_table and entry 2 in MP_temp3_table, which powerColour reads with the matching
    // channel.
    int channel[3];
    int layer, shapes;
};
constexpr PowerRows kGammaRows{{GammaColorRows::GammaRed, GammaColorRows::GammaGreen, GammaColorRows::GammaBlue},
                               GammaColorRows::Layer,
                               GammaColorRows::Shapes};
// Colour balance differs from channel gamma only in these rows and in how its exponents are
// derived; tables and pixel passes are the same code.
constexpr PowerRows kBalanceRows{
    {ColorBalanceRows::CyanRed, ColorBalanceRows::MagentaGreen, ColorBalanceRows::YellowBlue},
    ColorBalanceRows::Layer,
    ColorBalanceRows::Shapes};

struct PowerVars {
    MP_EffectFrameVars f;
    float exponent[3];
    int shapes;
};
// One instance serves both gamma and balance, and the tasks reach it through tp.vars. A run
// overwrites it along with the shared tables, so two power runs must not overlap.
PowerVars s_power;

// Fills the share [first, end) of the three lookup tables, so that pixels need no pow call.
// Exponent 1 leaves a channel as it is, below 1 brightens it and above 1 darkens it. Exponent 0,
// which colour balance can produce, gives 1 everywhere, even at index 0, because pow(0, 0) is 1.
void powerTables(TaskFuncParams tp)
{
    MP_CleanVectorState();
    const PowerVars& v = *(const PowerVars*)tp.vars;
    for (int i = tp.first; i < tp.end; ++i) {
        const float x = (float)i * MP_FX_UNIT;
        MP_temp_table[i] = std::pow(x, v.exponent[0]);
        MP_temp2_table[i] = std::pow(x, v.exponent[1]);
        MP_temp3_table[i] = std::pow(x, v.exponent[2]);
    }
}
// The two table tasks do identical work; the exponents already stored in the block make the
// difference. runPower picks the one that fits the effect.
void MP_TaskPre1_calcPixelGammaColor(TaskFuncParams tp) { powerTables(tp); }
void MP_TaskPre1_calcPixelColorBalance(TaskFuncParams tp) { powerTables(tp); }

// The raw 16-bit samples are the table indices, so no clamping is needed, but the table pass must
// have finished for all 65536 values first.
inline MP_float3 powerColour(const uint16_t* px)
{
    return MP_float3{MP_temp_table[px[0]], MP_temp2_table[px[1]], MP_temp3_table[px[2]]};
}

// The short path writes the new colour straight to the destination; it reads neither the blend
// settings nor the geometry masks. It may therefore run only when MP_EffectFullPassNeeded says no.
void powerReduced(TaskFuncParams tp)
{
    const PowerVars& v = *(const PowerVars*)tp.vars;
    // tp.first and tp.end are rows. The casts come before the multiplication because a pixel count
    // can exceed an int: 50000 x 50000 is 2,500,000,000, above 2,147,483,647.
    const size_t end = (size_t)tp.end * (size_t)v.f.width;
    for (size_t i = (size_t)tp.first * (size_t)v.f.width; i < end; ++i)
        MP_colourStore3(v.f.destination + i * 3, powerColour(v.f.source + i * 3));
}
void powerFull(TaskFuncParams tp)
{
    // The float colour offered to the callback is ignored. The tables are indexed by 16-bit value,
    // so the callback goes back to the source through the pixel index i, times 3 for the channels.
    const PowerVars& v = *(const PowerVars*)tp.vars;
    MP_colourFullRows(v.f, tp.params, v.shapes, tp.first, tp.end,
                      [&](MP_float3, size_t i) { return powerColour(v.f.source + i * 3); });
}
void MP_Task_calcPixelGammaColor(TaskFuncParams tp) { powerFull(tp); }
void MP_Task_calcPixelGammaColorReduced(TaskFuncParams tp) { powerReduced(tp); }
void MP_Task_calcPixelColorBalance(TaskFuncParams tp) { powerFull(tp); }
void MP_Task_calcPixelColorBalanceReduced(TaskFuncParams tp) { powerReduced(tp); }

// Common body of both power drivers: exponents, then geometry, then tables, then pixels. It
// returns -1 if the geometry cannot be prepared and 0 otherwise, including when the arguments are
// refused, so 0 alone does not tell a caller that pixels were written.
int runPower(unsigned width, unsigned height, unsigned short* source, unsigned short* destination, MP_Params* params,
             bool balance)
{
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    const PowerRows& rows = balance ? kBalanceRows : kGammaRows;
    const float sliders[3] = {params->p[rows.channel[0]][0], params->p[rows.channel[1]][0],
                              params->p[rows.channel[2]][0]};
    // The exponents must be stored before the table pass, which reads them from s_power. The later
    // startPass clears only s_power.f.
    if (balance)
        MP_colorBalanceExponents(sliders, s_power.exponent);
    else
        MP_gammaColorExponents(sliders, s_power.exponent);
    // This is checked before any pass starts, so on failure neither the tables nor the destination
    // have been touched by a task.
    if (MP_calcPrepareGeometry(w, h, rows.shapes, params) != 0)
        return -1;
    MP_EffectTablePass(balance ? MP_TaskPre1_calcPixelColorBalance : MP_TaskPre1_calcPixelGammaColor, &s_power,
                       params);
    // The full pass goes through MP_colourFullRows with the parameters and the mask row; the
    // reduced pass skips all of that. The choice is made once per run, not per pixel.
    const bool full = MP_EffectFullPassNeeded(params, rows.layer);
    startPass(s_power.f, w, h, source, destination, params, rows.layer);
    s_power.shapes = rows.shapes;
    MP_TaskFunc pass = balance ? (full ? MP_Task_calcPixelColorBalance : MP_Task_calcPixelColorBalanceReduced)
                               : (full ? MP_Task_calcPixelGammaColor : MP_Task_calcPixelGammaColorReduced);
    MP_EffectMainPass(pass, &s_power, params, h, 8);
    return 0;
}

// ---- channel exchange ---------------------------------------------------------------------------

struct ExchangeVars {
    MP_EffectFrameVars f;
    // Share of each pairwise swap: 0 leaves the two channels alone, 0.5 gives both their average,
    // 1 swaps them completely.
    float mix_red_green, mix_red_blue, mix_green_blue;
};
ExchangeVars s_exchange;

// Three pairwise blends run one after another: red with green, the new red with blue, then the new
// green with the new blue. The order matters because later steps take earlier results. With a = 1,
// d = 1, e = 0 the input (10, 20, 30) becomes (20, 10, 30) and then (30, 10, 20). The sums are
// linear, so raw 16-bit values and 0..1 floats work alike.
inline MP_float3 exchange(float r, float g, float b, const ExchangeVars& v)
{
    const float a = v.mix_red_green, d = v.mix_red_blue, e = v.mix_green_blue;
    // Both results are taken from the untouched r and g. Overwriting r first would feed the mixed
    // red into green and the swap would lose a channel.
    const float r1 = (1.0f - a) * r + a * g, g1 = (1.0f - a) * g + a * r;
    const float r2 = (1.0f - d) * r1 + d * b, b2 = (1.0f - d) * b + d * r1;
    const float g3 = (1.0f - e) * g1 + e * b2, b3 = (1.0f - e) * b2 + e * g1;
    return MP_float3{r2, g3, b3};
}

void MP_Task_calcPixelColorExchangeReduced(TaskFuncParams tp)
{
    const ExchangeVars& v = *(const ExchangeVars*)tp.vars;
    const size_t end = (size_t)tp.end * (size_t)v.f.width;
    for (size_t i = (size_t)tp.first * (size_t)v.f.width; i < end; ++i) {
        const uint16_t* in = v.f.source + i * 3;
        // Stays in raw 16-bit scale, which saves the conversion to 0..1 and back. All three inputs
        // are read before the first output is written, since every output may depend on every
        // input.
        const MP_float3 c = exchange((float)in[0], (float)in[1], (float)in[2], v);
        uint16_t* out = v.f.destination + i * 3;
        out[0] = (uint16_t)MP_colourIndex(c.x);
        out[1] = (uint16_t)MP_colourIndex(c.y);
        out[2] = (uint16_t)MP_colourIndex(c.z);
    }
}
void MP_Task_calcPixelColorExchange(TaskFuncParams tp)
{
    const ExchangeVars& v = *(const ExchangeVars*)tp.vars;
    MP_colourFullRows(v.f, tp.params, ColorExchangeRows::Shapes, tp.first, tp.end,
                      [&](MP_float3 c, size_t) { return exchange(c.x, c.y, c.z, v); });
}

// ---- negative -----------------------------------------------------------------------------------

MP_EffectFrameVars s_negative;

void MP_Task_calcPixelNegativeReduced(TaskFuncParams tp)
{
    const MP_EffectFrameVars& v = *(const MP_EffectFrameVars*)tp.vars;
    // Counts samples rather than pixels, hence the factor 3: the same subtraction applies to all
    // channels. 65535 minus a 16-bit value cannot go below 0, so no clamp is needed; 0 becomes
    // 65535 and 65535 becomes 0.
    const size_t end = (size_t)tp.end * (size_t)v.width * 3;
    for (size_t i = (size_t)tp.first * (size_t)v.width * 3; i < end; ++i)
        v.destination[i] = (uint16_t)(65535 - v.source[i]);
}
void MP_Task_calcPixelNegative(TaskFuncParams tp)
{
    const MP_EffectFrameVars& v = *(const MP_EffectFrameVars*)tp.vars;
    // The same inversion in 0..1 scale, as MP_colourFullRows hands over float colours. The
    // callback captures nothing because it needs no settings.
    MP_colourFullRows(v, tp.params, NegativeRows::Shapes, tp.first, tp.end,
                      [](MP_float3 c, size_t) { return MP_float3{1.0f - c.x, 1.0f - c.y, 1.0f - c.z}; });
}

// ---- sepia toning and grey ink ------------------------------------------------------------------

struct ToneVars {
    MP_EffectFrameVars f;
    float tone[3];  // sepia
    float bleach;   // grey ink
};
// Shared by the sepia and grey ink drivers, each of which sets only its own field. Both also
// rebuild MP_temp_table, so runs of the two must not overlap.
ToneVars s_tone;

// The integer luminance of the fixed-point reduced passes, kept inside the table.
inline uint32_t fixedLuminance(const uint16_t* in, const MP_Params* p)
{
    // Weights become 14-bit integers, with the fraction cut off. For weights 0.3, 0.59 and 0.11
    // they are 4915, 9666 and 1802, which sum to 16383 rather than 16384, so white (65535) comes
    // out as 65531.
    const int64_t wr = (int64_t)(p->lumr * 16384.0f), wg = (int64_t)(p->lumg * 16384.0f),
                  wb = (int64_t)(p->lumb * 16384.0f);
    return MP_colourIndexInt((wr * in[0] + wg * in[1] + wb * in[2]) >> 14);
}

void MP_TaskPre1_calcPixelSepia(TaskFuncParams tp)
{
    using namespace SepiaRows;
    // The mask row holds six interleaved pairs, while the spline function takes the six even
    // entries first and then the six odd ones. The resulting table is indexed by luminance and
    // gives the share of toning at that brightness.
    const float* k = tp.params->p[Mask];
    MP_cubicSplineTable(tp.first, tp.end, MP_temp_table, k[0], k[2], k[4], k[6], k[8], k[10], k[1], k[3], k[5], k[7],
                        k[9], k[11]);
}
// Integer version of the sepia mix: the pixel is blended with its luminance times the tone, by the
// mask value at that luminance. With in = 40000, li = 32768, tone 1 (t = 16383) and mi = 8192, the
// toned value is 32766 and the result is (40000 + 32766) / 2 = 36383.
void MP_Task_calcPixelSepiaReduced(TaskFuncParams tp)
{
    const ToneVars& v = *(const ToneVars*)tp.vars;
    // Converted once per task rather than per pixel. A tone can be above 1: for a colour within
    // 0..1, MP_sepiaTones reaches up to 5/3.
    const int64_t t[3] = {MP_colourInt(v.tone[0] * 16383.0f), MP_colourInt(v.tone[1] * 16383.0f),
                          MP_colourInt(v.tone[2] * 16383.0f)};
    const size_t end = (size_t)tp.end * (size_t)v.f.width;
    for (size_t i = (size_t)tp.first * (size_t)v.f.width; i < end; ++i) {
        const uint16_t* in = v.f.source + i * 3;
        uint16_t* out = v.f.destination + i * 3;
        const int64_t li = fixedLuminance(in, tp.params);
        // A damaged mask curve is held to its 14-bit range.
        const int mInt = MP_colourInt(MP_temp_table[li] * 16384.0f);
        // With mi inside 0..16384 both weights, 16384 - mi and mi, are non-negative and always sum
        // to 16384, so the shift by 14 gives a true average.
        const int64_t mi = mInt < 0 ? 0 : (mInt > 16384 ? 16384 : mInt);
        uint16_t o[3];
        for (int c = 0; c < 3; ++c) {
            int64_t x = ((int64_t)in[c] * (16384 - mi) + ((li * t[c]) >> 14) * mi) >> 14;
            // A tone above 1 can lift a bright pixel past 65535, and the cast to 16 bits would
            // then wrap it to a dark value.
            o[c] = (uint16_t)(x > 65535 ? 65535 : (x < 0 ? 0 : x));
        }
        out[0] = o[0];
        out[1] = o[1];
        out[2] = o[2];
    }
}
void MP_Task_calcPixelSepia(TaskFuncParams tp)
{
    const ToneVars& v = *(const ToneVars*)tp.vars;
    const MP_Params* p = tp.params;
    MP_colourFullRows(v.f, tp.params, SepiaRows::Shapes, tp.first, tp.end, [&](MP_float3 c, size_t) {
        // Same mix in floats. The table is still indexed by luminance on the 16-bit scale, hence
        // the factor 65535. A mask value of 0 keeps the pixel, 1 replaces it by its luminance
        // tinted with the tone.
        const float L = lum(p, c);
        const float m = MP_temp_table[MP_fxLevel(65535.0f * L)];
        return MP_float3{c.x * (1.0f - m) + v.tone[0] * L * m, c.y * (1.0f - m) + v.tone[1] * L * m,
                         c.z * (1.0f - m) + v.tone[2] * L * m};
    });
}

void MP_TaskPre1_calcPixelColorTint(TaskFuncParams tp)
{
    using namespace ColorTintRows;
    // Same layout of the mask row as for sepia, but taken from this effect's own row. It writes
    // the same MP_temp_table, so the table has to be rebuilt on each run.
    const float* k = tp.params->p[Mask];
    MP_cubicSplineTable(tp.first, tp.end, MP_temp_table, k[0], k[2], k[4], k[6], k[8], k[10], k[1], k[3], k[5], k[7],
                        k[9], k[11]);
}
void MP_Task_calcPixelColorTintReduced(TaskFuncParams tp)
{
    const ToneVars& v = *(const ToneVars*)tp.vars;
    const float s = v.bleach;
    const size_t end = (size_t)tp.end * (size_t)v.f.width;
    for (size_t i = (size_t)tp.first * (size_t)v.f.width; i < end; ++i) {
        const uint16_t* in = v.f.source + i * 3;
        uint16_t* out = v.f.destination + i * 3;
        const float m = MP_temp_table[fixedLuminance(in, tp.params)];
        // Moves the channel towards white by the share m * s. With m = 1, s = 0.5 and a sample of
        // 20000 the sum is 10000 + 32767.5 = 42767.5. The share is the same for all channels, so
        // colour differences shrink as brightness rises.
        const float keep = 1.0f - m * s, add = 65535.0f * s * m;
        const uint16_t o0 = (uint16_t)MP_colourIndex((float)in[0] * keep + add);
        const uint16_t o1 = (uint16_t)MP_colourIndex((float)in[1] * keep + add);
        const uint16_t o2 = (uint16_t)MP_colourIndex((float)in[2] * keep + add);
        out[0] = o0;
        out[1] = o1;
        out[2] = o2;
    }
}
void MP_Task_calcPixelColorTint(TaskFuncParams tp)
{
    const ToneVars& v = *(const ToneVars*)tp.vars;
    const MP_Params* p = tp.params;
    MP_colourFullRows(v.f, tp.params, ColorTintRows::Shapes, tp.first, tp.end, [&](MP_float3 c, size_t) {
        const float m = MP_temp_table[MP_fxLevel(65535.0f * lum(p, c))];
        const float b = v.bleach;
        // Blends the pixel with its bleached form by the mask. Multiplied out this is c * (1 - m *
        // b) + m * b, the same formula the reduced pass evaluates with keep and add.
        return MP_float3{c.x * (1.0f - m) + (c.x * (1.0f - b) + b) * m, c.y * (1.0f - m) + (c.y * (1.0f - b) + b) * m,
                         c.z * (1.0f - m) + (c.z * (1.0f - b) + b) * m};
    });
}

// ---- colour mixing ------------------------------------------------------------------------------

struct MixVars {
    MP_EffectFrameVars f;
    float mix_strength, mix_red, mix_green, mix_blue;
};
MixVars s_mix;

// Scales the mixing colour until its luminance roughly equals that of the pixel, then blends by
// the strength, so brightness is largely kept while the hue moves. A channel can exceed 1: for k =
// (1, 0, 0), red weight 0.3, pixel luminance 0.5 and strength 1, red becomes 0.5 / 0.301, about
// 1.66.
inline MP_float3 colourMix(MP_float3 c, const MixVars& v, const MP_Params* p)
{
    MP_float3 k{v.mix_red, v.mix_green, v.mix_blue};
    // A black mixing colour has no hue to scale, so equal parts (a vector of length 1) stand in
    // and the pixel is mixed with grey. The negated comparison also catches NaN.
    if (!(k.x * k.x + k.y * k.y + k.z * k.z > 0.0f))
        k = MP_float3{0.57734996f, 0.57734996f, 0.57734996f};
    // The small constant keeps the division below finite when the weighted sum is 0, for example
    // when the only non-zero channel has weight 0.
    const float lk = p->lumr * k.x + p->lumg * k.y + p->lumb * k.z + 0.001f;
    const float t = v.mix_strength * lum(p, c) / lk;
    const float keep = 1.0f - v.mix_strength;
    return MP_float3{c.x * keep + k.x * t, c.y * keep + k.y * t, c.z * keep + k.z * t};
}
void MP_Task_calcPixelColorMixReduced(TaskFuncParams tp)
{
    const MixVars& v = *(const MixVars*)tp.vars;
    const size_t end = (size_t)tp.end * (size_t)v.f.width;
    for (size_t i = (size_t)tp.first * (size_t)v.f.width; i < end; ++i) {
        // Works on floats even in the reduced pass, as the division by the colour's luminance has
        // no integer form here. Both passes share colourMix, so they cannot drift apart.
        const MP_float3 c = colourMix(MP_fxLoad(v.f.source + i * 3), v, tp.params);
        uint16_t* out = v.f.destination + i * 3;
        out[0] = MP_colourStore(c.x);
        out[1] = MP_colourStore(c.y);
        out[2] = MP_colourStore(c.z);
    }
}
void MP_Task_calcPixelColorMix(TaskFuncParams tp)
{
    const MixVars& v = *(const MixVars*)tp.vars;
    const MP_Params* p = tp.params;
    MP_colourFullRows(v.f, tp.params, ColorMixRows::Shapes, tp.first, tp.end,
                      [&](MP_float3 c, size_t) { return colourMix(c, v, p); });
}

// ---- solarize -----------------------------------------------------------------------------------

struct SolarizeVars {
    MP_EffectFrameVars f;
    // Strength * 5 + 0.999, so 0.999 to 5.999 for a slider of 0..1: how many times the brightness
    // range is run through before folding.
    float fold_gain;
};
SolarizeVars s_solarize;

// Replaces the brightness by a triangle wave of it and keeps the ratios between channels.
// Luminance times gain is reduced to 0..2; the part above 1 runs back down. With L = 0.8 and gain
// 3.499, w is 2.7992, then 0.7992 after one subtraction, and the brightest channel lands on
// 0.7992.
inline MP_float3 solarize(MP_float3 c, float gain, const MP_Params* p)
{
    const float L = lum(p, c);
    float w = L * gain;
    // Two subtractions of 2 are enough while w stays below 6, which holds for L up to 1 and a gain
    // up to 5.999. A larger gain would need more steps, or T below would turn negative.
    if (w >= 2.0f)
        w -= 2.0f;
    if (w >= 2.0f)
        w -= 2.0f;
    // Black would give a zero vector and a division by M = 0, so it is returned as it is. A pixel
    // whose w folds to exactly 0 is returned unchanged as well.
    if (!(w > 0.0f && L > 0.0f))
        return c;
    // The scaling cancels out when T / M is applied, so the constant 0.001 only keeps the root
    // from being 0. For c = (0.4, 0.2, 0.1) and T = 0.6 the result is (0.6, 0.3, 0.15).
    const float n = 1.0f / std::sqrt(c.x * c.x + c.y * c.y + c.z * c.z + 0.001f);
    const MP_float3 d{c.x * n, c.y * n, c.z * n};
    const float M = MP_max(d.x, MP_max(d.y, d.z));
    const float T = w > 1.0f ? 2.0f - w : w;
    const float k = T / M;
    return MP_float3{d.x * k, d.y * k, d.z * k};
}
void MP_Task_calcPixelColorSolarizeReduced(TaskFuncParams tp)
{
    const SolarizeVars& v = *(const SolarizeVars*)tp.vars;
    const size_t end = (size_t)tp.end * (size_t)v.f.width;
    for (size_t i = (size_t)tp.first * (size_t)v.f.width; i < end; ++i) {
        const MP_float3 c = solarize(MP_fxLoad(v.f.source + i * 3), v.fold_gain, tp.params);
        uint16_t* out = v.f.destination + i * 3;
        // Within 0..1 by construction; the clamp only keeps odd weights from
        // converting an out-of-range float.
        out[0] = MP_colourStore(c.x);
        out[1] = MP_colourStore(c.y);
        out[2] = MP_colourStore(c.z);
    }
}
void MP_Task_calcPixelColorSolarize(TaskFuncParams tp)
{
    const SolarizeVars& v = *(const SolarizeVars*)tp.vars;
    const MP_Params* p = tp.params;
    MP_colourFullRows(v.f, tp.params, ColorSolarizeRows::Shapes, tp.first, tp.end,
                      [&](MP_float3 c, size_t) { return solarize(c, v.fold_gain, p); });
}

// ---- under water --------------------------------------------------------------------------------

struct UnderWaterVars {
    MP_EffectFrameVars f;
    float depth;
};
UnderWaterVars s_underWater;

// The three 14-bit keep factors of row y.
inline void underWaterKeep(int y, const UnderWaterVars& v, int32_t keep[3])
{
    // Grows linearly from the depth at row 0 to just under depth + 0.2 at the last row, so lower
    // rows lose more light. Height cannot be 0 here, as a task is only asked for rows that exist.
    const float g = (float)y / (float)v.f.height * 0.2f + v.depth;
    // Red fades from the start, green only once g passes 0.25 and blue once it passes 0.5. At row
    // 0 with depth 0.5 the losses are 0.75, 0.375 and 0, which gives keep factors of 4096, 10240
    // and 16384.
    const float a[3] = {MP_colourClamp01(1.5f * g), MP_colourClamp01((g - 0.25f) * 1.5f),
                        MP_colourClamp01(1.5f * (g - 0.5f))};
    for (int c = 0; c < 3; ++c)
        keep[c] = 16384 - (int32_t)(a[c] * 16384.0f);
}
void MP_Task_calcPixelUnderWaterReduced(TaskFuncParams tp)
{
    const UnderWaterVars& v = *(const UnderWaterVars*)tp.vars;
    for (int y = tp.first; y < tp.end; ++y) {
        int32_t keep[3];
        // The factors depend on the row alone, so they are computed once per row and reused across
        // it.
        underWaterKeep(y, v, keep);
        const size_t end = ((size_t)y + 1) * (size_t)v.f.width;
        // Clamped losses keep the factors within 0..16384. The largest product, 65535 * 16384 =
        // 1,073,725,440, fits in 32 signed bits, and the result cannot exceed the input sample.
        for (size_t i = (size_t)y * (size_t)v.f.width; i < end; ++i)
            for (int c = 0; c < 3; ++c)
                v.f.destination[i * 3 + c] = (uint16_t)(((int32_t)v.f.source[i * 3 + c] * keep[c]) >> 14);
    }
}
void MP_Task_calcPixelUnderWater(TaskFuncParams tp)
{
    const UnderWaterVars& v = *(const UnderWaterVars*)tp.vars;
    for (int y = tp.first; y < tp.end; ++y) {
        int32_t keep[3];
        underWaterKeep(y, v, keep);
        // One row per call, because the callback receives a pixel index but no row, and the keep
        // factors change with the row.
        MP_colourFullRows(v.f, tp.params, UnderWaterRows::Shapes, y, y + 1, [&](MP_float3, size_t i) {
            // Reads the raw samples and uses the same integer arithmetic as the reduced pass, then
            // scales to 0..1, so both passes apply identical losses.
            const uint16_t* in = v.f.source + i * 3;
            return MP_float3{(float)(((int32_t)in[0] * keep[0]) >> 14) * MP_FX_UNIT,
                             (float)(((int32_t)in[1] * keep[1]) >> 14) * MP_FX_UNIT,
                             (float)(((int32_t)in[2] * keep[2]) >> 14) * MP_FX_UNIT};
        });
    }
}

// ---- sigmoid colour curve -----------------------------------------------------------------------

struct SigmoidVars {
    MP_EffectFrameVars f;
    float position[3];   // exponent of the channel
    float steepness[3];  // slope of the S-curve
};
SigmoidVars s_sigmoid;

// Logistic function: 0.5 at t = 0, approaching 0 and 1 at the far ends without reaching them,
// which is why sigmoidChannel rescales it.
inline float sigma(float t) { return 1.0f / (1.0f + std::exp(-t)); }
// The power q shifts the middle of the curve, then the logistic shapes it. Subtracting s0 and
// dividing by s1 - s0 stretches the ends to 0 and 1. The middle stays put: y = 0.5 gives sigma(0)
// = 0.5 and, as s0 + s1 = 1, a result of 0.5. The steepness s must not be 0, or the divisor would
// be 0.
inline float sigmoidChannel(float x, float q, float s)
{
    const float y = std::pow(x, q);
    const float s0 = sigma(-s), s1 = sigma(s);
    return (sigma(s * (2.0f * y - 1.0f)) - s0) / (s1 - s0);
}
// Each channel's curve depends on its 16-bit value only: it is evaluated once
// per value into a table of the driver's own.
float s_sigmoidTable[3][65536];
// Evaluates a pow and several exp calls per entry, which would be costly per pixel. tp.first and
// tp.end are table indices here, not rows, and the position and steepness values must be set
// beforehand.
void sigmoidTables(TaskFuncParams tp)
{
    MP_CleanVectorState();
    const SigmoidVars& v = *(const SigmoidVars*)tp.vars;
    for (int i = tp.first; i < tp.end; ++i)
        for (int c = 0; c < 3; ++c)
            s_sigmoidTable[c][i] = sigmoidChannel((float)i * MP_FX_UNIT, v.position[c], v.steepness[c]);
}
inline MP_float3 sigmoidColour(const uint16_t* px)
{
    return MP_float3{s_sigmoidTable[0][px[0]], s_sigmoidTable[1][px[1]], s_sigmoidTable[2][px[2]]};
}
void MP_Task_calcPixelSigmoidColorReduced(TaskFuncParams tp)
{
    const SigmoidVars& v = *(const SigmoidVars*)tp.vars;
    const size_t end = (size_t)tp.end * (size_t)v.f.width;
    for (size_t i = (size_t)tp.first * (size_t)v.f.width; i < end; ++i) {
        const MP_float3 c = sigmoidColour(v.f.source + i * 3);
        uint16_t* out = v.f.destination + i * 3;
        // The curve ends at exactly 0 and 1; the clamp keeps rounding at the
        // ends from wrapping.
        out[0] = MP_colourStore(c.x);
        out[1] = MP_colourStore(c.y);
        out[2] = MP_colourStore(c.z);
    }
}
void MP_Task_calcPixelSigmoidColor(TaskFuncParams tp)
{
    const SigmoidVars& v = *(const SigmoidVars*)tp.vars;
    // As in the power passes, the float colour is ignored and the raw sample is used as table
    // index.
    MP_colourFullRows(v.f, tp.params, SigmoidColorRows::Shapes, tp.first, tp.end,
                      [&](MP_float3, size_t i) { return sigmoidColour(v.f.source + i * 3); });
}

// ---- colour filter ------------------------------------------------------------------------------

struct FilterVars {
    MP_EffectFrameVars f;
    // Weights for the red, green and blue input. They can be negative, and their sum is what the
    // weighted brightness is divided by.
    float filter[3];
    float colour_keep;
};
FilterVars s_filter;

// The filter on values of scale `unit` (1 for floats, 65535 for raw values).
inline MP_float3 colourFilter(MP_float3 c, const FilterVars& v, float unit)
{
    // Brightness Y is the pixel seen through the filter. The pixel is rescaled so that its mean
    // becomes Y, then mixed with a grey of level Y as colour_keep falls.
    const float* F = v.filter;
    float sum = F[0] + F[1] + F[2];
    // Prevents division by zero or by a negative sum, which would flip the sign of Y; NaN takes
    // this branch as well.
    if (!(sum > 0.0f))
        sum = 1.0f;
    float Y = (F[0] * c.x + F[1] * c.y + F[2] * c.z) / sum;
    // Negative weights can push Y far past the range. With filter (2.5, -1.1, -1.1) the sum is
    // 0.3, and pure red gives 2.5 / 0.3, about 8.3, which is held at 1. A negative Y is left for
    // the final clamp, which turns it into black.
    if (Y > unit)
        Y = unit;
    const float mu = (c.x + c.y + c.z) * 0.33333f;
    const float keep = v.colour_keep;
    // The lower bound keeps a black pixel from dividing by 0; its Y is 0 too, so it stays black.
    const float k = Y / MP_max(0.001f, mu) * keep;
    const float grey = (1.0f - keep) * Y;
    // Limits to 0..unit. NaN fails both comparisons and becomes 0.
    auto cl = [unit](float x) { return x > unit ? unit : (x > 0.0f ? x : 0.0f); };
    return MP_float3{cl(c.x * k + grey), cl(c.y * k + grey), cl(c.z * k + grey)};
}
void MP_Task_calcPixelColorFilterReduced(TaskFuncParams tp)
{
    const FilterVars& v = *(const FilterVars*)tp.vars;
    const size_t end = (size_t)tp.end * (size_t)v.f.width;
    for (size_t i = (size_t)tp.first * (size_t)v.f.width; i < end; ++i) {
        const uint16_t* in = v.f.source + i * 3;
        // Raw samples with a unit of 65535 save the conversion to 0..1; the limits inside the
        // function scale with the unit.
        const MP_float3 c = colourFilter(MP_float3{(float)in[0], (float)in[1], (float)in[2]}, v, 65535.0f);
        uint16_t* out = v.f.destination + i * 3;
        out[0] = (uint16_t)MP_colourIndex(c.x);
        out[1] = (uint16_t)MP_colourIndex(c.y);
        out[2] = (uint16_t)MP_colourIndex(c.z);
    }
}
void MP_Task_calcPixelColorFilter(TaskFuncParams tp)
{
    const FilterVars& v = *(const FilterVars*)tp.vars;
    MP_colourFullRows(v.f, tp.params, ColorFilterRows::Shapes, tp.first, tp.end,
                      [&](MP_float3 c, size_t) { return colourFilter(c, v, 1.0f); });
}

}  // namespace

// ---- values from the controls -------------------------------------------------------------------

void MP_gammaColorExponents(const float sliders[3], float exponents[3])
{
    // Slider 0 gives 1.995 (darker), 0.5 gives 1 (unchanged) and 1 gives 0.005 (almost fully
    // bright). The offset keeps the exponent above 0 for sliders up to 1.
    for (int c = 0; c < 3; ++c)
        exponents[c] = (1.0f - sliders[c]) * 1.99f + 0.005f;
}

// Starts from the gamma exponents and lets each channel react to how far the other two are from
// neutral. Sliders (0.5, 1, 0.5) give g = (1, 0.005, 1) and distances (0, 0.995, 0), so the
// exponents become 0.5025, 0.005 and 1.4975. With all sliders at 0.5 they stay at 1.
void MP_colorBalanceExponents(const float sliders[3], float exponents[3])
{
    float g[3];
    MP_gammaColorExponents(sliders, g);
    const float dr = std::fabs(1.0f - g[0]), dg = std::fabs(1.0f - g[1]), db = std::fabs(1.0f - g[2]);
    const float e[3] = {g[0] - 0.5f * (dg - db), g[1] - 0.5f * (dr - db), g[2] - 0.5f * (dr - dg)};
    // Sliders (1, 1, 0.5) give 0.005 - 0.4975 = -0.4925 for red, which is raised to 0. A negative
    // exponent would make pow infinite at x = 0.
    for (int c = 0; c < 3; ++c)
        exponents[c] = e[c] < 0.0f ? 0.0f : (e[c] > 4.0f ? 4.0f : e[c]);
}

// Removes the mean of the colour and centres the tones on 1, so only the tint counts, not its
// brightness: (1, 0.8, 0.6) gives (1.2, 1, 0.8), and any grey gives (1, 1, 1).
void MP_sepiaTones(const float colour[3], float tones[3])
{
    const float mu = (colour[0] + colour[1] + colour[2]) / 3.0f;
    for (int c = 0; c < 3; ++c)
        tones[c] = colour[c] - mu + 1.0f;
}

// Blends two neighbouring entries of a six-colour wheel, then spreads the result around 0.5 by the
// intensity. Hue 0.25 gives h = 1.5, halfway between entries 1 and 2, so (0.55, 1, 0.1). Intensity
// 0.25 leaves that as it is, 0 makes all weights 0.5, and higher values exaggerate it, even below
// 0.
void MP_colorFilterColour(float hue, float intensity, float filter[3])
{
    static const float kPrimaries[6][3] = {{1, 0.1f, 0.1f}, {1, 1, 0.1f},    {0.1f, 1, 0.1f},
                                           {0.1f, 1, 1},    {0.1f, 0.1f, 1}, {1, 0.1f, 1}};
    const float h = 6.0f * hue;
    const float fl = std::floor(h);
    const int t = MP_colourInt(h);
    // Hue 1 gives t = 6, which wraps to entry 0 as hue 0 does. Adding 6 before the second
    // remainder keeps the index valid for negative t, since % keeps the sign in C++.
    const int i = ((t % 6) + 6) % 6, j = (((t + 1) % 6) + 6) % 6;
    const float f = h - fl;
    const float v = 4.0f * intensity;
    for (int c = 0; c < 3; ++c)
        filter[c] = (kPrimaries[i][c] * (1.0f - f) + kPrimaries[j][c] * f) * v + (1.0f - v) * 0.5f;
}

// ---- drivers ------------------------------------------------------------------------------------

int MP_calcPixelGammaColor(unsigned int width, unsigned int height, unsigned short* source,
                           unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    // The two unnamed arguments are not used by the drivers here; they only complete the common
    // signature.
    return runPower(width, height, source, destination, params, false);
}

int MP_calcPixelColorBalance(unsigned int width, unsigned int height, unsigned short* source,
                             unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    return runPower(width, height, source, destination, params, true);
}

int MP_calcPixelColorExchange(unsigned int width, unsigned int height, unsigned short* source,
                              unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    using namespace ColorExchangeRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0)
        return -1;
    const bool full = MP_EffectFullPassNeeded(params, Layer);
    // Must come before the main pass and resets only the frame block, so the mix shares can be
    // stored after it.
    startPass(s_exchange.f, w, h, source, destination, params, Layer);
    s_exchange.mix_red_green = params->p[RedGreen][0];
    s_exchange.mix_red_blue = params->p[RedBlue][0];
    s_exchange.mix_green_blue = params->p[GreenBlue][0];
    MP_EffectMainPass(full ? MP_Task_calcPixelColorExchange : MP_Task_calcPixelColorExchangeReduced, &s_exchange,
                      params, h, 8);
    return 0;
}

int MP_calcPixelNegative(unsigned int width, unsigned int height, unsigned short* source,
                         unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    using namespace NegativeRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0)
        return -1;
    const bool full = MP_EffectFullPassNeeded(params, Layer);
    startPass(s_negative, w, h, source, destination, params, Layer);
    MP_EffectMainPass(full ? MP_Task_calcPixelNegative : MP_Task_calcPixelNegativeReduced, &s_negative, params, h,
                      8);
    return 0;
}

int MP_calcPixelSepia(unsigned int width, unsigned int height, unsigned short* source, unsigned short* destination,
                      unsigned int, unsigned int, MP_Params* params)
{
    using namespace SepiaRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    const float colour[3] = {params->p[Hue][2], params->p[Hue][3], params->p[Hue][4]};
    // Stored ahead of startPass, which leaves the tone alone because it resets only s_tone.f.
    MP_sepiaTones(colour, s_tone.tone);
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0)
        return -1;
    // Has to finish before the main pass, as both sepia passes look up the mask in MP_temp_table.
    MP_EffectTablePass(MP_TaskPre1_calcPixelSepia, &s_tone, params);
    const bool full = MP_EffectFullPassNeeded(params, Layer);
    startPass(s_tone.f, w, h, source, destination, params, Layer);
    MP_EffectMainPass(full ? MP_Task_calcPixelSepia : MP_Task_calcPixelSepiaReduced, &s_tone, params, h, 8);
    return 0;
}

int MP_calcPixelColorTint(unsigned int width, unsigned int height, unsigned short* source,
                          unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    using namespace ColorTintRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    s_tone.bleach = params->p[Bleaching][0];
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0)
        return -1;
    // Rebuilds the mask table, which may still hold the curve of another effect.
    MP_EffectTablePass(MP_TaskPre1_calcPixelColorTint, &s_tone, params);
    const bool full = MP_EffectFullPassNeeded(params, Layer);
    startPass(s_tone.f, w, h, source, destination, params, Layer);
    MP_EffectMainPass(full ? MP_Task_calcPixelColorTint : MP_Task_calcPixelColorTintReduced, &s_tone, params, h, 8);
    return 0;
}

int MP_calcPixelColorMix(unsigned int width, unsigned int height, unsigned short* source,
                         unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    using namespace ColorMixRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0)
        return -1;
    const bool full = MP_EffectFullPassNeeded(params, Layer);
    startPass(s_mix.f, w, h, source, destination, params, Layer);
    s_mix.mix_strength = params->p[Strength][0];
    // Entries 2, 3 and 4 of the Hue row hold the red, green and blue of the chosen colour, as in
    // the sepia driver.
    s_mix.mix_red = params->p[Hue][2];
    s_mix.mix_green = params->p[Hue][3];
    s_mix.mix_blue = params->p[Hue][4];
    MP_EffectMainPass(full ? MP_Task_calcPixelColorMix : MP_Task_calcPixelColorMixReduced, &s_mix, params, h, 8);
    return 0;
}

int MP_calcPixelColorSolarize(unsigned int width, unsigned int height, unsigned short* source,
                              unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    using namespace ColorSolarizeRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0)
        return -1;
    const bool full = MP_EffectFullPassNeeded(params, Layer);
    startPass(s_solarize.f, w, h, source, destination, params, Layer);
    // The 0.999 keeps the top gain just under 6, within what the two folding steps in solarize can
    // handle. At slider 0 no fold occurs for luminance up to 1.
    s_solarize.fold_gain = params->p[Strength][0] * 5.0f + 0.999f;
    MP_EffectMainPass(full ? MP_Task_calcPixelColorSolarize : MP_Task_calcPixelColorSolarizeReduced, &s_solarize,
                      params, h, 8);
    return 0;
}

int MP_calcPixelUnderWater(unsigned int width, unsigned int height, unsigned short* source,
                           unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    using namespace UnderWaterRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0)
        return -1;
    const bool full = MP_EffectFullPassNeeded(params, Layer);
    startPass(s_underWater.f, w, h, source, destination, params, Layer);
    s_underWater.depth = params->p[WaterDepth][0];
    MP_EffectMainPass(full ? MP_Task_calcPixelUnderWater : MP_Task_calcPixelUnderWaterReduced, &s_underWater, params,
                      h, 8);
    return 0;
}

int MP_calcPixelSigmoidColor(unsigned int width, unsigned int height, unsigned short* source,
                             unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    using namespace SigmoidColorRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0)
        return -1;
    const bool full = MP_EffectFullPassNeeded(params, Layer);
    startPass(s_sigmoid.f, w, h, source, destination, params, Layer);
    static constexpr Row kPosition[3] = {RedPosition, GreenPosition, BluePosition};
    static constexpr Row kSteepness[3] = {RedSteepness, GreenSteepness, BlueSteepness};
    for (int c = 0; c < 3; ++c) {
        // Slider 0..1 becomes an exponent of 1.5 down to 0.5, so a higher position brightens the
        // channel; 0.5 is neutral.
        s_sigmoid.position[c] = 1.0f - params->p[kPosition[c]][0] + 0.5f;
        // Runs from 1 to 4 for a slider of 0..1. The added 1 keeps the steepness away from 0,
        // where sigmoidChannel would divide by 0.
        s_sigmoid.steepness[c] = params->p[kSteepness[c]][0] * 3.0f + 1.0f;
    }
    // Comes after the loop above, whose values it reads, and before the main pass, which only
    // looks up the finished tables.
    MP_EffectTablePass(sigmoidTables, &s_sigmoid, params);
    MP_EffectMainPass(full ? MP_Task_calcPixelSigmoidColor : MP_Task_calcPixelSigmoidColorReduced, &s_sigmoid,
                      params, h, 8);
    return 0;
}

int MP_calcPixelColorFilter(unsigned int width, unsigned int height, unsigned short* source,
                            unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    using namespace ColorFilterRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0)
        return -1;
    const bool full = MP_EffectFullPassNeeded(params, Layer);
    startPass(s_filter.f, w, h, source, destination, params, Layer);
    MP_colorFilterColour(params->p[Hue][0], params->p[Intensity][0], s_filter.filter);
    // Full desaturation gives 0, and the filter then yields pure grey of level Y.
    s_filter.colour_keep = 1.0f - params->p[Desaturation][0];
    MP_EffectMainPass(full ? MP_Task_calcPixelColorFilter : MP_Task_calcPixelColorFilterReduced, &s_filter, params,
                      h, 4);
    return 0;
}
