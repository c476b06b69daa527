// The last check of a placement, and a plain translation to compete with the
// searches, both by threshold bitmaps.
//
// The searches compare code images cut at fixed shares of each picture's
// histogram, smoothed, and judged by duels whose rules grew with the scenes
// they failed on; a frame half clipped can lead all of them to agree on a
// placement far off. The check shares none of that: each picture becomes one
// bitmap, its grey above a threshold, with the pixels within a few levels of
// the threshold, crushed or clipped left out (the threshold-bitmap method's
// measure), and the placement is weighed sample by sample against the frame
// where it was, on the tiles of the picture apart. The thresholds are cut at
// one rank of both pictures, in the middle of the ranks where both hold
// detail: the median where neither is clipped, and the same scene points in
// both pictures where one is, since one scene seen at two exposures keeps
// the order of its brightness.
#include "align/MP_calc_align.h"
#include "align/MP_calc_align_frame.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <vector>

using namespace mp_align;

namespace {

// Grey levels (8 bit) at or below which a pixel is crushed, at or above
// which it is clipped; the band either side of the threshold left out.
constexpr int kCrushed = 3, kClipped = 250, kBand = 4;
// The least share of ranks both pictures must hold detail in.
constexpr double kLeastSharedRanks = 0.03;
// The least share of the pixels each side of a threshold must hold outside
// its band, crushed and clipped pixels apart.
constexpr double kLeastSide = 0.02;
// Bitmap values: below or at the threshold, above it, left out.
constexpr uint8_t kBelow = 0, kAbove = 1, kLeftOut = 2;
// Tiles per side the check weighs apart.
constexpr int kTiles = 3;
// A duel is clear when its gain exceeds kSigma standard deviations of
// chance, with the samples of a kTogether-pixel block moving together (a
// bitmap's contours run along lines). Only the samples that change between
// the two placements say anything: a dark frame's few contours change a
// thousandth of its samples, however far it is moved.
constexpr double kSigma = 3.0;
constexpr double kTogether = 4.0;
// How many more samples a placement that no two tiles apart confirm must
// win than lose.
constexpr double kOverwhelming = 2.5;
// The fewest samples that must change between the placements for the
// check to tell them apart.
constexpr int64_t kLeastChanged = 200;
// How many tiles clearly better outweigh one clearly worse.
constexpr int kWorseWeight = 3;

// 8-bit grey of a 16-bit RGB picture, its channels read through toShot
// (null: as they are).
void greyOf(const unsigned short* image, const uint16_t* toShot, int W, int H, std::vector<uint8_t>& grey)
{
    grey.resize((size_t)W * H);
    inBands(H, [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            const unsigned short* p = image + (size_t)y * W * 3;
            uint8_t* g = grey.data() + (size_t)y * W;
            for (int x = 0; x < W; ++x, p += 3) {
                const int r = toShot ? toShot[p[0]] : p[0], gg = toShot ? toShot[p[1]] : p[1],
                          b = toShot ? toShot[p[2]] : p[2];
                g[x] = (uint8_t)(((r + 2 * gg + b) / 4 + 128) / 257);
            }
        }
    });
}

struct Histogram {
    int64_t bins[256] = {};
    int64_t n = 0;
};

Histogram histogramOf(const std::vector<uint8_t>& grey, int W, int H)
{
    Histogram h;
    std::mutex lock;
    inBands(H, [&](int first, int end) {
        int64_t local[256] = {};
        for (int y = first; y < end; ++y) {
            const uint8_t* g = grey.data() + (size_t)y * W;
            for (int x = 0; x < W; ++x)
                ++local[g[x]];
        }
        std::lock_guard<std::mutex> hold(lock);
        for (int i = 0; i < 256; ++i)
            h.bins[i] += local[i];
    });
    for (int i = 0; i < 256; ++i)
        h.n += h.bins[i];
    return h;
}

double shareAtMost(const Histogram& h, int v)
{
    int64_t s = 0;
    for (int i = 0; i <= v; ++i)
        s += h.bins[i];
    return h.n > 0 ? (double)s / (double)h.n : 0.0;
}

double shareWithin(const Histogram& h, int lo, int hi)
{
    int64_t s = 0;
    for (int i = std::max(0, lo); i <= std::min(255, hi); ++i)
        s += h.bins[i];
    return h.n > 0 ? (double)s / (double)h.n : 0.0;
}

// The grey level at rank (the first whose share of pixels at or below it exceeds rank).
int levelAtRank(const Histogram& h, double rank)
{
    const double want = rank * (double)h.n;
    int64_t s = 0;
    for (int i = 0; i < 256; ++i) {
        s += h.bins[i];
        if ((double)s > want)
            return i;
    }
    return 255;
}

// The rank both pictures are cut at: the rank at `at` (0..1) of the ranks
// where both hold detail, or the rank nearest it where each picture holds
// pixels with detail on both sides of its threshold's band (a bright frame's
// highlights are pressed into its last few levels). False when there is none.
bool sharedRank(const Histogram& a, const Histogram& b, double& rank, double at = 0.5)
{
    const double lo = std::max(shareAtMost(a, kCrushed), shareAtMost(b, kCrushed));
    const double hi = std::min(shareAtMost(a, kClipped - 1), shareAtMost(b, kClipped - 1));
    if (hi - lo < kLeastSharedRanks)
        return false;
    const double middle = lo + at * (hi - lo);
    constexpr int kSteps = 40;
    rank = -1.0;
    for (int k = 1; k < kSteps; ++k) {
        const double q = lo + (hi - lo) * k / kSteps;
        const int ta = levelAtRank(a, q), tb = levelAtRank(b, q);
        // Both sides of each threshold must hold pixels with detail.
        auto sides = [](const Histogram& h, int t) {
            return std::min(shareWithin(h, kCrushed + 1, t - kBand - 1), shareWithin(h, t + kBand + 1, kClipped - 1));
        };
        if (std::min(sides(a, ta), sides(b, tb)) < kLeastSide)
            continue;
        if (rank < 0.0 || std::fabs(q - middle) < std::fabs(rank - middle))
            rank = q;
    }
    return rank >= 0.0;
}

// The rank, among those sharedRank may take, where the fewest pixels of
// either picture lie within the band about its threshold: where a frame's
// levels are pressed together (a bright frame's highlights, a dark frame's
// shadows), its bitmap follows the picture there, not its noise.
bool quietestRank(const Histogram& a, const Histogram& b, double& rank)
{
    double any = 0.0;
    if (!sharedRank(a, b, any))
        return false;
    const double lo = std::max(shareAtMost(a, kCrushed), shareAtMost(b, kCrushed));
    const double hi = std::min(shareAtMost(a, kClipped - 1), shareAtMost(b, kClipped - 1));
    constexpr int kSteps = 40;
    double best = 2.0;
    rank = any;
    for (int k = 1; k < kSteps; ++k) {
        const double q = lo + (hi - lo) * k / kSteps;
        double at = 0.0;
        if (!sharedRank(a, b, at, (double)k / kSteps) || std::fabs(at - q) > 1e-12)
            continue;
        const int ta = levelAtRank(a, q), tb = levelAtRank(b, q);
        const double banded = std::max(shareWithin(a, ta - kBand, ta + kBand), shareWithin(b, tb - kBand, tb + kBand));
        if (banded < best) {
            best = banded;
            rank = q;
        }
    }
    return true;
}

// The bitmaps of several thresholds in one byte: for threshold k, bit 2k
// says above it, bit 2k + 1 left out.
void multiBitsOf(const std::vector<uint8_t>& grey, int W, int H, const std::vector<int>& thresholds,
                 std::vector<uint8_t>& bits)
{
    bits.resize((size_t)W * H);
    inBands(H, [&](int first, int end) {
        for (size_t i = (size_t)first * W; i < (size_t)end * W; ++i) {
            const int v = grey[i];
            uint8_t b = 0;
            for (size_t k = 0; k < thresholds.size(); ++k) {
                const int t = thresholds[k];
                if (v <= kCrushed || v >= kClipped || std::abs(v - t) <= kBand)
                    b |= (uint8_t)(2u << (2 * k));
                else if (v > t)
                    b |= (uint8_t)(1u << (2 * k));
            }
            bits[i] = b;
        }
    });
}

struct Duel {
    int64_t wins = 0, losses = 0, samples = 0;
    void add(const Duel& o)
    {
        wins += o.wins;
        losses += o.losses;
        samples += o.samples;
    }
};

// Whether the first side of the duel is clearly better.
bool clear(const Duel& d)
{
    const double gain = (double)(d.wins - d.losses);
    return gain > kSigma * std::sqrt(kTogether * (double)(d.wins + d.losses));
}

Duel swapped(const Duel& d) { return Duel{d.losses, d.wins, d.samples}; }

// Whether two of the tiles (row by row) lie apart by the middle tile, in a
// row or a column.
bool apart(const std::vector<int>& tiles)
{
    for (size_t i = 0; i < tiles.size(); ++i)
        for (size_t k = i + 1; k < tiles.size(); ++k) {
            const int dx = std::abs(tiles[i] % kTiles - tiles[k] % kTiles);
            const int dy = std::abs(tiles[i] / kTiles - tiles[k] / kTiles);
            if (std::max(dx, dy) >= kTiles - 1)
                return true;
        }
    return false;
}

// A pyramid of grey pictures, each level the mean of 2 x 2 pixels of the one below.
struct GreyLevel {
    int W, H;
    std::vector<uint8_t> grey;
};

void halve(const GreyLevel& s, GreyLevel& d)
{
    d.W = s.W / 2;
    d.H = s.H / 2;
    d.grey.assign((size_t)d.W * d.H, 0);
    inBands(d.H, [&](int first, int end) {
        for (int y = first; y < end; ++y)
            for (int x = 0; x < d.W; ++x) {
                const uint8_t* a = s.grey.data() + (size_t)(2 * y) * s.W + 2 * x;
                const uint8_t* b = a + s.W;
                d.grey[(size_t)y * d.W + x] = (uint8_t)((a[0] + a[1] + b[0] + b[1] + 2) / 4);
            }
    });
}

// Mismatches and samples of the candidate's bitmap moved by (dx, dy) against
// the reference's, where both count: candidate (x + dx, y + dy) under
// reference (x, y).
struct Tally {
    int64_t mismatches = 0, counted = 0;
};
Tally mismatches(const std::vector<uint8_t>& ref, const std::vector<uint8_t>& cand, int W, int H, int dx, int dy,
                 int count)
{
    Tally total;
    const int x0 = std::max(0, -dx), x1 = std::min(W, W - dx);
    const int y0 = std::max(0, -dy), y1 = std::min(H, H - dy);
    if (x1 <= x0 || y1 <= y0)
        return total;
    std::mutex lock;
    inBands(y1 - y0, [&](int first, int end) {
        Tally t;
        for (int y = y0 + first; y < y0 + end; ++y) {
            const uint8_t* r = ref.data() + (size_t)y * W;
            const uint8_t* c = cand.data() + (size_t)(y + dy) * W + dx;
            for (int x = x0; x < x1; ++x)
                for (int k = 0; k < count; ++k) {
                    const int a = (r[x] >> (2 * k)) & 3, b = (c[x] >> (2 * k)) & 3;
                    if ((a | b) < 2) {
                        ++t.counted;
                        t.mismatches += a != b;
                    }
                }
        }
        std::lock_guard<std::mutex> hold(lock);
        total.mismatches += t.mismatches;
        total.counted += t.counted;
    });
    return total;
}

}  // namespace

int MP_UI_checkPlacement(const unsigned short* reference, const unsigned short* shot, const unsigned short* placed,
                         const uint16_t* toShot, int W, int H, int x0, int y0, int x1, int y1,
                         MP_AlignCheck* check)
{
    MP_AlignCheck local;
    MP_AlignCheck& c = check ? *check : local;
    c = MP_AlignCheck();
    if (!reference || !shot || !placed || W < kTiles || H < kTiles)
        return MP_ALIGN_NOIMAGE;
    x0 = std::clamp(x0, 0, W);
    x1 = std::clamp(x1, x0, W);
    y0 = std::clamp(y0, 0, H);
    y1 = std::clamp(y1, y0, H);
    std::vector<uint8_t> gr, gs, gp;
    greyOf(reference, nullptr, W, H, gr);
    greyOf(shot, toShot, W, H, gs);
    greyOf(placed, toShot, W, H, gp);
    const Histogram hr = histogramOf(gr, W, H), hs = histogramOf(gs, W, H);
    // Three thresholds, at a quarter, a half and three quarters of the
    // ranks both pictures hold detail in: a single one may run along a
    // smooth sky, where noise and a glow move its contour.
    std::vector<int> tr, ts;
    for (const double at : {0.25, 0.5, 0.75}) {
        double rank = 0.5;
        if (!sharedRank(hr, hs, rank, at))
            continue;
        const int a = levelAtRank(hr, rank), b = levelAtRank(hs, rank);
        if (!tr.empty() && tr.back() == a && ts.back() == b)
            continue;
        if (at == 0.5 || tr.empty())
            c.rank = rank;
        tr.push_back(a);
        ts.push_back(b);
    }
    if (tr.empty())
        return MP_ALIGN_NOINFORMATION;
    // The frame moved is the same picture: its thresholds are the ones cut
    // where it was.
    std::vector<uint8_t> br, bs, bp;
    multiBitsOf(gr, W, H, tr, br);
    multiBitsOf(gs, W, H, ts, bs);
    multiBitsOf(gp, W, H, ts, bp);
    const int count = (int)tr.size();
    c.thresholds = count;
    std::vector<Duel> tiles((size_t)kTiles * kTiles);
    std::mutex lock;
    inBands(y1 - y0, [&](int first, int end) {
        std::vector<Duel> local((size_t)kTiles * kTiles);
        for (int y = y0 + first; y < y0 + end; ++y) {
            const int ty = (int)((int64_t)y * kTiles / H);
            const size_t row = (size_t)y * W;
            for (int x = x0; x < x1; ++x) {
                const uint8_t m = br[row + x], p = bp[row + x], s = bs[row + x];
                Duel& d = local[(size_t)ty * kTiles + (size_t)((int64_t)x * kTiles / W)];
                for (int k = 0; k < count; ++k) {
                    const int mk = (m >> (2 * k)) & 3, pk = (p >> (2 * k)) & 3, sk = (s >> (2 * k)) & 3;
                    if ((mk | pk | sk) >= 2)
                        continue;
                    ++d.samples;
                    d.wins += pk == mk && sk != mk;
                    d.losses += sk == mk && pk != mk;
                }
            }
        }
        std::lock_guard<std::mutex> hold(lock);
        for (size_t t = 0; t < tiles.size(); ++t)
            tiles[t].add(local[t]);
    });
    Duel whole;
    std::vector<int> better;
    for (int t = 0; t < kTiles * kTiles; ++t) {
        const Duel& d = tiles[(size_t)t];
        whole.add(d);
        c.wins[t] = d.wins;
        c.losses[t] = d.losses;
        c.samples[t] = d.samples;
        if (clear(d)) {
            better.push_back(t);
            ++c.tilesBetter;
        } else if (clear(swapped(d))) {
            ++c.tilesWorse;
        }
    }
    c.totalWins = whole.wins;
    c.totalLosses = whole.losses;
    c.totalSamples = whole.samples;
    // Bitmaps that change on a few dozen samples only (a dark frame's few
    // levels fall inside the band) cannot tell one placement from the other.
    if (whole.wins + whole.losses < kLeastChanged)
        return MP_ALIGN_NOINFORMATION;
    c.apart = apart(better);
    // Detail along one line (a horizon), or in one part of a dark frame,
    // shows on tiles side by side or on one only: there the placement must
    // win nearly every sample that changes.
    // A tile or two may read worse where the placement is right (a turn's
    // interpolation softening a tile of fine noise): three better tiles
    // outweigh each.
    c.better = clear(whole) && c.tilesWorse * kWorseWeight <= c.tilesBetter &&
               (c.apart || (c.tilesBetter >= 1 && (double)whole.wins >= kOverwhelming * (double)whole.losses));
    return MP_ALIGN_OK;
}

bool MP_UI_findShiftByThresholdBitmaps(const unsigned short* reference, const unsigned short* image,
                                       const uint16_t* toShot, int W, int H, int levels, int* dx, int* dy)
{
    if (dx) *dx = 0;
    if (dy) *dy = 0;
    if (!reference || !image || W < 2 || H < 2 || levels < 1)
        return false;
    std::vector<GreyLevel> r(1), c(1);
    r[0].W = c[0].W = W;
    r[0].H = c[0].H = H;
    greyOf(reference, nullptr, W, H, r[0].grey);
    greyOf(image, toShot, W, H, c[0].grey);
    const Histogram hr = histogramOf(r[0].grey, W, H), hc = histogramOf(c[0].grey, W, H);
    // The three thresholds of the check, and the quietest rank.
    std::vector<double> ranks;
    for (const double at : {0.25, 0.5, 0.75}) {
        double rank = 0.5;
        if (sharedRank(hr, hc, rank, at) && (ranks.empty() || ranks.back() != rank))
            ranks.push_back(rank);
    }
    double quiet = 0.5;
    if (quietestRank(hr, hc, quiet) && std::find(ranks.begin(), ranks.end(), quiet) == ranks.end())
        ranks.push_back(quiet);
    if (ranks.empty())
        return false;
    while ((int)r.size() < levels && r.back().W >= 32 && r.back().H >= 32) {
        r.emplace_back();
        c.emplace_back();
        halve(r[r.size() - 2], r.back());
        halve(c[c.size() - 2], c.back());
    }
    int sx = 0, sy = 0;
    std::vector<uint8_t> br, bc;
    for (int k = (int)r.size() - 1; k >= 0; --k) {
        const GreyLevel& lr = r[(size_t)k];
        const GreyLevel& lc = c[(size_t)k];
        // Each level cut at the same rank of its own histogram.
        const Histogram hlr = histogramOf(lr.grey, lr.W, lr.H), hlc = histogramOf(lc.grey, lc.W, lc.H);
        std::vector<int> tr, tc;
        for (const double rank : ranks) {
            tr.push_back(levelAtRank(hlr, rank));
            tc.push_back(levelAtRank(hlc, rank));
        }
        multiBitsOf(lr.grey, lr.W, lr.H, tr, br);
        multiBitsOf(lc.grey, lc.W, lc.H, tc, bc);
        sx *= 2;
        sy *= 2;
        // The share of mismatches among the samples both count: a move
        // that slides one picture's detail onto the other's crushed or
        // clipped part leaves fewer samples to disagree, not fewer
        // disagreeing. An offset counting fewer than half the samples of
        // the middle one does not win.
        double best = 2.0;
        int bx = sx, by = sy;
        int64_t middle = 0;
        for (int i = 0; i < 9; ++i) {
            const int ox = sx + alternating(i % 3), oy = sy + alternating(i / 3);
            const Tally t = mismatches(br, bc, lr.W, lr.H, ox, oy, (int)ranks.size());
            if (i == 0)
                middle = t.counted;
            if (t.counted == 0 || 2 * t.counted < middle)
                continue;
            const double share = (double)t.mismatches / (double)t.counted;
            if (share < best) {
                best = share;
                bx = ox;
                by = oy;
            }
        }
        sx = bx;
        sy = by;
    }
    if (dx) *dx = sx;
    if (dy) *dy = sy;
    return true;
}

void MP_UI_shiftPicture(const unsigned short* image, unsigned short* to, int W, int H, int dx, int dy)
{
    if (!image || !to || W < 1 || H < 1)
        return;
    inBands(H, [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            const unsigned short* src = image + (size_t)clampi(y + dy, 0, H - 1) * W * 3;
            unsigned short* dst = to + (size_t)y * W * 3;
            for (int x = 0; x < W; ++x)
                copyPixel(dst + (size_t)x * 3, src + (size_t)clampi(x + dx, 0, W - 1) * 3);
        }
    });
}
