/*
 * Builds exposure brackets that contain a moving object, each paired with an object-free twin, and
 * measures how far a merge strays from a reference. One maker evaluates a procedural scene and
 * photographs it pixel by pixel with hashed noise; the other renders a real scene and picks the
 * object's places by window statistics. Both record the object's path in the swept mask, which
 * later selects the pixels that the figures average over. The real-scene maker also numbers the
 * places, and ghostFigures reads those numbers back to judge each place on its own.
 */
#include "GhostBracket.h"

#include <algorithm>
#include <cmath>

#include "RealScene.h"

namespace fixtures {

namespace {

// Each step is invertible modulo 2^32, so different keys give different hashes; key 0 stays 0.
uint32_t hash(uint32_t x)
{
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// Box-Muller transform of two uniform numbers hashed from the key, so a value depends on its key
// alone and not on the order of calls.
double normal(uint32_t key)
{
    // Adding 0.5 keeps u1 above 0, where the logarithm would be infinite. The smallest u1, 0.5 /
    // 2^24, limits the result to about 5.9 standard deviations.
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
    // Sampled at pixel centres as fractions of the frame, so the regions scale with the picture
    // while the bricks and the weave keep their size in pixels.
    const double fx = (x + 0.5) / w, fy = (y + 0.5) / h;
    double L;
    double c[3] = {1.0, 1.0, 1.0};
    double strength = saturation;
    if (fy < 0.35) {
        // Graded sky, brighter toward the top right, slightly blue.
        L = 2.0 * std::pow(4.0, (1.0 - fy / 0.35) * 0.7 + fx * 0.5);
        // The exponent runs from 0 at the left end of the horizon to 1.2 in the top right corner,
        // so the sky rises from 2 to about 10.6.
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
        // The whole brick shares one hash, which gives it a fixed base brightness between 0.5 and
        // 0.85 before the weave modulates it.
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
        // The vertical distance is scaled by h / w, so both axes are in units of the width and the
        // lamps come out round: radius 0.035 is 16.8 pixels at width 480. A lamp replaces only L;
        // the colour of the surface behind it stays.
        const double d = std::hypot(fx - l[0], (fy - l[1]) * h / w);
        if (d < l[2])
            L = 40.0 + 60.0 * (1.0 - d / l[2]);
    }
    // Moves each channel away from 1 by the strength: at 3, the wall's 1.1 and 0.9 become 1.3 and
    // 0.7. The floor of 0.05 keeps strong settings from producing zero or negative light.
    if (strength != 1.0)
        for (double& k : c)
            k = std::max(0.05, 1.0 + strength * (k - 1.0));
    // Dividing by the luminance makes the pixel's luminance equal L whatever the saturation, so
    // that option changes colour without changing exposure.
    const double lum = 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
    for (int k = 0; k < 3; ++k)
        rgb[k] = L * c[k] / lum;
}

// The disc: bright, striped and coloured, so every coder sees it. The
// colourful scene's disc alternates a strong and a pale orange, so its
// stripes differ most in their colour spread.
bool disc(int x, int y, const GhostDisc& d, bool colourful, double rgb[3])
{
    // Writes rgb only when the pixel centre lies in the disc, rim included; otherwise the caller's
    // values stay as they were.
    const double dx = x + 0.5 - d.x, dy = y + 0.5 - d.y;
    if (dx * dx + dy * dy > d.radius * d.radius)
        return false;
    // Diagonal stripes, five units of dx + dy each. floor keeps the stripe at zero from doubling
    // in width: a sum of -2 gives -1, an odd stripe, where a plain cast would give 0.
    const bool odd = (int(std::floor((dx + dy) / 5.0)) & 1) != 0;
    if (colourful) {
        // The two oranges have similar luminances, about 0.88 and 0.79, so brightness alone hardly
        // separates the stripes.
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
        // Radiance 1 at 0 EV lands at 0.18 of sensor white, which the tone curve turns into about
        // 0.46, or 118 of 255 before noise. Radiance above about 5.6 clips in that frame.
        const double gain = 0.18 * std::pow(2.0, o.ev[f]);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const size_t i = (size_t)y * w + x;
                double still[3], moved[3];
                scene(x, y, w, h, o.saturation, o.colourful, still);
                bool hasDisc = false;
                // Where discs of one frame overlap, the last one in the list supplies the colour.
                // The swept mark is a union over all frames, so a pixel crossed twice still counts
                // once.
                for (const GhostDisc& d : o.discs)
                    if (d.frame == (int)f && disc(x, y, d, o.colourful, moved)) {
                        hasDisc = true;
                        b.swept[i] = 1;
                    }
                for (int k = 0; k < 3; ++k) {
                    // The same noise numbers for the object and the object-free frame.
                    const uint32_t key = (uint32_t)(i * 3 + k) * 2654435761u ^ (uint32_t)(f * 40503u) ^ (o.seed * 0x9E3779B9u);
                    // Drawn once per channel, outside shoot, so that both calls below use the same
                    // two numbers. The changed key gives read noise its own draw.
                    const double zShot = normal(key), zRead = normal(key ^ 0x5bd1e995u);
                    auto shoot = [&](double radiance) {
                        // Limits the signal to four times sensor white. With a full well of 4000
                        // the shot noise there deviates by about 0.032, far too little to bring a
                        // lamp back below clipping.
                        double s = std::min(radiance * gain, 4.0);
                        if (o.fullWell > 0.0)
                            s += std::sqrt(std::max(s, 0.0) / o.fullWell) * zShot;
                        // Shot noise acts on the linear signal before the curve, read noise on the
                        // encoded value after it. Read noise can pass either end of the range, so
                        // the clamp must come before the conversion to an unsigned integer.
                        double v = toneCurve(s) * levels + o.readNoise * zRead;
                        v = std::clamp(std::round(v), 0.0, levels);
                        // A factor of 257 spreads 8-bit steps over the full 16-bit range: 255
                        // becomes 65535.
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

namespace {

// Brightness (the largest channel, 0..255) of a picture summed over square
// windows: an integral image of the values and of their squares, and of
// the clipped pixels.
struct WindowSums {
    // The tables have one extra row and column of zeros, so windows touching the top or left edge
    // need no special case.
    int w, h;
    // v must stay declared before v2 and clip, whose initialisers read its size.
    std::vector<double> v, v2, clip;
    explicit WindowSums(const std::vector<uint16_t>& rgb, int width, int height)
        : w(width), h(height), v((size_t)(w + 1) * (h + 1), 0.0), v2(v.size(), 0.0), clip(v.size(), 0.0)
    {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint16_t* px = rgb.data() + ((size_t)y * w + x) * 3;
                const double b = std::max({px[0], px[1], px[2]}) / 257.0;
                const size_t i = (size_t)(y + 1) * (w + 1) + x + 1, up = i - (size_t)(w + 1);
                v[i] = b + v[i - 1] + v[up] - v[up - 1];
                v2[i] = b * b + v2[i - 1] + v2[up] - v2[up - 1];
                clip[i] = (b >= 250.0 ? 1.0 : 0.0) + clip[i - 1] + clip[up] - clip[up - 1];
            }
    }
    // Sums the half-open window x0..x1-1, y0..y1-1 with four lookups, whatever its size. The
    // corners must lie within 0..w and 0..h.
    double sum(const std::vector<double>& s, int x0, int y0, int x1, int y1) const
    {
        auto at = [&](int x, int y) { return s[(size_t)y * (w + 1) + x]; };
        return at(x1, y1) - at(x0, y1) - at(x1, y0) + at(x0, y0);
    }
};

}  // namespace

// On failure error is set and the exposure lists stay empty, so callers have to check error before
// using the frames.
GhostBracket makeRealGhostBracket(const RealGhostOptions& o)
{
    GhostBracket b;
    const realscene::Scene scene(o.scene);
    if (!scene.ok()) {
        b.error = scene.error();
        return b;
    }
    const int w = o.width, h = o.height;
    b.width = w;
    b.height = h;
    const synthetic::View still;
    // Places are chosen on the clean middle exposure, on a grid of window
    // centres apart from the edges and from each other.
    const WindowSums sums(realscene::render(scene, w, h, still, 0.0f, 0, false), w, h);
    const float r = 0.5f * o.objectSize;
    // For an object of 60 pixels the side is 60 and the margin 34, which keeps each window at
    // least four pixels inside the frame and the table lookups in range.
    const int side = (int)std::ceil(o.objectSize), margin = side / 2 + 4;
    struct Window {
        int x, y;
        double mean, spread, clipped;
    };
    std::vector<Window> windows;
    for (int y = margin; y + margin < h; y += 10)
        for (int x = margin; x + margin < w; x += 10) {
            const int x0 = x - side / 2, y0 = y - side / 2, x1 = x0 + side, y1 = y0 + side;
            const double n = (double)side * side;
            const double mean = sums.sum(sums.v, x0, y0, x1, y1) / n;
            // Rounding can leave the variance of a flat window slightly below zero; the max keeps
            // the square root from returning NaN.
            const double spread = std::sqrt(std::max(0.0, sums.sum(sums.v2, x0, y0, x1, y1) / n - mean * mean));
            windows.push_back({x, y, mean, spread, sums.sum(sums.clip, x0, y0, x1, y1) / n});
        }
    std::vector<Window> chosen;
    // Appends the best window at least 1.5 object sizes from those already chosen, so the order of
    // the calls matters. On a tie the first window in scan order stays. If none is far enough
    // away, nothing is added and the size check below reports it.
    auto pick = [&](auto better) {
        const Window* best = nullptr;
        for (const Window& c : windows) {
            bool apart = true;
            for (const Window& t : chosen)
                apart = apart && std::hypot(c.x - t.x, c.y - t.y) >= 1.5 * o.objectSize;
            if (apart && (!best || better(c, *best)))
                best = &c;
        }
        if (best)
            chosen.push_back(*best);
    };
    // The object: the most textured spot among the tones the middle exposure shows.
    pick([](const Window& a, const Window& c) {
        // Windows with a mean outside 30..225 score -1, below any real spread, so they win only if
        // no other window is available.
        return (a.mean > 30.0 && a.mean < 225.0 ? a.spread : -1.0) > (c.mean > 30.0 && c.mean < 225.0 ? c.spread : -1.0);
    });
    // The clipped share decides first; the mean settles ties, such as a scene where nothing clips.
    pick([](const Window& a, const Window& c) { return a.clipped != c.clipped ? a.clipped > c.clipped : a.mean > c.mean; });
    pick([](const Window& a, const Window& c) { return std::fabs(a.mean - 128.0) < std::fabs(c.mean - 128.0); });
    pick([](const Window& a, const Window& c) { return a.mean < c.mean; });
    if (chosen.size() < 4) {
        b.error = "no room for the object in a " + std::to_string(w) + " x " + std::to_string(h) + " frame";
        return b;
    }
    // Brightest place for the darkest object frame, then mid tones, then dark.
    const int order[3] = {1, 2, 3};
    const size_t n = (size_t)w * h;
    b.swept.assign(n, 0);
    b.place.assign(n, 0);
    for (size_t f = 0; f < o.ev.size(); ++f) {
        std::vector<realscene::Patch> patches;
        // Only the first three entries of objectFrames get a place; further ones are ignored.
        for (size_t k = 0; k < o.objectFrames.size() && k < 3; ++k)
            if (o.objectFrames[k] == (int)f) {
                const Window& at = chosen[(size_t)order[k]];
                // The patch pairs the place with chosen[0], the textured spot, so the same texture
                // appears at each place.
                patches.push_back({(float)at.x, (float)at.y, (float)chosen[0].x, (float)chosen[0].y, r});
                for (int y = std::max(0, (int)(at.y - r)); y < std::min(h, (int)(at.y + r) + 1); ++y)
                    for (int x = std::max(0, (int)(at.x - r)); x < std::min(w, (int)(at.x + r) + 1); ++x) {
                        const float dx = (float)x - (float)at.x, dy = (float)y - (float)at.y;
                        if (dx * dx + dy * dy < r * r) {
                            // Places are 1.5 diameters apart, so their circles cannot overlap and
                            // one number per pixel is enough.
                            b.swept[(size_t)y * w + x] = 1;
                            b.place[(size_t)y * w + x] = (uint8_t)(k + 1);
                        }
                    }
                // Filled in frame order, while place is numbered by position in objectFrames; the
                // two agree when objectFrames is ascending, as in the defaults.
                b.placeFrame.push_back((int)f);
            }
        // One seed per frame, shared by both renders below, so the frame and its twin carry the
        // same noise.
        const uint32_t seed = o.seed * 977u + (uint32_t)f;
        b.objectFree.push_back(realscene::render(scene, w, h, still, (float)o.ev[f], seed));
        b.exposures.push_back(patches.empty() ? b.objectFree.back()
                                              : realscene::render(scene, w, h, still, (float)o.ev[f], seed, true, patches));
    }
    return b;
}

std::vector<uint8_t> scaledMask(const std::vector<uint8_t>& mask, int w, int h, int tw, int th)
{
    std::vector<uint8_t> out((size_t)tw * th, 0);
    for (int y = 0; y < th; ++y)
        for (int x = 0; x < tw; ++x) {
            // Maps the target pixel's centre back to the source: from 960 to 240 columns, column 0
            // reads source column 2. Values are copied unblended, so numbered masks survive as
            // well.
            const int sx = std::min(w - 1, (int)((x + 0.5) * w / tw)), sy = std::min(h - 1, (int)((y + 0.5) * h / th));
            out[(size_t)y * tw + x] = mask[(size_t)sy * w + sx];
        }
    return out;
}

double changedFraction(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b, int steps)
{
    // A mask of zeros with inside 0 selects every pixel.
    return changedFraction(a, b, steps, std::vector<uint8_t>(a.size() / 3, 0), 0);
}

double changedFraction(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b, int steps,
                       const std::vector<uint8_t>& mask, uint8_t inside)
{
    // Mismatched sizes, empty pictures and, at the end, a mask that selects nothing all count as
    // fully changed.
    if (a.size() != b.size() || a.empty() || mask.size() * 3 != a.size())
        return 1.0;
    size_t changed = 0, count = 0;
    for (size_t p = 0; p < mask.size(); ++p) {
        if (mask[p] != inside)
            continue;
        int d = 0;
        for (int c = 0; c < 3; ++c)
            d = std::max(d, std::abs(int(a[p * 3 + c]) - int(b[p * 3 + c])));
        // The largest channel difference must exceed the limit: with 10 steps, 2570 is still
        // unchanged and 2571 counts.
        changed += d > steps * 257 ? 1 : 0;
        ++count;
    }
    return count ? double(changed) / double(count) : 1.0;
}

double meanDifference(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b,
                      const std::vector<uint8_t>& mask, uint8_t inside)
{
    double sum = 0.0;
    size_t count = 0;
    // Stops at the shortest input instead of rejecting unequal sizes, and returns 0 when no pixel
    // is selected.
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
        // A pixel marked in several maps counts once, and a map that ends early counts as unmarked
        // beyond its end.
        for (const auto& map : maps)
            m = m || (i < map.size() && map[i] <= kMarkedBelow);
        marked += m ? 1 : 0;
    }
    return marked;
}

GhostFigures ghostFigures(const GhostBracket& b, const std::vector<uint16_t>& merged,
                          const std::vector<uint16_t>& reference, const std::vector<std::vector<int16_t>>& maps)
{
    GhostFigures f;
    f.inPath = meanDifference(merged, reference, b.swept, 1);
    f.outChanged = changedFraction(merged, reference, 10, b.swept, 0);
    // 1 means as many pixels marked as swept, and the ratio can exceed 1; without an object it is
    // 0.
    f.marked = b.sweptArea() ? double(markedArea(maps, b.swept.size())) / double(b.sweptArea()) : 0.0;
    // Synthetic brackets have no placeFrame entries, so atPlace stays empty for them.
    for (size_t k = 0; k < b.placeFrame.size(); ++k)
        f.atPlace.push_back(meanDifference(merged, reference, b.place, uint8_t(k + 1)));
    return f;
}

}  // namespace fixtures
