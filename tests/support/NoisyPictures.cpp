/*
 * Draws one Gaussian value per channel sample from a generator seeded by the caller, so equal
 * arguments repeat the picture, clamped to 16 bits.
 */
#include "NoisyPictures.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace fixtures {

std::vector<uint16_t> noisyFlatRGB(int width, int height, int level, float sigma, uint32_t seed)
{
    std::mt19937 rng(seed);
    std::normal_distribution<float> noise(0.0f, sigma);
    std::vector<uint16_t> px((size_t)width * height * 3);
    for (auto& v : px)
        v = (uint16_t)std::clamp((int)std::lround((float)level + noise(rng)), 0, 65535);
    return px;
}

}  // namespace fixtures
