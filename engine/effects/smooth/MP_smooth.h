// The rules of the smoothing drivers that callers, tests and benchmarks share.
#pragma once

#include "core/MP_params.h"

// Gauss smoothing's blur size m = int(p^1.3 * min(width, height) * 0.48);
// the blur runs four passes of radius int(m / 4).
int MP_GaussSmoothSize(int width, int height, float slider);

// Passes of Gauss smoothing (read the driver's pass variables).
void MP_Task_calcPixelGaussSmooth(TaskFuncParams tp);
void MP_Task_calcPixelGaussSmoothReduced(TaskFuncParams tp);
