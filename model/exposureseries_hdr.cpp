// The merged picture of the series.
#include "exposureseries.h"

// Until the merge lands the series only keeps its snapshot current: it reports
// whether a computation would have been due.
bool CExposureSeries::HDR(bool forced, bool)
{
    const bool changed = HasStateChanged(true);
    RememberState();
    return forced || changed;
}
