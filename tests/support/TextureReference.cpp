/*
 * Computes, one pixel at a time, the picture that each listed texture driver is compared with,
 * value for value. checkAgainstReference() ties it together: it installs the texture, builds
 * parameters through blended(), runs the driver, and lets expected() pick the matching reference
 * by kernel name. The point effects go through frame(), which supplies blending and geometry,
 * while bokeh() runs its own passes. Textures live in the engine's global slots, so install() has
 * to run before a driver or a reference reads them. The rows set in defaults(), the rows in the
 * drivers() table and the rows read by each effect describe one layout and must change together.
 */
#include "TextureReference.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>

#include "GeometryReference.h"
#include "TonemapFixture.h"
#include "blocks/MP_calc_rotate.h"
#include "blocks/MP_calc_spline.h"
#include "blocks/MP_calc_stats.h"
#include "blocks/MP_calc_zoom.h"
#include "effects/texture/MP_texture_drivers.h"
#include "effects/tone/MP_tone_drivers.h"
#include "texgen.h"
#include "textureslots.h"

namespace texref {

namespace {

// This is 1/65535, so a full 16-bit sample of 65535 becomes 1.0. An 8-bit texture sampled through
// lerp8() peaks at 65280 and therefore reaches only about 0.996.
constexpr float kUnit = 1.52590219e-05f;

// ---- controls ------------------------------------------------------------------------------------------
bool finite(float v) { return v == v && v - v == 0.0f; }
float slider(const MP_Params& p, int row)
{
    // NaN, infinities and negatives give 0 and anything above 1 gives 1, so callers can use the
    // result as a factor or an exponent without testing it again.
    const float v = p.p[row][0];
    if (!finite(v) || v < 0.0f)
        return 0.0f;
    return v > 1.0f ? 1.0f : v;
}
float value(const MP_Params& p, int row, int k) { return finite(p.p[row][k]) ? p.p[row][k] : 0.0f; }
float fraction(float v) { return !finite(v) || v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
float scaleOf(const MP_Params& p) { return fraction(p.previewscalingfactor); }
int slotOf(int first, int last, float v)
{
    // The 0.05 lifts a product that rounding left just under a whole number, which the cast would
    // otherwise drop by one. For slots 520 to 527 a value of 0.5 gives 3.55, so step 3 and slot
    // 523.
    const int k = (int)((float)(last - first) * fraction(v) + 0.05f);
    return first + (k > last - first ? last - first : k);
}

// ---- integers ----------------------------------------------------------------------------------------
int trunc(float x)
{
    // Both bounds are exact floats, so the cast sees just the values an int can hold; other
    // float-to-int casts are undefined in C++. Larger magnitudes saturate, and NaN fails every
    // comparison and ends as 0.
    if (x >= -2147483648.0f && x < 2147483648.0f)
        return (int)x;
    return x > 0.0f ? INT_MAX : (x < 0.0f ? INT_MIN : 0);
}
uint32_t low16(float x)
{
    // This one wraps where sat16() saturates: 65536.0 gives 0 and -1.0 gives 65535. Whatever comes
    // in, the result is a valid index into the 65536-entry tables. NaN fails the range test and
    // gives 0.
    if (!(x > -2147483648.0f && x < 2147483648.0f))
        return 0;
    return (uint32_t)(int32_t)x & 0xFFFFu;
}
uint32_t sat16(float x)
{
    // Written as a negated comparison so that NaN takes this branch too and is stored as 0.
    if (!(x > 0.0f))
        return 0;
    return x >= 65535.0f ? 65535u : (uint32_t)(int)x;
}
uint16_t storeClamped(float c)
{
    if (c > 1.0f)
        return 65535;
    if (!(c >= 0.0f))
        return 0;
    // The cast truncates instead of rounding, so 0.5 becomes 32767 and not 32768. Rounding here
    // would shift many values by one and break the exact comparison.
    return (uint16_t)(int)(65535.0f * c);
}
void storeClamped3(uint16_t* o, MP_float3 e)
{
    o[0] = storeClamped(e.x);
    o[1] = storeClamped(e.y);
    o[2] = storeClamped(e.z);
}

// ---- bilinear samples --------------------------------------------------------------------------------
using georef::Cell;
using georef::clampedCell;
using georef::wrappedCell;
// Weights run in units of 1/16384, and wx belongs to the second value. With a0 = 100, a1 = 200 and
// wx = 4096 the result is (819200 + 1228800) >> 14 = 125.
int horizontal(int a0, int a1, int wx) { return (int)(((int64_t)a1 * wx + (int64_t)a0 * (16384 - wx)) >> 14); }
int lerp16(const uint16_t* img, int w, const Cell& X, const Cell& Y, int ch)
{
    // The two rows are mixed first and the two columns after that, with the fraction cut off after
    // each stage. Swapping the stages or merging the shifts changes the last bit of some samples.
    const uint16_t* r0 = img + (size_t)Y.c0 * w * 3;
    const uint16_t* r1 = img + (size_t)Y.c1 * w * 3;
    const int a0 = (r1[X.c0 * 3 + ch] * Y.w + r0[X.c0 * 3 + ch] * (16384 - Y.w)) >> 14;
    const int a1 = (r1[X.c1 * 3 + ch] * Y.w + r0[X.c1 * 3 + ch] * (16384 - Y.w)) >> 14;
    return horizontal(a0, a1, X.w);
}
int lerp8(const unsigned char* img, int w, const Cell& X, const Cell& Y, int ch)
{
    // Shifting by 6 instead of 14 leaves the column values 256 times larger, so bytes land on the
    // 16-bit scale with their interpolated fraction kept. A plain 255 comes out as 255 * 16384 >>
    // 6 = 65280.
    const unsigned char* r0 = img + (size_t)Y.c0 * w * 3;
    const unsigned char* r1 = img + (size_t)Y.c1 * w * 3;
    const int a0 = (r1[X.c0 * 3 + ch] * Y.w + r0[X.c0 * 3 + ch] * (16384 - Y.w)) >> 6;
    const int a1 = (r1[X.c1 * 3 + ch] * Y.w + r0[X.c1 * 3 + ch] * (16384 - Y.w)) >> 6;
    return horizontal(a0, a1, X.w);
}
MP_float3 sample16(const uint16_t* img, int w, int h, float x, float y)
{
    // Coordinates are in texels of the image being read, not in 0 to 1. Here they are held at the
    // border, while the wrapped samplers repeat the image, which tiled textures need.
    const Cell X = clampedCell(x, w), Y = clampedCell(y, h);
    return MP_float3{(float)lerp16(img, w, X, Y, 0) * kUnit, (float)lerp16(img, w, X, Y, 1) * kUnit,
                     (float)lerp16(img, w, X, Y, 2) * kUnit};
}
float wrapped16G(const uint16_t* img, int w, int h, float x, float y)
{
    return (float)lerp16(img, w, wrappedCell(x, w), wrappedCell(y, h), 1) * kUnit;
}
MP_float3 sample8(const unsigned char* img, int w, int h, float x, float y)
{
    const Cell X = clampedCell(x, w), Y = clampedCell(y, h);
    return MP_float3{(float)lerp8(img, w, X, Y, 0) * kUnit, (float)lerp8(img, w, X, Y, 1) * kUnit,
                     (float)lerp8(img, w, X, Y, 2) * kUnit};
}
MP_float3 wrapped8(const unsigned char* img, int w, int h, float x, float y)
{
    const Cell X = wrappedCell(x, w), Y = wrappedCell(y, h);
    return MP_float3{(float)lerp8(img, w, X, Y, 0) * kUnit, (float)lerp8(img, w, X, Y, 1) * kUnit,
                     (float)lerp8(img, w, X, Y, 2) * kUnit};
}
float wrapped8G(const unsigned char* img, int w, int h, float x, float y)
{
    return (float)lerp8(img, w, wrappedCell(x, w), wrappedCell(y, h), 1) * kUnit;
}

// ---- tables ------------------------------------------------------------------------------------------
using Table = std::vector<float>;
Table splineTable(const MP_Params& p, int row)
{
    Table t(65536);
    // The row stores six points as x, y pairs, the layout setCurve() writes, but the spline call
    // takes the six x values first and then the six y values.
    const float* k = p.p[row];
    MP_cubicSplineTable(0, 65536, t.data(), k[0], k[2], k[4], k[6], k[8], k[10], k[1], k[3], k[5], k[7], k[9],
                        k[11]);
    // Non-finite spline entries become 0, which means no effect at that luminance wherever the
    // table serves as a mask.
    for (float& v : t)
        if (!std::isfinite(v))
            v = 0.0f;
    return t;
}
Table powerTable(float e, float factor)
{
    Table t(65536);
    // An exponent of 0 makes the whole table equal to factor, entry 0 included, because pow(0, 0)
    // is 1. A slider at 0 therefore means equal weights and not an empty table.
    for (int k = 0; k < 65536; ++k)
        t[k] = factor * std::pow((float)k / 65535.0f, e);
    return t;
}

// ---- the colour adjustment ------------------------------------------------------------------------------
MP_float3 adjust(MP_float3 t, float satOffset, bool hueAndClamp, float hueTurns)
{
    // Converts to hue, saturation and value, adds satOffset to the saturation, optionally turns
    // the hue, and converts back. hueTurns counts full circles and has no influence unless
    // hueAndClamp is set, which also limits the value to 0 to 1.
    const float r = t.x, g = t.y, b = t.z;
    float V = std::max(r, std::max(g, b));
    float delta = V - std::min(r, std::min(g, b));
    if (!(delta > 0.0f))
        delta = 0.001f;
    float h = 0.0f, S = 0.0f;
    // Black skips the division by V. Hue and saturation stay 0, and since each output channel is a
    // multiple of V the result is black again.
    if (V == 0.0f) {
        V = 0.0f;
    } else {
        S = delta / V;
        if (r == V)
            h = 60.0f * ((g - b) / delta);
        else if (g == V)
            h = 60.0f * ((b - r) / delta + 2.0f);
        else
            h = 60.0f * ((r - g) / delta + 4.0f);
        if (h < 0.0f)
            h += 360.0f;
    }
    if (hueAndClamp)
        V = std::min(1.0f, std::max(0.0f, V));
    float s2 = S + satOffset;
    if (s2 > 1.0f)
        s2 = 1.0f;
    if (s2 < 0.001f)
        s2 = 0.001f;
    if (hueAndClamp) {
        // Callers pass at most half a turn either way, so one correction by 360 in each direction
        // brings the hue back into range.
        h += 360.0f * hueTurns;
        if (h < 0.0f)
            h += 360.0f;
        if (h >= 360.0f)
            h -= 360.0f;
    }
    // The hue circle is split into six sectors of 60 degrees and f is the position inside the
    // sector. Hue 90 gives sector 1 with f = 0.5, where red falls while green holds the maximum.
    // Sector 5 is handled by the default branch.
    const int i = (int)std::floor(h / 60.0f);
    const float f = h / 60.0f - (float)i;
    const float p = V * (1.0f - s2), q = V * (1.0f - s2 * f), u = V * (1.0f - s2 * (1.0f - f));
    switch (i) {
    case 0: return {V, u, p};
    case 1: return {q, V, p};
    case 2: return {p, V, u};
    case 3: return {p, q, V};
    case 4: return {u, p, V};
    default: return {V, p, q};
    }
}

// ---- the frame ------------------------------------------------------------------------------------------
using Effect = std::function<MP_float3(MP_float3 s, int x, int y)>;
// Full pass through the effect frame, reduced pass through `reduced`.
Image frame(const Image& src, int w, int h, const MP_Params& p, int blendRow, int geometryRow, const Effect& full,
            const std::function<void(const uint16_t* in, uint16_t* out, int x, int y)>& reduced)
{
    // The helper counts pixels, not channel values, so the index splits directly into column and
    // row: with w = 48, pixel 100 is x = 4, y = 2.
    return fxtest::reference(
        src, w, h, p, blendRow, geometryRow,
        [&](MP_float3 c0, size_t i) { return full(c0, (int)(i % w), (int)(i / w)); },
        [&](const uint16_t* in, uint16_t* out, size_t i) { reduced(in, out, (int)(i % w), (int)(i / w)); });
}
Image colourFrame(const Image& src, int w, int h, const MP_Params& p, int blendRow, int geometryRow,
                  const Effect& effect)
{
    // For effects whose two passes share one float formula. The reduced pass loads the pixel,
    // applies the same function and stores with clamping; effects that need integer-scale
    // arithmetic call frame() directly.
    return frame(src, w, h, p, blendRow, geometryRow, effect, [&](const uint16_t* in, uint16_t* out, int x, int y) {
        storeClamped3(out, effect(fxtest::load(in), x, y));
    });
}

// ---- fog ------------------------------------------------------------------------------------------------
Image fog(const Image& src, int w, int h, const MP_Params& p)
{
    const int slot = slotOf(520, 527, p.p[0][0]);
    const unsigned char* tex = static_cast<const unsigned char*>(MP_UI_GetTexturePointer(slot));
    // With an empty slot the effect leaves the picture as it is.
    if (!tex)
        return src;
    const int tw = MP_UI_GetTextureSizeX(slot), th = MP_UI_GetTextureSizeY(slot);
    // A higher first slider lowers c and widens the band. At 0.5, c is 2, and at 1 it is 0, which
    // puts the full strength everywhere.
    const float c = 4.0f - 4.0f * slider(p, 1), d = slider(p, 2), k = slider(p, 3);
    const float x1 = value(p, 4, 0), y1 = value(p, 4, 1), x2 = value(p, 4, 2), y2 = value(p, 4, 3);
    const float fc[3] = {fraction(p.p[5][2]), fraction(p.p[5][3]), fraction(p.p[5][4])};
    // Gives the fog's share of a pixel: how close the pixel lies to the line through the two
    // points, times strength, a luminance damping and the tiled texture's green channel. o holds
    // raw 0 to 65535 values in both passes, hence the division in lum.
    auto share = [&](int x, int y, const float o[3]) {
        const float u = (float)x / (float)w, v = (float)y / (float)h;
        const float Dx = x2 - x1, Dy = y2 - y1;
        float q = Dx * Dx + Dy * Dy;
        // When both points coincide the direction is zero. The replacement divisor avoids 0/0, and
        // the distance below then becomes the distance to that single point, so the band turns
        // into a round spot.
        if (!(q > 0.0f))
            q = 0.001f;
        // l is not limited to 0 to 1, so the band follows the endless line and does not stop at
        // the two points.
        const float l = ((u - x1) * Dx + (v - y1) * Dy) / q;
        const float ex = x1 + l * Dx - u, ey = y1 + l * Dy - v;
        const float z = 2.0f * c * std::sqrt(ex * ex + ey * ey);
        // The falloff is quadratic and ends at z = 1. With c = 2 a pixel 0.125 away has z = 0.5
        // and B = 0.75, and from 0.25 onwards there is no fog. Distances are fractions of width
        // and height, so the band is not equally wide in pixels on a non-square picture.
        const float B = z > 1.0f ? 0.0f : 1.0f - z * z;
        const float t = wrapped8G(tex, tw, th, (float)x * (float)tw / (float)w, (float)y * (float)th / (float)h);
        const float lum = (p.lumr * o[0] + p.lumg * o[1] + p.lumb * o[2]) / 65535.0f;
        const float U = B * d * (1.0f - lum * k) * t;
        return finite(U) ? U : 0.0f;
    };
    return frame(
        src, w, h, p, 6, 7,
        [&](MP_float3 s, int x, int y) {
            const uint16_t* o = &src[((size_t)y * w + x) * 3];
            const float of[3] = {(float)o[0], (float)o[1], (float)o[2]};
            const float U = share(x, y, of);
            return MP_float3{s.x * (1.0f - U) + fc[0] * U, s.y * (1.0f - U) + fc[1] * U, s.z * (1.0f - U) + fc[2] * U};
        },
        [&](const uint16_t* in, uint16_t* out, int x, int y) {
            const float of[3] = {(float)in[0], (float)in[1], (float)in[2]};
            const float U = share(x, y, of);
            // Works on the 16-bit scale and not on unit floats, so a share of 0 returns the input
            // value exactly.
            for (int ch = 0; ch < 3; ++ch)
                out[ch] = (uint16_t)sat16(of[ch] * (1.0f - U) + fc[ch] * 65535.0f * U);
        });
}

// ---- reliefs ---------------------------------------------------------------------------------------------
enum class Kind { Puzzle, Wave, Metal, Paper, Crack, Stone };

// One routine for the surface textures: the switch turns each kind's rows into common constants,
// place() maps a pixel into the texture, and puzzle() or colour() shades it. Kind::Crack also
// serves the linen and cloth kernels, which differ from it only in their slot range.
Image relief(Kind kind, int first, int last, const Image& src, int w, int h, const MP_Params& p0)
{
    MP_Params p = p0;
    const int slot = slotOf(first, last, p.p[0][0]);
    const unsigned char* tex = static_cast<const unsigned char*>(MP_UI_GetTexturePointer(slot));
    const int tw = MP_UI_GetTextureSizeX(slot), th = MP_UI_GetTextureSizeY(slot);
    std::vector<uint16_t> turned;
    // Displacements are measured in pixels, so r carries the preview factor and a reduced preview
    // shifts by a matching amount. Texture scale is relative to the picture size and needs no such
    // factor.
    const float psf = scaleOf(p);
    float scale = 1.0f, m = 0.0f, r = 0.0f, d = 0.0f, lx = 0.0f, ly = 0.0f, K = 1.8f, ox = 0.0f, oy = 0.0f;
    float tint[3] = {1.0f, 1.0f, 1.0f};
    int blendRow = 4, geometryRow = 5;
    switch (kind) {
    case Kind::Puzzle:
        scale = 1.0f + 3.0f * slider(p, 1);
        m = slider(p, 2);
        // The position control has its neutral point at 0.5, where the light comes straight from
        // the front. A position of (0.9, 0.1) gives the direction (0.4, -0.4).
        lx = value(p, 3, 0) - 0.5f;
        ly = value(p, 3, 1) - 0.5f;
        break;
    case Kind::Wave:
        m = 0.4f * slider(p, 1);
        r = m * slider(p, 2) * 256.0f * psf;
        lx = value(p, 3, 0) - 0.5f;
        ly = value(p, 3, 1) - 0.5f;
        break;
    case Kind::Metal:
        scale = 1.0f + 1.5f * slider(p, 1);
        m = 0.4f * slider(p, 2);
        // With both sliders as in defaults(), m is 0.2 and r is 0.2 * 0.25 * 16 = 0.8 pixels per
        // unit of slope. Slopes reach 8 in size, so a sample moves by up to 6.4 pixels.
        r = m * slider(p, 3) * 16.0f * psf;
        lx = value(p, 4, 0) - 0.5f;
        ly = value(p, 4, 1) - 0.5f;
        blendRow = 5;
        geometryRow = 6;
        break;
    case Kind::Paper: {
        scale = 1.0f + 5.0f * slider(p, 1);
        d = slider(p, 2);
        r = d * 30.0f * psf;
        float t[3], M = 0.0f;
        for (int c = 0; c < 3; ++c) {
            // The floor keeps the later division by the largest channel defined. Only the ratio
            // between channels counts: a black tint becomes three equal values and acts exactly
            // like white.
            t[c] = std::max(0.001f, fraction(p.p[3][2 + c]));
            M = std::max(M, t[c]);
        }
        for (int c = 0; c < 3; ++c)
            tint[c] = (t[c] / M + 0.5f) * d;
        break;
    }
    case Kind::Crack:
        scale = 1.0f + 5.0f * slider(p, 1);
        d = slider(p, 2);
        r = slider(p, 3) * 20.0f * psf;
        break;
    case Kind::Stone: {
        scale = 1.0f + 3.0f * slider(p, 1);
        d = slider(p, 2);
        r = slider(p, 3) * 20.0f * psf;
        K = 2.5f;
        ox = value(p, 5, 0) - 0.5f;
        oy = value(p, 5, 1) - 0.5f;
        blendRow = 6;
        geometryRow = 7;
        std::vector<uint16_t> copy((size_t)tw * th * 3);
        // The rotation works on 16-bit values, so the bytes are widened first. Multiplying by 256
        // gives the same scale lerp8() produces, so the turned copy and an unturned texture shade
        // alike.
        for (size_t i = 0; i < copy.size(); ++i)
            copy[i] = (uint16_t)(tex[i] * 256);
        turned.assign(copy.size(), 0);
        // EXPECT and not ASSERT, because a fatal assertion needs a function returning void.
        EXPECT_EQ(MP_UI_RotateBuffer(tw, th, copy.data(), turned.data(), 1, 0.5f + 0.5f * slider(p, 4), 0.5f, 0.0f,
                                     0.5f, 0.5f),
                  0);
        break;
    }
    }
    // The other kinds get an empty table, so nothing but puzzle() may index it.
    const Table table = kind == Kind::Puzzle ? powerTable(4.0f * m, 1.2f) : Table();
    const float fw = (float)w, fh = (float)h, ftw = (float)tw, fth = (float)th, mn = (float)std::min(w, h);
    auto place = [&](int x, int y, float& tx, float& ty) {
        const float fx = (float)x, fy = (float)y;
        // Puzzle and wave stretch the texture to the picture's proportions, and the wave, with
        // scale left at 1, fits exactly once. The remaining kinds start at the centre and use the
        // shorter side for both axes: at 48 by 36 and scale 1.5, x = 0 lands one whole texture
        // width left of the origin. Coordinates can thus be negative, which is why the texture is
        // read with the wrapped samplers.
        if (kind == Kind::Puzzle || kind == Kind::Wave) {
            tx = fx * scale * ftw / fw;
            ty = fy * scale * fth / fh;
        } else if (kind == Kind::Stone) {
            const float k = scale / (2.0f * mn);
            tx = (fx - fw / 2.0f) * k * ftw - ftw * ox;
            ty = (fy - fh / 2.0f) * k * fth - fth * oy;
        } else {
            const float k = scale / mn;
            tx = (fx - fw / 2.0f) * k * ftw;
            ty = (fy - fh / 2.0f) * k * fth;
        }
    };
    const uint16_t* s16 = src.data();
    auto puzzle = [&](int x, int y) {
        float tx, ty;
        place(x, y, tx, ty);
        const MP_float3 t = wrapped8(tex, tw, th, tx, ty);
        // Red and blue hold the surface slope around a middle of 0.5, and the third component of
        // the normal is fixed at 2. That constant explains the + 2 in the dot product and the + 4
        // in the squared length.
        const float nx = t.x - 0.5f, ny = t.z - 0.5f;
        const float dot = lx * nx + ly * ny + 2.0f;
        // Surfaces facing away from the light turn black, and no negative cosine reaches the table
        // index.
        if (!(dot > 0.0f))
            return 0.0f;
        const float c = dot / std::sqrt((nx * nx + ny * ny + 4.0f) * (lx * lx + ly * ly + 1.0f));
        return table[low16(c * 65535.0f)];
    };
    auto colour = [&](int x, int y) -> MP_float3 {
        float tx, ty;
        place(x, y, tx, ty);
        const float fx = (float)x, fy = (float)y;
        if (kind == Kind::Wave || kind == Kind::Metal) {
            const MP_float3 t = wrapped8(tex, tw, th, tx, ty);
            // Spreads the channels to slopes between -8 and 8, much steeper than in the puzzle,
            // with the normal's third component at 1. The vertical shift below has the opposite
            // sign to the horizontal one.
            const float A = -(16.0f * t.x - 8.0f), B = -(16.0f * t.z - 8.0f);
            const MP_float3 c = sample16(s16, w, h, fx - r * A, fy + r * B);
            const float dot = lx * A + ly * B + 1.0f;
            float D = 0.0f;
            if (dot > 0.0f) {
                const float q = dot / std::sqrt((A * A + B * B + 1.0f) * (lx * lx + ly * ly + 1.0f));
                D = q * q;
            }
            // The wave takes its highlight from the brightness of the displaced picture, the metal
            // from the texture's green channel.
            const float H = kind == Kind::Wave ? 2.0f * (c.x + c.y + c.z) * 0.33333f - 1.0f : 2.0f * t.y - 1.0f;
            const float g = H * std::sqrt(m);
            // m is at most 0.4, so the lighting weight runs from 0 to 1. At m = 0 the shift, g and
            // the lighting all vanish and f is 1, so the picture keeps its colours.
            const float f = std::sqrt(m / 0.4f) * D + (1.0f - m) + m * H;
            return {(c.x * (1.0f - g) + g) * f, (c.y * (1.0f - g) + g) * f, (c.z * (1.0f - g) + g) * f};
        }
        if (kind == Kind::Paper) {
            const MP_float3 t = wrapped8(tex, tw, th, tx, ty);
            const MP_float3 c = sample16(s16, w, h, fx + r * (2.0f * t.x - 1.0f), fy - r * (2.0f * t.z - 1.0f));
            return {c.x * (tint[0] * t.y + 1.0f - d), c.y * (tint[1] * t.y + 1.0f - d),
                    c.z * (tint[2] * t.y + 1.0f - d)};
        }
        const float v = kind == Kind::Stone ? wrapped16G(turned.data(), tw, th, tx, ty) : wrapped8G(tex, tw, th, tx, ty);
        // One height value moves the sample along a diagonal, and a mid height of 0.5 does not
        // move it at all.
        const float q = (2.0f * v - 1.0f) * r;
        const MP_float3 c = sample16(s16, w, h, fx - q, fy + q);
        // K decides how bright a mid height looks. With v = 0.5 and d = 0.5 a crack texture gives
        // 0.95 and the stone, with K = 2.5, gives 1.125; d = 0 gives exactly 1.
        const float f = K * v * d + (1.0f - d);
        return {c.x * f, c.y * f, c.z * f};
    };
    if (kind == Kind::Puzzle)
        return frame(
            src, w, h, p, blendRow, geometryRow,
            [&](MP_float3 s, int x, int y) {
                const float f = puzzle(x, y);
                return MP_float3{s.x * f, s.y * f, s.z * f};
            },
            [&](const uint16_t* in, uint16_t* out, int x, int y) {
                const float f = puzzle(x, y);
                for (int c = 0; c < 3; ++c)
                    out[c] = (uint16_t)sat16((float)in[c] * f);
            });
    // The pixel handed in by the frame is ignored, because colour() samples src itself at a
    // displaced position.
    return colourFrame(src, w, h, p, blendRow, geometryRow, [&](MP_float3, int x, int y) { return colour(x, y); });
}

// ---- toning, light, double exposure ------------------------------------------------------------------------
Image tone(const Image& src, int w, int h, const MP_Params& p)
{
    const int slot = slotOf(140, 171, p.p[0][0]);
    const int tw = MP_UI_GetTextureSizeX(slot), th = MP_UI_GetTextureSizeY(slot);
    std::vector<uint16_t> turned((size_t)tw * th * 3, 0);
    const float angle = slider(p, 2);
    EXPECT_EQ(MP_UI_RotateBuffer(tw, th, static_cast<unsigned short*>(MP_UI_GetTexturePointer(slot)), turned.data(), 0,
                                 1.0f - angle, 0.5f, 0.0f, 0.5f, 0.5f),
              0);
    const float c = slider(p, 1), hue = slider(p, 3) - 0.5f, sat = 2.0f * slider(p, 4) - 1.0f;
    const float shadows = slider(p, 5), lights = slider(p, 6);
    const float a = std::fmod(std::fabs(-180.0f + 360.0f * angle), 90.0f) / 90.0f;
    // Shrinks the visible window as the texture turns away from a right angle, keeping its empty
    // corners out of view. An angle slider of 0.625 is 45 degrees, so a = 0.5 and z = 0.525; at
    // multiples of 90 degrees z is 0.95.
    const float z = 0.95f - 0.85f * (0.5f - std::fabs(0.5f - a));
    const Table mask = splineTable(p, 7);
    const float lr = p.lumr, lg = p.lumg, lb = p.lumb;
    auto effect = [&](MP_float3 s, int x, int y) {
        const float Y = lr * s.x + lg * s.y + lb * s.z;
        // The mask follows the luminance of the picture, not that of the texture, and the final
        // mix uses it to fade the toned colour in.
        const float M = mask[low16(Y * 65535.0f)];
        const float tx = ((float)x / (float)w * z + (1.0f - z) * 0.5f) * (float)tw;
        const float ty = ((float)y / (float)h * z + (1.0f - z) * 0.5f) * (float)th;
        MP_float3 T = adjust(sample16(turned.data(), tw, th, tx, ty), sat, true, hue);
        T = {T.x * Y, T.y * Y, T.z * Y};
        const float X = lr * T.x + lg * T.y + lb * T.z;
        // Rescales the toning colour to the pixel's own luminance, so the texture changes colour
        // more than brightness. A black toning colour has no luminance to divide by, so c is used
        // alone.
        const float g = X > 0.0f ? Y / X * c : c;
        const MP_float3 m{s.x * (1.0f - c) + T.x * g, s.y * (1.0f - c) + T.y * g, s.z * (1.0f - c) + T.z * g};
        // The small offset keeps the divisor above 0 for black pixels, and the same offset is
        // added to m when gain is applied.
        const float al = lr * m.x + lg * m.y + lb * m.z + 0.001f;
        // Pulls the luminance towards 0.5, with separate strengths below and above it. For al =
        // 0.4 and shadows = 0.1 the gain is 0.41 * 0.999 / 0.4, about 1.024.
        const float gain = al < 0.5f ? ((1.0f - shadows) * al + 0.5f * shadows) * 0.999f / al
                                     : ((1.0f - lights) * al + 0.5f * lights) * 0.999f / al;
        return MP_float3{s.x * (1.0f - M) + (m.x + 0.001f) * gain * M, s.y * (1.0f - M) + (m.y + 0.001f) * gain * M,
                         s.z * (1.0f - M) + (m.z + 0.001f) * gain * M};
    };
    return frame(
        src, w, h, p, 8, 9,
        [&](MP_float3 s, int x, int y) {
            const MP_float3 e = effect(s, x, y);
            // The full pass is capped at 1 before blending, while the reduced pass gets its limits
            // from storeClamped3().
            return MP_float3{std::min(1.0f, e.x), std::min(1.0f, e.y), std::min(1.0f, e.z)};
        },
        [&](const uint16_t* in, uint16_t* out, int x, int y) { storeClamped3(out, effect(fxtest::load(in), x, y)); });
}

// Adds a coloured light texture to the picture under a luminance mask, then runs the engine's
// black and white point operator over the finished result.
Image light(const Image& src, int w, int h, const MP_Params& p0)
{
    MP_Params p = p0;
    const int slot = slotOf(110, 139, p.p[0][0]);
    const uint16_t* tex = static_cast<const uint16_t*>(MP_UI_GetTexturePointer(slot));
    const int tw = MP_UI_GetTextureSizeX(slot), th = MP_UI_GetTextureSizeY(slot);
    const float c = slider(p, 1), hue = slider(p, 2) - 0.5f, sat = 2.0f * slider(p, 3) - 1.0f;
    const float px = value(p, 4, 0), py = value(p, 4, 1);
    const Table mask = splineTable(p, 5);
    auto effect = [&](MP_float3 s, int x, int y) {
        const float Y = p.lumr * s.x + p.lumg * s.y + p.lumb * s.z;
        const float M = mask[low16(Y * 65535.0f)];
        // Half of the texture is visible at a time and the position slides that window. At px =
        // 0.5 it covers 0.25 to 0.75 of the width, and at px = 0 the right half.
        const float tx = ((float)x / (float)w * 0.5f + 0.5f * (1.0f - px)) * (float)tw;
        const float ty = ((float)y / (float)h * 0.5f + 0.5f * (1.0f - py)) * (float)th;
        const MP_float3 t = sample16(tex, tw, th, tx, ty);
        MP_float3 L = adjust(t, sat, true, hue);
        // When saturation is raised, bright texture pixels are mixed back towards their unadjusted
        // colour, so near-white light keeps its tone instead of taking on a strong hue.
        if (sat > 0.0f) {
            const float W = (t.x + t.y + t.z) * 0.33333f;
            L = {L.x * (1.0f - W) + t.x * W, L.y * (1.0f - W) + t.y * W, L.z * (1.0f - W) + t.z * W};
        }
        return MP_float3{s.x * (1.0f - M) + (L.x * c + s.x) * M, s.y * (1.0f - M) + (L.y * c + s.y) * M,
                         s.z * (1.0f - M) + (L.z * c + s.z) * M};
    };
    Image out = frame(
        src, w, h, p, 6, 7,
        [&](MP_float3 s, int x, int y) {
            const MP_float3 e = effect(s, x, y);
            return MP_float3{std::min(1.0f, e.x), std::min(1.0f, e.y), std::min(1.0f, e.z)};
        },
        [&](const uint16_t* in, uint16_t* o, int x, int y) { storeClamped3(o, effect(fxtest::load(in), x, y)); });
    // The black and white point step on a block of its own: blend row 0,
    // the operator's shapes in row 1.
    MP_Params stage = p0;
    // Clears the copied rows first, so no slider of the light effect is read as a setting of the
    // operator. The luminance weights and other fields copied from p0 stay in place.
    std::memset(stage.p, 0, sizeof(float) * 10 * MP_MAX_PARAMETERSETS);
    stage.p[0][0] = (float)(int)value(p0, 6, 0);
    stage.p[0][1] = value(p0, 6, 1);
    std::memcpy(stage.p[1], p0.p[7], sizeof(float) * MP_MAX_PARAMETERSETS);
    // The extremes are measured on the blended picture, so this must come after frame() and before
    // the operator, which then works in place on the same buffer.
    MP_UI_GetMinMaxLuminance(out.data(), &stage.lummin, &stage.lummax, (float)w, (float)h);
    MP_calcPixelautomaticbwpoint((unsigned)w, (unsigned)h, out.data(), out.data(), 6, 6, &stage);
    return out;
}

Image doubleExposure(const Image& src, int w, int h, const MP_Params& p)
{
    const int n = slotOf(0, 11, p.p[0][0]);
    const int slot = 280 + n;
    const int tw = MP_UI_GetTextureSizeX(slot), th = MP_UI_GetTextureSizeY(slot);
    std::vector<unsigned char> tex((size_t)tw * th * 3);
    // The first choice overlays the picture on itself: the source is shrunk to the dimensions of
    // slot 280. That slot must therefore be allocated even though its pixels are not read.
    if (n == 0) {
        std::vector<uint16_t> block(tex.size());
        MP_MT_zoomPreviewPicture(src.data(), block.data(), 0, 0, 0, 0, (float)tw, (float)th, (float)tw, (float)w,
                                 (float)h, 0.0f, 0.0f, (float)w, (float)h);
        for (size_t i = 0; i < tex.size(); ++i)
            tex[i] = (unsigned char)(block[i] >> 8);
    } else {
        std::memcpy(tex.data(), MP_UI_GetTexturePointer(slot), tex.size());
    }
    const float c = 0.75f * slider(p, 1), k = 2.0f * slider(p, 2), sat = 2.0f * slider(p, 3) - 1.0f;
    const float px = value(p, 4, 0), py = value(p, 4, 1);
    const Table mask = splineTable(p, 5);
    return colourFrame(src, w, h, p, 6, 7, [&](MP_float3 s, int x, int y) {
        const float Y = p.lumr * s.x + p.lumg * s.y + p.lumb * s.z;
        const float M = mask[low16(Y * 65535.0f)];
        const float tx = ((float)x / (float)w * 0.5f + 0.5f * (1.0f - px)) * (float)tw;
        const float ty = ((float)y / (float)h * 0.5f + 0.5f * (1.0f - py)) * (float)th;
        const MP_float3 T = adjust(sample8(tex.data(), tw, th, tx, ty), sat, false, 0.0f);
        const float sv[3] = {s.x, s.y, s.z}, Tv[3] = {T.x, T.y, T.z};
        float e[3];
        for (int i = 0; i < 3; ++i) {
            // k sets the overlay's contrast around 0.5, and a slider of 0.5 gives k = 1, no
            // change. With c = 0.375, a pixel of 0.2 and an overlay of 0.8 give 0.2 * 0.625 + 0.8
            // * 0.375 = 0.425.
            const float j = std::min(1.0f, std::max(0.0f, sv[i] * (1.0f - c) + ((Tv[i] - 0.5f) * k + 0.5f) * c));
            e[i] = sv[i] * (1.0f - M) + j * M;
        }
        return MP_float3{e[0], e[1], e[2]};
    });
}

// ---- bokeh ----------------------------------------------------------------------------------------------------
Image bokeh(bool lightBokeh, const Image& src, int w, int h, const MP_Params& p0)
{
    // Blurs a reduced copy of the picture with the aperture texture as kernel, then scales it up
    // and blends it with the source. Work happens on a copy of the parameters because preparing
    // the geometry writes into them.
    MP_Params p = p0;
    const int slot = lightBokeh ? slotOf(660, 677, p.p[0][0]) : slotOf(68, 99, p.p[0][0]);
    const int tw = MP_UI_GetTextureSizeX(slot), th = MP_UI_GetTextureSizeY(slot);
    // The blur runs at 0.3 to 0.5 of the picture size. At s = 0.4 a 48 by 36 picture is worked on
    // at 19 by 14, and f includes s so that the kernel shrinks along.
    const float s = 0.2f * slider(p, 5) + 0.3f;
    const int W = (int)(s * (float)w), H = (int)(s * (float)h);
    const float f = slider(p, 1) * scaleOf(p) * 5.0f * s;
    const float glowSlider = slider(p, 3);
    const Table glowTable = powerTable((lightBokeh ? 4.0f : 2.0f) * glowSlider, 1.0f);
    const Table lightTable = powerTable(9.0f * glowSlider + 1.0f, 1.0f);
    const float g = lightBokeh ? glowSlider : 0.0f;
    // Here 1 means fully grey and -1 pushes colours away from grey. The slider's middle position
    // gives 0, no change.
    const float sat = (1.0f - slider(p, 4)) * 2.0f - 1.0f;
    // The turned aperture, the mask turned by half a turn, its extents.
    std::vector<uint16_t> turned((size_t)tw * th * 3, 0);
    EXPECT_EQ(MP_UI_RotateBuffer(tw, th, static_cast<unsigned short*>(MP_UI_GetTexturePointer(slot)), turned.data(), 0,
                                 1.0f - slider(p, 2) - 0.0166f, 0.0f, 0.0f, 0.5f, 0.5f),
              0);
    std::vector<int> mask((size_t)tw * th), left(th), right(th);
    for (int k = 0; k < tw * th; ++k)
        mask[(size_t)(tw * th - 1 - k)] = turned[(size_t)k * 3 + 1] >> 8;
    // Notes the first and last column of each row with a weight of at least 9. A row without one
    // keeps left = tw and is skipped later; weaker entries between the two ends still count.
    for (int m = 0; m < th; ++m) {
        left[m] = tw;
        right[m] = 0;
        for (int c = 0; c < tw; ++c)
            if (mask[(size_t)m * tw + c] >= 9) {
                left[m] = std::min(left[m], c);
                right[m] = c;
            }
    }
    Image reduced((size_t)W * H * 3), result((size_t)W * H * 3);
    MP_MT_zoomPreviewPicture(src.data(), reduced.data(), 0, 0, 0, 0, (float)W, (float)H, (float)W, (float)w, (float)h,
                             0.0f, 0.0f, (float)w, (float)h);
    const int wr = (int)(p.lumr * 16384.0f), wg = (int)(p.lumg * 16384.0f), wb = (int)(p.lumb * 16384.0f);
    std::vector<float> glow((size_t)W * H);
    for (size_t i = 0; i < glow.size(); ++i) {
        const uint16_t* px = &reduced[i * 3];
        // Luminance in whole numbers with 14-bit weights. The limits on the next line keep the
        // table index valid when the weights do not add up to exactly 1.
        int L = (wr * px[0] + wg * px[1] + wb * px[2]) >> 14;
        L = std::min(65535, std::max(0, L));
        glow[i] = glowTable[L];
    }
    // Geometry depends on the picture size, so the reduced pass prepares its own copy, and p is
    // prepared again for the full size before the final pass.
    MP_Params pr = p;
    EXPECT_EQ(MP_calcPrepareGeometry(W, H, 7, &pr), 0);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const uint16_t* o = &reduced[((size_t)y * W + x) * 3];
            uint16_t* out = &result[((size_t)y * W + x) * 3];
            float E = pr.geometry_needed ? MP_calcGeometryMethodOpacity(x, y, W, H, 7, &pr) : 1.0f;
            if (!(E > 0.0f))
                E = 0.0f;
            // The diameter falls with the square of the geometry opacity, so half opacity leaves a
            // quarter of the blur. Clearing the lowest bit makes it even: 7.9 becomes 7 and then
            // 6.
            const int D = trunc((float)tw * E * E * f) & ~1;
            if (D <= 1) {
                std::memcpy(out, o, 6);
                continue;
            }
            const int J = D / 2;
            // Cuts the kernel window to the picture, so no sample needs a bounds test. With y = 2,
            // J = 5 and H = 14, j runs from 3 to 9 and reads rows 0 to 6.
            const int j0 = std::max(0, J - y), j1 = std::min(D, H + J - y);
            const int k0 = std::max(0, J - x), k1 = std::min(D, W + J - x);
            // O is the number of aperture columns per kernel step, R the same with 16 fraction
            // bits, and V its inverse with 15. An aperture of 100 columns and D = 50 give O = 2, R
            // = 131072 and V = 16384.
            const float O = (float)tw / (float)D, M = (float)th / (float)D;
            const int R = (int)(65536.0f * O);
            const int64_t V = (int64_t)(2147483648.0 / (double)R);
            const int S = (int)((float)k0 * O), U = (int)((float)k1 * O);
            float sr = 0.0f, sg = 0.0f, sb = 0.0f, sw = 0.0f;
            for (int j = j0; j < j1; ++j) {
                const int t = std::min(th - 1, (int)((float)j * M));
                if (left[t] >= tw)
                    continue;
                int ks = k0, cs = S;
                if (S < left[t]) {
                    // Jumps over the empty columns on the left. With O = 2, S = 0 and left = 10
                    // the loop starts 5 steps later, at aperture column 10.
                    ks = k0 + (int)(((int64_t)(left[t] - S) * V) >> 15);
                    cs = (int)((float)ks * O);
                }
                const int ke = right[t] < U ? k1 - (int)(((int64_t)(U - right[t]) * V) >> 15) : k1;
                for (int k = ks; k < ke; ++k) {
                    const int col = std::min(tw - 1, (int)(((int64_t)cs * 65536 + (int64_t)(k - ks) * R) >> 16));
                    const size_t ni = (size_t)(y - J + j) * W + (size_t)(x - J + k);
                    const float wgt = (float)mask[(size_t)t * tw + col] * glow[ni];
                    // Plain float sums depend on the order of addition, so the row by row order
                    // has to stay for the result to match to the bit.
                    sw += wgt;
                    sr += wgt * (float)reduced[ni * 3];
                    sg += wgt * (float)reduced[ni * 3 + 1];
                    sb += wgt * (float)reduced[ni * 3 + 2];
                }
            }
            // If no weight was gathered the reduced pixel is kept, which avoids 0/0.
            MP_float3 b = sw > 0.0f ? MP_float3{sr / (sw * 65535.0f), sg / (sw * 65535.0f), sb / (sw * 65535.0f)}
                                    : fxtest::load(o);
            if (E < 1.0f)
                b = MP_calcGeometryMethodBlend(fxtest::load(o), b, E);
            storeClamped3(out, b);
        }
    EXPECT_EQ(MP_calcPrepareGeometry(w, h, 7, &p), 0);
    const int mode = (int)value(p, 6, 0);
    const float opacity = value(p, 6, 1) * 0.01f;
    Image out(src.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = ((size_t)y * w + x) * 3;
            const MP_float3 o = fxtest::load(&src[i]);
            float K = 1.0f, L = 0.0f;
            if (p.geometry_needed) {
                K = MP_calcGeometryMethodOpacity(x, y, w, h, 7, &p);
                if (!(K > 0.0f)) {
                    fxtest::store3(&out[i], o);
                    continue;
                }
                L = 1.0f - K;
            }
            const MP_float3 e = sample16(result.data(), W, H, (float)x * (float)W / (float)w, (float)y * (float)H / (float)h);
            const float m = (e.x + e.y + e.z) * 0.3333f;
            const float ev[3] = {e.x, e.y, e.z}, ov[3] = {o.x, o.y, o.z};
            float t[3];
            for (int c = 0; c < 3; ++c) {
                // Inside a soft geometry edge the source enters here by L, and again in the
                // geometry blend after the layer mode. Both steps shape the result.
                const float v = ov[c] * L + (ev[c] * (1.0f - sat) + m * sat) * K;
                if (lightBokeh) {
                    // Adds the blurred light in a screen-like way, with bright source pixels
                    // boosted through the steep table. The next line weights this by g, so a glow
                    // slider of 0 returns the source colour with no blur visible.
                    const float l = v + (1.0f - v) * ov[c] + v * lightTable[sat16(ov[c] * 65535.0f)];
                    t[c] = std::min(1.0f, ov[c] * (1.0f - g) + l * g);
                } else {
                    t[c] = v;
                }
            }
            MP_float3 r = MP_calcLayerMethodOpacity(mode, o, MP_float3{t[0], t[1], t[2]}, opacity);
            if (K < 1.0f)
                r = MP_calcGeometryMethodBlend(o, r, K);
            storeClamped3(&out[i], r);
        }
    return out;
}

}  // namespace

// ---- the drivers ------------------------------------------------------------------------------------------------

const std::vector<Driver>& drivers()
{
    // Each entry names the kernel, its function, the first and last texture slot, 3 for byte
    // textures or 6 for 16-bit ones, the blend row and the geometry row. Slot ranges and rows
    // appear again in the reference functions and have to agree with them.
    static const std::vector<Driver> list = {
        {"MP_calcPixelBokehBlur", MP_calcPixelBokehBlur, 68, 99, 6, 6, 7},
        {"MP_calcPixelBokehLight", MP_calcPixelBokehLight, 660, 677, 6, 6, 7},
        {"MP_calcPixelTiltFog", MP_calcPixelTiltFog, 520, 527, 3, 6, 7},
        {"MP_calcPixelStructurePuzzle", MP_calcPixelStructurePuzzle, 33, 39, 3, 4, 5},
        {"MP_calcPixelStructureWave", MP_calcPixelStructureWave, 400, 403, 3, 4, 5},
        {"MP_calcPixelStructureMetal", MP_calcPixelStructureMetal, 25, 31, 3, 5, 6},
        {"MP_calcPixelStructurePaper", MP_calcPixelStructurePaper, 18, 24, 3, 4, 5},
        {"MP_calcPixelStructureCrack", MP_calcPixelStructureCrack, 11, 17, 3, 4, 5},
        {"MP_calcPixelStructureLinen", MP_calcPixelStructureLinen, 46, 52, 3, 4, 5},
        {"MP_calcPixelStructureCloth", MP_calcPixelStructureCloth, 4, 10, 3, 4, 5},
        {"MP_calcPixelStructureStone", MP_calcPixelStructureStone, 200, 227, 3, 6, 7},
        {"MP_calcPixelStructureTone", MP_calcPixelStructureTone, 140, 171, 6, 8, 9},
        {"MP_calcPixelStructureLight", MP_calcPixelStructureLight, 110, 139, 6, 6, 7},
        {"MP_calcPixelStructureDouble", MP_calcPixelStructureDouble, 280, 291, 3, 6, 7},
    };
    return list;
}

const Driver* find(const std::string& kernel)
{
    // The returned pointer refers to the static list and stays valid; an unknown name gives
    // nullptr, which callers have to check.
    for (const Driver& d : drivers())
        if (kernel == d.kernel)
            return &d;
    return nullptr;
}

// The inverse of slotOf(): slot 523 in 520 to 527 gives 3/7, and slotOf() turns that back into
// 523. A range of one slot gives 0 and avoids the division by zero.
float typeFor(const Driver& d, int slot)
{
    return d.last == d.first ? 0.0f : (float)(slot - d.first) / (float)(d.last - d.first);
}

void setCurve(MP_Params& p, int row, const float y[6])
{
    for (int i = 0; i < 6; ++i) {
        // The six points sit at x = 0, 0.2 and so on up to 1, so callers choose heights only.
        p.p[row][2 * i] = 0.2f * (float)i;
        p.p[row][2 * i + 1] = y[i];
    }
}

MP_Params defaults(const std::string& k, int width, int height)
{
    MP_Params p = fixtures::neutralParams(width, height);
    // Fills column 0 of consecutive rows from row 0. Each list begins with 0, which selects the
    // kernel's first texture slot, the one checkAgainstReference() installs.
    auto sliders = [&](std::initializer_list<float> v) {
        int row = 0;
        for (float x : v)
            p.p[row++][0] = x;
    };
    auto pos = [&](int row, float x, float y) {
        p.p[row][0] = x;
        p.p[row][1] = y;
    };
    auto colour = [&](int row, float r, float g, float b) {
        p.p[row][2] = r;
        p.p[row][3] = g;
        p.p[row][4] = b;
    };
    auto blend = [&](int row) { p.p[row][1] = 100.0f; };
    // A curve at 1 throughout opens the mask for every luminance.
    static const float flat[6] = {1, 1, 1, 1, 1, 1};
    if (k == "MP_calcPixelBokehBlur" || k == "MP_calcPixelBokehLight") {
        sliders({0.0f, 0.5f, 0.5f, k == "MP_calcPixelBokehBlur" ? 0.25f : 0.625f, 0.5f, 0.5f});
        blend(6);
    } else if (k == "MP_calcPixelTiltFog") {
        sliders({0.0f, 0.5f, 0.8f, 0.5f});
        p.p[4][0] = 0.1f;
        p.p[4][1] = 0.85f;
        p.p[4][2] = 0.9f;
        p.p[4][3] = 0.85f;
        colour(5, 0.9f, 0.9f, 0.9f);
        blend(6);
    } else if (k == "MP_calcPixelStructurePuzzle") {
        sliders({0.0f, 0.0f, 0.5f});
        pos(3, 0.9f, 0.1f);
        blend(4);
    } else if (k == "MP_calcPixelStructureWave") {
        sliders({0.0f, 0.5f, 0.5f});
        pos(3, 0.75f, 0.25f);
        blend(4);
    } else if (k == "MP_calcPixelStructureMetal") {
        sliders({0.0f, 0.1f, 0.5f, 0.25f});
        pos(4, 0.75f, 0.25f);
        blend(5);
    } else if (k == "MP_calcPixelStructurePaper") {
        sliders({0.0f, 0.1f, 0.5f});
        colour(3, 1.0f, 1.0f, 1.0f);
        blend(4);
    } else if (k == "MP_calcPixelStructureCrack" || k == "MP_calcPixelStructureLinen" ||
               k == "MP_calcPixelStructureCloth") {
        sliders({0.0f, 0.1f, 0.5f, 0.25f});
        blend(4);
    } else if (k == "MP_calcPixelStructureStone") {
        sliders({0.0f, 0.25f, 0.5f, 0.25f, 0.0f});
        pos(5, 0.5f, 0.5f);
        blend(6);
    } else if (k == "MP_calcPixelStructureTone") {
        sliders({0.0f, 0.5f, 0.5f, 0.5f, 0.5f, 0.1f, 0.1f});
        setCurve(p, 7, flat);
        blend(8);
    } else if (k == "MP_calcPixelStructureLight") {
        sliders({0.0f, 0.5f, 0.5f, 0.5f});
        pos(4, 0.5f, 0.5f);
        setCurve(p, 5, flat);
        blend(6);
    } else if (k == "MP_calcPixelStructureDouble") {
        sliders({0.0f, 0.5f, 0.5f, 0.5f});
        pos(4, 0.5f, 0.5f);
        setCurve(p, 5, flat);
        blend(6);
    }
    return p;
}

// Textures are rendered once per slot and kept for the whole run. References into a std::map
// survive later insertions, so callers may hold on to them. A slot without a table entry is cached
// as an empty texture, which install() reports.
const Texture& generated(int slot)
{
    static std::map<int, Texture> cache;
    auto it = cache.find(slot);
    if (it != cache.end())
        return it->second;
    Texture t;
    // The later group wins where two groups fill the same slot.
    const TextureSlots::SEntry* entry = nullptr;
    for (const TextureSlots::SEntry& e : TextureSlots::kEntries)
        if (e.slot == slot)
            entry = &e;
    if (entry) {
        const std::vector<uint16_t> px = TexGen::Render(*entry);
        t.width = entry->width;
        t.height = entry->height;
        t.itemSize = entry->itemSize;
        // The generator delivers 16-bit values. Byte textures keep the high byte, and other sizes
        // are copied as raw memory in the machine's own byte order, ready for the slot.
        if (entry->itemSize == 3) {
            t.bytes.resize(px.size());
            for (size_t i = 0; i < px.size(); ++i)
                t.bytes[i] = (unsigned char)(px[i] >> 8);
        } else {
            t.bytes.resize(px.size() * 2);
            std::memcpy(t.bytes.data(), px.data(), t.bytes.size());
        }
    }
    return cache.emplace(slot, std::move(t)).first->second;
}

void installBytes(int slot, int width, int height, int itemSize, const std::vector<unsigned char>& bytes)
{
    MP_UI_AllocTextureData(slot, width, height, itemSize, 0);
    void* block = MP_UI_GetTexturePointer(slot);
    // Both checks come before the copy, so a failed allocation or a wrong size never reaches
    // memcpy. Fatal assertions return from the function, so it has to stay void.
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(bytes.size(), (size_t)width * height * itemSize);
    std::memcpy(block, bytes.data(), bytes.size());
}

void install(int slot)
{
    const Texture& t = generated(slot);
    ASSERT_GT(t.width, 0) << "no table entry fills slot " << slot;
    installBytes(slot, t.width, t.height, t.itemSize, t.bytes);
}

Image expected(const std::string& k, const Image& src, int w, int h, const MP_Params& p)
{
    if (k == "MP_calcPixelBokehBlur")
        return bokeh(false, src, w, h, p);
    if (k == "MP_calcPixelBokehLight")
        return bokeh(true, src, w, h, p);
    if (k == "MP_calcPixelTiltFog")
        return fog(src, w, h, p);
    if (k == "MP_calcPixelStructurePuzzle")
        return relief(Kind::Puzzle, 33, 39, src, w, h, p);
    if (k == "MP_calcPixelStructureWave")
        return relief(Kind::Wave, 400, 403, src, w, h, p);
    if (k == "MP_calcPixelStructureMetal")
        return relief(Kind::Metal, 25, 31, src, w, h, p);
    if (k == "MP_calcPixelStructurePaper")
        return relief(Kind::Paper, 18, 24, src, w, h, p);
    if (k == "MP_calcPixelStructureCrack")
        return relief(Kind::Crack, 11, 17, src, w, h, p);
    if (k == "MP_calcPixelStructureLinen")
        return relief(Kind::Crack, 46, 52, src, w, h, p);
    if (k == "MP_calcPixelStructureCloth")
        return relief(Kind::Crack, 4, 10, src, w, h, p);
    if (k == "MP_calcPixelStructureStone")
        return relief(Kind::Stone, 200, 227, src, w, h, p);
    if (k == "MP_calcPixelStructureTone")
        return tone(src, w, h, p);
    if (k == "MP_calcPixelStructureLight")
        return light(src, w, h, p);
    if (k == "MP_calcPixelStructureDouble")
        return doubleExposure(src, w, h, p);
    // An unlisted name is recorded as a test failure; the source is returned just to give the
    // caller a valid image.
    ADD_FAILURE() << "no reference for " << k;
    return src;
}

const std::vector<Scene>& scenes()
{
    static const std::vector<Scene> list = {{"textured", 48, 36}, {"tall", 7, 90}, {"one", 1, 1}, {"row", 300, 2}};
    return list;
}

const std::vector<Blend>& blends()
{
    // The first entry is the plain setting, and each of the other three changes one thing from it:
    // opacity, blend mode or geometry.
    static const std::vector<Blend> list = {{"reduced", 0.0f, 100.0f, false},
                                            {"opacity99", 0.0f, 99.0f, false},
                                            {"mode1", 1.0f, 100.0f, false},
                                            {"geometry", 0.0f, 100.0f, true}};
    return list;
}

MP_Params blended(const std::string& kernel, int w, int h, const Blend& b)
{
    MP_Params p = defaults(kernel, w, h);
    const Driver* d = find(kernel);
    if (!d)
        return p;
    p.p[d->blendRow][0] = b.mode;
    p.p[d->blendRow][1] = b.opacity;
    if (b.geometry)
        fixtures::addGeometrySet(&p, d->geometryRow, 0, 0.5f, 0.5f, 0.35f, 0.3f, 1.0f);
    return p;
}

void checkAgainstReference(const std::string& kernel, const Scene& scene, const Blend& blend)
{
    const Driver* d = find(kernel);
    ASSERT_NE(d, nullptr) << kernel;
    // The default type of 0 selects this slot. Driver and reference both read it, so it must be
    // filled before either one runs.
    install(d->first);
    MP_Params p = blended(kernel, scene.w, scene.h, blend);
    // A rising mask curve, so the mask differs per luminance.
    static const float rising[6] = {0.1f, 0.3f, 0.6f, 0.8f, 0.95f, 1.0f};
    if (kernel == "MP_calcPixelStructureTone")
        setCurve(p, 7, rising);
    else if (kernel == "MP_calcPixelStructureLight" || kernel == "MP_calcPixelStructureDouble")
        setCurve(p, 5, rising);
    const Image src = fixtures::texturedRGB(scene.w, scene.h, 23);
    const fxtest::RunResult r = fxtest::runEverywhere(d->driver, scene.w, scene.h, src, p);
    ASSERT_EQ(r.result, 0);
    const Image want = expected(kernel, src, scene.w, scene.h, p);
    // Sizes are compared first because the loop below indexes both images by the length of one.
    ASSERT_EQ(r.image.size(), want.size());
    size_t differing = 0, first = 0;
    for (size_t i = 0; i < want.size(); ++i)
        if (r.image[i] != want[i] && differing++ == 0)
            first = i;
    EXPECT_EQ(differing, 0u) << "first at value " << first << ": " << r.image[first] << " want " << want[first];
}

std::string caseName(const ::testing::TestParamInfo<CaseParam>& info)
{
    // Drops the 12 characters of "MP_calcPixel", giving names such as TiltFog_tall_mode1. Scene
    // and blend names become part of a test name, so they may hold only letters, digits and
    // underscores.
    return std::string(std::get<0>(info.param)).substr(12) + "_" + scenes()[std::get<1>(info.param)].name + "_" +
           blends()[std::get<2>(info.param)].name;
}

void TextureTest::SetUp()
{
    EngineTest::SetUp();
    MP_InitLookupTables();
    // Slots are global to the engine, so each test begins by emptying them.
    MP_UI_FreeTexturesData();
}

void TextureTest::TearDown()
{
    // Puts back engine-wide settings a test may have changed, such as an allocation limit of 16
    // GiB, the cancel request and the message handler. Left alone, they would carry over into the
    // next test.
    MP_SetAllocationLimit(16ull << 30);
    MP_UI_SetPanoramaMode(0);
    MP_UI_SetIsCalculatingCancelRequest(0);
    C_SetMessageHandler(nullptr);
    MP_UI_FreeTexturesData();
    EngineTest::TearDown();
}

}  // namespace texref
