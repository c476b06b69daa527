// Colour-cloud, banding, flatten, detail-restore and colour denoise against
// plain references built on the brute-force neighbourhood statement: every
// blend setting, panorama on and off, strengths at both ends, a loop step
// that empties the top row's window, 1/2/8 bands, apart and in place; the
// colour denoise's radius rule and progress cadence, one-colour pictures,
// PSNR, allocation failure and cancel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "DenoiseFixture.h"
#include "EffectFixture.h"
#include "NeighbourReference.h"
#include "core/MP_calccl.h"
#include "effects/denoise/MP_denoise_drivers.h"
#include "core/MP_math.h"
#include "effects/denoise/MP_denoise.h"
#include "tonemap/MP_calc_tm.h"

namespace {

using dntest::Image;
constexpr float k = fxtest::kUnit;

class CloudDenoise : public DenoiseTest {};

// Clouds and Banding share one reference. Recover stands apart: it reads its destination as a
// second input picture.
enum class Kind { Clouds, Banding, Flatten, Recover, Color };

// Integer luminance with weights cut to 14 bits. Weights of 0.3, 0.59 and 0.11 become 4915, 9666
// and 1802, one short of 16384, so white comes out as 65531 rather than 65535.
std::vector<int> lum14(const Image& src, const MP_Params& p)
{
    const int32_t lr = (int32_t)(p.lumr * 16384.0f), lg = (int32_t)(p.lumg * 16384.0f),
                  lb = (int32_t)(p.lumb * 16384.0f);
    std::vector<int> L(src.size() / 3);
    for (size_t i = 0; i < L.size(); ++i)
        L[i] = (src[i * 3] * lr + src[i * 3 + 1] * lg + src[i * 3 + 2] * lb) >> 14;
    return L;
}

// C is the length in pixels that a slider value of 1 stands for: 500 for clouds and banding, 50
// for flatten and detail restore. Negative, zero and NaN products give 0, and large ones stop at
// 500.
int sliderRadius(float C, const MP_Params& p)
{
    const float rf = C * p.p[0][0] * p.previewscalingfactor * p.unit_kernel_multiplier;
    return rf > 0 ? std::min(500, (int)rf) : 0;
}

// Spatial weight from the shared table. The scale is chosen so that the window's corner reaches
// the last index; the bound catches a product rounded above it.
float spatial(int ky, int kx, float scale)
{
    return MP_exp_table[std::min(65535, (int)((float)(kx * kx + ky * ky) * scale))];
}

// Cuts the fraction and pins to 0..65535. NaN fails both comparisons and becomes 0, so the result
// can be used as a table index.
int sat(float x) { return x > 65535.0f ? 65535 : (x > 0.0f ? (int)x : 0); }

// Uses the full float weights, so it can differ by a few steps from lum14 for the same colour. The
// references pick one or the other on purpose of the branch they model, and swapping them changes
// the expected picture.
float floatLum(const MP_Params& p, float r, float g, float b) { return p.lumr * r + p.lumg * g + p.lumb * b; }

// ---- colour clouds and banding ------------------------------------------------------------------

Image cloudRef(const Image& src, int w, int h, const MP_Params& p, bool pano, bool clouds)
{
    // The radius is cut to a multiple of the step before the scale is worked out. Radius 2 at step
    // 3 gives 0, which selects the fixed scale and a window of radius 1.
    const int d0 = sliderRadius(500.0f, p);
    MP_Params q = p;
    const int s = std::max(1, MP_calcLoopstep(p.loopstep, d0, &q));
    const int dd = d0 - d0 % s;
    const float scale = dd <= 0 ? 32767.5f : 65535.0f / ((float)dd * ((float)dd + (float)dd));
    const int d = std::max(1, dd);
    const float S = std::clamp(p.p[1][0], 0.0f, 1.0f);
    // Share of the original pixel to keep, from the scaled mean contrast N. At strength 1 and a
    // quarter of the range, clouds keeps 0.0625 squared, about 0.004, and banding 0.25 to the
    // power 1.5, which is 0.125. Squaring after pow can round differently from one pow with twice
    // the exponent, which matters for an exact comparison.
    auto keep = [&](int N) {
        const float x = (float)N * k;
        if (clouds) {
            const float v = std::pow(x, 1.95f * S + 0.05f);
            return v * v;
        }
        return std::pow(x, 1.45f * S + 0.05f);
    };
    // Effect strength by luminance, built from the curve in row 2 and indexed with 0..65535. An
    // entry of 0 leaves the pixel alone, 1 applies the full effect.
    const std::vector<float> M = dntest::maskTable(p, 2);
    const std::vector<int> L = lum14(src, p);
    // W is the divisor for the colour sums and for D, the weighted luminance difference; it stays
    // 0 when the window holds no neighbour.
    struct Sums {
        float W = 0, R = 0, G = 0, B = 0, D = 0;
    };
    // The centre luminance is a parameter because the branches disagree on it: the float branch
    // derives it from the colour it is handed, the integer branch takes it from L. The neighbours
    // come from L in both.
    auto sums = [&](size_t i, int l0) {
        Sums a;
        for (const auto& n : nbtest::neighbours(p, w, h, d, s, pano, (int)(i % w), (int)(i / w))) {
            const int dl = std::abs(l0 - L[n.index]);
            // Equal luminance weighs 1 / 0.01 = 100 times the spatial weight, full contrast about
            // 0.99 times.
            const float g = spatial(n.ky, n.kx, scale) * (1.0f / ((float)dl * k + 0.0100000007f));
            a.W += g;
            a.R += (float)src[n.index * 3] * g;
            a.G += (float)src[n.index * 3 + 1] * g;
            a.B += (float)src[n.index * 3 + 2] * g;
            a.D += (float)dl * g;
        }
        return a;
    };
    return fxtest::reference(
        src, w, h, p, 3, 4,
        [&](MP_float3 C, size_t i) {
            const float Lf = floatLum(p, C.x, C.y, C.z);
            const int l0 = sat(65535.0f * Lf);
            const Sums a = sums(i, l0);
            if (!(a.W > 0))
                return C;
            const float qq = (1.0f / a.W) * k;
            const float A[3] = {a.R * qq, a.G * qq, a.B * qq}, c[3] = {C.x, C.y, C.z};
            // Mean contrast is raised 32 times before it saturates. A mean difference of 512 steps
            // becomes 16384, a quarter of the range; from about 2048 steps on, the pixel is kept
            // whole.
            const float O = keep(sat(a.D * qq * 32.0f * 65535.0f));
            float X[3], E[3];
            for (int m = 0; m < 3; ++m)
                X[m] = A[m] * (1.0f - O) + c[m] * O;
            const float Mk = M[l0];
            // Brings the smoothed colour back to the pixel's own luminance, so clouds removes
            // colour differences and not brightness. Banding leaves this ratio out and takes the
            // smoothed value as it is. The offset avoids a division by zero on black.
            const float ratio = Lf / (floatLum(p, X[0], X[1], X[2]) + 0.001f);
            for (int m = 0; m < 3; ++m)
                E[m] = clouds ? c[m] * (1.0f - Mk) + std::min(1.0f, X[m] * ratio) * Mk : c[m] * (1.0f - Mk) + X[m] * Mk;
            return MP_float3{E[0], E[1], E[2]};
        },
        [&](const uint16_t* in, uint16_t* out, size_t i) {
            const int l0 = L[i];
            const Sums a = sums(i, l0);
            if (!(a.W > 0)) {
                std::copy(in, in + 3, out);
                return;
            }
            const float inv = 1.0f / a.W;
            // D / W is already in 16-bit steps here, so the contrast needs only the factor 32 to
            // reach the same scale as in the float branch.
            const float O = keep(sat(a.D * inv * 32.0f)), Mk = M[l0];
            const float S3[3] = {a.R, a.G, a.B}, C[3] = {(float)in[0], (float)in[1], (float)in[2]};
            if (clouds) {
                const float am = (1.0f - O) * inv;
                float X[3];
                for (int m = 0; m < 3; ++m)
                    X[m] = S3[m] * am + O * C[m];
                // The 0.001 is added to a 16-bit luminance here and is next to nothing, while in
                // the float branch it equals about 65 steps. The mask is folded into the ratio, so
                // X must not be masked a second time.
                const float ratio = (float)l0 / (floatLum(p, X[0], X[1], X[2]) + 0.001f) * Mk;
                for (int m = 0; m < 3; ++m)
                    out[m] = (uint16_t)sat(C[m] * (1.0f - Mk) + X[m] * ratio);
            } else {
                // Smoothing and masking in a single sum: with mask 1 and O 0.25 the result is a
                // quarter of the pixel plus three quarters of the window mean.
                for (int m = 0; m < 3; ++m)
                    out[m] = (uint16_t)sat(C[m] * (1.0f - Mk + Mk * O) + S3[m] * ((1.0f - O) * Mk * inv));
            }
        });
}

// ---- flatten --------------------------------------------------------------------------------------

Image flattenRef(const Image& src, int w, int h, const MP_Params& p, bool pano)
{
    // The flatten window is a plain mean without distance weights, so only the radius is needed
    // and no table scale.
    const int d0 = sliderRadius(50.0f, p);
    MP_Params q = p;
    const int s = std::max(1, MP_calcLoopstep(p.loopstep, d0, &q));
    const int d = std::max(1, d0 - d0 % s);
    const float S = std::clamp(p.p[1][0], 0.0f, 1.0f);
    const std::vector<float> M = dntest::maskTable(p, 2);
    const std::vector<int> L = lum14(src, p);
    // false: empty window
    auto means = [&](size_t i, int l0, float& F, float& G) {
        // Whole-number sums carry no rounding and do not depend on the neighbour order. The
        // largest window in the table, 21 by 21 samples of up to 65535, adds up to about 2.9e7.
        long m = 0, U = 0, V = 0;
        for (const auto& n : nbtest::neighbours(p, w, h, d, s, pano, (int)(i % w), (int)(i / w))) {
            ++m;
            U += L[n.index];
            V += std::abs(l0 - L[n.index]);
        }
        if (m == 0)
            return false;
        const float qq = k / (float)m;
        // 1048560 is 16 * 65535, so a mean difference of 4096 steps or more saturates and G
        // becomes 1. A difference of 1024 gives 0.25, and at strength 1 G is 0.25 to the power 1.5
        // = 0.125.
        G = std::pow((float)sat((float)V * qq * 1048560.0f) * k, 1.49f * S + 0.01f);
        F = (float)U * qq;
        return true;
    };
    return fxtest::reference(
        src, w, h, p, 3, 4,
        [&](MP_float3 C, size_t i) {
            const float Lf = floatLum(p, C.x, C.y, C.z);
            const int l0 = sat(65535.0f * Lf);
            float F, G;
            if (!means(i, l0, F, G))
                return C;
            const float Mk = M[l0];
            // One gain for all three channels keeps their ratios, up to the cap at 1. It pulls the
            // luminance towards the window mean where contrast is low: mean 0.4, own luminance
            // 0.5, G 0 and mask 1 give 0.4 / 0.501, about 0.8. With G 1 or mask 0 the gain is 1.
            const float gain = (1.0f - Mk) + Mk * (F / (Lf + 0.001f) * (1.0f - G) + G);
            return MP_float3{std::min(1.0f, C.x * gain), std::min(1.0f, C.y * gain), std::min(1.0f, C.z * gain)};
        },
        [&](const uint16_t* in, uint16_t* out, size_t i) {
            const int l0 = L[i];
            float F, G;
            if (!means(i, l0, F, G)) {
                std::copy(in, in + 3, out);
                return;
            }
            const float Mk = M[l0];
            // The luminance is converted to unit range before the offset is added, so 0.001 weighs
            // as much here as in the float branch.
            const float gain = (1.0f - Mk) + Mk * (F / ((float)l0 * k + 0.001f) * (1.0f - G) + G);
            for (int m = 0; m < 3; ++m)
                out[m] = (uint16_t)sat((float)in[m] * gain);
        });
}

// ---- detail restore ---------------------------------------------------------------------------------

// earlier: the picture before the chain (the driver's source); current: the
// destination as the chain left it.
Image recoverRef(const Image& earlier, const Image& current, int w, int h, const MP_Params& p, bool pano)
{
    // The grid step is fixed at 4 and p.loopstep is not read. Slider 0.05 gives radius 2, which
    // drops to 0 and then to a window of radius 1; slider 0.1 gives 5, which drops to 4.
    const int d0 = sliderRadius(50.0f, p);
    const int dd = d0 - d0 % 4;
    const float scale = dd <= 0 ? 32767.5f : 65535.0f / ((float)dd * ((float)dd + (float)dd));
    const int d = std::max(1, dd);
    const float S = std::clamp(p.p[1][0], 0.0f, 1.0f);
    const std::vector<float> M = dntest::maskTable(p, 2);
    // Contrast is measured in the picture as the chain left it. The earlier picture adds only the
    // brightness of the same pixel, further down.
    const std::vector<int> L = lum14(current, p);
    auto restore = [&](size_t i, MP_float3 P, MP_float3& X) {
        const float E = floatLum(p, P.x, P.y, P.z);
        const int l0 = sat(65535.0f * E);
        float W = 0, D = 0;
        for (const auto& n : nbtest::neighbours(p, w, h, d, 4, pano, (int)(i % w), (int)(i / w))) {
            // No contrast term in the weight: the neighbours' colours are not averaged, the window
            // just tells how much detail surrounds the pixel.
            const float g = spatial(n.ky, n.kx, scale);
            W += g;
            D += (float)std::abs(l0 - L[n.index]) * g;
        }
        if (!(W > 0))
            return false;
        // A mean contrast of a quarter of the range already gives the full effect; flat areas get
        // next to none.
        const float t = std::clamp((1.0f / W) * k * D * 4.0f, 0.0f, 1.0f);
        const uint16_t* o = &earlier[i * 3];
        const float I = p.lumr * ((float)o[0] * k) + p.lumg * ((float)o[1] * k) + p.lumb * ((float)o[2] * k);
        // A black pixel has no luminance to divide by and takes the factor 1.
        const float J = E > 0 ? 1.0f / E : 1.0f;
        const float hh = S * t, Mk = M[l0];
        const float v[3] = {P.x, P.y, P.z};
        float r[3];
        for (int c = 0; c < 3; ++c) {
            // Moves v by the ratio of earlier to current luminance, with more weight on bright
            // channels: v 0.5, hh 1 and a ratio of 1.2 give 0.25 + 0.3 = 0.55. A ratio of 1 leaves
            // v as it is.
            const float nv = (1.0f - v[c] * hh) * v[c] + v[c] * I * J * (v[c] * hh);
            r[c] = v[c] * (1.0f - Mk) + std::min(1.0f, nv) * Mk;
        }
        X = MP_float3{r[0], r[1], r[2]};
        return true;
    };
    // The blend base is the current picture, not the earlier one, because the driver blends into
    // what its destination already holds.
    return fxtest::reference(
        current, w, h, p, 3, 4,
        [&](MP_float3 P, size_t i) {
            MP_float3 X;
            return restore(i, P, X) ? X : P;
        },
        [&](const uint16_t* in, uint16_t* out, size_t i) {
            const MP_float3 P = fxtest::load(in);
            MP_float3 X;
            if (!restore(i, P, X))
                X = P;
            // The capped value nv has no lower bound in restore, so both ends are pinned here
            // before the conversion to 16 bits.
            fxtest::store3(out, MP_float3{std::clamp(X.x, 0.0f, 1.0f), std::clamp(X.y, 0.0f, 1.0f),
                                          std::clamp(X.z, 0.0f, 1.0f)});
        });
}

// ---- colour denoise --------------------------------------------------------------------------------

Image colorRef(const Image& src, int w, int h, const MP_Params& p, bool pano)
{
    // Slider 1 gives 50 / 3 = 16.7, cut to 16. The slider is clamped first, so values above 1 do
    // not widen the window. p.loopstep plays no part in this kind.
    int r = (int)(50.0f * std::clamp(p.p[0][0], 0.0f, 1.0f) / 3.0f * p.previewscalingfactor *
                  p.unit_kernel_multiplier);
    r -= r % 4;
    int s = 4;
    float scale = 65535.0f / ((float)r * ((float)r + (float)r));
    // Radii below 4 end up at 0. The scale above is then a division by zero, so it is replaced
    // together with the radius and the step.
    if (r <= 0) {
        r = 1;
        s = 1;
        scale = 32767.5f;
    }
    const float S = std::clamp(p.p[1][0], 0.0f, 1.0f);
    const std::vector<float> M = dntest::maskTable(p, 2);
    const std::vector<int> L = lum14(src, p);
    struct Sums {
        float W = 0, S[3] = {0, 0, 0};
    };
    auto sums = [&](size_t i) {
        Sums a;
        const int H = L[i];
        for (const auto& n : nbtest::neighbours(p, w, h, r, s, pano, (int)(i % w), (int)(i / w))) {
            // One's-complement distance: -1 counts as 0 and -5 as 4, unlike the plain absolute
            // value used for clouds.
            const int dl = L[n.index] - H;
            const int m = dl >= 0 ? dl : -dl - 1;
            // The small offset makes this kind the most selective: equal luminance weighs 1000
            // times the spatial weight, full contrast about once.
            const float g = spatial(n.ky, n.kx, scale) * (1.0f / ((float)m * k + 0.001f));
            a.W += g;
            for (int c = 0; c < 3; ++c)
                a.S[c] += (float)src[n.index * 3 + c] * g;
        }
        return a;
    };
    return fxtest::reference(
        src, w, h, p, 3, 4,
        [&](MP_float3 C, size_t i) {
            const Sums a = sums(i);
            // The float branch also takes its luminance and mask index from the source picture
            // here, not from the colour C it is handed.
            const int H = L[i];
            if (!(a.W > 0))  // no grid column inside a narrow picture: the pixel stays
                return C;
            const float qq = k / a.W;
            const float A[3] = {a.S[0] * qq, a.S[1] * qq, a.S[2] * qq}, c[3] = {C.x, C.y, C.z};
            // Takes the colour from the neighbours and the brightness from the pixel: own
            // luminance 0.5 over a mean of 0.4 gives a gain of about 1.25, then scaled by the
            // strength.
            const float gain = ((float)H * k) / (floatLum(p, A[0], A[1], A[2]) + 0.001f) * S;
            float X[3];
            const float Mk = M[H];
            for (int m = 0; m < 3; ++m) {
                X[m] = std::min(1.0f, A[m] * gain + c[m] * (1.0f - S));
                // At mask 1 the mix would return X unchanged, so it is skipped.
                if (Mk < 1.0f)
                    X[m] = X[m] * Mk + c[m] * (1.0f - Mk);
            }
            return MP_float3{X[0], X[1], X[2]};
        },
        [&](const uint16_t* in, uint16_t* out, size_t i) {
            const Sums a = sums(i);
            const int H = L[i];
            if (!(a.W > 0)) {
                std::copy(in, in + 3, out);
                return;
            }
            const float inv = 1.0f / a.W;
            const float m3[3] = {a.S[0] * inv, a.S[1] * inv, a.S[2] * inv};
            const float Mk = M[H];
            // Strength and mask are folded into the two factors: at strength 0.7 and mask 0.5,
            // keep is 0.5 + 0.15 = 0.65 and the neighbours' part is scaled by 0.35.
            const float gain = (float)H / (floatLum(p, m3[0], m3[1], m3[2]) + 0.001f) * S * Mk;
            const float keep = (1.0f - Mk) + Mk * (1.0f - S);
            for (int m = 0; m < 3; ++m)
                out[m] = (uint16_t)sat((float)in[m] * keep + m3[m] * gain);
        });
}

// A new Kind needs a line here. Without one the function returns null and the test would call
// through it.
MP_KernelDriver driverOf(Kind kind)
{
    switch (kind) {
    case Kind::Clouds: return MP_calcPixelColorClouds;
    case Kind::Banding: return MP_calcPixelDeNoiseBanding;
    case Kind::Flatten: return MP_calcPixelDeNoiseFlatten;
    case Kind::Recover: return MP_calcPixelDeNoiseRecover;
    case Kind::Color: return MP_calcPixelDeNoiseColor;
    }
    return nullptr;
}

struct Case {
    const char* name;
    Kind kind;
    float radius;
    float strength;
    // Read by the clouds, banding and flatten references; detail restore and colour denoise fix
    // their own step.
    int loopstep;
    bool pano;
};
// Slider values differ by kind for the same radius: 0.02 is radius 10 for banding, but 1 for
// flatten. The rows with step 3 have a radius below the step, and color_r1_pano falls below the
// smallest grid of 4.
const Case kCases[] = {
    {"clouds_r1", Kind::Clouds, 0.0f, 0.5f, 1, false},
    {"clouds_r7_pano_s1", Kind::Clouds, 0.015f, 1.0f, 1, true},
    {"clouds_step3_empty_top", Kind::Clouds, 0.0041f, 0.0f, 3, false},
    {"banding_r10_step2", Kind::Banding, 0.02f, 0.5f, 2, false},
    {"banding_pano_s0", Kind::Banding, 0.01f, 0.0f, 1, true},
    {"banding_step3_empty_top", Kind::Banding, 0.0041f, 1.0f, 3, false},
    {"flatten_r5", Kind::Flatten, 0.1f, 0.75f, 1, false},
    {"flatten_pano_s0", Kind::Flatten, 0.2f, 0.0f, 1, true},
    {"flatten_step3_empty_top", Kind::Flatten, 0.02f, 1.0f, 3, false},
    {"recover_small_preview", Kind::Recover, 0.05f, 0.5f, 1, false},
    {"recover_r8_pano", Kind::Recover, 0.16f, 1.0f, 1, true},
    {"recover_s0", Kind::Recover, 0.1f, 0.0f, 1, false},
    {"color_r16", Kind::Color, 1.0f, 1.0f, 1, false},
    {"color_r1_pano", Kind::Color, 0.05f, 0.7f, 1, true},
    {"color_r8_s0", Kind::Color, 0.5f, 0.0f, 1, false},
};

// A noisy picture with colour blotches.
Image blotchy(int w, int h, uint32_t seed)
{
    Image clean = dntest::cleanPicture(w, h);
    // Raises red alone by 3000 in blocks of 4 by 3 pixels, one block in three along a diagonal
    // pattern. The sum is capped before the cast, which would otherwise wrap.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (((x / 4) + (y / 3)) % 3 == 0)
                clean[(y * w + x) * 3] = (uint16_t)std::min(65535, clean[(y * w + x) * 3] + 3000);
    return dntest::noisy(clean, 1800.0f, seed);
}

class CloudTable : public CloudDenoise, public ::testing::WithParamInterface<std::tuple<Case, fxtest::BlendCase>> {};

TEST_P(CloudTable, MatchesThePlainReference)
{
    const Case& c = std::get<0>(GetParam());
    const fxtest::BlendCase& b = std::get<1>(GetParam());
    const int w = 21, h = 15;
    MP_UI_SetPanoramaMode(c.pano ? 1 : 0);
    MP_Params p = fixtures::neutralParams(w, h);
    p.loopstep = c.loopstep;
    p.p[0][0] = c.radius;
    p.p[1][0] = c.strength;
    // A rising curve makes the mask depend on luminance, so a wrong table index shows up in the
    // result.
    dntest::setRisingCurve(p, 2);
    p.p[3][0] = b.mode;
    p.p[3][1] = b.opacity;
    if (b.geometry)
        fxtest::addGeometry(p, 4);
    // Repeats each kind's slider rule, including the division by 3 for colour denoise, to size the
    // kernel table.
    const float size = c.kind == Kind::Clouds || c.kind == Kind::Banding ? 500.0f * c.radius
                       : c.kind == Kind::Color                          ? 50.0f * c.radius / 3.0f
                                                                        : 50.0f * c.radius;
    MP_setKernelSuperquadricTable(std::max(1, (int)size), &p);
    const Image src = blotchy(w, h, 3);
    const MP_KernelDriver d = driverOf(c.kind);
    // Detail restore needs a destination that already holds a picture, so it gets its own loop
    // over the thread counts in place of runEverywhere.
    if (c.kind == Kind::Recover) {
        // Source: the picture before the chain; destination: the chain's result so far.
        const Image current = dntest::noisy(dntest::cleanPicture(w, h), 400.0f, 8);
        const Image expect = recoverRef(src, current, w, h, p, c.pano);
        for (int threads : {1, 2, 8}) {
            ThreadCountScope scope(threads);
            MP_Params q = p;
            // Fresh copies for each thread count: the driver overwrites its destination, and a
            // second pass on the result would be a different calculation.
            Image in = src, out = current;
            ASSERT_EQ(d(w, h, in.data(), out.data(), 6, 6, &q), 0);
            EXPECT_TRUE(out == expect) << threads;
            EXPECT_TRUE(in == src);
        }
        return;
    }
    const fxtest::RunResult r = fxtest::runEverywhere(d, w, h, src, p);
    EXPECT_EQ(r.result, 0);
    Image expect;
    switch (c.kind) {
    case Kind::Clouds: expect = cloudRef(src, w, h, p, c.pano, true); break;
    case Kind::Banding: expect = cloudRef(src, w, h, p, c.pano, false); break;
    case Kind::Flatten: expect = flattenRef(src, w, h, p, c.pano); break;
    // Only colour denoise gets here, since detail restore has already returned.
    default: expect = colorRef(src, w, h, p, c.pano); break;
    }
    EXPECT_TRUE(r.image == expect);
}

INSTANTIATE_TEST_SUITE_P(Denoise, CloudTable,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::ValuesIn(fxtest::blendCases())),
                         [](const auto& i) {
                             return std::string(std::get<0>(i.param).name) + "_" + std::get<1>(i.param).name;
                         });

TEST_F(CloudDenoise, ColourRadiusAndProgressCadence)
{
    struct R {
        float slider, preview;
        int radius, step;
    };
    // Slider 0.2 gives 3.3, below the grid of 4, so radius and step are 1; 0.24 gives 4. A preview
    // scale of 0.2 brings 16.7 down to 3.3. Slider 7 is clamped to 1, and NaN ends at radius 1.
    const R radii[] = {{1.0f, 1.0f, 16, 4}, {0.2f, 1.0f, 1, 1}, {0.24f, 1.0f, 4, 4}, {0.5f, 1.0f, 8, 4},
                       {1.0f, 0.2f, 1, 1},  {7.0f, 1.0f, 16, 4}, {NAN, 1.0f, 1, 1}};
    for (const R& r : radii) {
        MP_Params p = fixtures::neutralParams(10, 10);
        p.p[0][0] = r.slider;
        p.previewscalingfactor = r.preview;
        int step = 0;
        EXPECT_EQ(MP_DenoiseColorRadius(&p, &step), r.radius) << r.slider;
        EXPECT_EQ(step, r.step) << r.slider;
    }
    // Four stripes report once, five after stripes 1 and 5.
    for (int T : {4, 5}) {
        const int n = 2;
        // The height follows from the thread count and T, 64 rows for each thread in each stripe,
        // so five stripes on two threads need 640 rows. The expected values are finished stripes
        // over T: 1/4, then 1/5 and 5/5.
        const int w = 12, h = 64 * n * T;
        ThreadCountScope scope(n);
        MP_Params p = fixtures::neutralParams(w, h);
        p.p[0][0] = 0.1f;
        p.p[1][0] = 1.0f;
        dntest::setFlatCurve(p, 2, 1.0f);
        p.p[3][1] = 100.0f;
        MP_setKernelSuperquadricTable(1, &p);
        Image src = fixtures::texturedRGB(w, h, 2), dst(src.size());
        // Has to exist before the driver runs, so that the progress messages are collected.
        dntest::MessageScope messages;
        ASSERT_EQ(MP_calcPixelDeNoiseColor(w, h, src.data(), dst.data(), 6, 6, &p), 0);
        const std::vector<float> m = messages.messages();
        if (T == 4) {
            ASSERT_EQ(m.size(), 1u);
            EXPECT_FLOAT_EQ(m[0], 0.25f);
        } else {
            ASSERT_EQ(m.size(), 2u);
            EXPECT_FLOAT_EQ(m[0], 0.2f);
            EXPECT_FLOAT_EQ(m[1], 1.0f);
        }
    }
}

// More threads than columns: empty blocks are not queued. On three columns
// the odd half-widths put no grid column inside the picture: the pixels stay.
TEST_F(CloudDenoise, ColourDenoiseOnANarrowPicture)
{
    const int w = 3, h = 20;
    // Slider 0.05 falls back to radius 1 and step 1, slider 0.5 gives radius 8 on the grid of 4.
    // Only the first has neighbours on three columns, so the last check asks for a changed picture
    // just there.
    for (float radius : {0.05f, 0.5f}) {
        MP_Params p = fixtures::neutralParams(w, h);
        p.p[0][0] = radius;
        p.p[1][0] = 0.8f;
        dntest::setRisingCurve(p, 2);
        p.p[3][1] = 100.0f;
        MP_setKernelSuperquadricTable(8, &p);
        const Image src = blotchy(w, h, 4);
        const fxtest::RunResult r = fxtest::runEverywhere(MP_calcPixelDeNoiseColor, w, h, src, p);
        const Image expect = colorRef(src, w, h, p, false);
        // Compared sample by sample so that a failure names the first differing index and its
        // source value.
        for (size_t i = 0; i < expect.size(); ++i)
            ASSERT_EQ(r.image[i], expect[i]) << i << " src " << src[i];
        if (radius < 0.1f)
            EXPECT_FALSE(r.image == src);
    }
}

TEST_F(CloudDenoise, OneColourPicturesAndPsnr)
{
    const int w = 48, h = 36;
    const Image clean = dntest::cleanPicture(w, h);
    const Image noisy = dntest::noisy(clean, 1500.0f);
    const Image flat = fixtures::uniformRGB(w, h, 20000, 30000, 40000);
    for (Kind kind : {Kind::Clouds, Kind::Banding, Kind::Flatten, Kind::Recover, Kind::Color}) {
        MP_Params p = fixtures::neutralParams(w, h);
        // Different slider scales again: 0.006 is radius 3 of 500 pixels, 0.5 is radius 8 for
        // colour denoise and 0.1 is radius 5 for the other two. The table size of 8 below covers
        // the largest.
        p.p[0][0] = kind == Kind::Clouds || kind == Kind::Banding ? 0.006f : (kind == Kind::Color ? 0.5f : 0.1f);
        p.p[1][0] = kind == Kind::Flatten ? 0.75f : (kind == Kind::Color ? 1.0f : 0.5f);
        dntest::setFlatCurve(p, 2, 1.0f);
        p.p[3][1] = 100.0f;
        MP_setKernelSuperquadricTable(8, &p);
        const MP_KernelDriver d = driverOf(kind);
        // One colour: banding and the detail restore keep it; the others scale
        // it by a luminance ratio a hair below 1.
        Image in = flat, dst = flat;
        ASSERT_EQ(d(w, h, in.data(), dst.data(), 6, 6, &p), 0);
        // The 0.001 added to the luminance takes about 0.25 percent off a luminance of 0.4; the
        // bound of 1/200 plus one step allows for that.
        for (size_t i = 0; i < flat.size(); ++i)
            ASSERT_LE(std::abs((int)dst[i] - (int)flat[i]),
                      kind == Kind::Banding || kind == Kind::Recover ? 1 : (int)flat[i] / 200 + 1)
                << i;
        if (kind == Kind::Recover) {
            // Restores detail of the clean picture into a denoised (blurred) one.
            Image blurred = clean;
            // Horizontal 1-2-1 blur. The first and last columns stay sharp because they lack a
            // neighbour on one side.
            for (int y = 0; y < h; ++y)
                for (int x = 1; x + 1 < w; ++x)
                    for (int c = 0; c < 3; ++c)
                        blurred[(y * w + x) * 3 + c] = (clean[(y * w + x - 1) * 3 + c] + clean[(y * w + x + 1) * 3 + c] +
                                                        2 * clean[(y * w + x) * 3 + c]) / 4;
            in = clean;
            dst = blurred;
            p.p[1][0] = 1.0f;
            ASSERT_EQ(d(w, h, in.data(), dst.data(), 6, 6, &p), 0);
            const double before = dntest::psnr(blurred, clean), after = dntest::psnr(dst, clean);
            std::printf("[ PSNR     ] recover %.2f -> %.2f dB\n", before, after);
            EXPECT_GE(after, before);
            continue;
        }
        // One arm of the choice is a temporary, so the whole expression is one; binding it to a
        // const reference keeps it alive until the end of the loop body.
        const Image& noisyIn = kind == Kind::Clouds || kind == Kind::Color ? dntest::noisy(clean, 1500.0f, 31)
                                                                           : noisy;
        in = noisyIn;
        ASSERT_EQ(d(w, h, in.data(), dst.data(), 6, 6, &p), 0);
        const double before = dntest::psnr(noisyIn, clean), after = dntest::psnr(dst, clean);
        std::printf("[ PSNR     ] kind %d %.2f -> %.2f dB\n", (int)kind, before, after);
        EXPECT_GT(after, before);
    }
}

TEST_F(CloudDenoise, DetailRestoreOnItsOwnPictureChangesNothing)
{
    const int w = 30, h = 20;
    MP_Params p = fixtures::neutralParams(w, h);
    p.p[0][0] = 0.3f;
    p.p[1][0] = 1.0f;
    dntest::setFlatCurve(p, 2, 1.0f);
    p.p[3][1] = 100.0f;
    MP_setKernelSuperquadricTable(15, &p);
    const Image src = blotchy(w, h, 6);
    Image pic = src;
    // Source and destination are the same buffer, so earlier and current luminance agree, their
    // ratio is 1 and the formula returns the pixel. Two steps are left for rounding.
    ASSERT_EQ(MP_calcPixelDeNoiseRecover(w, h, pic.data(), pic.data(), 6, 6, &p), 0);
    for (size_t i = 0; i < src.size(); ++i)
        ASSERT_LE(std::abs((int)pic[i] - (int)src[i]), 2) << i;
}

TEST_F(CloudDenoise, AllocationFailureAndCancel)
{
    const int w = 40, h = 30;
    for (Kind kind : {Kind::Clouds, Kind::Banding, Kind::Flatten, Kind::Recover, Kind::Color}) {
        MP_Params p = fixtures::neutralParams(w, h);
        p.p[0][0] = 0.1f;
        p.p[1][0] = 0.5f;
        dntest::setFlatCurve(p, 2, 1.0f);
        p.p[3][1] = 100.0f;
        MP_setKernelSuperquadricTable(5, &p);
        Image src = fixtures::texturedRGB(w, h, 4), dst(src.size(), 77);
        // Kept buffers are released so that the lowered limit takes effect, and the limit is
        // raised again before the cancel run, which is meant to end with 0.
        MP_ClearBuffer();
        MP_SetAllocationLimit(1000);
        EXPECT_EQ(driverOf(kind)(w, h, src.data(), dst.data(), 6, 6, &p), -1);
        EXPECT_TRUE(dst == Image(src.size(), 77));
        MP_SetAllocationLimit(16ull << 30);
        // Cancelled: no row is reached, the destination keeps its values.
        MP_UI_SetIsCalculatingCancelRequest(1);
        EXPECT_EQ(driverOf(kind)(w, h, src.data(), dst.data(), 6, 6, &p), 0);
        // Cleared inside the loop, because the request is global and would stop the next kind as
        // well.
        MP_UI_SetIsCalculatingCancelRequest(0);
        EXPECT_TRUE(dst == Image(src.size(), 77));
    }
}

TEST_F(CloudDenoise, ResultDoesNotDependOnWhatRanBefore)
{
    const int w = 26, h = 18;
    const Image src = blotchy(w, h, 12);
    // Detail restore is not in this list; its result also depends on what the destination holds
    // before the call.
    for (Kind kind : {Kind::Clouds, Kind::Banding, Kind::Flatten, Kind::Color}) {
        MP_Params p = fixtures::neutralParams(w, h);
        p.p[0][0] = kind == Kind::Clouds || kind == Kind::Banding ? 0.02f : 0.3f;
        p.p[1][0] = 0.5f;
        dntest::setRisingCurve(p, 2);
        p.p[3][1] = 100.0f;
        MP_setKernelSuperquadricTable(15, &p);
        const fxtest::RunResult fresh = fxtest::run(driverOf(kind), w, h, src, p, false, 2);
        // Overwrites the shared tables between two runs on the same input. Leftovers from the
        // first run can then no longer hide an entry that the driver reads without filling it.
        for (int ky = 0; ky < 1001; ++ky)
            for (int kx = 0; kx < 1001; ++kx)
                localexp[ky][kx] = 1e30f;
        for (int i = 0; i < MP_TABLE2_ROOM; ++i)
            MP_temp_table[i] = MP_temp4_table[i] = -5.0f;
        for (int i = 0; i < MP_TABLE_ROOM; ++i)
            MP_temp2_table[i] = MP_temp3_table[i] = 7.0f;
        const fxtest::RunResult again = fxtest::run(driverOf(kind), w, h, src, p, false, 8);
        EXPECT_TRUE(again.image == fresh.image);
    }
}

}  // namespace
