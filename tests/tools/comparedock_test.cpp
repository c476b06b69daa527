// The compare dock: its modes, resets, title, refresh and close.
#include <gtest/gtest.h>

#include <QIcon>
#include <QMainWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "CompareFixture.h"
#include "comparedock.h"

namespace {

// The tests work on a floating dock that has already drawn a picture from the generated source.
// The main window owns the dock, so the raw pointer is not deleted here. Members are destroyed in
// reverse order, so m_source is declared first and outlives both window and dock.
class CompareDockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The main window's icon theme; its pictures are compiled in.
        QIcon::setThemeName("silk");
        m_window.resize(900, 700);
        m_dock = new CCompareDockWidget(&m_window);
        m_window.addDockWidget(Qt::LeftDockWidgetArea, m_dock);
        // As a floating dock it is a top-level window of its own. Its size then does not depend on
        // the main window's layout, and its exposure has to be awaited separately.
        m_dock->setFloating(true);
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
        m_dock->SetDefaultSizing(true);
        m_dock->resize(600, 500);
        m_dock->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dock));
        // Draws the first picture after the dock has its final size; several tests read the view
        // without updating it themselves.
        m_dock->Update();
    }
    SCompareTestSource m_source;
    QMainWindow m_window;
    CCompareDockWidget* m_dock = nullptr;
};

}  // namespace

TEST_F(CompareDockTest, TheModeButtonCyclesWhileMarkingIsOn)
{
    // While marking is off, the mode button and the bar are disabled and LuminanceMode() is 0. The
    // modes 1 to 3 occur only while marking is on.
    EXPECT_FALSE(m_dock->m_pLuminanceModeButton->isEnabled());
    EXPECT_FALSE(m_dock->m_pLuminanceLabel->isEnabled());
    EXPECT_EQ(m_dock->LuminanceMode(), 0u);
    QTest::mouseClick(m_dock->m_pLuminanceButton, Qt::LeftButton);
    ASSERT_TRUE(m_dock->IsLuminanceOn());
    EXPECT_TRUE(m_dock->m_pLuminanceModeButton->isEnabled());
    // The fourth row shows the wrap from 3 back to 1: the button never reaches 0, which is left to
    // the marking switch.
    const struct {
        unsigned mode;
        const char* icon;
    } cycle[] = {{1, "CompareLuminanceSelect1"},
                 {2, "CompareLuminanceSelect2"},
                 {3, "CompareLuminanceSelect3"},
                 {1, "CompareLuminanceSelect1"}};
    for (int i = 0; i < 4; ++i) {
        // The first row checks the state right after marking was switched on, so four rows take
        // three clicks.
        if (i > 0) QTest::mouseClick(m_dock->m_pLuminanceModeButton, Qt::LeftButton);
        EXPECT_EQ(m_dock->LuminanceMode(), cycle[i].mode);
        EXPECT_EQ(m_dock->m_pLuminanceModeButton->icon().name(), cycle[i].icon);
    }
    // Marking off: nothing is marked and the bar takes no input.
    QTest::mouseClick(m_dock->m_pLuminanceButton, Qt::LeftButton);
    EXPECT_EQ(m_dock->LuminanceMode(), 0u);
    // The index counts from 0 where the mode counts from 1. The cycle above ended at mode 1, so
    // the index is 0, and switching marking off leaves it there.
    EXPECT_EQ(m_dock->LuminanceModeIndex(), 0);
    EXPECT_FALSE(m_dock->m_pLuminanceLabel->isEnabled());
    CLuminanceLabel* bar = m_dock->m_pLuminanceLabel;
    const float lower = bar->GetPosRel(0);
    // The drag starts exactly on the lower handle, where an enabled bar would take it. An
    // unchanged value therefore shows that the bar ignored the mouse.
    const QPoint grip(bar->GetPos(lower), 10);
    QTest::mouseMove(bar, grip);
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, grip);
    QTest::mouseMove(bar, QPoint(bar->width() - 10, 10));
    QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, QPoint(bar->width() - 10, 10));
    EXPECT_EQ(float(bar->GetPosRel(0)), lower);
}

TEST_F(CompareDockTest, FlipShowsTheFlippedIconsAndSwapsTheSides)
{
    CCompareLabel* view = m_dock->m_pCompareLabel;
    ASSERT_TRUE(view->IsCompareAvailable());
    const QRect frame = view->Divider().GetImageFrame();
    // A quarter of the frame's width from its left edge, well to the left of the centred vertical
    // divider, so the pixel belongs to the left picture.
    const QPoint left(frame.left() + frame.width() / 4, frame.center().y());
    EXPECT_EQ(PixelAt(view, left.x(), left.y()), 0x00FF00u);
    QTest::mouseClick(m_dock->m_pFlipButton, Qt::LeftButton);
    EXPECT_TRUE(m_dock->IsFlipped());
    EXPECT_EQ(PixelAt(view, left.x(), left.y()), 0x0000FFu);
    const char* const flipped[4] = {"CompareVertikalFlipped", "CompareHorizontalFlipped", "CompareDiagonal1Flipped",
                                    "CompareDiagonal2Flipped"};
    // The names are in button order, and all four icons change, not just that of the chosen
    // orientation.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(m_dock->m_apOrientationButtons[i]->icon().name(), flipped[i]);
}

TEST_F(CompareDockTest, ChoosingAnOrientationRecentresTheDivider)
{
    CCompareLabel* view = m_dock->m_pCompareLabel;
    const QRect frame = view->Divider().GetImageFrame();
    // A press a fifth of the way across moves the divider to a position near 0.2, clearly off the
    // centre.
    const QPoint at(frame.left() + frame.width() / 5, frame.center().y());
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, at);
    // If the press had not moved the divider, the later checks for 0.5 would prove nothing.
    ASSERT_LT(view->Divider().GetPosition(), 0.4f);
    // The repeated 2 chooses an orientation that is already active, which has to recentre the
    // divider too. Every pass first moves the divider away again.
    for (int id : {0, 2, 2, 1}) {
        QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseClick(m_dock->m_apOrientationButtons[id], Qt::LeftButton);
        EXPECT_EQ(view->Divider().GetPosition(), 0.5f) << id;
        // The enum values of the orientations start at 1, the buttons at 0.
        EXPECT_EQ(view->Divider().GetOrientation(), CCompareDivider::EOrientation(id + 1));
    }
}

TEST_F(CompareDockTest, ResetRestoresTheDefaults)
{
    QTest::mouseClick(m_dock->m_pFlipButton, Qt::LeftButton);
    QTest::mouseClick(m_dock->m_pLuminanceButton, Qt::LeftButton);
    // Moves the mode index to 1, so that the later check for 0 has something to detect. The other
    // steps likewise take their setting away from its default.
    QTest::mouseClick(m_dock->m_pLuminanceModeButton, Qt::LeftButton);
    QTest::mouseClick(m_dock->m_apOrientationButtons[3], Qt::LeftButton);
    m_dock->m_pLuminanceLabel->SetHandlePos(0, 0.5f);
    m_dock->Reset();
    EXPECT_FALSE(m_dock->IsFlipped());
    EXPECT_FALSE(m_dock->IsLuminanceOn());
    EXPECT_FALSE(m_dock->IsGrey());
    EXPECT_EQ(m_dock->LuminanceModeIndex(), 0);
    EXPECT_FALSE(m_dock->m_pFlipButton->isChecked());
    EXPECT_FALSE(m_dock->m_pLuminanceButton->isChecked());
    EXPECT_TRUE(m_dock->m_apOrientationButtons[0]->isChecked());
    EXPECT_EQ(m_dock->m_pCompareLabel->Divider().GetOrientation(), CCompareDivider::eVertical);
    // The default thresholds lie 1/22 from each end, about 0.045 and 0.955.
    EXPECT_NEAR(m_dock->m_pLuminanceLabel->GetPosRel(0), 1.0f / 22.0f, 1e-6f);
    EXPECT_NEAR(m_dock->m_pLuminanceLabel->GetPosRel(1), 21.0f / 22.0f, 1e-6f);
    EXPECT_EQ(m_dock->m_apOrientationButtons[0]->icon().name(), "CompareVertikal");
}

TEST_F(CompareDockTest, RefreshRendersOnlyAVisibleDock)
{
    // The update in SetUp() has already made requests, so the counter is set back before each
    // measurement.
    m_source.requests = 0;
    EXPECT_TRUE(m_dock->Refresh());
    EXPECT_GT(m_source.requests, 0);
    m_dock->hide();
    m_source.requests = 0;
    // The cache key identifies a pixmap's content. If it stays the same, the hidden dock has kept
    // its old picture instead of drawing a new one.
    const qint64 picture = m_dock->m_pCompareLabel->pixmap().cacheKey();
    EXPECT_FALSE(m_dock->Refresh());
    EXPECT_EQ(m_source.requests, 0);
    EXPECT_EQ(m_dock->m_pCompareLabel->pixmap().cacheKey(), picture);
}

TEST_F(CompareDockTest, TheTitleNamesTheStepWhereItFits)
{
    // The order matters: the last pass leaves the source at the exposure series step, which the
    // narrow part below uses as steps[1].
    const struct {
        bool postProcessing;
        const char* text;
    } steps[] = {{true, "HDR Compare Window Post Processing"}, {false, "HDR Compare Window Exposure Series"}};
    for (const auto& s : steps) {
        m_source.postProcessingStep = s.postProcessing;
        // Wide enough for the full title; the title is set by Update() from the width at that
        // time.
        m_dock->resize(900, 400);
        m_dock->Update();
        EXPECT_EQ(m_dock->windowTitle(), QString("Compare Window (%1)").arg(s.text));
    }
    // Docked and narrow: the dock's own name, never the step alone (which
    // would read as the name of another dock).
    m_dock->setFloating(false);
    m_dock->SetDefaultSizing(false);
    const QFontMetrics metrics(m_dock->font());
    const QString step = steps[1].text;
    // Makes sure that the full title is too long for the docked width less 90 px. If it fitted,
    // the next check would test the wrong case.
    ASSERT_GT(metrics.horizontalAdvance("Compare Window (" + step + ")"), m_dock->width() - 90);
    m_dock->Update();
    EXPECT_EQ(m_dock->windowTitle(), "Compare Window");
    // A 40 point font needs far more room for the same text, and the title still does not get
    // shorter than the dock's name.
    m_dock->setFont(QFont(m_dock->font().family(), 40));
    m_dock->Update();
    EXPECT_EQ(m_dock->windowTitle(), "Compare Window");
}

// Listeners of SigClosed can still see the dock as visible, so its state at closing time can be
// read in the slot. The signal comes exactly once per close.
TEST_F(CompareDockTest, ClosingAnnouncesItselfBeforeHiding)
{
    bool visibleAtSignal = false;
    int closedSignals = 0;
    QObject::connect(m_dock, &CCompareDockWidget::SigClosed, [&] {
        ++closedSignals;
        visibleAtSignal = m_dock->isVisible();
    });
    m_dock->close();
    EXPECT_EQ(closedSignals, 1);
    EXPECT_TRUE(visibleAtSignal);
    EXPECT_FALSE(m_dock->isVisible());
}

TEST_F(CompareDockTest, WithoutComparableBuffersTheOrientationButtonsAreOff)
{
    // At 50 x 50 this buffer no longer has the size of the other one, so the two cannot be
    // compared.
    m_source.pp.Fill(50, 50, 0, 0, 65535);
    m_dock->Reset();
    // Drops the picture drawn in SetUp(). Without it the view would keep that picture, as it does
    // when buffers stop matching, and would still count as comparable.
    m_dock->m_pCompareLabel->Reset();
    m_dock->Update();
    for (QPushButton* b : m_dock->m_apOrientationButtons) EXPECT_FALSE(b->isEnabled());
    EXPECT_FALSE(m_dock->m_pFlipButton->isEnabled());
    // Marking does not depend on a pair of comparable buffers, so its switch stays usable.
    EXPECT_TRUE(m_dock->m_pLuminanceButton->isEnabled());
}
