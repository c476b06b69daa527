// The merged HDR picture the tone-mapping benchmarks share, at 1 and 24
// megapixels, built once per size and process.
#pragma once

#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

namespace benchtm {

struct Size {
    int w, h;
};
inline const Size kSizes[] = {{1224, 816}, {6000, 4000}};  // 1 and 24 megapixels

// A merged HDR result: 14 stops of diagonal gradient, a bright window, a
// dark corner, and a hashed grain.
struct Pictures {
    std::vector<uint16_t> source, destination;
    explicit Pictures(Size s) : source((size_t)s.w * s.h * 3), destination(source.size())
    {
        uint32_t hsh = 987654321u;
        for (int y = 0; y < s.h; ++y)
            for (int x = 0; x < s.w; ++x) {
                const float u = (x + 0.5f) / s.w, v = (y + 0.5f) / s.h;
                float stops = 14.0f * (0.65f * u + 0.35f * (1.0f - v));
                if ((u - 0.7f) * (u - 0.7f) + (v - 0.3f) * (v - 0.3f) < 0.02f)
                    stops += 3.0f;
                if (u < 0.25f && v > 0.7f)
                    stops -= 4.0f;
                for (int c = 0; c < 3; ++c) {
                    hsh = hsh * 1664525u + 1013904223u;
                    const float grain = 1.0f + ((float)(hsh >> 24) / 255.0f - 0.5f) * 0.2f;
                    const float value = std::exp2(stops) * (0.7f + 0.15f * c) * 4.0f * grain;
                    source[((size_t)y * s.w + x) * 3 + c] = (uint16_t)(value > 65535.0f ? 65535.0f : value);
                }
            }
    }
};

inline Pictures& pictures(int sizeIndex)
{
    static std::map<int, Pictures*> cache;
    auto it = cache.find(sizeIndex);
    if (it == cache.end())
        it = cache.emplace(sizeIndex, new Pictures(kSizes[sizeIndex])).first;
    return *it->second;
}

}  // namespace benchtm
