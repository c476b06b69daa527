// The parameter rows of the position kernels, by name. Each control of a
// kernel's catalogue entry fills the row of its position: a slider the first
// value of its row, a curve (Mask and the like) six points, a position or
// colour several values, the blend layer (Layer) mode and opacity, the
// geometry masks (Shapes) eight values a shape. A driver reads its rows
// through its kernel's namespace: `using namespace SharpenRows;` and then
// p[Strength][0]. tests/engine/effects/MP_effect_rows_test.cpp checks them
// against the kernel records.
#pragma once

namespace VignetteRows { enum Row : int { Intensity, Sharpness, AspectRatio, Position, Hue, Layer, Shapes }; }
namespace CenterLightRows { enum Row : int { Centre, Edges, Aspect, Position, Layer, Shapes }; }
namespace TiltColorRows { enum Row : int { Width, Intensity, Position, Hue, Layer, Shapes }; }
namespace TiltGammaRows { enum Row : int { Brightness, Softness, Position, Layer, Shapes }; }
