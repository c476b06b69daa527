// The rows the engine itself reads or fills by name, against the operator
// catalogue: the lookups' radius slider and quality rows, the sliders the
// engine's own fixed runs (super-resolution's pre-pass, the position picker's
// fractal, the stencil's stretch) write into other kernels' blocks, and the
// rows drivers and composite steps walk one control after another.
#include <gtest/gtest.h>

#include <QString>

#include <map>
#include <string>
#include <vector>

#include "OperatorCatalogue.h"
#include "core/MP_kernelinfo.h"
#include "effects/colour/MP_colour_rows.h"
#include "effects/denoise/MP_denoise_rows.h"
#include "effects/light/MP_light_rows.h"
#include "effects/geometry/MP_geometry_rows.h"
#include "effects/sharpen/MP_sharpen_rows.h"
#include "effects/soft/MP_soft_rows.h"
#include "effects/texture/MP_texture_rows.h"
#include "effects/tone/MP_tone_rows.h"

namespace {

std::map<std::string, std::vector<CatalogueControl>> catalogue()
{
    return CatalogueControls(QStringLiteral(HDRQ_SOURCE_DIR "/resources/operators/PPOperators.xml"));
}

}  // namespace

// A radius rule that scales the first slider finds a slider in that row, and
// every kernel the OpenCL path partitions as slow has its quality slider in
// the row the partition reads.
TEST(EngineRows, LookupRowsHoldTheSlidersTheyRead)
{
    const auto entries = catalogue();
    ASSERT_GE(entries.size(), 200u);
    int radiusRules = 0, slow = 0;
    for (int i = 0; i < MP_KernelInfoCount(); ++i) {
        const MP_KernelInfo& k = *MP_KernelInfoAt(i);
        const auto it = entries.find(k.name);
        if (k.origin != MP_KernelOrigin::PostProcessing || it == entries.end())
            continue;
        SCOPED_TRACE(k.name);
        const std::vector<CatalogueControl>& c = it->second;
        const bool readsSlider = k.radiusRule == MP_RadiusRule::SliderScaled ||
                                 k.radiusRule == MP_RadiusRule::SliderThirdScaled ||
                                 k.radiusRule == MP_RadiusRule::Slider;
        if (readsSlider) {
            ++radiusRules;
            ASSERT_GT(c.size(), (size_t)MP_LookupRows::RadiusSlider);
            EXPECT_EQ(c[MP_LookupRows::RadiusSlider].element, QLatin1String("slider"));
        }
        if (k.slow != MP_SlowGPU::No) {
            ++slow;
            ASSERT_GT(c.size(), (size_t)MP_LookupRows::SlowQuality);
            EXPECT_EQ(c[MP_LookupRows::SlowQuality].element, QLatin1String("slider"));
            EXPECT_EQ(c[MP_LookupRows::SlowQuality].name, QString::fromUtf8("Qualität"));
        }
    }
    EXPECT_GT(radiusRules, 10);
    EXPECT_GE(slow, 5);
}

// The rows the engine's own runs fill hold the controls their names say.
TEST(EngineRows, RowsTheEngineFillsNameTheCatalogueControls)
{
    const auto entries = catalogue();
    const struct {
        const char* kernel;
        int row;
        const char* element;
        const char* name;  // null: the control has no name (the blend layer)
    } cases[] = {
        {"MP_calcPixelDeNoiseLumHD", DeNoiseLumHDRows::Sharpness, "slider", "Schärfe"},
        {"MP_calcPixelDeNoiseLumHD", DeNoiseLumHDRows::Quality, "slider", "Qualität"},
        {"MP_calcPixelDeNoiseLumHD", DeNoiseLumHDRows::Mask, "spline", "Maskierung"},
        {"MP_calcPixelDynamicLuminance", DynamicLuminanceRows::Intensity, "slider", "Intensität"},
        {"MP_calcPixelDynamicLuminance", DynamicLuminanceRows::Compression, "slider", "Kompression"},
        {"MP_calcPixelKernelSharpen", KernelSharpenRows::CameraShake, "slider", "Verwacklung"},
        {"MP_calcPixelKernelSharpen", KernelSharpenRows::Type, "slider", "Typ"},
        {"MP_calcPixelKernelSharpen", KernelSharpenRows::Strength, "slider", "Stärke"},
        {"MP_calcPixelKernelSharpen", KernelSharpenRows::Fineness, "slider", "Feinheit"},
        {"MP_calcPixelKernelSharpen", KernelSharpenRows::Quality, "slider", "Qualität"},
        {"MP_calcPixelKernelSharpen", KernelSharpenRows::Artefacts, "slider", "Artefakte"},
        {"MP_calcPixelKernelSharpen", KernelSharpenRows::NoiseReduction, "slider", "Rauschreduktion"},
        {"MP_calcPixelKernelSharpen", KernelSharpenRows::ColourCorrection, "slider", "Farbkorrektur"},
        {"MP_calcPixelSharpen", SharpenRows::Strength, "slider", "Stärke"},
        {"MP_calcPixelSharpen", SharpenRows::Mask, "spline", "Maskierung"},
        {"MP_calcPixelColorIntensity", ColorIntensityRows::Strength, "slider", "Stärke"},
        {"MP_calcPixelColorIntensity", ColorIntensityRows::Mask, "spline", "Maskierung"},
        {"MP_calcPixelMandelbrot", MandelbrotRows::Iterations, "slider", "Iterationen"},
        {"MP_calcPixelMandelbrot", MandelbrotRows::Zoom, "slider", "Zoom"},
        {"MP_calcPixelMandelbrot", MandelbrotRows::ColourOffset, "slider", "FarbOffset"},
        {"MP_calcPixelMandelbrot", MandelbrotRows::Position, "position", "Position"},
        {"MP_calcPixelMandelbrot", MandelbrotRows::Hue, "color", "Farbton"},
        {"MP_calcPixelautomaticbwpoint", AutomaticbwpointRows::Layer, "combo", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kernel) + " row " + std::to_string(c.row));
        const auto it = entries.find(c.kernel);
        ASSERT_NE(it, entries.end());
        ASSERT_LT((size_t)c.row, it->second.size());
        EXPECT_EQ(it->second[(size_t)c.row].element, QLatin1String(c.element));
        if (c.name)
            EXPECT_EQ(it->second[(size_t)c.row].name, QString::fromUtf8(c.name));
    }
}

// Drivers and composite steps that walk a run of controls (a share per hue,
// a curve per channel, a dark and light point per channel ...) take each row
// by its control's name.
TEST(EngineRows, RowRunsNameTheCatalogueControls)
{
    const auto entries = catalogue();
    const struct {
        const char* kernel;
        std::vector<int> rows;
        std::vector<const char*> names;
    } cases[] = {
        {"MP_calcPixelGreyscale",
         {GreyscaleRows::RedShare, GreyscaleRows::YellowShare, GreyscaleRows::GreenShare, GreyscaleRows::CyanShare,
          GreyscaleRows::BlueShare, GreyscaleRows::VioletShare},
         {"Rotanteil", "Gelbanteil", "Grünanteil", "Cyananteil", "Blauanteil", "Violettanteil"}},
        {"MP_calcPixelManualRGBpoint",
         {ManualRGBpointRows::DarkRed, ManualRGBpointRows::LightRed, ManualRGBpointRows::DarkGreen,
          ManualRGBpointRows::LightGreen, ManualRGBpointRows::DarkBlue, ManualRGBpointRows::LightBlue},
         {"Dunkelrot", "Hellrot", "Dunkelgrün", "Hellgrün", "Dunkelblau", "Hellblau"}},
        {"MP_calcPixelWeighedRGB",
         {WeighedRGBRows::Spread1, WeighedRGBRows::Spread2, WeighedRGBRows::Spread3},
         {"Spreizung", "Spreizung", "Spreizung"}},
        {"MP_calcPixelAdjustLuminance",
         {AdjustLuminanceRows::DeepShadows, AdjustLuminanceRows::Shadows, AdjustLuminanceRows::LightShadows,
          AdjustLuminanceRows::DarkMidtones, AdjustLuminanceRows::LightMidtones, AdjustLuminanceRows::DarkHighlights,
          AdjustLuminanceRows::Highlights, AdjustLuminanceRows::BrightHighlights},
         {"tiefe Schatten", "Schatten", "helle Schatten", "dunkle Mitteltöne", "helle Mitteltöne", "dunkle Lichter",
          "Lichter", "helle Lichter"}},
        {"MP_calcPixelColorPalette",
         {ColorPaletteRows::Red, ColorPaletteRows::Orange, ColorPaletteRows::Yellow, ColorPaletteRows::Green,
          ColorPaletteRows::SkyBlue, ColorPaletteRows::RoyalBlue, ColorPaletteRows::Purple, ColorPaletteRows::Magenta},
         {"Rot", "Orange", "Gelb", "Grün", "Himmelblau", "Königsblau", "Lila", "Magenta"}},
        {"MP_calcPixelColorGradation",
         {ColorGradationRows::Red, ColorGradationRows::Green, ColorGradationRows::Blue},
         {"Rot", "Grün", "Blau"}},
        {"MP_calcPixelSoftBorderlight",
         {SoftBorderlightRows::Left, SoftBorderlightRows::Right, SoftBorderlightRows::Top, SoftBorderlightRows::Bottom},
         {"Links", "Rechts", "Oben", "Unten"}},
        {"MP_calcPixelBasicTools",
         {BasicToolsRows::Brightness, BasicToolsRows::Contrast, BasicToolsRows::GammaCorrection},
         {"Helligkeit", "Kontrast", "Gamma Korrektur"}},
        // The three toning members share their intensity row.
        {"MP_calcPixelStructureTone", {StructureToneRows::Intensity}, {"Intensität"}},
        {"MP_calcPixelStructureLight", {StructureLightRows::Intensity}, {"Intensität"}},
        {"MP_calcPixelStructureDouble", {StructureDoubleRows::Intensity}, {"Intensität"}},
        // Focus and tilt-shift take their blur radius from their first slider.
        {"MP_calcPixelFocus", {MP_LookupRows::RadiusSlider}, {"Weichzeichnung"}},
        {"MP_calcPixelTiltShift", {MP_LookupRows::RadiusSlider}, {"Radius"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kernel);
        const auto it = entries.find(c.kernel);
        ASSERT_NE(it, entries.end());
        ASSERT_EQ(c.rows.size(), c.names.size());
        for (size_t i = 0; i < c.rows.size(); ++i) {
            ASSERT_LT((size_t)c.rows[i], it->second.size());
            EXPECT_EQ(it->second[(size_t)c.rows[i]].name, QString::fromUtf8(c.names[i])) << c.names[i];
        }
    }
}

// The sigmoid colour curves have no catalogue entry: their named rows stand
// where the record puts the shapes.
TEST(EngineRows, InternalKernelsShapesStandWhereTheirRecordsPutThem)
{
    const MP_KernelInfo* k = MP_FindKernelInfo("MP_calcPixelSigmoidColor");
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->geometryRow, SigmoidColorRows::Shapes);
    EXPECT_EQ(SigmoidColorRows::Layer + 1, SigmoidColorRows::Shapes);
}
