// HDR weight operators: the pass-variable block of the weight unit, its band
// passes, and the drivers that turn one exposure (16-bit RGB) into its weight
// map (one unsigned 16-bit value per pixel, weight v stored as
// (int)(v * 65534 + 1), so 1 means weight 0 and 65535 weight 1).
//
// A driver derives its values from MP_Params, fills its lookup tables in a
// table pass, caches per-pixel values in a row pre-pass and writes the map in
// a main pass; every pass runs as row (or table) bands on the band scheduler.
// The block, the shared tables and the scratch buffer are process-wide, so
// only one weight driver runs at a time.
#pragma once

#include <cstdint>

#include "core/MP_calc.h"
#include "core/MP_math.h"
#include "hdr/MP_calc_hdr_drivers.h"

// Exponent of the exposure weight: weight = (2 * p[Denoise][0]) ^ HDR_WEIGHT_POWER.
#define HDR_WEIGHT_POWER 3.0f

// Entries of the powered squared-difference table of the logarithmic
// luminance operator (19 bits of resolution).
#define MP_HDR_DIFFTABLE_SIZE 524288

// Spatial weight of window offset (kx, ky) at localexp[500 + ky][500 + kx];
// one engine table shared with tone mapping (defined there), rewritten by
// every driver that uses it.
#ifndef MP_LOCALEXP_SIZE
#define MP_LOCALEXP_SIZE 1001
#endif
extern float localexp[MP_LOCALEXP_SIZE][MP_LOCALEXP_SIZE];

// The weight unit's pass variables. Several names alias one field: the row
// passes call the picture size sizex/sizey or width/height, the per-pixel
// buffers buffer/lumbuffer/weighttable and records/pixelpairs/satrecords.
struct MP_HDRTaskParamsV {
    union {
        int sizex;
        int width;
    };
    union {
        int sizey;
        int height;
    };
    int kernelsize;  // effective radius R, at least 1
    union {
        int windowstep;
        int loopstep;
    };
    union {
        uint16_t constweight;
        uint16_t averageweight;
    };
    float daynight;        // p[NightDay][0]
    float weight;          // (2 p[Denoise][0])^3
    float bilateralpower;  // (1 - p[HaloAdjustment][0]) * 1.99 + 0.001
    float globalev;        // p[Exposure][0]
    const uint16_t* source;
    uint16_t* dest;
    // A 65,536-entry finished weight table (table operators) or a w x h
    // 16-bit picture (luminance pre-passes).
    union {
        uint16_t* buffer;
        uint16_t* lumbuffer;
        uint16_t* weighttable;
    };
    uint16_t* entropylut;  // the entropy operator's weight table
    // w x h records of two 32-bit values (or one float per pixel for the
    // sharpness pre-passes).
    union {
        void* records;
        void* pixelpairs;
        void* satrecords;
    };
    union {
        float* rowsums;  // sums of four horizontally consecutive records
        float* pixelsums;
    };
    float* differencetable;  // 524,288 powered squared differences
    // Focus stacking.
    float threshold;
    int levels;
    int32_t* accumulator;
};

// The process-wide block and band record of the weight unit.
namespace MP_hdr {
extern MP_HDRTaskParamsV TaskParamsV;
extern TaskFuncParams TaskParams;
}  // namespace MP_hdr

// ---- per-pixel helpers shared by the passes -------------------------------------
// Fixed-point luminance weights (floor(lum * c), c = 16383 or 16384), each
// kept within 0..16384 so that the 32-bit sum cannot wrap.
struct MP_HDRLumWeights {
    uint32_t r, g, b;
};
MP_HDRLumWeights MP_HDRLumWeightsOf(const MP_Params* params, float c);

// The 14-bit fixed-point luminance of an RGB pixel, limited to a table index.
inline int MP_HDRLum(const uint16_t* px, MP_HDRLumWeights w)
{
    uint32_t l = ((uint32_t)px[0] * w.r + (uint32_t)px[1] * w.g + (uint32_t)px[2] * w.b) >> 14;
    return l > 65535u ? 65535 : (int)l;
}

// The luminance cut to its low 16 bits (the entropy operator's index).
inline int MP_HDRLumCut(const uint16_t* px, MP_HDRLumWeights w)
{
    return (int)((((uint32_t)px[0] * w.r + (uint32_t)px[1] * w.g + (uint32_t)px[2] * w.b) >> 14) & 0xFFFFu);
}

inline int MP_HDRMaxRGB(const uint16_t* px)
{
    int m = px[0] > px[1] ? px[0] : px[1];
    return m > px[2] ? m : px[2];
}

// Weight encoding, clamped both ways (v < 0 -> 1, v > 1 -> 65535). A value
// that is not a number stores weight 0.
inline uint16_t MP_HDREncodeClamped(float v)
{
    if (v > 1.0f)
        return 65535;
    if (!(v >= 0.0f))
        return 1;
    return (uint16_t)(int)(v * MP_HDR_MUL + MP_HDR_ADD);
}

// Weight encoding, capped above only (v > 1 -> 65535).
inline uint16_t MP_HDREncodeCapped(float v)
{
    if (v > 1.0f)
        return 65535;
    if (v != v)
        return 1;
    // Below zero the weight wraps as its low 16 bits; far below, the
    // conversion saturates first so it stays defined.
    return (uint16_t)MP_truncSat(v * MP_HDR_MUL + MP_HDR_ADD);
}

// ---- band passes ------------------------------------------------------------------
// Main passes write rows [first, end) of the weight map; row pre-passes rows of
// their per-pixel buffers.
void MP_Task_calcPixelHDRaverage(TaskFuncParams tp);
void MP_Task_calcPixelFastHDRentropy(TaskFuncParams tp);
void MP_Task_calcPixelFastHDRdistance(TaskFuncParams tp);
void MP_Task_calcPixelFastHDRrgrbgb(TaskFuncParams tp);
void MP_Task_calcPixelFastHDRabsdist(TaskFuncParams tp);
void MP_Task_calcPixelFastHDRrgbabsdist(TaskFuncParams tp);
void MP_Task_calcPixelFastHDRmaxentropy(TaskFuncParams tp);

void MP_TaskPre2_calcPixelHDRlumentropy(TaskFuncParams tp);
void MP_Task_calcPixelHDRlumentropy(TaskFuncParams tp);
void MP_Task_calcPixelHDRlumentropy_size1(TaskFuncParams tp);

void MP_TaskPre2_calcPixelHDRlumrgb(TaskFuncParams tp);
void MP_Task_calcPixelHDRlumrgb(TaskFuncParams tp);
void MP_Task_calcPixelHDRlumrgb_size1(TaskFuncParams tp);

void MP_TaskPre2_calcPixelHDRlinear(TaskFuncParams tp);
void MP_Task_calcPixelHDRlinear(TaskFuncParams tp);
void MP_Task_calcPixelHDRlinear_size1(TaskFuncParams tp);

void MP_TaskPre2_calcPixelHDRloglinear(TaskFuncParams tp);
void MP_Task_calcPixelHDRloglinear(TaskFuncParams tp);
void MP_Task_calcPixelHDRloglinear_size1(TaskFuncParams tp);

void MP_TaskPre2_calcPixelHDRquadriclinear(TaskFuncParams tp);
void MP_Task_calcPixelHDRquadriclinear(TaskFuncParams tp);
void MP_Task_calcPixelHDRquadriclinear_size1(TaskFuncParams tp);

void MP_TaskPre2_calcPixelHDRsatlig(TaskFuncParams tp);
void MP_Task_calcPixelHDRsatlig(TaskFuncParams tp);
void MP_Task_calcPixelHDRsatlig_size1(TaskFuncParams tp);

void MP_TaskPre2_calcPixelHDRdetail(TaskFuncParams tp);
void MP_TaskPre2_calcPixelHDRrgbdetail(TaskFuncParams tp);
// The main passes of both sharpness operators (they differ only in the
// pre-pass and the tables).
void MP_Task_calcPixelHDRdetail(TaskFuncParams tp);
void MP_Task_calcPixelHDRdetail_size1(TaskFuncParams tp);
void MP_Task_calcPixelHDRrgbdetail(TaskFuncParams tp);
void MP_Task_calcPixelHDRrgbdetail_size1(TaskFuncParams tp);

// Table passes over entries [first, end) of 65,536 (the difference table of
// the logarithmic luminance: of 524,288).
void MP_TaskPre1_calcPixelFastHDRentropy(TaskFuncParams tp);
void MP_TaskPre1_calcPixelFastHDRdistance(TaskFuncParams tp);
void MP_TaskPre1_calcPixelFastHDRrgrbgb(TaskFuncParams tp);
void MP_TaskPre1_calcPixelFastHDRabsdist(TaskFuncParams tp);
void MP_TaskPre1_calcPixelFastHDRrgbabsdist(TaskFuncParams tp);
void MP_TaskPre1_calcPixelFastHDRmaxentropy(TaskFuncParams tp);
void MP_TaskPre1_calcPixelHDRlumentropy(TaskFuncParams tp);
void MP_TaskPre1_calcPixelHDRlumrgb(TaskFuncParams tp);
void MP_TaskPre1_calcPixelHDRlinear(TaskFuncParams tp);
void MP_TaskPre1_calcPixelHDRloglinear(TaskFuncParams tp);
void MP_TaskPre3_calcPixelHDRloglinear(TaskFuncParams tp);
void MP_TaskPre1_calcPixelHDRquadriclinear(TaskFuncParams tp);
void MP_TaskPre1_calcPixelHDRsatlig(TaskFuncParams tp);
void MP_TaskPre1_calcPixelHDRdetail(TaskFuncParams tp);
void MP_TaskPre1_calcPixelHDRrgbdetail(TaskFuncParams tp);

// ---- drivers ------------------------------------------------------------------------
// The fifteen weight drivers and the weight-map blur are declared with the
// family's other drivers in MP_calc_hdr_drivers.h. Each: (width, height, exposure RGB,
// weight map, bytes per source pixel, bytes per destination pixel - both
// unread; for the blur the byte size of a temporary pixel -, parameter block)
// -> 0, or -1 when a working buffer cannot be had (the map is then untouched).
// The blur: iterated separable box blur of a single-channel 16-bit map, radius
// p[Radius][0] / p[Passes][0] per pass, (int)p[Passes][0] passes, horizontal wrap in
// panorama mode; single-threaded (the model runs one per map in its jobs).

// ---- detail-removal merges ------------------------------------------------------------
// Consensus over all exposures of a merge context at once: at every pixel the
// exposures whose local mean brightness agrees with the largest group are
// selected (65535, others 0) — or, for the reveal form, the exposures outside
// the group get a weight growing with their distance from it. Arguments: the
// context, the number of classes (threshold step 208 x classes, at most
// classes attempts), the box radius, the number of slots, and the progress
// category, start and range. Slots from the first empty one on are skipped.
// All return 0.
struct MP_HDR_DATA;
int MP_calcPixelHDRDetailMedian(MP_HDR_DATA* data, int classes, int radius, int n, int category, float start,
                                float range);
int MP_calcPixelHDRDetailRGBMedian(MP_HDR_DATA* data, int classes, int radius, int n, int category, float start,
                                   float range);
int MP_calcPixelHDRDetailMultiMedian(MP_HDR_DATA* data, int classes, int radius, int n, int category,
                                     float start, float range);
int MP_calcPixelHDRDetailRevealLum(MP_HDR_DATA* data, int classes, int radius, int n, int category, float start,
                                   float range);

// ---- the table operators row by row ----------------------------------------------------
// The table operators (luminance entropy, distance and absolute distance,
// RGB absolute distance, maximum entropy) give every pixel the entry of a
// 65,536-entry weight table that its own samples index. A caller that goes
// over the rows of several exposures at once can build each exposure's table
// and map the rows itself, with the results of the drivers.
enum MP_HDRTableIndex {
    MP_HDR_TABLE_NONE = 0,  // not a table operator (or its driver is replaced)
    MP_HDR_TABLE_LUM,       // the 14-bit luminance, limited to 65535
    MP_HDR_TABLE_LUMCUT,    // the 14-bit luminance, its low 16 bits
    MP_HDR_TABLE_MAXRGB,    // the largest sample
};
// How the operator of that name indexes its table, as the kernel table
// dispatches it now.
int MP_HDRTableOperatorIndex(const char* name);
// Builds the table the driver of that name would build for these arguments
// (the parameter block as the kernel launcher hands it over) into `table`
// (65,536 entries). 0 when built, -1 when the operator is none of them or
// there is nothing to compute.
int MP_HDRTableOperatorTable(const char* name, unsigned int w, unsigned int h, unsigned short* src,
                             unsigned short* dst, MP_Params* params, uint16_t* table);
// The tables of n exposures at once: table k as MP_HDRTableOperatorTable
// builds it from src[k], dst[k] and params[k], all in one pass over the
// threads with a single wait (one pass each would wait n times for its
// slowest band, on tables that take little time each). 0 when every table
// is built; -1, nothing built, when the operator is none of them, n is not
// 1 to MP_HDR_MAX_EXPOSURES, or one of them has nothing to compute.
int MP_HDRTableOperatorTables(const char* name, int n, unsigned int w, unsigned int h, unsigned short* const* src,
                              unsigned short* const* dst, MP_Params* params, uint16_t* const* tables);
// dst[x] = table[index of the pixel x of the RGB row src] for x < width; the
// luminance weights are MP_HDRLumWeightsOf(params, 16383) of the pass.
void MP_HDRTableOperatorRow(int index, MP_HDRLumWeights lum, const uint16_t* src, const uint16_t* table,
                            uint16_t* dst, int width);

// Band tasks of the merges (rows [first, end) of every slot's weight map).
void MP_Task_calcPixelHDRDetailMedian(TaskFuncParams tp);
void MP_Task_calcPixelHDRDetailRGBMedian(TaskFuncParams tp);
void MP_Task_calcPixelHDRDetailMultiMedian(TaskFuncParams tp);
void MP_Task_calcPixelHDRDetailRevealLum(TaskFuncParams tp);
void MP_Task_calcPixelHDRDetailRevealRGB(TaskFuncParams tp);
// One majority pass (at least five of the nine 3 x 3 neighbours selected)
// from the pass's source map into its target map.
void MP_TaskErode_calcPixelHDRDetailMedian(TaskFuncParams tp);

// Ascending sort of keys[lo..hi] with idx (and a, b, c) moved along; keys
// equal to the pivot end up on its left.
int MP_partition(int keys[], int idx[], int first, int end);
void MP_quickSort(int keys[], int idx[], int lo, int hi);
int MP_partitionRGB(int keys[], int a[], int b[], int c[], int idx[], int first, int end);
void MP_quickSortRGB(int keys[], int a[], int b[], int c[], int idx[], int lo, int hi);
