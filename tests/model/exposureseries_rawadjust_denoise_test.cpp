// The RAW development's colour-cloud and banding steps with the real drivers
// on a noisy generated exposure: the chain's result equals the drivers run in
// place with the blocks the chain hands them, and the colour noise drops.
#include <algorithm>
#include <string>
#include <vector>

#include "DenoiseFixture.h"
#include "ExposureTestUtil.h"
#include "core/MP_calccl.h"
#include "effects/denoise/MP_denoise_drivers.h"
#include "core/MP_math.h"
#include "exposureseries.h"
#include "rawadjustdata.h"

namespace {

// The generated ramp and the noise need no more than this: 48 x 36 pixels with three 16-bit
// samples each.
constexpr int W = 48;
constexpr int H = 36;

// One recorded driver run. The block is a copy taken before the driver starts, so the replay gets
// the values as the chain handed them over.
struct Step {
    std::string name;
    MP_Params P;
};
// The wrappers are plain functions without a context argument, so they reach the fixture's list
// through this pointer. Null switches the recording off and leaves the drivers working.
std::vector<Step>* s_steps = nullptr;

// The real driver is a template argument, so each wrapper has the plain signature the override
// table takes and still knows what to call.
template <MP_KernelDriver Real>
int forward(const char* name, unsigned w, unsigned h, unsigned short* src, unsigned short* dst, unsigned sb,
            unsigned db, MP_Params* p)
{
    if (s_steps)
        s_steps->push_back(Step{name, *p});
    return Real(w, h, src, dst, sb, db, p);
}
int clouds(unsigned w, unsigned h, unsigned short* s, unsigned short* d, unsigned sb, unsigned db, MP_Params* p)
{
    return forward<MP_calcPixelColorClouds>("MP_calcPixelColorClouds", w, h, s, d, sb, db, p);
}
int banding(unsigned w, unsigned h, unsigned short* s, unsigned short* d, unsigned sb, unsigned db, MP_Params* p)
{
    return forward<MP_calcPixelDeNoiseBanding>("MP_calcPixelDeNoiseBanding", w, h, s, d, sb, db, p);
}

class RawAdjustDenoise : public ExposureTest {
protected:
    void SetUp() override
    {
        ExposureTest::SetUp();
        // The spatial weights read the start-up exponential table.
        savedExp.assign(MP_exp_table, MP_exp_table + MP_TABLE_SIZE);
        // Entry i gets MP_exp(-i / 65535), falling from MP_exp(0) as i grows. The old contents are
        // kept in savedExp because the table is global.
        for (int i = 0; i < MP_TABLE_SIZE; ++i)
            MP_exp_table[i] = MP_exp((float)i / -65535.0f);
        s_steps = &steps;
        MP_OverrideKernelDriverForTest("MP_calcPixelColorClouds", clouds);
        MP_OverrideKernelDriverForTest("MP_calcPixelDeNoiseBanding", banding);
    }
    // Undoes every global change before the base class cleans up; an override left in place would
    // otherwise serve later tests.
    void TearDown() override
    {
        MP_OverrideKernelDriverForTest("MP_calcPixelColorClouds", nullptr);
        MP_OverrideKernelDriverForTest("MP_calcPixelDeNoiseBanding", nullptr);
        s_steps = nullptr;
        std::copy(savedExp.begin(), savedExp.end(), MP_exp_table);
        MP_geometryFreeBuffers();
        ExposureTest::TearDown();
    }
    std::vector<Step> steps;
    std::vector<float> savedExp;
};

TEST_F(RawAdjustDenoise, ColourCloudsAndBandingRunTheRealDrivers)
{
    // Gentle ground: the steps' window spans the whole small picture.
    std::vector<uint16_t> clean((size_t)W * H * 3);
    // Samples lie between 20000 and 31880 (20000 + 2 * 5000 + 40 * 47), far from 0 and 65535.
    for (int i = 0; i < W * H; ++i)
        for (int c = 0; c < 3; ++c)
            clean[i * 3 + c] = (uint16_t)(20000 + 5000 * c + 40 * (i % W));
    const std::vector<uint16_t> picture = dntest::noisy(clean, 400.0f, 17);
    MP_RAWADJUST_DATA d = MP_RawAdjustNeutral();
    d[eDENOISE_COLORCLOUDS] = 0.5f;
    d[eDENOISE_BANDING] = 0.4f;
    std::vector<uint16_t> result = picture;
    CExposureSeries series;
    series.CalcRAWAdjustOnBuffer(d, W, H, result.data(), result.data(), 22, 0.0f, 1.0f, 1.0f);

    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].name, "MP_calcPixelColorClouds");
    EXPECT_EQ(steps[1].name, "MP_calcPixelDeNoiseBanding");
    EXPECT_FLOAT_EQ(steps[0].P.p[1][0], 0.5f);
    EXPECT_FLOAT_EQ(steps[1].P.p[1][0], 0.4f);
    // Recording ends here, so nothing can lengthen the list while the loop walks it.
    s_steps = nullptr;
    std::vector<uint16_t> expected = picture;
    for (Step& s : steps) {
        const MP_KernelDriver real =
            s.name == "MP_calcPixelColorClouds" ? MP_calcPixelColorClouds : MP_calcPixelDeNoiseBanding;
        // Both drivers work in place on the same buffer, so the second one sees the first one's
        // output, as in the chain.
        ASSERT_EQ(real(W, H, expected.data(), expected.data(), 6, 6, &s.P), 0) << s.name;
    }
    // Equality is exact: the chain may add no rounding or extra step. The next check keeps two
    // untouched pictures from passing as equal.
    EXPECT_TRUE(result == expected);
    EXPECT_FALSE(result == picture);
    EXPECT_GT(dntest::psnr(result, clean), dntest::psnr(picture, clean));
}

}  // namespace
