// The soft layer effects against a plain reference (layer built per pixel,
// blurred by the engine's box blur, gain and mask per pixel): every blend
// setting, 1/2/8 bands, adaptive colour weights, panorama, negative
// strengths, the neutral settings; allocation failure.
#include <gtest/gtest.h>

#include <cmath>

#include "EffectFixture.h"
#include "blocks/MP_calc_blur.h"
#include "effects/soft/MP_soft_drivers.h"
#include "tonemap/MP_calc_tm.h"

namespace {

using fxtest::Image;
constexpr float k = fxtest::kUnit;
// This is 1 / 32767, which brings a layer value of 0 to 32767 to the range 0 to 1. The middle
// value 16384 becomes about 0.5.
constexpr float q15 = 3.0518509e-05f;

enum Kind { Contrast, Detail, Contour, Border };

class SoftTest : public EngineTest {
protected:
    // Panorama and adaptive mode are engine-wide settings, so they are switched off here even
    // after a failed ASSERT; a later test would otherwise run with another layer or blur.
    void TearDown() override
    {
        MP_SetAllocationLimit(16ull << 30);
        MP_UI_SetPanoramaMode(0);
        MP_UI_SetAdaptiveLumPerPixelMode(0);
        MP_geometryFreeBuffers();
        EngineTest::TearDown();
    }
};

struct SoftCase {
    const char* name;
    Kind kind;
    float smooth, strength;
    // In the order left, right, top, bottom, as softReference reads them. Only Border uses them;
    // the empty braces of the other cases mean four zeros.
    float edges[4];
    bool pano;
    bool maskCurve;
};
const SoftCase kSofts[] = {
    {"contrast_default", Contrast, 0.75f, 0.375f, {}, false, false},
    {"contrast_bright", Contrast, 0.3f, 0.8f, {}, false, true},
    {"contrast_pano", Contrast, 0.5f, 0.2f, {}, true, false},
    {"contrast_noblur", Contrast, 0.0f, 0.9f, {}, false, false},
    {"detail_default", Detail, 0.4f, 0.75f, {}, false, false},
    {"detail_low", Detail, 0.2f, 0.0f, {}, false, true},
    {"detail_pano", Detail, 0.6f, 0.9f, {}, true, false},
    {"contour_default", Contour, 0.498f, 0.25f, {}, false, false},
    {"contour_positive", Contour, 0.9f, 0.8f, {}, false, true},
    {"contour_pano", Contour, 0.3f, 0.6f, {}, true, false},
    {"border_default", Border, 0.75f, 0.05f, {0.25f, 0.25f, 0.25f, 0.25f}, false, false},
    {"border_mixed", Border, 0.2f, 0.9f, {0.1f, 0.8f, 0.6f, 0.3f}, true, true},
};

// Six points as x, y pairs. With y at 1 throughout, the mask is meant to let the whole effect
// through; the second curve varies it with brightness.
const float kMaskOne[12] = {0, 1, 0.2f, 1, 0.4f, 1, 0.6f, 1, 0.8f, 1, 1, 1};
const float kMaskCurve[12] = {0, 0, 0.2f, 0.1f, 0.4f, 0.7f, 0.6f, 1, 0.8f, 0.4f, 1, 0.2f};

Image softReference(const Image& img, int w, int h, const MP_Params& p, const SoftCase& c, bool adaptive)
{
    // Border keeps its four edge sliders in rows 2 to 5, which moves its mask curve from row 2 to
    // row 6, with blend and geometry right after it. softParams uses the same layout, so both must
    // change together.
    const int spline = c.kind == Border ? 6 : 2, blend = spline + 1, geo = spline + 2;
    float s = 0;
    // In each kind slider 0.5 gives strength 0. The contrast default 0.375 gives -1, the border
    // default 0.05 gives -3.6.
    switch (c.kind) {
    case Contrast: s = 8 * c.strength - 4; break;
    case Detail: s = 2 * c.strength - 1; break;
    case Contour: s = 6 * c.strength - 3; break;
    case Border: s = 8 * c.strength - 4; break;
    }
    Image colmap;
    const bool weighted = adaptive && (c.kind == Contrast || c.kind == Detail);
    if (weighted) {
        colmap.resize(img.size());
        MP_calcTMcalcColmap(img.data(), colmap.data(), w, h, 6, 6, c.smooth);
    }
    std::vector<int16_t> layer(w * h);
    auto luma = [&](int i) { return ((int)img[i * 3] + 2 * (int)img[i * 3 + 1] + (int)img[i * 3 + 2]) >> 2; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int i = y * w + x;
            int v = 16384;
            if (c.kind == Contrast || c.kind == Detail) {
                // Both branches end at 15 bits. The fixed weights have 14 bits; the adaptive ones
                // have 15, so each product is halved to reach the same scale. A grey of 40000 with
                // weights that add up to 1 gives about 20000.
                uint32_t l;
                if (weighted)
                    l = (((uint32_t)colmap[i * 3 + 1] * img[i * 3 + 1]) >> 1) + (((uint32_t)colmap[i * 3] * img[i * 3]) >> 1) +
                        (((uint32_t)colmap[i * 3 + 2] * img[i * 3 + 2]) >> 1);
                else
                    l = (uint32_t)(int)(16384.0f * p.lumg) * img[i * 3 + 1] + (uint32_t)(int)(16384.0f * p.lumr) * img[i * 3] +
                        (uint32_t)(int)(16384.0f * p.lumb) * img[i * 3 + 2];
                l = std::min<uint32_t>(32767u, l >> 15);
                // Negative contrast uses the inverted layer: 20000 becomes 12767.
                v = (c.kind == Contrast && s < 0) ? 32767 - (int)l : (int)l;
            } else if (c.kind == Contour) {
                // Mean difference from the neighbours in a 7 x 7 window cut off at the picture's
                // edge: 48 of them inside, 15 in a corner, none in a picture of one pixel, hence
                // the test before dividing. The integer division drops means below 1, so these
                // count as flat.
                int D = 0, N = 0;
                for (int yy = std::max(0, y - 3); yy <= std::min(h - 1, y + 3); ++yy)
                    for (int xx = std::max(0, x - 3); xx <= std::min(w - 1, x + 3); ++xx)
                        if (xx != x || yy != y) {
                            D += luma(i) - luma(yy * w + xx);
                            ++N;
                        }
                if (N)
                    D /= N;
                const int sg = D < 0 ? -16383 : (D > 0 ? 16383 : 0);
                // Just the sign is kept. Strengths from 0 up give 1, 16384 or 32767, negative ones
                // 32766, 16383 or 0, so the value stays within a signed 16-bit layer.
                v = s >= 0 ? 16384 + sg : 16383 - sg;
            } else {
                // -1 marks a pixel inside the picture, which keeps the middle value 16384. The
                // rows are tested before the columns, so the corners belong to the top and bottom
                // edges.
                float e = -1;
                if (y == 0)
                    e = 1 - c.edges[2];
                else if (y == h - 1)
                    e = 1 - c.edges[3];
                else if (x == w - 1)
                    e = 1 - c.edges[1];
                else if (x == 0)
                    e = 1 - c.edges[0];
                if (e >= 0) {
                    // An edge slider of 0.25 gives 0.75 * 32767, cut to 24575, and a negative
                    // strength turns this into 8192.
                    v = (int)(32767.0f * e);
                    if (s < 0)
                        v = 32767 - v;
                }
            }
            layer[i] = (int16_t)v;
        }
    float F = 0;
    switch (c.kind) {
    case Contrast: F = 0.25f * c.smooth; break;
    case Detail: F = 0.01f + 0.25f * c.smooth; break;
    case Contour: F = 0.05f + 0.05f * c.smooth; break;
    case Border: F = 0.05f + 0.25f * c.smooth; break;
    }
    // The size is even and follows the longer side. For the contrast default F is 0.1875, and 41 *
    // 0.1875 * 0.5 = 3.84 is cut to 3, so K is 6. With smooth at 0 contrast gets K = 0 and its
    // layer is not blurred.
    const int K = 2 * (int)((float)std::max(w, h) * F * 0.5f);
    if (K > 0) {
        // Border takes the ordinary blur even in panorama mode, which border_mixed covers.
        if (c.pano && c.kind != Border) {
            MP_Params block{};
            block.p[0][0] = (float)K;
            block.p[1][0] = 2;
            MP_BlurSignedShortBufferNoClip(w, h, layer.data(), layer.data(), 2, 2, &block);
        } else {
            MP_MT_BlurSignedShortBufferKernelSize(K, 2, w, h, layer.data(), layer.data(), 2, 2);
        }
    }
    std::vector<float> mask(65536);
    const float* m = p.p[spline];
    // The function takes the six x values first and then the six y values, while the row holds
    // them in pairs. The table has one entry for each 16-bit brightness.
    MP_cubicSplineTable(0, 65536, mask.data(), m[0], m[2], m[4], m[6], m[8], m[10], m[1], m[3], m[5], m[7], m[9], m[11]);
    // Linear in the colour, so it serves both unit values and raw 16-bit ones; with raw values the
    // result is already an index into the mask table.
    auto lumOf = [&](size_t i, float r, float g, float b) {
        if (c.kind == Contour)
            return (r + 2 * g + b) * 0.25f;
        if (c.kind == Border)
            return (r + g + b) * 0.33333f;
        if (weighted)
            return ((float)colmap[i * 3] * q15) * r + ((float)colmap[i * 3 + 1] * q15) * g + ((float)colmap[i * 3 + 2] * q15) * b;
        return p.lumr * r + p.lumg * g + p.lumb * b;
    };
    auto gain = [&](float L, float beta) {
        // The 0.001 keeps the division defined where the blurred layer is black.
        if (c.kind == Detail)
            return 1 - s + s * std::sqrt(L / (beta + 0.001f));
        // An overlay of the brightness with the layer: at beta 0.5 it returns L, so the gain is
        // about 1. With L = 0.4, beta = 0.25 and strength 1, o is 0.2 and the gain about 0.5.
        // Strengths reach 4, where a dark layer would push the gain down to -3, so it is held at
        // 0.
        const float o = L < 0.5f ? 2 * L * beta : 1 - 2 * (1 - L) * (1 - beta);
        const float G = 1 - std::fabs(s) + std::fabs(s) * o / (0.001f + L);
        return G < 0 ? 0.0f : G;
    };
    auto full = [&](MP_float3 c0, size_t i) {
        const float L = lumOf(i, c0.x, c0.y, c0.z);
        const float beta = (float)layer[i] * q15;
        const float mk = mask[fxtest::low16(65535.0f * L)];
        const float G = gain(L, beta);
        float ch[3] = {c0.x, c0.y, c0.z};
        for (float& x : ch) {
            float t = G * x;
            // A negative detail strength can make the gain negative, so detail is held at both
            // ends; the other gains are never below 0 and need the upper bound alone.
            t = c.kind == Detail ? std::min(1.0f, std::max(0.0f, t)) : std::min(1.0f, t);
            x = x * (1 - mk) + mk * t;
        }
        return MP_float3{ch[0], ch[1], ch[2]};
    };
    return fxtest::reference(img, w, h, p, blend, geo, full, [&](const uint16_t* in, uint16_t* out, size_t i) {
        // Contour has no integer form of its own and takes the float result here too.
        if (c.kind == Contour) {
            fxtest::store3(out, full(fxtest::load(in), i));
            return;
        }
        const float R = in[0], G = in[1], B = in[2];
        float L, idx;
        if (c.kind == Border) {
            L = (R + G + B) * 0.33333f * k;
            idx = 65535.0f * L;
        } else {
            idx = lumOf(i, R, G, B);
            L = idx * k;
        }
        const float mk = mask[fxtest::low16(idx)];
        // Here the mask is mixed into the gain and the result is capped last, while full caps
        // before mixing. With value 0.8, gain 2 and mask 0.5, full gives 0.9 but this gives 1.2,
        // capped to 1, so the two forms must not be merged.
        const float kk = (1 - mk) + mk * gain(L, (float)layer[i] * q15);
        for (int ch = 0; ch < 3; ++ch) {
            const float x = (float)in[ch] * kk;
            // The cast cuts off the fraction, and the tests around it keep it within 16 bits.
            out[ch] = x > 65535.0f ? 65535 : (x > 0 ? (uint16_t)(int)x : 0);
        }
    });
}

MP_KernelDriver driverOf(Kind kind)
{
    switch (kind) {
    case Contrast: return MP_calcPixelSoftContrast;
    case Detail: return MP_calcPixelSoftDetail;
    case Contour: return MP_calcPixelSoftContour;
    case Border: return MP_calcPixelSoftBorderlight;
    }
    return nullptr;
}

MP_Params softParams(int w, int h, const SoftCase& c, const fxtest::BlendCase& b)
{
    MP_Params p = fixtures::neutralParams(w, h);
    p.p[0][0] = c.smooth;
    p.p[1][0] = c.strength;
    const int spline = c.kind == Border ? 6 : 2;
    if (c.kind == Border)
        for (int e = 0; e < 4; ++e)
            p.p[2 + e][0] = c.edges[e];
    const float* m = c.maskCurve ? kMaskCurve : kMaskOne;
    std::copy(m, m + 12, p.p[spline]);
    p.p[spline + 1][0] = b.mode;
    p.p[spline + 1][1] = b.opacity;
    if (b.geometry)
        fxtest::addGeometry(p, spline + 2);
    return p;
}

class SoftLayer : public SoftTest, public ::testing::WithParamInterface<std::tuple<SoftCase, fxtest::BlendCase>> {};

TEST_P(SoftLayer, MatchesThePlainReference)
{
    const SoftCase& c = std::get<0>(GetParam());
    const fxtest::BlendCase& b = std::get<1>(GetParam());
    const int w = 41, h = 29;
    // Both modes are set in each case, on or off, and stay set while the reference is built.
    MP_UI_SetPanoramaMode(c.pano ? 1 : 0);
    MP_UI_SetAdaptiveLumPerPixelMode(b.adaptive ? 1 : 0);
    const MP_Params p = softParams(w, h, c, b);
    const Image src = fixtures::texturedRGB(w, h, 17);
    // The effect reads the picture it writes: run in place.
    const fxtest::RunResult r = fxtest::runEverywhere(driverOf(c.kind), w, h, src, p, fxtest::Where::InPlaceOnly);
    EXPECT_EQ(r.result, 0);
    EXPECT_TRUE(r.image == softReference(src, w, h, p, c, b.adaptive));
}

INSTANTIATE_TEST_SUITE_P(Soft, SoftLayer,
                         ::testing::Combine(::testing::ValuesIn(kSofts), ::testing::ValuesIn(fxtest::blendCases())),
                         [](const auto& i) {
                             return std::string(std::get<0>(i.param).name) + "_" + std::get<1>(i.param).name;
                         });

TEST_F(SoftTest, ApartRunsProcessTheDestinationsContent)
{
    const int w = 20, h = 14;
    const SoftCase c = kSofts[0];
    MP_Params p = softParams(w, h, c, fxtest::blendCases()[0]);
    Image src = fixtures::texturedRGB(w, h, 1), dst = fixtures::texturedRGB(w, h, 2);
    // Built before the run, which overwrites dst. The two pictures differ, so the check fails if
    // the driver takes its pixels from src.
    const Image expected = softReference(dst, w, h, p, c, false);
    ASSERT_EQ(MP_calcPixelSoftContrast(w, h, src.data(), dst.data(), 6, 6, &p), 0);
    EXPECT_TRUE(dst == expected);
}

TEST_F(SoftTest, NeutralStrengthKeepsThePicture)
{
    const int w = 20, h = 14;
    for (Kind kind : {Contrast, Detail, Contour, Border}) {
        SoftCase c{"neutral", kind, 0.5f, 0.5f, {0.5f, 0.5f, 0.5f, 0.5f}, false, false};
        MP_Params p = softParams(w, h, c, fxtest::blendCases()[0]);
        Image img = fixtures::texturedRGB(w, h, 5);
        const Image src = img;
        ASSERT_EQ(driverOf(kind)(w, h, img.data(), img.data(), 6, 6, &p), 0);
        // Strength 0 makes the gain 1 in all four kinds, whatever the layer holds. The tolerance
        // of 2 leaves room for the rounding of the conversions.
        for (size_t i = 0; i < src.size(); ++i)
            ASSERT_NEAR(img[i], src[i], 2) << kind << " " << i;
    }
}

TEST_F(SoftTest, AllocationFailureKeepsTheDestination)
{
    const int w = 40, h = 30;
    for (Kind kind : {Contrast, Detail, Contour, Border}) {
        SoftCase c{"fail", kind, 0.5f, 0.8f, {0.2f, 0.2f, 0.2f, 0.2f}, false, false};
        MP_Params p = softParams(w, h, c, fxtest::blendCases()[0]);
        Image img(w * h * 3, 77);
        MP_ClearBuffer();
        // Contrast and details fail on their second picture, the others on the first.
        MP_SetAllocationLimit(kind == Contrast || kind == Detail ? (uint64_t)w * h * 2 + 1 : 1000);
        // A 16-bit layer of 40 x 30 takes 2400 bytes: a limit of 2401 has room for one such
        // picture but not for two, and 1000 is too small for the first.
        EXPECT_EQ(driverOf(kind)(w, h, img.data(), img.data(), 6, 6, &p), -1) << kind;
        EXPECT_TRUE(img == Image(w * h * 3, 77)) << kind;
        MP_SetAllocationLimit(16ull << 30);
    }
}

}  // namespace
