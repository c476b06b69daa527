/*
 * Checks texture slots for the texture drivers and recolours single texture colours. Both slot
 * functions ask the MP_UI_ getters anew on every call and keep no state. The colour function is
 * pure arithmetic: RGB to hue, saturation and value, the adjustments, then back to RGB.
 */
#include "effects/texture/MP_texture.h"

#include <cmath>

#include "core/MP_calc.h"

bool MP_texFetch(int slot, int itemSize, int minWidth, int minHeight, MP_TexSlot& out)
{
    // Reset first, so every failed fetch leaves a null pointer and zero sizes.
    out = MP_TexSlot{};
    if (slot < 0 || slot >= MP_MAX_TEXTURES)
        return false;
    void* pixels = MP_UI_GetTexturePointer(slot);
    const int w = MP_UI_GetTextureSizeX(slot), h = MP_UI_GetTextureSizeY(slot);
    // The tests against 1 still reject an empty texture when a caller passes a minimum of 0.
    if (!pixels || w < minWidth || h < minHeight || w < 1 || h < 1 || MP_UI_GetTextureItemsize(slot) != itemSize)
        return false;
    out.pixels = pixels;
    out.width = w;
    out.height = h;
    return true;
}

bool MP_texEmpty(int slot)
{
    if (slot < 0 || slot >= MP_MAX_TEXTURES)
        return true;
    return MP_UI_GetTexturePointer(slot) == nullptr || MP_UI_GetTextureSizeX(slot) < 1 ||
           MP_UI_GetTextureSizeY(slot) < 1;
}

MP_float3 MP_texAdjustColour(MP_float3 t, float saturationOffset, bool shiftHue, float hueTurns)
{
    const float r = t.x, g = t.y, b = t.z;
    float V = r > g ? r : g;
    V = V > b ? V : b;
    float mn = r < g ? r : g;
    mn = mn < b ? mn : b;
    float delta = V - mn;
    if (!(delta > 0.0f))
        delta = 0.001f;
    float h = 0.0f, S = 0.0f;
    if (V != 0.0f) {
        S = delta / V;
        if (r == V)
            h = 60.0f * ((g - b) / delta);
        else if (g == V)
            h = 60.0f * ((b - r) / delta + 2.0f);
        else
            h = 60.0f * ((r - g) / delta + 4.0f);
        if (h < 0.0f)
            h += 360.0f;
    } else {
        V = 0.0f;
    }
    if (shiftHue)
        V = V < 0.0f ? 0.0f : (V > 1.0f ? 1.0f : V);
    float s2 = S + saturationOffset;
    s2 = s2 > 1.0f ? 1.0f : s2;
    s2 = s2 < 0.001f ? 0.001f : s2;
    // NaN passes both comparisons above unchanged, so it is caught separately.
    if (!(s2 == s2))
        s2 = 0.001f;
    if (shiftHue) {
        h += 360.0f * hueTurns;
        // One correction suffices for shifts within a turn: 300 degrees plus 0.25 turns gives 390,
        // then 30.
        if (h < 0.0f)
            h += 360.0f;
        if (h >= 360.0f)
            h -= 360.0f;
        // A shift beyond a whole turn (a damaged block) is folded back too.
        if (!(h >= 0.0f && h < 360.0f))
            h = h == h ? h - 360.0f * std::floor(h / 360.0f) : 0.0f;
        if (!(h >= 0.0f && h < 360.0f))
            h = 0.0f;
    }
    // Example: (0.2, 0.6, 0.4) has hue 150, so sector 2 with f 0.5; p = 0.2 and u = 0.4 restore
    // the colour.
    const float hs = h / 60.0f;
    int i = (int)std::floor(hs);
    const float f = hs - (float)i;
    const float p = V * (1.0f - s2), q = V * (1.0f - s2 * f), u = V * (1.0f - s2 * (1.0f - f));
    if (i < 0)
        i = 0;
    switch (i) {
    case 0: return MP_float3{V, u, p};
    case 1: return MP_float3{q, V, p};
    case 2: return MP_float3{p, V, u};
    case 3: return MP_float3{p, q, V};
    case 4: return MP_float3{u, p, V};
    default: return MP_float3{V, p, q};
    }
}
