// Synthetic exposure, re-exposure, colour-space conversion and the combined
// RAW pre-pass against plain references, with their exact values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "PrintFields.h"
#include "EffectFixture.h"
#include "effects/tone/MP_tone_drivers.h"
#include "effects/tone/MP_tone.h"

namespace {

using fxtest::Image;
// Scales a 16-bit level to 0..1. The references multiply by it in float as written, because their
// results are compared exactly.
constexpr float k = fxtest::kUnit;

// Base of the suites below, which lower the allocation limit or raise the cancel request. Both are
// global and would carry over into the next test.
class ExposureTest : public EngineTest {
protected:
    void TearDown() override
    {
        MP_SetAllocationLimit(16ull << 30);
        MP_UI_SetIsCalculatingCancelRequest(0);
        EngineTest::TearDown();
    }
};

// ---- synthetic exposure ---------------------------------------------------------------------

class Synthetic : public ExposureTest, public ::testing::WithParamInterface<float> {};

TEST_P(Synthetic, MatchesThePlainReference)
{
    const float e = GetParam();
    const int w = 30, h = 22;
    MP_Params p = fixtures::neutralParams(w, h);
    p.p[0][0] = e;
    Image src = fixtures::texturedRGB(w, h, 15);
    src[0] = src[1] = src[2] = 0;
    const fxtest::RunResult r = fxtest::runEverywhere(MP_calcPixelSyntheticExposePicture, w, h, src, p);
    EXPECT_EQ(r.result, 0);
    // 0.5 is the neutral point. The distance from it is doubled into a strength c of 0..1: e = 0.8
    // gives c = 0.6 and x = 1 / 2.2, while e = 0.2 gives the same c with x = 2.2.
    const bool up = e > 0.5f;
    const float c = up ? (e - 0.5f) * 2.0f : (0.5f - e) * 2.0f;
    const float x = up ? 1.0f / (2.0f * c + 1.0f) : 2.0f * c + 1.0f;
    Image expected(src.size());
    for (size_t i = 0; i < src.size(); i += 3) {
        const float ch[3] = {src[i] * k, src[i + 1] * k, src[i + 2] * k};
        // The 0.001 keeps the base of the power off zero. When brightening, x - 1 is negative, and
        // a zero base would give infinity and then NaN for a black channel.
        const float L = p.lumr * ch[0] + p.lumg * ch[1] + p.lumb * ch[2] + 0.001f;
        // The luminance passes through a whole level first, as in a table lookup. The minimum is
        // needed since the added 0.001 lifts white to 1.001, past the last level.
        const float f = powf((float)std::min((int)(L * 65535.0f), 65535) * k, x - 1.0f);
        for (int j = 0; j < 3; ++j) {
            // The offset grows with the strength: up to 0.5 is added when brightening, up to 0.125
            // taken away when darkening. The results can leave 0..1 at either end, hence both
            // clamps.
            const float v = up ? ch[j] * f + 0.5f * c : ch[j] * f - 0.125f * c;
            expected[i + j] = v > 1.0f ? 65535 : (v < 0.0f ? 0 : (uint16_t)(int)(65535.0f * v));
        }
    }
    EXPECT_TRUE(r.image == expected);
    // At full strength a black pixel keeps only the offset: 0 * f + 0.5, and 65535 * 0.5 = 32767.5
    // is cut to 32767.
    if (e == 1.0f) {
        EXPECT_EQ(r.image[0], 32767);
        EXPECT_EQ(r.image[2], 32767);
    }
    // In the neutral position c is 0 and the exponent 0, so the gain is 1. What is left is the
    // trip through float, where a product just under a whole level is cut to the level below.
    if (e == 0.5f) {
        for (size_t i = 0; i < src.size(); ++i)
            ASSERT_TRUE(r.image[i] == src[i] || r.image[i] == src[i] - 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Tone, Synthetic, ::testing::Values(0.0f, 0.2f, 0.5f, 0.8f, 1.0f));

// ---- re-exposure ------------------------------------------------------------------------------

TEST_F(ExposureTest, ReExposeWithEqualValuesLowers33407Entries)
{
    std::vector<uint16_t> t(65536);
    // Equal values give the exponent 1, so the table would be the identity if it were exact.
    MP_reExposeTable(0.5f, 0.5f, t.data());
    int lowered = 0, first = -1;
    for (int i = 0; i < 65536; ++i) {
        // Fatal, so a broken table stops at its first wrong entry and does not print thousands.
        ASSERT_TRUE(t[i] == i || t[i] == i - 1) << i;
        if (t[i] != i) {
            ++lowered;
            if (first < 0)
                first = i;
        }
    }
    // Pins the count exactly. A change of precision, or rounding in place of truncation, moves it
    // even when no entry is more than one level off.
    EXPECT_EQ(lowered, 33407);
    EXPECT_EQ(first, 1);
}

// The alignment re-exposes frames and brings them back in pairs, whatever
// the user cancels meanwhile: its tables come whole under a cancel request,
// where an effect's passes are dropped.
TEST_F(ExposureTest, ReExposeTableIsWholeUnderACancelRequest)
{
    // Prefilled with 7, so entries skipped under the request would show up as different from the
    // calm table.
    std::vector<uint16_t> calm(65536), cancelled(65536, 7);
    MP_reExposeTable(0.5f, 0.2f, calm.data());
    MP_UI_SetIsCalculatingCancelRequest(1);
    MP_reExposeTable(0.5f, 0.2f, cancelled.data());
    MP_UI_SetIsCalculatingCancelRequest(0);
    EXPECT_TRUE(cancelled == calm);
    // 1 to any power is 1, so white stays white whichever way the exposure moves.
    EXPECT_EQ(calm[65535], 65535);
    // By the power formula of the ReExpose test the exponent is 1.3 to the power 1.3, about 1.41,
    // which takes 20000 to roughly 12300.
    EXPECT_LT(calm[20000], 20000);  // towards 0.2: darker
}

// a is the exposure the picture has, b the one it is brought to. Equal values mean no change apart
// from truncation.
struct ReExposeCase {
    float a, b;
};
void PrintTo(const ReExposeCase& c, std::ostream* os) { printFields(os, c.a, c.b); }
class ReExpose : public ExposureTest, public ::testing::WithParamInterface<ReExposeCase> {};

TEST_P(ReExpose, EveryChannelGoesThroughThePowerTable)
{
    const int w = 3, h = 9;
    MP_Params p = fixtures::neutralParams(w, h);
    p.p[0][0] = GetParam().a;
    p.p[1][0] = GetParam().b;
    Image src = fixtures::texturedRGB(w, h, 16);
    // Three fixed levels in one pixel give the exact check at the end something to read: a middle
    // tone, a dark tone and white.
    src[0] = 32768;
    src[1] = 6554;
    src[2] = 65535;
    const fxtest::RunResult r = fxtest::runEverywhere(MP_calcPixelReExposePicture, w, h, src, p);
    EXPECT_EQ(r.result, 0);
    // The two powers are worked out in float and widened only afterwards; doing it all in double
    // would shift some entries. For a = 0.5 and b = 1 it is 0.5 to the power 1.3, about 0.406,
    // which turns 32768 into 49456.
    const double e = (double)((1.0f / powf(1.0f - GetParam().a + 0.5f, 1.3f)) * powf(1.0f - GetParam().b + 0.5f, 1.3f));
    Image expected(src.size());
    // The table acts on each channel alone. No luminance is involved, so colours may change along
    // with the brightness.
    for (size_t i = 0; i < src.size(); ++i)
        expected[i] = (uint16_t)(int)(pow((double)((float)src[i] * k), e) * 65535.0);
    EXPECT_TRUE(r.image == expected);
    if (GetParam().a == 0.5f && GetParam().b == 1.0f) {
        EXPECT_EQ(Image(r.image.begin(), r.image.begin() + 3), (Image{49456, 25725, 65535}));
    }
}

INSTANTIATE_TEST_SUITE_P(Tone, ReExpose,
                         ::testing::Values(ReExposeCase{0.5f, 1.0f}, ReExposeCase{0.5f, 0.0f}, ReExposeCase{0.3f, 0.7f},
                                           ReExposeCase{0.5f, 0.5f}));

TEST_F(ExposureTest, ReExposeWithoutItsTableFails)
{
    MP_Params p = fixtures::neutralParams(4, 4);
    p.p[0][0] = 0.5f;
    p.p[1][0] = 1.0f;
    Image img = fixtures::texturedRGB(4, 4), before = img;
    // A table of 65536 16-bit entries takes 131072 bytes, so this limit refuses it although the 4
    // x 4 picture is tiny. The picture is its own destination and must not have been touched by
    // then.
    MP_SetAllocationLimit(100000);
    EXPECT_EQ(MP_calcPixelReExposePicture(4, 4, img.data(), img.data(), 6, 6, &p), -1);
    EXPECT_TRUE(img == before);
}

// ---- colour-space conversion --------------------------------------------------------------------

struct MatrixCase {
    const char* name;
    // Row-major 3 x 3 matrices. m1 takes the source colour to an intermediate space and m2 takes
    // that to the result, from parameter rows 3 and 4.
    float m1[9];
    float m2[9];
};
// The large entries drive one output far above the range and another far below zero, so both
// clamps are reached.
const MatrixCase kMatrices[] = {
    {"identity", {1, 0, 0, 0, 1, 0, 0, 0, 1}, {1, 0, 0, 0, 1, 0, 0, 0, 1}},
    {"srgb_like",
     {0.4124f, 0.3576f, 0.1805f, 0.2126f, 0.7152f, 0.0722f, 0.0193f, 0.1192f, 0.9505f},
     {3.2406f, -1.5372f, -0.4986f, -0.9689f, 1.8758f, 0.0415f, 0.0557f, -0.2040f, 1.0570f}},
    {"large_entries", {3.9f, 3.9f, 3.9f, 3.9f, 3.9f, 3.9f, 3.9f, 3.9f, 3.9f},
     {3.9f, -3.9f, 3.9f, 3.9f, 3.9f, -3.9f, -3.9f, -3.9f, -3.9f}},
};

class ColorSpace : public ExposureTest, public ::testing::WithParamInterface<MatrixCase> {};

TEST_P(ColorSpace, MatchesThePlainReference)
{
    const MatrixCase& m = GetParam();
    const int w = 17, h = 140;  // more than one stripe on one band
    MP_Params p = fixtures::neutralParams(w, h);
    std::copy(m.m1, m.m1 + 9, p.p[3]);
    std::copy(m.m2, m.m2 + 9, p.p[4]);
    const Image src = fixtures::texturedRGB(w, h, 17);
    const fxtest::RunResult r = fxtest::runEverywhere(MP_calcPixelColorSpaceConversion, w, h, src, p);
    EXPECT_EQ(r.result, 0);
    // 64 bits are needed. With entries of 3.9 (3993 after scaling) a white pixel gives 3066577 in
    // the intermediate space, and one product with the second matrix is already about 12 billion.
    long long A[9], B[9];
    for (int j = 0; j < 9; ++j) {
        // Ten fraction bits per matrix, cut towards zero. The shifts by 8 and 12 below remove the
        // 20 bits together and leave two extra bits in the intermediate values.
        A[j] = (int)(1024.0f * m.m1[j]);
        B[j] = (int)(1024.0f * m.m2[j]);
    }
    Image expected(src.size());
    for (size_t i = 0; i < src.size(); i += 3) {
        const long long R = src[i], G = src[i + 1], Bb = src[i + 2];
        const long long xyz[3] = {(A[0] * R + A[1] * G + A[2] * Bb) >> 8, (A[3] * R + A[4] * G + A[5] * Bb) >> 8,
                                  (A[6] * R + A[7] * G + A[8] * Bb) >> 8};
        for (int c = 0; c < 3; ++c) {
            // For the identity this is exact: R * 1024 >> 8 is 4R, and 4R * 1024 >> 12 is R again.
            // The test can therefore ask for the source itself in that case.
            const long long v = (B[3 * c] * xyz[0] + B[3 * c + 1] * xyz[1] + B[3 * c + 2] * xyz[2]) >> 12;
            expected[i + c] = (uint16_t)std::clamp(v, 0LL, 65535LL);
        }
    }
    EXPECT_TRUE(r.image == expected);
    if (std::string(m.name) == "identity") {
        EXPECT_TRUE(r.image == src);
    }
}

INSTANTIATE_TEST_SUITE_P(Tone, ColorSpace, ::testing::ValuesIn(kMatrices),
                         [](const auto& i) { return std::string(i.param.name); });

// ---- combined pre-pass ----------------------------------------------------------------------------

struct CombinedCase {
    const char* name;
    // A negative s switches the smoothing off, while 0 still counts as on. dark mixes between the
    // untouched colour at 0 and the full shadow treatment at 1.
    float s, dark;
    // A larger value lowers its channel: the gain is the mean of the three plus 1, minus the
    // value.
    float white[3];
    bool panorama;
    int matrices;  // index into kMatrices
};
// The cases switch the stages on separately and then together, with the wrap at the side edges
// both on and off.
const CombinedCase kCombined[] = {
    {"nothing", -1.0f, 0.0f, {1, 1, 1}, false, 0},
    {"smoothing", 0.6f, 0.0f, {1, 1, 1}, false, 0},
    {"smoothing_panorama", 0.3f, 0.0f, {1, 1, 1}, true, 0},
    {"dark_white", -1.0f, 1.0f, {0.9f, 1.0f, 1.2f}, false, 1},
    {"all", 0.8f, 1.0f, {1.1f, 0.95f, 0.9f}, true, 1},
};

// The stages run in a fixed order: neighbourhood smoothing, greying of the shadows, white gains,
// then the two matrices. Colours stay in float levels throughout and are clamped only once, at the
// end.
Image combinedReference(const Image& src, int w, int h, const MP_Params& p, const CombinedCase& c)
{
    Image out(src.size());
    const int wr = (int)(16383.0f * p.lumr), wg = (int)(16383.0f * p.lumg), wb = (int)(16383.0f * p.lumb);
    // With s = -1 the fourth root is NaN, which is harmless because u is read only where s >= 0.
    // For s = 0.6, amp is about 9.7 and u about 0.88.
    const float s = c.s, Y = s * s * s * s, u = powf(s, 0.25f), amp = 1.0f + 10.0f * (1.0f - Y);
    // 0.33333 is a little short of a third, so neutral whites of 1 give gains of 0.99999 and not
    // 1. The "nothing" case depends on that.
    const float m = (c.white[0] + c.white[1] + c.white[2]) * 0.33333f + 1.0f;
    const float g[3] = {m - c.white[0], m - c.white[1], m - c.white[2]};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint16_t* in = &src[((size_t)y * w + x) * 3];
            float C[3] = {(float)in[0], (float)in[1], (float)in[2]};
            float L = (p.lumr * C[0] + p.lumg * C[1] + p.lumb * C[2]) * k;
            if (s >= 0.0f) {
                long long sum = 0;
                int count = 0, lo = 65535, hi = 0;
                // Reads the source and not the output, so smoothed neighbours do not feed into the
                // next pixel. Rows outside the picture are dropped; columns wrap only in panorama
                // mode, where -1 becomes 25 at a width of 26.
                for (int yy = y - 1; yy <= y + 1; ++yy) {
                    if (yy < 0 || yy >= h)
                        continue;
                    for (int xx = x - 1; xx <= x + 1; ++xx) {
                        int cx = xx;
                        if (cx < 0 || cx >= w) {
                            if (!c.panorama)
                                continue;
                            cx = (cx + w) % w;
                        }
                        const uint16_t* n = &src[((size_t)yy * w + cx) * 3];
                        // Whole levels with 14-bit weights, unlike the float luminance L of the
                        // pixel itself. Mixing up the two would change the last digits.
                        const int l = (wr * n[0] + wg * n[1] + wb * n[2]) >> 14;
                        sum += l;
                        ++count;
                        lo = std::min(lo, l);
                        hi = std::max(hi, l);
                    }
                }
                // In a flat neighbourhood there is nothing to even out, and the pixel keeps its
                // value to the last bit.
                if (hi - lo > 0) {
                    // Contrast decides how much of the pixel survives: D = 1 at an edge keeps it,
                    // a small spread pulls it towards the local mean.
                    const float D = std::min((float)(hi - lo) * k * amp, 1.0f);
                    // Mean luminance over the pixel's own; the 0.001 avoids a division by zero at
                    // black.
                    const float ratio = ((float)sum / (float)count * k) / ((float)(int)(L * 65535.0f) * k + 0.001f);
                    for (float& ch : C)
                        ch = u * (ch * D + ch * ratio * (1.0f - D)) + (1.0f - u) * ch;
                    // The shadow stage below has to see the smoothed luminance, so L is worked out
                    // again.
                    L = (p.lumr * C[0] + p.lumg * C[1] + p.lumb * C[2]) * k;
                }
            }
            if (L < 0.5f) {
                // Falls from 1 at black to 0 at half luminance. At L = 0.25 it is 0.25, so with
                // dark at 1 a channel becomes three quarters itself and one quarter the grey of
                // its luminance.
                const float w2 = (2.0f * (0.5f - L)) * (2.0f * (0.5f - L));
                for (float& ch : C)
                    ch = c.dark * (ch * (1.0f - w2) + w2 * 65535.0f * L) + (1.0f - c.dark) * ch;
            }
            for (int j = 0; j < 3; ++j)
                C[j] *= g[j];
            const float* a = p.p[3];
            const float* b = p.p[4];
            const float X = a[0] * C[0] + a[1] * C[1] + a[2] * C[2], Yc = a[3] * C[0] + a[4] * C[1] + a[5] * C[2],
                        Z = a[6] * C[0] + a[7] * C[1] + a[8] * C[2];
            uint16_t* o = &out[((size_t)y * w + x) * 3];
            for (int j = 0; j < 3; ++j) {
                // The matrices are applied in plain float here, not in the fixed-point form of the
                // colour-space conversion, so the two drivers may differ by a level for the same
                // matrices.
                const float v = b[3 * j] * X + b[3 * j + 1] * Yc + b[3 * j + 2] * Z;
                o[j] = v < 0.0f ? 0 : (v > 65535.0f ? 65535 : (uint16_t)(int)v);
            }
        }
    return out;
}

class Combined : public ExposureTest, public ::testing::WithParamInterface<CombinedCase> {};

TEST_P(Combined, MatchesThePlainReference)
{
    const CombinedCase& c = GetParam();
    const int w = 26, h = 150;
    MP_UI_SetPanoramaMode(c.panorama ? 1 : 0);
    MP_Params p = fixtures::neutralParams(w, h);
    p.p[0][0] = c.s;
    p.p[1][0] = c.dark;
    std::copy(c.white, c.white + 3, p.p[2]);
    std::copy(kMatrices[c.matrices].m1, kMatrices[c.matrices].m1 + 9, p.p[3]);
    std::copy(kMatrices[c.matrices].m2, kMatrices[c.matrices].m2 + 9, p.p[4]);
    Image src = fixtures::texturedRGB(w, h, 18);
    // Makes sure a zero level occurs, which the "nothing" case treats apart from the others.
    src[3] = 0;
    const fxtest::RunResult r = fxtest::runEverywhere(MP_calcPixelCombinedPrePass, w, h, src, p);
    EXPECT_EQ(r.result, 0);
    EXPECT_TRUE(r.image == combinedReference(src, w, h, p, c));
    // The gains of 0.99999 put each product just under its level, and truncation takes it one
    // down: 65535 becomes 65534. Zero has nothing to lose.
    if (std::string(c.name) == "nothing") {
        for (size_t i = 0; i < src.size(); ++i)
            ASSERT_EQ(r.image[i], src[i] == 0 ? 0 : src[i] - 1) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Tone, Combined, ::testing::ValuesIn(kCombined),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(ExposureTest, CombinedPassWithoutItsScratchFailsAndCancelKeepsThePicture)
{
    const int w = 30, h = 20;
    MP_Params p = fixtures::neutralParams(w, h);
    p.p[0][0] = -1.0f;
    std::fill(p.p[2], p.p[2] + 3, 1.0f);
    // Only the diagonals are set, which makes both matrices the identity provided the neutral
    // parameters leave these rows at zero.
    p.p[3][0] = p.p[3][4] = p.p[3][8] = 1.0f;
    p.p[4][0] = p.p[4][4] = p.p[4][8] = 1.0f;
    Image img = fixtures::texturedRGB(w, h), before = img;
    MP_ClearBuffer();
    MP_SetAllocationLimit(3000);
    EXPECT_EQ(MP_calcPixelCombinedPrePass(w, h, img.data(), img.data(), 6, 6, &p), -1);
    EXPECT_TRUE(img == before);
    // The memory has to be back before the second half, so that the 0 expected there comes from
    // the cancel path and not from a failed allocation.
    MP_SetAllocationLimit(16ull << 30);
    MP_UI_SetIsCalculatingCancelRequest(1);
    // Same outcome for the picture as the failure above, but a different return value: a cancelled
    // pass reports 0 and leaves the image as it was.
    EXPECT_EQ(MP_calcPixelCombinedPrePass(w, h, img.data(), img.data(), 6, 6, &p), 0);
    EXPECT_TRUE(img == before);
}

}  // namespace
