/*
 * Restores stencils to their starting values and converts a radius linearly to and from a slider
 * position.
 */
#include "stencildata.h"

#include <algorithm>
#include <cstring>

// The constructor runs this too, so a new stencil starts at the image centre, not at the 0.0 of
// the member initialisers.
void SStencilData::Reset()
{
    findbestmatch = true;
    radius = 0.025f;
    opacity = 1.0f;
    dstx = dsty = srcx = srcy = 0.5;
}

float SStencilData::RadiusRelToPercent(float r)
{
    const float c = std::clamp(r, fRADIUS_REL_MIN, fRADIUS_REL_MAX);
    // For example, 0.025 gives 0.016 / 0.041, about 0.39.
    return std::clamp((c - fRADIUS_REL_MIN) / fRADIUS_REL_SPAN, 0.0f, 1.0f);
}

float SStencilData::PercentToRadiusRel(float p)
{
    return std::clamp(std::clamp(p, 0.0f, 1.0f) * fRADIUS_REL_SPAN + fRADIUS_REL_MIN, fRADIUS_REL_MIN,
                      fRADIUS_REL_MAX);
}

void SStencilRawData::Reset()
{
    count = 0;
    std::memset(dstX, 0, sizeof(dstX));
    std::memset(dstY, 0, sizeof(dstY));
    std::memset(srcX, 0, sizeof(srcX));
    std::memset(srcY, 0, sizeof(srcY));
    std::memset(radius, 0, sizeof(radius));
}
