// Light and shadow, the light and shadow tint, highlight protection and
// highlight recovery against plain references; their memory failures and a
// cancel during recovery.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "EffectFixture.h"
#include "core/MP_dispatch.h"
#include "effects/tone/MP_tone_drivers.h"
#include "effects/tone/MP_tone.h"

namespace {

using fxtest::Image;
constexpr float k = fxtest::kUnit;

class HighlightsTest : public EngineTest {
protected:
    void TearDown() override
    {
        MP_SetAllocationLimit(16ull << 30);
        MP_UI_SetIsCalculatingCancelRequest(0);
        C_SetMessageHandler(nullptr);
        MP_geometryFreeBuffers();
        EngineTest::TearDown();
    }
};

float lum(const MP_Params& p, const Image* map, size_t i, MP_float3 c)
{
    if (map) {
        const uint16_t* m = &(*map)[i * 3];
        const float q = 3.0518509e-05f;
        return ((float)m[0] * q) * c.x + ((float)m[1] * q) * c.y + ((float)m[2] * q) * c.z;
    }
    return p.lumr * c.x + p.lumg * c.y + p.lumb * c.z;
}

// ---- light and shadow ----------------------------------------------------------------------

struct LightShadowCase {
    const char* name;
    float lightCut, shadowCut, lights, shadows;
};
const LightShadowCase kLightShadow[] = {
    {"defaults", 1.0f, 0.0f, 0.5f, 0.5f},
    {"cut_both", 0.4f, 0.3f, 0.8f, 0.2f},
    {"steep", 0.9f, 0.1f, 0.0f, 1.0f},
};

class LightShadow : public HighlightsTest,
                    public ::testing::WithParamInterface<std::tuple<LightShadowCase, fxtest::BlendCase>> {};

TEST_P(LightShadow, MatchesThePlainReference)
{
    const LightShadowCase& s = std::get<0>(GetParam());
    const fxtest::BlendCase& b = std::get<1>(GetParam());
    const int w = 33, h = 21;
    MP_UI_SetAdaptiveLumPerPixelMode(b.adaptive ? 1 : 0);
    MP_Params p = fixtures::neutralParams(w, h);
    p.p[0][0] = s.lightCut;
    p.p[1][0] = s.shadowCut;
    p.p[2][0] = s.lights;
    p.p[3][0] = s.shadows;
    p.p[4][0] = b.mode;
    p.p[4][1] = b.opacity;
    if (b.geometry)
        fxtest::addGeometry(p, 5);
    const Image src = fixtures::texturedRGB(w, h, 8);
    const fxtest::RunResult r = fxtest::runEverywhere(MP_calcPixelLightShadow, w, h, src, p);
    EXPECT_EQ(r.result, 0);

    const float A = (1.0f - s.lights) * 1.9f + 0.05f, B = (1.0f - s.shadows) * 1.9f + 0.05f;
    const float hc = s.lightCut * 0.5f + 0.5f, sc = 0.5f * s.shadowCut;
    std::vector<float> t1(65536), t2(65536);
    for (int j = 0; j < 65536; ++j) {
        t1[j] = std::clamp(powf((float)j * k, A * A), 0.0f, 1.0f);
        t2[j] = std::clamp(powf((float)j * k * 0.999f + 0.001f, B), 0.0f, 1.0f);
    }
    std::vector<float> t1r(t1), t2r(t2);
    for (int j = 0; j < 65536; ++j) {
        t1r[j] *= 65535.0f;
        t2r[j] *= 65535.0f;
    }
    Image map;
    if (b.adaptive)
        map = fxtest::colourMap(src, w, h, 0.25f);
    const Image* m = b.adaptive ? &map : nullptr;
    auto curve = [&](float ch[3], float L, float scale, const std::vector<float>& T1, const std::vector<float>& T2) {
        if (L > hc)
            for (int c = 0; c < 3; ++c)
                ch[c] = ch[c] * hc / L;
        const bool black = L < sc;
        const float w2 = (1.0f - L) * 0.5f;
        for (int c = 0; c < 3; ++c) {
            const float u = black ? 0.0f : ch[c];
            const float hh = u * (1.0f - L * L) + L * L * T1[black ? 0 : fxtest::low16(scale * u)];
            ch[c] = hh * (1.0f - w2) + w2 * T2[fxtest::low16(scale * hh)];
        }
    };
    const Image expected = fxtest::reference(
        src, w, h, p, 4, 5,
        [&](MP_float3 c, size_t i) {
            float ch[3] = {c.x, c.y, c.z};
            curve(ch, lum(p, m, i, c), 65535.0f, t1, t2);
            return MP_float3{ch[0], ch[1], ch[2]};
        },
        [&](const uint16_t* in, uint16_t* out, size_t i) {
            float ch[3] = {(float)in[0], (float)in[1], (float)in[2]};
            const float L = lum(p, m, i, MP_float3{ch[0], ch[1], ch[2]}) * k;
            curve(ch, L, 1.0f, t1r, t2r);
            for (int c = 0; c < 3; ++c)
                out[c] = (uint16_t)(int)ch[c];
        });
    EXPECT_TRUE(r.image == expected);
}

INSTANTIATE_TEST_SUITE_P(Tone, LightShadow,
                         ::testing::Combine(::testing::ValuesIn(kLightShadow), ::testing::ValuesIn(fxtest::blendCases())),
                         [](const auto& i) {
                             return std::string(std::get<0>(i.param).name) + "_" + std::get<1>(i.param).name;
                         });

TEST_F(HighlightsTest, LightShadowWithoutItsColourMapFailsAndLeavesTheDestination)
{
    const int w = 30, h = 20;
    MP_Params p = fixtures::neutralParams(w, h);
    p.p[0][0] = 1.0f;
    p.p[2][0] = p.p[3][0] = 0.5f;
    p.p[4][1] = 100.0f;
    Image src = fixtures::texturedRGB(w, h), dst(src.size(), 5);
    MP_SetAllocationLimit(3000);
    EXPECT_EQ(MP_calcPixelLightShadow(w, h, src.data(), dst.data(), 6, 6, &p), -1);
    EXPECT_TRUE(dst == Image(src.size(), 5));
}

// ---- light and shadow tint -------------------------------------------------------------------

class ColorLightShadow : public HighlightsTest,
                         public ::testing::WithParamInterface<std::tuple<std::pair<float, float>, fxtest::BlendCase>> {};

TEST_P(ColorLightShadow, MatchesThePlainReference)
{
    const auto sliders = std::get<0>(GetParam());
    const fxtest::BlendCase& b = std::get<1>(GetParam());
    const int w = 26, h = 19;
    MP_Params p = fixtures::neutralParams(w, h);
    p.p[0][0] = sliders.first;
    p.p[1][0] = sliders.second;
    p.p[2][0] = b.mode;
    p.p[2][1] = b.opacity;
    if (b.geometry)
        fxtest::addGeometry(p, 3);
    Image src = fixtures::texturedRGB(w, h, 6);
    src[0] = src[1] = src[2] = 30000;  // grey stays grey
    const fxtest::RunResult r = fxtest::runEverywhere(MP_calcPixelColorLightShadow, w, h, src, p);
    EXPECT_EQ(r.result, 0);

    const float pl = MP_colorLightShadowExponent(sliders.first), ps = MP_colorLightShadowExponent(sliders.second);
    std::vector<float> tl(65536), ts(65536);
    for (int i = 0; i < 65536; ++i) {
        const float x = (float)i * k;
        tl[i] = (1.0f / powf(logf(2.0f), pl)) * powf(logf(x + 1.0f), pl);
        ts[i] = (1.0f / powf(logf(2.0f), ps)) * powf(logf(x + 1.0f), ps);
    }
    auto effect = [&](const uint16_t* in) {
        const int q = (int)(16384.0f * p.lumr) * in[0] + (int)(16384.0f * p.lumg) * in[1] +
                      (int)(16384.0f * p.lumb) * in[2];
        const int l16 = q >> 14;
        const bool light = l16 >= 32767;
        const std::vector<float>& T = light ? tl : ts;
        const float F = light ? ((float)l16 * k - 0.5f) * 2.0f : (0.5f - (float)l16 * k) * 2.0f;
        const MP_float3 c = fxtest::load(in);
        const float t[3] = {T[in[0]], T[in[1]], T[in[2]]};
        const float sum = t[0] + t[1] + t[2];
        const float kk = sum > 0.0f ? (c.x + c.y + c.z) / sum : 1.0f;
        return MP_float3{c.x * (1.0f - F) + t[0] * kk * F, c.y * (1.0f - F) + t[1] * kk * F,
                         c.z * (1.0f - F) + t[2] * kk * F};
    };
    auto clampStore = [](float v) { return v < 0.0f ? 0 : (v > 1.0f ? 65535 : (int)(65535.0f * v)); };
    const Image expected = fxtest::reference(
        src, w, h, p, 2, 3, [&](MP_float3, size_t i) { return effect(&src[i * 3]); },
        [&](const uint16_t* in, uint16_t* out, size_t) {
            const MP_float3 e = effect(in);
            out[0] = clampStore(e.x);
            out[1] = clampStore(e.y);
            out[2] = clampStore(e.z);
        });
    EXPECT_TRUE(r.image == expected);
    EXPECT_EQ(r.image[0], r.image[1]);
    EXPECT_EQ(r.image[1], r.image[2]);
}

INSTANTIATE_TEST_SUITE_P(Tone, ColorLightShadow,
                         ::testing::Combine(::testing::Values(std::make_pair(0.5f, 0.5f), std::make_pair(0.0f, 1.0f),
                                                              std::make_pair(0.9f, 0.2f)),
                                            ::testing::ValuesIn(fxtest::blendCases())));

TEST(ColorLightShadowExponent, SliderEndsAndCentre)
{
    EXPECT_FLOAT_EQ(MP_colorLightShadowExponent(0.0f), 0.025f);
    EXPECT_FLOAT_EQ(MP_colorLightShadowExponent(0.5f), 1.3f);
    EXPECT_FLOAT_EQ(MP_colorLightShadowExponent(1.0f), 6.25f);
}

// ---- highlight protection ---------------------------------------------------------------------

class HighlightProtect : public HighlightsTest,
                         public ::testing::WithParamInterface<std::tuple<float, bool, fxtest::BlendCase>> {};

TEST_P(HighlightProtect, MatchesThePlainReferenceRunAfterRun)
{
    const float runsSlider = std::get<0>(GetParam());
    const bool inPlace = std::get<1>(GetParam());
    const fxtest::BlendCase& b = std::get<2>(GetParam());
    const int w = 24, h = 17;
    MP_Params p = fixtures::neutralParams(w, h);
    p.p[0][0] = runsSlider;
    p.p[1][0] = 0.7f;
    p.p[2][0] = 0.6f;
    p.p[3][0] = b.mode;
    p.p[3][1] = b.opacity;
    if (b.geometry)
        fxtest::addGeometry(p, 4);
    const Image src = fixtures::texturedRGB(w, h, 12);
    const fxtest::RunResult r = fxtest::runEverywhere(
        MP_calcPixelHighlightProtect, w, h, src, p, inPlace ? fxtest::Where::InPlaceOnly : fxtest::Where::ApartOnly);
    EXPECT_EQ(r.result, 0);

    const int runs = (int)(9.0f * runsSlider + 1.0f);
    float mm = sqrtf((20.0f - (float)runs) / 20.0f) * 0.45f * 0.6f + 0.25f;
    if (mm < 0.5f)
        mm *= 0.25f;
    const float e = mm >= 0.5f ? (mm - 0.375f) * 10.0f : mm * 10.0f;
    const float scale = 1.0f / powf(logf(2.0f), e);
    std::vector<float> t(65536);
    for (int i = 0; i < 65536; ++i)
        t[i] = powf(logf((float)i * k + 1.0f), e) * scale;
    auto effect = [&](MP_float3 c) {
        const float L = p.lumr * c.x + p.lumg * c.y + p.lumb * c.z;
        if (L <= 0.0f || L >= 1.0f)
            return c;
        const float D = L * L * L;
        const float J = (1.0f - c.x) + (1.0f - c.y) + (1.0f - c.z);
        const float M = ((1.0f - c.x) / J) * c.x + ((1.0f - c.y) / J) * c.y + ((1.0f - c.z) / J) * c.z;
        const float I = 1.0f - 0.7f * D + 0.7f * D * M / L;
        const float tr = t[(int)(65535.0f * c.x)], tg = t[(int)(65535.0f * c.y)], tb = t[(int)(65535.0f * c.z)];
        const float sum = tr + tg + tb;
        const float K = sum > 0.0f ? (c.x + c.y + c.z) / sum : 1.0f;
        return MP_float3{c.x * I * (1.0f - D) + std::min(1.0f, K * tr) * D,
                         c.y * I * (1.0f - D) + std::min(1.0f, K * tg) * D,
                         c.z * I * (1.0f - D) + std::min(1.0f, K * tb) * D};
    };
    // Apart, every run reads the untouched source: the result is one run.
    Image expected = src;
    for (int n = 0; n < (inPlace ? runs : 1); ++n) {
        MP_Params full = p;
        full.p[3][1] = std::min(full.p[3][1], 99.0f);  // the pass is always the full one
        full.p[3][0] = b.mode;
        const Image prev = expected;
        expected = fxtest::reference(
            prev, w, h, b.opacity >= 100.0f && b.mode == 0.0f && !b.geometry ? full : p, 3, 4,
            [&](MP_float3 c, size_t) { return effect(c); }, [](const uint16_t*, uint16_t*, size_t) {});
        if (b.opacity >= 100.0f && b.mode == 0.0f && !b.geometry) {
            // The reference's "full" at 99 % mixes; redo at 100 % by hand.
            for (size_t i = 0; i < prev.size(); i += 3)
                fxtest::store3(&expected[i], effect(fxtest::load(&prev[i])));
        }
    }
    EXPECT_TRUE(r.image == expected);
}

INSTANTIATE_TEST_SUITE_P(Tone, HighlightProtect,
                         ::testing::Combine(::testing::Values(0.0f, 0.3f, 1.0f), ::testing::Bool(),
                                            ::testing::Values(fxtest::blendCases()[0], fxtest::blendCases()[2],
                                                              fxtest::blendCases()[4])));

// ---- highlight recovery --------------------------------------------------------------------------

Image recoverReference(const Image& src, int w, int h, const MP_Params& p0, bool adaptive)
{
    MP_Params p = p0;
    const float e = 1.0f + p.p[2][0];
    std::vector<int32_t> t1(65536), t2(65536);
    for (int i = 0; i < 65536; ++i) {
        const float x = (float)i * k;
        t1[i] = (int32_t)(65535.0f * powf(x, e));
        t2[i] = (int32_t)(65535.0f * (x * x));
    }
    Image work = src, lumImage((size_t)w * h);
    const float s = p.p[1][0];
    const int R = 2 * (int)((float)std::max(w, h) * (0.15f * (s * s) + 0.001f) * 0.5f);
    for (int it = 0; it < 4; ++it) {
        Image map;
        if (adaptive)
            map = fxtest::colourMap(src, w, h, p.p[0][0]);
        for (size_t i = 0; i < lumImage.size(); ++i) {
            const uint16_t* px = &work[i * 3];
            int64_t idx;
            if (adaptive)
                idx = ((int64_t)map[i * 3] * px[0] + (int64_t)map[i * 3 + 1] * px[1] + (int64_t)map[i * 3 + 2] * px[2]) >> 15;
            else
                idx = ((int64_t)(int)(16384.0f * p.lumr) * px[0] + (int64_t)(int)(16384.0f * p.lumg) * px[1] +
                       (int64_t)(int)(16384.0f * p.lumb) * px[2]) >> 14;
            idx = std::min<int64_t>(idx, 65535);
            lumImage[i] = (uint16_t)t1[idx];
        }
        MP_MT_BlurUnsignedShortBufferKernelSize(R, 2, w, h, lumImage.data(), lumImage.data(), 2, 2);
        const int st = (int)(16384.0f * p.p[0][0]);
        for (size_t i = 0; i < lumImage.size(); ++i) {
            const int d = ((int)lumImage[i] * st) >> 16;
            for (int c = 0; c < 3; ++c) {
                uint16_t& v = work[i * 3 + c];
                v = (uint16_t)(((16384 - d) * (int)v + d * t2[v]) >> 14);
            }
        }
    }
    return fxtest::reference(
        src, w, h, p, 3, 4, [&](MP_float3, size_t i) { return fxtest::load(&work[i * 3]); },
        [&](const uint16_t*, uint16_t* out, size_t i) { std::memcpy(out, &work[i * 3], 6); });
}

class HighlightRecover : public HighlightsTest,
                         public ::testing::WithParamInterface<std::tuple<float, fxtest::BlendCase>> {};

TEST_P(HighlightRecover, MatchesThePlainReferenceInPlace)
{
    const float strength = std::get<0>(GetParam());
    const fxtest::BlendCase& b = std::get<1>(GetParam());
    const int w = 47, h = 31;
    MP_UI_SetAdaptiveLumPerPixelMode(b.adaptive ? 1 : 0);
    MP_Params p = fixtures::neutralParams(w, h);
    p.p[0][0] = strength;
    p.p[1][0] = 0.5f;
    p.p[2][0] = 1.0f;
    p.p[3][0] = b.mode;
    p.p[3][1] = b.opacity;
    if (b.geometry)
        fxtest::addGeometry(p, 4);
    const Image src = fixtures::texturedRGB(w, h, 21);
    const fxtest::RunResult r =
        fxtest::runEverywhere(MP_calcPixelHighlightRecover, w, h, src, p, fxtest::Where::InPlaceOnly);
    EXPECT_EQ(r.result, 0);
    EXPECT_TRUE(r.image == recoverReference(src, w, h, p, b.adaptive));
    if (strength == 0.0f && b.mode == 0.0f && b.opacity == 100.0f && !b.geometry) {
        EXPECT_TRUE(r.image == src);
    }
}

INSTANTIATE_TEST_SUITE_P(Tone, HighlightRecover,
                         ::testing::Combine(::testing::Values(0.0f, 0.5f, 1.0f), ::testing::ValuesIn(fxtest::blendCases())));

std::vector<float> s_progress;
void cancelAfterFirst(int, float progress)
{
    s_progress.push_back(progress);
    MP_UI_SetIsCalculatingCancelRequest(1);
}

TEST_F(HighlightsTest, RecoveryReportsQuartersAndACancelLetsNoWorkPictureThrough)
{
    const int w = 40, h = 30;
    MP_Params p = fixtures::neutralParams(w, h);
    p.p[0][0] = 1.0f;
    p.p[1][0] = 0.5f;
    p.p[2][0] = 1.0f;
    p.p[3][1] = 100.0f;
    const Image src = fixtures::texturedRGB(w, h, 3);
    s_progress.clear();
    C_SetMessageHandler(cancelAfterFirst);
    Image img = src;
    EXPECT_EQ(MP_UI_executeKernel("MP_calcPixelHighlightRecover", w, h, img.data(), img.data(), 6, 6, &p, 0, 0.2f,
                                  0.4f),
              0);
    EXPECT_TRUE(img == src);
    ASSERT_EQ(s_progress.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(s_progress[i], (float)(i + 1) * 0.4f * 0.25f + 0.2f);
}

struct RecoverFailure {
    uint64_t limit;
};
class RecoverMemory : public HighlightsTest, public ::testing::WithParamInterface<uint64_t> {};

TEST_P(RecoverMemory, FailureReportsMinusOneAndKeepsThePicture)
{
    const int w = 40, h = 30;
    MP_Params p = fixtures::neutralParams(w, h);
    p.p[0][0] = 1.0f;
    p.p[3][1] = 100.0f;
    const Image src = fixtures::texturedRGB(w, h, 3);
    Image img = src;
    MP_ClearBuffer();
    MP_SetAllocationLimit(GetParam());
    EXPECT_EQ(MP_calcPixelHighlightRecover(w, h, img.data(), img.data(), 6, 6, &p), -1);
    EXPECT_TRUE(img == src);
}

INSTANTIATE_TEST_SUITE_P(Tone, RecoverMemory, ::testing::Values(2000, 5000));

}  // namespace
