// The last fraction of a turn, measured on the pictures themselves.
//
// The turn search compares four-level codes. Their boundaries run mostly
// through smooth gradients (a sky brightening towards the sun, a lit wall),
// and where two exposures map the same scene brightness to slightly
// different code boundaries, those boundaries sit a little apart in a
// pattern that part of a turn can imitate: the codes' scores of nearby
// angles differ by a fraction of a percent, and their highest can lie a
// tenth of a degree or more off, a pixel at the picture's edges. Where the
// picture holds detail, its tiles say where they sit to a fraction of a
// pixel: the normalised correlation of the two pictures' brightness is
// blind to gain, to an offset of the black level and to a smooth gradient
// sliding along itself, so it places edges, not ramps. A turn explains how
// those tile offsets grow across the picture.
#include "align/MP_calc_align_frame.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <immintrin.h>
#include <mutex>
#include <type_traits>
#include <vector>

namespace mp_align {

namespace {

constexpr int kTiles = 4;                            // per side
constexpr int kReach = 2;                            // whole-pixel offsets tried either way
constexpr int kSide = 2 * kReach + 1;
constexpr int kOffsets = kSide * kSide;
// Per tile, the sums every offset shares (its samples are the same for
// every offset): n, r, rr and the sums of x and y; then c of every offset,
// cc of every offset and rc of every offset, each run of sums contiguous so
// that a sample adds to four offsets at once.
constexpr int kShared = 5;
constexpr int kSums = 3;
constexpr int kPerTile = kShared + kOffsets * kSums;
constexpr int kC = kShared, kCC = kShared + kOffsets, kRC = kShared + 2 * kOffsets;
// Samples over the whole picture, about: some fifteen thousand a tile tell
// its correlations to a few ten-thousandths.
constexpr double kSamples = 2.5e5;
// Brightness counted: above the sensor's floor, below clipping (16-bit).
constexpr int kLow = 3 * 257, kHigh = 250 * 257;
// The mark of a reduced value whose block holds a clipped pixel, where
// crushed ones count (see HalvedOf): above the counted range, as a
// crushed block's mean may be 0.
constexpr uint16_t kClippedMark = 0xFFFF;
// The correlation a tile's best offset needs, and how sharply it must fall
// one pixel either way along an axis for that axis to say where it sits.
constexpr double kLeastCorrelation = 0.5;
constexpr double kLeastBend = 0.02;
// Or, at least, this share of the tile's miss (one minus its best correlation).
constexpr double kBendPerMiss = 0.5;

inline int lum(const unsigned short* p) { return ((int)p[0] + 2 * (int)p[1] + (int)p[2]) >> 2; }

double correlation(const int64_t* t, int o)
{
    const __int128 n = t[0], r = t[1], rr = t[2], c = t[kC + o], cc = t[kCC + o], rc = t[kRC + o];
    const __int128 vr = n * rr - r * r, vc = n * cc - c * c;
    if (n < 2 || vr <= 0 || vc <= 0)
        return -1.0;
    return (double)(n * rc - r * c) / std::sqrt((double)vr * (double)vc);
}

// Adds one sample of reference brightness rv to the sums of every offset
// from `from` on, c[o] the candidate's brightness at offset o.
void addSample(int64_t* t, const int32_t* c, int64_t rv, int from = 0)
{
    for (int o = from; o < kOffsets; ++o) {
        const int64_t v = c[o];
        t[kC + o] += v;
        t[kCC + o] += v * v;
        t[kRC + o] += rv * v;
    }
}

// The same four offsets at a time in AVX2 lanes: every value stays below
// 2^20 and the reference's below 2^12, so the 32-bit products of the lanes
// are the whole products, and the sums the same to the last unit.
__attribute__((target("avx2"))) void addSampleWide(int64_t* t, const int32_t* c, int64_t rv)
{
    const __m256i r = _mm256_set1_epi64x(rv);
    int o = 0;
    for (; o + 4 <= kOffsets; o += 4) {
        const __m256i v = _mm256_cvtepi32_epi64(_mm_loadu_si128(reinterpret_cast<const __m128i*>(c + o)));
        __m256i* sc = reinterpret_cast<__m256i*>(t + kC + o);
        __m256i* scc = reinterpret_cast<__m256i*>(t + kCC + o);
        __m256i* src = reinterpret_cast<__m256i*>(t + kRC + o);
        _mm256_storeu_si256(sc, _mm256_add_epi64(_mm256_loadu_si256(sc), v));
        _mm256_storeu_si256(scc, _mm256_add_epi64(_mm256_loadu_si256(scc), _mm256_mul_epi32(v, v)));
        _mm256_storeu_si256(src, _mm256_add_epi64(_mm256_loadu_si256(src), _mm256_mul_epi32(r, v)));
    }
    addSample(t, c, rv, o);
}

// A picture's brightness as the fit reads it, pixel by pixel.
struct FullSize {
    const unsigned short* picture;
    int W;
    int operator()(int x, int y) const { return lum(picture + ((size_t)y * W + x) * 3); }
};

// A picture's brightness halved, at one place: its 2 x 2 block's mean, black
// where one of the block's pixels lies outside the counted brightness, so
// that the fit leaves it out and no block mixes a clipped edge into detail.
// With CrushedToo, a crushed pixel counts, at its own brightness, and a block
// holding a clipped one is marked kClippedMark instead: a dark frame of a
// small noisy sensor holds a pixel at its floor in nearly every block (a
// quarter of its pixels at 0 or 1 in 8 bits at six stops below the master),
// so that no patch of the strict planes counts, though its means still show
// the scene's edges. The floor clips its noise, not its detail; clipped
// pixels stay out, as their edges are the clipping's, not the scene's.
template <bool CrushedToo>
struct HalvedOf {
    const unsigned short* picture;
    int W;  // of the full-size picture
    int operator()(int x, int y) const
    {
        const unsigned short* top = picture + ((size_t)(2 * y) * W + 2 * x) * 3;
        const unsigned short* block[4] = {top, top + 3, top + (size_t)W * 3, top + (size_t)W * 3 + 3};
        int sum[3] = {0, 0, 0};
        for (const unsigned short* p : block) {
            const int l = lum(p);
            if (l > kHigh || (!CrushedToo && l < kLow))
                return CrushedToo ? kClippedMark : 0;
            for (int c = 0; c < 3; ++c)
                sum[c] += p[c];
        }
        const unsigned short mean[3] = {(unsigned short)((sum[0] + 2) / 4), (unsigned short)((sum[1] + 2) / 4),
                                        (unsigned short)((sum[2] + 2) / 4)};
        return lum(mean);
    }
};
using Halved = HalvedOf<false>;

// A brightness plane, made once where the fit reads all of it (16-bit
// brightness, as the pictures hold it), with kPlaneSpare values to spare
// after its last row.
struct Plane {
    const uint16_t* brightness;
    int W;
    // The least brightness a patch value may have: the sensor's floor, or 0
    // on a plane whose crushed blocks count (see HalvedOf).
    int low = kLow;
    int operator()(int x, int y) const { return brightness[(size_t)y * W + x]; }
};

// The least brightness a candidate's patch value may have, as its reader
// counts it.
template <class Reader>
int lowOf(const Reader& reader)
{
    if constexpr (std::is_same_v<Reader, Plane>)
        return reader.low;
    else
        return kLow;
}
constexpr size_t kPlaneSpare = 8;

// A plane's values, left as they come: the bands that fill it touch its
// pages first, each its own, where a zeroed vector had the calling thread
// write all of it alone before (a tenth of the 9-frame alignment's time on
// 15 threads). Only the spare values are set.
std::unique_ptr<uint16_t[]> planeOf(size_t values)
{
    std::unique_ptr<uint16_t[]> p(new uint16_t[values + kPlaneSpare]);
    std::fill(p.get() + values, p.get() + values + kPlaneSpare, uint16_t(0));
    return p;
}

// The candidate's brightness of every offset about (ix, iy), interpolated by
// (wx, wy) / 256, into c (kOffsets values and room for three more), from a
// plane, a row of the patch at a time in AVX2 lanes: the same whole-number
// operations as one value at a time, so the same values. False where a
// pixel of the patch lies outside the counted range. The patch's rows read
// two values past its right edge: the last row's lie in the plane's spare.
//
// Across in 16-bit pairs: each value's sixteenth (below 2^12) beside its
// right neighbour's, times the pair of weights (at most 256) and added by
// one multiply-add, which is the whole sum.
__attribute__((target("avx2"))) bool patchWide(const Plane& plane, int ix, int iy, int wx, int wy, int32_t* c)
{
    const __m128i low = _mm_set1_epi16((short)plane.low), high = _mm_set1_epi16((short)(uint16_t)kHigh);
    constexpr int kPatchColumns = (1 << (2 * (kSide + 1))) - 1;  // two mask bits a 16-bit value
    const __m256i weights = _mm256_set1_epi32((int)(((uint32_t)wx << 16) | (uint32_t)(256 - wx)));
    __m256i across[kSide + 1];
    for (int v = 0; v <= kSide; ++v) {
        const uint16_t* row = plane.brightness + (size_t)(iy - kReach + v) * plane.W + (ix - kReach);
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row));
        const __m128i inside = _mm_and_si128(_mm_cmpeq_epi16(_mm_max_epu16(a, low), a),
                                             _mm_cmpeq_epi16(_mm_min_epu16(a, high), a));
        if ((_mm_movemask_epi8(inside) & kPatchColumns) != kPatchColumns)
            return false;
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 1));
        const __m128i a4 = _mm_srli_epi16(a, 4), b4 = _mm_srli_epi16(b, 4);
        const __m256i pairs = _mm256_set_m128i(_mm_unpackhi_epi16(a4, b4), _mm_unpacklo_epi16(a4, b4));
        across[v] = _mm256_madd_epi16(pairs, weights);
    }
    const __m256i topWeight = _mm256_set1_epi32(256 - wy), bottomWeight = _mm256_set1_epi32(wy);
    for (int v = 0; v < kSide; ++v) {
        const __m256i down = _mm256_add_epi32(_mm256_mullo_epi32(across[v], topWeight),
                                              _mm256_mullo_epi32(across[v + 1], bottomWeight));
        // Each row's lanes past the patch are overwritten by the next row.
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(c + v * kSide), _mm256_srli_epi32(down, 8));
    }
    return true;
}

// Adds a counted sample to the sums of its tile t that every offset shares:
// the count, the reference's sixteenth rv and its square, and where the
// sample lies.
inline void addShared(int64_t* t, int64_t rv, int x, int y)
{
    t[0] += 1;
    t[1] += rv;
    t[2] += rv * rv;
    t[3] += x;
    t[4] += y;
}

// The tile column of picture column x, x kTiles / W (below kTiles for x
// below W), told by where each tile column begins rather than by a
// division per sample: x kTiles / W >= k exactly where x >= ceil(k W / kTiles).
struct TileColumns {
    int begins[kTiles];
    explicit TileColumns(int W)
    {
        for (int k = 0; k < kTiles; ++k)
            begins[k] = (k * W + kTiles - 1) / kTiles;
    }
    int of(int x) const
    {
        int t = 0;
        for (int k = 1; k < kTiles; ++k)
            t += x >= begins[k];
        return t;
    }
};

// The most samples a batch adds up in 32-bit lanes (see wholeRowWide).
constexpr int kWholeBatch = 64;
// The 32-bit sums of a batch: offsets 0..23 in lanes, the last one apart.
struct WholeBatch {
    __m256i c[3], cc[3], rc[3];
    int64_t lastC, lastCC, lastRC;
    int count;
};

__attribute__((target("avx2"))) inline void clearBatch(WholeBatch& b)
{
    for (int k = 0; k < 3; ++k)
        b.c[k] = b.cc[k] = b.rc[k] = _mm256_setzero_si256();
    b.lastC = b.lastCC = b.lastRC = 0;
    b.count = 0;
}

// Adds the batch to a tile's 64-bit sums t and empties it.
__attribute__((target("avx2"))) inline void flushBatch(WholeBatch& b, int64_t* t)
{
    if (!t || b.count == 0)
        return;
    alignas(32) uint32_t c[3][8], cc[3][8], rc[3][8];
    for (int k = 0; k < 3; ++k) {
        _mm256_store_si256(reinterpret_cast<__m256i*>(c[k]), b.c[k]);
        _mm256_store_si256(reinterpret_cast<__m256i*>(cc[k]), b.cc[k]);
        _mm256_store_si256(reinterpret_cast<__m256i*>(rc[k]), b.rc[k]);
    }
    for (int o = 0; o < kOffsets - 1; ++o) {
        t[kC + o] += (int64_t)c[o / 8][o % 8] << 8;
        t[kCC + o] += (int64_t)cc[o / 8][o % 8] << 16;
        t[kRC + o] += (int64_t)rc[o / 8][o % 8] << 8;
    }
    t[kC + kOffsets - 1] += b.lastC << 8;
    t[kCC + kOffsets - 1] += b.lastCC << 16;
    t[kRC + kOffsets - 1] += b.lastRC << 8;
    clearBatch(b);
}

// One row of a fit on whole pixels (no turn and a whole offset, so every
// sample reads the candidate's pixels themselves: every weight of the
// interpolation is 256 or 0), its samples added to the tiles' sums in
// `local`, from a plane, in AVX2 lanes. Each value of the patch is its
// sixteenth times 256 there: the sixteenths (below 2^12), their squares and
// their products with the reference's sixteenth (below 2^24 each) add up in
// 32-bit lanes over at most kWholeBatch samples, and join the 64-bit sums
// times 256, 65536 and 256, which are the sums sample by sample to the last
// unit. The same samples count as patchWide's: a sample whose reference or
// 6 x 6 patch lies outside the counted range, or whose patch leaves the
// picture, adds nothing.
template <class ReferenceReader>
__attribute__((target("avx2"))) void wholeRowWide(const ReferenceReader& reference, const Plane& image, int W, int H,
                                                  int y, int ty, int step, int ox, int oy, int64_t* local)
{
    const int iy = y + oy;
    if (iy < kReach || iy >= H - kReach - 1)
        return;
    const __m128i low = _mm_set1_epi16((short)image.low), high = _mm_set1_epi16((short)(uint16_t)kHigh);
    constexpr int kPatchColumns = (1 << (2 * (kSide + 1))) - 1;
    int64_t* t = nullptr;
    int tile = -1;
    const TileColumns columns(W);
    WholeBatch batch;
    clearBatch(batch);
    for (int x = 0; x < W; x += step) {
        const int r = reference(x, y);
        if (r < kLow || r > kHigh)
            continue;
        const int ix = x + ox;
        if (ix < kReach || ix >= W - kReach - 1)
            continue;
        __m128i rows[kSide + 1];
        bool inside = true;
        for (int v = 0; v <= kSide; ++v) {
            const uint16_t* row = image.brightness + (size_t)(iy - kReach + v) * image.W + (ix - kReach);
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row));
            const __m128i in = _mm_and_si128(_mm_cmpeq_epi16(_mm_max_epu16(a, low), a),
                                             _mm_cmpeq_epi16(_mm_min_epu16(a, high), a));
            if ((_mm_movemask_epi8(in) & kPatchColumns) != kPatchColumns) {
                inside = false;
                break;
            }
            rows[v] = _mm_srli_epi16(a, 4);
        }
        if (!inside)
            continue;
        const int k = ty * kTiles + columns.of(x);
        if (k != tile) {
            flushBatch(batch, t);
            tile = k;
            t = local + (size_t)k * kPerTile;
        }
        const int64_t rv = r >> 4;
        addShared(t, rv, x, y);
        // The 25 sixteenths in offset order, row after row; each row's lanes
        // past the patch are overwritten by the next row.
        alignas(32) int32_t c[kOffsets + 3];
        for (int v = 0; v < kSide; ++v)
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(c + v * kSide), _mm256_cvtepu16_epi32(rows[v]));
        const __m256i r8 = _mm256_set1_epi32((int)rv);
        for (int g = 0; g < 3; ++g) {
            const __m256i b = _mm256_load_si256(reinterpret_cast<const __m256i*>(c + 8 * g));
            batch.c[g] = _mm256_add_epi32(batch.c[g], b);
            batch.cc[g] = _mm256_add_epi32(batch.cc[g], _mm256_mullo_epi32(b, b));
            batch.rc[g] = _mm256_add_epi32(batch.rc[g], _mm256_mullo_epi32(r8, b));
        }
        const int64_t last = c[kOffsets - 1];
        batch.lastC += last;
        batch.lastCC += last * last;
        batch.lastRC += rv * last;
        if (++batch.count == kWholeBatch)
            flushBatch(batch, t);
    }
    flushBatch(batch, t);
}

// The grid step of about `samples` samples (0: kSamples) over W x H.
inline int sampleStepOf(int W, int H, double samples)
{
    return std::max(1, (int)std::sqrt((double)W * (double)H / (samples > 0.0 ? samples : kSamples)));
}

// fitTurn on pictures of W x H as the readers see them.
template <class ReferenceReader, class ImageReader>
bool fitTurnOn(const ReferenceReader& reference, const ImageReader& image, int W, int H, float angle, float ox,
               float oy, TurnFit& fit, double samples, double leastShare = kLeastTileShare)
{
    fit = TurnFit{};
    if (W < 8 * kTiles || H < 8 * kTiles)
        return false;
    const int step = sampleStepOf(W, H, samples);
    const float mx = (float)W * 0.5f, my = (float)H * 0.5f;
    const float cs = std::cos(angle), sn = std::sin(angle);
    std::vector<int64_t> total((size_t)kTiles * kTiles * kPerTile, 0);
    std::mutex lock;
    static const bool avx2 = __builtin_cpu_supports("avx2");
    const auto add = avx2 ? addSampleWide : [](int64_t* t, const int32_t* c, int64_t rv) { addSample(t, c, rv); };
    // No turn and a whole offset: every sample lands on a whole pixel (the
    // placement's arithmetic below is exact then), as every first fit of a
    // plain translation does.
    const bool whole = angle == 0.0f && ox == std::floor(ox) && oy == std::floor(oy) &&
                       std::fabs(ox) < (float)W && std::fabs(oy) < (float)H;
    // The grid's rows dealt out across the picture (see dealtRow): a
    // clipped sky or a crushed floor leaves its rows' samples out early, and
    // in bands of neighbouring rows some took half as long again as others.
    const int rows = (H + step - 1) / step;
    const int deal = dealtHands(rows);
    const int perDeal = (rows + deal - 1) / deal;
    inBands(rows, [&](int first, int end) {
        std::vector<int64_t> local(total.size(), 0);
        // Adds a counted sample's share of its tile's sums that every offset
        // shares; returns the tile's sums.
        const TileColumns columns(W);
        auto sharedSums = [&](int x, int y, int ty, int r) {
            const int tx = columns.of(x);
            int64_t* t = local.data() + (size_t)(ty * kTiles + tx) * kPerTile;
            addShared(t, r >> 4, x, y);
            return t;
        };
        for (int dealt = first; dealt < end; ++dealt) {
            const int y = dealtRow(dealt, deal, perDeal, rows) * step;
            const int ty = std::min(y * kTiles / H, kTiles - 1);
            if constexpr (std::is_same_v<ImageReader, Plane>) {
                if (avx2 && whole) {
                    wholeRowWide(reference, image, W, H, y, ty, step, (int)ox, (int)oy, local.data());
                    continue;
                }
            }
            for (int x = 0; x < W; x += step) {
                const int r = reference(x, y);
                if (r < kLow || r > kHigh)
                    continue;
                const float px = mx + ((float)x - mx) * cs - ((float)y - my) * sn + ox;
                const float py = my + ((float)x - mx) * sn + ((float)y - my) * cs + oy;
                if (!(px >= (float)kReach && py >= (float)kReach && px < (float)(W - kReach - 1) &&
                      py < (float)(H - kReach - 1)))
                    continue;
                const int ix = (int)px, iy = (int)py;
                const int wx = (int)((px - (float)ix) * 256.0f + 0.5f), wy = (int)((py - (float)iy) * 256.0f + 0.5f);
                if constexpr (std::is_same_v<ImageReader, Plane>) {
                    if (avx2) {
                        std::array<int32_t, kOffsets + 3> c;
                        if (!patchWide(image, ix, iy, wx, wy, c.data()))
                            continue;
                        add(sharedSums(x, y, ty, r), c.data(), r >> 4);
                        continue;
                    }
                }
                // The candidate's brightness around the place, every sample
                // of every offset inside the counted range (the same samples
                // for every offset).
                std::array<int, (kSide + 1) * (kSide + 1)> patch;
                bool inside = true;
                for (int v = 0; v <= kSide && inside; ++v) {
                    for (int u = 0; u <= kSide; ++u) {
                        const int l = image(ix - kReach + u, iy - kReach + v);
                        if (l < lowOf(image) || l > kHigh) {
                            inside = false;
                            break;
                        }
                        patch[(size_t)(v * (kSide + 1) + u)] = l >> 4;
                    }
                }
                if (!inside)
                    continue;
                int64_t* t = sharedSums(x, y, ty, r);
                const int64_t rv = r >> 4;
                std::array<int32_t, kOffsets> c;
                if (wx == 0 && wy == 0) {
                    // On a whole pixel (a plain translation): the same sums
                    // without the interpolation's weights.
                    for (int v = 0; v < kSide; ++v)
                        for (int u = 0; u < kSide; ++u)
                            c[(size_t)(v * kSide + u)] = patch[(size_t)(v * (kSide + 1) + u)] << 8;
                    add(t, c.data(), rv);
                    continue;
                }
                // Across first, once a row, then down: each row's values
                // serve the offsets above and below it. A value stays below
                // 2^20 and a weighted pair of them below 2^28, so the sums
                // are those of the interpolation written out per offset.
                std::array<int, (kSide + 1) * kSide> across;
                for (int v = 0; v <= kSide; ++v)
                    for (int u = 0; u < kSide; ++u) {
                        const int* p = patch.data() + v * (kSide + 1) + u;
                        across[(size_t)(v * kSide + u)] = p[0] * (256 - wx) + p[1] * wx;
                    }
                for (int v = 0; v < kSide; ++v)
                    for (int u = 0; u < kSide; ++u) {
                        const int top = across[(size_t)(v * kSide + u)];
                        const int bottom = across[(size_t)((v + 1) * kSide + u)];
                        c[(size_t)(v * kSide + u)] = (top * (256 - wy) + bottom * wy) >> 8;
                    }
                add(t, c.data(), rv);
            }
        }
        std::lock_guard<std::mutex> hold(lock);
        for (size_t k = 0; k < total.size(); ++k)
            total[k] += local[k];
    });

    // One equation per tile and axis that says where it sits: the offset e
    // along that axis is delta times how far a turn moves the tile there,
    // plus the shift t along it.
    std::vector<AxisEquation> eqs;
    // A tile holding detail on less than the usual share of its samples
    // (where a smaller one is asked) counts by what it holds: its offset is
    // told by fewer samples, and along a clipped outline.
    const int64_t perTile = (int64_t)(W / step / kTiles) * (H / step / kTiles);
    const int64_t usual = std::max<int64_t>(64, (int64_t)(kLeastTileShare * (double)perTile));
    const int64_t least = std::max<int64_t>(64, (int64_t)(leastShare * (double)perTile));
    const int64_t part = std::max<int64_t>(64, (int64_t)(kLeastPartTileShare * (double)perTile));
    for (int k = 0; k < kTiles * kTiles; ++k) {
        const int64_t* t = total.data() + (size_t)k * kPerTile;
        if (t[0] < least) {
            fit.partTiles += t[0] >= part;
            continue;
        }
        std::array<double, kOffsets> n;
        int best = 0;
        for (int o = 0; o < kOffsets; ++o) {
            n[(size_t)o] = correlation(t, o);
            if (n[(size_t)o] > n[(size_t)best])
                best = o;
        }
        const int bu = best % kSide, bv = best / kSide;
        if (n[(size_t)best] < kLeastCorrelation || bu == 0 || bu == kSide - 1 || bv == 0 || bv == kSide - 1)
            continue;
        const double dx = (double)t[3] / (double)t[0] - mx, dy = (double)t[4] / (double)t[0] - my;
        double at = 0.0;
        // A tile of soft detail (a picture enlarged, a lens's blur) that
        // correlates nearly perfectly falls only a little a pixel either way,
        // yet by far more than what it misses: that fall places it too.
        const double bend = std::min(kLeastBend, kBendPerMiss * (1.0 - n[(size_t)best]));
        const double weight = std::min(1.0, (double)t[0] / (double)usual);
        if (vertexOf(n[(size_t)best - 1], n[(size_t)best], n[(size_t)best + 1], bend, at))
            eqs.push_back({-(sn * dx + cs * dy), (double)(bu - kReach) + at, 0, k, weight});
        if (vertexOf(n[(size_t)(best - kSide)], n[(size_t)best], n[(size_t)(best + kSide)], bend, at))
            eqs.push_back({cs * dx - sn * dy, (double)(bv - kReach) + at, 1, k, weight});
    }
    // The tiles must lie at least a tile apart for a turn to move them apart
    // (two tiles d apart spread d * d / 2).
    const double tileSide = (double)std::min(W, H) / kTiles;
    LineFit line;
    fitLines(eqs, 0.5 * tileSide * tileSide, line);
    fit.equations = (int)eqs.size();
    if (eqs.size() < 3 || line.spread < 0.5 * tileSide * tileSide)
        return false;
    fit.delta = (float)line.delta;
    fit.tx = line.t[0];
    fit.ty = line.t[1];
    fit.residual = line.residual;
    return true;
}

// The brightness planes of a picture a steady scope holds (the master
// through a pass, a frame while it is placed before the searches): every
// fit against the master read its three channels again, and every fit of
// the frame made its planes again. Made when first asked; the same values
// as made for one fit, so the same fits.
struct KeptPlanes {
    std::unique_ptr<uint16_t[]> full, halved, quartered;
};

KeptPlanes* keptPlanesOf(const unsigned short* picture, int W, int H)
{
    std::shared_ptr<void>* slot = keptFitPlanesOf(picture, W, H);
    if (!slot)
        return nullptr;
    if (!*slot) {
        std::shared_ptr<KeptPlanes> made(new (std::nothrow) KeptPlanes);
        if (!made)
            return nullptr;
        *slot = made;
    }
    return static_cast<KeptPlanes*>(slot->get());
}

void fillFullPlane(const unsigned short* image, int W, int H, uint16_t* plane)
{
    inBands(H, [&](int first, int end) {
        for (int y = first; y < end; ++y)
            weightedGreyRow(image + (size_t)y * W * 3, plane + (size_t)y * W, W);
    });
}

// The candidate's brightness halved (see HalvedOf), w x h.
template <bool CrushedToo = false>
void fillHalvedPlane(const unsigned short* image, int W, int w, int h, uint16_t* plane)
{
    const HalvedOf<CrushedToo> candidate{image, W};
    inBands(h, [&](int first, int end) {
        for (int y = first; y < end; ++y)
            for (int x = 0; x < w; ++x)
                plane[(size_t)y * w + x] = (uint16_t)candidate(x, y);
    });
}

// The quarter-size value of four halved ones: their mean, marked (black, or
// kClippedMark where crushed blocks count) where one of them is.
inline uint16_t quarterOf(int a, int b, int c, int d, int mark)
{
    return a != mark && b != mark && c != mark && d != mark ? (uint16_t)((a + b + c + d + 2) / 4) : (uint16_t)mark;
}

// A halved brightness (read by halved, w x h) halved again into plane,
// (w / 2) x (h / 2): each 2 x 2 block's mean, black where one of its values
// is (the halved brightness's mark of a block outside the counted range),
// so that no quarter-size value mixes a clipped or crushed pixel into
// detail.
template <class HalvedReader>
void fillQuarteredPlane(const HalvedReader& halved, int q, int r, uint16_t* plane, int mark = 0)
{
    inBands(r, [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            uint16_t* out = plane + (size_t)y * q;
            for (int x = 0; x < q; ++x)
                out[x] = quarterOf(halved(2 * x, 2 * y), halved(2 * x + 1, 2 * y), halved(2 * x, 2 * y + 1),
                                   halved(2 * x + 1, 2 * y + 1), mark);
        }
    });
}

// A fit reads the reference on its samples' grid alone: its plane, made
// whole once, pays only where that grid reads a ninth of it or more (a
// megapixel's fits, not those of 24 megapixels at half size).
constexpr int kKeptReferenceStep = 3;

// The kept plane of picture, at full size or halved ((W / 2) x (H / 2)),
// made where it is not yet; null where no scope holds the picture or memory
// is short.
const uint16_t* keptPlane(const unsigned short* picture, int W, int H, bool half)
{
    KeptPlanes* kept = keptPlanesOf(picture, W, H);
    if (!kept)
        return nullptr;
    std::unique_ptr<uint16_t[]>& plane = half ? kept->halved : kept->full;
    if (!plane) {
        try {
            plane = planeOf(half ? (size_t)(W / 2) * (H / 2) : (size_t)W * H);
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
        if (half)
            fillHalvedPlane(picture, W, W / 2, H / 2, plane.get());
        else
            fillFullPlane(picture, W, H, plane.get());
    }
    return plane.get();
}

// The picture's brightness at quarter size ((W / 4) x (H / 4)) into a new
// plane: from a kept halved plane where there is one, else from the
// picture's 2 x 2 means directly (the same values, without a halved plane
// of its own); null where memory is short.
std::unique_ptr<uint16_t[]> madeQuarteredPlane(const unsigned short* picture, int W, int H)
{
    const int w = W / 2, q = w / 2, r = H / 4;
    std::unique_ptr<uint16_t[]> plane;
    try {
        plane = planeOf((size_t)q * r);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    const KeptPlanes* kept = keptPlanesOf(picture, W, H);
    if (kept && kept->halved)
        fillQuarteredPlane(Plane{kept->halved.get(), w}, q, r, plane.get());
    else
        fillQuarteredPlane(Halved{picture, W}, q, r, plane.get());
    return plane;
}

// The quarter-size plane of a picture a steady scope holds, made where it
// is not yet; null where no scope holds the picture or memory is short.
const uint16_t* keptQuarteredPlane(const unsigned short* picture, int W, int H)
{
    KeptPlanes* kept = keptPlanesOf(picture, W, H);
    if (!kept)
        return nullptr;
    if (!kept->quartered)
        kept->quartered = madeQuarteredPlane(picture, W, H);
    return kept->quartered.get();
}

}  // namespace

const uint16_t* FitPlane::of(const unsigned short* image, int W, int H)
{
    if (!m_plane || m_image != image || m_W != W || m_H != H) {
        m_plane.reset();
        m_plane = planeOf((size_t)W * H);
        fillFullPlane(image, W, H, m_plane.get());
        m_image = image;
        m_W = W;
        m_H = H;
    }
    return m_plane.get();
}

const uint16_t* FitPlane::quarterOf(const unsigned short* image, int W, int H)
{
    if (!m_quarter || m_quarterImage != image || m_quarterW != W || m_quarterH != H) {
        m_quarter = madeQuarteredPlane(image, W, H);
        m_quarterImage = image;
        m_quarterW = W;
        m_quarterH = H;
    }
    return m_quarter.get();
}

bool fitTurn(const unsigned short* reference, const unsigned short* image, int W, int H, float angle, float ox,
             float oy, TurnFit& fit, double samples, FitPlane* keep, double leastShare)
{
    // Where the samples lie closer than their patches are wide, each of the
    // candidate's pixels is read for several patches: its brightness is
    // worked out once for all of them (the same values, so the same fit).
    // On a large picture the samples lie far apart, and the patches read
    // less than the whole picture.
    const int step = sampleStepOf(W, H, samples);
    if (step * step * 2 >= (kSide + 1) * (kSide + 1) || W < 8 * kTiles || H < 8 * kTiles)
        return fitTurnOn(FullSize{reference, W}, FullSize{image, W}, W, H, angle, ox, oy, fit, samples, leastShare);
    FitPlane own;
    const uint16_t* brightness = keptPlane(image, W, H, false);
    if (!brightness)
        brightness = (keep ? keep : &own)->of(image, W, H);
    if (const uint16_t* ofReference = step <= kKeptReferenceStep ? keptPlane(reference, W, H, false) : nullptr)
        return fitTurnOn(Plane{ofReference, W}, Plane{brightness, W}, W, H, angle, ox, oy, fit, samples, leastShare);
    return fitTurnOn(FullSize{reference, W}, Plane{brightness, W}, W, H, angle, ox, oy, fit, samples, leastShare);
}

namespace {

// A fit on copies reduced by factor, its shift and residual in full-size
// pixels; none where it told nothing or fewer than least tile axes.
bool inFullSizePixels(bool told, int least, double factor, TurnFit& fit)
{
    if (!told || fit.equations < least) {
        fit = TurnFit{};
        return false;
    }
    fit.tx *= factor;
    fit.ty *= factor;
    fit.residual *= factor;
    return true;
}

}  // namespace

bool fitTurnHalved(const unsigned short* reference, const unsigned short* image, int W, int H, float angle, float ox,
                   float oy, TurnFit& fit, double leastShare)
{
    fit = TurnFit{};
    if (W < 16 * kTiles || H < 16 * kTiles)
        return false;
    // The reference is read on the samples' grid only, so it is halved
    // where it is read; the candidate's patches around the samples cover all
    // of it, each pixel several times, so its brightness is halved once, one
    // value a pixel (halving both pictures' colours whole took four times as
    // long at 24 megapixels).
    const int w = W / 2, h = H / 2;
    std::unique_ptr<uint16_t[]> own;
    const uint16_t* halved = keptPlane(image, W, H, true);
    if (!halved) {
        own = planeOf((size_t)w * h);
        fillHalvedPlane(image, W, w, h, own.get());
        halved = own.get();
    }
    // The half-size middle lies half a full pixel off the full size's:
    // offsets about it are halved offsets about the full size's middle.
    const uint16_t* ofReference =
        sampleStepOf(w, h, 0.0) <= kKeptReferenceStep ? keptPlane(reference, W, H, true) : nullptr;
    const bool told = ofReference ? fitTurnOn(Plane{ofReference, w}, Plane{halved, w}, w, h, angle, 0.5f * ox,
                                              0.5f * oy, fit, 0.0, leastShare)
                                  : fitTurnOn(Halved{reference, W}, Plane{halved, w}, w, h, angle, 0.5f * ox,
                                              0.5f * oy, fit, 0.0, leastShare);
    return inFullSizePixels(told, kLeastHalvedAxes, 2.0, fit);
}

bool fitTurnQuartered(const unsigned short* reference, const unsigned short* image, int W, int H, float angle,
                      float ox, float oy, TurnFit& fit, FitPlane* keep)
{
    fit = TurnFit{};
    if (W < 32 * kTiles || H < 32 * kTiles)
        return false;
    const int q = W / 4, r = H / 4;
    std::unique_ptr<uint16_t[]> ownReference;
    const uint16_t* ofReference = keptQuarteredPlane(reference, W, H);
    if (!ofReference) {
        ownReference = madeQuarteredPlane(reference, W, H);
        ofReference = ownReference.get();
    }
    FitPlane own;
    const uint16_t* ofImage = keptQuarteredPlane(image, W, H);
    if (!ofImage)
        ofImage = (keep ? keep : &own)->quarterOf(image, W, H);
    if (!ofReference || !ofImage)
        return false;
    // As at half size, offsets about the quarter-size middle are quartered
    // offsets about the full size's. A tenth of a megapixel's samples, as
    // the measure of what a translation leaves reads: every pixel of a
    // megapixel's quarter, a third of them at 24 megapixels.
    const bool told = fitTurnOn(Plane{ofReference, q}, Plane{ofImage, q}, q, r, angle, 0.25f * ox, 0.25f * oy, fit,
                                kTileFitSamples);
    return inFullSizePixels(told, kLeastQuarteredAxes, 4.0, fit);
}

namespace {

// The fit at half size, and at quarter size where asked, on the candidate's
// planes whose crushed blocks count (see HalvedOf): for a frame none of
// whose strict planes tells anything. False where fewer tile axes tell than
// those sizes take.
bool fitTurnCrushedToo(const unsigned short* reference, const unsigned short* image, int W, int H, float angle,
                       float ox, float oy, TurnFit& fit, bool quarterToo)
{
    fit = TurnFit{};
    if (W < 16 * kTiles || H < 16 * kTiles)
        return false;
    const int w = W / 2, h = H / 2;
    std::unique_ptr<uint16_t[]> halved;
    try {
        halved = planeOf((size_t)w * h);
    } catch (const std::bad_alloc&) {
        return false;
    }
    fillHalvedPlane<true>(image, W, w, h, halved.get());
    // The reference counts as ever: only the candidate's patches take its
    // crushed blocks.
    const uint16_t* ofReference =
        sampleStepOf(w, h, 0.0) <= kKeptReferenceStep ? keptPlane(reference, W, H, true) : nullptr;
    const Plane crushedToo{halved.get(), w, 0};
    bool told = ofReference
                    ? fitTurnOn(Plane{ofReference, w}, crushedToo, w, h, angle, 0.5f * ox, 0.5f * oy, fit, 0.0)
                    : fitTurnOn(Halved{reference, W}, crushedToo, w, h, angle, 0.5f * ox, 0.5f * oy, fit, 0.0);
    if (inFullSizePixels(told, kLeastHalvedAxes, 2.0, fit))
        return true;
    if (!quarterToo || W < 32 * kTiles || H < 32 * kTiles)
        return false;
    const int q = w / 2, r = H / 4;
    std::unique_ptr<uint16_t[]> quarter, ownReference;
    try {
        quarter = planeOf((size_t)q * r);
    } catch (const std::bad_alloc&) {
        return false;
    }
    fillQuarteredPlane(Plane{halved.get(), w}, q, r, quarter.get(), kClippedMark);
    const uint16_t* quarterReference = keptQuarteredPlane(reference, W, H);
    if (!quarterReference) {
        ownReference = madeQuarteredPlane(reference, W, H);
        quarterReference = ownReference.get();
    }
    if (!quarterReference)
        return false;
    told = fitTurnOn(Plane{quarterReference, q}, Plane{quarter.get(), q, 0}, q, r, angle, 0.25f * ox, 0.25f * oy,
                     fit, kTileFitSamples);
    return inFullSizePixels(told, kLeastQuarteredAxes, 4.0, fit);
}

}  // namespace

bool fitTurnEitherSize(const unsigned short* reference, const unsigned short* image, int W, int H, float angle,
                       float ox, float oy, TurnFit& fit, double samples, FitPlane* keep, bool* halved,
                       bool quarterToo)
{
    if (halved)
        *halved = false;
    const bool told = fitTurn(reference, image, W, H, angle, ox, oy, fit, samples, keep);
    if (told && fit.equations >= MP_ALIGN_LEAST_TILE_AXES)
        return true;
    // A noisy sensor's grain (or soft detail) leaves too few tiles whose
    // correlation falls clearly a pixel either way at full size, and a turn
    // of most of a degree takes the outer ones beyond a full-size tile's
    // reach: their 2 x 2 means tell where they sit, to a coarser fraction
    // of a pixel.
    // Where no size tells anything, a dark frame's crushed pixels may be
    // all that keeps its patches out (see HalvedOf).
    TurnFit half;
    if (!fitTurnHalved(reference, image, W, H, angle, ox, oy, half)) {
        if (told)
            return told;
        if ((!quarterToo || !fitTurnQuartered(reference, image, W, H, angle, ox, oy, half, keep)) &&
            !fitTurnCrushedToo(reference, image, W, H, angle, ox, oy, half, quarterToo))
            return false;
    } else if (half.equations <= fit.equations) {
        return told;
    }
    fit = half;
    if (halved)
        *halved = true;
    return true;
}

void fitLines(const std::vector<AxisEquation>& eqs, double leastSpread, LineFit& fit)
{
    fit = LineFit{};
    double w[2] = {0, 0}, m[2] = {0, 0}, mm[2] = {0, 0}, me[2] = {0, 0}, e[2] = {0, 0};
    for (const AxisEquation& q : eqs) {
        fit.count[q.axis] += 1;
        w[q.axis] += q.weight;
        m[q.axis] += q.weight * q.move;
        mm[q.axis] += q.weight * q.move * q.move;
        me[q.axis] += q.weight * q.move * q.e;
        e[q.axis] += q.weight * q.e;
    }
    // An axis whose equations all weigh nothing has no shift, as one without any.
    double lean = 0.0;
    for (int a = 0; a < 2; ++a)
        if (w[a] > 0.0) {
            fit.spread += mm[a] - m[a] * m[a] / w[a];
            lean += me[a] - m[a] * e[a] / w[a];
        }
    fit.delta = fit.spread >= leastSpread ? lean / fit.spread : 0.0;
    for (int a = 0; a < 2; ++a)
        if (w[a] > 0.0)
            fit.t[a] = (e[a] - fit.delta * m[a]) / w[a];
    if (eqs.empty() || w[0] + w[1] <= 0.0)
        return;
    double sum = 0.0;
    for (size_t i = 0; i < eqs.size(); ++i) {
        const double d = std::fabs(eqs[i].e - fit.delta * eqs[i].move - fit.t[eqs[i].axis]);
        sum += eqs[i].weight * d * d;
        if (d > fit.worst) {
            fit.worst = d;
            fit.worstAt = i;
        }
    }
    fit.residual = std::sqrt(sum / (w[0] + w[1]));
}

bool vertexOf(double a, double b, double c, double leastBend, double& at)
{
    const double bend = a - 2.0 * b + c;
    if (bend > -leastBend)
        return false;
    at = std::clamp((a - c) / (2.0 * bend), -0.5, 0.5);
    return true;
}

}  // namespace mp_align

bool MP_UI_measureWhatIsLeft(const unsigned short* reference, const unsigned short* image, int W, int H, int dx,
                             int dy, MP_AlignLeft* left)
{
    if (!reference || !image || !left)
        return false;
    // A tenth of a megapixel's samples (some seven thousand a tile) tell a
    // turn to about a hundredth of a degree: enough to see one worth a search.
    mp_align::TurnFit fit;
    bool halved = false;
    const bool told = mp_align::fitTurnEitherSize(reference, image, W, H, 0.0f, (float)dx, (float)dy, fit,
                                                  mp_align::kTileFitSamples, nullptr, &halved);
    *left = MP_AlignLeft{};
    left->halved = halved;
    left->equations = fit.equations;
    left->reference = reference;
    left->image = image;
    left->width = W;
    left->height = H;
    left->atX = dx;
    left->atY = dy;
    left->told = told;
    if (!told)
        return false;
    left->turn = fit.delta;
    left->turnDegrees = (float)((double)fit.delta * 180.0 / 3.14159265358979323846);
    left->dx = fit.tx;
    left->dy = fit.ty;
    left->residual = fit.residual;
    return true;
}
