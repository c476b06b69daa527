// The HDR operator dock in the main window: the real dock in place, the
// series reading it, and a change of operator merging again (real-time mode)
// or lighting the refresh button.
#include "hdrmainwindow.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>

#include <vector>

#include "BracketFiles.h"
#include "MainWindowTestUtil.h"
#include "core/MP_math.h"
#include "exposureseries.h"
#include "hdrslider.h"
#include "options.h"
#include "rawsettings.h"

namespace {

class MainWindowOperatorDockTest : public BracketWindowFixture {
protected:
    // The suite keeps the full-size generated bracket: the dock's operator merges it.
    static void SetUpTestSuite() { WriteBracket(640, 512); }
    void SetUp() override
    {
        BracketWindowFixture::SetUp();
        COptions::getInstance()->m_bRealTime = true;
    }
    void TearDown() override
    {
        COptions::getInstance()->m_bRealTime = true;
        BracketWindowFixture::TearDown();
    }
};

TEST_F(MainWindowOperatorDockTest, TheDockIsTheRealOneAndFeedsTheSeries)
{
    auto w = MakeWindow();
    HDROperatorDockWidget* d = w->m_pHDROperatorDock;
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(g_pHDROperatorDockWidget, d);
    EXPECT_EQ(d->objectName(), "m_pHDROperatorDock");
    EXPECT_EQ(d->GetHDRAlgorithmAmount(), 13);
    // A project participant, so project files keep its keys.
    bool registered = false;
    for (IProject* participant : IProject::s_ppPtr) registered = registered || participant == d;
    EXPECT_TRUE(registered);
    EXPECT_EQ(SeriesServices::OperatorDock().FusionIndex(), 1);
    d->m_pHDRMode1Button->click();
    EXPECT_EQ(SeriesServices::OperatorDock().FusionIndex(), 0);
    w.reset();
    EXPECT_EQ(g_pHDROperatorDockWidget, nullptr);
}

TEST_F(MainWindowOperatorDockTest, LoadingMergesWithTheDocksOperator)
{
    ASSERT_EQ(s_bracket.size(), 3);
    auto w = MakeWindow(s_bracket.join(' '));
    ASSERT_NE(w->Series(), nullptr);
    EXPECT_EQ(w->Series()->m_sKernelName, "MP_calcPixelFastHDRentropy");
    EXPECT_EQ(w->Series()->m_afParams[3][0], 0.5f);

    // Real-time mode: choosing an operator merges with it at once.
    w->m_pHDROperatorDock->m_pOperatorListWidget->setCurrentRow(2);
    EXPECT_EQ(w->Series()->m_sKernelName, "MP_calcPixelFastHDRdistance");

    // Otherwise the series takes the operator, the refresh button lights up
    // and the merge waits; in the HDR step (where the dock is shown) refresh
    // merges.
    w->updateDockWidgets(HDRMainWindow::eHDROperatorDock);
    ASSERT_TRUE(w->IsHDRStep());
    HDRImagePreview* p = w->Preview();
    p->m_pRealTimeModeButton->setChecked(false);
    ASSERT_FALSE(p->GetRefreshButtonEnabled());
    CExposureSeries* s = w->Series();
    const size_t n = size_t(s->m_uiWidthPrev) * s->m_uiHeightPrev * 3;
    const std::vector<unsigned short> before(s->m_pusBufferPrev, s->m_pusBufferPrev + n);
    w->m_pHDROperatorDock->m_pOperatorListWidget->setCurrentRow(10);
    EXPECT_TRUE(p->GetRefreshButtonEnabled());
    EXPECT_EQ(w->Series()->m_sKernelName, "MP_calcPixelFastHDRabsdist");
    EXPECT_EQ(std::vector<unsigned short>(s->m_pusBufferPrev, s->m_pusBufferPrev + n), before);
    p->m_pRefreshButton->click();
    EXPECT_EQ(w->Series()->m_sKernelName, "MP_calcPixelFastHDRabsdist");
    EXPECT_NE(std::vector<unsigned short>(s->m_pusBufferPrev, s->m_pusBufferPrev + n), before);
    EXPECT_FALSE(p->GetRefreshButtonEnabled());
}

}  // namespace
