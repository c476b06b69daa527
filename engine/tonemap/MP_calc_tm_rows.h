// The parameter rows of the ten local tone mappers (mean-difference,
// -logarithm, -linear, -exponential, Fattal, gradient luminance and the
// rest), by name: their catalogue entries share one layout. A slider fills
// the first value of its row, the curve (Mask) six points, the blend layer
// (Layer) mode and opacity, the geometry masks (Shapes) eight values a shape.
// tests/engine/effects/MP_effect_rows_test.cpp checks them against the kernel
// records.
#pragma once

namespace LocalToneMappingRows {
enum Row : int { Radius, Intensity, LightCompression, MacroDetail, MicroDetail, Mask, Layer, Shapes };
}
