// Three recipe passes of the preset class: colour tones, documents and
// emotion. Each fills one kernel block, zeroed once, and runs a fixed series
// of kernels in place on the picture; a run sets the rows it names, its layer
// row is its last row, and the row after the layer row (the kernel's shapes)
// is cleared before the run. Rows a run does not name keep what earlier runs
// of the same pass wrote.
#include "postprocessing.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/MP_calc.h"
#include "core/MP_settings.h"
#include "effects/colour/MP_colour_rows.h"
#include "effects/denoise/MP_denoise_rows.h"
#include "effects/film/MP_film_rows.h"
#include "effects/geometry/MP_geometry_rows.h"
#include "effects/light/MP_light_rows.h"
#include "effects/position/MP_position_rows.h"
#include "effects/sharpen/MP_sharpen_rows.h"
#include "effects/soft/MP_soft_rows.h"
#include "effects/tone/MP_tone_rows.h"
#include "hdrprogress.h"
#include "kernelrecipe.h"
#include "openclmanager.h"
#include "postprocessing_services.h"

namespace {

constexpr unsigned kCategoryKernel = 12;
constexpr unsigned kCategoryEmotion = 20;
constexpr unsigned kCategoryDocuments = 21;
constexpr float kNeutralBand = 0.001f;
// Base value of the temperature runs: axis 1 approaches it as its slider nears 0.5, and axis 7
// moves down from it. The bloom of axis 5 uses it unchanged.
constexpr float kColdTemperature = 0.35385185f;

using Curve = float[6];
// Masks and tone curves are six support values, in order from the first to the last point of the
// curve. The band masks are 0 at both ends, while the last two masks are 0 at one end only.
constexpr Curve kFlatMask = {1, 1, 1, 1, 1, 1};
constexpr Curve kBandMask = {0, 1, 1, 1, 1, 0};
constexpr Curve kSoftBandMask = {0, 1, 1, 1, 0.8f, 0};
constexpr Curve kNoHighlights = {1, 1, 1, 1, 1, 0};
constexpr Curve kNoShadows = {0, 1, 1, 1, 1, 1};

bool validRow(int row) { return MP_ParamRowWriter::valid(row); }

// The passes' recipe: its block is zeroed once and filled step by step, and a
// step's shapes row is cleared before it runs.
struct SRecipe : CKernelRecipe {
    // The casts to unsigned need a positive size, so a pass calls noPicture before it builds its
    // recipe; a width of -1 would become a huge number.
    SRecipe(unsigned int referenceWidth, unsigned int referenceHeight, unsigned short* b, QSize size)
        : CKernelRecipe(b, (unsigned)size.width(), (unsigned)size.height(), Shapes::Clear)
    {
        fresh(referenceWidth, referenceHeight);
    }
    void value(int row, float v) { rows().slider(row, v); }
    void centre(int row) { rows().position(row, 0.5f, 0.5f); }
    // The parameter is really a pointer, so the compiler does not check the length: the caller
    // must supply six values.
    void spline(int row, const float y[6]) { rows().curve(row, y); }
    void colour(int row, float r, float g, float b) { rows().colour(row, r, g, b); }
    // The defaults, mode 0 at opacity 100, apply to a run whose strength sits in its own value
    // rows. Runs with fixed values pass their strength as the opacity instead.
    void layer(int row, float mode = 0.0f, float opacity = 100.0f) { rows().layer(row, mode, opacity); }
};

// A default-constructed QSize is -1 x -1, so the test is for zero or less and not just for zero.
bool noPicture(const unsigned short* buffer, QSize size)
{
    return !buffer || size.width() <= 0 || size.height() <= 0;
}

// The tone curves of the eight modes, as factors of the intensity: the first
// run (c1, or c2 for the split modes 5 to 8) and the second run (c1).
struct SToneMode {
    float first[6];
    bool firstIsComplement;
    bool twoRuns;
    float second[6];
};
// Indexed by mode - 1. The first four entries have no second run, so their empty second curve is
// not read. In the last four the complementary colour goes on first and the main colour follows
// with its own curve.
constexpr SToneMode kToneModes[8] = {
    {{1, 1, 1, 1, 1, 1}, false, false, {}},
    {{1, 0.9f, 0.7f, 0.3f, 0.1f, 0}, false, false, {}},
    {{0, 0.1f, 0.3f, 0.7f, 0.9f, 1}, false, false, {}},
    {{0, 0.5f, 0.9f, 0.9f, 0.5f, 0}, false, false, {}},
    {{1, 0.9f, 0.7f, 0.3f, 0.1f, 0}, true, true, {0, 0.35f, 0.6f, 0.75f, 0.9f, 1}},
    {{1, 0.6f, 0.2f, 0.05f, 0.02f, 0}, true, true, {0, 0.05f, 0.1f, 0.3f, 0.8f, 1}},
    {{1, 0.9f, 0.65f, 0.36f, 0.09f, 0}, true, true, {0, 0.09f, 0.36f, 0.65f, 0.9f, 1}},
    {{1, 0.8f, 0.1f, 0.1f, 0.8f, 1}, true, true, {0, 0.14f, 0.85f, 0.85f, 0.14f, 0}},
};

// Silent for previews and in animation mode 1. The flush makes the line appear before the kernels
// start, even when the output is buffered.
void header(bool preview, const char* line)
{
    if (MP_UI_GetAnimMode() != 1 && !preview) {
        std::printf("%s\n", line);
        std::fflush(stdout);
    }
}

}  // namespace

// Writes shape number 0 of the row and leaves clearing the row to the caller. Null params are
// ignored.
void CPostProcessing::SetGeometryToParams(MP_Params* params, int row, float kind, float halfWidth, float halfHeight,
                                          float edge, float shape, float opacity, float centreX, float centreY)
{
    if (params)
        MP_ParamRowWriter(*params).shape(row, 0, kind, halfWidth, halfHeight, edge, shape, opacity, centreX, centreY);
}

// Fills a shapes row with one of seven preset shapes, scaled by x. The row is cleared first, so a
// mode outside 1 to 7 leaves it without a shape; null params or an invalid row change nothing.
void CPostProcessing::SetGeometryModeToParams(MP_Params* params, int row, int mode, float x)
{
    if (!params || !validRow(row))
        return;
    MP_ParamRowWriter(*params).clear(row);
    switch (mode) {
    // Modes 1 to 3 are centred and equally wide and high; as the shape value rises from 0 over 0.5
    // to 1, the half size falls from 0.38 over 0.3 to 0.25.
    case 1: SetGeometryToParams(params, row, 1, 0.38f * x, 0.38f * x, 1, 0, 1, 0.5f, 0.5f); break;
    case 2: SetGeometryToParams(params, row, 1, 0.3f * x, 0.3f * x, 1, 0.5f, 1, 0.5f, 0.5f); break;
    case 3: SetGeometryToParams(params, row, 1, 0.25f * x, 0.25f * x, 1, 1, 1, 0.5f, 0.5f); break;
    // Modes 4 to 7 use a half extent of 0.75 to run past the picture: around the centre 0.5 it
    // spans -0.25 to 1.25. The other extent follows x; mode 4 at x = 1 reaches from its centre at
    // 0 to the middle, 0.5.
    case 4: SetGeometryToParams(params, row, 1, 0.5f * x, 0.75f, 1, 1, 1, 0, 0.5f); break;
    case 5: SetGeometryToParams(params, row, 1, 0.5f * x, 0.75f, 1, 1, 1, 1, 0.5f); break;
    case 6: SetGeometryToParams(params, row, 1, 0.75f, 0.25f * x, 1, 1, 1, 0.5f, 0.5f); break;
    case 7: SetGeometryToParams(params, row, 1, 0.25f * x, 0.75f, 1, 1, 1, 0.5f, 0.5f); break;
    default: break;
    }
}

// Tints the picture with the dock's tone colour and, in modes 5 to 8, with its complement as well.
// s scales the mask curves and so the strength of the tint, while saturation only shapes the two
// colours. An unknown mode leaves the picture untouched.
void CPostProcessing::ProcessColorTones(unsigned int referenceWidth, unsigned int referenceHeight, bool,
                                        unsigned short* buffer, QSize size, int mode, float s, float saturation)
{
    if (noPicture(buffer, size) || mode < 1 || mode > 8)
        return;
    const IPostProcessingDockService& dock = PostProcessingServices::Dock();
    float c1[3] = {0, 0, 0}, c2[3] = {0, 0, 0};
    dock.GetColorTonesColors(&c1[0], &c1[1], &c1[2], &c2[0], &c2[1], &c2[2]);
    // The components go in by value, so the same variables can take the results. Without a dock,
    // red and cyan come back as (1, 0, 0) and (0, 0.707, 0.707) for a saturation of 0 or more.
    dock.SaturateColorTones(c1[0], c1[1], c1[2], saturation, &c1[0], &c1[1], &c1[2]);
    dock.SaturateColorTones(c2[0], c2[1], c2[2], saturation, &c2[0], &c2[1], &c2[2]);

    SRecipe r(referenceWidth, referenceHeight, buffer, size);
    const SToneMode& m = kToneModes[mode - 1];
    // Scales the curve and runs one tint. Mode 5 with s = 0.5 starts its first mask at 0.5, 0.45,
    // 0.35 and ends its second one at 0.375, 0.45, 0.5. The second run works on the result of the
    // first, so their order matters.
    auto tone = [&](const float curve[6], const float* c) {
        float y[6];
        for (int i = 0; i < 6; ++i)
            y[i] = curve[i] * s;
        r.spline(SepiaRows::Mask, y);
        r.colour(SepiaRows::Hue, c[0], c[1], c[2]);
        r.layer(SepiaRows::Layer);
        r.run("MP_calcPixelSepia");
    };
    tone(m.first, m.firstIsComplement ? c2 : c1);
    if (m.twoRuns)
        tone(m.second, c1);
}

// Runs the document steps in a fixed order, each on the result of the one before: geometry, noise,
// white balance, line thickness, tone curve, local contrast, sharpening. D1 to D4 and D8 are
// neutral at 0.5, the others at 0 or below, and a neutral step is skipped. Progress is still
// reported for skipped steps, so the display advances evenly through the series.
void CPostProcessing::ProcessDocuments(unsigned int referenceWidth, unsigned int referenceHeight, bool preview,
                                       unsigned short* buffer, QSize size, float D1, float D2, float D3, float D4,
                                       float D5, float D6, float D7, float D8, float D9, float D10)
{
    if (noPicture(buffer, size))
        return;
    header(preview, "Documents --------------------------------------------------------");
    SRecipe r(referenceWidth, referenceHeight, buffer, size);
    auto progress = [](float p) { HDRProgressThread::AddMessage(kCategoryDocuments, p); };

    if (std::fabs(D1 - 0.5f) > kNeutralBand) {
        r.value(HorizonRows::ArcMinutes, D1);
        r.value(HorizonRows::Zoom, 0.0f);
        r.centre(HorizonRows::Centre);
        r.layer(HorizonRows::Layer);
        r.run("MP_calcPixelHorizon", kCategoryKernel, 0.0f, 1.0f);
    }
    progress(0.0f);

    // One run serves all three sliders, so moving one of them is enough to start it; the other two
    // then go in at or near their neutral value.
    if (std::fabs(D2 - 0.5f) > kNeutralBand || std::fabs(D3 - 0.5f) > kNeutralBand ||
        std::fabs(D4 - 0.5f) > kNeutralBand) {
        r.value(PerspectiveRows::Vertical, D2);
        r.value(PerspectiveRows::Horizontal, D3);
        // The zoom row is centred on 0, unlike the two tilt rows, which take the slider as it is:
        // D4 = 0.75 gives 0.25 and D4 = 0.3 gives -0.2.
        r.value(PerspectiveRows::Zoom, D4 - 0.5f);
        r.centre(PerspectiveRows::Centre);
        r.layer(PerspectiveRows::Layer);
        r.run("MP_calcPixelPerspective", kCategoryKernel, 0.0f, 1.0f);
    }
    progress(0.125f);

    if (D5 > 0.0f) {
        r.value(DeNoiseLumHDRows::Sharpness, 0.8f * D5);
        r.value(DeNoiseLumHDRows::Quality, 0.334f);
        r.spline(DeNoiseLumHDRows::Mask, kFlatMask);
        r.layer(DeNoiseLumHDRows::Layer);
        r.run("MP_calcPixelDeNoiseLumHD", kCategoryKernel, 0.0f, 1.0f);
        // Two runs with different radii follow the denoising. Their strength starts at 0.25 and
        // falls as D5 rises: 0.15 at D5 = 0.4 and 0 at D5 = 1. Runs elsewhere that raise local
        // contrast start from the same 0.25.
        for (float amount : {0.15f, 0.4f}) {
            r.value(LocalContrastRows::Radius, amount);
            r.value(LocalContrastRows::Strength, 0.25f - 0.25f * D5);
            r.spline(LocalContrastRows::Mask, kFlatMask);
            r.layer(LocalContrastRows::Layer);
            r.run("MP_calcPixelLocalContrast");
        }
    }
    progress(0.25f);

    if (D6 > 0.0f) {
        r.value(LocalWhitebalanceRows::Radius, 0.5f);
        r.value(LocalWhitebalanceRows::Strength, D6);
        r.layer(LocalWhitebalanceRows::Layer);
        r.run("MP_calcPixelLocalWhitebalance");
    }
    progress(0.375f);

    // Erosion and dilation share one row layout.
    r.value(ErodeRows::Quality, 0.112f);
    r.value(ErodeRows::Sharpness, 0.0f);
    r.spline(ErodeRows::Mask, kFlatMask);
    // D8 picks the kernel by its side of 0.5 and sets the layer opacity by its distance from it:
    // 0.75 erodes at 50, 0.25 dilates at 50, and both ends reach 100. At exactly 0.5 neither
    // kernel runs.
    if (D8 > 0.5f) {
        r.layer(ErodeRows::Layer, 0.0f, (D8 - 0.5f) * 200.0f);
        r.run("MP_calcPixelErode");
    } else if (D8 < 0.5f) {
        r.layer(DilateRows::Layer, 0.0f, (1.0f - 2.0f * D8) * 100.0f);
        r.run("MP_calcPixelDilate");
    }
    progress(0.5f);

    if (D7 > 0.0f) {
        const float B = 0.2f * D7;
        const float y[6] = {0.0f, 0.2f - 0.9f * B, 0.4f - B, 0.6f + B, 0.8f + 0.9f * B, 1.0f};
        r.spline(GradationLagrangeRows::ToneCurve, y);
        r.layer(GradationLagrangeRows::Layer);
        r.run("MP_calcPixelGradationLagrange");
    }
    progress(0.625f);

    if (D9 > 0.0f) {
        r.value(LocalContrastRows::Radius, 0.25f);
        // Only raises the contrast: from just above 0.25 over 0.625 at D9 = 0.5 to 1 at D9 = 1.
        r.value(LocalContrastRows::Strength, 0.25f + 0.75f * D9);
        r.spline(LocalContrastRows::Mask, kBandMask);
        r.layer(LocalContrastRows::Layer, 6.0f, 100.0f);
        r.run("MP_calcPixelLocalContrast");
    }
    progress(0.75f);

    if (D10 > 0.0f) {
        r.value(HDLumSharpenRows::Strength, D10);
        r.value(HDLumSharpenRows::Quality, 0.334f);
        r.spline(HDLumSharpenRows::Mask, kFlatMask);
        r.layer(HDLumSharpenRows::Layer, 6.0f, 100.0f);
        r.run("MP_calcPixelHDLumSharpen", kCategoryKernel, 0.0f, 1.0f);
    }
    progress(0.875f);
    progress(1.0f);
}

// Applies seven mood axes one after another, each on the result of the last. An axis slider is
// neutral at 0.5; its side chooses the series of kernels and its distance the strength, so both
// ends can use quite different effects. The same kernel may run several times with different
// values, which is why the helpers below write all their named rows again before each run.
void CPostProcessing::ProcessEmotion(unsigned int referenceWidth, unsigned int referenceHeight, bool preview,
                                     unsigned short* buffer, QSize size, float E1, float E2, float E3, float E4,
                                     float E5, float E6, float E7)
{
    if (noPicture(buffer, size))
        return;
    header(preview, "Emotions --------------------------------------------------------");
    SRecipe r(referenceWidth, referenceHeight, buffer, size);
    auto progress = [](float p) { HDRProgressThread::AddMessage(kCategoryEmotion, p); };
    // Maps the distance from the middle to 0..1: 0.5 gives 0, both 0.2 and 0.8 give 0.6, and both
    // ends give 1. The direction is lost here, so each axis tests the slider itself.
    auto strength = [](float e) { return 2.0f * std::fabs(e - 0.5f); };

    // Local contrast with a mask row.
    auto localContrast = [&](float amount, float level, const float mask[6]) {
        r.value(LocalContrastRows::Radius, amount);
        // The callers raise the level above 0.25 for a harder picture and lower it towards 0 for a
        // softer one.
        r.value(LocalContrastRows::Strength, level);
        r.spline(LocalContrastRows::Mask, mask);
        r.layer(LocalContrastRows::Layer);
        r.run("MP_calcPixelLocalContrast");
    };
    auto centerLight = [&](float a, float b) {
        // Centre and edge values move around 0.5; a centre value above the edge value favours the
        // middle of the picture, as in axis 2, and axis 6 uses the reverse.
        r.value(CenterLightRows::Centre, a);
        r.value(CenterLightRows::Edges, b);
        r.value(CenterLightRows::Aspect, 0.8f);
        r.centre(CenterLightRows::Position);
        r.layer(CenterLightRows::Layer);
        r.run("MP_calcPixelCenterLight");
    };
    auto colorBalance = [&](float a, float b, float c) {
        // The callers offset the three values from 0.5, so a strength near 0 brings all of them
        // close to 0.5.
        r.value(ColorBalanceRows::CyanRed, a);
        r.value(ColorBalanceRows::MagentaGreen, b);
        r.value(ColorBalanceRows::YellowBlue, c);
        r.layer(ColorBalanceRows::Layer);
        r.run("MP_calcPixelColorBalance");
    };
    auto gradation = [&](const float y[6]) {
        r.spline(GradationLagrangeRows::ToneCurve, y);
        r.layer(GradationLagrangeRows::Layer);
        r.run("MP_calcPixelGradationLagrange");
    };
    auto bleach = [&](float a, float b) {
        r.value(BleachBypassRows::Strength, a);
        r.value(BleachBypassRows::Desaturation, b);
        r.spline(BleachBypassRows::Mask, kFlatMask);
        r.layer(BleachBypassRows::Layer);
        r.run("MP_calcPixelBleachBypass");
    };
    auto softRGB = [&](float b) {
        r.value(SoftRGBContrastRows::Smoothing, 1.0f);
        r.value(SoftRGBContrastRows::Glow, b);
        r.spline(SoftRGBContrastRows::Mask, kSoftBandMask);
        r.layer(SoftRGBContrastRows::Layer);
        r.run("MP_calcPixelSoftRGBContrast");
    };
    auto softContrast = [&](float b, const float mask[6]) {
        r.value(SoftContrastRows::Smoothing, 1.0f);
        r.value(SoftContrastRows::Strength, b);
        r.spline(SoftContrastRows::Mask, mask);
        r.layer(SoftContrastRows::Layer);
        r.run("MP_calcPixelSoftContrast");
    };
    auto equalize = [&](float a) {
        r.value(HistogramEqualizeRows::Strength, a);
        r.layer(HistogramEqualizeRows::Layer);
        r.run("MP_calcPixelHistogramEqualize");
    };
    auto temperature = [&](float a) {
        r.value(ColorTemperatureRows::Temperature, a);
        r.spline(ColorTemperatureRows::Mask, kFlatMask);
        r.layer(ColorTemperatureRows::Layer);
        r.run("MP_calcPixelColorTemperature");
    };

    // Axis 1: winter - summer.
    {
        const float t = strength(E1);
        if (E1 > 0.5f) {
            // Offsets for eight consecutive palette rows starting at Red, so the order of this
            // list must match the order of the rows. At E1 = 0.75 t is 0.5, which puts the first
            // row at 0.6 and the fourth at 0.455.
            const float hues[8] = {0.2f, 0.3f, 0.13f, -0.09f, -0.23f, -0.3f, -0.27f, -0.16f};
            for (int i = 0; i < 8; ++i)
                r.value(ColorPaletteRows::Red + i, 0.5f + t * hues[i]);
            r.layer(ColorPaletteRows::Layer);
            r.run("MP_calcPixelColorPalette");
        }
        // Runs in both directions, unlike the palette. The signed distance is used instead of t,
        // so the value falls to about 0.187 at E1 = 0 and rises to about 0.520 at E1 = 1.
        if (std::fabs(E1 - 0.5f) > kNeutralBand)
            temperature(0.333f * (E1 - 0.5f) + kColdTemperature);
        progress(1.0f / 6.0f);
    }
    // Axis 2: dreamy - dramatic.
    {
        const float t = strength(E2);
        // Less local contrast, then glow, then light drawn to the middle: at E2 = 0 the contrast
        // level is 0, the glow 0.5, and centre and edges are 0.8 and 0.2.
        if (E2 < 0.5f) {
            localContrast(0.2f, 0.25f - 0.25f * t, kBandMask);
            softRGB(0.5f * t);
            centerLight(0.5f + 0.3f * t, 0.5f - 0.3f * t);
        } else if (E2 > 0.5f) {
            // The full radius with a level of up to 1 comes first; the bleach then works on the
            // hardened picture, with at most 0.3 strength and 0.5 desaturation.
            localContrast(1.0f, 0.25f + 0.75f * t, kBandMask);
            bleach(0.3f * t, 0.5f * t);
        }
        progress(1.0f / 3.0f);
    }
    // Axis 3: cool - agitated.
    {
        const float t = strength(E3);
        if (E3 < 0.5f) {
            localContrast(0.2f, 0.25f - 0.25f * t, kBandMask);
            // At E3 = 0 the three values are 0.28, 0.6 and 0.7, away from red and towards green
            // and blue.
            colorBalance(0.5f - 0.22f * t, 0.5f + 0.1f * t, 0.5f + 0.2f * t);
        } else if (E3 > 0.5f) {
            // A steeper curve through the middle tones with fixed end points: t = 1 gives 0, 0.08,
            // 0.34, 0.66, 0.92, 1. The outer points move twice as far as the inner ones.
            const float y[6] = {0.0f, 0.2f - 0.12f * t, 0.4f - 0.06f * t, 0.6f + 0.06f * t, 0.8f + 0.12f * t, 1.0f};
            gradation(y);
            localContrast(0.65f, 0.25f + 0.5f * t, kBandMask);
            colorBalance(0.5f + 0.25f * t, 0.5f - 0.07f * t, 0.5f - 0.05f * t);
        }
    }
    // Axis 4: sad - glamour.
    {
        const float t = strength(E4);
        if (E4 < 0.5f) {
            bleach(0.1f * t, 0.7f * t);
            // The mirror image of the curve in axis 3: t = 1 gives 0, 0.32, 0.46, 0.54, 0.68, 1,
            // which flattens the middle tones. Axis 3 sends no progress message, so this axis
            // reports the half.
            const float y[6] = {0.0f, 0.2f + 0.12f * t, 0.4f + 0.06f * t, 0.6f - 0.06f * t, 0.8f - 0.12f * t, 1.0f};
            gradation(y);
        } else if (E4 > 0.5f) {
            r.value(ColorIntensityRows::Strength, 0.5f + 0.08f * t);
            r.spline(ColorIntensityRows::Mask, kFlatMask);
            r.layer(ColorIntensityRows::Layer);
            r.run("MP_calcPixelColorIntensity");
            equalize(0.5f * t);
            softRGB(0.25f * t);
        }
        progress(0.5f);
    }
    // Axis 5: mysterious - gentle.
    {
        const float t = strength(E5);
        if (E5 < 0.5f) {
            // Contrast and gamma use masks that leave out opposite ends of the curve: this one is
            // 0 at the last point, the gamma mask is 0 at the first.
            localContrast(0.5f, 0.25f + 0.5f * t, kNoHighlights);
            r.value(BasicToolsRows::Brightness, 0.5f);
            r.value(BasicToolsRows::Contrast, 0.5f);
            r.value(BasicToolsRows::GammaCorrection, 0.5f - 0.2f * t);
            r.spline(BasicToolsRows::Mask, kNoShadows);
            r.layer(BasicToolsRows::Layer);
            r.run("MP_calcPixelBasicTools");
            // Limits the colour loss mainly to the first four points; the last point is left out.
            // The strength falls from 0.5 to 0.2 at E5 = 0.
            const float y[6] = {1.0f, 1.0f, 0.9f, 0.8f, 0.3f, 0.0f};
            r.value(ColorIntensityRows::Strength, 0.5f - 0.3f * t);
            r.spline(ColorIntensityRows::Mask, y);
            r.layer(ColorIntensityRows::Layer);
            r.run("MP_calcPixelColorIntensity");
            colorBalance(0.5f - 0.05f * t, 0.5f - 0.05f * t, 0.5f + 0.05f * t);
        } else if (E5 > 0.5f) {
            localContrast(0.15f, 0.25f - 0.25f * t, kNoHighlights);
            r.value(BasicToolsRows::Brightness, 0.5f);
            r.value(BasicToolsRows::Contrast, 0.5f);
            // Gamma moves the other way from the mysterious side and by less: up to 0.65 here,
            // down to 0.3 there.
            r.value(BasicToolsRows::GammaCorrection, 0.5f + 0.15f * t);
            r.spline(BasicToolsRows::Mask, kNoShadows);
            r.layer(BasicToolsRows::Layer);
            r.run("MP_calcPixelBasicTools");
            colorBalance(0.5f + 0.1f * t, 0.5f, 0.5f - 0.1f * t);
            r.value(ImageBloomRows::Radius, 0.15f);
            r.value(ImageBloomRows::Strength, 0.4f * t);
            r.value(ImageBloomRows::Temperature, kColdTemperature);
            r.spline(ImageBloomRows::Mask, kNoHighlights);
            r.layer(ImageBloomRows::Layer);
            r.run("MP_calcPixelImageBloom");
        }
        progress(2.0f / 3.0f);
    }
    // Axis 6: digressive - focused.
    {
        const float t = strength(E6);
        if (E6 < 0.5f) {
            // Radius and sharpness are fixed, so the slider acts through the layer opacity: E6 =
            // 0.25 mixes the smoothed picture in at 50.
            r.value(ImageSmoothRows::Radius, 0.35f);
            r.value(ImageSmoothRows::Sharpness, 1.0f);
            r.spline(ImageSmoothRows::Mask, kFlatMask);
            r.layer(ImageSmoothRows::Layer, 0.0f, 100.0f * t);
            r.run("MP_calcPixelImageSmooth");
            softContrast(0.5f - 0.3f * t, kBandMask);
            centerLight(0.5f - 0.1f * t, 0.5f + 0.15f * t);
        } else if (E6 > 0.5f) {
            // Blur and vignette also keep fixed values and take the axis strength as opacity, so
            // both fade in together; the equalising strength grows with them to 0.5.
            r.value(FocusRows::Blur, 0.2f);
            r.value(FocusRows::Radius, 0.8f);
            r.centre(FocusRows::Centre);
            r.layer(FocusRows::Layer, 0.0f, 100.0f * t);
            r.run("MP_calcPixelFocus");
            r.value(VignetteRows::Intensity, 0.43f);
            r.value(VignetteRows::Sharpness, 0.3f);
            r.value(VignetteRows::AspectRatio, 0.8f);
            r.centre(VignetteRows::Position);
            // Writes five values in one call because the rest of this row belongs to the setting
            // too; the colour helper takes only three.
            r.rows().values(VignetteRows::Hue, {0.0f, 0.0f, 1.0f, 1.0f, 1.0f});
            r.layer(VignetteRows::Layer, 0.0f, 100.0f * t);
            r.run("MP_calcPixelVignette");
            equalize(0.5f * t);
        }
        progress(5.0f / 6.0f);
    }
    // Axis 7: old - modern.
    {
        const float t = strength(E7);
        if (E7 < 0.5f) {
            // Mixes in a light orange-brown, about (0.90, 0.70, 0.42), with a strength of up to
            // 0.9; lowering the edge value to as little as 0.25 then holds the edges back.
            r.value(ColorMixRows::Strength, 0.9f * t);
            r.colour(ColorMixRows::Hue, 229.0f / 255.0f, 178.0f / 255.0f, 108.0f / 255.0f);
            r.layer(ColorMixRows::Layer);
            r.run("MP_calcPixelColorMix");
            centerLight(0.5f, 0.5f - 0.25f * t);
        } else if (E7 > 0.5f) {
            // Two local-contrast runs work at different scales: radius 0.05 is lowered to a level
            // of 0 while radius 0.5 is raised to 0.65 at E7 = 1. The second must follow the first
            // as a separate run because both use the same rows.
            softContrast(0.5f - 0.2f * t, kFlatMask);
            localContrast(0.05f, 0.25f - 0.25f * t, kBandMask);
            localContrast(0.5f, 0.25f + 0.4f * t, kBandMask);
            temperature(kColdTemperature - 0.03f * t);
        }
        progress(1.0f);
    }

    // Belongs to no axis and has no condition, so this kernel runs even when all seven sliders are
    // neutral.
    r.value(WeighedBWRows::Spread, 0.0f);
    r.layer(WeighedBWRows::Layer);
    r.run("MP_calcPixelWeighedBW");
    progress(1.0f);
}
