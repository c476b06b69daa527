/*
 * Checks the bridge between FreeImage bitmaps and the engine's 16-bit RGB buffers in both
 * directions, for 8-bit, 16-bit and float pictures. Bitmaps store their rows bottom-up and 8-bit
 * pixels blue first, while the buffers run top-down and red first, so most expectations mirror the
 * row and reverse the channels. Later tests compare combined paths with separate steps: conversion
 * that also samples luminance sums, a preview reduced straight from the bitmap, and conversion one
 * row at a time. Refused calls must return their error code and leave the buffers as they were.
 */
#include <gtest/gtest.h>

#include <FreeImage.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "core/MP_calc.h"
#include "blocks/MP_calc_freeimage.h"

namespace {

// Lets unique_ptr release bitmaps through FreeImage, which allocated them. Tests can then leave
// early on a failed ASSERT without leaking.
struct BitmapDeleter {
    void operator()(FIBITMAP* b) const { FreeImage_Unload(b); }
};
using Bitmap = std::unique_ptr<FIBITMAP, BitmapDeleter>;

// The bit depth matters for FIT_BITMAP alone, where the caller has to give it. For the other types
// used here the type itself fixes the pixel size.
Bitmap makeBitmap(FREE_IMAGE_TYPE type, int w, int h, int bpp = 0)
{
    return Bitmap(type == FIT_BITMAP ? FreeImage_Allocate(w, h, bpp) : FreeImage_AllocateT(type, w, h));
}

float* floatRow(FIBITMAP* b, int i) { return (float*)FreeImage_GetScanLine(b, i); }

// A float bitmap whose channel (x, bitmap row i, c) is f(x, i, c).
template <class F>
Bitmap floatBitmap(int w, int h, F f)
{
    Bitmap b = makeBitmap(FIT_RGBF, w, h);
    for (int i = 0; i < h; ++i)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                floatRow(b.get(), i)[x * 3 + c] = f(x, i, c);
    return b;
}

// Converts a float bitmap with its real pitch. The bitmap may be changed by the call, because
// values that are not usable are written back as 0. Elements left unwritten would still show
// 0xABCD. The return code is handed over only when the caller asks for it.
std::vector<uint16_t> fromRGBF(FIBITMAP* b, int w, int h, int* rc = nullptr)
{
    std::vector<uint16_t> out((size_t)w * h * 3, 0xABCD);
    const int r = MP_own_FreeImage_fromrgbf(w, h, b, (int)FreeImage_GetPitch(b), out.data());
    if (rc)
        *rc = r;
    return out;
}

class FreeImageBridge : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // Set for every test of this fixture, since the saving test changes the gamma and ends
        // with 1.0.
        MP_UI_SetHDRGammaValue(2.2f);
    }
};

}  // namespace

TEST_F(FreeImageBridge, EightBitPixelsScaleBy256AndFlipRows)
{
    for (int bpp : {24, 32}) {
        const int w = 5, h = 3;
        Bitmap b = makeBitmap(FIT_BITMAP, w, h, bpp);
        const int k = bpp / 8;
        for (int i = 0; i < h; ++i) {
            BYTE* line = FreeImage_GetScanLine(b.get(), i);
            for (int x = 0; x < w; ++x) {
                line[x * k + 0] = (BYTE)(0x10 + x);  // blue
                line[x * k + 1] = (BYTE)(0x20 + i);  // green
                line[x * k + 2] = 0xFF;              // red
                if (k == 4)
                    line[x * k + 3] = 0x77;
            }
        }
        std::vector<uint16_t> rgb(w * h * 3);
        ASSERT_EQ(MP_own_FreeImage_frombitmap(w, h, b.get(), 0, rgb.data()), 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint16_t* p = &rgb[(y * w + x) * 3];
                const int i = h - 1 - y;  // bitmap rows are stored bottom-up
                // 0xFF becomes 255 * 256 = 65280 and not 65535: bytes are multiplied by 256,
                // without stretching to the full range.
                EXPECT_EQ(p[0], 65280) << bpp;
                EXPECT_EQ(p[1], (0x20 + i) * 256) << bpp;
                EXPECT_EQ(p[2], (0x10 + x) * 256) << bpp;
            }
        // The pixel of the worked example: bytes 0x10, 0x20, 0xFF at (0, bottom row).
        EXPECT_EQ(rgb[((h - 1) * w) * 3 + 0], 65280);
        EXPECT_EQ(rgb[((h - 1) * w) * 3 + 1], 8192);
        EXPECT_EQ(rgb[((h - 1) * w) * 3 + 2], 4096);
    }
}

TEST_F(FreeImageBridge, SixteenBitRowsRoundTripUnchanged)
{
    const int w = 7, h = 4;
    const std::vector<uint16_t> src = fixtures::texturedRGB(w, h, 3);
    Bitmap b = makeBitmap(FIT_RGB16, w, h);
    // Rows are written in reverse order, so a correct load restores src. A row holds 7 x 6 = 42
    // bytes, but FreeImage pads it to 44; a loader that ignored the pitch would drift by two bytes
    // per row.
    for (int i = 0; i < h; ++i)
        std::memcpy(FreeImage_GetScanLine(b.get(), i), &src[(size_t)(h - 1 - i) * w * 3], (size_t)w * 6);
    std::vector<uint16_t> rgb(src.size());
    ASSERT_EQ(MP_own_FreeImage_fromrgb16(w, h, b.get(), (int)FreeImage_GetPitch(b.get()), rgb.data()), 0);
    EXPECT_EQ(rgb, src);
}

TEST_F(FreeImageBridge, FloatRoundTripThroughTheGamma)
{
    // 0 and 65535 in the picture make the float range exactly [0, 1]: the way
    // back uses the exponent 1 / 2.2 and returns each value within one step.
    const int w = 9, h = 5;
    std::vector<uint16_t> src = fixtures::texturedRGB(w, h, 5);
    src[0] = 0;
    src[src.size() - 1] = 65535;
    Bitmap b = makeBitmap(FIT_RGBF, w, h);
    ASSERT_EQ(MP_own_FreeImage_torgbf(w, h, b.get(), src.data()), 0);
    // Buffer row 0 is bitmap row h - 1.
    EXPECT_EQ(floatRow(b.get(), h - 1)[0], 0.0f);
    EXPECT_EQ(floatRow(b.get(), 0)[w * 3 - 1], 1.0f);
    testing::internal::CaptureStdout();
    int rc = 0;
    const std::vector<uint16_t> back = fromRGBF(b.get(), w, h, &rc);
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(rc, 0);
    // One step of difference is allowed because the float value is cut to an integer after two
    // powers that cancel only up to rounding.
    for (size_t i = 0; i < src.size(); ++i)
        ASSERT_NEAR(back[i], src[i], 1) << i;
}

TEST_F(FreeImageBridge, SavingAppliesTheGamma)
{
    const struct {
        uint16_t v;
        float gamma;
        float expected;
        float tolerance;
    } cases[] = {
        {65535, 2.2f, 1.0f, 0.0f},
        {0, 2.2f, 0.0f, 0.0f},
        {32768, 2.2f, 0.2176f, 1e-4f},
        {32768, 1.0f, 32768.0f / 65535.0f, 1e-7f},
    };
    for (const auto& c : cases) {
        MP_UI_SetHDRGammaValue(c.gamma);
        const std::vector<uint16_t> px = {c.v, c.v, c.v};
        Bitmap b = makeBitmap(FIT_RGBF, 1, 1);
        ASSERT_EQ(MP_own_FreeImage_torgbf(1, 1, b.get(), px.data()), 0);
        for (int ch = 0; ch < 3; ++ch)
            EXPECT_NEAR(floatRow(b.get(), 0)[ch], c.expected, c.tolerance) << c.v;
    }
}

TEST_F(FreeImageBridge, FloatRangeAndExponentCases)
{
    struct Case {
        const char* name;
        float lo, hi;
        const char* line;
    };
    const Case cases[] = {
        // Range 0.5: add 0, exponent 1 / 2.2.
        {"halfRange", 0.0f, 0.5f, "Min: 0.000000 | Max: 0.500000 -> add: 0.000000\r\n"},
        // Range 100: add = log(log(100) + 1) = 1.7237.
        {"range100", 2.0f, 102.0f, "Min: 2.000000 | Max: 102.000000 -> add: 1.723"},
    };
    for (const Case& c : cases) {
        const int w = 4, h = 2;
        // The middle value lies a quarter of the way up the range. For the first case the result
        // is 0.25^(1 / 2.2), about 0.5325 or 34,900. For range 100 the exponent is 1 / 3.9237,
        // which lifts the same quarter to about 0.702 or 46,000.
        const float mid = c.lo + (c.hi - c.lo) * 0.25f;
        // The minimum sits in a single pixel and the maximum fills column 1, so both ends of the
        // range are known exactly.
        Bitmap b = floatBitmap(w, h, [&](int x, int i, int) { return x == 0 && i == 0 ? c.lo : (x == 1 ? c.hi : mid); });
        testing::internal::CaptureStdout();
        const std::vector<uint16_t> out = fromRGBF(b.get(), w, h);
        const std::string printed = testing::internal::GetCapturedStdout();
        // rfind with position 0 tests whether the output starts with the line. The second case
        // gives only the first digits of the added value.
        EXPECT_EQ(printed.rfind(c.line, 0), 0u) << printed;
        const float range = c.hi - c.lo;
        const float add = range <= 1.0f ? 0.0f : std::log(std::log(range) + 1.0f);
        const float e = 1.0f / (2.2f + add);
        const uint16_t expectedMid = (uint16_t)(int)(std::pow((mid - c.lo) / range, e) * 65535.0f);
        // Bitmap row 0 is buffer row h - 1.
        EXPECT_EQ(out[((h - 1) * w + 0) * 3], 0) << c.name;
        EXPECT_EQ(out[((h - 1) * w + 1) * 3], 65535) << c.name;
        EXPECT_EQ(out[((h - 1) * w + 2) * 3], expectedMid) << c.name;
        // The last pixel of the top buffer row, in blue this time, so that the other bitmap row
        // and another channel are covered too.
        EXPECT_EQ(out[(0 * w + 3) * 3 + 2], expectedMid) << c.name;
    }
}

TEST_F(FreeImageBridge, ConstantPictureMapsToZero)
{
    // Every value is also the minimum, so the distance from it is 0 and so is the result, whatever
    // the exponent.
    Bitmap b = floatBitmap(3, 3, [](int, int, int) { return 4.25f; });
    testing::internal::CaptureStdout();
    const std::vector<uint16_t> out = fromRGBF(b.get(), 3, 3);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, std::vector<uint16_t>(27, 0));
    // Where the 0.001 would vanish in rounding the range still stays positive.
    Bitmap huge = floatBitmap(2, 2, [](int, int, int) { return 50000.0f; });
    testing::internal::CaptureStdout();
    const std::vector<uint16_t> out2 = fromRGBF(huge.get(), 2, 2);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(out2, std::vector<uint16_t>(12, 0));
}

TEST_F(FreeImageBridge, NegativeAndNonFiniteValuesCountAsZero)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The first four values must count as 0. After that 0.5 is the maximum and maps to 65535,
    // while 0.25 is half of it and maps to 0.5^(1 / 2.2), about 0.73 of full scale.
    const float values[] = {-3.0f, nan, inf, -inf, 0.5f, 0.25f};
    Bitmap b = floatBitmap(6, 1, [&](int x, int, int) { return values[x]; });
    testing::internal::CaptureStdout();
    const std::vector<uint16_t> out = fromRGBF(b.get(), 6, 1);
    const std::string printed = testing::internal::GetCapturedStdout();
    // The range is [0, 0.5]: the infinity did not become the maximum.
    EXPECT_EQ(printed, "Min: 0.000000 | Max: 0.500000 -> add: 0.000000\r\n");
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(out[x * 3], 0) << x;
        EXPECT_EQ(floatRow(b.get(), 0)[x * 3], 0.0f) << x;  // written back into the bitmap
    }
    EXPECT_EQ(out[4 * 3], 65535);
    EXPECT_EQ(out[5 * 3], (uint16_t)(int)(std::pow(0.5f, 1.0f / 2.2f) * 65535.0f));
}

TEST_F(FreeImageBridge, MismatchingBitmapsAreRefused)
{
    const int w = 4, h = 3;
    std::vector<uint16_t> rgb(w * h * 3, 777);
    const std::vector<uint16_t> before = rgb;
    Bitmap rgbf = makeBitmap(FIT_RGBF, w, h);
    Bitmap rgb16 = makeBitmap(FIT_RGB16, w, h);
    Bitmap bgr = makeBitmap(FIT_BITMAP, w, h, 24);
    Bitmap grey = makeBitmap(FIT_BITMAP, w, h, 8);
    Bitmap wide = makeBitmap(FIT_RGBF, w + 1, h);
    const int pf = (int)FreeImage_GetPitch(rgbf.get()), p16 = (int)FreeImage_GetPitch(rgb16.get());
    // The calls run while the array is being built, all on the same rgb buffer. A mismatch of
    // type, size or pitch is answered with -3, a null pointer with -2.
    const struct {
        const char* name;
        int rc;
        int expected;
    } cases[] = {
        {"float as 16-bit", MP_own_FreeImage_fromrgb16(w, h, rgbf.get(), pf, rgb.data()), -3},
        {"16-bit as float", MP_own_FreeImage_fromrgbf(w, h, rgb16.get(), p16, rgb.data()), -3},
        {"float as 8-bit", MP_own_FreeImage_frombitmap(w, h, rgbf.get(), 0, rgb.data()), -3},
        {"palette 8-bit", MP_own_FreeImage_frombitmap(w, h, grey.get(), 0, rgb.data()), -3},
        {"wider", MP_own_FreeImage_fromrgbf(w, h, wide.get(), (int)FreeImage_GetPitch(wide.get()), rgb.data()), -3},
        {"higher", MP_own_FreeImage_fromrgb16(w, h - 1, rgb16.get(), p16, rgb.data()), -3},
        {"8-bit smaller", MP_own_FreeImage_frombitmap(w + 2, h, bgr.get(), 0, rgb.data()), -3},
        {"wrong pitch", MP_own_FreeImage_fromrgb16(w, h, rgb16.get(), p16 * 2, rgb.data()), -3},
        {"negative pitch", MP_own_FreeImage_fromrgbf(w, h, rgbf.get(), -pf, rgb.data()), -3},
        {"save into 16-bit", MP_own_FreeImage_torgbf(w, h, rgb16.get(), rgb.data()), -3},
        {"save into wider", MP_own_FreeImage_torgbf(w, h, wide.get(), rgb.data()), -3},
        {"null bitmap", MP_own_FreeImage_fromrgbf(w, h, nullptr, pf, rgb.data()), -2},
        {"null buffer", MP_own_FreeImage_fromrgb16(w, h, rgb16.get(), p16, nullptr), -2},
        {"null save", MP_own_FreeImage_torgbf(w, h, rgbf.get(), nullptr), -2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.rc, c.expected) << c.name;
    // Compared once after all the calls, which is enough to show that none of them changed the
    // buffer.
    EXPECT_EQ(rgb, before);
}

TEST_F(FreeImageBridge, SameResultOnOneTwoAndEightThreads)
{
    const int w = 13, h = 11;
    const std::vector<uint16_t> src = fixtures::texturedRGB(w, h, 8);
    std::vector<uint16_t> loaded[3];
    std::vector<float> saved[3];
    const int threads[3] = {1, 2, 8};
    // Each round builds its own bitmap, because the values are stretched in place afterwards and
    // loading may write to the bitmap as well. The saved floats are copied before that happens.
    for (int t = 0; t < 3; ++t) {
        ThreadCountScope scope(threads[t]);
        Bitmap b = makeBitmap(FIT_RGBF, w, h);
        ASSERT_EQ(MP_own_FreeImage_torgbf(w, h, b.get(), src.data()), 0);
        for (int i = 0; i < h; ++i)
            saved[t].insert(saved[t].end(), floatRow(b.get(), i), floatRow(b.get(), i) + w * 3);
        // Stretch the values so that the range exceeds 1.
        for (int i = 0; i < h; ++i)
            for (int x = 0; x < w * 3; ++x)
                floatRow(b.get(), i)[x] *= 40.0f;
        testing::internal::CaptureStdout();
        loaded[t] = fromRGBF(b.get(), w, h);
        testing::internal::GetCapturedStdout();
    }
    // Exact equality is asked for floats too: each element has to come out the same however the
    // rows are divided.
    EXPECT_EQ(saved[0], saved[1]);
    EXPECT_EQ(saved[0], saved[2]);
    EXPECT_EQ(loaded[0], loaded[1]);
    EXPECT_EQ(loaded[0], loaded[2]);
}

// ---- conversion that samples the luminance weights on the way ------------------------------

namespace {

struct SampledCase {
    const char* name;
    int w, h, bpp, threads;
};

// Derives from the bridge fixture for its set-up and from the parameter interface for the cases.
class SampledConversion : public FreeImageBridge, public ::testing::WithParamInterface<SampledCase> {};

// An 8-bit bitmap of hashed colours, different in every channel.
Bitmap hashedBitmap(int w, int h, int bpp)
{
    Bitmap b = makeBitmap(FIT_BITMAP, w, h, bpp);
    // A xorshift generator with a fixed seed, so the same size and depth give the same bitmap in
    // every run. The seed must not be 0, which this generator would never leave.
    uint32_t x = 2463534242u;
    for (int i = 0; i < h; ++i) {
        BYTE* row = FreeImage_GetScanLine(b.get(), i);
        // Runs over the pixel bytes of the row, including the fourth byte of 32-bit pixels, and
        // leaves the padding alone.
        for (int k = 0; k < w * bpp / 8; ++k) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            row[k] = BYTE((x >> 8) & 0xFF) / (1 + (i % 3));  // some rows darker: uneven weights
        }
    }
    return b;
}

void weightsNow(float out[3]) { MP_UI_GetLuminanzConvRGB(&out[0], &out[1], &out[2]); }

}  // namespace

TEST_P(SampledConversion, GivesThePictureAndTheWeightsOfTheTwoSeparatePasses)
{
    const SampledCase c = GetParam();
    ThreadCountScope scope(c.threads);
    Bitmap b = hashedBitmap(c.w, c.h, c.bpp);

    // The two buffers start with different fill values, so an element that neither conversion
    // wrote would still make them differ.
    std::vector<uint16_t> plain((size_t)c.w * c.h * 3, 0x1234);
    ASSERT_EQ(MP_own_FreeImage_frombitmap(c.w, c.h, b.get(), 0, plain.data()), 0);
    // The weights are global state. They are set to the same values before either path, so that
    // both start alike and the second cannot profit from the result of the first.
    MP_UI_SetLuminanzConvRGB(0.2f, 0.3f, 0.5f);
    MP_UI_SetLuminanceRGBFromBuffer(plain.data(), c.w, c.h, 1);
    float expected[3];
    weightsNow(expected);

    std::vector<uint16_t> sampled((size_t)c.w * c.h * 3, 0x4321);
    // The caller provides the room for the sums. 64 entries have to be enough for any thread
    // count, which the case with 70 threads puts to the test.
    MP_LumBandSums sums[64];
    int bands = -1;
    ASSERT_EQ(MP_own_FreeImage_frombitmapSampled(c.w, c.h, b.get(), sampled.data(), sums, &bands), 0);
    EXPECT_EQ(bands, MP_LuminanceSampleBands());  // the same bands on every thread count
    EXPECT_EQ(MP_UI_GetIdealThreadCount(), c.threads);  // the band count is given back
    MP_UI_SetLuminanzConvRGB(0.2f, 0.3f, 0.5f);
    MP_UI_SetLuminanceRGBFromBandSums(sums, bands);
    float got[3];
    weightsNow(got);

    EXPECT_EQ(sampled, plain);
    // Compared bit by bit. Float sums depend on the order of addition, so this holds only if both
    // paths add the same samples in the same bands.
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(std::memcmp(&got[k], &expected[k], sizeof(float)), 0) << k << ": " << got[k] << " vs " << expected[k];
}

// GoogleTest builds the test names from the first member, so these have to be unique and made of
// letters, digits or underscores. The sizes include 5 rows for 8 threads.
INSTANTIATE_TEST_SUITE_P(
    Cases, SampledConversion,
    ::testing::Values(SampledCase{"OneThread", 37, 29, 24, 1}, SampledCase{"ThreeThreadsOddRows", 41, 31, 24, 3},
                      SampledCase{"EightThreads", 64, 48, 24, 8}, SampledCase{"ThirtyTwoBits", 33, 27, 32, 8},
                      SampledCase{"FewerRowsThanBands", 20, 5, 24, 8},
                      SampledCase{"MoreThreadsThanSlots", 30, 150, 24, 70}),
    [](const ::testing::TestParamInfo<SampledCase>& info) { return std::string(info.param.name); });

TEST_F(FreeImageBridge, SampledConversionRefusesWhatThePlainOneRefuses)
{
    const int w = 8, h = 6;
    Bitmap grey = makeBitmap(FIT_BITMAP, w, h, 8);
    Bitmap rgbf = makeBitmap(FIT_RGBF, w, h);
    Bitmap bgr = makeBitmap(FIT_BITMAP, w, h, 24);
    std::vector<uint16_t> rgb((size_t)w * h * 3, 7);
    MP_LumBandSums sums[64];
    int bands = -1;
    EXPECT_EQ(MP_own_FreeImage_frombitmapSampled(w, h, grey.get(), rgb.data(), sums, &bands), -3);
    EXPECT_EQ(MP_own_FreeImage_frombitmapSampled(w, h, rgbf.get(), rgb.data(), sums, &bands), -3);
    EXPECT_EQ(MP_own_FreeImage_frombitmapSampled(w + 1, h, bgr.get(), rgb.data(), sums, &bands), -3);
    EXPECT_EQ(MP_own_FreeImage_frombitmapSampled(w, h, bgr.get(), nullptr, sums, &bands), -2);
    EXPECT_EQ(MP_own_FreeImage_frombitmapSampled(w, h, bgr.get(), rgb.data(), nullptr, &bands), -2);
    // Neither the band count nor the picture may be touched by a refused call; both still hold
    // their start values.
    EXPECT_EQ(bands, -1);
    EXPECT_EQ(rgb, std::vector<uint16_t>((size_t)w * h * 3, 7));
}

// ---- the preview reduced from the 8-bit bitmap itself --------------------------------------

namespace {

// dw and dh are the size of the preview. The region is given in source pixels, and a negative x1
// or y1 stands for the full width or height.
struct BitmapPreviewCase {
    const char* name;
    int w, h, bpp;
    float dw, dh;
    float x0, y0, x1, y1;  // region; x1 < 0: the whole picture
    int threads;
    bool served;  // a box average, read from the bitmap
};

class BitmapPreview : public FreeImageBridge, public ::testing::WithParamInterface<BitmapPreviewCase> {};

}  // namespace

TEST_P(BitmapPreview, EqualsTheReductionOfTheConvertedPicture)
{
    const BitmapPreviewCase c = GetParam();
    ThreadCountScope scope(c.threads);
    Bitmap b = hashedBitmap(c.w, c.h, c.bpp);
    std::vector<uint16_t> rgb((size_t)c.w * c.h * 3);
    ASSERT_EQ(MP_own_FreeImage_frombitmap(c.w, c.h, b.get(), 0, rgb.data()), 0);
    const float x1 = c.x1 < 0.0f ? (float)c.w : c.x1;
    const float y1 = c.y1 < 0.0f ? (float)c.h : c.y1;
    const size_t n = (size_t)c.dw * (size_t)c.dh * 3;

    // The expected picture takes the long way: convert the whole bitmap, then reduce it. Both
    // buffers start with the same filler, so elements that neither path writes do not count as a
    // difference.
    std::vector<uint16_t> expected(n, 0x5555);
    MP_MT_zoomPreviewPicture(rgb.data(), expected.data(), 0, 0, 0, 0, c.dw, c.dh, c.dw, (float)c.w, (float)c.h, c.x0,
                             c.y0, x1, y1);
    std::vector<uint16_t> got(n, 0x5555);
    const int rc = MP_MT_zoomPreviewPictureFromBitmap8(b.get(), got.data(), c.dw, c.dh, c.dw, (float)c.w, (float)c.h,
                                                       c.x0, c.y0, x1, y1);
    // A refusal is a normal answer here: the code -1 together with an untouched buffer.
    if (c.served) {
        EXPECT_EQ(rc, 0);
        EXPECT_EQ(got, expected);
    } else {
        EXPECT_EQ(rc, -1);
        EXPECT_EQ(got, std::vector<uint16_t>(n, 0x5555));  // nothing written
    }
}

// The served cases shrink by a factor of about 3 or more, such as 120 to 20 or, for the region
// from 7 to 103, 96 to 15. 120 to 80 is a factor of only 1.5 and 40 to 40 is none, and these two
// are refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, BitmapPreview,
    ::testing::Values(BitmapPreviewCase{"Sixth", 120, 84, 24, 20, 14, 0, 0, -1, -1, 8, true},
                      BitmapPreviewCase{"UnevenScale", 131, 97, 24, 23, 17, 0, 0, -1, -1, 3, true},
                      BitmapPreviewCase{"ThirtyTwoBits", 96, 70, 32, 31, 22, 0, 0, -1, -1, 8, true},
                      BitmapPreviewCase{"OneThread", 131, 97, 24, 40, 30, 0, 0, -1, -1, 1, true},
                      BitmapPreviewCase{"OffsetRegion", 120, 90, 24, 15, 11, 7, 5, 103, 77, 8, true},
                      BitmapPreviewCase{"BilinearIsNotServed", 120, 90, 24, 80, 60, 0, 0, -1, -1, 8, false},
                      BitmapPreviewCase{"CopyIsNotServed", 40, 30, 24, 40, 30, 0, 0, -1, -1, 8, false}),
    [](const ::testing::TestParamInfo<BitmapPreviewCase>& info) { return std::string(info.param.name); });

TEST_F(FreeImageBridge, BitmapPreviewRefusesOtherBitmaps)
{
    const int w = 60, h = 40;
    Bitmap grey = makeBitmap(FIT_BITMAP, w, h, 8);
    Bitmap rgb16 = makeBitmap(FIT_RGB16, w, h);
    Bitmap bgr = makeBitmap(FIT_BITMAP, w, h, 24);
    std::vector<uint16_t> out(10 * 8 * 3, 9);
    // The given source size is also the region's right and lower limit, so a wrong width is the
    // only thing amiss in the third call.
    const auto zoom = [&](FIBITMAP* b, float sw) {
        return MP_MT_zoomPreviewPictureFromBitmap8(b, out.data(), 10, 8, 10, sw, (float)h, 0, 0, sw, (float)h);
    };
    EXPECT_EQ(zoom(grey.get(), (float)w), -1);
    EXPECT_EQ(zoom(rgb16.get(), (float)w), -1);
    EXPECT_EQ(zoom(bgr.get(), (float)(w - 2)), -1);  // not the bitmap's size
    EXPECT_EQ(zoom(nullptr, (float)w), -1);
    EXPECT_EQ(out, std::vector<uint16_t>(10 * 8 * 3, 9));
}

namespace {

// Widths around the 16-pixel groups of the 24-bit conversion and the 19
// pixels a group needs left; 32-bit bitmaps take the pixel-by-pixel loop.
struct RowWidthCase {
    int w;
    int bpp;
};

// The widths sit on both sides of each limit. With 18 pixels no group runs; with 19 one runs and
// leaves 3. With 34 one group leaves 18, too few for another, while 35 leaves 19 and allows a
// second. 51 does the same for a third group.
constexpr RowWidthCase kRowWidthCases[] = {
    {1, 24}, {15, 24}, {16, 24}, {18, 24}, {19, 24}, {20, 24}, {34, 24}, {35, 24},
    {36, 24}, {51, 24}, {64, 24}, {101, 24}, {1003, 24}, {19, 32}, {101, 32},
};

class EightBitRows : public EngineTest, public ::testing::WithParamInterface<RowWidthCase> {};

}  // namespace

TEST_P(EightBitRows, EveryChannelIsItsByteTimes256)
{
    const RowWidthCase c = GetParam();
    const int h = 3;
    const int k = c.bpp / 8;
    Bitmap b = makeBitmap(FIT_BITMAP, c.w, h, c.bpp);
    uint32_t x = 12345u + unsigned(c.w);
    for (int i = 0; i < h; ++i) {
        BYTE* line = FreeImage_GetScanLine(b.get(), i);
        for (int j = 0; j < c.w * k; ++j) {
            x = x * 1664525u + 1013904223u;
            // The top byte is taken because the low bits of such a generator repeat after a short
            // period.
            line[j] = BYTE(x >> 24);
        }
    }
    std::vector<uint16_t> plain((size_t)c.w * h * 3, 0xABCD);
    std::vector<uint16_t> sampled((size_t)c.w * h * 3, 0xABCD);
    ASSERT_EQ(MP_own_FreeImage_frombitmap(c.w, h, b.get(), 0, plain.data()), 0);
    // The sums are added to, so they have to start at zero. Here a single call covers all rows.
    MP_LumBandSums sums{0.0f, 0.0f, 0.0f, 0.0f};
    ASSERT_EQ(MP_own_FreeImage_frombitmapSampledRows(c.w, h, b.get(), sampled.data(), 0, 0, h, &sums), 0);
    for (int y = 0; y < h; ++y) {
        const BYTE* line = FreeImage_GetScanLine(b.get(), h - 1 - y);
        for (int px = 0; px < c.w; ++px) {
            const size_t at = ((size_t)y * c.w + px) * 3;
            for (int ch = 0; ch < 3; ++ch) {
                // Byte 2 of a bitmap pixel is red and byte 0 is blue, hence 2 - ch; k steps over
                // the fourth byte of 32-bit pixels.
                const uint16_t want = uint16_t(line[px * k + 2 - ch] * 256);
                ASSERT_EQ(plain[at + ch], want) << "plain x " << px << " row " << y << " channel " << ch;
                ASSERT_EQ(sampled[at + ch], want) << "sampled x " << px << " row " << y << " channel " << ch;
            }
        }
    }

    // The same bytes as a file holds them (top row first, red first, rows
    // padded apart), converted a row at a time: the same picture and sums.
    const size_t pitch = (size_t)c.w * 3 + 5;
    std::vector<uint8_t> file(pitch * h, 0x77);
    for (int y = 0; y < h; ++y) {
        const BYTE* line = FreeImage_GetScanLine(b.get(), h - 1 - y);
        for (int px = 0; px < c.w; ++px)
            for (int ch = 0; ch < 3; ++ch)
                file[(size_t)y * pitch + (size_t)px * 3 + ch] = line[px * k + 2 - ch];
    }
    std::vector<uint16_t> read((size_t)c.w * h * 3, 0xABCD);
    MP_LumBandSums readSums{0.0f, 0.0f, 0.0f, 0.0f};
    // readSums carries on from call to call, and y tells the function which picture row it has
    // been given. Row-by-row additions must end in the same bits as the single pass above.
    for (int y = 0; y < h; ++y)
        ASSERT_EQ(MP_own_Rgb8RowsSampled(c.w, file.data() + (size_t)y * pitch, pitch, 1,
                                         read.data() + (size_t)y * c.w * 3, y, &readSums),
                  0);
    EXPECT_TRUE(read == sampled);
    EXPECT_EQ(std::memcmp(&readSums, &sums, sizeof(sums)), 0);
    // A null source or null sums give -2, a negative row count gives -3.
    EXPECT_EQ(MP_own_Rgb8RowsSampled(c.w, nullptr, pitch, 1, read.data(), 0, &readSums), -2);
    EXPECT_EQ(MP_own_Rgb8RowsSampled(c.w, file.data(), pitch, 1, read.data(), 0, nullptr), -2);
    EXPECT_EQ(MP_own_Rgb8RowsSampled(c.w, file.data(), pitch, -1, read.data(), 0, &readSums), -3);
}

INSTANTIATE_TEST_SUITE_P(Widths, EightBitRows, ::testing::ValuesIn(kRowWidthCases),
                         [](const ::testing::TestParamInfo<RowWidthCase>& info) {
                             // The bit depth has to be part of the name, because the widths 19 and
                             // 101 occur with both depths and GoogleTest does not accept duplicate
                             // names.
                             return "w" + std::to_string(info.param.w) + "_" + std::to_string(info.param.bpp) + "bit";
                         });
