/*
 * Recomputes in plain scalar code what the geometry drivers should write and compares the two
 * value by value. checkAgainstReference gets parameters from blended, runs the driver listed in
 * drivers, and asks expected for the picture, which picks an effect function by kernel name. The
 * effects either map a pixel to a source position or gather source pixels around it, and hand
 * their full and reduced forms to fxtest::reference; two of them go through fullFrame instead. The
 * comparison has no tolerance, so float constants, casts and the order of operations are part of
 * the result.
 */
#include "GeometryReference.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <functional>

#include "TonemapFixture.h"
#include "effects/geometry/MP_geometry_drivers.h"
#include "core/MP_math.h"
#include "blocks/MP_calc_spline.h"

namespace georef {

namespace {

// This is 1 / 65535 as a float. Multiplying by it and dividing by 65535 can differ in the last
// bit, so the two forms used below are not interchangeable.
constexpr float kUnit = 1.52590219e-05f;
constexpr float kTwoPi = 6.2831855f;

// ---- controls -------------------------------------------------------------------------------------
bool finite(float v) { return v == v && v - v == 0.0f; }
float slider(const MP_Params& p, int row)
{
    const float v = p.p[row][0];
    // NaN, both infinities and negative numbers become 0, so a positive infinity ends at 0 and not
    // at the upper limit of 1.
    if (!finite(v) || v < 0.0f)
        return 0.0f;
    return v > 1.0f ? 1.0f : v;
}
// Positions and similar settings are not limited to 0..1; only non-finite ones are replaced, by 0.
// Callers must cope with points outside the picture.
float value(const MP_Params& p, int row, int k) { return finite(p.p[row][k]) ? p.p[row][k] : 0.0f; }

// ---- integer helpers --------------------------------------------------------------------------------
int trunc(float x)
{
    // Casting a float outside int's range is undefined in C++, so the range is tested first and
    // values beyond it saturate. NaN fails every comparison here and gives 0. The upper bound is
    // exclusive because 2147483648 itself does not fit.
    if (x >= -2147483648.0f && x < 2147483648.0f)
        return (int)x;
    return x > 0.0f ? INT_MAX : (x < 0.0f ? INT_MIN : 0);
}
uint32_t low16(float x)
{
    if (!(x > -2147483648.0f && x < 2147483648.0f))
        return 0;
    // Keeps the low 16 bits, so table indices wrap: -1 becomes 65535 and 65536 becomes 0. This
    // lets angles of several turns, or negative ones, read a 65536-entry table.
    return (uint32_t)(int32_t)x & 0xFFFFu;
}
uint32_t index16(float x)
{
    // Unlike low16 this one saturates, as curves indexed by brightness must not wrap from white to
    // black. The negated test also catches NaN and gives 0.
    if (!(x > 0.0f))
        return 0;
    return x >= 65535.0f ? 65535u : (uint32_t)(int)x;
}
int clampi(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
uint16_t storeClamped(float c)
{
    if (c > 1.0f)
        return 65535;
    // Written as a negated comparison so that NaN goes to 0 together with the negatives. The cast
    // then truncates: 0.5 gives 32767.5 and is stored as 32767.
    if (!(c >= 0.0f))
        return 0;
    return (uint16_t)(int)(65535.0f * c);
}

}  // namespace

// ---- bilinear sample ---------------------------------------------------------------------------------
Cell clampedCell(float x, int n)
{
    int ix;
    float f;
    if (x >= -2147483648.0f && x < 2147483648.0f) {
        // The cast cuts toward zero, so x between -1 and 0 gives cell 0 with a negative weight:
        // -0.25 yields -4096 and extrapolates from the first two pixels. chromaticMove reaches
        // this case and clamps the result.
        ix = (int)x;
        f = x - (float)ix;
    } else {
        ix = x > 0.0f ? INT_MAX : (x < 0.0f ? INT_MIN : 0);
        f = 0.0f;
    }
    Cell c;
    c.c0 = clampi(ix, 0, n - 1);
    // At or beyond the last pixel both indices are n - 1, so the weight no longer matters and the
    // edge colour is repeated.
    c.c1 = c.c0 + 1 < n ? c.c0 + 1 : n - 1;
    c.w = (int)(f * 16384.0f);
    return c;
}
// Treats the axis as endless repetition of n pixels. With n = 37, x = -0.5 becomes 36.5, which
// gives pixels 36 and 0 with weight 8192, half of 16384.
Cell wrappedCell(float x, int n)
{
    // Bring x into [0, n): exact float modulo, then the integer cell.
    Cell c;
    if (!finite(x)) {
        c.c0 = 0;
        c.c1 = n > 1 ? 1 : 0;
        c.w = 0;
        return c;
    }
    if (x < 0.0f) {
        if (x < -(float)n)
            x = std::fmod(x, (float)n);
        // fmod keeps the sign of its first argument, so a negative remainder still needs n added.
        // For a tiny negative x the float sum can round up to n exactly, which the ix >= n test
        // below sends back to 0.
        if (x < 0.0f)
            x += (float)n;
    }
    float f;
    if (x < 2147483648.0f) {
        const int ix = (int)x;
        f = x - (float)ix;
        c.c0 = ix >= n ? ix % n : ix;
    } else {
        // Floats this large have no fractional part, so the weight is 0 and the modulo can be
        // taken on the float without an int cast.
        f = 0.0f;
        c.c0 = (int)std::fmod(x, (float)n);
    }
    c.c1 = c.c0 + 1 >= n ? c.c0 + 1 - n : c.c0 + 1;
    c.w = (int)(f * 16384.0f);
    return c;
}

namespace {

int lerp(const uint16_t* img, int w, const Cell& X, const Cell& Y, int ch)
{
    const uint16_t* r0 = img + (size_t)Y.c0 * w * 3;
    const uint16_t* r1 = img + (size_t)Y.c1 * w * 3;
    // Weights are 14-bit fixed point and sum to 16384. The two rows are blended first, then the
    // two columns, and each shift drops its fraction: 100 and 101 mixed half and half give 100.
    // Swapping the axes would drop bits at another point and change some results by one.
    const int a0 = (r1[X.c0 * 3 + ch] * Y.w + r0[X.c0 * 3 + ch] * (16384 - Y.w)) >> 14;
    const int a1 = (r1[X.c1 * 3 + ch] * Y.w + r0[X.c1 * 3 + ch] * (16384 - Y.w)) >> 14;
    return (int)(((int64_t)a1 * X.w + (int64_t)a0 * (16384 - X.w)) >> 14);
}
void sampleInt(const uint16_t* img, int w, int h, float x, float y, int out[3])
{
    const Cell X = clampedCell(x, w), Y = clampedCell(y, h);
    for (int c = 0; c < 3; ++c)
        out[c] = lerp(img, w, X, Y, c);
}
MP_float3 sample(const uint16_t* img, int w, int h, float x, float y)
{
    int v[3];
    sampleInt(img, w, h, x, y, v);
    // The sample is rounded to a 16-bit value before it is scaled, so the float result is on the
    // same 1 / 65535 grid as the integer one from sampleInt.
    return MP_float3{(float)v[0] * kUnit, (float)v[1] * kUnit, (float)v[2] * kUnit};
}
MP_float3 sampleWrapped(const uint16_t* img, int w, int h, float x, float y)
{
    const Cell X = wrappedCell(x, w), Y = wrappedCell(y, h);
    return MP_float3{(float)lerp(img, w, X, Y, 0) * kUnit, (float)lerp(img, w, X, Y, 1) * kUnit,
                     (float)lerp(img, w, X, Y, 2) * kUnit};
}
// NaN fails every comparison, so a position that could not be computed counts as outside and
// becomes black.
bool inside(float x, float y, float w, float h) { return x >= 0.0f && x < w && y >= 0.0f && y < h; }

// ---- tables ----------------------------------------------------------------------------------------------
using Table = std::vector<float>;
Table sineTable()
{
    Table t(65536);
    // Entry 65535 is a full turn, not entry 65536, so a lookup is slightly off from std::sin at
    // the same angle. The references read the table for that reason.
    for (int k = 0; k < 65536; ++k)
        t[k] = std::sin(kTwoPi * (float)k / 65535.0f);
    return t;
}
Table splineTable(const MP_Params& p, int row)
{
    Table t(65536);
    const float* k = p.p[row];
    // The row's even entries go in first and its odd ones after them. Non-finite results are
    // replaced by 0 below, so a degenerate curve cannot put NaN into the blend.
    MP_cubicSplineTable(0, 65536, t.data(), k[0], k[2], k[4], k[6], k[8], k[10], k[1], k[3], k[5], k[7], k[9],
                        k[11]);
    for (float& v : t)
        if (!std::isfinite(v))
            v = 0.0f;
    return t;
}
// The factor 10430.378 is 65536 / (2 pi), which turns radians into a table index; low16 wraps it.
float tsin(const Table& t, float a) { return t[low16(a * 10430.378f)]; }
// The cosine is the sine a quarter turn further on, 16384 of 65536 entries, with the mask wrapping
// the sum back into the table.
float tcos(const Table& t, float a) { return t[(low16(a * 10430.378f) + 16384u) & 0xFFFFu]; }

// ---- the frame: a remap with black outside ------------------------------------------------------------
using Map = std::function<bool(int x, int y, float& sx, float& sy)>;  // false: black

Image remap(const Image& src, int w, int h, const MP_Params& p, int blendRow, int geometryRow, const Map& map)
{
    const uint16_t* s = src.data();
    // The first lambda serves the full pass and returns floats for blending; the second serves the
    // reduced pass and writes the integer sample directly. Index i counts pixels row by row, so i
    // % w is the column and i / w the row.
    return fxtest::reference(
        src, w, h, p, blendRow, geometryRow,
        [&](MP_float3, size_t i) {
            float sx, sy;
            if (!map((int)(i % w), (int)(i / w), sx, sy))
                return MP_float3{0.0f, 0.0f, 0.0f};
            return sample(s, w, h, sx, sy);
        },
        [&](const uint16_t*, uint16_t* out, size_t i) {
            float sx, sy;
            int v[3] = {0, 0, 0};
            if (map((int)(i % w), (int)(i / w), sx, sy))
                sampleInt(s, w, h, sx, sy, v);
            for (int c = 0; c < 3; ++c)
                out[c] = (uint16_t)v[c];
        });
}

// A float effect e(c0, x, y); reduced pass writes it through `reducedStore`.
using Effect = std::function<MP_float3(MP_float3 c0, int x, int y, bool full)>;
Image colourEffect(const Image& src, int w, int h, const MP_Params& p, int blendRow, int geometryRow,
                   const Effect& effect, bool truncateReduced)
{
    return fxtest::reference(
        src, w, h, p, blendRow, geometryRow,
        [&](MP_float3 c0, size_t i) { return effect(c0, (int)(i % w), (int)(i / w), true); },
        [&](const uint16_t* in, uint16_t* out, size_t i) {
            const MP_float3 e = effect(fxtest::load(in), (int)(i % w), (int)(i / w), false);
            // Mirrors and reflection store through store3. Wave, glass, tilt shift and warp use
            // storeClamped, which caps values above 1 and turns negatives and NaN into 0.
            if (truncateReduced) {
                fxtest::store3(out, e);
            } else {
                out[0] = storeClamped(e.x);
                out[1] = storeClamped(e.y);
                out[2] = storeClamped(e.z);
            }
        });
}

// The full pass for every pixel (drivers without a reduced pass).
Image fullFrame(const Image& src, int w, int h, const MP_Params& p0, int blendRow, int geometryRow,
                const std::function<MP_float3(MP_float3, int, int)>& effect)
{
    // MP_calcPrepareGeometry writes to the block it is given, so it works on a copy, and the
    // opacity calls below must read that same copy.
    MP_Params p = p0;
    EXPECT_EQ(MP_calcPrepareGeometry(w, h, geometryRow, &p), 0);
    const int mode = (int)p.p[blendRow][0];
    const float opacity = p.p[blendRow][1] * 0.01f;
    Image out(src.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = (size_t)y * w + x;
            const MP_float3 c0 = fxtest::load(&src[i * 3]);
            // The opacity stays 1 without a geometry set, so the whole picture gets the effect.
            float a = 1.0f;
            if (p.geometry_needed)
                a = MP_calcGeometryMethodOpacity(x, y, w, h, geometryRow, &p);
            // The negated form also catches NaN. Such pixels keep their source colour and skip the
            // effect, which can be a long loop in the blurs.
            if (!(a > 0.0f)) {
                fxtest::store3(&out[i * 3], c0);
                continue;
            }
            const MP_float3 e = effect(c0, x, y);
            // The layer mode and opacity are applied first and the geometry opacity second, on the
            // already blended colour.
            fxtest::store3(&out[i * 3],
                           MP_calcGeometryMethodBlend(c0, MP_calcLayerMethodOpacity(mode, c0, e, opacity), a));
        }
    return out;
}

// ---- centre-based ---------------------------------------------------------------------------------------
Image magnet(const Image& src, int w, int h, const MP_Params& p)
{
    // The middle of the first slider means no force: 0.5 gives strength 0, the ends give -0.05 and
    // 0.05. The third slider zooms by 1 to 2.
    const float strength = (2.0f * slider(p, 0) - 1.0f) * 0.05f, size = slider(p, 1), zoom = 1.0f + slider(p, 2);
    const float cx = (float)w * value(p, 3, 0), cy = (float)h * value(p, 3, 1);
    return remap(src, w, h, p, 4, 5, [&](int x, int y, float& sx, float& sy) {
        const float R = (float)std::min(w, h) * size;
        const float dx = cx - (float)x, dy = cy - (float)y, d = std::sqrt(dx * dx + dy * dy);
        float X = (float)x, Y = (float)y;
        if (d <= R && R > 0.0f) {
            // t is 1 at the centre and at the rim and 0 halfway, so the factor 1 - t^8 vanishes at
            // both ends and peaks at R / 2. The moved disc therefore joins its surroundings
            // without a step.
            const float t = std::fabs(2.0f * (d / R - 0.5f));
            const float t8 = (t * t) * (t * t) * ((t * t) * (t * t));
            const float f = (1.0f - t8) * strength * R;
            // At the centre d is 0 and dx / d would be NaN; dx itself, also 0, leaves the pixel in
            // place.
            X = (float)x + (d > 0.0f ? dx / d : dx) * f;
            Y = (float)y + (d > 0.0f ? dy / d : dy) * f;
        }
        sx = (X - cx) / zoom + cx;
        sy = (Y - cy) / zoom + cy;
        return inside(sx, sy, (float)w, (float)h);
    });
}

Image twirl(const Image& src, int w, int h, const MP_Params& p)
{
    const Table T = sineTable();
    const float size = slider(p, 0) + 0.001f;
    // Twist is multiplied by a distance in pixels, which shrinks with the preview. Dividing by the
    // preview scale makes up for it: at half size the distance halves, the twist doubles and the
    // angle stays the same.
    const float twist =
        (0.5f - slider(p, 1)) * 0.01f / (finite(p.previewscalingfactor) ? p.previewscalingfactor : 0.0f);
    const float zoom = 1.0f + slider(p, 2), cx = (float)w * value(p, 3, 0), cy = (float)h * value(p, 3, 1);
    return remap(src, w, h, p, 4, 5, [&](int x, int y, float& sx, float& sy) {
        const float R = 0.5f * (float)std::min(w, h) * size;
        const float dx = (float)x - cx, dy = (float)y - cy, d = std::sqrt(dx * dx + dy * dy);
        // The quarter turn taken off here is undone by using -sin for x and cos for y: without
        // twist sx is cx + d * cos and sy is cy + d * sin of the original angle, apart from the
        // scale.
        float a = std::atan2(dy, dx) - 1.5707964f;
        // The squared term falls to 0 at the rim, so the rotation fades out before the untouched
        // area begins.
        if (d < R)
            a = a + twist * d * ((1.0f - d / R) * (1.0f - d / R));
        const float z = 0.9995f / zoom;
        sx = cx - tsin(T, a) * d * z;
        sy = cy + tcos(T, a) * d * z;
        return inside(sx, sy, (float)w, (float)h);
    });
}

Image rotateLike(const Image& src, int w, int h, const MP_Params& p, float a0, float twist, float zoom, int posRow,
                 int blendRow, int geometryRow)
{
    const Table T = sineTable();
    const float cx = (float)w * value(p, posRow, 0), cy = (float)h * value(p, posRow, 1);
    return remap(src, w, h, p, blendRow, geometryRow, [&](int x, int y, float& sx, float& sy) {
        const float dx = (float)x - cx, dy = (float)y - cy;
        // The distance is scaled by the zoom before it enters the twist, unlike twirl, where the
        // twist uses the unscaled one. The angle's terms are added in the given order, as float
        // sums depend on it.
        const float d = std::sqrt(dx * dx + dy * dy) * 0.9995f / zoom;
        const float a = twist * d + std::atan2(dy, dx) + a0;
        sx = cx - tsin(T, a) * d;
        sy = cy + tcos(T, a) * d;
        return inside(sx, sy, (float)w, (float)h);
    });
}

Image rotate(const Image& src, int w, int h, const MP_Params& p)
{
    const float psf = finite(p.previewscalingfactor) ? p.previewscalingfactor : 0.0f;
    // Slider 0.5 gives an offset of a negative quarter turn, which rotateLike's -sin and cos
    // cancel, so the picture is upright. The twist is likewise 0 at 0.5.
    return rotateLike(src, w, h, p, (0.25f - slider(p, 0)) * kTwoPi, (0.5f - slider(p, 1)) * 0.01f / psf,
                      1.0f + slider(p, 2), 3, 4, 5);
}

Image horizon(const Image& src, int w, int h, const MP_Params& p)
{
    // No twist term: the angle is atan2 + a0 (0 x d would turn NaN into the angle at d = inf only).
    const Table T = sineTable();
    // Slider 0.5 gives three quarters of a turn, equal to minus a quarter and therefore upright.
    // The whole travel changes the angle by 1 / 18 turn, ten degrees to either side.
    const float a0 = kTwoPi * (0.75f - (slider(p, 0) - 0.5f) / 18.0f), zoom = 1.0f + slider(p, 1);
    const float cx = (float)w * value(p, 2, 0), cy = (float)h * value(p, 2, 1);
    return remap(src, w, h, p, 3, 4, [&](int x, int y, float& sx, float& sy) {
        const float dx = (float)x - cx, dy = (float)y - cy;
        const float d = std::sqrt(dx * dx + dy * dy) * 0.9995f / zoom;
        const float a = std::atan2(dy, dx) + a0;
        sx = cx - tsin(T, a) * d;
        sy = cy + tcos(T, a) * d;
        return inside(sx, sy, (float)w, (float)h);
    });
}

Image addFrame(const Image& src, int w, int h, const MP_Params& p)
{
    // The zoom runs from 0.5 to 1, so the division below moves positions away from the centre, the
    // picture shrinks, and what falls outside becomes the black frame. The default 0.9 gives 0.95.
    const float zoom = 0.5f + 0.5f * slider(p, 0), cx = (float)w * value(p, 1, 0), cy = (float)h * value(p, 1, 1);
    return remap(src, w, h, p, 2, 3, [&](int x, int y, float& sx, float& sy) {
        sx = ((float)x - cx) * 0.9995f / zoom + cx;
        sy = ((float)y - cy) * 0.9995f / zoom + cy;
        return inside(sx, sy, (float)w, (float)h);
    });
}

Image airbag(const Image& src, int w, int h, const MP_Params& p)
{
    const float e = 1.0f + 0.5f * slider(p, 0), zoom = 1.0f + slider(p, 1);
    const float px = value(p, 2, 0), py = value(p, 2, 1);
    Table T(65536);
    for (int k = 0; k < 65536; ++k)
        T[k] = std::pow((float)(2 * k) / 65535.0f, e) / zoom;
    const float fw = (float)w, fh = (float)h;
    return remap(src, w, h, p, 3, 4, [&](int x, int y, float& sx, float& sy) {
        const float nx = ((float)x - fw * px) / fw, ny = ((float)y - fh * py) / fh;
        const float r = std::sqrt(nx * nx + ny * ny);
        // Index 32767 * r makes the table's base 2k / 65535 about equal to r, so the lookup is r
        // to the power e over the zoom. Dividing by r turns it into a scale for nx and ny, and the
        // 0.0001 avoids a division by zero at the centre.
        const float s = T[low16(32767.0f * r)] / (r + 0.0001f);
        sx = fw * px + nx * s * fw;
        sy = fh * py + ny * s * fh;
        return inside(sx, sy, fw, fh);
    });
}

// ---- mirrors and reflection ----------------------------------------------------------------------------
Image mirror(const Image& src, int w, int h, const MP_Params& p, bool horizontal)
{
    // The sign selects the side to be replaced and the size is the share of the mirrored pixel:
    // slider 0 replaces everything before the axis, 1 everything after it, and 0.5 leaves the
    // picture alone.
    const float dir = 2.0f * slider(p, 0) - 1.0f;
    const int M = horizontal ? trunc((float)w * value(p, 1, 0)) : trunc((float)h * value(p, 1, 1));
    return colourEffect(
        src, w, h, p, 2, 3,
        [&](MP_float3 s, int x, int y, bool) {
            const int64_t pos = horizontal ? x : y, n = horizontal ? w : h;
            // Computed in 64 bits because trunc may saturate M at the ends of int's range and
            // doubling that would overflow. For M = 20, position 15 reads position 25.
            const int64_t m = 2 * (int64_t)M - pos;
            // One bound is enough on each side: with pos < M the mirrored position is above pos,
            // so it can only leave at the far end, and the other branch is the reverse. Pixels
            // without a partner keep their colour.
            if (dir < 0.0f && pos < M && m < n) {
                const MP_float3 t = fxtest::load(&src[((size_t)(horizontal ? y : m) * w + (horizontal ? m : x)) * 3]);
                return MP_float3{s.x * (1.0f + dir) + t.x * (-dir), s.y * (1.0f + dir) + t.y * (-dir),
                                 s.z * (1.0f + dir) + t.z * (-dir)};
            }
            if (dir > 0.0f && pos > M && m >= 0) {
                const MP_float3 t = fxtest::load(&src[((size_t)(horizontal ? y : m) * w + (horizontal ? m : x)) * 3]);
                return MP_float3{s.x * (1.0f - dir) + t.x * dir, s.y * (1.0f - dir) + t.y * dir,
                                 s.z * (1.0f - dir) + t.z * dir};
            }
            return s;
        },
        true);
}

Image reflection(const Image& src, int w, int h, const MP_Params& p)
{
    const float I = slider(p, 0), A = 2.0f * slider(p, 1) - 0.5f, b = slider(p, 2), hy = value(p, 3, 1);
    const float H = (float)h * hy;
    return colourEffect(
        src, w, h, p, 4, 5,
        [&](MP_float3 s, int x, int y, bool full) {
            const float u = (float)y / (float)h * 3.1415927f;
            // Mirrors y at the line H and stretches the distance by 1 + A, which runs from 0.5 to
            // 2.5. The ripple grows with the distance from H, so the reflection meets the picture
            // without a break, and disappears when the third slider is 0.
            const float sy = H - ((float)y - H) * (1.0f + A) +
                             std::fabs(H - (float)y) * 0.05f *
                                 (std::cos(91.56325f * u * b) + std::sin(67.73521f * u * b)) * b;
            if (!((float)y >= H && sy >= 0.0f && sy < (float)h))
                return s;
            const MP_float3 r = sample(src.data(), w, h, (float)x, sy);
            MP_float3 e{I * r.x + (1.0f - I) * s.x, I * r.y + (1.0f - I) * s.y, I * r.z + (1.0f - I) * s.z};
            // The darkening belongs to the full pass alone: at I = 0.5 it multiplies by 0.75,
            // while the reduced pass stores the plain mix. This is the reason effects are told
            // which pass is asking.
            if (full) {
                const float dark = 0.5f + 0.5f * (1.0f - I);
                e = MP_float3{e.x * dark, e.y * dark, e.z * dark};
            }
            return e;
        },
        true);
}

// ---- perspective and lens ----------------------------------------------------------------------------------
Image perspective(const Image& src, int w, int h, const MP_Params& p)
{
    const float kv = -(slider(p, 0) - 0.5f), kh = -(slider(p, 1) - 0.5f), iz = 1.0f / (1.0f + slider(p, 2));
    const float cx = (float)w * value(p, 3, 0), cy = (float)h * value(p, 3, 1);
    const float fw = (float)w, fh = (float)h;
    return remap(src, w, h, p, 4, 5, [&](int x, int y, float& sx, float& sy) {
        const float t = ((float)y - cy) * iz + cy;
        // With the slider at 0.5 kv is 0, the log is 0 and the row is unchanged. Where the
        // argument falls to 0 or below, the position is no longer finite and inside turns the
        // pixel black.
        const float u = std::log(kv / fh * (t - cy) + 1.0f);
        const float ty = t - (t - cy) * u;
        const float q = ((float)x - cx) * iz + cx;
        const float q1 = q - (q - cx) * u;
        // The horizontal tilt works on the column already bent by the vertical one, and its log
        // then bends the row too. The two steps cannot be swapped without changing the result.
        const float v = std::log(kh / fw * (q1 - cx) + 1.0f);
        sx = q1 - (q1 - cx) * v;
        sy = ty - v * (ty - cy);
        return inside(sx, sy, fw, fh);
    });
}

Image lensCorrection(const Image& src, int w, int h, const MP_Params& p)
{
    const float s = slider(p, 0);
    const float sg = s > 0.5f ? 1.0f : (s < 0.5f ? -1.0f : 0.0f);
    const float L0 = 0.5f + 0.5f * sg * std::pow(2.0f * std::fabs(s - 0.5f), 0.5f);
    // D moves the distance F = 10 - D used below. The middle slider gives D = 0 and F = 10, nearly
    // flat; either end gives D = 9.5 and F = 0.5, the strongest bend.
    const float D = 9.5f * std::pow(2.0f * std::fabs(L0 - 0.5f), 0.25f);
    const float px = value(p, 1, 0), py = value(p, 1, 1), fw = (float)w, fh = (float)h;
    return remap(src, w, h, p, 2, 3, [&](int x, int y, float& sx, float& sy) {
        const float m = s - 0.5f;
        // Z rescales the picture to offset part of the bend: it is 1 at the middle, 1 / 1.4 at
        // slider 0 and, after the inversion, 1.4 at slider 1.
        float Z = 1.0f / (1.0f + 0.4f * std::pow(2.0f * std::fabs(m), 4.0f));
        if (s > 0.5f)
            Z = 1.0f / Z;
        const float B = (float)std::min(w, h);
        const float dx = ((float)x - fw * px) / B, dy = ((float)y - fh * py) / B, F = 10.0f - D;
        float L = 1.0f;
        if (m != 0.0f) {
            const float rho = std::sqrt(dx * dx + dy * dy + F * F);
            // The two directions are reciprocals: F / rho is at most 1 and pulls positions toward
            // the middle, rho / F is at least 1 and pushes them out.
            L = s > 0.5f ? F / rho : rho / F;
        }
        sx = ((float)x - 0.5f * fw) * L * Z + 0.5f * fw;
        sy = ((float)y - 0.5f * fh) * L * Z + 0.5f * fh;
        // The limit is one pixel tighter than in the other remaps, so the right and lower
        // neighbours exist. Even at the neutral slider the last column and row are black, and so
        // is a picture one pixel wide or high.
        return inside(sx, sy, fw - 1.0f, fh - 1.0f);
    });
}

Image chromaticMove(const Image& src, int w, int h, const MP_Params& p)
{
    // The 0.001 keeps q above 0, since the channel shifts below are divided by it.
    const float q = std::pow(slider(p, 0) + 0.001f, 0.125f), V = 8.0f * q;
    const float k[3] = {0.25f * slider(p, 1) / q, 0.25f * slider(p, 2) / q, 0.25f * slider(p, 3) / q};
    const float px = value(p, 4, 0), py = value(p, 4, 1), fw = (float)w, fh = (float)h;
    auto channels = [&](int x, int y, int out[3]) {
        const float B = (float)std::min(w, h);
        const float dx = ((float)x - fw * px) / B, dy = ((float)y - fh * py) / B, M = dx * dx + dy * dy;
        for (int c = 0; c < 3; ++c) {
            // A larger K brings the factor a closer to 1, so a channel with a higher slider is
            // shrunk less than the others. Equal sliders give equal factors and no colour fringe.
            const float K = k[c] + 10.0f - V, a = K / std::sqrt(K * K + M);
            const float sx = ((float)x - 0.5f * fw) * a + 0.5f * fw, sy = ((float)y - 0.5f * fh) * a + 0.5f * fh;
            // Channels are tested one at a time, so near the border one may be black while another
            // still has a sample.
            int v = 0;
            // (int)sx in 0..w-1 and (int)sy in 0..h-1
            if (sx > -1.0f && sx < fw && sy > -1.0f && sy < fh) {
                int all[3];
                sampleInt(src.data(), w, h, sx, sy, all);
                v = all[c];
            }
            // Positions between -1 and 0 are accepted above and get a negative weight in
            // clampedCell, so the extrapolated value can leave the 16-bit range.
            out[c] = clampi(v, 0, 65535);
        }
    };
    return fxtest::reference(
        src, w, h, p, 5, 6,
        [&](MP_float3, size_t i) {
            int v[3];
            channels((int)(i % w), (int)(i / w), v);
            return MP_float3{(float)v[0] * kUnit, (float)v[1] * kUnit, (float)v[2] * kUnit};
        },
        [&](const uint16_t*, uint16_t* out, size_t i) {
            int v[3];
            channels((int)(i % w), (int)(i / w), v);
            for (int c = 0; c < 3; ++c)
                out[c] = (uint16_t)v[c];
        });
}

// ---- wave and glass ---------------------------------------------------------------------------------------------
Image waveDistort(const Image& src, int w, int h, const MP_Params& p)
{
    const Table curve = splineTable(p, 5);
    Table S(65536), C(65536);
    for (int k = 0; k < 65536; ++k) {
        S[k] = std::sin(kTwoPi * (float)k / 65535.0f);
        C[k] = std::cos(kTwoPi * (float)k / 65535.0f);
    }
    // These lookups scale by 65535 / (2 pi), not by the 65536-based factor of tsin, so the two
    // cannot be exchanged without changing some indices.
    auto sinT = [&](float phi) { return S[low16(phi * 65535.0f / kTwoPi)]; };
    auto cosT = [&](float phi) { return C[low16(phi * 65535.0f / kTwoPi)]; };
    const float fxq = 6.0f * 3.1415927f * slider(p, 0), fyq = 6.0f * 3.1415927f * slider(p, 1);
    const float ax = 0.1f * slider(p, 2), ay = 0.1f * slider(p, 3), iz = 1.0f / (1.0f + slider(p, 4));
    const float a = finite(p.anim_count) ? p.anim_count : 0.0f;
    const float W = (float)w, H = (float)h;
    return colourEffect(
        src, w, h, p, 6, 7,
        [&](MP_float3, int x, int y, bool) {
            const float fx = (float)x, fy = (float)y, kx = fxq / W, ky = fyq / H;
            // The wave moves the position first and the zoom about the middle follows. With the
            // last slider at 0, iz is 1 and what remains is the shift of W * ax times the sine.
            const float sx = W * (0.5f + iz * ((fx + W * ax * sinT(kx * (fx + fy + 5.0f * a))) / W - 0.5f));
            const float sy = H * (0.5f + iz * ((fy + H * ay * cosT(ky * (fy - fx - 6.7f * a))) / H - 0.5f));
            if (!inside(sx, sy, W, H))
                return MP_float3{0.0f, 0.0f, 0.0f};
            const MP_float3 R = sample(src.data(), w, h, sx, sy);
            const float Sl = p.lumr * R.x + p.lumg * R.y + p.lumb * R.z;
            // The brightness of the first sample moves the point at which the second wave is
            // evaluated, by up to a tenth of the width and height for white. The light pattern
            // thus follows the picture's content.
            const float U = fx + 0.1f * W * Sl, V = fy - 0.1f * H * Sl;
            const float X2 = W * (0.5f + iz * ((U + 1.5f * W * ax * sinT(3.0f * kx * (U + V + 2.1f * a))) / W - 0.5f));
            const float Y2 = H * (0.5f + iz * ((V + 1.5f * H * ay * cosT(3.0f * ky * (V - U - 2.5f * a))) / H - 0.5f));
            // The two table values sum to between -2 and 2, so q lies in 0..1 and the gain g below
            // in 1.001..1.501: the light pattern brightens and does not darken.
            const float q = 1.0f - 0.5f * std::fabs(sinT(1.7f * kx * (X2 + Y2 - 1.3f * a)) +
                                                    cosT(2.1f * ky * (Y2 - X2 + 1.9f * a)));
            const float g = 1.001f + 0.5f * ((q * q) * (q * q));
            // The curve sets by brightness how much of the gain is used: 0 leaves the refracted
            // sample as it is, 1 applies g in full.
            const float k = curve[index16(Sl * 65535.0f)];
            return MP_float3{R.x * (1.0f - k) + R.x * g * k, R.y * (1.0f - k) + R.y * g * k,
                             R.z * (1.0f - k) + R.z * g * k};
        },
        false);
}

Image glasStruct(const Image& src, int w, int h, const MP_Params& p)
{
    // Reads texture slot 2 from the engine, which installRelief must have filled before this runs.
    // Position and size are asked for on each call, so another texture is picked up.
    const uint16_t* tex = static_cast<const uint16_t*>(MP_UI_GetTexturePointer(2));
    const int tw = MP_UI_GetTextureSizeX(2), th = MP_UI_GetTextureSizeY(2);
    const float c = 2.5f * slider(p, 0) + 0.1f, b = slider(p, 1);
    const float lx = value(p, 2, 0) - 0.5f, ly = value(p, 2, 1) - 0.5f, W = (float)w, H = (float)h;
    return colourEffect(
        src, w, h, p, 3, 4,
        [&](MP_float3, int x, int y, bool) {
            const float tx = ((float)x - W / 2.0f) * (float)tw * c / W, ty = ((float)y - H / 2.0f) * (float)th * c / H;
            const MP_float3 T = sampleWrapped(tex, tw, th, tx, ty);
            // Red and blue hold the horizontal and vertical slope, with 0.5 meaning flat; green is
            // not used. The range 0..1 maps to 2..-2.
            const float nx = 2.0f - 4.0f * T.x, ny = 2.0f - 4.0f * T.z;
            const float d = lx * nx + ly * ny + 1.0f;
            // This is the cosine between the surface normal (nx, ny, 1) and the light (lx, ly, 1),
            // less 0.5. A flat spot with the light at the middle gives 1 - 0.5 = 0.5; a slope
            // facing away is held at -0.5.
            const float shade =
                d > 0.0f ? d / std::sqrt((nx * nx + ny * ny + 1.0f) * (lx * lx + ly * ly + 1.0f)) - 0.5f : -0.5f;
            const MP_float3 R = sample(src.data(), w, h, (float)x + 0.05f * W * b * (T.x - 0.5f),
                                       (float)y + 0.05f * H * b * (T.z - 0.5f));
            const float f = 1.0f + b * b * shade;
            return MP_float3{R.x * f, R.y * f, R.z * f};
        },
        false);
}

// ---- frame ----------------------------------------------------------------------------------------------------
Image border(const Image& src, int w, int h, const MP_Params& p)
{
    const float e = 0.25f * slider(p, 0) + 0.1f, c = 0.32f * slider(p, 1) + 0.001f;
    float col[3];
    for (int k = 0; k < 3; ++k) {
        const float v = value(p, 2, 2 + k);
        col[k] = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
    }
    const float W = (float)w, H = (float)h, m = (float)std::min(w, h);
    // zone: 1 frame, 0 source, 2 mix with share v
    auto zone = [&](int x, int y, float& v) {
        // The crosswise factors make the frame equally thick on all sides: c * W / m of the height
        // and c * H / m of the width are both c times the longer side in pixels. For 40 x 30 and c
        // = 0.1 that is 4 pixels.
        const float dy = 0.5f - std::fabs((float)(h - 1 - y) / H - 0.5f) - c * W / m;
        const float dx = 0.5f - std::fabs((float)(w - 1 - x) / W - 0.5f) - c * H / m;
        if (dx < 0.0f || dy < 0.0f)
            return 1;
        // With the first slider at 0 the frame has a hard edge and the blend zone is skipped.
        if (e <= 0.1f)
            return 0;
        // A small exponent makes u exceed 1 soon after the edge, so the blend stays close to the
        // frame and rounds its corners. dx passes through a 16-bit index and dy does not, and the
        // result depends on both.
        const float u = std::pow(dy, e) + std::pow((float)index16(dx * 65535.0f) / 65535.0f, e);
        if (u > 1.0f)
            return 0;
        // The eighth power keeps the source's share low next to the frame and brings it to 1 where
        // u reaches 1, so it meets the source without a step.
        v = ((u * u) * (u * u)) * ((u * u) * (u * u));
        return 2;
    };
    return fxtest::reference(
        src, w, h, p, 3, 4,
        [&](MP_float3 s, size_t i) {
            float v = 0.0f;
            switch (zone((int)(i % w), (int)(i / w), v)) {
            case 1: return MP_float3{col[0], col[1], col[2]};
            case 2:
                return MP_float3{v * s.x + (1.0f - v) * col[0], v * s.y + (1.0f - v) * col[1],
                                 v * s.z + (1.0f - v) * col[2]};
            default: return s;
            }
        },
        [&](const uint16_t* in, uint16_t* out, size_t i) {
            float v = 0.0f;
            switch (zone((int)(i % w), (int)(i / w), v)) {
            case 1:
                for (int k = 0; k < 3; ++k)
                    out[k] = (uint16_t)(int)(65535.0f * col[k]);
                break;
            case 2:
                // The mix is done in 16-bit units and cut at the end, whereas the full pass mixes
                // floats in 0..1. The two can differ in the last unit, hence the separate code.
                for (int k = 0; k < 3; ++k)
                    out[k] = (uint16_t)(int)(v * (float)in[k] + (1.0f - v) * 65535.0f * col[k]);
                break;
            default:
                for (int k = 0; k < 3; ++k)
                    out[k] = in[k];
            }
        });
}

// ---- focus and tilt shift --------------------------------------------------------------------------------------
struct Window {
    int r = 1, step = 1;
};
Window blurWindow(const MP_Params& p)
{
    const float psf = finite(p.previewscalingfactor) ? p.previewscalingfactor : 0.0f;
    const float ukm = finite(p.unit_kernel_multiplier) ? p.unit_kernel_multiplier : 0.0f;
    int r0 = trunc(500.0f * slider(p, 0) * psf * ukm);
    // The limit of 500 also keeps 500 + ky inside the rows of p.lx that walk reads.
    r0 = clampi(r0, 0, 500);
    Window win;
    // A step below 1 would keep walk from advancing. The cast is needed because MP_calcLoopstep
    // takes a non-const block.
    win.step = std::max(1, MP_calcLoopstep(p.loopstep, r0, const_cast<MP_Params*>(&p)));
    // Rounding down to a multiple of the step makes the rows from -r pass through 0: r0 = 14 with
    // step 4 gives 12 and visits -12, -8, up to 12. A result of 0 becomes 1, since focus divides
    // by r.
    win.r = r0 - r0 % win.step;
    if (win.r < 1)
        win.r = 1;
    return win;
}
// Visits the window of (x, y): rows -r.. step, columns -hw.. step, both clipped.
template <class Visit>
void walk(const MP_Params& p, const Window& win, int w, int h, int x, int y, Visit&& visit)
{
    const int lastRow = std::min(win.r, h - 1 - y);
    // Starts at -r even where that lies above the picture and skips those rows. Starting at the
    // picture's edge would move the grid of visited rows and change the sums; the columns follow
    // the same rule.
    for (int ky = -win.r; ky <= lastRow; ky += win.step) {
        if (y + ky < 0)
            continue;
        // The half width of this row comes from the parameter block, so the shape of the window is
        // set by p.lx and not here.
        const int hw = clampi(p.lx[500 + ky], 0, 500);
        const int lastCol = std::min(hw, w - 1 - x);
        for (int kx = -hw; kx <= lastCol; kx += win.step)
            if (x + kx >= 0)
                visit(kx, ky, (size_t)(y + ky) * w + (x + kx));
    }
}

Image focus(const Image& src, int w, int h, const MP_Params& p)
{
    const Window win = blurWindow(p);
    // Scales squared distances to the table: a neighbour at distance r gets 32767.5, and the
    // corner of the square, at 2 * r * r, gets 65535.
    const float A = 65535.0f / ((float)win.r * (float)(2 * win.r));
    std::vector<uint16_t> lum((size_t)w * h);
    const int wr = (int)(p.lumr * 16384.0f), wg = (int)(p.lumg * 16384.0f), wb = (int)(p.lumb * 16384.0f);
    for (size_t i = 0; i < lum.size(); ++i)
        lum[i] = (uint16_t)std::min<int64_t>(
            65535, ((int64_t)wr * src[i * 3] + (int64_t)wg * src[i * 3 + 1] + (int64_t)wb * src[i * 3 + 2]) >> 14);
    auto range = [](int d) {  // weight of neighbour minus centre = d
        // Folds the sign so that -1 and 0 share entry 0. Equal brightness weighs 4, the greatest
        // difference 1 / 1.25 = 0.8, so strong edges blur less.
        const int k = d >= 0 ? d : -d - 1;
        return 1.0f / ((float)k / 65535.0f + 0.25f);
    };
    const float cx = value(p, 2, 0), cy = value(p, 2, 1);
    // The second slider sets the size of the sharp area: at 1 v is 0 and g below is 2, at 0 v is
    // 1.99 and g is 0.01.
    const float v = 1.99f * std::pow(1.0f - slider(p, 1), 0.33f);
    const float W = (float)w, H = (float)h, m = (float)std::min(w, h);
    auto blurred = [&](int x, int y, float b[3], float& alpha) {
        const size_t i = (size_t)y * w + x;
        float S[3] = {0, 0, 0}, Wt = 0.0f;
        walk(p, win, w, h, x, y, [&](int kx, int ky, size_t j) {
            const float q = (float)(kx * kx + ky * ky) * A;
            const float spatial = MP_exp_table[q < 65535.0f ? (int)q : 65535];
            const float wt = spatial * range((int)lum[j] - (int)lum[i]);
            for (int c = 0; c < 3; ++c)
                S[c] += wt * (float)src[j * 3 + c];
            Wt += wt;
        });
        for (int c = 0; c < 3; ++c)
            b[c] = Wt > 0.0f ? S[c] / Wt : (float)src[i * 3 + c];
        const float dx = ((float)x / W - cx) * W / m, dy = ((float)y / H - cy) * H / m;
        const float g = 2.0f - std::fabs(v), den = dx * dx + dy * dy + g * g;
        // The share of the sharp pixel is 1 at the focus point and falls with distance. For g = 2
        // it is 16 / 25 = 0.64 at a distance of one shorter side, for g = 0.01 almost 0.
        alpha = ((g * g) * (g * g)) / (den * den);
    };
    return fxtest::reference(
        src, w, h, p, 3, 4,
        [&](MP_float3 c0, size_t i) {
            float b[3], a;
            blurred((int)(i % w), (int)(i / w), b, a);
            return MP_float3{a * c0.x + (1.0f - a) * (b[0] * kUnit), a * c0.y + (1.0f - a) * (b[1] * kUnit),
                             a * c0.z + (1.0f - a) * (b[2] * kUnit)};
        },
        [&](const uint16_t* in, uint16_t* out, size_t i) {
            float b[3], a;
            blurred((int)(i % w), (int)(i / w), b, a);
            for (int c = 0; c < 3; ++c)
                out[c] = (uint16_t)index16(a * (float)in[c] + (1.0f - a) * b[c]);
        });
}

Image tiltShift(const Image& src, int w, int h, const MP_Params& p)
{
    const Window win = blurWindow(p);
    // The two branches meet at s = 0.5, where both give 1.25. The lower half of the slider covers
    // 0 to 1.25 and the upper half goes on to 6.25, a coarser travel.
    const float s = slider(p, 2), ct = 10.0f * (s < 0.5f ? s / 4.0f : s - 0.375f);
    const float sh = 3.99f * slider(p, 1) + 0.001f;
    Table curve(65536), share(65536);
    // Dividing by the value at x = 1 makes the curve end at exactly 1, so white stays white.
    const float norm = std::pow(std::log(2.0f), ct);
    for (int j = 0; j < 65536; ++j) {
        const float x = (float)j / 65535.0f;
        curve[j] = std::pow(std::log(1.0f + x), ct) / norm;
        share[j] = std::pow(x, sh);
    }
    const float x1 = value(p, 3, 0), y1 = value(p, 3, 1), x2 = value(p, 3, 2), y2 = value(p, 3, 3);
    auto effect = [&](MP_float3 c0, int x, int y, bool) {
        const float u = (float)x / (float)w, t = (float)y / (float)h, Dx = x2 - x1, Dy = y2 - y1;
        float q = Dx * Dx + Dy * Dy;
        // Both points of the focus line may coincide. The substitute length avoids a division by
        // zero, and the distance is then measured from that single point.
        if (!(q > 0.0f))
            q = 0.001f;
        // l is not limited to 0..1, so the sharp band follows the endless line through the two
        // points and not the piece between them.
        const float l = ((u - x1) * Dx + (t - y1) * Dy) / q;
        const float ex = u - (x1 + l * Dx), ey = t - (y1 + l * Dy), dist = std::sqrt(ex * ex + ey * ey);
        const float K = share[2.0f * dist > 1.0f ? 65535u : index16(2.0f * dist * 65535.0f)];
        float c[3] = {c0.x, c0.y, c0.z};
        // Close to the line the blur share is too small to count, so the window sum is skipped and
        // the pixel stays sharp.
        if (K > 0.025f) {
            uint64_t S[3] = {0, 0, 0}, n = 0;
            walk(p, win, w, h, x, y, [&](int, int, size_t j) {
                for (int k = 0; k < 3; ++k)
                    S[k] += src[j * 3 + k];
                ++n;
            });
            float a[3];
            for (int k = 0; k < 3; ++k)
                a[k] = n > 0 ? (float)S[k] / ((float)n * 65535.0f) : c[k];
            // The same average is mixed in three times, which leaves (1 - K)^3 of the original: at
            // K = 0.5 an eighth.
            for (int round = 0; round < 3; ++round)
                for (int k = 0; k < 3; ++k)
                    c[k] = c[k] * (1.0f - K) + a[k] * K;
        }
        const float T[3] = {curve[index16(c[0] * 65535.0f)], curve[index16(c[1] * 65535.0f)],
                            curve[index16(c[2] * 65535.0f)]};
        const float ts = T[0] + T[1] + T[2];
        // Scales the curved colour so that its three channels add up to what they did before the
        // curve, which raises contrast between channels but keeps the sum. One channel may then
        // exceed 1, and the callers cap it.
        const float ratio = ts > 0.0f ? (c[0] + c[1] + c[2]) / ts : 1.0f;
        return MP_float3{T[0] * ratio, T[1] * ratio, T[2] * ratio};
    };
    return colourEffect(
        src, w, h, p, 4, 5,
        [&](MP_float3 c0, int x, int y, bool full) {
            MP_float3 e = effect(c0, x, y, full);
            if (full)
                e = MP_float3{std::min(1.0f, e.x), std::min(1.0f, e.y), std::min(1.0f, e.z)};
            return e;
        },
        false);
}

// ---- motion blurs -------------------------------------------------------------------------------------------------
MP_float3 glowMask(const MP_Params& p, const Table& mask, MP_float3 o, const float a[3], float G)
{
    const float oc[3] = {o.x, o.y, o.z};
    // The mask is looked up by the original pixel's brightness, not the blurred one, so bright
    // areas can be chosen for the effect.
    const float P = mask[index16((p.lumr * o.x + p.lumg * o.y + p.lumb * o.z) * 65535.0f)];
    float e[3];
    for (int i = 0; i < 3; ++i) {
        // The glow is built from the squares of the original and the blurred channel and capped at
        // 1. G then chooses between the plain blur at 0 and the glow at 1, and P how much of that
        // replaces the original.
        const float g = std::min(1.0f, 0.707f * (oc[i] * oc[i] + a[i] * a[i]));
        e[i] = oc[i] * (1.0f - P) + (a[i] * (1.0f - G) + g * G) * P;
    }
    return MP_float3{e[0], e[1], e[2]};
}

Image radialBlur(const Image& src, int w, int h, const MP_Params& p)
{
    Table T(65536);
    for (int i = 0; i < 65536; ++i)
        T[i] = std::sin((float)i / 65535.0f * kTwoPi);
    float psf = finite(p.previewscalingfactor) ? p.previewscalingfactor : 0.0f;
    const float psfCount = psf < 0.0f ? 0.0f : (psf > 1.0f ? 1.0f : psf);
    const float a = (1.0f - slider(p, 1) - 0.5f) * kTwoPi;
    // The sample count shrinks with small previews but does not grow beyond 200 for scales above
    // 1. When it comes to 0 the pixel is returned unchanged.
    const int N = trunc(slider(p, 0) * 200.0f * psfCount);
    // Angles are integers with 8 fraction bits over the sine table: 65535 * 256 / (2 pi) is about
    // 2670136. The step is cut to an integer once, so its rounding adds up over the sweep in a
    // fixed way.
    const int32_t dPhi = trunc(1.0f / psf * 0.002f * a * 2670136.0f);
    return fullFrame(
        src, w, h, p, 2, 3,
        [&](MP_float3 o, int x, int y) {
            if (N < 1)
                return o;
            const float cx = 0.5f * (float)w, cy = 0.5f * (float)h, dx = (float)x - cx, dy = (float)y - cy;
            const float rho = std::sqrt(dx * dx + dy * dy);
            uint32_t Phi = (uint32_t)trunc((std::atan2(dy, dx) - 1.5707964f) * 2670136.0f);
            // A circle this small lies at least five pixels inside the picture, so its samples
            // need no bounds test.
            const bool all = rho < 0.5f * (float)std::min(w - 10, h - 10);
            uint64_t S[3] = {0, 0, 0};
            int count = 0;
            for (int k = 0; k < N; ++k) {
                const uint32_t idx = (uint32_t)((int32_t)Phi >> 8) & 0xFFFFu;
                const int col = trunc(cx - T[idx] * rho), row = trunc(cy + T[(idx + 16384u) & 0xFFFFu] * rho);
                // The angle advances before the bounds test, as a skipped sample must still move
                // the sweep on. Adding in unsigned lets it wrap without overflow.
                Phi += (uint32_t)dPhi;
                if (!all && (col < 0 || col >= w || row < 0 || row >= h))
                    continue;
                for (int c = 0; c < 3; ++c)
                    S[c] += src[((size_t)row * w + col) * 3 + c];
                ++count;
            }
            // Reached when the whole arc lies outside the picture; the mean would divide by zero.
            if (count == 0)
                return o;
            const float d = (float)count * 65535.0f;
            return MP_float3{(float)S[0] / d, (float)S[1] / d, (float)S[2] / d};
        });
}

Image dirBlur(const Image& src, int w, int h, const MP_Params& p, bool panorama)
{
    const Table mask = splineTable(p, 2);
    const float G = slider(p, 0);
    const float Dx = value(p, 1, 2) * (float)w - value(p, 1, 0) * (float)w;
    const float Dy = value(p, 1, 3) * (float)h - value(p, 1, 1) * (float)h;
    // The blur path is a quarter of the drawn line, running from an eighth before the pixel to an
    // eighth after it.
    const int len = trunc(std::sqrt(Dx * Dx + Dy * Dy) / 4.0f);
    // The step is 1 up to a length of 1255; at 1256 the eighth root of 256 gives 2. Long paths are
    // thus sampled more thinly.
    int st = trunc(std::pow(len - 1000 > 0 ? (float)(len - 1000) : 0.0f, 0.125f));
    st = std::max(st, 1);
    float psf = finite(p.previewscalingfactor) ? p.previewscalingfactor : 0.0f;
    psf = psf < 0.0f ? 0.0f : (psf > 1.0f ? 1.0f : psf);
    const int l = std::max(1, std::min(len, trunc(500.0f * psf)));
    return fullFrame(
        src, w, h, p, 3, 4,
        [&](MP_float3 o, int x, int y) {
            const float sx0 = (float)x - Dx / 8.0f, sy0 = (float)y - Dy / 8.0f;
            const float ex = (float)x + Dx / 8.0f, ey = (float)y + Dy / 8.0f;
            const float ix = Dx / 4.0f * (float)st / (float)l, iy = Dy / 4.0f * (float)st / (float)l;
            const int c0 = trunc(sx0), r0 = trunc(sy0), c1 = trunc(ex), r1 = trunc(ey);
            // Both ends lie at least two pixels inside the picture, and so does the straight path
            // between them, so the samples need no correction.
            const bool unchecked = c0 >= 2 && c0 <= w - 3 && c1 >= 2 && c1 <= w - 3 && r0 >= 2 && r0 <= h - 3 &&
                                   r1 >= 2 && r1 <= h - 3;
            uint64_t S[3] = {0, 0, 0};
            for (int k = 0;; ++k) {
                int col = trunc(sx0 + (float)k * ix), row = trunc(sy0 + (float)k * iy);
                if (!unchecked) {
                    if (panorama) {
                        // A panorama joins at its left and right edges, so columns wrap around;
                        // C++ gives a negative remainder for negative columns, hence the addition
                        // below. Rows are clamped in both modes.
                        col %= w;
                        if (col < 0)
                            col += w;
                    } else {
                        col = clampi(col, 0, w - 1);
                    }
                    row = clampi(row, 0, h - 1);
                }
                for (int c = 0; c < 3; ++c)
                    S[c] += src[((size_t)row * w + col) * 3 + c];
                // Tested after the sample, so at least one is taken. With l = 5 and st = 2 the
                // loop takes three samples.
                if ((int64_t)(k + 1) * st >= l)
                    break;
            }
            const float d = (float)l * 65535.0f;
            // The sum holds about l / st samples, so multiplying by the step and dividing by l
            // gives the mean, exact in weight when st divides l.
            const float a[3] = {(float)S[0] * (float)st / d, (float)S[1] * (float)st / d, (float)S[2] * (float)st / d};
            return glowMask(p, mask, o, a, G);
        });
}

Image warp(const Image& src, int w, int h, const MP_Params& p)
{
    const Table mask = splineTable(p, 3);
    const int Lw = std::max(1, trunc(1.0f + 500.0f * slider(p, 0)));
    const float G = slider(p, 1);
    float cx = (float)w * value(p, 2, 0), cy = (float)h * value(p, 2, 1);
    // A centre outside the picture is moved to the nearest edge pixel, since the paths below run
    // toward it.
    if (!(cx < (float)w))
        cx = (float)(w - 1);
    if (!(cy < (float)h))
        cy = (float)(h - 1);
    cx = std::max(cx, 0.0f);
    cy = std::max(cy, 0.0f);
    return colourEffect(
        src, w, h, p, 4, 5,
        [&](MP_float3 o, int x, int y, bool) {
            const float diag = std::sqrt((float)w * (float)w + (float)h * (float)h);
            const float dx = (float)x - cx, dy = (float)y - cy, rho = std::sqrt(dx * dx + dy * dy);
            // Pixels farther from the centre take more samples, up to Lw at a distance of one
            // diagonal; at the centre itself the count is raised from 0 to 1.
            const int n = std::max(1, trunc(std::pow(rho / diag, 0.6f) * (float)Lw));
            // Fewer samples go with a larger step. For Lw = 251, the value for slider 0.5, a pixel
            // one diagonal away takes 251 steps of 0.003.
            const float f = (float)Lw * 0.003f / (float)n;
            float px = (float)x, py = (float)y;
            uint64_t S[3] = {0, 0, 0};
            for (int k = 0; k < n; ++k) {
                const int col = clampi(trunc(px), 0, w - 1), row = clampi(trunc(py), 0, h - 1);
                for (int c = 0; c < 3; ++c)
                    S[c] += src[((size_t)row * w + col) * 3 + c];
                // Each step covers the fraction f of the distance still left, so the samples crowd
                // together toward the centre and do not pass it while f is at most 1.
                px = px + (cx - px) * f;
                py = py + (cy - py) * f;
            }
            const float d = (float)n * 65535.0f;
            const float a[3] = {(float)S[0] / d, (float)S[1] / d, (float)S[2] / d};
            return glowMask(p, mask, o, a, G);
        },
        false);
}

}  // namespace

const std::vector<Driver>& drivers()
{
    // Each entry gives the name, the function, the blend row and the geometry row; the rows must
    // equal those the matching effect function passes on. The final flag is false for the two
    // blurs computed with fullFrame, which have no reduced pass.
    static const std::vector<Driver> list = {
        {"MP_calcPixelMagnet", MP_calcPixelMagnet, 4, 5, true},
        {"MP_calcPixelTwirl", MP_calcPixelTwirl, 4, 5, true},
        {"MP_calcPixelRotate", MP_calcPixelRotate, 4, 5, true},
        {"MP_calcPixelHorizon", MP_calcPixelHorizon, 3, 4, true},
        {"MP_calcPixelAddFrame", MP_calcPixelAddFrame, 2, 3, true},
        {"MP_calcPixelAirbag", MP_calcPixelAirbag, 3, 4, true},
        {"MP_calcPixelHorMirror", MP_calcPixelHorMirror, 2, 3, true},
        {"MP_calcPixelVerMirror", MP_calcPixelVerMirror, 2, 3, true},
        {"MP_calcPixelReflection", MP_calcPixelReflection, 4, 5, true},
        {"MP_calcPixelPerspective", MP_calcPixelPerspective, 4, 5, true},
        {"MP_calcPixelLensCorrection", MP_calcPixelLensCorrection, 2, 3, true},
        {"MP_calcPixelChromaticMove", MP_calcPixelChromaticMove, 5, 6, true},
        {"MP_calcPixelWaveDistort", MP_calcPixelWaveDistort, 6, 7, true},
        {"MP_calcPixelGlasStruct", MP_calcPixelGlasStruct, 3, 4, true},
        {"MP_calcPixelBorder", MP_calcPixelBorder, 3, 4, true},
        {"MP_calcPixelFocus", MP_calcPixelFocus, 3, 4, true},
        {"MP_calcPixelTiltShift", MP_calcPixelTiltShift, 4, 5, true},
        {"MP_calcPixelRadialBlur", MP_calcPixelRadialBlur, 2, 3, false},
        {"MP_calcPixelDirBlur", MP_calcPixelDirBlur, 3, 4, false},
        {"MP_calcPixelWarp", MP_calcPixelWarp, 4, 5, true},
    };
    return list;
}

const Driver* find(const std::string& kernel)
{
    // The pointer refers to the static list and stays valid for the rest of the run. An unknown
    // name gives a null pointer, which callers have to test.
    for (const Driver& d : drivers())
        if (kernel == d.kernel)
            return &d;
    return nullptr;
}

MP_Params defaults(const std::string& k, int width, int height)
{
    MP_Params p = fixtures::neutralParams(width, height);
    auto sliders = [&](std::initializer_list<float> v) {
        int row = 0;
        // Values go to column 0 of successive rows from row 0 on, so their order is the order of
        // the driver's sliders.
        for (float x : v)
            p.p[row++][0] = x;
    };
    auto pos = [&](int row, float x, float y) {
        p.p[row][0] = x;
        p.p[row][1] = y;
    };
    if (k == "MP_calcPixelMagnet") {
        sliders({0.25f, 0.5f, 0.0f});
        pos(3, 0.5f, 0.5f);
    } else if (k == "MP_calcPixelTwirl") {
        sliders({0.5f, 0.55f, 0.0f});
        pos(3, 0.5f, 0.5f);
    } else if (k == "MP_calcPixelRotate") {
        sliders({0.5f, 0.5f, 0.0f});
        pos(3, 0.5f, 0.5f);
    } else if (k == "MP_calcPixelHorizon") {
        sliders({0.5f, 0.0f});
        pos(2, 0.5f, 0.5f);
    } else if (k == "MP_calcPixelAddFrame") {
        sliders({0.9f});
        pos(1, 0.5f, 0.5f);
    } else if (k == "MP_calcPixelAirbag") {
        sliders({0.25f, 0.0f});
        pos(2, 0.5f, 0.5f);
    } else if (k == "MP_calcPixelHorMirror") {
        sliders({0.0f});
        pos(1, 0.5f, 0.5f);
    } else if (k == "MP_calcPixelVerMirror") {
        sliders({1.0f});
        pos(1, 0.5f, 0.5f);
    } else if (k == "MP_calcPixelReflection") {
        sliders({0.5f, 0.25f, 0.25f});
        pos(3, 0.5f, 0.5f);
    } else if (k == "MP_calcPixelPerspective") {
        sliders({0.5f, 0.5f, 0.0f});
        pos(3, 0.5f, 0.5f);
    } else if (k == "MP_calcPixelLensCorrection") {
        sliders({0.5f});
        pos(1, 0.5f, 0.5f);
    } else if (k == "MP_calcPixelChromaticMove") {
        sliders({0.3f, 1.0f, 0.0f, 0.0f});
        pos(4, 0.5f, 0.5f);
    } else if (k == "MP_calcPixelWaveDistort") {
        sliders({0.3f, 0.3f, 0.3f, 0.3f, 0.0f});
        fixtures::setMaskCurve(&p, 5, 1.0f);
    } else if (k == "MP_calcPixelGlasStruct") {
        sliders({0.2f, 0.5f});
        pos(2, 0.9f, 0.1f);
    } else if (k == "MP_calcPixelBorder") {
        sliders({0.4f, 0.05f});
        p.p[2][2] = p.p[2][3] = p.p[2][4] = 1.0f;
    } else if (k == "MP_calcPixelFocus") {
        sliders({0.75f, 0.5f});
        pos(2, 0.5f, 0.5f);
    } else if (k == "MP_calcPixelTiltShift") {
        sliders({0.35f, 0.5f, 0.5f});
        p.p[3][0] = 0.1f;
        p.p[3][1] = 0.4f;
        p.p[3][2] = 0.9f;
        p.p[3][3] = 0.6f;
    } else if (k == "MP_calcPixelRadialBlur") {
        sliders({0.3f, 0.55f});
    } else if (k == "MP_calcPixelDirBlur") {
        sliders({0.8f});
        p.p[1][0] = 0.4f;
        p.p[1][1] = 0.55f;
        p.p[1][2] = 0.6f;
        p.p[1][3] = 0.45f;
        fixtures::setMaskCurve(&p, 2, 1.0f);
    } else if (k == "MP_calcPixelWarp") {
        sliders({0.5f, 0.8f});
        pos(2, 0.5f, 0.5f);
        fixtures::setMaskCurve(&p, 3, 1.0f);
    }
    // Sets full opacity with blend mode 0; the block starts out cleared, so without this the
    // effect would have no share in the picture.
    if (const Driver* d = find(k))
        p.p[d->blendRow][1] = 100.0f;
    // Comes last, when the rows above hold their final values.
    fixtures::launch(k.c_str(), &p);
    return p;
}

Image expected(const std::string& k, const Image& src, int w, int h, const MP_Params& p, bool panorama)
{
    if (k == "MP_calcPixelMagnet")
        return magnet(src, w, h, p);
    if (k == "MP_calcPixelTwirl")
        return twirl(src, w, h, p);
    if (k == "MP_calcPixelRotate")
        return rotate(src, w, h, p);
    if (k == "MP_calcPixelHorizon")
        return horizon(src, w, h, p);
    if (k == "MP_calcPixelAddFrame")
        return addFrame(src, w, h, p);
    if (k == "MP_calcPixelAirbag")
        return airbag(src, w, h, p);
    if (k == "MP_calcPixelHorMirror")
        return mirror(src, w, h, p, true);
    if (k == "MP_calcPixelVerMirror")
        return mirror(src, w, h, p, false);
    if (k == "MP_calcPixelReflection")
        return reflection(src, w, h, p);
    if (k == "MP_calcPixelPerspective")
        return perspective(src, w, h, p);
    if (k == "MP_calcPixelLensCorrection")
        return lensCorrection(src, w, h, p);
    if (k == "MP_calcPixelChromaticMove")
        return chromaticMove(src, w, h, p);
    if (k == "MP_calcPixelWaveDistort")
        return waveDistort(src, w, h, p);
    if (k == "MP_calcPixelGlasStruct")
        return glasStruct(src, w, h, p);
    if (k == "MP_calcPixelBorder")
        return border(src, w, h, p);
    if (k == "MP_calcPixelFocus")
        return focus(src, w, h, p);
    if (k == "MP_calcPixelTiltShift")
        return tiltShift(src, w, h, p);
    if (k == "MP_calcPixelRadialBlur")
        return radialBlur(src, w, h, p);
    // The panorama flag matters to this driver alone; the others ignore it.
    if (k == "MP_calcPixelDirBlur")
        return dirBlur(src, w, h, p, panorama);
    if (k == "MP_calcPixelWarp")
        return warp(src, w, h, p);
    // A kernel without a reference fails the test here, and returning the source keeps the sizes
    // equal, so the caller can go on.
    ADD_FAILURE() << "no reference for " << k;
    return src;
}

Image reliefTexture(int width, int height)
{
    Image t((size_t)width * height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float fx = 6.2831855f * (float)x / (float)width, fy = 6.2831855f * (float)y / (float)height;
            const uint32_t hsh = (uint32_t)(x * 73856093u) ^ (uint32_t)(y * 19349663u);
            uint16_t* px = &t[((size_t)y * width + x) * 3];
            // Stays within 16 bits without a clamp: the wave spans 10767.5 to 54767.5 and the
            // noise adds at most 2047. Red and blue vary smoothly, as glasStruct reads them as
            // slopes; green is pure noise, so a driver that read it by mistake would show.
            px[0] = (uint16_t)(32767.5f + 22000.0f * std::sin(fx * 2.0f) + (float)(hsh & 0x7FF));
            px[1] = (uint16_t)(hsh & 0xFFFF);
            px[2] = (uint16_t)(32767.5f + 22000.0f * std::cos(fy * 3.0f + fx) + (float)((hsh >> 11) & 0x7FF));
        }
    return t;
}

void installRelief(int width, int height)
{
    // Allocates three 16-bit channels, six bytes a pixel, before asking for the pointer, since the
    // copy below fills that memory and must match it in size.
    MP_UI_AllocTextureData(2, width, height, 6, 0);
    const Image t = reliefTexture(width, height);
    std::memcpy(MP_UI_GetTexturePointer(2), t.data(), t.size() * 2);
}

}  // namespace georef

namespace georef {

const std::vector<Scene>& scenes()
{
    // Besides an ordinary picture these cover a single pixel, a picture smaller than most windows,
    // and a single long row, where the neighbour to the right or below does not exist. The names
    // become part of test names and may hold letters, digits and underscores.
    static const std::vector<Scene> list = {{"textured", 40, 30}, {"one", 1, 1}, {"five_by_three", 5, 3}, {"row", 640, 1}};
    return list;
}

const std::vector<Blend>& blends()
{
    // The first entry has full opacity, mode 0 and no geometry set. The others each change one of
    // these, so a failure points to the property that caused it.
    static const std::vector<Blend> list = {
        {"reduced", 0.0f, 100.0f, false}, {"opacity99", 0.0f, 99.0f, false}, {"mode1", 1.0f, 100.0f, false},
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
    // Overwrites the opacity of 100 that defaults put in the same row, so it has to come after
    // that call.
    p.p[d->blendRow][1] = b.opacity;
    if (b.geometry)
        fixtures::addGeometrySet(&p, d->geometryRow, 0, 0.5f, 0.5f, 0.35f, 0.3f, 1.0f);
    return p;
}

void checkAgainstReference(const std::string& kernel, const Scene& scene, const Blend& blend)
{
    const Driver* d = find(kernel);
    ASSERT_NE(d, nullptr) << kernel;
    const MP_Params p = blended(kernel, scene.w, scene.h, blend);
    const Image src = fixtures::texturedRGB(scene.w, scene.h, 11);
    const fxtest::RunResult r = fxtest::runEverywhere(d->driver, scene.w, scene.h, src, p);
    ASSERT_EQ(r.result, 0);
    const Image want = expected(kernel, src, scene.w, scene.h, p);
    ASSERT_EQ(r.image.size(), want.size());
    size_t differing = 0, first = 0;
    // Counts every differing value but remembers the first alone. The index counts channel values,
    // so pixel first / 3 and channel first % 3 are affected.
    for (size_t i = 0; i < want.size(); ++i)
        if (r.image[i] != want[i] && differing++ == 0)
            first = i;
    EXPECT_EQ(differing, 0u) << "first at value " << first << ": " << r.image[first] << " want " << want[first];
}

void GeometryTest::SetUp()
{
    // The base resets the settings first, so what is installed afterwards is not undone. The
    // lookup tables must exist before a reference runs, as focus reads MP_exp_table.
    EngineTest::SetUp();
    MP_InitLookupTables();
    installRelief(37, 23);
}

void GeometryTest::TearDown()
{
    // Puts back what single tests may have changed: the allocation limit to 16 GiB, panorama mode,
    // a pending cancel request and the message handler. A cancel request left set could stop the
    // next test's driver.
    MP_SetAllocationLimit(16ull << 30);
    MP_UI_SetPanoramaMode(0);
    MP_UI_SetIsCalculatingCancelRequest(0);
    C_SetMessageHandler(nullptr);
    MP_geometryFreeBuffers();
    MP_UI_FreeTexturesData();
    // The base comes last, the reverse of SetUp, after the geometry buffers and the texture have
    // been released.
    EngineTest::TearDown();
}

}  // namespace georef

namespace georef {
std::string caseName(const ::testing::TestParamInfo<CaseParam>& info)
{
    // Drops the 12 characters of MP_calcPixel, so a case reads Magnet_textured_reduced. A kernel
    // name shorter than that would make substr throw.
    return std::string(std::get<0>(info.param)).substr(12) + "_" + scenes()[std::get<1>(info.param)].name + "_" +
           blends()[std::get<2>(info.param)].name;
}
}  // namespace georef
