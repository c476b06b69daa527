/*
 * Fetches a slot's pixel pointer and size from the UI's texture table, without copying pixels.
 */
#include "effects/texture/MP_texture_overlay.h"

#include <cmath>

#include "core/MP_calc.h"

bool MP_ovTexture(int slot, int itemSize, int minWidth, int minHeight, MP_OvTexture& out)
{
    // Cleared first so that a failed lookup leaves no earlier texture behind.
    out = MP_OvTexture{};
    if (slot < 0 || slot >= MP_MAX_TEXTURES)
        return false;
    const void* px = MP_UI_GetTexturePointer(slot);
    const int w = MP_UI_GetTextureSizeX(slot), h = MP_UI_GetTextureSizeY(slot);
    // The tests against 1 still reject empty sizes when a caller's minimums are 0.
    if (!px || MP_UI_GetTextureItemsize(slot) != itemSize || w < minWidth || h < minHeight || w < 1 || h < 1)
        return false;
    out.pixels = px;
    out.width = w;
    out.height = h;
    return true;
}
