// Focus-stacking weight operators: each exposure's weight map measures how
// sharp the picture is around every pixel (local contrast of one of eight
// kinds), minus a contrast threshold that depends on the picture size. The
// two pyramid operators average the encoded map of three resolution levels.
//
// Weights use the encoding of the other weight operators: v < 0 stores 1,
// v > 1 stores 65535, otherwise (int)(v * 65534 + 1).
#pragma once

#include <cstdint>

#include "core/MP_calc.h"
#include "hdr/MP_calc_hdr_drivers.h"

// The pass variables of the focus passes (one process-wide block; only one
// weight driver runs at a time).
struct MP_FocusTaskParamsV {
    int sizex;
    int sizey;
    int kernelsize;  // window radius R, at least 1
    float weight;    // (2 p[Weight][0])^3
    float threshold;
    int levels;
    const uint16_t* source;  // 16-bit RGB, sizex x sizey
    uint16_t* dest;          // 16-bit weight map, sizex x sizey
    uint16_t* buffer;        // 16-bit luminance per pixel (lin, lum)
    float* records;          // one float per pixel (rgb, var, mse, mce)
    float* rowsums;          // records[i] + records[i + 1] + records[i + 2] + records[i + 3]
    int32_t* accumulator;    // running sum of the pyramid levels (full size)
};

namespace MP_focus {
extern MP_FocusTaskParamsV TaskParamsV;
}

// The scale at which the measures are computed: always 1 (full size).
float CalcFocusScaling(int width, int height, float factor, float radius);

// Contrast threshold for a picture of width x height: c divided by
// megapixels^power above one megapixel, then scaled by the radius term of d.
float CalcThresholdByResolution(int width, int height, float c, float power, float d);

// ---- band passes (rows [first, end) of their outputs) --------------------------
void MP_TaskPre2_calcPixelHDRfocusstacklin(TaskFuncParams tp);
void MP_Task_calcPixelHDRfocusstacklin(TaskFuncParams tp);
void MP_TaskPre2_calcPixelHDRfocusstacklum(TaskFuncParams tp);
void MP_Task_calcPixelHDRfocusstacklum(TaskFuncParams tp);
void MP_TaskPre2_calcPixelHDRfocusstackrgb(TaskFuncParams tp);
void MP_Task_calcPixelHDRfocusstackrgb(TaskFuncParams tp);
void MP_TaskPre2_calcPixelHDRfocusstackvar(TaskFuncParams tp);
void MP_Task_calcPixelHDRfocusstackvar(TaskFuncParams tp);
void MP_TaskPre2_calcPixelHDRfocusstackmse(TaskFuncParams tp);
void MP_Task_calcPixelHDRfocusstackmse(TaskFuncParams tp);
void MP_TaskPre2_calcPixelHDRfocusstackmce(TaskFuncParams tp);
void MP_Task_calcPixelHDRfocusstackmce(TaskFuncParams tp);
void MP_Tasksum_calcPixelHDRfocusstackpyramidmse(TaskFuncParams tp);
void MP_Taskdiv_calcPixelHDRfocusstackpyramidmse(TaskFuncParams tp);
void MP_Tasksum_calcPixelHDRfocusstackpyramidmce(TaskFuncParams tp);
void MP_Taskdiv_calcPixelHDRfocusstackpyramidmce(TaskFuncParams tp);
