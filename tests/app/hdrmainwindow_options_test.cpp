// The main window's settings store: built with the window, reached from the
// "Extras" menu, and its captions on the send-to actions.
#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>

#include "MainWindowTestUtil.h"
#include "hdroptionswindow.h"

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
    for (QAction* menu : w->menuBar()->actions())
        if (menu->menu() && menu->menu()->actions().contains(w->propertiesAct)) found = menu;
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->text(), QCoreApplication::translate("HDRMainWindow", "Extras"));

    int shown = 0;
    bool visible = false;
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
    w->sendResultImageToNo3Act->trigger();
    EXPECT_EQ(w->m_pOptionsWindow->ExternalIndex(), 2u);
    w.reset();
    EXPECT_EQ(g_pOptionsWindow, nullptr);
}
