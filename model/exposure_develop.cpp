// Development on load: the full-size picture is converted from its bitmap and
// developed in place by the steps the RAW development options switch on, each
// an engine kernel run by name through the kernel launcher; at the end the
// preview picture is derived unless an alignment that rebuilds it follows.
#include "exposure.h"

#include <FreeImage.h>

#include <QCoreApplication>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/MP_calc.h"
#include "core/MP_paramrows.h"
#include "blocks/MP_calc_estimate.h"
#include "blocks/MP_calc_zoom.h"
#include "effects/denoise/MP_denoise_rows.h"
#include "effects/sharpen/MP_sharpen_rows.h"
#include "effects/tone/MP_tone_rows.h"
#include "bitmaprelease.h"
#include "hdrprogress.h"
#include "openclmanager.h"
#include "rawsettings.h"

// ---- colour spaces --------------------------------------------------------------------------
namespace {

struct SPrimaries {
    double xr, yr, xg, yg, xb, yb;  // chromaticities of the primaries
    double Xw, Zw;                  // reference white (Y = 1)
};

constexpr double D65X = 0.95047, D65Z = 1.08883;
constexpr double D50X = 0.96422, D50Z = 0.82521;
constexpr double CX = 0.98074, CZ = 1.18232;

// The working spaces in table order, each with its own reference white (no
// chromatic adaptation).
constexpr SPrimaries kSpaces[MP_COLORSPACE_COUNT] = {
    {0.6400, 0.3300, 0.3000, 0.6000, 0.1500, 0.0600, D65X, D65Z},  // sRGB
    {0.6400, 0.3300, 0.2100, 0.7100, 0.1500, 0.0600, D65X, D65Z},  // Adobe RGB (1998)
    {0.7347, 0.2653, 0.1596, 0.8404, 0.0366, 0.0001, D50X, D50Z},  // ProPhoto RGB
    {0.6250, 0.3400, 0.2800, 0.5950, 0.1550, 0.0700, D65X, D65Z},  // Apple RGB
    {0.7347, 0.2653, 0.2150, 0.7750, 0.1300, 0.0350, D50X, D50Z},  // Best RGB
    {0.6888, 0.3112, 0.1986, 0.7551, 0.1265, 0.0352, D50X, D50Z},  // Beta RGB
    {0.6400, 0.3300, 0.2800, 0.6500, 0.1500, 0.0600, D65X, D65Z},  // Bruce RGB
    {0.7350, 0.2650, 0.2740, 0.7170, 0.1670, 0.0090, 1.0, 1.0},    // CIE RGB (E)
    {0.6300, 0.3400, 0.2950, 0.6050, 0.1500, 0.0750, D50X, D50Z},  // ColorMatch RGB
    {0.6960, 0.3000, 0.2150, 0.7650, 0.1300, 0.0350, D50X, D50Z},  // Don RGB 4
    {0.6700, 0.3300, 0.2100, 0.7100, 0.1400, 0.0800, D50X, D50Z},  // ECI RGB
    {0.6950, 0.3050, 0.2600, 0.7000, 0.1100, 0.0050, D50X, D50Z},  // Ekta Space PS5
    {0.6700, 0.3300, 0.2100, 0.7100, 0.1400, 0.0800, CX, CZ},      // NTSC RGB (C)
    {0.6400, 0.3300, 0.2900, 0.6000, 0.1500, 0.0600, D65X, D65Z},  // PAL/SECAM RGB
    {0.6300, 0.3400, 0.3100, 0.5950, 0.1550, 0.0700, D65X, D65Z},  // SMPTE-C RGB
    {0.7350, 0.2650, 0.1150, 0.8260, 0.1570, 0.0180, D50X, D50Z},  // Wide Gamut RGB
};

using M3 = std::array<double, 9>;

constexpr M3 inverse(const M3& m)
{
    const double a = m[0], b = m[1], c = m[2], d = m[3], e = m[4], f = m[5], g = m[6], h = m[7], i = m[8];
    const double A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    const double det = a * A + b * B + c * C;
    return M3{A / det, -(b * i - c * h) / det, (b * f - c * e) / det,
              B / det, (a * i - c * g) / det,  -(a * f - c * d) / det,
              C / det, -(a * h - b * g) / det, (a * e - b * d) / det};
}

// RGB to XYZ: the primaries' XYZ columns scaled so that RGB (1, 1, 1) is the
// reference white.
constexpr M3 rgbToXyz(const SPrimaries& s)
{
    const M3 p{s.xr / s.yr, s.xg / s.yg, s.xb / s.yb,
               1.0,         1.0,         1.0,
               (1 - s.xr - s.yr) / s.yr, (1 - s.xg - s.yg) / s.yg, (1 - s.xb - s.yb) / s.yb};
    const M3 pi = inverse(p);
    const double S[3] = {pi[0] * s.Xw + pi[1] + pi[2] * s.Zw, pi[3] * s.Xw + pi[4] + pi[5] * s.Zw,
                         pi[6] * s.Xw + pi[7] + pi[8] * s.Zw};
    return M3{p[0] * S[0], p[1] * S[1], p[2] * S[2], p[3] * S[0], p[4] * S[1],
              p[5] * S[2], p[6] * S[0], p[7] * S[1], p[8] * S[2]};
}

template <bool toXyz>
constexpr MP_ColorSpaceTable buildTable()
{
    MP_ColorSpaceTable t{};
    for (int k = 0; k < MP_COLORSPACE_COUNT; ++k) {
        const M3 m = toXyz ? rgbToXyz(kSpaces[k]) : inverse(rgbToXyz(kSpaces[k]));
        for (int j = 0; j < 9; ++j)
            t[k][j] = (float)m[j];
    }
    return t;
}

// Table rows of the colour-space list entries ("Colorspace sRGB", "Adobe",
// "ProPhoto", "Apple", "Best", "Wide Gamut", "Colormatch", "NTSC",
// "PAL/SECAM", "Beta", "Bruce", "CIE", "Don RGB 4", "ECI", "Ekta Space PS5",
// "SMPTE-C").
constexpr int kComboToTable[MP_COLORSPACE_COUNT] = {0, 1, 2, 3, 4, 15, 8, 12, 13, 5, 6, 7, 9, 10, 11, 14};

}  // namespace

constinit const MP_ColorSpaceTable ColorSpacesRGBXYZ = buildTable<true>();
constinit const MP_ColorSpaceTable ColorSpacesXYZRGB = buildTable<false>();

int ColorSpaceTableIndexFromComboIndex(int comboIndex)
{
    return comboIndex >= 0 && comboIndex < MP_COLORSPACE_COUNT ? kComboToTable[comboIndex] : -1;
}

// ---- parameter blocks -------------------------------------------------------------------------
namespace {

// The header every development step starts from: loop step 1, no preview
// scaling, the engine's kernel exponent and luminance weights.
void initParams(MP_Params& P, int loopstep = 1)
{
    std::memset(&P, 0, sizeof(P));
    P.loopstep = loopstep;
    P.previewscalingfactor = 1.0f;
    P.kernel_exponent = MP_UI_GetKernelExponent();
    MP_UI_GetLuminanzConvRGB(&P.lumr, &P.lumg, &P.lumb);
}

// A flat masking curve of full strength.
constexpr float kFlat[6] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};

void printTiming(const char* what, double t0)
{
    std::printf("%11.4f ms %s\n", MP_UI_CalcTimeDifference(t0), what);
    std::fflush(stdout);
}

}  // namespace

void CExposure::RunKernelOnFull(const char* name, MP_Params* params)
{
    OpenCLManager::getInstance()->executeKernel(name, m_uiWidth, m_uiHeight, m_pusBuffer, m_pusBuffer, 6, 6, params,
                                                -1, 0.0f, 0.0f, true, true);
}

// ---- ConvertToExposure ---------------------------------------------------------------------------

bool CExposure::ConvertToExposure(FIBITMAP*& bitmap, float previewLuminance)
{
    // Refused before the pictures are touched: an unreadable bitmap must not
    // turn the exposure into a black one.
    if (!IsSupportedBitmap(bitmap)) {
        PostFileMessage(1, QT_TRANSLATE_NOOP("IExposure", "Datei konnte nicht geladen werden."), 2);
        if (bitmap)
            FreeImage_Unload(bitmap);
        bitmap = nullptr;
        return false;
    }

    ReleasePicturesAndAutomaticMaps();
    if (!CreateBuffer()) {
        FreeImage_Unload(bitmap);
        bitmap = nullptr;
        return false;
    }

    double t0 = MP_UI_GetActualTime();
    const bool converted = own_FreeImage_ConvertToRGB16(bitmap, m_pusBuffer, true);
    printTiming("own_FreeImage_ConvertToRGB16", t0);
    // An 8-bit bitmap is kept until the preview is reduced, as long as no
    // step below changes the picture: the preview is then read from its
    // bytes, half the memory of the converted picture. Every step that
    // changes the picture releases it first, so it never outlives the
    // conversion by more than that.
    // The bitmap goes back off this thread (see bitmaprelease.h).
    struct KeptBitmap {
        FIBITMAP* bitmap = nullptr;
        void release()
        {
            BitmapRelease::Later(bitmap);
            bitmap = nullptr;
        }
        ~KeptBitmap() { release(); }
    } kept;
    // Only a bitmap the conversion read directly (RGB bytes, no working copy).
    const FREE_IMAGE_COLOR_TYPE colours = FreeImage_GetColorType(bitmap);
    if (converted && FreeImage_GetImageType(bitmap) == FIT_BITMAP &&
        (colours == FIC_RGB || colours == FIC_RGBALPHA) &&
        (FreeImage_GetBPP(bitmap) == 24 || FreeImage_GetBPP(bitmap) == 32))
        kept.bitmap = bitmap;
    else
        BitmapRelease::Later(bitmap);
    bitmap = nullptr;
    if (!converted) {  // only a 24-bit working copy that could not be made
        SendOutOfMemMessage();
        return false;
    }

    if (previewLuminance >= 0.0f)
        kept.release();
    ReExposeRAWPrv(previewLuminance);

    const SRawDevelopmentSettings& raw = RawDevelopmentOptions();
    const float s = raw.m_fDenoiseSlider;
    const int quality = raw.GetDenoiseQualityByCheckdState();
    const float W = (float)m_uiWidth;
    const float H = (float)m_uiHeight;

    // High-quality luminance noise reduction, its strength from the noise
    // estimate of the picture.
    if (raw.m_bDenoiseGroup && (quality == 1 || quality == 2)) {
        kept.release();
        const float sigma = MP_UI_CalcOptimizeDeNoiseValue((int)m_uiWidth, (int)m_uiHeight, m_pusBuffer, 2);
        float strength;
        if (raw.m_bDenoiseDark) {
            const float L = MP_UI_GetAverageLuminance(m_pusBuffer, W, H);
            strength = powf(s, 0.12f - 0.04f * (1.0f - L)) * powf(sigma, 0.75f);
        } else {
            strength = powf(s, 0.1f) * powf(sigma, 0.75f);
        }
        strength = MP_clamp(strength, 0.0f, 1.0f);
        std::printf("DeNoiseLumHD -> sigma: %f -> %f\n", sigma, strength);
        MP_Params D;
        initParams(D);
        using namespace DeNoiseLumHDRows;
        MP_ParamRowWriter(D)
            .slider(Sharpness, strength)
            .slider(Quality, quality == 2 ? 0.445f : 0.112f)
            .curve(Mask, kFlat)
            .layer(Layer);
        RunKernelOnFull("MP_calcPixelDeNoiseLumHD", &D);
    }

    if (MP_UI_GetRawDevOnLoadMode() && raw.m_bOptimizeGroup && raw.m_bOptimizeLights) {
        kept.release();
        PrepareOptimizeLights();
    }

    MP_Params P;
    initParams(P);

    if (raw.m_bDenoiseGroup && raw.m_bDenoiseHotPixel) {
        kept.release();
        MP_SettingScope panorama(MP_UI_GetPanoramaMode, MP_UI_SetPanoramaMode, 1);
        PostFileMessage(2, QT_TRANSLATE_NOOP("IExposure", "Hotpixel werden entfernt"), 0);
        using namespace DeNoiseMedianRows;
        MP_ParamRowWriter(P).slider(Sharpness, 1.0f).curve(Mask, kFlat).layer(Layer).clear(Shapes);
        RunKernelOnFull("MP_calcPixelDeNoiseMedian", &P);
    }

    // The combined pre-pass: dark areas (1), white balance (2), noise
    // reduction (4) and colour space (8) in one run.
    using namespace CombinedPrePassRows;
    MP_ParamRowWriter rows(P);
    int F = 0;
    rows.slider(DarkAreas, 0.0f);
    if (raw.m_bOptimizeGroup && raw.m_bOptimizeDarkGrey) {
        PostFileMessage(2, QT_TRANSLATE_NOOP("IExposure", "dunkle Bereiche werden optimiert"), 0);
        rows.slider(DarkAreas, 1.0f);
        F = 1;
    }
    rows.values(WhiteBalance, {1.0f, 1.0f, 1.0f});  // the gains of red, green and blue
    if (raw.m_bWhiteBalanceGroup) {
        PostFileMessage(2, QT_TRANSLATE_NOOP("IExposure", "Weißabgleich wird berechnet"), 0);
        F += 2;
        t0 = MP_UI_GetActualTime();
        float* gains = P.p[WhiteBalance];
        MP_UI_GetWhiteValue(m_pusBuffer, &gains[0], &gains[1], &gains[2], raw.m_fWhiteBalanceTemperature, W, H);
        std::printf("%11.4f ms MP_GetWhiteValue r:%f g:%f b:%f\n", MP_UI_CalcTimeDifference(t0), gains[0], gains[1],
                    gains[2]);
    }
    rows.slider(Denoise, -1.0f);
    if (raw.m_bDenoiseGroup && quality == 0) {
        PostFileMessage(2, QT_TRANSLATE_NOOP("IExposure", "Entrauschen wird berechnet"), 0);
        F += 4;
        rows.slider(Denoise, powf(s, 0.5f));
        if (raw.m_bDenoiseDark) {
            t0 = MP_UI_GetActualTime();
            const float L = MP_UI_GetAverageLuminance(m_pusBuffer, W, H);
            const float p = P.p[Denoise][0];
            rows.slider(Denoise, p + (1.0f - L) * (1.0f - p));  // darker pictures get a stronger reduction
            std::printf("%11.4f ms MP_UI_GetAverageLuminance Lum:%f -> Schärfe:%f\n", MP_UI_CalcTimeDifference(t0), L,
                        P.p[Denoise][0]);
        }
    }
    for (int j = 0; j < 9; ++j) {
        P.p[ToXYZ][j] = ColorSpacesRGBXYZ[0][j];
        P.p[FromXYZ][j] = ColorSpacesXYZRGB[0][j];
    }
    if (raw.m_bColorspaceGroup && raw.m_iColorspaceIndex != 0) {
        const int table = ColorSpaceTableIndexFromComboIndex(raw.m_iColorspaceIndex);
        if (table >= 0) {
            for (int j = 0; j < 9; ++j)
                P.p[FromXYZ][j] = ColorSpacesXYZRGB[table][j];
            F += 8;
        }
    }
    std::fflush(stdout);
    if (F > 0)
        kept.release();
    if (F == 8) {
        RunKernelOnFull("MP_calcPixelColorSpaceConversion", &P);
    } else if (F > 0) {
        MP_SettingScope panorama(MP_UI_GetPanoramaMode, MP_UI_SetPanoramaMode, 1);
        RunKernelOnFull("MP_calcPixelCombinedPrePass", &P);
    }

    // The preview is reduced here whatever follows: an alignment that finds
    // the exposure in place keeps it as it is, so a preview left for the
    // alignment to build would stay black. In bands on all cores: the same
    // rows as the one-thread reduction.
    t0 = MP_UI_GetActualTime();
    if (!kept.bitmap ||
        MP_MT_zoomPreviewPictureFromBitmap8(kept.bitmap, m_pusBufferPrev, (float)m_uiWidthPrev, (float)m_uiHeightPrev,
                                            (float)m_uiWidthPrev, W, H, 0.0f, 0.0f, W, H) != 0)
        MP_MT_zoomPreviewPicture(m_pusBuffer, m_pusBufferPrev, 0, 0, 0, 0, (float)m_uiWidthPrev,
                                 (float)m_uiHeightPrev, (float)m_uiWidthPrev, W, H, 0.0f, 0.0f, W, H);
    kept.release();
    std::printf("%11.4f ms MP_UI_zoomPreviewPicture(%d,%d) to (%d,%d)\n", MP_UI_CalcTimeDifference(t0),
                (int)m_uiWidth, (int)m_uiHeight, (int)m_uiWidthPrev, (int)m_uiHeightPrev);
    std::fflush(stdout);
    return true;
}

// ---- brightness matching to a RAW file's embedded preview ----------------------------------------

void CExposure::ReExposeRAWPrv(float previewLuminance)
{
    if (!(previewLuminance >= 0.0f))
        return;
    MP_SettingScope force(MP_UI_GetCalcForceMode, MP_UI_SetCalcForceMode, 1);
    MP_SettingScope output(MP_UI_GetShowExexcuteKernelOutput, MP_UI_SetShowExexcuteKernelOutput, 0);

    m_fExposureValue = 0.5f;
    const float raw = MeasureFullLuminance();
    const float d = previewLuminance - raw;
    const float slider = MP_clamp(0.5f + MP_sign(d) * 0.5f * powf(MP_fabs(d), 0.175f), 0.01f, 1.0f);
    ReExpose(slider);
    m_fExposureValue = 0.5f;  // the correction becomes part of the loaded picture
    std::printf("Raw:%f, Preview:%f - Slider:%f -> New:%f\n", raw, previewLuminance, slider, m_fAvgLuminance);
    std::fflush(stdout);
}

// ---- light optimisation and the black and white point -------------------------------------------

namespace {

void runBWPoint(CExposure& e, MP_Params& P)
{
    MP_UI_GetMinMaxLuminance(e.m_pusBuffer, &P.lummin, &P.lummax, (float)e.m_uiWidth, (float)e.m_uiHeight);
    OpenCLManager::getInstance()->executeKernel("MP_calcPixelbwpoint", e.m_uiWidth, e.m_uiHeight, e.m_pusBuffer,
                                                e.m_pusBuffer, 6, 6, &P, -1, 0.0f, 0.0f, true, true);
}

void runLightShadow(CExposure& e, MP_Params& P)
{
    const float L = MP_UI_GetAverageLuminanceFull(e.m_pusBuffer, (float)e.m_uiWidth, (float)e.m_uiHeight);
    using namespace LightShadowRows;
    MP_ParamRowWriter(P)
        .slider(ClipHighlights, 1.0f)
        .slider(ClipShadows, 0.0f)
        .slider(AdjustHighlights, 0.5f - 0.5f * L)
        .slider(AdjustShadows, 0.5f)
        .layer(Layer)
        .clear(Shapes);
    OpenCLManager::getInstance()->executeKernel("MP_calcPixelLightShadow", e.m_uiWidth, e.m_uiHeight, e.m_pusBuffer,
                                                e.m_pusBuffer, 6, 6, &P, -1, 0.0f, 0.0f, true, true);
}

}  // namespace

void CExposure::PrepareOptimizeLights()
{
    if (!m_pusBuffer)
        return;
    MP_Params P;
    initParams(P, MP_UI_GetLoopstep());
    runBWPoint(*this, P);
    runLightShadow(*this, P);
    runLightShadow(*this, P);
    runBWPoint(*this, P);
}

void CExposure::PrepareAutomaticBW()
{
    if (!m_pusBuffer)
        return;
    MP_Params P;
    initParams(P, MP_UI_GetLoopstep());
    runBWPoint(*this, P);
}

// ---- development presets by image type ---------------------------------------------------------

namespace {

struct SImageTypePreset {
    const char* label;
    const char* kernels[4];
};

constexpr SImageTypePreset kImageTypes[9] = {
    {"ImageType=1 - Landschaft", {"MP_calcPixelColorContrast"}},
    {"ImageType=2 - Architektur",
     {"MP_calcPixelHistogramEqualize", "MP_calcPixelLocalContrast", "MP_calcPixelSharpen"}},
    {"ImageType=3 - Nachtaufnahme", {"MP_calcPixelGradationLagrange", "MP_calcPixelDeNoiseVariance"}},
    {"ImageType=4 - Portrait", {"MP_calcPixelLocalContrast"}},
    {"ImageType=5 - Alte Gewölbe", {"MP_calcPixelGradationLagrange", "MP_calcPixelLocalContrast"}},
    {"ImageType=6 - Innenaufnahmen", {"MP_calcPixelGradationLagrange", "MP_calcPixelColorContrast"}},
    {"ImageType=7 - Botanik",
     {"MP_calcPixelColorContrast", "MP_calcPixelColorContrast", "MP_calcPixelLocalContrast", "MP_calcPixelSharpen"}},
    {"ImageType=8 - Gewaesser", {"MP_calcPixelGradationLagrange", "MP_calcPixelColorContrast"}},
    {"ImageType=9 - Makroaufnahme",
     {"MP_calcPixelGradationLagrange", "MP_calcPixelColorContrast", "MP_calcPixelSharpen"}},
};

// Moderate parameter rows for the preset chain: an identity-leaning curve in
// row 0 for the gradation, middle slider values elsewhere, normal blending at
// 100 percent in the row after the kernel's parameters.
void presetParams(MP_Params& P, const char* kernel)
{
    initParams(P, MP_UI_GetLoopstep());
    MP_ParamRowWriter rows(P);
    if (std::strcmp(kernel, "MP_calcPixelGradationLagrange") == 0) {
        static constexpr float kIdentity[6] = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
        rows.curve(GradationLagrangeRows::ToneCurve, kIdentity).layer(GradationLagrangeRows::Layer);
    } else if (std::strcmp(kernel, "MP_calcPixelLocalContrast") == 0) {
        using namespace LocalContrastRows;
        rows.slider(Radius, 0.5f).slider(Strength, 0.5f).curve(Mask, kFlat).layer(Layer);
    } else if (std::strcmp(kernel, "MP_calcPixelSharpen") == 0) {
        using namespace SharpenRows;
        rows.slider(Strength, 0.5f).curve(Mask, kFlat).layer(Layer);
    } else if (std::strcmp(kernel, "MP_calcPixelHistogramEqualize") == 0) {
        using namespace HistogramEqualizeRows;
        rows.slider(Strength, 0.5f).layer(Layer);
    } else if (std::strcmp(kernel, "MP_calcPixelColorContrast") == 0) {
        // The blend values (normal, 100) go into its strength row, as the
        // presets have always run it: its strength is 0.
        using namespace ColorContrastRows;
        rows.slider(Radius, 0.5f).layer(Strength);
    } else if (std::strcmp(kernel, "MP_calcPixelDeNoiseVariance") == 0) {
        // The same for its sharpness row.
        using namespace DeNoiseVarianceRows;
        rows.slider(Radius, 0.5f).layer(Sharpness);
    }
}

}  // namespace

void CExposure::PrepareByImageType(int type)
{
    if (type < 1 || type > 9 || !m_pusBuffer)
        return;
    // The image type's own engine modes, the caller's again when it is done.
    MP_SettingScope panorama(MP_UI_GetPanoramaMode, MP_UI_SetPanoramaMode, 1);
    MP_SettingScope iterations(MP_UI_GetTM3dIterations, MP_UI_SetTM3dIterations, 0);
    MP_SettingScope sampleRate(MP_UI_GetKernelSampleRate, MP_UI_SetKernelSampleRate, 0.45f);
    MP_SettingScope exponent(MP_UI_GetKernelExponent, MP_UI_SetKernelExponent);
    if (exponent.saved() < 3.5f)
        MP_UI_SetKernelExponent(3.5f);

    const SImageTypePreset& preset = kImageTypes[type - 1];
    std::printf("%s\n", preset.label);
    std::fflush(stdout);
    PrepareAutomaticBW();
    for (const char* kernel : preset.kernels) {
        if (!kernel)
            break;
        MP_Params P;
        presetParams(P, kernel);
        RunKernelOnFull(kernel, &P);
    }
}
