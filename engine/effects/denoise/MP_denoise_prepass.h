// What the neighbourhood filters prepare before their main pass: the spatial
// weights of the window (through the walker's kernel-weight body), a 14-bit
// fixed-point luminance picture, and the "Maskierung" curve sampled once per
// 16-bit level. Each family has one body; the named members are thin
// wrappers so that every driver queues its own task name.
#pragma once

#include <cstdint>

#include "core/MP_params.h"

// Pass variables of the luminance pass.
struct MP_DenoiseLumVars {
    int width = 0;
    const uint16_t* source = nullptr;  // three 16-bit channels per pixel
    uint16_t* lum = nullptr;           // one 16-bit value per pixel
};

// Pass variables of the mask-spline pass.
struct MP_DenoiseMaskVars {
    float* table = nullptr;  // 65,536 entries
    int row = 0;             // the spline's parameter row
};

// The integer luminance weights: int(weight * scale), single precision.
struct MP_DenoiseLumWeights {
    int32_t r, g, b;
};
MP_DenoiseLumWeights MP_DenoiseLumWeightsOf(const MP_Params* params, float scale);
// (R lr + G lg + B lb) >> 14 in 32 bits.
inline uint16_t MP_DenoiseLum14(const uint16_t* px, MP_DenoiseLumWeights w)
{
    return (uint16_t)((uint32_t)((int32_t)px[0] * w.r + (int32_t)px[1] * w.g + (int32_t)px[2] * w.b) >> 14);
}
// A luminance in 16-bit units as a table index: truncated and held to
// 0..65535 (weights that sum above 1 or a damaged value never read past a table).
inline int MP_DenoiseLevel(float x16)
{
    if (!(x16 > 0.0f))
        return 0;
    if (x16 >= 65535.0f)
        return 65535;
    return (int)x16;
}

// Bodies.
void MP_DenoiseLumRows(TaskFuncParams tp);
void MP_DenoiseMaskRange(TaskFuncParams tp);

// Runners: the luminance pass in n row bands, the mask pass in n ranges of the
// 65,536 entries, the kernel weights for rows -R..R out to column `cols`.
void MP_DenoiseLuminancePass(MP_TaskFunc member, int width, int height, const uint16_t* source, uint16_t* lum,
                             MP_Params* params);
void MP_DenoiseMaskPass(MP_TaskFunc member, float* table, int row, MP_Params* params);
void MP_DenoiseKernelWeights(int radius, float scale, int cols);

// Luminance pass members.
void MP_TaskPre2_calcPixelImageSmooth(TaskFuncParams tp);
void MP_TaskPre2_calcPixelChannelSmooth(TaskFuncParams tp);
void MP_TaskPre2_calcPixelColorSmooth(TaskFuncParams tp);
void MP_TaskPre2_calcPixelSkySmooth(TaskFuncParams tp);
void MP_TaskPre2_calcPixelColorClouds(TaskFuncParams tp);
void MP_TaskPre2_calcPixelDeNoiseBanding(TaskFuncParams tp);
void MP_TaskPre2_calcPixelDeNoiseFlatten(TaskFuncParams tp);
void MP_TaskPre2_calcPixelDeNoiseRecover(TaskFuncParams tp);
void MP_TaskPre2_calcPixelDeNoiseColor(TaskFuncParams tp);
void MP_TaskPre2_calcPixelDeNoiseVariance(TaskFuncParams tp);
void MP_TaskPre2_calcPixelDeNoiseMinMax(TaskFuncParams tp);
void MP_TaskPre2_calcPixelDeNoiseIterative(TaskFuncParams tp);
void MP_TaskPre2_calcPixelDoppler(TaskFuncParams tp);
void MP_TaskPre2_calcPixelErode(TaskFuncParams tp);
void MP_TaskPre2_calcPixelDilate(TaskFuncParams tp);

// Mask-spline pass members.
void MP_TaskPre2_calcPixelDeNoiseAverage(TaskFuncParams tp);
void MP_TaskPre1_calcPixelDeNoiseIterative(TaskFuncParams tp);
void MP_TaskPre2_calcPixelDeNoiseMedian(TaskFuncParams tp);
void MP_TaskPre2_calcPixelDeNoiseGapfill(TaskFuncParams tp);
void MP_TaskPre1_calcPixelDeNoiseRecover(TaskFuncParams tp);
void MP_TaskPre1_calcPixelDoppler(TaskFuncParams tp);
void MP_TaskPre1_calcPixelErode(TaskFuncParams tp);
void MP_TaskPre1_calcPixelDilate(TaskFuncParams tp);
