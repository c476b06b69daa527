// The global alignment searches: shift, rotation about a searched centre and
// scale about a searched centre. Each compares the reference's code image
// with the candidate's on a coarse sampling grid, keeps the best candidate,
// then transforms the exposure and lets the common end decide whether the
// result is kept.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <numeric>
#include <utility>
#include <vector>

#include <immintrin.h>

#include "align/MP_calc_align.h"
#include "align/MP_calc_align_frame.h"
#include "blocks/MP_interpol.h"
#include "core/MP_calc.h"

using namespace mp_align;

namespace {

constexpr float kPi = 3.14159265f;

// How many times the minimum improvement a turn or a scale has to score above
// the best unturned, unscaled placement.
constexpr float kTurnMargin = 5.0f;

// The finest turn the turn search tells apart from none, in degrees, and the
// samples it scores a turn on.
constexpr float kFinestTurn = 0.01f;
constexpr double kTurnSamples = 1.0e5;
// Steps of the finest turn on either side of the highest score that the
// parabola through the scores takes.
constexpr int kFitReach = 4;
// How often the tiles that hold detail finish a turn, the most they may
// change it (degrees: two pixels at a tile's distance from the middle is
// what they see), and the root mean square of the tile offsets (pixels) a
// fit may leave unexplained.
constexpr int kTurnFits = 2;
constexpr float kTurnFitReach = 0.5f;
constexpr double kTurnFitResidual = 0.5;
// A turn told by the tiles alone, from a plain translation: at most so many
// rounds of the turn fit, each reading kTileFitSamples samples, until a round
// adds under kTilesTurnSettled degrees; turns beyond kTilesTurnReach degrees
// are the searches' to find.
constexpr int kTilesTurnRounds = 5;
constexpr float kTilesTurnSettled = 0.004f;
constexpr float kTilesTurnReach = 3.0f;
// A turn's last hundredths where it stands already (see refineTurn): a tile
// counts with a kLeastPartTileShare of its samples, a round needs
// kLeastRefiningAxes tile axes, and the rounds stay within kRefineReach
// degrees (a little more than the tenth of a degree the codes' highest
// score may lie off; a pass's later turn of a frame placed already is no
// finish) and kRefineShift pixels of where they began. What the tiles may
// leave: twice what the whole tiles left where they told the turn, at least
// kRefineResidualFloor pixels; kRefineResidual where none told it.
constexpr int kLeastRefiningAxes = 5;
constexpr float kRefineReach = 0.15f;
constexpr double kRefineShift = 2.0;
constexpr double kRefineResidualFloor = 0.1;
constexpr double kRefineResidual = 0.25;
// How many more windows of finer angles the turn search may look at when
// the scores still rise at the end of one.
constexpr int kTurnWindows = 4;
// A window of finer angles holding at least kWideWindow angles on either side
// of its middle is scored on every kWindowStride-th angle first.
constexpr int kWideWindow = 12;
constexpr int kWindowStride = 3;
// How close to the edge of its search range (pixels) an offset lies where
// the range may have cut off a better one: a turn or a placement there is
// never sure.
constexpr int kEdgeSlack = 2;
// An offset of a few pixels never is: a small range (a later pass's fewer
// centres) holds it whole.
inline bool atEdge(int ox, int oy, int R)
{
    const int most = std::max(std::abs(ox), std::abs(oy));
    return most > kEdgeSlack && most >= R - kEdgeSlack;
}

// The smallest scale the scale search makes (its answer counts as no scale
// within this of 1).
constexpr double kFinestScale = 1.0e-4;

// ---- shift --------------------------------------------------------------------------

struct ShiftSearch {
    const unsigned char* ref;
    const unsigned char* cand;
    int W, H, cs, rs;
    bool excluding = false;  // marked samples are left out (see counted)
    int64_t inPlace = -1;    // with marks: samples counted at offset (0, 0)
    float best = 0.0f;       // best fraction of matching samples
    int bestDx = 0, bestDy = 0;

    // Scores (dx, dy): sample (x, y) of the overlap matches when the reference
    // code at (x, y) equals the candidate code at (x + dx, y + dy).
    void score(int dx, int dy)
    {
        const int yFirst = std::max(0, -dy), yLast = H - 1 - std::max(0, dy);
        const int xFirst = std::max(0, -dx), xLast = W - 1 - std::max(0, dx);
        if (yLast < yFirst || xLast < xFirst)
            return;
        const int64_t rows = (yLast - yFirst) / rs + 1;
        const int64_t cols = (xLast - xFirst) / cs + 1;
        if (excluding) {
            scoreCounted(dx, dy, yFirst, yLast, xFirst, xLast, rows, cols);
            return;
        }
        const float samples = (float)(rows * cols);
        // A candidate that cannot reach this many matches cannot win.
        const int64_t needed = (int64_t)(samples * best);
        int64_t matches = 0, rowsLeft = rows;
        for (int y = yFirst; y <= yLast; y += rs) {
            const unsigned char* r = ref + (size_t)y * W;
            const unsigned char* c = cand + (size_t)(y + dy) * W;
            for (int x = xFirst; x <= xLast; x += cs)
                matches += r[x] == c[x + dx];
            --rowsLeft;
            if (matches + rowsLeft * cols < needed)
                return;
        }
        if ((float)matches > samples * best) {
            best = (float)matches / samples;
            bestDx = dx;
            bestDy = dy;
        }
    }

    // The sums of (dx, dy) over its whole overlap, as score and scoreCounted
    // form them (sum: matches, or with marks the net count; valid: the
    // counted samples); false when it cannot beat bound and was cut short.
    bool measure(int dx, int dy, float bound, int64_t& sum, int64_t& valid) const
    {
        sum = valid = 0;
        const int yFirst = std::max(0, -dy), yLast = H - 1 - std::max(0, dy);
        const int xFirst = std::max(0, -dx), xLast = W - 1 - std::max(0, dx);
        if (yLast < yFirst || xLast < xFirst)
            return false;
        const int64_t rows = (yLast - yFirst) / rs + 1;
        const int64_t cols = (xLast - xFirst) / cs + 1;
        const float samples = (float)(rows * cols);
        const int64_t needed = (int64_t)(samples * bound);
        int64_t rowsLeft = rows;
        for (int y = yFirst; y <= yLast; y += rs) {
            const unsigned char* r = ref + (size_t)y * W;
            const unsigned char* c = cand + (size_t)(y + dy) * W;
            if (!excluding) {
                for (int x = xFirst; x <= xLast; x += cs)
                    sum += r[x] == c[x + dx];
                --rowsLeft;
                if (sum + rowsLeft * cols < needed)
                    return false;
                continue;
            }
            for (int x = xFirst; x <= xLast; x += cs) {
                const unsigned char a = r[x], b = c[x + dx];
                if (counted(a, b)) {
                    ++valid;
                    sum += a == b ? 1 : -1;
                }
            }
            --rowsLeft;
            if ((float)(sum + rowsLeft * cols) < samples * bound)
                return false;
        }
        return true;
    }

    // Judges (dx, dy) from its sums over the whole overlap, as score would:
    // sum is the matches, or with marks the net count over the counted
    // samples, valid the counted samples.
    void take(int dx, int dy, int64_t sum, int64_t valid)
    {
        const int yFirst = std::max(0, -dy), yLast = H - 1 - std::max(0, dy);
        const int xFirst = std::max(0, -dx), xLast = W - 1 - std::max(0, dx);
        if (yLast < yFirst || xLast < xFirst)
            return;
        const float samples = (float)(((yLast - yFirst) / rs + 1) * (int64_t)((xLast - xFirst) / cs + 1));
        if (excluding) {
            if (dx == 0 && dy == 0 && inPlace < 0)
                inPlace = valid;
            if (2 * valid < inPlace)
                return;
        }
        if ((float)sum > samples * best) {
            best = (float)sum / samples;
            bestDx = dx;
            bestDy = dy;
        }
    }

    // With samples left out a score can fall below 0, down to -1: the
    // first candidate must still set the best.
    void start()
    {
        if (excluding)
            best = -1.0f;
    }

    // The same when samples are left out: a counted sample adds one when
    // the codes match and takes one away when they differ, a left-out one
    // adds nothing, and the score is that sum per sample. A plain share of
    // matches among the counted samples would favour an offset that leaves
    // only a few of them, as the threshold-bitmap method's mismatch count
    // would favour one that leaves none. A candidate is abandoned once even
    // matching every sample still to come could not beat the best.
    void scoreCounted(int dx, int dy, int yFirst, int yLast, int xFirst, int xLast, int64_t rows, int64_t cols)
    {
        const float samples = (float)(rows * cols);
        int64_t net = 0, valid = 0, rowsLeft = rows;
        for (int y = yFirst; y <= yLast; y += rs) {
            const unsigned char* r = ref + (size_t)y * W;
            const unsigned char* c = cand + (size_t)(y + dy) * W;
            for (int x = xFirst; x <= xLast; x += cs) {
                const unsigned char a = r[x], b = c[x + dx];
                if (counted(a, b)) {
                    ++valid;
                    net += a == b ? 1 : -1;
                }
            }
            --rowsLeft;
            if ((float)(net + rowsLeft * cols) < samples * best)
                return;
        }
        // An offset that moves the detail of one picture onto the clipped
        // or crushed part of the other leaves few samples and a sum near 0,
        // which beats every offset where the codes agree less than half the
        // time. It cannot win with fewer than half the samples counted in
        // place (offset 0 is always scored first).
        if (dx == 0 && dy == 0 && inPlace < 0)
            inPlace = valid;
        if (2 * valid < inPlace)
            return;
        if ((float)net > samples * best) {
            best = (float)net / samples;
            bestDx = dx;
            bestDy = dy;
        }
    }
};

// Offsets of one phase: phase 0 is {0}, phase 1 is -1..-R, phase 2 is +1..+R.
inline int phaseLength(int phase, int R) { return phase == 0 ? 1 : R; }
inline int phaseOffset(int phase, int i) { return phase == 0 ? 0 : (phase == 1 ? -(i + 1) : i + 1); }

// Counts consecutive steps after which the best value stayed as it was.
struct StallCounter {
    float previous = -1.0f;
    int count = 0;
    // Returns true when the run of unchanged steps has reached the limit.
    bool step(float value, int limit)
    {
        count = value == previous ? count + 1 : 0;
        previous = value;
        return count >= limit;
    }
};

// Offsets are multiplied by step (1: every offset). The offsets of one
// phase of a row are measured side by side in bands, each cut short only
// when it cannot beat the best as the phase began, and then judged in order
// as the plain loop judges them, stalls and the early end included: an offset
// the plain loop would cut short cannot win either way.
void findShift(ShiftSearch& s, int R, int step = 1)
{
    const float done = MP_def_pic_percentil_for_equal;
    const int limitX = MP_align_scroll_equallinesx_stop / 2;
    const int limitY = MP_align_scroll_equallinesy_stop / 2;
    struct Measured {
        int64_t sum = 0, valid = 0;
        bool complete = false;
    };
    std::vector<Measured> row;
    for (int py = 0; py < 3; ++py) {
        StallCounter rowsStall;
        for (int iy = 0; iy < phaseLength(py, R); ++iy) {
            const int dy = phaseOffset(py, iy) * step;
            for (int px = 0; px < 3; ++px) {
                const int n = phaseLength(px, R);
                row.assign((size_t)n, Measured());
                const float bound = s.best;
                inUnits(n, [&](int first, int end) {
                    for (int ix = first; ix < end; ++ix) {
                        Measured& m = row[(size_t)ix];
                        m.complete = s.measure(phaseOffset(px, ix) * step, dy, bound, m.sum, m.valid);
                    }
                });
                StallCounter colsStall;
                for (int ix = 0; ix < n; ++ix) {
                    const Measured& m = row[(size_t)ix];
                    if (m.complete)
                        s.take(phaseOffset(px, ix) * step, dy, m.sum, m.valid);
                    if (s.best >= done)
                        return;
                    if (colsStall.step(s.best, limitX))
                        break;
                }
            }
            if (rowsStall.step(s.best, limitY))
                break;
        }
    }
}

// ---- rotation ----------------------------------------------------------------------

struct Point {
    float x, y;
};

struct Corners {
    Point tl, tr, bl, br;
};

// The picture corners rotated by angle about (cx, cy).
Corners rotatedCorners(int W, int H, float angle, float cx, float cy)
{
    const float c = std::cos(angle), s = std::sin(angle);
    auto rot = [&](float px, float py) {
        const float dx = px - cx, dy = py - cy;
        return Point{cx + dx * c - dy * s, cy + dx * s + dy * c};
    };
    return {rot(0.0f, 0.0f), rot((float)W, 0.0f), rot(0.0f, (float)H), rot((float)W, (float)H)};
}

inline bool atCentre(int W, int H, float cx, float cy)
{
    return std::fabs((float)W * 0.5f - cx) < 0.001f && std::fabs((float)H * 0.5f - cy) < 0.001f;
}

inline int sampleStep(int side, int rate) { return std::max(1, side / std::max(1, rate)); }

// Centre coordinate of centre index a of h steps per side.
inline float centreAt(int a, int h, int side)
{
    return (float)a / (float)(h + 1) * (float)side * 0.5f + (float)side * 0.5f;
}

inline int reducedSteps(int steps, int pass)
{
    return MP_align_pass_reduce == 1 ? std::max(steps - pass + 1, 0) : steps;
}

// ---- zoom --------------------------------------------------------------------------

struct SourceRect {
    float x0, x1, y0, y1;
};

inline SourceRect zoomSource(int W, int H, float z, float cx, float cy)
{
    return {cx - cx * z, cx + ((float)W - cx) * z, cy - cy * z, cy + ((float)H - cy) * z};
}

// Row loops the compiler runs in AVX2 lanes where the processor has them
// (it vectorises them only when told to optimise them fully); the plain
// loops elsewhere.
__attribute__((target("avx2"), optimize("O3"))) int64_t equalCodesWide(const unsigned char* r,
                                                                      const unsigned char* c, int n)
{
    int64_t m = 0;
    for (int x = 0; x < n; ++x)
        m += r[x] == c[x];
    return m;
}

int64_t equalCodes(const unsigned char* r, const unsigned char* c, int n)
{
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2)
        return equalCodesWide(r, c, n);
    int64_t m = 0;
    for (int x = 0; x < n; ++x)
        m += r[x] == c[x];
    return m;
}

// 32 bytes of 0 and 32 of 0xFF: from kLaneRamp + 32 - s on, the lanes from
// s on, for a stretch's last vector whose first lanes were counted already.
alignas(32) constexpr unsigned char kLaneRamp[64] = {
    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

// Byte-lane counts of the samples kept and of those kept that match, joined
// into 64-bit sums (the kept in the low half, the matches in the high one)
// before a byte lane can overflow.
struct LaneTally {
    __m256i both, same, total;
    int rounds = 0;
    __attribute__((target("avx2"))) LaneTally()
        : both(_mm256_setzero_si256()), same(_mm256_setzero_si256()), total(_mm256_setzero_si256())
    {
    }
    // One vector's lanes kept, of codes a against b.
    __attribute__((target("avx2"))) void add(__m256i kept, __m256i a, __m256i b)
    {
        both = _mm256_sub_epi8(both, kept);
        same = _mm256_sub_epi8(same, _mm256_and_si256(kept, _mm256_cmpeq_epi8(a, b)));
        if (++rounds == 255)
            gather();
    }
    __attribute__((target("avx2"))) void gather()
    {
        const __m256i zero = _mm256_setzero_si256();
        total = _mm256_add_epi64(total, _mm256_add_epi64(_mm256_slli_epi64(_mm256_sad_epu8(same, zero), 32),
                                                         _mm256_sad_epu8(both, zero)));
        both = same = zero;
        rounds = 0;
    }
    // Adds the whole counts.
    __attribute__((target("avx2"))) void into(int64_t& matches, int64_t& kept)
    {
        gather();
        const __m128i halves = _mm_add_epi64(_mm256_castsi256_si128(total), _mm256_extracti128_si256(total, 1));
        const uint64_t sum = (uint64_t)_mm_cvtsi128_si64(_mm_add_epi64(halves, _mm_unpackhi_epi64(halves, halves)));
        kept += (int64_t)(sum & 0xFFFFFFFFu);
        matches += (int64_t)(sum >> 32);
    }
};

// The counts of markedCodes thirty-two columns at a time, counted in byte
// lanes for at most 255 rounds before they join the whole counts; a stretch
// that is not a whole number of vectors ends with the 32 columns before its
// end, its lanes already counted left out. Returns where it stopped: 0 on a
// stretch shorter than a vector, else its end.
__attribute__((target("avx2"), optimize("O3"))) int markedCodesWide(const unsigned char* r, const unsigned char* c,
                                                                   int n, int64_t& matches, int64_t& counted)
{
    if (n < 32)
        return 0;
    const __m256i last = _mm256_set1_epi8((char)(kExcludedReference - 1));
    // The codes at or below the last one counted, of both (the smaller of
    // a code and the last is the code itself), and those that match.
    LaneTally tally;
    auto countAt = [&](int x, __m256i lanes) __attribute__((target("avx2"))) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(r + x));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(c + x));
        tally.add(_mm256_and_si256(lanes, _mm256_and_si256(_mm256_cmpeq_epi8(_mm256_min_epu8(a, last), a),
                                                           _mm256_cmpeq_epi8(_mm256_min_epu8(b, last), b))),
                  a, b);
    };
    const __m256i every = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(kLaneRamp + 32));
    const int whole = n / 32 * 32;
    for (int x = 0; x < whole; x += 32)
        countAt(x, every);
    if (whole < n)
        countAt(n - 32, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(kLaneRamp + (n - whole))));
    tally.into(matches, counted);
    return n;
}

// A turn that stands (angle in radians, offset (ox, oy)) finished by the
// tiles that hold detail. A mostly clipped frame holds it on a small part
// of each tile, less than the eighth of a tile's samples the fits that find
// a turn ask for: its few whole tiles tell the turn only to a tenth of a
// degree, or the fit tells nothing at all. Once a turn stands, those parts
// tell the rest, each counted by the samples it holds: the fit repeated
// from it, at full size or, where nothing tells there, at half size, until
// a round adds under kTilesTurnSettled degrees and a quarter of a pixel,
// never farther than kRefineReach degrees and kRefineShift pixels from
// where it began. Each round needs kLeastRefiningAxes tile axes (three
// tell a turn and a shift exactly, whatever their offsets) and must leave
// the tiles about as close together as the whole tiles alone left them
// (wholeResidual, negative where they told nothing): a part along a
// clipped outline may sit a little off, and where it pulls the others
// apart it does not finish the turn. A tile whose count lies near the
// least one may fall in and out from round to round, and the rounds
// alternate between two placements: where the last round still adds less
// than moves the picture's corners by a quarter of a pixel, the placement
// halfway between them stands. True, with angle, ox, oy and fit those of
// the last round (and halved whether it was at half size), where the rounds
// end so; otherwise all is left as it came.
bool refineTurn(const unsigned short* reference, const unsigned short* image, int W, int H, float& angle, double& ox,
                double& oy, TurnFit& fit, double samples, FitPlane* plane, double wholeResidual,
                bool* halved = nullptr)
{
    const double mostResidual =
        wholeResidual < 0.0 ? kRefineResidual
                            : std::min(kTurnFitResidual, std::max(2.0 * wholeResidual, kRefineResidualFloor));
    float a = angle;
    double x = ox, y = oy;
    bool half = false;
    const float alternating = MP_UI_turnMovingCornersBy(0.25f, W, H) / 180.0f * kPi;
    for (int round = 0; round < kTilesTurnRounds; ++round) {
        TurnFit t;
        bool told = false;
        if (!half) {
            told = fitTurn(reference, image, W, H, a, (float)x, (float)y, t, samples, plane, kLeastPartTileShare);
            half = !told && round == 0;
        }
        if (half)
            told = fitTurnHalved(reference, image, W, H, a, (float)x, (float)y, t, kLeastPartTileShare);
        if (!told || t.equations < kLeastRefiningAxes || t.residual > mostResidual)
            return false;
        const bool small = std::fabs(t.tx) < 0.25 && std::fabs(t.ty) < 0.25;
        const bool settled = small && std::fabs(t.delta) < kTilesTurnSettled / 180.0f * kPi;
        const bool between = !settled && small && round + 1 == kTilesTurnRounds && std::fabs(t.delta) < alternating;
        const double share = between ? 0.5 : 1.0;
        a += (float)share * t.delta;
        x += share * t.tx;
        y += share * t.ty;
        if (std::fabs(a - angle) > kRefineReach / 180.0f * kPi || std::fabs(x - ox) > kRefineShift ||
            std::fabs(y - oy) > kRefineShift)
            return false;
        if (settled || between) {
            angle = a;
            ox = x;
            oy = y;
            fit = t;
            if (halved)
                *halved = half;
            return true;
        }
    }
    return false;
}

}  // namespace

void mp_align::markedCodes(const unsigned char* r, const unsigned char* c, int n, int64_t& matches, int64_t& counted)
{
    static const bool avx2 = __builtin_cpu_supports("avx2");
    for (int x = avx2 ? markedCodesWide(r, c, n, matches, counted) : 0; x < n; ++x) {
        const int both = r[x] < kExcludedReference && c[x] < kExcludedReference;
        counted += both;
        matches += both & (r[x] == c[x]);
    }
}

namespace {

// The lanes whose bytes lie below the marks (set to all ones).
__attribute__((target("avx2"))) inline void unmarked(const __m256i& v, const __m256i& limit, __m256i* out)
{
    *out = _mm256_cmpeq_epi8(_mm256_min_epu8(v, limit), v);
}

// Counts one sample of a duel into d (its wins, losses and samples):
// reference code c against the first placement's code a and the second's b
// (with marks, only where all three count). False where it does not count.
template <class Counts>
inline bool tally(Counts& d, bool excluding, unsigned char c, unsigned char a, unsigned char b)
{
    if (excluding && !(counted(c, a) && counted(c, b)))
        return false;
    ++d.samples;
    const bool ma = c == a, mb = c == b;
    d.wins += ma && !mb;
    d.losses += mb && !ma;
    return true;
}

// One sample of duelCodes: the reference's code c against the candidates'
// a and b.
inline void duelSample(mp_align::CodeDuel& out, bool excluding, unsigned char c, unsigned char a, unsigned char b)
{
    if (!tally(out, excluding, c, a, b))
        return;
    const unsigned char codes[2] = {a, b};
    for (int p = 0; p < 2; ++p) {
        const unsigned char v = codes[p];
        if (v == c)
            continue;
        const int k = std::min<int>(std::max(c, v), 3);
        (v > c ? out.above : out.below)[p][k] += 1;
    }
}

// The counts of duelCodes thirty-two columns at a time in the vector lanes,
// each count a population count of a lane mask; a stretch that is not a
// whole number of vectors ends with the 32 columns before its end, its lanes
// already counted left out. Returns where it stopped: 0 on a stretch
// shorter than a vector, else its end.
__attribute__((target("avx2"), optimize("O3"))) int duelCodesWide(bool excluding, const unsigned char* r,
                                                                 const unsigned char* a, const unsigned char* b,
                                                                 const unsigned char* sampled, int n,
                                                                 mp_align::CodeDuel& out)
{
    if (n < 32)
        return 0;
    const __m256i limit = _mm256_set1_epi8((char)(kExcludedReference - 1)), three = _mm256_set1_epi8(3);
    const __m256i boundary[4] = {_mm256_setzero_si256(), _mm256_set1_epi8(1), _mm256_set1_epi8(2), three};
    auto count = [](__m256i m) __attribute__((target("avx2"))) {
        return (int64_t)__builtin_popcount((unsigned)_mm256_movemask_epi8(m));
    };
    __m256i from = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(kLaneRamp + 32));  // every lane
    for (int x = 0; x < n; x += 32) {
        if (x + 32 > n) {
            from = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(kLaneRamp + 32 - (x - (n - 32))));
            x = n - 32;
        }
        const __m256i ref = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(r + x));
        const __m256i codes[2] = {_mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + x)),
                                  _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + x))};
        __m256i take = _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(sampled + x)), from);
        if (excluding) {
            __m256i kr, ka, kb;
            unmarked(ref, limit, &kr);
            unmarked(codes[0], limit, &ka);
            unmarked(codes[1], limit, &kb);
            take = _mm256_and_si256(take, _mm256_and_si256(kr, _mm256_and_si256(ka, kb)));
        }
        const __m256i matches[2] = {_mm256_cmpeq_epi8(ref, codes[0]), _mm256_cmpeq_epi8(ref, codes[1])};
        out.samples += count(take);
        out.wins += count(_mm256_and_si256(take, _mm256_andnot_si256(matches[1], matches[0])));
        out.losses += count(_mm256_and_si256(take, _mm256_andnot_si256(matches[0], matches[1])));
        for (int p = 0; p < 2; ++p) {
            const __m256i missed = _mm256_andnot_si256(matches[p], take);
            const __m256i higher = _mm256_max_epu8(ref, codes[p]);
            // Read below: the reference's code is the higher one.
            const __m256i below = _mm256_cmpeq_epi8(higher, ref);
            const __m256i k = _mm256_min_epu8(higher, three);
            for (int b = 1; b < 4; ++b) {
                const __m256i on = _mm256_and_si256(missed, _mm256_cmpeq_epi8(k, boundary[b]));
                out.above[p][b] += count(_mm256_andnot_si256(below, on));
                out.below[p][b] += count(_mm256_and_si256(below, on));
            }
        }
    }
    return n;
}

}  // namespace

void mp_align::duelCodes(bool excluding, const unsigned char* r, const unsigned char* a, const unsigned char* b,
                         const unsigned char* sampled, int n, CodeDuel& out)
{
    static const bool avx2 = __builtin_cpu_supports("avx2");
    for (int x = avx2 ? duelCodesWide(excluding, r, a, b, sampled, n, out) : 0; x < n; ++x)
        if (sampled[x])
            duelSample(out, excluding, r[x], a[x], b[x]);
}

namespace {

// The halving of halveMarkedRow, sixteen blocks at a time in 16-bit
// lanes: each block's four codes as the even and odd bytes of the two rows,
// the counted ones summed and counted, the last mark taken in the block's
// order, and the mean of three as (2 sum + 3) * 10923 / 2^16, which equals
// (2 sum + 3) / 6 up to 2 sum + 3 = 16383 (three codes below 254 give at most
// 1521). Returns where it stopped, fewer than sixteen blocks before the end.
__attribute__((target("avx2"), optimize("O3"))) int halveMarkedWide(const unsigned char* a, const unsigned char* b,
                                                                   unsigned char* out, int n)
{
    const __m256i lowByte = _mm256_set1_epi16(0x00FF), firstMark = _mm256_set1_epi16(kExcludedReference - 1);
    const __m256i three = _mm256_set1_epi16(3), two = _mm256_set1_epi16(2), sixth = _mm256_set1_epi16(10923);
    int x = 0;
    for (; x + 16 <= n; x += 16) {
        const __m256i ra = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + 2 * x));
        const __m256i rb = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + 2 * x));
        const __m256i v[4] = {_mm256_and_si256(ra, lowByte), _mm256_srli_epi16(ra, 8), _mm256_and_si256(rb, lowByte),
                              _mm256_srli_epi16(rb, 8)};
        __m256i sum = _mm256_setzero_si256(), count = sum, mark = sum;
        for (const __m256i& c : v) {
            const __m256i marked = _mm256_cmpgt_epi16(c, firstMark);
            sum = _mm256_add_epi16(sum, _mm256_andnot_si256(marked, c));
            count = _mm256_sub_epi16(count, _mm256_andnot_si256(marked, _mm256_set1_epi16(-1)));
            mark = _mm256_blendv_epi8(mark, c, marked);
        }
        const __m256i ofThree = _mm256_mulhi_epu16(_mm256_add_epi16(_mm256_add_epi16(sum, sum), three), sixth);
        const __m256i ofFour = _mm256_srli_epi16(_mm256_add_epi16(sum, two), 2);
        __m256i mean = _mm256_blendv_epi8(ofFour, ofThree, _mm256_cmpeq_epi16(count, three));
        mean = _mm256_blendv_epi8(mean, mark, _mm256_cmpgt_epi16(three, count));
        // Sixteen words to sixteen bytes: packed within each half, the
        // halves' low quarters joined.
        const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(mean, mean), 0x08);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm256_castsi256_si128(packed));
    }
    return x;
}

}  // namespace

// Each block's rounded mean of its counted codes (those below the marks),
// or, where two or fewer of its four count, the last of its marks (a0, a1,
// b0, b1 in that order): a block mostly without detail stays without.
void mp_align::halveMarkedRow(const unsigned char* a, const unsigned char* b, unsigned char* out, int n)
{
    static const bool avx2 = __builtin_cpu_supports("avx2");
    for (int x = avx2 ? halveMarkedWide(a, b, out, n) : 0; x < n; ++x) {
        const unsigned char c[4] = {a[2 * x], a[2 * x + 1], b[2 * x], b[2 * x + 1]};
        int sum = 0, count = 0;
        unsigned char mark = 0;
        for (unsigned char v : c) {
            if (v >= kExcludedReference) {
                mark = v;
            } else {
                sum += v;
                ++count;
            }
        }
        // With fewer than four counted, one is marked.
        out[x] = count <= 2 ? mark : (unsigned char)((2 * sum + count) / (2 * count));
    }
}

namespace {

// The rounded mean of each 2 x 2 block of two code rows.
__attribute__((target("avx2"), optimize("O3"))) void halveRowWide(const unsigned char* a, const unsigned char* b,
                                                                 unsigned char* out, int n)
{
    for (int x = 0; x < n; ++x)
        out[x] = (unsigned char)((a[2 * x] + a[2 * x + 1] + b[2 * x] + b[2 * x + 1] + 2) >> 2);
}

void halveRow(const unsigned char* a, const unsigned char* b, unsigned char* out, int n)
{
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) {
        halveRowWide(a, b, out, n);
        return;
    }
    for (int x = 0; x < n; ++x)
        out[x] = (unsigned char)((a[2 * x] + a[2 * x + 1] + b[2 * x] + b[2 * x + 1] + 2) >> 2);
}

// The counts of markedCodes, or without marks the matches alone, of every
// step-th column (step 2 to 8) from the first of n on, thirty-two columns
// at a time with the lanes of the grid's columns kept: vector k of a period
// of step / gcd(step, 32) vectors keeps lane l where 32 k + l is a multiple
// of the step. Returns where it stopped (a multiple of 32 below n); the
// columns from there on are the caller's.
__attribute__((target("avx2"), optimize("O3"))) int stridedCodesWide(const unsigned char* r, const unsigned char* c,
                                                                    int n, int step, bool excluding,
                                                                    int64_t& matches, int64_t& counted)
{
    const int whole = n / 32 * 32;
    if (whole == 0 || step < 2 || step > 8)
        return 0;
    const int period = step / std::gcd(step, 32);
    __m256i grid[8];
    for (int k = 0; k < period; ++k) {
        alignas(32) unsigned char lanes[32];
        for (int l = 0; l < 32; ++l)
            lanes[l] = (32 * k + l) % step == 0 ? 0xFF : 0x00;
        grid[k] = _mm256_load_si256(reinterpret_cast<const __m256i*>(lanes));
    }
    const __m256i last = _mm256_set1_epi8((char)(kExcludedReference - 1));
    LaneTally tally;
    int k = 0;
    for (int x = 0; x < whole; x += 32) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(r + x));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(c + x));
        __m256i kept = grid[k];
        if (excluding)
            kept = _mm256_and_si256(kept, _mm256_and_si256(_mm256_cmpeq_epi8(_mm256_min_epu8(a, last), a),
                                                           _mm256_cmpeq_epi8(_mm256_min_epu8(b, last), b)));
        tally.add(kept, a, b);
        if (++k == period)
            k = 0;
    }
    // Without marks only the matches are asked for.
    int64_t kept = 0;
    tally.into(matches, kept);
    if (excluding)
        counted += kept;
    return whole;
}

// Offsets scored over whole overlaps on a grid of every step-th row and
// column: the sum (matches, or with marks the net count) and the counted
// samples of each.
struct Offset {
    int dx, dy;
    int64_t sum = 0, valid = 0;
};

// Scores every offset of the list in one pass over the rows in bands; each
// band adds up its own rows, so the sums are whole numbers that do not
// depend on the banding.
void scoreOffsets(const unsigned char* reference, const unsigned char* codes, int W, int H, int step,
                  bool excluding, std::vector<Offset>& list, bool wideOffsets = true)
{
    for (Offset& o : list)
        o.sum = o.valid = 0;
    std::mutex lock;
    static const bool avx2 = __builtin_cpu_supports("avx2");
    const bool wide = avx2 && wideOffsets && step <= 8;
    // Rows dealt out across the picture (see dealtRow).
    const int deal = dealtHands(H);
    const int perDeal = (H + deal - 1) / deal;
    inRows((int64_t)((W + step - 1) / step) * (int64_t)list.size(), H, [&](int first, int end) {
        // The offsets only: a band that finished before this one started
        // adds its sums into the list meanwhile.
        std::vector<Offset> local(list.size());
        for (size_t k = 0; k < list.size(); ++k) {
            local[k].dx = list[k].dx;
            local[k].dy = list[k].dy;
        }
        // With marks, a sample the reference leaves out counts for no
        // offset. On every column (step 1) the codes are counted in vector
        // lanes; on a coarser grid the row's counted reference columns of
        // each remainder modulo the step are gathered once, when the first
        // offset reads them.
        std::vector<std::vector<int>> kept(excluding ? (size_t)step : 0);
        std::vector<int> keptRow(kept.size(), -1);
        // Row by row, every offset on the row: the candidate rows the offsets
        // read lie next to each other and stay in the cache.
        // Each offset's rows from its first on lie a step apart: the rows
        // whose remainder modulo the step is its first row's.
        std::vector<int> firstRest(local.size());
        for (size_t k = 0; k < local.size(); ++k)
            firstRest[k] = std::max(0, -local[k].dy) % step;
        for (int v = first; v < end; ++v) {
            const int y = dealtRow(v, deal, perDeal, H);
            const int rowRest = y % step;
            const unsigned char* r = reference + (size_t)y * W;
            for (size_t k = 0; k < local.size(); ++k) {
                Offset& o = local[k];
                const int yFirst = std::max(0, -o.dy), yLast = H - 1 - std::max(0, o.dy);
                const int xFirst = std::max(0, -o.dx), xLast = W - 1 - std::max(0, o.dx);
                if (y < yFirst || y > yLast || xLast < xFirst || rowRest != firstRest[k])
                    continue;
                const unsigned char* c = codes + (size_t)(y + o.dy) * W + o.dx;
                if (!excluding) {
                    if (step == 1) {
                        o.sum += equalCodes(r + xFirst, c + xFirst, xLast - xFirst + 1);
                        continue;
                    }
                    int64_t m = 0, unused = 0;
                    int x = xFirst;
                    if (wide) {
                        const int done = stridedCodesWide(r + xFirst, c + xFirst, xLast - xFirst + 1, step, false,
                                                          m, unused);
                        x += (done + step - 1) / step * step;
                    }
                    for (; x <= xLast; x += step)
                        m += r[x] == c[x];
                    o.sum += m;
                    continue;
                }
                if (step == 1) {
                    int64_t matches = 0, valid = 0;
                    markedCodes(r + xFirst, c + xFirst, xLast - xFirst + 1, matches, valid);
                    o.sum += 2 * matches - valid;
                    o.valid += valid;
                    continue;
                }
                const int rest = xFirst % step;
                std::vector<int>& columns = kept[(size_t)rest];
                if (keptRow[(size_t)rest] != y) {
                    keptRow[(size_t)rest] = y;
                    columns.clear();
                    for (int x = rest; x < W; x += step)
                        if (r[x] < kExcludedReference)
                            columns.push_back(x);
                }
                // Counted where the candidate is too: +1 matching, -1 not
                // (without a branch: either is as likely). Where the
                // reference counts many of the row's columns, all of them
                // are weighed thirty-two at a time: a vector of them costs
                // about what two counted ones cost one by one.
                int64_t sum = 0, valid = 0;
                auto from = columns.begin();
                if (wide && (int64_t)columns.size() * 16 > (int64_t)(xLast - xFirst + 1)) {
                    int64_t matches = 0;
                    const int done =
                        stridedCodesWide(r + xFirst, c + xFirst, xLast - xFirst + 1, step, true, matches, valid);
                    sum = 2 * matches - valid;
                    from = std::lower_bound(columns.begin(), columns.end(), xFirst + done);
                } else {
                    from = std::lower_bound(columns.begin(), columns.end(), xFirst);
                }
                for (auto it = from; it != columns.end() && *it <= xLast; ++it) {
                    const unsigned char a = r[*it], b = c[*it];
                    const int counted = b < kExcludedReference;
                    valid += counted;
                    sum += counted * (2 * (a == b) - 1);
                }
                o.sum += sum;
                o.valid += valid;
            }
        }
        std::lock_guard<std::mutex> hold(lock);
        for (size_t k = 0; k < list.size(); ++k) {
            list[k].sum += local[k].sum;
            list[k].valid += local[k].valid;
        }
    });
}

// The sampling step that keeps `samples` to four times as many samples per
// offset on a picture of W x H, at least `least`.
int fineStep(int W, int H, int least, double samples = 1.0e6)
{
    return std::max(least, (int)std::sqrt((double)W * (double)H / samples));
}

// The coarse grid places a picture whose codes follow the noise, or which
// holds detail only in a part of the frame, by a few hundred samples, which
// can leave it a pixel or two off. Every second pixel of the answer and its
// eight neighbours is compared, all offsets of the window in one pass over
// the rows in bands, and the window moves to the best offset until that is
// its middle; no offset beyond the search radius R is tried. The offsets
// are judged in the order the plain search would score them, by its rules.
void refineShift(const Frame& f, int W, int H, int R, int& dx, int& dy)
{
    if (R <= 0)
        return;
    constexpr int kReach = 1, kMoves = 6;
    // Every second pixel; above 4 megapixels a step that keeps one to two
    // million samples per offset, far more than a placement needs.
    const int step = fineStep(W, H, 2);
    ShiftSearch fine{f.reference, f.codes, W, H, step, step, f.excluding};
    fine.start();
    std::vector<Offset> window;
    std::vector<std::pair<int, int>> scored;
    auto isScored = [&](int ox, int oy) {
        return std::find(scored.begin(), scored.end(), std::make_pair(ox, oy)) != scored.end();
    };
    auto addOffset = [&](int ox, int oy) {
        if (isScored(ox, oy))
            return;
        scored.emplace_back(ox, oy);
        window.push_back(Offset{ox, oy});
    };
    auto scoreWindow = [&] {
        scoreOffsets(f.reference, f.codes, W, H, step, f.excluding, window);
        for (const Offset& o : window)
            fine.take(o.dx, o.dy, o.sum, o.valid);
        window.clear();
    };
    addOffset(0, 0);
    int cx = dx, cy = dy;
    for (int move = 0; move < kMoves; ++move) {
        for (int oy = std::max(-R, cy - kReach); oy <= std::min(R, cy + kReach); ++oy)
            for (int ox = std::max(-R, cx - kReach); ox <= std::min(R, cx + kReach); ++ox)
                addOffset(ox, oy);
        scoreWindow();
        if (std::abs(fine.bestDx - cx) < kReach && std::abs(fine.bestDy - cy) < kReach)
            break;
        cx = fine.bestDx;
        cy = fine.bestDy;
    }
    dx = fine.bestDx;
    dy = fine.bestDy;
}

// ---- shift by halving levels ------------------------------------------------------------
//
// A wide search radius makes the plain search score hundreds of thousands of
// offsets. Halving both code images level by level shrinks the radius with
// them: the smallest level is searched over its whole (small) radius, and
// every finer level only within kLevelReach pixels of twice the answer of
// the level above, as the threshold-bitmap method does. Each level's codes
// are the rounded mean of the 2 x 2 codes below them; a block in which two
// or more pixels carry a mark (no detail) carries it as well, so that single
// noisy pixels near the threshold do not spread their marks up the levels.

constexpr int kLevelReach = 2;   // offsets tried around the answer of the level above
constexpr int kCoarsestSide = 64;  // the smallest level's shorter side, at least
constexpr int kCoarsestRadius = 2; // the smallest level's radius, at least
constexpr int kMaxLevels = 8;
// Samples per offset on a level, at least: a quarter of a million places a
// level's codes to the pixel.
constexpr double kLevelSamples = 2.5e5;
// How many of the smallest level's best offsets are followed down: on a
// picture whose detail is scarce a wrong one can lead there, and the full
// resolution tells them apart.
constexpr int kProposals = 4;

// How many halvings a search of radius R on a W x H picture takes (0: none,
// the plain search).
int levelsFor(int W, int H, int R)
{
    int levels = 0;
    while (levels < kMaxLevels && (R >> (levels + 1)) >= kCoarsestRadius &&
           (std::min(W, H) >> (levels + 1)) >= kCoarsestSide)
        ++levels;
    return levels;
}

void halveCodes(const unsigned char* src, int sw, unsigned char* dst, int dw, int dh, bool marked)
{
    inRows(dw, dh, [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            const unsigned char* a = src + (size_t)(2 * y) * sw;
            const unsigned char* b = a + sw;
            unsigned char* out = dst + (size_t)y * dw;
            if (!marked) {
                halveRow(a, b, out, dw);
                continue;
            }
            halveMarkedRow(a, b, out, dw);
        }
    });
}

// The halving levels of the reference's and the candidate's codes. They
// live in the frame's smoothing buffer (W x H bytes), which the search
// itself does not use and which holds the two thirds of W x H bytes they
// take; so the work area of the series serves every search without a fresh
// block.
struct Pyramid {
    struct Level {
        const unsigned char* reference;
        const unsigned char* codes;
        int W, H;
    };
    std::vector<Level> levels;  // levels[0]: full size

    bool build(const Frame& f, int W, int H, int count)
    {
        size_t bytes = 0;
        int w = W, h = H;
        for (int k = 1; k <= count; ++k) {
            w /= 2;
            h /= 2;
            bytes += 2 * (size_t)w * (size_t)h;
        }
        if (!f.work || bytes > (size_t)W * (size_t)H)
            return false;
        levels.clear();
        levels.push_back({f.reference, f.codes, W, H});
        unsigned char* at = f.work;
        for (int k = 1; k <= count; ++k) {
            const Level& up = levels.back();
            const int lw = up.W / 2, lh = up.H / 2;
            unsigned char* ref = at;
            unsigned char* cand = at + (size_t)lw * lh;
            at += 2 * (size_t)lw * lh;
            halveCodes(up.reference, up.W, ref, lw, lh, f.excluding);
            halveCodes(up.codes, up.W, cand, lw, lh, f.excluding);
            levels.push_back({ref, cand, lw, lh});
        }
        return true;
    }
};

// The best offset of a list on one level, judged in the list's order by
// the plain search's rules (offset (0, 0) first when it is in the list).
void bestOfLevel(const Pyramid::Level& l, bool excluding, std::vector<Offset>& list, int& dx, int& dy)
{
    const int step = fineStep(l.W, l.H, 1, kLevelSamples);
    scoreOffsets(l.reference, l.codes, l.W, l.H, step, excluding, list);
    ShiftSearch judge{l.reference, l.codes, l.W, l.H, step, step, excluding};
    judge.start();
    for (const Offset& o : list)
        judge.take(o.dx, o.dy, o.sum, o.valid);
    dx = judge.bestDx;
    dy = judge.bestDy;
}

// The shift within radius R, found level by level from the smallest; false
// when the picture or the radius is too small for a level, or memory is
// short (the caller searches as it would without levels). dx, dy: the
// answer at full size, for refineShift.
// The shifts within radius R found level by level from the smallest: the
// smallest level's best few offsets (at least two of its pixels apart),
// each followed down the finer levels. False when the picture or the radius
// is too small for a level, or memory is short (the caller searches as it
// would without levels). The proposals are at full size, for refineShift,
// the smallest level's best first.
bool levelShifts(const Frame& f, int W, int H, int R, std::vector<std::pair<int, int>>& proposals)
{
    proposals.clear();
    const int count = levelsFor(W, H, R);
    if (count < 1)
        return false;
    Pyramid p;
    if (!p.build(f, W, H, count))
        return false;
    // The smallest level: every offset of its radius, from the middle out,
    // (0, 0) first so that it counts the in-place samples.
    std::vector<Offset> list;
    const int rc = (R >> count) + 1;
    for (int iy = 0; iy <= 2 * rc; ++iy)
        for (int ix = 0; ix <= 2 * rc; ++ix)
            list.push_back(Offset{alternating(ix), alternating(iy)});
    const Pyramid::Level& small = p.levels[(size_t)count];
    const int step = fineStep(small.W, small.H, 1, kLevelSamples);
    scoreOffsets(small.reference, small.codes, small.W, small.H, step, f.excluding, list);
    // Each offset judged as the plain search judges it, the best first.
    std::vector<std::pair<float, size_t>> ranked;
    {
        ShiftSearch judge{small.reference, small.codes, small.W, small.H, step, step, f.excluding};
        judge.start();
        for (size_t i = 0; i < list.size(); ++i) {
            const float was = judge.best;
            judge.best = -2.0f;  // every offset that may win at all gets its value
            judge.take(list[i].dx, list[i].dy, list[i].sum, list[i].valid);
            if (judge.best > -2.0f)
                ranked.emplace_back(judge.best, i);
            judge.best = was;
        }
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const std::pair<float, size_t>& a, const std::pair<float, size_t>& b) { return a.first > b.first; });
    std::vector<std::pair<int, int>> starts;
    for (const auto& r : ranked) {
        const Offset& o = list[r.second];
        bool apart = true;
        for (const auto& s0 : starts)
            apart = apart && std::max(std::abs(s0.first - o.dx), std::abs(s0.second - o.dy)) >= 2;
        if (apart)
            starts.emplace_back(o.dx, o.dy);
        if ((int)starts.size() >= kProposals)
            break;
    }
    if (starts.empty())
        starts.emplace_back(0, 0);
    for (const auto& start : starts) {
        int bx = start.first, by = start.second;
        // Each finer level around twice the answer above, within the radius.
        for (int k = count - 1; k >= 1; --k) {
            const int rk = (R >> k) + 1;
            const int cx = 2 * bx, cy = 2 * by;
            list.clear();
            list.push_back(Offset{0, 0});
            for (int iy = 0; iy <= 2 * kLevelReach; ++iy)
                for (int ix = 0; ix <= 2 * kLevelReach; ++ix) {
                    const int ox = cx + alternating(ix), oy = cy + alternating(iy);
                    if ((ox != 0 || oy != 0) && std::abs(ox) <= rk && std::abs(oy) <= rk)
                        list.push_back(Offset{ox, oy});
                }
            bestOfLevel(p.levels[(size_t)k], f.excluding, list, bx, by);
        }
        proposals.emplace_back(std::clamp(2 * bx, -R, R), std::clamp(2 * by, -R, R));
    }
    return true;
}

// The smallest level's best proposal alone.
bool levelShift(const Frame& f, int W, int H, int R, int& dx, int& dy)
{
    std::vector<std::pair<int, int>> proposals;
    if (!levelShifts(f, W, H, R, proposals))
        return false;
    dx = proposals.front().first;
    dy = proposals.front().second;
    return true;
}

// ---- shift near the middle at full resolution --------------------------------------------
//
// A frame whose detail is scarce (a few leaves against a clipped sky) leaves
// the halved levels nothing to place it by, and their best offsets lead
// anywhere. For such a frame every offset within kLocalReach pixels is
// scored at full resolution as well, all in one pass over the rows in bands.

constexpr int kLocalReach = 16;
// The counted share below which a frame's detail is scarce: where both
// frames hold detail nearly everywhere, the levels place it.
constexpr float kScarceDetail = 0.25f;

// Samples of an offset that agree: both codes counted and equal. Unlike the
// sum of the plain search (matches less mismatches), it does not favour an
// offset that moves the detail onto the other frame's clipped part, where
// few samples are left to disagree.
inline int64_t matchesOf(const Offset& o, bool excluding) { return excluding ? (o.sum + o.valid) / 2 : o.sum; }

// The offset with the most agreeing samples among the scored list (the
// first of equals).
Offset mostMatchingOf(const Frame& f, const std::vector<Offset>& list)
{
    size_t b = 0;
    for (size_t k = 1; k < list.size(); ++k)
        if (matchesOf(list[k], f.excluding) > matchesOf(list[b], f.excluding))
            b = k;
    return list[b];
}

// The offset with the most agreeing samples among the list (the first of
// equals), its sums filled in.
Offset mostMatching(const Frame& f, int W, int H, int step, std::vector<Offset>& list)
{
    scoreOffsets(f.reference, f.codes, W, H, step, f.excluding, list);
    return mostMatchingOf(f, list);
}

// The side of the window of offsets the scan near the middle scores.
constexpr int kWindowSide = 2 * kLocalReach + 1;

// Adds the byte counts of every lane into the sums (by (dy + 16) * 33 + dx
// + 16) and empties them.
__attribute__((target("avx2"))) void emptyWindowLanes(__m256i* matches, __m256i* counted, int64_t* sum,
                                                      int64_t* valid)
{
    alignas(32) unsigned char m[32], c[32];
    for (int k = 0; k < kWindowSide; ++k) {
        _mm256_store_si256((__m256i*)m, matches[k]);
        _mm256_store_si256((__m256i*)c, counted[k]);
        for (int l = 0; l < 32; ++l) {
            const size_t at = (size_t)k * kWindowSide + (size_t)l;
            sum[at] += 2 * (int64_t)m[l] - (int64_t)c[l];
            valid[at] += c[l];
        }
        matches[k] = counted[k] = _mm256_setzero_si256();
    }
}

// The rows first .. end (in dealt order) of scoreWindowWide into sum and
// valid. lanes: per phase of the column modulo the step, the lanes of the
// offsets dx = -16 .. 15 that read it; last: whether +16 does.
__attribute__((target("avx2"))) void scoreWindowRows(const unsigned char* reference, const unsigned char* codes,
                                                     int W, int H, int step, int reach,
                                                     const std::vector<std::array<unsigned char, 32>>& lanes,
                                                     const std::vector<char>& last, int first, int end,
                                                     int64_t* sum, int64_t* valid)
{
    const int deal = dealtHands(H);
    const int perDeal = (H + deal - 1) / deal;
    // Per offset dy, the matches and counted samples of each lane as bytes,
    // emptied into the sums before any could pass 255.
    __m256i matches[kWindowSide], counted[kWindowSide];
    for (int k = 0; k < kWindowSide; ++k)
        matches[k] = counted[k] = _mm256_setzero_si256();
    int sinceEmptied = 0;
    const __m256i mostCounted = _mm256_set1_epi8((char)(kExcludedReference - 1));
    std::vector<int> dys;
    for (int v = first; v < end; ++v) {
        const int y = dealtRow(v, deal, perDeal, H);
        const int rowPhase = y % step;
        dys.clear();
        for (int dy = -reach; dy <= reach; ++dy)
            if (std::max(0, -dy) % step == rowPhase && y + dy >= 0 && y + dy < H)
                dys.push_back(dy);
        if (dys.empty())
            continue;
        const unsigned char* r = reference + (size_t)y * W;
        for (int x = 0; x < W; ++x) {
            const unsigned char a = r[x];
            if (a >= kExcludedReference)
                continue;
            const int phase = x % step;
            if (x < kLocalReach || x + kLocalReach >= W) {
                for (const int dy : dys) {
                    const unsigned char* c = codes + (size_t)(y + dy) * W;
                    for (int dx = -reach; dx <= reach; ++dx) {
                        if (std::max(0, -dx) % step != phase || x + dx < 0 || x + dx >= W)
                            continue;
                        const unsigned char b = c[x + dx];
                        if (b >= kExcludedReference)
                            continue;
                        const size_t at = (size_t)(dy + kLocalReach) * kWindowSide + (size_t)(dx + kLocalReach);
                        sum[at] += a == b ? 1 : -1;
                        ++valid[at];
                    }
                }
                continue;
            }
            const __m256i mask = _mm256_loadu_si256((const __m256i*)lanes[(size_t)phase].data());
            const __m256i ref = _mm256_set1_epi8((char)a);
            const bool readsLast = last[(size_t)phase];
            for (const int dy : dys) {
                const unsigned char* c = codes + (size_t)(y + dy) * W + x;
                const __m256i b = _mm256_loadu_si256((const __m256i*)(c - kLocalReach));
                // A sample the reference counts matches only a counted one.
                const __m256i same = _mm256_and_si256(_mm256_cmpeq_epi8(b, ref), mask);
                const __m256i isCounted =
                    _mm256_and_si256(_mm256_cmpeq_epi8(_mm256_min_epu8(b, mostCounted), b), mask);
                const int k = dy + kLocalReach;
                matches[k] = _mm256_sub_epi8(matches[k], same);
                counted[k] = _mm256_sub_epi8(counted[k], isCounted);
                if (readsLast && c[kLocalReach] < kExcludedReference) {
                    const size_t at = (size_t)k * kWindowSide + (size_t)(2 * kLocalReach);
                    sum[at] += c[kLocalReach] == a ? 1 : -1;
                    ++valid[at];
                }
            }
            if (++sinceEmptied == 255) {
                emptyWindowLanes(matches, counted, sum, valid);
                sinceEmptied = 0;
            }
        }
    }
    emptyWindowLanes(matches, counted, sum, valid);
}

// Every offset of the window |dx|, |dy| <= reach (at most kLocalReach), with
// marks, summed exactly as scoreOffsets sums them: each offset reads the
// rows and columns of its own phase modulo the step from where its overlap
// begins. Here each counted reference sample is compared with the candidate
// codes of all the window's columns on a row at once, in AVX2 lanes
// (offsets -16 .. +15 along the row, +16 on its own); the lanes of offsets
// whose phase does not read the sample are masked out, and samples within
// 16 columns of the edges, where some offsets fall outside, are compared
// one offset at a time.
void scoreWindowWide(const unsigned char* reference, const unsigned char* codes, int W, int H, int step, int reach,
                     std::vector<Offset>& list)
{
    std::vector<int64_t> sums((size_t)kWindowSide * kWindowSide, 0), valid(sums.size(), 0);
    std::mutex lock;
    std::vector<std::array<unsigned char, 32>> lanes((size_t)step);
    std::vector<char> last((size_t)step, 0);
    for (int phase = 0; phase < step; ++phase) {
        for (int l = 0; l < 32; ++l) {
            const int dx = l - kLocalReach;
            lanes[(size_t)phase][(size_t)l] = std::abs(dx) <= reach && std::max(0, -dx) % step == phase ? 0xFF : 0x00;
        }
        last[(size_t)phase] = kLocalReach <= reach && phase == 0;
    }
    inRows((int64_t)((W + step - 1) / step) * (int64_t)list.size(), H, [&](int first, int end) {
        std::vector<int64_t> localSum(sums.size(), 0), localValid(sums.size(), 0);
        scoreWindowRows(reference, codes, W, H, step, reach, lanes, last, first, end, localSum.data(),
                        localValid.data());
        std::lock_guard<std::mutex> hold(lock);
        for (size_t k = 0; k < sums.size(); ++k) {
            sums[k] += localSum[k];
            valid[k] += localValid[k];
        }
    });
    for (Offset& o : list) {
        const size_t at = (size_t)(o.dy + kLocalReach) * kWindowSide + (size_t)(o.dx + kLocalReach);
        o.sum = sums[at];
        o.valid = valid[at];
    }
}

// The best offset within the smaller of R and kLocalReach, staying in place
// first and then outwards.
void localShift(const Frame& f, int W, int H, int R, int& dx, int& dy)
{
    const int reach = std::min(R, kLocalReach);
    std::vector<Offset> list;
    for (int iy = 0; iy <= 2 * reach; ++iy)
        for (int ix = 0; ix <= 2 * reach; ++ix)
            list.push_back(Offset{alternating(ix), alternating(iy)});
    const int step = fineStep(W, H, 2, kLevelSamples);
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (f.excluding && avx2 && W > 2 * kLocalReach)
        scoreWindowWide(f.reference, f.codes, W, H, step, reach, list);
    else
        scoreOffsets(f.reference, f.codes, W, H, step, f.excluding, list);
    const Offset o = mostMatchingOf(f, list);
    dx = o.dx;
    dy = o.dy;
}

// ---- placements judged at full resolution -----------------------------------------------
//
// The coarse grids and levels only propose: a move is made when the full
// resolution codes, compared where both pictures hold detail, say clearly
// that the frame agrees better moved than where it is.

// A turn and a scale about a centre (the picture's middle unless given)
// followed by a whole-pixel offset: reference code (x, y) is compared with
// the candidate code at centre + zoom R(angle) ((x, y) - centre) + (ox, oy).
// Angle 0 and zoom 1 make a plain shift.
struct Placement {
    float angle;  // radians
    int ox, oy;
    float zoom = 1.0f;
    float cx = -1.0f, cy = -1.0f;  // negative: the middle
};

// Where the candidate sample of reference column x lies on one row of a
// placement: start + x * (c, s).
struct PlacementRow {
    float startX, startY, c, s;
    PlacementRow(const Placement& p, int W, int H, int y)
        : PlacementRow(p, p.zoom * std::cos(p.angle), p.zoom * std::sin(p.angle), W, H, y)
    {
    }
    PlacementRow() : startX(0.0f), startY(0.0f), c(1.0f), s(0.0f) {}
    // A row given by its start and step.
    PlacementRow(float sx, float sy, float cosine, float sine) : startX(sx), startY(sy), c(cosine), s(sine) {}
    // With the placement's scaled cosine and sine given.
    PlacementRow(const Placement& p, float cosine, float sine, int W, int H, int y) : c(cosine), s(sine)
    {
        const float mx = p.cx < 0.0f ? (float)W * 0.5f : p.cx, my = p.cy < 0.0f ? (float)H * 0.5f : p.cy;
        const float ry = (float)y - my;
        startX = mx - mx * c - ry * s + (float)p.ox;
        startY = my - mx * s + ry * c + (float)p.oy;
    }
    // The candidate code index of column x (the nearest, as the transformed
    // copy interpolates there), or -1 outside the picture.
    inline int64_t at(int x, int W, int H) const
    {
        const float px = startX + (float)x * c + 0.5f, py = startY + (float)x * s + 0.5f;
        if (px < 0.0f || py < 0.0f)
            return -1;
        const int ix = (int)px, iy = (int)py;
        if (ix >= W || iy >= H)
            return -1;
        return (int64_t)iy * W + ix;
    }
    // The same index of a column known to lie inside the picture.
    inline int64_t inside(int x, int W) const
    {
        const float px = startX + (float)x * c + 0.5f, py = startY + (float)x * s + 0.5f;
        return (int64_t)(int)py * W + (int)px;
    }
    // Where the row moves its samples by whole pixels alone (no turn, no
    // scale), the index of column 0's candidate code, so that column x
    // inside the picture reads base + x: true then. A sample inside lies at
    // or right of the picture's first column and row, where the truncation
    // of inside() rounds down, and the start's rounding error stays far
    // below the half pixel it would need to tip a column over.
    bool shifted(int W, int64_t& base) const
    {
        if (c != 1.0f || s != 0.0f)
            return false;
        const float wx = std::nearbyint(startX), wy = std::nearbyint(startY);
        if (std::fabs(startX - wx) > 0.25f || std::fabs(startY - wy) > 0.25f || std::fabs(wx) > 1.0e6f ||
            std::fabs(wy) > 1.0e6f)
            return false;
        base = (int64_t)wy * W + (int64_t)wx;
        return true;
    }
    // The columns 0, step, 2 step ... below W whose samples lie inside the
    // picture: one run from first to last (first > last: none). Each of a
    // sample's coordinates grows or falls with x, and rounding keeps that
    // order, so the columns inside never break into two runs; its ends are
    // found by at() itself, so the run holds exactly the columns at() finds
    // inside.
    //
    // The scan from either end costs a call of at() per column outside,
    // which for a placement tens of pixels off cost as much as scoring the
    // row: the ends are first told by the lines a sample's coordinates
    // follow, and at() then settles each of them from there. Since the
    // columns inside form one run, a column inside whose neighbour towards
    // the end is outside is that end, and so is the first column inside met
    // past a column outside. Where the lines miss by more than a few
    // columns, or find no column inside, the scan decides.
    void run(int W, int H, int step, int& first, int& last, bool byLines = true) const
    {
        const int lastColumn = ((W - 1) / step) * step;
        if (!byLines || !settledRun(W, H, step, lastColumn, first, last)) {
            first = 0;
            last = lastColumn;
            while (first <= last && at(first, W, H) < 0)
                first += step;
            while (last >= first && at(last, W, H) < 0)
                last -= step;
        }
    }
    bool settledRun(int W, int H, int step, int lastColumn, int& first, int& last) const
    {
        constexpr int kSettleSteps = 4;
        // Inside where 0 <= start + x slope + 0.5 < size on both axes.
        double lo = 0.0, hi = (double)lastColumn;
        auto within = [&](double start, double slope, double size) {
            if (slope == 0.0)
                return start + 0.5 >= 0.0 && start + 0.5 < size;
            double a = (-0.5 - start) / slope, b = (size - 0.5 - start) / slope;
            if (slope < 0.0)
                std::swap(a, b);
            lo = std::max(lo, a);
            hi = std::min(hi, b);
            return true;
        };
        if (!within(startX, c, W) || !within(startY, s, H) || !(lo <= hi))
            return false;
        auto inside = [&](int x) { return x >= 0 && x <= lastColumn && at(x, W, H) >= 0; };
        auto settle = [&](int x, int towards, int& end) {
            x = std::clamp(x, 0, lastColumn);
            if (inside(x)) {
                while (inside(x + towards))
                    x += towards;
                end = x;
                return true;
            }
            for (int k = 0; k < kSettleSteps; ++k) {
                x -= towards;
                if (inside(x)) {
                    end = x;
                    return true;
                }
            }
            return false;
        };
        const int guessFirst = (int)std::ceil(lo / step) * step, guessLast = (int)std::floor(hi / step) * step;
        return settle(guessFirst, -step, first) && settle(guessLast, step, last) && first <= last;
    }
};

// One sample's score: a match, or with marks (the reference sample counted)
// plus one for a counted candidate that matches and minus one for one that
// does not. Spelt out without branches: whether a sample counts and matches
// follows the picture's content, and branches on it were mispredicted.
inline int sampleScore(unsigned char a, unsigned char b, bool excluding)
{
    const int same = a == b;
    if (!excluding)
        return same;
    return (int)(b < kExcludedReference) * (2 * same - 1);
}

// The score of one placement row over the columns xs[0..n), all inside the
// picture, against the reference codes ref[0..n) of those columns, sample by
// sample.
int64_t rowSamplesNarrow(const PlacementRow& row, const unsigned char* ref, const unsigned char* codes, int W,
                         const int* xs, int n, bool excluding)
{
    int64_t sum = 0;
    for (int k = 0; k < n; ++k)
        sum += sampleScore(ref[k], codes[row.inside(xs[k], W)], excluding);
    return sum;
}

// The same with the places of eight samples at a time, by the very
// operations inside() makes, one rounding each (no fused multiply-add), so
// each is the place it finds. Their codes are read one by one (the
// processor's gathers of eight samples' codes took half as long again on
// the AMD processor measured) and weighed against the reference's eight at
// once. Places in 32 bits: for pictures of fewer than 2^31 samples only.
__attribute__((target("avx2"), optimize("O3"))) int64_t rowSamplesWide(const PlacementRow& row,
                                                                       const unsigned char* ref,
                                                                       const unsigned char* codes, int W,
                                                                       const int* xs, int n, bool excluding)
{
    const __m256 c = _mm256_set1_ps(row.c), s = _mm256_set1_ps(row.s);
    const __m256 startX = _mm256_set1_ps(row.startX), startY = _mm256_set1_ps(row.startY);
    const __m256 half = _mm256_set1_ps(0.5f);
    const __m256i width = _mm256_set1_epi32(W);
    alignas(32) int at[8];
    int64_t sum = 0;
    int k = 0;
    for (; k + 8 <= n; k += 8) {
        const __m256 x = _mm256_cvtepi32_ps(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(xs + k)));
        const __m256 px = _mm256_add_ps(_mm256_add_ps(startX, _mm256_mul_ps(x, c)), half);
        const __m256 py = _mm256_add_ps(_mm256_add_ps(startY, _mm256_mul_ps(x, s)), half);
        _mm256_store_si256(reinterpret_cast<__m256i*>(at),
                           _mm256_add_epi32(_mm256_mullo_epi32(_mm256_cvttps_epi32(py), width),
                                            _mm256_cvttps_epi32(px)));
        // The eight codes side by side against the eight reference codes.
        uint64_t read = 0;
        for (int j = 0; j < 8; ++j)
            read |= (uint64_t)codes[at[j]] << (8 * j);
        const __m128i candidate = _mm_cvtsi64_si128((long long)read);
        const __m128i reference = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(ref + k));
        const unsigned same = (unsigned)_mm_movemask_epi8(_mm_cmpeq_epi8(candidate, reference)) & 0xFFu;
        if (!excluding) {
            sum += __builtin_popcount(same);
            continue;
        }
        // Counted: below the marks.
        const __m128i limit = _mm_set1_epi8((char)(kExcludedReference - 1));
        const unsigned kept =
            (unsigned)_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(candidate, limit), limit)) & 0xFFu;
        sum += 2 * __builtin_popcount(same & kept) - __builtin_popcount(kept);
    }
    // The last samples, fewer than eight, one by one.
    return sum + rowSamplesNarrow(row, ref + k, codes, W, xs + k, n - k, excluding);
}

// The one of the two the processor and the picture's size allow.
int64_t rowSamples(const PlacementRow& row, const unsigned char* ref, const unsigned char* codes, int W, int H,
                   const int* xs, int n, bool excluding)
{
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2 && (int64_t)W * H < ((int64_t)1 << 31))
        return rowSamplesWide(row, ref, codes, W, xs, n, excluding);
    return rowSamplesNarrow(row, ref, codes, W, xs, n, excluding);
}

// Nine placements of one turn and scale whose offsets lie one pixel about a
// middle offset, as the turn search asks about each angle it tries. A row of
// theirs places column x at the middle placement's place moved by the
// offset's pixel: the candidate codes of all nine lie in the three-by-three
// pixels about the middle's, three rows of three neighbouring bytes.
struct PlacementGroup {
    // rows[dy + 1][dx + 1]: the row of the placement offset by (dx, dy)
    // from the middle; their starts differ in startX by ox alone and in
    // startY by oy alone.
    const PlacementRow* rows[3][3];
};

// The scores of a group's nine placements over the columns xs[0..n), which
// lie inside the picture for all nine, into sums[dy + 1][dx + 1]. Each
// sample's place is found for the three offsets along each axis by the very
// operations inside() makes; where the three are the middle one's moved by
// one pixel each, as they nearly always are, the nine codes are read as
// three words of neighbouring bytes and weighed against the reference code
// at once. Eight samples where one of them is not (a place that a rounding
// tips the other way), or whose last word would read past the picture, go
// sample by sample through each placement's own row. Places in 32 bits: for
// pictures of fewer than 2^31 samples only.
__attribute__((target("avx2"), optimize("O3"))) void groupSamplesWide(const PlacementGroup& g,
                                                                      const unsigned char* ref,
                                                                      const unsigned char* codes, int W, int H,
                                                                      const int* xs, int n, bool excluding,
                                                                      int64_t sums[3][3])
{
    const PlacementRow& middle = *g.rows[1][1];
    const __m256 c = _mm256_set1_ps(middle.c), s = _mm256_set1_ps(middle.s);
    const __m256 half = _mm256_set1_ps(0.5f);
    __m256 startX[3], startY[3];
    for (int d = 0; d < 3; ++d) {
        startX[d] = _mm256_set1_ps(g.rows[1][d]->startX);
        startY[d] = _mm256_set1_ps(g.rows[d][1]->startY);
    }
    const __m256i one = _mm256_set1_epi32(1), width = _mm256_set1_epi32(W);
    const __m256i spread = _mm256_set1_epi32(0x01010101);
    const __m256i mostCounted = _mm256_set1_epi8((char)(kExcludedReference - 1));
    // The last sample a word may read: a word starts one column left of the
    // middle's place on its row and reads one byte beyond the right one.
    const int64_t lastByte = (int64_t)W * H - 1;
    // Per row of the three-by-three, per sample lane, bytes 0..2 count the
    // columns dx = -1, 0, 1: the matches, and with marks the counted
    // candidates; emptied before a byte can overflow.
    __m256i same[3], counted[3];
    auto empty = [&]() {
        for (int r = 0; r < 3; ++r) {
            alignas(32) unsigned char a[32], b[32];
            _mm256_store_si256(reinterpret_cast<__m256i*>(a), same[r]);
            _mm256_store_si256(reinterpret_cast<__m256i*>(b), counted[r]);
            for (int lane = 0; lane < 8; ++lane)
                for (int d = 0; d < 3; ++d)
                    sums[r][d] += excluding ? 2 * (int64_t)a[lane * 4 + d] - (int64_t)b[lane * 4 + d]
                                            : (int64_t)a[lane * 4 + d];
            same[r] = counted[r] = _mm256_setzero_si256();
        }
    };
    for (int r = 0; r < 3; ++r)
        same[r] = counted[r] = _mm256_setzero_si256();
    alignas(32) int at[8];
    int since = 0;
    int k = 0;
    for (; k + 8 <= n; k += 8) {
        const __m256 x = _mm256_cvtepi32_ps(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(xs + k)));
        const __m256 xc = _mm256_mul_ps(x, c), xsn = _mm256_mul_ps(x, s);
        __m256i ix[3], iy[3];
        for (int d = 0; d < 3; ++d) {
            ix[d] = _mm256_cvttps_epi32(_mm256_add_ps(_mm256_add_ps(startX[d], xc), half));
            iy[d] = _mm256_cvttps_epi32(_mm256_add_ps(_mm256_add_ps(startY[d], xsn), half));
        }
        const __m256i apart = _mm256_and_si256(
            _mm256_and_si256(_mm256_cmpeq_epi32(_mm256_add_epi32(ix[0], one), ix[1]),
                             _mm256_cmpeq_epi32(_mm256_sub_epi32(ix[2], one), ix[1])),
            _mm256_and_si256(_mm256_cmpeq_epi32(_mm256_add_epi32(iy[0], one), iy[1]),
                             _mm256_cmpeq_epi32(_mm256_sub_epi32(iy[2], one), iy[1])));
        _mm256_store_si256(reinterpret_cast<__m256i*>(at),
                           _mm256_add_epi32(_mm256_mullo_epi32(iy[1], width), ix[1]));
        bool whole = _mm256_movemask_epi8(apart) == -1;
        for (int j = 0; j < 8 && whole; ++j)
            whole = (int64_t)at[j] + W + 2 <= lastByte;
        if (!whole) {
            for (int r = 0; r < 3; ++r)
                for (int d = 0; d < 3; ++d)
                    sums[r][d] += rowSamplesNarrow(*g.rows[r][d], ref + k, codes, W, xs + k, 8, excluding);
            continue;
        }
        // The reference code of each sample in every byte of its lane.
        const __m256i a = _mm256_mullo_epi32(
            _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(ref + k))), spread);
        for (int r = 0; r < 3; ++r) {
            const ptrdiff_t along = (ptrdiff_t)(r - 1) * W - 1;
            uint32_t word[8];
            for (int j = 0; j < 8; ++j)
                std::memcpy(&word[j], codes + (at[j] + along), 4);
            const __m256i b = _mm256_setr_epi32((int)word[0], (int)word[1], (int)word[2], (int)word[3],
                                                (int)word[4], (int)word[5], (int)word[6], (int)word[7]);
            same[r] = _mm256_sub_epi8(same[r], _mm256_cmpeq_epi8(b, a));
            // A reference sample scored with marks is counted, so a match
            // is a counted candidate: the score is 2 matches - counted.
            if (excluding)
                counted[r] = _mm256_sub_epi8(counted[r], _mm256_cmpeq_epi8(_mm256_min_epu8(b, mostCounted), b));
        }
        if (++since == 255) {
            empty();
            since = 0;
        }
    }
    empty();
    // The last samples, fewer than eight, one by one.
    for (int r = 0; r < 3; ++r)
        for (int d = 0; d < 3; ++d)
            sums[r][d] += rowSamplesNarrow(*g.rows[r][d], ref + k, codes, W, xs + k, n - k, excluding);
}

// Where list[from .. from + 9) are the nine placements of one turn and scale
// one pixel about a middle offset, their slots: slot[dy + 1][dx + 1] is the
// index of the placement offset by (dx, dy) from the middle.
bool placementGroup(const std::vector<Placement>& list, size_t from, size_t slot[3][3])
{
    if (from + 9 > list.size())
        return false;
    const Placement& first = list[from];
    int left = first.ox, top = first.oy;
    for (size_t k = from; k < from + 9; ++k) {
        const Placement& p = list[k];
        if (p.angle != first.angle || p.zoom != first.zoom || p.cx != first.cx || p.cy != first.cy)
            return false;
        left = std::min(left, p.ox);
        top = std::min(top, p.oy);
    }
    bool filled[3][3] = {};
    for (size_t k = from; k < from + 9; ++k) {
        const int dx = list[k].ox - left, dy = list[k].oy - top;
        if (dx > 2 || dy > 2 || filled[dy][dx])
            return false;
        filled[dy][dx] = true;
        slot[dy][dx] = k;
    }
    return true;
}

// Samples on a grid of every step-th row and column of a W x H picture:
// about a million, every pixel of a small picture.
inline int judgeStep(int W, int H) { return std::max(1, (int)std::sqrt((double)W * (double)H / 1.0e6)); }

// The score of each placement over the reference samples of a grid: the
// matches, or with marks one for each counted sample that matches and minus
// one for each that does not. Whole numbers, summed per band, so they do not
// depend on the banding.
void scorePlacements(const Frame& f, int W, int H, int step, const std::vector<Placement>& list,
                     std::vector<int64_t>& sums, bool grouped = true)
{
    sums.assign(list.size(), 0);
    std::vector<std::pair<float, float>> turns;
    for (const Placement& p : list)
        turns.emplace_back(p.zoom * std::cos(p.angle), p.zoom * std::sin(p.angle));
    // The list in runs of nine placements one pixel about a middle offset
    // (see groupSamplesWide), each read at once, and single placements.
    static const bool avx2 = __builtin_cpu_supports("avx2");
    grouped = grouped && avx2 && (int64_t)W * H < ((int64_t)1 << 31);
    struct Unit {
        size_t slot[3][3];
        bool group;
    };
    std::vector<Unit> units;
    for (size_t k = 0; k < list.size();) {
        Unit u{};
        u.group = grouped && placementGroup(list, k, u.slot);
        if (!u.group)
            u.slot[1][1] = k;
        units.push_back(u);
        k += u.group ? 9 : 1;
    }
    std::mutex lock;
    // The grid's columns.
    std::vector<int> columns;
    for (int x = 0; x < W; x += step)
        columns.push_back(x);
    // The grid's rows dealt out across the picture (see dealtRow): a
    // picture's detail, and so the samples counted with marks, gathers in
    // some part of it, and in bands of neighbouring rows the last ones took
    // twice as long as the first.
    const int rows = (H + step - 1) / step;
    const int deal = dealtHands(rows);
    const int perDeal = (rows + deal - 1) / deal;
    inBands(rows, [&](int first, int end) {
        std::vector<int64_t> local(list.size(), 0);
        // With marks, a sample the reference leaves out counts for no
        // placement: each row's counted reference samples are gathered once
        // and only they are read for every placement. A mostly clipped
        // exposure, scored on a denser grid, then costs what it counts.
        std::vector<int> kept;
        // The reference codes of the row's samples, in the order of their
        // columns.
        std::vector<unsigned char> refs(columns.size());
        const unsigned char* codes = f.codes;
        // Row by row, every placement on the row: placements of nearby
        // angles and offsets read nearby candidate codes, which stay in the
        // cache.
        for (int v = first; v < end; ++v) {
            const int y = dealtRow(v, deal, perDeal, rows) * step;
            const unsigned char* r = f.reference + (size_t)y * W;
            if (f.excluding) {
                kept.clear();
                for (const int x : columns)
                    if (r[x] < kExcludedReference) {
                        refs[kept.size()] = r[x];
                        kept.push_back(x);
                    }
                // A row the reference leaves out whole (a clipped sky
                // seen through a bright frame's ranks) scores for none.
                if (kept.empty())
                    continue;
            } else {
                for (size_t k = 0; k < columns.size(); ++k)
                    refs[k] = r[columns[k]];
            }
            // The row's samples as columns and reference codes; a
            // placement reads those from b to e.
            const int* xs = f.excluding ? kept.data() : columns.data();
            const unsigned char* rs = refs.data();
            auto samplesOf = [&](const PlacementRow& row, int& b, int& e) {
                int lo = 0, hi = -1;
                row.run(W, H, step, lo, hi);
                if (f.excluding) {
                    const auto from = std::lower_bound(kept.begin(), kept.end(), lo);
                    b = (int)(from - kept.begin());
                    e = (int)(std::upper_bound(from, kept.end(), hi) - kept.begin());
                } else {
                    b = lo / step;
                    e = lo <= hi ? hi / step + 1 : b;
                }
            };
            for (const Unit& u : units) {
                if (!u.group) {
                    const size_t k = u.slot[1][1];
                    const PlacementRow row(list[k], turns[k].first, turns[k].second, W, H, y);
                    int b = 0, e = 0;
                    samplesOf(row, b, e);
                    if (b < e)
                        local[k] += rowSamples(row, rs + b, codes, W, H, xs + b, e - b, f.excluding);
                    continue;
                }
                PlacementRow rows[3][3];
                PlacementGroup g;
                int b[3][3], e[3][3];
                int common = 0, commonEnd = std::numeric_limits<int>::max();
                for (int r = 0; r < 3; ++r)
                    for (int d = 0; d < 3; ++d) {
                        const size_t k = u.slot[r][d];
                        rows[r][d] = PlacementRow(list[k], turns[k].first, turns[k].second, W, H, y);
                        g.rows[r][d] = &rows[r][d];
                        samplesOf(rows[r][d], b[r][d], e[r][d]);
                        common = std::max(common, b[r][d]);
                        commonEnd = std::min(commonEnd, e[r][d]);
                    }
                // The samples all nine read at once; the rest, at the
                // picture's edges, placement by placement.
                const bool together = commonEnd - common >= 8;
                int64_t nine[3][3] = {};
                for (int r = 0; r < 3; ++r)
                    for (int d = 0; d < 3; ++d) {
                        const int split = together ? common : e[r][d], resume = together ? commonEnd : e[r][d];
                        if (b[r][d] < split)
                            nine[r][d] += rowSamples(rows[r][d], rs + b[r][d], codes, W, H, xs + b[r][d],
                                                     split - b[r][d], f.excluding);
                        if (resume < e[r][d])
                            nine[r][d] += rowSamples(rows[r][d], rs + resume, codes, W, H, xs + resume,
                                                     e[r][d] - resume, f.excluding);
                    }
                if (together)
                    groupSamplesWide(g, rs + common, codes, W, H, xs + common, commonEnd - common, f.excluding,
                                     nine);
                for (int r = 0; r < 3; ++r)
                    for (int d = 0; d < 3; ++d)
                        local[u.slot[r][d]] += nine[r][d];
            }
        }
        std::lock_guard<std::mutex> hold(lock);
        for (size_t k = 0; k < list.size(); ++k)
            sums[k] += local[k];
    });
}

// Two placements compared sample by sample where both count the sample:
// wins where only the first matches, losses where only the second does.
struct Duel {
    int64_t wins = 0, losses = 0, samples = 0;
};

// A duel of two placements that also counts, per code boundary, where each
// placement reads a code above the reference's and where below.
// A candidate whose brightness differs a little from the reference's at one
// boundary, as the noise of a nearly black exposure seen through its curve
// makes it, shifts that boundary's contour along the scene's gradient. On a
// smooth ramp, where every gradient points the same way, a move along the
// ramp undoes that shift as well as a real move would, and every sample
// along the contour votes for it. A real move in a scene with detail finds
// contours leaning both ways: staying reads too high on one side of each
// thing and too low on the other, which no change of brightness mends.
struct ShiftDuel {
    Duel d;
    // [placement: 0 moved, 1 staying][boundary 0..3]: samples read above,
    // and below, the reference's code.
    int64_t above[2][4] = {}, below[2][4] = {};
    // What brightness explains weighed part by part (summed over the parts
    // of the picture); 0 where the duel was not weighed in parts.
    int64_t partsExplained = 0;
    void add(const CodeDuel& o)
    {
        d.wins += o.wins;
        d.losses += o.losses;
        d.samples += o.samples;
        for (int p = 0; p < 2; ++p)
            for (int k = 0; k < 4; ++k) {
                above[p][k] += o.above[p][k];
                below[p][k] += o.below[p][k];
            }
    }
    void add(const ShiftDuel& o)
    {
        d.wins += o.d.wins;
        d.losses += o.d.losses;
        d.samples += o.d.samples;
        for (int p = 0; p < 2; ++p)
            for (int k = 0; k < 4; ++k) {
                above[p][k] += o.above[p][k];
                below[p][k] += o.below[p][k];
            }
    }
    // The misreadings of placement p that a brightness change at each
    // boundary could mend: the excess of one direction over the other.
    int64_t levelExplained(int p) const
    {
        int64_t sum = 0;
        for (int k = 0; k < 4; ++k)
            sum += std::abs(above[p][k] - below[p][k]);
        return sum;
    }
    // The misreadings of staying (placement 1) beyond those of the move that
    // a change of brightness could mend: at least what it mends on the whole
    // picture.
    int64_t explainedGain() const { return std::max(partsExplained, levelExplained(1) - levelExplained(0)); }
    // The duel with the gain that brightness alone explains taken away from
    // the side it favours: the move's misreadings minus the staying ones'
    // are the duel's losses minus its wins.
    Duel beyondLevels() const
    {
        Duel r = d;
        const int64_t explained = explainedGain();
        if (explained > 0)
            r.wins = std::max<int64_t>(r.losses, r.wins - explained);
        return r;
    }
};

// The duels of placement a against placement b (a first), sample by sample
// where all three codes count, with the misreadings of both counted per
// boundary: one on each of tiles x tiles tiles of the reference, row by row
// (tiles 1: the whole picture).
std::vector<ShiftDuel> placementDuels(const Frame& f, int W, int H, int step, const Placement& a, const Placement& b,
                                      int tiles = 1)
{
    const size_t count = (size_t)tiles * tiles;
    std::vector<ShiftDuel> out(count);
    std::mutex lock;
    // Where both placements move by whole pixels alone, as a shift's duel
    // against staying does, each row's candidate codes lie side by side and
    // the duel is counted in the vector lanes (duelCodes), tile column by
    // tile column: the same counts. The grid's columns marked for it, and
    // where each tile column begins (the first x with x * tiles / W at it).
    std::vector<unsigned char> sampled((size_t)W, 0);
    for (int x = 0; x < W; x += step)
        sampled[(size_t)x] = 0xFF;
    std::vector<int> tileStart((size_t)tiles + 1);
    for (int t = 0; t <= tiles; ++t)
        tileStart[(size_t)t] = (int)(((int64_t)t * W + tiles - 1) / tiles);
    inBands((H + step - 1) / step, [&](int first, int end) {
        std::vector<CodeDuel> local(count);
        for (int j = first; j < end; ++j) {
            const int y = j * step;
            const int ty = (int)((int64_t)y * tiles / H);
            const PlacementRow ra(a, W, H, y), rb(b, W, H, y);
            const unsigned char* r = f.reference + (size_t)y * W;
            int loA = 0, hiA = -1, loB = 0, hiB = -1;
            ra.run(W, H, step, loA, hiA);
            rb.run(W, H, step, loB, hiB);
            const int lo = std::max(loA, loB), hi = std::min(hiA, hiB);
            int64_t baseA = 0, baseB = 0;
            if (lo <= hi && ra.shifted(W, baseA) && rb.shifted(W, baseB) && ra.inside(lo, W) == baseA + lo &&
                ra.inside(hi, W) == baseA + hi && rb.inside(lo, W) == baseB + lo && rb.inside(hi, W) == baseB + hi) {
                for (int tx = 0; tx < tiles; ++tx) {
                    const int from = std::max(lo, tileStart[(size_t)tx]);
                    const int to = std::min(hi + 1, tileStart[(size_t)tx + 1]);
                    if (from >= to)
                        continue;
                    duelCodes(f.excluding, r + from, f.codes + baseA + from, f.codes + baseB + from,
                              sampled.data() + from, to - from, local[(size_t)ty * tiles + (size_t)tx]);
                }
                continue;
            }
            // The grid's columns lo, lo + step ... tile column by tile column.
            for (int tx = 0; tx < tiles && lo <= hi; ++tx) {
                const int from = std::max(lo, tileStart[(size_t)tx]);
                const int to = std::min(hi + 1, tileStart[(size_t)tx + 1]);
                CodeDuel& d = local[(size_t)ty * tiles + (size_t)tx];
                for (int x = lo + (from - lo + step - 1) / step * step; x < to; x += step)
                    duelSample(d, f.excluding, r[x], f.codes[ra.inside(x, W)], f.codes[rb.inside(x, W)]);
            }
        }
        std::lock_guard<std::mutex> hold(lock);
        for (size_t t = 0; t < count; ++t)
            out[t].add(local[t]);
    });
    return out;
}

// How many standard deviations of chance a move's gain over staying must
// reach, and how far apart two samples of the smoothed codes must lie to
// count as two (closer ones move together). A shift proposed by the levels
// and refined around their answer is one hypothesis: two deviations, with
// samples two pixels apart counting alike. A turn or a scale, picked as the
// best of hundreds of candidates, must reach three, with the whole 4 x 4
// smoothing window counting as one sample.
struct Sureness {
    double spread;
    int reach;
};
constexpr Sureness kShiftSure{2.0, 2}, kTurnSure{3.0, 4};

bool clearlyBetter(const Duel& d, int step, const Sureness& sure)
{
    const double together = std::max(1.0, (double)(sure.reach * sure.reach) / ((double)step * (double)step));
    const double gain = (double)(d.wins - d.losses);
    return gain > sure.spread * std::sqrt(together * (double)(d.wins + d.losses)) &&
           gain > (double)MP_align_minimum_improvement * (double)d.samples;
}

// Tiles per side of the parts of the picture that the duels weigh apart.
constexpr int kSpreadTiles = 3;

// The duels of placement a against placement b on the parts of the picture
// the checks weigh apart (at the judging step) and on the whole picture,
// from one pass: every sample lies on one part, so the parts' counts add up
// to those of the whole picture taken as one tile.
struct SpreadDuels {
    int step = 1;
    std::vector<ShiftDuel> parts;
    ShiftDuel whole;
};

SpreadDuels spreadDuels(const Frame& f, int W, int H, const Placement& a, const Placement& b)
{
    SpreadDuels s;
    s.step = judgeStep(W, H);
    s.parts = placementDuels(f, W, H, s.step, a, b, kSpreadTiles);
    for (const ShiftDuel& t : s.parts)
        s.whole.add(t);
    return s;
}

// The duel of placement a against placement b, with what a change of
// brightness explains weighed part by part as well as on the whole picture.
//
// A change of brightness shows as misreadings in one direction at a code
// boundary. On a smooth ramp a move along the ramp mends them as well, and
// where one part of the sky reads too bright and another too dark (a glow
// and the noise of a dark exposure need not agree everywhere), the two
// cancel when summed over the picture: a move that slides the ramps along
// themselves then wins as if it had found detail. Weighed tile by tile they
// do not cancel, while what detail supports (a thing's two sides, misread in
// both directions within its tile) is left over either way. Brightness
// explains at least what it explains on the whole picture.
ShiftDuel partsDuel(const Frame& f, int W, int H, const Placement& a, const Placement& b)
{
    const SpreadDuels s = spreadDuels(f, W, H, a, b);
    ShiftDuel out = s.whole;
    for (const ShiftDuel& t : s.parts)
        out.partsExplained += t.levelExplained(1) - t.levelExplained(0);
    return out;
}

// Whether placement a agrees clearly better than placement b, also once a
// change of brightness has had its say. Null when it does; otherwise why
// not, with the counts in *out.
const char* doubtAgainst(const Frame& f, int W, int H, const Placement& a, const Placement& b, ShiftDuel* out,
                         const Sureness& sure)
{
    const int step = judgeStep(W, H);
    *out = partsDuel(f, W, H, a, b);
    if (!clearlyBetter(out->d, step, sure))
        return "no clear gain over staying";
    if (!clearlyBetter(out->beyondLevels(), step, sure))
        return "a change of brightness explains it as well";
    return nullptr;
}

// Whether placement p agrees clearly better than staying where the frame
// is. A turn or a scale, the best of hundreds of candidates, is held to the
// sureness of such a pick.
const char* doubtAgainstStaying(const Frame& f, int W, int H, const Placement& p, ShiftDuel* out,
                                const Sureness& sure = kShiftSure)
{
    return doubtAgainst(f, W, H, p, Placement{0.0f, 0, 0}, out, sure);
}

// Whether two of the kSpreadTiles x kSpreadTiles tiles (row by row) whose
// duels pass `sure` lie apart by the picture's middle tile, in a row or a
// column.
template <class Sure>
bool apart(const std::vector<ShiftDuel>& d, Sure&& sure)
{
    std::vector<int> passed;
    for (int t = 0; t < kSpreadTiles * kSpreadTiles; ++t)
        if (sure(d[(size_t)t]))
            passed.push_back(t);
    for (size_t i = 0; i < passed.size(); ++i)
        for (size_t k = i + 1; k < passed.size(); ++k) {
            const int dx = std::abs(passed[i] % kSpreadTiles - passed[k] % kSpreadTiles);
            const int dy = std::abs(passed[i] / kSpreadTiles - passed[k] / kSpreadTiles);
            if (std::max(dx, dy) >= kSpreadTiles - 1)
                return true;
        }
    return false;
}

// Whether placement a agrees clearly better than placement b on two tiles
// that lie apart by the picture's middle tile, in a row or a column. A turn
// or a scale moves the parts of the picture against each other, so the parts
// on opposite sides must both say it; a frame whose detail lies in one part
// only shows a shift there, which a turn about the middle imitates with any
// angle, and the codes' noise about clipped areas lets one such angle gain.
// With beyondBrightness, each tile's gain must also remain once a change of
// brightness on that tile has had its say. Here from the duels of the
// kSpreadTiles x kSpreadTiles parts, row by row, taken at step.
bool gainsApartIn(const std::vector<ShiftDuel>& parts, int step, bool beyondBrightness = false)
{
    return apart(parts, [&](const ShiftDuel& t) {
        return clearlyBetter(t.d, step, kShiftSure) &&
               (!beyondBrightness || clearlyBetter(t.beyondLevels(), step, kShiftSure));
    });
}

// The same, the parts' duels of a against b weighed in a pass of their own.
bool gainsApart(const Frame& f, int W, int H, const Placement& a, const Placement& b, bool beyondBrightness = false)
{
    const int step = judgeStep(W, H);
    return gainsApartIn(placementDuels(f, W, H, step, a, b, kSpreadTiles), step, beyondBrightness);
}

// The counts of a duel against staying (or the other placement named) for
// the log: wins, losses, samples and the part a change of brightness
// explains. One buffer, so that the line is printed whole while other jobs
// log.
struct StayCounts {
    char text[200];
    explicit StayCounts(const ShiftDuel& sd, const char* other = "in place")
    {
        std::snprintf(text, sizeof text,
                      "%lld samples agree only moved, %lld only %s, of %lld; a change of brightness explains %lld",
                      (long long)sd.d.wins, (long long)sd.d.losses, other, (long long)sd.d.samples,
                      (long long)std::max<int64_t>(0, sd.explainedGain()));
    }
};

// ---- a frame already in place ----------------------------------------------------------
//
// A frame shot from a tripod, or already aligned, would pay for every search
// only to be left where it is. Before them, staying is compared at full
// resolution with every whole-pixel move of up to kStayReach pixels, on the
// whole picture and on each of kStayTiles x kStayTiles tiles, and with moves
// by kStayFar pixels on the whole picture. The frame is in place when no
// nearby move agrees clearly better than staying, neither on the whole
// picture (the shift search's own confirmation would refuse it) nor on any
// tile (a turn or a scale moves the tiles against each other by a pixel or
// more), and staying agrees clearly better than every far move: a frame far
// off finds them about as bad as staying. Pictures of one scene need not
// agree best at exactly the same whole pixel (a dark, noisy exposure may
// agree as well a pixel aside), so staying is not asked to beat its
// neighbours, only not to lose to them.
//
// A turn or a scale too small to tip a tile by a whole pixel still tips the
// balance between the moves by one pixel either way: a turn pulls the tiles
// of the left and the right column apart vertically and those of the top and
// the bottom row horizontally, a scale pulls them apart along the same axes.
// Where that pull exceeds its chance spread the frame is searched as well; a
// common lean of every tile (half a pixel between two exposures) pulls
// nothing apart.

constexpr int kStayReach = 2;
constexpr int kStayFar = 8;
constexpr int kStayTiles = 3;
// The share of the samples a move and staying dispute that the move must
// win beyond those staying wins, on a tile: a part of the picture moved by a
// pixel loses a fifth of them or more, while clipped borders and noise tip
// single tiles by a few hundredths.
constexpr double kTileGain = 0.15;

struct StayDuels {
    std::vector<std::pair<int, int>> moves;
    std::vector<Duel> whole;  // per move
    std::vector<Duel> tiles;  // per tile and move: tiles[t * moves + k]
};

// The duels of one sampled row's stretch [x, end) against every move, 32
// columns at a time in the processor's vector lanes: `sampled` marks the
// grid's columns with 0xFF. The same counts as tally per sample. A stretch
// of 32 columns or more ends with the 32 before its end, its lanes already
// taken left out: the rest of a tile's row, tallied sample by sample, took
// as long as all its lanes. Returns where it stopped (the caller tallies
// the rest).
__attribute__((target("avx2"))) int stayDuelsInLanes(bool excluding, const unsigned char* r, const unsigned char* c0,
                                                     const unsigned char* sampled,
                                                     const unsigned char* const* moved, size_t n, int x, int end,
                                                     Duel* out)
{
    const __m256i limit = _mm256_set1_epi8((char)(kExcludedReference - 1));
    const int start = x;
    __m256i from = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(kLaneRamp + 32));  // every lane
    for (; x < end; x += 32) {
        if (x + 32 > end) {
            if (end - 32 < start)
                break;
            from = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(kLaneRamp + 32 - (x - (end - 32))));
            x = end - 32;
        }
        const __m256i ref = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(r + x));
        const __m256i stay = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(c0 + x));
        __m256i take = _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(sampled + x)), from);
        if (excluding) {
            __m256i a, b;
            unmarked(ref, limit, &a);
            unmarked(stay, limit, &b);
            take = _mm256_and_si256(take, _mm256_and_si256(a, b));
        }
        const __m256i stayMatches = _mm256_cmpeq_epi8(ref, stay);
        if (!excluding) {
            // Every move counts the same samples: of those, the moves' wins
            // are the samples staying matches less those both match, their
            // losses those the move matches less those both match.
            const int taken = __builtin_popcount((unsigned)_mm256_movemask_epi8(take));
            const __m256i takenStaying = _mm256_and_si256(take, stayMatches);
            const int staying = __builtin_popcount((unsigned)_mm256_movemask_epi8(takenStaying));
            for (size_t k = 0; k < n; ++k) {
                const __m256i move = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(moved[k] + x));
                const __m256i moveMatches = _mm256_cmpeq_epi8(ref, move);
                const int moving =
                    __builtin_popcount((unsigned)_mm256_movemask_epi8(_mm256_and_si256(take, moveMatches)));
                const int both =
                    __builtin_popcount((unsigned)_mm256_movemask_epi8(_mm256_and_si256(takenStaying, moveMatches)));
                out[k].samples += taken;
                out[k].wins += staying - both;
                out[k].losses += moving - both;
            }
            continue;
        }
        for (size_t k = 0; k < n; ++k) {
            const __m256i move = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(moved[k] + x));
            __m256i here = take;
            if (excluding) {
                __m256i m;
                unmarked(move, limit, &m);
                here = _mm256_and_si256(take, m);
            }
            const __m256i moveMatches = _mm256_cmpeq_epi8(ref, move);
            const unsigned samples = (unsigned)_mm256_movemask_epi8(here);
            const unsigned wins =
                (unsigned)_mm256_movemask_epi8(_mm256_and_si256(here, _mm256_andnot_si256(moveMatches, stayMatches)));
            const unsigned losses =
                (unsigned)_mm256_movemask_epi8(_mm256_and_si256(here, _mm256_andnot_si256(stayMatches, moveMatches)));
            out[k].samples += __builtin_popcount(samples);
            out[k].wins += __builtin_popcount(wins);
            out[k].losses += __builtin_popcount(losses);
        }
    }
    return x;
}

// Staying against each move, sample by sample on a grid of every step-th row
// and column, in bands of rows; whole-number counts, so they do not depend on
// the banding. Samples within kStayFar of the border are left out, so that
// every move stays inside the picture, and so are those within kStayFar of
// the rectangle [x0, x1) x [y0, y1) that holds the frame's content (a frame
// moved by whole pixels repeats its edge beyond it); the tiles divide the
// rectangle.
void stayDuels(const Frame& f, int W, int H, int step, StayDuels& d, int x0, int y0, int x1, int y1)
{
    d.moves.clear();
    for (int dy = -kStayReach; dy <= kStayReach; ++dy)
        for (int dx = -kStayReach; dx <= kStayReach; ++dx)
            if (dx != 0 || dy != 0)
                d.moves.emplace_back(dx, dy);
    for (int dy = -kStayFar; dy <= kStayFar; dy += kStayFar)
        for (int dx = -kStayFar; dx <= kStayFar; dx += kStayFar)
            if (dx != 0 || dy != 0)
                d.moves.emplace_back(dx, dy);
    const size_t n = d.moves.size(), tiles = (size_t)kStayTiles * kStayTiles;
    d.whole.assign(n, Duel());
    d.tiles.assign(tiles * n, Duel());
    // Sampled columns and rows.
    const int first = std::max(kStayFar, x0 + kStayFar), last = std::min(W - 1 - kStayFar, x1 - 1 - kStayFar);
    const int top = std::max(kStayFar, y0 + kStayFar), bottom = std::min(H - 1 - kStayFar, y1 - 1 - kStayFar);
    if (last < first || bottom < top)
        return;
    const int rows = (bottom - top) / step + 1;
    // The column where each tile column begins, on the grid.
    int tileStart[kStayTiles + 1];
    for (int t = 0; t <= kStayTiles; ++t) {
        const int x = t == kStayTiles ? last + 1
                                      : std::max(first, x0 + (int)((int64_t)(x1 - x0) * t / kStayTiles));
        tileStart[t] = first + (x - first + step - 1) / step * step;
    }
    // The grid's columns, for the vector lanes; every stretch they take
    // ends at least kStayFar before the row's end, so a move's reads stay
    // inside its row.
    static const bool avx2 = __builtin_cpu_supports("avx2");
    std::vector<unsigned char> sampled(avx2 ? (size_t)W : 0, 0);
    for (int x = first; avx2 && x <= last; x += step)
        sampled[(size_t)x] = 0xFF;
    std::mutex lock;
    inBands(rows, [&](int bandFirst, int bandEnd) {
        std::vector<Duel> local(tiles * n);
        std::vector<const unsigned char*> moved(n);
        for (int j = bandFirst; j < bandEnd; ++j) {
            const int y = top + j * step;
            const int ty = std::min(kStayTiles - 1, (int)((int64_t)(y - y0) * kStayTiles / (y1 - y0)));
            const unsigned char* r = f.reference + (size_t)y * W;
            const unsigned char* c0 = f.codes + (size_t)y * W;
            for (size_t k = 0; k < n; ++k)
                moved[k] = f.codes + (size_t)(y + d.moves[k].second) * W + d.moves[k].first;
            for (int tx = 0; tx < kStayTiles; ++tx) {
                const size_t t = (size_t)ty * kStayTiles + tx;
                int from = tileStart[tx];
                if (avx2) {
                    const int stop = stayDuelsInLanes(f.excluding, r, c0, sampled.data(), moved.data(), n, from,
                                                      tileStart[tx + 1], &local[t * n]);
                    from += (stop - from + step - 1) / step * step;  // the next column of the grid
                }
                for (size_t k = 0; k < n; ++k) {
                    const unsigned char* c = moved[k];
                    Duel& o = local[t * n + k];
                    for (int x = from; x < tileStart[tx + 1]; x += step)
                        tally(o, f.excluding, r[x], c0[x], c[x]);
                }
            }
        }
        std::lock_guard<std::mutex> hold(lock);
        for (size_t i = 0; i < local.size(); ++i) {
            d.tiles[i].wins += local[i].wins;
            d.tiles[i].losses += local[i].losses;
            d.tiles[i].samples += local[i].samples;
        }
    });
    for (size_t t = 0; t < tiles; ++t)
        for (size_t k = 0; k < n; ++k) {
            d.whole[k].wins += d.tiles[t * n + k].wins;
            d.whole[k].losses += d.tiles[t * n + k].losses;
            d.whole[k].samples += d.tiles[t * n + k].samples;
        }
}

// How far the balances of the moves by one pixel pull the tiles apart as a
// turn and as a scale would. False when either pull lies beyond `spread`
// chance spreads and the turn or scale it stands for is one the searches
// would make (a turn of at least minTurn radians, a scale differing from 1
// by at least minScale): on a large picture a pull far too small to matter
// is already beyond chance.
//
// With A(m) the agreement of a tile moved by m pixels along an axis and the
// tile's content off by d (|d| < 1) along it, A falls off about linearly on
// either side of d: A(+1) - A(-1) = 2 c d, and A(0) - A(+1) + A(0) - A(-1)
// = 2 c, which gives d. A turn by t about the middle offsets the right
// column's tiles against the left column's by t times two thirds of the
// width downwards, and the bottom row's against the top row's by as much of
// the height leftwards; a scale by 1 + s pulls them apart by s times as much.
bool nothingTurnedOrScaled(const StayDuels& d, int W, int H, int step, double spread, double minTurn,
                           double minScale)
{
    const size_t n = d.moves.size();
    auto index = [&](int dx, int dy) {
        return (size_t)(std::find(d.moves.begin(), d.moves.end(), std::make_pair(dx, dy)) - d.moves.begin());
    };
    const size_t right = index(1, 0), left = index(-1, 0), down = index(0, 1), up = index(0, -1);
    struct Pull {
        double sum = 0.0, variance = 0.0, fall = 0.0;
        // Adds sign times the tile's lean along the axis of the moves plus
        // and minus.
        void add(const StayDuels& d, size_t n, int t, size_t plus, size_t minus, double sign)
        {
            const Duel& a = d.tiles[(size_t)t * n + plus];
            const Duel& b = d.tiles[(size_t)t * n + minus];
            sum += sign * (double)((a.losses - a.wins) - (b.losses - b.wins));
            variance += (double)(a.wins + a.losses + b.wins + b.losses);
            fall += (double)((a.wins - a.losses) + (b.wins - b.losses));
        }
    } turn, scale;
    constexpr int last = kStayTiles - 1;
    for (int i = 0; i < kStayTiles; ++i) {
        const int leftTile = i * kStayTiles, rightTile = i * kStayTiles + last;  // row i
        const int topTile = i, bottomTile = last * kStayTiles + i;               // column i
        turn.add(d, n, rightTile, down, up, 1.0);
        turn.add(d, n, leftTile, down, up, -1.0);
        turn.add(d, n, bottomTile, right, left, -1.0);
        turn.add(d, n, topTile, right, left, 1.0);
        scale.add(d, n, rightTile, right, left, 1.0);
        scale.add(d, n, leftTile, right, left, -1.0);
        scale.add(d, n, bottomTile, down, up, 1.0);
        scale.add(d, n, topTile, down, up, -1.0);
    }
    const double together = std::max(1.0, (double)(kTurnSure.reach * kTurnSure.reach) / ((double)step * step));
    // A pull is about the mean fall of its terms times the offsets it sums:
    // the turn or the scale times reachOf.
    const double terms = 4.0 * kStayTiles, reachOf = 2.0 / 3.0 * (double)(W + H) * kStayTiles;
    auto matters = [&](const Pull& p, double least) {
        if (std::fabs(p.sum) <= spread * std::sqrt(together * p.variance))
            return false;  // within chance
        if (p.fall <= 0.0)
            return true;  // no peak at all to measure it by
        return std::fabs(p.sum) * terms / (p.fall * reachOf) >= least;
    };
    return !matters(turn, minTurn) && !matters(scale, minScale);
}

}  // namespace

int64_t mp_align::turnedRowScore(float startX, float startY, float c, float s, const unsigned char* ref,
                                 const unsigned char* codes, int W, const int* xs, int n, bool excluding, bool wide)
{
    const PlacementRow row(startX, startY, c, s);
    return wide && __builtin_cpu_supports("avx2") ? rowSamplesWide(row, ref, codes, W, xs, n, excluding)
                                                  : rowSamplesNarrow(row, ref, codes, W, xs, n, excluding);
}

std::vector<std::pair<int64_t, int64_t>> mp_align::offsetScores(const unsigned char* reference,
                                                                const unsigned char* codes, int W, int H, int step,
                                                                bool excluding,
                                                                const std::vector<std::pair<int, int>>& offsets,
                                                                bool wide)
{
    std::vector<Offset> list;
    for (const auto& o : offsets)
        list.push_back(Offset{o.first, o.second});
    scoreOffsets(reference, codes, W, H, step, excluding, list, wide);
    std::vector<std::pair<int64_t, int64_t>> scores;
    for (const Offset& o : list)
        scores.emplace_back(o.sum, o.valid);
    return scores;
}

namespace {

// Sets up a frame of codes alone, as the counts asked for below read it.
void codesOnly(Frame& f, const unsigned char* reference, const unsigned char* codes, bool excluding)
{
    f.reference = reference;
    f.codes = const_cast<unsigned char*>(codes);
    f.excluding = excluding;
}

}  // namespace

std::vector<int64_t> mp_align::placementScores(const unsigned char* reference, const unsigned char* codes, int W,
                                               int H, int step, bool excluding,
                                               const std::vector<ScoredPlacement>& list, bool together)
{
    Frame f;
    codesOnly(f, reference, codes, excluding);
    std::vector<Placement> placements;
    for (const ScoredPlacement& p : list)
        placements.push_back(Placement{p.angle, p.ox, p.oy, p.zoom});
    std::vector<int64_t> sums;
    scorePlacements(f, W, H, step, placements, sums, together);
    return sums;
}

std::vector<mp_align::CodeDuel> mp_align::placementDuelCounts(const unsigned char* reference,
                                                              const unsigned char* codes, int W, int H, int step,
                                                              bool excluding, const ScoredPlacement& a,
                                                              const ScoredPlacement& b, int tiles)
{
    Frame f;
    codesOnly(f, reference, codes, excluding);
    std::vector<CodeDuel> out;
    for (const ShiftDuel& t : placementDuels(f, W, H, step, Placement{a.angle, a.ox, a.oy, a.zoom},
                                             Placement{b.angle, b.ox, b.oy, b.zoom}, tiles)) {
        CodeDuel d;
        d.wins = t.d.wins;
        d.losses = t.d.losses;
        d.samples = t.d.samples;
        for (int p = 0; p < 2; ++p)
            for (int k = 0; k < 4; ++k) {
                d.above[p][k] = t.above[p][k];
                d.below[p][k] = t.below[p][k];
            }
        out.push_back(d);
    }
    return out;
}

void mp_align::placementRowRun(float startX, float startY, float c, float s, int W, int H, int step, bool byLines,
                               int& first, int& last)
{
    PlacementRow(startX, startY, c, s).run(W, H, step, first, last, byLines);
}

int MP_UI_checkAlignmentInPlace(unsigned char* scratch, const unsigned short* referenceImage,
                                const unsigned short* image, int W, int H, float* before,
                                const unsigned char* referenceCodes, int x0, int y0, int x1, int y1)
{
    if (x1 < 0)
        x1 = W;
    if (y1 < 0)
        y1 = H;
    x0 = std::clamp(x0, 0, W);
    y0 = std::clamp(y0, 0, H);
    x1 = std::clamp(x1, x0, W);
    y1 = std::clamp(y1, y0, H);
    Frame f;
    const int r = begin(f, scratch, referenceImage, image, W, H, referenceCodes, false, before);
    if (r != 0)
        return r;
    const int step = judgeStep(W, H);
    StayDuels d;
    stayDuels(f, W, H, step, d, x0, y0, x1, y1);
    const size_t n = d.moves.size();
    if (n == 0)
        return 0;
    auto reversed = [](const Duel& x) { return Duel{x.losses, x.wins, x.samples}; };
    // The closest contender on the whole picture, for the log.
    size_t closest = 0;
    for (size_t k = 1; k < n; ++k)
        if (d.whole[k].wins - d.whole[k].losses < d.whole[closest].wins - d.whole[closest].losses)
            closest = k;
    const char* doubt = nullptr;
    int tile = -1;
    size_t against = closest;
    for (size_t k = 0; k < n && !doubt; ++k) {
        const bool far = std::max(std::abs(d.moves[k].first), std::abs(d.moves[k].second)) > kStayReach;
        if (far) {
            if (!clearlyBetter(d.whole[k], step, kShiftSure))
                doubt = "a far move agrees about as well";
        } else if (clearlyBetter(reversed(d.whole[k]), step, kShiftSure)) {
            doubt = "a move agrees better";
        }
        for (int t = 0; t < kStayTiles * kStayTiles && !doubt && !far; ++t) {
            const Duel& o = d.tiles[(size_t)t * n + k];
            if (clearlyBetter(reversed(o), step, kTurnSure) &&
                (double)(o.losses - o.wins) >= kTileGain * (double)(o.wins + o.losses)) {
                doubt = "a part of the picture agrees better moved";
                tile = t;
            }
        }
        if (doubt)
            against = k;
    }
    if (!doubt && !nothingTurnedOrScaled(d, x1 - x0, y1 - y0, step, kTurnSure.spread, 1.5 * kFinestTurn / 180.0 * kPi,
                                         kFinestScale))
        doubt = "the parts of the picture lean apart as under a turn or a scale";
    const Duel& w = d.whole[against];
    if (doubt) {
        std::printf("AlignInPlace: %s (move (%d, %d), tile %d: %lld samples agree only in place, %lld only moved, "
                    "of %lld): searching\n",
                    doubt, d.moves[against].first, d.moves[against].second, tile, (long long)w.wins,
                    (long long)w.losses, (long long)w.samples);
        return 0;
    }
    std::printf("AlignInPlace: frame in place (closest move (%d, %d): %lld samples agree only in place, %lld only "
                "moved, of %lld): searches skipped\n",
                d.moves[against].first, d.moves[against].second, (long long)w.wins, (long long)w.losses,
                (long long)w.samples);
    return 1;
}

namespace {

// A mostly crushed or clipped exposure's codes follow the frame where its
// few levels of detail run through smooth areas (see placeByTiles): where
// they find no sure move or turn, the tiles that hold detail may still agree
// on where the frame belongs. A turn under kTileTurn degrees is left out (a
// third of a pixel at the picture's edges, what the tiles of a frame without
// a turn may tell by noise). False when the tiles do not agree, or their
// placement moves no corner by a pixel.
constexpr float kTileTurn = 0.05f;
bool tilePlacement(const Frame& f, const unsigned short* image, int W, int H, Placement& p, TilePlacement& tp)
{
    if (!f.atRanks || !f.referenceImage)
        return false;
    // The turn search asks first and leaves a placement without a turn to
    // the shift search: the pass's kept codes keep the answer for it while
    // the exposure has not moved.
    MP_AlignCodeCache* cache = f.cache && f.cache->Valid() && f.cache->Kept().image == image &&
                                       f.cache->Kept().referenceImage == f.referenceImage &&
                                       f.cache->Kept().width == W && f.cache->Kept().height == H
                                   ? f.cache
                                   : nullptr;
    if (cache && cache->Kept().tilesAsked) {
        if (!cache->Kept().tilesPlaced)
            return false;
        tp = cache->Kept().tiles;
    } else {
        const int reach = (int)((float)(H + W) * 0.5f * MP_align_scroll_radius);
        bool placed = placeByTiles(f.referenceImage, image, W, H, reach, tp);
        // A placement at the edge of the reach may stand for one beyond it.
        if (placed && atEdge((int)std::lround(tp.tx), (int)std::lround(tp.ty), reach)) {
            std::printf("AlignTiles: placement with offset (%.0f, %.0f) lies at the edge of the reach (%d px): not "
                        "sure\n",
                        tp.tx, tp.ty, reach);
            placed = false;
        }
        if (cache)
            cache->KeepTiles(placed, tp);
        if (!placed)
            return false;
    }
    const float angle = std::fabs(tp.angle) < kTileTurn / 180.0f * kPi ? 0.0f : tp.angle;
    p = Placement{angle, (int)std::lround(tp.tx), (int)std::lround(tp.ty)};
    const float cx = (float)W * 0.5f, cy = (float)H * 0.5f;
    const Corners c = rotatedCorners(W, H, p.angle, cx, cy);
    const float most = std::max({std::hypot(c.tl.x + (float)p.ox, c.tl.y + (float)p.oy),
                                 std::hypot(c.tr.x + (float)p.ox - (float)W, c.tr.y + (float)p.oy),
                                 std::hypot(c.bl.x + (float)p.ox, c.bl.y + (float)p.oy - (float)H),
                                 std::hypot(c.br.x + (float)p.ox - (float)W, c.br.y + (float)p.oy - (float)H)});
    return most >= 1.0f;
}

}  // namespace

int MP_UI_buildAlignmentScroll(unsigned char* scratch, const unsigned short* referenceImage,
                               unsigned short* image, int W, int H, float* before, float /*quality*/,
                               float scale, float* after, int* x0, int* y0, int* x1, int* y1,
                               const unsigned char* referenceCodes)
{
    if (x0) *x0 = 0;
    if (y0) *y0 = 0;
    if (x1) *x1 = W;
    if (y1) *y1 = H;
    Frame f;
    int r = begin(f, scratch, referenceImage, image, W, H, referenceCodes, true, before);
    if (r != 0)
        return r;

    const int R = (int)((float)(H + W) * 0.5f * MP_align_scroll_radius * scale);
    ShiftSearch s{f.reference, f.codes, W, H, denseStep(W, MP_align_scroll_abtastrate, f.countedShare),
                  denseStep(H, MP_align_scroll_abtastrate, f.countedShare), f.excluding};
    s.start();
    std::vector<std::pair<int, int>> proposals;
    if (levelShifts(f, W, H, R, proposals)) {
        // Each proposal refined at full size, with scarce detail also the
        // best offset near the middle as it is and refined; the one with the
        // most agreeing full-resolution samples is the answer (the first of
        // equals, staying in place first of all).
        std::vector<Offset> found{Offset{0, 0}};
        if (f.excluding && f.countedShare < kScarceDetail) {
            int lx = 0, ly = 0;
            localShift(f, W, H, std::max(0, R), lx, ly);
            found.push_back(Offset{lx, ly});
            proposals.emplace_back(lx, ly);
        }
        // Proposals that met on the way down are refined once.
        std::vector<std::pair<int, int>> refined;
        for (const auto& pr : proposals) {
            if (std::find(refined.begin(), refined.end(), pr) != refined.end())
                continue;
            refined.push_back(pr);
            int px = pr.first, py = pr.second;
            refineShift(f, W, H, std::max(0, R), px, py);
            if (std::none_of(found.begin(), found.end(), [&](const Offset& o) { return o.dx == px && o.dy == py; }))
                found.push_back(Offset{px, py});
        }
        const Offset o = mostMatching(f, W, H, judgeStep(W, H), found);
        s.bestDx = o.dx;
        s.bestDy = o.dy;
    } else {
        findShift(s, std::max(0, R));
        refineShift(f, W, H, std::max(0, R), s.bestDx, s.bestDy);
    }
    int dx = s.bestDx, dy = s.bestDy;
    // A mostly crushed or clipped exposure may be placed by the tiles that
    // hold detail (see tilePlacement); a placement with a turn is the turn
    // search's, unless its turn moves no corner by a pixel: the turn search
    // leaves such a turn alone, and the placement's offset is the move.
    auto byTiles = [&]() {
        Placement p;
        TilePlacement tp;
        if (!tilePlacement(f, image, W, H, p, tp))
            return false;
        const float turn = p.angle * 180.0f / kPi;
        if (std::fabs(turn) >= MP_UI_turnMovingCornersBy(1.0f, W, H) || (p.ox == 0 && p.oy == 0))
            return false;
        char unturned[96] = "";
        if (p.angle != 0.0f)
            std::snprintf(unturned, sizeof unturned, ", their turn %.3f moving no corner by a pixel left out",
                          (double)turn);
        std::printf("AlignScroll: the tiles holding detail place the frame instead: move (%d, %d) (%d tiles agree, "
                    "correlation %.2f above staying, %d tile offsets left %.2f px%s)\n",
                    p.ox, p.oy, tp.tiles, tp.gain, tp.equations, tp.residual, unturned);
        dx = p.ox;
        dy = p.oy;
        f.byTiles = true;
        return true;
    };
    auto sure = [&]() {
        if (dx == 0 && dy == 0) {
            std::printf("AlignScroll: no move found\n");
            return false;
        }
        // A move at the edge of the range searched may stand for one beyond
        // it, or for a clipped outline lined up with a repeat of the scene.
        if (atEdge(dx, dy, R)) {
            std::printf("AlignScroll: move (%d, %d) not sure, it lies at the edge of the search range (%d px): frame "
                        "left in place\n",
                        dx, dy, R);
            return false;
        }
        // A move along both axes must be pinned down by the detail along at
        // least one of them: it must agree clearly better than the same move
        // without its horizontal part, or than the same move without its
        // vertical part. A true move over detail loses clearly either way. A
        // move that slides a smooth ramp along itself (a sky under which the
        // frame's only detail is one long edge) trades the one part for the
        // other: without either it agrees about as well, and only the ramp's
        // brightness ever spoke for it.
        if (dx != 0 && dy != 0) {
            ShiftDuel withoutX, withoutY;
            const Placement both{0.0f, dx, dy};
            if (doubtAgainst(f, W, H, both, Placement{0.0f, 0, dy}, &withoutX, kShiftSure) &&
                doubtAgainst(f, W, H, both, Placement{0.0f, dx, 0}, &withoutY, kShiftSure)) {
                std::printf("AlignScroll: move (%d, %d) not sure, it agrees about as well without either its "
                            "horizontal part (%s) or its vertical part (%s): frame left in place\n",
                            dx, dy, StayCounts(withoutX, "without it").text,
                            StayCounts(withoutY, "without it").text);
                return false;
            }
        }
        // The search only proposes: the frame moves when its full-resolution
        // codes agree clearly better moved than where it is.
        ShiftDuel sd;
        if (const char* doubt = doubtAgainstStaying(f, W, H, Placement{0.0f, dx, dy}, &sd)) {
            std::printf("AlignScroll: move (%d, %d) not sure, %s (%s): frame left in place\n", dx, dy, doubt,
                        StayCounts(sd).text);
            return false;
        }
        std::printf("AlignScroll: move (%d, %d) (%s)\n", dx, dy, StayCounts(sd).text);
        return true;
    };
    // The tiles first: where they agree, the codes of such a frame may well
    // be sure of a move that follows their own noise.
    if (!byTiles() && !sure())
        return MP_ALIGN_NOIMPROVEMENT;

    // Rows and columns shifted in repeat the edge pixels.
    inBands(H, [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            const unsigned short* src = image + (size_t)clampi(y + dy, 0, H - 1) * W * 3;
            unsigned short* dst = f.copy + (size_t)y * W * 3;
            const int inFirst = clampi(-dx, 0, W), inEnd = clampi(W - dx, 0, W);
            for (int x = 0; x < inFirst; ++x)
                copyPixel(dst + (size_t)x * 3, src);
            if (inEnd > inFirst)
                std::memcpy(dst + (size_t)inFirst * 3, src + (size_t)(inFirst + dx) * 3,
                            (size_t)(inEnd - inFirst) * 6);
            for (int x = std::max(inFirst, inEnd); x < W; ++x)
                copyPixel(dst + (size_t)x * 3, src + (size_t)(W - 1) * 3);
        }
    });
    f.anyEquality = MP_AlignSearchesChecked();
    r = finish(f, image, W, H, referenceCodes, after);
    if (r == MP_ALIGN_OK) {
        if (x0) *x0 = -dx;
        if (y0) *y0 = -dy;
        if (x1) *x1 = W - dx;
        if (y1) *y1 = H - dy;
    }
    return r;
}

namespace {

// The rotation scorer, with the candidate's positions moved by a whole-pixel
// offset (0, 0: the plain scorer).
float rotateScore(float (*table)[2], const unsigned char* referenceCodes, const unsigned char* codes, int W, int H,
                  float angle, float cx, float cy, float best, int offsetX, int offsetY, bool excluding = false)
{
    if (!referenceCodes || !codes || W < 1 || H < 1)
        return 0.0f;
    Corners k = rotatedCorners(W, H, angle, cx, cy);
    if (offsetX != 0 || offsetY != 0)
        for (Point* p : {&k.tl, &k.tr, &k.bl, &k.br}) {
            p->x += (float)offsetX;
            p->y += (float)offsetY;
        }
    const int rate = atCentre(W, H, cx, cy) ? MP_align_rotate_abtastrateC : MP_align_rotate_abtastrate;
    const int cs = sampleStep(W, rate), rs = sampleStep(H, rate);
    const int64_t nominal = ((int64_t)(W / cs) * H) / rs;
    if (nominal < 1)
        return 0.0f;
    const int64_t cols = (W - 1) / cs + 1;
    const float ox = k.tr.x - k.tl.x, oy = k.tr.y - k.tl.y;
    const float fw = (float)W;
    // Offset of sampled column c from the row start; the table holds them
    // once per candidate unless the picture is too wide for it.
    const bool useTable = table && W < MP_ALIGN_TABLE_SIZE;
    if (useTable)
        for (int64_t i = 0; i < cols; ++i) {
            const float c = (float)(i * cs);
            table[i][0] = c * ox / fw;
            table[i][1] = c * oy / fw;
        }
    const int64_t needed = best > 0.0f ? (int64_t)((float)nominal * best) : 0;
    int64_t matches = 0, rowsLeft = (H - 1) / rs + 1;
    for (int r = 0; r < H; r += rs) {
        const float t = (float)r / (float)H;
        const float sx = k.tl.x * (1.0f - t) + k.bl.x * t;
        const float sy = k.tl.y * (1.0f - t) + k.bl.y * t;
        const unsigned char* refRow = referenceCodes + (size_t)r * W;
        for (int64_t i = 0; i < cols; ++i) {
            const int c = (int)(i * cs);
            float offx, offy;
            if (useTable) {
                offx = table[i][0];
                offy = table[i][1];
            } else {
                offx = (float)c * ox / fw;
                offy = (float)c * oy / fw;
            }
            const int ix = (int)(sx + offx), iy = (int)(sy + offy);
            if (ix >= 0 && ix < W && iy >= 0 && iy < H) {
                const unsigned char a = refRow[c], b = codes[(size_t)iy * W + ix];
                if (!excluding)
                    matches += a == b;
                else if (counted(a, b))
                    matches += a == b ? 1 : -1;
            }
        }
        --rowsLeft;
        if (best > 0.0f && matches + rowsLeft * cols < needed)
            break;
    }
    return (float)matches / (float)nominal;
}

// A whole-pixel translation of the candidate codes within a pixel of the
// best one: the shift search's answer within `reach` pixels (at most its
// standard radius) over every second offset, which the caller refines.
int bestShiftRadius(int W, int H, float reach)
{
    return std::min((int)((float)(H + W) * 0.5f * MP_align_scroll_radius), (int)std::ceil(reach));
}

void bestShift(const Frame& f, int W, int H, float reach, int& dx, int& dy)
{
    const int R = bestShiftRadius(W, H, reach);
    ShiftSearch s{f.reference, f.codes, W, H, denseStep(W, MP_align_scroll_abtastrate, f.countedShare),
                  denseStep(H, MP_align_scroll_abtastrate, f.countedShare), f.excluding};
    s.start();
    if (!levelShift(f, W, H, R, s.bestDx, s.bestDy))
        findShift(s, std::max(0, (R + 1) / 2), 2);
    dx = s.bestDx;
    dy = s.bestDy;
    refineShift(f, W, H, std::max(0, R), dx, dy);
}

// How far the picture's middle can move under a turn of up to maxAngle
// radians, or a scale differing from 1 by up to maxScale, about the farthest
// centre of h steps per side: the largest shift such a candidate can imitate,
// with two pixels to spare.
float imitatedShift(int W, int H, int h, float maxAngle, float maxScale)
{
    const float arm = (float)h / (float)(h + 1) * 0.5f * std::hypot((float)W, (float)H);
    return arm * std::max(2.0f * std::sin(0.5f * std::fabs(maxAngle)), std::fabs(maxScale)) + 2.0f;
}

// One candidate of the turn or scale searches: its angle or zoom and its centre.
struct Candidate {
    float value, cx, cy;
};

// Scores the candidates side by side in bands and returns the index of the
// one the plain loop would keep (the first of the highest scores above
// best), or -1; best becomes its score. Each candidate is scored with the
// starting best as its pruning bound: a candidate that can win is never cut
// short by it, so the winner and its score are the plain loop's. score gets
// a table of tableSize entries of its band's own (null when 0).
template <class Table, class Score>
int bestCandidateOf(const std::vector<Candidate>& candidates, float& best, Score&& score, size_t tableSize)
{
    std::vector<float> scores(candidates.size());
    const float bound = best;
    inUnits((int)candidates.size(), [&](int first, int end) {
        // Without room for the table a candidate is scored per sample.
        Table* own = tableSize > 0 ? (Table*)std::malloc(sizeof(Table) * tableSize) : nullptr;
        for (int i = first; i < end; ++i)
            scores[(size_t)i] = score(own, candidates[(size_t)i], bound);
        std::free(own);
    });
    int winner = -1;
    for (size_t i = 0; i < scores.size(); ++i)
        if (scores[i] > best) {
            best = scores[i];
            winner = (int)i;
        }
    return winner;
}

template <class Score>
int bestCandidate(const std::vector<Candidate>& candidates, float& best, Score&& score, size_t tableSize)
{
    return bestCandidateOf<float[2]>(candidates, best, score, tableSize);
}

}  // namespace

float MP_buildAlignmentRotateSingle(float (*table)[2], const unsigned char* referenceCodes,
                                    const unsigned char* codes, int W, int H, float angle, float cx, float cy,
                                    float best, bool excluding)
{
    return rotateScore(table, referenceCodes, codes, W, H, angle, cx, cy, best, 0, 0, excluding);
}

namespace {

// The image turned and moved as the placement says into to, each
// destination row running along the turned and moved picture; sources
// outside keep the exposure's own pixel.
void turnedCopy(const unsigned short* image, unsigned short* to, int W, int H, const Placement& p, int interpolation)
{
    Corners k = rotatedCorners(W, H, p.angle, (float)W * 0.5f, (float)H * 0.5f);
    for (Point* c : {&k.tl, &k.tr, &k.bl, &k.br}) {
        c->x += (float)p.ox;
        c->y += (float)p.oy;
    }
    inBands(H, [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            const float t = (float)y / (float)H;
            const float lx = k.tl.x * (1.0f - t) + k.bl.x * t, ly = k.tl.y * (1.0f - t) + k.bl.y * t;
            const float rx = k.tr.x * (1.0f - t) + k.br.x * t, ry = k.tr.y * (1.0f - t) + k.br.y * t;
            const float stepX = (rx - lx) / (float)W, stepY = (ry - ly) / (float)W;
            unsigned short* dst = to + (size_t)y * W * 3;
            // A source outside keeps the exposure's own pixel, copied
            // where it is met rather than the whole row first.
            const unsigned short* own = image + (size_t)y * W * 3;
            for (int x = 0; x < W; ++x) {
                const float px = lx + (float)x * stepX;
                const float py = ly + (float)x * stepY;
                if (interpolation < 1) {
                    // The nearest pixel, as the search compared the codes.
                    const float nx = px + 0.5f, ny = py + 0.5f;
                    const int ix = (int)nx, iy = (int)ny;
                    if (nx < 0.0f || ny < 0.0f || ix >= W || iy >= H) {
                        copyPixel(dst + (size_t)x * 3, own + (size_t)x * 3);
                        continue;
                    }
                    copyPixel(dst + (size_t)x * 3, image + ((size_t)iy * W + ix) * 3);
                    continue;
                }
                const int ix = (int)px, iy = (int)py;
                if (px < 0.0f || py < 0.0f || ix >= W || iy >= H) {
                    copyPixel(dst + (size_t)x * 3, own + (size_t)x * 3);
                    continue;
                }
                MP_tex2D16intAlignToUShort(W, H, image, dst + (size_t)x * 3, px, py);
            }
        }
    });
}

// What a placement by a turn about the middle and an offset leaves with the
// picture's content: where the picture's own corners land, the turn undone
// about the middle after the offset.
void turnedContent(int W, int H, const Placement& p, int* x0, int* y0, int* x1, int* y1)
{
    const float centreX = (float)W * 0.5f, centreY = (float)H * 0.5f;
    const float c = std::cos(p.angle), s = std::sin(p.angle);
    auto land = [&](float px, float py) {
        const float dx = px - centreX - (float)p.ox, dy = py - centreY - (float)p.oy;
        return Point{centreX + dx * c + dy * s, centreY - dx * s + dy * c};
    };
    const Point tl = land(0.0f, 0.0f), tr = land((float)W, 0.0f), bl = land(0.0f, (float)H),
                br = land((float)W, (float)H);
    // Rounded inwards: a pixel partly uncovered holds the frame's own
    // pixel, not the scene (a thousandth of slack for the float's last bits).
    auto first = [](float v, int n) { return std::clamp((int)std::ceil(v - 1.0e-3f), 0, n); };
    auto end = [](float v, int n) { return std::clamp((int)std::floor(v + 1.0e-3f), 0, n); };
    if (x0) *x0 = first(std::max(tl.x, bl.x), W);
    if (x1) *x1 = end(std::min(tr.x, br.x), W);
    if (y0) *y0 = first(std::max(tl.y, tr.y), H);
    if (y1) *y1 = end(std::min(bl.y, br.y), H);
}

// Whether the turn of a placement is clearly better than the same placement
// unturned, weighed by threshold bitmaps (see MP_UI_checkPlacement), a
// measure the tile correlations that found it do not share: where a frame is
// mostly clipped, its tiles' detail lies along the borders of the clipped
// parts, which an exposure moves a little, and the offsets of tiles far apart
// can lean as under a small turn that is not there. Bitmaps that cannot tell
// the two apart leave the turn to the tiles.
// The share of the picture's samples the bitmaps must count to judge a turn
// by how few samples it changes.
constexpr double kLeastCountedForTurnCheck = 0.05;

// The counts of a turn weighed against the same placement unturned (see
// turnClearlyBetter), for the log.
struct TurnCounts : MP_AlignCheckCounts {
    explicit TurnCounts(const MP_AlignCheck& c) : MP_AlignCheckCounts(c, "turned", "unturned") {}
};

// A picture smoothed by [1 2 1] across and down, in place (the edge rows
// and columns repeat their neighbour): a copy turned by a fraction of a
// degree is interpolated at a fraction of a pixel nearly everywhere, which
// smooths a noisy frame's grain where the exact unturned copy keeps it.
void smoothEvenly(unsigned short* picture, int W, int H)
{
    if (W < 3 || H < 3)
        return;
    // Filled whole by the first pass: left uninitialised, in large pages.
    const std::unique_ptr<unsigned short, void (*)(void*)> across(
        static_cast<unsigned short*>(MP_AllocLarge((size_t)W * H * 6)), std::free);
    if (!across)
        throw std::bad_alloc();
    mp_align::inRows(W, H, [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            const unsigned short* row = picture + (size_t)y * W * 3;
            unsigned short* out = across.get() + (size_t)y * W * 3;
            for (int x = 0; x < W; ++x) {
                const int l = std::max(x - 1, 0), r = std::min(x + 1, W - 1);
                for (int c = 0; c < 3; ++c)
                    out[x * 3 + c] =
                        (unsigned short)((row[l * 3 + c] + 2 * row[x * 3 + c] + row[r * 3 + c] + 2) >> 2);
            }
        }
    });
    mp_align::inRows(W, H, [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            const unsigned short* up = across.get() + (size_t)std::max(y - 1, 0) * W * 3;
            const unsigned short* mid = across.get() + (size_t)y * W * 3;
            const unsigned short* down = across.get() + (size_t)std::min(y + 1, H - 1) * W * 3;
            unsigned short* out = picture + (size_t)y * W * 3;
            for (int k = 0; k < W * 3; ++k)
                out[k] = (unsigned short)((up[k] + 2 * mid[k] + down[k] + 2) >> 2);
        }
    });
}

// Whether the check finds the turned placement p clearly better than the
// same offset unturned. evenly: both copies smoothed alike before (see
// smoothEvenly), where the turn moves the picture's corners by a pixel or
// two and the grain the interpolation smooths away could alone tip it.
bool turnClearlyBetter(const Frame& f, const unsigned short* image, int W, int H, const Placement& p,
                       int interpolation, MP_AlignCheck& check, bool evenly = false)
{
    // The turned copy is made where the search keeps its transformed copy,
    // which then holds the placement if it is made.
    unsigned short* turned = f.copy;
    // Filled whole by the copy: left uninitialised, in large pages.
    const std::unique_ptr<unsigned short, void (*)(void*)> unturned(
        static_cast<unsigned short*>(MP_AllocLarge((size_t)W * H * 6)), std::free);
    if (!unturned)
        throw std::bad_alloc();
    turnedCopy(image, turned, W, H, p, interpolation);
    turnedCopy(image, unturned.get(), W, H, Placement{0.0f, p.ox, p.oy}, interpolation);
    if (evenly) {
        smoothEvenly(turned, W, H);
        smoothEvenly(unturned.get(), W, H);
    }
    // Only where both copies show the picture.
    const int margin = std::max(std::abs(p.ox), std::abs(p.oy)) +
                       (int)std::ceil(std::fabs(std::sin(p.angle)) * 0.5f * (float)(W + H)) + 1;
    const int code = MP_UI_checkPlacement(f.referenceImage, unturned.get(), turned, nullptr, W, H, margin,
                                          margin, W - margin, H - margin, &check);
    // Bitmaps that count a good part of the picture yet change on too few
    // samples between the two say the turn moves no contour by a pixel: it
    // is not worth its interpolation. Bitmaps that count too little (a dark
    // frame's few levels, no ranks shared) say nothing.
    const double counted =
        check.thresholds > 0 ? (double)check.totalSamples / ((double)W * (double)H * (double)check.thresholds) : 0.0;
    const bool made = code == MP_ALIGN_OK ? check.better : counted < kLeastCountedForTurnCheck;
    // The copy holds the placement where it is made: as turned, unsmoothed.
    if (evenly && made)
        turnedCopy(image, turned, W, H, p, interpolation);
    return made;
}

}  // namespace

int MP_UI_buildAlignmentRotate(int pass, unsigned char* scratch, const unsigned short* referenceImage,
                               unsigned short* image, int W, int H, float, float, float, int interpolation,
                               float* before, float* after, int* x0, int* y0, int* x1, int* y1,
                               const unsigned char* referenceCodes)
{
    Frame f;
    int r = begin(f, scratch, referenceImage, image, W, H, referenceCodes, false, before);
    if (r != 0)
        return r;
    const float centreX = (float)W * 0.5f, centreY = (float)H * 0.5f;

    // Any turn about any centre is a turn about the picture's middle and a
    // shift: the turn is searched about the middle together with the
    // whole-pixel offset that goes with it, which the grid of centres only
    // approximates. First the best unturned placement.
    int sx = 0, sy = 0;
    const float maxAngleRad = MP_align_rotate_maxangle / 180.0f * kPi;
    const float shiftReach = imitatedShift(W, H, reducedSteps(MP_align_rotate_centersteps, pass), maxAngleRad, 0.0f);
    bestShift(f, W, H, shiftReach, sx, sy);
    const int shiftRadius = bestShiftRadius(W, H, shiftReach);

    // Then every angle of the grid (quadratic steps up to the largest
    // angle), each with the offsets next to that placement.
    const int K = std::max(1, MP_align_rotate_anglesteps);
    const float maxAngle = MP_align_rotate_maxangle / 180.0f * kPi;
    auto gridAngle = [&](int v) {
        const float q = (float)std::abs(v) / (float)K;
        return maxAngle * (float)((v > 0) - (v < 0)) * q * q;
    };
    const int coarse = std::max(1, (int)std::sqrt((double)W * (double)H / kTurnSamples));
    std::vector<Placement> list;
    std::vector<int64_t> sums;
    auto around = [&](float angle, int ox, int oy) {
        for (int iy = 0; iy < 3; ++iy)
            for (int ix = 0; ix < 3; ++ix)
                list.push_back(Placement{angle, ox + alternating(ix), oy + alternating(iy)});
    };
    // The best of the list: the first of the highest sums.
    auto bestOf = [&](int step) {
        scorePlacements(f, W, H, step, list, sums);
        size_t b = 0;
        for (size_t k = 1; k < sums.size(); ++k)
            if (sums[k] > sums[b])
                b = k;
        return list[b];
    };
    for (int iv = 0; iv <= 2 * K; ++iv)
        around(gridAngle(alternating(iv)), sx, sy);
    Placement best = bestOf(coarse);
    // The grid's first angle is none: its nine offsets, scored on the same
    // grid, are the best unturned placement's candidates.
    static_assert(alternating(0) == 0);
    const Placement unturned = [&] {
        size_t b = 0;
        for (size_t k = 1; k < 9; ++k)
            if (sums[k] > sums[b])
                b = k;
        return list[b];
    }();

    // Finer angles about the best one: every kFinestTurn degrees across the
    // grid's spacing there, each with its best offset; the turn is the
    // vertex of a parabola through the scores about the highest, so that
    // the noise of single scores does not pick it.
    //
    // The coarse grid may pick the neighbour of the true angle: few counted
    // samples (a mostly clipped exposure) make its scores noisy, and the
    // quadratic grid's steps grow with the angle. The scores then still
    // rise at the window's end, and a vertex taken there would leave part
    // of the turn undone: the window follows the rise until the highest
    // score lies inside it, for at most kTurnWindows more windows. An
    // exposure with scarce detail has its scores taken on a grid made denser
    // by its counted share, as the shift search samples it, but no finer
    // than the coarse step's whole half (at a megapixel, where that step is
    // three, every pixel): every sample is read, counted or not.
    {
        int v = 0;
        for (int k = -K; k <= K; ++k)
            if (std::fabs(gridAngle(k) - best.angle) < std::fabs(gridAngle(v) - best.angle))
                v = k;
        const float spacing =
            std::max(std::fabs(gridAngle(v + 1) - gridAngle(v)), std::fabs(gridAngle(v) - gridAngle(v - 1)));
        const float delta = kFinestTurn / 180.0f * kPi;
        const int n = std::max(kFitReach + 1, (int)std::ceil(0.5f * spacing / delta));
        const int fine = f.excluding && f.countedShare < kScarceDetail
                             ? std::max(std::max(1, coarse / 2),
                                        (int)((float)coarse * std::sqrt(std::max(f.countedShare, 0.0f))))
                             : coarse;
        std::vector<int64_t> curve((size_t)(2 * n + 1));
        // The placements of each angle's best offset, kept across the
        // window's rounds of scoring.
        std::vector<Placement> at((size_t)(2 * n + 1));
        std::vector<char> scored((size_t)(2 * n + 1));
        // Scores the angles of the window not scored yet among those from
        // first to last (every stride-th one, the middle among them).
        auto scoreAngles = [&](int first, int last, int stride) {
            list.clear();
            std::vector<int> angles;
            for (int i = std::max(first, 0); i <= std::min(last, 2 * n); ++i)
                if ((i - n) % stride == 0 && !scored[(size_t)i]) {
                    angles.push_back(i);
                    around(best.angle + (float)(i - n) * delta, best.ox, best.oy);
                }
            if (angles.empty())
                return;
            scorePlacements(f, W, H, fine, list, sums);
            for (size_t a = 0; a < angles.size(); ++a) {
                // The nine offsets of the angle; the bound stays put while the best moves.
                const size_t group = a * 9;
                size_t b = group;
                for (size_t k = group + 1; k < group + 9; ++k)
                    if (sums[k] > sums[b])
                        b = k;
                const size_t i = (size_t)angles[a];
                curve[i] = sums[b];
                at[i] = list[b];
                scored[i] = 1;
            }
        };
        // The highest score among those scored from first to last: the first of equals.
        auto highest = [&](int first, int last) {
            int t = -1;
            for (int i = std::max(first, 0); i <= std::min(last, 2 * n); ++i)
                if (scored[(size_t)i] && (t < 0 || curve[(size_t)i] > curve[(size_t)t]))
                    t = i;
            return t;
        };
        int top = 0;
        for (int window = 0;; ++window) {
            std::fill(scored.begin(), scored.end(), 0);
            // A wide window (the grid's spacing grows with the angle) is
            // scored on every kWindowStride-th angle first, and every angle
            // only about the highest of those: neighbouring angles a
            // hundredth of a degree apart move a megapixel picture's corners
            // by a tenth of a pixel and score nearly alike, and a wide window
            // scored angle by angle took a quarter of the turn search's time
            // on such pictures.
            const int stride = n >= kWideWindow ? kWindowStride : 1;
            scoreAngles(0, 2 * n, stride);
            top = highest(0, 2 * n);
            if (stride > 1) {
                const int sparseTop = top;
                scoreAngles(sparseTop - stride - kFitReach, sparseTop + stride + kFitReach, 1);
                top = highest(sparseTop - stride, sparseTop + stride);
            }
            // Angles too small to move any sample to another pixel score
            // alike; a rise only counts when it rises above the middle.
            const bool atEnd = (top < kFitReach || top > 2 * n - kFitReach) && curve[(size_t)top] > curve[(size_t)n];
            if (!atEnd || window >= kTurnWindows || std::fabs(at[(size_t)top].angle) > maxAngle)
                break;
            // Once more about the highest score, with its offset.
            best = at[(size_t)top];
        }
        top = std::clamp(top, kFitReach, 2 * n - kFitReach);
        // The parabola reads every angle within its reach of the top.
        scoreAngles(top - kFitReach, top + kFitReach, 1);
        // Least squares of s = a + b t + c t^2 over t = -reach .. reach.
        double s0 = 0.0, s1 = 0.0, s2 = 0.0, t2 = 0.0, t4 = 0.0;
        for (int t = -kFitReach; t <= kFitReach; ++t) {
            const double y = (double)curve[(size_t)(top + t)];
            s0 += y;
            s1 += y * t;
            s2 += y * t * t;
            t2 += (double)t * t;
            t4 += (double)t * t * t * t;
        }
        const double m = 2.0 * kFitReach + 1.0;
        const double c = (m * s2 - t2 * s0) / (m * t4 - t2 * t2), bl = s1 / t2;
        const double vertex = c < 0.0 ? std::clamp(-bl / (2.0 * c), -(double)kFitReach, (double)kFitReach) : 0.0;
        const Placement peak = at[(size_t)top];
        const float angle = best.angle + (float)((double)(top - n) + vertex) * delta;
        list.clear();
        around(angle, peak.ox, peak.oy);
        best = bestOf(judgeStep(W, H));
    }
    // The codes' highest score can lie a tenth of a degree off (see
    // fitTurn): where the tiles that hold detail tell the turn to a fraction
    // of a pixel, they finish a turn the codes found, twice, since the
    // parabola through a tile's correlations lies a little short of its top.
    // How many tile offsets finished the codes' turn (0: none did).
    int finishedBy = 0;
    if (std::fabs(best.angle) >= 1.5f * kFinestTurn / 180.0f * kPi) {
        float angle = best.angle;
        double ox = best.ox, oy = best.oy;
        int told = 0;
        double toldResidual = -1.0;
        // Whether the last fit that told was at full size and left no tile
        // out that holds detail on part of it.
        bool wholeTilesOnly = false;
        // Detail too soft to tell where the tiles sit at full size (a
        // picture enlarged, a lens's blur) may tell it at half size, and
        // under a small sensor's grain at quarter size.
        bool halved = false, quartered = false;
        FitPlane plane;
        for (int round = 0; round < kTurnFits; ++round) {
            TurnFit a;
            bool fitted = !halved && fitTurn(f.referenceImage, image, W, H, angle, (float)ox, (float)oy, a, 0.0, &plane);
            if (!fitted && !quartered && (halved || round == 0)) {
                halved = true;
                fitted = fitTurnHalved(f.referenceImage, image, W, H, angle, (float)ox, (float)oy, a);
            }
            if (!fitted && (quartered || round == 0)) {
                quartered = true;
                fitted = fitTurnQuartered(f.referenceImage, image, W, H, angle, (float)ox, (float)oy, a, &plane);
            }
            if (!fitted || a.residual > kTurnFitResidual ||
                std::fabs(angle + a.delta - best.angle) > kTurnFitReach / 180.0f * kPi)
                break;
            angle += a.delta;
            ox += a.tx;
            oy += a.ty;
            told = a.equations;
            toldResidual = a.residual;
            wholeTilesOnly = !halved && !quartered && a.partTiles == 0;
        }
        const char* size = quartered ? " at quarter size" : halved ? " at half size" : "";
        TurnFit last;
        bool refinedHalved = false;
        if (!wholeTilesOnly && refineTurn(f.referenceImage, image, W, H, angle, ox, oy, last, 0.0, &plane,
                                          toldResidual, &refinedHalved)) {
            told = last.equations;
            size = refinedHalved ? " at half size, tiles holding detail on part of them counted"
                                 : ", tiles holding detail on part of them counted";
        }
        if (told > 0) {
            const Placement fitted{angle, (int)std::lround(ox), (int)std::lround(oy)};
            std::printf("AlignRotate: turn %.3f with offset (%d, %d) finished to %.3f with offset (%d, %d) by %d "
                        "tile offsets%s\n",
                        (double)(best.angle * 180.0f / kPi), best.ox, best.oy, (double)(angle * 180.0f / kPi),
                        fitted.ox, fitted.oy, told, size);
            best = fitted;
            finishedBy = told;
        }
    }
    // The turn is made when the full-resolution codes agree clearly better
    // turned than at the best unturned placement.
    ShiftDuel sd;
    const bool edge = atEdge(best.ox, best.oy, shiftRadius);
    auto turnSure = [&]() {
        // An offset at the edge of the range searched may stand for one
        // beyond it: the turn that goes with it says nothing.
        if (edge) {
            std::printf("AlignRotate: turn %.3f with offset (%d, %d) not sure, the offset lies at the edge of the "
                        "search range (%d px): frame left as it is\n",
                        (double)(best.angle * 180.0f / kPi), best.ox, best.oy, shiftRadius);
            return false;
        }
        const SpreadDuels duels = spreadDuels(f, W, H, best, unturned);
        const int step = duels.step;
        const Duel d = duels.whole.d;
        if (!clearlyBetter(d, step, kTurnSure)) {
            std::printf("AlignRotate: turn %.3f not sure (%lld samples agree only turned, %lld only unturned, of "
                        "%lld): frame left as it is\n",
                        (double)(best.angle * 180.0f / kPi), (long long)d.wins, (long long)d.losses,
                        (long long)d.samples);
            return false;
        }
        if (!gainsApartIn(duels.parts, step)) {
            std::printf("AlignRotate: turn %.3f not sure, no two parts of the picture apart agree clearly better "
                        "turned: frame left as it is\n",
                        (double)(best.angle * 180.0f / kPi));
            return false;
        }
        // Beating the best unturned placement is not enough: that placement
        // was never asked to beat staying, and the turn carries its offset.
        if (const char* doubt = doubtAgainstStaying(f, W, H, best, &sd, kTurnSure)) {
            std::printf("AlignRotate: turn %.3f with offset (%d, %d) not sure, %s (%s): frame left as it is\n",
                        (double)(best.angle * 180.0f / kPi), best.ox, best.oy, doubt, StayCounts(sd).text);
            return false;
        }
        return true;
    };
    // Where the codes find no sure turn, the tiles that hold detail may
    // place the frame (see tilePlacement); a placement without a turn is
    // left to the shift search.
    auto byTiles = [&]() {
        Placement p;
        TilePlacement tp;
        if (!tilePlacement(f, image, W, H, p, tp) || p.angle == 0.0f)
            return false;
        // As with a finished turn (below): a turn that moves no corner by a
        // pixel is none the bitmaps can weigh against the same offset
        // unturned, and a dark frame's few tiles tell a few hundredths of a
        // degree by their noise.
        if (std::fabs(p.angle) * 180.0f / kPi < MP_UI_turnMovingCornersBy(1.0f, W, H)) {
            std::printf("AlignRotate: the tiles' turn %.3f with offset (%d, %d) moves the picture's corners by less "
                        "than a pixel: left to the shift search\n",
                        (double)(p.angle * 180.0f / kPi), p.ox, p.oy);
            return false;
        }
        MP_AlignCheck check;
        if (!turnClearlyBetter(f, image, W, H, p, interpolation, check)) {
            std::printf("AlignRotate: the tiles' turn %.3f with offset (%d, %d) not clearly better than unturned "
                        "(%s): left to the shift search\n",
                        (double)(p.angle * 180.0f / kPi), p.ox, p.oy, TurnCounts(check).text);
            return false;
        }
        std::printf("AlignRotate: the tiles holding detail place the frame instead: turn %.3f about the middle with "
                    "offset (%d, %d) (%d tiles agree, correlation %.2f above staying, %d tile offsets left %.2f px)\n",
                    (double)(p.angle * 180.0f / kPi), p.ox, p.oy, tp.tiles, tp.gain, tp.equations, tp.residual);
        best = p;
        f.byTiles = true;
        return true;
    };
    // A turn the tiles holding detail finished, which the codes cannot
    // tell from the best unturned placement: on a smooth picture (a sky
    // with soft clouds, a dark frame brought up) their contours drift with
    // the noise and score a turn about as well as none, while the tiles
    // tell it to a fraction of a pixel. It is made where the check's
    // bitmaps, counting enough of the picture to judge, find it clearly
    // better than the same offset unturned; the check at the end of the pass
    // weighs it against where the pass found the frame. Only a turn that
    // moves the picture's corners by a pixel or more: the interpolation of a
    // turned copy smooths a noisy frame's pixels, which alone can make its
    // bitmaps agree better than the exact unturned copy's, where the turn
    // itself moves no contour by a pixel.
    auto byFinishedTurn = [&]() {
        if (!finishedBy || edge || std::fabs(best.angle) * 180.0f / kPi < MP_UI_turnMovingCornersBy(1.0f, W, H))
            return false;
        MP_AlignCheck check;
        const bool clearly = turnClearlyBetter(f, image, W, H, best, interpolation, check, true) && check.better;
        std::printf("AlignRotate: the finished turn %.3f with offset (%d, %d) %s (%s)\n",
                    (double)(best.angle * 180.0f / kPi), best.ox, best.oy,
                    clearly ? "clearly better than unturned by the check's bitmaps" : "not clearly better than unturned",
                    TurnCounts(check).text);
        f.byTiles = clearly;
        return clearly;
    };
    const bool turned = std::fabs(best.angle) >= 1.5f * kFinestTurn / 180.0f * kPi;
    if (!turned)
        std::printf("AlignRotate: no turn found\n");
    if (!turned || !turnSure()) {
        if (!byTiles() && !byFinishedTurn())
            return MP_ALIGN_NOIMPROVEMENT;
    } else {
        std::printf("AlignRotate: turn %.3f about the middle with offset (%d, %d), unturned at (%d, %d) (%s)\n",
                    (double)(best.angle * 180.0f / kPi), best.ox, best.oy, unturned.ox, unturned.oy,
                    StayCounts(sd).text);
    }
    float selfAfter = 0.0f;
    if (MP_align_use_self_congruence == 1) {
        float(*table)[2] = W < MP_ALIGN_TABLE_SIZE ? (float(*)[2])std::malloc(sizeof(float[2]) * (size_t)W) : nullptr;
        if (W < MP_ALIGN_TABLE_SIZE && !table)
            return MP_ALIGN_NOMEMORY;
        f.before = rotateScore(table, f.reference, f.codes, W, H, 0.0f, centreX, centreY, 0.0f, 0, 0, f.excluding);
        if (before) *before = f.before;
        selfAfter = rotateScore(table, f.reference, f.codes, W, H, best.angle, centreX, centreY, 0.0f, best.ox, best.oy,
                              f.excluding);
        std::free(table);
    }

    // A placement by the tiles was made into the copy when its turn was weighed.
    if (!f.byTiles)
        turnedCopy(image, f.copy, W, H, best, interpolation);
    f.beyondChance = true;
    f.anyEquality = MP_AlignSearchesChecked();
    r = finish(f, image, W, H, referenceCodes, after, MP_align_use_self_congruence == 1 ? &selfAfter : nullptr);
    if (r == MP_ALIGN_OK)
        turnedContent(W, H, best, x0, y0, x1, y1);
    return r;
}

float MP_UI_turnMovingCornersBy(float px, int W, int H)
{
    return px / (0.5f * std::hypot((float)W, (float)H)) * 180.0f / kPi;
}

bool MP_UI_placeTurnByTiles(const unsigned short* reference, const unsigned short* image, int W, int H, int dx,
                            int dy, int interpolation, unsigned short* to, MP_AlignTurnByTiles* out,
                            const MP_AlignLeft* measured)
{
    if (!reference || !image || !to || !out)
        return false;
    *out = MP_AlignTurnByTiles{};
    // The tiles holding detail near the middle tell the turn first; with it
    // made, those farther out fall within reach too. Where too few lie
    // within a pixel or two of the translation (a larger turn), the tiles
    // are placed on coarse copies first, as the turn search's own tile
    // placement does.
    float angle = 0.0f;
    double ox = dx, oy = dy;
    TurnFit a;
    // Every fit below reads the same candidate.
    FitPlane plane;
    // The first fit is the measure's where it measured these pictures from
    // here; it is also the first round's.
    const bool known = measured && measured->reference == reference && measured->image == image &&
                       measured->width == W && measured->height == H && measured->atX == dx && measured->atY == dy;
    bool fitted = false;
    // The first fit, the measure's as well, takes the tiles at half size
    // where too few tell at full size (see fitTurnEitherSize); the rounds
    // from such a start take the full size again once it tells enough,
    // those from one at full size stay there.
    bool halved = false;
    if (known) {
        fitted = measured->told;
        halved = measured->halved;
        a.equations = measured->equations;
        if (fitted) {
            a.delta = measured->turn;
            a.tx = measured->dx;
            a.ty = measured->dy;
            a.residual = measured->residual;
        }
    } else {
        fitted =
            fitTurnEitherSize(reference, image, W, H, angle, (float)ox, (float)oy, a, kTileFitSamples, &plane, &halved);
    }
    bool roundKnown = fitted;
    // Whether a, the last fit, was made on reduced copies of the pictures,
    // and whether it was the measure's, which says nothing of the tiles it
    // left out.
    bool reduced = halved, reused = false;
    // The fit repeated from (angle, ox, oy) until it settles, at the size
    // that told the start; with quartered, at quarter size too where
    // nothing finer tells.
    auto settle = [&](bool halvedRounds, bool quartered) {
        for (int round = 0; round < kTilesTurnRounds; ++round) {
            reused = std::exchange(roundKnown, false);
            if (!reused)
                reduced = false;
            const bool told =
                reused || (halvedRounds ? fitTurnEitherSize(reference, image, W, H, angle, (float)ox, (float)oy, a,
                                                            kTileFitSamples, &plane, &reduced, quartered)
                                        : fitTurn(reference, image, W, H, angle, (float)ox, (float)oy, a,
                                                  kTileFitSamples, &plane));
            if (!told || a.residual > kTurnFitResidual || std::fabs(angle + a.delta) > kTilesTurnReach / 180.0f * kPi)
                return false;
            angle += a.delta;
            ox += a.tx;
            oy += a.ty;
            if (std::fabs(a.delta) < kTilesTurnSettled / 180.0f * kPi && std::fabs(a.tx) < 0.25 &&
                std::fabs(a.ty) < 0.25)
                return true;
        }
        return false;
    };
    bool settled = false;
    if (fitted) {
        settled = settle(halved, false);
    } else {
        // A coarse copy's turn stands here even where the pictures
        // themselves could not confirm it (a noisy frame's tiles may tell it
        // only at half size): the rounds finish it at the size that told
        // it, and the caller weighs the turned copy against where the frame
        // was shot and against unturned.
        const int reach = (int)((float)(H + W) * 0.5f * MP_align_scroll_radius);
        TilePlacement tp;
        // Its finish reads as many pixels as the rounds that settle the
        // turn from it.
        if (placeByTiles(reference, image, W, H, reach, tp, kTileFitSamples, &plane, true) &&
            !atEdge((int)std::lround(tp.tx), (int)std::lround(tp.ty), reach)) {
            angle = tp.angle;
            ox = tp.tx;
            oy = tp.ty;
            settled = settle(tp.finest > 1.0, false);
        }
        // A small sensor's grain in a dark master can leave no tile clear
        // at full or half size, where 4 x 4 means still show the scene's
        // edges: the rounds start again from the quarter-size fit at the
        // translation, and take it again where nothing finer tells.
        if (!settled && fitTurnQuartered(reference, image, W, H, 0.0f, (float)dx, (float)dy, a, &plane)) {
            angle = 0.0f;
            ox = dx;
            oy = dy;
            roundKnown = true;
            reduced = true;
            settled = settle(true, true);
        }
    }
    if (!settled)
        return false;
    // Its last hundredths from the tiles' parts that hold detail as well,
    // where the pictures themselves told it and a tile was left out that
    // holds detail on part of it: a turn told on reduced copies (a small
    // sensor's grain, a dark frame's crushed floor) is one the parts at full
    // size tell no better.
    TurnFit refined;
    if (!reduced && (reused || a.partTiles > 0) &&
        refineTurn(reference, image, W, H, angle, ox, oy, refined, kTileFitSamples, &plane, a.residual))
        a = refined;
    const Placement p{angle, (int)std::lround(ox), (int)std::lround(oy)};
    turnedCopy(image, to, W, H, p, interpolation);
    out->turnDegrees = angle * 180.0f / kPi;
    out->ox = p.ox;
    out->oy = p.oy;
    out->equations = a.equations;
    out->residual = a.residual;
    turnedContent(W, H, p, &out->x0, &out->y0, &out->x1, &out->y1);
    return true;
}

void MP_UI_turnPicture(const unsigned short* image, unsigned short* to, int W, int H, float turnDegrees, int ox,
                       int oy, int interpolation, int* x0, int* y0, int* x1, int* y1)
{
    if (!image || !to || W < 1 || H < 1)
        return;
    MP_AlignSteadyReferenceChanged(to);
    const Placement p{turnDegrees / 180.0f * kPi, ox, oy};
    turnedCopy(image, to, W, H, p, interpolation);
    turnedContent(W, H, p, x0, y0, x1, y1);
}

namespace {

// The sampled reference codes a search with marks counts: per sampled row
// (of every rs-th), the indices of its sampled columns (every cs-th) whose
// reference code is not marked, in order. Every scale of a search reads the
// same reference samples, and a sample the reference leaves out scores for
// none of them: a mostly clipped exposure then costs what it counts.
struct CountedSamples {
    int cs = 0, rs = 0;
    std::vector<int> rowStart;  // one more than the sampled rows
    std::vector<int> columns;

    CountedSamples(const unsigned char* reference, int W, int H, int colStep, int rowStep) : cs(colStep), rs(rowStep)
    {
        for (int y = 0; y < H; y += rs) {
            rowStart.push_back((int)columns.size());
            const unsigned char* r = reference + (size_t)y * W;
            for (int i = 0; (int64_t)i * cs < W; ++i)
                if (r[(size_t)i * cs] < kExcludedReference)
                    columns.push_back(i);
        }
        rowStart.push_back((int)columns.size());
    }
};

// The zoom scorer, with the source rectangle moved by a whole-pixel offset
// (0, 0: the plain scorer).
float zoomScore(int* table, const unsigned char* referenceCodes, const unsigned char* codes, int W, int H,
                float zoom, float cx, float cy, float best, int offsetX, int offsetY, bool excluding = false,
                const CountedSamples* countedSamples = nullptr)
{
    if (!referenceCodes || !codes || W < 1 || H < 1)
        return 0.0f;
    const int rate = atCentre(W, H, cx, cy) ? MP_align_zoom_abtastrateC : MP_align_zoom_abtastrate;
    const int cs = sampleStep(W, rate), rs = sampleStep(H, rate);
    SourceRect src = zoomSource(W, H, zoom, cx, cy);
    if (offsetX != 0 || offsetY != 0) {
        src.x0 += (float)offsetX;
        src.x1 += (float)offsetX;
        src.y0 += (float)offsetY;
        src.y1 += (float)offsetY;
    }
    const float stepX = (float)cs * (src.x1 - src.x0) / (float)W;
    const float stepY = (float)rs * (src.y1 - src.y0) / (float)H;

    // Valid sampled columns: leading ones left of the source are skipped, the
    // run ends at the first one beyond it.
    int64_t colFirst = -1, colEnd = 0;
    {
        float pos = src.x0;
        for (int64_t i = 0; i * cs < W; ++i, pos += stepX) {
            const int s = (int)pos;
            if (s < 0)
                continue;
            if (s >= W)
                break;
            if (colFirst < 0)
                colFirst = i;
            colEnd = i + 1;
        }
    }
    int64_t validRows = 0;
    {
        float pos = src.y0;
        for (int64_t i = 0; i * rs < H; ++i, pos += stepY) {
            const int s = (int)pos;
            validRows += s >= 0 && s < H;
        }
    }
    if (colFirst < 0 || validRows == 0)
        return 0.0f;
    const int64_t validCols = colEnd - colFirst;
    const int64_t total = validCols * validRows;
    const CountedSamples* kept =
        excluding && countedSamples && countedSamples->cs == cs && countedSamples->rs == rs ? countedSamples : nullptr;

    // Source column of every sampled column, repeated addition as above.
    const bool useTable = table && W < MP_ALIGN_TABLE_SIZE && H < MP_ALIGN_TABLE_SIZE;
    if (useTable) {
        float pos = src.x0;
        for (int64_t i = 0; i < colEnd; ++i, pos += stepX)
            table[i] = (int)pos;
    }
    const int64_t allowed = best > 0.0f ? (int64_t)((1.0f - best) * (float)total) : total;
    int64_t matches = 0, misses = 0, rowsLeft = validRows;
    float rowPos = src.y0;
    for (int64_t j = 0; j * rs < H; ++j, rowPos += stepY) {
        const int sr = (int)rowPos;
        if (sr < 0 || sr >= H)
            continue;
        const unsigned char* refRow = referenceCodes + (size_t)(j * rs) * W;
        const unsigned char* candRow = codes + (size_t)sr * W;
        if (useTable && excluding) {
            // The row's sum at once, from the table's columns.
            int64_t sum = 0;
            if (kept) {
                // Only the samples the reference counts; the sum is the same.
                const int* c = kept->columns.data() + kept->rowStart[(size_t)j];
                const int* e = kept->columns.data() + kept->rowStart[(size_t)j + 1];
                // Without a branch per sample: whether a candidate counts
                // and matches follows the picture, and branches on it were
                // mispredicted.
                for (c = std::lower_bound(c, e, (int)colFirst); c < e && *c < colEnd; ++c) {
                    const unsigned char a = refRow[(size_t)*c * cs], b = candRow[table[*c]];
                    sum += (int)(b < kExcludedReference) * (2 * (int)(a == b) - 1);
                }
            } else {
                for (int64_t i = colFirst; i < colEnd; ++i) {
                    const unsigned char a = refRow[i * cs], b = candRow[table[i]];
                    sum += (int)counted(a, b) * (2 * (int)(a == b) - 1);
                }
            }
            matches += sum;
            // A scale that could not pass the bound were every sample
            // left to come a match ends here: what it returns stays at or
            // below the bound, so it wins nothing it would have won.
            const int64_t most = matches + --rowsLeft * validCols;
            if (best > 0.0f && (float)most / (float)total <= best)
                return (float)most / (float)total;
            continue;
        }
        if (useTable) {
            // The row's matches without a branch per sample (a miss is as
            // likely as a match); a scale that can no longer pass the bound
            // ends at the row's end.
            int64_t rowMatches = 0;
            for (int64_t i = colFirst; i < colEnd; ++i)
                rowMatches += refRow[i * cs] == candRow[table[i]];
            matches += rowMatches;
            misses += validCols - rowMatches;
            if (misses > allowed && best > 0.0f)
                return (float)matches / (float)total;
            continue;
        }
        float pos = src.x0;
        for (int64_t i = 0; i < colEnd; ++i, pos += stepX) {
            if (i < colFirst)
                continue;
            const int sc = useTable ? table[i] : (int)pos;
            const unsigned char a = refRow[i * cs], b = candRow[sc];
            if (excluding) {
                // Counted samples score +1 or -1, left-out ones nothing (see
                // the shift search); no early end.
                if (counted(a, b))
                    matches += a == b ? 1 : -1;
            } else if (a == b) {
                ++matches;
            } else if (++misses > allowed && best > 0.0f) {
                return (float)matches / (float)total;
            }
        }
    }
    return (float)matches / (float)total;
}

}  // namespace

float MP_buildAlignmentZoomSingle(int* table, const unsigned char* referenceCodes, const unsigned char* codes,
                                  int W, int H, float zoom, float cx, float cy, float best, bool excluding)
{
    return zoomScore(table, referenceCodes, codes, W, H, zoom, cx, cy, best, 0, 0, excluding);
}

int MP_UI_buildAlignmentZoom(int pass, unsigned char* scratch, const unsigned short* referenceImage,
                             unsigned short* image, int W, int H, float, float, int interpolation, float* before,
                             float* after, int* x0, int* y0, int* x1, int* y1, const unsigned char* referenceCodes)
{
    Frame f;
    int r = begin(f, scratch, referenceImage, image, W, H, referenceCodes, false, before);
    if (r != 0)
        return r;

    int* table = nullptr;
    if (W < MP_ALIGN_TABLE_SIZE && H < MP_ALIGN_TABLE_SIZE) {
        table = (int*)std::malloc(sizeof(int) * (size_t)W);
        if (!table)
            return MP_ALIGN_NOMEMORY;
    }
    // The counted reference samples of both sampling rates (off the middle
    // and at it, once where they sample alike), gathered once for every scale.
    std::unique_ptr<CountedSamples> countedOff, countedAt;
    if (f.excluding) {
        countedOff = std::make_unique<CountedSamples>(f.reference, W, H, sampleStep(W, MP_align_zoom_abtastrate),
                                                      sampleStep(H, MP_align_zoom_abtastrate));
        const int csAt = sampleStep(W, MP_align_zoom_abtastrateC), rsAt = sampleStep(H, MP_align_zoom_abtastrateC);
        if (csAt != countedOff->cs || rsAt != countedOff->rs)
            countedAt = std::make_unique<CountedSamples>(f.reference, W, H, csAt, rsAt);
    }
    auto countedFor = [&](float cx, float cy) {
        return atCentre(W, H, cx, cy) && countedAt ? countedAt.get() : countedOff.get();
    };
    auto score = [&](float z, float cx, float cy, float bound, int offsetX = 0, int offsetY = 0) {
        return zoomScore(table, f.reference, f.codes, W, H, z, cx, cy, bound, offsetX, offsetY, f.excluding,
                         countedFor(cx, cy));
    };
    const float centreX = (float)W * 0.5f, centreY = (float)H * 0.5f;
    float best = score(1.0f, centreX, centreY, 0.0f);
    if (MP_align_use_self_congruence == 1) {
        f.before = best;
        if (before) *before = best;
    }
    // A scale about an off-centre point moves the picture much like a shift;
    // as with the turn, a scale has to beat every unscaled placement near the
    // best shift as well.
    int shiftX = 0, shiftY = 0;
    bestShift(f, W, H, imitatedShift(W, H, reducedSteps(MP_align_zoom_centersteps, pass), 0.0f, MP_align_zoom_percent),
              shiftX, shiftY);
    for (int oy = shiftY - 1; oy <= shiftY + 1; ++oy)
        for (int ox = shiftX - 1; ox <= shiftX + 1; ++ox)
            best = std::max(best, score(1.0f, centreX, centreY, best, ox, oy));
    // Likewise a scale has to beat them by more than that noise.
    best += kTurnMargin * MP_align_minimum_improvement;
    float bestZoom = 1.0f, bestCx = centreX, bestCy = centreY;

    // Optionally decide the direction first: -1 only zooms below 1, +1 only above.
    int direction = 0;
    if (MP_align_zoom_predict_direction == 1) {
        const float below = score(0.99f, centreX, centreY, 0.0f) + score(0.98f, centreX, centreY, 0.0f);
        const float above = score(1.01f, centreX, centreY, 0.0f) + score(1.02f, centreX, centreY, 0.0f);
        if (std::fabs(below - above) >= 0.005f)
            direction = below > above ? -1 : 1;
    }

    const int h = reducedSteps(MP_align_zoom_centersteps, pass);
    const int D = std::max(1, MP_align_zoom_steps);
    const float percent = MP_align_zoom_percent;
    std::free(table);
    table = nullptr;
    const size_t tableSize = W < MP_ALIGN_TABLE_SIZE && H < MP_ALIGN_TABLE_SIZE ? (size_t)W : 0;
    auto scoreOwn = [&](int* own, const Candidate& k, float bound) {
        return zoomScore(own, f.reference, f.codes, W, H, k.value, k.cx, k.cy, bound, 0, 0, f.excluding,
                         countedFor(k.cx, k.cy));
    };
    std::vector<Candidate> candidates;
    for (int ia = 0; ia <= 2 * h; ++ia) {
        const float cy = centreAt(alternating(ia), h, H);
        for (int ic = 0; ic <= 2 * h; ++ic) {
            const float cx = centreAt(alternating(ic), h, W);
            for (int k = 1; k <= 2 * D; ++k) {
                const float z = 1.0f - (float)alternating(k) * percent / (float)D;
                if ((direction < 0 && z >= 1.0f) || (direction > 0 && z <= 1.0f))
                    continue;
                candidates.push_back({z, cx, cy});
            }
        }
    }
    int winner = bestCandidateOf<int>(candidates, best, scoreOwn, tableSize);
    if (winner >= 0) {
        bestZoom = candidates[(size_t)winner].value;
        bestCx = candidates[(size_t)winner].cx;
        bestCy = candidates[(size_t)winner].cy;
    }
    // Finer steps about the best centre, around the best coarse zoom.
    const float coarse = bestZoom;
    candidates.clear();
    for (int k = 1; k <= 2 * (D - 1); ++k)
        candidates.push_back({coarse - (float)alternating(k) * percent / (float)D / (float)D, bestCx, bestCy});
    winner = bestCandidateOf<int>(candidates, best, scoreOwn, tableSize);
    if (winner >= 0)
        bestZoom = candidates[(size_t)winner].value;
    if (std::fabs(bestZoom - 1.0f) < (float)kFinestScale) {
        std::printf("AlignZoom: no scale found\n");
        return MP_ALIGN_NOIMPROVEMENT;
    }
    // The scale is made when the full-resolution codes agree clearly better
    // scaled than at the best unscaled placement.
    ShiftDuel stay;
    {
        const SpreadDuels duels =
            spreadDuels(f, W, H, Placement{0.0f, 0, 0, bestZoom, bestCx, bestCy}, Placement{0.0f, shiftX, shiftY});
        const int step = duels.step;
        const Duel d = duels.whole.d;
        if (!clearlyBetter(d, step, kTurnSure)) {
            std::printf("AlignZoom: scale %.4f not sure (%lld samples agree only scaled, %lld only unscaled, of "
                        "%lld): frame left as it is\n",
                        (double)bestZoom, (long long)d.wins, (long long)d.losses, (long long)d.samples);
            return MP_ALIGN_NOIMPROVEMENT;
        }
        if (!gainsApartIn(duels.parts, step)) {
            std::printf("AlignZoom: scale %.4f not sure, no two parts of the picture apart agree clearly better "
                        "scaled: frame left as it is\n",
                        (double)bestZoom);
            return MP_ALIGN_NOIMPROVEMENT;
        }
        // A scale about another point than the middle moves the middle as a
        // shift would. Where the detail pins one axis only (a horizon under
        // a smooth sky), such a scale mends what the best unscaled placement
        // got wrong along that axis, and stretches the sky's contours as a
        // change of brightness would: it wins on the tiles along the horizon
        // without any scale being there. It must also beat, on two tiles
        // apart and beyond what brightness explains on each, the plain shift
        // that moves the middle as it does.
        {
            const int mx = (int)std::lround((1.0f - bestZoom) * (bestCx - centreX));
            const int my = (int)std::lround((1.0f - bestZoom) * (bestCy - centreY));
            if ((mx != shiftX || my != shiftY) &&
                !gainsApart(f, W, H, Placement{0.0f, 0, 0, bestZoom, bestCx, bestCy}, Placement{0.0f, mx, my}, true)) {
                std::printf("AlignZoom: scale %.4f about (%.0f, %.0f) not sure, no two parts of the picture apart "
                            "agree clearly better scaled than moved by (%d, %d) as it moves the middle: frame left "
                            "as it is\n",
                            (double)bestZoom, (double)bestCx, (double)bestCy, mx, my);
                return MP_ALIGN_NOIMPROVEMENT;
            }
        }
        // Like a turn's offset, the move of the middle must beat staying.
        ShiftDuel sd;
        if (const char* doubt =
                doubtAgainstStaying(f, W, H, Placement{0.0f, 0, 0, bestZoom, bestCx, bestCy}, &sd, kTurnSure)) {
            std::printf("AlignZoom: scale %.4f about (%.0f, %.0f) not sure, %s (%s): frame left as it is\n",
                        (double)bestZoom, (double)bestCx, (double)bestCy, doubt, StayCounts(sd).text);
            return MP_ALIGN_NOIMPROVEMENT;
        }
        stay = sd;
    }

    const SourceRect src = zoomSource(W, H, bestZoom, bestCx, bestCy);
    const float stepX = (src.x1 - src.x0) / (float)W, stepY = (src.y1 - src.y0) / (float)H;
    const bool spanLeaves = src.x0 < 0.0f || src.x1 > (float)W;
    inBands(H, [&](int first, int end) {
        std::memcpy(f.copy + (size_t)first * W * 3, image + (size_t)first * W * 3, (size_t)(end - first) * W * 6);
        for (int y = first; y < end; ++y) {
            const float sy = src.y0 + (float)y * stepY;
            const int iy = (int)sy;
            if (iy < 0 || iy >= H)
                continue;
            unsigned short* dst = f.copy + (size_t)y * W * 3;
            if (interpolation > 0) {
                if (spanLeaves)
                    MP_lineclip2D16intAlignToUShort(W, H, image, dst, src.x0, stepX, sy);
                else
                    MP_line2D16intAlignToUShort(W, H, image, dst, src.x0, stepX, sy);
                continue;
            }
            const unsigned short* srcRow = image + (size_t)iy * W * 3;
            for (int x = 0; x < W; ++x) {
                const int ix = (int)(src.x0 + (float)x * stepX);
                if (ix >= 0 && ix < W)
                    copyPixel(dst + (size_t)x * 3, srcRow + (size_t)ix * 3);
            }
        }
    });
    // A scale is pinned only by detail in parts of the picture apart. On a
    // frame nearly all clipped or crushed the codes follow the outlines of
    // its clipped areas, which a scale about a point beside its only detail
    // stretches as readily as a change of brightness moves them: where too
    // few tiles apart hold detail to see the scaled frame in place, no scale
    // is made.
    {
        TurnFit seen;
        if (!fitTurn(f.referenceImage, f.copy, W, H, 0.0f, 0.0f, 0.0f, seen)) {
            std::printf("AlignZoom: scale %.4f about (%.0f, %.0f) not sure, too few tiles apart hold detail to see "
                        "it: frame left as it is\n",
                        (double)bestZoom, (double)bestCx, (double)bestCy);
            return MP_ALIGN_NOIMPROVEMENT;
        }
    }
    std::printf("AlignZoom: scale %.4f about (%.0f, %.0f), unscaled at (%d, %d) (%s)\n", (double)bestZoom,
                (double)bestCx, (double)bestCy, shiftX, shiftY, StayCounts(stay).text);
    f.beyondChance = true;
    r = finish(f, image, W, H, referenceCodes, after, MP_align_use_self_congruence == 1 ? &best : nullptr);
    if (r == MP_ALIGN_OK && bestZoom > 1.0f) {
        if (x0) *x0 = (int)(-src.x0);
        if (x1) *x1 = W - (int)(src.x1 - (float)W);
        if (y0) *y0 = (int)(-src.y0);
        if (y1) *y1 = H - (int)(src.y1 - (float)H);
    }
    return r;
}
