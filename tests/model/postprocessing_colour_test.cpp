// A preset of a tone mapping, colour intensity, vignette and grain, written to
// a file and read back, runs through the post-processing pass and gives the
// picture of the same kernels run one after another; the film-type pass runs
// its real colour steps on a generated picture.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstring>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "KernelRecorder.h"
#include "core/MP_calccl.h"
#include "core/MP_dispatch.h"
#include "openclmanager.h"
#include "postprocessing.h"
#include "postprocessing_services.h"

namespace {

// Fills the values from the front and leaves the rest as SParameter sets them up. The list must
// not be longer than pfValues.
SParameter parameter(int type, std::initializer_list<float> values)
{
    SParameter p;
    p.eType = type;
    int i = 0;
    for (float v : values)
        p.pfValues[i++] = v;
    return p;
}

// The order of the parameters is part of the kernel's interface: the one at position k is copied
// into slot k of the parameter block.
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
    float vignetteOpacity;  // below 100: the vignette blends
    bool geometry;          // a shape on the grain
};

class ColourChain : public EngineTest, public ::testing::WithParamInterface<ChainCase> {
protected:
    void TearDown() override
    {
        // These buffers are reached through static or free functions and would outlive the test
        // object, so they are released here, ahead of the base class's own teardown.
        CPostProcessing::DeleteBuffer();
        MP_geometryFreeBuffers();
        EngineTest::TearDown();
    }
};

TEST_P(ColourChain, EqualsTheKernelsRunInTurn)
{
    const ChainCase& c = GetParam();
    const int w = 96, h = 70;
    MP_UI_SetShowExexcuteKernelOutput(0);
    CPostProcessing preset;
    // Read as x, y pairs, this spline is 1 at all six points and so treats all brightnesses alike,
    // whereas the curve below rises and falls.
    const SParameter mask = parameter(ePARAM_SPLINE, {0, 1, 0.2f, 1, 0.4f, 1, 0.6f, 1, 0.8f, 1, 1, 1});
    const SParameter curve = parameter(ePARAM_SPLINE, {0, 0.2f, 0.2f, 0.5f, 0.4f, 1, 0.6f, 1, 0.8f, 0.7f, 1, 0.4f});
    // The order in which operators are appended is the order in which they run, both in Process
    // and in the comparison loop.
    preset.m_vOperators.append(op("MP_calcPixelTMmeanlog", "Tonemapping Mittelwert",
                                  {parameter(ePARAM_SLIDER, {0.0f}), parameter(ePARAM_SLIDER, {0.6f}),
                                   parameter(ePARAM_SLIDER, {0.3f}), parameter(ePARAM_SLIDER, {0.0f}),
                                   parameter(ePARAM_SLIDER, {0.0f}), mask, parameter(ePARAM_LAYER, {0, 100}),
                                   parameter(ePARAM_GEO, {0})}));
    preset.m_vOperators.append(op("MP_calcPixelColorIntensity", "Farbleuchtkraft",
                                  {parameter(ePARAM_SLIDER, {0.8f}), curve, parameter(ePARAM_LAYER, {0, 100}),
                                   parameter(ePARAM_GEO, {0})}));
    preset.m_vOperators.append(op("MP_calcPixelVignette", "Vignettierung",
                                  {parameter(ePARAM_SLIDER, {0.3f}), parameter(ePARAM_SLIDER, {0.2f}),
                                   parameter(ePARAM_SLIDER, {0.5f}), parameter(ePARAM_POSITION, {0.4f, 0.6f}),
                                   parameter(ePARAM_COLOR, {0, 0, 1.0f, 0.8f, 0.6f}),
                                   parameter(ePARAM_LAYER, {0, c.vignetteOpacity}), parameter(ePARAM_GEO, {0})}));
    preset.m_vOperators.append(
        op("MP_calcPixelAddGrain", "Körnung hinzufügen",
           {parameter(ePARAM_SLIDER, {0.5f}), parameter(ePARAM_SLIDER, {0.3f}), mask, parameter(ePARAM_LAYER, {0, 100}),
            c.geometry ? parameter(ePARAM_GEO, {1, 0.3f, 0.25f, 0.4f, 0.5f, 1, 0.45f, 0.55f}) : parameter(ePARAM_GEO, {0})}));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("colour.ini");
    preset.ToSettings(file, false);
    // From here on both runs take their operators from this object, so they work with the values
    // as they came back from the file.
    CPostProcessing loaded;
    loaded.SetSettingsPath(file);
    ASSERT_TRUE(loaded.FromSettings());
    ASSERT_EQ(loaded.m_vOperators.size(), 4);

    const std::vector<uint16_t> picture = fixtures::texturedRGB(w, h, 41);
    // InitBuffer gets a copy, so that the second run can start from the same untouched picture.
    std::vector<uint16_t> input = picture;
    ASSERT_EQ(CPostProcessing::InitBuffer(input.data(), QSize(w, h), QSize(w, h), true), 0);
    loaded.Process(w, h, true);
    const uint16_t* out = CPostProcessing::GetPreviewBuffer();
    // Copied out before the kernels run again, because the preview buffer belongs to
    // CPostProcessing and is shared by its objects.
    const std::vector<uint16_t> chain(out, out + picture.size());

    std::vector<uint16_t> expected = picture;
    // The luminance is shared state that has to be set the same way as for the pass. It is taken
    // once from the unprocessed picture, before the first kernel changes it.
    if (PostProcessingServices::Options().LuminanceFromPicture())
        MP_UI_SetLuminanceRGBFromBuffer(expected.data(), w, h, 1);
    else
        PostProcessingServices::Options().SetLuminanceRGBBySliderValues();
    std::vector<std::vector<uint16_t>> steps;
    for (const SOperator& o : loaded.m_vOperators) {
        MP_Params P;
        // The general values go in first, so the operator's own parameters, copied afterwards, are
        // not overwritten. Each copy fills a whole slot, so pfValues must be at least that long.
        CPostProcessing::InitKernelParams(P, w, h, w, h);
        for (int k = 0; k < o.vParameters.size(); ++k)
            std::memcpy(P.p[k], o.vParameters[k].pfValues, sizeof(P.p[k]));
        const QByteArray kernel = o.sKernel.toLatin1();
        // Input and output are the same buffer, so each kernel works on the result of the one
        // before, as in a chain.
        EXPECT_EQ(OpenCLManager::getInstance()->executeKernel(kernel.constData(), w, h, expected.data(),
                                                              expected.data(), 6, 6, &P, -1, 0.0f, 0.0f),
                  0);
        steps.push_back(expected);
    }
    EXPECT_TRUE(chain == expected);
    // Every colour step changed the picture.
    for (size_t i = 1; i < steps.size(); ++i)
        EXPECT_FALSE(steps[i] == steps[i - 1]) << i;
}

INSTANTIATE_TEST_SUITE_P(PostProcessing, ColourChain,
                         ::testing::Values(ChainCase{"plain", 100.0f, false}, ChainCase{"blended", 60.0f, true}),
                         [](const auto& i) { return std::string(i.param.name); });

// ---- film type -------------------------------------------------------------------------------------

class FilmTypeColour : public EngineTest {
protected:
    void TearDown() override
    {
        // The film table is static, so it is emptied here to keep its entries out of later tests.
        PostProcessingServices::SetFilmTypeTable({});
        EngineTest::TearDown();
    }
};

TEST_F(FilmTypeColour, RunsItsRealStepsAsTheKernelsInTurn)
{
    const int w = 40, h = 28;
    MP_UI_SetShowExexcuteKernelOutput(0);
    SFilmTypeValues neutral{}, film{};
    const float values[kFilmTypeValueCount] = {0.1f, 0.6f, 0.7f, 0.3f, 0.2f, 0.5f, 0.25f, 0.4f,
                                               0.6f, 0.45f, 0.55f, 0.4f, 0.5f, 0.7f, 0.35f, 0.52f, 0.8f};
    for (int i = 0; i < kFilmTypeValueCount; ++i)
        film[(size_t)i] = values[i];
    // The filled entry stands at index 1, the number passed to SetFilmTyp below.
    PostProcessingServices::SetFilmTypeTable({neutral, film});
    const std::vector<std::string> kernels = {"MP_calcPixelHueExpose",      "MP_calcPixelColorPalette",
                                              "MP_calcPixelGradationLagrange", "MP_calcPixelBasicTools",
                                              "MP_calcPixelDeNoiseAverage", "MP_calcPixelSharpen",
                                              "MP_calcPixelColorIntensity", "MP_calcPixelColorTemperature",
                                              "MP_calcPixelAddGrain"};
    const std::vector<uint16_t> picture = fixtures::texturedRGB(w, h, 5);

    // The steps and their parameter blocks, recorded without changing anything.
    std::vector<fixtures::SKernelCall> calls;
    {
        // The recorder lives only inside this block, so the later pass runs the real kernels. The
        // calls are copied out before it is destroyed.
        fixtures::KernelRecorder rec(kernels, false);
        CPostProcessing preset;
        preset.SetFilmTyp(1);
        preset.m_fFilmIntensity = 0.7f;
        preset.m_fFilmGrain = 0.35f;
        std::vector<uint16_t> copy = picture;
        ASSERT_EQ(preset.ProcessFilmType(w, h, false, copy.data(), QSize(w, h)), 0);
        calls = rec.calls();
    }
    ASSERT_GE(calls.size(), 4u);

    // Film type, intensity and grain must match the recorded pass, or the recorded parameter
    // blocks would not belong to this result.
    CPostProcessing preset;
    preset.SetFilmTyp(1);
    preset.m_fFilmIntensity = 0.7f;
    preset.m_fFilmGrain = 0.35f;
    std::vector<uint16_t> result = picture;
    ASSERT_EQ(preset.ProcessFilmType(w, h, false, result.data(), QSize(w, h)), 0);

    std::vector<uint16_t> expected = picture;
    int real = 0;
    for (const fixtures::SKernelCall& c : calls) {
        // The kernel takes a pointer to its parameters, so it gets a copy and the recorded call
        // stays unchanged.
        MP_Params P = c.params;
        const std::vector<uint16_t> before = expected;
        EXPECT_EQ(MP_UI_executeKernel(c.name.c_str(), w, h, expected.data(), expected.data(), 6, 6, &P, -1, 0, 0), 0);
        // These four must visibly change the picture; the other recorded kernels are replayed too,
        // but may leave it as it is.
        if (c.name == "MP_calcPixelHueExpose" || c.name == "MP_calcPixelColorPalette" ||
            c.name == "MP_calcPixelColorIntensity" || c.name == "MP_calcPixelAddGrain") {
            ++real;
            EXPECT_FALSE(expected == before) << c.name << " left the picture unchanged";
        }
    }
    // The replay follows the pass's own recording, so a step dropped from the pass would be
    // missing on both sides and still compare equal; the count notices it.
    EXPECT_EQ(real, 4);
    EXPECT_TRUE(result == expected);
}

}  // namespace
