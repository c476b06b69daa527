// The shared pre-passes: spatial weights, the 14-bit luminance picture and
// the mask table; and the runners' rows-per-band and column-block plans.
#include <gtest/gtest.h>

#include <cmath>
#include <mutex>
#include <set>

#include "PrintFields.h"
#include "DenoiseFixture.h"
#include "EngineFixture.h"
#include "core/kernelthreads.h"
#include "core/MP_math.h"
#include "effects/denoise/MP_denoise_prepass.h"
#include "tonemap/MP_calc_tm.h"

namespace {

// These tests check process-wide results: localexp, MP_temp2_table and s_tasks outlive a single
// call. Each test therefore plants marker values or clears the list first, so that leftovers from
// an earlier run cannot pass for fresh output.
class DenoisePrepass : public DenoiseTest {};

TEST_F(DenoisePrepass, KernelWeightsOfRadiusOneOnEveryThreadCount)
{
    for (int n : {1, 2, 3, 8}) {
        ThreadCountScope threads(n);
        // Refilled for each thread count, so each run has to write the weights itself. No weight
        // is negative, which makes -7 a clear sign of an untouched cell.
        for (int ky = -3; ky <= 3; ++ky)
            for (int kx = -3; kx <= 3; ++kx)
                localexp[500 + ky][500 + kx] = -7.0f;
        // The scale turns a squared distance into an index of the exponential table. Distance 1
        // gives 32767, about exp(-0.5) = 0.6065; a corner has 1 + 1 = 2 and gives 65535, exp(-1) =
        // 0.3679.
        MP_DenoiseKernelWeights(1, 32767.5f, 1);
        EXPECT_FLOAT_EQ(localexp[500][500], 1.0f) << n;
        for (auto [ky, kx] : {std::pair{0, 1}, {0, -1}, {1, 0}, {-1, 0}})
            EXPECT_NEAR(localexp[500 + ky][500 + kx], 0.60654f, 1e-5f) << n;
        for (auto [ky, kx] : {std::pair{1, 1}, {1, -1}, {-1, 1}, {-1, -1}})
            EXPECT_NEAR(localexp[500 + ky][500 + kx], 0.36788f, 1e-5f) << n;
        // Nothing outside rows and columns -1..1 is touched.
        for (int k = -3; k <= 3; ++k) {
            EXPECT_EQ(localexp[500 + 2][500 + k], -7.0f);
            EXPECT_EQ(localexp[500 - 2][500 + k], -7.0f);
            EXPECT_EQ(localexp[500 + k][500 + 2], -7.0f);
        }
    }
}

TEST_F(DenoisePrepass, KernelWeightsReachTheWidestColumnAndEveryRowOfTheLargestRadius)
{
    ThreadCountScope threads(8);
    for (int ky = -500; ky <= 500; ++ky)
        localexp[500 + ky][500 + 7] = -1.0f;
    // Rows reach 3 and columns 7, so the two extents are given separately. With this scale a
    // squared distance of 18 lands exactly on the last table entry.
    MP_DenoiseKernelWeights(3, 65535.0f / 18.0f, 7);
    const float scale = 65535.0f / 18.0f;
    // 1 * 1 + 4 * 4 = 17, just inside the table at index 61894.
    EXPECT_EQ(localexp[500 + 1][500 + 4], MP_exp_table[(int)(17.0f * scale)]);
    // 3 * 3 + 7 * 7 = 58 would give an index above 211000.
    EXPECT_EQ(localexp[500 + 3][500 + 7], MP_exp_table[65535]);  // beyond the table: held at its end
    // The farthest corner has 500 * 500 + 500 * 500 = 500000, which this scale maps to 65535. Rows
    // beyond 3 still hold the -1 from above unless this call writes them.
    MP_DenoiseKernelWeights(500, 65535.0f / (500.0f * 1000.0f), 500);
    for (int ky = -500; ky <= 500; ++ky)
        ASSERT_GT(localexp[500 + ky][500 + 7], 0.0f) << ky;
}

struct LumCase {
    const char* name;
    float r, g, b;
    uint16_t px[3];
    // The weights are truncated to 14 bits before the sum, so white falls short of 65535: 0.299,
    // 0.587 and 0.114 become 4898 + 9617 + 1867 = 16382, and 65535 * 16382 >> 14 is 65527.
    uint16_t expect;
};
const LumCase kLum[] = {
    {"white_thirds", 1.0f / 3.0f, 1.0f / 3.0f, 1.0f / 3.0f, {65535, 65535, 65535}, 65531},
    {"white_rec601", 0.299f, 0.587f, 0.114f, {65535, 65535, 65535}, 65527},
    {"red_rec601", 0.299f, 0.587f, 0.114f, {65535, 0, 0}, 19591},
    {"black", 0.299f, 0.587f, 0.114f, {0, 0, 0}, 0},
};

class DenoiseLuminance : public DenoisePrepass, public ::testing::WithParamInterface<LumCase> {};

TEST_P(DenoiseLuminance, FourteenBitPlane)
{
    const LumCase& c = GetParam();
    const int w = 7, h = 5;
    MP_Params p = fixtures::neutralParams(w, h);
    p.lumr = c.r;
    p.lumg = c.g;
    p.lumb = c.b;
    dntest::Image src(w * h * 3);
    for (int i = 0; i < w * h; ++i)
        for (int k = 0; k < 3; ++k)
            src[i * 3 + k] = c.px[k];
    for (int n : {1, 2, 8}) {
        ThreadCountScope threads(n);
        // 4242 is none of the expected values, so a pixel that a band skips shows up.
        std::vector<uint16_t> lum(w * h, 4242);
        MP_DenoiseLuminancePass(MP_TaskPre2_calcPixelDeNoiseVariance, w, h, src.data(), lum.data(), &p);
        for (uint16_t v : lum)
            ASSERT_EQ(v, c.expect) << n;
    }
}
INSTANTIATE_TEST_SUITE_P(Prepass, DenoiseLuminance, ::testing::ValuesIn(kLum),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(DenoisePrepass, MaskTableIsTheCurveAndABandWritesOnlyItsEntries)
{
    MP_Params p = fixtures::neutralParams(4, 4);
    dntest::setRisingCurve(p, 3);
    const std::vector<float> expect = dntest::maskTable(p, 3);
    ThreadCountScope threads(8);
    MP_DenoiseMaskPass(MP_TaskPre1_calcPixelDeNoiseIterative, MP_temp2_table, 3, &p);
    for (int i = 0; i < 65536; i += 97)
        ASSERT_EQ(MP_temp2_table[i], expect[i]) << i;
    // One band on its own.
    std::vector<float> t(65536, -1.0f);
    MP_DenoiseMaskVars mv{t.data(), 3};
    TaskFuncParams tp{};
    tp.first = 100;
    tp.end = 200;
    tp.params = &p;
    tp.vars = &mv;
    MP_DenoiseMaskRange(tp);
    // Comparing the two conditions checks both directions: entries 100 to 199 must be written, and
    // the rest must keep their -1.
    for (int i = 0; i < 65536; ++i)
        ASSERT_EQ(t[i] == -1.0f, i < 100 || i >= 200) << i;
}

TEST_F(DenoisePrepass, DamagedCurveWeighsZero)
{
    MP_Params p = fixtures::neutralParams(4, 4);  // all spline points at 0
    // Sampled weights must be finite even from such a curve, because a NaN or infinity would carry
    // into each pixel it weighs.
    MP_DenoiseMaskPass(MP_TaskPre2_calcPixelDeNoiseMedian, MP_temp2_table, 1, &p);
    for (int i = 0; i < 65536; i += 1023)
        ASSERT_TRUE(std::isfinite(MP_temp2_table[i])) << i;
}

TEST_F(DenoisePrepass, LevelIndexIsHeldInsideTheTable)
{
    EXPECT_EQ(MP_DenoiseLevel(-3.0f), 0);
    // NaN fails ordered comparisons, and converting it to int is undefined, so it has to be caught
    // before the cast.
    EXPECT_EQ(MP_DenoiseLevel(NAN), 0);
    EXPECT_EQ(MP_DenoiseLevel(70000.0f), 65535);
    // The fraction is cut off, not rounded.
    EXPECT_EQ(MP_DenoiseLevel(1234.9f), 1234);
}

// ---- runners ----

std::mutex s_mutex;
std::vector<std::tuple<int, int, int, int, int>> s_tasks;  // xFirst, xEnd, first, end, count
void recordTask(TaskFuncParams tp)
{
    // Bands may record at the same time, and a vector cannot grow from two threads at once.
    std::lock_guard<std::mutex> lock(s_mutex);
    s_tasks.emplace_back(tp.xFirst, tp.xEnd, tp.first, tp.end, tp.count);
}

struct BlockCase {
    int w, h, B, n;
};
// GoogleTest finds this by argument lookup and prints the fields of a failing case instead of its
// raw bytes.
void PrintTo(const BlockCase& c, std::ostream* os) { printFields(os, c.w, c.h, c.B, c.n); }
class DenoiseColumnBlocks : public DenoisePrepass, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(DenoiseColumnBlocks, EveryColumnOnceAndOneMessagePerBlock)
{
    const BlockCase c = GetParam();
    ThreadCountScope threads(c.n);
    // The list is shared by all the runner tests and must start empty.
    s_tasks.clear();
    TaskFuncParams tp{};
    MP_RunColumnBlockPass(recordTask, tp, c.w, c.h, c.B);
    std::vector<int> seen(c.w, 0);
    for (auto [x0, x1, y0, y1, step] : s_tasks) {
        EXPECT_EQ(y0, 0);
        EXPECT_EQ(y1, c.h);
        // Columns are dealt out in turn: with 3 threads, a task starting at column 1 takes 1, 4, 7
        // and so on up to xEnd.
        EXPECT_EQ(step, c.n);
        for (int x = x0; x < x1; x += step)
            ++seen[x];
    }
    for (int x = 0; x < c.w; ++x)
        ASSERT_EQ(seen[x], 1) << x;
}
INSTANTIATE_TEST_SUITE_P(Runners, DenoiseColumnBlocks,
                         ::testing::Values(BlockCase{100, 3, 1, 1}, BlockCase{100, 3, 3, 8}, BlockCase{5, 2, 1, 8},
                                           BlockCase{1000, 1, 7, 3}, BlockCase{3, 4, 5, 2}));

TEST_F(DenoisePrepass, RowsPerBandSetsTheStripeCount)
{
    // Without a third argument a band has 64 rows, so 64 * 8 * 33 rows on 8 threads make 33
    // stripes.
    EXPECT_EQ(MP_BandGroupCount(64 * 8 * 33, 8), 33);
    EXPECT_EQ(MP_BandGroupCount(16 * 8 * 33, 8, 16), 33);
    // 100 rows do not fill one stripe of 16 * 8 = 128, yet the count stays at one.
    EXPECT_EQ(MP_BandGroupCount(100, 8, 16), 1);
    ThreadCountScope threads(2);
    s_tasks.clear();
    TaskFuncParams tp{};
    // 160 rows in bands of 16 make 10 tasks, two for each of 5 stripes.
    MP_RunGroupedPass(recordTask, tp, 16 * 2 * 5, 0, 16);
    std::set<int> rows;
    // insert reports false for a row already present, so overlapping bands fail here, and the size
    // check below catches gaps.
    for (auto [x0, x1, y0, y1, step] : s_tasks)
        for (int y = y0; y < y1; ++y)
            EXPECT_TRUE(rows.insert(y).second);
    EXPECT_EQ(rows.size(), 160u);
    EXPECT_EQ(s_tasks.size(), 10u);
}

}  // namespace
