// Light tuner and photo reflector against a plain reference of the slope
// sums: every blend setting, 1/2/8 bands, apart and in place, panorama on and
// off, radius 1 to the cap; flat pictures; allocation failure.
#include <gtest/gtest.h>

#include <cmath>

#include "EffectFixture.h"
#include "NeighbourReference.h"
#include "core/MP_calccl.h"
#include "core/MP_catalogue.h"
#include "effects/light/MP_light_drivers.h"

namespace {

using fxtest::Image;
constexpr float k = fxtest::kUnit;

// Fixture for both light drivers. It has no SetUp of its own: each test builds the kernel table
// for its radius before it calls a driver.
class LightTest : public EngineTest {
protected:
    void TearDown() override
    {
        MP_SetAllocationLimit(16ull << 30);
        MP_UI_SetPanoramaMode(0);
        MP_geometryFreeBuffers();
        EngineTest::TearDown();
    }
};

// One light setting for either driver. The flag decides which rows the values go to, and sharp is
// used by the tuner alone.
struct LightCase {
    const char* name;
    bool reflector;
    float radius;    // light tuner's slider; the reflector's radius comes from the preview scale
    float psf;       // preview scaling factor
    float sharp;     // "Lichtschärfe"
    float px, py;    // position
    bool pano;
};
// With a unit_kernel_multiplier of 1 the tuner radii are 0 raised to 1, 5, 12.5 cut to 12, 50, and
// 80 capped to 50. The reflector cases come to 5, 25 and 10.
const LightCase kLights[] = {
    {"tuner_r1", false, 0.0f, 1.0f, 0.5f, 0.4f, 0.4f, false},
    {"tuner_r5_pano", false, 0.1f, 1.0f, 0.8f, 0.1f, 0.9f, true},
    {"tuner_r12", false, 0.25f, 1.0f, 0.2f, 0.7f, 0.3f, false},
    {"tuner_max", false, 1.0f, 1.0f, 0.5f, 0.4f, 0.4f, false},
    {"tuner_max_pano", false, 1.0f, 1.0f, 0.5f, 0.4f, 0.4f, true},
    {"tuner_capped", false, 1.0f, 1.6f, 0.5f, 0.6f, 0.4f, false},
    {"reflector_small", true, 0.0f, 0.2f, 0.0f, 0.25f, 0.25f, false},
    {"reflector_default", true, 0.0f, 1.0f, 0.0f, 0.25f, 0.25f, false},
    {"reflector_pano", true, 0.0f, 0.4f, 0.0f, 0.8f, 0.3f, true},
};

// Computes both effects pixel by pixel without tables or bands. Luminance differences to the
// neighbours give a slope in x and y, the slope gives a surface normal, and its angle to the light
// gives a factor (tuner) or an amount to add (reflector).
Image lightReference(const Image& src, int w, int h, const MP_Params& p, const LightCase& c)
{
    const auto& q = p.p;
    const float rf = c.reflector ? 25.0f * p.previewscalingfactor * p.unit_kernel_multiplier
                                 : 50.0f * q[0][0] * p.previewscalingfactor * p.unit_kernel_multiplier;
    const int r = std::min(50, std::max(1, (int)rf));
    const float var = (float)r * (float)r;
    // An odd function: wt(-j) = -wt(j) and wt(0) = 0, the shape of a Gaussian's slope. Neighbours
    // on opposite sides count with opposite signs, so an even brightness cancels and a ramp adds
    // up.
    auto wt = [&](int j) {
        if (j == 0)
            return 0.0f;
        return (j > 0 ? 1.0f : -1.0f) / (var * 3.1415927f) * std::exp(-(float)(j * j) / var);
    };
    // Luminance is summed in 14-bit fixed point and cut by the shift before it becomes float; a
    // float sum would differ in the last bits. With weights that add up to 1 the sum stays below
    // 2^30 and fits in int32.
    const int32_t ar = (int32_t)(16384.0f * p.lumr), ag = (int32_t)(16384.0f * p.lumg), ab = (int32_t)(16384.0f * p.lumb);
    std::vector<float> L(w * h);
    for (int i = 0; i < w * h; ++i)
        L[i] = (float)((ag * src[i * 3 + 1] + ar * src[i * 3] + ab * src[i * 3 + 2]) >> 14) * k;
    float lx, ly, lz, e;
    float refl[3] = {0, 0, 0};
    if (c.reflector) {
        // Position 0.5 is the centre and gives no sideways component. A position of 0.25 gives
        // -0.125.
        lx = (q[0][0] - 0.5f) * 0.5f;
        ly = 0.5f * (q[0][1] - 0.5f);
        lz = 0.15f;
        e = 4.001f;
        for (int ch = 0; ch < 3; ++ch)
            refl[ch] = q[1][2 + ch];
    } else {
        lx = (q[2][0] - 0.5f) * 0.5f;
        ly = 0.5f * (q[2][1] - 0.5f);
        lz = 0.1f;
        // The sharpness slider sets the exponent: 0.5 gives 1.001. The small addition keeps it
        // above zero when the slider is at 0.
        e = 2.0f * q[1][0] + 0.001f;
    }
    const float len = std::sqrt(lx * lx + ly * ly + lz * lz);
    // Scales the colour by its strongest channel: 0.9, 0.9, 0.6 becomes about 0.999, 0.999, 0.666.
    // The 0.001 avoids a division by zero, and a black colour still adds nothing because its
    // channels are 0.
    const float rq = 1.0f / (std::max(refl[0], std::max(refl[1], refl[2])) + 0.001f);
    // Per pixel: the tuner's factor or the reflector's amount.
    auto light = [&](size_t i) {
        float Sx = 0, Nx = 0, Sy = 0, Ny = 0;
        const auto nbs = nbtest::neighbours(p, w, h, r, 1, c.pano, (int)(i % w), (int)(i / w));
        size_t a = 0;
        // Relies on neighbours of the same row lying next to each other in the list. The vertical
        // weight is applied once to the sum of a row, not to each neighbour; in float the order of
        // these sums affects the last bits, and the comparison is exact.
        while (a < nbs.size()) {
            const int ky = nbs[a].ky;
            float rowSum = 0;
            int count = 0;
            for (; a < nbs.size() && nbs[a].ky == ky; ++a) {
                const float d = L[i] - L[nbs[a].index];
                Sx += d * wt(nbs[a].kx);
                Nx += std::fabs(wt(nbs[a].kx));
                rowSum += d;
                ++count;
            }
            Sy += wt(ky) * rowSum;
            Ny += (float)count * std::fabs(wt(ky));
        }
        // Divides by the weights actually used, so pixels near a border with fewer neighbours keep
        // a comparable slope. Where there is no neighbour off the axis the weight sum is 0 and the
        // division is skipped.
        const float gx = Nx > 0 ? Sx / Nx : Sx, gy = Ny > 0 ? Sy / Ny : Sy;
        if (c.reflector) {
            // The normal is (gx, gy, 0.125), and 0.015625 is 0.125 squared. This flatter z makes
            // the reflector react more strongly to a slope than the tuner, whose normal has z = 1.
            const float cs = (gx * lx + gy * ly + 0.125f * lz) / (std::sqrt(gx * gx + gy * gy + 0.015625f) * len);
            // Proportional to the pixel's own luminance, so black receives no light.
            return 0.95f * L[i] * (std::pow(std::fabs(cs), 4.001f) * (1.0f + 4.001f * 0.5f)) * len;
        }
        const float cs = (lx * gx + ly * gy + lz) / (std::sqrt(gy * gy + gx * gx + 1.0f) * len);
        // The cosine is cut to a 16-bit step before the power is taken, and the index is limited
        // to 65535, since rounding can lift the cosine slightly above 1.
        const float ai = std::fabs(cs) * 65535.0f;
        const int idx = ai >= 65535.0f ? 65535 : (int)ai;
        return std::pow((float)idx * k, e) * (e * 0.5f + 1.0f);
    };
    // Takes two versions of the effect: one on float colour for blending, one that writes 16-bit
    // pixels directly. They round and clamp differently, so both are spelled out.
    return fxtest::reference(
        src, w, h, p, c.reflector ? 2 : 3, c.reflector ? 3 : 4,
        [&](MP_float3 c0, size_t i) {
            const float f = light(i);
            if (c.reflector)
                return MP_float3{c0.x + refl[0] * rq * f, c0.y + refl[1] * rq * f, c0.z + refl[2] * rq * f};
            return MP_float3{f * c0.x, f * c0.y, f * c0.z};
        },
        [&](const uint16_t* in, uint16_t* out, size_t i) {
            const float f = light(i);
            for (int ch = 0; ch < 3; ++ch) {
                if (c.reflector) {
                    const float x = (float)in[ch] * k + refl[ch] * rq * f;
                    out[ch] = x > 1.0f ? 65535 : (x < 0.0f ? 0 : fxtest::store(x));
                } else {
                    // The tuner multiplies on the 16-bit scale and cuts the fraction off, while
                    // the reflector works in unit scale and goes through store.
                    const float x = (float)in[ch] * f;
                    out[ch] = x > 65535.0f ? 65535 : (uint16_t)(int)x;
                }
            }
        });
}

// Each light setting is paired with each shared blend case; LightTest's TearDown resets the
// panorama mode in between.
class LightTuner : public LightTest, public ::testing::WithParamInterface<std::tuple<LightCase, fxtest::BlendCase>> {};

TEST_P(LightTuner, MatchesThePlainReference)
{
    const LightCase& c = std::get<0>(GetParam());
    const fxtest::BlendCase& b = std::get<1>(GetParam());
    const int w = 26, h = 19;
    MP_UI_SetPanoramaMode(c.pano ? 1 : 0);
    MP_Params p = fixtures::neutralParams(w, h);
    p.previewscalingfactor = c.psf;
    if (c.reflector) {
        // The reflector has its position in row 0 and its colour in columns 2 to 4 of row 1. The
        // tuner needs rows 0 to 2, which moves its blend row one further down.
        p.p[0][0] = c.px;
        p.p[0][1] = c.py;
        p.p[1][2] = 0.9f;
        p.p[1][3] = 0.9f;
        p.p[1][4] = 0.6f;
    } else {
        p.p[0][0] = c.radius;
        p.p[1][0] = c.sharp;
        p.p[2][0] = c.px;
        p.p[2][1] = c.py;
    }
    const int blendRow = c.reflector ? 2 : 3;
    p.p[blendRow][0] = b.mode;
    p.p[blendRow][1] = b.opacity;
    if (b.geometry)
        fxtest::addGeometry(p, blendRow + 1);
    const char* kernel = c.reflector ? "MP_calcPixelAddReflector" : "MP_calcPixelLightTuner";
    // The table has to match the radius before the driver runs, because the driver is called
    // directly here. The limits of 1 and 50 are the same as in the reference.
    MP_setKernelSuperquadricTable(std::min(50, std::max(1, MP_UI_getKernelSize(kernel, &p))), &p);
    const Image src = fixtures::texturedRGB(w, h, 13);
    const fxtest::RunResult r =
        fxtest::runEverywhere(c.reflector ? MP_calcPixelAddReflector : MP_calcPixelLightTuner, w, h, src, p);
    EXPECT_EQ(r.result, 0);
    EXPECT_TRUE(r.image == lightReference(src, w, h, p, c));
}

INSTANTIATE_TEST_SUITE_P(Light, LightTuner,
                         ::testing::Combine(::testing::ValuesIn(kLights), ::testing::ValuesIn(fxtest::blendCases())),
                         [](const auto& i) {
                             return std::string(std::get<0>(i.param).name) + "_" + std::get<1>(i.param).name;
                         });

TEST_F(LightTest, FlatPictureWithCentredLightIsBrightenedByHalfTheExponent)
{
    const int w = 12, h = 9;
    MP_Params p = fixtures::neutralParams(w, h);
    p.p[0][0] = 0.1f;
    p.p[1][0] = 0.5f;  // k = 1.001
    p.p[2][0] = p.p[2][1] = 0.5f;
    p.p[3][1] = 100.0f;
    // Radius 5 matches the slider: 50 * 0.1.
    MP_setKernelSuperquadricTable(5, &p);
    Image src = fixtures::uniformRGB(w, h, 20000, 30000, 40000), dst(src.size());
    ASSERT_EQ(MP_calcPixelLightTuner(w, h, src.data(), dst.data(), 6, 6, &p), 0);
    // A flat picture has no slope and a centred light no sideways part, so the cosine is 1 and the
    // factor is 1.001 / 2 + 1 = 1.5005. The brightest channel goes from 40000 to 60020 and stays
    // clear of the clamp.
    for (size_t i = 0; i < src.size(); ++i)
        ASSERT_NEAR(dst[i], src[i] * 1.5005, 2.0) << i;
}

TEST_F(LightTest, ReflectorAddsNothingToBlackOrWithoutColour)
{
    const int w = 10, h = 8;
    MP_Params p = fixtures::neutralParams(w, h);
    p.p[0][0] = p.p[0][1] = 0.5f;
    p.p[2][1] = 100.0f;
    MP_setKernelSuperquadricTable(25, &p);
    // The destination starts at 5, so a driver that wrote nothing would not pass for one that
    // wrote black.
    Image black(w * h * 3, 0), dst(black.size(), 5);
    p.p[1][2] = p.p[1][3] = p.p[1][4] = 0.9f;
    ASSERT_EQ(MP_calcPixelAddReflector(w, h, black.data(), dst.data(), 6, 6, &p), 0);
    EXPECT_TRUE(dst == black);
    // With no colour the scaling factor reaches 1000, but it is multiplied by channels of 0.
    p.p[1][2] = p.p[1][3] = p.p[1][4] = 0.0f;
    Image src = fixtures::texturedRGB(w, h, 3);
    ASSERT_EQ(MP_calcPixelAddReflector(w, h, src.data(), dst.data(), 6, 6, &p), 0);
    // One step of tolerance for the way through float and back.
    for (size_t i = 0; i < src.size(); ++i)
        ASSERT_NEAR(dst[i], src[i], 1) << i;
}

TEST_F(LightTest, AllocationFailureKeepsTheDestination)
{
    const int w = 40, h = 30;
    for (MP_KernelDriver d : {MP_calcPixelLightTuner, MP_calcPixelAddReflector}) {
        MP_Params p = fixtures::neutralParams(w, h);
        // Gives the tuner a radius of 50 * 0.5 = 25, the reflector's own radius at a preview scale
        // of 1, so one kernel table serves both.
        p.p[0][0] = 0.5f;
        // Sets the opacity for both drivers at once: row 2 for the reflector, row 3 for the tuner.
        p.p[2][1] = p.p[3][1] = 100.0f;
        MP_setKernelSuperquadricTable(25, &p);
        Image src = fixtures::texturedRGB(w, h, 4), dst(src.size(), 77);
        MP_ClearBuffer();
        // Set after the kernel table and the pictures exist. A single 40 by 30 picture already
        // takes 7200 bytes, far above the limit.
        MP_SetAllocationLimit(1000);
        EXPECT_EQ(d(w, h, src.data(), dst.data(), 6, 6, &p), -1);
        EXPECT_TRUE(dst == Image(src.size(), 77));
        MP_SetAllocationLimit(16ull << 30);
    }
}

}  // namespace
