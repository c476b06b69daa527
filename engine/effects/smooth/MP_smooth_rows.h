// The parameter rows of the smoothing kernels, by name. Each control of a
// kernel's catalogue entry fills the row of its position: a slider the first
// value of its row, a curve (Mask) six points, the blend layer (Layer) mode
// and opacity, the geometry masks (Shapes) eight values a shape. A driver
// reads its rows through its kernel's namespace: `using namespace
// GaussSmoothRows;` and then p[Radius][0].
// tests/engine/effects/MP_effect_rows_test.cpp checks them against the kernel
// records.
#pragma once

namespace GaussSmoothRows { enum Row : int { Radius, Layer, Shapes }; }
namespace GradientSoftenRows { enum Row : int { Radius, Contours, Strength, Quality, Mask, Layer, Shapes }; }
