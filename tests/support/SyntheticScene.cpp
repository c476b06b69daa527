/*
 * Computes a scene's light at any point from hashed noise and a repeating tile of shapes, and
 * renders it by walking the output pixels and mapping each one back into the scene. Nothing is
 * stored per scene point, so shifts, turns and zooms need no resampling of a picture. Rendering
 * splits the rows over threads that only read the scene, and the noise depends on the pixel's
 * index, so the result is the same for any number of threads.
 */
#include "SyntheticScene.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "align/MP_calc_align.h"

namespace synthetic {

namespace {

constexpr float kPi = 3.14159265f;

uint32_t hash32(uint32_t x)
{
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// Random value 0..1 at an integer lattice point.
float lattice(int ix, int iy, uint32_t seed)
{
    // Negative lattice points wrap to large unsigned values, so the field continues left of and
    // above the origin.
    uint32_t h = hash32((uint32_t)ix * 73856093u ^ (uint32_t)iy * 19349663u ^ seed * 83492791u);
    return (float)(h & 0xFFFFFF) / 16777215.0f;
}

// The slope is 0 at both ends, so neighbouring noise cells meet without a crease.
float smooth(float t) { return t * t * (3.0f - 2.0f * t); }

// Value noise with cells of the given size: continuous, 0..1.
float valueNoise(float x, float y, float cell, uint32_t seed)
{
    const float fx = x / cell, fy = y / cell;
    // floor and not a cast, so that -0.5 lands in cell -1 with fraction 0.5; truncation would put
    // it in cell 0 with a negative fraction.
    const float bx = std::floor(fx), by = std::floor(fy);
    const int ix = (int)bx, iy = (int)by;
    const float tx = smooth(fx - bx), ty = smooth(fy - by);
    const float a = lattice(ix, iy, seed), b = lattice(ix + 1, iy, seed);
    const float c = lattice(ix, iy + 1, seed), d = lattice(ix + 1, iy + 1, seed);
    return (a + (b - a) * tx) * (1.0f - ty) + (c + (d - c) * tx) * ty;
}

}  // namespace

Scene::Scene(uint32_t seed, bool smooth, float contrast) : seed_(seed), smooth_(smooth), contrast_(contrast)
{
    // A few hard-edged shapes scattered over a 4000 x 4000 area and repeated,
    // so every picture size sees some.
    for (int i = 0; i < 24; ++i) {
        // The corners lie in one 400 x 400 tile and the sides are 12 to 72 pixels long. The level
        // shifts the log-luminance by -1.5 to 1.5, before contrast is applied.
        const float x = lattice(i, 1, seed) * 400.0f, y = lattice(i, 2, seed) * 400.0f;
        const float w = 12.0f + lattice(i, 3, seed) * 60.0f, h = 12.0f + lattice(i, 4, seed) * 60.0f;
        shapes_.push_back({x, y, x + w, y + h, (i & 1) != 0, lattice(i, 5, seed) * 3.0f - 1.5f});
    }
}

float Scene::logLuminance(float x, float y) const
{
    float v = 0.0f;
    v += 2.2f * (valueNoise(x, y, 97.0f, seed_) - 0.5f);
    v += 1.4f * (valueNoise(x, y, 31.0f, seed_ + 1) - 0.5f);
    if (!smooth_) {
        v += 0.9f * (valueNoise(x, y, 11.0f, seed_ + 2) - 0.5f);
        v += 0.4f * (valueNoise(x, y, 4.0f, seed_ + 3) - 0.5f);
    }
    // Shapes repeat every 400 pixels.
    const float px = x - 400.0f * std::floor(x / 400.0f), py = y - 400.0f * std::floor(y / 400.0f);
    for (const Shape& s : shapes_) {
        if (px < s.x0 || px >= s.x1 || py < s.y0 || py >= s.y1)
            continue;
        if (s.round) {
            const float cx = (s.x0 + s.x1) * 0.5f, cy = (s.y0 + s.y1) * 0.5f;
            const float rx = (s.x1 - s.x0) * 0.5f, ry = (s.y1 - s.y0) * 0.5f;
            const float dx = (px - cx) / rx, dy = (py - cy) / ry;
            if (dx * dx + dy * dy > 1.0f)
                continue;
        }
        // Levels of overlapping shapes add up.
        v += s.level;
    }
    return v;
}

void Scene::radiance(float x, float y, float out[3]) const
{
    // Log-luminance 0 is mid grey, 0.18, and one unit after contrast is one stop. The exponential
    // keeps the light positive.
    const float lum = std::exp2(contrast_ * logLuminance(x, y)) * 0.18f;
    const float tint = valueNoise(x, y, 150.0f, seed_ + 9);
    out[0] = lum * (0.7f + 0.6f * tint);
    out[1] = lum;
    out[2] = lum * (1.3f - 0.6f * tint);
}

float cameraCurve(float exposure)
{
    if (!(exposure > 0.0f))
        return 0.0f;
    // Approaches white without a hard clip: 0.18 gives about 0.51 and 1.0 about 0.92. The test
    // above also turns NaN into 0.
    return std::pow(1.0f - std::exp(-2.0f * exposure), 1.0f / 1.8f);
}

float srgbCurve(float exposure)
{
    if (!(exposure > 0.0f))
        return 0.0f;
    if (exposure >= 1.0f)
        return 1.0f;
    return exposure <= 0.0031308f ? 12.92f * exposure : 1.055f * std::pow(exposure, 1.0f / 2.4f) - 0.055f;
}

std::vector<uint16_t> render(const Scene& scene, int width, int height, const View& view, float ev, float noise,
                             uint32_t noiseSeed, Curve curve)
{
    std::vector<uint16_t> px((size_t)width * height * 3);
    const float cx = view.centreX >= 0.0f ? view.centreX : width * 0.5f;
    const float cy = view.centreY >= 0.0f ? view.centreY : height * 0.5f;
    // The angle is negated because the loop goes from the picture back to the scene.
    const float a = -view.angleDeg * kPi / 180.0f;
    const float ca = std::cos(a), sa = std::sin(a);
    const float gain = std::exp2(ev);
    auto rows = [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < width; ++x) {
                // Undo the content's movement to find the scene point.
                float qx = (float)x - view.shiftX - cx, qy = (float)y - view.shiftY - cy;
                float rx = qx * ca - qy * sa, ry = qx * sa + qy * ca;
                // Zoom divides for the same reason: at zoom 2 a pixel 100 right of the centre
                // reads the point 50 right of it. A zoom of 0 is not allowed.
                float sx = cx + rx / view.zoom, sy = cy + ry / view.zoom;
                if (view.warp != 0.0f) {
                    sx += view.warp * std::sin(2.0f * kPi * x / width) * std::sin(kPi * y / height);
                    sy += view.warp * std::cos(2.0f * kPi * y / height) * std::sin(kPi * x / width);
                }
                float rad[3];
                scene.radiance(sx, sy, rad);
                for (int c = 0; c < 3; ++c) {
                    float v = curve == Curve::SRGB ? srgbCurve(rad[c] * gain) : cameraCurve(rad[c] * gain);
                    if (noise > 0.0f) {
                        // The key joins seed, pixel and channel, so a second seed gives the same
                        // view other noise. The noise is uniform within plus or minus the
                        // amplitude.
                        uint32_t h = hash32(noiseSeed * 2654435761u + (uint32_t)(((size_t)y * width + x) * 3 + c));
                        v += noise * ((float)(h & 0xFFFF) / 65535.0f - 0.5f) * 2.0f;
                    }
                    v = std::clamp(v, 0.0f, 1.0f);
                    // Adding a half rounds to nearest; at v = 1 the sum 65535.5 still truncates to
                    // 65535.
                    px[((size_t)y * width + x) * 3 + c] = (uint16_t)(v * 65535.0f + 0.5f);
                }
            }
    };
    // A thread gets at least 64 rows, so pictures below 128 rows run on the caller's thread. The
    // outer max covers hardware_concurrency returning 0.
    const int threads = std::max(1, std::min((int)std::thread::hardware_concurrency(), height / 64));
    if (threads == 1) {
        rows(0, height);
    } else {
        std::vector<std::thread> pool;
        // The bands meet without gap or overlap, so each row has one writer and px needs no lock.
        for (int t = 0; t < threads; ++t)
            pool.emplace_back(rows, height * t / threads, height * (t + 1) / threads);
        for (std::thread& t : pool)
            t.join();
    }
    return px;
}

std::vector<unsigned char> referenceCodes(const std::vector<uint16_t>& image, int width, int height)
{
    std::vector<unsigned char> codes((size_t)width * height), work(codes.size());
    // Smoothing works on the codes of the conversion, so the two calls must stay in this order;
    // work is a second buffer of the same size.
    MP_convertToMTB(image.data(), codes.data(), width, height, nullptr, nullptr, nullptr);
    MP_smoothMTB(2, width, height, codes.data(), work.data());
    return codes;
}

}  // namespace synthetic
