// Film looks: grain from a position hash of the engine seed, softened by a
// small box blur; the blend-back of the picture as it was before the
// post-processing chain; and the bleach bypass, an S-shaped luminance curve
// with part of the colour removed. Each is weighted by its mask spline.
#include <cmath>
#include <cstdlib>

#include "blocks/MP_calc_blur.h"
#include "effects/film/MP_film_drivers.h"
#include "core/MP_paramrows.h"
#include "effects/colour/MP_colour.h"
#include "effects/film/MP_film_rows.h"
#include "effects/frame/MP_effect_args.h"
#include "effects/frame/MP_effect_frame.h"
#include "hdr/MP_calc_hdr_rows.h"

// Applies three independent film effects to 16-bit RGB pictures: noise grain, mixing with an
// earlier picture, and a contrast curve with colour removal. Each driver checks its arguments,
// prepares geometry and fills lookup tables indexed by luminance, then runs either a reduced row
// task that writes 16-bit pixels directly or a full one that hands a per-pixel function to
// MP_colourFullRows. Grain first generates a noise plane and blurs it. Tasks read their settings
// from one static struct per effect and from shared MP_temp tables, so tables must be filled
// before the main pass and runs must not overlap.
int MP_grainAmplitude(float amount, int width, int height)
{
    const float M = (float)MP_max(width, height);
    // Scales the amplitude with the longer picture side: an amount of 0.1 gives 3277 at 4000
    // pixels and 1639 at 2000. The added 1 keeps an amount of 0 at amplitude 1.
    const float a = ((amount * 32766.0f) * M) / 4000.0f + 1.0f;
    // The negated test also sends a value that is not a number to the upper limit, so the cast
    // below sees a number under 32767.
    if (!(a < 32767.0f))
        return 32767;
    return a < 1.0f ? 1 : (int)a;
}

// The value depends on nothing but position, seed and amplitude, so the noise plane comes out the
// same however its rows are divided among tasks.
int16_t MP_grainNoise(int x, int y, int32_t seed, int amplitude)
{
    // Unsigned arithmetic: the hash relies on 32-bit wrap-around.
    const uint32_t ux = (uint32_t)x, uy = (uint32_t)y;
    const uint32_t a = 7u * uy + 236u + ux * (uy + 17u);
    const uint32_t b = 667927u * uy + 12639234u + ux * (51379u * uy + 565169u);
    const uint32_t h = a * b + (uint32_t)seed * 2134756169u;
    const int32_t v = (int32_t)((h >> 16) & 32767u);
    // Maps the 15-bit hash value to -amplitude..amplitude - 1. For amplitude 100, v = 0 gives
    // -100, 16384 gives 0 and 32767 gives 99. At amplitude 32767 the product is at most
    // 2147352578, which still fits in 32 bits; a larger amplitude could overflow it.
    return (int16_t)(((2 * amplitude * v) >> 15) - amplitude);
}

// Derives the blur from the longer side and uses more passes for larger radii. At 4000 pixels a
// smoothing of 0.5 gives radius 47 with 3 passes, 0.04 gives 2.84 with 2 passes, and 0.02 falls
// below 1 and is raised to radius 1 with 1 pass.
void MP_grainBlur(float smoothing, int width, int height, float* radius, int* passes)
{
    const float M = (float)MP_max(width, height);
    float r = MP_max(smoothing * 0.05f * M * 0.48f - 1.0f, 1.0f);
    if (!(r >= 1.0f))  // not a number
        r = 1.0f;
    // Limits the radius to the longer side, whatever the smoothing value.
    if (r > M)
        r = M;
    *radius = r;
    *passes = r >= 3.0f ? 3 : (r >= 2.0f ? 2 : 1);
}

namespace {

// Replaces the whole frame block, so anything set in f earlier is lost. The fields beside f in the
// effect's struct, such as grain_image or bypass_curve, are untouched and may be set before or
// after this call.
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
// A curve row stores its six knots as x, y pairs, while the spline call takes the six x values
// first and then the six y values. Hence the even indices come before the odd ones.
void splineInto(float* table, int first, int end, const float* k)
{
    MP_cubicSplineTable(first, end, table, k[0], k[2], k[4], k[6], k[8], k[10], k[1], k[3], k[5], k[7], k[9], k[11]);
}
inline uint16_t store16(float x) { return (uint16_t)MP_colourIndex(x); }

// ---- grain ----------------------------------------------------------------------------------------

struct GrainVars {
    MP_EffectFrameVars f;
    int grain_amplitude;
    int32_t seed;
    int16_t* grain_image;
};
GrainVars s_grain;

void MP_TaskPre1_calcPixelAddGrain(TaskFuncParams tp)
{
    using namespace AddGrainRows;
    splineInto(MP_temp_table, tp.first, tp.end, tp.params->p[Mask]);
    // 14-bit weights; a damaged mask curve is held to that range.
    for (int i = tp.first; i < tp.end; ++i) {
        // The integer copy is for the reduced task; the full task reads the float table directly.
        // A mask value of 1 becomes 16384, the weight that replaces the pixel completely with its
        // grained value.
        const int wgt = MP_colourInt(MP_temp_table[i] * 16384.0f);
        MP_itemp_table[i] = wgt < 0 ? 0 : (wgt > 16384 ? 16384 : wgt);
    }
}
void MP_TaskPre2_calcPixelAddGrain(TaskFuncParams tp)
{
    const GrainVars& v = *(const GrainVars*)tp.vars;
    for (int y = tp.first; y < tp.end; ++y) {
        int16_t* row = v.grain_image + (size_t)y * (size_t)v.f.width;
        for (int x = 0; x < v.f.width; ++x)
            row[x] = MP_grainNoise(x, y, v.seed, v.grain_amplitude);
    }
}
// Mask index of the 16-bit pixel, inside the table also for weights summing
// above 1.
inline uint32_t grainIndex(const uint16_t* in, const MP_Params* p)
{
    // The 64-bit type leaves room for the products when the weights are large. Weights summing to
    // 1 give an index of at most 65531 for white, because they are scaled by 16383 but shifted by
    // 14 bits.
    const int64_t ar = (int64_t)(16383.0f * p->lumr), ag = (int64_t)(16383.0f * p->lumg),
                  ab = (int64_t)(16383.0f * p->lumb);
    return MP_colourIndexInt((ag * in[1] + ar * in[0] + ab * in[2]) >> 14);
}
// Clamps after the addition, so grain on near-black or near-white pixels is cut off at the range
// limit instead of wrapping around.
inline int32_t grained(int32_t v, int32_t n)
{
    const int32_t t = v + n;
    return t < 0 ? 0 : (t > 65535 ? 65535 : t);
}
void MP_Task_calcPixelAddGrainReduced(TaskFuncParams tp)
{
    const GrainVars& v = *(const GrainVars*)tp.vars;
    const size_t end = (size_t)tp.end * (size_t)v.f.width;
    for (size_t i = (size_t)tp.first * (size_t)v.f.width; i < end; ++i) {
        const uint16_t* in = v.f.source + i * 3;
        uint16_t* out = v.f.destination + i * 3;
        const int32_t w = MP_itemp_table[grainIndex(in, tp.params)];
        // One noise value is added to all three channels, so the grain shifts brightness and
        // carries no colour of its own.
        const int32_t n = v.grain_image[i];
        int32_t o[3];
        for (int c = 0; c < 3; ++c)
            o[c] = (grained(in[c], n) * w + (16384 - w) * (int32_t)in[c]) >> 14;
        for (int c = 0; c < 3; ++c)
            out[c] = (uint16_t)o[c];
    }
}
void MP_Task_calcPixelAddGrain(TaskFuncParams tp)
{
    const GrainVars& v = *(const GrainVars*)tp.vars;
    const MP_Params* p = tp.params;
    MP_colourFullRows(v.f, tp.params, AddGrainRows::Shapes, tp.first, tp.end, [&](MP_float3 c, size_t i) {
        const uint16_t* in = v.f.source + i * 3;
        const float m = MP_temp_table[grainIndex(in, p)];
        const int32_t n = v.grain_image[i];
        // The grain is added to the 16-bit source pixel, where the noise has its scale, and the
        // result is brought to the unit scale before mixing. c supplies the ungrained share, while
        // the mask index again comes from the source pixel.
        return MP_float3{c.x * (1.0f - m) + (float)grained(in[0], n) * MP_FX_UNIT * m,
                         c.y * (1.0f - m) + (float)grained(in[1], n) * MP_FX_UNIT * m,
                         c.z * (1.0f - m) + (float)grained(in[2], n) * MP_FX_UNIT * m};
    });
}

// ---- blend-back -------------------------------------------------------------------------------------

struct BlendBackVars {
    MP_EffectFrameVars f;  // source: the picture processed so far
    const uint16_t* original;
    float strength;
};
BlendBackVars s_blendBack;

void MP_TaskPre2_calcPixelOriginalBlend(TaskFuncParams tp)
{
    using namespace OriginalBlendRows;
    splineInto(MP_temp2_table, tp.first, tp.end, tp.params->p[Mask]);
}
// Amounts to c0 + (o - c0) * s * m. With s = 1 and m = 1 the original replaces the pixel, and s =
// 0 leaves it alone. A negative s moves away from the original: c0 = 100, o = 80 and s = -1 give
// 120. c0, o and out share one scale, while L must be on the unit scale because it is multiplied
// by 65535 here.
inline void blendBack(const float c0[3], const float o[3], float s, float L, float out[3])
{
    const float m = MP_temp2_table[MP_colourIndex(65535.0f * L)];
    for (int k = 0; k < 3; ++k)
        out[k] = c0[k] * (1.0f - m) + (o[k] * s + c0[k] * (1.0f - s)) * m;
}
void MP_Task_calcPixelOriginalBlendReduced(TaskFuncParams tp)
{
    const BlendBackVars& v = *(const BlendBackVars*)tp.vars;
    const MP_Params* p = tp.params;
    const size_t end = (size_t)tp.end * (size_t)v.f.width;
    for (size_t i = (size_t)tp.first * (size_t)v.f.width; i < end; ++i) {
        const uint16_t* cur = v.f.source + i * 3;
        const uint16_t* org = v.original + i * 3;
        // The driver passes one buffer as both source and destination, so the pixel is copied into
        // locals before it is overwritten. Working in place is possible because each pixel depends
        // on no neighbour in that buffer.
        const float c0[3] = {(float)cur[0], (float)cur[1], (float)cur[2]};
        const float o[3] = {(float)org[0], (float)org[1], (float)org[2]};
        const float L = (p->lumr * c0[0] + p->lumg * c0[1] + p->lumb * c0[2]) * MP_FX_UNIT;
        float r[3];
        blendBack(c0, o, v.strength, L, r);
        uint16_t* out = v.f.destination + i * 3;
        out[0] = store16(r[0]);
        out[1] = store16(r[1]);
        out[2] = store16(r[2]);
    }
}
void MP_Task_calcPixelOriginalBlend(TaskFuncParams tp)
{
    const BlendBackVars& v = *(const BlendBackVars*)tp.vars;
    const MP_Params* p = tp.params;
    MP_colourFullRows(v.f, tp.params, OriginalBlendRows::Shapes, tp.first, tp.end, [&](MP_float3 c, size_t i) {
        const float c0[3] = {c.x, c.y, c.z};
        const MP_float3 oc = MP_fxLoad(v.original + i * 3);
        const float o[3] = {oc.x, oc.y, oc.z};
        float r[3];
        // The mask follows the luminance of the current colour, not that of the original, just as
        // in the reduced task.
        blendBack(c0, o, v.strength, p->lumr * c.x + p->lumg * c.y + p->lumb * c.z, r);
        return MP_float3{r[0], r[1], r[2]};
    });
}

// ---- bleach bypass ------------------------------------------------------------------------------------

struct BleachVars {
    MP_EffectFrameVars f;
    float bypass_curve[6];
    float grey;
};
BleachVars s_bleach;

void MP_TaskPre1_calcPixelBleachBypass(TaskFuncParams tp)
{
    using namespace BleachBypassRows;
    MP_CleanVectorState();
    const BleachVars& v = *(const BleachVars*)tp.vars;
    const float* y = v.bypass_curve;
    MP_cubicSplineTable(tp.first, tp.end, MP_temp_table, 0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f, y[0], y[1], y[2], y[3],
                        y[4], y[5]);
    // Turns the curve into a gain by dividing each output level by its input level. For knots
    // built with exponent 2, level 0.2 maps to 0.04 and gets a gain of 0.2, while 0.8 maps to 0.96
    // and gets 1.2. Index 0 is divided as if it were 1, which avoids a division by zero.
    for (int i = tp.first; i < tp.end; ++i)
        MP_temp_table[i] = MP_temp_table[i] / ((i == 0 ? 1.0f : (float)i) * MP_FX_UNIT);
    splineInto(MP_temp2_table, tp.first, tp.end, tp.params->p[Mask]);
}
// The bypass on channel values of scale `unit` (1 or 65535), table index j.
inline void bleach(const float c[3], uint32_t j, float unit, const BleachVars& v, const MP_Params* p, float out[3])
{
    const float m = MP_temp2_table[j], G = MP_temp_table[j];
    float k[3];
    for (int i = 0; i < 3; ++i)
        k[i] = MP_min(unit, c[i] * G);
    // Mixes each channel with the luminance of the curved colour. With grey = 0.25, a channel at
    // 0.8 and a luminance of 0.5 the result is 0.2 + 0.375 = 0.575; grey = 1 keeps the colour and
    // grey = 0 leaves none.
    const float H = (p->lumr * k[0] + p->lumg * k[1] + p->lumb * k[2]) * (1.0f - v.grey);
    for (int i = 0; i < 3; ++i)
        out[i] = c[i] * (1.0f - m) + (k[i] * v.grey + H) * m;
}
void MP_Task_calcPixelBleachBypassReduced(TaskFuncParams tp)
{
    const BleachVars& v = *(const BleachVars*)tp.vars;
    const MP_Params* p = tp.params;
    const size_t end = (size_t)tp.end * (size_t)v.f.width;
    for (size_t i = (size_t)tp.first * (size_t)v.f.width; i < end; ++i) {
        const uint16_t* in = v.f.source + i * 3;
        const float c[3] = {(float)in[0], (float)in[1], (float)in[2]};
        const uint32_t j = MP_colourIndex(p->lumr * c[0] + p->lumg * c[1] + p->lumb * c[2]);
        float o[3];
        bleach(c, j, 65535.0f, v, p, o);
        uint16_t* out = v.f.destination + i * 3;
        out[0] = store16(o[0]);
        out[1] = store16(o[1]);
        out[2] = store16(o[2]);
    }
}
void MP_Task_calcPixelBleachBypass(TaskFuncParams tp)
{
    const BleachVars& v = *(const BleachVars*)tp.vars;
    const MP_Params* p = tp.params;
    MP_colourFullRows(v.f, tp.params, BleachBypassRows::Shapes, tp.first, tp.end, [&](MP_float3 c0, size_t) {
        const float c[3] = {c0.x, c0.y, c0.z};
        float o[3];
        bleach(c, MP_fxLevel(65535.0f * (p->lumr * c0.x + p->lumg * c0.y + p->lumb * c0.z)), 1.0f, v, p, o);
        return MP_float3{o[0], o[1], o[2]};
    });
}

}  // namespace

// ---- drivers ------------------------------------------------------------------------------------

int MP_calcPixelAddGrain(unsigned int width, unsigned int height, unsigned short* source,
                         unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    using namespace AddGrainRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    // The shared scratch buffer is released: a caller keeps nothing in it
    // across this driver.
    MP_ClearBuffer();
    int16_t* grain = static_cast<int16_t*>(MP_EffectAlloc(w, h, 2));
    if (!grain)
        return -1;
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0) {
        std::free(grain);
        return -1;
    }
    // May run before the frame fields are set, because the grain table task reads its mask from
    // tp.params and ignores tp.vars.
    MP_EffectTablePass(MP_TaskPre1_calcPixelAddGrain, &s_grain, params);
    s_grain.f = MP_EffectFrameVars{};
    s_grain.f.width = w;
    s_grain.f.height = h;
    s_grain.grain_image = grain;
    s_grain.grain_amplitude = MP_grainAmplitude(params->p[Grain][0], w, h);
    // The seed is fetched once for the whole plane, so every row is hashed with the same value.
    s_grain.seed = MP_UI_GetRandomSeed();
    MP_EffectMainPass(MP_TaskPre2_calcPixelAddGrain, &s_grain, params, h, 0);

    float radius;
    int passes;
    MP_grainBlur(params->p[Smoothing][0], w, h, &radius, &passes);
    // Both branches blur the plane in place. The panorama branch passes the fractional radius on
    // in a parameter block; the other cuts it to a whole number, so 2.84 becomes 2.
    if (MP_UI_GetPanoramaMode()) {
        MP_Params block{};
        MP_ParamRowWriter(block).slider(BoxBlurRows::Radius, radius).slider(BoxBlurRows::Passes, (float)passes);
        MP_BlurSignedShortBufferNoClip(w, h, grain, grain, 2, 2, &block);
    } else {
        MP_MT_BlurSignedShortBufferKernelSize((int)radius, passes, w, h, grain, grain, 2, 2);
    }

    const bool full = MP_EffectFullPassNeeded(params, Layer);
    // Runs after the noise pass, as it resets the frame block that pass took its width from.
    startPass(s_grain.f, w, h, source, destination, params, Layer);
    MP_EffectMainPass(full ? MP_Task_calcPixelAddGrain : MP_Task_calcPixelAddGrainReduced, &s_grain, params, h, 8);
    std::free(grain);
    return 0;
}

int MP_calcPixelOriginalBlend(unsigned int width, unsigned int height, unsigned short* source,
                              unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    using namespace OriginalBlendRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0)
        return -1;
    MP_EffectTablePass(MP_TaskPre2_calcPixelOriginalBlend, &s_blendBack, params);
    const bool full = MP_EffectFullPassNeeded(params, Layer);
    // The current colour is the destination's (the picture processed so far);
    // the source is the picture as it was before the chain.
    startPass(s_blendBack.f, w, h, destination, destination, params, Layer);
    s_blendBack.original = source;
    // Puts the neutral point at the middle of the slider: 0.5 gives strength 0, 1 gives the
    // original picture in full and 0 gives -1, which pushes away from it.
    s_blendBack.strength = 2.0f * params->p[Intensity][0] - 1.0f;
    MP_EffectMainPass(full ? MP_Task_calcPixelOriginalBlend : MP_Task_calcPixelOriginalBlendReduced, &s_blendBack,
                      params, h, 8);
    return 0;
}

int MP_calcPixelBleachBypass(unsigned int width, unsigned int height, unsigned short* source,
                             unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    using namespace BleachBypassRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    const float e = 1.0f + params->p[Strength][0];
    const float a = MP_pow(0.2f, e), b = MP_pow(0.4f, e);
    const float knots[6] = {0.0f, a, b, 1.0f - b, 1.0f - a, 1.0f};
    for (int k = 0; k < 6; ++k)
        s_bleach.bypass_curve[k] = knots[k];
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0)
        return -1;
    // Needs bypass_curve already filled, since the table task builds the gain from it. grey is not
    // read there and can be set later, before the main pass.
    MP_EffectTablePass(MP_TaskPre1_calcPixelBleachBypass, &s_bleach, params);
    const bool full = MP_EffectFullPassNeeded(params, Layer);
    startPass(s_bleach.f, w, h, source, destination, params, Layer);
    s_bleach.grey = 1.0f - params->p[Desaturation][0];
    MP_EffectMainPass(full ? MP_Task_calcPixelBleachBypass : MP_Task_calcPixelBleachBypassReduced, &s_bleach, params,
                      h, 4);
    return 0;
}
