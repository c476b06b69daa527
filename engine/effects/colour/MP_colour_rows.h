// The parameter rows of the colour kernels, by name. Each control of a
// kernel's catalogue entry fills the row of its position: a slider the first
// value of its row, a curve (Mask and the like) six points, a position or
// colour several values, the blend layer (Layer) mode and opacity, the
// geometry masks (Shapes) eight values a shape. A driver reads its rows
// through its kernel's namespace: `using namespace SharpenRows;` and then
// p[Strength][0]. tests/engine/effects/MP_effect_rows_test.cpp checks them
// against the kernel records.
#pragma once

namespace LocalWhitebalanceRows { enum Row : int { Radius, Strength, Layer, Shapes }; }
namespace ColorIntensityRows { enum Row : int { Strength, Mask, Layer, Shapes }; }
namespace ColorMixRows { enum Row : int { Strength, Hue, Layer, Shapes }; }
namespace ColorTemperatureRows { enum Row : int { Temperature, Mask, Layer, Shapes }; }
namespace DaytimeRows { enum Row : int { Time, Mask, Layer, Shapes }; }
namespace ColorTintRows { enum Row : int { Bleaching, Mask, Layer, Shapes }; }
namespace ChromaticAberrationRows { enum Row : int { Radius, Sharpness, Layer, Shapes }; }
namespace BalanceChromaRows { enum Row : int { Strength, Iterations, Mask, Layer, Shapes }; }
namespace HSLRows { enum Row : int { Hue, Saturation, Exposure, Mask, Layer, Shapes }; }
namespace HueShiftRows { enum Row : int { Red, Yellow, Green, Cyan, Blue, Violet, Layer, Shapes }; }
namespace HueExposeRows { enum Row : int { Red, Yellow, Green, Cyan, Blue, Violet, Layer, Shapes }; }
namespace WhitebalanceRows { enum Row : int { Colour, Layer, Shapes }; }
namespace UnderWaterRows { enum Row : int { WaterDepth, Layer, Shapes }; }
namespace ColorSolarizeRows { enum Row : int { Strength, Layer, Shapes }; }

namespace GreyscaleRows {
enum Row : int { RedShare, YellowShare, GreenShare, CyanShare, BlueShare, VioletShare, Layer, Shapes };
}

namespace ColorFilterRows { enum Row : int { Hue, Intensity, Desaturation, Layer, Shapes }; }
namespace NegativeRows { enum Row : int { Layer, Shapes }; }
namespace GammaColorRows { enum Row : int { GammaRed, GammaGreen, GammaBlue, Layer, Shapes }; }
namespace SepiaRows { enum Row : int { Mask, Hue, Layer, Shapes }; }
namespace ColorBalanceRows { enum Row : int { CyanRed, MagentaGreen, YellowBlue, Layer, Shapes }; }
namespace ColorExchangeRows { enum Row : int { RedGreen, RedBlue, GreenBlue, Layer, Shapes }; }

namespace ColorPaletteRows {
enum Row : int { Red, Orange, Yellow, Green, SkyBlue, RoyalBlue, Purple, Magenta, Layer, Shapes };
}

namespace BlackWhiteRows { enum Row : int { Radius, WhitePoint, Mask, Layer, Shapes }; }
namespace PsychoRows { enum Row : int { Hue, Saturation, ColourDistance, Mask, Layer, Shapes }; }
namespace RedEyesRows { enum Row : int { Correction, Layer, Shapes }; }

// The sigmoid colour curves, run only inside the program (no catalogue
// entry): each channel's position and steepness.
namespace SigmoidColorRows {
enum Row : int { RedPosition, RedSteepness, GreenPosition, GreenSteepness, BluePosition, BlueSteepness, Layer, Shapes };
}
