// Channel colour drivers against plain references under every blend setting,
// with the exact values of each effect.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "ColourCases.h"
#include "core/MP_dispatch.h"
#include "effects/colour/MP_colour_drivers.h"
#include "effects/colour/MP_colour.h"

namespace {

using namespace colourtest;

// ---- references -------------------------------------------------------------------------------

Reference powerReference(const MP_Params& p, const Image& src, bool balance)
{
    // The exponent falls as the slider rises: slider 0 gives 1.995, 0.5 gives 1 (channel
    // unchanged) and 1 gives 0.005. Before balancing it therefore stays above 0 for sliders in
    // 0..1.
    float g[3];
    for (int c = 0; c < 3; ++c)
        g[c] = (1.0f - p.p[c][0]) * 1.99f + 0.005f;
    // The shifts below read g and write e, so a channel that was already shifted never feeds into
    // the next one.
    float e[3] = {g[0], g[1], g[2]};
    if (balance) {
        // A channel's exponent moves by half the difference between how far the other two are from
        // neutral. Sliders 0.5, 0, 0.5 give g = 1, 1.995, 1, and so e = 0.5025, 1.995, 1.4975.
        e[0] = g[0] - 0.5f * (std::fabs(1.0f - g[1]) - std::fabs(1.0f - g[2]));
        e[1] = g[1] - 0.5f * (std::fabs(1.0f - g[0]) - std::fabs(1.0f - g[2]));
        e[2] = g[2] - 0.5f * (std::fabs(1.0f - g[0]) - std::fabs(1.0f - g[1]));
        // A shift can push an exponent below 0, where powf(0, e) would be infinite for a black
        // input. Sliders 1, 0, 0.5 give red 0.005 - 0.4975 = -0.4925, clamped to 0, which turns
        // every red code into 1.
        for (float& x : e)
            x = std::min(4.0f, std::max(0.0f, x));
    }
    // One block holds three tables of 65536 entries, with channel c starting at c * 65536. The
    // lambdas share it through the pointer, so it outlives this function.
    auto t = std::make_shared<std::vector<float>>(3 * 65536);
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < 65536; ++i)
            (*t)[c * 65536 + i] = powf((float)i * k, e[c]);
    auto colour = [t](const uint16_t* in) {
        return MP_float3{(*t)[in[0]], (*t)[65536 + in[1]], (*t)[131072 + in[2]]};
    };
    // The float form ignores the colour it is handed and reads the 16-bit codes of pixel i,
    // because the tables are indexed by code. It holds src by reference, so the picture must
    // outlive the returned object.
    return {[colour, &src](MP_float3, size_t i) { return colour(&src[i * 3]); },
            [colour](const uint16_t* in, uint16_t* out, size_t) { fxtest::store3(out, colour(in)); }};
}

Reference exchangeReference(const MP_Params& p)
{
    // The amounts mix red with green, then red with blue, then green with blue. The order matters,
    // as each step works on the result of the one before. With 1, 0, 0 the output is (g, r, b).
    const float a = p.p[0][0], d = p.p[1][0], e = p.p[2][0];
    auto ex = [=](float r, float g, float b) {
        const float r1 = (1 - a) * r + a * g, g1 = (1 - a) * g + a * r;
        const float r2 = (1 - d) * r1 + d * b, b2 = (1 - d) * b + d * r1;
        const float g3 = (1 - e) * g1 + e * b2, b3 = (1 - e) * b2 + e * g1;
        return MP_float3{r2, g3, b3};
    };
    return {[ex](MP_float3 c, size_t) { return ex(c.x, c.y, c.z); },
            [ex](const uint16_t* in, uint16_t* out, size_t) {
                // This form mixes raw codes without scaling. Amounts in 0..1 keep the mix between
                // its two inputs, so the cast needs no clamp and just drops the fraction.
                const MP_float3 c = ex(in[0], in[1], in[2]);
                out[0] = (uint16_t)(int)c.x;
                out[1] = (uint16_t)(int)c.y;
                out[2] = (uint16_t)(int)c.z;
            }};
}

Reference negativeReference()
{
    return {[](MP_float3 c, size_t) { return MP_float3{1 - c.x, 1 - c.y, 1 - c.z}; },
            [](const uint16_t* in, uint16_t* out, size_t) {
                for (int c = 0; c < 3; ++c)
                    out[c] = (uint16_t)(65535 - in[c]);
            }};
}

// Integer luminance of the fixed-point passes.
int fixedLum(const MP_Params& p, const uint16_t* in)
{
    // Weights become 14-bit integers, cut rather than rounded, and the shift takes the scale out
    // again. The sum fits an int while the three weights add up to no more than 2.
    const int wr = (int)(p.lumr * 16384), wg = (int)(p.lumg * 16384), wb = (int)(p.lumb * 16384);
    return std::min(65535, (wr * in[0] + wg * in[1] + wb * in[2]) >> 14);
}

Reference sepiaReference(const MP_Params& p)
{
    // The mask is indexed by the pixel's luminance, not by channel. Where it is 0 the pixel keeps
    // its colour; where it is 1 the tone replaces it.
    auto mask = std::make_shared<std::vector<float>>(splineTable(p, 0));
    const float cr = p.p[1][2], cg = p.p[1][3], cb = p.p[1][4], mu = (cr + cg + cb) / 3;
    // Subtracting the mean and adding 1 makes the tones average 1, so the picked colour sets the
    // tint and not the brightness. 0.9, 0.8, 0.6 has mean 0.7667 and gives 1.1333, 1.0333, 0.8333.
    const float tone[3] = {cr - mu + 1, cg - mu + 1, cb - mu + 1};
    const float t0 = tone[0], t1 = tone[1], t2 = tone[2];
    return {[=, &p](MP_float3 c, size_t) {
                const float L = lum(p, c);
                const float m = (*mask)[fxtest::low16(65535 * L)];
                return MP_float3{c.x * (1 - m) + t0 * L * m, c.y * (1 - m) + t1 * L * m, c.z * (1 - m) + t2 * L * m};
            },
            [=, &p](const uint16_t* in, uint16_t* out, size_t) {
                // Tones are scaled by 16383 but the mask by 16384, and an exact comparison depends
                // on both. A tone of 1.0333 becomes 16929, so luminance 30000 yields (30000 *
                // 16929) >> 14 = 30997.
                const int t[3] = {(int)(t0 * 16383), (int)(t1 * 16383), (int)(t2 * 16383)};
                const int li = fixedLum(p, in);
                const int mi = (int)((*mask)[li] * 16384);
                // A picked colour in 0..1 gives tones between 1/3 and 5/3, so the sum can pass
                // 65535 but not go below 0. That is why there is just an upper limit.
                for (int c = 0; c < 3; ++c)
                    out[c] = (uint16_t)std::min(65535, (in[c] * (16384 - mi) + ((li * t[c]) >> 14) * mi) >> 14);
            }};
}

Reference greyInkReference(const MP_Params& p)
{
    auto mask = std::make_shared<std::vector<float>>(splineTable(p, 1));
    const float s = p.p[0][0];
    return {[=, &p](MP_float3 c, size_t) {
                const float m = (*mask)[fxtest::low16(65535 * lum(p, c))];
                // Ink lifts a channel towards 1 by s, and the mask decides how much of that shows.
                // With s and m both 1 any input ends up white; with m at 0 it is unchanged.
                auto f = [&](float x) { return x * (1 - m) + (x * (1 - s) + s) * m; };
                return MP_float3{f(c.x), f(c.y), f(c.z)};
            },
            [=, &p](const uint16_t* in, uint16_t* out, size_t) {
                const float m = (*mask)[fixedLum(p, in)];
                // The same formula as the float form with its terms collected: x(1 - m) + (x(1 -
                // s) + s)m equals x(1 - ms) + sm, here in 16-bit units.
                for (int c = 0; c < 3; ++c)
                    out[c] = clamp16((float)in[c] * (1 - m * s) + 65535 * s * m);
            }};
}

Reference mixReference(const MP_Params& p)
{
    const float st = p.p[0][0];
    MP_float3 kc{p.p[1][2], p.p[1][3], p.p[1][4]};
    // Black has no luminance to scale up, so it is replaced by a grey vector of length 1
    // (1/sqrt(3) per channel).
    if (kc.x * kc.x + kc.y * kc.y + kc.z * kc.z <= 0)
        kc = MP_float3{0.57734996f, 0.57734996f, 0.57734996f};
    // The small addend keeps the division in f finite for a very dark key colour.
    const float lk = lum(p, kc) + 0.001f;
    auto f = [=, &p](MP_float3 c) {
        // The key colour is scaled to the pixel's own luminance before mixing, so strength changes
        // hue and saturation while brightness stays almost the same.
        const float t = st * lum(p, c) / lk;
        return MP_float3{c.x * (1 - st) + kc.x * t, c.y * (1 - st) + kc.y * t, c.z * (1 - st) + kc.z * t};
    };
    return {[f](MP_float3 c, size_t) { return f(c); },
            [f](const uint16_t* in, uint16_t* out, size_t) { storeClamped(out, f(fxtest::load(in))); }};
}

Reference solarizeReference(const MP_Params& p)
{
    // Strength 0.2 gives a gain of 1.999 and strength 1 gives 5.999. The gain stays under 6, so
    // for L up to 1 two subtractions of 2 are enough to bring w below 2.
    const float gain = p.p[0][0] * 5 + 0.999f;
    auto f = [=, &p](MP_float3 c) {
        const float L = lum(p, c);
        float w = L * gain;
        if (w >= 2)
            w -= 2;
        if (w >= 2)
            w -= 2;
        // Black, and a luminance that lands exactly on a fold, pass through unchanged. For black
        // this also avoids dividing by M = 0 below.
        if (!(w > 0 && L > 0))
            return c;
        const float n = 1 / sqrtf(c.x * c.x + c.y * c.y + c.z * c.z + 0.001f);
        const float M = std::max(c.x * n, std::max(c.y * n, c.z * n));
        // A triangle wave: brightness rises with w up to 1, then falls back. At gain 1.999, L =
        // 0.75 gives w = 1.499 and T = 0.501.
        const float T = w > 1 ? 2 - w : w;
        // Dividing by M makes the largest channel equal T and keeps the ratios between channels.
        return MP_float3{c.x * n * (T / M), c.y * n * (T / M), c.z * n * (T / M)};
    };
    return {[f](MP_float3 c, size_t) { return f(c); },
            [f](const uint16_t* in, uint16_t* out, size_t) { fxtest::store3(out, f(fxtest::load(in))); }};
}

Reference underWaterReference(const MP_Params& p, const Image& src, int w, int h)
{
    const float depth = p.p[0][0];
    auto keep = [=](size_t i, int c) {
        // The integer division i / w is the row, so i has to count pixels over the whole picture.
        // Depth grows by almost 0.2 from the top row to the bottom one.
        const float g = (float)(i / w) / (float)h * 0.2f + depth;
        // Red fades from depth 0, green from 0.25 and blue from 0.5. At depth 0.6 the top row
        // loses 0.9, 0.525 and 0.15, leaving factors of 1639, 7783 and 13927 out of 16384.
        const float a = c == 0 ? clamp01(1.5f * g) : (c == 1 ? clamp01((g - 0.25f) * 1.5f) : clamp01(1.5f * (g - 0.5f)));
        return 16384 - (int)(a * 16384);
    };
    return {[=, &src](MP_float3, size_t i) {
                float o[3];
                for (int c = 0; c < 3; ++c)
                    o[c] = (float)((src[i * 3 + c] * keep(i, c)) >> 14) * k;
                return MP_float3{o[0], o[1], o[2]};
            },
            [=](const uint16_t* in, uint16_t* out, size_t i) {
                for (int c = 0; c < 3; ++c)
                    out[c] = (uint16_t)((in[c] * keep(i, c)) >> 14);
            }};
}

Reference sigmoidReference(const MP_Params& p)
{
    float q[3], s[3];
    for (int c = 0; c < 3; ++c) {
        // Rows come in pairs per channel: an even row sets the exponent (1.5 down to 0.5), the odd
        // row after it the steepness (1 to 4).
        q[c] = 1.5f - p.p[2 * c][0];
        s[c] = 3 * p.p[2 * c + 1][0] + 1;
    }
    auto ch = [](float x, float qq, float ss) {
        auto sg = [](float t) { return 1 / (1 + expf(-t)); };
        const float y = powf(x, qq);
        // Subtracting and dividing by the curve's end values pins 0 to 0 and 1 to 1. Steepness is
        // at least 1 for sliders in 0..1, so the divisor cannot be 0.
        return (sg(ss * (2 * y - 1)) - sg(-ss)) / (sg(ss) - sg(-ss));
    };
    auto f = [=](MP_float3 c) { return MP_float3{ch(c.x, q[0], s[0]), ch(c.y, q[1], s[1]), ch(c.z, q[2], s[2])}; };
    return {[f](MP_float3 c, size_t) { return f(c); },
            [f](const uint16_t* in, uint16_t* out, size_t) { storeClamped(out, f(fxtest::load(in))); }};
}

Reference filterReference(const MP_Params& p)
{
    const float prim[6][3] = {{1, 0.1f, 0.1f}, {1, 1, 0.1f}, {0.1f, 1, 0.1f}, {0.1f, 1, 1}, {0.1f, 0.1f, 1}, {1, 0.1f, 1}};
    const float hh = 6 * p.p[0][0];
    // Both indices wrap, so hue 1 gives the same filter colour as hue 0, and the last sector
    // blends from magenta back to red.
    const int i = (int)hh % 6, j = ((int)hh + 1) % 6;
    const float f = hh - floorf(hh), v = 4 * p.p[1][0];
    float F[3];
    for (int c = 0; c < 3; ++c)
        F[c] = (prim[i][c] * (1 - f) + prim[j][c] * f) * v + (1 - v) * 0.5f;
    float sum = F[0] + F[1] + F[2];
    if (!(sum > 0))
        sum = 1;
    const float keep = 1 - p.p[2][0];
    auto fl = [=](MP_float3 c, float unit) {
        const float Y = std::min(unit, (F[0] * c.x + F[1] * c.y + F[2] * c.z) / sum);
        // Scaling by Y over the channel mean gives the pixel the filtered brightness in its own
        // colours. The floor of 0.001 covers black, and keep fades the result towards the plain
        // grey Y.
        const float kk = Y / std::max(0.001f, (c.x + c.y + c.z) * 0.33333f) * keep;
        // Negative weights can make Y negative, hence the lower bound. unit is the value of full
        // white, which lets one formula serve both the 0..1 and the 16-bit form.
        auto cl = [unit](float x) { return std::min(unit, std::max(0.0f, x)); };
        return MP_float3{cl(c.x * kk + (1 - keep) * Y), cl(c.y * kk + (1 - keep) * Y), cl(c.z * kk + (1 - keep) * Y)};
    };
    return {[fl](MP_float3 c, size_t) { return fl(c, 1.0f); },
            [fl](const uint16_t* in, uint16_t* out, size_t) {
                const MP_float3 c = fl(MP_float3{(float)in[0], (float)in[1], (float)in[2]}, 65535.0f);
                out[0] = (uint16_t)(int)c.x;
                out[1] = (uint16_t)(int)c.y;
                out[2] = (uint16_t)(int)c.z;
            }};
}

// ---- the table ----------------------------------------------------------------------------------

auto sliders(std::vector<float> v)
{
    // v is copied into the lambda because the setup runs after this function has returned. Value i
    // goes to column 0 of row i.
    return [v](MP_Params& p) {
        for (size_t i = 0; i < v.size(); ++i)
            p.p[i][0] = v[i];
    };
}

std::vector<DriverCase> cases()
{
    // In each entry the two numbers after the driver are the first two rows behind the effect's
    // own parameters, such as 3 and 4 after three sliders. A new parameter row must move both.
    std::vector<DriverCase> c;
    auto power = [](bool balance) {
        return [balance](const MP_Params& p, const Image& s, int, int) { return powerReference(p, s, balance); };
    };
    c.push_back({"gamma_ends", MP_calcPixelGammaColor, 3, 4, sliders({0.0f, 0.5f, 1.0f}), power(false)});
    c.push_back({"gamma_mixed", MP_calcPixelGammaColor, 3, 4, sliders({0.3f, 0.8f, 0.45f}), power(false)});
    c.push_back({"balance_green0", MP_calcPixelColorBalance, 3, 4, sliders({0.5f, 0.0f, 0.5f}), power(true)});
    c.push_back({"balance_clamped", MP_calcPixelColorBalance, 3, 4, sliders({1.0f, 0.0f, 0.5f}), power(true)});
    c.push_back({"balance_mixed", MP_calcPixelColorBalance, 3, 4, sliders({0.2f, 0.7f, 0.9f}), power(true)});
    auto exch = [](const MP_Params& p, const Image&, int, int) { return exchangeReference(p); };
    c.push_back({"exchange_rg", MP_calcPixelColorExchange, 3, 4, sliders({1.0f, 0.0f, 0.0f}), exch});
    c.push_back({"exchange_mixed", MP_calcPixelColorExchange, 3, 4, sliders({0.3f, 0.5f, 0.8f}), exch});
    c.push_back({"negative", MP_calcPixelNegative, 0, 1, [](MP_Params&) {},
                 [](const MP_Params&, const Image&, int, int) { return negativeReference(); }});
    auto sepia = [](Mask m, float r, float g, float b) {
        return [=](MP_Params& p) {
            setSpline(p, 0, m);
            p.p[1][2] = r;
            p.p[1][3] = g;
            p.p[1][4] = b;
        };
    };
    auto sepiaRef = [](const MP_Params& p, const Image&, int, int) { return sepiaReference(p); };
    c.push_back({"sepia_default", MP_calcPixelSepia, 2, 3, sepia(kMaskOne, 0.9f, 0.8f, 0.6f), sepiaRef});
    c.push_back({"sepia_mask0", MP_calcPixelSepia, 2, 3, sepia(kMaskZero, 0.9f, 0.8f, 0.6f), sepiaRef});
    c.push_back({"sepia_curve", MP_calcPixelSepia, 2, 3, sepia(kMaskCurve, 0.2f, 0.5f, 0.9f), sepiaRef});
    auto ink = [](float s, Mask m) {
        return [=](MP_Params& p) {
            p.p[0][0] = s;
            setSpline(p, 1, m);
        };
    };
    auto inkRef = [](const MP_Params& p, const Image&, int, int) { return greyInkReference(p); };
    c.push_back({"ink_default", MP_calcPixelColorTint, 2, 3, ink(0.1f, kMaskOne), inkRef});
    // Full ink under a full mask: the expected picture is plain white before blending.
    c.push_back({"ink_full", MP_calcPixelColorTint, 2, 3, ink(1.0f, kMaskOne), inkRef});
    c.push_back({"ink_curve", MP_calcPixelColorTint, 2, 3, ink(0.6f, kMaskCurve), inkRef});
    c.push_back({"ink_mask0", MP_calcPixelColorTint, 2, 3, ink(0.6f, kMaskZero), inkRef});
    auto mix = [](float s, float r, float g, float b) {
        return [=](MP_Params& p) {
            p.p[0][0] = s;
            p.p[1][2] = r;
            p.p[1][3] = g;
            p.p[1][4] = b;
        };
    };
    auto mixRef = [](const MP_Params& p, const Image&, int, int) { return mixReference(p); };
    c.push_back({"mix_default", MP_calcPixelColorMix, 2, 3, mix(0.5f, 0.9f, 0.7f, 0.3f), mixRef});
    // Takes the fallback grey at full strength, so no colour of the source remains.
    c.push_back({"mix_black", MP_calcPixelColorMix, 2, 3, mix(1.0f, 0, 0, 0), mixRef});
    auto solRef = [](const MP_Params& p, const Image&, int, int) { return solarizeReference(p); };
    c.push_back({"solarize_default", MP_calcPixelColorSolarize, 1, 2, sliders({0.2f}), solRef});
    c.push_back({"solarize_strong", MP_calcPixelColorSolarize, 1, 2, sliders({1.0f}), solRef});
    auto uwRef = [](const MP_Params& p, const Image& s, int w, int h) { return underWaterReference(p, s, w, h); };
    // At depth 0 the top row is untouched and green and blue never fade, as the depth stays below
    // 0.2.
    c.push_back({"underwater_0", MP_calcPixelUnderWater, 1, 2, sliders({0.0f}), uwRef});
    c.push_back({"underwater_deep", MP_calcPixelUnderWater, 1, 2, sliders({0.6f}), uwRef});
    auto sigRef = [](const MP_Params& p, const Image&, int, int) { return sigmoidReference(p); };
    // Not an identity in spite of its name: the exponent is 1 but the steepness is 2.5, so 0.25
    // maps to about 0.173.
    c.push_back({"sigmoid_neutral", MP_calcPixelSigmoidColor, 6, 7, sliders({0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}),
                 sigRef});
    c.push_back({"sigmoid_mixed", MP_calcPixelSigmoidColor, 6, 7, sliders({0.0f, 1.0f, 1.0f, 0.0f, 0.3f, 0.7f}),
                 sigRef});
    auto filRef = [](const MP_Params& p, const Image&, int, int) { return filterReference(p); };
    c.push_back({"filter_default", MP_calcPixelColorFilter, 3, 4, sliders({0.0f, 0.3f, 0.0f}), filRef});
    c.push_back({"filter_turned", MP_calcPixelColorFilter, 3, 4, sliders({0.62f, 0.9f, 0.4f}), filRef});
    // The last slider at 1 makes keep 0, so the three channels all become Y.
    c.push_back({"filter_grey", MP_calcPixelColorFilter, 3, 4, sliders({0.3f, 0.5f, 1.0f}), filRef});
    return c;
}

class ChannelDrivers : public DriverTable {};
TEST_P(ChannelDrivers, MatchThePlainReference) { check(); }

// Runs the full product of effect cases and blend settings. The generated names must be unique
// within the suite, so a new case needs a name of its own.
INSTANTIATE_TEST_SUITE_P(Colour, ChannelDrivers,
                         ::testing::Combine(::testing::ValuesIn(cases()), ::testing::ValuesIn(fxtest::blendCases())),
                         [](const auto& i) { return caseName(std::get<0>(i.param), std::get<1>(i.param)); });

}  // namespace
