// The repeated box blur of interleaved 16-bit RGB in tiles that stay in a
// core's cache. The picture-wide way sweeps the whole picture through memory
// once or twice a pass; on all cores those sweeps, not the sums, set the
// pace. Here one task takes a tile of columns and rows through every pass:
// each pass keeps the last 2K + 1 rows it blurred across in a ring of its own
// and slides its column sums over them, handing each finished row straight to
// the next pass. A tile reads its source and writes its result once.
//
// Pass p of P needs the rows and columns of pass p - 1 up to K beyond its own
// on either side, so pass p works on the tile widened by (P - p) * K on every
// side (cut at the picture's edges, where the edges are replicated as in the
// picture-wide way). The halo columns are worked out again by the
// neighbouring tiles: the plan keeps that below a quarter more work, and
// leaves the picture-wide way to pictures it cannot cut so. Down a column
// range a thread goes on from one segment to the one below with its passes
// where they stand, so rows are blurred twice only where two threads share
// a column range.
//
// The sums are the integers of the picture-wide way (only the order of
// additions differs), so every result is the same.
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

#include "blocks/MP_calc_blur_tiles.h"
#include "core/MP_calc.h"
#include "core/MP_settings.h"
#include "core/MP_widerows.h"
#include "core/kernelthreads.h"

namespace {

constexpr int C = 3;  // samples per pixel

// The working memory of one running task: a core's share of the last-level
// cache. Each row of a pass's ring is read twice, once at once and once 2K
// rows later, so the ring need not fit the second-level cache; wider tiles
// have less halo to blur twice (on one thread 2 MiB took about 15 % less
// time than 768 KiB, on eight threads as much or less).
std::atomic<uint64_t> s_tileBytes{2048u << 10};

inline uint16_t norm16(int32_t s, int32_t m) { return (uint16_t)((m * (s >> 8)) >> 8); }

// The rows and columns pass p (0: the source) works on for a tile.
struct Span {
    int c0, c1, r0, r1;
};

struct Plan {
    int K = 1, P = 1, R = 1;
    int tiles = 0, segments = 0;
    int slots = 0;
    size_t slotBytes = 0;
    size_t width[kTilePassLimit + 1] = {};  // samples of a row of pass p at most
};

struct TileVars {
    int W = 0, H = 0;
    Plan plan;
    const uint16_t* src = nullptr;
    uint16_t* out = nullptr;
    MP_BlurRowFinish finish = nullptr;
    bool wide = false;    // AVX2 rows
    bool stream = false;  // the result past the cache
    uint8_t* work = nullptr;
    std::atomic<unsigned char>* busy = nullptr;
    uint64_t* stamp = nullptr;  // who last worked in each slot (read and written while holding it)
    std::atomic<uint64_t> stamps{0};
    // The row segments of each column range not yet taken, as runs: run i
    // covers column range `column[i]`, its segments [lo, hi) packed as
    // lo << 32 | hi. A thread takes the segments of a run from the top, so
    // that its passes go on down the column range with no rows blurred twice;
    // a thread left without a run splits the longest one and takes its lower
    // half.
    std::atomic<uint64_t>* runs = nullptr;
    int* column = nullptr;
    std::atomic<unsigned char>* adopted = nullptr;
    std::atomic<int> runCount{0};
    // Segments no thread has taken yet. Every task takes exactly one; a
    // split's new run is counted in runCount before its segments are stored,
    // so a task can briefly see nothing to take while some are left.
    std::atomic<int> untaken{0};
    int runLimit = 0;
    std::atomic<int> claimed{0};  // slots handed to threads as their own
    uint64_t generation = 0;
};
TileVars s_tiles;

#ifdef HDRQ_WIDE_ROWS
// Lanes of three vectors taken as one run of twenty-four interleaved values,
// moved up by `s` lanes and added: lane j gains lane j - s of the run (none
// below the run). `idx` rotates each vector by s lanes; `low` has the bits of
// the lanes j < s % 8.
template <int s>
HDRQ_WIDE inline void addShiftedRun(__m256i& v0, __m256i& v1, __m256i& v2)
{
    const __m256i idx = _mm256_setr_epi32((0 - s) & 7, (1 - s) & 7, (2 - s) & 7, (3 - s) & 7, (4 - s) & 7,
                                          (5 - s) & 7, (6 - s) & 7, (7 - s) & 7);
    constexpr int low = (1 << (s % 8)) - 1;
    const __m256i zero = _mm256_setzero_si256();
    const __m256i r0 = _mm256_permutevar8x32_epi32(v0, idx), r1 = _mm256_permutevar8x32_epi32(v1, idx);
    if constexpr (s < 8) {
        const __m256i r2 = _mm256_permutevar8x32_epi32(v2, idx);
        v0 = _mm256_add_epi32(v0, _mm256_blend_epi32(r0, zero, low));
        v1 = _mm256_add_epi32(v1, _mm256_blend_epi32(r1, r0, low));
        v2 = _mm256_add_epi32(v2, _mm256_blend_epi32(r2, r1, low));
    } else {
        v1 = _mm256_add_epi32(v1, _mm256_blend_epi32(r0, zero, low));
        v2 = _mm256_add_epi32(v2, _mm256_blend_epi32(r1, r0, low));
    }
}

HDRQ_WIDE inline __m256i diff8(const uint16_t* add, const uint16_t* sub)
{
    return _mm256_sub_epi32(_mm256_cvtepu16_epi32(_mm_loadu_si128((const __m128i*)add)),
                            _mm256_cvtepu16_epi32(_mm_loadu_si128((const __m128i*)sub)));
}

HDRQ_WIDE inline __m256i norm8(__m256i s, __m256i m)
{
    return _mm256_srai_epi32(_mm256_mullo_epi32(_mm256_srai_epi32(s, 8), m), 8);
}

// The unclamped stretch of an across sum, eight pixels at a time: the
// differences entering - leaving of twenty-four values, their running sums
// along each channel within the block (every third lane, shifted adds), plus
// each channel's sum carried from the block before. Integer sums, so each is
// exactly the one the pixel-by-pixel loop reaches.
// With `ahead`, the samples at the same places as `add` in the row that comes
// next are asked for as the stretch goes (see tileTask).
HDRQ_WIDE void acrossStretchWide(const uint16_t* __restrict add, const uint16_t* __restrict sub,
                                 uint16_t* __restrict out, int count, int32_t S[3], int32_t m,
                                 const uint16_t* ahead)
{
    const __m256i mv = _mm256_set1_epi32(m);
    // Lane j of block vector k holds channel (8k + j) % 3.
    __m256i c0 = _mm256_setr_epi32(S[0], S[1], S[2], S[0], S[1], S[2], S[0], S[1]);
    __m256i c1 = _mm256_setr_epi32(S[2], S[0], S[1], S[2], S[0], S[1], S[2], S[0]);
    __m256i c2 = _mm256_setr_epi32(S[1], S[2], S[0], S[1], S[2], S[0], S[1], S[2]);
    const __m256i p0 = _mm256_setr_epi32(5, 6, 7, 5, 6, 7, 5, 6);
    const __m256i p1 = _mm256_setr_epi32(7, 5, 6, 7, 5, 6, 7, 5);
    const __m256i p2 = _mm256_setr_epi32(6, 7, 5, 6, 7, 5, 6, 7);
    for (int x = 0; x + 8 <= count; x += 8) {
        const size_t o = (size_t)x * C;
        if (ahead)
            _mm_prefetch((const char*)(ahead + o), _MM_HINT_T0);
        __m256i d0 = diff8(add + o, sub + o), d1 = diff8(add + o + 8, sub + o + 8);
        __m256i d2 = diff8(add + o + 16, sub + o + 16);
        addShiftedRun<3>(d0, d1, d2);
        addShiftedRun<6>(d0, d1, d2);
        addShiftedRun<12>(d0, d1, d2);
        d0 = _mm256_add_epi32(d0, c0);
        d1 = _mm256_add_epi32(d1, c1);
        d2 = _mm256_add_epi32(d2, c2);
        // Lanes 5, 6 and 7 of the last vector hold channels 0, 1 and 2.
        c0 = _mm256_permutevar8x32_epi32(d2, p0);
        c1 = _mm256_permutevar8x32_epi32(d2, p1);
        c2 = _mm256_permutevar8x32_epi32(d2, p2);
        const __m256i r[3] = {norm8(d0, mv), norm8(d1, mv), norm8(d2, mv)};
        MP_WideStore24(out + o, r);
    }
    S[0] = _mm256_extract_epi32(c0, 0);
    S[1] = _mm256_extract_epi32(c0, 1);
    S[2] = _mm256_extract_epi32(c0, 2);
}
#endif

#ifdef HDRQ_WIDE_ROWS
// Adds the channels of whole blocks of eight of `count` pixels to s0, s1 and
// s2 (integers: any order gives the same sums); returns the pixels done.
HDRQ_WIDE int sumPixelsWide(const uint16_t* p, int count, int32_t& s0, int32_t& s1, int32_t& s2)
{
    __m256i a0 = _mm256_setzero_si256(), a1 = a0, a2 = a0;
    int x = 0;
    for (; x + 8 <= count; x += 8) {
        const uint16_t* q = p + (size_t)x * C;
        a0 = _mm256_add_epi32(a0, _mm256_cvtepu16_epi32(_mm_loadu_si128((const __m128i*)q)));
        a1 = _mm256_add_epi32(a1, _mm256_cvtepu16_epi32(_mm_loadu_si128((const __m128i*)(q + 8))));
        a2 = _mm256_add_epi32(a2, _mm256_cvtepu16_epi32(_mm_loadu_si128((const __m128i*)(q + 16))));
    }
    alignas(32) int32_t lanes[24];
    _mm256_store_si256((__m256i*)lanes, a0);
    _mm256_store_si256((__m256i*)(lanes + 8), a1);
    _mm256_store_si256((__m256i*)(lanes + 16), a2);
    for (int j = 0; j < 24; j += 3) {
        s0 += lanes[j];
        s1 += lanes[j + 1];
        s2 += lanes[j + 2];
    }
    return x;
}
#endif

// One row across over the columns [c0, c1), from a row of the pass before
// that holds the columns from i0 on: the window of x is x - K + 1 .. x + K,
// clamped to the picture's columns [0, W). Kept inline in the pass that
// calls it once a row: called, it made one thread a few per cent slower.
__attribute__((always_inline)) inline void acrossRow3(const uint16_t* __restrict in, int i0,
                                                      uint16_t* __restrict out, int W, int K, int c0, int c1,
                                                      int32_t m, bool wide, const uint16_t* ahead)
{
    auto at = [&](int x) { return in + (size_t)(x - i0) * C; };
    // The window of c0 - 1: columns c0 - K .. c0 + K - 1, those outside the
    // picture counted as its edge columns. Kept in locals (not an array the
    // stretch below takes), so the additions do not go through memory.
    const int64_t lo0 = (int64_t)c0 - K, hi0 = (int64_t)c0 + K - 1;
    const int32_t left = lo0 < 0 ? (int32_t)(std::min<int64_t>(hi0, -1) - lo0 + 1) : 0;
    const int32_t right = hi0 > W - 1 ? (int32_t)(hi0 - std::max<int64_t>(lo0, W) + 1) : 0;
    int32_t s0 = 0, s1 = 0, s2 = 0;
    if (left > 0) {  // the row then starts at column 0
        s0 += left * in[0];
        s1 += left * in[1];
        s2 += left * in[2];
    }
    if (right > 0) {
        const uint16_t* last = at(W - 1);
        s0 += right * last[0];
        s1 += right * last[1];
        s2 += right * last[2];
    }
    const int m0 = (int)std::max<int64_t>(lo0, 0), m1 = (int)std::min<int64_t>(hi0, W - 1);
    const uint16_t* p = at(m0);
#ifdef HDRQ_WIDE_ROWS
    if (wide)
        p += (size_t)sumPixelsWide(p, m1 - m0 + 1, s0, s1, s2) * C;
#endif
    for (const uint16_t* e = at(m1 + 1); p < e; p += C) {
        s0 += p[0];
        s1 += p[1];
        s2 += p[2];
    }
    auto step = [&](int x, int a, int s) {
        const uint16_t* pa = at(a);
        const uint16_t* ps = at(s);
        uint16_t* o = out + (size_t)(x - c0) * C;
        s0 = s0 + (int32_t)pa[0] - (int32_t)ps[0];
        s1 = s1 + (int32_t)pa[1] - (int32_t)ps[1];
        s2 = s2 + (int32_t)pa[2] - (int32_t)ps[2];
        o[0] = norm16(s0, m);
        o[1] = norm16(s1, m);
        o[2] = norm16(s2, m);
    };
    const int lo = std::clamp(K, c0, c1);
    const int hi = std::clamp(W - K, lo, c1);
    int x = c0;
    for (; x < lo; ++x)
        step(x, x + K < W ? x + K : W - 1, 0);
#ifdef HDRQ_WIDE_ROWS
    if (wide && hi - x >= 8) {
        const int count = (hi - x) / 8 * 8;
        int32_t S[C] = {s0, s1, s2};
        acrossStretchWide(at(x + K), at(x - K), out + (size_t)(x - c0) * C, count, S, m,
                          ahead ? ahead + (size_t)(x + K - i0) * C : nullptr);
        s0 = S[0];
        s1 = S[1];
        s2 = S[2];
        x += count;
    }
#else
    (void)wide;
    (void)ahead;
#endif
    for (; x < hi; ++x)
        step(x, x + K, x - K);
    for (; x < c1; ++x)
        step(x, x + K < W ? x + K : W - 1, x - K > 0 ? x - K : 0);
}

// One row down: the column sums take the entering row and give up the
// leaving one.
void downRow3(int32_t* __restrict s, const uint16_t* __restrict add, const uint16_t* __restrict sub,
              uint16_t* __restrict out, size_t n, int32_t m, size_t i = 0)
{
    for (; i < n; ++i) {
        s[i] = s[i] + (int32_t)add[i] - (int32_t)sub[i];
        out[i] = norm16(s[i], m);
    }
}

#ifdef HDRQ_WIDE_ROWS
// The same sixteen samples at a time; the sums stay below 2^31, so the 32-bit
// products and shifts are those of norm16.
HDRQ_WIDE void downRow3Wide(int32_t* __restrict s, const uint16_t* __restrict add, const uint16_t* __restrict sub,
                            uint16_t* __restrict out, size_t n, int32_t m)
{
    const __m256i mv = _mm256_set1_epi32(m);
    size_t i = 0;
    for (; i + 16 <= n; i += 16) {
        const __m256i a = _mm256_loadu_si256((const __m256i*)(add + i));
        const __m256i b = _mm256_loadu_si256((const __m256i*)(sub + i));
        __m256i r[2];
        for (int k = 0; k < 2; ++k) {
            const __m256i a32 = _mm256_cvtepu16_epi32(k ? _mm256_extracti128_si256(a, 1) : _mm256_castsi256_si128(a));
            const __m256i b32 = _mm256_cvtepu16_epi32(k ? _mm256_extracti128_si256(b, 1) : _mm256_castsi256_si128(b));
            __m256i* sp = (__m256i*)(s + i + 8 * k);
            const __m256i sum = _mm256_add_epi32(_mm256_loadu_si256(sp), _mm256_sub_epi32(a32, b32));
            _mm256_storeu_si256(sp, sum);
            r[k] = _mm256_srai_epi32(_mm256_mullo_epi32(_mm256_srai_epi32(sum, 8), mv), 8);
        }
        _mm256_storeu_si256((__m256i*)(out + i),
                            _mm256_permute4x64_epi64(_mm256_packus_epi32(r[0], r[1]), _MM_SHUFFLE(3, 1, 2, 0)));
    }
    downRow3(s, add, sub, out, n, m, i);
}

// s[i] += a[i], sixteen at a time; returns the first i not done.
HDRQ_WIDE size_t addRowWide(int32_t* __restrict s, const uint16_t* __restrict a, size_t n)
{
    size_t i = 0;
    for (; i + 16 <= n; i += 16)
        for (int k = 0; k < 2; ++k) {
            __m256i* sp = (__m256i*)(s + i + 8 * k);
            const __m256i a32 = _mm256_cvtepu16_epi32(_mm_loadu_si128((const __m128i*)(a + i + 8 * k)));
            _mm256_storeu_si256(sp, _mm256_add_epi32(_mm256_loadu_si256(sp), a32));
        }
    return i;
}
#endif

// Asks for the cache lines of a stretch of memory ahead of its reading.
inline void prefetch(const void* p, size_t bytes)
{
    const char* c = (const char*)p;
    for (size_t i = 0; i < bytes; i += 64)
        __builtin_prefetch(c + i, 0, 3);
}

// Pictures from this size on are far larger than the caches.
constexpr uint64_t kStreamBytes = (uint64_t)32 << 20;

// A finished row into the picture. A picture far larger than the caches is
// not read again here: the middle of the row goes past the cache, so that
// its old contents are not read in first (a third of the memory traffic);
// the caller fences once the tile is done. A smaller picture stays in the
// cache for whatever reads it next.
void storeRow(uint16_t* __restrict to, const uint16_t* __restrict from, size_t n, bool stream)
{
#if defined(__x86_64__)
    if (stream) {
        size_t i = 0;
        while (i < n && ((uintptr_t)(to + i) & 15) != 0) {
            to[i] = from[i];
            ++i;
        }
        for (; i + 8 <= n; i += 8)
            _mm_stream_si128((__m128i*)(to + i), _mm_loadu_si128((const __m128i*)(from + i)));
        for (; i < n; ++i)
            to[i] = from[i];
        return;
    }
#else
    (void)stream;
#endif
    std::memcpy(to, from, n * sizeof(uint16_t));
}

// The state of pass p within one task.
struct Level {
    Span span;
    size_t n = 0;         // samples of one of its rows
    uint16_t* ring = nullptr;  // R rows blurred across, row r in slot r % R
    int32_t* sums = nullptr;
    uint16_t* row = nullptr;  // its latest finished row
    int next = 0;             // the next row it finishes
    int entered = -1;         // the last row of the pass before it took
};

struct Task {
    const TileVars& v;
    Level* level;

    const uint16_t* ringRow(int p, int r) const
    {
        return level[p].ring + (size_t)(r % v.plan.R) * level[p].n;
    }

    // Row r of pass p - 1 (its columns from level[p - 1].span.c0 on) enters
    // pass p; every row of pass p whose window is now complete is finished
    // and handed on. `ahead`: the row of pass p - 1 that enters next, asked
    // for from memory while this one is blurred across.
    void enter(int p, int r, const uint16_t* in, const uint16_t* ahead = nullptr)
    {
        const int K = v.plan.K;
        Level& L = level[p];
        const int32_t m = 65536 / (2 * K);
        acrossRow3(in, level[p - 1].span.c0, L.ring + (size_t)(r % v.plan.R) * L.n, v.W, K, L.span.c0,
                   L.span.c1, m, v.wide, ahead);
        L.entered = r;
        finish(p);
    }

    // Finishes every row of pass p whose window it has taken in whole and
    // hands each on.
    void finish(int p)
    {
        const int K = v.plan.K, H = v.H, P = v.plan.P;
        Level& L = level[p];
        const int32_t m = 65536 / (2 * K);
        const int r = L.entered;
        for (; L.next < L.span.r1 && std::min(L.next + K, H - 1) <= r; ++L.next) {
            const int y = L.next;
            if (y == L.span.r0) {
                // The window of row y - 1: rows y - K .. y + K - 1.
                std::memset(L.sums, 0, L.n * sizeof(int32_t));
                for (int j = y - K; j < y + K; ++j) {
                    const uint16_t* a = ringRow(p, j < 0 ? 0 : (j > H - 1 ? H - 1 : j));
                    size_t i = 0;
#ifdef HDRQ_WIDE_ROWS
                    if (v.wide)
                        i = addRowWide(L.sums, a, L.n);
#endif
                    for (; i < L.n; ++i)
                        L.sums[i] += a[i];
                }
            }
            const uint16_t* add = ringRow(p, y + K < H ? y + K : H - 1);
            const uint16_t* sub = ringRow(p, y - K > 0 ? y - K : 0);
#ifdef HDRQ_WIDE_ROWS
            if (v.wide)
                downRow3Wide(L.sums, add, sub, L.row, L.n, m);
            else
#endif
                downRow3(L.sums, add, sub, L.row, L.n, m);
            if (p < P) {
                enter(p + 1, y, L.row);
                continue;
            }
            if (v.finish)
                v.finish(L.row, L.n);
            storeRow(v.out + ((size_t)y * (size_t)v.W + (size_t)L.span.c0) * C, L.row, L.n, v.stream);
        }
    }
};

size_t up64(size_t b) { return (b + 63) / 64 * 64; }

// The parts of a slot, pass by pass: ring, sums and finished row.
void carve(const Plan& plan, uint8_t* slot, Level* level)
{
    for (int p = 1; p <= plan.P; ++p) {
        const size_t n = plan.width[p];
        level[p].ring = (uint16_t*)slot;
        slot += up64((size_t)plan.R * n * sizeof(uint16_t));
        level[p].sums = (int32_t*)slot;
        slot += up64(n * sizeof(int32_t));
        level[p].row = (uint16_t*)slot;
        slot += up64(n * sizeof(uint16_t));
    }
}

// The first column of tile t (t = tiles: the picture's width). A tile at the
// picture's edge widens its passes on one side only, so it has K * P * (P - 1)
// / 2 columns of passes less to blur than one inside: the two edge tiles are
// wider by half that over the passes, so that every tile takes as long. On
// several threads a thread with a lighter tile ran out first and split
// another's run, blurring the rows at the split's top twice.
int tileEdge(int W, const Plan& plan, int t)
{
    const int64_t T = plan.tiles;
    if (t <= 0)
        return 0;
    if (t >= T)
        return W;
    int64_t extra = T > 2 ? (int64_t)plan.K * (plan.P - 1) / 2 : 0;
    if (W - 2 * extra < T)
        extra = 0;
    const int64_t x = extra + (int64_t)t * (W - 2 * extra) / T;
    // On a multiple of eight pixels (48 bytes), so that where a row's start
    // is aligned every tile's result rows start on 16 bytes and go past the
    // cache whole: the few samples before the first aligned place were
    // stored through the cache, each row's first store waiting for a line
    // the neighbouring tile's thread was writing too (a quarter of the time
    // of storing the result on eight threads).
    return W / T >= 64 ? (int)(x / 8 * 8) : (int)x;
}

inline uint64_t packRun(uint32_t lo, uint32_t hi) { return (uint64_t)lo << 32 | hi; }

// What a band thread carries from one task to the next within one blur: the
// slot it holds and where its passes stand.
struct Carried {
    uint64_t generation = 0;
    int run = -1;
    int slot = -1;       // the slot it worked in last
    uint64_t stamp = 0;  // the stamp it left there
    int x0 = 0, x1 = 0;
    Level level[kTilePassLimit + 1];
};
thread_local Carried t_carried;

// Takes the next segment of run i from its top; -1 where it has none left.
int takeTop(TileVars& v, int i)
{
    uint64_t r = v.runs[i].load(std::memory_order_relaxed);
    for (;;) {
        const uint32_t lo = (uint32_t)(r >> 32), hi = (uint32_t)r;
        if (lo >= hi)
            return -1;
        if (v.runs[i].compare_exchange_weak(r, packRun(lo + 1, hi), std::memory_order_acq_rel)) {
            v.untaken.fetch_sub(1, std::memory_order_acq_rel);
            return (int)lo;
        }
    }
}

// Splits the run with the most segments left: its owner keeps the upper
// half, the caller takes the lower one as a run of its own and its first
// segment. Returns that segment and sets `run`, or -1 when none is left.
int takeSplit(TileVars& v, int* run)
{
    for (;;) {
        int best = -1;
        uint64_t bestRange = 0;
        uint32_t most = 0;
        const int count = std::min(v.runCount.load(std::memory_order_acquire), v.runLimit);
        for (int i = 0; i < count; ++i) {
            const uint64_t r = v.runs[i].load(std::memory_order_acquire);
            const uint32_t lo = (uint32_t)(r >> 32), hi = (uint32_t)r;
            if (lo < hi && hi - lo > most) {
                most = hi - lo;
                best = i;
                bestRange = r;
            }
        }
        if (best < 0)
            return -1;
        const uint32_t lo = (uint32_t)(bestRange >> 32), hi = (uint32_t)bestRange;
        const uint32_t mid = lo + (hi - lo) / 2;
        if (!v.runs[best].compare_exchange_strong(bestRange, packRun(lo, mid), std::memory_order_acq_rel))
            continue;
        // Each split takes a segment, so the runs never outnumber the
        // column ranges and segments together: there is room for this one.
        const int mine = v.runCount.fetch_add(1, std::memory_order_acq_rel);
        v.column[mine] = v.column[best];
        v.adopted[mine].store(1, std::memory_order_relaxed);
        v.runs[mine].store(packRun(mid + 1, hi), std::memory_order_release);
        v.untaken.fetch_sub(1, std::memory_order_acq_rel);
        *run = mine;
        return (int)mid + (int)v.plan.segments * v.column[best];
    }
}

void tileTask(TaskFuncParams tp)
{
    (void)tp;
    TileVars& v = s_tiles;
    const Plan& plan = v.plan;
    Carried& c = t_carried;
    if (c.generation != v.generation) {
        c = Carried{};
        c.generation = v.generation;
    }
    // The next segment: the one below the last on this thread's run (its
    // passes simply go on), else the top of a run no thread has taken, else
    // the lower half of the longest run.
    int segment = -1, tile = -1;
    bool goesOn = false;
    if (c.run >= 0) {
        segment = takeTop(v, c.run);
        if (segment >= 0) {
            tile = v.column[c.run];
            goesOn = true;
        }
    }
    if (segment < 0) {
        c.run = -1;
        for (int i = 0; i < plan.tiles && segment < 0; ++i)
            if (!v.adopted[i].load(std::memory_order_relaxed) && !v.adopted[i].exchange(1, std::memory_order_acq_rel)) {
                segment = takeTop(v, i);
                if (segment >= 0) {
                    c.run = i;
                    tile = v.column[i];
                }
            }
    }
    if (segment < 0) {
        int run = -1;
        int both = takeSplit(v, &run);
        // Nothing to be seen while segments are left: a split is storing its
        // new run. Giving up here left that segment unblurred.
        while (both < 0 && v.untaken.load(std::memory_order_acquire) > 0) {
            std::this_thread::yield();
            both = takeSplit(v, &run);
        }
        if (both < 0)
            return;
        tile = both / plan.segments;
        segment = both % plan.segments;
        c.run = run;
    }
    const int x0 = tileEdge(v.W, plan, tile), x1 = tileEdge(v.W, plan, tile + 1);
    const int y0 = (int)((int64_t)segment * v.H / plan.segments);
    const int y1 = (int)((int64_t)(segment + 1) * v.H / plan.segments);
    if (x1 <= x0 || y1 <= y0) {
        c.run = -1;
        return;
    }
    // The slot this thread worked in last, if no other thread has worked in
    // it since (then its rows are as this thread left them); else any free
    // one, and the passes start afresh. Slots are let go after every
    // segment, so a thread never waits on one whose holder has no more work.
    // A thread's first task claims a slot no other thread has had: taking
    // the first free one instead, a thread that started late took the slot
    // another had just let go between two segments, which then had to start
    // its passes afresh elsewhere and pass the loss on (on a busy machine a
    // fifth of the segments started afresh so).
    bool fresh = true;
    bool claimed = false;
    if (c.slot < 0) {
        const int own = v.claimed.fetch_add(1, std::memory_order_relaxed);
        if (own < plan.slots) {
            c.slot = own;
            claimed = true;
        }
    }
    if (c.slot >= 0 && !v.busy[c.slot].exchange(1, std::memory_order_acquire)) {
        fresh = claimed || v.stamp[c.slot] != c.stamp;
    } else {
        c.slot = -1;
        while (c.slot < 0) {
            for (int i = 0; i < plan.slots && c.slot < 0; ++i)
                if (!v.busy[i].load(std::memory_order_relaxed) && !v.busy[i].exchange(1, std::memory_order_acquire))
                    c.slot = i;
            if (c.slot < 0)
                std::this_thread::yield();
        }
    }
    if (fresh) {
        goesOn = false;
        c.stamp = v.stamps.fetch_add(1, std::memory_order_relaxed) + 1;
        v.stamp[c.slot] = c.stamp;
        carve(plan, v.work + (size_t)c.slot * plan.slotBytes, c.level);
    }
    Task task{v, c.level};
    int from = 0;  // the first source row still to enter
    if (goesOn && c.x0 == x0 && c.x1 == x1) {
        // The rows above are through every pass already: each pass only
        // reaches further down.
        from = c.level[0].span.r1;
        for (int p = 0; p <= plan.P; ++p) {
            const int e = (plan.P - p) * plan.K;
            c.level[p].span.r1 = std::min(v.H, y1 + e);
        }
        // Near the bottom a pass may have taken in the last row already
        // and only stopped at its old end: its rows up to the new end are
        // finished now, as no row will come in to finish them.
        for (int p = 1; p <= plan.P; ++p)
            task.finish(p);
    } else {
        for (int p = 0; p <= plan.P; ++p) {
            const int e = (plan.P - p) * plan.K;
            Level& L = c.level[p];
            L.span = Span{std::max(0, x0 - e), std::min(v.W, x1 + e), std::max(0, y0 - e), std::min(v.H, y1 + e)};
            L.n = (size_t)(L.span.c1 - L.span.c0) * C;
            L.next = L.span.r0;
            L.entered = -1;
        }
        from = c.level[0].span.r0;
    }
    c.x0 = x0;
    c.x1 = x1;
    const Span& s0 = c.level[0].span;
    const size_t bytes = (size_t)(s0.c1 - s0.c0) * C * sizeof(uint16_t);
    // Each row of a tile is a short stretch far from the one before, too
    // short for the processor to see the stream: the next one is asked for
    // while this one goes through the passes. All at once, the requests
    // outnumbered what a core can have under way and it stood still until
    // most of the row had come in (a tenth of the time on one thread); the
    // wide rows ask for it a line at a time as they blur the row before
    // across, and ask here only for the starts and the ends that stretch does
    // not reach.
    const size_t edgeBytes = std::min(bytes, (size_t)(2 * plan.K + 16) * C * sizeof(uint16_t));
    for (int r = from; r < s0.r1; ++r) {
        const uint16_t* row = v.src + ((size_t)r * (size_t)v.W + (size_t)s0.c0) * C;
        const uint16_t* next = r + 1 < s0.r1 ? row + (size_t)v.W * C : nullptr;
        if (next && v.wide) {
            prefetch(next, edgeBytes);
            prefetch((const char*)next + bytes - edgeBytes, edgeBytes);
        } else if (next) {
            prefetch(next, bytes);
        }
        task.enter(1, r, row, v.wide ? next : nullptr);
    }
#if defined(__x86_64__)
    _mm_sfence();  // the streamed rows are seen before the segment counts as done
#endif
    v.busy[c.slot].store(0, std::memory_order_release);
}

// The tiles' working memory, kept from one blur to the next: a fresh block
// costs a page fault and a cleared page per 4 KiB (or per large page) on the
// first touch of every blur, and a preview blurs again and again. It grows to
// the largest size asked for; null (and nothing kept) where that cannot be
// had.
void* keptWork(size_t bytes)
{
    static void* s_work = nullptr;
    static size_t s_bytes = 0;
    if (bytes <= s_bytes)
        return s_work;
    std::free(s_work);
    s_bytes = 0;
    s_work = MP_AllocLarge(bytes);
    if (s_work)
        s_bytes = bytes;
    return s_work;
}

// The cut of the picture into tiles, or false where tiles would not pay.
bool makePlan(int W, int H, int K, int P, int threads, Plan* plan)
{
    if (P < 1 || P > kTilePassLimit || K < 1 || W < 1 || H < 1)
        return false;
    const int64_t R = std::min<int64_t>(2 * (int64_t)K + 1, H);
    // Bytes per column of one pass: the ring, the sums and the finished row.
    const int64_t perColumn = (int64_t)C * (2 * R + 4 + 2);
    const int64_t columns = (int64_t)s_tileBytes.load() / perColumn;  // over all passes
    const int64_t halo = (int64_t)K * P * (P - 1);                    // the widening of all passes
    const int64_t widest = (columns - halo) / P;
    // The halo columns are blurred by both neighbours: at most a quarter more.
    const int64_t narrowest = std::max<int64_t>(4 * (int64_t)K * (P - 1), 16);
    if (widest < narrowest && widest < W)
        return false;
    const int64_t firstTiles = (W + widest - 1) / widest;
    const int64_t mostTiles = std::max<int64_t>(firstTiles, std::min<int64_t>(W / narrowest, firstTiles + 4 * threads));
    const int64_t mostSegments = std::max<int64_t>(1, std::min<int64_t>(H / (4 * (int64_t)K * P), 4 * threads));
    if (threads > 1 && mostTiles * mostSegments < threads)
        return false;
    // A thread takes a column range down from its top, segment after
    // segment, its passes going on with no rows blurred twice; so one range
    // per thread where the ranges stay wide enough (on eight threads ranges
    // twice as wide, shared by two threads each, were slower: their working
    // memory outgrows a core's cache). Segments are short, so that once the
    // ranges run out the threads done first split the longest rest among them
    // (only a split blurs the rows at its top twice), and a thread another
    // program holds up holds up little: on eight threads with 10 segments a
    // range the threads ended up to 5 ms apart, with 32 within 1.5 ms.
    const int64_t tiles = threads > 1 ? std::max<int64_t>(firstTiles, std::min<int64_t>(threads, W / narrowest))
                                      : firstTiles;
    const int64_t segments =
        threads > 1 ? std::max<int64_t>(1, std::min<int64_t>(H / ((int64_t)K * P), 4 * threads)) : 1;
    plan->K = K;
    plan->P = P;
    plan->R = (int)R;
    plan->tiles = (int)tiles;
    plan->segments = (int)segments;
    size_t bytes = 0;
    for (int p = 1; p <= P; ++p) {
        // The widest tile's row of pass p, its widening cut at the edges.
        const int64_t e = (int64_t)(P - p) * K;
        int64_t widestRow = 0;
        for (int t = 0; t < tiles; ++t)
            widestRow = std::max<int64_t>(widestRow, std::min<int64_t>(W, tileEdge(W, *plan, t + 1) + e) -
                                                         std::max<int64_t>(0, tileEdge(W, *plan, t) - e));
        plan->width[p] = (size_t)C * (size_t)widestRow;
        const size_t n = plan->width[p];
        bytes += up64((size_t)R * n * sizeof(uint16_t)) + up64(n * sizeof(int32_t)) + up64(n * sizeof(uint16_t));
    }
    plan->slotBytes = bytes;
    // As many slots as tasks can run at once: the band threads and the one
    // that queues (the pool may be larger than the band count).
    const int64_t running = std::max<int64_t>(threads, (int64_t)std::thread::hardware_concurrency()) + 1;
    plan->slots = (int)std::min<int64_t>(tiles * segments, running);
    return true;
}

}  // namespace

uint64_t MP_BlurTileBytes(uint64_t bytes) { return s_tileBytes.exchange(bytes); }

int MP_MT_BlurUnsignedShort3Tiles(int size, int passes, int width, int height, const uint16_t* source,
                                  uint16_t* out, MP_BlurRowFinish finish)
{
    if (!source || !out)
        return -2;
    if (source == out || passes < 1 || width < 1 || height < 1 || size / passes <= 0)
        return 1;
    // K as the picture-wide way takes it: at most width - 1 and the 16-bit limit, at least 1.
    int K = std::min(size / passes, width - 1);
    K = std::clamp(K, 1, 16383);
    const int threads = std::max(1, MP_UI_GetIdealThreadCount());
    Plan plan;
    if (!makePlan(width, height, K, passes, threads, &plan))
        return 1;
    uint64_t total = 0;
    if (!MP_CheckedSize(plan.slots, (int64_t)plan.slotBytes, 1, &total) || total > MP_GetAllocationLimit())
        return -1;
    const int tasks = plan.tiles * plan.segments;
    const int runLimit = plan.tiles + tasks;
    std::unique_ptr<std::atomic<unsigned char>[]> busy(new (std::nothrow) std::atomic<unsigned char>[plan.slots]);
    std::unique_ptr<std::atomic<unsigned char>[]> adopted(new (std::nothrow) std::atomic<unsigned char>[runLimit]);
    std::unique_ptr<std::atomic<uint64_t>[]> runs(new (std::nothrow) std::atomic<uint64_t>[runLimit]);
    std::unique_ptr<int[]> column(new (std::nothrow) int[runLimit]);
    std::unique_ptr<uint64_t[]> stamp(new (std::nothrow) uint64_t[plan.slots]());
    auto* work = (uint8_t*)keptWork((size_t)total + 64);
    if (!work || !busy || !adopted || !runs || !column || !stamp)
        return -1;
    for (int i = 0; i < plan.slots; ++i)
        busy[i].store(0);
    for (int i = 0; i < runLimit; ++i) {
        // One run per column range to start with, holding all its segments.
        runs[i].store(i < plan.tiles ? packRun(0, (uint32_t)plan.segments) : 0);
        column[i] = i < plan.tiles ? i : 0;
        adopted[i].store(0);
    }
    work += (64 - (uintptr_t)work % 64) % 64;
    TileVars& v = s_tiles;
    v.wide = MP_WideRows();
    v.stream = (uint64_t)width * (uint64_t)height * C * sizeof(uint16_t) >= kStreamBytes;
    v.W = width;
    v.H = height;
    v.plan = plan;
    v.src = source;
    v.out = out;
    v.finish = finish;
    v.work = work;
    v.busy = busy.get();
    v.stamp = stamp.get();
    v.runs = runs.get();
    v.column = column.get();
    v.adopted = adopted.get();
    v.runCount.store(plan.tiles);
    v.untaken.store(tasks);
    v.claimed.store(0);
    v.runLimit = runLimit;
    ++v.generation;  // what band threads carry from an earlier blur is void
    // One task per segment, each queued on its own, so that a worker slowed
    // by another program holds up one segment and the others are taken by
    // the rest; which segment a task takes is chosen when it starts.
    TaskFuncParams tp{};
    tp.vars = &v;
    for (int t = 0; t < tasks; ++t) {
        tp.first = t;
        tp.end = t + 1;
        tp.index = t;
        tp.count = tasks;
        C_AddTask(tileTask, tp);
    }
    C_WaitTasks();
    return 0;
}
