#include "core/MP_catalogue.h"

#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/MP_settings.h"

// The force-CPU flags: written by the kernel launcher, read here.
int forceCPU_MP_calcPixelDeNoiseMedian = 0;
int forceCPU_MP_calcPixelReExposePicture = 0;
int forceCPU_MP_calcPixelSyntheticExposePicture = 0;
int forceCPU_MP_calcPixelmanualbwpoint = 0;
int forceCPU_MP_calcPixelBasicTools = 0;
int forceCPU_MP_calcPixelColorTint = 0;
int forceCPU_MP_calcPixelNegative = 0;
int forceCPU_MP_calcPixelGreyscale = 0;
int forceCPU_MP_calcPixelColorSolarize = 0;
int forceCPU_MP_calcPixelGammaColor = 0;
int forceCPU_MP_calcPixelColorIntensity = 0;
int forceCPU_MP_calcPixelColorTemperature = 0;
int forceCPU_MP_calcPixelColorBalance = 0;
int forceCPU_MP_calcPixelWhitebalance = 0;
int forceCPU_MP_calcPixelGradationLagrange = 0;
int forceCPU_MP_calcPixelUnderWater = 0;
int forceCPU_MP_calcPixelDeNoiseAverage = 0;
int forceCPU_MP_calcPixelSepia = 0;
int forceCPU_MP_calcPixelPosterize = 0;
int forceCPU_MP_calcPixelSharpen = 0;
int forceCPU_MP_calcPixelLocalWhiteBalance = 0;
int forceCPU_MP_calcPixelLightShadow = 0;
int forceCPU_MP_calcPixelColorLightShadow = 0;
int forceCPU_MP_calcPixelHSL = 0;
int forceCPU_MP_calcPixelVignette = 0;
int forceCPU_MP_calcPixelLensCorrection = 0;
int forceCPU_MP_calcPixelAirbag = 0;
int forceCPU_MP_calcPixelWaveDistort = 0;
int forceCPU_MP_calcPixelColorPalette = 0;
int forceCPU_MP_calcPixelBleachBypass = 0;
int forceCPU_MP_calcPixelColorSpaceConversion = 0;
int forceCPU_MP_calcPixelDeNoiseHD = 0;
int forceCPU_MP_calcPixelDeNoiseLumHD = 0;
int forceCPU_MP_calcPixelHDSharpen = 0;
int forceCPU_MP_calcPixelHDLumSharpen = 0;
int forceCPU_MP_calcPixelHDRaverage = 0;
int forceCPU_MP_calcPixelFastHDRentropy = 0;
int forceCPU_MP_calcPixelFastHDRrgrbgb = 0;
int forceCPU_MP_calcPixelFastHDRdistance = 0;
int forceCPU_MP_calcPixelHDRlumentropy = 0;
int forceCPU_MP_calcPixelHDRlumrgb = 0;
int forceCPU_MP_calcPixelHDRlinear = 0;
int forceCPU_MP_calcPixelHDRloglinear = 0;
int forceCPU_MP_calcPixelHDRquadriclinear = 0;
int forceCPU_MP_calcPixelHDRsatlig = 0;
int forceCPU_MP_calcPixelFastHDRabsdist = 0;
int forceCPU_MP_calcPixelFastHDRrgbabsdist = 0;
int forceCPU_MP_calcPixelFastHDRmaxentropy = 0;
int forceCPU_MP_loaded = 0;
namespace {

// ---- table shapes ---------------------------------------------------------------

template <class T>
struct Entry {
    const char* name;
    T value;
};

// How a kernel's radius follows from slider 0 (S0) and the preview scaling
// factor (psf); products are formed left to right in single precision.
enum class R : uint8_t {
    Fixed,              // factor
    SliderScaled,       // factor × S0 × psf
    SliderThirdScaled,  // factor × S0 / 3 × psf
    Scaled,             // factor × psf
    Slider,             // S0
};
struct KernelRadius {
    const char* name;
    R rule;
    int factor;
};

// One parameter value: p[row][col]; S(k) is the first value of row k.
struct Value {
    uint8_t row = 0, col = 0;
};
enum class Test : uint8_t { None, AtMost, AtLeast, Within, Near, NearEach };
struct Term {
    Test test = Test::None;
    Value v, w;
    float lo = 0.0f, hi = 0.0f;
};
constexpr Value S(int k) { return {(uint8_t)k, 0}; }
constexpr Value P0(int c) { return {0, (uint8_t)c}; }
constexpr float kTolerance = 0.001f;
constexpr Term zero(Value v) { return {Test::AtMost, v, {}, kTolerance, 0.0f}; }
constexpr Term mid(Value v) { return {Test::Within, v, {}, 0.499f, 0.501f}; }
constexpr Term within(Value v, float lo, float hi) { return {Test::Within, v, {}, lo, hi}; }
constexpr Term near(Value v, float c) { return {Test::Near, v, {}, c, 0.0f}; }
constexpr Term atMost(Value v, float c) { return {Test::AtMost, v, {}, c, 0.0f}; }
constexpr Term atLeast(Value v, float c) { return {Test::AtLeast, v, {}, c, 0.0f}; }
constexpr Term nearEach(Value v, Value w) { return {Test::NearEach, v, w, 0.0f, 0.0f}; }

// A run is skipped when every term holds. The last term always tests the
// kernel's layer row: at neutral sliders a kernel still changes the image
// under any blend mode but 0.
struct SkipRule {
    const char* name;
    Term terms[9];
};

// Piecewise constant maps: the value of the first step whose upTo >= x.
struct Step {
    int upTo;
    int value;
};
enum class Slow : uint8_t { HD, UHD };

// ---- the tables -------------------------------------------------------------------

constexpr Entry<float> kSpecificKernelMultiplier[] = {
    {"MP_calcPixelTMfattal", 0.9f}, {"MP_calcPixelTMgradlum", 0.9f}, {"MP_calcPixelTMconstgradlum", 0.9f},
    {"MP_calcPixelTMmeanlog", 0.9f}, {"MP_calcPixelTMmeanexp", 0.9f}, {"MP_calcPixelTMlummeangrad", 0.9f},
    {"MP_calcPixelTMmeanlin", 0.9f}, {"MP_calcPixelTMmeandiff", 0.9f},
};

constexpr Entry<int> kGeometryIndex[] = {
    // row 1
    {"MP_calcPixelautomaticbwpoint", 1}, {"MP_calcPixelNegative", 1},
    // row 2
    {"MP_calcPixelDitherFS", 2}, {"MP_calcPixelHistogramEqualize", 2}, {"MP_calcPixelGradationLagrange", 2},
    {"MP_calcPixelWeighedBW", 2}, {"MP_calcPixelWhitebalance", 2}, {"MP_calcPixelC64", 2},
    {"MP_calcPixelYeartime", 2}, {"MP_calcPixelRedEyes", 2}, {"MP_calcPixelGaussSmooth", 2},
    {"MP_calcPixelOilpaint", 2}, {"MP_calcPixelColorSolarize", 2}, {"MP_calcPixelPosterize", 2},
    {"MP_calcPixelUnderWater", 2}, {"MP_calcPixel3dshowz", 2},
    // row 3
    {"MP_calcPixelSharpen", 3}, {"MP_calcPixelDeNoiseAverage", 3}, {"MP_calcPixelDeNoiseMedian", 3},
    {"MP_calcPixelDeNoiseMinMax", 3}, {"MP_calcPixelAddFrame", 3}, {"MP_calcPixelHorMirror", 3},
    {"MP_calcPixelVerMirror", 3}, {"MP_calcPixelLensCorrection", 3}, {"MP_calcPixelmanualbwpoint", 3},
    {"MP_calcPixelDynamicLuminance", 3}, {"MP_calcPixelStructureFilmframe", 3}, {"MP_calcPixelFlags", 3},
    {"MP_calcPixelMotiv", 3}, {"MP_calcPixelHWMotiv", 3}, {"MP_calcPixelOriginalBlend", 3},
    {"MP_calcPixelLocalWhitebalance", 3}, {"MP_calcPixelChromaticAberration", 3},
    {"MP_calcPixelColorIntensity", 3}, {"MP_calcPixelColorMix", 3}, {"MP_calcPixelColorTemperature", 3},
    {"MP_calcPixelColorTint", 3}, {"MP_calcPixelColorLightShadow", 3}, {"MP_calcPixelAddReflector", 3},
    {"MP_calcPixelSepia", 3}, {"MP_calcPixelDaytime", 3}, {"MP_calcPixelRadialBlur", 3},
    {"MP_calcPixelArtworkEnhance", 3}, {"MP_calcPixelSinCity", 3}, {"MP_calcPixelInvSinCity", 3},
    {"MP_calcPixelPainting", 3}, {"MP_calcPixel3dsmooth", 3}, {"MP_calcPixel3dstereo", 3},
    // row 4
    {"MP_calcPixelDeNoiseVariance", 4}, {"MP_calcPixelSkySmooth", 4}, {"MP_calcPixelDeNoiseHD", 4},
    {"MP_calcPixelDeNoiseLumHD", 4}, {"MP_calcPixelDeNoiseLumClassHD", 4}, {"MP_calcPixelDeNoiseLumUHD", 4},
    {"MP_calcPixelRemoveArtifacts", 4}, {"MP_calcPixelDirSharpen", 4}, {"MP_calcPixelHDSharpen", 4},
    {"MP_calcPixelHDLumSharpen", 4}, {"MP_calcPixelUHDLumSharpen", 4}, {"MP_calcPixelHorizon", 4},
    {"MP_calcPixelAirbag", 4}, {"MP_calcPixelGlasStruct", 4}, {"MP_calcPixelHighlightProtect", 4},
    {"MP_calcPixelHighlightRecover", 4}, {"MP_calcPixelLightTuner", 4}, {"MP_calcPixelColorGradation", 4},
    {"MP_calcPixelColorFilter", 4}, {"MP_calcPixelAddGrain", 4}, {"MP_calcPixelBleachBypass", 4},
    {"MP_calcPixelVeilingGlare", 4}, {"MP_calcPixelLocalContrast", 4}, {"MP_calcPixelLocalContour", 4},
    {"MP_calcPixelBlackWhite", 4}, {"MP_calcPixelSoftContrast", 4}, {"MP_calcPixelSoftDetail", 4},
    {"MP_calcPixelSoftContour", 4}, {"MP_calcPixelSoftRGBContrast", 4}, {"MP_calcPixelpercentbwpoint", 4},
    {"MP_calcPixelErode", 4}, {"MP_calcPixelDilate", 4}, {"MP_calcPixelDoppler", 4},
    {"MP_calcPixelWeighedRGB", 4}, {"MP_calcPixelGammaColor", 4}, {"MP_calcPixelColorBalance", 4},
    {"MP_calcPixelColorExchange", 4}, {"MP_calcPixelHalftone", 4}, {"MP_calcPixelTiltGamma", 4},
    {"MP_calcPixelPolfilter", 4}, {"MP_calcPixelColorContrast", 4}, {"MP_calcPixelColorClouds", 4},
    {"MP_calcPixelBalanceChroma", 4}, {"MP_calcPixelDeNoiseBanding", 4}, {"MP_calcPixelDeNoiseColor", 4},
    {"MP_calcPixelDeNoiseFlatten", 4}, {"MP_calcPixelDeNoiseRecover", 4}, {"MP_calcPixelStyleOrton", 4},
    {"MP_calcPixelStyleInfrared", 4}, {"MP_calcPixelImageSmooth", 4}, {"MP_calcPixelGaussAura", 4},
    {"MP_calcPixelColorSmooth", 4}, {"MP_calcPixelFocus", 4}, {"MP_calcPixelDirBlur", 4},
    {"MP_calcPixelWaxPaint", 4}, {"MP_calcPixelSoftKirlian", 4}, {"MP_calcPixelFluidKirlian", 4},
    {"MP_calcPixelPlastics", 4}, {"MP_calcPixelPencilPaint", 4},
    {"MP_calcPixelColorPencilPaint", 4}, {"MP_calcPixelBorder", 4}, {"MP_calcPixelBubble", 4},
    {"MP_calcPixelSnow", 4}, {"MP_calcPixelFotoMosaik", 4}, {"MP_calcPixelThemeMosaik", 4},
    {"MP_calcPixel3dfocallength", 4}, {"MP_calcPixel3ddepthfog", 4},
    // row 5
    {"MP_calcPixelEnhance", 5}, {"MP_calcPixelColorEnhance", 5}, {"MP_calcPixelDeNoiseGapfill", 5},
    {"MP_calcPixelDeNoiseIterative", 5}, {"MP_calcPixelDeNoiseLumIterHD", 5}, {"MP_calcPixelRotate", 5},
    {"MP_calcPixelPerspective", 5}, {"MP_calcPixelMagnet", 5}, {"MP_calcPixelTwirl", 5},
    {"MP_calcPixelBasicTools", 5}, {"MP_calcPixelLightShadow", 5}, {"MP_calcPixelStructureProjection", 5},
    {"MP_calcPixelStructureVignette", 5}, {"MP_calcPixelStructureCloth", 5},
    {"MP_calcPixelStructureLinen", 5}, {"MP_calcPixelStructureCrack", 5}, {"MP_calcPixelStructurePaper", 5},
    {"MP_calcPixelStructureWave", 5}, {"MP_calcPixelStructurePuzzle", 5}, {"MP_calcPixelCenterLight", 5},
    {"MP_calcPixelHSL", 5}, {"MP_calcPixelTiltColor", 5}, {"MP_calcPixelStyleButtercream", 5},
    {"MP_calcPixelStyleHolga", 5}, {"MP_calcPixelStyleLomo", 5}, {"MP_calcPixelStyleDragan", 5},
    {"MP_calcPixelStyleLithPrint", 5}, {"MP_calcPixelStyleLowKey", 5}, {"MP_calcPixelImageBloom", 5},
    {"MP_calcPixelNeonLight", 5}, {"MP_calcPixelChannelSmooth", 5}, {"MP_calcPixelWarp", 5},
    {"MP_calcPixelOelbild", 5}, {"MP_calcPixelTiltShift", 5}, {"MP_calcPixelReflection", 5},
    {"MP_calcPixelCubify", 5}, {"MP_calcPixelRain", 5}, {"MP_calcPixelHatching", 5},
    {"MP_calcPixelPsycho", 5},
    // row 6
    {"MP_calcPixelGradientHDSharpen", 6}, {"MP_calcPixelGradientSoften", 6}, {"MP_calcPixelChromaticMove", 6},
    {"MP_calcPixelVignette", 6}, {"MP_calcPixelStructureMetal", 6},
    {"MP_calcPixelStyleIndianSummer", 6}, {"MP_calcPixelStyleHighKey", 6},
    {"MP_calcPixelComicPaint", 6}, {"MP_calcPixelStars", 6},
    {"MP_calcPixelMandelbrot", 6}, {"MP_calcPixelAirBubbles", 6}, {"MP_calcPixelSoapBubbles", 6},
    {"MP_calcPixelPopart", 6}, {"MP_calcPixel3dlight", 6}, {"MP_calcPixel3dsnowcover", 6},
    // light drawing reads its masks from row 6, where its catalogue entry puts the geometry control
    {"MP_calcPixelLightPaint", 6},
    // row 7
    {"MP_calcPixelTMfattal", 7}, {"MP_calcPixelTMgradlum", 7}, {"MP_calcPixelTMconstgradlum", 7},
    {"MP_calcPixelTMmeanlog", 7}, {"MP_calcPixelTMmeanexp", 7}, {"MP_calcPixelTMlummeangrad", 7},
    {"MP_calcPixelTMmeanlin", 7}, {"MP_calcPixelTMsigmoid", 7}, {"MP_calcPixelTMmeandiff", 7},
    {"MP_calcPixelTMintense", 7}, {"MP_calcPixelRetinex", 7}, {"MP_calcPixelLumRetinex", 7},
    {"MP_calcPixelGradientSharpen", 7}, {"MP_calcPixelGreyscale", 7}, {"MP_calcPixelStructureDust", 7},
    {"MP_calcPixelStructureLight", 7}, {"MP_calcPixelStructureDouble", 7}, {"MP_calcPixelSigmoidColor", 7},
    {"MP_calcPixelHueShift", 7}, {"MP_calcPixelHueExpose", 7}, {"MP_calcPixelManualRGBpoint", 7},
    {"MP_calcPixelStyleCross", 7}, {"MP_calcPixelSoftRelief", 7}, {"MP_calcPixelChalkPaint", 7},
    {"MP_calcPixelWaveDistort", 7}, {"MP_calcPixelTiltFog", 7}, {"MP_calcPixelMoon", 7},
    {"MP_calcPixelRegenbogen", 7}, {"MP_calcPixelPolarLight", 7}, {"MP_calcPixel3dstructure", 7},
    // the bokehs (six sliders) and the stone relief (five sliders and a position) read their masks
    // from row 7, after the blend row of their catalogue entries
    {"MP_calcPixelBokehBlur", 7}, {"MP_calcPixelBokehLight", 7}, {"MP_calcPixelStructureStone", 7},
    // row 8
    {"MP_calcPixelStructureSpot", 8}, {"MP_calcPixelSoftBorderlight", 8}, {"MP_calcPixelPaintbrush", 8},
    {"MP_calcPixelLensFlare", 8}, {"MP_calcPixelLensGlow", 8},
    // row 9
    {"MP_calcPixelPolygonize", 9}, {"MP_calcPixelKernelSharpen", 9}, {"MP_calcPixelAdjustLuminance", 9},
    {"MP_calcPixelLightBorder", 9}, {"MP_calcPixelFaultExposure", 9}, {"MP_calcPixelStructureTone", 9},
    {"MP_calcPixelStructureGlow", 9}, {"MP_calcPixelStructureFirework", 9}, {"MP_calcPixelColorPalette", 9},
    {"MP_calcPixelColorSpectrum", 9}, {"MP_calcPixelBWcorrection", 9}, {"MP_calcPixelKirlian", 9},
    {"MP_calcPixelFire", 9}, {"MP_calcPixelSmoke", 9}, {"MP_calcPixelFlash", 9},
    {"MP_calcPixel3draytrace", 9}, {"MP_calcPixel3ddof", 9}, {"MP_calcPixel3drotation", 9},
};

constexpr Entry<int> kSplineIndex[] = {
    // row 0
    {"MP_calcPixelGradationLagrange", 0}, {"MP_calcPixelColorGradation", 0}, {"MP_calcPixelSepia", 0},
    // row 1
    {"MP_calcPixelDeNoiseAverage", 1}, {"MP_calcPixelDeNoiseMedian", 1}, {"MP_calcPixelDeNoiseMinMax", 1},
    {"MP_calcPixelSharpen", 1}, {"MP_calcPixelOriginalBlend", 1}, {"MP_calcPixelColorTint", 1},
    {"MP_calcPixelColorIntensity", 1}, {"MP_calcPixelColorTemperature", 1}, {"MP_calcPixelDaytime", 1},
    // row 2
    {"MP_calcPixelDeNoiseVariance", 2}, {"MP_calcPixelDeNoiseHD", 2}, {"MP_calcPixelDeNoiseLumHD", 2},
    {"MP_calcPixelDeNoiseLumClassHD", 2}, {"MP_calcPixelDeNoiseLumUHD", 2}, {"MP_calcPixelDirSharpen", 2},
    {"MP_calcPixelHDSharpen", 2}, {"MP_calcPixelHDLumSharpen", 2}, {"MP_calcPixelUHDLumSharpen", 2},
    {"MP_calcPixelBleachBypass", 2}, {"MP_calcPixelLocalContrast", 2}, {"MP_calcPixelLocalContour", 2},
    {"MP_calcPixelColorContrast", 2}, {"MP_calcPixelColorClouds", 2}, {"MP_calcPixelBalanceChroma", 2},
    {"MP_calcPixelDeNoiseBanding", 2}, {"MP_calcPixelDeNoiseColor", 2}, {"MP_calcPixelDeNoiseFlatten", 2},
    {"MP_calcPixelDeNoiseRecover", 2}, {"MP_calcPixelVeilingGlare", 2}, {"MP_calcPixelSoftContrast", 2},
    {"MP_calcPixelSoftDetail", 2}, {"MP_calcPixelSoftContour", 2}, {"MP_calcPixelSoftRGBContrast", 2},
    {"MP_calcPixelSoftBorderlight", 2}, {"MP_calcPixelErode", 2}, {"MP_calcPixelDilate", 2},
    {"MP_calcPixelDoppler", 2}, {"MP_calcPixelImageSmooth", 2}, {"MP_calcPixelDirBlur", 2},
    {"MP_calcPixelPencilPaint", 2}, {"MP_calcPixelColorPencilPaint", 2},
    // row 3
    {"MP_calcPixelEnhance", 3}, {"MP_calcPixelDeNoiseGapfill", 3}, {"MP_calcPixelDeNoiseIterative", 3},
    {"MP_calcPixelDeNoiseLumIterHD", 3}, {"MP_calcPixelBasicTools", 3}, {"MP_calcPixelHSL", 3},
    {"MP_calcPixelImageBloom", 3}, {"MP_calcPixelWarp", 3}, {"MP_calcPixelPsycho", 3},
    // row 4
    {"MP_calcPixelGradientHDSharpen", 4}, {"MP_calcPixelGradientSoften", 4},
    // row 5
    {"MP_calcPixelTMfattal", 5}, {"MP_calcPixelTMgradlum", 5}, {"MP_calcPixelTMconstgradlum", 5},
    {"MP_calcPixelTMmeanlog", 5}, {"MP_calcPixelTMmeanexp", 5}, {"MP_calcPixelTMlummeangrad", 5},
    {"MP_calcPixelTMmeanlin", 5}, {"MP_calcPixelTMsigmoid", 5}, {"MP_calcPixelTMmeandiff", 5},
    {"MP_calcPixelTMintense", 5}, {"MP_calcPixelRetinex", 5}, {"MP_calcPixelLumRetinex", 5},
    {"MP_calcPixelStructureLight", 5}, {"MP_calcPixelStructureDouble", 5}, {"MP_calcPixelWaveDistort", 5},
    // row 7
    {"MP_calcPixelLightBorder", 7}, {"MP_calcPixelFaultExposure", 7}, {"MP_calcPixelStructureGlow", 7},
    {"MP_calcPixelStructureTone", 7},
};

// Every kernel of the dispatcher; names not listed (the 3d and the
// detail-removal kernels) get 500.
constexpr KernelRadius kKernelSize[] = {
    // 500 × S0 × psf
    {"MP_calcPixelEnhance", R::SliderScaled, 500}, {"MP_calcPixelColorEnhance", R::SliderScaled, 500},
    {"MP_calcPixelArtworkEnhance", R::SliderScaled, 500}, {"MP_calcPixelOilpaint", R::SliderScaled, 500},
    {"MP_calcPixelTMmeandiff", R::SliderScaled, 500}, {"MP_calcPixelTMmeanlog", R::SliderScaled, 500},
    {"MP_calcPixelTMmeanlin", R::SliderScaled, 500}, {"MP_calcPixelTMmeanexp", R::SliderScaled, 500},
    {"MP_calcPixelTMfattal", R::SliderScaled, 500}, {"MP_calcPixelTMgradlum", R::SliderScaled, 500},
    {"MP_calcPixelTMconstgradlum", R::SliderScaled, 500}, {"MP_calcPixelTMsigmoid", R::SliderScaled, 500},
    {"MP_calcPixelTMlummeangrad", R::SliderScaled, 500}, {"MP_calcPixelTMintense", R::SliderScaled, 500},
    {"MP_calcPixelLocalWhitebalance", R::SliderScaled, 500}, {"MP_calcPixelPolfilter", R::SliderScaled, 500},
    {"MP_calcPixelChannelSmooth", R::SliderScaled, 500}, {"MP_calcPixelImageSmooth", R::SliderScaled, 500},
    {"MP_calcPixelVeilingGlare", R::SliderScaled, 500}, {"MP_calcPixelLocalContrast", R::SliderScaled, 500},
    {"MP_calcPixelLocalContour", R::SliderScaled, 500}, {"MP_calcPixelColorContrast", R::SliderScaled, 500},
    {"MP_calcPixelColorClouds", R::SliderScaled, 500}, {"MP_calcPixelDeNoiseBanding", R::SliderScaled, 500},
    {"MP_calcPixelColorSmooth", R::SliderScaled, 500}, {"MP_calcPixelSkySmooth", R::SliderScaled, 500},
    {"MP_calcPixelImageBloom", R::SliderScaled, 500}, {"MP_calcPixelFocus", R::SliderScaled, 500},
    {"MP_calcPixelTiltShift", R::SliderScaled, 500}, {"MP_calcPixelWarp", R::SliderScaled, 500},
    {"MP_calcPixelBlackWhite", R::SliderScaled, 500},
    // 200 × S0 × psf
    {"MP_calcPixelRadialBlur", R::SliderScaled, 200},
    // 30 × S0 × psf
    {"MP_calcPixelChromaticAberration", R::SliderScaled, 30},
    // 50 × S0 / 3 × psf
    {"MP_calcPixelDeNoiseColor", R::SliderThirdScaled, 50},
    // 50 × S0 × psf
    {"MP_calcPixelDeNoiseVariance", R::SliderScaled, 50},
    {"MP_calcPixelDeNoiseIterative", R::SliderScaled, 50}, {"MP_calcPixelComicPaint", R::SliderScaled, 50},
    {"MP_calcPixelDeNoiseFlatten", R::SliderScaled, 50}, {"MP_calcPixelDeNoiseRecover", R::SliderScaled, 50},
    {"MP_calcPixelLightTuner", R::SliderScaled, 50}, {"MP_calcPixelWaxPaint", R::SliderScaled, 50},
    {"MP_calcPixelGradientHDSharpen", R::SliderScaled, 50},
    {"MP_calcPixelGradientSoften", R::SliderScaled, 50}, {"MP_calcPixelSoftRelief", R::SliderScaled, 50},
    {"MP_calcPixelOelbild", R::SliderScaled, 50}, {"MP_calcPixelPlastics", R::SliderScaled, 50},
    {"MP_calcPixelPolygonize", R::SliderScaled, 50}, {"MP_calcPixelHDRlinear", R::SliderScaled, 50},
    {"MP_calcPixelHDRlumrgb", R::SliderScaled, 50}, {"MP_calcPixelHDRloglinear", R::SliderScaled, 50},
    {"MP_calcPixelHDRquadriclinear", R::SliderScaled, 50}, {"MP_calcPixelHDRsatlig", R::SliderScaled, 50},
    {"MP_calcPixelHDRlumentropy", R::SliderScaled, 50}, {"MP_calcPixelHDRdetail", R::SliderScaled, 50},
    {"MP_calcPixelHDRrgbdetail", R::SliderScaled, 50}, {"MP_calcPixelHDRfocusstacklin", R::SliderScaled, 50},
    {"MP_calcPixelHDRfocusstacklum", R::SliderScaled, 50},
    {"MP_calcPixelHDRfocusstackrgb", R::SliderScaled, 50},
    {"MP_calcPixelHDRfocusstackvar", R::SliderScaled, 50},
    {"MP_calcPixelHDRfocusstackmse", R::SliderScaled, 50},
    {"MP_calcPixelHDRfocusstackmce", R::SliderScaled, 50},
    {"MP_calcPixelHDRfocusstackpyramidmse", R::SliderScaled, 50},
    {"MP_calcPixelHDRfocusstackpyramidmce", R::SliderScaled, 50},
    // 500 × psf
    {"MP_calcPixelDirBlur", R::Scaled, 500}, {"MP_calcPixelDirSharpen", R::Scaled, 500},
    {"MP_calcPixelStyleIndianSummer", R::Scaled, 500}, {"MP_calcPixelStyleDragan", R::Scaled, 500},
    {"MP_calcPixelStyleLithPrint", R::Scaled, 500}, {"MP_calcPixelStyleInfrared", R::Scaled, 500},
    {"MP_calcPixelStyleHighKey", R::Scaled, 500}, {"MP_calcPixelStyleLowKey", R::Scaled, 500},
    {"MP_calcPixelStyleCross", R::Scaled, 500},
    // 100 × psf
    {"MP_calcPixelStyleOrton", R::Scaled, 100}, {"MP_calcPixelStyleLomo", R::Scaled, 100},
    // 80 × psf
    {"MP_calcPixelStyleHolga", R::Scaled, 80},
    // 50 × psf
    {"MP_calcPixelStyleButtercream", R::Scaled, 50},
    // 25 × psf
    {"MP_calcPixelPencilPaint", R::Scaled, 25}, {"MP_calcPixelColorPencilPaint", R::Scaled, 25},
    {"MP_calcPixelKirlian", R::Scaled, 25}, {"MP_calcPixelFire", R::Scaled, 25},
    {"MP_calcPixelSmoke", R::Scaled, 25}, {"MP_calcPixelSoftKirlian", R::Scaled, 25},
    {"MP_calcPixelFluidKirlian", R::Scaled, 25}, {"MP_calcPixelAddReflector", R::Scaled, 25},
    // 5 × psf
    {"MP_calcPixelPaintbrush", R::Scaled, 5},
    // S0
    {"MP_calcPixelHDRlinBlurHorVer", R::Slider, 1},
    // fixed 256
    {"MP_calcPixelBokehBlur", R::Fixed, 256}, {"MP_calcPixelBokehLight", R::Fixed, 256},
    // fixed 80
    {"MP_calcPixelDeNoiseHD", R::Fixed, 80}, {"MP_calcPixelDeNoiseLumHD", R::Fixed, 80},
    {"MP_calcPixelDeNoiseLumClassHD", R::Fixed, 80}, {"MP_calcPixelDeNoiseLumIterHD", R::Fixed, 80},
    {"MP_calcPixelDeNoiseLumUHD", R::Fixed, 80}, {"MP_calcPixelHDSharpen", R::Fixed, 80},
    {"MP_calcPixelHDLumSharpen", R::Fixed, 80}, {"MP_calcPixelUHDLumSharpen", R::Fixed, 80},
    // fixed 25
    {"MP_calcPixelGradientSharpen", R::Fixed, 25}, {"MP_calcPixelKernelSharpen", R::Fixed, 25},
    // fixed 10
    {"MP_calcPixelErode", R::Fixed, 10}, {"MP_calcPixelDilate", R::Fixed, 10},
    {"MP_calcPixelDoppler", R::Fixed, 10},
    // fixed 2
    {"MP_calcPixelCombinedPrePass", R::Fixed, 2}, {"MP_calcPixelDeNoiseAverage", R::Fixed, 2},
    {"MP_calcPixelSubDeNoiseAverage", R::Fixed, 2},
    // fixed 1
    {"MP_calcPixelDeNoiseMedian", R::Fixed, 1}, {"MP_calcPixelDeNoiseGapfill", R::Fixed, 1},
    {"MP_calcPixelDeNoiseMinMax", R::Fixed, 1}, {"MP_calcPixelSharpen", R::Fixed, 1},
    {"MP_calcPixelSubSharpen", R::Fixed, 1},
    // fixed 0
    {"MP_calcPixelRAWGeometry", R::Fixed, 0}, {"MP_calcPixelOriginalBlend", R::Fixed, 0},
    {"MP_calcPixelSyntheticExposePicture", R::Fixed, 0}, {"MP_calcPixelReExposePicture", R::Fixed, 0},
    {"MP_calcPixelColorIntensity", R::Fixed, 0}, {"MP_calcPixelColorMix", R::Fixed, 0},
    {"MP_calcPixelColorTemperature", R::Fixed, 0}, {"MP_calcPixelDaytime", R::Fixed, 0},
    {"MP_calcPixelYeartime", R::Fixed, 0}, {"MP_calcPixelWeighedBW", R::Fixed, 0},
    {"MP_calcPixelWeighedRGB", R::Fixed, 0}, {"MP_calcPixelColorTint", R::Fixed, 0},
    {"MP_calcPixelbwpoint", R::Fixed, 0}, {"MP_calcPixelmanualbwpoint", R::Fixed, 0},
    {"MP_calcPixelautomaticbwpoint", R::Fixed, 0}, {"MP_calcPixelManualRGBpoint", R::Fixed, 0},
    {"MP_calcPixelLightShadow", R::Fixed, 0}, {"MP_calcPixelColorLightShadow", R::Fixed, 0},
    {"MP_calcPixelLightPaint", R::Fixed, 0}, {"MP_calcPixelGaussSmooth", R::Fixed, 0},
    {"MP_calcPixelGaussAura", R::Fixed, 0}, {"MP_calcPixelBalanceChroma", R::Fixed, 0},
    {"MP_calcPixelNeonLight", R::Fixed, 0}, {"MP_calcPixelBasicTools", R::Fixed, 0},
    {"MP_calcPixelHighlightProtect", R::Fixed, 0}, {"MP_calcPixelHighlightRecover", R::Fixed, 0},
    {"MP_calcPixelAddGrain", R::Fixed, 0}, {"MP_calcPixelHSL", R::Fixed, 0},
    {"MP_calcPixelHueShift", R::Fixed, 0}, {"MP_calcPixelHueExpose", R::Fixed, 0},
    {"MP_calcPixelVignette", R::Fixed, 0}, {"MP_calcPixelCenterLight", R::Fixed, 0},
    {"MP_calcPixelLensCorrection", R::Fixed, 0}, {"MP_calcPixelChromaticMove", R::Fixed, 0},
    {"MP_calcPixelTiltFog", R::Fixed, 0}, {"MP_calcPixelFlash", R::Fixed, 0},
    {"MP_calcPixelTiltColor", R::Fixed, 0}, {"MP_calcPixelTiltGamma", R::Fixed, 0},
    {"MP_calcPixelBWcorrection", R::Fixed, 0}, {"MP_calcPixelRetinex", R::Fixed, 0},
    {"MP_calcPixelLumRetinex", R::Fixed, 0}, {"MP_calcPixelHistogramEqualize", R::Fixed, 0},
    {"MP_calcPixelWhitebalance", R::Fixed, 0}, {"MP_calcPixelGradationLagrange", R::Fixed, 0},
    {"MP_calcPixelAdjustLuminance", R::Fixed, 0}, {"MP_calcPixelColorGradation", R::Fixed, 0},
    {"MP_calcPixelDynamicLuminance", R::Fixed, 0}, {"MP_calcPixelBleachBypass", R::Fixed, 0},
    {"MP_calcPixelPosterize", R::Fixed, 0}, {"MP_calcPixelChalkPaint", R::Fixed, 0},
    {"MP_calcPixelUnderWater", R::Fixed, 0}, {"MP_calcPixelColorSolarize", R::Fixed, 0},
    {"MP_calcPixelGreyscale", R::Fixed, 0}, {"MP_calcPixelColorFilter", R::Fixed, 0},
    {"MP_calcPixelNegative", R::Fixed, 0}, {"MP_calcPixelGammaColor", R::Fixed, 0},
    {"MP_calcPixelSigmoidColor", R::Fixed, 0}, {"MP_calcPixelSepia", R::Fixed, 0},
    {"MP_calcPixelColorBalance", R::Fixed, 0}, {"MP_calcPixelColorExchange", R::Fixed, 0},
    {"MP_calcPixelColorPalette", R::Fixed, 0}, {"MP_calcPixelColorSpectrum", R::Fixed, 0},
    {"MP_calcPixelMandelbrot", R::Fixed, 0}, {"MP_calcPixelC64", R::Fixed, 0},
    {"MP_calcPixelHalftone", R::Fixed, 0}, {"MP_calcPixelPainting", R::Fixed, 0},
    {"MP_calcPixelBubble", R::Fixed, 0}, {"MP_calcPixelAirbag", R::Fixed, 0},
    {"MP_calcPixelRotate", R::Fixed, 0}, {"MP_calcPixelAddFrame", R::Fixed, 0},
    {"MP_calcPixelPerspective", R::Fixed, 0}, {"MP_calcPixelHorizon", R::Fixed, 0},
    {"MP_calcPixelHorMirror", R::Fixed, 0}, {"MP_calcPixelVerMirror", R::Fixed, 0},
    {"MP_calcPixelTwirl", R::Fixed, 0}, {"MP_calcPixelMagnet", R::Fixed, 0},
    {"MP_calcPixelWaveDistort", R::Fixed, 0}, {"MP_calcPixelBorder", R::Fixed, 0},
    {"MP_calcPixelColorSpaceConversion", R::Fixed, 0}, {"MP_calcPixelSinCity", R::Fixed, 0},
    {"MP_calcPixelInvSinCity", R::Fixed, 0}, {"MP_calcPixelStars", R::Fixed, 0},
    {"MP_calcPixelReflection", R::Fixed, 0}, {"MP_calcPixelMoon", R::Fixed, 0},
    {"MP_calcPixelGlasStruct", R::Fixed, 0}, {"MP_calcPixelCubify", R::Fixed, 0},
    {"MP_calcPixelLightBorder", R::Fixed, 0}, {"MP_calcPixelFaultExposure", R::Fixed, 0},
    {"MP_calcPixelStructureTone", R::Fixed, 0}, {"MP_calcPixelStructureDust", R::Fixed, 0},
    {"MP_calcPixelStructureLight", R::Fixed, 0}, {"MP_calcPixelStructureGlow", R::Fixed, 0},
    {"MP_calcPixelStructureSpot", R::Fixed, 0}, {"MP_calcPixelStructureFirework", R::Fixed, 0},
    {"MP_calcPixelStructureDouble", R::Fixed, 0}, {"MP_calcPixelStructureFilmframe", R::Fixed, 0},
    {"MP_calcPixelStructureProjection", R::Fixed, 0}, {"MP_calcPixelStructureVignette", R::Fixed, 0},
    {"MP_calcPixelStructureCloth", R::Fixed, 0}, {"MP_calcPixelStructureLinen", R::Fixed, 0},
    {"MP_calcPixelStructureCrack", R::Fixed, 0}, {"MP_calcPixelStructureStone", R::Fixed, 0},
    {"MP_calcPixelStructurePaper", R::Fixed, 0}, {"MP_calcPixelStructureMetal", R::Fixed, 0},
    {"MP_calcPixelStructureWave", R::Fixed, 0}, {"MP_calcPixelStructurePuzzle", R::Fixed, 0},
    {"MP_calcPixelFlags", R::Fixed, 0}, {"MP_calcPixelMotiv", R::Fixed, 0},
    {"MP_calcPixelHWMotiv", R::Fixed, 0}, {"MP_calcPixelLensFlare", R::Fixed, 0},
    {"MP_calcPixelLensGlow", R::Fixed, 0}, {"MP_calcPixelRain", R::Fixed, 0},
    {"MP_calcPixelHatching", R::Fixed, 0}, {"MP_calcPixelSnow", R::Fixed, 0},
    {"MP_calcPixelAirBubbles", R::Fixed, 0}, {"MP_calcPixelSoapBubbles", R::Fixed, 0},
    {"MP_calcPixelRegenbogen", R::Fixed, 0}, {"MP_calcPixelPolarLight", R::Fixed, 0},
    {"MP_calcPixelPopart", R::Fixed, 0}, {"MP_calcPixelPsycho", R::Fixed, 0},
    {"MP_calcPixelSoftContrast", R::Fixed, 0}, {"MP_calcPixelSoftDetail", R::Fixed, 0},
    {"MP_calcPixelSoftContour", R::Fixed, 0}, {"MP_calcPixelSoftRGBContrast", R::Fixed, 0},
    {"MP_calcPixelSoftBorderlight", R::Fixed, 0}, {"MP_calcPixelRemoveArtifacts", R::Fixed, 0},
    {"MP_calcPixelDitherFS", R::Fixed, 0}, {"MP_calcPixelpercentbwpoint", R::Fixed, 0},
    {"MP_calcPixelRedEyes", R::Fixed, 0}, {"MP_calcPixelFotoMosaik", R::Fixed, 0},
    {"MP_calcPixelThemeMosaik", R::Fixed, 0}, {"MP_calcPixelHDRaverage", R::Fixed, 0},
    {"MP_calcPixelFastHDRentropy", R::Fixed, 0}, {"MP_calcPixelFastHDRdistance", R::Fixed, 0},
    {"MP_calcPixelFastHDRrgrbgb", R::Fixed, 0}, {"MP_calcPixelFastHDRabsdist", R::Fixed, 0},
    {"MP_calcPixelFastHDRrgbabsdist", R::Fixed, 0}, {"MP_calcPixelFastHDRmaxentropy", R::Fixed, 0},
};

constexpr Entry<int> kAllowsScaling[] = {
    {"MP_calcPixelRAWGeometry", 0}, {"MP_calcPixelDeNoiseAverage", 0}, {"MP_calcPixelSubDeNoiseAverage", 0},
    {"MP_calcPixelDeNoiseMedian", 0}, {"MP_calcPixelDeNoiseGapfill", 0}, {"MP_calcPixelDeNoiseMinMax", 0},
    {"MP_calcPixelRotate", 0}, {"MP_calcPixelAddFrame", 0}, {"MP_calcPixelPerspective", 0},
    {"MP_calcPixelHorizon", 0}, {"MP_calcPixelHorMirror", 0}, {"MP_calcPixelVerMirror", 0},
    {"MP_calcPixelTwirl", 0}, {"MP_calcPixelMagnet", 0}, {"MP_calcPixelWarp", 0}, {"MP_calcPixelDirBlur", 0},
    {"MP_calcPixelDirSharpen", 0}, {"MP_calcPixelGradientSharpen", 0}, {"MP_calcPixelKernelSharpen", 0},
    {"MP_calcPixelAirbag", 0}, {"MP_calcPixelRadialBlur", 0},
};

constexpr Entry<int> kIsDetailRemove[] = {
    {"MP_calcPixelDetailMedian", 1}, {"MP_calcPixelDetailRGBMedian", 1}, {"MP_calcPixelDetailMultiMedian", 1},
    {"MP_calcPixelDetailCreateLUM", 1},
};

constexpr Entry<int> kIsFocusStacking[] = {
    {"MP_calcPixelHDRfocusstacklin", 1}, {"MP_calcPixelHDRfocusstacklum", 1},
    {"MP_calcPixelHDRfocusstackrgb", 1}, {"MP_calcPixelHDRfocusstackvar", 1},
    {"MP_calcPixelHDRfocusstackmse", 1}, {"MP_calcPixelHDRfocusstackmce", 1},
    {"MP_calcPixelHDRfocusstackpyramidmse", 1}, {"MP_calcPixelHDRfocusstackpyramidmce", 1},
};

constexpr Entry<int> kIsOriginalBlend[] = {
    {"MP_calcPixelOriginalBlend", 1}, {"MP_calcPixelDeNoiseRecover", 1},
};

constexpr Entry<int> kIsTonemapping[] = {
    {"MP_calcPixelTMmeandiff", 1}, {"MP_calcPixelTMmeanlog", 1}, {"MP_calcPixelTMmeanlin", 1},
    {"MP_calcPixelTMmeanexp", 1}, {"MP_calcPixelTMfattal", 1}, {"MP_calcPixelTMgradlum", 1},
    {"MP_calcPixelTMconstgradlum", 1}, {"MP_calcPixelTMsigmoid", 1}, {"MP_calcPixelTMlummeangrad", 1},
    {"MP_calcPixelTMintense", 1}, {"MP_calcPixelRetinex", 1}, {"MP_calcPixelLumRetinex", 1},
};

constexpr Entry<int> kNeedFullSize[] = {
    {"MP_calcPixelRAWGeometry", 1}, {"MP_calcPixelRotate", 1}, {"MP_calcPixelAddFrame", 1},
    {"MP_calcPixelPerspective", 1}, {"MP_calcPixelHorizon", 1}, {"MP_calcPixelHorMirror", 1},
    {"MP_calcPixelVerMirror", 1}, {"MP_calcPixelTwirl", 1}, {"MP_calcPixelVignette", 1},
    {"MP_calcPixelMagnet", 1}, {"MP_calcPixelWarp", 1}, {"MP_calcPixelDirBlur", 1},
    {"MP_calcPixelDirSharpen", 1}, {"MP_calcPixelGradientSharpen", 1}, {"MP_calcPixelKernelSharpen", 1},
    {"MP_calcPixelAirbag", 1}, {"MP_calcPixelFocus", 1}, {"MP_calcPixelBorder", 1},
    {"MP_calcPixelRadialBlur", 1}, {"MP_calcPixelLensCorrection", 1}, {"MP_calcPixelChromaticMove", 1},
    {"MP_calcPixelUnderWater", 1}, {"MP_calcPixelWaveDistort", 1}, {"MP_calcPixelCenterLight", 1},
    {"MP_calcPixelTiltFog", 1}, {"MP_calcPixelFlash", 1}, {"MP_calcPixelTiltColor", 1},
    {"MP_calcPixelTiltGamma", 1}, {"MP_calcPixelTiltShift", 1}, {"MP_calcPixelMandelbrot", 1},
    {"MP_calcPixelPopart", 1}, {"MP_calcPixelOelbild", 1}, {"MP_calcPixelPaintbrush", 1},
    {"MP_calcPixelChalkPaint", 1}, {"MP_calcPixelKirlian", 1}, {"MP_calcPixelFire", 1},
    {"MP_calcPixelSmoke", 1}, {"MP_calcPixelSoftKirlian", 1}, {"MP_calcPixelFluidKirlian", 1},
    {"MP_calcPixelGaussSmooth", 1}, {"MP_calcPixelGaussAura", 1}, {"MP_calcPixelFotoMosaik", 1},
    {"MP_calcPixelThemeMosaik", 1}, {"MP_calcPixelLightPaint", 1},
};

// MP_UI_checkKernelForcesCPU reads three lists in this order; a later list's
// value replaces an earlier one.
constexpr Entry<int> kForcesCPUAlways[] = {
    {"MP_calcPixelRAWGeometry", 1}, {"MP_calcPixelCombinedPrePass", 1}, {"MP_calcPixelHDRlinBlurHorVer", 1},
    {"MP_calcPixelHistogramEqualize", 1}, {"MP_calcPixelAddGrain", 1}, {"MP_calcPixelbwpoint", 1},
    {"MP_calcPixelautomaticbwpoint", 1}, {"MP_calcPixelStars", 1}, {"MP_calcPixelReflection", 1},
    {"MP_calcPixelMoon", 1}, {"MP_calcPixelGlasStruct", 1}, {"MP_calcPixelC64", 1},
    {"MP_calcPixelHalftone", 1}, {"MP_calcPixelPainting", 1}, {"MP_calcPixelOelbild", 1},
    {"MP_calcPixelPaintbrush", 1}, {"MP_calcPixelChalkPaint", 1}, {"MP_calcPixelBubble", 1},
    {"MP_calcPixelCubify", 1}, {"MP_calcPixelLightBorder", 1}, {"MP_calcPixelFaultExposure", 1},
    {"MP_calcPixelStructureTone", 1}, {"MP_calcPixelStructureDust", 1}, {"MP_calcPixelStructureLight", 1},
    {"MP_calcPixelStructureGlow", 1}, {"MP_calcPixelStructureSpot", 1}, {"MP_calcPixelStructureFirework", 1},
    {"MP_calcPixelStructureDouble", 1}, {"MP_calcPixelStructureFilmframe", 1},
    {"MP_calcPixelStructureProjection", 1}, {"MP_calcPixelStructureVignette", 1},
    {"MP_calcPixelStructureCloth", 1}, {"MP_calcPixelStructureLinen", 1}, {"MP_calcPixelStructureCrack", 1},
    {"MP_calcPixelStructureStone", 1}, {"MP_calcPixelStructurePaper", 1}, {"MP_calcPixelStructureMetal", 1},
    {"MP_calcPixelStructureWave", 1}, {"MP_calcPixelStructurePuzzle", 1}, {"MP_calcPixelFlags", 1},
    {"MP_calcPixelMotiv", 1}, {"MP_calcPixelHWMotiv", 1}, {"MP_calcPixelBlackWhite", 1},
    {"MP_calcPixelLensFlare", 1}, {"MP_calcPixelLensGlow", 1}, {"MP_calcPixelRain", 1},
    {"MP_calcPixelHatching", 1}, {"MP_calcPixelSnow", 1}, {"MP_calcPixelAirBubbles", 1},
    {"MP_calcPixelSoapBubbles", 1}, {"MP_calcPixelRegenbogen", 1}, {"MP_calcPixelPolarLight", 1},
    {"MP_calcPixelYeartime", 1}, {"MP_calcPixelPolfilter", 1}, {"MP_calcPixelWeighedBW", 1},
    {"MP_calcPixelWeighedRGB", 1}, {"MP_calcPixelSoftContrast", 1}, {"MP_calcPixelSoftDetail", 1},
    {"MP_calcPixelSoftContour", 1}, {"MP_calcPixelSoftRGBContrast", 1}, {"MP_calcPixelSoftBorderlight", 1},
    {"MP_calcPixelRemoveArtifacts", 1}, {"MP_calcPixelDitherFS", 1}, {"MP_calcPixelPolygonize", 1},
    {"MP_calcPixelpercentbwpoint", 1}, {"MP_calcPixelDeNoiseIterative", 1}, {"MP_calcPixelErode", 1},
    {"MP_calcPixelDilate", 1}, {"MP_calcPixelDoppler", 1}, {"MP_calcPixelSoftRelief", 1},
    {"MP_calcPixelBokehBlur", 1}, {"MP_calcPixelBokehLight", 1}, {"MP_calcPixelManualRGBpoint", 1},
    {"MP_calcPixelNeonLight", 1}, {"MP_calcPixelOriginalBlend", 1}, {"MP_calcPixelKirlian", 1},
    {"MP_calcPixelFire", 1}, {"MP_calcPixelSmoke", 1}, {"MP_calcPixelDynamicLuminance", 1},
    {"MP_calcPixelSoftKirlian", 1}, {"MP_calcPixelFluidKirlian", 1}, {"MP_calcPixelStyleIndianSummer", 1},
    {"MP_calcPixelStyleButtercream", 1}, {"MP_calcPixelStyleHolga", 1}, {"MP_calcPixelStyleOrton", 1},
    {"MP_calcPixelStyleLomo", 1}, {"MP_calcPixelStyleDragan", 1}, {"MP_calcPixelStyleLithPrint", 1},
    {"MP_calcPixelStyleInfrared", 1}, {"MP_calcPixelStyleHighKey", 1}, {"MP_calcPixelStyleLowKey", 1},
    {"MP_calcPixelStyleCross", 1}, {"MP_calcPixelColorFilter", 1}, {"MP_calcPixelColorExchange", 1},
    {"MP_calcPixelTiltGamma", 1}, {"MP_calcPixelTiltFog", 1}, {"MP_calcPixelBWcorrection", 1},
    {"MP_calcPixelRetinex", 1}, {"MP_calcPixelLumRetinex", 1}, {"MP_calcPixelFlash", 1},
    {"MP_calcPixelGaussSmooth", 1}, {"MP_calcPixelGaussAura", 1}, {"MP_calcPixelFotoMosaik", 1},
    {"MP_calcPixelThemeMosaik", 1}, {"MP_calcPixelColorGradation", 1}, {"MP_calcPixelLightPaint", 1},
    {"MP_calcPixelDaytime", 1}, {"MP_calcPixelDeNoiseRecover", 1}, {"MP_calcPixelDeNoiseGapfill", 1},
    {"MP_calcPixelGradientHDSharpen", 1}, {"MP_calcPixelGradientSoften", 1},
    {"MP_calcPixelDeNoiseLumClassHD", 1}, {"MP_calcPixelAdjustLuminance", 1},
    {"MP_calcPixelGradientSharpen", 1}, {"MP_calcPixelKernelSharpen", 1}, {"MP_calcPixelHighlightProtect", 1},
    {"MP_calcPixelHighlightRecover", 1}, {"MP_calcPixelHorMirror", 1}, {"MP_calcPixelVerMirror", 1},
    {"MP_calcPixelHDRdetail", 1}, {"MP_calcPixelHDRrgbdetail", 1}, {"MP_calcPixelHDRfocusstackpyramidmse", 1},
    {"MP_calcPixelHDRfocusstackpyramidmce", 1},
};

// Value = the kernel's force-CPU flag. LocalWhitebalance's flag is spelt
// LocalWhiteBalance; DeNoiseLumIterHD shares the flag of DeNoiseLumHD.
constexpr Entry<int*> kForcesCPUByFlag[] = {
    {"MP_calcPixelDeNoiseMedian", &forceCPU_MP_calcPixelDeNoiseMedian},
    {"MP_calcPixelReExposePicture", &forceCPU_MP_calcPixelReExposePicture},
    {"MP_calcPixelSyntheticExposePicture", &forceCPU_MP_calcPixelSyntheticExposePicture},
    {"MP_calcPixelmanualbwpoint", &forceCPU_MP_calcPixelmanualbwpoint},
    {"MP_calcPixelBasicTools", &forceCPU_MP_calcPixelBasicTools},
    {"MP_calcPixelColorTint", &forceCPU_MP_calcPixelColorTint},
    {"MP_calcPixelNegative", &forceCPU_MP_calcPixelNegative},
    {"MP_calcPixelGreyscale", &forceCPU_MP_calcPixelGreyscale},
    {"MP_calcPixelColorSolarize", &forceCPU_MP_calcPixelColorSolarize},
    {"MP_calcPixelGammaColor", &forceCPU_MP_calcPixelGammaColor},
    {"MP_calcPixelColorIntensity", &forceCPU_MP_calcPixelColorIntensity},
    {"MP_calcPixelColorTemperature", &forceCPU_MP_calcPixelColorTemperature},
    {"MP_calcPixelColorBalance", &forceCPU_MP_calcPixelColorBalance},
    {"MP_calcPixelWhitebalance", &forceCPU_MP_calcPixelWhitebalance},
    {"MP_calcPixelGradationLagrange", &forceCPU_MP_calcPixelGradationLagrange},
    {"MP_calcPixelUnderWater", &forceCPU_MP_calcPixelUnderWater},
    {"MP_calcPixelDeNoiseAverage", &forceCPU_MP_calcPixelDeNoiseAverage},
    {"MP_calcPixelSepia", &forceCPU_MP_calcPixelSepia},
    {"MP_calcPixelPosterize", &forceCPU_MP_calcPixelPosterize},
    {"MP_calcPixelSharpen", &forceCPU_MP_calcPixelSharpen},
    {"MP_calcPixelLocalWhitebalance", &forceCPU_MP_calcPixelLocalWhiteBalance},
    {"MP_calcPixelLightShadow", &forceCPU_MP_calcPixelLightShadow},
    {"MP_calcPixelColorLightShadow", &forceCPU_MP_calcPixelColorLightShadow},
    {"MP_calcPixelHSL", &forceCPU_MP_calcPixelHSL}, {"MP_calcPixelVignette", &forceCPU_MP_calcPixelVignette},
    {"MP_calcPixelLensCorrection", &forceCPU_MP_calcPixelLensCorrection},
    {"MP_calcPixelAirbag", &forceCPU_MP_calcPixelAirbag},
    {"MP_calcPixelWaveDistort", &forceCPU_MP_calcPixelWaveDistort},
    {"MP_calcPixelColorPalette", &forceCPU_MP_calcPixelColorPalette},
    {"MP_calcPixelBleachBypass", &forceCPU_MP_calcPixelBleachBypass},
    {"MP_calcPixelColorSpaceConversion", &forceCPU_MP_calcPixelColorSpaceConversion},
    {"MP_calcPixelDeNoiseHD", &forceCPU_MP_calcPixelDeNoiseHD},
    {"MP_calcPixelDeNoiseLumHD", &forceCPU_MP_calcPixelDeNoiseLumHD},
    {"MP_calcPixelDeNoiseLumIterHD", &forceCPU_MP_calcPixelDeNoiseLumHD},
    {"MP_calcPixelHDSharpen", &forceCPU_MP_calcPixelHDSharpen},
    {"MP_calcPixelHDLumSharpen", &forceCPU_MP_calcPixelHDLumSharpen},
    {"MP_calcPixelHDRaverage", &forceCPU_MP_calcPixelHDRaverage},
    {"MP_calcPixelFastHDRentropy", &forceCPU_MP_calcPixelFastHDRentropy},
    {"MP_calcPixelFastHDRrgrbgb", &forceCPU_MP_calcPixelFastHDRrgrbgb},
    {"MP_calcPixelFastHDRdistance", &forceCPU_MP_calcPixelFastHDRdistance},
    {"MP_calcPixelHDRlumentropy", &forceCPU_MP_calcPixelHDRlumentropy},
    {"MP_calcPixelHDRlumrgb", &forceCPU_MP_calcPixelHDRlumrgb},
    {"MP_calcPixelHDRlinear", &forceCPU_MP_calcPixelHDRlinear},
    {"MP_calcPixelHDRloglinear", &forceCPU_MP_calcPixelHDRloglinear},
    {"MP_calcPixelHDRquadriclinear", &forceCPU_MP_calcPixelHDRquadriclinear},
    {"MP_calcPixelHDRsatlig", &forceCPU_MP_calcPixelHDRsatlig},
    {"MP_calcPixelFastHDRabsdist", &forceCPU_MP_calcPixelFastHDRabsdist},
    {"MP_calcPixelFastHDRrgbabsdist", &forceCPU_MP_calcPixelFastHDRrgbabsdist},
    {"MP_calcPixelFastHDRmaxentropy", &forceCPU_MP_calcPixelFastHDRmaxentropy},
};

// Only while the adaptive per-pixel luminance mode is on.
constexpr Entry<int> kForcesCPUAdaptive[] = {
    {"MP_calcPixelTMmeandiff", 1}, {"MP_calcPixelTMmeanlog", 1}, {"MP_calcPixelTMmeanlin", 1},
    {"MP_calcPixelTMmeanexp", 1}, {"MP_calcPixelTMfattal", 1}, {"MP_calcPixelTMgradlum", 1},
    {"MP_calcPixelTMconstgradlum", 1}, {"MP_calcPixelTMsigmoid", 1}, {"MP_calcPixelTMlummeangrad", 1},
    {"MP_calcPixelTMintense", 1}, {"MP_calcPixelLocalContrast", 1}, {"MP_calcPixelSoftContrast", 1},
    {"MP_calcPixelSoftDetail", 1}, {"MP_calcPixelLightShadow", 1}, {"MP_calcPixelGradationLagrange", 1},
    {"MP_calcPixelAdjustLuminance", 1}, {"MP_calcPixelImageBloom", 1},
};

constexpr SkipRule kExecutionSkipped[] = {
    {"MP_calcPixelSharpen", {zero(S(0)), zero(S(2))}},
    {"MP_calcPixelDeNoiseAverage", {zero(S(0)), zero(S(2))}},
    {"MP_calcPixelDeNoiseMedian", {zero(S(0)), zero(S(2))}},
    {"MP_calcPixelDeNoiseMinMax", {zero(S(0)), zero(S(2))}},
    {"MP_calcPixelColorTint", {zero(S(0)), zero(S(2))}},
    {"MP_calcPixelAddGrain", {zero(S(0)), zero(S(3))}},
    {"MP_calcPixelLightShadow", {atLeast(S(0), 0.999f), zero(S(1)), mid(S(2)), mid(S(3)), zero(S(4))}},
    {"MP_calcPixelmanualbwpoint", {zero(S(0)), atLeast(S(1), 0.999f), zero(S(2))}},
    {"MP_calcPixelRedEyes", {zero(S(0)), zero(S(1))}},
    {"MP_calcPixelLocalWhitebalance", {zero(S(1)), zero(S(2))}},
    {"MP_calcPixelColorBalance", {mid(S(0)), mid(S(1)), mid(S(2)), zero(S(3))}},
    {"MP_calcPixelColorIntensity", {mid(S(0)), zero(S(2))}},
    // ColorMix's first test is S0 <= 0, not the usual tolerance.
    {"MP_calcPixelColorMix", {atMost(S(0), 0.0f), zero(S(2))}},
    {"MP_calcPixelColorPalette",
     {mid(S(0)), mid(S(1)), mid(S(2)), mid(S(3)), mid(S(4)), mid(S(5)), mid(S(6)), mid(S(7)), zero(S(8))}},
    {"MP_calcPixelColorSpectrum",
     {mid(S(0)), mid(S(1)), mid(S(2)), mid(S(3)), mid(S(4)), mid(S(5)), mid(S(6)), mid(S(7)), zero(S(8))}},
    // S3 is not looked at.
    {"MP_calcPixelHSL", {mid(S(0)), mid(S(1)), mid(S(2)), zero(S(4))}},
    {"MP_calcPixelHueShift", {mid(S(0)), mid(S(1)), mid(S(2)), mid(S(3)), mid(S(4)), mid(S(5)), zero(S(6))}},
    {"MP_calcPixelHueExpose", {mid(S(0)), mid(S(1)), mid(S(2)), mid(S(3)), mid(S(4)), mid(S(5)), zero(S(6))}},
    {"MP_calcPixelColorLightShadow", {mid(S(0)), mid(S(1)), zero(S(2))}},
    // The three channel gains agree pairwise.
    {"MP_calcPixelWhitebalance",
     {nearEach(P0(2), P0(3)), nearEach(P0(2), P0(4)), nearEach(P0(3), P0(4)), zero(S(1))}},
    {"MP_calcPixelImageBloom", {zero(S(1)), zero(S(4))}},
    {"MP_calcPixelRadialBlur", {zero(S(0)), mid(S(1)), zero(S(2))}},
    {"MP_calcPixelBasicTools", {mid(S(0)), mid(S(1)), mid(S(2)), zero(S(4))}},
    {"MP_calcPixelColorTemperature", {near(S(0), 0.353851855f), zero(S(2))}},
    {"MP_calcPixelImageSmooth", {zero(S(1)), zero(S(3))}},
    // The curve's six control points lie on the diagonal (the identity).
    {"MP_calcPixelGradationLagrange",
     {nearEach(P0(0), P0(1)), nearEach(P0(2), P0(3)), nearEach(P0(4), P0(5)), nearEach(P0(6), P0(7)),
      nearEach(P0(8), P0(9)), nearEach(P0(10), P0(11)), zero(S(1))}},
    {"MP_calcPixelBWcorrection",
     {within(S(0), 0.4999f, 0.5001f), within(S(1), 0.4999f, 0.5001f), within(S(2), 0.4999f, 0.5001f),
      within(S(3), 0.4999f, 0.5001f), within(S(4), 0.4999f, 0.5001f), within(S(5), 0.4999f, 0.5001f),
      within(S(6), 0.4999f, 0.5001f), within(S(7), 0.4999f, 0.5001f), zero(S(8))}},
    {"MP_calcPixelSoftContrast", {near(S(1), 0.5f), zero(S(3))}},
    {"MP_calcPixelSoftDetail", {near(S(1), 0.5f), zero(S(3))}},
    {"MP_calcPixelLocalContour", {near(S(1), 0.5f), zero(S(3))}},
    {"MP_calcPixelSoftRGBContrast", {near(S(1), 0.0f), zero(S(3))}},
    {"MP_calcPixelLocalContrast", {near(S(1), 0.25f), zero(S(3))}},
    {"MP_calcPixelColorContrast", {near(S(1), 0.25f), zero(S(3))}},
};

constexpr Entry<Slow> kForcesSlowGPUExecution[] = {
    {"MP_calcPixelDeNoiseHD", Slow::HD},      {"MP_calcPixelDeNoiseLumHD", Slow::HD},
    {"MP_calcPixelDeNoiseLumIterHD", Slow::HD}, {"MP_calcPixelHDSharpen", Slow::HD},
    {"MP_calcPixelHDLumSharpen", Slow::HD},   {"MP_calcPixelDeNoiseLumUHD", Slow::UHD},
    {"MP_calcPixelUHDLumSharpen", Slow::UHD},
};
// Pixels per OpenCL work item by a = (int)(S1 × 9 + 0.1).
constexpr Step kSlowHD[] = {{1, 64}, {3, 32}, {5, 16}, {7, 8}, {INT_MAX, 4}};
constexpr Step kSlowUHD[] = {{-8, 8}, {-5, 6}, {-1, 4}, {INT_MAX, 2}};

// Base pixels per OpenCL work item by the scaled kernel radius k.
constexpr Step kPixelPerKernelBase[] = {{2, 128},  {10, 112}, {20, 96},  {30, 88},  {50, 80},  {70, 72},
                                        {110, 64}, {150, 56}, {250, 48}, {350, 40}, {450, 36}, {INT_MAX, 32}};

// ---- lookup -----------------------------------------------------------------------

// The last entry, in table order, whose name equals the whole given name.
// A null name matches nothing.
template <class E, std::size_t N>
const E* findEntry(const E (&table)[N], const char* name)
{
    if (!name)
        return nullptr;
    for (std::size_t i = N; i-- > 0;)
        if (std::strcmp(table[i].name, name) == 0)
            return &table[i];
    return nullptr;
}

template <class T, std::size_t N>
T lookup(const Entry<T> (&table)[N], const char* name, T fallback)
{
    const Entry<T>* e = findEntry(table, name);
    return e ? e->value : fallback;
}

int stepValue(const Step* steps, int x)
{
    while (steps->upTo < x)
        ++steps;
    return steps->value;
}

// Truncation toward zero that stays defined for values from outside (preset
// sliders): saturates at the int range, NaN gives 0.
int truncToInt(float v)
{
    if (std::isnan(v))
        return 0;
    if (v >= 2147483648.0f)
        return INT_MAX;
    if (v < -2147483648.0f)
        return INT_MIN;
    return (int)v;
}

float valueOf(const MP_Params& p, Value v) { return p.p[v.row][v.col]; }

bool holds(const MP_Params& p, const Term& t)
{
    const float v = valueOf(p, t.v);
    switch (t.test) {
    case Test::None: return true;
    case Test::AtMost: return v <= t.lo;
    case Test::AtLeast: return v >= t.lo;
    case Test::Within: return t.lo <= v && v <= t.hi;
    case Test::Near: return std::fabs(v - t.lo) <= kTolerance;
    case Test::NearEach: return std::fabs(v - valueOf(p, t.w)) <= kTolerance;
    }
    return true;
}

template <class E, std::size_t N>
const char* nameAt(const E (&table)[N], int index)
{
    return index >= 0 && (std::size_t)index < N ? table[index].name : nullptr;
}

template <class E, std::size_t N>
constexpr int countOf(const E (&)[N])
{
    return (int)N;
}

}  // namespace

float MP_UI_getSpecificKernelMultiplier(const char* name) { return lookup(kSpecificKernelMultiplier, name, 1.0f); }

int MP_UI_getKernelGeometryIndex(const char* name) { return lookup(kGeometryIndex, name, -1); }

int MP_UI_getKernelSplineIndex(const char* name) { return lookup(kSplineIndex, name, -1); }

int MP_UI_getKernelSize(const char* name, const MP_Params* params)
{
    const KernelRadius* e = findEntry(kKernelSize, name);
    if (!e)
        return 500;
    if (e->rule == R::Fixed)
        return e->factor;
    if (!params)  // nothing to compute from: as for an unlisted name
        return 500;
    const float s0 = params->p[0][0];
    const float psf = params->previewscalingfactor;
    const float factor = (float)e->factor;
    switch (e->rule) {
    case R::Fixed: break;
    case R::SliderScaled: return truncToInt(factor * s0 * psf);
    case R::SliderThirdScaled: return truncToInt(factor * s0 / 3.0f * psf);
    case R::Scaled: return truncToInt(factor * psf);
    case R::Slider: return truncToInt(s0);
    }
    return e->factor;
}

int MP_UI_checkKernelAllowsScaling(const char* name) { return lookup(kAllowsScaling, name, 1); }

int MP_UI_checkKernelIsDetailRemove(const char* name) { return lookup(kIsDetailRemove, name, 0); }

int MP_UI_checkKernelIsFocusStacking(const char* name) { return lookup(kIsFocusStacking, name, 0); }

int MP_UI_checkKernelIsOriginalBlend(const char* name) { return lookup(kIsOriginalBlend, name, 0); }

int MP_UI_checkKernelIsTonemapping(const char* name) { return lookup(kIsTonemapping, name, 0); }

int MP_UI_checkKernelNeedFullSize(const char* name) { return lookup(kNeedFullSize, name, 0); }

int MP_UI_checkKernelForcesCPU(const char* name)
{
    int value = lookup(kForcesCPUAlways, name, 0);
    if (const Entry<int*>* e = findEntry(kForcesCPUByFlag, name))
        value = *e->value;
    if (MP_UI_GetAdaptiveLumPerPixelMode() > 0)
        value = lookup(kForcesCPUAdaptive, name, value);
    return value;
}

int MP_UI_isKernelExecutionNeeded(const char* name, const MP_Params* params)
{
    const SkipRule* rule = findEntry(kExecutionSkipped, name);
    if (!rule || !params)
        return 1;
    for (const Term& t : rule->terms)
        if (!holds(*params, t))
            return 1;
    return 0;
}

int MP_UI_checkKernelForcesSlowGPUExecution(const char* name, const MP_Params* params)
{
    const Entry<Slow>* e = findEntry(kForcesSlowGPUExecution, name);
    if (!e || !params)
        return 0;
    const int a = truncToInt(params->p[1][0] * 9.0f + 0.1f);
    return stepValue(e->value == Slow::HD ? kSlowHD : kSlowUHD, a);
}

int MP_UI_getMaxPixelPerKernel(const char* name, const MP_Params* params)
{
    const int64_t pack = MP_UI_GetPixelPerKernelPack();
    int64_t perItem = 2;  // no parameter block: the finest partition
    if (params) {
        const int k = truncToInt((float)MP_UI_getKernelSize(name, params) * params->unit_kernel_multiplier);
        int value = stepValue(kPixelPerKernelBase, k);
        if (k > 2)
            value = truncToInt((float)value * (1.0f + params->kernel_exponent) * 0.5f);
        const int slow = MP_UI_checkKernelForcesSlowGPUExecution(name, params);
        if (slow > 0)
            value = slow;
        perItem = value < 2 ? 2 : (value > 256 ? 256 : value);
    }
    const int64_t result = perItem * pack;
    return result > INT_MAX ? INT_MAX : (result < INT_MIN ? INT_MIN : (int)result);
}

// ---- table introspection -------------------------------------------------------------

#define MP_FOR_EACH_LOOKUP(X)                                      \
    X(SpecificKernelMultiplier, kSpecificKernelMultiplier)         \
    X(KernelGeometryIndex, kGeometryIndex)                         \
    X(KernelSplineIndex, kSplineIndex)                             \
    X(KernelSize, kKernelSize)                                     \
    X(AllowsScaling, kAllowsScaling)                               \
    X(IsDetailRemove, kIsDetailRemove)                             \
    X(IsFocusStacking, kIsFocusStacking)                           \
    X(IsOriginalBlend, kIsOriginalBlend)                           \
    X(IsTonemapping, kIsTonemapping)                               \
    X(ForcesCPUAlways, kForcesCPUAlways)                           \
    X(ForcesCPUByFlag, kForcesCPUByFlag)                           \
    X(ForcesCPUAdaptive, kForcesCPUAdaptive)                       \
    X(NeedFullSize, kNeedFullSize)                                 \
    X(ExecutionNeeded, kExecutionSkipped)                          \
    X(ForcesSlowGPUExecution, kForcesSlowGPUExecution)

int MP_KernelLookupCount(MP_KernelLookup lookup)
{
    switch (lookup) {
#define MP_COUNT_CASE(id, table) \
    case MP_KernelLookup::id: return countOf(table);
        MP_FOR_EACH_LOOKUP(MP_COUNT_CASE)
#undef MP_COUNT_CASE
    }
    return 0;
}

const char* MP_KernelLookupName(MP_KernelLookup lookup, int index)
{
    switch (lookup) {
#define MP_NAME_CASE(id, table) \
    case MP_KernelLookup::id: return nameAt(table, index);
        MP_FOR_EACH_LOOKUP(MP_NAME_CASE)
#undef MP_NAME_CASE
    }
    return nullptr;
}
