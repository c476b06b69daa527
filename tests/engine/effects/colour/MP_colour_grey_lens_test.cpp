// Greyscale, black and white, chromatic aberration and red eyes against plain
// references: every blend setting, 1/2/8 bands, apart and in place, panorama
// on and off, radius from the smallest to wider than the picture; the exact
// values of the edge settings; allocation failure and cancel.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "EffectFixture.h"
#include "NeighbourReference.h"
#include "core/MP_calccl.h"
#include "core/MP_catalogue.h"
#include "effects/colour/MP_colour_drivers.h"

namespace {

using fxtest::Image;
constexpr float k = fxtest::kUnit;

class GreyTest : public EngineTest {
protected:
    // The allocation limit, panorama mode and cancel request are engine-wide and would leak into
    // later tests. Resetting them here also covers tests that stop early at a failed ASSERT.
    void TearDown() override
    {
        // The suffix matters: 16 << 30 would overflow a plain int, while this is 16 GiB.
        MP_SetAllocationLimit(16ull << 30);
        MP_UI_SetPanoramaMode(0);
        MP_UI_SetIsCalculatingCancelRequest(0);
        MP_geometryFreeBuffers();
        EngineTest::TearDown();
    }
};

void applyBlend(MP_Params& p, const fxtest::BlendCase& b, int blendRow, int geometryRow)
{
    // Rows differ per effect, so the caller passes the ones its driver reads. Geometry parameters
    // are added just for cases that ask for them.
    p.p[blendRow][0] = b.mode;
    p.p[blendRow][1] = b.opacity;
    if (b.geometry)
        fxtest::addGeometry(p, geometryRow);
}

void launcherWindow(MP_Params& p, const char* kernel)
{
    // The size query reads p, so the effect's sliders must be set before this call. The cast can
    // yield 0 for a small radius, and the table is then built for radius 1.
    const int r = (int)((float)MP_UI_getKernelSize(kernel, &p) * p.unit_kernel_multiplier);
    MP_setKernelSuperquadricTable(std::max(1, r), &p);
}

// Six curve points stored as x, y pairs: even positions hold x, odd ones y.
const float kMaskOne[12] = {0, 1, 0.2f, 1, 0.4f, 1, 0.6f, 1, 0.8f, 1, 1, 1};
const float kMaskZero[12] = {0, 0, 0.2f, 0, 0.4f, 0, 0.6f, 0, 0.8f, 0, 1, 0};
const float kMaskCurve[12] = {0, 0, 0.2f, 0.1f, 0.4f, 0.7f, 0.6f, 1, 0.8f, 0.4f, 1, 0.2f};

// A picture with saturated colours of every hue, greys, black and white.
Image colourful(int w, int h)
{
    Image img = fixtures::texturedRGB(w, h, 21);
    const uint16_t special[][3] = {{65535, 0, 0},     {65535, 65535, 0}, {0, 65535, 0},   {0, 65535, 65535},
                                   {0, 0, 65535},     {65535, 0, 65535}, {0, 0, 0},       {65535, 65535, 65535},
                                   {30000, 30000, 30000}, {60000, 100, 200}, {200, 100, 60000}, {100, 60000, 100}};
    // Special colours go to every seventh pixel, as many as fit. A 9 x 7 picture has room for the
    // first nine; from 78 pixels on all twelve are present.
    for (size_t i = 0; i < sizeof special / sizeof special[0] && i * 7 * 3 + 2 < img.size(); ++i)
        for (int c = 0; c < 3; ++c)
            img[i * 7 * 3 + c] = special[i][c];
    return img;
}

// ---- greyscale ---------------------------------------------------------------------------------

struct GreyCase {
    // One slider per hue in steps of 60 degrees, from red through yellow, green, cyan and blue to
    // magenta.
    const char* name;
    float s[6];
};
const GreyCase kGreys[] = {{"defaults", {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}},
                           {"zeros", {0, 0, 0, 0, 0, 0}},
                           {"mixed", {1.0f, 0.2f, 0.7f, 0.1f, 0.9f, 0.4f}}};

float greyReference(const float* wt, float R, float G, float B)
{
    const float M = std::max(R, std::max(G, B));
    // Black has no hue or saturation, and leaving early avoids dividing by M = 0.
    if (M <= 0.0f)
        return 0.0f;
    float D = M - std::min(R, std::min(G, B));
    if (!(D > 0.0f))
        D = 0.001f;
    const float s = D / M;
    // On a tie red wins over green and green over blue. Yellow therefore takes the red branch with
    // (G - B) / D = 1, which is 60 degrees.
    const float hk = R == M ? (G - B) / D : (G == M ? (B - R) / D + 2.0f : (R - G) / D + 4.0f);
    float h = 60.0f * hk;
    // Hues between magenta and red come out negative: pure magenta gives -60 and becomes 300.
    if (h < 0.0f)
        h += 360.0f;
    // Adding 360 to a tiny negative hue can round to exactly 360. The limit keeps the index at 5,
    // and t = 60 then picks weight 0 through the wrap.
    const int lo = std::min(5, (int)(h / 60.0f));
    const float t = h - 60.0f * (float)lo;
    const float W = ((60.0f - t) * wt[lo] + t * wt[(lo + 1) % 6]) * 0.016666668f;
    // Saturation decides how much the hue weight counts: a grey uses 1, a pure colour the full
    // weight. With all weights 1 this is 0.3333 times the channel sum.
    return (s * W + (1.0f - s)) * 0.3333f * (R + G + B);
}

class Greyscale : public GreyTest, public ::testing::WithParamInterface<std::tuple<GreyCase, fxtest::BlendCase>> {};

TEST_P(Greyscale, MatchesThePlainReference)
{
    const GreyCase& c = std::get<0>(GetParam());
    const fxtest::BlendCase& b = std::get<1>(GetParam());
    const int w = 25, h = 19;
    MP_Params p = fixtures::neutralParams(w, h);
    float wt[6];
    for (int i = 0; i < 6; ++i) {
        p.p[i][0] = c.s[i];
        // Slider 0.5 means weight 1, so the defaults treat all hues alike; slider 1 doubles a hue.
        wt[i] = 2.0f * c.s[i];
    }
    applyBlend(p, b, 6, 7);
    const Image src = colourful(w, h);
    const fxtest::RunResult r = fxtest::runEverywhere(MP_calcPixelGreyscale, w, h, src, p);
    EXPECT_EQ(r.result, 0);
    const Image expected = fxtest::reference(
        src, w, h, p, 6, 7,
        [&](MP_float3, size_t i) {
            float g = greyReference(wt, src[i * 3], src[i * 3 + 1], src[i * 3 + 2]) * k;
            g = std::min(1.0f, std::max(0.0f, g));
            return MP_float3{g, g, g};
        },
        [&](const uint16_t* in, uint16_t* out, size_t) {
            const float g = greyReference(wt, in[0], in[1], in[2]);
            // A weight of 2 can overshoot: pure yellow gives 0.3333 * 2 * 131070 = 87371, which
            // must be limited before the cast.
            out[0] = out[1] = out[2] = g > 65535.0f ? 65535 : (g < 0.0f ? 0 : (uint16_t)(int)g);
        });
    EXPECT_TRUE(r.image == expected);
}

INSTANTIATE_TEST_SUITE_P(Colour, Greyscale,
                         ::testing::Combine(::testing::ValuesIn(kGreys), ::testing::ValuesIn(fxtest::blendCases())),
                         [](const auto& i) {
                             return std::string(std::get<0>(i.param).name) + "_" + std::get<1>(i.param).name;
                         });

TEST_F(GreyTest, GreyscaleDefaultsMakeWhite65528)
{
    MP_Params p = fixtures::neutralParams(2, 1);
    for (int i = 0; i < 6; ++i)
        p.p[i][0] = 0.5f;
    // Row 6 follows the six hue sliders; its column 1 is the opacity, here full so that the exact
    // values show.
    p.p[6][1] = 100.0f;
    Image src = {65535, 65535, 65535, 0, 0, 0}, dst(6, 1);
    ASSERT_EQ(MP_calcPixelGreyscale(2, 1, src.data(), dst.data(), 6, 6, &p), 0);
    // White loses a little because the factor is 0.3333 and not 1/3: 0.3333 * 196605 = 65528.4,
    // cut to 65528.
    EXPECT_EQ(dst, (Image{65528, 65528, 65528, 0, 0, 0}));
}

// ---- black and white ----------------------------------------------------------------------------

struct BWCase {
    const char* name;
    float radius, white;
    // Points at one of the curve arrays above. The address also identifies the curve, as the test
    // compares it with kMaskOne.
    const float* mask;
    bool pano;
};
const BWCase kBWs[] = {
    {"r0", 0.0f, 0.5f, kMaskOne, false},          {"r0_pano", 0.0f, 0.5f, kMaskOne, true},
    {"r5_curve", 0.01f, 0.3f, kMaskCurve, false}, {"r5_curve_pano", 0.01f, 0.3f, kMaskCurve, true},
    {"r14_step2", 0.03f, 0.7f, kMaskOne, false},  {"r14_step2_pano", 0.03f, 0.7f, kMaskOne, true},
    {"wide", 0.06f, 0.5f, kMaskOne, false},       {"wide_pano", 0.06f, 0.5f, kMaskOne, true},
    {"white100", 0.01f, 1.0f, kMaskOne, false},   {"white0", 0.01f, 0.0f, kMaskOne, false},
    {"mask0", 0.01f, 0.5f, kMaskZero, false},
    {"max", 1.0f, 0.5f, kMaskCurve, false},       {"max_pano", 1.0f, 0.6f, kMaskOne, true},
};

Image blackWhiteReference(const Image& src, int w, int h, const MP_Params& p, const BWCase& c)
{
    int ks = (int)(500.0f * c.radius * p.previewscalingfactor * p.unit_kernel_multiplier);
    // The sampling step grows with the radius, so large windows are thinned out. The inner max
    // guards the division against a multiplier below 1.
    const int ls = std::max(1, p.loopstep + ks / std::max(1, (int)p.cpu_loopstep_mulitplier));
    // The radius is cut to a multiple of the step so the samples end exactly on the window's edge:
    // 15 with a step of 2 becomes 14. Radius 0 is then raised to 1.
    ks -= ks % ls;
    ks = std::max(ks, 1);
    const int32_t wr = (int32_t)(16384.0f * p.lumr), wg = (int32_t)(16384.0f * p.lumg), wb = (int32_t)(16384.0f * p.lumb);
    std::vector<int> lum(w * h);
    // Luminance is reduced to 8 bits, one value per histogram bin.
    for (int i = 0; i < w * h; ++i)
        lum[i] = (((src[i * 3] * wr + src[i * 3 + 1] * wg + src[i * 3 + 2] * wb) >> 14) & 0xFFFF) >> 8;
    std::vector<float> mask(65536);
    const float* m = c.mask;
    // The twelve stored numbers are passed as the six x values followed by the six y values.
    MP_cubicSplineTable(0, 65536, mask.data(), m[0], m[2], m[4], m[6], m[8], m[10], m[1], m[3], m[5], m[7], m[9], m[11]);
    auto effect = [&](MP_float3 c0, size_t i) {
        int bins[256] = {};
        int n = 0;
        // The histogram is rebuilt from scratch for each pixel. That is slow, but it depends on no
        // running window that could share a mistake with the driver.
        for (const nbtest::Neighbour& nb : nbtest::neighbours(p, w, h, ks, ls, c.pano, (int)(i % w), (int)(i / w))) {
            ++bins[lum[nb.index]];
            ++n;
        }
        // The threshold is a rank in the neighbourhood and not a fixed level. For 100 samples and
        // white = 0.3 the quota is 30.
        const int quota = (int)((float)n * c.white);
        int sum = 0, B = 0;
        // Counts up from the darkest bin until more than the quota has been passed, leaving B one
        // past the last bin added. At white = 1 the sum never exceeds the quota, so the limit of
        // 256 ends the loop.
        while (B < 256 && sum <= quota)
            sum += bins[B++];
        // B / 256 puts the threshold at the upper edge of the last bin. In a flat area of
        // luminance 32768 that is 129 / 256 = 0.504, above the pixel's 0.5, so the area turns
        // black even at white = 0.
        const float thr = (float)B * 0.00390625f;
        const float L = p.lumr * c0.x + p.lumg * c0.y + p.lumb * c0.z;
        const float T = L >= thr ? 1.0f : 0.0f;
        // The mask is looked up at the pixel's luminance and mixes between the source colour and
        // pure black or white.
        const float C = mask[fxtest::low16(L * 65535.0f)];
        return MP_float3{c0.x * (1 - C) + T * C, c0.y * (1 - C) + T * C, c0.z * (1 - C) + T * C};
    };
    return fxtest::reference(
        src, w, h, p, 3, 4, effect,
        [&](const uint16_t* in, uint16_t* out, size_t i) { fxtest::store3(out, effect(fxtest::load(in), i)); });
}

class BlackWhite : public GreyTest, public ::testing::WithParamInterface<std::tuple<BWCase, fxtest::BlendCase>> {};

TEST_P(BlackWhite, MatchesThePlainReference)
{
    const BWCase& c = std::get<0>(GetParam());
    const fxtest::BlendCase& b = std::get<1>(GetParam());
    // The largest radius on a small picture keeps the brute-force reference quick.
    const int w = c.radius >= 1.0f ? 9 : 23, h = c.radius >= 1.0f ? 7 : 17;
    MP_UI_SetPanoramaMode(c.pano ? 1 : 0);
    MP_Params p = fixtures::neutralParams(w, h);
    p.p[0][0] = c.radius;
    p.p[1][0] = c.white;
    std::copy(c.mask, c.mask + 12, p.p[2]);
    applyBlend(p, b, 3, 4);
    // Comes after the radius is stored, as the window is derived from p.
    launcherWindow(p, "MP_calcPixelBlackWhite");
    const Image src = colourful(w, h);
    const fxtest::RunResult r = fxtest::runEverywhere(MP_calcPixelBlackWhite, w, h, src, p);
    EXPECT_EQ(r.result, 0);
    EXPECT_TRUE(r.image == blackWhiteReference(src, w, h, p, c));
    // With a full mask, blend mode 0, full opacity and no geometry nothing of the source remains,
    // so the output may hold just the two end values. The set reports each wrong value once.
    if (c.mask == kMaskOne && b.mode == 0.0f && b.opacity == 100.0f && !b.geometry) {
        std::set<uint16_t> values(r.image.begin(), r.image.end());
        for (uint16_t v : values)
            EXPECT_TRUE(v == 0 || v == 65535) << v;
    }
}

INSTANTIATE_TEST_SUITE_P(Colour, BlackWhite,
                         ::testing::Combine(::testing::ValuesIn(kBWs), ::testing::ValuesIn(fxtest::blendCases())),
                         [](const auto& i) {
                             return std::string(std::get<0>(i.param).name) + "_" + std::get<1>(i.param).name;
                         });

// ---- chromatic aberration ---------------------------------------------------------------------------

struct CACase {
    const char* name;
    float radius, sharp;
    bool pano;
};
const CACase kCAs[] = {
    {"r0", 0.0f, 0.5f, false},   {"r0_pano", 0.0f, 0.5f, true},   {"default", 0.4f, 0.5f, false},
    {"default_pano", 0.4f, 0.5f, true}, {"wide", 1.0f, 1.0f, false}, {"wide_pano", 1.0f, 1.0f, true},
    {"power0", 0.4f, 0.0f, false},
};

Image aberrationReference(const Image& src, int w, int h, const MP_Params& p, bool pano)
{
    // Derives the radius from the slider in the same way as the driver's window must be sized; 30
    // pixels at most before the two scale factors. Below 1 it becomes 1 and the scale stays 1.
    int ks = (int)(30.0f * p.p[0][0] * p.previewscalingfactor * p.unit_kernel_multiplier);
    float scale = 1.0f;
    if (ks < 1)
        ks = 1;
    else
        scale = 1.0f / (float)(ks * ks);
    const float power = 20.0f * p.p[1][0];
    const int32_t wr = (int32_t)(16384.0f * p.lumr), wg = (int32_t)(16384.0f * p.lumg), wb = (int32_t)(16384.0f * p.lumb);
    std::vector<int> lum(w * h);
    for (int i = 0; i < w * h; ++i)
        lum[i] = (uint16_t)((src[i * 3] * wr + src[i * 3 + 1] * wg + src[i * 3 + 2] * wb) >> 14);
    auto share = [&](size_t i, const int centre[3]) {
        float S = 0, W = 0;
        for (const nbtest::Neighbour& n : nbtest::neighbours(p, w, h, ks, 1, pano, (int)(i % w), (int)(i / w))) {
            const int e = std::min(65535, (int)((float)(n.kx * n.kx + n.ky * n.ky) * scale));
            const int d = lum[n.index] - lum[i];
            // Differences of d and -d - 1 share one index, so 0 and -1 both give 0. Equal
            // brightness gets the largest factor, 1 / 0.05 = 20, so neighbours across an edge
            // count less.
            const int j = d >= 0 ? d : -d - 1;
            const float wt = MP_exp_table[e] * (1.0f / ((float)j * k + 0.05f));
            int D = 0;
            // The colour distance adds up all three channels, at most 3 * 65535.
            for (int c = 0; c < 3; ++c)
                D += std::abs(centre[c] - (int)src[n.index * 3 + c]);
            S += (float)D * wt;
            W += wt;
        }
        // The weighted mean distance is scaled to about 0..1, and 0.02 is taken off as a dead
        // zone, so means below roughly 3932 change nothing. A mean of 10000 at power 10 gives
        // (0.0509 - 0.02) * 10 = 0.31.
        const float e = (5.085832e-06f * (W > 0.0f ? S / W : 0.0f) - 0.02f) * power;
        return std::min(1.0f, std::max(0.0f, e));
    };
    return fxtest::reference(
        src, w, h, p, 2, 3,
        [&](MP_float3 c0, size_t i) {
            // The float form turns its colour back into codes, since the distances are measured
            // against 16-bit neighbours.
            const int centre[3] = {(int)(65535.0f * c0.x), (int)(65535.0f * c0.y), (int)(65535.0f * c0.z)};
            const float e = share(i, centre);
            // The pixel fades towards a grey of its own luminance, which removes a colour fringe
            // without changing brightness much.
            const float g = e * (float)lum[i] / 65535.0f;
            return MP_float3{c0.x * (1 - e) + g, c0.y * (1 - e) + g, c0.z * (1 - e) + g};
        },
        [&](const uint16_t* in, uint16_t* out, size_t i) {
            const int centre[3] = {in[0], in[1], in[2]};
            const float e = share(i, centre);
            // e lies in 0..1, so the mix stays between two 16-bit values and is cast without a
            // clamp.
            for (int c = 0; c < 3; ++c)
                out[c] = (uint16_t)(int)((float)in[c] * (1.0f - e) + (float)lum[i] * e);
        });
}

class ChromaticAberration : public GreyTest,
                            public ::testing::WithParamInterface<std::tuple<CACase, fxtest::BlendCase>> {};

TEST_P(ChromaticAberration, MatchesThePlainReference)
{
    const CACase& c = std::get<0>(GetParam());
    const fxtest::BlendCase& b = std::get<1>(GetParam());
    const int w = 27, h = 21;
    MP_UI_SetPanoramaMode(c.pano ? 1 : 0);
    MP_Params p = fixtures::neutralParams(w, h);
    p.p[0][0] = c.radius;
    p.p[1][0] = c.sharp;
    applyBlend(p, b, 2, 3);
    launcherWindow(p, "MP_calcPixelChromaticAberration");
    const Image src = colourful(w, h);
    const fxtest::RunResult r = fxtest::runEverywhere(MP_calcPixelChromaticAberration, w, h, src, p);
    EXPECT_EQ(r.result, 0);
    EXPECT_TRUE(r.image == aberrationReference(src, w, h, p, c.pano));
    // Power 0 makes the share 0 everywhere, so with blending out of the way the picture must come
    // back bit for bit.
    if (c.sharp == 0.0f && b.mode == 0.0f && b.opacity == 100.0f && !b.geometry) {
        EXPECT_TRUE(r.image == src);
    }
}

INSTANTIATE_TEST_SUITE_P(Colour, ChromaticAberration,
                         ::testing::Combine(::testing::ValuesIn(kCAs), ::testing::ValuesIn(fxtest::blendCases())),
                         [](const auto& i) {
                             return std::string(std::get<0>(i.param).name) + "_" + std::get<1>(i.param).name;
                         });

// ---- red eyes ----------------------------------------------------------------------------------------

float redReference(float R, float G, float B, float s)
{
    // Red is judged against the mean of green and blue. The floor applies just when both are 0 and
    // makes the ratio huge instead of infinite.
    float m = (G + B) * 0.5f;
    if (!(m > 0.0f))
        m = 0.001f;
    const float v = R / m;
    if (!(v > s))
        return R;
    // The correction fades in above the threshold and is complete 4/3 beyond it. With s = 2.5, the
    // colour 30000, 10000, 10000 has v = 3 and q = 0.375, so red drops to 22500.
    const float q = std::min(1.0f, (v - s) * 0.75f);
    return R * (1.0f - q) + q * (G + B) * 0.5f;
}

class RedEyes : public GreyTest, public ::testing::WithParamInterface<std::tuple<float, fxtest::BlendCase>> {};

TEST_P(RedEyes, MatchesThePlainReference)
{
    const float corr = std::get<0>(GetParam());
    const fxtest::BlendCase& b = std::get<1>(GetParam());
    const int w = 21, h = 13;
    MP_Params p = fixtures::neutralParams(w, h);
    p.p[0][0] = corr;
    applyBlend(p, b, 1, 2);
    const Image src = colourful(w, h);
    const fxtest::RunResult r = fxtest::runEverywhere(MP_calcPixelRedEyes, w, h, src, p);
    EXPECT_EQ(r.result, 0);
    // A stronger setting lowers the threshold: 0 gives 5, 0.5 gives 2.5, and 1 gives 0, where any
    // pixel with some red is treated.
    const float s = (1.0f - corr) * 5.0f;
    const Image expected = fxtest::reference(
        src, w, h, p, 1, 2, [&](MP_float3 c, size_t) { return MP_float3{redReference(c.x, c.y, c.z, s), c.y, c.z}; },
        [&](const uint16_t* in, uint16_t* out, size_t) {
            out[0] = (uint16_t)(int)redReference(in[0], in[1], in[2], s);
            out[1] = in[1];
            out[2] = in[2];
        });
    EXPECT_TRUE(r.image == expected);
}

INSTANTIATE_TEST_SUITE_P(Colour, RedEyes,
                         ::testing::Combine(::testing::Values(0.0f, 0.5f, 1.0f), ::testing::ValuesIn(fxtest::blendCases())),
                         [](const auto& i) {
                             // Test names may not contain a dot, so the strength is written as a
                             // whole percentage: k0, k50, k100.
                             return "k" + std::to_string((int)(std::get<0>(i.param) * 100)) + "_" +
                                    std::get<1>(i.param).name;
                         });

TEST_F(GreyTest, PureRedBecomesBlackRed)
{
    MP_Params p = fixtures::neutralParams(1, 1);
    p.p[0][0] = 0.5f;
    p.p[1][1] = 100.0f;
    Image src = {50000, 0, 0}, dst(3);
    ASSERT_EQ(MP_calcPixelRedEyes(1, 1, src.data(), dst.data(), 6, 6, &p), 0);
    // Green and blue are 0, so the ratio is far above the threshold, q is 1 and red becomes their
    // mean, 0.
    EXPECT_EQ(dst, (Image{0, 0, 0}));
}

// ---- allocation failure and cancel ---------------------------------------------------------------------

TEST_F(GreyTest, AllocationFailureKeepsTheDestination)
{
    const int w = 40, h = 30;
    for (MP_KernelDriver d : {MP_calcPixelBlackWhite, MP_calcPixelChromaticAberration}) {
        MP_Params p = fixtures::neutralParams(w, h);
        p.p[0][0] = 0.01f;
        p.p[1][0] = 0.5f;
        std::copy(kMaskOne, kMaskOne + 12, p.p[2]);
        // One setup serves both drivers: the opacity is in row 2 for the aberration and in row 3
        // for black and white. It must follow the mask copy, which also writes row 2 and leaves
        // blend mode 0 there.
        p.p[2][1] = p.p[3][1] = 100.0f;
        MP_setKernelSuperquadricTable(5, &p);
        Image src = fixtures::texturedRGB(w, h, 4), dst(src.size(), 77);
        MP_ClearBuffer();
        // Set after the kernel table and the pictures exist, so that the shortage meets the driver
        // itself. 1000 bytes is less than one byte for each of the 1200 pixels.
        MP_SetAllocationLimit(1000);
        EXPECT_EQ(d(w, h, src.data(), dst.data(), 6, 6, &p), -1);
        // The fill value 77 shows any write: a failed run must leave the destination as it was,
        // not half finished.
        EXPECT_TRUE(dst == Image(src.size(), 77));
        // Restored inside the loop, because the next driver's setup needs memory again.
        MP_SetAllocationLimit(16ull << 30);
    }
}

TEST_F(GreyTest, AberrationAfterCancelKeepsTheDestination)
{
    const int w = 20, h = 10;
    MP_Params p = fixtures::neutralParams(w, h);
    p.p[0][0] = 0.4f;
    p.p[1][0] = 1.0f;
    p.p[2][1] = 100.0f;
    launcherWindow(p, "MP_calcPixelChromaticAberration");
    Image src = colourful(w, h), dst(src.size(), 9);
    // The request is already pending when the driver starts. A cancel counts as success, so the
    // result is 0 and not -1, yet no pixel may be written.
    MP_UI_SetIsCalculatingCancelRequest(1);
    EXPECT_EQ(MP_calcPixelChromaticAberration(w, h, src.data(), dst.data(), 6, 6, &p), 0);
    EXPECT_TRUE(dst == Image(src.size(), 9));
}

}  // namespace
