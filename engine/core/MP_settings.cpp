/*
 * Holds the engine's process-wide state in file-local variables and hands it out through getter
 * and setter functions. Settings from the MP_SETTING_PAIRS list become relaxed atomics whose
 * accessors store and load unchanged values, while the hand-written ones clamp, fall back, scale
 * or normalise first. Two of them depend on others: the calculation mode is chosen from the
 * allocation sizes stored before it, and the image size calculation publishes its divisor as
 * ImageSizeMode. MP_ResetSettingsToLoadValues puts the settings back to their initial values.
 */
#include "core/MP_settings.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace {

// Each setting is read by the band threads while the window's thread may
// change it (a cancel request above all): a plain value read and written so
// is a data race, so each is held in an atomic and read and written whole,
// without ordering anything else.
#define MP_DEFINE_SETTING(name, type, init) std::atomic<type> s_##name{init};
// Expands to one variable per list entry, such as s_BlurMode. It has to stand above the helpers,
// since calcImageSize writes s_ImageSizeMode directly.
MP_SETTING_PAIRS(MP_DEFINE_SETTING)
#undef MP_DEFINE_SETTING

int s_CalcMode = 0;
int s_DeGhostLocalMethod = 0;
float s_TMEdgeProtectExponentSlider = 0.0f;
// Indexed by calculation mode, 0 to 3. MP_UI_SetCalcMode takes 0.0 to mean that the mode cannot be
// used.
double s_maxmemallocsize[4] = {0.0, 0.0, 0.0, 0.0};
float s_PreviewSize = 1.0f;
float s_PreviewScalingFactor = 1.0f;
int s_TM3dIterations = 0;
float s_HDRGammaValue = 1.0f;
int s_CompressionLevel = 0;
float s_GlobalCalculationProgress = 0.0f;
float s_IntegralHDRMultiplier = 1.0f;
int s_POIActive = 0;
float s_POIX = 0.5f, s_POIY = 0.5f, s_POISize = 0.1f;
float s_LuminanzConv[3] = {0.2125f, 0.7154f, 0.0721f};
int s_LineColor = 0x8F8F8F;
int s_FillColor = 0x9F9F9F;
int s_BorderColor = 0x3F3F3F;
uint32_t s_testmode = 0;

inline float clampf(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

bool validMode(int mode) { return mode >= 0 && mode <= 3; }

// Scales each 8-bit channel of a 0xRRGGBB colour, capped at 255.
int scaleColor(int color, int mul, int div)
{
    int r = std::min(255, ((color >> 16) & 0xFF) * mul / div);
    int g = std::min(255, ((color >> 8) & 0xFF) * mul / div);
    int b = std::min(255, (color & 0xFF) * mul / div);
    return (r << 16) | (g << 8) | b;
}

// Halves the three channels in one shift; the mask drops the bit each channel receives from its
// higher neighbour. 0x8F8F8F shifts to 0x47C7C7 and is masked to 0x474747.
int halveColor(int color) { return (color >> 1) & 0x7F7F7F; }

// Halves both sides until neither exceeds 16383 and the area fits, then stores the total divisor:
// 40000 x 20000 becomes 20000 x 10000, then 10000 x 5000, with ImageSizeMode 4. When both sides
// are below 500 the size passes through and ImageSizeMode keeps its previous value, so a small
// picture does not reset it to 1.
void calcImageSize(int w, int h, int* outW, int* outH)
{
    if (w > 499 || h > 499) {
        int mode = 1;
        // The product is taken in double because two large int sides would overflow.
        while (w > 16383 || h > 16383 || (double)w * (double)h > 536870911.0) {
            w /= 2;
            h /= 2;
            mode *= 2;
        }
        s_ImageSizeMode.store(mode, std::memory_order_relaxed);
    }
    if (outW) *outW = w;
    if (outH) *outH = h;
}

}  // namespace

int MP_idealThreadCount = 32;
long long c1, c2, c3, c4, c5, c6, c7, c8, c9;

// The type parameter gives each pair its own signature, matching the declarations the header
// generates from the same list.
#define MP_DEFINE_ACCESSORS(name, type, init)                                              \
    void MP_UI_Set##name(type value) { s_##name.store(value, std::memory_order_relaxed); } \
    type MP_UI_Get##name() { return s_##name.load(std::memory_order_relaxed); }
MP_SETTING_PAIRS(MP_DEFINE_ACCESSORS)
#undef MP_DEFINE_ACCESSORS

int MP_UI_GetCalcMode() { return s_CalcMode; }

// Falls back from 3 to 2 to 1 according to the allocation sizes known at this moment, so these
// must be set first; changing a size later does not revise the mode. With a size for mode 2 only,
// a request for 3 gives 2. Other values leave the mode as it is, so 0 comes only from program load
// or a reset.
void MP_UI_SetCalcMode(int mode)
{
    switch (mode) {
    case 1:
        s_CalcMode = 1;
        break;
    case 2:
        s_CalcMode = s_maxmemallocsize[2] > 0.0 ? 2 : 1;
        break;
    case 3:
        s_CalcMode = s_maxmemallocsize[3] > 0.0 ? 3 : (s_maxmemallocsize[2] > 0.0 ? 2 : 1);
        break;
    default:
        break;
    }
}

int MP_UI_GetDeGhostLocalMethod() { return s_DeGhostLocalMethod; }
void MP_UI_SetDeGhostLocalMethod(int method)
{
    s_DeGhostLocalMethod = method;
    std::printf("DeGhostLocalMethod: %d\n", method);
}

void MP_UI_SetTMEdgeProtectExponentSliderValue(float value) { s_TMEdgeProtectExponentSlider = value; }
float MP_UI_GetTMEdgeProtectExponentSlider() { return s_TMEdgeProtectExponentSlider; }

void MP_UI_SetIdealThreadCount(int count) { MP_idealThreadCount = count < 1 ? 1 : count; }
int MP_UI_GetIdealThreadCount() { return MP_idealThreadCount; }

// Modes outside 0..3 are refused rather than written past the table.
void MP_UI_SetMaxMemAllocSize(int mode, double bytes)
{
    if (validMode(mode))
        s_maxmemallocsize[mode] = bytes;
}

double MP_UI_GetMaxMemAllocSize(int mode) { return validMode(mode) ? s_maxmemallocsize[mode] : 0.0; }

// Counts 12 bytes a pixel: 1,200,000,000 bytes give 100 megapixels.
double MP_UI_GetMegapixelMaxMemAllocSize(int mode) { return MP_UI_GetMaxMemAllocSize(mode) / 12.0 / 1000000.0; }

void MP_UI_SetPreviewSize(float megapixels) { s_PreviewSize = std::max(0.1f, megapixels); }
float MP_UI_GetPreviewSize() { return s_PreviewSize; }

void MP_UI_SetPreviewScalingFactor(float factor)
{
    s_PreviewScalingFactor = factor > 1.0f ? 1.0f : std::max(0.0f, factor);
}
float MP_UI_GetPreviewScalingFactor() { return s_PreviewScalingFactor; }

// Ratio of the longer sides, whatever the orientation: from 6000 x 4000 to 1500 x 1000 gives 0.25.
// The result is neither stored nor limited to 1 here.
float MP_UI_GetPreviewScalingFactorFromResolution(int w1, int h1, int w2, int h2)
{
    return std::max((float)w2, (float)h2) / std::max((float)w1, (float)h1);
}

void MP_UI_SetTM3dIterations(int iterations) { s_TM3dIterations = std::max(0, iterations); }
int MP_UI_GetTM3dIterations() { return s_TM3dIterations; }

void MP_UI_SetHDRGammaValue(float gamma) { s_HDRGammaValue = clampf(gamma, 0.01f, 9.99f); }
float MP_UI_GetHDRGammaValue() { return s_HDRGammaValue; }

void MP_UI_SetCompressionLevel(int level) { s_CompressionLevel = std::clamp(level, 0, 5); }
int MP_UI_GetCompressionLevel() { return s_CompressionLevel; }

void MP_UI_ResetGlobalCalculationProgress() { s_GlobalCalculationProgress = 0.0f; }
// Progress only rises: after 0.6, a report of 0.4 leaves 0.6. A new computation therefore has to
// call the reset first.
void MP_UI_SetGlobalCalculationProgress(float progress)
{
    s_GlobalCalculationProgress = std::max(s_GlobalCalculationProgress, clampf(progress, 0.0f, 1.0f));
}
float MP_UI_GetGlobalCalculationProgress() { return clampf(s_GlobalCalculationProgress, 0.0f, 1.0f); }

void MP_UI_SetIntegralHDRMultiplier(float value) { s_IntegralHDRMultiplier = clampf(value, 0.0f, 31.0f); }
float MP_UI_GetIntegralHDRMultiplier() { return s_IntegralHDRMultiplier; }

void MP_UI_SetPOIData(int active, float x, float y, float size)
{
    s_POIActive = active;
    s_POIX = clampf(x, 0.0f, 1.0f);
    s_POIY = clampf(y, 0.0f, 1.0f);
    s_POISize = clampf(size, 0.0f, 1.0f);
}

// Null pointers skip the values a caller does not want.
void MP_UI_GetPOIData(int* active, float* x, float* y, float* size)
{
    if (active) *active = s_POIActive;
    if (x) *x = s_POIX;
    if (y) *y = s_POIY;
    if (size) *size = s_POISize;
}

void MP_UI_SetLuminanzConv(int type)
{
    switch (type) {
    case 1: s_LuminanzConv[0] = 0.3333f; s_LuminanzConv[1] = 0.3334f; s_LuminanzConv[2] = 0.3333f; break;
    case 2: s_LuminanzConv[0] = 0.2125f; s_LuminanzConv[1] = 0.7154f; s_LuminanzConv[2] = 0.0721f; break;
    case 3: s_LuminanzConv[0] = 0.299f; s_LuminanzConv[1] = 0.587f; s_LuminanzConv[2] = 0.114f; break;
    default: break;
    }
}

void MP_UI_GetLuminanzConvFromType(int type, float* r, float* g, float* b)
{
    float v[3];
    switch (type) {
    case 1: v[0] = 0.3333f; v[1] = 0.3333f; v[2] = 0.3333f; break;
    case 2: v[0] = 0.2125f; v[1] = 0.7154f; v[2] = 0.0721f; break;
    case 3: v[0] = 0.299f; v[1] = 0.587f; v[2] = 0.114f; break;
    default: return;
    }
    if (r) *r = v[0];
    if (g) *g = v[1];
    if (b) *b = v[2];
}

// Divides by the sum, so 2, 1, 1 becomes 0.5, 0.25, 0.25. A sum of zero or less leaves the weights
// unchanged, which avoids a division by zero. The pointers must not be null.
void MP_NormaliseLuminanzConvRGB(float* r, float* g, float* b)
{
    const float sum = *r + *g + *b;
    if (sum > 0.0f) {
        *r /= sum;
        *g /= sum;
        *b /= sum;
    }
}

void MP_UI_SetLuminanzConvRGB(float r, float g, float b)
{
    MP_NormaliseLuminanzConvRGB(&r, &g, &b);
    s_LuminanzConv[0] = r;
    s_LuminanzConv[1] = g;
    s_LuminanzConv[2] = b;
}

void MP_UI_GetLuminanzConvRGB(float* r, float* g, float* b)
{
    if (r) *r = s_LuminanzConv[0];
    if (g) *g = s_LuminanzConv[1];
    if (b) *b = s_LuminanzConv[2];
}

// Mixes 70 percent of a fixed colour with 30 percent of the background, channel by channel in
// integers. Over the initial background 0x2E2E2E, red is (70 * 255 + 30 * 46) / 100 = 192, and the
// whole colour is 0xC06A29.
int MP_UI_GetSliderIsChangedColor()
{
    const int c = 0xFF8528;
    // Read once, so the three channels come from the same background even if another thread
    // changes it meanwhile.
    const int bg = s_BackgroundColor;
    int out = 0;
    for (int shift = 16; shift >= 0; shift -= 8) {
        int cc = (c >> shift) & 0xFF;
        int bb = (bg >> shift) & 0xFF;
        out |= ((70 * cc + 30 * bb) / 100) << shift;
    }
    return out;
}

void MP_UI_SetLineColor(int color) { s_LineColor = color; }
// Mode 0 halves the stored colour, 2 multiplies it by 1.5 and 3 by 3; other modes return it
// unchanged. From 0x8F (143) a channel becomes 71, 214 or, capped, 255.
int MP_UI_GetLineColor(int mode)
{
    switch (mode) {
    case 0: return halveColor(s_LineColor);
    case 2: return scaleColor(s_LineColor, 150, 100);
    case 3: return scaleColor(s_LineColor, 3, 1);
    default: return s_LineColor;
    }
}

void MP_UI_SetFillColor(int color) { s_FillColor = color; }
int MP_UI_GetFillColor(int mode)
{
    switch (mode) {
    case 0: return halveColor(s_FillColor);
    case 2: return scaleColor(s_FillColor, 150, 100);
    default: return s_FillColor;
    }
}

void MP_UI_SetBorderColor(int color) { s_BorderColor = color; }
int MP_UI_GetBorderColor(int mode)
{
    switch (mode) {
    case 0: return halveColor(s_BorderColor);
    case 2: return scaleColor(s_BorderColor, 150, 100);
    default: return s_BorderColor;
    }
}

void MP_UI_CalcImageSize(int w, int h, int* outW, int* outH) { calcImageSize(w, h, outW, outH); }
void MP_UI_CalcImageSizeSigned(int w, int h, int* outW, int* outH) { calcImageSize(w, h, outW, outH); }

void MP_UI_SetTestMode(unsigned bit)
{
    // Shifting a 32-bit value by 32 or more is undefined, so larger bit numbers are ignored.
    if (bit <= 31)
        s_testmode |= (1u << bit);
}
void MP_UI_SetTestModeAbsolut(int mask) { s_testmode = (uint32_t)mask; }
// Returns the bit in its place, not 1: bit 3 gives 8 and bit 31 a negative number. Compare the
// result with zero.
int MP_UI_GetTestMode(unsigned bit) { return bit <= 31 ? (int)(s_testmode & (1u << bit)) : 0; }

void MP_C1C9_CLEAR() { c1 = c2 = c3 = c4 = c5 = c6 = c7 = c8 = c9 = 0; }
void MP_C1C9_PRINT()
{
    const long long* v[9] = {&c1, &c2, &c3, &c4, &c5, &c6, &c7, &c8, &c9};
    for (int i = 0; i < 9; ++i)
        std::printf("c%d:%lld\r\n", i + 1, *v[i]);
}

// The listed settings take their values from the macro list, but the others repeat their
// initialisers by hand, so a changed or added default must be entered here too. The counters c1 to
// c9 are left alone.
void MP_ResetSettingsToLoadValues()
{
#define MP_RESET_SETTING(name, type, init) s_##name.store(init, std::memory_order_relaxed);
    MP_SETTING_PAIRS(MP_RESET_SETTING)
#undef MP_RESET_SETTING
    s_CalcMode = 0;
    s_DeGhostLocalMethod = 0;
    s_TMEdgeProtectExponentSlider = 0.0f;
    for (double& m : s_maxmemallocsize) m = 0.0;
    s_PreviewSize = 1.0f;
    s_PreviewScalingFactor = 1.0f;
    s_TM3dIterations = 0;
    s_HDRGammaValue = 1.0f;
    s_CompressionLevel = 0;
    s_GlobalCalculationProgress = 0.0f;
    s_IntegralHDRMultiplier = 1.0f;
    s_POIActive = 0;
    s_POIX = 0.5f;
    s_POIY = 0.5f;
    s_POISize = 0.1f;
    s_LuminanzConv[0] = 0.2125f;
    s_LuminanzConv[1] = 0.7154f;
    s_LuminanzConv[2] = 0.0721f;
    s_LineColor = 0x8F8F8F;
    s_FillColor = 0x9F9F9F;
    s_BorderColor = 0x3F3F3F;
    s_testmode = 0;
    MP_idealThreadCount = 32;
}
