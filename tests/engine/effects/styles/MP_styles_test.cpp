// The recipes of the composites, recorded: the steps in order, the rows each
// step receives, the neighbourhood table it finds, the progress it sees; and
// the rule that a composite is registered exactly when all its steps are.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "KernelRecorder.h"
#include "core/MP_calccl.h"
#include "core/MP_dispatch.h"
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
#include "effects/styles/MP_composite.h"

namespace {

const char* const kComposites[] = {
    "MP_calcPixelBWcorrection",     "MP_calcPixelPolfilter",         "MP_calcPixelYeartime",
    "MP_calcPixelStyleLowKey",      "MP_calcPixelStyleHighKey",      "MP_calcPixelStyleDragan",
    "MP_calcPixelStyleOrton",       "MP_calcPixelStyleCross",        "MP_calcPixelStyleLomo",
    "MP_calcPixelStyleHolga",       "MP_calcPixelStyleButtercream",  "MP_calcPixelStyleIndianSummer",
    "MP_calcPixelStyleInfrared",    "MP_calcPixelStyleLithPrint",
};

// Holds in both directions: a composite with a missing step must have no driver, and one whose
// steps are all registered must have one. A kernel without any reported step fails outright, since
// all would otherwise stay true for it.
TEST(CompositeRegistration, EntrySetExactlyWhenEveryStepIsRegistered)
{
    for (const char* k : kComposites) {
        const char* steps[32];
        const int n = MP_CompositeStepKernels(k, steps, 32);
        ASSERT_GT(n, 0) << k;
        bool all = true;
        for (int i = 0; i < n; ++i)
            all = all && MP_KernelTableDriver(steps[i]) != nullptr;
        EXPECT_EQ(MP_KernelTableDriver(k) != nullptr, all) << k;
    }
}

// ---- recorded recipes -------------------------------------------------------------------------------

struct Value {
    // An expected parameter p[row][col] as the recorded step received it; step counts the recorded
    // calls from 0, so skipped steps do not count.
    int step, row, col;
    float value;
    float tolerance = 1e-6f;
};
// The blend and shape rows of one step. The defaults describe a full replacement; steps that mix
// their result in set their own mode or opacity, such as {3, 4, 6.0f, 50.0f}.
struct ComboGeometry {
    int combo, geometry;
    float mode = 0.0f, opacity = 100.0f;
};
// A composite's settings and everything its recorded run must show. The vectors steps, rows, table
// and starts run in parallel, one entry per recorded step, and the test indexes them by call
// number, so they must have the same length.
struct RecipeCase {
    const char* label;
    const char* kernel;
    std::vector<std::pair<int, float>> sliders;  // p[row][0] of the caller
    std::vector<const char*> steps;
    std::vector<ComboGeometry> rows;
    // Tables persist: a step that builds none lists the radius of the last one built before it.
    std::vector<int> table;    // radius R the table is built for when the step runs, 0 = the launcher's
    std::vector<int> starts;   // advances before each step
    // Each advance moves the progress by share / divisor. The divisor can exceed the number of
    // recorded steps when some are skipped.
    int divisor;               // share per step = share / divisor (0: the whole share)
    // Advances made by the time the composite returns, which may be fewer than the divisor.
    int finalAdvances;
    std::vector<Value> values;
    std::vector<std::pair<int, std::vector<float>>> extra = {};  // caller rows written whole (colour, position)
};

void PrintTo(const RecipeCase& c, std::ostream* os) { *os << c.label; }

// The kernels the recorder replaces. A new recipe step has to be added here, or its call is not
// recorded and the list of steps no longer matches.
const std::vector<const char*> kStepNames = {
    "MP_calcPixelLocalContrast", "MP_calcPixelSoftContrast",    "MP_calcPixelLightShadow",
    "MP_calcPixelColorLightShadow", "MP_calcPixelGradationLagrange", "MP_calcPixelautomaticbwpoint",
    "MP_calcPixelColorPalette",  "MP_calcPixelColorTemperature", "MP_calcPixelColorIntensity",
    "MP_calcPixelWeighedBW",     "MP_calcPixelColorTint",        "MP_calcPixelBleachBypass",
    "MP_calcPixelEnhance",       "MP_calcPixelSharpen",          "MP_calcPixelDeNoiseAverage",
    "MP_calcPixelDynamicLuminance", "MP_calcPixelBasicTools",    "MP_calcPixelImageSmooth",
    "MP_calcPixelSoftRGBContrast", "MP_calcPixelAddGrain",       "MP_calcPixelColorGradation",
    "MP_calcPixelSoftBorderlight", "MP_calcPixelCenterLight",    "MP_calcPixelFocus",
    "MP_calcPixelGammaColor",    "MP_calcPixelChromaticMove",    "MP_calcPixelColorMix",
    "MP_calcPixelSepia",         "MP_calcPixelImageBloom",       "MP_calcPixelColorFilter",
};

// Short names that keep the table below readable; they are undefined right after it.
#define LC "MP_calcPixelLocalContrast"
#define GL "MP_calcPixelGradationLagrange"
#define DL "MP_calcPixelDynamicLuminance"
#define AG "MP_calcPixelAddGrain"
#define IB "MP_calcPixelImageBloom"

// Most composites appear with typical sliders and again at an end or threshold. Skipped steps
// still advance the progress: Indian Summer with grain alone starts its single step after two
// advances, and a glow of exactly 0.001 does not run while a grain of 0.0011 does. In the Dragan
// recipe two neighbouring steps share start 6, so it ends after 8 of 9 advances; the infrared and
// lith recipes also stop one short.
const RecipeCase kCases[] = {
    {"polfilter_defaults", "MP_calcPixelPolfilter", {{0, 0.5f}, {1, 0.75f}, {2, 0.75f}},
     {LC, "MP_calcPixelSoftContrast", "MP_calcPixelLightShadow", "MP_calcPixelColorLightShadow", GL,
      "MP_calcPixelautomaticbwpoint"},
     {{3, 4}, {3, 4}, {4, 5}, {2, 3}, {1, 2}, {0, 1}}, {500, 500, 500, 500, 500, 500}, {0, 0, 0, 0, 0, 0}, 0, 0,
     {{0, 0, 0, 1.0f}, {0, 1, 0, 0.625f}, {0, 2, 3, 0.8f}, {1, 0, 0, 1.0f}, {1, 1, 0, 0.425f}, {2, 0, 0, 1.0f},
      {2, 1, 0, 0.0f}, {2, 2, 0, 0.75f}, {2, 3, 0, 0.5f}, {3, 0, 0, 0.75f}, {3, 1, 0, 0.5f}, {4, 0, 3, 0.14f},
      {4, 0, 9, 0.56f}}},
    {"polfilter_lights_0", "MP_calcPixelPolfilter", {{0, 0.5f}, {1, 0.0f}, {2, 0.75f}},
     {LC, "MP_calcPixelSoftContrast", "MP_calcPixelLightShadow", "MP_calcPixelColorLightShadow", GL,
      "MP_calcPixelautomaticbwpoint"},
     {{3, 4}, {3, 4}, {4, 5}, {2, 3}, {1, 2}, {0, 1}}, {500, 500, 500, 500, 500, 500}, {0, 0, 0, 0, 0, 0}, 0, 0,
     {{2, 2, 0, 0.0f}, {4, 0, 3, 0.2f}, {4, 0, 7, 0.6f}}},
    {"polfilter_lights_1", "MP_calcPixelPolfilter", {{0, 0.5f}, {1, 1.0f}, {2, 0.75f}},
     {LC, "MP_calcPixelSoftContrast", "MP_calcPixelLightShadow", "MP_calcPixelColorLightShadow", GL,
      "MP_calcPixelautomaticbwpoint"},
     {{3, 4}, {3, 4}, {4, 5}, {2, 3}, {1, 2}, {0, 1}}, {500, 500, 500, 500, 500, 500}, {0, 0, 0, 0, 0, 0}, 0, 0,
     {{4, 0, 3, 0.12f}, {4, 0, 9, 0.48f}}},
    {"season_day_0", "MP_calcPixelYeartime", {{0, 0.0f}},
     {"MP_calcPixelColorPalette", "MP_calcPixelColorTemperature", "MP_calcPixelLightShadow"},
     {{8, 9}, {2, 3}, {4, 5}}, {0, 0, 0}, {0, 0, 0}, 0, 0,
     {{0, 0, 0, 0.25f}, {0, 2, 0, 0.3f}, {0, 7, 0, 0.4f}, {1, 0, 0, 0.28f}, {1, 1, 1, 1.0f}, {1, 1, 11, 1.0f},
      {2, 0, 0, 1.0f}, {2, 1, 0, 0.0f}, {2, 2, 0, 0.1f}, {2, 3, 0, 0.5f}}},
    {"season_day_half", "MP_calcPixelYeartime", {{0, 0.5f}},
     {"MP_calcPixelColorPalette", "MP_calcPixelColorTemperature", "MP_calcPixelLightShadow"},
     {{8, 9}, {2, 3}, {4, 5}}, {0, 0, 0}, {0, 0, 0}, 0, 0,
     {{0, 2, 0, 0.62f, 1e-4f}, {0, 3, 0, 0.58f, 1e-4f}, {1, 0, 0, 0.5f, 1e-4f}, {2, 2, 0, 0.5f, 1e-4f}}},
    {"season_day_last", "MP_calcPixelYeartime", {{0, 1.0f}},
     {"MP_calcPixelColorPalette", "MP_calcPixelColorTemperature", "MP_calcPixelLightShadow"},
     {{8, 9}, {2, 3}, {4, 5}}, {0, 0, 0}, {0, 0, 0}, 0, 0,
     {{0, 0, 0, 0.25f, 0.0004f * 0.7f + 1e-6f}, {1, 0, 0, 0.28f, 0.0004f * 0.11f + 1e-6f},
      {2, 2, 0, 0.1f, 0.0004f * 0.15f + 1e-6f}}},
    {"cross_neutral", "MP_calcPixelStyleCross", {{0, 0.5f}, {1, 0.5f}, {2, 0.5f}, {3, 0.55f}, {4, 0.2f}, {5, 0.3f}},
     {"MP_calcPixelColorGradation", DL, AG, "MP_calcPixelSoftBorderlight"}, {{3, 4}, {2, 3}, {3, 4}, {7, 8}},
     {0, 0, 0, 0}, {0, 1, 2, 3}, 4, 4,
     {{0, 0, 3, 0.2f}, {0, 1, 5, 0.4f}, {0, 2, 9, 0.8f}, {1, 0, 0, 0.55f}, {1, 1, 0, 0.0f}, {2, 0, 0, 0.2f},
      {2, 1, 0, 0.1f}, {2, 2, 3, 0.8f}, {3, 0, 0, 0.75f}, {3, 1, 0, 0.05f}, {3, 2, 0, 0.3f}, {3, 5, 0, 0.3f},
      {3, 6, 1, 1.0f}}},
    {"cross_red", "MP_calcPixelStyleCross", {{0, 1.0f}, {1, 0.5f}, {2, 0.5f}, {3, 0.55f}, {4, 0.2f}, {5, 0.3f}},
     {"MP_calcPixelColorGradation", DL, AG, "MP_calcPixelSoftBorderlight"}, {{3, 4}, {2, 3}, {3, 4}, {7, 8}},
     {0, 0, 0, 0}, {0, 1, 2, 3}, 4, 4,
     {{0, 0, 3, 0.2975f}, {0, 0, 9, 0.7025f}, {0, 1, 3, 0.2f - 0.195f * 0.125f}, {0, 2, 9, 0.8f + 0.195f * 0.125f}}},
    {"lowkey_defaults", "MP_calcPixelStyleLowKey", {{0, 0.5f}, {1, 0.25f}, {2, 0.4f}, {3, 0.5f}},
     {"MP_calcPixelColorIntensity", LC, LC, GL, LC, GL, LC, GL, LC, "MP_calcPixelWeighedBW"},
     {{2, 3}, {3, 4}, {3, 4}, {1, 2}, {3, 4}, {1, 2}, {3, 4}, {1, 2}, {3, 4}, {1, 2}},
     {0, 25, 50, 50, 100, 100, 150, 150, 50, 50}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 10, 10,
     {{0, 0, 0, 0.2f}, {0, 1, 1, 1.0f}, {1, 0, 0, 0.05f}, {1, 1, 0, 0.15f}, {2, 0, 0, 0.1f}, {2, 1, 0, 0.375f},
      {2, 2, 3, 1.0f}, {2, 2, 5, 0.35f}, {3, 0, 3, 0.135f}, {3, 0, 7, 0.48f}, {4, 0, 0, 0.2f}, {6, 0, 0, 0.3f},
      {8, 0, 0, 0.1f}, {8, 1, 0, 0.15f}, {8, 2, 3, 1.0f}, {9, 0, 0, 0.0f}}},
    {"highkey_bleach_0", "MP_calcPixelStyleHighKey", {{0, 0.5f}, {1, 0.25f}, {2, 0.15f}, {3, 1.0f}, {4, 0.0f}},
     {"MP_calcPixelColorIntensity", LC, LC, GL, LC, GL, LC, GL, LC, "MP_calcPixelWeighedBW", "MP_calcPixelColorTint"},
     {{2, 3}, {3, 4}, {3, 4}, {1, 2}, {3, 4}, {1, 2}, {3, 4}, {1, 2}, {3, 4}, {1, 2}, {2, 3}},
     {0, 25, 50, 50, 100, 100, 150, 150, 50, 50, 50}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 11, 11,
     {{0, 0, 0, 0.075f}, {1, 1, 0, 0.05f}, {2, 2, 3, 0.1f}, {2, 2, 9, 1.0f}, {3, 0, 3, 0.24f}, {3, 0, 9, 0.865f},
      {10, 0, 0, 0.0f}, {10, 1, 5, 1.0f}}},
    {"dragan_half", "MP_calcPixelStyleDragan", {{0, 0.5f}, {1, 0.5f}, {2, 0.5f}, {3, 0.5f}},
     {"MP_calcPixelBleachBypass", LC, "MP_calcPixelEnhance", LC, LC, "MP_calcPixelSharpen",
      "MP_calcPixelDeNoiseAverage", "MP_calcPixelSharpen", DL},
     {{3, 4}, {3, 4}, {4, 5}, {3, 4}, {3, 4}, {2, 3}, {2, 3}, {2, 3}, {2, 3}},
     {0, 50, 50, 150, 500, 500, 500, 500, 500}, {0, 1, 2, 3, 4, 5, 6, 6, 7}, 9, 8,
     {{0, 0, 0, 0.15f}, {0, 1, 0, 0.5f}, {1, 0, 0, 0.1f}, {1, 1, 0, 0.1875f}, {2, 1, 0, 0.3f}, {2, 2, 0, 0.5f},
      {3, 0, 0, 0.3f}, {3, 1, 0, 0.5f}, {4, 0, 0, 1.0f}, {5, 0, 0, 0.5f}, {6, 0, 0, 0.5f}, {8, 0, 0, 0.5f}}},
    {"dragan_intensity_0", "MP_calcPixelStyleDragan", {{0, 0.0f}, {1, 0.5f}, {2, 0.6f}, {3, 0.5f}},
     {"MP_calcPixelBleachBypass", LC, "MP_calcPixelEnhance", LC, LC, "MP_calcPixelSharpen",
      "MP_calcPixelDeNoiseAverage", "MP_calcPixelSharpen", DL},
     {{3, 4}, {3, 4}, {4, 5}, {3, 4}, {3, 4}, {2, 3}, {2, 3}, {2, 3}, {2, 3}},
     {0, 50, 50, 150, 500, 500, 500, 500, 500}, {0, 1, 2, 3, 4, 5, 6, 6, 7}, 9, 8,
     {{0, 0, 0, 0.0f}, {1, 1, 0, 0.25f}, {2, 1, 0, 0.3f}, {2, 2, 0, 0.0f}, {3, 1, 0, 0.25f}, {4, 1, 0, 0.25f},
      {5, 0, 0, 0.0f}, {6, 0, 0, 0.0f}}},
    {"orton_half", "MP_calcPixelStyleOrton", {{0, 0.5f}, {1, 0.5f}, {2, 0.1f}},
     {"MP_calcPixelBasicTools", "MP_calcPixelImageSmooth", LC, "MP_calcPixelSoftRGBContrast", DL, AG},
     {{4, 5}, {3, 4, 0.0f, 50.0f}, {3, 4}, {3, 4}, {2, 3}, {3, 4}}, {0, 0, 0, 0, 0, 0}, {0, 1, 2, 3, 4, 5}, 6, 6,
     {{0, 2, 0, 0.55f}, {0, 3, 3, 0.8f}, {1, 0, 0, 0.2f}, {1, 1, 0, 0.5f}, {2, 0, 0, 0.2f}, {2, 1, 0, 0.5f},
      {3, 0, 0, 0.5f}, {3, 1, 0, 0.5f}, {3, 2, 7, 0.9f}, {3, 2, 9, 0.5f}, {5, 0, 0, 0.1f}}},
    {"orton_intensity_0", "MP_calcPixelStyleOrton", {{0, 0.0f}, {1, 0.5f}, {2, 0.1f}},
     {"MP_calcPixelBasicTools", "MP_calcPixelImageSmooth", LC, "MP_calcPixelSoftRGBContrast", DL, AG},
     {{4, 5}, {3, 4, 0.0f, 0.0f}, {3, 4}, {3, 4}, {2, 3}, {3, 4}}, {0, 0, 0, 0, 0, 0}, {0, 1, 2, 3, 4, 5}, 6, 6,
     {{3, 1, 0, 0.0f}}},
    {"lomo_half", "MP_calcPixelStyleLomo", {{0, 0.5f}, {1, 0.5f}, {2, 0.15f}},
     {"MP_calcPixelCenterLight", "MP_calcPixelBasicTools", "MP_calcPixelFocus", "MP_calcPixelGammaColor", GL, DL, AG},
     {{4, 5}, {4, 5}, {3, 4, 6.0f, 50.0f}, {3, 4}, {1, 2}, {2, 3}, {3, 4}}, {0, 0, 0, 0, 0, 0, 0},
     {0, 1, 2, 3, 4, 5, 6}, 7, 7,
     {{0, 0, 0, 0.575f}, {0, 1, 0, 0.25f}, {0, 2, 0, 1.0f}, {0, 3, 0, 0.3f}, {0, 3, 1, 0.7f}, {1, 0, 0, 0.475f},
      {1, 1, 0, 0.625f}, {1, 2, 0, 0.5f}, {2, 0, 0, 0.2f}, {2, 1, 0, 0.7f}, {2, 2, 0, 0.3f}, {2, 2, 1, 0.7f},
      {3, 0, 0, 0.575f}, {3, 1, 0, 0.55f}, {3, 2, 0, 0.4625f}, {4, 0, 3, 0.22f}, {4, 0, 5, 0.415f},
      {4, 0, 7, 0.6f}, {6, 0, 0, 0.15f}},
     {{3, {0.3f, 0.7f}}}},
    {"holga_default", "MP_calcPixelStyleHolga", {{0, 0.75f}, {1, 0.5f}, {2, 0.25f}},
     {"MP_calcPixelChromaticMove", "MP_calcPixelFocus", "MP_calcPixelLightShadow", "MP_calcPixelCenterLight", DL, AG},
     {{5, 6, 1.0f, 75.0f}, {3, 4, 6.0f, 75.0f}, {4, 5}, {4, 5}, {2, 3}, {3, 4}}, {0, 0, 0, 0, 0, 0},
     {0, 1, 2, 3, 4, 5}, 6, 6,
     {{0, 0, 0, 1.0f}, {0, 1, 0, 1.0f}, {0, 2, 0, 0.0f}, {0, 3, 0, 0.0f}, {0, 4, 0, 0.6f}, {0, 4, 1, 0.4f},
      {1, 0, 0, 0.16f}, {1, 2, 0, 0.6f}, {2, 2, 0, 0.275f}, {2, 3, 0, 0.6875f}, {3, 0, 0, 0.6875f},
      {3, 1, 0, 0.2f}, {3, 3, 1, 0.4f}, {5, 0, 0, 0.25f}},
     {{3, {0.6f, 0.4f}}}},
    {"buttercream_half", "MP_calcPixelStyleButtercream", {{0, 0.5f}, {1, 0.5f}, {2, 0.1f}},
     {"MP_calcPixelLightShadow", "MP_calcPixelColorMix", "MP_calcPixelSepia", LC, "MP_calcPixelBasicTools", DL, AG},
     {{4, 5}, {2, 3}, {2, 3, 0.0f, 50.0f}, {3, 4}, {4, 5}, {2, 3}, {3, 4}}, {0, 0, 0, 0, 0, 0, 0},
     {0, 1, 2, 3, 4, 5, 6}, 7, 7,
     {{0, 2, 0, 0.375f}, {0, 3, 0, 0.625f}, {1, 0, 0, 0.4f}, {1, 1, 2, 0.63f}, {1, 1, 3, 0.4f}, {1, 1, 4, 0.4f},
      {2, 0, 1, 1.0f}, {2, 0, 5, 0.2f}, {2, 0, 11, 0.0f}, {2, 1, 2, 0.1f}, {2, 1, 4, 0.8f}, {3, 0, 0, 0.1f},
      {3, 1, 0, 0.125f}, {4, 2, 0, 0.625f}, {4, 3, 1, 1.0f}},
     {{3, {0.0f, 0.0f, 0.63f, 0.40f, 0.40f}}}},
    {"indian_defaults", "MP_calcPixelStyleIndianSummer", {{0, 0.6f}, {1, 0.55f}, {2, 0.65f}, {3, 0.0f}, {4, 0.0f}},
     {}, {}, {}, {}, 3, 3, {}},
    {"indian_glow_at_threshold", "MP_calcPixelStyleIndianSummer",
     {{0, 0.6f}, {1, 0.55f}, {2, 0.65f}, {3, 0.0f}, {4, 0.001f}}, {}, {}, {}, {}, 3, 3, {}},
    {"indian_glow_and_grain", "MP_calcPixelStyleIndianSummer",
     {{0, 0.6f}, {1, 0.55f}, {2, 0.65f}, {3, 0.3f}, {4, 0.5f}}, {IB, AG}, {{4, 5}, {3, 4}}, {25, 25}, {1, 2}, 3, 3,
     {{0, 0, 0, 0.05f}, {0, 1, 0, 0.375f}, {0, 2, 0, 0.34814799f}, {0, 3, 5, 1.0f}, {0, 3, 3, 0.6f},
      {1, 0, 0, 0.3f}, {1, 1, 0, 0.1f}, {1, 2, 1, 0.3f}}},
    {"indian_grain_only", "MP_calcPixelStyleIndianSummer",
     {{0, 0.6f}, {1, 0.55f}, {2, 0.65f}, {3, 0.0011f}, {4, 0.0f}}, {AG}, {{3, 4}}, {0}, {2}, 3, 3,
     {{0, 0, 0, 0.0011f}}},
    {"infrared_default", "MP_calcPixelStyleInfrared", {{0, 0.6f}, {1, 0.5f}, {2, 0.0f}},
     {LC, DL, "MP_calcPixelColorFilter", "MP_calcPixelColorFilter", IB, AG},
     {{3, 4}, {2, 3}, {3, 4}, {3, 4}, {4, 5}, {3, 4}}, {50, 50, 50, 50, 50, 50}, {0, 1, 2, 3, 4, 4}, 6, 5,
     {{0, 0, 0, 0.1f}, {0, 1, 0, 0.1f}, {0, 2, 1, 1.0f}, {2, 0, 0, 0.0f}, {2, 1, 0, 0.3f}, {2, 2, 0, 0.0f},
      {3, 0, 0, 0.291f}, {3, 1, 0, 0.57f}, {3, 2, 0, 1.0f}, {4, 0, 0, 0.1f}, {4, 1, 0, 0.18f},
      {4, 2, 0, 0.34814799f}, {5, 0, 0, 0.0f}}},
    {"infrared_intensity_0", "MP_calcPixelStyleInfrared", {{0, 0.0f}, {1, 0.5f}, {2, 0.0f}},
     {LC, DL, "MP_calcPixelColorFilter", "MP_calcPixelColorFilter", IB, AG},
     {{3, 4}, {2, 3}, {3, 4}, {3, 4}, {4, 5}, {3, 4}}, {50, 50, 50, 50, 50, 50}, {0, 1, 2, 3, 4, 4}, 6, 5,
     {{2, 1, 0, 0.0f}, {3, 1, 0, 0.0f}, {3, 2, 0, 1.0f}, {4, 1, 0, 0.0f}}},
    {"lith_default", "MP_calcPixelStyleLithPrint", {{0, 0.75f}, {1, 0.5f}, {2, 0.4f}},
     {GL, LC, LC, "MP_calcPixelSepia", IB, DL, AG}, {{1, 2}, {3, 4}, {3, 4}, {2, 3}, {4, 5}, {2, 3}, {3, 4}},
     {0, 50, 500, 500, 75, 75, 75}, {0, 1, 2, 3, 4, 4, 5}, 7, 6,
     {{0, 0, 3, 0.065f}, {0, 0, 5, 0.31f}, {0, 0, 7, 0.6375f}, {0, 0, 9, 0.875f}, {1, 1, 0, 0.0625f},
      {2, 0, 0, 1.0f}, {2, 1, 0, 0.625f}, {3, 0, 1, 1.0f}, {3, 1, 2, 0.98f}, {3, 1, 3, 0.82f}, {3, 1, 4, 0.63f},
      {4, 0, 0, 0.15f}, {4, 1, 0, 0.75f}, {4, 2, 0, 0.35385185f}, {4, 3, 3, 0.04f}, {6, 0, 0, 0.4f}},
     {{3, {0.0f, 0.0f, 0.98f, 0.82f, 0.63f}}}},
};

#undef LC
#undef GL
#undef DL
#undef AG
#undef IB

// Preview scale of the recipe tests. It shrinks the table radii with truncation: 25 becomes 6, 75
// becomes 18 and 150 becomes 37.
constexpr float kScale = 0.25f;

// The table the block holds after the launcher built it for a small radius,
// then after a rebuild for R.
MP_Params tableFor(const MP_Params& base, int R)
{
    // Works on a copy, so one launcher block can serve as the base for every step. R = 0 returns
    // it unchanged, with the table the launcher built.
    MP_Params t = base;
    if (R > 0)
        MP_setKernelSuperquadricTable((int)((float)R * kScale * 1.0f), &t);
    return t;
}

class CompositeRecipe : public EngineTest, public ::testing::WithParamInterface<RecipeCase> {
protected:
    void TearDown() override
    {
        MP_UI_SetIsCalculatingCancelRequest(0);
        EngineTest::TearDown();
    }
};

// Runs a composite with recorded drivers in place of the real ones and checks what each step was
// given: pictures, share of the progress, rows and table. Afterwards it checks the final progress,
// the caller's rows and that the destination was written.
TEST_P(CompositeRecipe, StepsRowsTablesAndProgress)
{
    const RecipeCase& c = GetParam();
    const MP_CompositeRecipe* recipe = MP_CompositeRecipeOf(c.kernel);
    ASSERT_NE(recipe, nullptr);
    const int w = 12, h = 9;
    MP_Params p = fixtures::neutralParams(w, h);
    // The scale has to be in the block before any table is built or the composite started;
    // tableFor uses the same factor for the expected radius.
    p.previewscalingfactor = kScale;
    p.kernel_exponent = 2.0f;
    // Rows nobody writes carry a mark, so rows written as zero show.
    for (auto& row : p.p)
        for (float& v : row)
            v = 0.33f;
    // The marks go in first and the settings over them. The extra rows follow the sliders because
    // they replace several columns, such as the five values of a colour in row 3.
    for (const auto& s : c.sliders)
        p.p[s.first][0] = s.second;
    for (const auto& e : c.extra)
        for (size_t i = 0; i < e.second.size(); ++i)
            p.p[e.first][i] = e.second[i];
    p.p[recipe->blendRow][0] = 0.0f;
    p.p[recipe->blendRow][1] = 100.0f;
    // An empty shape row in the caller. The steps' own geometry rows are checked for zeros later,
    // and a step that forgot to prepare its row would show 0.33 there.
    std::memset(p.p[recipe->geometryRow], 0, sizeof p.p[0]);
    MP_setKernelSuperquadricTable(3, &p);  // the launcher's table
    // Taken after the table and all rows are set, so it serves both as the base for the expected
    // tables and as the record of what the caller passed in.
    const MP_Params launcher = p;

    std::vector<std::string> names(kStepNames.begin(), kStepNames.end());
    fixtures::KernelRecorder rec(names);
    std::vector<uint16_t> src = fixtures::texturedRGB(w, h, 5), dst(src.size(), 0);
    const float start = 0.2f, share = 0.4f;
    ASSERT_EQ(MP_UI_executeKernel(c.kernel, w, h, src.data(), dst.data(), 6, 6, &p, 3, start, share), 0);

    std::vector<std::string> expected(c.steps.begin(), c.steps.end());
    // Has to stop the test on a mismatch, because the loop below uses the call number to index the
    // expected rows, tables and starts.
    ASSERT_EQ(rec.names(), expected);
    // With a share of 0.4 and a divisor of 4 each step gets 0.1; a divisor of 0 gives every step
    // the whole 0.4.
    const float delta = c.divisor > 0 ? share / (float)c.divisor : share;
    for (size_t i = 0; i < rec.calls().size(); ++i) {
        const fixtures::SKernelCall& call = rec.calls()[i];
        SCOPED_TRACE(testing::Message() << "step " << i << " " << call.name);
        // The first driver reads the source, later ones the composite picture in place.
        if (i == 0 && std::strcmp(c.kernel, "MP_calcPixelStyleIndianSummer") != 0)
            EXPECT_EQ(call.source, src.data());
        else
            EXPECT_EQ(call.source, call.destination);
        // Steps write to a picture private to the composite. The caller's destination is filled
        // later, which is what lets a failed or cancelled run leave it alone.
        EXPECT_NE(call.destination, dst.data());
        EXPECT_EQ(call.category, 3);
        EXPECT_FLOAT_EQ(call.range, delta);
        // Adds the share once per advance, as a running progress does, instead of multiplying. The
        // third cross step starts at 0.2 + 0.1 + 0.1 = 0.4.
        float s = start;
        for (int k = 0; k < c.starts[i]; ++k)
            s += delta;
        EXPECT_FLOAT_EQ(call.start, s);
        const ComboGeometry& cg = c.rows[i];
        EXPECT_EQ(call.params.p[cg.combo][0], cg.mode);
        EXPECT_FLOAT_EQ(call.params.p[cg.combo][1], cg.opacity);
        // Checks the whole row, since a single leftover mark or curve value would act as part of a
        // shape.
        for (int k = 0; k < MP_MAX_PARAMETERSETS; ++k)
            ASSERT_EQ(call.params.p[cg.geometry][k], 0.0f) << "geometry value " << k;
        // Rebuilds the expected table from the launcher's block each time, independent of what
        // earlier steps did to theirs.
        const MP_Params t = tableFor(launcher, c.table[i]);
        EXPECT_EQ(call.params.lx_max, t.lx_max);
        // A smaller table rewrites only its own rows; the rows beyond keep
        // what a larger one wrote before.
        const int r = c.table[i] > 0 ? (int)((float)c.table[i] * kScale) : MP_MAX_KERNEL_HEIGHT;
        // MP_MAX_KERNEL_HEIGHT is the middle index and k runs to both sides of it. A radius of 25
        // compares offsets -6 to 6; an entry of 0 compares the launcher's table in full.
        for (int k = -r; k <= r && k <= MP_MAX_KERNEL_HEIGHT; ++k)
            ASSERT_EQ(call.params.lx[MP_MAX_KERNEL_HEIGHT + k], t.lx[MP_MAX_KERNEL_HEIGHT + k]) << k;
        // The caller's settings travel in the private block.
        EXPECT_EQ(call.params.previewscalingfactor, kScale);
        // Stands for the settings a step does not set itself: the luminance weight has to arrive
        // unchanged from the caller.
        EXPECT_EQ(call.params.lumr, p.lumr);
    }
    for (const Value& v : c.values) {
        // Guards the index below, for a case that names a step which was not recorded.
        ASSERT_LT((size_t)v.step, rec.calls().size());
        EXPECT_NEAR(rec.calls()[(size_t)v.step].params.p[v.row][v.col], v.value, v.tolerance)
            << "step " << v.step << " p[" << v.row << "][" << v.col << "]";
    }
    // Follows the advances through to the return. Dragan makes 8 advances of 0.4 / 9 from 0.2 and
    // ends near 0.556, short of the full 0.6.
    float end = start;
    for (int k = 0; k < c.finalAdvances; ++k)
        end += delta;
    EXPECT_FLOAT_EQ(_progressstart, end);
    // The caller's rows are left as they were (its geometry row is prepared in place).
    for (int r = 0; r < recipe->geometryRow; ++r)
        EXPECT_EQ(std::memcmp(p.p[r], launcher.p[r], sizeof p.p[r]), 0) << r;
    EXPECT_NE(dst, std::vector<uint16_t>(src.size(), 0));
}

INSTANTIATE_TEST_SUITE_P(Styles, CompositeRecipe, ::testing::ValuesIn(kCases),
                         [](const auto& i) { return std::string(i.param.label); });

// ---- failures ----------------------------------------------------------------------------------------

class CompositeFailure : public EngineTest, public ::testing::WithParamInterface<const char*> {
protected:
    void TearDown() override
    {
        // Restores the limit after every test of this fixture, because the allocation test lowers
        // it without raising it again.
        MP_SetAllocationLimit(16ull << 30);
        MP_UI_SetIsCalculatingCancelRequest(0);
        EngineTest::TearDown();
    }
    // Builds settings with which the composites have work to do: all sliders are at 0.7, away from
    // the neutral 0.5. The order matters, since the blend row and the rows after it overwrite some
    // of the eight rows just filled; for the cross development these are rows 6 and 7.
    MP_Params block(int w, int h)
    {
        MP_Params p = fixtures::neutralParams(w, h);
        for (int r = 0; r < 8; ++r)
            p.p[r][0] = 0.7f;
        const MP_CompositeRecipe* recipe = MP_CompositeRecipeOf(GetParam());
        // Row 8 is used when the kernel has no recipe to ask, and it is the blend row the white
        // correction cases use.
        const int blend = recipe ? recipe->blendRow : 8;
        p.p[blend][0] = 0.0f;
        p.p[blend][1] = 100.0f;
        // Clears the geometry row together with everything behind it, so no leftover 0.7 can act
        // as a shape.
        for (int r = blend + 1; r < MP_MAX_PARAMETER; ++r)
            std::memset(p.p[r], 0, sizeof p.p[r]);
        return p;
    }
};

TEST_P(CompositeFailure, NoCompositePictureLeavesTheDestination)
{
    const int w = 20, h = 10;
    MP_Params p = block(w, h);
    std::vector<uint16_t> src = fixtures::texturedRGB(w, h, 2), dst(src.size(), 77);
    // The picture needs 20 * 10 * 3 * 2 = 1200 bytes, so 100 cannot hold a composite picture. The
    // call must report -1 without touching the 77s.
    MP_SetAllocationLimit(100);
    EXPECT_EQ(MP_UI_executeKernel(GetParam(), w, h, src.data(), dst.data(), 6, 6, &p, 0, 0.0f, 1.0f), -1);
    EXPECT_EQ(dst, std::vector<uint16_t>(src.size(), 77));
}

TEST_P(CompositeFailure, AFailingStepLeavesTheDestination)
{
    const int w = 20, h = 10;
    MP_Params p = block(w, h);
    std::vector<std::string> names(kStepNames.begin(), kStepNames.end());
    fixtures::KernelRecorder rec(names);
    // Lets every recorded driver fail, so the first step already ends the composite, and its -1
    // must come through as the result.
    rec.result = -1;
    std::vector<uint16_t> src = fixtures::texturedRGB(w, h, 2), dst(src.size(), 77);
    EXPECT_EQ(MP_UI_executeKernel(GetParam(), w, h, src.data(), dst.data(), 6, 6, &p, 0, 0.0f, 1.0f), -1);
    EXPECT_EQ(rec.calls().size(), 1u);  // nothing runs after the failure
    EXPECT_EQ(dst, std::vector<uint16_t>(src.size(), 77));
}

TEST_P(CompositeFailure, ACancelDuringAStepLeavesTheDestination)
{
    const int w = 20, h = 10;
    MP_Params p = block(w, h);
    // An opacity of 60 calls for a real blend with the source, so a merge that ran despite the
    // cancel would change the destination.
    p.p[MP_CompositeRecipeOf(GetParam()) ? MP_CompositeRecipeOf(GetParam())->blendRow : 8][1] = 60.0f;
    std::vector<std::string> names(kStepNames.begin(), kStepNames.end());
    fixtures::KernelRecorder rec(names);
    // Raises the request while the first step is running. That step still completes, and the
    // composite has to notice the request before the next one.
    rec.onRun = [](const fixtures::SKernelCall&) { MP_UI_SetIsCalculatingCancelRequest(1); };
    std::vector<uint16_t> src = fixtures::texturedRGB(w, h, 2), dst(src.size(), 77);
    // A cancel is not an error: the result is 0, so a caller cannot tell from it alone that the
    // destination was left as it was.
    EXPECT_EQ(MP_UI_executeKernel(GetParam(), w, h, src.data(), dst.data(), 6, 6, &p, 0, 0.0f, 1.0f), 0);
    EXPECT_EQ(rec.calls().size(), 1u);
    EXPECT_EQ(dst, std::vector<uint16_t>(src.size(), 77));
}

TEST_P(CompositeFailure, StepsThatWriteNothingHandOnTheSource)
{
    const int w = 20, h = 10;
    MP_Params p = block(w, h);
    std::vector<std::string> names(kStepNames.begin(), kStepNames.end());
    fixtures::KernelRecorder rec(names, false);  // drivers that succeed without writing
    std::vector<uint16_t> src = fixtures::texturedRGB(w, h, 2), dst(src.size(), 77);
    EXPECT_EQ(MP_UI_executeKernel(GetParam(), w, h, src.data(), dst.data(), 6, 6, &p, 0, 0.0f, 1.0f), 0);
    // Keeps the next check meaningful: the result would also equal the source if no step had been
    // called at all.
    EXPECT_FALSE(rec.calls().empty());
    EXPECT_EQ(dst, src);  // the composite picture started as the source
}

// Skipping 12 characters removes the prefix MP_calcPixel, which leaves names such as StyleCross.
INSTANTIATE_TEST_SUITE_P(Styles, CompositeFailure,
                         ::testing::Values("MP_calcPixelBWcorrection", "MP_calcPixelPolfilter", "MP_calcPixelYeartime",
                                           "MP_calcPixelStyleCross", "MP_calcPixelStyleLowKey",
                                           "MP_calcPixelStyleDragan", "MP_calcPixelStyleLithPrint"),
                         [](const auto& i) { return std::string(i.param + 12); });

}  // namespace
