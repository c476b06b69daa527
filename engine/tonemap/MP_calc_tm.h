// Tone mapping: the frame the local tone-mapping operators share (luminance
// picture, spatial weights, neighbourhood window, per-pixel tail), the tables
// and per-pixel functions of tone compression, damping and edge protection,
// the adaptive colour map, and multiscale Retinex.
//
// Every driver (declared in MP_calc_tm_drivers.h) takes the seven driver arguments and
// returns 0, or -1 when a work buffer cannot be obtained; the destination is
// then left untouched. The pass variables, the lookup tables and the scratch
// buffer are process-wide: one tone-mapping computation runs at a time.
//
// All arithmetic is single precision and written in the order the results are
// defined in; trunc() below means a conversion to int toward zero.
#pragma once

#include <cstdint>

#include "core/MP_calc.h"

// ---- pass variables ---------------------------------------------------------------------
// The one block the tasks of this unit read (through TaskFuncParams::vars).
// A pass writes what its tasks read before it queues them; tasks only read.
struct MP_TMTaskParamsV {
    int width = 0;
    int height = 0;
    int kernelsize = 1;       // radius k, a multiple of the sampling step (at least 1)
    int loopstep = 1;         // sampling step
    float kernelscale = 1.0f; // spatial weight scale
    float strength = 0.0f;    // s
    float detail = 0.0f;      // "Mikrodetail" (carried, not applied)
    float makro = 0.0f;       // "Makrodetail" (carried, not applied)
    float lightcompression = 0.0f;
    float opacity = 1.0f;     // layer opacity 0..1
    int blendmode = 0;        // layer blend mode
    const uint16_t* source = nullptr;
    uint16_t* destination = nullptr;
    uint16_t* lumpic = nullptr;  // luminance picture, one value per pixel
    uint16_t* colmap = nullptr;  // adaptive colour map, three values per pixel
    uint16_t* target = nullptr;  // where the main tasks write (the destination, or a result picture)
    // Row offsets -windowrows..windowrows of the launcher's half-width table
    // are valid; rows beyond use the outermost valid row.
    int windowrows = 1;
    int windowcols = 1;       // largest column offset a window reaches (<= 500)
    int geometryrow = 7;

    // Retinex
    int samples = 0;      // samples per line of a smoothing pass
    int stride = 1;       // distance of two samples of a line
    int linestep = 0;     // distance of the first samples of two lines
    int channel = 0;      // channel of a prepare pass
    int accoffset = 0;    // float of the accumulation triple a pass writes
    int accstride = 3;
    const float* coefs = nullptr;  // B, b0, b1, b2, b3
    float* inplane = nullptr;
    float* outplane = nullptr;
    float* accbuffer = nullptr;
    uint16_t* retinexresult = nullptr;
    float weight = 1.0f;  // 1 / number of scales
    float lower = 0.0f;   // window of the Retinex values
    float range = 1.0f;
    float maskfactor = 1.0f;
    float first = 0.0f;   // slot for a table pass that needs one value (strength)
};

// ---- tone-compression and edge-protection tables ------------------------------------------
// MP_litemp_table[i] = (i / 65535)^(0.999 lc + 1.001).
void MP_Pre_calcPixelLItable(float lightcompression);
// MP_eptemp_table[i] = 1 - (i / 65535)^e * m; does nothing when m < 0.001.
void MP_Pre_calcPixelEPtable(float exponent, float multiplier);
void MP_TaskPre_calcPixelLItable(TaskFuncParams tp);
void MP_TaskPre_calcPixelEPtable(TaskFuncParams tp);

// ---- per-pixel functions -------------------------------------------------------------------
inline int MP_tmIndex16(float v) { return (int)(v * 65535.0f) & 0xFFFF; }

// Compresses colours whose luminance lum0 lies above 1 - v (v = 0.99 lc + 0.01)
// toward the power curve of MP_litemp_table.
inline MP_float3 MP_calcTMtonecompressionfromtable(MP_float3 c, float lum0, float lc)
{
    const float v = lc * 0.99f + 0.01f;
    float t = lum0 - (1.0f - v);
    if (!(t > 0.0f))
        return c;
    t = t / v;
    const float u = 1.0f - t;
    return MP_float3{u * c.x + t * MP_litemp_table[MP_tmIndex16(c.x)],
                     u * c.y + t * MP_litemp_table[MP_tmIndex16(c.y)],
                     u * c.z + t * MP_litemp_table[MP_tmIndex16(c.z)]};
}
inline void MP_calcTMtonecompressionfromtable_Pointer(const float* c, float* result, float lum0, float lc)
{
    const MP_float3 r = MP_calcTMtonecompressionfromtable(MP_float3{c[0], c[1], c[2]}, lum0, lc);
    result[0] = r.x;
    result[1] = r.y;
    result[2] = r.z;
}

// Brightness damping (the brighter the effect colour, the more it falls back
// to color0b), then both luminance ends pulled back to color0b.
inline MP_float3 MP_calcTMdampdark(MP_float3 color0b, MP_float3 colore, MP_float3 weights, float a, float lum0)
{
    float y = colore.x * weights.x + colore.y * weights.y + colore.z * weights.z;
    y = MP_clamp(y, 0.0f, 1.0f);  // a NaN passes through
    const float d = 1.0f - y * a;
    const float u = (0.5f - lum0) * 2.0f;
    const float u3 = u * u * u;
    const float h = u3 * u3;
    const float wb = (1.0f - d) * (1.0f - h) + h;
    const float we = d * (1.0f - h);
    return MP_float3{wb * color0b.x + we * colore.x, wb * color0b.y + we * colore.y, wb * color0b.z + we * colore.z};
}
inline void MP_calcTMdampdark_Pointer(const float* color0b, float* colore, const float* weights, float a, float lum0)
{
    const MP_float3 r = MP_calcTMdampdark(MP_float3{color0b[0], color0b[1], color0b[2]},
                                          MP_float3{colore[0], colore[1], colore[2]},
                                          MP_float3{weights[0], weights[1], weights[2]}, a, lum0);
    colore[0] = r.x;
    colore[1] = r.y;
    colore[2] = r.z;
}

// The larger the mean luminance difference around the pixel, the more the
// result falls back to color0b.
inline MP_float3 MP_calcTMedgeprotect_table(MP_float3 color0b, MP_float3 colore, float lumdist, float s)
{
    const float ep = MP_eptemp_table[(int)(lumdist * s * 65535.0f) & 0xFFFF];
    const float r = 1.0f - ep;
    return MP_float3{r * color0b.x + ep * colore.x, r * color0b.y + ep * colore.y, r * color0b.z + ep * colore.z};
}

// The family's direct forms (powers computed, no tables). The operators use
// the table forms above; these remain for callers that want one pixel without
// building tables.
inline MP_float3 MP_tmMix(MP_float3 a, MP_float3 b, float t)
{
    return MP_float3{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}
MP_float3 MP_calcTMdarkcompression(MP_float3 c0, MP_float3 ce, float lum0);
MP_float3 MP_calcTMdampbrightness(MP_float3 c0, MP_float3 ce, MP_float3 weights, float l);
MP_float3 MP_calcTMedgeprotect(MP_float3 c0, MP_float3 ce, float lumdist, float s, float exponent, float multiplier);
MP_float3 MP_calcTMtonecompression(MP_float3 c, float lum0, float lc);
MP_float3 MP_calcTMdetail(MP_float3 c, float ld, float detail, float micro);
MP_float3 MP_calcTMdampdetdark(MP_float3 c0, MP_float3 ce, MP_float3 weights, float l, float lum0, float ld,
                               float detail, float micro);

// ---- adaptive colour map -------------------------------------------------------------------
// Fills colmap (three 16-bit weights per pixel, 32767 = 1) from the pixels'
// own colours by the formula the adaptive luminance mode selects, then blurs
// it with the radius fraction x. handedOn and tempBytes go to the blur.
void MP_calcTMcalcColmap(const uint16_t* source, uint16_t* colmap, int width, int height, int handedOn,
                         int tempBytes, float x);
void MP_task_calcTMcalcColmap(TaskFuncParams tp);

// ---- passes of the local operators' frame -------------------------------------------------
// Luminance picture of the source: fixed weights, or the colour map in
// adaptive mode. Row bands; empty bands are not queued.
void MP_calcPixelTMlumpic(const uint16_t* source, uint16_t* lumpic, const uint16_t* colmap, int width, int height,
                          MP_Params* params);
void MP_Task_calcPixelTMlumtab(TaskFuncParams tp);
// localexp for row offsets -k..k and column offsets -max(k, cols)..max(k, cols)
// (cols = -1: k): exp(-min(65535, trunc((kx^2 + ky^2) * scale)) / 65535).
void MP_calcPixelTMkernelexptable(int k, float scale, int cols = -1);
void MP_Task_calcPixelTMkernelexptable(TaskFuncParams tp);

// Spatial weight of window offset (kx, ky) at localexp[500 + ky][500 + kx].
#ifndef MP_LOCALEXP_SIZE
#define MP_LOCALEXP_SIZE 1001
#endif
extern float localexp[MP_LOCALEXP_SIZE][MP_LOCALEXP_SIZE];

// The window rows of a neighbourhood: the half-width of row offset ky, taken
// from the launcher's table for the rows it filled (|ky| <= windowrows) and
// from its outermost filled row beyond, within 0..500. The rows beyond hold
// whatever an earlier kernel left there, so they are never read.
int MP_tmRowHalfWidth(const MP_Params* params, int ky, int windowrows);

// ---- the local operators' tasks ---------------------------------------------------------------
#define MP_TM_OPERATOR_TASKS(op)                              \
    void MP_TaskPre1_calcPixelTM##op(TaskFuncParams tp);      \
    void MP_Task_calcPixelTM##op(TaskFuncParams tp);          \
    void MP_Task_calcPixelTM##op##_reduced(TaskFuncParams tp); \
    void MP_Task_calcPixelTM##op##_reduced_size1(TaskFuncParams tp);
MP_TM_OPERATOR_TASKS(fattal)
MP_TM_OPERATOR_TASKS(intense)
MP_TM_OPERATOR_TASKS(gradlum)
MP_TM_OPERATOR_TASKS(constgradlum)
MP_TM_OPERATOR_TASKS(lummeangrad)
MP_TM_OPERATOR_TASKS(sigmoid)
MP_TM_OPERATOR_TASKS(meanexp)
MP_TM_OPERATOR_TASKS(meanlin)
MP_TM_OPERATOR_TASKS(meanlog)
MP_TM_OPERATOR_TASKS(meandiff)
#undef MP_TM_OPERATOR_TASKS
void MP_TaskPre2_calcPixelTMmeandiff(TaskFuncParams tp);

// ---- multiscale Retinex -------------------------------------------------------------------------
#define MP_RX_MAX_SCALES 16
#define MP_RX_MAX_BANDS 32
// Gaussian widths of the current run's scales.
extern float RetinexScales[MP_RX_MAX_SCALES];

// Coefficients B, b0, b1, b2, b3 of the recursive Gaussian of width sigma.
void MP_RX_compute_coefs3(float* coefs, float sigma);
// Forward and backward recursion over n samples read and written `stride`
// apart; work1 and work2 hold n + 3 floats each. in and out must differ.
void MP_RX_gausssmooth(const float* in, float* out, float* work1, float* work2, int n, int stride,
                       const float* coefs);
void MP_RX_gausssmooth_hor(const float* in, float* out, float* work1, float* work2, int n, const float* coefs);
// The strided filter over `count` adjacent lines at once (line l starts at
// in + l), each line computed exactly as MP_RX_gausssmooth computes it;
// work1 and work2 hold (n + 3) * MP_RX_LINE_BLOCK floats each.
#define MP_RX_LINE_BLOCK 16
void MP_RX_gausssmooth_block(const float* in, float* out, float* work1, float* work2, int n, int stride, int count,
                             const float* coefs);
// sigma_i = (i / n)^2 * (scale * 0.5) + 2 for i = 1..n into table[0..n-1].
void MP_RX_retinex_scales_distribution(float* table, int n, int scale);
// Mean and deviation of `count` triples taken `step` floats apart.
void MP_RX_compute_mean_var(const float* values, float* mean, float* deviation, int count, int step);

// The cores write the Retinex picture (three 16-bit values per pixel) into
// result. They return 0, or -1 (result unwritten) when their buffers cannot
// be obtained.
int MP_MultiscaleRetinex(const uint16_t* source, uint16_t* result, int width, int height, int channels, int scales,
                         float windowfactor, float progressstart, float progressspan, int category);
int MP_MultiscaleLumRetinex(const uint16_t* source, uint16_t* result, int width, int height, int channels,
                            int scales, float scalefactor, float windowfactor, float progressstart,
                            float progressspan, int category, MP_Params* params, const uint16_t* colmap);

void MP_RX_task_preparebuffer(TaskFuncParams tp);
void MP_RXlum_task_preparebuffer(TaskFuncParams tp);
void MP_RX_task_gausssmooth(TaskFuncParams tp);
void MP_RX_task_sumfirst(TaskFuncParams tp);
void MP_RX_task_sum(TaskFuncParams tp);
void MP_RXlum_task_sumfirst(TaskFuncParams tp);
void MP_RXlum_task_sum(TaskFuncParams tp);
void MP_RX_task_saturate(TaskFuncParams tp);
void MP_RXlum_task_saturate(TaskFuncParams tp);
void MP_RX_task_finalize(TaskFuncParams tp);
void MP_TaskPre1_calcPixelRetinex(TaskFuncParams tp);
void MP_Task_calcPixelRetinex(TaskFuncParams tp);
void MP_Task_calcPixelRetinex_Reduced(TaskFuncParams tp);

// The unit's pass-variable block and band template (one computation at a time).
extern MP_TMTaskParamsV TaskParamsV_TM;
extern TaskFuncParams TaskParams_TM;
