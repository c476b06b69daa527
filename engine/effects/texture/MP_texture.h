// What the relief, toning, fog and bokeh drivers share: the texture slot of a
// "Typ" slider, the checked fetch of a slot (pointer, pixel size, minimum
// size), the colour adjustment of a texture colour in the HSV model and the
// luminance mask lookup.
#pragma once

#include <cstdint>

#include "effects/frame/MP_effect_frame.h"

// The slot of a "Typ" slider over first..last: first + trunc((last - first) *
// fraction + 0.05), the fraction held to 0..1, so the last slot is reached
// at 1 and never passed.
inline int MP_texSlot(int first, int last, float fraction)
{
    const int k = MP_fxSatInt((float)(last - first) * MP_fxFraction(fraction) + 0.05f);
    return first + (k > last - first ? last - first : k);
}

// A texture slot as a driver reads it.
struct MP_TexSlot {
    void* pixels = nullptr;
    int width = 0;
    int height = 0;
};

// Reads slot `slot`: true when it holds pixels of `itemSize` bytes (3: 8-bit
// RGB, 6: 16-bit RGB) and at least minWidth x minHeight of them.
bool MP_texFetch(int slot, int itemSize, int minWidth, int minHeight, MP_TexSlot& out);

// Whether slot `slot` holds no pixels at all.
bool MP_texEmpty(int slot);

// The colour adjustment of a texture colour t (0..1 each): hue and
// saturation in the HSV model, the saturation moved by `saturationOffset`
// and held to 0.001..1; with `shiftHue` the hue is turned by `hueTurns` of a
// full turn and the value held to 0..1, without it hue and value are kept.
MP_float3 MP_texAdjustColour(MP_float3 t, float saturationOffset, bool shiftHue, float hueTurns);

// The weighted luminance of a colour (0..1 each) with the block's weights.
inline float MP_texLuminance(const MP_Params* p, MP_float3 s) { return p->lumr * s.x + p->lumg * s.y + p->lumb * s.z; }

// The mask weight of luminance y from a 65,536-entry table: the entry at the
// truncation of y * 65535 taken as an unsigned 16-bit number.
inline float MP_texMask(const float* table, float y) { return table[MP_fxLevel(y * 65535.0f)]; }

// A copy of the block's row `row` (256 values).
struct MP_TexRow {
    float v[MP_MAX_PARAMETERSETS];
};
