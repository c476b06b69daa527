/*
 * Checks two small calculations that shape a kernel's sampling: the loop step, which grows with
 * the kernel size, and the table of half-widths that bounds the window row by row. Both are driven
 * by case tables, with extra tests for radii at and beyond the limits of the window table. The
 * expected widths depend on single-precision rounding, so they are worked results and not ideal
 * geometry.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "core/MP_calccl.h"

// ---- loop step ------------------------------------------------------------------

struct LoopstepCase {
    int loopstep;
    int kernelSize;
    // Cut to a whole number before it divides the kernel size: 10.2375 counts as 10, so step 2 and
    // size 100 give 2 + 100 / 10 = 12.
    float multiplier;
    int expected;
};

TEST(Loopstep, GrowsWithTheKernelSize)
{
    const LoopstepCase cases[] = {
        {1, 110, 11.375f, 11},   // 1 + 110 / 11
        {1, 10, 11.375f, 1},
        {1, 11, 11.375f, 2},
        {1, -7, 11.375f, 1},     // truncating division
        {2, 100, 10.2375f, 12},  // multiplier 0.9 at the default sample rate
        {3, 5, 1.0f, 8},
        {4, 0, 11.375f, 4},
        // A multiplier below 1 would make the divisor 0: it counts as 1.
        {1, 10, 0.99f, 11},
        {1, 10, 0.0f, 11},
        {1, 10, -3.0f, 11},
        {1, 10, NAN, 11},
        {1, 10, 1e30f, 1},
    };
    for (const auto& c : cases) {
        MP_Params p = fixtures::neutralParams(8, 8);
        p.cpu_loopstep_mulitplier = c.multiplier;
        // The other path's multiplier is held at 11.375, so reading the wrong field shows: step 3
        // with size 5 would give 3 instead of 8.
        p.gpu_loopstep_mulitplier = 11.375f;
        EXPECT_EQ(MP_calcLoopstep(c.loopstep, c.kernelSize, &p), c.expected)
            << c.loopstep << " " << c.kernelSize << " " << c.multiplier;
        // The OpenCL path's rule reads its own multiplier with the same guard.
        p.gpu_loopstep_mulitplier = c.multiplier;
        p.cpu_loopstep_mulitplier = 11.375f;
        EXPECT_EQ(MP_calcLoopstepGPU(c.loopstep, c.kernelSize, &p), c.expected);
    }
}

// ---- superquadric window ------------------------------------------------------------

struct SuperquadricCase {
    int radius;
    float exponent;
    std::vector<int> halfWidths;  // lx[500 + i] for i = 0..radius
    int lxMax;
};

// GoogleTest finds this overload by itself and prints the case in words instead of raw bytes.
void PrintTo(const SuperquadricCase& c, std::ostream* os)
{
    *os << "radius " << c.radius << ", exponent " << c.exponent;
}

class Superquadric : public ::testing::TestWithParam<SuperquadricCase> {};

TEST_P(Superquadric, HalfWidthsPerRow)
{
    const auto& c = GetParam();
    MP_Params p = fixtures::neutralParams(8, 8);
    p.kernel_exponent = c.exponent;
    for (auto& v : p.lx)
        v = -7;  // entries beyond the radius keep what they held
    MP_setKernelSuperquadricTable(c.radius, &p);
    EXPECT_EQ(p.lx_max, c.lxMax);
    for (int i = 0; i <= c.radius; ++i) {
        // Row 0 sits at index 500, and the rows above and below it mirror each other.
        EXPECT_EQ(p.lx[500 + i], c.halfWidths[i]) << "row +" << i;
        EXPECT_EQ(p.lx[500 - i], c.halfWidths[i]) << "row -" << i;
    }
    // The first entry past either end still holds the filler, so nothing was written outside the
    // radius.
    EXPECT_EQ(p.lx[500 + c.radius + 1], -7);
    EXPECT_EQ(p.lx[500 - c.radius - 1], -7);
}

// Widths are cut to whole numbers, then even ones go up to the next odd one: radius 4 gives 5 in
// row 0, while row 1, at 3.87, gives 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, Superquadric,
    ::testing::Values(
        SuperquadricCase{0, 1.0f, {1}, 1},
        SuperquadricCase{3, 1.0f, {3, 3, 3, 1}, 3},
        SuperquadricCase{4, 1.0f, {5, 3, 3, 3, 1}, 5},
        SuperquadricCase{5, 1.0f, {5, 5, 5, 5, 3, 1}, 5},
        // Diamond: row 3 is 5 x (1 - 3 x 0.2) = 1.9999999 in single precision.
        SuperquadricCase{5, 2.0f, {5, 5, 3, 1, 1, 1}, 5},
        SuperquadricCase{7, 2.0f, {7, 7, 5, 3, 3, 1, 1, 1}, 7},
        // Circle: row 6 is exactly 8 (-> 9), row 8 falls to 5.9999995 (-> 5).
        SuperquadricCase{10, 1.0f, {11, 9, 9, 9, 9, 9, 9, 7, 5, 5, 1}, 11},
        // Star (e > 2) and near-square (small e).
        SuperquadricCase{10, 4.0f, {11, 5, 3, 3, 1, 1, 1, 1, 1, 1, 1}, 11},
        SuperquadricCase{10, 0.1f, {11, 11, 11, 11, 11, 9, 9, 9, 9, 9, 1}, 11}),
    [](const ::testing::TestParamInfo<SuperquadricCase>& info) {
        // Test names must be unique and may not contain a point, so the index stands in for the
        // exponent.
        return "r" + std::to_string(info.param.radius) + "_case" + std::to_string(info.index);
    });

TEST(SuperquadricMarkers, OutOfRangeRadii)
{
    MP_Params p = fixtures::neutralParams(8, 8);
    p.kernel_exponent = 1.0f;
    // Fills the table with a valid radius first, so that an unwanted write by the next two calls
    // can be seen.
    MP_setKernelSuperquadricTable(20, &p);
    const std::vector<int16_t> before(p.lx, p.lx + 1001);

    MP_setKernelSuperquadricTable(501, &p);
    // Too large a radius is reported as 501 and a negative one as 0; the table stays as it was in
    // both cases.
    EXPECT_EQ(p.lx_max, 501);
    EXPECT_EQ(std::vector<int16_t>(p.lx, p.lx + 1001), before);

    MP_setKernelSuperquadricTable(-1, &p);
    EXPECT_EQ(p.lx_max, 0);
    EXPECT_EQ(std::vector<int16_t>(p.lx, p.lx + 1001), before);
}

TEST(SuperquadricMarkers, LargestRadiusFillsTheWholeTable)
{
    // Radius 500 uses indices 0 to 1000, the full table. The exponents run from almost square to
    // an extreme star, to catch widths that leave the range.
    for (float e : {0.01f, 1.0f, 4.0f, 999.0f}) {
        MP_Params p = fixtures::neutralParams(8, 8);
        p.kernel_exponent = e;
        MP_setKernelSuperquadricTable(500, &p);
        EXPECT_EQ(p.lx_max, 501) << e;
        for (int i = 0; i <= 1000; ++i) {
            ASSERT_EQ(p.lx[i] & 1, 1) << e << " " << i;  // always odd
            ASSERT_LE(p.lx[i], 501);
            ASSERT_EQ(p.lx[i], p.lx[1000 - i]);
        }
    }
}
