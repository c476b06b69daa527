/*
 * Checks the engine's picture measures: average, minimum and maximum luminance, border colour,
 * white value, and luminance weights derived from a picture. Pictures are interleaved 16-bit RGB,
 * apart from the ARGB border test and the float extremes. The weights are engine state shared by
 * the measures that take none as arguments, so a test sets or reads them before it works out an
 * expected value. The later tests split the work over threads, bands or parts and demand the same
 * bits as the undivided measure.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "PrintFields.h"
#include "EngineFixture.h"
#include "core/MP_calc.h"
#include "blocks/MP_calc_pickers.h"
#include "blocks/MP_calc_stats.h"
#include "core/kernelthreads.h"

namespace {

class ImageStats : public EngineTest {
protected:
    // The weights are kept by the engine, not by this fixture, so this has to run before the
    // measure that should use them.
    void setThirds() { MP_UI_SetLuminanzConvRGB(1.0f / 3.0f, 1.0f / 3.0f, 1.0f / 3.0f); }
    static void weights(float* r, float* g, float* b) { MP_UI_GetLuminanzConvRGB(r, g, b); }
};

std::vector<uint16_t> grey(int w, int h, uint16_t v) { return fixtures::uniformRGB(w, h, v, v, v); }

// Rows follow each other without padding, three values per pixel; x and y are not checked against
// the picture.
void setPixel(std::vector<uint16_t>& px, int w, int x, int y, uint16_t r, uint16_t g, uint16_t b)
{
    uint16_t* p = &px[((size_t)y * w + x) * 3];
    p[0] = r;
    p[1] = g;
    p[2] = b;
}

}  // namespace

TEST_F(ImageStats, AverageLuminanceOfSampledPixels)
{
    // Default weights 0.2125, 0.7154, 0.0721 -> 54 + 183 + 18 = 255 / 256.
    std::vector<uint16_t> img = grey(8, 8, 12345);  // unsampled pixels do not count
    setPixel(img, 8, 0, 0, 65535, 65535, 65535);      // (255 * v) >> 8 = 65279
    setPixel(img, 8, 4, 0, 0, 0, 0);
    setPixel(img, 8, 0, 4, 32768, 32768, 32768);  // 32640
    setPixel(img, 8, 4, 4, 1000, 1000, 1000);     // 996
    // The four samples add up to 65279 + 0 + 32640 + 996, and the divisor 262144 is 4 samples *
    // 65536.
    EXPECT_EQ(MP_UI_GetAverageLuminance(img.data(), 8.0f, 8.0f), (65279.0f + 33636.0f) / 262144.0f);
    // Float sizes are truncated.
    EXPECT_EQ(MP_UI_GetAverageLuminance(img.data(), 8.9f, 8.2f), (65279.0f + 33636.0f) / 262144.0f);
}

TEST_F(ImageStats, AverageLuminanceEdgeCases)
{
    // In fixed point each third becomes 85 of 256, so the weights add up to 255 as the default
    // ones do.
    setThirds();
    // Columns and rows 0, 4 and 8 are sampled, but the divisor is (10 / 4) * (10 / 4) = 4. The raw
    // mean is 9 * 65279 / 262144, about 2.24.
    const std::vector<uint16_t> white = grey(10, 10, 65535);
    // 9 samples over a divisor of 4: the raw mean is above 1 and is clamped.
    EXPECT_EQ(MP_UI_GetAverageLuminance(white.data(), 10.0f, 10.0f), 1.0f);
    // Under 4 pixels high or wide the samples themselves are the divisor.
    const std::vector<uint16_t> small = grey(3, 3, 32768);
    EXPECT_EQ(MP_UI_GetAverageLuminance(small.data(), 3.0f, 3.0f), (float)((255 * 32768) >> 8) / 65536.0f);
    EXPECT_EQ(MP_UI_GetAverageLuminance(nullptr, 8.0f, 8.0f), 0.0f);
    EXPECT_EQ(MP_UI_GetAverageLuminance(small.data(), 0.0f, 3.0f), 0.0f);
    EXPECT_EQ(MP_UI_GetAverageLuminanceDistance(nullptr, 8.0f, 8.0f, 0.5f), 0.0f);
}

TEST_F(ImageStats, FullAveragesOverEveryPixel)
{
    // 5 x 2: the four-at-a-time group and the single tail pixel both count.
    std::vector<uint16_t> img(5 * 2 * 3);
    double lumSum = 0.0, rSum = 0.0, gSum = 0.0, bSum = 0.0;
    // The expected sum uses the weights read back from the engine, so the test does not depend on
    // which ones are set.
    float wr, wg, wb;
    weights(&wr, &wg, &wb);
    for (int i = 0; i < 10; ++i) {
        // With i up to 9 the values stay within 16 bits: the largest are 54000, 65535 and 48600.
        const uint16_t r = (uint16_t)(i * 6000), g = (uint16_t)(65535 - i * 5000), b = (uint16_t)(i * i * 600);
        setPixel(img, 5, i % 5, i / 5, r, g, b);
        lumSum += wr * r + wg * g + wb * b;
        rSum += r;
        gSum += g;
        bSum += b;
    }
    EXPECT_NEAR(MP_UI_GetAverageLuminanceFull(img.data(), 5.0f, 2.0f), lumSum / 65535.0 / 10.0, 1e-6);
    float r = -1, g = -1, b = -1;
    MP_UI_GetAverageRGBFull(img.data(), &r, &g, &b, 5.0f, 2.0f);
    EXPECT_NEAR(r, rSum / 65535.0 / 10.0, 1e-6);
    EXPECT_NEAR(g, gSum / 65535.0 / 10.0, 1e-6);
    EXPECT_NEAR(b, bSum / 65535.0 / 10.0, 1e-6);
    MP_UI_GetAverageRGBFull(img.data(), nullptr, &g, nullptr, 5.0f, 2.0f);  // null outputs are skipped
    // A null picture still writes the outputs, which is why r and b must now be 0 and not their
    // earlier means.
    MP_UI_GetAverageRGBFull(nullptr, &r, &g, &b, 5.0f, 2.0f);
    EXPECT_EQ(r, 0.0f);
    EXPECT_EQ(b, 0.0f);
    EXPECT_EQ(MP_UI_GetAverageLuminanceFull(nullptr, 5.0f, 2.0f), 0.0f);
}

TEST_F(ImageStats, LuminanceDistanceIsARootMeanSquare)
{
    setThirds();
    // Sampled pixels alternate black and white: every sample is 0.5 away.
    std::vector<uint16_t> img = grey(8, 8, 30000);
    // The four pixels set here are exactly the sampled ones; the grey filler must not count.
    setPixel(img, 8, 0, 0, 0, 0, 0);
    setPixel(img, 8, 4, 0, 65535, 65535, 65535);
    setPixel(img, 8, 0, 4, 65535, 65535, 65535);
    setPixel(img, 8, 4, 4, 0, 0, 0);
    // Each squared distance is 0.25, so the root of the mean is 0.5. Measured from 0 the squares
    // are 0, 1, 1, 0 with mean 0.5. White therefore has to count as 1.0 here, not as the 255 / 256
    // of the sampled average.
    EXPECT_NEAR(MP_UI_GetAverageLuminanceDistance(img.data(), 8.0f, 8.0f, 0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(MP_UI_GetAverageLuminanceDistance(img.data(), 8.0f, 8.0f, 0.0f), std::sqrt(0.5f), 1e-6f);
}

TEST_F(ImageStats, MinMaxLuminanceInFixedPoint)
{
    MP_UI_SetLuminanzConv(1);  // 5460 + 5462 + 5460 = 16382 of 16384
    const std::vector<uint16_t> white = grey(6, 4, 65535);
    float mn = -1, mx = -1;
    MP_UI_GetMinMaxLuminance(white.data(), &mn, &mx, 6.0f, 4.0f);
    EXPECT_EQ(mn, 16382.0f / 16384.0f);
    EXPECT_EQ(mx, 16382.0f / 16384.0f);
    EXPECT_LT(mx, 1.0f);

    std::vector<uint16_t> img = grey(6, 4, 20000);
    setPixel(img, 6, 5, 3, 0, 0, 0);
    setPixel(img, 6, 2, 1, 1000, 1000, 1000);
    setPixel(img, 6, 1, 2, 60000, 60000, 60000);
    MP_UI_GetMinMaxLuminance(img.data(), &mn, &mx, 6.0f, 4.0f);
    EXPECT_EQ(mn, 0.0f);
    // The divisor 1073725440 is 65535 * 16384, full white at full weight. 60000 gives about 0.915,
    // 20000 about 0.305 and 1000 about 0.015.
    EXPECT_EQ(mx, (float)(16382.0 * 60000 / 1073725440.0));
    // The black pixel is skipped, so the minimum moves up to the 1000.
    MP_UI_GetMinMaxLuminanceNoBlack(img.data(), &mn, &mx, 6.0f, 4.0f);
    EXPECT_EQ(mn, (float)(16382.0 * 1000 / 1073725440.0));
    EXPECT_EQ(mx, (float)(16382.0 * 60000 / 1073725440.0));
    // Fraction 0.1: the 1000 and the 0 lie below, the 60000 above 0.9.
    MP_UI_GetMinMaxLuminancePercent(img.data(), &mn, &mx, 0.1f, 6.0f, 4.0f);
    EXPECT_EQ(mn, (float)(16382.0 * 20000 / 1073725440.0));
    EXPECT_EQ(mx, (float)(16382.0 * 20000 / 1073725440.0));

    // An empty picture keeps the start values.
    MP_UI_GetMinMaxLuminance(img.data(), &mn, &mx, 0.0f, 4.0f);
    // The minimum starts at the largest int, about 2.0 after scaling and above any real luminance;
    // the maximum starts at 0.
    EXPECT_EQ(mn, (float)(2147483647.0 / 1073725440.0));
    EXPECT_EQ(mx, 0.0f);
    MP_UI_GetMinMaxLuminance(img.data(), nullptr, nullptr, 6.0f, 4.0f);  // outputs may be null
}

TEST_F(ImageStats, EstimatedMinMaxAndFloatExtremes)
{
    std::vector<uint16_t> img = grey(3, 3, 1000);
    setPixel(img, 3, 1, 1, 65535, 0, 0);
    setPixel(img, 3, 2, 2, 10, 20, 30);
    float mn, mx;
    MP_UI_EstimateMinMaxLuminance(img.data(), &mn, &mx, 3.0f, 3.0f);
    // This measure ignores the weights and adds the channels: 10 + 20 + 30 = 60 over 3 * 65535 =
    // 196605. The grey pixels, at 3000, lie between the two extremes.
    EXPECT_EQ(mn, 60.0f / 196605.0f);
    EXPECT_EQ(mx, 65535.0f / 196605.0f);

    float wr, wg, wb;
    weights(&wr, &wg, &wb);
    const std::vector<float> f = {0.5f, 0.5f, 0.5f, 2.0f, 1.0f, 0.0f, 0.1f, 0.2f, 0.3f, 7.0f, 7.0f, 7.0f};
    EXPECT_EQ(MP_GetMinLuminance(f.data(), 2.0f, 2.0f), wr * 0.1f + wg * 0.2f + wb * 0.3f);
    // Float pictures are not clamped, so a luminance near 7 is returned. The empty pictures below
    // give the start values of the search.
    EXPECT_EQ(MP_GetMaxLuminance(f.data(), 2.0f, 2.0f), wr * 7.0f + wg * 7.0f + wb * 7.0f);
    EXPECT_EQ(MP_GetMinLuminance(f.data(), 0.0f, 2.0f), 100000000.0f);
    EXPECT_EQ(MP_GetMaxLuminance(f.data(), 2.0f, 0.0f), 0.0f);
}

TEST_F(ImageStats, BorderColourSamplesRowsAndColumns)
{
    // 100 x 60: 2 border rows, 4 border columns. Columns 96..99 carry C, the
    // rest of the border A; column 95 (not sampled) carries D.
    const int w = 100, h = 60;
    std::vector<uint32_t> argb((size_t)w * h);
    const uint32_t A = 0xFF006E10, C = 0xFFDC0010, D = 0xFFFFFFFF;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            argb[(size_t)y * w + x] = x >= 96 ? C : (x == 95 ? D : A);
    uint8_t r = 0, g = 0, b = 0;
    MP_UI_GetBorderColorFromBuffer(w, h, argb.data(), &r, &g, &b);
    // 220 samples: 2 x 2 rows of 25 and 2 x 4 columns of 15; 64 of them C.
    EXPECT_EQ(r, 64 * 0xDC / 220);
    // Red is 64 * 220 / 220 = 64 and green is 156 * 110 / 220 = 78, both without a remainder.
    EXPECT_EQ(g, 156 * 0x6E / 220);
    // Border colours A and C share the blue 0x10, so a single sample from the white column 95
    // would lift the mean to 0x11.
    EXPECT_EQ(b, 0x10);

    // Too small for a border: the mean of the whole picture.
    const std::vector<uint32_t> tiny = {0xFF000000, 0xFF0A1400, 0xFF140000, 0xFF1E2800};
    // Red is 60 / 4 = 15 and green 60 / 4 = 15; the black pixel counts in the divisor.
    MP_UI_GetBorderColorFromBuffer(2, 2, tiny.data(), &r, &g, &b);
    EXPECT_EQ(r, (0x0A + 0x14 + 0x1E) / 4);
    EXPECT_EQ(g, (0x14 + 0x28) / 4);
    EXPECT_EQ(b, 0);
    MP_UI_GetBorderColorFromBuffer(2, 2, nullptr, &r, &g, &b);
    EXPECT_EQ(r + g + b, 0);
    MP_UI_GetBorderColorFromBuffer(w, h, argb.data(), nullptr, &g, nullptr);
}

TEST_F(ImageStats, WhiteValues)
{
    const std::vector<uint16_t> mid = grey(12, 12, 32768);
    float r, g, b;
    // A negative temperature means that the white value is measured from the picture.
    MP_UI_GetWhiteValue(mid.data(), &r, &g, &b, -1.0f, 12.0f, 12.0f);
    const float m = 32768.0f / 65535.0f;
    // The result is the square of the mid-grey level, about 0.5 * 0.5. The product is formed in
    // double before it is cut to float, and exact equality depends on that.
    EXPECT_EQ(r, (float)((double)m * m));
    EXPECT_NEAR(r, 0.25f, 1e-4f);
    EXPECT_EQ(g, r);
    EXPECT_EQ(b, r);

    // A temperature chooses the colour of that temperature.
    float tr, tg, tb;
    MP_UI_GetRGBFromTemperatur(&tr, &tg, &tb, 3200.0f);
    MP_UI_GetWhiteValue(mid.data(), &r, &g, &b, 3200.0f, 12.0f, 12.0f);
    // Exact equality shows that the picture has no influence once a temperature is given.
    EXPECT_EQ(r, tr);
    EXPECT_EQ(g, tg);
    EXPECT_EQ(b, tb);

    // In a 5 x 5 picture the samples are the four corners. Blue is 13107 / 65535 = 0.2 in two of
    // them, so its mean is 0.1; the values are averaged without squaring.
    std::vector<uint16_t> img = grey(5, 5, 0);
    setPixel(img, 5, 0, 0, 65535, 0, 13107);
    setPixel(img, 5, 4, 4, 65535, 65535, 13107);
    setPixel(img, 5, 3, 3, 9, 9, 9);  // not sampled
    MP_GetWhiteValueFromPicture(img.data(), &r, &g, &b, 5.0f, 5.0f);
    EXPECT_FLOAT_EQ(r, 0.5f);  // 2 of 4 samples are 65535
    EXPECT_FLOAT_EQ(g, 0.25f);
    EXPECT_FLOAT_EQ(b, 0.1f);
    // No samples: neutral white instead of 0 / 0.
    MP_GetWhiteValueFromPicture(img.data(), &r, &g, &b, 5.0f, 0.0f);
    EXPECT_EQ(r, 1.0f);
    EXPECT_EQ(g, 1.0f);
    EXPECT_EQ(b, 1.0f);
    MP_GetWhiteValueFromPicture(nullptr, &r, &g, &b, 5.0f, 5.0f);
    EXPECT_EQ(r, 1.0f);
}

TEST_F(ImageStats, LuminanceWeightsFromPictures)
{
    // Reading the thirds back from the engine puts any rounding of the stored weights on both
    // sides of the comparison.
    float third[3];
    MP_UI_SetLuminanzConvRGB(1.0f / 3.0f, 1.0f / 3.0f, 1.0f / 3.0f);
    weights(&third[0], &third[1], &third[2]);
    const struct {
        const char* name;
        std::vector<uint16_t> img;
        int threaded;
    } thirds[] = {
        {"black", grey(16, 16, 0), 0},
        {"white", grey(16, 16, 65535), 0},
        {"blackThreaded", grey(16, 16, 0), 1},
        {"whiteThreaded", grey(16, 16, 65535), 1},
    };
    for (const auto& c : thirds) {
        // Every case starts from the same weights, so a result cannot be left over from the case
        // before.
        MP_UI_SetLuminanzConv(2);
        MP_UI_SetLuminanceRGBFromBuffer(c.img.data(), 16, 16, c.threaded);
        float r, g, b;
        weights(&r, &g, &b);
        EXPECT_EQ(r, third[0]) << c.name;
        EXPECT_EQ(g, third[1]) << c.name;
        EXPECT_EQ(b, third[2]) << c.name;
    }
    MP_UI_SetLuminanzConv(2);
    MP_UI_SetLuminanceRGBFromBuffer(nullptr, 16, 16, 0);
    float r, g, b;
    weights(&r, &g, &b);
    EXPECT_EQ(r, third[0]);

    // Mid grey: about a third each after the sharpening rounds.
    const std::vector<uint16_t> mid = grey(16, 16, 30000);
    for (int threaded : {0, 1}) {
        MP_UI_SetLuminanzConv(2);
        MP_UI_SetLuminanceRGBFromBuffer(mid.data(), 16, 16, threaded);
        weights(&r, &g, &b);
        EXPECT_NEAR(r, 1.0f / 3.0f, 1e-4f);
        EXPECT_NEAR(g, 1.0f / 3.0f, 1e-4f);
        EXPECT_NEAR(b, 1.0f / 3.0f, 1e-4f);
    }

    // A picture dominated by one channel: the sharpening stops when a weight
    // falls to 0.2; the weights sum to 1 and keep their order.
    const std::vector<uint16_t> reddish = fixtures::uniformRGB(16, 16, 40000, 25000, 22000);
    // The plain shares are about 0.46, 0.29 and 0.25 of the sum 87000, so the order red, green,
    // blue must survive the sharpening.
    MP_UI_SetLuminanceRGBFromBuffer(reddish.data(), 16, 16, 0);
    weights(&r, &g, &b);
    EXPECT_NEAR(r + g + b, 1.0f, 1e-6f);
    EXPECT_GT(r, g);
    EXPECT_GT(g, b);
    EXPECT_GT(b, 0.2f - 0.01f);
}

TEST_F(ImageStats, ThreadedWeightsAreTheSameOnEveryThreadCount)
{
    // Float sums added band by band: where the bands ended with the thread
    // count, their last bits, and through the sharpening's thresholds the
    // weights, the brightness and the master of a series, changed with it.
    const int w = 97, h = 83;
    std::vector<uint16_t> img((size_t)w * h * 3);
    // The fixed seed makes the same picture on every run.
    uint32_t state = 2463534242u;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint16_t c[3];
            for (uint16_t& v : c) {
                state ^= state << 13;
                state ^= state >> 17;
                state ^= state << 5;
                // The shift by 18 leaves 14 bits, at most 16383, so the offsets of 20000 and 12000
                // added below cannot overflow 16 bits. They also make red the strongest channel
                // and blue the weakest on average.
                v = (uint16_t)(state >> 18);
            }
            setPixel(img, w, x, y, (uint16_t)(c[0] + 20000), (uint16_t)(c[1] + 12000), (uint16_t)c[2]);
        }
    float res[5][3];
    // 100 threads are more than the 83 rows of the picture.
    const int threads[5] = {1, 2, 3, 8, 100};
    for (int t = 0; t < 5; ++t) {
        ThreadCountScope scope(threads[t]);
        MP_UI_SetLuminanzConv(2);
        MP_UI_SetLuminanceRGBFromBuffer(img.data(), w, h, 1);
        weights(&res[t][0], &res[t][1], &res[t][2]);
        EXPECT_EQ(MP_UI_GetIdealThreadCount(), threads[t]);  // restored after the pass
    }
    EXPECT_GT(res[0][0], res[0][2]);
    // Comparing the bytes allows no tolerance, so even a change in the last bit of a weight fails.
    for (int t = 1; t < 5; ++t)
        EXPECT_EQ(std::memcmp(res[t], res[0], sizeof(res[0])), 0) << threads[t] << " threads";
    // The unthreaded sampling sees every 4th column of every 4th row.
    MP_UI_SetLuminanceRGBFromBuffer(img.data(), w, h, 0);
    float r, g, b;
    weights(&r, &g, &b);
    EXPECT_NEAR(r + g + b, 1.0f, 1e-6f);
}

namespace {

struct BandedAverageCase {
    const char* label;
    int w, h, threads;
    float r, g, b;  // luminance weights
};

class BandedAverage : public ImageStats, public ::testing::WithParamInterface<BandedAverageCase> {};

}  // namespace

// The banded measure adds the same row sums in the same order: equal to the
// one-thread measure bit for bit, whatever the size and the number of bands.
TEST_P(BandedAverage, EqualsTheOneThreadMeasure)
{
    const BandedAverageCase c = GetParam();
    // The thread count must be set before the banded measure runs.
    MP_UI_SetIdealThreadCount(c.threads);
    MP_UI_SetLuminanzConvRGB(c.r, c.g, c.b);
    std::vector<uint16_t> img((size_t)c.w * c.h * 3);
    uint32_t x = 2463534242u;
    for (uint16_t& v : img) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        v = (uint16_t)(x >> 16);
    }
    // Both measures read the same picture and the same engine weights, so they can differ just in
    // how the rows are divided.
    const float one = MP_UI_GetAverageLuminance(img.data(), (float)c.w, (float)c.h);
    const float banded = MP_MT_GetAverageLuminance(img.data(), (float)c.w, (float)c.h);
    EXPECT_EQ(std::memcmp(&one, &banded, sizeof(float)), 0) << one << " " << banded;
    // Without this, two measures that both returned 0 would pass.
    EXPECT_GT(banded, 0.0f);
}

// The label becomes part of the test name, so it has to be unique and free of spaces. In
// FewerRowsThanBands, 9 rows give 3 sampled rows (0, 4 and 8) for 8 threads.
INSTANTIATE_TEST_SUITE_P(
    Sizes, BandedAverage,
    ::testing::Values(BandedAverageCase{"OnePixel", 1, 1, 4, 0.2125f, 0.7154f, 0.0721f},
                      BandedAverageCase{"Narrow", 3, 5, 8, 0.2125f, 0.7154f, 0.0721f},
                      BandedAverageCase{"FewerRowsThanBands", 640, 9, 8, 0.3f, 0.59f, 0.11f},
                      BandedAverageCase{"Odd", 641, 479, 3, 0.2125f, 0.7154f, 0.0721f},
                      BandedAverageCase{"ManyBands", 1200, 1001, 32, 0.3333f, 0.3333f, 0.3334f},
                      BandedAverageCase{"OneBand", 400, 300, 1, 0.2125f, 0.7154f, 0.0721f}),
    [](const ::testing::TestParamInfo<BandedAverageCase>& info) { return std::string(info.param.label); });

TEST_F(ImageStats, BandedAverageOfNothingIsZero)
{
    std::vector<uint16_t> img = grey(4, 4, 1000);
    EXPECT_EQ(MP_MT_GetAverageLuminance(nullptr, 4.0f, 4.0f), 0.0f);
    EXPECT_EQ(MP_MT_GetAverageLuminance(img.data(), 0.0f, 4.0f), 0.0f);
    EXPECT_EQ(MP_MT_GetAverageLuminance(img.data(), 4.0f, -1.0f), 0.0f);
}

namespace {

// A picture size, the weights and how many parts share its sampled rows.
struct RowSumCase {
    int w, h;
    float r, g, b;
    int parts;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RowSumCase. Failures then show the fields instead of raw bytes.
void PrintTo(const RowSumCase& c, std::ostream* os) { printFields(os, c.w, c.h, c.r, c.g, c.b, c.parts); }

constexpr RowSumCase kRowSumCases[] = {
    {61, 47, 0.2125f, 0.7154f, 0.0721f, 1},  // one part
    {61, 47, 0.2125f, 0.7154f, 0.0721f, 5},  // sizes that are no multiple of 4
    {64, 64, 0.3f, 0.5f, 0.2f, 8},
    {3, 3, 0.3f, 0.5f, 0.2f, 2},      // under 4 pixels: the samples are the divisor
    {200, 9, 0.25f, 0.6f, 0.15f, 7},  // more parts than sampled rows
    {5, 301, 0.9f, 0.05f, 0.05f, 3},
};

class AverageLuminanceInParts : public EngineTest, public ::testing::WithParamInterface<RowSumCase> {};

}  // namespace

TEST_P(AverageLuminanceInParts, GivesTheMeanOfTheWholePicture)
{
    const RowSumCase c = GetParam();
    std::vector<uint16_t> img((size_t)c.w * c.h * 3);
    uint32_t x = 977u;
    for (uint16_t& v : img) {
        // The product wraps modulo 2^32 by design. The upper half is used because the low bits of
        // such a generator repeat after short periods.
        x = x * 1664525u + 1013904223u;
        v = (uint16_t)(x >> 16);
    }
    const float W = (float)c.w, H = (float)c.h;
    const int rows = MP_AverageLuminanceSampleRows(H);
    // The count is rounded up because row 0 is sampled: 47 rows give 50 / 4 = 12, the last being
    // row 44.
    EXPECT_EQ(rows, (c.h + 3) / 4);
    // Sums of unsigned pixels with positive weights cannot be negative, so a remaining -1 marks a
    // row that no part has summed.
    std::vector<int64_t> sums((size_t)rows, -1);
    // Part j ends where part j + 1 begins, so no sampled row is lost or done twice. Each part
    // writes its rows into the shared array; with 7 parts for 3 rows some parts are empty.
    for (int j = 0; j < c.parts; ++j)
        MP_AverageLuminanceWeightedRowSums(img.data(), W, c.r, c.g, c.b, MP_BandPlainEnd(j, c.parts, rows),
                                           MP_BandPlainEnd(j + 1, c.parts, rows), sums.data());
    for (int64_t s : sums)
        EXPECT_GE(s, 0);  // every sampled row was summed
    const float whole = MP_GetAverageLuminanceWeighted(img.data(), W, H, c.r, c.g, c.b);
    EXPECT_GT(whole, 0.0f);
    // Exact equality is possible because the row sums are integers, whose total does not depend on
    // how the rows were divided.
    EXPECT_EQ(MP_AverageLuminanceFromRowSums(sums.data(), W, H), whole);
}

INSTANTIATE_TEST_SUITE_P(Sizes, AverageLuminanceInParts, ::testing::ValuesIn(kRowSumCases));

TEST_F(ImageStats, AverageLuminanceInPartsOfNothing)
{
    EXPECT_EQ(MP_AverageLuminanceSampleRows(0.0f), 0);
    EXPECT_EQ(MP_AverageLuminanceFromRowSums(nullptr, 8.0f, 8.0f), 0.0f);
    const int64_t sums[2] = {100, 100};
    EXPECT_EQ(MP_AverageLuminanceFromRowSums(sums, 0.0f, 8.0f), 0.0f);
    int64_t untouched[2] = {-1, -1};
    // A null picture leaves the sums as they were instead of clearing them.
    MP_AverageLuminanceWeightedRowSums(nullptr, 8.0f, 0.3f, 0.5f, 0.2f, 0, 2, untouched);
    EXPECT_EQ(untouched[0], -1);
}
