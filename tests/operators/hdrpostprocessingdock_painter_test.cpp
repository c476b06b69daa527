// The local-adjustments area's open button: the undo point and counter,
// the full-size result without local adjustments and stencils for the
// painter window, and what follows its closing.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QSignalSpy>

#include "DockTestUtil.h"
#include "core/MP_settings.h"
#include "hdrpostprocessingdock.h"

namespace {

class PainterEnvironment : public TestEnvironment {
public:
    bool shown = true;
    QStringList calls;
    int selectiveDuringRun = -1, stencilDuringRun = -1;
    bool previewDuringRun = true;
    void AutoUndoBeforeTool(bool selectivePainter) override { calls << QString("undo %1").arg(selectivePainter); }
    void HandleStatisticValue(const QString& key, int value) override { calls << QString("%1 %2").arg(key).arg(value); }
    bool RunSelectivePainter() override
    {
        calls << "run";
        selectiveDuringRun = MP_UI_GetPPSelectiveCalcMode();
        stencilDuringRun = MP_UI_GetPPStencilCopyMode();
        previewDuringRun = preview;
        return shown;
    }
};

TEST_F(DockTest, OpeningTheSelectivePainterWorksAtFullSizeAndSwitchesTheAdjustmentsOn)
{
    PainterEnvironment env;
    env.user = m_env.user;
    PostProcessingDockEnvironment::Set(&env);
    HDRPostProcessingDockWidget* d = MakeDock();
    ASSERT_NE(d->m_pSelectivePainterOpenButton, nullptr);
    struct Case {
        bool preview, shown;
        int toggles;          // preview toggles in all
        int recalculations;   // updateCurrentPostProcessing() in all
    };
    const Case cases[] = {
        {true, true, 2, 0},   // leaves preview mode for the window and returns to it
        {false, true, 0, 2},  // recomputes before and after
        {true, false, 1, 0},  // a failed opening stays at full size, nothing more
        {false, false, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("preview %1 shown %2").arg(c.preview).arg(c.shown).toStdString());
        env.calls.clear();
        env.preview = c.preview;
        env.previewToggles = 0;
        env.shown = c.shown;
        d->m_pSelectivePainterActiveButton->setChecked(false);
        MP_UI_SetPPSelectiveCalcMode(0);
        MP_UI_SetPPStencilCopyMode(1);
        QSignalSpy recalculations(d, &HDRPostProcessingDockWidget::updateCurrentPostProcessing);
        d->m_pSelectivePainterOpenButton->click();
        EXPECT_EQ(env.calls, QStringList({"undo 1", "m_iSelectivePaintWindowOpened 1", "run"}));
        EXPECT_FALSE(env.previewDuringRun);
        EXPECT_EQ(env.selectiveDuringRun, 0);
        EXPECT_EQ(env.stencilDuringRun, 0);
        EXPECT_EQ(env.previewToggles, c.toggles);
        EXPECT_EQ(recalculations.count(), c.recalculations);
        EXPECT_EQ(MP_UI_GetPPStencilCopyMode(), 1);
        EXPECT_EQ(MP_UI_GetPPSelectiveCalcMode(), 1);
        EXPECT_TRUE(d->m_pSelectivePainterActiveButton->isChecked());
    }
    m_dock.reset();
    PostProcessingDockEnvironment::Set(&m_env);
}

}  // namespace
