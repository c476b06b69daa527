/*
 * Computes texture overlay effects one pixel at a time. An effect picks a texture slot from a
 * slider, builds its colour from texture and source, and lays it over the source through a Frame,
 * which holds the blend mode, opacity and geometry mask. Light effects, particles and dust first
 * draw into a buffer of their own and blend that afterwards. They share the library's random
 * generator and reseed it on entry where they use it, so the number and order of the draws are
 * part of the result.
 */
#include "TextureOverlayReference.h"

#include <cmath>
#include <cstring>

#include "blocks/MP_calc_blur.h"
#include "blocks/MP_calc_rotate.h"
#include "blocks/MP_calc_spline.h"
#include "blocks/MP_interpol.h"
#include "core/MP_calccl.h"
#include "core/MP_settings.h"

namespace ovref {

namespace {

// One 16-bit code as a fraction of full scale, 1 / 65535.
constexpr float kUnit = 1.5259022e-05f;

float frac(float v)
{
    // Infinity minus itself is NaN, so the second test catches infinities as the first catches
    // NaN; both become 0.
    if (!(v == v) || v - v != 0.0f) return 0.0f;
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}
// Like frac for values that may leave 0..1, such as positions: non-finite input becomes 0, the
// rest passes unclamped.
float val(float v) { return (v == v && v - v == 0.0f) ? v : 0.0f; }
// The added 0.05 keeps rounding error from dropping a slider to the slot below. For 240 to 260, p
// = 0.5 gives 10.05 and slot 250, p = 1 gives 260.
int slotOf(int first, int last, float p) { return first + (int)((float)(last - first) * frac(p) + 0.05f); }

MP_float3 load(const uint16_t* px) { return {px[0] * kUnit, px[1] * kUnit, px[2] * kUnit}; }
// Truncates and does not clamp, so c must already lie in 0..1. Use stClamp for a colour that can
// leave that range; it also stores NaN as 0.
uint16_t st(float c) { return (uint16_t)(int)(65535.0f * c); }
uint16_t stClamp(float c)
{
    if (c > 1.0f) return 65535;
    if (!(c >= 0.0f)) return 0;
    return (uint16_t)(int)(65535.0f * c);
}
// Converting a float outside the int range is undefined, so it saturates. 2147483520 is the
// largest float below 2^31; NaN gives 0.
int satInt(float x)
{
    if (!(x == x)) return 0;
    if (x >= 2147483520.0f) return 2147483647;
    if (x <= -2147483648.0f) return -2147483647 - 1;
    return (int)x;
}

struct Tex {
    const void* px = nullptr;
    int w = 0, h = 0;
};
// Fetches a texture and tells whether it can be used. item is the bytes per pixel: 3 for the
// textures read as 8-bit RGB, 6 for those read as 16-bit RGB. t is filled even on failure, so
// callers must test the result first.
bool texOf(int slot, int item, int minW, int minH, Tex& t)
{
    t.px = MP_UI_GetTexturePointer(slot);
    t.w = MP_UI_GetTextureSizeX(slot);
    t.h = MP_UI_GetTextureSizeY(slot);
    return t.px && MP_UI_GetTextureItemsize(slot) == item && t.w >= minW && t.h >= minH && t.w > 0 && t.h > 0;
}

// The frame around one effect: full or reduced by the blend row and the
// prepared geometry row of `p`.
struct Frame {
    // A private copy, because preparing the geometry writes into the parameters. Code that needs
    // prepared values must read them from here.
    MP_Params p;
    int geometryRow, mode;
    float opacity;
    bool full;
    int w, h;
    Frame(const MP_Params& p0, int blendRow, int geometryRow_, int w_, int h_) : p(p0), geometryRow(geometryRow_), w(w_), h(h_)
    {
        // Must run before geometry_needed is read below and before mask is called.
        MP_calcPrepareGeometry(w, h, geometryRow, &p);
        mode = (int)val(p.p[blendRow][0]);
        opacity = val(p.p[blendRow][1]) * 0.01f;
        // The reduced pass is taken only with mode 0, opacity of at least 100 percent and no
        // geometry. It skips mask and layer blending and stores the effect colour clamped.
        full = mode > 0 || opacity < 1.0f || p.geometry_needed != 0;
    }
    float mask(int x, int y)
    {
        return p.geometry_needed ? MP_calcGeometryMethodOpacity(x, y, w, h, geometryRow, &p) : 1.0f;
    }
    // The full-pass pixel: geometry mask a, effect colour e over c0.
    void tail(uint16_t* o, MP_float3 c0, float a, MP_float3 e, int m, float op)
    {
        // The layer blend comes first and the mask then fades its result back to c0, so the mask
        // also limits the blend mode. st does not clamp, so the blended colour must stay in 0..1.
        MP_float3 r = MP_calcLayerMethodOpacity(m, c0, e, op);
        r = MP_calcGeometryMethodBlend(c0, r, a);
        o[0] = st(r.x), o[1] = st(r.y), o[2] = st(r.z);
    }
};

// Runs a per-pixel effect through the frame. effect(x, y, s) gets the source colour in 0..1 and
// returns the colour to lay over it; it is not called where the mask is 0.
template <class Effect>
void simple(const Image& src, Image& out, Frame& fr, Effect&& effect)
{
    for (int y = 0; y < fr.h; ++y)
        for (int x = 0; x < fr.w; ++x) {
            const size_t i = ((size_t)y * fr.w + x) * 3;
            const MP_float3 s = load(&src[i]);
            if (fr.full) {
                const float a = fr.mask(x, y);
                if (!(a > 0.0f)) {
                    // The source goes through load and st here instead of being copied, so the
                    // truncation of that round trip applies to masked pixels too.
                    out[i] = st(s.x), out[i + 1] = st(s.y), out[i + 2] = st(s.z);
                    continue;
                }
                fr.tail(&out[i], s, a, effect(x, y, s), fr.mode, fr.opacity);
            } else {
                const MP_float3 e = effect(x, y, s);
                out[i] = stClamp(e.x), out[i + 1] = stClamp(e.y), out[i + 2] = stClamp(e.z);
            }
        }
}

float c01(float c) { return c < 0.0f ? 0.0f : (c > 1.0f ? 1.0f : c); }

}  // namespace

// Multiplies the picture by a factor read from the green channel of an 8-bit texture, with a
// centre that can be moved and a falloff that can be bent. Returns -1 with the source unchanged if
// the texture does not fit.
Result vignette(const Image& src, int w, int h, const MP_Params& p)
{
    Result r{src, 0};
    Tex t;
    if (!texOf(slotOf(240, 260, p.p[0][0]), 3, 2, 2, t)) return {src, -1};
    // The strength v runs from -2 to 2, so the middle of the slider leaves the picture as it is;
    // the exponent q runs from 1 to 2.
    const float v = 4.0f * frac(p.p[1][0]) - 2.0f, q = 1.0f + frac(p.p[2][0]);
    const float px = val(p.p[3][0]), py = val(p.p[3][1]);
    std::vector<float> table(65536);
    for (int k = 0; k < 65536; ++k) table[k] = std::pow((float)k / 65535.0f, q);
    Frame fr(p, 4, 5, w, h);
    auto factor = [&](int x, int y) {
        const float ny = 2.0f * ((float)y / (float)h - 0.5f);
        // The power acts on the distance from the centre and the sign is put back, so the bend is
        // symmetric.
        const float wy = (ny < 0.0f ? -1.0f : 1.0f) * std::pow(std::fabs(ny), q);
        const float nx = 2.0f * ((float)x / (float)w - 0.5f);
        // The horizontal axis takes its power from the table, at 16-bit steps, while the vertical
        // one calls pow directly. At x = 0 nx is -1 and the index is 65535, the last entry.
        const float wx = (nx < 0.0f ? -1.0f : 1.0f) * table[(uint16_t)(int)(std::fabs(nx) * 65535.0f)];
        // The picture sees three quarters of the texture and px slides that window: px = 0.5
        // centres it, 0 shows 0.25 to 1 and 1 shows 0 to 0.75.
        const float tx = ((wx * 0.5f + 0.5f) * 0.75f + 0.25f * (1.0f - px)) * (float)t.w;
        const float ty = ((wy * 0.5f + 0.5f) * 0.75f + 0.25f * (1.0f - py)) * (float)t.h;
        const float g = (float)MP_tex2D8intBilinearGreenToInt(t.w, t.h, (const uint8_t*)t.px, tx, ty) / 65535.0f;
        // A white texel gives 1 and changes nothing; a black one gives 1 - v, so v = -2 triples
        // the light and v = 2 goes negative, which is cut to black.
        return 1.0f + v * (g - 1.0f);
    };
    if (fr.full) {
        simple(src, r.image, fr, [&](int x, int y, MP_float3 s) {
            const float f = factor(x, y);
            return MP_float3{c01(s.x * f), c01(s.y * f), c01(s.z * f)};
        });
    } else {
        // The reduced pass multiplies the 16-bit codes themselves and does not go through load, so
        // its rounding differs from the full pass. It is kept apart from simple for that.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float f = factor(x, y);
                for (int c = 0; c < 3; ++c) {
                    const size_t i = ((size_t)y * w + x) * 3 + c;
                    const float m = (float)src[i] * f;
                    r.image[i] = m > 0.0f ? (m >= 65535.0f ? 65535 : (uint16_t)(int)m) : 0;
                }
            }
    }
    return r;
}

// Shows the picture as if thrown onto a surface: the texture's green channel bends the lookup and
// dims the result, its red channel is the surface's own brightness.
Result projection(const Image& src, int w, int h, const MP_Params& p)
{
    Result r{src, 0};
    Tex t;
    if (!texOf(slotOf(340, 345, p.p[0][0]), 3, 2, 2, t)) return {src, -1};
    // a, the share of the picture against the surface, runs from 0.1 to 0.9. o shrinks the lookup
    // further: slider 0 gives about 0.68, slider 1 gives 0.
    const float a = 0.8f * frac(p.p[1][0]) + 0.1f, o = 1.0f - std::sqrt(0.1f + 0.9f * frac(p.p[2][0]));
    const bool mirror = frac(p.p[3][0]) > 0.5f;
    Frame fr(p, 4, 5, w, h);
    simple(src, r.image, fr, [&](int x, int y, MP_float3) {
        const float U = (float)x / (float)w, V = (float)y / (float)h;
        const MP_float2 tt = MP_tex2D8intBilinearRG(t.w, t.h, (const uint8_t*)t.px, U * t.w, V * t.h);
        // With o = 0, z = 0 gives k = 1 and the whole picture; z = 1 gives k = 0.5, so u covers
        // only 0.25 to 0.75 and the centre appears twice as large.
        const float z = tt.y, k = 1.0f / (z + 1.0f + o);
        float u = (U - 0.5f) * k + 0.5f, vv = (V - 0.5f) * k + 0.5f;
        // Flipping both axes is a half turn, not a mirror image.
        if (mirror) u = 1.0f - u, vv = 1.0f - vv;
        MP_float3 P{0, 0, 0};
        // Lookups outside the picture stay black. With mirror and k = 1 this meets the column U =
        // 0, whose u becomes exactly 1.
        if (u >= 0.0f && u < 1.0f && vv >= 0.0f && vv < 1.0f) P = MP_tex2D16intBilinear(w, h, src.data(), u * w, vv * h);
        const float d = (1.0f - z) * 0.5f + 0.5f;
        return MP_float3{(P.x * a + (1.0f - a) * tt.x) * d, (P.y * a + (1.0f - a) * tt.x) * d,
                         (P.z * a + (1.0f - a) * tt.x) * d};
    });
    return r;
}

// Lays a texture over the whole picture. Kinds 0 and 1 keep the texture's proportions and centre
// it, kinds 2 and 3 stretch it to the frame; kind 2 fades towards the texture's colour, the others
// multiply by it.
Result motif(int kind, const Image& src, int w, int h, const MP_Params& p)
{
    static const int ranges[4][2] = {{480, 497}, {420, 429}, {360, 391}, {300, 329}};
    Result r{src, 0};
    Tex t;
    if (!texOf(slotOf(ranges[kind][0], ranges[kind][1], p.p[0][0]), 3, 2, 2, t)) return {src, -1};
    const float c = frac(p.p[1][0]);
    const float A = (float)w / h, B = (float)t.w / t.h;
    // The texture fills the picture and its excess is cropped. A 3:2 picture with a square texture
    // has A = 1.5, B = 1, so mx = 1 and my = 0.667: full width, the middle two thirds of the
    // height.
    const float mx = A >= B ? 1.0f : A / B, my = A >= B ? B / A : 1.0f;
    const uint8_t* tp = (const uint8_t*)t.px;
    Frame fr(p, 2, 3, w, h);
    simple(src, r.image, fr, [&](int x, int y, MP_float3 s) {
        MP_float3 tt;
        if (kind < 2)
            tt = MP_tex2D8intBilinearSeemless(t.w, t.h, tp, (((float)x / w - 0.5f) * mx + 0.5f) * t.w,
                                              (((float)y / h - 0.5f) * my + 0.5f) * t.h);
        else if (kind == 2)
            tt = MP_tex2D8intBilinearSeemless(t.w, t.h, tp, (float)x * 1.0f * t.w / w, (float)y * 1.0f * t.h / h);
        else
            tt = MP_tex2D8intBilinear(t.w, t.h, tp, (float)x * t.w / w, (float)y * t.h / h);
        if (kind == 2) return MP_float3{tt.x * c + s.x * (1 - c), tt.y * c + s.y * (1 - c), tt.z * c + s.z * (1 - c)};
        return MP_float3{s.x * tt.x * c + s.x * (1 - c), s.y * tt.y * c + s.y * (1 - c), s.z * tt.z * c + s.z * (1 - c)};
    });
    return r;
}

namespace {

// Shifts hue and saturation by way of HSV. hshift is in full turns, sg is added to the saturation.
// Pure red with hshift 1/3 and sg 0 has V = 1, S = 1 and hue 120, so i = 2 picks {pp, V, tt} = {0,
// 1, 0}, green.
MP_float3 recolour(MP_float3 c, float hshift, float sg)
{
    if (!(c.x > 0 || c.y > 0 || c.z > 0)) return c;
    const float V = std::fmax(std::fmax(c.x, c.y), c.z);
    float D = V - std::fmin(std::fmin(c.x, c.y), c.z);
    // Greys have no spread; this small value avoids dividing by 0 and gives them hue 0, so a
    // raised saturation tints them from the shifted red.
    if (!(D > 0)) D = 0.001f;
    float S = 0, Hd = 0;
    if (V != 0) {
        S = D / V;
        const float e = V == c.x ? (c.y - c.z) / D : (V == c.y ? (c.z - c.x) / D + 2.0f : (c.x - c.y) / D + 4.0f);
        Hd = 60.0f * e;
        if (Hd < 0) Hd += 360.0f;
    }
    const float S2 = std::fmin(1.0f, std::fmax(0.001f, S + sg));
    // Callers pass at most half a turn either way, so one wrap in each direction is enough.
    float H2 = Hd + 360.0f * hshift;
    if (H2 < 0) H2 += 360.0f;
    if (H2 >= 360.0f) H2 -= 360.0f;
    const int i = (int)std::floor(H2 / 60.0f);
    const float f = H2 / 60.0f - std::floor(H2 / 60.0f);
    const float pp = V * (1 - S2), q = V * (1 - S2 * f), tt = V * (1 - S2 * (1 - f));
    const MP_float3 tab[6] = {{V, tt, pp}, {q, V, pp}, {pp, V, tt}, {pp, q, V}, {tt, pp, V}, {V, pp, q}};
    const MP_float3 rgb = tab[i < 0 ? 0 : (i > 5 ? 5 : i)];
    // A raised saturation is mixed back with the original by mean brightness, so near-white cores
    // of a light keep their colour while the dim parts take the full effect.
    if (sg > 0) {
        const float a = (c.x + c.y + c.z) * 0.33333f;
        return {rgb.x * (1 - a) + c.x * a, rgb.y * (1 - a) + c.y * a, rgb.z * (1 - a) + c.z * a};
    }
    return rgb;
}

}  // namespace

// Draws a light texture, turned and scaled, onto a black canvas and then lights the source with
// it. Member 4 adds the canvas once and returns early. The others recolour it and run several
// passes, with the canvas blurred in between for the glow. Parameter rows change their meaning
// with the member.
Result light(int member, const Image& src, int w, int h, const MP_Params& p0)
{
    static const int ranges[5][2] = {{680, 689}, {630, 639}, {600, 611}, {720, 737}, {760, 767}};
    Tex t;
    if (!texOf(slotOf(ranges[member][0], ranges[member][1], p0.p[0][0]), 3, 2, 2, t)) return {src, -1};
    const int tw = t.w, th = t.h;
    const uint8_t* t8 = (const uint8_t*)t.px;
    const bool spot = member == 4;
    const int blendRow = spot ? 7 : 8, geometryRow = spot ? 8 : 9;
    const float a = frac(p0.p[2][0]);
    Image canvas((size_t)w * h * 3, 0);
    // Stretches an sw x sh texture over the rectangle L..R, T..B, clipped to the picture. The
    // differences are taken in 64 bits because the edges may be saturated at the int limits.
    // Points on or beyond the outermost texels are left out, so the canvas stays black there.
    auto fitDraw = [&](int L, int R, int T, int B, int sw, int sh, auto&& sample) {
        if (B <= T || R <= L) return;
        for (int y = std::max(0, std::min(T, h)); y < std::max(0, std::min(B, h)); ++y) {
            const float v = (float)((int64_t)y - T) / (float)((int64_t)B - T) * sh;
            if (!(v > 0 && v < sh - 1)) continue;
            for (int x = std::max(0, std::min(L, w)); x < std::max(0, std::min(R, w)); ++x) {
                const float u = (float)((int64_t)x - L) * ((float)sw / (float)((int64_t)R - L));
                if (u > 0 && u < sw - 1) sample(x, y, u, v);
            }
        }
    };
    float k = frac(p0.p[3][0]), hs = 0, sg = 0;
    std::vector<float> power(65536), maskT(65536, 1.0f);
    if (spot) {
        const float P = 1.0f + 2.0f * frac(p0.p[4][0]);
        std::vector<int> it(65536);
        // The exponent of 1 to 3 darkens faint texels more than bright ones, which tightens the
        // spot.
        for (int i = 0; i < 65536; ++i) it[i] = (int)(std::pow((float)i / 65535.0f, P) * 65535.0f);
        Image sc((size_t)1174 * 1174 * 3, 0);
        for (int j = 0; j < th; ++j)
            for (int i = 0; i < tw; ++i) {
                // The texture's last column and row land on 1098 of the 1174-pixel square, so it
                // sits off the centre and the turn below swings it around. Texels that fall
                // outside are dropped.
                const int X = 1099 - tw + i, Y = 1099 - th + j;
                if (X < 0 || Y < 0 || X >= 1174 || Y >= 1174) continue;
                for (int c = 0; c < 3; ++c) sc[((size_t)Y * 1174 + X) * 3 + c] = (uint16_t)it[t8[((size_t)j * tw + i) * 3 + c] * 256];
            }
        MP_UI_RotateBuffer(1174, 1174, sc.data(), sc.data(), 0, 1.0f - (a + 0.125f), 0.5f, 0.0f, 0.5f, 0.5f);
        // The square's side is 0.01 to 3 times the longer picture side; 587 is half of 1174, so
        // the rectangle is centred on the position.
        const float f = (float)std::max(w, h) * (0.01f + 2.99f * frac(p0.p[1][0])) / 1174.0f;
        const float px = val(p0.p[5][0]), py = val(p0.p[5][1]);
        fitDraw(satInt(w * px - 587.0f * f), satInt(w * px + 587.0f * f), satInt(h * py - 587.0f * f),
                satInt(h * py + 587.0f * f), 1174, 1174, [&](int x, int y, float u, float v) {
                    uint16_t* o = &canvas[((size_t)y * w + x) * 3];
                    MP_tex2D16intBilinearToUShort(1174, 1174, sc.data(), o, o + 1, o + 2, u, v);
                });
        Frame fr(p0, blendRow, geometryRow, w, h);
        Result r{src, 0};
        const float col[3] = {val(p0.p[6][2]), val(p0.p[6][3]), val(p0.p[6][4])};
        simple(src, r.image, fr, [&](int x, int y, MP_float3 s) {
            const MP_float3 c = load(&canvas[((size_t)y * w + x) * 3]);
            // Light is added and capped at 1, which st in the full pass relies on.
            return MP_float3{std::fmin(1.0f, s.x + c.x * col[0] * k), std::fmin(1.0f, s.y + c.y * col[1] * k),
                             std::fmin(1.0f, s.z + c.z * col[2] * k)};
        });
        return r;
    }
    // The texture in 16 bits, turned.
    Image copy((size_t)tw * th * 3);
    // White becomes 255 x 256 = 65280, slightly below full scale.
    for (size_t i = 0; i < copy.size(); ++i) copy[i] = (uint16_t)(t8[i] * 256);
    const bool frameLike = member <= 1;
    MP_UI_RotateBuffer(tw, th, copy.data(), copy.data(), 0, frameLike ? 1.0f - (0.5f + a) : 1.0f - a, 0.5f, 0.0f, 0.5f, 0.5f);
    if (frameLike) {
        hs = frac(p0.p[5][0]) - 0.5f;
        sg = 2.0f * frac(p0.p[6][0]) - 1.0f;
    } else {
        hs = frac(p0.p[4][0]) - 0.5f;
        sg = 2.0f * frac(p0.p[5][0]) - 1.0f;
    }
    // This must come before P is formed: member 3 gets a stronger light and, through the larger k,
    // a steeper curve, up to 1 + 1.2 x 1.9 = 3.28.
    if (member == 3) k *= 1.9f;
    const float P = 1.0f + 1.2f * k;
    for (int i = 0; i < 65536; ++i) power[i] = std::pow((float)i * (1.0f / 65535.0f), P);
    // Member 3 has no mask because its row 7 holds the position. For the others that row holds the
    // six points of a spline over luminance.
    const bool useMask = member != 3;
    if (useMask) {
        const float* s = p0.p[7];
        MP_cubicSplineTable(0, 65536, maskT.data(), s[0], s[2], s[4], s[6], s[8], s[10], s[1], s[3], s[5], s[7], s[9], s[11]);
        // A spline value that is not finite becomes 0, which leaves pixels of that luminance
        // unlit.
        for (float& m : maskT)
            if (!std::isfinite(m)) m = 0.0f;
    }
    int L, R, T, B;
    if (frameLike) {
        // Frame-like members cover the picture, each axis stretched on its own. For w = 1000,
        // slider 0 gives L = 0, R = 1000 and slider 1 gives L = -250, R = 1250.
        const float s = 1.0f + 0.5f * frac(p0.p[1][0]);
        const float fx = (float)w * s / tw, fy = (float)h * s / th;
        L = (int)(-0.5f * tw * fx + 0.5f * w), R = (int)(0.5f * w + 0.5f * tw * fx);
        T = (int)(-0.5f * th * fy + 0.5f * h), B = (int)(0.5f * h + 0.5f * th * fy);
    } else {
        // One factor for both axes keeps the texture's proportions. Its width is 0.01 to 2 times
        // the longer side for member 2 and 0.01 to 0.3 times for member 3.
        const float f = (float)std::max(w, h) * (0.01f + (member == 2 ? 1.99f : 0.29f) * frac(p0.p[1][0])) / tw;
        const int pr = member == 2 ? 6 : 7;
        const float px = val(p0.p[pr][0]), py = val(p0.p[pr][1]);
        L = satInt(-0.5f * tw * f + w * px), R = satInt(w * px + 0.5f * tw * f);
        T = satInt(-0.5f * th * f + h * py), B = satInt(h * py + 0.5f * th * f);
    }
    auto put = [&](int x, int y, const Image& from, float u, float v) {
        uint16_t* o = &canvas[((size_t)y * w + x) * 3];
        MP_tex2D16intBilinearToUShort(tw, th, from.data(), o, o + 1, o + 2, u, v);
    };
    if (member == 0) {
        // Only the row test.
        if (B > T && R > L)
            for (int y = std::max(0, std::min(T, h)); y < std::max(0, std::min(B, h)); ++y) {
                const float v = (float)(y - T) / (float)(B - T) * th;
                if (!(v > 0 && v < th - 1)) continue;
                // Unlike in fitDraw, u = 0 is drawn, so with L = 0 the first column gets its
                // light.
                for (int x = std::max(0, std::min(L, w)); x < std::max(0, std::min(R, w)); ++x)
                    put(x, y, copy, (1.0f / (float)(R - L)) * tw * (float)(x - L), v);
            }
    } else if (member == 3) {
        // The slider steps through patterns: each step draws two numbers and reseeds from them, so
        // the jitter below depends on the exact count of steps.
        MP_UI_SetRandomSeed(0x12345678);
        const int K = (int)(1000.0f * frac(p0.p[6][0]));
        for (int i = 0; i < K; ++i) {
            const int ra = MP_rand(), rb = MP_rand();
            MP_UI_SetRandomSeed((rb << 15) + ra);
        }
        Image jit((size_t)tw * th * 3, 0);
        for (size_t i = 0; i < (size_t)tw * th; ++i)
            for (int c = 0; c < 2; ++c) {
                // Magnitude first, then sign, two draws per channel in this order. With K = 1000,
                // d reaches 16383 and the stored value lies in 1..32767 around 0x4000; a smaller K
                // also gives a weaker jitter.
                int d = ((MP_rand() & 0x3FFF) * K) / 1000;
                if (MP_rand() & 1) d = -d;
                jit[i * 3 + c] = (uint16_t)(0x4000 + d);
            }
        fitDraw(L, R, T, B, tw, th, [&](int x, int y, float u, float v) {
            unsigned short jr, jg, jb;
            MP_tex2D16intBilinearToUShort(tw, th, jit.data(), &jr, &jg, &jb, u, v);
            // Turns the stored value into a shift of up to about 5 texels: 0x4000 gives nearly 0,
            // 32767 gives +5.
            const float u2 = jr * (1.0f / 32767.0f) * 10.0f - 5.0f + u, v2 = jg * (1.0f / 32767.0f) * 10.0f - 5.0f + v;
            if (u2 > 0 && u2 < tw - 1 && v2 > 0 && v2 < th - 1) put(x, y, copy, u2, v2);
        });
    } else {
        fitDraw(L, R, T, B, tw, th, [&](int x, int y, float u, float v) { put(x, y, copy, u, v); });
    }
    Frame fr(p0, blendRow, geometryRow, w, h);
    // One lighting pass over the picture. It reads a pixel before writing it and looks at no
    // neighbours, so in and out may be the same image, as in the later passes.
    auto pass = [&](const Image& in, Image& out, float kk, int mode, float op) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const size_t i = ((size_t)y * w + x) * 3;
                const MP_float3 s = load(&in[i]);
                auto effect = [&]() {
                    const MP_float3 c = recolour(load(&canvas[i]), hs, sg);
                    // The mask is looked up by the luminance of the pass's input, so later passes
                    // see the light already added. The bit mask keeps the index within the 65536
                    // entries.
                    const float m = useMask ? maskT[(uint32_t)(int32_t)((fr.p.lumr * s.x + fr.p.lumg * s.y + fr.p.lumb * s.z) * 65535.0f) & 0xFFFFu] : 1.0f;
                    auto ch = [&](float sx, float cx) {
                        const float kx = kk * cx;
                        // At m = 0 the source stays. At m = 1 light adds kx while the curve
                        // deepens what lies under it: k = 0.5, cx = 1, sx = 0.5 gives P = 1.6 and
                        // 0.25 + 0.5 x 0.33 + 0.5 = 0.915. power is built from k, even when kk is
                        // another strength.
                        const float X = sx * (1 - m) + m * ((1 - kx) * sx + kx * power[(int)(sx * 65535.0f)] + kx);
                        return X > 1.0f ? 1.0f : X;
                    };
                    return MP_float3{ch(s.x, c.x), ch(s.y, c.y), ch(s.z, c.z)};
                };
                if (!fr.full) {
                    const MP_float3 e = effect();
                    out[i] = stClamp(e.x), out[i + 1] = stClamp(e.y), out[i + 2] = stClamp(e.z);
                    continue;
                }
                const float am = fr.mask(x, y);
                if (!(am > 0)) {
                    out[i] = st(s.x), out[i + 1] = st(s.y), out[i + 2] = st(s.z);
                    continue;
                }
                fr.tail(&out[i], s, am, effect(), mode, op);
            }
    };
    Result r{src, 0};
    // The sharp pass uses the chosen blend mode and must precede the blurs, which overwrite the
    // canvas. The glow passes build on its result with mode 0.
    pass(src, r.image, k, fr.mode, fr.opacity);
    const int shortSide = std::min(w, h);
    if (member == 3) {
        // Sizes follow the shorter side, so the glow scales with the picture: 20 and then 60 for
        // 1000 pixels. The second blur works on the canvas already blurred by the first.
        MP_MT_BlurUnsignedShort3BufferKernelSize((int)(shortSide * 0.02f), 4, w, h, canvas.data(), canvas.data(), 0, 6);
        pass(r.image, r.image, k, 0, fr.opacity);
        MP_MT_BlurUnsignedShort3BufferKernelSize((int)(shortSide * 0.06f), 4, w, h, canvas.data(), canvas.data(), 0, 6);
        pass(r.image, r.image, k, 0, fr.opacity);
    } else if (member == 2) {
        MP_MT_BlurUnsignedShort3BufferKernelSize((int)(shortSide * 0.48f), 4, w, h, canvas.data(), canvas.data(), 0, 6);
        pass(r.image, r.image, k, 0, fr.opacity);
    } else {
        // One slider sets both the width and the strength of this glow. At 0 the light term kx
        // vanishes and the pass adds nothing.
        const float k2 = 3.0f * frac(p0.p[4][0]);
        MP_MT_BlurUnsignedShort3BufferKernelSize((int)(shortSide * 0.3f * 0.5f * k2), 4, w, h, canvas.data(), canvas.data(), 0, 6);
        pass(r.image, r.image, k2, 0, 1.0f);
    }
    return r;
}

namespace {

// Saturates at white; a plain 16-bit sum would wrap to dark.
void add(uint16_t* px, int v) { *px = (uint16_t)std::min(65535, (int)*px + v); }

}  // namespace

// Adds many small sprites to the picture. Kinds 0 and 1 draw from six separate textures, kind 2
// combines cells of one atlas. Without usable textures nothing is drawn, but the layer pass still
// runs and the code stays 0.
Result particles(int kind, const Image& src, int w, int h, const MP_Params& p)
{
    Result r{src, 0};
    Image& pic = r.image;
    MP_UI_SetRandomSeed(kind == 1 ? (int)0x86315279u : 0x12345678);
    const float scale = frac(p.previewscalingfactor);
    if (kind < 2) {
        bool ok = true;
        Tex t[6];
        // The sizes must agree because the loop below uses those of the first texture for all six.
        for (int i = 0; i < 6; ++i)
            ok = ok && texOf(40 + i, 6, 2, 2, t[i]) && t[i].w == t[0].w && t[i].h == t[0].h;
        if (ok) {
            const int N = (int)((0.01f + 0.99f * frac(p.p[0][0])) * 1000.0f);
            const float z = 0.01f + 0.99f * frac(p.p[1][0]);
            const int A = (int)(frac(p.p[2][0]) * 16383.0f);
            const float e = (kind == 0 ? 0.5f : 1.0f) * frac(p.p[3][0]);
            const float ex = val(p.p[4][0]), ey = val(p.p[4][1]);
            const int tw = t[0].w, th = t[0].h;
            const bool pano = MP_UI_GetPanoramaMode() != 0;
            for (int i = 0; i < N; ++i) {
                float x0 = ((MP_rand() & 0x7FF) / 2047.0f - 0.5f) * e + ex;
                float y0 = ((MP_rand() & 0x7FF) / 2047.0f - 0.5f) * e + ey;
                int R;
                if (kind == 0) {
                    // These draws must stay in this order. The sprite then moves m steps, 0 to
                    // 255: the sideways speed decays by 1 percent a step while the upward speed
                    // grows, so paths curve upwards.
                    const int r3 = MP_rand(), r4 = MP_rand(), r5 = MP_rand();
                    const int m = r5 & 0xFF;
                    float dx = ((r3 & 0x7FF) / 2047.0f - 0.5f) * 0.002f, dy = ((r4 & 0x7FF) / 2047.0f + 0.1f) * 0.001f;
                    for (int s = 0; s < m; ++s) {
                        x0 += dx;
                        y0 -= dy;
                        dx *= 0.99f;
                        dy += 0.0001f;
                    }
                    R = (int)((MP_rand() & 0xFF) * (1.0f / 256.0f) * z * scale * tw);
                } else {
                    R = (int)(2.0f * ((MP_rand() & 0xFF) * (1.0f / 256.0f) * z * scale * tw));
                }
                const int64_t cx = satInt(w * x0), cy = satInt(h * y0);
                const uint16_t* tex = (const uint16_t*)t[MP_rand() % 6].px;
                // Skipped only after the texture has been drawn by lot, so an empty sprite uses up
                // as many random numbers as a visible one and the sprites after it keep their
                // places.
                if (R <= 0) continue;
                // Maps -R..R onto the texture's middle plus or minus half its size less one texel.
                const float qy = ((th >> 1) - 1) * (1.0f / R), qx = ((tw >> 1) - 1) * (1.0f / R);
                for (int64_t y = cy - R; y <= cy + R; ++y) {
                    if (y < 0 || y >= h) continue;
                    // Kind 1 reads its texture upside down compared with kind 0.
                    const int ty = kind == 0 ? (int)((y - cy) * qy) + (th >> 1) : ((th - 1) - (th >> 1)) - (int)((y - cy) * qy);
                    if (ty < 0 || ty >= th) continue;
                    for (int64_t x = cx - R; x <= cx + R; ++x) {
                        int64_t X = x;
                        // In a panorama a sprite crossing the left or right edge continues on the
                        // other side; one wrap is applied, and only across.
                        if (pano) X = X < 0 ? X + w : (X >= w ? X - w : X);
                        if (X < 0 || X >= w) continue;
                        const int tx = (int)((x - cx) * qx) + (tw >> 1);
                        if (tx < 0 || tx >= tw) continue;
                        const uint16_t* tt = tex + ((size_t)ty * tw + tx) * 3;
                        uint16_t* px = &pic[((size_t)y * w + X) * 3];
                        if (kind == 0) {
                            // Kind 0 uses only the brightness, (r + 2g + b) / 4, and adds the same
                            // amount to all three channels. Values up to 128 count as background.
                            // Kind 1 adds the texture's colours.
                            const int l = (tt[0] + 2 * tt[1] + tt[2]) >> 2;
                            if (l > 128)
                                for (int c = 0; c < 3; ++c) add(px + c, (l * A) >> 14);
                        } else {
                            for (int c = 0; c < 3; ++c) add(px + c, (tt[c] * A) >> 14);
                        }
                    }
                }
            }
        }
    } else {
        Tex at;
        // The minimum size follows from the cells of 64 pixels: eight columns of patterns and one
        // of masks at 512 make 576, ten rows make 640.
        if (texOf(32, 6, 576, 640, at)) {
            const uint16_t* a16 = (const uint16_t*)at.px;
            // Halved to 15 bits so that the product of two samples, at most 32767 x 32767, fits an
            // int.
            auto G = [&](int c, int rr) { return a16[((size_t)rr * at.w + c) * 3 + 1] >> 1; };
            const float g = frac(p.p[2][0]) * 5.065918e-6f;
            const int F = (int)((0.99f * frac(p.p[0][0]) + 0.01f) * 40000.0f * scale);
            const float z = 0.99f * frac(p.p[1][0]) + 0.01f;
            for (int L = 0; L < 10; ++L)
                for (int n = 0; n < F; ++n) {
                    // The first round has O = 9 and later rounds can go lower, which opens the
                    // margin a = 3 x O: O = 9 stamps rows 27 to 36, O = 1 stamps 3 to 60. So the
                    // first round holds the smallest flakes.
                    const int O = 9 - (int)(L * scale * (MP_rand() & 0x7FFF) * (1.0f / 32768.0f) * z);
                    const int a = 3 * O;
                    int S[3], M[3], W3[3];
                    for (int& s : S) s = MP_rand() & 7;
                    for (int& m : M) m = MP_rand() % 10;
                    for (int& ww : W3) ww = (int)(MP_rand() * g * 16384.0f);
                    const int x = (int)(MP_rand() * (float)w * (1.0f / 32768.0f));
                    const int y = (int)(MP_rand() * (float)h * (1.0f / 32768.0f));
                    for (int i = a; i <= 63 - a; ++i)
                        for (int j = a; j <= 63 - a; ++j) {
                            int v = 0;
                            // Three layers, each a mask times a pattern cell with a weight of its
                            // own, make one grey value; the shifts bring the products back into
                            // range.
                            for (int q = 0; q < 3; ++q)
                                v += (((G(512 + j, 64 * M[q] + i) * G(64 * S[q] + j, 64 * O + i)) >> 14) * W3[q]) >> 14;
                            // Stamps crossing the right or bottom edge continue on the opposite
                            // side.
                            uint16_t* px = &pic[(((size_t)((y + i) % h)) * w + (size_t)((x + j) % w)) * 3];
                            for (int c = 0; c < 3; ++c) add(px + c, v);
                        }
                }
        }
    }
    // Layer pass over the untouched copy.
    const int blendRow = kind == 2 ? 3 : 5, geometryRow = kind == 2 ? 4 : 6;
    Frame fr(p, blendRow, geometryRow, w, h);
    // In the reduced case pic already is the result. Otherwise the drawn picture is set aside,
    // because pic is rewritten from the source with the drawing blended over it.
    if (fr.full) {
        Image drawn = pic;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const size_t i = ((size_t)y * w + x) * 3;
                const MP_float3 s = load(&src[i]);
                const float am = fr.mask(x, y);
                if (!(am > 0)) {
                    pic[i] = st(s.x), pic[i + 1] = st(s.y), pic[i + 2] = st(s.z);
                    continue;
                }
                fr.tail(&pic[i], s, am, load(&drawn[i]), fr.mode, fr.opacity);
            }
    }
    return r;
}

// Scatters tiles of a 16-bit dust texture, a 4 x 4 grid of 128-pixel cells, over the picture.
// Texels with green of 65000 or more are clear background; darker ones darken or brighten the
// picture by the strength.
Result dust(const Image& src, int w, int h, const MP_Params& p)
{
    Tex t;
    if (!texOf(slotOf(61, 67, p.p[0][0]), 6, 512, 512, t)) return {src, -1};
    const uint16_t* tex = (const uint16_t*)t.px;
    MP_UI_SetRandomSeed(0x12345678);
    const int steps = (int)(1000.0f * frac(p.p[4][0]));
    for (int i = 0; i < steps; ++i) {
        const int a = MP_rand(), b = MP_rand();
        MP_UI_SetRandomSeed(((a & 0x7FFF) << 16) + (b & 0x7FFF));
    }
    // Tells whether row j of a tile holds any dust.
    auto dustRow = [&](int tile, int j) {
        for (int c = 0; c < 128; ++c)
            if (tex[((size_t)(128 * (tile >> 2) + j) * t.w + 128 * (tile & 3) + c) * 3 + 1] < 65000) return true;
        return false;
    };
    const int N = (int)(1.0f + 127.0f * frac(p.p[1][0]));
    const float px = val(p.p[5][0]), py = val(p.p[5][1]);
    std::vector<int> X(N), Y(N);
    for (int i = 0; i < N; ++i) {
        // The random place is moved by the position parameter and wrapped once at the right, and
        // below likewise at the bottom.
        X[i] = satInt((MP_rand() & 0x7FFF) / 32767.0f * w + px * w);
        if (X[i] >= w) X[i] -= w;
        Y[i] = satInt((MP_rand() & 0x7FFF) / 32767.0f * h + py * h);
        if (Y[i] >= h) Y[i] -= h;
    }
    // A tile's side s is q x 128, a fifth of the longer side at full slider: 1000 pixels give q =
    // 1.5625 and s = 200. The strength f runs from -1 to 1.
    const float q = (float)std::max(w, h) * frac(p.p[2][0]) / 640.0f, f = 2.0f * frac(p.p[3][0]) - 1.0f;
    Image pic = src;
    const int s = satInt(q * 128.0f);
    if (N >= 1 && s >= 1) {
        const float d = (1.0f / s) * 128.0f;
        const int C = f >= 0 ? (int)(f * 1024.0f) : (int)(f * -1024.0f);
        for (int i = 0; i < N; ++i) {
            const int tile = i & 15;
            const int tx = 128 * (i & 3), ty = 128 * ((i >> 2) & 3);
            for (int k = 0; k < s; ++k) {
                const int64_t rr = (int64_t)Y[i] - (s >> 1) + k;
                if (rr < 0 || rr >= h) continue;
                const int fi = std::min(127, (int)(k * d));
                // Interpolation reads this texel row and the next, so the row is skipped only if
                // both are clear.
                if (!(dustRow(tile, fi) || (fi < 127 && dustRow(tile, fi + 1)))) continue;
                const float v = (float)k / s * 128.0f + ty;
                for (int m = 0; m < s; ++m) {
                    const int64_t c = (int64_t)X[i] - (s >> 1) + m;
                    if (c < 0 || c >= w) continue;
                    const int G = MP_tex2D16intBilinearGreenToInt(t.w, t.h, tex, m * d + tx, v);
                    if (G > 64999) continue;
                    uint16_t* P = &pic[((size_t)rr * w + c) * 3];
                    for (int ch = 0; ch < 3; ++ch) {
                        const int pv = P[ch];
                        // C is the strength in 1024ths. Positive f multiplies: C = 1024 and G =
                        // 32768 give a factor of 512 / 1024, half the light. Negative f adds the
                        // dust's depth: pv = 10000 and G = 45000 give 30000, capped at white.
                        P[ch] = f >= 0 ? (uint16_t)((pv * (((G * C) >> 16) + 1024 - C)) >> 10)
                                       : (uint16_t)std::min(65535, (((pv - G + 65000) * C) >> 10) + ((pv * (1024 - C)) >> 10));
                    }
                }
            }
        }
    }
    Frame fr(p, 6, 7, w, h);
    // The dusted picture is already final here; otherwise the loop below blends it over the source
    // as one layer.
    if (!fr.full) return {pic, 0};
    Result r{src, 0};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = ((size_t)y * w + x) * 3;
            const MP_float3 s0 = load(&src[i]);
            const float am = fr.mask(x, y);
            if (!(am > 0)) {
                r.image[i] = st(s0.x), r.image[i + 1] = st(s0.y), r.image[i + 2] = st(s0.z);
                continue;
            }
            fr.tail(&r.image[i], s0, am, load(&pic[i]), fr.mode, fr.opacity);
        }
    return r;
}

}  // namespace ovref
