// The merge context: everything one HDR merge at one resolution hands to the
// engine functions that work on all exposures at once (weight normalisation,
// detail-removal merges, fusion, luminance and depth maps, luminance balance,
// the float fusion for export). It only points at buffers; it owns none.
//
// The series model and the merge operations grew up with different names for
// the same fields (`width` / `imagewidth`, `image` / `exposures`, `result` /
// `hdrresult` ...). Each pair is one field: an anonymous union gives the
// storage both spellings, so either side reads as it was written.
#pragma once

#include <cstdint>

#include "core/MP_params.h"

struct FIBITMAP;

// The most exposures one series (and so one merge) can hold.
#define MP_HDR_MAX_EXPOSURES 33

struct MP_HDR_DATA {
    // Size of every buffer below, in pixels and rows.
    union { int32_t width; int32_t imagewidth; };
    union { int32_t height; int32_t imageheight; };
    // Per slot: the exposure's interleaved 16-bit RGB picture (null = empty slot).
    union { uint16_t* image[MP_HDR_MAX_EXPOSURES]; uint16_t* exposures[MP_HDR_MAX_EXPOSURES]; };
    // Per slot: the automatic weight map, one unsigned 16-bit value per pixel.
    union { uint16_t* weightmap[MP_HDR_MAX_EXPOSURES]; uint16_t* weightmaps[MP_HDR_MAX_EXPOSURES]; };
    // Per slot: the manual weight map, signed 16-bit brush deltas (0 = no change).
    union { int16_t* manualmap[MP_HDR_MAX_EXPOSURES]; int16_t* manualmaps[MP_HDR_MAX_EXPOSURES]; };
    // Per slot: 1 for a synthetic exposure.
    int32_t synthetic[MP_HDR_MAX_EXPOSURES];
    // Per slot: the exposure's global weight.
    float globalweight[MP_HDR_MAX_EXPOSURES];
    // Per slot: the exposure's average luminance, 0..1.
    float avgluminance[MP_HDR_MAX_EXPOSURES];
    // The picture whose brightness de-ghosted areas are pulled towards.
    union { uint16_t* reference; uint16_t* referenceimage; };
    // Interleaved 16-bit RGB target of the fusion or the luminance map; null = no fusion.
    union { uint16_t* result; uint16_t* hdrresult; };
    // One value per pixel: target of the focus-stacking depth map; null = none wanted.
    union { uint16_t* depthmap; uint16_t* depthmapbuffer; };
    // Operator parameters, laid out as `p` of MP_Params (row, column).
    float p[MP_MAX_PARAMETER][MP_MAX_PARAMETERSETS];
    // Merge resolution relative to the full size of the series.
    float previewscalingfactor;
    // Fraction 0..1 of the sigmoid control of the integral fusion.
    float sigmoid;
    // 32-bit float RGB bitmap of the float fusion; null = none wanted.
    FIBITMAP* floatbitmap;
    // Per slot: the weight table of a table operator (MP_HDRTableOperatorTable);
    // where set, the normalisation first writes the slot's weight map rows
    // from the picture through it (null = the map is written already).
    const uint16_t* weighttable[MP_HDR_MAX_EXPOSURES];
    // How the tables are indexed (MP_HDRTableIndex) and the luminance weights
    // of that index (MP_HDRLumWeightsOf(params, 16383) of the pass: r, g, b).
    int32_t weightindex;
    uint32_t weightlum[3];
};
