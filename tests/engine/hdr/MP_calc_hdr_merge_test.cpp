// Detail-removal merges (consensus selection, majority filter, reveal
// weights), the two quicksorts, and the weight-map blur.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <ostream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "HDRWeightFixtures.h"
#include "hdr/MP_calc_hdr.h"
#include "hdr/MP_hdrdata.h"
#include "core/MP_math.h"
#include "hdr/MP_calc_hdr_drivers.h"

namespace {

// ---- a merge context over owned pictures ------------------------------------------------------

struct Merge {
    int W, H;
    std::vector<std::vector<uint16_t>> images, maps;
    std::unique_ptr<MP_HDR_DATA> data{new MP_HDR_DATA()};

    Merge(int w, int h, std::vector<std::vector<uint16_t>> imgs) : W(w), H(h), images(std::move(imgs))
    {
        data->width = w;
        data->height = h;
        maps.assign(images.size(), std::vector<uint16_t>((size_t)w * h, 0x1234));
        for (size_t k = 0; k < images.size(); ++k) {
            data->image[k] = images[k].data();
            data->weightmap[k] = maps[k].data();
        }
    }
    int n() const { return (int)images.size(); }
};

using MergeFn = int (*)(MP_HDR_DATA*, int, int, int, int, float, float);

enum class Form { Median, RGBMedian, MultiMedian, RevealLum };

// ---- reference: the consensus evaluated pixel by pixel -------------------------------------------

struct Run {
    // A stretch of neighbouring positions in sorted order, not of slot numbers; idx leads back to
    // the slot.
    int start, len;
};

// Finds the largest group of close values among n ascending keys, n at least 1. Threshold t grows
// by 208 * classes per attempt, and the search stops at the first attempt with a group of two or
// more. Example: keys 0, 1000, 60000 with classes 3: t = 624 gives three single keys, t = 1248
// joins 0 and 1000. a, b and c are optional and must be in the order of the keys.
Run referenceRun(const int* keys, const int* a, const int* b, const int* c, int n, int classes)
{
    Run best{0, 1};
    for (int attempt = 1; attempt <= classes; ++attempt) {
        const int t = 208 * classes * attempt;
        best = Run{0, 1};
        // A single key has spread 0, which is not below 0, so among runs of length 1 the first one
        // stays: with no pair at all the smallest key wins.
        int bestSpread = 0;
        for (int s = 0; s < n;) {
            // The maximal run starting at s.
            int e = s;
            int lo[3], hi[3];
            if (a)
                for (int q = 0; q < 3; ++q)
                    lo[q] = hi[q] = (q == 0 ? a : q == 1 ? b : c)[s];
            // Distance is measured from the run's first key, not from the previous one, so a slow
            // drift can't chain. With t = 416, keys 0, 300, 600 give a run of two: 600 is 300 from
            // its neighbour but 600 from the start.
            while (e + 1 < n && keys[e + 1] - keys[s] < t) {
                if (a) {
                    bool ok = true;
                    for (int q = 0; q < 3; ++q) {
                        const int v = (q == 0 ? a : q == 1 ? b : c)[e + 1];
                        // The range is tried with the new value included and must stay below t in
                        // all three channels. lo and hi are updated once all three have passed.
                        ok = ok && std::max(hi[q], v) - std::min(lo[q], v) < t;
                    }
                    if (!ok)
                        break;
                    for (int q = 0; q < 3; ++q) {
                        const int v = (q == 0 ? a : q == 1 ? b : c)[e + 1];
                        lo[q] = std::min(lo[q], v);
                        hi[q] = std::max(hi[q], v);
                    }
                }
                ++e;
            }
            const int len = e - s + 1, spread = keys[e] - keys[s];
            // Longer wins; at equal length the tighter run wins; a full tie keeps the earlier one,
            // with the smaller keys.
            if (len > best.len || (len == best.len && spread < bestSpread)) {
                best = Run{s, len};
                bestSpread = spread;
            }
            s = e + 1;
        }
        if (best.len >= 2)
            break;
    }
    return best;
}

// Direct evaluation to compare the engine with: for each pixel, box means of each exposure, sort,
// consensus, output; then g passes of the majority filter, except for the reveal form. g is the
// radius of the box and also the number of passes, so g = 0 means single pixels and no filter.
std::vector<std::vector<uint16_t>> referenceMerge(const Merge& m, Form form, int classes, int g)
{
    const int W = m.W, H = m.H, n = m.n();
    std::vector<std::vector<uint16_t>> out(n, std::vector<uint16_t>((size_t)W * H, 0));
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            int keys[33], a[33], b[33], c[33], idx[33];
            // Columns are cut off at the picture's sides while rows are repeated by clamping, so
            // the divisor uses the cut width but the full height. At x = 0 with g = 2 the box has
            // 3 columns and 5 rows, area 15.
            const int lo = std::max(0, x - g), hi = std::min(W - 1, x + g);
            const long long area = (long long)(hi - lo + 1) * (2 * g + 1);
            for (int k = 0; k < n; ++k) {
                long long s[3] = {0, 0, 0};
                for (int dy = -g; dy <= g; ++dy)
                    for (int xx = lo; xx <= hi; ++xx)
                        for (int ch = 0; ch < 3; ++ch)
                            s[ch] += m.images[k][((size_t)std::clamp(y + dy, 0, H - 1) * W + xx) * 3 + ch];
                // The key comes from the undivided sums, not from the three channel means, since
                // those are truncated. Sums 3, 3, 0 over area 2 give 6 / 6 = 1; the means 1, 1, 0
                // would give 0.
                keys[k] = (int)((s[0] + s[1] + s[2]) / (area * 3));
                a[k] = (int)(s[0] / area);
                b[k] = (int)(s[1] / area);
                c[k] = (int)(s[2] / area);
                idx[k] = k;
            }
            const size_t at = (size_t)y * W + x;
            if (form == Form::MultiMedian) {
                // Four selections run independently, on the overall mean and each channel.
                // Selection q sets one group of four bits, 0xF000 for the mean down to 0x000F for
                // the third channel, so 0xFFFF means the slot was chosen in all four.
                int* chans[4] = {keys, a, b, c};
                for (int q = 0; q < 4; ++q) {
                    std::vector<std::pair<int, int>> sorted;
                    for (int k = 0; k < n; ++k)
                        sorted.emplace_back(chans[q][k], k);
                    std::stable_sort(sorted.begin(), sorted.end(),
                                     [](auto& l, auto& r) { return l.first < r.first; });
                    int sk[33];
                    for (int k = 0; k < n; ++k)
                        sk[k] = sorted[k].first;
                    const Run r = referenceRun(sk, nullptr, nullptr, nullptr, n, classes);
                    for (int j = r.start; j < r.start + r.len; ++j)
                        out[sorted[j].second][at] |= (uint16_t)(0xF000 >> (4 * q));
                }
                continue;
            }
            Run r;
            if (form == Form::RGBMedian) {
                MP_quickSortRGB(keys, a, b, c, idx, 0, n - 1);
                r = referenceRun(keys, a, b, c, n, classes);
            } else {
                MP_quickSort(keys, idx, 0, n - 1);
                r = referenceRun(keys, nullptr, nullptr, nullptr, n, classes);
            }
            if (form == Form::RevealLum) {
                const int u = keys[r.start], v = keys[r.start + r.len - 1];
                for (int j = 0; j < n; ++j) {
                    // Distance outside the group, divided by 16, then squared and divided by 256.
                    // A key of 1000 above a group ending at 0 gives 62 and 3844 >> 8 = 15; the
                    // largest possible, 4095, gives 65504 and still fits 16 bits. Below the group
                    // the shift rounds down, so -17 gives -2 where 17 gives 1.
                    const int d = keys[j] < u ? (keys[j] - u) >> 4 : (keys[j] > v ? (keys[j] - v) >> 4 : 0);
                    out[idx[j]][at] = (uint16_t)((d * d) >> 8);
                }
            } else {
                for (int j = r.start; j < r.start + r.len; ++j)
                    out[idx[j]][at] = 65535;
            }
        }
    if (form == Form::MultiMedian)
        for (auto& map : out)
            for (auto& v : map)
                v = v == 0xFFFF ? 0xFFFF : 0;
    if (form != Form::RevealLum)
        for (auto& map : out)
            for (int pass = 0; pass < g; ++pass) {
                // A separate target, so a pixel's neighbours are still those of the previous pass
                // when it is decided.
                std::vector<uint16_t> next(map.size());
                for (int y = 0; y < H; ++y)
                    for (int x = 0; x < W; ++x) {
                        int s = 0;
                        for (int dy = -1; dy <= 1; ++dy)
                            for (int dx = -1; dx <= 1; ++dx)
                                s += map[(size_t)std::clamp(y + dy, 0, H - 1) * W + std::clamp(x + dx, 0, W - 1)];
                        // Five selected neighbours sum to 5 * 65535 = 327675, just above the
                        // bound, and four to 262140, so at least five of nine are needed.
                        next[(size_t)y * W + x] = s > 327674 ? 65535 : 0;
                    }
                map = next;
            }
    return out;
}

struct FormCase {
    const char* name;
    MergeFn fn;
    Form form;
};

void PrintTo(const FormCase& v, std::ostream* os) { *os << v.name; }

const FormCase kForms[] = {
    {"Median", MP_calcPixelHDRDetailMedian, Form::Median},
    {"RGBMedian", MP_calcPixelHDRDetailRGBMedian, Form::RGBMedian},
    {"MultiMedian", MP_calcPixelHDRDetailMultiMedian, Form::MultiMedian},
    {"RevealLum", MP_calcPixelHDRDetailRevealLum, Form::RevealLum},
};

// A bracket of n exposures with a "moving" object in slot `mover`, a colour
// cast in the last slot and a little noise.
std::vector<std::vector<uint16_t>> movingObjectSeries(int w, int h, int n, int mover)
{
    std::vector<std::vector<uint16_t>> imgs;
    // The fixed seed makes repeated calls return the same series, which the thread comparison
    // needs, as it builds the pictures anew for each count.
    std::mt19937 rng(7);
    for (int k = 0; k < n; ++k) {
        auto img = fixtures::bracketExposure(w, h, 0.8f + 0.1f * k);
        for (auto& v : img)
            v = (uint16_t)std::min(65535, (int)v + (int)(rng() % 600));
        if (k == mover)
            for (int y = h / 3; y < h / 3 + 5 && y < h; ++y)
                for (int x = w / 4; x < w / 4 + 6 && x < w; ++x)
                    for (int c = 0; c < 3; ++c)
                        img[((size_t)y * w + x) * 3 + c] = c == 0 ? 60000 : 3000;
        // Halving red in the last slot moves its red mean further than its overall mean, so the
        // colour-aware forms and the luminance form can disagree.
        if (k == n - 1)
            for (size_t i = 0; i < img.size(); i += 3)
                img[i] = (uint16_t)(img[i] / 2);
        imgs.push_back(std::move(img));
    }
    return imgs;
}

std::vector<uint16_t> grey(int w, int h, uint16_t v) { return fixtures::uniformRGB(w, h, v, v, v); }

class DetailRemovalTest : public EngineTest, public ::testing::WithParamInterface<FormCase> {};

TEST_P(DetailRemovalTest, MatchesTheConsensusEvaluatedPixelByPixel)
{
    const int w = 19, h = 14;
    // The first thresholds are 416, 1040 and 3328, from narrow to wide; radius 0 leaves out box
    // and filter, so the selection is compared on its own.
    for (int classes : {2, 5, 16})
        for (int radius : {0, 1, 2}) {
            Merge m(w, h, movingObjectSeries(w, h, 5, 2));
            // After the count come the message category, the progress at the start and the share
            // this call covers; -1 is passed where no messages are looked at.
            ASSERT_EQ(0, GetParam().fn(m.data.get(), classes, radius, m.n(), -1, 0.0f, 0.0f));
            const auto expect = referenceMerge(m, GetParam().form, classes, radius);
            for (int k = 0; k < m.n(); ++k)
                ASSERT_EQ(expect[k], m.maps[k]) << "slot " << k << " classes " << classes << " radius " << radius;
        }
}

TEST_P(DetailRemovalTest, OneExposureIsSelectedEverywhereOrGetsWeightZero)
{
    Merge m(7, 5, {fixtures::bracketExposure(7, 5, 1.0f)});
    ASSERT_EQ(0, GetParam().fn(m.data.get(), 2, 1, 1, -1, 0.0f, 0.0f));
    const uint16_t expect = GetParam().form == Form::RevealLum ? 0 : 65535;
    for (uint16_t v : m.maps[0])
        ASSERT_EQ(expect, v);
}

TEST_P(DetailRemovalTest, EqualKeysSelectTheWholeSeries)
{
    Merge m(6, 4, {grey(6, 4, 9000), grey(6, 4, 9000), grey(6, 4, 9000)});
    ASSERT_EQ(0, GetParam().fn(m.data.get(), 2, 0, 3, -1, 0.0f, 0.0f));
    const uint16_t expect = GetParam().form == Form::RevealLum ? 0 : 65535;
    for (const auto& map : m.maps)
        for (uint16_t v : map)
            ASSERT_EQ(expect, v);
}

TEST_P(DetailRemovalTest, NoTwoKeysCloseEnoughSelectsTheFirstKeyAlone)
{
    // Keys 60000, 0, 1000 with classes 2: no run of two at t = 416 or 832; the
    // best run is the smallest key (slot 1) alone.
    Merge m(4, 3, {grey(4, 3, 60000), grey(4, 3, 0), grey(4, 3, 1000)});
    ASSERT_EQ(0, GetParam().fn(m.data.get(), 2, 0, 3, -1, 0.0f, 0.0f));
    if (GetParam().form == Form::RevealLum) {
        for (uint16_t v : m.maps[1])
            ASSERT_EQ(0, v);
        // The group is the single key 0, so slot 2 is 1000 away and gets 15; slot 0 is 60000 away
        // and gets 3750 * 3750 >> 8 = 54931.
        for (uint16_t v : m.maps[2])
            ASSERT_EQ(((1000 >> 4) * (1000 >> 4)) >> 8, v);
        for (uint16_t v : m.maps[0])
            ASSERT_EQ(((60000 >> 4) * (60000 >> 4)) >> 8, v);
    } else {
        for (uint16_t v : m.maps[0])
            ASSERT_EQ(0, v);
        for (uint16_t v : m.maps[1])
            ASSERT_EQ(65535, v);
        for (uint16_t v : m.maps[2])
            ASSERT_EQ(0, v);
    }
    // With classes 3 (t = 624, then 1248) the pair {0, 1000} forms at the
    // second attempt.
    Merge m3(4, 3, {grey(4, 3, 60000), grey(4, 3, 0), grey(4, 3, 1000)});
    ASSERT_EQ(0, GetParam().fn(m3.data.get(), 3, 0, 3, -1, 0.0f, 0.0f));
    if (GetParam().form != Form::RevealLum) {
        EXPECT_EQ(0, m3.maps[0][0]);
        EXPECT_EQ(65535, m3.maps[1][0]);
        EXPECT_EQ(65535, m3.maps[2][0]);
    }
}

TEST_P(DetailRemovalTest, AnEmptyContextWritesNothing)
{
    Merge m(5, 4, {grey(5, 4, 100), grey(5, 4, 200)});
    m.data->image[0] = nullptr;
    ASSERT_EQ(0, GetParam().fn(m.data.get(), 2, 1, 2, -1, 0.0f, 0.0f));
    for (const auto& map : m.maps)
        for (uint16_t v : map)
            ASSERT_EQ(0x1234, v);
    EXPECT_EQ(0, GetParam().fn(nullptr, 2, 1, 2, -1, 0.0f, 0.0f));
}

TEST_P(DetailRemovalTest, ResultsAreIdenticalForOneTwoAndEightThreads)
{
    const int w = 13, h = 150;
    std::vector<std::vector<uint16_t>> first;
    for (int threads : {1, 2, 8}) {
        ThreadCountScope scope(threads);
        Merge m(w, h, movingObjectSeries(w, h, 4, 1));
        ASSERT_EQ(0, GetParam().fn(m.data.get(), 4, 2, m.n(), -1, 0.0f, 0.0f));
        if (first.empty())
            first = m.maps;
        else
            ASSERT_EQ(first, m.maps) << threads << " threads";
    }
}

std::vector<std::pair<int, float>> g_messages;
void recordMessage(int category, float progress) { g_messages.emplace_back(category, progress); }

// With start 0.01 and share 0.5, the stripes take 0.7 of the share and report 0.185 and 0.36. The
// selecting forms go on to their maps slot by slot and use the other 0.3, ending at 0.51; the
// reveal form has no filter and stops after the stripes.
TEST_P(DetailRemovalTest, ReportsProgressPerStripeAndPerSlot)
{
    ThreadCountScope scope(2);
    const int w = 8, h = 300;  // two stripes (300 / 128 = 2.3)
    Merge m(w, h, movingObjectSeries(w, h, 3, 1));
    g_messages.clear();
    C_SetMessageHandler(recordMessage);
    ASSERT_EQ(0, GetParam().fn(m.data.get(), 2, 1, 3, 3, 0.01f, 0.5f));
    C_SetMessageHandler(nullptr);
    const bool median = GetParam().form != Form::RevealLum;
    ASSERT_EQ(median ? 2u + 2u : 2u, g_messages.size());  // stripes, then slots 0 and 2
    EXPECT_EQ(3, g_messages[0].first);
    EXPECT_FLOAT_EQ(0.01f + 0.5f * 0.5f * 0.7f, g_messages[0].second);
    EXPECT_FLOAT_EQ(0.01f + 0.5f * 0.7f, g_messages[1].second);
    if (median) {
        EXPECT_FLOAT_EQ(0.01f + 0.7f * 0.5f + 0.5f * 0.3f, g_messages[3].second);
    }
}

INSTANTIATE_TEST_SUITE_P(AllForms, DetailRemovalTest, ::testing::ValuesIn(kForms),
                         [](const ::testing::TestParamInfo<FormCase>& info) { return std::string(info.param.name); });

class DetailRemovalCases : public EngineTest {};

TEST_F(DetailRemovalCases, AMovingObjectIsLeftOutWhereItDiffers)
{
    const int w = 12, h = 10;
    std::vector<std::vector<uint16_t>> imgs = {grey(w, h, 30000), grey(w, h, 30100), grey(w, h, 29900),
                                               grey(w, h, 30050)};
    for (int y = 3; y < 7; ++y)
        for (int x = 4; x < 8; ++x)
            for (int c = 0; c < 3; ++c)
                imgs[2][((size_t)y * w + x) * 3 + c] = 60000;
    Merge m(w, h, imgs);
    ASSERT_EQ(0, MP_calcPixelHDRDetailMedian(m.data.get(), 2, 0, 4, -1, 0.0f, 0.0f));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool inside = y >= 3 && y < 7 && x >= 4 && x < 8;
            ASSERT_EQ(inside ? 0 : 65535, m.maps[2][(size_t)y * w + x]) << x << "," << y;
            ASSERT_EQ(65535, m.maps[0][(size_t)y * w + x]);
        }
    // The reveal form weights the object by its distance from the group.
    Merge r(w, h, imgs);
    ASSERT_EQ(0, MP_calcPixelHDRDetailRevealLum(r.data.get(), 2, 0, 4, -1, 0.0f, 0.0f));
    // The group inside the object is 30000 to 30100, so distance counts from its upper end: 29900
    // >> 4 = 1868, and the weight is 13630.
    const int d = (60000 - 30100) >> 4;
    EXPECT_EQ((d * d) >> 8, r.maps[2][(size_t)4 * w + 5]);
    EXPECT_EQ(0, r.maps[2][0]);
}

// The odd colour has mean (40000 + 30000 + 20000) / 3 = 30000, equal to the grey ones, but its red
// is 10000 away, far above the thresholds 416 and 832.
TEST_F(DetailRemovalCases, RGBMedianSeparatesEqualLuminanceOfDifferentColour)
{
    // Same channel mean, different colours: the luminance form sees one
    // group, the RGB form splits off the odd colour.
    const int w = 3, h = 2;
    std::vector<std::vector<uint16_t>> imgs = {grey(w, h, 30000), grey(w, h, 30000),
                                               fixtures::uniformRGB(w, h, 40000, 30000, 20000)};
    Merge lum(w, h, imgs), rgb(w, h, imgs);
    ASSERT_EQ(0, MP_calcPixelHDRDetailMedian(lum.data.get(), 2, 0, 3, -1, 0.0f, 0.0f));
    ASSERT_EQ(0, MP_calcPixelHDRDetailRGBMedian(rgb.data.get(), 2, 0, 3, -1, 0.0f, 0.0f));
    EXPECT_EQ(65535, lum.maps[2][0]);
    EXPECT_EQ(0, rgb.maps[2][0]);
}

TEST_F(DetailRemovalCases, MajorityFilterRestoresTheCornersOfASmallBlock)
{
    // One bright pixel in slot 2: with radius 1 its 3 x 3 box means differ,
    // so slot 2 is left out on the 3 x 3 block around it; the majority pass
    // (at least five of nine) selects the block's four corners again.
    const int w = 9, h = 9;
    std::vector<std::vector<uint16_t>> imgs = {grey(w, h, 20000), grey(w, h, 20000), grey(w, h, 20000)};
    for (int c = 0; c < 3; ++c)
        imgs[2][((size_t)4 * w + 4) * 3 + c] = 60000;
    Merge m(w, h, imgs);
    ASSERT_EQ(0, MP_calcPixelHDRDetailMedian(m.data.get(), 2, 1, 3, -1, 0.0f, 0.0f));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Slot 2's box mean near the bright pixel is (8 * 20000 + 60000) / 9 = 24444, outside
            // the group at 20000. A corner of the block has four left-out pixels among its nine
            // and five selected, so it returns; the middle of a side has six left out and stays.
            const bool cross = (x == 4 && y >= 3 && y <= 5) || (y == 4 && x >= 3 && x <= 5);
            ASSERT_EQ(cross ? 0 : 65535, m.maps[2][(size_t)y * w + x]) << x << "," << y;
            ASSERT_EQ(65535, m.maps[0][(size_t)y * w + x]);
        }
}

// ---- the quicksorts ------------------------------------------------------------------------

TEST(QuickSort, SortsAscendingAndMovesTheCompanionsAlong)
{
    std::mt19937 rng(3);
    for (int n = 1; n <= 33; ++n)
        for (int trial = 0; trial < 20; ++trial) {
            int keys[33], idx[33], a[33], b[33], c[33], orig[33];
            for (int i = 0; i < n; ++i) {
                keys[i] = orig[i] = (int)(rng() % 7) * 1000 - 2000;  // many duplicates, negatives
                idx[i] = i;
            }
            int k2[33], i2[33];
            std::copy(keys, keys + n, k2);
            std::copy(idx, idx + n, i2);
            for (int i = 0; i < n; ++i) {
                a[i] = i2[i] * 3;
                b[i] = i2[i] * 5;
                c[i] = i2[i] * 7;
            }
            MP_quickSort(keys, idx, 0, n - 1);
            MP_quickSortRGB(k2, a, b, c, i2, 0, n - 1);
            ASSERT_TRUE(std::is_sorted(keys, keys + n));
            ASSERT_TRUE(std::is_sorted(k2, k2 + n));
            // Counts how often each slot number appears: comparing keys alone would miss a slot
            // doubled in place of another with the same key.
            std::vector<int> seen(n, 0);
            for (int i = 0; i < n; ++i) {
                ASSERT_EQ(orig[idx[i]], keys[i]);
                ASSERT_EQ(orig[i2[i]], k2[i]);
                ASSERT_EQ(i2[i] * 3, a[i]);
                ASSERT_EQ(i2[i] * 5, b[i]);
                ASSERT_EQ(i2[i] * 7, c[i]);
                ++seen[idx[i]];
            }
            for (int s : seen)
                ASSERT_EQ(1, s);
        }
}

TEST(QuickSort, PartitionPutsKeysEqualToThePivotOnItsLeft)
{
    int keys[] = {5, 9, 5, 1, 5, 7, 0};
    int idx[] = {0, 1, 2, 3, 4, 5, 6};
    const int p = MP_partition(keys, idx, 0, 6);
    EXPECT_EQ(5, keys[p]);
    for (int i = 0; i < p; ++i)
        EXPECT_LE(keys[i], 5);
    for (int i = p + 1; i < 7; ++i)
        EXPECT_GT(keys[i], 5);
    EXPECT_EQ(4, p);  // 5, 5, 1, 0 and the pivot itself: four keys <= 5 besides it
}

// ---- the weight-map blur ---------------------------------------------------------------------

std::vector<uint16_t> referenceBlurPass(const std::vector<uint16_t>& src, int W, int H, int r, bool wrap)
{
    // The window has 2r values, from x - r + 1 to x + r, one more on the right than on the left,
    // and f is 1 / 2r in 16-bit fixed point. r = 2 gives 16384. r must be at least 1, or this
    // divides by zero.
    const long long f = 65536 / (2 * r);
    // % keeps the sign of x, so W is added before the second %: x = -1 with W = 10 gives 9.
    auto col = [&](int x) { return wrap ? ((x % W) + W) % W : std::clamp(x, 0, W - 1); };
    std::vector<uint16_t> tmp(src.size()), out(src.size());
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            long long s = 0;
            for (int k = -r + 1; k <= r; ++k)
                s += src[(size_t)y * W + col(x + k)];
            // The shift by 16 is split into 8 before and 8 after the product. Both cut off bits,
            // so a single shift by 16 can give other values.
            tmp[(size_t)y * W + x] = (uint16_t)((f * (s >> 8)) >> 8);
        }
    // Rows are clamped in both modes; wrapping applies to columns alone.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            long long s = 0;
            for (int k = -r + 1; k <= r; ++k)
                s += tmp[(size_t)std::clamp(y + k, 0, H - 1) * W + x];
            out[(size_t)y * W + x] = (uint16_t)((f * (s >> 8)) >> 8);
        }
    return out;
}

class WeightMapBlurTest : public EngineTest {
protected:
    std::vector<uint16_t> map(int W, int H)
    {
        std::vector<uint16_t> m((size_t)W * H);
        for (size_t i = 0; i < m.size(); ++i)
            m[i] = (uint16_t)((i * 7919u + (i / W) * 104729u) % 65536u);
        return m;
    }
    // The first slot is the radius over all passes together; the blur divides it by the second,
    // the number of passes.
    MP_Params blur(float radius, float passes)
    {
        MP_Params p = fixtures::neutralParams(1, 1);
        p.p[0][0] = radius;
        p.p[1][0] = passes;
        return p;
    }
};

// With a separate target the source stays as it was and extra passes don't add up: the result is
// that of one pass at the radius per pass.
TEST_F(WeightMapBlurTest, SeparateTargetMatchesOneRunningSumPassWhateverThePassCount)
{
    const int W = 17, H = 11;
    for (bool wrap : {false, true}) {
        MP_UI_SetPanoramaMode(wrap ? 1 : 0);
        for (int passes : {1, 2, 3})
            for (float radius : {1.0f, 4.0f, 9.5f, 40.0f}) {
                auto src = map(W, H);
                std::vector<uint16_t> dst((size_t)W * H, 0);
                MP_Params p = blur(radius * passes, (float)passes);
                ASSERT_EQ(0, MP_calcPixelHDRlinBlurHorVer(W, H, src.data(), dst.data(), 2, 2, &p));
                // Cut to a whole number and capped at W - 1 = 16: 9.5 gives 9 and 40 gives 16.
                const int r = std::min((int)radius, W - 1);
                EXPECT_EQ(referenceBlurPass(map(W, H), W, H, r, wrap), dst)
                    << "wrap " << wrap << " passes " << passes << " radius " << radius;
                EXPECT_EQ(map(W, H), src);
            }
    }
}

TEST_F(WeightMapBlurTest, InPlacePassesCompound)
{
    const int W = 15, H = 9;
    auto m = map(W, H);
    MP_Params p = blur(6.0f, 3.0f);  // radius 2 per pass
    ASSERT_EQ(0, MP_calcPixelHDRlinBlurHorVer(W, H, m.data(), m.data(), 2, 2, &p));
    auto expect = map(W, H);
    // In place, the output of one pass is the input of the next, so the reference is applied three
    // times.
    for (int i = 0; i < 3; ++i)
        expect = referenceBlurPass(expect, W, H, 2, false);
    EXPECT_EQ(expect, m);
}

TEST_F(WeightMapBlurTest, PanoramaModeWrapsTheRows)
{
    const int W = 10, H = 3;
    std::vector<uint16_t> m((size_t)W * H, 0);
    for (int y = 0; y < H; ++y)
        m[(size_t)y * W] = 65535;
    std::vector<uint16_t> clamped((size_t)W * H), wrapped((size_t)W * H);
    MP_Params p = blur(2.0f, 1.0f);
    ASSERT_EQ(0, MP_calcPixelHDRlinBlurHorVer(W, H, m.data(), clamped.data(), 2, 2, &p));
    MP_UI_SetPanoramaMode(1);
    ASSERT_EQ(0, MP_calcPixelHDRlinBlurHorVer(W, H, m.data(), wrapped.data(), 2, 2, &p));
    // At the last column the window covers columns 8 to 11. Clamped, these are 8, 9, 9, 9 and hold
    // 0; wrapped, they are 8, 9, 0, 1 and take in the white first column.
    EXPECT_EQ(0, clamped[W - 1]);
    EXPECT_GT(wrapped[W - 1], 0);
}

TEST_F(WeightMapBlurTest, NothingToDoLeavesTheTargetUntouched)
{
    const int W = 6, H = 4;
    auto src = map(W, H);
    struct Case {
        float radius, passes;
        const char* why;
    };
    // The radius per pass counts as a whole number: 2 / 3 gives 0 and 0.5 / 1 gives 0. The result
    // is 0, not -1, so a caller has to expect an unwritten target after a call that reports
    // success.
    for (Case c : {Case{5.0f, 0.0f, "no passes (an unknown blur mode)"}, Case{0.5f, 1.0f, "radius below one"},
                   Case{2.0f, 3.0f, "radius per pass zero"}, Case{-4.0f, 2.0f, "negative radius"},
                   Case{3.0f, -1.0f, "negative passes"}}) {
        std::vector<uint16_t> dst((size_t)W * H, 4321);
        MP_Params p = blur(c.radius, c.passes);
        EXPECT_EQ(0, MP_calcPixelHDRlinBlurHorVer(W, H, src.data(), dst.data(), 2, 2, &p)) << c.why;
        for (uint16_t v : dst)
            ASSERT_EQ(4321, v) << c.why;
    }
    // A one-column map cannot be blurred horizontally: no radius fits.
    std::vector<uint16_t> col = {1, 2, 3}, dst(3, 9);
    MP_Params p = blur(4.0f, 1.0f);
    EXPECT_EQ(0, MP_calcPixelHDRlinBlurHorVer(1, 3, col.data(), dst.data(), 2, 2, &p));
    EXPECT_EQ(std::vector<uint16_t>(3, 9), dst);
}

TEST_F(WeightMapBlurTest, AllocationFailureReturnsMinusOne)
{
    const uint64_t saved = MP_GetAllocationLimit();
    auto src = map(40, 40);
    std::vector<uint16_t> dst(1600, 7);
    MP_Params p = blur(4.0f, 2.0f);
    MP_SetAllocationLimit(100);
    EXPECT_EQ(-1, MP_calcPixelHDRlinBlurHorVer(40, 40, src.data(), dst.data(), 2, 2, &p));
    MP_SetAllocationLimit(saved);
    EXPECT_EQ(std::vector<uint16_t>(1600, 7), dst);
}

TEST_F(WeightMapBlurTest, WhiteStaysNearlyWhiteThroughTheFixedPointScaling)
{
    // 16-bit fixed point: (f * (2r * 65535 >> 8)) >> 8 with f = 65536 / 2r.
    const int W = 8, H = 8;
    std::vector<uint16_t> m((size_t)W * H, 65535), dst((size_t)W * H);
    MP_Params p = blur(2.0f, 1.0f);
    ASSERT_EQ(0, MP_calcPixelHDRlinBlurHorVer(W, H, m.data(), dst.data(), 2, 2, &p));
    // Traced: 4 * 65535 >> 8 = 1023 and 16384 * 1023 >> 8 = 65472. The second direction starts
    // from 65472 and again gets 1023, so the loss of 63 occurs once and doesn't grow.
    const int h1 = (16384 * ((4 * 65535) >> 8)) >> 8;
    const int v1 = (16384 * ((4 * h1) >> 8)) >> 8;
    for (uint16_t v : dst)
        ASSERT_EQ(v1, v);
    EXPECT_EQ(65472, v1);
}

}  // namespace
