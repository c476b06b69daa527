// "Pinselstriche": the picture repainted with brush stamps on a jittered grid,
// layer after layer from large to small brushes, each stamp filled with the
// mean source colour under it; finally blended with the source and given a
// wax relief. The jitter comes from the engine's seeded generator, drawn on
// the driver's thread between the layers, so the same settings always give
// the same strokes.
#include <cstdlib>
#include <cstring>

#include "effects/paint/MP_paint_drivers.h"
#include "core/MP_paramrows.h"
#include "core/MP_math.h"
#include "effects/frame/MP_effect_args.h"
#include "effects/frame/MP_effect_frame.h"
#include "effects/paint/MP_paint_rows.h"

namespace {

// Paints a copy of the source with layers of ever smaller stamps and then merges it into the
// destination. For each layer MP_calcPixelPaintbrush sets B and refills the jitter offsets behind
// s_brush, and the band tasks lay out the same grid of strokes and paint the rows that are theirs.
// Stroke colours come from source, which the tasks never write, and the strokes go to work. After
// the last layer work is blended or copied into the destination, and an optional relief pass runs
// on the destination in place.
struct BrushVars {
    int width = 0, height = 0;
    int tw = 0, th = 0;
    int B = 1;
    int64_t E = 0;
    const uint16_t* source = nullptr;
    uint16_t* work = nullptr;
    const uint16_t* texture = nullptr;
    const int32_t* offsets = nullptr;  // 65,536 jitter offsets
};
BrushVars s_brush;

// The brush mask of stroke pixel (x, y): the high byte of the green texel.
inline int brushMask(const BrushVars& v, int x, int y, int left, int top, float sx, float sy)
{
    // With tw = 256 and B = 16, sx is 8, so the fourth column of the stroke reads texel column 24.
    // The clamps catch rounding at the edges.
    int col = (int)((float)(x - left) * sx), row = (int)((float)(y - top) * sy);
    col = col < 0 ? 0 : (col >= v.tw ? v.tw - 1 : col);
    row = row < 0 ? 0 : (row >= v.th ? v.th - 1 : row);
    return v.texture[3 * ((size_t)row * (size_t)v.tw + (size_t)col) + 1] >> 8;
}

// One layer of strokes over the band's rows.
void MP_Task_calcPixelPaintbrush(TaskFuncParams tp)
{
    const BrushVars& v = *(const BrushVars*)tp.vars;
    const int w = v.width, h = v.height, B = v.B, b0 = tp.first, b1 = tp.end;
    const int64_t E = v.E;
    const float sx = (float)v.tw / (float)(2 * B), sy = (float)v.th / (float)(2 * B);
    // The grid starts one radius outside the picture so that jittered strokes still reach the
    // border: t = -B with an offset of 3 shows the last 3 rows of the stroke.
    for (int64_t t = -B; t < (int64_t)h + B; t += 2 * (int64_t)B)
        for (int64_t u = -B; u < (int64_t)w + B; u += 2 * (int64_t)B) {
            // The jitter index depends only on the grid point, so each band finds a stroke in the
            // same place and its parts meet at the band borders. ~hsh picks another entry for the
            // vertical: index 1000 pairs with 64535.
            const int hsh = MP_fxSatInt((float)u * 0.141592607f * 17.0f + (float)t * 0.712818265f * 31.0f);
            const int64_t top = t + v.offsets[(~hsh) & 0xFFFF] - B;
            const int64_t left = u + v.offsets[hsh & 0xFFFF] - B;
            const int64_t y0 = top < 0 ? 0 : top, y1 = top + 2 * B < h ? top + 2 * B : h;
            const int64_t x0 = left < 0 ? 0 : left, x1 = left + 2 * B < w ? left + 2 * B : w;
            if (y0 >= y1 || x0 >= x1 || y1 <= b0 || y0 >= b1)
                continue;
            // The stroke's colour over all its rows.
            int64_t sum[3] = {0, 0, 0}, count = 0;
            // Stopping at the band's edge would give the parts of one stroke different colours.
            for (int64_t y = y0; y < y1; ++y)
                for (int64_t x = x0; x < x1; ++x) {
                    if (brushMask(v, (int)x, (int)y, (int)left, (int)top, sx, sy) <= 3)
                        continue;
                    const uint16_t* px = v.source + 3 * ((size_t)y * (size_t)w + (size_t)x);
                    sum[0] += px[0] >> 3;
                    sum[1] += px[1] >> 3;
                    sum[2] += px[2] >> 3;
                    ++count;
                }
            if (count == 0)
                continue;
            const int64_t colour[3] = {((sum[0] / count) << 3) * E, ((sum[1] / count) << 3) * E,
                                       ((sum[2] / count) << 3) * E};
            // Only the band's own rows are written, so no two tasks touch the same pixel of work.
            const int64_t ry0 = y0 > b0 ? y0 : b0, ry1 = y1 < b1 ? y1 : b1;
            for (int64_t y = ry0; y < ry1; ++y)
                for (int64_t x = x0; x < x1; ++x) {
                    const int64_t m = brushMask(v, (int)x, (int)y, (int)left, (int)top, sx, sy);
                    if (m <= 3)
                        continue;
                    uint16_t* px = v.work + 3 * ((size_t)y * (size_t)w + (size_t)x);
                    for (int c = 0; c < 3; ++c) {
                        const int64_t cur = px[c];
                        // First E mixes colour and canvas in 1/16384, then the mask mixes the
                        // result in 1/256. A mean of 40000 on 20000 with E = 8192 gives 30000, and
                        // m = 128 brings that to 25000.
                        px[c] = (uint16_t)((m * ((colour[c] + (16384 - E) * cur) >> 14) + (256 - m) * cur) >> 8);
                    }
                }
        }
}

struct LayerVars {
    MP_EffectFrameVars f;
};
LayerVars s_brushLayer;

void MP_TaskLayer_calcPixelPaintbrush(TaskFuncParams tp)
{
    const LayerVars& v = *(const LayerVars*)tp.vars;
    // The painting is the effect picture, so the colour handed in is ignored.
    MP_EffectFullRows(v.f, tp.params, PaintbrushRows::Shapes, tp.first, tp.end,
                      [&](MP_float3, size_t i) { return MP_fxLoad(v.f.effect_image + 3 * i); });
}

void report(float done) { C_AddMessage(_category, done * _progressdelta + _progressstart); }

}  // namespace

int MP_calcPixelPaintbrush(unsigned int width, unsigned int height, unsigned short* source,
                           unsigned short* destination, unsigned int, unsigned int dbpp, MP_Params* params)
{
    using namespace PaintbrushRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    // The brush: a 16-bit RGB texture of at least one texel.
    const int slot = 440 + (int)(31.0f * MP_fxFraction(params->p[Type][0]) + 0.05f);
    const uint16_t* texture = static_cast<const uint16_t*>(MP_UI_GetTexturePointer(slot));
    const int tw = MP_UI_GetTextureSizeX(slot), th = MP_UI_GetTextureSizeY(slot);
    // An item size of 6 means three 16-bit channels, the layout brushMask steps through.
    if (!texture || tw < 1 || th < 1 || MP_UI_GetTextureItemsize(slot) != 6)
        return -1;
    const int64_t pixelBytes = dbpp < 6u ? 6 : (int64_t)dbpp;
    uint16_t* work = static_cast<uint16_t*>(MP_EffectAlloc(w, h, pixelBytes));
    int32_t* offsets = static_cast<int32_t*>(MP_EffectAlloc(65536, 1, 4));
    // A private copy of the settings, because the relief step at the end rewrites rows in it.
    MP_Params* stage = static_cast<MP_Params*>(MP_EffectAlloc(1, 1, (int64_t)sizeof(MP_Params)));
    auto release = [&]() {
        std::free(work);
        std::free(offsets);
        std::free(stage);
    };
    if (!work || !offsets || !stage) {
        release();
        return -1;
    }
    *stage = *params;
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0) {
        release();
        return -1;
    }
    std::memcpy(work, source, (size_t)w * (size_t)h * 6);

    // A fraction of 0 gives 5 layers and 1 gives 100.
    const int L = (int)(95.0f * MP_fxFraction(params->p[Layers][0]) + 5.0f);
    const float S0 =
        (float)tw * (MP_fxFraction(params->p[Size][0]) * MP_fxFraction(params->previewscalingfactor)) * 3.0f;
    const int64_t E = (int64_t)(16384.0f * MP_fxFraction(params->p[Opacity][0]));
    const int A = (int)(1000.0f * MP_fxFraction(params->p[Randomness][0]));

    MP_UI_SetRandomSeed(305419896);
    for (int i = 0; i < A; ++i) {
        // A larger randomness goes further along the chain of seeds and so reaches another jitter.
        // Masking each draw to 15 bits keeps the new seed from going negative.
        const int a = MP_rand(), b = MP_rand();
        MP_UI_SetRandomSeed(((a & 0x7FFF) << 16) + (b & 0x7FFF));
    }
    BrushVars& v = s_brush;
    v = BrushVars{};
    v.width = w;
    v.height = h;
    v.tw = tw;
    v.th = th;
    v.E = E;
    v.source = source;
    v.work = work;
    v.texture = texture;
    v.offsets = offsets;
    for (int k = 1; k <= L; ++k) {
        // Brushes shrink from S0 towards a fifth of it: with L = 5 the last layer uses 0.36 * S0.
        int B = MP_fxSatInt((1.0f - 0.8f * (float)(k - 1) / (float)L) * S0);
        // A B of 0 would make both the grid step and the modulus below zero.
        B = B < 1 ? 1 : B;
        // Tasks read the offsets without a lock, so they are drawn anew before the layer's pass
        // starts and stay fixed during it.
        for (int i = 0; i < 65536; ++i)
            offsets[i] = MP_rand() % (2 * B) - B;
        v.B = B;
        MP_EffectRowPrePass(MP_Task_calcPixelPaintbrush, &v, params, h);
        // Layers 1, 5, 9 and so on report; the factor 0.9 leaves the last tenth for the merge.
        if ((k - 1) % 4 == 0)
            report((float)k / (float)L * 0.9f);
    }

    if (MP_EffectFullPassNeeded(params, Layer)) {
        LayerVars& lv = s_brushLayer;
        lv = LayerVars{};
        lv.f.width = w;
        lv.f.height = h;
        lv.f.source = source;
        lv.f.destination = destination;
        lv.f.effect_image = work;
        MP_EffectSetBlend(lv.f, params, Layer);
        MP_EffectMainPass(MP_TaskLayer_calcPixelPaintbrush, &lv, params, h, 0);
    } else {
        // Under a pending cancel the half-painted picture stays out.
        MP_EffectCopyResult(destination, work, w, h);
    }

    const float relief = MP_fxSlider(params->p[Relief][0]);
    if (relief > 0.01f) {
        // The wax relief over the painting, with the brush's light position
        // and shapes.
        namespace Wax = WaxPaintRows;
        // The relief slider becomes the strength of the wax layer, so 0.5 gives 50.
        MP_ParamRowWriter(*stage)
            .slider(Wax::Radius, 0.1f)
            .slider(Wax::Sharpness, 0.5f)
            .values(Wax::Position, {params->p[Position][0], params->p[Position][1]})
            .layer(Wax::Layer, 0.0f, 100.0f * relief);
        std::memcpy(stage->p[Wax::Shapes], stage->p[Shapes], sizeof stage->p[Wax::Shapes]);
        MP_calcPixelWaxPaint(width, height, destination, destination, (unsigned)pixelBytes, (unsigned)pixelBytes,
                             stage);
    }
    // The relief pass still reads stage, so the memory is freed only now.
    release();
    return 0;
}
