// Generators for the tone-mapping tests and benchmarks: a merged HDR result
// with a wide tonal range, and parameter blocks filled the way the kernel
// launcher fills them before it runs a tone-mapping operator.
#pragma once

#include <cstdint>
#include <vector>

#include "core/MP_calc.h"

namespace fixtures {

// Interleaved 16-bit RGB picture spanning the whole 16-bit range on a
// logarithmic scale: deep shadows, bright highlights with a few clipped
// spots, smooth gradients, edges and a coloured, hashed fine texture.
std::vector<uint16_t> hdrResultRGB(int width, int height, uint32_t seed = 7);

// The mask curve of row `row` as six knots at x = 0, 0.2, ..., 1; flat at
// `value`, or the identity when value < 0.
void setMaskCurve(MP_Params* params, int row, float value);

// A parameter block for a tone-mapping operator at the catalogue's layout:
// row 0 radius, 1 strength, 2 light compression, 5 mask (flat 1), 6 layer
// (normal, 100 %), 7 geometry (empty). The launcher's fields are filled for
// `kernel` (see launch()).
MP_Params tonemapParams(const char* kernel, int width, int height, float radius, float strength,
                        float lightCompression);

// What the kernel launcher does before a run: loop-step multiplier from the
// kernel's specific multiplier and the default sample rate, calculation
// quality, and the row half-widths lx for the kernel's radius.
void launch(const char* kernel, MP_Params* params, float calculationQuality = 1.0f);

// One additive geometry set in row `row` covering the ellipse around
// (cx, cy) (fractions of the picture) with the given half extents.
void addGeometrySet(MP_Params* params, int row, int set, float cx, float cy, float ex, float ey, float opacity);

}  // namespace fixtures
