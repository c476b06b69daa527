// The parameter rows of the tone, exposure and black/white point kernels, by name. Each control of a
// kernel's catalogue entry fills the row of its position: a slider the first
// value of its row, a curve (Mask and the like) six points, a position or
// colour several values, the blend layer (Layer) mode and opacity, the
// geometry masks (Shapes) eight values a shape. A driver reads its rows
// through its kernel's namespace: `using namespace SharpenRows;` and then
// p[Strength][0]. tests/engine/effects/MP_effect_rows_test.cpp checks them
// against the kernel records.
#pragma once

namespace WeighedBWRows { enum Row : int { Spread, Layer, Shapes }; }
namespace WeighedRGBRows { enum Row : int { Spread1, Spread2, Spread3, Layer, Shapes }; }
namespace ManualbwpointRows { enum Row : int { BlackPoint, WhitePoint, Layer, Shapes }; }
namespace AutomaticbwpointRows { enum Row : int { Layer, Shapes }; }

namespace ManualRGBpointRows {
enum Row : int { DarkRed, LightRed, DarkGreen, LightGreen, DarkBlue, LightBlue, Layer, Shapes };
}

namespace LightShadowRows {
enum Row : int { ClipHighlights, ClipShadows, AdjustHighlights, AdjustShadows, Layer, Shapes };
}

namespace ColorLightShadowRows { enum Row : int { TintHighlights, TintShadows, Layer, Shapes }; }
namespace BasicToolsRows { enum Row : int { Brightness, Contrast, GammaCorrection, Mask, Layer, Shapes }; }
namespace HighlightRecoverRows { enum Row : int { Strength, Smoothing, Contrast, Layer, Shapes }; }
// The internal highlight protection: the number of runs, the strength of a
// run and the steepness of its curve.
namespace HighlightProtectRows { enum Row : int { Runs, Strength, Steepness, Layer, Shapes }; }
namespace HistogramEqualizeRows { enum Row : int { Strength, Layer, Shapes }; }
namespace GradationLagrangeRows { enum Row : int { ToneCurve, Layer, Shapes }; }

namespace AdjustLuminanceRows {
enum Row : int { DeepShadows, Shadows, LightShadows, DarkMidtones, LightMidtones, DarkHighlights, Highlights,
    BrightHighlights, Layer, Shapes };
}

namespace ColorGradationRows { enum Row : int { Red, Green, Blue, Layer, Shapes }; }
namespace DynamicLuminanceRows { enum Row : int { Intensity, Compression, Layer, Shapes }; }
namespace PercentbwpointRows { enum Row : int { Shadows, Midtones, Highlights, Layer, Shapes }; }

// Kernels without a catalogue entry, whose rows the program writes: the
// re-exposure from one exposure value to another (0.5: the master's), and
// the synthetic exposure's value (0.5: unchanged).
namespace ReExposePictureRows { enum Row : int { From, To }; }
namespace SyntheticExposePictureRows { enum Row : int { Exposure }; }
// The RAW development's combined pre-pass: noise reduction strength (below 0:
// none), dark-area optimisation (1: on), the white balance gains (r, g, b),
// and the colour-space matrices into and out of XYZ (nine values each). The
// colour-space conversion alone reads the matrices from the same rows.
namespace CombinedPrePassRows { enum Row : int { Denoise, DarkAreas, WhiteBalance, ToXYZ, FromXYZ }; }
namespace ColorSpaceConversionRows { enum Row : int { ToXYZ = 3, FromXYZ = 4 }; }
