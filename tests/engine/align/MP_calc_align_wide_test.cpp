// The global searches on exposures far brighter or darker than the reference
// (mostly clipped or crushed) and on exposures that are only shifted: the
// shift is found exactly, and the rotation and zoom searches leave a picture
// that has no turn or scale alone. Also the 4 x 4 smoothing, which works on
// thirty-two or eight codes at a time, against a byte-by-byte reference, and
// the turn search's row scores, which place eight samples at a time, against
// those placed one by one, and its nine placements about an offset, read at
// once, against each placement on its own, with the columns of a row inside
// the picture found from its lines against those scanned; and the shift
// searches' offsets on a coarse grid, weighed thirty-two columns at a time,
// against one by one; and a placement's duels on the parts of the picture,
// which add up to its duel on the whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "PrintFields.h"
#include "EngineFixture.h"
#include "align/MP_calc_align.h"
#include "align/MP_calc_align_frame.h"
#include "blocks/MP_calc_zoom.h"
#include "SyntheticScene.h"

namespace {

using Image = std::vector<uint16_t>;
using Codes = std::vector<unsigned char>;

constexpr int W = 400, H = 300;

// A fixed stream of pseudo-random numbers (xorshift), the same on every
// machine and library.
struct Xorshift {
    uint32_t state;
    uint32_t operator()()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
};

// Rounded to 8 bits and back, as a JPEG's pixels arrive.
Image eightBit(Image img)
{
    for (uint16_t& v : img)
        v = uint16_t(((v * 255u + 32767u) / 65535u) * 257u);
    return img;
}

// Every channel raised to a power through a truncating 16-bit table, as a
// nearly black exposure is brightened before the searches (1: unchanged).
Image raised(Image img, float power)
{
    if (power == 1.0f)
        return img;
    for (uint16_t& v : img)
        v = uint16_t(int(std::pow(double(v) / 65535.0, double(power)) * 65535.0));
    return img;
}

class AlignWide : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        ::testing::internal::CaptureStdout();
        MP_UI_SetAlignQualityValues(1);
        MP_UI_CalcZoomTable(6);
        ::testing::internal::GetCapturedStdout();
    }

    // A picture of the wide scene through an sRGB curve; the reference sits
    // two stops below the scene's mid grey.
    Image picture(const synthetic::View& view, float ev, bool quantised, uint32_t seed) const
    {
        Image img = synthetic::render(scene, W, H, view, ev - 2.0f, 0.01f, seed, synthetic::Curve::SRGB);
        return quantised ? eightBit(img) : img;
    }

    const synthetic::Scene scene{11, false, 2.6f};
};

// ---- exposures many stops from the reference --------------------------------------------------

struct FarCase {
    const char* label;
    float ev;        // the exposure's distance from the reference
    bool quantised;  // 8 bits per channel
    int dx, dy;
};

class FarExposure : public AlignWide, public ::testing::WithParamInterface<FarCase> {};

TEST_P(FarExposure, ShiftIsFoundExactlyAndAccepted)
{
    const FarCase& c = GetParam();
    const Image reference = picture({}, 0.0f, c.quantised, 1);
    const Codes codes = synthetic::referenceCodes(reference, W, H);
    synthetic::View moved;
    moved.shiftX = float(c.dx);
    moved.shiftY = float(c.dy);
    Image img = picture(moved, c.ev, c.quantised, 2);

    float before = -1, after = -1;
    int x0 = 0, y0 = 0, x1 = W, y1 = H;
    const int r = MP_UI_buildAlignmentScroll(nullptr, reference.data(), img.data(), W, H, &before, 0.5f, 0.5f, &after,
                                             &x0, &y0, &x1, &y1, codes.data());
    ASSERT_EQ(r, MP_ALIGN_OK) << "before " << before << " after " << after;
    EXPECT_EQ(x0, -c.dx);
    EXPECT_EQ(y0, -c.dy);
    EXPECT_EQ(x1, W - c.dx);
    EXPECT_EQ(y1, H - c.dy);
    // The clipped part counts as agreeing once the picture is in place.
    EXPECT_GT(after, 0.85f);
}

INSTANTIATE_TEST_SUITE_P(Brackets, FarExposure,
                         ::testing::Values(FarCase{"SixBrighter8Bit", 6.0f, true, 7, -5},
                                           FarCase{"SixBrighter16Bit", 6.0f, false, -8, 3},
                                           FarCase{"ThreeBrighter8Bit", 3.0f, true, 4, 8},
                                           FarCase{"SixDarker8Bit", -6.0f, true, -3, -7},
                                           FarCase{"SixDarker16Bit", -6.0f, false, 6, 2}),
                         [](const ::testing::TestParamInfo<FarCase>& info) { return std::string(info.param.label); });

// ---- a shift alone is no turn and no scale ------------------------------------------------------

enum class Search { Rotate, Zoom };

struct ShiftedCase {
    const char* label;
    Search search;
    float ev;
    int dx, dy;
};

class ShiftedOnly : public AlignWide, public ::testing::WithParamInterface<ShiftedCase> {};

TEST_P(ShiftedOnly, NeitherTurnNorScaleIsApplied)
{
    const ShiftedCase& c = GetParam();
    const Image reference = picture({}, 0.0f, true, 1);
    const Codes codes = synthetic::referenceCodes(reference, W, H);
    synthetic::View moved;
    moved.shiftX = float(c.dx);
    moved.shiftY = float(c.dy);
    Image img = picture(moved, c.ev, true, 2);
    const Image original = img;

    float before = -1, after = -1;
    int x0 = 0, y0 = 0, x1 = W, y1 = H;
    const int r = c.search == Search::Rotate
                      ? MP_UI_buildAlignmentRotate(1, nullptr, reference.data(), img.data(), W, H, 0.5f, 0.1f, 0.9f,
                                                   6, &before, &after, &x0, &y0, &x1, &y1, codes.data())
                      : MP_UI_buildAlignmentZoom(1, nullptr, reference.data(), img.data(), W, H, 0.5f, 0.1f, 6,
                                                 &before, &after, &x0, &y0, &x1, &y1, codes.data());
    EXPECT_EQ(r, MP_ALIGN_NOIMPROVEMENT);
    EXPECT_EQ(img, original);
    EXPECT_EQ(x0, 0);
    EXPECT_EQ(y0, 0);
    EXPECT_EQ(x1, W);
    EXPECT_EQ(y1, H);
}

INSTANTIATE_TEST_SUITE_P(Shifts, ShiftedOnly,
                         ::testing::Values(ShiftedCase{"RotateSameExposure", Search::Rotate, 0.0f, 7, -5},
                                           ShiftedCase{"RotateThreeBrighter", Search::Rotate, 3.0f, -8, 3},
                                           ShiftedCase{"RotateSixBrighter", Search::Rotate, 6.0f, 4, 8},
                                           ShiftedCase{"RotateSixDarker", Search::Rotate, -6.0f, 0, 6},
                                           ShiftedCase{"ZoomSameExposure", Search::Zoom, 0.0f, 7, -5},
                                           ShiftedCase{"ZoomThreeBrighter", Search::Zoom, 3.0f, -8, 3},
                                           ShiftedCase{"ZoomSixBrighter", Search::Zoom, 6.0f, 4, 8},
                                           ShiftedCase{"ZoomSixDarker", Search::Zoom, -6.0f, 0, 6}),
                         [](const ::testing::TestParamInfo<ShiftedCase>& info) {
                             return std::string(info.param.label);
                         });

// ---- turns and scales that are there are still found -------------------------------------------

struct RealCase {
    const char* label;
    Search search;
    float ev;
};

class RealTransform : public AlignWide, public ::testing::WithParamInterface<RealCase> {};

TEST_P(RealTransform, IsStillApplied)
{
    const RealCase& c = GetParam();
    const Image reference = picture({}, 0.0f, true, 1);
    const Codes codes = synthetic::referenceCodes(reference, W, H);
    synthetic::View moved;
    if (c.search == Search::Rotate)
        moved.angleDeg = 1.8f;
    else
        moved.zoom = 1.03f;
    Image img = picture(moved, c.ev, true, 2);

    float before = -1, after = -1;
    int x0 = 0, y0 = 0, x1 = W, y1 = H;
    const int r = c.search == Search::Rotate
                      ? MP_UI_buildAlignmentRotate(1, nullptr, reference.data(), img.data(), W, H, 0.5f, 0.1f, 0.9f,
                                                   6, &before, &after, &x0, &y0, &x1, &y1, codes.data())
                      : MP_UI_buildAlignmentZoom(1, nullptr, reference.data(), img.data(), W, H, 0.5f, 0.1f, 6,
                                                 &before, &after, &x0, &y0, &x1, &y1, codes.data());
    EXPECT_EQ(r, MP_ALIGN_OK);
    EXPECT_GT(after, before + 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Transforms, RealTransform,
                         ::testing::Values(RealCase{"TurnSameExposure", Search::Rotate, 0.0f},
                                           RealCase{"TurnThreeBrighter", Search::Rotate, 3.0f},
                                           RealCase{"ScaleSameExposure", Search::Zoom, 0.0f},
                                           RealCase{"ScaleThreeBrighter", Search::Zoom, 3.0f}),
                         [](const ::testing::TestParamInfo<RealCase>& info) { return std::string(info.param.label); });

// ---- black on one bin: a brightened exposure with crushed shadows ----------------------------

// The reference's own picture, shifted, with the darkest `black` share of its
// pixels set to black and the rest brightened as the series brightens a nearly
// black exposure: the black stays on one luminance bin, while everything
// above it moves far up, so only that bin tells where the shadows were lost.
// Mirrored: the brightest share set to white and the rest darkened.
struct BlackPileCase {
    const char* label;
    float black;  // share of the pixels on the black (or white) bin
    int stage;    // 0 shift, 1 turn, 2 scale
    int dx, dy;
    bool white = false;
};

class BlackPile : public AlignWide, public ::testing::WithParamInterface<BlackPileCase> {};

TEST_P(BlackPile, ShadowsLostOnOneBinDoNotMisplaceTheExposure)
{
    const BlackPileCase& c = GetParam();
    const Image reference = picture({}, 0.0f, true, 1);
    const Codes codes = synthetic::referenceCodes(reference, W, H);
    synthetic::View moved;
    moved.shiftX = float(c.dx);
    moved.shiftY = float(c.dy);
    Image img = picture(moved, 0.0f, true, 2);
    std::vector<uint32_t> sums;
    for (size_t i = 0; i < img.size(); i += 3)
        sums.push_back(uint32_t(img[i]) + img[i + 1] + img[i + 2]);
    std::vector<uint32_t> sorted = sums;
    const size_t k = size_t(double(sorted.size()) * double(c.white ? 1.0f - c.black : c.black));
    std::nth_element(sorted.begin(), sorted.begin() + long(k), sorted.end());
    const uint32_t limit = sorted[k];
    for (size_t i = 0; i < sums.size(); ++i)
        if (c.white ? sums[i] > limit : sums[i] < limit)
            img[i * 3] = img[i * 3 + 1] = img[i * 3 + 2] = c.white ? 65535 : 0;
    img = raised(img, c.white ? 2.3f : 0.434f);
    const Image original = img;

    float before = -1, after = -1;
    int x0 = 0, y0 = 0, x1 = W, y1 = H;
    if (c.stage == 0) {
        ASSERT_EQ(MP_UI_buildAlignmentScroll(nullptr, reference.data(), img.data(), W, H, &before, 0.5f, 0.5f,
                                             &after, &x0, &y0, &x1, &y1, codes.data()),
                  MP_ALIGN_OK);
        EXPECT_EQ(x0, -c.dx);
        EXPECT_EQ(y0, -c.dy);
        EXPECT_GT(after, 0.85f);
        return;
    }
    const int r = c.stage == 1
                      ? MP_UI_buildAlignmentRotate(1, nullptr, reference.data(), img.data(), W, H, 0.5f, 0.1f, 0.9f,
                                                   6, &before, &after, &x0, &y0, &x1, &y1, codes.data())
                      : MP_UI_buildAlignmentZoom(1, nullptr, reference.data(), img.data(), W, H, 0.5f, 0.1f, 6,
                                                 &before, &after, &x0, &y0, &x1, &y1, codes.data());
    EXPECT_EQ(r, MP_ALIGN_NOIMPROVEMENT) << "before " << before << " after " << after;
    EXPECT_EQ(img, original);
}

INSTANTIATE_TEST_SUITE_P(Shares, BlackPile,
                         ::testing::Values(BlackPileCase{"ShiftFifthBlack", 0.2f, 0, 7, -5},
                                           BlackPileCase{"ShiftQuarterBlack", 0.24f, 0, -8, 3},
                                           BlackPileCase{"TurnFifthBlack", 0.2f, 1, 4, 8},
                                           BlackPileCase{"ScaleFifthBlack", 0.2f, 2, -3, -7},
                                           BlackPileCase{"ShiftFifthWhite", 0.2f, 0, 6, 2, true},
                                           BlackPileCase{"TurnFifthWhite", 0.2f, 1, -6, -4, true}),
                         [](const ::testing::TestParamInfo<BlackPileCase>& info) {
                             return std::string(info.param.label);
                         });

// ---- exposures with detail over their range keep the caller's codes ----------------------------

TEST_F(AlignWide, ExposureWithDetailIsComparedWithTheCallersCodes)
{
    // One stop apart in the default scene: nothing clipped, so before is the
    // plain sampled congruence of the two standard code images.
    const synthetic::Scene plain;
    const Image reference = synthetic::render(plain, W, H);
    const Codes codes = synthetic::referenceCodes(reference, W, H);
    synthetic::View moved;
    moved.shiftX = 5.0f;
    Image img = synthetic::render(plain, W, H, moved, 1.0f);
    const Codes own = synthetic::referenceCodes(img, W, H);

    float before = -1, after = -1;
    int x0 = 0, y0 = 0, x1 = W, y1 = H;
    ASSERT_EQ(MP_UI_buildAlignmentScroll(nullptr, reference.data(), img.data(), W, H, &before, 0.5f, 0.5f, &after,
                                         &x0, &y0, &x1, &y1, codes.data()),
              MP_ALIGN_OK);
    EXPECT_EQ(before, MP_calcMTBcongruence(codes.data(), own.data(), W, H));
    EXPECT_EQ(x0, -5);
}

// ---- 4 x 4 smoothing of any bytes ------------------------------------------------------------

// The smoothing written out byte by byte: columns x-1..x+2, then rows
// y-1..y+2, edges replicated, each pass truncating its mean.
std::vector<unsigned char> smoothedByBytes(const std::vector<unsigned char>& in, int w, int h)
{
    auto cl = [](int v, int hi) { return v < 0 ? 0 : (v > hi ? hi : v); };
    std::vector<unsigned char> mid(in.size()), out(in.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int s = 0;
            for (int k = -1; k <= 2; ++k)
                s += in[size_t(y) * w + cl(x + k, w - 1)];
            mid[size_t(y) * w + x] = (unsigned char)(s >> 2);
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int s = 0;
            for (int k = -1; k <= 2; ++k)
                s += mid[size_t(cl(y + k, h - 1)) * w + x];
            out[size_t(y) * w + x] = (unsigned char)(s >> 2);
        }
    return out;
}

struct SmoothCase {
    int width, height;
    int maxValue;  // codes 0..maxValue
};
void PrintTo(const SmoothCase& c, std::ostream* os) { printFields(os, c.width, c.height, c.maxValue); }

class SmoothAnyBytes : public ::testing::TestWithParam<SmoothCase> {};

TEST_P(SmoothAnyBytes, EqualsTheByteByByteMeans)
{
    const SmoothCase& c = GetParam();
    std::vector<unsigned char> codes(size_t(c.width) * c.height), work(codes.size());
    uint32_t x = 12345u;
    for (unsigned char& v : codes) {
        x = x * 1664525u + 1013904223u;
        v = (unsigned char)((x >> 13) % uint32_t(c.maxValue + 1));
    }
    const std::vector<unsigned char> expected = smoothedByBytes(codes, c.width, c.height);
    MP_smoothMTB4x4(c.width, c.height, codes.data(), work.data());
    EXPECT_EQ(codes, expected);
}

INSTANTIATE_TEST_SUITE_P(Sizes, SmoothAnyBytes,
                         ::testing::Values(SmoothCase{5, 5, 3}, SmoothCase{8, 6, 3}, SmoothCase{9, 7, 255},
                                           SmoothCase{10, 9, 255}, SmoothCase{11, 5, 11}, SmoothCase{17, 13, 255},
                                           SmoothCase{37, 29, 3}, SmoothCase{64, 48, 255},
                                           // a row of exactly one and of one more wide run
                                           SmoothCase{4, 6, 255}, SmoothCase{35, 9, 255}, SmoothCase{36, 5, 255},
                                           SmoothCase{67, 7, 255}, SmoothCase{401, 301, 3},
                                           SmoothCase{1224, 17, 255}));

// ---- a turned placement's row, eight places at a time ------------------------------------------

struct RowCase {
    const char* label;
    float degrees, zoom;
    int step;        // every step-th column
    bool excluding;  // marked codes, and columns left out as the reference's marks leave them
    bool onEdges;    // rows starting half a pixel from whole ones, where the truncation tips
};
void PrintTo(const RowCase& c, std::ostream* os) { *os << c.label; }

class TurnedRow : public ::testing::TestWithParam<RowCase> {};

TEST_P(TurnedRow, EightAtATimeScoresAsOneByOne)
{
    if (!__builtin_cpu_supports("avx2"))
        GTEST_SKIP() << "no eight-at-a-time path on this processor";
    const RowCase& c = GetParam();
    constexpr int w = 1224, h = 320;
    Xorshift next{2463534242u};
    Codes codes(size_t(w) * h);
    for (unsigned char& v : codes)
        v = c.excluding && next() % 5 == 0 ? mp_align::kExcludedCandidate : (unsigned char)(next() % 4);
    std::vector<int> xs;
    Codes ref;
    for (int x = 0; x < 1100; x += c.step) {
        if (c.excluding && next() % 4 == 0)
            continue;
        xs.push_back(x);
        ref.push_back((unsigned char)(next() % 4));
    }
    const float a = c.degrees * 3.14159265f / 180.0f;
    const float cs = c.zoom * std::cos(a), sn = c.zoom * std::sin(a);
    int64_t scored = 0;
    for (int row = 0; row < 64; ++row) {
        float sx = 20.0f + float(next() % 1000) * 0.03f, sy = 110.0f + float(row) + float(next() % 100) * 0.01f;
        if (c.onEdges) {
            sx = float(20 + row % 7) - 0.5f + float(row % 3 - 1) * 1.0e-6f;
            sy = float(110 + row) - 0.5f + float(row % 5 - 2) * 1.0e-6f;
        }
        // Lengths that are no multiple of eight as well.
        const int n = int(xs.size()) - row % 9;
        const int64_t wide = mp_align::turnedRowScore(sx, sy, cs, sn, ref.data(), codes.data(), w, xs.data(), n,
                                                      c.excluding, true);
        const int64_t narrow = mp_align::turnedRowScore(sx, sy, cs, sn, ref.data(), codes.data(), w, xs.data(), n,
                                                        c.excluding, false);
        EXPECT_EQ(wide, narrow) << "row " << row << " from (" << sx << ", " << sy << ")";
        scored += std::abs(narrow);
    }
    EXPECT_GT(scored, 0);
}

INSTANTIATE_TEST_SUITE_P(Placements, TurnedRow,
                         ::testing::Values(RowCase{"unturned", 0.0f, 1.0f, 1, false, true},
                                           RowCase{"a tiny turn", 0.004f, 1.0f, 1, true, true},
                                           RowCase{"a turn of 0.37 degrees", 0.37f, 1.0f, 3, true, false},
                                           RowCase{"the largest turn searched", -5.0f, 1.0f, 2, false, false},
                                           RowCase{"turned and scaled up", 1.3f, 1.03f, 1, true, true},
                                           RowCase{"turned and scaled down", -0.8f, 0.97f, 3, false, true}));

// A placement row's columns inside the picture, found from the lines its
// samples follow and settled sample by sample, are those the scan from
// either end finds: rows inside, partly off either edge, running out
// through the top or bottom, wholly outside, along an edge to a fraction of
// a pixel, and on grids of several steps.
TEST(Placements, RowRunByLinesIsTheScansRun)
{
    constexpr int w = 613, h = 409;
    Xorshift next{1234567u};
    int partial = 0, empty = 0;
    for (int k = 0; k < 20000; ++k) {
        const float degrees = k % 7 == 0 ? 0.0f : (float(int(next() % 2001)) - 1000.0f) * 0.005f;
        const float zoom = k % 5 == 0 ? 1.0f : 0.97f + float(next() % 61) * 0.001f;
        const float a = degrees * 3.14159265f / 180.0f;
        const float c = zoom * std::cos(a), s = zoom * std::sin(a);
        float sx = float(int(next() % 1400)) - 700.0f + float(next() % 1000) * 0.001f;
        float sy = float(int(next() % 1000)) - 300.0f + float(next() % 1000) * 0.001f;
        if (k % 11 == 0)  // a row start half a pixel from an edge, where the truncation tips
            sx = -0.5f + float(int(next() % 3) - 1) * 1.0e-6f;
        if (k % 13 == 0)
            sy = float(h) - 0.5f + float(int(next() % 3) - 1) * 1.0e-6f;
        const int step = 1 + int(next() % 4);
        int f1 = 0, l1 = 0, f2 = 0, l2 = 0;
        mp_align::placementRowRun(sx, sy, c, s, w, h, step, true, f1, l1);
        mp_align::placementRowRun(sx, sy, c, s, w, h, step, false, f2, l2);
        if (f2 > l2) {
            ++empty;
            EXPECT_GT(f1, l1) << "row from (" << sx << ", " << sy << ") by (" << c << ", " << s << ")";
            continue;
        }
        partial += f2 > 0 || l2 < (w - 1) / step * step;
        EXPECT_EQ(f1, f2) << "row from (" << sx << ", " << sy << ") by (" << c << ", " << s << "), step " << step;
        EXPECT_EQ(l1, l2) << "row from (" << sx << ", " << sy << ") by (" << c << ", " << s << "), step " << step;
    }
    // The cases met every kind of row.
    EXPECT_GT(partial, 1000);
    EXPECT_GT(empty, 100);
}

struct GroupCase {
    const char* label;
    float degrees, zoom;
    int width, height;
    int step;        // every step-th row and column
    bool excluding;  // marked codes in both pictures
};
void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.label; }

class PlacementGroups : public ::testing::TestWithParam<GroupCase> {};

// Codes of four levels that follow a coarse pattern (a new level every
// `across` columns and every fifth row), so that some placements score far
// above others, a few read wrongly and, with marks, marks sprinkled into
// both pictures.
void patternCodes(int w, int h, int across, bool excluding, uint32_t seed, Codes& reference, Codes& codes)
{
    Xorshift next{seed};
    reference.assign(size_t(w) * h, 0);
    codes.assign(size_t(w) * h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned char level = (unsigned char)(((x / across) + (y / 5) * 3) % 4);
            const size_t at = size_t(y) * w + x;
            reference[at] = excluding && next() % 6 == 0 ? mp_align::kExcludedReference
                                                         : (next() % 8 == 0 ? (unsigned char)(next() % 4) : level);
            codes[at] = excluding && next() % 6 == 0 ? mp_align::kExcludedCandidate
                                                     : (next() % 8 == 0 ? (unsigned char)(next() % 4) : level);
        }
}

// The turn search asks about each angle with the nine offsets one pixel about
// the best one; read at once, all nine score as each does on its own, also
// where some of the nine fall off the picture's edges (offsets far out, the
// last row and column) and where the list holds single placements between.
TEST_P(PlacementGroups, NineAboutAnOffsetScoreAsEachOnItsOwn)
{
    const GroupCase& c = GetParam();
    const int w = c.width, h = c.height;
    Codes reference, codes;
    patternCodes(w, h, 7, c.excluding, 88172645u, reference, codes);
    const float a = c.degrees * 3.14159265f / 180.0f;
    std::vector<mp_align::ScoredPlacement> list;
    auto around = [&](float angle, int ox, int oy) {
        for (int dy : {0, -1, 1})
            for (int dx : {0, -1, 1})
                list.push_back(mp_align::ScoredPlacement{angle, ox + dx, oy + dy, c.zoom});
    };
    // In place, near, far out (most samples of some of the nine off the
    // picture), and beyond the picture's size.
    const int offsets[][2] = {{0, 0}, {3, -2}, {-37, 29}, {45, -44}, {w - 12, 0}, {0, -(h - 9)}, {w + 2, h + 2}};
    for (int i = 0; i < 5; ++i)
        for (const auto& o : offsets)
            around(a + float(i - 2) * 1.7e-3f, o[0], o[1]);
    // Single placements, and nine whose offsets are not one pixel apart.
    list.push_back(mp_align::ScoredPlacement{a, 1, 1, c.zoom});
    around(a * 0.5f, 5, 5);
    list.push_back(mp_align::ScoredPlacement{-a, -2, 4, c.zoom});
    for (int k = 0; k < 9; ++k)
        list.push_back(mp_align::ScoredPlacement{a, 2 * (k % 3), 2 * (k / 3), c.zoom});
    around(a, -1, 2);

    const std::vector<int64_t> together =
        mp_align::placementScores(reference.data(), codes.data(), w, h, c.step, c.excluding, list, true);
    const std::vector<int64_t> alone =
        mp_align::placementScores(reference.data(), codes.data(), w, h, c.step, c.excluding, list, false);
    ASSERT_EQ(together.size(), list.size());
    ASSERT_EQ(alone.size(), list.size());
    int64_t spread = 0;
    for (size_t k = 0; k < list.size(); ++k) {
        EXPECT_EQ(together[k], alone[k]) << "placement " << k << ": offset (" << list[k].ox << ", " << list[k].oy
                                         << ")";
        spread = std::max(spread, std::abs(alone[k] - alone[0]));
    }
    // The placements score apart: the pattern is seen, and samples are read.
    EXPECT_GT(spread, 0);
    EXPECT_NE(alone[0], 0);
}

INSTANTIATE_TEST_SUITE_P(
    Placements, PlacementGroups,
    ::testing::Values(GroupCase{"unturned, every sample", 0.0f, 1.0f, 260, 180, 1, false},
                      GroupCase{"unturned with marks, every sample", 0.0f, 1.0f, 261, 181, 1, true},
                      GroupCase{"a turn of 0.37 degrees, every third", 0.37f, 1.0f, 410, 250, 3, true},
                      GroupCase{"the largest turn searched, every second", -5.0f, 1.0f, 300, 200, 2, false},
                      GroupCase{"turned and scaled up", 1.3f, 1.03f, 333, 211, 1, true},
                      GroupCase{"turned and scaled down", -0.8f, 0.97f, 1224, 120, 3, false}));

class PlacementDuelParts : public ::testing::TestWithParam<GroupCase> {};

// The turn and scale searches weigh their placement against the best
// unmoved one on the whole picture and on its 3 x 3 parts from one pass:
// every sample lies on one part, so the parts' duels add up to the whole
// picture's, count for count, also where a placement leaves part of the
// picture and where both move by whole pixels alone (counted in lanes).
TEST_P(PlacementDuelParts, AddUpToTheWholePicture)
{
    const GroupCase& c = GetParam();
    const int w = c.width, h = c.height;
    Codes reference, codes;
    patternCodes(w, h, 6, c.excluding, 362436069u, reference, codes);
    const float a = c.degrees * 3.14159265f / 180.0f;
    const mp_align::ScoredPlacement pairs[][2] = {
        {{a, 3, -2, c.zoom}, {0.0f, 4, -1, 1.0f}},
        {{a, 0, 0, c.zoom}, {0.0f, 0, 0, 1.0f}},
        {{0.0f, 0, 0, 1.0f}, {0.0f, 5, 7, 1.0f}},
        {{0.0f, -9, 4, 1.0f}, {0.0f, 0, 0, 1.0f}},
        {{a, w / 2, -h / 3, c.zoom}, {0.0f, 1, 1, 1.0f}},
    };
    int64_t decided = 0;
    for (const auto& pair : pairs) {
        const auto whole = mp_align::placementDuelCounts(reference.data(), codes.data(), w, h, c.step, c.excluding,
                                                         pair[0], pair[1], 1);
        const auto parts = mp_align::placementDuelCounts(reference.data(), codes.data(), w, h, c.step, c.excluding,
                                                         pair[0], pair[1], 3);
        ASSERT_EQ(whole.size(), 1u);
        ASSERT_EQ(parts.size(), 9u);
        mp_align::CodeDuel sum;
        for (const mp_align::CodeDuel& t : parts) {
            sum.wins += t.wins;
            sum.losses += t.losses;
            sum.samples += t.samples;
            for (int p = 0; p < 2; ++p)
                for (int k = 0; k < 4; ++k) {
                    sum.above[p][k] += t.above[p][k];
                    sum.below[p][k] += t.below[p][k];
                }
        }
        const mp_align::CodeDuel& d = whole.front();
        const std::string at = "offsets (" + std::to_string(pair[0].ox) + ", " + std::to_string(pair[0].oy) +
                               ") against (" + std::to_string(pair[1].ox) + ", " + std::to_string(pair[1].oy) + ")";
        EXPECT_EQ(sum.wins, d.wins) << at;
        EXPECT_EQ(sum.losses, d.losses) << at;
        EXPECT_EQ(sum.samples, d.samples) << at;
        for (int p = 0; p < 2; ++p)
            for (int k = 0; k < 4; ++k) {
                EXPECT_EQ(sum.above[p][k], d.above[p][k]) << at << ", placement " << p << ", boundary " << k;
                EXPECT_EQ(sum.below[p][k], d.below[p][k]) << at << ", placement " << p << ", boundary " << k;
            }
        EXPECT_GT(d.samples, 0) << at;
        decided += d.wins + d.losses;
    }
    // The placements disagree on samples: the duels count something.
    EXPECT_GT(decided, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Placements, PlacementDuelParts,
    ::testing::Values(GroupCase{"a turn of 0.37 degrees, every sample", 0.37f, 1.0f, 301, 202, 1, false},
                      GroupCase{"a turn of 0.8 degrees with marks, every second", -0.8f, 1.0f, 410, 250, 2, true},
                      GroupCase{"scaled up with marks, every sample", 0.0f, 1.03f, 333, 211, 1, true},
                      GroupCase{"turned and scaled down, every third", 1.3f, 0.97f, 1224, 120, 3, false}));

struct StrideCase {
    const char* label;
    int width, height;
    int step;
    bool excluding;
    int markedEvery;  // with marks: one code in markedEvery is marked (1: all but the pattern's few)
};
void PrintTo(const StrideCase& c, std::ostream* os) { *os << c.label; }

class OffsetGrid : public ::testing::TestWithParam<StrideCase> {};

// Each offset reads the rows and columns of its own phase of the grid from
// where its overlap begins; weighed a vector at a time, the counts are those
// of one column at a time, for overlaps of every length (a row's last
// columns, fewer than a vector, one by one), for grids whose step does not
// divide a vector, and for rows the reference counts densely or sparsely.
TEST_P(OffsetGrid, ThirtyTwoAtATimeCountAsOneByOne)
{
    const StrideCase& c = GetParam();
    const int w = c.width, h = c.height;
    Xorshift next{521288629u};
    Codes reference(size_t(w) * h), codes(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned char level = (unsigned char)(((x / 5) + (y / 4) * 3) % 4);
            const size_t at = size_t(y) * w + x;
            // Some rows marked densely, others sparsely.
            const int every = y % 3 == 0 ? c.markedEvery : c.markedEvery * 7;
            reference[at] = c.excluding && next() % (unsigned)every == 0 ? mp_align::kExcludedReference : level;
            codes[at] = c.excluding && next() % 5 == 0 ? mp_align::kExcludedCandidate
                                                       : (next() % 6 == 0 ? (unsigned char)(next() % 4) : level);
        }
    std::vector<std::pair<int, int>> offsets;
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx)
            offsets.emplace_back(dx, dy);
    for (const auto& o : {std::pair{17, -11}, std::pair{-45, 44}, std::pair{w - 40, 3}, std::pair{-(w - 33), -2},
                          std::pair{w - 31, 0}, std::pair{5, h - 2}})
        offsets.push_back(o);
    const auto wide = mp_align::offsetScores(reference.data(), codes.data(), w, h, c.step, c.excluding, offsets, true);
    const auto narrow =
        mp_align::offsetScores(reference.data(), codes.data(), w, h, c.step, c.excluding, offsets, false);
    ASSERT_EQ(wide.size(), offsets.size());
    ASSERT_EQ(narrow.size(), offsets.size());
    int64_t spread = 0;
    for (size_t k = 0; k < offsets.size(); ++k) {
        EXPECT_EQ(wide[k], narrow[k]) << "offset (" << offsets[k].first << ", " << offsets[k].second << ")";
        spread = std::max(spread, std::abs(narrow[k].first - narrow[24].first));
    }
    // The offsets score apart, and in place the pattern matches.
    EXPECT_GT(spread, 0);
    EXPECT_GT(narrow[24].first, 0);
}

INSTANTIATE_TEST_SUITE_P(Placements, OffsetGrid,
                         ::testing::Values(StrideCase{"every second column", 301, 97, 2, false, 1},
                                           StrideCase{"every fourth with marks", 517, 61, 4, true, 9},
                                           StrideCase{"every second, most marked", 388, 80, 2, true, 1},
                                           StrideCase{"every third with marks", 455, 70, 3, true, 4},
                                           StrideCase{"every seventh", 999, 50, 7, false, 1},
                                           StrideCase{"every eighth with marks", 640, 64, 8, true, 3}));

}  // namespace
