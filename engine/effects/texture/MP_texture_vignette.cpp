// "Struktur (Vignette)" and "Struktur (Projektion)": a grey texture used as a
// map. The vignette darkens or lightens the picture by the green channel of a
// mask texture seen through a window of 75 % of its size that the position
// slides and the rounding bends; the projection throws the picture onto a
// scene whose red channel is its brightness and whose green channel its
// depth, so farther surfaces show the picture smaller and darker.
#include <cmath>

#include "effects/texture/MP_texture_drivers.h"
#include "effects/geometry/MP_geometry.h"
#include "effects/texture/MP_texture_overlay.h"
#include "effects/texture/MP_texture_rows.h"

namespace {

// ---- vignette -------------------------------------------------------------------------------------------

struct VignetteVars {
    MP_EffectFrameVars f;
    // v is the signed strength, -2..2 with 0 neutral, q the bending exponent, 1..2, and px and py
    // slide the window. The driver sets all four before any pass reads them.
    float v = 0.0f, q = 1.0f, px = 0.5f, py = 0.5f;
    MP_OvTexture tex;
};
VignetteVars s_vignette;

// Tabulates the bend |n|^q once per run, so the horizontal bend costs vignetteFactor a lookup per
// pixel instead of a power. It reads v.q, which therefore has to be set before the plan runs.
void MP_TaskPre1_calcPixelStructureVignette(TaskFuncParams tp)
{
    const VignetteVars& v = *(const VignetteVars*)tp.vars;
    for (int k = tp.first; k < tp.end; ++k)
        MP_temp_table[k] = std::pow((float)k / 65535.0f, v.q);
}

// The factor of pixel x in a row whose bent vertical position is wy.
inline float vignetteFactor(const VignetteVars& v, int x, float ty)
{
    const float nx = 2.0f * ((float)x / (float)v.f.width - 0.5f);
    // nx runs from -1 at the left edge to just below 1, so its magnitude scales to an index of at
    // most 65535. The sign is left out for the lookup and put back in the next step, which keeps
    // the bend symmetric about the centre.
    const float ax = MP_temp_table[(uint32_t)(int)(std::fabs(nx) * 65535.0f) & 0xFFFFu];
    const float wx = nx < 0.0f ? -ax : ax;
    // The bent position fills 75 % of the texture width and px shares out the remaining 25 %: px
    // 0.5 covers 0.125..0.875, px 1 covers 0..0.75. With px 0.5 and nx 0.5, q 1 reads at 0.6875 of
    // the width, while q 2 bends nx to 0.25 and reads at 0.59375.
    const float tx = ((wx * 0.5f + 0.5f) * 0.75f + 0.25f * (1.0f - v.px)) * (float)v.tex.width;
    const float g =
        (float)MP_tex2D8intBilinearGreenToInt(v.tex.width, v.tex.height, v.tex.bytes(), tx, ty) / 65535.0f;
    // A white mask (g 1) gives factor 1 at any strength. A black one gives 1 - v, so strength 2
    // yields -1, which the passes clamp to black, and strength -2 yields 3, a threefold
    // brightening.
    return 1.0f + v.v * (g - 1.0f);
}

// The vertical twin of the window mapping in vignetteFactor. It is needed once per row, so it
// takes the power directly; exponent and 75 % window have to match the horizontal ones or the
// vignette loses its symmetry.
inline float vignetteRow(const VignetteVars& v, int y)
{
    const float ny = 2.0f * ((float)y / (float)v.f.height - 0.5f);
    const float ay = std::pow(std::fabs(ny), v.q);
    const float wy = ny < 0.0f ? -ay : ay;
    return ((wy * 0.5f + 0.5f) * 0.75f + 0.25f * (1.0f - v.py)) * (float)v.tex.height;
}

inline float clamp01(float c) { return c < 0.0f ? 0.0f : (c > 1.0f ? 1.0f : c); }

void MP_Task_calcPixelStructureVignette(TaskFuncParams tp)
{
    const VignetteVars& v = *(const VignetteVars*)tp.vars;
    for (int y = tp.first; y < tp.end; ++y) {
        const float ty = vignetteRow(v, y);
        for (int x = 0; x < v.f.width; ++x)
            MP_EffectFullPixel(v.f, tp.params, StructureVignetteRows::Shapes, x, y, [&](MP_float3 s, size_t) {
                const float f = vignetteFactor(v, x, ty);
                // The factor reaches from -1 to 3, so each channel is limited to 0..1 before the
                // colour is handed back to the frame.
                return MP_float3{clamp01(s.x * f), clamp01(s.y * f), clamp01(s.z * f)};
            });
    }
}

void MP_Task_calcPixelStructureVignetteReduced(TaskFuncParams tp)
{
    const VignetteVars& v = *(const VignetteVars*)tp.vars;
    for (int y = tp.first; y < tp.end; ++y) {
        const float ty = vignetteRow(v, y);
        const size_t row = (size_t)y * (size_t)v.f.width * 3;
        for (int x = 0; x < v.f.width; ++x) {
            const uint16_t* in = v.f.source + row + (size_t)x * 3;
            uint16_t* out = v.f.destination + row + (size_t)x * 3;
            const float f = vignetteFactor(v, x, ty);
            // Works on the 16-bit values directly, without the detour over 0..1. The product can
            // be negative or exceed 65535, so it has to be saturated before the narrowing cast.
            for (int c = 0; c < 3; ++c)
                out[c] = (uint16_t)MP_fxSat16((float)in[c] * f);
        }
    }
}

// ---- projection -----------------------------------------------------------------------------------------

struct ProjectionVars {
    MP_EffectFrameVars f;
    // a is the picture's share against the scene's own brightness, o an offset added to the depth.
    float a = 0.5f, o = 0.0f;
    bool mirror = true;
    MP_OvTexture tex;
};
ProjectionVars s_projection;

inline MP_float3 projectionColour(const ProjectionVars& v, int x, int y)
{
    const float U = (float)x / (float)v.f.width, V = (float)y / (float)v.f.height;
    const MP_float2 t = MP_tex2D8intBilinearRG(v.tex.width, v.tex.height, v.tex.bytes(), U * (float)v.tex.width,
                                               V * (float)v.tex.height);
    const float z = t.y;
    // z and o are not negative, so the divisor is at least 1 and k at most 1. With o 0, depth 0
    // reads the whole picture, while depth 1 gives k 0.5 and spreads only its middle, 0.25..0.75,
    // over the same width.
    const float k = 1.0f / (z + 1.0f + v.o);
    float u = (U - 0.5f) * k + 0.5f, w = (V - 0.5f) * k + 0.5f;
    // Flips both axes, which amounts to a half turn about the centre.
    if (v.mirror) {
        u = 1.0f - u;
        w = 1.0f - w;
    }
    MP_float3 P{0.0f, 0.0f, 0.0f};
    // A position outside the picture, 1 itself included, leaves P black, so only the scene's
    // brightness remains there. The picture is read away from x, y, so the source must not be
    // written while the pass runs.
    if (u >= 0.0f && u < 1.0f && w >= 0.0f && w < 1.0f)
        P = MP_tex2D16intBilinear(v.f.width, v.f.height, v.f.source, u * (float)v.f.width, w * (float)v.f.height);
    // Depth dims the light from 1 at z 0 to a half at z 1. For example a 0.5, picture 0.8, scene
    // red 0.6 and z 1 give (0.4 + 0.3) * 0.5 = 0.35.
    const float d = (1.0f - z) * 0.5f + 0.5f;
    const float b = (1.0f - v.a) * t.x;
    return MP_float3{(P.x * v.a + b) * d, (P.y * v.a + b) * d, (P.z * v.a + b) * d};
}

void MP_Task_calcPixelStructureProjection(TaskFuncParams tp)
{
    const ProjectionVars& v = *(const ProjectionVars*)tp.vars;
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < v.f.width; ++x)
            MP_EffectFullPixel(v.f, tp.params, StructureProjectionRows::Shapes, x, y,
                               [&](MP_float3, size_t) { return projectionColour(v, x, y); });
}

void MP_Task_calcPixelStructureProjectionReduced(TaskFuncParams tp)
{
    const ProjectionVars& v = *(const ProjectionVars*)tp.vars;
    for (int y = tp.first; y < tp.end; ++y)
        for (int x = 0; x < v.f.width; ++x) {
            uint16_t* out = v.f.destination + ((size_t)y * (size_t)v.f.width + (size_t)x) * 3;
            const MP_float3 e = projectionColour(v, x, y);
            out[0] = MP_fxStoreClamped(e.x);
            out[1] = MP_fxStoreClamped(e.y);
            out[2] = MP_fxStoreClamped(e.z);
        }
}

}  // namespace

int MP_calcPixelStructureVignette(unsigned int width, unsigned int height, unsigned short* source,
                                  unsigned short* destination, unsigned int, unsigned int dbpp, MP_Params* params)
{
    using namespace StructureVignetteRows;
    if (!MP_ovArgsValid(width, height, source, destination, params))
        return 0;
    VignetteVars& v = s_vignette;
    // The block is static and shared by all calls, so it is reset first; doing this after the
    // texture fetch would discard v.tex.
    v = VignetteVars{};
    if (!MP_ovTexture(MP_ovSlot(240, 260, params->p[Type][0]), 3, 2, 2, v.tex))
        return -1;
    // The middle of the slider is neutral: 0.5 gives 0, 0.75 gives 1, which multiplies the picture
    // by the mask itself, and values below 0.5 lighten.
    v.v = 4.0f * MP_ovFraction(params, Vignette) - 2.0f;
    v.q = 1.0f + MP_ovFraction(params, Rounding);
    v.px = MP_ovValue(params, Position, 0);
    v.py = MP_ovValue(params, Position, 1);
    // Every pixel depends on the source and the texture alone.
    const MP_GeoPlan plan{Shapes, Layer, 4, MP_TaskPre1_calcPixelStructureVignette, MP_Task_calcPixelStructureVignette,
                          MP_Task_calcPixelStructureVignetteReduced, true};
    return MP_geoRunPlan(plan, v.f, &v, (int)width, (int)height, source, destination, dbpp, params);
}

int MP_calcPixelStructureProjection(unsigned int width, unsigned int height, unsigned short* source,
                                    unsigned short* destination, unsigned int, unsigned int dbpp, MP_Params* params)
{
    using namespace StructureProjectionRows;
    if (!MP_ovArgsValid(width, height, source, destination, params))
        return 0;
    ProjectionVars& v = s_projection;
    v = ProjectionVars{};
    if (!MP_ovTexture(MP_ovSlot(340, 345, params->p[Type][0]), 3, 2, 2, v.tex))
        return -1;
    // Keeps the share within 0.1..0.9, so neither the picture nor the scene vanishes completely.
    v.a = 0.8f * MP_ovFraction(params, Exposure) + 0.1f;
    // Slider 0 gives an offset of about 0.68, slider 1 gives 0. A smaller offset makes depth count
    // more: k falls from 1 to 0.5 between near and far at offset 0, but only from about 0.59 to
    // 0.37 at 0.68.
    v.o = 1.0f - std::sqrt(0.1f + 0.9f * MP_ovFraction(params, Perspective));
    v.mirror = MP_ovFraction(params, Reflection) > 0.5f;
    // The pass reads the source only and writes the scratch picture.
    const MP_GeoPlan plan{Shapes, Layer, 4, nullptr, MP_Task_calcPixelStructureProjection,
                          MP_Task_calcPixelStructureProjectionReduced, true};
    return MP_geoRunPlan(plan, v.f, &v, (int)width, (int)height, source, destination, dbpp, params);
}
