// Local mesh alignment: after the global searches an exposure may still be
// off by a few pixels in places (lens distortion, parallax, a slightly moving
// subject). A regular grid of nodes is laid over the reference; each node
// looks for the position in the exposure where a diamond patch of reference
// codes around it matches best; the displacements are smoothed and the
// exposure is warped piecewise-affinely over the grid's triangles.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "align/MP_calc_align.h"
#include "align/MP_calc_align_frame.h"
#include "blocks/MP_interpol.h"
#include "core/MP_settings.h"

using namespace mp_align;

namespace {

constexpr int kMaxGrid = 101;

struct Vec {
    float x, y;
    bool operator==(const Vec& o) const { return x == o.x && y == o.y; }
};

// Node positions of a G x G mesh, row-major by node row.
struct Mesh {
    int G;
    std::vector<Vec> at;
    Vec& operator()(int i, int j) { return at[(size_t)i * G + j]; }
    const Vec& operator()(int i, int j) const { return at[(size_t)i * G + j]; }
};

struct Codes {
    const unsigned char* c;
    int W, H;
    unsigned char operator()(int x, int y) const
    {
        return c[(size_t)clampi(y, 0, H - 1) * W + clampi(x, 0, W - 1)];
    }
};

// The diamond patch of reference codes around a node, every fourth pixel in
// both directions, grouped by patch row.
struct Patch {
    struct Sample {
        int c;
        unsigned char value;
    };
    struct Row {
        int o, first, end;  // offset and the row's samples [first, end)
    };
    std::vector<Sample> samples;
    std::vector<Row> rows;

    void build(const Codes& ref, int N, int M, int K)
    {
        samples.clear();
        rows.clear();
        for (int o = -K; o <= K; o += 4) {
            const int h = K - std::abs(o);
            Row r{o, (int)samples.size(), 0};
            for (int c = -h; c <= h; c += 4)
                samples.push_back({c, ref(N + c, M + o)});
            r.end = (int)samples.size();
            rows.push_back(r);
        }
    }
    int count() const { return (int)samples.size(); }

    // Matches at candidate (Q, P), or -1 once the mismatches reach the allowance.
    int matches(const Codes& cand, int Q, int P, int allowance) const
    {
        int misses = 0;
        for (const Row& r : rows) {
            for (int i = r.first; i < r.end; ++i)
                misses += cand(Q + samples[i].c, P + r.o) != samples[i].value;
            if (misses >= allowance)
                return -1;
        }
        return count() - misses;
    }
};

struct NodeSearch {
    Codes ref, cand;
    int K;
    float share;

    // Moves the searched node (starting at its grid position) to the best
    // matching candidate within +-hx, +-hy.
    void run(const Vec& grid, Vec& searched, int hx, int hy, Patch& patch) const
    {
        const int N = (int)grid.x, M = (int)grid.y;
        patch.build(ref, N, M, K);
        const int T = patch.count();
        int e = (int)((float)T * share);
        const int allowance = T - e;
        // Five codes about the centre reject most candidates at once.
        const unsigned char q0 = ref(N, M - 2), q1 = ref(N - 2, M), q2 = ref(N, M), q3 = ref(N + 2, M),
                            q4 = ref(N, M + 2);
        int previous = e, stall = 0;
        for (int ky = 0; ky <= 2 * hy; ++ky) {
            const int dy = alternating(ky);
            const int P = M + dy;
            if (P < 0 || P >= ref.H)
                continue;
            for (int kx = 0; kx <= 2 * hx; ++kx) {
                const int dx = alternating(kx);
                const int Q = N + dx;
                if (Q < 0 || Q >= ref.W)
                    continue;
                if (cand(Q, P - 2) != q0 || cand(Q - 2, P) != q1 || cand(Q, P) != q2 || cand(Q + 2, P) != q3 ||
                    cand(Q, P + 2) != q4)
                    continue;
                const int m = patch.matches(cand, Q, P, allowance);
                if (m > e) {
                    e = m;
                    searched = {grid.x + (float)dx, grid.y + (float)dy};
                }
                if (e >= T)
                    break;
            }
            stall = e == previous ? stall + 1 : 0;
            previous = e;
            if (stall > MP_align_detail_equallines_stop || e >= T)
                break;
        }
    }
};

// One smoothing step of the interior displacements (weights 8, 2 and 1 over
// the 3 x 3 neighbourhood, times 0.05); border nodes keep theirs.
void smoothMesh(const Mesh& grid, Mesh& searched)
{
    const int G = grid.G;
    const Mesh snap = searched;
    auto d = [&](int i, int j) { return Vec{snap(i, j).x - grid(i, j).x, snap(i, j).y - grid(i, j).y}; };
    for (int i = 1; i < G - 1; ++i)
        for (int j = 1; j < G - 1; ++j) {
            const Vec c = d(i, j), u = d(i - 1, j), dn = d(i + 1, j), l = d(i, j - 1), r = d(i, j + 1);
            const Vec ul = d(i - 1, j - 1), ur = d(i - 1, j + 1), dl = d(i + 1, j - 1), dr = d(i + 1, j + 1);
            searched(i, j).x =
                grid(i, j).x + 0.05f * (8.0f * c.x + 2.0f * (u.x + dn.x + l.x + r.x) + ul.x + ur.x + dl.x + dr.x);
            searched(i, j).y =
                grid(i, j).y + 0.05f * (8.0f * c.y + 2.0f * (u.y + dn.y + l.y + r.y) + ul.y + ur.y + dl.y + dr.y);
        }
}

// An edge of a triangle, from its destination (grid) and source (searched) points.
struct Edge {
    Vec d0, d1, s0, s1;
    void at(float f, Vec& d, Vec& s) const
    {
        d = {d0.x + (d1.x - d0.x) * f, d0.y + (d1.y - d0.y) * f};
        s = {s0.x + (s1.x - s0.x) * f, s0.y + (s1.y - s0.y) * f};
    }
};

struct Warp {
    const unsigned short* image;
    unsigned short* out;
    int W, H;
    bool nearest;

    // Rows trunc(top) .. trunc(bottom) between a left and a right edge.
    void triangle(const Edge& left, const Edge& right, float top, float bottom) const
    {
        const float span = bottom - top;
        if (!(span > 0.0f))
            return;
        const int first = (int)top, last = (int)bottom;
        for (int k = 0; first + k <= last; ++k) {
            const int y = first + k;
            if (y < 0 || y >= H)
                continue;
            const float f = (float)k / span;
            Vec dl, sl, dr, sr;
            left.at(f, dl, sl);
            right.at(f, dr, sr);
            row(y, dl.x, dr.x, sl, sr);
        }
    }

    void row(int y, float xl, float xr, const Vec& sl, const Vec& sr) const
    {
        const int cFirst = std::max(0, (int)xl), cLast = std::min((int)xr, W - 1);
        if (cLast < cFirst)
            return;
        const float width = xr - xl;
        // An apex row has no width: every column takes the left source point.
        const float stepX = width != 0.0f ? (sr.x - sl.x) / width : 0.0f;
        const float stepY = width != 0.0f ? (sr.y - sl.y) / width : 0.0f;
        const float firstX = sl.x + ((float)cFirst - xl) * stepX;
        const float firstY = sl.y + ((float)cFirst - xl) * stepY;
        // Fixed point, 14 fractional bits; the integer part is the floor.
        int64_t fx = (int64_t)(firstX * 16384.0f), fy = (int64_t)(firstY * 16384.0f);
        if ((fy >> 14) < 0 || (fy >> 14) >= H)
            return;
        unsigned short* dst = out + ((size_t)y * W + cFirst) * 3;
        if (nearest) {
            const int64_t sx = (int64_t)(stepX * 16384.0f), sy = (int64_t)(stepY * 16384.0f);
            for (int c = cFirst; c <= cLast; ++c, dst += 3, fx += sx, fy += sy) {
                const int64_t ix = fx >> 14, iy = fy >> 14;
                if (ix >= 0 && ix < W && iy >= 0 && iy < H)
                    copyPixel(dst, image + ((size_t)iy * W + (size_t)ix) * 3);
            }
            return;
        }
        for (int c = cFirst; c <= cLast; ++c, dst += 3) {
            const float px = sl.x + ((float)c - xl) * stepX;
            const float py = sl.y + ((float)c - xl) * stepY;
            MP_tex2D16intAlignToUShort(W, H, image, dst, px, py);
        }
    }
};

}  // namespace

int MP_UI_buildAlignmentDetail(unsigned char* scratch, const unsigned short* referenceImage,
                               unsigned short* image, int W, int H, int interpolation, float quality,
                               float radius, float matchShare, int gridSpacing, float* before, float* after,
                               const unsigned char* referenceCodes)
{
    Frame f;
    int r = begin(f, scratch, referenceImage, image, W, H, referenceCodes, false, before);
    if (r != 0)
        return r;

    // Patch radius, displacement bound and match share from the call.
    if (!(quality >= 0.0f)) quality = 0.0f;
    if (!(radius >= 0.0f)) radius = 0.0f;
    const int K = std::min(64, (int)std::min(quality * 54.0f, 64.0f) + 10);
    const int D = (int)std::min((float)(H + W) * 0.5f * 0.01f * radius, 1.0e9f) + 4;
    float share = matchShare;
    if (std::isnan(share)) share = 0.9999999f;
    share = std::clamp(share, 0.8f, 0.9999999f);

    const int64_t d = std::max(1, gridSpacing);
    const int G = std::clamp((int)std::sqrt((double)((int64_t)W * H / (d * d) + 1)), 2, kMaxGrid);
    const float cellW = (float)W / (float)G, cellH = (float)H / (float)G;

    Mesh grid{G, std::vector<Vec>((size_t)G * G)};
    for (int i = 0; i < G; ++i)
        for (int j = 0; j < G; ++j)
            grid(i, j) = {std::min((float)j * ((float)W / (float)(G - 1)), (float)(W - 1)),
                          std::min((float)i * (float)H / (float)(G - 1), (float)(H - 1))};
    Mesh searched = grid;

    const int hx = std::min((int)(cellW * 0.25f), D), hy = std::min((int)(cellH * 0.25f), D);
    const NodeSearch search{{f.reference, W, H}, {f.codes, W, H}, K, share};
    Patch patch;
    for (int i = 0; i < G; ++i)
        for (int j = 0; j < G; ++j) {
            // Border columns stay put horizontally, border rows vertically.
            const int nodeHx = (j == 0 || j == G - 1) ? 0 : hx;
            const int nodeHy = (i == 0 || i == G - 1) ? 0 : hy;
            search.run(grid(i, j), searched(i, j), nodeHx, nodeHy, patch);
        }

    if (MP_UI_GetAlignMeshSmooth() != 0 && G > 2)
        smoothMesh(grid, searched);

    std::memcpy(f.copy, image, (size_t)W * (size_t)H * 6);
    const Warp warp{image, f.copy, W, H, interpolation < 1};
    for (int i = 0; i < G - 1; ++i)
        for (int j = 0; j < G - 1; ++j) {
            const Vec gTL = grid(i, j), gTR = grid(i, j + 1), gBL = grid(i + 1, j), gBR = grid(i + 1, j + 1);
            const Vec sTL = searched(i, j), sTR = searched(i, j + 1), sBL = searched(i + 1, j),
                      sBR = searched(i + 1, j + 1);
            const Edge diagonal{gTL, gBR, sTL, sBR};
            if (!(sTL == gTL && sTR == gTR && sBR == gBR))
                warp.triangle(diagonal, Edge{gTR, gBR, sTR, sBR}, gTL.y, gBR.y);
            if (!(sTL == gTL && sBL == gBL && sBR == gBR))
                warp.triangle(Edge{gTL, gBL, sTL, sBL}, diagonal, gTL.y, gBR.y);
        }
    return finish(f, image, W, H, referenceCodes, after);
}

int MP_UI_buildAlignmentMicroDetail(unsigned char* scratch, const unsigned short* referenceImage,
                                    unsigned short* image, int W, int H, int interpolation, float* before,
                                    float* after, const unsigned char* referenceCodes)
{
    return MP_UI_buildAlignmentDetail(scratch, referenceImage, image, W, H, interpolation, 0.0f, 0.0f, 0.9f, 10,
                                      before, after, referenceCodes);
}
