/*
 * Computes in plain scalar code the picture or glow a test can expect from the light effects, each
 * from a 16-bit RGB source, its size and a parameter block. The streak effects share one route:
 * gradientField measures slopes and contrast, smoothField softens them, and light or colour is
 * then carried step by step along the resulting paths. The other effects draw shapes or blur masks
 * and finish through a layer blend. Random effects seed the global generator first and then depend
 * on the exact order of their MP_rand calls. The window table p.lx must fit the radius in use
 * before gradientField or bloom runs.
 */
#include "LightReference.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "EffectFixture.h"
#include "effects/light/MP_light_drivers.h"
#include "effects/sharpen/MP_sharpen_drivers.h"
#include "effects/tone/MP_tone_drivers.h"

namespace lightref {

namespace {

constexpr float U = 1.5259022e-05f;  // 1 / 65535

// Truncates instead of rounding, so 0.5 becomes 32767 and not 32768. Out-of-range values saturate
// at 0 or 65535.
inline uint16_t q16(float v) { return v < 0.0f ? 0 : (v > 1.0f ? 65535 : (uint16_t)(int)(v * 65535.0f)); }
inline float sgn(float x) { return x > 0.0f ? 1.0f : (x < 0.0f ? -1.0f : 0.0f); }
// Clamps a slider to 0..1. NaN and both infinities give 0, so +infinity does not end up as 1; the
// test works because v - v is NaN for them.
inline float frac(float v)
{
    if (!(v == v) || v - v != 0.0f)
        return 0.0f;
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}
// Replaces NaN and infinities by 0 but, unlike frac, leaves the range alone, so a value of 3 or -2
// passes through.
inline float fin(float v) { return (v == v && v - v == 0.0f) ? v : 0.0f; }
inline int64_t fixedOf(float v)
{
    const double q = (double)v * 4294967296.0;
    return q > 0.0 ? (int64_t)q : 0;
}
// Odd weight for slopes: zero in the centre, opposite signs on both sides, and falling with
// distance. With R = 25, j = 1 gives 12.5 and j = -4 gives -5.
inline float slopeW(int j, int R) { return j == 0 ? 0.0f : sgn((float)j) * ((float)R / (float)(std::abs(j) + 1)); }

// Local contrast at its strongest reduction on a copy of the block.
Image reduce(const Image& src, int w, int h, const MP_Params& p0)
{
    // Works on a copy, so the caller's sliders survive; only the scale, luminance weights and
    // other untouched fields of the block carry over.
    MP_Params c = p0;
    c.p[0][0] = 0.2f;
    c.p[1][0] = 0.0f;
    // Six (x, y) curve points, all with y = 1, so the curve is flat and treats every level alike.
    const float s[12] = {0, 1, 0.2f, 1, 0.4f, 1, 0.6f, 1, 0.8f, 1, 1, 1};
    for (int i = 0; i < 12; ++i)
        c.p[2][i] = s[i];
    // Mode 0 at opacity 100 and a cleared row 4 keep the caller's layer and geometry settings out
    // of this preparatory pass.
    c.p[3][0] = 0.0f;
    c.p[3][1] = 100.0f;
    for (int i = 0; i < MP_MAX_PARAMETERSETS; ++i)
        c.p[4][i] = 0.0f;
    Image in = src, out(src.size());
    MP_calcPixelLocalContrast((unsigned)w, (unsigned)h, in.data(), out.data(), 6, 6, &c);
    return out;
}

// Blurs the field in place. The slider reaches 25 at full scale and shrinks with the square root
// of the preview scale: slider 0.4 at scale 1 gives B = 10 and a kernel size of 50. When B
// truncates to 0 the field stays as measured.
void smoothField(Image& f, int w, int h, float slider, const MP_Params& p)
{
    const int B = (int)(25.0f * frac(slider) * std::sqrt(p.previewscalingfactor));
    if (B > 0)
        MP_MT_BlurUnsignedShort3RBBufferKernelSize(5 * B, 5, w, h, f.data(), f.data(), 6, 6);
}

// Counts how many steps a streak survives before its brightness, multiplied by d each time, drops
// under 0.0001. I0 = 0.001 with d = 0.5 gives 4 steps (0.0005, 0.00025, 0.000125, 0.0000625). The
// cap ends the loop when d is 1 or more and the value never decays.
int budget(float I0, float d, int cap)
{
    // Written as a negated comparison so that a NaN start also yields 0 steps.
    if (!(I0 >= 0.0001f))
        return 0;
    int n = 0;
    for (float x = I0; n < cap;) {
        x *= d;
        ++n;
        if (x < 0.0001f)
            break;
    }
    return n;
}

// Scales a colour to length 1. The squared length is held at 0.001 or more, so black stays (0, 0,
// 0) instead of dividing by zero, and white becomes about 0.577 per channel.
void unitColour(const float* rgb, float c[3])
{
    const float r = fin(rgb[0]), g = fin(rgb[1]), b = fin(rgb[2]);
    const float q = r * r + g * g + b * b;
    const float n = std::sqrt(q > 0.001f ? q : 0.001f);
    c[0] = r / n, c[1] = g / n, c[2] = b / n;
}

// Converts the fixed-point sums back to floats and returns the largest one in M, which callers
// need to scale the glow to a chosen peak. M is 0 when no streak deposited anything.
std::vector<float> toFloat(const std::vector<int64_t>& acc, float& M)
{
    std::vector<float> g(acc.size());
    M = 0.0f;
    for (size_t i = 0; i < acc.size(); ++i) {
        g[i] = (float)((double)acc[i] * (1.0 / 4294967296.0));
        M = g[i] > M ? g[i] : M;
    }
    return g;
}

}  // namespace

// Window radius for gradientField: 25 when both factors are 1, 12 at a preview scale of 0.5, and
// never below 1.
int streakRadius(const MP_Params& p)
{
    const int R = (int)(25.0f * p.previewscalingfactor * p.unit_kernel_multiplier);
    return R < 1 ? 1 : R;
}

// Sets the window table for exactly the radius gradientField will walk. Call it again after
// changing previewscalingfactor or unit_kernel_multiplier, or the row widths in p.lx belong to
// another radius.
void prepareWindow(MP_Params& p) { MP_setKernelSuperquadricTable(streakRadius(p), &p); }

// Describes each pixel against its neighbourhood: channel 0 holds the horizontal slope, 1 the
// contrast and 2 the vertical slope. The neutral value is 0.5 (32767 after q16), and the sign lies
// in being above or below it.
Image gradientField(const Image& img, int w, int h, const MP_Params& p)
{
    const int R = streakRadius(p);
    // Neighbour luminance is summed with 14-bit integer weights and truncated by the shift, while
    // the centre value Lc below stays in float. The two can therefore differ slightly for the same
    // pixel, and that difference is part of the result.
    const int wr = (int)(16384.0f * p.lumr), wg = (int)(16384.0f * p.lumg), wb = (int)(16384.0f * p.lumb);
    std::vector<float> L((size_t)w * h);
    for (size_t i = 0; i < L.size(); ++i)
        L[i] = (float)((wr * img[i * 3] + wg * img[i * 3 + 1] + wb * img[i * 3 + 2]) >> 14) * U;
    Image f((size_t)w * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint16_t* px = &img[((size_t)y * w + x) * 3];
            const float Lc = (float)px[0] * U * p.lumr + (float)px[1] * U * p.lumg + (float)px[2] * U * p.lumb;
            float Sx = 0, Ax = 0, Sd = 0, Sy = 0, Ay = 0;
            int C = 0;
            // The window is clipped to the picture and not mirrored or wrapped. Ax, Ay and C
            // collect only the weights of pixels really visited, so border pixels are still
            // normalised correctly.
            for (int m = std::max(-R, -y); m <= std::min(R, h - 1 - y); ++m) {
                // Half width of window row m; the table is centred at index 500, so row 0 sits at
                // lx[500]. The clamp keeps a wider table from reaching past R.
                const int N = std::min(R, std::max(0, (int)p.lx[500 + m]));
                const int o0 = std::max(-N, -x), o1 = std::min(N, w - 1 - x);
                float rowD = 0;
                for (int o = o0; o <= o1; ++o) {
                    const float D = Lc - L[(size_t)(y + m) * w + x + o];
                    Sx += D * slopeW(o, R);
                    Ax += std::fabs(slopeW(o, R));
                    rowD += D;
                }
                // The row sum serves twice: for the overall contrast and, weighted once by the
                // row's distance, for the vertical slope. That saves a second weight per pixel.
                Sd += rowD;
                C += o1 - o0 + 1;
                Sy += slopeW(m, R) * rowD;
                Ay += (float)(o1 - o0 + 1) * std::fabs(slopeW(m, R));
            }
            // Weighted mean difference, amplified by 10 around 0.5. A mean of 0.02 gives 0.7, and
            // from 0.05 on the value saturates. Without a horizontal neighbour Ax is 0 and the
            // division is skipped.
            const float gx = Ax > 0 ? 10.0f * Sx / Ax + 0.5f : Sx + 0.5f;
            const float gy = Ay > 0 ? 10.0f * Sy / Ay + 0.5f : Sy + 0.5f;
            // Mean difference relative to the pixel's own luminance. For Lc = 0.5 and neighbours
            // averaging 0.25 this is 0.25 / 0.501 * 0.5 + 0.5, about 0.75. The 0.001 lets a black
            // pixel pass without dividing by zero.
            const float ct = Sd / (Lc + 0.001f) * (C > 0 ? 1.0f / (float)C : (float)C) * 0.5f + 0.5f;
            uint16_t* o = &f[((size_t)y * w + x) * 3];
            o[0] = q16(gx), o[1] = q16(ct), o[2] = q16(gy);
        }
    return f;
}

// ---- Kirlian --------------------------------------------------------------------------------

std::vector<float> kirlianGlowOf(const Image& red, int w, int h, const MP_Params& p)
{
    // Expects an already contrast-reduced picture, which supplies both the field and the streak
    // colours. Each pixel sends out one streak whose length follows its contrast and whose
    // direction follows its slopes; the sum of all streaks is then scaled to a peak.
    Image f = gradientField(red, w, h, p);
    smoothField(f, w, h, p.p[0][0], p);
    // Two jitter values per pixel, the even one for x and the odd one for y. They are tied to the
    // place a streak passes, not to the streak, so neighbouring streaks are pushed alike. A draw
    // of 0 gives -32767, one of 32767 gives 32767.
    std::vector<int16_t> rnd((size_t)w * h * 2);
    MP_UI_SetRandomSeed(0x12345678);
    for (size_t i = 0; i < rnd.size(); ++i)
        rnd[i] = (int16_t)(2 * MP_rand() - 32767);
    const float psf = p.previewscalingfactor, rs = std::sqrt(psf);
    const float p1 = frac(p.p[1][0]), p2 = frac(p.p[2][0]);
    const float I0 = (p2 / rs) * 2.0f * 0.006f + 0.001f;
    // Fade per step, between 0.989 and 0.999 at scale 1. With both sliders at 0.5 and 0.35, I0 is
    // 0.0052 and d about 0.9961, so the budget below comes to roughly 1000 steps.
    const float d = std::sqrt(p1) * rs * 0.01f + 0.989f;
    // Slider 4 sets direction and speed: 0 gives 1, 0.5 stops the streak and 1 reverses it. The
    // bend k takes the opposite sign of b, so slider 5 bends the same way relative to the streak
    // in either direction.
    const float b = (1.0f - fin(p.p[4][0])) * 2.0f - 1.0f;
    const float k = -sgn(b) * (fin(p.p[5][0]) * 2.0f - 1.0f) * 0.02f;
    const float u = 0.02f * fin(p.p[6][0]);
    float c[3];
    unitColour(&p.p[7][2], c);
    // Half the fourth root of the picture area, which ties streak length to picture size: 256 x
    // 256 gives 8.
    const float s = 0.5f * std::sqrt(std::sqrt((float)w * (float)h));
    const int Lmax = budget(I0, d, 5000);
    const float uu = u * U, kk = k * U;
    // Below these limits bending and jitter are dropped altogether and the streak keeps its
    // starting velocity.
    const bool straight = std::fabs(k) < 0.001f && u < 0.001f;
    std::vector<int64_t> acc((size_t)w * h * 3, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint16_t* g = &f[((size_t)y * w + x) * 3];
            // Length in steps from the contrast, either brighter or darker than the surroundings.
            // The 0.005 is a dead zone that keeps nearly flat areas dark. Lengths under 1 are
            // skipped, so len is at least 1 when the colour step is divided by it.
            const float lf = (std::fabs((float)g[1] * U - 0.5f) * 2.0f - 0.005f) * s * 5000.0f;
            if (lf < 1.0f)
                continue;
            const float len = std::min((float)Lmax, lf);
            const int steps = (int)len;
            const float dx = ((float)g[0] * U - 0.5f) * b * 2.0f, dy = ((float)g[2] * U - 0.5f) * b * 2.0f;
            float col[3], st[3];
            for (int ch = 0; ch < 3; ++ch) {
                col[ch] = (float)red[((size_t)y * w + x) * 3 + ch] * U;
                // Colour change per step, so that the streak moves from the pixel's own colour
                // towards the glow colour over its length.
                st[ch] = (c[ch] - col[ch]) / len;
            }
            float I = I0, xf = (float)x, yf = (float)y, vx = dx, vy = dy;
            for (int n = 0; n < steps; ++n) {
                const int px = (int)xf, py = (int)yf;
                if (px < 0 || px >= w || py < 0 || py >= h)
                    break;
                // The deposit comes before the move, so a streak always lights its own starting
                // pixel. The last step leaves before moving, since nothing would be drawn at the
                // new place.
                for (int ch = 0; ch < 3; ++ch)
                    acc[((size_t)py * w + px) * 3 + ch] += fixedOf(col[ch] * I);
                if (n == steps - 1)
                    break;
                if (straight) {
                    xf += dx;
                    yf += dy;
                } else {
                    // Jitter and bend for both axes are read at the pixel just lit. Taking j again
                    // after x has moved would read the vertical part from a different pixel.
                    const size_t j = (size_t)py * w + px;
                    vx += (float)rnd[j * 2] * uu + ((float)f[j * 3] - 32767.0f) * kk;
                    xf += vx;
                    if ((int)xf < 0 || (int)xf >= w)
                        break;
                    vy += (float)rnd[j * 2 + 1] * uu + ((float)f[j * 3 + 2] - 32767.0f) * kk;
                    yf += vy;
                    if ((int)yf < 0 || (int)yf >= h)
                        break;
                }
                I *= d;
                for (int ch = 0; ch < 3; ++ch)
                    col[ch] += st[ch];
            }
        }
    float M;
    std::vector<float> glow = toFloat(acc, M);
    // The brightest value is brought to this peak, whatever the number of streaks. Slider 0.35 at
    // scale 1 gives 0.1225 * 12 * 2 + 0.25 = 3.19, so the core saturates when clamped later. With
    // M = 0 the factor is 0 and the glow stays black.
    const float peak = p2 * p2 * 12.0f * (1.0f + psf) + 0.25f;
    const float fct = M > 0.0f ? peak / M : M;
    for (float& x : glow)
        x *= fct;
    return glow;
}

std::vector<float> kirlianGlow(const Image& src, int w, int h, const MP_Params& p)
{
    return kirlianGlowOf(reduce(src, w, h, p), w, h, p);
}

// Adds the glow to the contrast-reduced picture, not to the source; the source only takes part in
// the final layer blend.
Image kirlian(const Image& src, int w, int h, const MP_Params& p)
{
    const Image red = reduce(src, w, h, p);
    const std::vector<float> glow = kirlianGlowOf(red, w, h, p);
    const float W = fin(p.p[3][0]);
    // Depends on the pixel index alone, which is why both callbacks ignore the colour they are
    // handed. The glow is unclamped until here and can exceed 1.
    auto eff = [&](size_t i, int ch) { return std::min(1.0f, (float)red[i * 3 + ch] * U * W + glow[i * 3 + ch]); };
    return fxtest::reference(
        src, w, h, p, 8, 9, [&](MP_float3, size_t i) { return MP_float3{eff(i, 0), eff(i, 1), eff(i, 2)}; },
        [&](const uint16_t*, uint16_t* o, size_t i) {
            for (int ch = 0; ch < 3; ++ch)
                o[ch] = q16(eff(i, ch));
        });
}

// ---- soft Kirlian and liquify ----------------------------------------------------------------------

namespace {

// Replaces each pixel by the average colour met along a path that the field bends. The fluid form
// doubles the horizontal pull and adds a constant upward one.
Image walk(const Image& src, int w, int h, const MP_Params& p0, bool fluid)
{
    // The geometry call fills in the block, so it gets a private copy. EXPECT_EQ reports a failure
    // but lets the function run on.
    MP_Params p = p0;
    EXPECT_EQ(MP_calcPrepareGeometry(w, h, 4, &p), 0);
    Image f = gradientField(src, w, h, p);
    smoothField(f, w, h, p.p[0][0], p);
    const float rs = std::sqrt(p.previewscalingfactor);
    const int Ls = std::max(1, (int)(rs * frac(p.p[1][0]) * 100.0f));
    // Pull of the field from -1 to 1; at 0.5 the field has no influence, below it the path runs
    // the opposite way.
    const float t = (fin(p.p[2][0]) - 0.5f) * 2.0f;
    // Up to this size the path runs in 15-bit fixed point, above it in floats. The two round
    // differently, so the limit decides which exact result is expected.
    const bool fixed = w <= 32766 && h <= 32766;
    // Turns a field value into a velocity change in fixed point. The passage through 16 bits is
    // part of the value: a neutral 32767 gives a = 0, is held as 32769 and comes out as 2.
    // Replacing it by a plain cast would shift every path.
    auto pre = [&](uint16_t c, float scale, float off) {
        const float a = off == 0.0f ? ((float)c - 32767.0f) * t * U * scale * 32767.0f
                                    : (((float)c - 32767.0f) * t * U + off) * 32767.0f;
        return (int)(uint16_t)(uint32_t)((int)a - 32767) - 32767;
    };
    std::vector<float> avg((size_t)w * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float g = p.geometry_needed ? MP_calcGeometryMethodOpacity(x, y, w, h, 4, &p) : 1.0f;
            // Geometry opacity shortens the path here, in both forms. The minimum of 1 means the
            // pixel itself always counts, so visits is never 0 in the division below.
            const int m = std::max(1, (int)(g * (float)Ls));
            uint64_t s[3] = {0, 0, 0};
            int visits = 0;
            int px = x, py = y;
            // Starts almost in the middle of the pixel: 16383 of 32768 sub-positions.
            int64_t X = (int64_t)x * 32768 + 16383, Y = (int64_t)y * 32768 + 16383, VX = 0, VY = 0;
            float xf = x + 0.5f, yf = y + 0.5f, vx = 0, vy = 0;
            for (;;) {
                const size_t i = ((size_t)py * w + px) * 3;
                for (int ch = 0; ch < 3; ++ch)
                    s[ch] += src[i + ch];
                if (++visits >= m)
                    break;
                if (fixed) {
                    // The field changes the velocity, not the position, so a path keeps its
                    // momentum and curves gradually.
                    VX += fluid ? pre(f[i], 2.0f, 0.0f) : pre(f[i], 1.0f, 0.0f);
                    VY += fluid ? pre(f[i + 2], 1.0f, -0.15f) : pre(f[i + 2], 1.0f, 0.0f);
                    X += VX;
                    Y += VY;
                    // A path that leaves the picture ends early; the average then covers only the
                    // pixels visited so far, without padding.
                    if (X < 0 || Y < 0 || (X >> 15) >= w || (Y >> 15) >= h)
                        break;
                    px = (int)(X >> 15), py = (int)(Y >> 15);
                } else {
                    const float tt = t * U;
                    vx += fluid ? ((float)f[i] - 32767.0f) * tt * 2.0f : ((float)f[i] - 32767.0f) * tt;
                    vy += fluid ? ((float)f[i + 2] - 32767.0f) * tt - 0.15f : ((float)f[i + 2] - 32767.0f) * tt;
                    xf += vx;
                    yf += vy;
                    if ((int)xf < 0 || (int)xf >= w || (int)yf < 0 || (int)yf >= h)
                        break;
                    px = (int)xf, py = (int)yf;
                }
            }
            for (int ch = 0; ch < 3; ++ch)
                avg[((size_t)y * w + x) * 3 + ch] = (float)s[ch] / (float)visits;
        }
    const int mode = (int)fin(p.p[3][0]);
    const float op = fin(p.p[3][1]) * 0.01f;
    Image out(src.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = (size_t)y * w + x;
            const MP_float3 S = fxtest::load(&src[i * 3]);
            const MP_float3 E{avg[i * 3] * U, avg[i * 3 + 1] * U, avg[i * 3 + 2] * U};
            float g = 1.0f;
            // Only the fluid form also blends by geometry at the end. In the soft form g stays 1,
            // and the geometry has acted through the path length alone.
            if (fluid && p.geometry_needed) {
                g = MP_calcGeometryMethodOpacity(x, y, w, h, 4, &p);
                if (!(g > 0.0f)) {
                    fxtest::store3(&out[i * 3], S);
                    continue;
                }
            }
            MP_float3 c = MP_calcLayerMethodOpacity(mode, S, E, op);
            if (g < 1.0f)
                c = MP_calcGeometryMethodBlend(S, c, g);
            fxtest::store3(&out[i * 3], c);
        }
    return out;
}

}  // namespace

Image softKirlian(const Image& src, int w, int h, const MP_Params& p) { return walk(src, w, h, p, false); }
Image fluidKirlian(const Image& src, int w, int h, const MP_Params& p) { return walk(src, w, h, p, true); }

// ---- smoke and fire --------------------------------------------------------------------------------

namespace {

// What smoke and fire share before their particles start: a parameter copy with geometry row 9
// prepared, the field, and the preview scale with its square root.
struct Rise {
    MP_Params p;
    Image f;  // smoothed field, row order
    float rs, psf;
};

// The field comes from the contrast-reduced picture, while r.p keeps the caller's sliders. Later
// geometry queries must use r.p, because only that copy has been prepared.
Rise riseStart(const Image& src, int w, int h, const MP_Params& p0)
{
    Rise r{p0, {}, std::sqrt(p0.previewscalingfactor), p0.previewscalingfactor};
    const Image red = reduce(src, w, h, p0);  // prepares its own (empty) geometry row
    EXPECT_EQ(MP_calcPrepareGeometry(w, h, 9, &r.p), 0);
    r.f = gradientField(red, w, h, r.p);
    smoothField(r.f, w, h, r.p.p[0][0], r.p);
    return r;
}

// Number of steps a particle may rise from this pixel; callers skip anything under 1. In a 256 x
// 256 picture a contrast value of 0.51 with theta 0.001 gives (0.02 - 0.001) * 16 * 256, about 78.
// Geometry opacity scales it, and 0 suppresses the particle.
float riseLen(Rise& r, int w, int h, float theta, int x, int y)
{
    const float u = std::sqrt(std::sqrt((float)h * (float)w));
    const float g = r.p.geometry_needed ? MP_calcGeometryMethodOpacity(x, y, w, h, 9, &r.p) : 1.0f;
    return (std::fabs((float)r.f[((size_t)y * w + x) * 3 + 1] * U - 0.5f) * 2.0f - theta) * u * (float)w * g;
}

}  // namespace

// Lets particles rise from every second pixel in both directions, pushed by the field, wind and
// six slow waves. Their density is blurred and then used to mix the smoke colour over the source.
Image smoke(const Image& src, int w, int h, const MP_Params& p0)
{
    Rise r = riseStart(src, w, h, p0);
    const auto& p = r.p.p;
    const float V = 0.1f + frac(p[5][0]), K = 0.2f * (frac(p[4][0]) + 0.1f);
    // Wave frequency falls with the picture size, so the swirls keep their proportion to the
    // picture.
    const float base = 1.0f / (float)(w + h) * 3.14159265f * V;
    MP_UI_SetRandomSeed(0x12345678);
    // The variation slider picks a pattern by reseeding the generator from its own output: 9
    // rounds at 0 and up to 109 at 1. The two draws are separate declarations to fix their order;
    // inside one expression it would be open.
    const int reseeds = (int)(frac(p[6][0]) * 100.0f) + 9;
    for (int i = 0; i < reseeds; ++i) {
        const int r1 = MP_rand(), r2 = MP_rand();
        MP_UI_SetRandomSeed(((r1 & 0x7FFF) << 16) + (r2 & 0x7FFF));
    }
    const float cs[6] = {5.71f, 3.64f, 9.43f, 9.93f, 5.37f, 21.43f};
    float fr[6];
    // Each wave gets its own frequency, stretched by a random factor from 1.5 to 2.5. These six
    // draws must directly follow the reseeding.
    for (int i = 0; i < 6; ++i)
        fr[i] = (1.5f + (float)(MP_rand() % 32767) / 32767.0f) * cs[i] * base;
    auto S = [&](int k, int i) {
        const float fi = (float)i;
        switch (k) {
        case 0: return -std::sin(fi * fr[0]);
        case 1: return std::cos(fi * fr[1]);
        case 2: return std::sin(fi * fr[2]);
        case 3: return std::cos(fi * fr[3]);
        case 4: return std::sin(fi * fr[4]);
        default: return std::cos(fi * fr[5]);
        }
    };
    // The density slider reaches 1.2 and is squared, so low settings stay thin: 0.75 gives 0.9 *
    // 0.9 = 0.81.
    const float q = frac(p[2][0]) * 1.2f;
    const float I0 = q * q / r.rs * 2.0f * 0.006f + 0.001f;
    const float d = r.rs * 0.70710677f * 0.01f + 0.989f;
    const float wind = 1.5f * (fin(p[3][0]) * 2.0f - 1.0f);
    const int Lmax = budget(I0, d, w);
    // Stored column by column, index x * h + y. The blur and the final mix below rely on the same
    // layout.
    std::vector<int64_t> acc((size_t)w * h, 0);
    for (int x = 0; x < w; x += 2)
        for (int y = 0; y < h; y += 2) {
            const float lf = riseLen(r, w, h, 0.001f, x, y);
            if (lf < 1.0f)
                continue;
            const float len = std::min((float)Lmax, lf);
            const int steps = (int)len;
            float xf = x + 0.5f, yf = y + 0.5f, vy = -0.8f;
            float vx = (float)r.f[((size_t)y * w + x) * 3] * U - 0.5f + wind;
            // s is the particle's age from 0 to nearly 1. Because the deposit is s * I, the first
            // one is zero and the smoke appears gradually above its source.
            float I = I0, s = 0.0f;
            for (int n = 0; n < steps; ++n) {
                const int px = (int)xf, py = (int)yf;
                acc[(size_t)px * h + py] += fixedOf(s * I);
                if (n == steps - 1)
                    break;
                const uint16_t* g = &r.f[((size_t)py * w + px) * 3];
                const float ax = ((float)g[0] * U - 0.5f) * K, ay = ((float)g[2] * U - 0.5f) * K;
                // The two diagonals through the pixel feed the waves, so the swirls depend on the
                // place and are the same for each particle that passes it.
                const int a = py + px, bb = h - py + px;
                const float tx = (S(0, a) + S(1, bb) + S(2, bb)) * 0.333f * V * 1.4f;
                const float ty = ((S(3, bb) + S(4, a) + S(5, a)) * 0.333f - 0.2f) * V * 1.4f;
                // Turbulence enters with the fourth power of age: at half age it has only 1/16 of
                // its strength, so the smoke starts as a calm column.
                const float s2 = s * s, s4 = s2 * s2;
                // The lift, 0.008 per step, fades as the particle ages, and 0.998 damps the speed.
                // y is moved and checked before x, but both use the forces of the pixel just lit.
                vy = (vy + ay + ty * s4) * 0.998f - 0.008f * (1.0f - s2);
                yf += vy;
                if (yf < 0.0f || yf >= (float)h)
                    break;
                vx = (vx + ax + tx * s4) * 0.998f;
                xf += vx;
                if (xf < 0.0f || xf >= (float)w)
                    break;
                I *= d;
                s += 1.0f / len;
            }
        }
    float M;
    std::vector<float> glow = toFloat(acc, M);
    const int B = (int)(frac(p[0][0]) * r.rs * 25.0f);
    // Height and width are swapped because the plane is stored by columns. The kernel size is 6
    // even with the softness slider at 0; slider 0.25 at scale 1 gives B = 6 and a size of 18.
    MP_BlurFloatBufferKernelSize(2 * B + 6, 3, h, w, glow.data(), glow.data(), 0, 4);
    const int mode = (int)fin(p[8][0]);
    const float op = fin(p[8][1]) * 0.01f;
    Image out(src.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = (size_t)y * w + x;
            // Share of the source that shows through. A density of 0.03 gives 1 - 0.3 = 0.7 source
            // and 0.3 smoke colour; from one third upwards the smoke covers the pixel completely.
            const float e = 1.0f - std::sqrt(3.0f * glow[(size_t)x * h + y]);
            const float wi = e < 0 ? 0.0f : e, wc = e < 0 ? 1.0f : 1.0f - e;
            const MP_float3 Sc = fxtest::load(&src[i * 3]);
            const MP_float3 E{Sc.x * wi + fin(p[7][2]) * wc, Sc.y * wi + fin(p[7][3]) * wc,
                              Sc.z * wi + fin(p[7][4]) * wc};
            fxtest::store3(&out[i * 3], MP_calcLayerMethodOpacity(mode, Sc, E, op));
        }
    return out;
}

// Lets a coloured flame rise from each pixel with enough contrast, scales the sum to a peak, and
// adds it twice: once sharp and once blurred as an aura.
Image fire(const Image& src, int w, int h, const MP_Params& p0)
{
    Rise r = riseStart(src, w, h, p0);
    const auto& p = r.p.p;
    MP_UI_SetRandomSeed(0x12345678);
    // Moves the generator on by two draws per pixel. The values are not used, and nothing later in
    // this function draws again.
    for (size_t i = 0; i < (size_t)w * h * 2; ++i)
        MP_rand();
    const float k = (frac(p[5][0]) + 0.1f) * 0.1f;
    const bool fixed = w <= 32766 && h <= 32766;
    // Holds a velocity change in 16 bits, the same encoding walk uses, with the final subtraction
    // of 32767 left to the user of the value.
    auto stored = [&](uint16_t c) {
        return (uint16_t)(uint32_t)((int)(((float)c - 32767.0f) * k * U * 32767.0f) - 32767);
    };
    auto pre = [&](uint16_t c) { return (int)stored(c); };
    const float p2 = frac(p[2][0]);
    const float I0 = p2 / r.rs * 2.0f * 0.006f + 0.001f;
    const float d = std::sqrt(frac(p[1][0])) * r.rs * 0.01f + 0.989f;
    const float wind = (fin(p[4][0]) * 2.0f - 1.0f) * 1.5f;
    float c[3];
    unitColour(&p[7][2], c);
    const int Lmax = budget(I0, d, w);
    std::vector<int64_t> acc((size_t)w * h * 3, 0);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            const float lf = riseLen(r, w, h, 0.005f, x, y);
            if (lf < 1.0f)
                continue;
            const float len = std::min((float)Lmax, lf);
            const int steps = (int)len;
            const uint16_t* g0 = &r.f[((size_t)y * w + x) * 3];
            // In the fixed-point case the starting drift is taken from the encoded value, not from
            // the raw field, so the two branches start with different speeds.
            const float c0 = fixed ? (float)stored(g0[0]) : (float)g0[0];
            float col[3], st[3];
            for (int ch = 0; ch < 3; ++ch) {
                // The colour comes from the untouched source, although the field was measured on
                // the reduced picture.
                col[ch] = (float)src[((size_t)y * w + x) * 3 + ch] * U;
                st[ch] = (c[ch] - col[ch]) / len;
            }
            float I = I0;
            // Positions start at the pixel's corner, unlike in smoke, where they start in the
            // middle. -26213 is -0.8 * 32767 truncated, the same upward start as the float branch.
            int64_t X = (int64_t)x * 32768, Y = (int64_t)y * 32768, VY = -26213;
            int64_t VX = (int64_t)(int)((c0 * U - 0.5f + wind) * 32767.0f);
            float xf = (float)x, yf = (float)y, vy = -0.8f, vx = c0 * U - 0.5f + wind;
            int px = x, py = y;
            for (int n = 0; n < steps; ++n) {
                // Column layout again, with three channels per cell.
                for (int ch = 0; ch < 3; ++ch)
                    acc[((size_t)px * h + py) * 3 + ch] += fixedOf(col[ch] * I);
                if (n == steps - 1)
                    break;
                const uint16_t* g = &r.f[((size_t)py * w + px) * 3];
                if (fixed) {
                    // Both axes read the field at the pixel just lit, since g is fetched before px
                    // and py change. A negative Y or X is caught before the shift turns it into an
                    // index.
                    VY += pre(g[2]) - 32767;
                    Y += VY;
                    if (Y < 0 || (Y >> 15) >= h)
                        break;
                    VX += pre(g[0]) - 32767;
                    X += VX;
                    if (X < 0 || (X >> 15) >= w)
                        break;
                    px = (int)(X >> 15), py = (int)(Y >> 15);
                } else {
                    vy += ((float)g[2] - 32767.0f) * (k * U);
                    yf += vy;
                    if ((int)yf < 0 || (int)yf >= h)
                        break;
                    vx += ((float)g[0] - 32767.0f) * (k * U);
                    xf += vx;
                    if ((int)xf < 0 || (int)xf >= w)
                        break;
                    px = (int)xf, py = (int)yf;
                }
                I *= d;
                for (int ch = 0; ch < 3; ++ch)
                    col[ch] += st[ch];
            }
        }
    float M;
    std::vector<float> glow = toFloat(acc, M);
    const float peak = 10.0f * p2 * p2 * (1.0f + r.psf) + 0.25f;
    const float fct = M > 0.0f ? peak / M : M;
    for (float& x : glow)
        x *= fct;
    const int mode = (int)fin(p[8][0]);
    const float op = fin(p[8][1]) * 0.01f;
    // Aura size from the picture's half perimeter: 256 x 256 at scale 1 gives 102. If it truncates
    // to 0, one pass finishes the picture.
    const int H = (int)((float)(w + h) * 0.2f * r.rs);
    const float aura = frac(p[3][0]);
    // Adds the glow weighted by t, which grows with the flame and falls with the brightness below
    // it. For a glow sum of 0.5, t is 1.5 over black but 1.5 / 4 = 0.375 over white, so bright
    // areas do not burn out at once.
    auto merge = [&](const Image& S0, float a, bool clampOnly) {
        Image out(S0.size());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const size_t i = (size_t)y * w + x;
                const MP_float3 S = fxtest::load(&S0[i * 3]);
                const float* G = &glow[((size_t)x * h + y) * 3];
                const float t = (a * (G[0] + G[1] + G[2]) + 1.0f) / (S.x + S.y + S.z + 1.0f);
                const MP_float3 E{S.x + a * G[0] * t, S.y + a * G[1] * t, S.z + a * G[2] * t};
                if (clampOnly) {
                    out[i * 3] = q16(E.x), out[i * 3 + 1] = q16(E.y), out[i * 3 + 2] = q16(E.z);
                } else {
                    fxtest::store3(&out[i * 3], MP_calcLayerMethodOpacity(mode, S, E, op));
                }
            }
        return out;
    };
    // When an aura follows, the first pass only clamps and the layer mode waits for the second.
    // That second blend takes this intermediate picture as its lower layer, not the source.
    Image base = merge(src, 1.0f - 0.5f * aura, H > 0);
    if (H <= 0)
        return base;
    // Overwrites the sharp glow, so the first merge has to be finished by now. Height and width
    // are swapped for the column layout.
    MP_MT_BlurFloat3BufferKernelSize(H, 5, h, w, glow.data(), glow.data(), 0, 12);
    return merge(base, 2.0f * aura, false);
}

}  // namespace lightref

// ---- lightning ------------------------------------------------------------------------------------

namespace lightref {

namespace {

// State shared by a bolt and all its branches: the glow they add to, the jitter Y, the growth g of
// the branching chance and the colour. flash fills it by position, so the order of the members
// matters.
struct Trace {
    std::vector<float>& glow;
    int w, h;
    MP_Params& p;
    float Y, g, col[3];
    int depth = 0;

    // Draws one bolt as a jittered walk of soft dots whose energy M falls from E by e per step.
    // Branches are recursive calls that run to their end before the parent goes on, so their
    // random draws fall between the parent's. A changed order of drawing would alter everything
    // after it.
    void bolt(bool main, float A, float E, float e, float x, float y, float vsx, float vsy)
    {
        ++depth;
        // Each way out lowers depth again; it counts the open calls, not the branches drawn so
        // far.
        if (E < 0.001f || A <= 0.0f) {
            --depth;
            return;
        }
        float vx = vsx, vy = vsy, M = E, N = 0.0f;
        while (M >= 0.001f) {
            const int px = (int)x, py = (int)y;
            // A local radius that hides the file's constant U within this loop. Geometry thins the
            // bolt where its opacity is low.
            float U = A;
            if (p.geometry_needed && px >= 0 && px < w && py >= 0 && py < h)
                U = A * MP_calcGeometryMethodOpacity(px, py, w, h, 9, &p);
            float V = M;
            // The main bolt fades in over its first 5 percent of energy. At M = E this gives 0 and
            // at M = 0.95 * E exactly M, so it joins the normal course without a step.
            if (main && M > 0.95f * E)
                V = (E - M) * M / (0.05f * E);
            const int r = (int)U;
            // A bolt thinned below one pixel by geometry vanishes, but one that is thin by itself
            // (A < 1) still lights its centre pixel. If U is 0 there, q is 0 / 0, and the
            // comparison with 1 fails, so nothing is drawn.
            if (r >= 1 || A < 1.0f)
                for (int qy = py - r; qy <= py + r; ++qy)
                    for (int qx = px - r; qx <= px + r; ++qx) {
                        if (qx < 0 || qy < 0 || qx >= w || qy >= h)
                            continue;
                        const float q = ((float)((qx - px) * (qx - px)) + (float)((qy - py) * (qy - py))) / (U * U);
                        if (q < 1.0f) {
                            const float t2 = (1.0f - q) * (1.0f - q);  // (1 - q)^4 as (t^2)^2
                            for (int ch = 0; ch < 3; ++ch)
                                glow[((size_t)qy * w + qx) * 3 + ch] += col[ch] * (V * (t2 * t2));
                        }
                    }
            x += vx;
            y += vy;
            const int r1 = MP_rand(), r2 = MP_rand();
            const float s = 0.5f * M + 0.5f;
            // Seven eighths of the jittered velocity plus one eighth of the starting direction:
            // the pull back lets the bolt zigzag without losing its course. The jitter shrinks to
            // half as the energy runs out.
            vx = 0.875f * (vx + (float)((r1 & 0x7FFF) - 16384) / 16384.0f * 0.5f * s * Y) + 0.125f * vsx;
            vy = 0.875f * (vy + (float)((r2 & 0x7FFF) - 16384) / 16384.0f * 0.5f * s * Y) + 0.125f * vsy;
            M -= e;
            // The chance of a branch grows with every step and is not reset after one, so branches
            // gather towards the far end.
            N += g;
            if (depth < 300) {
                const int r3 = MP_rand();
                if ((r3 & 0x7FFF) < (int)(32767.0f * N)) {
                    // A branch gets between 0.5 and 0.75 of the width and of the remaining energy,
                    // and heads midway between the original and the current direction.
                    const float k = (float)(MP_rand() & 0x7FFF) / 32767.0f * 0.25f + 0.5f;
                    bolt(false, k * A, k * M, 0.001f, x, y, (vsx + vx) / 2.0f, (vsy + vy) / 2.0f);
                }
            }
        }
        --depth;
    }
};

}  // namespace

// Draws the lightning into a float plane, adds it to the picture and then adds a blurred copy as
// an aura. Geometry acts on the bolt's width inside the trace; the final layer blend has no
// geometry opacity.
Image flash(const Image& src, int w, int h, const MP_Params& p0)
{
    MP_Params p = p0;
    EXPECT_EQ(MP_calcPrepareGeometry(w, h, 9, &p), 0);
    const auto& c = p.p;
    std::vector<float> glow((size_t)w * h * 3, 0.0f);
    MP_UI_SetRandomSeed(0x12345678);
    // Unlike smoke, slider 0 means no reseeding at all, and 1 means 1000 rounds.
    for (int i = 0; i < (int)(frac(c[5][0]) * 1000.0f); ++i) {
        const int r1 = MP_rand(), r2 = MP_rand();
        MP_UI_SetRandomSeed(((r1 & 0x7FFF) << 16) + (r2 & 0x7FFF));
    }
    const float psf = p.previewscalingfactor;
    // Stretches 0..1 to -0.02..1.02, so that a bolt can begin or end just outside the picture.
    const float sx = (frac(c[6][0]) * 1.04f - 0.02f) * w, sy = (frac(c[6][1]) * 1.04f - 0.02f) * h;
    const float tx = (frac(c[6][2]) * 1.04f - 0.02f) * w, ty = (frac(c[6][3]) * 1.04f - 0.02f) * h;
    const float len = std::sqrt((tx - sx) * (tx - sx) + (ty - sy) * (ty - sy));
    Trace t{glow, w, h, p, frac(c[4][0]) * 2.0f, std::pow(frac(c[2][0]), 1.5f) * 0.00007f,
            {fin(c[7][2]), fin(c[7][3]), fin(c[7][4])}};
    // With start and end at the same point len is 0: the step cost becomes infinite, the direction
    // is set to 0, and the bolt ends after a single dot.
    t.bolt(true, (1.0f + frac(c[0][0]) * 15.0f) * psf, frac(c[1][0]), 0.5f / len, sx, sy,
           len > 0 ? (tx - sx) / len * 0.70710677f : 0.0f, len > 0 ? (ty - sy) / len * 0.70710677f : 0.0f);
    // The sharp bolt has to go into mid before the blur, which overwrites the glow plane in place.
    // Both additions are clamped and cut to 16 bits separately, so merging them into one would
    // change the rounding.
    Image mid(src.size());
    for (size_t i = 0; i < mid.size(); ++i)
        mid[i] = q16(std::min(1.0f, (float)src[i] * U + glow[i]));
    const float aura = frac(c[3][0]);
    const int ka = (int)((float)std::min(w, h) * 0.45f * aura * psf);
    MP_MT_BlurFloat3BufferKernelSize(ka, 8, w, h, glow.data(), glow.data(), 0, 12);
    for (size_t i = 0; i < mid.size(); ++i)
        mid[i] = q16(std::min(1.0f, (float)mid[i] * U + aura * 13.0f * glow[i]));
    const int mode = (int)fin(c[8][0]);
    const float op = fin(c[8][1]) * 0.01f;
    // With mode 0, full opacity and no geometry the result is returned as it is, without a trip
    // through floats and the layer blend.
    if (!(mode > 0 || op < 1.0f || p.geometry_needed))
        return mid;
    Image out(src.size());
    for (size_t i = 0; i < src.size() / 3; ++i)
        fxtest::store3(&out[i * 3],
                       MP_calcLayerMethodOpacity(mode, fxtest::load(&src[i * 3]), fxtest::load(&mid[i * 3]), op));
    return out;
}

// ---- rain and hatching --------------------------------------------------------------------------------

namespace {

// One stroke: start x and y, peak coverage a, and length L. Rain draws L rows, hatching twice as
// many.
struct Stroke {
    float x, y, a, L;
};

// Blends with 14-bit weights that add up to 16383 while the shift divides by 16384. Every call
// thus darkens a little, even at zero coverage: 65535 becomes 65531. The products stay within 32
// bits.
void blend14(uint16_t* px, const uint32_t C[3], float cov)
{
    const int q = std::max(0, std::min(16383, (int)(cov * 16383.0f)));
    for (int ch = 0; ch < 3; ++ch)
        px[ch] = (uint16_t)((px[ch] * (uint32_t)(16383 - q) + C[ch] * (uint32_t)q) >> 14);
}
// Coverage along a stroke: rises evenly to 1 at 80 percent of the length and drops to 0 at the
// end. At 0.4 and at 0.9 it is 0.5.
float prof(int m, float P)
{
    const float u = (float)m / P;
    return u < 0.8f ? u * 1.25f : (u - 0.8f) * -5.0f + 1.0f;
}
// Remainder that is never negative, so that -1 in a range of 10 gives 9.
int fmod0(long long a, int m) { return (int)(((a % m) + m) % m); }

// Common body of rain and hatching. Rain paints wrapped light grey strokes in the order they are
// made; hatching picks up colours from the picture and paints in bands.
Image strokeImage(const Image& src, int w, int h, const MP_Params& p0, bool hatch)
{
    MP_Params p = p0;
    const auto& c = p.p;
    Image img = src;
    MP_UI_SetRandomSeed(0x12345678);
    const int n = (int)((float)(h + w) * (hatch ? 250.0f : 50.0f) * (0.01f + 0.99f * frac(c[0][0])));
    const float b = (fin(c[2][0]) - 0.5f) * (hatch ? 4.0f : 2.0f);
    const float lf = 0.01f + 0.99f * frac(c[1][0]);
    auto r = [] { return (float)(MP_rand() & 0x7FFF) * (1.0f / 32768.0f); };
    // Works in batches of 65536. A hatching batch spreads over the whole height by itself (y uses
    // k - i and T), whereas rain runs from top to bottom once over all n strokes.
    for (int i = 0; i < n; i += 65536) {
        const int end = std::min(n, i + 65536);
        const int T = end - i + 1;
        std::vector<Stroke> s;
        for (int k = i; k < end; ++k) {
            Stroke st;
            // Three draws per stroke in a fixed order: x, strength, length. The vertical position
            // comes from the index and needs none.
            const float rx = r();
            st.x = hatch ? (rx * 1.2f - 0.1f) * w : rx * w;
            st.y = hatch ? ((float)(k - i) / (float)T * 1.4f - 0.2f) * h : (float)k / (float)n * h;
            // The same slider strengthens hatching and weakens rain.
            st.a = r() * 0.4f * (hatch ? frac(c[3][0]) : 1.0f - frac(c[3][0]));
            st.L = std::max(1.0f, (hatch ? std::sqrt(p.previewscalingfactor) : 1.0f) * std::pow((float)h, 0.6f) *
                                      lf * (r() * 0.5f + 0.5f));
            s.push_back(st);
        }
        if (!hatch) {
            const uint32_t C[3] = {52428, 52428, 52428};
            for (const Stroke& st : s) {
                float x = st.x;
                // Strokes wrap on both axes, so rain leaving at the bottom or side re-enters
                // opposite. 52428 is 0.8 of full white.
                for (int m = 0; m < (int)st.L; ++m) {
                    const float f = st.a * prof(m, st.L);
                    const float fx = std::floor(x);
                    // The right column's share is taken from cl after f has been applied. With f =
                    // 0.5 and x on a whole column, the left gets 0.5 and the right still 0.25.
                    const float cl = (1.0f - (x - fx)) * f, cr = (1.0f - cl) * f;
                    uint16_t* row = &img[(size_t)fmod0((int)st.y + m, h) * w * 3];
                    blend14(row + (size_t)fmod0((long long)fx, w) * 3, C, cl);
                    blend14(row + (size_t)fmod0((long long)fx + 1, w) * 3, C, cr);
                    x += b;
                }
            }
            continue;
        }
        std::vector<bool> done(s.size(), false);
        auto paint = [&](const Stroke& st) {
            const int y0 = (int)st.y, len = (int)(2.0f * st.L);
            if (y0 >= h || y0 + len < 0)
                return;
            // The colour is sampled at the middle of the stroke, clamped into the picture, and
            // from the image being painted. Strokes painted earlier therefore influence later
            // ones, which is why the stage order matters.
            const int sx = std::max(0, std::min(w - 1, (int)(st.x + b * st.L)));
            const int sy = std::max(0, std::min(h - 1, (int)(st.y + st.L)));
            const uint32_t C[3] = {img[((size_t)sy * w + sx) * 3], img[((size_t)sy * w + sx) * 3 + 1],
                                   img[((size_t)sy * w + sx) * 3 + 2]};
            // Rows are clipped, but m still counts from the real start, so a stroke that begins
            // above the picture shows the proper part of its profile.
            for (int row = std::max(0, y0); row < std::min(y0 + len, h); ++row) {
                const int m = row - y0;
                const float x = st.x + (float)m * b;
                const float f = st.a * prof(m, 2.0f * st.L);
                const float fx = std::floor(x);
                // Column -1 is let through because its right-hand neighbour, column 0, is still
                // visible.
                if (fx <= -2.0f || fx >= (float)w)
                    continue;
                const int cc = (int)fx;
                const float cl = (1.0f - (x - fx)) * f, cr = (1.0f - cl) * f;
                if (cc >= 0)
                    blend14(&img[((size_t)row * w + cc) * 3], C, cl);
                if (cc + 1 < w && cc + 1 >= 0)
                    blend14(&img[((size_t)row * w + cc + 1) * 3], C, cr);
            }
        };
        // Paints, in their original order, the strokes not yet done that lie completely between
        // the two rows, and marks them.
        auto stage = [&](int first, int last) {
            for (size_t j = 0; j < s.size(); ++j) {
                const int y0 = (int)s[j].y;
                if (done[j] || y0 < first || (long long)y0 + (int)(2.0f * s[j].L) >= last)
                    continue;
                done[j] = true;
                paint(s[j]);
            }
        };
        // First the strokes that fit within one quarter of the height, quarter by quarter. The
        // last call takes those that cross a border or start outside the picture. Painting in
        // plain list order would sample different colours.
        for (int k = 0; k < 4; ++k)
            stage(k * h / 4, (k + 1) * h / 4);
        stage(-h, 2 * h);
    }
    EXPECT_EQ(MP_calcPrepareGeometry(w, h, 5, &p), 0);
    const int mode = (int)fin(c[4][0]);
    const float op = fin(c[4][1]) * 0.01f;
    if (!(mode > 0 || op < 1.0f || p.geometry_needed))
        return img;
    Image out(src.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = ((size_t)y * w + x) * 3;
            const MP_float3 O = fxtest::load(&src[i]);
            const float g = p.geometry_needed ? MP_calcGeometryMethodOpacity(x, y, w, h, 5, &p) : 1.0f;
            if (!(g > 0.0f)) {
                fxtest::store3(&out[i], O);
                continue;
            }
            MP_float3 e = MP_calcLayerMethodOpacity(mode, O, fxtest::load(&img[i]), op);
            if (g < 1.0f)
                e = MP_calcGeometryMethodBlend(O, e, g);
            fxtest::store3(&out[i], e);
        }
    return out;
}

}  // namespace

Image rain(const Image& src, int w, int h, const MP_Params& p) { return strokeImage(src, w, h, p, false); }
Image hatching(const Image& src, int w, int h, const MP_Params& p) { return strokeImage(src, w, h, p, true); }

}  // namespace lightref

// ---- image bloom and the glows ----------------------------------------------------------------------

namespace lightref {

namespace {

// Keeps the low 16 bits of the truncated value, so it wraps instead of clamping: 65536 gives 0 and
// -1 gives 65535. Values outside the int32 range and NaN give 0, as C++ leaves their conversion
// undefined.
inline uint32_t lvl(float x)
{
    if (!(x > -2147483648.0f && x < 2147483648.0f))
        return 0;
    return (uint32_t)(int32_t)x & 0xFFFFu;
}

// One curve value per 16-bit level, from six points stored as x, y pairs in the row. Non-finite
// results become 0 so that they cannot spread into the picture.
std::vector<float> splineTable(const MP_Params& p, int row)
{
    std::vector<float> t(65536);
    const float* k = p.p[row];
    MP_cubicSplineTable(0, 65536, t.data(), k[0], k[2], k[4], k[6], k[8], k[10], k[1], k[3], k[5], k[7], k[9], k[11]);
    for (float& x : t)
        if (!std::isfinite(x))
            x = 0.0f;
    return t;
}

// Integer luminance like the one in gradientField, but clamped to 0..65535, because weights that
// add up to more than 1 would wrap in 16 bits.
std::vector<uint16_t> lumPlane(const Image& src, int w, int h, const MP_Params& p)
{
    std::vector<uint16_t> L((size_t)w * h);
    const int64_t wr = (int64_t)(p.lumr * 16384.0f), wg = (int64_t)(p.lumg * 16384.0f), wb = (int64_t)(p.lumb * 16384.0f);
    for (size_t i = 0; i < L.size(); ++i) {
        const int64_t s = (wr * src[i * 3] + wg * src[i * 3 + 1] + wb * src[i * 3 + 2]) >> 14;
        L[i] = (uint16_t)std::min<int64_t>(65535, std::max<int64_t>(0, s));
    }
    return L;
}

std::vector<float> powTable(float k)
{
    std::vector<float> t(65536);
    for (int i = 0; i < 65536; ++i)
        t[i] = std::pow((float)i * U, k);
    return t;
}

// Blurs one signed plane in place, with a different routine in panorama mode. That one takes the
// size as a float in a zeroed parameter block; the other truncates it to a whole number.
void blurSigned(int16_t* plane, int w, int h, float size)
{
    if (MP_UI_GetPanoramaMode() != 0) {
        MP_Params b;
        std::memset(&b, 0, sizeof b);
        b.p[0][0] = size;
        b.p[1][0] = 2.0f;
        MP_BlurSignedShortBufferNoClip(w, h, plane, plane, 2, 2, &b);
    } else {
        MP_MT_BlurSignedShortBufferKernelSize((int)size, 2, w, h, plane, plane, 2, 2);
    }
}

}  // namespace

// Radius for which a caller should build p.lx before bloom: slider 0.5 gives 250 when both factors
// are 1.
int bloomWindow(const MP_Params& p)
{
    const int r0 = (int)(500.0f * p.p[0][0] * p.previewscalingfactor * p.unit_kernel_multiplier);
    return std::max(1, r0);
}

Image bloom(const Image& src, int w, int h, const MP_Params& p0)
{
    MP_Params p = p0;
    // Limited to 500 because the row table is centred at index 500 and would be read before its
    // start otherwise.
    const int r0 = std::max(0, std::min(500, (int)(500.0f * frac(p.p[0][0]) * p.previewscalingfactor *
                                                  p.unit_kernel_multiplier)));
    const int v = std::max(1, MP_calcLoopstep(p.loopstep, r0, &p));
    // Rounded down to a multiple of the sampling step, so that steps from -r meet row and column
    // 0. r0 = 250 with v = 4 gives 248.
    const int r = std::max(1, r0 - r0 % v);
    const float g = 1.0f / (float)(r * r);
    const bool pano = MP_UI_GetPanoramaMode() != 0;
    std::vector<uint16_t> L;
    // In this mode the luminance comes from a per-pixel map of channel weights instead of the
    // three global ones.
    if (MP_UI_GetAdaptiveLumPerPixelMode() > 0) {
        const Image map = fxtest::colourMap(src, w, h, p.p[0][0]);
        L.resize((size_t)w * h);
        for (size_t i = 0; i < L.size(); ++i) {
            const uint64_t l = ((uint64_t)map[i * 3] * src[i * 3] + (uint64_t)map[i * 3 + 1] * src[i * 3 + 1] +
                                (uint64_t)map[i * 3 + 2] * src[i * 3 + 2]) >> 15;
            L[i] = (uint16_t)std::min<uint64_t>(l, 65535);
        }
    } else {
        L = lumPlane(src, w, h, p);
    }
    const std::vector<float> mask = splineTable(p, 3);
    float tr, tg, tb;
    // The slider covers 1000 to 16500. The tint is inverted around the mean: a channel that is
    // strong in the temperature colour gets a factor below 1.
    MP_UI_GetRGBFromTemperatur(&tr, &tg, &tb, 15500.0f * fin(p.p[2][0]) + 1000.0f);
    const float mean = (tr + tg + tb) * 0.33333f;
    const float tint[3] = {1.0f + mean - tr, 1.0f + mean - tg, 1.0f + mean - tb};
    const float s = 0.5f * fin(p.p[1][0]);
    auto effect = [&](const float c[3], size_t i, float e[3]) {
        const int x = (int)(i % w), y = (int)(i / w);
        float sw = 0, sl = 0;
        // Without panorama the start skips ahead in whole steps, so the sampling grid keeps its
        // phase. For y = 2, r = 8 and v = 4 it moves from -8 to 0, not to -2. Panorama starts at
        // the top row itself.
        int ky = -r;
        if (pano)
            ky = y < r ? -y : -r;
        else if (y + ky < 0)
            ky += ((-(y + ky)) + v - 1) / v * v;
        for (; ky <= std::min(r, h - 1 - y); ky += v) {
            const int hw = std::max(0, std::min<int>(r, p.lx[500 + ky]));
            int kx = -hw, kxEnd = hw;
            if (!pano) {
                if (x + kx < 0)
                    kx += ((-(x + kx)) + v - 1) / v * v;
                kxEnd = std::min(hw, w - 1 - x);
            }
            for (; kx <= kxEnd; kx += v) {
                // Wraps only in panorama mode; otherwise kx has been clipped and the modulo
                // changes nothing.
                const int col = ((x + kx) % w + w) % w;
                const float wt = MP_exp_table[std::min(65535, (int)((float)(kx * kx + ky * ky) * g))];
                sw += wt;
                sl += wt * (float)L[(size_t)(y + ky) * w + col];
            }
        }
        if (!(sw > 0.0f)) {
            e[0] = e[1] = e[2] = 0.0f;
            return;
        }
        const float A = sl / sw / 65535.0f;
        const float l = MP_sqrt_table[L[i]];
        const float q = l / ((float)L[i] * U + 0.001f);
        // The curve value m, looked up by the pixel's luminance, sets how much of the bloom
        // replaces the source: 0 keeps it, 1 takes the effect in full.
        const float m = mask[L[i]];
        for (int k = 0; k < 3; ++k) {
            const float a = (c[k] * q + (1.0f - l)) * A * tint[k];
            e[k] = c[k] * (1.0f - m) + (c[k] * (1.0f - s) + 1.7f * a * a * s) * m;
        }
    };
    return fxtest::reference(
        src, w, h, p, 4, 5,
        [&](MP_float3 c0, size_t i) {
            const float c[3] = {c0.x, c0.y, c0.z};
            float e[3];
            effect(c, i, e);
            return MP_float3{e[0], e[1], e[2]};
        },
        [&](const uint16_t* in, uint16_t* o, size_t i) {
            const float c[3] = {(float)in[0] * U, (float)in[1] * U, (float)in[2] * U};
            float e[3];
            effect(c, i, e);
            for (int k = 0; k < 3; ++k)
                o[k] = q16(e[k]);
        });
}

// Marks pixels whose colour direction lies near the chosen hue, blurs that mask into a glow, and
// adds it in the hue's colour to a darkened picture.
Image neon(const Image& src, int w, int h, const MP_Params& p)
{
    const float dark = fin(p.p[2][0]);
    // Exponent from 1 to 11 for slider values 0 to 1; the square keeps low settings mild.
    const std::vector<float> T = powTable(1.0f + 10.0f * dark * dark);
    const float hue[3] = {fin(p.p[3][2]), fin(p.p[3][3]), fin(p.p[3][4])};
    const MP_float3 dir = MP_normalize(MP_float3{hue[0] + 0.001f, hue[1] + 0.001f, hue[2] + 0.001f});
    std::vector<int16_t> mask((size_t)w * h * 3, 0);
    for (size_t i = 0; i < (size_t)w * h; ++i) {
        float c[3];
        for (int k = 0; k < 3; ++k)
            c[k] = (float)src[i * 3 + k] * U + 0.001f;
        const float len = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
        // Compares directions, not brightness, by the largest difference of one component. At D =
        // 0.3, t is 0.5 and the mask value 32767 * 0.0625 = 2047; beyond 0.6 it stays 0.
        const float D = std::max({std::fabs(dir.x - c[0] / len), std::fabs(dir.y - c[1] / len),
                                  std::fabs(dir.z - c[2] / len)});
        if (D > 0.6f)
            continue;
        const float t = (0.6f - D) / 0.6f;
        mask[i] = (int16_t)(int)(32767.0f * ((t * t) * (t * t)));
    }
    // Blur size from the longer side: 1000 pixels with the slider at 0.5 gives 1000 * 0.075 * 0.48
    // - 1 = 35. It is at least 2.
    const float s = std::max((float)std::max(w, h) * (0.1f * frac(p.p[1][0]) + 0.025f) * 0.48f - 1.0f, 2.0f);
    blurSigned(mask.data(), w, h, s);
    const float g0 = 5.0f * fin(p.p[0][0]);
    auto eff = [&](uint32_t level, int k, size_t i) { return hue[k] * (g0 * (float)mask[i] / 32767.0f) + T[level]; };
    return fxtest::reference(
        src, w, h, p, 4, 5,
        [&](MP_float3 c, size_t i) {
            // The float colour is brought back to a 16-bit level, so both callbacks read the same
            // table entries.
            return MP_float3{std::min(1.0f, eff(lvl(c.x * 65535.0f), 0, i)), std::min(1.0f, eff(lvl(c.y * 65535.0f), 1, i)),
                             std::min(1.0f, eff(lvl(c.z * 65535.0f), 2, i))};
        },
        [&](const uint16_t* in, uint16_t* o, size_t i) {
            for (int k = 0; k < 3; ++k)
                o[k] = q16(eff(in[k], k, i));
        });
}

// Mixes a screen blend with a blurred copy into the picture and then runs an automatic black and
// white point over the result.
Image aura(const Image& src, int w, int h, const MP_Params& p0)
{
    const MP_Params p = p0;
    const std::vector<float> T = powTable(1.0f + 3.0f * fin(p.p[2][0]));
    Image blurred = src;
    const int g = (int)(std::pow(frac(p.p[0][0]), 1.3f) * (float)std::min(w, h) * 0.48f);
    MP_MT_BlurUnsignedShort3BufferKernelSize(g, 4, w, h, blurred.data(), blurred.data(), 0, 6);
    const float I = fin(p.p[1][0]);
    auto eff = [&](uint32_t level, size_t j) {
        const float t = T[level], b = (float)blurred[j] * U;
        // Screen blend of the toned value t with the blur b, taken at strength I. For t = b = 0.5
        // the screen value is 0.75, and I = 0.5 gives 0.625.
        return t + ((1.0f - (1.0f - t) * (1.0f - b)) - t) * I;
    };
    Image out = fxtest::reference(
        src, w, h, p, 3, 4,
        [&](MP_float3 c, size_t i) {
            auto cl = [](float x) { return std::max(0.0f, std::min(1.0f, x)); };
            return MP_float3{cl(eff(lvl(c.x * 65535.0f), i * 3)), cl(eff(lvl(c.y * 65535.0f), i * 3 + 1)),
                             cl(eff(lvl(c.z * 65535.0f), i * 3 + 2))};
        },
        [&](const uint16_t* in, uint16_t* o, size_t i) {
            for (int k = 0; k < 3; ++k)
                o[k] = q16(eff(in[k], i * 3 + k));
        });
    // The second kernel keeps its settings in other rows, so its block is cleared and only opacity
    // 100 and the geometry row, moved from 4 to 1, are filled in.
    MP_Params b = p0;
    for (auto& row : b.p)
        for (float& x : row)
            x = 0.0f;
    b.p[0][1] = 100.0f;
    for (int i = 0; i < MP_MAX_PARAMETERSETS; ++i)
        b.p[1][i] = p0.p[4][i];
    // Measures the finished blend; the limits of the source would not fit. It must precede the
    // next call, which changes the picture in place.
    MP_UI_GetMinMaxLuminance(out.data(), &b.lummin, &b.lummax, (float)w, (float)h);
    MP_calcPixelautomaticbwpoint(w, h, out.data(), out.data(), 6, 6, &b);
    return out;
}

// Raises or lowers local contrast by an overlay with a blurred copy, limited by a luminance curve.
Image intense(const Image& src, int w, int h, const MP_Params& p)
{
    const size_t n = (size_t)w * h;
    // The sign chooses the blurred copy: the picture itself, or its inverse for negative values.
    // The size is used later as s.
    const float glow = 2.0f * fin(p.p[1][0]);
    std::vector<int16_t> planes(n * 3);
    // One plane per channel at 15 bits, so that each can go through the signed single-plane blur.
    for (size_t i = 0; i < n; ++i)
        for (int k = 0; k < 3; ++k)
            planes[k * n + i] = (int16_t)(glow < 0.0f ? 32767 - src[i * 3 + k] / 2 : src[i * 3 + k] >> 1);
    const int R = (int)((float)std::max(w, h) * (0.025f * frac(p.p[0][0]) + 0.005f) * 0.5f);
    if (R > 0)
        for (int k = 0; k < 3; ++k)
            blurSigned(&planes[k * n], w, h, (float)(2 * R));
    const std::vector<float> mask = splineTable(p, 2);
    const float s = std::fabs(glow);
    auto effect = [&](const float c[3], size_t i, float e[3]) {
        const float m = mask[lvl((c[0] + c[1] + c[2]) * 0.3333f * 65535.0f)];
        for (int k = 0; k < 3; ++k) {
            const float b = (float)planes[k * n + i] / 32767.0f;
            // Overlay of the pixel with the blur b, where b = 0.5 changes nothing: c = 0.25 gives
            // 2 * 0.25 * 0.5 = 0.25. Only the ratio to c is used, mixed with 1 by strength s and
            // kept from going negative.
            const float o = c[k] < 0.5f ? 2.0f * c[k] * b : 1.0f - 2.0f * (1.0f - c[k]) * (1.0f - b);
            const float f = std::max(0.0f, o / (c[k] + 0.001f) * s + (1.0f - s));
            e[k] = c[k] * (1.0f - m) + std::min(f * c[k], 1.0f) * m;
        }
    };
    return fxtest::reference(
        src, w, h, p, 3, 4,
        [&](MP_float3 c0, size_t i) {
            const float c[3] = {c0.x, c0.y, c0.z};
            float e[3];
            effect(c, i, e);
            return MP_float3{e[0], e[1], e[2]};
        },
        [&](const uint16_t* in, uint16_t* o, size_t i) {
            const float c[3] = {(float)in[0] * U, (float)in[1] * U, (float)in[2] * U};
            float e[3];
            effect(c, i, e);
            for (int k = 0; k < 3; ++k)
                o[k] = q16(e[k]);
        });
}

}  // namespace lightref

// ---- light drawing, lens light and rainbow --------------------------------------------------------------

namespace lightref {

// Finds edges, keeps the source colours on them, and adds up ever softer copies as a glow over the
// dimmed picture.
Image lightPaint(const Image& src, int w, int h, const MP_Params& p0)
{
    MP_Params p = p0;
    EXPECT_EQ(MP_calcPrepareGeometry(w, h, 6, &p), 0);
    const auto& c = p.p;
    // Mean brightness with coordinates clamped to the picture, so border pixels repeat outwards
    // and produce no false edge.
    auto g = [&](int x, int y) {
        x = std::max(0, std::min(w - 1, x));
        y = std::max(0, std::min(h - 1, y));
        const uint16_t* px = &src[((size_t)y * w + x) * 3];
        return (float)((int)px[0] + px[1] + px[2]) / 65535.0f / 3.0f;
    };
    // Stays at 0.95 or below, so the division by 1 - th further down never meets zero.
    const float th = 0.95f * frac(c[1][0]);
    Image edges(src.size()), acc(src.size(), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float gx = (g(x - 1, y - 1) + 3.0f * g(x - 1, y) + g(x - 1, y + 1)) -
                             (g(x + 1, y - 1) + 3.0f * g(x + 1, y) + g(x + 1, y + 1));
            const float gy = (g(x - 1, y - 1) + 3.0f * g(x, y - 1) + g(x + 1, y - 1)) -
                             (g(x - 1, y + 1) + 3.0f * g(x, y + 1) + g(x + 1, y + 1));
            const float u = std::max(0.0f, std::min(1.0f, (std::sqrt(gx * gx + gy * gy) - th) / (1.0f - th)));
            for (int k = 0; k < 3; ++k)
                edges[((size_t)y * w + x) * 3 + k] = (uint16_t)(int)((float)src[((size_t)y * w + x) * 3 + k] * u);
        }
    // Between 1 and 10 copies. Each is added before the next blur, so the first is sharp, and
    // since the blur works in place the softness builds up. After the last copy a blur would be
    // wasted.
    const int N = (int)(1.0f + 9.0f * frac(c[3][0]));
    const float psf = p.previewscalingfactor;
    for (int i = 0; i < N; ++i) {
        const float wt = (0.3f - 0.01f * (float)i) * std::pow(psf, 0.85f);
        for (size_t j = 0; j < acc.size(); ++j)
            acc[j] = (uint16_t)std::min(65535, (int)((float)acc[j] + (float)edges[j] * wt));
        if (i < N - 1)
            MP_MT_BlurUnsignedShort3BufferKernelSize((int)(30.0f * psf), 2, w, h, edges.data(), edges.data(), 6, 6);
    }
    // s is the share of grey in the glow: slider 0.5 gives the pure edge colours, 0 gives grey
    // only, and values above 0.5 push the colour beyond its own strength.
    const float s = 1.0f - 2.0f * fin(c[2][0]), strength = 6.0f * fin(c[0][0]), b = fin(c[4][0]);
    const int mode = (int)fin(c[5][0]);
    const float op = fin(c[5][1]) * 0.01f;
    Image out(src.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = ((size_t)y * w + x) * 3;
            const MP_float3 cc = fxtest::load(&src[i]);
            const float L = p.geometry_needed ? MP_calcGeometryMethodOpacity(x, y, w, h, 6, &p) : 1.0f;
            if (!(L > 0.0f)) {
                fxtest::store3(&out[i], cc);
                continue;
            }
            // Geometry opacity enters twice: here the source regains weight as L falls, and below
            // the blended result is mixed with the source by L again.
            const float M = p.geometry_needed ? 1.0f - L : 0.0f;
            const MP_float3 G = fxtest::load(&acc[i]);
            const float D = (G.x + G.y + G.z) * 0.3333f * s;
            auto e = [&](float ch, float gch) { return std::min(1.0f, ch * M + (ch * b + (gch * (1.0f - s) + D) * strength) * L); };
            MP_float3 r = MP_calcLayerMethodOpacity(mode, cc, MP_float3{e(cc.x, G.x), e(cc.y, G.y), e(cc.z, G.z)}, op);
            if (L < 1.0f)
                r = MP_calcGeometryMethodBlend(cc, r, L);
            fxtest::store3(&out[i], r);
        }
    return out;
}

namespace {

// One light spot. t places it on the line from the light (0) through the picture centre (1) and
// beyond, f is its relative size, type selects the brightness profile, rho the share that the rays
// modulate, and the rest are channel weights.
struct El {
    float t, f;
    int type;
    float rho, wr, wg, wb;
};

// Adds every spot of the chosen table to each pixel. The glow uses two spots centred on the light,
// the flare twenty, most of them spread along the axis.
Image lens(const Image& src, int w, int h, const MP_Params& p0, bool flare)
{
    static const El glowEls[] = {{0, 2, 2, 1, 1, 1, 1}, {0, 2, 5, 0, 1, 1, 1}};
    static const El flareEls[] = {
        {-0.72f, 0.11f, 3, 0.5f, 0.12f, 0.12f, 0.26f}, {-0.55f, 0.04f, 2, 0.2f, 0.12f, 0.28f, 0.16f},
        {-0.3f, 0.15f, 1, 0.2f, 0.16f, 0.15f, 0.1f},   {0, 2, 2, 1.0f, 0.8f, 0.8f, 0.8f},
        {0, 2, 5, 0, 0.8f, 0.8f, 0.8f},                {0, 0.43f, 4, 0.3f, 0.08f, 0.04f, 0.04f},
        {0.55f, 0.1f, 3, 0.5f, 0.1f, 0.1f, 0.26f},     {0.6f, 0.2f, 3, 0.5f, 0.12f, 0.12f, 0.26f},
        {0.65f, 0.13f, 3, 0.5f, 0.15f, 0.2f, 0.25f},   {0.9f, 0.11f, 3, 0.5f, 0.18f, 0.17f, 0.12f},
        {1.05f, 0.01f, 2, 0.2f, 0.1f, 0.3f, 0.1f},     {1.2f, 0.02f, 2, 0.2f, 0.1f, 0.2f, 0.1f},
        {1.38f, 0.12f, 3, 0.5f, 0.18f, 0.17f, 0.12f},  {1.53f, 0.17f, 3, 0.5f, 0.18f, 0.17f, 0.12f},
        {1.58f, 0.08f, 3, 0.5f, 0.18f, 0.17f, 0.12f},  {1.82f, 0.09f, 3, 0.5f, 0.08f, 0.14f, 0.06f},
        {1.85f, 0.04f, 2, 0.2f, 0.06f, 0.08f, 0.16f},  {2.3f, 0.28f, 3, 0.5f, 0.19f, 0.17f, 0.04f},
        {2.7f, 0.5f, 4, 0.3f, 0.1f, 0.1f, 0.1f},       {3.3f, 0.9f, 4, 0.3f, 0.09f, 0.05f, 0.03f},
    };
    MP_Params p = p0;
    EXPECT_EQ(MP_calcPrepareGeometry(w, h, 8, &p), 0);
    const auto& c = p.p;
    const float intensity = (flare ? 2.0f : 1.0f) * fin(c[0][0]), z = fin(c[1][0]);
    // Exponent of the spot's outline, from 0.4 to 3.6. Slider 0.5 gives 2, an ordinary circle;
    // lower values pull it towards a star, higher ones towards a square.
    const float gam = (0.5f + (fin(c[2][0]) - 0.5f) * 0.8f) * 4.0f;
    // A whole number from 3 to 50. A fraction would leave a visible seam where atan2 jumps between
    // pi and -pi.
    const float rays = (float)((int)((0.01f + frac(c[3][0])) * 47.0f) + 3);
    const float k = fin(c[4][0]);
    const float Lx = fin(c[5][0]) * w, Ly = fin(c[5][1]) * h;
    const float n0 = fin(c[6][2]) + 0.001f, n1 = fin(c[6][3]) + 0.001f, n2 = fin(c[6][4]) + 0.001f;
    const float nl = std::sqrt(n0 * n0 + n1 * n1 + n2 * n2);
    const float n[3] = {n0 / nl, n1 / nl, n2 / nl};
    const El* els = flare ? flareEls : glowEls;
    const int count = flare ? 20 : 2;
    Image out(src.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float add[3] = {0, 0, 0};
            for (int j = 0; j < count; ++j) {
                const El& e = els[j];
                const float cx = Lx + e.t * (0.5f * w - Lx), cy = Ly + e.t * (0.5f * h - Ly);
                const float R = 0.5f * (float)std::min(w, h) * e.f * 2.0f * z;
                const float Rg = std::pow(R, gam), inv = Rg > 0 ? 1.0f / Rg : 1.0f;
                // In the flare, type 4 is a ring and starts only at 85 percent of the radius.
                const float inner = flare && e.type == 4 ? std::pow(0.85f * R, gam) : 0.0f;
                const float dx = cx - x, dy = cy - y;
                const float H = std::pow(std::fabs(dx), gam) + std::pow(std::fabs(dy), gam);
                // Both sides are already raised to gam, so no root is needed to test whether the
                // pixel lies inside. A zero radius covers nothing.
                if (!(Rg > H) || (flare && !(H > inner)))
                    continue;
                const float v = 1.0f - std::sqrt(H * inv);
                const float G = ((k * std::sin(std::atan2(dy, dx) * rays) * 0.5f + 0.5f) * e.rho + (1.0f - e.rho)) * v;
                const float I = 1.0f - G;
                // Profiles over the distance: types 2 and 5 fall off from a bright centre, types 1
                // and 3 peak near the rim at 0.9, and type 4 is a thin line that rises from 0.9 to
                // 1 at 0.95 and returns to 0 at the edge.
                float hv = 0.0f;
                if (e.type == 1)
                    hv = I < 0.9f ? I / 0.9f : 1.0f - 10.0f * (I - 0.9f);
                else if (e.type == 2)
                    hv = G * G;
                else if (e.type == 3) {
                    const float q = 1.0f - std::sqrt(std::sqrt(G * G * G));
                    hv = q < 0.9f ? q / 0.9f : 1.0f - 10.0f * (q - 0.9f);
                } else if (e.type == 4) {
                    hv = I < 0.9f ? 0.0f : (I < 0.95f ? 20.0f * (I - 0.9f) : 1.0f - 20.0f * (I - 0.95f));
                } else if (e.type == 5) {
                    hv = (G * G) * (G * G);
                }
                const float wd[3] = {e.wr, e.wg, e.wb};
                for (int ch = 0; ch < 3; ++ch)
                    add[ch] += wd[ch] * (intensity * n[ch]) * hv;
            }
            const size_t i = ((size_t)y * w + x) * 3;
            for (int ch = 0; ch < 3; ++ch)
                out[i + ch] = q16((float)src[i + ch] * U + add[ch]);
        }
    const int mode = (int)fin(c[7][0]);
    const float op = fin(c[7][1]) * 0.01f;
    if (!(mode > 0 || op < 1.0f || p.geometry_needed))
        return out;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = ((size_t)y * w + x) * 3;
            const MP_float3 S = fxtest::load(&src[i]);
            const float o = p.geometry_needed ? MP_calcGeometryMethodOpacity(x, y, w, h, 8, &p) : 1.0f;
            if (!(o > 0.0f)) {
                fxtest::store3(&out[i], S);
                continue;
            }
            // Reads and writes the same pixel of out, and no other, so the blend can run in place.
            MP_float3 r = MP_calcLayerMethodOpacity(mode, S, fxtest::load(&out[i]), op);
            if (o < 1.0f)
                r = MP_calcGeometryMethodBlend(S, r, o);
            fxtest::store3(&out[i], r);
        }
    return out;
}

}  // namespace

Image lensGlow(const Image& src, int w, int h, const MP_Params& p) { return lens(src, w, h, p, false); }
Image lensFlare(const Image& src, int w, int h, const MP_Params& p) { return lens(src, w, h, p, true); }

// Lights a ring segment around a centre below the chosen point, with the colour taken from the
// position across the band.
Image rainbow(const Image& src, int w, int h, const MP_Params& p)
{
    static const int T[3][23] = {
        {0, 135, 125, 69, 18, 8, 4, 5, 9, 27, 70, 135, 196, 235, 250, 253, 254, 254, 253, 253, 250, 176, 0},
        {0, 2, 6, 21, 57, 118, 183, 229, 248, 253, 254, 254, 252, 247, 234, 209, 172, 126, 83, 49, 26, 12, 0},
        {0, 127, 182, 228, 244, 249, 238, 203, 143, 78, 31, 10, 5, 4, 4, 4, 5, 11, 19, 25, 21, 12, 0},
    };
    const auto& c = p.p;
    const float pi = 3.14159265f;
    // W and 2 - W are the inner and outer edge relative to the radius. Slider 0.4 gives 0.894 and
    // 1.106, a band centred on D * Q.
    const float I = fin(c[0][0]), Q = fin(c[1][0]), W = 1.0f - (0.01f + 0.24f * fin(c[2][0]));
    const float a0 = 0.4f * fin(c[3][0]), a1 = 1.0f - (0.5f - (0.4f * fin(c[4][0]) + 0.1f));
    const float D = (float)std::max(w, h), cx = fin(c[5][0]) * w, cy = (fin(c[5][1]) + 0.3f) * h;
    const float R0 = D * Q * W, R1 = D * Q * (2.0f - W);
    auto light = [&](size_t i, float add[3]) {
        add[0] = add[1] = add[2] = 0.0f;
        const float dx = cx - (float)(i % w), dy = cy - (float)(i / w);
        const float m = dx * dx + dy * dy;
        if (!(R0 * R0 < m && m < R1 * R1))
            return;
        // Angle in units of pi, measured upwards: 0 is to the left of the centre and 1 to the
        // right, since dx is the centre minus the column. With a0 at 0 or more, pixels below the
        // centre are excluded.
        const float a = std::atan2(dy, dx) / pi;
        if (!(a0 <= a && a <= a1))
            return;
        // Position across the band, 0 at the inner and 1 at the outer edge. The wobbling exponent
        // below moves the colours slightly along the arc but leaves 0, 0.5 and 1 in place.
        const float r = (std::sqrt(m / (R1 * R1 > 0 ? R1 * R1 : 1.0f)) * (2.0f - W) - W) /
                        (2.0f - 2.0f * W > 0 ? 2.0f - 2.0f * W : 1.0f);
        const float ep = (std::sin(6.35f * pi * a) + std::cos(5.39f * pi * a)) * 0.03f + 1.0f;
        const float u = r > 0.5f ? 0.5f + 0.5f * std::pow(2.0f * (r - 0.5f), ep)
                                 : 0.5f - 0.5f * std::pow(2.0f * (0.5f - r), ep);
        const float v = 22.0f * u;
        // There are 23 samples per channel and 22 gaps, so limiting k to 21 keeps k + 1 inside the
        // table.
        const int k = std::max(0, std::min(21, (int)v));
        const float phi = v - (float)k;
        // Brightness peaks at the middle of the band, v = 11. Going through lvl also turns a tiny
        // negative value at the rim into 0, where pow would return NaN.
        float e = std::pow((float)lvl((1.0f - std::fabs(v - 11.0f) * 0.0909091f) * 65535.0f) * U, 0.85f);
        // Both ends of the arc fade over a tenth of the half circle.
        if (a < a0 + 0.1f)
            e *= std::pow(10.0f * (a - a0), 0.75f);
        if (a > a1 - 0.1f)
            e *= std::pow(1.0f - 10.0f * (a - (a1 - 0.1f)), 0.75f);
        const float A = ((std::cos(5.73f * pi * a) + std::sin(7.31f * pi * a)) * 0.5f * 0.29f + 0.3f) * e;
        for (int ch = 0; ch < 3; ++ch) {
            const float col = (float)T[ch][k] / 256.0f * (1.0f - phi) + (float)T[ch][k + 1] / 256.0f * phi;
            add[ch] = (col * (1.0f - A) + 0.5f * A) * e * I;
        }
    };
    return fxtest::reference(
        src, w, h, p, 6, 7,
        [&](MP_float3 c0, size_t i) {
            float add[3];
            light(i, add);
            return MP_float3{std::min(1.0f, c0.x + add[0]), std::min(1.0f, c0.y + add[1]), std::min(1.0f, c0.z + add[2])};
        },
        [&](const uint16_t* in, uint16_t* o, size_t i) {
            float add[3];
            light(i, add);
            for (int ch = 0; ch < 3; ++ch)
                o[ch] = q16((float)in[ch] * U + add[ch]);
        });
}

}  // namespace lightref

// ---- moon, stars and polar light -----------------------------------------------------------------------

namespace lightref {

// Paints a lit, textured disc and its halo on a black layer and adds that to the picture. Texture
// slot 1 has to be filled beforehand.
Image moon(const Image& src, int w, int h, const MP_Params& p)
{
    const auto& c = p.p;
    const unsigned char* tex = static_cast<const unsigned char*>(MP_UI_GetTexturePointer(1));
    const int tw = MP_UI_GetTextureSizeX(1), th = MP_UI_GetTextureSizeY(1);
    const float R = 1.0f + 0.5f * frac(c[0][0]) * (float)std::min(w, h);
    const float ph = fin(c[1][0]), theta = 2.0f * 3.14159265f * ph;
    // Light direction for the phase. At ph = 0.5 it is (0, 0, -2), S is negative on the whole disc
    // and the moon is full; at ph = 0 it is (0, 0, 2), nothing passes the S < 0 test and nothing
    // is drawn.
    const float L[3] = {2.0f * std::sin(theta), -0.4f * std::sin(theta), 2.0f * std::cos(theta)};
    const float L2 = 4.0f * std::sin(theta) * std::sin(theta) + 0.16f * std::sin(theta) * std::sin(theta) +
                     4.0f * std::cos(theta) * std::cos(theta);
    const float f = 2.0f * fin(c[3][0]);
    float col[3];
    // Colour in two stretches: from white to (255, 240, 96) for the first half of the slider, then
    // on to (255, 96, 32).
    if (f < 1.0f) {
        col[0] = 1.0f, col[1] = (240.0f * f + 255.0f * (1.0f - f)) / 255.0f, col[2] = (96.0f * f + 255.0f * (1.0f - f)) / 255.0f;
    } else {
        const float hh = f - 1.0f;
        col[0] = 1.0f, col[1] = (240.0f * (1.0f - hh) + 96.0f * hh) / 255.0f, col[2] = (96.0f * (1.0f - hh) + 32.0f * hh) / 255.0f;
    }
    const float glow = frac(c[4][0]), Rg = (6.0f * glow + 1.0f) * R;
    // Halo strength follows the phase: 1.5 at full moon and 0 at both ends of the slider.
    const float wp = (1.0f - 2.0f * std::fabs(ph - 0.5f)) * 1.5f;
    const int cx = (int)(fin(c[5][0]) * w), cy = (int)(fin(c[5][1]) * h);
    const bool pano = MP_UI_GetPanoramaMode() != 0;
    Image layer(src.size(), 0);
    auto draw = [&](float Rr, bool halo) {
        const int M = (int)(1.0f + Rr), E = (int)(Rr + 1.0f);
        for (int i = -M; i < M; ++i) {
            const int y = cy + i;
            if (y < 0 || y >= h)
                continue;
            for (int k = -E; k < E; ++k) {
                int x = cx + k;
                if (x < 0 || x >= w) {
                    if (!pano)
                        continue;
                    x = ((x % w) + w) % w;
                }
                const float rho = std::sqrt((float)i * i + (float)k * k) / Rr;
                if (!(rho < 1.0f))
                    continue;
                const float z = std::sqrt(1.0f - rho), nx = (float)k / Rr, ny = (float)i / Rr;
                const float S = L[0] * nx + L[1] * ny + L[2] * z;
                if (!(S < 0.0f))
                    continue;
                const float shade = -S / std::sqrt((nx * nx + ny * ny + z * z) * L2) * z * 0.99f + 0.01f;
                uint16_t* px = &layer[((size_t)y * w + x) * 3];
                // The disc overwrites the layer while the halo adds to it, so the disc must be
                // drawn first.
                if (!halo) {
                    const MP_float3 t = MP_tex2D8intBilinear(tw, th, tex, (float)tw * (0.5f + 0.5f * (float)k / (float)E),
                                                             (float)th * (0.5f + 0.5f * (float)i / (float)E));
                    const float tt[3] = {t.x, t.y, t.z};
                    for (int ch = 0; ch < 3; ++ch)
                        px[ch] = (uint16_t)std::max(0, std::min(65535, (int)(65535.0f * col[ch] * tt[ch] * shade)));
                } else {
                    const float K = (1.0f - rho) * wp * shade;
                    for (int ch = 0; ch < 3; ++ch)
                        px[ch] = (uint16_t)std::max(
                            0, std::min(65535, (int)px[ch] + (int)(65535.0f * col[ch] * (3.0f * glow) * 0.25f * K)));
                }
            }
        }
    };
    draw(R, false);
    draw(Rg, true);
    const float I = fin(c[2][0]);
    const int ci = (int)(16384.0f * I);
    return fxtest::reference(
        src, w, h, p, 6, 7,
        [&](MP_float3 c0, size_t i) {
            const float X[3] = {c0.x, c0.y, c0.z};
            float e[3];
            for (int k = 0; k < 3; ++k)
                e[k] = std::min(1.0f, ((float)layer[i * 3 + k] * U + X[k]) * I + X[k] * (1.0f - I));
            return MP_float3{e[0], e[1], e[2]};
        },
        [&](const uint16_t* in, uint16_t* o, size_t i) {
            for (int k = 0; k < 3; ++k) {
                // Integer form of in + I * layer with 14-bit weights. 1073741823 is the largest
                // sum that still shifts down to 65535, so anything above saturates.
                const long long v = (long long)(16384 - ci) * in[k] + (long long)ci * ((long long)in[k] + layer[i * 3 + k]);
                o[k] = v > 1073741823 ? 65535 : (uint16_t)std::max(0LL, v >> 14);
            }
        });
}

// Scatters soft discs over a black sheet and lets them show where the source resembles the sky
// colour, is dark and lies above the horizon.
Image stars(const Image& src, int w, int h, const MP_Params& p)
{
    const auto& c = p.p;
    Image img(src.size(), 0);
    MP_UI_SetRandomSeed(0x12345678);
    const float dens = frac(c[0][0]);
    for (int j = 0; (float)j < 10000.0f * dens * dens; ++j) {
        // Seven draws per star, made in one go. r[4] is not read, but its draw still counts in the
        // sequence, so dropping it would move all later stars.
        int r[7];
        for (int& x : r)
            x = MP_rand();
        // A draw of 32767 puts x at w, one past the last column; the modulo further down wraps it
        // to column 0.
        const int x = (int)((float)(r[0] & 0x7FFF) / 32767.0f * w), y = (int)((float)(r[1] & 0x7FFF) / 32767.0f * h);
        const float ox = (float)(r[2] & 0x7FFF) / 32767.0f, oy = (float)(r[3] & 0x7FFF) / 32767.0f;
        const float D = (float)(r[5] & 0x3FFF) / 16384.0f * (40.0f * frac(c[1][0]) * p.previewscalingfactor) + 0.001f;
        const float t = (float)(r[6] & 0x3FFF) / 16383.0f * 2.0f;
        // Star colour runs from a bluish tone (t = 0) through white (t = 1) to a reddish one (t =
        // 2), with F as the share of white.
        const float F = t < 1.0f ? t : 2.0f - t, rw = t < 1.0f ? 0.2f : 0.5f, bw = t < 1.0f ? 0.5f : 0.2f;
        const float col[3] = {std::min(65535.0f, (rw * (1.0f - F) + F) * 131070.0f),
                              std::min(65535.0f, (0.3f * (1.0f - F) + F) * 131070.0f),
                              std::min(65535.0f, (bw * (1.0f - F) + F) * 131070.0f)};
        const int e = (int)(D + 1.0f);
        for (int dy = -e; dy < e; ++dy)
            for (int dx = -e; dx < e; ++dx) {
                const float d2 = ((float)dx + ox) * ((float)dx + ox) + ((float)dy + oy) * ((float)dy + oy);
                if (!(d2 < D * D))
                    continue;
                const float tt = 1.0f - std::sqrt(d2) / D;
                const float u = tt * tt * tt;
                const int px = (((x + dx) % w) + w) % w, py = (((y + dy) % h) + h) % h;
                for (int ch = 0; ch < 3; ++ch) {
                    uint16_t& o = img[((size_t)py * w + px) * 3 + ch];
                    // Overlapping stars take the brighter value instead of the sum, so the order
                    // in which they are drawn does not matter.
                    o = (uint16_t)std::max((int)o, std::min(65535, (int)(col[ch] * u)));
                }
            }
    }
    const float k = 1.0f + 46.0f * fin(c[2][0]);
    const float hy = (float)h * fin(c[3][1]);
    const MP_float3 sky = MP_normalize(MP_float3{fin(c[4][2]) + 0.001f, fin(c[4][3]) + 0.001f, fin(c[4][4]) + 0.001f});
    auto mix = [&](MP_float3 cc, size_t i) {
        const float n0 = cc.x + 0.001f, n1 = cc.y + 0.001f, n2 = cc.z + 0.001f;
        const float len = std::sqrt(n0 * n0 + n1 * n1 + n2 * n2);
        // Likeness of the pixel's colour direction to the sky colour, 1 when they agree. The power
        // k, from 1 to 47, makes the selection stricter.
        const float match =
            1.0f - (std::fabs(sky.x - n0 / len) + std::fabs(sky.y - n1 / len) + std::fabs(sky.z - n2 / len)) * 0.33333f;
        const float T = std::pow((float)lvl(match * 65535.0f) * U, k);
        const float y = (float)(i / w);
        // Full at the top row and falling evenly to 0 at the horizon hy. The test also avoids a
        // division when hy is 0.
        const float m = hy > y ? (hy - y) / hy * T : 0.0f;
        const float l = p.lumr * cc.x + p.lumg * cc.y + p.lumb * cc.z;
        const float kk = (1.0f - l * l) * m;
        return MP_float3{cc.x * (1.0f - kk) + (float)img[i * 3] * U * kk, cc.y * (1.0f - kk) + (float)img[i * 3 + 1] * U * kk,
                         cc.z * (1.0f - kk) + (float)img[i * 3 + 2] * U * kk};
    };
    return fxtest::reference(src, w, h, p, 5, 6, mix, [&](const uint16_t* in, uint16_t* o, size_t i) {
        const MP_float3 e = mix(fxtest::load(in), i);
        o[0] = q16(e.x), o[1] = q16(e.y), o[2] = q16(e.z);
    });
}

// Walks along a wavering line and places a vertical ray on each new position, adding light
// directly to a copy of the source.
Image polarLight(const Image& src, int w, int h, const MP_Params& p0)
{
    MP_Params p = p0;
    EXPECT_EQ(MP_calcPrepareGeometry(w, h, 7, &p), 0);
    const auto& c = p.p;
    const float X1 = fin(c[4][0]) * w, Y1 = fin(c[4][1]) * h, dx = fin(c[4][2]) * w - X1, dy = fin(c[4][3]) * h - Y1;
    // Ten samples per pixel of length, so the wavering curve leaves few gaps, and at least one for
    // a line without length.
    const float C = std::max(1.0f, 10.0f * std::sqrt(dx * dx + dy * dy));
    MP_UI_SetRandomSeed(0x12345678);
    for (int i = 0; (float)i < 100.0f * frac(c[3][0]); ++i) {
        const int lo = MP_rand(), hi = MP_rand();
        MP_UI_SetRandomSeed((hi & 0xFFFF) * 32768 + (lo & 0xFFFF));
    }
    const float bases[9] = {2.97f, 5.77f, 1.79f, 7.53f, 5.34f, 13.97f, 37.33f, 3.75f, 11.11f};
    float f[9];
    for (int i = 0; i < 9; ++i)
        f[i] = (1.0f + (float)(MP_rand() & 0x7FFF) / 26384.0f) * bases[i];
    const float phi = 0.7f * fin(c[2][0]), S = 25.0f * fin(c[0][0]), hs = frac(c[1][0]);
    const float col[3] = {fin(c[5][2]), fin(c[5][3]), fin(c[5][4])};
    static const int prof[13] = {1, 7, 18, 35, 56, 81, 102, 119, 134, 145, 152, 112, 1};
    Image img = src;
    // Start value that the first sample passes in either direction. Samples that do not advance
    // are skipped, so where the curve turns back no column is lit twice over.
    float prev = dx > 0 ? -1e9f : (dx < 0 ? 1e9f : 0.0f);
    for (int n = 0; (float)n < C; ++n) {
        const float t = (float)n / C, th = 3.14159265f * t * phi;
        const float xf = X1 + dx * t + 0.05f * dx * std::sin(th * f[0]) + 0.03f * dx * std::sin(th * f[1]);
        if ((dx > 0 && !(xf > prev)) || (dx < 0 && !(xf < prev)))
            continue;
        const int ix = (int)xf;
        // A ray is split over ix and ix + 1, so both columns have to lie inside the picture.
        if (ix < 1 || ix > w - 2)
            continue;
        const float r = std::fabs(C / 2.0f - (float)n) / (C / 2.0f);
        const float I = (1.0f - r * r) * (0.4f + 0.15f * std::sin(th * f[4]) + 0.1f * std::sin(th * f[5]) +
                                          0.05f * std::sin(th * f[6]));
        // A ray too faint to see is skipped but still counts as progress along the curve.
        if (!(I * S > 0.05f)) {
            prev = xf;
            continue;
        }
        const int yb = (int)(Y1 + dy * t);
        // Rays get shorter towards the bottom of the picture, down to a fifth of the height at the
        // last row. H is then raised to at least 1, because q divides by it.
        int H = (int)(hs * h * (0.7f + 0.1f * std::sin(th * f[2]) + 0.05f * std::sin(th * f[3])) * (1.0f - 0.8f * (float)yb / h));
        int half = 0;
        if (H <= 0)
            H = 1;
        else
            half = H >> 1;
        const int top = yb + (int)(0.5f * phi * dy * (0.05f * std::sin(th * f[7]) + 0.03f * std::sin(th * f[8]))) - half;
        const float fr = xf - (float)ix;
        for (int j = 0; j < H; ++j) {
            const int y = top + j;
            if (y < 0 || y >= h)
                continue;
            // q stays below 12, so k + 1 is at most 12, the last profile entry. a is the position
            // between two entries in 256ths.
            const float q = (float)j * 12.0f / (float)H;
            const int k = (int)q, a = (int)((q - (float)k) * 256.0f);
            const long long g = (long long)(256 - a) * prof[k] + (long long)a * prof[k + 1];
            for (int ch = 0; ch < 3; ++ch) {
                // A and g each carry a factor of 256, which the shift by 16 removes together. fr
                // shares the light between the two columns, so a ray can sit between pixels.
                const float A = col[ch] * S * I * 256.0f;
                uint16_t& l = img[((size_t)y * w + ix) * 3 + ch];
                uint16_t& rr = img[((size_t)y * w + ix + 1) * 3 + ch];
                l = (uint16_t)std::min(65535LL, (long long)l + (((long long)(int)(A * (1.0f - fr)) * g) >> 16));
                rr = (uint16_t)std::min(65535LL, (long long)rr + (((long long)(int)(A * fr) * g) >> 16));
            }
        }
        prev = xf;
    }
    const int mode = (int)fin(c[6][0]);
    const float op = fin(c[6][1]) * 0.01f;
    if (!(mode > 0 || op < 1.0f || p.geometry_needed))
        return img;
    Image out(src.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = ((size_t)y * w + x) * 3;
            const MP_float3 s0 = fxtest::load(&src[i]);
            const float g = p.geometry_needed ? MP_calcGeometryMethodOpacity(x, y, w, h, 7, &p) : 1.0f;
            if (!(g > 0.0f)) {
                fxtest::store3(&out[i], s0);
                continue;
            }
            fxtest::store3(&out[i], MP_calcGeometryMethodBlend(
                                        s0, MP_calcLayerMethodOpacity(mode, s0, fxtest::load(&img[i]), op), g));
        }
    return out;
}

}  // namespace lightref

// ---- defaults ------------------------------------------------------------------------------------------

#include "EngineFixture.h"
#include "core/MP_catalogue.h"

namespace lightref {

// Settings per kernel: name, driver, slider rows, and the row that holds a curve, or -1 for none.
// A curve row is left empty here and filled by lightParams. The list is static, so references to
// it remain valid.
const std::vector<LightDefault>& lightDefaults()
{
    static const std::vector<LightDefault> d = {
        {"MP_calcPixelKirlian", MP_calcPixelKirlian,
         {{0.40f}, {0.50f}, {0.35f}, {1.0f}, {1.0f}, {0.50f}, {0.0f}, {0, 0, 1, 1, 1}, {0, 100}, {}}, -1},
        {"MP_calcPixelSoftKirlian", MP_calcPixelSoftKirlian, {{0.40f}, {0.495f}, {0.25f}, {0, 100}}, -1},
        {"MP_calcPixelFluidKirlian", MP_calcPixelFluidKirlian, {{0.35f}, {0.748f}, {0.95f}, {0, 100}}, -1},
        {"MP_calcPixelSmoke", MP_calcPixelSmoke,
         {{0.25f}, {0.5f}, {0.75f}, {0.5f}, {0.40f}, {0.70f}, {0.0f}, {0, 0, 0.1f, 0.1f, 0.1f}, {0, 100}, {}}, -1},
        {"MP_calcPixelFire", MP_calcPixelFire,
         {{0.25f}, {0.5f}, {0.40f}, {0.5f}, {0.5f}, {0.5f}, {0.0f}, {0, 0, 0.7f, 0.22f, 0.05f}, {0, 100}, {}}, -1},
        {"MP_calcPixelFlash", MP_calcPixelFlash,
         {{0.25f}, {0.75f}, {0.20f}, {0.5f}, {0.5f}, {0.0f}, {0.5f, 0.10f, 0.5f, 0.80f}, {0, 0, 0.31f, 0.31f, 0.35f},
          {0, 100}, {}}, -1},
        {"MP_calcPixelRain", MP_calcPixelRain, {{0.495f}, {0.40f}, {0.39f}, {0.50f}, {0, 100}}, -1},
        {"MP_calcPixelHatching", MP_calcPixelHatching, {{0.495f}, {0.70f}, {0.28f}, {0.50f}, {0, 100}}, -1},
        {"MP_calcPixelImageBloom", MP_calcPixelImageBloom, {{0.5f}, {0.5f}, {0.387097f}, {}, {0, 100}}, 3},
        {"MP_calcPixelNeonLight", MP_calcPixelNeonLight, {{0.5f}, {0.5f}, {0.1f}, {0, 0, 1.0f, 0.2f, 0.2f}, {0, 100}}, -1},
        {"MP_calcPixelGaussAura", MP_calcPixelGaussAura, {{0.2f}, {0.5f}, {0.0f}, {0, 100}}, -1},
        {"MP_calcPixelSoftRGBContrast", MP_calcPixelSoftRGBContrast, {{0.5f}, {0.5f}, {}, {0, 100}}, 2},
        {"MP_calcPixelLightPaint", MP_calcPixelLightPaint, {{0.75f}, {0.25f}, {0.5f}, {0.223f}, {0.0f}, {0, 100}}, -1},
        {"MP_calcPixelLensGlow", MP_calcPixelLensGlow,
         {{0.6f}, {0.5f}, {0.5f}, {0.2f}, {0.3f}, {0.5f, 0.5f}, {0, 0, 0.9f, 0.9f, 0.7f}, {0, 100}}, -1},
        {"MP_calcPixelLensFlare", MP_calcPixelLensFlare,
         {{0.6f}, {0.5f}, {0.5f}, {0.15f}, {0.2f}, {0.75f, 0.35f}, {0, 0, 1, 1, 1}, {0, 100}}, -1},
        {"MP_calcPixelRegenbogen", MP_calcPixelRegenbogen,
         {{0.5f}, {0.5f}, {0.4f}, {0.1f}, {0.9f}, {0.5f, 0.5f}, {0, 100}}, -1},
        {"MP_calcPixelMoon", MP_calcPixelMoon, {{0.20f}, {0.50f}, {0.80f}, {0.25f}, {0.20f}, {0.5f, 0.20f}, {0, 100}}, -1},
        {"MP_calcPixelStars", MP_calcPixelStars,
         {{0.15f}, {0.35f}, {0.50f}, {0.5f, 0.5f}, {0, 0, 0.2f, 0.3f, 0.5f}, {0, 100}}, -1},
        {"MP_calcPixelPolarLight", MP_calcPixelPolarLight,
         {{0.5f}, {0.25f}, {0.7f}, {0.3f}, {0.1f, 0.15f, 0.9f, 0.35f}, {0, 0, 0.55f, 0.98f, 0.69f}, {0, 100}}, -1},
    };
    return d;
}

MP_Params lightParams(const LightDefault& d, int w, int h, float psf)
{
    MP_Params p = fixtures::neutralParams(w, h);
    p.previewscalingfactor = psf;
    // Only five values per row are copied. A curve needs twelve, so its row is written afterwards,
    // as six points at x = 0, 0.2 up to 1 with y = 1.
    for (int r = 0; r < 10; ++r)
        for (int k = 0; k < 5; ++k)
            p.p[r][k] = d.p[r][k];
    if (d.spline >= 0)
        for (int i = 0; i < 6; ++i)
            p.p[d.spline][2 * i] = 0.2f * (float)i, p.p[d.spline][2 * i + 1] = 1.0f;
    // Comes last because the kernel size is asked for with the finished block, sliders and preview
    // scale included. Changing these later calls for a new table.
    MP_setKernelSuperquadricTable(std::max(1, (int)((float)MP_UI_getKernelSize(d.kernel, &p) * p.unit_kernel_multiplier)), &p);
    return p;
}

// Fills slot 1 with a small test texture for moon. The patches are 7 by 5 pixels, the channels
// differ, and blue varies along the diagonal, so a shifted, mirrored or channel-swapped lookup
// changes the result. If there is no buffer, nothing is written.
void moonTexture(int tw, int th)
{
    MP_UI_AllocTextureData(1, tw, th, 3, 0);
    unsigned char* t = static_cast<unsigned char*>(MP_UI_GetTexturePointer(1));
    if (!t)
        return;
    for (int y = 0; y < th; ++y)
        for (int x = 0; x < tw; ++x) {
            const int sea = ((x / 7) * 3 + (y / 5) * 5) % 4 == 0 ? 60 : 0;
            unsigned char* px = t + ((size_t)y * tw + x) * 3;
            px[0] = (unsigned char)(220 - sea);
            px[1] = (unsigned char)(215 - sea);
            px[2] = (unsigned char)(200 - sea + (x + y) % 9);
        }
}

}  // namespace lightref
