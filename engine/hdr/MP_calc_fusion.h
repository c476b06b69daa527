// Weight normalisation, HDR fusion and its side products.
//
// The merge operations on row ranges of one MP_HDR_DATA context (the
// normalisation, both 16-bit fusions, the depth map and the luminance map)
// are jobs that the series runs many at once on disjoint row ranges: they use
// only their arguments, their own allocations and read-only engine state, and
// never queue bands. The float fusion for export and the stacking run on the
// calling thread and use the band scheduler.
#pragma once

#include <cstdint>

#include "core/MP_calc.h"
#include "hdr/MP_hdrdata.h"

// ---- weight normalisation ----------------------------------------------------
// Makes the weight maps of rows [first, end) comparable pixel by pixel:
// proportional (they share the total 65536) or, in normalise mode 1, winner
// takes all (`invert` set: the first map is preferred, else the last).
// Slots with a weight table get their map rows written first, from their
// pictures through the table, each row just before it is normalised.
// With a blur size, each normalised row of every map is then blurred across
// in place as the first pass of MP_MT_BlurUnsignedShortMapsInPlace(blurSize,
// blurPasses, ...) would (MP_BlurMapRowAcross), while it is still in the
// cache. 0 when done, -1 (rows untouched) when the row buffer cannot be had.
int MP_UI_normalizeWeightmaps(MP_HDR_DATA* ctx, int first, int end, int invert, int blurSize = 0,
                              int blurPasses = 0);

// ---- 16-bit fusion -------------------------------------------------------------
// Fuses rows [first, end) of the context into `hdrresult`: a weighted mean
// (multiplier <= 0 or one exposure), a metric-weighted mean (multiplier 1) or
// the integral along a spline through the exposures (any other multiplier).
// The fourth argument is ignored (the series' fusion job passes 0).
void MP_UI_calcHDRfusionIntegral(MP_HDR_DATA* ctx, int first, int end, int unused = 0);
// The weighted mean in integer arithmetic.
void MP_UI_calcHDRfusion(MP_HDR_DATA* ctx, int first, int end);
// The factor of a colour (channels 0..1) under one of the fusion metrics 0..6
// (any other metric gives 0).
float MP_calcHDRfusionMetricValue(int metric, float r, float g, float b);

// The most spline samples the 16-bit and the float fusion take per pixel.
#define MP_HDR_INTEGRAL_MAX_SAMPLES 1120
#define MP_HDR_INTEGRAL_MAX_SAMPLES_F32 1056

// Pieces that both fusions share.
// The exposures that take part (picture, weight map and manual map set), in
// slot order.
struct MP_HDRFusionExposures {
    int k;
    const uint16_t* image[MP_HDR_MAX_EXPOSURES];
    const uint16_t* weight[MP_HDR_MAX_EXPOSURES];
    const int16_t* manual[MP_HDR_MAX_EXPOSURES];
};
MP_HDRFusionExposures MP_HDRFusionCollect(const MP_HDR_DATA* ctx);
// malloc of count × size bytes, the product checked in 64 bits (null when it
// does not fit the engine's allocation limit).
void* MP_HDRFusionAlloc(int64_t count, int64_t size);
// Knot positions i / (k + 1), i = 0 .. k + 1, of k exposures.
void MP_HDRFusionKnotPositions(int k, float* xs);
// The sample bound min((int)((k + 2) * multiplier), cap).
int MP_HDRFusionSampleBound(int k, float multiplier, int cap);
// One pixel's integral: the knot arrays (k + 2 entries) hold the exposures'
// weights and colours (0..1) at 1 .. k; this fills the end knots, scales the
// weights by the strongest, tabulates the four splines into `tables`
// (4 × (n + 2) floats) and returns Σe, ΣR·e, ΣG·e, ΣB·e over the samples 0 .. n.
void MP_HDRFusionSplineSums(int metric, int k, int n, const float* xs, float* knotW, float* knotR,
                            float* knotG, float* knotB, float* tables, float sums[4]);

// How the fusions combine k exposures under the current settings (the
// integral multiplier and the metric), the integral's samples bound by
// `cap`; the 16-bit fusion's way also fuses single pixels again.
struct MP_HDRFusionWay {
    enum Kind { WeightedMean, MetricMean, Integral } kind = WeightedMean;
    int metric = 0;
    int samples = 0;                       // the integral's sample bound
    float xs[MP_HDR_MAX_EXPOSURES + 2] = {};  // its knot positions
};
MP_HDRFusionWay MP_HDRFusionCurrentWay(int k, int cap = MP_HDR_INTEGRAL_MAX_SAMPLES);
// One pixel fused that way: the knot arrays (k + 2 entries) hold the
// exposures' weights (any common scale) and colours (0..1) at 1 .. k and may
// be overwritten; `tables` holds 4 × (samples + 2) floats for the integral.
void MP_HDRFusePixel(const MP_HDRFusionWay& way, int k, float* knotW, float* knotR, float* knotG, float* knotB,
                     float* tables, float out[3]);

// ---- the merge one weight map at a time ---------------------------------------------------
// The proportional normalisation, the smoothing and the metric-weighted mean
// (multiplier 1) need not hold every exposure's weight map at once: one
// frame-sized map serves them all, in two sweeps over the exposures, to the
// result the normalisation, MP_MT_BlurUnsignedShortMapsInPlace and the
// 16-bit fusion give on all maps together, bit for bit:
//  1. MP_HDRSingleMapAddWeights for every exposure, then MP_HDRSingleMapFactors;
//  2. per exposure: MP_HDRSingleMapNormalise into its map, the map blurred
//     down (MP_MT_BlurUnsignedShortMapsInPlace with count 1), then
//     MP_HDRSingleMapAddToMetricMean; at last MP_HDRSingleMapStoreMetricMean.
// Every pass runs in row bands on the band threads. It raises no luminance
// balance: the balance of painted areas reads every map, so a merge with a
// painted manual map keeps them all.
struct MP_HDRSingleMap {
    int width = 0;
    int height = 0;
    // The exposure's interleaved 16-bit RGB picture.
    const uint16_t* picture = nullptr;
    // Its weight table (MP_HDRTableOperatorTables) with the index and
    // luminance weights of the pass; null: `map` holds its weights.
    const uint16_t* table = nullptr;
    int tableIndex = 0;
    uint32_t lum[3] = {0, 0, 0};
    // A map of width x height: its weights, after MP_HDRSingleMapNormalise
    // its normalised weights.
    uint16_t* map = nullptr;
    // Its manual map (signed brush deltas).
    const int16_t* manual = nullptr;
};
// Adds the exposure's weights into `sums` (one per pixel, zeroed before the
// first exposure). 0 when done, -1 when a row buffer cannot be had.
int MP_HDRSingleMapAddWeights(const MP_HDRSingleMap& exposure, uint32_t* sums);
// Every pixel's sum of weights into its normalisation factor, in place.
void MP_HDRSingleMapFactors(int width, int height, uint32_t* sums);
// The exposure's weights (through its table where set) normalised through the
// factors into its map; with a blur size each row then blurred across as
// MP_UI_normalizeWeightmaps does. 0 when done, -1 when a row buffer cannot be
// had.
int MP_HDRSingleMapNormalise(const MP_HDRSingleMap& exposure, const uint32_t* factors, int blurSize,
                             int blurPasses);
// Adds the exposure (smoothed map, manual map, picture) into the sums of the
// metric-weighted mean, four floats a pixel (zeroed before the first
// exposure). False, nothing added, when the metric is unknown.
bool MP_HDRSingleMapAddToMetricMean(const MP_HDRSingleMap& exposure, int metric, float* sums);
// The sums of the metric-weighted mean into the 16-bit RGB result.
void MP_HDRSingleMapStoreMetricMean(int width, int height, const float* sums, uint16_t* result);
// Whether the metric-weighted mean knows the metric (0..6).
bool MP_HDRMetricMeanKnows(int metric);

// ---- float fusion for export ---------------------------------------------------------
// Fuses rows [first, end) into the float RGB bitmap `floatbitmap` of the
// context (same three ways as the 16-bit fusion, plus the luminance balance of
// de-ghosted areas), then maps the rows to 0..1 with the export gamma.
// Progress goes to `category`. Returns 0; -1 when a working buffer cannot be
// allocated (the bitmap is then left as it was, and the caller must not save
// it); -2 when the context, the bitmap or its size or type does not fit.
int MP_UI_calcHDRfusionIntegralf32toFiBitmap(MP_HDR_DATA* ctx, int first, int end, int category);
// Double-precision weighted mean into the float bitmap; same results codes.
int MP_UI_calcHDRfusionf64toFiBitmap(MP_HDR_DATA* ctx, int first, int end, int category);

// ---- side products ---------------------------------------------------------------------
// Focus-stacking depth map of rows [first, end) into `depthmapbuffer`
// (0 = last exposure, 65535 = first; complemented when `invert` is set).
void MP_UI_calcDepthMapFusion(MP_HDR_DATA* ctx, int first, int end, int invert);
// False-colour map of the exposures' mean brightness into rows [first, end)
// of `hdrresult`. Returns 0.
int MP_UI_calcHDRLuminanceMap(MP_HDR_DATA* ctx, int first, int end);
// Dynamic-range ratio from the exposure bounds below; writes the low and
// high ends through `low` and `high` (either may be null). `ctx` is not read.
double MP_UI_calcHDRDynamik(MP_HDR_DATA* ctx, float* low, float* high);
// Exposure bounds of the dynamic-range ratio; the series resets them to
// 1e10, 1e10 and 1e-8 before each fusion.
extern float EVmin;
extern float EVmin2;
extern float EVmax;
// Coefficients of the sigmoid curve for a control fraction x (0..1).
void MP_calcHDRSigmoidCoefficients(float* a, float* b, float* low, float* high, float x);
// Adds a 16-bit RGB image into a 32-bit accumulator of the same layout.
// Returns 0 (-2 for a null buffer).
int MP_UI_calcAddToStack(int width, int height, uint32_t* accumulator, const uint16_t* image);
void MP_Task_calcPixelAddToStack(TaskFuncParams tp);

// ---- manual-weight table -----------------------------------------------------------------
// Builds MP_mwtemp_table, the response of the fusion to manual weight values,
// from the brush strength x (0..1; 0 switches manual weights off).
void MP_Pre_calcPixelMWtable(float x);
void MP_TaskPre_calcPixelMWtable(TaskFuncParams tp);
