// The main window's settings store: built with the window, reached from the
// "Extras" menu, and its captions on the send-to actions.
#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>

#include "BracketFiles.h"
#include "MainWindowTestUtil.h"
#include "core/MP_math.h"
#include "rawsettings.h"
#include "hdroptionswindow.h"

// These tests run the settings window as a real modal dialog: a handler set with
// GUI::SetModalAnswer has to be in place before propertiesAct is triggered, because it presses the
// button that lets the call return. The first test checks how the window and its menu entry are
// wired, without a loaded series. The second uses its own fixture with a generated bracket and
// tells from captured standard output whether closing the dialog led to a merge.
class MainWindowOptionsTest : public MainWindowFixture {};

TEST_F(MainWindowOptionsTest, WindowBuildsTheStoreAndOpensItFromExtras)
{
    auto w = MakeWindow();
    ASSERT_NE(w->m_pOptionsWindow, nullptr);
    EXPECT_EQ(g_pOptionsWindow, w->m_pOptionsWindow);
    EXPECT_EQ(w->m_pOptionsWindow->objectName(), "options_window");
    EXPECT_EQ(w->m_pOptionsWindow->parentWidget(), w.get());
    EXPECT_TRUE(QFile::exists(UserFolder() + "options.ini"));
    EXPECT_FALSE(w->m_pOptionsWindow->isVisible());

    // "Einstellungen..." sits in the "Extras" menu.
    QAction* found = nullptr;
    // Menu bar actions without a submenu return null from menu(), so that is tested before its
    // actions are searched.
    for (QAction* menu : w->menuBar()->actions())
        if (menu->menu() && menu->menu()->actions().contains(w->propertiesAct)) found = menu;
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->text(), QCoreApplication::translate("HDRMainWindow", "Extras"));

    int shown = 0;
    bool visible = false;
    // The handler runs inside trigger() below. It records the visibility before it clicks Cancel,
    // since the click hides the window again.
    GUI::SetModalAnswer([&](QDialog* d) {
        if (d == w->m_pOptionsWindow) {
            ++shown;
            visible = d->isVisible();
            w->m_pOptionsWindow->m_pCancelButton->click();
        } else {
            d->reject();
        }
    });
    w->propertiesAct->trigger();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(visible);
    EXPECT_FALSE(w->m_pOptionsWindow->isVisible());
    EXPECT_EQ(w->Statistic()->Value("m_iOptionsOpened"), 1);

    // The send-to actions carry the store's program names.
    EXPECT_EQ(w->sendResultImageToNo2Act->text(), w->m_pOptionsWindow->ExternalCaption(1));
    // The number in the action name counts from one and the store's index from zero: No2 shows
    // ExternalCaption(1), and No3 selects index 2.
    w->sendResultImageToNo3Act->trigger();
    EXPECT_EQ(w->m_pOptionsWindow->ExternalIndex(), 2u);
    w.reset();
    EXPECT_EQ(g_pOptionsWindow, nullptr);
}

// With a loaded series, applied settings merge it again and show the
// result; a cancelled window leaves it alone.
class MainWindowOptionsSeriesTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        ASSERT_TRUE(m_bracketDir.isValid());
        m_bracket = fixtures::writeBracketFiles(m_bracketDir.path());
        ASSERT_EQ(m_bracket.size(), 3);
        MP_InitLookupTables();
        MP_UI_SetIdealThreadCount(2);
        // RawDevelopmentSettings() hands out shared state by reference, so the copy is taken
        // before the two groups are switched off, and TearDown writes it back for later tests.
        m_savedRaw = RawDevelopmentSettings();
        RawDevelopmentSettings().m_bAlignmentGroup = false;
        RawDevelopmentSettings().m_bDenoiseGroup = false;
        COptions::getInstance()->m_bPreviewMode = true;
    }
    void TearDown() override
    {
        RawDevelopmentSettings() = m_savedRaw;
        MainWindowFixture::TearDown();
    }
    QTemporaryDir m_bracketDir;
    QStringList m_bracket;
    SRawDevelopmentSettings m_savedRaw;
};

TEST_F(MainWindowOptionsSeriesTest, AppliedSettingsMergeTheSeriesAgain)
{
    auto w = MakeWindow(m_bracket.join(' '));
    ASSERT_NE(w->Series(), nullptr);
    const QImage before = w->Preview()->Pixmap().toImage();
    ASSERT_FALSE(before.isNull());
    HDROptionsWindow* o = w->m_pOptionsWindow;

    struct SCase {
        bool apply;
        bool merged;
    };
    // Cancel comes first and Apply second. Both passes move the same two controls, so the button
    // pressed is what decides whether a merge follows.
    for (const SCase c : {SCase{false, false}, SCase{true, true}}) {
        GUI::SetModalAnswer([&](QDialog* d) {
            if (d != o) return d->reject();
            o->m_pOptimizeSlider->InnerSlider()->setValue(-100);
            o->m_pBlurModeComboBox->setCurrentIndex(3);
            (c.apply ? o->m_pOkButton : o->m_pCancelButton)->click();
        });
        MP_UI_SetShowExexcuteKernelOutput(1);
        // The capture encloses just the trigger, so the text searched below comes from this one
        // opening of the dialog.
        testing::internal::CaptureStdout();
        w->propertiesAct->trigger();
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(o->IsApplied(), c.apply);
        // The merge writes its timing line when it runs.
        EXPECT_EQ(out.find("Time since last HDR") != std::string::npos, c.merged) << c.apply;
        EXPECT_EQ(w->Preview()->Pixmap().size(), before.size());
    }
    // The slider position of -100 set in the handler has reached the engine as an exponent of 4.0.
    EXPECT_NEAR(MP_UI_GetLatitudeOptimizeExponent(), 4.0f, 1e-6f);
}
