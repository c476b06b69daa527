// Presses, double clicks, entering and leaving of the thumbnail label.
#include <gtest/gtest.h>

#include <QEnterEvent>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include "hdrexposurelabel.h"

namespace {

enum EAction { ePress, eDouble };

// What a real double click delivers: press, release, the double-click event
// (in place of the second press), release.
void DoubleClick(QWidget* w)
{
    QTest::mousePress(w, Qt::LeftButton);
    QTest::mouseRelease(w, Qt::LeftButton);
    const QPointF at(5, 5);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
    QCoreApplication::sendEvent(w, &dbl);
    QTest::mouseRelease(w, Qt::LeftButton);
}

struct PressCase {
    const char* name;
    bool checkable;
    bool staysChecked;
    bool clickLocked;
    bool startChecked;
    EAction action;
    int clicked;
    int doubleClicked;
    bool endChecked;
    // The checked state a slot sees during the first clicked().
    bool seenInSlot;
};

class ExposureLabelPress : public ::testing::TestWithParam<PressCase> {};

TEST_P(ExposureLabelPress, ReportsThenSetsTheState)
{
    const PressCase& c = GetParam();
    HDRExposureLabel label;
    label.m_bStaysChecked = c.staysChecked;
    label.m_bClickLocked = c.clickLocked;
    label.SetChecked(c.startChecked);
    label.m_bCheckable = c.checkable;
    QSignalSpy clicked(&label, &HDRExposureLabel::clicked);
    QSignalSpy doubled(&label, &HDRExposureLabel::doubleClicked);
    bool seen = !c.seenInSlot;
    bool first = true;
    QObject::connect(&label, &HDRExposureLabel::clicked, [&] {
        if (first) seen = label.m_bChecked;
        first = false;
    });
    if (c.action == ePress)
        QTest::mousePress(&label, Qt::LeftButton);
    else
        DoubleClick(&label);
    EXPECT_EQ(clicked.count(), c.clicked);
    EXPECT_EQ(doubled.count(), c.doubleClicked);
    EXPECT_EQ(label.m_bChecked, c.endChecked);
    if (c.clicked > 0) EXPECT_EQ(seen, c.seenInSlot);
}

// A double click is press, release, then the double-click event, which runs
// the press handling once more.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExposureLabelPress,
    ::testing::Values(PressCase{"DefaultChecks", true, false, false, false, ePress, 1, 0, true, false},
                      PressCase{"DefaultUnchecks", true, false, false, true, ePress, 1, 0, false, true},
                      PressCase{"StaysChecked", true, true, false, true, ePress, 1, 0, true, true},
                      PressCase{"StaysCheckedChecks", true, true, false, false, ePress, 1, 0, true, false},
                      PressCase{"LockedNothing", true, false, true, false, ePress, 0, 0, false, false},
                      PressCase{"NotCheckableReports", false, false, false, false, ePress, 1, 0, false, false},
                      PressCase{"DoubleClickTwiceBack", true, false, false, false, eDouble, 2, 1, false, false},
                      PressCase{"DoubleClickLocked", true, false, true, false, eDouble, 0, 1, false, false},
                      PressCase{"DoubleClickStays", true, true, false, true, eDouble, 2, 1, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ExposureLabel, StartsAt104x60WithoutStyleAndDrawsBordersByWidth)
{
    HDRExposureLabel label;
    EXPECT_EQ(label.size(), QSize(104, 60));
    EXPECT_TRUE(label.styleSheet().isEmpty());
    EXPECT_EQ(label.alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
    label.m_iBorderWidth = 3;
    label.SetChecked(true);
    EXPECT_TRUE(label.styleSheet().contains("border-width: 5px"));
    label.UpdateStyle(false);
    EXPECT_TRUE(label.m_bChecked) << "UpdateStyle leaves the state";
    EXPECT_TRUE(label.styleSheet().contains("border-width: 1px"));
    label.m_bCheckable = false;
    label.SetChecked(false);
    EXPECT_TRUE(label.m_bChecked);
}

TEST(ExposureLabel, EnterAndLeaveReportEvenWhenLocked)
{
    HDRExposureLabel label;
    label.m_bClickLocked = true;
    QSignalSpy entered(&label, &HDRExposureLabel::entered);
    QSignalSpy left(&label, &HDRExposureLabel::left);
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(&label, &enter);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&label, &leave);
    EXPECT_EQ(entered.count(), 1);
    EXPECT_EQ(left.count(), 1);
}

TEST(ExposureLabel, WeightColourFieldReportsEveryPressAndKeepsItsState)
{
    HDRExposureLabelWeightColor field;
    EXPECT_EQ(field.size(), QSize(24, 60));
    field.m_bClickLocked = true;
    QSignalSpy clicked(&field, &HDRExposureLabel::clicked);
    QTest::mousePress(&field, Qt::LeftButton);
    QTest::mousePress(&field, Qt::RightButton);
    EXPECT_EQ(clicked.count(), 2);
    EXPECT_FALSE(field.m_bChecked);
}

}  // namespace
