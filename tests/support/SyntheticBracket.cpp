/*
 * Lays out a luminance map on a logarithmic scale, gives its pixels a faint colour and photographs
 * it once per exposure value: gain, noise, display curve, 16-bit codes. The noise comes from a
 * hash of sample index, exposure index and seed, not from a running generator, so equal options
 * give equal frames. The clean map is returned beside the noisy frames. The pixel test and the
 * rank correlation work on plain values and need no bracket.
 */
#include "SyntheticBracket.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace fixtures {

namespace {

uint32_t mix(uint32_t x)
{
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// Deterministic standard normal sample for a key (Box-Muller on two hashes).
double gauss(uint32_t key)
{
    // The half step keeps u1 above 0, where the logarithm would be infinite. The smallest u1, 0.5
    // / 2^24, bounds a sample at about 5.9 standard deviations.
    const double u1 = ((double)(mix(key * 2u + 1u) >> 8) + 0.5) / 16777216.0;
    const double u2 = ((double)(mix(key * 2u + 2u) >> 8) + 0.5) / 16777216.0;
    return std::sqrt(-2.0 * std::log(u1)) * std::cos(6.283185307179586 * u2);
}

const double kLum[3] = {0.2125, 0.7154, 0.0721};

}  // namespace

double sensorExposure(double luminance, double ev) { return luminance * 0.18 * std::pow(2.0, ev); }

double cameraCurve(double e)
{
    // Clipping happens here and not in sensorExposure, so noise that pushes a sample below 0 or
    // past white is cut off together with the signal.
    e = std::clamp(e, 0.0, 1.0);
    return e <= 0.0031308 ? 12.92 * e : 1.055 * std::pow(e, 1.0 / 2.4) - 0.055;
}

SyntheticBracket makeSyntheticBracket(const BracketOptions& o)
{
    SyntheticBracket b;
    b.width = o.width;
    b.height = o.height;
    b.ev = o.ev;
    const int w = o.width, h = o.height;
    const size_t n = (size_t)w * (size_t)h;
    b.radiance.resize(n);
    std::vector<double> tint(n * 3);
    const double pi = 3.141592653589793;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The divisor is at least 1, so a picture one pixel wide or high gets position 0
            // instead of a division by zero.
            const double fx = (double)x / std::max(1, w - 1), fy = (double)y / std::max(1, h - 1);
            // Position 0..1 on the log-luminance scale: a ramp from the shadowed
            // lower left to the bright upper right, a sun disc, a dark pocket
            // and fine texture, kept within the range.
            double t = 0.62 * fx + 0.38 * (1.0 - fy);
            const double sun = std::hypot(fx - 0.82, fy - 0.2);
            if (sun < 0.09)
                t += 0.25 * (1.0 - sun / 0.09);
            const double pocket = std::hypot(fx - 0.25, fy - 0.7);
            if (pocket < 0.12)
                t -= 0.12 * (1.0 - pocket / 0.12);
            t += 0.02 * std::sin(fx * 53.0) * std::sin(fy * 41.0) + 0.015 * std::sin((fx + fy) * 97.0);
            t = std::clamp(t, 0.0, 1.0);
            // The middle of the scale is mid grey: t = 0.5 gives L = 1, and with 5 decades t = 0
            // and t = 1 give about 0.0032 and 316.
            const double L = std::pow(10.0, o.decades * (t - 0.5));
            const size_t i = (size_t)y * w + x;
            b.radiance[i] = L;
            // Slight colour: channels scaled so that their luminance is L.
            const double c[3] = {1.0 + 0.15 * std::sin(2 * pi * fx), 1.0, 1.0 + 0.15 * std::cos(2 * pi * fy)};
            const double lum = kLum[0] * c[0] + kLum[1] * c[1] + kLum[2] * c[2];
            for (int ch = 0; ch < 3; ++ch)
                tint[i * 3 + ch] = c[ch] / lum;
        }
    for (size_t e = 0; e < o.ev.size(); ++e) {
        std::vector<uint16_t> img(n * 3);
        for (size_t i = 0; i < n; ++i)
            for (int ch = 0; ch < 3; ++ch) {
                double s = sensorExposure(b.radiance[i] * tint[i * 3 + ch], o.ev[e]);
                // Shot noise grows with the square root of the signal; a small
                // read noise floor stays in the shadows.
                const uint32_t key = (uint32_t)((i * 3 + ch) * 131u + e * 7919u) ^ (o.seed * 0x9E3779B9u);
                s += o.noise * (std::sqrt(std::max(s, 0.0)) + 0.05) * gauss(key);
                const double v = cameraCurve(s);
                img[i * 3 + ch] = (uint16_t)std::lround(std::clamp(v, 0.0, 1.0) * 65535.0);
            }
        b.exposures.push_back(std::move(img));
    }
    return b;
}

bool wellExposed(const uint16_t* px, double lo, double hi)
{
    // Codes are whole numbers, so the default limits of 6553.5 and 58981.5 admit 6554 to 58981.
    for (int c = 0; c < 3; ++c)
        if (px[c] < lo * 65535.0 || px[c] > hi * 65535.0)
            return false;
    return true;
}

namespace {
// Ranks count from 1 and ties share their mean: in {5, 3, 3} the two threes form the run i = 0, j
// = 1 and get 0.5 + 1 = 1.5 each, and the 5 gets 3.
std::vector<double> ranks(const std::vector<double>& v)
{
    std::vector<size_t> idx(v.size());
    std::iota(idx.begin(), idx.end(), 0);
    std::sort(idx.begin(), idx.end(), [&](size_t a, size_t b) { return v[a] < v[b]; });
    std::vector<double> r(v.size());
    for (size_t i = 0; i < idx.size();) {
        size_t j = i;
        while (j + 1 < idx.size() && v[idx[j + 1]] == v[idx[i]])
            ++j;
        const double avg = (double)(i + j) / 2.0 + 1.0;
        for (size_t k = i; k <= j; ++k)
            r[idx[k]] = avg;
        i = j + 1;
    }
    return r;
}
}  // namespace

double spearman(const std::vector<double>& a, const std::vector<double>& b)
{
    // b must be as long as a, since the loop below indexes both by a's length.
    const std::vector<double> ra = ranks(a), rb = ranks(b);
    const double n = (double)a.size();
    const double ma = std::accumulate(ra.begin(), ra.end(), 0.0) / n;
    const double mb = std::accumulate(rb.begin(), rb.end(), 0.0) / n;
    double sab = 0, saa = 0, sbb = 0;
    for (size_t i = 0; i < ra.size(); ++i) {
        sab += (ra[i] - ma) * (rb[i] - mb);
        saa += (ra[i] - ma) * (ra[i] - ma);
        sbb += (rb[i] - mb) * (rb[i] - mb);
    }
    // A constant series has no spread in its ranks and an empty one leaves the sums at 0; both
    // give 0 instead of a division by zero.
    return saa > 0 && sbb > 0 ? sab / std::sqrt(saa * sbb) : 0.0;
}

}  // namespace fixtures
