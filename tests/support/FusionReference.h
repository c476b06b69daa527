// Double-precision references of the blends the fusions compute, for the
// engine tests: the fusion metrics and the integral along a natural cubic
// spline through one pixel's exposures.
#pragma once

#include <vector>

namespace fixtures {

// Factor of a colour (0..1) under fusion metric 0..6 (else 0).
double fusionMetricRef(int metric, double r, double g, double b);
// The metric-weighted mean's variant of the factor (small 0.999 guards).
double fusionMetricMeanRef(int metric, double r, double g, double b);
// Natural cubic spline through (X, Y) at x (constant beyond the last knot),
// raised to 0.
double naturalSplineRef(const std::vector<double>& X, const std::vector<double>& Y, double x);

struct FusionPixel {
    double r, g, b;  // colour 0..1
    double w;        // weight 0..1
};
// Spline integral of one pixel with samples 0..n at s / (n + 1): the blended
// colour Σc·e / Σe (or, when Σe is not positive, Σc·e, or 0 with zeroIfNoWeight).
std::vector<double> fusionIntegralRef(int metric, int n, const std::vector<FusionPixel>& ex, bool zeroIfNoWeight);

}  // namespace fixtures
