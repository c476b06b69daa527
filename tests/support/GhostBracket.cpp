#include "GhostBracket.h"

#include <algorithm>
#include <cmath>

namespace fixtures {

namespace {

uint32_t hash(uint32_t x)
{
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

double normal(uint32_t key)
{
    const double u1 = ((double)(hash(key * 2u + 1u) >> 8) + 0.5) / 16777216.0;
    const double u2 = ((double)(hash(key * 2u + 2u) >> 8) + 0.5) / 16777216.0;
    return std::sqrt(-2.0 * std::log(u1)) * std::cos(6.283185307179586 * u2);
}

// sRGB-like display curve of the linear sensor value (1 = sensor white).
double toneCurve(double e)
{
    e = std::clamp(e, 0.0, 1.0);
    return e <= 0.0031308 ? 12.92 * e : 1.055 * std::pow(e, 1.0 / 2.4) - 0.055;
}

// Scene radiance (linear, mid grey = 1) and colour of a pixel of the static scene.
void scene(int x, int y, int w, int h, double saturation, bool colourful, double rgb[3])
{
    const double fx = (x + 0.5) / w, fy = (y + 0.5) / h;
    double L;
    double c[3] = {1.0, 1.0, 1.0};
    double strength = saturation;
    if (fy < 0.35) {
        // Graded sky, brighter toward the top right, slightly blue.
        L = 2.0 * std::pow(4.0, (1.0 - fy / 0.35) * 0.7 + fx * 0.5);
        c[0] = 0.85;
        c[2] = 1.2;
    } else if (fx < 0.4) {
        // Flat wall, warm.
        L = 0.6;
        c[0] = 1.1;
        c[2] = 0.9;
    } else if (fx < 0.75) {
        // Textured area: bricks and a fine weave.
        const int bx = int(x / 14 + ((y / 8) % 2) * 0.5 * 2), by = y / 8;
        const double brick = 0.5 + 0.35 * ((hash(uint32_t(bx * 7919 + by * 131)) & 255) / 255.0);
        const bool mortar = (y % 8) == 0 || (x % 14) == 0;
        const double weave = std::sin(x * 0.9) * std::sin(y * 1.1);
        L = mortar ? 0.15 : brick * (1.0 + 0.25 * weave);
        if (colourful)
            strength *= 1.0 + 0.8 * weave;
        c[0] = mortar ? 1.0 : 1.25;
        c[2] = mortar ? 1.0 : 0.8;
    } else {
        // Deep shadow with a gentle gradient.
        L = 0.03 + 0.05 * (fy - 0.35);
    }
    // Light sources five to seven stops above the diffuse surfaces.
    const double lamps[3][3] = {{0.15, 0.55, 0.035}, {0.6, 0.18, 0.05}, {0.88, 0.75, 0.03}};
    for (const auto& l : lamps) {
        const double d = std::hypot(fx - l[0], (fy - l[1]) * h / w);
        if (d < l[2])
            L = 40.0 + 60.0 * (1.0 - d / l[2]);
    }
    if (strength != 1.0)
        for (double& k : c)
            k = std::max(0.05, 1.0 + strength * (k - 1.0));
    const double lum = 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
    for (int k = 0; k < 3; ++k)
        rgb[k] = L * c[k] / lum;
}

// The disc: bright, striped and coloured, so every coder sees it. The
// colourful scene's disc alternates a strong and a pale orange, so its
// stripes differ most in their colour spread.
bool disc(int x, int y, const GhostDisc& d, bool colourful, double rgb[3])
{
    const double dx = x + 0.5 - d.x, dy = y + 0.5 - d.y;
    if (dx * dx + dy * dy > d.radius * d.radius)
        return false;
    const bool odd = (int(std::floor((dx + dy) / 5.0)) & 1) != 0;
    if (colourful) {
        rgb[0] = odd ? 2.4 : 1.0;
        rgb[1] = odd ? 0.5 : 0.75;
        rgb[2] = odd ? 0.1 : 0.5;
        return true;
    }
    const double stripe = odd ? 3.0 : 0.8;
    rgb[0] = stripe * 1.4;
    rgb[1] = stripe;
    rgb[2] = stripe * 0.4;
    return true;
}

}  // namespace

size_t GhostBracket::sweptArea() const { return (size_t)std::count(swept.begin(), swept.end(), uint8_t(1)); }

GhostBracket makeGhostBracket(const GhostBracketOptions& o)
{
    GhostBracket b;
    b.width = o.width;
    b.height = o.height;
    const int w = o.width, h = o.height;
    const size_t n = (size_t)w * (size_t)h;
    b.swept.assign(n, 0);
    const double levels = o.bits == 16 ? 65535.0 : 255.0;
    for (size_t f = 0; f < o.ev.size(); ++f) {
        std::vector<uint16_t> img(n * 3), clean(n * 3);
        const double gain = 0.18 * std::pow(2.0, o.ev[f]);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const size_t i = (size_t)y * w + x;
                double still[3], moved[3];
                scene(x, y, w, h, o.saturation, o.colourful, still);
                bool hasDisc = false;
                for (const GhostDisc& d : o.discs)
                    if (d.frame == (int)f && disc(x, y, d, o.colourful, moved)) {
                        hasDisc = true;
                        b.swept[i] = 1;
                    }
                for (int k = 0; k < 3; ++k) {
                    // The same noise numbers for the object and the object-free frame.
                    const uint32_t key = (uint32_t)(i * 3 + k) * 2654435761u ^ (uint32_t)(f * 40503u) ^ (o.seed * 0x9E3779B9u);
                    const double zShot = normal(key), zRead = normal(key ^ 0x5bd1e995u);
                    auto shoot = [&](double radiance) {
                        double s = std::min(radiance * gain, 4.0);
                        if (o.fullWell > 0.0)
                            s += std::sqrt(std::max(s, 0.0) / o.fullWell) * zShot;
                        double v = toneCurve(s) * levels + o.readNoise * zRead;
                        v = std::clamp(std::round(v), 0.0, levels);
                        return (uint16_t)(o.bits == 16 ? v : v * 257.0);
                    };
                    clean[i * 3 + k] = shoot(still[k]);
                    img[i * 3 + k] = hasDisc ? shoot(moved[k]) : clean[i * 3 + k];
                }
            }
        b.exposures.push_back(std::move(img));
        b.objectFree.push_back(std::move(clean));
    }
    return b;
}

std::vector<uint8_t> scaledMask(const std::vector<uint8_t>& mask, int w, int h, int tw, int th)
{
    std::vector<uint8_t> out((size_t)tw * th, 0);
    for (int y = 0; y < th; ++y)
        for (int x = 0; x < tw; ++x) {
            const int sx = std::min(w - 1, (int)((x + 0.5) * w / tw)), sy = std::min(h - 1, (int)((y + 0.5) * h / th));
            out[(size_t)y * tw + x] = mask[(size_t)sy * w + sx];
        }
    return out;
}

double changedFraction(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b, int steps)
{
    if (a.size() != b.size() || a.empty())
        return 1.0;
    size_t changed = 0;
    for (size_t i = 0; i + 2 < a.size(); i += 3) {
        int d = 0;
        for (int c = 0; c < 3; ++c)
            d = std::max(d, std::abs(int(a[i + c]) - int(b[i + c])));
        changed += d > steps * 257 ? 1 : 0;
    }
    return double(changed) / double(a.size() / 3);
}

double meanDifference(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b,
                      const std::vector<uint8_t>& mask, uint8_t inside)
{
    double sum = 0.0;
    size_t count = 0;
    for (size_t i = 0; i < mask.size() && i * 3 + 2 < a.size() && i * 3 + 2 < b.size(); ++i) {
        if (mask[i] != inside)
            continue;
        for (int c = 0; c < 3; ++c)
            sum += std::abs(int(a[i * 3 + c]) - int(b[i * 3 + c]));
        count += 3;
    }
    return count ? sum / double(count) / 257.0 : 0.0;
}

size_t markedArea(const std::vector<std::vector<int16_t>>& maps, size_t pixels)
{
    size_t marked = 0;
    for (size_t i = 0; i < pixels; ++i) {
        bool m = false;
        for (const auto& map : maps)
            m = m || (i < map.size() && map[i] <= kMarkedBelow);
        marked += m ? 1 : 0;
    }
    return marked;
}

}  // namespace fixtures
