// The parameter rows of the de-noising kernels, by name. Each control of a
// kernel's catalogue entry fills the row of its position: a slider the first
// value of its row, a curve (Mask and the like) six points, a position or
// colour several values, the blend layer (Layer) mode and opacity, the
// geometry masks (Shapes) eight values a shape. A driver reads its rows
// through its kernel's namespace: `using namespace SharpenRows;` and then
// p[Strength][0]. tests/engine/effects/MP_effect_rows_test.cpp checks them
// against the kernel records.
#pragma once

namespace DeNoiseAverageRows { enum Row : int { Sharpness, Mask, Layer, Shapes }; }
namespace DeNoiseMedianRows { enum Row : int { Sharpness, Mask, Layer, Shapes }; }
namespace DeNoiseGapfillRows { enum Row : int { Threshold, Iterations, Smoothing, Mask, Layer, Shapes }; }
namespace DeNoiseVarianceRows { enum Row : int { Radius, Sharpness, Mask, Layer, Shapes }; }
namespace DeNoiseMinMaxRows { enum Row : int { Sharpness, Mask, Layer, Shapes }; }
namespace DeNoiseIterativeRows { enum Row : int { Radius, Iterations, Sharpness, Mask, Layer, Shapes }; }
namespace DeNoiseHDRows { enum Row : int { Sharpness, Quality, Mask, Layer, Shapes }; }
namespace DeNoiseLumHDRows { enum Row : int { Sharpness, Quality, Mask, Layer, Shapes }; }
namespace DeNoiseLumIterHDRows { enum Row : int { Sharpness, Quality, Iterations, Mask, Layer, Shapes }; }
namespace DeNoiseLumUHDRows { enum Row : int { Sharpness, Quality, Mask, Layer, Shapes }; }
namespace ChannelSmoothRows { enum Row : int { Radius, RedShare, GreenShare, BlueShare, Layer, Shapes }; }
namespace ImageSmoothRows { enum Row : int { Radius, Sharpness, Mask, Layer, Shapes }; }
namespace ColorCloudsRows { enum Row : int { Radius, Strength, Mask, Layer, Shapes }; }
namespace DeNoiseBandingRows { enum Row : int { Radius, Intensity, Mask, Layer, Shapes }; }
namespace DeNoiseColorRows { enum Row : int { Radius, Intensity, Mask, Layer, Shapes }; }
namespace DeNoiseFlattenRows { enum Row : int { Radius, Intensity, Mask, Layer, Shapes }; }
namespace DeNoiseRecoverRows { enum Row : int { Radius, Intensity, Mask, Layer, Shapes }; }
namespace ColorSmoothRows { enum Row : int { Radius, Sharpness, Hue, Layer, Shapes }; }
namespace SkySmoothRows { enum Row : int { Radius, Sharpness, SkyColour, Layer, Shapes }; }
namespace RemoveArtifactsRows { enum Row : int { Correction, Scatter, Dither, Layer, Shapes }; }
namespace ErodeRows { enum Row : int { Quality, Sharpness, Mask, Layer, Shapes }; }
namespace DilateRows { enum Row : int { Quality, Sharpness, Mask, Layer, Shapes }; }
namespace DopplerRows { enum Row : int { Quality, Sharpness, Mask, Layer, Shapes }; }

// The lighter average between the steps of the 3-D tone mapping: no catalogue
// entry, the tone-mapping pass writes its strength, its scale and the
// operator's shapes.
namespace SubDeNoiseAverageRows { enum Row : int { Intensity, Scale, Shapes }; }
