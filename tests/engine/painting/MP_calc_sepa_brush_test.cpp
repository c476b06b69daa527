/*
 * Builds soft brushes in the global square MP_SP_Brush, blends them into 16-bit masks and
 * flood-fills masks, comparing the results with formulas and a simple region search written out
 * here. MP_UI_CalcSPBrush computes the brush from an image and the slider values, and the commit
 * calls then read that same buffer. The commit tests skip the first step and write the samples
 * directly, so their expected numbers depend on the blend alone. The fill tests need no brush:
 * they pass a mask and a start to MP_UI_FillMaskAtPos. Since the buffer is shared, a result that
 * is needed after another brush call has to be copied out first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <deque>
#include <vector>

#include "PrintFields.h"
#include "EngineFixture.h"
#include "painting/MP_calc_sepa_brush.h"

namespace {

constexpr int kN = MP_SP_BRUSH_SIZE;

class SePaBrush : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The flag is global and the last test in this file turns it on; clearing it here keeps
        // that setting from carrying over to the next test of this fixture.
        MP_UI_SetShowExexcuteKernelOutput(0);
    }
    // Takes the column first, then the row, so at(512 + d, 512) is d samples to the right of the
    // centre and at(512, 512 - d) is d samples above it.
    static unsigned short at(int c, int r) { return MP_SP_Brush[(size_t)r * kN + c]; }
};

// ---- derived quantities --------------------------------------------------------------------

struct ShapeCase {
    // The three slider values that go in; the fields below are the derived values expected for
    // them.
    float size, edge, softness;
    int r, R, T, K;
};
void PrintTo(const ShapeCase& c, std::ostream* os)
{
    printFields(os, c.size, c.edge, c.softness, c.r, c.R, c.T, c.K);
}

// Runs without the engine fixture, because only MP_SPBrushShape is called and no brush is drawn.
class SePaBrushShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(SePaBrushShape, RadiiThresholdAndSoftness)
{
    const ShapeCase c = GetParam();
    const SSePa_BrushShape s = MP_SPBrushShape(c.size, 1.0f, c.edge, c.softness);
    EXPECT_EQ(s.r, c.r);
    EXPECT_EQ(s.R, c.R);
    EXPECT_EQ(s.T, c.T);
    EXPECT_EQ(s.K, c.K);
}

// The rows fit r = 510 * size cut to an integer, with at least 1: 0.5 gives 255 and 0.1 gives 51.
// A size of 7 gives the same as 1, and NaN the same as 0. T falls as the edge slider rises, and
// its off value 65536 is above anything 16 bits can hold. K depends on the size too: softness 1
// gives 51 at r 510, but 1 at r 10 and 0 at r 5.
INSTANTIATE_TEST_SUITE_P(
    Sliders, SePaBrushShape,
    ::testing::Values(ShapeCase{0.0f, 0.0f, 0.0f, 1, 1, 65536, 0},       // size 0: radius 1
                      ShapeCase{1.0f, 0.0005f, 0.0f, 510, 509, 65536, 0}, // edges off below 0.001
                      ShapeCase{1.0f, 1.0f, 0.0f, 510, 509, 20, 0},       // strongest edge detection
                      ShapeCase{0.5f, 0.001f, 0.0f, 255, 254, 12582, 0},  // weakest edge detection
                      ShapeCase{0.1f, 0.0f, 0.5f, 51, 50, 65536, 1},      // K = 1
                      ShapeCase{0.02f, 0.0f, 1.0f, 10, 10, 65536, 1},
                      ShapeCase{0.01f, 0.0f, 1.0f, 5, 5, 65536, 0},       // K = 0
                      ShapeCase{1.0f, 0.0f, 1.0f, 510, 509, 65536, 51},   // K >= 2
                      ShapeCase{NAN, NAN, NAN, 1, 1, 65536, 0},           // unusable sliders count as 0
                      ShapeCase{7.0f, 0.0f, 0.0f, 510, 509, 65536, 0}));

// ---- shapes without edges ----------------------------------------------------------------------

TEST_F(SePaBrush, FillWithoutEdgesIsTheParaboloid)
{
    const auto img = fixtures::texturedRGB(300, 200, 3);
    std::vector<uint16_t> flat = fixtures::uniformRGB(300, 200, 30000, 20000, 10000);
    (void)img;
    const float opacity = 0.8f, size = 0.1f;
    // With the edge slider at 0 and a uniform image, only the distance from the centre shapes the
    // brush.
    MP_UI_CalcSPBrush(2, 150, 100, 300, 200, flat.data(), size, opacity, 0.0f, 0.0f);
    const SSePa_BrushShape s = MP_SPBrushShape(size, opacity, 0.0f, 0.0f);
    const float B = opacity * 65535.0f;
    // 0.8 of 65535 gives 52428 at the centre.
    EXPECT_EQ(at(512, 512), (int)B);
    int mismatches = 0;
    for (int r = 0; r < kN; ++r)
        for (int c = 0; c < kN; ++c) {
            const int dx = c - 512, dy = r - 512;
            int expect = 0;
            // The centre is a case of its own because r2 * (B / r2) may round to just below B in
            // single precision. Elsewhere the value falls with the squared distance: at a quarter
            // of r2, three quarters of B remain, about 39321. B / r2 is computed first and the
            // product is truncated; another order could differ by one, and the comparison is
            // exact.
            if (dx == 0 && dy == 0)
                expect = (int)B;
            else if (dx * dx + dy * dy <= s.r2)
                expect = (int)((float)(s.r2 - dx * dx - dy * dy) * (B / (float)s.r2));
            if (at(c, r) != expect) ++mismatches;
        }
    EXPECT_EQ(mismatches, 0);
}

TEST_F(SePaBrush, RaycastWithoutEdgesIsACone)
{
    std::vector<uint16_t> flat = fixtures::uniformRGB(400, 400, 30000, 30000, 30000);
    const float size = 0.2f;
    MP_UI_CalcSPBrush(1, 200, 200, 400, 400, flat.data(), size, 1.0f, 0.0f, 0.0f);
    // Size 0.2 gives a radius of 102, so the tolerance 65535 * 3 / r below is about 1927, the drop
    // of the cone over three samples.
    const int r = MP_SPBrushShape(size, 1.0f, 0.0f, 0.0f).r;
    EXPECT_EQ(at(512, 512), 65535);
    // Falls about linearly along every axis and vanishes beyond the radius.
    for (int d = 1; d < r; d += 7) {
        // Compared with the direct neighbour, so the cone may stay level but not rise on the way
        // out.
        EXPECT_LE(at(512 + d, 512), at(512 + d - 1, 512));
        EXPECT_NEAR(at(512 + d, 512), 65535.0 * (1.0 - (double)d / r), 65535.0 * 3.0 / r) << d;
        EXPECT_NEAR(at(512, 512 - d), at(512 + d, 512), 65535.0 * 3.0 / r);
    }
    // Starts three samples past the radius because a ray may end slightly beyond it; the samples
    // at r + 1 and r + 2 are left unchecked.
    for (int d = r + 3; d < r + 20; ++d) {
        EXPECT_EQ(at(512 + d, 512), 0);
        EXPECT_EQ(at(512, 512 + d), 0);
    }
}

struct ZeroCase {
    int mode;
    float edge;
};
void PrintTo(const ZeroCase& c, std::ostream* os) { printFields(os, c.mode, c.edge); }

class SePaBrushZeroOpacity : public SePaBrush, public ::testing::WithParamInterface<ZeroCase> {};

TEST_P(SePaBrushZeroOpacity, GivesAnEmptyBrush)
{
    auto img = fixtures::texturedRGB(500, 300, 5);
    // Softness is on as well, so the blur runs over an empty shape and must leave it empty.
    MP_UI_CalcSPBrush(GetParam().mode, 250, 150, 500, 300, img.data(), 0.3f, 0.0f, GetParam().edge, 0.5f);
    // The maximum covers the whole square, so one leftover sample anywhere fails the test.
    EXPECT_EQ(*std::max_element(MP_SP_Brush, MP_SP_Brush + kN * kN), 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, SePaBrushZeroOpacity,
                         ::testing::Values(ZeroCase{1, 0.0f}, ZeroCase{2, 0.0f}, ZeroCase{1, 0.5f}, ZeroCase{2, 0.5f}));

// ---- edges ------------------------------------------------------------------------------------

// A vertical step 40 pixels right of the dab stops both shapes when edges are on.
struct EdgeCase {
    // Mode 1 casts rays and mode 2 fills; stopped tells whether the far side of the step must stay
    // empty.
    int mode;
    float edge;
    bool stopped;
};
void PrintTo(const EdgeCase& c, std::ostream* os) { printFields(os, c.mode, c.edge, c.stopped); }

class SePaBrushEdge : public SePaBrush, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(SePaBrushEdge, StepStopsTheBrush)
{
    const EdgeCase c = GetParam();
    const int w = 400, h = 300;
    std::vector<uint16_t> img((size_t)w * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int ch = 0; ch < 3; ++ch) img[((size_t)y * w + x) * 3 + ch] = x < 240 ? 10000 : 60000;
    // The dab sits at x = 200 and the step at x = 240. With a radius of 102 both probes lie well
    // inside the brush: 30 to the left is on the dab's own side, and 60 to the right is x = 260,
    // 20 pixels past the step. Only the step can therefore empty the right one.
    MP_UI_CalcSPBrush(c.mode, 200, 150, w, h, img.data(), 0.2f, 1.0f, c.edge, 0.0f);
    EXPECT_GT(at(512 - 30, 512), 0);
    if (c.stopped)
        EXPECT_EQ(at(512 + 60, 512), 0);
    else
        EXPECT_GT(at(512 + 60, 512), 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, SePaBrushEdge,
                         ::testing::Values(EdgeCase{2, 0.0f, false}, EdgeCase{2, 0.5f, true}, EdgeCase{1, 0.0f, false},
                                           EdgeCase{1, 0.5f, true}));

TEST_F(SePaBrush, EdgeDetectionOneStopsFillOnTexture)
{
    auto img = fixtures::texturedRGB(600, 600, 9);
    MP_UI_CalcSPBrush(2, 300, 300, 600, 600, img.data(), 0.3f, 1.0f, 1.0f, 0.0f);
    int painted = 0;
    // Counts the non-zero samples; the comparison adds 0 or 1.
    for (int i = 0; i < kN * kN; ++i) painted += MP_SP_Brush[i] > 0;
    // The dabbed sample is painted however strict the threshold is, so the count cannot be 0.
    EXPECT_GE(painted, 1);
    EXPECT_LT(painted, 50);
    EXPECT_EQ(at(512, 512), 65535);
}

TEST_F(SePaBrush, CornerDabRepeatsTheCornerPixel)
{
    auto img = fixtures::texturedRGB(64, 48, 2);
    // Image pixel (0, 0) lies at brush sample (512, 512), so rows and columns up to 511 fall
    // outside the image and have to show the corner pixel.
    MP_UI_CalcSPBrush(2, 0, 0, 64, 48, img.data(), 0.0f, 1.0f, 0.0f, 0.0f);
    for (int r : {0, 100, 511})
        for (int c : {0, 300, 511})
            for (int ch = 0; ch < 3; ++ch)
                EXPECT_EQ(MP_SP_BrushPic[((size_t)r * kN + c) * 3 + ch], img[ch]) << r << "," << c;
    // Beyond the last column the last column repeats.
    EXPECT_EQ(MP_SP_BrushPic[((size_t)512 * kN + 1000) * 3], img[(size_t)63 * 3]);
}

TEST_F(SePaBrush, SoftnessBlursOnlyFromKernelOne)
{
    std::vector<uint16_t> flat = fixtures::uniformRGB(400, 400, 30000, 30000, 30000);
    std::vector<unsigned short> hard, soft1, soft2;
    // Each call overwrites the global brush, so the result is copied out before the next run.
    auto run = [&](float softness, std::vector<unsigned short>* out) {
        MP_UI_CalcSPBrush(2, 200, 200, 400, 400, flat.data(), 0.1f, 1.0f, 0.0f, softness);
        out->assign(MP_SP_Brush, MP_SP_Brush + kN * kN);
    };
    run(0.0f, &hard);
    run(0.45f, &soft1);  // K = 1
    run(1.0f, &soft2);   // K = 5
    // Confirms that 0.45 really gives the smallest kernel that blurs; otherwise the comparison
    // with the hard brush would test something else.
    ASSERT_EQ(MP_SPBrushShape(0.1f, 1, 0, 0.45f).K, 1);
    EXPECT_NE(hard, soft1);
    EXPECT_NE(soft1, soft2);
    // A wider blur carries the brush further out.
    const int edge = 512 + MP_SPBrushShape(0.1f, 1, 0, 0).r + 1;
    // The probe is column 564, one sample past the radius of 51: empty without blur, filled once
    // the kernel spreads the rim outwards.
    EXPECT_EQ(hard[(size_t)512 * kN + edge], 0);
    EXPECT_GT(soft2[(size_t)512 * kN + edge], 0);
}

TEST_F(SePaBrush, FullSizeRaycastStaysInsideTheBrush)
{
    // Under AddressSanitizer this would report a write past the brush square
    // if the axis rays were not stopped at its border.
    std::vector<uint16_t> flat = fixtures::uniformRGB(1200, 1100, 20000, 20000, 20000);
    MP_UI_CalcSPBrush(1, 600, 550, 1200, 1100, flat.data(), 1.0f, 1.0f, 0.0f, 0.0f);
    EXPECT_EQ(at(512, 512), 65535);
    // Both probes are 511 samples from the centre, one beyond the radius of 510, so the rays have
    // to run on to the edge of the square without leaving it.
    EXPECT_GT(at(1023, 512), 0);
    EXPECT_GT(at(512, 1), 0);
}

TEST_F(SePaBrush, NullImageClearsTheBrush)
{
    // A non-zero fill makes the clearing visible; a brush that was already empty would pass
    // without it.
    std::fill(MP_SP_Brush, MP_SP_Brush + kN * kN, (unsigned short)7);
    MP_UI_CalcSPBrush(2, 10, 10, 100, 100, nullptr, 0.5f, 1.0f, 0.0f, 0.0f);
    EXPECT_EQ(*std::max_element(MP_SP_Brush, MP_SP_Brush + kN * kN), 0);
    EXPECT_EQ(MP_UI_GetSPBrushPointer(), MP_SP_Brush);
}

TEST_F(SePaBrush, IdenticalOnOneTwoAndEightBands)
{
    auto img = fixtures::texturedRGB(700, 500, 11);
    // Holds the single-thread brush of the current mode. The thread count 1 has to stay first in
    // the list, since the runs with 2 and 8 are compared with it.
    std::vector<unsigned short> ref;
    for (int mode : {1, 2})
        for (int threads : {1, 2, 8}) {
            ThreadCountScope scope(threads);
            // Gives this global the same value before each run, so that no run starts from what
            // the previous one left there.
            MP_SP_BrushEdgeDetect = -1.0f;
            MP_UI_CalcSPBrush(mode, 350, 250, 700, 500, img.data(), 0.4f, 0.9f, 0.2f, 0.3f);
            std::vector<unsigned short> b(MP_SP_Brush, MP_SP_Brush + kN * kN);
            if (threads == 1)
                ref = b;
            else
                EXPECT_EQ(b, ref) << mode << " " << threads;
        }
}

struct MatchCase {
    int w, h;
    float value, expect;
};
void PrintTo(const MatchCase& c, std::ostream* os) { printFields(os, c.w, c.h, c.value, c.expect); }

class SePaBrushMatch : public ::testing::TestWithParam<MatchCase> {};

TEST_P(SePaBrushMatch, ScalesBelowTwentyFourMegapixels)
{
    const MatchCase c = GetParam();
    EXPECT_FLOAT_EQ(MP_UI_MatchSPBrushSizeToReferenceSize(c.w, c.h, c.value), c.expect);
}

// The factor is the square root of the share of 24 million pixels: 3000 x 2000 has 6 million, a
// quarter, so the size is halved. Larger images such as 9000 x 9000 keep the value, and an image
// without pixels gives 0.
INSTANTIATE_TEST_SUITE_P(Sizes, SePaBrushMatch,
                         ::testing::Values(MatchCase{6000, 4000, 1.0f, 1.0f}, MatchCase{3000, 2000, 1.0f, 0.5f},
                                           MatchCase{3000, 2000, 0.6f, 0.3f}, MatchCase{9000, 9000, 0.7f, 0.7f},
                                           MatchCase{0, 0, 1.0f, 0.0f}));

// ---- commit -----------------------------------------------------------------------------------

class SePaCommit : public SePaBrush {
protected:
    void SetUp() override
    {
        SePaBrush::SetUp();
        // A full brush gives every mask pixel the same blend weight, 65535 >> 3 = 8191 of 16384,
        // wherever the dab is placed.
        std::fill(MP_SP_Brush, MP_SP_Brush + kN * kN, (unsigned short)65535);
    }
};

TEST_F(SePaCommit, FullDabApproachesTheTargetInTwoPasses)
{
    // One dab runs the blend twice: 0 -> 32,763 -> 49,146.
    std::vector<unsigned short> mask(50 * 40, 0);
    // The mask is far smaller than the brush, so the dab covers all of it and every pixel must end
    // at the same value.
    MP_UI_AddSPBrushToMask(25, 20, 50, 40, mask.data());
    EXPECT_TRUE(std::all_of(mask.begin(), mask.end(), [](unsigned short m) { return m == 49146; }));
    // Lowering mirrors it.
    MP_UI_SubSPBrushToMask(25, 20, 50, 40, mask.data());
    const int b = 65535 >> 3;
    // The target is 0, so its term drops out of the blend: 49146 -> 24575 -> 12288, rounded down
    // in each pass.
    const int once = ((16384 - b) * 49146) >> 14;
    EXPECT_EQ(mask[0], ((16384 - b) * once) >> 14);
}

TEST_F(SePaCommit, SinglePassValues)
{
    // Two passes of one dab: 0 -> 32,763 -> 49,146 shows in the two passes of
    // the same blend run twice over a single pixel.
    std::vector<unsigned short> m(1, 0);
    MP_SP_Brush[512 * kN + 512] = 65535;
    std::fill(MP_SP_Brush, MP_SP_Brush + kN * kN, (unsigned short)0);
    MP_SP_Brush[512 * kN + 512] = 65535;
    // Only the centre sample is set, and with the dab at (0, 0) it falls on the single mask pixel.
    MP_UI_AddSPBrushToMask(0, 0, 1, 1, m.data());
    const int b = 65535 >> 3;
    const int first = ((16384 - b) * 0 + b * 65535) >> 14;
    EXPECT_EQ(first, 32763);
    EXPECT_EQ(((16384 - b) * first + b * 65535) >> 14, 49146);
    EXPECT_EQ(m[0], 49146);
}

struct ClipCase {
    const char* name;
    int mode;  // 1 Add, 2 AddClip, 3 Sub, 4 SubClip
    unsigned short start;
    // Limit for modes 2 and 4; modes 1 and 3 run to the ends of the range and do not read it.
    unsigned short clip;
    bool changes;
};
void PrintTo(const ClipCase& c, std::ostream* os) { printFields(os, c.name, c.mode, c.start, c.clip, c.changes); }

class SePaCommitClip : public SePaCommit, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(SePaCommitClip, NeverCrossesTheTarget)
{
    const ClipCase c = GetParam();
    std::vector<unsigned short> mask(16 * 16, c.start);
    // Twenty dabs are forty passes, and each pass roughly halves the gap to the target, so an
    // overshoot near the target would have time to show. With the blend formula above, the
    // rounding down keeps a rising value at two below the target, 29998 for 30000, while a falling
    // one reaches it.
    for (int dab = 0; dab < 20; ++dab) {
        switch (c.mode) {
        case 1: MP_UI_AddSPBrushToMask(8, 8, 16, 16, mask.data()); break;
        case 2: MP_UI_AddSPBrushToMaskClip(8, 8, 16, 16, mask.data(), c.clip); break;
        case 3: MP_UI_SubSPBrushToMask(8, 8, 16, 16, mask.data()); break;
        case 4: MP_UI_SubSPBrushToMaskClip(8, 8, 16, 16, mask.data(), c.clip); break;
        }
        for (unsigned short m : mask) {
            // Checked only when the start is on the near side of the limit. A mask that starts
            // beyond it, such as 40000 with a limit of 30000, must stay where it is and would fail
            // this comparison.
            if (c.mode == 2 && c.start < c.clip) {
                EXPECT_LE(m, c.clip) << c.name;
            }
            if (c.mode == 4 && c.start > c.clip) {
                EXPECT_GE(m, c.clip) << c.name;
            }
        }
    }
    // One pixel is enough, because the mask starts uniform and the brush is full everywhere.
    EXPECT_EQ(mask[0] != c.start, c.changes) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Modes, SePaCommitClip,
                         ::testing::Values(ClipCase{"add", 1, 1000, 0, true}, ClipCase{"add at top", 1, 65535, 0, false},
                                           ClipCase{"addclip below", 2, 1000, 30000, true},
                                           ClipCase{"addclip above", 2, 40000, 30000, false},
                                           ClipCase{"sub", 3, 50000, 0, true}, ClipCase{"sub at 0", 3, 0, 0, false},
                                           ClipCase{"subclip above", 4, 50000, 30000, true},
                                           ClipCase{"subclip below", 4, 20000, 30000, false}));

struct PlacementCase {
    int x, y;
    int changed;  // expected number of changed mask pixels
};
void PrintTo(const PlacementCase& c, std::ostream* os) { printFields(os, c.x, c.y, c.changed); }

class SePaCommitPlacement : public SePaCommit, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(SePaCommitPlacement, OnlyThePartOnTheMask)
{
    const PlacementCase c = GetParam();
    // A 3 x 3 brush block around the centre.
    std::fill(MP_SP_Brush, MP_SP_Brush + kN * kN, (unsigned short)0);
    // With the centre at 512, the block reaches one pixel to each side of the dab position.
    for (int r = 511; r <= 513; ++r)
        for (int col = 511; col <= 513; ++col) MP_SP_Brush[r * kN + col] = 65535;
    std::vector<unsigned short> mask(20 * 10, 0);
    MP_UI_AddSPBrushToMask(c.x, c.y, 20, 10, mask.data());
    EXPECT_EQ((int)std::count_if(mask.begin(), mask.end(), [](unsigned short m) { return m > 0; }), c.changed);
}

// The counts are the part of the 3 x 3 block that lies on the 20 x 10 mask: a corner keeps 2 x 2 =
// 4, and x = -1 covers columns -2 to 0, which leaves one column of 3. The INT_MAX and INT_MIN
// positions would overflow a plain int sum of position and offset, and still have to give 0.
INSTANTIATE_TEST_SUITE_P(Positions, SePaCommitPlacement,
                         ::testing::Values(PlacementCase{5, 5, 9}, PlacementCase{0, 0, 4}, PlacementCase{19, 9, 4},
                                           PlacementCase{-1, 5, 3}, PlacementCase{-2, 5, 0},
                                           PlacementCase{5, 600, 0}, PlacementCase{INT_MAX, 5, 0},
                                           PlacementCase{INT_MIN, INT_MIN, 0}));

TEST_F(SePaCommit, ZeroBrushAndNullMaskChangeNothing)
{
    // A zero sample has weight 0, and (16384 * m) >> 14 gives back exactly m, so neither direction
    // may alter the mask.
    std::fill(MP_SP_Brush, MP_SP_Brush + kN * kN, (unsigned short)0);
    std::vector<unsigned short> mask(30 * 30, 1234);
    MP_UI_AddSPBrushToMask(15, 15, 30, 30, mask.data());
    MP_UI_SubSPBrushToMask(15, 15, 30, 30, mask.data());
    EXPECT_TRUE(std::all_of(mask.begin(), mask.end(), [](unsigned short m) { return m == 1234; }));
    // The call has to return without touching memory; the checks after it only confirm that the
    // real mask is intact.
    MP_UI_AddSPBrushToMask(15, 15, 30, 30, nullptr);
    MP_UI_ClrSPBrushToMask(15, 15, 30, 30, mask.data(), 65535, 0);  // no direction
    EXPECT_EQ(mask[0], 1234);
}

// ---- fill -------------------------------------------------------------------------------------

// The 4-connected region of pixels below v that touches the start, as a set.
std::vector<unsigned char> referenceRegion(const std::vector<unsigned short>& mask, int w, int h, int sx, int sy,
                                           int v)
{
    std::vector<unsigned char> in((size_t)w * h, 0);
    std::deque<std::pair<int, int>> q{{sx, sy}};
    // The start belongs to the region whatever its value, as in the fill under test.
    in[(size_t)sy * w + sx] = 1;
    while (!q.empty()) {
        auto [x, y] = q.front();
        q.pop_front();
        const int d[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
        for (auto& o : d) {
            const int nx = x + o[0], ny = y + o[1];
            if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
            const size_t i = (size_t)ny * w + nx;
            // Pixels are marked when they are queued, not when they are taken out, so each enters
            // the queue at most once and the search ends. With v = 0 no unsigned value is below
            // it, and the region is the start alone.
            if (in[i] || mask[i] >= v) continue;
            in[i] = 1;
            q.push_back({nx, ny});
        }
    }
    return in;
}

void expectFilled(const std::vector<unsigned short>& before, const std::vector<unsigned short>& after, int w, int h,
                  int sx, int sy, int v)
{
    // The region is searched in the mask as it was before the fill, since afterwards its pixels no
    // longer lie below v.
    const auto region = referenceRegion(before, w, h, sx, sy, v);
    int wrong = 0;
    // Checks both sides: pixels in the region must hold v, and the others must keep their old
    // value.
    for (size_t i = 0; i < before.size(); ++i) wrong += after[i] != (region[i] ? v : before[i]);
    EXPECT_EQ(wrong, 0);
}

using SePaFill = SePaBrush;

struct FillCase {
    const char* name;
    int sx, sy;
    // The value passed to the fill; the mask receives it less 192, and not below 0.
    unsigned short opacity;
};
void PrintTo(const FillCase& c, std::ostream* os) { printFields(os, c.name, c.sx, c.sy, c.opacity); }

class SePaFillShapes : public SePaFill, public ::testing::WithParamInterface<FillCase> {};

TEST_P(SePaFillShapes, FillsTheConnectedRegionBelowTheValue)
{
    const FillCase c = GetParam();
    const int w = 40, h = 30;
    std::vector<unsigned short> mask((size_t)w * h, 100);
    // A closed box (rows 5..15, columns 5..20) with a one-pixel diagonal gap at
    // its top-left corner, a second region on the right.
    for (int x = 5; x <= 20; ++x) mask[5 * w + x] = mask[15 * w + x] = 60000;
    for (int y = 5; y <= 15; ++y) mask[y * w + 5] = mask[y * w + 20] = 60000;
    // The corner pixel now belongs to the outside, through its left and upper neighbours. From
    // inside, (6, 6) touches it only diagonally, so a fill that also went diagonally would leak
    // through here.
    mask[5 * w + 5] = 100;  // diagonal neighbours only: still closed
    for (int y = 0; y < h; ++y) mask[y * w + 30] = 60000;
    const auto before = mask;
    MP_UI_FillMaskAtPos(c.sx, c.sy, w, h, mask.data(), c.opacity);
    // 40000 gives 39808, which is above the background of 100 and below the walls of 60000. 250
    // gives 58, below the background, and 192 gives 0; in both cases only the start changes.
    const int v = std::max(0, (int)c.opacity - 192);
    auto expectBefore = before;
    expectBefore[(size_t)c.sy * w + c.sx] = 0;  // the start is always taken
    expectFilled(expectBefore, mask, w, h, c.sx, c.sy, v);
    EXPECT_EQ(mask[(size_t)c.sy * w + c.sx], v) << c.name;
}

// The start on a wall is at (5, 10). It is taken although it holds 60000, and its left and right
// neighbours are both background, so the fill spreads inside and outside the box at once.
INSTANTIATE_TEST_SUITE_P(Regions, SePaFillShapes,
                         ::testing::Values(FillCase{"inside the box", 10, 10, 40000},
                                           FillCase{"outside the box", 2, 2, 40000},
                                           FillCase{"right of the wall", 35, 20, 40000},
                                           FillCase{"on a wall", 5, 10, 40000},
                                           FillCase{"low opacity", 10, 10, 192},
                                           FillCase{"value below mask", 10, 10, 250}));

TEST_F(SePaFill, LowOpacitySetsOnlyTheStartPixelToZero)
{
    std::vector<unsigned short> mask(10 * 10, 500);
    MP_UI_FillMaskAtPos(3, 4, 10, 10, mask.data(), 150);
    // Index 43 is row 4, column 3, the start. 150 less 192 is held at 0, and no pixel can be below
    // 0, so the fill goes no further.
    for (int i = 0; i < 100; ++i) EXPECT_EQ(mask[i], i == 43 ? 0 : 500);
}

TEST_F(SePaFill, RepeatingAFillChangesNothingMore)
{
    auto mask = std::vector<unsigned short>(64 * 64, 0);
    for (int i = 0; i < 64; ++i) mask[i * 64 + 32] = 65535;
    MP_UI_FillMaskAtPos(10, 10, 64, 64, mask.data(), 30000);
    const auto once = mask;
    // The region now holds 29808, which is not below the fill value, so the second fill finds no
    // neighbours and writes the start with the value it already has.
    MP_UI_FillMaskAtPos(10, 10, 64, 64, mask.data(), 30000);
    EXPECT_EQ(mask, once);
    EXPECT_EQ(mask[10 * 64 + 40], 0);  // the wall held
    // The corner farthest down on the left side of the wall was reached too.
    EXPECT_EQ(mask[63 * 64 + 0], 30000 - 192);
}

struct OutsideCase {
    int x, y;
};
void PrintTo(const OutsideCase& c, std::ostream* os) { printFields(os, c.x, c.y); }

class SePaFillOutside : public SePaFill, public ::testing::WithParamInterface<OutsideCase> {};

TEST_P(SePaFillOutside, StartOutsideChangesNothing)
{
    std::vector<unsigned short> mask(12 * 8, 7);
    const auto before = mask;
    MP_UI_FillMaskAtPos(GetParam().x, GetParam().y, 12, 8, mask.data(), 50000);
    EXPECT_EQ(mask, before);
}

// 12 and 8 are the first column and row past the mask, so these cases catch a bound that is off by
// one.
INSTANTIATE_TEST_SUITE_P(Starts, SePaFillOutside,
                         ::testing::Values(OutsideCase{-1, 0}, OutsideCase{0, -1}, OutsideCase{12, 0},
                                           OutsideCase{0, 8}, OutsideCase{INT_MIN, INT_MAX}));

// A null mask is ignored: the call returns, and the fill that follows on a
// real mask gives its full result (the whole empty mask at the value).
TEST_F(SePaFill, NullMaskIsIgnored)
{
    // Filled before the null call, so anything that call left behind would show as a difference in
    // the later fill.
    std::vector<unsigned short> reference(10 * 10, 0);
    MP_UI_FillMaskAtPos(3, 4, 10, 10, reference.data(), 50000);
    MP_UI_FillMaskAtPos(0, 0, 10, 10, nullptr, 50000);
    std::vector<unsigned short> mask(10 * 10, 0);
    MP_UI_FillMaskAtPos(3, 4, 10, 10, mask.data(), 50000);
    EXPECT_EQ(mask, reference);
    EXPECT_EQ(mask, std::vector<unsigned short>(10 * 10, 50000 - 192));
}

// An H-tree of one-pixel corridors: all its branches are reached after the
// same number of fronts, so one front holds far more positions than
// 4 x (width + height + 1).
void hTree(std::vector<unsigned short>& mask, int w, int cx, int cy, int s)
{
    // Ends the recursion; the smallest H has s = 8 and arms of q = 2.
    if (s < 8) return;
    const int q = s / 4;
    // Draws the crossbar, then the two uprights at its ends. The four tips of the uprights are the
    // centres of the next smaller H shapes, which joins all corridors into one region.
    for (int x = cx - q; x <= cx + q; ++x) mask[(size_t)cy * w + x] = 0;
    for (int y = cy - q; y <= cy + q; ++y) mask[(size_t)y * w + cx - q] = mask[(size_t)y * w + cx + q] = 0;
    for (int dx : {-q, q})
        for (int dy : {-q, q}) hTree(mask, w, cx + dx, cy + dy, s / 2);
}

TEST_F(SePaFill, MazeBeyondTheOldFrontCapacityFillsCompletely)
{
    const int w = 512, h = 512;
    std::vector<unsigned short> mask((size_t)w * h, 65535);
    // From s = 512 down to 8 there are seven levels, so the last one has 4096 shapes with 16384
    // tips, all equally far from the centre. The arms add up to 254, so the tree stays within rows
    // and columns 2 to 510.
    hTree(mask, w, w / 2, h / 2, 512);
    const auto before = mask;
    MP_UI_FillMaskAtPos(w / 2, h / 2, w, h, mask.data(), 40000);
    // The bound is 4 * 1025 = 4100. Without this check a maze with small fronts could pass and
    // leave the large ones untested.
    EXPECT_GT(MP_SPLastFillLargestFront(), 4 * (w + h + 1));
    expectFilled(before, mask, w, h, w / 2, h / 2, 40000 - 192);
}

TEST_F(SePaFill, IdenticalOnOneTwoAndEightBands)
{
    auto img = fixtures::texturedRGB(200, 150, 4);
    std::vector<unsigned short> base(200 * 150);
    // Turns the first colour channel into walls of 65535 and open pixels of 0, which gives
    // irregular regions to fill.
    for (size_t i = 0; i < base.size(); ++i) base[i] = img[i * 3] > 40000 ? 65535 : 0;
    std::vector<unsigned short> ref;
    for (int threads : {1, 2, 8}) {
        ThreadCountScope scope(threads);
        // The fill changes the mask in place, so each thread count needs a fresh copy.
        auto mask = base;
        MP_UI_FillMaskAtPos(100, 75, 200, 150, mask.data(), 20000);
        if (threads == 1)
            ref = mask;
        else
            EXPECT_EQ(mask, ref);
    }
}

}  // namespace

namespace {

TEST_F(SePaFill, DiagnosticLinesWithTheKernelOutputFlag)
{
    std::vector<unsigned short> mask(8 * 8, 0);
    // Stays on after this test until a later SetUp of the fixture clears it.
    MP_UI_SetShowExexcuteKernelOutput(1);
    testing::internal::CaptureStdout();
    MP_UI_FillMaskAtPos(1, 2, 8, 8, mask.data(), 1000);
    MP_UI_FillMaskAtPos(9, 2, 8, 8, mask.data(), 1000);  // outside: first and last line only
    const std::string out = testing::internal::GetCapturedStdout();
    const char* lines[] = {"MP_UI_FillMaskAtPos(ipx=1, ipy=2, isizex=8, isizey=8, *mask=", "Prepare Buffer..",
                           "Flood fill...... ", "Finalize Buffer.", "Free Memory....."};
    // Each search starts where the previous line was found, so the lines must appear in this
    // order. Once one is missing, the searches after it fail as well.
    size_t at = 0;
    for (const char* l : lines) {
        at = out.find(l, at);
        EXPECT_NE(at, std::string::npos) << l;
    }
    size_t count = 0;
    for (size_t p = out.find("Prepare Buffer"); p != std::string::npos; p = out.find("Prepare Buffer", p + 1)) ++count;
    // Two calls but a single prepare line: the call that starts outside returns before it prepares
    // a buffer, though it still reports its arguments.
    EXPECT_EQ(count, 1u);
    EXPECT_NE(out.find("MP_UI_FillMaskAtPos(ipx=9"), std::string::npos);
}

}  // namespace
