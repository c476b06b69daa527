// Moon ("Mond"): a disc textured with the moon surface of texture slot 1,
// shaded as a lit ball whose lit part follows the phase, tinted from white to
// red and surrounded by a halo, is drawn into a black layer; the main pass
// adds the layer to the picture with an intensity.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "effects/light/MP_light_drivers.h"
#include "effects/frame/MP_effect_args.h"
#include "effects/frame/MP_effect_frame.h"
#include "effects/light/MP_light.h"
#include "effects/light/MP_light_rows.h"

namespace {

// Draws the moon into a separate 16-bit layer and then adds that layer to the picture. The driver
// at the end turns the sliders into one shared set of values, s_moon, and hands it to three
// passes. The first writes the textured, shaded disc, the second adds a wider fading disc for the
// halo, and the third computes source plus layer times intensity. The order matters, because the
// first pass overwrites layer pixels while the second adds to them.
constexpr int kMoonSlot = 1;

struct MoonVars {
    MP_EffectFrameVars f;
    int cx = 0, cy = 0;  // the moon's centre in pixels
    float R = 1.0f;      // radius of the current drawing pass
    int offset = 0;      // row offset of band row 0 (-M or -P)
    float L[3] = {0, 0, 0};
    float L2 = 0.0f;  // |L|^2
    float colour[3] = {1, 1, 1};
    float glow = 0.0f;   // 3 * p4
    float phase = 0.0f;  // the phase weight w_p
    const unsigned char* texture = nullptr;
    int tw = 0, th = 0;
    float I = 0.0f;
    bool panorama = false;
    uint16_t* layer = nullptr;
};
MoonVars s_moon;

// The column of offset k, or -1 where it is skipped.
inline int moonColumn(const MoonVars& v, int k)
{
    const int64_t x = (int64_t)v.cx + k;
    if (x >= 0 && x < v.f.width)
        return (int)x;
    if (!v.panorama)
        return -1;
    // The remainder keeps the sign of x, so x = -30 at width 1000 gives r = -30 and column 970.
    const int64_t r = x % v.f.width;
    return (int)(r < 0 ? r + v.f.width : r);
}

// Shading of a ball point (k, i) over radius Rr: false where the point is
// outside the disc or unlit; else rho and the shade term.
inline bool ballShade(const MoonVars& v, int k, int i, float Rr, float& rho, float& shade)
{
    rho = std::sqrt((float)i * (float)i + (float)k * (float)k) / Rr;
    if (!(rho < 1.0f))
        return false;
    // This height is not that of a true sphere, so (nx, ny, z) is no unit vector and its length is
    // divided out below through n2. As rho is below 1, z stays above zero.
    const float z = std::sqrt(1.0f - rho);
    const float nx = (float)k / Rr, ny = (float)i / Rr;
    const float S = v.L[0] * nx + v.L[1] * ny + v.L[2] * z;
    // Negative products are lit. At phase 0.5 L is about (0, 0, -2) and the whole disc shines; at
    // phase 0 it is (0, 0, 2) and no point does.
    if (!(S < 0.0f))
        return false;
    const float n2 = nx * nx + ny * ny + z * z;
    // At the centre of a full moon S = -2, n2 = 1 and L2 = 4, so shade = 2 / 2 * 0.99 + 0.01 = 1.
    // The extra factor z darkens the rim.
    shade = -S / std::sqrt(n2 * v.L2) * z * 0.99f + 0.01f;
    return true;
}

inline uint16_t cap16(float x)
{
    const int v = MP_fxSatInt(x);
    return (uint16_t)(v > 65535 ? 65535 : (v < 0 ? 0 : v));
}

void MP_Task_calcPixelMoonBase(TaskFuncParams tp)
{
    const MoonVars& v = *(const MoonVars*)tp.vars;
    const int E = MP_fxSatInt(v.R + 1.0f);
    for (int row = tp.first; row < tp.end; ++row) {
        const int i = row + v.offset;
        const int64_t y = (int64_t)v.cy + i;
        // Rows do not wrap, even in a panorama, so tasks with different rows write different layer
        // rows.
        if (y < 0 || y >= v.f.height)
            continue;
        for (int k = -E; k < E; ++k) {
            const int x = moonColumn(v, k);
            if (x < 0)
                continue;
            float rho, shade;
            if (!ballShade(v, k, i, v.R, rho, shade))
                continue;
            // E, not the radius, scales the coordinates, so the drawn square spans the texture:
            // for tw = 512 and E = 272, k = -272 reads at 0 and k = 136 at 384. The surface is
            // laid on flat, without bending towards the rim.
            const MP_float3 t = MP_tex2D8intBilinear(v.tw, v.th, v.texture,
                                                     (float)v.tw * (0.5f + 0.5f * (float)k / (float)E),
                                                     (float)v.th * (0.5f + 0.5f * (float)i / (float)E));
            const float tex[3] = {t.x, t.y, t.z};
            uint16_t* px = v.layer + ((size_t)y * (size_t)v.f.width + (size_t)x) * 3;
            for (int c = 0; c < 3; ++c)
                px[c] = cap16(65535.0f * v.colour[c] * tex[c] * shade);
        }
    }
}

void MP_Task_calcPixelMoonGlow(TaskFuncParams tp)
{
    const MoonVars& v = *(const MoonVars*)tp.vars;
    const int E = MP_fxSatInt(v.R + 1.0f);
    for (int row = tp.first; row < tp.end; ++row) {
        const int i = row + v.offset;
        const int64_t y = (int64_t)v.cy + i;
        if (y < 0 || y >= v.f.height)
            continue;
        for (int k = -E; k < E; ++k) {
            const int x = moonColumn(v, k);
            if (x < 0)
                continue;
            float rho, shade;
            if (!ballShade(v, k, i, v.R, rho, shade))
                continue;
            const float K = (1.0f - rho) * v.phase * shade;
            uint16_t* px = v.layer + ((size_t)y * (size_t)v.f.width + (size_t)x) * 3;
            for (int c = 0; c < 3; ++c) {
                // Adds to what the base pass left, in 64 bits so that the sum cannot overflow
                // before the cap. With full glow and a full moon the centre gets 3 * 0.25 * 1.5 =
                // 1.125 of a white channel and saturates.
                const int64_t a = (int64_t)px[c] + MP_fxSatInt(65535.0f * v.colour[c] * v.glow * 0.25f * K);
                px[c] = (uint16_t)(a > 65535 ? 65535 : (a < 0 ? 0 : a));
            }
        }
    }
}

}  // namespace

// The fast main pass's mix of a channel X with its layer value M at c = int(16384 I).
uint16_t MP_MoonMix(uint16_t X, uint16_t M, int c)
{
    // The sum reduces to 16384 X + c M, so X = 40000, M = 20000, c = 8192 gives 819200000 >> 14 =
    // 50000. The limit below is 2^30 - 1, the last value whose shift still fits 16 bits.
    const int64_t v = (int64_t)(16384 - c) * X + (int64_t)c * ((int64_t)X + M);
    if (v > 1073741823)
        return 65535;
    return (uint16_t)(v < 0 ? 0 : (v >> 14));
}

namespace {

void MP_Task_calcPixelMoonReduced(TaskFuncParams tp)
{
    const MoonVars& v = *(const MoonVars*)tp.vars;
    const int c = MP_fxSatInt(16384.0f * v.I);
    const size_t w = (size_t)v.f.width;
    for (size_t i = (size_t)tp.first * w * 3; i < (size_t)tp.end * w * 3; ++i)
        v.f.destination[i] = MP_MoonMix(v.f.source[i], v.layer[i], c);
}

void MP_Task_calcPixelMoon(TaskFuncParams tp)
{
    const MoonVars& v = *(const MoonVars*)tp.vars;
    MP_EffectFullRows(v.f, tp.params, MoonRows::Shapes, tp.first, tp.end, [&](MP_float3 c, size_t i) {
        const float X[3] = {c.x, c.y, c.z};
        float e[3];
        for (int k = 0; k < 3; ++k) {
            const float x = ((float)v.layer[i * 3 + k] * MP_FX_UNIT + X[k]) * v.I + X[k] * (1.0f - v.I);
            e[k] = x < 1.0f ? x : 1.0f;
        }
        return MP_float3{e[0], e[1], e[2]};
    });
}

}  // namespace

int MP_calcPixelMoon(unsigned int width, unsigned int height, unsigned short* source, unsigned short* destination,
                     unsigned int, unsigned int, MP_Params* params)
{
    using namespace MoonRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    const auto& p = params->p;
    uint16_t* layer = static_cast<uint16_t*>(MP_EffectScratch(w, h, 6));
    const unsigned char* texture = static_cast<const unsigned char*>(MP_UI_GetTexturePointer(kMoonSlot));
    const int tw = MP_UI_GetTextureSizeX(kMoonSlot), th = MP_UI_GetTextureSizeY(kMoonSlot);
    if (!layer || !texture || tw < 1 || th < 1)
        return -1;
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0)
        return -1;
    // The layer must start black: the base pass does not write pixels outside the disc, and the
    // glow adds to whatever the layer holds.
    std::memset(layer, 0, (size_t)w * (size_t)h * 6u);
    MoonVars& v = s_moon;
    v = MoonVars{};
    v.f.width = w;
    v.f.height = h;
    v.f.source = source;
    v.f.destination = destination;
    MP_EffectSetBlend(v.f, params, Layer);
    v.R = 1.0f + 0.5f * MP_fxFraction(p[Size][0]) * (float)(w < h ? w : h);
    const float phase = MP_fxSlider(p[Phase][0]);
    const float theta = 2.0f * 3.14159265f * phase;
    const float s = std::sin(theta), co = std::cos(theta);
    v.L[0] = 2.0f * s;
    v.L[1] = -0.4f * s;
    v.L[2] = 2.0f * co;
    v.L2 = 4.0f * s * s + 0.16f * s * s + 4.0f * co * co;
    // Colour 0 is white, 0.5 is (255, 240, 96) and 1 is (255, 96, 32). Both branches give the same
    // colour at f = 1, so the tint has no jump.
    const float f = 2.0f * MP_fxSlider(p[Colour][0]);
    if (f < 1.0f) {
        v.colour[0] = 255.0f / 255.0f;
        v.colour[1] = (240.0f * f + 255.0f * (1.0f - f)) / 255.0f;
        v.colour[2] = (96.0f * f + 255.0f * (1.0f - f)) / 255.0f;
    } else {
        const float hh = f - 1.0f;
        v.colour[0] = 255.0f / 255.0f;
        v.colour[1] = (240.0f * (1.0f - hh) + 96.0f * hh) / 255.0f;
        v.colour[2] = (96.0f * (1.0f - hh) + 32.0f * hh) / 255.0f;
    }
    const float glow = MP_fxFraction(p[Glow][0]);
    const float Rg = (6.0f * glow + 1.0f) * v.R;
    v.glow = 3.0f * glow;
    // Weights the halo by closeness to full moon: 0 at phase 0 or 1, 0.75 at 0.25 and 1.5 at 0.5.
    v.phase = (1.0f - 2.0f * std::fabs(phase - 0.5f)) * 1.5f;
    v.cx = MP_fxSatInt(MP_fxSlider(p[Position][0]) * (float)w);
    v.cy = MP_fxSatInt(MP_fxSlider(p[Position][1]) * (float)h);
    v.texture = texture;
    v.tw = tw;
    v.th = th;
    v.I = MP_fxSlider(p[Intensity][0]);
    v.panorama = MP_UI_GetPanoramaMode() != 0;
    v.layer = layer;
    // M equals E in the task, so band rows 0 to 2M - 1 stand for offsets -M to M - 1 and cover the
    // square: R = 271 gives M = 272 and 544 rows.
    const int M = MP_fxSatInt(1.0f + v.R);
    v.offset = -M;
    MP_EffectMainPass(MP_Task_calcPixelMoonBase, &v, params, 2 * M, 0);
    const int P = MP_fxSatInt(1.0f + Rg);
    // Radius and offset may change only once the base pass is done, since its tasks read the same
    // struct. Glow 0.5 widens the radius fourfold, from 271 to 1084.
    v.R = Rg;
    v.offset = -P;
    MP_EffectMainPass(MP_Task_calcPixelMoonGlow, &v, params, 2 * P, 0);
    const bool full = MP_EffectFullPassNeeded(params, Layer);
    MP_EffectMainPass(full ? MP_Task_calcPixelMoon : MP_Task_calcPixelMoonReduced, &v, params, h, 8);
    return 0;
}
