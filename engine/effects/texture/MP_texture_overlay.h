// What the overlay drivers (vignette and projection, motifs, flags and film
// frames, light overlays, bubbles and snow, dust) share: the slot a "Typ"
// slider picks, the checked texture of a slot, the texture-bound control
// readers and the per-pixel light blend of the light overlays.
//
// A texture is read only after its pointer, bytes per texel and size have
// been checked against what the effect needs; a slot that is empty or holds a
// texture of another depth or a smaller size counts as missing.
#pragma once

#include <cstdint>

#include "blocks/MP_interpol.h"
#include "effects/frame/MP_effect_frame.h"

// The slot of a "Typ" slider over first..last: first + trunc((last - first)
// x p + 0.05), the fraction held to 0..1 so it never names a slot beyond last.
inline int MP_ovSlot(int first, int last, float p)
{
    return first + (int)((float)(last - first) * MP_fxFraction(p) + 0.05f);
}

struct MP_OvTexture {
    const void* pixels = nullptr;
    int width = 0;
    int height = 0;
    const uint8_t* bytes() const { return static_cast<const uint8_t*>(pixels); }
    const uint16_t* words() const { return static_cast<const uint16_t*>(pixels); }
};

// The texture of `slot` when it holds `itemSize` bytes per texel (3: 8-bit
// RGB, 6: 16-bit RGB) and at least minWidth x minHeight texels; false (and an
// empty record) otherwise.
bool MP_ovTexture(int slot, int itemSize, int minWidth, int minHeight, MP_OvTexture& out);

// A slider fraction held to 0..1 (non-finite as 0) and a position or colour
// value (non-finite as 0).
inline float MP_ovFraction(const MP_Params* p, int row, int k = 0) { return MP_fxFraction(p->p[row][k]); }
inline float MP_ovValue(const MP_Params* p, int row, int k) { return MP_fxSlider(p->p[row][k]); }

// Whether the driver's arguments describe a picture it can work on.
inline bool MP_ovArgsValid(unsigned int width, unsigned int height, const void* source, const void* destination,
                           const MP_Params* params)
{
    return source && destination && params && width > 0 && height > 0 && width <= 0x7FFFFFFFu &&
           height <= 0x7FFFFFFFu;
}

// ---- light blend of the light overlays -----------------------------------------------------------------

// The canvas colour turned by the hue shift h (turns) and the saturation
// shift sg; a black canvas pixel stays black.
MP_float3 MP_ovRecolour(MP_float3 c, float h, float sg);

// One channel of the light blend: source s, canvas light kc = k x c, mask m,
// power curve value T of s.
inline float MP_ovLightChannel(float s, float kc, float m, float T)
{
    const float x = s * (1.0f - m) + m * ((1.0f - kc) * s + kc * T + kc);
    return x > 1.0f ? 1.0f : x;
}
