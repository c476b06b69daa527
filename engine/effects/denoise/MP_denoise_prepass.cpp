/*
 * Prepares two inputs as ranged tasks: a 14-bit-weighted luminance plane from three-channel 16-bit
 * pixels, and a table of spline weights. A pass function stores its arguments in a file-level
 * struct and hands that struct's address, with a task function, to the effect walker. The task
 * casts the untyped pointer back and fills its own range from first up to, but excluding, end. The
 * many named tasks at the bottom are thin wrappers over these two bodies.
 */
#include "effects/denoise/MP_denoise_prepass.h"

#include <cmath>

#include "blocks/MP_calc_spline.h"
#include "core/kernelthreads.h"
#include "effects/frame/MP_effect_frame.h"
#include "effects/frame/MP_effect_walker.h"

namespace {
// One instance serves every luminance pass, so starting another while tasks still read it would
// change their width and buffers.
MP_DenoiseLumVars s_lumVars;
MP_DenoiseMaskVars s_maskVars;
}  // namespace

// The casts truncate toward zero: at scale 16384, a weight of 0.3 gives 4915.2 and is stored as
// 4915.
MP_DenoiseLumWeights MP_DenoiseLumWeightsOf(const MP_Params* params, float scale)
{
    return MP_DenoiseLumWeights{(int32_t)(params->lumr * scale), (int32_t)(params->lumg * scale),
                                (int32_t)(params->lumb * scale)};
}

void MP_DenoiseLumRows(TaskFuncParams tp)
{
    const MP_DenoiseLumVars& v = *(const MP_DenoiseLumVars*)tp.vars;
    const MP_DenoiseLumWeights w = MP_DenoiseLumWeightsOf(tp.params, 16384.0f);
    // Widening before multiplying keeps large images from overflowing int. With width 100, rows 2
    // to 4 cover pixels 200 to 399, read from source element 600 onward.
    const size_t end = (size_t)tp.end * (size_t)v.width;
    for (size_t i = (size_t)tp.first * (size_t)v.width; i < end; ++i)
        v.lum[i] = MP_DenoiseLum14(v.source + i * 3, w);
}

void MP_DenoiseMaskRange(TaskFuncParams tp)
{
    const MP_DenoiseMaskVars& v = *(const MP_DenoiseMaskVars*)tp.vars;
    // The row holds six interleaved pairs, so it needs at least 12 floats; the call takes the even
    // entries first, then the odd ones.
    const float* k = tp.params->p[v.row];
    MP_cubicSplineTable(tp.first, tp.end, v.table, k[0], k[2], k[4], k[6], k[8], k[10], k[1], k[3], k[5], k[7],
                        k[9], k[11]);
    // A spline whose points coincide (a damaged preset) weighs 0, never NaN.
    for (int i = tp.first; i < tp.end; ++i)
        if (!std::isfinite(v.table[i]))
            v.table[i] = 0.0f;
}

void MP_DenoiseLuminancePass(MP_TaskFunc member, int width, int height, const uint16_t* source, uint16_t* lum,
                             MP_Params* params)
{
    s_lumVars.width = width;
    s_lumVars.source = source;
    s_lumVars.lum = lum;
    // The fields must be set before this call, since tasks read them through the pointer.
    MP_EffectRowPrePass(member, &s_lumVars, params, height);
}

void MP_DenoiseMaskPass(MP_TaskFunc member, float* table, int row, MP_Params* params)
{
    s_maskVars.table = table;
    s_maskVars.row = row;
    MP_EffectTablePass(member, &s_maskVars, params);
}

void MP_DenoiseKernelWeights(int radius, float scale, int cols) { MP_WalkKernelWeights(radius, scale, cols); }

#define MP_DENOISE_MEMBER(name, body) \
    void name(TaskFuncParams tp) { body(tp); }

// The Pre1 or Pre2 in a name does not tell which body it runs. A luminance task must go to
// MP_DenoiseLuminancePass and a mask task to MP_DenoiseMaskPass, because the cast of tp.vars is
// unchecked.
MP_DENOISE_MEMBER(MP_TaskPre2_calcPixelImageSmooth, MP_DenoiseLumRows)
MP_DENOISE_MEMBER(MP_TaskPre2_calcPixelChannelSmooth, MP_DenoiseLumRows)
MP_DENOISE_MEMBER(MP_TaskPre2_calcPixelColorSmooth, MP_DenoiseLumRows)
MP_DENOISE_MEMBER(MP_TaskPre2_calcPixelSkySmooth, MP_DenoiseLumRows)
MP_DENOISE_MEMBER(MP_TaskPre2_calcPixelColorClouds, MP_DenoiseLumRows)
MP_DENOISE_MEMBER(MP_TaskPre2_calcPixelDeNoiseBanding, MP_DenoiseLumRows)
MP_DENOISE_MEMBER(MP_TaskPre2_calcPixelDeNoiseFlatten, MP_DenoiseLumRows)
MP_DENOISE_MEMBER(MP_TaskPre2_calcPixelDeNoiseRecover, MP_DenoiseLumRows)
MP_DENOISE_MEMBER(MP_TaskPre2_calcPixelDeNoiseColor, MP_DenoiseLumRows)
MP_DENOISE_MEMBER(MP_TaskPre2_calcPixelDeNoiseVariance, MP_DenoiseLumRows)
MP_DENOISE_MEMBER(MP_TaskPre2_calcPixelDeNoiseMinMax, MP_DenoiseLumRows)
MP_DENOISE_MEMBER(MP_TaskPre2_calcPixelDeNoiseIterative, MP_DenoiseLumRows)
MP_DENOISE_MEMBER(MP_TaskPre2_calcPixelDoppler, MP_DenoiseLumRows)
MP_DENOISE_MEMBER(MP_TaskPre2_calcPixelErode, MP_DenoiseLumRows)
MP_DENOISE_MEMBER(MP_TaskPre2_calcPixelDilate, MP_DenoiseLumRows)

MP_DENOISE_MEMBER(MP_TaskPre2_calcPixelDeNoiseAverage, MP_DenoiseMaskRange)
MP_DENOISE_MEMBER(MP_TaskPre1_calcPixelDeNoiseIterative, MP_DenoiseMaskRange)
MP_DENOISE_MEMBER(MP_TaskPre2_calcPixelDeNoiseMedian, MP_DenoiseMaskRange)
MP_DENOISE_MEMBER(MP_TaskPre2_calcPixelDeNoiseGapfill, MP_DenoiseMaskRange)
MP_DENOISE_MEMBER(MP_TaskPre1_calcPixelDeNoiseRecover, MP_DenoiseMaskRange)
MP_DENOISE_MEMBER(MP_TaskPre1_calcPixelDoppler, MP_DenoiseMaskRange)
MP_DENOISE_MEMBER(MP_TaskPre1_calcPixelErode, MP_DenoiseMaskRange)
MP_DENOISE_MEMBER(MP_TaskPre1_calcPixelDilate, MP_DenoiseMaskRange)
