/*
 * Computes the expected pictures of the paint effects from their rules, one pixel, dot, tile or
 * stroke at a time. Where an effect has to change the parameter block it works on a copy, and the
 * neighbourhood effects first widen its window table with window(). Results go through
 * fxtest::reference or, where an effect stores its own pixels, through the engine's layer and
 * geometry calls. wax() is also the closing relief pass of baroque, paintbrush and polygonize.
 * Effects that read engine texture slots need them filled beforehand, and paintbrush and
 * polygonize reseed the engine's random generator.
 */
#include "PaintReference.h"

#include "SharpenReference.h"

#include <algorithm>
#include <cmath>
#include <climits>
#include <cstring>

#include "blocks/MP_calc_blur.h"
#include "blocks/MP_calc_spline.h"
#include "blocks/MP_calc_zoom.h"
#include "blocks/MP_interpol.h"
#include "core/MP_calccl.h"
#include "core/MP_catalogue.h"
#include "effects/denoise/MP_denoise_drivers.h"
#include "effects/paint/MP_paint_drivers.h"
#include "core/MP_math.h"

namespace paintref {

namespace {

// This is 1/65535 as a float; it takes 16-bit values to the range 0 to 1.
constexpr float kUnit = 1.5259022e-05f;

// A float outside the int range has no defined conversion in C++, so the limits are tested before
// the cast. 2147483520 is the largest float below 2^31. NaN gives 0, 3e9 gives 2147483647, and
// -3.7 truncates toward zero to -3.
int satInt(float x)
{
    if (std::isnan(x))
        return 0;
    if (x >= 2147483520.0f)
        return 2147483647;
    if (x <= -2147483648.0f)
        return INT32_MIN;
    return (int)x;
}

// The remainder takes the sign of c, so a negative one is lifted by w: with w = 10, -1 becomes 9
// and -23 becomes 7. It holds for offsets of several widths, which wide windows on narrow pictures
// need.
int wrap(int c, int w)
{
    c %= w;
    return c < 0 ? c + w : c;
}

// Row ky of the window is stored at index 500 + ky, so ky has to stay within -500 to 500. The
// clamp makes a negative entry a single column.
int halfWidth(const MP_Params& p, int ky)
{
    return std::clamp((int)p.lx[500 + ky], 0, 500);
}

// Fixed-weight 16-bit luminance of a pixel.
uint32_t lum16(const uint16_t* px, const MP_Params& p)
{
    // The weights are truncated to 14-bit integers before the sum, so white can end slightly below
    // 65535. Weights 0.3, 0.59 and 0.11 become 4915, 9666 and 1802, which add up to 16383, and
    // white then yields 65531.
    const int64_t l = ((int64_t)(int)(p.lumr * 16384.0f) * px[0] + (int64_t)(int)(p.lumg * 16384.0f) * px[1] +
                       (int64_t)(int)(p.lumb * 16384.0f) * px[2]) >> 14;
    return (uint32_t)std::clamp<int64_t>(l, 0, 65535);
}

// Unlike lum16 this neither truncates the weights nor clamps the result, so the two can differ
// slightly for the same pixel.
float flum(const MP_Params& p, MP_float3 c) { return p.lumr * c.x + p.lumg * c.y + p.lumb * c.z; }

// The negated comparison also catches NaN, which is stored as 0. Values in range truncate rather
// than round: 0.5 becomes 32767.
uint16_t clampStore(float c)
{
    if (c > 1.0f)
        return 65535;
    if (!(c >= 0.0f))
        return 0;
    return (uint16_t)(int)(65535.0f * c);
}

// A vector without length gets the grey direction, whose three equal parts have a combined length
// of 1. Callers can therefore divide by a component or by the luminance of the result even for
// black.
MP_float3 unitVec(MP_float3 v)
{
    const float l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (l > 0.0f)
        return MP_float3{v.x / l, v.y / l, v.z / l};
    return MP_float3{0.57735f, 0.57735f, 0.57735f};
}

// ---- relief ------------------------------------------------------------------------------------

struct Relief {
    int w, h, r;
    bool pano;
    // Both pointers are borrowed: the parameter block and the luminance must outlive the Relief.
    // Because p is not copied, changes that window() makes after the setup are seen by factor().
    const MP_Params* p;
    const std::vector<float>* lum;
    float lx, ly, lz, e, norm;
    std::vector<float> T;  // light table

    // The weight is odd in j and falls off with distance: for r = 10, W(1) is 5, W(-1) is -5 and
    // W(9) is 1. The centre has weight 0.
    float W(int j) const { return j == 0 ? 0.0f : (j < 0 ? -1.0f : 1.0f) * ((float)r / (float)(std::abs(j) + 1)); }
    float A(int j) const { return std::fabs(W(j)); }

    // Estimates the slope of the luminance around (x, y) in both directions, takes (gx, gy, 1) as
    // the surface normal and looks up the brightness for its angle to the light. Where no
    // neighbour differs from Lc both slopes are 0 and the cosine is |lz| divided by the light's
    // length, so a light straight overhead reads the last entry of T.
    float factor(int x, int y, float Lc) const
    {
        float gx = 0, sx = 0, gy = 0, sy = 0;
        for (int ky = std::max(-r, -y); ky <= std::min(r, h - 1 - y); ++ky) {
            // The table can hold rows wider than this radius, so the half-width is also limited to
            // r.
            const int hw = std::min(r, halfWidth(*p, ky));
            float row = 0;
            int n = 0;
            for (int kx = -hw; kx <= hw; ++kx) {
                int c = x + kx;
                if (pano)
                    c = wrap(c, w);
                else if (c < 0 || c >= w)
                    continue;
                // The difference is centre minus neighbour, so a brighter right side makes gx
                // negative.
                const float d = Lc - (*lum)[(size_t)(y + ky) * w + c];
                gx += d * W(kx);
                sx += A(kx);
                row += d;
                ++n;
            }
            // The vertical weight is constant along a row, so the row's differences are summed
            // first and weighted once; n counts the columns that were really inside the picture.
            gy += row * W(ky);
            sy += (float)n * A(ky);
        }
        // Dividing by the sum of absolute weights keeps the slope comparable where the border cuts
        // the window. With a one-pixel window the sum is 0 and the slope stays 0.
        if (sx > 0)
            gx = gx * norm / sx;
        if (sy > 0)
            gy = gy * norm / sy;
        // The absolute value makes a slope facing away from the light as bright as one facing it,
        // and keeps the table index from being negative.
        const float s = std::fabs(gx * lx + gy * ly + lz) /
                        (std::sqrt(gx * gx + gy * gy + 1.0f) * std::sqrt(lx * lx + ly * ly + lz * lz));
        return T[sat16(s * 65535.0f)];
    }
};

// Fills in the radius and the light table only; the caller still has to set lx, ly, lz and norm
// before the first factor() call. With a radius slider of 0.5 and both scales at 1 the radius is
// 25.
Relief reliefSetup(const MP_Params& p, int w, int h, bool pano, const std::vector<float>& lum, float e)
{
    Relief R{};
    R.w = w, R.h = h, R.pano = pano, R.p = &p, R.lum = &lum, R.e = e;
    R.r = std::clamp(satInt(50.0f * fraction(p.p[0][0]) * slider(p.previewscalingfactor) *
                            slider(p.unit_kernel_multiplier)),
                     1, 50);
    // The table maps a cosine to cosine^e * (e/2 + 1). The second term lifts the peak as the
    // exponent grows: for e = 2 the last entry is 2, so a factor may brighten a pixel as well as
    // darken it.
    R.T.resize(65536);
    for (int i = 0; i < 65536; ++i)
        R.T[i] = std::pow((float)i * kUnit, e) * (e / 2.0f + 1.0f);
    return R;
}

// The luminance passes through the 16-bit integer form, so these floats carry its truncation.
std::vector<float> floatLum(const Image& src, const MP_Params& p)
{
    std::vector<float> l(src.size() / 3);
    for (size_t i = 0; i < l.size(); ++i)
        l[i] = (float)lum16(&src[i * 3], p) * kUnit;
    return l;
}

}  // namespace

// NaN and infinity become 0 here. fraction() builds on this, so an infinite slider yields 0 there
// and not 1.
float slider(float v) { return std::isfinite(v) ? v : 0.0f; }
float fraction(float v) { return std::min(1.0f, std::max(0.0f, slider(v))); }
// Truncates like an integer store and sends NaN and negative values to 0. The result is at most
// 65535, which makes it usable as an index into the 65536-entry tables.
uint32_t sat16(float x)
{
    if (!(x > 0.0f))
        return 0;
    return x >= 65535.0f ? 65535u : (uint32_t)(int)x;
}

// Rows up to the prepared radius keep the half-widths they have in p; rows beyond it are taken
// from a table built for r. With a prepared radius of 10 and r = 25, rows 11 to 25 on both sides
// are rewritten. The cap at 500 keeps 500 - ky from going below index 0.
void window(const char* kernel, MP_Params& p, int r)
{
    const int prepared = std::max(1, satInt((float)MP_UI_getKernelSize(kernel, &p) * p.unit_kernel_multiplier));
    r = std::min(r, 500);
    if (r <= prepared)
        return;
    // The new table is built in a copy because building it in p would replace the inner rows too.
    MP_Params q = p;
    MP_setKernelSuperquadricTable(r, &q);
    for (int ky = prepared + 1; ky <= r; ++ky) {
        p.lx[500 + ky] = q.lx[500 + ky];
        p.lx[500 - ky] = q.lx[500 - ky];
    }
}

// Multiplies each pixel by the relief factor. window() has to follow reliefSetup() since it needs
// the radius found there, and has to precede the first factor() call. Light sliders of 0.5 put the
// light straight overhead.
Image wax(const Image& src, int w, int h, const MP_Params& p0, bool pano)
{
    MP_Params p = p0;
    const std::vector<float> lum = floatLum(src, p);
    Relief R = reliefSetup(p, w, h, pano, lum, 2.0f * slider(p.p[1][0]) + 0.001f);
    window("MP_calcPixelWaxPaint", p, R.r);
    R.lx = slider(p.p[2][0]) - 0.5f;
    R.ly = slider(p.p[2][1]) - 0.5f;
    R.lz = 0.1f;
    R.norm = 10.0f;
    return fxtest::reference(
        src, w, h, p, 3, 4,
        [&](MP_float3 c, size_t i) {
            // The float path takes the centre luminance from the colour it is handed, the integer
            // path below from the precomputed field; the neighbours come from that field in both.
            const float M = R.factor((int)(i % w), (int)(i / w), flum(p, c));
            return MP_float3{c.x * M, c.y * M, c.z * M};
        },
        [&](const uint16_t* in, uint16_t* out, size_t i) {
            const float M = R.factor((int)(i % w), (int)(i / w), lum[i]);
            for (int k = 0; k < 3; ++k)
                out[k] = (uint16_t)sat16((float)in[k] * M);
        });
}

Image softRelief(const Image& src, int w, int h, const MP_Params& p0, bool pano)
{
    MP_Params p = p0;
    std::vector<int16_t> half(src.size() / 3);
    // Halving brings the luminance into the signed 16-bit range of the blur buffer: 65535 becomes
    // 32767.
    for (size_t i = 0; i < half.size(); ++i)
        half[i] = (int16_t)(lum16(&src[i * 3], p) >> 1);
    // The blur radius follows the longer side. For 1000 pixels, slider 1 gives 0.5 * 1000 * 0.051
    // = 25.5, hence 25, while slider 0 gives 0.5, hence 0 and no blur.
    const int b = satInt(0.5f * (float)std::max(w, h) * (0.001f + 0.05f * fraction(p.p[2][0])));
    if (b > 0) {
        // The blur takes its settings from rows 0 and 1, which hold the relief's own sliders in p,
        // so it gets a copy.
        MP_Params q = p;
        q.p[0][0] = (float)(2 * b);
        q.p[1][0] = 2.0f;
        MP_BlurSignedShortBufferNoClip(w, h, half.data(), half.data(), 2, 2, &q);
    }
    std::vector<float> lum(half.size());
    for (size_t i = 0; i < half.size(); ++i)
        lum[i] = (float)half[i] / 32768.0f;
    Relief R = reliefSetup(p, w, h, pano, lum, 1.5f * slider(p.p[1][0]) + 0.001f);
    window("MP_calcPixelSoftRelief", p, R.r);
    R.lx = 0.95f * (slider(p.p[4][0]) - 0.5f);
    R.ly = 0.95f * (slider(p.p[4][1]) - 0.5f);
    R.lz = 0.1f;
    R.norm = 40.0f;
    const float k = slider(p.p[3][0]);
    const MP_float3 t{slider(p.p[5][2]), slider(p.p[5][3]), slider(p.p[5][4])};
    auto effect = [&](MP_float3 c, size_t i) {
        // The centre is the unblurred luminance while the neighbours are blurred ones, so detail
        // finer than the blur shows up as slope.
        const float M = R.factor((int)(i % w), (int)(i / w), flum(p, c));
        const MP_float3 s0{c.x * M, c.y * M, c.z * M};
        // Tints the lit colour in two rounds. A round adds t, keeps the direction of the sum,
        // scales it to k times the luminance of its input and adds the share 1 - k of s0. The
        // second round starts from s1 but mixes with s0 again. With k = 0 both rounds return s0.
        // The 0.001 keeps the division finite when the direction's luminance is 0.
        const MP_float3 d1 = unitVec(MP_float3{t.x + s0.x, t.y + s0.y, t.z + s0.z});
        const float a1 = flum(p, s0) / (flum(p, d1) + 0.001f) * k;
        const MP_float3 s1{d1.x * a1 + s0.x * (1 - k), d1.y * a1 + s0.y * (1 - k), d1.z * a1 + s0.z * (1 - k)};
        const MP_float3 d2 = unitVec(MP_float3{t.x + s1.x, t.y + s1.y, t.z + s1.z});
        const float a2 = flum(p, s1) / (flum(p, d2) + 0.001f) * k;
        MP_float3 s2{d2.x * a2 + s0.x * (1 - k), d2.y * a2 + s0.y * (1 - k), d2.z * a2 + s0.z * (1 - k)};
        s2.x = std::clamp(s2.x, 0.0f, 1.0f);
        s2.y = std::clamp(s2.y, 0.0f, 1.0f);
        s2.z = std::clamp(s2.z, 0.0f, 1.0f);
        return s2;
    };
    return fxtest::reference(src, w, h, p, 6, 7, effect, [&](const uint16_t* in, uint16_t* out, size_t i) {
        const MP_float3 e = effect(fxtest::load(in), i);
        out[0] = clampStore(e.x), out[1] = clampStore(e.y), out[2] = clampStore(e.z);
    });
}

// The relief value acts as a lower limit for the three channels: a channel darker than M rises to
// M, a brighter one stays. Dark areas therefore turn into grey relief, and M at or above 1 gives
// white. The centre luminance comes from the precomputed field in both paths.
Image foil(const Image& src, int w, int h, const MP_Params& p0, bool pano)
{
    MP_Params p = p0;
    const std::vector<float> lum = floatLum(src, p);
    Relief R = reliefSetup(p, w, h, pano, lum, 2.0f * slider(p.p[1][0]) + 0.001f);
    window("MP_calcPixelPlastics", p, R.r);
    R.lx = slider(p.p[2][0]) - 0.5f;
    R.ly = slider(p.p[2][1]) - 0.5f;
    R.lz = 0.1f;
    R.norm = 10.0f;
    auto effect = [&](MP_float3 c, size_t i) {
        const float M = R.factor((int)(i % w), (int)(i / w), lum[i]);
        return MP_float3{std::max(c.x, M), std::max(c.y, M), std::max(c.z, M)};
    };
    return fxtest::reference(src, w, h, p, 3, 4, effect, [&](const uint16_t* in, uint16_t* out, size_t i) {
        const MP_float3 e = effect(fxtest::load(in), i);
        out[0] = clampStore(e.x), out[1] = clampStore(e.y), out[2] = clampStore(e.z);
    });
}

// ---- colour-key looks ---------------------------------------------------------------------------

Image sinCity(bool inverse, const Image& src, int w, int h, const MP_Params& p)
{
    std::vector<float> grad(65536), boost(65536);
    const float* k = p.p[0];
    // The curve's six points are stored as position and height in turn, but the table builder
    // takes the six positions first and then the six heights.
    MP_cubicSplineTable(0, 65536, grad.data(), k[0], k[2], k[4], k[6], k[8], k[10], k[1], k[3], k[5], k[7], k[9],
                        k[11]);
    // A curve can yield NaN or infinity, which would spread through the mix below.
    for (float& g : grad)
        if (!std::isfinite(g))
            g = 0.0f;
    // Scales the cubed logarithm so that full input gives 1. The table bends middle values down:
    // 0.5 becomes about 0.2.
    const float factor = (float)(1.0 / std::pow(std::log(2.0), 3.0));
    for (int i = 0; i < 65536; ++i)
        boost[i] = std::pow(std::log(1.0f + (float)i * kUnit), 3.0f) * factor;
    // The small offset gives a black key colour the grey direction; the pixel colour gets the same
    // offset below, so both are compared alike.
    const MP_float3 pu = unitVec(
        MP_float3{slider(p.p[1][2]) + 0.001f, slider(p.p[1][3]) + 0.001f, slider(p.p[1][4]) + 0.001f});
    // The index keeps the low 16 bits instead of clamping, so x is expected to lie between 0 and
    // 1; 1.0 gives 65535.
    auto idx = [](float x) { return (uint32_t)satInt(x * 65535.0f) & 0xFFFFu; };
    auto effect = [&](MP_float3 c, size_t) {
        const float g = grad[idx(flum(p, c))];
        const float b[3] = {boost[idx(c.x)], boost[idx(c.y)], boost[idx(c.z)]};
        const float bs = b[0] + b[1] + b[2];
        // rho restores the channel sum that the boost lowered. For grey 0.5 the boosts are about
        // 0.2 each, rho is 1.5 / 0.6 = 2.5 and the channels return to 0.5; for unequal channels
        // the strong one gains and the weak ones lose, which raises the saturation.
        const float rho = bs > 0.0f ? (c.x + c.y + c.z) / bs : 1.0f;
        const MP_float3 u = unitVec(MP_float3{c.x + 0.001f, c.y + 0.001f, c.z + 0.001f});
        // m is the mean distance between the two colour directions: 0 for the key colour at
        // whatever brightness, larger the further the hue is away.
        const float m = (std::fabs(u.x - pu.x) + std::fabs(u.y - pu.y) + std::fabs(u.z - pu.z)) * 0.333333f;
        float kap;
        if (!inverse) {
            // The eighth power makes the selection narrow: m = 0 keeps full colour, m = 0.1 only
            // about 0.43 of it.
            const float a = 1.0f - m;
            kap = ((a * a) * (a * a)) * ((a * a) * (a * a));
        } else {
            // The inverse look greys out the key colour. Up to m = 1/6 no colour is kept; at m =
            // 0.5, d is 0.4 and kap is 1 - 0.6^4, about 0.87.
            const float d = m * 1.2f - 0.2f;
            kap = d < 0.0f ? 0.0f : 1.0f - (1.0f - d) * (1.0f - d) * ((1.0f - d) * (1.0f - d));
        }
        float out[3];
        // kap weighs the boosted colour against the grey curve value g; the clamp applies to the
        // colour before mixing.
        for (int ch = 0; ch < 3; ++ch)
            out[ch] = std::min(1.0f, b[ch] * rho) * kap + (1.0f - kap) * g;
        return MP_float3{out[0], out[1], out[2]};
    };
    return fxtest::reference(src, w, h, p, 2, 3, effect, [&](const uint16_t* in, uint16_t* out, size_t i) {
        const MP_float3 e = effect(fxtest::load(in), i);
        out[0] = clampStore(e.x), out[1] = clampStore(e.y), out[2] = clampStore(e.z);
    });
}

// ---- posterize and pop art ------------------------------------------------------------------------

namespace {
std::vector<float> levels(float q)
{
    // Entry i is the factor that takes luminance x down to the next multiple of q, compressed
    // slightly by 0.99 and 0.005. With q = 0.25 and x = 0.6 it is 0.5 / 0.6 * 0.99 + 0.005 = 0.83.
    // Below q the factor is 0.005, which is nearly black. Entry 0 is set apart because x is a
    // divisor.
    std::vector<float> t(65536);
    t[0] = 0.0f;
    for (int i = 1; i < 65536; ++i) {
        const float x = (float)i * kUnit;
        t[i] = (x - std::fmod(x, q)) / x * 0.99f + 0.005f;
    }
    return t;
}
}  // namespace

Image posterize(const Image& src, int w, int h, const MP_Params& p)
{
    // The step runs from 0.302 at slider 0 to 0.005 at slider 1, so it stays above 0, as fmod
    // needs.
    const std::vector<float> T = levels((-0.3f * fraction(p.p[0][0]) + 0.3f) * 0.99f + 0.005f);
    return fxtest::reference(
        src, w, h, p, 1, 2,
        [&](MP_float3, size_t i) {
            const uint16_t* in = &src[i * 3];
            // One factor for the three channels keeps their ratio, so the hue survives the
            // stepping. Folding kUnit into it converts the 16-bit input to 0 to 1 in the same
            // multiplication.
            const float t = T[lum16(in, p)] * kUnit;
            return MP_float3{std::min(1.0f, in[0] * t), std::min(1.0f, in[1] * t), std::min(1.0f, in[2] * t)};
        },
        [&](const uint16_t* in, uint16_t* out, size_t) {
            const float t = T[lum16(in, p)];
            for (int k = 0; k < 3; ++k)
                out[k] = (uint16_t)sat16((float)in[k] * t);
        });
}

Image popArt(const Image& src, int w, int h, const MP_Params& p)
{
    const std::vector<float> T = levels((0.5f - 0.5f * fraction(p.p[4][0])) * 0.99f + 0.005f);
    // k is the number of copies per side, 1 at slider 0, 5 at 0.5 and 10 at 1.
    const int k = (int)(9.01f * fraction(p.p[0][0]) + 1.0f);
    const float hue = slider(p.p[1][0]) - 0.5f, sig = 2.0f * slider(p.p[2][0]) - 1.0f,
                a = 1.0f + 10.0f * slider(p.p[3][0]);
    auto effect = [&](size_t i) {
        const int x = (int)(i % w), y = (int)(i / w);
        // The pixel is mapped into a k times enlarged plane of repeated pictures, and E numbers
        // the copy it falls into, row by row. With w = h = 100, k = 3, x = 50 and y = 70 the
        // positions are 150 and 210, so column 1 and row 2 give E = 7.
        const long X0 = (long)x * k, Y0 = (long)y * k;
        int E = 0;
        for (int j = 1; j <= 9; ++j)
            E += ((long)j * w <= X0) + k * ((long)j * h <= Y0);
        long X = X0, Y = Y0;
        // The strict comparison leaves a position equal to w unreduced, although E already counts
        // it to the next copy; the seamless sampler receives it as it is.
        while (X > w)
            X -= w;
        while (Y > h)
            Y -= h;
        const MP_float3 c = MP_tex2D16intBilinearSeemless(w, h, src.data(), (float)X, (float)Y);
        const float V0 = std::max(c.x, std::max(c.y, c.z));
        // From here the colour is converted to hue in degrees, saturation and value. A grey pixel
        // has no spread, so d is set to 0.001 and its hue comes out as 0 without a division by 0.
        float d = V0 - std::min(c.x, std::min(c.y, c.z));
        if (!(d > 0.0f))
            d = 0.001f;
        float H = 0, S = 0, V = 0;
        if (V0 != 0.0f) {
            S = d / V0;
            H = c.x == V0 ? 60.0f * ((c.y - c.z) / d)
                          : (c.y == V0 ? 60.0f * ((c.z - c.x) / d + 2.0f) : 60.0f * ((c.x - c.y) / d + 4.0f));
            if (H < 0.0f)
                H += 360.0f;
            V = std::clamp(V0, 0.0f, 1.0f);
        }
        // The copies spread their hues over a range that starts 144 degrees below the shift. For k
        // = 2, a = 1 and a centred hue slider, copy 0 turns by -144 degrees and copy 3 by (0.8 *
        // 3/4 - 0.4) * 360 = 72.
        float Hn = (a * 0.8f * (float)E / (float)(k * k) - 0.4f) * 360.0f + 360.0f * hue + H;
        Hn = std::isfinite(Hn) ? std::fmod(Hn, 360.0f) : 0.0f;
        if (Hn < 0.0f)
            Hn += 360.0f;
        // Adding 360 to a tiny negative hue can round to exactly 360, which would select a seventh
        // sector.
        if (Hn >= 360.0f)
            Hn = 0.0f;
        const float Sn = std::clamp(S + sig, 0.001f, 1.0f);
        const float h6 = Hn * 0.016666666f;
        // The sector picks which channel holds V, which the low value and which the ramp. Hue 90
        // gives h6 = 1.5, sector 1 and f = 0.5, so full saturation and value yield (0.5, 1, 0).
        int sector = (int)std::floor(h6);
        const float f = h6 - (float)sector;
        const float pp = (1 - Sn) * V, qq = (1 - Sn * f) * V, tt = (1 - Sn * (1 - f)) * V;
        MP_float3 rgb;
        switch (sector) {
        case 0: rgb = {V, tt, pp}; break;
        case 1: rgb = {qq, V, pp}; break;
        case 2: rgb = {pp, V, tt}; break;
        case 3: rgb = {pp, qq, V}; break;
        case 4: rgb = {tt, pp, V}; break;
        default: rgb = {V, pp, qq}; break;
        }
        // The step factor is looked up by the luminance of the sampled colour, before the hue was
        // turned, so the steps fall in the same places in all copies.
        const float t = T[(uint32_t)satInt(flum(p, c) * 65535.0f) & 0xFFFFu];
        return MP_float3{rgb.x * t, rgb.y * t, rgb.z * t};
    };
    return fxtest::reference(
        src, w, h, p, 5, 6,
        [&](MP_float3, size_t i) {
            const MP_float3 e = effect(i);
            return MP_float3{std::min(1.0f, e.x), std::min(1.0f, e.y), std::min(1.0f, e.z)};
        },
        [&](const uint16_t*, uint16_t* out, size_t i) {
            const MP_float3 e = effect(i);
            out[0] = clampStore(e.x), out[1] = clampStore(e.y), out[2] = clampStore(e.z);
        });
}

// ---- oil painting ---------------------------------------------------------------------------------

Image oil(const Image& src, int w, int h, const MP_Params& p0, bool pano)
{
    MP_Params p = p0;
    const int d0 = std::clamp(satInt(500.0f * fraction(p.p[0][0]) * slider(p.previewscalingfactor) *
                                     slider(p.unit_kernel_multiplier)),
                              0, 500);
    // The sampling step c grows with the radius, and d is cut to a multiple of c so that the rows
    // hit the centre. With d0 = 25, loopstep 1 and a multiplier of 10, c is 3 and d is 24. The
    // multiplier must not truncate to 0, as it is an integer divisor.
    int c = p.loopstep + d0 / (int)p.cpu_loopstep_mulitplier;
    c = std::max(1, c);
    int d = d0 - d0 % c;
    if (d < 1)
        d = 1;
    window("MP_calcPixelOilpaint", p, d);
    // Counts the samples whose channel sum is below S and adds up the colours. A pixel whose rank
    // lies in the middle half is kept, the others are replaced by the mean, which flattens
    // outliers. With u = 49 samples it is kept for m from 13 to 35.
    auto decide = [&](size_t i, uint32_t S, bool& keep, bool& none, uint64_t sums[3], int64_t& u) {
        const int x = (int)(i % w), y = (int)(i / w);
        int64_t m = 0;
        u = 0;
        sums[0] = sums[1] = sums[2] = 0;
        int ky = -d;
        // In a panorama the row grid restarts at the top picture row; otherwise it stays anchored
        // at -d and skips the rows above. For y = 2, d = 24 and c = 3 the first rows are ky = -2
        // and ky = 0.
        if (pano)
            ky = std::max(-d, -y);
        else
            while (y + ky < 0)
                ky += c;
        for (; ky <= std::min(d, h - 1 - y); ky += c) {
            // The column grid starts at this row's own left end, so with c above 1 the centre
            // column may be stepped over.
            const int hw = halfWidth(p, ky);
            for (int kx = -hw; kx <= hw; kx += c) {
                int col = x + kx;
                if (pano)
                    col = wrap(col, w);
                else if (col < 0 || col >= w)
                    continue;
                const uint16_t* px = &src[((size_t)(y + ky) * w + col) * 3];
                const uint32_t s = (uint32_t)px[0] + px[1] + px[2];
                m += s < S;
                for (int k = 0; k < 3; ++k)
                    sums[k] += px[k];
                ++u;
            }
        }
        // No sample at all is reported apart from the mean, since the mean would divide by 0; both
        // callbacks then write black.
        none = u == 0;
        keep = (u >> 2) < m && m < ((3 * u) >> 2);
    };
    return fxtest::reference(
        src, w, h, p, 1, 2,
        [&](MP_float3 col, size_t i) {
            const float sum = (col.x + col.y + col.z) * 65535.0f;
            bool keep, none;
            uint64_t sums[3];
            int64_t u;
            decide(i, sum > 0 ? (uint32_t)(int)sum : 0u, keep, none, sums, u);
            if (none)
                return MP_float3{0, 0, 0};
            if (keep)
                return col;
            return MP_float3{(float)sums[0] * kUnit / (float)u, (float)sums[1] * kUnit / (float)u,
                             (float)sums[2] * kUnit / (float)u};
        },
        [&](const uint16_t* in, uint16_t* out, size_t i) {
            bool keep, none;
            uint64_t sums[3];
            int64_t u;
            decide(i, (uint32_t)in[0] + in[1] + in[2], keep, none, sums, u);
            // The mean is formed by multiplying with 1/u and truncating. A plain division can
            // round differently in the last bit and shift the stored value by one.
            for (int k = 0; k < 3; ++k)
                out[k] = none ? 0 : keep ? in[k] : (uint16_t)sat16((float)sums[k] * (1.0f / (float)u));
        });
}

// ---- pencil drawings --------------------------------------------------------------------------------

Image pencil(bool colour, const Image& src, int w, int h, const MP_Params& p0, bool pano)
{
    MP_Params p = p0;
    // The radius has no slider of its own and follows the two scales alone, with 2 as the least.
    const int R = std::clamp(satInt(25.0f * slider(p.previewscalingfactor) * slider(p.unit_kernel_multiplier)), 2,
                             500);
    window(colour ? "MP_calcPixelColorPencilPaint" : "MP_calcPixelPencilPaint", p, R);
    std::vector<uint32_t> L(src.size() / 3);
    for (size_t i = 0; i < L.size(); ++i)
        L[i] = lum16(&src[i * 3], p);
    // Sliders from 0 to 1 move gamma from 0.26 to 0.10 and kappa from 0.9 to 0.4, so both curves
    // rise more steeply near 0.
    const float gamma = 1.0f - (0.16f * slider(p.p[0][0]) + 0.74f);
    const float kappa = (1.0f - slider(p.p[1][0])) * 0.5f + 0.4f;
    std::vector<float> resp(131072), mask(65536), hard(65536);
    for (int i = 0; i < 65536; ++i) {
        const float x = (float)i * kUnit;
        // The table is mirrored so that it can be indexed with the signed difference plus 65536.
        // Difference 100 reads entry 100 of the curve, -100 reads entry 99, and both 0 and -1 read
        // entry 0.
        resp[65536 + i] = resp[65535 - i] = std::pow(x, gamma + 0.001f);
        hard[i] = std::pow(x, kappa);
    }
    const float* k = p.p[2];
    MP_cubicSplineTable(0, 65536, mask.data(), k[0], k[2], k[4], k[6], k[8], k[10], k[1], k[3], k[5], k[7], k[9],
                        k[11]);
    for (float& m : mask)
        if (!std::isfinite(m))
            m = 0.0f;
    // Averages the response to the luminance differences in the window and turns it into a line
    // strength. The centre is part of the window, so N is at least 1.
    auto strength = [&](size_t i) {
        const int x = (int)(i % w), y = (int)(i / w);
        float S = 0;
        int N = 0;
        for (int ky = std::max(-R, -y); ky <= std::min(R, h - 1 - y); ++ky) {
            const int hw = halfWidth(p, ky);
            for (int kx = -hw; kx <= hw; ++kx) {
                int col = x + kx;
                if (pano)
                    col = wrap(col, w);
                else if (col < 0 || col >= w)
                    continue;
                // The constant comes first so that the unsigned sum cannot fall below 0; the index
                // runs from 1 to 131071.
                S += resp[65536 - L[i] + L[(size_t)(y + ky) * w + col]];
                ++N;
            }
        }
        // A mean response up to 0.4 counts as no line and the rest is stretched to 0 to 1: a mean
        // of 0.7 becomes 0.5 before the hardness curve.
        const float v = (S / (float)N - 0.4f) * 1.66666f;
        return v < 0 ? 0.0f : hard[sat16(v * 65535.0f)];
    };
    // Strength 0 gives white paper in both styles. Full strength gives black for the plain pencil
    // and the pixel's own colour for the coloured one.
    auto shade = [&](float c, float t) { return colour ? c * t + (1 - t) : 1 - t; };
    return fxtest::reference(
        src, w, h, p, 3, 4,
        [&](MP_float3 c, size_t i) {
            const float t = strength(i), g = mask[L[i]];
            // The curve value g, read at the pixel's luminance, is the share of the drawing; where
            // it is 0 the source stays.
            return MP_float3{c.x * (1 - g) + g * shade(c.x, t), c.y * (1 - g) + g * shade(c.y, t),
                             c.z * (1 - g) + g * shade(c.z, t)};
        },
        [&](const uint16_t* in, uint16_t* out, size_t i) {
            const float t = strength(i), g = mask[L[i]];
            for (int ch = 0; ch < 3; ++ch)
                out[ch] = (uint16_t)sat16((float)in[ch] * (1 - g) + g * shade((float)in[ch] * kUnit, t) * 65535.0f);
        });
}

// ---- comic style --------------------------------------------------------------------------------------

Image comic(const Image& src, int w, int h, const MP_Params& p0, bool pano)
{
    MP_Params p = p0;
    const int R = std::max(1, std::min(500, satInt(50.0f * fraction(p.p[0][0]) * slider(p.previewscalingfactor) *
                                                   slider(p.unit_kernel_multiplier))));
    window("MP_calcPixelComicPaint", p, R);
    std::vector<uint32_t> L(src.size() / 3);
    for (size_t i = 0; i < L.size(); ++i)
        L[i] = lum16(&src[i * 3], p);
    // gamma runs from 0.18 to 0.10, and q, the step for the brightness levels, from 0.302 down to
    // 0.005.
    const float gamma = 1.0f - (0.08f * slider(p.p[1][0]) + 0.82f);
    const float kf = 1.0f + 2.0f * slider(p.p[2][0]);
    const float q = (fraction(p.p[3][0]) * -0.3f + 0.3f) * 0.99f + 0.005f;
    const MP_float3 line{slider(p.p[4][2]), slider(p.p[4][3]), slider(p.p[4][4])};
    std::vector<float> resp(131072), tone(65536), sol(65536), lev(65536);
    for (int i = 0; i < 65536; ++i) {
        const float x = (float)i * kUnit;
        resp[65536 + i] = resp[65535 - i] = std::pow(x, gamma + 0.001f);
        // This is the base-2 logarithm of 1 + x: it keeps 0 and 1 in place and lifts the middle,
        // 0.5 to about 0.585.
        tone[i] = std::log(1.0f + x) * (1.0f / std::log(2.0f));
        // Folds the scaled luminance back and forth between 0 and 1. With kf = 2 and x = 0.7 the
        // product 1.4 lies past the fold and gives 0.6.
        float f = std::fmod(x * kf, 2.0f);
        sol[i] = f > 1.0f ? 1.0f - (f - 1.0f) : f;
        // The lower limits keep the division defined at x = 0, where the factor becomes 1.
        lev[i] = std::max(0.001f, x - std::fmod(x, q)) / std::max(0.001f, x);
    }
    // Averages colour and line response over every second row and column, repaints the average
    // with the folded luminance and draws the line colour over it. The caller applies the
    // brightness steps.
    auto colourAt = [&](size_t i, uint32_t L0, bool above0) {
        const int x = (int)(i % w), y = (int)(i / w);
        uint64_t sr = 0, sg = 0, sb = 0;
        float sresp = 0;
        int n = 0;
        // The step of 2 counts from the first row inside the picture. With R = 3 a pixel at y = 10
        // uses ky = -3, -1, 1 and 3, while one at y = 2 uses -2, 0 and 2.
        for (int ky = std::max(-R, -y); ky <= std::min(R, h - 1 - y); ky += 2) {
            const int hw = halfWidth(p, ky);
            int kx0 = -hw, kx1 = hw;
            // Here the columns are clipped before the walk, so at the left border the grid starts
            // at column 0. Skipping outside columns during the walk, as pencil() does, would pick
            // other samples once the step is 2.
            if (!pano) {
                if (x - hw < 0)
                    kx0 = -x;
                if (x + hw >= w - 1)
                    kx1 = w - 1 - x;
            }
            for (int kx = kx0; kx <= kx1; kx += 2) {
                const size_t j = (size_t)(y + ky) * w + (pano ? wrap(x + kx, w) : x + kx);
                sr += src[j * 3];
                sg += src[j * 3 + 1];
                sb += src[j * 3 + 2];
                sresp += resp[65536 - L0 + L[j]];
                ++n;
            }
        }
        MP_float3 a{(float)sr * (kUnit * (1.0f / n)), (float)sg * (kUnit * (1.0f / n)), (float)sb * (kUnit * (1.0f / n))};
        const float S = (sresp * (1.0f / n) - 0.5f) * 2.0f;
        const float u = sol[L0];
        // Keeps the hue of the average and sets its largest channel to u. A black average becomes
        // grey through unitVec, so mx is not 0.
        if (u > 0 && above0) {
            a = unitVec(a);
            const float mx = std::max(a.x, std::max(a.y, a.z));
            a = MP_float3{a.x * (u / mx), a.y * (u / mx), a.z * (u / mx)};
        }
        // The fourth root makes weak lines count strongly: S = 0.0625 has the root 0.5, so lam is
        // 1 - 0.5^2 = 0.75. Negative S is caught first because the square root would give NaN.
        const float lam = S < 0 ? 0.0f : 1.0f - (1.0f - std::sqrt(std::sqrt(S))) * (1.0f - std::sqrt(std::sqrt(S)));
        return MP_float3{lam * line.x + (1 - lam) * tone[sat16(a.x * 65535.0f)],
                         lam * line.y + (1 - lam) * tone[sat16(a.y * 65535.0f)],
                         lam * line.z + (1 - lam) * tone[sat16(a.z * 65535.0f)]};
    };
    return fxtest::reference(
        src, w, h, p, 5, 6,
        [&](MP_float3 c, size_t i) {
            const float l = flum(p, c);
            const uint32_t L0 = sat16(65535.0f * l);
            const MP_float3 e = colourAt(i, L0, l > 0);
            // The float path derives index and step factor from the colour it is handed, while the
            // window average still comes from src.
            return MP_float3{e.x * lev[L0], e.y * lev[L0], e.z * lev[L0]};
        },
        [&](const uint16_t*, uint16_t* out, size_t i) {
            const MP_float3 e = colourAt(i, L[i], L[i] > 0);
            const float sc = lev[L[i]] * 65535.0f;
            out[0] = (uint16_t)sat16(e.x * sc), out[1] = (uint16_t)sat16(e.y * sc), out[2] = (uint16_t)sat16(e.z * sc);
        });
}

// ---- raster effects -----------------------------------------------------------------------------------

namespace {
// False means a plain overwrite: blend mode 0, full opacity and no geometry mask. geometry_needed
// must be current, so callers run MP_calcPrepareGeometry on the block first.
bool layerNeeded(const MP_Params& p, int row)
{
    return (int)p.p[row][0] > 0 || p.p[row][1] * 0.01f < 1.0f || p.geometry_needed != 0;
}
MP_float3 geometryAndBlend(const MP_Params& p, int row, int x, int y, int w, int h, int geoRow, MP_float3 c0,
                           MP_float3 e, bool& skip)
{
    float g = 1.0f;
    skip = false;
    if (p.geometry_needed) {
        g = MP_calcGeometryMethodOpacity(x, y, w, h, geoRow, const_cast<MP_Params*>(&p));
        // The negated test also treats a NaN opacity as outside the mask, and the source colour is
        // returned.
        if (!(g > 0.0f)) {
            skip = true;
            return c0;
        }
    }
    MP_float3 o = MP_calcLayerMethodOpacity((int)slider(p.p[row][0]), c0, e, 0.01f * slider(p.p[row][1]));
    if (g < 1.0f)
        o = MP_calcGeometryMethodBlend(c0, o, g);
    return o;
}
}  // namespace

Image halftone(const Image& src, int w, int h, const MP_Params& p0, bool inPlace)
{
    MP_Params p = p0;
    MP_calcPrepareGeometry(w, h, 4, &p);
    const bool layer = layerNeeded(p, 3);
    // Starting from the source leaves the pixels between the dots unchanged.
    Image target = src;
    // In place without the layer step the dots read what earlier dots wrote.
    const bool readTarget = inPlace && !layer;
    const float psf = slider(p.previewscalingfactor);
    const float D = 48.0f * fraction(p.p[0][0]) * psf + 2.0f;
    const float k = fraction(p.p[1][0]);
    const float ex = (slider(p.p[2][0]) + 1.0f) * (slider(p.p[2][0]) + 1.0f);
    // v is half the distance between dot centres. Its lower limit of 1 matters because the loops
    // below advance by 2 * v.
    long v = std::clamp<long>(satInt(D + 0.05f), 1, std::max(w, h) + 2);
    int row = 0;
    // Odd rows are shifted by v, which staggers the dots. The grid begins outside the picture so
    // that dots centred beyond the border still reach into it.
    for (long cy = -2 * v; cy < h + 2 * v; cy += 2 * v, ++row)
        for (long cx = (row % 2) ? -2 * v : -v; cx < w + 2 * v; cx += 2 * v) {
            const Image& in = readTarget ? target : src;
            uint64_t sum = 0, n = 0;
            for (long y = std::max(0L, cy - v); y <= std::min<long>(cy + v, h - 1); ++y)
                for (long x = std::max(0L, cx - v); x <= std::min<long>(cx + v, w - 1); ++x) {
                    const uint16_t* px = &in[(y * w + x) * 3];
                    sum += ((uint32_t)px[0] + 2u * px[1] + px[2]) >> 2;
                    ++n;
                }
            if (n == 0)
                continue;
            const uint64_t a = sum / n;
            // Dark cells get large dots. Black gives K = 1.414 * D, enough to reach the corners of
            // the cell, and white gives 0. With D = 26 and exponent 1 a middle grey gives a radius
            // of about 18.
            const float K = D * 1.414f * std::pow((float)(65535 - (long)a) / 65535.0f, ex);
            if (!(K > psf))
                continue;
            const long r = satInt(K), Q = satInt(K * K);
            // L makes the brightness rise with the squared distance, from 1 - k in the centre to 1
            // at the rim, in 14-bit fixed point. With k = 0.5 the centre factor is 8192, half the
            // brightness.
            const float L = (1.0f / (K * K)) * k * 16384.0f;
            for (long y = std::max(0L, cy - r); y <= std::min<long>(cy + r, h - 1); ++y)
                for (long x = std::max(0L, cx - r); x <= std::min<long>(cx + r, w - 1); ++x) {
                    const long d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
                    if (d2 >= Q)
                        continue;
                    const long S = satInt((float)d2 * L + 16384.0f * (1.0f - k));
                    // Where dots overlap, reading from src lets the later dot replace the earlier
                    // one, while reading from target darkens the pixel twice. The order of the
                    // dots is therefore part of the result.
                    for (int c = 0; c < 3; ++c)
                        target[(y * w + x) * 3 + c] = (uint16_t)((S * in[(y * w + x) * 3 + c]) >> 14);
                }
        }
    if (!layer)
        return target;
    // This point is reached only when the layer step is needed, so the finished dots are supplied
    // through the float callback and the integer callback is empty.
    return fxtest::reference(src, w, h, p0, 3, 4, [&](MP_float3, size_t i) { return fxtest::load(&target[i * 3]); },
                             [&](const uint16_t*, uint16_t*, size_t) {});
}

Image c64(const Image& src, int w, int h, const MP_Params& p0)
{
    static const int pal[16][3] = {{0, 0, 0},       {255, 255, 255}, {104, 55, 43},   {112, 164, 178},
                                   {111, 61, 134},  {88, 141, 67},   {53, 40, 121},   {184, 199, 111},
                                   {111, 79, 37},   {67, 57, 0},     {154, 103, 89},  {68, 68, 68},
                                   {108, 108, 108}, {154, 210, 132}, {108, 94, 181},  {149, 149, 149}};
    MP_Params p = p0;
    MP_calcPrepareGeometry(w, h, 2, &p);
    const bool layer = layerNeeded(p, 1);
    // A cell is 2m wide and m high, with m from 1 to 10; slider 0.5 gives cells of 10 by 5 pixels.
    // Cells at the right and lower border are cut and averaged over what remains.
    const int m = (int)(9.0f * fraction(p.p[0][0]) + 1.0f + 0.05f);
    Image out(src.size());
    for (int y0 = 0; y0 < h; y0 += m)
        for (int x0 = 0; x0 < w; x0 += 2 * m) {
            const int y1 = std::min(h, y0 + m), x1 = std::min(w, x0 + 2 * m);
            uint64_t s[3] = {};
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    for (int c = 0; c < 3; ++c)
                        s[c] += src[(y * w + x) * 3 + c];
            const uint64_t n = (uint64_t)(x1 - x0) * (y1 - y0);
            int best = 0;
            long bestD = -1;
            for (int i = 0; i < 16; ++i) {
                long d = 0;
                // The 16-bit mean is reduced to 8 bits to match the palette entries, and the
                // squared distance decides.
                for (int c = 0; c < 3; ++c)
                    d += ((long)((s[c] / n) >> 8) - pal[i][c]) * ((long)((s[c] / n) >> 8) - pal[i][c]);
                // A negative bestD marks that no entry was tried yet; the strict comparison lets
                // the first of equally near colours win.
                if (bestD < 0 || d < bestD)
                    bestD = d, best = i;
            }
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    uint16_t* o = &out[(y * w + x) * 3];
                    if (!layer) {
                        // Palette values are scaled by 256, so 255 is stored as 65280 and not
                        // 65535. The blended path uses the same scaling.
                        for (int c = 0; c < 3; ++c)
                            o[c] = (uint16_t)(pal[best][c] * 256);
                        continue;
                    }
                    const MP_float3 c0 = fxtest::load(&src[(y * w + x) * 3]);
                    const MP_float3 e{pal[best][0] * 256 / 65535.0f, pal[best][1] * 256 / 65535.0f,
                                      pal[best][2] * 256 / 65535.0f};
                    bool skip;
                    fxtest::store3(o, geometryAndBlend(p, 1, x, y, w, h, 2, c0, e, skip));
                }
        }
    return out;
}

Image dither(const Image& src, int w, int h, const MP_Params& p0)
{
    MP_Params p = p0;
    MP_calcPrepareGeometry(w, h, 2, &p);
    Image I = src, W = src;
    // C is the number of steps per channel: 65535 at slider 0, about 77 at 0.5 and 32 at 1. The
    // tiny exponent makes it drop steeply just above 0.
    const float C = (1.0f - std::pow(fraction(p.p[0][0]), 0.001f)) * 65503.0f + 32.0f;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = ((size_t)y * w + x) * 3;
            float g = 1.0f;
            if (p.geometry_needed) {
                // A pixel outside the mask keeps its value and passes no error on to its
                // neighbours.
                g = MP_calcGeometryMethodOpacity(x, y, w, h, 2, &p);
                if (!(g > 0.0f))
                    continue;
            }
            float q[3];
            for (int c = 0; c < 3; ++c) {
                // Quantising truncates, so the error is not negative. With C = 32 and W = 20000,
                // 0.3052 becomes 9/32 = 0.28125, and the rest of 0.0239 gives e = 12 in units of
                // 1/512.
                q[c] = (float)satInt(C * (float)W[i + c] / 65535.0f) / C;
                const long e = std::max(0, satInt(((float)W[i + c] / 65535.0f - q[c]) * 512.0f));
                // The share grows with the neighbour's own value in I, which is still the source
                // because targets lie later in scan order. For e = 12, share 7 and a neighbour of
                // 20000 the gain is 20000 * 7 * 12 / 2048, truncated to 820.
                auto add = [&](size_t j, long share) {
                    W[j + c] = (uint16_t)std::min<long>(65535, W[j + c] + ((I[j + c] * share * e) >> 11));
                };
                if (x < w - 1)
                    add(i + 3, 7);
                if (y < h - 1) {
                    if (x >= 1)
                        add(i + 3 * w - 3, 3);
                    add(i + 3 * w, 5);
                    if (x < w - 1)
                        add(i + 3 * w + 3, 1);
                }
            }
            const MP_float3 c0 = fxtest::load(&I[i]);
            MP_float3 o = MP_calcLayerMethodOpacity((int)slider(p.p[1][0]), c0, MP_float3{q[0], q[1], q[2]},
                                                    0.01f * slider(p.p[1][1]));
            fxtest::store3(&I[i], MP_calcGeometryMethodBlend(c0, o, g));
        }
    return I;
}

Image bubble(const Image& src, int w, int h, const MP_Params& p0)
{
    MP_Params p = p0;
    MP_calcPrepareGeometry(w, h, 4, &p);
    const bool full = layerNeeded(p, 3);
    // The cell size follows the shorter side and is at least 3. For 1000 pixels and slider 0.5,
    // sigma and t are 28.
    const float sigma = 0.05f * fraction(p.p[0][0]) * (float)std::min(w, h) + 3.0f;
    const int t = (int)(sigma + 0.05f);
    const float S = slider(p.p[1][0]), lx = slider(p.p[2][0]) - 0.5f, ly = slider(p.p[2][1]) - 0.5f, lz = 1.0f;
    Image out(src.size(), 0);
    // cov works like a depth buffer: it holds the coverage of the bubble that owns the pixel, and
    // 0 where none does.
    std::vector<float> cov((size_t)w * h, 0.0f);
    for (int y0 = 0; y0 < h; y0 += t)
        for (int x0 = 0; x0 < w; x0 += t) {
            const int x1 = std::min(w, x0 + t), y1 = std::min(h, y0 + t);
            uint64_t s[3] = {};
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    for (int c = 0; c < 3; ++c)
                        s[c] += src[(y * w + x) * 3 + c];
            const float n = (float)((x1 - x0) * (y1 - y0));
            float avg[3];
            for (int c = 0; c < 3; ++c)
                avg[c] = (float)s[c] / n / 65535.0f;
            const int cx = (x0 + x1) >> 1, cy = (y0 + y1) >> 1;
            // The radius grows with the cell's mean colour: about 0.17 * sigma for black and 1.17
            // * sigma for white. Bright bubbles therefore reach into neighbouring cells and dark
            // ones leave gaps.
            const float rho = (avg[0] + avg[1] + avg[2] + 0.5f) * 0.3333f * sigma;
            const float K = rho / sigma * 0.5f;
            // The box extends the cell by t * K on both sides. If rho equals sigma, K is 0.5, and
            // for t = 28 the box spans x0 - 14 to x0 + 41, twice the radius.
            const int bx0 = std::max(0, x0 - satInt(t * K)), by0 = std::max(0, y0 - satInt(t * K));
            const int bx1 = std::min(w, x0 + satInt(t * (K + 1))) - 1, by1 = std::min(h, y0 + satInt(t * (K + 1))) - 1;
            for (int y = by0; y <= by1; ++y)
                for (int x = bx0; x <= bx1; ++x) {
                    const float dx = (float)(x - cx), dy = (float)(y - cy);
                    if (!(dx * dx + dy * dy < rho * rho))
                        continue;
                    const float c = 1.0f - std::sqrt(dx * dx + dy * dy) / (rho + 0.001f);
                    const size_t j = (size_t)y * w + x;
                    // The bubble whose centre is nearest in relation to its radius wins, whatever
                    // the cell order; on a tie the earlier cell stays.
                    if (!(c > cov[j]))
                        continue;
                    float g = 1.0f;
                    if (full && p.geometry_needed) {
                        g = MP_calcGeometryMethodOpacity(x, y, w, h, 4, &p);
                        if (!(g > 0.0f)) {
                            // Coverage is left as it was, so a masked pixel still counts as
                            // uncovered unless a bubble owned it; the last pass then copies the
                            // source again.
                            std::copy(&src[j * 3], &src[j * 3] + 3, &out[j * 3]);
                            continue;
                        }
                    }
                    cov[j] = c;
                    const float nz = std::sqrt(c), nx = dx / t, ny = dy / t;
                    const float q = (lx * nx + ly * ny + lz * nz) /
                                    (std::sqrt(nx * nx + ny * ny + nz * nz) * (lx * lx + ly * ly + lz * lz));
                    // Four squarings raise q to the 16th power, which leaves a small highlight:
                    // 0.9 drops to about 0.19.
                    float q16 = q * q;
                    q16 = q16 * q16;
                    q16 = q16 * q16;
                    q16 = q16 * q16;
                    const float f = q16 + nz;
                    MP_float3 v;
                    float* vv = &v.x;
                    // S chooses between the pixel itself at 1 and the flat cell mean at 0, before
                    // the shading factor is applied.
                    for (int k = 0; k < 3; ++k)
                        vv[k] = (S * (src[j * 3 + k] / 65535.0f) + (1.0f - S) * avg[k]) * f;
                    if (!full) {
                        for (int k = 0; k < 3; ++k)
                            out[j * 3 + k] = clampStore(vv[k]);
                        continue;
                    }
                    const MP_float3 c0 = fxtest::load(&src[j * 3]);
                    MP_float3 e = MP_calcLayerMethodOpacity((int)slider(p.p[3][0]), c0, v, 0.01f * slider(p.p[3][1]));
                    if (g < 1.0f)
                        e = MP_calcGeometryMethodBlend(c0, e, g);
                    fxtest::store3(&out[j * 3], e);
                }
        }
    // Pixels without a bubble count as a black effect and still need their blend with the source.
    // Without the layer step they keep the black that out was filled with.
    if (full)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const size_t j = (size_t)y * w + x;
                if (cov[j] != 0.0f)
                    continue;
                bool skip;
                const MP_float3 c0 = fxtest::load(&src[j * 3]);
                float g = 1.0f;
                if (p.geometry_needed) {
                    g = MP_calcGeometryMethodOpacity(x, y, w, h, 4, &p);
                    if (!(g > 0.0f)) {
                        std::copy(&src[j * 3], &src[j * 3] + 3, &out[j * 3]);
                        continue;
                    }
                }
                (void)skip;
                MP_float3 e = MP_calcLayerMethodOpacity((int)slider(p.p[3][0]), c0, MP_float3{0, 0, 0},
                                                        0.01f * slider(p.p[3][1]));
                fxtest::store3(&out[j * 3], MP_calcGeometryMethodBlend(c0, e, g));
            }
    return out;
}

// ---- recursive stroke painters ---------------------------------------------------------------------------

namespace {

// State of one stroke painting. map holds the stroke number of a pixel or -1 while it is free, and
// s is the number now being painted. Set the limits first, then run rings(), then paint(). The
// first six members are filled by position in brushDrawing and baroque, so their order must stay.
// src is borrowed, and grey is needed by baroque() alone.
struct Strokes {
    int w, h;
    bool pano;
    std::vector<int> map;
    const Image* src;
    std::vector<uint16_t> grey;
    int N = 1, T = 0, s = 0;
    int r0 = 0, g0 = 0, b0 = 0;

    bool painted(int x, int y) const { return map[(size_t)y * w + x] >= 0; }
    // Corrects by one width at most, which is enough for the neighbours one column away.
    int wrapx(int x) const { return x < 0 ? x + w : (x >= w ? x - w : x); }

    // Grows a stroke through up, left and right by recursion and downward by the loop. A pixel is
    // compared with the seed colour r0, g0, b0, not with the pixel before it. The tolerance
    // shrinks by 0.2 percent per step, to about 82 percent after 100, and depth ends the stroke at
    // N.
    void brush(int x, int y, int depth, float tau)
    {
        if (depth >= N)
            return;
        // The panorama branch below calls without looking at the map, so the test is made on entry
        // here.
        if (pano && painted(x, y))
            return;
        for (;;) {
            const int t = satInt(tau);
            const uint16_t* c = &(*src)[((size_t)y * w + x) * 3];
            if (std::abs(r0 - c[0]) > t || std::abs(g0 - c[1]) > t || std::abs(b0 - c[2]) > t)
                return;
            // Marking comes before the recursion; otherwise the neighbours would walk back into
            // this pixel.
            map[(size_t)y * w + x] = s;
            tau = 0.998f * tau;
            ++depth;
            // The order up, left, right, down decides the outcome, since a pixel reached first
            // along a long path takes that path's depth and smaller tolerance.
            if (y > 0 && !painted(x, y - 1))
                brush(x, y - 1, depth, tau);
            if (pano) {
                brush(wrapx(x - 1), y, depth, tau);
                brush(wrapx(x + 1), y, depth, tau);
            } else {
                if (x > 0 && !painted(x - 1, y))
                    brush(x - 1, y, depth, tau);
                if (x + 1 < w && !painted(x + 1, y))
                    brush(x + 1, y, depth, tau);
            }
            ++y;
            // The row limit is tested first because painted() must not be asked about row h.
            if (y == h || painted(x, y) || depth == N)
                return;
        }
    }

    // Grows a stroke over the eight neighbours. The grey is compared with the pixel just left, so
    // a stroke can follow a gradient, and the allowed step T - depth narrows by one per level:
    // with T = 100, depth 30 still allows 70. A seed is called with its own grey and is therefore
    // accepted.
    void baroque(int x, int y, int depth, int gPrev)
    {
        if (pano)
            x = wrapx(x);
        if (x < 0 || y < 0 || x >= w || y >= h || depth >= N || painted(x, y))
            return;
        const int g = grey[(size_t)y * w + x];
        if (std::abs(gPrev - g) > T - depth)
            return;
        map[(size_t)y * w + x] = s;
        struct Nb {
            int x, y, g;
        };
        std::vector<Nb> nb;
        const int dx[8] = {-1, 0, 1, -1, 1, -1, 0, 1}, dy[8] = {-1, -1, -1, 0, 0, 1, 1, 1};
        for (int k = 0; k < 8; ++k) {
            int X = x + dx[k];
            const int Y = y + dy[k];
            if (Y < 0 || Y >= h)
                continue;
            if (pano)
                X = wrapx(X);
            else if (X < 0 || X >= w)
                continue;
            // This only filters the list. A neighbour listed here may be painted by an earlier
            // branch before its turn, which is why the entry test checks the map again.
            if (!painted(X, Y))
                nb.push_back({X, Y, grey[(size_t)Y * w + X]});
        }
        // The darkest neighbour is followed first. The sort has to be stable so that equal greys
        // keep the order of dx and dy; a different order would give different strokes.
        std::stable_sort(nb.begin(), nb.end(), [](const Nb& a, const Nb& b) { return a.g < b.g; });
        for (const Nb& n : nb)
            baroque(n.x, n.y, depth + 1, g);
    }

    // Visits the picture in growing square rings around the centre and starts a stroke at each
    // pixel that is still free. The last ring reaches the farthest border, so afterwards no pixel
    // is left at -1, provided the seed callback paints its own pixel.
    template <class F>
    void rings(F&& seed)
    {
        const int cx = w >> 1, cy = h >> 1;
        for (int i = 0; i <= std::max(w, h) >> 1; ++i)
            for (int y = std::max(cy - i, 0); y <= std::min(cy + i, h - 1); ++y) {
                const bool edge = y == std::max(cy - i, 0) || y == std::min(cy + i, h - 1);
                // Top and bottom rows of a ring are walked column by column, the rows between jump
                // from the left side to the right. The distance test drops pixels of rows that
                // only became an edge through clipping.
                for (int x = std::max(cx - i, 0); x <= std::min(cx + i, w - 1); x += (edge || i == 0) ? 1 : 2 * i)
                    if (std::max(std::abs(x - cx), std::abs(y - cy)) == i && !painted(x, y)) {
                        seed(x, y);
                        ++s;
                    }
            }
    }

    // Replaces each stroke by the mean of its source pixels. It needs a completely filled map, as
    // a -1 would index before the arrays. The sums are floats added in pixel order, so that order
    // belongs to the rounding.
    Image paint(const MP_Params& p, int blendRow, int geoRow) const
    {
        std::vector<float> sums((size_t)s * 3, 0.0f);
        std::vector<int> counts(s, 0);
        for (size_t i = 0; i < map.size(); ++i) {
            for (int c = 0; c < 3; ++c)
                sums[map[i] * 3 + c] += (float)(*src)[i * 3 + c];
            ++counts[map[i]];
        }
        auto mean = [&](size_t i, int c) { return sums[map[i] * 3 + c] * (1.0f / (float)counts[map[i]]); };
        return fxtest::reference(
            *src, w, h, p, blendRow, geoRow,
            [&](MP_float3, size_t i) {
                return MP_float3{mean(i, 0) / 65535.0f, mean(i, 1) / 65535.0f, mean(i, 2) / 65535.0f};
            },
            [&](const uint16_t*, uint16_t* out, size_t i) {
                for (int c = 0; c < 3; ++c)
                    out[c] = (uint16_t)sat16(mean(i, c));
            });
    }
};

// Turns a slider into the depth limit, 1 to 1001, with the preview scale entering squared. Slider
// 0.5 gives 436 at scale 1 and 109 at scale 0.5. The lower limit of 1 lets a seed paint itself.
int bound(float v, float psf)
{
    const float f = fraction(psf);
    return std::clamp(satInt(std::pow(fraction(v), 1.2f) * 1000.0f * (f * f) + 1.0f), 1, 1001);
}

}  // namespace

Image brushDrawing(const Image& src, int w, int h, const MP_Params& p, bool pano)
{
    Strokes st{w, h, pano, std::vector<int>((size_t)w * h, -1), &src, {}};
    st.N = bound(p.p[0][0], p.previewscalingfactor);
    // The starting tolerance is up to 0.6 of the 16-bit range; slider 0.5 gives about 19660 per
    // channel.
    const float tau0 = 0.6f * fraction(p.p[1][0]) * 65535.0f;
    st.rings([&](int x, int y) {
        const uint16_t* c = &src[((size_t)y * w + x) * 3];
        // The reference colour has to be set before brush() runs, as it compares with these three
        // members.
        st.r0 = c[0], st.g0 = c[1], st.b0 = c[2];
        st.brush(x, y, 0, tau0);
    });
    return st.paint(p, 2, 3);
}

Image baroque(const Image& src, int w, int h, const MP_Params& p, bool pano)
{
    Strokes st{w, h, pano, std::vector<int>((size_t)w * h, -1), &src, {}};
    st.N = bound(p.p[1][0], p.previewscalingfactor);
    // Slider 0.5 gives a grey step of 3932 for the start of a stroke.
    st.T = satInt(0.04f * fraction(p.p[2][0]) * 3.0f * 65535.0f);
    st.grey.resize((size_t)w * h);
    for (size_t i = 0; i < st.grey.size(); ++i)
        st.grey[i] = (uint16_t)(((uint32_t)src[i * 3] + 2u * src[i * 3 + 1] + src[i * 3 + 2]) >> 2);
    st.rings([&](int x, int y) { st.baroque(x, y, 0, st.grey[(size_t)y * w + x]); });
    // The strokes are blended with rows 4 and 5 of p first. The relief then runs on that result,
    // and wax() blends once more with the same settings.
    const Image painted = st.paint(p, 4, 5);
    MP_Params q = p;
    // wax() expects its settings in rows 1 to 4, so they are moved there in a copy; row 0 passes
    // through as the relief radius. The light is kept near the middle, between 0.35 and 0.65.
    q.p[1][0] = 0.5f;
    q.p[2][0] = 0.35f + 0.3f * slider(p.p[3][0]);
    q.p[2][1] = 0.35f + 0.3f * slider(p.p[3][1]);
    q.p[3][0] = (float)(int)slider(p.p[4][0]);
    q.p[3][1] = 0.01f * slider(p.p[4][1]) * 100.0f;
    std::memcpy(q.p[4], p.p[5], sizeof q.p[4]);
    return wax(painted, w, h, q, pano);
}

void brushTexture(int slot, int w, int h)
{
    MP_UI_AllocTextureData(slot, w, h, 6, 1);
    uint16_t* t = static_cast<uint16_t*>(MP_UI_GetTexturePointer(slot));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float dx = (x + 0.5f) / w - 0.5f, dy = (y + 0.5f) / h - 0.5f;
            const float r = std::sqrt(dx * dx + dy * dy) * 2.0f;
            // The brush shape is round: 255 in the middle, 191 at half the radius and 0 from the
            // rim outward.
            const int m = r >= 1.0f ? 0 : (int)(255.0f * (1.0f - r * r));
            t[((size_t)y * w + x) * 3] = 30000;
            // The mask sits in the high byte of the green channel, where paintbrush() reads it.
            // The low byte varies with x and is shifted out there.
            t[((size_t)y * w + x) * 3 + 1] = (uint16_t)(m << 8 | (x * 7 & 0xFF));
            t[((size_t)y * w + x) * 3 + 2] = 30000;
        }
}

// ---- paint-brush strokes -----------------------------------------------------------------------------------

Image paintbrush(const Image& src, int w, int h, const MP_Params& p)
{
    // The slider selects one of the 32 slots 440 to 471, and the selected one must hold a texture.
    const int slot = 440 + (int)(31.0f * fraction(p.p[0][0]) + 0.05f);
    const uint16_t* tex = static_cast<const uint16_t*>(MP_UI_GetTexturePointer(slot));
    const int tw = MP_UI_GetTextureSizeX(slot), th = MP_UI_GetTextureSizeY(slot);
    Image work = src;
    const int L = (int)(95.0f * fraction(p.p[1][0]) + 5.0f);
    const float S0 = (float)tw * (fraction(p.p[2][0]) * fraction(p.previewscalingfactor)) * 3.0f;
    const long E = (long)(16384.0f * fraction(p.p[3][0]));
    const int A = (int)(1000.0f * fraction(p.p[4][0]));
    // The fixed start followed by A rounds of reseeding gives each slider setting a repeatable
    // sequence. Drawing a and b in separate statements fixes which draw becomes the high part.
    MP_UI_SetRandomSeed(305419896);
    for (int i = 0; i < A; ++i) {
        const int a = MP_rand(), b = MP_rand();
        MP_UI_SetRandomSeed(((a & 0x7FFF) << 16) + (b & 0x7FFF));
    }
    std::vector<int> O(65536);
    for (int k = 1; k <= L; ++k) {
        // Later layers use smaller brushes: with L = 5 the factors are 1, 0.84, 0.68, 0.52 and
        // 0.36. The minimum of 1 keeps the modulus and the grid step above 0.
        const int B = std::max(1, satInt((1.0f - 0.8f * (float)(k - 1) / (float)L) * S0));
        // The whole table is redrawn per layer whatever the picture size, so the number of draws
        // does not depend on w and h. Offsets run from -B to B - 1.
        for (int& o : O)
            o = MP_rand() % (2 * B) - B;
        auto mask = [&](long x, long y, long left, long top) {
            // Nearest texture pixel for a position in the 2B wide square; the limit guards against
            // rounding past the last column.
            const int col = std::min(tw - 1, (int)((float)(x - left) * ((float)tw / (float)(2 * B))));
            const int row = std::min(th - 1, (int)((float)(y - top) * ((float)th / (float)(2 * B))));
            return (long)(tex[((size_t)row * tw + col) * 3 + 1] >> 8);
        };
        for (long t = -B; t < h + B; t += 2 * B)
            for (long u = -B; u < w + B; u += 2 * B) {
                // The stamp position is hashed to pick its offsets, the complement serving the
                // vertical one. Masking to 16 bits also makes a negative hash a valid index.
                const int hs = satInt((float)u * 0.141592607f * 17.0f + (float)t * 0.712818265f * 31.0f);
                const long top = t + O[(~hs) & 0xFFFF] - B, left = u + O[hs & 0xFFFF] - B;
                long sum[3] = {}, n = 0;
                for (long y = std::max(0L, top); y < std::min<long>(h, top + 2 * B); ++y)
                    for (long x = std::max(0L, left); x < std::min<long>(w, left + 2 * B); ++x)
                        if (mask(x, y, left, top) > 3) {
                            // The colour is averaged from src and not from work, so earlier layers
                            // do not influence it. The shift by 3 is undone after the division,
                            // which drops the lowest three bits.
                            for (int c = 0; c < 3; ++c)
                                sum[c] += src[((size_t)y * w + x) * 3 + c] >> 3;
                            ++n;
                        }
                if (n == 0)
                    continue;
                for (long y = std::max(0L, top); y < std::min<long>(h, top + 2 * B); ++y)
                    for (long x = std::max(0L, left); x < std::min<long>(w, left + 2 * B); ++x) {
                        const long m = mask(x, y, left, top);
                        if (m <= 3)
                            continue;
                        for (int c = 0; c < 3; ++c) {
                            uint16_t& v = work[((size_t)y * w + x) * 3 + c];
                            const long col = ((sum[c] / n) << 3) * E;
                            // Two mixes in one: E sets how much of the stroke colour replaces v,
                            // then the mask weighs the result against v in 256ths. With full E, a
                            // mask of 128, a colour of 40000 and v = 0 the new value is 20000.
                            v = (uint16_t)((m * ((col + (16384 - E) * v) >> 14) + (256 - m) * v) >> 8);
                        }
                    }
            }
    }
    MP_Params q = p;
    MP_calcPrepareGeometry(w, h, 8, &q);
    Image out = work;
    if (layerNeeded(q, 7))
        out = fxtest::reference(src, w, h, p, 7, 8, [&](MP_float3, size_t i) { return fxtest::load(&work[i * 3]); },
                                [&](const uint16_t*, uint16_t*, size_t) {});
    // The optional relief goes through wax() with a small fixed radius; this slider becomes its
    // opacity in percent, and the geometry moves from row 8 to row 4.
    if (slider(p.p[5][0]) > 0.01f) {
        MP_Params st = p;
        st.p[0][0] = 0.1f;
        st.p[1][0] = 0.5f;
        st.p[2][0] = p.p[6][0];
        st.p[2][1] = p.p[6][1];
        st.p[3][0] = 0.0f;
        st.p[3][1] = 100.0f * slider(p.p[5][0]);
        std::memcpy(st.p[4], p.p[8], sizeof st.p[4]);
        out = wax(out, w, h, st, MP_UI_GetPanoramaMode() != 0);
    }
    return out;
}

// ---- polygon mosaic ----------------------------------------------------------------------------------------

Image polygonize(const Image& src, int w, int h, const MP_Params& p0)
{
    MP_Params p = p0;
    const int longer = std::max(w, h);
    // Squaring gives fine control at the coarse end: slider 0.5 makes 53 cells along the longer
    // side. A 600 by 300 picture then gets 53 by 26 cells.
    const int N = std::clamp((int)(195.0f * fraction(p.p[1][0]) * fraction(p.p[1][0]) + 5.0f), 5, 200);
    const int nx = (int)((float)w / (float)longer * (float)N), ny = (int)((float)h / (float)longer * (float)N);
    // nx, ny, w - 1 and h - 1 are divisors below, so a grid without cells or a one-pixel side
    // returns the source.
    if (nx < 1 || ny < 1 || w < 2 || h < 2)
        return src;
    const int R = std::clamp(satInt(50.0f * fraction(p.p[0][0]) * slider(p.previewscalingfactor) *
                                    slider(p.unit_kernel_multiplier)),
                             1, 50);
    // The window is widened in a copy of its own, because p is used again for the relief further
    // down.
    MP_Params win = p;
    window("MP_calcPixelPolygonize", win, R);
    const std::vector<uint16_t> edge = sharpref::gradientMap(src, w, h, win, R, 0.5f, false);
    MP_UI_SetRandomSeed(305419896);
    // Vertices are shifted by less than 40 percent of a cell. The minimum of 1 keeps the remainder
    // by jx and jy defined.
    const int jx = std::max(1, (int)((float)(w - 1) / nx * 0.4f)), jy = std::max(1, (int)((float)(h - 1) / ny * 0.4f));
    std::vector<float> vx((nx + 1) * (ny + 1)), vy(vx.size());
    for (int m = 0; m <= ny; ++m)
        for (int n = 0; n <= nx; ++n) {
            int gx = std::clamp((int)((float)n / nx * (float)(w - 1)), 0, w - 1);
            int gy = std::clamp((int)((float)m / ny * (float)(h - 1)), 0, h - 1);
            int best = edge[(size_t)gy * w + gx];
            // Outer vertices are not shifted across their border, so the mesh still spans the
            // picture. The sign is drawn before the distance and border vertices draw nothing, so
            // changing these tests would alter the positions that follow.
            if (n > 0 && n < nx)
                gx += (MP_rand() & 1) ? MP_rand() % jx : -(MP_rand() % jx);
            if (m > 0 && m < ny)
                gy += (MP_rand() & 1) ? MP_rand() % jy : -(MP_rand() % jy);
            gx = std::clamp(gx, 0, w - 1);
            gy = std::clamp(gy, 0, h - 1);
            // A vertex searches just under half a cell around its regular place; on a border the
            // range is one column or row, which keeps it there. If no pixel has a stronger edge
            // than the regular place, the shifted position stays.
            const int xa = n == 0 ? 0 : n == nx ? w - 1 : std::clamp((int)((n - 0.49f) / nx * (float)(w - 1)), 0, w);
            const int xb = n == 0 ? 1 : n == nx ? w : std::clamp((int)((n + 0.49f) / nx * (float)(w - 1)), 0, w);
            const int ya = m == 0 ? 0 : m == ny ? h - 1 : std::clamp((int)((m - 0.49f) / ny * (float)(h - 1)), 0, h);
            const int yb = m == 0 ? 1 : m == ny ? h : std::clamp((int)((m + 0.49f) / ny * (float)(h - 1)), 0, h);
            for (int y = ya; y < yb; ++y)
                for (int x = xa; x < xb; ++x)
                    if (edge[(size_t)y * w + x] > best)
                        best = edge[(size_t)y * w + x], gx = x, gy = y;
            vx[m * (nx + 1) + n] = (float)gx / (float)(w - 1);
            vy[m * (nx + 1) + n] = (float)gy / (float)(h - 1);
        }
    const int K = (int)(3.01f + fraction(p.p[3][0]));
    std::vector<int> labels((size_t)w * h, 0);
    for (int j = 0; j < ny; ++j)
        for (int k = 0; k < nx; ++k) {
            const int TL = j * (nx + 1) + k, TR = TL + 1, BL = (j + 1) * (nx + 1) + k, BR = BL + 1;
            const int tris[2][3] = {{TL, TR, BL}, {TR, BR, BL}};
            for (int q = 0; q < 2; ++q) {
                const int t = 2 * (j * nx + k) + q;
                // With K = 3 the two triangles of a cell have their own numbers; otherwise both
                // share the cell's number and form one quadrilateral.
                const int poly = K == 3 ? t : t >> 1;
                int X[3], Y[3];
                for (int c = 0; c < 3; ++c)
                    X[c] = satInt(vx[tris[q][c]] * (float)w), Y[c] = satInt(vy[tris[q][c]] * (float)h);
                const int y0 = std::clamp(std::min({Y[0], Y[1], Y[2]}), 0, h),
                          y1 = std::clamp(std::max({Y[0], Y[1], Y[2]}), 0, h);
                for (int y = y0; y < y1; ++y) {
                    std::vector<int> xs;
                    for (int e = 0; e < 3; ++e) {
                        int ax = X[e], ay = Y[e], bx = X[(e + 1) % 3], by = Y[(e + 1) % 3];
                        if (ay == by)
                            continue;
                        if (ay > by)
                            std::swap(ax, bx), std::swap(ay, by);
                        // Both edge ends are included, so a row through a corner can yield three
                        // crossings; the span runs from the smallest to the largest. Where
                        // triangles overlap, the later one takes the pixels.
                        if (y < ay || y > by)
                            continue;
                        xs.push_back(satInt((float)ax + (float)(y - ay) * (float)(bx - ax) / (float)(by - ay)));
                    }
                    if (xs.empty())
                        continue;
                    const int lo = std::clamp(*std::min_element(xs.begin(), xs.end()), 0, w),
                              hi = std::clamp(*std::max_element(xs.begin(), xs.end()), 0, w);
                    for (int x = lo; x < hi; ++x)
                        labels[(size_t)y * w + x] = poly;
                }
            }
        }
    const int polys = K == 3 ? 2 * nx * ny : nx * ny;
    std::vector<uint16_t> means;
    auto computeMeans = [&]() {
        // Four floats per polygon: three channel sums and the pixel count. A polygon without
        // pixels keeps the mean 0.
        std::vector<float> sums((size_t)polys * 4, 0.0f);
        for (size_t i = 0; i < labels.size(); ++i) {
            for (int c = 0; c < 3; ++c)
                sums[labels[i] * 4 + c] += (float)src[i * 3 + c];
            sums[labels[i] * 4 + 3] += 1.0f;
        }
        means.assign((size_t)polys * 3, 0);
        for (int q = 0; q < polys; ++q)
            if (sums[q * 4 + 3] > 0)
                for (int c = 0; c < 3; ++c)
                    means[q * 3 + c] = (uint16_t)sat16(sums[q * 4 + c] * (1.0f / sums[q * 4 + 3]));
    };
    computeMeans();
    const int F = (int)(fraction(p.p[6][0]) * 16.0f * 256.0f);
    if (F > 0) {
        std::vector<int> mt(polys);
        for (int q = 0; q < polys; ++q)
            mt[q] = q;
        // A polygon that still represents itself absorbs later ones whose three channels differ by
        // less than F. Only such representatives are stored in mt, so one lookup per label is
        // enough. The means are those from before merging, and the polygons need not touch.
        for (int j = 0; j < polys; ++j)
            if (mt[j] == j)
                for (int l = j + 1; l < polys; ++l)
                    if (mt[l] == l && std::abs(means[j * 3] - means[l * 3]) < F &&
                        std::abs(means[j * 3 + 1] - means[l * 3 + 1]) < F &&
                        std::abs(means[j * 3 + 2] - means[l * 3 + 2]) < F)
                        mt[l] = j;
        for (int& l : labels)
            l = mt[l];
        computeMeans();
    }
    Image eff(src.size());
    for (size_t i = 0; i < labels.size(); ++i)
        for (int c = 0; c < 3; ++c)
            eff[i * 3 + c] = means[labels[i] * 3 + c];
    // Brings back the brightness of the source: at 1 a pixel gets its own luminance in the
    // polygon's colour, at 0 it stays flat.
    const float sig = slider(p.p[5][0]);
    if (sig > 0)
        for (size_t i = 0; i < labels.size(); ++i) {
            uint16_t* e = &eff[i * 3];
            const uint16_t* in = &src[i * 3];
            const float le = p.lumr * e[0] + p.lumg * e[1] + p.lumb * e[2];
            const float li = p.lumr * in[0] + p.lumg * in[1] + p.lumb * in[2];
            const float q = (li * sig + le * (1 - sig)) / (le > 0 ? le : 0.001f);
            for (int c = 0; c < 3; ++c)
                e[c] = (uint16_t)sat16((float)e[c] * q);
        }
    const float b = fraction(slider(p.previewscalingfactor) * slider(p.p[4][0]));
    if (b > 0) {
        const long hh = satInt((1 - b) * 16384.0f);
        const long col[3] = {satInt(65535.0f * slider(p.p[7][2])), satInt(65535.0f * slider(p.p[7][3])),
                             satInt(65535.0f * slider(p.p[7][4]))};
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int l = labels[(size_t)y * w + x];
                // A pixel is on an outline if one of its four neighbours has another label, so
                // both sides are marked and the line is two pixels wide. The test reads labels,
                // not eff, and is unaffected by the pixels already written.
                const bool edgePx = (x > 0 && labels[(size_t)y * w + x - 1] != l) ||
                                    (x < w - 1 && labels[(size_t)y * w + x + 1] != l) ||
                                    (y > 0 && labels[(size_t)(y - 1) * w + x] != l) ||
                                    (y < h - 1 && labels[(size_t)(y + 1) * w + x] != l);
                if (!edgePx)
                    continue;
                for (int c = 0; c < 3; ++c) {
                    uint16_t& v = eff[((size_t)y * w + x) * 3 + c];
                    // hh is the share of the polygon colour that remains, in 14-bit fixed point;
                    // at b = 1 it is 0 and the outline colour replaces it.
                    v = (uint16_t)std::clamp<long>((col[c] * (16384 - hh) + hh * (long)v) >> 14, 0, 65535);
                }
            }
    }
    const float relief = slider(p.p[2][0]);
    if (relief > 0) {
        MP_Params st = p;
        // The table must fit the radius wax() will use: 50 * 0.25 is the same 12.5 as here.
        MP_setKernelSuperquadricTable(
            std::clamp(satInt(12.5f * slider(p.previewscalingfactor) * slider(p.unit_kernel_multiplier)), 1, 500),
            &st);
        st.p[0][0] = 0.25f;
        st.p[1][0] = relief;
        st.p[2][0] = st.p[2][1] = 0.42f;
        // Mode 0, full opacity and a cleared geometry row let the relief cover the whole picture;
        // the real blend follows below with rows 8 and 9.
        st.p[3][0] = 0.0f;
        st.p[3][1] = 100.0f;
        std::memset(st.p[4], 0, sizeof st.p[4]);
        eff = wax(eff, w, h, st, MP_UI_GetPanoramaMode() != 0);
    }
    MP_Params q = p;
    MP_calcPrepareGeometry(w, h, 9, &q);
    if (!layerNeeded(q, 8))
        return eff;
    return fxtest::reference(src, w, h, p, 8, 9, [&](MP_float3, size_t i) { return fxtest::load(&eff[i * 3]); },
                             [&](const uint16_t*, uint16_t*, size_t) {});
}

// ---- cube tiles ----------------------------------------------------------------------------------------------

void cubeTexture(int w, int h)
{
    MP_UI_AllocTextureData(3, w, h, 6, 1);
    uint16_t* t = static_cast<uint16_t*>(MP_UI_GetTexturePointer(3));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The sheet stacks blocks of 64 rows, the block for size s starting at row 64 * (s -
            // 1). A red value of 0 marks a pixel outside the cube, including the holes on the
            // diagonals; green and blue are not 0 there, so red alone has to be tested.
            const int s = y / 64 + 1, yb = y % 64, e = 4 * s + 2;
            const bool inside = x >= 1 && yb >= 1 && x < e && yb < e && (x + yb) % 5 != 0;
            uint16_t* px = &t[((size_t)y * w + x) * 3];
            px[0] = inside ? (uint16_t)(20000 + 3000 * (x % 7)) : 0;
            px[1] = inside ? (uint16_t)(45000 - 2000 * (yb % 5)) : 9;
            px[2] = inside ? (uint16_t)(65535 - 500 * x) : 9;
        }
}

Image cubify(const Image& src, int w, int h, const MP_Params& p)
{
    const uint16_t* tex = static_cast<const uint16_t*>(MP_UI_GetTexturePointer(3));
    const int tw = MP_UI_GetTextureSizeX(3);
    const int s = (int)(7.0f * fraction(p.p[0][0]) + 1.0f);
    const float a = fraction(p.p[1][0]);
    // t is half a tile. At slider 0 for the extra size, 2t is 4s + 2, the extent of the drawn
    // block; the largest tile is 50 pixels and stays within the 64 rows.
    const int t = (int)(8.0f * fraction(p.p[2][0]) + 0.05f) + 2 * s + 1;
    Image cube(src.size(), 0);
    // Rows advance by 2t - s, so neighbouring rows overlap by s pixels and the lower cube covers
    // the upper one. Odd rows are shifted by half a tile.
    for (long k = 0; -3L * t + k * (2L * t - s) < h + t; ++k) {
        const long top = -3L * t + k * (2L * t - s);
        for (long left = (k % 2) * t - 3L * t; left < w + (k % 2) * t + t; left += 2L * t) {
            auto tx = [&](long x, long y) { return &tex[((size_t)(64 * (s - 1) + y - top) * tw + (x - left)) * 3]; };
            uint64_t sum[3] = {}, n = 0;
            for (long y = std::max(0L, top); y < std::min<long>(h, top + 2 * t); ++y)
                for (long x = std::max(0L, left); x < std::min<long>(w, left + 2 * t); ++x)
                    if (tx(x, y)[0] != 0) {
                        for (int c = 0; c < 3; ++c)
                            sum[c] += src[((size_t)y * w + x) * 3 + c];
                        ++n;
                    }
            if (n == 0)
                continue;
            for (long y = std::max(0L, top); y < std::min<long>(h, top + 2 * t); ++y)
                for (long x = std::max(0L, left); x < std::min<long>(w, left + 2 * t); ++x)
                    if (tx(x, y)[0] != 0)
                        for (int c = 0; c < 3; ++c) {
                            const size_t i = ((size_t)y * w + x) * 3 + c;
                            // The texture shades the colour, and the constant is 1.5 / 65535, so a
                            // texture value of 43690 leaves the brightness as it is and higher
                            // ones raise it.
                            cube[i] = (uint16_t)sat16((a * src[i] + (1 - a) * (float)(sum[c] / n)) * (float)tx(x, y)[c] *
                                                      2.28885328e-05f);
                        }
        }
    }
    std::vector<float> mask(65536);
    const float* k = p.p[3];
    MP_cubicSplineTable(0, 65536, mask.data(), k[0], k[2], k[4], k[6], k[8], k[10], k[1], k[3], k[5], k[7], k[9],
                        k[11]);
    for (float& m : mask)
        if (!std::isfinite(m))
            m = 0.0f;
    auto mix = [&](size_t i, int c) {
        const uint16_t* in = &src[i * 3];
        // The curve is read at the pixel's mean brightness and gives the share of the cube
        // picture.
        const float m = mask[(uint32_t)(int)((float)(in[0] + in[1] + in[2]) * 0.33333f) & 0xFFFF];
        return ((float)in[c] * (1 - m) + (float)cube[i * 3 + c] * m) / 65535.0f;
    };
    return fxtest::reference(
        src, w, h, p, 4, 5,
        [&](MP_float3, size_t i) {
            return MP_float3{std::min(1.0f, mix(i, 0)), std::min(1.0f, mix(i, 1)), std::min(1.0f, mix(i, 2))};
        },
        [&](const uint16_t*, uint16_t* out, size_t i) {
            for (int c = 0; c < 3; ++c)
                out[c] = clampStore(mix(i, c));
        });
}

// ---- chalk drawing -------------------------------------------------------------------------------------------

void chalkPapers()
{
    for (int slot = 510; slot <= 513; ++slot) {
        // The papers differ in size, and only green varies, between 128 and 255; the other
        // channels hold 10 and 20.
        const int w = 17 + slot % 4, h = 13 + slot % 3;
        MP_UI_AllocTextureData(slot, w, h, 3, 0);
        unsigned char* t = static_cast<unsigned char*>(MP_UI_GetTexturePointer(slot));
        for (int i = 0; i < w * h; ++i) {
            t[i * 3] = 10;
            t[i * 3 + 1] = (unsigned char)(128 + ((i * 37 + slot) % 128));
            t[i * 3 + 2] = 20;
        }
    }
}

Image chalk(const Image& src, int w, int h, const MP_Params& p)
{
    const int n = (int)(3.0f * fraction(p.p[0][0]) + 0.05f);
    const unsigned char* tex = static_cast<const unsigned char*>(MP_UI_GetTexturePointer(510 + n));
    const int tw = MP_UI_GetTextureSizeX(510 + n), th = MP_UI_GetTextureSizeY(510 + n);
    // The smoothing pass reads its settings from rows 0 to 3, so they are set in a copy: a curve
    // at constant height 1, full opacity and no geometry.
    MP_Params st = p;
    st.p[0][0] = 1.0f;
    for (int k = 0; k < 6; ++k)
        st.p[1][2 * k] = 0.2f * k, st.p[1][2 * k + 1] = 1.0f;
    st.p[2][0] = 0.0f;
    st.p[2][1] = 100.0f;
    std::memset(st.p[3], 0, sizeof st.p[3]);
    Image sm(src.size());
    Image in = src;
    MP_calcPixelDeNoiseMinMax(w, h, in.data(), sm.data(), 6, 6, &st);
    const long b = satInt(16384.0f * fraction(p.p[3][0]));
    Image hue(src.size());
    for (size_t i = 0; i < src.size(); i += 3) {
        float f[3];
        // Mixes the smoothed colour toward white by b / 16384. Adding 1 keeps even black above 0,
        // so the length below is a valid divisor.
        for (int c = 0; c < 3; ++c)
            f[c] = (float)(((b * 65535 + (long)sm[i + c] * (16384 - b)) >> 14) + 1) * kUnit;
        const float len = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
        for (float& c : f)
            c /= len;
        // Scaling by the largest channel gives the colour at full brightness: the ratio 0.2 : 0.4
        // : 0.1 becomes 0.5, 1 and 0.25 of the range.
        const float mx = std::max(f[0], std::max(f[1], f[2]));
        for (int c = 0; c < 3; ++c)
            hue[i + c] = (uint16_t)sat16(f[c] * (65535.0f / mx));
    }
    const float s1 = fraction(p.p[1][0]), s2 = fraction(p.p[2][0]);
    const float delta = (1.0f - std::sqrt(s1)) * 0.65f + 0.25f;
    std::vector<float> curve(65536);
    for (int i = 0; i < 65536; ++i) {
        // Responses below 0.2 are cut and the rest is stretched. With delta = 0.25, x = 0.0625
        // gives 0.5, then 0.3 / 0.8, about 24575.
        const float x = std::pow(i * kUnit, delta) - 0.2f;
        curve[i] = x < 0 ? 0.0f : x / 0.8f * 65535.0f;
    }
    std::vector<uint16_t> det((size_t)w * h), ch((size_t)w * h, 0);
    auto sum = [&](int x, int y) {
        // Coordinates are clamped, so a border pixel meets its own row or column again instead of
        // reading outside.
        x = std::clamp(x, 0, w - 1), y = std::clamp(y, 0, h - 1);
        const uint16_t* px = &sm[((size_t)y * w + x) * 3];
        return (long)px[0] + px[1] + px[2];
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            long D = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (dx || dy)
                        D += std::abs(sum(x, y) - sum(x + dx, y + dy));
            // The shift averages the eight neighbours and the division the three channels, so the
            // index stays within 65535.
            det[(size_t)y * w + x] = (uint16_t)sat16(curve[(D >> 3) / 3]);
        }
    const float c = ((1.0f - s2) * 0.5f + 0.5f) * std::max(7.0f, 0.02f * (float)std::max(w, h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int t = det[(size_t)y * w + x];
            // Stronger detail draws a larger dab. For a longer side of 1000 the largest radius is
            // 20 at s2 = 0 and 10 at s2 = 1.
            const int r = satInt((float)t * kUnit * c);
            for (int dy = -r; dy <= r; ++dy)
                for (int dx = -r; dx <= r; ++dx) {
                    const long d2 = (long)dx * dx + (long)dy * dy;
                    if (r <= 0 || d2 >= (long)r * r || y + dy < 0 || y + dy >= h || x + dx < 0 || x + dx >= w)
                        continue;
                    uint16_t& o = ch[(size_t)(y + dy) * w + x + dx];
                    // A dab fades with the squared distance: for r = 10, a pixel 5 away gets 75
                    // percent of t. Keeping the maximum makes the order of the dabs irrelevant.
                    o = std::max<uint16_t>(o, (uint16_t)sat16((1.0f - (float)d2 / (float)((long)r * r)) * (float)t));
                }
        }
    float e = 20.0f * s2 + 2.0f;
    if (n == 1 || n == 2)
        e *= 0.4f;
    const float m = (float)std::max(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Both coordinates are divided by the longer side, so the picture's shape does not
            // stretch the grain differently in the two directions.
            const long sample = MP_tex2D8intBilinearSeemlessGToInt(tw, th, tex, ((float)x / m - 0.5f) * (float)tw * e,
                                                                   ((float)y / m - 0.5f) * (float)th * e);
            uint16_t& o = ch[(size_t)y * w + x];
            // The two shifts divide by 65536 in total: a sample of 32768 halves the chalk.
            o = (uint16_t)(((sample >> 2) * (long)o) >> 14);
        }
    const uint16_t M = *std::max_element(ch.begin(), ch.end());
    // Stretches the strongest chalk to about full scale. If nothing was drawn, M is 0 and the
    // fixed factor avoids the division; the values stay 0.
    const float g = M == 0 ? 999.99994f : 1.0f / ((float)M * kUnit);
    for (uint16_t& o : ch)
        o = (uint16_t)sat16((float)o * g);
    const float s4 = fraction(p.p[4][0]);
    const float board[3] = {slider(p.p[5][2]), slider(p.p[5][3]), slider(p.p[5][4])};
    Image pic(src.size());
    for (size_t j = 0; j < ch.size(); ++j) {
        const float C = ch[j] * kUnit;
        // Chalk lies over a ground that mixes the source by s4 with the board colour.
        for (int k = 0; k < 3; ++k)
            pic[j * 3 + k] = (uint16_t)sat16((float)hue[j * 3 + k] * C +
                                             (1.0f - C) * ((float)src[j * 3 + k] * s4 + board[k] * 65535.0f * (1.0f - s4)));
    }
    MP_Params q = p;
    MP_calcPrepareGeometry(w, h, 7, &q);
    if (!layerNeeded(q, 6))
        return pic;
    return fxtest::reference(src, w, h, p, 6, 7, [&](MP_float3, size_t i) { return fxtest::load(&pic[i * 3]); },
                             [&](const uint16_t*, uint16_t*, size_t) {});
}

// ---- photo mosaics -----------------------------------------------------------------------------------------

void themeTiles(int slot, int w, int h)
{
    MP_UI_AllocTextureData(slot, w, h, 6, 1);
    uint16_t* t = static_cast<uint16_t*>(MP_UI_GetTexturePointer(slot));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The sheet is 6 by 6 tiles numbered row by row; the number sets the main colour, and
            // the small terms in x and y give a tile some texture.
            const int tile = (y * 6 / h) * 6 + x * 6 / w;
            uint16_t* px = &t[((size_t)y * w + x) * 3];
            px[0] = (uint16_t)(tile * 1800 + (x % 3) * 500);
            px[1] = (uint16_t)(65535 - tile * 1700 - (y % 4) * 300);
            px[2] = (uint16_t)((tile * 7919) % 65536);
        }
}

namespace {
// Replaces each bw by bh block of the picture by the best match in store, which holds count blocks
// of bv values one after another. Cut blocks at the border are compared over their visible part.
Image mosaic(const Image& src, int w, int h, const MP_Params& p, const std::vector<uint16_t>& store, int bw, int bh,
             int count)
{
    const size_t bv = 3 * (size_t)bw * bh;
    const float T = fraction(p.p[2][0]);
    Image out(src.size());
    for (int y0 = 0; y0 < h; y0 += bh)
        for (int x0 = 0; x0 < w; x0 += bw) {
            const int y1 = std::min(h, y0 + bh), x1 = std::min(w, x0 + bw);
            long best = INT32_MAX;
            int bi = 0;
            for (int b = 0; b < count; ++b) {
                long cost = 0;
                for (int y = y0; y < y1; ++y) {
                    // The cost cannot fall, so a candidate that has reached the best cost can be
                    // dropped without changing the choice. Ties go to the earlier block, which
                    // makes the order in store part of the result.
                    if (cost >= best)
                        break;
                    long row = 0;
                    for (int x = x0; x < x1; ++x)
                        for (int c = 0; c < 3; ++c)
                            row += std::abs((int)src[((size_t)y * w + x) * 3 + c] -
                                            (int)store[b * bv + ((size_t)(y - y0) * bw + (x - x0)) * 3 + c]);
                    // The row sum loses its low 8 bits before it is added, so small differences
                    // within a row count as equal.
                    cost += row >> 8;
                }
                if (cost < best)
                    best = cost, bi = b;
            }
            uint64_t sum[3] = {};
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    for (int c = 0; c < 3; ++c)
                        sum[c] += src[((size_t)y * w + x) * 3 + c];
            const uint64_t n = std::max<uint64_t>(1, (uint64_t)(x1 - x0) * (y1 - y0));
            const float avg[3] = {(float)(sum[0] / n), (float)(sum[1] / n), (float)(sum[2] / n)};
            const float E = std::max(0.001f, (avg[0] + avg[1] + avg[2]) / 3.0f / 65535.0f);
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    const uint16_t* bp = &store[bi * bv + ((size_t)(y - y0) * bw + (x - x0)) * 3];
                    const float M = ((float)bp[0] + (float)bp[1] + (float)bp[2]) / 3.0f / 65535.0f;
                    // T = 1 paints the block's mean colour with the brightness pattern of the
                    // chosen tile, T = 0 the tile itself. With a mean of 40000, E = 0.5 and M =
                    // 0.25 the recoloured value is 20000.
                    for (int c = 0; c < 3; ++c)
                        out[((size_t)y * w + x) * 3 + c] =
                            (uint16_t)sat16(T * std::min(65535.0f, avg[c] * M / E) + (1 - T) * (float)bp[c]);
                }
        }
    MP_Params q = p;
    MP_calcPrepareGeometry(w, h, 4, &q);
    if (!layerNeeded(q, 3))
        return out;
    return fxtest::reference(src, w, h, p, 3, 4, [&](MP_float3, size_t i) { return fxtest::load(&out[i * 3]); },
                             [&](const uint16_t*, uint16_t*, size_t) {});
}

// Scales the part of pic given by the fractions x0 to x1 and y0 to y1 to one block and appends it
// in five brightness variants. With orient each variant is followed by three mirrored copies, so a
// call adds 5 or 20 blocks, and callers must pass the matching count to mosaic().
void addBlocks(std::vector<uint16_t>& store, int bw, int bh, int sw, int sh, const uint16_t* pic, float x0, float y0,
               float x1, float y1, bool orient)
{
    std::vector<uint16_t> b(3 * (size_t)bw * bh);
    MP_MT_zoomPreviewPicture(pic, b.data(), 0, 0, 0, 0, (float)bw, (float)bh, (float)bw, (float)sw, (float)sh,
                             sw * x0, sh * y0, sw * x1, sh * y1);
    for (float g : {0.25f, 0.5f, 1.0f, 2.0f, 4.0f}) {
        std::vector<uint16_t> gb(b.size());
        for (size_t i = 0; i < b.size(); ++i)
            gb[i] = (uint16_t)sat16(std::pow((float)b[i] / 65535.0f, g) * 65535.0f);
        store.insert(store.end(), gb.begin(), gb.end());
        if (!orient)
            continue;
        // Bit 0 of kind flips top and bottom, bit 1 left and right, so kind 3 does both.
        for (int kind = 1; kind <= 3; ++kind)
            for (int y = 0; y < bh; ++y)
                for (int x = 0; x < bw; ++x) {
                    const int sy = (kind & 1) ? bh - 1 - y : y, sx = (kind & 2) ? bw - 1 - x : x;
                    for (int c = 0; c < 3; ++c)
                        store.push_back(gb[((size_t)sy * bw + sx) * 3 + c]);
                }
    }
}
}  // namespace

Image themeMosaic(const Image& src, int w, int h, const MP_Params& p)
{
    const int slot = 540 + (int)(2.0f * fraction(p.p[0][0]) + 0.05f);
    const uint16_t* tex = static_cast<const uint16_t*>(MP_UI_GetTexturePointer(slot));
    const int tw = MP_UI_GetTextureSizeX(slot), th = MP_UI_GetTextureSizeY(slot);
    const float f = 0.004f + 0.026f * (1.0f - fraction(p.p[1][0]));
    // Blocks are at least 5 pixels per side: a width of 1000 at slider 1 gives about 4, which is
    // raised to 5.
    const int bw = std::max(5, satInt(w * f) <= 4 ? 5 : satInt(w * f)), bh = satInt(h * f) <= 4 ? 5 : satInt(h * f);
    const int tW = tw / 6, tH = th / 6;
    std::vector<uint16_t> store;
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c) {
            std::vector<uint16_t> tile(3 * (size_t)tW * tH);
            for (int y = 0; y < tH; ++y)
                for (int x = 0; x < tW * 3; ++x)
                    tile[(size_t)y * tW * 3 + x] = tex[((size_t)(r * tH + y) * tw + c * tW) * 3 + x];
            addBlocks(store, bw, bh, tW, tH, tile.data(), 0, 0, 1, 1, false);
        }
    // 180 is 36 tiles times the five variants that addBlocks stores without mirroring.
    return mosaic(src, w, h, p, store, bw, bh, 180);
}

// Builds the picture from reduced parts of itself: k by k regions with 20 variants each. Slider
// 0.5 gives k = 5 and 500 candidates.
Image photoMosaic(const Image& src, int w, int h, const MP_Params& p)
{
    const float f = 0.008f + 0.022f * (1.0f - fraction(p.p[0][0]));
    const int k = std::clamp((int)(9.0f * (fraction(p.p[1][0]) + 0.001f) + 1.0f), 1, 10);
    const int bw = satInt(w * f) <= 4 ? 5 : satInt(w * f), bh = satInt(h * f) <= 4 ? 5 : satInt(h * f);
    std::vector<uint16_t> store;
    for (int u = 0; u < k; ++u)
        for (int i = 0; i < k; ++i)
            addBlocks(store, bw, bh, w, h, src.data(), (float)i / k, (float)u / k, (float)(i + 1) / k,
                      (float)(u + 1) / k, true);
    return mosaic(src, w, h, p, store, bw, bh, k * k * 20);
}

}  // namespace paintref
