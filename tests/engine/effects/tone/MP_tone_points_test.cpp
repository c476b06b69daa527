// Black and white points against plain references: level stretch, manual,
// automatic and per-channel points, percentile levels, the weighed points;
// memory failures and the points left in the caller's block.
#include <gtest/gtest.h>

#include <QThreadPool>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "PrintFields.h"
#include "EffectFixture.h"
#include "core/MP_dispatch.h"
#include "effects/tone/MP_tone_drivers.h"

namespace {

using fxtest::Image;
constexpr float k = fxtest::kUnit;

class PointsTest : public EngineTest {
protected:
    void TearDown() override
    {
        MP_SetAllocationLimit(16ull << 30);
        C_SetMessageHandler(nullptr);
        MP_geometryFreeBuffers();
        EngineTest::TearDown();
    }
};

std::vector<uint16_t> stretchTable(float b, float w)
{
    std::vector<uint16_t> t(65536);
    const float s = (w - b) > 0.0f ? 1.0f / (w - b) : 1.0f;
    for (int i = 0; i < 65536; ++i) {
        const float d = ((float)i * k - b) * s;
        t[i] = d < 0.0f ? 0 : (d > 1.0f ? 65535 : (uint16_t)(int)(65535.0f * d));
    }
    return t;
}

Image mapped(const Image& src, const std::vector<uint16_t>& r, const std::vector<uint16_t>& g,
             const std::vector<uint16_t>& b)
{
    Image out(src.size());
    for (size_t i = 0; i < src.size(); i += 3) {
        out[i] = r[src[i]];
        out[i + 1] = g[src[i + 1]];
        out[i + 2] = b[src[i + 2]];
    }
    return out;
}

Image stretchReference(const Image& src, int w, int h, const MP_Params& p, int blendRow, int geometryRow,
                       const std::vector<uint16_t>& r, const std::vector<uint16_t>& g, const std::vector<uint16_t>& b)
{
    return fxtest::reference(
        src, w, h, p, blendRow, geometryRow,
        [&](MP_float3, size_t i) {
            return MP_float3{(float)r[src[i * 3]] * k, (float)g[src[i * 3 + 1]] * k, (float)b[src[i * 3 + 2]] * k};
        },
        [&](const uint16_t* in, uint16_t* out, size_t) {
            out[0] = r[in[0]];
            out[1] = g[in[1]];
            out[2] = b[in[2]];
        });
}

struct LevelCase {
    float lummin, lummax;
};
void PrintTo(const LevelCase& c, std::ostream* os) { printFields(os, c.lummin, c.lummax); }

class LevelStretch : public PointsTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelStretch, MapsEveryChannelThroughTheTable)
{
    const int w = 23, h = 5;
    MP_Params p = fixtures::neutralParams(w, h);
    p.lummin = GetParam().lummin;
    p.lummax = GetParam().lummax;
    const Image src = fixtures::texturedRGB(w, h, 3);
    const fxtest::RunResult r = fxtest::runEverywhere(MP_calcPixelbwpoint, w, h, src, p);
    EXPECT_EQ(r.result, 0);
    const auto t = stretchTable(p.lummin, p.lummax);
    EXPECT_TRUE(r.image == mapped(src, t, t, t));
}

INSTANTIATE_TEST_SUITE_P(Tone, LevelStretch,
                         ::testing::Values(LevelCase{0.0f, 1.0f}, LevelCase{0.1f, 0.8f}, LevelCase{0.3f, 0.3f},
                                           LevelCase{0.6f, 0.2f}));

TEST_F(PointsTest, LevelStretchWithoutItsTableFails)
{
    MP_Params p = fixtures::neutralParams(4, 4);
    p.lummax = 1.0f;
    Image src = fixtures::texturedRGB(4, 4), dst(src.size(), 9);
    MP_ClearBuffer();
    MP_SetAllocationLimit(1000);
    EXPECT_EQ(MP_calcPixelbwpoint(4, 4, src.data(), dst.data(), 6, 6, &p), -1);
    EXPECT_TRUE(dst == Image(src.size(), 9));
}

class ManualPoint : public PointsTest,
                    public ::testing::WithParamInterface<std::tuple<std::pair<float, float>, fxtest::BlendCase>> {};

TEST_P(ManualPoint, MatchesThePlainReferenceAndLeavesItsPoints)
{
    const auto sl = std::get<0>(GetParam());
    const fxtest::BlendCase& b = std::get<1>(GetParam());
    const int w = 29, h = 17;
    MP_Params p = fixtures::neutralParams(w, h);
    p.p[0][0] = sl.first;
    p.p[1][0] = sl.second;
    p.p[2][0] = b.mode;
    p.p[2][1] = b.opacity;
    if (b.geometry)
        fxtest::addGeometry(p, 3);
    const Image src = fixtures::texturedRGB(w, h, 7);
    const fxtest::RunResult r = fxtest::runEverywhere(MP_calcPixelmanualbwpoint, w, h, src, p);
    EXPECT_EQ(r.result, 0);
    const float lo = sl.first * 0.499f, hi = 0.499f * sl.second + 0.501f;
    EXPECT_EQ(r.params.lummin, lo);
    EXPECT_EQ(r.params.lummax, hi);
    const auto t = stretchTable(lo, hi);
    EXPECT_TRUE(r.image == stretchReference(src, w, h, p, 2, 3, t, t, t));
    if (sl.first == 0.0f && sl.second == 1.0f && !b.geometry && b.mode == 0.0f && b.opacity == 100.0f) {
        for (size_t i = 0; i < src.size(); ++i)
            ASSERT_TRUE(r.image[i] == src[i] || r.image[i] == src[i] - 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Tone, ManualPoint,
                         ::testing::Combine(::testing::Values(std::make_pair(0.0f, 1.0f), std::make_pair(0.3f, 0.4f)),
                                            ::testing::ValuesIn(fxtest::blendCases())));

class AutomaticPoint : public PointsTest, public ::testing::WithParamInterface<fxtest::BlendCase> {};

TEST_P(AutomaticPoint, StretchesBetweenTheCallersPoints)
{
    const fxtest::BlendCase& b = GetParam();
    const int w = 25, h = 14;
    MP_Params p = fixtures::neutralParams(w, h);
    p.lummin = 0.12f;
    p.lummax = 0.71f;
    p.p[0][0] = b.mode;
    p.p[0][1] = b.opacity;
    if (b.geometry)
        fxtest::addGeometry(p, 1);
    const Image src = fixtures::texturedRGB(w, h, 8);
    const fxtest::RunResult r = fxtest::runEverywhere(MP_calcPixelautomaticbwpoint, w, h, src, p);
    EXPECT_EQ(r.result, 0);
    const auto t = stretchTable(0.12f, 0.71f);
    EXPECT_TRUE(r.image == stretchReference(src, w, h, p, 0, 1, t, t, t));
}

INSTANTIATE_TEST_SUITE_P(Tone, AutomaticPoint, ::testing::ValuesIn(fxtest::blendCases()));

class RGBPoint : public PointsTest, public ::testing::WithParamInterface<fxtest::BlendCase> {};

TEST_P(RGBPoint, EachChannelHasItsTableAndTheBlockKeepsBlue)
{
    const fxtest::BlendCase& b = GetParam();
    const int w = 22, h = 19;
    MP_Params p = fixtures::neutralParams(w, h);
    const float s[6] = {0.1f, 0.9f, 0.0f, 0.5f, 0.4f, 1.0f};
    for (int i = 0; i < 6; ++i)
        p.p[i][0] = s[i];
    p.p[6][0] = b.mode;
    p.p[6][1] = b.opacity;
    if (b.geometry)
        fxtest::addGeometry(p, 7);
    const Image src = fixtures::texturedRGB(w, h, 9);
    const fxtest::RunResult r = fxtest::runEverywhere(MP_calcPixelManualRGBpoint, w, h, src, p);
    EXPECT_EQ(r.result, 0);
    std::vector<uint16_t> t[3];
    for (int c = 0; c < 3; ++c)
        t[c] = stretchTable(0.499f * s[2 * c], 0.501f + 0.499f * s[2 * c + 1]);
    EXPECT_TRUE(r.image == stretchReference(src, w, h, p, 6, 7, t[0], t[1], t[2]));
    EXPECT_EQ(r.params.lummin, 0.499f * s[4]);
    EXPECT_EQ(r.params.lummax, 0.501f + 0.499f * s[5]);
}

INSTANTIATE_TEST_SUITE_P(Tone, RGBPoint, ::testing::ValuesIn(fxtest::blendCases()));

struct PointFailure {
    const char* kernel;
};
void PrintTo(const PointFailure& c, std::ostream* os) { printFields(os, c.kernel); }
class PointMemory : public PointsTest, public ::testing::WithParamInterface<PointFailure> {};

TEST_P(PointMemory, MissingTableReportsMinusOneAndLeavesTheDestination)
{
    MP_Params p = fixtures::neutralParams(6, 6);
    for (int i = 0; i < 10; ++i)
        p.p[i][1] = 100.0f;
    p.lummax = 1.0f;
    Image src = fixtures::texturedRGB(6, 6), dst(src.size(), 3);
    MP_ClearBuffer();
    MP_SetAllocationLimit(100000);
    EXPECT_EQ(MP_UI_executeKernel(GetParam().kernel, 6, 6, src.data(), dst.data(), 6, 6, &p, -1, 0, 0), -1);
    EXPECT_TRUE(dst == Image(src.size(), 3));
}

INSTANTIATE_TEST_SUITE_P(Tone, PointMemory,
                         ::testing::Values(PointFailure{"MP_calcPixelmanualbwpoint"},
                                           PointFailure{"MP_calcPixelautomaticbwpoint"},
                                           PointFailure{"MP_calcPixelManualRGBpoint"},
                                           PointFailure{"MP_calcPixelWeighedBW"}));

// ---- percentile ----------------------------------------------------------------------------------

struct PercentCase {
    const char* name;
    float shadows, mids, lights;
};

class Percentile : public PointsTest,
                   public ::testing::WithParamInterface<std::tuple<PercentCase, fxtest::BlendCase>> {};

TEST_P(Percentile, MatchesThePlainReference)
{
    const PercentCase& c = std::get<0>(GetParam());
    const fxtest::BlendCase& b = std::get<1>(GetParam());
    const int w = 31, h = 26;
    MP_Params p = fixtures::neutralParams(w, h);
    p.p[0][0] = c.shadows;
    p.p[1][0] = c.mids;
    p.p[2][0] = c.lights;
    p.p[3][0] = b.mode;
    p.p[3][1] = b.opacity;
    if (b.geometry)
        fxtest::addGeometry(p, 4);
    const Image src = fixtures::texturedRGB(w, h, 10);
    const fxtest::RunResult r = fxtest::runEverywhere(MP_calcPixelpercentbwpoint, w, h, src, p);
    EXPECT_EQ(r.result, 0);

    std::vector<long long> cum(65536, 0);
    const int wr = (int)(16383.0f * p.lumr), wg = (int)(16383.0f * p.lumg), wb = (int)(16383.0f * p.lumb);
    for (size_t i = 0; i < src.size(); i += 3)
        ++cum[std::min(65535, (wr * src[i] + wg * src[i + 1] + wb * src[i + 2]) >> 14)];
    for (int i = 1; i < 65536; ++i)
        cum[i] += cum[i - 1];
    const float N = (float)(w * h);
    const long long targets[3] = {(long long)(c.shadows * c.shadows * c.shadows * c.shadows * 0.33f * N),
                                  (long long)(((1.0f - c.mids) * 0.33f + 0.335f) * N),
                                  (long long)((0.33f * powf(c.lights, 0.25f) + 0.67f) * N)};
    float lv[3];
    for (int t = 0; t < 3; ++t) {
        int level = 0;
        while (cum[level] < std::min<long long>(targets[t], w * h))
            ++level;
        lv[t] = (float)level * 1.52587890625e-05f;
    }
    if (c.shadows == 0.0f) {
        EXPECT_EQ(lv[0], 0.0f);
    }
    auto effect = [&](MP_float3 v) {
        const float L = p.lumr * v.x + p.lumg * v.y + p.lumb * v.z;
        float T = 0.0f;
        if (L >= lv[2])
            T = (1.0f - (lv[2] - L) * (lv[2] - L)) * 0.5f + 0.5f;
        else if (L >= lv[1]) {
            const float u = (L - lv[1]) / (lv[2] - lv[1] + 0.001f);
            T = (1.0f - (1.0f - u) * (1.0f - u)) * 0.5f + 0.5f;
        } else if (L >= lv[0]) {
            const float u = (L - lv[0]) / (lv[1] - lv[0] + 0.001f);
            T = u * u * 0.5f;
        }
        const float g = T / (L + 0.001f);
        return MP_float3{v.x * g, v.y * g, v.z * g};
    };
    auto cl = [](float v) { return v < 0.0f ? 0 : (v > 1.0f ? 65535 : (int)(65535.0f * v)); };
    const Image expected = fxtest::reference(
        src, w, h, p, 3, 4, [&](MP_float3 v, size_t) { return effect(v); },
        [&](const uint16_t* in, uint16_t* out, size_t) {
            const MP_float3 e = effect(fxtest::load(in));
            out[0] = cl(e.x);
            out[1] = cl(e.y);
            out[2] = cl(e.z);
        });
    EXPECT_TRUE(r.image == expected);
}

INSTANTIATE_TEST_SUITE_P(Tone, Percentile,
                         ::testing::Combine(::testing::Values(PercentCase{"defaults", 0.0f, 0.5f, 1.0f},
                                                              PercentCase{"moved", 0.7f, 0.2f, 0.4f}),
                                            ::testing::ValuesIn(fxtest::blendCases())),
                         [](const auto& i) {
                             return std::string(std::get<0>(i.param).name) + "_" + std::get<1>(i.param).name;
                         });

// ---- weighed points --------------------------------------------------------------------------------

std::pair<float, float> weighedPoints(const Image& src, float spread)
{
    std::vector<long long> cum(65536, 0);
    for (uint16_t v : src)
        ++cum[v];
    for (int i = 1; i < 65536; ++i)
        cum[i] += cum[i - 1];
    const float total = (float)src.size();
    const float u = 0.25f * (spread * spread) + 0.001f;
    float black = 0.0f, white = 1.0f;
    for (int j = 0; j < 65536; ++j)
        if ((float)cum[j] / total <= u)
            black = (float)j / 65535.0f;
    for (int j = 0; j < 65536; ++j)
        if ((float)cum[j] / total > 1.0f - u / 4.0f) {
            white = (float)j / 65535.0f;
            break;
        }
    return {black, white};
}

class WeighedBW : public PointsTest,
                  public ::testing::WithParamInterface<std::tuple<float, int, fxtest::BlendCase>> {};

TEST_P(WeighedBW, MatchesThePlainReference)
{
    const float spread = std::get<0>(GetParam());
    const int h = std::get<1>(GetParam());
    const fxtest::BlendCase& b = std::get<2>(GetParam());
    const int w = 27;
    MP_Params p = fixtures::neutralParams(w, h);
    p.p[0][0] = spread;
    p.p[1][0] = b.mode;
    p.p[1][1] = b.opacity;
    if (b.geometry)
        fxtest::addGeometry(p, 2);
    Image src = fixtures::texturedRGB(w, h, 13);
    for (uint16_t& v : src)
        v = (uint16_t)(v / 2 + 9000);  // a narrow range to stretch
    const fxtest::RunResult r = fxtest::runEverywhere(MP_calcPixelWeighedBW, w, h, src, p);
    EXPECT_EQ(r.result, 0);
    const auto pts = weighedPoints(src, spread);
    EXPECT_EQ(r.params.lummin, pts.first);
    EXPECT_EQ(r.params.lummax, pts.second);
    const auto t = stretchTable(pts.first, pts.second);
    const Image stretched = mapped(src, t, t, t);
    const Image expected = fxtest::reference(
        src, w, h, p, 1, 2, [&](MP_float3, size_t i) { return fxtest::load(&stretched[i * 3]); },
        [&](const uint16_t*, uint16_t* out, size_t i) { std::memcpy(out, &stretched[i * 3], 6); });
    EXPECT_TRUE(r.image == expected);
}

INSTANTIATE_TEST_SUITE_P(Tone, WeighedBW,
                         ::testing::Combine(::testing::Values(0.0f, 0.6f), ::testing::Values(5, 37),
                                            ::testing::ValuesIn(fxtest::blendCases())));

// More threads than the eight histogram bands: one band per thread, the
// same points and picture as on one thread, also with fewer rows than bands.
struct ManyBandsCase {
    int threads;
    int height;
    float spread;
};
void PrintTo(const ManyBandsCase& c, std::ostream* os) { printFields(os, c.threads, c.height, c.spread); }

class WeighedBWManyBands : public PointsTest, public ::testing::WithParamInterface<ManyBandsCase> {};

TEST_P(WeighedBWManyBands, GivesTheOneThreadResult)
{
    const ManyBandsCase c = GetParam();
    const int w = 19;
    MP_Params p = fixtures::neutralParams(w, c.height);
    p.p[0][0] = c.spread;
    p.p[1][1] = 100.0f;
    Image src = fixtures::texturedRGB(w, c.height, 5);
    for (uint16_t& v : src)
        v = (uint16_t)(v / 3 + 12000);
    const fxtest::RunResult one = fxtest::run(MP_calcPixelWeighedBW, w, c.height, src, p, false, 1);
    const fxtest::RunResult many = fxtest::run(MP_calcPixelWeighedBW, w, c.height, src, p, true, c.threads);
    ASSERT_EQ(one.result, 0);
    EXPECT_EQ(many.result, 0);
    const auto pts = weighedPoints(src, c.spread);
    EXPECT_EQ(many.params.lummin, pts.first);
    EXPECT_EQ(many.params.lummax, pts.second);
    EXPECT_TRUE(many.image == one.image);
}

INSTANTIATE_TEST_SUITE_P(Tone, WeighedBWManyBands,
                         ::testing::Values(ManyBandsCase{9, 40, 0.3f}, ManyBandsCase{12, 7, 0.6f},
                                           ManyBandsCase{16, 33, 0.0f}, ManyBandsCase{33, 5, 0.9f},
                                           ManyBandsCase{64, 101, 0.45f}));

// Counting bands share the histogram tables, a table per band counting at a
// time: with more band threads than tables (one band of the ideal thread
// count, eight tables, 24 band threads) bands wait for a table, and the
// points and the picture stay those of a single thread.
TEST_F(PointsTest, WeighedBWWithMoreBandsAtOnceThanTablesGivesTheOneThreadResult)
{
    const int w = 301, h = 211;
    MP_Params p = fixtures::neutralParams(w, h);
    p.p[0][0] = 0.35f;
    p.p[1][1] = 100.0f;
    Image src = fixtures::texturedRGB(w, h, 17);
    for (uint16_t& v : src)
        v = (uint16_t)(v / 4 + 7000);
    const int saved = QThreadPool::globalInstance()->maxThreadCount();
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    const fxtest::RunResult one = fxtest::run(MP_calcPixelWeighedBW, w, h, src, p, false, 1);
    QThreadPool::globalInstance()->setMaxThreadCount(24);
    const fxtest::RunResult many = fxtest::run(MP_calcPixelWeighedBW, w, h, src, p, true, 1);
    QThreadPool::globalInstance()->setMaxThreadCount(saved);
    ASSERT_EQ(one.result, 0);
    EXPECT_EQ(many.result, 0);
    const auto pts = weighedPoints(src, 0.35f);
    EXPECT_EQ(one.params.lummin, pts.first);
    EXPECT_EQ(many.params.lummin, pts.first);
    EXPECT_EQ(many.params.lummax, pts.second);
    EXPECT_TRUE(many.image == one.image);
    EXPECT_FALSE(one.image == src);
}

std::vector<float> s_messages;
void recordMessage(int, float progress) { s_messages.push_back(progress); }

TEST_F(PointsTest, WeighedBWWithoutItsScratchPictureFailsAfterWritingItsPoints)
{
    // 640 x 600 pixels: the picture (2.3 MB) is refused, the histograms (2 MB) not.
    const int w = 640, h = 600;
    MP_Params p = fixtures::neutralParams(w, h);
    p.p[1][1] = 50.0f;  // a merge is needed
    Image src = fixtures::texturedRGB(w, h), dst(src.size(), 4);
    s_messages.clear();
    C_SetMessageHandler(recordMessage);
    MP_ClearBuffer();
    MP_SetAllocationLimit(2200000);
    EXPECT_EQ(MP_UI_executeKernel("MP_calcPixelWeighedBW", w, h, src.data(), dst.data(), 6, 6, &p, 1, 0.1f, 0.8f), -1);
    EXPECT_TRUE(dst == Image(src.size(), 4));
    const auto pts = weighedPoints(src, 0.0f);
    EXPECT_EQ(p.lummin, pts.first);
    EXPECT_EQ(p.lummax, pts.second);
    ASSERT_EQ(s_messages.size(), 2u);
    EXPECT_FLOAT_EQ(s_messages[0], 0.5f);
    EXPECT_FLOAT_EQ(s_messages[1], 0.9f);
}

class WeighedRGB : public PointsTest,
                   public ::testing::WithParamInterface<std::tuple<std::array<float, 3>, fxtest::BlendCase>> {};

TEST_P(WeighedRGB, MatchesThePlainReference)
{
    const auto sp = std::get<0>(GetParam());
    const fxtest::BlendCase& b = std::get<1>(GetParam());
    const int w = 28, h = 21;
    MP_Params p = fixtures::neutralParams(w, h);
    for (int c = 0; c < 3; ++c)
        p.p[c][0] = sp[c];
    p.p[3][0] = b.mode;
    p.p[3][1] = b.opacity;
    if (b.geometry)
        fxtest::addGeometry(p, 4);
    const Image src = fixtures::texturedRGB(w, h, 14);
    const fxtest::RunResult r = fxtest::runEverywhere(MP_calcPixelWeighedRGB, w, h, src, p);
    EXPECT_EQ(r.result, 0);
    Image spread(src.size());
    const size_t n = (size_t)w * h;
    for (int c = 0; c < 3; ++c) {
        std::vector<long long> cum(65536, 0);
        for (size_t i = 0; i < n; ++i)
            ++cum[src[i * 3 + c]];
        for (int j = 1; j < 65536; ++j)
            cum[j] += cum[j - 1];
        const float u = 0.25f * powf(sp[c], 1.5f) + 0.0001f;
        float black = 0.0f;
        for (int j = 0; j < 65536; ++j)
            if ((float)cum[j] / (float)n <= u)
                black = (float)j / 65535.0f;
        const float gain = (1.0f - black) > 0.0f ? 1.0f / (1.0f - black) : 1.0f;
        for (size_t i = 0; i < n; ++i) {
            const float d = ((float)src[i * 3 + c] * k - black) * gain;
            spread[i * 3 + c] = d < 0.0f ? 0 : (d > 1.0f ? 65535 : (uint16_t)(int)(65535.0f * d));
        }
    }
    const Image expected = fxtest::reference(
        src, w, h, p, 3, 4, [&](MP_float3, size_t i) { return fxtest::load(&spread[i * 3]); },
        [&](const uint16_t*, uint16_t* out, size_t i) { std::memcpy(out, &spread[i * 3], 6); });
    EXPECT_TRUE(r.image == expected);
}

INSTANTIATE_TEST_SUITE_P(Tone, WeighedRGB,
                         ::testing::Combine(::testing::Values(std::array<float, 3>{0.05f, 0.05f, 0.05f},
                                                              std::array<float, 3>{0.0f, 0.5f, 1.0f}),
                                            ::testing::ValuesIn(fxtest::blendCases())));

TEST_F(PointsTest, WeighedRGBWithoutItsScratchPictureFails)
{
    const int w = 40, h = 30;
    MP_Params p = fixtures::neutralParams(w, h);
    p.p[3][1] = 100.0f;
    Image src = fixtures::texturedRGB(w, h), dst(src.size(), 4);
    MP_SetAllocationLimit(7000);
    EXPECT_EQ(MP_calcPixelWeighedRGB(w, h, src.data(), dst.data(), 6, 6, &p), -1);
    EXPECT_TRUE(dst == Image(src.size(), 4));
}

}  // namespace

namespace {

TEST_F(PointsTest, PercentileTargetsAreCappedAtThePixelCount)
{
    // 4099 x 4093 = 16,777,207 pixels; in single precision that count reads
    // 16,777,208, so the light target would lie beyond every cumulative count.
    const int w = 4099, h = 4093;
    MP_Params p = fixtures::neutralParams(w, h);
    p.p[0][0] = 0.0f;
    p.p[1][0] = 0.5f;
    p.p[2][0] = 1.0f;
    p.p[3][1] = 100.0f;
    Image img((size_t)w * h * 3, 30000);
    ThreadCountScope threads(8);
    ASSERT_EQ(MP_calcPixelpercentbwpoint(w, h, img.data(), img.data(), 6, 6, &p), 0);
    const int bin = ((int)(16383.0f * p.lumr) * 30000 + (int)(16383.0f * p.lumg) * 30000 +
                     (int)(16383.0f * p.lumb) * 30000) >> 14;
    const float H = (float)bin * 1.52587890625e-05f;
    const float v = 30000.0f * k;
    const float L = p.lumr * v + p.lumg * v + p.lumb * v;
    ASSERT_GE(L, H);
    const float T = (1.0f - (H - L) * (H - L)) * 0.5f + 0.5f;
    const float out = v * (T / (L + 0.001f));
    const int expected = out > 1.0f ? 65535 : (int)(65535.0f * out);
    EXPECT_EQ(img[0], expected);
    EXPECT_EQ(img.back(), expected);
}

}  // namespace
