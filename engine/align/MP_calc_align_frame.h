// The frame that every alignment search shares: its work buffers, the common
// start (code the candidate, measure before, refuse pictures without
// information or already aligned) and the common end (code the transformed
// copy, measure after, accept only a real improvement). Internal to the
// alignment sources.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "align/MP_calc_align.h"

namespace mp_align {

// An allocator whose vectors leave new elements of a plain type unset:
// the picture-sized work areas of a pass are filled in its row bands,
// every element written, and cleared first they were written twice, the
// clearing on the calling thread alone while the band threads waited.
template <class T>
struct Unfilled : std::allocator<T> {
    using value_type = T;
    template <class U>
    struct rebind {
        using other = Unfilled<U>;
    };
    Unfilled() = default;
    template <class U>
    Unfilled(const Unfilled<U>&) noexcept
    {
    }
    template <class U>
    void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>)
    {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... A>
    void construct(U* p, A&&... a)
    {
        ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
    }
};
template <class T>
using UnfilledVector = std::vector<T, Unfilled<T>>;

// A row of W RGB pixels' weighted grey, (r + 2g + b) / 4 each.
void weightedGreyRow(const unsigned short* rgb, uint16_t* grey, int W);

// n bytes, each replaced by its entry in a table of the 256.
void lookUpBytes(const uint8_t* from, uint8_t* to, size_t n, const uint8_t (&table)[256]);

namespace detail {
// leastRows: the rows a band holds at least, so that its work outweighs
// taking it.
void runBands(int rows, void (*fn)(void*, int, int), void* ctx, int leastRows = 8);

template <class F>
void bandsOf(int rows, F&& body, int leastRows)
{
    using B = std::remove_reference_t<F>;
    runBands(
        rows, [](void* ctx, int first, int end) { (*static_cast<B*>(ctx))(first, end); },
        const_cast<void*>(static_cast<const void*>(&body)), leastRows);
}
}  // namespace detail

// Runs body(first, end) over the rows [0, rows) in bands: side by side on
// the band threads while an MP_AlignBandScope lives on this thread, else in
// one piece. Bands must write disjoint memory; results that add up over
// bands are whole numbers, so they do not depend on the banding.
template <class F>
void inBands(int rows, F&& body)
{
    detail::bandsOf(rows, body, 8);
}

// inBands over units of a whole picture's work each (candidates of a search,
// rows of offsets): a band may hold a single unit, where a band of picture
// rows holds several, so that a few dozen of them still spread over every
// band thread.
template <class F>
void inUnits(int units, F&& body)
{
    detail::bandsOf(units, body, 1);
}

// inBands over the H rows of a W-wide picture (or a pass doing W samples'
// work a row): bands of at least kLeastBandWork samples, so that a small
// level of a pyramid runs on this thread alone, where handing its bands out
// cost more than the pass.
constexpr int64_t kLeastBandWork = 16384;
template <class F>
void inRows(int64_t W, int H, F&& body)
{
    // More rows than the pass has leave it in one piece.
    const int64_t least = W > 0 ? (kLeastBandWork + W - 1) / W : 1;
    detail::bandsOf(H, body, (int)std::clamp<int64_t>(least, 8, std::max(H, 8)));
}

// A pass's rows dealt out across the picture like cards: hand k holds the
// rows k, k + deal, k + 2 deal, ..., and the hands follow each other, so a
// band of rows in dealt order takes its share of every part of the picture.
// Where detail gathers in one part (a clipped sky above a lit room), the
// bands of an exposure with marks then take about as long as each other.
// At most kDealtRows hands, a prime, so that a grid of every step-th row
// spreads over all hands alike. Returns the v-th row in dealt order of rows
// in `deal` hands of at most perDeal; every row comes once.
constexpr int kDealtRows = 17;
inline int dealtRow(int v, int deal, int perDeal, int rows)
{
    // Hands of the rows beyond the last full round hold one row less.
    const int full = rows - deal * (perDeal - 1);  // hands of perDeal rows
    int hand, at;
    if (v < full * perDeal) {
        hand = v / perDeal;
        at = v % perDeal;
    } else {
        const int w = v - full * perDeal;
        hand = full + w / (perDeal - 1);
        at = w % (perDeal - 1);
    }
    return at * deal + hand;
}

// The hands to deal a pass of `rows` rows in.
inline int dealtHands(int rows) { return std::max(1, std::min(kDealtRows, rows / 8)); }

// The three work buffers, from the caller's scratch block or allocated here
// (one block, freed with the frame).
struct Frame {
    // The reference codes every comparison uses: the caller's, or for a
    // nearly clipped exposure codes of the reference picture cut at the ranks
    // where both pictures still hold detail (see begin).
    const unsigned char* reference = nullptr;
    const unsigned short* referenceImage = nullptr;  // the caller's reference picture
    unsigned char* codes = nullptr;         // candidate codes, W x H (the work area's or kept ones)
    unsigned char* scratchCodes = nullptr;  // the work area's codes, W x H
    MP_AlignCodeCache* cache = nullptr;     // where the candidate's codes are kept, if anywhere
    unsigned char* work = nullptr;   // smoothing work, W x H
    unsigned short* copy = nullptr;  // transformed copy, 3 x W x H channels
    float before = 0.0f;             // congruence of the candidate as it is
    float agreementBefore = 0.0f;    // the same among the samples both pictures count
    void* owned = nullptr;
    unsigned char* ownedReference = nullptr;
    double ranks[3] = {0.17, 0.5, 0.83};  // where both code images are cut
    // With the codes cut at ranks, the pixels outside the range both
    // pictures hold detail in carry kExcludedReference or kExcludedCandidate
    // and are left out of every comparison (see counted).
    bool excluding = false;
    bool atRanks = false;  // both code images cut at ranks
    double detailLow = 0.0, detailHigh = 1.0;  // ranks of that range
    // Share of the congruence grid's samples that both pictures count (1
    // without marks): the searches sample the more densely the fewer there
    // are, so that a mostly clipped exposure is not placed by a handful.
    float countedShare = 1.0f;
    // The common end asks a mostly clipped exposure's gain to lie beyond
    // chance (the turn and scale searches, see finish).
    bool beyondChance = false;
    // The copy is placed where the tiles holding detail agree (see
    // placeByTiles), which already weighed it against staying: the codes
    // that could not place it do not judge it either.
    bool byTiles = false;
    // The search's own duels have weighed its move against staying, and the
    // caller weighs it again (see MP_AlignCheckedScope): the move is not held
    // to the least equality.
    bool anyEquality = false;
    Frame() = default;
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;
    ~Frame();
};

// Common start. Returns 0 to go on, or the search's result code. On 0, and
// on -4, f.before and *before (when given) hold the sampled congruence of
// the candidate's codes against f.reference.
//
// An exposure whose crushed shadows or clipped highlights fill more than a
// quarter of the picture cannot reproduce the reference's bands there: its
// whole clipped area falls into one code where the reference has three. The
// same holds when its lowest or highest bin alone holds more than an outer
// band: the band's boundary falls on that bin, and the band is empty. For
// such an exposure both code images are cut at the same ranks inside the
// range where both pictures still hold detail, so that the clipped area
// gets the code the reference gives the same pixels. Other exposures are
// compared with the caller's reference codes exactly as they are.
int begin(Frame& f, unsigned char* scratch, const unsigned short* referenceImage, const unsigned short* image,
          int W, int H, const unsigned char* referenceCodes, bool flatnessTest, float* before);

// Common end on the transformed copy in f.copy. With a null givenAfter the
// copy is coded (at begin's ranks when begin chose them) and smoothed, and
// after is its sampled congruence against f.reference; otherwise after is
// *givenAfter. Accepts (copies over the image, returns 0) when after
// exceeds f.before by the minimum improvement (with marks: the agreement
// where both pictures hold detail, and with f.beyondChance also by twice
// its chance spread), or the copy was placed by the tiles (f.byTiles), and
// it reaches the minimum equality; otherwise returns
// -5 with the image unchanged.
int finish(Frame& f, unsigned short* image, int W, int H, const unsigned char* referenceCodes, float* after,
           const float* givenAfter = nullptr);

// The samples of the tiles' turn fit that measures what a translation
// leaves, and of the tiles' own turn placement that starts from it.
constexpr double kTileFitSamples = 1.0e5;
// What is left of a turn about the picture's middle once a frame is placed
// by angle (radians) and offset: the turn delta to add and the shift (tx,
// ty) in pixels that best explain where the tiles holding detail sit, to a
// fraction of a pixel; residual is the root mean square of the tile offsets
// they leave unexplained, equations how many tile axes said where they sit.
// partTiles: the tiles left out for holding too few samples that count,
// though a kLeastPartTileShare of them or more (where none was, a fit
// counting such tiles too would be this one).
constexpr double kLeastPartTileShare = 1.0 / 32;
struct TurnFit {
    float delta = 0.0f;
    double tx = 0.0, ty = 0.0;
    double residual = 0.0;
    int equations = 0;
    int partTiles = 0;
};
// What one tile says along one axis: it sits e pixels off, which a turn
// by delta (radians) about the middle explains by delta * move, the shift
// by t[axis]. weight: how much it counts in the fit (a tile holding detail
// on part of it tells less).
struct AxisEquation {
    double move, e;
    int axis;
    int tile = 0;
    double weight = 1.0;
};
// Least squares of e = delta * move + t[axis] over the equations, each
// counted by its weight. Where the moves spread less than leastSpread,
// delta is 0 and the shifts alone explain them; an axis without equations
// has no shift. residual: the root mean square of what the fit leaves, by
// the same weights; worst, worstAt: the equation it leaves farthest off.
struct LineFit {
    double delta = 0.0, t[2] = {0.0, 0.0};
    double spread = 0.0, residual = 0.0, worst = 0.0;
    std::size_t worstAt = 0;
    int count[2] = {0, 0};
};
void fitLines(const std::vector<AxisEquation>& eqs, double leastSpread, LineFit& fit);
// Where the parabola through a, b, c at -1, 0, +1 peaks, within half a
// step either way; false when it bends down by less than leastBend.
bool vertexOf(double a, double b, double c, double leastBend, double& at);
// False when too few tiles, or tiles too close together, hold detail to
// tell a turn. Whole numbers are summed per band: the result does not
// depend on the banding.
// samples: about how many of the picture's pixels are read (0: some quarter
// of a million, which places the tiles to a few hundredths of a pixel).
// The candidate's brightness a fit reads, made once for the fits of one
// picture that stays as it is (the rounds that settle a turn fit the same
// candidate again and again, each at a new placement).
class FitPlane {
public:
    // The plane of image (W x H), made where it is not the one kept.
    const uint16_t* of(const unsigned short* image, int W, int H);
    // Its quarter-size plane ((W / 4) x (H / 4), see fitTurnQuartered),
    // likewise; null where memory is short.
    const uint16_t* quarterOf(const unsigned short* image, int W, int H);

private:
    const unsigned short* m_image = nullptr;
    int m_W = 0, m_H = 0;
    std::unique_ptr<uint16_t[]> m_plane;
    const unsigned short* m_quarterImage = nullptr;
    int m_quarterW = 0, m_quarterH = 0;
    std::unique_ptr<uint16_t[]> m_quarter;
};
// keep: where the candidate's plane is kept across fits of it (null: made
// for this fit alone). leastShare: the share of a tile's samples that must
// count (both pictures inside the counted range there) for the tile to say
// where it sits.
constexpr double kLeastTileShare = 1.0 / 8;
bool fitTurn(const unsigned short* reference, const unsigned short* image, int W, int H, float angle, float ox,
             float oy, TurnFit& fit, double samples = 0.0, FitPlane* keep = nullptr,
             double leastShare = kLeastTileShare);
// The least tile axes a fit at half size takes: a few tiles of a mostly
// clipped frame told turns there up to a fifth of a degree off.
constexpr int kLeastHalvedAxes = 8;
// fitTurn on both pictures halved (each 2 x 2 block's mean, black where
// one of its pixels is crushed or clipped), for detail too soft to bend the
// tiles' correlations a pixel either way at full size: the shift and the
// residual come back in full-size pixels. False as well where fewer than 8
// tile axes say where they sit.
bool fitTurnHalved(const unsigned short* reference, const unsigned short* image, int W, int H, float angle, float ox,
                   float oy, TurnFit& fit, double leastShare = kLeastTileShare);
// The same at quarter size (each 4 x 4 block's mean, black where one of
// its pixels is crushed or clipped), for grain that leaves no tile clear at
// half size; false where fewer than kLeastQuarteredAxes tile axes tell.
// keep: as fitTurn's, for the candidate's quarter-size plane.
constexpr int kLeastQuarteredAxes = 8;
bool fitTurnQuartered(const unsigned short* reference, const unsigned short* image, int W, int H, float angle,
                      float ox, float oy, TurnFit& fit, FitPlane* keep = nullptr);
// fitTurn, and where it tells fewer tile axes than the alignment takes
// (MP_ALIGN_LEAST_TILE_AXES), the fit at half size instead where that one
// tells more; with quarterToo, where neither tells anything, the fit at
// quarter size. Where still nothing tells, the same reduced sizes once more
// with the candidate's crushed pixels counted (a dark noisy frame's floor
// leaves none of its patches whole otherwise). halved, where not null, says
// whether a reduced size told it.
bool fitTurnEitherSize(const unsigned short* reference, const unsigned short* image, int W, int H, float angle,
                       float ox, float oy, TurnFit& fit, double samples = 0.0, FitPlane* keep = nullptr,
                       bool* halved = nullptr, bool quarterToo = false);
// Where the tiles that hold detail place a frame its codes cannot place (a
// mostly crushed or clipped exposure; see TilePlacement), found within reach
// pixels on coarse copies of both pictures and finished on the pictures
// themselves. False when too few tiles apart agree on one placement, or it brings too
// little. Whole numbers are summed per tile and offset: the result does not
// depend on the banding. samples: how many pixels the finish on the pictures
// reads, keep: where the candidate's plane is kept for it (see fitTurn).
// With turnChecked, a turn only a copy told stands too: the caller finishes
// and weighs it itself.
bool placeByTiles(const unsigned short* reference, const unsigned short* image, int W, int H, int reach,
                  TilePlacement& place, double samples = 0.0, FitPlane* keep = nullptr, bool turnChecked = false);
// Room for what a tile placement makes of a picture a steady scope holds
// (see MP_AlignSteadyReference; its halved copies and their detail), kept
// while the scope lives and forgotten with the rest of what it keeps when
// the picture changes; null where no scope holds the picture.
std::shared_ptr<void>* keptTilesOf(const unsigned short* image, int W, int H);
// Room for the brightness planes the turn fits read of a picture a steady
// scope holds (see fitTurn), kept and forgotten as keptTilesOf's.
std::shared_ptr<void>* keptFitPlanesOf(const unsigned short* image, int W, int H);
// A tile's whole sums over a run of `lanes` offsets along a row (a multiple
// of 8, at most 40), as the tile placement adds them: each sample is the
// reference's detail and where its run starts in the candidate's laid-out
// copy d (0 where ok is 0, detail below 2^12 either way), and
// sums[what * lanes + lane] the samples with detail at that offset, their
// reference detail, its squares, the candidate's, its squares and the
// products, in that order. False where the processor lacks AVX2: the tile
// placement then sums offset by offset on the copy itself, without runs.
bool tileRunSums(int lanes, const std::vector<std::pair<int, ptrdiff_t>>& samples, const int16_t* d,
                 const int16_t* ok, int64_t* sums);
// d(k) of the searches: 0, -1, +1, -2, +2, ...
constexpr int alternating(int k) { return (k & 1) ? -((k + 1) / 2) : (k + 1) / 2; }

// Share of the picture near either end of its luminance range above which
// the exposure's codes are cut inside its detail range.
constexpr float kClippedShare = 0.25f;

// The outer bands' share of the pixels (the darkest and the brightest
// sixth): a single luminance bin at either end holding more than this takes
// the band's boundary into itself.
constexpr float kOuterBandShare = 0.17f;

// The luminance histogram the code images are cut from (the pixels
// MP_convertToMTB counts), with the shares of the counted pixels near the
// lowest and near the highest occupied bin (within a fiftieth of the range):
// the crushed and the clipped part of the picture; and the shares of the
// lowest and of the highest occupied bin alone. A posterised exposure that
// was brightened or darkened keeps its crushed or clipped pixels on one bin
// while the levels next to them move far apart, so only the single bin still
// shows them.
struct LumHistogram {
    uint32_t bins[16384];
    int64_t n = 0;
    float low = 0.0f, high = 0.0f;
    float lowestBin = 0.0f, highestBin = 0.0f;
};
void histogramOf(const unsigned short* image, int width, int height, LumHistogram& h);
// The fractions MP_convertToMTB reports for this histogram; with non-null
// ranks, the fractions of the boundaries cut at these ranks instead.
void standardFractions(const LumHistogram& h, float* t17, float* t50, float* t83, const double* ranks = nullptr);
// The picture's codes cut from its histogram: as MP_convertToMTB with null
// ranks, otherwise with the three boundaries at these fractions (0..1) of the
// counted pixels.
void codeFromHistogram(const unsigned short* image, unsigned char* codes, int width, int height,
                       const LumHistogram& h, const double* ranks);

// The same from the pictures' luminance bins, taken once (binsOf) where
// several passes over a picture read it: a picture seen through a curve
// costs a lookup per channel and pixel.
void binsOf(const unsigned short* image, uint16_t* bins, int width, int height);
// The histogram and the bins of a picture, as histogramOf and binsOf make
// them where a scope holding it (see MP_AlignSteadyReference) keeps them:
// made once while it stays as it is, for the curve and luminance weights it
// is read with then. Without such a scope, null, and the caller makes them.
const LumHistogram* keptHistogramOf(const unsigned short* image, int width, int height);
const uint16_t* keptBinsOf(const unsigned short* image, int width, int height);
void codeFromBins(const uint16_t* bins, unsigned char* codes, int width, int height, const LumHistogram& h,
                  const double* ranks);
void markOutsideBins(const uint16_t* bins, unsigned char* codes, int width, int height, const LumHistogram& h,
                     double low, double high, unsigned char mark);

// The marks of pixels without detail. The smoothed codes stay below them,
// and the two differ, so a marked sample never matches.
constexpr unsigned char kExcludedReference = 0xFE;
constexpr unsigned char kExcludedCandidate = 0xFF;
// Whether a reference and a candidate code take part in a comparison.
inline bool counted(unsigned char r, unsigned char c) { return r < kExcludedReference && c < kExcludedReference; }
// Of n codes of a reference and a candidate side by side, how many both
// count (added to counted) and how many of those match (added to matches).
void markedCodes(const unsigned char* r, const unsigned char* c, int n, int64_t& matches, int64_t& counted);
// A duel of two candidates' codes a and b against the reference codes r, on
// those of n columns whose `sampled` byte is set (0xFF; 0 leaves a column
// out), with marks only where all three codes count: the samples, the wins
// (only a matches) and the losses (only b does), and per candidate (0: a,
// 1: b) and code boundary k the samples it reads above the reference's code
// and those it reads below, k the higher of the two codes, at most 3.
struct CodeDuel {
    int64_t wins = 0, losses = 0, samples = 0;
    int64_t above[2][4] = {}, below[2][4] = {};
};
void duelCodes(bool excluding, const unsigned char* r, const unsigned char* a, const unsigned char* b,
               const unsigned char* sampled, int n, CodeDuel& out);
// Halves two rows of marked codes into n: each 2 x 2 block's rounded mean of
// its codes that count, or where two or fewer count, its last mark.
void halveMarkedRow(const unsigned char* a, const unsigned char* b, unsigned char* out, int n);

// Marks the pixels of a smoothed code image whose luminance lies below rank
// low or from rank high up in the picture's histogram: its crushed shadows
// and clipped highlights, where its codes follow the sensor's noise and the
// clipping, not the scene. The threshold-bitmap method leaves pixels out of
// its comparison for the same reason.
void markOutside(const unsigned short* image, unsigned char* codes, int width, int height, const LumHistogram& h,
                 double low, double high, unsigned char mark);

// The sampled congruence of the search frame: MP_calcMTBcongruence; with
// marked pixels a sample where either picture lacks detail counts as
// agreeing, as it did when both pictures' codes were cut at the same ranks
// without marks, so the measure keeps its meaning (the whole picture's
// agreement) while the searches leave those samples out. countedShare
// receives the share of samples both count, countedAgreement the share of
// those whose codes agree.
float frameCongruence(const unsigned char* reference, const unsigned char* codes, int W, int H, bool excluding,
                      float* countedShare = nullptr, float* countedAgreement = nullptr);

// The score of one row of a turned or scaled placement over the reference
// codes ref[0..n) of columns xs[0..n), every candidate inside the W-wide
// code picture: column x reads the code at (startX + x c + 0.5, startY + x s
// + 0.5), each coordinate truncated; a match scores one, or with marks
// (excluding) a counted candidate scores one where it matches and minus one
// where not, a marked one nothing. wide reads eight columns' places at a
// time where the processor can (false: one by one); the two are equal.
int64_t turnedRowScore(float startX, float startY, float c, float s, const unsigned char* ref,
                       const unsigned char* codes, int W, const int* xs, int n, bool excluding, bool wide);

// The columns 0, step, 2 step ... below W of such a row whose samples lie
// inside a W x H picture, as one run from first to last (first > last:
// none). byLines finds its ends from the lines the samples follow and
// settles them sample by sample (false: scans from either end); the two
// are equal.
void placementRowRun(float startX, float startY, float c, float s, int W, int H, int step, bool byLines,
                     int& first, int& last);

// A placement the turn search scores: a turn (radians) and scale about the
// picture's middle, then a whole-pixel offset.
struct ScoredPlacement {
    float angle;
    int ox, oy;
    float zoom;
};

// The turn search's scores of the placements over the reference samples of
// every step-th row and column (with marks where excluding, as
// turnedRowScore weighs them). together reads the nine placements one pixel
// about a middle offset at once where the list holds them so and the
// processor can (false: each placement on its own); the two are equal.
std::vector<int64_t> placementScores(const unsigned char* reference, const unsigned char* codes, int W, int H,
                                     int step, bool excluding, const std::vector<ScoredPlacement>& list,
                                     bool together);

// The duels of placement a against placement b (with marks where excluding)
// over the samples of every step-th row and column, on each of tiles x
// tiles parts of the picture, row by row.
std::vector<CodeDuel> placementDuelCounts(const unsigned char* reference, const unsigned char* codes, int W, int H,
                                          int step, bool excluding, const ScoredPlacement& a,
                                          const ScoredPlacement& b, int tiles);

// The shift searches' scores of whole-pixel offsets (dx, dy) over their whole
// overlaps on a grid of every step-th row and column: per offset the sum
// (matches, or with marks the counted matches less the counted misses) and
// the samples both count. wide weighs a grid's columns thirty-two at a time
// where the processor can (false: one by one); the two are equal.
std::vector<std::pair<int64_t, int64_t>> offsetScores(const unsigned char* reference, const unsigned char* codes,
                                                      int W, int H, int step, bool excluding,
                                                      const std::vector<std::pair<int, int>>& offsets, bool wide);

// A search's sampling step along a side: side / rate, made finer by the
// square root of the counted share so that about as many samples count as
// on a picture without marks.
int denseStep(int side, int rate, float countedShare);

inline int clampi(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Copies one 16-bit RGB pixel.
inline void copyPixel(unsigned short* dst, const unsigned short* src)
{
    dst[0] = src[0];
    dst[1] = src[1];
    dst[2] = src[2];
}

}  // namespace mp_align
