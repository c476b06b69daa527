// A merge of a generated bracket takes the operator dock's kernel name,
// parameter block and fusion method.
#include <gtest/gtest.h>

#include <QPushButton>

#include "../model/SeriesTestUtil.h"
#include "KernelRecorder.h"
#include "OperatorDockTestUtil.h"
#include "hdrslider.h"

namespace {

// One fusion mode and the integral multiplier that must be in force after the merge: 0 for
// discrete, 1 for integral.
struct SMergeCase {
    const char* name;
    bool discrete;
    float multiplier;
};

class OperatorDockMerge : public seriestest::SeriesTest, public ::testing::WithParamInterface<SMergeCase> {
protected:
    void SetUp() override
    {
        seriestest::SeriesTest::SetUp();
        OperatorDockEnvironment::Set(&env);
    }
    void TearDown() override
    {
        // The dock is deleted before its environment and the series services are taken down.
        // Deleting null is harmless if the test stopped before making one.
        delete m_pDock;
        OperatorDockEnvironment::Set(nullptr);
        seriestest::SeriesTest::TearDown();
    }
    CountingEnvironment env;
    HDROperatorDockWidget* m_pDock = nullptr;
};

}  // namespace

TEST_P(OperatorDockMerge, MergeRunsTheChosenOperatorWithItsSliders)
{
    const SMergeCase& c = GetParam();
    // The dock replaces the test's own services while it exists.
    m_pDock = new HDROperatorDockWidget("HDR Algorithmen", nullptr);
    HDROperatorDockWidget* d = m_pDock;
    d->m_pOperatorListWidget->setCurrentRow(2);  // "Luminanz Distanz"
    ASSERT_EQ(d->GetKernelName(), "MP_calcPixelFastHDRdistance");
    HDRSlider* nightDay = d->ParameterSlider(2, 3);
    ASSERT_NE(nightDay, nullptr);
    for (int i = 0; i < 40; ++i) nightDay->TriggerAction(QAbstractSlider::SliderSingleStepAdd);
    // Read back from the slider instead of calculated, so the check doesn't depend on the step
    // width.
    const float fraction = nightDay->GetValueF();
    ASSERT_GT(fraction, 0.5f);
    (c.discrete ? d->m_pHDRMode1Button : d->m_pHDRMode2Button)->click();

    CExposureSeries s;
    BuildBracket(s, SmallBracket(3));
    // What the workflow does before a merge.
    s.m_sKernelName = d->GetKernelName();
    // Fills the whole parameter block from its first element. Slot 3 arrives in p[3][0] and slot 1
    // in p[1][0], as checked below.
    d->GetParameterValues(&s.m_afParams[0][0]);
    // 0.5 is neither of the expected results, so the merge itself has to set the multiplier.
    MP_UI_SetIntegralHDRMultiplier(0.5f);
    // Must exist before the merge starts, or the kernel calls would go unrecorded.
    fixtures::KernelRecorder recorder({"MP_calcPixelFastHDRdistance"}, false);
    ASSERT_TRUE(s.HDR(true));
    // Three calls for a bracket of three; the assertion also keeps the loop from passing on an
    // empty list.
    ASSERT_EQ(recorder.calls().size(), 3u);
    for (const fixtures::SKernelCall& call : recorder.calls()) {
        EXPECT_EQ(call.name, "MP_calcPixelFastHDRdistance");
        EXPECT_FLOAT_EQ(call.params.p[3][0], fraction);
        EXPECT_FLOAT_EQ(call.params.p[1][0], d->ParameterSlider(2, 1)->GetValueF());
    }
    EXPECT_EQ(MP_UI_GetIntegralHDRMultiplier(), c.multiplier);
}

INSTANTIATE_TEST_SUITE_P(Fusion, OperatorDockMerge,
                         ::testing::Values(SMergeCase{"Discrete", true, 0.0f}, SMergeCase{"Integral", false, 1.0f}),
                         [](const ::testing::TestParamInfo<SMergeCase>& i) { return std::string(i.param.name); });
