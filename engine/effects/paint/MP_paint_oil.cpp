// "Gemälde": patches of paint. Every pixel counts how many samples of its
// large, sub-sampled window are darker than itself (by channel sum); a pixel
// in the middle of its window's brightness range keeps its colour, one among
// the darkest or brightest quarter takes the window's mean colour. The result
// goes into the scratch picture and is copied at the end, because the window
// reads the source across band borders.
#include "effects/paint/MP_paint_drivers.h"
#include "effects/frame/MP_effect_args.h"
#include "effects/frame/MP_effect_frame.h"
#include "effects/frame/MP_effect_walker.h"
#include "effects/paint/MP_paint_rows.h"

namespace {

struct OilVars {
    MP_EffectFrameVars f;
    MP_Walk walk;
};
OilVars s_oil;

// ---- arithmetic --------------------------------------------------------------------------------

struct RankAcc {
    const uint16_t* src;
    uint32_t S;  // the pixel's channel sum
    uint64_t r = 0, g = 0, b = 0;
    int64_t u = 0, m = 0;
    void visit(int, int, size_t j)
    {
        const uint16_t* px = src + 3 * j;
        const uint32_t s = (uint32_t)px[0] + px[1] + px[2];
        m += s < S;
        r += px[0];
        g += px[1];
        b += px[2];
        ++u;
    }
    // The pixel keeps its colour when it lies strictly between the quarters.
    bool keeps() const { return (u >> 2) < m && m < ((3 * u) >> 2); }
};

// ---- passes --------------------------------------------------------------------------------------

void MP_Task_calcPixelOilpaint(TaskFuncParams tp)
{
    const OilVars& v = *(const OilVars*)tp.vars;
    const size_t w = (size_t)v.f.width;
    MP_EffectFullRows(v.f, tp.params, OilpaintRows::Shapes, tp.first, tp.end, [&](MP_float3 c, size_t i) {
        // The channel sum from the float colour (it reaches 3 x 65535).
        const float sum = (c.x + c.y + c.z) * 65535.0f;
        RankAcc acc{v.f.source, sum > 0.0f ? (uint32_t)(int)sum : 0u};
        MP_WalkPixel(v.walk, (int)(i % w), (int)(i / w), acc);
        if (acc.u == 0)
            return MP_float3{0.0f, 0.0f, 0.0f};
        if (acc.keeps())
            return c;
        const float u = (float)acc.u;
        return MP_float3{(float)acc.r * MP_FX_UNIT / u, (float)acc.g * MP_FX_UNIT / u, (float)acc.b * MP_FX_UNIT / u};
    });
}

void MP_Task_calcPixelOilpaintReduced(TaskFuncParams tp)
{
    const OilVars& v = *(const OilVars*)tp.vars;
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < v.f.width; ++x) {
            const size_t i = (size_t)y * (size_t)v.f.width + (size_t)x;
            const uint16_t* in = v.f.source + 3 * i;
            uint16_t* out = v.f.destination + 3 * i;
            RankAcc acc{v.f.source, (uint32_t)in[0] + in[1] + in[2]};
            MP_WalkPixel(v.walk, x, y, acc);
            if (acc.u == 0) {
                out[0] = out[1] = out[2] = 0;
            } else if (acc.keeps()) {
                out[0] = in[0], out[1] = in[1], out[2] = in[2];
            } else {
                const float inv = 1.0f / (float)acc.u;
                out[0] = (uint16_t)MP_fxSat16((float)acc.r * inv);
                out[1] = (uint16_t)MP_fxSat16((float)acc.g * inv);
                out[2] = (uint16_t)MP_fxSat16((float)acc.b * inv);
            }
        }
}

}  // namespace

int MP_calcPixelOilpaint(unsigned int width, unsigned int height, unsigned short* source, unsigned short* destination,
                         unsigned int, unsigned int dbpp, MP_Params* params)
{
    using namespace OilpaintRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    const int d0 = MP_EffectPixelRadius(500.0f, params, Radius);
    int d, c;
    MP_EffectLoopRadius(d0, params, d, c);
    uint16_t* scratch = static_cast<uint16_t*>(MP_EffectScratch(w, h, dbpp < 6u ? 6 : (int64_t)dbpp));
    if (!scratch || MP_calcPrepareGeometry(w, h, Shapes, params) != 0)
        return -1;
    OilVars& v = s_oil;
    v = OilVars{};
    v.f.width = w;
    v.f.height = h;
    v.f.source = source;
    v.f.destination = scratch;
    MP_EffectExtendWindow("MP_calcPixelOilpaint", params, d);
    v.walk = MP_WalkSetup(w, h, d, c, MP_UI_GetPanoramaMode() != 0, params);
    MP_EffectSetBlend(v.f, params, Layer);
    const bool full = MP_EffectFullPassNeeded(params, Layer);
    MP_EffectMainPass(full ? MP_Task_calcPixelOilpaint : MP_Task_calcPixelOilpaintReduced, &v, params, h, 1);
    // Under a pending cancel the half-written scratch picture stays out.
    MP_EffectCopyResult(destination, scratch, w, h);
    return 0;
}
