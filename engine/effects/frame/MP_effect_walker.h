// The neighbourhood walker every neighbourhood pass shares: which offsets of
// the superquadric window around a pixel are visited, in which order, and how
// the column of a neighbour is found. Written once for the tone, colour and
// noise drivers, so that their walks cannot drift apart.
//
// Rows. Without panorama the first row offset is the smallest -R + m * step
// (m = 0, 1, ...) that lies inside the picture; with panorama (and
// `exactTopRows`) a pixel in the top R rows starts exactly at row 0, below
// that at -R. The last row offset is min(R, height - 1 - y). Rows are never
// wrapped.
//
// Columns of row offset ky: half-width hw = lx[500 + ky], clamped to 0..500.
// Without panorama the first column offset is the smallest -hw + m * step
// inside the picture and the last min(hw, width - 1 - x): a border drops the
// offsets outside but does not move the grid. With panorama the offsets run
// -hw .. hw and the neighbour's column is (x + kx) mod width taken
// non-negative, for any offset (also on pictures narrower than the window).
//
// Order: rows top to bottom, columns left to right. An accumulator receives
// visit(ky, kx, index) for every neighbour (index = pixel index row * width +
// column) and, when it has them, beginRow(ky) / endRow(ky) around every
// visited row offset.
//
// The split form walks a row of pixels in three column zones: the left border
// [0, min(X, width)), the middle [X, M) with M = max(X, width - X - 1) and the
// right border [M, width), X being the widest half-width of the rows the
// window can reach. In the middle every window row lies inside the picture,
// so it is walked without clipping and without wrapping; the borders walk
// with the full rules. On narrow pictures the middle zone is empty and the
// border zones stop at the row's end: every pixel gets the one-sweep result.
// Nothing here allocates.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/MP_params.h"

struct MP_Walk {
    int width = 0;
    int height = 0;
    int radius = 0;            // R: row offsets -R..R
    int step = 1;              // loop step, at least 1
    bool panorama = false;     // columns wrapped
    bool exactTopRows = true;  // panorama: the top rows start at row 0, not on the grid
    const int16_t* lx = nullptr;  // half-widths, lx[500 + ky]
    int widest = 0;            // X: the widest half-width of rows -R..R (MP_WalkSetup fills it)
    int widthCap = 500;        // half-widths above this are cut to it (weighted windows: R)
};

// Fills a walk from the parameter block's half-widths; radius clamped to
// 0..500, step to at least 1.
MP_Walk MP_WalkSetup(int width, int height, int radius, int step, bool panorama, const MP_Params* params);
// Cuts the half-widths of a walk to `cap` (windows whose weight table holds
// columns -R..R only) and updates its widest row.
void MP_WalkCapWidth(MP_Walk& s, int cap);
// The half-width of row offset ky of a walk (0..500).
inline int MP_WalkHalfWidth(const MP_Walk& s, int ky)
{
    const int v = s.lx ? (int)s.lx[500 + ky] : 0;
    const int cap = s.widthCap < 500 ? s.widthCap : 500;
    return v < 0 ? 0 : (v > cap ? cap : v);
}

// The column of x + kx wrapped into 0..width-1.
inline int MP_WalkWrap(int c, int width)
{
    if (c >= 0 && c < width)
        return c;
    c %= width;
    return c < 0 ? c + width : c;
}

// The row offsets a walk visits for row y: first, last (first > last: none).
inline void MP_WalkRows(const MP_Walk& s, int y, int& first, int& last)
{
    const int R = s.radius, ls = s.step;
    last = R < s.height - 1 - y ? R : s.height - 1 - y;
    if (s.panorama && s.exactTopRows) {
        first = y < R ? -y : -R;
    } else {
        first = -R;
        if (y + first < 0)
            first += ((-(y + first)) + ls - 1) / ls * ls;
    }
}

namespace mp_walk_detail {

template <class Acc>
inline void beginRow(Acc& acc, int ky)
{
    if constexpr (requires { acc.beginRow(ky); })
        acc.beginRow(ky);
}
template <class Acc>
inline void endRow(Acc& acc, int ky)
{
    if constexpr (requires { acc.endRow(ky); })
        acc.endRow(ky);
}

// One pixel's walk; Interior: every window row lies inside the picture.
template <bool Interior, class Acc>
inline void walkPixel(const MP_Walk& s, int x, int y, Acc& acc)
{
    const int ls = s.step, w = s.width;
    int ky0, ky1;
    MP_WalkRows(s, y, ky0, ky1);
    for (int ky = ky0; ky <= ky1; ky += ls) {
        const int hw = MP_WalkHalfWidth(s, ky);
        const size_t rowBase = (size_t)(y + ky) * (size_t)w;
        beginRow(acc, ky);
        if (Interior) {
            for (int kx = -hw; kx <= hw; kx += ls)
                acc.visit(ky, kx, rowBase + (size_t)(x + kx));
        } else if (s.panorama) {
            for (int kx = -hw; kx <= hw; kx += ls)
                acc.visit(ky, kx, rowBase + (size_t)MP_WalkWrap(x + kx, w));
        } else {
            int kx = -hw;
            if (x + kx < 0)
                kx += ((-(x + kx)) + ls - 1) / ls * ls;
            const int kxEnd = hw < w - 1 - x ? hw : w - 1 - x;
            for (; kx <= kxEnd; kx += ls)
                acc.visit(ky, kx, rowBase + (size_t)(x + kx));
        }
        endRow(acc, ky);
    }
}

}  // namespace mp_walk_detail

// One sweep: the full rules for pixel (x, y).
template <class Acc>
inline void MP_WalkPixel(const MP_Walk& s, int x, int y, Acc& acc)
{
    mp_walk_detail::walkPixel<false>(s, x, y, acc);
}

// The zones of a row: [0, left), [left, right), [right, width).
inline void MP_WalkZones(const MP_Walk& s, int& left, int& right)
{
    const int X = s.widest;
    left = X < s.width ? X : s.width;
    right = s.width - X - 1;
    if (right < left)
        right = left;
}

// The split form over row y: pixel(x, walk) is called for every x in order,
// where walk(acc) walks the neighbourhood of (x, y) into acc.
template <class PixelFn>
inline void MP_WalkRowSplit(const MP_Walk& s, int y, PixelFn&& pixel)
{
    int left, right;
    MP_WalkZones(s, left, right);
    for (int x = 0; x < left; ++x)
        pixel(x, [&](auto& acc) { mp_walk_detail::walkPixel<false>(s, x, y, acc); });
    for (int x = left; x < right; ++x)
        pixel(x, [&](auto& acc) { mp_walk_detail::walkPixel<true>(s, x, y, acc); });
    for (int x = right; x < s.width; ++x)
        pixel(x, [&](auto& acc) { mp_walk_detail::walkPixel<false>(s, x, y, acc); });
}

// The samples of n neighbouring columns c0 .. c0 + n - 1 of a row as the
// lane-wise window sums read them where the lanes cross the picture's left or
// right edge: a column outside reads the nearest column inside (its weight
// is then masked to 0).
inline void MP_WalkClampedColumns(const uint16_t* row, int c0, int width, int n, int32_t* out)
{
    for (int j = 0; j < n; ++j) {
        const int c = c0 + j;
        out[j] = row[c < 0 ? 0 : (c > width - 1 ? width - 1 : c)];
    }
}

// ---- spatial weights ----------------------------------------------------------------------
// Fills localexp rows -R..R, columns -cols..cols (cols at least R, at most
// 500) with exp(-trunc((kx^2 + ky^2) * scale) / 65535) from MP_exp_table in
// row bands, each row written by exactly one band. Writing out to the widest
// column a walk can reach keeps every weight it reads from this run.
void MP_WalkKernelWeights(int radius, float scale, int cols);
// The weight scale of a Gaussian of standard deviation R: 65535 / (R * 2R),
// 32767.5 for R below 1 (which then counts as 1).
float MP_WalkGaussScale(int radius);
