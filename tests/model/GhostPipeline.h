// The de-ghosting pipeline of a series on a generated bracket: build the
// series, optionally run the automatic de-ghosting, merge, and read back the
// merged preview and the exposures' preview manual maps; plus the figures the
// noise and motion checks compare (changed pixels, marked area, differences
// inside and outside the object's paths).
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

// A map value at or below this lowers the exposure's weight by at least half
// of the brush's full depth: the area the merge takes from elsewhere.
constexpr int16_t kMarkedBelow = -16384;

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

// Fraction of pixels in which some channel differs by more than `steps` / 255.
inline double ChangedFraction(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b, int steps)
{
    if (a.size() != b.size() || a.empty())
        return 1.0;
    size_t changed = 0;
    for (size_t i = 0; i < a.size(); i += 3) {
        int d = 0;
        for (int c = 0; c < 3; ++c)
            d = std::max(d, std::abs(int(a[i + c]) - int(b[i + c])));
        changed += d > steps * 257 ? 1 : 0;
    }
    return double(changed) / double(a.size() / 3);
}

// Pixels in which some exposure's weight is lowered by at least half.
inline size_t MarkedArea(const GhostRun& r)
{
    size_t marked = 0;
    const size_t n = size_t(r.width) * size_t(r.height);
    for (size_t i = 0; i < n; ++i) {
        bool m = false;
        for (const auto& map : r.maps)
            m = m || map[i] <= kMarkedBelow;
        marked += m ? 1 : 0;
    }
    return marked;
}

// Mean absolute channel difference in 1/255 steps over the pixels where
// `mask` equals `inside`.
inline double MeanDifference(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b,
                             const std::vector<uint8_t>& mask, uint8_t inside)
{
    double sum = 0.0;
    size_t count = 0;
    for (size_t i = 0; i < mask.size() && i * 3 + 2 < a.size() && i * 3 + 2 < b.size(); ++i) {
        if (mask[i] != inside)
            continue;
        for (int c = 0; c < 3; ++c)
            sum += std::abs(int(a[i * 3 + c]) - int(b[i * 3 + c]));
        count += 3;
    }
    return count ? sum / double(count) / 257.0 : 0.0;
}

}  // namespace ghosttest
