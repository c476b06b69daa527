// Shift, rotation and zoom searches on generated exposures moved by known amounts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "align/MP_calc_align.h"
#include "align/MP_calc_align_frame.h"
#include "blocks/MP_calc_zoom.h"
#include "SyntheticScene.h"

namespace {

using Image = std::vector<uint16_t>;
using Codes = std::vector<unsigned char>;

constexpr int W = 320, H = 240;

// Everything one search call reports.
struct Outcome {
    int result = 99;
    float before = -7.0f, after = -7.0f;
    int x0 = -1, y0 = -1, x1 = -1, y1 = -1;
    bool operator==(const Outcome& o) const
    {
        return result == o.result && before == o.before && after == o.after && x0 == o.x0 && y0 == o.y0 &&
               x1 == o.x1 && y1 == o.y1;
    }
};

enum class Search { Shift, Rotate, Zoom };
void PrintTo(Search s, std::ostream* os)
{
    *os << (s == Search::Shift ? "Shift" : s == Search::Rotate ? "Rotate" : "Zoom");
}

class AlignSearch : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        ::testing::internal::CaptureStdout();
        MP_UI_SetAlignQualityValues(1);
        MP_UI_CalcZoomTable(1);
        ::testing::internal::GetCapturedStdout();
        reference = synthetic::render(scene, W, H);
        refCodes = synthetic::referenceCodes(reference, W, H);
    }

    Image exposure(const synthetic::View& view, float ev, float noise = 0.0f) const
    {
        return synthetic::render(scene, W, H, view, ev, noise);
    }

    // Runs one search; the rectangle starts as the caller's (0, 0, W, H).
    Outcome run(Search s, Image& img, int interpolation = 1, unsigned char* scratch = nullptr) const
    {
        Outcome o;
        o.x0 = 0, o.y0 = 0, o.x1 = W, o.y1 = H;
        const unsigned short* refImg = reference.data();
        const unsigned char* rc = refCodes.data();
        switch (s) {
        case Search::Shift:
            o.result = MP_UI_buildAlignmentScroll(scratch, refImg, img.data(), W, H, &o.before, 1.0f, 1.0f, &o.after,
                                                  &o.x0, &o.y0, &o.x1, &o.y1, rc);
            break;
        case Search::Rotate:
            o.result = MP_UI_buildAlignmentRotate(1, scratch, refImg, img.data(), W, H, 1.0f, 1.0f, 0.9f,
                                                  interpolation, &o.before, &o.after, &o.x0, &o.y0, &o.x1, &o.y1, rc);
            break;
        case Search::Zoom:
            o.result = MP_UI_buildAlignmentZoom(1, scratch, refImg, img.data(), W, H, 1.0f, 1.0f, interpolation,
                                                &o.before, &o.after, &o.x0, &o.y0, &o.x1, &o.y1, rc);
            break;
        }
        return o;
    }

    // Congruence of an exposure with the unmoved exposure of the same brightness.
    float congruenceWithTruth(const Image& img, float ev) const
    {
        Image truth = exposure({}, ev);
        return MP_UI_CalcImageCongruence(img.data(), truth.data(), W, H);
    }

    synthetic::Scene scene;
    Image reference;
    Codes refCodes;
};

// ---- shift ----------------------------------------------------------------------------

// The clamped shift the search applies: T(x, y) = image(x + dx, y + dy).
Image shiftedCopy(const Image& img, int dx, int dy)
{
    Image out(img.size());
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            for (int c = 0; c < 3; ++c)
                out[((size_t)y * W + x) * 3 + c] =
                    img[((size_t)std::clamp(y + dy, 0, H - 1) * W + std::clamp(x + dx, 0, W - 1)) * 3 + c];
    return out;
}

struct ShiftCase {
    int dx, dy;
    float ev, noise;
};
void PrintTo(const ShiftCase& c, std::ostream* os) { *os << "shift " << c.dx << "," << c.dy << " ev " << c.ev; }


class ShiftRecovery : public AlignSearch, public ::testing::WithParamInterface<ShiftCase> {};

TEST_P(ShiftRecovery, FindsTheExactOffsetAndItsRectangle)
{
    const ShiftCase c = GetParam();
    const Image moved = exposure({(float)c.dx, (float)c.dy}, c.ev, c.noise);
    Image img = moved;
    const Outcome o = run(Search::Shift, img);
    ASSERT_EQ(o.result, 0);
    EXPECT_GT(o.after, o.before + 0.001f);
    EXPECT_EQ(img, shiftedCopy(moved, c.dx, c.dy));
    EXPECT_EQ(o.x0, -c.dx);
    EXPECT_EQ(o.y0, -c.dy);
    EXPECT_EQ(o.x1, W - c.dx);
    EXPECT_EQ(o.y1, H - c.dy);
}

INSTANTIATE_TEST_SUITE_P(Offsets, ShiftRecovery,
                         ::testing::Values(ShiftCase{3, -5, 1.0f, 0.0f}, ShiftCase{-7, 2, -1.5f, 0.01f},
                                           ShiftCase{0, 4, 2.0f, 0.0f}, ShiftCase{12, -9, 0.5f, 0.02f},
                                           ShiftCase{-20, 0, -1.0f, 0.0f}));

TEST_F(AlignSearch, ShiftWithAndWithoutScratchAgree)
{
    const Image moved = exposure({5.0f, -3.0f}, 1.0f);
    Image a = moved, b = moved;
    std::vector<unsigned char> scratch((size_t)8 * W * H, 0xCD);
    const Outcome withScratch = run(Search::Shift, a, 1, scratch.data());
    const Outcome allocated = run(Search::Shift, b);
    EXPECT_EQ(withScratch.result, 0);
    EXPECT_TRUE(withScratch == allocated);
    EXPECT_EQ(a, b);
}

TEST_F(AlignSearch, RadiusScaleZeroOnlyTriesTheIdentity)
{
    Image img = exposure({6.0f, 0.0f}, 1.0f);
    const Image before = img;
    Outcome o;
    o.result = MP_UI_buildAlignmentScroll(nullptr, reference.data(), img.data(), W, H, &o.before, 1.0f, 0.0f,
                                          &o.after, &o.x0, &o.y0, &o.x1, &o.y1, refCodes.data());
    EXPECT_EQ(o.result, MP_ALIGN_NOIMPROVEMENT);
    EXPECT_EQ(img, before);
}

TEST_F(AlignSearch, AcceptanceNeedsTheMinimumEquality)
{
    Image img = exposure({4.0f, 4.0f}, 1.0f);
    const Image before = img;
    MP_def_pic_min_equality = 2.0f;
    const Outcome o = run(Search::Shift, img);
    EXPECT_EQ(o.result, MP_ALIGN_NOIMPROVEMENT);
    EXPECT_GT(o.after, o.before);  // found and measured, but refused
    EXPECT_EQ(img, before);
    EXPECT_EQ(o.x0, 0);
    EXPECT_EQ(o.x1, W);
}

// A caller that weighs every searched move again by a check of its own lifts
// the least equality from the shift and turn searches (a dark frame's codes
// may agree with the master's on less than half of the picture wherever it
// stands), not from the scale search, and only while its scope lives.
struct CheckedCase {
    Search search;
    synthetic::View view;
    bool taken;
};
void PrintTo(const CheckedCase& c, std::ostream* os) { PrintTo(c.search, os); }

class CheckedSearches : public AlignSearch, public ::testing::WithParamInterface<CheckedCase> {};

TEST_P(CheckedSearches, TakeTheMoveBelowTheLeastEqualityWhileTheCallerChecks)
{
    const CheckedCase c = GetParam();
    Image img = exposure(c.view, 1.0f);
    const Image before = img;
    MP_def_pic_min_equality = 2.0f;  // no congruence reaches it
    Outcome o;
    {
        const MP_AlignCheckedScope checked;
        EXPECT_TRUE(MP_AlignSearchesChecked());
        o = run(c.search, img);
    }
    EXPECT_FALSE(MP_AlignSearchesChecked());
    EXPECT_GT(o.after, o.before);
    EXPECT_EQ(o.result, c.taken ? MP_ALIGN_OK : MP_ALIGN_NOIMPROVEMENT);
    EXPECT_EQ(img != before, c.taken);
    // Outside the scope the same move is refused again.
    Image again = before;
    EXPECT_EQ(run(c.search, again).result, MP_ALIGN_NOIMPROVEMENT);
    EXPECT_EQ(again, before);
}

INSTANTIATE_TEST_SUITE_P(Searches, CheckedSearches,
                         ::testing::Values(CheckedCase{Search::Shift, {4.0f, 4.0f}, true},
                                           CheckedCase{Search::Rotate, {0.0f, 0.0f, 1.8f}, true},
                                           CheckedCase{Search::Zoom, {0.0f, 0.0f, 0.0f, 1.03f}, false}));

// ---- result codes common to the searches ------------------------------------------------

struct CodeCase {
    Search search;
    const char* picture;  // "same", "black", "grey", "unmoved"
    int result;
    bool beforeWritten;
    bool searched;  // a transformation may have been found and measured
};
void PrintTo(const CodeCase& c, std::ostream* os) { *os << (int)c.search << " " << c.picture; }


class SearchCodes : public AlignSearch, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(SearchCodes, ResultCodeAndUntouchedImage)
{
    const CodeCase c = GetParam();
    const std::string p = c.picture;
    Image img = p == "same"    ? reference
                : p == "black" ? fixtures::uniformRGB(W, H, 0, 0, 0)
                : p == "grey"  ? fixtures::uniformRGB(W, H, 30000, 30000, 30000)
                               : exposure({}, 1.5f, 0.04f);
    const Image original = img;
    const Outcome o = run(c.search, img);
    EXPECT_EQ(o.result, c.result);
    EXPECT_EQ(img, original);
    if (!c.searched) {
        EXPECT_EQ(o.after, -7.0f);  // no transformation was measured
    }
    EXPECT_EQ(o.before != -7.0f, c.beforeWritten);
    EXPECT_EQ(o.x0, 0);
    EXPECT_EQ(o.y0, 0);
    EXPECT_EQ(o.x1, W);
    EXPECT_EQ(o.y1, H);
    if (p == "same") {
        EXPECT_EQ(o.before, 1.0f);  // sides are multiples of four
    }
    if (p == "unmoved") {
        EXPECT_LT(o.before, MP_def_pic_percentil_for_equal);
    }
}

// A grey picture passes the rotation's and zoom's start (no flatness test);
// whatever they find in it cannot be accepted. An unmoved exposure has its
// best candidate at the identity, which is never measured.
INSTANTIATE_TEST_SUITE_P(
    Pictures, SearchCodes,
    ::testing::Values(CodeCase{Search::Shift, "same", MP_ALIGN_ALREADYEQUAL, true, false},
                      CodeCase{Search::Rotate, "same", MP_ALIGN_ALREADYEQUAL, true, false},
                      CodeCase{Search::Zoom, "same", MP_ALIGN_ALREADYEQUAL, true, false},
                      CodeCase{Search::Shift, "black", MP_ALIGN_NOINFORMATION, false, false},
                      CodeCase{Search::Rotate, "black", MP_ALIGN_NOINFORMATION, false, false},
                      CodeCase{Search::Zoom, "black", MP_ALIGN_NOINFORMATION, false, false},
                      CodeCase{Search::Shift, "grey", MP_ALIGN_NOINFORMATION, false, false},
                      CodeCase{Search::Rotate, "grey", MP_ALIGN_NOIMPROVEMENT, true, true},
                      CodeCase{Search::Zoom, "grey", MP_ALIGN_NOIMPROVEMENT, true, true},
                      CodeCase{Search::Shift, "unmoved", MP_ALIGN_NOIMPROVEMENT, true, false},
                      CodeCase{Search::Rotate, "unmoved", MP_ALIGN_NOIMPROVEMENT, true, false},
                      CodeCase{Search::Zoom, "unmoved", MP_ALIGN_NOIMPROVEMENT, true, false}));

class SearchArguments : public AlignSearch, public ::testing::WithParamInterface<Search> {
protected:
    int call(const unsigned short* ref, unsigned short* img, const unsigned char* codes)
    {
        Outcome n;
        switch (GetParam()) {
        case Search::Shift:
            return MP_UI_buildAlignmentScroll(nullptr, ref, img, W, H, &n.before, 1, 1, &n.after, &n.x0, &n.y0,
                                              &n.x1, &n.y1, codes);
        case Search::Rotate:
            return MP_UI_buildAlignmentRotate(1, nullptr, ref, img, W, H, 1, 1, 1, 1, &n.before, &n.after, &n.x0,
                                              &n.y0, &n.x1, &n.y1, codes);
        case Search::Zoom:
            return MP_UI_buildAlignmentZoom(1, nullptr, ref, img, W, H, 1, 1, 1, &n.before, &n.after, &n.x0, &n.y0,
                                            &n.x1, &n.y1, codes);
        }
        return 99;
    }
};

TEST_P(SearchArguments, NullPointersAndShortMemory)
{
    Image img = exposure({3.0f, 3.0f}, 1.0f);
    const Image original = img;
    EXPECT_EQ(call(reference.data(), nullptr, refCodes.data()), MP_ALIGN_NOIMAGE);
    EXPECT_EQ(call(nullptr, img.data(), refCodes.data()), MP_ALIGN_NOIMAGE);
    EXPECT_EQ(call(reference.data(), img.data(), nullptr), MP_ALIGN_NOMEMORY);
    // The work buffers (8 x W x H bytes) cannot be had.
    const uint64_t saved = MP_GetAllocationLimit();
    MP_SetAllocationLimit((uint64_t)8 * W * H - 1);
    const int r = call(reference.data(), img.data(), refCodes.data());
    MP_SetAllocationLimit(saved);
    EXPECT_EQ(r, MP_ALIGN_NOMEMORY);
    EXPECT_EQ(img, original);
}

INSTANTIATE_TEST_SUITE_P(All, SearchArguments, ::testing::Values(Search::Shift, Search::Rotate, Search::Zoom));

// A frame of another scene shares no detail with the reference: whatever a
// search finds best there, the full-resolution codes do not confirm it, so
// the frame stays as it was and the search says it found nothing.
class UnrelatedFrame : public AlignSearch, public ::testing::WithParamInterface<Search> {};

TEST_P(UnrelatedFrame, StaysWhereItIs)
{
    const synthetic::Scene other(99);
    for (const float ev : {-1.0f, 0.0f, 1.5f}) {
        Image img = synthetic::render(other, W, H, {4.0f, -3.0f}, ev, 0.01f);
        const Image original = img;
        ::testing::internal::CaptureStdout();
        const Outcome o = run(GetParam(), img);
        const std::string log = ::testing::internal::GetCapturedStdout();
        SCOPED_TRACE(log);
        EXPECT_EQ(o.result, MP_ALIGN_NOIMPROVEMENT) << ev << " EV";
        EXPECT_EQ(img, original) << ev << " EV";
        EXPECT_EQ(o.x0, 0);
        EXPECT_EQ(o.y0, 0);
        EXPECT_EQ(o.x1, W);
        EXPECT_EQ(o.y1, H);
        // The log says that the frame stays: nothing found, or what was
        // found and why it was not taken.
        EXPECT_TRUE(log.find("found\n") != std::string::npos || log.find("frame left") != std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(All, UnrelatedFrame, ::testing::Values(Search::Shift, Search::Rotate, Search::Zoom));

// ---- rotation ----------------------------------------------------------------------------

struct RotationCase {
    float degrees;  // on the quality-1 angle grid: 5 * (v / 10)^2
    float ev;
    int interpolation;
    float x0, y0, x1, y1;  // the inner rectangle of the frame turned about the centre
};
void PrintTo(const RotationCase& c, std::ostream* os) { *os << c.degrees << " degrees, interpolation " << c.interpolation; }


class RotationRecovery : public AlignSearch, public ::testing::WithParamInterface<RotationCase> {};

TEST_P(RotationRecovery, FindsTheAngle)
{
    const RotationCase c = GetParam();
    synthetic::View view;
    view.angleDeg = c.degrees;
    Image img = exposure(view, c.ev);
    const Outcome o = run(Search::Rotate, img, c.interpolation);
    ASSERT_EQ(o.result, 0);
    EXPECT_GT(o.after, o.before + 0.001f);
    // The rectangle is the turned frame's inner one rounded inwards: it keeps
    // no pixel the turn uncovered and gives away less than one on each side.
    // A turn found within 0.05 degree moves the corners by under 0.2 pixel.
    constexpr float kAngleSlack = 0.2f;
    EXPECT_GE(o.x0, c.x0 - kAngleSlack);
    EXPECT_GE(o.y0, c.y0 - kAngleSlack);
    EXPECT_LE(o.x1, c.x1 + kAngleSlack);
    EXPECT_LE(o.y1, c.y1 + kAngleSlack);
    EXPECT_LT(o.x0, c.x0 + 1.0f + kAngleSlack);
    EXPECT_LT(o.y0, c.y0 + 1.0f + kAngleSlack);
    EXPECT_GT(o.x1, c.x1 - 1.0f - kAngleSlack);
    EXPECT_GT(o.y1, c.y1 - 1.0f - kAngleSlack);
    // Turned back, the picture agrees with the unturned exposure.
    Image turned = exposure(view, c.ev);
    EXPECT_GT(congruenceWithTruth(img, c.ev), congruenceWithTruth(turned, c.ev) + 0.05f);
}

// The sign of the angle does not change the rectangle.
INSTANTIATE_TEST_SUITE_P(Angles, RotationRecovery,
                         ::testing::Values(RotationCase{1.8f, 1.0f, 1, 3.85f, 5.08f, 316.15f, 234.92f},
                                           RotationCase{-1.8f, -1.0f, 1, 3.85f, 5.08f, 316.15f, 234.92f},
                                           RotationCase{0.8f, 0.5f, 0, 1.69f, 2.25f, 318.31f, 237.75f},
                                           RotationCase{-0.8f, 1.5f, 0, 1.69f, 2.25f, 318.31f, 237.75f},
                                           // Between the grid's 1.25 and 1.8 degrees, a quarter of a degree
                                           // from either: the window of finer angles, scored on every third
                                           // angle first, has to find it far from its middle.
                                           RotationCase{1.53f, 1.0f, 1, 3.26f, 4.32f, 316.74f, 235.68f},
                                           RotationCase{-1.53f, -0.5f, 0, 3.26f, 4.32f, 316.74f, 235.68f}));

TEST_F(AlignSearch, RotatedPictureKeepsItsOwnCornersOutsideTheSource)
{
    synthetic::View view;
    view.angleDeg = 1.8f;
    const Image rotated = exposure(view, 1.0f);
    Image img = rotated;
    ASSERT_EQ(run(Search::Rotate, img, 0).result, 0);
    // The top-left corner's source lies outside the picture: it keeps its pixel.
    EXPECT_EQ(img[0], rotated[0]);
    EXPECT_EQ(img[1], rotated[1]);
    EXPECT_EQ(img[2], rotated[2]);
    EXPECT_NE(img, rotated);
}

TEST_F(AlignSearch, RotationScorerCountsAgainstTheNominalSamples)
{
    // 320 / 100 gives every third column: 107 sampled columns, but the nominal
    // count uses 320 / 3 = 106, so two uniform code images score above 1.
    const Codes uniform((size_t)W * H, 2);
    float table[MP_ALIGN_TABLE_SIZE][2];
    const float s = MP_buildAlignmentRotateSingle(table, uniform.data(), uniform.data(), W, H, 0.0f, W * 0.5f,
                                                  H * 0.5f, 0.0f);
    EXPECT_EQ(s, (107.0f * 120.0f) / (106.0f * 240.0f / 2.0f));
}

TEST_F(AlignSearch, ScorersGiveTheSameWithAndWithoutTablesAndBounds)
{
    synthetic::View view;
    view.angleDeg = 1.0f;
    view.zoom = 1.01f;
    const Codes codes = synthetic::referenceCodes(exposure(view, 1.0f), W, H);
    static float rtable[MP_ALIGN_TABLE_SIZE][2];
    static int ztable[MP_ALIGN_TABLE_SIZE];
    const float cases[][3] = {{0.01f, 160.0f, 120.0f}, {-0.03f, 100.0f, 150.0f}, {0.02f, 250.0f, 40.0f}};
    // Plain matches, and the +1/-1 of an exposure with marks.
    for (const bool excluding : {false, true})
        for (const auto& c : cases) {
            SCOPED_TRACE(excluding);
            const float r1 = MP_buildAlignmentRotateSingle(rtable, refCodes.data(), codes.data(), W, H, c[0], c[1],
                                                           c[2], 0, excluding);
            const float r2 = MP_buildAlignmentRotateSingle(nullptr, refCodes.data(), codes.data(), W, H, c[0], c[1],
                                                           c[2], 0, excluding);
            EXPECT_EQ(r1, r2);
            const float z = 1.0f + c[0];
            const float z1 =
                MP_buildAlignmentZoomSingle(ztable, refCodes.data(), codes.data(), W, H, z, c[1], c[2], 0, excluding);
            const float z2 =
                MP_buildAlignmentZoomSingle(nullptr, refCodes.data(), codes.data(), W, H, z, c[1], c[2], 0, excluding);
            EXPECT_EQ(z1, z2);
            // A bound only stops candidates that could not beat it.
            for (float bound : {r1 - 0.01f, r1, r1 + 0.01f}) {
                const float b = MP_buildAlignmentRotateSingle(rtable, refCodes.data(), codes.data(), W, H, c[0], c[1],
                                                              c[2], bound, excluding);
                EXPECT_EQ(b > bound, r1 > bound);
                if (r1 > bound) {
                    EXPECT_EQ(b, r1);
                }
            }
            for (float bound : {z1 - 0.01f, z1, z1 + 0.01f, 0.5f * z1}) {
                const float b = MP_buildAlignmentZoomSingle(ztable, refCodes.data(), codes.data(), W, H, z, c[1], c[2],
                                                            bound, excluding);
                EXPECT_EQ(b > bound, z1 > bound);
                if (z1 > bound) {
                    EXPECT_EQ(b, z1);
                }
            }
        }
}

struct WideCase {
    int width;
    bool tableUsed;
};
void PrintTo(const WideCase& c, std::ostream* os) { *os << "width " << c.width; }


class ScorerTableBound : public EngineTest, public ::testing::WithParamInterface<WideCase> {};

TEST_P(ScorerTableBound, WidePicturesComputeOffsetsPerSample)
{
    ::testing::internal::CaptureStdout();
    MP_UI_SetAlignQualityValues(1);
    ::testing::internal::GetCapturedStdout();
    const int w = GetParam().width, h = 8;
    Codes a((size_t)w * h);
    for (size_t i = 0; i < a.size(); ++i)
        a[i] = (unsigned char)((i / 7) & 3);
    std::vector<float> rtable(2 * MP_ALIGN_TABLE_SIZE, -1.0f);
    std::vector<int> ztable(MP_ALIGN_TABLE_SIZE, -1);
    const float r = MP_buildAlignmentRotateSingle((float(*)[2])rtable.data(), a.data(), a.data(), w, h, 0.0f,
                                                  w * 0.5f, h * 0.5f, 0.0f);
    const float z = MP_buildAlignmentZoomSingle(ztable.data(), a.data(), a.data(), w, h, 1.0f, w * 0.5f, h * 0.5f, 0.0f);
    EXPECT_GE(r, 1.0f);
    EXPECT_EQ(z, 1.0f);
    const bool rotationTable = rtable[2] != -1.0f, zoomTable = ztable[1] != -1;
    EXPECT_EQ(rotationTable, GetParam().tableUsed);
    EXPECT_EQ(zoomTable, GetParam().tableUsed);
    // The table was never written past its capacity (the vector would not tell;
    // the sanitizer build would).
}

INSTANTIATE_TEST_SUITE_P(Widths, ScorerTableBound,
                         ::testing::Values(WideCase{29999, true}, WideCase{30000, false}, WideCase{30001, false}));

TEST_F(AlignSearch, WidePictureSearchesRunPerSample)
{
    // A 30000-wide strip turned a little: the searches must work without tables.
    const int w = 30000, h = 16;
    Image ref = synthetic::render(scene, w, h);
    Codes codes = synthetic::referenceCodes(ref, w, h);
    synthetic::View view;
    view.zoom = 1.01f;
    for (Search s : {Search::Rotate, Search::Zoom}) {
        Image img = synthetic::render(scene, w, h, view, 1.0f);
        Outcome o;
        o.result = s == Search::Rotate
                       ? MP_UI_buildAlignmentRotate(1, nullptr, ref.data(), img.data(), w, h, 1, 1, 1, 1, &o.before,
                                                    &o.after, &o.x0, &o.y0, &o.x1, &o.y1, codes.data())
                       : MP_UI_buildAlignmentZoom(1, nullptr, ref.data(), img.data(), w, h, 1, 1, 1, &o.before,
                                                  &o.after, &o.x0, &o.y0, &o.x1, &o.y1, codes.data());
        EXPECT_TRUE(o.result == 0 || o.result == MP_ALIGN_NOIMPROVEMENT) << o.result;
        EXPECT_GE(o.before, 0.0f);
    }
}

// ---- zoom ---------------------------------------------------------------------------------

struct ZoomCase {
    float zoom;  // on the quality-1 grid: 1 -/+ k * 0.005
    float ev;
    int interpolation;
};
void PrintTo(const ZoomCase& c, std::ostream* os) { *os << "zoom " << c.zoom << ", interpolation " << c.interpolation; }


class ZoomRecovery : public AlignSearch, public ::testing::WithParamInterface<ZoomCase> {};

TEST_P(ZoomRecovery, FindsTheScaleWithinAStep)
{
    const ZoomCase c = GetParam();
    synthetic::View view;
    view.zoom = c.zoom;
    Image img = exposure(view, c.ev);
    Outcome o = run(Search::Zoom, img, c.interpolation);
    ASSERT_EQ(o.result, 0);
    EXPECT_GT(o.after, o.before + 0.001f);
    if (c.zoom > 1.0f) {
        // The rectangle loses trunc(cx (z - 1)) + trunc((W - cx) (z - 1))
        // columns, so W (z - 1) lies within two of the lost count; likewise
        // for the rows. The zooms both allow must come within a coarse step
        // (0.005) of the truth.
        const int lostX = W - (o.x1 - o.x0), lostY = H - (o.y1 - o.y0);
        const float low = std::max(1.0f + (float)lostX / W, 1.0f + (float)lostY / H);
        const float high = std::min(1.0f + (float)(lostX + 2) / W, 1.0f + (float)(lostY + 2) / H);
        EXPECT_LE(low, c.zoom + 0.005f);
        EXPECT_GE(high, c.zoom - 0.005f);
        EXPECT_GT(o.x0, 0);
        EXPECT_GT(o.y0, 0);
    } else {
        // A reduction leaves the caller's rectangle as it was.
        EXPECT_EQ(o.x0, 0);
        EXPECT_EQ(o.y0, 0);
        EXPECT_EQ(o.x1, W);
        EXPECT_EQ(o.y1, H);
    }
    Image scaled = exposure(view, c.ev);
    EXPECT_GT(congruenceWithTruth(img, c.ev), congruenceWithTruth(scaled, c.ev) + 0.05f);
}

// The last three are mostly clipped or crushed: scored only where both
// pictures hold detail.
INSTANTIATE_TEST_SUITE_P(Scales, ZoomRecovery,
                         ::testing::Values(ZoomCase{1.02f, 1.0f, 1}, ZoomCase{1.035f, -1.0f, 0},
                                           ZoomCase{0.98f, 0.5f, 1}, ZoomCase{0.97f, 1.5f, 0},
                                           ZoomCase{1.02f, 3.0f, 1}, ZoomCase{1.02f, 4.0f, 1},
                                           ZoomCase{1.03f, -4.0f, 1}));

TEST_F(AlignSearch, ZoomScorerAtIdentityMatchesEverySample)
{
    static int table[MP_ALIGN_TABLE_SIZE];
    EXPECT_EQ(MP_buildAlignmentZoomSingle(table, refCodes.data(), refCodes.data(), W, H, 1.0f, W * 0.5f, H * 0.5f, 0),
              1.0f);
}

// ---- tuning options the quality table leaves off ----------------------------------------

TEST_F(AlignSearch, SelfCongruenceTakesBeforeAndAfterFromTheScorer)
{
    synthetic::View view;
    view.angleDeg = 1.8f;
    const Image turned = exposure(view, 1.0f);
    const Codes codes = synthetic::referenceCodes(turned, W, H);
    static float table[MP_ALIGN_TABLE_SIZE][2];
    const float baseline =
        MP_buildAlignmentRotateSingle(table, refCodes.data(), codes.data(), W, H, 0.0f, W * 0.5f, H * 0.5f, 0.0f);
    MP_align_use_self_congruence = 1;
    Image img = turned;
    const Outcome o = run(Search::Rotate, img);
    EXPECT_EQ(o.result, 0);
    EXPECT_EQ(o.before, baseline);
    EXPECT_GT(o.after, o.before);
    // After is the scorer's value of the turn found, which the search
    // finds finer than the grid: at least as good as the grid's angle.
    EXPECT_GE(o.after, MP_buildAlignmentRotateSingle(table, refCodes.data(), codes.data(), W, H,
                                                     0.6f * 0.6f * (5.0f / 180.0f) * 3.14159265f, W * 0.5f,
                                                     H * 0.5f, 0.0f) - 0.01f);
}

struct OptionCase {
    Search search;
    int pass;
    bool reduce, predict;
};

void PrintTo(const OptionCase& c, std::ostream* os)
{
    *os << (int)c.search << " pass " << c.pass << (c.reduce ? " reduced" : "") << (c.predict ? " predicted" : "");
}

class SearchOptions : public AlignSearch, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(SearchOptions, CentredMovesAreStillFound)
{
    // Fewer centre steps in later passes, and the zoom's direction decided
    // first: a move about the picture centre is found either way.
    const OptionCase c = GetParam();
    MP_align_pass_reduce = c.reduce ? 1 : 0;
    MP_align_zoom_predict_direction = c.predict ? 1 : 0;
    synthetic::View view;
    if (c.search == Search::Rotate)
        view.angleDeg = -1.8f;
    else
        view.zoom = 1.02f;
    Image img = exposure(view, 0.5f);
    Outcome o;
    o.result = c.search == Search::Rotate
                   ? MP_UI_buildAlignmentRotate(c.pass, nullptr, reference.data(), img.data(), W, H, 1, 1, 1, 1,
                                                &o.before, &o.after, &o.x0, &o.y0, &o.x1, &o.y1, refCodes.data())
                   : MP_UI_buildAlignmentZoom(c.pass, nullptr, reference.data(), img.data(), W, H, 1, 1, 1, &o.before,
                                              &o.after, &o.x0, &o.y0, &o.x1, &o.y1, refCodes.data());
    EXPECT_EQ(o.result, 0);
    EXPECT_GT(o.after, o.before + 0.001f);
}

INSTANTIATE_TEST_SUITE_P(Options, SearchOptions,
                         ::testing::Values(OptionCase{Search::Rotate, 3, true, false},
                                           OptionCase{Search::Rotate, 9, true, false},
                                           OptionCase{Search::Zoom, 4, true, false},
                                           OptionCase{Search::Zoom, 1, false, true},
                                           OptionCase{Search::Zoom, 2, true, true}));

// ---- many searches at once ----------------------------------------------------------------

TEST_F(AlignSearch, ConcurrentSearchesMatchSequentialOnes)
{
    struct Job {
        Search search;
        synthetic::View view;
        float ev;
        bool ownScratch;
    };
    std::vector<Job> jobs;
    for (int i = 0; i < 9; ++i) {
        synthetic::View v;
        const Search s = (Search)(i % 3);
        if (s == Search::Shift) v.shiftX = (float)(i - 4), v.shiftY = 3.0f;
        if (s == Search::Rotate) v.angleDeg = i < 4 ? 1.8f : -0.8f;
        if (s == Search::Zoom) v.zoom = i < 4 ? 1.02f : 0.98f;
        jobs.push_back({s, v, -1.5f + 0.4f * i, (i & 1) != 0});
    }
    const size_t n = jobs.size();
    std::vector<Image> seqImg(n), parImg(n);
    std::vector<Outcome> seq(n), par(n);
    std::vector<std::vector<unsigned char>> scratch(n);
    for (size_t i = 0; i < n; ++i) {
        seqImg[i] = parImg[i] = exposure(jobs[i].view, jobs[i].ev);
        if (jobs[i].ownScratch)
            scratch[i].resize((size_t)8 * W * H);
    }
    for (size_t i = 0; i < n; ++i)
        seq[i] = run(jobs[i].search, seqImg[i], 1, jobs[i].ownScratch ? scratch[i].data() : nullptr);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < n; ++i)
        threads.emplace_back([&, i] {
            par[i] = run(jobs[i].search, parImg[i], 1, jobs[i].ownScratch ? scratch[i].data() : nullptr);
        });
    for (auto& t : threads)
        t.join();
    for (size_t i = 0; i < n; ++i) {
        EXPECT_EQ(seq[i].result, 0) << i;
        EXPECT_TRUE(seq[i] == par[i]) << i;
        EXPECT_EQ(seqImg[i], parImg[i]) << i;
    }
}

}  // namespace

// The codes both pictures count and those that match among them, side by
// side, are the counts sample by sample: for stretches shorter than, as long
// as and longer than a vector, long enough to fill the byte counts more than
// once, codes left out by either side (and both), and every code matching.
TEST(MarkedCodes, CountAsSampleBySample)
{
    std::mt19937 random(2912);
    const int most = 32 * 600 + 45;
    std::vector<unsigned char> r((size_t)most), c((size_t)most);
    for (int mode = 0; mode < 3; ++mode) {
        for (int i = 0; i < most; ++i) {
            const unsigned char code = mode == 1 && random() % 2 ? (unsigned char)0xFD : (unsigned char)(random() % 6);
            r[(size_t)i] = random() % 5 == 0 ? mp_align::kExcludedReference : code;
            c[(size_t)i] = mode == 2 ? r[(size_t)i]  // every counted code matches
                           : random() % 5 == 0 ? mp_align::kExcludedCandidate
                           : mode == 1 ? (unsigned char)0xFD  // the last code counted
                                       : (unsigned char)(random() % 6);
        }
        for (int n : {0, 1, 31, 32, 33, 255 * 32, 255 * 32 + 1, most}) {
            for (int start : {0, 7}) {
                const int len = std::min(n, most - start);
                int64_t matches = 5, counted = 9;  // added to
                mp_align::markedCodes(r.data() + start, c.data() + start, len, matches, counted);
                int64_t m = 5, k = 9;
                for (int i = start; i < start + len; ++i) {
                    const bool both = mp_align::counted(r[(size_t)i], c[(size_t)i]);
                    k += both;
                    m += both && r[(size_t)i] == c[(size_t)i];
                }
                EXPECT_EQ(matches, m) << "mode " << mode << ", " << len << " codes from " << start;
                EXPECT_EQ(counted, k) << "mode " << mode << ", " << len << " codes from " << start;
            }
        }
    }
}

// A duel of two candidates' codes counts, in the vector lanes and in the
// rest, exactly what it counts sample by sample: with and without marks, on
// every column and on a sparser grid, with codes above the last boundary,
// in stretches around the vector's width and off its alignment.
TEST(DuelCodes, CountAsSampleBySample)
{
    std::mt19937 random(7141);
    const int most = 32 * 40 + 19;
    std::vector<unsigned char> r((size_t)most), a((size_t)most), b((size_t)most), sampled((size_t)most);
    auto code = [&](bool marks) {
        const unsigned v = random() % 12;
        if (marks && v == 0)
            return mp_align::kExcludedReference;
        if (marks && v == 1)
            return mp_align::kExcludedCandidate;
        return (unsigned char)(v == 2 ? 0xFD : v % 6);  // also codes above the last boundary, 3
    };
    for (const bool excluding : {false, true}) {
        for (const int step : {1, 3}) {
            for (int i = 0; i < most; ++i) {
                r[(size_t)i] = code(excluding);
                // Mostly agreeing, as placements near the right one do.
                a[(size_t)i] = random() % 3 ? r[(size_t)i] : code(excluding);
                b[(size_t)i] = random() % 2 ? r[(size_t)i] : code(excluding);
                sampled[(size_t)i] = i % step == 0 ? 0xFF : 0;
            }
            for (const int n : {0, 1, 31, 32, 33, 64, 95, most - 7}) {
                for (const int start : {0, 7}) {
                    const int len = std::min(n, most - start);
                    mp_align::CodeDuel got;
                    got.wins = 3;  // added to
                    mp_align::duelCodes(excluding, r.data() + start, a.data() + start, b.data() + start,
                                        sampled.data() + start, len, got);
                    mp_align::CodeDuel want;
                    want.wins = 3;
                    for (int i = start; i < start + len; ++i) {
                        const unsigned char c = r[(size_t)i], x[2] = {a[(size_t)i], b[(size_t)i]};
                        if (!sampled[(size_t)i] ||
                            (excluding && !(mp_align::counted(c, x[0]) && mp_align::counted(c, x[1]))))
                            continue;
                        ++want.samples;
                        want.wins += c == x[0] && c != x[1];
                        want.losses += c == x[1] && c != x[0];
                        for (int p = 0; p < 2; ++p)
                            if (x[p] > c)
                                ++want.above[p][std::min<int>(x[p], 3)];
                            else if (x[p] < c)
                                ++want.below[p][std::min<int>(c, 3)];
                    }
                    const std::string where = std::string(excluding ? "marks" : "no marks") + ", step " +
                                              std::to_string(step) + ", " + std::to_string(len) + " codes from " +
                                              std::to_string(start);
                    EXPECT_EQ(got.samples, want.samples) << where;
                    EXPECT_EQ(got.wins, want.wins) << where;
                    EXPECT_EQ(got.losses, want.losses) << where;
                    for (int p = 0; p < 2; ++p)
                        for (int k = 0; k < 4; ++k) {
                            EXPECT_EQ(got.above[p][k], want.above[p][k]) << where << ", above " << p << "/" << k;
                            EXPECT_EQ(got.below[p][k], want.below[p][k]) << where << ", below " << p << "/" << k;
                        }
                }
            }
        }
    }
}

// The halving of marked codes gives each block's rounded mean of the codes
// that count, or its last mark where two or fewer count: every block of
// codes from the least to the last counted and both marks, in rows long and
// short enough to take both the vector lanes and the rest.
TEST(HalveMarkedRow, GivesTheMeanOrTheLastMark)
{
    const unsigned char values[] = {0, 1, 2, 100, 127, 128, 252, 253, mp_align::kExcludedReference,
                                    mp_align::kExcludedCandidate};
    std::vector<unsigned char> a, b;
    for (unsigned char v0 : values)
        for (unsigned char v1 : values)
            for (unsigned char v2 : values)
                for (unsigned char v3 : values) {
                    a.push_back(v0);
                    a.push_back(v1);
                    b.push_back(v2);
                    b.push_back(v3);
                }
    std::mt19937 random(912);
    for (int k = 0; k < 4000; ++k) {
        auto code = [&] { return random() % 6 == 0 ? (unsigned char)(0xFE + random() % 2) : (unsigned char)(random() % 254); };
        a.push_back(code());
        a.push_back(code());
        b.push_back(code());
        b.push_back(code());
    }
    const int blocks = int(a.size() / 2);
    for (int n : {0, 1, 15, 16, 17, 33, blocks}) {
        std::vector<unsigned char> out((size_t)n + 1, 0x5A);
        mp_align::halveMarkedRow(a.data(), b.data(), out.data(), n);
        for (int x = 0; x < n; ++x) {
            const unsigned char c[4] = {a[(size_t)(2 * x)], a[(size_t)(2 * x + 1)], b[(size_t)(2 * x)],
                                        b[(size_t)(2 * x + 1)]};
            int sum = 0, counted = 0;
            unsigned char mark = 0;
            for (unsigned char v : c) {
                if (v >= mp_align::kExcludedReference)
                    mark = v;
                else {
                    sum += v;
                    ++counted;
                }
            }
            const int want = counted <= 2 ? mark : (2 * sum + counted) / (2 * counted);
            ASSERT_EQ(int(out[(size_t)x]), want) << n << " blocks, block " << x << ": " << int(c[0]) << " " << int(c[1])
                                                 << " " << int(c[2]) << " " << int(c[3]);
        }
        EXPECT_EQ(out[(size_t)n], 0x5A) << n << " blocks: wrote past the row";
    }
}
