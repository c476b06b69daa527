// Highlights and shadows: the light and shadow adjustment ("Licht/Schatten
// anpassen": highlight ceiling, shadow floor and two power curves weighted by
// the pixel's brightness or darkness), the light and shadow tint
// ("Licht/Schatten färben": channels pulled towards a log-power curve and
// rescaled to their own sum), highlight protection (bright pixels pulled
// towards that curve, repeated) and highlight recovery ("Spitzlichter
// wiederherstellen": bright regions, found through a blurred brightness map,
// darkened towards the square of their values in four rounds of 14-bit
// fixed point).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "effects/tone/MP_tone_drivers.h"
#include "core/MP_paramrows.h"
#include "effects/frame/MP_effect_args.h"
#include "effects/frame/MP_effect_frame.h"
#include "effects/tone/MP_tone.h"
#include "effects/tone/MP_tone_rows.h"
#include "hdr/MP_calc_hdr_rows.h"
#include "tonemap/MP_calc_tm.h"

namespace {

// Each driver validates its arguments, turns sliders into exponents, cuts and strengths in the
// shared s_vars, fills lookup tables in a table pass and then runs a row pass that reads both. The
// light and shadow driver and the tint driver choose between a full row pass, which goes through
// MP_EffectFullRows, and a reduced one that writes the destination directly. Protection repeats
// its full pass, while recovery works on a copy of the destination and merges it back at the end.
// Because s_vars and the MP_temp tables are shared, the runs of these drivers must not overlap,
// and a table pass has to finish before its row pass starts.
struct HighlightVars {
    MP_EffectFrameVars f;
    // Three 16-bit weights per pixel in 15-bit fixed point, read only while `adaptive` is set. The
    // drivers own the buffer and free it before they return, so the pointer is valid during a run
    // only.
    const uint16_t* colmap_image;
    bool adaptive;
    // light and shadow
    float light_cut, shadow_cut, highlight_exponent, shadow_exponent;
    // light and shadow tint
    float tint_light_exponent, tint_shadow_exponent;
    // protection
    float curve_exponent, curve_scale, protect_strength;
    // recovery
    uint16_t* work_image;
    // One brightness value per pixel, rewritten and blurred in every recovery round.
    uint16_t* lum_image;
    float recover_exponent, recover_strength;
};
HighlightVars s_vars;

// The result has the unit of `c`: raw 16-bit channels give a raw luminance, which the reduced pass
// then scales to 0..1 itself.
inline float luminance(MP_float3 c, const HighlightVars& v, const MP_Params* p, size_t i)
{
    if (v.adaptive) {
        const uint16_t* m = v.colmap_image + i * 3;
        return ((float)m[0] * MP_FX_UNIT15) * c.x + ((float)m[1] * MP_FX_UNIT15) * c.y +
               ((float)m[2] * MP_FX_UNIT15) * c.z;
    }
    return p->lumr * c.x + p->lumg * c.y + p->lumb * c.z;
}

inline float clamp01(float x) { return x < 0.0f ? 0.0f : (x > 1.0f ? 1.0f : x); }

// ---- light and shadow ------------------------------------------------------------------------

void MP_TaskPre1_calcPixelLightShadow(TaskFuncParams tp)
{
    const HighlightVars& v = *(const HighlightVars*)tp.vars;
    // The light exponent is applied squared, so a slider in the middle (exponent 1) still gives
    // the identity, while values away from 1 act more strongly: 1.5 becomes 2.25.
    const float a = v.highlight_exponent * v.highlight_exponent;
    for (int j = tp.first; j < tp.end; ++j) {
        const float x = (float)j * MP_FX_UNIT;
        MP_temp_table[j] = clamp01(std::pow(x, a));
        // The small offset keeps the lowest entry above zero, so a low exponent can lift even pure
        // black: 0.001 to the power 0.05 is about 0.71.
        MP_temp2_table[j] = clamp01(std::pow(x * 0.999f + 0.001f, v.shadow_exponent));
    }
}

void MP_TaskPre165535_calcPixelLightShadow(TaskFuncParams tp)
{
    // The 0..1 tables are filled first and then scaled over the same index range, so each entry is
    // multiplied once, by the band that wrote it.
    MP_TaskPre1_calcPixelLightShadow(tp);
    for (int j = tp.first; j < tp.end; ++j) {
        MP_temp_table[j] *= 65535.0f;
        MP_temp2_table[j] *= 65535.0f;
    }
}

// One pixel in either unit: `scale` is 65535 for 0..1 values and 1 for raw
// values; the tables hold the same unit.
inline MP_float3 lightShadow(MP_float3 c, float L, float scale, const HighlightVars& v)
{
    // Scaling all three channels by the same factor keeps their ratios. With a cut of 0.8 and L =
    // 0.9 each channel is multiplied by about 0.89. The weights below still use the luminance from
    // before the cut.
    if (L > v.light_cut)
        c = MP_float3{c.x * v.light_cut / L, c.y * v.light_cut / L, c.z * v.light_cut / L};
    // The comparison is strict, so a shadow cut of 0 blackens no pixel.
    const bool black = L < v.shadow_cut;
    const float L2 = L * L;
    // The shadow curve gets at most half the weight, at L = 0, and fades out at L = 1. The light
    // curve is weighted by the square of L instead: at L = 0.5 both weights are 0.25.
    const float w = (1.0f - L) * 0.5f;
    float ch[3] = {c.x, c.y, c.z};
    for (float& u : ch) {
        if (black)
            u = 0.0f;
        const float a = MP_temp_table[black ? 0u : MP_fxLevel(scale * u)];
        const float h = u * (1.0f - L2) + L2 * a;
        // The shadow curve is looked up with the result of the light step, so the order of the two
        // matters. A blackened pixel arrives here with h = 0 and still receives its share of the
        // curve's lowest entry.
        u = h * (1.0f - w) + w * MP_temp2_table[MP_fxLevel(scale * h)];
    }
    return MP_float3{ch[0], ch[1], ch[2]};
}

void MP_Task_calcPixelLightShadow(TaskFuncParams tp)
{
    const HighlightVars& v = *(const HighlightVars*)tp.vars;
    const MP_Params* p = tp.params;
    // This pass works in 0..1, hence the scale of 65535 for the table index. It needs the tables
    // from MP_TaskPre1_calcPixelLightShadow, not the scaled ones.
    MP_EffectFullRows(v.f, tp.params, LightShadowRows::Shapes, tp.first, tp.end,
                      [&](MP_float3 c, size_t i) { return lightShadow(c, luminance(c, v, p, i), 65535.0f, v); });
}

void MP_Task_calcPixelLightShadowReduced(TaskFuncParams tp)
{
    const HighlightVars& v = *(const HighlightVars*)tp.vars;
    const size_t end = (size_t)tp.end * (size_t)v.f.width;
    for (size_t i = (size_t)tp.first * (size_t)v.f.width; i < end; ++i) {
        const uint16_t* in = v.f.source + i * 3;
        uint16_t* out = v.f.destination + i * 3;
        const MP_float3 c{(float)in[0], (float)in[1], (float)in[2]};
        // The cuts and weights are in 0..1, so the luminance is normalised although the channels
        // stay raw.
        const float L = luminance(c, v, tp.params, i) * MP_FX_UNIT;
        const MP_float3 r = lightShadow(c, L, 1.0f, v);
        // The cast truncates and does not clamp. With a luminance within 0..1, both steps are
        // weighted means of values up to 65535, so the result fits 16 bits.
        out[0] = (uint16_t)(int)r.x;
        out[1] = (uint16_t)(int)r.y;
        out[2] = (uint16_t)(int)r.z;
    }
}

// ---- light and shadow tint -------------------------------------------------------------------

void MP_TaskPre1_calcPixelColorLightShadow(TaskFuncParams tp)
{
    const HighlightVars& v = *(const HighlightVars*)tp.vars;
    // Dividing by the curve's value at log(2) brings a full-scale input to 1 for whatever exponent
    // is set.
    const float nl = 1.0f / MP_pow(MP_log(2.0f), v.tint_light_exponent);
    const float ns = 1.0f / MP_pow(MP_log(2.0f), v.tint_shadow_exponent);
    for (int i = tp.first; i < tp.end; ++i) {
        const float lx = std::log((float)i * MP_FX_UNIT + 1.0f);
        MP_temp_table[i] = nl * std::pow(lx, v.tint_light_exponent);
        MP_temp2_table[i] = ns * std::pow(lx, v.tint_shadow_exponent);
    }
}

inline MP_float3 colorLightShadow(const uint16_t* in, const MP_Params* p)
{
    // The luminance weights are cut to 14-bit integers, and the 64-bit sum is shifted back by the
    // same 14 bits.
    const int64_t q = (int64_t)(int)(16384.0f * p->lumr) * in[0] + (int64_t)(int)(16384.0f * p->lumg) * in[1] +
                      (int64_t)(int)(16384.0f * p->lumb) * in[2];
    const int64_t l16 = q >> 14;
    const float* T;
    float F;
    // F is the distance from mid grey, doubled: a luminance of 0.75 or 0.25 gives 0.5. It falls to
    // about 0 where the tables change over, so the switch leaves no visible step.
    if (l16 >= 32767) {
        T = MP_temp_table;
        F = ((float)l16 * MP_FX_UNIT - 0.5f) * 2.0f;
    } else {
        T = MP_temp2_table;
        F = (0.5f - (float)l16 * MP_FX_UNIT) * 2.0f;
    }
    const MP_float3 c = MP_fxLoad(in);
    const float tr = T[in[0]], tg = T[in[1]], tb = T[in[2]];
    const float sum = tr + tg + tb;
    // Rescaling the curve values to the pixel's own sum shifts the balance between channels but
    // keeps their total. For 0.2, 0.4, 0.6 and table values 0.1, 0.3, 0.5, k is 1.2 / 0.9, giving
    // about 0.13, 0.4 and 0.67. A black pixel has a sum of 0 and takes k = 1 to avoid the
    // division.
    const float k = sum > 0.0f ? (c.x + c.y + c.z) / sum : 1.0f;
    return MP_float3{c.x * (1.0f - F) + tr * k * F, c.y * (1.0f - F) + tg * k * F, c.z * (1.0f - F) + tb * k * F};
}

void MP_Task_calcPixelColorLightShadow(TaskFuncParams tp)
{
    const HighlightVars& v = *(const HighlightVars*)tp.vars;
    const MP_Params* p = tp.params;
    // The tables are indexed by the raw 16-bit channels, so the callback ignores the loaded colour
    // and reads the source again.
    MP_EffectFullRows(v.f, tp.params, ColorLightShadowRows::Shapes, tp.first, tp.end,
                      [&](MP_float3, size_t i) { return colorLightShadow(v.f.source + i * 3, p); });
}

void MP_Task_calcPixelColorLightShadowReduced(TaskFuncParams tp)
{
    const HighlightVars& v = *(const HighlightVars*)tp.vars;
    const size_t end = (size_t)tp.end * (size_t)v.f.width;
    for (size_t i = (size_t)tp.first * (size_t)v.f.width; i < end; ++i) {
        const MP_float3 r = colorLightShadow(v.f.source + i * 3, tp.params);
        uint16_t* out = v.f.destination + i * 3;
        // Keeping the sum can push a single channel above full scale, so the store has to clamp.
        out[0] = MP_fxStoreClamped(r.x);
        out[1] = MP_fxStoreClamped(r.y);
        out[2] = MP_fxStoreClamped(r.z);
    }
}

// ---- highlight protection ---------------------------------------------------------------------

void MP_TaskPre1_calcPixelHighlightProtect(TaskFuncParams tp)
{
    const HighlightVars& v = *(const HighlightVars*)tp.vars;
    for (int i = tp.first; i < tp.end; ++i)
        MP_temp_table[i] = std::pow(std::log((float)i * MP_FX_UNIT + 1.0f), v.curve_exponent) * v.curve_scale;
}

inline MP_float3 highlightProtect(MP_float3 c, const HighlightVars& v, const MP_Params* p)
{
    const float L = p->lumr * c.x + p->lumg * c.y + p->lumb * c.z;
    // L is a divisor further down, so zero must leave here.
    if (L <= 0.0f || L >= 1.0f)
        return c;
    const float J = (1.0f - c.x) + (1.0f - c.y) + (1.0f - c.z);
    if (!(J > 0.0f))  // a white pixel under weights summing below 1
        return c;
    const float D = L * L * L;
    const float M = ((1.0f - c.x) / J) * c.x + ((1.0f - c.y) / J) * c.y + ((1.0f - c.z) / J) * c.z;
    const float s = v.protect_strength;
    const float I = 1.0f - s * D + s * D * M / L;
    // The index is not clamped, so the channels must lie within 0..1.
    const float tr = MP_temp_table[(int)(65535.0f * c.x)], tg = MP_temp_table[(int)(65535.0f * c.y)],
                tb = MP_temp_table[(int)(65535.0f * c.z)];
    const float sum = tr + tg + tb;
    const float K = sum > 0.0f ? (c.x + c.y + c.z) / sum : 1.0f;
    return MP_float3{c.x * I * (1.0f - D) + MP_min(1.0f, K * tr) * D, c.y * I * (1.0f - D) + MP_min(1.0f, K * tg) * D,
                     c.z * I * (1.0f - D) + MP_min(1.0f, K * tb) * D};
}

void MP_Task_calcPixelHighlightProtect(TaskFuncParams tp)
{
    const HighlightVars& v = *(const HighlightVars*)tp.vars;
    const MP_Params* p = tp.params;
    MP_EffectFullRows(v.f, tp.params, HighlightProtectRows::Shapes, tp.first, tp.end,
                      [&](MP_float3 c, size_t) { return highlightProtect(c, v, p); });
}

// ---- highlight recovery ------------------------------------------------------------------------

void MP_TaskPre1_calcPixelHighlightRecover(TaskFuncParams tp)
{
    const HighlightVars& v = *(const HighlightVars*)tp.vars;
    for (int i = tp.first; i < tp.end; ++i) {
        const float x = (float)i * MP_FX_UNIT;
        // Both tables hold whole numbers on the 16-bit scale, so the passes that read them need no
        // floating point per pixel.
        MP_itemp_table[i] = (int32_t)(65535.0f * std::pow(x, v.recover_exponent));
        MP_itemp2_table[i] = (int32_t)(65535.0f * (x * x));
    }
}

void MP_TaskPre2_calcPixelHighlightRecover(TaskFuncParams tp)
{
    const HighlightVars& v = *(const HighlightVars*)tp.vars;
    const MP_Params* p = tp.params;
    const int64_t wr = (int)(16384.0f * p->lumr), wg = (int)(16384.0f * p->lumg), wb = (int)(16384.0f * p->lumb);
    const size_t end = (size_t)tp.end * (size_t)v.f.width;
    for (size_t i = (size_t)tp.first * (size_t)v.f.width; i < end; ++i) {
        const uint16_t* px = v.work_image + i * 3;
        int64_t index;
        if (v.adaptive) {
            const uint16_t* m = v.colmap_image + i * 3;
            // The adaptive weights carry 15 fractional bits and the fixed ones 14, hence the
            // different shifts. Three full 15-bit products would not fit 32 bits.
            index = ((int64_t)m[0] * px[0] + (int64_t)m[1] * px[1] + (int64_t)m[2] * px[2]) >> 15;
        } else {
            index = (wr * px[0] + wg * px[1] + wb * px[2]) >> 14;
        }
        // Weights summing above one would read past the table: keep to its last entry.
        index = std::clamp<int64_t>(index, 0, 65535);
        v.lum_image[i] = (uint16_t)(MP_itemp_table[index] & 0xFFFF);
    }
}

void MP_TaskLayer_calcPixelHighlightRecoverReduced(TaskFuncParams tp)
{
    const HighlightVars& v = *(const HighlightVars*)tp.vars;
    const int32_t s = (int32_t)(16384.0f * v.recover_strength);
    const size_t end = (size_t)tp.end * (size_t)v.f.width;
    for (size_t i = (size_t)tp.first * (size_t)v.f.width; i < end; ++i) {
        // The blurred brightness times the strength gives a 14-bit weight: 65535 at strength 1
        // becomes 16383. The products here and below fit 32 bits as long as the strength does not
        // exceed 1.
        const int32_t w = ((int32_t)v.lum_image[i] * s) >> 16;
        uint16_t* px = v.work_image + i * 3;
        for (int c = 0; c < 3; ++c)
            px[c] = (uint16_t)(((16384 - w) * (int32_t)px[c] + w * MP_itemp2_table[px[c]]) >> 14);
    }
}

void setFrame(int w, int h, const unsigned short* source, unsigned short* destination, MP_Params* params,
              int blendRow)
{
    // Only the frame part is reset, so exponents and cuts already stored in s_vars survive this
    // call.
    s_vars.f = MP_EffectFrameVars{};
    s_vars.f.width = w;
    s_vars.f.height = h;
    s_vars.f.source = source;
    s_vars.f.destination = destination;
    MP_EffectSetBlend(s_vars.f, params, blendRow);
}

}  // namespace

float MP_colorLightShadowExponent(float slider)
{
    // The lower half of the range maps to exponents 0.025 to 1.25 and the upper half to 1.25 to
    // 6.25, meeting at l = 0.5. A slider of 0.2 gives l = 0.208 and an exponent of 0.52. The
    // offset keeps the exponent above 0, so the curves still start at 0.
    float l = slider * 0.99f + 0.01f;
    if (l < 0.5f)
        l = l * 0.25f;
    return l >= 0.5f ? (l - 0.375f) * 10.0f : l * 10.0f;
}

// ---- drivers -------------------------------------------------------------------------------------

int MP_calcPixelLightShadow(unsigned int width, unsigned int height, unsigned short* source,
                            unsigned short* destination, unsigned int sbpp, unsigned int dbpp, MP_Params* params)
{
    using namespace LightShadowRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    uint16_t* colmap = static_cast<uint16_t*>(MP_EffectAlloc(w, h, 6));
    if (!colmap)
        return -1;
    s_vars.colmap_image = colmap;
    s_vars.adaptive = MP_UI_GetAdaptiveLumPerPixelMode() > 0;
    if (s_vars.adaptive)
        MP_calcTMcalcColmap(source, colmap, w, h, (int)sbpp, (int)dbpp, 0.25f);
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0) {
        std::free(colmap);
        return -1;
    }
    const auto& p = params->p;
    // This choice picks both the table pass and the row pass. They must agree, because the full
    // pass reads tables in 0..1 and the reduced pass tables up to 65535.
    const bool full = MP_EffectFullPassNeeded(params, Layer);
    // Sliders from 0 to 1 give exponents from 1.95 down to 0.05, with 1 in the middle.
    s_vars.highlight_exponent = (1.0f - p[AdjustHighlights][0]) * 1.9f + 0.05f;
    s_vars.shadow_exponent = (1.0f - p[AdjustShadows][0]) * 1.9f + 0.05f;
    MP_EffectTablePass(full ? MP_TaskPre1_calcPixelLightShadow : MP_TaskPre165535_calcPixelLightShadow, &s_vars,
                       params);
    setFrame(w, h, source, destination, params, Layer);
    // The ceiling ranges over 0.5..1 and the floor over 0..0.5, so the floor cannot pass the
    // ceiling, and light_cut is never a zero divisor.
    s_vars.light_cut = p[ClipHighlights][0] * 0.5f + 0.5f;
    s_vars.shadow_cut = 0.5f * p[ClipShadows][0];
    MP_EffectMainPass(full ? MP_Task_calcPixelLightShadow : MP_Task_calcPixelLightShadowReduced, &s_vars, params, h,
                      8);
    std::free(colmap);
    return 0;
}

int MP_calcPixelColorLightShadow(unsigned int width, unsigned int height, unsigned short* source,
                                 unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    using namespace ColorLightShadowRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    s_vars.tint_light_exponent = MP_colorLightShadowExponent(params->p[TintHighlights][0]);
    s_vars.tint_shadow_exponent = MP_colorLightShadowExponent(params->p[TintShadows][0]);
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0)
        return -1;
    MP_EffectTablePass(MP_TaskPre1_calcPixelColorLightShadow, &s_vars, params);
    const bool full = MP_EffectFullPassNeeded(params, Layer);
    setFrame(w, h, source, destination, params, Layer);
    MP_EffectMainPass(full ? MP_Task_calcPixelColorLightShadow : MP_Task_calcPixelColorLightShadowReduced, &s_vars,
                      params, h, 8);
    return 0;
}

int MP_calcPixelHighlightProtect(unsigned int width, unsigned int height, unsigned short* source,
                                 unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    using namespace HighlightProtectRows;
    const int w = (int)width, h = (int)height;
    const auto& p = params->p;
    // The slider gives 1 to 10 runs.
    const int runs = (int)(9.0f * p[Runs][0] + 1.0f);
    // More runs lower the exponent used in each of them. At full steepness one run gives about
    // 3.14 and ten runs about 1.93.
    float m = std::sqrt((20.0f - (float)runs) / 20.0f) * 0.45f * p[Steepness][0] + 0.25f;
    if (m < 0.5f)
        m = m * 0.25f;
    s_vars.curve_exponent = m >= 0.5f ? (m - 0.375f) * 10.0f : m * 10.0f;
    s_vars.curve_scale = 1.0f / std::pow(std::log(2.0f), s_vars.curve_exponent);
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0)
        return -1;
    MP_EffectTablePass(MP_TaskPre1_calcPixelHighlightProtect, &s_vars, params);
    for (int r = 0; r < runs; ++r) {
        setFrame(w, h, source, destination, params, Layer);
        s_vars.protect_strength = p[Strength][0];
        MP_EffectMainPass(MP_Task_calcPixelHighlightProtect, &s_vars, params, h, 0);
    }
    return 0;
}

int MP_calcPixelHighlightRecover(unsigned int width, unsigned int height, unsigned short*,
                                 unsigned short* destination, unsigned int sbpp, unsigned int dbpp, MP_Params* params)
{
    using namespace HighlightRecoverRows;
    if (!destination || !params || width == 0 || height == 0)
        return 0;
    const int w = (int)width, h = (int)height;
    uint16_t* lum = static_cast<uint16_t*>(MP_EffectAlloc(w, h, 2));
    uint16_t* colmap = static_cast<uint16_t*>(MP_EffectAlloc(w, h, 6));
    uint16_t* work = static_cast<uint16_t*>(MP_EffectScratch(w, h, 6));
    // All failures share this exit; freeing a null pointer does nothing. The working copy comes
    // from MP_EffectScratch and is not freed here, unlike the other two buffers.
    if (!lum || !colmap || !work || MP_calcPrepareGeometry(w, h, Shapes, params) != 0) {
        std::free(lum);
        std::free(colmap);
        return -1;
    }
    const auto& p = params->p;
    s_vars.recover_exponent = 1.0f + p[Contrast][0];
    MP_EffectTablePass(MP_TaskPre1_calcPixelHighlightRecover, &s_vars, params);
    // The rounds change the copy only, so the destination still holds the picture as it came in
    // when the two are merged at the end.
    std::memcpy(work, destination, (size_t)w * (size_t)h * 6u);

    s_vars.work_image = work;
    s_vars.lum_image = lum;
    s_vars.colmap_image = colmap;
    s_vars.f.width = w;
    s_vars.f.height = h;
    const float smooth = p[Smoothing][0];
    // Halving, truncating and doubling makes R even: a longest side of 3000 at full smoothing
    // gives 226.5, then 226, then 452. Small pictures with little smoothing get 0.
    const int R = 2 * (int)((float)std::max(w, h) * (0.15f * (smooth * smooth) + 0.001f) * 0.5f);
    for (int k = 0; k < 4; ++k) {
        s_vars.adaptive = MP_UI_GetAdaptiveLumPerPixelMode() > 0;
        if (s_vars.adaptive)
            MP_calcTMcalcColmap(destination, colmap, w, h, (int)sbpp, (int)dbpp, p[Strength][0]);
        // Brightness is taken from the working copy, so each round sees what the previous ones
        // darkened, while the adaptive weights come from the destination. The blur must follow
        // before the layer pass reads lum_image.
        MP_EffectMainPass(MP_TaskPre2_calcPixelHighlightRecover, &s_vars, params, h, 0);
        if (MP_UI_GetPanoramaMode() != 0) {
            static MP_Params blur;
            MP_ParamRowWriter(blur).slider(BoxBlurRows::Radius, (float)R).slider(BoxBlurRows::Passes, 2.0f);
            MP_BlurUnsignedShortBufferNoClip(w, h, lum, lum, 2, 2, &blur);
        } else {
            MP_MT_BlurUnsignedShortBufferKernelSize(R, 2, w, h, lum, lum, 2, 2);
        }
        s_vars.recover_strength = p[Strength][0];
        MP_EffectMainPass(MP_TaskLayer_calcPixelHighlightRecoverReduced, &s_vars, params, h, 0);
        C_AddMessage(_category, (float)(k + 1) * _progressdelta * 0.25f + _progressstart);
    }
    // The blend with the untouched picture happens once, after all four rounds.
    MP_EffectMergeOrCopy(w, h, destination, destination, work, params, Layer, Shapes);
    std::free(lum);
    std::free(colmap);
    return 0;
}
