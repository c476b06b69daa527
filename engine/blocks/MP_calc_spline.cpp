/*
 * Evaluates curves through control points in three ways: natural cubic splines, Lagrange
 * polynomials and blended parabolas. The cubic functions solve for coefficients with solveNatural,
 * find the segment of x and evaluate its polynomial; the cubic table versions solve once and reuse
 * the result for each entry. The six-point functions ignore x1 and x6 and pin the outer knots just
 * outside 0..1. Working storage is on the stack, so calls share no state here.
 */
#include "blocks/MP_calc_spline.h"

#include "core/MP_math.h"

namespace {

constexpr float kLeftKnot = -0.01f;
constexpr float kRightKnot = 1.01f;
constexpr float kInv65535 = 1.52590219e-05f;

// Coefficients of a natural cubic spline, indexed from 1 like the knots.
struct Spline {
    int n = 0;
    float X[MP_SPLINE_MAX_POINTS + 1];
    // Segment i is a + b t + c t^2 + d t^3 with t = x - X[i]. Entry 0 is never set.
    float a[MP_SPLINE_MAX_POINTS + 1];
    float b[MP_SPLINE_MAX_POINTS + 1];
    float c[MP_SPLINE_MAX_POINTS + 1];
    float d[MP_SPLINE_MAX_POINTS + 1];
};

// Natural cubic spline through (X[1], Y[1]) .. (X[n], Y[n]). The zero
// replacements catch only an exactly zero denominator. Knots on top of each
// other (sliders at one place) give a zero interval: it is replaced before
// its first use, so that the curve stays a number everywhere instead of
// turning into infinities and NaN that no table or 16-bit store can hold.
// Knots that increase strictly never meet a replacement.
void solveNatural(Spline& s, const float* X, const float* Y, int n)
{
    float h[MP_SPLINE_MAX_POINTS + 1];
    float alpha[MP_SPLINE_MAX_POINTS + 1];
    float l[MP_SPLINE_MAX_POINTS + 1];
    float mu[MP_SPLINE_MAX_POINTS + 1];
    float z[MP_SPLINE_MAX_POINTS + 1];
    s.n = n;
    for (int i = 1; i <= n; ++i)
        s.X[i] = X[i];
    for (int i = 1; i <= n - 1; ++i) {
        h[i] = X[i + 1] - X[i];
        if (h[i] == 0.0f)
            h[i] = 0.001f;
    }
    // Three times the change of slope at knot i, the right side of the tridiagonal system for c.
    // For knots 0, 1, 2 with Y = 0, 1, 0: alpha[2] = -6, l[2] = 4 and z[2] = -1.5, so c[2] = -1.5,
    // b[2] = 0 and d[2] = 0.5, which gives 1 - 1.5 + 0.5 = 0 at the last knot.
    for (int i = 2; i <= n - 1; ++i)
        alpha[i] = 3.0f * (Y[i + 1] * h[i - 1] - Y[i] * (X[i + 1] - X[i - 1]) + Y[i - 1] * h[i]) / (h[i] * h[i - 1]);
    // These start values and c[n] = 0 below make the curvature vanish at both ends. With b[n] and
    // d[n] zero too, the curve stays at Y[n] from the last knot on.
    l[1] = 1.0f;
    mu[1] = 0.0f;
    z[1] = 0.0f;
    for (int i = 2; i <= n - 1; ++i) {
        l[i] = 2.0f * (X[i + 1] - X[i - 1]) - h[i - 1] * mu[i - 1];
        if (l[i] == 0.0f)
            l[i] = 0.001f;
        mu[i] = h[i] / l[i];
        z[i] = (alpha[i] - h[i - 1] * z[i - 1]) / l[i];
    }
    s.c[n] = 0.0f;
    s.b[n] = 0.0f;
    s.d[n] = 0.0f;
    // Runs from right to left, as c[j] needs c[j + 1].
    for (int j = n - 1; j >= 1; --j) {
        s.c[j] = z[j] - mu[j] * s.c[j + 1];
        s.b[j] = (Y[j + 1] - Y[j]) / h[j] - h[j] * (s.c[j + 1] + 2.0f * s.c[j]) / 3.0f;
        s.d[j] = (s.c[j + 1] - s.c[j]) / (3.0f * h[j]);
    }
    for (int j = 1; j <= n; ++j)
        s.a[j] = Y[j];
}

// The largest segment i with x >= X[i], or 1 left of every knot.
inline int segmentOf(const Spline& s, float x)
{
    // The last match wins, so of knots at the same place the latest is used and the empty segment
    // between them is skipped.
    int seg = 1;
    for (int i = 1; i <= s.n; ++i)
        if (x >= s.X[i])
            seg = i;
    return seg;
}

// Horner form of the tables and the coefficient consumers.
inline float evalHorner(const Spline& s, int i, float x)
{
    const float t = x - s.X[i];
    return ((s.d[i] * t + s.c[i]) * t + s.b[i]) * t + s.a[i];
}

// Summed form of the single-value functions.
inline float evalSummed(const Spline& s, int i, float x)
{
    const float t = x - s.X[i];
    // The same polynomial as evalHorner, added in another order; the two can differ in the last
    // bits, so swapping them can shift results slightly.
    return ((s.b[i] * t + s.a[i]) + (s.c[i] * t) * t) + t * ((s.d[i] * t) * t);
}

void solveSixPoint(Spline& s, float x2, float x3, float x4, float x5, float y1, float y2, float y3, float y4,
                   float y5, float y6)
{
    const float X[7] = {0.0f, kLeftKnot, x2, x3, x4, x5, kRightKnot};
    const float Y[7] = {0.0f, y1, y2, y3, y4, y5, y6};
    solveNatural(s, X, Y, 6);
}

// Copies n points into 1-based knot arrays; false when n is outside the
// working storage.
bool loadPoints(int n, const float* xs, const float* ys, float* X, float* Y)
{
    if (n < 1 || n > MP_SPLINE_MAX_POINTS || !xs || !ys)
        return false;
    for (int i = 0; i < n; ++i) {
        X[i + 1] = xs[i];
        Y[i + 1] = ys[i];
    }
    return true;
}

inline float quadratic(float x, float xa, float xb, float xc, float ya, float yb, float yc)
{
    // Lagrange form of the parabola: at x = xa the first factor is 1 and the others are 0, which
    // gives ya. The three places must differ, or a denominator is 0.
    return ya * (((x - xb) * (x - xc)) / ((xa - xb) * (xa - xc))) +
           yb * (((x - xa) * (x - xc)) / ((xb - xa) * (xb - xc))) +
           yc * (((x - xa) * (x - xb)) / ((xc - xa) * (xc - xb)));
}

}  // namespace

float MP_cubicSpline(int clampFlag, float x, float x1, float x2, float x3, float x4, float x5, float x6, float y1,
                     float y2, float y3, float y4, float y5, float y6)
{
    (void)x1;
    (void)x6;
    // A flat curve is returned as given, with neither a solve nor the clamp.
    if (y1 == y2 && y1 == y3 && y1 == y4 && y1 == y5 && y1 == y6)
        return y1;
    Spline s;
    solveSixPoint(s, x2, x3, x4, x5, y1, y2, y3, y4, y5, y6);
    float y = evalSummed(s, segmentOf(s, x), x);
    if (clampFlag != 0)
        y = MP_clamp(y, 0.0f, 1.0f);
    return y;
}

float MP_cubicSplineTable(int first, int end, float* table, float x1, float x2, float x3, float x4, float x5,
                          float x6, float y1, float y2, float y3, float y4, float y5, float y6)
{
    (void)x1;
    (void)x6;
    if (!table)
        return 0.0f;
    Spline s;
    solveSixPoint(s, x2, x3, x4, x5, y1, y2, y3, y4, y5, y6);
    // Each entry depends on its own index alone, so [first, end) can be filled in separate ranges.
    // Entry 65535 is the curve at x = 1.
    for (int v = first < 0 ? 0 : first; v < end; ++v) {
        const float x = (float)v * kInv65535;
        table[v] = MP_clamp(evalHorner(s, segmentOf(s, x), x), 0.0f, 1.0f);
    }
    return 0.0f;
}

float MP_cubicSplineCoefficients(MP_Params* params, float x1, float x2, float x3, float x4, float x5, float x6,
                                 float y1, float y2, float y3, float y4, float y5, float y6)
{
    (void)x1;
    (void)x6;
    if (!params)
        return 0.0f;
    Spline s;
    solveSixPoint(s, x2, x3, x4, x5, y1, y2, y3, y4, y5, y6);
    params->a[0] = params->b[0] = params->c[0] = params->d[0] = 0.0f;
    // Keeps entry 0 left of the first knot at -0.01; its polynomial is zero.
    params->xp[0] = -0.02f;
    for (int i = 1; i <= 6; ++i) {
        params->a[i] = s.a[i];
        params->b[i] = s.b[i];
        params->c[i] = s.c[i];
        params->d[i] = s.d[i];
        params->xp[i] = s.X[i];
    }
    return 0.0f;
}

float MP_CubicNPtSpline(int n, const float* xs, const float* ys, float x)
{
    float X[MP_SPLINE_MAX_POINTS + 1], Y[MP_SPLINE_MAX_POINTS + 1];
    if (!loadPoints(n, xs, ys, X, Y))
        return 0.0f;
    Spline s;
    solveNatural(s, X, Y, n);
    return MP_max(0.0f, evalSummed(s, segmentOf(s, x), x));
}

float MP_CubicNPtSplineTable(int tableSize, float* out, int n, const float* xs, const float* ys, float xFrom,
                             float xTo)
{
    if (!out || tableSize < 0)
        return 0.0f;
    float X[MP_SPLINE_MAX_POINTS + 1], Y[MP_SPLINE_MAX_POINTS + 1];
    if (!loadPoints(n, xs, ys, X, Y)) {
        // Unusable points give a cleared table. It has tableSize + 1 entries, both ends included.
        for (int j = 0; j <= tableSize; ++j)
            out[j] = 0.0f;
        return 0.0f;
    }
    Spline s;
    solveNatural(s, X, Y, n);
    // A one-entry table has no step; it holds the curve at xFrom.
    const float step = tableSize > 0 ? (1.0f / (float)tableSize) * (xTo - xFrom) : 0.0f;
    float x = xFrom;
    int i = 1;
    for (int j = 0; j <= tableSize; ++j) {
        // i only moves forward, which requires xs in ascending order and xTo not below xFrom. With
        // tableSize = 4 over 0..1 the entries sit at 0, 0.25, 0.5, 0.75 and 1.
        while (i < n && x >= s.X[i + 1])
            ++i;
        out[j] = MP_max(0.0f, evalHorner(s, i, x));
        x += step;
    }
    return 0.0f;
}

float MP_LagrangeNPtSpline(int n, const float* xs, const float* ys, float x)
{
    if (n <= 0 || !xs || !ys)
        return 0.0f;
    float y = 0.0f;
    for (int i = 0; i < n; ++i) {
        float term = 1.0f;
        for (int j = 0; j < n; ++j) {
            if (j == i)
                continue;
            // For points (0, 0) and (1, 2) at x = 0.25 the second term is 0.25, so y = 0.5. Two
            // equal xs would divide by 0.
            term *= x - xs[j];
            term /= xs[i] - xs[j];
        }
        y += ys[i] * term;
    }
    return MP_max(0.0f, y);
}

float MP_LagrangeNPtSplineTable(int tableSize, float* out, int n, const float* xs, const float* ys, float xFrom,
                                float xTo)
{
    if (!out || tableSize < 0)
        return 0.0f;
    for (int e = 0; e <= tableSize; ++e) {
        if (n <= 0 || !xs || !ys) {
            out[e] = 0.0f;
            continue;
        }
        // A one-entry table is the curve at xFrom (no 0 / 0 position).
        const float x = tableSize > 0 ? (float)e / (float)tableSize * (xTo - xFrom) + xFrom : xFrom;
        float y = 0.0f;
        for (int i = 0; i < n; ++i) {
            float term = 1.0f;
            // Multiplies before dividing, in the same order as MP_LagrangeNPtSpline.
            for (int j = 0; j < n; ++j)
                if (j != i)
                    term = term * (x - xs[j]) / (xs[i] - xs[j]);
            y += ys[i] * term;
        }
        out[e] = MP_max(0.0f, y);
    }
    return 0.0f;
}

float MP_NptLagrangePolynom(int n, const float* xs, const float* ys, float x)
{
    if (n <= 0 || !xs || !ys)
        return 0.0f;
    float y = 0.0f;
    for (int i = 0; i < n; ++i) {
        float term = 1.0f;
        for (int j = 0; j < n; ++j)
            if (j != i)
                term *= (x - xs[j]) / (xs[i] - xs[j]);
        y += ys[i] * term;
    }
    // Returned without a limit, unlike the two functions above; MP_lagrangePolynom applies its own
    // clamp.
    return y;
}

float MP_lagrangePolynom(float x, float x1, float x2, float x3, float x4, float x5, float x6, float y1, float y2,
                         float y3, float y4, float y5, float y6)
{
    (void)x1;
    (void)x6;
    const float xs[6] = {kLeftKnot, x2, x3, x4, x5, kRightKnot};
    const float ys[6] = {y1, y2, y3, y4, y5, y6};
    return MP_clamp(MP_NptLagrangePolynom(6, xs, ys, x), 0.0f, 1.0f);
}

float MP_parabelPolynom(float x, float x1, float x2, float x3, float x4, float x5, float x6, float y1, float y2,
                        float y3, float y4, float y5, float y6)
{
    (void)x1;
    (void)x6;
    const float X1 = kLeftKnot, X6 = kRightKnot;
    float y;
    // The outer intervals use one parabola, the inner ones blend two neighbours. At the start of
    // an inner interval w is 0, so the left parabola alone counts, and it passes through that
    // knot.
    if (x >= X1 && x < x2) {
        y = quadratic(x, X1, x2, x3, y1, y2, y3);
    } else if (x >= x2 && x < x3) {
        const float w = x - x2;
        y = (1.0f - w) * quadratic(x, X1, x2, x3, y1, y2, y3) + w * quadratic(x, x2, x3, x4, y2, y3, y4);
    } else if (x >= x3 && x < x4) {
        const float w = x - x3;
        y = (1.0f - w) * quadratic(x, x2, x3, x4, y2, y3, y4) + w * quadratic(x, x3, x4, x5, y3, y4, y5);
    } else if (x >= x4 && x < x5) {
        const float w = x - x4;
        y = (1.0f - w) * quadratic(x, x3, x4, x5, y3, y4, y5) + w * quadratic(x, x4, x5, X6, y4, y5, y6);
    } else if (x >= x5 && x <= X6) {
        y = quadratic(x, x4, x5, X6, y4, y5, y6);
    } else {
        // x outside -0.01..1.01 ends here, and so does NaN, which fails every comparison above.
        y = 0.0f;
    }
    return MP_clamp(y, 0.0f, 1.0f);
}
