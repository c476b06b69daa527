#include "WholeMove.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace wholemove {

namespace {

// A channel inside the detail range: samples clipped or crushed match at
// any move and say nothing (a frame white in green may keep its darkest
// pixels in blue).
constexpr int kLo = 3 * 257, kHi = 252 * 257;
// Informative pixels a move needs, at least.
constexpr int kLeast = 64;
// A nearly black or white frame is searched re-exposed and brought back to
// its brightness after, a few units off here and there (nine in its
// shadows); moved by a fraction of a pixel, its 8-bit levels (257 units
// apart) mix by far more.
constexpr int kRounding = 32;

bool alike(const uint16_t* a, const uint16_t* b)
{
    for (int c = 0; c < 3; ++c)
        if (std::abs(int(a[c]) - int(b[c])) > kRounding)
            return false;
    return true;
}

}  // namespace

bool find(const uint16_t* aligned, int w, int h, int offsetX, int offsetY, const uint16_t* loaded, int W, int H,
          int reach, int& moveX, int& moveY)
{
    auto at = [&](int x, int y) { return aligned + (size_t(y) * w + x) * 3; };
    auto source = [&](int x, int y) { return loaded + (size_t(y) * W + x) * 3; };
    auto informative = [&](int x, int y) {
        const uint16_t* p = at(x, y);
        return std::any_of(p, p + 3, [](uint16_t v) { return v > kLo && v < kHi; });
    };
    // Some hundreds of the informative pixels, spread over all of them (a
    // frame nearly all clipped keeps its few in a corner), try every move
    // first; the whole picture confirms the few left.
    int64_t count = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            count += informative(x, y);
    if (count < kLeast)
        return false;
    const int64_t every = std::max<int64_t>(1, count / 512);
    std::vector<std::pair<int, int>> samples;
    int64_t seen = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (informative(x, y) && seen++ % every == 0)
                samples.emplace_back(x, y);
    // Every pixel (every sample) whose source lies inside the loaded
    // picture alike, enough of the informative ones among them.
    auto fits = [&](int mx, int my, bool whole) {
        int counted = 0;
        auto one = [&](int x, int y) {
            const int sx = x + offsetX - mx, sy = y + offsetY - my;
            if (sx < 0 || sy < 0 || sx >= W || sy >= H)
                return true;
            if (!alike(at(x, y), source(sx, sy)))
                return false;
            counted += informative(x, y);
            return true;
        };
        if (!whole) {
            for (const auto& [x, y] : samples)
                if (!one(x, y))
                    return false;
            return counted >= kLeast / 2;
        }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (!one(x, y))
                    return false;
        return counted >= kLeast;
    };
    int found = 0;
    for (int my = -reach; my <= reach; ++my)
        for (int mx = -reach; mx <= reach; ++mx)
            if (fits(mx, my, false) && fits(mx, my, true)) {
                if (++found > 1)
                    return false;
                moveX = mx;
                moveY = my;
            }
    return found == 1;
}

}  // namespace wholemove
