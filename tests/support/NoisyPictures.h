// Pictures with known noise for the estimate tests.
#pragma once

#include <cstdint>
#include <vector>

namespace fixtures {
// A flat grey picture of the given level with independent Gaussian noise of
// the given standard deviation (in 16-bit units) on every channel.
std::vector<uint16_t> noisyFlatRGB(int width, int height, int level, float sigma, uint32_t seed = 7);
}  // namespace fixtures
