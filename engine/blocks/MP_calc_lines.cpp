#include "blocks/MP_calc_lines.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "core/MP_math.h"

namespace {

// Calls plot(px, py) for every sample of the line that can touch the image
// (also with the 3 x 3 block); px and py are the positions truncated toward
// zero. The sample range is narrowed to the image first (with a margin, each
// remaining sample is still tested exactly), so a line running far outside
// costs nothing; non-finite lines draw nothing.
template <class Plot>
void sampleLine(int width, int height, float x0, float y0, float x1, float y1, Plot plot)
{
    float dx = x1 - x0;
    float dy = y1 - y0;
    const float length = MP_sqrt(dx * dx + dy * dy);
    if (!(length >= 0.0f) || std::isinf(length) || width <= 0 || height <= 0)
        return;
    int64_t count;
    if (length > 0.0f) {
        count = length < 4.0e18f ? (int64_t)length : (int64_t)4e18;
        if (count == 0)
            return;
        dx = dx / length;
        dy = dy / length;
    } else {
        count = 1;
    }
    // Single-precision sample positions may stray from the exact ones by a
    // few units in the last place of the index and the coordinates; the
    // bounds are widened by that much so that no sample that lands on the
    // image (possibly several times on one pixel) is left out.
    auto ulp = [](double v) { return (double)std::nextafter((float)std::fabs(v), 3.0e38f) - (float)std::fabs(v); };
    double lo = 0.0, hi = (double)(count - 1);
    auto narrow = [&](float p0, float d, int extent) {
        const double reach = std::fabs((double)p0) + (double)count * std::fabs((double)d);
        const double slack = 4.0 * (ulp((double)count) * std::fabs((double)d) + ulp(reach)) + 4.0;
        const double a = -2.0 - slack, b = (double)extent + 1.0 + slack;
        if (d == 0.0f) {
            if (!(p0 > a && p0 < b))
                hi = -1.0;
            return;
        }
        double t1 = (a - p0) / d - 0.5, t2 = (b - p0) / d - 0.5;
        if (t1 > t2)
            std::swap(t1, t2);
        lo = std::max(lo, std::floor(t1) - 1.0);
        hi = std::min(hi, std::ceil(t2) + 1.0);
    };
    narrow(x0, dx, width);
    narrow(y0, dy, height);
    if (hi < lo)
        return;
    for (int64_t i = (int64_t)lo; i <= (int64_t)hi; ++i) {
        const float t = (float)i + 0.5f;
        const float x = x0 + t * dx;
        const float y = y0 + t * dy;
        if (!(x > -4.0f && x < (float)width + 4.0f && y > -4.0f && y < (float)height + 4.0f))
            continue;
        plot((int)x, (int)y);
    }
}

inline void setPixel(uint16_t* image, int width, int px, int py, uint16_t r, uint16_t g, uint16_t b)
{
    uint16_t* p = image + ((size_t)py * (size_t)width + (size_t)px) * 3;
    p[0] = r;
    p[1] = g;
    p[2] = b;
}

inline uint16_t blendChannel(uint16_t old, uint16_t colour, float opacity)
{
    const float v = (float)old * (1.0f - opacity) + (float)colour * opacity;
    // An opacity outside 0..1 may leave the 16-bit range; keep the nearest
    // representable value instead of an undefined conversion.
    if (!(v >= 0.0f))
        return 0;
    if (v >= 65535.0f)
        return 65535;
    return (uint16_t)(int)v;
}

}  // namespace

int MP_lineToBuffer(uint16_t* image, int width, int height, int red, int green, int blue, float x0, float y0,
                    float x1, float y1)
{
    if (!image)
        return -2;
    const uint16_t r = (uint16_t)red, g = (uint16_t)green, b = (uint16_t)blue;
    sampleLine(width, height, x0, y0, x1, y1, [&](int px, int py) {
        if (px >= 0 && px < width && py >= 0 && py < height)
            setPixel(image, width, px, py, r, g, b);
    });
    return 0;
}

int MP_lineToBufferOpacity(uint16_t* image, int width, int height, int red, int green, int blue, float x0,
                           float y0, float x1, float y1, float opacity)
{
    if (!image)
        return -2;
    const uint16_t r = (uint16_t)red, g = (uint16_t)green, b = (uint16_t)blue;
    sampleLine(width, height, x0, y0, x1, y1, [&](int px, int py) {
        if (px >= 0 && px < width && py >= 0 && py < height) {
            uint16_t* p = image + ((size_t)py * (size_t)width + (size_t)px) * 3;
            p[0] = blendChannel(p[0], r, opacity);
            p[1] = blendChannel(p[1], g, opacity);
            p[2] = blendChannel(p[2], b, opacity);
        }
    });
    return 0;
}

int MP_lineToBuffer3x3(uint16_t* image, int width, int height, int red, int green, int blue, float x0, float y0,
                       float x1, float y1)
{
    if (!image)
        return -2;
    const uint16_t r = (uint16_t)red, g = (uint16_t)green, b = (uint16_t)blue;
    sampleLine(width, height, x0, y0, x1, y1, [&](int px, int py) {
        for (int yy = py - 1; yy <= py + 1; ++yy)
            for (int xx = px - 1; xx <= px + 1; ++xx)
                if (xx >= 0 && xx < width && yy >= 0 && yy < height)
                    setPixel(image, width, xx, yy, r, g, b);
    });
    return 0;
}
