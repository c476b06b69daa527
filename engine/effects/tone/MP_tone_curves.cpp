// Curves applied as a gain at the pixel's luminance: the gradation curve
// ("Gradationskurve", six spline knots), the eight-zone tone levels ("Tonwerte
// justieren", a natural spline through ten points) and the colour-channel
// gradation ("Farbkanal Gradation", one curve per channel). A gain table
// G[i] = curve(i / 65535) / (i / 65535) scales all channels of a pixel alike,
// so hue and saturation stay while the luminance follows the curve.
#include <cstdlib>

#include "effects/tone/MP_tone_drivers.h"
#include "effects/frame/MP_effect_args.h"
#include "effects/frame/MP_effect_frame.h"
#include "effects/tone/MP_tone_rows.h"
#include "tonemap/MP_calc_tm.h"

namespace {

// State of one run, handed to the tasks by pointer. A driver fills it in steps: the table and the
// luminance source first, then the row numbers, then f just before the main pass, which reads them
// all. The tasks take it as const and write to the table or the destination alone, each within its
// own band.
struct CurveVars {
    MP_EffectFrameVars f;
    // Each table has 65536 entries, so green starts at entry 65536 and blue at 131072. The memory
    // comes from MP_EffectScratch and the drivers here do not free it.
    float* gain_table;       // one table, or red, green and blue one after another
    const uint16_t* colmap_image;
    bool adaptive;           // luminance from the colour map
    int geometry_row;
    int spline_row;          // gradation: the knots' row
};
// One instance serves all three drivers, so two of them must not run at the same time: the second
// would exchange the table and the pictures under the first one's rows.
CurveVars s_vars;

// ---- per-pixel arithmetic ------------------------------------------------------------------

// Luminance of c (in any unit) by the fixed weights or the pixel's colour map.
inline float luminance(MP_float3 c, const CurveVars& v, const MP_Params* p, size_t i)
{
    // The sum is linear, so the result keeps the unit of c: raw samples give a level that can be
    // looked up directly, unit floats need a factor of 65535 first. The index i counts pixels,
    // hence the step of three samples into the map.
    if (v.adaptive) {
        const uint16_t* m = v.colmap_image + i * 3;
        return ((float)m[0] * MP_FX_UNIT15) * c.x + ((float)m[1] * MP_FX_UNIT15) * c.y +
               ((float)m[2] * MP_FX_UNIT15) * c.z;
    }
    return p->lumr * c.x + p->lumg * c.y + p->lumb * c.z;
}

inline MP_float3 raw3(const uint16_t* px) { return MP_float3{(float)px[0], (float)px[1], (float)px[2]}; }

inline uint16_t gainRaw(float value, float g)
{
    // The limit has to come before the cast, which keeps 16 bits: 70000 would otherwise wrap to
    // 4464 and turn a highlight dark. Fractions are cut off, not rounded.
    const float r = value * g;
    return r > 65535.0f ? (uint16_t)65535 : (uint16_t)(int)r;
}

inline MP_float3 gainFull(MP_float3 c, float g)
{
    // Each channel is limited by itself, so once one of them reaches 1 the ratio between the
    // channels changes.
    return MP_float3{MP_min(1.0f, c.x * g), MP_min(1.0f, c.y * g), MP_min(1.0f, c.z * g)};
}

// Divides the curve values of entries [first, end) by their position: the gain.
inline void curveToGain(float* table, int first, int end)
{
    // Works in place, so an entry may pass through here once per table build. A curve value of 0.6
    // at half scale becomes a gain of 0.6 / 0.5 = 1.2. Entry 0 would be 0 / 0 and is set to 0.
    for (int i = first; i < end; ++i)
        table[i] = i == 0 ? 0.0f : table[i] / ((float)i * MP_FX_UNIT);
}

// ---- passes --------------------------------------------------------------------------------------

void MP_TaskPre1_calcPixelGradationLagrange(TaskFuncParams tp)
{
    const CurveVars& v = *(const CurveVars*)tp.vars;
    // The row holds the six knots as x, y pairs: even entries are positions, odd ones heights. The
    // call wants all positions first, then all heights.
    const float* k = tp.params->p[v.spline_row];
    MP_cubicSplineTable(tp.first, tp.end, v.gain_table, k[0], k[2], k[4], k[6], k[8], k[10], k[1], k[3], k[5],
                        k[7], k[9], k[11]);
    // The same range as the spline call above: an entry outside it may not hold its curve value
    // yet, or may already be divided by another band.
    curveToGain(v.gain_table, tp.first, tp.end);
}

void MP_Task_calcPixelGradationLagrangeReduced(TaskFuncParams tp)
{
    const CurveVars& v = *(const CurveVars*)tp.vars;
    const size_t end = (size_t)tp.end * (size_t)v.f.width;
    // Bands are counted in rows, the loop in pixels: rows 10 to 20 at a width of 4000 are pixels
    // 40000 to 79999. The product is formed in size_t so that large pictures do not overflow an
    // int.
    for (size_t i = (size_t)tp.first * (size_t)v.f.width; i < end; ++i) {
        const uint16_t* in = v.f.source + i * 3;
        uint16_t* out = v.f.destination + i * 3;
        const MP_float3 c = raw3(in);
        // The samples are raw here, so the luminance already is a level. One gain is read per
        // pixel and shared by its three channels.
        const float g = v.gain_table[MP_fxLevel(luminance(c, v, tp.params, i))];
        out[0] = gainRaw(c.x, g);
        out[1] = gainRaw(c.y, g);
        out[2] = gainRaw(c.z, g);
    }
}

// The full pass of the gradation curve and of the tone levels.
void MP_Task_calcPixelGradationLagrange(TaskFuncParams tp)
{
    const CurveVars& v = *(const CurveVars*)tp.vars;
    const MP_Params* p = tp.params;
    MP_EffectFullRows(v.f, tp.params, v.geometry_row, tp.first, tp.end, [&](MP_float3 c, size_t i) {
        // The colours arrive as unit floats in this pass, so the luminance is scaled to a level
        // before the lookup. The pixel index is needed for the colour map.
        return gainFull(c, v.gain_table[MP_fxLevel(luminance(c, v, p, i) * 65535.0f)]);
    });
}

void MP_Task_calcPixelAdjustLuminance(TaskFuncParams tp) { MP_Task_calcPixelGradationLagrange(tp); }

void MP_Task_calcPixelAdjustLuminanceReduced(TaskFuncParams tp)
{
    const CurveVars& v = *(const CurveVars*)tp.vars;
    const size_t end = (size_t)tp.end * (size_t)v.f.width;
    for (size_t i = (size_t)tp.first * (size_t)v.f.width; i < end; ++i) {
        uint16_t* out = v.f.destination + i * 3;
        const MP_float3 c = MP_fxLoad(v.f.source + i * 3);
        // Unlike the gradation's reduced pass, this one works on unit floats and scales back to 16
        // bits when it stores, limiting values above 1 to 65535.
        const float g = v.gain_table[MP_fxLevel(luminance(c, v, tp.params, i) * 65535.0f)];
        const float r[3] = {c.x * g, c.y * g, c.z * g};
        for (int k = 0; k < 3; ++k)
            out[k] = r[k] > 1.0f ? (uint16_t)65535 : (uint16_t)(int)(r[k] * 65535.0f);
    }
}

void MP_TaskPre1_calcPixelColorGradation(TaskFuncParams tp)
{
    const CurveVars& v = *(const CurveVars*)tp.vars;
    for (int c = 0; c < 3; ++c) {
        // Rows 0, 1 and 2 of the parameters hold the knots of red, green and blue, laid out like
        // the gradation's single row. A band fills the same range of entries in all three tables.
        const float* k = tp.params->p[c];
        float* table = v.gain_table + c * 65536;
        MP_cubicSplineTable(tp.first, tp.end, table, k[0], k[2], k[4], k[6], k[8], k[10], k[1], k[3], k[5], k[7],
                            k[9], k[11]);
        curveToGain(table, tp.first, tp.end);
    }
}

void MP_Task_calcPixelColorGradationReduced(TaskFuncParams tp)
{
    const CurveVars& v = *(const CurveVars*)tp.vars;
    const MP_Params* p = tp.params;
    const float *red = v.gain_table, *green = red + 65536, *blue = green + 65536;
    const size_t end = (size_t)tp.end * (size_t)v.f.width;
    for (size_t i = (size_t)tp.first * (size_t)v.f.width; i < end; ++i) {
        uint16_t* out = v.f.destination + i * 3;
        const MP_float3 c = raw3(v.f.source + i * 3);
        // All three tables are read at the pixel's luminance, not at the channel's own value. With
        // gains of 1.2 for red and 0.9 for blue at that level, a grey pixel turns warmer; three
        // equal curves act like the single gradation curve.
        const uint32_t j = MP_fxLevel(p->lumr * c.x + p->lumg * c.y + p->lumb * c.z);
        out[0] = gainRaw(c.x, red[j]);
        out[1] = gainRaw(c.y, green[j]);
        out[2] = gainRaw(c.z, blue[j]);
    }
}

void MP_Task_calcPixelColorGradation(TaskFuncParams tp)
{
    const CurveVars& v = *(const CurveVars*)tp.vars;
    const MP_Params* p = tp.params;
    const float *red = v.gain_table, *green = red + 65536, *blue = green + 65536;
    MP_EffectFullRows(v.f, tp.params, v.geometry_row, tp.first, tp.end, [&](MP_float3 c, size_t) {
        const uint32_t j = MP_fxLevel(65535.0f * (p->lumr * c.x + p->lumg * c.y + p->lumb * c.z));
        return MP_float3{MP_min(1.0f, c.x * red[j]), MP_min(1.0f, c.y * green[j]), MP_min(1.0f, c.z * blue[j])};
    });
}

// ---- driver parts ------------------------------------------------------------------------------------

void setFrame(int w, int h, unsigned short* source, unsigned short* destination, MP_Params* params, int blendRow)
{
    // Starts from an empty frame so that nothing of an earlier run stays in it. The blend settings
    // must follow, as this assignment would wipe them. Table, colour map and row numbers lie
    // outside f and are kept.
    s_vars.f = MP_EffectFrameVars{};
    s_vars.f.width = w;
    s_vars.f.height = h;
    s_vars.f.source = source;
    s_vars.f.destination = destination;
    MP_EffectSetBlend(s_vars.f, params, blendRow);
}

// Gain table and colour map of the luminance curves; the colour map is filled
// in the adaptive mode only. Returns false (nothing held) when either fails.
bool takeCurveBuffers(int w, int h, unsigned short* source, unsigned int sbpp, unsigned int dbpp,
                      uint16_t** colmap)
{
    *colmap = static_cast<uint16_t*>(MP_EffectAlloc(w, h, 6));
    float* gain = static_cast<float*>(MP_EffectScratch(65536, sizeof(float), 1));
    if (!*colmap || !gain) {
        // Either request may have failed; free accepts a null pointer, so one path covers both.
        // The shared state has not been touched yet.
        std::free(*colmap);
        *colmap = nullptr;
        return false;
    }
    s_vars.gain_table = gain;
    // Borrowed: the driver owns the map through its own pointer and frees it on every way out
    // after this call.
    s_vars.colmap_image = *colmap;
    s_vars.adaptive = MP_UI_GetAdaptiveLumPerPixelMode() > 0;
    if (s_vars.adaptive)
        MP_calcTMcalcColmap(source, *colmap, w, h, (int)sbpp, (int)dbpp, 0.25f);
    return true;
}

}  // namespace

// ---- drivers ---------------------------------------------------------------------------------------------

int MP_calcPixelGradationLagrange(unsigned int width, unsigned int height, unsigned short* source,
                                  unsigned short* destination, unsigned int sbpp, unsigned int dbpp,
                                  MP_Params* params)
{
    using namespace GradationLagrangeRows;
    // Rejected arguments end the run with 0, the same value as success; -1 stands for failed
    // memory or geometry.
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    uint16_t* colmap = nullptr;
    if (!takeCurveBuffers(w, h, source, sbpp, dbpp, &colmap))
        return -1;
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0) {
        std::free(colmap);
        return -1;
    }
    s_vars.spline_row = 0;
    s_vars.geometry_row = Shapes;
    // Needs gain_table and spline_row set, and has to be complete before the main pass, whose
    // pixels may look up any level.
    MP_EffectTablePass(MP_TaskPre1_calcPixelGradationLagrange, &s_vars, params);
    const bool full = MP_EffectFullPassNeeded(params, Layer);
    setFrame(w, h, source, destination, params, Layer);
    MP_EffectMainPass(full ? MP_Task_calcPixelGradationLagrange : MP_Task_calcPixelGradationLagrangeReduced,
                      &s_vars, params, h, 8);
    // Not before the main pass is over: in the adaptive mode its rows read the map through s_vars.
    std::free(colmap);
    return 0;
}

int MP_calcPixelAdjustLuminance(unsigned int width, unsigned int height, unsigned short* source,
                                unsigned short* destination, unsigned int sbpp, unsigned int dbpp, MP_Params* params)
{
    using namespace AdjustLuminanceRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    uint16_t* colmap = nullptr;
    if (!takeCurveBuffers(w, h, source, sbpp, dbpp, &colmap))
        return -1;
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0) {
        std::free(colmap);
        return -1;
    }
    static const float kDefaults[8] = {0.112f, 0.223f, 0.334f, 0.445f, 0.556f, 0.667f, 0.778f, 0.889f};
    // Ordered from dark to bright, because the place in this list decides the knot's position on
    // the curve.
    static constexpr Row kKnots[8] = {DeepShadows,   Shadows,        LightShadows, DarkMidtones,
                                      LightMidtones, DarkHighlights, Highlights,   BrightHighlights};
    float xs[10], ys[10];
    xs[0] = 0.0f;
    ys[0] = 0.0f;
    for (int k = 1; k <= 8; ++k) {
        xs[k] = (float)k / 9.0f;
        // The knot's height comes out as the slider's value, apart from float rounding: 0.3 gives
        // 0.112 + 0.188 = 0.3. The defaults lie close to the positions k / 9 (0.112 against
        // 0.111), so untouched sliders give nearly the identity and gains near 1.
        ys[k] = kDefaults[k - 1] + (params->p[kKnots[k - 1]][0] - kDefaults[k - 1]);
    }
    xs[9] = 1.0f;
    ys[9] = 1.0f;
    MP_CubicNPtSplineTable(65535, s_vars.gain_table, 10, xs, ys, 0.0f, 1.0f);
    // Runs over the whole table on the calling thread, once the spline is finished, and not in
    // bands as for the two gradations.
    curveToGain(s_vars.gain_table, 0, 65536);
    s_vars.geometry_row = Shapes;
    const bool full = MP_EffectFullPassNeeded(params, Layer);
    setFrame(w, h, source, destination, params, Layer);
    MP_EffectMainPass(full ? MP_Task_calcPixelAdjustLuminance : MP_Task_calcPixelAdjustLuminanceReduced, &s_vars,
                      params, h, 8);
    std::free(colmap);
    return 0;
}

int MP_calcPixelColorGradation(unsigned int width, unsigned int height, unsigned short* source,
                               unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    using namespace ColorGradationRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    float* gain = static_cast<float*>(MP_EffectScratch(3 * 65536, sizeof(float), 1));
    if (!gain)
        return -1;
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0)
        return -1;
    s_vars.gain_table = gain;
    // Replaces what a luminance curve's run left behind, whose colour map has been freed by now.
    // The channel gradation uses the fixed weights.
    s_vars.colmap_image = nullptr;
    s_vars.adaptive = false;
    s_vars.geometry_row = Shapes;
    MP_EffectTablePass(MP_TaskPre1_calcPixelColorGradation, &s_vars, params);
    const bool full = MP_EffectFullPassNeeded(params, Layer);
    setFrame(w, h, source, destination, params, Layer);
    MP_EffectMainPass(full ? MP_Task_calcPixelColorGradation : MP_Task_calcPixelColorGradationReduced, &s_vars,
                      params, h, 8);
    return 0;
}
