// The parameter rows of the soft contrast kernels, by name. Each control of a
// kernel's catalogue entry fills the row of its position: a slider the first
// value of its row, a curve (Mask and the like) six points, a position or
// colour several values, the blend layer (Layer) mode and opacity, the
// geometry masks (Shapes) eight values a shape. A driver reads its rows
// through its kernel's namespace: `using namespace SharpenRows;` and then
// p[Strength][0]. tests/engine/effects/MP_effect_rows_test.cpp checks them
// against the kernel records.
#pragma once

namespace SoftContrastRows { enum Row : int { Smoothing, Strength, Mask, Layer, Shapes }; }
namespace SoftDetailRows { enum Row : int { Smoothing, Details, Mask, Layer, Shapes }; }
namespace SoftContourRows { enum Row : int { Smoothing, Strength, Mask, Layer, Shapes }; }
namespace SoftBorderlightRows { enum Row : int { Smoothing, Strength, Left, Right, Top, Bottom, Mask, Layer, Shapes }; }
