// Manual white balance, colour temperature, time of day and local white
// balance against plain references: every blend setting, 1/2/8 bands, apart
// and in place, panorama on and off, radius from the smallest to wider than
// the picture; the exact values of the neutral settings; allocation failure.
#include <gtest/gtest.h>

#include <cmath>

#include "EffectFixture.h"
#include "NeighbourReference.h"
#include "blocks/MP_calc_pickers.h"
#include "blocks/MP_calc_stats.h"
#include "core/MP_calccl.h"
#include "core/MP_catalogue.h"
#include "effects/colour/MP_colour_drivers.h"
#include "core/MP_widerows.h"
#include "effects/colour/MP_colour_cast.h"

namespace {

using fxtest::Image;
// Scales a 16-bit channel value to the unit range for the float sides of the references, and turns
// a table index into the position on a spline or power curve.
constexpr float k = fxtest::kUnit;

class ColourTest : public EngineTest {
protected:
    // These settings are global and would outlive a test: the cancel test leaves its request
    // raised and the allocation test leaves a limit of 100 bytes. They are put back even after a
    // failed assertion, since gtest still runs TearDown, and the base class is torn down last.
    void TearDown() override
    {
        MP_SetAllocationLimit(16ull << 30);
        MP_UI_SetPanoramaMode(0);
        MP_UI_SetAdaptiveLumPerPixelMode(0);
        MP_UI_SetIsCalculatingCancelRequest(0);
        MP_geometryFreeBuffers();
        EngineTest::TearDown();
    }
};

// Slot 0 of the blend row is the mode and slot 1 the opacity. The rows differ by driver: white
// balance blends in row 1 with geometry in row 2, the other three in rows 2 and 3. The same pair
// must be given to fxtest::reference.
void applyBlend(MP_Params& p, const fxtest::BlendCase& b, int blendRow, int geometryRow)
{
    p.p[blendRow][0] = b.mode;
    p.p[blendRow][1] = b.opacity;
    if (b.geometry)
        fxtest::addGeometry(p, geometryRow);
}

// Each mask is six spline knots stored as x, y pairs, with x running from 0 to 1 in steps of 0.2.
// This one has every y at 1, so the effect applies at full weight at every luminance.
const float kMaskOne[12] = {0, 1, 0.2f, 1, 0.4f, 1, 0.6f, 1, 0.8f, 1, 1, 1};
const float kMaskZero[12] = {0, 0, 0.2f, 0, 0.4f, 0, 0.6f, 0, 0.8f, 0, 1, 0};
// Rises to 1 at 0.6 and falls again to 0.2, so a mask looked up with the wrong luminance shows in
// the result.
const float kMaskCurve[12] = {0, 0, 0.2f, 0.1f, 0.4f, 0.7f, 0.6f, 1, 0.8f, 0.4f, 1, 0.2f};

// ---- manual white balance ---------------------------------------------------------------------

struct WhiteCase {
    const char* name;
    // The colour of the light per channel; a channel that is weak here gets the larger gain.
    float r, g, b;
};
const WhiteCase kWhites[] = {{"neutral", 1, 1, 1}, {"bluish", 0.8f, 0.9f, 1.0f}, {"warm", 1.0f, 0.5f, 0.3f}};

// Deriving from ColourTest gives every parameter pair its own TearDown, so no global setting leaks
// into the next pair.
class Whitebalance : public ColourTest,
                     public ::testing::WithParamInterface<std::tuple<WhiteCase, fxtest::BlendCase>> {};

TEST_P(Whitebalance, MatchesThePlainReference)
{
    const WhiteCase& c = std::get<0>(GetParam());
    const fxtest::BlendCase& b = std::get<1>(GetParam());
    const int w = 31, h = 23;
    MP_Params p = fixtures::neutralParams(w, h);
    p.p[0][2] = c.r;
    p.p[0][3] = c.g;
    p.p[0][4] = c.b;
    applyBlend(p, b, 1, 2);
    const Image src = fixtures::texturedRGB(w, h, 3);
    const fxtest::RunResult r = fxtest::runEverywhere(MP_calcPixelWhitebalance, w, h, src, p);
    EXPECT_EQ(r.result, 0);
    const float wc[3] = {c.r, c.g, c.b};
    // The full and reduced passes take the mean differently, dividing by 3 or multiplying by
    // 0.33333. The gain of a channel is the square of this value minus the channel. For "warm" the
    // mean is 0.6 and vf is 1.6, giving gains of about 0.36, 1.21 and 1.69. Using one form for
    // both would break the exact comparison.
    const float vf = 1.0f + (c.r + c.g + c.b) / 3.0f, vr = 1.0f + (c.r + c.g + c.b) * 0.33333f;
    const Image expected = fxtest::reference(
        src, w, h, p, 1, 2,
        [&](MP_float3 c0, size_t) {
            // Left unclamped, so a gain above 1 may push the colour past 1 before
            // fxtest::reference blends it.
            return MP_float3{c0.x * ((vf - wc[0]) * (vf - wc[0])), c0.y * ((vf - wc[1]) * (vf - wc[1])),
                             c0.z * ((vf - wc[2]) * (vf - wc[2]))};
        },
        [&](const uint16_t* in, uint16_t* out, size_t) {
            for (int ch = 0; ch < 3; ++ch) {
                const float x = fxtest::unit(in[ch]) * ((vr - wc[ch]) * (vr - wc[ch]));
                // The reduced pass has to saturate by itself: a bright blue at the "warm" gain of
                // 1.69 lies above 1 and must become 65535 before it reaches the 16-bit store.
                out[ch] = x > 1.0f ? 65535 : (x < 0.0f ? 0 : fxtest::store(x));
            }
        });
    // Compared value for value with no tolerance, so the reference has to follow the driver's
    // constants, order of operations and truncations, not just its formula.
    EXPECT_TRUE(r.image == expected);
}

INSTANTIATE_TEST_SUITE_P(Colour, Whitebalance,
                         ::testing::Combine(::testing::ValuesIn(kWhites), ::testing::ValuesIn(fxtest::blendCases())),
                         [](const auto& i) {
                             // gtest accepts only letters, digits and underscores in these names
                             // and wants each one unique within the suite, which the case and
                             // blend names must respect.
                             return std::string(std::get<0>(i.param).name) + "_" + std::get<1>(i.param).name;
                         });

TEST_F(ColourTest, WhitebalanceNeutralReducedScalesSlightlyDown)
{
    MP_Params p = fixtures::neutralParams(2, 1);
    p.p[0][2] = p.p[0][3] = p.p[0][4] = 1.0f;
    // Full opacity with the neutral block's mode and no geometry.
    p.p[1][1] = 100.0f;
    Image src = {65535, 65535, 65535, 32768, 32768, 32768};
    Image dst(6);
    ASSERT_EQ(MP_calcPixelWhitebalance(2, 1, src.data(), dst.data(), 6, 6, &p), 0);
    // With all channels at 1 the reduced mean gives 1.99999, so the gain is 0.99998 instead of 1.
    // 65535 becomes 65533.69 and 32768 becomes 32767.34, and both are truncated. The loss is part
    // of the expected result.
    EXPECT_EQ(dst, (Image{65533, 65533, 65533, 32767, 32767, 32767}));
}

// ---- colour temperature and time of day --------------------------------------------------------

struct CastCase {
    const char* name;
    // Shared by two drivers: the colour temperature reads it as a position between 1000 and 16500
    // kelvin, the time of day as a fraction of 24 hours.
    float slider;
    // Points at one of the static arrays of 12 floats above and owns nothing.
    const float* mask;
};
// As temperatures these sliders give about 6485, 14950, 1775 and 16500 kelvin; as times of day the
// first is about hour 8.5 and the last is just short of 24.
const CastCase kCasts[] = {{"default", 0.353851852f, kMaskOne},
                           {"cold_curve", 0.9f, kMaskCurve},
                           {"warm_zero", 0.05f, kMaskZero},
                           {"top", 1.0f, kMaskOne}};

// Tabulates the mask for every 16-bit luminance as a weight from 0 to 32767. A spline can
// overshoot its knots, so the value is clamped before it is scaled and truncated; 0.5 becomes
// 16383.
std::vector<int32_t> maskTable(const float* m)
{
    std::vector<int32_t> t(65536);
    for (int i = 0; i < 65536; ++i) {
        float v = MP_cubicSpline(1, (float)i * k, m[0], m[2], m[4], m[6], m[8], m[10], m[1], m[3], m[5], m[7], m[9],
                                 m[11]);
        v = std::min(1.0f, std::max(0.0f, v));
        t[i] = (int32_t)(32767.0f * v);
    }
    return t;
}

// The integer pixel of the colour temperature (curve and light tables empty)
// or of the time of day.
struct CastReference {
    // Fixed point with 14 fraction bits: 16384 stands for a factor or weight of 1.
    int32_t f[3], wr, wg, wb;
    std::vector<int32_t> mask;
    // Both tables are borrowed and may be null, which leaves that step out. When set, they need
    // 65536 entries and must outlive every call of pixel().
    const std::vector<float>* curve = nullptr;
    const std::vector<int32_t>* light = nullptr;
    // Applies the optional curve, finds the mask weight from the luminance after the curve,
    // multiplies by the cast factors, applies the optional light table, and mixes the result with
    // the curved channel, not with the raw input.
    void pixel(const uint16_t* in, int32_t out[3]) const
    {
        int32_t c1[3];
        for (int c = 0; c < 3; ++c)
            c1[c] = curve ? (int32_t)(*curve)[in[c]] : in[c];
        int32_t lum = (wr * c1[0] + wg * c1[1] + wb * c1[2]) >> 14;
        // Keeps the index inside the 65536 entries of the mask.
        lum = std::min(65535, std::max(0, lum));
        // P and U add up to 32767, so the mix below stays within int32: 65535 * 32767 is
        // 2147385345, just under the limit.
        const int32_t P = mask[lum], U = 32767 - P;
        for (int c = 0; c < 3; ++c) {
            // The clamp comes before the table lookup because a factor above 16384 can lift a
            // bright channel past 65535, the last index of the light table.
            const int32_t t = std::min(65535, std::max(0, (f[c] * c1[c]) >> 14));
            // The weights add up to 32767 but the shift divides by 32768, so even an unchanged
            // white of 65535 comes out as 65533.
            out[c] = ((light ? (*light)[t] : t) * P + U * c1[c]) >> 15;
        }
    }
};

// Turns the colour of a light into gains that work against it: each factor is 1 plus the mean of
// the channels minus the channel. A light of 1, 0.5, 0 has base 24576 and factors 8192, 16384 and
// 24576.
CastReference castReference(const MP_Params& p, float kelvin, const float* mask)
{
    CastReference r;
    float cr, cg, cb;
    MP_UI_GetRGBFromTemperatur(&cr, &cg, &cb, kelvin);
    // The mean is computed in double and truncated before the 16384 is added. Another precision or
    // order could move a factor by one unit and fail the exact comparison.
    const int32_t base = (int32_t)(16384.0 * (double)(cr + cg + cb) / 3.0) + 16384;
    r.f[0] = base - (int32_t)(16384.0f * cr);
    r.f[1] = base - (int32_t)(16384.0f * cg);
    r.f[2] = base - (int32_t)(16384.0f * cb);
    r.wr = (int32_t)(16384.0f * p.lumr);
    r.wg = (int32_t)(16384.0f * p.lumg);
    r.wb = (int32_t)(16384.0f * p.lumb);
    r.mask = maskTable(mask);
    return r;
}

// Both passes use the same integer pixel. The full one rereads the 16-bit source by index and
// ignores the float colour it is handed, then scales the integers back to unit floats for the
// blend.
Image castExpected(const Image& src, int w, int h, const MP_Params& p, const CastReference& ref)
{
    return fxtest::reference(
        src, w, h, p, 2, 3,
        [&](MP_float3, size_t i) {
            int32_t o[3];
            ref.pixel(&src[i * 3], o);
            return MP_float3{(float)o[0] * k, (float)o[1] * k, (float)o[2] * k};
        },
        [&](const uint16_t* in, uint16_t* out, size_t) {
            int32_t o[3];
            ref.pixel(in, o);
            for (int c = 0; c < 3; ++c)
                out[c] = (uint16_t)o[c];
        });
}

class ColorTemperature : public ColourTest,
                         public ::testing::WithParamInterface<std::tuple<CastCase, fxtest::BlendCase>> {};

TEST_P(ColorTemperature, MatchesThePlainReference)
{
    const CastCase& c = std::get<0>(GetParam());
    const fxtest::BlendCase& b = std::get<1>(GetParam());
    const int w = 29, h = 19;
    MP_Params p = fixtures::neutralParams(w, h);
    p.p[0][0] = c.slider;
    std::copy(c.mask, c.mask + 12, p.p[1]);
    applyBlend(p, b, 2, 3);
    const Image src = fixtures::texturedRGB(w, h, 7);
    const fxtest::RunResult r = fxtest::runEverywhere(MP_calcPixelColorTemperature, w, h, src, p);
    EXPECT_EQ(r.result, 0);
    // The slider is mapped to kelvin here by a formula of its own, so the driver's mapping is
    // tested along with its pixels.
    const CastReference ref = castReference(p, 1000.0f + 15500.0f * c.slider, c.mask);
    EXPECT_TRUE(r.image == castExpected(src, w, h, p, ref));
}

INSTANTIATE_TEST_SUITE_P(Colour, ColorTemperature,
                         ::testing::Combine(::testing::ValuesIn(kCasts), ::testing::ValuesIn(fxtest::blendCases())),
                         [](const auto& i) {
                             return std::string(std::get<0>(i.param).name) + "_" + std::get<1>(i.param).name;
                         });

// The reduced pass with and without the AVX2 rows, on a picture whose bands
// end inside an eight-pixel group.
TEST_F(ColourTest, ColorTemperatureRowsWithAndWithoutAvx2MatchThePlainReference)
{
    // 37 is four groups of eight and five pixels more, so a whole row also leaves a remainder.
    const int w = 37, h = 13;
    const Image src = fixtures::texturedRGB(w, h, 5);
    for (const CastCase& c : kCasts)
        for (bool wide : {true, false}) {
            MP_Params p = fixtures::neutralParams(w, h);
            p.p[0][0] = c.slider;
            std::copy(c.mask, c.mask + 12, p.p[1]);
            p.p[2][1] = 100.0f;
            const bool was = MP_AllowWideRows(wide);
            const fxtest::RunResult r = fxtest::runEverywhere(MP_calcPixelColorTemperature, w, h, src, p);
            // Restored before the assertion, because a failing ASSERT leaves the test at once and
            // would keep the forced setting for later tests.
            MP_AllowWideRows(was);
            ASSERT_EQ(r.result, 0);
            const CastReference ref = castReference(p, 1000.0f + 15500.0f * c.slider, c.mask);
            EXPECT_TRUE(r.image == castExpected(src, w, h, p, ref)) << c.name << (wide ? " wide" : " plain");
        }
}

// With a zero mask P is 0 and U is 32767, so the temperature has no influence, yet the mix still
// costs a little: 30000 becomes 29999.
TEST_F(ColourTest, ColorTemperatureMaskZeroKeepsFifteenBitsOfTheSource)
{
    const int w = 9, h = 5;
    MP_Params p = fixtures::neutralParams(w, h);
    p.p[0][0] = 0.2f;
    std::copy(kMaskZero, kMaskZero + 12, p.p[1]);
    p.p[2][1] = 100.0f;
    const Image src = fixtures::texturedRGB(w, h, 2);
    Image dst(src.size());
    Image in = src;
    ASSERT_EQ(MP_calcPixelColorTemperature(w, h, in.data(), dst.data(), 6, 6, &p), 0);
    for (size_t i = 0; i < src.size(); ++i)
        ASSERT_EQ(dst[i], (uint16_t)((32767 * (int32_t)src[i]) >> 15)) << i;
    EXPECT_FLOAT_EQ(MP_colorTemperatureKelvin(1.0f), 16500.0f);
    EXPECT_FLOAT_EQ(MP_colorTemperatureKelvin(0.0f), 1000.0f);
}

class Daytime : public ColourTest,
                public ::testing::WithParamInterface<std::tuple<CastCase, fxtest::BlendCase>> {};

TEST_P(Daytime, MatchesThePlainReference)
{
    // Entry g is the value at hour g, as a share of the 15500 kelvin above 1000. There are 25
    // entries for 24 hours so that hour 23 has a successor to interpolate to.
    static const float share[25] = {0.25f, 0.25f, 0.26f, 0.28f, 0.32f, 0.38f, 0.43f, 0.42f, 0.41f,
                                    0.38f, 0.36f, 0.3538f, 0.3538f, 0.36f, 0.38f, 0.41f, 0.43f, 0.45f,
                                    0.35f, 0.31f, 0.28f, 0.26f, 0.25f, 0.25f, 0.25f};
    // Brightness per hour on the same 25 points; it only sets the exponent of the light table and
    // is not a factor on the pixel.
    static const float light[25] = {0.0f, 0.08f, 0.15f, 0.3f, 0.55f, 0.7f, 0.8f, 0.86f, 0.92f,
                                    0.95f, 0.98f, 1.01f, 1.0f, 0.98f, 0.95f, 0.91f, 0.86f, 0.8f,
                                    0.7f, 0.55f, 0.3f, 0.15f, 0.08f, 0.0f, 0.0f};
    const CastCase& c = std::get<0>(GetParam());
    const fxtest::BlendCase& b = std::get<1>(GetParam());
    const int w = 27, h = 21;
    MP_Params p = fixtures::neutralParams(w, h);
    p.p[0][0] = c.slider;
    std::copy(c.mask, c.mask + 12, p.p[1]);
    applyBlend(p, b, 2, 3);
    const Image src = fixtures::texturedRGB(w, h, 8);
    const fxtest::RunResult r = fxtest::runEverywhere(MP_calcPixelDaytime, w, h, src, p);
    EXPECT_EQ(r.result, 0);

    // The 0.9999 keeps the top slider below hour 24: it gives 23.9976, so g is 23 and g + 1 is
    // still the last entry.
    const float hour = 24.0f * c.slider * 0.9999f;
    const int g = (int)hour;
    const float f = hour - (float)g;
    const float bright = (1.0f - f) * light[g] + f * light[g + 1];
    // Brightness 1 gives an exponent of about 1, which changes nothing, and 0 gives 1.995.
    // Exponents from 1 up are squared, so night darkens much more: slider 0.9 is hour 21.6 with
    // brightness 0.108, and its 1.887 becomes 3.56. Noon's 1.01 stays just below 1 and brightens
    // slightly.
    float eb = (bright * -0.5f + 1.0f) * 1.99f + 0.005f;
    if (eb >= 1.0f)
        eb *= eb;
    // Evens out the exposure before the light is applied: an average of 0.5 gives exponent 1, a
    // dark 0.3 gives 0.66 and brightens, a bright 0.8 gives 1.51 and darkens. The average belongs
    // to the whole untouched source, not to a band.
    const float em = (MP_UI_GetAverageLuminance(src.data(), (float)w, (float)h) - 0.5f) * 1.7f + 1.0f;
    std::vector<float> curve(65536);
    std::vector<int32_t> lightTable(65536);
    for (int i = 0; i < 65536; ++i) {
        // Kept as float and truncated only when pixel() reads it, while the light table is
        // truncated as it is built.
        curve[i] = 65535.0f * std::pow((float)i * k, em);
        lightTable[i] = (int32_t)(65535.0f * std::pow((float)i * k, eb));
    }
    CastReference ref = castReference(p, ((1.0f - f) * share[g] + f * share[g + 1]) * 15500.0f + 1000.0f, c.mask);
    // ref keeps pointers to these local vectors, so they must stay alive until castExpected has
    // run.
    ref.curve = &curve;
    ref.light = &lightTable;
    EXPECT_TRUE(r.image == castExpected(src, w, h, p, ref));
}

INSTANTIATE_TEST_SUITE_P(Colour, Daytime,
                         ::testing::Combine(::testing::ValuesIn(kCasts), ::testing::ValuesIn(fxtest::blendCases())),
                         [](const auto& i) {
                             return std::string(std::get<0>(i.param).name) + "_" + std::get<1>(i.param).name;
                         });

TEST(DaytimeTables, NoonMidnightAndTheLastHour)
{
    float s, l;
    MP_daytimeAt(0.0f, &s, &l);
    EXPECT_FLOAT_EQ(s, 0.25f);
    EXPECT_FLOAT_EQ(l, 0.0f);
    MP_daytimeAt(1.0f, &s, &l);  // hour 23.9976: between 23 and 24, never past the table
    EXPECT_NEAR(s, 0.25f, 1e-6f);
    EXPECT_NEAR(l, 0.0f, 1e-6f);
    // Hour 11.9988 lies between the entries 1.01 and 1.0, hence the tolerance.
    MP_daytimeAt(0.5f, &s, &l);
    EXPECT_NEAR(l, 1.0f, 0.01f);
    // Values outside the slider stay on the table's ends instead of reading past them.
    float s2, l2;
    MP_daytimeAt(7.0f, &s, &l);
    MP_daytimeAt(1.0f, &s2, &l2);
    EXPECT_EQ(s, s2);
    EXPECT_EQ(l, l2);
    MP_daytimeAt(-3.0f, &s, &l);
    EXPECT_FLOAT_EQ(s, 0.25f);
    EXPECT_FLOAT_EQ(l, 0.0f);
}

// ---- local white balance ------------------------------------------------------------------------

struct LocalCase {
    const char* name;
    float radius;  // slider: 500 * radius pixels
    float strength;
    bool pano;
};
// Slider 0.03 asks for 15 pixels, which a step of 2 cuts to 14; 0.06 asks for 30, more than either
// side of the 23 by 17 picture. A strength of 0 should leave the colours to the blend alone.
const LocalCase kLocals[] = {
    {"r0", 0.0f, 0.5f, false},           {"r0_pano", 0.0f, 0.5f, true},
    {"r5", 0.01f, 0.7f, false},          {"r5_pano", 0.01f, 0.7f, true},
    {"r14_step2", 0.03f, 1.0f, false},   {"r14_step2_pano", 0.03f, 1.0f, true},
    {"wider_than_picture", 0.06f, 0.5f, false}, {"wider_pano", 0.06f, 0.5f, true},
    {"strength0", 0.01f, 0.0f, false},
    {"max", 1.0f, 0.8f, false},           {"max_pano", 1.0f, 0.8f, true},
};

// Sets the half-widths as the kernel launcher does for a kernel.
void launcherWindow(MP_Params& p, const char* kernel)
{
    // Call this after the sliders are set, because the kernel size is worked out from the block. A
    // radius that truncates to 0 still gets a half-width of 1.
    const int r = (int)((float)MP_UI_getKernelSize(kernel, &p) * p.unit_kernel_multiplier);
    MP_setKernelSuperquadricTable(std::max(1, r), &p);
}

// Brute-force version: for each pixel it averages the neighbours, weighted by distance and by
// likeness in luminance, takes that average as the local light colour and applies gains against
// it.
Image localWhiteReference(const Image& src, int w, int h, const MP_Params& p, bool pano)
{
    int ks = (int)(500.0f * p.p[0][0] * p.previewscalingfactor * p.unit_kernel_multiplier);
    const int ls = std::max(1, p.loopstep + ks / std::max(1, (int)p.cpu_loopstep_mulitplier));
    // Cuts the half-width down to a whole number of steps; a half-width smaller than one step
    // becomes 0 and is raised to 1 below.
    ks -= ks % ls;
    float scale = 32767.5f;
    if (ks < 1)
        ks = 1;
    else
        scale = 65535.0f / ((float)ks * (float)(ks + ks));
    // Even the full slider mixes in only 45 percent of the corrected colour.
    const float strength = 0.45f * p.p[1][0];
    std::vector<uint16_t> lum(w * h);
    const int32_t wr = (int32_t)(16384.0f * p.lumr), wg = (int32_t)(16384.0f * p.lumg), wb = (int32_t)(16384.0f * p.lumb);
    for (int i = 0; i < w * h; ++i)
        lum[i] = (uint16_t)((src[i * 3] * wr + src[i * 3 + 1] * wg + src[i * 3 + 2] * wb) >> 14);
    auto effect = [&](MP_float3 c0, size_t i, bool full) {
        const int x = (int)(i % w), y = (int)(i / w);
        float S[3] = {0, 0, 0}, W = 0;
        for (const nbtest::Neighbour& n : nbtest::neighbours(p, w, h, ks, ls, pano, x, y)) {
            int e = (int)((float)(n.kx * n.kx + n.ky * n.ky) * scale);
            e = std::min(e, 65535);
            const int d = (int)lum[n.index] - (int)lum[i];
            // Folds the signed difference to a non-negative one: 5 and -6 both give 5, and 0 and
            // -1 both give 0. An absolute value would shift the weights of all darker neighbours.
            const int j = d >= 0 ? d : -d - 1;
            // Equal luminance weighs 1000 and the greatest difference about 1, so neighbours
            // across a strong edge hardly count. The 0.001 also prevents a division by zero.
            const float wt = MP_exp_table[e] * (1.0f / ((float)j * k + 0.001f));
            for (int c = 0; c < 3; ++c)
                S[c] += wt * (float)src[n.index * 3 + c];
            W += wt;
        }
        float q[3] = {0, 0, 0};
        for (int c = 0; c < 3; ++c) {
            int a = 0;
            if (W > 0.0f) {
                // The two forms are equal on paper but round differently in float, and the
                // truncation below can turn that into a whole unit, so each pass needs its own.
                const float x1 = S[c] * (full ? (k / W) * 65535.0f : 1.0f / W);
                a = x1 >= 65535.0f ? 65535 : (x1 > 0.0f ? (int)x1 : 0);
            }
            const float u = (float)a * k;
            q[c] = u * u;
        }
        const float m = std::max(q[0], std::max(q[1], q[2]));
        // Scales the largest channel to 1 so that only the tint of the surroundings counts, not
        // their brightness. A black average skips this, and its gains all come out as 1.
        if (m > 0.0f)
            for (float& x1 : q)
                x1 *= 1.0f / m;
        // For a light of 1, 0.5, 0.25 this is 1.583 and the raw gains are 0.34, 1.17 and 1.78. At
        // full strength, 0.45 after scaling, red is multiplied by about 0.70 and blue by 1.35.
        const float v = 1.0f + (q[0] + q[1] + q[2]) * 0.33333f;
        const float ch[3] = {c0.x, c0.y, c0.z};
        float o[3];
        for (int c = 0; c < 3; ++c)
            o[c] = ch[c] * ((v - q[c]) * (v - q[c]) * strength + (1.0f - strength));
        return MP_float3{o[0], o[1], o[2]};
    };
    return fxtest::reference(
        src, w, h, p, 2, 3, [&](MP_float3 c0, size_t i) { return effect(c0, i, true); },
        [&](const uint16_t* in, uint16_t* out, size_t i) {
            // The pixel's own colour comes from the row passed in, but its neighbours and
            // luminance come from src by index i, so both must describe the same pixel.
            const MP_float3 e = effect(fxtest::load(in), i, false);
            const float ch[3] = {e.x, e.y, e.z};
            for (int c = 0; c < 3; ++c)
                out[c] = ch[c] > 1.0f ? 65535 : (ch[c] < 0.0f ? 0 : fxtest::store(ch[c]));
        });
}

class LocalWhitebalance : public ColourTest,
                          public ::testing::WithParamInterface<std::tuple<LocalCase, fxtest::BlendCase>> {};

TEST_P(LocalWhitebalance, MatchesThePlainReference)
{
    const LocalCase& c = std::get<0>(GetParam());
    const fxtest::BlendCase& b = std::get<1>(GetParam());
    // The largest radius on a small picture keeps the brute-force reference quick.
    const int w = c.radius >= 1.0f ? 9 : 23, h = c.radius >= 1.0f ? 7 : 17;
    MP_UI_SetPanoramaMode(c.pano ? 1 : 0);
    MP_Params p = fixtures::neutralParams(w, h);
    p.p[0][0] = c.radius;
    p.p[1][0] = c.strength;
    applyBlend(p, b, 2, 3);
    // Follows the radius slider, which decides the size of the window table.
    launcherWindow(p, "MP_calcPixelLocalWhitebalance");
    const Image src = fixtures::texturedRGB(w, h, 11);
    const fxtest::RunResult r = fxtest::runEverywhere(MP_calcPixelLocalWhitebalance, w, h, src, p);
    EXPECT_EQ(r.result, 0);
    EXPECT_TRUE(r.image == localWhiteReference(src, w, h, p, c.pano));
}

INSTANTIATE_TEST_SUITE_P(Colour, LocalWhitebalance,
                         ::testing::Combine(::testing::ValuesIn(kLocals), ::testing::ValuesIn(fxtest::blendCases())),
                         [](const auto& i) {
                             return std::string(std::get<0>(i.param).name) + "_" + std::get<1>(i.param).name;
                         });

TEST_F(ColourTest, LocalWhitebalanceLeavesFlatGrey)
{
    const int w = 16, h = 12;
    MP_Params p = fixtures::neutralParams(w, h);
    p.p[0][0] = 0.02f;
    p.p[1][0] = 1.0f;
    p.p[2][1] = 100.0f;
    launcherWindow(p, "MP_calcPixelLocalWhitebalance");
    const Image src = fixtures::uniformRGB(w, h, 30000, 30000, 30000);
    const fxtest::RunResult r = fxtest::runEverywhere(MP_calcPixelLocalWhitebalance, w, h, src, p);
    // One unit of tolerance is needed: on grey the gain is about 0.99998, mixed at 0.45, so 30000
    // truncates to 29999.
    for (size_t i = 0; i < src.size(); ++i)
        ASSERT_NEAR(r.image[i], src[i], 1) << i;
}

TEST_F(ColourTest, LocalWhitebalanceAllocationFailureKeepsTheDestination)
{
    const int w = 40, h = 30;
    MP_Params p = fixtures::neutralParams(w, h);
    p.p[0][0] = 0.01f;
    p.p[1][0] = 0.5f;
    p.p[2][1] = 100.0f;
    launcherWindow(p, "MP_calcPixelLocalWhitebalance");
    // The fill of 77 makes any write to the destination visible after the failed calls.
    Image src = fixtures::texturedRGB(w, h, 4), dst(src.size(), 77);
    // The scratch picture is there already, the luminance picture cannot be had.
    ASSERT_NE(MP_UpdateBuffer((size_t)w * h * 6), nullptr);
    // One byte less than a luminance picture of 16 bits per pixel: 2399 for 40 by 30.
    MP_SetAllocationLimit((uint64_t)w * h * 2 - 1);
    EXPECT_EQ(MP_calcPixelLocalWhitebalance(w, h, src.data(), dst.data(), 6, 6, &p), -1);
    EXPECT_TRUE(dst == Image(src.size(), 77));
    // Drops the scratch picture, so that under the limit of 100 bytes it cannot be had either and
    // the failure comes at that request.
    MP_ClearBuffer();
    MP_SetAllocationLimit(100);
    EXPECT_EQ(MP_calcPixelLocalWhitebalance(w, h, src.data(), dst.data(), 6, 6, &p), -1);
    EXPECT_TRUE(dst == Image(src.size(), 77));
}

TEST_F(ColourTest, LocalWhitebalanceAfterCancelKeepsTheDestination)
{
    const int w = 20, h = 10;
    MP_Params p = fixtures::neutralParams(w, h);
    p.p[0][0] = 0.01f;
    p.p[1][0] = 1.0f;
    p.p[2][1] = 100.0f;
    launcherWindow(p, "MP_calcPixelLocalWhitebalance");
    Image src = fixtures::texturedRGB(w, h, 4), dst(src.size(), 9);
    MP_UI_SetIsCalculatingCancelRequest(1);
    // A cancelled run returns 0, unlike a failed allocation with -1, so a caller cannot tell from
    // the result alone that nothing was written.
    EXPECT_EQ(MP_calcPixelLocalWhitebalance(w, h, src.data(), dst.data(), 6, 6, &p), 0);
    EXPECT_TRUE(dst == Image(src.size(), 9));
}

}  // namespace

namespace {

TEST(ColorCastFactors, EqualChannelsAreNeutral)
{
    for (float c : {0.0f, 0.25f, 0.5f, 1.0f}) {
        int32_t f[3];
        // With equal channels the mean cancels the channel, leaving exactly 1, or 16384, whatever
        // the brightness of the light.
        MP_colorCastFactors(c, c, c, f);
        EXPECT_EQ(f[0], 16384) << c;
        EXPECT_EQ(f[1], 16384) << c;
        EXPECT_EQ(f[2], 16384) << c;
    }
    int32_t f[3];
    MP_colorCastFactors(1.0f, 0.5f, 0.0f, f);  // less of a channel in the light, more gain
    EXPECT_LT(f[0], f[1]);
    EXPECT_LT(f[1], f[2]);
}

}  // namespace
