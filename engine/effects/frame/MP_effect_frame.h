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
#include <cstdlib>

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
// 65535 when above 1, 0 when below 0 (or not a number), else the truncation
// (the reduced passes' write-back).
inline uint16_t MP_fxStoreClamped(float c)
{
    if (c > 1.0f)
        return 65535;
    if (!(c >= 0.0f))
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
// rowsPerBand: the stripe count is max(1, trunc(height / (rowsPerBand n))).
void MP_EffectMainPass(MP_TaskFunc fn, void* vars, MP_Params* params, int height, int reportEvery,
                       int rowsPerBand = 64);
// Column blocks (see MP_RunColumnBlockPass): task j of a block takes the
// columns xFirst, xFirst + count, ... below xEnd over all rows.
void MP_EffectColumnBlockPass(MP_TaskFunc fn, void* vars, MP_Params* params, int width, int height, int blocks);
// One group of n bands over all rows, every band queued (an empty one too),
// one wait, no message.
void MP_EffectGroupPass(MP_TaskFunc fn, void* vars, MP_Params* params, int height);
// The main pass's stripes and bands (the same cut, the same messages after
// the same stripes, in stripe order) queued at once: a thread done with its
// band takes the next one, of a later stripe too, instead of idling at the
// end of every stripe until the slowest band of it is done. The message of a
// stripe follows once all its bands are done; a band that starts while a
// cancel is pending does nothing. Only for passes whose bands read nothing
// another band of the same pass writes (a pass from the source into a
// separate target picture).
void MP_EffectPipelinedPass(MP_TaskFunc fn, void* vars, MP_Params* params, int height, int reportEvery,
                            int rowsPerBand = 64);
// The same for passes that walk columns: the stripes of S = the row cut's
// stripe count over the columns, each band over all rows (xFirst..xEnd), a
// message after stripes 0, E, 2E, ... at the columns reached.
void MP_EffectPipelinedColumnPass(MP_TaskFunc fn, void* vars, MP_Params* params, int width, int height,
                                  int reportEvery);
// Rows whose work differs widely (a pass that draws shapes into some rows
// only): up to bandsPerThread x n bands cut where the running sum of
// rowCost[0..height) reaches equal shares, each band at least one row and
// only non-empty ones queued, one wait, no message. The pool hands the bands
// to whichever thread is free, so a slow thread cannot hold up the pass. Only
// for passes whose result does not depend on the cut.
void MP_EffectCostPass(MP_TaskFunc fn, void* vars, MP_Params* params, const int64_t* rowCost, int height,
                       int bandsPerThread);

// ---- per-pixel tail of a full pass -------------------------------------------------------------
// Runs rows [from, to) of a full pass: for each pixel the source colour c0,
// the geometry opacity A of geometryRow (1 without masks; a pixel with A not
// above 0 is written back from c0 and the effect is not computed), the
// effect's colour ce = effect(c0, pixelIndex), the layer blend by mode and
// opacity, the geometry mix by A, the truncated write-back.
// One pixel of that tail (passes that walk columns instead of rows).
template <class Effect>
inline void MP_EffectFullPixel(const MP_EffectFrameVars& v, MP_Params* params, int geometryRow, int x, int y,
                               Effect&& effect)
{
    const size_t i = (size_t)y * (size_t)v.width + (size_t)x;
    const uint16_t* in = v.source + i * 3;
    uint16_t* out = v.destination + i * 3;
    const MP_float3 c0 = MP_fxLoad(in);
    float a = 1.0f;
    if (params->geometry_needed != 0)
        a = MP_calcGeometryMethodOpacity(x, y, v.width, v.height, geometryRow, params);
    if (!(a > 0.0f)) {
        MP_fxStore3(out, c0);
        return;
    }
    const MP_float3 ce = effect(c0, i);
    MP_float3 c = MP_calcLayerMethodOpacity(v.blend_mode, c0, ce, v.opacity);
    c = MP_calcGeometryMethodBlend(c0, c, a);
    MP_fxStore3(out, c);
}
template <class Effect>
inline void MP_EffectFullRows(const MP_EffectFrameVars& v, MP_Params* params, int geometryRow, int from, int to,
                              Effect&& effect)
{
    for (int y = from; y < to; ++y)
        for (int x = 0; x < v.width; ++x)
            MP_EffectFullPixel(v, params, geometryRow, x, y, effect);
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
// Pictures that do not overlap are copied in bands on all threads, whole or
// not at all: a band a cancel kept from being queued is copied after the wait.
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

// ---- control values ------------------------------------------------------------------------------
// A slider value as a driver uses it: a value that is not finite counts as 0.
inline float MP_fxSlider(float v) { return (v == v && v - v == 0.0f) ? v : 0.0f; }
// A slider fraction that sizes a count, a radius, an index or a loop: held to
// 0..1 (non-finite as 0), so a damaged preset cannot ask for an endless loop
// or a window beyond the tables. Values inside 0..1 pass unchanged.
inline float MP_fxFraction(float v)
{
    v = MP_fxSlider(v);
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}
// Truncation toward zero that saturates at the int range; NaN gives 0.
inline int MP_fxSatInt(float x)
{
    if (!(x == x))
        return 0;
    if (x >= 2147483520.0f)
        return 2147483647;
    if (x <= -2147483648.0f)
        return (-2147483647 - 1);
    return (int)x;
}
// Truncation held to 0..65535 (NaN gives 0).
inline uint32_t MP_fxSat16(float x)
{
    if (!(x > 0.0f))
        return 0;
    return x >= 65535.0f ? 65535u : (uint32_t)(int)x;
}

// ---- radius and loop step -------------------------------------------------------------------------
// r0 = trunc(C * p[row][0] * previewscalingfactor * unit_kernel_multiplier),
// the product in that order in single precision, the slider held to 0..1.
int MP_EffectPixelRadius(float C, const MP_Params* params, int row = 0);
// The loop step v of radius r0 and the stepped radius r = r0 - r0 mod v (at
// least 1).
void MP_EffectLoopRadius(int r0, MP_Params* params, int& r, int& v);
// The kernel launcher prepares the half-widths for its own radius; a driver
// whose radius is larger fills the rows beyond it for its own radius, so it
// never reads rows that an earlier kernel left there. `kernel` names the
// launcher's size entry.
void MP_EffectExtendWindow(const char* kernel, MP_Params* params, int radius);

// ---- pre-passes over kernel offsets ------------------------------------------------------------------
struct MP_EffectBand {
    int first, last;  // both included
};
// The plan of a weight pre-pass over offsets -r..r on n bands: band i ends at
// min(r, trunc(i * (2r + 1) / n) - r) and is queued when it ends beyond the
// previous end; neighbouring bands share their boundary offset.
int MP_EffectOffsetPlan(int r, int n, MP_EffectBand* bands, int room);
// Runs fn on the plan above (first/end of the band argument = first and last
// offset, both included), one wait.
void MP_EffectOffsetPass(MP_TaskFunc fn, void* vars, MP_Params* params, int r);
// Gaussian window weights: localexp[500 + ky][500 + kx] for ky, kx in -r..r
// = MP_exp_table[min(65535, trunc((ky^2 + kx^2) * g))], on the offset plan.
void MP_EffectWindowWeights(int r, float g);
// Mirrored difference tables of 131,072 entries read at 65536 + (neighbour -
// centre): entries 65536 + k and 65535 - k hold f(k) (signed: f(k) and
// -f(k)), k = 0..65535, so a difference of -k reads f(k - 1). The first and
// end of a table pass give the k range.
inline void MP_EffectMirrorEntry(float* table, int k, float fk, bool isSigned)
{
    table[65536 + k] = fk;
    table[65535 - k] = isSigned ? -fk : fk;
}

// ---- luminance plane -----------------------------------------------------------------------------
// The 16-bit luminance of a pixel: from its colour-map weights (32767 = 1)
// when colmap is given, else from the fixed weights of the block. Sums are
// taken in 64 bits and held to 16 bits, so unusual weights cannot wrap.
// The fixed weights (16384 = 1), converted once for many pixels.
struct MP_EffectLumWeights {
    int64_t r, g, b;
};
inline MP_EffectLumWeights MP_EffectLumWeightsOf(const MP_Params* p)
{
    return {MP_fxSatInt(p->lumr * 16384.0f), MP_fxSatInt(p->lumg * 16384.0f), MP_fxSatInt(p->lumb * 16384.0f)};
}
inline uint16_t MP_EffectLuminanceFixed(const uint16_t* px, const MP_EffectLumWeights& w)
{
    const int64_t s = (w.r * px[0] + w.g * px[1] + w.b * px[2]) >> 14;
    return (uint16_t)(s < 0 ? 0 : (s > 65535 ? 65535 : s));
}
inline uint16_t MP_EffectLuminance(const uint16_t* px, const uint16_t* colmap, const MP_Params* p)
{
    if (!colmap)
        return MP_EffectLuminanceFixed(px, MP_EffectLumWeightsOf(p));
    const uint64_t l =
        ((uint64_t)colmap[0] * px[0] + (uint64_t)colmap[1] * px[1] + (uint64_t)colmap[2] * px[2]) >> 15;
    return (uint16_t)(l > 65535u ? 65535u : l);
}
struct MP_EffectPlaneVars {
    int width = 0;
    const uint16_t* source = nullptr;
    uint16_t* plane = nullptr;
    const uint16_t* colmap = nullptr;  // null: fixed weights
    bool wide = false;                 // AVX2 rows (fixed weights)
};
// Row pre-pass writing the plane for its rows.
void MP_TaskPre2_effectLuminancePlane(TaskFuncParams tp);
// Fills the plane over all rows (row pre-pass plan, one wait).
void MP_EffectLuminancePlane(const uint16_t* source, uint16_t* plane, const uint16_t* colmap, int width,
                             int height, MP_Params* params);

// ---- stages -----------------------------------------------------------------------------------------
// Runs another driver as a stage of a composite on a private copy of the
// parameter block that `prepare` adjusts; the caller's block is never
// changed, whatever the stage returns.
template <class Prepare>
inline int MP_EffectRunStage(MP_KernelDriver driver, unsigned int width, unsigned int height,
                             unsigned short* source, unsigned short* destination, unsigned int sbpp,
                             unsigned int dbpp, const MP_Params* params, Prepare&& prepare)
{
    MP_Params* copy = static_cast<MP_Params*>(MP_EffectAlloc(1, 1, (int64_t)sizeof(MP_Params)));
    if (!copy)
        return -1;
    *copy = *params;
    prepare(*copy);
    const int r = driver(width, height, source, destination, sbpp, dbpp, copy);
    std::free(copy);
    return r;
}

// ---- derivative weights -----------------------------------------------------------------------------
// The one-dimensional derivative weights of the gradient passes, shared by
// both directions: W(j) = sign(j) * R / (|j| + 1) (0 for j = 0) at flat entry
// 50 + j of the window weight table and |W(j)| at flat entry 1051 + j, for
// j = -R..R. R is held to 1..50.
void MP_EffectFillSlopeWeights(int R);
// W(j) and |W(j)| as the table holds them.
float MP_EffectSlopeWeight(int j);
float MP_EffectSlopeWeightAbs(int j);

// ---- streaming copy ---------------------------------------------------------------------------------
// Copies `values` 16-bit values past the caches: the target's old contents
// are not read first, and the copy does not push the working set out. For
// pictures far larger than the caches, of which little is read back soon.
void MP_EffectStreamCopy(uint16_t* to, const uint16_t* from, size_t values);
