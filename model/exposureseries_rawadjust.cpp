// The RAW adjustment chain: one development parameter block applied to a
// 16-bit RGB picture as a fixed sequence of engine kernels run by name, each
// skipped while its controls are neutral, and the same development applied to
// every camera exposure of the series.
#include "exposureseries.h"

#include <QCoreApplication>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "core/MP_calc.h"
#include "core/MP_settings.h"
#include "blocks/MP_calc_stats.h"
#include "blocks/MP_calc_zoom.h"
#include "effects/colour/MP_colour_rows.h"
#include "effects/denoise/MP_denoise_rows.h"
#include "effects/geometry/MP_geometry_rows.h"
#include "effects/position/MP_position_rows.h"
#include "effects/sharpen/MP_sharpen_rows.h"
#include "effects/styles/MP_styles_rows.h"
#include "effects/tone/MP_tone_rows.h"
#include "hdrprogress.h"
#include "kernelrecipe.h"
#include "rawadjustdata.h"
#include "storesettings.h"

namespace {

// ---- the enable tests ------------------------------------------------------------------------

constexpr float kTolerance = 0.001f;
// The temperature control rests at this value rather than at 0 or 0.5; within kTolerance of it the
// temperature step is skipped.
constexpr float kNeutralTemperature = 0.34814814f;

// The limit itself counts as a change, because the test is "at least the tolerance". A NaN makes
// the comparison false and so passes for neutral.
inline bool differs(float v, float neutral, float tolerance = kTolerance) { return std::fabs(v - neutral) >= tolerance; }
// For controls that rest at 0. The absolute value means that a negative control switches its step
// on as well.
inline bool active(float v) { return std::fabs(v) >= kTolerance; }

template <typename... I>
bool anyDiffers(const MP_RAWADJUST_DATA& d, float neutral, I... indices)
{
    // The fold stops at the first control that differs. All indices share one neutral value and
    // the default tolerance, so a control that rests elsewhere needs its own differs() call.
    return (differs(d[indices], neutral) || ...);
}

// ---- parameter rows ----------------------------------------------------------------------------

// The flat masking curve: full strength over the whole tonal range.
constexpr float kFlat[6] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};

// The tonal curve of the local-contrast steps from their shadows, midtones
// and lights values.
void writeTonalCurve(MP_ParamRowWriter rows, int row, float S, float M, float L)
{
    // Clamped before mixing, so a control out of range cannot push the neighbouring points of the
    // curve as well.
    S = MP_clamp(S, 0.0f, 1.0f);
    M = MP_clamp(M, 0.0f, 1.0f);
    L = MP_clamp(L, 0.0f, 1.0f);
    // Six points, position and value in turn, with positions from 0 to 1 in steps of 0.2. The
    // inner values add a quarter of the neighbouring control so that the zones overlap: S = 1, M =
    // 0, L = 0 gives the values 1, 1, 0.25, 0, 0, 0.
    rows.values(row,
                {0.0f, S, 0.2f, S + 0.25f * M, 0.4f, 0.25f * S + M, 0.6f, M + 0.25f * L, 0.8f, 0.25f * M + L, 1.0f, L});
}

// Local contrast strength: below 0.25 the value itself, above it twice the
// distance to 0.25.
inline float contrastStrength(float c) { return c <= 0.25f ? c : 2.0f * (c - 0.25f); }

// Keeps the quality row above 0 and at most 1: a control of 0 gives 0.001, a control of 1 gives 1.
inline float qualityRow(const MP_RAWADJUST_DATA& d) { return MP_min(d[eDENOISE_QUALITY] + 0.001f, 1.0f); }

// ---- the running chain ----------------------------------------------------------------------------

struct SChain {
    // A reference to the caller's parameter block, which must outlive the chain. The fields from
    // here to divisor are filled by position in CalcRAWAdjustOnBuffer, so their order must match
    // that initialiser.
    const MP_RAWADJUST_DATA& d;
    unsigned w, h;
    unsigned short* picture;
    int category;
    float start, range, divisor;
    // Sum of the costs of all enabled steps. It must be complete before the first run(), which
    // divides by it.
    float total = 0.0f;
    float done = 0.0f;
    float s = 1.0f;  // preview scaling factor of the picture
    // Built from picture, w and h, so it has to be declared after them; P below refers into it and
    // has to follow it. Rows that a step leaves unwritten keep what an earlier step put there,
    // which is why the steps set their mask, layer and shapes again and again.
    CKernelRecipe recipe{picture, w, h};  // its block is zeroed once per chain; each step writes its rows
    MP_Params& P = recipe.params();
    MP_ParamRowWriter rows() { return recipe.rows(); }

    // Runs one kernel in place; its progress window is its share `cost` of the
    // total cost after what has been done.
    void run(const char* kernel, float cost)
    {
        // The finished share of this picture is scaled down by divisor and added to start. With
        // start 0.25, range 0.25, divisor 4, total 1000 and done 500, a kernel of cost 200 starts
        // at 0.25 + 0.5 / 4 = 0.375 and spans 0.25 * 0.2 = 0.05.
        const float from = start + (done / total) / divisor;
        const float span = range * cost / total;
        recipe.run(kernel, category, from, span);
        // Advanced after the kernel, so the next window begins where this one ended.
        done += cost;
    }

    // The luminance weights of the parameter block: measured on the picture
    // as it is now, or the configured ones.
    void updateLuminance()
    {
        // The automatic branch reads the picture in its present state, so the result depends on
        // which steps have already run.
        if (StoreSettings().m_bLuminanceAuto)
            MP_UI_SetLuminanceRGBFromBuffer(picture, (int)w, (int)h, 1);
        else
            StoreSettings().SetLuminanceRGBBySliderValues();
        // Copies the weights into the parameter block that the kernels receive; kernels run before
        // the next call keep using these.
        MP_UI_GetLuminanzConvRGB(&P.lumr, &P.lumg, &P.lumb);
    }
};

// The brilliance mix: the weighted black and white point blended into the
// picture as it was before, by a in 1/16384.
struct SMixVars {
    // The picture before the kernel, read only. The field picture holds the kernel's result and is
    // overwritten with the mix.
    const unsigned short* copy;
    unsigned short* picture;
    // Must lie in 0..16384, so that both weights are non-negative and add up to 16384.
    int a;
    // Samples per row, three for each pixel, not pixels.
    size_t rowValues;
};

// Mixes the rows from first up to but not including end. Each row is computed from itself alone,
// so separate row ranges can be worked on independently.
void taskMixBrilliance(TaskFuncParams tp)
{
    const SMixVars& v = *(const SMixVars*)tp.vars;
    // Because the weights add up to 16384, the shift by 14 brings the sum back to sample range.
    // The largest sum, 65535 * 16384, still fits a signed 32-bit int. With a = 8192, samples 1000
    // and 3000 mix to 2000.
    const int b = 16384 - v.a;
    for (int y = tp.first; y < tp.end; ++y) {
        const size_t o = (size_t)y * v.rowValues;
        const unsigned short* c = v.copy + o;
        unsigned short* r = v.picture + o;
        for (size_t i = 0; i < v.rowValues; ++i)
            r[i] = (unsigned short)(((int)c[i] * b + (int)r[i] * v.a) >> 14);
    }
}

// ---- the steps ----------------------------------------------------------------------------------

struct SStep {
    // Plain function pointers, so the tests in the table must be lambdas without captures.
    bool (*enabled)(const MP_RAWADJUST_DATA&);
    // Must equal the sum of the costs that the step's function hands to SChain::run. Otherwise the
    // progress of the whole chain falls short of its end or runs past it.
    float cost;       // the step's cost weight (times q for the quality-dependent ones)
    bool byQuality;
    void (*run)(SChain&);
    bool refreshLuminanceAfter;  // later steps measure the corrected picture
};

// Two passes of the same kernel: the main one, then a gentler one on its result with a third of
// the strength and half the quality value.
void runDeNoise(SChain& c)
{
    using namespace DeNoiseLumHDRows;
    // The same quality factor as q in CalcRAWAdjustOnBuffer; the two formulas have to change
    // together. A quality of 0.5 gives 1.6, so full is about 1593.
    const float cost = c.d[eDENOISE_QUALITY] * 3.0f + 0.1f;
    const float full = cost * 995.8f;
    const float noise = powf(c.d[eDENOISE_NOISE], 1.2f);
    // The strength follows the square root of the preview scaling factor: at s = 0.25 it is half
    // of what it is at full size.
    c.rows().slider(Sharpness, noise * powf(c.s, 0.5f)).slider(Quality, qualityRow(c.d));
    c.rows().curve(Mask, kFlat).layer(Layer).clear(Shapes);
    // The two passes take 75 and 25 per cent of the cost, which together make up the step's entry
    // in the table.
    c.run("MP_calcPixelDeNoiseLumHD", full * 0.75f);
    c.rows().slider(Sharpness, noise * 0.33333f * powf(c.s, 0.5f)).slider(Quality, qualityRow(c.d) * 0.5f);
    c.rows().curve(Mask, kFlat).layer(Layer).clear(Shapes);
    c.run("MP_calcPixelDeNoiseLumHD", full * 0.25f);
}

void runColorClouds(SChain& c)
{
    using namespace ColorCloudsRows;
    c.rows().slider(Radius, 0.5f).slider(Strength, c.d[eDENOISE_COLORCLOUDS]);
    c.rows().curve(Mask, kFlat).layer(Layer).clear(Shapes);
    c.run("MP_calcPixelColorClouds", 1285.4f);
}

void runBanding(SChain& c)
{
    using namespace DeNoiseBandingRows;
    c.rows().slider(Radius, 1.0f).slider(Intensity, c.d[eDENOISE_BANDING]);
    c.rows().curve(Mask, kFlat).layer(Layer).clear(Shapes);
    c.run("MP_calcPixelDeNoiseBanding", 1360.8f);
}

void runSmooth(SChain& c)
{
    using namespace LocalContrastRows;
    for (int pass = 0; pass < 2; ++pass) {
        // A control of 0 would give 0.25 and a control of 1 gives 0.0625, so a stronger setting
        // lowers the kernel's strength value. The second pass repeats the same settings on the
        // result of the first.
        c.rows().slider(Radius, 0.1f).slider(Strength, 0.25f - 0.1875f * powf(c.d[eDENOISE_SMOOTH], 0.75f));
        c.rows().curve(Mask, kFlat).layer(Layer).clear(Shapes);
        // Half of the table's 1050.1, since the kernel runs twice.
        c.run("MP_calcPixelLocalContrast", 525.05f);
    }
}

void runHotPixel(SChain& c)
{
    using namespace DeNoiseMedianRows;
    // The median acts on the middle tones and leaves black and white alone.
    static constexpr float kMask[12] = {0.0f, 0.0f, 0.2f, 0.8f, 0.4f, 1.0f, 0.6f, 1.0f, 0.8f, 0.8f, 1.0f, 0.0f};
    // The mask goes in as a spline of six position and value pairs, unlike the flat curve of the
    // other steps.
    c.rows().slider(Sharpness, c.d[eDENOISE_HOTPIXEL]).spline(Mask, kMask).layer(Layer).clear(Shapes);
    c.run("MP_calcPixelDeNoiseMedian", 208.7f);
}

void runTemperature(SChain& c)
{
    using namespace ColorTemperatureRows;
    c.rows().slider(Temperature, c.d[eWHITEBALANCE_TEMPERATURE]).curve(Mask, kFlat).layer(Layer).clear(Shapes);
    c.run("MP_calcPixelColorTemperature", 24.7f);
}

void runWhiteBalance(SChain& c)
{
    using namespace WhitebalanceRows;
    c.rows().values(Colour, {0.0f, 0.0f, c.d[eWHITEBALANCE_RED], c.d[eWHITEBALANCE_GREEN], c.d[eWHITEBALANCE_BLUE]});
    c.rows().layer(Layer).clear(Shapes);
    c.run("MP_calcPixelWhitebalance", 14.5f);
}

void runAberration(SChain& c)
{
    using namespace ChromaticAberrationRows;
    c.rows().slider(Radius, 0.4f).slider(Sharpness, c.d[eCOLOR_ABERRATION]).layer(Layer).clear(Shapes);
    c.run("MP_calcPixelChromaticAberration", 660.1f);
}

void runColorBalance(SChain& c)
{
    using namespace ColorBalanceRows;
    // Halves the control's distance from the neutral 0.5, so the kernel gets values from 0.25 to
    // 0.75: a control of 1 becomes 0.75 and 0.5 stays 0.5.
    c.rows().slider(CyanRed, 0.5f + 0.5f * (c.d[eCOLORBALANCE_CR] - 0.5f));
    c.rows().slider(MagentaGreen, 0.5f + 0.5f * (c.d[eCOLORBALANCE_MG] - 0.5f));
    c.rows().slider(YellowBlue, 0.5f + 0.5f * (c.d[eCOLORBALANCE_YB] - 0.5f));
    c.rows().layer(Layer).clear(Shapes);
    c.run("MP_calcPixelColorBalance", 17.7f);
}

void runBWCorrection(SChain& c)
{
    using namespace BWcorrectionRows;
    // Relies on eight consecutive indices in the data and eight consecutive rows in the kernel,
    // both in the same order. Inserting or moving an entry in either enum would send controls to
    // the wrong rows.
    for (int k = 0; k < 8; ++k)
        c.rows().slider(White + k, c.d[eCOLORBALANCE_WHITE + k]);
    c.rows().layer(Layer).clear(Shapes);
    c.run("MP_calcPixelBWcorrection", 138.6f);
}

void runBrilliance(SChain& c)
{
    // The kernel's full effect is blended in by the square root of the
    // brilliance, so it needs the picture as it was. Without room for that
    // copy the step is left out: the unblended effect would be far stronger
    // than asked for.
    uint64_t bytes = 0;
    // Six bytes per pixel, three samples of 16 bits. The pointer stays null for an empty or
    // oversized picture as well as for a failed allocation, so one test below covers them all.
    void* copy = nullptr;
    if (MP_CheckedSize(c.w, c.h, 6, &bytes) && bytes > 0)
        copy = std::malloc((size_t)bytes);
    if (!copy) {
        IExposure::SendOutOfMemMessage();
        // The step's cost is already part of total, so it is booked as done even without a kernel
        // run; later progress windows keep their places.
        c.done += 16.8f;
        return;
    }
    // Has to come before the kernel, which works in place and destroys the original samples.
    std::memcpy(copy, c.picture, (size_t)bytes);

    const float brilliance = c.d[eEXPOSE_BRILLIANCE];
    // Measured before the kernel changes the picture. The spread grows with brightness: an average
    // of 0.25 gives 0.125 times the brilliance.
    const float L = MP_UI_GetAverageLuminance(c.picture, (float)c.w, (float)c.h);
    c.rows()
        .slider(WeighedBWRows::Spread, powf(L, 1.5f) * brilliance)
        .layer(WeighedBWRows::Layer)
        .clear(WeighedBWRows::Shapes);
    c.run("MP_calcPixelWeighedBW", 16.8f);

    // A value outside 0..1 must not turn the blend into an extrapolation.
    const float root = std::sqrt(MP_clamp(brilliance, 0.0f, 1.0f));
    // A brilliance of 0.25 has the root 0.5 and gives a = 8192, an even mix. A negative value also
    // enables the step, but its root is 0, so the mix writes the original samples back.
    SMixVars vars{(const unsigned short*)copy, c.picture, (int)(root * 16384.0f), (size_t)c.w * 3};
    TaskFuncParams tp{};
    tp.vars = &vars;
    // The tasks use vars on this stack frame and the copy, so the pass has to be complete before
    // the copy is released.
    MP_RunPlainPass(taskMixBrilliance, tp, (int)c.h);
    std::free(copy);
}

void runBasicTools(SChain& c)
{
    using namespace BasicToolsRows;
    c.rows().slider(Brightness, 0.5f).slider(Contrast, c.d[eEXPOSE_CONTRAST]);
    // Gamma reaches the kernel at half its distance from 0.5, so 0.9 becomes 0.7, while contrast
    // is passed unchanged. Brightness has no control here and stays at 0.5.
    c.rows().slider(GammaCorrection, 0.5f + 0.5f * (c.d[eEXPOSE_GAMMA] - 0.5f));
    c.rows().curve(Mask, kFlat).layer(Layer).clear(Shapes);
    c.run("MP_calcPixelBasicTools", 72.9f);
}

void runLightShadow(SChain& c)
{
    using namespace LightShadowRows;
    // Both clip rows are fixed; only the two adjust rows come from the controls.
    c.rows().slider(ClipHighlights, 1.0f).slider(ClipShadows, 0.0f);
    c.rows().slider(AdjustHighlights, c.d[eEXPOSE_LIGHTS]).slider(AdjustShadows, c.d[eEXPOSE_SHADOWS]);
    c.rows().layer(Layer).clear(Shapes);
    c.run("MP_calcPixelLightShadow", 62.4f);
}

void runBWPoint(SChain& c)
{
    using namespace ManualbwpointRows;
    c.rows().slider(BlackPoint, c.d[eEXPOSE_BLACKPOINT]).slider(WhitePoint, c.d[eEXPOSE_WHITEPOINT]);
    c.rows().layer(Layer).clear(Shapes);
    c.run("MP_calcPixelmanualbwpoint", 9.4f);
}

// Clarity and micro detail: the local contrast at a wide or a narrow radius,
// with its strength and its tonal curve from the step's controls.
void runLocalContrast(SChain& c, float radius, int strength, int shadows, int midtones, int lights, float cost)
{
    using namespace LocalContrastRows;
    // The int parameters are indices into the data block, not values. The table tests the strength
    // control alone, so moving only the shadows, midtones or lights does not start the step.
    c.rows().slider(Radius, radius).slider(Strength, contrastStrength(c.d[strength]));
    writeTonalCurve(c.rows(), Mask, c.d[shadows], c.d[midtones], c.d[lights]);
    c.rows().layer(Layer).clear(Shapes);
    c.run("MP_calcPixelLocalContrast", cost);
}

void runClarity(SChain& c)
{
    // Shares its kernel with micro detail and smoothing; the radius of 1.0 against their 0.1 is
    // what sets clarity apart.
    runLocalContrast(c, 1.0f, eDETAIL_CLARITY, eDETAIL_CLARITY_SHADOWS, eDETAIL_CLARITY_MIDTONES,
                     eDETAIL_CLARITY_LIGHTS, 845.1f);
}

void runMicroDetail(SChain& c)
{
    runLocalContrast(c, 0.1f, eDETAIL_MICRODETAIL, eDETAIL_MICRODETAIL_SHADOWS, eDETAIL_MICRODETAIL_MIDTONES,
                     eDETAIL_MICRODETAIL_LIGHTS, 496.2f);
}

void runIntensity(SChain& c)
{
    using namespace ColorIntensityRows;
    c.rows().slider(Strength, c.d[eCOLOR_INTENSITY]).curve(Mask, kFlat).layer(Layer).clear(Shapes);
    c.run("MP_calcPixelColorIntensity", 35.4f);
}

void runPalette(SChain& c)
{
    using namespace ColorPaletteRows;
    // Needs the eight palette controls and the eight kernel rows to be consecutive and in the same
    // order, as in runBWCorrection.
    for (int k = 0; k < 8; ++k)
        c.rows().slider(Red + k, c.d[ePALETTE_RED + k]);
    c.rows().layer(Layer).clear(Shapes);
    c.run("MP_calcPixelColorPalette", 149.1f);
}

void runColorLightShadow(SChain& c)
{
    using namespace ColorLightShadowRows;
    c.rows().slider(TintHighlights, c.d[eCOLOR_LIGHTS]).slider(TintShadows, c.d[eCOLOR_SHADOWS]);
    c.rows().layer(Layer).clear(Shapes);
    c.run("MP_calcPixelColorLightShadow", 32.8f);
}

void runVignette(SChain& c)
{
    using namespace VignetteRows;
    // Maps the control from 0..1 to -1..1, with 0 as no vignette.
    const float v = 2.0f * (c.d[eDISTORTION_VIGNETTE] - 0.5f);
    // The power is taken of the absolute value and the sign put back, because powf of a negative
    // base with this exponent is NaN. Controls of 0 and 1 give 0.15 and 0.85; 0.75 gives about
    // 0.62, so small settings act softly.
    c.rows().slider(Intensity, 0.5f + 0.35f * MP_sign(v) * powf(std::fabs(v), 1.5f));
    c.rows().slider(Sharpness, 0.0f).slider(AspectRatio, 1.0f);
    c.rows().values(Position, {0.5f, 0.5f}).values(Hue, {0.0f, 0.0f, 1.0f, 1.0f, 1.0f});
    c.rows().layer(Layer).clear(Shapes);
    c.run("MP_calcPixelVignette", 68.4f);
}

void runGeometry(SChain& c)
{
    using namespace RAWGeometryRows;
    c.rows().slider(Lens, c.d[eDISTORTION_LENS]).slider(Vertical, c.d[eDISTORTION_VERTICAL]);
    c.rows().slider(Horizontal, c.d[eDISTORTION_HORIZONTAL]).slider(Rotate, c.d[eDISTORTION_ROTATE]);
    // Zoom is the one row shifted to rest at 0; the other geometry controls go through with their
    // neutral 0.5.
    c.rows().slider(Zoom, c.d[eDISTORTION_ZOOM] - 0.5f).slider(Aspect, c.d[eDISTORTION_ASPECT]);
    c.rows().values(Shift, {c.d[eDISTORTION_SCROLLH], c.d[eDISTORTION_SCROLLV]}).values(Centre, {0.5f, 0.5f});
    c.rows().slider(AutoFit, c.d.autofit != 0 ? 1.0f : 0.0f);
    c.run("MP_calcPixelRAWGeometry", 361.2f);
}

void runSharpen(SChain& c)
{
    using namespace HDLumSharpenRows;
    // Must stay the same formula as q in CalcRAWAdjustOnBuffer times the table's 678.6.
    const float cost = (c.d[eDENOISE_QUALITY] * 3.0f + 0.1f) * 678.6f;
    c.rows().slider(Strength, c.d[eDENOISE_SHARPEN] * powf(c.s, 0.5f)).slider(Quality, qualityRow(c.d));
    c.rows().curve(Mask, kFlat).layer(Layer).clear(Shapes);
    c.run("MP_calcPixelHDLumSharpen", cost);
}

using D = const MP_RAWADJUST_DATA&;

// The chain in its order: when each step runs, what it costs, how it runs.
const SStep kSteps[] = {
    {[](D d) { return active(d[eDENOISE_NOISE]); }, 995.8f, true, runDeNoise, false},
    {[](D d) { return active(d[eDENOISE_COLORCLOUDS]); }, 1285.4f, false, runColorClouds, false},
    {[](D d) { return active(d[eDENOISE_BANDING]); }, 1360.8f, false, runBanding, false},
    {[](D d) { return active(d[eDENOISE_SMOOTH]); }, 1050.1f, false, runSmooth, false},
    {[](D d) { return active(d[eDENOISE_HOTPIXEL]); }, 208.7f, false, runHotPixel, false},
    {[](D d) { return differs(d[eWHITEBALANCE_TEMPERATURE], kNeutralTemperature); }, 24.7f, false, runTemperature,
     false},
    {[](D d) {
         // Only differences between the channels matter: three equal values are neutral at
         // whatever level. All three pairs are needed, since 0.5, 0.5006 and 0.4994 differ enough
         // only between green and blue.
         return differs(d[eWHITEBALANCE_RED], d[eWHITEBALANCE_GREEN]) ||
                differs(d[eWHITEBALANCE_RED], d[eWHITEBALANCE_BLUE]) ||
                differs(d[eWHITEBALANCE_GREEN], d[eWHITEBALANCE_BLUE]);
     },
     14.5f, false, runWhiteBalance, false},
    {[](D d) { return active(d[eCOLOR_ABERRATION]); }, 660.1f, false, runAberration, false},
    {[](D d) { return anyDiffers(d, 0.5f, eCOLORBALANCE_CR, eCOLORBALANCE_MG, eCOLORBALANCE_YB); }, 17.7f, false,
     runColorBalance, false},
    {[](D d) {
         // Lists the same eight controls that runBWCorrection reads by offset; a control left out
         // here would have no effect on its own.
         return anyDiffers(d, 0.5f, eCOLORBALANCE_WHITE, eCOLORBALANCE_WHITE_CR, eCOLORBALANCE_WHITE_MG,
                           eCOLORBALANCE_WHITE_YB, eCOLORBALANCE_BLACK, eCOLORBALANCE_BLACK_CR,
                           eCOLORBALANCE_BLACK_MG, eCOLORBALANCE_BLACK_YB);
     },
     138.6f, false, runBWCorrection, false},
    {[](D d) { return active(d[eEXPOSE_BRILLIANCE]); }, 16.8f, false, runBrilliance, false},
    {[](D d) { return anyDiffers(d, 0.5f, eEXPOSE_GAMMA, eEXPOSE_CONTRAST); }, 72.9f, false, runBasicTools, false},
    {[](D d) { return anyDiffers(d, 0.5f, eEXPOSE_LIGHTS, eEXPOSE_SHADOWS); }, 62.4f, false, runLightShadow, false},
    {[](D d) { return differs(d[eEXPOSE_BLACKPOINT], 0.0f) || differs(d[eEXPOSE_WHITEPOINT], 1.0f); }, 9.4f, false,
     runBWPoint, true},
    {[](D d) { return differs(d[eDETAIL_CLARITY], 0.25f); }, 845.1f, false, runClarity, false},
    {[](D d) { return differs(d[eDETAIL_MICRODETAIL], 0.25f); }, 496.2f, false, runMicroDetail, false},
    {[](D d) { return differs(d[eCOLOR_INTENSITY], 0.5f); }, 35.4f, false, runIntensity, false},
    {[](D d) {
         // The same eight controls that runPalette reads by offset from ePALETTE_RED.
         return anyDiffers(d, 0.5f, ePALETTE_RED, ePALETTE_ORANGE, ePALETTE_YELLOW, ePALETTE_GREEN, ePALETTE_CYAN,
                           ePALETTE_BLUE, ePALETTE_PURPLE, ePALETTE_MAGENTA);
     },
     149.1f, false, runPalette, false},
    {[](D d) { return anyDiffers(d, 0.5f, eCOLOR_LIGHTS, eCOLOR_SHADOWS); }, 32.8f, false, runColorLightShadow, false},
    {[](D d) { return differs(d[eDISTORTION_VIGNETTE], 0.5f); }, 68.4f, false, runVignette, false},
    {[](D d) {
         // Lens and rotation use a tolerance ten times finer, so a rotation control of 0.5005 is
         // still applied where the usual 0.001 would drop it.
         return differs(d[eDISTORTION_LENS], 0.5f, 0.0001f) || differs(d[eDISTORTION_ROTATE], 0.5f, 0.0001f) ||
                anyDiffers(d, 0.5f, eDISTORTION_VERTICAL, eDISTORTION_HORIZONTAL, eDISTORTION_ZOOM,
                           eDISTORTION_ASPECT, eDISTORTION_SCROLLH, eDISTORTION_SCROLLV);
     },
     361.2f, false, runGeometry, true},
    {[](D d) { return active(d[eDENOISE_SHARPEN]); }, 678.6f, true, runSharpen, false},
};

}  // namespace

// Develops source into target, which may be the same buffer; distinct buffers must not overlap. It
// does not report a cancel, so the caller has to ask for it afterwards. The data block comes by
// value and lives for the whole call, as the chain's reference needs.
void CExposureSeries::CalcRAWAdjustOnBuffer(MP_RAWADJUST_DATA data, unsigned width, unsigned height,
                                            unsigned short* source, unsigned short* target, int category,
                                            float start, float range, float divisor)
{
    MP_UI_ResetGlobalCalculationProgress();
    if (!source || !target)
        return;
    // The pictures are the caller's: their byte count must be representable.
    uint64_t bytes = 0;
    // Each factor fits 64 bits, but their product may not. A picture of 6000 x 4000 gives 18000 *
    // 8000 = 144,000,000 bytes; a width or height of 0 gives 0 and ends the call.
    if (__builtin_mul_overflow((uint64_t)width * 3u, (uint64_t)height * 2u, &bytes) || bytes == 0 ||
        bytes > (uint64_t)SIZE_MAX)
        return;

    const double t0 = MP_UI_GetActualTime();
    // Both scopes must stay alive until the last kernel has run, because the settings are meant to
    // hold for the chain only.
    const MP_SettingScope<int> quiet(MP_UI_GetShowExexcuteKernelOutput, MP_UI_SetShowExexcuteKernelOutput, 0);
    const MP_SettingScope<int> panorama(MP_UI_GetPanoramaMode, MP_UI_SetPanoramaMode, data.panoramaMode);
    // From here on the kernels work on target alone, so a separate source keeps its samples.
    if (target != source)
        std::memcpy(target, source, (size_t)bytes);

    // A divisor of 0 or less is taken as 1, which keeps the division in SChain::run valid.
    SChain c{data, width, height, target, category, start, range, divisor > 0.0f ? divisor : 1.0f};
    // Ranges from 0.1 at quality 0 to 3.1 at quality 1, so denoising and sharpening weigh up to 31
    // times more in the progress.
    const float q = data[eDENOISE_QUALITY] * 3.0f + 0.1f;
    bool enabled[std::size(kSteps)];
    for (size_t i = 0; i < std::size(kSteps); ++i) {
        // Each test is made once and remembered, so the costs summed here belong to exactly the
        // steps run below.
        enabled[i] = kSteps[i].enabled(data);
        if (enabled[i])
            c.total += kSteps[i].byQuality ? q * kSteps[i].cost : kSteps[i].cost;
    }

    // A series without a size yet: the picture is taken as full size.
    if (m_uiWidth != ~0u && m_uiHeight != ~0u && m_uiWidth > 0 && m_uiHeight > 0)
        c.s = MP_UI_GetPreviewScalingFactorFromResolution((int)m_uiWidth, (int)m_uiHeight, (int)width, (int)height);
    // Set once for the whole chain: the steps write only their rows and leave these fields alone.
    c.P.previewscalingfactor = c.s;
    c.P.kernel_exponent = MP_UI_GetKernelExponent();
    c.P.loopstep = MP_UI_GetLoopstep();
    // Needs the picture already in target, since the automatic weights are measured there.
    c.updateLuminance();

    for (size_t i = 0; i < std::size(kSteps); ++i) {
        if (enabled[i])
            kSteps[i].run(c);
        // Does not depend on the step itself having run. Even if it was skipped, the weights then
        // take in the changes made by the steps before it.
        if (kSteps[i].refreshLuminanceAfter)
            c.updateLuminance();
    }

    MP_UI_SetGlobalCalculationProgress(1.0f);
    std::printf("CalcRAWAdjustOnBuffer: %.4f ms\n", MP_UI_CalcTimeDifference(t0));
    std::fflush(stdout);
}

// Develops the real exposures one after the other and has the synthetic ones updated at the end.
void CExposureSeries::CalcRAWAdjust(MP_RAWADJUST_DATA data)
{
    const MP_SettingScope<int> quiet(MP_UI_GetShowExexcuteKernelOutput, MP_UI_SetShowExexcuteKernelOutput, 0);
    int n = 0;
    for (const CExposure* e : m_vExposures)
        if (!e->m_bSynthetic)
            ++n;
    if (n == 0)
        n = 1;
    MP_UI_ResetGlobalCalculationProgress();

    const QString title = QCoreApplication::translate("ProgressWindowTitle", "RAW-Entwicklung");
    // Counts real exposures only, so titles and progress run without gaps when synthetic ones lie
    // in between.
    int k = 0;
    for (CExposure* e : m_vExposures) {
        if (e->m_bSynthetic)
            continue;
        const double t0 = MP_UI_GetActualTime();
        const QString numbered = title + QString::asprintf(" %d/%d", k + 1, n);
        HDRProgressThread::SetTitle(numbered);
        // A cancel keeps the exposures not yet developed as they are.
        if (MP_UI_GetIsCalculatingCancelRequest() != 0)
            break;
        // An exposure without a full-size picture is passed over but still counts in the progress.
        if (e->m_pusBuffer) {
            // The chain develops a copy; the exposure takes it only when no
            // cancel cut the chain short, so no exposure is left half-developed.
            const size_t samples = (size_t)e->m_uiWidth * e->m_uiHeight * 3;
            // Left uninitialised on purpose of speed being irrelevant to correctness: the chain
            // first copies the source over it. The nothrow form gives null instead of throwing.
            std::unique_ptr<unsigned short[]> scratch(new (std::nothrow) unsigned short[samples]);
            if (!scratch)
                std::printf("CalcRAWAdjust: no room for a copy of exposure %d, developed in place\n", k + 1);
            unsigned short* target = scratch ? scratch.get() : e->m_pusBuffer;
            // Each exposure gets an equal slice of the progress: with n = 4 the second one, k = 1,
            // starts at 0.25 and covers 0.25.
            CalcRAWAdjustOnBuffer(data, e->m_uiWidth, e->m_uiHeight, e->m_pusBuffer, target, 22,
                                  (float)k / (float)n, 1.0f / (float)n, (float)n);
            // Asked before the copy back, so a development that was cut short in the scratch
            // buffer is dropped with it.
            if (MP_UI_GetIsCalculatingCancelRequest() != 0)
                break;
            if (scratch)
                std::memcpy(e->m_pusBuffer, scratch.get(), samples * sizeof(unsigned short));
            // Made from the developed full-size picture, so it has to follow the copy back;
            // otherwise the preview would show the old state.
            if (e->m_pusBufferPrev) {
                const float W = (float)e->m_uiWidth, H = (float)e->m_uiHeight;
                MP_MT_zoomPreviewPicture(e->m_pusBuffer, e->m_pusBufferPrev, 0, 0, 0, 0, (float)e->m_uiWidthPrev,
                                         (float)e->m_uiHeightPrev, (float)e->m_uiWidthPrev, W, H, 0.0f, 0.0f, W, H);
            }
        }
        HDRProgressThread::SetTitle(numbered);
        HDRProgressThread::AddMessage(22, (float)(k + 1) / (float)n);
        std::printf("RAW-Adjust %d/%d: %.4f ms\n", k + 1, n, MP_UI_CalcTimeDifference(t0));
        std::fflush(stdout);
        ++k;
    }

    // Also reached after a cancel, since the exposures finished before it have already changed.
    UpdateSynthetics();
}
