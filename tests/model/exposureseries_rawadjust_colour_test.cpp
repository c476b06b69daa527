// The RAW development chain runs its real colour steps: colour balance,
// colour intensity, palette and vignette change the picture exactly as the
// kernels run one after another with the blocks the chain hands them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ExposureTestUtil.h"
#include "KernelRecorder.h"
#include "core/MP_dispatch.h"
#include "exposureseries.h"
#include "rawadjustdata.h"

namespace {

class RawAdjustColour : public ExposureTest {};

TEST_F(RawAdjustColour, RunsItsRealColourStepsAsTheKernelsInTurn)
{
    const int w = 40, h = 30;
    // Configured luminance weights: the chain measures them again between
    // steps, which a recording that leaves the picture alone cannot repeat.
    StoreSettings().m_bLuminanceAuto = false;
    StoreSettings().m_fLuminanceR = 0.3f;
    StoreSettings().m_fLuminanceG = 0.55f;
    StoreSettings().m_fLuminanceB = 0.15f;
    MP_RAWADJUST_DATA d = MP_RawAdjustNeutral();
    d[eCOLORBALANCE_CR] = 0.7f;
    d[eCOLORBALANCE_YB] = 0.35f;
    d[eCOLOR_INTENSITY] = 0.65f;
    for (int k = 0; k < 8; ++k)
        d[ePALETTE_RED + k] = 0.1f * (float)(k + 1);
    d[eDISTORTION_VIGNETTE] = 0.2f;
    const std::vector<std::string> kernels = {"MP_calcPixelColorBalance", "MP_calcPixelColorIntensity",
                                              "MP_calcPixelColorPalette", "MP_calcPixelVignette"};
    const std::vector<uint16_t> picture = fixtures::texturedRGB(w, h, 9);

    std::vector<fixtures::SKernelCall> calls;
    {
        fixtures::KernelRecorder rec(kernels, false);
        CExposureSeries series;
        std::vector<uint16_t> copy = picture, target(picture.size());
        series.CalcRAWAdjustOnBuffer(d, w, h, copy.data(), target.data(), -1, 0.0f, 1.0f, 1.0f);
        calls = rec.calls();
    }
    ASSERT_EQ(calls.size(), kernels.size());

    CExposureSeries series;
    std::vector<uint16_t> source = picture, result(picture.size());
    series.CalcRAWAdjustOnBuffer(d, w, h, source.data(), result.data(), -1, 0.0f, 1.0f, 1.0f);

    std::vector<uint16_t> expected = picture;
    for (size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].name, kernels[i]);
        MP_Params P = calls[i].params;
        const std::vector<uint16_t> before = expected;
        EXPECT_EQ(MP_UI_executeKernel(calls[i].name.c_str(), w, h, expected.data(), expected.data(), 6, 6, &P, -1, 0,
                                      0),
                  0);
        EXPECT_FALSE(expected == before) << calls[i].name << " left the picture unchanged";
    }
    EXPECT_TRUE(result == expected);
}

}  // namespace
