// The de-ghosting pipeline of a series on a generated bracket: build the
// series, optionally run the automatic de-ghosting, merge, and read back the
// merged preview and the exposures' preview manual maps; plus the figures the
// noise and motion checks compare.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "GhostBracket.h"
#include "SeriesTestUtil.h"

namespace ghosttest {

struct GhostRun {
    int width = 0, height = 0, master = -1;
    std::vector<uint16_t> merged;               // preview merge, 16-bit RGB
    std::vector<std::vector<int16_t>> maps;     // preview manual maps of the exposures
};

struct GhostSetting {
    bool deghost = false;
    float strength = 0.5f;
    bool local = true;
    int method = 0;
};

inline GhostRun RunGhostPipeline(const std::vector<std::vector<uint16_t>>& frames, int w, int h,
                                 const GhostSetting& g, seriestest::Raw& raw)
{
    GhostRun run;
    CExposureSeries s;
    for (size_t i = 0; i < frames.size(); ++i)
        s.AddExposure(seriestest::MakeExposure(frames[i], w, h, QString("/ghost/f%1.tif").arg(i)));
    s.UpdateMaster();
    s.m_sKernelName = "MP_calcPixelFastHDRdistance";
    s.m_afParams[0][0] = 0.1f;
    s.m_afParams[1][0] = 0.5f;
    s.m_afParams[3][0] = 0.5f;
    s.m_afParams[4][0] = 0.3f;
    raw.local = g.local;
    raw.method = g.method;
    if (g.deghost)
        s.CalcDeGhostWeights(g.strength);
    if (!s.HDR(true))
        return run;
    run.width = int(s.m_uiWidthPrev);
    run.height = int(s.m_uiHeightPrev);
    const size_t n = size_t(run.width) * size_t(run.height);
    run.merged.assign(s.m_pusBufferPrev, s.m_pusBufferPrev + n * 3);
    for (int i = 0; i < s.m_vExposures.size(); ++i) {
        const CExposure* e = s.m_vExposures[i];
        if (e->m_bMaster)
            run.master = i;
        run.maps.emplace_back(e->m_psMWeightPrev, e->m_psMWeightPrev + n);
    }
    return run;
}

inline size_t MarkedArea(const GhostRun& r)
{
    return fixtures::markedArea(r.maps, size_t(r.width) * size_t(r.height));
}

}  // namespace ghosttest
