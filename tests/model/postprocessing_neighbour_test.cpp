// A preset of the colour temperature, the soft contrast and the light tuner,
// written to a file and read back, runs through the post-processing pass and
// gives the picture of the same kernels run one after another through the
// launcher, in panorama mode too.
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

SParameter parameter(int type, std::initializer_list<float> values)
{
    SParameter p;
    p.eType = type;
    int i = 0;
    for (float v : values)
        p.pfValues[i++] = v;
    return p;
}

// The order of the list matters: the parameter at position k later fills row k of the kernel's
// block. The name goes through UTF-8 so that it may contain umlauts.
SOperator op(const char* kernel, const char* name, std::initializer_list<SParameter> parameters)
{
    SOperator o;
    o.sKernel = kernel;
    o.sName = QString::fromUtf8(name);
    for (const SParameter& p : parameters)
        o.vParameters.append(p);
    return o;
}

// The test parameter says whether panorama mode is on.
class NeighbourChain : public EngineTest, public ::testing::WithParamInterface<bool> {
protected:
    void TearDown() override
    {
        CPostProcessing::DeleteBuffer();
        MP_geometryFreeBuffers();
        // Panorama mode is a global setting, so it is switched off again or it would reach tests
        // that follow.
        MP_UI_SetPanoramaMode(0);
        EngineTest::TearDown();
    }
};

TEST_P(NeighbourChain, EqualsTheKernelsRunInTurn)
{
    const bool panorama = GetParam();
    // The pass switches panorama mode off below 500 pixels on a side.
    const int w = panorama ? 512 : 96, h = panorama ? 500 : 70;
    MP_UI_SetShowExexcuteKernelOutput(0);
    MP_UI_SetPanoramaMode(panorama ? 1 : 0);
    CPostProcessing preset;
    // Six (x, y) points with y = 1 throughout, a mask that treats every tone alike; two of the
    // operators use it.
    const SParameter mask = parameter(ePARAM_SPLINE, {0, 1, 0.2f, 1, 0.4f, 1, 0.6f, 1, 0.8f, 1, 1, 1});
    preset.m_vOperators.append(op("MP_calcPixelColorTemperature", "Farbtemperatur",
                                  {parameter(ePARAM_SLIDER, {0.25f}), mask, parameter(ePARAM_LAYER, {0, 100}),
                                   parameter(ePARAM_GEO, {0})}));
    preset.m_vOperators.append(op("MP_calcPixelSoftContrast", "Weicher Kontrast",
                                  {parameter(ePARAM_SLIDER, {0.75f}), parameter(ePARAM_SLIDER, {0.3f}), mask,
                                   parameter(ePARAM_LAYER, {0, 100}), parameter(ePARAM_GEO, {0})}));
    preset.m_vOperators.append(op("MP_calcPixelLightTuner", "Lichttuner",
                                  {parameter(ePARAM_SLIDER, {0.2f}), parameter(ePARAM_SLIDER, {0.6f}),
                                   parameter(ePARAM_POSITION, {0.3f, 0.7f}), parameter(ePARAM_LAYER, {0, 90}),
                                   parameter(ePARAM_GEO, {0})}));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("neighbour.ini");
    preset.ToSettings(file, false);
    // A second object reads the file, so whatever reaches the pass must have survived writing and
    // reading, not just stayed in memory.
    CPostProcessing loaded;
    loaded.SetSettingsPath(file);
    ASSERT_TRUE(loaded.FromSettings());
    ASSERT_EQ(loaded.m_vOperators.size(), 3);

    const std::vector<uint16_t> picture = fixtures::texturedRGB(w, h, 41);
    // The pass gets a copy, which keeps picture unchanged as the starting point for the comparison
    // run.
    std::vector<uint16_t> input = picture;
    ASSERT_EQ(CPostProcessing::InitBuffer(input.data(), QSize(w, h), QSize(w, h), true), 0);
    loaded.Process(w, h, true);
    const uint16_t* out = CPostProcessing::GetPreviewBuffer();
    // The preview buffer belongs to CPostProcessing and TearDown deletes it, so the result is
    // copied out.
    const std::vector<uint16_t> chain(out, out + picture.size());

    std::vector<uint16_t> expected = picture;
    // The luminance weights are global and affect the kernels. They are set from the still
    // unprocessed picture, before the first kernel writes to expected.
    if (PostProcessingServices::Options().LuminanceFromPicture())
        MP_UI_SetLuminanceRGBFromBuffer(expected.data(), w, h, 1);
    else
        PostProcessingServices::Options().SetLuminanceRGBBySliderValues();
    // Each operator gets a fresh block, so no row of a previous kernel remains. The loop takes the
    // values from the loaded preset, which means any rounding in the file affects both sides
    // equally.
    for (const SOperator& o : loaded.m_vOperators) {
        MP_Params P;
        CPostProcessing::InitKernelParams(P, w, h, w, h);
        // Copies a whole row, sizeof(P.p[k]) bytes, so pfValues has to be at least that long.
        for (int k = 0; k < o.vParameters.size(); ++k)
            std::memcpy(P.p[k], o.vParameters[k].pfValues, sizeof(P.p[k]));
        const QByteArray kernel = o.sKernel.toLatin1();
        // Input and output are the same buffer, so each kernel continues from the result of the
        // one before.
        EXPECT_EQ(OpenCLManager::getInstance()->executeKernel(kernel.constData(), w, h, expected.data(),
                                                              expected.data(), 6, 6, &P, -1, 0.0f, 0.0f),
                  0);
    }
    EXPECT_TRUE(chain == expected);
    // Rules out agreement that comes merely from neither side changing the picture.
    EXPECT_FALSE(chain == picture);
}

// Bool() supplies false and true, and the naming function turns them into "plain" and "panorama"
// in the test names.
INSTANTIATE_TEST_SUITE_P(PostProcessing, NeighbourChain, ::testing::Bool(),
                         [](const auto& i) { return i.param ? std::string("panorama") : std::string("plain"); });

}  // namespace
