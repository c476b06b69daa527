// "Würfel": the picture rebuilt as a stack of small shaded cubes. A lattice of
// cube pictures from texture slot 3 is laid over the picture, each cube
// coloured with the average colour under it (optionally letting the picture
// show through), and the result is mixed back through the luminance mask
// curve. The cubes are drawn serially (later cells cover earlier ones); the
// mix runs in bands.
#include <cstring>

#include "effects/paint/MP_paint_drivers.h"
#include "effects/frame/MP_effect_args.h"
#include "effects/frame/MP_effect_frame.h"
#include "effects/paint/MP_paint_rows.h"

namespace {

struct CubeVars {
    MP_EffectFrameVars f;  // effect_image: the cube picture
};
CubeVars s_cubes;

// The mask weight of a source pixel: the curve at the mean of its channels.
inline float cubeMask(const uint16_t* px)
{
    const uint32_t i = (uint32_t)(int)((float)((uint32_t)px[0] + px[1] + px[2]) * 0.33333f) & 0xFFFFu;
    return MP_temp_table[i];
}

void MP_Task_calcPixelCubify(TaskFuncParams tp)
{
    const CubeVars& v = *(const CubeVars*)tp.vars;
    MP_EffectFullRows(v.f, tp.params, CubifyRows::Shapes, tp.first, tp.end, [&](MP_float3, size_t i) {
        const uint16_t* in = v.f.source + 3 * i;
        const uint16_t* cube = v.f.effect_image + 3 * i;
        const float m = cubeMask(in);
        float e[3];
        for (int c = 0; c < 3; ++c) {
            const float x = ((float)in[c] * (1.0f - m) + (float)cube[c] * m) / 65535.0f;
            e[c] = x < 1.0f ? x : 1.0f;
        }
        return MP_float3{e[0], e[1], e[2]};
    });
}

void MP_Task_calcPixelCubifyReduced(TaskFuncParams tp)
{
    const CubeVars& v = *(const CubeVars*)tp.vars;
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < v.f.width; ++x) {
            const size_t i = 3 * ((size_t)y * (size_t)v.f.width + (size_t)x);
            const uint16_t* in = v.f.source + i;
            const uint16_t* cube = v.f.effect_image + i;
            const float m = cubeMask(in);
            uint16_t o[3];
            for (int c = 0; c < 3; ++c)
                o[c] = MP_fxStoreClamped(((float)in[c] * (1.0f - m) + (float)cube[c] * m) / 65535.0f);
            uint16_t* out = v.f.destination + i;
            out[0] = o[0], out[1] = o[1], out[2] = o[2];
        }
}

// Draws the lattice of cubes of size s (half cell t) into `image`.
void drawCubes(int w, int h, const uint16_t* src, uint16_t* image, const uint16_t* tex, int tw, int s, int t, float a)
{
    const int64_t band = 64 * (int64_t)(s - 1);
    for (int64_t k = 0;; ++k) {
        const int64_t top = -3 * (int64_t)t + k * (2 * (int64_t)t - s);
        if (top >= h + t)
            break;
        const int64_t odd = k % 2;
        for (int64_t left = odd * t - 3 * (int64_t)t; left < w + odd * t + t; left += 2 * (int64_t)t) {
            const int64_t y0 = top < 0 ? 0 : top, y1 = top + 2 * t < h ? top + 2 * t : h;
            const int64_t x0 = left < 0 ? 0 : left, x1 = left + 2 * t < w ? left + 2 * t : w;
            if (y0 >= y1 || x0 >= x1)
                continue;
            auto texel = [&](int64_t x, int64_t y) {
                return tex + 3 * ((size_t)(band + y - top) * (size_t)tw + (size_t)(x - left));
            };
            uint64_t sum[3] = {0, 0, 0}, count = 0;
            for (int64_t y = y0; y < y1; ++y)
                for (int64_t x = x0; x < x1; ++x) {
                    if (texel(x, y)[0] == 0)
                        continue;
                    const uint16_t* px = src + 3 * ((size_t)y * (size_t)w + (size_t)x);
                    sum[0] += px[0], sum[1] += px[1], sum[2] += px[2];
                    ++count;
                }
            if (count == 0)
                continue;
            const float avg[3] = {(float)(sum[0] / count), (float)(sum[1] / count), (float)(sum[2] / count)};
            for (int64_t y = y0; y < y1; ++y)
                for (int64_t x = x0; x < x1; ++x) {
                    const uint16_t* tx = texel(x, y);
                    if (tx[0] == 0)
                        continue;
                    const size_t i = 3 * ((size_t)y * (size_t)w + (size_t)x);
                    for (int c = 0; c < 3; ++c) {
                        const float v = (a * (float)src[i + c] + (1.0f - a) * avg[c]) * (float)tx[c] * 2.28885328e-05f;
                        image[i + c] = (uint16_t)MP_fxSat16(v);
                    }
                }
        }
    }
}

}  // namespace

int MP_calcPixelCubify(unsigned int width, unsigned int height, unsigned short* source, unsigned short* destination,
                       unsigned int, unsigned int dbpp, MP_Params* params)
{
    using namespace CubifyRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    const int s = (int)(7.0f * MP_fxFraction(params->p[Size][0]) + 1.0f);
    const float a = MP_fxFraction(params->p[Transparency][0]);
    const int g = (int)(8.0f * MP_fxFraction(params->p[Edge][0]) + 0.05f);
    const int t = g + 2 * s + 1;
    // The cube pictures: 16-bit RGB, wide and high enough for this size.
    const uint16_t* tex = static_cast<const uint16_t*>(MP_UI_GetTexturePointer(3));
    const int tw = MP_UI_GetTextureSizeX(3), th = MP_UI_GetTextureSizeY(3);
    if (!tex || MP_UI_GetTextureItemsize(3) != 6 || tw < 2 * t || th < 64 * (s - 1) + 2 * t)
        return -1;
    const int64_t pixelBytes = dbpp < 6u ? 6 : (int64_t)dbpp;
    uint16_t* image = static_cast<uint16_t*>(MP_EffectScratch(w, h, pixelBytes));
    if (!image || MP_calcPrepareGeometry(w, h, Shapes, params) != 0)
        return -1;
    MP_EffectSplineTable(MP_temp_table, params, Mask);
    std::memset(image, 0, (size_t)w * (size_t)h * (size_t)pixelBytes);
    drawCubes(w, h, source, image, tex, tw, s, t, a);

    CubeVars& v = s_cubes;
    v = CubeVars{};
    v.f.width = w;
    v.f.height = h;
    v.f.source = source;
    v.f.destination = destination;
    v.f.effect_image = image;
    MP_EffectSetBlend(v.f, params, Layer);
    const bool full = MP_EffectFullPassNeeded(params, Layer);
    MP_EffectMainPass(full ? MP_Task_calcPixelCubify : MP_Task_calcPixelCubifyReduced, &v, params, h, 8);
    return 0;
}
