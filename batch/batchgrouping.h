#pragma once
// The grouping rules of the batch window without widgets: which series gets
// a freshly decoded image (fixed count or automatic by brightness and
// congruence), when a growing series redraws its thumbnails, and which
// exposure a float fusion takes as its reference.
#include <QSize>
#include <QVector>

#include <functional>

namespace BatchGrouping {

// A series holds at most this many images.
constexpr int kMaxExposures = 33;

// Mean luminance range that automatic grouping takes in: [0.01, 0.95).
// Too dark, too bright and not-a-number images are left out.
bool IsGroupableLuminance(float luminance);

// The congruence a series must beat to get an image of this luminance:
// 0.5 between 0.2 and 0.8, falling linearly towards both ends.
float CongruenceThreshold(float luminance);

// One series slot as the grouping sees it. A removed slot has no series.
struct SSeriesSlot {
    bool present = true;
    int exposures = 0;
    QSize fullSize;  // of its first image
};

// Fixed grouping of `perSeries` images: the slot with the highest index that
// holds fewer than that many images of the same full size, or -1 for a new
// series.
int PickFixedSeries(const QVector<SSeriesSlot>& seriesSlots, int perSeries, const QSize& imageSize);

// Automatic grouping: walks the slots from the last to the first, skips full
// ones, asks `congruence(index)` of each other one; 0.99 or more takes the
// slot at once, otherwise the best value strictly above the threshold (which
// rises with every better value) wins, so on a tie the higher index keeps it.
// -1: a new series.
int PickAutomaticSeries(const QVector<SSeriesSlot>& seriesSlots, float luminance,
                        const std::function<float(int)>& congruence);

// Whether a series of n images redraws its thumbnails and preview, or only
// its title: always below 10 or when forced; from 10 on only at multiples
// of 3 (10..15), 4 (16..24) or 5 (25..33).
bool IsFullRefresh(int n, bool force);

// One active exposure offered to the float fusion, in list order.
struct SReferenceCandidate {
    bool master = false;
    float averageLuminance = 0.0f;
};

// The slot of the fusion's reference image: the master when it is active;
// else the last exposure whose luminance is below 0.5; else slot count / 2.
// -1 for no active exposure.
int ChooseReferenceSlot(const QVector<SReferenceCandidate>& active);

}  // namespace BatchGrouping
