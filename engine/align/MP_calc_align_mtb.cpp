// Median-threshold code images and their smoothing.
//
// A code image holds, per pixel, the luminance band of that pixel within its
// own picture: the bands are cut at fixed percentiles of the picture's
// luminance histogram, so two exposures of one scene give nearly the same
// codes wherever both are well exposed. Everything here runs on the calling
// thread with call-local tables; the luminance weights are only read.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

#include <immintrin.h>

#include "align/MP_calc_align.h"
#include "align/MP_calc_align_frame.h"
#include "core/MP_settings.h"

using mp_align::clampi;

namespace {

constexpr int kBins = 16384;
constexpr float kBinToFraction = 6.10388815e-05f;  // 1 / 16383 in single precision

// Integer luminance weights scaled by 16384: bin = (R wr + G wg + B wb) >> 16.
struct LumWeights {
    uint32_t r, g, b;
};

LumWeights lumWeights()
{
    float r = 0.0f, g = 0.0f, b = 0.0f;
    MP_UI_GetLuminanzConvRGB(&r, &g, &b);
    return {(uint32_t)(int)(r * 16384.0f), (uint32_t)(int)(g * 16384.0f), (uint32_t)(int)(b * 16384.0f)};
}

inline int lumBin(const unsigned short* px, const LumWeights& w)
{
    uint32_t v = ((uint32_t)px[0] * w.r + (uint32_t)px[1] * w.g + (uint32_t)px[2] * w.b) >> 16;
    // Weights that do not sum to one could leave the histogram.
    return v < (uint32_t)kBins ? (int)v : kBins - 1;
}

// The bin of a pixel read through a re-exposure curve (none: as it is).
inline int lumBin(const unsigned short* px, const LumWeights& w, const uint16_t* curve)
{
    if (!curve)
        return lumBin(px, w);
    const unsigned short seen[3] = {curve[px[0]], curve[px[1]], curve[px[2]]};
    return lumBin(seen, w);
}

// One converter variant: its percent points, which boundaries cut the code
// table, whether it samples large pictures, and which three fractions it reports.
struct MtbVariant {
    int count;            // number of percent points
    int points[11];       // percent points
    int divisorOf[11];    // a point given as n / d instead of n * P / 100 (0: not)
    uint16_t cutMask;     // boundaries that start a new code
    bool sampled;         // count a sampling grid on large pictures
    int report[3];        // boundary indices of the reported fractions
};

constexpr MtbVariant kMtb4 = {3, {17, 50, 83}, {0, 2, 0}, 0x7, true, {0, 1, 2}};
constexpr MtbVariant kMtb2 = {3, {17, 50, 95}, {0, 2, 0}, 0x4, false, {0, 1, 2}};
constexpr MtbVariant kMtb6 = {5, {17, 33, 50, 66, 83}, {0, 0, 2, 0, 0}, 0x1F, true, {0, 2, 4}};
constexpr MtbVariant kMtb12 = {11,
                               {8, 17, 25, 33, 42, 50, 58, 66, 74, 83, 92},
                               {0, 0, 4, 0, 0, 2, 0, 0, 0, 0, 0},
                               0x7FF,
                               true,
                               {1, 5, 9}};

// Counts the luminance bins of the pixels the converters count: every pixel
// below 800 x 800, otherwise a grid of 400..800 per side. Returns the count.
// In bands, each into a histogram of its own (whole counts: the same sums).
int64_t countBins(const unsigned short* image, int width, int height, bool sampled, const LumWeights& w,
                  uint32_t* hist)
{
    std::memset(hist, 0, sizeof(uint32_t) * kBins);
    if (width < 1 || height < 1)
        return 0;
    // Read on the calling thread: the curves are known to it only.
    const uint16_t* curve = MP_AlignCurveOf(image);
    const int sx = sampled ? std::max(1, width / 400) : 1;
    const int sy = sampled ? std::max(1, height / 400) : 1;
    const int rows = (height + sy - 1) / sy, columns = (width + sx - 1) / sx;
    // The bands' histograms are added up bin by bin in bands as well: added
    // one band after another under a lock, the additions took as long as
    // the counting on 8 cores.
    std::mutex lock;
    std::vector<std::vector<uint32_t>> parts;
    mp_align::inBands(rows, [&](int first, int end) {
        std::vector<uint32_t> local(kBins, 0u);
        // Held here: the counts, 32-bit as the weights are, could alias them
        // and the grid, and have each read again for every pixel otherwise.
        const LumWeights weights = w;
        const int across = width, step = sx;
        auto count = [&](auto seen) {
            for (int j = first; j < end; ++j) {
                const unsigned short* row = image + (size_t)j * sy * across * 3;
                for (int x = 0; x < across; x += step)
                    ++local[(size_t)seen(row + (size_t)x * 3)];
            }
        };
        if (curve)
            count([&, curve](const unsigned short* px) { return lumBin(px, weights, curve); });
        else
            count([&](const unsigned short* px) { return lumBin(px, weights); });
        std::lock_guard<std::mutex> hold(lock);
        parts.push_back(std::move(local));
    });
    mp_align::inBands(kBins, [&](int first, int end) {
        for (const std::vector<uint32_t>& part : parts)
            for (int b = first; b < end; ++b)
                hist[b] += part[(size_t)b];
    });
    return (int64_t)rows * columns;
}

// Shares of the counted pixels within a fiftieth of the luminance range of
// the lowest and of the highest occupied bin: the crushed shadows and the
// clipped highlights (an 8-bit picture's white spreads over a few bins), where
// a picture has no detail left.
void sharesOf(const uint32_t* hist, int64_t n, float* low, float* high, float* lowestBin = nullptr,
              float* highestBin = nullptr)
{
    if (n <= 0) {
        if (low) *low = 0.0f;
        if (high) *high = 0.0f;
        if (lowestBin) *lowestBin = 0.0f;
        if (highestBin) *highestBin = 0.0f;
        return;
    }
    constexpr int kBand = kBins / 50;
    int lo = 0, hi = kBins - 1;
    while (lo < kBins - 1 && hist[lo] == 0)
        ++lo;
    while (hi > 0 && hist[hi] == 0)
        --hi;
    int64_t dark = 0, bright = 0;
    for (int b = lo; b <= std::min(hi, lo + kBand); ++b)
        dark += hist[b];
    for (int b = std::max(lo, hi - kBand); b <= hi; ++b)
        bright += hist[b];
    if (low) *low = (float)((double)dark / (double)n);
    if (high) *high = (float)((double)bright / (double)n);
    if (lowestBin) *lowestBin = (float)((double)hist[lo] / (double)n);
    if (highestBin) *highestBin = (float)((double)hist[hi] / (double)n);
}

// Where the variant's boundaries fall in a histogram of n counted pixels.
// ranks: with a non-null array, the boundaries sit at these fractions of the
// counted pixels instead of the variant's percent points.
struct Cuts {
    float fraction[11];  // boundary bin as a fraction of the range; 1.0 when not found
    int cut[11];         // first bin of the code above the boundary
};

Cuts cutsOf(const MtbVariant& v, const uint32_t* hist, int64_t n, const double* ranks)
{
    int64_t target[11];
    for (int k = 0; k < v.count; ++k) {
        if (ranks)
            target[k] = (int64_t)std::floor((double)n * ranks[k]);
        else
            target[k] = v.divisorOf[k] ? n / v.divisorOf[k] : n * v.points[k] / 100;
    }

    // The first bin whose running sum exceeds each target; bin 16383 is never tested.
    int boundary[11];
    int found = 0;
    int64_t running = 0;
    for (int b = 0; b < kBins - 1 && found < v.count; ++b) {
        running += hist[b];
        while (found < v.count && running > target[found])
            boundary[found++] = b;
    }

    Cuts c;
    for (int k = 0; k < v.count; ++k) {
        if (k < found) {
            c.fraction[k] = (float)boundary[k] * kBinToFraction;
            c.cut[k] = (int)(c.fraction[k] * 16383.0f);
        } else {
            c.fraction[k] = 1.0f;
            c.cut[k] = kBins - 1;
        }
    }
    return c;
}

// The codes of n pixels cut at three boundaries, as the code table gives
// them: the same operations as lumBin, written so that the compiler runs
// them in AVX2 lanes (it vectorises the loop only when told to optimise it
// fully).
__attribute__((target("avx2"), optimize("O3"))) void countBoundaries(const unsigned short* image,
                                                                    unsigned char* codes, size_t n,
                                                                    const LumWeights w, uint32_t c0, uint32_t c1,
                                                                    uint32_t c2)
{
    for (size_t i = 0; i < n; ++i) {
        const unsigned short* px = image + i * 3;
        uint32_t v = ((uint32_t)px[0] * w.r + (uint32_t)px[1] * w.g + (uint32_t)px[2] * w.b) >> 16;
        v = v < (uint32_t)kBins ? v : (uint32_t)kBins - 1;
        codes[i] = (unsigned char)((v >= c0) + (v >= c1) + (v >= c2));
    }
}

// markOutside's test on n pixels as they are, written so that the compiler
// runs it in AVX2 lanes, as countBoundaries.
__attribute__((target("avx2"), optimize("O3"))) void markOutsidePlain(const unsigned short* image,
                                                                      unsigned char* codes, size_t n,
                                                                      const LumWeights w, uint32_t below,
                                                                      uint32_t from, unsigned char mark)
{
    for (size_t i = 0; i < n; ++i) {
        const unsigned short* px = image + i * 3;
        uint32_t v = ((uint32_t)px[0] * w.r + (uint32_t)px[1] * w.g + (uint32_t)px[2] * w.b) >> 16;
        v = v < (uint32_t)kBins ? v : (uint32_t)kBins - 1;
        codes[i] = (v < below || v >= from) ? mark : codes[i];
    }
}

// The codes of n pixels' bins cut at three boundaries, as the code table
// gives them, written so that the compiler runs them in AVX2 lanes, as
// countBoundaries.
__attribute__((target("avx2"), optimize("O3"))) void codesOfBins(const uint16_t* __restrict bins,
                                                                unsigned char* __restrict codes, size_t n,
                                                                uint32_t c0, uint32_t c1, uint32_t c2)
{
    for (size_t i = 0; i < n; ++i) {
        const uint32_t v = bins[i];
        codes[i] = (unsigned char)((v >= c0) + (v >= c1) + (v >= c2));
    }
}

// The marks of markOutsideBins on n pixels' codes: a bin below `below` or
// from `from` up takes the mark, in AVX2 lanes as well.
__attribute__((target("avx2"), optimize("O3"))) void markBinsOutside(const uint16_t* __restrict bins,
                                                                    unsigned char* __restrict codes, size_t n,
                                                                    int below, int from, unsigned char mark)
{
    for (size_t i = 0; i < n; ++i) {
        const int b = bins[i];
        codes[i] = (b < below || b >= from) ? mark : codes[i];
    }
}

// The code table of the variant's boundaries: a bin's code is the number of
// cutting boundaries at or below it.
void codeTable(const MtbVariant& v, const Cuts& c, unsigned char* table)
{
    std::memset(table, 0, kBins);
    for (int k = 0; k < v.count; ++k)
        if (v.cutMask & (1u << k))
            for (int b = c.cut[k]; b < kBins; ++b)
                ++table[b];
}

// Maps every pixel (sampled or not) through its bin into the code image.
// The weights come by value: the code image is written through a byte
// pointer, which could alias them and force a reload per pixel otherwise.
void mapCodes(const MtbVariant& v, const Cuts& c, const LumWeights w, const unsigned short* image,
              unsigned char* codes, int width, int height)
{
    unsigned char table[kBins];
    codeTable(v, c, table);

    // Four codes cut at three boundaries: the code is the number of
    // boundaries at or below the bin, which the processor's vector lanes
    // count sixteen pixels at a time where it has them. A picture read
    // through a curve is read pixel by pixel (see binsOf).
    static const bool avx2 = __builtin_cpu_supports("avx2");
    const uint16_t* curve = MP_AlignCurveOf(image);
    if (avx2 && v.count == 3 && v.cutMask == 0x7 && !curve) {
        const uint32_t c0 = (uint32_t)c.cut[0], c1 = (uint32_t)c.cut[1], c2 = (uint32_t)c.cut[2];
        mp_align::inBands(height, [&, w, c0, c1, c2](int first, int end) {
            const size_t from = (size_t)first * (size_t)width, stop = (size_t)end * (size_t)width;
            countBoundaries(image + from * 3, codes + from, stop - from, w, c0, c1, c2);
        });
        return;
    }
    mp_align::inBands(height, [&, w, curve](int first, int end) {
        // Held here: a code written could alias what the closure holds.
        const LumWeights lw = w;
        const uint16_t* const through = curve;
        const unsigned char* const codeOf = table;
        unsigned char* const out = codes;
        const unsigned short* const in = image;
        const size_t stop = (size_t)end * (size_t)width;
        for (size_t i = (size_t)first * (size_t)width; i < stop; ++i)
            out[i] = codeOf[lumBin(in + i * 3, lw, through)];
    });
}

void convert(const MtbVariant& v, const unsigned short* image, unsigned char* codes, int width, int height,
             float* f0, float* f1, float* f2)
{
    const LumWeights w = lumWeights();
    uint32_t hist[kBins];
    const int64_t n = countBins(image, width, height, v.sampled, w, hist);
    const Cuts c = cutsOf(v, hist, n, nullptr);
    mapCodes(v, c, w, image, codes, width, height);
    if (f0) *f0 = c.fraction[v.report[0]];
    if (f1) *f1 = c.fraction[v.report[1]];
    if (f2) *f2 = c.fraction[v.report[2]];
}

}  // namespace

namespace mp_align {

void histogramOf(const unsigned short* image, int width, int height, LumHistogram& h)
{
    h.n = countBins(image, width, height, kMtb4.sampled, lumWeights(), h.bins);
    sharesOf(h.bins, h.n, &h.low, &h.high, &h.lowestBin, &h.highestBin);
}

void standardFractions(const LumHistogram& h, float* t17, float* t50, float* t83, const double* ranks)
{
    const Cuts c = cutsOf(kMtb4, h.bins, h.n, ranks);
    if (t17) *t17 = c.fraction[0];
    if (t50) *t50 = c.fraction[1];
    if (t83) *t83 = c.fraction[2];
}

void codeFromHistogram(const unsigned short* image, unsigned char* codes, int width, int height,
                       const LumHistogram& h, const double* ranks)
{
    mapCodes(kMtb4, cutsOf(kMtb4, h.bins, h.n, ranks), lumWeights(), image, codes, width, height);
}

void binsOf(const unsigned short* image, uint16_t* bins, int width, int height)
{
    // Through a curve, pixel by pixel: looked up one at a time, the curve's
    // values took half as long as the processor's gathers of eight pixels'
    // channels and their curve values, on the AMD processor measured.
    const LumWeights w = lumWeights();
    const uint16_t* curve = MP_AlignCurveOf(image);
    mp_align::inBands(height, [&, w, curve](int first, int end) {
        const size_t stop = (size_t)end * (size_t)width;
        for (size_t i = (size_t)first * (size_t)width; i < stop; ++i)
            bins[i] = (uint16_t)lumBin(image + i * 3, w, curve);
    });
}

void codeFromBins(const uint16_t* bins, unsigned char* codes, int width, int height, const LumHistogram& h,
                  const double* ranks)
{
    const Cuts c = cutsOf(kMtb4, h.bins, h.n, ranks);
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) {
        // Every boundary of the variant cuts (its mask holds all three).
        static_assert(kMtb4.count == 3 && kMtb4.cutMask == 0x7);
        mp_align::inBands(height, [&](int first, int end) {
            const size_t from = (size_t)first * (size_t)width, stop = (size_t)end * (size_t)width;
            codesOfBins(bins + from, codes + from, stop - from, (uint32_t)c.cut[0], (uint32_t)c.cut[1],
                        (uint32_t)c.cut[2]);
        });
        return;
    }
    unsigned char table[kBins];
    codeTable(kMtb4, c, table);
    mp_align::inBands(height, [&](int first, int end) {
        const size_t stop = (size_t)end * (size_t)width;
        for (size_t i = (size_t)first * (size_t)width; i < stop; ++i)
            codes[i] = table[bins[i]];
    });
}

void markOutsideBins(const uint16_t* bins, unsigned char* codes, int width, int height, const LumHistogram& h,
                     double low, double high, unsigned char mark)
{
    const double ranks[3] = {low, high, high};
    const Cuts c = cutsOf(kMtb4, h.bins, h.n, ranks);
    const int below = c.cut[0], from = c.cut[1];
    static const bool avx2 = __builtin_cpu_supports("avx2");
    mp_align::inBands(height, [&, below, from, mark](int first, int end) {
        const size_t start = (size_t)first * (size_t)width, stop = (size_t)end * (size_t)width;
        if (avx2) {
            markBinsOutside(bins + start, codes + start, stop - start, below, from, mark);
            return;
        }
        for (size_t i = start; i < stop; ++i)
            if (bins[i] < below || bins[i] >= from)
                codes[i] = mark;
    });
}

void markOutside(const unsigned short* image, unsigned char* codes, int width, int height, const LumHistogram& h,
                 double low, double high, unsigned char mark)
{
    const double ranks[3] = {low, high, high};
    const Cuts c = cutsOf(kMtb4, h.bins, h.n, ranks);
    const int below = c.cut[0], from = c.cut[1];
    const LumWeights w = lumWeights();
    const uint16_t* curve = MP_AlignCurveOf(image);
    static const bool avx2 = __builtin_cpu_supports("avx2");
    mp_align::inBands(height, [&, w, below, from, mark, curve](int first, int end) {
        const size_t stop = (size_t)end * (size_t)width;
        const size_t start = (size_t)first * (size_t)width;
        if (!curve && avx2 && below >= 0 && from >= 0) {
            markOutsidePlain(image + start * 3, codes + start, stop - start, w, (uint32_t)below, (uint32_t)from,
                             mark);
            return;
        }
        // Held here: a code written could alias what the closure holds.
        const LumWeights lw = w;
        const uint16_t* const through = curve;
        const int under = below, over = from;
        const unsigned char m = mark;
        for (size_t i = start; i < stop; ++i) {
            const int b = lumBin(image + i * 3, lw, through);
            if (b < under || b >= over)
                codes[i] = m;
        }
    });
}

}  // namespace mp_align

void MP_convertToMTB(const unsigned short* image, unsigned char* codes, int width, int height, float* t17,
                     float* t50, float* t83)
{
    MP_convertToMTB4(image, codes, width, height, t17, t50, t83);
}

void MP_convertToMTB4(const unsigned short* image, unsigned char* codes, int width, int height, float* t17,
                      float* t50, float* t83)
{
    convert(kMtb4, image, codes, width, height, t17, t50, t83);
}

void MP_convertToMTB2(const unsigned short* image, unsigned char* codes, int width, int height, float* t17,
                      float* t50, float* t95)
{
    convert(kMtb2, image, codes, width, height, t17, t50, t95);
}

void MP_convertToMTB6(const unsigned short* image, unsigned char* codes, int width, int height, float* t17,
                      float* t50, float* t83)
{
    convert(kMtb6, image, codes, width, height, t17, t50, t83);
}

void MP_convertToMTB12(const unsigned short* image, unsigned char* codes, int width, int height, float* t17,
                       float* t50, float* t83)
{
    convert(kMtb12, image, codes, width, height, t17, t50, t83);
}

void MP_smoothMTB(int mode, int width, int height, unsigned char* codes, unsigned char* work)
{
    if (mode == 2 && width > 4 && height > 4)
        MP_smoothMTB4x4(width, height, codes, work);
    else
        MP_smoothMTBNxN(mode, width, height, codes, work);
}

namespace {

inline uint64_t load8(const unsigned char* p)
{
    uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

inline void store8(unsigned char* p, uint64_t v) { std::memcpy(p, &v, 8); }

// The truncated means of four bytes, eight lanes at once: the even and the
// odd bytes are summed in 16-bit lanes (at most 4 x 255), so any byte values
// give what the byte-by-byte sums give.
inline uint64_t mean4(uint64_t a, uint64_t b, uint64_t c, uint64_t d)
{
    constexpr uint64_t m = 0x00FF00FF00FF00FFull;
    uint64_t even = (a & m) + (b & m) + (c & m) + (d & m);
    uint64_t odd = ((a >> 8) & m) + ((b >> 8) & m) + ((c >> 8) & m) + ((d >> 8) & m);
    return ((even >> 2) & m) | (((odd >> 2) & m) << 8);
}

// mean4 on 32 bytes at once, the same 16-bit even and odd sums; returns
// the first x of `count` it left for the narrower rows.
__attribute__((target("avx2"))) int mean4Wide(const unsigned char* a, const unsigned char* b,
                                              const unsigned char* c, const unsigned char* d, unsigned char* out,
                                              int count)
{
    const __m256i m = _mm256_set1_epi16(0x00FF);
    int x = 0;
    for (; x + 32 <= count; x += 32) {
        const __m256i va = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + x));
        const __m256i vb = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + x));
        const __m256i vc = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(c + x));
        const __m256i vd = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + x));
        const __m256i even = _mm256_add_epi16(_mm256_add_epi16(_mm256_and_si256(va, m), _mm256_and_si256(vb, m)),
                                              _mm256_add_epi16(_mm256_and_si256(vc, m), _mm256_and_si256(vd, m)));
        const __m256i odd = _mm256_add_epi16(_mm256_add_epi16(_mm256_srli_epi16(va, 8), _mm256_srli_epi16(vb, 8)),
                                             _mm256_add_epi16(_mm256_srli_epi16(vc, 8), _mm256_srli_epi16(vd, 8)));
        const __m256i v = _mm256_or_si256(_mm256_srli_epi16(even, 2), _mm256_slli_epi16(_mm256_srli_epi16(odd, 2), 8));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), v);
    }
    return x;
}

}  // namespace

// Window columns x-1..x+2, then rows y-1..y+2, edges replicated; each pass
// truncates its mean.
void MP_smoothMTB4x4(int width, int height, unsigned char* codes, unsigned char* work)
{
    if (width < 1 || height < 1)
        return;
    static const bool avx2 = __builtin_cpu_supports("avx2");
    const int last = width - 1;
    mp_align::inBands(height, [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            const unsigned char* c = codes + (size_t)y * width;
            unsigned char* h = work + (size_t)y * width;
            // Clamped ends, plain sums between them.
            auto at = [&](int x) {
                const int s =
                    c[clampi(x - 1, 0, last)] + c[x] + c[clampi(x + 1, 0, last)] + c[clampi(x + 2, 0, last)];
                return (unsigned char)(s >> 2);
            };
            h[0] = at(0);
            int x = 1;
            if (avx2 && width > 3)
                x += mean4Wide(c, c + 1, c + 2, c + 3, h + 1, width - 3);
            for (; x + 8 <= width - 2; x += 8)
                store8(h + x, mean4(load8(c + x - 1), load8(c + x), load8(c + x + 1), load8(c + x + 2)));
            for (; x < width - 2; ++x)
                h[x] = (unsigned char)((c[x - 1] + c[x] + c[x + 1] + c[x + 2]) >> 2);
            for (int x = std::max(1, width - 2); x < width; ++x)
                h[x] = at(x);
        }
    });
    // The vertical pass reads rows of neighbouring bands: it starts once the
    // horizontal one has ended everywhere.
    const int lastRow = height - 1;
    mp_align::inBands(height, [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            const unsigned char* r0 = work + (size_t)clampi(y - 1, 0, lastRow) * width;
            const unsigned char* r1 = work + (size_t)y * width;
            const unsigned char* r2 = work + (size_t)clampi(y + 1, 0, lastRow) * width;
            const unsigned char* r3 = work + (size_t)clampi(y + 2, 0, lastRow) * width;
            unsigned char* out = codes + (size_t)y * width;
            int x = avx2 ? mean4Wide(r0, r1, r2, r3, out, width) : 0;
            for (; x + 8 <= width; x += 8)
                store8(out + x, mean4(load8(r0 + x), load8(r1 + x), load8(r2 + x), load8(r3 + x)));
            for (; x < width; ++x)
                out[x] = (unsigned char)((r0[x] + r1[x] + r2[x] + r3[x]) >> 2);
        }
    });
}

// Box of 2n codes per axis (columns x-n+1..x+n, rows likewise), edges
// replicated, mean as (sum * floor(2^20 / 2n)) >> 20. The sums are full
// integers, so large radii do not wrap.
void MP_smoothMTBNxN(int radius, int width, int height, unsigned char* codes, unsigned char* work)
{
    if (radius <= 0 || width < 1 || height < 1)
        return;
    const int n = radius < width ? radius : width - 1;
    if (n < 1)
        return;  // a one-pixel-wide picture has no window: codes stay as they are
    // Running column sums of the vertical pass; without them the codes stay.
    int64_t* sums = new (std::nothrow) int64_t[(size_t)width];
    if (!sums)
        return;
    const int64_t k = 1048576 / (2 * n);
    const int last = width - 1;
    for (int y = 0; y < height; ++y) {
        const unsigned char* c = codes + (size_t)y * width;
        unsigned char* h = work + (size_t)y * width;
        int64_t s = 0;
        for (int i = -n + 1; i <= n; ++i)
            s += c[clampi(i, 0, last)];
        for (int x = 0; x < width; ++x) {
            h[x] = (unsigned char)((s * k) >> 20);
            s += c[clampi(x + n + 1, 0, last)] - c[clampi(x - n + 1, 0, last)];
        }
    }
    const int lastRow = height - 1;
    for (int x = 0; x < width; ++x)
        sums[x] = 0;
    for (int i = -n + 1; i <= n; ++i) {
        const unsigned char* r = work + (size_t)clampi(i, 0, lastRow) * width;
        for (int x = 0; x < width; ++x)
            sums[x] += r[x];
    }
    for (int y = 0; y < height; ++y) {
        unsigned char* out = codes + (size_t)y * width;
        for (int x = 0; x < width; ++x)
            out[x] = (unsigned char)((sums[x] * k) >> 20);
        const unsigned char* add = work + (size_t)clampi(y + n + 1, 0, lastRow) * width;
        const unsigned char* sub = work + (size_t)clampi(y - n + 1, 0, lastRow) * width;
        for (int x = 0; x < width; ++x)
            sums[x] += add[x] - sub[x];
    }
    delete[] sums;
}

unsigned char* MP_smoothmedianMTB3x3(int width, int height, unsigned char* codes, unsigned char* work)
{
    if (width < 1 || height < 1)
        return codes;
    const int lastX = width - 1, lastY = height - 1;
    for (int y = 0; y < height; ++y) {
        const unsigned char* rows[3] = {codes + (size_t)clampi(y - 1, 0, lastY) * width,
                                        codes + (size_t)y * width,
                                        codes + (size_t)clampi(y + 1, 0, lastY) * width};
        for (int x = 0; x < width; ++x) {
            const int cols[3] = {clampi(x - 1, 0, lastX), x, clampi(x + 1, 0, lastX)};
            unsigned char v[9];
            int k = 0;
            for (const unsigned char* r : rows)
                for (int c : cols)
                    v[k++] = r[c];
            std::nth_element(v, v + 4, v + 9);
            work[(size_t)y * width + x] = v[4];
        }
    }
    std::memcpy(codes, work, (size_t)width * (size_t)height);
    return codes;
}
