/*
 * Lists the neighbours of one pixel by testing offsets one at a time; rows come out ascending, and
 * columns ascend within a row.
 */
#include "NeighbourReference.h"

namespace nbtest {

static int mod(int a, int m) { return ((a % m) + m) % m; }

std::vector<Neighbour> neighbours(const MP_Params& p, int w, int h, int R, int ls, bool pano, int x, int y)
{
    std::vector<Neighbour> out;
    for (int ky = -R; ky <= R; ++ky) {
        if (y + ky < 0 || y + ky >= h)
            continue;
        // With R = 3, ls = 2 and y = 2 the panorama grid starts at -2 and keeps ky = -2, 0 and 2.
        const int k0 = (pano && y < R) ? -y : -R;
        if ((ky - k0) % ls != 0)
            continue;
        int hw = p.lx[500 + ky];
        hw = hw < 0 ? 0 : (hw > 500 ? 500 : hw);
        for (int kx = -hw; kx <= hw; ++kx) {
            if ((kx + hw) % ls != 0)
                continue;
            int col = x + kx;
            if (pano)
                col = mod(col, w);
            else if (col < 0 || col >= w)
                continue;
            out.push_back({ky, kx, (size_t)(y + ky) * w + col});
        }
    }
    return out;
}

}  // namespace nbtest
