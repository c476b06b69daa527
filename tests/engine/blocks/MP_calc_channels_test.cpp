/*
 * Checks the channel conversions, the difference picture, the HSL blend and the grey conversion on
 * interleaved 16-bit RGB pictures. Single-threaded reference functions build the expected picture,
 * and the engine's result must equal it bit for bit at several sizes and thread counts. Reordering
 * the float operations in a reference can change a last bit and fail a test. Cases with fixed
 * numbers and a double-precision HSV conversion catch errors that reference and engine might
 * share.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "EngineFixture.h"
#include "blocks/MP_calc_channels.h"
#include "core/MP_calc.h"

namespace {

using Pixels = std::vector<uint16_t>;

class Channels : public EngineTest {};

constexpr float U = 1.52590219e-05f;

// Truncates instead of rounding, so 65534.9 gives 65534. NaN fails the ordered comparisons, so x
// != x sends it to 0 before the cast, which is undefined for it.
uint16_t clampU16(float x) { return x <= 0.0f || x != x ? 0 : x >= 65535.0f ? 65535 : (uint16_t)(int)x; }

// ---- references written from the definitions, single-threaded ----------------------

enum class Conv { Lum, Red, Green, Blue, Map };

// Works on a copy, so the caller's picture is still the input for the engine call. The luminance
// weights are read at each call; a test that changes them must do so first.
Pixels refConvert(Conv k, Pixels p)
{
    float wr, wg, wb;
    MP_UI_GetLuminanzConvRGB(&wr, &wg, &wb);
    for (size_t i = 0; i < p.size(); i += 3) {
        const float R = p[i], G = p[i + 1], B = p[i + 2];
        switch (k) {
        case Conv::Lum: p[i] = p[i + 1] = p[i + 2] = clampU16(R * wr + G * wg + B * wb); break;
        case Conv::Red: p[i + 1] = p[i + 2] = p[i]; break;
        case Conv::Green: p[i] = p[i + 2] = p[i + 1]; break;
        case Conv::Blue: p[i] = p[i + 1] = p[i + 2]; break;
        case Conv::Map: {
            // Scales the pixel, taken as a vector, to length 65535: (3, 4, 0) has length 5 and
            // factor 13107, giving (39321, 52428, 0).
            const float n2 = R * R + G * G + B * B;
            if (n2 > 0.0f) {
                const float o = 65535.0f / std::sqrt(n2);
                p[i] = clampU16(R * o);
                p[i + 1] = clampU16(G * o);
                p[i + 2] = clampU16(B * o);
            } else {
                // Black has no direction and would divide by zero. Three equal parts of 37836 have
                // a length of about 65533.9.
                p[i] = p[i + 1] = p[i + 2] = 37836;
            }
        }
        }
    }
    return p;
}

// Overwrites p, so the reference must be built before this call. A Conv value with no case here or
// in refConvert would leave both pictures unchanged, and the comparison would pass without testing
// it.
void runConvert(Conv k, Pixels& p, int w, int h)
{
    switch (k) {
    case Conv::Lum: MP_UI_ChannelConvertLuminance(p.data(), w, h); break;
    case Conv::Red: MP_UI_ChannelConvertRedLuminance(p.data(), w, h); break;
    case Conv::Green: MP_UI_ChannelConvertGreenLuminance(p.data(), w, h); break;
    case Conv::Blue: MP_UI_ChannelConvertBlueLuminance(p.data(), w, h); break;
    case Conv::Map: MP_UI_ChannelConvertColorMap(p.data(), w, h); break;
    }
}

// Draws the signed difference other - img around 32767. Strength lowers the exponent from 1 at s =
// 0 to 0.25 at s = 1, which lifts small differences: at s = 1, 1/16 of the range counts as 1/2.
Pixels refDifference(Pixels img, const Pixels& other, float s)
{
    const float e = 1.0f - 0.75f * s;
    for (size_t i = 0; i < img.size(); ++i) {
        const int d = (int)other[i] - (int)img[i];
        const int t = (int)(std::pow((float)std::abs(d) * U, e) * 65535.0f);
        // The sign is applied before the shift, which rounds down, so the directions are not
        // mirror images: 1 >> 1 is 0 but -1 >> 1 is -1. A full negative difference gives -32768 +
        // 32767 = -1, clamped to 0.
        img[i] = (uint16_t)std::clamp(((d >= 0 ? t : -t) >> 1) + 32767, 0, 65535);
    }
    return img;
}

struct F3 {
    float r, g, b;
};

// Type 0 builds a colour from the source's hue and saturation with the destination's green value
// as brightness. Types 1 to 4 multiply the source by a gain k instead. The result is then mixed
// with the destination, a being the share of the new colour.
Pixels refHsl(int type, const Pixels& src, Pixels dst, float a)
{
    for (size_t i = 0; i < src.size(); i += 3) {
        const F3 s{src[i] * U, src[i + 1] * U, src[i + 2] * U}, d{dst[i] * U, dst[i + 1] * U, dst[i + 2] * U};
        if (type == 0) {
            const float mx = std::max({s.r, s.g, s.b}), mn = std::min({s.r, s.g, s.b});
            float D = mx - mn;
            // A grey pixel has no spread. The floor keeps the hue division defined; hue becomes 0
            // and saturation small but not 0.
            if (!(D > 0))
                D = 0.001f;
            float S = 0, H = 0;
            if (mx != 0) {
                S = D / mx;
                // Hue in sixths of a turn, counted from the strongest channel: red 0, green 2,
                // blue 4. Red with more blue than green comes out negative, hence the 360 added
                // below.
                const float h = mx == s.r ? (s.g - s.b) / D : mx == s.g ? (s.b - s.r) / D + 2.0f : (s.r - s.g) / D + 4.0f;
                H = 60.0f * h;
                if (H < 0)
                    H += 360.0f;
            }
            const float V = std::clamp(d.g, 0.0f, 1.0f);
            S = std::clamp(S, 0.001f, 1.0f);
            if (H >= 360.0f)
                H -= 360.0f;
            const float x = H * 0.0166666657f;
            int k = (int)std::floor(x);
            const float f = x - (float)k;
            if (k == 6)
                k = 0;
            const float p = (1 - S) * V, q = (1 - S * f) * V, t = (1 - (1 - f) * S) * V;
            // One row for each 60 degree sector. Hue 90 gives x = 1.5, so k = 1 and f = 0.5; with
            // S = V = 1, p is 0 and q is 0.5, and row 1 yields (0.5, 1, 0).
            const F3 tab[6] = {{V, t, p}, {q, V, p}, {p, V, t}, {p, q, V}, {t, p, V}, {V, p, q}};
            const F3 c = tab[k];
            dst[i] = clampU16((c.r * a + d.r * (1 - a)) * 65535.0f);
            dst[i + 1] = clampU16((c.g * a + d.g * (1 - a)) * 65535.0f);
            dst[i + 2] = clampU16((c.b * a + d.b * (1 - a)) * 65535.0f);
            continue;
        }
        float k = 0;
        // The source is measured by mean, weighted sum, squared length or length. Types 1 and 2
        // measure the destination by green alone. The 0.001 floors keep the gain finite for a
        // black source.
        switch (type) {
        case 1: k = std::max(0.001f, d.g) / std::max(0.001f, (s.r + s.g + s.b) / 3.0f); break;
        case 2: k = std::max(0.001f, d.g) / std::max(0.001f, 0.2126f * s.r + 0.7152f * s.g + 0.0722f * s.b); break;
        case 3: k = (d.r * d.r + d.g * d.g + d.b * d.b) / std::max(0.001f, s.r * s.r + s.g * s.g + s.b * s.b); break;
        case 4:
            k = std::sqrt(d.r * d.r + d.g * d.g + d.b * d.b) / std::max(0.001f, std::sqrt(s.r * s.r + s.g * s.g + s.b * s.b));
            break;
        }
        auto out = [](float v) { return v > 1.0f ? (uint16_t)65535 : clampU16(v * 65535.0f); };
        dst[i] = out(s.r * k * a + d.r * (1 - a));
        dst[i + 1] = out(s.g * k * a + d.g * (1 - a));
        dst[i + 2] = out(s.b * k * a + d.b * (1 - a));
    }
    return dst;
}

// x is a position on a six-step wheel of channel weights, and c sets how strongly the wheel
// counts: at c = 0 each weight is 0.5 and x has no effect. Needs a finite x >= 0, because a
// negative one could give a negative row index.
Pixels refGrey(const Pixels& src, float x, float c)
{
    static const float wheel[6][3] = {{1, .1f, .1f}, {1, 1, .1f}, {.1f, 1, .1f}, {.1f, 1, 1}, {.1f, .1f, 1}, {1, .1f, 1}};
    // The wheel is closed: x = 5.9 takes 0.1 of row 5 and 0.9 of row 0.
    const int k0 = (int)x % 6, k1 = ((int)x + 1) % 6;
    const float f = x - std::floor(x);
    float w[3];
    for (int i = 0; i < 3; ++i)
        w[i] = ((1 - f) * wheel[k0][i] + f * wheel[k1][i]) * c + (1 - c) * 0.5f;
    const float sum = w[0] + w[1] + w[2];
    Pixels out(src.size());
    for (size_t i = 0; i < src.size(); i += 3) {
        float g = src[i] * w[0] + src[i + 1] * w[1] + src[i + 2] * w[2];
        // Dividing by the sum keeps a neutral grey pixel at its value, up to rounding, whatever
        // the weights.
        if (sum > 0)
            g = g * (1.0f / sum);
        out[i] = out[i + 1] = out[i + 2] = clampU16(g);
    }
    return out;
}

struct Shape {
    int w, h, threads;
};
// Neither 13 nor 3074 rows divide evenly by 8 (3074 = 8 x 384 + 2), so eight bands cannot all have
// the same height.
const Shape kShapes[] = {{19, 13, 1}, {19, 13, 2}, {19, 13, 8}, {3, 3074, 8}};

}  // namespace

// ---- channel conversion ----------------------------------------------------------------

TEST_F(Channels, ConversionsMatchTheDefinitionOnAnyBandCount)
{
    for (Conv k : {Conv::Lum, Conv::Red, Conv::Green, Conv::Blue, Conv::Map})
        for (const Shape& s : kShapes) {
            ThreadCountScope scope(s.threads);
            Pixels p = fixtures::texturedRGB(s.w, s.h, 3);
            p[0] = p[1] = p[2] = 0;  // one black pixel
            const Pixels ref = refConvert(k, p);
            runConvert(k, p, s.w, s.h);
            EXPECT_EQ(p, ref) << (int)k << " " << s.h << " rows on " << s.threads;
        }
}

TEST_F(Channels, ColourMapCases)
{
    struct Case {
        uint16_t in[3], out[3];
    };
    // 65535 / 11 is not an exact float, and 11 times the rounded factor falls just short, so
    // truncation gives 65534. 65535 / 3 is exactly 21845 and reaches full scale.
    const Case cases[] = {{{0, 0, 0}, {37836, 37836, 37836}},
                          {{11, 0, 0}, {65534, 0, 0}},
                          {{65535, 0, 0}, {65535, 0, 0}},
                          {{0, 0, 3}, {0, 0, 65535}}};
    for (const Case& c : cases) {
        Pixels p(c.in, c.in + 3);
        MP_UI_ChannelConvertColorMap(p.data(), 1, 1);
        EXPECT_EQ(p, Pixels(c.out, c.out + 3)) << c.in[0] << " " << c.in[1] << " " << c.in[2];
    }
}

TEST_F(Channels, LuminanceStaysInRangeForWeightsSummingToOne)
{
    MP_UI_SetLuminanzConvRGB(0.299f, 0.587f, 0.114f);
    Pixels p = {65535, 65535, 65535, 100, 200, 300};
    MP_UI_ChannelConvertLuminance(p.data(), 2, 1);
    // The float weights may add up to slightly less than 1, so white may truncate to 65534. The
    // second pixel sums to 181.5, too far from a whole number for rounding noise to change the
    // expected 181.
    EXPECT_GE(p[0], 65534);
    EXPECT_EQ(p[3], (uint16_t)(int)(100 * 0.299f + 200 * 0.587f + 300 * 0.114f));
}

TEST_F(Channels, DifferenceMatchesTheDefinitionOnAnyBandCount)
{
    for (float strength : {0.0f, 0.5f, 1.0f})
        for (const Shape& s : kShapes) {
            ThreadCountScope scope(s.threads);
            Pixels img = fixtures::texturedRGB(s.w, s.h, 1);
            const Pixels other = fixtures::texturedRGB(s.w, s.h, 2);
            const Pixels ref = refDifference(img, other, strength);
            MP_UI_ChannelConvertDifference(img.data(), other.data(), s.w, s.h, strength);
            EXPECT_EQ(img, ref) << strength << " " << s.h << " rows on " << s.threads;
        }
}

TEST_F(Channels, DifferenceCases)
{
    struct Case {
        uint16_t image, other;
        float s;
        uint16_t expected;
    };
    // A full upward difference gives 32767 + 32767 = 65534. Strength 5 makes the exponent -2.75,
    // yet the full difference is 1 after scaling, and 1 to any power stays 1.
    const Case cases[] = {{1234, 1234, 0.7f, 32767}, {0, 65535, 0.0f, 65534}, {65535, 0, 0.0f, 0},
                          {0, 65535, 1.0f, 65534},   {100, 101, 0.0f, 32767}, {101, 100, 0.0f, 32766},
                          {0, 65535, 5.0f, 65534}};
    for (const Case& c : cases) {
        Pixels img(3, c.image), other(3, c.other);
        MP_UI_ChannelConvertDifference(img.data(), other.data(), 1, 1, c.s);
        EXPECT_EQ(img[0], c.expected) << c.image << " " << c.other << " " << c.s;
    }
    // A missing partner leaves the picture.
    Pixels img(3, 500);
    MP_UI_ChannelConvertDifference(img.data(), nullptr, 1, 1, 0.0f);
    EXPECT_EQ(img, Pixels(3, 500));
}

// ---- HSL blend ---------------------------------------------------------------------------

TEST_F(Channels, HslBlendsMatchTheDefinitionOnAnyBandCount)
{
    for (int type = 0; type <= 4; ++type)
        for (float amount : {1.0f, 0.4f, 0.0f})
            for (const Shape& s : kShapes) {
                ThreadCountScope scope(s.threads);
                Pixels src = fixtures::texturedRGB(s.w, s.h, 7);
                // These two pixels make sure that the branches for mx == 0 and for zero spread are
                // reached.
                src[0] = src[1] = src[2] = 0;  // black source pixel
                src[3] = src[4] = src[5] = 30000;  // grey source pixel
                Pixels dst = fixtures::texturedRGB(s.w, s.h, 8);
                const Pixels ref = refHsl(type, src, dst, amount);
                MP_UI_HslBlend(s.w, s.h, src.data(), dst.data(), type, amount);
                EXPECT_EQ(dst, ref) << "type " << type << " amount " << amount << " " << s.h << " rows on "
                                    << s.threads;
            }
}

TEST_F(Channels, HslTypeZeroIsTheTextbookHsvConversion)
{
    // Amount 1 and a grey destination: the source's hue and saturation at the
    // destination's brightness, against a double-precision HSV conversion.
    const int w = 64, h = 48;
    const Pixels src = fixtures::texturedRGB(w, h, 12);
    // 997 is odd, so i * 997 modulo 65536 does not repeat within the 3072 pixels, and brightness
    // varies widely. With three equal channels it does not matter that the blend reads it from
    // green.
    Pixels dst(w * h * 3);
    for (int i = 0; i < w * h; ++i)
        dst[i * 3] = dst[i * 3 + 1] = dst[i * 3 + 2] = (uint16_t)(i * 997 % 65536);
    const Pixels given = dst;
    MP_UI_HslBlend(w, h, src.data(), dst.data(), 0, 1.0f);
    int checked = 0;
    for (int i = 0; i < w * h; ++i) {
        const double r = src[i * 3] / 65535.0, g = src[i * 3 + 1] / 65535.0, b = src[i * 3 + 2] / 65535.0;
        const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
        if (mx - mn < 0.01)
            continue;  // nearly grey: the 0.001 floors dominate
        const double S = (mx - mn) / mx;
        double H = mx == r ? (g - b) / (mx - mn) : mx == g ? (b - r) / (mx - mn) + 2 : (r - g) / (mx - mn) + 4;
        H *= 60.0;
        if (H < 0)
            H += 360.0;
        const double V = given[i * 3 + 1] / 65535.0;
        // C is the spread between the strongest and weakest channel, X the middle channel's part
        // and m the amount added to all three. This route does not share the p, q, t table of
        // refHsl.
        const double C = V * S, X = C * (1 - std::fabs(std::fmod(H / 60.0, 2.0) - 1)), m = V - C;
        double rr, gg, bb;
        const int sec = std::min(5, (int)(H / 60.0));
        switch (sec) {
        case 0: rr = C, gg = X, bb = 0; break;
        case 1: rr = X, gg = C, bb = 0; break;
        case 2: rr = 0, gg = C, bb = X; break;
        case 3: rr = 0, gg = X, bb = C; break;
        case 4: rr = X, gg = 0, bb = C; break;
        default: rr = C, gg = 0, bb = X; break;
        }
        const double ex[3] = {(rr + m) * 65535, (gg + m) * 65535, (bb + m) * 65535};
        for (int c = 0; c < 3; ++c)
            ASSERT_NEAR(dst[i * 3 + c], std::floor(ex[c]), 1.0) << "pixel " << i << " channel " << c;
        ++checked;
    }
    // Guards against a loop that passes because it skipped most pixels.
    EXPECT_GT(checked, w * h / 2);
}

TEST_F(Channels, HslEdgeCases)
{
    // Grey source: nearly grey output at the destination's brightness.
    Pixels src = {30000, 30000, 30000}, dst = {20000, 20000, 20000};
    MP_UI_HslBlend(1, 1, src.data(), dst.data(), 0, 1.0f);
    // Saturation is 0.001 / (30000 / 65535) = 0.00218, so green and blue end about 44 below 20000
    // while red keeps the brightness. The bound is 43.7 plus 1 for truncation.
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(dst[c], 20000, 20000 * 0.001 * 65535 / 30000 + 1);
    // Amount 0 copies the destination (truncation may lower a value by 1).
    for (int type = 1; type <= 4; ++type) {
        Pixels s = fixtures::texturedRGB(5, 4, 1), d0 = fixtures::texturedRGB(5, 4, 2), d = d0;
        MP_UI_HslBlend(5, 4, s.data(), d.data(), type, 0.0f);
        for (size_t i = 0; i < d.size(); ++i)
            ASSERT_TRUE(d[i] == d0[i] || d[i] + 1 == d0[i]) << type;
    }
    // Black source in type 4: divided by the floor, no failure.
    Pixels black(3, 0), d = {1000, 2000, 3000};
    // The gain is about 57, and 0 x 57 is 0. Without the floor it would be infinite, and 0 times
    // infinity is NaN.
    MP_UI_HslBlend(1, 1, black.data(), d.data(), 4, 1.0f);
    EXPECT_EQ(d, Pixels(3, 0));
    // Other types leave the destination.
    for (int type : {-1, 5, 99}) {
        Pixels s = fixtures::texturedRGB(5, 4, 1), d0 = fixtures::texturedRGB(5, 4, 2), dd = d0;
        MP_UI_HslBlend(5, 4, s.data(), dd.data(), type, 1.0f);
        EXPECT_EQ(dd, d0) << type;
    }
    // Amounts outside 0..1: the blend is limited to the value range before conversion.
    for (float amount : {3.0f, -2.0f}) {
        const Pixels s = fixtures::texturedRGB(5, 4, 3), d0 = fixtures::texturedRGB(5, 4, 4);
        Pixels dd = d0;
        MP_UI_HslBlend(5, 4, s.data(), dd.data(), 0, amount);
        EXPECT_EQ(dd, refHsl(0, s, d0, amount)) << amount;
        EXPECT_NE(std::count_if(dd.begin(), dd.end(), [](uint16_t v) { return v == 0 || v == 65535; }), 0) << amount;
    }
}

// ---- grey conversion ----------------------------------------------------------------------

TEST_F(Channels, GreyConversionMatchesTheDefinitionOnAnyBandCount)
{
    for (float x : {0.0f, 0.5f, 2.25f, 5.9f})
        for (float c : {0.0f, 0.6f, 1.0f})
            for (const Shape& s : kShapes) {
                ThreadCountScope scope(s.threads);
                const Pixels src = fixtures::texturedRGB(s.w, s.h, 4);
                Pixels dst(src.size(), 1);
                MP_UI_calcGreyConversion(src.data(), dst.data(), s.w, s.h, x, c);
                EXPECT_EQ(dst, refGrey(src, x, c)) << x << " " << c << " on " << s.threads;
            }
}

TEST_F(Channels, GreyConversionWeights)
{
    struct Case {
        float x, c;
        double w[3];
    };
    // Position 0.5 lies halfway between {1, 0.1, 0.1} and {1, 1, 0.1}, hence 0.55. The weights sum
    // to 1.65, so the pure green pixel gives 60000 x 0.55 / 1.65 = 20000.
    const Case cases[] = {{0.0f, 0.0f, {0.5, 0.5, 0.5}}, {3.7f, 0.0f, {0.5, 0.5, 0.5}}, {0.5f, 1.0f, {1, 0.55, 0.1}},
                          {0.0f, 1.0f, {1, 0.1, 0.1}},   {4.0f, 1.0f, {0.1, 0.1, 1}}};
    // Single-channel pixels reveal each weight's share.
    const Pixels src = {60000, 0, 0, 0, 60000, 0, 0, 0, 60000, 12345, 23456, 34567};
    for (const Case& c : cases) {
        Pixels dst(src.size());
        MP_UI_calcGreyConversion(src.data(), dst.data(), 4, 1, c.x, c.c);
        const double sum = c.w[0] + c.w[1] + c.w[2];
        for (int p = 0; p < 4; ++p) {
            const double g = (src[p * 3] * c.w[0] + src[p * 3 + 1] * c.w[1] + src[p * 3 + 2] * c.w[2]) / sum;
            EXPECT_NEAR(dst[p * 3], g, 1.0) << c.x << " " << c.c << " pixel " << p;
        }
    }
}

TEST_F(Channels, GreyPositionsWrapAroundTheWheel)
{
    const Pixels src = fixtures::texturedRGB(7, 5, 9);
    struct Case {
        float given, same;
    };
    // The finite pairs differ by 6 and are exact floats, so the outputs can be compared bit for
    // bit. NaN and infinity count as position 0.
    const Case cases[] = {{6.0f, 0.0f}, {7.5f, 1.5f}, {-0.5f, 5.5f}, {std::nanf(""), 0.0f}, {INFINITY, 0.0f}};
    for (const Case& c : cases) {
        Pixels a(src.size()), b(src.size());
        // At strength 1 the weights depend on the position alone; at 0 any two positions would
        // agree.
        MP_UI_calcGreyConversion(src.data(), a.data(), 7, 5, c.given, 1.0f);
        MP_UI_calcGreyConversion(src.data(), b.data(), 7, 5, c.same, 1.0f);
        EXPECT_EQ(a, b) << c.given;
    }
}
