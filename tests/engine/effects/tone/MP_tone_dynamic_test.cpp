// Dynamic brightness and histogram equalisation: their curves, the steps run
// in turn, the merge, failures passed on and a cancel that lets nothing of
// the scratch picture through.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "PrintFields.h"
#include "EffectFixture.h"
#include "core/MP_dispatch.h"
#include "effects/tone/MP_tone_drivers.h"
#include "effects/tone/MP_tone.h"

namespace {

using fxtest::Image;

// Base of the suites for the two drivers that derive a curve and hand it on. Its tests leave
// behind a low limit, a raised cancel request or a message handler, all of them global to the
// engine.
class DynamicTest : public EngineTest {
protected:
    void TearDown() override
    {
        MP_SetAllocationLimit(16ull << 30);
        // A request left standing would make later tests drop their passes and still report 0.
        MP_UI_SetIsCalculatingCancelRequest(0);
        // The handler goes too; cancelOnMessage would otherwise raise the request again at the
        // next message.
        C_SetMessageHandler(nullptr);
        MP_geometryFreeBuffers();
        EngineTest::TearDown();
    }
};

struct KnotCase {
    float I, K;
    float y[4];
};
void PrintTo(const KnotCase& c, std::ostream* os) { printFields(os, c.I, c.K, c.y); }

class DynamicKnots : public DynamicTest, public ::testing::WithParamInterface<KnotCase> {};

TEST_P(DynamicKnots, InnerPointsOfTheCurveFamily)
{
    float row[12];
    MP_dynamicLuminanceKnots(GetParam().I, GetParam().K, row);
    EXPECT_EQ(row[0], 0.0f);
    EXPECT_EQ(row[11], 1.0f);
    for (int i = 0; i < 4; ++i) {
        // The row is laid out as x, y pairs, so inner point i sits at 2 + 2 * i and 3 + 2 * i: for
        // i = 1 that is row[4] = 0.4 and its height in row[5]. The comparison allows a few units
        // in the last place, since 0.2f * 3 need not equal a literal 0.6f.
        EXPECT_FLOAT_EQ(row[2 + 2 * i], 0.2f * (float)(i + 1));
        EXPECT_NEAR(row[3 + 2 * i], GetParam().y[i], 1e-6f) << i;
    }
}

// With K at 0, I = 1 lifts each inner point and I = 0 lowers each one. I = 0.5 with K = 1 lies on
// the diagonal, and I = 1 with K = 1 lifts the shadows while pulling 0.8 down to 0.78.
INSTANTIATE_TEST_SUITE_P(Tone, DynamicKnots,
                         ::testing::Values(KnotCase{1.0f, 0.0f, {0.36f, 0.61f, 0.79f, 0.94f}},
                                           KnotCase{0.0f, 0.0f, {0.05f, 0.16f, 0.34f, 0.61f}},
                                           KnotCase{0.5f, 1.0f, {0.2f, 0.4f, 0.6f, 0.8f}},
                                           KnotCase{1.0f, 1.0f, {0.52f, 0.69f, 0.71f, 0.78f}}));

// The steps by hand: the gradation curve into a scratch picture, the weighed
// point on it in place, then the merge by the caller's blend and geometry.
Image dynamicByHand(const Image& src, int w, int h, const MP_Params& p)
{
    // Works on a copy, because the steps need their own values in rows the caller uses for
    // something else: row 1 holds the second curve input in p, but mode and opacity for the
    // gradation step.
    MP_Params step = p;
    MP_dynamicLuminanceKnots(p.p[0][0], p.p[1][0], step.p[0]);
    // Mode 0, opacity 100 and a cleared geometry row make the step cover the whole picture at full
    // strength. The caller's blend belongs to the merge alone; an opacity of 50 applied here as
    // well would count twice.
    step.p[1][0] = 0.0f;
    step.p[1][1] = 100.0f;
    std::fill(step.p[2], step.p[2] + 256, 0.0f);
    Image scratch(src.size());
    Image in = src;
    // EXPECT, not ASSERT: the fatal form returns without a value and does not compile in a
    // function that returns a picture.
    EXPECT_EQ(MP_calcPixelGradationLagrange(w, h, in.data(), scratch.data(), 6, 6, &step), 0);
    // Starts again from the caller's parameters, which removes the knots from row 0 before the
    // next driver reads that row.
    step = p;
    step.p[0][0] = 0.0f;
    step.p[1][0] = 0.0f;
    step.p[1][1] = 100.0f;
    std::fill(step.p[2], step.p[2] + 256, 0.0f);
    // Source and destination are the same scratch picture, so this step sees the gradation's
    // result and not the original.
    EXPECT_EQ(MP_calcPixelWeighedBW(w, h, scratch.data(), scratch.data(), 6, 6, &step), 0);
    // Both functions ignore the colour they are handed and fetch the finished pixel from the
    // scratch picture. Only the blend against src, from row 2, and the geometry, from row 3, are
    // left to do.
    return fxtest::reference(
        src, w, h, p, 2, 3, [&](MP_float3, size_t i) { return fxtest::load(&scratch[i * 3]); },
        [&](const uint16_t*, uint16_t* out, size_t i) { std::memcpy(out, &scratch[i * 3], 6); });
}

// The float is the first curve input; the second stays at 0.3 in the test.
class DynamicLuminance : public DynamicTest,
                         public ::testing::WithParamInterface<std::tuple<float, fxtest::BlendCase>> {};

TEST_P(DynamicLuminance, EqualsItsStepsRunInTurn)
{
    const float I = std::get<0>(GetParam());
    const fxtest::BlendCase& b = std::get<1>(GetParam());
    const int w = 36, h = 28;
    MP_UI_SetAdaptiveLumPerPixelMode(b.adaptive ? 1 : 0);
    MP_Params p = fixtures::neutralParams(w, h);
    p.p[0][0] = I;
    p.p[1][0] = 0.3f;
    p.p[2][0] = b.mode;
    p.p[2][1] = b.opacity;
    if (b.geometry)
        fxtest::addGeometry(p, 3);
    Image src = fixtures::texturedRGB(w, h, 19);
    // Squeezes the levels into 12000 to 33845 (65535 / 3 + 12000), which leaves empty ends for the
    // point step to stretch.
    for (uint16_t& v : src)
        v = (uint16_t)(v / 3 + 12000);
    const fxtest::RunResult r = fxtest::runEverywhere(MP_calcPixelDynamicLuminance, w, h, src, p);
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(std::memcmp(r.params.p[0], p.p[0], sizeof p.p[0]), 0);  // the caller's block keeps its rows
    EXPECT_TRUE(r.image == dynamicByHand(src, w, h, p));
    // Only the plain case can be judged by its extremes, as a blend or a geometry would mix the
    // narrow source back in. No input level is below 12000 or above 33845, so a mere copy cannot
    // meet these bounds.
    if (I == 0.5f && !b.geometry && b.mode == 0.0f && b.opacity == 100.0f) {
        // Neutral still stretches the points: the narrow range comes out wide.
        EXPECT_LT(*std::min_element(r.image.begin(), r.image.end()), 1000);
        EXPECT_GT(*std::max_element(r.image.begin(), r.image.end()), 64000);
    }
}

INSTANTIATE_TEST_SUITE_P(Tone, DynamicLuminance,
                         ::testing::Combine(::testing::Values(0.5f, 0.9f, 0.1f), ::testing::ValuesIn(fxtest::blendCases())));

struct DynamicFailure {
    const char* name;
    uint64_t limit;
};
class DynamicMemory : public DynamicTest, public ::testing::WithParamInterface<DynamicFailure> {};

// Three limits stop the driver at successive stages. Each time -1 has to come through and the
// destination has to keep its 6s, which holds only if the copy out of the scratch picture comes
// last.
TEST_P(DynamicMemory, AStepsFailureIsPassedOnBeforeAnyCopy)
{
    const int w = 40, h = 30;
    MP_Params p = fixtures::neutralParams(w, h);
    p.p[0][0] = 0.8f;
    p.p[2][1] = 100.0f;
    Image src = fixtures::texturedRGB(w, h), dst(src.size(), 6);
    MP_ClearBuffer();
    MP_SetAllocationLimit(GetParam().limit);
    EXPECT_EQ(MP_calcPixelDynamicLuminance(w, h, src.data(), dst.data(), 6, 6, &p), -1);
    EXPECT_TRUE(dst == Image(src.size(), 6));
}

// The 40 x 30 picture needs 7200 bytes, so 7000 stops the scratch picture. 200000 lets that
// through but not the 262144 bytes of a table of 65536 floats, and 1000000 leaves room for both.
INSTANTIATE_TEST_SUITE_P(Tone, DynamicMemory,
                         ::testing::Values(DynamicFailure{"scratch_picture", 7000},
                                           DynamicFailure{"gain_table", 200000},
                                           DynamicFailure{"histograms", 1000000}),
                         [](const auto& i) { return std::string(i.param.name); });

// Ignores what the message says; its arrival is the signal. This places the request inside a
// running calculation, where setting it before the call would stop the work at the start.
void cancelOnMessage(int, float) { MP_UI_SetIsCalculatingCancelRequest(1); }

TEST_F(DynamicTest, ACancelAfterTheFirstStripeLetsNoScratchContentThrough)
{
    // With a single thread the stripes follow one another, so the point of the cancel does not
    // depend on timing.
    ThreadCountScope threads(1);
    const int w = 20, h = 64 * 12;  // twelve stripes on one band
    MP_Params p = fixtures::neutralParams(w, h);
    p.p[0][0] = 0.9f;
    p.p[2][1] = 100.0f;
    Image img = fixtures::texturedRGB(w, h, 2), before = img;
    C_SetMessageHandler(cancelOnMessage);
    // Runs in place and expects 0: a cancel is not reported as a failure. The comparison below is
    // what shows that a half-filled scratch picture was not copied over the image.
    EXPECT_EQ(MP_UI_executeKernel("MP_calcPixelDynamicLuminance", w, h, img.data(), img.data(), 6, 6, &p, 0, 0, 1), 0);
    EXPECT_TRUE(img == before);
}

// ---- histogram equalisation -------------------------------------------------------------------

class HistogramEqualize : public DynamicTest,
                          public ::testing::WithParamInterface<std::tuple<float, fxtest::BlendCase>> {};

TEST_P(HistogramEqualize, WritesItsCurveAndRunsTheGradation)
{
    // Strength of the equalisation: 0 leaves the identity curve, 1 moves the knots by their full
    // weights.
    const float S = std::get<0>(GetParam());
    const fxtest::BlendCase& b = std::get<1>(GetParam());
    const int w = 38, h = 29;
    MP_UI_SetAdaptiveLumPerPixelMode(b.adaptive ? 1 : 0);
    MP_Params p = fixtures::neutralParams(w, h);
    p.p[0][0] = S;
    p.p[1][0] = b.mode;
    p.p[1][1] = b.opacity;
    if (b.geometry)
        fxtest::addGeometry(p, 2);
    const Image src = fixtures::texturedRGB(w, h, 20);
    const fxtest::RunResult r = fxtest::runEverywhere(MP_calcPixelHistogramEqualize, w, h, src, p);
    EXPECT_EQ(r.result, 0);

    // The distribution by the book.
    std::vector<long long> H(16384, 0);
    // Integer weights on a 14-bit scale. With weights summing to 1, a white pixel gives at most
    // 16383 * 65535 >> 16 = 16382, which stays inside the 16384 bins and within a 32-bit int.
    const int wr = (int)(p.lumr * 16383.0f), wg = (int)(p.lumg * 16383.0f), wb = (int)(p.lumb * 16383.0f);
    // Every third pixel in both directions: 13 columns by 10 rows, 130 samples from this picture.
    for (int y = 0; y < h; y += 3)
        for (int x = 0; x < w; x += 3) {
            const uint16_t* px = &src[((size_t)y * w + x) * 3];
            ++H[(wr * px[0] + wg * px[1] + wb * px[2]) >> 16];
        }
    // The running sum begins with bin 10 and ends at 16374. Samples in the darkest and brightest
    // bins are left out, so they do not pull on the curve.
    for (int i = 11; i <= 16374; ++i)
        H[i] += H[i - 1];
    const float T = (float)H[16374];
    MP_Params curve = p;
    // The bins are x * 16384 cut to an integer, such as 0.2 * 16384 = 3276.8 to 3276.
    const int bins[4] = {3276, 6553, 9830, 13107};
    const float xs[4] = {0.2f, 0.4f, 0.6f, 0.8f}, wt[4] = {0.35f, 0.7f, 0.7f, 0.35f};
    float row[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1};
    // Each knot moves from the diagonal towards the share of samples at or below it. With S = 1
    // and a share of 0.5 at x = 0.2, the height is 0.2 + 0.35 * (0.5 - 0.2) = 0.305.
    for (int i = 0; i < 4; ++i) {
        row[2 + 2 * i] = xs[i];
        row[3 + 2 * i] = xs[i] + wt[i] * S * ((float)H[bins[i]] / T - xs[i]);
    }
    // The driver hands its curve back in row 0 of the caller's block, over the strength that was
    // there. A second call with the same block would read the knot value 0, so the strength has to
    // be set again first.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(r.params.p[0][i], row[i]) << i;
    std::copy(row, row + 12, curve.p[0]);
    curve.p[1][0] = (float)(int)b.mode;
    // Equal to b.opacity on paper; the two multiplications can change the last bit, and the
    // pictures are compared exactly.
    curve.p[1][1] = b.opacity * 0.01f * 100.0f;
    // The gradation driver is itself the reference here, under the luminance mode set above. Its
    // own output is checked against plain arithmetic in the curve tests.
    const fxtest::RunResult g = fxtest::run(MP_calcPixelGradationLagrange, w, h, src, curve, false, 4);
    EXPECT_TRUE(r.image == g.image);
}

INSTANTIATE_TEST_SUITE_P(Tone, HistogramEqualize,
                         ::testing::Combine(::testing::Values(0.0f, 0.5f, 1.0f), ::testing::ValuesIn(fxtest::blendCases())));

// Level 5 falls in bin 0 or 1, below the first bin counted. The total is then 0 and a share would
// be 0 / 0, so the row must come out as the plain diagonal despite full strength.
TEST_F(DynamicTest, HistogramEqualizeWithoutSamplesInTheMiddleBinsKeepsTheIdentity)
{
    const int w = 9, h = 9;
    MP_Params p = fixtures::neutralParams(w, h);
    p.p[0][0] = 1.0f;
    p.p[1][1] = 100.0f;
    Image src = fixtures::uniformRGB(w, h, 5, 5, 5);  // every sample in the darkest bins
    Image dst(src.size());
    EXPECT_EQ(MP_calcPixelHistogramEqualize(w, h, src.data(), dst.data(), 6, 6, &p), 0);
    const float ident[12] = {0, 0, 0.2f, 0.2f, 0.4f, 0.4f, 0.6f, 0.6f, 0.8f, 0.8f, 1, 1};
    for (int i = 0; i < 12; ++i) {
        // The equality below would reject NaN as well; asking first makes the cause plain in the
        // output.
        EXPECT_FALSE(std::isnan(p.p[0][i]));
        EXPECT_EQ(p.p[0][i], ident[i]);
    }
}

TEST_F(DynamicTest, HistogramEqualizePassesTheGradationFailureOn)
{
    const int w = 40, h = 30;
    MP_Params p = fixtures::neutralParams(w, h);
    p.p[0][0] = 0.5f;
    p.p[1][1] = 100.0f;
    Image src = fixtures::texturedRGB(w, h), dst(src.size(), 2);
    MP_ClearBuffer();
    // Below the 7200 bytes of this picture, so the gradation behind the equalisation cannot get
    // its memory.
    MP_SetAllocationLimit(7000);
    EXPECT_EQ(MP_calcPixelHistogramEqualize(w, h, src.data(), dst.data(), 6, 6, &p), -1);
    EXPECT_TRUE(dst == Image(src.size(), 2));
}

}  // namespace

namespace {

struct HeavyWeightsCase {
    const char* kernel;
    // Row whose second value is the opacity; it differs between the drivers.
    int blendRow;
};

class HeavyWeights : public DynamicTest, public ::testing::WithParamInterface<HeavyWeightsCase> {};

// Luminance weights summing to 3 put a white pixel's luminance index far past
// the tables: the indexes the drivers do not wrap are kept to their tables.
TEST_P(HeavyWeights, IndexesStayInTheirTables)
{
    const int w = 12, h = 9;
    MP_Params p = fixtures::neutralParams(w, h);
    // White now has a luminance of 3 * 65535 = 196605 against tables of 65536 entries, and 49148
    // on the 14-bit scale against 16384 bins.
    p.lumr = p.lumg = p.lumb = 1.0f;
    p.p[0][0] = 0.5f;
    p.p[1][0] = 0.5f;
    p.p[2][0] = 1.0f;
    // Comes after the general values, since for the equalisation the blend row is row 1, which was
    // written just above.
    p.p[GetParam().blendRow][1] = 100.0f;
    Image img = fixtures::uniformRGB(w, h, 65535, 65535, 65535);
    // The return value is the whole check, with no reference picture: with weights like these, the
    // point is that the lookups finish.
    EXPECT_EQ(MP_UI_executeKernel(GetParam().kernel, w, h, img.data(), img.data(), 6, 6, &p, -1, 0, 0), 0);
}

INSTANTIATE_TEST_SUITE_P(Tone, HeavyWeights,
                         ::testing::Values(HeavyWeightsCase{"MP_calcPixelHighlightRecover", 3},
                                           HeavyWeightsCase{"MP_calcPixelHistogramEqualize", 1},
                                           HeavyWeightsCase{"MP_calcPixelpercentbwpoint", 3}),
                         [](const auto& i) { return std::string(i.param.kernel).substr(12); });

}  // namespace
