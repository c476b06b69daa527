// Calibration of a 16-bit RGB picture with a frame of the same size:
// dark-frame repair of the pixels a dark exposure shows as hot, and flat-field
// division on luminance or per channel. All work in place on the caller's
// picture, run in row bands on all cores, and use this file's pass variables
// (one at a time). Each prints its trace line to standard output on every call.
#pragma once

#include <cstdint>

#include "core/MP_params.h"

// Repairs the pixels whose channel, or a direct neighbour's, exceeds sigma in
// the dark frame: each hot channel takes the mean of the window's clean
// values, blended with the pixel's own value by its brightness. Runs
// max(1, iterations) times on the repaired result; the window reaches s
// pixels each way (s below 0 counts as 0; s = 1 needs a picture of at least
// 2 x 2, smaller ones stay unchanged). An allocation failure leaves the
// picture unchanged.
void MP_UI_CalibrateDarkFrame(int iterations, uint16_t* image, const uint16_t* dark, int width, int height, int s,
                              int sigma);
// Luminance flat field: each value x (A + 1 - v) / (f + 1 - v), A the flat's
// mean luminance, f its per-pixel mean of R, G, B; strength v limited to 0..1.
void MP_UI_CalibrateFlatFrame(uint16_t* image, const uint16_t* flat, int width, int height, float strength);
// Per channel: each value x (flat channel mean / flat value).
void MP_UI_CalibrateFlatFrameColored(uint16_t* image, const uint16_t* flat, int width, int height);

// Band passes (rows [first, end)).
void MP_taskpre_CalibrateDarkFrame(TaskFuncParams tp);
void MP_task1_CalibrateDarkFrame(TaskFuncParams tp);
void MP_task2_CalibrateDarkFrame(TaskFuncParams tp);
void MP_task_CalibrateFlatFrame(TaskFuncParams tp);
void MP_task_CalibrateFlatFrameColored(TaskFuncParams tp);
