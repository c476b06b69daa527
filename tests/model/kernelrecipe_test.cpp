// The kernel recipe: steps run in place on the recipe's picture with its one
// block; the layer goes into the row the kernel's record names; a recipe
// that clears shapes clears the row after the layer row before each run,
// one that keeps them passes the row on as the steps wrote it.
#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.h"
#include "KernelRecorder.h"
#include "core/MP_kernelinfo.h"
#include "core/MP_settings.h"
#include "kernelrecipe.h"

namespace {

// The fixture builds a fresh textured 12 by 8 picture before each test, and the recipes get it by
// raw pointer, so a run changes m_picture itself. The tests check a recipe from three sides: the
// parameter rows it holds, the calls a KernelRecorder captures, and the names passed to the static
// observer.
class KernelRecipeTest : public EngineTest {
protected:
    static constexpr unsigned kW = 12, kH = 8;
    void SetUp() override
    {
        EngineTest::SetUp();
        MP_UI_SetShowExexcuteKernelOutput(0);
        m_picture = fixtures::texturedRGB(kW, kH, 3);
    }
    std::vector<uint16_t> m_picture;
};

}  // namespace

TEST_F(KernelRecipeTest, LayerGoesIntoTheRecordsRow)
{
    // The rows are spelled out here because comparing LayerRowOf with the kernel's record alone
    // would still pass if the record itself changed.
    const struct {
        const char* kernel;
        int row;
    } cases[] = {{"MP_calcPixelSepia", 2},          {"MP_calcPixelLocalContrast", 3},
                 {"MP_calcPixelColorPalette", 8},   {"MP_calcPixelGradationLagrange", 1},
                 {"MP_calcPixelBokehBlur", 6},      {"MP_calcPixelVignette", 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kernel);
        ASSERT_EQ(CKernelRecipe::LayerRowOf(c.kernel), MP_FindKernelInfo(c.kernel)->layerRow);
        EXPECT_EQ(CKernelRecipe::LayerRowOf(c.kernel), c.row);
        CKernelRecipe r(m_picture.data(), kW, kH);
        r.layer(c.kernel, 6.0f, 40.0f);
        // Every row is checked, so a layer written to a wrong or second row fails too. For
        // MP_calcPixelSepia, row 2 must start with 6 and 40 while the other rows start with 0 and
        // 0.
        for (int row = 0; row < MP_MAX_PARAMETER; ++row) {
            EXPECT_EQ(r.params().p[row][0], row == c.row ? 6.0f : 0.0f) << row;
            EXPECT_EQ(r.params().p[row][1], row == c.row ? 40.0f : 0.0f) << row;
        }
    }
    // An unknown kernel or one without a layer writes nothing.
    for (const char* kernel : {"MP_calcPixelNothing", "", "MP_calcPixelCombinedPrePass"}) {
        CKernelRecipe r(m_picture.data(), kW, kH);
        EXPECT_EQ(CKernelRecipe::LayerRowOf(kernel), -1) << kernel;
        r.layer(kernel);
        // Column 1 is compared because the second layer argument lands there, as the loop above
        // shows.
        const MP_Params zero{};
        for (int row = 0; row < MP_MAX_PARAMETER; ++row)
            EXPECT_EQ(r.params().p[row][1], zero.p[row][1]) << kernel << " " << row;
    }
    EXPECT_EQ(CKernelRecipe::LayerRowOf(nullptr), -1);
}

TEST_F(KernelRecipeTest, RunsInPlaceWithItsBlockAndClearsOrKeepsTheShapesRow)
{
    const char* kernel = "MP_calcPixelSepia";  // layer row 2, shapes row 3
    for (CKernelRecipe::Shapes shapes : {CKernelRecipe::Shapes::Keep, CKernelRecipe::Shapes::Clear}) {
        const bool clears = shapes == CKernelRecipe::Shapes::Clear;
        SCOPED_TRACE(clears ? "clear" : "keep");
        // The recorder lives for one pass, so the second pass again expects exactly one call.
        fixtures::KernelRecorder recorder({kernel});
        CKernelRecipe r(m_picture.data(), kW, kH, shapes);
        // Twice the picture's size, 24 by 16 against 12 by 8, gives a scaling case distinct from
        // equal sizes.
        r.fresh(2 * kW, 2 * kH);
        EXPECT_FLOAT_EQ(r.params().previewscalingfactor,
                        MP_UI_GetPreviewScalingFactorFromResolution(2 * kW, 2 * kH, kW, kH));
        r.rows().slider(0, 0.6f).layer(2).shape(3, 0, 1, 0.3f, 0.3f, 1, 0, 1, 0.5f, 0.5f);
        const std::vector<uint16_t> before = m_picture;
        EXPECT_EQ(r.run(kernel, 12, 0.25f, 0.5f), 0);
        // This must stop the test on failure, since calls()[0] needs an entry.
        ASSERT_EQ(recorder.calls().size(), 1u);
        const fixtures::SKernelCall& call = recorder.calls()[0];
        // Equal source and destination pointers are what proves the run is in place.
        EXPECT_EQ(call.source, m_picture.data());
        EXPECT_EQ(call.destination, m_picture.data());
        EXPECT_EQ(call.width, kW);
        EXPECT_EQ(call.height, kH);
        EXPECT_EQ(call.params.p[0][0], 0.6f);
        EXPECT_EQ(call.params.p[2][1], 100.0f);
        // Row 3 follows layer row 2. Keep delivers the 1 and 0.5 set by shape(), Clear delivers
        // zeros, and the slider and layer rows survive both.
        EXPECT_EQ(call.params.p[3][0], clears ? 0.0f : 1.0f);
        EXPECT_EQ(call.params.p[3][7], clears ? 0.0f : 0.5f);
        EXPECT_NE(m_picture, before);  // the recorder changes the picture it was given
    }
}

namespace {
std::vector<std::string> g_seen;
void Observe(const char* kernel, const MP_Params&, int, float, float) { g_seen.push_back(kernel); }
}  // namespace

TEST_F(KernelRecipeTest, ObserverSeesEveryStepInOrder)
{
    fixtures::KernelRecorder recorder({"MP_calcPixelSepia", "MP_calcPixelNegative"});
    // The list outlives a test, so names from an earlier run must go first.
    g_seen.clear();
    CKernelRecipe::s_observer = Observe;
    CKernelRecipe r(m_picture.data(), kW, kH);
    r.fresh(kW, kH);
    r.rows().slider(0, 0.5f);
    r.run("MP_calcPixelSepia");
    r.run("MP_calcPixelNegative");
    r.run("MP_calcPixelSepia");
    // The observer is static and would otherwise go on recording for recipes in later tests.
    CKernelRecipe::s_observer = nullptr;
    // Sepia runs twice, so a repeated step must be reported again.
    EXPECT_EQ(g_seen, (std::vector<std::string>{"MP_calcPixelSepia", "MP_calcPixelNegative", "MP_calcPixelSepia"}));
    EXPECT_EQ(recorder.names(), g_seen);
}
