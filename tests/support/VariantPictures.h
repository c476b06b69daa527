// Generated variants for the variant browser: 8-bit RGB pictures, each a
// horizontal gradient over its own hue, so that every variant is told apart
// by its colour.
#pragma once

#include <vector>

// count pictures of width x height x 3 bytes.
std::vector<std::vector<unsigned char>> MakeVariantPictures(int count, int width, int height);
