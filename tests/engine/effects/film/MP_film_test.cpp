// Grain, blend-back and bleach bypass against plain references under every
// blend setting, the grain's exact noise values, and the blend-back's
// current picture read from the destination.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "PrintFields.h"
#include "../colour/ColourCases.h"
#include "blocks/MP_calc_blur.h"
#include "core/MP_dispatch.h"
#include "effects/film/MP_film_drivers.h"
#include "effects/colour/MP_colour.h"

namespace {

using namespace colourtest;

// The grain field by the book: the hash, then the blur service.
std::shared_ptr<std::vector<int16_t>> grainField(const MP_Params& p, int w, int h, int32_t seed)
{
    const int A = std::min(32767, (int)(((p.p[0][0] * 32766.0f) * (float)std::max(w, h)) / 4000.0f + 1.0f));
    auto g = std::make_shared<std::vector<int16_t>>((size_t)w * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t a = 7u * y + 236u + (uint32_t)x * (y + 17u);
            const uint32_t b = 667927u * y + 12639234u + (uint32_t)x * (51379u * y + 565169u);
            const uint32_t z = a * b + (uint32_t)seed * 2134756169u;
            (*g)[(size_t)y * w + x] = (int16_t)(((2 * A * (int)((z >> 16) & 0x7FFF)) >> 15) - A);
        }
    const float rho = std::max(p.p[1][0] * 0.05f * (float)std::max(w, h) * 0.48f - 1.0f, 1.0f);
    const int passes = rho >= 3 ? 3 : (rho >= 2 ? 2 : 1);
    MP_MT_BlurSignedShortBufferKernelSize((int)rho, passes, w, h, g->data(), g->data(), 2, 2);
    return g;
}

Reference grainReference(const MP_Params& p, const Image& src, int w, int h)
{
    auto g = grainField(p, w, h, MP_UI_GetRandomSeed());
    auto mask = std::make_shared<std::vector<float>>(splineTable(p, 2));
    auto j = [&p](const uint16_t* in) {
        const int ar = (int)(16383 * p.lumr), ag = (int)(16383 * p.lumg), ab = (int)(16383 * p.lumb);
        return std::min(65535, (ag * in[1] + ar * in[0] + ab * in[2]) >> 14);
    };
    auto t = [](int v, int n) { return std::min(65535, std::max(0, v + n)); };
    return {[=, &src](MP_float3 c, size_t i) {
                const uint16_t* in = &src[i * 3];
                const float m = (*mask)[j(in)];
                const int n = (*g)[i];
                return MP_float3{c.x * (1 - m) + t(in[0], n) * k * m, c.y * (1 - m) + t(in[1], n) * k * m,
                                 c.z * (1 - m) + t(in[2], n) * k * m};
            },
            [=](const uint16_t* in, uint16_t* out, size_t i) {
                const int m = (int)((*mask)[j(in)] * 16384);
                for (int ch = 0; ch < 3; ++ch)
                    out[ch] = (uint16_t)((m * t(in[ch], (*g)[i]) + (16384 - m) * in[ch]) >> 14);
            }};
}

Reference bleachReference(const MP_Params& p)
{
    const float e = 1 + p.p[0][0];
    const float a = powf(0.2f, e), b = powf(0.4f, e);
    auto gain = std::make_shared<std::vector<float>>(65536);
    MP_cubicSplineTable(0, 65536, gain->data(), 0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 0.0f, a, b, 1 - b, 1 - a, 1.0f);
    for (int i = 0; i < 65536; ++i)
        (*gain)[i] /= (float)(i == 0 ? 1 : i) * k;
    auto mask = std::make_shared<std::vector<float>>(splineTable(p, 2));
    const float cs = 1 - p.p[1][0];
    auto f = [=, &p](const float c[3], int j, float unit, float o[3]) {
        const float m = (*mask)[j], G = (*gain)[j];
        float w[3];
        for (int ch = 0; ch < 3; ++ch)
            w[ch] = std::min(unit, c[ch] * G);
        const float grey = (p.lumr * w[0] + p.lumg * w[1] + p.lumb * w[2]) * (1 - cs);
        for (int ch = 0; ch < 3; ++ch)
            o[ch] = c[ch] * (1 - m) + (w[ch] * cs + grey) * m;
    };
    return {[=, &p](MP_float3 c0, size_t) {
                const float c[3] = {c0.x, c0.y, c0.z};
                float o[3];
                f(c, (int)fxtest::low16(65535 * lum(p, c0)), 1.0f, o);
                return MP_float3{o[0], o[1], o[2]};
            },
            [=, &p](const uint16_t* in, uint16_t* out, size_t) {
                const float c[3] = {(float)in[0], (float)in[1], (float)in[2]};
                float o[3];
                f(c, std::min(65535, (int)(p.lumr * c[0] + p.lumg * c[1] + p.lumb * c[2])), 65535.0f, o);
                for (int ch = 0; ch < 3; ++ch)
                    out[ch] = clamp16(o[ch]);
            }};
}

auto setRows(std::vector<float> sliders, int maskRow, Mask m)
{
    return [=](MP_Params& p) {
        for (size_t r = 0; r < sliders.size(); ++r)
            p.p[r][0] = sliders[r];
        setSpline(p, maskRow, m);
    };
}

std::vector<DriverCase> cases()
{
    std::vector<DriverCase> c;
    auto gr = [](const MP_Params& p, const Image& s, int w, int h) { return grainReference(p, s, w, h); };
    c.push_back({"grain_default", MP_calcPixelAddGrain, 3, 4, setRows({0.5f, 0.1f}, 2, kMaskOne), gr});
    c.push_back({"grain_strong_smooth", MP_calcPixelAddGrain, 3, 4, setRows({1.0f, 1.0f}, 2, kMaskCurve), gr});
    c.push_back({"grain_mask0", MP_calcPixelAddGrain, 3, 4, setRows({0.8f, 0.3f}, 2, kMaskZero), gr});
    auto bl = [](const MP_Params& p, const Image&, int, int) { return bleachReference(p); };
    c.push_back({"bleach_default", MP_calcPixelBleachBypass, 3, 4, setRows({0.25f, 0.5f}, 2, kMaskOne), bl});
    c.push_back({"bleach_off_colour", MP_calcPixelBleachBypass, 3, 4, setRows({0.0f, 0.0f}, 2, kMaskOne), bl});
    c.push_back({"bleach_grey_curve", MP_calcPixelBleachBypass, 3, 4, setRows({1.0f, 1.0f}, 2, kMaskCurve), bl});
    return c;
}

class FilmDrivers : public DriverTable {};
TEST_P(FilmDrivers, MatchThePlainReference) { check(); }

INSTANTIATE_TEST_SUITE_P(Film, FilmDrivers,
                         ::testing::Combine(::testing::ValuesIn(cases()), ::testing::ValuesIn(fxtest::blendCases())),
                         [](const auto& i) { return caseName(std::get<0>(i.param), std::get<1>(i.param)); });

// ---- grain values -------------------------------------------------------------------------------

struct NoiseCase {
    int32_t seed;
    int A, x, y, value;
};
void PrintTo(const NoiseCase& c, std::ostream* os) { printFields(os, c.seed, c.A, c.x, c.y, c.value); }
class GrainNoise : public ::testing::TestWithParam<NoiseCase> {};
TEST_P(GrainNoise, HashValues)
{
    const NoiseCase& n = GetParam();
    EXPECT_EQ(MP_grainNoise(n.x, n.y, n.seed, n.A), n.value);
}
INSTANTIATE_TEST_SUITE_P(Film, GrainNoise,
                         ::testing::Values(NoiseCase{2134756169, 4096, 0, 0, -1920}, NoiseCase{2134756169, 4096, 1, 0, -555},
                                           NoiseCase{2134756169, 4096, 0, 1, -963}, NoiseCase{2134756169, 4096, 5, 7, -3980},
                                           NoiseCase{0, 16384, 0, 0, -3638}, NoiseCase{0, 16384, 1, 0, 1823},
                                           NoiseCase{0, 16384, 2, 0, 7576}));

TEST(GrainSettings, AmplitudeAndBlurFromTheControls)
{
    EXPECT_EQ(MP_grainAmplitude(0.5f, 1000, 800), 4096);
    EXPECT_EQ(MP_grainAmplitude(0.5f, 4000, 3000), 16384);
    EXPECT_EQ(MP_grainAmplitude(1.0f, 3000, 4000), 32767);
    EXPECT_EQ(MP_grainAmplitude(0.0f, 6000, 4000), 1);
    float r;
    int passes;
    MP_grainBlur(0.1f, 1000, 800, &r, &passes);
    EXPECT_NEAR(r, 1.4f, 1e-5f);
    EXPECT_EQ(passes, 1);
    MP_grainBlur(1.0f, 1000, 800, &r, &passes);
    EXPECT_EQ(passes, 3);
    // Every value of a large field stays inside -A .. A - 1.
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 50; ++x) {
            const int v = MP_grainNoise(x * 97, y * 89, 12345, 32767);
            ASSERT_GE(v, -32767);
            ASSERT_LE(v, 32766);
        }
}

class FilmValues : public EngineTest {
protected:
    void TearDown() override
    {
        MP_UI_SetRandomSeed(2134756169);
        MP_SetAllocationLimit(16ull << 30);
        MP_geometryFreeBuffers();
        EngineTest::TearDown();
    }
};

TEST_F(FilmValues, AnotherSeedChangesTheGrainAndTheSameSeedRepeatsIt)
{
    const int w = 40, h = 30;
    MP_Params p = fixtures::neutralParams(w, h);
    setRows({0.5f, 0.1f}, 2, kMaskOne)(p);
    p.p[3][1] = 100;
    const Image src = fixtures::uniformRGB(w, h, 30000, 30000, 30000);
    const Image a = fxtest::run(MP_calcPixelAddGrain, w, h, src, p, false, 2).image;
    const Image b = fxtest::run(MP_calcPixelAddGrain, w, h, src, p, false, 8).image;
    EXPECT_TRUE(a == b);
    MP_UI_SetRandomSeed(77);
    const Image c = fxtest::run(MP_calcPixelAddGrain, w, h, src, p, false, 2).image;
    EXPECT_FALSE(a == c);
}

TEST_F(FilmValues, GrainWithoutItsFieldReportsMinusOneAndKeepsTheDestination)
{
    const int w = 64, h = 64;
    MP_Params p = fixtures::neutralParams(w, h);
    p.p[0][0] = 0.5f;
    p.p[3][1] = 100;
    Image src = fixtures::texturedRGB(w, h), dst(src.size(), 9);
    MP_SetAllocationLimit(1000);
    EXPECT_EQ(MP_UI_executeKernel("MP_calcPixelAddGrain", w, h, src.data(), dst.data(), 6, 6, &p, -1, 0, 0), -1);
    EXPECT_TRUE(dst == Image(src.size(), 9));
}

TEST_F(FilmValues, GrainReleasesTheSharedScratchBuffer)
{
    const int w = 16, h = 16;
    ASSERT_NE(MP_UpdateBuffer(4096), nullptr);
    MP_Params p = fixtures::neutralParams(w, h);
    p.p[3][1] = 100;
    Image src = fixtures::texturedRGB(w, h), dst(src.size());
    EXPECT_EQ(MP_UI_executeKernel("MP_calcPixelAddGrain", w, h, src.data(), dst.data(), 6, 6, &p, -1, 0, 0), 0);
    EXPECT_EQ(MP_buffer_size, 0u);
}

// ---- blend-back -----------------------------------------------------------------------------------

struct BlendBackCase {
    const char* name;
    float strength;
    Mask mask;
};
class BlendBack : public EngineTest,
                  public ::testing::WithParamInterface<std::tuple<BlendBackCase, fxtest::BlendCase>> {
protected:
    void TearDown() override
    {
        MP_geometryFreeBuffers();
        EngineTest::TearDown();
    }
};

TEST_P(BlendBack, MixesTheOriginalIntoTheProcessedPicture)
{
    const BlendBackCase& bc = std::get<0>(GetParam());
    const fxtest::BlendCase& b = std::get<1>(GetParam());
    const int w = 37, h = 29;
    MP_Params p = fixtures::neutralParams(w, h);
    p.p[0][0] = bc.strength;
    setSpline(p, 1, bc.mask);
    p.p[2][0] = b.mode;
    p.p[2][1] = b.opacity;
    if (b.geometry)
        addOpaqueGeometry(p, 3);
    const Image original = picture(w, h, 3), processed = picture(w, h, 11);

    // The plain reference: the processed picture takes the source's place.
    const auto mask = splineTable(p, 1);
    const float s = 2 * bc.strength - 1;
    auto mix = [&](const float c0[3], const float o[3], float L, float out[3]) {
        const float m = mask[std::min(65535, std::max(0, (int)(65535 * L)))];
        for (int c = 0; c < 3; ++c)
            out[c] = c0[c] * (1 - m) + (o[c] * s + c0[c] * (1 - s)) * m;
    };
    const Image expected = fxtest::reference(
        processed, w, h, p, 2, 3,
        [&](MP_float3 c, size_t i) {
            const float c0[3] = {c.x, c.y, c.z};
            const MP_float3 oc = fxtest::load(&original[i * 3]);
            const float o[3] = {oc.x, oc.y, oc.z};
            float r[3];
            mix(c0, o, lum(p, c), r);
            return MP_float3{r[0], r[1], r[2]};
        },
        [&](const uint16_t* in, uint16_t* out, size_t i) {
            const float c0[3] = {(float)in[0], (float)in[1], (float)in[2]};
            const float o[3] = {(float)original[i * 3], (float)original[i * 3 + 1], (float)original[i * 3 + 2]};
            float r[3];
            mix(c0, o, (p.lumr * c0[0] + p.lumg * c0[1] + p.lumb * c0[2]) * k, r);
            for (int c = 0; c < 3; ++c)
                out[c] = clamp16(r[c]);
        });
    for (int threads : {1, 2, 8}) {
        ThreadCountScope scope(threads);
        MP_Params q = p;
        Image src = original, dst = processed;
        EXPECT_EQ(MP_calcPixelOriginalBlend(w, h, src.data(), dst.data(), 6, 6, &q), 0);
        EXPECT_TRUE(dst == expected) << threads;
        EXPECT_TRUE(src == original);
    }
    if (!b.geometry && b.mode == 0 && b.opacity == 100) {
        MP_Params q = p;
        Image src = original, dst = processed;
        MP_calcPixelOriginalBlend(w, h, src.data(), dst.data(), 6, 6, &q);
        if (bc.strength == 0.5f) {
            EXPECT_TRUE(dst == processed);
        }
        if (bc.strength == 1.0f && bc.mask == kMaskOne) {
            EXPECT_TRUE(dst == original);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Film, BlendBack,
                         ::testing::Combine(::testing::Values(BlendBackCase{"neutral", 0.5f, kMaskOne},
                                                              BlendBackCase{"full", 1.0f, kMaskOne},
                                                              BlendBackCase{"inverse_curve", 0.1f, kMaskCurve},
                                                              BlendBackCase{"mask0", 0.9f, kMaskZero}),
                                            ::testing::ValuesIn(fxtest::blendCases())),
                         [](const auto& i) {
                             return std::string(std::get<0>(i.param).name) + "_" + std::get<1>(i.param).name;
                         });

}  // namespace
