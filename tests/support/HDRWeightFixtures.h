// Generated pictures and parameter blocks for the HDR weight operator tests:
// uniform exposures, two-level steps and a bracketed series made from one
// synthetic radiance map.
#pragma once

#include <cstdint>
#include <vector>

#include "core/MP_params.h"

namespace fixtures {

// Left part (x < split) one grey level, the rest another.
std::vector<uint16_t> stepRGB(int width, int height, int split, uint16_t low, uint16_t high);

// One exposure of a bracket: a smooth radiance map with a bright patch and
// fine texture, scaled by `exposure`, clipped at white and passed through a
// gamma-2.2 camera response. Channels differ slightly so colour measures see
// something.
std::vector<uint16_t> bracketExposure(int width, int height, float exposure);

// A parameter block for the weight drivers: the neutral block with exact
// luminance weights 0.25/0.5/0.25, the kernel multipliers of the launcher and
// the window rows filled for the radius the launcher derives from the radius
// fraction (50 x radius). Rows p[0..5][0] from the arguments.
MP_Params weightParams(int width, int height, float radius, float halo, float exposureWeight, float daynight,
                       float luminanceExponent);

// Window half widths for a radius: radius - |ky| / 2 within the radius, 0
// beyond (at least radius 1).
void setWindowRows(MP_Params& p, int radius);

}  // namespace fixtures
