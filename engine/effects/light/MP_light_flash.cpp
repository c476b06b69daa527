// Lightning ("Blitz"): a seeded bolt walks from the start of the user's line
// towards its end with a random zig-zag, fading as its energy runs out and
// forking into weaker branches that fork again; every step paints a soft disc
// into a float glow buffer. The glow is added to the picture, blurred into an
// aura that is added once more, and the result goes through the layer blend.
// The bolt is traced on the driver's thread; only the additions and the blend
// run as band passes.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "effects/light/MP_light_drivers.h"
#include "effects/frame/MP_effect_args.h"
#include "effects/light/MP_light.h"
#include "effects/light/MP_light_rows.h"

namespace {

// Each MP_calcFlash call adds 1 on entry and takes it off at both exits, so this measures how
// deeply forks are nested, not how many were drawn.
int _flashes = 0;  // the number of bolt traces currently active

struct FlashVars {
    int width = 0, height = 0;
    float c = 0.0f;
    const uint16_t* input = nullptr;
    uint16_t* output = nullptr;
    const float* glow = nullptr;
};
// The band tasks read this one block through a pointer and the driver changes c and input between
// its two passes, so two flashes must not run at once.
FlashVars s_flash;

struct Bolt {
    float* glow;
    int w, h;
    MP_Params* params;
    float Y;
    float colour[3];
    float g;
};

// Weights each pixel by (1 - q)^4, q being squared distance over squared radius: at half the
// radius q is 0.25 and the weight about 0.32. Overlapping discs simply add up; the limit comes
// when the glow is added to the picture.
void paintDisc(const Bolt& b, int px, int py, float U, float A, float V)
{
    const int r = MP_fxSatInt(U);
    // If the geometry shrinks a disc of radius 1 or more below one pixel, it vanishes; a bolt that
    // is thinner than a pixel from the start still paints its centre.
    if (!(r >= 1 || A < 1.0f))
        return;
    const float U2 = U * U;
    const int y0 = py - r < 0 ? 0 : py - r, y1 = py + r > b.h - 1 ? b.h - 1 : py + r;
    const int x0 = px - r < 0 ? 0 : px - r, x1 = px + r > b.w - 1 ? b.w - 1 : px + r;
    for (int qy = y0; qy <= y1; ++qy)
        for (int qx = x0; qx <= x1; ++qx) {
            const float dx = (float)(qx - px), dy = (float)(qy - py);
            const float q = (dx * dx + dy * dy) / U2;
            // The negated test also drops the NaN that U = 0 gives at the centre.
            if (!(q < 1.0f))
                continue;
            const float t = 1.0f - q, t2 = t * t, f = V * (t2 * t2);
            float* o = b.glow + ((size_t)qy * (size_t)b.w + (size_t)qx) * 3;
            o[0] += b.colour[0] * f;
            o[1] += b.colour[1] * f;
            o[2] += b.colour[2] * f;
        }
}

// Remaining energy M sets the brightness and falls by e per step. For the main bolt e is 0.5 /
// len: with len 1000 and E = 1 it takes about 2000 steps of roughly 0.7 pixels, enough to pass the
// end point.
void MP_calcFlash(const Bolt& b, bool main, float A, float E, float e, float N0, float x, float y, float vsx,
                  float vsy)
{
    ++_flashes;
    if (!(E >= 0.001f) || !(A > 0.0f)) {
        --_flashes;
        return;
    }
    float vx = vsx, vy = vsy, M = E, N = N0;
    while (M >= 0.001f) {
        const int px = MP_fxSatInt(x), py = MP_fxSatInt(y);
        const bool inside = px >= 0 && px < b.w && py >= 0 && py < b.h;
        float U = A;
        if (b.params->geometry_needed != 0 && inside)
            U = A * MP_calcGeometryMethodOpacity(px, py, b.w, b.h, FlashRows::Shapes, b.params);
        float V = M;
        // Fades the main bolt in from 0 over its first 5 % of energy: with E = 1 and M = 0.98, V
        // is 0.39. At M = 0.95 E the formula gives M itself, so there is no jump.
        if (main && M > 0.95f * E)
            V = (E - M) * M / (0.05f * E);
        paintDisc(b, px, py, U, A, V);
        x += vx;
        y += vy;
        // The draws stay in separate statements because their order decides the shape: the same
        // seed must meet the same sequence, including the draws a fork uses up before its parent
        // goes on.
        const int r1 = MP_rand();
        const int r2 = MP_rand();
        const float s = 0.5f * M + 0.5f;
        // One eighth of the straight direction is mixed back in at each step, so the random kicks
        // bend the path without turning it away for good. The kicks weaken as M falls.
        vx = 0.875f * (vx + (float)((r1 & 0x7FFF) - 16384) / 16384.0f * 0.5f * s * b.Y) + 0.125f * vsx;
        vy = 0.875f * (vy + (float)((r2 & 0x7FFF) - 16384) / 16384.0f * 0.5f * s * b.Y) + 0.125f * vsy;
        M -= e;
        N += b.g;
        if (_flashes < 300) {
            const int r3 = MP_rand();
            // N is the chance of a fork at this step. It grows by b.g per step and is not reset by
            // a fork: at N = 0.07 about 7 steps in 100 fork.
            if ((r3 & 0x7FFF) < MP_fxSatInt(32767.0f * N)) {
                const int r4 = MP_rand();
                const float k = (float)(r4 & 0x7FFF) / 32767.0f * 0.25f + 0.5f;
                // A fork gets 0.5 to 0.75 of the radius and remaining energy, so nested forks die
                // out. It aims halfway between the straight and the current direction.
                MP_calcFlash(b, false, k * A, k * M, 0.001f, N0, x, y, (vsx + vx) / 2.0f, (vsy + vy) / 2.0f);
            }
        }
    }
    --_flashes;
}

}  // namespace

void MP_TaskAddGlow_calcPixelFlash(TaskFuncParams tp)
{
    const FlashVars& v = *(const FlashVars*)tp.vars;
    const size_t w = (size_t)v.width;
    for (size_t i = (size_t)tp.first * w * 3; i < (size_t)tp.end * w * 3; ++i) {
        const float x = (float)v.input[i] * MP_FX_UNIT + v.c * v.glow[i];
        v.output[i] = MP_fxStoreClamped(x < 1.0f ? x : 1.0f);
    }
}

int MP_calcPixelFlash(unsigned int width, unsigned int height, unsigned short* source, unsigned short* destination,
                      unsigned int, unsigned int, MP_Params* params)
{
    using namespace FlashRows;
    if (!MP_EffectArgsOk(width, height, source, destination, params))
        return 0;
    const int w = (int)width, h = (int)height;
    const auto& p = params->p;
    const float psf = params->previewscalingfactor;
    const float aura = MP_fxFraction(p[Aura][0]);
    const int ka = MP_fxSatInt((float)(w < h ? w : h) * 0.45f * aura * psf);
    float* glow = static_cast<float*>(MP_EffectScratch(w, h, 12));
    uint16_t* mid = glow ? MP_EffectAllocPicture(w, h, 6) : nullptr;
    if (!mid) {
        C_AddMessage(_category, _progressstart + _progressdelta);
        return -1;
    }
    MP_LightTimer timer;
    timer.start();
    if (MP_calcPrepareGeometry(w, h, Shapes, params) != 0) {
        std::free(mid);
        C_AddMessage(_category, _progressstart + _progressdelta);
        return -1;
    }
    // The discs are added onto the buffer, so it must start at zero.
    std::memset(glow, 0, (size_t)w * (size_t)h * 12u);
    timer.line("%8.2f ms Clear Buffer\r\n");

    MP_LightReseed(MP_lightCount(p[Variation][0], 1000.0f));
    _flashes = 0;
    // Maps 0..1 to -0.02..1.02 of the picture, so the line can start or end just outside it: at
    // width 1000, from -20 to 1020.
    const float sx = (MP_fxFraction(p[Position][0]) * 1.04f - 0.02f) * (float)w;
    const float sy = (MP_fxFraction(p[Position][1]) * 1.04f - 0.02f) * (float)h;
    const float tx = (MP_fxFraction(p[Position][2]) * 1.04f - 0.02f) * (float)w;
    const float ty = (MP_fxFraction(p[Position][3]) * 1.04f - 0.02f) * (float)h;
    const float len = std::sqrt((tx - sx) * (tx - sx) + (ty - sy) * (ty - sy));
    Bolt b{glow, w, h, params, MP_fxFraction(p[Dynamics][0]) * 2.0f, {0, 0, 0},
           std::pow(MP_fxFraction(p[Branching][0]), 1.5f) * 0.00007f};
    for (int ch = 0; ch < 3; ++ch)
        b.colour[ch] = MP_fxSlider(p[Hue][2 + ch]);
    // A line of length 0 has no direction: the bolt stays put (its one step
    // has brightness 0 anyway).
    const float vsx = len > 0.0f ? (tx - sx) / len * 0.70710677f : 0.0f;
    const float vsy = len > 0.0f ? (ty - sy) / len * 0.70710677f : 0.0f;
    MP_calcFlash(b, true, (1.0f + MP_fxFraction(p[Width][0]) * 15.0f) * psf,
                 MP_fxFraction(p[Energy][0]), 0.5f / len, 0.0f, sx, sy, vsx, vsy);
    timer.line("%8.2f ms Calc Streaks\r\n");
    C_AddMessage(_category, _progressstart + 0.1f * _progressdelta);

    FlashVars& v = s_flash;
    // The sharp glow is added first because the blur below overwrites it. Working in mid keeps
    // source intact for the layer blend.
    v = FlashVars{w, h, 1.0f, source, mid, glow};
    MP_EffectMainPass(MP_TaskAddGlow_calcPixelFlash, &v, params, h, 0);
    timer.line("%8.2f ms Add Streaks to Image\r\n");
    C_AddMessage(_category, _progressstart + 0.2f * _progressdelta);
    MP_MT_BlurFloat3BufferKernelSize(ka, 8, w, h, glow, glow, 0, 12);
    timer.line("%8.2f ms gauss-soften Aura\r\n");
    v.c = aura * 13.0f;
    v.input = mid;
    MP_EffectMainPass(MP_TaskAddGlow_calcPixelFlash, &v, params, h, 0);
    timer.line("%8.2f ms Add Aura to Image\r\n");
    C_AddMessage(_category, _progressstart + 0.9f * _progressdelta);
    const int mode = (int)MP_fxSlider(p[Layer][0]);
    const float opacity = MP_fxSlider(p[Layer][1]) * 0.01f;
    if (mode > 0 || opacity < 1.0f || params->geometry_needed != 0)
        MP_LightLayerPass(w, h, source, mid, destination, mode, opacity, params);
    else
        MP_EffectCopyResult(destination, mid, w, h);
    std::free(mid);
    C_AddMessage(_category, _progressstart + _progressdelta);
    return 0;
}
