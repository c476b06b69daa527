// Whether an aligned picture is the loaded one moved by whole pixels: where a
// frame was shot at a whole-pixel shift without a turn and came back so, where
// it sits is known exactly, not measured. The tiles can misread a nearly
// clipped frame (a thin line on a white wall matches a repeat of itself) and
// cannot read a wholly clipped one at all.
#pragma once

#include <cstdint>

namespace wholemove {

// How far each way a move is looked for: the alignment's turn search takes
// offsets up to 50 pixels.
constexpr int kReach = 64;

// The move (content at x goes to x + move, each way up to reach pixels) that
// makes aligned (w x h, showing the loaded picture from (offsetX, offsetY) on,
// as a crop leaves it) from loaded (W x H, 16-bit RGB), where exactly one
// does. Values may differ by the rounding of a re-exposure and back.
bool find(const uint16_t* aligned, int w, int h, int offsetX, int offsetY, const uint16_t* loaded, int W, int H,
          int reach, int& moveX, int& moveY);

}  // namespace wholemove
