// Vignette, centre light and the graduated brightness and colour against
// plain references under every blend setting, positions and lines at the
// corners and the centre, and their exact values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>

#include "../colour/ColourCases.h"
#include "core/MP_dispatch.h"
#include "effects/position/MP_position_drivers.h"

namespace {

using namespace colourtest;

struct Radial {
    float sx, sy;
};
// Blends between an ellipse that follows the frame (slider 1, both factors 1) and a circle in
// pixels (slider 0). On 64 by 48 with slider 0 the factors are 1.333 and 1, so 12 pixels across
// and 12 pixels down both count as 0.25.
Radial radial(const MP_Params& p, int w, int h, int aspectRow)
{
    const float a = p.p[aspectRow][0], s = (float)std::min(w, h);
    return {a + (1 - a) * (float)w / s, a + (1 - a) * (float)h / s};
}

// Builds the per-pixel formula once and wraps it for float and for 16-bit pixels. Both wrappers
// hold p by reference for the luminance weights, so the block must outlive the returned Reference.
Reference vignetteReference(const MP_Params& p, int w, int h)
{
    const float d = p.p[0][0] - 0.5f;
    // The sign tells brightening from darkening, and 0.5 is neutral. The range is -1.95 to 1.95,
    // so dz below never drops under 0.05. Slider 0.45 gives -0.195.
    const float vig = (d > 0 ? 1.0f : (d < 0 ? -1.0f : 0.0f)) * fabsf(d) * 3.9f;
    const float sharp = (1 + 5 * p.p[1][0]) * (1 + 5 * p.p[1][0]);
    // Held by shared pointer, so copies of the lambdas share one table of 65536 floats instead of
    // each copying it.
    auto table = std::make_shared<std::vector<float>>(65536);
    for (int i = 0; i < 65536; ++i)
        (*table)[i] = powf((float)i * k, 3 * sharp);
    const Radial r = radial(p, w, h, 2);
    const float cx = p.p[3][0], cy = p.p[3][1];
    const float col[3] = {p.p[4][2], p.p[4][3], p.p[4][4]};
    auto f = [=](size_t i, const float c[3], float L, float o[3]) {
        // Positions are column / w and row / h, so the last column lies just short of 1.
        const float dx = ((float)(i % w) / (float)w - cx) * r.sx, dy = ((float)(i / w) / (float)h - cy) * r.sy;
        const float dz = 2 - fabsf(vig);
        // dz over the length is the cosine of the angle away from the centre. It is 1 at the
        // centre, which reads the last entry, and shrinks outwards.
        const float alpha = (*table)[fxtest::low16(65535 * dz / sqrtf(dx * dx + dy * dy + dz * dz))];
        const float v = clamp01((alpha - 0.25f) * 2);
        // Zero at the neutral slider, which returns the pixel as it came. It passes 1 once vig is
        // beyond 0.5 either way: at 1.95 it is about 1.975, and the original then counts with a
        // negative weight.
        const float q = sqrtf(fabsf(2 * vig));
        // Darkening multiplies by alpha and brightening divides by it. Steep powers can underflow
        // to 0, and the floor keeps the quotient finite, so a black pixel gives 0 times a large
        // number and not 0 times infinity, which is NaN.
        const float g = vig > 0 ? 1 / std::max(alpha, FLT_MIN) : alpha;
        for (int ch = 0; ch < 3; ++ch)
            o[ch] = (1 - q) * c[ch] + (c[ch] * v + col[ch] * L * (1 - v)) * q * g;
    };
    return {[=, &p](MP_float3 c0, size_t i) {
                const float c[3] = {c0.x, c0.y, c0.z};
                float o[3];
                f(i, c, lum(p, c0), o);
                return MP_float3{o[0], o[1], o[2]};
            },
            [=, &p](const uint16_t* in, uint16_t* out, size_t i) {
                // The formula is linear in the colour and its luminance, so it can work on 16-bit
                // values without scaling them to 0..1 first.
                const float c[3] = {(float)in[0], (float)in[1], (float)in[2]};
                float o[3];
                f(i, c, p.lumr * c[0] + p.lumg * c[1] + p.lumb * c[2], o);
                for (int ch = 0; ch < 3; ++ch)
                    out[ch] = clamp16(o[ch]);
            }};
}

Reference centreReference(const MP_Params& p, int w, int h)
{
    // Both sliders are neutral at 0.5, giving 0. The border runs the other way: slider 0 gives +1
    // and slider 1 gives -1.
    const float center = 2 * p.p[0][0] - 1, border = (1 - p.p[1][0]) * 2 - 1;
    const Radial r = radial(p, w, h, 2);
    const float cx = p.p[3][0], cy = p.p[3][1];
    auto e = [=](size_t i) {
        const float dx = ((float)(i % w) / (float)w - cx) * r.sx, dy = ((float)(i / w) / (float)h - cy) * r.sy;
        // This is 1.5 minus twice the distance, so the inner branch covers distances under 0.5.
        // Both branches reach exponent 1 at 0.5 and join without a step. At the centre the
        // exponent is 1 - center, which is 0 for a full slider.
        const float d = 1 - (2 * sqrtf(dx * dx + dy * dy) - 0.5f);
        if (d > 0.5f)
            return 1 - clamp01(d - 0.5f) * center;
        const float t = clamp01(1 - (d + 0.5f));
        // Border slider 0.4 gives border 0.2, so from distance 1 outwards the exponent is 1.2
        // cubed, or 1.728. An exponent above 1 darkens.
        return (1 + t * border) * (1 + t * border) * (1 + t * border);
    };
    return {[e](MP_float3 c, size_t i) {
                const float x = e(i);
                return MP_float3{powf(c.x, x), powf(c.y, x), powf(c.z, x)};
            },
            [e](const uint16_t* in, uint16_t* out, size_t i) {
                const float x = e(i);
                for (int ch = 0; ch < 3; ++ch)
                    out[ch] = clamp16(65535 * powf((float)in[ch] * k, x));
            }};
}

// Squared distance from the line of row `row`.
std::function<float(size_t)> lineDistance(const MP_Params& p, int row, int w, int h)
{
    const float x1 = p.p[row][0], y1 = p.p[row][1], x2 = p.p[row][2], y2 = p.p[row][3];
    return [=](size_t i) {
        const float X = (float)(i % w) / (float)w, Y = (float)(i / w) / (float)h;
        const float ux = x2 - x1, uy = y2 - y1, l = ux * ux + uy * uy;
        const float io = l > 0 ? 1 / l : 1.0f / 0.001f;
        const float lam = (ux * X + uy * Y - (y1 * uy + x1 * ux)) * io;
        const float px = X - (ux * lam + x1), py = Y - (lam * uy + y1);
        return px * px + py * py;
    };
}

Reference tiltGammaReference(const MP_Params& p, int w, int h)
{
    float g = (1 - p.p[0][0]) * 1.8f + 0.1f;
    // Slider 0.5 gives about 1, which changes nothing. Darkening is made steeper by the cube:
    // slider 0 gives 1.9 and then about 6.86, while slider 1 stays at 0.1.
    if (g > 1)
        g = g * g * g;
    const float soft = 2 * p.p[1][0];
    auto dist = lineDistance(p, 2, w, h);
    // The distance comes in squared, so half the exponent gives distance to the power soft + 1.
    // The cap is needed because corners can lie further than 1 from the line.
    auto F = [=](size_t i) { return std::min(1.0f, powf(dist(i), (soft + 1) * 0.5f)); };
    return {[=](MP_float3 c, size_t i) {
                const float f = F(i);
                // The power is taken from the value cut to a whole 16-bit step, but the share of
                // the original uses the uncut x.
                auto ch = [&](float x) { return f * powf((float)(int)(65535 * x) * k, g) + x * (1 - f); };
                return MP_float3{ch(c.x), ch(c.y), ch(c.z)};
            },
            [=](const uint16_t* in, uint16_t* out, size_t i) {
                const float f = F(i);
                // Weights are in 1/16384 steps. With f = 0.25, in = 20000 and t = 30000, the
                // result is (12288 * 20000 + 4096 * 30000) >> 14 = 22500. The sum stays below
                // 2^31, and the shift rounds down.
                const int wgt = f >= 1 ? 16384 : (int)(f * 16384);
                for (int ch = 0; ch < 3; ++ch) {
                    const int t = (int)(powf((float)in[ch] * k, g) * 65535);
                    out[ch] = (uint16_t)(((16384 - wgt) * in[ch] + wgt * t) >> 14);
                }
            }};
}

Reference tiltColourReference(const MP_Params& p, int w, int h)
{
    const float size = 2 * p.p[0][0], blend = p.p[1][0];
    const float col[3] = {p.p[3][2], p.p[3][3], p.p[3][4]};
    auto dist = lineDistance(p, 2, w, h);
    // The colour is at full strength from distance 1 / (2 * size) on, which is 0.5 for slider 0.5.
    auto T = [=](size_t i) { return std::min(1.0f, 2 * size * sqrtf(dist(i))); };
    return {[=, &p](MP_float3 c, size_t i) {
                const float t = T(i), L = lum(p, c);
                const float u[3] = {c.x * (1 - t) + col[0] * L * t, c.y * (1 - t) + col[1] * L * t,
                                    c.z * (1 - t) + col[2] * L * t};
                // Pulls the tinted pixel back to its old luminance: fully at blend 1, not at all
                // at blend 0. The 0.001 keeps the divisor above zero on black, which stays black.
                const float kk = L / (p.lumr * u[0] + p.lumg * u[1] + p.lumb * u[2] + 0.001f) * blend + (1 - blend);
                return MP_float3{std::min(1.0f, u[0] * kk), std::min(1.0f, u[1] * kk), std::min(1.0f, u[2] * kk)};
            },
            [=, &p](const uint16_t* in, uint16_t* out, size_t i) {
                const float t = T(i);
                const float L = (p.lumr * in[0] + p.lumg * in[1] + p.lumb * in[2]) * k;
                float U[3];
                for (int ch = 0; ch < 3; ++ch)
                    U[ch] = (float)in[ch] * (1 - t) + col[ch] * 65535 * t * L;
                // U is on the 16-bit scale, so its luminance is brought to 0..1 before 0.001 is
                // added; L is on that scale already.
                const float P = (p.lumr * U[0] + p.lumg * U[1] + p.lumb * U[2]) * k + 0.001f;
                const float kk = 1 - blend + L / P * blend;
                for (int ch = 0; ch < 3; ++ch)
                    out[ch] = clamp16(U[ch] * kk);
            }};
}

// Row r of the list goes to row r of the block, starting at column 0, and columns not listed keep
// their value. A colour in columns 2 to 4 therefore needs two leading zeros. The lambda owns its
// copy of the rows.
auto setRows(std::vector<std::vector<float>> rows)
{
    return [rows](MP_Params& p) {
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t i = 0; i < rows[r].size(); ++i)
                p.p[r][i] = rows[r][i];
    };
}

std::vector<DriverCase> cases()
{
    std::vector<DriverCase> c;
    auto vig = [](const MP_Params& p, const Image&, int w, int h) { return vignetteReference(p, w, h); };
    const std::vector<float> white = {0, 0, 1, 1, 1}, tint = {0, 0, 0.9f, 0.6f, 0.3f};
    c.push_back({"vignette_default", MP_calcPixelVignette, 5, 6, setRows({{0.45f}, {0.1f}, {0.5f}, {0.5f, 0.5f}, white}), vig});
    // The strongest brightening, with the centre in the corner and a round shape.
    c.push_back({"vignette_bright_corner", MP_calcPixelVignette, 5, 6,
                 setRows({{1.0f}, {0.6f}, {0.0f}, {0.0f, 0.0f}, tint}), vig});
    c.push_back({"vignette_dark_motif", MP_calcPixelVignette, 5, 6, setRows({{0.0f}, {0.3f}, {1.0f}, {1.0f, 1.0f}, tint}), vig});
    c.push_back({"vignette_neutral", MP_calcPixelVignette, 5, 6, setRows({{0.5f}, {0.1f}, {0.5f}, {0.5f, 0.5f}, white}), vig});
    auto cen = [](const MP_Params& p, const Image&, int w, int h) { return centreReference(p, w, h); };
    c.push_back({"centre_default", MP_calcPixelCenterLight, 4, 5, setRows({{0.6f}, {0.4f}, {0.5f}, {0.5f, 0.5f}}), cen});
    c.push_back({"centre_white", MP_calcPixelCenterLight, 4, 5, setRows({{1.0f}, {0.0f}, {0.0f}, {0.5f, 0.5f}}), cen});
    c.push_back({"centre_corner", MP_calcPixelCenterLight, 4, 5, setRows({{0.2f}, {0.9f}, {1.0f}, {0.0f, 1.0f}}), cen});
    auto tg = [](const MP_Params& p, const Image&, int w, int h) { return tiltGammaReference(p, w, h); };
    c.push_back({"tiltgamma_default", MP_calcPixelTiltGamma, 3, 4, setRows({{0.25f}, {0.5f}, {0.1f, 1.0f, 0.9f, 1.0f}}), tg});
    c.push_back({"tiltgamma_diagonal", MP_calcPixelTiltGamma, 3, 4, setRows({{0.9f}, {0.0f}, {0.0f, 0.0f, 1.0f, 1.0f}}), tg});
    // Both ends are the same point, which takes the zero-length branch of lineDistance.
    c.push_back({"tiltgamma_point", MP_calcPixelTiltGamma, 3, 4, setRows({{0.0f}, {1.0f}, {0.5f, 0.5f, 0.5f, 0.5f}}), tg});
    auto tc = [](const MP_Params& p, const Image&, int w, int h) { return tiltColourReference(p, w, h); };
    c.push_back({"tiltcolour_default", MP_calcPixelTiltColor, 4, 5,
                 setRows({{0.5f}, {0.5f}, {0.1f, 0.4f, 0.9f, 0.6f}, {0, 0, 0.9f, 0.8f, 0.45f}}), tc});
    c.push_back({"tiltcolour_noblend", MP_calcPixelTiltColor, 4, 5,
                 setRows({{1.0f}, {0.0f}, {1.0f, 0.0f, 1.0f, 0.0f}, {0, 0, 0.2f, 0.5f, 1.0f}}), tc});
    c.push_back({"tiltcolour_point", MP_calcPixelTiltColor, 4, 5,
                 setRows({{0.3f}, {1.0f}, {0.5f, 0.5f, 0.5f, 0.5f}, {0, 0, 1.0f, 0.3f, 0.1f}}), tc});
    return c;
}

class PositionDrivers : public DriverTable {};
TEST_P(PositionDrivers, MatchThePlainReference) { check(); }

INSTANTIATE_TEST_SUITE_P(Position, PositionDrivers,
                         ::testing::Combine(::testing::ValuesIn(cases()), ::testing::ValuesIn(fxtest::blendCases())),
                         [](const auto& i) { return caseName(std::get<0>(i.param), std::get<1>(i.param)); });

// ---- exact values -----------------------------------------------------------------------------------

class PositionValues : public EngineTest {
protected:
    void TearDown() override
    {
        MP_geometryFreeBuffers();
        EngineTest::TearDown();
    }
    // The block is taken by value, so the blend settings written here do not reach the caller's
    // copy. Mode is fixed at 0, and the source is copied because the kernel is handed a writable
    // pointer.
    Image run(const char* name, const Image& src, int w, int h, MP_Params p, int blendRow, float opacity = 100)
    {
        p.p[blendRow][0] = 0;
        p.p[blendRow][1] = opacity;
        Image in = src, out(src.size(), 0);
        EXPECT_EQ(MP_UI_executeKernel(name, w, h, in.data(), out.data(), 6, 6, &p, -1, 0, 0), 0);
        return out;
    }
};

struct NeutralCase {
    const char* kernel;
    int blendRow;
    std::vector<std::vector<float>> rows;
};
// Takes run and TearDown from PositionValues and adds the parameter, so TEST_P can use both.
class NeutralSettings : public PositionValues, public ::testing::WithParamInterface<NeutralCase> {};
TEST_P(NeutralSettings, LeaveThePictureUnchanged)
{
    const int w = 31, h = 23;
    MP_Params p = fixtures::neutralParams(w, h);
    setRows(GetParam().rows)(p);
    const Image src = picture(w, h);
    const Image out = run(GetParam().kernel, src, w, h, p, GetParam().blendRow);
    // One step too low is allowed, for values cut to whole numbers; one step too high is not. The
    // sum is done in int, so 65535 does not wrap round to match 0.
    for (size_t i = 0; i < src.size(); ++i)
        ASSERT_TRUE(out[i] == src[i] || out[i] + 1 == src[i]) << i << ": " << out[i] << " vs " << src[i];
}
INSTANTIATE_TEST_SUITE_P(
    Position, NeutralSettings,
    ::testing::Values(NeutralCase{"MP_calcPixelVignette", 5, {{0.5f}, {0.1f}, {0.5f}, {0.5f, 0.5f}, {0, 0, 1, 1, 1}}},
                      NeutralCase{"MP_calcPixelTiltGamma", 3, {{0.5f}, {0.5f}, {0.1f, 1.0f, 0.9f, 1.0f}}},
                      NeutralCase{"MP_calcPixelCenterLight", 4, {{0.5f}, {0.5f}, {0.5f}, {0.5f, 0.5f}}}),
    [](const auto& i) { return std::string(i.param.kernel).substr(12); });

TEST_F(PositionValues, CentreLightAtFullCentreMakesTheCentreWhite)
{
    const int w = 21, h = 21;
    MP_Params p = fixtures::neutralParams(w, h);
    setRows({{1.0f}, {0.4f}, {0.5f}, {10.0f / 21.0f + 0.5f / 21.0f, 10.0f / 21.0f + 0.5f / 21.0f}})(p);
    // Replaces the centre set above. Positions are column / w, so 10/21 is exactly pixel 10 and
    // its distance is 0, which makes the exponent exactly 0.
    p.p[3][0] = p.p[3][1] = 10.0f / 21.0f;
    Image src(w * h * 3, 0);  // black: 0^0 = 1
    const Image out = run("MP_calcPixelCenterLight", src, w, h, p, 4);
    const size_t c = (size_t)(10 * w + 10) * 3;
    EXPECT_EQ(out[c], 65535);
    EXPECT_EQ(out[c + 1], 65535);
    EXPECT_EQ(out[c + 2], 65535);
    EXPECT_EQ(out[0], 0);  // a corner stays black
}

TEST_F(PositionValues, BrighteningVignetteKeepsBlackAndWhitensTheCorners)
{
    const int w = 64, h = 48;
    MP_Params p = fixtures::neutralParams(w, h);
    setRows({{1.0f}, {1.0f}, {0.5f}, {0.5f, 0.5f}, {0, 0, 1, 1, 1}})(p);
    Image src = fixtures::uniformRGB(w, h, 20000, 20000, 20000);
    src[0] = src[1] = src[2] = 0;  // a black corner
    // Opacity 99 mixes in a hundredth of the source: 0.99 * 65535 + 0.01 * 20000 is about 65080,
    // so the bound for that pass is 64000 and not full white.
    for (bool full : {false, true}) {
        const Image out = run("MP_calcPixelVignette", src, w, h, p, 5, full ? 99.0f : 100.0f);
        EXPECT_LE(out[0], full ? 1 : 0) << full;  // black stays black, no not-a-number
        // The top right pixel, since the top left one was made black.
        const size_t corner = (size_t)(w - 1) * 3;
        EXPECT_GE(out[corner], full ? 64000 : 65535) << full;
    }
}

}  // namespace
