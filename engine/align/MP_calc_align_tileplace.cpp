// A placement found by the pictures' tiles themselves, for an exposure whose
// codes cannot place it.
//
// A mostly crushed or clipped exposure is coded at ranks cut inside the few
// levels it still holds detail in. Across a smooth sky or a lit wall those
// cuts fall on its own noise and gradients: its codes follow the frame more
// than the scene, and a move that brings its detail onto the master's scores
// about as well as staying. The normalised correlation of the two pictures'
// brightness is blind to gain and to the black level, and it places edges,
// not ramps: on a coarse copy of both pictures each tile that holds detail
// says where it sits within a wide reach, finer copies and then the pictures
// themselves (see fitTurn) finish where the tiles agree on one turn and shift.
#include "align/MP_calc_align_frame.h"

#include <algorithm>
#include <atomic>
#include <array>
#include <cmath>
#include <cstdint>
#include <immintrin.h>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace mp_align {

namespace {

constexpr int kTiles = 4;  // per side
// Brightness counted: above the sensor's floor, below clipping (16-bit).
constexpr int kLow = 3 * 257, kHigh = 250 * 257;
// The coarsest copy's shorter side holds at least this many pixels, so that
// a tile still holds a few thousand; its reach is at most this many of them.
constexpr int kCoarseSide = 128;
constexpr int kMostReach = 16;
// The samples a tile reads per offset, about: in the far search of the
// coarsest copy (a thousand offsets and more), and about a placement.
constexpr int kFarSamples = 1600;
constexpr int kNearSamples = 4096;
// What a tile's best offset needs: its correlation, how sharply it falls
// one pixel either way along an axis, and by how much it stands above every
// offset two pixels or more away along that axis (a repeated pattern, a
// ridge of noise): see standsAbove.
constexpr double kLeastCorrelation = 0.5;
constexpr double kLeastBend = 0.02;
constexpr double kStandsOut = 0.05;
constexpr double kMissRatio = 3.0;
// The part of the fewer samples with detail in either picture that its best
// offset must compare in both (see correlations).
constexpr double kLeastShare = 0.6;
// The gain in correlation the placement must bring, over the tiles that
// agree on it and on two of them at least.
constexpr double kLeastGain = 0.1;
constexpr double kTileGain = 0.02;
// Where only two tiles agree (on a shift), each of them must gain this much
// over its own correlation in place: two tiles of a frame in place may lean
// a few pixels together by noise, or meet a repeated pattern far off where
// in place they compare too little to say anything.
constexpr double kPairTileGain = 0.2;
// The largest turn (radians, a twentieth of a degree) a placement may make
// that the pictures themselves did not confirm.
constexpr double kUnconfirmedTurn = 0.05 * 3.14159265358979 / 180.0;

// A copy of a picture's brightness, reduced by a power of two; 0 marks a
// pixel without detail (crushed or clipped in any pixel it covers).
struct Plane {
    int w = 0, h = 0, scale = 1;
    UnfilledVector<uint16_t> v;
};

// The first copy, halved from the picture itself. With crushedToo, a block
// holding a crushed pixel keeps its mean (see HalvedOf in the turn fit): a
// small noisy sensor's dark frame holds one in nearly every block. crushed,
// where not null, receives how many blocks that keeps which the strict copy
// marks.
Plane halvedPicture(const unsigned short* image, int W, int H, bool crushedToo = false, int64_t* crushed = nullptr)
{
    Plane p;
    p.w = W / 2;
    p.h = H / 2;
    p.scale = 2;
    p.v.resize((size_t)p.w * p.h);
    std::atomic<int64_t> kept{0};
    inBands(p.h, [&](int first, int end) {
        int64_t keptHere = 0;
        // The two rows' brightness first, a row at a time in vector lanes.
        UnfilledVector<uint16_t> top((size_t)W), bottom((size_t)W);
        for (int y = first; y < end; ++y) {
            weightedGreyRow(image + (size_t)(2 * y) * W * 3, top.data(), W);
            weightedGreyRow(image + (size_t)(2 * y + 1) * W * 3, bottom.data(), W);
            uint16_t* out = p.v.data() + (size_t)y * p.w;
            for (int x = 0; x < p.w; ++x) {
                const int a = top[(size_t)(2 * x)], b = top[(size_t)(2 * x + 1)];
                const int c = bottom[(size_t)(2 * x)], d = bottom[(size_t)(2 * x + 1)];
                const bool aboveFloor = std::min(std::min(a, b), std::min(c, d)) >= kLow;
                const bool ok = (aboveFloor || crushedToo) && std::max(std::max(a, b), std::max(c, d)) <= kHigh;
                keptHere += ok && !aboveFloor;
                out[x] = ok ? (uint16_t)std::max(1, (a + b + c + d) >> 6) : 0;
            }
        }
        kept += keptHere;
    });
    if (crushed)
        *crushed = kept;
    return p;
}

Plane halved(const Plane& s)
{
    Plane p;
    p.w = s.w / 2;
    p.h = s.h / 2;
    p.scale = s.scale * 2;
    p.v.resize((size_t)p.w * p.h);
    inBands(p.h, [&](int first, int end) {
        for (int y = first; y < end; ++y)
            for (int x = 0; x < p.w; ++x) {
                const uint16_t* a = s.v.data() + (size_t)(2 * y) * s.w + 2 * x;
                const uint16_t* b = a + s.w;
                p.v[(size_t)y * p.w + x] =
                    a[0] && a[1] && b[0] && b[1] ? (uint16_t)(((int)a[0] + a[1] + b[0] + b[1] + 2) >> 2) : 0;
            }
    });
    return p;
}

// A copy's detail: each pixel less the mean of the pixels with detail
// around it, so that a tile correlates by its edges and texture, not by the
// gradient across it (a dark sky brightening towards the horizon correlates
// nearly as well at every offset). ok marks pixels with detail whose window
// is mostly so.
constexpr int kDetailRadius = 8;
struct Detail {
    int w = 0, h = 0, scale = 1;
    UnfilledVector<int16_t> d;
    UnfilledVector<uint8_t> ok;
};

Detail detailOf(const Plane& p)
{
    Detail out;
    out.w = p.w;
    out.h = p.h;
    out.scale = p.scale;
    out.d.resize(p.v.size());
    out.ok.resize(p.v.size());
    // Sums and counts over the window's columns, then along the row.
    const int r = kDetailRadius, least = (2 * r + 1) * (2 * r + 1) / 2 + 1;
    inBands(p.h, [&](int first, int end) {
        std::vector<int> colSum((size_t)p.w, 0), colCount((size_t)p.w, 0);
        // The window's rows slide down with the band's rows: a row enters
        // below and one leaves above.
        auto take = [&](int v, int sign) {
            if (v < 0 || v >= p.h)
                return;
            const uint16_t* row = p.v.data() + (size_t)v * p.w;
            for (int x = 0; x < p.w; ++x)
                if (row[x]) {
                    colSum[(size_t)x] += sign * row[x];
                    colCount[(size_t)x] += sign;
                }
        };
        for (int v = first - r - 1; v < first + r; ++v)
            take(v, 1);
        for (int y = first; y < end; ++y) {
            take(y + r, 1);
            take(y - r - 1, -1);
            int sum = 0, count = 0;
            for (int x = 0; x < std::min(p.w, r); ++x) {
                sum += colSum[(size_t)x];
                count += colCount[(size_t)x];
            }
            for (int x = 0; x < p.w; ++x) {
                if (x + r < p.w) {
                    sum += colSum[(size_t)(x + r)];
                    count += colCount[(size_t)(x + r)];
                }
                if (x - r - 1 >= 0) {
                    sum -= colSum[(size_t)(x - r - 1)];
                    count -= colCount[(size_t)(x - r - 1)];
                }
                const size_t i = (size_t)y * p.w + x;
                if (!p.v[i] || count < least) {
                    out.d[i] = 0;
                    out.ok[i] = 0;
                    continue;
                }
                out.d[i] = (int16_t)((int)p.v[i] - (sum + count / 2) / count);
                out.ok[i] = 1;
            }
        }
    });
    return out;
}

// One tile's correlations over the offsets of a search, and where its
// samples lie (picture pixels from the middle).
struct Tile {
    std::vector<double> ncc;  // (2 reach + 1)^2, -2 where too few samples count
    // At the best offset, the samples with detail in both pictures, of the
    // fewer that either holds in the tile.
    double share = 0.0;
    double cx = 0.0, cy = 0.0;
};

// One tile's sums over a run of offsets along a row at once: each sample
// reads the candidate's run beside it. The laid-out copy holds 0 where it
// has no detail, so a lane adds nothing there but to its count. Detail stays
// within a copy's brightness (below 2^12 either way), so 64 samples'
// products add up in 32 bits before they join the 64-bit sums: the sums are
// the same to the last unit as one sample at a time.
struct RunSample {
    int a;
    int at;
};
enum { kN, kR, kRR, kC, kCC, kRC, kSums };
constexpr int kMostLanes = 40;  // 2 kMostReach + 1 offsets, in runs of 8
static_assert(2 * kMostReach + 1 <= kMostLanes);
constexpr int kBatch = 64;
inline int lanesFor(int side) { return std::min(kMostLanes, (side + 7) / 8 * 8); }

// Adds eight 32-bit sums to eight 64-bit ones.
__attribute__((target("avx2"))) inline void addWide(int64_t* to, __m256i v)
{
    const __m256i lo = _mm256_cvtepi32_epi64(_mm256_castsi256_si128(v));
    const __m256i hi = _mm256_cvtepi32_epi64(_mm256_extracti128_si256(v, 1));
    __m256i* t = reinterpret_cast<__m256i*>(to);
    _mm256_storeu_si256(t, _mm256_add_epi64(_mm256_loadu_si256(t), lo));
    _mm256_storeu_si256(t + 1, _mm256_add_epi64(_mm256_loadu_si256(t + 1), hi));
}

// Adds the sums of sixteen offsets, held as two samples' pairs unpacked
// (lo: offsets 0-3 and 8-11, hi: 4-7 and 12-15), to sixteen 64-bit ones.
__attribute__((target("avx2"))) inline void addUnpacked(int64_t* to, __m256i lo, __m256i hi)
{
    addWide(to, _mm256_permute2x128_si256(lo, hi, 0x20));
    addWide(to + 8, _mm256_permute2x128_si256(lo, hi, 0x31));
}

// One half of two samples' sums (see sumRunsWide): x the candidate's values
// of both interleaved, m the negated marks of its detail, pair the
// reference's detail of both.
struct PairSums {
    __m256i sr, sc, rr, cc, rc;
};
__attribute__((target("avx2"), always_inline)) inline void addPairs(PairSums& t, __m256i x, __m256i m, __m256i pair,
                                                                    __m256i ones)
{
    const __m256i oa = _mm256_and_si256(m, pair);  // the detail where the candidate has some
    t.sr = _mm256_add_epi32(t.sr, _mm256_madd_epi16(oa, ones));
    t.rr = _mm256_add_epi32(t.rr, _mm256_madd_epi16(oa, pair));
    t.sc = _mm256_add_epi32(t.sc, _mm256_madd_epi16(x, ones));
    t.cc = _mm256_add_epi32(t.cc, _mm256_madd_epi16(x, x));
    t.rc = _mm256_add_epi32(t.rc, _mm256_madd_epi16(x, pair));
}

// Two samples' (b0, m0: the first's values and negated marks) sums into
// both halves, and their counts into n, sixteen offsets in their order in
// 16-bit lanes (at most a batch of samples each).
__attribute__((target("avx2"), always_inline)) inline void addTwo(PairSums& lo, PairSums& hi, __m256i& n, __m256i b0,
                                                                  __m256i m0, __m256i b1, __m256i m1, int a0, int a1,
                                                                  __m256i ones)
{
    n = _mm256_sub_epi16(_mm256_sub_epi16(n, m0), m1);
    const __m256i pair = _mm256_set1_epi32((int)((uint32_t)(uint16_t)a0 | ((uint32_t)(uint16_t)a1 << 16)));
    addPairs(lo, _mm256_unpacklo_epi16(b0, b1), _mm256_unpacklo_epi16(m0, m1), pair, ones);
    addPairs(hi, _mm256_unpackhi_epi16(b0, b1), _mm256_unpackhi_epi16(m0, m1), pair, ones);
}

// Sixteen offsets' values of a sample, and the negated marks of their
// detail (-1 with detail, 0 without).
__attribute__((target("avx2"), always_inline)) inline __m256i loadRun(const int16_t* from, ptrdiff_t at)
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + at));
}
__attribute__((target("avx2"), always_inline)) inline __m256i marksOf(const int16_t* ok, ptrdiff_t at)
{
    return _mm256_sub_epi16(_mm256_setzero_si256(), loadRun(ok, at));
}

// The sums of `lanes` offsets (a multiple of 8, at most kMostLanes) into
// sums[what * lanes + lane], their six sums held in registers through every
// sample. Sixteen offsets at a time take two samples at once: each offset's
// values of the two interleaved in 16-bit pairs, one multiply-add gives
// both samples' products with the reference (their detail as a pair), their
// squares, or their sum, in a 32-bit lane: fewer operations than one sample
// a time in eight 32-bit lanes, where the rest (eight offsets) go so. A
// missing second sample reads nothing and weighs nothing.
__attribute__((target("avx2"), optimize("O3"))) void sumRunsWide(int lanes, const RunSample* s, size_t count,
                                                                 const int16_t* d, const int16_t* ok, ptrdiff_t row,
                                                                 int64_t* sums)
{
    std::fill(sums, sums + kSums * lanes, 0);
    const __m256i zero = _mm256_setzero_si256(), ones = _mm256_set1_epi16(1);
    int g = 0;
    for (; g + 16 <= lanes; g += 16) {
        PairSums lo{zero, zero, zero, zero, zero}, hi = lo;
        const int16_t* const dg = d + row + g;
        const int16_t* const okg = ok + row + g;
        for (size_t first = 0; first < count; first += kBatch) {
            const size_t end = std::min(count, first + kBatch);
            lo.rr = lo.cc = lo.rc = hi.rr = hi.cc = hi.rc = zero;
            __m256i n = zero;
            size_t i = first;
            for (; i + 1 < end; i += 2)
                addTwo(lo, hi, n, loadRun(dg, s[i].at), marksOf(okg, s[i].at), loadRun(dg, s[i + 1].at),
                       marksOf(okg, s[i + 1].at), s[i].a, s[i + 1].a, ones);
            if (i < end)
                addTwo(lo, hi, n, loadRun(dg, s[i].at), marksOf(okg, s[i].at), zero, zero, s[i].a, 0, ones);
            addWide(sums + kN * lanes + g, _mm256_cvtepi16_epi32(_mm256_castsi256_si128(n)));
            addWide(sums + kN * lanes + g + 8, _mm256_cvtepi16_epi32(_mm256_extracti128_si256(n, 1)));
            addUnpacked(sums + kRR * lanes + g, lo.rr, hi.rr);
            addUnpacked(sums + kCC * lanes + g, lo.cc, hi.cc);
            addUnpacked(sums + kRC * lanes + g, lo.rc, hi.rc);
        }
        addUnpacked(sums + kR * lanes + g, lo.sr, hi.sr);
        addUnpacked(sums + kC * lanes + g, lo.sc, hi.sc);
    }
    for (; g < lanes; g += 8) {
        __m256i n = _mm256_setzero_si256(), sr = n, sc = n;
        for (size_t first = 0; first < count; first += kBatch) {
            const size_t end = std::min(count, first + kBatch);
            __m256i rr = _mm256_setzero_si256(), cc = rr, rc = rr;
            for (size_t i = first; i < end; ++i) {
                const int a = s[i].a;
                const __m256i va = _mm256_set1_epi32(a), vaa = _mm256_set1_epi32(a * a);
                const ptrdiff_t at = s[i].at + row + g;
                const __m256i b = _mm256_cvtepi16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(d + at)));
                const __m256i o = _mm256_cvtepi16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(ok + at)));
                const __m256i mask = _mm256_sub_epi32(_mm256_setzero_si256(), o);
                n = _mm256_add_epi32(n, o);
                sr = _mm256_add_epi32(sr, _mm256_and_si256(va, mask));
                rr = _mm256_add_epi32(rr, _mm256_and_si256(vaa, mask));
                sc = _mm256_add_epi32(sc, b);
                cc = _mm256_add_epi32(cc, _mm256_mullo_epi32(b, b));
                rc = _mm256_add_epi32(rc, _mm256_mullo_epi32(va, b));
            }
            addWide(sums + kRR * lanes + g, rr);
            addWide(sums + kCC * lanes + g, cc);
            addWide(sums + kRC * lanes + g, rc);
        }
        addWide(sums + kN * lanes + g, n);
        addWide(sums + kR * lanes + g, sr);
        addWide(sums + kC * lanes + g, sc);
    }
}

// Correlations of every tile of the reference copy with the candidate's,
// the candidate read where the placement (angle, ox, oy in picture pixels,
// about the middle) puts each sample, moved by every whole offset within
// reach of the copy's pixels. Each tile and offset has its own sums, whole
// numbers, so the banding does not change them.
std::vector<Tile> correlations(const Detail& r, const Detail& c, float angle, double ox, double oy, int reach,
                               int perTile)
{
    const int side = 2 * reach + 1, offsets = side * side;
    const double s = (double)r.scale;
    const double mx = r.w * 0.5, my = r.h * 0.5;
    const double cs = std::cos(angle), sn = std::sin(angle);
    const int tw = r.w / kTiles, th = r.h / kTiles;
    const int step = std::max(1, (int)std::lround(std::sqrt((double)tw * th / perTile)));
    std::vector<Tile> tiles((size_t)kTiles * kTiles);
    for (int k = 0; k < kTiles * kTiles; ++k) {
        tiles[(size_t)k].ncc.assign((size_t)offsets, -2.0);
        tiles[(size_t)k].cx = ((k % kTiles + 0.5) * tw - mx) * s;
        tiles[(size_t)k].cy = ((k / kTiles + 0.5) * th - my) * s;
    }
    const int least = std::max(64, (tw / step) * (th / step) / 8);
    // Each tile's samples once: the reference's detail and where the
    // placement puts it on the candidate's copy, which every offset reads
    // moved by its own whole pixels.
    struct Sample {
        int a, x, y;
    };
    std::vector<std::vector<Sample>> samples((size_t)kTiles * kTiles);
    inUnits(kTiles * kTiles, [&](int first, int end) {
        for (int k = first; k < end; ++k) {
            const int x0 = (k % kTiles) * tw, y0 = (k / kTiles) * th;
            std::vector<Sample>& list = samples[(size_t)k];
            for (int y = y0; y < y0 + th; y += step)
                for (int x = x0; x < x0 + tw; x += step) {
                    if (!r.ok[(size_t)y * r.w + x])
                        continue;
                    const double px = mx + (x - mx) * cs - (y - my) * sn + ox / s;
                    const double py = my + (x - mx) * sn + (y - my) * cs + oy / s;
                    list.push_back({r.d[(size_t)y * r.w + x], (int)std::lround(px), (int)std::lround(py)});
                }
        }
    });
    // A tile's correlation at an offset from its sums (too few samples, or
    // no spread in either picture: none).
    auto correlate = [&](int k, int o, int64_t n, int64_t sr, int64_t srr, int64_t sc, int64_t scc, int64_t src) {
        if (n < least)
            return;
        const double vr = (double)(n * srr - sr * sr), vc = (double)(n * scc - sc * sc);
        if (vr <= 0.0 || vc <= 0.0)
            return;
        tiles[(size_t)k].ncc[(size_t)o] = (double)(n * src - sr * sc) / std::sqrt(vr * vc);
    };
    size_t sampleCount = 0;
    for (const std::vector<Sample>& list : samples)
        sampleCount += list.size();
    // Laying the copy out costs a pass over it: on a large picture with a
    // short reach (a placement finished on a fine copy) the samples read
    // less than that, each offset at a time, as they do on a processor
    // without AVX2.
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (!avx2 || (size_t)c.w * c.h > sampleCount * offsets / 4) {
        inBands(kTiles * kTiles * offsets, [&](int first, int end) {
            for (int job = first; job < end; ++job) {
                const int k = job / offsets, o = job % offsets;
                const int du = o % side - reach, dv = o / side - reach;
                int64_t n = 0, sr = 0, srr = 0, sc = 0, scc = 0, src = 0;
                for (const Sample& q : samples[(size_t)k]) {
                    const int ix = q.x + du, iy = q.y + dv;
                    if (ix < 0 || iy < 0 || ix >= c.w || iy >= c.h)
                        continue;
                    const size_t at = (size_t)iy * c.w + ix;
                    if (!c.ok[at])
                        continue;
                    const int64_t a = q.a, b = c.d[at];
                    ++n;
                    sr += a;
                    srr += a * a;
                    sc += b;
                    scc += b * b;
                    src += a * b;
                }
                correlate(k, o, n, sr, srr, sc, scc, src);
            }
        });
    } else {
        // The candidate's copy laid out with a border of nothing (no detail,
        // brightness 0) wide enough that every sample reads a whole run of
        // offsets along a row without a bounds test; a place outside the copy
        // then counts as a place without detail, as it must.
        const int lanes = lanesFor(side);
        int minX = 0, maxX = c.w - 1, minY = 0, maxY = c.h - 1;
        for (const std::vector<Sample>& list : samples)
            for (const Sample& q : list) {
                minX = std::min(minX, q.x);
                maxX = std::max(maxX, q.x);
                minY = std::min(minY, q.y);
                maxY = std::max(maxY, q.y);
            }
        const int left = reach - minX, top = reach - minY;
        const int stride = left + maxX + lanes, rows = top + maxY + reach + 1;
        UnfilledVector<int16_t> pd((size_t)stride * rows), pok((size_t)stride * rows);
        // The border's rows and columns of nothing are written by the band
        // of the rows beside them.
        auto clear = [&](size_t from, size_t count) {
            std::fill_n(pd.data() + from, count, int16_t(0));
            std::fill_n(pok.data() + from, count, int16_t(0));
        };
        if (c.h < 1)
            clear(0, pd.size());
        inBands(c.h, [&](int first, int end) {
            if (first == 0)
                clear(0, (size_t)top * stride);
            if (end == c.h)
                clear((size_t)(c.h + top) * stride, (size_t)(rows - c.h - top) * stride);
            for (int y = first; y < end; ++y) {
                const size_t row = (size_t)(y + top) * stride;
                const size_t to = row + left;
                clear(row, (size_t)left);
                for (int x = 0; x < c.w; ++x) {
                    pd[to + x] = c.d[(size_t)y * c.w + x];
                    pok[to + x] = c.ok[(size_t)y * c.w + x];
                }
                clear(to + c.w, (size_t)stride - left - c.w);
            }
        });
        // Each sample as where its run of offsets starts in the laid-out copy,
        // the offsets' top row.
        std::vector<std::vector<RunSample>> runs((size_t)kTiles * kTiles);
        for (size_t k = 0; k < runs.size(); ++k) {
            runs[k].reserve(samples[k].size());
            for (const Sample& q : samples[k])
                runs[k].push_back({q.a, (q.y - reach + top) * stride + (q.x - reach + left)});
        }
        // One job per tile and row of offsets.
        inBands(kTiles * kTiles * side, [&](int first, int end) {
            std::array<int64_t, kSums * kMostLanes> sums;
            for (int job = first; job < end; ++job) {
                const int k = job / side, row = job % side;
                const std::vector<RunSample>& list = runs[(size_t)k];
                sumRunsWide(lanes, list.data(), list.size(), pd.data(), pok.data(), (ptrdiff_t)row * stride,
                            sums.data());
                for (int col = 0; col < side; ++col)
                    correlate(k, row * side + col, sums[(size_t)(kN * lanes + col)], sums[(size_t)(kR * lanes + col)],
                              sums[(size_t)(kRR * lanes + col)], sums[(size_t)(kC * lanes + col)],
                              sums[(size_t)(kCC * lanes + col)], sums[(size_t)(kRC * lanes + col)]);
            }
        });
    }
    // Where one picture is clipped and the other crushed, the two hold
    // detail together only along a thin band at the border between, and an
    // offset that widens that band correlates by the border's shape, not by
    // the scene. How much of the tile the best offset compares tells it.
    inBands(kTiles * kTiles, [&](int first, int end) {
        for (int k = first; k < end; ++k) {
            Tile& t = tiles[(size_t)k];
            const int best = (int)(std::max_element(t.ncc.begin(), t.ncc.end()) - t.ncc.begin());
            if (t.ncc[(size_t)best] < -1.5)
                continue;
            const int du = best % side - reach, dv = best / side - reach;
            const int x0 = (k % kTiles) * tw, y0 = (k / kTiles) * th;
            int inRef = 0, inCand = 0, inBoth = 0;
            for (int y = y0; y < y0 + th; y += step)
                for (int x = x0; x < x0 + tw; x += step) {
                    const double px = mx + (x - mx) * cs - (y - my) * sn + ox / s;
                    const double py = my + (x - mx) * sn + (y - my) * cs + oy / s;
                    const int ix = (int)std::lround(px) + du, iy = (int)std::lround(py) + dv;
                    const bool ref = r.ok[(size_t)y * r.w + x] != 0;
                    const bool cand = ix >= 0 && iy >= 0 && ix < c.w && iy < c.h && c.ok[(size_t)iy * c.w + ix];
                    inRef += ref;
                    inCand += cand;
                    inBoth += ref && cand;
                }
            t.share = (double)inBoth / std::max(1, std::min(inRef, inCand));
        }
    });
    return tiles;
}

// Whether a tile's best correlation stands clearly above another offset's:
// by kStandsOut, or, where a smooth gradient across the tile correlates
// nearly as well at every offset, by leaving a small part of the miss
// (one minus the correlation) that the other leaves.
inline bool standsAbove(double top, double other)
{
    return other <= top - kStandsOut || 1.0 - other >= kMissRatio * (1.0 - top);
}

// The equations of the tiles whose best offset says where they sit along
// an axis (offsets in picture pixels).
std::vector<AxisEquation> equationsOf(const std::vector<Tile>& tiles, int reach, int scale, float angle)
{
    const int side = 2 * reach + 1;
    const double cs = std::cos(angle), sn = std::sin(angle);
    std::vector<AxisEquation> eqs;
    for (int k = 0; k < (int)tiles.size(); ++k) {
        const std::vector<double>& n = tiles[(size_t)k].ncc;
        int best = 0;
        for (int o = 1; o < side * side; ++o)
            if (n[(size_t)o] > n[(size_t)best])
                best = o;
        const double top = n[(size_t)best];
        const int bu = best % side, bv = best / side;
        if (top < kLeastCorrelation)
            continue;
        if (tiles[(size_t)k].share < kLeastShare)
            continue;
        for (int axis = 0; axis < 2; ++axis) {
            const int b = axis == 0 ? bu : bv;
            if (b == 0 || b == side - 1)
                continue;
            const int stride = axis == 0 ? 1 : side;
            const double a = n[(size_t)(best - stride)], c = n[(size_t)(best + stride)];
            if (a < -1.5 || c < -1.5)
                continue;
            double at = 0.0;
            if (!vertexOf(a, top, c, kLeastBend, at))
                continue;
            // Along the axis, the best of every row (or column) two or more
            // away must lie clearly below.
            bool alone = true;
            for (int d = 0; d < side && alone; ++d) {
                if (std::abs(d - b) < 2)
                    continue;
                for (int q = 0; q < side; ++q) {
                    const int o = axis == 0 ? q * side + d : d * side + q;
                    if (!standsAbove(top, n[(size_t)o])) {
                        alone = false;
                        break;
                    }
                }
            }
            if (!alone)
                continue;
            const double e = ((double)(b - reach) + at) * scale;
            const double dx = tiles[(size_t)k].cx, dy = tiles[(size_t)k].cy;
            eqs.push_back({axis == 0 ? -(sn * dx + cs * dy) : cs * dx - sn * dy, e, axis, k});
        }
    }
    return eqs;
}

// The least squares fit (see fitLines); false without an equation on
// either axis.
bool solve(const std::vector<AxisEquation>& eqs, double leastSpread, LineFit& fit)
{
    fitLines(eqs, leastSpread, fit);
    return fit.count[0] >= 1 && fit.count[1] >= 1;
}

// Fits the equations, leaving out the one farthest off while it lies more
// than a copy's pixel off and enough stay. A shift alone that leaves none
// of them that far off is the answer: a few tiles of a dark frame tell a
// turn only to a degree or so, and the finer copies tell it better.
bool robustFit(std::vector<AxisEquation>& eqs, double leastSpread, double scale, size_t least, LineFit& fit)
{
    if (eqs.size() >= least && solve(eqs, std::numeric_limits<double>::infinity(), fit) && fit.worst <= scale)
        return true;
    while (eqs.size() >= least) {
        if (!solve(eqs, leastSpread, fit))
            return false;
        if (fit.worst <= scale)
            return true;
        eqs.erase(eqs.begin() + (std::ptrdiff_t)fit.worstAt);
    }
    return false;
}

// Leaves out the equations farther than `within` from their axis' median:
// a tile that matched a repeated pattern or noise may lie far off, and a
// least-squares fit would bend its turn towards it before leaving it out.
void keepConsensus(std::vector<AxisEquation>& eqs, const std::vector<Tile>& tiles, double within)
{
    double median[2] = {0.0, 0.0};
    for (int axis = 0; axis < 2; ++axis) {
        std::vector<double> e;
        for (const AxisEquation& q : eqs)
            if (q.axis == axis)
                e.push_back(q.e);
        if (e.empty())
            continue;
        std::sort(e.begin(), e.end());
        median[axis] = e.size() % 2 ? e[e.size() / 2] : 0.5 * (e[e.size() / 2 - 1] + e[e.size() / 2]);
    }
    eqs.erase(std::remove_if(eqs.begin(), eqs.end(),
                             [&](const AxisEquation& q) {
                                 const Tile& t = tiles[(size_t)q.tile];
                                 // What a turn of a degree moves the tile, on top.
                                 const double turn = 0.0175 * std::hypot(t.cx, t.cy);
                                 return std::fabs(q.e - median[q.axis]) > within + turn;
                             }),
              eqs.end());
}

// The tiles that the equations name, counted once each.
int tilesOf(const std::vector<AxisEquation>& eqs)
{
    std::array<bool, kTiles * kTiles> seen{};
    int n = 0;
    for (const AxisEquation& q : eqs)
        if (!seen[(size_t)q.tile]) {
            seen[(size_t)q.tile] = true;
            ++n;
        }
    return n;
}

// The fit of a placement: a turn and shift (or a shift) on which three
// tiles at least agree, or else a shift alone on which two tiles agree
// along both axes (a dark frame may hold detail on two tiles only). Leaves
// in eqs the equations that agree.
bool placementFit(std::vector<AxisEquation>& eqs, double leastSpread, double scale, LineFit& fit)
{
    const std::vector<AxisEquation> all = eqs;
    if (robustFit(eqs, leastSpread, scale, 5, fit) && tilesOf(eqs) >= 3)
        return true;
    eqs = all;
    while (eqs.size() >= 4) {
        if (!solve(eqs, std::numeric_limits<double>::infinity(), fit))
            return false;
        if (fit.worst <= scale)
            break;
        eqs.erase(eqs.begin() + (std::ptrdiff_t)fit.worstAt);
    }
    std::array<int, kTiles * kTiles> axes{};
    for (const AxisEquation& q : eqs)
        axes[(size_t)q.tile] |= 1 << q.axis;
    return eqs.size() >= 4 && std::count(axes.begin(), axes.end(), 3) >= 2;
}

// A picture's copies halved down to the coarsest one, and the detail of
// each, made when first asked.
struct TilePyramid {
    std::vector<Plane> planes;
    std::vector<std::unique_ptr<Detail>> details;

    TilePyramid(const unsigned short* image, int W, int H) : TilePyramid(halvedPicture(image, W, H)) {}
    // From the first copy, halved from the picture.
    explicit TilePyramid(Plane first)
    {
        planes.push_back(std::move(first));
        while (std::min(planes.back().w, planes.back().h) / 2 >= kCoarseSide)
            planes.push_back(halved(planes.back()));
        details.resize(planes.size());
    }
    const Detail& detail(size_t k)
    {
        if (!details[k])
            details[k] = std::make_unique<Detail>(detailOf(planes[k]));
        return *details[k];
    }
};

}  // namespace

bool tileRunSums(int lanes, const std::vector<std::pair<int, ptrdiff_t>>& samples, const int16_t* d,
                 const int16_t* ok, int64_t* sums)
{
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (!avx2)
        return false;
    std::vector<RunSample> runs;
    runs.reserve(samples.size());
    for (const auto& [a, at] : samples)
        runs.push_back({a, (int)at});
    sumRunsWide(lanes, runs.data(), runs.size(), d, ok, 0, sums);
    return true;
}

namespace {

bool placeByTilesOf(TilePyramid& ofReference, TilePyramid& ofImage, const unsigned short* reference,
                    const unsigned short* image, int W, int H, int reach, TilePlacement& place, double samples,
                    FitPlane* keep, bool turnChecked);

}  // namespace

bool placeByTiles(const unsigned short* reference, const unsigned short* image, int W, int H, int reach,
                  TilePlacement& place, double samples, FitPlane* keep, bool turnChecked)
{
    place = TilePlacement{};
    if (W < 4 * kCoarseSide || H < 4 * kCoarseSide / 2 || reach < 1)
        return false;
    // The copies, halved down to the coarsest one. A picture a steady scope
    // holds keeps its copies: the master through a pass for the next frame
    // placed against it, a frame before the searches for its next placement.
    auto pyramidOf = [W, H](const unsigned short* picture) {
        std::shared_ptr<void>* slot = keptTilesOf(picture, W, H);
        std::shared_ptr<TilePyramid> kept = slot && *slot ? std::static_pointer_cast<TilePyramid>(*slot) : nullptr;
        if (!kept) {
            kept = std::make_shared<TilePyramid>(picture, W, H);
            if (slot)
                *slot = kept;
        }
        return kept;
    };
    const std::shared_ptr<TilePyramid> keptReference = pyramidOf(reference), keptImage = pyramidOf(image);
    if (placeByTilesOf(*keptReference, *keptImage, reference, image, W, H, reach, place, samples, keep, turnChecked))
        return true;
    // A dark noisy frame's crushed pixels may keep nearly every block of
    // its copies out: its copies counting them try again, where they keep
    // a hundredth of its blocks or more that the strict ones leave out.
    int64_t crushed = 0;
    Plane first = halvedPicture(image, W, H, true, &crushed);
    if (crushed * 100 < (int64_t)(W / 2) * (H / 2))
        return false;
    TilePyramid crushedToo(std::move(first));
    place = TilePlacement{};
    return placeByTilesOf(*keptReference, crushedToo, reference, image, W, H, reach, place, samples, keep,
                          turnChecked);
}

namespace {

bool placeByTilesOf(TilePyramid& ofReference, TilePyramid& ofImage, const unsigned short* reference,
                    const unsigned short* image, int W, int H, int reach, TilePlacement& place, double samples,
                    FitPlane* keep, bool turnChecked)
{
    const std::vector<Plane>& refs = ofReference.planes;
    const std::vector<Plane>& cands = ofImage.planes;

    // Where the tiles sit on the coarsest copy, within the reach.
    const Plane& cr = refs.back();
    const int coarseReach = std::clamp((reach + cr.scale - 1) / cr.scale, 2, kMostReach);
    const std::vector<Tile> coarse = correlations(ofReference.detail(refs.size() - 1), ofImage.detail(cands.size() - 1),
                                                  0.0f, 0.0, 0.0, coarseReach, kFarSamples);
    std::vector<AxisEquation> eqs = equationsOf(coarse, coarseReach, cr.scale, 0.0f);
    const double tileSide = (double)std::min(W, H) / kTiles;
    const double leastSpread = 0.5 * tileSide * tileSide;
    keepConsensus(eqs, coarse, 2.0 * cr.scale);
    LineFit fit;
    if (!placementFit(eqs, leastSpread, cr.scale, fit))
        return false;
    double angle = fit.delta, ox = fit.t[0], oy = fit.t[1];

    // The correlation the placement brings over staying, on the tiles that
    // agree on it: each tile's at the whole offset nearest to where the
    // placement puts it, against its at none.
    {
        std::array<bool, kTiles * kTiles> agreeing{};
        for (const AxisEquation& q : eqs)
            agreeing[(size_t)q.tile] = true;
        const int side = 2 * coarseReach + 1;
        double gain = 0.0, least = std::numeric_limits<double>::infinity();
        int gaining = 0;
        for (int k = 0; k < kTiles * kTiles; ++k) {
            if (!agreeing[(size_t)k])
                continue;
            const Tile& t = coarse[(size_t)k];
            const double mxp = -angle * t.cy + ox, myp = angle * t.cx + oy;
            const int u = std::clamp((int)std::lround(mxp / cr.scale), -coarseReach, coarseReach);
            const int v = std::clamp((int)std::lround(myp / cr.scale), -coarseReach, coarseReach);
            const double at = t.ncc[(size_t)((v + coarseReach) * side + u + coarseReach)];
            const double stay = t.ncc[(size_t)(coarseReach * side + coarseReach)];
            if (at < -1.5)
                continue;
            const double g = at - std::max(stay, -1.0);
            gain += g;
            gaining += g >= kTileGain;
            least = std::min(least, stay < -1.5 ? -1.0 : g);
        }
        place.gain = gain;
        if (gain < kLeastGain || gaining < 2 || (tilesOf(eqs) < 3 && !(least >= kPairTileGain)))
            return false;
    }

    // Finer copies, each a pixel or two about the placement so far.
    int told = (int)eqs.size();
    double residual = fit.residual, finest = cr.scale;
    for (int level = (int)refs.size() - 2; level >= 0; --level) {
        const Plane& r = refs[(size_t)level];
        const std::vector<Tile> tiles =
            correlations(ofReference.detail((size_t)level), ofImage.detail((size_t)level), (float)angle, ox, oy, 2,
                         kNearSamples);
        std::vector<AxisEquation> finer = equationsOf(tiles, 2, r.scale, (float)angle);
        LineFit f;
        // Too few tiles tell where they sit on a copy too fine for a dark
        // frame's noise, or they agree less closely than the answer must:
        // the coarser answer stands.
        if (!placementFit(finer, leastSpread, r.scale, f) || f.residual > 0.5 * r.scale)
            break;
        angle += f.delta;
        ox += f.t[0];
        oy += f.t[1];
        told = (int)finer.size();
        residual = f.residual;
        finest = r.scale;
    }
    // The pictures themselves, to a fraction of a pixel, where their tiles
    // tell it: a dark frame's single pixels may be too noisy, and then the
    // finest copy's answer stands.
    FitPlane plane;
    for (int round = 0; round < 2; ++round) {
        TurnFit a;
        if (!fitTurn(reference, image, W, H, (float)angle, (float)ox, (float)oy, a, samples, keep ? keep : &plane) ||
            a.residual > 0.5)
            break;
        angle += a.delta;
        ox += a.tx;
        oy += a.ty;
        told = a.equations;
        residual = a.residual;
        finest = 1.0;
    }
    // A copy's pixel is a few of the picture's: a turn only the copies
    // tell may be the few tiles of a dark frame leaning on one another.
    if (residual > 0.5 * finest || (finest > 1.0 && !turnChecked && std::fabs(angle) > kUnconfirmedTurn))
        return false;
    place.angle = (float)angle;
    place.tx = ox;
    place.ty = oy;
    place.tiles = tilesOf(eqs);
    place.equations = told;
    place.residual = residual;
    place.finest = finest;
    return true;
}

}  // namespace

}  // namespace mp_align
