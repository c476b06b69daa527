// "Sin City" and "Sin City Invers": a contrasty grey picture from a gradation
// curve of the luminance, with colour kept (or, inverted, removed) where the
// pixel's hue is close to a picked colour. The kept colour is boosted by a
// fixed contrast curve and rescaled to the pixel's own channel sum. Pure
// per-pixel work: nothing is allocated.
#include <cmath>

#include "effects/paint/MP_paint_drivers.h"
#include "effects/frame/MP_effect_args.h"
#include "effects/frame/MP_effect_frame.h"
#include "effects/paint/MP_paint_rows.h"

namespace {

// Mixes two versions of each pixel, a grey taken from a tone curve and a boosted colour, by how
// close the pixel's colour direction is to a picked one. run fills s_sincity, then the grey curve
// in MP_temp_table and the boost curve in MP_temp2_table, and only then starts the main pass,
// which reads all three. Both effects share this path; the inverse flag selects the mixing
// formula, and the separately named passes merely forward to common code.
struct SinCityVars {
    MP_EffectFrameVars f;
    MP_float3 pick{0, 0, 0};
    float exponent = 3.0f;
    float factor = 1.0f;
    bool inverse = false;
};
SinCityVars s_sincity;

// ---- arithmetic --------------------------------------------------------------------------------

inline MP_float3 sinCityColour(const SinCityVars& v, const MP_Params* p, MP_float3 c, MP_float3 pickUnit)
{
    const float g = MP_temp_table[MP_fxLevel((p->lumr * c.x + p->lumg * c.y + p->lumb * c.z) * 65535.0f)];
    // The boost table darkens middle values and keeps the ends: 0.5 maps to about 0.2, while 0 and
    // 1 stay.
    const float br = MP_temp2_table[MP_fxLevel(c.x * 65535.0f)], bg = MP_temp2_table[MP_fxLevel(c.y * 65535.0f)],
                bb = MP_temp2_table[MP_fxLevel(c.z * 65535.0f)];
    const float bs = br + bg + bb;
    // Brings the boosted channels back to the pixel's own sum. For (0.5, 1, 0) the boost gives
    // about (0.2, 1, 0), so rho = 1.5 / 1.2 = 1.25. Black has a boosted sum of zero and takes 1 to
    // avoid dividing by it.
    const float rho = bs > 0.0f ? (c.x + c.y + c.z) / bs : 1.0f;
    auto keep = [&](float b) {
        const float k = b * rho;
        // Rescaling can push a channel past 1, as with 1 * 1.25 above; the cap then leaves the sum
        // a little short.
        return k < 1.0f ? k : 1.0f;
    };
    const MP_float3 k{keep(br), keep(bg), keep(bb)};
    // The offset gives black a direction too. pickUnit adds the same offset, so a pixel equal to
    // the picked colour gets a distance of exactly zero.
    const MP_float3 u = MP_normalize(MP_float3{c.x + 0.001f, c.y + 0.001f, c.z + 0.001f});
    // Mean channel distance of two unit vectors, so brightness hardly counts: pure red against
    // pure green gives about 2 / 3.
    const float m =
        (std::fabs(u.x - pickUnit.x) + std::fabs(u.y - pickUnit.y) + std::fabs(u.z - pickUnit.z)) * 0.333333f;
    // The powers 8 and 4 as repeated squares.
    float kappa;
    if (!v.inverse) {
        const float a = 1.0f - m, a2 = a * a, a4 = a2 * a2;
        // Colour fades quickly with distance: m = 0 keeps all of it, m = 0.1 keeps 0.9^8, about
        // 0.43, and m = 0.667 practically nothing.
        kappa = a4 * a4;
    } else {
        // Distances below 1/6 make d negative and turn fully grey. Beyond that colour returns
        // without a jump: m = 0.3 gives d = 0.16 and kappa of about 0.5, m = 0.667 gives about
        // 0.97.
        const float d = m * 1.2f - 0.2f;
        const float a = 1.0f - d, a2 = a * a;
        kappa = d < 0.0f ? 0.0f : 1.0f - a2 * a2;
    }
    const float gi = 1.0f - kappa;
    return MP_float3{k.x * kappa + gi * g, k.y * kappa + gi * g, k.z * kappa + gi * g};
}

inline MP_float3 pickUnit(const SinCityVars& v)
{
    return MP_normalize(MP_float3{v.pick.x + 0.001f, v.pick.y + 0.001f, v.pick.z + 0.001f});
}

// ---- passes --------------------------------------------------------------------------------------

void boostTable(TaskFuncParams tp)
{
    const SinCityVars& v = *(const SinCityVars*)tp.vars;
    // The range counts table entries here, not picture rows.
    for (int i = tp.first; i < tp.end; ++i) {
        const float x = (float)i * MP_FX_UNIT;
        MP_temp2_table[i] = std::pow(std::log(1.0f + x), v.exponent) * v.factor;
    }
}
void MP_TaskPre1_calcPixelSinCity(TaskFuncParams tp) { boostTable(tp); }
void MP_TaskPre1_calcPixelInvSinCity(TaskFuncParams tp) { boostTable(tp); }

void fullRows(TaskFuncParams tp)
{
    const SinCityVars& v = *(const SinCityVars*)tp.vars;
    // Computed once per band, as it is the same for every pixel.
    const MP_float3 pu = pickUnit(v);
    MP_EffectFullRows(v.f, tp.params, SinCityRows::Shapes, tp.first, tp.end,
                      [&](MP_float3 c, size_t) { return sinCityColour(v, tp.params, c, pu); });
}

void reducedRows(TaskFuncParams tp)
{
    const SinCityVars& v = *(const SinCityVars*)tp.vars;
    const MP_float3 pu = pickUnit(v);
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < v.f.width; ++x) {
            const size_t i = (size_t)y * (size_t)v.f.width + (size_t)x;
            const MP_float3 e = sinCityColour(v, tp.params, MP_fxLoad(v.f.source + 3 * i), pu);
            uint16_t* out = v.f.destination + 3 * i;
            out[0] = MP_fxStoreClamped(e.x);
            out[1] = MP_fxStoreClamped(e.y);
            out[2] = MP_fxStoreClamped(e.z);
        }
}

void MP_Task_calcPixelSinCity(TaskFuncParams tp) { fullRows(tp); }
void MP_Task_calcPixelInvSinCity(TaskFuncParams tp) { fullRows(tp); }
void MP_Task_calcPixelSinCityReduced(TaskFuncParams tp) { reducedRows(tp); }
void MP_Task_calcPixelInvSinCityReduced(TaskFuncParams tp) { reducedRows(tp); }

int run(bool inverse, unsigned int width, unsigned int height, unsigned short* source, unsigned short* destination,
        MP_Params* params)
{
    using namespace SinCityRows;
    // Both effects are read through SinCityRows, here and in fullRows, so their rows must stay at
    // equal positions.
    static_assert(int(InvSinCityRows::ToneCurve) == ToneCurve && int(InvSinCityRows::Hue) == Hue &&
                  int(InvSinCityRows::Layer) == Layer && int(InvSinCityRows::Shapes) == Shapes);
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    MP_calcPrepareGeometry(w, h, Shapes, params);
    SinCityVars& v = s_sincity;
    v = SinCityVars{};
    v.inverse = inverse;
    v.exponent = 3.0f;
    const double ln2 = std::log(2.0);
    // Scales the boost curve to end at 1: log(2) cubed is about 0.333, so the factor is about 3.
    v.factor = (float)(1.0 / (ln2 * ln2 * ln2));
    v.pick = MP_float3{MP_fxSlider(params->p[Hue][2]), MP_fxSlider(params->p[Hue][3]), MP_fxSlider(params->p[Hue][4])};
    MP_EffectSplineTable(MP_temp_table, params, ToneCurve);
    // Needs exponent and factor from above; the frame fields may follow later because boostTable
    // does not read them.
    MP_EffectTablePass(inverse ? MP_TaskPre1_calcPixelInvSinCity : MP_TaskPre1_calcPixelSinCity, &v, params);
    v.f.width = w;
    v.f.height = h;
    v.f.source = source;
    v.f.destination = destination;
    MP_EffectSetBlend(v.f, params, Layer);
    const bool full = MP_EffectFullPassNeeded(params, Layer);
    MP_TaskFunc pass = inverse ? (full ? MP_Task_calcPixelInvSinCity : MP_Task_calcPixelInvSinCityReduced)
                               : (full ? MP_Task_calcPixelSinCity : MP_Task_calcPixelSinCityReduced);
    MP_EffectMainPass(pass, &v, params, h, 8);
    return 0;
}

}  // namespace

int MP_calcPixelSinCity(unsigned int width, unsigned int height, unsigned short* source, unsigned short* destination,
                        unsigned int, unsigned int, MP_Params* params)
{
    return run(false, width, height, source, destination, params);
}

int MP_calcPixelInvSinCity(unsigned int width, unsigned int height, unsigned short* source,
                           unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    return run(true, width, height, source, destination, params);
}
