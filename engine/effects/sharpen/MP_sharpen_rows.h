// The parameter rows of the sharpening and detail kernels, by name. Each control of a
// kernel's catalogue entry fills the row of its position: a slider the first
// value of its row, a curve (Mask and the like) six points, a position or
// colour several values, the blend layer (Layer) mode and opacity, the
// geometry masks (Shapes) eight values a shape. A driver reads its rows
// through its kernel's namespace: `using namespace SharpenRows;` and then
// p[Strength][0]. tests/engine/effects/MP_effect_rows_test.cpp checks them
// against the kernel records.
#pragma once

namespace EnhanceRows { enum Row : int { Radius, MacroDetail, MicroDetail, Mask, Layer, Shapes }; }
namespace ColorEnhanceRows { enum Row : int { Radius, MacroDetail, MicroDetail, Hue, Layer, Shapes }; }
namespace ArtworkEnhanceRows { enum Row : int { Radius, Detail, Layer, Shapes }; }
namespace VeilingGlareRows { enum Row : int { Radius, Strength, Mask, Layer, Shapes }; }
namespace LocalContrastRows { enum Row : int { Radius, Strength, Mask, Layer, Shapes }; }
namespace LocalContourRows { enum Row : int { Radius, Strength, Mask, Layer, Shapes }; }
namespace ColorContrastRows { enum Row : int { Radius, Strength, Mask, Layer, Shapes }; }
namespace SharpenRows { enum Row : int { Strength, Mask, Layer, Shapes }; }
namespace HDSharpenRows { enum Row : int { Strength, Quality, Mask, Layer, Shapes }; }
namespace HDLumSharpenRows { enum Row : int { Strength, Quality, Mask, Layer, Shapes }; }
namespace UHDLumSharpenRows { enum Row : int { Strength, Quality, Mask, Layer, Shapes }; }
namespace GradientHDSharpenRows { enum Row : int { Radius, Contours, Strength, Quality, Mask, Layer, Shapes }; }
namespace DirSharpenRows { enum Row : int { Strength, Direction, Mask, Layer, Shapes }; }

namespace GradientSharpenRows {
enum Row : int { Radius, Strength, Smoothing, Artefacts, NoiseReduction, ColourCorrection, Layer, Shapes };
}

namespace KernelSharpenRows {
enum Row : int { CameraShake, Type, Strength, Fineness, Quality, Artefacts, NoiseReduction, ColourCorrection, Layer,
    Shapes };
}

// The detail sharpening between the steps of the 3-D tone mapping: no
// catalogue entry, the tone-mapping pass writes its strength, its scale and
// the operator's shapes.
namespace SubSharpenRows { enum Row : int { Intensity, Scale, Shapes }; }
