// Brackets for the de-ghosting checks: a radiance map with a flat wall, a
// graded sky, a textured area, a deep shadow and light sources several stops
// above the diffuse surfaces, photographed through a camera tone curve with
// shot noise (from the full-well capacity) and read noise, quantised to 8 or
// 16 bits. Optionally a bright textured disc sits in chosen frames at chosen
// places; the object-free twin of the bracket carries exactly the same noise,
// so the two differ only where the disc is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace fixtures {

struct GhostDisc {
    int frame = 0;      // index into the exposure list
    double x = 0.0;     // centre, pixels
    double y = 0.0;
    double radius = 0.0;
};

struct GhostBracketOptions {
    int width = 480;
    int height = 320;
    std::vector<double> ev = {-2, -1, 0, 1, 2};  // darkest first
    int bits = 8;                                  // 8 or 16
    double fullWell = 4000.0;                      // electrons at sensor white; 0 = no shot noise
    double readNoise = 1.0;                        // standard deviation in output steps of `bits`; 0 = none
    std::vector<GhostDisc> discs;                  // the moving object, one entry per frame it is in
    double saturation = 1.0;                       // the static scene's colours: 1 = nearly grey, more = stronger
    // The kind of scene the colour coder is meant for: the textured area's
    // weave varies the colours' strength as well as the brightness, and the
    // disc's stripes alternate a strong orange and a pale one.
    bool colourful = false;
    uint32_t seed = 7;
};

struct GhostBracket {
    int width = 0;
    int height = 0;
    std::vector<std::vector<uint16_t>> exposures;   // interleaved 16-bit RGB, darkest first
    std::vector<std::vector<uint16_t>> objectFree;  // the same frames without the disc
    std::vector<uint8_t> swept;                     // 1 where the disc is in any frame
    size_t sweptArea() const;
};

GhostBracket makeGhostBracket(const GhostBracketOptions& options = GhostBracketOptions());

// A mask brought to another size by nearest neighbour (the swept area on a
// preview).
std::vector<uint8_t> scaledMask(const std::vector<uint8_t>& mask, int w, int h, int tw, int th);

// Figures of a merge against another (16-bit RGB pictures of the same size).
// Fraction of pixels in which some channel differs by more than `steps` / 255.
double changedFraction(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b, int steps);
// Mean absolute channel difference in 1/255 steps over the pixels where
// `mask` equals `inside`.
double meanDifference(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b,
                      const std::vector<uint8_t>& mask, uint8_t inside);

// A manual-map value at or below this lowers the exposure's weight by at
// least half of the brush's full depth: the area the merge takes from
// elsewhere.
constexpr int16_t kMarkedBelow = -16384;
// Pixels in which some of the maps is marked.
size_t markedArea(const std::vector<std::vector<int16_t>>& maps, size_t pixels);

}  // namespace fixtures
