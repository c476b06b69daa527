/*
 * Fills a 16-bit RGB buffer row by row, with each channel a linear ramp that starts at 4096.
 */
#include "ResultPicture.h"

#include <cstddef>

namespace ResultPicture {

std::vector<uint16_t> Ramp(int width, int height)
{
    if (width < 1 || height < 1) return {};
    std::vector<uint16_t> picture(size_t(width) * size_t(height) * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint16_t* p = &picture[(size_t(y) * size_t(width) + size_t(x)) * 3];
            // The 64-bit product cannot overflow; at width 4, x = 3 gives 4096 + 43007 = 47103.
            p[0] = uint16_t(4096 + int64_t(x) * 57343 / width);
            p[1] = uint16_t(4096 + int64_t(y) * 57343 / height);
            p[2] = uint16_t(4096 + (int64_t(x) * height + int64_t(y) * width) * 28671 / (int64_t(width) * height));
        }
    return picture;
}

}  // namespace ResultPicture
