/*
 * Checks the push button variants: the border that marks a modified value, silent checking,
 * painting with opacity, and the context menu signal. Signals are counted with spies, and style
 * changes through the events that Qt sends to the widget.
 */
#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QSignalSpy>
#include <QTest>

#include "GUI_PushButton.h"
#include "WidgetTestUtil.h"

TEST(PushButton, ModifiedBorderReplacesTheStyleSheet)
{
    GUI::CPushButton button(nullptr);
    EventCounter styleChanges(&button, QEvent::StyleChange);
    // Clearing a mark that was never set must not touch the style sheet, hence no style change at
    // all.
    button.SetModified(false);
    EXPECT_EQ(button.styleSheet(), "");
    EXPECT_EQ(styleChanges.count, 0);
    // The button's own sheet does not survive: marking replaces it whole, and unmarking leaves an
    // empty sheet instead of bringing it back.
    button.setStyleSheet("QPushButton { color: blue; }");
    button.SetModifiedColor(QColor(Qt::blue));
    button.SetModified(true);
    EXPECT_EQ(button.styleSheet(), "QPushButton { border: 2px solid #0000ff; }");
    button.SetModified(false);
    EXPECT_EQ(button.styleSheet(), "");
}

TEST(PushButton, CheckedSilentlyOrNot)
{
    GUI::CPushButton button(nullptr);
    button.setCheckable(true);
    QSignalSpy toggled(&button, &QPushButton::toggled);
    button.SetChecked(true, true);
    EXPECT_TRUE(button.isChecked());
    EXPECT_EQ(toggled.count(), 0);
    // A block left on after the silent change would swallow the later toggles.
    EXPECT_FALSE(button.signalsBlocked());
    button.SetChecked(false, false);
    EXPECT_EQ(toggled.count(), 1);
    button.SetChecked(true, false);
    ASSERT_EQ(toggled.count(), 2);
    EXPECT_TRUE(toggled.last().at(0).toBool());
}

TEST(PushButton, OpacityButtonPaints)
{
    GUI::COpacityPushButton button(nullptr);
    button.setText("Go");
    button.resize(60, 24);
    EXPECT_EQ(button.m_fOpacity, 1.0f);
    button.m_fOpacity = 0.25f;
    EXPECT_FALSE(button.grab().isNull());
}

namespace {
bool SendContextMenu(QWidget* w, const QPoint& pos)
{
    QContextMenuEvent e(QContextMenuEvent::Mouse, pos, w->mapToGlobal(pos));
    QApplication::sendEvent(w, &e);
    // Events start out accepted, so false means that the button ignored this one and Qt may offer
    // it to the parent.
    return e.isAccepted();
}
}  // namespace

TEST(ContextMenuButton, ReportsWithIdentifierAndPosition)
{
    GUI::CContextMenuPushButton button(nullptr);
    button.setCheckable(true);
    QSignalSpy menu(&button, &GUI::CContextMenuPushButton::SigContextMenu);
    SendContextMenu(&button, QPoint(3, 4));
    EXPECT_EQ(menu.count(), 0);  // identifier -1 never reports
    button.SetContextMenuId(7);
    EXPECT_FALSE(SendContextMenu(&button, QPoint(3, 4)));  // the window still sees it
    ASSERT_EQ(menu.count(), 1);
    EXPECT_EQ(menu.last().at(0).toInt(), 7);
    EXPECT_EQ(menu.last().at(1).toPoint(), QPoint(3, 4));
    // The checked state now counts as well as the identifier: unchecked adds no report, checked
    // adds one, and disabled adds none.
    button.SetCheckedOnly(true);
    SendContextMenu(&button, QPoint(1, 1));
    EXPECT_EQ(menu.count(), 1);
    button.setChecked(true);
    SendContextMenu(&button, QPoint(1, 1));
    EXPECT_EQ(menu.count(), 2);
    button.setEnabled(false);
    SendContextMenu(&button, QPoint(1, 1));
    EXPECT_EQ(menu.count(), 2);
}
