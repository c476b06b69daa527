// The engine's process-wide settings, each behind a pair of plain accessors.
#pragma once

#include <cstdint>
#include <type_traits>

// Plain pairs (name, type, value at program load): the setter stores its
// argument unchanged.
#define MP_SETTING_PAIRS(X)                                                      \
    X(BlurMode, int, 0)                                                             \
    X(CalcForceMode, int, 0)                                                        \
    X(PreviewScaleMode, int, 0)                                                     \
    X(KernelExponent, float, 1.0f)                                                     \
    X(Loopstep, int, 1)                                                             \
    X(LatitudeOptimizeExponent, float, 1.7f)                                           \
    X(ShowExexcuteKernelOutput, int, 1)                                             \
    X(AlignMeshSmooth, int, 1)                                                      \
    X(AlignMultiPassMode, int, 0)                                                   \
    X(CalculationQuality, float, 0.5f)                                                 \
    X(DisplayQualityMode, int, 0)                                                   \
    X(LimitPixelMode, int, 0)                                                       \
    X(HeatmapMode, int, 0)                                                          \
    X(KernelSampleRate, float, 0.5f)                                                   \
    X(AnimCount, float, 0.0f)                                                          \
    X(PanoramaMode, int, 0)                                                         \
    X(RadiusDisplayMode, int, 0)                                                    \
    X(ImageSizeMode, int, 1)                                                        \
    X(LoadedIsHDRMode, int, 1)                                                      \
    X(DeGhostLocalMode, int, 0)                                                     \
    X(HDRNormalizeMode, int, 0)                                                     \
    X(RawDevOnLoadMode, int, 0)                                                     \
    X(AskForSaveProjectMode, int, 0)                                                \
    X(BufferCompressionMode, int, 0)                                                \
    X(UseMultithreadingMode, int, 0)                                                \
    X(SuppressAutoSyntheticsMode, int, 0)                                           \
    X(FilmTypeAfterPPMode, int, 0)                                                  \
    X(AnimMode, int, 0)                                                             \
    X(AnimModeFrameTime, float, 0.0f)                                                  \
    X(KeyPressedMode, int, 0)                                                       \
    X(PixelPerKernelPack, int, 8192)                                                   \
    X(ActualRadiusSize, float, 1.0f)                                                   \
    X(DisplayGammaHDRMode, int, 0)                                                  \
    X(BackgroundColor, int, 0x2E2E2E)                                                      \
    X(HighlightColor, int, 0xFFFFFF)                                                       \
    X(HighlightOpacity, float, 0.0f)                                                   \
    X(TonemappingMultipleMode, int, 0)                                              \
    X(IsHDRLuminanceBalanceNeeded, int, 0)                                          \
    X(IsCalculatingMode, int, 0)                                                    \
    X(IsCalculatingCancelRequest, int, 0)                                           \
    X(PPFinishedMode, int, 0)                                                       \
    X(IsBatchMode, int, 0)                                                          \
    X(PPStencilCopyMode, int, 0)                                                    \
    X(PPSelectiveCalcMode, int, 0)                                                  \
    X(SaveTimeLineMode, int, 0)                                                     \
    X(BrushTypeMode, int, 0)                                                        \
    X(PainterPanoramaMode, int, 0)                                                  \
    X(ShowNoiseAreaMode, int, 0)                                                    \
    X(ShowSmartNoiseTextMode, int, 0)                                               \
    X(ShowPreviewGenerationMode, int, 0)                                            \
    X(PreviewGenerationProgress, float, 0.0f)                                          \
    X(PreviewGenerationProgressTime, float, 0.0f)                                      \
    X(CreateHistoryMode, int, 1)                                                    \
    X(TMEdgeProtectExponent, float, 1.0f)                                              \
    X(AdaptiveLumPerPixelMode, int, 0)                                              \
    X(IntegralHDRFusionMetric, int, 0)                                              \
    X(POIAllowMode, int, 0)                                                         \
    X(RandomSeed, int, 2134756169)

#define MP_DECLARE_SETTING_PAIR(name, type, load) \
    void MP_UI_Set##name(type value);       \
    type MP_UI_Get##name();
MP_SETTING_PAIRS(MP_DECLARE_SETTING_PAIR)
#undef MP_DECLARE_SETTING_PAIR

// Holds a process-wide setting (panorama mode, console output, real time ...)
// for the length of a scope: takes the value it has on entry, optionally sets
// a new one, and puts the entry value back when the scope ends, on every
// return and when an exception leaves it. A step that changes a mode for
// itself must not leave it changed for the next one.
//     MP_SettingScope panorama(MP_UI_GetPanoramaMode, MP_UI_SetPanoramaMode, 1);
template <typename T>
class MP_SettingScope {
public:
    // Keeps the current value; the scope may change it freely.
    MP_SettingScope(T (*get)(), void (*set)(T)) : m_set(set), m_saved(get()) {}
    // Keeps the current value and sets `value` for the scope.
    MP_SettingScope(T (*get)(), void (*set)(T), std::type_identity_t<T> value) : MP_SettingScope(get, set)
    {
        set(value);
    }
    ~MP_SettingScope() { m_set(m_saved); }
    MP_SettingScope(const MP_SettingScope&) = delete;
    MP_SettingScope& operator=(const MP_SettingScope&) = delete;

    // The value the setting had when the scope began.
    T saved() const { return m_saved; }

private:
    void (*m_set)(T);
    T m_saved;
};

// The current calculation mode (1 CPU, 2 OpenCL on a CPU device, 3 on a GPU).
int MP_UI_GetCalcMode();
void MP_UI_SetCalcMode(int mode);

// The local de-ghosting method; its setter belongs to the de-ghosting code.
int MP_UI_GetDeGhostLocalMethod();
void MP_UI_SetDeGhostLocalMethod(int method);

void MP_UI_SetTMEdgeProtectExponentSliderValue(float value);
float MP_UI_GetTMEdgeProtectExponentSlider();

void MP_UI_SetIdealThreadCount(int count);
int MP_UI_GetIdealThreadCount();
extern int MP_idealThreadCount;

void MP_UI_SetMaxMemAllocSize(int mode, double bytes);
double MP_UI_GetMaxMemAllocSize(int mode);
double MP_UI_GetMegapixelMaxMemAllocSize(int mode);

void MP_UI_SetPreviewSize(float megapixels);
float MP_UI_GetPreviewSize();
void MP_UI_SetPreviewScalingFactor(float factor);
float MP_UI_GetPreviewScalingFactor();
float MP_UI_GetPreviewScalingFactorFromResolution(int w1, int h1, int w2, int h2);

void MP_UI_SetTM3dIterations(int iterations);
int MP_UI_GetTM3dIterations();
void MP_UI_SetHDRGammaValue(float gamma);
float MP_UI_GetHDRGammaValue();
void MP_UI_SetCompressionLevel(int level);
int MP_UI_GetCompressionLevel();

void MP_UI_ResetGlobalCalculationProgress();
void MP_UI_SetGlobalCalculationProgress(float progress);
float MP_UI_GetGlobalCalculationProgress();

void MP_UI_SetIntegralHDRMultiplier(float value);
float MP_UI_GetIntegralHDRMultiplier();

void MP_UI_SetPOIData(int active, float x, float y, float size);
void MP_UI_GetPOIData(int* active, float* x, float* y, float* size);

void MP_UI_SetLuminanzConv(int type);
void MP_UI_GetLuminanzConvFromType(int type, float* r, float* g, float* b);
void MP_UI_SetLuminanzConvRGB(float r, float g, float b);
// The weights as MP_UI_SetLuminanzConvRGB stores them (scaled to sum 1).
void MP_NormaliseLuminanzConvRGB(float* r, float* g, float* b);
void MP_UI_GetLuminanzConvRGB(float* r, float* g, float* b);

int MP_UI_GetSliderIsChangedColor();
void MP_UI_SetLineColor(int color);
int MP_UI_GetLineColor(int mode);
void MP_UI_SetFillColor(int color);
int MP_UI_GetFillColor(int mode);
void MP_UI_SetBorderColor(int color);
int MP_UI_GetBorderColor(int mode);

void MP_UI_CalcImageSize(int w, int h, int* outW, int* outH);
void MP_UI_CalcImageSizeSigned(int w, int h, int* outW, int* outH);

void MP_UI_SetTestMode(unsigned bit);
void MP_UI_SetTestModeAbsolut(int mask);
int MP_UI_GetTestMode(unsigned bit);

extern long long c1, c2, c3, c4, c5, c6, c7, c8, c9;
void MP_C1C9_CLEAR();
void MP_C1C9_PRINT();

// Restores every setting to its value at program load (tests only: the
// state is process-wide and a fresh process is the normal way to get it).
void MP_ResetSettingsToLoadValues();
