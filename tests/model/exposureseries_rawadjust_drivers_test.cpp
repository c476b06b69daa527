// The RAW adjustment chain with the real white balance, colour temperature
// and chromatic-aberration drivers on a generated exposure: the chain's
// result equals the drivers run in turn with the blocks the chain hands them.
#include <array>
#include <string>
#include <vector>

#include "ExposureTestUtil.h"
#include "core/MP_calccl.h"
#include "effects/colour/MP_colour_drivers.h"
#include "exposureseries.h"
#include "rawadjustdata.h"

namespace {

constexpr int W = 48;
constexpr int H = 36;

// The panorama mode is a global that the parameter block does not carry, so it is recorded beside
// the block; a replay needs both.
struct Step {
    std::string name;
    MP_Params P;
    int panorama;
};
// Connects the free wrapper functions with the running fixture. While it is null the wrappers only
// pass their calls on.
std::vector<Step>* s_steps = nullptr;

template <MP_KernelDriver Real>
int forward(const char* name, unsigned w, unsigned h, unsigned short* src, unsigned short* dst, unsigned sb,
            unsigned db, MP_Params* p)
{
    // Mode and block are read before the real driver runs, so they show what the chain had set up
    // for that step.
    if (s_steps)
        s_steps->push_back(Step{name, *p, MP_UI_GetPanoramaMode()});
    return Real(w, h, src, dst, sb, db, p);
}
int temperature(unsigned w, unsigned h, unsigned short* s, unsigned short* d, unsigned sb, unsigned db, MP_Params* p)
{
    return forward<MP_calcPixelColorTemperature>("MP_calcPixelColorTemperature", w, h, s, d, sb, db, p);
}
int white(unsigned w, unsigned h, unsigned short* s, unsigned short* d, unsigned sb, unsigned db, MP_Params* p)
{
    return forward<MP_calcPixelWhitebalance>("MP_calcPixelWhitebalance", w, h, s, d, sb, db, p);
}
int aberration(unsigned w, unsigned h, unsigned short* s, unsigned short* d, unsigned sb, unsigned db, MP_Params* p)
{
    return forward<MP_calcPixelChromaticAberration>("MP_calcPixelChromaticAberration", w, h, s, d, sb, db, p);
}

class RawAdjustDrivers : public ExposureTest {
protected:
    void SetUp() override
    {
        ExposureTest::SetUp();
        s_steps = &steps;
        MP_OverrideKernelDriverForTest("MP_calcPixelColorTemperature", temperature);
        MP_OverrideKernelDriverForTest("MP_calcPixelWhitebalance", white);
        MP_OverrideKernelDriverForTest("MP_calcPixelChromaticAberration", aberration);
    }
    // The panorama mode is reset as well, because the replay in the test changes that global
    // itself and may stop early on a failed ASSERT.
    void TearDown() override
    {
        for (const char* n :
             {"MP_calcPixelColorTemperature", "MP_calcPixelWhitebalance", "MP_calcPixelChromaticAberration"})
            MP_OverrideKernelDriverForTest(n, nullptr);
        s_steps = nullptr;
        MP_UI_SetPanoramaMode(0);
        MP_geometryFreeBuffers();
        ExposureTest::TearDown();
    }
    std::vector<Step> steps;
};

TEST_F(RawAdjustDrivers, WhiteBalanceTemperatureAndAberrationRunTheRealDrivers)
{
    // A generated exposure with a blue cast and hard coloured edges.
    std::vector<uint16_t> picture = fixtures::texturedRGB(W, H, 9);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            uint16_t* px = &picture[((size_t)y * W + x) * 3];
            // Saturates instead of wrapping: 60000 + 9000 ends at 65535, while a plain 16-bit sum
            // would fall to 3464 and turn the cast dark.
            px[2] = (uint16_t)std::min(65535, px[2] + 9000);
            // Picks every other cell of an 8 x 8 pixel checkerboard: pixel (8, 0) gives 1 and is
            // recoloured, (8, 8) gives 2 and stays. The cell borders are the hard edges for the
            // aberration step.
            if ((x / 8 + y / 8) % 2) {
                px[0] = (uint16_t)(px[0] / 3);
                px[1] = (uint16_t)std::min(65535, px[1] + 20000);
            }
        }
    MP_RAWADJUST_DATA d = MP_RawAdjustNeutral();
    d[eWHITEBALANCE_TEMPERATURE] = 0.6f;
    // Red and blue are set apart on purpose: with three equal channels the white balance step
    // would be left out and only two steps recorded.
    d[eWHITEBALANCE_RED] = 0.45f;
    d[eWHITEBALANCE_BLUE] = 0.65f;
    d[eCOLOR_ABERRATION] = 0.7f;
    std::vector<uint16_t> result = picture;
    CExposureSeries series;
    // Source and target are the same buffer, which is also how the drivers are replayed below.
    series.CalcRAWAdjustOnBuffer(d, W, H, result.data(), result.data(), 22, 0.0f, 1.0f, 1.0f);

    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].name, "MP_calcPixelColorTemperature");
    EXPECT_EQ(steps[1].name, "MP_calcPixelWhitebalance");
    EXPECT_EQ(steps[2].name, "MP_calcPixelChromaticAberration");
    // The same drivers by hand, in place, with the blocks the chain handed over.
    s_steps = nullptr;
    std::vector<uint16_t> expected = picture;
    for (Step& s : steps) {
        // Each replayed driver must run under the mode it had in the chain, since the global has
        // been changed back by now.
        MP_UI_SetPanoramaMode(s.panorama);
        const MP_KernelDriver real = s.name == "MP_calcPixelColorTemperature" ? MP_calcPixelColorTemperature
                                     : s.name == "MP_calcPixelWhitebalance"   ? MP_calcPixelWhitebalance
                                                                              : MP_calcPixelChromaticAberration;
        ASSERT_EQ(real(W, H, expected.data(), expected.data(), 6, 6, &s.P), 0) << s.name;
    }
    EXPECT_TRUE(result == expected);
    EXPECT_FALSE(result == picture);
    // The chain's steps changed the picture where the cast was: blue came down on average.
    double blueBefore = 0, blueAfter = 0;
    // Starting at 2 in steps of 3 visits the channel that got the cast. Sums serve as well as
    // averages, as both pictures have the same 1728 pixels, and a double holds sums up to 1728 *
    // 65535 exactly.
    for (size_t i = 2; i < picture.size(); i += 3) {
        blueBefore += picture[i];
        blueAfter += result[i];
    }
    EXPECT_NE(blueBefore, blueAfter);
}

}  // namespace
