// The neighbourhood walker against a brute-force enumeration of its rules:
// every offset of the window is tested on its own (grid anchored at -R and
// -hw, borders dropping offsets, panorama top rows from row 0, wrapped
// columns), and the split form must visit exactly what one sweep visits.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "EngineFixture.h"
#include "NeighbourReference.h"
#include "core/MP_calccl.h"
#include "effects/frame/MP_effect_walker.h"
#include "tonemap/MP_calc_tm.h"

namespace {

using Visit = std::tuple<int, int, size_t>;  // ky, kx, pixel index

// Visitor handed to the walker in place of an effect's own: it stores each callback in the order
// received, so comparing two recordings checks the order of the visits as well as their set.
struct Recorder {
    std::vector<Visit> visits;
    std::vector<int> rows;  // begin/end markers: +ky+1000 at begin, -(ky+1000) at end
    // The 1000 keeps the begin marker positive for the radii used here: ky = -2 gives 998 at the
    // begin and -998 at the end. Without it ky = 0 would give 0 for both, and a begin could not be
    // told from an end.
    void beginRow(int ky) { rows.push_back(ky + 1000); }
    void endRow(int ky) { rows.push_back(-(ky + 1000)); }
    void visit(int ky, int kx, size_t i) { visits.emplace_back(ky, kx, i); }
};

// `%` truncates towards zero in C++, so the remainder is lifted by m before the second `%`: for m
// = 5, -7 gives -2, then 3.
int mod(int a, int m) { return ((a % m) + m) % m; }

// Only converts the reference's neighbours into `Visit` tuples and keeps their order, which makes
// that order binding for the walker too.
std::vector<Visit> bruteForce(const MP_Params& p, int w, int h, int R, int ls, bool pano, int x, int y)
{
    std::vector<Visit> out;
    for (const nbtest::Neighbour& n : nbtest::neighbours(p, w, h, R, ls, pano, x, y))
        out.emplace_back(n.ky, n.kx, n.index);
    return out;
}

struct WalkCase {
    const char* name;
    int w, h, R, ls;
    float exponent;  // superquadric exponent of the half-widths
    bool pano;
};

// The narrow panoramas can reach one pixel by several offsets: at width 5, kx = -4 and kx = 1 land
// on the same column. The step 3 cases with radius 1 leave a grid whose only offset is -1.
const WalkCase kCases[] = {
    {"square_r1", 9, 7, 1, 1, 4.0f, false},     {"square_r1_pano", 9, 7, 1, 1, 4.0f, true},
    {"r3_step2", 13, 11, 3, 2, 2.0f, false},    {"r3_step2_pano", 13, 11, 3, 2, 2.0f, true},
    {"r4_step3", 17, 12, 4, 3, 4.0f, false},    {"r4_step3_pano", 17, 12, 4, 3, 4.0f, true},
    {"r5_step1", 21, 15, 5, 1, 1.0f, false},    {"r5_step1_pano", 21, 15, 5, 1, 1.0f, true},
    {"narrow_r4", 5, 9, 4, 1, 4.0f, false},     {"narrow_r4_pano", 5, 9, 4, 1, 4.0f, true},
    {"narrow_r6_s2", 3, 20, 6, 2, 4.0f, false}, {"narrow_r6_s2_pano", 3, 20, 6, 2, 4.0f, true},
    {"one_column_pano", 1, 6, 3, 1, 4.0f, true}, {"one_row", 12, 1, 3, 1, 4.0f, false},
    {"r1_step3", 8, 8, 1, 3, 4.0f, false}, {"one_row_pano", 12, 1, 3, 2, 4.0f, true},      {"r1_step3_pano", 8, 8, 1, 3, 4.0f, true},
};

class WalkerRules : public EngineTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(WalkerRules, OneSweepEqualsBruteForceAndSplitEqualsOneSweep)
{
    const WalkCase& c = GetParam();
    MP_Params p = fixtures::neutralParams(c.w, c.h);
    p.kernel_exponent = c.exponent;
    // Comes before the walk is set up, because `MP_WalkSetup` is given the same parameters and its
    // `widest` is compared with `p.lx_max` below.
    MP_setKernelSuperquadricTable(c.R, &p);
    const MP_Walk s = MP_WalkSetup(c.w, c.h, c.R, c.ls, c.pano, &p);
    ASSERT_EQ(s.widest, p.lx_max);
    size_t total = 0;
    for (int y = 0; y < c.h; ++y) {
        std::vector<std::vector<Visit>> split(c.w);
        std::vector<int> order;
        // The split form hands over each column together with a callable that walks that column's
        // window. It is run at once inside the callback, and its visits are kept by column for the
        // comparison after the row.
        MP_WalkRowSplit(s, y, [&](int x, auto walk) {
            order.push_back(x);
            Recorder r;
            walk(r);
            split[x] = r.visits;
        });
        // Together with `order[x] == x` below this proves that each column is handed out exactly
        // once and from left to right.
        ASSERT_EQ((int)order.size(), c.w);
        for (int x = 0; x < c.w; ++x) {
            ASSERT_EQ(order[x], x);
            Recorder one;
            MP_WalkPixel(s, x, y, one);
            const std::vector<Visit> expected = bruteForce(p, c.w, c.h, c.R, c.ls, c.pano, x, y);
            ASSERT_EQ(one.visits, expected) << "x " << x << " y " << y;
            ASSERT_EQ(split[x], expected) << "split x " << x << " y " << y;
            total += expected.size();
            // Every begun row is ended, in order.
            for (size_t i = 0; i + 1 < one.rows.size(); i += 2)
                ASSERT_EQ(one.rows[i], -one.rows[i + 1]);
        }
    }
    // A single pixel may have no neighbours: with radius 1 and step 3 the top row has only ky =
    // -1, which lies outside. A whole case without visits would compare nothing but empty lists,
    // so it fails.
    EXPECT_GT(total, 0u);
}

INSTANTIATE_TEST_SUITE_P(Frame, WalkerRules, ::testing::ValuesIn(kCases),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(WalkerRows, GridTopAndPanoramaTop)
{
    MP_Walk s;
    s.width = 10;
    s.height = 10;
    s.radius = 5;
    s.step = 3;
    int a, b;
    MP_WalkRows(s, 1, a, b);  // grid -5, -2, 1: -2 is not inside, 1 is the first
    EXPECT_EQ(a, 1);
    // `b` is a limit and not necessarily a visited row: the grid here is -5, -2, 1, 4, while b
    // stays at the radius.
    EXPECT_EQ(b, 5);
    MP_WalkRows(s, 2, a, b);
    EXPECT_EQ(a, -2);
    // Row 8 of 10 has one row beneath it, so b drops from 5 to 1, while the top of the window, row
    // 3, fits as it is.
    MP_WalkRows(s, 8, a, b);
    EXPECT_EQ(a, -5);
    EXPECT_EQ(b, 1);
    s.height = 1;  // one row, step 2: the grid -3, -1, 1, 3 misses row 0, the window is empty
    s.radius = 3;
    s.step = 2;
    MP_WalkRows(s, 0, a, b);
    EXPECT_GT(a, b);
    s.height = 10;
    s.radius = 5;
    s.step = 3;
    s.panorama = true;
    MP_WalkRows(s, 1, a, b);
    EXPECT_EQ(a, -1);  // exactly row 0
    // Panorama mode alone is not enough for starting at row 0: with this flag off the grid applies
    // again and the first offset inside is 1.
    s.exactTopRows = false;
    MP_WalkRows(s, 1, a, b);
    EXPECT_EQ(a, 1);
}

// The range covers several widths on both sides, so adding or subtracting the width once would not
// do: for w = 5, c = -17 must give 3.
TEST(WalkerWrap, AnyOffsetNonNegative)
{
    for (int w : {1, 2, 5})
        for (int c = -3 * w - 2; c <= 4 * w; ++c)
            EXPECT_EQ(MP_WalkWrap(c, w), mod(c, w)) << c << " " << w;
}

TEST(WalkerZones, NarrowPicturesStayInsideTheRow)
{
    MP_Walk s;
    s.widest = 7;
    for (int w : {1, 5, 7, 14, 15, 16, 40}) {
        s.width = w;
        int l, r;
        MP_WalkZones(s, l, r);
        EXPECT_LE(l, w);
        EXPECT_LE(l, r);
        EXPECT_LE(r, w);
        // A column whose full window stays inside needs 7 columns on each side. With l == r the
        // middle zone is empty; at width 16, r is 16 - 8 = 8.
        if (w <= 15) {
            EXPECT_EQ(l, r) << w;  // no middle zone
        } else {
            EXPECT_EQ(r, w - 8);
        }
    }
}

class WalkerWeights : public EngineTest {};

TEST_F(WalkerWeights, WrittenOutToTheWidestColumnAndGaussian)
{
    // Poison the table first: nothing the walk can reach may keep it.
    for (int ky = -10; ky <= 10; ++ky)
        for (int kx = -30; kx <= 30; ++kx)
            localexp[500 + ky][500 + kx] = -1.0f;
    for (int threads : {1, 3, 8}) {
        ThreadCountScope scope(threads);
        const int R = 4;
        const float scale = MP_WalkGaussScale(R);
        EXPECT_FLOAT_EQ(scale, 65535.0f / 32.0f);
        MP_WalkKernelWeights(R, scale, 9);
        for (int ky = -R; ky <= R; ++ky)
            for (int kx = -9; kx <= 9; ++kx) {
                // The scale is 65535 / (2 * R * R), so for R = 4 the offset (1, 0) gives 2047.97,
                // cut to index 2047, and the corner (4, 4) gives 32 * 65535 / 32 = 65535, the last
                // index used.
                int e = (int)((float)(kx * kx + ky * ky) * scale);
                // The rows may reach beyond the radius, here to column 9: (9, 4) would give an
                // index near 198653, so everything from a squared distance of 32 on shares the
                // last entry.
                e = e > 65535 ? 65535 : e;
                ASSERT_EQ(localexp[500 + ky][500 + kx], MP_exp_table[e]) << ky << " " << kx;
            }
    }
    // Radius 0 gives 65535 / 2, the scale of radius 1, where the plain formula would divide by
    // zero.
    EXPECT_FLOAT_EQ(MP_WalkGaussScale(0), 32767.5f);
}

}  // namespace
