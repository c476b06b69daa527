// A still life as a camera records it: the fixture of the alignment tests on
// wide brackets that look like real photographs.
//
// The radiance map holds a matt, finely grained table top and wall, glossy
// balls whose specular highlights lie several stops above the diffuse
// surfaces around them, and deep cast shadows. An exposure adds photon and
// read noise at the sensor's level in linear light, clips at sensor white,
// goes through a camera tone curve and is quantised to 8 bits, as a JPEG
// from the camera is (stored as 16-bit values, v x 257).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "SyntheticScene.h"

namespace stilllife {

class Scene {
public:
    explicit Scene(uint32_t seed = 5);
    // Linear radiance of the three channels at scene point (x, y) in pixels;
    // the diffuse mid grey is about 0.18, highlights reach several stops more.
    void radiance(float x, float y, float out[3]) const;

private:
    struct Ball {
        float x, y, r;         // centre and radius, in pixels of a 1000-pixel-wide frame
        float albedo[3];
        float gloss;           // peak of the highlight over the ball's diffuse light
    };
    uint32_t seed_;
    std::vector<Ball> balls_;
};

// The camera's tone curve: linear exposure 0..1 (sensor white at 1) to 0..1,
// a gentle toe and shoulder on an sRGB-like gamma.
float toneCurve(float exposure);

// The camera that records a frame: its tone curve and its sensor's noise.
// The default is the one every test renders with; the others let the
// alignment survey see the same scenes as other cameras would record them.
struct Camera {
    enum class Curve {
        Mild,   // toneCurve above
        Gamma,  // a plain 2.2 gamma, no toe or shoulder
        Film,   // a filmic curve: shadows pressed into a dark toe, highlights rolled off
        Flat,   // a flat, log-like profile: shadows lifted, little contrast
    };
    Curve curve = Curve::Mild;
    float fullWell = 12000.0f;  // electrons at sensor white
    float readNoise = 4.0f;     // electrons

    // The same curve from a small sensor at a high ISO.
    static Camera noisy(Curve curve = Curve::Mild) { return Camera{curve, 3000.0f, 10.0f}; }
};

// The camera's curve: linear exposure 0..1 to 0..1, 0 and 1 kept.
float toneCurve(float exposure, Camera::Curve curve);

// Renders a width x height exposure at exposure value ev, the content moved
// as view says (synthetic::View conventions). The scene is laid out for the
// frame size, so every size shows the whole still life. noiseSeed picks the
// noise; noise false renders the clean picture.
std::vector<uint16_t> render(const Scene& scene, int width, int height, const synthetic::View& view, float ev,
                             uint32_t noiseSeed, bool noise = true);

// The same camera over any radiance map: radiance(x, y, out) gives the linear
// light at scene point (x, y) in the map's units, and a frame pixel spans
// unitScale of those units.
using Radiance = std::function<void(float x, float y, float out[3])>;
std::vector<uint16_t> renderRadiance(const Radiance& radiance, float unitScale, int width, int height,
                                     const synthetic::View& view, float ev, uint32_t noiseSeed, bool noise = true,
                                     const Camera& camera = {});

}  // namespace stilllife
