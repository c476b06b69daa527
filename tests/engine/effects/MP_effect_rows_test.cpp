// The named parameter rows the drivers read against the kernel records: the
// blend layer, the geometry masks and the curve stand where the records (and
// so the operator catalogue) put them, and the geometry masks are the last
// row of the entry.
#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <QXmlStreamReader>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "OperatorCatalogue.h"
#include "core/MP_kernelinfo.h"
#include "effects/colour/MP_colour_rows.h"
#include "effects/denoise/MP_denoise_rows.h"
#include "effects/film/MP_film_rows.h"
#include "effects/geometry/MP_geometry_rows.h"
#include "effects/light/MP_light_rows.h"
#include "effects/paint/MP_paint_rows.h"
#include "effects/position/MP_position_rows.h"
#include "effects/sharpen/MP_sharpen_rows.h"
#include "effects/smooth/MP_smooth_rows.h"
#include "effects/soft/MP_soft_rows.h"
#include "effects/styles/MP_styles_rows.h"
#include "effects/texture/MP_texture_rows.h"
#include "effects/tone/MP_tone_rows.h"
#include "hdr/MP_calc_hdr_rows.h"
#include "tonemap/MP_calc_tm_rows.h"

namespace {

// One kernel's expected row numbers, copied from its Rows names so that the loop below can compare
// them with the record found under the same kernel name. The fields are plain ints filled in
// braces, so a Rows type whose names do not convert to int by themselves would not compile here.
struct RowCase {
    // The key for MP_FindKernelInfo, and the text shown with a failure. It must match the record's
    // name letter for letter, including the odd lower case of names such as
    // MP_calcPixelmanualbwpoint.
    const char* kernel;
    // Zero-based rows of the kernel's parameter table. Layer is held against the record's
    // layerRow, shapes against geometryRow and, plus one, against rowCount, and mask against
    // splineRow.
    int layer, shapes, mask;  // mask -1: no curve row by that name
};

// One line per kernel, written by hand. The order does not matter, because each line is looked up
// by its name. Nothing here compares the length of the list with the number of records, so a new
// kernel is covered by this test once it has a line. Write -1 for the mask when its Rows type has
// no Mask name; the curve comparison is then left out for that kernel, whatever its record says.
const RowCase kCases[] = {
    {"MP_calcPixelLocalWhitebalance", LocalWhitebalanceRows::Layer, LocalWhitebalanceRows::Shapes, -1},
    {"MP_calcPixelColorIntensity", ColorIntensityRows::Layer, ColorIntensityRows::Shapes, ColorIntensityRows::Mask},
    {"MP_calcPixelColorMix", ColorMixRows::Layer, ColorMixRows::Shapes, -1},
    {"MP_calcPixelColorTemperature",
     ColorTemperatureRows::Layer, ColorTemperatureRows::Shapes, ColorTemperatureRows::Mask},
    {"MP_calcPixelDaytime", DaytimeRows::Layer, DaytimeRows::Shapes, DaytimeRows::Mask},
    {"MP_calcPixelColorTint", ColorTintRows::Layer, ColorTintRows::Shapes, ColorTintRows::Mask},
    {"MP_calcPixelChromaticAberration", ChromaticAberrationRows::Layer, ChromaticAberrationRows::Shapes, -1},
    {"MP_calcPixelBalanceChroma", BalanceChromaRows::Layer, BalanceChromaRows::Shapes, BalanceChromaRows::Mask},
    {"MP_calcPixelHSL", HSLRows::Layer, HSLRows::Shapes, HSLRows::Mask},
    {"MP_calcPixelHueShift", HueShiftRows::Layer, HueShiftRows::Shapes, -1},
    {"MP_calcPixelHueExpose", HueExposeRows::Layer, HueExposeRows::Shapes, -1},
    {"MP_calcPixelWhitebalance", WhitebalanceRows::Layer, WhitebalanceRows::Shapes, -1},
    {"MP_calcPixelUnderWater", UnderWaterRows::Layer, UnderWaterRows::Shapes, -1},
    {"MP_calcPixelColorSolarize", ColorSolarizeRows::Layer, ColorSolarizeRows::Shapes, -1},
    {"MP_calcPixelGreyscale", GreyscaleRows::Layer, GreyscaleRows::Shapes, -1},
    {"MP_calcPixelColorFilter", ColorFilterRows::Layer, ColorFilterRows::Shapes, -1},
    {"MP_calcPixelNegative", NegativeRows::Layer, NegativeRows::Shapes, -1},
    {"MP_calcPixelGammaColor", GammaColorRows::Layer, GammaColorRows::Shapes, -1},
    {"MP_calcPixelSepia", SepiaRows::Layer, SepiaRows::Shapes, SepiaRows::Mask},
    {"MP_calcPixelColorBalance", ColorBalanceRows::Layer, ColorBalanceRows::Shapes, -1},
    {"MP_calcPixelColorExchange", ColorExchangeRows::Layer, ColorExchangeRows::Shapes, -1},
    {"MP_calcPixelColorPalette", ColorPaletteRows::Layer, ColorPaletteRows::Shapes, -1},
    {"MP_calcPixelBlackWhite", BlackWhiteRows::Layer, BlackWhiteRows::Shapes, BlackWhiteRows::Mask},
    {"MP_calcPixelPsycho", PsychoRows::Layer, PsychoRows::Shapes, PsychoRows::Mask},
    {"MP_calcPixelRedEyes", RedEyesRows::Layer, RedEyesRows::Shapes, -1},
    {"MP_calcPixelDeNoiseAverage", DeNoiseAverageRows::Layer, DeNoiseAverageRows::Shapes, DeNoiseAverageRows::Mask},
    {"MP_calcPixelDeNoiseMedian", DeNoiseMedianRows::Layer, DeNoiseMedianRows::Shapes, DeNoiseMedianRows::Mask},
    {"MP_calcPixelDeNoiseGapfill", DeNoiseGapfillRows::Layer, DeNoiseGapfillRows::Shapes, DeNoiseGapfillRows::Mask},
    {"MP_calcPixelDeNoiseVariance", DeNoiseVarianceRows::Layer, DeNoiseVarianceRows::Shapes, DeNoiseVarianceRows::Mask},
    {"MP_calcPixelDeNoiseMinMax", DeNoiseMinMaxRows::Layer, DeNoiseMinMaxRows::Shapes, DeNoiseMinMaxRows::Mask},
    {"MP_calcPixelDeNoiseIterative",
     DeNoiseIterativeRows::Layer, DeNoiseIterativeRows::Shapes, DeNoiseIterativeRows::Mask},
    {"MP_calcPixelDeNoiseHD", DeNoiseHDRows::Layer, DeNoiseHDRows::Shapes, DeNoiseHDRows::Mask},
    {"MP_calcPixelDeNoiseLumHD", DeNoiseLumHDRows::Layer, DeNoiseLumHDRows::Shapes, DeNoiseLumHDRows::Mask},
    {"MP_calcPixelDeNoiseLumIterHD",
     DeNoiseLumIterHDRows::Layer, DeNoiseLumIterHDRows::Shapes, DeNoiseLumIterHDRows::Mask},
    {"MP_calcPixelDeNoiseLumUHD", DeNoiseLumUHDRows::Layer, DeNoiseLumUHDRows::Shapes, DeNoiseLumUHDRows::Mask},
    {"MP_calcPixelChannelSmooth", ChannelSmoothRows::Layer, ChannelSmoothRows::Shapes, -1},
    {"MP_calcPixelImageSmooth", ImageSmoothRows::Layer, ImageSmoothRows::Shapes, ImageSmoothRows::Mask},
    {"MP_calcPixelColorClouds", ColorCloudsRows::Layer, ColorCloudsRows::Shapes, ColorCloudsRows::Mask},
    {"MP_calcPixelDeNoiseBanding", DeNoiseBandingRows::Layer, DeNoiseBandingRows::Shapes, DeNoiseBandingRows::Mask},
    {"MP_calcPixelDeNoiseColor", DeNoiseColorRows::Layer, DeNoiseColorRows::Shapes, DeNoiseColorRows::Mask},
    {"MP_calcPixelDeNoiseFlatten", DeNoiseFlattenRows::Layer, DeNoiseFlattenRows::Shapes, DeNoiseFlattenRows::Mask},
    {"MP_calcPixelDeNoiseRecover", DeNoiseRecoverRows::Layer, DeNoiseRecoverRows::Shapes, DeNoiseRecoverRows::Mask},
    {"MP_calcPixelColorSmooth", ColorSmoothRows::Layer, ColorSmoothRows::Shapes, -1},
    {"MP_calcPixelSkySmooth", SkySmoothRows::Layer, SkySmoothRows::Shapes, -1},
    {"MP_calcPixelRemoveArtifacts", RemoveArtifactsRows::Layer, RemoveArtifactsRows::Shapes, -1},
    {"MP_calcPixelErode", ErodeRows::Layer, ErodeRows::Shapes, ErodeRows::Mask},
    {"MP_calcPixelDilate", DilateRows::Layer, DilateRows::Shapes, DilateRows::Mask},
    {"MP_calcPixelDoppler", DopplerRows::Layer, DopplerRows::Shapes, DopplerRows::Mask},
    {"MP_calcPixelOriginalBlend", OriginalBlendRows::Layer, OriginalBlendRows::Shapes, OriginalBlendRows::Mask},
    {"MP_calcPixelAddGrain", AddGrainRows::Layer, AddGrainRows::Shapes, AddGrainRows::Mask},
    {"MP_calcPixelBleachBypass", BleachBypassRows::Layer, BleachBypassRows::Shapes, BleachBypassRows::Mask},
    {"MP_calcPixelLensCorrection", LensCorrectionRows::Layer, LensCorrectionRows::Shapes, -1},
    {"MP_calcPixelChromaticMove", ChromaticMoveRows::Layer, ChromaticMoveRows::Shapes, -1},
    {"MP_calcPixelFocus", FocusRows::Layer, FocusRows::Shapes, -1},
    {"MP_calcPixelTiltShift", TiltShiftRows::Layer, TiltShiftRows::Shapes, -1},
    {"MP_calcPixelAirbag", AirbagRows::Layer, AirbagRows::Shapes, -1},
    {"MP_calcPixelRotate", RotateRows::Layer, RotateRows::Shapes, -1},
    {"MP_calcPixelAddFrame", AddFrameRows::Layer, AddFrameRows::Shapes, -1},
    {"MP_calcPixelPerspective", PerspectiveRows::Layer, PerspectiveRows::Shapes, -1},
    {"MP_calcPixelHorizon", HorizonRows::Layer, HorizonRows::Shapes, -1},
    {"MP_calcPixelHorMirror", HorMirrorRows::Layer, HorMirrorRows::Shapes, -1},
    {"MP_calcPixelVerMirror", VerMirrorRows::Layer, VerMirrorRows::Shapes, -1},
    {"MP_calcPixelTwirl", TwirlRows::Layer, TwirlRows::Shapes, -1},
    {"MP_calcPixelMagnet", MagnetRows::Layer, MagnetRows::Shapes, -1},
    {"MP_calcPixelWarp", WarpRows::Layer, WarpRows::Shapes, WarpRows::Mask},
    {"MP_calcPixelDirBlur", DirBlurRows::Layer, DirBlurRows::Shapes, DirBlurRows::Mask},
    {"MP_calcPixelRadialBlur", RadialBlurRows::Layer, RadialBlurRows::Shapes, -1},
    {"MP_calcPixelWaveDistort", WaveDistortRows::Layer, WaveDistortRows::Shapes, -1},
    {"MP_calcPixelBorder", BorderRows::Layer, BorderRows::Shapes, -1},
    {"MP_calcPixelReflection", ReflectionRows::Layer, ReflectionRows::Shapes, -1},
    {"MP_calcPixelGlasStruct", GlasStructRows::Layer, GlasStructRows::Shapes, -1},
    {"MP_calcPixelLightPaint", LightPaintRows::Layer, LightPaintRows::Shapes, -1},
    {"MP_calcPixelGaussAura", GaussAuraRows::Layer, GaussAuraRows::Shapes, -1},
    {"MP_calcPixelImageBloom", ImageBloomRows::Layer, ImageBloomRows::Shapes, ImageBloomRows::Mask},
    {"MP_calcPixelNeonLight", NeonLightRows::Layer, NeonLightRows::Shapes, -1},
    {"MP_calcPixelFlash", FlashRows::Layer, FlashRows::Shapes, -1},
    {"MP_calcPixelLightTuner", LightTunerRows::Layer, LightTunerRows::Shapes, -1},
    {"MP_calcPixelKirlian", KirlianRows::Layer, KirlianRows::Shapes, -1},
    {"MP_calcPixelFire", FireRows::Layer, FireRows::Shapes, -1},
    {"MP_calcPixelSmoke", SmokeRows::Layer, SmokeRows::Shapes, -1},
    {"MP_calcPixelSoftKirlian", SoftKirlianRows::Layer, SoftKirlianRows::Shapes, -1},
    {"MP_calcPixelFluidKirlian", FluidKirlianRows::Layer, FluidKirlianRows::Shapes, -1},
    {"MP_calcPixelAddReflector", AddReflectorRows::Layer, AddReflectorRows::Shapes, -1},
    {"MP_calcPixelMandelbrot", MandelbrotRows::Layer, MandelbrotRows::Shapes, -1},
    {"MP_calcPixelStars", StarsRows::Layer, StarsRows::Shapes, -1},
    {"MP_calcPixelMoon", MoonRows::Layer, MoonRows::Shapes, -1},
    {"MP_calcPixelLensFlare", LensFlareRows::Layer, LensFlareRows::Shapes, -1},
    {"MP_calcPixelLensGlow", LensGlowRows::Layer, LensGlowRows::Shapes, -1},
    {"MP_calcPixelRain", RainRows::Layer, RainRows::Shapes, -1},
    {"MP_calcPixelHatching", HatchingRows::Layer, HatchingRows::Shapes, -1},
    {"MP_calcPixelRegenbogen", RegenbogenRows::Layer, RegenbogenRows::Shapes, -1},
    {"MP_calcPixelPolarLight", PolarLightRows::Layer, PolarLightRows::Shapes, -1},
    {"MP_calcPixelSoftRGBContrast", SoftRGBContrastRows::Layer, SoftRGBContrastRows::Shapes, SoftRGBContrastRows::Mask},
    {"MP_calcPixelOilpaint", OilpaintRows::Layer, OilpaintRows::Shapes, -1},
    {"MP_calcPixelComicPaint", ComicPaintRows::Layer, ComicPaintRows::Shapes, -1},
    {"MP_calcPixelPencilPaint", PencilPaintRows::Layer, PencilPaintRows::Shapes, PencilPaintRows::Mask},
    {"MP_calcPixelColorPencilPaint",
     ColorPencilPaintRows::Layer, ColorPencilPaintRows::Shapes, ColorPencilPaintRows::Mask},
    {"MP_calcPixelPosterize", PosterizeRows::Layer, PosterizeRows::Shapes, -1},
    {"MP_calcPixelWaxPaint", WaxPaintRows::Layer, WaxPaintRows::Shapes, -1},
    {"MP_calcPixelSoftRelief", SoftReliefRows::Layer, SoftReliefRows::Shapes, -1},
    {"MP_calcPixelOelbild", OelbildRows::Layer, OelbildRows::Shapes, -1},
    {"MP_calcPixelPaintbrush", PaintbrushRows::Layer, PaintbrushRows::Shapes, -1},
    {"MP_calcPixelChalkPaint", ChalkPaintRows::Layer, ChalkPaintRows::Shapes, -1},
    {"MP_calcPixelPlastics", PlasticsRows::Layer, PlasticsRows::Shapes, -1},
    {"MP_calcPixelC64", C64Rows::Layer, C64Rows::Shapes, -1},
    {"MP_calcPixelHalftone", HalftoneRows::Layer, HalftoneRows::Shapes, -1},
    {"MP_calcPixelPainting", PaintingRows::Layer, PaintingRows::Shapes, -1},
    {"MP_calcPixelBubble", BubbleRows::Layer, BubbleRows::Shapes, -1},
    {"MP_calcPixelSinCity", SinCityRows::Layer, SinCityRows::Shapes, -1},
    {"MP_calcPixelInvSinCity", InvSinCityRows::Layer, InvSinCityRows::Shapes, -1},
    {"MP_calcPixelCubify", CubifyRows::Layer, CubifyRows::Shapes, CubifyRows::Mask},
    {"MP_calcPixelPopart", PopartRows::Layer, PopartRows::Shapes, -1},
    {"MP_calcPixelDitherFS", DitherFSRows::Layer, DitherFSRows::Shapes, -1},
    {"MP_calcPixelPolygonize", PolygonizeRows::Layer, PolygonizeRows::Shapes, -1},
    {"MP_calcPixelFotoMosaik", FotoMosaikRows::Layer, FotoMosaikRows::Shapes, -1},
    {"MP_calcPixelThemeMosaik", ThemeMosaikRows::Layer, ThemeMosaikRows::Shapes, -1},
    {"MP_calcPixelVignette", VignetteRows::Layer, VignetteRows::Shapes, -1},
    {"MP_calcPixelCenterLight", CenterLightRows::Layer, CenterLightRows::Shapes, -1},
    {"MP_calcPixelTiltColor", TiltColorRows::Layer, TiltColorRows::Shapes, -1},
    {"MP_calcPixelTiltGamma", TiltGammaRows::Layer, TiltGammaRows::Shapes, -1},
    {"MP_calcPixelEnhance", EnhanceRows::Layer, EnhanceRows::Shapes, EnhanceRows::Mask},
    {"MP_calcPixelColorEnhance", ColorEnhanceRows::Layer, ColorEnhanceRows::Shapes, -1},
    {"MP_calcPixelArtworkEnhance", ArtworkEnhanceRows::Layer, ArtworkEnhanceRows::Shapes, -1},
    {"MP_calcPixelVeilingGlare", VeilingGlareRows::Layer, VeilingGlareRows::Shapes, VeilingGlareRows::Mask},
    {"MP_calcPixelLocalContrast", LocalContrastRows::Layer, LocalContrastRows::Shapes, LocalContrastRows::Mask},
    {"MP_calcPixelLocalContour", LocalContourRows::Layer, LocalContourRows::Shapes, LocalContourRows::Mask},
    {"MP_calcPixelColorContrast", ColorContrastRows::Layer, ColorContrastRows::Shapes, ColorContrastRows::Mask},
    {"MP_calcPixelSharpen", SharpenRows::Layer, SharpenRows::Shapes, SharpenRows::Mask},
    {"MP_calcPixelHDSharpen", HDSharpenRows::Layer, HDSharpenRows::Shapes, HDSharpenRows::Mask},
    {"MP_calcPixelHDLumSharpen", HDLumSharpenRows::Layer, HDLumSharpenRows::Shapes, HDLumSharpenRows::Mask},
    {"MP_calcPixelUHDLumSharpen", UHDLumSharpenRows::Layer, UHDLumSharpenRows::Shapes, UHDLumSharpenRows::Mask},
    {"MP_calcPixelGradientHDSharpen",
     GradientHDSharpenRows::Layer, GradientHDSharpenRows::Shapes, GradientHDSharpenRows::Mask},
    {"MP_calcPixelDirSharpen", DirSharpenRows::Layer, DirSharpenRows::Shapes, DirSharpenRows::Mask},
    {"MP_calcPixelGradientSharpen", GradientSharpenRows::Layer, GradientSharpenRows::Shapes, -1},
    {"MP_calcPixelKernelSharpen", KernelSharpenRows::Layer, KernelSharpenRows::Shapes, -1},
    {"MP_calcPixelSoftContrast", SoftContrastRows::Layer, SoftContrastRows::Shapes, SoftContrastRows::Mask},
    {"MP_calcPixelSoftDetail", SoftDetailRows::Layer, SoftDetailRows::Shapes, SoftDetailRows::Mask},
    {"MP_calcPixelSoftContour", SoftContourRows::Layer, SoftContourRows::Shapes, SoftContourRows::Mask},
    {"MP_calcPixelSoftBorderlight", SoftBorderlightRows::Layer, SoftBorderlightRows::Shapes, SoftBorderlightRows::Mask},
    {"MP_calcPixelYeartime", YeartimeRows::Layer, YeartimeRows::Shapes, -1},
    {"MP_calcPixelPolfilter", PolfilterRows::Layer, PolfilterRows::Shapes, -1},
    {"MP_calcPixelBWcorrection", BWcorrectionRows::Layer, BWcorrectionRows::Shapes, -1},
    {"MP_calcPixelStyleIndianSummer", StyleIndianSummerRows::Layer, StyleIndianSummerRows::Shapes, -1},
    {"MP_calcPixelStyleButtercream", StyleButtercreamRows::Layer, StyleButtercreamRows::Shapes, -1},
    {"MP_calcPixelStyleHolga", StyleHolgaRows::Layer, StyleHolgaRows::Shapes, -1},
    {"MP_calcPixelStyleOrton", StyleOrtonRows::Layer, StyleOrtonRows::Shapes, -1},
    {"MP_calcPixelStyleLomo", StyleLomoRows::Layer, StyleLomoRows::Shapes, -1},
    {"MP_calcPixelStyleDragan", StyleDraganRows::Layer, StyleDraganRows::Shapes, -1},
    {"MP_calcPixelStyleLithPrint", StyleLithPrintRows::Layer, StyleLithPrintRows::Shapes, -1},
    {"MP_calcPixelStyleInfrared", StyleInfraredRows::Layer, StyleInfraredRows::Shapes, -1},
    {"MP_calcPixelStyleHighKey", StyleHighKeyRows::Layer, StyleHighKeyRows::Shapes, -1},
    {"MP_calcPixelStyleLowKey", StyleLowKeyRows::Layer, StyleLowKeyRows::Shapes, -1},
    {"MP_calcPixelStyleCross", StyleCrossRows::Layer, StyleCrossRows::Shapes, -1},
    {"MP_calcPixelBokehBlur", BokehBlurRows::Layer, BokehBlurRows::Shapes, -1},
    {"MP_calcPixelBokehLight", BokehLightRows::Layer, BokehLightRows::Shapes, -1},
    {"MP_calcPixelTiltFog", TiltFogRows::Layer, TiltFogRows::Shapes, -1},
    {"MP_calcPixelLightBorder", LightBorderRows::Layer, LightBorderRows::Shapes, LightBorderRows::Mask},
    {"MP_calcPixelFaultExposure", FaultExposureRows::Layer, FaultExposureRows::Shapes, FaultExposureRows::Mask},
    {"MP_calcPixelStructureTone", StructureToneRows::Layer, StructureToneRows::Shapes, StructureToneRows::Mask},
    {"MP_calcPixelStructureDust", StructureDustRows::Layer, StructureDustRows::Shapes, -1},
    {"MP_calcPixelStructureLight", StructureLightRows::Layer, StructureLightRows::Shapes, StructureLightRows::Mask},
    {"MP_calcPixelStructureGlow", StructureGlowRows::Layer, StructureGlowRows::Shapes, StructureGlowRows::Mask},
    {"MP_calcPixelStructureSpot", StructureSpotRows::Layer, StructureSpotRows::Shapes, -1},
    {"MP_calcPixelStructureFirework", StructureFireworkRows::Layer, StructureFireworkRows::Shapes, -1},
    {"MP_calcPixelStructureDouble", StructureDoubleRows::Layer, StructureDoubleRows::Shapes, StructureDoubleRows::Mask},
    {"MP_calcPixelStructureFilmframe", StructureFilmframeRows::Layer, StructureFilmframeRows::Shapes, -1},
    {"MP_calcPixelStructureProjection", StructureProjectionRows::Layer, StructureProjectionRows::Shapes, -1},
    {"MP_calcPixelStructureVignette", StructureVignetteRows::Layer, StructureVignetteRows::Shapes, -1},
    {"MP_calcPixelStructureCloth", StructureClothRows::Layer, StructureClothRows::Shapes, -1},
    {"MP_calcPixelStructureLinen", StructureLinenRows::Layer, StructureLinenRows::Shapes, -1},
    {"MP_calcPixelStructureCrack", StructureCrackRows::Layer, StructureCrackRows::Shapes, -1},
    {"MP_calcPixelStructureStone", StructureStoneRows::Layer, StructureStoneRows::Shapes, -1},
    {"MP_calcPixelStructurePaper", StructurePaperRows::Layer, StructurePaperRows::Shapes, -1},
    {"MP_calcPixelStructureMetal", StructureMetalRows::Layer, StructureMetalRows::Shapes, -1},
    {"MP_calcPixelStructureWave", StructureWaveRows::Layer, StructureWaveRows::Shapes, -1},
    {"MP_calcPixelStructurePuzzle", StructurePuzzleRows::Layer, StructurePuzzleRows::Shapes, -1},
    {"MP_calcPixelFlags", FlagsRows::Layer, FlagsRows::Shapes, -1},
    {"MP_calcPixelMotiv", MotivRows::Layer, MotivRows::Shapes, -1},
    {"MP_calcPixelHWMotiv", HWMotivRows::Layer, HWMotivRows::Shapes, -1},
    {"MP_calcPixelSnow", SnowRows::Layer, SnowRows::Shapes, -1},
    {"MP_calcPixelAirBubbles", AirBubblesRows::Layer, AirBubblesRows::Shapes, -1},
    {"MP_calcPixelSoapBubbles", SoapBubblesRows::Layer, SoapBubblesRows::Shapes, -1},
    {"MP_calcPixelWeighedBW", WeighedBWRows::Layer, WeighedBWRows::Shapes, -1},
    {"MP_calcPixelWeighedRGB", WeighedRGBRows::Layer, WeighedRGBRows::Shapes, -1},
    {"MP_calcPixelmanualbwpoint", ManualbwpointRows::Layer, ManualbwpointRows::Shapes, -1},
    {"MP_calcPixelautomaticbwpoint", AutomaticbwpointRows::Layer, AutomaticbwpointRows::Shapes, -1},
    {"MP_calcPixelManualRGBpoint", ManualRGBpointRows::Layer, ManualRGBpointRows::Shapes, -1},
    {"MP_calcPixelLightShadow", LightShadowRows::Layer, LightShadowRows::Shapes, -1},
    {"MP_calcPixelColorLightShadow", ColorLightShadowRows::Layer, ColorLightShadowRows::Shapes, -1},
    {"MP_calcPixelBasicTools", BasicToolsRows::Layer, BasicToolsRows::Shapes, BasicToolsRows::Mask},
    {"MP_calcPixelHighlightRecover", HighlightRecoverRows::Layer, HighlightRecoverRows::Shapes, -1},
    {"MP_calcPixelHistogramEqualize", HistogramEqualizeRows::Layer, HistogramEqualizeRows::Shapes, -1},
    {"MP_calcPixelGradationLagrange", GradationLagrangeRows::Layer, GradationLagrangeRows::Shapes, -1},
    {"MP_calcPixelAdjustLuminance", AdjustLuminanceRows::Layer, AdjustLuminanceRows::Shapes, -1},
    {"MP_calcPixelColorGradation", ColorGradationRows::Layer, ColorGradationRows::Shapes, -1},
    {"MP_calcPixelDynamicLuminance", DynamicLuminanceRows::Layer, DynamicLuminanceRows::Shapes, -1},
    {"MP_calcPixelpercentbwpoint", PercentbwpointRows::Layer, PercentbwpointRows::Shapes, -1},
    {"MP_calcPixelGaussSmooth", GaussSmoothRows::Layer, GaussSmoothRows::Shapes, -1},
    {"MP_calcPixelGradientSoften", GradientSoftenRows::Layer, GradientSoftenRows::Shapes, GradientSoftenRows::Mask},
    {"MP_calcPixelTMmeandiff", TMmeandiffRows::Layer, TMmeandiffRows::Shapes, TMmeandiffRows::Mask},
    {"MP_calcPixelTMmeanlog", TMmeanlogRows::Layer, TMmeanlogRows::Shapes, TMmeanlogRows::Mask},
    {"MP_calcPixelTMmeanlin", TMmeanlinRows::Layer, TMmeanlinRows::Shapes, TMmeanlinRows::Mask},
    {"MP_calcPixelTMmeanexp", TMmeanexpRows::Layer, TMmeanexpRows::Shapes, TMmeanexpRows::Mask},
    {"MP_calcPixelTMfattal", TMfattalRows::Layer, TMfattalRows::Shapes, TMfattalRows::Mask},
    {"MP_calcPixelTMgradlum", TMgradlumRows::Layer, TMgradlumRows::Shapes, TMgradlumRows::Mask},
    {"MP_calcPixelTMconstgradlum", TMconstgradlumRows::Layer, TMconstgradlumRows::Shapes, TMconstgradlumRows::Mask},
    {"MP_calcPixelTMsigmoid", TMsigmoidRows::Layer, TMsigmoidRows::Shapes, TMsigmoidRows::Mask},
    {"MP_calcPixelTMlummeangrad", TMlummeangradRows::Layer, TMlummeangradRows::Shapes, TMlummeangradRows::Mask},
    {"MP_calcPixelTMintense", TMintenseRows::Layer, TMintenseRows::Shapes, TMintenseRows::Mask},
    {"MP_calcPixelRetinex", RetinexRows::Layer, RetinexRows::Shapes, RetinexRows::Mask},
    {"MP_calcPixelLumRetinex", LumRetinexRows::Layer, LumRetinexRows::Shapes, LumRetinexRows::Mask},
};

}  // namespace

// Ties the Rows names to the kernel records. The next three tests tie the same kind of names to
// the controls in the catalogue files, and the last one ties the records of whole groups to shared
// names. A row moved in one place but not in the others therefore shows up in at least one
// comparison, provided the kernel and the row are listed.
TEST(EffectRows, NamedRowsStandWhereTheRecordsPutThem)
{
    // The expectations in this loop let it go on after a mismatch, so one run reports the wrong
    // rows of many kernels. Only a record that is not found ends it early.
    for (const RowCase& c : kCases) {
        // Adds the kernel's name to a failure inside this pass. Without it a message would show
        // two differing numbers and not say which of the many cases they belong to.
        SCOPED_TRACE(c.kernel);
        const MP_KernelInfo* k = MP_FindKernelInfo(c.kernel);
        // This has to be an ASSERT, since k is dereferenced right below. It returns from the test
        // body, so the cases after an unknown name are not looked at in that run.
        ASSERT_NE(k, nullptr);
        // The blend layer is compared for each case with no exception, so the Layer name and the
        // record must agree even where the curve further down is skipped.
        EXPECT_EQ(c.layer, k->layerRow);
        EXPECT_EQ(c.shapes, k->geometryRow);
        // Shapes is a zero-based row and rowCount a number of rows, so the last row is one less
        // than the count: with Shapes at 7 the record must have 8 rows. A row added behind the
        // shapes in the record alone would leave geometryRow right and be caught here.
        EXPECT_EQ(c.shapes + 1, k->rowCount);
        // Drivers that build their curve from their own row leave the launcher
        // none (-1), or for the border light one from row 2 it does not read.
        const bool ownCurve = k->splineRow < 0 || std::strcmp(c.kernel, "MP_calcPixelSoftBorderlight") == 0;
        // Two things must hold before the curves are compared: the case names a curve row, and the
        // record's curve row is one the driver goes by. With mask 4 and splineRow 4 the comparison
        // runs and passes, and with splineRow 5 it runs and fails. With splineRow -1 it is
        // skipped, because -1 says that the launcher has no curve to hand over and is not a row.
        if (c.mask >= 0 && !ownCurve) {
            // Reached with both values at zero or above, so two missing curves are never counted
            // as a match.
            EXPECT_EQ(c.mask, k->splineRow);
        }
    }
}

namespace {

// The names of an entry's controls in document order, by kernel.
std::map<std::string, std::vector<QString>> controlNames(const char* file)
{
    // The place of a name in its vector is its row number, which is what the tests index with, so
    // the controls must be appended in the order they come. The first control of a kernel creates
    // its vector. A kernel without controls gets no key at all and is later reported as not found.
    // Should a kernel come up twice, its controls would run on in one vector and the size checks
    // would see too many.
    std::map<std::string, std::vector<QString>> m;
    for (const auto& [kernel, controls] :
         CatalogueControls(QStringLiteral(HDRQ_SOURCE_DIR "/resources/operators/") + QLatin1String(file)))
        for (const CatalogueControl& c : controls)
            m[kernel].push_back(c.name);
    // The names are QStrings held in the map itself, so the result stands alone once the loop over
    // the catalogue has ended.
    return m;
}

// Pairs a row, by its name in a Rows type, with the text the catalogue should show there. The row
// is used directly as an index into the vector from controlNames, so the size of that vector has
// to be checked first.
struct NamedRow {
    int row;
    // Kept as the bytes of this source file and decoded with fromUtf8 when compared. The file
    // therefore has to stay in UTF-8, or names with umlauts such as "Glättung" would stop
    // matching.
    const char* control;  // the control's name in the catalogue
};

// An entry has `count` controls, and each named row holds the control of its name.
template <size_t N>
void expectNamedRows(const std::vector<QString>& names, size_t count, const NamedRow (&rows)[N])
{
    // The size comes first because operator[] on the vector does not check its index. On a wrong
    // size this ASSERT leaves the helper but not the test that called it, so the caller goes on
    // with its next kernel. It also catches a control added at a row that no NamedRow mentions.
    ASSERT_EQ(names.size(), count);
    // The size alone would miss two controls that changed places; the names catch that. If the
    // controls of rows 2 and 3 are swapped, the count stays the same and both rows fail here. Rows
    // without a NamedRow are counted but their names are not compared.
    for (const NamedRow& r : rows)
        EXPECT_EQ(names[r.row], QString::fromUtf8(r.control)) << r.control;
}

}  // namespace

// The tone mappers' sliders and curve stand in the rows their names say.
TEST(EffectRows, ToneMappingRowsNameTheCatalogueControls)
{
    // Read once for the whole test. The map is const, so the lookups below use find; operator[]
    // would not compile, and on a map that could be changed it would add an empty entry for an
    // unknown kernel.
    const auto entries = controlNames("PPOperators.xml");
    // The rows that all the tone mappers below have in common, named through TonemapRows and not
    // through each kernel's own type. A tone mapper whose controls stand elsewhere fails even if
    // its own Rows names agree with the catalogue.
    const NamedRow common[] = {{TonemapRows::Intensity, "Intensität"},
                               {TonemapRows::LightCompression, "Lichtkompression"},
                               {TonemapRows::MacroDetail, "Makrodetail"},
                               {TonemapRows::MicroDetail, "Mikrodetail"},
                               {TonemapRows::Mask, "Maskierung"}};
    // The twelve tone mappers, each with the slider that is not in the common list. It is named
    // through the kernel's own Rows type, so a wrong Radius in one of those types is found for
    // that kernel alone.
    const struct {
        const char* kernel;
        // Radius for eleven of the kernels and Quality for MP_calcPixelRetinex, which is why this
        // slider is kept per kernel and not put in the common list.
        NamedRow first;
    } kernels[] = {
        {"MP_calcPixelTMmeandiff", {TMmeandiffRows::Radius, "Radius"}},
        {"MP_calcPixelTMmeanlog", {TMmeanlogRows::Radius, "Radius"}},
        {"MP_calcPixelTMmeanlin", {TMmeanlinRows::Radius, "Radius"}},
        {"MP_calcPixelTMmeanexp", {TMmeanexpRows::Radius, "Radius"}},
        {"MP_calcPixelTMfattal", {TMfattalRows::Radius, "Radius"}},
        {"MP_calcPixelTMgradlum", {TMgradlumRows::Radius, "Radius"}},
        {"MP_calcPixelTMconstgradlum", {TMconstgradlumRows::Radius, "Radius"}},
        {"MP_calcPixelTMsigmoid", {TMsigmoidRows::Radius, "Radius"}},
        {"MP_calcPixelTMlummeangrad", {TMlummeangradRows::Radius, "Radius"}},
        {"MP_calcPixelTMintense", {TMintenseRows::Radius, "Radius"}},
        {"MP_calcPixelLumRetinex", {LumRetinexRows::Radius, "Radius"}},
        {"MP_calcPixelRetinex", {RetinexRows::Quality, "Qualität"}},
    };
    // RetinexRows spells out the common rows under its own names, and this keeps the two sets
    // equal. It is checked at compile time: if one of the five differs, the build stops and no
    // test runs. The int casts make it a comparison of plain numbers and not of names from two
    // different types.
    static_assert(int(RetinexRows::Intensity) == TonemapRows::Intensity &&
                  int(RetinexRows::LightCompression) == TonemapRows::LightCompression &&
                  int(RetinexRows::MacroDetail) == TonemapRows::MacroDetail &&
                  int(RetinexRows::MicroDetail) == TonemapRows::MicroDetail &&
                  int(RetinexRows::Mask) == TonemapRows::Mask);
    // For each kernel the helper runs twice over the same names, once for its own slider and once
    // for the common ones.
    for (const auto& k : kernels) {
        SCOPED_TRACE(k.kernel);
        // The key is a std::string built from the literal, so the text is compared and not the
        // pointer.
        const auto it = entries.find(k.kernel);
        // The iterator is dereferenced below, which is not allowed for end(). A kernel missing
        // from the catalogue file therefore ends the test here.
        ASSERT_NE(it, entries.end());
        // expectNamedRows takes a reference to an array and works out its length N from it, so the
        // single slider is wrapped in an array of one.
        const NamedRow first[] = {k.first};
        // The shapes are the last control, so their zero-based row plus one is the number of
        // controls. The cast applies to the row before the one is added, which makes the sum a
        // size_t like names.size(). All twelve kernels must have this same number of controls.
        expectNamedRows(it->second, (size_t)TonemapRows::Shapes + 1, first);
        // A wrong number of controls is reported by this call too, since the call above returns
        // only from the helper.
        expectNamedRows(it->second, (size_t)TonemapRows::Shapes + 1, common);
    }
}

// Every HDR weight entry fills the rows HDRWeightRows names, the merge's
// exposure factor the first row after them.
TEST(EffectRows, HDRWeightRowsNameTheCatalogueControls)
{
    // The HDR weights have a catalogue file of their own, and its entries are keyed by kernel in
    // the same way.
    const auto entries = controlNames("HDROperators_hdr_3pro.xml");
    // One list serves all the entries, so the weights must keep the same controls in the same
    // rows. A weight with a slider of its own at one of these rows would fail for its name.
    const NamedRow rows[] = {{HDRWeightRows::Radius, "Radius"},
                             {HDRWeightRows::HaloAdjustment, "Halo-Anpassung"},
                             {HDRWeightRows::Denoise, "Entrauschung"},
                             {HDRWeightRows::NightDay, "Nacht-Tag"},
                             {HDRWeightRows::Smoothing, "Glättung"}};
    // Without this, an empty map would pass, because the loop below would have nothing to compare.
    // It counts different kernel names that have at least one control, so two entries for one
    // kernel would count once. A weight added to or taken out of the catalogue needs this number
    // changed.
    ASSERT_EQ(entries.size(), 15u);
    // Goes through what the file holds and not through a list of names, so a new weight is
    // compared without a line being added for it.
    for (const auto& [kernel, names] : entries) {
        SCOPED_TRACE(kernel);
        // The count is Exposure itself, without the plus one used with Shapes, because the
        // exposure factor is not a control of the entry: it takes the row right behind the last
        // one. With Exposure at 5 the controls fill rows 0 to 4. A sixth control would land on the
        // exposure's row, and the size check stops that.
        expectNamedRows(names, (size_t)HDRWeightRows::Exposure, rows);
    }
}

// The model's recipes (film type, optimiser, documents) and the processing
// chain write these kernels' sliders by name: each name stands on the row of
// the control it says.
TEST(EffectRows, SliderRowsThePassesWriteNameTheCatalogueControls)
{
    // The same file as for the tone mappers, read again here so that each test can run by itself.
    const auto entries = controlNames("PPOperators.xml");
    // Each kernel brings its own number of controls and its own named rows, as these kernels share
    // no common layout. Rows left out are covered by the count alone: MP_calcPixelCenterLight, for
    // one, has just its Position compared by name.
    const struct {
        const char* kernel;
        // Written as Shapes + 1, the last zero-based row plus one. The value is a constant that is
        // not negative, so the braces accept it as a size_t without a cast.
        size_t count;
        // A vector, because the number of names differs from kernel to kernel, from one for
        // MP_calcPixelFocus to eight for MP_calcPixelColorPalette. The array helper above needs a
        // length fixed in the type, so the loop below does the comparison itself.
        std::vector<NamedRow> rows;
    } kernels[] = {
        {"MP_calcPixelHueExpose", HueExposeRows::Shapes + 1,
         {{HueExposeRows::Red, "Rot"}, {HueExposeRows::Yellow, "Gelb"}, {HueExposeRows::Green, "Grün"},
          {HueExposeRows::Cyan, "Cyan"}, {HueExposeRows::Blue, "Blau"}, {HueExposeRows::Violet, "Violett"}}},
        {"MP_calcPixelColorPalette", ColorPaletteRows::Shapes + 1,
         {{ColorPaletteRows::Red, "Rot"}, {ColorPaletteRows::Orange, "Orange"}, {ColorPaletteRows::Yellow, "Gelb"},
          {ColorPaletteRows::Green, "Grün"}, {ColorPaletteRows::SkyBlue, "Himmelblau"},
          {ColorPaletteRows::RoyalBlue, "Königsblau"}, {ColorPaletteRows::Purple, "Lila"},
          {ColorPaletteRows::Magenta, "Magenta"}}},
        {"MP_calcPixelGradationLagrange", GradationLagrangeRows::Shapes + 1,
         {{GradationLagrangeRows::ToneCurve, "Gradationskurve"}}},
        {"MP_calcPixelBasicTools", BasicToolsRows::Shapes + 1,
         {{BasicToolsRows::Brightness, "Helligkeit"}, {BasicToolsRows::Contrast, "Kontrast"},
          {BasicToolsRows::GammaCorrection, "Gamma Korrektur"}, {BasicToolsRows::Mask, "Maskierung"}}},
        {"MP_calcPixelDeNoiseAverage", DeNoiseAverageRows::Shapes + 1,
         {{DeNoiseAverageRows::Sharpness, "Schärfe"}, {DeNoiseAverageRows::Mask, "Maskierung"}}},
        {"MP_calcPixelSharpen", SharpenRows::Shapes + 1,
         {{SharpenRows::Strength, "Stärke"}, {SharpenRows::Mask, "Maskierung"}}},
        {"MP_calcPixelColorIntensity", ColorIntensityRows::Shapes + 1,
         {{ColorIntensityRows::Strength, "Stärke"}, {ColorIntensityRows::Mask, "Maskierung"}}},
        {"MP_calcPixelColorTemperature", ColorTemperatureRows::Shapes + 1,
         {{ColorTemperatureRows::Temperature, "Temperatur"}, {ColorTemperatureRows::Mask, "Maskierung"}}},
        {"MP_calcPixelAddGrain", AddGrainRows::Shapes + 1,
         {{AddGrainRows::Grain, "Körnung"}, {AddGrainRows::Smoothing, "Glättung"}, {AddGrainRows::Mask, "Maskierung"}}},
        {"MP_calcPixelDeNoiseLumHD", DeNoiseLumHDRows::Shapes + 1,
         {{DeNoiseLumHDRows::Sharpness, "Schärfe"}, {DeNoiseLumHDRows::Quality, "Qualität"},
          {DeNoiseLumHDRows::Mask, "Maskierung"}}},
        {"MP_calcPixelDeNoiseLumUHD", DeNoiseLumUHDRows::Shapes + 1,
         {{DeNoiseLumUHDRows::Sharpness, "Schärfe"}, {DeNoiseLumUHDRows::Quality, "Qualität"}}},
        {"MP_calcPixelDeNoiseLumIterHD", DeNoiseLumIterHDRows::Shapes + 1,
         {{DeNoiseLumIterHDRows::Sharpness, "Schärfe"}, {DeNoiseLumIterHDRows::Quality, "Qualität"},
          {DeNoiseLumIterHDRows::Iterations, "Iterationen"}}},
        {"MP_calcPixelDynamicLuminance", DynamicLuminanceRows::Shapes + 1,
         {{DynamicLuminanceRows::Intensity, "Intensität"}, {DynamicLuminanceRows::Compression, "Kompression"}}},
        {"MP_calcPixelLightShadow", LightShadowRows::Shapes + 1,
         {{LightShadowRows::ClipHighlights, "Lichter abschneiden"},
          {LightShadowRows::ClipShadows, "Schatten abschneiden"},
          {LightShadowRows::AdjustHighlights, "Lichter anpassen"},
          {LightShadowRows::AdjustShadows, "Schatten anpassen"}}},
        {"MP_calcPixelLocalContrast", LocalContrastRows::Shapes + 1,
         {{LocalContrastRows::Radius, "Radius"}, {LocalContrastRows::Strength, "Stärke"},
          {LocalContrastRows::Mask, "Maskierung"}}},
        {"MP_calcPixelSoftDetail", SoftDetailRows::Shapes + 1,
         {{SoftDetailRows::Smoothing, "Glättung"}, {SoftDetailRows::Details, "Details"},
          {SoftDetailRows::Mask, "Maskierung"}}},
        {"MP_calcPixelHDLumSharpen", HDLumSharpenRows::Shapes + 1,
         {{HDLumSharpenRows::Strength, "Stärke"}, {HDLumSharpenRows::Quality, "Qualität"},
          {HDLumSharpenRows::Mask, "Maskierung"}}},
        {"MP_calcPixelHorizon", HorizonRows::Shapes + 1,
         {{HorizonRows::ArcMinutes, "Bogenminuten"}, {HorizonRows::Zoom, "Zoom"}, {HorizonRows::Centre, "Zentrum"}}},
        {"MP_calcPixelPerspective", PerspectiveRows::Shapes + 1,
         {{PerspectiveRows::Vertical, "Vertikal"}, {PerspectiveRows::Horizontal, "Horizontal"},
          {PerspectiveRows::Zoom, "Zoom"}, {PerspectiveRows::Centre, "Zentrum"}}},
        {"MP_calcPixelSepia", SepiaRows::Shapes + 1, {{SepiaRows::Mask, "Maskierung"}, {SepiaRows::Hue, "Farbton"}}},
        {"MP_calcPixelColorMix", ColorMixRows::Shapes + 1,
         {{ColorMixRows::Strength, "Stärke"}, {ColorMixRows::Hue, "Farbton"}}},
        {"MP_calcPixelCenterLight", CenterLightRows::Shapes + 1, {{CenterLightRows::Position, "Position"}}},
        {"MP_calcPixelFocus", FocusRows::Shapes + 1, {{FocusRows::Centre, "Zentrum"}}},
    };
    // The same steps as in expectNamedRows, but written in the test body, which changes what the
    // ASSERTs end: here they leave the whole test and not just one kernel.
    for (const auto& k : kernels) {
        SCOPED_TRACE(k.kernel);
        const auto it = entries.find(k.kernel);
        // Must come before it->second is touched. It fails for a misspelt kernel name as well as
        // for an entry without controls.
        ASSERT_NE(it, entries.end());
        // Guards the indexing below. After a wrong count the kernels further down the list are not
        // compared in that run, so mend the first failure and run again to see the others.
        ASSERT_EQ(it->second.size(), k.count);
        // An EXPECT for each name, so all the misplaced rows of one kernel are reported together.
        // An inserted control shows up earlier, at the count, while a renamed or swapped one shows
        // up here with the name it should have had.
        for (const NamedRow& r : k.rows)
            EXPECT_EQ(it->second[r.row], QString::fromUtf8(r.control)) << r.control;
    }
}

// The processing chain runs every tone mapper by the common row names and
// the HD de-noisers it runs twice by the luminance de-noiser's: their records
// put curve and shapes there (and the layer, where they have one).
TEST(EffectRows, ChainPlanKernelsShareTheirGroupsRows)
{
    // Counts the records that were really compared, since a loop that skipped all of them would
    // otherwise pass.
    int toneMappers = 0;
    // Walks all the records and picks by flag, not by a list of names, so a newly flagged tone
    // mapper has to keep the common rows from the start.
    for (int i = 0; i < MP_KernelInfoCount(); ++i) {
        const MP_KernelInfo* k = MP_KernelInfoAt(i);
        // Other kernels have layouts of their own, so they are left out before anything is counted
        // or compared.
        if (!k->has(MP_KernelFlag::Tonemapping))
            continue;
        // The name comes from the record itself, as there is no list of cases here to take it
        // from.
        SCOPED_TRACE(k->name);
        ++toneMappers;
        // No exception for a missing layer, unlike the de-noisers below: a tone mapper's record
        // with layerRow -1 fails, unless TonemapRows::Layer were -1 as well.
        EXPECT_EQ(k->layerRow, TonemapRows::Layer);
        EXPECT_EQ(k->geometryRow, TonemapRows::Shapes);
        // The curve is held against the record directly. The first test would skip it for a
        // splineRow of -1, so it is here that a tone mapper losing its curve row is noticed.
        EXPECT_EQ(k->splineRow, TonemapRows::Mask);
    }
    // The same number as in the catalogue test's list of tone mappers. A thirteenth flagged record
    // fails here even if its rows are right, which is the moment to add it to the hand-written
    // lists above.
    EXPECT_EQ(toneMappers, 12);
    // All three are measured with DeNoiseLumHDRows, whatever Rows type they have themselves.
    // MP_calcPixelDeNoiseLumClassHD is in none of the lists above, so its record is compared just
    // here.
    for (const char* name : {"MP_calcPixelDeNoiseLumHD", "MP_calcPixelDeNoiseLumClassHD", "MP_calcPixelDeNoiseLumUHD"}) {
        SCOPED_TRACE(name);
        const MP_KernelInfo* k = MP_FindKernelInfo(name);
        // The fields are read right after this, so an unknown name has to end the test.
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(k->geometryRow, DeNoiseLumHDRows::Shapes);
        // Compared without the first test's exception for -1, so each of the three records must
        // really name a curve row.
        EXPECT_EQ(k->splineRow, DeNoiseLumHDRows::Mask);
        // A negative layerRow means that the kernel has no blend layer. Comparing it would fail a
        // record that is right, so the layer is looked at only from row 0 up.
        if (k->layerRow >= 0) {
            EXPECT_EQ(k->layerRow, DeNoiseLumHDRows::Layer);
        }
    }
    // This kernel has an Iterations slider and is held to its own Rows type, not to
    // DeNoiseLumHDRows, so it stays out of the loop above. Its shapes row is compared in the first
    // test.
    const MP_KernelInfo* iterated = MP_FindKernelInfo("MP_calcPixelDeNoiseLumIterHD");
    ASSERT_NE(iterated, nullptr);
    // No test for a negative row here: the record and the name must give the same number in any
    // case.
    EXPECT_EQ(iterated->layerRow, DeNoiseLumIterHDRows::Layer);
}
