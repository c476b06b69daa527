// Alignment quality table, congruence measures and the frame shared by the
// searches.
#include "align/MP_calc_align.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "core/MP_calc.h"
#include "align/MP_calc_align_frame.h"
#include "core/MP_math.h"

// ---- tuning values ------------------------------------------------------------
int MP_align_skip_on_no_change = 0;
int MP_align_use_self_congruence = 0;
int MP_align_pass_reduce = 0;
float MP_def_pic_min_equality = 0.0f;
float MP_align_minimum_improvement = 0.0f;
float MP_def_pic_percentil_for_equal = 0.0f;
int MP_align_zoom_predict_direction = 0;
float MP_align_multipass_minimumimprove = 0.0f;
int MP_align_mulitpass_maxpasses = 0;
float MP_align_scroll_radius = 0.0f;
int MP_align_scroll_equallinesx_stop = 0;
int MP_align_scroll_equallinesy_stop = 0;
int MP_align_scroll_abtastrate = 0;
int MP_align_detail_equallines_stop = 0;
float MP_align_zoom_percent = 0.0f;
int MP_align_zoom_steps = 0;
int MP_align_zoom_centersteps = 0;
int MP_align_zoom_abtastrate = 0;
int MP_align_zoom_abtastrateC = 0;
float MP_align_rotate_maxangle = 0.0f;
int MP_align_rotate_anglesteps = 0;
int MP_align_rotate_centersteps = 0;
int MP_align_rotate_abtastrate = 0;
int MP_align_rotate_abtastrateC = 0;

namespace {

// The values that depend on the quality, one column per quality 0..3.
struct QualityColumn {
    int maxpasses;
    float scrollRadius;
    int scrollEqualLinesY;
    int detailEqualLines;
    float zoomPercent;
    int zoomSteps;
    int zoomCenterSteps;
    int zoomRate;
    int zoomRateC;
    float rotateMaxAngle;
    int rotateAngleSteps;
    int rotateCenterSteps;
    int rotateRate;
    int rotateRateC;
};

constexpr QualityColumn kQuality[4] = {
    {4, 0.06f, 20, 20, 0.08f, 10, 2, 80, 80, 4.0f, 8, 1, 80, 80},
    {5, 0.10f, 30, 30, 0.10f, 20, 3, 100, 100, 5.0f, 10, 2, 100, 100},
    {6, 0.16f, 40, 60, 0.12f, 30, 4, 100, 100, 6.0f, 12, 3, 100, 100},
    {7, 0.24f, 50, 90, 0.15f, 40, 5, 100, 100, 7.0f, 14, 4, 100, 100},
};

}  // namespace

int MP_UI_SetAlignQualityValues(unsigned int quality)
{
    if (quality > 3)
        quality = 1;
    const QualityColumn& q = kQuality[quality];
    MP_align_skip_on_no_change = 1;
    MP_align_use_self_congruence = 0;
    MP_align_pass_reduce = 0;
    MP_def_pic_min_equality = 0.5f;
    MP_align_minimum_improvement = 0.001f;
    MP_def_pic_percentil_for_equal = 0.99f;
    MP_align_zoom_predict_direction = 0;
    MP_align_multipass_minimumimprove = 0.002f;
    MP_align_scroll_equallinesx_stop = 2147483647;
    MP_align_scroll_abtastrate = 37;

    MP_align_mulitpass_maxpasses = q.maxpasses;
    MP_align_scroll_radius = q.scrollRadius;
    MP_align_scroll_equallinesy_stop = q.scrollEqualLinesY;
    MP_align_detail_equallines_stop = q.detailEqualLines;
    MP_align_zoom_percent = q.zoomPercent;
    MP_align_zoom_steps = q.zoomSteps;
    MP_align_zoom_centersteps = q.zoomCenterSteps;
    MP_align_zoom_abtastrate = q.zoomRate;
    MP_align_zoom_abtastrateC = q.zoomRateC;
    MP_align_rotate_maxangle = q.rotateMaxAngle;
    MP_align_rotate_anglesteps = q.rotateAngleSteps;
    MP_align_rotate_centersteps = q.rotateCenterSteps;
    MP_align_rotate_abtastrate = q.rotateRate;
    MP_align_rotate_abtastrateC = q.rotateRateC;
    return std::printf("Align Quality: %d\r\n", (int)quality);
}

// ---- congruence ------------------------------------------------------------------

float MP_calcMTBcongruence(const unsigned char* a, const unsigned char* b, int width, int height)
{
    if (!a || !b || width < 1 || height < 1)
        return 0.0f;
    // Every fourth row, in bands of those rows (a row's every fourth byte
    // reads all of its cache lines): whole counts, the same on any number
    // of threads.
    std::atomic<int64_t> count{0};
    mp_align::inRows(width, (height + 3) / 4, [&](int first, int end) {
        int64_t local = 0;
        for (int y = 4 * first; y < 4 * end && y < height; y += 4) {
            const unsigned char* ra = a + (size_t)y * width;
            const unsigned char* rb = b + (size_t)y * width;
            for (int x = 0; x < width; x += 4)
                local += ra[x] == rb[x];
        }
        count.fetch_add(local, std::memory_order_relaxed);
    });
    // The divisor is the nominal sample count, so sides that are not multiples
    // of four can score slightly above 1.
    return (float)count.load() / ((float)width * (float)height * 0.0625f);
}

float MP_calcMTBcongruenceFull(const unsigned char* a, const unsigned char* b, int width, int height)
{
    if (!a || !b || width < 1 || height < 1)
        return 0.0f;
    const size_t n = (size_t)width * (size_t)height;
    int64_t count = 0;
    for (size_t i = 0; i < n; ++i)
        count += a[i] == b[i];
    return (float)count / ((float)width * (float)height);
}

// 1 minus the mean distance between the two pixels' unit colour vectors.
float MP_calcRGBcongruenceFull(const unsigned short* a, const unsigned short* b, int width, int height)
{
    if (!a || !b || width < 1 || height < 1)
        return 0.0f;
    const float s = 1.0f / 65535.0f;
    const size_t n = (size_t)width * (size_t)height;
    double sum = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const unsigned short* pa = a + i * 3;
        const unsigned short* pb = b + i * 3;
        const MP_float3 ua = MP_normalize({pa[0] * s, pa[1] * s, pa[2] * s});
        const MP_float3 ub = MP_normalize({pb[0] * s, pb[1] * s, pb[2] * s});
        const MP_float3 d = {ua.x - ub.x, ua.y - ub.y, ua.z - ub.z};
        sum += MP_length(d);
    }
    return 1.0f - (float)(sum / ((double)width * (double)height));
}

float MP_UI_CalcImageCongruenceConstantSrc(const unsigned char* referenceCodes, unsigned char* work,
                                           unsigned char* codes, const unsigned short* image, int width,
                                           int height)
{
    MP_convertToMTB(image, codes, width, height, nullptr, nullptr, nullptr);
    MP_smoothMTB(2, width, height, codes, work);
    return MP_calcMTBcongruenceFull(referenceCodes, codes, width, height);
}

float MP_UI_CalcImageCongruence(const unsigned short* a, const unsigned short* b, unsigned int width,
                                unsigned int height)
{
    uint64_t bytes = 0;
    if (!a || !b || width == 0 || height == 0 || !MP_CheckedSize(width, height, 3, &bytes))
        return 0.0f;
    unsigned char* block = (unsigned char*)std::malloc((size_t)bytes);
    if (!block)
        return 0.0f;
    const size_t n = (size_t)width * height;
    unsigned char* codesA = block;
    unsigned char* codesB = block + n;
    unsigned char* work = block + 2 * n;
    MP_convertToMTB(a, codesA, (int)width, (int)height, nullptr, nullptr, nullptr);
    MP_smoothMTB(2, (int)width, (int)height, codesA, work);
    MP_convertToMTB(b, codesB, (int)width, (int)height, nullptr, nullptr, nullptr);
    MP_smoothMTB(2, (int)width, (int)height, codesB, work);
    float c = MP_calcMTBcongruenceFull(codesA, codesB, (int)width, (int)height);
    std::free(block);
    return c;
}

int MP_UI_CalcImageCongruencePossible(const unsigned short* image, unsigned int width, unsigned int height)
{
    uint64_t bytes = 0;
    if (!image || width == 0 || height == 0 || !MP_CheckedSize(width, height, 1, &bytes))
        return 0;
    unsigned char* codes = (unsigned char*)std::malloc((size_t)bytes);
    if (!codes)
        return 0;
    float t17 = 1.0f, t50 = 1.0f, t83 = 1.0f;
    MP_convertToMTB(image, codes, (int)width, (int)height, &t17, &t50, &t83);
    std::free(codes);
    return (t17 > 0.97f || t83 < 0.03f) ? 0 : 1;
}

// ---- the search frame ----------------------------------------------------------------

namespace mp_align {

Frame::~Frame()
{
    std::free(owned);
    std::free(ownedReference);
}

namespace {

// The end of the common start, from the candidate's fractions and its
// measured congruence (in f).
int judge(Frame& f, float t17, float t50, float t83, bool flatnessTest, float* before)
{
    if (t83 < 0.001f || t17 > 0.999f)
        return MP_ALIGN_NOINFORMATION;
    if (flatnessTest && std::fabs(t17 - t50) < 0.0001f && std::fabs(t83 - t50) < 0.0001f)
        return MP_ALIGN_NOINFORMATION;
    if (before)
        *before = f.before;
    // A mostly clipped exposure agrees almost everywhere by the measure
    // above, since its clipped part counts as agreeing; whether it is
    // already in place is judged where both pictures hold detail.
    if ((f.excluding ? f.agreementBefore : f.before) >= MP_def_pic_percentil_for_equal)
        return MP_ALIGN_ALREADYEQUAL;
    return 0;
}

}  // namespace

int begin(Frame& f, unsigned char* scratch, const unsigned short* referenceImage, const unsigned short* image,
          int W, int H, const unsigned char* referenceCodes, bool flatnessTest, float* before)
{
    if (!image || !referenceImage)
        return MP_ALIGN_NOIMAGE;
    uint64_t bytes = 0;
    if (W < 1 || H < 1 || !MP_CheckedSize(W, H, 8, &bytes))
        return MP_ALIGN_NOMEMORY;
    unsigned char* block = scratch;
    if (!block) {
        f.owned = std::malloc((size_t)bytes);
        block = (unsigned char*)f.owned;
    }
    if (!block || !referenceCodes)
        return MP_ALIGN_NOMEMORY;
    const size_t n = (size_t)W * (size_t)H;
    f.codes = f.scratchCodes = block;
    f.work = block + n;
    f.copy = (unsigned short*)(block + 2 * n);

    f.reference = referenceCodes;
    f.referenceImage = referenceImage;

    // Codes kept from an earlier search of this pass on the same pictures.
    MP_AlignCodeCache* cache = MP_AlignCurrentCodeCache();
    MP_AlignCodeCache::Entry key;
    key.image = image;
    key.referenceImage = referenceImage;
    key.referenceCodes = referenceCodes;
    key.width = W;
    key.height = H;
    if (cache && cache->Holds(key)) {
        const MP_AlignCodeCache::Entry& e = cache->Kept();
        f.codes = cache->Codes(W, H);
        if (e.atRanks)
            f.reference = cache->ReferenceCodes(W, H);
        f.atRanks = e.atRanks;
        f.excluding = e.excluding;
        for (int i = 0; i < 3; ++i)
            f.ranks[i] = e.ranks[i];
        f.detailLow = e.detailLow;
        f.detailHigh = e.detailHigh;
        f.before = e.before;
        f.agreementBefore = e.agreementBefore;
        f.countedShare = e.countedShare;
        f.cache = cache;
        return judge(f, e.t17, e.t50, e.t83, flatnessTest, before);
    }
    if (cache) {
        cache->Invalidate();
        if (unsigned char* kept = cache->Codes(W, H)) {
            f.codes = kept;
            f.cache = cache;
        }
    }

    // The histograms are large for a worker's stack.
    std::unique_ptr<LumHistogram> own(new (std::nothrow) LumHistogram);
    if (!own)
        return MP_ALIGN_NOMEMORY;
    histogramOf(image, W, H, *own);

    // An exposure whose clipped highlights or crushed shadows fill most of
    // the picture has all three standard boundaries on its end bin, so the
    // standard fractions alone would call it flat or empty, although the
    // rest of it still shows the scene. It is judged, and coded, by the ranks
    // inside the range where both pictures hold detail.
    if (own->low > kClippedShare || own->high > kClippedShare || own->lowestBin > kOuterBandShare ||
        own->highestBin > kOuterBandShare) {
        // The reference's histogram stays the same for every frame weighed
        // against it while a scope holds it (the master through a pass).
        std::unique_ptr<LumHistogram> made;
        const LumHistogram* ref = keptHistogramOf(referenceImage, W, H);
        if (!ref) {
            made.reset(new (std::nothrow) LumHistogram);
            if (!made)
                return MP_ALIGN_NOMEMORY;
            histogramOf(referenceImage, W, H, *made);
            ref = made.get();
        }
        // The ranks both pictures hold detail in: above the larger crushed
        // share, below the larger clipped share.
        const double dark = std::max(own->low, ref->low), bright = std::max(own->high, ref->high);
        const double detail = 1.0 - dark - bright;
        if (detail > 0.02) {
            unsigned char* codes = f.cache ? f.cache->ReferenceCodes(W, H) : nullptr;
            if (!codes) {
                f.ownedReference = (unsigned char*)std::malloc(n);
                codes = f.ownedReference;
                f.cache = nullptr;  // the cache keeps both or neither
            }
            if (!codes)
                return MP_ALIGN_NOMEMORY;
            f.ranks[0] = dark + detail * 0.17;
            f.ranks[1] = dark + detail * 0.5;
            f.ranks[2] = dark + detail * 0.83;
            f.detailLow = dark;
            f.detailHigh = 1.0 - bright;
            if (MP_AlignCurveOf(referenceImage)) {
                // Coded and marked from its bins, kept by a scope holding
                // it, else taken once into the room of the transformed copy,
                // which no search has used yet.
                const uint16_t* bins = keptBinsOf(referenceImage, W, H);
                if (!bins) {
                    uint16_t* room = reinterpret_cast<uint16_t*>(f.copy);
                    binsOf(referenceImage, room, W, H);
                    bins = room;
                }
                codeFromBins(bins, codes, W, H, *ref, f.ranks);
                MP_smoothMTB(2, W, H, codes, f.work);
                markOutsideBins(bins, codes, W, H, *ref, f.detailLow, f.detailHigh, kExcludedReference);
            } else {
                codeFromHistogram(referenceImage, codes, W, H, *ref, f.ranks);
                MP_smoothMTB(2, W, H, codes, f.work);
                markOutside(referenceImage, codes, W, H, *ref, f.detailLow, f.detailHigh, kExcludedReference);
            }
            f.reference = codes;
            f.excluding = true;
            f.atRanks = true;
        }
    }
    if (!f.cache)
        f.codes = f.scratchCodes;
    float t17 = 1.0f, t50 = 1.0f, t83 = 1.0f;
    standardFractions(*own, &t17, &t50, &t83, f.atRanks ? f.ranks : nullptr);
    if (t83 < 0.001f || t17 > 0.999f || (flatnessTest && std::fabs(t17 - t50) < 0.0001f && std::fabs(t83 - t50) < 0.0001f))
        return MP_ALIGN_NOINFORMATION;

    // A frame read through a curve is coded and marked from its bins where a
    // scope holding it keeps them: one pass through the curve for both and
    // for the next frame's start on it, where each read the curve pixel by
    // pixel again (the same codes and marks).
    const uint16_t* bins = MP_AlignCurveOf(image) ? keptBinsOf(image, W, H) : nullptr;
    if (bins)
        codeFromBins(bins, f.codes, W, H, *own, f.atRanks ? f.ranks : nullptr);
    else
        codeFromHistogram(image, f.codes, W, H, *own, f.atRanks ? f.ranks : nullptr);

    MP_smoothMTB(2, W, H, f.codes, f.work);
    if (f.excluding && bins)
        markOutsideBins(bins, f.codes, W, H, *own, f.detailLow, f.detailHigh, kExcludedCandidate);
    else if (f.excluding)
        markOutside(image, f.codes, W, H, *own, f.detailLow, f.detailHigh, kExcludedCandidate);
    f.before = frameCongruence(f.reference, f.codes, W, H, f.excluding, &f.countedShare, &f.agreementBefore);
    if (f.cache) {
        MP_AlignCodeCache::Entry e = key;
        e.t17 = t17;
        e.t50 = t50;
        e.t83 = t83;
        e.atRanks = f.atRanks;
        e.excluding = f.excluding;
        for (int i = 0; i < 3; ++i)
            e.ranks[i] = f.ranks[i];
        e.detailLow = f.detailLow;
        e.detailHigh = f.detailHigh;
        e.before = f.before;
        e.agreementBefore = f.agreementBefore;
        e.countedShare = f.countedShare;
        f.cache->Keep(e);
    }
    return judge(f, t17, t50, t83, flatnessTest, before);
}

int denseStep(int side, int rate, float countedShare)
{
    const float share = std::clamp(countedShare, 0.0f, 1.0f);
    const int plain = std::max(1, side / std::max(1, rate));
    return std::max(1, std::min(plain, (int)((float)plain * std::sqrt(share))));
}

float frameCongruence(const unsigned char* reference, const unsigned char* codes, int W, int H, bool excluding,
                      float* countedShare, float* countedAgreement)
{
    if (countedShare)
        *countedShare = 1.0f;
    if (!excluding) {
        const float c = MP_calcMTBcongruence(reference, codes, W, H);
        if (countedAgreement)
            *countedAgreement = c;
        return c;
    }
    // Every fourth row and column, the rows in bands: whole counts, the
    // same on any number of threads.
    std::atomic<int64_t> sumCount{0}, sumLeft{0}, sumAll{0}, sumAgree{0};
    mp_align::inRows(W, (H + 3) / 4, [&](int first, int end) {
        int64_t count = 0, left = 0, all = 0, agree = 0;
        for (int y = 4 * first; y < 4 * end && y < H; y += 4) {
            const unsigned char* ra = reference + (size_t)y * W;
            const unsigned char* rb = codes + (size_t)y * W;
            for (int x = 0; x < W; x += 4) {
                ++all;
                if (!counted(ra[x], rb[x])) {
                    // Without detail in either picture: nothing there says
                    // the two differ, as their codes would not without the
                    // marks.
                    ++left;
                    ++count;
                } else {
                    const bool same = ra[x] == rb[x];
                    count += same;
                    agree += same;
                }
            }
        }
        sumCount.fetch_add(count, std::memory_order_relaxed);
        sumLeft.fetch_add(left, std::memory_order_relaxed);
        sumAll.fetch_add(all, std::memory_order_relaxed);
        sumAgree.fetch_add(agree, std::memory_order_relaxed);
    });
    const int64_t count = sumCount.load(), left = sumLeft.load(), all = sumAll.load(), agree = sumAgree.load();
    if (countedShare)
        *countedShare = all > 0 ? (float)(all - left) / (float)all : 0.0f;
    if (countedAgreement)
        *countedAgreement = all > left ? (float)agree / (float)(all - left) : 0.0f;
    return (float)count / ((float)W * (float)H * 0.0625f);
}

// How many standard errors of the counted agreement a mostly clipped
// exposure's gain has to reach.
constexpr double kChanceSpread = 2.0;

// The comparison runs against f.reference, which begin set from the
// caller's reference codes.
int finish(Frame& f, unsigned short* image, int W, int H, const unsigned char* referenceCodes, float* after,
           const float* givenAfter)
{
    float a, agreement = 0.0f, countedShare = 1.0f;
    std::unique_ptr<LumHistogram> copyHistogram;
    if (givenAfter) {
        a = *givenAfter;
    } else {
        // Into the work area's own codes: the candidate's may be kept for
        // the next search.
        unsigned char* codes = f.scratchCodes;
        if (f.atRanks) {
            std::unique_ptr<LumHistogram> h(new (std::nothrow) LumHistogram);
            if (!h)
                return MP_ALIGN_NOMEMORY;
            // Cut where the search's codes were cut: from the histogram of
            // the exposure as it is (the image, not yet overwritten). The
            // copy's own histogram differs by the rows and columns the move
            // shifted out and repeated in; on a dark exposure of a few noisy
            // levels that is enough to put a boundary on another level, and
            // the copy would be judged by codes unlike those that placed it.
            histogramOf(image, W, H, *h);
            codeFromHistogram(f.copy, codes, W, H, *h, f.ranks);
            MP_smoothMTB(2, W, H, codes, f.work);
            if (f.excluding)
                markOutside(f.copy, codes, W, H, *h, f.detailLow, f.detailHigh, kExcludedCandidate);
        } else {
            // As MP_convertToMTB codes it, with the histogram kept: it says
            // whether the next search's start would code the moved exposure
            // the same way.
            copyHistogram.reset(new (std::nothrow) LumHistogram);
            if (!copyHistogram)
                return MP_ALIGN_NOMEMORY;
            histogramOf(f.copy, W, H, *copyHistogram);
            codeFromHistogram(f.copy, codes, W, H, *copyHistogram, nullptr);
            MP_smoothMTB(2, W, H, codes, f.work);
        }
        a = frameCongruence(f.reference, codes, W, H, f.excluding, &countedShare, &agreement);
    }
    if (after)
        *after = a;
    // With marks, the improvement is judged where both pictures hold
    // detail: on a mostly clipped exposure the measure above moves by the
    // counted share of it only. Those few samples agree by chance more or
    // less from one candidate to the next: for a turn or a scale, whose
    // many candidates include one that gains by chance, a gain within that
    // chance says nothing, so it has to reach kChanceSpread times its spread
    // (the standard error of a share measured on that many samples) too.
    float margin = MP_align_minimum_improvement;
    if (f.excluding && !givenAfter && f.beyondChance) {
        const double samples = (double)countedShare * (double)((W + 3) / 4) * (double)((H + 3) / 4);
        const double p = std::clamp((double)f.agreementBefore, 0.0, 1.0);
        if (samples > 0.0)
            margin = std::max(margin, (float)(kChanceSpread * std::sqrt(p * (1.0 - p) / samples)));
    }
    const bool better = f.byTiles || (f.excluding && !givenAfter ? agreement > f.agreementBefore + margin
                                                                 : a > f.before + MP_align_minimum_improvement);
    if (better && (f.anyEquality || a >= MP_def_pic_min_equality)) {
        inBands(H, [&](int first, int end) {
            std::memcpy(image + (size_t)first * W * 3, f.copy + (size_t)first * W * 3, (size_t)(end - first) * W * 6);
        });
        // The exposure moved: its kept codes no longer show it. The codes of
        // the copy do, when the next search's start would code it with the
        // standard cuts as well (its histogram shows no clipped or crushed
        // part); they are kept in their place, so that it need not code the
        // exposure again.
        if (f.cache) {
            f.cache->Invalidate();
            const LumHistogram* h = copyHistogram.get();
            const bool standard = h && h->low <= kClippedShare && h->high <= kClippedShare &&
                                  h->lowestBin <= kOuterBandShare && h->highestBin <= kOuterBandShare;
            unsigned char* kept = standard ? f.cache->Codes(W, H) : nullptr;
            if (kept) {
                inBands(H, [&](int first, int end) {
                    std::memcpy(kept + (size_t)first * W, f.scratchCodes + (size_t)first * W,
                                (size_t)(end - first) * W);
                });
                MP_AlignCodeCache::Entry e;
                e.image = image;
                e.referenceImage = f.referenceImage;
                e.referenceCodes = referenceCodes;
                e.width = W;
                e.height = H;
                standardFractions(*h, &e.t17, &e.t50, &e.t83);
                e.before = e.agreementBefore = a;
                e.countedShare = 1.0f;
                f.cache->Keep(e);
            }
        }
        return MP_ALIGN_OK;
    }
    std::printf("Alignment: the moved frame agrees no better (%.4f, before %.4f): frame left as it is\n",
                (double)(f.excluding && !givenAfter ? agreement : a),
                (double)(f.excluding && !givenAfter ? f.agreementBefore : f.before));
    return MP_ALIGN_NOIMPROVEMENT;
}

}  // namespace mp_align
