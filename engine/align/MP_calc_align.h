// Alignment of bracketed exposures by median-threshold code images.
//
// Exposures of one series differ in brightness, so alignment never compares
// pixels: each picture is reduced to a code image (one byte per pixel, the
// luminance band of that pixel within its own picture's histogram) and the
// searches compare codes. Every search transforms the exposure's 16-bit RGB
// pixels in place only when the transformation raises the congruence with the
// reference by more than a fixed margin.
//
// Threading: the searches, congruence measures, code images and the exposure
// equaliser use only their arguments, their own allocations and read-only
// engine state (the tuning values below, the luminance weights, the
// mesh-smoothing flag and MP_izoomtable). Called where other jobs run side by
// side (stacking, weights, de-ghosting), they keep to the calling thread.
// Under an MP_AlignBandScope they run their per-pixel passes and their
// scoring in row bands on the engine's band threads, with the same results.
// MP_UI_SetAlignQualityValues and MP_UI_CalcZoomTable must not run while such
// calls run.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/MP_params.h"

namespace mp_align {
// Where the tiles that hold detail place a frame (see placeByTiles): a turn
// about the picture's middle (radians) and a shift (tx, ty) in pixels.
// tiles: how many tiles agree on it; gain: the correlation it brings over
// staying on them; equations and residual: the last finish's (see TurnFit);
// finest: the pixel of the finest copy that told it, in the picture's (1: the
// pictures themselves).
struct TilePlacement {
    float angle = 0.0f;
    double tx = 0.0, ty = 0.0;
    int tiles = 0, equations = 0;
    double gain = 0.0, residual = 0.0;
    double finest = 1.0;
};
}  // namespace mp_align

// While one lives on a thread, the alignment calls made on that thread queue
// row bands on the engine's band threads. Only one thread may queue bands at
// a time: the series opens it around the alignment jobs it runs one after
// another on its own thread.
class MP_AlignBandScope {
public:
    MP_AlignBandScope();
    ~MP_AlignBandScope();
    MP_AlignBandScope(const MP_AlignBandScope&) = delete;
    MP_AlignBandScope& operator=(const MP_AlignBandScope&) = delete;

private:
    bool m_previous;
};
bool MP_AlignUsesBands();

// While one lives on a thread, the shift and turn searches made on that
// thread take a move their own duels found clearly better than staying even
// where the moved frame's congruence stays below MP_def_pic_min_equality:
// the caller weighs every searched move again by a check of its own. A dark
// frame whose crushed part keeps its codes from agreeing with the master's
// on half of the picture anywhere is otherwise never moved by them.
class MP_AlignCheckedScope {
public:
    MP_AlignCheckedScope();
    ~MP_AlignCheckedScope();
    MP_AlignCheckedScope(const MP_AlignCheckedScope&) = delete;
    MP_AlignCheckedScope& operator=(const MP_AlignCheckedScope&) = delete;

private:
    bool m_previous;
};
bool MP_AlignSearchesChecked();

// The code image of one exposure kept between the searches of an alignment
// pass: its candidate codes (and, for a mostly clipped exposure, the
// reference's codes cut at the same ranks) with what the common start found.
// While an MP_AlignCodeScope names it on a thread, a search on that thread
// takes them from it when it holds them for the same pictures, and keeps
// them there otherwise; a search that moves the exposure empties it. The
// owner empties it (Invalidate) whenever the pictures may have changed
// otherwise (a new pass, a crop).
class MP_AlignCodeCache {
public:
    MP_AlignCodeCache() = default;
    ~MP_AlignCodeCache();
    MP_AlignCodeCache(const MP_AlignCodeCache&) = delete;
    MP_AlignCodeCache& operator=(const MP_AlignCodeCache&) = delete;
    MP_AlignCodeCache(MP_AlignCodeCache&& other) noexcept;
    void Invalidate() { m_valid = false; }

    // Used by the searches.
    struct Entry {
        const unsigned short* image = nullptr;
        const unsigned short* referenceImage = nullptr;
        const unsigned char* referenceCodes = nullptr;
        int width = 0, height = 0;
        float t17 = 1.0f, t50 = 1.0f, t83 = 1.0f;
        bool atRanks = false, excluding = false;
        double ranks[3] = {0.17, 0.5, 0.83};
        double detailLow = 0.0, detailHigh = 1.0;
        float before = 0.0f, agreementBefore = 0.0f, countedShare = 1.0f;
        // What the tiles holding detail made of the exposure, once a search
        // asked them: the turn and the shift search of a pass both may.
        bool tilesAsked = false, tilesPlaced = false;
        mp_align::TilePlacement tiles;
    };
    bool Holds(const Entry& key) const;
    // Room for the codes (and the reference's) of a width x height picture; null without memory.
    unsigned char* Codes(int width, int height);
    unsigned char* ReferenceCodes(int width, int height);
    void Keep(const Entry& entry)
    {
        m_entry = entry;
        m_valid = true;
    }
    const Entry& Kept() const { return m_entry; }
    bool Valid() const { return m_valid; }
    void KeepTiles(bool placed, const mp_align::TilePlacement& tiles)
    {
        m_entry.tilesAsked = true;
        m_entry.tilesPlaced = placed;
        m_entry.tiles = tiles;
    }

private:
    unsigned char* m_codes = nullptr;
    unsigned char* m_reference = nullptr;
    size_t m_size = 0, m_referenceSize = 0;
    Entry m_entry;
    bool m_valid = false;
};

class MP_AlignCodeScope {
public:
    explicit MP_AlignCodeScope(MP_AlignCodeCache* cache);
    ~MP_AlignCodeScope();
    MP_AlignCodeScope(const MP_AlignCodeScope&) = delete;
    MP_AlignCodeScope& operator=(const MP_AlignCodeScope&) = delete;

private:
    MP_AlignCodeCache* m_previous;
};
MP_AlignCodeCache* MP_AlignCurrentCodeCache();

// A picture that the searches see re-exposed while it stays as it is (the
// reference, or a candidate not yet re-exposed): while one lives on a thread,
// every code image, histogram and mark that the alignment calls on that
// thread make of the picture `image` read each channel of its pixels through
// `curve` (65536 entries), exactly as if the picture had been re-exposed by
// that table beforehand. The caller then needs neither a re-exposed copy nor
// a copy to bring the picture back from. Scopes of different pictures nest
// (up to MP_ALIGN_MAX_CURVES at once; more are ignored); Bind moves one to
// another picture (the same one after a crop).
#define MP_ALIGN_MAX_CURVES 64
class MP_AlignCurveScope {
public:
    MP_AlignCurveScope(const unsigned short* image, const uint16_t* curve);
    ~MP_AlignCurveScope();
    MP_AlignCurveScope(const MP_AlignCurveScope&) = delete;
    MP_AlignCurveScope& operator=(const MP_AlignCurveScope&) = delete;
    void Bind(const unsigned short* image);

private:
    int m_slot;  // -1: not held
};
// The curve the pixels of image are read through on this thread, or null.
const uint16_t* MP_AlignCurveOf(const unsigned short* image);

// While one lives, the threshold-bitmap checks and translations of the
// calling thread that read image (w x h) through curve (65536 entries, the
// toShot they are given; null: as it is), as the reference or as the frame,
// keep what they make of it, its grey levels and their histograms, for the
// next ones: a pass weighs every frame against the same master many times
// over, and the last check weighs many placements of a frame against where
// the pass found it. image must not change while it lives. Scopes nest; the
// innermost one holding the picture serves.
class MP_AlignSteadyReference {
public:
    MP_AlignSteadyReference(const unsigned short* image, int width, int height, const uint16_t* curve = nullptr);
    ~MP_AlignSteadyReference();
    MP_AlignSteadyReference(const MP_AlignSteadyReference&) = delete;
    MP_AlignSteadyReference& operator=(const MP_AlignSteadyReference&) = delete;

private:
    void* m_kept;  // null: nothing held (no picture)
};
// Forgets what the scopes of the calling thread keep of image, which has
// just changed; they make it afresh when next asked. MP_UI_copyPicture and
// MP_UI_shiftPicture do so for the picture they write.
void MP_AlignSteadyReferenceChanged(const unsigned short* image);

// While one lives, the checks and translations of the calling thread take
// picture (w x h) as from moved by the whole pixels (dx, dy), as
// MP_UI_shiftPicture moved it: where a steady scope holds from, the moved
// picture's levels are moved from what it keeps instead of made afresh. A
// check weighs many such placements of a frame. Neither picture may change
// while it lives.
class MP_AlignShiftedScope {
public:
    MP_AlignShiftedScope(const unsigned short* picture, const unsigned short* from, int dx, int dy, int width,
                         int height);
    ~MP_AlignShiftedScope();
    MP_AlignShiftedScope(const MP_AlignShiftedScope&) = delete;
    MP_AlignShiftedScope& operator=(const MP_AlignShiftedScope&) = delete;

private:
    void* m_note;  // null: nothing noted
};

// ---- result codes of the searches ------------------------------------------
enum {
    MP_ALIGN_OK = 0,             // transformed, congruence improved
    MP_ALIGN_NOMEMORY = -1,      // work buffer missing, or no reference codes
    MP_ALIGN_NOIMAGE = -2,       // image or reference image pointer null
    MP_ALIGN_NOINFORMATION = -3, // too little information to align
    MP_ALIGN_ALREADYEQUAL = -4,  // congruence already at the "equal" level
    MP_ALIGN_NOIMPROVEMENT = -5  // nothing found or not accepted; image unchanged
};

// Capacity of the scorers' per-column (and per-row) tables; pictures with a
// side of this many pixels or more compute their offsets per sample.
#define MP_ALIGN_TABLE_SIZE 30000

// ---- tuning values (set together by MP_UI_SetAlignQualityValues) -------------
extern int MP_align_skip_on_no_change;
extern int MP_align_use_self_congruence;
extern int MP_align_pass_reduce;
extern float MP_def_pic_min_equality;
extern float MP_align_minimum_improvement;
extern float MP_def_pic_percentil_for_equal;
extern int MP_align_zoom_predict_direction;
extern float MP_align_multipass_minimumimprove;
extern int MP_align_mulitpass_maxpasses;
extern float MP_align_scroll_radius;
extern int MP_align_scroll_equallinesx_stop;
extern int MP_align_scroll_equallinesy_stop;
extern int MP_align_scroll_abtastrate;
extern int MP_align_detail_equallines_stop;
extern float MP_align_zoom_percent;
extern int MP_align_zoom_steps;
extern int MP_align_zoom_centersteps;
extern int MP_align_zoom_abtastrate;
extern int MP_align_zoom_abtastrateC;
extern float MP_align_rotate_maxangle;
extern int MP_align_rotate_anglesteps;
extern int MP_align_rotate_centersteps;
extern int MP_align_rotate_abtastrate;
extern int MP_align_rotate_abtastrateC;

// Sets every tuning value for quality 0..3 (above 3: quality 1) and prints
// "Align Quality: %d". Returns the character count of that line.
int MP_UI_SetAlignQualityValues(unsigned int quality);

// ---- code images --------------------------------------------------------------
// image: width x height 16-bit RGB; codes: width x height bytes (caller's).
// The three fractions are the luminance thresholds found (1.0 when not found);
// each pointer may be null.
void MP_convertToMTB(const unsigned short* image, unsigned char* codes, int width, int height, float* t17,
                     float* t50, float* t83);
void MP_convertToMTB4(const unsigned short* image, unsigned char* codes, int width, int height, float* t17,
                      float* t50, float* t83);
// Two codes; the third fraction is the 95 % point. Counts every pixel.
void MP_convertToMTB2(const unsigned short* image, unsigned char* codes, int width, int height, float* t17,
                      float* t50, float* t95);
void MP_convertToMTB6(const unsigned short* image, unsigned char* codes, int width, int height, float* t17,
                      float* t50, float* t83);
void MP_convertToMTB12(const unsigned short* image, unsigned char* codes, int width, int height, float* t17,
                       float* t50, float* t83);

// Smoothing of a code image in place; work is a width x height byte buffer
// whose contents are undefined afterwards.
void MP_smoothMTB(int mode, int width, int height, unsigned char* codes, unsigned char* work);
void MP_smoothMTB4x4(int width, int height, unsigned char* codes, unsigned char* work);
void MP_smoothMTBNxN(int radius, int width, int height, unsigned char* codes, unsigned char* work);
unsigned char* MP_smoothmedianMTB3x3(int width, int height, unsigned char* codes, unsigned char* work);

// ---- congruence ------------------------------------------------------------------
float MP_calcMTBcongruence(const unsigned char* a, const unsigned char* b, int width, int height);
float MP_calcMTBcongruenceFull(const unsigned char* a, const unsigned char* b, int width, int height);
float MP_calcRGBcongruenceFull(const unsigned short* a, const unsigned short* b, int width, int height);
float MP_UI_CalcImageCongruenceConstantSrc(const unsigned char* referenceCodes, unsigned char* work,
                                           unsigned char* codes, const unsigned short* image, int width,
                                           int height);
float MP_UI_CalcImageCongruence(const unsigned short* a, const unsigned short* b, unsigned int width,
                                unsigned int height);
int MP_UI_CalcImageCongruencePossible(const unsigned short* image, unsigned int width, unsigned int height);

// ---- searches ----------------------------------------------------------------------
// scratch: null, or at least 8 x W x H bytes laid out as candidate codes (W x H),
// smoothing work (W x H) and the transformed copy (6 x W x H). referenceImage
// is only tested for null; referenceCodes are the reference's smoothed codes.
// before and after receive the congruences; the rectangle the valid region.
int MP_UI_buildAlignmentScroll(unsigned char* scratch, const unsigned short* referenceImage,
                               unsigned short* image, int W, int H, float* before, float quality, float scale,
                               float* after, int* x0, int* y0, int* x1, int* y1,
                               const unsigned char* referenceCodes);

// Whether the exposure already lies in place: staying agrees clearly better
// with the reference codes than every whole-pixel move of up to two pixels,
// on the whole picture and on every part of it that holds detail (where a
// turn or a scale would show). 1: in place, the searches need not run; 0:
// not sure; otherwise the result code of the searches' common start. Nothing
// is moved; the codes are kept as the searches keep them. Only the rectangle
// [x0, x1) x [y0, y1) is weighed (x1, y1 < 0: to the picture's edge), the
// part a frame moved by whole pixels still holds content in.
int MP_UI_checkAlignmentInPlace(unsigned char* scratch, const unsigned short* referenceImage,
                                const unsigned short* image, int W, int H, float* before,
                                const unsigned char* referenceCodes, int x0 = 0, int y0 = 0, int x1 = -1,
                                int y1 = -1);

int MP_UI_buildAlignmentRotate(int pass, unsigned char* scratch, const unsigned short* referenceImage,
                               unsigned short* image, int W, int H, float unused1, float unused2, float unused3,
                               int interpolation, float* before, float* after, int* x0, int* y0, int* x1,
                               int* y1, const unsigned char* referenceCodes);
int MP_UI_buildAlignmentZoom(int pass, unsigned char* scratch, const unsigned short* referenceImage,
                             unsigned short* image, int W, int H, float unused1, float unused2, int interpolation,
                             float* before, float* after, int* x0, int* y0, int* x1, int* y1,
                             const unsigned char* referenceCodes);

// Scorers of one candidate. table: null, or room for MP_ALIGN_TABLE_SIZE
// entries: per sampled column its offset pair (rotation) or its source column
// (zoom). Without a table, or for pictures with a side too long for it, the
// same values are computed per sample. best > 0 lets a candidate stop once
// it can no longer beat it. excluding: the reference codes carry marks, and
// a sample scores +1 or -1 where counted (as the searches of such an
// exposure score it).
float MP_buildAlignmentRotateSingle(float (*table)[2], const unsigned char* referenceCodes,
                                    const unsigned char* codes, int W, int H, float angle, float cx, float cy,
                                    float best, bool excluding = false);
float MP_buildAlignmentZoomSingle(int* table, const unsigned char* referenceCodes, const unsigned char* codes,
                                  int W, int H, float zoom, float cx, float cy, float best, bool excluding = false);

int MP_UI_buildAlignmentDetail(unsigned char* scratch, const unsigned short* referenceImage,
                               unsigned short* image, int W, int H, int interpolation, float quality,
                               float radius, float matchShare, int gridSpacing, float* before, float* after,
                               const unsigned char* referenceCodes);
int MP_UI_buildAlignmentMicroDetail(unsigned char* scratch, const unsigned short* referenceImage,
                                    unsigned short* image, int W, int H, int interpolation, float* before,
                                    float* after, const unsigned char* referenceCodes);

// ---- the last check of a placement --------------------------------------------------
// Whether a frame placed by the searches agrees clearly better with the
// reference than where it was, by a measure the searches do not share: each
// picture's grey above a threshold, pixels within four levels (of 8 bit) of
// it, crushed or clipped left out, with three thresholds cut at the same
// ranks of both pictures (a quarter, a half and three quarters into the
// ranks where both hold detail, each moved to where both sides of it hold
// pixels with detail). shot and placed are
// the frame where it was and where it is now (W x H 16-bit RGB), their
// channels read through toShot (65536 entries, null: as they are); only the
// rectangle [x0, x1) x [y0, y1) that the placed frame still holds content in
// is compared. Counts per tile of 3 x 3, row by row; better: clearly better
// on the whole and on two tiles apart by the middle one (or, where the
// detail runs along one line or lies in one part, on one tile at least with
// two and a half times as many samples won as lost), and clearly worse on
// no more than a third as many tiles as it is clearly better on. Where the
// whole is clearly better but the tiles do not confirm it, and the bitmaps
// count a fifth of the samples compared or more, the same check on the
// pictures halved (each pixel the mean of 2 x 2, which halves a noisy
// sensor's noise) judges instead, its counts weighed four times, as the
// pixels each halved one stands for. Returns 0,
// or -3 when the pictures share too few ranks with detail or the bitmaps
// change on too few samples between the two placements to tell them apart
// (-2 without pictures). Whole numbers summed per band: the result does not
// depend on the banding.
struct MP_AlignCheck {
    bool better = false, apart = false;
    int tilesBetter = 0, tilesWorse = 0;
    int thresholds = 0;  // how many bitmaps were compared
    // A nearly white or black frame, judged by where its pixels holding
    // detail fall on the master (no rank with detail shared).
    bool stray = false;
    double rank = 0.5;
    long long wins[9] = {}, losses[9] = {}, samples[9] = {};
    long long totalWins = 0, totalLosses = 0, totalSamples = 0;
    bool halved = false;  // judged on the pictures halved
};
int MP_UI_checkPlacement(const unsigned short* reference, const unsigned short* shot, const unsigned short* placed,
                         const uint16_t* toShot, int W, int H, int x0, int y0, int x1, int y1,
                         MP_AlignCheck* check);
// The same check on the three pictures halved alone (each pixel the mean of
// 2 x 2), its counts weighed four times, as the pixels each halved one
// stands for (halved set): a dark frame's noise flips about as many samples
// either way at full size, where its detail moves too few of them to tell,
// and halving it leaves the contours a move shifts while it quiets the
// noise. better here: clearly better on the whole by those weighed counts,
// on no tile clearly worse (the tiles as weighed at half size). Returns as
// MP_UI_checkPlacement does.
int MP_UI_checkPlacementHalved(const unsigned short* reference, const unsigned short* shot,
                               const unsigned short* placed, const uint16_t* toShot, int W, int H, int x0, int y0,
                               int x1, int y1, MP_AlignCheck* check);
// A check's counts for the log, in one buffer so that the line is printed
// whole: won names the placement the wins agree with only ("placed"), lost
// the other ("where it was").
struct MP_AlignCheckCounts {
    char text[280];
    MP_AlignCheckCounts(const MP_AlignCheck& c, const char* won, const char* lost);
};

// The whole-pixel shift (dx, dy) that brings the image onto the reference
// (placed (x, y) = image (x + dx, y + dy)) by the same bitmaps on a pyramid
// of levels, each half the one below, searched one pixel either way about
// twice the answer of the level above (the threshold-bitmap method; levels
// 6 reach 63 pixels), by the share of mismatches among the samples both
// count, with the check's three thresholds and the one where the fewest
// pixels of either picture lie within the band. False when the pictures
// share too few ranks with detail, and where the shift lies at the edge of
// the pyramid's reach, where it may stand for one beyond it (dx, dy then
// hold that shift, which says no more than a direction). A nearly white or
// black frame that shares none is placed by its pixels holding detail (see
// MP_UI_checkPlacement's stray), unless strayToo is false: then false as
// well.
bool MP_UI_findShiftByThresholdBitmaps(const unsigned short* reference, const unsigned short* image,
                                       const uint16_t* toShot, int W, int H, int levels, int* dx, int* dy,
                                       bool strayToo = true);
// The same whole-pixel shift by the plain median-threshold bitmaps alone:
// one threshold at each level's median, the band of four levels about it
// left out, the offset with the fewest mismatches counted (false at the
// edge of the reach as well). A second opinion for the translation above,
// which weighs more thresholds by their share.
bool MP_UI_findShiftByMedianBitmaps(const unsigned short* reference, const unsigned short* image,
                                    const uint16_t* toShot, int W, int H, int levels, int* dx, int* dy);
// The same by the median-threshold alignment's own pyramid: each coarser
// level every second pixel of the one before, not a mean, each cut a level
// above its lower half. A dark noisy frame keeps its noise's spread at every
// level so, where means press it into the band about the median: the two
// pyramids follow different parts of such a frame, and either may place it
// where the other cannot. With blueFirst, both pictures are read by the grey
// a widely used median-threshold alignment compares: it stores a picture's
// channels blue first and weighs them as red, green and blue (0.299, 0.587,
// 0.114), so that blue weighs most of the two and red least. A dark frame's
// few levels rank its pixels by its channels' noise, and the two greys cut
// its median through different pixels: a second opinion by the very bitmaps
// that alignment places such a frame by.
bool MP_UI_findShiftByDecimatedMedianBitmaps(const unsigned short* reference, const unsigned short* image,
                                             const uint16_t* toShot, int W, int H, int levels, int* dx, int* dy,
                                             bool blueFirst = false);
// The mismatches of the plain median-threshold bitmaps of the reference and
// the image, both where they stand, among the samples neither leaves out
// within x0..x1 by y0..y1 (each picture cut at the median of what it holds
// there): the median-threshold alignment's own measure of a placement, to
// weigh a move it finds where the other measures find none.
bool MP_UI_countMedianMismatches(const unsigned short* reference, const unsigned short* image,
                                 const uint16_t* toShot, int W, int H, int x0, int y0, int x1, int y1,
                                 int64_t* wrong, int64_t* counted);
// Whether a picture's median grey lies among its levels holding detail,
// neither clipped nor crushed: median-threshold bitmaps of it then cut at a
// level that shows the scene, where those of a picture whose median is
// clipped (crushed) leave every pixel holding detail on one side.
bool MP_UI_medianHoldsDetail(const unsigned short* image, int W, int H);
// The whole-pixel shift of a frame nine tenths clipped or crushed or more by
// its pixels holding detail alone, as for a frame that shares no rank with
// the reference (see MP_UI_findShiftByThresholdBitmaps), whether it shares
// ranks or not; false for any other frame and at the edge of the reach.
bool MP_UI_findShiftByStrayPixels(const unsigned short* reference, const unsigned short* image,
                                  const uint16_t* toShot, int W, int H, int levels, int* dx, int* dy);
// The check of such a frame by where its pixels holding detail fall (see
// MP_UI_checkPlacement's stray), whether it shares ranks or not;
// MP_ALIGN_NOINFORMATION for any other frame.
int MP_UI_checkPlacementByStrayPixels(const unsigned short* reference, const unsigned short* shot,
                                      const unsigned short* placed, const uint16_t* toShot, int W, int H, int x0,
                                      int y0, int x1, int y1, MP_AlignCheck* check);
// The whole-pixel shift (dx, dy) of a frame nine tenths clipped or crushed
// or more (placed (x, y) = image (x + dx, y + dy)) that lays its pixels
// holding detail (the scene's darkest in a nearly white frame, its
// brightest in a nearly black one) on the reference's darkest (brightest)
// pixels of the same share: the median-threshold measure cut at the frame's
// own share, the pictures' only common ground where the frame holds detail
// on a few hundred pixels alone, best searched on a frame near it in
// exposure that shows those parts with detail. Every shift up to reach
// pixels each way is tried on up to 8,192 of those pixels, spread over them
// all alike; where the best does not cover clearly more than staying (by
// more than chance, the pixels of a small block moving together), (0, 0).
// False for any other frame, one with under 256 such pixels inside the part
// every shift keeps, where the best lays under a fifth of them there (they
// are then mostly the sensor's noise), where it covers under 3 % more than
// some shift more than 8 pixels from it (away; a dark ground under a sky
// covers as much all along the horizon), or where the best lies at the edge
// of the reach, where it may stand for one beyond. cover receives the
// counts (side: +1 nearly white, -1 nearly black) and the best shift itself
// (bestDx, bestDy), even where it does not cover clearly more than staying.
struct MP_AlignCover {
    int dx = 0, dy = 0, side = 0;
    int bestDx = 0, bestDy = 0;
    int64_t best = 0, stay = 0, away = 0;
    int64_t pixels = 0, counted = 0;
};
bool MP_UI_findShiftByCover(const unsigned short* reference, const unsigned short* image, const uint16_t* toShot,
                            int W, int H, int reach, int* dx, int* dy, MP_AlignCover* cover = nullptr);
// The least tile axes a fit at full size must tell for the alignment to take
// what it tells; where it tells fewer, the measure halves the pictures.
#define MP_ALIGN_LEAST_TILE_AXES 6
// What is left once a frame is moved by the whole pixels (dx, dy) onto the
// reference (placed (x, y) = image (x + dx, y + dy)), measured to a fraction
// of a pixel where the tiles of a 4 x 4 grid hold detail in both pictures:
// the turn about the middle (degrees) and the shift still to add that best
// explain where the tiles sit, the root mean square of the tile offsets they
// leave (a scale shows there), and how many tile axes said where they sit.
// False when too few tiles apart hold detail to tell a turn. Where too few
// tiles tell it at full size (a noisy sensor's grain, soft detail), they
// are measured at half size, as the turn search finishes a turn (halved).
struct MP_AlignLeft {
    float turnDegrees = 0.0f;
    double dx = 0.0, dy = 0.0, residual = 0.0;
    int equations = 0;
    // What was measured, and the turn as the fit found it (radians), for
    // MP_UI_placeTurnByTiles from the same translation, which starts with
    // the same fit.
    const unsigned short* reference = nullptr;
    const unsigned short* image = nullptr;
    int width = 0, height = 0, atX = 0, atY = 0;
    bool told = false;
    bool halved = false;
    float turn = 0.0f;
};
bool MP_UI_measureWhatIsLeft(const unsigned short* reference, const unsigned short* image, int W, int H, int dx,
                             int dy, MP_AlignLeft* left);
// Where the tiles holding detail place a frame that a turn about the middle
// moved, from the whole-pixel translation (dx, dy) that brings its middle
// onto the reference: the turn fit repeated until it settles (see
// MP_UI_measureWhatIsLeft). On true, to (W x H 16-bit RGB) holds the frame
// turned and moved so, with the given interpolation (as the turn search
// makes it), and out says how, with the rectangle that still holds the
// picture's content. False when the tiles do not settle on one turn.
// measured, where not null, is what MP_UI_measureWhatIsLeft told of the same
// pictures, unchanged since, at (dx, dy): its fit is not made again.
struct MP_AlignTurnByTiles {
    float turnDegrees = 0.0f;
    int ox = 0, oy = 0;
    int equations = 0;
    double residual = 0.0;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
bool MP_UI_placeTurnByTiles(const unsigned short* reference, const unsigned short* image, int W, int H, int dx,
                            int dy, int interpolation, unsigned short* to, MP_AlignTurnByTiles* out,
                            const MP_AlignLeft* measured = nullptr);
// A picture turned by turnDegrees about the middle and moved by (ox, oy) into
// to, as the turn search makes a turned copy with that interpolation (where
// the turned picture does not reach, to keeps the picture's own pixel), and
// the rectangle that still holds the picture's content. Steady scopes forget
// what they kept of to.
void MP_UI_turnPicture(const unsigned short* image, unsigned short* to, int W, int H, float turnDegrees, int ox,
                       int oy, int interpolation, int* x0, int* y0, int* x1, int* y1);
// The turn (degrees) about the middle that moves a W x H picture's corners by
// px pixels. A smaller turn moves no contour by a pixel: the interpolation
// of a turned copy, which smooths a noisy frame's pixels, alone may make its
// bitmaps agree better than the exact unturned copy's.
float MP_UI_turnMovingCornersBy(float px, int W, int H);
// Moves a picture by whole pixels into to (placed (x, y) = image (x + dx, y +
// dy)), the rows and columns shifted in repeating the edge pixels, as the
// shift search moves a frame. Steady scopes forget what they kept of to.
void MP_UI_shiftPicture(const unsigned short* image, unsigned short* to, int W, int H, int dx, int dy);
// Copies a W x H 16-bit RGB picture, in row bands. Steady scopes forget what
// they kept of to.
void MP_UI_copyPicture(const unsigned short* from, unsigned short* to, int W, int H);
// Whether two W x H 16-bit RGB pictures hold the very same values, compared
// in row bands.
bool MP_UI_samePicture(const unsigned short* a, const unsigned short* b, int W, int H);

// ---- exposure equalising ----------------------------------------------------------
// Power curve from the rows Reference (0.5) and Exposure (0.5 = no change) over
// all three channels; source and destination may be the same buffer.
// Returns 0, or -1 when the curve table cannot be allocated (destination untouched).
namespace OptimizeReExposeRows { enum Row : int { Reference, Exposure }; }
int MP_calcOptimizeReExposePicture(int width, int height, const unsigned short* source,
                                   unsigned short* destination, int sourceBytesPerPixel,
                                   int destinationBytesPerPixel, const MP_Params* params);
// Brings the exposure (full size W x H and its preview Wp x Hp) from the
// current to the target average luminance. Returns 0, or -1 on allocation failure.
int MP_UI_OptimizeSingleExpose(int W, int H, int Wp, int Hp, unsigned short* image, unsigned short* unused,
                               float currentLuminance, float targetLuminance, unsigned short* preview);
