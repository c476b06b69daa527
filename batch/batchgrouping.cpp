/*
 * Decides which series an image joins, when a full refresh is due and which exposure serves as
 * reference. The functions keep no state; the caller passes in the slots and a congruence measure.
 * Both series pickers scan from the last slot to the first, and -1 means that nothing fits.
 */
#include "batchgrouping.h"

#include <cmath>

namespace BatchGrouping {

bool IsGroupableLuminance(float luminance)
{
    // Written so that a not-a-number luminance fails as well.
    return luminance >= 0.01f && luminance < 0.95f;
}

float CongruenceThreshold(float luminance)
{
    // Very bright and very dark images need less agreement: 0.5 in the middle range, 0.4 at
    // luminance 0.9, 0.35 at 0.05.
    float threshold = 0.5f;
    if (luminance >= 0.8f)
        threshold = 0.5f - std::fabs(luminance - 0.8f);
    if (luminance <= 0.2f)
        threshold = threshold - std::fabs(luminance - 0.2f);
    return threshold;
}

int PickFixedSeries(const QVector<SSeriesSlot>& seriesSlots, int perSeries, const QSize& imageSize)
{
    for (int i = seriesSlots.size() - 1; i >= 0; --i) {
        const SSeriesSlot& entry = seriesSlots[i];
        if (!entry.present)
            continue;
        if (entry.exposures < perSeries && entry.fullSize == imageSize)
            return i;
    }
    return -1;
}

int PickAutomaticSeries(const QVector<SSeriesSlot>& seriesSlots, float luminance,
                        const std::function<float(int)>& congruence)
{
    float threshold = CongruenceThreshold(luminance);
    int best = -1;
    for (int i = seriesSlots.size() - 1; i >= 0; --i) {
        const SSeriesSlot& entry = seriesSlots[i];
        if (!entry.present || entry.exposures > kMaxExposures - 1)
            continue;
        const float match = congruence(i);
        // A near-perfect match ends the search, even if a lower slot would score higher.
        if (match >= 0.99f)
            return i;
        // The threshold doubles as the best match so far; being strict, the test lets the higher
        // index win a tie.
        if (match > threshold) {
            threshold = match;
            best = i;
        }
    }
    return best;
}

bool IsFullRefresh(int n, bool force)
{
    if (force || n < 10)
        return true;
    // From 10 on, refreshes fall on 12 and 15, then 16, 20 and 24, then on multiples of 5.
    int step = 5;
    if (n <= 15)
        step = 3;
    else if (n <= 24)
        step = 4;
    return n % step == 0;
}

int ChooseReferenceSlot(const QVector<SReferenceCandidate>& active)
{
    if (active.isEmpty())
        return -1;
    for (int j = 0; j < active.size(); ++j) {
        if (active[j].master)
            return j;
    }
    // The loop runs to the end, so the last candidate below 0.5 is taken, not the darkest.
    int darker = -1;
    for (int j = 0; j < active.size(); ++j) {
        if (active[j].averageLuminance < 0.5f)
            darker = j;
    }
    if (darker >= 0)
        return darker;
    // The middle slot, the upper one for even counts: index 2 for both 4 and 5 candidates.
    return int(active.size()) / 2;
}

}  // namespace BatchGrouping
