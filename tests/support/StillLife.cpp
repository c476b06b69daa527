/*
 * Builds a seeded picture of glossy balls on a table and photographs it through a simulated
 * camera. The Scene constructor draws the balls from hashed lattice values, and radiance() then
 * gives linear light at a scene point. renderRadiance() maps each pixel back through the view to
 * such a point, applies exposure and sensor noise, then the tone curve, and stores 8-bit levels
 * spread over 16 bits. All randomness is a hash of seeds and positions, so the thread count does
 * not change the picture.
 */
#include "StillLife.h"

#include <algorithm>
#include <cmath>
#include <thread>

namespace stilllife {

namespace {

constexpr float kPi = 3.14159265f;

// Each step is invertible in 32 bits, so different inputs never collide; 0 maps to 0.
uint32_t hash32(uint32_t x)
{
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// Keeps the low 24 bits, which a float holds exactly, so the result reaches 0 but never 1.
float unit(uint32_t h) { return (float)(h & 0xFFFFFF) / 16777216.0f; }

float lattice(int ix, int iy, uint32_t seed)
{
    // The casts come before the products so that negative coordinates wrap instead of overflowing
    // a signed int.
    return unit(hash32((uint32_t)ix * 73856093u ^ (uint32_t)iy * 19349663u ^ seed * 83492791u));
}

// Blends the four hashed corners of the cell around the point, so the result stays within 0..1.
// The weights have zero slope at the cell borders, which hides the grid. `cell` must not be 0.
float valueNoise(float x, float y, float cell, uint32_t seed)
{
    const float fx = x / cell, fy = y / cell;
    // floor, not a plain cast: x = -1 with cell 3 lies in cell -1 at fraction 0.67, where
    // truncation would give cell 0 and a negative fraction.
    const float bx = std::floor(fx), by = std::floor(fy);
    const int ix = (int)bx, iy = (int)by;
    auto s = [](float t) { return t * t * (3.0f - 2.0f * t); };
    const float tx = s(fx - bx), ty = s(fy - by);
    const float a = lattice(ix, iy, seed), b = lattice(ix + 1, iy, seed);
    const float c = lattice(ix, iy + 1, seed), d = lattice(ix + 1, iy + 1, seed);
    return (a + (b - a) * tx) * (1.0f - ty) + (c + (d - c) * tx) * ty;
}

// Where the table top begins, in scene units (the frame is 1000 wide, 680 high).
constexpr float kHorizon = 360.0f;
// Light from the upper left, towards the viewer.
constexpr float kLight[3] = {-0.55f, -0.6f, 0.58f};

}  // namespace

Scene::Scene(uint32_t seed) : seed_(seed)
{
    const float xs[5] = {170.0f, 360.0f, 540.0f, 720.0f, 880.0f};
    // The second lattice index selects the property (1 radius, 2 and 3 position, 4 to 6 albedo, 8
    // gloss); reusing one would tie two properties together.
    for (int i = 0; i < 5; ++i) {
        Ball b;
        b.r = 55.0f + 60.0f * lattice(i, 1, seed);
        b.x = xs[i] + 30.0f * (lattice(i, 2, seed) - 0.5f);
        b.y = kHorizon + 120.0f + 120.0f * lattice(i, 3, seed) - b.r * 0.5f;
        for (int c = 0; c < 3; ++c)
            b.albedo[c] = 0.08f + 0.6f * lattice(i, 4 + c, seed);
        // Highlights five to eight stops above the ball's diffuse light.
        b.gloss = std::exp2(5.0f + 3.0f * lattice(i, 8, seed));
        balls_.push_back(b);
    }
}

// Values are linear and may exceed 1; clipping is left to the camera stage. It runs on several
// threads at once, so it must not change the scene.
void Scene::radiance(float x, float y, float out[3]) const
{
    // Background: a plaster wall lit from the left, then a grained table top.
    float base[3];
    if (y < kHorizon) {
        // Falls by 2.6 stops across the frame, from about 2.3 at x = 0 to 0.38 at x = 1000.
        const float light = std::exp2(1.2f - 2.6f * x / 1000.0f);
        const float grain = 0.8f + 0.25f * valueNoise(x, y, 3.0f, seed_) + 0.15f * valueNoise(x, y, 17.0f, seed_ + 1);
        const float v = 0.14f * light * grain;
        base[0] = v * 1.05f;
        base[1] = v;
        base[2] = v * 0.9f;
    } else {
        const float wobble = 9.0f * valueNoise(x, y, 60.0f, seed_ + 2);
        const float ring = 0.5f + 0.5f * std::sin((y + wobble + 0.02f * x) * 0.35f);
        const float fibre = 0.85f + 0.3f * valueNoise(x, y, 2.5f, seed_ + 3);
        const float v = (0.12f + 0.1f * ring) * fibre * std::exp2(0.8f - 1.8f * x / 1000.0f);
        base[0] = v * 1.35f;
        base[1] = v;
        base[2] = v * 0.65f;
        // Cast shadows of the balls on the table: deep, six stops and more down.
        for (const Ball& b : balls_) {
            // The shadow is an ellipse set right of and below the ball, away from the light; y
            // grows downwards.
            const float sx = (x - (b.x + b.r * 0.9f)) / (b.r * 1.6f);
            const float sy = (y - (b.y + b.r * 0.8f)) / (b.r * 0.45f);
            const float d = sx * sx + sy * sy;
            if (d < 1.0f) {
                // Full depth of 2^-7 up to d = 0.5, about 0.09 at d = 0.75 and 1 at the rim, so
                // the edge has no step. Overlapping shadows multiply.
                const float depth = std::exp2(-7.0f * std::min(1.0f, 2.0f * (1.0f - d)));
                for (float& c : base)
                    c *= depth;
            }
        }
        // A dark gap under the table's front edge.
        if (y > 640.0f)
            for (float& c : base)
                c *= 0.006f;
    }
    out[0] = base[0];
    out[1] = base[1];
    out[2] = base[2];

    // Glossy balls, the nearest last.
    for (const Ball& b : balls_) {
        const float nx = (x - b.x) / b.r, ny = (y - b.y) / b.r;
        const float rr = nx * nx + ny * ny;
        // Also keeps the square root below positive.
        if (rr >= 1.0f)
            continue;
        const float nz = std::sqrt(1.0f - rr);
        const float lambert = std::max(0.0f, nx * kLight[0] + ny * kLight[1] + nz * kLight[2]);
        // Half vector of the light and the viewer (0, 0, 1).
        float hx = kLight[0], hy = kLight[1], hz = kLight[2] + 1.0f;
        const float hl = std::sqrt(hx * hx + hy * hy + hz * hz);
        hx /= hl;
        hy /= hl;
        hz /= hl;
        const float spec = std::pow(std::max(0.0f, nx * hx + ny * hy + nz * hz), 40.0f);
        // A window reflected in the gloss: a bright bar on the lit side.
        const float bar = (std::fabs(nx + 0.25f) < 0.06f && ny < -0.1f && ny > -0.6f) ? 0.4f : 0.0f;
        const float pattern = 0.85f + 0.3f * valueNoise(x, y, 6.0f, seed_ + 7);
        for (int c = 0; c < 3; ++c) {
            const float diffuse = 0.5f * b.albedo[c] * (0.04f + lambert) * pattern;
            // Assigned, not added, so a ball hides the background and any earlier ball. With gloss
            // 32 to 256 a full highlight adds about 0.86 to 6.9.
            out[c] = diffuse + 0.5f * 0.3f * b.gloss * (spec + bar) * 0.18f;
        }
    }
}

float toneCurve(float exposure)
{
    // Written as a negation so that NaN also gives 0.
    if (!(exposure > 0.0f))
        return 0.0f;
    if (exposure >= 1.0f)
        return 1.0f;
    // Exposure 0.18 gives g of about 0.461, and about 0.456 after the S blend.
    const float g = exposure <= 0.0031308f ? 12.92f * exposure : 1.055f * std::pow(exposure, 1.0f / 2.4f) - 0.055f;
    // A mild S: a little more contrast in the mid tones, as camera engines give.
    return 0.7f * g + 0.3f * g * g * (3.0f - 2.0f * g);
}

float toneCurve(float exposure, Camera::Curve curve)
{
    if (!(exposure > 0.0f))
        return 0.0f;
    if (exposure >= 1.0f)
        return 1.0f;
    switch (curve) {
    case Camera::Curve::Mild:
        break;
    case Camera::Curve::Gamma:
        return std::pow(exposure, 1.0f / 2.2f);
    case Camera::Curve::Film: {
        // A fitted filmic curve over a 2.2 gamma, scaled so that sensor
        // white stays white: a dark toe and a long shoulder.
        auto film = [](float x) { return x * (2.51f * x + 0.03f) / (x * (2.43f * x + 0.59f) + 0.14f); };
        constexpr float kExposure = 0.6f;
        // Dividing by film(kExposure), about 0.67, brings exposure 1 to exactly 1.
        return std::pow(film(kExposure * exposure) / film(kExposure), 1.0f / 2.2f);
    }
    case Camera::Curve::Flat:
        return std::log2(1.0f + 64.0f * exposure) / std::log2(65.0f);
    }
    return toneCurve(exposure);
}

std::vector<uint16_t> render(const Scene& scene, int width, int height, const synthetic::View& view, float ev,
                             uint32_t noiseSeed, bool noise)
{
    // The scale makes the frame 1000 units wide at any pixel width: at 1500 pixels, row 1020 falls
    // on y = 680.
    return renderRadiance([&scene](float x, float y, float out[3]) { scene.radiance(x, y, out); },
                          1000.0f / (float)width, width, height, view, ev, noiseSeed, noise);
}

// `radiance` is called from several threads at once, and view.zoom must not be 0.
std::vector<uint16_t> renderRadiance(const Radiance& radiance, float unitScale, int width, int height,
                                     const synthetic::View& view, float ev, uint32_t noiseSeed, bool noise,
                                     const Camera& camera)
{
    std::vector<uint16_t> px((size_t)width * height * 3);
    // A negative centre selects the middle of the frame; 0 is a real coordinate.
    const float cx = view.centreX >= 0.0f ? view.centreX : width * 0.5f;
    const float cy = view.centreY >= 0.0f ? view.centreY : height * 0.5f;
    const float a = -view.angleDeg * kPi / 180.0f;
    const float ca = std::cos(a), sa = std::sin(a);
    const float gain = std::exp2(ev);
    // Sensor: full well in electrons and read noise, as a small camera's.
    const float kFullWell = camera.fullWell, kReadNoise = camera.readNoise;
    auto rows = [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < width; ++x) {
                // Undo the content's movement to find the scene point.
                const float qx = (float)x - view.shiftX - cx, qy = (float)y - view.shiftY - cy;
                const float rx = qx * ca - qy * sa, ry = qx * sa + qy * ca;
                // Shift, rotation and zoom are undone in that order. With cx 500, shiftX 10, zoom
                // 2 and no angle, pixel 610 reads scene column 550.
                const float sx = cx + rx / view.zoom, sy = cy + ry / view.zoom;
                float rad[3];
                radiance(sx * unitScale, sy * unitScale, rad);
                for (int c = 0; c < 3; ++c) {
                    float e = rad[c] * gain;
                    if (noise) {
                        const uint32_t i = (uint32_t)(((size_t)y * width + x) * 3 + c);
                        const uint32_t h1 = hash32(noiseSeed * 2654435761u ^ (i * 2u + 1u));
                        const uint32_t h2 = hash32(h1 ^ 0x9e3779b9u);
                        // Two uniform values become one normal deviate. The floor of 1e-7 keeps
                        // the logarithm finite when the hash gives 0.
                        const float g = std::sqrt(-2.0f * std::log(std::max(1e-7f, unit(h1)))) *
                                        std::cos(2.0f * kPi * unit(h2));
                        const float electrons = std::min(e, 1.0f) * kFullWell;
                        // Shot and read noise add as variances. A full well of 10000 without read
                        // noise at e = 0.25 holds 2500 electrons, a deviation of 50, or 0.005.
                        e += g * std::sqrt(electrons + kReadNoise * kReadNoise) / kFullWell;
                    }
                    const float v = toneCurve(std::clamp(e, 0.0f, 1.0f), camera.curve);
                    // Multiplying by 257 repeats the byte, so 128 becomes 0x8080 and 255 becomes
                    // 65535.
                    px[((size_t)y * width + x) * 3 + c] = (uint16_t)((int)(v * 255.0f + 0.5f) * 257);
                }
            }
    };
    // hardware_concurrency() may return 0, and height / 64 is 0 for small pictures; one thread
    // always remains.
    const int threads = std::max(1, std::min((int)std::thread::hardware_concurrency(), height / 64));
    std::vector<std::thread> pool;
    // Neighbouring bands share their bound, so rows are neither skipped nor written twice: 200
    // rows on 3 threads split at 66 and 133. No lock is needed.
    for (int t = 0; t < threads; ++t)
        pool.emplace_back(rows, height * t / threads, height * (t + 1) / threads);
    // The threads use this function's locals by reference, so all must end before it returns.
    for (std::thread& t : pool)
        t.join();
    return px;
}

}  // namespace stilllife
