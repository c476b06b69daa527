// The parameter rows of the painting and drawing kernels, by name. Each control of a
// kernel's catalogue entry fills the row of its position: a slider the first
// value of its row, a curve (Mask and the like) six points, a position or
// colour several values, the blend layer (Layer) mode and opacity, the
// geometry masks (Shapes) eight values a shape. A driver reads its rows
// through its kernel's namespace: `using namespace SharpenRows;` and then
// p[Strength][0]. tests/engine/effects/MP_effect_rows_test.cpp checks them
// against the kernel records.
#pragma once

namespace OilpaintRows { enum Row : int { Radius, Layer, Shapes }; }
namespace ComicPaintRows { enum Row : int { Radius, LineWidth, Solarisation, Levels, Colour, Layer, Shapes }; }
namespace PencilPaintRows { enum Row : int { LineWidth, LineHardness, Mask, Layer, Shapes }; }
namespace ColorPencilPaintRows { enum Row : int { LineWidth, LineHardness, Mask, Layer, Shapes }; }
namespace PosterizeRows { enum Row : int { Levels, Layer, Shapes }; }
namespace WaxPaintRows { enum Row : int { Radius, Sharpness, Position, Layer, Shapes }; }

namespace SoftReliefRows {
enum Row : int { Radius, Sharpness, Smoothing, ColourToning, LightSource, Hue, Layer, Shapes };
}

namespace OelbildRows { enum Row : int { Relief, Brush, Sharpness, LightSource, Layer, Shapes }; }

namespace PaintbrushRows {
enum Row : int { Type, Layers, Size, Opacity, Randomness, Relief, Position, Layer, Shapes };
}

namespace ChalkPaintRows { enum Row : int { Type, Details, Fineness, Bleach, ApertureBlades, Hue, Layer, Shapes }; }
namespace PlasticsRows { enum Row : int { Details, Transparency, Position, Layer, Shapes }; }
namespace C64Rows { enum Row : int { Raster, Layer, Shapes }; }
namespace HalftoneRows { enum Row : int { Size, Intensity, Sharpness, Layer, Shapes }; }
namespace PaintingRows { enum Row : int { Brush, Sharpness, Layer, Shapes }; }
namespace BubbleRows { enum Row : int { Raster, Structure, LightSource, Layer, Shapes }; }
namespace SinCityRows { enum Row : int { ToneCurve, Hue, Layer, Shapes }; }
namespace InvSinCityRows { enum Row : int { ToneCurve, Hue, Layer, Shapes }; }
namespace CubifyRows { enum Row : int { Size, Transparency, Edge, Mask, Layer, Shapes }; }
namespace PopartRows { enum Row : int { Count, Hue, Saturation, ColourDistance, Levels, Layer, Shapes }; }
namespace DitherFSRows { enum Row : int { Intensity, Layer, Shapes }; }

namespace PolygonizeRows {
enum Row : int { Radius, Fineness, Relief, Corners, Outline, Structure, Dissolve, BorderColour, Layer, Shapes };
}

namespace FotoMosaikRows { enum Row : int { Fineness, Tiles, Toning, Layer, Shapes }; }
namespace ThemeMosaikRows { enum Row : int { Type, Fineness, Toning, Layer, Shapes }; }
