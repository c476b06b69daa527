/*
 * Drives the engine settings through their set and get functions and pins load values, limits,
 * fallbacks and derived results. The settings are shared state behind free functions, so within a
 * test each expectation depends on the calls made before it. Tests that read before they write
 * rely on the settings being at their load values when the body starts. Most setters are checked
 * by reading back through the matching getter, while image size, colours and preview scale are
 * checked on the results worked out from their input or from the current settings.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "EngineFixture.h"
#include "core/MP_calc.h"

class SettingsTest : public EngineTest {};

// Nothing is set first, so a changed load value fails here even when its setter and getter still
// agree.
TEST_F(SettingsTest, LoadValuesOfPlainPairs)
{
    EXPECT_EQ(MP_UI_GetBlurMode(), 0);
    EXPECT_FLOAT_EQ(MP_UI_GetKernelExponent(), 1.0f);
    EXPECT_FLOAT_EQ(MP_UI_GetKernelSampleRate(), 0.5f);
    EXPECT_EQ(MP_UI_GetLoadedIsHDRMode(), 1);
    EXPECT_EQ(MP_UI_GetPixelPerKernelPack(), 8192);
    EXPECT_EQ(MP_UI_GetBackgroundColor(), 0x2E2E2E);
    EXPECT_EQ(MP_UI_GetCreateHistoryMode(), 1);
    EXPECT_EQ(MP_UI_GetImageSizeMode(), 1);
    EXPECT_EQ(MP_UI_GetRandomSeed(), 2134756169);
    EXPECT_FLOAT_EQ(MP_UI_GetHDRGammaValue(), 1.0f);
    EXPECT_EQ(MP_UI_GetLineColor(1), 0x8F8F8F);
    float r, g, b;
    // The three load weights add up to 1, so a grey pixel keeps its brightness.
    MP_UI_GetLuminanzConvRGB(&r, &g, &b);
    EXPECT_FLOAT_EQ(r, 0.2125f);
    EXPECT_FLOAT_EQ(g, 0.7154f);
    EXPECT_FLOAT_EQ(b, 0.0721f);
}

TEST_F(SettingsTest, PlainPairsStoreUnchanged)
{
    // The sample rate and background colour stored here differ from the load values tested above,
    // so a setter that did nothing would be noticed.
    MP_UI_SetPanoramaMode(1);
    MP_UI_SetKernelSampleRate(0.65f);
    MP_UI_SetBackgroundColor(0x123456);
    EXPECT_EQ(MP_UI_GetPanoramaMode(), 1);
    EXPECT_FLOAT_EQ(MP_UI_GetKernelSampleRate(), 0.65f);
    EXPECT_EQ(MP_UI_GetBackgroundColor(), 0x123456);
}

// The settings that other parts only write (the animation frame time, the
// style's highlight, the finished flag, the noise displays): each keeps its
// value at load and gives back what was stored.
TEST_F(SettingsTest, WriteOnlySettingsKeepWhatIsStored)
{
    EXPECT_FLOAT_EQ(MP_UI_GetAnimModeFrameTime(), 0.0f);
    EXPECT_EQ(MP_UI_GetHighlightColor(), 0xFFFFFF);
    EXPECT_FLOAT_EQ(MP_UI_GetHighlightOpacity(), 0.0f);
    EXPECT_EQ(MP_UI_GetPPFinishedMode(), 0);
    EXPECT_EQ(MP_UI_GetShowNoiseAreaMode(), 0);
    EXPECT_EQ(MP_UI_GetShowSmartNoiseTextMode(), 0);
    MP_UI_SetAnimModeFrameTime(41.5f);
    MP_UI_SetHighlightColor(0x10A0F0);
    MP_UI_SetHighlightOpacity(0.35f);
    MP_UI_SetPPFinishedMode(1);
    // The value 2 must come back as 2: this mode is not reduced to on and off.
    MP_UI_SetShowNoiseAreaMode(2);
    MP_UI_SetShowSmartNoiseTextMode(1);
    EXPECT_FLOAT_EQ(MP_UI_GetAnimModeFrameTime(), 41.5f);
    EXPECT_EQ(MP_UI_GetHighlightColor(), 0x10A0F0);
    EXPECT_FLOAT_EQ(MP_UI_GetHighlightOpacity(), 0.35f);
    EXPECT_EQ(MP_UI_GetPPFinishedMode(), 1);
    EXPECT_EQ(MP_UI_GetShowNoiseAreaMode(), 2);
    EXPECT_EQ(MP_UI_GetShowSmartNoiseTextMode(), 1);
}

TEST_F(SettingsTest, ClampingSetters)
{
    // Plain function pointers let one loop run over many settings; `in` is what gets stored and
    // `out` what must be read back.
    struct FloatCase { void (*set)(float); float (*get)(); float in, out; };
    const FloatCase floats[] = {
        {MP_UI_SetPreviewSize, MP_UI_GetPreviewSize, 0.0f, 0.1f},
        {MP_UI_SetPreviewSize, MP_UI_GetPreviewSize, 3.0f, 3.0f},
        {MP_UI_SetPreviewScalingFactor, MP_UI_GetPreviewScalingFactor, 1.5f, 1.0f},
        {MP_UI_SetPreviewScalingFactor, MP_UI_GetPreviewScalingFactor, -2.0f, 0.0f},
        {MP_UI_SetHDRGammaValue, MP_UI_GetHDRGammaValue, 0.0f, 0.01f},
        {MP_UI_SetHDRGammaValue, MP_UI_GetHDRGammaValue, 12.0f, 9.99f},
        {MP_UI_SetIntegralHDRMultiplier, MP_UI_GetIntegralHDRMultiplier, 40.0f, 31.0f},
        {MP_UI_SetIntegralHDRMultiplier, MP_UI_GetIntegralHDRMultiplier, -1.0f, 0.0f},
    };
    // Rows for the same setting follow each other without a reset. That works because each row
    // stores before it reads, and a clamp depends on the new value only.
    for (const auto& c : floats) {
        c.set(c.in);
        EXPECT_FLOAT_EQ(c.get(), c.out) << c.in;
    }
    struct IntCase { void (*set)(int); int (*get)(); int in, out; };
    // The compression level is held between 0 and 5, so 9 becomes 5 and -1 becomes 0. The thread
    // count has a lower limit of 1, since 0 threads could do no work.
    const IntCase ints[] = {
        {MP_UI_SetCompressionLevel, MP_UI_GetCompressionLevel, 9, 5},
        {MP_UI_SetCompressionLevel, MP_UI_GetCompressionLevel, -1, 0},
        {MP_UI_SetCompressionLevel, MP_UI_GetCompressionLevel, 3, 3},
        {MP_UI_SetTM3dIterations, MP_UI_GetTM3dIterations, -4, 0},
        {MP_UI_SetIdealThreadCount, MP_UI_GetIdealThreadCount, 0, 1},
        {MP_UI_SetIdealThreadCount, MP_UI_GetIdealThreadCount, -3, 1},
        {MP_UI_SetIdealThreadCount, MP_UI_GetIdealThreadCount, 12, 12},
    };
    for (const auto& c : ints) {
        c.set(c.in);
        EXPECT_EQ(c.get(), c.out) << c.in;
    }
}

// A calculation mode can be chosen only once a memory size is known for it. The order of the steps
// matters, as each size added here changes what the same request for mode 3 gives.
TEST_F(SettingsTest, CalcModeFallsBackToModesWithMemory)
{
    MP_UI_SetMaxMemAllocSize(1, 1073741824.0);
    // Only mode 1 has been given memory, so the request for 3 ends at 1. Once mode 2 has a size
    // the same request ends at 2, and with a size for 3 it is finally granted.
    MP_UI_SetCalcMode(3);
    EXPECT_EQ(MP_UI_GetCalcMode(), 1);
    MP_UI_SetMaxMemAllocSize(2, 1000.0);
    MP_UI_SetCalcMode(3);
    EXPECT_EQ(MP_UI_GetCalcMode(), 2);
    MP_UI_SetCalcMode(7);
    EXPECT_EQ(MP_UI_GetCalcMode(), 2);
    MP_UI_SetMaxMemAllocSize(3, 1000.0);
    MP_UI_SetCalcMode(3);
    EXPECT_EQ(MP_UI_GetCalcMode(), 3);
    // The size is divided by 12e6, which gives about 89.48 for 1073741824.
    EXPECT_NEAR(MP_UI_GetMegapixelMaxMemAllocSize(1), 1073741824.0 / 12e6, 1e-9);
    // Modes outside the table are refused, never written.
    MP_UI_SetMaxMemAllocSize(4, 5.0);
    // Reading an index outside the table must give 0 rather than a neighbouring value, for -1 as
    // well as for 4.
    MP_UI_SetMaxMemAllocSize(-1, 5.0);
    EXPECT_EQ(MP_UI_GetMaxMemAllocSize(4), 0.0);
    EXPECT_EQ(MP_UI_GetMaxMemAllocSize(-1), 0.0);
}

TEST_F(SettingsTest, GlobalProgressNeverGoesBackUntilReset)
{
    MP_UI_SetGlobalCalculationProgress(0.6f);
    // A lower value is dropped, so the progress stays at 0.6. A value above 1 is cut to 1, after
    // which no store can change it until the reset.
    MP_UI_SetGlobalCalculationProgress(0.4f);
    EXPECT_FLOAT_EQ(MP_UI_GetGlobalCalculationProgress(), 0.6f);
    MP_UI_SetGlobalCalculationProgress(7.0f);
    EXPECT_FLOAT_EQ(MP_UI_GetGlobalCalculationProgress(), 1.0f);
    // Without the reset the 0.4 below would be ignored, because the stored progress is already 1.
    MP_UI_ResetGlobalCalculationProgress();
    MP_UI_SetGlobalCalculationProgress(0.4f);
    EXPECT_FLOAT_EQ(MP_UI_GetGlobalCalculationProgress(), 0.4f);
}

TEST_F(SettingsTest, LuminanceWeights)
{
    // The weights are divided by their sum: 2, 2 and 4 add up to 8 and give 0.25, 0.25 and 0.5.
    MP_UI_SetLuminanzConvRGB(2, 2, 4);
    float r, g, b;
    MP_UI_GetLuminanzConvRGB(&r, &g, &b);
    EXPECT_FLOAT_EQ(r, 0.25f);
    EXPECT_FLOAT_EQ(g, 0.25f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    // A sum of 0 can't be divided by. The exact comparison with 0 would also fail on a NaN from
    // such a division.
    MP_UI_SetLuminanzConvRGB(0, 0, 0);
    MP_UI_GetLuminanzConvRGB(&r, &g, &b);
    EXPECT_EQ(r + g + b, 0.0f);
    MP_UI_SetLuminanzConv(1);
    MP_UI_GetLuminanzConvRGB(&r, &g, &b);
    EXPECT_FLOAT_EQ(g, 0.3334f);
    MP_UI_SetLuminanzConv(9);  // no change
    // Null outputs are skipped, so a caller can ask for one channel. Red still has the value of
    // type 1, which shows that type 9 changed nothing.
    MP_UI_GetLuminanzConvRGB(&r, nullptr, nullptr);
    EXPECT_FLOAT_EQ(r, 0.3333f);
    float tr = -1, tg = -1, tb = -1;
    // The lookup by type gives 0.3333 for green where the setter stores 0.3334 for the same type.
    // Sharing one table between them would change one of the two results.
    MP_UI_GetLuminanzConvFromType(1, &tr, &tg, &tb);
    EXPECT_FLOAT_EQ(tg, 0.3333f);
    MP_UI_GetLuminanzConvFromType(3, &tr, nullptr, &tb);
    EXPECT_FLOAT_EQ(tr, 0.299f);
    EXPECT_FLOAT_EQ(tb, 0.114f);
    // The -1 is a marker: type 0 must leave the outputs alone, so it has to survive the call.
    tr = -1;
    MP_UI_GetLuminanzConvFromType(0, &tr, &tg, &tb);
    EXPECT_EQ(tr, -1.0f);
}

TEST_F(SettingsTest, DerivedColours)
{
    // Per channel the line colours climb from 0x47 through 0x8F to 0xD6. One more step of that
    // size would pass 0xFF, so index 3 is plain white.
    EXPECT_EQ(MP_UI_GetLineColor(2), 0xD6D6D6);
    EXPECT_EQ(MP_UI_GetLineColor(3), 0xFFFFFF);
    EXPECT_EQ(MP_UI_GetLineColor(0), 0x474747);
    EXPECT_EQ(MP_UI_GetSliderIsChangedColor(), 0xC06A29);
    EXPECT_EQ(MP_UI_GetFillColor(0), 0x4F4F4F);
    EXPECT_EQ(MP_UI_GetFillColor(3), 0x9F9F9F);
    EXPECT_EQ(MP_UI_GetBorderColor(2), 0x5E5E5E);
}

TEST_F(SettingsTest, CalcImageSize)
{
    // `mode0` is set before the call and `mode` is expected after it. Starting from 7, which none
    // of the resizing rows end with, shows whether the call wrote the mode.
    struct Case { int w, h, mode0, outW, outH, mode; };
    // Both sides are divided by the same number, which becomes the mode: 20000 by 100 is halved to
    // 10000 by 50 with mode 2, and 40000 by 30000 is quartered with mode 4. The 600 by 400 image
    // keeps its size but sets mode 1, while 400 by 300 leaves the mode as it was.
    const Case cases[] = {
        {400, 300, 7, 400, 300, 7},
        {20000, 100, 7, 10000, 50, 2},
        {40000, 30000, 7, 10000, 7500, 4},
        {600, 400, 7, 600, 400, 1},
    };
    for (const Case& c : cases) {
        MP_UI_SetImageSizeMode(c.mode0);
        int w = 0, h = 0;
        MP_UI_CalcImageSize(c.w, c.h, &w, &h);
        EXPECT_EQ(w, c.outW);
        EXPECT_EQ(h, c.outH);
        EXPECT_EQ(MP_UI_GetImageSizeMode(), c.mode);
        // The first call may have changed the mode, so it is put back to give the signed variant
        // the same start.
        MP_UI_SetImageSizeMode(c.mode0);
        MP_UI_CalcImageSizeSigned(c.w, c.h, &w, &h);
        EXPECT_EQ(w, c.outW);
    }
}

TEST_F(SettingsTest, PointOfInterestAndTestMask)
{
    // The two coordinates are held between 0 and 1, so 1.5 reads back as 1 and -0.2 as 0.
    MP_UI_SetPOIData(1, 1.5f, -0.2f, 0.3f);
    int a = 0;
    float x = 0, y = 0, s = 0;
    MP_UI_GetPOIData(&a, &x, &y, &s);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 0.0f);
    EXPECT_FLOAT_EQ(s, 0.3f);
    // Each output may be null; this call only has to return.
    MP_UI_GetPOIData(nullptr, nullptr, nullptr, nullptr);

    // Modes are bits of one mask. Mode 3 sets bit 3 and the getter returns the bit's own value, 8,
    // not 1. Mode 40 has no bit in the mask, so setting it adds nothing and reading it gives 0.
    MP_UI_SetTestMode(3);
    MP_UI_SetTestMode(40);
    EXPECT_EQ(MP_UI_GetTestMode(3), 8);
    EXPECT_EQ(MP_UI_GetTestMode(2), 0);
    EXPECT_EQ(MP_UI_GetTestMode(40), 0);
    // This setter replaces the whole mask instead of adding a bit, so 0 switches the modes off
    // together.
    MP_UI_SetTestModeAbsolut(0);
    EXPECT_EQ(MP_UI_GetTestMode(3), 0);
}

TEST_F(SettingsTest, PreviewScalingFactorFromResolution)
{
    EXPECT_FLOAT_EQ(MP_UI_GetPreviewScalingFactorFromResolution(4000, 3000, 1000, 750), 0.25f);
    // The longer sides are compared whatever the orientation: 500 of the preview over 4000 of the
    // image gives 0.125. Width over width would give about 0.167.
    EXPECT_FLOAT_EQ(MP_UI_GetPreviewScalingFactorFromResolution(3000, 4000, 500, 200), 0.125f);
}

TEST_F(SettingsTest, DiagnosticCountersPrint)
{
    c1 = 5;
    c9 = -2;
    // The capture has to begin before the print, and the captured text can be fetched once only.
    testing::internal::CaptureStdout();
    MP_C1C9_PRINT();
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("c1:5\r\n"), std::string::npos);
    EXPECT_NE(out.find("c9:-2\r\n"), std::string::npos);
    // The counters are globals that outlive the test, so they are also left at 0 for whatever runs
    // next.
    MP_C1C9_CLEAR();
    EXPECT_EQ(c1, 0);
    EXPECT_EQ(c9, 0);
}
