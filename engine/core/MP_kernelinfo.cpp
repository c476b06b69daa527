#include "core/MP_kernelinfo.h"

#include <string_view>
#include <unordered_map>

#include "core/MP_catalogue.h"
#include "core/MP_kernels.h"

namespace {

namespace F = MP_KernelFlag;
using R = MP_RadiusRule;

constexpr float kTolerance = 0.001f;
constexpr MP_ParamValue S(int k) { return {(uint8_t)k, 0}; }
constexpr MP_ParamValue P0(int c) { return {0, (uint8_t)c}; }
constexpr MP_SkipTerm zero(MP_ParamValue v) { return {MP_SkipTest::AtMost, v, {}, kTolerance, 0.0f}; }
constexpr MP_SkipTerm mid(MP_ParamValue v) { return {MP_SkipTest::Within, v, {}, 0.499f, 0.501f}; }
constexpr MP_SkipTerm within(MP_ParamValue v, float lo, float hi) { return {MP_SkipTest::Within, v, {}, lo, hi}; }
constexpr MP_SkipTerm near(MP_ParamValue v, float c) { return {MP_SkipTest::Near, v, {}, c, 0.0f}; }
constexpr MP_SkipTerm atMost(MP_ParamValue v, float c) { return {MP_SkipTest::AtMost, v, {}, c, 0.0f}; }
constexpr MP_SkipTerm atLeast(MP_ParamValue v, float c) { return {MP_SkipTest::AtLeast, v, {}, c, 0.0f}; }
constexpr MP_SkipTerm nearEach(MP_ParamValue v, MP_ParamValue w) { return {MP_SkipTest::NearEach, v, w, 0.0f, 0.0f}; }

#define K(driver, origin) MP_KernelInfo::of(#driver, driver, origin)
#define L(name) MP_KernelInfo::of(#name, nullptr, MP_KernelOrigin::Listed)
constexpr MP_KernelOrigin PP = MP_KernelOrigin::PostProcessing;
constexpr MP_KernelOrigin HDR = MP_KernelOrigin::HdrWeight;
constexpr MP_KernelOrigin Internal = MP_KernelOrigin::Internal;

// One line per kernel. rows/layer: the controls of its catalogue entry and
// the position of its blend combo; geometry/spline: the rows the launcher
// reads masks and the curve from; radius: MP_UI_getKernelSize; mult: the
// launcher's loop-step multiplier; flag: MP_KernelFlag; cpu: its force-CPU
// flag; slowGPU: the OpenCL partition of the slow kernels; skipWhen: the
// neutral setting at which a run changes nothing (the last term always tests
// the layer row: at neutral sliders a kernel still changes the image under any
// blend mode but 0).
//
// A later force-CPU source replaces an earlier one: CPUOnly, then the flag,
// then CPUAdaptive while the adaptive mode is on.
constexpr MP_KernelInfo kKernels[] = {
    K(MP_calcPixelCombinedPrePass, Internal).radius(R::Fixed, 2).flag(F::CPUOnly),
    K(MP_calcPixelRAWGeometry, Internal).radius(R::Fixed, 0).flag(F::NoScaling | F::FullSize | F::CPUOnly),
    K(MP_calcPixelEnhance, PP).rows(6).layer(4).geometry(5).spline(3).radius(R::SliderScaled, 500),
    K(MP_calcPixelColorEnhance, PP).rows(6).layer(4).geometry(5).radius(R::SliderScaled, 500),
    K(MP_calcPixelArtworkEnhance, PP).rows(4).layer(2).geometry(3).radius(R::SliderScaled, 500),
    K(MP_calcPixelOilpaint, PP).rows(3).layer(1).geometry(2).radius(R::SliderScaled, 500),
    K(MP_calcPixelTMmeandiff, PP).rows(8).layer(6).geometry(7).spline(5).radius(R::SliderScaled, 500).mult(0.9f)
        .flag(F::Tonemapping | F::CPUAdaptive),
    K(MP_calcPixelTMmeanlog, PP).rows(8).layer(6).geometry(7).spline(5).radius(R::SliderScaled, 500).mult(0.9f)
        .flag(F::Tonemapping | F::CPUAdaptive),
    K(MP_calcPixelTMmeanlin, PP).rows(8).layer(6).geometry(7).spline(5).radius(R::SliderScaled, 500).mult(0.9f)
        .flag(F::Tonemapping | F::CPUAdaptive),
    K(MP_calcPixelTMmeanexp, PP).rows(8).layer(6).geometry(7).spline(5).radius(R::SliderScaled, 500).mult(0.9f)
        .flag(F::Tonemapping | F::CPUAdaptive),
    K(MP_calcPixelTMfattal, PP).rows(8).layer(6).geometry(7).spline(5).radius(R::SliderScaled, 500).mult(0.9f)
        .flag(F::Tonemapping | F::CPUAdaptive),
    K(MP_calcPixelTMgradlum, PP).rows(8).layer(6).geometry(7).spline(5).radius(R::SliderScaled, 500).mult(0.9f)
        .flag(F::Tonemapping | F::CPUAdaptive),
    K(MP_calcPixelTMconstgradlum, PP).rows(8).layer(6).geometry(7).spline(5).radius(R::SliderScaled, 500).mult(0.9f)
        .flag(F::Tonemapping | F::CPUAdaptive),
    K(MP_calcPixelTMsigmoid, PP).rows(8).layer(6).geometry(7).spline(5).radius(R::SliderScaled, 500)
        .flag(F::Tonemapping | F::CPUAdaptive),
    K(MP_calcPixelTMlummeangrad, PP).rows(8).layer(6).geometry(7).spline(5).radius(R::SliderScaled, 500).mult(0.9f)
        .flag(F::Tonemapping | F::CPUAdaptive),
    K(MP_calcPixelTMintense, PP).rows(8).layer(6).geometry(7).spline(5).radius(R::SliderScaled, 500)
        .flag(F::Tonemapping | F::CPUAdaptive),
    K(MP_calcPixelDeNoiseAverage, PP).rows(4).layer(2).geometry(3).spline(1).radius(R::Fixed, 2).flag(F::NoScaling)
        .cpu(&forceCPU_MP_calcPixelDeNoiseAverage).skipWhen({zero(S(0)), zero(S(2))}),
    K(MP_calcPixelSubDeNoiseAverage, Internal).radius(R::Fixed, 2).flag(F::NoScaling),
    K(MP_calcPixelDeNoiseMedian, PP).rows(4).layer(2).geometry(3).spline(1).radius(R::Fixed, 1).flag(F::NoScaling)
        .cpu(&forceCPU_MP_calcPixelDeNoiseMedian).skipWhen({zero(S(0)), zero(S(2))}),
    K(MP_calcPixelDeNoiseGapfill, PP).rows(6).layer(4).geometry(5).spline(3).radius(R::Fixed, 1)
        .flag(F::NoScaling | F::CPUOnly),
    K(MP_calcPixelDeNoiseVariance, PP).rows(5).layer(3).geometry(4).spline(2).radius(R::SliderScaled, 50),
    K(MP_calcPixelDeNoiseMinMax, PP).rows(4).layer(2).geometry(3).spline(1).radius(R::Fixed, 1).flag(F::NoScaling)
        .skipWhen({zero(S(0)), zero(S(2))}),
    K(MP_calcPixelDeNoiseIterative, PP).rows(6).layer(4).geometry(5).spline(3).radius(R::SliderScaled, 50)
        .flag(F::CPUOnly),
    K(MP_calcPixelDeNoiseHD, PP).rows(5).layer(3).geometry(4).spline(2).radius(R::Fixed, 80)
        .cpu(&forceCPU_MP_calcPixelDeNoiseHD).slowGPU(MP_SlowGPU::HD),
    K(MP_calcPixelDeNoiseLumHD, PP).rows(5).layer(3).geometry(4).spline(2).radius(R::Fixed, 80)
        .cpu(&forceCPU_MP_calcPixelDeNoiseLumHD).slowGPU(MP_SlowGPU::HD),
    K(MP_calcPixelDeNoiseLumClassHD, Internal).geometry(4).spline(2).radius(R::Fixed, 80).flag(F::CPUOnly),
    // shares the force-CPU flag of DeNoiseLumHD
    K(MP_calcPixelDeNoiseLumIterHD, PP).rows(6).layer(4).geometry(5).spline(3).radius(R::Fixed, 80)
        .cpu(&forceCPU_MP_calcPixelDeNoiseLumHD).slowGPU(MP_SlowGPU::HD),
    K(MP_calcPixelDeNoiseLumUHD, PP).rows(5).layer(3).geometry(4).spline(2).radius(R::Fixed, 80)
        .slowGPU(MP_SlowGPU::UHD),
    K(MP_calcPixelOriginalBlend, PP).rows(4).layer(2).geometry(3).spline(1).radius(R::Fixed, 0)
        .flag(F::OriginalBlend | F::CPUOnly),
    K(MP_calcPixelSyntheticExposePicture, Internal).radius(R::Fixed, 0)
        .cpu(&forceCPU_MP_calcPixelSyntheticExposePicture),
    K(MP_calcPixelReExposePicture, Internal).radius(R::Fixed, 0).flag(F::Reentrant)
        .cpu(&forceCPU_MP_calcPixelReExposePicture),
    // its force-CPU flag is spelt LocalWhiteBalance
    K(MP_calcPixelLocalWhitebalance, PP).rows(4).layer(2).geometry(3).radius(R::SliderScaled, 500)
        .cpu(&forceCPU_MP_calcPixelLocalWhiteBalance).skipWhen({zero(S(1)), zero(S(2))}),
    K(MP_calcPixelColorIntensity, PP).rows(4).layer(2).geometry(3).spline(1).radius(R::Fixed, 0)
        .cpu(&forceCPU_MP_calcPixelColorIntensity).skipWhen({mid(S(0)), zero(S(2))}),
    // ColorMix's first test is S0 <= 0, not the usual tolerance.
    K(MP_calcPixelColorMix, PP).rows(4).layer(2).geometry(3).radius(R::Fixed, 0)
        .skipWhen({atMost(S(0), 0.0f), zero(S(2))}),
    K(MP_calcPixelColorTemperature, PP).rows(4).layer(2).geometry(3).spline(1).radius(R::Fixed, 0)
        .cpu(&forceCPU_MP_calcPixelColorTemperature).skipWhen({near(S(0), 0.353851855f), zero(S(2))}),
    K(MP_calcPixelDaytime, PP).rows(4).layer(2).geometry(3).spline(1).radius(R::Fixed, 0).flag(F::CPUOnly),
    K(MP_calcPixelYeartime, PP).rows(3).layer(1).geometry(2).radius(R::Fixed, 0).flag(F::CPUOnly),
    K(MP_calcPixelPolfilter, PP).rows(5).layer(3).geometry(4).radius(R::SliderScaled, 500).flag(F::CPUOnly),
    K(MP_calcPixelWeighedBW, PP).rows(3).layer(1).geometry(2).radius(R::Fixed, 0).flag(F::CPUOnly),
    K(MP_calcPixelWeighedRGB, PP).rows(5).layer(3).geometry(4).radius(R::Fixed, 0).flag(F::CPUOnly),
    K(MP_calcPixelColorTint, PP).rows(4).layer(2).geometry(3).spline(1).radius(R::Fixed, 0)
        .cpu(&forceCPU_MP_calcPixelColorTint).skipWhen({zero(S(0)), zero(S(2))}),
    K(MP_calcPixelbwpoint, Internal).radius(R::Fixed, 0).flag(F::CPUOnly),
    K(MP_calcPixelmanualbwpoint, PP).rows(4).layer(2).geometry(3).radius(R::Fixed, 0)
        .cpu(&forceCPU_MP_calcPixelmanualbwpoint).skipWhen({zero(S(0)), atLeast(S(1), 0.999f), zero(S(2))}),
    K(MP_calcPixelautomaticbwpoint, PP).rows(2).layer(0).geometry(1).radius(R::Fixed, 0).flag(F::CPUOnly),
    K(MP_calcPixelManualRGBpoint, PP).rows(8).layer(6).geometry(7).radius(R::Fixed, 0).flag(F::CPUOnly),
    K(MP_calcPixelLightShadow, PP).rows(6).layer(4).geometry(5).radius(R::Fixed, 0).flag(F::CPUAdaptive)
        .cpu(&forceCPU_MP_calcPixelLightShadow)
        .skipWhen({atLeast(S(0), 0.999f), zero(S(1)), mid(S(2)), mid(S(3)), zero(S(4))}),
    K(MP_calcPixelColorLightShadow, PP).rows(4).layer(2).geometry(3).radius(R::Fixed, 0)
        .cpu(&forceCPU_MP_calcPixelColorLightShadow).skipWhen({mid(S(0)), mid(S(1)), zero(S(2))}),
    K(MP_calcPixelChromaticAberration, PP).rows(4).layer(2).geometry(3).radius(R::SliderScaled, 30),
    // light drawing reads its masks from row 6, where its catalogue entry puts the geometry control
    K(MP_calcPixelLightPaint, PP).rows(7).layer(5).geometry(6).radius(R::Fixed, 0).flag(F::FullSize | F::CPUOnly),
    K(MP_calcPixelComicPaint, PP).rows(7).layer(5).geometry(6).radius(R::SliderScaled, 50),
    K(MP_calcPixelPencilPaint, PP).rows(5).layer(3).geometry(4).spline(2).radius(R::Scaled, 25),
    K(MP_calcPixelColorPencilPaint, PP).rows(5).layer(3).geometry(4).spline(2).radius(R::Scaled, 25),
    K(MP_calcPixelChannelSmooth, PP).rows(6).layer(4).geometry(5).radius(R::SliderScaled, 500),
    K(MP_calcPixelImageSmooth, PP).rows(5).layer(3).geometry(4).spline(2).radius(R::SliderScaled, 500)
        .skipWhen({zero(S(1)), zero(S(3))}),
    K(MP_calcPixelGaussSmooth, PP).rows(3).layer(1).geometry(2).radius(R::Fixed, 0).flag(F::FullSize | F::CPUOnly),
    K(MP_calcPixelGaussAura, PP).rows(5).layer(3).geometry(4).radius(R::Fixed, 0).flag(F::FullSize | F::CPUOnly),
    K(MP_calcPixelVeilingGlare, PP).rows(5).layer(3).geometry(4).spline(2).radius(R::SliderScaled, 500),
    K(MP_calcPixelLocalContrast, PP).rows(5).layer(3).geometry(4).spline(2).radius(R::SliderScaled, 500)
        .flag(F::CPUAdaptive).skipWhen({near(S(1), 0.25f), zero(S(3))}),
    K(MP_calcPixelLocalContour, PP).rows(5).layer(3).geometry(4).spline(2).radius(R::SliderScaled, 500)
        .skipWhen({near(S(1), 0.5f), zero(S(3))}),
    K(MP_calcPixelColorContrast, PP).rows(5).layer(3).geometry(4).spline(2).radius(R::SliderScaled, 500)
        .skipWhen({near(S(1), 0.25f), zero(S(3))}),
    K(MP_calcPixelColorClouds, PP).rows(5).layer(3).geometry(4).spline(2).radius(R::SliderScaled, 500),
    K(MP_calcPixelBalanceChroma, PP).rows(5).layer(3).geometry(4).spline(2).radius(R::Fixed, 0),
    K(MP_calcPixelDeNoiseBanding, PP).rows(5).layer(3).geometry(4).spline(2).radius(R::SliderScaled, 500),
    K(MP_calcPixelDeNoiseColor, PP).rows(5).layer(3).geometry(4).spline(2).radius(R::SliderThirdScaled, 50),
    K(MP_calcPixelDeNoiseFlatten, PP).rows(5).layer(3).geometry(4).spline(2).radius(R::SliderScaled, 50),
    K(MP_calcPixelDeNoiseRecover, PP).rows(5).layer(3).geometry(4).spline(2).radius(R::SliderScaled, 50)
        .flag(F::OriginalBlend | F::CPUOnly),
    K(MP_calcPixelColorSmooth, PP).rows(5).layer(3).geometry(4).radius(R::SliderScaled, 500),
    K(MP_calcPixelSkySmooth, PP).rows(5).layer(3).geometry(4).radius(R::SliderScaled, 500),
    K(MP_calcPixelImageBloom, PP).rows(6).layer(4).geometry(5).spline(3).radius(R::SliderScaled, 500)
        .flag(F::CPUAdaptive).skipWhen({zero(S(1)), zero(S(4))}),
    K(MP_calcPixelNeonLight, PP).rows(6).layer(4).geometry(5).radius(R::Fixed, 0).flag(F::CPUOnly),
    K(MP_calcPixelSharpen, PP).rows(4).layer(2).geometry(3).spline(1).radius(R::Fixed, 1)
        .cpu(&forceCPU_MP_calcPixelSharpen).skipWhen({zero(S(0)), zero(S(2))}),
    K(MP_calcPixelHDSharpen, PP).rows(5).layer(3).geometry(4).spline(2).radius(R::Fixed, 80)
        .cpu(&forceCPU_MP_calcPixelHDSharpen).slowGPU(MP_SlowGPU::HD),
    K(MP_calcPixelHDLumSharpen, PP).rows(5).layer(3).geometry(4).spline(2).radius(R::Fixed, 80)
        .cpu(&forceCPU_MP_calcPixelHDLumSharpen).slowGPU(MP_SlowGPU::HD),
    K(MP_calcPixelUHDLumSharpen, PP).rows(5).layer(3).geometry(4).spline(2).radius(R::Fixed, 80)
        .slowGPU(MP_SlowGPU::UHD),
    K(MP_calcPixelSubSharpen, Internal).radius(R::Fixed, 1),
    K(MP_calcPixelBasicTools, PP).rows(6).layer(4).geometry(5).spline(3).radius(R::Fixed, 0)
        .cpu(&forceCPU_MP_calcPixelBasicTools).skipWhen({mid(S(0)), mid(S(1)), mid(S(2)), zero(S(4))}),
    K(MP_calcPixelHighlightProtect, Internal).geometry(4).radius(R::Fixed, 0).flag(F::CPUOnly),
    K(MP_calcPixelHighlightRecover, PP).rows(5).layer(3).geometry(4).radius(R::Fixed, 0).flag(F::CPUOnly),
    K(MP_calcPixelAddGrain, PP).rows(5).layer(3).geometry(4).radius(R::Fixed, 0).flag(F::CPUOnly)
        .skipWhen({zero(S(0)), zero(S(3))}),
    // S3 is not looked at.
    K(MP_calcPixelHSL, PP).rows(6).layer(4).geometry(5).spline(3).radius(R::Fixed, 0).cpu(&forceCPU_MP_calcPixelHSL)
        .skipWhen({mid(S(0)), mid(S(1)), mid(S(2)), zero(S(4))}),
    K(MP_calcPixelHueShift, PP).rows(8).layer(6).geometry(7).radius(R::Fixed, 0)
        .skipWhen({mid(S(0)), mid(S(1)), mid(S(2)), mid(S(3)), mid(S(4)), mid(S(5)), zero(S(6))}),
    K(MP_calcPixelHueExpose, PP).rows(8).layer(6).geometry(7).radius(R::Fixed, 0)
        .skipWhen({mid(S(0)), mid(S(1)), mid(S(2)), mid(S(3)), mid(S(4)), mid(S(5)), zero(S(6))}),
    K(MP_calcPixelVignette, PP).rows(7).layer(5).geometry(6).radius(R::Fixed, 0).flag(F::FullSize)
        .cpu(&forceCPU_MP_calcPixelVignette),
    K(MP_calcPixelCenterLight, PP).rows(6).layer(4).geometry(5).radius(R::Fixed, 0).flag(F::FullSize),
    K(MP_calcPixelLensCorrection, PP).rows(4).layer(2).geometry(3).radius(R::Fixed, 0).flag(F::FullSize)
        .cpu(&forceCPU_MP_calcPixelLensCorrection),
    K(MP_calcPixelChromaticMove, PP).rows(7).layer(5).geometry(6).radius(R::Fixed, 0).flag(F::FullSize),
    K(MP_calcPixelFocus, PP).rows(5).layer(3).geometry(4).radius(R::SliderScaled, 500).flag(F::FullSize),
    // the bokehs (six sliders) and the stone relief (five sliders and a position) read their masks
    // from row 7, after the blend row of their catalogue entries
    K(MP_calcPixelBokehBlur, PP).rows(8).layer(6).geometry(7).radius(R::Fixed, 256).flag(F::CPUOnly),
    K(MP_calcPixelBokehLight, PP).rows(8).layer(6).geometry(7).radius(R::Fixed, 256).flag(F::CPUOnly),
    K(MP_calcPixelTiltShift, PP).rows(6).layer(4).geometry(5).radius(R::SliderScaled, 500).flag(F::FullSize),
    K(MP_calcPixelTiltFog, PP).rows(8).layer(6).geometry(7).radius(R::Fixed, 0).flag(F::FullSize | F::CPUOnly),
    K(MP_calcPixelFlash, PP).rows(10).layer(8).geometry(9).radius(R::Fixed, 0).flag(F::FullSize | F::CPUOnly),
    K(MP_calcPixelTiltColor, PP).rows(6).layer(4).geometry(5).radius(R::Fixed, 0).flag(F::FullSize),
    K(MP_calcPixelTiltGamma, PP).rows(5).layer(3).geometry(4).radius(R::Fixed, 0).flag(F::FullSize | F::CPUOnly),
    K(MP_calcPixelBWcorrection, PP).rows(10).layer(8).geometry(9).radius(R::Fixed, 0).flag(F::CPUOnly)
        .skipWhen({within(S(0), 0.4999f, 0.5001f), within(S(1), 0.4999f, 0.5001f), within(S(2), 0.4999f, 0.5001f),
            within(S(3), 0.4999f, 0.5001f), within(S(4), 0.4999f, 0.5001f), within(S(5), 0.4999f, 0.5001f),
            within(S(6), 0.4999f, 0.5001f), within(S(7), 0.4999f, 0.5001f), zero(S(8))}),
    K(MP_calcPixelRetinex, PP).rows(8).layer(6).geometry(7).spline(5).radius(R::Fixed, 0)
        .flag(F::Tonemapping | F::CPUOnly),
    K(MP_calcPixelLumRetinex, PP).rows(8).layer(6).geometry(7).spline(5).radius(R::Fixed, 0)
        .flag(F::Tonemapping | F::CPUOnly),
    K(MP_calcPixelHistogramEqualize, PP).rows(3).layer(1).geometry(2).radius(R::Fixed, 0).flag(F::CPUOnly),
    // The three channel gains agree pairwise.
    K(MP_calcPixelWhitebalance, PP).rows(3).layer(1).geometry(2).radius(R::Fixed, 0)
        .cpu(&forceCPU_MP_calcPixelWhitebalance)
        .skipWhen({nearEach(P0(2), P0(3)), nearEach(P0(2), P0(4)), nearEach(P0(3), P0(4)), zero(S(1))}),
    // The curve's six control points lie on the diagonal (the identity).
    K(MP_calcPixelGradationLagrange, PP).rows(3).layer(1).geometry(2).spline(0).radius(R::Fixed, 0)
        .flag(F::CPUAdaptive).cpu(&forceCPU_MP_calcPixelGradationLagrange)
        .skipWhen({nearEach(P0(0), P0(1)), nearEach(P0(2), P0(3)), nearEach(P0(4), P0(5)), nearEach(P0(6), P0(7)),
            nearEach(P0(8), P0(9)), nearEach(P0(10), P0(11)), zero(S(1))}),
    K(MP_calcPixelAdjustLuminance, PP).rows(10).layer(8).geometry(9).radius(R::Fixed, 0)
        .flag(F::CPUOnly | F::CPUAdaptive),
    K(MP_calcPixelColorGradation, PP).rows(5).layer(3).geometry(4).spline(0).radius(R::Fixed, 0).flag(F::CPUOnly),
    K(MP_calcPixelDynamicLuminance, PP).rows(4).layer(2).geometry(3).radius(R::Fixed, 0).flag(F::CPUOnly),
    K(MP_calcPixelBleachBypass, PP).rows(5).layer(3).geometry(4).spline(2).radius(R::Fixed, 0)
        .cpu(&forceCPU_MP_calcPixelBleachBypass),
    K(MP_calcPixelPosterize, PP).rows(3).layer(1).geometry(2).radius(R::Fixed, 0)
        .cpu(&forceCPU_MP_calcPixelPosterize),
    K(MP_calcPixelLightTuner, PP).rows(5).layer(3).geometry(4).radius(R::SliderScaled, 50),
    K(MP_calcPixelWaxPaint, PP).rows(5).layer(3).geometry(4).radius(R::SliderScaled, 50),
    K(MP_calcPixelGradientHDSharpen, PP).rows(7).layer(5).geometry(6).spline(4).radius(R::SliderScaled, 50)
        .flag(F::CPUOnly),
    K(MP_calcPixelGradientSoften, PP).rows(7).layer(5).geometry(6).spline(4).radius(R::SliderScaled, 50)
        .flag(F::CPUOnly),
    K(MP_calcPixelKirlian, PP).rows(10).layer(8).geometry(9).radius(R::Scaled, 25).flag(F::FullSize | F::CPUOnly),
    K(MP_calcPixelFire, PP).rows(10).layer(8).geometry(9).radius(R::Scaled, 25).flag(F::FullSize | F::CPUOnly),
    K(MP_calcPixelSmoke, PP).rows(10).layer(8).geometry(9).radius(R::Scaled, 25).flag(F::FullSize | F::CPUOnly),
    K(MP_calcPixelSoftKirlian, PP).rows(5).layer(3).geometry(4).radius(R::Scaled, 25).flag(F::FullSize | F::CPUOnly),
    K(MP_calcPixelFluidKirlian, PP).rows(5).layer(3).geometry(4).radius(R::Scaled, 25).flag(F::FullSize | F::CPUOnly),
    K(MP_calcPixelSoftRelief, PP).rows(8).layer(6).geometry(7).radius(R::SliderScaled, 50).flag(F::CPUOnly),
    K(MP_calcPixelOelbild, PP).rows(6).layer(4).geometry(5).radius(R::SliderScaled, 50)
        .flag(F::FullSize | F::CPUOnly),
    K(MP_calcPixelPaintbrush, PP).rows(9).layer(7).geometry(8).radius(R::Scaled, 5).flag(F::FullSize | F::CPUOnly),
    K(MP_calcPixelChalkPaint, PP).rows(8).layer(6).geometry(7).radius(R::Fixed, 0).flag(F::FullSize | F::CPUOnly),
    K(MP_calcPixelPlastics, PP).rows(5).layer(3).geometry(4).radius(R::SliderScaled, 50),
    K(MP_calcPixelAddReflector, PP).rows(4).layer(2).geometry(3).radius(R::Scaled, 25),
    K(MP_calcPixelUnderWater, PP).rows(3).layer(1).geometry(2).radius(R::Fixed, 0).flag(F::FullSize)
        .cpu(&forceCPU_MP_calcPixelUnderWater),
    K(MP_calcPixelColorSolarize, PP).rows(3).layer(1).geometry(2).radius(R::Fixed, 0)
        .cpu(&forceCPU_MP_calcPixelColorSolarize),
    K(MP_calcPixelGreyscale, PP).rows(8).layer(6).geometry(7).radius(R::Fixed, 0)
        .cpu(&forceCPU_MP_calcPixelGreyscale),
    K(MP_calcPixelColorFilter, PP).rows(5).layer(3).geometry(4).radius(R::Fixed, 0).flag(F::CPUOnly),
    K(MP_calcPixelNegative, PP).rows(2).layer(0).geometry(1).radius(R::Fixed, 0).cpu(&forceCPU_MP_calcPixelNegative),
    K(MP_calcPixelGammaColor, PP).rows(5).layer(3).geometry(4).radius(R::Fixed, 0)
        .cpu(&forceCPU_MP_calcPixelGammaColor),
    K(MP_calcPixelSigmoidColor, Internal).geometry(7).radius(R::Fixed, 0),
    K(MP_calcPixelSepia, PP).rows(4).layer(2).geometry(3).spline(0).radius(R::Fixed, 0)
        .cpu(&forceCPU_MP_calcPixelSepia),
    K(MP_calcPixelColorBalance, PP).rows(5).layer(3).geometry(4).radius(R::Fixed, 0)
        .cpu(&forceCPU_MP_calcPixelColorBalance).skipWhen({mid(S(0)), mid(S(1)), mid(S(2)), zero(S(3))}),
    K(MP_calcPixelColorExchange, PP).rows(5).layer(3).geometry(4).radius(R::Fixed, 0).flag(F::CPUOnly),
    K(MP_calcPixelColorPalette, PP).rows(10).layer(8).geometry(9).radius(R::Fixed, 0)
        .cpu(&forceCPU_MP_calcPixelColorPalette)
        .skipWhen({mid(S(0)), mid(S(1)), mid(S(2)), mid(S(3)), mid(S(4)), mid(S(5)), mid(S(6)), mid(S(7)), zero(S(8))}),
    K(MP_calcPixelColorSpectrum, Internal).geometry(9).radius(R::Fixed, 0)
        .skipWhen({mid(S(0)), mid(S(1)), mid(S(2)), mid(S(3)), mid(S(4)), mid(S(5)), mid(S(6)), mid(S(7)), zero(S(8))}),
    K(MP_calcPixelMandelbrot, PP).rows(7).layer(5).geometry(6).radius(R::Fixed, 0).flag(F::FullSize),
    K(MP_calcPixelC64, PP).rows(3).layer(1).geometry(2).radius(R::Fixed, 0).flag(F::CPUOnly),
    K(MP_calcPixelHalftone, PP).rows(5).layer(3).geometry(4).radius(R::Fixed, 0).flag(F::CPUOnly),
    K(MP_calcPixelPainting, PP).rows(4).layer(2).geometry(3).radius(R::Fixed, 0).flag(F::CPUOnly),
    K(MP_calcPixelBubble, PP).rows(5).layer(3).geometry(4).radius(R::Fixed, 0).flag(F::CPUOnly),
    K(MP_calcPixelAirbag, PP).rows(5).layer(3).geometry(4).radius(R::Fixed, 0).flag(F::NoScaling | F::FullSize)
        .cpu(&forceCPU_MP_calcPixelAirbag),
    K(MP_calcPixelRotate, PP).rows(6).layer(4).geometry(5).radius(R::Fixed, 0).flag(F::NoScaling | F::FullSize),
    K(MP_calcPixelAddFrame, PP).rows(4).layer(2).geometry(3).radius(R::Fixed, 0).flag(F::NoScaling | F::FullSize),
    K(MP_calcPixelPerspective, PP).rows(6).layer(4).geometry(5).radius(R::Fixed, 0).flag(F::NoScaling | F::FullSize),
    K(MP_calcPixelHorizon, PP).rows(5).layer(3).geometry(4).radius(R::Fixed, 0).flag(F::NoScaling | F::FullSize),
    K(MP_calcPixelHorMirror, PP).rows(4).layer(2).geometry(3).radius(R::Fixed, 0)
        .flag(F::NoScaling | F::FullSize | F::CPUOnly),
    K(MP_calcPixelVerMirror, PP).rows(4).layer(2).geometry(3).radius(R::Fixed, 0)
        .flag(F::NoScaling | F::FullSize | F::CPUOnly),
    K(MP_calcPixelTwirl, PP).rows(6).layer(4).geometry(5).radius(R::Fixed, 0).flag(F::NoScaling | F::FullSize),
    K(MP_calcPixelMagnet, PP).rows(6).layer(4).geometry(5).radius(R::Fixed, 0).flag(F::NoScaling | F::FullSize),
    K(MP_calcPixelWarp, PP).rows(6).layer(4).geometry(5).spline(3).radius(R::SliderScaled, 500)
        .flag(F::NoScaling | F::FullSize),
    K(MP_calcPixelDirBlur, PP).rows(5).layer(3).geometry(4).spline(2).radius(R::Scaled, 500)
        .flag(F::NoScaling | F::FullSize),
    K(MP_calcPixelDirSharpen, PP).rows(5).layer(3).geometry(4).spline(2).radius(R::Scaled, 500)
        .flag(F::NoScaling | F::FullSize),
    K(MP_calcPixelGradientSharpen, PP).rows(8).layer(6).geometry(7).radius(R::Fixed, 25)
        .flag(F::NoScaling | F::FullSize | F::CPUOnly),
    K(MP_calcPixelKernelSharpen, PP).rows(10).layer(8).geometry(9).radius(R::Fixed, 25)
        .flag(F::NoScaling | F::FullSize | F::CPUOnly),
    K(MP_calcPixelRadialBlur, PP).rows(4).layer(2).geometry(3).radius(R::SliderScaled, 200)
        .flag(F::NoScaling | F::FullSize).skipWhen({zero(S(0)), mid(S(1)), zero(S(2))}),
    K(MP_calcPixelWaveDistort, PP).rows(8).layer(6).geometry(7).spline(5).radius(R::Fixed, 0).flag(F::FullSize)
        .cpu(&forceCPU_MP_calcPixelWaveDistort),
    K(MP_calcPixelBorder, PP).rows(5).layer(3).geometry(4).radius(R::Fixed, 0).flag(F::FullSize),
    K(MP_calcPixelColorSpaceConversion, Internal).radius(R::Fixed, 0).cpu(&forceCPU_MP_calcPixelColorSpaceConversion),
    K(MP_calcPixelSinCity, PP).rows(4).layer(2).geometry(3).radius(R::Fixed, 0),
    K(MP_calcPixelInvSinCity, PP).rows(4).layer(2).geometry(3).radius(R::Fixed, 0),
    K(MP_calcPixelStars, PP).rows(7).layer(5).geometry(6).radius(R::Fixed, 0).flag(F::CPUOnly),
    K(MP_calcPixelReflection, PP).rows(6).layer(4).geometry(5).radius(R::Fixed, 0).flag(F::CPUOnly),
    K(MP_calcPixelMoon, PP).rows(8).layer(6).geometry(7).radius(R::Fixed, 0).flag(F::CPUOnly),
    K(MP_calcPixelGlasStruct, PP).rows(5).layer(3).geometry(4).radius(R::Fixed, 0).flag(F::CPUOnly),
    K(MP_calcPixelCubify, PP).rows(6).layer(4).geometry(5).radius(R::Fixed, 0).flag(F::CPUOnly),
    K(MP_calcPixelLightBorder, PP).rows(10).layer(8).geometry(9).spline(7).radius(R::Fixed, 0).flag(F::CPUOnly),
    K(MP_calcPixelFaultExposure, PP).rows(10).layer(8).geometry(9).spline(7).radius(R::Fixed, 0).flag(F::CPUOnly),
    K(MP_calcPixelStructureTone, PP).rows(10).layer(8).geometry(9).spline(7).radius(R::Fixed, 0).flag(F::CPUOnly),
    K(MP_calcPixelStructureDust, PP).rows(8).layer(6).geometry(7).radius(R::Fixed, 0).flag(F::CPUOnly),
    K(MP_calcPixelStructureLight, PP).rows(8).layer(6).geometry(7).spline(5).radius(R::Fixed, 0).flag(F::CPUOnly),
    K(MP_calcPixelStructureGlow, PP).rows(10).layer(8).geometry(9).spline(7).radius(R::Fixed, 0).flag(F::CPUOnly),
    K(MP_calcPixelStructureSpot, PP).rows(9).layer(7).geometry(8).radius(R::Fixed, 0).flag(F::CPUOnly),
    K(MP_calcPixelStructureFirework, PP).rows(10).layer(8).geometry(9).radius(R::Fixed, 0).flag(F::CPUOnly),
    K(MP_calcPixelStructureDouble, PP).rows(8).layer(6).geometry(7).spline(5).radius(R::Fixed, 0).flag(F::CPUOnly),
    K(MP_calcPixelStructureFilmframe, PP).rows(4).layer(2).geometry(3).radius(R::Fixed, 0).flag(F::CPUOnly),
    K(MP_calcPixelStructureProjection, PP).rows(6).layer(4).geometry(5).radius(R::Fixed, 0).flag(F::CPUOnly),
    K(MP_calcPixelStructureVignette, PP).rows(6).layer(4).geometry(5).radius(R::Fixed, 0).flag(F::CPUOnly),
    K(MP_calcPixelStructureCloth, PP).rows(6).layer(4).geometry(5).radius(R::Fixed, 0).flag(F::CPUOnly),
    K(MP_calcPixelStructureLinen, PP).rows(6).layer(4).geometry(5).radius(R::Fixed, 0).flag(F::CPUOnly),
    K(MP_calcPixelStructureCrack, PP).rows(6).layer(4).geometry(5).radius(R::Fixed, 0).flag(F::CPUOnly),
    K(MP_calcPixelStructureStone, PP).rows(8).layer(6).geometry(7).radius(R::Fixed, 0).flag(F::CPUOnly),
    K(MP_calcPixelStructurePaper, PP).rows(6).layer(4).geometry(5).radius(R::Fixed, 0).flag(F::CPUOnly),
    K(MP_calcPixelStructureMetal, PP).rows(7).layer(5).geometry(6).radius(R::Fixed, 0).flag(F::CPUOnly),
    K(MP_calcPixelStructureWave, PP).rows(6).layer(4).geometry(5).radius(R::Fixed, 0).flag(F::CPUOnly),
    K(MP_calcPixelStructurePuzzle, PP).rows(6).layer(4).geometry(5).radius(R::Fixed, 0).flag(F::CPUOnly),
    K(MP_calcPixelFlags, PP).rows(4).layer(2).geometry(3).radius(R::Fixed, 0).flag(F::CPUOnly),
    K(MP_calcPixelMotiv, PP).rows(4).layer(2).geometry(3).radius(R::Fixed, 0).flag(F::CPUOnly),
    K(MP_calcPixelHWMotiv, PP).rows(4).layer(2).geometry(3).radius(R::Fixed, 0).flag(F::CPUOnly),
    K(MP_calcPixelBlackWhite, PP).rows(5).layer(3).geometry(4).radius(R::SliderScaled, 500).flag(F::CPUOnly),
    K(MP_calcPixelLensFlare, PP).rows(9).layer(7).geometry(8).radius(R::Fixed, 0).flag(F::CPUOnly),
    K(MP_calcPixelLensGlow, PP).rows(9).layer(7).geometry(8).radius(R::Fixed, 0).flag(F::CPUOnly),
    K(MP_calcPixelRain, PP).rows(6).layer(4).geometry(5).radius(R::Fixed, 0).flag(F::CPUOnly),
    K(MP_calcPixelHatching, PP).rows(6).layer(4).geometry(5).radius(R::Fixed, 0).flag(F::CPUOnly),
    K(MP_calcPixelSnow, PP).rows(5).layer(3).geometry(4).radius(R::Fixed, 0).flag(F::CPUOnly),
    K(MP_calcPixelAirBubbles, PP).rows(7).layer(5).geometry(6).radius(R::Fixed, 0).flag(F::CPUOnly),
    K(MP_calcPixelSoapBubbles, PP).rows(7).layer(5).geometry(6).radius(R::Fixed, 0).flag(F::CPUOnly),
    K(MP_calcPixelRegenbogen, PP).rows(8).layer(6).geometry(7).radius(R::Fixed, 0).flag(F::CPUOnly),
    K(MP_calcPixelPolarLight, PP).rows(8).layer(6).geometry(7).radius(R::Fixed, 0).flag(F::CPUOnly),
    K(MP_calcPixelPopart, PP).rows(7).layer(5).geometry(6).radius(R::Fixed, 0).flag(F::FullSize),
    K(MP_calcPixelPsycho, PP).rows(6).layer(4).geometry(5).spline(3).radius(R::Fixed, 0),
    K(MP_calcPixelSoftContrast, PP).rows(5).layer(3).geometry(4).spline(2).radius(R::Fixed, 0)
        .flag(F::CPUOnly | F::CPUAdaptive).skipWhen({near(S(1), 0.5f), zero(S(3))}),
    K(MP_calcPixelSoftDetail, PP).rows(5).layer(3).geometry(4).spline(2).radius(R::Fixed, 0)
        .flag(F::CPUOnly | F::CPUAdaptive).skipWhen({near(S(1), 0.5f), zero(S(3))}),
    K(MP_calcPixelSoftContour, PP).rows(5).layer(3).geometry(4).spline(2).radius(R::Fixed, 0).flag(F::CPUOnly),
    K(MP_calcPixelSoftRGBContrast, PP).rows(5).layer(3).geometry(4).spline(2).radius(R::Fixed, 0).flag(F::CPUOnly)
        .skipWhen({near(S(1), 0.0f), zero(S(3))}),
    K(MP_calcPixelSoftBorderlight, PP).rows(9).layer(7).geometry(8).spline(2).radius(R::Fixed, 0).flag(F::CPUOnly),
    K(MP_calcPixelRemoveArtifacts, PP).rows(5).layer(3).geometry(4).radius(R::Fixed, 0).flag(F::CPUOnly),
    K(MP_calcPixelDitherFS, PP).rows(3).layer(1).geometry(2).radius(R::Fixed, 0).flag(F::CPUOnly),
    K(MP_calcPixelPolygonize, PP).rows(10).layer(8).geometry(9).radius(R::SliderScaled, 50).flag(F::CPUOnly),
    K(MP_calcPixelpercentbwpoint, PP).rows(5).layer(3).geometry(4).radius(R::Fixed, 0).flag(F::CPUOnly),
    K(MP_calcPixelErode, PP).rows(5).layer(3).geometry(4).spline(2).radius(R::Fixed, 10).flag(F::CPUOnly),
    K(MP_calcPixelDilate, PP).rows(5).layer(3).geometry(4).spline(2).radius(R::Fixed, 10).flag(F::CPUOnly),
    K(MP_calcPixelDoppler, PP).rows(5).layer(3).geometry(4).spline(2).radius(R::Fixed, 10).flag(F::CPUOnly),
    K(MP_calcPixelRedEyes, PP).rows(3).layer(1).geometry(2).radius(R::Fixed, 0).skipWhen({zero(S(0)), zero(S(1))}),
    K(MP_calcPixelStyleIndianSummer, PP).rows(7).layer(5).geometry(6).radius(R::Scaled, 500).flag(F::CPUOnly),
    K(MP_calcPixelStyleButtercream, PP).rows(6).layer(4).geometry(5).radius(R::Scaled, 50).flag(F::CPUOnly),
    K(MP_calcPixelStyleHolga, PP).rows(6).layer(4).geometry(5).radius(R::Scaled, 80).flag(F::CPUOnly),
    K(MP_calcPixelStyleOrton, PP).rows(5).layer(3).geometry(4).radius(R::Scaled, 100).flag(F::CPUOnly),
    K(MP_calcPixelStyleLomo, PP).rows(6).layer(4).geometry(5).radius(R::Scaled, 100).flag(F::CPUOnly),
    K(MP_calcPixelStyleDragan, PP).rows(6).layer(4).geometry(5).radius(R::Scaled, 500).flag(F::CPUOnly),
    K(MP_calcPixelStyleLithPrint, PP).rows(6).layer(4).geometry(5).radius(R::Scaled, 500).flag(F::CPUOnly),
    K(MP_calcPixelStyleInfrared, PP).rows(5).layer(3).geometry(4).radius(R::Scaled, 500).flag(F::CPUOnly),
    K(MP_calcPixelStyleHighKey, PP).rows(7).layer(5).geometry(6).radius(R::Scaled, 500).flag(F::CPUOnly),
    K(MP_calcPixelStyleLowKey, PP).rows(6).layer(4).geometry(5).radius(R::Scaled, 500).flag(F::CPUOnly),
    K(MP_calcPixelFotoMosaik, PP).rows(5).layer(3).geometry(4).radius(R::Fixed, 0).flag(F::FullSize | F::CPUOnly),
    K(MP_calcPixelThemeMosaik, PP).rows(5).layer(3).geometry(4).radius(R::Fixed, 0).flag(F::FullSize | F::CPUOnly),
    K(MP_calcPixelStyleCross, PP).rows(8).layer(6).geometry(7).radius(R::Scaled, 500).flag(F::CPUOnly),
    K(MP_calcPixelHDRaverage, HDR).radius(R::Fixed, 0).cpu(&forceCPU_MP_calcPixelHDRaverage),
    K(MP_calcPixelFastHDRentropy, HDR).radius(R::Fixed, 0).cpu(&forceCPU_MP_calcPixelFastHDRentropy),
    K(MP_calcPixelFastHDRdistance, HDR).radius(R::Fixed, 0).cpu(&forceCPU_MP_calcPixelFastHDRdistance),
    K(MP_calcPixelFastHDRrgrbgb, HDR).radius(R::Fixed, 0).cpu(&forceCPU_MP_calcPixelFastHDRrgrbgb),
    K(MP_calcPixelHDRlumentropy, HDR).radius(R::SliderScaled, 50).cpu(&forceCPU_MP_calcPixelHDRlumentropy),
    K(MP_calcPixelHDRlumrgb, HDR).radius(R::SliderScaled, 50).cpu(&forceCPU_MP_calcPixelHDRlumrgb),
    K(MP_calcPixelHDRlinear, HDR).radius(R::SliderScaled, 50).cpu(&forceCPU_MP_calcPixelHDRlinear),
    K(MP_calcPixelHDRloglinear, HDR).radius(R::SliderScaled, 50).cpu(&forceCPU_MP_calcPixelHDRloglinear),
    K(MP_calcPixelHDRquadriclinear, HDR).radius(R::SliderScaled, 50).cpu(&forceCPU_MP_calcPixelHDRquadriclinear),
    K(MP_calcPixelHDRsatlig, HDR).radius(R::SliderScaled, 50).cpu(&forceCPU_MP_calcPixelHDRsatlig),
    K(MP_calcPixelFastHDRabsdist, HDR).radius(R::Fixed, 0).cpu(&forceCPU_MP_calcPixelFastHDRabsdist),
    K(MP_calcPixelHDRdetail, HDR).radius(R::SliderScaled, 50).flag(F::CPUOnly),
    K(MP_calcPixelHDRrgbdetail, HDR).radius(R::SliderScaled, 50).flag(F::CPUOnly),
    K(MP_calcPixelFastHDRrgbabsdist, HDR).radius(R::Fixed, 0).cpu(&forceCPU_MP_calcPixelFastHDRrgbabsdist),
    K(MP_calcPixelFastHDRmaxentropy, HDR).radius(R::Fixed, 0).cpu(&forceCPU_MP_calcPixelFastHDRmaxentropy),
    K(MP_calcPixelHDRfocusstacklin, Internal).radius(R::SliderScaled, 50).flag(F::FocusStacking),
    K(MP_calcPixelHDRfocusstacklum, Internal).radius(R::SliderScaled, 50).flag(F::FocusStacking),
    K(MP_calcPixelHDRfocusstackrgb, Internal).radius(R::SliderScaled, 50).flag(F::FocusStacking),
    K(MP_calcPixelHDRfocusstackvar, Internal).radius(R::SliderScaled, 50).flag(F::FocusStacking),
    K(MP_calcPixelHDRfocusstackmse, Internal).radius(R::SliderScaled, 50).flag(F::FocusStacking),
    K(MP_calcPixelHDRfocusstackmce, Internal).radius(R::SliderScaled, 50).flag(F::FocusStacking),
    K(MP_calcPixelHDRfocusstackpyramidmse, Internal).radius(R::SliderScaled, 50).flag(F::FocusStacking | F::CPUOnly),
    K(MP_calcPixelHDRfocusstackpyramidmce, Internal).radius(R::SliderScaled, 50).flag(F::FocusStacking | F::CPUOnly),
    K(MP_calcPixelHDRlinBlurHorVer, Internal).radius(R::Slider, 1).flag(F::CPUOnly),
    L(MP_calcPixel3dshowz).geometry(2),
    L(MP_calcPixel3dsmooth).geometry(3),
    L(MP_calcPixel3dstereo).geometry(3),
    L(MP_calcPixel3dfocallength).geometry(4),
    L(MP_calcPixel3ddepthfog).geometry(4),
    L(MP_calcPixel3dlight).geometry(6),
    L(MP_calcPixel3dsnowcover).geometry(6),
    L(MP_calcPixel3dstructure).geometry(7),
    L(MP_calcPixel3draytrace).geometry(9),
    L(MP_calcPixel3ddof).geometry(9),
    L(MP_calcPixel3drotation).geometry(9),
    L(MP_calcPixelDetailMedian).flag(F::DetailRemove),
    L(MP_calcPixelDetailRGBMedian).flag(F::DetailRemove),
    L(MP_calcPixelDetailMultiMedian).flag(F::DetailRemove),
    L(MP_calcPixelDetailCreateLUM).flag(F::DetailRemove),
};
#undef K
#undef L

constexpr int kCount = (int)(sizeof(kKernels) / sizeof(kKernels[0]));

// The dispatcher's kernels come first, the listed-only names after them.
constexpr int dispatchedCount()
{
    int n = 0;
    while (n < kCount && kKernels[n].origin != MP_KernelOrigin::Listed)
        ++n;
    for (int i = n; i < kCount; ++i)
        if (kKernels[i].origin != MP_KernelOrigin::Listed || kKernels[i].driver)
            return -1;
    for (int i = 0; i < n; ++i)
        if (!kKernels[i].driver)
            return -1;
    return n;
}
constexpr int kDispatched = dispatchedCount();
static_assert(kDispatched > 0, "every dispatched kernel has a driver and comes before the listed-only names");

const std::unordered_map<std::string_view, int>& kernelIndex()
{
    static const std::unordered_map<std::string_view, int> index = [] {
        std::unordered_map<std::string_view, int> m;
        m.reserve(kCount);
        for (int i = 0; i < kCount; ++i)
            m.emplace(kKernels[i].name, i);
        return m;
    }();
    return index;
}

}  // namespace

int MP_KernelInfoCount() { return kCount; }

int MP_KernelInfoDispatchedCount() { return kDispatched; }

const MP_KernelInfo* MP_KernelInfoAt(int index) { return index >= 0 && index < kCount ? &kKernels[index] : nullptr; }

int MP_KernelInfoIndex(const char* name)
{
    if (!name)
        return -1;
    const auto& index = kernelIndex();
    const auto it = index.find(std::string_view(name));
    return it == index.end() ? -1 : it->second;
}

const MP_KernelInfo* MP_FindKernelInfo(const char* name) { return MP_KernelInfoAt(MP_KernelInfoIndex(name)); }
