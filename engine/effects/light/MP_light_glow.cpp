// Three glows lit from a blurred copy of the picture: neon glow ("Neon
// Leuchten") lets the areas of a chosen hue glow in that colour over a
// darkened picture; aura ("Aura") screens a heavily blurred copy over a
// darkened picture and stretches the result to the full range; intense glow
// ("Intensives Leuchten") overlays every channel with its own blurred
// version under a luminance mask curve.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "effects/light/MP_light_drivers.h"
#include "effects/tone/MP_tone_drivers.h"
#include "core/MP_paramrows.h"
#include "effects/frame/MP_effect_args.h"
#include "effects/frame/MP_effect_frame.h"
#include "effects/light/MP_light.h"
#include "effects/light/MP_light_rows.h"
#include "effects/tone/MP_tone_rows.h"
#include "hdr/MP_calc_hdr_rows.h"

namespace {

// One block serves all three effects. Each driver resets it before filling it, so no field
// survives from the previous effect, and the three must not run at the same time. The buffers it
// points to belong to the driver.
struct GlowVars {
    MP_EffectFrameVars f;
    float k = 1.0f;          // darkening exponent
    float glow = 0.0f;       // neon: 5 p0; intense: 2 p1
    float hue[3] = {0, 0, 0};
    MP_float3 dir{0, 0, 0};  // neon: the normalised hue direction
    float I = 0.0f;          // aura intensity
    // Neon keeps one mask value per pixel here; intense glow keeps three whole channel planes one
    // after the other, so channel k of pixel i is at k * n + i. Values run from 0 to 32767 for 0
    // to 1.
    int16_t* plane = nullptr;
    const uint16_t* blurred = nullptr;
};
GlowVars s_glow;

// ---- the maths ---------------------------------------------------------------------------------------

inline int16_t neonMask(const GlowVars& v, const uint16_t* px)
{
    // The 0.001 keeps the length above zero for black, which then counts as grey. The driver adds
    // the same offset to the hue before normalising it, so both directions are built alike.
    const float c[3] = {(float)px[0] * MP_FX_UNIT + 0.001f, (float)px[1] * MP_FX_UNIT + 0.001f,
                        (float)px[2] * MP_FX_UNIT + 0.001f};
    const float len = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
    const float d[3] = {std::fabs(v.dir.x - c[0] / len), std::fabs(v.dir.y - c[1] / len),
                        std::fabs(v.dir.z - c[2] / len)};
    float D = d[0] > d[1] ? d[0] : d[1];
    D = D > d[2] ? D : d[2];
    if (!(D <= 0.6f))
        return 0;
    const float t = (0.6f - D) / 0.6f, t2 = t * t;
    return (int16_t)(int)(32767.0f * (t2 * t2));
}

// Adds the hue, scaled by the mask, to the darkened level. The sum can go well past 1: v.glow = 5
// with a half-full mask already gives g = 2.5. The callers therefore limit it.
inline float neonEffect(const GlowVars& v, uint32_t level, int k, int16_t M)
{
    const float g = v.glow * (float)M / 32767.0f;
    return v.hue[k] * g + MP_temp_table[level];
}

// Screens the darkened level T with the blurred sample b and moves from T towards the result by I.
// T = 0.25 and b = 0.5 screen to 0.625; I = 0.5 then gives 0.4375. With I = 0 the darkening
// remains.
inline float auraEffect(const GlowVars& v, uint32_t level, uint16_t blurred)
{
    const float T = MP_temp_table[level];
    const float b = (float)blurred * MP_FX_UNIT;
    const float S = 1.0f - (1.0f - T) * (1.0f - b);
    return T + (S - T) * v.I;
}

inline float intenseEffect(const GlowVars& v, const float c[3], int k, int16_t plane, float m)
{
    // The sign of the glow is already handled, since the planes are inverted when it is negative;
    // here only its strength counts.
    const float s = std::fabs(v.glow);
    const float b = (float)plane / 32767.0f;
    const float o = c[k] < 0.5f ? 2.0f * c[k] * b : 1.0f - 2.0f * (1.0f - c[k]) * (1.0f - b);
    // The 0.001 avoids a division by zero for black. With s above 1 the gain is pushed beyond the
    // plain overlay and can turn negative, hence the limit at 0 on the next line.
    float f = o / (c[k] + 0.001f) * s + (1.0f - s);
    f = f > 0.0f ? f : 0.0f;
    const float E = f * c[k];
    return c[k] * (1.0f - m) + (E < 1.0f ? E : 1.0f) * m;
}
// Looks the plain channel average up in MP_temp2_table, so the driver must fill that table with
// the mask curve before the layer pass starts.
inline float intenseMask(const float c[3])
{
    return MP_temp2_table[MP_fxLevel((c[0] + c[1] + c[2]) * 0.3333f * 65535.0f)];
}

// ---- passes ----------------------------------------------------------------------------------------------

void MP_pre2Task_calcPixelNeonLight(TaskFuncParams tp)
{
    const GlowVars& v = *(const GlowVars*)tp.vars;
    for (int i = tp.first; i < tp.end; ++i)
        MP_temp_table[i] = std::pow((float)i * MP_FX_UNIT, v.k);
}
void MP_TaskPre1_calcPixelGaussAura(TaskFuncParams tp) { MP_pre2Task_calcPixelNeonLight(tp); }

// Reads the source for the whole mask before the main pass writes any output, so the mask is not
// affected if source and destination are the same buffer.
void MP_pre1Task_calcPixelNeonLight(TaskFuncParams tp)
{
    const GlowVars& v = *(const GlowVars*)tp.vars;
    const size_t w = (size_t)v.f.width;
    for (size_t i = (size_t)tp.first * w; i < (size_t)tp.end * w; ++i)
        v.plane[i] = neonMask(v, v.f.source + i * 3);
}

// Short form for when no blend is needed: source levels index the table directly and the store
// limits the result.
void MP_Task_calcPixelNeonLightReduced(TaskFuncParams tp)
{
    const GlowVars& v = *(const GlowVars*)tp.vars;
    const size_t w = (size_t)v.f.width;
    for (size_t i = (size_t)tp.first * w; i < (size_t)tp.end * w; ++i)
        for (int k = 0; k < 3; ++k)
            v.f.destination[i * 3 + k] = MP_fxStoreClamped(neonEffect(v, v.f.source[i * 3 + k], k, v.plane[i]));
}

void MP_Task_calcPixelNeonLight(TaskFuncParams tp)
{
    const GlowVars& v = *(const GlowVars*)tp.vars;
    MP_EffectFullRows(v.f, tp.params, NeonLightRows::Shapes, tp.first, tp.end, [&](MP_float3 c, size_t i) {
        const float ch[3] = {c.x, c.y, c.z};
        float e[3];
        for (int k = 0; k < 3; ++k) {
            // The colour arrives as floats here, so it is turned back into a level to index the
            // darkening table.
            const float x = neonEffect(v, MP_fxLevel(ch[k] * 65535.0f), k, v.plane[i]);
            e[k] = x < 1.0f ? x : 1.0f;
        }
        return MP_float3{e[0], e[1], e[2]};
    });
}

void MP_Task_calcPixelGaussAuraReduced(TaskFuncParams tp)
{
    const GlowVars& v = *(const GlowVars*)tp.vars;
    const size_t w = (size_t)v.f.width;
    for (size_t i = (size_t)tp.first * w * 3; i < (size_t)tp.end * w * 3; ++i)
        v.f.destination[i] = MP_fxStoreClamped(auraEffect(v, v.f.source[i], v.blurred[i]));
}

void MP_Task_calcPixelGaussAura(TaskFuncParams tp)
{
    const GlowVars& v = *(const GlowVars*)tp.vars;
    MP_EffectFullRows(v.f, tp.params, GaussAuraRows::Shapes, tp.first, tp.end, [&](MP_float3 c, size_t i) {
        const float ch[3] = {c.x, c.y, c.z};
        float e[3];
        for (int k = 0; k < 3; ++k) {
            const float x = auraEffect(v, MP_fxLevel(ch[k] * 65535.0f), v.blurred[i * 3 + k]);
            e[k] = x < 0.0f ? 0.0f : (x > 1.0f ? 1.0f : x);
        }
        return MP_float3{e[0], e[1], e[2]};
    });
}

// Splits the interleaved picture into three planes, halving each sample to fit the signed range. A
// negative glow stores the inverse: 40000 becomes 20000 normally and 12767 when inverted, so
// bright surroundings then darken.
void MP_TaskPre2_calcPixelSoftRGBContrast(TaskFuncParams tp)
{
    const GlowVars& v = *(const GlowVars*)tp.vars;
    const size_t n = (size_t)v.f.width * (size_t)v.f.height;
    const size_t w = (size_t)v.f.width;
    for (size_t i = (size_t)tp.first * w; i < (size_t)tp.end * w; ++i)
        for (int k = 0; k < 3; ++k) {
            const uint16_t X = v.f.destination[i * 3 + k];
            v.plane[(size_t)k * n + i] = (int16_t)(v.glow < 0.0f ? 32767 - X / 2 : X >> 1);
        }
}

void MP_TaskLayer_calcPixelSoftRGBContrastReduced(TaskFuncParams tp)
{
    const GlowVars& v = *(const GlowVars*)tp.vars;
    const size_t n = (size_t)v.f.width * (size_t)v.f.height;
    const size_t w = (size_t)v.f.width;
    for (size_t i = (size_t)tp.first * w; i < (size_t)tp.end * w; ++i) {
        uint16_t* px = v.f.destination + i * 3;
        // The pixel is overwritten in place, so its three old values and the mask are taken before
        // the first channel is stored; otherwise later channels would use a changed mask.
        const float c[3] = {(float)px[0] * MP_FX_UNIT, (float)px[1] * MP_FX_UNIT, (float)px[2] * MP_FX_UNIT};
        const float m = intenseMask(c);
        for (int k = 0; k < 3; ++k)
            px[k] = MP_fxStoreClamped(intenseEffect(v, c, k, v.plane[(size_t)k * n + i], m));
    }
}

void MP_TaskLayer_calcPixelSoftRGBContrast(TaskFuncParams tp)
{
    const GlowVars& v = *(const GlowVars*)tp.vars;
    const size_t n = (size_t)v.f.width * (size_t)v.f.height;
    MP_EffectFullRows(v.f, tp.params, SoftRGBContrastRows::Shapes, tp.first, tp.end, [&](MP_float3 c0, size_t i) {
        const float c[3] = {c0.x, c0.y, c0.z};
        const float m = intenseMask(c);
        float e[3];
        for (int k = 0; k < 3; ++k)
            e[k] = intenseEffect(v, c, k, v.plane[(size_t)k * n + i], m);
        return MP_float3{e[0], e[1], e[2]};
    });
}

// Two box blurs of the signed plane, wrapping at every edge in panorama mode.
void blurPlane(int16_t* plane, int w, int h, float size)
{
    if (MP_UI_GetPanoramaMode() != 0) {
        MP_Params* block = static_cast<MP_Params*>(MP_EffectAlloc(1, 1, (int64_t)sizeof(MP_Params)));
        if (!block)
            return;
        std::memset(block, 0, sizeof(MP_Params));
        MP_ParamRowWriter(*block).slider(BoxBlurRows::Radius, size).slider(BoxBlurRows::Passes, 2.0f);
        MP_BlurSignedShortBufferNoClip(w, h, plane, plane, 2, 2, block);
        std::free(block);
    } else {
        MP_MT_BlurSignedShortBufferKernelSize(MP_fxSatInt(size), 2, w, h, plane, plane, 2, 2);
    }
}

}  // namespace

int MP_calcPixelNeonLight(unsigned int width, unsigned int height, unsigned short* source, unsigned short* destination,
                          unsigned int, unsigned int, MP_Params* params)
{
    using namespace NeonLightRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    const auto& p = params->p;
    // Without its mask plane nothing is written, and the caller hears so.
    int16_t* mask = static_cast<int16_t*>(MP_EffectScratch(w, h, 6));
    if (!mask)
        return -1;
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0)
        return -1;
    // Tasks read everything through this block, so all fields they use are set before the pass
    // that needs them.
    GlowVars& v = s_glow;
    v = GlowVars{};
    v.f.width = w;
    v.f.height = h;
    v.f.source = source;
    v.f.destination = destination;
    MP_EffectSetBlend(v.f, params, Layer);
    const float dark = MP_fxSlider(p[Darken][0]);
    // The square makes the slider gentle at first: 0 gives exponent 1, 0.5 gives 3.5 and 1 gives
    // 11.
    v.k = 1.0f + 10.0f * dark * dark;
    v.glow = 5.0f * MP_fxSlider(p[Strength][0]);
    for (int k = 0; k < 3; ++k)
        v.hue[k] = MP_fxSlider(p[Hue][2 + k]);
    v.dir = MP_normalize(MP_float3{v.hue[0] + 0.001f, v.hue[1] + 0.001f, v.hue[2] + 0.001f});
    v.plane = mask;
    MP_EffectTablePass(MP_pre2Task_calcPixelNeonLight, &v, params);
    MP_EffectMainPass(MP_pre1Task_calcPixelNeonLight, &v, params, h, 0);
    const float big = (float)(w > h ? w : h);
    // The mask blur follows the longer side: 4000 pixels at softness 0.5 give 4000 * 0.075 * 0.48
    // - 1 = 143. The lower limit of 2 keeps tiny pictures from getting a zero or negative size.
    float s = big * (0.1f * MP_fxFraction(p[Softness][0]) + 0.025f) * 0.48f - 1.0f;
    s = s > 2.0f ? s : 2.0f;
    blurPlane(mask, w, h, s);
    // The full pass goes through the shared row helper with the blend set above; the reduced one
    // writes the effect straight to the destination.
    const bool full = MP_EffectFullPassNeeded(params, Layer);
    MP_EffectMainPass(full ? MP_Task_calcPixelNeonLight : MP_Task_calcPixelNeonLightReduced, &v, params, h, 8);
    return 0;
}

int MP_calcPixelGaussAura(unsigned int width, unsigned int height, unsigned short* source, unsigned short* destination,
                          unsigned int sbpp, unsigned int dbpp, MP_Params* params)
{
    using namespace GaussAuraRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    const auto& p = params->p;
    float geometry[MP_MAX_PARAMETERSETS];
    // Saved on the stack before the geometry is prepared, because the stretch at the end clears
    // every row of its own block and needs this one back as the caller passed it.
    std::memcpy(geometry, p[Shapes], sizeof geometry);
    uint16_t* copy = MP_EffectAllocPicture(w, h, 6);
    if (!copy)
        return -1;
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0) {
        std::free(copy);
        return -1;
    }
    GlowVars& v = s_glow;
    v = GlowVars{};
    v.f.width = w;
    v.f.height = h;
    v.f.source = source;
    v.f.destination = destination;
    MP_EffectSetBlend(v.f, params, Layer);
    v.k = 1.0f + 3.0f * MP_fxSlider(p[Darken][0]);
    v.I = MP_fxSlider(p[Intensity][0]);
    v.blurred = copy;
    MP_EffectTablePass(MP_TaskPre1_calcPixelGaussAura, &v, params);
    // The blur works in place on this copy, so the main pass can combine the sharp source with its
    // blurred version, even if it writes over the source.
    std::memcpy(copy, source, (size_t)w * (size_t)h * 6u);
    // The power of 1.3 gives finer control at small radii: 0.5 becomes about 0.41, which for a
    // shorter side of 2000 means a size of about 390.
    const int g = MP_fxSatInt(std::pow(MP_fxFraction(p[Radius][0]), 1.3f) * (float)(w < h ? w : h) * 0.48f);
    MP_MT_BlurUnsignedShort3BufferKernelSize(g, 4, w, h, copy, copy, 0, 6);
    const bool full = MP_EffectFullPassNeeded(params, Layer);
    MP_EffectMainPass(full ? MP_Task_calcPixelGaussAura : MP_Task_calcPixelGaussAuraReduced, &v, params, h, 4);
    // The black and white point stretches the aura's result on a private copy
    // of the block: the caller's block stays as it was, so running it again
    // gives the same picture.
    if (!MP_EffectCancelPending())
        MP_EffectRunStage(MP_calcPixelautomaticbwpoint, width, height, destination, destination, sbpp, dbpp, params,
                          [&](MP_Params& c) {
                              // The copied block still holds the aura's settings, which the
                              // stretch would read as its own, so all rows are cleared before its
                              // layer and geometry are set.
                              for (int r = 0; r < MP_MAX_PARAMETER; ++r)
                                  std::memset(c.p[r], 0, sizeof c.p[r]);
                              MP_ParamRowWriter(c).layer(AutomaticbwpointRows::Layer);
                              std::memcpy(c.p[AutomaticbwpointRows::Shapes], geometry, sizeof geometry);
                              // Measured on the finished aura, so this has to come after the main
                              // pass; the stretch works from these two values.
                              MP_UI_GetMinMaxLuminance(destination, &c.lummin, &c.lummax, (float)w, (float)h);
                          });
    std::free(copy);
    return 0;
}

int MP_calcPixelSoftRGBContrast(unsigned int width, unsigned int height, unsigned short* source,
                                unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    using namespace SoftRGBContrastRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    const auto& p = params->p;
    int16_t* planes = static_cast<int16_t*>(MP_EffectAlloc(w, h, 6));
    if (!planes)
        return -1;
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0) {
        std::free(planes);
        return -1;
    }
    // The glow works on the destination's picture; a separate source is
    // brought in first so two buffers give the same result as one. Under a
    // pending cancel nothing would run after it: the destination stays.
    if (MP_EffectCancelPending()) {
        std::free(planes);
        return 0;
    }
    if (source != destination)
        std::memcpy(destination, source, (size_t)w * (size_t)h * 6u);
    GlowVars& v = s_glow;
    v = GlowVars{};
    v.f.width = w;
    v.f.height = h;
    // Source and destination are the same buffer from here on, so the planes must be filled before
    // the layer pass overwrites the picture.
    v.f.source = destination;
    v.f.destination = destination;
    MP_EffectSetBlend(v.f, params, Layer);
    v.glow = 2.0f * MP_fxSlider(p[Glow][0]);
    v.plane = planes;
    MP_EffectSplineTable(MP_temp2_table, params, Mask);
    MP_EffectMainPass(MP_TaskPre2_calcPixelSoftRGBContrast, &v, params, h, 0);
    // A longer side of 4000 with smoothing 0.5 gives about 35, and the blur gets twice that. At R
    // = 0 the blur is skipped and each channel is overlaid with its own unblurred value.
    const int R = MP_fxSatInt((float)(w > h ? w : h) * (0.025f * MP_fxFraction(p[Smoothing][0]) + 0.005f) * 0.5f);
    const size_t n = (size_t)w * (size_t)h;
    for (int k = 0; k < 3; ++k)
        if (R > 0)
            blurPlane(planes + (size_t)k * n, w, h, (float)(2 * R));
    const bool full = MP_EffectFullPassNeeded(params, Layer);
    MP_EffectMainPass(full ? MP_TaskLayer_calcPixelSoftRGBContrast : MP_TaskLayer_calcPixelSoftRGBContrastReduced, &v,
                      params, h, 8);
    std::free(planes);
    return 0;
}
