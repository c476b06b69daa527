// A preset of a tone mapping and three tone operators, written to a file and
// read back, runs through the post-processing pass and gives the picture of
// the same kernels run one after another through the launcher.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstring>
#include <vector>

#include "EngineFixture.h"
#include "core/MP_calccl.h"
#include "openclmanager.h"
#include "postprocessing.h"
#include "postprocessing_services.h"

namespace {

// Values land in pfValues in list order. Nothing checks the index, so a list must not be longer
// than that array.
SParameter parameter(int type, std::initializer_list<float> values)
{
    SParameter p;
    p.eType = type;
    int i = 0;
    for (float v : values)
        p.pfValues[i++] = v;
    return p;
}

// The order of the parameters matters: parameter k later becomes row k of the kernel's block. The
// name is read as UTF-8 because one of them holds a non-ASCII letter.
SOperator op(const char* kernel, const char* name, std::initializer_list<SParameter> parameters)
{
    SOperator o;
    o.sKernel = kernel;
    o.sName = QString::fromUtf8(name);
    for (const SParameter& p : parameters)
        o.vParameters.append(p);
    return o;
}

struct ChainCase {
    const char* name;
    float lightShadowOpacity;  // below 100: the light and shadow blends
    // Goes into the single slider of MP_calcPixelWeighedBW.
    float spread;
    bool geometry;             // a shape on the gradation curve
};

class ToneChain : public EngineTest, public ::testing::WithParamInterface<ChainCase> {
protected:
    // The buffers are static, so they outlive the preset objects. They are freed here, before the
    // base fixture goes down, and also when an ASSERT has ended the test body early.
    void TearDown() override
    {
        CPostProcessing::DeleteBuffer();
        MP_geometryFreeBuffers();
        EngineTest::TearDown();
    }
};

TEST_P(ToneChain, EqualsTheKernelsRunInTurn)
{
    const ChainCase& c = GetParam();
    const int w = 96, h = 70;
    MP_UI_SetShowExexcuteKernelOutput(0);
    CPostProcessing preset;
    // Six x, y pairs with every y at 1, so the curve is flat.
    const SParameter mask = parameter(ePARAM_SPLINE, {0, 1, 0.2f, 1, 0.4f, 1, 0.6f, 1, 0.8f, 1, 1, 1});
    preset.m_vOperators.append(op("MP_calcPixelTMmeanlog", "Tonemapping Mittelwert",
                                  {parameter(ePARAM_SLIDER, {0.0f}), parameter(ePARAM_SLIDER, {0.6f}),
                                   parameter(ePARAM_SLIDER, {0.3f}), parameter(ePARAM_SLIDER, {0.0f}),
                                   parameter(ePARAM_SLIDER, {0.0f}), mask, parameter(ePARAM_LAYER, {0, 100}),
                                   parameter(ePARAM_GEO, {0})}));
    preset.m_vOperators.append(
        op("MP_calcPixelGradationLagrange", "Gradationskurve",
           {parameter(ePARAM_SPLINE, {0, 0, 0.2f, 0.3f, 0.4f, 0.55f, 0.6f, 0.7f, 0.8f, 0.88f, 1, 1}),
            parameter(ePARAM_LAYER, {0, 100}),
            c.geometry ? parameter(ePARAM_GEO, {1, 0.3f, 0.3f, 0.4f, 0.5f, 0, 0.5f, 0.5f})
                       : parameter(ePARAM_GEO, {0})}));
    preset.m_vOperators.append(op("MP_calcPixelLightShadow", "Licht/Schatten anpassen",
                                  {parameter(ePARAM_SLIDER, {0.9f}), parameter(ePARAM_SLIDER, {0.05f}),
                                   parameter(ePARAM_SLIDER, {0.6f}), parameter(ePARAM_SLIDER, {0.4f}),
                                   parameter(ePARAM_LAYER, {0, c.lightShadowOpacity}), parameter(ePARAM_GEO, {0})}));
    preset.m_vOperators.append(op("MP_calcPixelWeighedBW", "gewogener Schwarz/Weißpunkt",
                                  {parameter(ePARAM_SLIDER, {c.spread}), parameter(ePARAM_LAYER, {0, 100}),
                                   parameter(ePARAM_GEO, {0})}));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("tone.ini");
    // The preset goes through a file, so the pass below runs on values that were written and
    // parsed again.
    preset.ToSettings(file, false);
    CPostProcessing loaded;
    loaded.SetSettingsPath(file);
    ASSERT_TRUE(loaded.FromSettings());
    ASSERT_EQ(loaded.m_vOperators.size(), 4);

    const std::vector<uint16_t> picture = fixtures::texturedRGB(w, h, 31);
    // InitBuffer gets a copy, which leaves picture untouched as the starting point for the second
    // computation and for the last check.
    std::vector<uint16_t> input = picture;
    // Both sizes are equal, so the preview has the full w x h pixels and the copy of
    // picture.size() values below stays inside it.
    ASSERT_EQ(CPostProcessing::InitBuffer(input.data(), QSize(w, h), QSize(w, h), true), 0);
    ASSERT_EQ(CPostProcessing::GetPreviewBufferSize(), QSize(w, h));
    loaded.Process(w, h, true);
    const uint16_t* out = CPostProcessing::GetPreviewBuffer();
    const std::vector<uint16_t> chain(out, out + picture.size());

    // The same kernels by hand, each with the block the pass builds.
    std::vector<uint16_t> expected = picture;
    // The luminance weights have to be set before the first kernel, from the untouched picture or
    // from the sliders, depending on the options.
    if (PostProcessingServices::Options().LuminanceFromPicture())
        MP_UI_SetLuminanceRGBFromBuffer(expected.data(), w, h, 1);
    else
        PostProcessingServices::Options().SetLuminanceRGBBySliderValues();
    // Takes the operators from loaded, not from preset, so any rounding in the file affects both
    // results alike.
    for (const SOperator& o : loaded.m_vOperators) {
        MP_Params P;
        CPostProcessing::InitKernelParams(P, w, h, w, h);
        // Copies a whole row, so pfValues must be at least as large as one row of the block.
        for (int k = 0; k < o.vParameters.size(); ++k)
            std::memcpy(P.p[k], o.vParameters[k].pfValues, sizeof(P.p[k]));
        const QByteArray kernel = o.sKernel.toLatin1();
        // Source and destination are the same buffer, so each kernel works on the result of the
        // one before. A pixel has 6 bytes: three channels of 16 bits.
        EXPECT_EQ(OpenCLManager::getInstance()->executeKernel(kernel.constData(), w, h, expected.data(),
                                                              expected.data(), 6, 6, &P, -1, 0.0f, 0.0f),
                  0);
    }
    // The match must be exact to the bit. The second check is needed because a pass and kernels
    // that change nothing would also agree.
    EXPECT_TRUE(chain == expected);
    EXPECT_FALSE(chain == picture);
}

// The lambda turns the case name into the test's suffix, so names may hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(PostProcessing, ToneChain,
                         ::testing::Values(ChainCase{"plain", 100.0f, 0.0f, false},
                                           ChainCase{"blended", 70.0f, 0.4f, true}),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
