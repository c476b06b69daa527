// "Kreidezeichnung": a chalk drawing on a coloured board. The picture is
// smoothed by the min-max denoiser, then four maps follow: the hue at full
// brightness (bleached towards white), the 3 x 3 detail, the chalk (a cone
// dot per detailed pixel, overlapping dots keeping the highest value) and the
// chalk textured by a paper and normalised. Chalk shows the hue map, the rest
// the board colour (with the photograph blended in).
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "blocks/MP_interpol.h"
#include "effects/denoise/MP_denoise_drivers.h"
#include "effects/paint/MP_paint_drivers.h"
#include "core/MP_paramrows.h"
#include "effects/denoise/MP_denoise_rows.h"
#include "effects/frame/MP_effect_args.h"
#include "effects/frame/MP_effect_frame.h"
#include "effects/paint/MP_paint_rows.h"

namespace {

// Builds the drawing in a chain of passes that hand their results on through the planes in the
// shared ChalkVars. MP_calcPixelChalkPaint allocates the planes, runs the denoiser on a copy of
// the parameters and then starts the passes in a fixed order: hue map, detail table, detail map,
// dots, paper texture, and the mix of hue and board. Between the last two it stretches the chalk
// plane to full range on the calling thread. The destination is written only in the last step,
// either by the layer pass or by a plain copy.
struct ChalkVars {
    MP_EffectFrameVars f;  // source: the caller's source; destination: the pass's output
    const uint16_t* smooth = nullptr;
    uint16_t* hue = nullptr;
    uint16_t* detail = nullptr;
    uint16_t* chalk = nullptr;
    uint16_t* picture = nullptr;
    const unsigned char* tex = nullptr;
    int texW = 0, texH = 0;
    // The field scale has two meanings in turn: the largest dot radius in pixels for the dot pass,
    // then the density of the paper for the texture pass. The driver must set it anew between the
    // two.
    float bleach = 1.0f, delta = 0.5f, scale = 1.0f, blend = 0.0f;
    MP_float3 board{0, 0, 0};
};
// One static instance serves each call, so two runs of this effect must not overlap.
ChalkVars s_chalk;

inline size_t at(int w, int x, int y) { return (size_t)y * (size_t)w + (size_t)x; }

void MP_TaskColMap_calcPixelChalkPaint(TaskFuncParams tp)
{
    const ChalkVars& v = *(const ChalkVars*)tp.vars;
    // The bleach weight is a 14-bit fixed-point number: 16384 gives pure white and 0 the smoothed
    // colour. At 0.5 a channel of 0 becomes (8192 * 65535) >> 14 = 32767 before the 1 is added.
    const int64_t b = MP_fxSatInt(16384.0f * v.bleach);
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < v.f.width; ++x) {
            const size_t i = 3 * at(v.f.width, x, y);
            float f[3];
            // The added 1 keeps each channel above 0, so neither the length nor the maximum below
            // can be 0. A black pixel without bleaching thus ends as white instead of dividing by
            // zero.
            for (int c = 0; c < 3; ++c)
                f[c] = (float)(((b * 65535 + (int64_t)v.smooth[i + c] * (16384 - b)) >> 14) + 1) * MP_FX_UNIT;
            const float len = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
            for (float& c : f)
                c = c / len;
            const float mx = f[0] > f[1] ? (f[0] > f[2] ? f[0] : f[2]) : (f[1] > f[2] ? f[1] : f[2]);
            // Scaling by the largest channel brings that channel to 65535 and keeps the ratios
            // between the three.
            const float k = 65535.0f / mx;
            for (int c = 0; c < 3; ++c)
                v.hue[i + c] = (uint16_t)MP_fxSat16(f[c] * k);
        }
}

void MP_TaskDetMapTab_calcPixelChalkPaint(TaskFuncParams tp)
{
    const ChalkVars& v = *(const ChalkVars*)tp.vars;
    for (int i = tp.first; i < tp.end; ++i) {
        // Detail below a threshold becomes 0 and the remainder is stretched back to the full
        // range. With a delta of 0.25 the threshold is an input of 0.0016, because its fourth root
        // is 0.2; a larger delta raises it.
        const float x = std::pow((float)i * MP_FX_UNIT, v.delta) - 0.2f;
        MP_temp_table[i] = x < 0.0f ? 0.0f : x / 0.8f * 65535.0f;
    }
}

void MP_TaskDetMap_calcPixelChalkPaint(TaskFuncParams tp)
{
    const ChalkVars& v = *(const ChalkVars*)tp.vars;
    const int w = v.f.width, h = v.f.height;
    // Differences are taken between channel sums, so a hue change that leaves the sum alone counts
    // as no detail.
    auto sum = [&](int x, int y) {
        const uint16_t* px = v.smooth + 3 * at(w, x, y);
        return (int64_t)px[0] + px[1] + px[2];
    };
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < w; ++x) {
            const int64_t s = sum(x, y);
            int64_t D = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    if (dx == 0 && dy == 0)
                        continue;
                    // Neighbours outside the picture are replaced by the nearest border pixel.
                    const int yy = y + dy < 0 ? 0 : (y + dy >= h ? h - 1 : y + dy);
                    const int xx = x + dx < 0 ? 0 : (x + dx >= w ? w - 1 : x + dx);
                    const int64_t d = s - sum(xx, yy);
                    D += d < 0 ? -d : d;
                }
            // The shift averages the eight differences and the division by 3 brings the channel
            // sum back to one channel. The largest possible D, 8 * 3 * 65535, gives index 65535,
            // the last entry the table pass fills.
            v.detail[at(w, x, y)] = (uint16_t)MP_fxSat16(MP_temp_table[(D >> 3) / 3]);
        }
}

// Keeps the larger of the stored value and `value`, also against a
// concurrent dot of a neighbouring band.
inline void atomicMax(uint16_t& slot, uint16_t value)
{
    std::atomic_ref<uint16_t> ref(slot);
    // Relaxed order is enough because only the slot's own value matters during the pass. A failed
    // exchange reloads cur, so the loop ends as soon as another dot has stored an equal or larger
    // value. A maximum does not depend on the order of the dots, so the result is the same for any
    // split into bands.
    uint16_t cur = ref.load(std::memory_order_relaxed);
    while (value > cur && !ref.compare_exchange_weak(cur, value, std::memory_order_relaxed))
        ;
}

void MP_TaskChaMap_calcPixelChalkPaint(TaskFuncParams tp)
{
    const ChalkVars& v = *(const ChalkVars*)tp.vars;
    const int w = v.f.width, h = v.f.height;
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < w; ++x) {
            const int t = v.detail[at(w, x, y)];
            // The radius grows with the detail, so weak pixels give small, faint dots. Skipping a
            // radius of 0 also keeps r2 from being 0 in the division below.
            const int r = MP_fxSatInt((float)t * MP_FX_UNIT * v.scale);
            if (r <= 0)
                continue;
            const float r2 = (float)((int64_t)r * r);
            // At a distance of r the value would be 0, so the loops stop one pixel short. A dot
            // still reaches up to r - 1 rows beyond tp.first and tp.end, into rows that other
            // bands write too.
            for (int dy = -r + 1; dy < r; ++dy) {
                const int yy = y + dy;
                if (yy < 0 || yy >= h)
                    continue;
                for (int dx = -r + 1; dx < r; ++dx) {
                    const int xx = x + dx;
                    const int64_t d2 = (int64_t)dx * dx + (int64_t)dy * dy;
                    if (xx < 0 || xx >= w || d2 >= (int64_t)r * r)
                        continue;
                    // The height falls with the squared distance: for a radius of 10, a pixel 5
                    // away gets 1 - 25 / 100, or three quarters of the centre's value.
                    const uint16_t value = (uint16_t)MP_fxSat16((1.0f - (float)d2 / r2) * (float)t);
                    atomicMax(v.chalk[at(w, xx, yy)], value);
                }
            }
        }
}

void MP_TaskTextChaMap_calcPixelChalkPaint(TaskFuncParams tp)
{
    const ChalkVars& v = *(const ChalkVars*)tp.vars;
    const int w = v.f.width, h = v.f.height;
    const float m = (float)(w > h ? w : h);
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < w; ++x) {
            // Both axes are divided by the longer side, so the paper is not stretched along with
            // the picture's shape. The longer side spans scale times the texture's size, which
            // makes a larger scale give a finer grain.
            const float u = ((float)x / m - 0.5f) * (float)v.texW * v.scale;
            const float vv = ((float)y / m - 0.5f) * (float)v.texH * v.scale;
            const int64_t sample = MP_tex2D8intBilinearSeemlessGToInt(v.texW, v.texH, v.tex, u, vv);
            uint16_t& c = v.chalk[at(w, x, y)];
            // Dropping two bits of the sample makes it a 14-bit factor. A sample of 65535 becomes
            // 16383, so full chalk comes out as 65531; the later normalisation lifts it again.
            c = (uint16_t)(((sample >> 2) * (int64_t)c) >> 14);
        }
}

void MP_TaskToImage_calcPixelChalkPaint(TaskFuncParams tp)
{
    const ChalkVars& v = *(const ChalkVars*)tp.vars;
    const float board[3] = {v.board.x, v.board.y, v.board.z};
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < v.f.width; ++x) {
            const size_t j = at(v.f.width, x, y);
            const float C = (float)v.chalk[j] * MP_FX_UNIT;
            for (int c = 0; c < 3; ++c) {
                // The chalk value is the weight of the hue map. The photograph in the board's
                // share comes from the caller's source, not from the smoothed plane, which this
                // pass is overwriting.
                const float o = (float)v.hue[3 * j + c] * C +
                                (1.0f - C) * ((float)v.f.source[3 * j + c] * v.blend + board[c] * 65535.0f * (1.0f - v.blend));
                v.picture[3 * j + c] = (uint16_t)MP_fxSat16(o);
            }
        }
}

void MP_TaskLayer_calcPixelChalkPaint(TaskFuncParams tp)
{
    const ChalkVars& v = *(const ChalkVars*)tp.vars;
    // The colour passed in is ignored: the drawing is already finished in effect_image, and this
    // pass only brings in the layer blend and the geometry.
    MP_EffectFullRows(v.f, tp.params, ChalkPaintRows::Shapes, tp.first, tp.end,
                      [&](MP_float3, size_t i) { return MP_fxLoad(v.f.effect_image + 3 * i); });
}

}  // namespace

int MP_calcPixelChalkPaint(unsigned int width, unsigned int height, unsigned short* source,
                           unsigned short* destination, unsigned int sbpp, unsigned int dbpp, MP_Params* params)
{
    using namespace ChalkPaintRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    // The paper: an 8-bit RGB texture of at least one texel.
    const int n = (int)(3.0f * MP_fxFraction(params->p[Type][0]) + 0.05f);
    const int slot = 510 + n;
    const unsigned char* tex = static_cast<const unsigned char*>(MP_UI_GetTexturePointer(slot));
    const int texW = MP_UI_GetTextureSizeX(slot), texH = MP_UI_GetTextureSizeY(slot);
    uint16_t* smooth = static_cast<uint16_t*>(MP_EffectAlloc(w, h, 6));
    uint16_t* hue = static_cast<uint16_t*>(MP_EffectAlloc(w, h, 6));
    uint16_t* detail = static_cast<uint16_t*>(MP_EffectAlloc(w, h, 2));
    uint16_t* chalk = static_cast<uint16_t*>(MP_EffectAlloc(w, h, 2));
    MP_Params* stage = static_cast<MP_Params*>(MP_EffectAlloc(1, 1, (int64_t)sizeof(MP_Params)));
    // Each return after the allocations has to go through here. Freeing a null pointer does
    // nothing, so it also fits a partly failed allocation.
    auto release = [&]() {
        std::free(smooth), std::free(hue), std::free(detail), std::free(chalk), std::free(stage);
    };
    if (!tex || texW < 1 || texH < 1 || MP_UI_GetTextureItemsize(slot) != 3 || !smooth || !hue || !detail || !chalk ||
        !stage) {
        release();
        return -1;
    }
    // The min-max denoiser at full strength over the whole picture.
    *stage = *params;
    namespace MinMax = DeNoiseMinMaxRows;
    static constexpr float kWholeMask[6] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
    MP_ParamRowWriter(*stage)
        .slider(MinMax::Sharpness, 1.0f)
        .curve(MinMax::Mask, kWholeMask)
        .layer(MinMax::Layer)
        .clear(MinMax::Shapes);
    if (MP_calcPixelDeNoiseMinMax(width, height, source, smooth, sbpp, 6, stage) == -1) {
        release();
        return -1;
    }

    ChalkVars& v = s_chalk;
    v = ChalkVars{};
    v.f.width = w;
    v.f.height = h;
    v.f.source = source;
    v.smooth = smooth;
    v.hue = hue;
    v.detail = detail;
    v.chalk = chalk;
    // The picture reuses the smoothed plane. This works because the hue and detail maps, the two
    // readers of that plane, are finished before the picture pass starts.
    v.picture = smooth;
    v.tex = tex;
    v.texW = texW;
    v.texH = texH;
    v.bleach = MP_fxFraction(params->p[Bleach][0]);
    const float s1 = MP_fxFraction(params->p[Details][0]), s2 = MP_fxFraction(params->p[Fineness][0]);
    // More detail means a smaller exponent, which lifts weak differences: s1 = 0 gives 0.9, 0.25
    // gives 0.575 and 1 gives 0.25.
    v.delta = (1.0f - std::sqrt(s1)) * 0.65f + 0.25f;
    v.blend = MP_fxFraction(params->p[ApertureBlades][0]);
    v.board = MP_float3{MP_fxSlider(params->p[Hue][2]), MP_fxSlider(params->p[Hue][3]), MP_fxSlider(params->p[Hue][4])};

    MP_EffectMainPass(MP_TaskColMap_calcPixelChalkPaint, &v, params, h, 0);
    // The table depends on v.delta and has to be complete before the detail map looks values up in
    // it.
    MP_EffectTablePass(MP_TaskDetMapTab_calcPixelChalkPaint, &v, params);
    MP_EffectMainPass(MP_TaskDetMap_calcPixelChalkPaint, &v, params, h, 0);
    // The dots only ever raise a value, so the plane must start at 0.
    std::memset(chalk, 0, (size_t)w * (size_t)h * 2);
    const float longer = (float)(w > h ? w : h);
    const float floor7 = 0.02f * longer > 7.0f ? 0.02f * longer : 7.0f;
    // The largest radius is 2 percent of the longer side but at least 7, reduced by up to half as
    // s2 rises. For 4000 pixels that is 80 at s2 = 0 and 40 at s2 = 1.
    v.scale = ((1.0f - s2) * 0.5f + 0.5f) * floor7;
    MP_EffectMainPass(MP_TaskChaMap_calcPixelChalkPaint, &v, params, h, 1);
    v.scale = 20.0f * s2 + 2.0f;
    if (n == 1 || n == 2)
        v.scale *= 0.4f;
    MP_EffectMainPass(MP_TaskTextChaMap_calcPixelChalkPaint, &v, params, h, 0);

    uint32_t M = 0;
    const size_t count = (size_t)w * (size_t)h;
    for (size_t i = 0; i < count; ++i)
        M = chalk[i] > M ? chalk[i] : M;
    // The strongest chalk is stretched to full range; a maximum at half scale doubles each value.
    // Without any chalk the plane is all 0 and stays so under any finite factor, so the constant
    // only avoids the division by zero.
    const float g = M == 0 ? 999.99994f : 1.0f / ((float)M * MP_FX_UNIT);
    for (size_t i = 0; i < count; ++i)
        chalk[i] = (uint16_t)MP_fxSat16((float)chalk[i] * g);

    MP_EffectMainPass(MP_TaskToImage_calcPixelChalkPaint, &v, params, h, 0);

    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0) {
        release();
        return -1;
    }
    if (MP_EffectFullPassNeeded(params, Layer)) {
        // The destination is first handed over here, so the failing returns above leave it
        // unwritten.
        v.f.destination = destination;
        v.f.effect_image = smooth;
        MP_EffectSetBlend(v.f, params, Layer);
        MP_EffectMainPass(MP_TaskLayer_calcPixelChalkPaint, &v, params, h, 0);
    } else {
        // Under a pending cancel the unfinished picture stays out.
        MP_EffectCopyResult(destination, smooth, w, h);
    }
    (void)dbpp;
    release();
    return 0;
}
