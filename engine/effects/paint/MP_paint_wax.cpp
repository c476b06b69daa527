// "Wachsbild": the luminance read as the height of a waxy surface, lit from a
// placed light. The slope of the surface comes from luminance differences in
// the window, the absolute cosine against the light runs through a power
// table, and the pixel's own colour is multiplied by the result. The passes
// read the source only at the pixel they write (the window is read from the
// luminance buffer), so the driver also runs in place as a stage of the
// stroke painters and the polygon mosaic.
#include <cmath>

#include "effects/paint/MP_paint_drivers.h"
#include "effects/frame/MP_effect_args.h"
#include "effects/paint/MP_paint_relief.h"
#include "effects/paint/MP_paint_rows.h"

// ---- shared relief helpers --------------------------------------------------------------------

void MP_PaintLightTablePass(TaskFuncParams tp)
{
    const MP_PaintLight& l = *(const MP_PaintLight*)tp.vars;
    for (int i = tp.first; i < tp.end; ++i)
        MP_temp_table[i] = MP_PaintLightEntry(i, l.e);
}

int MP_PaintReliefRadius(const MP_Params* params)
{
    // Soft relief and plastics keep the slider that sizes the window in the
    // same first row.
    static_assert(int(SoftReliefRows::Radius) == WaxPaintRows::Radius &&
                  int(PlasticsRows::Details) == WaxPaintRows::Radius);
    const int r = MP_EffectPixelRadius(50.0f, params, WaxPaintRows::Radius);
    return r < 1 ? 1 : (r > 50 ? 50 : r);
}

MP_Walk MP_PaintReliefWalk(int width, int height, int r, const MP_Params* params)
{
    MP_Walk walk = MP_WalkSetup(width, height, r, 1, MP_UI_GetPanoramaMode() != 0, params);
    MP_WalkCapWidth(walk, r);
    return walk;
}

namespace {

struct WaxVars {
    MP_EffectFrameVars f;
    const float* lum = nullptr;  // luminance buffer, 0..1
    MP_PaintLight light;
    MP_Walk walk;
};
WaxVars s_wax;

// ---- arithmetic --------------------------------------------------------------------------------

inline float waxFactor(const WaxVars& v, MP_PaintSlopeAcc& acc)
{
    float Gx, Gy;
    MP_PaintSlopes(acc, 10.0f, Gx, Gy);
    return MP_temp_table[MP_PaintLightIndex(MP_PaintFacing(Gx, Gy, v.light))];
}

inline MP_PaintSlopeAcc slopeAcc(const WaxVars& v, float Lc)
{
    const float* flat = &localexp[0][0];
    return MP_PaintSlopeAcc{v.lum, flat + 50, flat + 1051, Lc};
}

// ---- passes --------------------------------------------------------------------------------------

struct LumVars {
    int width;
    const uint16_t* source;
    float* lum;
};
LumVars s_waxLum;

void MP_TaskPre2_calcPixelWaxPaint(TaskFuncParams tp)
{
    const LumVars& v = *(const LumVars*)tp.vars;
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < v.width; ++x) {
            const size_t i = (size_t)y * (size_t)v.width + (size_t)x;
            v.lum[i] = (float)MP_EffectLuminance(v.source + 3 * i, nullptr, tp.params) * MP_FX_UNIT;
        }
}

void MP_TaskPre1_calcPixelWaxPaint(TaskFuncParams tp) { MP_PaintLightTablePass(tp); }

void MP_Task_calcPixelWaxPaint(TaskFuncParams tp)
{
    const WaxVars& v = *(const WaxVars*)tp.vars;
    const MP_Params* p = tp.params;
    const size_t w = (size_t)v.f.width;
    MP_EffectFullRows(v.f, tp.params, WaxPaintRows::Shapes, tp.first, tp.end, [&](MP_float3 c, size_t i) {
        const float Lc = p->lumr * c.x + p->lumg * c.y + p->lumb * c.z;
        MP_PaintSlopeAcc acc = slopeAcc(v, Lc);
        MP_WalkPixel(v.walk, (int)(i % w), (int)(i / w), acc);
        const float M = waxFactor(v, acc);
        return MP_float3{c.x * M, c.y * M, c.z * M};
    });
}

void MP_Task_calcPixelWaxPaintReduced_split(TaskFuncParams tp)
{
    const WaxVars& v = *(const WaxVars*)tp.vars;
    const size_t w = (size_t)v.f.width;
    for (int y = tp.first; y < tp.end; ++y)
        MP_WalkRowSplit(v.walk, y, [&](int x, auto&& walk) {
            const size_t i = (size_t)y * w + (size_t)x;
            MP_PaintSlopeAcc acc = slopeAcc(v, v.lum[i]);
            walk(acc);
            const float M = waxFactor(v, acc);
            const uint16_t* in = v.f.source + 3 * i;
            uint16_t* out = v.f.destination + 3 * i;
            const uint16_t r = (uint16_t)MP_fxSat16((float)in[0] * M), g = (uint16_t)MP_fxSat16((float)in[1] * M),
                           b = (uint16_t)MP_fxSat16((float)in[2] * M);
            out[0] = r, out[1] = g, out[2] = b;
        });
}

}  // namespace

int MP_calcPixelWaxPaint(unsigned int width, unsigned int height, unsigned short* source, unsigned short* destination,
                         unsigned int, unsigned int, MP_Params* params)
{
    using namespace WaxPaintRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    const int r = MP_PaintReliefRadius(params);
    float* lum = static_cast<float*>(MP_EffectScratch(w, h, 4));
    if (!lum)
        return -1;
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0)
        return -1;

    s_waxLum = LumVars{w, source, lum};
    MP_EffectRowPrePass(MP_TaskPre2_calcPixelWaxPaint, &s_waxLum, params, h);

    MP_EffectFillSlopeWeights(r);

    WaxVars& v = s_wax;
    v = WaxVars{};
    v.light.lx = MP_fxSlider(params->p[Position][0]) - 0.5f;
    v.light.ly = MP_fxSlider(params->p[Position][1]) - 0.5f;
    v.light.lz = 0.1f;
    v.light.e = 2.0f * MP_fxSlider(params->p[Sharpness][0]) + 0.001f;
    MP_EffectTablePass(MP_TaskPre1_calcPixelWaxPaint, &v.light, params);

    v.f.width = w;
    v.f.height = h;
    v.f.source = source;
    v.f.destination = destination;
    v.lum = lum;
    MP_EffectExtendWindow("MP_calcPixelWaxPaint", params, r);
    v.walk = MP_PaintReliefWalk(w, h, r, params);
    MP_EffectSetBlend(v.f, params, Layer);
    const bool full = MP_EffectFullPassNeeded(params, Layer);
    MP_EffectMainPass(full ? MP_Task_calcPixelWaxPaint : MP_Task_calcPixelWaxPaintReduced_split, &v, params, h, 1);
    return 0;
}
