// The recipes of the composite effects and their drivers: polarising filter,
// season and the eleven photo styles. White correction is in MP_composite.cpp.
#include <cstring>
#include <initializer_list>

#include "effects/colour/MP_colour_drivers.h"
#include "effects/denoise/MP_denoise_drivers.h"
#include "effects/film/MP_film_drivers.h"
#include "effects/geometry/MP_geometry_drivers.h"
#include "effects/light/MP_light_drivers.h"
#include "effects/position/MP_position_drivers.h"
#include "effects/sharpen/MP_sharpen_drivers.h"
#include "effects/soft/MP_soft_drivers.h"
#include "effects/styles/MP_styles_drivers.h"
#include "effects/tone/MP_tone_drivers.h"
#include "effects/frame/MP_effect_frame.h"
#include "effects/colour/MP_colour_rows.h"
#include "effects/denoise/MP_denoise_rows.h"
#include "effects/film/MP_film_rows.h"
#include "effects/geometry/MP_geometry_rows.h"
#include "effects/light/MP_light_rows.h"
#include "effects/position/MP_position_rows.h"
#include "effects/sharpen/MP_sharpen_rows.h"
#include "effects/soft/MP_soft_rows.h"
#include "effects/styles/MP_composite.h"
#include "effects/styles/MP_styles_rows.h"
#include "effects/tone/MP_tone_rows.h"

namespace {

using P = MP_Params;
using Prog = MP_CompositeProgress;

// Reads column 0 of one of the caller's rows and passes it through MP_fxSlider. The step writers
// call it on the caller's block c and not on the private block p, because p is overwritten step by
// step and the same row index can mean something else to a step's kernel.
inline float S(const P& c, int row) { return MP_fxSlider(c.p[row][0]); }

// The composite kernels' own rows, which their recipes' steps read.
namespace Pol = PolfilterRows;
namespace Season = YeartimeRows;
namespace Key = StyleLowKeyRows;
namespace HighKey = StyleHighKeyRows;
namespace Dragan = StyleDraganRows;
namespace Orton = StyleOrtonRows;
namespace Cross = StyleCrossRows;
namespace Lomo = StyleLomoRows;
namespace Holga = StyleHolgaRows;
namespace Cream = StyleButtercreamRows;
namespace Summer = StyleIndianSummerRows;
namespace Infrared = StyleInfraredRows;
namespace Lith = StyleLithPrintRows;
// Low and high key share their steps: high key has the same rows and its
// bleaching after them.
static_assert(int(HighKey::Intensity) == Key::Intensity && int(HighKey::Details) == Key::Details &&
              int(HighKey::Colour) == Key::Colour && int(HighKey::Smoothing) == Key::Smoothing);
// The centre light and focus steps take the position of Lomo and Holga.
static_assert(int(Holga::Centre) == Lomo::Centre);

// Steps that several recipes share; each writes its step kernel's rows.
// The styles they serve keep their position in their Centre row.
void dynamicLuminance(const P& c, P& p, int brightnessRow)
{
    using namespace DynamicLuminanceRows;
    // The caller's row index varies because each style keeps its brightness slider under its own
    // row name; the target row is the same for all of them.
    MP_CompositeSlider(p, Intensity, S(c, brightnessRow));
    // Written although it is constant. The private block starts as a copy of the caller's, so a
    // row left unwritten would hand the step whatever the composite itself keeps under that index.
    // The other writers set their fixed sliders for the same reason.
    MP_CompositeSlider(p, Compression, 0.0f);
}
// Takes the amount and mask as values, not as a row, so the callers decide which slider feeds
// them. Most styles pass MP_kMidtoneMask; Indian summer passes its own mask, which stays above
// zero at both ends.
void grain(P& p, float amount, const float mask[6])
{
    using namespace AddGrainRows;
    MP_CompositeSlider(p, Grain, amount);
    MP_CompositeSlider(p, Smoothing, 0.1f);
    MP_CompositeSpline(p, Mask, mask);
}
void localContrast(P& p, float radius, float strength, const float mask[6])
{
    using namespace LocalContrastRows;
    MP_CompositeSlider(p, Radius, radius);
    MP_CompositeSlider(p, Strength, strength);
    MP_CompositeSpline(p, Mask, mask);
}
// The clip sliders are fixed at 1 for highlights and 0 for shadows, so the recipes steer the step
// through the two adjust sliders alone.
void lightShadow(P& p, float lights, float shadows)
{
    using namespace LightShadowRows;
    MP_CompositeSlider(p, ClipHighlights, 1.0f);
    MP_CompositeSlider(p, ClipShadows, 0.0f);
    MP_CompositeSlider(p, AdjustHighlights, lights);
    MP_CompositeSlider(p, AdjustShadows, shadows);
}
// Brightness, contrast and gamma are given on the slider scale. Recipes that leave one of them
// alone pass 0.5 and express their effect as an offset from it.
void basicTools(P& p, float brightness, float contrast, float gamma, const float mask[6])
{
    using namespace BasicToolsRows;
    MP_CompositeSlider(p, Brightness, brightness);
    MP_CompositeSlider(p, Contrast, contrast);
    MP_CompositeSlider(p, GammaCorrection, gamma);
    MP_CompositeSpline(p, Mask, mask);
}
// The radius follows the same pairing as local contrast: 0.05, 0.1 and 0.15 go with rebuild radii
// of 25, 50 and 75 in the step entries.
void bloom(P& p, float radius, float strength, float temperature, const float mask[6])
{
    using namespace ImageBloomRows;
    MP_CompositeSlider(p, Radius, radius);
    MP_CompositeSlider(p, Strength, strength);
    MP_CompositeSlider(p, Temperature, temperature);
    MP_CompositeSpline(p, Mask, mask);
}
// Two different rows called Centre meet here. The unqualified one is the step's slider for the
// middle of the picture, while Lomo::Centre is the caller's position row. Holga calls this too,
// which works because its Centre has the same index as Lomo's.
void centreLight(const P& c, P& p, float middle, float borders)
{
    using namespace CenterLightRows;
    MP_CompositeSlider(p, Centre, middle);
    MP_CompositeSlider(p, Edges, borders);
    MP_CompositeSlider(p, Aspect, 1.0f);
    // Columns 0 and 1 are copied as they stand, without MP_fxSlider, since they are a position and
    // not a slider value.
    p.p[Position][0] = c.p[Lomo::Centre][0];
    p.p[Position][1] = c.p[Lomo::Centre][1];
}
// The softness is fixed per style, and the style's intensity comes in as opacity. An intensity of
// 0.4 blends the blurred result at 40, and 0 gives an opacity of 0.
void focus(const P& c, P& p, float softness, float opacity)
{
    using namespace FocusRows;
    MP_CompositeSlider(p, Blur, softness);
    MP_CompositeSlider(p, Radius, 0.7f);
    // In this step's rows Centre is the position itself, unlike in the centre light step, where
    // the position row is called Position.
    p.p[Centre][0] = c.p[Lomo::Centre][0];
    p.p[Centre][1] = c.p[Lomo::Centre][1];
    // Replaces the combo of mode 0 and opacity 100 that the runner wrote before calling the
    // writer. Without this line the blur would go in at full opacity whatever the intensity.
    MP_CompositeCombo(p, Layer, 6.0f, 100.0f * opacity);
}

// Six knots at x = 0, 0.2, ..., 1. This one peaks at x = 0.2 and returns to 0 at both ends; low
// key uses it for its detail steps.
const float kShadowMask[6] = {0.0f, 1.0f, 0.35f, 0.1f, 0.05f, 0.0f};
// The high key counterpart, peaking at x = 0.8. It is not an exact mirror of the shadow mask: the
// knots beside the peak are 0.65 here and 0.35 there.
const float kHighlightMask[6] = {0.0f, 0.1f, 0.25f, 0.65f, 1.0f, 0.0f};
// Symmetric, with full weight at x = 0.4 and 0.6 and none at the ends. Indian summer and infrared
// share it for their bloom.
const float kGlowMask[6] = {0.0f, 0.6f, 1.0f, 1.0f, 0.6f, 0.0f};
// Climbs all the way to 1 at x = 1, so the lith bloom weighs most at the top end, where the other
// glow masks have dropped to 0.
const float kLithGlowMask[6] = {0.0f, 0.04f, 0.1f, 0.6f, 0.8f, 1.0f};
// Keeps 0.3 at both ends, so grain is not masked out completely at either extreme.
const float kSummerGrainMask[6] = {0.3f, 0.8f, 1.0f, 1.0f, 0.8f, 0.3f};
const float kOrtonGlowMask[6] = {0.0f, 0.8f, 1.0f, 0.9f, 0.5f, 0.0f};
// Falls from 1 at x = 0 to 0.2 at x = 0.4 and 0 at x = 1, which confines the Buttercream sepia
// mostly to the low end.
const float kButtercreamShadowMask[6] = {1.0f, 0.8f, 0.2f, 0.04f, 0.02f, 0.0f};
constexpr float kBloomTemperature = 0.34814799f;      // 5,700 K
constexpr float kLithBloomTemperature = 0.35385185f;  // 5,777 K

// A step with the defaults most steps take: combo (0, 100), geometry zeroed,
// table kept, progress advancing, always run. Rows is the step kernel's row
// names (SharpenRows::Row): the combo and geometry rows are its Layer and Shapes.
template <class Rows>
constexpr MP_CompositeStep step(const char* kernel, void (*rows)(const P&, P&), float rebuild = 0.0f,
                                bool advances = true, bool (*runs)(const P&) = nullptr)
{
    // The plain function and the range measurement are fixed to off here, so a step that needs
    // either is written as a full MP_CompositeStep instead. The writers reach this as function
    // pointers, which is why the lambdas in the recipes capture nothing and read everything from
    // c.
    return MP_CompositeStep{kernel, rows, Rows::Layer, Rows::Shapes, rebuild, advances, runs, nullptr, false};
}

// ---- polarising filter --------------------------------------------------------------------------------
const MP_CompositeStep kPolfilter[] = {
    // The table is built for the step's own radius ("Radius" 1), not kept
    // from the launcher's smaller "Details" radius.
    step<LocalContrastRows::Row>("MP_calcPixelLocalContrast",
         [](const P& c, P& p) {
             // Details of 0 gives a strength of 0.25 and 1 gives 1.0. The same slider lowers the
             // strength of the soft contrast step that follows.
             localContrast(p, 1.0f, 0.25f + 0.75f * S(c, Pol::Details), MP_kMidtoneMask);
         }, 500.0f),
    step<SoftContrastRows::Row>("MP_calcPixelSoftContrast",
         [](const P& c, P& p) {
             using namespace SoftContrastRows;
             MP_CompositeSlider(p, Smoothing, 1.0f);
             // Moves against the local contrast step: as Details goes from 0 to 1 this strength
             // drops from 0.5 to 0.35, so the two contrast steps don't both grow.
             MP_CompositeSlider(p, Strength, 0.5f - 0.15f * S(c, Pol::Details));
             MP_CompositeSpline(p, Mask, MP_kMidtoneMask);
         }),
    step<LightShadowRows::Row>("MP_calcPixelLightShadow",
         [](const P& c, P& p) { lightShadow(p, S(c, Pol::Highlights), 0.5f); }),
    step<ColorLightShadowRows::Row>("MP_calcPixelColorLightShadow",
         [](const P& c, P& p) {
             using namespace ColorLightShadowRows;
             // The Colour slider reaches the highlights alone; the shadow tint is held at 0.5.
             MP_CompositeSlider(p, TintHighlights, S(c, Pol::Colour));
             MP_CompositeSlider(p, TintShadows, 0.5f);
         }),
    step<GradationLagrangeRows::Row>("MP_calcPixelGradationLagrange",
         [](const P& c, P& p) {
             using namespace GradationLagrangeRows;
             // Highlights drives two steps: the light and shadow step before this one, and here
             // the scale of the curve. At 1, k is 0.6 and the knots become 0, 0.12, 0.24, 0.36,
             // 0.48, 1; at 0 the curve is the straight line. The end knots are not scaled, so
             // black and white stay where they are.
             const float k = 1.0f - 0.4f * S(c, Pol::Highlights);
             const float y[6] = {0.0f, 0.2f * k, 0.4f * k, 0.6f * k, 0.8f * k, 1.0f};
             MP_CompositeSpline(p, ToneCurve, y);
         }),
    MP_CompositeStep{"MP_calcPixelautomaticbwpoint", [](const P&, P&) {}, AutomaticbwpointRows::Layer,
                     AutomaticbwpointRows::Shapes, 0.0f, true, nullptr, nullptr, true},
};

// ---- season -----------------------------------------------------------------------------------------------
const float kSeason[10][5] = {
    {0.25f, 0.5f, 0.5f, 0.95f, 0.25f}, {0.28f, 0.55f, 0.57f, 0.92f, 0.28f}, {0.3f, 0.8f, 0.62f, 0.8f, 0.3f},
    {0.4f, 0.85f, 0.58f, 0.65f, 0.4f}, {0.5f, 0.55f, 0.5f, 0.43f, 0.5f},    {0.5f, 0.5f, 0.5f, 0.42f, 0.5f},
    {0.46f, 0.5f, 0.5f, 0.47f, 0.46f}, {0.4f, 0.5f, 0.5f, 0.5f, 0.4f},      {0.28f, 0.4f, 0.5f, 0.39f, 0.28f},
    {0.1f, 0.45f, 0.5f, 0.25f, 0.1f},
};
// All three steps derive their rows from the one Day slider. Each writer calls MP_seasonValues
// again, because the writers share no state, and picks its own part of the ten values: 0 to 7 for
// the palette, 8 for the temperature, 9 for the highlights.
const MP_CompositeStep kSeasonSteps[] = {
    step<ColorPaletteRows::Row>("MP_calcPixelColorPalette",
         [](const P& c, P& p) {
             // MP_seasonValues fills ten floats, so the buffer needs that size even where a step
             // uses a single entry.
             float v[10];
             MP_seasonValues(S(c, Season::Day), v);
             using namespace ColorPaletteRows;
             // The order is tied to the first eight rows of kSeason: v[0] belongs to Red and v[7]
             // to Magenta. Reordering either side alone would give the hues each other's seasonal
             // values.
             static constexpr Row kHues[8] = {Red, Orange, Yellow, Green, SkyBlue, RoyalBlue, Purple, Magenta};
             for (int k = 0; k < 8; ++k)
                 MP_CompositeSlider(p, kHues[k], v[k]);
         }),
    step<ColorTemperatureRows::Row>("MP_calcPixelColorTemperature",
         [](const P& c, P& p) {
             using namespace ColorTemperatureRows;
             float v[10];
             MP_seasonValues(S(c, Season::Day), v);
             // Row 8 of the table. With Day at 0 this is 0.28, and the step's mask is flat.
             MP_CompositeSlider(p, Temperature, v[8]);
             MP_CompositeSpline(p, Mask, MP_kFlatMask);
         }),
    step<LightShadowRows::Row>("MP_calcPixelLightShadow",
         [](const P& c, P& p) {
             float v[10];
             MP_seasonValues(S(c, Season::Day), v);
             // Row 9 of the table goes to the highlights, 0.1 at Day 0, while the shadows stay at
             // 0.5 all year.
             lightShadow(p, v[9], 0.5f);
         }),
};

// ---- low key and high key ------------------------------------------------------------------------------------
void keyCurve(const P& c, P& p, bool high)
{
    using namespace GradationLagrangeRows;
    // Read through the low key row name for both styles; the static_assert on the Intensity rows
    // is what makes this valid for high key.
    const float I = S(c, Key::Intensity);
    // At intensity 0 both curves are the straight line. At 1 the low curve is 0, 0.07, 0.18, 0.36,
    // 0.72, 1 and pulls the middle down, while the high one is 0, 0.28, 0.64, 0.82, 0.93, 1 and
    // lifts it. Both keep their ends and still rise from knot to knot.
    const float low[6] = {0.0f, 0.2f - 0.13f * I, 0.4f - 0.22f * I, 0.6f - 0.24f * I, 0.8f - 0.08f * I, 1.0f};
    const float hi[6] = {0.0f, 0.2f + 0.08f * I, 0.4f + 0.24f * I, 0.6f + 0.22f * I, 0.8f + 0.13f * I, 1.0f};
    MP_CompositeSpline(p, ToneCurve, high ? hi : low);
}
// Ten steps shared by both styles. This is a macro because the writers cannot capture: HIGH and
// MASK are pasted into the lambda bodies as text. The curve runs three times between detail steps
// of growing radius (0.1, 0.2, 0.3), so the tone shift accumulates: a first pass at full intensity
// takes 0.4 to 0.18 in low key, and the next starts from there. Smoothing lowers the strength of
// the second and ninth steps from 0.25 to 0.05; Details raises the others to 0.75.
#define MP_KEY_STEPS(HIGH, MASK)                                                                                 \
    step<ColorIntensityRows::Row>("MP_calcPixelColorIntensity",                                                  \
         [](const P& c, P& p) {                                                                                  \
             MP_CompositeSlider(p, ColorIntensityRows::Strength, 0.5f * S(c, Key::Colour));                      \
             MP_CompositeSpline(p, ColorIntensityRows::Mask, MP_kFlatMask);                                      \
         }),                                                                                                     \
        step<LocalContrastRows::Row>("MP_calcPixelLocalContrast",                                                \
             [](const P& c, P& p) {                                                                              \
                 localContrast(p, 0.05f, 0.25f - 0.2f * S(c, Key::Smoothing), MP_kFlatMask);                     \
             }, 25.0f),                                                                                          \
        step<LocalContrastRows::Row>("MP_calcPixelLocalContrast",                                                \
             [](const P& c, P& p) {                                                                              \
                 localContrast(p, 0.1f, 0.25f + 0.5f * S(c, Key::Details), MASK);                                \
             }, 50.0f),                                                                                          \
        step<GradationLagrangeRows::Row>("MP_calcPixelGradationLagrange",                                        \
             [](const P& c, P& p) { keyCurve(c, p, HIGH); }),                                                    \
        step<LocalContrastRows::Row>("MP_calcPixelLocalContrast",                                                \
             [](const P& c, P& p) {                                                                              \
                 localContrast(p, 0.2f, 0.25f + 0.5f * S(c, Key::Details), MASK);                                \
             }, 100.0f),                                                                                         \
        step<GradationLagrangeRows::Row>("MP_calcPixelGradationLagrange",                                        \
             [](const P& c, P& p) { keyCurve(c, p, HIGH); }),                                                    \
        step<LocalContrastRows::Row>("MP_calcPixelLocalContrast",                                                \
             [](const P& c, P& p) {                                                                              \
                 localContrast(p, 0.3f, 0.25f + 0.5f * S(c, Key::Details), MASK);                                \
             }, 150.0f),                                                                                         \
        step<GradationLagrangeRows::Row>("MP_calcPixelGradationLagrange",                                        \
             [](const P& c, P& p) { keyCurve(c, p, HIGH); }),                                                    \
        step<LocalContrastRows::Row>("MP_calcPixelLocalContrast",                                                \
             [](const P& c, P& p) {                                                                              \
                 localContrast(p, 0.1f, 0.25f - 0.2f * S(c, Key::Smoothing), MP_kFlatMask);                      \
             }, 50.0f),                                                                                          \
        step<WeighedBWRows::Row>("MP_calcPixelWeighedBW",                                                        \
             [](const P&, P& p) { MP_CompositeSlider(p, WeighedBWRows::Spread, 0.0f); })
// Ten steps, which the share divisor of the low key recipe repeats. A step added to the macro
// changes the counts of both low and high key.
const MP_CompositeStep kLowKey[] = {MP_KEY_STEPS(false, kShadowMask)};
// The ten shared steps plus the bleaching, so eleven. The tint is last and therefore works on the
// result of the weighed black-and-white step.
const MP_CompositeStep kHighKey[] = {
    MP_KEY_STEPS(true, kHighlightMask),
    step<ColorTintRows::Row>("MP_calcPixelColorTint",
         [](const P& c, P& p) {
             using namespace ColorTintRows;
             // The slider is halved, so a full Bleach gives 0.5. The row is named through HighKey
             // because low key has no such step.
             MP_CompositeSlider(p, Bleaching, 0.5f * S(c, HighKey::Bleach));
             MP_CompositeSpline(p, Mask, MP_kFlatMask);
         }),
};
#undef MP_KEY_STEPS

// ---- Dragan and Orton ------------------------------------------------------------------------------------------
// Dragan sharpens twice the same way, around its de-noising.
void draganSharpen(const P& c, P& p)
{
    using namespace SharpenRows;
    // One function serves both sharpening entries, so a change here alters the pass before the
    // de-noising and the one after it alike.
    MP_CompositeSlider(p, Strength, S(c, Dragan::Intensity));
    MP_CompositeSpline(p, Mask, MP_kFlatMask);
}
// Nine steps. Local contrast goes from radius 0.1 to 0.3 to 1, and the table is rebuilt before
// each (50, 150, 500); the sharpen, de-noise and luminance steps keep the last one. The de-noise
// step does not advance the progress, so the second sharpening reports from the same start.
const MP_CompositeStep kDragan[] = {
    step<BleachBypassRows::Row>("MP_calcPixelBleachBypass",
         [](const P& c, P& p) {
             using namespace BleachBypassRows;
             // Intensity is scaled down to at most 0.3 here because it acts again in the seven
             // steps that follow, up to the second sharpening.
             MP_CompositeSlider(p, Strength, 0.3f * S(c, Dragan::Intensity));
             // Inverted: Colour at 1 means no desaturation, and at 0 a desaturation of 1.
             MP_CompositeSlider(p, Desaturation, 1.0f - S(c, Dragan::Colour));
             MP_CompositeSpline(p, Mask, MP_kMidtoneMask);
         }),
    step<LocalContrastRows::Row>("MP_calcPixelLocalContrast",
         [](const P& c, P& p) {
             // The small radius goes down with intensity, from 0.25 to 0.125, while the two larger
             // radii below go up from 0.25 to 0.75.
             localContrast(p, 0.1f, 0.25f - 0.125f * S(c, Dragan::Intensity), MP_kFlatMask);
         }, 50.0f),
    step<EnhanceRows::Row>("MP_calcPixelEnhance",
         [](const P& c, P& p) {
             using namespace EnhanceRows;
             MP_CompositeSlider(p, Radius, 0.1f);
             // Both sliders feed the coarse detail, with Detail weighing five times as much.
             // Intensity 1 and Detail 1 give 0.6; intensity 1 alone gives 0.1. The fine detail
             // follows the intensity only.
             MP_CompositeSlider(p, MacroDetail, 0.1f * S(c, Dragan::Intensity) + 0.5f * S(c, Dragan::Detail));
             MP_CompositeSlider(p, MicroDetail, S(c, Dragan::Intensity));
             MP_CompositeSpline(p, Mask, MP_kFlatMask);
         }, 50.0f),
    step<LocalContrastRows::Row>("MP_calcPixelLocalContrast",
         [](const P& c, P& p) {
             localContrast(p, 0.3f, 0.25f + 0.5f * S(c, Dragan::Intensity), MP_kMidtoneMask);
         }, 150.0f),
    step<LocalContrastRows::Row>("MP_calcPixelLocalContrast",
         [](const P& c, P& p) {
             localContrast(p, 1.0f, 0.25f + 0.5f * S(c, Dragan::Intensity), MP_kMidtoneMask);
         }, 500.0f),
    step<SharpenRows::Row>("MP_calcPixelSharpen", draganSharpen),
    step<DeNoiseAverageRows::Row>("MP_calcPixelDeNoiseAverage",
         [](const P& c, P& p) {
             using namespace DeNoiseAverageRows;
             MP_CompositeSlider(p, Sharpness, S(c, Dragan::Intensity));
             MP_CompositeSpline(p, Mask, MP_kFlatMask);
         }, 0.0f, false),
    step<SharpenRows::Row>("MP_calcPixelSharpen", draganSharpen),
    step<DynamicLuminanceRows::Row>("MP_calcPixelDynamicLuminance",
         [](const P& c, P& p) { dynamicLuminance(c, p, Dragan::Brightness); }),
};
// Six steps and no rebuild radius, so the neighbourhood table stays as the private block had it at
// the start, through the smoothing and local contrast steps too.
const MP_CompositeStep kOrton[] = {
    step<BasicToolsRows::Row>("MP_calcPixelBasicTools",
         [](const P& c, P& p) {
             // Only gamma moves, from 0.5 to 0.6 at full intensity.
             basicTools(p, 0.5f, 0.5f, 0.5f + 0.1f * S(c, Orton::Intensity), MP_kMidtoneMask);
         }),
    step<ImageSmoothRows::Row>("MP_calcPixelImageSmooth",
         [](const P& c, P& p) {
             using namespace ImageSmoothRows;
             MP_CompositeSlider(p, Radius, 0.2f);
             MP_CompositeSlider(p, Sharpness, 0.5f);
             MP_CompositeSpline(p, Mask, MP_kMidtoneMask);
             // Radius and sharpness are fixed, so the strength of the smoothing is set by how much
             // of it is blended in: intensity 0.6 gives an opacity of 60. This has to override the
             // runner's 100, or the softened picture would replace the sharp one even at intensity
             // 0.
             MP_CompositeCombo(p, Layer, 0.0f, 100.0f * S(c, Orton::Intensity));
         }),
    step<LocalContrastRows::Row>("MP_calcPixelLocalContrast",
         [](const P& c, P& p) {
             localContrast(p, 0.2f, 0.25f + 0.5f * S(c, Orton::Intensity), MP_kMidtoneMask);
         }),
    step<SoftRGBContrastRows::Row>("MP_calcPixelSoftRGBContrast",
         [](const P& c, P& p) {
             using namespace SoftRGBContrastRows;
             MP_CompositeSlider(p, Smoothing, 0.5f);
             // The glow takes the intensity unscaled, under a mask that peaks at x = 0.4 and leans
             // towards the dark side.
             MP_CompositeSlider(p, Glow, S(c, Orton::Intensity));
             MP_CompositeSpline(p, Mask, kOrtonGlowMask);
         }),
    step<DynamicLuminanceRows::Row>("MP_calcPixelDynamicLuminance",
         [](const P& c, P& p) { dynamicLuminance(c, p, Orton::Brightness); }),
    step<AddGrainRows::Row>("MP_calcPixelAddGrain",
         [](const P& c, P& p) { grain(p, S(c, Orton::Grain), MP_kMidtoneMask); }),
};

// ---- cross, Lomo, Holga, Buttercream ----------------------------------------------------------------------------
const MP_CompositeStep kCross[] = {
    step<ColorGradationRows::Row>("MP_calcPixelColorGradation",
         [](const P& c, P& p) {
             // Recentres the slider: 0 becomes -0.5, 0.5 becomes 0 and 1 becomes 0.5, so a slider
             // in the middle contributes nothing to any of the curves.
             const float r = 0.5f * (2.0f * S(c, Cross::Red) - 1.0f);
             const float g = 0.5f * (2.0f * S(c, Cross::Green) - 1.0f);
             const float b = 0.5f * (2.0f * S(c, Cross::Blue) - 1.0f);
             // Each channel gives up a quarter of the other two, which turns a push in one colour
             // into a cast. Red at 1 with green and blue at 0.5 gives 0.5, -0.125, -0.125. All
             // three at 1 give 0.25 each, half of what one alone would get.
             const float l[3] = {r - 0.25f * (g + b), g - 0.25f * (b + r), b - 0.25f * (r + g)};
             // Same order as l: index 0 is red, 1 green, 2 blue.
             static constexpr ColorGradationRows::Row kCurves[3] = {ColorGradationRows::Red, ColorGradationRows::Green,
                                                                    ColorGradationRows::Blue};
             for (int k = 0; k < 3; ++k) {
                 // The upper knots move opposite to the lower ones. With l = 0.5 the curve is 0,
                 // 0.2975, 0.4475, 0.5525, 0.7025, 1, flatter in the middle; a negative l makes it
                 // steeper there. With l = 0 it is the straight line, and the ends never move.
                 const float y[6] = {0.0f,
                                     0.2f + 0.195f * l[k],
                                     0.4f + 0.095f * l[k],
                                     0.6f - 0.095f * l[k],
                                     0.8f - 0.195f * l[k],
                                     1.0f};
                 MP_CompositeSpline(p, kCurves[k], y);
             }
         }),
    step<DynamicLuminanceRows::Row>("MP_calcPixelDynamicLuminance",
         [](const P& c, P& p) { dynamicLuminance(c, p, Cross::Brightness); }),
    step<AddGrainRows::Row>("MP_calcPixelAddGrain",
         [](const P& c, P& p) { grain(p, S(c, Cross::Grain), MP_kMidtoneMask); }),
    step<SoftBorderlightRows::Row>("MP_calcPixelSoftBorderlight",
         [](const P& c, P& p) {
             using namespace SoftBorderlightRows;
             MP_CompositeSlider(p, Smoothing, 0.75f);
             MP_CompositeSlider(p, Strength, 0.05f);
             // One Vignette slider feeds all four edges. The step's own Strength is fixed at 0.05,
             // so the edge sliders are what the user controls.
             for (Row edge : {Left, Right, Top, Bottom})
                 MP_CompositeSlider(p, edge, S(c, Cross::Vignette));
             MP_CompositeSpline(p, Mask, MP_kFlatMask);
         }),
};
const MP_CompositeStep kLomo[] = {
    step<CenterLightRows::Row>("MP_calcPixelCenterLight",
         [](const P& c, P& p) {
             // At full intensity the middle goes to 0.65 and the borders to 0; at intensity 0 both
             // are 0.5.
             centreLight(c, p, 0.5f + 0.15f * S(c, Lomo::Intensity), 0.5f - 0.5f * S(c, Lomo::Intensity));
         }),
    step<BasicToolsRows::Row>("MP_calcPixelBasicTools",
         [](const P& c, P& p) {
             // The brightness drops by at most 0.05 while the contrast gains up to 0.25, so full
             // intensity gives 0.45 and 0.75.
             basicTools(p, 0.5f - 0.05f * S(c, Lomo::Intensity), 0.5f + 0.25f * S(c, Lomo::Intensity), 0.5f,
                        MP_kMidtoneMask);
         }),
    step<FocusRows::Row>("MP_calcPixelFocus", [](const P& c, P& p) { focus(c, p, 0.2f, S(c, Lomo::Intensity)); }),
    step<GammaColorRows::Row>("MP_calcPixelGammaColor",
         [](const P& c, P& p) {
             using namespace GammaColorRows;
             // The three gammas spread from a common 0.5 and differ only once intensity is above
             // 0. At 1 they are 0.65 for red, 0.6 for green and 0.425 for blue.
             MP_CompositeSlider(p, GammaRed, 0.5f + 0.15f * S(c, Lomo::Intensity));
             MP_CompositeSlider(p, GammaGreen, 0.5f + 0.1f * S(c, Lomo::Intensity));
             MP_CompositeSlider(p, GammaBlue, 0.5f - 0.075f * S(c, Lomo::Intensity));
         }),
    step<GradationLagrangeRows::Row>("MP_calcPixelGradationLagrange",
         [](const P& c, P& p) {
             using namespace GradationLagrangeRows;
             const float I = S(c, Lomo::Intensity);
             // Lifts the two lower knots only, to 0.24 and 0.43 at full intensity; from 0.6
             // upwards the knots lie on the straight line.
             const float y[6] = {0.0f, 0.2f + 0.04f * I, 0.4f + 0.03f * I, 0.6f, 0.8f, 1.0f};
             MP_CompositeSpline(p, ToneCurve, y);
         }),
    step<DynamicLuminanceRows::Row>("MP_calcPixelDynamicLuminance",
         [](const P& c, P& p) { dynamicLuminance(c, p, Lomo::Brightness); }),
    step<AddGrainRows::Row>("MP_calcPixelAddGrain",
         [](const P& c, P& p) { grain(p, S(c, Lomo::Grain), MP_kMidtoneMask); }),
};
// Six steps. The colour shift, the focus and the centre light all take the same Centre row, so the
// three stay aligned when the user moves it.
const MP_CompositeStep kHolga[] = {
    step<ChromaticMoveRows::Row>("MP_calcPixelChromaticMove",
         [](const P& c, P& p) {
             using namespace ChromaticMoveRows;
             // The shift itself is constant, with red at 1 and green and blue at 0. The intensity
             // works through the opacity set at the end of this writer.
             MP_CompositeSlider(p, Diffraction, 1.0f);
             MP_CompositeSlider(p, Red, 1.0f);
             MP_CompositeSlider(p, Green, 0.0f);
             MP_CompositeSlider(p, Blue, 0.0f);
             p.p[Position][0] = c.p[Holga::Centre][0];
             p.p[Position][1] = c.p[Holga::Centre][1];
             // Sets mode 1 as well as the opacity, so both of the runner's combo defaults are
             // replaced. Intensity 0 gives an opacity of 0.
             MP_CompositeCombo(p, Layer, 1.0f, 100.0f * S(c, Holga::Intensity));
         }),
    step<FocusRows::Row>("MP_calcPixelFocus", [](const P& c, P& p) { focus(c, p, 0.16f, S(c, Holga::Intensity)); }),
    step<LightShadowRows::Row>("MP_calcPixelLightShadow",
         [](const P& c, P& p) {
             // Highlights and shadows move towards each other: at full intensity 0.2 and 0.75,
             // from 0.5 each.
             lightShadow(p, 0.5f - 0.3f * S(c, Holga::Intensity), 0.5f + 0.25f * S(c, Holga::Intensity));
         }),
    step<CenterLightRows::Row>("MP_calcPixelCenterLight",
         [](const P& c, P& p) {
             // Stronger in the middle than Lomo (0.75 against 0.65 at full intensity) but with
             // borders that stop at 0.1.
             centreLight(c, p, 0.5f + 0.25f * S(c, Holga::Intensity), 0.5f - 0.4f * S(c, Holga::Intensity));
         }),
    step<DynamicLuminanceRows::Row>("MP_calcPixelDynamicLuminance",
         [](const P& c, P& p) { dynamicLuminance(c, p, Holga::Brightness); }),
    step<AddGrainRows::Row>("MP_calcPixelAddGrain",
         [](const P& c, P& p) { grain(p, S(c, Holga::Grain), MP_kMidtoneMask); }),
};
const MP_CompositeStep kButtercream[] = {
    step<LightShadowRows::Row>("MP_calcPixelLightShadow",
         [](const P& c, P& p) {
             // A symmetric version of the Holga adjustment, reaching 0.25 for highlights and 0.75
             // for shadows.
             lightShadow(p, 0.5f - 0.25f * S(c, Cream::Intensity), 0.5f + 0.25f * S(c, Cream::Intensity));
         }),
    step<ColorMixRows::Row>("MP_calcPixelColorMix",
         [](const P& c, P& p) {
             MP_CompositeSlider(p, ColorMixRows::Strength, 0.8f * S(c, Cream::Intensity));
             // Copies columns 2 to 4 of the user's colour row unchanged; columns 0 and 1 of the
             // target row are not written here.
             for (int k = 2; k <= 4; ++k)
                 p.p[ColorMixRows::Hue][k] = c.p[Cream::Hue][k];
         }),
    step<SepiaRows::Row>("MP_calcPixelSepia",
         [](const P& c, P& p) {
             using namespace SepiaRows;
             MP_CompositeSpline(p, Mask, kButtercreamShadowMask);
             // A fixed tone in the same three columns that the colour mix step fills from the
             // user's row. The user's Hue therefore affects the colour mix but not this sepia.
             p.p[Hue][2] = 0.1f;
             p.p[Hue][3] = 0.1f;
             p.p[Hue][4] = 0.8f;
             // Ties the sepia to the intensity through opacity, since its sliders above are all
             // constants.
             MP_CompositeCombo(p, Layer, 0.0f, 100.0f * S(c, Cream::Intensity));
         }),
    step<LocalContrastRows::Row>("MP_calcPixelLocalContrast",
         [](const P& c, P& p) {
             // Falls to a strength of 0 at full intensity. The step keeps the current table and
             // does not rebuild it for its radius of 0.1.
             localContrast(p, 0.1f, 0.25f - 0.25f * S(c, Cream::Intensity), MP_kMidtoneMask);
         }),
    step<BasicToolsRows::Row>("MP_calcPixelBasicTools",
         [](const P& c, P& p) {
             basicTools(p, 0.5f, 0.5f, 0.5f + 0.25f * S(c, Cream::Intensity), MP_kFlatMask);
         }),
    step<DynamicLuminanceRows::Row>("MP_calcPixelDynamicLuminance",
         [](const P& c, P& p) { dynamicLuminance(c, p, Cream::Brightness); }),
    step<AddGrainRows::Row>("MP_calcPixelAddGrain",
         [](const P& c, P& p) { grain(p, S(c, Cream::Grain), MP_kMidtoneMask); }),
};

// ---- Indian summer, infrared, lith print --------------------------------------------------------------------------
const MP_CompositeStep kIndianSummer[] = {
    MP_CompositeStep{nullptr, nullptr, 0, 0, 0.0f, true, nullptr,
                     [](int w, int h, const uint16_t* src, uint16_t* dst, const P& c) {
                         // This step has no kernel and no row writer; its values go straight in as
                         // arguments from the caller's block. Saturation and brightness are
                         // recentred to -0.2..0.2: a slider at 0.5 gives 0, and one at 0.75 gives
                         // 0.1.
                         MP_TaskMap_calcPixelStyleIndianSummer(w, h, src, dst, S(c, Summer::Intensity),
                                                               0.2f * 2.0f * (S(c, Summer::Saturation) - 0.5f),
                                                               0.2f * 2.0f * (S(c, Summer::Brightness) - 0.5f));
                     },
                     false},
    step<ImageBloomRows::Row>("MP_calcPixelImageBloom",
         [](const P& c, P& p) {
             // Skipped when Glow is 0.001 or less, and the table rebuild has no use then. The step
             // is marked as advancing, so the progress start moves on even when it is skipped; the
             // grain step below has the same kind of test on its own slider.
             bloom(p, 0.05f, 0.75f * S(c, Summer::Glow), kBloomTemperature, kGlowMask);
         }, 25.0f,
         true, [](const P& c) { return S(c, Summer::Glow) > 0.001f; }),
    step<AddGrainRows::Row>("MP_calcPixelAddGrain",
         [](const P& c, P& p) { grain(p, S(c, Summer::Grain), kSummerGrainMask); }, 0.0f, true,
         [](const P& c) { return S(c, Summer::Grain) > 0.001f; }),
};
// Infrared calls this twice, and the order matters. The first pass has a desaturation of 0 and
// tilts the colours; the second has a desaturation of 1 and works on the tilted result. Swapped,
// the tilt would act on a picture already desaturated.
void colourFilter(P& p, float hue, float intensity, float desaturation)
{
    using namespace ColorFilterRows;
    MP_CompositeSlider(p, Hue, hue);
    MP_CompositeSlider(p, Intensity, intensity);
    MP_CompositeSlider(p, Desaturation, desaturation);
}
// Six steps. The bloom does not advance the progress, so the grain step reports from the same
// start as the bloom did.
const MP_CompositeStep kInfrared[] = {
    step<LocalContrastRows::Row>("MP_calcPixelLocalContrast",
         [](const P& c, P& p) {
             localContrast(p, 0.1f, 0.25f - 0.25f * S(c, Infrared::Intensity), MP_kFlatMask);
         }, 50.0f),
    step<DynamicLuminanceRows::Row>("MP_calcPixelDynamicLuminance",
         [](const P& c, P& p) { dynamicLuminance(c, p, Infrared::Brightness); }),
    step<ColorFilterRows::Row>("MP_calcPixelColorFilter",
         [](const P& c, P& p) { colourFilter(p, 0.0f, 0.5f * S(c, Infrared::Intensity), 0.0f); }),
    step<ColorFilterRows::Row>("MP_calcPixelColorFilter",
         [](const P& c, P& p) { colourFilter(p, 0.291f, 0.95f * S(c, Infrared::Intensity), 1.0f); }),
    step<ImageBloomRows::Row>("MP_calcPixelImageBloom",
         [](const P& c, P& p) {
             // The bloom strength is held to 0.3 at full intensity, with the glow mask and
             // temperature that Indian summer uses.
             bloom(p, 0.1f, 0.3f * S(c, Infrared::Intensity), kBloomTemperature, kGlowMask);
         }, 50.0f,
         false),
    step<AddGrainRows::Row>("MP_calcPixelAddGrain",
         [](const P& c, P& p) { grain(p, S(c, Infrared::Grain), MP_kMidtoneMask); }),
};
const MP_CompositeStep kLithPrint[] = {
    step<GradationLagrangeRows::Row>("MP_calcPixelGradationLagrange",
         [](const P& c, P& p) {
             using namespace GradationLagrangeRows;
             const float I = S(c, Lith::Intensity);
             // Steepens the middle: full intensity gives 0, 0.02, 0.28, 0.65, 0.9, 1, so the knots
             // at 0.2 and 0.4 drop while 0.6 and 0.8 rise.
             const float y[6] = {0.0f, 0.2f - 0.18f * I, 0.4f - 0.12f * I, 0.6f + 0.05f * I, 0.8f + 0.1f * I, 1.0f};
             MP_CompositeSpline(p, ToneCurve, y);
         }),
    step<LocalContrastRows::Row>("MP_calcPixelLocalContrast",
         [](const P& c, P& p) {
             // Fine contrast falls to 0 with intensity while the wide one in the next step rises
             // to 0.75. The table is rebuilt for each, since the radii are 0.1 and 1.
             localContrast(p, 0.1f, 0.25f - 0.25f * S(c, Lith::Intensity), MP_kMidtoneMask);
         }, 50.0f),
    step<LocalContrastRows::Row>("MP_calcPixelLocalContrast",
         [](const P& c, P& p) {
             localContrast(p, 1.0f, 0.25f + 0.5f * S(c, Lith::Intensity), MP_kMidtoneMask);
         }, 500.0f),
    step<SepiaRows::Row>("MP_calcPixelSepia",
         [](const P& c, P& p) {
             // Flat mask and the runner's opacity of 100, so the toning does not depend on the
             // intensity; the colour comes from columns 2 to 4 of the user's row.
             MP_CompositeSpline(p, SepiaRows::Mask, MP_kFlatMask);
             for (int k = 2; k <= 4; ++k)
                 p.p[SepiaRows::Hue][k] = c.p[Lith::Hue][k];
         }),
    step<ImageBloomRows::Row>("MP_calcPixelImageBloom",
         [](const P& c, P& p) {
             // Takes the intensity at full scale, unlike the infrared bloom. It does not advance
             // the progress, so the luminance step starts from the same value.
             bloom(p, 0.15f, S(c, Lith::Intensity), kLithBloomTemperature, kLithGlowMask);
         }, 75.0f,
         false),
    step<DynamicLuminanceRows::Row>("MP_calcPixelDynamicLuminance",
         [](const P& c, P& p) { dynamicLuminance(c, p, Lith::Brightness); }),
    step<AddGrainRows::Row>("MP_calcPixelAddGrain",
         [](const P& c, P& p) { grain(p, S(c, Lith::Grain), MP_kMidtoneMask); }),
};

// A recipe blends with its own kernel's Layer row and masks with its Shapes row.
#define MP_RECIPE(kernel, steps, rows, progress, divisor, callerGeometry)                                           \
    MP_CompositeRecipe                                                                                             \
    {                                                                                                              \
        kernel, steps, (int)(sizeof(steps) / sizeof(steps[0])), rows::Layer, rows::Shapes, progress, divisor,      \
            callerGeometry                                                                                         \
    }
// The step count comes from the array size, but the divisor of a Split recipe is typed by hand and
// has to equal it: 10 for low key, 11 for high key, 9 for Dragan. Change both when adding or
// removing a step. The two None recipes carry 1, and season alone hands the caller's geometry row
// to its steps. The kernel string is the lookup key and must match the driver's name exactly.
const MP_CompositeRecipe kRecipes[] = {
    MP_RECIPE("MP_calcPixelPolfilter", kPolfilter, Pol::Row, Prog::None, 1, false),
    MP_RECIPE("MP_calcPixelYeartime", kSeasonSteps, Season::Row, Prog::None, 1, true),
    MP_RECIPE("MP_calcPixelStyleLowKey", kLowKey, Key::Row, Prog::Split, 10, false),
    MP_RECIPE("MP_calcPixelStyleHighKey", kHighKey, HighKey::Row, Prog::Split, 11, false),
    MP_RECIPE("MP_calcPixelStyleDragan", kDragan, Dragan::Row, Prog::Split, 9, false),
    MP_RECIPE("MP_calcPixelStyleOrton", kOrton, Orton::Row, Prog::Split, 6, false),
    MP_RECIPE("MP_calcPixelStyleCross", kCross, Cross::Row, Prog::Split, 4, false),
    MP_RECIPE("MP_calcPixelStyleLomo", kLomo, Lomo::Row, Prog::Split, 7, false),
    MP_RECIPE("MP_calcPixelStyleHolga", kHolga, Holga::Row, Prog::Split, 6, false),
    MP_RECIPE("MP_calcPixelStyleButtercream", kButtercream, Cream::Row, Prog::Split, 7, false),
    MP_RECIPE("MP_calcPixelStyleIndianSummer", kIndianSummer, Summer::Row, Prog::Split, 3, false),
    MP_RECIPE("MP_calcPixelStyleInfrared", kInfrared, Infrared::Row, Prog::Split, 6, false),
    MP_RECIPE("MP_calcPixelStyleLithPrint", kLithPrint, Lith::Row, Prog::Split, 7, false),
};
#undef MP_RECIPE

// Finds the recipe by name and returns the runner's result unchanged. A name without a recipe
// gives -1 and leaves the destination untouched.
int run(const char* kernel, unsigned int w, unsigned int h, unsigned short* s, unsigned short* d, unsigned int bs,
        unsigned int bd, MP_Params* p)
{
    const MP_CompositeRecipe* r = MP_CompositeRecipeOf(kernel);
    return r ? MP_RunComposite(*r, w, h, s, d, bs, bd, p) : -1;
}

}  // namespace

// Interpolates between five columns of kSeason, which form four spans. The first and last columns
// are equal in each row, so both ends of the slider give practically the same look and the year
// closes on itself. The caller must supply room for ten floats.
void MP_seasonValues(float day, float values[10])
{
    // The factor 0.9999 keeps a day of 1 inside the last span: t is 3.9996, so h is 3 and h + 1 is
    // the last column.
    const float t = MP_fxFraction(day) * 4.0f * 0.9999f;
    int h = (int)t;
    // A second guard for the same limit: h + 1 indexes a five-column row and must not pass 4.
    if (h > 3)
        h = 3;
    // Position within the span. Day 0.125 gives t of about 0.5, so h = 0 and f is about 0.5, and
    // the first value lies halfway between 0.25 and 0.5, near 0.375.
    const float f = t - (float)h;
    for (int i = 0; i < 10; ++i)
        values[i] = kSeason[i][h] * (1.0f - f) + kSeason[i][h + 1] * f;
}

// The count is optional and skipped when null. The array is static, so the caller must not free it
// and the pointer stays valid.
const MP_CompositeRecipe* MP_CompositeRecipes(int* count)
{
    if (count)
        *count = (int)(sizeof(kRecipes) / sizeof(kRecipes[0]));
    return kRecipes;
}

// Linear search with an exact, case-sensitive match. It returns a pointer into the static table,
// or null for a null or unknown name, so callers have to test the result as run does.
const MP_CompositeRecipe* MP_CompositeRecipeOf(const char* kernel)
{
    if (!kernel)
        return nullptr;
    for (const MP_CompositeRecipe& r : kRecipes)
        if (std::strcmp(r.kernel, kernel) == 0)
            return &r;
    return nullptr;
}

// The function name doubles as the recipe key through #name. Renaming a driver without its
// kRecipes entry still compiles, but the driver then returns -1 on each call.
#define MP_COMPOSITE_DRIVER(name)                                                                              \
    int name(unsigned int w, unsigned int h, unsigned short* s, unsigned short* d, unsigned int bs, unsigned int bd, \
             MP_Params* p)                                                                                       \
    {                                                                                                            \
        return run(#name, w, h, s, d, bs, bd, p);                                                                \
    }
// One driver for each entry of kRecipes. A new style needs its step array, its recipe and a line
// here.
MP_COMPOSITE_DRIVER(MP_calcPixelPolfilter)
MP_COMPOSITE_DRIVER(MP_calcPixelYeartime)
MP_COMPOSITE_DRIVER(MP_calcPixelStyleLowKey)
MP_COMPOSITE_DRIVER(MP_calcPixelStyleHighKey)
MP_COMPOSITE_DRIVER(MP_calcPixelStyleDragan)
MP_COMPOSITE_DRIVER(MP_calcPixelStyleOrton)
MP_COMPOSITE_DRIVER(MP_calcPixelStyleCross)
MP_COMPOSITE_DRIVER(MP_calcPixelStyleLomo)
MP_COMPOSITE_DRIVER(MP_calcPixelStyleHolga)
MP_COMPOSITE_DRIVER(MP_calcPixelStyleButtercream)
MP_COMPOSITE_DRIVER(MP_calcPixelStyleIndianSummer)
MP_COMPOSITE_DRIVER(MP_calcPixelStyleInfrared)
MP_COMPOSITE_DRIVER(MP_calcPixelStyleLithPrint)
#undef MP_COMPOSITE_DRIVER
