// The 6000 x 4000 16-bit test picture the effect benchmarks share: a
// diagonal ramp with xorshift noise, built once per process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace benchfx {

constexpr int kW = 6000, kH = 4000;

struct Pictures {
    std::vector<uint16_t> source, destination;
    Pictures() : source((size_t)kW * kH * 3), destination(source.size())
    {
        uint32_t hsh = 2463534242u;
        for (size_t i = 0; i < source.size(); ++i) {
            hsh ^= hsh << 13;
            hsh ^= hsh >> 17;
            hsh ^= hsh << 5;
            const size_t px = i / 3;
            const uint32_t ramp = (uint32_t)(((px % kW) + (px / kW)) * 65535ull / (kW + kH));
            source[i] = (uint16_t)((ramp * 3 + (hsh & 0x1FFF)) / 4);
        }
    }
};

inline Pictures& pictures()
{
    static Pictures p;
    return p;
}

}  // namespace benchfx
