// The slope-and-light machinery of the relief effects (wax image, soft relief,
// foil): surface slopes from luminance differences in the superquadric window,
// the absolute cosine between the surface normal and the light, and the light
// table that turns it into a brightness factor. Plain arithmetic; the passes
// live in the effect files.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "effects/frame/MP_effect_frame.h"
#include "effects/frame/MP_effect_walker.h"
#include "hdr/MP_calc_hdr.h"

// The light vector and the light-table exponent of one run.
struct MP_PaintLight {
    float lx = 0.0f, ly = 0.0f, lz = 0.1f;
    float e = 1.0f;
};

// Slope sums of one window: samples d = Lc - L weighted by W(dx) across and,
// per row, the row sum weighted by W(dy). W and A are the slope weights of the
// frame's table (W at 50 + j, A = |W| at 1051 + j).
struct MP_PaintSlopeAcc {
    const float* lum;
    const float* W;  // W(j) at W[j]
    const float* A;  // A(j) at A[j]
    float Lc;
    float gx = 0.0f, sx = 0.0f, gy = 0.0f, sy = 0.0f;
    float row = 0.0f;
    int count = 0;
    void beginRow(int)
    {
        row = 0.0f;
        count = 0;
    }
    void visit(int, int kx, size_t index)
    {
        const float d = Lc - lum[index];
        gx += d * W[kx];
        sx += A[kx];
        row += d;
        ++count;
    }
    void endRow(int ky)
    {
        gy += row * W[ky];
        sy += (float)count * A[ky];
    }
};

// Normalised slopes: G * norm / S where S > 0.
inline void MP_PaintSlopes(const MP_PaintSlopeAcc& a, float norm, float& Gx, float& Gy)
{
    Gx = a.gx;
    Gy = a.gy;
    if (a.sx > 0.0f)
        Gx = Gx * norm / a.sx;
    if (a.sy > 0.0f)
        Gy = Gy * norm / a.sy;
}

// The absolute cosine between the normal (Gx, Gy, 1) and the light.
inline float MP_PaintFacing(float Gx, float Gy, const MP_PaintLight& l)
{
    return std::fabs(Gx * l.lx + Gy * l.ly + l.lz) /
           (std::sqrt(Gx * Gx + Gy * Gy + 1.0f) * std::sqrt(l.lx * l.lx + l.ly * l.ly + l.lz * l.lz));
}

// The light-table index of a facing measure (truncated, held to the table).
inline uint32_t MP_PaintLightIndex(float s) { return MP_fxSat16(s * 65535.0f); }

// One entry of the light table: (i / 65535)^e * (e / 2 + 1).
inline float MP_PaintLightEntry(int i, float e)
{
    return std::pow((float)i * MP_FX_UNIT, e) * (e / 2.0f + 1.0f);
}

// Table pre-pass of the light table into MP_temp_table; vars -> MP_PaintLight.
void MP_PaintLightTablePass(TaskFuncParams tp);

// The radius of a relief effect: trunc(50 * p[Radius][0] * psf * ukm), held to 1..50
// (the slope weights cover offsets -50..50); the plastics' Details is the same row.
int MP_PaintReliefRadius(const MP_Params* params);

// The walk of a relief window: radius r, step 1, row half-widths at most r.
MP_Walk MP_PaintReliefWalk(int width, int height, int r, const MP_Params* params);
