// The post-processing dock's variant runs on a loaded bracket: looking at
// the variants and leaving without a choice changes nothing the user would
// have to save; choosing another variant does.
#include "hdrmainwindow.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include "MainWindowTestUtil.h"
#include "QZ_Global.h"
#include "GUI_ComboBox.h"
#include "hdrpostprocessingdock.h"
#include "hdrpostprocessinglists.h"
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

// The blend-mode browser button left of the mode list in an effect's row of
// the expert dock, found on the page of the effect in filter-list row `row`.
QPushButton* BlendModeBrowserButton(HDRPostProcessingDockWidget* dock, int row, GUI::CComboBox** combo)
{
    const int index = dock->FindOperatorListItemIdxByRow(unsigned(row));
    HDRPostProcessingDockWidget::SParameterSet& set = dock->ParameterSet(index);
    if (set.aBlendCombos.isEmpty()) return nullptr;
    *combo = set.aBlendCombos[0];
    for (QPushButton* b : dock->ParameterPage(index)->findChildren<QPushButton*>())
        if (b->toolTip().contains("LayerMode Browser")) return b;
    return nullptr;
}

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

// The natural preset's first effect, "Tonemapping Mittelwert", in the
// expert dock of a project just saved: opening its blend-mode browser and
// leaving with "Browser schließen" leaves the title without "*"; picking
// another mode there is a change to save.
TEST_F(MainWindowVariantRunTest, TheBlendModeBrowserClosedWithoutAChoiceLeavesASavedProjectUnmodified)
{
    QDir().mkpath(m_app.path() + "/settings");
    ASSERT_TRUE(QFile::copy(QString(HDRQ_SOURCE_DIR) + "/installation/settings/pp_v3_000001_natuerlich.ini",
                            m_app.path() + "/settings/pp_v3_000001_natuerlich.ini"));
    auto w = MakeWindow(s_bracket.join(' '));
    ASSERT_NE(w->Series(), nullptr);
    w->show();
    HDRPostProcessingDockWidget* dock = w->m_pPostProcessingDockWidget;
    ASSERT_TRUE(dock->isVisible());
    int row = -1;
    for (int r = 0; r < dock->m_pChosenFilterList->count(); ++r)
        if (dock->m_pChosenFilterList->item(r)->text().contains("Tonemapping Mittelwert")) row = r;
    ASSERT_GE(row, 0);
    dock->m_pChosenFilterList->setCurrentRow(row);
    GUI::CComboBox* combo = nullptr;
    QPushButton* button = BlendModeBrowserButton(dock, row, &combo);
    ASSERT_NE(button, nullptr);
    const int startMode = combo->currentIndex();

    QTemporaryDir projects;
    const QString path = projects.path() + "/blend.hdrQuorbel";
    GUI::SetFileDialogAnswer([&](const GUI::SFileDialogRequest&) { return path; });
    GUI::SetModalAnswer([](QDialog* d) { d->reject(); });
    w->saveProjectAct->setEnabled(true);
    w->saveProjectAct->trigger();
    GUI::SetFileDialogAnswer({});
    ASSERT_TRUE(QFile::exists(path));
    ASSERT_FALSE(w->saveProjectAct->isEnabled());
    const QString title = w->windowTitle();
    ASSERT_TRUE(title.contains(path));
    ASSERT_FALSE(title.contains("*"));

    HDRAlgorithmBrowser* browser = w->m_pAlgorithmBrowser;
    int variants = 0;
    GUI::SetModalAnswer([&](QDialog* d) {
        if (d == browser) {
            variants = browser->m_iVariantCount;
            browser->m_pCloseButton->click();
        }
        if (d->isVisible()) d->reject();
    });
    button->click();
    EXPECT_GT(variants, 1);
    EXPECT_EQ(combo->currentIndex(), startMode);
    EXPECT_FALSE(w->saveProjectAct->isEnabled());
    EXPECT_EQ(w->windowTitle(), title);

    // Another mode chosen in the browser is a change to save.
    GUI::SetModalAnswer([&](QDialog* d) {
        if (d == browser) browser->m_iChosenVariantIndex = 1;
        d->close();
    });
    button->click();
    EXPECT_NE(combo->currentIndex(), startMode);
    EXPECT_TRUE(w->saveProjectAct->isEnabled());
    EXPECT_TRUE(w->windowTitle().contains("*" + path));
}

}  // namespace
