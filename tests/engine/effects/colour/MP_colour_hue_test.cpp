// Hue, saturation and chroma drivers, palette and spectrum against plain
// references under every blend setting, with their exact values.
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

struct Hsv {
    float h, s, v;
};
Hsv toHsv(MP_float3 c)
{
    const float V = std::max(c.x, std::max(c.y, c.z));
    float d = V - std::min(c.x, std::min(c.y, c.z));
    if (d <= 0)
        d = 0.001f;
    if (V == 0)
        return {0, 0, 0};
    float h = c.x == V ? (c.y - c.z) / d : (c.y == V ? (c.z - c.x) / d + 2 : (c.x - c.y) / d + 4);
    h *= 60;
    if (h < 0)
        h += 360;
    return {h, d / V, V};
}
MP_float3 fromHsv(float H, float S, float V, MP_float3 in)
{
    const float h6 = H * 0.016666666f;
    const float i = floorf(h6), f = h6 - i;
    const float p = V * (1 - S), q = V * (1 - S * f), t = V * (1 - S * (1 - f));
    if (i == 0) return {V, t, p};
    if (i == 1) return {q, V, p};
    if (i == 2) return {p, V, t};
    if (i == 3) return {p, q, V};
    if (i == 4) return {t, p, V};
    if (i == 5) return {V, p, q};
    return in;
}
float satClamp(float s) { return s > 1 ? 1 : (s < 0.001f ? 0.001f : s); }
MP_float3 mixc(MP_float3 a, MP_float3 b, float m)
{
    return {a.x * (1 - m) + b.x * m, a.y * (1 - m) + b.y * m, a.z * (1 - m) + b.z * m};
}
Reference plain(std::function<MP_float3(MP_float3)> f)
{
    return {[f](MP_float3 c, size_t) { return f(c); },
            [f](const uint16_t* in, uint16_t* out, size_t) { storeClamped(out, f(fxtest::load(in))); }};
}

Reference hslReference(const MP_Params& p)
{
    auto mask = std::make_shared<std::vector<float>>(splineTable(p, 3));
    const float ho = p.p[0][0] - 0.5f, so = p.p[1][0] * 2 - 1, vo = p.p[2][0] * 2 - 1;
    return plain([=, &p](MP_float3 c) {
        const float m = (*mask)[fxtest::low16(65535 * lum(p, c))];
        const Hsv x = toHsv(c);
        float h = x.h + 360 * ho;
        if (h < 0)
            h += 360;
        if (h >= 360)
            h -= 360;
        return mixc(c, fromHsv(h, satClamp(x.s + so), clamp01(x.v + vo), c), m);
    });
}

Reference psychoReference(const MP_Params& p)
{
    auto mask = std::make_shared<std::vector<float>>(splineTable(p, 3));
    const float ho = p.p[0][0] - 0.5f, so = p.p[1][0] * 2 - 1, spread = p.p[2][0] * 10;
    return plain([=, &p](MP_float3 c) {
        const float L = lum(p, c);
        const float m = (*mask)[fxtest::low16(65535 * L)];
        const Hsv x = toHsv(c);
        float h = (L - 0.5f) * spread * 360 + 360 * ho + x.h;
        while (h < 0)
            h += 360;
        while (h >= 360)
            h -= 360;
        return mixc(c, fromHsv(h, satClamp(x.s + so), clamp01(x.v), c), m);
    });
}

int bandOf(float h)
{
    if ((h >= 330 && h < 360) || (h >= 0 && h < 30))
        return 0;
    for (int b = 1; b < 6; ++b)
        if (h >= 60 * b - 30 && h < 60 * b + 30)
            return b;
    return -1;
}
float distOf(float h, int b) { return b == 0 ? (h >= 330 ? fabsf(h - 360) : fabsf(h)) : fabsf(h - 60 * b); }

Reference hueShiftReference(const MP_Params& p)
{
    float sh[6];
    for (int i = 0; i < 6; ++i)
        sh[i] = p.p[i][0] * 360 - 180;
    auto one = [=](MP_float3 c, bool reduced, float& W, float n[3]) {
        auto pw = [](float x, float e) { return powf(x, e); };
        const MP_float3 sq{c.x * c.x, c.y * c.y, c.z * c.z};
        Hsv x = toHsv(sq);
        float w = 0, h = x.h;
        if (x.v == 0) {
            h = sh[0];
            w = 1;
            x.s = 0;
        } else {
            const int b = bandOf(x.h);
            if (b >= 0) {
                const float d = distOf(x.h, b);
                const float u = 1 - d * 0.033333335f;
                const int j = reduced ? (int)(65535 - 2184.5f * d) : (int)(65535 * u);
                const float uj = (float)j * k;
                if (b <= 1)
                    w = u;
                else if (b == 2)
                    w = pw(uj, 0.8f);
                else if (b == 4)
                    w = reduced ? sqrtf(uj) : sqrtf(u);
                else
                    w = pw(uj, 0.6f);
                h = x.h + sh[b];
            }
        }
        if (h < 0)
            h += 360;
        if (h >= 360)
            h -= 360;
        float s = x.s;
        int si;
        if (s > 1) {
            s = 1;
            si = 65535;
        } else if (s < 0.001f) {
            s = 0.001f;
            si = 65;
        } else {
            si = (int)(65535 * s);
        }
        W = w * powf((float)si * k, 0.1f);
        const MP_float3 ns = fromHsv(h, s, x.v, sq);
        n[0] = sqrtf((float)(int)(65535 * ns.x) * k);
        n[1] = sqrtf((float)(int)(65535 * ns.y) * k);
        n[2] = sqrtf((float)(int)(65535 * ns.z) * k);
    };
    return {[one](MP_float3 c, size_t) {
                float W, n[3];
                one(c, false, W, n);
                return MP_float3{c.x * (1 - W) + W * n[0], c.y * (1 - W) + W * n[1], c.z * (1 - W) + W * n[2]};
            },
            [one](const uint16_t* in, uint16_t* out, size_t) {
                const MP_float3 c = fxtest::load(in);
                float W, n[3];
                one(c, true, W, n);
                const float x[3] = {c.x, c.y, c.z};
                for (int i = 0; i < 3; ++i)
                    out[i] = clamp16((65535 - 65535 * W) * x[i] + 65535 * W * n[i]);
            }};
}

Reference hueExposeReference(const MP_Params& p)
{
    float ex[6];
    for (int i = 0; i < 6; ++i)
        ex[i] = p.p[i][0] * 2 - 1;
    return plain([=, &p](MP_float3 c) {
        Hsv x = toHsv(MP_float3{c.x * c.x, c.y * c.y, c.z * c.z});
        float u = 0, E = 0;
        if (x.v == 0) {
            u = 1;
            E = ex[0];
            x.s = 0;
        } else if (bandOf(x.h) >= 0) {
            u = 1 - distOf(x.h, bandOf(x.h)) * 0.0333333f;
            E = ex[bandOf(x.h)];
        }
        const float L = lum(p, c);
        const float G = (sqrtf(std::max(u, 0.0f)) * x.s * E + 1) * L / (L + 0.001f);
        return MP_float3{clamp01(c.x * G), clamp01(c.y * G), clamp01(c.z * G)};
    });
}

// Log-power curve with sum renormalisation.
MP_float3 curve(MP_float3 x, const std::vector<float>& t)
{
    const float tx = t[(int)(65535 * x.x)], ty = t[(int)(65535 * x.y)], tz = t[(int)(65535 * x.z)];
    const float den = tx + ty + tz;
    const float kk = den > 0 ? (x.x + x.y + x.z) / den : 1;
    return {std::min(1.0f, kk * tx), std::min(1.0f, kk * ty), std::min(1.0f, kk * tz)};
}
std::shared_ptr<std::vector<float>> logPower(float E, float scale)
{
    auto t = std::make_shared<std::vector<float>>(65536);
    for (int i = 0; i < 65536; ++i)
        (*t)[i] = powf(logf((float)i * k + 1), E) * scale;
    return t;
}

Reference chromaReference(const MP_Params& p)
{
    const int it = (int)(0.1f + 19 * p.p[1][0]) + 1;
    const float step = 0.1f * p.p[0][0];
    const float E = (step * 1.5f * (float)it / 20 + 0.5f - 0.375f) * 10;
    auto t = logPower(E, 1 / powf(logf(2), E));
    auto mask = std::make_shared<std::vector<float>>(splineTable(p, 2));
    return plain([=, &p](MP_float3 c) {
        const float L = lum(p, c), d = std::min(1.0f, 15 * L);
        float x[3] = {c.x, c.y, c.z};
        for (int n = 0; n < it; ++n) {
            float s[3], nn[3];
            for (int i = 0; i < 3; ++i)
                s[i] = x[i] * x[i] + 0.001f;
            const float lx = p.lumr * x[0] + p.lumg * x[1] + p.lumb * x[2];
            const float g = sqrtf(std::max(0.0f, 1 - lx) / (s[0] * s[0] + s[1] * s[1] + s[2] * s[2])) * step;
            for (int i = 0; i < 3; ++i)
                nn[i] = std::max(0.001f, x[i] - s[i] * g);
            const float rho = d * lx / (p.lumr * nn[0] + p.lumg * nn[1] + p.lumb * nn[2]);
            for (int i = 0; i < 3; ++i)
                x[i] = std::min(1.0f, x[i] * (1 - d) + nn[i] * rho);
        }
        return mixc(c, curve(MP_float3{x[0], x[1], x[2]}, *t), (*mask)[(int)(65535 * L)]);
    });
}

Reference paletteReference(const MP_Params& p, bool spectrum)
{
    const float refs[8][3] = {{1, 0.01f, 0.01f}, {1, 0.5f, 0.01f},  {1, 1, 0.01f}, {0.01f, 1, 0.01f},
                              {0.01f, 1, 1},     {0.01f, 0.01f, 1}, {1, 0.01f, 1}, {1, 0.05f, 0.5f}};
    const int ex[8] = {4, 12, 12, 3, 7, 2, 12, 12};
    std::array<MP_float3, 8> r;
    std::array<float, 8> wt;
    for (int i = 0; i < 8; ++i) {
        r[i] = MP_normalize(MP_float3{refs[i][0], refs[i][1], refs[i][2]});
        wt[i] = 2 * p.p[i][0] - 1;
    }
    return plain([=](MP_float3 c) {
        MP_float3 n{c.x + 0.001f, c.y + 0.001f, c.z + 0.001f};
        const float in = 1 / sqrtf(n.x * n.x + n.y * n.y + n.z * n.z);
        n = {n.x * in, n.y * in, n.z * in};
        float sadd = 0;
        for (int i = 0; i < 8; ++i) {
            const float s = 1 - 0.3333f * (fabsf(n.x - r[i].x) + fabsf(n.y - r[i].y) + fabsf(n.z - r[i].z));
            float pw = 1;
            for (int e = 0; e < ex[i]; ++e)
                pw *= s;
            sadd += wt[i] * pw;
        }
        const Hsv x = toHsv(c);
        const float s = satClamp(sqrtf(x.s) * sadd + x.s);
        float v = x.v;
        if (spectrum)
            v = std::min(1.0f, std::max(0.001f, x.v - 0.5f * sadd));
        return fromHsv(x.h, s, v, c);
    });
}

auto rows(std::vector<float> v, int maskRow = -1, Mask m = kMaskOne)
{
    return [=](MP_Params& p) {
        if (maskRow >= 0)
            setSpline(p, maskRow, m);
        for (size_t i = 0; i < v.size(); ++i)
            if ((int)i != maskRow)
                p.p[i][0] = v[i];
    };
}

std::vector<DriverCase> cases()
{
    std::vector<DriverCase> c;
    auto hsl = [](const MP_Params& p, const Image&, int, int) { return hslReference(p); };
    c.push_back({"hsl_neutral", MP_calcPixelHSL, 4, 5, rows({0.5f, 0.5f, 0.5f}, 3), hsl});
    c.push_back({"hsl_turned", MP_calcPixelHSL, 4, 5, rows({0.9f, 0.7f, 0.3f}, 3, kMaskCurve), hsl});
    c.push_back({"hsl_mask0", MP_calcPixelHSL, 4, 5, rows({0.1f, 0.2f, 0.9f}, 3, kMaskZero), hsl});
    auto psy = [](const MP_Params& p, const Image&, int, int) { return psychoReference(p); };
    c.push_back({"psycho_default", MP_calcPixelPsycho, 4, 5, rows({0.5f, 0.5f, 0.25f}, 3), psy});
    c.push_back({"psycho_curve", MP_calcPixelPsycho, 4, 5, rows({0.1f, 0.8f, 1.0f}, 3, kMaskCurve), psy});
    auto hs = [](const MP_Params& p, const Image&, int, int) { return hueShiftReference(p); };
    c.push_back({"hueshift_neutral", MP_calcPixelHueShift, 6, 7, rows({0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}), hs});
    c.push_back({"hueshift_mixed", MP_calcPixelHueShift, 6, 7, rows({0.833333f, 0.1f, 0.7f, 0.3f, 0.95f, 0.0f}), hs});
    auto he = [](const MP_Params& p, const Image&, int, int) { return hueExposeReference(p); };
    c.push_back({"hueexpose_neutral", MP_calcPixelHueExpose, 6, 7, rows({0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}), he});
    c.push_back({"hueexpose_mixed", MP_calcPixelHueExpose, 6, 7, rows({1.0f, 0.0f, 0.8f, 0.3f, 0.6f, 0.9f}), he});
    auto ch = [](const MP_Params& p, const Image&, int, int) { return chromaReference(p); };
    c.push_back({"chroma_default", MP_calcPixelBalanceChroma, 3, 4, rows({0.5f, 0.49f}, 2), ch});
    c.push_back({"chroma_one", MP_calcPixelBalanceChroma, 3, 4, rows({1.0f, 0.0f, 0.0f}, 2, kMaskCurve), ch});
    c.push_back({"chroma_twenty", MP_calcPixelBalanceChroma, 3, 4, rows({0.0f, 1.0f, 0.0f}, 2), ch});
    auto pal = [](const MP_Params& p, const Image&, int, int) { return paletteReference(p, false); };
    auto spe = [](const MP_Params& p, const Image&, int, int) { return paletteReference(p, true); };
    const std::vector<float> neutral(8, 0.5f), mixed = {1.0f, 0.2f, 0.8f, 0.0f, 0.7f, 0.4f, 0.9f, 0.1f};
    c.push_back({"palette_neutral", MP_calcPixelColorPalette, 8, 9, rows(neutral), pal});
    c.push_back({"palette_mixed", MP_calcPixelColorPalette, 8, 9, rows(mixed), pal});
    c.push_back({"spectrum_neutral", MP_calcPixelColorSpectrum, 8, 9, rows(neutral), spe});
    c.push_back({"spectrum_mixed", MP_calcPixelColorSpectrum, 8, 9, rows(mixed), spe});
    return c;
}

class HueDrivers : public DriverTable {};
TEST_P(HueDrivers, MatchThePlainReference) { check(); }

INSTANTIATE_TEST_SUITE_P(Colour, HueDrivers,
                         ::testing::Combine(::testing::ValuesIn(cases()), ::testing::ValuesIn(fxtest::blendCases())),
                         [](const auto& i) { return caseName(std::get<0>(i.param), std::get<1>(i.param)); });

// ---- colour intensity: the lifted pixel is the base of the whole tail -----------------------------

struct IntensityCase {
    const char* name;
    float strength;
    Mask mask;
};
class ColourIntensity : public EngineTest,
                        public ::testing::WithParamInterface<std::tuple<IntensityCase, fxtest::BlendCase>> {
protected:
    void TearDown() override
    {
        MP_geometryFreeBuffers();
        EngineTest::TearDown();
    }
};

TEST_P(ColourIntensity, MatchesThePlainReference)
{
    const IntensityCase& ic = std::get<0>(GetParam());
    const fxtest::BlendCase& b = std::get<1>(GetParam());
    const int w = 37, h = 29;
    MP_Params p = fixtures::neutralParams(w, h);
    p.p[0][0] = ic.strength;
    setSpline(p, 1, ic.mask);
    p.p[2][0] = b.mode;
    p.p[2][1] = b.opacity;
    if (b.geometry)
        addOpaqueGeometry(p, 3);
    const Image src = picture(w, h);
    const fxtest::RunResult r = fxtest::runEverywhere(MP_calcPixelColorIntensity, w, h, src, p);
    EXPECT_EQ(r.result, 0);

    float s = ic.strength;
    if (s < 0.5f)
        s *= 0.25f;
    const float E = s >= 0.5f ? (s - 0.375f) * 10 : s * 10;
    const auto t = logPower(E, (float)(1.0 / pow(log(2.0), (double)E)));
    const auto mask = splineTable(p, 1);
    MP_Params q = p;
    ASSERT_EQ(MP_calcPrepareGeometry(w, h, 3, &q), 0);
    const int mode = (int)q.p[2][0];
    const float op = q.p[2][1] * 0.01f;
    const bool full = mode > 0 || op < 1 || q.geometry_needed;
    Image expected(src.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = (size_t)y * w + x;
            const MP_float3 c = fxtest::load(&src[i * 3]);
            const MP_float3 l{c.x * 0.999f + 0.001f, c.y * 0.999f + 0.001f, c.z * 0.999f + 0.001f};
            const MP_float3 e = mixc(l, curve(l, *t), mask[(int)(65535 * lum(p, l))]);
            if (!full) {
                fxtest::store3(&expected[i * 3], e);
                continue;
            }
            const float a = q.geometry_needed ? MP_calcGeometryMethodOpacity(x, y, w, h, 3, &q) : 1.0f;
            fxtest::store3(&expected[i * 3],
                           a > 0 ? MP_calcGeometryMethodBlend(l, MP_calcLayerMethodOpacity(mode, l, e, op), a) : l);
        }
    EXPECT_TRUE(r.image == expected);
    if (ic.mask == kMaskZero && !full) {
        for (size_t i = 0; i < src.size(); ++i) {
            ASSERT_NEAR(r.image[i], (int)(0.999f * (float)src[i] + 65.535f), 1) << i;  // the lift in units of 1
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Colour, ColourIntensity,
                         ::testing::Combine(::testing::Values(IntensityCase{"default", 0.5625f, kMaskOne},
                                                              IntensityCase{"zero", 0.0f, kMaskOne},
                                                              IntensityCase{"low_curve", 0.3f, kMaskCurve},
                                                              IntensityCase{"high_mask0", 1.0f, kMaskZero}),
                                            ::testing::ValuesIn(fxtest::blendCases())),
                         [](const auto& i) {
                             return std::string(std::get<0>(i.param).name) + "_" + std::get<1>(i.param).name;
                         });

// ---- exact values -----------------------------------------------------------------------------------

class HueValues : public EngineTest {
protected:
    void TearDown() override
    {
        MP_SetAllocationLimit(16ull << 30);
        MP_UI_SetIsCalculatingCancelRequest(0);
        C_SetMessageHandler(nullptr);
        MP_geometryFreeBuffers();
        EngineTest::TearDown();
    }
    Image run(const char* name, const Image& src, int w, int h, MP_Params p, int blendRow)
    {
        p.p[blendRow][0] = 0;
        p.p[blendRow][1] = 100;
        Image in = src, out(src.size(), 0);
        EXPECT_EQ(MP_UI_executeKernel(name, w, h, in.data(), out.data(), 6, 6, &p, -1, 0, 0), 0);
        return out;
    }
};

TEST_F(HueValues, HsvHalfTurnMakesRedCyanAndNeutralGreyLosesATenthOfAPercent)
{
    MP_Params p = fixtures::neutralParams(2, 1);
    setSpline(p, 3, kMaskOne);
    p.p[0][0] = 1.0f;
    p.p[1][0] = p.p[2][0] = 0.5f;
    const Image cyan = run("MP_calcPixelHSL", {65535, 0, 0, 65535, 0, 0}, 2, 1, p, 4);
    EXPECT_EQ(cyan[0], 0);
    EXPECT_GE(cyan[1], 65534);
    EXPECT_GE(cyan[2], 65534);
    p.p[0][0] = 0.5f;
    for (const char* kernel : {"MP_calcPixelHSL", "MP_calcPixelPsycho"}) {
        if (std::string(kernel) == "MP_calcPixelPsycho")
            p.p[2][0] = 0.0f;  // no spread: hue and saturation neutral
        // Grey has its spread floored at 0.001, so its saturation is 0.001 / V
        // and green and blue come back 0.001 of full scale lower: white gives
        // (1, 0.999, 0.999).
        const Image grey = run(kernel, {40000, 40000, 40000, 65535, 65535, 65535}, 2, 1, p, 4);
        const float V = 40000 * k;
        EXPECT_EQ(grey[0], (uint16_t)(int)(65535 * V)) << kernel;
        EXPECT_NEAR(grey[1] * k, V - 0.001f, 2e-5f) << kernel;
        EXPECT_NEAR(grey[2] * k, V - 0.001f, 2e-5f) << kernel;
        EXPECT_EQ(grey[3], 65535) << kernel;
        EXPECT_NEAR(grey[4] * k, 0.999f, 2e-5f) << kernel;
        EXPECT_NEAR(grey[5] * k, 0.999f, 2e-5f) << kernel;
    }
}

TEST_F(HueValues, HueShiftTurnsRedIntoGreenAndKeepsBandEdges)
{
    MP_Params p = fixtures::neutralParams(3, 1);
    for (int i = 0; i < 6; ++i)
        p.p[i][0] = 0.5f;
    p.p[0][0] = 0.833333f;
    // red; a hue of exactly 30 degrees in the squared colour (r = 1, g² = 0.5);
    // grey.
    const uint16_t g30 = (uint16_t)std::lround(std::sqrt(0.5) * 65535.0);
    const Image src = {65535, 0, 0, 65535, g30, 0, 30000, 30000, 30000};
    const Image out = run("MP_calcPixelHueShift", src, 3, 1, p, 6);
    EXPECT_LE(out[0], 2);
    EXPECT_GE(out[1], 65530);
    EXPECT_LE(out[2], 2);
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(out[6 + c], 30000, 0.001 * 65535) << c;
    p.p[0][0] = 0.5f;
    p.p[1][0] = 0.9f;  // only yellow moved: red stays red
    const Image red = run("MP_calcPixelHueShift", {65535, 0, 0}, 1, 1, p, 6);
    EXPECT_GE(red[0], 65534);
    EXPECT_EQ(red[1], 0);
    EXPECT_EQ(red[2], 0);
    // A pixel whose squared colour has the hue 30 degrees exactly (the edge of
    // red and yellow) has weight 0 and keeps its colour, whatever the red and
    // yellow bands turn.
    uint16_t edgeR = 0, edgeG = 0;
    for (int r = 65535; r > 20000 && !edgeG; --r)
        for (int g = (int)(r * 0.7071) - 2; g <= (int)(r * 0.7071) + 2; ++g) {
            const float r2 = (r * k) * (r * k), g2 = (g * k) * (g * k);
            if ((g2 - 0.0f) / (r2 - 0.0f) * 60.0f == 30.0f) {
                edgeR = (uint16_t)r;
                edgeG = (uint16_t)g;
                break;
            }
        }
    ASSERT_NE(edgeG, 0);
    p.p[0][0] = 1.0f;
    p.p[1][0] = 0.0f;
    const Image edge = run("MP_calcPixelHueShift", {edgeR, edgeG, 0}, 1, 1, p, 6);
    EXPECT_NEAR(edge[0], edgeR, 1);
    EXPECT_NEAR(edge[1], edgeG, 1);
    EXPECT_EQ(edge[2], 0);
}

TEST_F(HueValues, ChromaBalanceIterationsFromTheSlider)
{
    EXPECT_EQ(MP_balanceChromaIterations(0.0f), 1);
    EXPECT_EQ(MP_balanceChromaIterations(0.49f), 10);
    EXPECT_EQ(MP_balanceChromaIterations(1.0f), 20);
    EXPECT_FLOAT_EQ(MP_colorIntensityExponent(0.5625f), 1.875f);
    EXPECT_FLOAT_EQ(MP_colorIntensityExponent(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(MP_colorIntensityExponent(0.5f), 1.25f);
}

TEST_F(HueValues, ChromaBalanceWithWeightsAboveOneStaysFinite)
{
    MP_Params p = fixtures::neutralParams(2, 1);
    p.lumr = p.lumg = p.lumb = 0.6f;
    p.p[0][0] = 1.0f;
    p.p[1][0] = 1.0f;
    setSpline(p, 2, kMaskOne);
    const Image out = run("MP_calcPixelBalanceChroma", {65535, 60000, 50000, 65535, 65535, 65535}, 2, 1, p, 3);
    // A root of a negative number would spread not-a-number into the curve:
    // the result would be 0 in every channel.
    EXPECT_GT(out[0], 30000);
    EXPECT_GT(out[3], 30000);
}

TEST_F(HueValues, ChromaBalanceWithoutItsScratchReportsMinusOne)
{
    const int w = 64, h = 64;
    MP_Params p = fixtures::neutralParams(w, h);
    p.p[3][1] = 100;
    Image src = fixtures::texturedRGB(w, h), dst(src.size(), 7);
    MP_ClearBuffer();
    MP_SetAllocationLimit(1000);
    EXPECT_EQ(MP_UI_executeKernel("MP_calcPixelBalanceChroma", w, h, src.data(), dst.data(), 6, 6, &p, -1, 0, 0), -1);
    EXPECT_TRUE(dst == Image(src.size(), 7));
}

TEST_F(HueValues, PsychedelicWithoutItsScratchReportsMinusOneAndKeepsTheDestination)
{
    const int w = 64, h = 64;
    MP_Params p = fixtures::neutralParams(w, h);
    p.p[4][1] = 100;
    Image src = fixtures::texturedRGB(w, h), dst(src.size(), 7);
    MP_ClearBuffer();
    MP_SetAllocationLimit(1000);
    EXPECT_EQ(MP_UI_executeKernel("MP_calcPixelPsycho", w, h, src.data(), dst.data(), 6, 6, &p, -1, 0, 0), -1);
    EXPECT_TRUE(dst == Image(src.size(), 7));
}

void cancelOnMessage(int, float) { MP_UI_SetIsCalculatingCancelRequest(1); }

TEST_F(HueValues, PsychedelicAfterACancelDoesNotCopyItsScratchPicture)
{
    const int w = 8, h = 640;
    ThreadCountScope one(1);
    MP_Params p = fixtures::neutralParams(w, h);
    setSpline(p, 3, kMaskOne);
    p.p[0][0] = 0.9f;
    p.p[1][0] = 0.5f;
    p.p[2][0] = 0.25f;
    p.p[4][1] = 100;
    Image src = fixtures::texturedRGB(w, h), dst(src.size(), 7);
    C_SetMessageHandler(cancelOnMessage);
    EXPECT_EQ(MP_UI_executeKernel("MP_calcPixelPsycho", w, h, src.data(), dst.data(), 6, 6, &p, 1, 0, 1), 0);
    EXPECT_TRUE(dst == Image(src.size(), 7));
}

TEST_F(HueValues, PaletteNeutralKeepsColoursAndLowersGreyGreenAndBlue)
{
    MP_Params p = fixtures::neutralParams(3, 1);
    for (int i = 0; i < 8; ++i)
        p.p[i][0] = 0.5f;
    const Image src = {65535, 0, 0, 40000, 40000, 40000, 0, 0, 0};
    const Image out = run("MP_calcPixelColorPalette", src, 3, 1, p, 8);
    EXPECT_EQ(out[0], 65535);
    EXPECT_EQ(out[1], 0);
    EXPECT_EQ(out[3], 40000);
    EXPECT_NEAR(out[4], 40000 - 65, 1);
    EXPECT_NEAR(out[5], 40000 - 65, 1);
    EXPECT_EQ(out[6] + out[7] + out[8], 0);
    const Image spectrum = run("MP_calcPixelColorSpectrum", src, 3, 1, p, 8);
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(spectrum[6 + c], 65) << "black becomes 0.001";
    p.p[0][0] = 1.0f;  // red weight 1
    const Image red = run("MP_calcPixelColorSpectrum", {65535, 0, 0}, 1, 1, p, 8);
    EXPECT_NEAR(red[0] * k, 0.51f, 0.02f);
    EXPECT_EQ(red[1], red[2]);
}

}  // namespace
