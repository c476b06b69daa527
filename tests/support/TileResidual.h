// Where an aligned picture sits against the clean picture it should match:
// on a grid of tiles, the offset (to a tenth of a pixel) at which the two
// agree best, and from those offsets the turn left between them. Only tiles
// whose clean picture holds detail say anything: a flat sky or a clipped
// wall matches at every offset.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tileresidual {

// The clean picture: W x H 16-bit RGB, in which aligned (x, y) should show
// what it shows at (x + dx, y + dy); only its green values inside (lo, hi)
// take part.
struct Truth {
    const uint16_t* picture;
    int W, H, dx, dy;
    int lo = 3 * 257, hi = 252 * 257;
};

struct Tile {
    int x, y, side;     // in the aligned picture
    double dx, dy;      // where it sits best, sub-pixel
    int whole;          // largest |whole-pixel offset|; range + 1 when no offset inside the range wins
};

struct Result {
    std::vector<Tile> tiles;  // the tiles that hold detail
    // The corners of those among them without a clear best offset.
    std::vector<std::pair<int, int>> flat;
    int worst = 0;            // largest whole-pixel offset over them
    bool turnKnown = false;   // the tiles spread far enough to tell a turn
    double turnDeg = 0.0;     // the turn left, in degrees
    std::string text;         // per tile, for failure messages
    int width = 0;            // of the picture measured
};

// Offsets up to range pixels each way are tried.
Result measure(const uint16_t* aligned, int w, int h, const Truth& truth, int range);

// The corners of the tiles of a measure of a picture moved rigidly (a frame
// as shot: shifted and turned about its middle, nothing else) that lie more
// than `within` pixels from the one shift and turn most of its tiles share
// (at least four, more than half): such a tile (a thin line matched along
// itself, a repeat, a clipped outline that noise moves) cannot tell where
// the picture sits, in this measure or in another of the same frame on the
// same tiles. None where no such move is shared.
std::vector<std::pair<int, int>> unfitTiles(const Result& rigid, double within);
// The measure without the tiles at those corners, its worst offset and
// turn worked out from the rest.
Result without(const Result& r, const std::vector<std::pair<int, int>>& corners);
// What a measure r of a frame can judge, by the measure of the same frame
// as shot on the same tiles: r without the tiles unfit as shot (see
// unfitTiles), nor those without a clear best offset as shot that the
// shift and turn most of r's tiles share place more than `within` pixels
// from where r finds them (a repeat, an outline matched far off).
Result judgedBy(const Result& shot, const Result& r, double within);

}  // namespace tileresidual
