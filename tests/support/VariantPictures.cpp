#include "VariantPictures.h"

#include <cstddef>

namespace {

// A distinct, saturated colour per variant: the hue walks around the colour
// circle in count steps; value scales the brightness (0..255).
void Hue(int i, int count, int value, unsigned char rgb[3])
{
    const int h = (i * 1530) / (count > 0 ? count : 1);  // 0..1529, six ramps of 255
    const int f = h % 255;
    int r = 0, g = 0, b = 0;
    switch (h / 255) {
    case 0: r = 255, g = f; break;
    case 1: r = 255 - f, g = 255; break;
    case 2: g = 255, b = f; break;
    case 3: g = 255 - f, b = 255; break;
    case 4: r = f, b = 255; break;
    default: r = 255, b = 255 - f; break;
    }
    rgb[0] = (unsigned char)(r * value / 255);
    rgb[1] = (unsigned char)(g * value / 255);
    rgb[2] = (unsigned char)(b * value / 255);
}

}  // namespace

std::vector<std::vector<unsigned char>> MakeVariantPictures(int count, int width, int height)
{
    std::vector<std::vector<unsigned char>> pictures;
    for (int i = 0; i < count; ++i) {
        std::vector<unsigned char> p(std::size_t(width) * std::size_t(height) * 3u);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // Brighter to the right, from 140 to 255.
                const int value = 140 + (115 * x) / (width > 1 ? width - 1 : 1);
                Hue(i, count, value, &p[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3u]);
            }
        pictures.push_back(std::move(p));
    }
    return pictures;
}
