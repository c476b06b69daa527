// Loading exposures: the conversion of every FreeImage image type into 16-bit
// RGB, files of every format FreeImage reads here, damaged files, non-ASCII
// names and reloading.
#include <FreeImage.h>

#include <QFile>

#include <sys/resource.h>

#include <cmath>
#include <cstdlib>
#include <functional>

#include "ExposureTestUtil.h"
#include "ExrFiles.h"
#include "ImageFiles.h"
#include "imageheaders.h"

using namespace imagefiles;

namespace {

// Width and height differ, so code that swaps the two axes cannot give matching pictures.
constexpr int W = 64;
constexpr int H = 48;

// Converts b into a fresh buffer of width * height * 3 samples. The buffer is prefilled with
// 0xABCD, so a sample the conversion skips shows up as a wrong value instead of a plausible black.
// The bitmap stays with the caller, who still has to unload it; a float bitmap may have been
// changed by the call.
std::vector<unsigned short> convert(FIBITMAP* b, bool threaded, bool* ok = nullptr)
{
    std::vector<unsigned short> out((size_t)FreeImage_GetWidth(b) * FreeImage_GetHeight(b) * 3, 0xABCD);
    const bool r = CExposure::own_FreeImage_ConvertToRGB16(b, out.data(), threaded);
    if (ok)
        *ok = r;
    return out;
}

// Samples are interleaved RGB without row padding: with w = 64, the green of (2, 1) is at (1 * 64
// + 2) * 3 + 1 = 199.
unsigned short at(const std::vector<unsigned short>& px, int w, int x, int y, int c)
{
    return px[((size_t)y * w + x) * 3 + c];
}

// The float range mapping as the loader defines it, computed independently.
struct RangeMap {
    // Call scan for the samples that count, then finish once, then map. Before finish, range and e
    // are 0 and map has no meaning.
    float mn = 1e8f, mx = 0.0f, range = 0, e = 0;
    void scan(float v)
    {
        // Negative samples count as 0 here and in map, so samples from -0.5 to 2.5 give mn = 0 and
        // a range of 2.5, not 3.
        v = v < 0.0f ? 0.0f : v;
        mn = std::min(mn, v);
        mx = std::max(mx, v);
    }
    void finish()
    {
        // A flat picture would otherwise divide by a zero range. For large values the 0.001 is
        // lost in float rounding: at 5e7 neighbouring floats are 4 apart, range stays 0 and map
        // has to cope with 0 / 0.
        if (mx <= mn)
            mx = mn + 0.001f;
        range = mx - mn;
        // The extra term starts at range 1, where ln(ln 1 + 1) is 0, so the exponent has no jump
        // there. Below 1 the formula must not be used: for 0.2 the inner sum is about -0.61, and
        // its logarithm is NaN.
        const float add = range <= 1.0f ? 0.0f : logf(logf(range) + 1.0f);
        e = 1.0f / (MP_UI_GetHDRGammaValue() + add);
    }
    unsigned short map(float v) const
    {
        v = v < 0.0f ? 0.0f : v;
        const float u = powf((v - mn) / range, e) * 65535.0f;
        // The test is written as !(u >= 0) because it is also true for NaN, which must not reach
        // the integer conversion. Other values are cut off, not rounded, and capped at 65535.
        return !(u >= 0.0f) ? 0 : (u > 65535.0f ? 65535 : (unsigned short)(int)u);
    }
};

}  // namespace

// ---- conversion of each image type ------------------------------------------------------------------

struct TypeCase {
    const char* name;
    // Builds a new bitmap, which the test that called it has to unload.
    std::function<FIBITMAP*()> make;
    // expected channel c at (x, y)
    std::function<unsigned short(int, int, int)> expected;
    // Mode that MP_UI_GetLoadedIsHDRMode must report after the conversion.
    int loadedIsHDR;
};

// The int is an index into typeCases(), the bool selects the banded conversion.
class ConvertType : public ExposureTest, public ::testing::WithParamInterface<std::tuple<int, bool>> {};

static const std::vector<TypeCase>& typeCases()
{
    // Bytes land in the high half of the 16-bit sample with a low half of 0, so a pattern value of
    // 0x12FF is expected back as 0x1200. Grey types ignore c and expect channel 0 in all three
    // channels; alpha does not appear in the result.
    static const std::vector<TypeCase> cases = {
        {"RGB24", [] { return makeBitmap8(W, H, 24); },
         [](int x, int y, int c) { return (unsigned short)((patternValue(x, y, c) >> 8) << 8); }, 0},
        {"RGBA32", [] { return makeBitmap8(W, H, 32); },
         [](int x, int y, int c) { return (unsigned short)((patternValue(x, y, c) >> 8) << 8); }, 0},
        {"Grey8", [] { return makeGrey8(W, H); },
         [](int x, int y, int) { return (unsigned short)((patternValue(x, y, 0) >> 8) << 8); }, 0},
        {"UInt16", [] { return makeUInt16(W, H); }, [](int x, int y, int) { return patternValue(x, y, 0); }, 0},
        {"RGB16", [] { return makeRGB16(W, H); }, [](int x, int y, int c) { return patternValue(x, y, c); }, 0},
        {"RGBA16", [] { return makeRGBA16(W, H); }, [](int x, int y, int c) { return patternValue(x, y, c); }, 0},
    };
    return cases;
}

TEST_P(ConvertType, GivesTopDownSixteenBitRGB)
{
    const TypeCase& tc = typeCases()[(size_t)std::get<0>(GetParam())];
    const bool threaded = std::get<1>(GetParam());
    FIBITMAP* b = tc.make();
    ASSERT_NE(b, nullptr);
    // 7 is not a result any row expects, so the check below passes only if the conversion itself
    // set the mode.
    MP_UI_SetLoadedIsHDRMode(7);
    bool ok = false;
    const auto px = convert(b, threaded, &ok);
    ASSERT_TRUE(ok) << tc.name;
    EXPECT_EQ(MP_UI_GetLoadedIsHDRMode(), tc.loadedIsHDR);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            for (int c = 0; c < 3; ++c)
                ASSERT_EQ(at(px, W, x, y, c), tc.expected(x, y, c)) << tc.name << " " << x << "," << y << "," << c;
    FreeImage_Unload(b);
}

// The upper bound of Range must follow the length of typeCases(): a row added there is not run
// until the 6 is raised, and an index past the end is undefined. Six rows, both ways of
// converting, make 12 tests.
INSTANTIATE_TEST_SUITE_P(Types, ConvertType,
                         ::testing::Combine(::testing::Range(0, 6), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(typeCases()[(size_t)std::get<0>(info.param)].name) +
                                    (std::get<1>(info.param) ? "_Banded" : "_Single");
                         });

TEST_F(ExposureTest, WhiteByteBecomes65280)
{
    FIBITMAP* b = FreeImage_Allocate(8, 8, 24);
    // FreeImage_GetLine is the row length in bytes without padding, here 8 * 3 = 24.
    for (int y = 0; y < 8; ++y)
        std::memset(FreeImage_GetScanLine(b, y), 255, FreeImage_GetLine(b));
    const auto px = convert(b, true);
    // Bytes are shifted, not stretched to the full range: 255 << 8 is 65280, so white from an
    // 8-bit picture stays below 65535.
    for (unsigned short v : px)
        ASSERT_EQ(v, 65280);
    FreeImage_Unload(b);
}

TEST_F(ExposureTest, SixteenBitColourBitmapIsReadAsItsTwentyFourBitCopy)
{
    FIBITMAP* b = makeBitmap16bpp(W, H);
    // FreeImage returns a new bitmap here, so both b and copy have to be unloaded.
    FIBITMAP* copy = FreeImage_ConvertTo24Bits(b);
    const auto expected = convert(copy, false);
    for (bool threaded : {false, true}) {
        bool ok = false;
        const auto px = convert(b, threaded, &ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(px, expected);
    }
    // 5-6-5 red of the first pixel, widened by FreeImage to 8 bits.
    const unsigned r5 = patternValue(0, 0, 0) >> 11;
    EXPECT_EQ(at(expected, W, 0, 0, 0), (unsigned short)(((r5 * 0xFF) / 0x1F) << 8));
    FreeImage_Unload(copy);
    FreeImage_Unload(b);
}

struct FloatCase {
    const char* name;
    int type;  // FIT_FLOAT, FIT_RGBF, FIT_RGBAF
    // A sample is pattern / 65535 * scale + offset, so scale 3 and offset -0.5 cover at most -0.5
    // to 2.5.
    float scale, offset;
};

class ConvertFloat : public ExposureTest, public ::testing::WithParamInterface<FloatCase> {};

TEST_P(ConvertFloat, MapsThroughTheRangeOfTheSamples)
{
    const FloatCase fc = GetParam();
    FIBITMAP* b = fc.type == FIT_FLOAT  ? makeFloat(W, H, fc.scale, fc.offset)
                  : fc.type == FIT_RGBF ? makeRGBF(W, H, fc.scale, fc.offset)
                                        : makeRGBAF(W, H, fc.scale, fc.offset);
    const int channels = fc.type == FIT_FLOAT ? 1 : 3;
    RangeMap r;
    // Only colour samples are scanned; alpha must not widen the range. The sample expression is
    // the same as in the check loop below, because the results are compared for equality, without
    // tolerance.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            for (int c = 0; c < channels; ++c)
                r.scan((float)patternValue(x, y, c) / 65535.0f * fc.scale + fc.offset);
    r.finish();
    // With a NaN exponent map would return 0 for nearly every sample, and a conversion that failed
    // the same way would match it.
    ASSERT_TRUE(std::isfinite(r.e));
    ASSERT_GT(r.e, 0.0f);

    // The banded path is required here: without bands FIT_RGBF is converted by the gamma curve
    // alone, as SingleThreadedFloatRGBUsesTheGammaCurveWithoutRange checks.
    const auto px = convert(b, true);
    EXPECT_EQ(MP_UI_GetLoadedIsHDRMode(), 1);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            for (int c = 0; c < 3; ++c) {
                const float v = (float)patternValue(x, y, channels == 1 ? 0 : c) / 65535.0f * fc.scale + fc.offset;
                ASSERT_EQ(at(px, W, x, y, c), r.map(v)) << fc.name << " " << x << "," << y << "," << c;
            }
    // Negative samples were cleared in the bitmap itself.
    if (fc.offset < 0.0f) {
        bool sawZero = false;
        for (int y = 0; y < H; ++y) {
            const float* s = (const float*)FreeImage_GetScanLine(b, y);
            // Floats per pixel: 32 bits give 1 for FIT_FLOAT, 96 give 3 for FIT_RGBF, 128 give 4
            // for FIT_RGBAF.
            const unsigned stride = FreeImage_GetBPP(b) / 32;
            for (unsigned x = 0; x < (unsigned)W; ++x)
                for (unsigned c = 0; c < (unsigned)channels; ++c) {  // alpha is not used
                    ASSERT_GE(s[x * stride + c], 0.0f);
                    // Shows that the pattern really held samples at or below 0; without this the
                    // check for negative values could pass without testing anything.
                    sawZero |= s[x * stride + c] == 0.0f;
                }
        }
        EXPECT_TRUE(sawZero);
    }
    FreeImage_Unload(b);
}

// The scales lie on both sides of range 1, where the logarithmic term sets in. RGBAFNegative
// reaches from -1 to 1 before clearing, so its range is at most 1 and the term stays 0, although
// the scale is 2.
INSTANTIATE_TEST_SUITE_P(
    Ranges, ConvertFloat,
    ::testing::Values(FloatCase{"GreyWide", FIT_FLOAT, 4.0f, 0.0f}, FloatCase{"GreyBelowOne", FIT_FLOAT, 0.2f, 0.0f},
                      FloatCase{"GreyNegative", FIT_FLOAT, 3.0f, -0.5f},
                      FloatCase{"RGBFWide", FIT_RGBF, 40.0f, 0.0f}, FloatCase{"RGBFBelowOne", FIT_RGBF, 0.3f, 0.0f},
                      FloatCase{"RGBAFWide", FIT_RGBAF, 4.0f, 0.0f}, FloatCase{"RGBAFTiny", FIT_RGBAF, 1e-3f, 0.0f},
                      FloatCase{"RGBAFNegative", FIT_RGBAF, 2.0f, -1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExposureTest, FloatRangeOfFourAddsLnLnFourPlusOne)
{
    // Samples from 0 to 4: exponent 1 / (gamma + ln(ln 4 + 1)), about gamma + 0.87.
    FIBITMAP* b = FreeImage_AllocateT(FIT_FLOAT, 2, 1);
    float* s = (float*)FreeImage_GetScanLine(b, 0);
    s[0] = 0.0f;
    s[1] = 4.0f;
    FIBITMAP* m = FreeImage_AllocateT(FIT_FLOAT, 3, 1);
    float* t = (float*)FreeImage_GetScanLine(m, 0);
    // The ends 0 and 4 map to 0 and 65535 with any positive exponent. Only the sample between them
    // shows whether the exponent is right.
    t[0] = 0.0f;
    t[1] = 1.0f;
    t[2] = 4.0f;
    const auto px = convert(m, false);
    const float add = logf(logf(4.0f) + 1.0f);
    EXPECT_NEAR(add, 0.8698f, 1e-3f);
    // The middle sample lies at (1 - 0) / (4 - 0) = 0.25 of the range. px[3] is its red value,
    // since pixel 1 starts at index 1 * 3.
    const float expected = powf(0.25f, 1.0f / (MP_UI_GetHDRGammaValue() + add)) * 65535.0f;
    EXPECT_EQ(px[3], (unsigned short)(int)expected);
    EXPECT_EQ(px[0], 0);
    EXPECT_EQ(px[6], 65535);
    FreeImage_Unload(b);
    FreeImage_Unload(m);
}

TEST_F(ExposureTest, FlatFloatPictureIsBlackNotUndefined)
{
    // Scale 0 gives every sample the same value. 5.0e7 is the hard case: adding a small amount to
    // the maximum does not change a float of that size, so the range can stay 0.
    for (float value : {0.0f, 0.25f, 7.0f, 5.0e7f}) {
        FIBITMAP* b = makeFloat(8, 8, 0.0f, value);
        const auto px = convert(b, true);
        for (unsigned short v : px)
            ASSERT_EQ(v, 0) << value;
        FreeImage_Unload(b);
    }
}

TEST_F(ExposureTest, SingleThreadedFloatRGBUsesTheGammaCurveWithoutRange)
{
    FIBITMAP* b = makeRGBF(W, H, 3.0f);
    const float e = 1.0f / MP_UI_GetHDRGammaValue();
    const auto px = convert(b, false);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            for (int c = 0; c < 3; ++c) {
                // No minimum, range or logarithmic term enters here. Samples above 1.0 saturate:
                // with scale 3 that happens for pattern values above 21845, a third of 65535.
                const float v = powf((float)patternValue(x, y, c) / 65535.0f * 3.0f, e) * 65535.0f;
                ASSERT_EQ(at(px, W, x, y, c), v > 65535.0f ? 65535 : (unsigned short)(int)v);
            }
    FreeImage_Unload(b);
}

TEST_F(ExposureTest, BandedConversionIsTheSameForOneTwoAndEightThreads)
{
    // 61 rows do not divide evenly by 2 or 8 (61 = 7 * 8 + 5), so the rows at uneven band borders
    // and the rest at the end are covered. The float picture also needs one range for the whole
    // picture; a range per band would change with the number of threads.
    std::vector<std::function<FIBITMAP*()>> makers = {[] { return makeBitmap8(97, 61, 24); },
                                                       [] { return makeRGB16(97, 61); },
                                                       [] { return makeRGBF(97, 61, 9.0f); }};
    for (auto& make : makers) {
        std::vector<std::vector<unsigned short>> results;
        for (int n : {1, 2, 8}) {
            // Has to be alive while convert runs, so it is declared first in the loop body.
            ThreadCountScope threads(n);
            FIBITMAP* b = make();
            results.push_back(convert(b, true));
            FreeImage_Unload(b);
        }
        EXPECT_EQ(results[0], results[1]);
        EXPECT_EQ(results[0], results[2]);
    }
}

TEST_F(ExposureTest, ConversionSetsTheLuminanceWeights)
{
    FIBITMAP* b = makeRGB16(W, H);
    // With the automatic choice off, the conversion has to take over the weights from the settings
    // unchanged.
    StoreSettings().m_bLuminanceAuto = false;
    StoreSettings().m_fLuminanceR = 0.2f;
    StoreSettings().m_fLuminanceG = 0.7f;
    StoreSettings().m_fLuminanceB = 0.1f;
    convert(b, true);
    float r, g, bl;
    MP_UI_GetLuminanzConvRGB(&r, &g, &bl);
    EXPECT_NEAR(r, 0.2f, 1e-6f);
    EXPECT_NEAR(g, 0.7f, 1e-6f);
    EXPECT_NEAR(bl, 0.1f, 1e-6f);

    // Derived from the picture: what the engine chooses for this picture.
    StoreSettings().m_bLuminanceAuto = true;
    const auto px = convert(b, false);
    // Both the direct engine call and the conversion start from the same weights, so a result that
    // depends on the previous weights is still comparable.
    MP_UI_SetLuminanzConvRGB(0.2f, 0.7f, 0.1f);
    MP_UI_SetLuminanceRGBFromBuffer(px.data(), W, H, 0);
    float er, eg, eb;
    MP_UI_GetLuminanzConvRGB(&er, &eg, &eb);
    // The reset also removes the weights the direct call left behind. Without it the comparison
    // would pass even if convert set nothing.
    MP_UI_SetLuminanzConvRGB(0.2f, 0.7f, 0.1f);
    convert(b, false);
    MP_UI_GetLuminanzConvRGB(&r, &g, &bl);
    EXPECT_FLOAT_EQ(r, er);
    EXPECT_FLOAT_EQ(g, eg);
    EXPECT_FLOAT_EQ(bl, eb);
    FreeImage_Unload(b);
}

// ---- bitmaps the conversion cannot read --------------------------------------------------------------

class UnsupportedType : public ExposureTest, public ::testing::WithParamInterface<int> {};

TEST_P(UnsupportedType, IsRefusedWithTheLoadMessageAndChangesNothing)
{
    FIBITMAP* b = makeOfType(GetParam(), W, H);
    ASSERT_NE(b, nullptr);
    // Filled with a marker value, so that a conversion which writes some samples before it refuses
    // is noticed.
    std::vector<unsigned short> dest(W * H * 3, 0x1234);
    EXPECT_FALSE(CExposure::own_FreeImage_ConvertToRGB16(b, dest.data(), true));
    EXPECT_EQ(dest, std::vector<unsigned short>(W * H * 3, 0x1234));

    MessageRecorder rec;
    CExposure e;
    // A refused Load leaves the bitmap with the caller, which is why b can still be handed to
    // Prepare below.
    EXPECT_FALSE(e.Load("/bilder/odd.tif", b));
    EXPECT_TRUE(rec.contains("odd.tif: Datei konnte nicht geladen werden.", 2)) << rec.texts().join("|").toStdString();
    // The exposure was new, so after the refusal it must still have the width of one without a
    // picture, ~0u, and an empty path.
    EXPECT_EQ(e.m_uiWidth, ~0u);
    EXPECT_TRUE(e.m_sFilePath.isEmpty());
    // Prepare refuses it too (and takes the bitmap).
    e.SetFilePath("/bilder/odd.tif");
    // b is not unloaded after this, because Prepare takes the bitmap even when it fails.
    EXPECT_FALSE(e.Prepare(b, -1.0f));
    EXPECT_EQ(e.m_pusBuffer, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Types, UnsupportedType,
                         ::testing::Values((int)FIT_DOUBLE, (int)FIT_INT16, (int)FIT_INT32, (int)FIT_UINT32,
                                           (int)FIT_COMPLEX));

TEST_F(ExposureTest, BitmapWithoutPixelsIsRefused)
{
    // A header-only bitmap, as FreeImage gives it for a load without pixels.
    const QString file = path("kopf.png");
    FIBITMAP* src = makeBitmap8(W, H, 24);
    ASSERT_TRUE(save(src, FIF_PNG, file));
    FreeImage_Unload(src);
    FIBITMAP* header = FreeImage_Load(FIF_PNG, QFile::encodeName(file).constData(), FIF_LOAD_NOPIXELS);
    ASSERT_NE(header, nullptr);
    ASSERT_FALSE(FreeImage_HasPixels(header));
    std::vector<unsigned short> dest(W * H * 3, 7);
    EXPECT_FALSE(CExposure::own_FreeImage_ConvertToRGB16(header, dest.data(), false));
    EXPECT_EQ(dest[0], 7);
    MessageRecorder rec;
    CExposure e;
    EXPECT_FALSE(e.Load("empty.jpg", header));
    EXPECT_TRUE(rec.contains("empty.jpg: Datei konnte nicht geladen werden.", 2));
    // Load refused the bitmap and Prepare was not called, so it still belongs to the test.
    FreeImage_Unload(header);
}

TEST_F(ExposureTest, LoadWithoutBitmapReportsAndLeavesTheExposure)
{
    MessageRecorder rec;
    CExposure e;
    // A path set beforehand shows that the failed Load does not put the new name into the
    // exposure. The message names the file without its directory.
    e.SetFilePath("/a/keep.jpg");
    EXPECT_FALSE(e.Load("/x/y/missing.jpg", nullptr));
    EXPECT_TRUE(rec.contains("missing.jpg: Datei konnte nicht geladen werden.", 2));
    EXPECT_EQ(e.m_sFilePath, "/a/keep.jpg");
}

// ---- files of every format ----------------------------------------------------------------------------

struct FormatCase {
    const char* name;
    const char* file;
    int format;
    std::function<FIBITMAP*()> make;
    int saveFlags;
    // expected value of channel c at (x, y) for lossless files; null: lossy
    std::function<unsigned short(int, int, int)> exact;
    int loadedIsHDR;
};

// What an 8-bit file can keep of a pattern value: 0xABCD becomes 0xAB00.
static unsigned short hiByte(int x, int y, int c) { return (unsigned short)((patternValue(x, y, c) >> 8) << 8); }
static unsigned short full16(int x, int y, int c) { return patternValue(x, y, c); }

static const std::vector<FormatCase>& formatCases()
{
    static const std::vector<FormatCase> cases = {
        {"Jpeg", "bild.jpg", FIF_JPEG, [] { return makeBitmap8(W, H, 24); }, JPEG_QUALITYSUPERB, nullptr, 0},
        {"Tiff8", "bild8.tif", FIF_TIFF, [] { return makeBitmap8(W, H, 24); }, 0, hiByte, 0},
        {"Tiff16", "bild16.tif", FIF_TIFF, [] { return makeRGB16(W, H); }, 0, full16, 0},
        {"Tiff16Grey", "grau16.tif", FIF_TIFF, [] { return makeUInt16(W, H); }, 0,
         [](int x, int y, int) { return patternValue(x, y, 0); }, 0},
        {"Tiff16Alpha", "alpha16.tif", FIF_TIFF, [] { return makeRGBA16(W, H); }, 0, full16, 0},
        {"Tiff32", "bild32.tif", FIF_TIFF, [] { return makeRGBF(W, H, 5.0f); }, 0, nullptr, 1},
        {"Png8", "bild8.png", FIF_PNG, [] { return makeBitmap8(W, H, 24); }, 0, hiByte, 0},
        {"Png8Alpha", "bild8a.png", FIF_PNG, [] { return makeBitmap8(W, H, 32); }, 0, hiByte, 0},
        {"Png8Grey", "grau8.png", FIF_PNG, [] { return makeGrey8(W, H); }, 0,
         [](int x, int y, int) { return hiByte(x, y, 0); }, 0},
        {"Png16", "bild16.png", FIF_PNG, [] { return makeRGB16(W, H); }, 0, full16, 0},
        {"Jp2", "bild.jp2", FIF_JP2, [] { return makeRGB16(W, H); }, 1, full16, 0},
        {"Jp2Bytes", "bild8.jp2", FIF_JP2, [] { return makeBitmap8(W, H, 24); }, 1, hiByte, 0},
        {"Hdr", "bild.hdr", FIF_HDR, [] { return makeRGBF(W, H, 20.0f); }, 0, nullptr, 1},
        {"Exr", "bild.exr", FIF_EXR, [] { return makeRGBF(W, H, 20.0f); }, 0, nullptr, 1},
        {"Pfm", "bild.pfm", FIF_PFM, [] { return makeRGBF(W, H, 3.0f); }, 0, nullptr, 1},
    };
    return cases;
}

class LoadFormat : public ExposureTest, public ::testing::WithParamInterface<int> {};

TEST_P(LoadFormat, DecodesLoadsAndConvertsTheFile)
{
    const FormatCase& fc = formatCases()[(size_t)GetParam()];
    const QString file = path(fc.file);
    {
        FIBITMAP* src = fc.make();
        ASSERT_TRUE(save(src, fc.format, file, fc.saveFlags)) << fc.name;
        FreeImage_Unload(src);
    }
    // What the file decodes to, converted the way the series converts.
    FIBITMAP* reference = FreeImage_Load((FREE_IMAGE_FORMAT)fc.format, QFile::encodeName(file).constData(),
                                         fc.format == FIF_JPEG ? (JPEG_ACCURATE | JPEG_EXIFROTATE) : 0);
    ASSERT_NE(reference, nullptr);
    // Converted in bands, since the float formats give other values without them; Prepare has to
    // match the banded result.
    const auto expected = convert(reference, true);
    FreeImage_Unload(reference);

    float lum = 0.0f;
    FIBITMAP* b = CExposure::DecodeImageFile(file, &lum);
    ASSERT_NE(b, nullptr) << fc.name;
    // -1 stands for no average delivered by the decoder. Prepare is given the same value below and
    // then has to work out m_fAvgLuminance from the converted pixels.
    EXPECT_FLOAT_EQ(lum, -1.0f);
    CExposure e;
    // Load comes first and sets names and size; Prepare then fills the pixel buffer and takes b,
    // so the test does not unload it.
    ASSERT_TRUE(e.Load(file, b));
    EXPECT_EQ(e.m_uiWidth, (unsigned)W);
    EXPECT_EQ(e.m_uiHeight, (unsigned)H);
    EXPECT_EQ(e.m_sFileName, QString(fc.file));
    ASSERT_TRUE(e.Prepare(b, -1.0f));
    EXPECT_EQ(MP_UI_GetLoadedIsHDRMode(), fc.loadedIsHDR);
    ASSERT_NE(e.m_pusBuffer, nullptr);
    const std::vector<unsigned short> got(e.m_pusBuffer, e.m_pusBuffer + W * H * 3);
    EXPECT_EQ(got, expected) << fc.name;
    if (fc.exact) {
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                for (int c = 0; c < 3; ++c)
                    ASSERT_EQ(at(got, W, x, y, c), fc.exact(x, y, c)) << fc.name << " " << x << "," << y;
    }
    EXPECT_FLOAT_EQ(e.m_fAvgLuminance, MP_UI_GetAverageLuminance(e.m_pusBuffer, W, H));
    EXPECT_GT(e.m_fAvgLuminance, 0.05f);
}

// The bound 15 is the number of rows in formatCases() and has to grow with the table, or new rows
// are not run.
INSTANTIATE_TEST_SUITE_P(Formats, LoadFormat, ::testing::Range(0, 15),
                         [](const auto& info) { return std::string(formatCases()[(size_t)info.param].name); });

TEST_F(ExposureTest, JpegKeepsThePictureUpToCompression)
{
    const QString file = path("nah.jpg");
    FIBITMAP* src = makeBitmap8(W, H, 24);
    ASSERT_TRUE(save(src, FIF_JPEG, file, JPEG_QUALITYSUPERB));
    FreeImage_Unload(src);
    FIBITMAP* b = CExposure::DecodeImageFile(file, nullptr);
    CExposure e;
    ASSERT_TRUE(e.Load(file, b));
    ASSERT_TRUE(e.Prepare(b, -1.0f));
    double error = 0.0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            for (int c = 0; c < 3; ++c)
                error += std::abs((int)e.m_pusBuffer[((size_t)y * W + x) * 3 + c] - (int)hiByte(x, y, c));
    // The mean error per sample may reach 8 steps of an 8-bit value; one such step is 256 in the
    // 16-bit buffer, so the limit is 2048.
    EXPECT_LT(error / (W * H * 3), 8.0 * 256.0);
}

TEST_F(ExposureTest, SmallDngLoadsAsSixteenBitRGB)
{
    const QString file = path("roh.dng");
    ASSERT_TRUE(writeDNG(file, W, H));
    FIBITMAP* b = CExposure::DecodeImageFile(file, nullptr);
    ASSERT_NE(b, nullptr);
    // Only type, size, mode and a brightness above 0 are checked for the raw file; its samples are
    // not compared with the pattern.
    EXPECT_EQ(FreeImage_GetImageType(b), FIT_RGB16);
    CExposure e;
    ASSERT_TRUE(e.Load(file, b));
    EXPECT_EQ(e.m_uiWidth, (unsigned)W);
    EXPECT_EQ(e.m_uiHeight, (unsigned)H);
    ASSERT_TRUE(e.Prepare(b, -1.0f));
    EXPECT_EQ(MP_UI_GetLoadedIsHDRMode(), 0);
    EXPECT_GT(e.m_fAvgLuminance, 0.0f);
}

TEST_F(ExposureTest, PrepareDerivesThePreviewByZooming)
{
    // Has to be set before Load, which already fixes the preview size.
    MP_UI_SetPreviewSize(0.1f);
    const int w = 400, h = 300;  // 120,000 pixels: above the 100,000 budget
    FIBITMAP* b = makeRGB16(w, h);
    CExposure e;
    ASSERT_TRUE(e.Load("groß.tif", b));
    // Makes sure the preview is really smaller than the picture, so that zooming is tested and not
    // a plain copy.
    ASSERT_LT(e.m_uiWidthPrev, (unsigned)w);
    ASSERT_TRUE(e.Prepare(b, -1.0f));
    std::vector<unsigned short> zoomed((size_t)e.m_uiWidthPrev * e.m_uiHeightPrev * 3);
    const float pw = (float)e.m_uiWidthPrev, ph = (float)e.m_uiHeightPrev;
    MP_UI_zoomPreviewPicture(e.m_pusBuffer, zoomed.data(), 0, 0, 0, 0, pw, ph, pw, w, h, 0, 0, w, h);
    EXPECT_EQ(std::vector<unsigned short>(e.m_pusBufferPrev, e.m_pusBufferPrev + zoomed.size()), zoomed);
}

// ---- damaged files ---------------------------------------------------------------------------------------

struct DamageCase {
    const char* name;
    const char* file;
    int format;
    // True cuts the good file to a part of its length, false keeps a copy with damaged content.
    bool truncate;
};

class DamagedFile : public ExposureTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedFile, IsNotLoadedAndTheExposureKeepsItsPicture)
{
    const DamageCase dc = GetParam();
    const QString good = path(QString("gut_") + dc.file);
    const QString bad = path(dc.file);
    // The EXR case needs a float picture as its source, the other formats take 24-bit colour.
    FIBITMAP* src = dc.format == FIF_EXR ? makeRGBF(W, H, 4.0f) : makeBitmap8(W, H, 24);
    ASSERT_TRUE(save(src, dc.format, good));
    FreeImage_Unload(src);
    ASSERT_TRUE(dc.truncate ? writeTruncatedCopy(good, bad, 0.5) : writeCorruptCopy(good, bad));

    // An exposure loaded from the good file.
    CExposure e;
    FIBITMAP* b = CExposure::DecodeImageFile(good, nullptr);
    ASSERT_TRUE(e.Load(good, b));
    ASSERT_TRUE(e.Prepare(b, -1.0f));
    const std::vector<unsigned short> before(e.m_pusBuffer, e.m_pusBuffer + W * H * 3);

    // Created after the good file was loaded, so the message found below comes from the damaged
    // one.
    MessageRecorder rec;
    FIBITMAP* damaged = CExposure::DecodeImageFile(bad, nullptr);
    EXPECT_EQ(damaged, nullptr) << dc.name;
    if (damaged)
        FreeImage_Unload(damaged);
    // Decoding gives just a null bitmap; it is Load that turns the null into the message and must
    // leave path, size and pixels of the exposure alone.
    EXPECT_FALSE(e.Load(bad, nullptr));
    EXPECT_TRUE(rec.contains(QString(dc.file) + ": Datei konnte nicht geladen werden.", 2))
        << rec.texts().join("|").toStdString();
    EXPECT_EQ(e.m_sFilePath, good);
    EXPECT_EQ(e.m_uiWidth, (unsigned)W);
    EXPECT_EQ(std::vector<unsigned short>(e.m_pusBuffer, e.m_pusBuffer + W * H * 3), before);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedFile,
                         ::testing::Values(DamageCase{"TruncatedJpeg", "kurz.jpg", FIF_JPEG, true},
                                           DamageCase{"TruncatedPng", "kurz.png", FIF_PNG, true},
                                           DamageCase{"TruncatedTiff", "kurz.tif", FIF_TIFF, true},
                                           DamageCase{"TruncatedExr", "kurz.exr", FIF_EXR, true},
                                           DamageCase{"CorruptJpeg", "kaputt.jpg", FIF_JPEG, false},
                                           DamageCase{"CorruptPng", "kaputt.png", FIF_PNG, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExposureTest, FilesThatAreNoImagesDecodeToNothing)
{
    const QString text = path("notiz.jpg");
    // The name ends in .jpg but the content is text, so the extension alone must not be enough. A
    // missing file and a null name have to give null as well, without a crash.
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("kein Bild, nur Text");
    f.close();
    EXPECT_EQ(CExposure::DecodeImageFile(text, nullptr), nullptr);
    EXPECT_EQ(CExposure::DecodeImageFile(path("fehlt.png"), nullptr), nullptr);
    EXPECT_EQ(CExposure::DecodeImageFile(QString(), nullptr), nullptr);
}

// In a child process: decodes the file with the address space limited to
// what the process uses and `headroom` more; 0 when the file was not loaded
// and the load path said so.
int decodeUnderAddressLimit(const QString& file, uint64_t headroom)
{
    uint64_t vm = 0;
    QFile status("/proc/self/status");
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmSize:"))
                vm = line.mid(7).trimmed().split(' ').value(0).toULongLong() * 1024;
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = rlim_t(vm + headroom);
    // vm is 0 if the size could not be read. The limit would then be the headroom alone, unrelated
    // to what the process already uses.
    if (vm == 0 || setrlimit(RLIMIT_AS, &limit) != 0)
        return 3;
    FIBITMAP* b = CExposure::DecodeImageFile(file, nullptr);
    if (b)
        return 2;
    MessageRecorder messages;
    CExposure e;
    const QString text = QFileInfo(file).fileName() + ": Datei konnte nicht geladen werden.";
    return !e.Load(file, nullptr) && messages.contains(text, 2) ? 0 : 1;
}

// A decoder that runs out of memory throws through FreeImage. Under an
// address-space limit, a valid OpenEXR picture of one row whose tiles are
// as wide as the row and 1024 rows high (the decoder's tile buffer some
// 360 MB) is not loaded, with the load path's message; the process goes on.
TEST_F(ExposureTest, DecoderOutOfMemoryIsAFileNotLoaded)
{
    // The tile buffer takes 30000 * 1024 pixels of 12 bytes, 368,640,000 bytes, while the headroom
    // given below is 209,715,200. The row itself would need only 360,000 bytes, so the size of the
    // picture does not give the problem away.
    exrfiles::Picture p;
    p.width = 30000;
    p.height = 1;
    p.floats = true;
    p.compression = exrfiles::kZip;
    p.tileW = 30000;
    p.tileH = 1024;
    const QString file = path("breit.exr");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(exrfiles::write(p));
    }
    // Whole, and within the allocation limit: only the address space stops it.
    ASSERT_TRUE(ImageHeaders::CheckFile(file, FIF_EXR).ok);
    // In this style the child starts the test program anew and runs this test up to the
    // EXPECT_EXIT, instead of going on from a bare fork, in which threads of the parent would be
    // missing.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // std::_Exit ends the child without running destructors of static objects or exit handlers, so
    // under the tight limit only the result of the function decides the exit code.
    EXPECT_EXIT(std::_Exit(decodeUnderAddressLimit(file, 200ull * 1024 * 1024)), ::testing::ExitedWithCode(0), "");
}

// ---- names outside ASCII ------------------------------------------------------------------------------------

class NonAsciiName : public ExposureTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(NonAsciiName, ReachesFreeImage)
{
    const QString file = path(QString::fromUtf8(GetParam()));
    FIBITMAP* src = makeRGB16(W, H);
    ASSERT_TRUE(save(src, FIF_PNG, file));
    FreeImage_Unload(src);
    ASSERT_TRUE(QFile::exists(file));
    FIBITMAP* b = CExposure::DecodeImageFile(file, nullptr);
    ASSERT_NE(b, nullptr);
    CExposure e;
    ASSERT_TRUE(e.Load(file, b));
    EXPECT_EQ(e.m_sFileName, QString::fromUtf8(GetParam()));
    ASSERT_TRUE(e.Prepare(b, -1.0f));
    EXPECT_EQ(e.m_pusBuffer[0], patternValue(0, 0, 0));
    // Reading the file again goes through the same path.
    e.m_pusBuffer[0] = 0;
    ASSERT_TRUE(e.Reload());
    EXPECT_EQ(e.m_pusBuffer[0], patternValue(0, 0, 0));
}

// Umlauts still fit into Latin-1, the euro sign and the Japanese characters do not, so a name
// passed on in an 8-bit Latin encoding fails with the last two.
INSTANTIATE_TEST_SUITE_P(Names, NonAsciiName,
                         ::testing::Values("Belichtung_ä.png", "Straße_Größe_ÖÜ.png", "€_ç_ñ.png", "日本語_Ζ.png"));

// ---- reload ------------------------------------------------------------------------------------------------------

TEST_F(ExposureTest, ReloadReadsTheFileAgainAndResetsTheExposureValue)
{
    const QString file = path("neu.tif");
    FIBITMAP* src = makeRGB16(W, H);
    ASSERT_TRUE(save(src, FIF_TIFF, file));
    FreeImage_Unload(src);
    CExposure e;
    FIBITMAP* b = CExposure::DecodeImageFile(file, nullptr);
    ASSERT_TRUE(e.Load(file, b));
    ASSERT_TRUE(e.Prepare(b, -1.0f));
    const std::vector<unsigned short> loaded(e.m_pusBuffer, e.m_pusBuffer + W * H * 3);
    // Pixels, exposure value and Exif flag are changed so that Reload has to put them right; the
    // manual weight is changed to show that Reload leaves it alone.
    std::fill(e.m_pusBuffer, e.m_pusBuffer + W * H * 3, 0);
    e.m_fExposureValue = 0.8f;
    e.m_bExifLoaded = true;
    e.m_psMWeight[10] = -55;
    ASSERT_TRUE(e.Reload());
    EXPECT_EQ(std::vector<unsigned short>(e.m_pusBuffer, e.m_pusBuffer + W * H * 3), loaded);
    EXPECT_FLOAT_EQ(e.m_fExposureValue, 0.5f);
    EXPECT_FALSE(e.m_bExifLoaded);
    EXPECT_EQ(e.m_psMWeight[10], -55);  // painted manual weights survive
    EXPECT_FLOAT_EQ(e.m_fAvgLuminance, MP_UI_GetAverageLuminance(e.m_pusBuffer, W, H));
}

TEST_F(ExposureTest, ReloadOfAReplacedFileOfAnotherSizeKeepsThePixels)
{
    const QString file = path("ersetzt.png");
    FIBITMAP* src = makeRGB16(W, H);
    ASSERT_TRUE(save(src, FIF_PNG, file));
    FreeImage_Unload(src);
    CExposure e;
    FIBITMAP* b = CExposure::DecodeImageFile(file, nullptr);
    ASSERT_TRUE(e.Load(file, b));
    ASSERT_TRUE(e.Prepare(b, -1.0f));
    const std::vector<unsigned short> loaded(e.m_pusBuffer, e.m_pusBuffer + W * H * 3);

    // Two columns more, 66 instead of 64: the new pixels would not fit the buffer made for the
    // first picture, so Reload must refuse before writing to it.
    FIBITMAP* other = makeRGB16(W + 2, H);
    ASSERT_TRUE(save(other, FIF_PNG, file));
    FreeImage_Unload(other);
    MessageRecorder rec;
    EXPECT_FALSE(e.Reload());
    EXPECT_TRUE(rec.contains("ersetzt.png: Die neu geladene Bilddatei hat nicht die passene Auflösung", 2));
    EXPECT_EQ(std::vector<unsigned short>(e.m_pusBuffer, e.m_pusBuffer + W * H * 3), loaded);

    QFile::remove(file);
    EXPECT_FALSE(e.Reload());
    // The recorder still holds the message about the size. The two texts differ, so this check
    // needs the second message.
    EXPECT_TRUE(rec.contains("ersetzt.png: Die Bilddatei konnte nicht neu geladen werden", 2));
    EXPECT_EQ(std::vector<unsigned short>(e.m_pusBuffer, e.m_pusBuffer + W * H * 3), loaded);
}

TEST_F(ExposureTest, ReloadUsesTheInstalledDecoder)
{
    CExposure e;
    // The first picture and the one from the decoder use different pattern seeds, 3 and 9, so the
    // check at the end can tell which of them is in the buffer. No file is read, so the path need
    // not exist.
    FIBITMAP* first = makeRGB16(W, H, 3);
    ASSERT_TRUE(e.Load("/serie/a.tif", first));
    ASSERT_TRUE(e.Prepare(first, -1.0f));
    QString asked;
    CExposure::SetReloadDecoder([&](const QString& p, float* lum) {
        asked = p;
        *lum = -1.0f;
        // The returned bitmap passes to Reload; the test does not unload it.
        return makeRGB16(W, H, 9);
    });
    ASSERT_TRUE(e.Reload());
    // The decoder is shared by all exposures and the lambda refers to the local variable asked, so
    // it has to be removed before this test ends.
    CExposure::SetReloadDecoder({});
    EXPECT_EQ(asked, "/serie/a.tif");
    EXPECT_EQ(e.m_pusBuffer[0], patternValue(0, 0, 0, 9));
}

TEST_F(ExposureTest, FileDeclaringASizeBeyondTheAllocationLimitIsNotDecoded)
{
    const QString file = path("riesig.png");
    FIBITMAP* src = makeRGB16(W, H);
    ASSERT_TRUE(save(src, FIF_PNG, file));
    FreeImage_Unload(src);
    const uint64_t saved = MP_GetAllocationLimit();
    // The picture needs 64 * 48 * 6 = 18,432 bytes at three 16-bit samples a pixel; the limit is
    // one byte less, the tightest case that must be refused.
    MP_SetAllocationLimit((uint64_t)W * H * 6 - 1);
    FIBITMAP* refused = CExposure::DecodeImageFile(file, nullptr);
    // The limit is global, so it is put back before the checks and before the second decoding.
    MP_SetAllocationLimit(saved);
    EXPECT_EQ(refused, nullptr);
    if (refused)
        FreeImage_Unload(refused);
    // The same file decodes under the normal limit, so the refusal above came from the limit and
    // not from the file.
    FIBITMAP* b = CExposure::DecodeImageFile(file, nullptr);
    ASSERT_NE(b, nullptr);
    FreeImage_Unload(b);
}
