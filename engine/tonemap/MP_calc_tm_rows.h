// The parameter rows of the tone-mapping kernels, by name. Each control of a
// kernel's catalogue entry fills the row of its position: a slider the first
// value of its row, the mask curve (Mask) six points, the blend layer (Layer)
// mode and opacity, the geometry masks (Shapes) eight values a shape. A
// driver reads its rows through its kernel's namespace:
// `using namespace RetinexRows;` and then p[Intensity][0].
// tests/engine/effects/MP_effect_rows_test.cpp checks them against the
// kernel records.
#pragma once

// The local tone mappers and the colour constancy operator share one layout.
namespace TonemapRows {
enum Row : int { Radius, Intensity, LightCompression, MacroDetail, MicroDetail, Mask, Layer, Shapes };
}
namespace TMmeandiffRows = TonemapRows;
namespace TMmeanlogRows = TonemapRows;
namespace TMmeanlinRows = TonemapRows;
namespace TMmeanexpRows = TonemapRows;
namespace TMfattalRows = TonemapRows;
namespace TMgradlumRows = TonemapRows;
namespace TMconstgradlumRows = TonemapRows;
namespace TMsigmoidRows = TonemapRows;
namespace TMlummeangradRows = TonemapRows;
namespace TMintenseRows = TonemapRows;
namespace LumRetinexRows = TonemapRows;
// Retinex has its number of scales (Quality) where the others have a radius.
namespace RetinexRows {
enum Row : int { Quality, Intensity, LightCompression, MacroDetail, MicroDetail, Mask, Layer, Shapes };
}
