// The white-balance chooser: presets, the colour bar and its marker, the
// bar's mouse mapping, the spin box and its focus signal.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "RawWindowFixture.h"
#include "blocks/MP_calc_pickers.h"
#include "hdrwhitebalancewidgets.h"

namespace {

// The bar as the engine paints it for a temperature.
QImage Bar(float kelvin)
{
    QImage bar(100, 30, QImage::Format_ARGB32);
    // The last argument is the marker's place as a fraction of 1000..16500: 8750 K gives 0.5 and
    // 1500 K about 0.032. A temperature of -1 gives about -0.065, left of the bar, and so yields
    // the bar without a marker.
    MP_UI_paintColorTemperatur(reinterpret_cast<unsigned int*>(bar.bits()), 100, 30, 100, 1000.0f, 16500.0f,
                               (kelvin - 1000.0f) / 15500.0f);
    return bar;
}

// The columns in which two bars differ.
std::vector<int> DifferentColumns(const QImage& a, const QImage& b)
{
    // Columns are added from left to right, so front() and back() are the edges of the region that
    // differs.
    std::vector<int> columns;
    for (int x = 0; x < a.width(); ++x)
        for (int y = 0; y < a.height(); ++y)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                columns.push_back(x);
                // Leaves the inner loop at the first differing pixel, so that a column is listed
                // once however many of its pixels differ.
                break;
            }
    return columns;
}

QImage Shown(HDRRAWDevelopmentWindow* w)
{
    // Converted to the format Bar() uses, because images in different formats do not compare as
    // equal even when they look the same.
    return w->m_pWhiteBalanceColorLabel->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST_F(RawWindowTest, PresetsGiveTheirExactKelvin)
{
    HDRRAWDevelopmentWindow* w = MakeWindow();
    const int kelvin[] = {1500, 2680, 2800, 3000, 3200, 4000, 5000, 5500, 5700, 7000, 8000, 9000, 15000};
    // Thirteen presets plus the automatic row and the hidden custom row. This is an ASSERT because
    // the loop below calls item() for fixed rows.
    ASSERT_EQ(w->m_pWhiteBalanceListWidget->count(), 15);
    // The custom row is chosen by the program when a temperature comes from the bar or the spin
    // box, so the user does not see it in the list.
    EXPECT_TRUE(w->m_pWhiteBalanceListWidget->item(HDRRAWDevelopmentWindow::kCustomRow)->isHidden());
    for (int row = 1; row <= 13; ++row) {
        w->m_pWhiteBalanceListWidget->setCurrentRow(row);
        // Row 0 is automatic, so preset n sits at kelvin[n - 1]. Whole numbers of this size are
        // exact in a float, so comparing with EXPECT_EQ is sound.
        EXPECT_EQ(w->m_fWhiteBalanceTemperature, float(kelvin[row - 1])) << row;
        EXPECT_EQ(w->m_pWhiteBalanceSpinBox->value(), kelvin[row - 1]);
        EXPECT_EQ(w->m_pWhiteBalanceListWidget->item(row)->data(Qt::UserRole).toInt(), kelvin[row - 1]);
        EXPECT_EQ(RawDevelopmentSettings().m_fWhiteBalanceTemperature, float(kelvin[row - 1]));
    }
}

TEST_F(RawWindowTest, CandleLightPutsTheMarkerAtColumnThreeAndAutomaticRemovesIt)
{
    HDRRAWDevelopmentWindow* w = MakeWindow();
    const QImage none = Bar(-1.0f);
    EXPECT_EQ(Shown(w), none) << "the defaults show no marker";
    w->m_pWhiteBalanceListWidget->setCurrentRow(1);  // "Kerzenschein"
    EXPECT_EQ(w->m_pWhiteBalanceListWidget->currentItem()->text(), "Kerzenschein");
    EXPECT_EQ(w->m_fWhiteBalanceTemperature, 1500.0f);
    EXPECT_EQ(Shown(w), Bar(1500.0f));
    // The marker is centred on column 3 (100 x 500 / 15500, truncated).
    const std::vector<int> marker = DifferentColumns(Shown(w), none);
    // Must stop the test when nothing differs, since front() and back() of an empty vector are
    // undefined.
    ASSERT_FALSE(marker.empty());
    // The marker is several columns wide or just one; the middle of its first and last column is
    // its centre in either case.
    EXPECT_EQ((marker.front() + marker.back()) / 2, 3);
    const std::vector<int> at9000 = DifferentColumns(Bar(9000.0f), none);
    // 100 x 8000 / 15500 is 51.6, truncated to 51. This second point shows that the marker follows
    // the scale and does not merely start near the left edge.
    EXPECT_EQ((at9000.front() + at9000.back()) / 2, 51);
    EXPECT_FALSE(w->m_pWhiteBalanceSpinBox->styleSheet().contains("transparent"));

    w->m_pWhiteBalanceListWidget->setCurrentRow(0);  // "automatisch"
    EXPECT_LT(w->m_fWhiteBalanceTemperature, 0.0f);
    EXPECT_EQ(Shown(w), none);
    // The box says so instead of standing empty.
    EXPECT_FALSE(w->m_pWhiteBalanceSpinBox->styleSheet().contains("transparent"));
    EXPECT_EQ(w->m_pWhiteBalanceSpinBox->text(), "auto");
}

// The automatic white balance reads "auto" in the box from the start, while
// the group is off; an edit that empties the box goes back to it, and 1000 K
// stays a temperature of its own.
TEST_F(RawWindowTest, TheBoxNamesTheAutomaticSettingAndAnEmptiedEditReturnsToIt)
{
    HDRRAWDevelopmentWindow* w = MakeWindow();
    EXPECT_FALSE(w->m_pWhiteBalanceGroupBox->isChecked());
    EXPECT_EQ(w->m_pWhiteBalanceListWidget->currentRow(), 0);
    HDRWhiteBalanceSpinBox* spin = w->m_pWhiteBalanceSpinBox;
    EXPECT_EQ(spin->text(), "auto");
    EXPECT_FALSE(spin->styleSheet().contains("transparent"));

    w->m_pWhiteBalanceGroupBox->setChecked(true);
    spin->setValue(1000);
    // setValue() does not emit editingFinished(), and the window takes the number over at the end
    // of an edit, so the signal is sent by hand.
    emit spin->editingFinished();
    EXPECT_EQ(w->m_fWhiteBalanceTemperature, 1000.0f);
    EXPECT_EQ(spin->text(), "1000");
    EXPECT_EQ(w->m_pWhiteBalanceListWidget->currentRow(), HDRRAWDevelopmentWindow::kCustomRow);

    // The minimum is the place reserved for "auto". It lies below 1000, which is why 1000 K could
    // be shown as a number above.
    spin->setValue(spin->minimum());
    emit spin->editingFinished();
    EXPECT_EQ(w->m_pWhiteBalanceListWidget->currentRow(), 0);
    EXPECT_LT(w->m_fWhiteBalanceTemperature, 0.0f);
    EXPECT_EQ(spin->text(), "auto");
}

TEST_F(RawWindowTest, TheBarMapsPressesAndDragsIntoTheRange)
{
    HDRWhiteBalanceLabel label(nullptr);
    // The width fixes the expected numbers: kelvin = 1000 + 15500 * x / 400, so x = 200 gives 8750
    // and x = 100 gives 4875.
    label.setFixedSize(400, 30);
    QSignalSpy picked(&label, &HDRWhiteBalanceLabel::valueSelected);
    struct SCase {
        const char* what;
        int x;
        float kelvin;
    } const cases[] = {{"press at 0", 0, 1000.0f}, {"press at 200", 200, 8750.0f}, {"right button", 100, 4875.0f}};
    // The right button is among the cases because the bar picks a value with it just as with the
    // left one.
    for (const SCase& c : cases) {
        QTest::mousePress(&label, std::string(c.what) == "right button" ? Qt::RightButton : Qt::LeftButton,
                          Qt::NoModifier, QPoint(c.x, 15));
        QTest::mouseRelease(&label, Qt::LeftButton, Qt::NoModifier, QPoint(c.x, 15));
        // takeLast() on an empty list is not allowed, so a missing signal has to end the test
        // here.
        ASSERT_FALSE(picked.isEmpty());
        EXPECT_FLOAT_EQ(picked.takeLast().at(0).toFloat(), c.kelvin) << c.what;
    }
    // Drags: moves with the button held.
    for (const auto& [x, kelvin] : {std::pair{400, 16500.0f}, std::pair{-40, -550.0f}}) {
        // A move event carries no button of its own; the held one is given in the buttons
        // argument. sendEvent() delivers it before returning, so the spy can be read straight
        // away.
        QMouseEvent move(QEvent::MouseMove, QPointF(x, 15), label.mapToGlobal(QPointF(x, 15)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&label, &move);
        ASSERT_FALSE(picked.isEmpty());
        EXPECT_FLOAT_EQ(picked.takeLast().at(0).toFloat(), kelvin);
    }

    // The window keeps every pick in 1000..16500 and selects the hidden row.
    HDRRAWDevelopmentWindow* w = MakeWindow();
    w->m_pWhiteBalanceGroupBox->setChecked(true);  // its controls take input only while it is on
    QWidget* bar = w->m_pWhiteBalanceColorLabel;
    // Positions left and right of the bar end at 1000 and 16500, where the bare label would report
    // values outside the range.
    for (const auto& [x, kelvin] :
         {std::pair{0, 1000.0f}, std::pair{-40, 1000.0f}, std::pair{bar->width() + 50, 16500.0f}}) {
        QMouseEvent move(QEvent::MouseMove, QPointF(x, 5), bar->mapToGlobal(QPointF(x, 5)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(bar, &move);
        EXPECT_EQ(w->m_fWhiteBalanceTemperature, kelvin) << x;
        EXPECT_EQ(w->m_pWhiteBalanceSpinBox->value(), int(kelvin));
        EXPECT_EQ(w->m_pWhiteBalanceListWidget->currentRow(), HDRRAWDevelopmentWindow::kCustomRow);
    }
}

TEST_F(RawWindowTest, AFinishedSpinEditSelectsTheHiddenRow)
{
    HDRRAWDevelopmentWindow* w = MakeWindow();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    w->m_pWhiteBalanceGroupBox->setChecked(true);
    // Gives the edit a known start of 2680 K, so that the check during typing can tell the old
    // temperature from the new one.
    w->m_pWhiteBalanceListWidget->setCurrentRow(2);
    HDRWhiteBalanceSpinBox* spin = w->m_pWhiteBalanceSpinBox;
    spin->setFocus();
    // With the old number selected, the typed digits replace it instead of being added to it.
    spin->selectAll();
    QTest::keyClicks(spin, "6200");
    // Typing shows the number at once; the bar waits for the end of the edit.
    EXPECT_TRUE(spin->styleSheet().contains("color: black"));
    EXPECT_EQ(w->m_fWhiteBalanceTemperature, 2680.0f);
    // Ends the edit without moving the focus; this is the moment when the temperature, the list
    // row and the options change.
    emit spin->editingFinished();
    EXPECT_EQ(w->m_fWhiteBalanceTemperature, 6200.0f);
    EXPECT_EQ(w->m_pWhiteBalanceListWidget->currentRow(), HDRRAWDevelopmentWindow::kCustomRow);
    EXPECT_EQ(RawDevelopmentSettings().m_fWhiteBalanceTemperature, 6200.0f);
}

TEST_F(RawWindowTest, EveryFocusGainOfTheSpinBoxIsReported)
{
    QWidget window;
    auto* before = new QPushButton("x", &window);
    auto* spin = new HDRWhiteBalanceSpinBox(&window);
    // Moves the spin box below the button so that the two do not overlap and the click case lands
    // on it.
    spin->move(0, 40);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QSignalSpy focus(spin, &HDRWhiteBalanceSpinBox::gotFocus);
    // Focus by program, by keyboard and by mouse reach the widget with different reasons; each
    // must be reported.
    struct SCase {
        const char* how;
        std::function<void()> run;
    } const cases[] = {
        {"program", [spin] { spin->setFocus(); }},
        {"tab", [before, &window] { QTest::keyClick(&window, Qt::Key_Tab); (void)before; }},
        {"click", [spin] { QTest::mouseClick(spin, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5)); }},
    };
    for (const SCase& c : cases) {
        // A widget that already has the focus gains none, so each case starts with the focus on
        // the button.
        before->setFocus();
        QCoreApplication::processEvents();
        ASSERT_FALSE(spin->hasFocus());
        const int count = focus.count();
        c.run();
        QCoreApplication::processEvents();
        EXPECT_TRUE(spin->hasFocus()) << c.how;
        // Exactly one more than before: a gain that is missed fails, and so does one reported
        // twice.
        EXPECT_EQ(focus.count(), count + 1) << c.how;
    }
}

}  // namespace
