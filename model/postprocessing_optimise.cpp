// The optimiser passes: five automatic improvements of a processed picture -
// de-noise, tonal value (gamma), clarity (local contrast), colour and
// sharpness. Each step measures the picture with the engine's measure of that
// step, turns the measure into a strength, shows it on the step's slider in
// the dock's optimiser area, adds the user's learned offset and runs one or
// two kernels by name through the kernel launcher, in place on the picture.
// Each measure sees the picture as the previous step left it.
//
// The first pass (de-noise) runs before the film type and the operator chain
// and reports in progress category 12; the second pass (the other four steps)
// runs after the chain and reports in category 13.
#include "postprocessing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/MP_calc.h"
#include "blocks/MP_calc_estimate.h"
#include "blocks/MP_calc_stats.h"
#include "effects/colour/MP_colour_rows.h"
#include "effects/denoise/MP_denoise_rows.h"
#include "effects/sharpen/MP_sharpen_rows.h"
#include "effects/soft/MP_soft_rows.h"
#include "effects/tone/MP_tone_rows.h"
#include "kernelrecipe.h"
#include "postprocessing_services.h"

namespace {

constexpr int kDeNoiseCategory = 12;
constexpr int kOptimizerCategory = 13;

// The second pass's share of its progress scale per step.
constexpr float kWeightTonwert = 0.1f;
constexpr float kWeightKlarheit = 0.2f;
constexpr float kWeightColor = 0.1f;
constexpr float kWeightScharf = 0.6f;

// Optimiser types (the dock's type list).
enum EOptimizerType {
    eTypeNatural = 0,
    eTypeBrilliant = 1,
    eTypeFine = 2,
    eTypeSoft = 3,
    eTypeIntense = 4,
    eTypeMuted = 5,
    eTypeHighKey = 6,
    eTypeLowKey = 7
};

constexpr float kFlatMask[12] = {0.0f, 1.0f, 0.2f, 1.0f, 0.4f, 1.0f, 0.6f, 1.0f, 0.8f, 1.0f, 1.0f, 1.0f};
// Acts on the mid-tones, leaves black and white alone.
constexpr float kMidToneMask[12] = {0.0f, 0.0f, 0.2f, 0.8f, 0.4f, 1.0f, 0.6f, 1.0f, 0.8f, 0.8f, 1.0f, 0.0f};

inline float clamp01(float x) { return MP_clamp(x, 0.0f, 1.0f); }

// ---- what the steps compute -----------------------------------------------------------------

// De-noise strength from the noise measure at the reference size.
inline float deNoiseStrength(float measure, float scaling)
{
    const float n = MP_sqrt(measure);
    return MP_pow(clamp01(MP_sqrt(scaling) * n), 1.8f);
}

// Target brightness of the tonal-value step, shaped by the optimiser type.
inline float tonwertBrightness(float G, int type)
{
    float b = 0.4f * G + 0.3f;
    switch (type) {
    case eTypeBrilliant: b = MP_pow(b, 1.2f); break;
    case eTypeFine: b = MP_pow(b, 0.75f); break;
    case eTypeMuted: b = MP_pow(b, 0.9f); break;
    case eTypeHighKey: b = MP_pow(b, 0.4f); break;
    case eTypeLowKey: b = b * b; break;
    default: break;
    }
    return b;
}

// Clarity strength from the contrast measure; the multiple tone-mapping mode
// has already added local contrast of its own.
inline float clarityStrength(float measure, int multipleMode)
{
    const float k = 1.0f - MP_sqrt(clamp01(10.0f * measure));
    if (multipleMode == 2)
        return clamp01(MP_sqrt(k));
    if (multipleMode == 1)
        return clamp01(k);
    return clamp01(MP_pow(k, 1.5f));
}

// Colour intensity of the colour step, shaped by the optimiser type.
inline float colorIntensity(float L, int type)
{
    float b = 0.2f + 0.6f * L;
    switch (type) {
    case eTypeBrilliant: b = MP_pow(b, 0.9f); break;
    case eTypeFine: b = MP_pow(b, 1.1f); break;
    case eTypeSoft: b = MP_pow(b, 1.2f); break;
    case eTypeIntense: b = MP_pow(b, 0.9f); break;
    case eTypeMuted: b = b * b; break;
    case eTypeHighKey: b = 0.5f * MP_pow(b, 2.5f); break;
    case eTypeLowKey: b = MP_pow(b, 1.5f); break;
    default: break;
    }
    return b;
}

// One clarity run: the kernel and the values of its first two rows (the
// local contrast's radius and strength, the soft detail's smoothing and
// details).
struct SClarityRun {
    const char* kernel;
    float strength;
    float amount;
};

// The clarity runs of a type; M is the picture's size factor, C the clarity.
int clarityRuns(int type, float M, float C, SClarityRun runs[2])
{
    static const char* const kLocal = "MP_calcPixelLocalContrast";
    static const char* const kSoft = "MP_calcPixelSoftDetail";
    switch (type) {
    case eTypeBrilliant:
        runs[0] = {kSoft, 0.5f, MP_pow(C, 0.333f)};
        return 1;
    case eTypeFine:
        runs[0] = {kLocal, 0.6f * M + 0.15f, C};
        runs[1] = {kSoft, 0.5f, 0.25f * MP_pow(C, 0.333f) + 0.5f};
        return 2;
    case eTypeSoft:
        runs[0] = {kLocal, 0.1f * M + 0.1f, 0.25f * C};
        return 1;
    case eTypeIntense:
        runs[0] = {kLocal, 0.8f * M + 0.2f, MP_pow(C, 1.4f)};
        runs[1] = {kSoft, 0.5f, MP_pow(C, 0.333f)};
        return 2;
    case eTypeMuted:
        runs[0] = {kLocal, 0.6f * M + 0.2f, 0.4f * MP_pow(C, 1.5f)};
        return 1;
    case eTypeHighKey:
        runs[0] = {kLocal, 0.2f * M + 0.1f, 0.4f * MP_pow(C, 1.5f)};
        return 1;
    case eTypeLowKey:
        runs[0] = {kLocal, 0.8f * M + 0.2f, 0.4f * MP_pow(C, 1.5f)};
        return 1;
    default:  // natural, and any type the list does not have
        runs[0] = {kLocal, 0.8f * M + 0.2f, MP_pow(C, 1.4f)};
        return 1;
    }
}

// ---- the kernel runs -------------------------------------------------------------------------

// The optimiser's recipe: every step starts from a fresh block with the
// pass's shared fields and fills its own rows.
struct SOptimizerRun : CKernelRecipe {
    unsigned int referenceWidth, referenceHeight;
    bool headers;

    SOptimizerRun(unsigned int refW, unsigned int refH, unsigned short* buffer, int width, int height, bool h)
        : CKernelRecipe(buffer, (unsigned)width, (unsigned)height), referenceWidth(refW), referenceHeight(refH),
          headers(h)
    {
    }
    void fresh() { CKernelRecipe::fresh(referenceWidth, referenceHeight); }
    void header(const char* title) const
    {
        if (headers)
            CPostProcessing::WriteHeaderLine(title);
    }
};

// A picture the passes can work on: a buffer and a size whose bytes the
// engine can address.
bool validPicture(const unsigned short* buffer, QSize size)
{
    uint64_t bytes = 0;
    return buffer && size.width() >= 1 && size.height() >= 1 &&
           MP_CheckedSize(size.width(), size.height(), 6, &bytes);
}

// The scaling factor of the picture against its reference size; without a
// reference the picture stands for itself.
void referenceOrSelf(unsigned int& referenceWidth, unsigned int& referenceHeight, QSize size)
{
    if (referenceWidth == 0 || referenceHeight == 0) {
        referenceWidth = (unsigned)size.width();
        referenceHeight = (unsigned)size.height();
    }
}

bool headersWanted(bool quiet)
{
    return !quiet && MP_UI_GetShowExexcuteKernelOutput() != 0 && MP_UI_GetAnimMode() != 1;
}

}  // namespace

int CPostProcessing::ProcessOptimizerPass1(unsigned int referenceWidth, unsigned int referenceHeight, bool quiet,
                                           unsigned short* buffer, QSize size)
{
    IPostProcessingDockService& dock = PostProcessingServices::Dock();
    if (quiet || MP_UI_GetAnimMode() == 1 || MP_UI_GetShowPreviewGenerationMode() != 0 ||
        !dock.OptimizerButton(eOptimizerDeNoise))
        return 0;
    if (!validPicture(buffer, size))
        return -1;
    referenceOrSelf(referenceWidth, referenceHeight, size);
    const int w = size.width(), h = size.height();
    SOptimizerRun pass(referenceWidth, referenceHeight, buffer, w, h, headersWanted(quiet));
    MP_Params& p = pass.params();
    MP_ParamRowWriter rows = pass.rows();

    pass.header("Optimizer DeNoise");
    pass.fresh();
    const float s = p.previewscalingfactor;
    const float v = deNoiseStrength(MP_UI_CalcOptimizeDeNoiseValue(w, h, buffer, 2), s);
    if (MP_UI_GetIsBatchMode() == 0)
        dock.SetOptimizeDenoiseSliderValueF(v);
    const float strength = clamp01(v + dock.OptimizerOffset(eOptimizerDeNoise));

    // A strong pass, then a third of it at half the size for what is left.
    using namespace DeNoiseLumHDRows;
    rows.slider(Sharpness, strength).slider(Quality, 0.112f).spline(Mask, kFlatMask);
    pass.layer("MP_calcPixelDeNoiseLumHD");
    pass.run("MP_calcPixelDeNoiseLumHD", kDeNoiseCategory, 0.0f, 1.0f);

    pass.fresh();
    rows.slider(Sharpness, strength * 0.3333f).slider(Quality, 0.056f).spline(Mask, kFlatMask);
    pass.layer("MP_calcPixelDeNoiseLumHD");
    pass.run("MP_calcPixelDeNoiseLumHD", kDeNoiseCategory, 0.0f, 1.0f);
    return 0;
}

int CPostProcessing::ProcessOptimizerPass2(unsigned int referenceWidth, unsigned int referenceHeight, bool quiet,
                                           unsigned short* buffer, QSize size)
{
    IPostProcessingDockService& dock = PostProcessingServices::Dock();
    const bool tonwertOn = dock.OptimizerButton(eOptimizerTonwert);
    const bool klarheitOn = dock.OptimizerButton(eOptimizerKlarheit);
    const bool colorOn = dock.OptimizerButton(eOptimizerColor);
    const bool scharfOn = dock.OptimizerButton(eOptimizerScharf);
    const float W = (tonwertOn ? kWeightTonwert : 0.0f) + (klarheitOn ? kWeightKlarheit : 0.0f) +
                    (colorOn ? kWeightColor : 0.0f) + (scharfOn ? kWeightScharf : 0.0f);
    if (W <= 0.0f)
        return 0;
    if (!validPicture(buffer, size))
        return -1;
    referenceOrSelf(referenceWidth, referenceHeight, size);
    const int w = size.width(), h = size.height();
    SOptimizerRun pass(referenceWidth, referenceHeight, buffer, w, h, headersWanted(quiet));
    MP_Params& p = pass.params();
    MP_ParamRowWriter rows = pass.rows();
    const int type = dock.OptimizerType();
    const bool showValues = !quiet && MP_UI_GetIsBatchMode() == 0;
    // Where the next step's share of the progress scale begins.
    float start = 0.0f;

    if (tonwertOn) {
        const float range = kWeightTonwert / W;
        pass.header("Optimizer Gamma");
        // Stretch the picture to its full range first, then measure.
        pass.fresh();
        MP_UI_GetMinMaxLuminance(buffer, &p.lummin, &p.lummax, (float)w, (float)h);
        pass.run("MP_calcPixelautomaticbwpoint", -1, 0.0f, 0.0f);

        const float g = clamp01(1.0f - MP_UI_CalcOptimizeGammaValue(w, h, buffer));
        if (showValues)
            dock.SetOptimizeGammaSliderValueF(g);
        const float G = clamp01(g + dock.OptimizerOffset(eOptimizerTonwert));
        const float b = tonwertBrightness(G, type);
        pass.fresh();
        if (b < 0.5f) {
            using namespace DynamicLuminanceRows;
            rows.slider(Intensity, 0.5f + 2.0f * (b - 0.5f)).slider(Compression, 0.0f);
            pass.layer("MP_calcPixelDynamicLuminance");
            pass.run("MP_calcPixelDynamicLuminance", kOptimizerCategory, start, range);
        } else {
            using namespace BasicToolsRows;
            rows.slider(Brightness, 0.5f).slider(Contrast, 0.5f).slider(GammaCorrection, b);
            rows.spline(Mask, kMidToneMask);
            pass.layer("MP_calcPixelBasicTools");
            pass.run("MP_calcPixelBasicTools", kOptimizerCategory, start, range);
        }

        // Some types also move light and shadow.
        float light = 0.0f, shadow = 0.0f;
        bool lightShadow = true;
        switch (type) {
        case eTypeFine: light = 0.5f - 0.4f * G; shadow = 0.5f - 0.1f * G; break;
        case eTypeIntense: light = 0.5f + 0.1f * G; shadow = 0.5f - 0.1f * G; break;
        case eTypeHighKey: light = 0.5f + 0.25f * G; shadow = 0.5f; break;
        case eTypeLowKey: light = 0.5f; shadow = 0.5f - 0.4f * G; break;
        default: lightShadow = false; break;
        }
        if (lightShadow) {
            using namespace LightShadowRows;
            pass.fresh();
            rows.slider(ClipHighlights, 1.0f).slider(ClipShadows, 0.0f);
            rows.slider(AdjustHighlights, light).slider(AdjustShadows, shadow);
            pass.layer("MP_calcPixelLightShadow");
            pass.run("MP_calcPixelLightShadow", kOptimizerCategory, start, range);
        }
        start += range;
    }

    if (klarheitOn) {
        const float range = kWeightKlarheit / W;
        pass.header("Optimizer Contrast");
        const float c = clarityStrength(MP_UI_CalcOptimizeContrastValue(w, h, buffer),
                                        MP_UI_GetTonemappingMultipleMode());
        if (showValues)
            dock.SetOptimizeContrastSliderValueF(c);
        const float C = clamp01(c + dock.OptimizerOffset(eOptimizerKlarheit));
        pass.fresh();
        const double s = p.previewscalingfactor;
        // The picture's megapixels at the reference size, over 18.
        const float M = (float)std::min(((double)w * (double)h / (s * s)) / 1000000.0 / 18.0, 1.0);
        SClarityRun runs[2];
        const int count = clarityRuns(type, M, C, runs);
        // Both kernels keep their two sliders, mask and layer in the same rows.
        using namespace LocalContrastRows;
        static_assert(int(SoftDetailRows::Smoothing) == Radius && int(SoftDetailRows::Details) == Strength &&
                      int(SoftDetailRows::Mask) == Mask && int(SoftDetailRows::Layer) == Layer);
        for (int i = 0; i < count; ++i) {
            pass.fresh();
            rows.slider(Radius, runs[i].strength).slider(Strength, runs[i].amount);
            rows.spline(Mask, kMidToneMask).layer(Layer);
            pass.run(runs[i].kernel, kOptimizerCategory, start, range);
        }
        start += range;
    }

    if (colorOn) {
        const float range = kWeightColor / W;
        pass.header("Optimizer Color");
        const float l =
            1.0f - MP_pow(MP_clamp(MP_UI_CalcOptimizeColorValue(w, h, buffer), 0.01f, 0.99f), 0.35f);
        if (showValues)
            dock.SetOptimizeColorSliderValueF(l);
        using namespace ColorIntensityRows;
        pass.fresh();
        rows.slider(Strength, colorIntensity(clamp01(l + dock.OptimizerOffset(eOptimizerColor)), type));
        rows.spline(Mask, kFlatMask);
        pass.layer("MP_calcPixelColorIntensity");
        pass.run("MP_calcPixelColorIntensity", kOptimizerCategory, start, range);
        start += range;
    }

    // Sharpening is the costliest step: quiet runs and animations leave it out.
    if (scharfOn && !quiet && MP_UI_GetAnimMode() != 1) {
        const float range = kWeightScharf / W;
        pass.header("Optimizer Sharpen");
        const float sharp = clamp01(MP_UI_CalcOptimizeSharpenValue(w, h, 3, buffer) / -0.04f + 1.0f);
        if (MP_UI_GetIsBatchMode() == 0)
            dock.SetOptimizeSharpenSliderValueF(sharp);
        using namespace HDLumSharpenRows;
        pass.fresh();
        rows.slider(Strength, clamp01(sharp + dock.OptimizerOffset(eOptimizerScharf))).slider(Quality, 0.112f);
        rows.spline(Mask, kFlatMask);
        pass.layer("MP_calcPixelHDLumSharpen");
        pass.run("MP_calcPixelHDLumSharpen", kOptimizerCategory, start, range);
    }
    return 0;
}
