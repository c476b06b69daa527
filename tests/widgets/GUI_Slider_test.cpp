/*
 * Tests the value controls from the inside out: first the slider, spin box and check box alone,
 * then CSlider, which keeps a slider and an optional spin box on one value. Their setters take a
 * flag that silences the signal, and a value equal to the current one is not reported, however it
 * was set. Style sheets are compared as exact strings, so the order and spacing of their parts
 * count. Tests that depend on active focus or mouse positions show a window and wait for it first.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "GUI_Slider.h"
#include "LabelInk.h"
#include "WidgetTestUtil.h"
#include "hdrslider.h"

#include <initializer_list>
#include <string>

using GUI::CCheckBox;
using GUI::COpacityGroupBox;
using GUI::COpacityLabel;
using GUI::COpacitySlider;
using GUI::CSlider;
using GUI::CSpinBox;

// ---- COpacitySlider -----------------------------------------------------------------------

TEST(OpacitySlider, StartsAtTheMeanAndReportsEachChangeOnce)
{
    COpacitySlider slider(0, 100, nullptr);
    // The mean of the range, (0 + 100) / 2, serves as start, reset and neutral value alike.
    EXPECT_EQ(slider.GetValue(), 50);
    EXPECT_EQ(slider.GetResetValue(), 50);
    slider.SetNeutralValueEnabled(true);
    EXPECT_TRUE(slider.HasNeutralValue());
    EXPECT_EQ(slider.singleStep(), 1);
    EXPECT_EQ(slider.pageStep(), 0);
    EXPECT_EQ(slider.orientation(), Qt::Horizontal);

    QSignalSpy changed(&slider, &COpacitySlider::SigValueChanged);
    // 150 is clamped to 100 before it is compared and reported, so setting 100 next is no change.
    slider.SetValue(150, false);
    EXPECT_EQ(slider.GetValue(), 100);
    EXPECT_EQ(changed.count(), 1);
    slider.SetValue(100, false);
    EXPECT_EQ(changed.count(), 1);
}

TEST(OpacitySlider, SilentValuesAreNeverReportedLater)
{
    COpacitySlider slider(0, 100, nullptr);
    QSignalSpy changed(&slider, &COpacitySlider::SigValueChanged);
    // A silent value still becomes the one that later values are compared with; otherwise the
    // second call would report 30 after all.
    slider.SetValue(30, true);
    slider.SetValue(30, false);
    EXPECT_EQ(changed.count(), 0);
    slider.setValue(31);  // as a user's drag does
    EXPECT_EQ(changed.count(), 1);
    slider.setValue(31);
    EXPECT_EQ(changed.count(), 1);
}

TEST(OpacitySlider, ModifiedMarkingFollowsTheNeutralValue)
{
    COpacitySlider slider(0, 100, nullptr);
    slider.SetModifiedColor(QColor(0x20, 0x40, 0x80));
    slider.SetNeutralValueEnabled(true);
    // The argument holds just the gradient stops; the slider wraps them in the groove rule itself.
    slider.SetStyleSheet("stop:0 #3f3f3f, stop:1 #bfbfbf");
    const QString base =
        "QSlider::groove:horizontal { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #3f3f3f, stop:1 "
        "#bfbfbf); }";
    EXPECT_EQ(slider.styleSheet(), base);
    // One step away from the neutral 50 is enough for the mark. Its handle rules are appended, so
    // the groove keeps its gradient.
    slider.SetValue(51, true);
    EXPECT_EQ(slider.styleSheet(), base + "QSlider::handle:horizontal { background: #204080; }"
                                          "QSlider::handle:horizontal:hover { background: " +
                                          QColor(0x20, 0x40, 0x80).lighter(130).name() + "; }");
    EXPECT_FALSE(slider.HasNeutralValue());
    slider.SetValue(50, true);
    EXPECT_EQ(slider.styleSheet(), base);
    // The value is still 50, yet the answer turns false: HasNeutralValue needs the marking enabled
    // as well as the value in place.
    slider.SetNeutralValueEnabled(false);
    EXPECT_FALSE(slider.HasNeutralValue());
    // Without stops the sheet is empty, not a groove rule with nothing in it.
    slider.SetStyleSheet("");
    EXPECT_EQ(slider.styleSheet(), "");
}

TEST(OpacitySlider, TheSameStyleSheetIsNotSetTwice)
{
    COpacitySlider slider(0, 100, nullptr);
    // Applying a sheet makes Qt polish the widget again, so calls that change nothing must not get
    // that far.
    EventCounter styleChanges(&slider, QEvent::StyleChange);
    slider.SetStyleSheet("stop:0 #000000, stop:1 #ffffff");
    const int afterFirst = styleChanges.count;
    EXPECT_GT(afterFirst, 0);
    slider.SetStyleSheet("stop:0 #000000, stop:1 #ffffff");
    slider.SetValue(60, false);  // marking off: nothing changes
    EXPECT_EQ(styleChanges.count, afterFirst);
}

TEST(OpacitySlider, InputDelayIsClampedAndDropsFastKeys)
{
    COpacitySlider slider(0, 100, nullptr);
    // The timer is found through the object tree, so the test relies on it being a child of the
    // slider.
    auto* timer = slider.findChild<QTimer*>();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 100);
    // The delay is held between 0 and 1000: 5000 becomes 1000 and -5 becomes 0.
    slider.SetInputDelay(5000);
    EXPECT_EQ(timer->interval(), 1000);
    slider.SetInputDelay(-5);
    EXPECT_EQ(timer->interval(), 0);

    slider.SetInputDelay(1000);
    QSignalSpy changed(&slider, &COpacitySlider::SigValueChanged);
    QTest::keyClick(&slider, Qt::Key_Right);
    EXPECT_EQ(slider.GetValue(), 51);
    QTest::keyClick(&slider, Qt::Key_Right);  // within the delay: dropped
    EXPECT_EQ(slider.GetValue(), 51);
    // Stopping the timer takes the place of waiting a second for the delay to run out. Three keys
    // thus give two steps, 50 to 51 to 52, and two reports.
    timer->stop();
    QTest::keyClick(&slider, Qt::Key_Right);
    EXPECT_EQ(slider.GetValue(), 52);
    EXPECT_EQ(changed.count(), 2);
}

TEST(OpacitySlider, DoublePressOnTheHandleRestoresTheResetValue)
{
    QWidget window;
    auto* slider = new COpacitySlider(0, 100, &window);
    slider->setGeometry(0, 0, 200, 24);
    window.resize(200, 24);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    slider->SetResetValue(20);
    slider->SetValue(100, true);  // the handle sits at the right end

    // On the track the double press's first press moves the handle there;
    // that is no reset.
    QTest::mouseDClick(slider, Qt::LeftButton, Qt::NoModifier, QPoint(6, 12));
    // Position 6 of 200 lies near the minimum. A reset would have given 20, so a value below 10
    // rules it out.
    EXPECT_LT(slider->GetValue(), 10);

    slider->SetValue(100, true);
    QSignalSpy changed(slider, &COpacitySlider::SigValueChanged);
    // Position 195 of 200 is on the handle. The single report shows that the press moved nothing
    // before the reset from 100 to 20.
    QTest::mouseDClick(slider, Qt::LeftButton, Qt::NoModifier, QPoint(195, 12));
    EXPECT_EQ(slider->GetValue(), 20);
    EXPECT_EQ(changed.count(), 1);
}

TEST(OpacitySlider, WheelOnlyWithFocusAndFocusPolicySwitch)
{
    QWidget window;
    auto* slider = new COpacitySlider(0, 100, &window);
    auto* other = new QPushButton("x", &window);
    other->move(0, 40);
    // The page step starts at 0, which would hold the value at 50 even with focus.
    slider->setPageStep(10);  // Qt bounds a wheel turn to the page step
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);
    other->setFocus();
    ASSERT_FALSE(slider->hasFocus());
    EXPECT_FALSE(SendWheel(slider));
    EXPECT_EQ(slider->GetValue(), 50);

    QApplication::setActiveWindow(&window);
    slider->setFocus();
    ASSERT_TRUE(slider->hasFocus());
    // The policy changes with the focus: it takes in the wheel while the slider has focus and
    // drops it afterwards, so turning the wheel over an unfocused slider does not give it focus.
    EXPECT_EQ(slider->focusPolicy(), Qt::WheelFocus);
    EXPECT_TRUE(SendWheel(slider));
    EXPECT_NE(slider->GetValue(), 50);
    other->setFocus();
    EXPECT_EQ(slider->focusPolicy(), Qt::StrongFocus);
}

TEST(OpacitySlider, SingleStepsNeedAnEnabledSlider)
{
    COpacitySlider slider(0, 100, nullptr);
    slider.setSingleStep(5);
    QSignalSpy changed(&slider, &COpacitySlider::SigValueChanged);
    slider.SingleStepPlus();
    EXPECT_EQ(slider.GetValue(), 55);
    slider.SingleStepMinus();
    EXPECT_EQ(slider.GetValue(), 50);
    EXPECT_EQ(changed.count(), 2);
    // Qt withholds user input from a disabled widget but not direct calls, so the step methods
    // have to look at the state themselves.
    slider.setEnabled(false);
    slider.SingleStepPlus();
    EXPECT_EQ(slider.GetValue(), 50);
    slider.setEnabled(true);
    slider.SetValue(100, false);
    // At the maximum a further step is clamped back to 100, which is no change and so no report.
    const int reports = changed.count();
    slider.SingleStepPlus();
    EXPECT_EQ(slider.GetValue(), 100);
    EXPECT_EQ(changed.count(), reports);
}

TEST(OpacitySlider, ReleaseIsReportedUnlessSilent)
{
    COpacitySlider slider(0, 100, nullptr);
    QSignalSpy released(&slider, &COpacitySlider::SigSliderReleased);
    // Qt emits its own release signal when the slider goes from down to up, so these two calls act
    // as a press and release of the mouse.
    slider.setSliderDown(true);
    slider.setSliderDown(false);
    EXPECT_EQ(released.count(), 1);
    slider.EmitSigSliderReleased(true);
    EXPECT_EQ(released.count(), 1);
}

TEST(OpacitySlider, OpacityRepaintsOnlyWhenItChanges)
{
    QWidget window;
    auto* slider = new COpacitySlider(0, 100, &window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Counting starts after the window is exposed, which leaves the first paint out.
    EventCounter paints(slider, QEvent::Paint);
    slider->SetOpacity(0.25f);
    // The event loop does not run in between, so SetOpacity must paint at once; a merely queued
    // update would still count 0.
    EXPECT_EQ(paints.count, 1);
    slider->SetOpacity(0.25f);
    EXPECT_EQ(paints.count, 1);
    EXPECT_EQ(slider->m_fOpacity, 0.25f);
}

// ---- CSpinBox --------------------------------------------------------------------------------

TEST(SpinBox, IntegerMeanResetAndSilentValues)
{
    CSpinBox spin(0, 7, nullptr);
    // The mean is taken in whole numbers: (0 + 7) / 2 gives 3.
    EXPECT_EQ(spin.GetValue(), 3);
    EXPECT_EQ(spin.buttonSymbols(), QAbstractSpinBox::NoButtons);
    EXPECT_FALSE(spin.keyboardTracking());
    EXPECT_EQ(spin.contextMenuPolicy(), Qt::NoContextMenu);
    EXPECT_EQ(spin.correctionMode(), QAbstractSpinBox::CorrectToPreviousValue);
    EXPECT_TRUE(spin.HasResetValue());

    QSignalSpy changed(&spin, &CSpinBox::SigValueChanged);
    // The value already is the reset value, so there is nothing to report.
    spin.Reset(false);
    EXPECT_EQ(changed.count(), 0);
    spin.SetValue(9, false);
    EXPECT_EQ(spin.GetValue(), 7);
    EXPECT_EQ(changed.count(), 1);
    // A reset value outside the range is allowed but ends at the limit: -4 takes the box from 7 to
    // 0, which is one report.
    spin.SetResetValue(-4);
    spin.Reset(false);
    EXPECT_EQ(spin.GetValue(), 0);
    EXPECT_EQ(changed.count(), 2);
    spin.SetValue(5, true);
    spin.SetValue(5, false);
    EXPECT_EQ(changed.count(), 2);
}

TEST(SpinBox, MarksTheTextWhenModified)
{
    CSpinBox spin(0, 100, nullptr);
    const QString base =
        "QSpinBox::up-button { width: 0px; height: 0px; } QSpinBox::down-button { width: 0px; height: 0px; }";
    EXPECT_EQ(spin.styleSheet(), base);
    spin.SetNeutralValueEnabled(true);
    spin.SetModifiedColor(QColor(0, 128, 255));
    spin.SetValue(10, true);
    EXPECT_EQ(spin.styleSheet(), base + "QSpinBox { color: #0080ff; }");
    EXPECT_FALSE(spin.HasNeutralValue());
    // The caller's sheet replaces the default one, including the rules that hide the buttons,
    // while the mark is appended again straight away.
    spin.SetStyleSheet("QSpinBox { font: 9px; }");
    EXPECT_EQ(spin.styleSheet(), "QSpinBox { font: 9px; }QSpinBox { color: #0080ff; }");
    spin.SetValue(50, true);
    EXPECT_TRUE(spin.HasNeutralValue());
    EXPECT_EQ(spin.styleSheet(), "QSpinBox { font: 9px; }");
}

TEST(SpinBox, WheelWithoutFocusIsIgnored)
{
    CSpinBox spin(0, 100, nullptr);
    EXPECT_FALSE(SendWheel(&spin));
    EXPECT_EQ(spin.GetValue(), 50);
}

// ---- CCheckBox ---------------------------------------------------------------------------------

TEST(CheckBox, ReportsUserTogglesOnlyAndMarksBothIndicatorStates)
{
    CCheckBox box(nullptr);
    EXPECT_FALSE(box.GetValue());
    QSignalSpy changed(&box, &CCheckBox::SigValueChanged);
    box.SetValue(true, true);
    EXPECT_TRUE(box.GetValue());
    EXPECT_EQ(changed.count(), 0);
    // The box is already checked, so even a call that is not silent has nothing to report.
    box.SetValue(true, false);
    EXPECT_EQ(changed.count(), 0);
    box.click();
    EXPECT_FALSE(box.GetValue());
    EXPECT_EQ(changed.count(), 1);

    box.SetNeutralValueEnabled(true);
    box.SetNeutralValue(false);
    box.SetModifiedColor(QColor(Qt::green));
    EXPECT_TRUE(box.HasNeutralValue());
    box.SetValue(true, true);
    // Both indicator states are coloured, as a box whose neutral value is true would be marked
    // while unchecked.
    EXPECT_EQ(box.styleSheet(), "QCheckBox::indicator:checked { background: #00ff00; }"
                                "QCheckBox::indicator:unchecked { background: #00ff00; }");
    box.SetValue(false, true);
    EXPECT_EQ(box.styleSheet(), "");
}

// ---- opacity label and group box ---------------------------------------------------------------

TEST(OpacityWidgets, LabelDrawsItsTextAtItsOpacity)
{
    // Counts pixels darker than grey 80, which on the white background can come just from the
    // text.
    auto darkPixels = [](QWidget& w) {
        const QImage image = w.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 80) ++n;
        return n;
    };
    COpacityLabel label("WWWW", nullptr);
    label.setStyleSheet("color: black; background: white;");
    label.resize(80, 24);
    const int opaque = darkPixels(label);
    EXPECT_GT(opaque, 0);
    label.m_fOpacity = 0.0f;
    // The opacity is a plain field; grabbing paints the label anew, so no update has to be asked
    // for.
    EXPECT_EQ(darkPixels(label), 0);

    COpacityGroupBox group(nullptr);
    group.setTitle("Group");
    group.resize(100, 60);
    EXPECT_FALSE(group.grab().isNull());
    EXPECT_EQ(group.m_fOpacity, 1.0f);
}

// ---- CSlider ------------------------------------------------------------------------------------

namespace {
// Records the control's signals in order.
struct SignalLog {
    // The lambdas keep a pointer to this log, so it must stay where it was built for as long as
    // the slider can emit.
    explicit SignalLog(CSlider* s)
    {
        QObject::connect(s, &CSlider::SigValueChanged, [this] { events << "changed"; });
        QObject::connect(s, &CSlider::SigControlFinished, [this] { events << "finished"; });
    }
    // Emptying the log lets the next check see just the signals sent since this one.
    QStringList take()
    {
        QStringList out = events;
        events.clear();
        return out;
    }
    QStringList events;
};
}  // namespace

TEST(Slider, AutomaticSingleStepFromTheSpan)
{
    CSlider plain(nullptr, "Name", "low", "high");
    EXPECT_EQ(plain.GetValue(), 50);
    EXPECT_EQ(plain.Slider()->singleStep(), 5);
    EXPECT_EQ(plain.SpinBox(), nullptr);
    // The pairs 15000 and 14999, and 30 and 29, show that a limit belongs to the larger step. At
    // the limits from 15000 down to 30 the span holds 12 or 15 steps. An empty span still gets
    // step 1, since 0 would not move.
    const struct {
        int max, step;
    } cases[] = {{15000, 1000}, {14999, 500}, {7500, 500}, {3000, 250}, {1500, 100}, {750, 50},
                 {300, 25},     {150, 10},    {60, 5},     {30, 2},     {29, 1},     {0, 1}};
    for (const auto& c : cases) {
        CSlider s(nullptr, "n", "l", "r", "px", 0, c.max, 40);
        EXPECT_EQ(s.Slider()->singleStep(), c.step) << c.max;
        EXPECT_EQ(s.CalcSingleStep(), c.step) << c.max;
    }
}

TEST(Slider, SetValueCommitsClampsAndReportsBothSignals)
{
    CSlider s(nullptr, "Name", "low", "high", "%", 0, 100, 40);
    SignalLog log(&s);
    s.SetValue(120, false);
    // The clamped value must be the same in the control and both of its views.
    EXPECT_EQ(s.GetValue(), 100);
    EXPECT_EQ(s.Slider()->value(), 100);
    EXPECT_EQ(s.SpinBox()->value(), 100);
    EXPECT_EQ(log.take(), QStringList({"changed", "finished"}));
    s.SetValue(120, false);
    EXPECT_TRUE(log.take().isEmpty());
    s.SetValue(30, true);
    EXPECT_TRUE(log.take().isEmpty());
    s.Slider()->setValue(30);  // a user change to the value already set
    EXPECT_TRUE(log.take().isEmpty());
}

TEST(Slider, DragReportsOnReleaseOrSmoothly)
{
    CSlider s(nullptr, "Name", "low", "high");
    SignalLog log(&s);
    COpacitySlider* inner = s.Slider();
    // From here the slider counts as dragged. The control's value follows at once to 70, but the
    // two moves are reported as one change on release.
    inner->setSliderDown(true);
    inner->setSliderPosition(60);
    inner->setSliderPosition(70);
    EXPECT_TRUE(log.take().isEmpty());
    EXPECT_EQ(s.GetValue(), 70);
    inner->setSliderDown(false);
    EXPECT_EQ(log.take(), QStringList({"changed", "finished"}));

    // With smooth updates the moves report themselves, so the release adds just the finished
    // signal and no second change.
    s.SetSmoothUpdate(true);
    inner->setSliderDown(true);
    inner->setSliderPosition(71);
    inner->setSliderPosition(72);
    EXPECT_EQ(log.take(), QStringList({"changed", "changed"}));
    inner->setSliderDown(false);
    EXPECT_EQ(log.take(), QStringList({"finished"}));
}

// A click on the track moves the handle under the mouse and reports one
// finished change; a press on the handle itself moves nothing.
TEST(Slider, AClickOnTheTrackMovesTheHandleThere)
{
    QWidget window;
    auto* s = new CSlider(&window, "Name", "low", "high", "%", 0, 100, 40);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(s);
    window.resize(300, 80);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    s->SetValue(50, true);
    COpacitySlider* inner = s->Slider();
    SignalLog log(s);
    const struct {
        double at;  // fraction of the slider's width
        // The bands reach 10 either way, because the width of the handle shifts how a pixel maps
        // to a value.
        int low, high;
    } clicks[] = {{0.9, 80, 100}, {0.1, 0, 20}, {0.5, 40, 60}};
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.at);
        const int before = s->GetValue();
        QTest::mouseClick(inner, Qt::LeftButton, Qt::NoModifier,
                          QPoint(int(c.at * inner->width()), inner->height() / 2));
        EXPECT_GE(s->GetValue(), c.low);
        EXPECT_LE(s->GetValue(), c.high);
        EXPECT_EQ(inner->value(), s->GetValue());
        // A click that happens to hit the current value is no change, and then no signal may come.
        EXPECT_EQ(log.take(), before == s->GetValue() ? QStringList() : QStringList({"changed", "finished"}));
    }
    s->SetValue(50, true);
    const int value = s->GetValue();
    // At value 50 the handle is in the middle, so this press lands on it and must not nudge the
    // value.
    QTest::mouseClick(inner, Qt::LeftButton, Qt::NoModifier, QPoint(inner->width() / 2, inner->height() / 2));
    EXPECT_EQ(s->GetValue(), value);
    inner->setEnabled(false);
    QTest::mouseClick(inner, Qt::LeftButton, Qt::NoModifier, QPoint(inner->width() - 3, inner->height() / 2));
    EXPECT_EQ(s->GetValue(), value) << "a disabled slider does not move";
}

TEST(Slider, TypedValueMovesTheSliderWithOneReport)
{
    QWidget window;
    auto* s = new CSlider(&window, "Name", "low", "high", "px", 0, 200, 50);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    SignalLog log(s);
    s->SpinBox()->setFocus();
    // With the old text selected the digits replace it; otherwise they would be added to the 100
    // already there.
    s->SpinBox()->selectAll();
    QTest::keyClicks(s->SpinBox(), "42");
    EXPECT_TRUE(log.take().isEmpty());  // no keyboard tracking
    QTest::keyClick(s->SpinBox(), Qt::Key_Return);
    EXPECT_EQ(s->GetValue(), 42);
    EXPECT_EQ(s->Slider()->value(), 42);
    EXPECT_EQ(log.take(), QStringList({"changed", "finished"}));
}

TEST(Slider, FractionsAndEmptyRanges)
{
    CSlider s(nullptr, "Name", "low", "high");
    s.SetValueFloat(0.5f, false);
    EXPECT_EQ(s.GetValue(), 50);
    // The fraction is clamped to 1, so 1.7 gives 100 and not 170.
    s.SetValueFloat(1.7f, false);
    EXPECT_EQ(s.GetValue(), 100);
    EXPECT_EQ(s.GetValueFloat(), 1.0f);
    s.SetResetValueFloat(0.25f);
    EXPECT_EQ(s.Slider()->GetResetValue(), 25);
    s.SetNeutralValueEnabled(true);
    // Fraction 1 of this range is 100, the value the slider already has, so it counts as neutral.
    s.SetNeutralValueFloat(1.0f);
    EXPECT_TRUE(s.HasNeutralValue());
    // Minimum and maximum are equal, so a fraction would divide by 0; the result is defined as 0.
    CSlider empty(nullptr, "n", "l", "r", "", 5, 5, 0);
    EXPECT_EQ(empty.GetValueFloat(), 0.0f);
}

TEST(Slider, GratingSnapsFromTheMinimum)
{
    CSlider s(nullptr, "n", "l", "r", "", 3, 100, 40);
    s.SetGrating(5);
    EXPECT_EQ(s.Slider()->singleStep(), 5);  // automatic step 5 is a multiple of the grating
    // The grid starts at 3, giving 3, 8, 13. The value 10 is 7 above the minimum, and 7 / 5 = 1.4
    // rounds to one step, so 8; 11 is 8 above, and 1.6 rounds to two, so 13.
    s.SetValue(10, true);
    EXPECT_EQ(s.GetValue(), 8);
    s.SetValue(11, true);
    EXPECT_EQ(s.GetValue(), 13);
    // Step 0 asks for the automatic step again, 5 for a span of 97, and also drops the grid.
    s.SetSingleStep(0);
    EXPECT_EQ(s.Slider()->singleStep(), 5);
    s.SetValue(11, true);
    EXPECT_EQ(s.GetValue(), 11);  // grating ended
    // The automatic step of 5 is no multiple of 7, so the grating itself becomes the step.
    s.SetGrating(7);
    EXPECT_EQ(s.Slider()->singleStep(), 7);
    s.SetGrating(5000);
    EXPECT_EQ(s.Slider()->singleStep(), 1000);
}

TEST(Slider, OpacityOnlyWithoutSpinBox)
{
    CSlider full(nullptr, "n", "l", "r", "u", 0, 10, 0);
    // With a spin box the call is without effect, so labels and slider stay at full opacity.
    full.SetOpacity(0.3f);
    for (auto* label : full.findChildren<COpacityLabel*>()) EXPECT_EQ(label->m_fOpacity, 1.0f);
    EXPECT_EQ(full.Slider()->m_fOpacity, 1.0f);
    CSlider plain(nullptr, "n", "l", "r");
    plain.SetOpacity(0.3f);
    const auto labels = plain.findChildren<COpacityLabel*>();
    EXPECT_EQ(labels.size(), 3);
    for (auto* label : labels) EXPECT_EQ(label->m_fOpacity, 0.3f);
    EXPECT_EQ(plain.Slider()->m_fOpacity, 0.3f);
}

TEST(Slider, EnablingAndStepsReachTheViews)
{
    CSlider s(nullptr, "n", "l", "r", "u", 0, 100, 0);
    SignalLog log(&s);
    // The automatic step for this span is 5, and both views move with the control from 50 to 55.
    s.SingleStepPlus();
    EXPECT_EQ(s.GetValue(), 55);
    EXPECT_EQ(s.SpinBox()->value(), 55);
    EXPECT_EQ(log.take(), QStringList({"changed", "finished"}));
    s.SetEnabled(false);
    EXPECT_FALSE(s.Slider()->isEnabled());
    EXPECT_FALSE(s.SpinBox()->isEnabled());
    // A disabled control ignores steps made from code too.
    s.SingleStepMinus();
    EXPECT_EQ(s.GetValue(), 55);
    s.SetEnabled(true);
    s.TriggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(s.GetValue(), 100);
}

TEST(Slider, ReturnInTheSpinBoxDoesNotCloseTheDialog)
{
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* s = new CSlider(&dialog, "n", "l", "r", "u", 0, 100, 40);
    auto* ok = new QPushButton("OK", &dialog);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    layout->addWidget(s);
    layout->addWidget(ok);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    s->SpinBox()->setFocus();
    QTest::keyClick(s->SpinBox(), Qt::Key_Return);
    EXPECT_EQ(accepted.count(), 0);
    EXPECT_TRUE(dialog.isVisible());
    // This also proves that the button and the connection work, so the count of 0 above is owed to
    // the spin box.
    QTest::keyClick(ok, Qt::Key_Return);  // elsewhere Return still reaches the default button
    EXPECT_EQ(accepted.count(), 1);
}

// The small end marks of both slider kinds show the tails of "g", "p" and
// "y" whole ("gering" and "niedrig" lost them): with and without a value box,
// in the tool windows' slider and in the operator panels' one.
TEST(Slider, EndMarksShowTheirLettersWhole)
{
    const char* const marks[][2] = {{"gering", "hoch"}, {"niedrig", "stark"}, {"weg", "groß"}, {"low", "high"}};
    for (const auto& m : marks) {
        SCOPED_TRACE(std::string(m[0]) + " .. " + m[1]);
        CSlider withBox(nullptr, "Stärke", m[0], m[1], "%", 0, 100, 40);
        CSlider plain(nullptr, "Stärke", m[0], m[1]);
        HDRSlider operatorPanel(nullptr, "Stärke", m[0], m[1], "%", 0, 100, false);
        for (QWidget* s : std::initializer_list<QWidget*>{&withBox, &plain, &operatorPanel}) {
            // The height is the one the widget itself asks for, so a cut letter would come from
            // its own layout.
            s->resize(239, s->sizeHint().height());
            s->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(s));
            int seen = 0;
            for (QLabel* l : s->findChildren<QLabel*>()) {
                // The name and other labels are skipped; counting the rest makes sure that both
                // marks were found and the check did not pass on nothing.
                if (l->text() != m[0] && l->text() != m[1]) continue;
                ++seen;
                // Ink on the bottom pixel row means that a letter runs into the edge of its label.
                EXPECT_FALSE(labelink::InkOnLastRow(l)) << s->metaObject()->className() << " \"" << l->text().toStdString()
                                                       << "\" cut at the bottom";
            }
            EXPECT_EQ(seen, 2) << s->metaObject()->className();
        }
    }
}
