// Driving the RAW adjust dialog in tests: wait until every preview it can
// start has been computed and shown.
#pragma once

#include <QTest>

#include "rawmodule.h"

namespace rawmoduletest {

// No preview thread runs and no label that could start one is pending (a
// thumbnail scrolled out of the strip waits for its scroll, not for time).
inline bool PreviewsSettled(CRawModule* d)
{
    if (CRawModuleLabel::g_pCalcThread || d->Image()->NeedsCalc()) return false;
    CRawModuleExposureSeries* strip = d->ExposureStrip();
    if (strip->isVisible())
        for (int i = 0; i < strip->GetNumExposures(); ++i) {
            CRawModuleExposureLabel* label = strip->Exposure(i)->Label();
            if (label->NeedsCalc() && !label->visibleRegion().isEmpty()) return false;
        }
    return true;
}

inline bool WaitForPreviews(CRawModule* d, int timeoutMs = 120000)
{
    return QTest::qWaitFor([d] { return PreviewsSettled(d); }, timeoutMs);
}

}  // namespace rawmoduletest
