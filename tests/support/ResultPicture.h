// A 16-bit RGB result picture for the windows that show the current result:
// a diagonal colour ramp, so that any cut of it is recognisable by its values.
#pragma once

#include <cstdint>
#include <vector>

namespace ResultPicture {

// width x height pixels, three channels each; red rises to the right, green
// downwards, blue along the diagonal; never black.
std::vector<uint16_t> Ramp(int width, int height);

}  // namespace ResultPicture
