// The four window weight drivers that no kernel name reaches, pixel by pixel
// against a direct evaluation of their formulas: uniform pictures, a bracket
// exposure with windows, a zero exposure weight and the band count.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "EngineFixture.h"
#include "core/MP_math.h"
#include "HDRWeightFixtures.h"
#include "hdr/MP_calc_hdr.h"
#include "hdr/MP_calc_hdr_window.h"

namespace {

using Driver = int (*)(unsigned int, unsigned int, unsigned short*, unsigned short*, unsigned int, unsigned int,
                       MP_Params*);

// Maps a weight of 0..1 to 1..65535, so a zero weight is stored as 1, never 0; 0.5 becomes 32768.
// With these argument orders a NaN falls to 0 and is stored as 1 as well.
uint16_t encode(float v)
{
    v = std::min(1.0f, std::max(0.0f, v));
    return v >= 1.0f ? 65535 : (uint16_t)(int)(v * 65534.0f + 1.0f);
}

// The weights straight from the formulas: window rows +-R (clipped), columns
// +-lx (clipped), step S; neighbour weight G / (|l0 - l| + 0.001).
struct Reference {
    int W, H;
    // Both members are references, so the picture and the parameters must outlive the Reference.
    // The picture is interleaved, three values per pixel.
    const std::vector<uint16_t>& px;
    const MP_Params& p;
    int R = 1, S = 1;
    float ks = 1.0f;

    Reference(int w, int h, const std::vector<uint16_t>& picture, const MP_Params& params)
        : W(w), H(h), px(picture), p(params)
    {
        // The radius is truncated to whole pixels and the step grows with it. Rounding the radius
        // down to a multiple of the step lets an unclipped row range pass through the centre: r =
        // 15 with S = 4 gives R = 12 and ks = 1/144. A rounded radius of 0 falls back to one pixel
        // with an unscaled distance. S must not be 0, as it divides r.
        const int r = (int)(p.p[0][0] * 50.0f * p.previewscalingfactor * p.unit_kernel_multiplier);
        S = p.loopstep + r / (int)p.cpu_loopstep_mulitplier;
        const int rp = r - r % S;
        R = rp < 1 ? 1 : rp;
        ks = rp < 1 ? 1.0f : 1.0f / (float)(rp * rp);
    }
    float lum(size_t i) const
    {
        return (p.lumr * px[i * 3] + p.lumg * px[i * 3 + 1] + p.lumb * px[i * 3 + 2]) * (1.0f / 65535.0f);
    }
    // measure(centre, neighbour) -> value; boxWeights: the catalogue operators' flat window weights.
    std::vector<uint16_t> run(const std::function<float(size_t, size_t)>& measure, bool boxWeights) const
    {
        // The cube makes 0.5 the neutral setting: it gives a factor of 1, 0.55 gives 1.331, and 0
        // blanks the whole map.
        const float dn = p.p[3][0], weight = std::pow(2.0f * p.p[2][0], 3.0f);
        std::vector<uint16_t> out((size_t)W * H);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const size_t i = (size_t)y * W + x;
                const float l0 = lum(i);
                float sum = 0.0f, weights = 0.0f;
                // Clipping moves the start of the loop, so the sampling grid is anchored at the
                // clipped edge and not at the centre. With y = 3, S = 2 and R = 4 the rows visited
                // start at ky = -3, -1, 1, which skips the centre row. Columns behave the same
                // way, so changing the start changes which neighbours are summed.
                for (int ky = std::max(-R, -y); ky <= std::min(R, H - 1 - y); ky += S) {
                    // The half width of each row comes from lx, whose index is shifted by 500 so
                    // that negative rows can be looked up.
                    const int reach = std::min(500, (int)p.lx[500 + ky]);
                    for (int kx = std::max(-reach, -x); kx <= std::min(reach, W - 1 - x); kx += S) {
                        const size_t j = (size_t)(y + ky) * W + (x + kx);
                        const float d = (float)(ky * ky + kx * kx) * ks;
                        // The table index is the whole part of d, so all distances below 1 read
                        // entry 0 and weigh the same. For ky = kx = 6 and ks = 1/144, d is 0.5:
                        // the table gives entry 0, while the exponential gives about 0.607.
                        const float G = boxWeights ? MP_exp_table[std::min(65535, (int)d)] : std::exp(-d);
                        // The 0.001 prevents a division by zero for equal luminance and limits the
                        // weight to 1000 * G; a difference of 0.1 already lowers it to about 9.9 *
                        // G.
                        const float w = G / (std::fabs(l0 - lum(j)) + 0.001f);
                        sum += w * measure(i, j);
                        weights += w;
                    }
                }
                // The exposure factor depends on the centre pixel alone and is applied after
                // averaging: with dn = 0.4 and l0 = 0.6 it is 0.8. A window with no weight yields
                // 0 instead of dividing by zero.
                out[i] = encode((weights > 0.0f ? sum / weights : 0.0f) * (1.0f - std::fabs(dn - l0)) * weight);
            }
        return out;
    }
};

struct Case {
    const char* name;
    Driver driver;
    bool boxWeights;
    // The measure of neighbour j seen from centre i, from the formulas.
    std::function<float(const Reference&, size_t, size_t)> measure;
};

float x65535(int i) { return (float)i * (1.0f / 65535.0f); }

const std::vector<Case>& cases()
{
    // The order matters, because the uniform picture test picks the gradient case by index 2.
    static const std::vector<Case> c = {
        {"distance", MP_calcPixelHDRdistance, true,
         [](const Reference& r, size_t, size_t j) {
             const int i = std::min(65535, std::max(0, (int)(r.lum(j) * 65535.0f)));
             // The 0.001 keeps the exponent above zero even when the parameter is 0, so full white
             // gives pow(0, b) = 0 and not 1. Black and white therefore both measure 0.
             const float b = r.p.p[1][0] * 1.99f + 0.001f;
             return i == 0 ? 0.0f : x65535(i) * std::pow(1.0f - x65535(i), b);
         }},
        {"colourmix", MP_calcPixelHDRrgrbgb, false,
         [](const Reference& r, size_t, size_t j) {
             const int R = r.px[j * 3], G = r.px[j * 3 + 1], B = r.px[j * 3 + 2];
             // Fixed-point sum with 14 fractional bits, each channel difference weighted by the
             // luminance factor of the channel it leaves out. If the factors sum to at most 1, the
             // sum stays below 65535 * 16384, which fits an int. Grey gives d = 0.
             const int d = ((int)(16384.0f * r.p.lumg) * std::abs(R - B) + (int)(16384.0f * r.p.lumb) * std::abs(R - G) +
                            (int)(16384.0f * r.p.lumr) * std::abs(G - B)) >>
                           14;
             // Here the exponent falls as the parameter rises, from 1.991 at 0 to 0.001 at 1, the
             // opposite of the distance measure.
             return std::pow(x65535(d), (1.0f - r.p.p[1][0]) * 1.99f + 0.001f);
         }},
        {"gradient", MP_calcPixelHDRgradient, false,
         [](const Reference& r, size_t i, size_t j) {
             const float lum[3] = {r.p.lumr, r.p.lumg, r.p.lumb};
             float v = 0.0f;
             // This is the one measure that reads the centre pixel i; the others depend on the
             // neighbour alone.
             for (int c = 0; c < 3; ++c)
                 v += lum[c] * (float)std::abs((int)r.px[j * 3 + c] - (int)r.px[i * 3 + c]) / 65535.0f;
             return v;
         }},
        {"entropy", MP_calcPixelHDRentropy, false,
         [](const Reference& r, size_t, size_t j) {
             const float l = r.lum(j);
             // The offset keeps the logarithm finite at l = 0. The result is 0 at both black and
             // white, and about 0.499 at l = 0.5.
             return -l * std::log(0.999f * l + 0.001f) / std::log(2.0f);
         }},
    };
    return c;
}

class HDRWindowDrivers : public EngineTest {
protected:
    // The tables must be ready before a test body runs, since the reference reads MP_exp_table
    // too.
    void SetUp() override
    {
        EngineTest::SetUp();
        MP_InitLookupTables();
    }
    // The picture and parameters are taken by value because the driver wants non-const pointers;
    // each run works on its own copies.
    std::vector<uint16_t> run(const Case& c, std::vector<uint16_t> picture, int w, int h, MP_Params p)
    {
        // Prefilled with 7, so a pixel the driver leaves unwritten shows up in the comparison.
        std::vector<uint16_t> out((size_t)w * h, 7);
        EXPECT_EQ(c.driver(w, h, picture.data(), out.data(), 6, 2, &p), 0) << c.name;
        return out;
    }
    static void expectNear(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b, const char* name)
    {
        // A size mismatch leaves this helper at once, before the loop could read past the end of
        // b.
        ASSERT_EQ(a.size(), b.size());
        int worst = 0;
        for (size_t i = 0; i < a.size(); ++i)
            worst = std::max(worst, std::abs((int)a[i] - (int)b[i]));
        EXPECT_LE(worst, 2) << name;  // float sums in another order
    }
};

TEST_F(HDRWindowDrivers, UniformAndColouredPicturesMatchTheFormulas)
{
    const int w = 9, h = 7;
    const std::vector<std::tuple<uint16_t, uint16_t, uint16_t>> colours = {
        {30000, 30000, 30000}, {40000, 20000, 10000}, {65535, 65535, 65535}};
    for (const auto& [r, g, b] : colours) {
        const std::vector<uint16_t> px = fixtures::uniformRGB(w, h, r, g, b);
        const MP_Params p = fixtures::weightParams(w, h, 0.06f, 0.3f, 0.5f, 0.4f, 1.0f);
        const Reference ref(w, h, px, p);
        for (const Case& c : cases()) {
            SCOPED_TRACE(c.name);
            const auto expected = ref.run([&](size_t i, size_t j) { return c.measure(ref, i, j); }, c.boxWeights);
            expectNear(run(c, px, w, h, p), expected, c.name);
        }
        // A uniform picture has no gradient: every pixel stores the lowest weight.
        const auto flat = run(cases()[2], px, w, h, p);
        EXPECT_EQ(flat, std::vector<uint16_t>(flat.size(), 1));
    }
}

TEST_F(HDRWindowDrivers, BracketExposuresMatchTheFormulasWithWindowsAndSteps)
{
    const int w = 23, h = 17;
    const std::vector<uint16_t> px = fixtures::bracketExposure(w, h, 1.0f);
    // Radius 0 exercises the one-pixel fallback window, the larger ones the rounding to the step.
    for (const float radius : {0.0f, 0.06f, 0.3f}) {
        MP_Params p = fixtures::weightParams(w, h, radius, 0.6f, 0.55f, 0.5f, 1.0f);
        const Reference ref(w, h, px, p);
        for (const Case& c : cases()) {
            SCOPED_TRACE(std::string(c.name) + " radius " + std::to_string(radius));
            const auto expected = ref.run([&](size_t i, size_t j) { return c.measure(ref, i, j); }, c.boxWeights);
            const auto got = run(c, px, w, h, p);
            expectNear(got, expected, c.name);
            // Not a constant map: the measure sees the picture.
            EXPECT_NE(*std::min_element(got.begin(), got.end()), *std::max_element(got.begin(), got.end()));
        }
    }
}

TEST_F(HDRWindowDrivers, ZeroExposureWeightStoresOneAndBandsDoNotChangeTheResult)
{
    const int w = 31, h = 45;
    const std::vector<uint16_t> px = fixtures::bracketExposure(w, h, 2.0f);
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        const auto none = run(c, px, w, h, fixtures::weightParams(w, h, 0.1f, 0.5f, 0.0f, 0.5f, 1.0f));
        // A zero factor turns every average into 0, which is stored as 1.
        EXPECT_EQ(none, std::vector<uint16_t>(none.size(), 1));
        const MP_Params p = fixtures::weightParams(w, h, 0.1f, 0.5f, 0.5f, 0.5f, 1.0f);
        std::vector<uint16_t> reference;
        // The single-thread result becomes the reference for the other counts. Equality is exact
        // here, without the tolerance of expectNear, as the driver is compared with itself.
        for (const int threads : {1, 3, 8}) {
            ThreadCountScope scope(threads);
            const auto got = run(c, px, w, h, p);
            if (reference.empty())
                reference = got;
            EXPECT_EQ(got, reference) << threads;
        }
    }
}

}  // namespace
