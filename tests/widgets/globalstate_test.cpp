/*
 * Checks how CGlobalState grabs the input of the application for one receiver at a time. While a
 * grab is active, button, key and drop events are offered to the receiver before they reach their
 * target. If it answers false the event is swallowed and the grab goes on; if it answers true the
 * grab ends and the event is delivered. The tests send synthetic input to a real button and
 * compare what the receiver was offered with what the button signalled.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <vector>

#include "WidgetTestUtil.h"
#include "globalstate.h"

namespace {
// Records the calls it gets and leaves the answer to decide, which a test can replace. The default
// answer is false, so a plain Receiver swallows whatever it is offered.
struct Receiver : IGlobalStateReceiver {
    std::function<bool(QObject*, QEvent*)> decide = [](QObject*, QEvent*) { return false; };
    std::vector<QEvent::Type> offered;
    int activated = 0;
    int deactivated = 0;

    void eventActivate() override { ++activated; }
    void eventDeactivate() override { ++deactivated; }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        offered.push_back(event->type());
        return decide(watched, event);
    }
};

class GlobalState : public ::testing::Test {
protected:
    void SetUp() override
    {
        layout = new QVBoxLayout(&window);
        button = new QPushButton("Press", &window);
        layout->addWidget(button);
        window.show();
        // The input below needs a window that is really on screen, so a window that never appears
        // fails here and not in a test's checks.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    // The instance is static and would otherwise carry a grab over into the next test.
    void TearDown() override { CGlobalState::DeleteInstance(); }

    QWidget window;
    QVBoxLayout* layout = nullptr;
    QPushButton* button = nullptr;
};
}  // namespace

TEST_F(GlobalState, SwallowedClicksNeverReachTheirTarget)
{
    Receiver receiver;
    QSignalSpy clicked(button, &QPushButton::clicked);
    CGlobalState::Activate(&receiver);
    EXPECT_EQ(receiver.activated, 1);
    ASSERT_NE(CGlobalState::s_pInstance, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 0);
    // Shows that the click was taken by the receiver and not simply lost on its way.
    EXPECT_FALSE(receiver.offered.empty());
    // Space would press a button as well, so the keyboard path is checked too.
    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_EQ(receiver.deactivated, 0);
}

TEST_F(GlobalState, ReleasingEndsTheGrabAndDeliversTheEvent)
{
    Receiver receiver;
    // Ends the grab on the press alone; other events would still be swallowed.
    receiver.decide = [](QObject*, QEvent* e) { return e->type() == QEvent::MouseButtonPress; };
    QSignalSpy pressed(button, &QPushButton::pressed);
    CGlobalState::Activate(&receiver);
    QTest::mousePress(button, Qt::LeftButton);
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_EQ(receiver.deactivated, 1);
    // Compared with the later size instead of a fixed number, since only growth after the release
    // of the grab matters.
    const size_t offered = receiver.offered.size();
    QTest::mouseRelease(button, Qt::LeftButton);
    QTest::keyClick(button, Qt::Key_A);
    EXPECT_EQ(receiver.offered.size(), offered);  // no longer offered
    EXPECT_NE(CGlobalState::s_pInstance, nullptr);  // kept until the next Activate or DeleteInstance
}

TEST_F(GlobalState, OnlyButtonKeyAndDropEventsAreOffered)
{
    Receiver receiver;
    CGlobalState::Activate(&receiver);
    QTest::mouseMove(button, QPoint(5, 5));
    SendWheel(button);
    button->repaint();
    window.resize(window.width() + 10, window.height());
    QApplication::processEvents();
    // Checks the kind of each offered event, so the move, wheel, paint and resize above fail the
    // test if one of them got through.
    for (QEvent::Type t : receiver.offered) {
        EXPECT_TRUE(t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease ||
                    t == QEvent::MouseButtonDblClick || t == QEvent::KeyPress || t == QEvent::KeyRelease ||
                    t == QEvent::Drop)
            << "offered event type " << t;
    }
    // An empty list would pass the loop above; the double click proves that the grab was active
    // after all.
    QTest::mouseDClick(button, Qt::LeftButton);
    EXPECT_NE(std::find(receiver.offered.begin(), receiver.offered.end(), QEvent::MouseButtonDblClick),
              receiver.offered.end());
}

TEST_F(GlobalState, ASecondGrabReplacesTheFirstSilently)
{
    Receiver first, second;
    CGlobalState::Activate(&first);
    CGlobalState::Activate(&second);
    // The replaced receiver is not told, so it must not rely on eventDeactivate for its cleanup.
    EXPECT_EQ(first.deactivated, 0);
    EXPECT_EQ(second.activated, 1);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(first.offered.empty());
    EXPECT_FALSE(second.offered.empty());
    CGlobalState::Deactivate();
    EXPECT_EQ(second.deactivated, 1);
    // Drops the events of the first click, so the last check sees only what comes after
    // Deactivate.
    second.offered.clear();
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(second.offered.empty());
}

TEST_F(GlobalState, EndingWithoutAGrabIsHarmless)
{
    // No grab was started in this test, so each of these calls meets a missing instance.
    CGlobalState::DeleteInstance();
    CGlobalState::Deactivate();
    CGlobalState::DeleteInstance();
    EXPECT_EQ(CGlobalState::s_pInstance, nullptr);
}

TEST_F(GlobalState, AReceiverMayEndOrReplaceTheGrabWhileDeciding)
{
    Receiver next;
    Receiver receiver;
    // The grab changes hands inside the decision. The true still applies to the press being
    // decided, which is delivered, but must not end the grab that next has just received.
    receiver.decide = [&](QObject*, QEvent*) {
        CGlobalState::Activate(&next);
        return true;
    };
    QSignalSpy pressed(button, &QPushButton::pressed);
    CGlobalState::Activate(&receiver);
    QTest::mousePress(button, Qt::LeftButton);
    EXPECT_EQ(next.activated, 1);
    EXPECT_EQ(next.deactivated, 0);  // the new grab stays
    EXPECT_EQ(pressed.count(), 1);
    QTest::mouseRelease(button, Qt::LeftButton);

    Receiver deleting;
    // Deletes the instance while its own event filter is running, so the filter must not touch its
    // members once the receiver has answered.
    deleting.decide = [](QObject*, QEvent*) {
        CGlobalState::DeleteInstance();
        return false;
    };
    CGlobalState::Activate(&deleting);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(CGlobalState::s_pInstance, nullptr);
}
