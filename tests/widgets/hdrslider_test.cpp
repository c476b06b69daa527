/*
 * Drives HDRSlider through its setters, its inner slider and its value box, and checks that the
 * parts agree on one value and that setter calls stay silent while user input is reported. Time
 * comes from s_now, which the fixture installs as the clock of the class, so presses and key
 * repeats are spaced by adding to it instead of waiting. Signals notes the emitted signals in
 * order, and take() empties the list, so a check covers the steps since the previous take().
 * setSliderDown() and setSliderPosition() play the mouse, as Qt emits its pressed, moved and
 * released signals from them.
 */
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QSignalSpy>
#include <QLayout>
#include <QSpacerItem>
#include <QTest>

#include "FakeFrame.h"
#include "core/MP_settings.h"
#include "WidgetTestUtil.h"
#include "hdrslider.h"

namespace {
// Counted in milliseconds. It stands still until a test adds to it, so two presses without an
// addition happen at the same moment.
double s_now = 0.0;
double FakeClock() { return s_now; }

class SliderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MP_ResetSettingsToLoadValues();
        // Starts far from 0, so that a time stamp of 0 could not pass for a press within the last
        // 200 ms.
        s_now = 1000000.0;
        HDRSlider::SetClock(&FakeClock);
    }
    void TearDown() override
    {
        // The clock belongs to the class and not to one slider, so it would stay in force for
        // later tests. The settings are global in the same way.
        HDRSlider::SetClock(nullptr);
        MP_ResetSettingsToLoadValues();
    }
};

// Records the control's signals in order.
struct Signals {
    // The lambdas keep this, and the connections last as long as the slider. The recorder must
    // therefore stay at its address and still exist whenever the slider emits.
    explicit Signals(HDRSlider* s)
    {
        QObject::connect(s, &HDRSlider::valueUpdated, [this] { events << "value"; });
        QObject::connect(s, &HDRSlider::controlUpdated, [this] { events << "live"; });
        QObject::connect(s, &HDRSlider::controlFinished, [this] { events << "finished"; });
    }
    QStringList take()
    {
        QStringList out = events;
        events.clear();
        return out;
    }
    QStringList events;
};

// With a null parent the caller owns the slider, hence the unique_ptr in the tests; otherwise the
// parent deletes it. singleStep is the key step, valueStep the grid that values snap to, and live
// selects reports during a drag.
HDRSlider* Full(QWidget* parent, int min, int max, int singleStep, unsigned valueStep, bool live)
{
    return new HDRSlider(parent, "Name", "low", "high", "px", min, max, singleStep, valueStep, live, " ", false);
}
}  // namespace

TEST_F(SliderTest, AutomaticSingleStepFromTheRange)
{
    const struct {
        // The step is a twentieth of the range, for example 100 / 20 = 5 and 5000 / 20 = 250. The
        // range 0..400 is the exception with 25 instead of 20. The span counts and not the
        // maximum, so -50..50 gives 5 as well.
        int min, max, step;
    } cases[] = {{0, 100, 5},   {0, 1000, 50}, {0, 20, 1},       {0, 40, 2},     {0, 200, 10},
                 {0, 400, 25},  {0, 2000, 100}, {0, 5000, 250}, {0, 10000, 500}, {0, 20000, 1000},
                 {-50, 50, 5}};
    for (const auto& c : cases) {
        HDRSlider s(nullptr, "n", "l", "h", "u", c.min, c.max, false);
        EXPECT_EQ(s.singleStep(), c.step) << c.min << ".." << c.max;
        EXPECT_EQ(s.InnerSlider()->singleStep(), c.step);
    }
    // A step passed to the constructor is kept as it is, and the page step is 0.
    std::unique_ptr<HDRSlider> given(Full(nullptr, 0, 100, 7, 1, false));
    EXPECT_EQ(given->singleStep(), 7);
    EXPECT_EQ(given->pageStep(), 0);
}

TEST_F(SliderTest, ConstructorsSetTextsRangeAndCentre)
{
    HDRSlider plain(nullptr, "low", "high");
    EXPECT_EQ(plain.minimum(), 0);
    EXPECT_EQ(plain.maximum(), 100);
    // Unless set, the centre is the middle of the range: 50 for 0..100, and (10 + 30) / 2 = 20 for
    // the next slider.
    EXPECT_EQ(plain.GetCenterValueInt(), 50);
    // isHidden() tells whether the box itself was hidden. isVisible() would be false here in any
    // case, because the slider is never shown.
    EXPECT_TRUE(plain.ValueBox()->isHidden());
    HDRSlider ranged(nullptr, "low", "high", 10, 30);
    EXPECT_EQ(ranged.maximum(), 30);
    EXPECT_EQ(ranged.GetCenterValueInt(), 20);
    HDRSlider percent(nullptr, "Name", "low", "high", true);
    const auto labels = percent.findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](QLabel* l) { return l->text() == "%"; }));
    EXPECT_FALSE(percent.ValueBox()->isHidden());
    std::unique_ptr<HDRSlider> full(Full(nullptr, 0, 360, 5, 0, false));
    EXPECT_EQ(full->ValueBox()->maximum(), 360);
    // Without keyboard tracking the box reports a typed number when it is committed, not after
    // each digit.
    EXPECT_FALSE(full->ValueBox()->keyboardTracking());
    EXPECT_EQ(full->InnerSlider()->height(), 14);
    full->SetValueInt(7);
    EXPECT_EQ(full->GetValueInt(), 7);  // value step 0 is taken as 1
}

TEST_F(SliderTest, FractionsTruncateWithTheRangePlusOne)
{
    HDRSlider s(nullptr, "n", "l", "h", "u", 0, 100, false);
    const struct {
        float f;
        // The fraction is multiplied by 101, the number of positions, then truncated and limited
        // to the range: 0.5 gives 50.5 and so 50, 0.999 gives 100.9 and so 100, while 1.0 gives
        // 101 and is cut to 100.
        int expected;
    } cases[] = {{1.0f, 100}, {0.5f, 50}, {0.999f, 100}, {1.5f, 100}, {-0.5f, 0}, {0.0f, 0}};
    for (const auto& c : cases) {
        s.SetValueF(c.f);
        EXPECT_EQ(s.GetValueInt(), c.expected) << c.f;
        EXPECT_EQ(s.InnerSlider()->value(), c.expected);
        EXPECT_EQ(s.ValueBox()->value(), c.expected);
    }
    // Reading a value as a fraction and setting it again must not shift it. The extra position
    // helps: 37 becomes 0.37 and then 37.37, so a small float error cannot truncate it to 36.
    for (int v = 0; v <= 100; ++v) {
        s.SetValueInt(v);
        s.SetValueF(s.GetValueF());
        EXPECT_EQ(s.GetValueInt(), v);
    }
}

TEST_F(SliderTest, RoundingFractionsAndGuards)
{
    HDRSlider s(nullptr, "n", "l", "h", "u", 0, 10, false);
    // SetValueFloat() rounds over the plain range instead of truncating over one position more:
    // 0.25 * 10 = 2.5.
    s.SetValueFloat(0.25f);
    EXPECT_EQ(s.GetValueInt(), 3);  // 2.5 rounds away from zero
    EXPECT_FLOAT_EQ(s.GetValueFloat(), 0.3f);
    s.SetValueFloat(3.0f);
    EXPECT_EQ(s.GetValueInt(), 10);
    // Minimum and maximum are equal, so the range that the fractions are divided by is 0. The
    // getters must return 0 instead.
    HDRSlider empty(nullptr, "n", "l", "h", "u", 5, 5, false);
    EXPECT_EQ(empty.GetValueF(), 0.0f);
    EXPECT_EQ(empty.GetValueFloat(), 0.0f);
    EXPECT_EQ(empty.GetCenterValueF(), 0.0f);
}

TEST_F(SliderTest, ValueStepSnapsToTheNearestMultiple)
{
    std::unique_ptr<HDRSlider> s(Full(nullptr, 0, 360, 5, 90, false));
    const struct {
        // Half a step, 45, decides the direction: 44 falls to 0 and 45 rises to 90, 134 falls to
        // 90 and 135 rises to 180. Input above the maximum, such as 400, ends at 360.
        int in, out;
    } cases[] = {{44, 0}, {45, 90}, {134, 90}, {135, 180}, {359, 360}, {400, 360}};
    for (const auto& c : cases) {
        s->SetValueInt(c.in);
        EXPECT_EQ(s->GetValueInt(), c.out) << c.in;
    }
}

TEST_F(SliderTest, CentreValue)
{
    HDRSlider s(nullptr, "n", "l", "h", "u", 0, 200, false);
    EXPECT_EQ(s.GetCenterValueInt(), 100);
    // The centre is limited to the range like the value.
    s.SetCenterValueInt(500);
    EXPECT_EQ(s.GetCenterValueInt(), 200);
    // The centre has the same two conversions as the value. SetCenterValueF() truncates 0.333 *
    // 201 = 66.9 to 66, which reads back as 66 / 200 = 0.33. SetCenterValueFloat() rounds 0.335 *
    // 200 to 67.
    s.SetCenterValueF(0.333f);
    EXPECT_EQ(s.GetCenterValueInt(), 66);
    EXPECT_FLOAT_EQ(s.GetCenterValueF(), 0.33f);
    s.SetCenterValueFloat(0.335f);
    EXPECT_EQ(s.GetCenterValueInt(), 67);
    EXPECT_FLOAT_EQ(s.GetCenterValueFloat(), 0.335f);
}

TEST_F(SliderTest, SettersNeverReport)
{
    // A live slider is used because it would report a change at once, without waiting for a
    // release.
    std::unique_ptr<HDRSlider> s(Full(nullptr, 0, 100, 5, 1, true));
    Signals log(s.get());
    s->SetValueInt(10);
    s->SetValueF(0.7f);
    s->SetValueFloat(0.2f);
    s->SetToCenterValue();
    s->SetEnabled(false);
    s->SetEnabled(true);
    EXPECT_TRUE(log.take().isEmpty());
}

TEST_F(SliderTest, DraggingReportsOnReleaseOrLive)
{
    std::unique_ptr<HDRSlider> s(Full(nullptr, 0, 100, 5, 1, false));
    Signals log(s.get());
    _QSlider* inner = s->InnerSlider();
    inner->setSliderDown(true);
    // Two moves in one drag must lead to a single report on release, carrying the last position.
    inner->setSliderPosition(60);
    inner->setSliderPosition(70);
    EXPECT_TRUE(log.take().isEmpty());
    EXPECT_EQ(s->ValueBox()->value(), 70);  // the box follows the drag
    EXPECT_EQ(s->GetValueInt(), 0);          // the value (not set yet) waits for the release
    inner->setSliderDown(false);
    EXPECT_EQ(log.take(), QStringList({"value", "finished"}));
    EXPECT_EQ(s->GetValueInt(), 70);

    std::unique_ptr<HDRSlider> live(Full(nullptr, 0, 100, 5, 1, true));
    Signals liveLog(live.get());
    live->InnerSlider()->setSliderDown(true);
    live->InnerSlider()->setSliderPosition(60);
    // A live slider takes over the value during the drag. The release then has no new value to
    // report and only adds "finished".
    EXPECT_EQ(live->GetValueInt(), 60);
    EXPECT_EQ(liveLog.take(), QStringList({"value", "live"}));
    live->InnerSlider()->setSliderDown(false);
    EXPECT_EQ(liveLog.take(), QStringList({"finished"}));
}

TEST_F(SliderTest, ValueBoxEditsAreReported)
{
    QWidget window;
    auto* s = Full(&window, 0, 100, 5, 1, false);
    window.show();
    // The window has to be on screen before the box can take the focus and the keys.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Signals log(s);
    s->ValueBox()->setFocus();
    // The typed digits replace the selected text. Otherwise they would be inserted next to the 0
    // already there.
    s->ValueBox()->selectAll();
    QTest::keyClicks(s->ValueBox(), "33");
    QTest::keyClick(s->ValueBox(), Qt::Key_Return);
    EXPECT_EQ(s->GetValueInt(), 33);
    EXPECT_EQ(s->InnerSlider()->value(), 33);
    EXPECT_EQ(log.take(), QStringList({"value", "finished"}));
}

TEST_F(SliderTest, ASecondPressWithin200msReturnsToTheCentre)
{
    std::unique_ptr<HDRSlider> s(Full(nullptr, 0, 100, 5, 1, false));
    Signals log(s.get());
    s->SetValueInt(80);
    _QSlider* inner = s->InnerSlider();
    inner->setSliderDown(true);
    inner->setSliderDown(false);
    log.take();
    // 250 ms after the last press is too late for a double press, so the value stays at 80.
    s_now += 250;
    inner->setSliderDown(true);
    EXPECT_EQ(s->GetValueInt(), 80);
    inner->setSliderDown(false);
    log.take();
    // This press follows the previous one by 150 ms and sets the centre, 50. The log still holds
    // "value" before "finished", since a control that is not live reports on release.
    s_now += 150;
    inner->setSliderDown(true);
    EXPECT_EQ(s->GetValueInt(), 50);
    inner->setSliderDown(false);
    EXPECT_EQ(log.take(), QStringList({"value", "finished"}));

    // Disabled double press.
    s->SetDoublePressEnabled(false);
    s->SetValueInt(80);
    s_now += 300;
    inner->setSliderDown(true);
    // Well inside the 200 ms, so only the disabled setting keeps the value at 80.
    s_now += 100;
    inner->setSliderDown(false);
    inner->setSliderDown(true);
    EXPECT_EQ(s->GetValueInt(), 80);
    inner->setSliderDown(false);
}

TEST_F(SliderTest, CentreResetIsReportedEvenWithoutAChange)
{
    std::unique_ptr<HDRSlider> s(Full(nullptr, 0, 100, 5, 1, false));
    Signals log(s.get());
    EXPECT_EQ(s->GetValueInt(), 0);  // no value is set at construction
    s->InnerSlider()->setSliderDown(true);
    s->InnerSlider()->setSliderDown(false);
    EXPECT_EQ(log.take(), QStringList({"value", "finished"}));  // the first update always reports
    // A full second between the presses keeps them from counting as a double press, which would
    // change the value. With an unchanged value the release reports only "finished".
    s_now += 1000;
    s->InnerSlider()->setSliderDown(true);
    s->InnerSlider()->setSliderDown(false);
    EXPECT_EQ(log.take(), QStringList({"finished"}));
    // The setter itself stays silent, but the next press and release report "value" although the
    // slider is not moved in between.
    s->SetToCenterValue();
    s_now += 1000;
    s->InnerSlider()->setSliderDown(true);
    s->InnerSlider()->setSliderDown(false);
    EXPECT_EQ(log.take(), QStringList({"value", "finished"}));
}

TEST_F(SliderTest, ResetToValueIsNotReported)
{
    std::unique_ptr<HDRSlider> s(Full(nullptr, 0, 100, 5, 1, false));
    Signals log(s.get());
    // A fresh slider would report "value" on its first release, as the test above shows. After
    // this call that first report no longer comes.
    s->SetResetToValueF(0.3f);
    s->InnerSlider()->setSliderDown(true);
    s->InnerSlider()->setSliderDown(false);
    EXPECT_EQ(log.take(), QStringList({"finished"}));
}

TEST_F(SliderTest, AClickOnTheGrooveJumpsThere)
{
    QWidget window;
    auto* s = Full(&window, 0, 100, 5, 1, false);
    s->resize(204, 40);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Signals log(s);
    _QSlider* inner = s->InnerSlider();
    // Half the width makes the expected value independent of the style and size: -1 + 102 * 0.5 =
    // 50. No press is sent, because the jump happens on release.
    const QPointF pos(inner->width() / 2.0, 7);
    QMouseEvent release(QEvent::MouseButtonRelease, pos, inner->mapToGlobal(pos), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(inner, &release);
    const int expected = static_cast<int>(-1.0f + 102.0f * static_cast<float>(pos.x()) / inner->width());
    EXPECT_EQ(s->GetValueInt(), expected);
    EXPECT_EQ(log.take(), QStringList({"value", "finished"}));
}

TEST_F(SliderTest, KeyRepeatsFasterThanTheIntervalAreSwallowed)
{
    std::unique_ptr<HDRSlider> s(Full(nullptr, 0, 100, 1, 1, false));
    s->SetValueInt(50);
    _QSlider* inner = s->InnerSlider();
    QTest::keyClick(inner, Qt::Key_Right);
    EXPECT_EQ(s->GetValueInt(), 51);
    // 50 ms after the accepted key the next one is swallowed. After 60 ms more, 110 ms since the
    // accepted key, one gets through again.
    s_now += 50;
    QTest::keyClick(inner, Qt::Key_Right);
    EXPECT_EQ(s->GetValueInt(), 51);
    s_now += 60;
    QTest::keyClick(inner, Qt::Key_Right);
    EXPECT_EQ(s->GetValueInt(), 52);
    // The longer interval applies at once: 300 ms would have been enough before but is short of
    // 400.
    s->SetKeyPressInterval(400);
    s_now += 300;
    QTest::keyClick(inner, Qt::Key_Right);
    EXPECT_EQ(s->GetValueInt(), 52);
}

TEST_F(SliderTest, WheelTurnsWithoutFocusChangeNothing)
{
    QWidget window;
    auto* s = Full(&window, 0, 100, 5, 1, false);
    auto* other = new QSpinBox(&window);
    other->move(0, 60);
    // Page steps that would let the base and the inner slider move on a wheel.
    s->setPageStep(10);
    s->InnerSlider()->setPageStep(10);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);
    // Another widget takes the focus, because a wheel turn is ignored only while the slider and
    // its box are without it. The assertions below confirm this precondition.
    other->setFocus();
    ASSERT_FALSE(s->InnerSlider()->hasFocus());
    ASSERT_FALSE(s->ValueBox()->hasFocus());
    // In the middle of the range a wrong step in either direction would show.
    s->SetValueInt(50);
    Signals log(s);
    EXPECT_FALSE(SendWheel(s->InnerSlider()));
    EXPECT_FALSE(SendWheel(s->ValueBox()));
    EXPECT_FALSE(SendWheel(s));  // the control itself leaves it to the surrounding area
    EXPECT_EQ(s->GetValueInt(), 50);
    EXPECT_EQ(s->value(), 50);
    EXPECT_EQ(s->InnerSlider()->value(), 50);
    EXPECT_EQ(s->ValueBox()->value(), 50);
    EXPECT_TRUE(log.take().isEmpty());
}

// A disabled control still shows its number, dimmed: its colour lies between
// the text's and the box's, apart from both (twice disabled, still the same).
TEST_F(SliderTest, DisabledShowsTheNumberDimmed)
{
    QWidget window;
    // The dimmed number mixes these two colours: e1 is 225 and 5e is 94, and their mean of 159.5
    // is cut to 159.
    window.setStyleSheet("QSpinBox { color: #e1e1e1; background: #5e5e5e; }");
    HDRSlider* s = Full(&window, 0, 100, 5, 1, false);
    window.show();
    const QString noArrows =
        "QSpinBox::up-button { width: 0px; height: 0px; } QSpinBox::down-button { width: 0px; height: 0px; }";
    EXPECT_EQ(s->ValueBox()->styleSheet(), noArrows);
    // The second round disables an already disabled control. A mix that started from the dimmed
    // text would give (159 + 94) / 2 = 126 instead of 159.
    for (int i = 0; i < 2; ++i) {
        s->SetEnabled(false);
        EXPECT_FALSE(s->InnerSlider()->isEnabled());
        const QString dimmed = s->ValueBox()->styleSheet();
        EXPECT_EQ(dimmed, noArrows + " QSpinBox { color : rgb( 159, 159, 159 ); }") << i;
    }
    // Enabling must restore exactly the sheet from before, including the rules that take the
    // arrows away.
    s->SetEnabled(true);
    EXPECT_EQ(s->ValueBox()->styleSheet(), noArrows);
    EXPECT_FALSE(s->ValueBox()->text().isEmpty());
}

TEST_F(SliderTest, MiddleAreaAndGroove)
{
    HDRSlider centred(nullptr, "Name", "low", "high", "u", 0, 10, true);
    // Collects the widths of the fixed horizontal spacers, in layout order. They sit in nested
    // layouts, so the walk calls itself, which a lambda can do only through a named std::function.
    const auto spacers = [&] {
        QList<int> widths;
        std::function<void(QLayout*)> walk = [&](QLayout* l) {
            for (int i = 0; i < l->count(); ++i) {
                QLayoutItem* item = l->itemAt(i);
                if (QSpacerItem* sp = item->spacerItem(); sp && sp->sizePolicy().horizontalPolicy() == QSizePolicy::Fixed)
                    widths << sp->sizeHint().width();
                if (item->layout()) walk(item->layout());
            }
        };
        walk(centred.layout());
        return widths;
    };
    EXPECT_EQ(spacers(), QList<int>({4, 4}));
    // Hiding the value also shrinks both spacers from 4 to 0. SetMidAreaVisible() brings the
    // spacing back.
    centred.SetValueVisible(false);
    EXPECT_EQ(spacers(), QList<int>({0, 0}));
    EXPECT_TRUE(centred.ValueBox()->isHidden());
    centred.SetMidAreaVisible(true);
    EXPECT_EQ(spacers(), QList<int>({4, 4}));
    centred.SetName("Radius");
    const auto labels = centred.findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](QLabel* l) { return l->text() == "Radius"; }));
    centred.SetValueWidth(55);
    EXPECT_EQ(centred.ValueBox()->width(), 55);

    // The argument is a list of gradient stops that gets wrapped into a complete groove rule. Text
    // such as "x" must leave the sheet empty.
    centred.SetStyleSheet("x");
    EXPECT_EQ(centred.InnerSlider()->styleSheet(), "");
    centred.SetStyleSheet("stop:0 #000, stop:1 #fff");
    EXPECT_EQ(centred.InnerSlider()->styleSheet(),
              "QSlider::groove:horizontal { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #000, stop:1 "
              "#fff); }");
}

TEST_F(SliderTest, RadiusSlidersFollowTheCalculationQuality)
{
    FakeFrame frame;
    std::unique_ptr<HDRSlider> s(new HDRSlider(nullptr, "Radius", "low", "high", "px", 0, 500, 5, 1, false, " ", false));
    s->m_bIsRadius = true;
    s->SetValueInt(100);
    s->SetCenterValueInt(250);
    Signals log(s.get());

    testing::internal::CaptureStdout();
    // grab() paints the widget into a pixmap, and it is this painting that makes the slider
    // compare its range with the calculation quality. It also passes its value to the engine as
    // the radius size and its name to the frame.
    s->grab();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");  // default quality 0.5: unchanged
    EXPECT_EQ(s->maximum(), 500);
    EXPECT_FLOAT_EQ(MP_UI_GetActualRadiusSize(), 100.0f);
    ASSERT_FALSE(frame.radiusTexts.isEmpty());
    EXPECT_EQ(frame.radiusTexts.last(), "Radius");

    // Twice the quality doubles everything measured in pixels: the maximum from 500 to 1000, the
    // value from 100 to 200 and the centre from 250 to 500. The change takes effect at the next
    // painting.
    MP_UI_SetCalculationQuality(1.0f);
    testing::internal::CaptureStdout();
    s->grab();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "SliderMax from 500 to 1000\n");
    EXPECT_EQ(s->maximum(), 1000);
    EXPECT_EQ(s->InnerSlider()->maximum(), 1000);
    EXPECT_EQ(s->ValueBox()->maximum(), 1000);
    EXPECT_EQ(s->GetValueInt(), 200);
    EXPECT_EQ(s->GetCenterValueInt(), 500);
    EXPECT_FLOAT_EQ(MP_UI_GetActualRadiusSize(), 200.0f);

    MP_UI_SetCalculationQuality(0.5f);
    s->grab();
    EXPECT_EQ(s->maximum(), 500);
    EXPECT_EQ(s->GetValueInt(), 100);
    EXPECT_EQ(s->GetCenterValueInt(), 250);
    // The rescaling is not a user action, so neither direction may send a signal.
    EXPECT_TRUE(log.take().isEmpty());
}
