// Exposure equalising: the power curve and the bisection towards a target luminance.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <ostream>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "align/MP_calc_align.h"
#include "blocks/MP_calc_stats.h"
#include "SyntheticScene.h"

namespace {

using Image = std::vector<uint16_t>;

// Checks the re-exposure curve on its own and the bisection that chooses its parameter from a
// target luminance. The fixture supplies the parameter block, a ramp holding each 16-bit value and
// the luminance measure, and both parameterised suites derive from it. Curve tests call
// MP_calcOptimizeReExposePicture directly; the equalising tests go through
// MP_UI_OptimizeSingleExpose, which rewrites a full picture and its preview in place. Some tests
// lower the engine's allocation limit, so the fixture keeps the earlier value and puts it back
// afterwards.
class ReExpose : public EngineTest {
protected:
    void TearDown() override
    {
        // Done here and not only in the tests, because a failed ASSERT leaves the test body early
        // and the small limit would stay in force for the tests that follow.
        MP_SetAllocationLimit(savedLimit);
        EngineTest::TearDown();
    }

    static MP_Params curve(float parameter)
    {
        MP_Params p;
        // Zeroes the whole block first, so that nothing but the two values set below differs from
        // zero.
        std::memset(&p, 0, sizeof p);
        p.p[0][0] = 0.5f;
        p.p[1][0] = parameter;
        return p;
    }

    // Every 16-bit value once, as 21846 pixels (plus two to round up).
    static Image ramp()
    {
        // Three samples make a pixel and 65536 is no multiple of three; 65538 / 3 = 21846 is the
        // width the tests pass with height 1. The two spare samples repeat white.
        Image img(65536 + 2, 65535);
        for (int i = 0; i < 65536; ++i)
            img[i] = (uint16_t)i;
        return img;
    }

    static float luminance(const Image& img, int w, int h) { return MP_UI_GetAverageLuminanceFull(img.data(), w, h); }

    // Read while the fixture is constructed, before a test can change the limit; gtest builds a
    // new fixture for each test.
    const uint64_t savedLimit = MP_GetAllocationLimit();
};

class ReExposeCurve : public ReExpose, public ::testing::WithParamInterface<float> {};

TEST_P(ReExposeCurve, KeepsBlackAndWhiteAndIsMonotone)
{
    const Image in = ramp();
    Image out(in.size());
    const MP_Params p = curve(GetParam());
    ASSERT_EQ(MP_calcOptimizeReExposePicture(21846, 1, in.data(), out.data(), 6, 6, &p), 0);
    // A power curve fixes both ends whatever its exponent, since 0 and 1 raised to a positive
    // power stay 0 and 1.
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[65535], 65535);
    // In the ramp the index is the input value, so out is the curve itself. Equal neighbours are
    // allowed, because a flat stretch of the curve maps several inputs to one code.
    for (int i = 1; i < 65536; ++i)
        ASSERT_LE(out[i - 1], out[i]) << i;
    // Above 0.5 brightens, below darkens, 0.5 keeps (up to the truncation).
    const int mid = out[32768];
    // The margin of 1000 codes keeps rounding from passing as a real change of brightness.
    if (GetParam() > 0.5f) {
        EXPECT_GT(mid, 32768 + 1000);
    } else if (GetParam() < 0.5f) {
        EXPECT_LT(mid, 32768 - 1000);
    } else {
        EXPECT_NEAR(mid, 32768, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Parameters, ReExposeCurve, ::testing::Values(0.0f, 0.25f, 0.5f, 0.75f, 1.0f));

TEST_F(ReExpose, ExtremeParametersGiveTheirExponents)
{
    // p = 1 gives 0.5^1.3 (about 0.406), p = 0 gives 1.5^1.3 (about 1.694).
    const Image in = ramp();
    Image bright(in.size()), dark(in.size());
    const MP_Params up = curve(1.0f), down = curve(0.0f);
    ASSERT_EQ(MP_calcOptimizeReExposePicture(21846, 1, in.data(), bright.data(), 6, 6, &up), 0);
    ASSERT_EQ(MP_calcOptimizeReExposePicture(21846, 1, in.data(), dark.data(), 6, 6, &down), 0);
    // At mid-grey the two exponents give roughly 49450 and 20250. The tolerance of two codes
    // leaves room for truncation.
    EXPECT_NEAR(bright[32768], 65535.0 * std::pow(32768 / 65535.0, std::pow(0.5, 1.3)), 2.0);
    EXPECT_NEAR(dark[32768], 65535.0 * std::pow(32768 / 65535.0, std::pow(1.5, 1.3)), 2.0);
}

TEST_F(ReExpose, InPlaceEqualsTwoBuffers)
{
    const Image in = fixtures::texturedRGB(31, 17);
    Image out(in.size()), inPlace = in;
    const MP_Params p = curve(0.8f);
    ASSERT_EQ(MP_calcOptimizeReExposePicture(31, 17, in.data(), out.data(), 6, 6, &p), 0);
    // Source and destination are the same buffer here, so a sample already written must not
    // influence a later one.
    ASSERT_EQ(MP_calcOptimizeReExposePicture(31, 17, inPlace.data(), inPlace.data(), 6, 6, &p), 0);
    EXPECT_EQ(out, inPlace);
}

TEST_F(ReExpose, MissingCurveTableIsReportedAndChangesNothing)
{
    const Image in = fixtures::texturedRGB(16, 16);
    // The fill value 77 makes a partial write visible when the call fails.
    Image out(in.size(), 77);
    const MP_Params p = curve(0.9f);
    // A curve with an entry for each of the 65536 codes cannot fit into 1000 bytes.
    MP_SetAllocationLimit(1000);
    EXPECT_EQ(MP_calcOptimizeReExposePicture(16, 16, in.data(), out.data(), 6, 6, &p), -1);
    EXPECT_EQ(out, Image(in.size(), 77));
}

// ---- equalising towards a target -----------------------------------------------------------

struct TargetCase {
    float ev;       // exposure of the picture
    float target;   // luminance asked for
    int previewWidth, previewHeight;
};

void PrintTo(const TargetCase& c, std::ostream* os)
{
    *os << "ev " << c.ev << " to " << c.target << ", preview " << c.previewWidth << "x" << c.previewHeight;
}

class EqualiseTo : public ReExpose, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(EqualiseTo, MovesThePreviewTowardsTheTargetAndTheFullPictureAlike)
{
    const TargetCase c = GetParam();
    synthetic::Scene scene;
    const int W = 96, H = 72;
    Image full = synthetic::render(scene, W, H, {}, c.ev);
    Image preview = synthetic::render(scene, c.previewWidth, c.previewHeight, {}, c.ev);
    const Image fullBefore = full;
    // Measured on the preview, not on the full picture, because the call is given this figure as
    // its starting luminance.
    const float current = luminance(preview, c.previewWidth, c.previewHeight);
    ASSERT_EQ(MP_UI_OptimizeSingleExpose(W, H, c.previewWidth, c.previewHeight, full.data(), nullptr, current,
                                         c.target, preview.data()),
              0);
    const float after = luminance(preview, c.previewWidth, c.previewHeight);
    // The distance to the target must at least halve: starting at 0.30 with a target of 0.45, the
    // result has to lie within 0.075 of it.
    EXPECT_LT(std::fabs(after - c.target), std::fabs(current - c.target) * 0.5f);
    // The full picture took the same curve: equal values map to equal values.
    std::vector<int> mapped(65536, -1);
    for (size_t i = 0; i < full.size(); ++i) {
        // The entry is -1 until its input value first occurs; the first output is then stored and
        // each later occurrence must match it.
        int& m = mapped[fullBefore[i]];
        ASSERT_TRUE(m < 0 || m == full[i]);
        m = full[i];
    }
    // An untouched picture would also pass the loop above, as the identity is a consistent mapping
    // too.
    EXPECT_NE(full, fullBefore);
}

INSTANTIATE_TEST_SUITE_P(Targets, EqualiseTo,
                         ::testing::Values(TargetCase{-1.5f, 0.45f, 96, 72}, TargetCase{1.5f, 0.4f, 48, 36},
                                           TargetCase{0.0f, 0.7f, 6, 6}, TargetCase{0.5f, 0.2f, 33, 21}));

TEST_F(ReExpose, TargetWithinATolerancePerThousandChangesNothing)
{
    Image full = fixtures::texturedRGB(40, 30), preview = full;
    const Image original = full;
    const float current = luminance(preview, 40, 30);
    // The offset of 0.0009 stays just inside the tolerance of 0.001. Having nothing to do counts
    // as success, hence 0.
    EXPECT_EQ(MP_UI_OptimizeSingleExpose(40, 30, 40, 30, full.data(), nullptr, current, current + 0.0009f,
                                         preview.data()),
              0);
    EXPECT_EQ(full, original);
    EXPECT_EQ(preview, original);
}

TEST_F(ReExpose, ShortMemoryFailsWithoutChangingAnything)
{
    // The second limit is 840 bytes: 40 x 28 reduced to 10 x 7 is 70 pixels of 6 bytes, or 420
    // bytes, held twice.
    for (uint64_t limit : {(uint64_t)100, (uint64_t)2 * 10 * 7 * 6}) {
        // 100 bytes: the small copies fail; their size exactly: the curve table fails.
        Image full = fixtures::texturedRGB(40, 28), preview = full;
        const Image original = full;
        MP_SetAllocationLimit(limit);
        // The stated luminances lie 0.4 apart, far beyond the tolerance, so the call cannot return
        // early before it needs memory.
        EXPECT_EQ(MP_UI_OptimizeSingleExpose(40, 28, 40, 28, full.data(), nullptr, 0.2f, 0.6f, preview.data()), -1);
        MP_SetAllocationLimit(savedLimit);
        EXPECT_EQ(full, original);
        EXPECT_EQ(preview, original);
    }
}

TEST_F(ReExpose, ConcurrentJobsMatchSequentialOnes)
{
    synthetic::Scene scene;
    const int W = 64, H = 48, n = 6;
    std::vector<Image> seqFull(n), seqPrev(n), parFull(n), parPrev(n);
    std::vector<float> current(n);
    for (int i = 0; i < n; ++i) {
        // Exposures run from -2.0 to 2.0 in steps of 0.8, so the jobs need different curves and a
        // mix-up between threads would alter the pictures.
        seqFull[i] = parFull[i] = synthetic::render(scene, W, H, {}, -2.0f + 0.8f * i);
        seqPrev[i] = parPrev[i] = seqFull[i];
        current[i] = luminance(seqPrev[i], W, H);
    }
    for (int i = 0; i < n; ++i)
        MP_UI_OptimizeSingleExpose(W, H, W, H, seqFull[i].data(), nullptr, current[i], 0.5f, seqPrev[i].data());
    std::vector<std::thread> threads;
    // The index is captured by value and the vectors already have their final size, so each thread
    // writes only to its own two pictures.
    for (int i = 0; i < n; ++i)
        threads.emplace_back([&, i] {
            MP_UI_OptimizeSingleExpose(W, H, W, H, parFull[i].data(), nullptr, current[i], 0.5f, parPrev[i].data());
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(seqFull, parFull);
    EXPECT_EQ(seqPrev, parPrev);
}

}  // namespace
