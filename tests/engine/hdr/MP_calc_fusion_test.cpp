// Weight normalisation, the 16-bit fusion (weighted mean, metric-weighted
// mean, spline integral, integer mean) and the fusion side products, on small
// generated merges; the row-range jobs also run many at once from std::threads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "FusionReference.h"
#include "HDRMergeFixture.h"
#include "blocks/MP_calc_blur.h"
#include "hdr/MP_calc_fusion.h"
#include "hdr/MP_calc_hdr.h"
#include "core/MP_math.h"

using fixtures::MergeBuffers;
using fixtures::pixelAt;

namespace {

class FusionTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        MP_InitLookupTables();
        MP_Pre_calcPixelMWtable(0.0f);
        MP_UI_SetIsHDRLuminanceBalanceNeeded(0);
    }
};

// ---- normalisation --------------------------------------------------------------

struct NormaliseCase {
    const char* name;
    int mode;
    int invert;
    std::vector<int> in;   // one weight per map (-1 = slot left empty)
    std::vector<int> out;  // expected weight per map (ignored for empty slots)
};
void PrintTo(const NormaliseCase& c, std::ostream* os) { *os << c.name; }

const NormaliseCase kNormaliseCases[] = {
    {"ProportionalShares", 0, 0, {100, 300}, {16383, 49151}},
    {"ProportionalOnes", 0, 0, {1, 1}, {32768, 32768}},
    {"ProportionalFull", 0, 0, {65535, 65535}, {32767, 32767}},
    {"ProportionalAllZero", 0, 0, {0, 0, 0}, {0, 0, 0}},
    {"ProportionalThree", 0, 1, {1000, 2000, 1000}, {16382, 32765, 16382}},
    // One map holding a sum that divides 2^24 keeps full weight (not 0).
    {"ProportionalSoleHolderPowerOfTwo", 0, 0, {256, 0}, {65535, 0}},
    {"ProportionalSoleHolderOne", 0, 0, {0, 1, 0}, {0, 65535, 0}},
    {"ProportionalSoleHolderOther", 0, 0, {300, 0}, {65535, 0}},
    {"ProportionalEmptySlotSkipped", 0, 0, {100, -1, 300}, {16383, 0, 49151}},
    {"WinnerTiesAbove254", 1, 0, {300, 300, 20}, {65535, 65535, 0}},
    {"WinnerSmallNotPreferred", 1, 0, {200, 100}, {0, 0}},
    {"WinnerSmallPreferredFirst", 1, 1, {200, 100}, {65535, 0}},
    {"WinnerPreferredLast", 1, 0, {100, 200}, {0, 65535}},
    {"WinnerLarge", 1, 1, {1000, 5000, 3000}, {0, 65535, 0}},
    {"WinnerAllZeroGoesToPreferred", 1, 0, {0, 0}, {0, 65535}},
    {"OneMapUnchanged", 0, 0, {1234}, {1234}},
    {"OneMapUnchangedWinner", 1, 0, {12}, {12}},
    {"OtherModeIsProportional", 5, 0, {100, 300}, {16383, 49151}},
};

class Normalise : public FusionTest, public ::testing::WithParamInterface<NormaliseCase> {};

TEST_P(Normalise, GivesTheWeightsOfTheCase)
{
    const NormaliseCase& c = GetParam();
    MP_UI_SetHDRNormalizeMode(c.mode);
    MergeBuffers m(5, 4);
    for (int w : c.in) {
        if (w < 0)
            ++m.nextSlot;
        else
            m.addUniform(1000, 1000, 1000, (uint16_t)w);
    }
    MP_HDR_DATA* ctx = m.context();
    MP_UI_normalizeWeightmaps(ctx, 0, m.height, c.invert);
    size_t map = 0;
    for (size_t i = 0; i < c.in.size(); ++i) {
        if (c.in[i] < 0)
            continue;
        for (uint16_t v : m.weights[map])
            ASSERT_EQ(v, c.out[i]) << "map " << i;
        ++map;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Normalise, ::testing::ValuesIn(kNormaliseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FusionTest, NormaliseTouchesOnlyItsRows)
{
    MergeBuffers m(3, 10);
    m.addUniform(0, 0, 0, 100);
    m.addUniform(0, 0, 0, 300);
    MP_UI_normalizeWeightmaps(m.context(), 4, 7, 0);
    for (int y = 0; y < 10; ++y) {
        const bool inside = y >= 4 && y < 7;
        EXPECT_EQ(m.weights[0][(size_t)y * 3], inside ? 16383 : 100) << y;
        EXPECT_EQ(m.weights[1][(size_t)y * 3 + 2], inside ? 49151 : 300) << y;
    }
    // Ranges reaching outside the picture are cut to it.
    MP_UI_normalizeWeightmaps(m.context(), -5, 100, 0);
    EXPECT_EQ(m.weights[0][0], 16383);
    EXPECT_EQ(m.weights[1][29], 49151);
}

// The normalisation that also blurs its rows across, followed by the map
// blur that starts with the sweep down: the maps of normalising and then
// blurring them whole, on the series' 32 ranges at once and 1, 3 and 8 blur
// threads. Cases where the blur would go across first on 8 threads (few
// maps, K long against a band) and where it would not (whole maps per
// thread, a single map, K short), winner takes all, several passes.
struct NormaliseAcrossCase {
    const char* name;
    int maps, mode, width, height, size, passes;
    bool acrossFirstOn8;
};
void PrintTo(const NormaliseAcrossCase& c, std::ostream* os) { *os << c.name; }

const NormaliseAcrossCase kNormaliseAcrossCases[] = {
    {"ThreeMaps", 3, 0, 300, 100, 60, 1, true},
    {"ThreeMapsTwoPasses", 3, 0, 301, 97, 90, 2, true},
    {"TwoMapsWinner", 2, 1, 250, 120, 70, 1, true},
    {"ThreeMapsThreePasses", 3, 0, 200, 90, 150, 3, true},
    {"FiveMapsWholePerThread", 5, 0, 300, 100, 60, 1, false},
    {"OneMap", 1, 0, 300, 100, 60, 1, true},
    {"ShortK", 3, 0, 400, 60, 6, 1, false},
};

class NormaliseAcross : public FusionTest, public ::testing::WithParamInterface<NormaliseAcrossCase> {
protected:
    void TearDown() override
    {
        MP_UI_SetHDRNormalizeMode(0);
        FusionTest::TearDown();
    }
};

TEST_P(NormaliseAcross, EqualsNormalisingThenBlurring)
{
    const NormaliseAcrossCase& c = GetParam();
    MP_UI_SetHDRNormalizeMode(c.mode);
    {
        ThreadCountScope eight(8);
        EXPECT_EQ(MP_BlurMapsGoAcrossFirst(c.size, c.passes, c.width, c.height, c.maps), c.acrossFirstOn8);
    }
    const size_t count = (size_t)c.width * (size_t)c.height;
    for (int threads : {1, 3, 8}) {
        ThreadCountScope scope(threads);
        MergeBuffers plain(c.width, c.height);
        uint32_t h = 99u + (uint32_t)c.maps;
        for (int i = 0; i < c.maps; ++i) {
            std::vector<uint16_t> w(count);
            for (size_t k = 0; k < count; ++k) {
                h = h * 1664525u + 1013904223u;
                w[k] = (uint16_t)((h >> 16) % 4000u + (k % (size_t)c.width) * (size_t)(i + 1));
            }
            plain.add(std::vector<uint16_t>(count * 3, 1000), std::move(w));
        }
        MergeBuffers fused = plain;
        MP_HDR_DATA* a = plain.context();
        MP_HDR_DATA* b = fused.context();
        fixtures::runConcurrently(fixtures::seriesRanges(c.height),
                                  [a](int f, int e) { MP_UI_normalizeWeightmaps(a, f, e, 0); });
        ASSERT_EQ(MP_MT_BlurUnsignedShortMapsInPlace(c.size, c.passes, c.width, c.height, a->weightmaps, c.maps), 0);
        const int size = c.size, passes = c.passes;
        fixtures::runConcurrently(fixtures::seriesRanges(c.height), [b, size, passes](int f, int e) {
            ASSERT_EQ(MP_UI_normalizeWeightmaps(b, f, e, 0, size, passes), 0);
        });
        ASSERT_EQ(MP_MT_BlurUnsignedShortMapsInPlace(c.size, c.passes, c.width, c.height, b->weightmaps, c.maps, true),
                  0);
        for (int i = 0; i < c.maps; ++i)
            EXPECT_EQ(fused.weights[(size_t)i], plain.weights[(size_t)i]) << "map " << i << " on " << threads;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, NormaliseAcross, ::testing::ValuesIn(kNormaliseAcrossCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Without its row buffer a band reports -1 and leaves every map as it was:
// not normalised, not weighed from a table, not blurred across.
TEST_F(FusionTest, NormaliseWithoutRowBufferReportsAndTouchesNothing)
{
    MergeBuffers m(40, 6);
    m.addUniform(100, 200, 300, 100);
    m.addUniform(400, 500, 600, 300);
    std::vector<uint16_t> table(65536, 1234);
    MP_HDR_DATA* ctx = m.context();
    ctx->weighttable[0] = table.data();
    ctx->weightindex = MP_HDR_TABLE_MAXRGB;
    const auto before = m.weights;
    const uint64_t saved = MP_GetAllocationLimit();
    MP_SetAllocationLimit(100);  // below one row of 40 sums
    const int rc = MP_UI_normalizeWeightmaps(ctx, 0, m.height, 0, 8, 1);
    MP_SetAllocationLimit(saved);
    EXPECT_EQ(rc, -1);
    EXPECT_EQ(m.weights, before);
    // With the buffer: the table's weight, then the shares.
    ASSERT_EQ(MP_UI_normalizeWeightmaps(ctx, 0, m.height, 0), 0);
    EXPECT_EQ(m.weights[0][0], (uint16_t)(((uint32_t)1234 * (16777216u / (1234u + 300u))) >> 8));
}

// Maps in blocks fresh from calloc, partly written and partly never touched,
// normalised in row ranges (many at once, or one range inside): the same
// weights as the same maps held in vectors, and no byte outside the given
// rows changes, also on the pages the rows share with their neighbours.
struct FreshMapsCase {
    const char* name;
    int width, height;
    int first, end;       // rows normalised; first < 0: the 32 series ranges at once
    int writtenMaps;      // maps written before the call; the others stay untouched
    int mode;
};
void PrintTo(const FreshMapsCase& c, std::ostream* os) { *os << c.name; }

const FreshMapsCase kFreshMapsCases[] = {
    {"AllRangesUntouchedMaps", 1224, 816, -1, 0, 0, 0},
    {"AllRangesMixedMaps", 1224, 816, -1, 0, 2, 0},
    {"AllRangesWrittenMaps", 1000, 667, -1, 0, 4, 0},
    {"InnerRowsOddWidth", 1001, 700, 123, 131, 2, 0},
    {"InnerRowsWinnerTakesAll", 1224, 816, 400, 433, 3, 1},
    {"AllRangesWinnerTakesAll", 999, 601, -1, 0, 1, 1},
};

class FreshMaps : public FusionTest, public ::testing::WithParamInterface<FreshMapsCase> {
protected:
    void TearDown() override
    {
        MP_UI_SetHDRNormalizeMode(0);
        FusionTest::TearDown();
    }
};

TEST_P(FreshMaps, NormaliseAsHeldInVectors)
{
    const FreshMapsCase& c = GetParam();
    constexpr int kMaps = 4;
    const size_t count = (size_t)c.width * (size_t)c.height;
    MP_UI_SetHDRNormalizeMode(c.mode);

    MergeBuffers held(c.width, c.height);
    std::vector<uint16_t*> fresh;
    for (int i = 0; i < kMaps; ++i) {
        std::vector<uint16_t> w(count, 0);
        if (i < c.writtenMaps)
            for (size_t k = 0; k < count; ++k)
                w[k] = (uint16_t)((k * 37u + (size_t)i * 911u) % 4000u);
        auto* block = static_cast<uint16_t*>(std::calloc(count, sizeof(uint16_t)));
        ASSERT_NE(block, nullptr);
        if (i < c.writtenMaps)
            std::copy(w.begin(), w.end(), block);
        fresh.push_back(block);
        held.add(std::vector<uint16_t>(count * 3, 1000), std::move(w));
    }
    const std::vector<std::vector<uint16_t>> before = held.weights;

    MP_HDR_DATA* a = held.context();
    MP_HDR_DATA b = *a;
    for (int i = 0; i < kMaps; ++i)
        b.weightmaps[held.slots[(size_t)i]] = fresh[(size_t)i];
    if (c.first < 0) {
        MP_UI_normalizeWeightmaps(a, 0, c.height, 0);
        fixtures::runConcurrently(fixtures::seriesRanges(c.height),
                                  [&b](int f, int e) { MP_UI_normalizeWeightmaps(&b, f, e, 0); });
    } else {
        MP_UI_normalizeWeightmaps(a, c.first, c.end, 0);
        MP_UI_normalizeWeightmaps(&b, c.first, c.end, 0);
    }
    for (int i = 0; i < kMaps; ++i) {
        const std::vector<uint16_t> got(fresh[(size_t)i], fresh[(size_t)i] + count);
        EXPECT_EQ(got, held.weights[(size_t)i]) << "map " << i;
        if (c.first >= 0) {
            // Rows outside the range keep their values in both forms.
            const size_t lo = (size_t)c.first * (size_t)c.width, hi = (size_t)c.end * (size_t)c.width;
            EXPECT_TRUE(std::equal(got.begin(), got.begin() + (long)lo, before[(size_t)i].begin())) << "map " << i;
            EXPECT_TRUE(std::equal(got.begin() + (long)hi, got.end(), before[(size_t)i].begin() + (long)hi))
                << "map " << i;
        }
        std::free(fresh[(size_t)i]);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FreshMaps, ::testing::ValuesIn(kFreshMapsCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Maps far larger than the caches (64 MiB together and more) are worked on
// in working rows and written back past the cache: a band of them gives the
// same rows as the same rows normalised as a small picture of their own,
// which is worked on in place, and the rows around the band stay as they
// were. Odd widths put the rows' starts off the 16-byte line; one map may
// be weighed from its table first, the rows may be blurred across.
struct LargeMapsCase {
    const char* name;
    int maps, width, height, first, end, mode, size, passes;
    bool table;
};
void PrintTo(const LargeMapsCase& c, std::ostream* os) { *os << c.name; }

const LargeMapsCase kLargeMapsCases[] = {
    {"TwoMapsProportional", 2, 4097, 4100, 1000, 1013, 0, 0, 0, false},
    {"ThreeMapsWinnerOddWidth", 3, 3001, 3800, 7, 19, 1, 0, 0, false},
    {"TwoMapsAcrossTwoPasses", 2, 4099, 4100, 4090, 4100, 0, 40, 2, false},
    {"ThreeMapsTableAcross", 3, 3003, 3800, 0, 9, 0, 25, 1, true},
};

class LargeMaps : public FusionTest, public ::testing::WithParamInterface<LargeMapsCase> {
protected:
    void TearDown() override
    {
        MP_UI_SetHDRNormalizeMode(0);
        FusionTest::TearDown();
    }
};

TEST_P(LargeMaps, BandEqualsTheSameRowsAsASmallPicture)
{
    const LargeMapsCase& c = GetParam();
    ASSERT_GE((uint64_t)c.maps * (uint64_t)c.width * (uint64_t)c.height * 2u, (uint64_t)64 << 20);
    MP_UI_SetHDRNormalizeMode(c.mode);
    const size_t w = (size_t)c.width;
    const size_t rows = (size_t)(c.end - c.first);
    const size_t all = w * (size_t)c.height;
    std::vector<uint16_t> table(65536);
    for (size_t i = 0; i < table.size(); ++i)
        table[i] = (uint16_t)((i * 7u) % 3001u);
    // Large maps and pictures untouched outside the band (zero pages), the
    // band's rows in the small picture's buffers as well.
    std::vector<uint16_t*> large, pictures;
    std::vector<std::vector<uint16_t>> small, smallPictures;
    uint32_t h = 7u + (uint32_t)c.maps;
    for (int i = 0; i < c.maps; ++i) {
        auto* map = static_cast<uint16_t*>(std::calloc(all, sizeof(uint16_t)));
        auto* picture = static_cast<uint16_t*>(std::calloc(all * 3, sizeof(uint16_t)));
        ASSERT_NE(map, nullptr);
        ASSERT_NE(picture, nullptr);
        large.push_back(map);
        pictures.push_back(picture);
        for (size_t k = (size_t)c.first * w; k < (size_t)c.end * w; ++k) {
            h = h * 1664525u + 1013904223u;
            map[k] = (uint16_t)((h >> 16) % 5000u + (k % w) * (size_t)(i + 1) % 700u);
            for (size_t ch = 0; ch < 3; ++ch)
                picture[k * 3 + ch] = (uint16_t)((h >> (ch + 3)) & 0xffffu);
        }
        small.emplace_back(map + (size_t)c.first * w, map + (size_t)c.end * w);
        smallPictures.emplace_back(picture + (size_t)c.first * w * 3, picture + (size_t)c.end * w * 3);
    }
    auto context = [&](int height, const std::vector<uint16_t*>& maps, const std::vector<uint16_t*>& images) {
        MP_HDR_DATA d;
        std::memset(&d, 0, sizeof(d));
        d.imagewidth = c.width;
        d.imageheight = height;
        for (int i = 0; i < c.maps; ++i) {
            d.weightmaps[i] = maps[(size_t)i];
            d.exposures[i] = images[(size_t)i];
        }
        if (c.table) {
            d.weighttable[1] = table.data();
            d.weightindex = MP_HDR_TABLE_MAXRGB;
        }
        return d;
    };
    std::vector<uint16_t*> smallMaps, smallImages;
    for (int i = 0; i < c.maps; ++i) {
        smallMaps.push_back(small[(size_t)i].data());
        smallImages.push_back(smallPictures[(size_t)i].data());
    }
    MP_HDR_DATA big = context(c.height, large, pictures);
    MP_HDR_DATA little = context(int(rows), smallMaps, smallImages);
    ASSERT_EQ(MP_UI_normalizeWeightmaps(&big, c.first, c.end, 0, c.size, c.passes), 0);
    ASSERT_EQ(MP_UI_normalizeWeightmaps(&little, 0, int(rows), 0, c.size, c.passes), 0);
    for (int i = 0; i < c.maps; ++i) {
        const uint16_t* map = large[(size_t)i];
        EXPECT_TRUE(std::equal(small[(size_t)i].begin(), small[(size_t)i].end(), map + (size_t)c.first * w))
            << "map " << i;
        // The rows next to the band are still untouched.
        if (c.first > 0) {
            EXPECT_TRUE(std::all_of(map + (size_t)(c.first - 1) * w, map + (size_t)c.first * w,
                                    [](uint16_t v) { return v == 0; }));
        }
        if (c.end < c.height) {
            EXPECT_TRUE(std::all_of(map + (size_t)c.end * w, map + (size_t)(c.end + 1) * w,
                                    [](uint16_t v) { return v == 0; }));
        }
        std::free(large[(size_t)i]);
        std::free(pictures[(size_t)i]);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LargeMaps, ::testing::ValuesIn(kLargeMapsCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A fused picture far larger than the caches (64 MiB and more) gets its rows
// finished in a working row and written back past the cache: a band of it
// equals the same rows fused as a small picture of their own, which is
// written in place, and the rows around the band stay as they were. The
// weighted mean, the metric mean and the integral; an odd width puts the
// rows' starts off the 16-byte line.
struct LargeResultCase {
    const char* name;
    float multiplier;
    int width, height, first, end;
};
void PrintTo(const LargeResultCase& c, std::ostream* os) { *os << c.name; }

const LargeResultCase kLargeResultCases[] = {
    {"WeightedMean", 0.0f, 4097, 2731, 5, 9},
    {"MetricMean", 1.0f, 4096, 2732, 2728, 2732},
    {"Integral", 8.0f, 4099, 2731, 0, 3},
};

class LargeResult : public FusionTest, public ::testing::WithParamInterface<LargeResultCase> {
protected:
    void TearDown() override
    {
        MP_UI_SetIntegralHDRMultiplier(0.0f);
        MP_UI_SetIntegralHDRFusionMetric(0);
        FusionTest::TearDown();
    }
};

TEST_P(LargeResult, BandEqualsTheSameRowsAsASmallPicture)
{
    const LargeResultCase& c = GetParam();
    constexpr int kExposures = 3;
    const size_t w = (size_t)c.width;
    const size_t all = w * (size_t)c.height;
    const size_t lo = (size_t)c.first * w, hi = (size_t)c.end * w;
    ASSERT_GE(all * 3u * sizeof(uint16_t), (size_t)64 << 20);
    MP_UI_SetIntegralHDRMultiplier(c.multiplier);
    MP_UI_SetIntegralHDRFusionMetric(2);
    // Large buffers untouched outside the band (zero pages), the band's rows
    // in the small picture's buffers as well.
    std::vector<void*> blocks;
    auto block = [&blocks](size_t bytes) {
        void* b = std::calloc(bytes, 1);
        blocks.push_back(b);
        return b;
    };
    MP_HDR_DATA big, little;
    std::memset(&big, 0, sizeof(big));
    std::memset(&little, 0, sizeof(little));
    big.imagewidth = little.imagewidth = c.width;
    big.imageheight = c.height;
    little.imageheight = c.end - c.first;
    std::vector<std::vector<uint16_t>> images, maps;
    std::vector<std::vector<int16_t>> manuals;
    uint32_t h = 31u;
    for (int i = 0; i < kExposures; ++i) {
        auto* image = static_cast<uint16_t*>(block(all * 3 * sizeof(uint16_t)));
        auto* map = static_cast<uint16_t*>(block(all * sizeof(uint16_t)));
        auto* manual = static_cast<int16_t*>(block(all * sizeof(int16_t)));
        ASSERT_TRUE(image && map && manual);
        for (size_t k = lo; k < hi; ++k) {
            h = h * 1664525u + 1013904223u;
            map[k] = (uint16_t)(1u + (h >> 20));
            for (size_t ch = 0; ch < 3; ++ch)
                image[k * 3 + ch] = (uint16_t)((h >> (ch * 4 + 2)) & 0xffffu);
        }
        images.emplace_back(image + lo * 3, image + hi * 3);
        maps.emplace_back(map + lo, map + hi);
        manuals.emplace_back(manual + lo, manual + hi);
        big.exposures[i] = image;
        big.weightmaps[i] = map;
        big.manualmaps[i] = manual;
    }
    for (int i = 0; i < kExposures; ++i) {
        little.exposures[i] = images[(size_t)i].data();
        little.weightmaps[i] = maps[(size_t)i].data();
        little.manualmaps[i] = manuals[(size_t)i].data();
    }
    auto* result = static_cast<uint16_t*>(block(all * 3 * sizeof(uint16_t)));
    ASSERT_NE(result, nullptr);
    std::vector<uint16_t> smallResult((hi - lo) * 3, 0);
    big.hdrresult = result;
    little.hdrresult = smallResult.data();
    MP_UI_calcHDRfusionIntegral(&big, c.first, c.end);
    MP_UI_calcHDRfusionIntegral(&little, 0, c.end - c.first);
    EXPECT_TRUE(std::equal(smallResult.begin(), smallResult.end(), result + lo * 3));
    EXPECT_TRUE(std::any_of(smallResult.begin(), smallResult.end(), [](uint16_t v) { return v != 0; }));
    // The rows next to the band are still untouched.
    const uint16_t* before = result + (c.first > 0 ? lo - w : lo) * 3;
    const uint16_t* after = result + hi * 3;
    const uint16_t* afterEnd = result + (c.end < c.height ? hi + w : hi) * 3;
    EXPECT_TRUE(std::all_of(before, static_cast<const uint16_t*>(result + lo * 3), [](uint16_t v) { return v == 0; }));
    EXPECT_TRUE(std::all_of(after, afterEnd, [](uint16_t v) { return v == 0; }));
    for (void* b : blocks)
        std::free(b);
}

INSTANTIATE_TEST_SUITE_P(Cases, LargeResult, ::testing::ValuesIn(kLargeResultCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- 16-bit fusion ------------------------------------------------------------------

struct Exposure {
    uint16_t r, g, b;
    uint16_t weight;
    int16_t manual;
};

struct FusionCase {
    const char* name;
    float multiplier;
    int metric;
    float brush;  // strength of the manual-weight table
    std::vector<Exposure> exposures;
    uint16_t expected[3];
    int tolerance;
    bool balanceFlag;
};
void PrintTo(const FusionCase& c, std::ostream* os) { *os << c.name; }

const FusionCase kFusionCases[] = {
    // One exposure, weighted mean: halving the effective weight drops its lowest bit.
    {"OneExposureWeightFloor", 0.0f, 0, 0.0f, {{65535, 65535, 65535, 10, 0}}, {65534, 65534, 65534}, 0, false},
    {"OneExposureWeight32", 0.0f, 0, 0.0f, {{65535, 65535, 65535, 32, 0}}, {65534, 65534, 65534}, 0, false},
    {"OneExposureFullWeight", 0.0f, 0, 0.0f, {{65535, 65535, 65535, 65535, 0}}, {65526, 65526, 65526}, 0, false},
    {"OneExposureWeight33", 0.0f, 0, 0.0f, {{65535, 65535, 65535, 33, 0}}, {63542, 63542, 63542}, 0, false},
    {"OneExposureAlwaysMean", 1.0f, 3, 0.0f, {{65535, 0, 65535, 65535, 0}}, {65526, 0, 65526}, 0, false},
    {"OneExposureSplineMultiplier", 4.0f, 0, 0.0f, {{65535, 65535, 65535, 33, 0}}, {63542, 63542, 63542}, 0, false},
    // Two equal even weights: each contributes half, within the integer weights' rounding.
    {"TwoEqualWeights", 0.0f, 0, 0.0f, {{40000, 40000, 40000, 30000, 0}, {20000, 20000, 20000, 30000, 0}},
     {29992, 29992, 29992}, 0, false},
    {"TwoEqualWeightsSwapped", 0.0f, 0, 0.0f, {{20000, 20000, 20000, 30000, 0}, {40000, 40000, 40000, 30000, 0}},
     {29992, 29992, 29992}, 0, false},
    // The most negative manual value leaves the exposure at weight 32, not out.
    {"MostNegativeManualKeepsWeight32", 0.0f, 0, 0.5f,
     {{60000, 60000, 60000, 1000, -32767}, {10000, 10000, 10000, 1000, 0}}, {11548, 11548, 11548}, 0, true},
    {"PositiveManualAddsTwiceTheResponse", 0.0f, 0, 0.5f,
     {{60000, 60000, 60000, 1000, 16384}, {10000, 10000, 10000, 33766, 0}}, {34990, 34990, 34990}, 0, true},
    {"ManualWithoutResponseSetsNoFlag", 0.0f, 0, 0.0f,
     {{60000, 60000, 60000, 1000, -32767}, {10000, 10000, 10000, 1000, 0}}, {34990, 34990, 34990}, 0, false},
    {"UnknownMetricGivesBlack", 1.0f, 7, 0.0f, {{60000, 50000, 40000, 1000, 0}, {30000, 20000, 10000, 1000, 0}},
     {0, 0, 0}, 0, false},
    // Metric 0 gives a quarter-grey weight 3/4 and a three-quarter grey 1/4:
    // with weights 1000 and 3000 both count alike.
    {"MetricDaylightBalances", 1.0f, 0, 0.0f, {{16384, 16384, 16384, 1000, 0}, {49151, 49151, 49151, 3000, 0}},
     {32767, 32767, 32767}, 1, false},
    // Spline integral through identical white (or black) exposures stays white (black).
    {"IntegralWhiteStaysWhite", 4.0f, 0, 0.0f,
     {{65535, 65535, 65535, 20000, 0}, {65535, 65535, 65535, 60000, 0}, {65535, 65535, 65535, 10000, 0}},
     {65535, 65535, 65535}, 0, false},
    {"IntegralBlackStaysBlack", 31.0f, 2, 0.0f,
     {{0, 0, 0, 20000, 0}, {0, 0, 0, 60000, 0}, {0, 0, 0, 10000, 0}}, {0, 0, 0}, 0, false},
    {"IntegralUnknownMetricGivesBlack", 2.5f, 9, 0.0f,
     {{30000, 30000, 30000, 20000, 0}, {50000, 50000, 50000, 60000, 0}}, {0, 0, 0}, 0, false},
};

class Fusion : public FusionTest, public ::testing::WithParamInterface<FusionCase> {
protected:
    // The case's exposures, uniform over the merge, fused with its settings.
    static void Fuse(const FusionCase& c, MergeBuffers& m)
    {
        MP_UI_SetIntegralHDRMultiplier(c.multiplier);
        MP_UI_SetIntegralHDRFusionMetric(c.metric);
        MP_Pre_calcPixelMWtable(c.brush);
        for (const Exposure& e : c.exposures)
            m.addUniform(e.r, e.g, e.b, e.weight, e.manual);
        MP_UI_calcHDRfusionIntegral(m.context(), 0, m.height);
    }
};

TEST_P(Fusion, GivesTheValuesOfTheCase)
{
    const FusionCase& c = GetParam();
    MergeBuffers m(4, 3);
    Fuse(c, m);
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x)
            for (int ch = 0; ch < 3; ++ch)
                ASSERT_NEAR(pixelAt(m.result, m.width, x, y)[ch], c.expected[ch], c.tolerance)
                    << "pixel " << x << "," << y << " channel " << ch;
    EXPECT_EQ(MP_UI_GetIsHDRLuminanceBalanceNeeded(), c.balanceFlag ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, Fusion, ::testing::ValuesIn(kFusionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// One pixel fused again from its exposures' effective weights and colours
// (as the de-ghosting balance does) gives what the row pass gave: the same
// arithmetic for the metric-weighted mean and the integral, and the
// weighted mean within the row pass's integer shares.
TEST_P(Fusion, OnePixelFusedAgainAsTheRowPassFusedIt)
{
    const FusionCase& c = GetParam();
    MergeBuffers m(2, 1);
    Fuse(c, m);
    const int k = (int)c.exposures.size();
    const MP_HDRFusionWay way = MP_HDRFusionCurrentWay(k);
    float w[MP_HDR_MAX_EXPOSURES + 2], r[MP_HDR_MAX_EXPOSURES + 2], g[MP_HDR_MAX_EXPOSURES + 2],
        b[MP_HDR_MAX_EXPOSURES + 2];
    for (int i = 0; i < k; ++i) {
        const Exposure& e = c.exposures[(size_t)i];
        w[i + 1] = (float)std::max(32, (int)e.weight + 2 * (int)MP_mwtemp_table[32768 + (int)e.manual]);
        r[i + 1] = (float)e.r / 65535.0f;
        g[i + 1] = (float)e.g / 65535.0f;
        b[i + 1] = (float)e.b / 65535.0f;
    }
    // The row pass's integer shares halve each weight and lose an odd one's
    // last unit against the whole sum.
    float tolerance = 1.0f;
    if (way.kind == MP_HDRFusionWay::WeightedMean) {
        float sum = 0.0f, odd = 0.0f;
        for (int i = 1; i <= k; ++i) {
            sum += w[i];
            odd += (float)((int)w[i] & 1);
        }
        tolerance = 16.0f + 65535.0f * odd / sum;
    }
    std::vector<float> tables(4 * ((size_t)std::max(0, way.samples) + 2));
    float out[3];
    MP_HDRFusePixel(way, k, w, r, g, b, tables.data(), out);
    for (int ch = 0; ch < 3; ++ch)
        EXPECT_NEAR(65535.0f * out[ch], (float)pixelAt(m.result, m.width, 0, 0)[ch], tolerance) << ch;
}

// The integer weighted mean: e = ((2^30/Σu >> 1) × (u >> 1)) >> 15, stored >> 13.
struct IntegerCase {
    const char* name;
    std::vector<Exposure> exposures;
    uint16_t expected;
};
void PrintTo(const IntegerCase& c, std::ostream* os) { *os << c.name; }

const IntegerCase kIntegerCases[] = {
    {"Weight32", {{65535, 65535, 65535, 32, 0}}, 65535},
    {"FullWeight", {{65535, 65535, 65535, 65535, 0}}, 65527},
    {"Weight33", {{65535, 65535, 65535, 33, 0}}, 63543},
    {"TwoEqual", {{40000, 40000, 40000, 30000, 0}, {20000, 20000, 20000, 30000, 0}}, 29992},
    {"ThreeBracket", {{6000, 6000, 6000, 20000, 0}, {26000, 26000, 26000, 60000, 0}, {59000, 59000, 59000, 10000, 0}},
     25219},
    {"Black", {{0, 0, 0, 20000, 0}, {0, 0, 0, 60000, 0}}, 0},
};

class IntegerFusion : public FusionTest, public ::testing::WithParamInterface<IntegerCase> {};

TEST_P(IntegerFusion, GivesTheValueOfTheCase)
{
    const IntegerCase& c = GetParam();
    MergeBuffers m(3, 2);
    for (const Exposure& e : c.exposures)
        m.addUniform(e.r, e.g, e.b, e.weight, e.manual);
    MP_UI_calcHDRfusion(m.context(), 0, m.height);
    for (uint16_t v : m.result)
        ASSERT_EQ(v, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, IntegerFusion, ::testing::ValuesIn(kIntegerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FusionTest, MetricValuesOfOneColour)
{
    const float expected[] = {0.600004f, 0.906304f, 0.8f, 0.2176945f, 0.6059347f, 0.4027170f, 0.2183766f};
    for (int metric = 0; metric < 7; ++metric)
        EXPECT_NEAR(MP_calcHDRfusionMetricValue(metric, 0.2f, 0.4f, 0.6f), expected[metric], 2e-6f) << metric;
    EXPECT_EQ(MP_calcHDRfusionMetricValue(7, 0.2f, 0.4f, 0.6f), 0.0f);
    EXPECT_EQ(MP_calcHDRfusionMetricValue(-1, 0.2f, 0.4f, 0.6f), 0.0f);
}

TEST_F(FusionTest, SampleBoundOfTheIntegral)
{
    EXPECT_EQ(MP_HDRFusionSampleBound(3, 4.0f, MP_HDR_INTEGRAL_MAX_SAMPLES), 20);
    EXPECT_EQ(MP_HDRFusionSampleBound(33, 31.0f, MP_HDR_INTEGRAL_MAX_SAMPLES), 1085);
    EXPECT_EQ(MP_HDRFusionSampleBound(33, 31.0f, MP_HDR_INTEGRAL_MAX_SAMPLES_F32), 1056);
    EXPECT_EQ(MP_HDRFusionSampleBound(2, 0.1f, MP_HDR_INTEGRAL_MAX_SAMPLES), 0);
}

// ---- the metric mean and the spline integral against a double-precision
// reference of the same blend ----------------------------------------------------------

double clamp16(double v) { return std::min(65535.0, std::max(0.0, std::floor(65535.0 * v))); }

// A known three-exposure bracket of one coloured patch: under-, normally and
// over-exposed, weighted by how well each is exposed.
const Exposure kBracket[] = {
    {5200, 6100, 4300, 21000, 0},
    {24000, 27500, 19800, 64000, 0},
    {61000, 63800, 57000, 9000, 0},
};

struct BlendCase {
    float multiplier;
    int metric;
};
void PrintTo(const BlendCase& c, std::ostream* os) { *os << c.multiplier << "/" << c.metric; }

class SplineIntegral : public FusionTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(SplineIntegral, MatchesTheBlendOfItsSamples)
{
    const BlendCase c = GetParam();
    MP_UI_SetIntegralHDRMultiplier(c.multiplier);
    MP_UI_SetIntegralHDRFusionMetric(c.metric);
    MergeBuffers m(2, 2);
    std::vector<fixtures::FusionPixel> px;
    for (const Exposure& e : kBracket) {
        m.addUniform(e.r, e.g, e.b, e.weight);
        px.push_back({e.r / 65535.0, e.g / 65535.0, e.b / 65535.0, e.weight / 65535.0});
    }
    MP_UI_calcHDRfusionIntegral(m.context(), 0, m.height);
    const int n = std::min((int)(5 * c.multiplier), 1120);
    const auto ref = fixtures::fusionIntegralRef(c.metric, n, px, false);
    for (int ch = 0; ch < 3; ++ch)
        EXPECT_NEAR(m.result[ch], clamp16(ref[ch]), 3) << "channel " << ch;
    EXPECT_EQ(m.result[0], m.result[9]);
}

INSTANTIATE_TEST_SUITE_P(Blends, SplineIntegral,
                         ::testing::Values(BlendCase{4, 0}, BlendCase{4, 1}, BlendCase{2, 2}, BlendCase{0.5f, 3},
                                           BlendCase{7, 4}, BlendCase{31, 5}, BlendCase{3, 6}, BlendCase{1.5f, 0}),
                         [](const auto& info) {
                             return "Multiplier" + std::to_string((int)(info.param.multiplier * 10)) + "Metric" +
                                    std::to_string(info.param.metric);
                         });

class MetricMean : public FusionTest, public ::testing::WithParamInterface<int> {};

TEST_P(MetricMean, MatchesTheWeightedBlend)
{
    const int metric = GetParam();
    MP_UI_SetIntegralHDRMultiplier(1.0f);
    MP_UI_SetIntegralHDRFusionMetric(metric);
    MergeBuffers m(2, 2);
    double sw = 0, s[3] = {0, 0, 0};
    for (const Exposure& e : kBracket) {
        m.addUniform(e.r, e.g, e.b, e.weight);
        const double r = e.r / 65535.0, g = e.g / 65535.0, b = e.b / 65535.0;
        const double w = e.weight * fixtures::fusionMetricMeanRef(metric, r, g, b);
        sw += w;
        s[0] += r * w;
        s[1] += g * w;
        s[2] += b * w;
    }
    MP_UI_calcHDRfusionIntegral(m.context(), 0, m.height);
    for (int ch = 0; ch < 3; ++ch)
        EXPECT_NEAR(m.result[ch], clamp16(s[ch] / sw), 2) << "channel " << ch;
}

INSTANTIATE_TEST_SUITE_P(Metrics, MetricMean, ::testing::Range(0, 7));

// A two-level step (dark left, bright right): each side fuses on its own.
TEST_F(FusionTest, TwoLevelStepFusesEachSideOnItsOwn)
{
    const int w = 8, h = 4;
    MergeBuffers m(w, h);
    for (int e = 0; e < 3; ++e) {
        std::vector<uint16_t> rgb((size_t)w * h * 3), wt((size_t)w * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const bool bright = x >= w / 2;
                const uint16_t v = (uint16_t)(bright ? 20000 + 20000 * e : 2000 + 9000 * e);
                for (int c = 0; c < 3; ++c)
                    rgb[((size_t)y * w + x) * 3 + c] = v;
                wt[(size_t)y * w + x] = (uint16_t)(bright ? 30000 - 10000 * e : 10000 + 20000 * e);
            }
        m.add(rgb, wt);
    }
    MP_UI_SetIntegralHDRMultiplier(0.0f);
    MP_UI_calcHDRfusionIntegral(m.context(), 0, h);
    // Σ u·v / Σ u within the integer weights' rounding.
    const double dark = (10000.0 * 2000 + 30000.0 * 11000 + 50000.0 * 20000) / 90000.0;
    const double bright = (30000.0 * 20000 + 20000.0 * 40000 + 10000.0 * 60000) / 60000.0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double expect = x >= w / 2 ? bright : dark;
            EXPECT_NEAR(pixelAt(m.result, w, x, y)[1], expect, expect * 0.001 + 1) << x << "," << y;
        }
}

TEST_F(FusionTest, NothingIsWrittenWithoutResultOrExposures)
{
    MergeBuffers m(3, 3);
    m.context();  // allocates the result filled with a marker
    MP_UI_calcHDRfusionIntegral(m.context(), 0, 3);
    MP_UI_calcHDRfusion(m.context(), 0, 3);
    for (uint16_t v : m.result)
        ASSERT_EQ(v, 0xBEEF);

    // An exposure without its manual map takes no part.
    m.addUniform(100, 100, 100, 1000);
    MP_HDR_DATA* ctx = m.context();
    ctx->manualmap[0] = nullptr;
    MP_UI_calcHDRfusionIntegral(ctx, 0, 3);
    for (uint16_t v : m.result)
        ASSERT_EQ(v, 0xBEEF);

    ctx = m.context();
    ctx->result = nullptr;
    MP_UI_calcHDRfusionIntegral(ctx, 0, 3);
    MP_UI_calcHDRfusion(ctx, 0, 3);
    MP_UI_calcHDRfusionIntegral(nullptr, 0, 3);
    for (uint16_t v : m.result)
        ASSERT_EQ(v, 0xBEEF);
}

TEST_F(FusionTest, FusionWritesOnlyItsRows)
{
    MergeBuffers m(3, 9);
    m.addUniform(30000, 30000, 30000, 65535);
    MP_UI_calcHDRfusionIntegral(m.context(), 2, 5);
    for (int y = 0; y < 9; ++y)
        EXPECT_EQ(pixelAt(m.result, 3, 1, y)[0], (y >= 2 && y < 5) ? 29995 : 0xBEEF) << y;
}

// ---- side products ----------------------------------------------------------------------

TEST_F(FusionTest, DepthMapPicksTheStrongestExposure)
{
    struct Case {
        std::vector<std::pair<int, int>> weightManual;
        int invert;
        uint16_t expected;
    };
    const Case cases[] = {
        {{{100, 0}, {100, 0}, {50, 0}}, 0, 65535},  // tie goes to the earlier
        {{{100, 0}, {100, 0}, {50, 0}}, 1, 0},
        {{{10, 0}, {100, 0}, {50, 0}}, 0, 32767},
        {{{10, 0}, {10, 0}, {50, 0}}, 0, 0},
        {{{10, 0}, {10, 0}, {50, 0}}, 1, 65535},
        {{{100, 0}, {10, 50}, {50, 0}}, 0, 32767},  // the raw manual value counts twice
        {{{100, 0}, {10, -50}, {50, 30}}, 0, 0},
        {{{500, 0}}, 0, 0},
        {{{500, 0}}, 1, 65535},
    };
    for (const Case& c : cases) {
        MergeBuffers m(2, 3);
        for (auto [w, manual] : c.weightManual)
            m.addUniform(0, 0, 0, (uint16_t)w, (int16_t)manual);
        MP_UI_calcDepthMapFusion(m.context(), 0, 3, c.invert);
        for (uint16_t v : m.depth)
            ASSERT_EQ(v, c.expected);
    }
}

TEST_F(FusionTest, DepthMapNeedsTheResultBuffer)
{
    MergeBuffers m(2, 2);
    m.addUniform(0, 0, 0, 100);
    m.withResult = false;
    MP_UI_calcDepthMapFusion(m.context(), 0, 2, 0);
    for (uint16_t v : m.depth)
        ASSERT_EQ(v, 0xBEEF);
}

TEST_F(FusionTest, LuminanceMapPalette)
{
    struct Case {
        std::vector<uint16_t> greys;
        uint16_t expected[3];
    };
    const Case cases[] = {
        {{65535}, {65535, 1279, 0}},    // index 255: red side of yellow-red
        {{0}, {65535, 0, 65535}},       // index 0: magenta
        {{0, 0, 0}, {65535, 0, 65535}},
        {{32768}, {0, 65535, 32767}},   // 128: halfway from cyan to green
        {{65535, 0}, {0, 65535, 34047}},  // mean of white and black: 127
    };
    for (const Case& c : cases) {
        MergeBuffers m(3, 2);
        for (uint16_t g : c.greys)
            m.addUniform(g, g, g, 1000);
        MP_UI_calcHDRLuminanceMap(m.context(), 0, 2);
        for (int i = 0; i < 6; ++i)
            for (int ch = 0; ch < 3; ++ch)
                ASSERT_EQ(m.result[(size_t)i * 3 + ch], c.expected[ch]) << "grey " << c.greys[0] << " ch " << ch;
    }
}

TEST_F(FusionTest, DynamicRangeWithResetBounds)
{
    EVmin = 1e10f;
    EVmin2 = 1e10f;
    EVmax = 1e-8f;
    float low = -1, high = -1;
    EXPECT_EQ(MP_UI_calcHDRDynamik(nullptr, &low, &high), 1.0);
    EXPECT_EQ(low, 0.0f);
    EXPECT_NEAR(high, 1.0f, 1e-6f);
    // Set bounds: (0.25)^1.39 below 1.
    EVmin = 0.0f;
    EVmin2 = 1.0f;
    EVmax = 4.0f;
    EXPECT_NEAR(MP_UI_calcHDRDynamik(nullptr, &low, &high), 1.0 / std::pow(0.25, 1.39), 1e-9);
    EVmin = 1e10f;
    EVmin2 = 1e10f;
    EVmax = 1e-8f;
}

TEST_F(FusionTest, SigmoidCoefficients)
{
    float a, b, low, high;
    MP_calcHDRSigmoidCoefficients(&a, &b, &low, &high, 0.5f);
    EXPECT_FLOAT_EQ(a, 0.1f);
    EXPECT_FLOAT_EQ(b, 0.871f);
    EXPECT_FLOAT_EQ(low, 1.0f / (0.871f * std::exp(0.5f) + 1.0f));
    EXPECT_FLOAT_EQ(high, 1.0f / (0.871f * std::exp(-0.5f) + 1.0f));
    MP_calcHDRSigmoidCoefficients(&a, &b, &low, &high, 1.0f);
    EXPECT_FLOAT_EQ(a, 0.8f);
    EXPECT_NEAR(b, 0.01f, 1e-6f);
}

TEST_F(FusionTest, StackingAddsEveryRowOnceForEveryBandCount)
{
    for (int threads : {1, 2, 8, 13}) {
        ThreadCountScope scope(threads);
        for (int h : {1, 5, 12, 100}) {
            const int w = 3;
            auto img = fixtures::texturedRGB(w, h, (uint32_t)h);
            std::vector<uint32_t> acc((size_t)w * h * 3, 7);
            ASSERT_EQ(MP_UI_calcAddToStack(w, h, acc.data(), img.data()), 0);
            ASSERT_EQ(MP_UI_calcAddToStack(w, h, acc.data(), img.data()), 0);
            for (size_t i = 0; i < acc.size(); ++i)
                ASSERT_EQ(acc[i], 7u + 2u * img[i]) << threads << " threads, h=" << h << " at " << i;
        }
    }
    uint32_t one = 0;
    EXPECT_EQ(MP_UI_calcAddToStack(1, 1, &one, nullptr), -2);
}

// With 7 bands the single-precision cut of the last band falls a row short
// at this height; the row must still be added.
TEST_F(FusionTest, StackingKeepsTheLastRowOfTallPictures)
{
    ThreadCountScope scope(7);
    const int h = 2396747;
    ASSERT_LT((int)((float)7 * (float)h / 7.0f), h);
    std::vector<uint16_t> img((size_t)h * 3, 1);
    std::vector<uint32_t> acc((size_t)h * 3, 0);
    ASSERT_EQ(MP_UI_calcAddToStack(1, h, acc.data(), img.data()), 0);
    EXPECT_EQ(std::count(acc.begin(), acc.end(), 1u), (long)acc.size());
}

// ---- row-range jobs, many at once -------------------------------------------------------

MergeBuffers texturedMerge(int w, int h, int k)
{
    MergeBuffers m(w, h);
    for (int e = 0; e < k; ++e) {
        auto rgb = fixtures::texturedRGB(w, h, 11 + e);
        std::vector<uint16_t> wt((size_t)w * h);
        std::vector<int16_t> mm((size_t)w * h);
        for (size_t i = 0; i < wt.size(); ++i) {
            wt[i] = (uint16_t)((i * 2654435761u + e * 40503u) >> 8);
            mm[i] = (int16_t)(((i * 40503u) % 7 == 0) ? (int)((i * 97 + e * 31) % 20000) - 10000 : 0);
        }
        m.add(std::move(rgb), std::move(wt), std::move(mm));
    }
    return m;
}

struct RangeJob {
    const char* name;
    float multiplier;
    int metric;
    int normalizeMode;
};
void PrintTo(const RangeJob& c, std::ostream* os) { *os << c.name; }

class RangeJobs : public FusionTest, public ::testing::WithParamInterface<RangeJob> {};

// The series runs the merge operations on 32 row ranges at once; the result
// must be the one of a single call over all rows, also for the normalisation
// (changed in place) and the side products.
TEST_P(RangeJobs, ConcurrentRangesEqualOneCall)
{
    const RangeJob j = GetParam();
    MP_UI_SetIntegralHDRMultiplier(j.multiplier);
    MP_UI_SetIntegralHDRFusionMetric(j.metric);
    MP_UI_SetHDRNormalizeMode(j.normalizeMode);
    MP_Pre_calcPixelMWtable(0.6f);
    const int w = 23, h = 71;
    MergeBuffers once = texturedMerge(w, h, 3);
    MergeBuffers jobs = texturedMerge(w, h, 3);

    MP_HDR_DATA* a = once.context();
    MP_UI_normalizeWeightmaps(a, 0, h, 0);
    MP_UI_calcHDRfusionIntegral(a, 0, h);
    MP_UI_calcDepthMapFusion(a, 0, h, 1);
    const int flagOnce = MP_UI_GetIsHDRLuminanceBalanceNeeded();
    std::vector<uint16_t> fused = once.result;
    MP_UI_calcHDRfusion(a, 0, h);
    std::vector<uint16_t> integerFused = once.result;
    MP_UI_calcHDRLuminanceMap(a, 0, h);

    MP_UI_SetIsHDRLuminanceBalanceNeeded(0);
    MP_HDR_DATA* b = jobs.context();
    fixtures::runConcurrently(fixtures::seriesRanges(h),
                              [b](int f, int e) { MP_UI_normalizeWeightmaps(b, f, e, 0); });
    EXPECT_EQ(jobs.weights, once.weights);
    fixtures::runFusionPlan(h, j.multiplier, [b](int f, int e) { MP_UI_calcHDRfusionIntegral(b, f, e, 0); });
    EXPECT_EQ(jobs.result, fused);
    EXPECT_EQ(MP_UI_GetIsHDRLuminanceBalanceNeeded(), flagOnce);
    EXPECT_EQ(flagOnce, 1);
    fixtures::runConcurrently(fixtures::seriesRanges(h),
                              [b](int f, int e) { MP_UI_calcDepthMapFusion(b, f, e, 1); });
    EXPECT_EQ(jobs.depth, once.depth);
    fixtures::runFusionPlan(h, j.multiplier, [b](int f, int e) { MP_UI_calcHDRfusion(b, f, e); });
    EXPECT_EQ(jobs.result, integerFused);
    fixtures::runConcurrently(fixtures::seriesRanges(h),
                              [b](int f, int e) { MP_UI_calcHDRLuminanceMap(b, f, e); });
    EXPECT_EQ(jobs.result, once.result);
}

INSTANTIATE_TEST_SUITE_P(Ways, RangeJobs,
                         ::testing::Values(RangeJob{"Mean", 0.0f, 0, 0}, RangeJob{"Metric", 1.0f, 4, 0},
                                           RangeJob{"Integral", 3.0f, 6, 0}, RangeJob{"WinnerTakesAll", 0.0f, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Heights at which the single-precision cut of the series' last range falls
// a row short: the fusion plan and the normalisation plan still cover every row.
TEST_F(FusionTest, TallPicturesGetEveryRowFusedAndNormalised)
{
    const int h = 16777217;
    ASSERT_LT((int)((float)32 * (float)h * 0.03125f), h);
    ASSERT_LT((int)((float)h * (7.0f / 8.0f) + (float)32 * (float)h / (32.0f * 8.0f)), h);
    MergeBuffers m(1, h);
    m.withDepth = false;
    m.addUniform(65535, 32768, 0, 65535);
    m.addUniform(65535, 32768, 0, 65535);
    MP_HDR_DATA* ctx = m.context();
    fixtures::runConcurrently(fixtures::seriesRanges(h),
                              [ctx](int f, int e) { MP_UI_normalizeWeightmaps(ctx, f, e, 0); });
    for (const auto& map : m.weights)
        ASSERT_EQ(std::count(map.begin(), map.end(), (uint16_t)32767), (long)h);
    for (float multiplier : {0.0f, 1.0f}) {
        MP_UI_SetIntegralHDRMultiplier(multiplier);
        std::fill(m.result.begin(), m.result.end(), 0xBEEF);
        fixtures::runFusionPlan(h, multiplier, [ctx](int f, int e) { MP_UI_calcHDRfusionIntegral(ctx, f, e); });
        ASSERT_EQ(std::count(m.result.begin(), m.result.end(), (uint16_t)0xBEEF), 0) << multiplier;
        EXPECT_EQ(m.result[(size_t)(h - 1) * 3 + 2], 0);
    }
}

}  // namespace
