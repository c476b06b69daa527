// Plain single-threaded evaluations of the light effects, written from their
// descriptions with the engine's services only (local contrast, blurs,
// geometry, layer blend, random generator). Streak glows are summed in the
// same 64-bit fixed point as the drivers (2^32 units per glow unit), so the
// comparison is exact.
#pragma once

#include <ostream>

#include <cstdint>
#include <vector>

#include "core/MP_calc.h"
#include "core/MP_calccl.h"

namespace lightref {

using Image = std::vector<uint16_t>;

// The streak radius max(1, trunc(25 psf ukm)) and a block with the window
// half-widths prepared for it (what the kernel launcher does).
int streakRadius(const MP_Params& p);
void prepareWindow(MP_Params& p);

// The gradient field of a picture (three 16-bit channels per pixel).
Image gradientField(const Image& img, int w, int h, const MP_Params& p);

Image kirlian(const Image& src, int w, int h, const MP_Params& p);
Image softKirlian(const Image& src, int w, int h, const MP_Params& p);
Image fluidKirlian(const Image& src, int w, int h, const MP_Params& p);
Image smoke(const Image& src, int w, int h, const MP_Params& p);
Image fire(const Image& src, int w, int h, const MP_Params& p);

Image flash(const Image& src, int w, int h, const MP_Params& p);
Image rain(const Image& src, int w, int h, const MP_Params& p);
Image hatching(const Image& src, int w, int h, const MP_Params& p);

Image bloom(const Image& src, int w, int h, const MP_Params& p);
Image neon(const Image& src, int w, int h, const MP_Params& p);
Image aura(const Image& src, int w, int h, const MP_Params& p);
Image intense(const Image& src, int w, int h, const MP_Params& p);
Image lightPaint(const Image& src, int w, int h, const MP_Params& p);
Image lensGlow(const Image& src, int w, int h, const MP_Params& p);
Image lensFlare(const Image& src, int w, int h, const MP_Params& p);
Image rainbow(const Image& src, int w, int h, const MP_Params& p);
// The moon reads texture slot 1 (8-bit RGB) as the engine holds it.
Image moon(const Image& src, int w, int h, const MP_Params& p);
Image stars(const Image& src, int w, int h, const MP_Params& p);
Image polarLight(const Image& src, int w, int h, const MP_Params& p);
// Every light driver with its catalogue defaults (p[row][0..4]) and its
// mask-curve row (-1 none), and a block prepared as the kernel launcher does.
struct LightDefault {
    const char* kernel;
    MP_KernelDriver driver;
    float p[10][5];
    int spline;
};
const std::vector<LightDefault>& lightDefaults();
inline void PrintTo(const LightDefault& d, std::ostream* os) { *os << d.kernel; }
MP_Params lightParams(const LightDefault& d, int w, int h, float psf = 1.0f);
// Fills texture slot 1 with a generated moon surface (content ours).
void moonTexture(int w = 64, int h = 48);

// The window radius the kernel launcher prepares for the bloom: r0 of its
// radius slider (at least 1).
int bloomWindow(const MP_Params& p);

// The normalised Kirlian glow (three floats per pixel, row order).
std::vector<float> kirlianGlow(const Image& src, int w, int h, const MP_Params& p);

}  // namespace lightref
