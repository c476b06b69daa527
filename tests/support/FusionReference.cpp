/*
 * Gives double-precision expected values for blending one pixel's exposures. fusionIntegralRef
 * spreads the exposures over evenly spaced knots, runs naturalSplineRef through each colour
 * channel and the weights, and averages samples along the curves with fusionMetricRef as a further
 * factor. fusionMetricMeanRef is a separate variant that falls back on fusionMetricRef for metrics
 * whose formula it does not change.
 */
#include "FusionReference.h"

#include <algorithm>
#include <cmath>

namespace fixtures {

double fusionMetricRef(int metric, double r, double g, double b)
{
    const double m = (r + g + b) * 0.33333, s = std::sqrt(0.99 * m + 0.01), p = r * g * b;
    switch (metric) {
    case 0: return 1 - 0.33333 * (r + g + b);
    case 1: return (1 - p) * (1 - p);
    case 2: return 1 - std::min({r, g, b});
    case 3: return (1 - s) * (1 - m);
    case 4: return (1 - m) * 0.1 + 0.9 * s * (1 - p);
    case 5: return (1 - m) * 0.1 + 0.9 * m * (1 - p);
    case 6: return (1 - m) * (1 - m) * s * (1 - p);
    default: return 0;
    }
}

double fusionMetricMeanRef(int metric, double r, double g, double b)
{
    const double m = 0.33333 * (r + g + b), t = std::sqrt(0.99 * m + 0.01), p = r * g * b;
    switch (metric) {
    case 1: return (1 - 0.999 * p) * (1 - 0.999 * p);
    case 2: return 1 - 0.999 * std::min({r, g, b});
    case 3: return (1 - t) * (1 - m);
    case 4: return (1 - m) * 0.1 + 0.9 * t * (1 - p);
    case 6: return (1 - m) * (1 - m) * (1 - 0.999 * p) * t;
    default: return fusionMetricRef(metric, r, g, b);
    }
}

double naturalSplineRef(const std::vector<double>& X, const std::vector<double>& Y, double x)
{
    const size_t n = X.size();
    std::vector<double> h(n), alpha(n), l(n), mu(n), z(n), c(n), b(n), d(n);
    for (size_t i = 0; i + 1 < n; ++i)
        h[i] = X[i + 1] - X[i];
    for (size_t i = 1; i + 1 < n; ++i)
        alpha[i] = 3 / h[i] * (Y[i + 1] - Y[i]) - 3 / h[i - 1] * (Y[i] - Y[i - 1]);
    // l[0] = 1 with mu[0] and z[0] left at 0 makes c[0] come out as 0, and c[n - 1] is not written
    // and stays 0. These zero curvatures at both ends make the spline natural. Knots must ascend,
    // since their gaps are divisors.
    l[0] = 1;
    for (size_t i = 1; i + 1 < n; ++i) {
        l[i] = 2 * (X[i + 1] - X[i - 1]) - h[i - 1] * mu[i - 1];
        mu[i] = h[i] / l[i];
        z[i] = (alpha[i] - h[i - 1] * z[i - 1]) / l[i];
    }
    for (size_t j = n - 1; j-- > 0;) {
        c[j] = z[j] - mu[j] * c[j + 1];
        b[j] = (Y[j + 1] - Y[j]) / h[j] - h[j] * (c[j + 1] + 2 * c[j]) / 3;
        d[j] = (c[j + 1] - c[j]) / (3 * h[j]);
    }
    if (x >= X[n - 1])
        return std::max(0.0, Y[n - 1]);
    // The search stops at the last segment, n - 2, and an x below the first knot uses the first
    // segment's polynomial.
    size_t i = 0;
    while (i + 2 < n && x >= X[i + 1])
        ++i;
    const double t = x - X[i];
    return std::max(0.0, Y[i] + b[i] * t + c[i] * t * t + d[i] * t * t * t);
}

std::vector<double> fusionIntegralRef(int metric, int n, const std::vector<FusionPixel>& ex, bool zeroIfNoWeight)
{
    const int k = (int)ex.size();
    std::vector<double> X(k + 2), W(k + 2, 0.0), C[3];
    // Adds a knot on either side of the exposures: three exposures sit at 0.25, 0.5 and 0.75.
    for (int i = 0; i <= k + 1; ++i)
        X[i] = (double)i / (k + 1);
    // The floor keeps the division below defined when the weights are all 0; otherwise the largest
    // weight becomes 1. The end knots keep weight 0.
    double o = 0.001;
    for (const FusionPixel& p : ex)
        o = std::max(o, p.w);
    for (auto& c : C)
        c.assign(k + 2, 0.0);
    for (int i = 0; i < k; ++i) {
        W[i + 1] = ex[i].w / o;
        C[0][i + 1] = ex[i].r;
        C[1][i + 1] = ex[i].g;
        C[2][i + 1] = ex[i].b;
    }
    for (auto& c : C) {
        // The end colours extend the range, a darker one by squaring and a brighter one by the
        // root: 0.5 gives 0.25 and about 0.707.
        c[0] = c[1] * c[1];
        c[k + 1] = std::sqrt(c[k]);
    }
    double se = 0, s[3] = {0, 0, 0};
    for (int i = 0; i <= n; ++i) {
        // Dividing by n + 1 means the last sample, n / (n + 1), stops short of the end knot.
        const double x = (double)i / (n + 1);
        const double R = naturalSplineRef(X, C[0], x), G = naturalSplineRef(X, C[1], x),
                     B = naturalSplineRef(X, C[2], x);
        const double e = fusionMetricRef(metric, R, G, B) * naturalSplineRef(X, W, x);
        se += e;
        s[0] += R * e;
        s[1] += G * e;
        s[2] += B * e;
    }
    std::vector<double> out(3);
    for (int c = 0; c < 3; ++c)
        out[c] = se > 0 ? s[c] / se : (zeroIfNoWeight ? 0.0 : s[c]);
    return out;
}

}  // namespace fixtures
