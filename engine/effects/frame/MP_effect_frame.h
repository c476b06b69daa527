// The frame every tone, colour and later effect driver runs on: the common
// pass variables, the band template and its runners, the choice between the
// full and the reduced pass, the per-pixel tail of a full pass (geometry
// mask, layer blend, opacity), the 16-bit conversion, the mask-spline table
// pass, the merge pass that ends a composite, the Indian Summer colour map and
// the checked allocation of working memory.
//
// A driver reads its controls, prepares its geometry row, runs its table
// passes, picks the full or reduced pass and runs it in stripes of row bands;
// every pass reads a pixel before writing that pixel, so source and
// destination may be the same picture. The pass variables, the band template
// and the lookup tables are process-wide: one effect computation (with the
// nested steps of a composite) runs at a time.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/MP_calc.h"
#include "core/MP_calccl.h"

// 1/65535 rounded to single precision: a 16-bit value v stands for v * MP_FX_UNIT.
constexpr float MP_FX_UNIT = 1.5259022e-05f;
// 1/32767 rounded to single precision: the colour map's weights.
constexpr float MP_FX_UNIT15 = 3.0518509e-05f;

// ---- pass variables -----------------------------------------------------------------
// The fields every effect shares. A family's own block starts with this one, so
// the frame's passes (merge, tail) read it through the same pointer.
struct MP_EffectFrameVars {
    int width = 0;
    int height = 0;
    const uint16_t* source = nullptr;
    uint16_t* destination = nullptr;
    const uint16_t* effect_image = nullptr;  // composites: the scratch picture the merge reads
    int blend_mode = 0;                      // truncated blend-row mode
    float opacity = 1.0f;                    // 0.01 * blend-row opacity
    int geometry_row = 0;                    // the row the merge pass reads its masks from
};

// ---- 16-bit conversion ------------------------------------------------------------------
inline float MP_fxUnit(uint16_t v) { return (float)v * MP_FX_UNIT; }
// Truncation of 65535 * c; c is expected in 0..1 (the tail clamps before).
inline uint16_t MP_fxStore(float c) { return (uint16_t)(int)(65535.0f * c); }
inline MP_float3 MP_fxLoad(const uint16_t* px)
{
    return MP_float3{(float)px[0] * MP_FX_UNIT, (float)px[1] * MP_FX_UNIT, (float)px[2] * MP_FX_UNIT};
}
inline void MP_fxStore3(uint16_t* px, MP_float3 c)
{
    px[0] = MP_fxStore(c.x);
    px[1] = MP_fxStore(c.y);
    px[2] = MP_fxStore(c.z);
}
// The level index of a value in 16-bit units: its truncation taken as an
// unsigned 16-bit number (the low 16 bits), so a luminance above full scale
// wraps instead of reading past a table.
inline uint32_t MP_fxLevel(float x16)
{
    if (!(x16 > -2147483648.0f && x16 < 2147483648.0f))
        return 0;
    return (uint32_t)(int32_t)x16 & 0xFFFFu;
}
// 65535 when above 1, 0 when below 0, else the truncation (the reduced passes'
// write-back).
inline uint16_t MP_fxStoreClamped(float c)
{
    if (c > 1.0f)
        return 65535;
    if (c < 0.0f)
        return 0;
    return (uint16_t)(int)(65535.0f * c);
}

// ---- full or reduced ------------------------------------------------------------------------
// The full pass is needed when the blend row asks for a mode above normal or an
// opacity below 100 %, or when the last prepared geometry row has an active
// set. A mode of 0.9 counts as normal; an opacity above 100 % as full.
bool MP_EffectFullPassNeeded(const MP_Params* params, int blendRow);
// Writes blend_mode and opacity of the block from the blend row.
void MP_EffectSetBlend(MP_EffectFrameVars& vars, const MP_Params* params, int blendRow);

// ---- band template and runners --------------------------------------------------------------
// The template record every runner copies; `params` and `vars` are set from
// the arguments, `first`/`end` per band.
extern TaskFuncParams MP_effectTaskParams;

// Table pass: n ranges over the 65,536 entries (range i ends at
// trunc(i * 65536 / n)), one wait.
void MP_EffectTablePass(MP_TaskFunc fn, void* vars, MP_Params* params);
// Row pre-pass: n bands over the rows, empty bands not queued, one wait.
void MP_EffectRowPrePass(MP_TaskFunc fn, void* vars, MP_Params* params, int height);
// Main pass: S = max(1, trunc(height / (64 n))) stripes of n bands, empty bands
// not queued, a wait after each stripe; after stripes 0, E, 2E, ... (E =
// reportEvery, 0 = never) a progress message reports the stripe's end row as
// a share of _progressdelta beyond _progressstart.
void MP_EffectMainPass(MP_TaskFunc fn, void* vars, MP_Params* params, int height, int reportEvery);
// One group of n bands over all rows, every band queued (an empty one too),
// one wait, no message.
void MP_EffectGroupPass(MP_TaskFunc fn, void* vars, MP_Params* params, int height);

// ---- per-pixel tail of a full pass -------------------------------------------------------------
// Runs rows [from, to) of a full pass: for each pixel the source colour c0,
// the geometry opacity A of geometryRow (1 without masks; a pixel with A not
// above 0 is written back from c0 and the effect is not computed), the
// effect's colour ce = effect(c0, pixelIndex), the layer blend by mode and
// opacity, the geometry mix by A, the truncated write-back.
template <class Effect>
inline void MP_EffectFullRows(const MP_EffectFrameVars& v, MP_Params* params, int geometryRow, int from, int to,
                              Effect&& effect)
{
    const bool geometry = params->geometry_needed != 0;
    for (int y = from; y < to; ++y) {
        size_t i = (size_t)y * (size_t)v.width;
        for (int x = 0; x < v.width; ++x, ++i) {
            const uint16_t* in = v.source + i * 3;
            uint16_t* out = v.destination + i * 3;
            const MP_float3 c0 = MP_fxLoad(in);
            float a = 1.0f;
            if (geometry)
                a = MP_calcGeometryMethodOpacity(x, y, v.width, v.height, geometryRow, params);
            if (!(a > 0.0f)) {
                MP_fxStore3(out, c0);
                continue;
            }
            const MP_float3 ce = effect(c0, i);
            MP_float3 c = MP_calcLayerMethodOpacity(v.blend_mode, c0, ce, v.opacity);
            c = MP_calcGeometryMethodBlend(c0, c, a);
            MP_fxStore3(out, c);
        }
    }
}

// ---- mask-spline table ------------------------------------------------------------------------
// Fills table[0..65535] with the six-knot spline of parameter row `row`
// (clamped to 0..1) in a table pass.
void MP_EffectSplineTable(float* table, MP_Params* params, int row);

// ---- merge pass of composites -------------------------------------------------------------------
// One band of the merge: the tail over source (c0) and effect_image (ce) with
// the masks of vars.geometry_row. `vars` points to an MP_EffectFrameVars.
void MP_Task_effectMerge(TaskFuncParams tp);
// The end of a composite after its last step: prepares the caller's geometry
// row, and either merges `scratch` over the source (full pass needed) in
// stripes without messages, or copies it into the destination. The copy is
// skipped while a cancel request is pending, so a half-computed scratch
// picture never replaces the destination. Returns 0, or -1 when the geometry
// tables cannot be had (destination untouched).
int MP_EffectFinishComposite(int width, int height, const uint16_t* source, uint16_t* destination,
                             const uint16_t* scratch, MP_Params* params, int blendRow, int geometryRow,
                             MP_TaskFunc mergePass = MP_Task_effectMerge);
// The same on a geometry row the driver has prepared already (preparing
// normalises the row in place, so it is done once per run).
void MP_EffectMergeOrCopy(int width, int height, const uint16_t* source, uint16_t* destination,
                          const uint16_t* scratch, MP_Params* params, int blendRow, int geometryRow,
                          MP_TaskFunc mergePass = MP_Task_effectMerge);
// Copies a finished scratch picture of width x height pixels into the
// destination, unless a cancel request is pending. Returns true when copied.
bool MP_EffectCopyResult(uint16_t* destination, const uint16_t* scratch, int width, int height);

// ---- working memory -----------------------------------------------------------------------------
// malloc of a * b * c bytes, the product taken in 64 bits and checked against
// the engine's allocation limit (MP_SetAllocationLimit); null when it is
// negative, overflows, exceeds the limit or malloc fails.
void* MP_EffectAlloc(int64_t a, int64_t b, int64_t c);
// A scratch picture of width x height pixels of three 16-bit values (never
// less than 6 bytes per pixel, whatever the caller's pixel size).
uint16_t* MP_EffectAllocPicture(int width, int height, unsigned int bytesPerPixel);
// The shared scratch buffer grown to a * b * c bytes through the same check.
void* MP_EffectScratch(int64_t a, int64_t b, int64_t c);
// Whether a cancel request is pending.
bool MP_EffectCancelPending();

// ---- Indian Summer colour map -------------------------------------------------------------------
// Turns yellow and green hues towards red and orange, more for darker pixels;
// blue-dominated, black and near-grey pixels are copied bit for bit. A plain
// function on the calling thread, row by row; source and target may be the
// same picture.
void MP_TaskMap_calcPixelStyleIndianSummer(int width, int height, const uint16_t* source, uint16_t* target,
                                           float strength, float saturationOffset, float valueOffset);
