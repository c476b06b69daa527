// The parameter rows of the texture and structure kernels, by name. Each control of a
// kernel's catalogue entry fills the row of its position: a slider the first
// value of its row, a curve (Mask and the like) six points, a position or
// colour several values, the blend layer (Layer) mode and opacity, the
// geometry masks (Shapes) eight values a shape. A driver reads its rows
// through its kernel's namespace: `using namespace SharpenRows;` and then
// p[Strength][0]. tests/engine/effects/MP_effect_rows_test.cpp checks them
// against the kernel records.
#pragma once

namespace BokehBlurRows { enum Row : int { Type, Blur, Angle, Glow, Saturation, Precision, Layer, Shapes }; }
namespace BokehLightRows { enum Row : int { Type, Blur, Angle, Glow, Saturation, Precision, Layer, Shapes }; }
namespace TiltFogRows { enum Row : int { Type, Width, Density, Structure, Position, Hue, Layer, Shapes }; }

namespace LightBorderRows {
enum Row : int { Type, Size, Angle, Intensity, Aura, Hue, Saturation, Mask, Layer, Shapes };
}

namespace FaultExposureRows {
enum Row : int { Type, Size, Angle, Intensity, Aura, Hue, Saturation, Mask, Layer, Shapes };
}

namespace StructureToneRows {
enum Row : int { Type, Intensity, Angle, Hue, Saturation, Shadows, Highlights, Mask, Layer, Shapes };
}

namespace StructureDustRows { enum Row : int { Type, Density, Size, Intensity, Randomness, Position, Layer, Shapes }; }
namespace StructureLightRows { enum Row : int { Type, Intensity, Hue, Saturation, Position, Mask, Layer, Shapes }; }

namespace StructureGlowRows {
enum Row : int { Type, Size, Angle, Intensity, Hue, Saturation, Position, Mask, Layer, Shapes };
}

namespace StructureSpotRows {
enum Row : int { Type, Size, Angle, Intensity, Saturation, Position, Hue, Layer, Shapes };
}

namespace StructureFireworkRows {
enum Row : int { Type, Size, Angle, Intensity, Hue, Saturation, Randomness, Position, Layer, Shapes };
}

namespace StructureDoubleRows {
enum Row : int { Type, Intensity, Contrast, Saturation, Position, Mask, Layer, Shapes };
}

namespace StructureFilmframeRows { enum Row : int { Type, Intensity, Layer, Shapes }; }
namespace StructureProjectionRows { enum Row : int { Type, Exposure, Perspective, Reflection, Layer, Shapes }; }
namespace StructureVignetteRows { enum Row : int { Type, Vignette, Rounding, Position, Layer, Shapes }; }
namespace StructureClothRows { enum Row : int { Type, Fineness, Embossing, Blur, Layer, Shapes }; }
namespace StructureLinenRows { enum Row : int { Type, Fineness, Embossing, Blur, Layer, Shapes }; }
namespace StructureCrackRows { enum Row : int { Type, Fineness, Embossing, Blur, Layer, Shapes }; }
namespace StructureStoneRows { enum Row : int { Type, Fineness, Embossing, Blur, Angle, Position, Layer, Shapes }; }
namespace StructurePaperRows { enum Row : int { Type, Fineness, Embossing, Hue, Layer, Shapes }; }
namespace StructureMetalRows { enum Row : int { Type, Fineness, Embossing, Blur, LightSource, Layer, Shapes }; }
namespace StructureWaveRows { enum Row : int { Type, Embossing, Blur, LightSource, Layer, Shapes }; }
namespace StructurePuzzleRows { enum Row : int { Type, Fineness, Embossing, LightSource, Layer, Shapes }; }
namespace FlagsRows { enum Row : int { Type, Intensity, Layer, Shapes }; }
namespace MotivRows { enum Row : int { Type, Intensity, Layer, Shapes }; }
namespace HWMotivRows { enum Row : int { Type, Intensity, Layer, Shapes }; }
namespace SnowRows { enum Row : int { Density, Size, Intensity, Layer, Shapes }; }
namespace AirBubblesRows { enum Row : int { Density, Size, Intensity, Emitter, Position, Layer, Shapes }; }
namespace SoapBubblesRows { enum Row : int { Density, Size, Intensity, Emitter, Position, Layer, Shapes }; }
