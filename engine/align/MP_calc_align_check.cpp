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
#include "core/MP_calc.h"
#include "core/MP_settings.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <immintrin.h>
#include <mutex>
#include <memory>
#include <new>
#include <utility>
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
// check to tell them apart; or, where every one of them agrees only placed,
// the fewest that may (see judged).
constexpr int64_t kLeastChanged = 200;
constexpr int64_t kLeastOneSided = 40;
// How many tiles clearly better outweigh one clearly worse.
constexpr int kWorseWeight = 3;
// The least share of the compared samples the full-size bitmaps must count
// for the halved pictures to judge a placement they cannot (see
// checkPlacementOf).
constexpr double kLeastCountedForHalved = 0.2;
// The least share of a nearly white or black frame's pixels that must hold
// detail for it to be placed by them.
constexpr double kLeastStrayDetail = 0.002;
// The share of a frame clipped or crushed from which its pixels holding
// detail may place it although it shares ranks with the master.
constexpr double kNearlyAllOneSide = 0.9;
// The most of staying's cover mismatches a nearly white or black frame's
// move may leave.
constexpr double kCoverGain = 0.8;

// A picture-sized block of bytes, left uninitialised (every user writes each
// byte before reading it) and taken in large pages: the check and the
// translation take several per frame, and on a large picture clearing them
// and faulting them in page by small page cost more than the passes that
// fill them.
class Bytes {
public:
    Bytes() = default;
    Bytes(const Bytes&) = delete;
    Bytes& operator=(const Bytes&) = delete;
    Bytes(Bytes&& o) noexcept : m_data(std::exchange(o.m_data, nullptr)), m_size(std::exchange(o.m_size, 0)) {}
    Bytes& operator=(Bytes&& o) noexcept
    {
        std::swap(m_data, o.m_data);
        std::swap(m_size, o.m_size);
        return *this;
    }
    ~Bytes() { std::free(m_data); }
    void resize(size_t n)
    {
        if (n != m_size) {
            std::free(m_data);
            m_data = n > 0 ? static_cast<uint8_t*>(MP_AllocLarge(n)) : nullptr;
            if (n > 0 && !m_data)
                throw std::bad_alloc();
            m_size = n;
        }
    }
    uint8_t* data() { return m_data; }
    const uint8_t* data() const { return m_data; }
    size_t size() const { return m_size; }
    uint8_t& operator[](size_t i) { return m_data[i]; }
    const uint8_t& operator[](size_t i) const { return m_data[i]; }

private:
    uint8_t* m_data = nullptr;
    size_t m_size = 0;
};

// The channel two pictures are compared by: one of each pixel's three
// channels in order of size (its least, middle or most), not a weighted
// grey. A camera puts every channel through the same curve, so a pixel's
// least (middle, most) channel is that curve of its least (middle, most)
// light, and ranks the pixels alike in every exposure until it clips or
// crushes itself. A weighted grey does not: where one channel clips, a
// pixel's grey falls short by as much as that channel lacks, which depends
// on its hue, and in a bright frame a green floor whose green is clipped
// ranks above a yellow line whose red and green are, below it in the
// master. The least channel is the last to clip, the most the last to
// crush; which keeps the most of what two pictures both show depends on
// their colours (the darker picture's least channel crushes first, and a
// saturated colour holds a channel near black in every exposure). The
// weighted grey is left for pictures no single channel lets share ranks
// holding detail: it spreads a dark picture's shadows over more levels.
// kChannels counts the three single channels, kKinds the weighted grey and
// the blue-first grey too: the video weights (0.299, 0.587, 0.114) taken
// over the channels blue first, as a widely used median-threshold alignment
// reads the pictures it stores so (see MP_UI_findShiftByDecimatedMedianBitmaps).
enum Channel { kLeast = 0, kMiddle = 1, kMost = 2, kWeighted = 3, kBlueFirst = 4, kChannels = 3, kKinds = 5 };

template <Channel C>
inline unsigned channelOf(unsigned r, unsigned g, unsigned b)
{
    if (C == kWeighted)
        return (r + 2 * g + b) / 4;
    if (C == kBlueFirst)
        return (1868 * r + 9617 * g + 4899 * b + 8192) >> 14;
    if (C == kLeast)
        return std::min(std::min(r, g), b);
    if (C == kMost)
        return std::max(std::max(r, g), b);
    return std::max(std::min(r, g), std::min(std::max(r, g), b));
}

// The byte shuffles that gather each channel of eight RGB pixels (three
// vectors of eight 16-bit values) into one vector: slot k of channel c takes
// value 3k + c, which lies in vector (3k + c) / 8; the slots of the other two
// vectors stay empty.
struct ChannelShuffles {
    __m128i of[3][3];  // [channel][source vector]
};

__attribute__((target("avx2"))) ChannelShuffles channelShuffles()
{
    ChannelShuffles m;
    for (int c = 0; c < 3; ++c)
        for (int part = 0; part < 3; ++part) {
            alignas(16) int8_t bytes[16];
            for (int i = 0; i < 16; ++i)
                bytes[i] = -128;  // a set high bit empties the byte
            for (int k = 0; k < 8; ++k) {
                const int at = 3 * k + c;
                if (at / 8 != part)
                    continue;
                bytes[2 * k] = (int8_t)(2 * (at % 8));
                bytes[2 * k + 1] = (int8_t)(2 * (at % 8) + 1);
            }
            m.of[c][part] = _mm_load_si128(reinterpret_cast<const __m128i*>(bytes));
        }
    return m;
}

// Eight pixels' channels into 16-bit lanes by the byte shuffles.
__attribute__((target("avx2"))) inline void gatherEight(const unsigned short* p, const ChannelShuffles& m, __m128i& R,
                                                        __m128i& G, __m128i& B)
{
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 8));
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
    R = _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(a, m.of[0][0]), _mm_shuffle_epi8(b, m.of[0][1])),
                     _mm_shuffle_epi8(c, m.of[0][2]));
    G = _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(a, m.of[1][0]), _mm_shuffle_epi8(b, m.of[1][1])),
                     _mm_shuffle_epi8(c, m.of[1][2]));
    B = _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(a, m.of[2][0]), _mm_shuffle_epi8(b, m.of[2][1])),
                     _mm_shuffle_epi8(c, m.of[2][2]));
}

// The weighted grey's quarter of r + 2g + b, halved twice without the carry
// (floor((r + b) / 2) = r / 2 + b / 2 + (r & b & 1), and floor((r + 2g + b) /
// 4) = floor((floor((r + b) / 2) + g) / 2)).
__attribute__((target("avx2"))) inline __m128i weightedEight(__m128i R, __m128i G, __m128i B)
{
    const __m128i one = _mm_set1_epi16(1);
    const __m128i h =
        _mm_add_epi16(_mm_add_epi16(_mm_srli_epi16(R, 1), _mm_srli_epi16(B, 1)), _mm_and_si128(_mm_and_si128(R, B), one));
    return _mm_add_epi16(_mm_add_epi16(_mm_srli_epi16(h, 1), _mm_srli_epi16(G, 1)),
                         _mm_and_si128(_mm_and_si128(h, G), one));
}

// Eight pixels at a time in 16-bit lanes: the channels gathered, the
// channel or the weighted grey taken, and the level as (v * 65281 / 2^16 +
// 128) / 2^8, which equals (v + 128) / 257 for every v. The same bytes as
// the plain loop. Spelt out without a lambda: clang gives a lambda not the
// function's instruction set, and refuses the shuffles in it.
template <Channel C>
__attribute__((target("avx2"), optimize("O3"))) void channelRowWide(const unsigned short* __restrict p,
                                                                   uint8_t* __restrict g, int W)
{
    static_assert(C != kBlueFirst, "the blue-first grey has no vector lanes");
    static const ChannelShuffles m = channelShuffles();
    const __m128i mul = _mm_set1_epi16((short)65281), half = _mm_set1_epi16(128);
    int x = 0;
    for (; x + 8 <= W; x += 8) {
        __m128i R, G, B;
        gatherEight(p + 3 * x, m, R, G, B);
        __m128i v;
        if (C == kLeast) {
            v = _mm_min_epu16(_mm_min_epu16(R, G), B);
        } else if (C == kMost) {
            v = _mm_max_epu16(_mm_max_epu16(R, G), B);
        } else if (C == kMiddle) {
            v = _mm_max_epu16(_mm_min_epu16(R, G), _mm_min_epu16(_mm_max_epu16(R, G), B));
        } else {
            v = weightedEight(R, G, B);
        }
        const __m128i q = _mm_srli_epi16(_mm_add_epi16(_mm_mulhi_epu16(v, mul), half), 8);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(g + x), _mm_packus_epi16(q, q));
    }
    for (; x < W; ++x)
        g[x] = (uint8_t)((channelOf<C>(p[3 * x], p[3 * x + 1], p[3 * x + 2]) + 128) / 257);
}

// A row's 16-bit weighted grey, eight pixels at a time.
__attribute__((target("avx2"), optimize("O3"))) void weightedGreyRowWide(const unsigned short* __restrict p,
                                                                        uint16_t* __restrict grey, int W)
{
    static const ChannelShuffles m = channelShuffles();
    int x = 0;
    for (; x + 8 <= W; x += 8) {
        __m128i R, G, B;
        gatherEight(p + 3 * x, m, R, G, B);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(grey + x), weightedEight(R, G, B));
    }
    for (; x < W; ++x)
        grey[x] = (uint16_t)channelOf<kWeighted>(p[3 * x], p[3 * x + 1], p[3 * x + 2]);
}

}  // namespace

void mp_align::weightedGreyRow(const unsigned short* rgb, uint16_t* grey, int W)
{
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) {
        weightedGreyRowWide(rgb, grey, W);
        return;
    }
    for (int x = 0; x < W; ++x)
        grey[x] = (uint16_t)channelOf<kWeighted>(rgb[3 * x], rgb[3 * x + 1], rgb[3 * x + 2]);
}

namespace {

// One row's levels of channel C, its values read through toShot (null: as
// they are). A row read through the curve stays a plain loop: its three
// look-ups a pixel take the time, and gathering them into a row for the
// vector lanes first took longer.
template <Channel C>
void channelRow(const unsigned short* __restrict p, const uint16_t* toShot, uint8_t* __restrict g, int W)
{
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (toShot) {
        for (int x = 0; x < W; ++x)
            g[x] = (uint8_t)((channelOf<C>(toShot[p[3 * x]], toShot[p[3 * x + 1]], toShot[p[3 * x + 2]]) + 128) /
                             257);
        return;
    }
    // The blue-first grey has no vector lanes: it is read once a pyramid,
    // for the few frames that ask for it.
    if constexpr (C != kBlueFirst) {
        if (avx2) {
            channelRowWide<C>(p, g, W);
            return;
        }
    }
    for (int x = 0; x < W; ++x)
        g[x] = (uint8_t)((channelOf<C>(p[3 * x], p[3 * x + 1], p[3 * x + 2]) + 128) / 257);
}

struct Histogram {
    int64_t bins[256] = {};
    int64_t upTo[256] = {};  // pixels at or below each level
    int64_t n = 0;

    // Sums the counted bins up to each level once: the ranks are asked for
    // many times over (quietestRank).
    void sumUp()
    {
        n = 0;
        for (int i = 0; i < 256; ++i) {
            n += bins[i];
            upTo[i] = n;
        }
    }
};

// A band's counts of the levels it read or made, four per level, so that
// neighbouring pixels of one level do not wait on each other's increment;
// added into a histogram's bins once the band is done (whole numbers: the
// same bins however the rows are banded).
struct BandCounts {
    uint32_t of[4][256] = {};
    void row(const uint8_t* g, int W)
    {
        int x = 0;
        for (; x + 4 <= W; x += 4) {
            ++of[0][g[x]];
            ++of[1][g[x + 1]];
            ++of[2][g[x + 2]];
            ++of[3][g[x + 3]];
        }
        for (; x < W; ++x)
            ++of[0][g[x]];
    }
    void into(Histogram& h, std::mutex& lock) const
    {
        std::lock_guard<std::mutex> hold(lock);
        for (int i = 0; i < 256; ++i)
            h.bins[i] += int64_t(of[0][i]) + of[1][i] + of[2][i] + of[3][i];
    }
};

// 8-bit levels of a 16-bit RGB picture's channel c, its channels read
// through toShot (null: as they are), and their histogram, counted as each
// row is made (the same as histogramOf the levels, without a pass of its
// own reading them again).
void channelGreyOf(const unsigned short* image, const uint16_t* toShot, int W, int H, Channel c, Bytes& grey,
                   Histogram& counts)
{
    grey.resize((size_t)W * H);
    uint8_t* const out = grey.data();
    counts = Histogram{};
    std::mutex lock;
    inRows(W, H, [&](int first, int end) {
        BandCounts local;
        for (int y = first; y < end; ++y) {
            const unsigned short* p = image + (size_t)y * W * 3;
            uint8_t* g = out + (size_t)y * W;
            if (c == kLeast)
                channelRow<kLeast>(p, toShot, g, W);
            else if (c == kMiddle)
                channelRow<kMiddle>(p, toShot, g, W);
            else if (c == kMost)
                channelRow<kMost>(p, toShot, g, W);
            else if (c == kBlueFirst)
                channelRow<kBlueFirst>(p, toShot, g, W);
            else
                channelRow<kWeighted>(p, toShot, g, W);
            local.row(g, W);
        }
        local.into(counts, lock);
    });
    counts.sumUp();
}

Histogram histogramOf(const Bytes& grey, int W, int H)
{
    Histogram h;
    std::mutex lock;
    const uint8_t* const in = grey.data();
    inRows(W, H, [&](int first, int end) {
        BandCounts local;
        for (int y = first; y < end; ++y)
            local.row(in + (size_t)y * W, W);
        local.into(h, lock);
    });
    h.sumUp();
    return h;
}

double shareAtMost(const Histogram& h, int v)
{
    const int64_t s = v < 0 ? 0 : h.upTo[std::min(v, 255)];
    return h.n > 0 ? (double)s / (double)h.n : 0.0;
}

double shareWithin(const Histogram& h, int lo, int hi)
{
    lo = std::max(0, lo);
    hi = std::min(255, hi);
    const int64_t s = lo > hi ? 0 : h.upTo[hi] - (lo > 0 ? h.upTo[lo - 1] : 0);
    return h.n > 0 ? (double)s / (double)h.n : 0.0;
}

// The grey level at rank (the first whose share of pixels at or below it exceeds rank).
int levelAtRank(const Histogram& h, double rank)
{
    const double want = rank * (double)h.n;
    const int64_t* at = std::upper_bound(h.upTo, h.upTo + 256, want,
                                         [](double w, int64_t s) { return w < (double)s; });
    return at == h.upTo + 256 ? 255 : int(at - h.upTo);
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

// A picture read through a curve (null: as it is), and where the histograms
// of its channels over every 97th pixel go (see channelFor).
struct SampledSide {
    const unsigned short* picture = nullptr;
    const uint16_t* curve = nullptr;
    Histogram* of = nullptr;  // kChannels of them
};

// The histograms of the sides' channels, in one pass over their rows. The
// samples are every 97th pixel of the picture, whose rows the bands share
// out; their counts add up to the same whole numbers either way.
void sampleChannels(const SampledSide* sides, int count, int W, int H)
{
    constexpr size_t kEvery = 97;
    if (count < 1)
        return;
    std::mutex lock;
    inBands(H, [&](int first, int end) {
        uint32_t local[2][kChannels][256] = {};
        auto tally = [&](int side, unsigned r, unsigned g, unsigned b) {
            ++local[side][kLeast][(channelOf<kLeast>(r, g, b) + 128) / 257];
            ++local[side][kMiddle][(channelOf<kMiddle>(r, g, b) + 128) / 257];
            ++local[side][kMost][(channelOf<kMost>(r, g, b) + 128) / 257];
        };
        const size_t from = (size_t)first * W, to = (size_t)end * W;
        // The samples lie hundreds of bytes apart, each on a line of its
        // own: the lines some samples ahead are asked for while these are
        // counted (reading past the band's end reads nothing).
        constexpr size_t kAhead = 8 * kEvery;
        for (size_t i = (from + kEvery - 1) / kEvery * kEvery; i < to; i += kEvery)
            for (int side = 0; side < count; ++side) {
                const unsigned short* q = sides[side].picture + 3 * i;
                __builtin_prefetch(sides[side].picture + 3 * std::min(i + kAhead, to - 1));
                if (const uint16_t* curve = sides[side].curve)
                    tally(side, curve[q[0]], curve[q[1]], curve[q[2]]);
                else
                    tally(side, q[0], q[1], q[2]);
            }
        std::lock_guard<std::mutex> hold(lock);
        for (int side = 0; side < count; ++side)
            for (int c = 0; c < kChannels; ++c)
                for (int v = 0; v < 256; ++v)
                    sides[side].of[c].bins[v] += local[side][c][v];
    });
}

// What a scope holding the picture (see MP_AlignSteadyReference) keeps of
// sampleChannels for it, made when first asked; null without such a scope.
const Histogram* steadySampledChannels(const unsigned short* picture, const uint16_t* curve, int W, int H);

// The channel for an image (read through toShot) against a reference: of
// those by which the two share ranks holding detail (see sharedRank), the
// one that leaves the widest band of such ranks, the least first where two
// leave as much; where none does, the weighted grey. Weighed on every 97th
// pixel of both, the same on any number of threads; a picture a scope
// holds is weighed once while it stays as it is.
Channel channelFor(const unsigned short* reference, const unsigned short* image, const uint16_t* toShot, int W,
                   int H)
{
    Histogram of[kChannels][2];
    {
        Histogram made[2][kChannels];
        SampledSide needed[2];
        int count = 0;
        const SampledSide sides[2] = {{reference, nullptr, made[0]}, {image, toShot, made[1]}};
        const Histogram* kept[2] = {nullptr, nullptr};
        for (int side = 0; side < 2; ++side) {
            kept[side] = steadySampledChannels(sides[side].picture, sides[side].curve, W, H);
            if (!kept[side])
                needed[count++] = sides[side];
        }
        sampleChannels(needed, count, W, H);
        for (int side = 0; side < 2; ++side)
            for (int c = 0; c < kChannels; ++c)
                of[c][side] = kept[side] ? kept[side][c] : made[side][c];
    }
    Channel best = kLeast;
    bool bestShares = false;
    double widest = 0.0;
    for (int c = 0; c < kChannels; ++c) {
        for (Histogram& h : of[c])
            h.sumUp();
        const Histogram &a = of[c][0], &b = of[c][1];
        const double band = std::min(shareAtMost(a, kClipped - 1), shareAtMost(b, kClipped - 1)) -
                            std::max(shareAtMost(a, kCrushed), shareAtMost(b, kCrushed));
        double rank = 0.5;
        const bool shares = sharedRank(a, b, rank);
        if (c == 0 || (shares && !bestShares) || (shares == bestShares && band > widest)) {
            best = Channel(c);
            bestShares = shares;
            widest = band;
        }
    }
    return bestShares ? best : kWeighted;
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

// A table of the 256 as the steps it takes: the entry of level v is the
// first entry with the change of every step at or below v toggled in, a
// step being a level whose entry differs from the one below it. The
// alignment's tables (thresholds with a band about each, marks) take a
// handful of steps, each of which costs a compare and two logic operations
// on thirty-two bytes, where picking from sixteen rows of the table costs
// three operations a row: a megapixel of bitmaps of three thresholds (eight
// steps) took 80 microseconds so, against 190 through the rows.
constexpr int kMostSteps = 16;
struct TableSteps {
    uint8_t first = 0;
    int count = 0;  // above kMostSteps: too many, looked up through the rows
    uint8_t at[kMostSteps] = {}, change[kMostSteps] = {};
    explicit TableSteps(const uint8_t* table) : first(table[0])
    {
        for (int v = 1; v < 256; ++v) {
            if (table[v] == table[v - 1])
                continue;
            if (count == kMostSteps) {
                count = kMostSteps + 1;
                return;
            }
            at[count] = (uint8_t)v;
            change[count] = (uint8_t)(table[v] ^ table[v - 1]);
            ++count;
        }
    }
};

template <int N>
__attribute__((target("avx2"), optimize("O3"))) void stepsWide(const uint8_t* __restrict from,
                                                               uint8_t* __restrict to, size_t n,
                                                               const TableSteps& steps)
{
    __m256i at[N > 0 ? N : 1], change[N > 0 ? N : 1];
    for (int k = 0; k < N; ++k) {
        at[k] = _mm256_set1_epi8((char)steps.at[k]);
        change[k] = _mm256_set1_epi8((char)steps.change[k]);
    }
    const __m256i first = _mm256_set1_epi8((char)steps.first);
    size_t i = 0;
    for (; i + 32 <= n; i += 32) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + i));
        __m256i picked = first;
        for (int k = 0; k < N; ++k) {
            // v >= at[k], unsigned: the larger of the two is v.
            const __m256i reached = _mm256_cmpeq_epi8(_mm256_max_epu8(v, at[k]), v);
            picked = _mm256_xor_si256(picked, _mm256_and_si256(reached, change[k]));
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + i), picked);
    }
    for (; i < n; ++i) {
        uint8_t picked = steps.first;
        for (int k = 0; k < N; ++k)
            if (from[i] >= steps.at[k])
                picked ^= steps.change[k];
        to[i] = picked;
    }
}

// n bytes looked up in a table of the 256, thirty-two at a time: the table
// in sixteen rows of sixteen, each row's entries picked by a byte shuffle
// with the low half of every byte, and the row its high half names kept.
__attribute__((target("avx2"), optimize("O3"))) void rowsWide(const uint8_t* __restrict from,
                                                              uint8_t* __restrict to, size_t n,
                                                              const uint8_t (&table)[256])
{
    __m256i rows[16];
    for (int j = 0; j < 16; ++j)
        rows[j] = _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(table + 16 * j)));
    const __m256i lowHalf = _mm256_set1_epi8(0x0F);
    size_t i = 0;
    for (; i + 32 <= n; i += 32) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + i));
        const __m256i low = _mm256_and_si256(v, lowHalf);
        const __m256i high = _mm256_and_si256(_mm256_srli_epi16(v, 4), lowHalf);
        __m256i picked = _mm256_shuffle_epi8(rows[0], low);
        for (int j = 1; j < 16; ++j)
            picked = _mm256_blendv_epi8(picked, _mm256_shuffle_epi8(rows[j], low),
                                        _mm256_cmpeq_epi8(high, _mm256_set1_epi8((char)j)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + i), picked);
    }
    for (; i < n; ++i)
        to[i] = table[from[i]];
}

// n bytes looked up in a table of the 256 (its steps made of it), by its
// steps where it takes few, else through its rows.
template <int... N>
void stepsWideOf(std::integer_sequence<int, N...>, const uint8_t* from, uint8_t* to, size_t n,
                 const TableSteps& steps)
{
    ((steps.count == N ? stepsWide<N>(from, to, n, steps) : void()), ...);
}
// n bytes looked up in a table of the 256 whose steps are made of it: in
// the vector lanes where the processor has them, else byte by byte.
void lookUp(const uint8_t* __restrict from, uint8_t* __restrict to, size_t n, const uint8_t (&table)[256],
            const TableSteps& steps)
{
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (!avx2) {
        for (size_t i = 0; i < n; ++i)
            to[i] = table[from[i]];
    } else if (steps.count > kMostSteps) {
        rowsWide(from, to, n, table);
    } else {
        stepsWideOf(std::make_integer_sequence<int, kMostSteps + 1>{}, from, to, n, steps);
    }
}

}  // namespace

void mp_align::lookUpBytes(const uint8_t* from, uint8_t* to, size_t n, const uint8_t (&table)[256])
{
    lookUp(from, to, n, table, TableSteps(table));
}

namespace {

// A W x H grey picture, the table of the 256 its bits go through, and where
// they go.
struct BitsJob {
    const Bytes* grey;
    const uint8_t* table;
    Bytes* bits;
};

// Each grey level's bits, by a table of the 256, for pictures of one size
// in one pass over their rows: a pass for each cost more to hand out than
// its lookups, a picture of a megapixel or less.
void bitsThroughAll(const BitsJob* jobs, int count, int W, int H)
{
    std::vector<TableSteps> steps;
    steps.reserve((size_t)count);
    for (int j = 0; j < count; ++j) {
        jobs[j].bits->resize((size_t)W * H);
        steps.emplace_back(jobs[j].table);
    }
    inRows((int64_t)W * count, H, [&](int first, int end) {
        for (int j = 0; j < count; ++j) {
            // Read through pointers of the band's own: a byte stored through
            // the captured ones might change the table or the captures
            // themselves, and each would be read again for every pixel.
            uint8_t own[256];
            std::memcpy(own, jobs[j].table, sizeof own);
            const uint8_t* __restrict from = jobs[j].grey->data() + (size_t)first * W;
            uint8_t* __restrict to = jobs[j].bits->data() + (size_t)first * W;
            lookUp(from, to, (size_t)(end - first) * W, own, steps[(size_t)j]);
        }
    });
}

void bitsThrough(const Bytes& grey, int W, int H, const uint8_t (&table)[256], Bytes& bits)
{
    const BitsJob job{&grey, table, &bits};
    bitsThroughAll(&job, 1, W, H);
}

// The table of the bitmaps of several thresholds in one byte: for threshold
// k, bit 2k says above it, bit 2k + 1 left out. A grey level's bits depend
// on the level alone.
void multiBitsTable(const std::vector<int>& thresholds, uint8_t (&table)[256])
{
    for (int v = 0; v < 256; ++v) {
        uint8_t b = 0;
        for (size_t k = 0; k < thresholds.size(); ++k) {
            const int t = thresholds[k];
            if (v <= kCrushed || v >= kClipped || std::abs(v - t) <= kBand)
                b |= (uint8_t)(2u << (2 * k));
            else if (v > t)
                b |= (uint8_t)(1u << (2 * k));
        }
        table[v] = b;
    }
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

// The set bits of a word, without assuming an instruction for it.
inline int64_t setBits(uint64_t v)
{
    v = v - ((v >> 1) & 0x5555555555555555ull);
    v = (v & 0x3333333333333333ull) + ((v >> 2) & 0x3333333333333333ull);
    v = (v + (v >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return (int64_t)((v * 0x0101010101010101ull) >> 56);
}

// The sums of words of bitmaps (per threshold k, bit 2k above it, bit 2k + 1
// left out; mask8 keeps the above bits of every byte, so a lone byte is a
// word too), their set bits counted by the processor's instruction where it
// has one (the compiler uses it only in a function told so); the same sums
// either way.
template <bool Counted>
[[gnu::always_inline]] inline int64_t bitsOf(uint64_t v)
{
    if constexpr (Counted)
        return __builtin_popcountll(v);
    else
        return setBits(v);
}

// Of a reference's word and a candidate's, the samples either leaves out
// (out) and those whose above bits differ where neither does (mismatches).
struct WordTally {
    int64_t out = 0, mismatches = 0;
};
template <bool Counted>
[[gnu::always_inline]] inline void tallyWord(uint64_t a, uint64_t b, uint64_t mask8, WordTally& t)
{
    const uint64_t out = ((a | b) >> 1) & mask8;
    t.out += bitsOf<Counted>(out);
    t.mismatches += bitsOf<Counted>((a ^ b) & mask8 & ~out);
}
template <bool Counted>
[[gnu::always_inline]] inline void wordTalliesOf(const uint8_t* __restrict r, const uint8_t* __restrict c, size_t n8,
                                                 uint64_t mask8, WordTally& t)
{
    for (size_t w = 0; w < n8; ++w) {
        uint64_t a, b;
        std::memcpy(&a, r + 8 * w, 8);
        std::memcpy(&b, c + 8 * w, 8);
        tallyWord<Counted>(a, b, mask8, t);
    }
}
__attribute__((target("popcnt"))) void wordTalliesCounted(const uint8_t* r, const uint8_t* c, size_t n8,
                                                          uint64_t mask8, WordTally& t)
{
    wordTalliesOf<true>(r, c, n8, mask8, t);
}
// The set bits of each 64-bit lane of v: each byte's by a table of the
// sixteen nibbles, the bytes of a lane summed.
__attribute__((target("avx2"), always_inline)) inline __m256i laneBits(__m256i v)
{
    const __m256i nibbles = _mm256_setr_epi8(0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4, 0, 1, 1, 2, 1, 2, 2, 3,
                                             1, 2, 2, 3, 2, 3, 3, 4);
    const __m256i low = _mm256_set1_epi8(0x0F);
    const __m256i bytes = _mm256_add_epi8(_mm256_shuffle_epi8(nibbles, _mm256_and_si256(v, low)),
                                          _mm256_shuffle_epi8(nibbles, _mm256_and_si256(_mm256_srli_epi16(v, 4), low)));
    return _mm256_sad_epu8(bytes, _mm256_setzero_si256());
}

// wordTalliesOf four words at a time in vector lanes: the same whole counts
// (a 16-bit shift moves a byte's lowest bit into its neighbour's highest,
// which mask8, keeping even bits only, drops as the word's shift does).
__attribute__((target("avx2"), optimize("O3"))) void wordTalliesWide(const uint8_t* __restrict r,
                                                                   const uint8_t* __restrict c, size_t n8,
                                                                   uint64_t mask8, WordTally& t)
{
    const __m256i mask = _mm256_set1_epi64x((long long)mask8);
    __m256i out = _mm256_setzero_si256(), mismatched = _mm256_setzero_si256();
    size_t w = 0;
    for (; w + 4 <= n8; w += 4) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(r + 8 * w));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(c + 8 * w));
        const __m256i o = _mm256_and_si256(_mm256_srli_epi16(_mm256_or_si256(a, b), 1), mask);
        const __m256i m = _mm256_andnot_si256(o, _mm256_and_si256(_mm256_xor_si256(a, b), mask));
        out = _mm256_add_epi64(out, laneBits(o));
        mismatched = _mm256_add_epi64(mismatched, laneBits(m));
    }
    alignas(32) int64_t lanes[4];
    _mm256_store_si256(reinterpret_cast<__m256i*>(lanes), out);
    t.out += lanes[0] + lanes[1] + lanes[2] + lanes[3];
    _mm256_store_si256(reinterpret_cast<__m256i*>(lanes), mismatched);
    t.mismatches += lanes[0] + lanes[1] + lanes[2] + lanes[3];
    wordTalliesCounted(r + 8 * w, c + 8 * w, n8 - w, mask8, t);
}

// n8 words from r and c.
void wordTallies(const uint8_t* r, const uint8_t* c, size_t n8, uint64_t mask8, WordTally& t)
{
    static const bool avx2 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
    static const bool popcnt = __builtin_cpu_supports("popcnt");
    if (avx2)
        wordTalliesWide(r, c, n8, mask8, t);
    else if (popcnt)
        wordTalliesCounted(r, c, n8, mask8, t);
    else
        wordTalliesOf<false>(r, c, n8, mask8, t);
}

// Of the master's (m), the placement's (p) and the shot frame's (s) words,
// the samples none leaves out, and among them those only the placement
// agrees with the master in (wins) and those only the shot frame does
// (losses).
template <bool Counted>
[[gnu::always_inline]] inline void duelWord(uint64_t m, uint64_t p, uint64_t s, uint64_t mask8, Duel& d)
{
    const uint64_t in = mask8 & ~((m | p | s) >> 1);
    const uint64_t pm = ~(p ^ m) & in, sm = ~(s ^ m) & in;
    d.samples += bitsOf<Counted>(in);
    d.wins += bitsOf<Counted>(pm & ~sm);
    d.losses += bitsOf<Counted>(sm & ~pm);
}
template <bool Counted>
[[gnu::always_inline]] inline void duelWordsOf(const uint8_t* __restrict mb, const uint8_t* __restrict pb,
                                               const uint8_t* __restrict sb, size_t n8, uint64_t mask8, Duel& d)
{
    for (size_t w = 0; w < n8; ++w) {
        uint64_t m, p, s;
        std::memcpy(&m, mb + 8 * w, 8);
        std::memcpy(&p, pb + 8 * w, 8);
        std::memcpy(&s, sb + 8 * w, 8);
        duelWord<Counted>(m, p, s, mask8, d);
    }
}
__attribute__((target("popcnt"))) void duelWordsCounted(const uint8_t* mb, const uint8_t* pb, const uint8_t* sb,
                                                        size_t n8, uint64_t mask8, Duel& d)
{
    duelWordsOf<true>(mb, pb, sb, n8, mask8, d);
}
// n8 words from mb, pb and sb.
void duelWords(const uint8_t* mb, const uint8_t* pb, const uint8_t* sb, size_t n8, uint64_t mask8, Duel& d)
{
    static const bool popcnt = __builtin_cpu_supports("popcnt");
    if (popcnt)
        duelWordsCounted(mb, pb, sb, n8, mask8, d);
    else
        duelWordsOf<false>(mb, pb, sb, n8, mask8, d);
}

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

// The duels of a placement against where the frame was, tile by tile over
// the rectangle x0..x1, y0..y1: add(i, n, duel) weighs the n pixels from i
// on, which lie in one row of one tile, into the duel of their tile. Whole
// numbers, summed per band, so they do not depend on the banding.
template <class Add>
std::vector<Duel> tileDuels(int W, int H, int x0, int y0, int x1, int y1, Add&& add)
{
    std::vector<Duel> tiles((size_t)kTiles * kTiles);
    std::mutex lock;
    inBands(y1 - y0, [&](int first, int end) {
        std::vector<Duel> local((size_t)kTiles * kTiles);
        for (int y = y0 + first; y < y0 + end; ++y) {
            const int ty = (int)((int64_t)y * kTiles / H);
            const size_t row = (size_t)y * W;
            for (int tx = 0; tx < kTiles; ++tx) {
                // The columns x of tile tx: x * kTiles / W == tx.
                const int from = std::max(x0, (int)(((int64_t)tx * W + kTiles - 1) / kTiles));
                const int to = std::min(x1, (int)(((int64_t)(tx + 1) * W + kTiles - 1) / kTiles));
                if (to > from)
                    add(row + (size_t)from, (size_t)(to - from), local[(size_t)ty * kTiles + (size_t)tx]);
            }
        }
        std::lock_guard<std::mutex> hold(lock);
        for (size_t t = 0; t < tiles.size(); ++t)
            tiles[t].add(local[t]);
    });
    return tiles;
}

// A pyramid of grey pictures, each level the mean of 2 x 2 pixels of the one
// below; counts its histogram where the pass that made it counted it.
struct GreyLevel {
    int W, H;
    Bytes grey;
    Histogram counts;
    bool counted = false;
};

// The level's histogram: counted as it was made, or counted now.
Histogram histogramOf(const GreyLevel& l) { return l.counted ? l.counts : histogramOf(l.grey, l.W, l.H); }

// One row of a halving: each of the w levels the rounded mean of a 2 x 2
// block of rows a and b, eight at a time where the processor has the lanes
// (each pair of a row summed in a 16-bit lane: the same whole numbers).
__attribute__((target("avx2"), optimize("O3"))) void halveRowWide(const uint8_t* __restrict a,
                                                                 const uint8_t* __restrict b,
                                                                 uint8_t* __restrict o, int w)
{
    const __m128i ones = _mm_set1_epi8(1), two = _mm_set1_epi16(2);
    int x = 0;
    for (; x + 8 <= w; x += 8) {
        const __m128i pa = _mm_maddubs_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a + 2 * x)), ones);
        const __m128i pb = _mm_maddubs_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(b + 2 * x)), ones);
        const __m128i m = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(pa, pb), two), 2);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(o + x), _mm_packus_epi16(m, m));
    }
    for (; x < w; ++x)
        o[x] = (uint8_t)((a[2 * x] + a[2 * x + 1] + b[2 * x] + b[2 * x + 1] + 2) / 4);
}

// The halving of s into d, its histogram counted as its rows are made
// (nearly every level made is asked for its histogram: the thresholds of
// each level are cut at its ranks).
void halve(const GreyLevel& s, GreyLevel& d)
{
    static const bool avx2 = __builtin_cpu_supports("avx2");
    d.W = s.W / 2;
    d.H = s.H / 2;
    d.grey.resize((size_t)d.W * d.H);
    d.counts = Histogram{};
    const uint8_t* const in = s.grey.data();
    uint8_t* const out = d.grey.data();
    std::mutex lock;
    inRows(d.W, d.H, [&](int first, int end) {
        BandCounts local;
        for (int y = first; y < end; ++y) {
            const uint8_t* __restrict a = in + (size_t)(2 * y) * s.W;
            const uint8_t* __restrict b = a + s.W;
            uint8_t* __restrict o = out + (size_t)y * d.W;
            if (avx2) {
                halveRowWide(a, b, o, d.W);
            } else {
                for (int x = 0; x < d.W; ++x)
                    o[x] = (uint8_t)((a[2 * x] + a[2 * x + 1] + b[2 * x] + b[2 * x + 1] + 2) / 4);
            }
            local.row(o, d.W);
        }
        local.into(d.counts, lock);
    });
    d.counts.sumUp();
    d.counted = true;
}

// What the checks and translations made of a picture that stays as it is
// (see MP_AlignSteadyReference), read through its curve (null: as it is):
// the levels of each channel it was compared by, each the next halving, and
// their histograms, made when first asked.
struct SteadyReference {
    const unsigned short* image = nullptr;
    const uint16_t* curve = nullptr;
    int W = 0, H = 0;
    SteadyReference* previous = nullptr;
    std::deque<GreyLevel> levels[kKinds];  // a level asked for stays where it is while more are made
    std::vector<Histogram> histograms[kKinds];
    std::vector<Histogram> sampled;  // sampleChannels of the picture (kChannels), once made
    // The searches' luminance histogram and bins of the picture (see
    // keptHistogramOf), and the curve and weights they were made with.
    struct Luminance {
        const uint16_t* curve = nullptr;
        float weights[3] = {};
        bool same(const uint16_t* c, const float (&w)[3]) const
        {
            return curve == c && weights[0] == w[0] && weights[1] == w[1] && weights[2] == w[2];
        }
    };
    std::unique_ptr<LumHistogram> luminanceHistogram;
    Luminance histogramMadeWith;
    std::shared_ptr<void> tiles;  // see keptTilesOf
    std::shared_ptr<void> fitPlanes;  // see keptFitPlanesOf
    UnfilledVector<uint16_t> bins;
    Luminance binsMadeWith;

    // Level k of channel c, halved down from the picture as the translation does.
    const GreyLevel& level(size_t k, Channel c)
    {
        std::deque<GreyLevel>& of = levels[c];
        if (of.empty()) {
            of.emplace_back();
            of[0].W = W;
            of[0].H = H;
            channelGreyOf(image, curve, W, H, c, of[0].grey, of[0].counts);
            of[0].counted = true;
        }
        while (of.size() <= k) {
            of.emplace_back();
            halve(of[of.size() - 2], of.back());
        }
        return of[k];
    }
    const Histogram& histogram(size_t k, Channel c)
    {
        std::vector<Histogram>& of = histograms[c];
        while (of.size() <= k) {
            of.push_back(histogramOf(level(of.size(), c)));
        }
        return of[k];
    }
};
thread_local SteadyReference* s_steady = nullptr;

// The scope holding image as a w x h picture read through curve (null: as
// it is), or null.
SteadyReference* steadyFor(const unsigned short* image, const uint16_t* curve, int W, int H)
{
    for (SteadyReference* s = s_steady; s; s = s->previous)
        if (s->image == image && s->curve == curve && s->W == W && s->H == H)
            return s;
    return nullptr;
}

// The scope holding image as a w x h picture, read through any curve; null
// where none does.
SteadyReference* steadyHolding(const unsigned short* image, int W, int H)
{
    for (SteadyReference* s = s_steady; s; s = s->previous)
        if (s->image == image && s->W == W && s->H == H)
            return s;
    return nullptr;
}

// What the searches read a picture with: its curve and the luminance weights.
SteadyReference::Luminance luminanceNow(const unsigned short* image)
{
    SteadyReference::Luminance now;
    now.curve = MP_AlignCurveOf(image);
    MP_UI_GetLuminanzConvRGB(&now.weights[0], &now.weights[1], &now.weights[2]);
    return now;
}

}  // namespace

namespace mp_align {

const LumHistogram* keptHistogramOf(const unsigned short* image, int width, int height)
{
    SteadyReference* s = steadyHolding(image, width, height);
    if (!s)
        return nullptr;
    const SteadyReference::Luminance now = luminanceNow(image);
    if (!s->luminanceHistogram || !s->histogramMadeWith.same(now.curve, now.weights)) {
        if (!s->luminanceHistogram)
            s->luminanceHistogram.reset(new (std::nothrow) LumHistogram);
        if (!s->luminanceHistogram)
            return nullptr;
        histogramOf(image, width, height, *s->luminanceHistogram);
        s->histogramMadeWith = now;
    }
    return s->luminanceHistogram.get();
}

const uint16_t* keptBinsOf(const unsigned short* image, int width, int height)
{
    SteadyReference* s = steadyHolding(image, width, height);
    if (!s)
        return nullptr;
    const SteadyReference::Luminance now = luminanceNow(image);
    const size_t n = (size_t)width * (size_t)height;
    if (s->bins.size() != n || !s->binsMadeWith.same(now.curve, now.weights)) {
        try {
            s->bins.resize(n);
        } catch (const std::bad_alloc&) {
            s->bins = UnfilledVector<uint16_t>();
            return nullptr;
        }
        binsOf(image, s->bins.data(), width, height);
        s->binsMadeWith = now;
    }
    return s->bins.data();
}

}  // namespace mp_align

namespace {

const Histogram* steadySampledChannels(const unsigned short* picture, const uint16_t* curve, int W, int H)
{
    SteadyReference* s = steadyFor(picture, curve, W, H);
    if (!s)
        return nullptr;
    if (s->sampled.empty()) {
        std::vector<Histogram> made(kChannels);
        const SampledSide side{picture, curve, made.data()};
        sampleChannels(&side, 1, W, H);
        s->sampled = std::move(made);
    }
    return s->sampled.data();
}

// A picture that holds another moved by whole pixels (see
// MP_AlignShiftedScope).
struct ShiftedNote {
    const unsigned short* picture = nullptr;
    const unsigned short* from = nullptr;
    int dx = 0, dy = 0, W = 0, H = 0;
    ShiftedNote* previous = nullptr;
};
thread_local ShiftedNote* s_shifted = nullptr;

const ShiftedNote* shiftedFor(const unsigned short* picture, int W, int H)
{
    for (const ShiftedNote* n = s_shifted; n; n = n->previous)
        if (n->picture == picture && n->W == W && n->H == H)
            return n;
    return nullptr;
}

// A picture of C values a pixel moved by whole pixels in row bands: out
// (x, y) = in (x + dx, y + dy), clamped to the picture, so the edges repeat.
// Columns whose source lies inside the row are one run; those left and
// right of it repeat the row's first and last pixel.
template <class T, int C>
void movedPixels(const T* in, T* out, int W, int H, int dx, int dy)
{
    const int inFrom = std::clamp(-dx, 0, W), inTo = std::clamp(W - dx, inFrom, W);
    inRows((int64_t)W * C, H, [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            const T* src = in + (size_t)std::clamp(y + dy, 0, H - 1) * W * C;
            T* dst = out + (size_t)y * W * C;
            for (int x = 0; x < inFrom; ++x)
                std::copy_n(src, C, dst + (size_t)x * C);
            if (inTo > inFrom)
                std::memcpy(dst + (size_t)inFrom * C, src + (size_t)(inFrom + dx) * C,
                            (size_t)(inTo - inFrom) * C * sizeof(T));
            for (int x = inTo; x < W; ++x)
                std::copy_n(src + (size_t)(W - 1) * C, C, dst + (size_t)x * C);
        }
    });
}

// A level moved as MP_UI_shiftPicture moves the picture. A level is a
// function of each pixel alone, so this is the moved picture's level.
void shiftedLevel(const GreyLevel& in, int dx, int dy, GreyLevel& out)
{
    out.W = in.W;
    out.H = in.H;
    out.grey.resize((size_t)in.W * in.H);
    out.counted = false;
    movedPixels<uint8_t, 1>(in.grey.data(), out.grey.data(), in.W, in.H, dx, dy);
}

// A picture's levels of channel c read through curve (null: as it is), the
// first the picture itself and each further one the halving of the one
// before, and their histograms: kept by a scope holding the picture, else
// made here (the first moved from what a scope keeps of the picture it was
// moved from, where one says so).
struct Levels {
    Levels(const unsigned short* image, const uint16_t* curve, int W, int H, Channel c)
        : channel(c), steady(steadyFor(image, curve, W, H))
    {
        if (steady) {
            at.push_back(&steady->level(0, c));
            return;
        }
        own.emplace_back();
        own.back().W = W;
        own.back().H = H;
        const ShiftedNote* note = shiftedFor(image, W, H);
        if (SteadyReference* from = note ? steadyFor(note->from, curve, W, H) : nullptr) {
            shiftedLevel(from->level(0, c), note->dx, note->dy, own.back());
        } else {
            channelGreyOf(image, curve, W, H, c, own.back().grey, own.back().counts);
            own.back().counted = true;
        }
        at.push_back(&own.back());
    }
    // One more level, the halving of the last.
    void halveOnce()
    {
        if (steady) {
            at.push_back(&steady->level(at.size(), channel));
            return;
        }
        own.emplace_back();
        halve(*at.back(), own.back());
        at.push_back(&own.back());
    }
    Histogram histogram(size_t k) const
    {
        return steady ? steady->histogram(k, channel) : histogramOf(*at[k]);
    }
    const Channel channel;
    SteadyReference* const steady;
    std::deque<GreyLevel> own;         // a level made stays where it is while more are made
    std::vector<const GreyLevel*> at;  // the levels, kept or own
};

// The levels of the channel a translation compares the two pictures by
// (see channelFor): the reference's and the image's read through toShot.
struct Pyramids {
    // With a kind (see Channel) below kKinds, both are read by it instead.
    Pyramids(const unsigned short* reference, const unsigned short* image, const uint16_t* toShot, int W, int H,
             Channel kind = kKinds)
        : channel(kind < kKinds ? kind : channelFor(reference, image, toShot, W, H)),
          ofReference(reference, nullptr, W, H, channel),
          ofFrame(image, toShot, W, H, channel)
    {
    }
    const Channel channel;
    // Halves both down to `levels` levels, or until a side of the last is
    // below 32 pixels.
    void halveTo(int levels)
    {
        while ((int)frame.size() < levels && frame.back()->W >= 32 && frame.back()->H >= 32) {
            ofFrame.halveOnce();
            ofReference.halveOnce();
        }
    }
    const GreyLevel& reference(int k) const { return *ofReference.at[(size_t)k]; }
    Histogram referenceHistogram(int k) const { return ofReference.histogram((size_t)k); }
    Histogram frameHistogram(int k) const { return ofFrame.histogram((size_t)k); }
    Levels ofReference, ofFrame;
    const std::vector<const GreyLevel*>& frame = ofFrame.at;  // the image's levels
};

// Mismatches and samples of the candidate's bitmap moved by each of the
// offsets against the reference's, where both count: candidate (x + dx,
// y + dy) under reference (x, y). All offsets in one pass over the rows, so
// that a row of the reference is read once for all of them (whole counts:
// the same sums as one pass per offset).
struct Tally {
    int64_t mismatches = 0, counted = 0;
};
std::vector<Tally> mismatches(const Bytes& ref, const Bytes& cand, int W, int H,
                              const std::vector<std::pair<int, int>>& offsets, int count)
{
    std::vector<Tally> total(offsets.size());
    unsigned mask = 0;
    for (int k = 0; k < count; ++k)
        mask |= 1u << (2 * k);
    const int counted = (int)setBits(mask);
    // Eight samples at a time, in a word: the left-out bits shifted onto
    // the above bits stay within their byte (the mask keeps the even bits).
    const uint64_t mask8 = 0x0101010101010101ull * mask;
    std::mutex lock;
    inRows((int64_t)W * (int64_t)offsets.size(), H, [&](int first, int end) {
        std::vector<Tally> local(offsets.size());
        for (size_t o = 0; o < offsets.size(); ++o) {
            const int dx = offsets[o].first, dy = offsets[o].second;
            const int x0 = std::max(0, -dx), x1 = std::min(W, W - dx);
            const int y0 = std::max({0, -dy, first}), y1 = std::min({H, H - dy, end});
            Tally& t = local[o];
            for (int y = y0; y < y1 && x0 < x1; ++y) {
                const uint8_t* r = ref.data() + (size_t)y * W;
                const uint8_t* c = cand.data() + (size_t)(y + dy) * W + dx;
                // Per threshold k: bit 2k above it, bit 2k + 1 left out; a
                // sample counts where neither picture leaves it out, and
                // mismatches where their above bits differ.
                const size_t n8 = (size_t)(x1 - x0) / 8;
                WordTally words;
                wordTallies(r + x0, c + x0, n8, mask8, words);
                for (int x = x0 + 8 * (int)n8; x < x1; ++x)
                    tallyWord<false>(r[x], c[x], mask8, words);
                t.counted += (int64_t)(x1 - x0) * counted - words.out;
                t.mismatches += words.mismatches;
            }
        }
        std::lock_guard<std::mutex> hold(lock);
        for (size_t o = 0; o < offsets.size(); ++o) {
            total[o].mismatches += local[o].mismatches;
            total[o].counted += local[o].counted;
        }
    });
    return total;
}

// ---- a frame nearly all clipped or crushed ------------------------------------------------
// A frame that shares too few levels with the master for any cut at one rank
// of both still shows where the darkest of the scene lies (nearly white) or
// the brightest (nearly black): its few pixels holding detail. The master
// shows those parts below its median (or above it). Each such frame pixel
// then says whether it lies where the master is dark (bright), the measure
// of the threshold-bitmap method for a frame whose median is clipped.
// Marks: bit 0 the frame holds detail there, bit 1 left out.
constexpr uint8_t kMarked = 1, kUnmarked = 0, kOut = 2;

// Which side a frame's detail lies on: +1 nearly all clipped (its detail is
// the scene's darkest), -1 nearly all crushed, 0 neither or too little left.
int strayDetailSide(const Histogram& h)
{
    const double clipped = 1.0 - shareAtMost(h, kClipped - 1), crushed = shareAtMost(h, kCrushed);
    const double detail = 1.0 - clipped - crushed;
    if (detail < kLeastStrayDetail)
        return 0;
    return clipped >= crushed ? 1 : -1;
}

// The frame's marks: its pixels holding detail, away from the band next to
// the clipped (crushed) levels, against the rest; the master's: 1 where it
// is bright (side +1) or dark (side -1), beyond the band about its median.
// Both marks depend on a pixel's grey alone: each is read through a table
// of the 256 greys (see bitsThrough) rather than tested pixel by pixel.
struct MarkTable {
    uint8_t of[256];
};
MarkTable strayFrameMarks(int side)
{
    MarkTable t;
    for (int v = 0; v < 256; ++v) {
        const bool near = side > 0 ? v >= kClipped - kBand : v <= kCrushed + kBand;
        const bool detail = v > kCrushed + (side < 0 ? kBand : 0) && v < kClipped - (side > 0 ? kBand : 0);
        t.of[v] = detail ? kMarked : near ? kUnmarked : kOut;
    }
    return t;
}
MarkTable strayMasterMarks(const Histogram& h, int side)
{
    const int median = levelAtRank(h, 0.5);
    MarkTable t;
    for (int v = 0; v < 256; ++v)
        t.of[v] = std::abs(v - median) <= kBand ? kOut : ((v > median) == (side > 0) ? kMarked : kUnmarked);
    return t;
}
void strayMarksOf(const Bytes& grey, int W, int H, int side, Bytes& marks)
{
    bitsThrough(grey, W, H, strayFrameMarks(side).of, marks);
}
void strayMasterOf(const Bytes& grey, const Histogram& h, int W, int H, int side,
                   Bytes& marks)
{
    bitsThrough(grey, W, H, strayMasterMarks(h, side).of, marks);
}

// The frame's pixels holding detail (those whose grey marks takes as
// marked), by position.
struct StrayPixels {
    std::vector<int> x, y;
};
// Where the levels marks takes as marked are all those from lo to hi (a
// frame's pixels holding detail are): true, with lo and hi.
bool markedRange(const MarkTable& marks, int& lo, int& hi)
{
    lo = 256;
    hi = -1;
    for (int v = 0; v < 256; ++v)
        if (marks.of[v] == kMarked) {
            lo = std::min(lo, v);
            hi = v;
        }
    for (int v = lo; v <= hi; ++v)
        if (marks.of[v] != kMarked)
            return false;
    return true;
}

// The marked pixels of a row whose marked levels run from lo to hi, in the
// order of the row: thirty-two compared at a time, the few found taken bit
// by bit. Returns where it stopped.
__attribute__((target("avx2"))) int markedInRowWide(const uint8_t* g, int W, int lo, int hi, int y, StrayPixels& p)
{
    const __m256i least = _mm256_set1_epi8((char)lo), most = _mm256_set1_epi8((char)hi);
    int x = 0;
    for (; x + 32 <= W; x += 32) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(g + x));
        const __m256i in = _mm256_and_si256(_mm256_cmpeq_epi8(_mm256_max_epu8(v, least), v),
                                            _mm256_cmpeq_epi8(_mm256_min_epu8(v, most), v));
        for (unsigned m = (unsigned)_mm256_movemask_epi8(in); m != 0; m &= m - 1) {
            p.x.push_back(x + __builtin_ctz(m));
            p.y.push_back(y);
        }
    }
    return x;
}

StrayPixels strayPixelsOf(const Bytes& grey, const MarkTable& marks, int W, int H)
{
    static const bool avx2 = __builtin_cpu_supports("avx2");
    int lo = 0, hi = -1;
    const bool wide = avx2 && markedRange(marks, lo, hi) && lo <= hi;
    // Gathered band by band, then joined in the order of the rows.
    std::vector<std::pair<int, StrayPixels>> bands;
    std::mutex lock;
    inRows(W, H, [&](int first, int end) {
        StrayPixels p;
        for (int y = first; y < end; ++y) {
            const uint8_t* g = grey.data() + (size_t)y * W;
            for (int x = wide ? markedInRowWide(g, W, lo, hi, y, p) : 0; x < W; ++x)
                if (marks.of[g[x]] == kMarked) {
                    p.x.push_back(x);
                    p.y.push_back(y);
                }
        }
        std::lock_guard<std::mutex> hold(lock);
        bands.emplace_back(first, std::move(p));
    });
    std::sort(bands.begin(), bands.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    StrayPixels all;
    // Joined into room taken once: grown band by band, the join took
    // fresh pages on this thread alone while the band threads waited.
    size_t count = 0;
    for (const auto& band : bands)
        count += band.second.x.size();
    all.x.reserve(count);
    all.y.reserve(count);
    for (const auto& band : bands) {
        all.x.insert(all.x.end(), band.second.x.begin(), band.second.x.end());
        all.y.insert(all.y.end(), band.second.y.begin(), band.second.y.end());
    }
    return all;
}

// The master's marks (its greys read through marks) inside a border as
// wide as the farthest move tried, and each of the frame's pixels holding
// detail by its place there (see strayMismatches): a pixel moved by any
// move up to the border lands inside, on the border where it leaves the
// picture, which counts nothing, as the master's left-out pixels count
// nothing. A move then reads one byte a pixel without a test; with the
// tests of the picture's edges and of the mark, which the processor cannot
// foresee, it was the largest single cost of aligning a bracket's nearly
// white frames. kRowSlack bytes after the copy let strayRowTalliesWide
// read whole vectors.
constexpr size_t kRowSlack = 32;
struct PaddedStray {
    // 0 left out (or beyond the picture), 1 counted, 3 counted and marked.
    UnfilledVector<uint8_t> marks;
    UnfilledVector<int64_t> at;  // every element written by the bands
    int64_t stride = 0;
    int border = 0;
};
PaddedStray paddedStray(const Bytes& master, const MarkTable& marks, const StrayPixels& frame, int W, int H,
                        int border)
{
    uint8_t padded[256];
    for (int v = 0; v < 256; ++v)
        padded[v] = marks.of[v] == kOut ? 0 : marks.of[v] == kMarked ? 3 : 1;
    const TableSteps paddedSteps(padded);
    PaddedStray p;
    p.border = border;
    p.stride = (int64_t)W + 2 * border;
    const size_t size = (size_t)(p.stride * ((int64_t)H + 2 * border)) + kRowSlack;
    p.marks.resize(size);
    uint8_t* const out = p.marks.data();
    // The border's rows and columns, and the slack, are left out: written
    // by the band of the rows beside them.
    if (H < 1)
        std::fill_n(out, size, uint8_t(0));
    inRows(W, H, [&](int first, int end) {
        if (first == 0)
            std::fill_n(out, (size_t)((int64_t)border * p.stride), uint8_t(0));
        if (end == H) {
            const size_t from = (size_t)(((int64_t)H + border) * p.stride);
            std::fill_n(out + from, size - from, uint8_t(0));
        }
        for (int y = first; y < end; ++y) {
            uint8_t* row = out + (size_t)(((int64_t)y + border) * p.stride);
            std::fill_n(row, (size_t)border, uint8_t(0));
            row += border;
            lookUp(master.data() + (size_t)y * W, row, (size_t)W, padded, paddedSteps);
            std::fill_n(row + W, (size_t)border, uint8_t(0));
        }
    });
    p.at.resize(frame.x.size());
    inRows(1, (int)frame.x.size(), [&](int first, int end) {
        for (int k = first; k < end; ++k)
            p.at[(size_t)k] = ((int64_t)frame.y[(size_t)k] + border) * p.stride + frame.x[(size_t)k] + border;
    });
    return p;
}

// Of the frame's pixels holding detail moved by (dx, dy) (frame (x + dx,
// y + dy) onto master (x, y)) that the master counts: how many lie where the
// master is marked (the wrong side of its median), and how many in all. The
// move lies within the border.
Tally strayMismatches(const PaddedStray& p, int dx, int dy)
{
    const int64_t move = (int64_t)dy * p.stride + dx;
    const uint8_t* marks = p.marks.data();
    int64_t counted = 0, marked = 0;
    for (const int64_t at : p.at) {
        const uint8_t v = marks[at - move];
        counted += v & 1;
        marked += v >> 1;
    }
    return Tally{marked, counted};
}

// The tallies of a whole row of moves at once: dy, and dx from dxLow on,
// `count` of them (out[i] for dxLow + i). For each pixel the bytes of all
// those moves lie side by side in the padded copy (the farthest move's
// first), so a pixel adds one vector of them to each lane's sums instead
// of reading them one move at a time. The sums count the same bytes, so
// the tallies are those of strayMismatches to the last one.
constexpr int kMostRowMoves = 128;
__attribute__((target("avx2"))) void strayRowTalliesWide(const PaddedStray& p, int dy, int dxLow, int count,
                                                         Tally* out)
{
    const int chunks = (count + 31) / 32;
    const int64_t shift = (int64_t)dy * p.stride + dxLow + count - 1;
    const uint8_t* marks = p.marks.data();
    const __m256i one = _mm256_set1_epi8(1);
    // Marks are 0, 1 or 3: a lane adds its byte (counted plus twice marked)
    // and its lowest bit (counted), in bytes for 64 pixels (at most 192),
    // then in 16 bits for 256 of those (at most 49,152), then in 64.
    alignas(32) uint8_t bytesAll[kMostRowMoves], bytesCounted[kMostRowMoves];
    uint16_t wideAll[kMostRowMoves] = {}, wideCounted[kMostRowMoves] = {};
    int64_t all[kMostRowMoves] = {}, counted[kMostRowMoves] = {};
    const int lanes = chunks * 32;
    const size_t n = p.at.size();
    int batches = 0;
    for (size_t first = 0; first < n; first += 64) {
        const size_t end = std::min(n, first + 64);
        for (int c = 0; c < chunks; ++c) {
            __m256i a = _mm256_setzero_si256(), k = a;
            const uint8_t* from = marks - shift + 32 * c;
            for (size_t i = first; i < end; ++i) {
                const __m256i m = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + p.at[i]));
                a = _mm256_add_epi8(a, m);
                k = _mm256_add_epi8(k, _mm256_and_si256(m, one));
            }
            _mm256_store_si256(reinterpret_cast<__m256i*>(bytesAll + 32 * c), a);
            _mm256_store_si256(reinterpret_cast<__m256i*>(bytesCounted + 32 * c), k);
        }
        for (int j = 0; j < lanes; ++j) {
            wideAll[j] = (uint16_t)(wideAll[j] + bytesAll[j]);
            wideCounted[j] = (uint16_t)(wideCounted[j] + bytesCounted[j]);
        }
        if (++batches == 256 || end == n) {
            for (int j = 0; j < lanes; ++j) {
                all[j] += wideAll[j];
                counted[j] += wideCounted[j];
                wideAll[j] = wideCounted[j] = 0;
            }
            batches = 0;
        }
    }
    // Lane j holds the move dxLow + count - 1 - j.
    for (int i = 0; i < count; ++i) {
        const int j = count - 1 - i;
        out[i] = Tally{(all[j] - counted[j]) / 2, counted[j]};
    }
}

// The tables of the cover's masks, 1 where a grey counts: the frame's
// unclipped (uncrushed) levels, by its histogram hf, and the master's
// darkest (brightest) of the same share, by its histogram hm.
struct CoverTables {
    uint8_t toMaster[256], toFrame[256];
};
CoverTables coverTablesOf(const Histogram& hm, const Histogram& hf, int side)
{
    const double share = side > 0 ? shareAtMost(hf, kClipped - 1) : 1.0 - shareAtMost(hf, kCrushed);
    const int level = levelAtRank(hm, side > 0 ? share : 1.0 - share);
    CoverTables t;
    for (int v = 0; v < 256; ++v) {
        t.toMaster[v] = side > 0 ? v <= level : v > level;
        t.toFrame[v] = side > 0 ? v < kClipped : v > kCrushed;
    }
    return t;
}

// The frame's unclipped (uncrushed) pixels and the master's darkest
// (brightest) pixels of the same share, as 0/1 masks.
void strayCoverOf(const Bytes& master, const Histogram& hm, const Bytes& frame, int W, int H, int side,
                  Bytes& rm, Bytes& fm)
{
    const CoverTables t = coverTablesOf(hm, histogramOf(frame, W, H), side);
    const BitsJob jobs[2] = {{&master, t.toMaster, &rm}, {&frame, t.toFrame, &fm}};
    bitsThroughAll(jobs, 2, W, H);
}

// Pixels where the two masks differ with the frame moved by (dx, dy), on
// the part every offset up to reach leaves inside both (so that each offset
// counts the same pixels).
int64_t coverMismatches(const Bytes& rm, const Bytes& fm, int W, int H, int dx, int dy,
                        int reach)
{
    const int m = reach + 1;
    if (W <= 2 * m)
        return 0;
    int64_t total = 0;
    std::mutex lock;
    inBands(std::max(0, H - 2 * m), [&](int first, int end) {
        int64_t n = 0;
        for (int y = m + first; y < m + end; ++y) {
            const uint8_t* r = rm.data() + (size_t)y * W;
            const uint8_t* f = fm.data() + (size_t)(y + dy) * W + dx;
            for (int x = m; x < W - m; ++x)
                n += r[x] != f[x];
        }
        std::lock_guard<std::mutex> hold(lock);
        total += n;
    });
    return total;
}

int judged(const std::vector<Duel>& tiles, MP_AlignCheck& c);
int strayCheck(const Bytes& gr, const Histogram& hr, const Bytes& gs,
               const Bytes& gp, const Histogram& hs, int W, int H, int x0, int y0, int x1, int y1,
               MP_AlignCheck& c);

}  // namespace

namespace {

// Whether nine tenths of a frame or more are clipped or crushed.
bool nearlyAllOneSide(const Histogram& h)
{
    const double clipped = 1.0 - shareAtMost(h, kClipped - 1), crushed = shareAtMost(h, kCrushed);
    return std::max(clipped, crushed) >= kNearlyAllOneSide;
}

int thresholdCheck(const Levels& ofReference, const Levels& ofShot, const Levels& ofPlaced, size_t k, int W, int H,
                   int x0, int y0, int x1, int y1, MP_AlignCheck& c);

// A check made on the pictures halved, its counts weighed four times, as the
// pixels each halved one stands for.
void weighAsHalved(MP_AlignCheck& c)
{
    for (int t = 0; t < kTiles * kTiles; ++t) {
        c.wins[t] *= 4;
        c.losses[t] *= 4;
        c.samples[t] *= 4;
    }
    c.totalWins *= 4;
    c.totalLosses *= 4;
    c.totalSamples *= 4;
    c.halved = true;
}

// How checkPlacementOf weighs a placement: by the whole check (see
// MP_UI_checkPlacement), by where the frame's pixels holding detail fall
// alone, for a frame nearly all clipped or crushed only, or on the pictures
// halved alone (see MP_UI_checkPlacementHalved).
enum class CheckBy { Whole, StrayOnly, HalvedOnly };

// The check (see MP_UI_checkPlacement), weighed as by says.
int checkPlacementOf(const unsigned short* reference, const unsigned short* shot, const unsigned short* placed,
                     const uint16_t* toShot, int W, int H, int x0, int y0, int x1, int y1, MP_AlignCheck* check,
                     CheckBy by)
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
    const Channel channel = channelFor(reference, shot, toShot, W, H);
    Levels ofReference(reference, nullptr, W, H, channel), ofShot(shot, toShot, W, H, channel),
        ofPlaced(placed, toShot, W, H, channel);
    if (by == CheckBy::HalvedOnly) {
        if (W / 2 < kTiles || H / 2 < kTiles)
            return MP_ALIGN_NOIMAGE;
        ofReference.halveOnce();
        ofShot.halveOnce();
        ofPlaced.halveOnce();
        // Only halved pixels wholly within the content count.
        const int code = thresholdCheck(ofReference, ofShot, ofPlaced, 1, W / 2, H / 2, (x0 + 1) / 2, (y0 + 1) / 2,
                                        x1 / 2, y1 / 2, c);
        if (code != MP_ALIGN_OK)
            return code;
        weighAsHalved(c);
        c.better = !c.stray && c.tilesWorse == 0 && clear(Duel{c.totalWins, c.totalLosses, c.totalSamples});
        return MP_ALIGN_OK;
    }
    if (by == CheckBy::StrayOnly) {
        const Histogram hs = ofShot.histogram(0);
        return nearlyAllOneSide(hs) ? strayCheck(ofReference.at[0]->grey, ofReference.histogram(0),
                                                 ofShot.at[0]->grey, ofPlaced.at[0]->grey, hs, W, H, x0, y0, x1,
                                                 y1, c)
                                    : MP_ALIGN_NOINFORMATION;
    }
    const int code = thresholdCheck(ofReference, ofShot, ofPlaced, 0, W, H, x0, y0, x1, y1, c);
    // A noisy frame (a small sensor at a high ISO, a dark exposure brought
    // up) scatters its bitmaps' contours: where the whole picture agrees
    // clearly better placed, the tiles where only noise and a smooth
    // gradient change can read clearly worse, and the placement is refused
    // where it is right. The mean of 2 x 2 pixels halves that noise and
    // keeps every contour a move of pixels shifts: where the full-size
    // bitmaps find the whole clearly better but not the tiles, the halved
    // ones judge, their counts weighed as the four pixels each stands for.
    // Only where the bitmaps count a good part of the picture: the tiles of
    // a mostly clipped frame disagree along its clipped outline, which a
    // move one repeat of the scene aside (shelves, windows) follows at any
    // size, not by noise.
    const double counted = c.thresholds > 0 && x1 > x0 && y1 > y0
                               ? (double)c.totalSamples / ((double)(x1 - x0) * (double)(y1 - y0) * c.thresholds)
                               : 0.0;
    if (code != MP_ALIGN_OK || c.better || c.stray || !clear(Duel{c.totalWins, c.totalLosses, c.totalSamples}) ||
        counted < kLeastCountedForHalved || W / 2 < kTiles || H / 2 < kTiles)
        return code;
    ofReference.halveOnce();
    ofShot.halveOnce();
    ofPlaced.halveOnce();
    MP_AlignCheck halved;
    // Only halved pixels wholly within the content count.
    if (thresholdCheck(ofReference, ofShot, ofPlaced, 1, W / 2, H / 2, (x0 + 1) / 2, (y0 + 1) / 2, x1 / 2, y1 / 2,
                       halved) != MP_ALIGN_OK ||
        !halved.better || halved.stray)
        return code;
    weighAsHalved(halved);
    c = halved;
    return MP_ALIGN_OK;
}

// The check by threshold bitmaps on level k of the three pictures' levels
// (W x H there, the rectangle in that level's pixels); where they share no
// rank with detail, by a nearly white or black frame's pixels holding
// detail.
int thresholdCheck(const Levels& ofReference, const Levels& ofShot, const Levels& ofPlaced, size_t k, int W, int H,
                   int x0, int y0, int x1, int y1, MP_AlignCheck& c)
{
    c = MP_AlignCheck();
    x0 = std::clamp(x0, 0, W);
    x1 = std::clamp(x1, x0, W);
    y0 = std::clamp(y0, 0, H);
    y1 = std::clamp(y1, y0, H);
    const Bytes &gr = ofReference.at[k]->grey, &gs = ofShot.at[k]->grey, &gp = ofPlaced.at[k]->grey;
    const Histogram hr = ofReference.histogram(k), hs = ofShot.histogram(k);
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
        return strayCheck(gr, hr, gs, gp, hs, W, H, x0, y0, x1, y1, c);
    // The frame moved is the same picture: its thresholds are the ones cut
    // where it was.
    Bytes br, bs, bp;
    uint8_t toReference[256], toFrame[256];
    multiBitsTable(tr, toReference);
    multiBitsTable(ts, toFrame);
    const BitsJob jobs[3] = {{&gr, toReference, &br}, {&gs, toFrame, &bs}, {&gp, toFrame, &bp}};
    bitsThroughAll(jobs, 3, W, H);
    const int count = (int)tr.size();
    c.thresholds = count;
    // Per threshold k, bit 2k above it and bit 2k + 1 left out: a sample
    // counts where none of the three leaves it out; the placement wins it
    // where only it agrees with the master, loses it where only the frame
    // where it was does. Eight pixels at a time in a word (the left-out bits
    // shifted onto the above bits stay within their byte).
    unsigned mask = 0;
    for (int k = 0; k < count; ++k)
        mask |= 1u << (2 * k);
    const uint64_t mask8 = 0x0101010101010101ull * mask;
    const std::vector<Duel> tiles = tileDuels(W, H, x0, y0, x1, y1, [&](size_t i, size_t n, Duel& d) {
        const size_t n8 = n / 8;
        duelWords(br.data() + i, bp.data() + i, bs.data() + i, n8, mask8, d);
        for (size_t j = 8 * n8; j < n; ++j)
            duelWord<false>(br[i + j], bp[i + j], bs[i + j], mask8, d);
    });
    return judged(tiles, c);
}

}  // namespace

int MP_UI_checkPlacement(const unsigned short* reference, const unsigned short* shot, const unsigned short* placed,
                         const uint16_t* toShot, int W, int H, int x0, int y0, int x1, int y1,
                         MP_AlignCheck* check)
{
    return checkPlacementOf(reference, shot, placed, toShot, W, H, x0, y0, x1, y1, check, CheckBy::Whole);
}

int MP_UI_checkPlacementHalved(const unsigned short* reference, const unsigned short* shot,
                               const unsigned short* placed, const uint16_t* toShot, int W, int H, int x0, int y0,
                               int x1, int y1, MP_AlignCheck* check)
{
    return checkPlacementOf(reference, shot, placed, toShot, W, H, x0, y0, x1, y1, check, CheckBy::HalvedOnly);
}

namespace {

// The verdict of the tiles' duels (see MP_UI_checkPlacement).
int judged(const std::vector<Duel>& tiles, MP_AlignCheck& c)
{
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
    // levels fall inside the band) cannot tell one placement from the other,
    // unless every one of them agrees only placed and a part of the picture
    // clearly so: a dark frame of a smooth sky moves no more of its contours,
    // however far it is moved. Such few samples never weigh a placement back.
    const bool few = whole.wins + whole.losses < kLeastChanged;
    if (few && !(whole.losses == 0 && whole.wins >= kLeastOneSided))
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
    if (few && !c.better)
        return MP_ALIGN_NOINFORMATION;
    return MP_ALIGN_OK;
}

// The check of a nearly white or black frame by where its pixels holding
// detail fall on the master (see strayDetailSide): a sample is one such
// pixel of either copy, right where the master lies on its side of the
// median, wrong where on the other.
int strayCheck(const Bytes& gr, const Histogram& hr, const Bytes& gs,
               const Bytes& gp, const Histogram& hs, int W, int H, int x0, int y0, int x1, int y1,
               MP_AlignCheck& c)
{
    const int side = strayDetailSide(hs);
    if (side == 0)
        return MP_ALIGN_NOINFORMATION;
    Bytes m, ms, mp;
    strayMasterOf(gr, hr, W, H, side, m);
    strayMarksOf(gs, W, H, side, ms);
    strayMarksOf(gp, W, H, side, mp);
    c.thresholds = 1;
    c.stray = true;
    const std::vector<Duel> tiles = tileDuels(W, H, x0, y0, x1, y1, [&](size_t first, size_t n, Duel& d) {
        for (size_t i = first; i < first + n; ++i) {
            const uint8_t master = m[i];
            const bool s = ms[i] == kMarked, p = mp[i] == kMarked;
            if (master == kOut || !(s || p))
                continue;
            // +1 right, -1 wrong, 0 not a pixel with detail.
            const int right = master == kUnmarked ? 1 : -1;
            const int vs = s ? right : 0, vp = p ? right : 0;
            ++d.samples;
            d.wins += vp > vs;
            d.losses += vp < vs;
        }
    });
    return judged(tiles, c);
}

// Whether the shift a pyramid of that many levels found lies inside its
// reach: at the edge, where the bitmaps of a mostly clipped frame may have
// followed its clipped outline along a scene's repeats (shelves, windows),
// it may stand for one beyond it.
bool withinReach(int sx, int sy, int levels)
{
    const int reach = (1 << std::clamp(levels, 1, 30)) - 1;
    return std::max(std::abs(sx), std::abs(sy)) < reach;
}

}  // namespace

namespace {

// The whole-pixel shift of a nearly white (side +1) or black (side -1)
// frame by its pixels holding detail (see MP_UI_findShiftByThresholdBitmaps),
// into sx, sy; false where staying or the shift counts none of them.
bool strayShift(Pyramids& levelsOf, int side, int& sx, int& sy)
{
    const std::vector<const GreyLevel*>& c = levelsOf.frame;
    sx = sy = 0;
    // Its pixels holding detail are few, and a coarse level keeps too
    // few of them to start a search from: every offset the pyramid
    // reaches is tried on the level above the picture, then the pixel
    // about the best on the picture itself.
    const int top = std::min(1, (int)c.size() - 1);
    const int reach = (1 << ((int)c.size() - 1 - top)) * 2 - 1;
    for (int k = top; k >= 0; --k) {
        const GreyLevel& lr = levelsOf.reference(k);
        const GreyLevel& lc = *c[(size_t)k];
        // Counted once a level for its marks and, on the picture, its cover
        // (a master no scope keeps has its histogram counted at each ask).
        const Histogram masterHistogram = levelsOf.referenceHistogram(k);
        const MarkTable masterMarks = strayMasterMarks(masterHistogram, side);
        const StrayPixels pixels = strayPixelsOf(lc.grey, strayFrameMarks(side), lc.W, lc.H);
        const int around = k == top ? reach : 1;
        if (k != top) {
            sx *= 2;
            sy *= 2;
        }
        const int side2 = 2 * around + 1;
        std::vector<Tally> tallies((size_t)side2 * side2);
        const PaddedStray padded =
            paddedStray(lr.grey, masterMarks, pixels, lr.W, lr.H, std::max(std::abs(sx), std::abs(sy)) + around);
        // Every offset the pyramid reaches, a row of them a unit; about the
        // best on the picture, three by three, one offset a unit.
        static const bool avx2 = __builtin_cpu_supports("avx2");
        if (avx2 && side2 >= 8 && side2 <= kMostRowMoves) {
            inUnits(side2, [&](int first, int end) {
                for (int v = first; v < end; ++v)
                    strayRowTalliesWide(padded, sy - around + v, sx - around, side2,
                                        tallies.data() + (size_t)v * side2);
            });
        } else {
            inUnits(side2 * side2, [&](int first, int end) {
                for (int k = first; k < end; ++k) {
                    const int v = k / side2, u = k % side2;
                    tallies[(size_t)k] = strayMismatches(padded, sx - around + u, sy - around + v);
                }
            });
        }
        // The least share of mismatches; an offset counting fewer than
        // half the pixels of staying does not win.
        const int64_t middle = tallies[(size_t)around * side2 + around].counted;
        double best = 2.0;
        int bx = sx, by = sy;
        for (int v = 0; v < side2; ++v)
            for (int u = 0; u < side2; ++u) {
                const Tally& t = tallies[(size_t)v * side2 + u];
                if (t.counted == 0 || 2 * t.counted < middle)
                    continue;
                const double share = (double)t.mismatches / (double)t.counted;
                if (share < best) {
                    best = share;
                    bx = sx - around + u;
                    by = sy - around + v;
                }
            }
        // The frame's detail may fit inside the master's dark parts
        // at a few offsets alike, along a window or a street. Among
        // those about the least, the picture picks the one where the
        // frame's unclipped part covers the master's darkest pixels of
        // the same share best (brightest, for a nearly black frame).
        // Made once on the picture, for both uses below.
        Bytes rm, fm;
        bool covered = false;
        const auto cover = [&] {
            if (!std::exchange(covered, true))
                strayCoverOf(lr.grey, masterHistogram, lc.grey, lr.W, lr.H, side, rm, fm);
        };
        if (k == 0 && best <= 1.0) {
            const Tally& b = tallies[(size_t)(by - sy + around) * side2 + (bx - sx + around)];
            const double slack = 2.0 * std::sqrt((double)b.mismatches + 1.0);
            cover();
            int64_t fewest = -1;
            int cx = bx, cy = by;
            for (int v = 0; v < side2; ++v)
                for (int u = 0; u < side2; ++u) {
                    const Tally& t = tallies[(size_t)v * side2 + u];
                    if (t.counted == 0 || 2 * t.counted < middle ||
                        (double)t.mismatches > (double)b.mismatches + slack)
                        continue;
                    const int ox = sx - around + u, oy = sy - around + v;
                    const int64_t d =
                        coverMismatches(rm, fm, lr.W, lr.H, ox, oy, std::max(std::abs(sx), std::abs(sy)) + around);
                    if (fewest < 0 || d < fewest) {
                        fewest = d;
                        cx = ox;
                        cy = oy;
                    }
                }
            bx = cx;
            by = cy;
        }
        sx = bx;
        sy = by;
        // Staying must clearly put more of its detail on the wrong side:
        // a frame whose detail fits the master's parts where it is, as
        // well as a pixel or two away, stays.
        if (k == 0) {
            const Tally stay = strayMismatches(padded, 0, 0);
            const Tally moved = strayMismatches(padded, sx, sy);
            if (stay.counted == 0 || moved.counted == 0)
                return false;
            const double expected = (double)moved.mismatches * (double)stay.counted / (double)moved.counted;
            if ((double)stay.mismatches <
                2.0 * expected + kSigma * std::sqrt(kTogether * ((double)stay.mismatches + 1.0)))
                sx = sy = 0;
            // Detail that fits the master's dark half somewhere far off
            // may lie inside one wide dark part: the frame's unclipped
            // part must also cover the master's darkest pixels of its
            // share clearly better there than where it stands.
            if (sx != 0 || sy != 0) {
                cover();
                const int margin = std::max(std::abs(sx), std::abs(sy));
                const int64_t coverMoved = coverMismatches(rm, fm, lr.W, lr.H, sx, sy, margin);
                const int64_t coverStay = coverMismatches(rm, fm, lr.W, lr.H, 0, 0, margin);
                if ((double)coverMoved > kCoverGain * (double)coverStay)
                    sx = sy = 0;
            }
        }
    }
    return true;
}

// Zeroes the shift a finder answers, and whether it has pictures to search.
bool shiftable(const unsigned short* reference, const unsigned short* image, int W, int H, int levels, int* dx,
               int* dy)
{
    if (dx) *dx = 0;
    if (dy) *dy = 0;
    return reference && image && W >= 2 && H >= 2 && levels >= 1;
}

}  // namespace

bool MP_UI_findShiftByThresholdBitmaps(const unsigned short* reference, const unsigned short* image,
                                       const uint16_t* toShot, int W, int H, int levels, int* dx, int* dy,
                                       bool strayToo)
{
    if (!shiftable(reference, image, W, H, levels, dx, dy))
        return false;
    Pyramids levelsOf(reference, image, toShot, W, H);
    const std::vector<const GreyLevel*>& c = levelsOf.frame;
    const Histogram hr = levelsOf.referenceHistogram(0), hc = levelsOf.frameHistogram(0);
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
    // A nearly white or black frame is placed by its pixels holding detail.
    const int side = ranks.empty() && strayToo ? strayDetailSide(hc) : 0;
    if (ranks.empty() && side == 0)
        return false;
    levelsOf.halveTo(levels);
    int sx = 0, sy = 0;
    if (side != 0) {
        if (!strayShift(levelsOf, side, sx, sy))
            return false;
        if (dx) *dx = sx;
        if (dy) *dy = sy;
        // A frame nearly all clipped keeps a few pixels holding detail, which
        // fit some dark part of the master at the reach's edge as readily as
        // anywhere (a wholly white frame was taken 63 pixels up so, 55 off).
        return withinReach(sx, sy, (int)c.size());
    }
    Bytes br, bc;
    for (int k = (int)c.size() - 1; k >= 0; --k) {
        const GreyLevel& lr = levelsOf.reference(k);
        const GreyLevel& lc = *c[(size_t)k];
        // Each level cut at the same rank of its own histogram.
        const Histogram hlr = levelsOf.referenceHistogram(k), hlc = levelsOf.frameHistogram(k);
        std::vector<int> tr, tc;
        for (const double rank : ranks) {
            tr.push_back(levelAtRank(hlr, rank));
            tc.push_back(levelAtRank(hlc, rank));
        }
        uint8_t toReference[256], toFrame[256];
        multiBitsTable(tr, toReference);
        multiBitsTable(tc, toFrame);
        const BitsJob jobs[2] = {{&lr.grey, toReference, &br}, {&lc.grey, toFrame, &bc}};
        bitsThroughAll(jobs, 2, lr.W, lr.H);
        sx *= 2;
        sy *= 2;
        // The share of mismatches among the samples both count: a move
        // that slides one picture's detail onto the other's crushed or
        // clipped part leaves fewer samples to disagree, not fewer
        // disagreeing. An offset counting fewer than half the samples of
        // the middle one does not win.
        double best = 2.0;
        int bx = sx, by = sy;
        std::vector<std::pair<int, int>> around(9);
        for (int i = 0; i < 9; ++i)
            around[(size_t)i] = {sx + alternating(i % 3), sy + alternating(i / 3)};
        const std::vector<Tally> tallies = mismatches(br, bc, lr.W, lr.H, around, (int)ranks.size());
        const int64_t middle = tallies[0].counted;
        for (int i = 0; i < 9; ++i) {
            const int ox = around[(size_t)i].first, oy = around[(size_t)i].second;
            const Tally& t = tallies[(size_t)i];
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
    return withinReach(sx, sy, (int)c.size());
}

bool MP_UI_findShiftByStrayPixels(const unsigned short* reference, const unsigned short* image,
                                  const uint16_t* toShot, int W, int H, int levels, int* dx, int* dy)
{
    if (!shiftable(reference, image, W, H, levels, dx, dy))
        return false;
    Pyramids levelsOf(reference, image, toShot, W, H);
    const Histogram hc = levelsOf.frameHistogram(0);
    const int side = nearlyAllOneSide(hc) ? strayDetailSide(hc) : 0;
    if (side == 0)
        return false;
    levelsOf.halveTo(levels);
    int sx = 0, sy = 0;
    if (!strayShift(levelsOf, side, sx, sy))
        return false;
    if (dx) *dx = sx;
    if (dy) *dy = sy;
    return withinReach(sx, sy, (int)levelsOf.frame.size());
}

int MP_UI_checkPlacementByStrayPixels(const unsigned short* reference, const unsigned short* shot,
                                      const unsigned short* placed, const uint16_t* toShot, int W, int H, int x0,
                                      int y0, int x1, int y1, MP_AlignCheck* check)
{
    return checkPlacementOf(reference, shot, placed, toShot, W, H, x0, y0, x1, y1, check, CheckBy::StrayOnly);
}

namespace {

// The fewest pixels holding detail a nearly white or black frame must keep
// inside the part every offset leaves in the picture for their cover to
// place it, and the most of them counted (spread over all of them alike).
constexpr size_t kLeastCoverPixels = 256;
constexpr size_t kMostCoverPixels = 8192;
// The least share of them the best shift must lay on the reference's
// darkest (brightest) pixels of the same share.
constexpr double kLeastCoverShare = 0.2;
// How much more the best shift must cover than any shift more than
// kCoverPeakRadius pixels from it: a frame's detail gathered in dark parts
// covers much of them a few pixels either way, but less farther off.
constexpr double kCoverPeakGain = 1.03;
constexpr int kCoverPeakRadius = 8;

// The cover of one row of offsets: out[k] counts the pixels at whose
// positions (at) the mask, read from start + k on, is set (a mask of 0 and
// 1). In bytes for 255 pixels, then in 16 bits for 256 of those, then in
// 64, 32 offsets a lane; the mask must hold 31 bytes past the last read.
__attribute__((target("avx2"))) void coverRowWide(const uint8_t* mask, const std::vector<int>& at, int64_t start,
                                                  int span, int64_t* out)
{
    const int chunks = (span + 31) / 32, lanes = chunks * 32;
    alignas(32) uint8_t bytes[kMostRowMoves];
    uint16_t wide[kMostRowMoves] = {};
    int64_t sums[kMostRowMoves] = {};
    const size_t n = at.size();
    int batches = 0;
    for (size_t first = 0; first < n; first += 255) {
        const size_t end = std::min(n, first + 255);
        for (int c = 0; c < chunks; ++c) {
            __m256i a = _mm256_setzero_si256();
            const uint8_t* from = mask + start + 32 * c;
            for (size_t i = first; i < end; ++i)
                a = _mm256_add_epi8(a, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + at[i])));
            _mm256_store_si256(reinterpret_cast<__m256i*>(bytes + 32 * c), a);
        }
        for (int j = 0; j < lanes; ++j)
            wide[j] = (uint16_t)(wide[j] + bytes[j]);
        if (++batches == 256 || end == n) {
            for (int j = 0; j < lanes; ++j) {
                sums[j] += wide[j];
                wide[j] = 0;
            }
            batches = 0;
        }
    }
    std::copy(sums, sums + span, out);
}

// Whether any channel of the image (read through toShot) may be nearly all
// clipped or crushed, by its samples (every 97th pixel, see sampleChannels),
// before a whole channel is made of it. A pixel's level in any channel lies
// between the least and the most of its three, so no channel holds more
// clipped pixels than the most nor more crushed ones than the least; the
// samples' share errs by far less than the margin left.
bool mayBeNearlyAllOneSide(const unsigned short* image, const uint16_t* toShot, int W, int H)
{
    constexpr double kSampledMargin = 0.05;
    Histogram made[kChannels];
    const Histogram* of = steadySampledChannels(image, toShot, W, H);
    if (!of) {
        const SampledSide side{image, toShot, made};
        sampleChannels(&side, 1, W, H);
        of = made;
    }
    Histogram most = of[kMost], least = of[kLeast];
    most.sumUp();
    least.sumUp();
    return std::max(1.0 - shareAtMost(most, kClipped - 1), shareAtMost(least, kCrushed)) >=
           kNearlyAllOneSide - kSampledMargin;
}

}  // namespace

bool MP_UI_findShiftByCover(const unsigned short* reference, const unsigned short* image, const uint16_t* toShot,
                            int W, int H, int reach, int* dx, int* dy, MP_AlignCover* cover)
{
    MP_AlignCover local;
    MP_AlignCover& c = cover ? *cover : local;
    c = MP_AlignCover();
    if (!shiftable(reference, image, W, H, 1, dx, dy) || reach < 1 || W <= 2 * (reach + 1) ||
        H <= 2 * (reach + 1) || !mayBeNearlyAllOneSide(image, toShot, W, H))
        return false;
    Pyramids levelsOf(reference, image, toShot, W, H);
    const Histogram hc = levelsOf.frameHistogram(0);
    if (!nearlyAllOneSide(hc))
        return false;
    const double clipped = 1.0 - shareAtMost(hc, kClipped - 1), crushed = shareAtMost(hc, kCrushed);
    const int side = clipped >= crushed ? 1 : -1;
    c.side = side;
    const GreyLevel& lr = levelsOf.reference(0);
    const GreyLevel& lc = *levelsOf.frame[0];
    const CoverTables tables = coverTablesOf(levelsOf.referenceHistogram(0), hc, side);
    Bytes rm;
    bitsThrough(lr.grey, W, H, tables.toMaster, rm);
    // The frame's pixels holding detail that every offset keeps inside the
    // reference, so that each offset counts the same ones.
    MarkTable frameMarks;
    std::copy(tables.toFrame, tables.toFrame + 256, frameMarks.of);  // 1 is kMarked, 0 kUnmarked
    const StrayPixels pixels = strayPixelsOf(lc.grey, frameMarks, W, H);
    const int m = reach + 1;
    std::vector<int> at;
    at.reserve(pixels.x.size());
    for (size_t k = 0; k < pixels.x.size(); ++k)
        if (pixels.x[k] >= m && pixels.x[k] < W - m && pixels.y[k] >= m && pixels.y[k] < H - m)
            at.push_back(pixels.y[k] * W + pixels.x[k]);
    c.pixels = (int64_t)at.size();
    if (at.size() < kLeastCoverPixels)
        return false;
    if (at.size() > kMostCoverPixels) {
        const size_t n = at.size();
        for (size_t k = 0; k < kMostCoverPixels; ++k)
            at[k] = at[k * n / kMostCoverPixels];
        at.resize(kMostCoverPixels);
    }
    c.counted = (int64_t)at.size();
    // Every offset the reach allows, a row of offsets a unit: a frame
    // pixel at (x, y) lands at (x - dx, y - dy) (see MP_UI_shiftPicture).
    const int span = 2 * reach + 1;
    std::vector<int64_t> covered((size_t)span * span);
    const uint8_t* r = rm.data();
    // A row of offsets reads, for each pixel, one run of the reference's
    // mask: the run's k-th byte lies under the pixel moved by (reach - k).
    // The runs of the last row read end a row before the mask does, more
    // than the wide reads' slack.
    static const bool avx2 = __builtin_cpu_supports("avx2");
    inUnits(span, [&](int first, int end) {
        std::vector<int64_t> run((size_t)span);
        for (int v = first; v < end; ++v) {
            const int oy = v - reach;
            const int64_t start = -(int64_t)oy * W - reach;
            if (avx2 && span <= kMostRowMoves && W >= 32) {
                coverRowWide(r, at, start, span, run.data());
            } else {
                std::fill(run.begin(), run.end(), int64_t(0));
                for (const int p : at) {
                    const uint8_t* under = r + (p + start);
                    for (int k = 0; k < span; ++k)
                        run[(size_t)k] += under[k];
                }
            }
            for (int k = 0; k < span; ++k)
                covered[(size_t)v * span + (size_t)(span - 1 - k)] = run[(size_t)k];
        }
    });
    const auto coverAt = [&](int ox, int oy) { return covered[(size_t)(oy + reach) * span + (ox + reach)]; };
    // The best, the nearest to staying among equals.
    int bx = 0, by = 0;
    for (int oy = -reach; oy <= reach; ++oy)
        for (int ox = -reach; ox <= reach; ++ox) {
            const int64_t n = coverAt(ox, oy), b = coverAt(bx, by);
            if (n > b || (n == b && std::abs(ox) + std::abs(oy) < std::abs(bx) + std::abs(by))) {
                bx = ox;
                by = oy;
            }
        }
    c.best = coverAt(bx, by);
    c.stay = coverAt(0, 0);
    c.bestDx = bx;
    c.bestDy = by;
    // At the edge of the reach the best may stand for one beyond it; and
    // where under a fifth of the frame's pixels holding detail fall on the
    // reference's darkest (brightest) anywhere, they are mostly pixels of a
    // white (black) part the sensor's noise left unclipped (uncrushed), not
    // the scene's darkest (brightest), and the few that are line up with a
    // texture (grass) as readily elsewhere.
    if (std::max(std::abs(bx), std::abs(by)) >= reach || double(c.best) < kLeastCoverShare * double(c.counted))
        return false;
    // Nor does a best that covers about as much as some shift well away
    // from it tell where the frame lies: a dark ground under a sky covers
    // the same all along the horizon, and its best lies anywhere on it.
    int64_t away = 0;
    for (int oy = -reach; oy <= reach; ++oy)
        for (int ox = -reach; ox <= reach; ++ox)
            if (std::max(std::abs(ox - bx), std::abs(oy - by)) > kCoverPeakRadius)
                away = std::max(away, coverAt(ox, oy));
    c.away = away;
    if (double(c.best) < kCoverPeakGain * double(away))
        return false;
    // The move must cover clearly more than staying, the pixels of a
    // kTogether block moving together (a dark part's outline).
    const double gain = double(c.best - c.stay);
    if (gain <= kSigma * std::sqrt(kTogether * (double(c.best + c.stay) + 1.0)))
        bx = by = 0;
    c.dx = bx;
    c.dy = by;
    if (dx) *dx = bx;
    if (dy) *dy = by;
    return true;
}

namespace {

// The level next above the first that holds, with those below it, half the
// pixels (the whole half, rounded down): the median-threshold alignment's own
// cut. A dark frame's few levels hold most of its pixels, and the cut a
// level higher leaves the one its noise fills most within the band.
int levelAboveHalf(const Histogram& h)
{
    const int64_t half = h.n / 2;
    int level = 0;
    while (level < 256 && (level == 0 ? 0 : h.upTo[level - 1]) < half)
        ++level;
    return level;
}

// One threshold at the level's own median (with aboveHalf, at the level
// above its lower half), the pixels within the band about it left out (bit 0
// above, bit 1 left out, as multiBitsTable's first threshold), clipped and
// crushed pixels counted like any other.
void medianBitsOf(const Bytes& grey, const Histogram& h, int W, int H, Bytes& bits, bool aboveHalf = false)
{
    const int median = aboveHalf ? levelAboveHalf(h) : levelAtRank(h, 0.5);
    uint8_t table[256];
    for (int v = 0; v < 256; ++v)
        table[v] = std::abs(v - median) <= kBand ? kLeftOut : v > median ? kAbove : kBelow;
    bitsThrough(grey, W, H, table, bits);
}

// The next level of a median-threshold pyramid: every second pixel of every
// second row, as the median-threshold alignment takes its levels. A mean of
// 2 x 2 blocks would smooth a dark frame's noise into the band about its
// median, and its coarse bitmaps would keep only what lies farthest from it
// there, while the pixels taken as they are keep the spread the finest level
// has.
GreyLevel decimated(const GreyLevel& s)
{
    GreyLevel d;
    d.W = s.W / 2;
    d.H = s.H / 2;
    d.grey.resize((size_t)d.W * d.H);
    std::mutex lock;
    inRows(d.W, d.H, [&](int first, int end) {
        BandCounts local;
        for (int y = first; y < end; ++y) {
            const uint8_t* in = s.grey.data() + (size_t)(2 * y) * s.W;
            uint8_t* out = d.grey.data() + (size_t)y * d.W;
            for (int x = 0; x < d.W; ++x)
                out[x] = in[2 * x];
            local.row(out, d.W);
        }
        local.into(d.counts, lock);
    });
    d.counts.sumUp();
    d.counted = true;
    return d;
}

}  // namespace

bool MP_UI_medianHoldsDetail(const unsigned short* image, int W, int H)
{
    if (!image || W < 1 || H < 1)
        return false;
    // A picture a scope holds is asked about again and again (every frame
    // between one and the master, for each frame checked): its weighted
    // grey and histogram are the scope's, which its pixels holding detail
    // then read too.
    if (SteadyReference* steady = steadyFor(image, nullptr, W, H)) {
        const int median = levelAtRank(steady->histogram(0, kWeighted), 0.5);
        return median > kCrushed && median < kClipped;
    }
    Bytes grey;
    Histogram counts;
    channelGreyOf(image, nullptr, W, H, kWeighted, grey, counts);
    const int median = levelAtRank(counts, 0.5);
    return median > kCrushed && median < kClipped;
}

namespace {

// The median bitmaps' pyramid search (see MP_UI_findShiftByMedianBitmaps),
// its coarser levels halved by 2 x 2 means or, with decimate, taken as the
// median-threshold alignment takes them (see decimated) and cut where it
// cuts them (see levelAboveHalf). Both pictures are read by the grey kind
// (kKinds: the channel channelFor picks).
bool shiftByMedianBitmaps(const unsigned short* reference, const unsigned short* image, const uint16_t* toShot,
                          int W, int H, int levels, bool decimate, int* dx, int* dy, Channel kind = kKinds)
{
    if (!shiftable(reference, image, W, H, levels, dx, dy))
        return false;
    Pyramids levelsOf(reference, image, toShot, W, H, kind);
    std::vector<GreyLevel> coarseReference, coarseFrame;
    const GreyLevel& finestReference = levelsOf.reference(0);
    const GreyLevel& finestFrame = *levelsOf.frame[0];
    if (decimate) {
        // Down to `levels` levels, or until a side of the last is below 32
        // pixels, as the halved ones.
        coarseReference.reserve((size_t)std::max(levels, 1));
        coarseFrame.reserve((size_t)std::max(levels, 1));
        while ((int)coarseFrame.size() + 1 < levels) {
            const GreyLevel& r = coarseReference.empty() ? finestReference : coarseReference.back();
            const GreyLevel& f = coarseFrame.empty() ? finestFrame : coarseFrame.back();
            if (f.W < 32 || f.H < 32)
                break;
            GreyLevel nr = decimated(r), nf = decimated(f);
            coarseReference.push_back(std::move(nr));
            coarseFrame.push_back(std::move(nf));
        }
    } else {
        levelsOf.halveTo(levels);
    }
    const int count = decimate ? (int)coarseFrame.size() + 1 : (int)levelsOf.frame.size();
    Bytes br, bc;
    int sx = 0, sy = 0;
    for (int k = count - 1; k >= 0; --k) {
        const bool own = decimate && k > 0;
        const GreyLevel& lr = own ? coarseReference[(size_t)k - 1] : levelsOf.reference(k);
        const GreyLevel& lc = own ? coarseFrame[(size_t)k - 1] : *levelsOf.frame[(size_t)k];
        medianBitsOf(lr.grey, own ? lr.counts : levelsOf.referenceHistogram(k), lr.W, lr.H, br, decimate);
        medianBitsOf(lc.grey, own ? lc.counts : levelsOf.frameHistogram(k), lc.W, lc.H, bc, decimate);
        sx *= 2;
        sy *= 2;
        // The fewest mismatches, counted (not as a share): a move that
        // slides detail out of the overlap gains nothing by it here, as it
        // gains nothing by the peer's count either.
        std::vector<std::pair<int, int>> around(9);
        for (int i = 0; i < 9; ++i)
            around[(size_t)i] = {sx + alternating(i % 3), sy + alternating(i / 3)};
        const std::vector<Tally> tallies = mismatches(br, bc, lr.W, lr.H, around, 1);
        int64_t best = -1;
        int bx = sx, by = sy;
        for (int i = 0; i < 9; ++i)
            if (best < 0 || tallies[(size_t)i].mismatches < best) {
                best = tallies[(size_t)i].mismatches;
                bx = around[(size_t)i].first;
                by = around[(size_t)i].second;
            }
        sx = bx;
        sy = by;
    }
    if (dx) *dx = sx;
    if (dy) *dy = sy;
    return withinReach(sx, sy, count);
}

}  // namespace

bool MP_UI_findShiftByMedianBitmaps(const unsigned short* reference, const unsigned short* image,
                                    const uint16_t* toShot, int W, int H, int levels, int* dx, int* dy)
{
    return shiftByMedianBitmaps(reference, image, toShot, W, H, levels, false, dx, dy);
}

bool MP_UI_findShiftByDecimatedMedianBitmaps(const unsigned short* reference, const unsigned short* image,
                                             const uint16_t* toShot, int W, int H, int levels, int* dx, int* dy,
                                             bool blueFirst)
{
    return shiftByMedianBitmaps(reference, image, toShot, W, H, levels, true, dx, dy,
                                blueFirst ? kBlueFirst : kKinds);
}

bool MP_UI_countMedianMismatches(const unsigned short* reference, const unsigned short* image,
                                 const uint16_t* toShot, int W, int H, int x0, int y0, int x1, int y1,
                                 int64_t* wrong, int64_t* counted)
{
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, W);
    y1 = std::min(y1, H);
    if (!reference || !image || W < 1 || H < 1 || x0 >= x1 || y0 >= y1)
        return false;
    const Pyramids levelsOf(reference, image, toShot, W, H);
    const GreyLevel& lr = levelsOf.reference(0);
    const GreyLevel& lc = *levelsOf.frame[0];
    // Each picture cut at the median of what it holds within the window: a
    // moved copy's emptied border would pull it down.
    const auto windowHistogram = [&](const Bytes& grey) {
        Histogram h;
        std::mutex lock;
        inRows(x1 - x0, y1 - y0, [&](int first, int end) {
            int64_t local[256] = {};
            for (int y = y0 + first; y < y0 + end; ++y) {
                const uint8_t* g = grey.data() + (size_t)y * W;
                for (int x = x0; x < x1; ++x)
                    ++local[g[x]];
            }
            std::lock_guard<std::mutex> hold(lock);
            for (int v = 0; v < 256; ++v)
                h.bins[v] += local[v];
        });
        h.sumUp();
        return h;
    };
    Bytes br, bc;
    medianBitsOf(lr.grey, windowHistogram(lr.grey), W, H, br);
    medianBitsOf(lc.grey, windowHistogram(lc.grey), W, H, bc);
    // Outside the window, left out: the mismatches of the bitmaps in place
    // then count the window alone.
    inRows(W, H, [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            uint8_t* b = br.data() + (size_t)y * W;
            if (y < y0 || y >= y1) {
                std::memset(b, kLeftOut, (size_t)W);
                continue;
            }
            std::memset(b, kLeftOut, (size_t)x0);
            std::memset(b + x1, kLeftOut, (size_t)(W - x1));
        }
    });
    const Tally t = mismatches(br, bc, W, H, {{0, 0}}, 1).front();
    if (wrong)
        *wrong = t.mismatches;
    if (counted)
        *counted = t.counted;
    return true;
}

void MP_UI_shiftPicture(const unsigned short* image, unsigned short* to, int W, int H, int dx, int dy)
{
    if (!image || !to || W < 1 || H < 1)
        return;
    MP_AlignSteadyReferenceChanged(to);
    movedPixels<unsigned short, 3>(image, to, W, H, dx, dy);
}

void MP_UI_copyPicture(const unsigned short* from, unsigned short* to, int W, int H)
{
    if (!from || !to || W < 1 || H < 1)
        return;
    MP_AlignSteadyReferenceChanged(to);
    inBands(H, [&](int first, int end) {
        const size_t at = (size_t)first * W * 3;
        std::memcpy(to + at, from + at, (size_t)(end - first) * W * 6);
    });
}

bool MP_UI_samePicture(const unsigned short* a, const unsigned short* b, int W, int H)
{
    if (!a || !b || W < 1 || H < 1)
        return a == b;
    std::atomic<bool> differ{false};
    inBands(H, [&](int first, int end) {
        // A band after the first difference found need not look.
        if (differ.load(std::memory_order_relaxed))
            return;
        const size_t at = (size_t)first * W * 3;
        if (std::memcmp(a + at, b + at, (size_t)(end - first) * W * 6) != 0)
            differ.store(true, std::memory_order_relaxed);
    });
    return !differ.load();
}

MP_AlignSteadyReference::MP_AlignSteadyReference(const unsigned short* image, int width, int height,
                                                 const uint16_t* curve)
    : m_kept(nullptr)
{
    if (!image || width < 1 || height < 1)
        return;
    auto* kept = new SteadyReference;
    kept->image = image;
    kept->curve = curve;
    kept->W = width;
    kept->H = height;
    kept->previous = s_steady;
    s_steady = kept;
    m_kept = kept;
}

MP_AlignShiftedScope::MP_AlignShiftedScope(const unsigned short* picture, const unsigned short* from, int dx, int dy,
                                           int width, int height)
    : m_note(nullptr)
{
    if (!picture || !from || picture == from || width < 1 || height < 1)
        return;
    auto* note = new ShiftedNote{picture, from, dx, dy, width, height, s_shifted};
    s_shifted = note;
    m_note = note;
}

MP_AlignShiftedScope::~MP_AlignShiftedScope()
{
    // Scopes end in the reverse order of their start.
    if (auto* note = static_cast<ShiftedNote*>(m_note)) {
        s_shifted = note->previous;
        delete note;
    }
}

void MP_AlignSteadyReferenceChanged(const unsigned short* image)
{
    for (SteadyReference* s = s_steady; s; s = s->previous)
        if (s->image == image) {
            for (int c = 0; c < kKinds; ++c) {
                s->levels[c].clear();
                s->histograms[c].clear();
            }
            s->sampled.clear();
            s->luminanceHistogram.reset();
            s->bins = UnfilledVector<uint16_t>();
            s->tiles.reset();
            s->fitPlanes.reset();
        }
}

std::shared_ptr<void>* mp_align::keptTilesOf(const unsigned short* image, int W, int H)
{
    SteadyReference* s = steadyHolding(image, W, H);
    return s ? &s->tiles : nullptr;
}

std::shared_ptr<void>* mp_align::keptFitPlanesOf(const unsigned short* image, int W, int H)
{
    SteadyReference* s = steadyHolding(image, W, H);
    return s ? &s->fitPlanes : nullptr;
}

MP_AlignSteadyReference::~MP_AlignSteadyReference()
{
    // Scopes end in the reverse order of their start.
    if (auto* kept = static_cast<SteadyReference*>(m_kept)) {
        s_steady = kept->previous;
        delete kept;
    }
}

MP_AlignCheckCounts::MP_AlignCheckCounts(const MP_AlignCheck& c, const char* won, const char* lost)
{
    std::snprintf(text, sizeof text,
                  "%lld samples agree only %s, %lld only %s, of %lld; clearly better on %d tiles%s, clearly worse on "
                  "%d%s",
                  c.totalWins, won, c.totalLosses, lost, c.totalSamples, c.tilesBetter, c.apart ? " apart" : "",
                  c.tilesWorse, c.halved ? "; by the pictures halved" : "");
}
