// A brute-force statement of the neighbourhood walk: every offset of the
// window is kept or dropped by the rules alone (grid anchored at -R and -hw,
// borders dropping offsets, panorama top rows from row 0, wrapped columns).
// Independent of the engine's walker, for its tests and the reference
// versions of the neighbourhood drivers.
#pragma once

#include <ostream>

#include <cstddef>
#include <tuple>
#include <vector>

#include "core/MP_params.h"

namespace nbtest {

struct Neighbour {
    int ky, kx;
    size_t index;  // pixel index of the neighbour
    bool operator==(const Neighbour& o) const { return ky == o.ky && kx == o.kx && index == o.index; }
};
inline void PrintTo(const Neighbour& n, std::ostream* os)
{
    *os << "(" << n.ky << ", " << n.kx << ") at " << n.index;
}

std::vector<Neighbour> neighbours(const MP_Params& p, int w, int h, int R, int ls, bool pano, int x, int y);

}  // namespace nbtest
