// Artefact reduction against a plain one-thread statement of its two stages:
// the controls at both ends, every blend setting, narrow pictures, 1/2/8
// bands (the serial diffusion makes the result independent of them); the
// quantities' exact values, a one-colour picture, PSNR on a blocky picture,
// allocation failure and cancel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "DenoiseFixture.h"
#include "EffectFixture.h"
#include "effects/denoise/MP_denoise_drivers.h"
#include "effects/denoise/MP_denoise_artefacts.h"
#include "tonemap/MP_calc_tm.h"

namespace {

using dntest::Image;
constexpr float k = fxtest::kUnit;

class Artefacts : public DenoiseTest {};

// Smooths the whole picture into `S` first, then requantises it pixel by pixel while passing the
// rounding error on. The parameters are copied because preparing the geometry writes to them.
// Results are compared exactly with the driver, so the order of the float operations matters as
// much as the formulas.
Image reference(const Image& input, int w, int h, const MP_Params& p0)
{
    MP_Params p = p0;
    EXPECT_EQ(MP_calcPrepareGeometry(w, h, 4, &p), 0);
    const float kk = 1.0f - std::clamp(p.p[0][0], 0.0f, 1.0f);
    // The level count runs from 1 to 9; scatter 0.3 gives 1 + 2.4 = 3.4, cut to 3.
    const int n = std::clamp((int)(1.0f + 8.0f * std::clamp(p.p[1][0], 0.0f, 1.0f)), 1, 9);
    // Number of steps the output is cut into: 65535 at dither 0 and 14 at dither 1. The tiny
    // exponent makes it fall steeply, to about 59 already at 0.5.
    const float Hq = (1.0f - std::pow(std::clamp(p.p[2][0], 0.0f, 1.0f), 0.001f)) * 65521.0f + 14.0f;
    std::vector<float> E(n + 1);
    // Weight of each level, 1 for the pixel itself and less further out. With n = 3 and correction
    // 0.3 the exponent is 6.6, so level 1 weighs (6/7)^6.6, about 0.36, and level 3 about 0.025.
    // Full correction brings the exponent down to 1 and gives the wide levels more say.
    for (int j = 0; j <= n; ++j)
        E[j] = std::pow(1.0f - (float)j / (float)(2 * n + 1), 1.0f + 8.0f * kk);
    auto spacing = [](int D) {
        const int limits[] = {4, 8, 16, 32, 64, 128, 256, 512};
        int F = 1;
        for (int l : limits)
            if (D >= l)
                F *= 2;
        return F;
    };
    std::vector<int> S(w * h * 3), Fl(w * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint16_t* px = &input[(y * w + x) * 3];
            const float own = (float)(px[0] + px[1] + px[2]) * 5.085832e-06f;
            float t = 0, acc[3] = {0, 0, 0}, Esum = 0;
            int count = 0;
            // The radius D runs 0, 1, 3, 7, 15 and so on, one less than a power of two. It stops
            // at 2^n or at the picture width, so j never passes n, the last index of `E`. A
            // picture one pixel wide uses only level 0.
            for (int j = 0, D = 0;; ++j) {
                // Samples lie F apart to keep wide levels cheap. D = 7 gives F = 2 and 8 samples a
                // side, at offsets -7 to 7; D = 15 gives F = 4 and again 8, at -15 to 13.
                const int F = spacing(D), Hs = 2 * D / F + 1;
                long sum[3] = {0, 0, 0};
                for (int a = 0; a < Hs; ++a)
                    for (int b = 0; b < Hs; ++b) {
                        // Coordinates outside the picture repeat the edge pixel, so each level has
                        // its full Hs * Hs samples everywhere.
                        const int yy = std::clamp(y - D + a * F, 0, h - 1), xx = std::clamp(x - D + b * F, 0, w - 1);
                        const uint16_t* s = &input[(yy * w + xx) * 3];
                        for (int c = 0; c < 3; ++c)
                            sum[c] += s[c];
                        const float d = (float)(s[0] + s[1] + s[2]) * 5.085832e-06f - own;
                        t += d * d;
                    }
                for (int c = 0; c < 3; ++c)
                    acc[c] += (float)sum[c] * (E[j] / (float)(Hs * Hs));
                count += Hs * Hs;
                Esum += E[j];
                const int next = D + (1 << j);
                if (!(next <= (1 << n) && next < w))
                    break;
                D = next;
            }
            // The mean squared brightness difference over the samples of all levels: 0 in a flat
            // area, larger near detail.
            t /= (float)count;
            Fl[y * w + x] = std::clamp((int)((1.0f - t) * 65535.0f), 0, 65535);
            // Share of the original pixel in the result. For t = 0.01 it is 0.15, leaving 0.85 for
            // the smoothed value; once the root of t reaches 2/3 the pixel is kept as it is.
            const float Dp = std::min(1.0f, 1.5f * std::sqrt(t));
            for (int c = 0; c < 3; ++c)
                S[(y * w + x) * 3 + c] = std::clamp((int)((float)px[c] * Dp + (1.0f / Esum) * acc[c] * (1.0f - Dp)), 0, 65535);
        }
    const int mode = (int)p.p[3][0];
    const float opacity = p.p[3][1] * 0.01f;
    Image out(input.size());
    // Has to run row by row, left to right: each pixel adds error to neighbours not yet visited,
    // so its own value is final only when its turn comes.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int i = y * w + x;
            const MP_float3 o = fxtest::load(&input[i * 3]);
            const float Eg = p.geometry_needed ? MP_calcGeometryMethodOpacity(x, y, w, h, 4, &p) : 1.0f;
            // Also true for NaN. Such a pixel takes the source value and passes no error on.
            if (!(Eg > 0)) {
                fxtest::store3(&out[i * 3], o);
                continue;
            }
            float q[3];
            for (int c = 0; c < 3; ++c) {
                const float v = (float)S[i * 3 + c] * k;
                // Cuts down to a whole number of steps, so the error is not negative. With Hq =
                // 14, 0.6 becomes 8/14 = 0.5714 and `err` is 3.
                q[c] = (float)(int)(Hq * v) * (1.0f / Hq);
                const int err = (int)((v - q[c]) * 128.0f);
                if (err <= 0)
                    continue;
                // The weights 7, 3, 5 and 1 sum to 16, and 16 times the 128 in `err` is 2048,
                // which the shift by 11 takes out again. An error of 3 with weight 7 adds 671 to a
                // fully flat neighbour; the flatness of the receiving pixel scales the share, so
                // detail gets less.
                auto give = [&](int at, int weight) {
                    S[at * 3 + c] = std::min(65535, S[at * 3 + c] + ((err * weight * Fl[at]) >> 11));
                };
                if (x < w - 1)
                    give(i + 1, 7);
                // Shares that would fall outside the picture are dropped, not given to another
                // neighbour.
                if (y < h - 1) {
                    if (x >= 1)
                        give(i + w - 1, 3);
                    give(i + w, 5);
                    if (x < w - 1)
                        give(i + w + 1, 1);
                }
            }
            fxtest::store3(&out[i * 3], MP_calcGeometryMethodBlend(
                                            o, MP_calcLayerMethodOpacity(mode, o, MP_float3{q[0], q[1], q[2]}, opacity),
                                            Eg));
        }
    return out;
}

struct Case {
    const char* name;
    float correction, scatter, dither;
    int w, h;
};
// The narrow case asks for five levels, but its width of 5 ends the radii at 3. The one-column
// case has no neighbour to the side, so error moves only downwards.
const Case kCases[] = {
    {"defaults", 0.3f, 0.3f, 0.0f, 23, 17},
    {"scatter0_dither_half", 0.3f, 0.0f, 0.5f, 23, 17},
    {"scatter_full_dither_full", 1.0f, 1.0f, 1.0f, 23, 17},
    {"correction_low_narrow", 0.01f, 0.5f, 0.3f, 5, 30},
    {"one_column", 0.5f, 1.0f, 0.8f, 1, 12},
};

// A blocky picture: 4 x 4 blocks of slightly different colour plus a little noise.
Image blocky(int w, int h, uint32_t seed)
{
    Image clean(w * h * 3);
    // Integer division makes the blocks, and the remainder by 5 keeps their steps between 0 and
    // 1200 above a ramp of 150 per column. Red is 20450 at x = 3 and 20900 at x = 4 in the top
    // row, before noise.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                clean[(y * w + x) * 3 + c] = (uint16_t)(20000 + 300 * ((x / 4 + 2 * (y / 4) + c) % 5) + 150 * x);
    return dntest::noisy(clean, 200.0f, seed);
}

class ArtefactTable : public Artefacts, public ::testing::WithParamInterface<std::tuple<Case, fxtest::BlendCase>> {};

TEST_P(ArtefactTable, MatchesThePlainReference)
{
    const Case& c = std::get<0>(GetParam());
    const fxtest::BlendCase& b = std::get<1>(GetParam());
    MP_Params p = fixtures::neutralParams(c.w, c.h);
    p.p[0][0] = c.correction;
    p.p[1][0] = c.scatter;
    p.p[2][0] = c.dither;
    p.p[3][0] = b.mode;
    p.p[3][1] = b.opacity;
    // The geometry row comes right after blend row 3; the reference reads the same row 4.
    if (b.geometry)
        fxtest::addGeometry(p, 4);
    const Image src = blocky(c.w, c.h, 4);
    // The driver reads the destination (the chain runs it in place).
    const fxtest::RunResult r =
        fxtest::runEverywhere(MP_calcPixelRemoveArtifacts, c.w, c.h, src, p, fxtest::Where::InPlaceOnly);
    EXPECT_EQ(r.result, 0);
    EXPECT_TRUE(r.image == reference(src, c.w, c.h, p));
}

INSTANTIATE_TEST_SUITE_P(Denoise, ArtefactTable,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::ValuesIn(fxtest::blendCases())),
                         [](const auto& i) {
                             return std::string(std::get<0>(i.param).name) + "_" + std::get<1>(i.param).name;
                         });

TEST_F(Artefacts, Quantities)
{
    EXPECT_EQ(MP_ArtifactQuantisation(0.0f), 65535.0f);
    EXPECT_EQ(MP_ArtifactQuantisation(1.0f), 14.0f);
    EXPECT_EQ(MP_ArtifactLevelCount(0.0f), 1);
    EXPECT_EQ(MP_ArtifactLevelCount(1.0f), 9);
    EXPECT_EQ(MP_ArtifactLevelCount(0.3f), 3);
    // NaN has no integer value, so it has to be settled before the cast; the lowest count is
    // expected.
    EXPECT_EQ(MP_ArtifactLevelCount(NAN), 1);
    // The radii the levels use, plus 512, which reaches the last limit and doubles the spacing
    // once more.
    const int spacing[][2] = {{0, 1}, {3, 1}, {7, 2}, {15, 4}, {31, 8}, {63, 16}, {127, 32}, {255, 64}, {511, 128},
                              {512, 256}};
    for (const auto& s : spacing)
        EXPECT_EQ(MP_ArtifactSpacing(s[0]), s[1]) << s[0];
    EXPECT_FLOAT_EQ(MP_ArtifactLevelWeight(0, 1, 0.7f), 1.0f);
    // With n = 1 the base is 1 - 1/3 and the third argument 0 makes the exponent 1.
    EXPECT_FLOAT_EQ(MP_ArtifactLevelWeight(1, 1, 0.0f), 2.0f / 3.0f);
}

// "Dither" 0 diffuses nothing: the requantised value is the smoothed one.
TEST_F(Artefacts, DitherZeroDiffusesNothing)
{
    const int w = 9, h = 7;
    Image S(w * h * 3), keep;
    for (size_t i = 0; i < S.size(); ++i)
        S[i] = (uint16_t)(i * 977 % 65536);
    keep = S;
    // Full flatness everywhere would pass on any error undiminished, so an unchanged `S` shows
    // that there was none: with 65535 steps the error times 128 stays below 1 and is cut to 0.
    std::vector<uint16_t> Fl(w * h, 65535);
    Image picture(S.size(), 1000);
    MP_Params p = fixtures::neutralParams(w, h);
    // The stage is called without its driver, so the test prepares the geometry itself.
    ASSERT_EQ(MP_calcPrepareGeometry(w, h, 4, &p), 0);
    MP_RemoveArtifactsDiffuse(w, h, S.data(), Fl.data(), picture.data(), 65535.0f, 0, 1.0f, &p, false);
    EXPECT_TRUE(S == keep);
    for (size_t i = 0; i < S.size(); ++i)
        ASSERT_EQ(picture[i], fxtest::store(fxtest::unit(keep[i]))) << i;
}

TEST_F(Artefacts, OneColourPictureAndPsnr)
{
    const int w = 40, h = 32;
    MP_Params p = fixtures::neutralParams(w, h);
    p.p[0][0] = 0.3f;
    p.p[1][0] = 0.3f;
    p.p[3][1] = 100.0f;
    const Image flat = fixtures::uniformRGB(w, h, 1000, 30000, 65535);
    Image pic = flat;
    // In one colour no sample differs from the pixel, so the result is wholly the smoothed mean.
    ASSERT_EQ(MP_calcPixelRemoveArtifacts(w, h, pic.data(), pic.data(), 6, 6, &p), 0);
    // The weighted multi-scale mean of one value may land a hair below it.
    for (size_t i = 0; i < flat.size(); ++i)
        ASSERT_LE(std::abs((int)pic[i] - (int)flat[i]), 1) << i;

    Image clean(w * h * 3);
    for (int i = 0; i < w * h; ++i)
        for (int c = 0; c < 3; ++c)
            clean[i * 3 + c] = (uint16_t)(20000 + 100 * (i % w) + 2000 * c);
    Image blocks = clean;  // 8 x 8 blocks flattened to their corner value: compression blocks
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                blocks[(y * w + x) * 3 + c] = clean[((y / 8 * 8) * w + x / 8 * 8) * 3 + c] + 350;
    // Scatter 0.5 gives five levels, with radii up to 31 in this 40 pixel wide picture, enough to
    // reach across the 8 pixel blocks. The 350 added above is the mean of the ramp inside a block
    // (0 to 700), so the blocks differ from the clean picture by their steps and not by an offset.
    p.p[1][0] = 0.5f;
    pic = blocks;
    ASSERT_EQ(MP_calcPixelRemoveArtifacts(w, h, pic.data(), pic.data(), 6, 6, &p), 0);
    const double before = dntest::psnr(blocks, clean), after = dntest::psnr(pic, clean);
    std::printf("[ PSNR     ] artefacts %.2f -> %.2f dB\n", before, after);
    EXPECT_GT(after, before);
}

// The driver works in place here, so an early stop must leave the source itself untouched. Refused
// memory returns -1, while a cancel returns 0.
TEST_F(Artefacts, AllocationFailureAndCancelKeepTheDestination)
{
    const int w = 40, h = 30;
    MP_Params p = fixtures::neutralParams(w, h);
    p.p[0][0] = p.p[1][0] = p.p[2][0] = 0.5f;
    p.p[3][1] = 100.0f;
    Image pic = fixtures::texturedRGB(w, h, 4);
    const Image keep = pic;
    MP_SetAllocationLimit(1000);
    EXPECT_EQ(MP_calcPixelRemoveArtifacts(w, h, pic.data(), pic.data(), 6, 6, &p), -1);
    EXPECT_TRUE(pic == keep);
    // Raised again so that the second run is stopped by the cancel request and not by memory.
    MP_SetAllocationLimit(16ull << 30);
    MP_UI_SetIsCalculatingCancelRequest(1);
    EXPECT_EQ(MP_calcPixelRemoveArtifacts(w, h, pic.data(), pic.data(), 6, 6, &p), 0);
    MP_UI_SetIsCalculatingCancelRequest(0);
    EXPECT_TRUE(pic == keep);
}

TEST_F(Artefacts, ProgressSharesOfTheTwoStages)
{
    const int w = 10, h = 2100;
    ThreadCountScope scope(2);
    MP_Params p = fixtures::neutralParams(w, h);
    p.p[3][1] = 100.0f;
    Image pic = blocky(w, h, 2);
    dntest::MessageScope messages;
    ASSERT_EQ(MP_calcPixelRemoveArtifacts(w, h, pic.data(), pic.data(), 6, 6, &p), 0);
    const std::vector<float> m = messages.messages();
    // 16 smoothing stripes up to 0.7, then rows 0, 1024 and 2048 of the diffusion.
    ASSERT_EQ(m.size(), 16u + 3u);
    EXPECT_NEAR(m[15], 0.7f, 1e-6f);
    EXPECT_NEAR(m[16], 0.7f, 1e-6f);
    EXPECT_NEAR(m[17], 1024.0f / h * 0.3f + 0.7f, 1e-6f);
    EXPECT_NEAR(m[18], 2048.0f / h * 0.3f + 0.7f, 1e-6f);
}

}  // namespace
