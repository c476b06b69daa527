/*
 * Checks how focus decides what the wheel does to the combo box, and how an index change can be
 * made silent. The wheel test reads the result of the sent event, the text printed to standard
 * output and the index.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include "GUI_ComboBox.h"
#include "WidgetTestUtil.h"

TEST(ComboBox, WheelOnlyWithFocus)
{
    QWidget window;
    auto* box = new GUI::CComboBox(&window);
    auto* other = new GUI::CComboBox(&window);
    other->move(0, 40);
    box->addItems({"a", "b", "c"});
    box->setCurrentIndex(1);
    EXPECT_EQ(box->focusPolicy(), Qt::StrongFocus);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);
    // Focus is parked on the second box, so that the first surely lacks it when the window is
    // active.
    other->setFocus();
    ASSERT_FALSE(box->hasFocus());

    testing::internal::CaptureStdout();
    EXPECT_FALSE(SendWheel(box));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "GUI::CComboBox::wheelEvent -> Ignored.\n");
    EXPECT_EQ(box->currentIndex(), 1);

    box->setFocus();
    ASSERT_TRUE(box->hasFocus());
    testing::internal::CaptureStdout();
    SendWheel(box);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "GUI::CComboBox::wheelEvent -> Proceed.\n");
    // One wheel turn moves one entry up, from 1 to 0.
    EXPECT_EQ(box->currentIndex(), 0);
    EXPECT_EQ(box->focusPolicy(), Qt::StrongFocus);
}

TEST(ComboBox, SilentIndexChange)
{
    GUI::CComboBox box;
    box.addItems({"a", "b", "c"});
    QSignalSpy changed(&box, &QComboBox::currentIndexChanged);
    box.SetCurrentIndex(2, true);
    EXPECT_EQ(box.currentIndex(), 2);
    EXPECT_EQ(changed.count(), 0);
    box.SetCurrentIndex(1, false);
    EXPECT_EQ(changed.count(), 1);
}
