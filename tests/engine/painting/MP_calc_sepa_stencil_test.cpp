/*
 * Checks the stencil tool: copying a soft disc from one place of a picture to another, marking
 * forbidden discs, searching for the best matching source place, and the view that shows local
 * variation. Positions are fractions of width and height, and the radii in these tests are
 * fractions of the height. Expected pixels are mostly recalculated here with the same arithmetic,
 * so changes in rounding or in the treatment of the rim show up. The search also leaves its best
 * place per task in global arrays, which one test reads right after the call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "PrintFields.h"
#include "EngineFixture.h"
#include "KernelRecorder.h"
#include "painting/MP_calc_sepa_stencil.h"

namespace {

// The base fixture comes first, then the lookup tables; timing output is off so that it does not
// mix with the test output.
class SePaStencil : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        MP_InitLookupTables();
        MP_UI_SetShowExexcuteKernelOutput(0);
    }
};

// Index of the red value of a pixel; add 1 or 2 for green or blue. For width 40, pixel (20, 15)
// starts at (15 * 40 + 20) * 3 = 1860. The cast comes first so that the product is formed in
// size_t.
size_t at(int w, int x, int y) { return ((size_t)y * w + x) * 3; }

// Counts a pixel once however many of its channels differ. Both pictures must have the same size,
// as only the first one sets the loop's end.
int changedPixels(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b)
{
    int n = 0;
    for (size_t i = 0; i < a.size(); i += 3) n += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
    return n;
}

// ---- copy ------------------------------------------------------------------------------------

TEST_F(SePaStencil, RadiusZeroCopiesOnePixel)
{
    // Destination (0.5, 0.5) is pixel (20, 15) and source (0.25, 0.1) is pixel (10, 3). Radius 0
    // does not mean nothing to do: the centre pixel is still copied at full weight.
    const int w = 40, h = 30;
    auto src = fixtures::texturedRGB(w, h, 1);
    std::vector<uint16_t> dst((size_t)w * h * 3, 0);
    ASSERT_EQ(MP_UI_StencilCopy(w, h, dst.data(), src.data(), 0.5f, 0.5f, 0.0f, 0.25f, 0.1f), 0);
    EXPECT_EQ(changedPixels(dst, std::vector<uint16_t>(dst.size(), 0)), 1);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(dst[at(w, 20, 15) + c], src[at(w, 10, 3) + c]);
}

TEST_F(SePaStencil, DiscWeightsFallToTheRim)
{
    const int w = 64, h = 64;
    auto src = fixtures::uniformRGB(w, h, 60000, 40000, 20000);
    auto dst = fixtures::uniformRGB(w, h, 1000, 1000, 1000);
    const float radius = 10.0f / 64.0f;  // 10 pixels
    ASSERT_EQ(MP_UI_StencilCopy(w, h, dst.data(), src.data(), 0.5f, 0.5f, radius, 0.5f, 0.5f), 0);
    // Walks from the centre to the right, with distance 10 exactly on the rim and 12 outside it.
    // The rim itself is not painted, because the comparison with the squared radius is strict.
    for (int d : {0, 3, 6, 9, 10, 12}) {
        const float d2 = (float)(d * d);
        int expect = 1000;
        if (d2 < 100.0f) {
            // The weight is 1 minus the cube of the squared relative distance, in steps of 1/4096.
            // At distance 6, t is 0.36 and the weight 3904, so the result is (1000 * 192 + 60000 *
            // 3904) >> 12 = 57234. Multiplying twice by the reciprocal instead of dividing by 100
            // matters, as the truncation to int can turn on the last float bit.
            const float t = d2 * (1.0f / 10.0f) * (1.0f / 10.0f);
            const int wgt = (int)((1.0f - t * t * t) * 4096.0f);
            expect = (1000 * (4096 - wgt) + 60000 * wgt) >> 12;
        }
        EXPECT_EQ(dst[at(w, 32 + d, 32)], expect) << d;
    }
}

// A struct of the same name with other members exists in the painting-effects tests; the unnamed
// namespace keeps the two types apart when both are linked into one program.
struct SkipCase {
    const char* name;
    float dx, dy, sx, sy;
};
void PrintTo(const SkipCase& c, std::ostream* os) { printFields(os, c.name, c.dx, c.dy, c.sx, c.sy); }

class SePaStencilSkip : public SePaStencil, public ::testing::WithParamInterface<SkipCase> {};

// Puts a bad position first in a list of two and a valid one-pixel stencil second. One changed
// pixel shows two things: the bad entry painted nothing, although its radius of 0.2 would have
// covered many pixels, and it did not stop the list.
TEST_P(SePaStencilSkip, PositionsOutsideTheUnitAreSkipped)
{
    const SkipCase c = GetParam();
    const int w = 32, h = 32;
    auto src = fixtures::texturedRGB(w, h, 2);
    std::vector<uint16_t> dst((size_t)w * h * 3, 5);
    const float dx[2] = {c.dx, 0.5f}, dy[2] = {c.dy, 0.5f}, r[2] = {0.2f, 0.0f}, sx[2] = {c.sx, 0.1f},
                sy[2] = {c.sy, 0.1f};
    MP_UI_StencilCopyAll(2, dx, dy, r, sx, sy, w, h, dst.data(), src.data());
    // Only the second stencil (one pixel) is applied.
    EXPECT_EQ(changedPixels(dst, std::vector<uint16_t>(dst.size(), 5)), 1) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Positions, SePaStencilSkip,
                         ::testing::Values(SkipCase{"dx below", -0.01f, 0.5f, 0.5f, 0.5f},
                                           SkipCase{"dy above", 0.5f, 1.01f, 0.5f, 0.5f},
                                           SkipCase{"sx below", 0.5f, 0.5f, -1.0f, 0.5f},
                                           SkipCase{"sy above", 0.5f, 0.5f, 0.5f, 2.0f},
                                           SkipCase{"not a number", NAN, 0.5f, 0.5f, 0.5f},
                                           SkipCase{"infinite", 0.5f, 0.5f, INFINITY, 0.5f}));

TEST_F(SePaStencil, DiscOverTheBorderBlendsWhereBothPixelsExist)
{
    const int w = 50, h = 40;
    auto src = fixtures::uniformRGB(w, h, 60000, 60000, 60000);
    std::vector<uint16_t> dst((size_t)w * h * 3, 0);
    // Destination at the left edge, source 5 pixels from the top edge.
    ASSERT_EQ(MP_UI_StencilCopy(w, h, dst.data(), src.data(), 0.0f, 0.5f, 8.0f / 40.0f, 0.5f, 5.0f / 40.0f), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Offsets from the destination centre (0, 20); the source centre is (25, 5).
            // Destination rows above 15 would need source rows below 0, so they stay untouched.
            // Even the outermost pixels of the disc are visibly painted: at squared distance 61 of
            // 64 the weight is still about 549 of 4096, which is why a test for non-zero is
            // enough.
            const int ox = x - 0, oy = y - 20;
            const bool both = ox * ox + oy * oy < 64 && 5 + oy >= 0;
            EXPECT_EQ(dst[at(w, x, y)] != 0, both) << x << "," << y;
        }
}

TEST_F(SePaStencil, LaterStencilsBlendOverEarlierOnes)
{
    const int w = 20, h = 20;
    std::vector<uint16_t> img((size_t)w * h * 3);
    // Grey values grow by 100 per pixel up to 39900, so each pixel has its own value and a copied
    // one shows where it came from.
    for (int i = 0; i < w * h; ++i) img[(size_t)i * 3] = img[(size_t)i * 3 + 1] = img[(size_t)i * 3 + 2] = (uint16_t)(i * 100);
    // In place: the second stencil copies the first one's result.
    const float dx[2] = {0.5f, 0.75f}, dy[2] = {0.5f, 0.5f}, r[2] = {0.0f, 0.0f}, sx[2] = {0.0f, 0.5f}, sy[2] = {0.0f, 0.5f};
    // The first stencil puts the 0 from pixel (0, 0) on (10, 10), the second copies (10, 10) to
    // (15, 10). If the second one read the picture as it was before, it would deliver 21000
    // instead of 0.
    MP_UI_StencilCopyAll(2, dx, dy, r, sx, sy, w, h, img.data(), img.data());
    EXPECT_EQ(img[at(w, 10, 10)], 0);
    EXPECT_EQ(img[at(w, 15, 10)], 0);
}

TEST_F(SePaStencil, NullsAndEmptyLists)
{
    // Result codes of a single copy: -2 for a missing picture, -3 for a position that cannot be
    // used, such as NaN. The list version is only judged by the picture, which must stay as it was
    // for a missing radius list, a count of 0 or a missing destination.
    std::vector<uint16_t> img(16 * 16 * 3, 1);
    const float v[1] = {0.5f};
    EXPECT_EQ(MP_UI_StencilCopy(16, 16, nullptr, img.data(), 0.5f, 0.5f, 0.1f, 0.1f, 0.1f), -2);
    EXPECT_EQ(MP_UI_StencilCopy(16, 16, img.data(), nullptr, 0.5f, 0.5f, 0.1f, 0.1f, 0.1f), -2);
    EXPECT_EQ(MP_UI_StencilCopy(16, 16, img.data(), img.data(), NAN, 0.5f, 0.1f, 0.1f, 0.1f), -3);
    MP_UI_StencilCopyAll(1, v, v, nullptr, v, v, 16, 16, img.data(), img.data());
    MP_UI_StencilCopyAll(0, v, v, v, v, v, 16, 16, img.data(), img.data());
    MP_UI_StencilCopyAll(1, v, v, v, v, v, 16, 16, nullptr, img.data());
    EXPECT_EQ(img, std::vector<uint16_t>(16 * 16 * 3, 1));
}

// Radii straight from a project file: bounded work, the same output as the
// unbounded loops would give.
struct HugeCase {
    // For the negative marker, changed counts only pixels whose value differs afterwards, which is
    // far fewer than the pixels copied.
    const char* name;
    float radius;
    int changed;  // -1: every pixel
};
void PrintTo(const HugeCase& c, std::ostream* os) { printFields(os, c.name, c.radius, c.changed); }

class SePaStencilHuge : public SePaStencil, public ::testing::WithParamInterface<HugeCase> {};

TEST_P(SePaStencilHuge, TwentyFourMegapixels)
{
    const HugeCase c = GetParam();
    // Each picture takes 6000 * 4000 * 3 values of 2 bytes, or 144 MB, and two are held at once.
    // One bright column in a flat picture makes a shift visible while the check stays cheap.
    const int w = 6000, h = 4000;
    std::vector<uint16_t> img((size_t)w * h * 3, 100);
    for (int y = 0; y < h; ++y) img[at(w, 3000, y)] = 200;  // source column
    const float dx[1] = {0.5f}, dy[1] = {0.5f}, r[1] = {c.radius}, sx[1] = {0.5f}, sy[1] = {0.5f};
    std::vector<uint16_t> src = img;
    MP_UI_StencilCopyAll(1, dx, dy, r, sx, sy, w, h, img.data(), src.data());
    EXPECT_EQ(img, src) << c.name;  // source = destination position: a copy of itself
    const float sx2[1] = {0.25f};
    // The source centre moves to column 1500 and the destination stays at 3000, a shift of 1500 to
    // the right. Column 3000 turns from 200 to 100 and column 4500 from 100 to 200, hence two
    // changed columns or 8000 pixels. A NaN radius acts like 0 and changes only pixel (3000,
    // 2000).
    MP_UI_StencilCopyAll(1, dx, dy, r, sx2, sy, w, h, img.data(), src.data());
    int changed = 0;
    for (size_t i = 0; i < img.size(); i += 3) changed += img[i] != src[i];
    if (c.changed >= 0) {
        EXPECT_EQ(changed, c.changed) << c.name;
    } else {
        // The whole picture is shifted 1500 pixels to the right.
        EXPECT_EQ(img[at(w, 4500, 100)], 200) << c.name;
        EXPECT_EQ(img[at(w, 3000, 100)], 100) << c.name;
        EXPECT_EQ(changed, 2 * h) << c.name;
    }
    // With the same radii the search must give up with -3 and set both outputs to -1, while
    // marking forbidden places accepts them and reports success.
    float ox = 0, oy = 0;
    EXPECT_EQ(MP_MT_StencilFindBestMatch(1, 0, dx, dy, r, w, h, img.data(), &ox, &oy, 1.0f), -3) << c.name;
    EXPECT_EQ(ox, -1.0f);
    EXPECT_EQ(oy, -1.0f);
    std::vector<unsigned char> forbidden((size_t)w * h, 0);
    EXPECT_EQ(MP_StencilSetForbidden(w, h, forbidden.data(), 0.5f, 0.5f, c.radius), 0);
}

INSTANTIATE_TEST_SUITE_P(Radii, SePaStencilHuge,
                         ::testing::Values(HugeCase{"1e9", 1.0e9f, -1}, HugeCase{"infinite", INFINITY, -1},
                                           HugeCase{"not a number", NAN, 1}));

// ---- forbidden discs ---------------------------------------------------------------------------

struct ForbiddenCase {
    float radius;
    int marked;
};
void PrintTo(const ForbiddenCase& c, std::ostream* os) { printFields(os, c.radius, c.marked); }

// Each radius is checked against two independent expectations: a count from the disc formula, and
// the literal number in the case, which would expose an error shared by the formula and the
// engine.
class SePaStencilForbidden : public SePaStencil, public ::testing::WithParamInterface<ForbiddenCase> {};

TEST_P(SePaStencilForbidden, MarksTheOpenDisc)
{
    std::vector<unsigned char> map(40 * 20, 0);
    ASSERT_EQ(MP_StencilSetForbidden(40, 20, map.data(), 0.5f, 0.5f, GetParam().radius), 0);
    int marked = 0, expected = 0;
    // On 20 rows, radius 0.1 gives R = 2. The disc is open, so the centre, its 4 direct and its 4
    // diagonal neighbours count, 9 in all, and points at distance 2 do not. For radius 0 the tiny
    // R2 lets just the centre pass.
    const float R = 20.0f * GetParam().radius;
    const float R2 = R > 0 ? R * R : 0.000001f;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) {
            // Adding up the map counts marked pixels only if a mark is stored as 1, so this also
            // fixes the stored value.
            marked += map[(size_t)y * 40 + x];
            const float ox = (float)(x - 20), oy = (float)(y - 10);
            expected += std::fabs(ox) <= std::fmax(R, 0) && std::fabs(oy) <= std::fmax(R, 0) && ox * ox < R2 - oy * oy;
        }
    EXPECT_EQ(marked, expected);
    EXPECT_EQ(marked, GetParam().marked);
}

INSTANTIATE_TEST_SUITE_P(Radii, SePaStencilForbidden,
                         ::testing::Values(ForbiddenCase{0.0f, 1}, ForbiddenCase{0.1f, 9}, ForbiddenCase{0.25f, 69},
                                           ForbiddenCase{100.0f, 800}));

TEST_F(SePaStencil, ForbiddenNeedsAMap) { EXPECT_EQ(MP_StencilSetForbidden(10, 10, nullptr, 0.5f, 0.5f, 0.1f), -2); }

// ---- search ------------------------------------------------------------------------------------------

TEST_F(SePaStencil, FindsAPlantedCopy)
{
    // The copied block reaches 12 pixels from its centre, more than the search radius of 8, so the
    // surroundings of the disc match too. Source and target blocks do not overlap; otherwise the
    // loop would read pixels it had already replaced.
    const int w = 160, h = 120;
    auto img = fixtures::texturedRGB(w, h, 21);
    // Copy the surroundings of the destination (100, 40) to (40, 80).
    for (int y = -12; y <= 12; ++y)
        for (int x = -12; x <= 12; ++x)
            for (int c = 0; c < 3; ++c) img[at(w, 40 + x, 80 + y) + c] = img[at(w, 100 + x, 40 + y) + c];
    const float dx[1] = {100.0f / w}, dy[1] = {40.0f / h}, r[1] = {8.0f / 120.0f};
    // The place found must not depend on how the work is divided, so the same search runs with 1,
    // 3 and 8 threads. The start value -5 is no valid result and shows that the outputs were
    // written.
    for (int threads : {1, 3, 8}) {
        ThreadCountScope scope(threads);
        float ox = -5, oy = -5;
        ASSERT_EQ(MP_MT_StencilFindBestMatch(1, 0, dx, dy, r, w, h, img.data(), &ox, &oy, 1.0f), 0);
        EXPECT_EQ((int)std::lround(ox * w), 40) << threads;
        EXPECT_EQ((int)std::lround(oy * h), 80) << threads;
    }
    // A reduced search still finds a place near it.
    float ox = -5, oy = -5;
    ASSERT_EQ(MP_MT_StencilFindBestMatch(1, 0, dx, dy, r, w, h, img.data(), &ox, &oy, 0.5f), 0);
    EXPECT_NEAR(ox * w, 40, 3);
    EXPECT_NEAR(oy * h, 80, 3);
}

TEST_F(SePaStencil, TiesGoToLowerRowColumnAndTask)
{
    // The thread count is fixed because the winning column depends on how columns are shared out.
    // The expected numbers fit a split by column modulo 4: from the first admissible column 5 on,
    // task 1 gets 5, and task 0 has to wait for 8.
    ThreadCountScope scope(4);
    const int w = 64, h = 64;
    auto img = fixtures::uniformRGB(w, h, 30000, 30000, 30000);
    // The radius is 5 pixels, so row and column 5 are the first whose disc lies inside the
    // picture. Fractions of 64 are exact in float, which allows comparing for equality below.
    const float dx[1] = {0.8f}, dy[1] = {0.8f}, r[1] = {5.0f / 64.0f};
    float ox = 0, oy = 0;
    ASSERT_EQ(MP_MT_StencilFindBestMatch(1, 0, dx, dy, r, w, h, img.data(), &ox, &oy, 1.0f), 0);
    // Every candidate matches exactly: the first admissible row, and within
    // it task 0's first column (column 8), although task 1 saw column 5 first.
    EXPECT_EQ(oy, 5.0f / 64.0f);
    EXPECT_EQ(ox, 8.0f / 64.0f);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(stencil_besty[i], 5.0f / 64.0f);
    EXPECT_EQ(stencil_bestx[1], 5.0f / 64.0f);
}

// out is the value expected in both outputs. They start as 7: a missing picture returns before
// touching them, while the other failures set them to -1.
struct SearchFailCase {
    const char* name;
    int count, index;
    float dx, radius;
    bool nullImage;
    int result;
    float out;
};
void PrintTo(const SearchFailCase& c, std::ostream* os)
{
    printFields(os, c.name, c.count, c.index, c.dx, c.radius, c.nullImage, c.result, c.out);
}

class SePaStencilSearchFail : public SePaStencil, public ::testing::WithParamInterface<SearchFailCase> {};

TEST_P(SePaStencilSearchFail, Results)
{
    const SearchFailCase c = GetParam();
    auto img = fixtures::texturedRGB(60, 40, 3);
    // The arrays hold two entries even when count is 1. In the case with index 1, the entry could
    // be read, and it is the count that has to reject it.
    const float dx[2] = {c.dx, 0.3f}, dy[2] = {0.5f, 0.5f}, r[2] = {c.radius, 0.05f};
    float ox = 7, oy = 7;
    EXPECT_EQ(MP_MT_StencilFindBestMatch(c.count, c.index, dx, dy, r, 60, 40, c.nullImage ? nullptr : img.data(), &ox,
                                         &oy, 1.0f),
              c.result)
        << c.name;
    EXPECT_EQ(ox, c.out) << c.name;
    EXPECT_EQ(oy, c.out) << c.name;
}

// On 40 rows a radius of 0.45 is 18 pixels, which leaves only candidates close to the middle. The
// destination is at (30, 20), so its own forbidden disc of 18 pixels covers them, and the search
// ends with -3 as if none existed.
INSTANTIATE_TEST_SUITE_P(
    Inputs, SePaStencilSearchFail,
    ::testing::Values(SearchFailCase{"null image", 1, 0, 0.5f, 0.1f, true, -2, 7.0f},
                      SearchFailCase{"destination outside", 1, 0, 1.5f, 0.1f, false, -3, -1.0f},
                      SearchFailCase{"index outside", 1, 1, 0.5f, 0.1f, false, -3, -1.0f},
                      SearchFailCase{"ring larger than the picture", 1, 0, 0.5f, 0.5f, false, -3, -1.0f},
                      SearchFailCase{"radius not a number", 1, 0, 0.5f, NAN, false, -3, -1.0f},
                      // forbidden discs cover every candidate
                      SearchFailCase{"everything forbidden", 2, 0, 0.5f, 0.45f, false, -3, -1.0f}));

TEST_F(SePaStencil, SearchOutOfMemory)
{
    auto img = fixtures::texturedRGB(60, 40, 3);
    const float dx[1] = {0.5f}, dy[1] = {0.5f}, r[1] = {0.1f};
    float ox = 7, oy = 7;
    // The outputs must be reset to -1 before memory is requested, so a caller never reads old
    // positions after a failure. The check is an EXPECT, so the limit is raised again even if it
    // fails.
    MP_SetAllocationLimit(100);
    EXPECT_EQ(MP_MT_StencilFindBestMatch(1, 0, dx, dy, r, 60, 40, img.data(), &ox, &oy, 1.0f), -1);
    MP_SetAllocationLimit(16ull << 30);
    EXPECT_EQ(ox, -1.0f);
}

TEST_F(SePaStencil, DestinationOnTheLastColumnStaysInBounds)
{
    const int w = 50, h = 50;
    auto img = fixtures::texturedRGB(w, h, 8);
    // Position 1.0 is still accepted, but 1.0 * 50 is 50, one past the last column and row, 49.
    // The search has to handle that without reading beyond the picture, and still find a place.
    const float dx[1] = {1.0f}, dy[1] = {1.0f}, r[1] = {0.1f};
    float ox = 0, oy = 0;
    EXPECT_EQ(MP_MT_StencilFindBestMatch(1, 0, dx, dy, r, w, h, img.data(), &ox, &oy, 1.0f), 0);
    EXPECT_GE(ox, 0.0f);
}

// ---- variation view ---------------------------------------------------------------------------------

TEST_F(SePaStencil, VariationAmountOneShowsOnlyTheTextureMeasure)
{
    fixtures::KernelRecorder rec({"MP_calcPixelautomaticbwpoint"}, false);
    // Two very different destinations must give the same view, so at amount 1 nothing of the old
    // destination is left. Equal channels show that the measure is grey.
    const int w = 48, h = 32;
    auto src = fixtures::texturedRGB(w, h, 12);
    auto a = fixtures::uniformRGB(w, h, 1000, 2000, 3000);
    auto b = fixtures::uniformRGB(w, h, 60000, 50000, 40000);
    MP_UI_StencilCalcVariationToBuffer(w, h, src.data(), a.data(), 1.0f);
    MP_UI_StencilCalcVariationToBuffer(w, h, src.data(), b.data(), 1.0f);
    EXPECT_EQ(a, b);
    for (size_t i = 0; i < a.size(); i += 3) {
        EXPECT_EQ(a[i], a[i + 1]);
        EXPECT_EQ(a[i], a[i + 2]);
    }
    ASSERT_EQ(rec.names(), (std::vector<std::string>{"MP_calcPixelautomaticbwpoint", "MP_calcPixelautomaticbwpoint"}));
    // The levels kernel runs once per view and works in place on one buffer. 6 bytes per pixel
    // match three 16-bit channels. For the measured limits only their order is checked, since the
    // values depend on the picture.
    const fixtures::SKernelCall& call = rec.calls()[0];
    EXPECT_EQ(call.source, call.destination);
    EXPECT_EQ(call.bpsrc, 6u);
    EXPECT_EQ(call.bpdst, 6u);
    EXPECT_EQ(call.params.p[0][0], 0.0f);
    EXPECT_EQ(call.params.p[0][1], 100.0f);
    EXPECT_EQ(call.params.previewscalingfactor, 1.0f);
    EXPECT_LE(call.params.lummin, call.params.lummax);
}

TEST_F(SePaStencil, VariationAmountZeroKeepsFourPercent)
{
    fixtures::KernelRecorder rec({"MP_calcPixelautomaticbwpoint"}, false);
    // With q = 245, 11 of 256 parts of the old destination remain: 25600 * 11 >> 8 = 1100, about 4
    // percent. The flat source adds nothing to that.
    const int w = 20, h = 20;
    auto flat = fixtures::uniformRGB(w, h, 25600, 25600, 25600);
    auto dst = flat;
    MP_UI_StencilCalcVariationToBuffer(w, h, flat.data(), dst.data(), 0.0f);
    // A flat picture has no variation: g = table[0] = 0, q = 245.
    EXPECT_EQ(dst[0], (25600 * (256 - 245)) >> 8);
}

TEST_F(SePaStencil, VariationIsIdenticalOnOneAndEightThreads)
{
    fixtures::KernelRecorder rec({"MP_calcPixelautomaticbwpoint"}, false);
    auto src = fixtures::texturedRGB(90, 70, 5);
    std::vector<uint16_t> ref;
    for (int threads : {1, 8}) {
        ThreadCountScope scope(threads);
        // Source and destination are the same buffer here and the call overwrites it, so each
        // round starts from a new copy. An in-place run that read already written neighbours could
        // differ between thread counts.
        auto dst = src;
        MP_UI_StencilCalcVariationToBuffer(90, 70, dst.data(), dst.data(), 0.5f);
        if (threads == 1)
            ref = dst;
        else
            EXPECT_EQ(dst, ref);
    }
}

TEST_F(SePaStencil, VariationWithMissingBuffersDoesNothing)
{
    fixtures::KernelRecorder rec({"MP_calcPixelautomaticbwpoint"}, false);
    auto img = fixtures::texturedRGB(10, 10, 1);
    const auto before = img;
    MP_UI_StencilCalcVariationToBuffer(10, 10, nullptr, img.data(), 1.0f);
    MP_UI_StencilCalcVariationToBuffer(10, 10, img.data(), nullptr, 1.0f);
    // A limit this small makes the work buffer fail. Like a missing picture, that must end the
    // call before the kernel runs and before the destination is written; the empty call list below
    // confirms the first part.
    MP_SetAllocationLimit(10);
    MP_UI_StencilCalcVariationToBuffer(10, 10, img.data(), img.data(), 1.0f);
    MP_SetAllocationLimit(16ull << 30);
    EXPECT_EQ(img, before);
    EXPECT_TRUE(rec.calls().empty());
}

}  // namespace
