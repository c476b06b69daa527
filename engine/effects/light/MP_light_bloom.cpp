// Image bloom ("Bildleuchten"): the bright parts of the picture bloom into
// their surroundings. The luminance of a large, practically unweighted
// neighbourhood is averaged, coloured with the pixel's own hue, tinted
// against a colour temperature, squared and laid over the picture with a
// strength; the mask curve decides how much each brightness level receives.
// The main pass writes a result area beside the luminance plane in the
// scratch buffer, copied into the destination at the end (source and
// destination may be one picture).
#include <cmath>
#include <cstdlib>

#include "effects/light/MP_light_drivers.h"
#include "effects/frame/MP_effect_args.h"
#include "effects/frame/MP_effect_frame.h"
#include "effects/frame/MP_effect_walker.h"
#include "effects/light/MP_light.h"
#include "effects/light/MP_light_rows.h"
#include "tonemap/MP_calc_tm.h"

namespace {

struct BloomVars {
    MP_EffectFrameVars f;
    const uint16_t* plane = nullptr;
    float s = 0.0f;
    float tint[3] = {1, 1, 1};
    MP_Walk walk;
};
BloomVars s_bloom;

struct Mean {
    const uint16_t* plane;
    float sw = 0.0f, sl = 0.0f;
    void visit(int ky, int kx, size_t i)
    {
        const float w = localexp[500 + ky][500 + kx];
        sw += w;
        sl += w * (float)plane[i];
    }
};

// The effect colour of a pixel; false when its window holds no sample.
template <class WalkFn>
bool bloom(const BloomVars& v, MP_float3 c, size_t i, WalkFn&& walk, float e[3])
{
    Mean mean{v.plane};
    walk(mean);
    if (!(mean.sw > 0.0f))
        return false;
    const float A = mean.sl / mean.sw / 65535.0f;
    const uint16_t L = v.plane[i];
    const float l = MP_sqrt_table[L];
    const float q = l / ((float)L * MP_FX_UNIT + 0.001f);
    const float m = MP_temp2_table[L];
    const float ch[3] = {c.x, c.y, c.z};
    for (int k = 0; k < 3; ++k) {
        const float a = (ch[k] * q + (1.0f - l)) * A * v.tint[k];
        const float ek = ch[k] * (1.0f - v.s) + 1.7f * a * a * v.s;
        e[k] = ch[k] * (1.0f - m) + ek * m;
    }
    return true;
}

void MP_Task_calcPixelImageBloom(TaskFuncParams tp)
{
    const BloomVars& v = *(const BloomVars*)tp.vars;
    for (int y = tp.first; y < tp.end; ++y)
        MP_EffectFullRows(v.f, tp.params, ImageBloomRows::Shapes, y, y + 1, [&](MP_float3 c, size_t i) {
            const int x = (int)(i - (size_t)y * (size_t)v.f.width);
            float e[3] = {0, 0, 0};
            bloom(v, c, i, [&](auto& acc) { MP_WalkPixel(v.walk, x, y, acc); }, e);
            return MP_float3{e[0], e[1], e[2]};
        });
}

void MP_Task_calcPixelImageBloomReduced_split(TaskFuncParams tp)
{
    const BloomVars& v = *(const BloomVars*)tp.vars;
    for (int y = tp.first; y < tp.end; ++y)
        MP_WalkRowSplit(v.walk, y, [&](int x, auto&& walk) {
            const size_t i = (size_t)y * (size_t)v.f.width + (size_t)x;
            float e[3] = {0, 0, 0};
            bloom(v, MP_fxLoad(v.f.source + i * 3), i, walk, e);
            uint16_t* out = v.f.destination + i * 3;
            for (int k = 0; k < 3; ++k)
                out[k] = MP_fxStoreClamped(e[k]);
        });
}

}  // namespace

int MP_calcPixelImageBloom(unsigned int width, unsigned int height, unsigned short* source,
                           unsigned short* destination, unsigned int sbpp, unsigned int dbpp, MP_Params* params)
{
    using namespace ImageBloomRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    const auto& p = params->p;
    int r = 1, step = 1;
    MP_EffectLoopRadius(MP_EffectPixelRadius(500.0f, params, Radius), params, r, step);
    const float g = 1.0f / (float)(r * r);
    uint16_t* result = static_cast<uint16_t*>(MP_EffectScratch(w, h, 8));
    uint16_t* colmap = result ? MP_EffectAllocPicture(w, h, 6) : nullptr;
    if (!colmap)
        return -1;
    uint16_t* plane = result + (size_t)w * (size_t)h * 3;
    const bool adaptive = MP_UI_GetAdaptiveLumPerPixelMode() > 0;
    if (adaptive)
        MP_calcTMcalcColmap(source, colmap, w, h, (int)sbpp, (int)dbpp, p[Radius][0]);
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0) {
        std::free(colmap);
        return -1;
    }
    BloomVars& v = s_bloom;
    v = BloomVars{};
    v.f.width = w;
    v.f.height = h;
    v.f.source = source;
    v.f.destination = result;
    MP_EffectSetBlend(v.f, params, Layer);
    v.plane = plane;
    v.s = 0.5f * MP_fxSlider(p[Strength][0]);
    MP_EffectWindowWeights(r, g);
    MP_EffectSplineTable(MP_temp2_table, params, Mask);
    MP_EffectLuminancePlane(source, plane, adaptive ? colmap : nullptr, w, h, params);
    float tr = 0, tg = 0, tb = 0;
    MP_UI_GetRGBFromTemperatur(&tr, &tg, &tb, 15500.0f * MP_fxSlider(p[Temperature][0]) + 1000.0f);
    const float mean = (tr + tg + tb) * 0.33333f;
    v.tint[0] = 1.0f + mean - tr;
    v.tint[1] = 1.0f + mean - tg;
    v.tint[2] = 1.0f + mean - tb;
    MP_EffectExtendWindow("MP_calcPixelImageBloom", params, r);
    v.walk = MP_WalkSetup(w, h, r, step, MP_UI_GetPanoramaMode() != 0, params);
    MP_WalkCapWidth(v.walk, r);
    const bool full = MP_EffectFullPassNeeded(params, Layer);
    MP_EffectMainPass(full ? MP_Task_calcPixelImageBloom : MP_Task_calcPixelImageBloomReduced_split, &v, params, h, 1);
    // Under a cancel request some stripes were never computed: the
    // destination keeps its picture rather than receiving a partial result.
    MP_EffectCopyResult(destination, result, w, h);
    std::free(colmap);
    return 0;
}
