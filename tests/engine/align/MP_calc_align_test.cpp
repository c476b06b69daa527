// Alignment quality table and congruence measures.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "align/MP_calc_align.h"
#include "SyntheticScene.h"

namespace {

using Codes = std::vector<unsigned char>;

// One row of the expected table. The quality asked for and the one applied are kept apart because
// a request outside the table does not fail: 7 is logged and set as 1. The remaining fields are
// the values the globals must hold after the call.
struct QualityCase {
    unsigned quality;
    int applied;
    int maxpasses;
    float scrollRadius;
    int scrollY, detail;
    float zoomPercent;
    int zoomSteps, zoomCentre, zoomRate;
    float rotateMax;
    int rotateSteps, rotateCentre, rotateRate;
};
// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of the type; without it a failing case is printed as raw bytes.
void PrintTo(const QualityCase& c, std::ostream* os) { *os << "quality " << c.quality; }


// The parameter comes in through WithParamInterface because EngineTest already brings the
// GoogleTest base class; TestWithParam would add a second one.
class AlignQuality : public EngineTest, public ::testing::WithParamInterface<QualityCase> {};

TEST_P(AlignQuality, SetsTheColumnAndLogsIt)
{
    const QualityCase c = GetParam();
    ::testing::internal::CaptureStdout();
    // The return value is the number of characters logged, line end included: "Align Quality: 1"
    // and "\r\n" make 16 + 2 = 18.
    const int chars = MP_UI_SetAlignQualityValues(c.quality);
    // The capture ends before the first check, so that failure messages reach the console and not
    // the captured text.
    const std::string line = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(line, "Align Quality: " + std::to_string(c.applied) + "\r\n");
    EXPECT_EQ(chars, (int)line.size());

    EXPECT_EQ(MP_align_mulitpass_maxpasses, c.maxpasses);
    EXPECT_EQ(MP_align_scroll_radius, c.scrollRadius);
    EXPECT_EQ(MP_align_scroll_equallinesy_stop, c.scrollY);
    EXPECT_EQ(MP_align_detail_equallines_stop, c.detail);
    EXPECT_EQ(MP_align_zoom_percent, c.zoomPercent);
    EXPECT_EQ(MP_align_zoom_steps, c.zoomSteps);
    EXPECT_EQ(MP_align_zoom_centersteps, c.zoomCentre);
    // One field of the case stands for both rate globals, here and for the rotation below; a
    // column that sets the two apart needs another field.
    EXPECT_EQ(MP_align_zoom_abtastrate, c.zoomRate);
    EXPECT_EQ(MP_align_zoom_abtastrateC, c.zoomRate);
    EXPECT_EQ(MP_align_rotate_maxangle, c.rotateMax);
    EXPECT_EQ(MP_align_rotate_anglesteps, c.rotateSteps);
    EXPECT_EQ(MP_align_rotate_centersteps, c.rotateCentre);
    EXPECT_EQ(MP_align_rotate_abtastrate, c.rotateRate);
    EXPECT_EQ(MP_align_rotate_abtastrateC, c.rotateRate);

    // The values every quality shares.
    EXPECT_EQ(MP_align_skip_on_no_change, 1);
    EXPECT_EQ(MP_align_use_self_congruence, 0);
    EXPECT_EQ(MP_align_pass_reduce, 0);
    EXPECT_EQ(MP_def_pic_min_equality, 0.5f);
    EXPECT_EQ(MP_align_minimum_improvement, 0.001f);
    EXPECT_EQ(MP_def_pic_percentil_for_equal, 0.99f);
    EXPECT_EQ(MP_align_zoom_predict_direction, 0);
    EXPECT_EQ(MP_align_multipass_minimumimprove, 0.002f);
    EXPECT_EQ(MP_align_scroll_equallinesx_stop, 2147483647);
    EXPECT_EQ(MP_align_scroll_abtastrate, 37);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AlignQuality,
    ::testing::Values(QualityCase{0, 0, 4, 0.06f, 20, 20, 0.08f, 10, 2, 80, 4.0f, 8, 1, 80},
                      QualityCase{1, 1, 5, 0.10f, 30, 30, 0.10f, 20, 3, 100, 5.0f, 10, 2, 100},
                      QualityCase{2, 2, 6, 0.16f, 40, 60, 0.12f, 30, 4, 100, 6.0f, 12, 3, 100},
                      QualityCase{3, 3, 7, 0.24f, 50, 90, 0.15f, 40, 5, 100, 7.0f, 14, 4, 100},
                      QualityCase{7, 1, 5, 0.10f, 30, 30, 0.10f, 20, 3, 100, 5.0f, 10, 2, 100}));

// ---- code-image congruence ------------------------------------------------------------

Codes patternCodes(int w, int h, uint32_t seed)
{
    // The cast comes before the product, so the size is computed in size_t and not in int.
    Codes c((size_t)w * h);
    // The shift binds tighter than the mask, so each code is bits 7 and 8 of the sum, a value from
    // 0 to 3. The same seed gives the same pattern on every run.
    for (size_t i = 0; i < c.size(); ++i)
        c[i] = (unsigned char)((i * 2654435761u + seed) >> 7 & 3);
    return c;
}

// The field sampled is the exact result expected from the sampled measure when an image is
// compared with itself.
struct IdenticalCase {
    int w, h;
    float sampled;
};
void PrintTo(const IdenticalCase& c, std::ostream* os) { *os << c.w << "x" << c.h; }


class IdenticalCodes : public ::testing::TestWithParam<IdenticalCase> {};

// The sampled measure counts matches on every fourth row and column but divides by a sixteenth of
// the area. At 1000 x 1000 both are 62500. At 1001 x 1001 the grid has 251 x 251 = 63001 points
// against 62625.0625, so identical images give about 1.006; callers can't take 1 as its upper
// bound. The full measure gives exactly 1.
TEST_P(IdenticalCodes, SampledMeasureDividesByTheNominalCount)
{
    const IdenticalCase c = GetParam();
    Codes a = patternCodes(c.w, c.h, 3);
    EXPECT_EQ(MP_calcMTBcongruence(a.data(), a.data(), c.w, c.h), c.sampled);
    EXPECT_EQ(MP_calcMTBcongruenceFull(a.data(), a.data(), c.w, c.h), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Sizes, IdenticalCodes,
                         ::testing::Values(IdenticalCase{1000, 1000, 1.0f},
                                           IdenticalCase{1001, 1001, 63001.0f / (1002001.0f * 0.0625f)},
                                           IdenticalCase{320, 240, 1.0f}));

TEST(Congruence, SampledMeasureSeesOnlyEveryFourthRowAndColumn)
{
    const int w = 64, h = 48;
    Codes a = patternCodes(w, h, 1), b = a;
    // Flipping the low bit changes every code in the rows off the grid. Rows 0, 4, 8 and so on
    // stay equal, 12 of 48, hence 0.25 from the full measure.
    for (int y = 0; y < h; ++y)
        if (y % 4 != 0)
            for (int x = 0; x < w; ++x)
                b[(size_t)y * w + x] ^= 1;
    EXPECT_EQ(MP_calcMTBcongruence(a.data(), b.data(), w, h), 1.0f);
    EXPECT_EQ(MP_calcMTBcongruenceFull(a.data(), b.data(), w, h), 0.25f);
    // One difference on the sampling grid costs one of 192 samples.
    b = a;
    // Row 4, column 8 lies on the grid of 16 x 12 = 192 points; at column 9 the change would go
    // unseen.
    b[4 * w + 8] ^= 2;
    EXPECT_EQ(MP_calcMTBcongruence(a.data(), b.data(), w, h), 191.0f / 192.0f);
}

TEST(Congruence, NullPointersGiveZero)
{
    Codes a(16, 1);
    std::vector<uint16_t> img(48, 100);
    EXPECT_EQ(MP_calcMTBcongruence(nullptr, a.data(), 4, 4), 0.0f);
    EXPECT_EQ(MP_calcMTBcongruenceFull(a.data(), nullptr, 4, 4), 0.0f);
    EXPECT_EQ(MP_calcRGBcongruenceFull(img.data(), nullptr, 4, 4), 0.0f);
    EXPECT_EQ(MP_UI_CalcImageCongruence(nullptr, img.data(), 4, 4), 0.0f);
    EXPECT_EQ(MP_UI_CalcImageCongruencePossible(nullptr, 4, 4), 0);
}

TEST(Congruence, ChromaticityDistance)
{
    std::vector<uint16_t> red = fixtures::uniformRGB(5, 3, 65535, 0, 0);
    std::vector<uint16_t> green = fixtures::uniformRGB(5, 3, 0, 65535, 0);
    std::vector<uint16_t> img = fixtures::texturedRGB(9, 7);
    EXPECT_EQ(MP_calcRGBcongruenceFull(img.data(), img.data(), 9, 7), 1.0f);
    // The result is one minus the distance between the colours (1, 0, 0) and (0, 1, 0), so it goes
    // below zero, to about -0.414.
    EXPECT_NEAR(MP_calcRGBcongruenceFull(red.data(), green.data(), 5, 3), 1.0f - std::sqrt(2.0f), 1e-6f);
    // A black pixel counts as the grey direction: brightness alone does not matter.
    std::vector<uint16_t> black = fixtures::uniformRGB(5, 3, 0, 0, 0);
    std::vector<uint16_t> grey = fixtures::uniformRGB(5, 3, 9000, 9000, 9000);
    EXPECT_NEAR(MP_calcRGBcongruenceFull(black.data(), grey.data(), 5, 3), 1.0f, 1e-6f);
}

class ImageCongruence : public EngineTest {};

TEST_F(ImageCongruence, TwoPicturesAndAConstantReference)
{
    synthetic::Scene scene;
    const int w = 96, h = 64;
    auto a = synthetic::render(scene, w, h, {}, 0.0f);
    auto b = synthetic::render(scene, w, h, {}, 1.0f);
    EXPECT_EQ(MP_UI_CalcImageCongruence(a.data(), a.data(), w, h), 1.0f);
    const float ab = MP_UI_CalcImageCongruence(a.data(), b.data(), w, h);
    EXPECT_GT(ab, 0.5f);
    EXPECT_LT(ab, 1.0f);

    // The reference coded once gives the same figure per candidate.
    Codes ref((size_t)w * h), work(ref.size()), codes(ref.size());
    // The result must equal ab exactly, so the conversion and the smoothing with 2 have to match
    // what MP_UI_CalcImageCongruence does to its first picture. A change to that preparation has
    // to be made here too.
    MP_convertToMTB(a.data(), ref.data(), w, h, nullptr, nullptr, nullptr);
    MP_smoothMTB(2, w, h, ref.data(), work.data());
    EXPECT_EQ(MP_UI_CalcImageCongruenceConstantSrc(ref.data(), work.data(), codes.data(), b.data(), w, h), ab);
}

TEST_F(ImageCongruence, ShortMemoryGivesZero)
{
    auto a = fixtures::texturedRGB(40, 30);
    // The checks under the low limit are EXPECT, which carry on after a failure, so the saved
    // limit is put back; an ASSERT would return before that.
    const uint64_t saved = MP_GetAllocationLimit();
    MP_SetAllocationLimit(100);
    EXPECT_EQ(MP_UI_CalcImageCongruence(a.data(), a.data(), 40, 30), 0.0f);
    EXPECT_EQ(MP_UI_CalcImageCongruencePossible(a.data(), 40, 30), 0);
    MP_SetAllocationLimit(saved);
}

struct PossibleCase {
    uint16_t grey;
    int possible;
};
void PrintTo(const PossibleCase& c, std::ostream* os) { *os << "grey " << c.grey; }


class CongruencePossible : public EngineTest, public ::testing::WithParamInterface<PossibleCase> {};

TEST_P(CongruencePossible, ThresholdsDecide)
{
    // With a single grey there is no spread between dark and bright parts, so the level alone
    // decides: 30000 / 65535 is about 0.46, well inside the limits.
    auto img = fixtures::uniformRGB(30, 20, GetParam().grey, GetParam().grey, GetParam().grey);
    EXPECT_EQ(MP_UI_CalcImageCongruencePossible(img.data(), 30, 20), GetParam().possible);
}

// Black has t83 = 0; mid grey lies between 0.03 and 0.97; white's t17 is above 0.97.
INSTANTIATE_TEST_SUITE_P(Greys, CongruencePossible,
                         ::testing::Values(PossibleCase{0, 0}, PossibleCase{30000, 1}, PossibleCase{65535, 0}));

}  // namespace
