#include "TileResidual.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>

namespace tileresidual {

namespace {

constexpr int kGrid = 4;          // tiles per side
constexpr int kStep = 2;          // every second pixel of a tile
constexpr int kInside = 5;        // per cent of a tile inside the detail range, at least
constexpr double kFlat = 150.0;   // gradient per pixel along the tile's weaker axis, at least
constexpr double kRound = 0.1;    // the weaker axis against the stronger, at least
constexpr double kValley = 0.5;   // the best offset's difference against the mean of all, at most
// The fewest tiles whose common move may judge another's.
constexpr size_t kLeastToFit = 4;

struct Sampler {
    const Truth& t;
    int value(int x, int y) const
    {
        return x < 0 || y < 0 || x >= t.W || y >= t.H ? -1 : int(t.picture[(size_t(y) * t.W + x) * 3 + 1]);
    }
    bool detail(int v) const { return v > t.lo && v < t.hi; }
};

// The truth's detail pixels of a tile (every kStep-th), in the order the
// tile is read: where they lie in the aligned picture's green channel and
// what the truth shows there, and the rectangle they span.
struct Samples {
    std::vector<int> x, y, at, value;
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    void add(int px, int py, int v, int w)
    {
        if (x.empty())
            x0 = x1 = px, y0 = y1 = py;
        x0 = std::min(x0, px), x1 = std::max(x1, px), y0 = std::min(y0, py), y1 = std::max(y1, py);
        x.push_back(px);
        y.push_back(py);
        at.push_back(py * w + px);
        value.push_back(v);
    }
    size_t size() const { return x.size(); }
};

// Mean squared difference between the truth's detail pixels of the tile in
// place and the aligned picture moved by (-sx, -sy) under them; -1 with fewer
// than `least` of them inside the aligned picture. Every offset compares the
// same truth pixels: an offset that moves the comparison off the truth's
// detail onto a clipped or flat part of it would otherwise win by comparing
// only what is easy to match. The squares are whole numbers whose sum stays
// far below 2^53, so adding them as integers gives the sum a double would.
double difference(const std::vector<int>& green, int w, int h, const Samples& s, int sx, int sy, int least)
{
    int64_t sum = 0;
    int n = 0;
    const size_t count = s.size();
    if (s.x0 - sx >= 0 && s.y0 - sy >= 0 && s.x1 - sx < w && s.y1 - sy < h) {
        // Every sample inside the aligned picture.
        const int* g = green.data();
        const int* at = s.at.data();
        const int* value = s.value.data();
        const int o = sy * w + sx;
        for (size_t k = 0; k < count; ++k) {
            const int64_t d = g[at[k] - o] - value[k];
            sum += d * d;
        }
        n = int(count);
    } else {
        for (size_t k = 0; k < count; ++k) {
            const int ax = s.x[k] - sx, ay = s.y[k] - sy;
            if (ax < 0 || ay < 0 || ax >= w || ay >= h)
                continue;
            const int64_t d = green[size_t(ay) * w + ax] - s.value[k];
            sum += d * d;
            ++n;
        }
    }
    return n > 0 && n >= least ? double(sum) / n : -1.0;
}

// Whether the truth's tile holds detail: enough of it inside the range, and
// its gradients strong in every direction (the smaller axis of their
// structure tensor): a horizon, or the single curve of an arch against the
// sky, says nothing about where along it the tile sits.
bool holdsDetail(const Sampler& s, int x0, int y0, int side)
{
    int inside = 0, all = 0, n = 0;
    double xx = 0.0, yy = 0.0, xy = 0.0;
    for (int y = y0; y < y0 + side; y += kStep)
        for (int x = x0; x < x0 + side; x += kStep) {
            const int v = s.value(x + s.t.dx, y + s.t.dy);
            ++all;
            if (!s.detail(v))
                continue;
            ++inside;
            const int l = s.value(x + s.t.dx - 1, y + s.t.dy), r = s.value(x + s.t.dx + 1, y + s.t.dy);
            const int u = s.value(x + s.t.dx, y + s.t.dy - 1), d = s.value(x + s.t.dx, y + s.t.dy + 1);
            if (l < 0 || r < 0 || u < 0 || d < 0)
                continue;
            const double gx = 0.5 * (r - l), gy = 0.5 * (d - u);
            xx += gx * gx;
            yy += gy * gy;
            xy += gx * gy;
            ++n;
        }
    if (inside * 100 < all * kInside || n == 0)
        return false;
    xx /= n, yy /= n, xy /= n;
    const double half = 0.5 * (xx + yy), spread = std::sqrt(0.25 * (xx - yy) * (xx - yy) + xy * xy);
    const double smaller = half - spread, larger = half + spread;
    return smaller >= kFlat * kFlat && smaller >= kRound * larger;
}

// The vertex of the parabola through three values at -1, 0, +1.
double vertex(double a, double b, double c)
{
    const double d = a - 2.0 * b + c;
    return d > 0.0 ? std::clamp(0.5 * (a - c) / d, -0.5, 0.5) : 0.0;
}

// A turn by a small angle a moves a tile at (x, y) from the mean by
// a * (-(y - my), x - mx) beyond the common shift.
struct Rigid {
    double mx = 0, my = 0, mdx = 0, mdy = 0, a = 0;
    bool spread = false;
};
Rigid rigidOf(const std::vector<Tile>& tiles, int w)
{
    Rigid f;
    double k = 0;
    for (const Tile& t : tiles) {
        f.mx += t.x + 0.5 * t.side;
        f.my += t.y + 0.5 * t.side;
        f.mdx += t.dx;
        f.mdy += t.dy;
        ++k;
    }
    if (k == 0)
        return f;
    f.mx /= k, f.my /= k, f.mdx /= k, f.mdy /= k;
    double num = 0.0, den = 0.0;
    for (const Tile& t : tiles) {
        const double x = t.x + 0.5 * t.side - f.mx, y = t.y + 0.5 * t.side - f.my;
        num += x * (t.dy - f.mdy) - y * (t.dx - f.mdx);
        den += x * x + y * y;
    }
    // Tiles that lie close together cannot tell a turn from noise.
    f.spread = k >= 2 && den >= k * double(w) * double(w) / 16.0;
    f.a = f.spread ? num / den : 0.0;
    return f;
}

void settleTurn(Result& r, int w)
{
    r.worst = 0;
    for (const Tile& t : r.tiles)
        r.worst = std::max(r.worst, t.whole);
    r.turnKnown = false;
    r.turnDeg = 0.0;
    if (r.tiles.size() < 2)
        return;
    const Rigid f = rigidOf(r.tiles, w);
    if (f.spread) {
        r.turnKnown = true;
        r.turnDeg = std::atan(f.a) * 180.0 / 3.14159265358979;
    }
}

}  // namespace

Result measure(const uint16_t* aligned, int w, int h, const Truth& truth, int range)
{
    const Sampler s{truth};
    Result r;
    r.width = w;
    std::ostringstream text;
    const int side = std::min(w, h) / 6;
    const int margin = 16;
    // The aligned picture's green channel, read for every offset.
    std::vector<int> green(size_t(w) * h);
    for (size_t i = 0; i < green.size(); ++i)
        green[i] = aligned[i * 3 + 1];
    for (int ty = 0; ty < kGrid; ++ty)
        for (int tx = 0; tx < kGrid; ++tx) {
            const int x0 = margin + tx * (w - 2 * margin - side) / (kGrid - 1);
            const int y0 = margin + ty * (h - 2 * margin - side) / (kGrid - 1);
            if (!holdsDetail(s, x0, y0, side)) {
                text << " (" << tx << "," << ty << "):-";
                continue;
            }
            // Offsets must compare at least half the samples the tile counts in place.
            Samples samples;
            for (int y = y0; y < y0 + side; y += kStep)
                for (int x = x0; x < x0 + side; x += kStep) {
                    const int tv = s.value(x + s.t.dx, y + s.t.dy);
                    if (s.detail(tv))
                        samples.add(x, y, tv, w);
                }
            const int inPlace = int(samples.size());
            const int n = 2 * range + 1;
            std::vector<double> d(size_t(n) * n, -1.0);
            double best = -1.0, total = 0.0;
            int bx = 0, by = 0, counted = 0;
            for (int sy = -range; sy <= range; ++sy)
                for (int sx = -range; sx <= range; ++sx) {
                    const double v = difference(green, w, h, samples, sx, sy, inPlace / 2);
                    d[size_t(sy + range) * n + (sx + range)] = v;
                    if (v >= 0.0) {
                        total += v;
                        ++counted;
                    }
                    if (v >= 0.0 && (best < 0.0 || v < best)) {
                        best = v;
                        bx = sx;
                        by = sy;
                    }
                }
            // Without a clear valley the tile cannot say where it sits.
            if (counted == 0 || best > kValley * total / counted) {
                text << " (" << tx << "," << ty << "):flat";
                r.flat.emplace_back(x0, y0);
                continue;
            }
            Tile t{x0, y0, side, double(bx), double(by), std::max(std::abs(bx), std::abs(by))};
            if (std::abs(bx) >= range || std::abs(by) >= range) {
                t.whole = range + 1;  // no valley inside the range: thrown off
            } else {
                auto at = [&](int sx, int sy) { return d[size_t(sy + range) * n + (sx + range)]; };
                t.dx = bx + vertex(at(bx - 1, by), best, at(bx + 1, by));
                t.dy = by + vertex(at(bx, by - 1), best, at(bx, by + 1));
            }
            r.worst = std::max(r.worst, t.whole);
            text << " (" << tx << "," << ty << "):" << t.dx << "," << t.dy;
            r.tiles.push_back(t);
        }
    settleTurn(r, w);
    text << " turn:" << (r.turnKnown ? std::to_string(r.turnDeg) : std::string("-"));
    r.text = text.str();
    return r;
}

namespace {

// How far a tile lies from a rigid move.
double offFrom(const Rigid& f, const Tile& t)
{
    const double x = t.x + 0.5 * t.side - f.mx, y = t.y + 0.5 * t.side - f.my;
    return std::max(std::fabs(t.dx - (f.mdx - f.a * y)), std::fabs(t.dy - (f.mdy + f.a * x)));
}

// The tiles that share one rigid move within `within` pixels, the most
// there are: every pair of tiles tells a shift and a turn, and the move most
// tiles share wins (on equal counts the one they share closest). Empty where
// fewer than kLeastToFit, or no more than half of them, share one: a tile
// off cannot be told from the others then.
std::vector<bool> consensusOf(const std::vector<Tile>& tiles, double within)
{
    std::vector<bool> best;
    size_t most = 0;
    double closest = 0.0;
    for (size_t i = 0; i < tiles.size(); ++i)
        for (size_t j = i + 1; j < tiles.size(); ++j) {
            // The pair's mean shift about their middle, and the turn that
            // takes one's offset to the other's.
            Rigid turned = rigidOf({tiles[i], tiles[j]}, 0);
            const double x = tiles[j].x - tiles[i].x, y = tiles[j].y - tiles[i].y;
            turned.a = (x * (tiles[j].dy - tiles[i].dy) - y * (tiles[j].dx - tiles[i].dx)) / (x * x + y * y);
            std::vector<bool> in(tiles.size());
            size_t count = 0;
            double sum = 0.0;
            for (size_t k = 0; k < tiles.size(); ++k) {
                const double off = offFrom(turned, tiles[k]);
                in[k] = off <= within;
                count += in[k];
                sum += in[k] ? off : 0.0;
            }
            if (count > most || (count == most && sum < closest)) {
                best = in;
                most = count;
                closest = sum;
            }
        }
    if (most < kLeastToFit || 2 * most <= tiles.size())
        return {};
    return best;
}

}  // namespace

Result without(const Result& r, const std::vector<std::pair<int, int>>& corners)
{
    if (corners.empty())
        return r;
    Result out = r;
    out.tiles.clear();
    out.flat.clear();
    for (const auto& corner : r.flat)
        if (std::find(corners.begin(), corners.end(), corner) == corners.end())
            out.flat.push_back(corner);
    for (const Tile& t : r.tiles)
        if (std::find(corners.begin(), corners.end(), std::make_pair(t.x, t.y)) == corners.end())
            out.tiles.push_back(t);
    settleTurn(out, r.width);
    out.text += " unsure:";
    for (const auto& [x, y] : corners)
        out.text += " " + std::to_string(x) + "," + std::to_string(y);
    out.text += " turn without them:" + (out.turnKnown ? std::to_string(out.turnDeg) : std::string("-"));
    return out;
}

std::vector<std::pair<int, int>> unfitTiles(const Result& rigid, double within)
{
    const std::vector<bool> in = consensusOf(rigid.tiles, within);
    std::vector<std::pair<int, int>> out;
    for (size_t k = 0; k < in.size(); ++k)
        if (!in[k])
            out.emplace_back(rigid.tiles[k].x, rigid.tiles[k].y);
    return out;
}

Result judgedBy(const Result& shot, const Result& r, double within)
{
    std::vector<std::pair<int, int>> corners = unfitTiles(shot, within);
    // Without the tiles the shot already leaves out, the rest of this
    // measure judges each tile the shot cannot vouch for.
    const Result rest = without(r, corners);
    const std::vector<bool> in = consensusOf(rest.tiles, within);
    for (size_t k = 0; k < in.size(); ++k) {
        const Tile& t = rest.tiles[k];
        if (!in[k] && std::find(shot.flat.begin(), shot.flat.end(), std::make_pair(t.x, t.y)) != shot.flat.end())
            corners.emplace_back(t.x, t.y);
    }
    return without(r, corners);
}

}  // namespace tileresidual
