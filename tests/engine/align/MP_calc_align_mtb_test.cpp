// Code images: thresholds, code tables, sampling and the smoothing filters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <utility>
#include <ostream>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "align/MP_calc_align.h"
#include "align/MP_calc_align_frame.h"
#include "SyntheticScene.h"

namespace {

constexpr float kBinToFraction = 6.10388815e-05f;

using Image = std::vector<uint16_t>;
using Codes = std::vector<unsigned char>;

class MtbTest : public EngineTest {
protected:
    // With weights (1, 0, 0) a pixel's bin is its red channel divided by 4.
    void redOnly() { MP_UI_SetLuminanzConvRGB(1.0f, 0.0f, 0.0f); }
};

// An image whose rows take the given red values, in equal shares top to bottom.
Image rowsOfRed(int w, int h, const std::vector<std::pair<int, uint16_t>>& rowsAndRed)
{
    Image img((size_t)w * h * 3, 0);
    int y = 0;
    for (auto [rows, red] : rowsAndRed)
        for (int r = 0; r < rows; ++r, ++y)
            for (int x = 0; x < w; ++x)
                img[((size_t)y * w + x) * 3] = red;
    return img;
}

TEST_F(MtbTest, UniformPictureHasOneBinAndTheLastCode)
{
    // Load-time weights sum to 16383/16384: grey 40000 lands in bin 9999.
    Image img = fixtures::uniformRGB(37, 23, 40000, 40000, 40000);
    Codes codes(37 * 23, 9);
    float t17 = 0, t50 = 0, t83 = 0;
    MP_convertToMTB(img.data(), codes.data(), 37, 23, &t17, &t50, &t83);
    EXPECT_EQ(t17, 9999 * kBinToFraction);
    EXPECT_EQ(t50, t17);
    EXPECT_EQ(t83, t17);
    EXPECT_TRUE(std::all_of(codes.begin(), codes.end(), [](unsigned char c) { return c == 3; }));
}

TEST_F(MtbTest, BoundaryNotFoundBelowTheTopBin)
{
    redOnly();
    // 20 % of the rows are white (bin 16383), one row sits in bin 16382, the rest in bin 1000.
    Image img = rowsOfRed(50, 100, {{79, 4000}, {1, 65531}, {20, 65535}});
    Codes codes(50 * 100);
    float t17 = 0, t50 = 0, t83 = 0;
    MP_convertToMTB(img.data(), codes.data(), 50, 100, &t17, &t50, &t83);
    EXPECT_EQ(t17, 1000 * kBinToFraction);
    EXPECT_EQ(t50, 1000 * kBinToFraction);
    EXPECT_EQ(t83, 1.0f);
    EXPECT_EQ(codes[0], 2);                // bins from the 17 and 50 % boundaries on
    EXPECT_EQ(codes[79 * 50], 2);          // bin 16382 is not in the last code
    EXPECT_EQ(codes[80 * 50 + 7], 3);      // only bin 16383 is
}

TEST_F(MtbTest, NullFractionPointersAreSkipped)
{
    Image img = fixtures::texturedRGB(20, 20);
    Codes a(400), b(400);
    float t17 = 0;
    MP_convertToMTB(img.data(), a.data(), 20, 20, &t17, nullptr, nullptr);
    MP_convertToMTB(img.data(), b.data(), 20, 20, nullptr, nullptr, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_GT(t17, 0.0f);
}

struct TableBoundaryCase {
    uint16_t lowRed, highRed;  // 10 % and 90 % of the pixels
    int lowCode;               // code of the low pixels
    int boundaryBin;
};
void PrintTo(const TableBoundaryCase& c, std::ostream* os) { *os << "bins " << c.lowRed / 4 << "-" << c.highRed / 4; }


class MtbTableBoundary : public MtbTest, public ::testing::WithParamInterface<TableBoundaryCase> {};

TEST_P(MtbTableBoundary, TableBoundaryFromTheSinglePrecisionFraction)
{
    redOnly();
    const TableBoundaryCase c = GetParam();
    Image img = rowsOfRed(10, 100, {{10, c.lowRed}, {90, c.highRed}});
    Codes codes(1000);
    float t17 = 0;
    MP_convertToMTB(img.data(), codes.data(), 10, 100, &t17, nullptr, nullptr);
    EXPECT_EQ(t17, c.boundaryBin * kBinToFraction);
    EXPECT_EQ(codes[0], c.lowCode);
    EXPECT_EQ(codes[999], 3);
}

// Bin 1025 as a boundary cuts the table at 1024, so bin 1024 joins the last
// code; bin 1024 cuts at 1024 itself, leaving bin 1023 below.
INSTANTIATE_TEST_SUITE_P(Bins, MtbTableBoundary,
                         ::testing::Values(TableBoundaryCase{4096, 4100, 3, 1025},
                                           TableBoundaryCase{4092, 4096, 0, 1024}));

struct SamplingCase {
    int width, height;
    bool everyPixel;
};
void PrintTo(const SamplingCase& c, std::ostream* os) { *os << c.width << "x" << c.height; }


class MtbSampling : public MtbTest, public ::testing::WithParamInterface<SamplingCase> {};

TEST_P(MtbSampling, LargePicturesCountAGrid)
{
    redOnly();
    const SamplingCase c = GetParam();
    // Even columns dark (bin 1000), odd columns bright (bin 12000).
    Image img((size_t)c.width * c.height * 3, 0);
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
            img[((size_t)y * c.width + x) * 3] = (x & 1) ? 48000 : 4000;
    Codes codes((size_t)c.width * c.height);
    float t17 = 0, t50 = 0, t83 = 0;
    MP_convertToMTB(img.data(), codes.data(), c.width, c.height, &t17, &t50, &t83);
    EXPECT_EQ(t17, 1000 * kBinToFraction);
    EXPECT_EQ(t83, (c.everyPixel ? 12000 : 1000) * kBinToFraction);
}

INSTANTIATE_TEST_SUITE_P(Sizes, MtbSampling,
                         ::testing::Values(SamplingCase{799, 799, true}, SamplingCase{800, 799, false}));

TEST_F(MtbTest, TwoLevelCodesCountEveryPixel)
{
    redOnly();
    // 800 columns: a sampled converter would only see the dark even columns.
    Image img((size_t)800 * 4 * 3, 0);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 800; ++x)
            img[((size_t)y * 800 + x) * 3] = (x & 1) ? 48000 : 4000;
    Codes codes(800 * 4);
    float t17 = 0, t50 = 0, t95 = 0;
    MP_convertToMTB2(img.data(), codes.data(), 800, 4, &t17, &t50, &t95);
    EXPECT_EQ(t95, 12000 * kBinToFraction);
    EXPECT_EQ(codes[0], 0);
    EXPECT_EQ(codes[1], 1);
}

struct LevelsCase {
    void (*convert)(const unsigned short*, unsigned char*, int, int, float*, float*, float*);
    std::vector<int> percentBetweenCuts;  // expected share of each code in percent
};
void PrintTo(const LevelsCase& c, std::ostream* os) { *os << c.percentBetweenCuts.size() << " codes"; }


class MtbLevels : public MtbTest, public ::testing::WithParamInterface<LevelsCase> {};

TEST_P(MtbLevels, CodesFollowThePercentiles)
{
    redOnly();
    const LevelsCase c = GetParam();
    // A ramp of 16000 distinct bins over 400 x 40 pixels.
    const int w = 400, h = 40;
    Image img((size_t)w * h * 3, 0);
    for (int i = 0; i < w * h; ++i)
        img[(size_t)i * 3] = (uint16_t)(4 * (100 + i));
    Codes codes((size_t)w * h);
    c.convert(img.data(), codes.data(), w, h, nullptr, nullptr, nullptr);
    EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end()));
    std::vector<int> counts(c.percentBetweenCuts.size(), 0);
    for (unsigned char v : codes) {
        ASSERT_LT(v, counts.size());
        ++counts[v];
    }
    for (size_t k = 0; k < counts.size(); ++k)
        EXPECT_NEAR(counts[k] * 100.0 / (w * h), c.percentBetweenCuts[k], 0.1) << "code " << k;
}

INSTANTIATE_TEST_SUITE_P(Variants, MtbLevels,
                         ::testing::Values(LevelsCase{MP_convertToMTB4, {17, 33, 33, 17}},
                                           LevelsCase{MP_convertToMTB2, {95, 5}},
                                           LevelsCase{MP_convertToMTB6, {17, 16, 17, 16, 17, 17}},
                                           LevelsCase{MP_convertToMTB12, {8, 9, 8, 8, 9, 8, 8, 8, 8, 9, 9, 8}}));

// ---- smoothing ------------------------------------------------------------------------

Codes stepCodes(int w, int h, int edge)
{
    Codes c((size_t)w * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            c[(size_t)y * w + x] = x < edge ? 0 : 3;
    return c;
}

TEST(MtbSmooth, FourByFourTruncatesEachPass)
{
    Codes c = stepCodes(10, 10, 5), work(100);
    MP_smoothMTB(2, 10, 10, c.data(), work.data());
    const unsigned char expected[10] = {0, 0, 0, 0, 1, 2, 3, 3, 3, 3};
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            ASSERT_EQ(c[(size_t)y * 10 + x], expected[x]) << x << "," << y;
}

TEST(MtbSmooth, IsolatedCodeVanishes)
{
    Codes c(12 * 12, 0), work(144);
    c[5 * 12 + 6] = 3;
    MP_smoothMTB4x4(12, 12, c.data(), work.data());
    EXPECT_TRUE(std::all_of(c.begin(), c.end(), [](unsigned char v) { return v == 0; }));
}

TEST(MtbSmooth, NarrowPictureUsesTheBoxOfRadiusTwo)
{
    // Four pixels wide: the box filter with n = 2 has the same window as the 4 x 4.
    Codes a = stepCodes(4, 9, 2), b = a, work(36);
    MP_smoothMTB(2, 4, 9, a.data(), work.data());
    MP_smoothMTBNxN(2, 4, 9, b.data(), work.data());
    EXPECT_EQ(a, b);
    const unsigned char expected[4] = {0, 1, 2, 3};
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(a[x], expected[x]);
}

struct BoxCase {
    int radius, width;
    unsigned char in, out;
};
void PrintTo(const BoxCase& c, std::ostream* os) { *os << "radius " << c.radius << " width " << c.width; }


class MtbBox : public ::testing::TestWithParam<BoxCase> {};

TEST_P(MtbBox, UniformFieldMean)
{
    const BoxCase c = GetParam();
    Codes codes((size_t)c.width * 6, c.in), work(codes.size());
    MP_smoothMTBNxN(c.radius, c.width, 6, codes.data(), work.data());
    EXPECT_TRUE(std::all_of(codes.begin(), codes.end(), [&](unsigned char v) { return v == c.out; }));
}

// Six codes of 1 sum to 6, and 6 * floor(2^20 / 6) >> 20 is 0; radius 0 and a
// one-pixel-wide picture leave the codes as they are; radius 60 truncates
// twice (3 -> 2 -> 1) without wrapping its sums.
INSTANTIATE_TEST_SUITE_P(Radii, MtbBox,
                         ::testing::Values(BoxCase{3, 20, 1, 0}, BoxCase{1, 20, 1, 1}, BoxCase{0, 20, 2, 2},
                                           BoxCase{5, 1, 2, 2}, BoxCase{60, 200, 3, 1}, BoxCase{2, 30, 3, 3}));

TEST(MtbSmooth, MedianRemovesSaltAndReturnsTheCodes)
{
    Codes c(8 * 8, 1), work(64);
    c[3 * 8 + 3] = 3;
    c[0] = 0;
    unsigned char* r = MP_smoothmedianMTB3x3(8, 8, c.data(), work.data());
    EXPECT_EQ(r, c.data());
    EXPECT_TRUE(std::all_of(c.begin(), c.end(), [](unsigned char v) { return v == 1; }));
}

// ---- threads ------------------------------------------------------------------------------

// The codes and marks made from a picture's bins are those made from the
// picture itself: at the standard ranks and at ranks that put boundaries on
// the first and the last bin, as it is and through a curve, on a picture
// whose rows do not fill the vector lanes.
TEST_F(MtbTest, CodesAndMarksFromBinsAreThoseOfThePicture)
{
    constexpr int w = 97, h = 53;
    std::mt19937 random(4241);
    Image img((size_t)w * h * 3);
    for (size_t i = 0; i < img.size(); ++i)
        img[i] = random() % 9 == 0 ? uint16_t(random() % 2 ? 65535 : 0) : uint16_t(random() % 65536);
    std::vector<uint16_t> curve(65536);
    for (size_t v = 0; v < curve.size(); ++v)
        curve[v] = uint16_t(std::sqrt(double(v) / 65535.0) * 65535.0);
    const double standard[3] = {0.17, 0.5, 0.83}, edges[3] = {0.0, 0.5, 1.0};
    for (const bool throughCurve : {false, true}) {
        const MP_AlignCurveScope scope(throughCurve ? img.data() : nullptr, throughCurve ? curve.data() : nullptr);
        mp_align::LumHistogram hist;
        mp_align::histogramOf(img.data(), w, h, hist);
        std::vector<uint16_t> bins((size_t)w * h);
        mp_align::binsOf(img.data(), bins.data(), w, h);
        for (const double* ranks : {static_cast<const double*>(nullptr), standard, edges}) {
            Codes fromPicture((size_t)w * h), fromBins((size_t)w * h, 0x77);
            mp_align::codeFromHistogram(img.data(), fromPicture.data(), w, h, hist, ranks);
            mp_align::codeFromBins(bins.data(), fromBins.data(), w, h, hist, ranks);
            EXPECT_EQ(fromBins, fromPicture) << (throughCurve ? "through the curve" : "as it is");
            // A boundary on the last bin gives the top code to that bin alone,
            // which this picture's white falls short of.
            if (ranks != edges) {
                EXPECT_GT(std::count(fromPicture.begin(), fromPicture.end(), (unsigned char)3), 0);
            }
        }
        for (const auto& [low, high] : std::vector<std::pair<double, double>>{{0.05, 0.95}, {0.0, 1.0}, {0.3, 0.4}}) {
            Codes fromPicture((size_t)w * h), fromBins;
            for (size_t i = 0; i < fromPicture.size(); ++i)
                fromPicture[i] = (unsigned char)(i % 4);
            fromBins = fromPicture;
            mp_align::markOutside(img.data(), fromPicture.data(), w, h, hist, low, high, 0xFE);
            mp_align::markOutsideBins(bins.data(), fromBins.data(), w, h, hist, low, high, 0xFE);
            EXPECT_EQ(fromBins, fromPicture) << low << " .. " << high << (throughCurve ? " through the curve" : "");
            if (low > 0.0) {
                EXPECT_GT(std::count(fromBins.begin(), fromBins.end(), (unsigned char)0xFE), 0);
            }
        }
    }
}

TEST_F(MtbTest, ConcurrentConversionsMatchSequentialOnes)
{
    synthetic::Scene scene;
    const int w = 160, h = 120, n = 6;
    std::vector<Image> images;
    for (int i = 0; i < n; ++i)
        images.push_back(synthetic::render(scene, w, h, {}, -1.5f + 0.6f * i));
    std::vector<Codes> seq(n, Codes((size_t)w * h)), par = seq;
    for (int i = 0; i < n; ++i) {
        Codes work((size_t)w * h);
        MP_convertToMTB(images[i].data(), seq[i].data(), w, h, nullptr, nullptr, nullptr);
        MP_smoothMTB(2, w, h, seq[i].data(), work.data());
    }
    std::vector<std::thread> threads;
    for (int i = 0; i < n; ++i)
        threads.emplace_back([&, i] {
            Codes work((size_t)w * h);
            MP_convertToMTB(images[i].data(), par[i].data(), w, h, nullptr, nullptr, nullptr);
            MP_smoothMTB(2, w, h, par[i].data(), work.data());
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(seq, par);
}

}  // namespace
