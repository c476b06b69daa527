// The parameter rows of the composite style kernels, by name. Each control of a
// kernel's catalogue entry fills the row of its position: a slider the first
// value of its row, a curve (Mask and the like) six points, a position or
// colour several values, the blend layer (Layer) mode and opacity, the
// geometry masks (Shapes) eight values a shape. A driver reads its rows
// through its kernel's namespace: `using namespace SharpenRows;` and then
// p[Strength][0]. tests/engine/effects/MP_effect_rows_test.cpp checks them
// against the kernel records.
#pragma once

namespace YeartimeRows { enum Row : int { Day, Layer, Shapes }; }
namespace PolfilterRows { enum Row : int { Details, Highlights, Colour, Layer, Shapes }; }

namespace BWcorrectionRows {
enum Row : int { White, Cyan1, Magenta1, Yellow1, Black, Cyan2, Magenta2, Yellow2, Layer, Shapes };
}

namespace StyleIndianSummerRows { enum Row : int { Intensity, Brightness, Saturation, Grain, Glow, Layer, Shapes }; }
namespace StyleButtercreamRows { enum Row : int { Intensity, Brightness, Grain, Hue, Layer, Shapes }; }
namespace StyleHolgaRows { enum Row : int { Intensity, Brightness, Grain, Centre, Layer, Shapes }; }
namespace StyleOrtonRows { enum Row : int { Intensity, Brightness, Grain, Layer, Shapes }; }
namespace StyleLomoRows { enum Row : int { Intensity, Brightness, Grain, Centre, Layer, Shapes }; }
namespace StyleDraganRows { enum Row : int { Intensity, Brightness, Detail, Colour, Layer, Shapes }; }
namespace StyleLithPrintRows { enum Row : int { Intensity, Brightness, Grain, Hue, Layer, Shapes }; }
namespace StyleInfraredRows { enum Row : int { Intensity, Brightness, Grain, Layer, Shapes }; }
namespace StyleHighKeyRows { enum Row : int { Intensity, Details, Colour, Smoothing, Bleach, Layer, Shapes }; }
namespace StyleLowKeyRows { enum Row : int { Intensity, Details, Colour, Smoothing, Layer, Shapes }; }
namespace StyleCrossRows { enum Row : int { Red, Green, Blue, Brightness, Grain, Vignette, Layer, Shapes }; }
