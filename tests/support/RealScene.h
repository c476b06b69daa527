// Real photographs as fixtures: HDR radiance maps of real scenes (the
// panoramas Debian's blender-data ships as lighting environments, CC0, and
// the pack of 18 HDR photographs kept in tests/support/scenes/hdri-pack,
// CC0), photographed through the still-life camera (tone curve, shot and
// read noise, 8-bit). Real scenes hold what procedural ones lack: large flat
// or clipped areas, textured highlights, dark corners full of noise.
//
// A scene is the band around the horizon of a panorama; a frame sees a
// window of it centred on a chosen column. A blender-data panorama is
// 1024 x 512 and its window 320 map rows high, so a frame up to 320 pixels
// high holds the map's own detail. A pack photograph (512 x 256) is first
// enlarged three times (cubic; see Maps) to 1536 x 768, and its window
// is 512 of those rows high: a frame of about a megapixel (1224 x 816) then
// sees the photograph's own detail, somewhat soft.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "StillLife.h"

namespace realscene {

// The scenes every machine set up by the scripts has.
const std::vector<std::string>& names();

// The scenes of the pack kept in the repository, by the names Scene takes
// ("pack/apartment", ...). The pack's folder is found where the build was
// configured, or where HDRQ_SCENE_PACK_DIR says.
const std::vector<std::string>& packNames();

// How a map's samples are taken. As shipped, a negative sample (the pack's
// maps were made smaller with a filter that rings beside bright lamps)
// counts as black, and so does the enlargement's undershoot: every lamp
// gets a black ring, which an overexposed frame keeps as sharp detail no
// camera shows; the tests' cases were found on such frames. Repaired, a
// negative sample takes its neighbours' least value that is not negative
// and the enlargement stays within the samples it weighs: an overexposed
// frame is white about its lamps, as a camera shows it.
// A window reaching past the map's left or right edge sees, as shipped,
// the edge column smeared across the rest of the frame; repaired, the
// panorama closes on itself and the window sees on round it.
enum class Maps { AsShipped, Repaired };

class Scene {
public:
    // Loads the named scene (one of names() or packNames()); a frame
    // centres on map column centreX (of the enlarged map for a pack scene).
    // On failure ok() is false and error() says why.
    explicit Scene(const std::string& name, float centreX = 512.0f, Maps maps = Maps::AsShipped);
    bool ok() const { return !rgb_.empty(); }
    const std::string& error() const { return error_; }
    const std::string& name() const { return name_; }

    // Linear radiance at window point (x, y), in map pixels from the window's
    // top left corner, bilinear between map pixels; scaled so that the
    // median luminance of the window is 0.18.
    void radiance(float x, float y, float out[3]) const;

    // The map's width and the window's height, in map pixels.
    int mapWidth() const { return width_; }
    float windowHeight() const { return windowHeight_; }

    static constexpr float kWindowHeight = 320.0f;      // a blender-data scene's window
    static constexpr float kPackWindowHeight = 512.0f;  // a pack scene's window, in enlarged rows
    static constexpr int kPackEnlargement = 3;

private:
    std::string name_, error_;
    int width_ = 0, height_ = 0;
    float windowHeight_ = kWindowHeight;
    float left_ = 0.0f, top_ = 0.0f;
    bool wrap_ = false;  // columns wrap about the panorama's seam (Maps::Repaired)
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
                             uint32_t noiseSeed, bool noise = true, const std::vector<Patch>& patches = {},
                             const stilllife::Camera& camera = {});

}  // namespace realscene
