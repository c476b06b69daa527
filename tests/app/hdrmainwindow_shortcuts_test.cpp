// The main window's keys from the installation's "shortcuts.ini".
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QShortcut>
#include <QApplication>
#include <QDockWidget>
#include <QSignalSpy>
#include <QTest>

#include "MainWindowTestUtil.h"
#include "ShortcutHelper.h"
#include "hdrcollapsible.h"
#include "hdrimagepreview.h"
#include "hdrpreviewlabel.h"
#include "variantbrowser.h"

namespace {

// These tests check how the main window turns the text of "shortcuts.ini" into keys on its actions
// and QShortcut objects. Each test writes the file into the fixture's application folder first and
// builds the window afterwards, because the keys are read back right after construction. Two tests
// compare the bound keys with expected ones, another emits the shortcuts' signals and follows the
// effect into the preview and the post-processing dock, and the last sends real key presses while
// a dock holds the focus.
class MainWindowShortcutTest : public MainWindowFixture {
protected:
    // Replaces the whole file, so bindings from an earlier call never mix with the new ones. The
    // QFile closes when the method returns, which leaves the text complete on disk before a window
    // is built. A failed assertion here returns only from this helper, not from the calling test.
    void WriteShortcuts(const QByteArray& text)
    {
        const QString folder = m_app.path() + "/settings";
        QDir().mkpath(folder);
        QFile file(folder + "/shortcuts.ini");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }
};

TEST_F(MainWindowShortcutTest, ValuesBindTheirKeysOrNone)
{
    // Each row carries its own reader, because menu keys sit on actions while the zoom keys sit on
    // QShortcut objects that may not exist. The zoom readers turn a null pointer into an empty
    // sequence, so "no object" and "object without a key" both count as unbound.
    const struct {
        const char* name;
        QByteArray file;
        std::function<QKeySequence(HDRMainWindow&)> bound;
        QKeySequence wanted;
    } cases[] = {
        {"standard save key", "[Menu]\nsaveProjectAct=QKeySequence::Save\n",
         [](HDRMainWindow& w) { return w.saveProjectAct->shortcut(); }, QKeySequence(QKeySequence::Save)},
        {"standard quit key", "[Menu]\nexitAct=QKeySequence::Quit\n",
         [](HDRMainWindow& w) { return w.exitAct->shortcut(); }, QKeySequence(QKeySequence::Quit)},
        {"plus zooms in", "[Other]\nzoomIn=Qt::Key_Plus\n",
         [](HDRMainWindow& w) { return w.m_pZoomInShortcut ? w.m_pZoomInShortcut->key() : QKeySequence(); },
         QKeySequence(Qt::Key_Plus)},
        {"key sequence text", "[Menu]\nexportExposureSeriesAct=Ctrl+Shift+E\n",
         [](HDRMainWindow& w) { return w.exportExposureSeriesAct->shortcut(); },
         QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_E))},
        {"paint key", "[PaintToolBar]\npaintBrushAct=B\n",
         [](HDRMainWindow& w) { return w.paintBrushAct->shortcut(); }, QKeySequence(Qt::Key_B)},
        {"unknown standard name", "[Menu]\nsaveProjectAct=QKeySequence::SaveEverything\n",
         [](HDRMainWindow& w) { return w.saveProjectAct->shortcut(); }, QKeySequence()},
        {"key outside the eight names", "[Other]\nzoomIn=Qt::Key_F13\n",
         [](HDRMainWindow& w) { return w.m_pZoomInShortcut ? w.m_pZoomInShortcut->key() : QKeySequence(); },
         QKeySequence()},
        {"empty value", "[Menu]\nexitAct=\n", [](HDRMainWindow& w) { return w.exitAct->shortcut(); },
         QKeySequence()},
        {"empty menu group, other groups apply", "[Menu]\n[Other]\nzoomOut=Qt::Key_Minus\n",
         [](HDRMainWindow& w) {
             // Expectations inside a reader run when the loop calls it, under the trace of the
             // same case.
             EXPECT_TRUE(w.saveProjectAct->shortcut().isEmpty());
             return w.m_pZoomOutShortcut ? w.m_pZoomOutShortcut->key() : QKeySequence();
         },
         QKeySequence(Qt::Key_Minus)},
        {"missing file", QByteArray(),
         [](HDRMainWindow& w) {
             // Without a file the shortcut objects are not created at all, so code using these
             // pointers has to expect null.
             EXPECT_EQ(w.m_pZoomInShortcut, nullptr);
             EXPECT_EQ(w.m_pMagnifierLockShortcut, nullptr);
             return w.saveProjectAct->shortcut();
         },
         QKeySequence()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case's file has to go first, otherwise the "missing file" case would read
        // the bindings of the case before it.
        QFile::remove(m_app.path() + "/settings/shortcuts.ini");
        // A null QByteArray means "write no file", which differs from a file with empty content;
        // only the "missing file" row is null.
        if (!c.file.isNull()) WriteShortcuts(c.file);
        auto w = MakeWindow();
        EXPECT_EQ(c.bound(*w), c.wanted);
    }
}

TEST_F(MainWindowShortcutTest, WindowShortcutsReachThePreview)
{
    WriteShortcuts("[Other]\nzoomIn=Qt::Key_Plus\nzoomOut=Qt::Key_Minus\nzoomActualSize=Ctrl+0\nmagnifierLock=L\n");
    auto w = MakeWindow();
    ASSERT_NE(w->m_pZoomInShortcut, nullptr);
    ASSERT_NE(w->m_pZoomActualSizeShortcut, nullptr);
    // As the parent, the window deletes the shortcut with itself. The window context lets the key
    // work wherever the focus is within that window.
    EXPECT_EQ(w->m_pZoomInShortcut->parent(), w.get());
    EXPECT_EQ(w->m_pZoomInShortcut->context(), Qt::WindowShortcut);
    // Emitting the signal directly tests the connection to the preview without needing focus or an
    // active window. The order gives each step a visible effect: in goes to 125, actual size
    // returns to 100, out goes to 75.
    emit w->m_pZoomInShortcut->activated();
    EXPECT_EQ(w->Preview()->ZoomValue(), 125);
    emit w->m_pZoomActualSizeShortcut->activated();
    EXPECT_EQ(w->Preview()->ZoomValue(), 100);
    emit w->m_pZoomOutShortcut->activated();
    EXPECT_EQ(w->Preview()->ZoomValue(), 75) << "down to the next multiple of 25";
    // The magnifier key shows in the post-processing dock's tooltip.
    EXPECT_EQ(w->m_pPostProcessingDockWidget->m_sRadarTooltip, "L");
    EXPECT_TRUE(w->m_pPostProcessingDockWidget->m_pRadarSection->toolTip().contains("(L)"));
    // The key locks the magnifier only while the mouse is over the picture.
    ASSERT_NE(w->m_pMagnifierLockShortcut, nullptr);
    // A dock is visible only when its window is shown too, so both are shown before the key is
    // tried.
    w->show();
    w->m_pPostProcessingDockWidget->show();
    _QPreviewLabel* label = w->Preview()->PreviewLabel();
    ASSERT_NE(label, nullptr);
    // False comes first, while the magnifier is still unlocked: the key must leave it so, and the
    // second pass must then lock it. In both passes the expected state equals the flag.
    for (bool inside : {false, true}) {
        label->m_bMouseInside = inside;
        emit w->m_pMagnifierLockShortcut->activated();
        EXPECT_EQ(w->m_pPostProcessingDockWidget->m_bRadarLocked, inside) << inside;
    }
}

TEST_F(MainWindowShortcutTest, InstalledFileBindsEveryGroupWithoutErrors)
{
    // The file comes from the source tree and is copied into the test's own folder, so a binding
    // lost from the installation's settings fails here and the source file is only read.
    QFile installed(QString(HDRQ_SOURCE_DIR) + "/installation/settings/shortcuts.ini");
    ASSERT_TRUE(installed.open(QIODevice::ReadOnly));
    WriteShortcuts(installed.readAll());
    auto w = MakeWindow();
    // Standard keys differ between platforms, so the comparison uses the standard key itself and
    // not a fixed combination.
    EXPECT_EQ(w->saveProjectAct->shortcut(), QKeySequence(QKeySequence::Save));
    EXPECT_EQ(w->exitAct->shortcut(), QKeySequence(QKeySequence::Quit));
    EXPECT_EQ(w->openProjectAct->shortcut(), QKeySequence(QKeySequence::Open));
    // "Save project as" has its key on every desktop, also where the
    // platform's standard one is empty.
    EXPECT_EQ(w->saveProjectAsAct->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    ASSERT_NE(w->m_pZoomInShortcut, nullptr);
    EXPECT_EQ(w->m_pZoomInShortcut->key(), QKeySequence(Qt::Key_Plus));
    EXPECT_EQ(w->m_pZoomOutShortcut->key(), QKeySequence(Qt::Key_Minus));
    EXPECT_NE(w->m_pMagnifierLockShortcut, nullptr);
    // The variant browser binds its group.
    ASSERT_NE(w->m_pAlgorithmBrowser->m_pSelectShortcut, nullptr);
    // Qt's Key_Enter is the key on the numeric pad; the main Enter key is Key_Return.
    EXPECT_EQ(w->m_pAlgorithmBrowser->m_pSelectShortcut->key(), QKeySequence(Qt::Key_Enter));
    ASSERT_NE(w->m_pAlgorithmBrowser->m_pToCenterShortcut, nullptr);
    EXPECT_EQ(w->m_pAlgorithmBrowser->m_pToCenterShortcut->key(), QKeySequence("C"));
    // Every value of the tool windows' groups names a key.
    CShortcutHelper reader(m_app.path() + "/settings/shortcuts.ini");
    // The names are listed by hand, so a key added to the file is checked only once it is entered
    // here as well.
    const struct {
        const char* group;
        QStringList names;
    } groups[] = {
        {"GeometryPainter", {"deleteSelected", "selectPrevious", "selectNext", "displayNone", "displaySelected",
                             "displayAll", "moveLeft", "moveRight", "moveUp", "moveDown"}},
        {"StencilPainter", {"zoomIn", "zoomOut", "enableStencils", "newStencil", "deleteSelected", "sizePlus",
                            "sizeMinus", "selectPrevious", "selectNext", "moveLeft", "moveRight", "moveUp",
                            "moveDown"}},
        {"HistoryViewer", {"previousPage", "nextPage", "toStart", "toEnd", "toPrev", "toNext"}},
        {"RawModule", {"zoomIn", "zoomOut"}},
        {"SelectivePainter", {"undo", "toggleMaskOpacity", "paintModeAdd", "paintModeAddClip", "paintModeSubtract",
                              "paintModeSubtractClip", "paintModeFill", "brushModeFill", "brushModeRaycast",
                              "brushSizePlus", "brushSizeMinus", "zoomIn", "zoomOut", "zoom1To1"}},
        {"HDRAlgorithmBrowser", {"zoomIn", "zoomOut", "moveLeft", "moveRight", "moveUp", "moveDown", "toStart",
                                 "toCenter", "select"}},
        {"PaintToolBar", {"paintColorRedAct", "paintColorGreenAct", "paintColorBlueAct", "paintBrushAct",
                          "paintStampAct", "paintSoftenAct", "paintFlatAct", "paintEraseAct", "paintSizeMinusAct",
                          "paintSizePlusAct", "paintFullDeGhostAct", "paintFullEraseAct"}},
    };
    for (const auto& g : groups) {
        // Names such as "zoomIn" occur in several groups, so the group has to be selected before
        // its names are looked up.
        reader.SetCategory(g.group);
        for (const QString& name : g.names)
            EXPECT_FALSE(reader.GetShortcut(name, CShortcutHelper::eModifierNone).isEmpty())
                << g.group << "/" << name.toStdString();
    }
}

}  // namespace

namespace {

// The main window's keys work while the keyboard focus is inside one of its
// docks, docked or floating.
TEST_F(MainWindowShortcutTest, KeysWorkWhileADockHasTheFocus)
{
    WriteShortcuts("[Menu]\nsaveResultImageAct=Ctrl+E\nshowInfoAct=F1\n");
    auto w = MakeWindow();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    // Checked before any key is sent, so that a missing binding is not mistaken for a focus
    // problem.
    ASSERT_EQ(w->saveResultImageAct->shortcut(), QKeySequence("Ctrl+E"));
    ASSERT_EQ(w->showInfoAct->shortcut(), QKeySequence("F1"));
    // Enabled, and counted instead of run.
    for (QAction* a : {w->saveResultImageAct, w->showInfoAct}) {
        a->setEnabled(true);
        // This drops every receiver of the signal, so it must come before the two spies below are
        // connected; done later, it would cut them off and the counts would stay at zero.
        a->disconnect(SIGNAL(triggered(bool)));
    }
    QSignalSpy saves(w->saveResultImageAct, &QAction::triggered);
    QSignalSpy infos(w->showInfoAct, &QAction::triggered);
    for (QDockWidget* dock : std::initializer_list<QDockWidget*>{w->m_pTimelineDockWidget, w->m_pExifDock,
                                                                 w->m_pHistogramDock}) {
        SCOPED_TRACE(dock->objectName().toStdString());
        dock->show();
        // A dock without a content widget is tested through the dock itself.
        QWidget* inner = dock->widget() ? dock->widget() : dock;
        QWidget* target = inner;
        // Takes the first visible child that accepts focus; if there is none, the content widget
        // stays the target.
        for (QWidget* child : inner->findChildren<QWidget*>())
            if (child->focusPolicy() != Qt::NoFocus && child->isVisible()) {
                target = child;
                break;
            }
        // A floating dock is a top-level window of its own, so the target's window is activated
        // and not simply the main window.
        QApplication::setActiveWindow(target->window());
        // A click into the dock, as the user does.
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        // A click moves the focus only to widgets whose policy accepts clicks, so it is also set
        // explicitly for those reached by other means.
        target->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        // isAncestorOf is false for the widget itself, hence the separate comparison with the
        // dock.
        EXPECT_TRUE(dock->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == dock)
            << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
        // The spies keep counting across all docks, so each round compares with its own start: if
        // the first dock raises the count to 1, the second must end at 2.
        const int s0 = saves.count(), i0 = infos.count();
        QTest::keyClick(target, Qt::Key_E, Qt::ControlModifier);
        QTest::keyClick(target, Qt::Key_F1);
        EXPECT_EQ(saves.count(), s0 + 1);
        EXPECT_EQ(infos.count(), i0 + 1);
    }
}

}  // namespace
