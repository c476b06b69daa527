// A bracketed exposure series generated from a synthetic radiance map: a
// scene whose luminance spans several orders of magnitude (a ramp from deep
// shadow to a bright sky with a sun disc, fine texture and a slight colour
// tint), photographed at several exposure values through a camera response
// curve with sensor noise, clipping at sensor white and 16-bit quantisation.
#pragma once

#include <cstdint>
#include <vector>

namespace fixtures {

struct BracketOptions {
    int width = 160;
    int height = 120;
    double decades = 5.0;                   // orders of magnitude of scene luminance (4..6 typical)
    std::vector<double> ev = {-2, 0, 2};    // exposure values, darkest first
    double noise = 0.004;                   // sensor noise (fraction of full scale at white)
    uint32_t seed = 1;
};

struct SyntheticBracket {
    int width = 0;
    int height = 0;
    std::vector<double> radiance;  // true scene luminance per pixel (linear, relative: 1 = mid grey)
    std::vector<double> ev;
    std::vector<std::vector<uint16_t>> exposures;  // interleaved 16-bit RGB, darkest first
};

SyntheticBracket makeSyntheticBracket(const BracketOptions& options = BracketOptions());

// The camera's response: linear sensor exposure (1 = sensor white, clipped
// above) to the display value 0..1 (an sRGB-like curve).
double cameraCurve(double exposure);

// Linear sensor exposure of scene luminance L at exposure value ev: mid grey
// (L = 1) lands at 0.18 at ev 0.
double sensorExposure(double luminance, double ev);

// Every channel of the pixel between lo and hi (fractions of 65535).
bool wellExposed(const uint16_t* px, double lo = 0.1, double hi = 0.9);

// Spearman rank correlation (average ranks for ties).
double spearman(const std::vector<double>& a, const std::vector<double>& b);

}  // namespace fixtures
