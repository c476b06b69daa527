// A textured synthetic scene and bracketed exposures of it, moved by known
// amounts: the fixtures of the alignment tests and benchmarks.
//
// The scene is a continuous radiance field (several octaves of value noise in
// the log domain, a slow colour tint and a few hard-edged shapes), so it can be
// sampled at any transformed position. An exposure maps radiance through a
// camera response curve at a given exposure value, with optional noise.
#pragma once

#include <cstdint>
#include <vector>

namespace synthetic {

// Where the pixels of a rendered exposure look in the scene. The content is
// moved by these amounts, in the alignment searches' own conventions:
// - shift: content moved right/down, so pixel (x + shiftX, y + shiftY) shows
//   what the reference shows at (x, y);
// - angleDeg: content rotated so that the rotation search finds this angle
//   (radians = angleDeg * pi / 180) about (centreX, centreY);
// - zoom: content scaled so that the zoom search finds this factor about the centre;
// - warp: amplitude in pixels of a smooth local displacement field (one
//   period across the picture in each direction).
struct View {
    float shiftX = 0.0f, shiftY = 0.0f;
    float angleDeg = 0.0f;
    float zoom = 1.0f;
    float centreX = -1.0f, centreY = -1.0f;  // negative: the picture centre
    float warp = 0.0f;
};

class Scene {
public:
    // A smooth scene keeps the broad light and the hard-edged shapes but
    // drops the fine octaves of texture. contrast scales the log-luminance:
    // the default spans about +-4 stops, 2.6 about +-6.5.
    explicit Scene(uint32_t seed = 7, bool smooth = false, float contrast = 1.6f);
    // Radiance of the three channels at scene point (x, y) in pixels.
    void radiance(float x, float y, float out[3]) const;

private:
    float logLuminance(float x, float y) const;
    uint32_t seed_;
    bool smooth_;
    float contrast_;
    struct Shape {
        float x0, y0, x1, y1;  // rectangle, or a disc in the box when round
        bool round;
        float level;
    };
    std::vector<Shape> shapes_;
};

// The camera response: relative exposure (radiance x 2^ev) to 0..1.
float cameraCurve(float exposure);

// The sRGB transfer curve of a camera's JPEG engine: linear exposure clipped
// at sensor white (1.0) to 0..1.
float srgbCurve(float exposure);

enum class Curve { Soft, SRGB };

// Renders a width x height 16-bit RGB exposure of the scene at exposure value
// ev through the camera curve; noise is the amplitude of deterministic
// per-pixel noise as a fraction of full scale.
std::vector<uint16_t> render(const Scene& scene, int width, int height, const View& view = View(),
                             float ev = 0.0f, float noise = 0.0f, uint32_t noiseSeed = 1,
                             Curve curve = Curve::Soft);

// The smoothed code image the alignment searches take as their reference.
std::vector<unsigned char> referenceCodes(const std::vector<uint16_t>& image, int width, int height);

}  // namespace synthetic
