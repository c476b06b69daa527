/*
 * Builds interleaved 16-bit RGB pictures and parameter blocks from formulas alone, so equal
 * arguments give equal test input. Exposures of one size share a single radiance formula and
 * differ just in scale and clipping. A parameter block starts from the neutral one and gets its
 * window rows from setWindowRows, which a test can also call by itself to change the radius.
 */
#include "HDRWeightFixtures.h"

#include <cmath>

#include "EngineFixture.h"

namespace fixtures {

std::vector<uint16_t> stepRGB(int width, int height, int split, uint16_t low, uint16_t high)
{
    std::vector<uint16_t> px((size_t)width * height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c)
                px[((size_t)y * width + x) * 3 + c] = x < split ? low : high;
    return px;
}

std::vector<uint16_t> bracketExposure(int width, int height, float exposure)
{
    std::vector<uint16_t> px((size_t)width * height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            double base = 0.01 + 0.6 * (double)(x + y) / (double)(width + height);
            if (x > width / 2 && y > height / 3 && y < 2 * height / 3)
                base *= 4.0;  // a bright window
            const double texture = 1.0 + 0.15 * std::sin(x * 1.7 + y * 0.9) * std::cos(y * 1.3 - x * 0.4);
            for (int c = 0; c < 3; ++c) {
                const double tint = 1.0 + 0.08 * (c - 1);
                double v = base * texture * tint * exposure;
                // Clipping comes before the gamma curve, so a product of 2.0 is cut to 1.0 and
                // stored as 65535.
                v = v > 1.0 ? 1.0 : v;
                px[((size_t)y * width + x) * 3 + c] = (uint16_t)(std::pow(v, 1.0 / 2.2) * 65535.0 + 0.5);
            }
        }
    return px;
}

MP_Params weightParams(int width, int height, float radius, float halo, float exposureWeight, float daynight,
                       float luminanceExponent)
{
    MP_Params p = neutralParams(width, height);
    p.lumr = 0.25f;
    p.lumg = 0.5f;
    p.lumb = 0.25f;
    p.p[0][0] = radius;
    p.p[1][0] = halo;
    p.p[2][0] = exposureWeight;
    p.p[3][0] = daynight;
    p.p[5][0] = luminanceExponent;
    setWindowRows(p, (int)(radius * 50.0f));
    return p;
}

void setWindowRows(MP_Params& p, int radius)
{
    radius = radius < 1 ? 1 : (radius > 500 ? 500 : radius);
    // With radius 10 the entries are 10 at ky 0, 5 at ky 10 and 0 from ky 11 on, in both
    // directions.
    for (int ky = -500; ky <= 500; ++ky)
        p.lx[500 + ky] = (int16_t)(std::abs(ky) > radius ? 0 : radius - std::abs(ky) / 2);
    p.lx_max = (int16_t)radius;
}

}  // namespace fixtures
