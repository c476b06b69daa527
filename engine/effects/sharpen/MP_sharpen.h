// Helpers of the sharpening drivers that tests and other drivers read.
#pragma once

#include <cstdint>

#include "core/MP_params.h"

// The size steps of the shake reduction for the shake size t0 and the ratio
// rho between steps: the radius of each step, largest first (at most `room`
// written); the result is the number of steps. A step is a term of t0,
// t0 rho, t0 rho^2, ... (ending before the first term below 1.4) whose integer
// part differs from the previous term's; its radius is that integer part, at
// least 1, at most a quarter of either side and at most 50.
int MP_ShakeSizeSteps(float t0, float rho, int width, int height, int* radii, int room);

// Local contrast without progress messages: the reduction stage of effects
// that start from a flattened picture. Same results and failures as the
// driver; the destination receives every pixel.
int MP_LocalContrastQuiet(int width, int height, const uint16_t* source, uint16_t* destination, unsigned int sbpp,
                          unsigned int dbpp, MP_Params* params);
