// What the geometry, frame and motion-blur drivers share beyond the effect
// frame: reading their controls safely, the inside test of a remap, the sine
// table index, the scratch picture and the column-band runner of the
// reflection.
//
// Controls: a slider's value is a fraction 0..1 by construction; values from
// damaged presets are held to 0..1 (non-finite as 0). Positions, lines and
// colours keep their value but count as 0 when not finite. A sample position
// that is not a finite number inside the picture counts as outside, so no
// float reaches an int conversion it does not fit.
#pragma once

#include <cstdint>

#include "effects/frame/MP_effect_frame.h"
#include "core/MP_vectorstate.h"

// Slider value of row `row` held to 0..1.
inline float MP_geoSlider(const MP_Params* p, int row) { return MP_fxFraction(p->p[row][0]); }
// Any other control value (position, line, colour), non-finite as 0.
inline float MP_geoValue(const MP_Params* p, int row, int k) { return MP_fxSlider(p->p[row][k]); }
// The preview scale as a loop or sample count may use it: 0..1.
inline float MP_geoPreviewScale(const MP_Params* p) { return MP_fxFraction(p->previewscalingfactor); }

// 0 <= x < w and 0 <= y < h (false for NaN).
inline bool MP_geoInside(float x, float y, float w, float h) { return x >= 0.0f && x < w && y >= 0.0f && y < h; }

// Index of a 65,536-entry periodic table: the truncation of v taken modulo
// 65536 (its low 16 bits); a value beyond the int range reads entry 0.
inline uint32_t MP_geoTableIndex(float v) { return MP_fxLevel(v); }

// sin and cos of an angle from a sine table over one turn (entry k =
// sin(2 pi k / 65535)), the angle indexed at trunc(a * 10430.378).
inline float MP_geoSin(const float* table, float a) { return table[MP_geoTableIndex(a * 10430.378f)]; }
inline float MP_geoCos(const float* table, float a)
{
    return table[(MP_geoTableIndex(a * 10430.378f) + 16384u) & 0xFFFFu];
}

// The wave distortion's fast pass takes rows eight pixels at a time where
// the processor has 256-bit integer vectors (AVX2), with the same bits as
// the plain rows. Allowing it is the default; the previous setting is
// returned. MP_geoWaveWideRows: whether the next pass takes the wide rows.
bool MP_geoWaveAllowWideRows(bool allowed);
bool MP_geoWaveWideRows();

// Fills entries [first, end) of `table` with sin(2 pi k / 65535).
void MP_geoFillSine(float* table, int first, int end);

// The scratch picture of a driver (width x height x bytes per destination
// pixel, at least 6), or null.
uint16_t* MP_geoScratch(int width, int height, unsigned int dbpp);

// Whether the driver's arguments describe a picture it can work on.
inline bool MP_geoArgsValid(unsigned int width, unsigned int height, const void* source, const void* destination,
                            const MP_Params* params)
{
    return source && destination && params && width > 0 && height > 0 && width <= 0x7FFFFFFFu &&
           height <= 0x7FFFFFFFu;
}

// Column bands: S = max(1, trunc(height / (64 n))) stripes of n bands over
// the columns (xFirst/xEnd of each task), all queued at once, a progress
// message (end column / width of the share) once stripes 0, E, 2E, ... are
// done. Only for passes whose columns read nothing another band writes.
void MP_geoColumnPass(MP_TaskFunc fn, void* vars, MP_Params* params, int width, int height, int reportEvery);

// The scratch picture into the destination (width x height x 6 bytes), in
// bands on all threads; nothing when a cancel is pending or both are the
// same block. Whole or not at all: false when nothing was copied.
bool MP_geoCopyResult(uint16_t* destination, const uint16_t* scratch, int width, int height);

// The single-pass plan most drivers of this family follow: the scratch
// picture (missing: -1, nothing changed), the geometry row, the table
// pre-pass if any, the full pass when the blend row or a geometry set asks
// for it (always when there is no reduced pass), else the reduced pass, in
// stripes with a message every `cadence` stripes, then the copy into the
// destination (skipped under a pending cancel, so the destination never
// receives a half-computed picture).
struct MP_GeoPlan {
    int geometryRow;
    int blendRow;
    int cadence;
    MP_TaskFunc pre;      // table pre-pass or null
    MP_TaskFunc full;
    MP_TaskFunc reduced;  // null: the full pass always
    // The stripes queued at once (MP_EffectPipelinedPass) instead of one
    // after another: for passes whose pixels depend on the source alone.
    bool pipelined = false;
};
// `frame` is the first member of the driver's block `vars`; the driver has
// written its own values there. Width, height, source, target and blend are
// filled here.
int MP_geoRunPlan(const MP_GeoPlan& plan, MP_EffectFrameVars& frame, void* vars, int width, int height,
                  const uint16_t* source, uint16_t* destination, unsigned int dbpp, MP_Params* params);

// The remap passes: for every pixel of the band the mapping gives a sample
// position; inside the picture the bilinear sample, else black.
template <class Map>
inline void MP_geoRemapFull(const MP_EffectFrameVars& f, MP_Params* params, int geometryRow, int first, int end,
                            Map&& map)
{
    const float fw = (float)f.width, fh = (float)f.height;
    for (int y = first; y < end; ++y)
        for (int x = 0; x < f.width; ++x)
            MP_EffectFullPixel(f, params, geometryRow, x, y, [&](MP_float3, size_t) {
                float sx, sy;
                map(x, y, sx, sy);
                if (MP_geoInside(sx, sy, fw, fh))
                    return MP_tex2D16intBilinear(f.width, f.height, f.source, sx, sy);
                return MP_float3{0.0f, 0.0f, 0.0f};
            });
}
template <class Map>
inline void MP_geoRemapReduced(const MP_EffectFrameVars& f, int first, int end, Map&& map)
{
    const float fw = (float)f.width, fh = (float)f.height;
    for (int y = first; y < end; ++y)
        for (int x = 0; x < f.width; ++x) {
            uint16_t* out = f.destination + ((size_t)y * (size_t)f.width + (size_t)x) * 3;
            float sx, sy;
            map(x, y, sx, sy);
            if (MP_geoInside(sx, sy, fw, fh)) {
                MP_tex2D16intBilinearToUShort(f.width, f.height, f.source, out, out + 1, out + 2, sx, sy);
            } else {
                out[0] = out[1] = out[2] = 0;
            }
        }
}
