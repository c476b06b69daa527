// The parameter rows of the light kernels, by name. Each control of a
// kernel's catalogue entry fills the row of its position: a slider the first
// value of its row, a curve (Mask and the like) six points, a position or
// colour several values, the blend layer (Layer) mode and opacity, the
// geometry masks (Shapes) eight values a shape. A driver reads its rows
// through its kernel's namespace: `using namespace SharpenRows;` and then
// p[Strength][0]. tests/engine/effects/MP_effect_rows_test.cpp checks them
// against the kernel records.
#pragma once

namespace LightPaintRows {
enum Row : int { Intensity, Contrast, Saturation, Smoothing, ApertureBlades, Layer, Shapes };
}

namespace GaussAuraRows { enum Row : int { Radius, Intensity, Darken, Layer, Shapes }; }
namespace ImageBloomRows { enum Row : int { Radius, Strength, Temperature, Mask, Layer, Shapes }; }
namespace NeonLightRows { enum Row : int { Strength, Softness, Darken, Hue, Layer, Shapes }; }

namespace FlashRows {
enum Row : int { Width, Energy, Branching, Aura, Dynamics, Variation, Position, Hue, Layer, Shapes };
}

namespace LightTunerRows { enum Row : int { Radius, LightSharpness, Position, Layer, Shapes }; }

namespace KirlianRows {
enum Row : int { Smoothing, Length, Glow, Original, Base, Cohesion, Turbulence, Hue, Layer, Shapes };
}

namespace FireRows { enum Row : int { Flames, Length, Heat, Aura, Wind, Cohesion, Empty, Hue, Layer, Shapes }; }

namespace SmokeRows {
enum Row : int { Smoothing, Empty, Density, Wind, Cohesion, Swirl, Variation, Hue, Layer, Shapes };
}

namespace SoftKirlianRows { enum Row : int { Smoothing, Length, Cohesion, Layer, Shapes }; }
namespace FluidKirlianRows { enum Row : int { Smoothing, Length, Cohesion, Layer, Shapes }; }
namespace AddReflectorRows { enum Row : int { Position, Colour, Layer, Shapes }; }
namespace MandelbrotRows { enum Row : int { Iterations, Zoom, ColourOffset, Position, Hue, Layer, Shapes }; }
namespace StarsRows { enum Row : int { Density, Size, SkySharpness, Horizon, SkyColour, Layer, Shapes }; }
namespace MoonRows { enum Row : int { Size, Phase, Intensity, Colour, Glow, Position, Layer, Shapes }; }
namespace LensFlareRows { enum Row : int { Intensity, Size, Shape, Rays, Strength, LightSource, Hue, Layer, Shapes }; }
namespace LensGlowRows { enum Row : int { Intensity, Size, Shape, Rays, Strength, LightSource, Hue, Layer, Shapes }; }
namespace RainRows { enum Row : int { Density, Length, Direction, Transparency, Layer, Shapes }; }
namespace HatchingRows { enum Row : int { Density, Length, Direction, Intensity, Layer, Shapes }; }
namespace RegenbogenRows { enum Row : int { Intensity, Radius, Width, LeftArc, RightArc, Position, Layer, Shapes }; }
namespace PolarLightRows { enum Row : int { Intensity, Height, Fluctuation, Variant, Position, Hue, Layer, Shapes }; }
namespace SoftRGBContrastRows { enum Row : int { Smoothing, Glow, Mask, Layer, Shapes }; }
