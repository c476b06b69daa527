// The post-processing dock's variant runs on a loaded bracket: looking at
// the variants and leaving without a choice changes nothing the user would
// have to save; choosing another variant does.
#include "hdrmainwindow.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>

#include "MainWindowTestUtil.h"
#include "QZ_Global.h"
#include "hdrpostprocessingdock.h"
#include "variantbrowser.h"

namespace {

class MainWindowVariantRunTest : public BracketWindowFixture {
protected:
    void TearDown() override
    {
        GUI::SetModalAnswer({});
        BracketWindowFixture::TearDown();
    }
};

using DockRun = void (HDRPostProcessingDockWidget::*)();

TEST_F(MainWindowVariantRunTest, BrowsingWithoutAChoiceLeavesTheProjectUnmodified)
{
    auto w = MakeWindow(s_bracket.join(' '));
    ASSERT_NE(w->Series(), nullptr);
    HDRPostProcessingDockWidget* dock = w->m_pPostProcessingDockWidget;
    HDRAlgorithmBrowser* browser = w->m_pAlgorithmBrowser;
    // The optimizer type run asks to switch these on when they are off.
    for (int step : {int(eOptimizerTonwert), int(eOptimizerKlarheit)}) dock->m_apOptimizerButtons[step]->setChecked(true);
    const struct {
        const char* name;
        DockRun run;
    } runs[] = {{"algorithm", &HDRPostProcessingDockWidget::HDRAlgorithmBrowserButtonClicked},
                {"fusion metric", &HDRPostProcessingDockWidget::HDRFusionMetricBrowserButtonClicked},
                {"optimizer type", &HDRPostProcessingDockWidget::optimizeTypBrowserButtonClicked}};
    for (const auto& r : runs) {
        SCOPED_TRACE(r.name);
        // As after a save: the project is unmodified.
        w->saveProjectAct->setEnabled(false);
        w->updateWindowTitle();
        const QString title = w->windowTitle();
        int variants = 0;
        GUI::SetModalAnswer([&](QDialog* d) {
            if (d == browser) variants = browser->m_iVariantCount;
            d->reject();
        });
        (dock->*r.run)();
        EXPECT_GT(variants, 1);
        EXPECT_FALSE(w->saveProjectAct->isEnabled());
        EXPECT_EQ(w->windowTitle(), title);
    }

    // Another algorithm chosen in the browser is a change to save.
    w->saveProjectAct->setEnabled(false);
    const int start = dock->m_pHDRAlgorithmCombo->currentIndex();
    const int other = start == 0 ? 1 : 0;
    GUI::SetModalAnswer([&](QDialog* d) {
        if (d == browser) browser->m_iChosenVariantIndex = other;
        d->close();
    });
    dock->HDRAlgorithmBrowserButtonClicked();
    EXPECT_EQ(dock->m_pHDRAlgorithmCombo->currentIndex(), other);
    EXPECT_TRUE(w->saveProjectAct->isEnabled());
}

}  // namespace
