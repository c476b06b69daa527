// What the overlay drivers (vignette and projection, motifs, flags and film
// frames, light overlays, bubbles and snow, dust) share: the slot a "Typ"
// slider picks, the checked texture of a slot, the texture-bound control
// readers and the per-pixel light blend of the light overlays.
//
// A texture is read only after its pointer, bytes per texel and size have
// been checked against what the effect needs; a slot that is empty or holds a
// texture of another depth or a smaller size counts as missing.
#pragma once

#include <cmath>
#include <cstdint>

#include "blocks/MP_interpol.h"
#include "core/MP_math.h"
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
// shift sg; a black canvas pixel stays black. Inline: the light passes call
// it for every pixel.
[[gnu::always_inline]] inline MP_float3 MP_ovRecolour(MP_float3 c, float h, float sg)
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

// One channel of the light blend: source s, canvas light kc = k x c, mask m,
// power curve value T of s.
inline float MP_ovLightChannel(float s, float kc, float m, float T)
{
    const float x = s * (1.0f - m) + m * ((1.0f - kc) * s + kc * T + kc);
    return x > 1.0f ? 1.0f : x;
}
