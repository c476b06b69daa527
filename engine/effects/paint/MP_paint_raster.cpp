// Raster effects: "Halftone" prints darkening dots on a staggered grid whose
// size follows the local darkness; "C64 Farben" replaces blocks of wide
// pixels by the nearest of sixteen fixed colours; "Dither (Floyd Steinberg)"
// quantises to a number of levels and diffuses the remainder to the
// neighbours. The raster work is serial on the driver's thread; only the
// halftone's layer pass runs in bands.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "effects/paint/MP_paint_drivers.h"
#include "effects/frame/MP_effect_args.h"
#include "effects/frame/MP_effect_frame.h"
#include "effects/paint/MP_paint_rows.h"

namespace {

void report(float done)
{
    C_AddMessage(_category, done * _progressdelta + _progressstart);
}

// ---- halftone ------------------------------------------------------------------------------------

// One dot: the darkness-weighted disc around (cx, cy) in the target.
void halftoneDot(int w, int h, const uint16_t* src, uint16_t* target, int64_t cx, int64_t cy, int64_t v, float D,
                 float k, float exponent, float psf)
{
    // The square over which darkness is measured, clipped to the picture. Grid points outside the
    // picture still give a dot if their square reaches in; otherwise the function returns before
    // it could divide by a zero count.
    const int64_t y0 = cy - v < 0 ? 0 : cy - v, y1 = cy + v < h - 1 ? cy + v : h - 1;
    const int64_t x0 = cx - v < 0 ? 0 : cx - v, x1 = cx + v < w - 1 ? cx + v : w - 1;
    if (y0 > y1 || x0 > x1)
        return;
    uint64_t sum = 0, count = 0;
    for (int64_t y = y0; y <= y1; ++y)
        for (int64_t x = x0; x <= x1; ++x) {
            const uint16_t* px = src + 3 * ((size_t)y * (size_t)w + (size_t)x);
            // A quick brightness in which green counts twice: (r + 2g + b) / 4.
            sum += ((uint32_t)px[0] + 2u * px[1] + px[2]) >> 2;
            ++count;
        }
    const uint64_t a = sum / count;
    // The dot radius. The factor 1.414 lets a dot in black areas reach the corners of its square;
    // a larger exponent shrinks the dots in the middle tones. With D = 20 and exponent 2, black
    // gives 28.3 and mid grey about 7.1.
    const float K = D * 1.414f * std::pow((float)(65535 - (int64_t)a) / 65535.0f, exponent);
    // Dots no larger than the preview scale are dropped. Written this way round, the test also
    // rejects a NaN, and K2 below cannot be zero.
    if (!(K > psf))
        return;
    const int64_t r = MP_fxSatInt(K);
    const float K2 = K * K;
    const int64_t Q = MP_fxSatInt(K2);
    // The brightness factor is 1 - k at the centre and climbs with the squared distance to 1 at
    // the rim, in 14-bit fixed point. For k = 0.6 it starts at 0.4 and is 0.55 at half the radius.
    const float L = (1.0f / K2) * k * 16384.0f;
    const float base = 16384.0f * (1.0f - k);
    const int64_t ry0 = cy - r < 0 ? 0 : cy - r, ry1 = cy + r < h - 1 ? cy + r : h - 1;
    const int64_t rx0 = cx - r < 0 ? 0 : cx - r, rx1 = cx + r < w - 1 ? cx + r : w - 1;
    for (int64_t y = ry0; y <= ry1; ++y)
        for (int64_t x = rx0; x <= rx1; ++x) {
            const int64_t d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
            // Leaving out the rim and beyond keeps the factor from rising above one, so the dot
            // only darkens.
            if (d2 >= Q)
                continue;
            const int64_t S = MP_fxSatInt((float)d2 * L + base);
            const size_t i = 3 * ((size_t)y * (size_t)w + (size_t)x);
            // Reads from src, not from target. As long as these are separate pictures, a later dot
            // replaces an earlier one where they overlap and does not darken it twice.
            for (int c = 0; c < 3; ++c)
                target[i + c] = (uint16_t)((S * src[i + c]) >> 14);
        }
}

struct LayerVars {
    MP_EffectFrameVars f;
};
LayerVars s_layer;

// Mixes the finished dots, held in the effect image, with the source by layer and shapes.
void MP_TaskLayer_calcPixelHalftone(TaskFuncParams tp)
{
    const LayerVars& v = *(const LayerVars*)tp.vars;
    MP_EffectFullRows(v.f, tp.params, HalftoneRows::Shapes, tp.first, tp.end,
                      [&](MP_float3, size_t i) { return MP_fxLoad(v.f.effect_image + 3 * i); });
}

// ---- C64 palette ----------------------------------------------------------------------------------------

constexpr uint8_t kPalette[16][3] = {
    {0, 0, 0},       {255, 255, 255}, {104, 55, 43},  {112, 164, 178}, {111, 61, 134},  {88, 141, 67},
    {53, 40, 121},   {184, 199, 111}, {111, 79, 37},  {67, 57, 0},     {154, 103, 89},  {68, 68, 68},
    {108, 108, 108}, {154, 210, 132}, {108, 94, 181}, {149, 149, 149},
};

int nearestColour(int r, int g, int b)
{
    // Squared distance in 8-bit RGB against all sixteen entries. The strict comparison gives a tie
    // to the entry with the lower index.
    int best = 0;
    int64_t bestD = INT64_MAX;
    for (int i = 0; i < 16; ++i) {
        const int64_t dr = r - kPalette[i][0], dg = g - kPalette[i][1], db = b - kPalette[i][2];
        const int64_t d = dr * dr + dg * dg + db * db;
        if (d < bestD) {
            bestD = d;
            best = i;
        }
    }
    return best;
}

}  // namespace

// ---- drivers ------------------------------------------------------------------------------------------

int MP_calcPixelHalftone(unsigned int width, unsigned int height, unsigned short* source,
                         unsigned short* destination, unsigned int, unsigned int dbpp, MP_Params* params)
{
    using namespace HalftoneRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    // Without its scratch buffer the effect leaves the destination as it was.
    uint16_t* scratch = static_cast<uint16_t*>(MP_EffectScratch(w, h, dbpp < 6u ? 6 : (int64_t)dbpp));
    if (!scratch)
        return 0;
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0)
        return -1;
    const bool layer = MP_EffectFullPassNeeded(params, Layer);
    // With a layer or shape to apply, the dots go to the scratch picture so that the blend can
    // still read the source; otherwise they go straight to the result.
    uint16_t* target = layer ? scratch : destination;
    // A dot only writes inside its own disc, so the target must hold the picture beforehand or the
    // gaps between dots would be undefined.
    if (target != source)
        std::memcpy(target, source, (size_t)w * (size_t)h * 6);

    const float psf = MP_fxSlider(params->previewscalingfactor);
    // At full preview scale the slider covers 2 to 50. D sets both the grid spacing and the
    // largest dot radius.
    const float D = 48.0f * MP_fxFraction(params->p[Size][0]) * psf + 2.0f;
    const float k = MP_fxFraction(params->p[Intensity][0]);
    const float e1 = MP_fxSlider(params->p[Sharpness][0]) + 1.0f;
    const float exponent = e1 * e1;
    int64_t v = MP_fxSatInt(D + 0.05f);
    const int64_t limit = (int64_t)(w > h ? w : h) + 2;
    // v is half the grid spacing. At least 1, or the loops below would not advance; the upper
    // limit holds it just above the longer side of the picture.
    v = v < 1 ? 1 : (v > limit ? limit : v);
    int row = 0;
    // The grid starts and ends outside the picture, because dots centred there still reach in. Odd
    // rows are shifted by half a spacing: with v = 10, even rows have dots at -10, 10, 30 and odd
    // ones at -20, 0, 20.
    for (int64_t y = -2 * v; y < h + 2 * v; y += 2 * v, ++row) {
        for (int64_t x = (row & 1) ? -2 * v : -v; x < w + 2 * v; x += 2 * v)
            halftoneDot(w, h, source, target, x, y, v, D, k, exponent, psf);
        if ((y & 1023) == 0)
            report((float)y / (float)h);
    }
    if (layer) {
        LayerVars& lv = s_layer;
        lv = LayerVars{};
        lv.f.width = w;
        lv.f.height = h;
        lv.f.source = source;
        lv.f.destination = destination;
        lv.f.effect_image = scratch;
        MP_EffectSetBlend(lv.f, params, Layer);
        MP_EffectMainPass(MP_TaskLayer_calcPixelHalftone, &lv, params, h, 8);
    }
    return 0;
}

int MP_calcPixelC64(unsigned int width, unsigned int height, unsigned short* source, unsigned short* destination,
                    unsigned int, unsigned int, MP_Params* params)
{
    using namespace C64Rows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0)
        return -1;
    // Block height from 1 to 10 pixels; blocks are twice as wide as high. A slider of 0.5 gives m
    // = 5, so blocks of 10 x 5.
    const int m = (int)(9.0f * MP_fxFraction(params->p[Raster][0]) + 1.0f + 0.05f);
    const bool layer = MP_EffectFullPassNeeded(params, Layer);
    const int mode = (int)MP_fxSlider(params->p[Layer][0]);
    const float opacity = 0.01f * MP_fxSlider(params->p[Layer][1]);
    for (int y0 = 0; y0 < h; y0 += m) {
        // Blocks at the right and bottom edges are cut off, and the mean below divides by the
        // pixels actually covered.
        const int y1 = y0 + m < h ? y0 + m : h;
        for (int x0 = 0; x0 < w; x0 += 2 * m) {
            const int x1 = x0 + 2 * m < w ? x0 + 2 * m : w;
            // The whole block is summed before any of it is written, and blocks do not overlap, so
            // the source may also be the destination.
            uint64_t s[3] = {0, 0, 0};
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    for (int c = 0; c < 3; ++c)
                        s[c] += source[3 * ((size_t)y * (size_t)w + (size_t)x) + c];
            const uint64_t n = (uint64_t)(x1 - x0) * (uint64_t)(y1 - y0);
            // The 16-bit means are shifted down to the 8-bit scale of the palette.
            const int best = nearestColour((int)((s[0] / n) >> 8), (int)((s[1] / n) >> 8), (int)((s[2] / n) >> 8));
            // The palette is scaled by 256, so its white becomes 65280. The float version is
            // derived from the same integers, which keeps the plain and the layered result at the
            // same colour.
            const uint16_t pr = (uint16_t)(kPalette[best][0] * 256), pg = (uint16_t)(kPalette[best][1] * 256),
                           pb = (uint16_t)(kPalette[best][2] * 256);
            const MP_float3 pf{(float)pr / 65535.0f, (float)pg / 65535.0f, (float)pb / 65535.0f};
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    const size_t i = 3 * ((size_t)y * (size_t)w + (size_t)x);
                    uint16_t* out = destination + i;
                    if (!layer) {
                        out[0] = pr, out[1] = pg, out[2] = pb;
                        continue;
                    }
                    const MP_float3 c0 = MP_fxLoad(source + i);
                    float g = 1.0f;
                    if (params->geometry_needed != 0) {
                        g = MP_calcGeometryMethodOpacity(x, y, w, h, Shapes, params);
                        // Outside the shapes the source pixel is stored explicitly, since a
                        // separate destination does not hold it yet.
                        if (!(g > 0.0f)) {
                            MP_fxStore3(out, c0);
                            continue;
                        }
                    }
                    // The layer blend comes first; the shape then fades its result back towards
                    // the source colour.
                    MP_float3 e = MP_calcLayerMethodOpacity(mode, c0, pf, opacity);
                    if (g < 1.0f)
                        e = MP_calcGeometryMethodBlend(c0, e, g);
                    MP_fxStore3(out, e);
                }
        }
        if ((y1 & 1023) == 0)
            report((float)y1 / (float)h);
    }
    return 0;
}

int MP_calcPixelDitherFS(unsigned int width, unsigned int height, unsigned short* source,
                         unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    using namespace DitherFSRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    uint16_t* W = static_cast<uint16_t*>(MP_EffectScratch(w, h, 6));
    if (!W)
        return -1;
    // Prepared before the copy below, so a failure leaves a separate destination untouched.
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0)
        return -1;
    // The dither works on the destination picture: a separate destination
    // first receives the source.
    const size_t bytes = (size_t)w * (size_t)h * 6;
    if (destination != source)
        std::memcpy(destination, source, bytes);
    std::memcpy(W, destination, bytes);
    uint16_t* I = destination;

    // The number of steps per channel. The tiny exponent is needed because useful counts lie close
    // to the low end: a slider of 1 gives 32 steps, 0.5 about 77 and 0 the full 65535.
    const float C = (1.0f - std::pow(MP_fxFraction(params->p[Intensity][0]), 0.001f)) * 65503.0f + 32.0f;
    const int mode = (int)MP_fxSlider(params->p[Layer][0]);
    const float opacity = 0.01f * MP_fxSlider(params->p[Layer][1]);
    const bool geometry = params->geometry_needed != 0;
    // Only the upper end needs a limit: amounts are never negative, since the error is held at
    // zero or above.
    auto add = [&](size_t j, int c, int64_t amount) {
        const int64_t s = (int64_t)W[j + c] + amount;
        W[j + c] = (uint16_t)(s > 65535 ? 65535 : s);
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const size_t i = 3 * ((size_t)y * (size_t)w + (size_t)x);
            float g = 1.0f;
            if (geometry) {
                g = MP_calcGeometryMethodOpacity(x, y, w, h, Shapes, params);
                // A pixel outside the shapes keeps its colour and passes nothing on; whatever its
                // neighbours added to W there is not used.
                if (!(g > 0.0f))
                    continue;
            }
            float q[3];
            for (int c = 0; c < 3; ++c) {
                const float wf = (float)W[i + c] / 65535.0f;
                // The nearest lattice value as SatInt picks it: a whole number of steps divided by
                // C.
                q[c] = (float)MP_fxSatInt(C * (float)W[i + c] / 65535.0f) / C;
                int64_t e = MP_fxSatInt((wf - q[c]) * 512.0f);
                // The error is in units of 1/512. Negative ones are dropped, so diffusion only
                // ever brightens the neighbours.
                e = e < 0 ? 0 : e;
                if (x < w - 1)
                    add(i + 3, c, ((int64_t)I[i + 3 + c] * 7 * e) >> 11);
                if (y < h - 1) {
                    const size_t below = i + 3 * (size_t)w;
                    if (x >= 1)
                        add(below - 3, c, ((int64_t)I[below - 3 + c] * 3 * e) >> 11);
                    add(below, c, ((int64_t)I[below + c] * 5 * e) >> 11);
                    if (x < w - 1)
                        add(below + 3, c, ((int64_t)I[below + 3 + c] * e) >> 11);
                }
            }
            const MP_float3 c0 = MP_fxLoad(I + i);
            MP_float3 out = MP_calcLayerMethodOpacity(mode, c0, MP_float3{q[0], q[1], q[2]}, opacity);
            // Without shapes g is 1 for every pixel, so the blend can run without a test.
            out = MP_calcGeometryMethodBlend(c0, out, g);
            MP_fxStore3(I + i, out);
        }
        // The dither reports the last stretch of the effect's progress, from 0.7 to 1.
        if ((y & 1023) == 0)
            report((float)y / (float)h * 0.3f + 0.7f);
    }
    return 0;
}
