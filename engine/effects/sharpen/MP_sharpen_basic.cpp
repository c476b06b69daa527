// "Schärfen" and the sub-sharpening kernel of preset processing: both stretch
// a pixel's luminance against the minimum and maximum of its 3 x 3
// neighbourhood on the luminance plane and apply the ratio to the colour as a
// gain. They read the source only at the pixel they write, so source and
// destination may be one picture.
#include <cstdlib>

#include "core/MP_kernels.h"
#include "effects/frame/MP_effect_frame.h"
#include "effects/frame/MP_effect_walker.h"
#include "effects/sharpen/MP_sharpen_rows.h"

namespace {

struct SharpenVars {
    MP_EffectFrameVars f;
    const uint16_t* plane;
    float s;          // Schärfen: strength
    float I, sigma;   // sub-sharpening: intensity and scale
    bool panorama;
};
SharpenVars s_sharpen;

// ---- arithmetic --------------------------------------------------------------------------------

// Extremes of the 3 x 3 plane window; rows clamped, columns clamped or wrapped.
inline void extremes(const SharpenVars& v, int x, int y, uint32_t& M, uint32_t& m)
{
    const int w = v.f.width, h = v.f.height;
    M = 0;
    m = 65535;
    for (int dy = -1; dy <= 1; ++dy) {
        const int yy = y + dy < 0 ? 0 : (y + dy >= h ? h - 1 : y + dy);
        const uint16_t* row = v.plane + (size_t)yy * (size_t)w;
        for (int dx = -1; dx <= 1; ++dx) {
            int xx = x + dx;
            if (v.panorama)
                xx = MP_WalkWrap(xx, w);
            else
                xx = xx < 0 ? 0 : (xx >= w ? w - 1 : xx);
            const uint32_t l = row[xx];
            M = l > M ? l : M;
            m = l < m ? l : m;
        }
    }
}

// Schärfen: the colour gain of a pixel of luminance A (1 in a flat window, and
// for a black pixel in a non-flat one, where the stretch ratio is 0/0).
inline float sharpenGain(float s, uint32_t A, uint32_t M, uint32_t m)
{
    if (M == m || A == 0)
        return 1.0f;
    float u = (float)(M - m) * (20.0f / 65535.0f);
    if (u > 1.0f)
        u = 1.0f;
    const float q = (float)((int)A - (int)(m >> 1)) /
                    (((float)A * MP_FX_UNIT) * (float)(32768 + (int)(M >> 1) - (int)(m >> 1)));
    return (1.0f - s) + s * (u * q + (1.0f - u));
}

inline MP_float3 sharpenEffect(const SharpenVars& v, MP_float3 c, size_t i, int x, int y)
{
    uint32_t M, m;
    extremes(v, x, y, M, m);
    const uint32_t A = v.plane[i];
    const float g = sharpenGain(v.s, A, M, m);
    const float k = MP_temp2_table[A];
    return MP_float3{c.x * (1.0f - k) + c.x * g * k, c.y * (1.0f - k) + c.y * g * k, c.z * (1.0f - k) + c.z * g * k};
}

// Sub-sharpening gain from the pixel's own luminance and the window extremes.
inline float subGain(const SharpenVars& v, uint32_t lum, uint32_t M, uint32_t m)
{
    const int64_t si = MP_fxSatInt(16384.0f * v.sigma);
    const float inv = 1.0f / 2147450880.0f;
    const float lo = (float)((16384 - si) * (int64_t)lum + si * (int64_t)m) * inv;
    const float hi = (float)((16384 - si) * (int64_t)lum + si * (int64_t)M) * inv + 0.5f;
    const float L = (float)lum * MP_FX_UNIT;
    return (1.0f - v.I) + v.I * (L - lo) / ((hi - lo) * (L + 0.001f));
}

// ---- passes --------------------------------------------------------------------------------------

void MP_Task_calcPixelSharpen(TaskFuncParams tp)
{
    const SharpenVars& v = *(const SharpenVars*)tp.vars;
    const size_t w = (size_t)v.f.width;
    MP_EffectFullRows(v.f, tp.params, 3, tp.first, tp.end, [&](MP_float3 c, size_t i) {
        return sharpenEffect(v, c, i, (int)(i % w), (int)(i / w));
    });
}

void MP_Task_calcPixelSharpenReduced(TaskFuncParams tp)
{
    const SharpenVars& v = *(const SharpenVars*)tp.vars;
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < v.f.width; ++x) {
            const size_t i = (size_t)y * (size_t)v.f.width + (size_t)x;
            const MP_float3 e = sharpenEffect(v, MP_fxLoad(v.f.source + i * 3), i, x, y);
            uint16_t* out = v.f.destination + i * 3;
            out[0] = MP_fxStoreClamped(e.x);
            out[1] = MP_fxStoreClamped(e.y);
            out[2] = MP_fxStoreClamped(e.z);
        }
}

// Both sub-sharpening passes: the geometry opacity only when a set is active.
void MP_Task_calcPixelSubSharpen(TaskFuncParams tp)
{
    const SharpenVars& v = *(const SharpenVars*)tp.vars;
    const bool geometry = tp.params->geometry_needed != 0;
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < v.f.width; ++x) {
            const size_t i = (size_t)y * (size_t)v.f.width + (size_t)x;
            const uint16_t* in = v.f.source + i * 3;
            uint16_t* out = v.f.destination + i * 3;
            float o = 1.0f;
            if (geometry) {
                o = MP_calcGeometryMethodOpacity(x, y, v.f.width, v.f.height, 2, tp.params);
                if (!(o > 0.0f)) {
                    out[0] = in[0], out[1] = in[1], out[2] = in[2];
                    continue;
                }
            }
            uint32_t M, m;
            extremes(v, x, y, M, m);
            const float F = subGain(v, MP_EffectLuminance(in, nullptr, tp.params), M, m);
            // A gain below 0 (intensity or scale beyond 1) is held at black
            // instead of wrapping.
            MP_float3 e{(float)MP_fxSat16((float)in[0] * F), (float)MP_fxSat16((float)in[1] * F),
                        (float)MP_fxSat16((float)in[2] * F)};
            if (o < 1.0f)
                e = MP_calcGeometryMethodBlend(MP_float3{(float)in[0], (float)in[1], (float)in[2]}, e, o);
            out[0] = (uint16_t)MP_fxSat16(e.x);
            out[1] = (uint16_t)MP_fxSat16(e.y);
            out[2] = (uint16_t)MP_fxSat16(e.z);
        }
}

bool usable(unsigned int width, unsigned int height, const unsigned short* source, const unsigned short* destination,
            const MP_Params* params)
{
    return source && destination && params && width > 0 && height > 0 && width <= 0x7FFFFFFFu &&
           height <= 0x7FFFFFFFu;
}

}  // namespace

int MP_calcPixelSharpen(unsigned int width, unsigned int height, unsigned short* source, unsigned short* destination,
                        unsigned int, unsigned int, MP_Params* params)
{
    using namespace SharpenRows;
    if (!usable(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    uint16_t* plane = static_cast<uint16_t*>(MP_EffectScratch(w, h, 2));
    if (!plane)
        return -1;
    if (MP_calcPrepareGeometry(w, h, 3, params) != 0)
        return -1;
    SharpenVars& v = s_sharpen;
    v = SharpenVars{};
    v.f.width = w;
    v.f.height = h;
    v.f.source = source;
    v.f.destination = destination;
    v.plane = plane;
    v.s = MP_fxSlider(params->p[Strength][0]);
    v.panorama = MP_UI_GetPanoramaMode() != 0;
    MP_EffectSetBlend(v.f, params, Layer);
    MP_EffectLuminancePlane(source, plane, nullptr, w, h, params);
    MP_EffectSplineTable(MP_temp2_table, params, Mask);
    const bool full = MP_EffectFullPassNeeded(params, Layer);
    MP_EffectMainPass(full ? MP_Task_calcPixelSharpen : MP_Task_calcPixelSharpenReduced, &v, params, h, 8);
    return 0;
}

int MP_calcPixelSubSharpen(unsigned int width, unsigned int height, unsigned short* source,
                           unsigned short* destination, unsigned int, unsigned int, MP_Params* params)
{
    if (!usable(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    if (MP_calcPrepareGeometry(w, h, 2, params) != 0)
        return -1;
    uint16_t* plane = static_cast<uint16_t*>(MP_EffectScratch(w, h, 2));
    if (!plane)
        return -1;
    SharpenVars& v = s_sharpen;
    v = SharpenVars{};
    v.f.width = w;
    v.f.height = h;
    v.f.source = source;
    v.f.destination = destination;
    v.plane = plane;
    v.I = MP_fxSlider(params->p[0][0]);
    v.sigma = MP_fxSlider(params->p[1][0]);
    v.panorama = MP_UI_GetPanoramaMode() != 0;
    MP_EffectLuminancePlane(source, plane, nullptr, w, h, params);
    MP_EffectMainPass(MP_Task_calcPixelSubSharpen, &v, params, h, 8);
    return 0;
}
