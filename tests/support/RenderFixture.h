// Helpers of the renderer tests: ARGB words, a picture pre-filled with a
// marker so that untouched pixels show, and the check that a renderer's
// result does not depend on the number of bands.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "EngineFixture.h"

namespace render {

using Words = std::vector<uint32_t>;
using Pixels = std::vector<uint16_t>;

// The marker of pixels a renderer must not touch.
constexpr uint32_t kUntouched = 0x12345678u;

inline uint32_t argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return a << 24 | r << 16 | g << 8 | b; }
inline uint32_t opaque(uint32_t r, uint32_t g, uint32_t b) { return argb(255, r, g, b); }
inline uint32_t grey(uint32_t v) { return argb(255, v, v, v); }

inline uint32_t redOf(uint32_t w) { return w >> 16 & 0xFF; }
inline uint32_t greenOf(uint32_t w) { return w >> 8 & 0xFF; }
inline uint32_t blueOf(uint32_t w) { return w & 0xFF; }

inline Words untouchedWords(size_t n) { return Words(n, kUntouched); }

// Renders with 1 band, then expects the same result with 2 and 8 bands.
// The renderer returns its picture (any comparable container).
template <typename Render>
void expectSameForBandCounts(Render render)
{
    auto reference = [&] {
        ThreadCountScope scope(1);
        return render();
    }();
    for (int n : {2, 8}) {
        ThreadCountScope scope(n);
        EXPECT_TRUE(render() == reference) << n << " bands differ from one band";
    }
}

}  // namespace render
