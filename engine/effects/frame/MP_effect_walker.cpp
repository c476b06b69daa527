#include "effects/frame/MP_effect_walker.h"

#include "core/MP_calc.h"
#include "tonemap/MP_calc_tm.h"

MP_Walk MP_WalkSetup(int width, int height, int radius, int step, bool panorama, const MP_Params* params)
{
    MP_Walk s;
    s.width = width;
    s.height = height;
    s.radius = radius < 0 ? 0 : (radius > 500 ? 500 : radius);
    s.step = step < 1 ? 1 : step;
    s.panorama = panorama;
    s.lx = params ? params->lx : nullptr;
    // The zones come from the rows the walk can reach, not from a stored
    // maximum that may belong to another radius.
    int widest = 0;
    for (int ky = -s.radius; ky <= s.radius; ++ky) {
        const int hw = MP_WalkHalfWidth(s, ky);
        if (hw > widest)
            widest = hw;
    }
    s.widest = widest;
    return s;
}

float MP_WalkGaussScale(int radius)
{
    if (radius < 1)
        return 32767.5f;
    const float r = (float)radius;
    return 65535.0f / (r * (r + r));
}

void MP_WalkKernelWeights(int radius, float scale, int cols)
{
    // The tone-mapping unit's band pass: rows -R..R cut into n bands, every
    // row written once, columns out to `cols`.
    MP_calcPixelTMkernelexptable(radius, scale, cols);
}
