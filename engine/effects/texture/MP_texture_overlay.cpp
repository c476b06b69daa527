#include "effects/texture/MP_texture_overlay.h"

#include <cmath>

#include "core/MP_calc.h"

bool MP_ovTexture(int slot, int itemSize, int minWidth, int minHeight, MP_OvTexture& out)
{
    out = MP_OvTexture{};
    if (slot < 0 || slot >= MP_MAX_TEXTURES)
        return false;
    const void* px = MP_UI_GetTexturePointer(slot);
    const int w = MP_UI_GetTextureSizeX(slot), h = MP_UI_GetTextureSizeY(slot);
    if (!px || MP_UI_GetTextureItemsize(slot) != itemSize || w < minWidth || h < minHeight || w < 1 || h < 1)
        return false;
    out.pixels = px;
    out.width = w;
    out.height = h;
    return true;
}

MP_float3 MP_ovRecolour(MP_float3 c, float h, float sg)
{
    if (!(c.x > 0.0f || c.y > 0.0f || c.z > 0.0f))
        return c;
    const float V = MP_max(MP_max(c.x, c.y), c.z);
    float D = V - MP_min(MP_min(c.x, c.y), c.z);
    if (!(D > 0.0f))
        D = 0.001f;
    float S = 0.0f, Hd = 0.0f;
    if (V != 0.0f) {
        S = D / V;
        float e;
        if (V == c.x)
            e = (c.y - c.z) / D;
        else if (V == c.y)
            e = (c.z - c.x) / D + 2.0f;
        else
            e = (c.x - c.y) / D + 4.0f;
        Hd = 60.0f * e;
        if (Hd < 0.0f)
            Hd += 360.0f;
    }
    float S2 = S + sg;
    S2 = S2 < 0.001f ? 0.001f : (S2 > 1.0f ? 1.0f : S2);
    float H2 = Hd + 360.0f * h;
    if (H2 < 0.0f)
        H2 += 360.0f;
    if (H2 >= 360.0f)
        H2 -= 360.0f;
    const float hs = H2 / 60.0f;
    const float fi = std::floor(hs);
    const int i = (int)fi;
    const float f = hs - fi;
    const float p = V * (1.0f - S2), q = V * (1.0f - S2 * f), t = V * (1.0f - S2 * (1.0f - f));
    MP_float3 r;
    switch (i) {
    case 0: r = {V, t, p}; break;
    case 1: r = {q, V, p}; break;
    case 2: r = {p, V, t}; break;
    case 3: r = {p, q, V}; break;
    case 4: r = {t, p, V}; break;
    default: r = {V, p, q}; break;
    }
    if (sg > 0.0f) {
        const float a = (c.x + c.y + c.z) * 0.33333f;
        return MP_float3{r.x * (1.0f - a) + c.x * a, r.y * (1.0f - a) + c.y * a, r.z * (1.0f - a) + c.z * a};
    }
    return r;
}
