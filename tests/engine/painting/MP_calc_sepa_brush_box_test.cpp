// The brush's softening blur and its commit work only around the brush's
// non-zero samples; both must give exactly what the whole square gives.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "EngineFixture.h"
#include "blocks/MP_calc_blur.h"
#include "painting/MP_calc_sepa_brush.h"

namespace {

// Side length of the square brush; samples are stored row by row, so row r, column c is at r * kN
// + c.
constexpr int kN = MP_SP_BRUSH_SIZE;
constexpr int kC = MP_SP_BRUSH_CENTRE;

// Bounds are half-open: rows r0 to r1 - 1 and columns c0 to c1 - 1 are filled, and r0 == r1 leaves
// the whole square zero.
struct BlobCase {
    const char* name;
    int r0, r1, c0, c1;  // the non-zero rectangle (empty: all zero)
    int size, passes;
};

std::vector<unsigned short> blob(const BlobCase& c)
{
    std::vector<unsigned short> b(size_t(kN) * kN, 0);
    // A fixed seed makes every run produce the same samples, and the unsigned arithmetic wraps
    // without undefined behaviour.
    uint32_t x = 99;
    for (int r = c.r0; r < c.r1; ++r)
        for (int col = c.c0; col < c.c1; ++col) {
            x = x * 1664525u + 1013904223u;
            // Some zeros inside too; the corners of the rectangle are set.
            const bool corner = (r == c.r0 || r == c.r1 - 1) && (col == c.c0 || col == c.c1 - 1);
            // Setting the corners makes the non-zero bounding box exactly the given rectangle,
            // whatever zeros fall inside. The other samples are zero when the top 12 bits are
            // below 300, about 7 percent; the rest are at least 300 * 16 = 4800.
            b[size_t(r) * kN + col] = corner ? 65535 : static_cast<unsigned short>((x >> 20) < 300 ? 0 : x >> 16);
        }
    return b;
}

class BrushBlurBox : public EngineTest, public ::testing::WithParamInterface<BlobCase> {};

TEST_P(BrushBlurBox, EqualsTheBlurOfTheWholeSquare)
{
    const BlobCase& c = GetParam();
    std::vector<unsigned short> whole = blob(c);
    std::vector<unsigned short> boxed = whole;
    // Both copies are blurred in place from identical input, one by the general blur over all kN x
    // kN samples, the other by the brush's own blur.
    ASSERT_EQ(MP_MT_BlurUnsignedShortBufferKernelSize(c.size, c.passes, kN, kN, whole.data(), whole.data(), 2, 2), 0);
    ASSERT_EQ(MP_BlurSPBrushBuffer(c.size, c.passes, boxed.data()), 0);
    for (size_t i = 0; i < whole.size(); ++i)
        ASSERT_EQ(boxed[i], whole[i]) << "row " << i / kN << " column " << i % kN;
}

// The rectangles include ones that touch the border of the square, where a box grown by the kernel
// has to be cut off, and an empty one that has no box at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrushBlurBox,
    ::testing::Values(BlobCase{"centre_512px_soft", kC - 256, kC + 256, kC - 256, kC + 256, 25, 2},
                      BlobCase{"centre_small_k1", kC - 3, kC + 4, kC - 3, kC + 4, 1, 1},
                      BlobCase{"top_left_corner", 0, 40, 0, 30, 12, 2},
                      BlobCase{"bottom_right_corner", kN - 17, kN, kN - 60, kN, 9, 2},
                      BlobCase{"left_edge_band", 300, 700, 0, 5, 40, 2},
                      BlobCase{"whole_square", 0, kN, 0, kN, 7, 2},
                      BlobCase{"one_sample", 600, 601, 401, 402, 51, 2},
                      BlobCase{"odd_size_three_passes", kC - 100, kC + 90, kC - 70, kC + 111, 31, 3},
                      BlobCase{"nothing", 0, 0, 0, 0, 20, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// The commit's formula, applied to every sample of the square.
void referenceCommit(int x, int y, int w, int h, std::vector<unsigned short>& mask, int t, int dir)
{
    // The second pass blends the results of the first, so one commit moves a sample twice.
    for (int pass = 0; pass < 2; ++pass)
        for (int r = 0; r < kN; ++r)
            for (int c = 0; c < kN; ++c) {
                const int mx = x - kC + c, my = y - kC + r;
                if (mx < 0 || my < 0 || mx >= w || my >= h) continue;
                unsigned short& m = mask[size_t(my) * w + mx];
                // A full sample of 65535 becomes 8191, just under half of the total weight 16384.
                // The weights add up to 16384, so the sum stays at or below 16384 * 65535 and fits
                // an int.
                const int b = MP_SP_Brush[size_t(r) * kN + c] >> 3;
                if ((dir > 0 && m < t) || (dir < 0 && m > t)) m = static_cast<unsigned short>(((16384 - b) * m + b * t) >> 14);
            }
}

struct CommitCase {
    const char* name;
    int x, y;   // brush centre on the mask
    int target, direction;
};

class BrushCommitBox : public EngineTest, public ::testing::WithParamInterface<CommitCase> {};

TEST_P(BrushCommitBox, EqualsTheFormulaOnEverySample)
{
    const CommitCase& c = GetParam();
    const int w = 900, h = 700;
    // The rectangle lies off centre and differently in rows and columns, so swapping the axes or
    // misplacing the centre changes the result.
    BlobCase shape{"", kC - 200, kC + 150, kC - 120, kC + 230, 0, 0};
    const std::vector<unsigned short> b = blob(shape);
    std::copy(b.begin(), b.end(), MP_SP_Brush);
    std::vector<unsigned short> mask(size_t(w) * h);
    // 7919 is odd, so each run of 65536 samples holds every 16-bit value once, on both sides of a
    // target such as 30000.
    for (size_t i = 0; i < mask.size(); ++i) mask[i] = static_cast<unsigned short>((i * 7919u) & 0xFFFF);
    std::vector<unsigned short> expected = mask;
    referenceCommit(c.x, c.y, w, h, expected, c.target, c.direction);
    MP_UI_ClrSPBrushToMask(c.x, c.y, w, h, mask.data(), static_cast<unsigned short>(c.target), c.direction);
    EXPECT_EQ(mask, expected);
    // The brush buffer is global; clearing it keeps this blob out of later tests.
    MP_UI_ClearSPBrush();
}

// In the last case the non-zero columns land on mask columns -420 to -71, so the mask has to stay
// as it was although the full square still overlaps it.
INSTANTIATE_TEST_SUITE_P(Cases, BrushCommitBox,
                         ::testing::Values(CommitCase{"add_inside", 450, 350, 65535, 1},
                                           CommitCase{"sub_at_top_left", 2, 3, 0, -1},
                                           CommitCase{"clip_at_bottom_right", 899, 699, 30000, 1},
                                           CommitCase{"brush_box_off_the_mask", -300, 350, 65535, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
