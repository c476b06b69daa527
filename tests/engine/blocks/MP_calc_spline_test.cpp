/*
 * Checks the engine's curve functions: the six-point cubic spline, the N-point natural spline, and
 * the Lagrange and parabola polynomials. Most curves exist as a single-value function and as a
 * table filler, and the tests play one against the other or against a polynomial worked out by
 * hand. The six-point coefficients are also evaluated here step by step and must give the table's
 * exact bits. Guard values outside the curve range show which table entries were written.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "EngineFixture.h"
#include "core/MP_calc.h"

namespace {

// A six-point control: x1..x6 then y1..y6.
struct Six {
    float x[6];
    float y[6];
};

float spline(int clampFlag, float x, const Six& s)
{
    return MP_cubicSpline(clampFlag, x, s.x[0], s.x[1], s.x[2], s.x[3], s.x[4], s.x[5], s.y[0], s.y[1], s.y[2],
                          s.y[3], s.y[4], s.y[5]);
}

// Fills entries first to end - 1. The pointer t is the start of the whole table, not of the band,
// so bands can share one buffer.
void table(int first, int end, float* t, const Six& s)
{
    MP_cubicSplineTable(first, end, t, s.x[0], s.x[1], s.x[2], s.x[3], s.x[4], s.x[5], s.y[0], s.y[1], s.y[2],
                        s.y[3], s.y[4], s.y[5]);
}

// The identity control: end knots at -0.01 and 1.01 whatever x1 and x6 hold.
const Six kIdentity{{0.7f, 0.25f, 0.5f, 0.75f, 0.9f, -3.0f}, {-0.01f, 0.25f, 0.5f, 0.75f, 0.9f, 1.01f}};
// A curve that dips below 0 near the dark end and rises above 1 near the top.
const Six kOvershoot{{0.0f, 0.05f, 0.1f, 0.5f, 0.9f, 1.0f}, {0.3f, 0.0f, 0.05f, 0.5f, 1.0f, 0.6f}};

}  // namespace

// Six equal y values bypass the clamp: 1.5 and -0.2 come back as they are even with the flag set.
TEST(SixPointSpline, FlatControlReturnsItsValueUnclamped)
{
    const struct {
        float y;
        int clampFlag;
    } cases[] = {{0.3f, 0}, {0.3f, 1}, {1.5f, 1}, {-0.2f, 1}};
    for (const auto& c : cases) {
        const Six s{{0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f}, {c.y, c.y, c.y, c.y, c.y, c.y}};
        for (float x : {-0.5f, 0.0f, 0.37f, 1.0f, 2.0f})
            EXPECT_EQ(spline(c.clampFlag, x, s), c.y) << c.y << " at " << x;
    }
}

TEST(SixPointSpline, IdentityControlIsTheLineWhateverTheOuterX)
{
    // The end points (-0.01, -0.01) and (1.01, 1.01) lie on y = x like the inner ones, so the
    // spline has no curvature. The odd x1 = 0.7 and x6 = -3 would bend it if they were used.
    for (float x : {0.0f, 0.1f, 0.25f, 0.33f, 0.5f, 0.61f, 0.8f, 0.95f, 1.0f})
        EXPECT_NEAR(spline(0, x, kIdentity), x, 2e-6f) << x;
}

TEST(SixPointSpline, ClampFlagBoundsOvershoot)
{
    // Each minimum starts at the top of the range and each maximum at the bottom, so the samples
    // have to move them.
    float lo = 1.0f, hi = 0.0f, loC = 1.0f, hiC = 0.0f;
    for (int i = 0; i <= 1000; ++i) {
        const float x = i / 1000.0f;
        const float y = spline(0, x, kOvershoot), yc = spline(1, x, kOvershoot);
        lo = std::min(lo, y);
        hi = std::max(hi, y);
        loC = std::min(loC, yc);
        hiC = std::max(hiC, yc);
    }
    EXPECT_LT(lo, 0.0f);
    EXPECT_GT(hi, 1.0f);
    // Exact equality holds because the unclamped curve really crosses both limits, and a clamped
    // sample is the limit itself.
    EXPECT_EQ(loC, 0.0f);
    EXPECT_EQ(hiC, 1.0f);
}

TEST(SixPointSpline, TableIsClampedAndBandsFillTheirOwnEntries)
{
    // The filler -7 lies outside 0..1, so an entry that was skipped fails the range check below.
    // The extra entry at 65536 catches a write past the end.
    std::vector<float> whole(65537, -7.0f), banded(65537, -7.0f);
    table(0, 65536, whole.data(), kOvershoot);
    // Bands of the table plan, written in any order.
    const int cuts[] = {0, 1000, 20000, 20001, 65536};
    // Going from the last band to the first shows that a band needs nothing from the one before
    // it. The cuts include a band of a single entry, 20000.
    for (int b = 3; b >= 0; --b)
        table(cuts[b], cuts[b + 1], banded.data(), kOvershoot);
    EXPECT_EQ(whole, banded);
    EXPECT_EQ(whole[65536], -7.0f);  // nothing beyond end
    bool sawZero = false, sawOne = false;
    for (int v = 0; v < 65536; ++v) {
        ASSERT_GE(whole[v], 0.0f);
        ASSERT_LE(whole[v], 1.0f);
        // The zero must come from the dip at the dark end: the knot with y = 0 sits at x = 0.05,
        // near entry 3277.
        sawZero |= whole[v] == 0.0f && v < 10000;
        sawOne |= whole[v] == 1.0f;
    }
    EXPECT_TRUE(sawZero);
    EXPECT_TRUE(sawOne);
}

TEST(SixPointSpline, CoefficientsReproduceTheTableBitForBit)
{
    MP_Params p{};
    const Six& s = kOvershoot;
    MP_cubicSplineCoefficients(&p, s.x[0], s.x[1], s.x[2], s.x[3], s.x[4], s.x[5], s.y[0], s.y[1], s.y[2], s.y[3],
                               s.y[4], s.y[5]);
    EXPECT_EQ(p.a[0], 0.0f);
    EXPECT_EQ(p.b[0], 0.0f);
    // Index 0 is a lead-in to the left of the first knot; the six points occupy indices 1 to 6.
    EXPECT_EQ(p.xp[0], -0.02f);
    // The end knots are the fixed -0.01 and 1.01, not the x1 = 0 and x6 = 1 of the control.
    const float knots[7] = {-0.02f, -0.01f, s.x[1], s.x[2], s.x[3], s.x[4], 1.01f};
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(p.xp[i], knots[i]);
        // At a knot dt is 0 and the cubic reduces to a, so a must be the y of that point.
        EXPECT_EQ(p.a[i], s.y[i - 1]);
    }
    // No segment follows the sixth knot, so with b, c and d at zero the curve stays at y6 from
    // there on.
    EXPECT_EQ(p.b[6], 0.0f);
    EXPECT_EQ(p.c[6], 0.0f);
    EXPECT_EQ(p.d[6], 0.0f);
    std::vector<float> t(65536);
    table(0, 65536, t.data(), s);
    for (int v = 0; v < 65536; v += 97) {
        const float x = (float)v * 1.52590219e-05f;
        // Starting at 1 is enough because x is at least 0 and the first knot is at -0.01. The scan
        // keeps the last knot not beyond x: v = 9700 gives x of about 0.148, which passes 0.1 but
        // not 0.5, so i = 3.
        int i = 1;
        for (int k = 2; k <= 6; ++k)
            if (x >= p.xp[k])
                i = k;
        const float dt = x - p.xp[i];
        // The nesting of this formula matters: regrouping the terms can change the last float bits
        // and break the exact comparison.
        const float y = ((p.d[i] * dt + p.c[i]) * dt + p.b[i]) * dt + p.a[i];
        ASSERT_EQ(MP_clamp(y, 0.0f, 1.0f), t[v]) << v;
    }
}

// Knots on top of each other, as sliders on quarter steps put them: every
// arrangement of the four inner knots gives a curve of numbers (the table
// within 0..1, the single value and the coefficients finite), and so do
// N-point splines with repeated x.
TEST(SixPointSpline, KnotsOnTopOfEachOtherGiveACurveOfNumbers)
{
    const float ys[][6] = {{0, 0, 0, 0, 0, 0}, {0, 0.25f, 0.5f, 0.75f, 1, 1}, {1, 0, 1, 0, 1, 0}};
    // This vector hides the helper of the same name, so the engine function is called directly
    // below.
    std::vector<float> table(65536);
    int degenerate = 0;
    for (int a = 0; a < 625; ++a) {
        // The counter a is read as four base-5 digits, one per inner knot. For a = 38 the digits
        // are 3, 2, 1, 0 and the knots 0.75, 0.5, 0.25, 0, so descending orders are covered too.
        const float x2 = 0.25f * float(a % 5), x3 = 0.25f * float(a / 5 % 5), x4 = 0.25f * float(a / 25 % 5),
                    x5 = 0.25f * float(a / 125);
        degenerate += (x2 == x3 || x3 == x4 || x4 == x5) ? 1 : 0;
        for (const auto& y : ys) {
            for (int v = 0; v < 65536; v += 4095) {
                MP_cubicSplineTable(v, v + 1, table.data(), 0, x2, x3, x4, x5, 1, y[0], y[1], y[2], y[3], y[4], y[5]);
                // A NaN fails both comparisons, so this also rejects values that are not numbers.
                ASSERT_TRUE(table[v] >= 0.0f && table[v] <= 1.0f) << a << " " << v;
                ASSERT_TRUE(std::isfinite(MP_cubicSpline(0, (float)v / 65535.0f, 0, x2, x3, x4, x5, 1, y[0], y[1],
                                                         y[2], y[3], y[4], y[5])))
                    << a << " " << v;
            }
            MP_Params p{};
            MP_cubicSplineCoefficients(&p, 0, x2, x3, x4, x5, 1, y[0], y[1], y[2], y[3], y[4], y[5]);
            for (int i = 0; i <= 6; ++i)
                ASSERT_TRUE(std::isfinite(p.a[i]) && std::isfinite(p.b[i]) && std::isfinite(p.c[i]) &&
                            std::isfinite(p.d[i]))
                    << a << " " << i;
        }
    }
    // 5 * 4 * 4 * 4 = 320 of the 625 arrangements have no equal neighbours, which leaves 305 with
    // at least one pair.
    EXPECT_GT(degenerate, 300);
    const float xs[4] = {0, 0.5f, 0.5f, 1}, yn[4] = {0, 0.2f, 0.8f, 1};
    std::vector<float> out(257);
    MP_CubicNPtSplineTable(256, out.data(), 4, xs, yn, 0.0f, 1.0f);
    for (float v : out)
        EXPECT_TRUE(std::isfinite(v));
}

TEST(NPointSpline, KnownNaturalSplineThroughThreePoints)
{
    // Natural spline through (0, 0), (1, 1), (2, 0): 1.5t - 0.5t^3 on the
    // first segment, mirrored on the second; dyadic values come out exact.
    const float xs[] = {0.0f, 1.0f, 2.0f}, ys[] = {0.0f, 1.0f, 0.0f};
    const struct {
        // At 0.5 the formula gives 0.75 - 0.0625 = 0.6875, at 0.25 it gives 0.375 - 0.0078125 =
        // 0.3671875. Past the last knot, x = 3 holds the last y.
        float x, y;
    } cases[] = {{0.0f, 0.0f}, {0.5f, 0.6875f}, {1.0f, 1.0f}, {1.5f, 0.6875f}, {2.0f, 0.0f}, {3.0f, 0.0f},
                 {0.25f, 0.3671875f}};
    for (const auto& c : cases)
        EXPECT_EQ(MP_CubicNPtSpline(3, xs, ys, c.x), c.y) << c.x;
    // Left of the first knot the first cubic extrapolates, raised to 0.
    EXPECT_EQ(MP_CubicNPtSpline(3, xs, ys, -0.5f), 0.0f);
}

TEST(NPointSpline, PassesThroughItsPointsAndHoldsTheLastValue)
{
    const float xs[] = {0.0f, 0.1f, 0.3f, 0.45f, 0.7f, 1.0f};
    const float ys[] = {0.0f, 0.2f, 0.25f, 0.6f, 0.65f, 0.9f};
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(MP_CubicNPtSpline(6, xs, ys, xs[i]), ys[i], 1e-6f) << i;
    EXPECT_EQ(MP_CubicNPtSpline(6, xs, ys, 5.0f), 0.9f);
    // The held last value is raised to 0 as well when it is negative.
    const float negLast[] = {0.0f, 0.5f, -0.5f};
    EXPECT_EQ(MP_CubicNPtSpline(3, xs, negLast, 2.0f), 0.0f);
}

TEST(NPointSpline, TableWritesTableSizePlusOneEntries)
{
    const float xs[] = {0.0f, 1.0f}, ys[] = {0.0f, 1.0f};
    std::vector<float> out(65537 + 1, -5.0f);
    MP_CubicNPtSplineTable(65535, out.data(), 2, xs, ys, 0.0f, 1.0f);
    EXPECT_EQ(out[65537], -5.0f);
    for (int v = 0; v <= 65535; v += 1111)
        EXPECT_NEAR(out[v], v / 65535.0f, 2e-4f) << v;  // accumulated steps drift a little
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_NEAR(out[65536 - 1], 1.0f, 2e-4f);
}

TEST(NPointSpline, TableAgreesWithTheSingleValueAtItsKnots)
{
    const float xs[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    const float ys[] = {0.1f, 0.4f, 0.3f, 0.8f, 0.7f};
    std::vector<float> out(9);
    MP_CubicNPtSplineTable(8, out.data(), 5, xs, ys, 0.0f, 1.0f);
    for (int j = 0; j <= 8; ++j)
        EXPECT_NEAR(out[j], MP_CubicNPtSpline(5, xs, ys, j / 8.0f), 1e-6f) << j;
    // Knots are 0.25 apart and table steps 0.125, so knot k falls on entry 2k.
    for (int k = 0; k < 5; ++k)
        EXPECT_NEAR(out[2 * k], ys[k], 1e-6f);
}

TEST(NPointSpline, OutsideItsStorageYieldsZero)
{
    std::vector<float> xs(502), ys(502, 0.5f);
    for (int i = 0; i < 502; ++i)
        xs[i] = (float)i;
    // 501 points still fit and 502 do not; a count of 0 also gives 0, while a single point gives a
    // constant curve.
    EXPECT_EQ(MP_CubicNPtSpline(502, xs.data(), ys.data(), 3.0f), 0.0f);
    EXPECT_EQ(MP_CubicNPtSpline(0, xs.data(), ys.data(), 3.0f), 0.0f);
    EXPECT_EQ(MP_CubicNPtSpline(1, xs.data(), ys.data(), 3.0f), 0.5f);
    EXPECT_NEAR(MP_CubicNPtSpline(501, xs.data(), ys.data(), 3.5f), 0.5f, 1e-6f);
}

TEST(Lagrange, PolynomialThroughItsPoints)
{
    // y = x^2 - x + 0.5 through three points, evaluated between them.
    const float xs[] = {0.0f, 0.5f, 1.0f}, ys[] = {0.5f, 0.25f, 0.5f};
    // The probe at 2.0 lies outside the points, where both functions must extrapolate to 4 - 2 +
    // 0.5 = 2.5 without an upper clamp.
    const float probes[] = {0.0f, 0.2f, 0.5f, 0.8f, 1.0f, 2.0f};
    for (float x : probes) {
        const float expected = x * x - x + 0.5f;
        EXPECT_NEAR(MP_NptLagrangePolynom(3, xs, ys, x), expected, 1e-6f) << x;
        EXPECT_NEAR(MP_LagrangeNPtSpline(3, xs, ys, x), expected, 1e-6f) << x;
    }
    const float neg[] = {0.0f, -1.0f, 0.0f};
    EXPECT_LT(MP_NptLagrangePolynom(3, xs, neg, 0.5f), 0.0f);
    // Both functions pass through -1 here; this one raises the result to 0.
    EXPECT_EQ(MP_LagrangeNPtSpline(3, xs, neg, 0.5f), 0.0f);
    EXPECT_EQ(MP_LagrangeNPtSpline(0, xs, ys, 0.5f), 0.0f);
    EXPECT_EQ(MP_NptLagrangePolynom(-1, xs, ys, 0.5f), 0.0f);
}

TEST(Lagrange, TableCases)
{
    const float xs[] = {0.0f, 0.5f, 1.0f}, ys[] = {0.5f, 0.25f, 0.5f};
    std::vector<float> out(12, -1.0f);
    MP_LagrangeNPtSplineTable(10, out.data(), 3, xs, ys, 0.0f, 1.0f);
    for (int i = 0; i <= 10; ++i) {
        const float x = i / 10.0f;
        EXPECT_NEAR(out[i], x * x - x + 0.5f, 1e-6f) << i;
    }
    EXPECT_EQ(out[11], -1.0f);
    std::vector<float> zeros(6, -1.0f);
    // With no points the table is still filled, with zeros in all size + 1 = 5 entries. A size of
    // -1 writes nothing.
    MP_LagrangeNPtSplineTable(4, zeros.data(), 0, xs, ys, 0.0f, 1.0f);
    EXPECT_EQ(zeros, (std::vector<float>{0, 0, 0, 0, 0, -1.0f}));
    std::vector<float> untouched(3, -1.0f);
    MP_LagrangeNPtSplineTable(-1, untouched.data(), 3, xs, ys, 0.0f, 1.0f);
    EXPECT_EQ(untouched, (std::vector<float>(3, -1.0f)));
}

TEST(SixPointPolynomials, ParabolaSegmentsMeetAtTheInnerPoints)
{
    const Six s{{0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f}, {0.1f, 0.3f, 0.35f, 0.6f, 0.7f, 0.95f}};
    auto parabel = [&](float x) {
        return MP_parabelPolynom(x, s.x[0], s.x[1], s.x[2], s.x[3], s.x[4], s.x[5], s.y[0], s.y[1], s.y[2],
                                 s.y[3], s.y[4], s.y[5]);
    };
    auto lagrange = [&](float x) {
        return MP_lagrangePolynom(x, s.x[0], s.x[1], s.x[2], s.x[3], s.x[4], s.x[5], s.y[0], s.y[1], s.y[2],
                                  s.y[3], s.y[4], s.y[5]);
    };
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(parabel(s.x[i]), s.y[i]) << i;
    EXPECT_EQ(parabel(-0.5f), 0.0f);
    EXPECT_EQ(parabel(1.5f), 0.0f);
    // Continuous across a joint.
    EXPECT_NEAR(parabel(0.4f - 1e-4f), parabel(0.4f), 1e-3f);
    for (int i = 1; i <= 4; ++i)
        EXPECT_NEAR(lagrange(s.x[i]), s.y[i], 1e-5f) << i;
    // The unclamped polynomial reaches about 1.38 at 0.5, so the result of exactly 1 comes from
    // the clamp.
    const Six high{{0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f}, {0.9f, 1.2f, 1.4f, 1.3f, 1.1f, 1.0f}};
    EXPECT_EQ(MP_lagrangePolynom(0.5f, high.x[0], high.x[1], high.x[2], high.x[3], high.x[4], high.x[5],
                                 high.y[0], high.y[1], high.y[2], high.y[3], high.y[4], high.y[5]),
              1.0f);
}
