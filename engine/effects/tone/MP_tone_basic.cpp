// "Helligkeit Kontrast Gamma": brightness, contrast and gamma of every
// channel, weighted by a mask spline over the pixel's luminance. Where the
// mask is 0 the pixel keeps its value, where it is 1 it gets the whole
// adjustment.
#include <cmath>

#include "effects/tone/MP_tone_drivers.h"
#include "effects/frame/MP_effect_args.h"
#include "effects/frame/MP_effect_frame.h"
#include "effects/tone/MP_tone.h"
#include "effects/tone/MP_tone_rows.h"

namespace {

// The fields have no defaults; the driver sets them all before the main pass. The gamma table is
// built earlier, from gamma alone.
struct BasicToolsVars {
    MP_EffectFrameVars f;
    float brightness;  // -1..1
    float contrast;    // 0..2, 1 neutral
    float gamma;       // exponent of MP_temp_table
};
BasicToolsVars s_vars;

// ---- per-pixel arithmetic ------------------------------------------------------------------

inline float adjustChannel(float c, float m, const BasicToolsVars& v)
{
    // The mask weights the brightness, then the contrast result, and finally the table value. With
    // c 0.5, brightness 0.2, contrast 1 and gamma 1, a mask of 1 gives 0.7, but a mask of 0.5
    // gives d 0.55 and a result of 0.525 rather than 0.6.
    const float d = ((c + v.brightness * m - 0.5f) * v.contrast + 0.5f) * m + c * (1.0f - m);
    // Not-a-number (sliders beyond any range) reads entry 0, like values below 0.
    const int i = !(d > 0.0f) ? 0 : (d > 1.0f ? 65535 : (int)(65535.0f * d));
    return c * (1.0f - m) + m * MP_temp_table[i];
}

inline MP_float3 basicTools(MP_float3 c, const BasicToolsVars& v, const MP_Params* p)
{
    const float L = p->lumr * c.x + p->lumg * c.y + p->lumb * c.z;
    // The weight comes from the unadjusted colour and is shared by the three channels, so one
    // pixel is never masked unevenly.
    const float m = MP_temp2_table[MP_fxLevel(65535.0f * L)];
    return MP_float3{adjustChannel(c.x, m, v), adjustChannel(c.y, m, v), adjustChannel(c.z, m, v)};
}

// ---- passes -------------------------------------------------------------------------------------

void MP_TaskPre1_calcPixelBasicTools(TaskFuncParams tp)
{
    const BasicToolsVars& v = *(const BasicToolsVars*)tp.vars;
    for (int i = tp.first; i < tp.end; ++i)
        MP_temp_table[i] = std::pow((float)i * MP_FX_UNIT, v.gamma);
}

void MP_Task_calcPixelBasicToolsReduced(TaskFuncParams tp)
{
    const BasicToolsVars& v = *(const BasicToolsVars*)tp.vars;
    // No step needs x or y, so the band runs as one stretch of pixels across its rows.
    const size_t end = (size_t)tp.end * (size_t)v.f.width;
    for (size_t i = (size_t)tp.first * (size_t)v.f.width; i < end; ++i)
        MP_fxStore3(v.f.destination + i * 3, basicTools(MP_fxLoad(v.f.source + i * 3), v, tp.params));
}

void MP_Task_calcPixelBasicTools(TaskFuncParams tp)
{
    const BasicToolsVars& v = *(const BasicToolsVars*)tp.vars;
    const MP_Params* p = tp.params;
    MP_EffectFullRows(v.f, tp.params, BasicToolsRows::Shapes, tp.first, tp.end,
                      [&](MP_float3 c, size_t) { return basicTools(c, v, p); });
}

}  // namespace

// ---- driver ---------------------------------------------------------------------------------------

float MP_basicToolsGamma(float slider)
{
    const float g = (1.0f - slider) * 1.99f + 0.005f;
    // Squaring widens the range above 1 and joins without a jump, as 1 squared is 1. Slider 0.25
    // gives 1.4975 squared, about 2.24; slider 0.75 gives 0.5025 unsquared.
    return g >= 1.0f ? g * g : g;
}

int MP_calcPixelBasicTools(unsigned int width, unsigned int height, unsigned short* source,
                           unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    using namespace BasicToolsRows;
    // Refused arguments return 0, the same value as a finished run; only a failed geometry step
    // reports -1.
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    const auto& p = params->p;
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0)
        return -1;
    // Sliders that are not numbers (damaged presets) count as 0.
    auto slider = [&p](int row) { return std::isfinite(p[row][0]) ? p[row][0] : 0.0f; };
    // Slider 0.5 is neutral for both brightness and contrast. Contrast 0 flattens a fully masked
    // channel to 0.5 before gamma.
    s_vars.brightness = (slider(Brightness) - 0.5f) * 2.0f;
    s_vars.contrast = slider(Contrast) * 2.0f;
    s_vars.gamma = MP_basicToolsGamma(slider(GammaCorrection));
    // Needs s_vars.gamma from the step before. The mask curve goes into the second table, so both
    // are available to the main pass.
    MP_EffectTablePass(MP_TaskPre1_calcPixelBasicTools, &s_vars, params);
    MP_EffectSplineTable(MP_temp2_table, params, Mask);

    const bool full = MP_EffectFullPassNeeded(params, Layer);
    // Resets the frame alone; the three control values set above have to survive for the main
    // pass.
    s_vars.f = MP_EffectFrameVars{};
    s_vars.f.width = w;
    s_vars.f.height = h;
    s_vars.f.source = source;
    s_vars.f.destination = destination;
    MP_EffectSetBlend(s_vars.f, params, Layer);
    MP_EffectMainPass(full ? MP_Task_calcPixelBasicTools : MP_Task_calcPixelBasicToolsReduced, &s_vars, params, h, 8);
    return 0;
}
