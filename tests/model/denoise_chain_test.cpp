// The noise filters on their roads through the model: the preset chain's
// double "Entrauschen Luminance (HD)" run with the real drivers.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "DenoiseFixture.h"
#include "EngineFixture.h"
#include "core/MP_dispatch.h"
#include "effects/denoise/MP_denoise_drivers.h"
#include "postprocessing.h"
#include "postprocessing_services.h"

namespace {

// Fills pfValues from the front and leaves the remaining entries as the constructor set them. The
// list must not be longer than pfValues, as nothing checks it here.
SParameter param(EParameterType type, std::initializer_list<float> v)
{
    SParameter p;
    p.eType = type;
    int i = 0;
    for (float x : v)
        p.pfValues[i++] = x;
    return p;
}

class DenoiseChain : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        MP_UI_SetShowExexcuteKernelOutput(0);
    }
    void TearDown() override
    {
        // The picture buffer is static in CPostProcessing and would outlive the test, so it is
        // released before the engine is torn down.
        CPostProcessing::DeleteBuffer();
        EngineTest::TearDown();
    }
};

TEST_F(DenoiseChain, LuminanceHdRunsTwiceAsTwoDirectRuns)
{
    const int w = 48, h = 36;
    const std::vector<uint16_t> src = dntest::noisyLuminance(dntest::cleanPicture(w, h), 1500.0f);
    // src is read again below as the input of the direct runs, so the comparison relies on the
    // chain leaving it unchanged.
    ASSERT_EQ(CPostProcessing::InitBuffer(const_cast<uint16_t*>(src.data()), QSize(w, h), QSize(w, h), false), 0);
    SOperator op;
    op.sKernel = "MP_calcPixelDeNoiseLumHD";
    op.sName = "Entrauschen Luminance (HD)";
    // The parameters are matched by position: entry n here corresponds to row n of the MP_Params
    // built below. The spline is six x, y pairs with y = 1, the same flat curve as setFlatCurve
    // puts into row 2.
    op.vParameters.append(param(ePARAM_SLIDER, {0.6f}));
    op.vParameters.append(param(ePARAM_SLIDER, {0.4f}));
    op.vParameters.append(param(ePARAM_SPLINE, {0, 1, 0.2f, 1, 0.4f, 1, 0.6f, 1, 0.8f, 1, 1, 1}));
    op.vParameters.append(param(ePARAM_LAYER, {0, 100}));
    op.vParameters.append(param(ePARAM_GEO, {0}));
    CPostProcessing preset;
    preset.m_vOperators = {op};
    ASSERT_EQ(preset.Process(w, h, false), 0);
    const uint16_t* b = CPostProcessing::GetBuffer();
    const std::vector<uint16_t> chain(b, b + (size_t)w * h * 3);

    MP_Params p = fixtures::neutralParams(w, h);
    p.p[0][0] = 0.6f;
    p.p[1][0] = 0.4f;
    dntest::setFlatCurve(p, 2, 1.0f);
    p.p[3][1] = 100.0f;
    std::vector<uint16_t> direct = src;
    ASSERT_EQ(MP_calcPixelDeNoiseLumHD(w, h, direct.data(), direct.data(), 6, 6, &p), 0);
    // The second run is weaker: 0.6 becomes about 0.2 and 0.4 becomes 0.2. It works in place on
    // the result of the first run. The factor must stay 0.33333f, because a more exact third could
    // change single pixels.
    p.p[0][0] = 0.6f * 0.33333f;
    p.p[1][0] = 0.4f * 0.5f;
    ASSERT_EQ(MP_calcPixelDeNoiseLumHD(w, h, direct.data(), direct.data(), 6, 6, &p), 0);
    // Compared bit for bit; the check after it makes sure that the two equal results are also
    // closer to the clean picture than the noisy source.
    EXPECT_TRUE(chain == direct);
    EXPECT_GT(dntest::psnr(chain, dntest::cleanPicture(w, h)), dntest::psnr(src, dntest::cleanPicture(w, h)));
}

}  // namespace
