// The panorama viewer: its view size, the wheel's zoom target, the invert
// settings file, frames without an image, and the refresh timer across
// repeated openings.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <vector>

#include "InstallPaths.h"
#include "hdrpanoramaview.h"

namespace {

class PanoramaView : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The environment belongs to the whole process, so the old HOME is kept here and put back
        // in TearDown; otherwise later tests would run with a directory that no longer exists.
        m_sOldHome = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(m_Home.path()));
    }
    void TearDown() override { qputenv("HOME", m_sOldHome); }
    // Counts timers parented to the dialog itself; a timer owned by one of its child widgets does
    // not disturb the number.
    int Timers() const { return int(view.findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly).size()); }

    QTemporaryDir m_Home;
    QByteArray m_sOldHome;
    // Built before SetUp and destroyed after TearDown, so its constructor and destructor run with
    // the old HOME, while everything a test calls sees the temporary one.
    HDRPanoramaView view{nullptr};
};

struct SizeCase {
    QSize screen;
    QSize view;
};

class PanoramaViewSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(PanoramaViewSize, WholeBlocksBelowTheScreenHeight)
{
    EXPECT_EQ(HDRPanoramaView::ViewSize(GetParam().screen), GetParam().view);
}

// Each expected side is a multiple of 32. The width need not be exactly twice the height: 2784 is
// 2 * 1376 + 32.
INSTANTIATE_TEST_SUITE_P(Screens, PanoramaViewSize,
                         ::testing::Values(SizeCase{{1920, 1080}, {1536, 768}}, SizeCase{{5120, 1440}, {2784, 1376}},
                                           SizeCase{{800, 600}, {640, 320}}));

struct WheelCase {
    float zoom;
    int delta;
    float target;
};

class PanoramaWheel : public ::testing::TestWithParam<WheelCase> {};

TEST_P(PanoramaWheel, TargetFromTheCurrentZoomWithinItsLimits)
{
    const WheelCase& c = GetParam();
    EXPECT_FLOAT_EQ(HDRPanoramaView::WheelZoomTarget(c.zoom, c.delta), c.target);
}

// From zoom 1, a delta of 120 moves the target by 0.48, or 0.004 per unit. At that rate -300 would
// give 1 - 1.2 = -0.2, so the lower limit 0.5 is returned; 1200 from zoom 2 ends at the upper
// limit 5.
INSTANTIATE_TEST_SUITE_P(Turns, PanoramaWheel,
                         ::testing::Values(WheelCase{1.0f, -120, 0.52f}, WheelCase{1.0f, -300, 0.5f},
                                           WheelCase{2.0f, 1200, 5.0f}, WheelCase{1.0f, 120, 1.48f}));

TEST_F(PanoramaView, WheelAndDragEndTheTour)
{
    view.m_pAutoButton->click();
    EXPECT_TRUE(view.m_bAutomatic);
    view.m_fZoom = 1.0f;
    view.wheelZoom(-120);
    EXPECT_FLOAT_EQ(view.m_fZoomTarget, 0.52f);
    EXPECT_FALSE(view.m_bAutomatic);
    EXPECT_FALSE(view.m_pAutoButton->isChecked());
    view.m_bVerticalInvert = true;
    view.cursorDrag(150, 75);
    // Both speeds come to 0.02, because the vertical divisor is half the horizontal one and so is
    // the distance dragged.
    EXPECT_FLOAT_EQ(view.m_fHorizontalSpeed, 2.0f * 150 / 15000.0f);
    EXPECT_FLOAT_EQ(view.m_fVerticalSpeed, 2.0f * 75 / 7500.0f);
}

TEST_F(PanoramaView, OneInvertClickWritesBothKeys)
{
    view.m_pHorizontalInvertButton->click();
    QSettings ini(HDRPanoramaView::SettingsPath(), QSettings::IniFormat);
    // Creating a QSettings object writes no file by itself, so an existing file proves that the
    // click stored it.
    ASSERT_TRUE(QFile::exists(HDRPanoramaView::SettingsPath()));
    // A missing key would also read as false, so presence is checked apart from the value.
    EXPECT_TRUE(ini.contains("mousevertikalinvert"));
    EXPECT_TRUE(ini.contains("mousehorizontalinvert"));
    EXPECT_FALSE(ini.value("mousevertikalinvert").toBool());
    EXPECT_TRUE(ini.value("mousehorizontalinvert").toBool());
    // The next opening reads them back into the toggles.
    HDRPanoramaView other(nullptr);
    // A second dialog is used so that the toggles can get their state from the file and not from
    // the clicked view.
    other.MouseInvertFromSettings();
    EXPECT_TRUE(other.m_pHorizontalInvertButton->isChecked());
    EXPECT_TRUE(other.m_bHorizontalInvert);
}

TEST_F(PanoramaView, NoImageDrawsNothingAndTheIntervalIsOneMillisecond)
{
    view.show();
    EXPECT_EQ(view.m_iFrames, 0);
    EXPECT_TRUE(view.m_pLabel->pixmap().isNull());
    EXPECT_EQ(int(view.m_fSyncInterval), 1);
    view.done(0);
}

TEST_F(PanoramaView, ShownTwiceThenClosedLeavesNoTimerAndDrawsNoMore)
{
    // The source hands out a pointer into this vector, so the view must stop drawing before the
    // test returns; done(0) sees to that.
    std::vector<unsigned short> picture(64 * 32 * 3, 20000);
    view.SetResultSource([&](int& w, int& h) {
        w = 64;
        h = 32;
        return picture.data();
    });
    view.show();
    EXPECT_EQ(Timers(), 1);
    EXPECT_GE(view.m_iFrames, 1);
    EXPECT_FALSE(view.m_pLabel->pixmap().isNull());
    // Restoring after minimising shows the dialog again.
    view.showMinimized();
    view.showNormal();
    // Sent directly so that a repeated show event arrives whatever the platform does on restoring;
    // it must reuse or replace the timer, not add one.
    QShowEvent again;
    QCoreApplication::sendEvent(&view, &again);
    EXPECT_EQ(Timers(), 1);
    view.done(0);
    EXPECT_EQ(Timers(), 0);
    EXPECT_EQ(view.m_pTimer, nullptr);
    const int frames = view.m_iFrames;
    // Even a pending redraw and a direct calcView must not draw once closed, and the wait gives a
    // leftover timer time to fire.
    view.m_bRedraw = true;
    view.calcView();
    QTest::qWait(30);
    EXPECT_EQ(view.m_iFrames, frames) << view.isVisible() << " timers " << Timers();
}

TEST_F(PanoramaView, VerticalAngleStopsAtThePole)
{
    std::vector<unsigned short> picture(64 * 32 * 3, 20000);
    view.SetResultSource([&](int& w, int& h) {
        w = 64;
        h = 32;
        return picture.data();
    });
    view.show();
    // With the timer stopped, the single calcView below is the one step that moves the angles.
    view.m_pTimer->stop();
    view.m_fSyncInterval = 30.0f;
    view.m_fVerticalAngle = 1.5f;
    view.m_fVerticalSpeed = 0.5f;
    view.m_fHorizontalSpeed = 0.01f;
    const float yaw = view.m_fHorizontalAngle;
    view.calcView();
    // 1.5 + 0.5 = 2.0 lies past the pole, so the angle is held at pi / 2 and the vertical speed is
    // cleared. The horizontal axis goes on: it moves by 0.01 and its speed decays to 0.0095.
    EXPECT_FLOAT_EQ(view.m_fVerticalAngle, 1.5707963f);
    EXPECT_EQ(view.m_fVerticalSpeed, 0.0f);
    EXPECT_FLOAT_EQ(view.m_fHorizontalAngle, yaw + 0.01f);
    EXPECT_FLOAT_EQ(view.m_fHorizontalSpeed, 0.01f * 0.95f);
    view.done(0);
}

}  // namespace
