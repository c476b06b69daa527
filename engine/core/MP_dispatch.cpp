#include "core/MP_dispatch.h"

#include <string_view>
#include <unordered_map>

#include "core/MP_kernels.h"

namespace {

struct KernelEntry {
    const char* name;
    MP_KernelDriver driver;
};

// The kernel table, in its fixed order. No name is the beginning of another.
// A null driver is a kernel whose driver is not built in yet: it behaves as an
// unknown name (result 0, destination untouched).
//
// To build a driver in: define it in its effect file (which includes
// MP_kernels.h, where every driver is already declared) and replace `nullptr`
// by the driver's name on its line here - one line per driver.
constexpr KernelEntry kKernelTable[] = {
    {"MP_calcPixelCombinedPrePass", MP_calcPixelCombinedPrePass},
    {"MP_calcPixelRAWGeometry", MP_calcPixelRAWGeometry},
    {"MP_calcPixelEnhance", MP_calcPixelEnhance},
    {"MP_calcPixelColorEnhance", MP_calcPixelColorEnhance},
    {"MP_calcPixelArtworkEnhance", MP_calcPixelArtworkEnhance},
    {"MP_calcPixelOilpaint", MP_calcPixelOilpaint},
    {"MP_calcPixelTMmeandiff", MP_calcPixelTMmeandiff},
    {"MP_calcPixelTMmeanlog", MP_calcPixelTMmeanlog},
    {"MP_calcPixelTMmeanlin", MP_calcPixelTMmeanlin},
    {"MP_calcPixelTMmeanexp", MP_calcPixelTMmeanexp},
    {"MP_calcPixelTMfattal", MP_calcPixelTMfattal},
    {"MP_calcPixelTMgradlum", MP_calcPixelTMgradlum},
    {"MP_calcPixelTMconstgradlum", MP_calcPixelTMconstgradlum},
    {"MP_calcPixelTMsigmoid", MP_calcPixelTMsigmoid},
    {"MP_calcPixelTMlummeangrad", MP_calcPixelTMlummeangrad},
    {"MP_calcPixelTMintense", MP_calcPixelTMintense},
    {"MP_calcPixelDeNoiseAverage", MP_calcPixelDeNoiseAverage},
    {"MP_calcPixelSubDeNoiseAverage", MP_calcPixelSubDeNoiseAverage},
    {"MP_calcPixelDeNoiseMedian", MP_calcPixelDeNoiseMedian},
    {"MP_calcPixelDeNoiseGapfill", MP_calcPixelDeNoiseGapfill},
    {"MP_calcPixelDeNoiseVariance", MP_calcPixelDeNoiseVariance},
    {"MP_calcPixelDeNoiseMinMax", MP_calcPixelDeNoiseMinMax},
    {"MP_calcPixelDeNoiseIterative", MP_calcPixelDeNoiseIterative},
    {"MP_calcPixelDeNoiseHD", MP_calcPixelDeNoiseHD},
    {"MP_calcPixelDeNoiseLumHD", MP_calcPixelDeNoiseLumHD},
    {"MP_calcPixelDeNoiseLumClassHD", MP_calcPixelDeNoiseLumClassHD},
    {"MP_calcPixelDeNoiseLumIterHD", MP_calcPixelDeNoiseLumIterHD},
    {"MP_calcPixelDeNoiseLumUHD", MP_calcPixelDeNoiseLumUHD},
    {"MP_calcPixelOriginalBlend", MP_calcPixelOriginalBlend},
    {"MP_calcPixelSyntheticExposePicture", MP_calcPixelSyntheticExposePicture},
    {"MP_calcPixelReExposePicture", MP_calcPixelReExposePicture},
    {"MP_calcPixelLocalWhitebalance", MP_calcPixelLocalWhitebalance},
    {"MP_calcPixelColorIntensity", MP_calcPixelColorIntensity},
    {"MP_calcPixelColorMix", MP_calcPixelColorMix},
    {"MP_calcPixelColorTemperature", MP_calcPixelColorTemperature},
    {"MP_calcPixelDaytime", MP_calcPixelDaytime},
    {"MP_calcPixelYeartime", MP_calcPixelYeartime},
    {"MP_calcPixelPolfilter", MP_calcPixelPolfilter},
    {"MP_calcPixelWeighedBW", MP_calcPixelWeighedBW},
    {"MP_calcPixelWeighedRGB", MP_calcPixelWeighedRGB},
    {"MP_calcPixelColorTint", MP_calcPixelColorTint},
    {"MP_calcPixelbwpoint", MP_calcPixelbwpoint},
    {"MP_calcPixelmanualbwpoint", MP_calcPixelmanualbwpoint},
    {"MP_calcPixelautomaticbwpoint", MP_calcPixelautomaticbwpoint},
    {"MP_calcPixelManualRGBpoint", MP_calcPixelManualRGBpoint},
    {"MP_calcPixelLightShadow", MP_calcPixelLightShadow},
    {"MP_calcPixelColorLightShadow", MP_calcPixelColorLightShadow},
    {"MP_calcPixelChromaticAberration", MP_calcPixelChromaticAberration},
    {"MP_calcPixelLightPaint", MP_calcPixelLightPaint},
    {"MP_calcPixelComicPaint", MP_calcPixelComicPaint},
    {"MP_calcPixelPencilPaint", MP_calcPixelPencilPaint},
    {"MP_calcPixelColorPencilPaint", MP_calcPixelColorPencilPaint},
    {"MP_calcPixelChannelSmooth", MP_calcPixelChannelSmooth},
    {"MP_calcPixelImageSmooth", MP_calcPixelImageSmooth},
    {"MP_calcPixelGaussSmooth", MP_calcPixelGaussSmooth},
    {"MP_calcPixelGaussAura", MP_calcPixelGaussAura},
    {"MP_calcPixelVeilingGlare", MP_calcPixelVeilingGlare},
    {"MP_calcPixelLocalContrast", MP_calcPixelLocalContrast},
    {"MP_calcPixelLocalContour", MP_calcPixelLocalContour},
    {"MP_calcPixelColorContrast", MP_calcPixelColorContrast},
    {"MP_calcPixelColorClouds", MP_calcPixelColorClouds},
    {"MP_calcPixelBalanceChroma", MP_calcPixelBalanceChroma},
    {"MP_calcPixelDeNoiseBanding", MP_calcPixelDeNoiseBanding},
    {"MP_calcPixelDeNoiseColor", MP_calcPixelDeNoiseColor},
    {"MP_calcPixelDeNoiseFlatten", MP_calcPixelDeNoiseFlatten},
    {"MP_calcPixelDeNoiseRecover", MP_calcPixelDeNoiseRecover},
    {"MP_calcPixelColorSmooth", MP_calcPixelColorSmooth},
    {"MP_calcPixelSkySmooth", MP_calcPixelSkySmooth},
    {"MP_calcPixelImageBloom", MP_calcPixelImageBloom},
    {"MP_calcPixelNeonLight", MP_calcPixelNeonLight},
    {"MP_calcPixelSharpen", MP_calcPixelSharpen},
    {"MP_calcPixelHDSharpen", MP_calcPixelHDSharpen},
    {"MP_calcPixelHDLumSharpen", MP_calcPixelHDLumSharpen},
    {"MP_calcPixelUHDLumSharpen", MP_calcPixelUHDLumSharpen},
    {"MP_calcPixelSubSharpen", MP_calcPixelSubSharpen},
    {"MP_calcPixelBasicTools", MP_calcPixelBasicTools},
    {"MP_calcPixelHighlightProtect", MP_calcPixelHighlightProtect},
    {"MP_calcPixelHighlightRecover", MP_calcPixelHighlightRecover},
    {"MP_calcPixelAddGrain", MP_calcPixelAddGrain},
    {"MP_calcPixelHSL", MP_calcPixelHSL},
    {"MP_calcPixelHueShift", MP_calcPixelHueShift},
    {"MP_calcPixelHueExpose", MP_calcPixelHueExpose},
    {"MP_calcPixelVignette", MP_calcPixelVignette},
    {"MP_calcPixelCenterLight", MP_calcPixelCenterLight},
    {"MP_calcPixelLensCorrection", MP_calcPixelLensCorrection},
    {"MP_calcPixelChromaticMove", MP_calcPixelChromaticMove},
    {"MP_calcPixelFocus", MP_calcPixelFocus},
    {"MP_calcPixelBokehBlur", MP_calcPixelBokehBlur},
    {"MP_calcPixelBokehLight", MP_calcPixelBokehLight},
    {"MP_calcPixelTiltShift", MP_calcPixelTiltShift},
    {"MP_calcPixelTiltFog", MP_calcPixelTiltFog},
    {"MP_calcPixelFlash", MP_calcPixelFlash},
    {"MP_calcPixelTiltColor", MP_calcPixelTiltColor},
    {"MP_calcPixelTiltGamma", MP_calcPixelTiltGamma},
    {"MP_calcPixelBWcorrection", MP_calcPixelBWcorrection},
    {"MP_calcPixelRetinex", MP_calcPixelRetinex},
    {"MP_calcPixelLumRetinex", MP_calcPixelLumRetinex},
    {"MP_calcPixelHistogramEqualize", MP_calcPixelHistogramEqualize},
    {"MP_calcPixelWhitebalance", MP_calcPixelWhitebalance},
    {"MP_calcPixelGradationLagrange", MP_calcPixelGradationLagrange},
    {"MP_calcPixelAdjustLuminance", MP_calcPixelAdjustLuminance},
    {"MP_calcPixelColorGradation", MP_calcPixelColorGradation},
    {"MP_calcPixelDynamicLuminance", MP_calcPixelDynamicLuminance},
    {"MP_calcPixelBleachBypass", MP_calcPixelBleachBypass},
    {"MP_calcPixelPosterize", MP_calcPixelPosterize},
    {"MP_calcPixelLightTuner", MP_calcPixelLightTuner},
    {"MP_calcPixelWaxPaint", MP_calcPixelWaxPaint},
    {"MP_calcPixelGradientHDSharpen", MP_calcPixelGradientHDSharpen},
    {"MP_calcPixelGradientSoften", MP_calcPixelGradientSoften},
    {"MP_calcPixelKirlian", MP_calcPixelKirlian},
    {"MP_calcPixelFire", MP_calcPixelFire},
    {"MP_calcPixelSmoke", MP_calcPixelSmoke},
    {"MP_calcPixelSoftKirlian", MP_calcPixelSoftKirlian},
    {"MP_calcPixelFluidKirlian", MP_calcPixelFluidKirlian},
    {"MP_calcPixelSoftRelief", MP_calcPixelSoftRelief},
    {"MP_calcPixelOelbild", MP_calcPixelOelbild},
    {"MP_calcPixelPaintbrush", MP_calcPixelPaintbrush},
    {"MP_calcPixelChalkPaint", MP_calcPixelChalkPaint},
    {"MP_calcPixelPlastics", MP_calcPixelPlastics},
    {"MP_calcPixelAddReflector", MP_calcPixelAddReflector},
    {"MP_calcPixelUnderWater", MP_calcPixelUnderWater},
    {"MP_calcPixelColorSolarize", MP_calcPixelColorSolarize},
    {"MP_calcPixelGreyscale", MP_calcPixelGreyscale},
    {"MP_calcPixelColorFilter", MP_calcPixelColorFilter},
    {"MP_calcPixelNegative", MP_calcPixelNegative},
    {"MP_calcPixelGammaColor", MP_calcPixelGammaColor},
    {"MP_calcPixelSigmoidColor", MP_calcPixelSigmoidColor},
    {"MP_calcPixelSepia", MP_calcPixelSepia},
    {"MP_calcPixelColorBalance", MP_calcPixelColorBalance},
    {"MP_calcPixelColorExchange", MP_calcPixelColorExchange},
    {"MP_calcPixelColorPalette", MP_calcPixelColorPalette},
    {"MP_calcPixelColorSpectrum", MP_calcPixelColorSpectrum},
    {"MP_calcPixelMandelbrot", MP_calcPixelMandelbrot},
    {"MP_calcPixelC64", MP_calcPixelC64},
    {"MP_calcPixelHalftone", MP_calcPixelHalftone},
    {"MP_calcPixelPainting", MP_calcPixelPainting},
    {"MP_calcPixelBubble", MP_calcPixelBubble},
    {"MP_calcPixelAirbag", MP_calcPixelAirbag},
    {"MP_calcPixelRotate", MP_calcPixelRotate},
    {"MP_calcPixelAddFrame", MP_calcPixelAddFrame},
    {"MP_calcPixelPerspective", MP_calcPixelPerspective},
    {"MP_calcPixelHorizon", MP_calcPixelHorizon},
    {"MP_calcPixelHorMirror", MP_calcPixelHorMirror},
    {"MP_calcPixelVerMirror", MP_calcPixelVerMirror},
    {"MP_calcPixelTwirl", MP_calcPixelTwirl},
    {"MP_calcPixelMagnet", MP_calcPixelMagnet},
    {"MP_calcPixelWarp", MP_calcPixelWarp},
    {"MP_calcPixelDirBlur", MP_calcPixelDirBlur},
    {"MP_calcPixelDirSharpen", MP_calcPixelDirSharpen},
    {"MP_calcPixelGradientSharpen", MP_calcPixelGradientSharpen},
    {"MP_calcPixelKernelSharpen", MP_calcPixelKernelSharpen},
    {"MP_calcPixelRadialBlur", MP_calcPixelRadialBlur},
    {"MP_calcPixelWaveDistort", MP_calcPixelWaveDistort},
    {"MP_calcPixelBorder", MP_calcPixelBorder},
    {"MP_calcPixelColorSpaceConversion", MP_calcPixelColorSpaceConversion},
    {"MP_calcPixelSinCity", MP_calcPixelSinCity},
    {"MP_calcPixelInvSinCity", MP_calcPixelInvSinCity},
    {"MP_calcPixelStars", MP_calcPixelStars},
    {"MP_calcPixelReflection", MP_calcPixelReflection},
    {"MP_calcPixelMoon", MP_calcPixelMoon},
    {"MP_calcPixelGlasStruct", MP_calcPixelGlasStruct},
    {"MP_calcPixelCubify", MP_calcPixelCubify},
    {"MP_calcPixelLightBorder", MP_calcPixelLightBorder},
    {"MP_calcPixelFaultExposure", MP_calcPixelFaultExposure},
    {"MP_calcPixelStructureTone", MP_calcPixelStructureTone},
    {"MP_calcPixelStructureDust", MP_calcPixelStructureDust},
    {"MP_calcPixelStructureLight", MP_calcPixelStructureLight},
    {"MP_calcPixelStructureGlow", MP_calcPixelStructureGlow},
    {"MP_calcPixelStructureSpot", MP_calcPixelStructureSpot},
    {"MP_calcPixelStructureFirework", MP_calcPixelStructureFirework},
    {"MP_calcPixelStructureDouble", MP_calcPixelStructureDouble},
    {"MP_calcPixelStructureFilmframe", MP_calcPixelStructureFilmframe},
    {"MP_calcPixelStructureProjection", MP_calcPixelStructureProjection},
    {"MP_calcPixelStructureVignette", MP_calcPixelStructureVignette},
    {"MP_calcPixelStructureCloth", MP_calcPixelStructureCloth},
    {"MP_calcPixelStructureLinen", MP_calcPixelStructureLinen},
    {"MP_calcPixelStructureCrack", MP_calcPixelStructureCrack},
    {"MP_calcPixelStructureStone", MP_calcPixelStructureStone},
    {"MP_calcPixelStructurePaper", MP_calcPixelStructurePaper},
    {"MP_calcPixelStructureMetal", MP_calcPixelStructureMetal},
    {"MP_calcPixelStructureWave", MP_calcPixelStructureWave},
    {"MP_calcPixelStructurePuzzle", MP_calcPixelStructurePuzzle},
    {"MP_calcPixelFlags", MP_calcPixelFlags},
    {"MP_calcPixelMotiv", MP_calcPixelMotiv},
    {"MP_calcPixelHWMotiv", MP_calcPixelHWMotiv},
    {"MP_calcPixelBlackWhite", MP_calcPixelBlackWhite},
    {"MP_calcPixelLensFlare", MP_calcPixelLensFlare},
    {"MP_calcPixelLensGlow", MP_calcPixelLensGlow},
    {"MP_calcPixelRain", MP_calcPixelRain},
    {"MP_calcPixelHatching", MP_calcPixelHatching},
    {"MP_calcPixelSnow", MP_calcPixelSnow},
    {"MP_calcPixelAirBubbles", MP_calcPixelAirBubbles},
    {"MP_calcPixelSoapBubbles", MP_calcPixelSoapBubbles},
    {"MP_calcPixelRegenbogen", MP_calcPixelRegenbogen},
    {"MP_calcPixelPolarLight", MP_calcPixelPolarLight},
    {"MP_calcPixelPopart", MP_calcPixelPopart},
    {"MP_calcPixelPsycho", MP_calcPixelPsycho},
    {"MP_calcPixelSoftContrast", MP_calcPixelSoftContrast},
    {"MP_calcPixelSoftDetail", MP_calcPixelSoftDetail},
    {"MP_calcPixelSoftContour", MP_calcPixelSoftContour},
    {"MP_calcPixelSoftRGBContrast", MP_calcPixelSoftRGBContrast},
    {"MP_calcPixelSoftBorderlight", MP_calcPixelSoftBorderlight},
    {"MP_calcPixelRemoveArtifacts", MP_calcPixelRemoveArtifacts},
    {"MP_calcPixelDitherFS", MP_calcPixelDitherFS},
    {"MP_calcPixelPolygonize", MP_calcPixelPolygonize},
    {"MP_calcPixelpercentbwpoint", MP_calcPixelpercentbwpoint},
    {"MP_calcPixelErode", MP_calcPixelErode},
    {"MP_calcPixelDilate", MP_calcPixelDilate},
    {"MP_calcPixelDoppler", MP_calcPixelDoppler},
    {"MP_calcPixelRedEyes", MP_calcPixelRedEyes},
    {"MP_calcPixelStyleIndianSummer", MP_calcPixelStyleIndianSummer},
    {"MP_calcPixelStyleButtercream", MP_calcPixelStyleButtercream},
    {"MP_calcPixelStyleHolga", MP_calcPixelStyleHolga},
    {"MP_calcPixelStyleOrton", MP_calcPixelStyleOrton},
    {"MP_calcPixelStyleLomo", MP_calcPixelStyleLomo},
    {"MP_calcPixelStyleDragan", MP_calcPixelStyleDragan},
    {"MP_calcPixelStyleLithPrint", MP_calcPixelStyleLithPrint},
    {"MP_calcPixelStyleInfrared", MP_calcPixelStyleInfrared},
    {"MP_calcPixelStyleHighKey", MP_calcPixelStyleHighKey},
    {"MP_calcPixelStyleLowKey", MP_calcPixelStyleLowKey},
    {"MP_calcPixelFotoMosaik", MP_calcPixelFotoMosaik},
    {"MP_calcPixelThemeMosaik", MP_calcPixelThemeMosaik},
    {"MP_calcPixelStyleCross", MP_calcPixelStyleCross},
    {"MP_calcPixelHDRaverage", MP_calcPixelHDRaverage},
    {"MP_calcPixelFastHDRentropy", MP_calcPixelFastHDRentropy},
    {"MP_calcPixelFastHDRdistance", MP_calcPixelFastHDRdistance},
    {"MP_calcPixelFastHDRrgrbgb", MP_calcPixelFastHDRrgrbgb},
    {"MP_calcPixelHDRlumentropy", MP_calcPixelHDRlumentropy},
    {"MP_calcPixelHDRlumrgb", MP_calcPixelHDRlumrgb},
    {"MP_calcPixelHDRlinear", MP_calcPixelHDRlinear},
    {"MP_calcPixelHDRloglinear", MP_calcPixelHDRloglinear},
    {"MP_calcPixelHDRquadriclinear", MP_calcPixelHDRquadriclinear},
    {"MP_calcPixelHDRsatlig", MP_calcPixelHDRsatlig},
    {"MP_calcPixelFastHDRabsdist", MP_calcPixelFastHDRabsdist},
    {"MP_calcPixelHDRdetail", MP_calcPixelHDRdetail},
    {"MP_calcPixelHDRrgbdetail", MP_calcPixelHDRrgbdetail},
    {"MP_calcPixelFastHDRrgbabsdist", MP_calcPixelFastHDRrgbabsdist},
    {"MP_calcPixelFastHDRmaxentropy", MP_calcPixelFastHDRmaxentropy},
    {"MP_calcPixelHDRfocusstacklin", MP_calcPixelHDRfocusstacklin},
    {"MP_calcPixelHDRfocusstacklum", MP_calcPixelHDRfocusstacklum},
    {"MP_calcPixelHDRfocusstackrgb", MP_calcPixelHDRfocusstackrgb},
    {"MP_calcPixelHDRfocusstackvar", MP_calcPixelHDRfocusstackvar},
    {"MP_calcPixelHDRfocusstackmse", MP_calcPixelHDRfocusstackmse},
    {"MP_calcPixelHDRfocusstackmce", MP_calcPixelHDRfocusstackmce},
    {"MP_calcPixelHDRfocusstackpyramidmse", MP_calcPixelHDRfocusstackpyramidmse},
    {"MP_calcPixelHDRfocusstackpyramidmce", MP_calcPixelHDRfocusstackpyramidmce},
    {"MP_calcPixelHDRlinBlurHorVer", MP_calcPixelHDRlinBlurHorVer},
};
constexpr int kKernelCount = (int)(sizeof(kKernelTable) / sizeof(kKernelTable[0]));
static_assert(kKernelCount == 247);

MP_KernelDriver s_testOverride[kKernelCount] = {};

// Whole-name lookup, built once from the table.
const std::unordered_map<std::string_view, int>& kernelIndex()
{
    static const std::unordered_map<std::string_view, int> index = [] {
        std::unordered_map<std::string_view, int> m;
        m.reserve(kKernelCount);
        for (int i = 0; i < kKernelCount; ++i)
            m.emplace(kKernelTable[i].name, i);
        return m;
    }();
    return index;
}

MP_KernelDriver driverAt(int index)
{
    if (index < 0)
        return nullptr;
    return s_testOverride[index] ? s_testOverride[index] : kKernelTable[index].driver;
}

}  // namespace

int MP_KernelTableSize() { return kKernelCount; }

const char* MP_KernelTableName(int index)
{
    return index >= 0 && index < kKernelCount ? kKernelTable[index].name : nullptr;
}

int MP_KernelTableIndex(const char* name)
{
    if (!name)
        return -1;
    const auto& index = kernelIndex();
    const auto it = index.find(std::string_view(name));
    return it == index.end() ? -1 : it->second;
}

MP_KernelDriver MP_KernelTableDriver(const char* name) { return driverAt(MP_KernelTableIndex(name)); }

MP_KernelDriver MP_OverrideKernelDriverForTest(const char* name, MP_KernelDriver driver)
{
    const int i = MP_KernelTableIndex(name);
    if (i < 0)
        return nullptr;
    MP_KernelDriver previous = s_testOverride[i];
    s_testOverride[i] = driver;
    return previous;
}

int MP_UI_executeKernel(const char* name, unsigned int width, unsigned int height, unsigned short* source,
                        unsigned short* destination, unsigned int sourceBytesPerPixel,
                        unsigned int destinationBytesPerPixel, MP_Params* params, int category,
                        float progressStart, float progressDelta)
{
    _category = category;
    _progressstart = progressStart;
    _progressdelta = progressDelta;
    // Every driver reads its parameter block: a missing one is refused like a
    // missing buffer rather than dereferenced.
    if (!source || !destination || !params)
        return -2;
    MP_KernelDriver driver = MP_KernelTableDriver(name);
    if (!driver)
        return 0;
    return driver(width, height, source, destination, sourceBytesPerPixel, destinationBytesPerPixel, params);
}
