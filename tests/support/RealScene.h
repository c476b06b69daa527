// Real photographs as fixtures: HDR radiance maps of real scenes (the
// panoramas Debian's blender-data ships as lighting environments, CC0),
// photographed through the still-life camera (tone curve, shot and read
// noise, 8-bit). Real scenes hold what procedural ones lack: large flat or
// clipped areas, textured highlights, dark corners full of noise.
//
// A scene is the band around the horizon of a 1024 x 512 panorama; a frame
// sees a window of it, 320 map rows high, centred on a chosen column, so a
// frame up to 320 pixels high holds the map's own detail.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "StillLife.h"

namespace realscene {

// The scenes every machine set up by the scripts has.
const std::vector<std::string>& names();

class Scene {
public:
    // Loads the named scene; a frame centres on map column centreX. On
    // failure ok() is false and error() says why.
    explicit Scene(const std::string& name, float centreX = 512.0f);
    bool ok() const { return !rgb_.empty(); }
    const std::string& error() const { return error_; }
    const std::string& name() const { return name_; }

    // Linear radiance at window point (x, y), in map pixels from the window's
    // top left corner, bilinear between map pixels; scaled so that the
    // median luminance of the window is 0.18.
    void radiance(float x, float y, float out[3]) const;

    static constexpr float kWindowHeight = 320.0f;

private:
    std::string name_, error_;
    int width_ = 0, height_ = 0;
    float left_ = 0.0f, top_ = 0.0f;
    std::vector<float> rgb_;
};

// A piece of the scene carried elsewhere, as a moving object would be:
// inside the circle of `radius` frame pixels around (x, y) the frame shows
// the scene around (fromX, fromY) instead.
struct Patch {
    float x = 0.0f, y = 0.0f, fromX = 0.0f, fromY = 0.0f, radius = 0.0f;
};

// Renders a width x height exposure of the scene at exposure value ev, the
// content moved as view says (synthetic::View conventions), with noiseSeed's
// shot and read noise unless noise is false, and with the patches in place.
// The noise of a pixel does not depend on the patches, so a frame with and
// without them differs only inside them.
std::vector<uint16_t> render(const Scene& scene, int width, int height, const synthetic::View& view, float ev,
                             uint32_t noiseSeed, bool noise = true, const std::vector<Patch>& patches = {});

}  // namespace realscene
