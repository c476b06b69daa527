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
#include <string>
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
    // Brackets of real scenes: k + 1 where the object sits in the k-th of
    // its frames (0 elsewhere), and those frames' indices.
    std::vector<uint8_t> place;
    std::vector<int> placeFrame;
    std::string error;                              // why a bracket could not be made
    size_t sweptArea() const;
};

GhostBracket makeGhostBracket(const GhostBracketOptions& options = GhostBracketOptions());

// A moving object in a real photograph (realscene): a round piece of the
// scene's own texture, cut from its most textured spot, that sits at another
// place in each of `objectFrames`. The first of those frames (the darkest)
// shows it where the scene is brightest (clipped in the middle exposure),
// the next in the mid tones and the last where the scene is darkest, so
// each time it lies where its frame holds the detail the merge takes. The
// other frames, the master among them, are object-free; `objectFree` holds
// the bracket without the object, with the same noise.
struct RealGhostOptions {
    std::string scene = "courtyard";
    int width = 960;
    int height = 640;
    std::vector<double> ev = {-4, -2, 0, 2, 4};  // darkest first
    std::vector<int> objectFrames = {0, 2, 4};     // -4, 0 and +4 EV
    float objectSize = 60.0f;                      // diameter, pixels
    uint32_t seed = 11;
};

GhostBracket makeRealGhostBracket(const RealGhostOptions& options);

// A mask brought to another size by nearest neighbour (the swept area on a
// preview).
std::vector<uint8_t> scaledMask(const std::vector<uint8_t>& mask, int w, int h, int tw, int th);

// Figures of a merge against another (16-bit RGB pictures of the same size).
// Fraction of pixels in which some channel differs by more than `steps` / 255.
double changedFraction(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b, int steps);
// The same over the pixels where `mask` equals `inside`.
double changedFraction(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b, int steps,
                       const std::vector<uint8_t>& mask, uint8_t inside);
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

// How a merge of a bracket with a moving object compares with the ideal
// (`reference`: the plain merge of the object-free bracket): the ghost left
// in the object's path (mean channel difference, 1/255), at each of its
// places on its own, the share of the pixels outside the path changed by
// more than 10/255, and the marked area as a multiple of the swept area.
struct GhostFigures {
    double inPath = 0.0, outChanged = 0.0, marked = 0.0;
    std::vector<double> atPlace;
};
GhostFigures ghostFigures(const GhostBracket& b, const std::vector<uint16_t>& merged,
                          const std::vector<uint16_t>& reference, const std::vector<std::vector<int16_t>>& maps);

}  // namespace fixtures
