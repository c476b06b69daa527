// The parameter rows of the geometry and lens kernels, by name. Each control of a
// kernel's catalogue entry fills the row of its position: a slider the first
// value of its row, a curve (Mask and the like) six points, a position or
// colour several values, the blend layer (Layer) mode and opacity, the
// geometry masks (Shapes) eight values a shape. A driver reads its rows
// through its kernel's namespace: `using namespace SharpenRows;` and then
// p[Strength][0]. tests/engine/effects/MP_effect_rows_test.cpp checks them
// against the kernel records.
#pragma once

namespace LensCorrectionRows { enum Row : int { Strength, Position, Layer, Shapes }; }
namespace ChromaticMoveRows { enum Row : int { Diffraction, Red, Green, Blue, Position, Layer, Shapes }; }
namespace FocusRows { enum Row : int { Blur, Radius, Centre, Layer, Shapes }; }
namespace TiltShiftRows { enum Row : int { Radius, Width, Colour, FocusEdge, Layer, Shapes }; }
namespace AirbagRows { enum Row : int { Distortion, Zoom, Position, Layer, Shapes }; }
namespace RotateRows { enum Row : int { Angle, Twist, Zoom, Centre, Layer, Shapes }; }
namespace AddFrameRows { enum Row : int { Zoom, Centre, Layer, Shapes }; }
namespace PerspectiveRows { enum Row : int { Vertical, Horizontal, Zoom, Centre, Layer, Shapes }; }
namespace HorizonRows { enum Row : int { ArcMinutes, Zoom, Centre, Layer, Shapes }; }
namespace HorMirrorRows { enum Row : int { Direction, Position, Layer, Shapes }; }
namespace VerMirrorRows { enum Row : int { Direction, Position, Layer, Shapes }; }
namespace TwirlRows { enum Row : int { Size, Twist, Zoom, Centre, Layer, Shapes }; }
namespace MagnetRows { enum Row : int { Strength, Size, Zoom, Centre, Layer, Shapes }; }
namespace WarpRows { enum Row : int { Length, Glow, Centre, Mask, Layer, Shapes }; }
namespace DirBlurRows { enum Row : int { Glow, Direction, Mask, Layer, Shapes }; }
namespace RadialBlurRows { enum Row : int { Length, Angle, Layer, Shapes }; }

namespace WaveDistortRows {
enum Row : int { HorizontalFrequency, VerticalFrequency, HorizontalAmplitude, VerticalAmplitude, Zoom, WaveReflection,
    Layer, Shapes };
}

namespace BorderRows { enum Row : int { Rounding, Width, BorderColour, Layer, Shapes }; }
namespace ReflectionRows { enum Row : int { Intensity, Angle, Refraction, Horizon, Layer, Shapes }; }
namespace GlasStructRows { enum Row : int { Structure, Refraction, LightSource, Layer, Shapes }; }

// The RAW development's geometry (no catalogue entry; the RAW adjustment
// writes these rows): lens distortion, vertical and horizontal tilt,
// rotation, zoom, aspect, the shift (x, y), the centre (x, y) and the
// automatic fit (1: zoom until no empty border shows).
namespace RAWGeometryRows {
enum Row : int { Lens, Vertical, Horizontal, Rotate, Zoom, Aspect, Shift, Centre, AutoFit };
}
