// The RAW development window in the main window: the menu entry, the window
// before a new series (confirm, cancel, "Fenster immer anzeigen"), a DNG
// bracket loaded with its options, the motif counter and the de-ghosting
// shared with the operator dock.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTranslator>

#include "BracketFiles.h"
#include "MainWindowTestUtil.h"
#include "exposureseries.h"
#include "hdrrawdevelopmentwindow.h"

namespace {

// Drives the RAW development dialog with key presses and button clicks, then checks what reached
// the settings, the loaded series, the statistic counters and the operator dock. Tests that let
// the dialog come up install an answer through AnswerRawWindow first, because the dialog is modal
// and the triggering call returns only after the answer has closed it. The load mode outlives a
// single window, so SetUp remembers it and TearDown puts it back. Bracket files go into a
// temporary directory owned by the fixture.
class RawDevelopmentTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // Read before the assertion below: a fatal failure in SetUp skips the test body but still
        // runs TearDown, which would otherwise write back the default 1 instead of the real mode.
        m_iSavedMode = MP_UI_GetRawDevOnLoadMode();
        ASSERT_TRUE(m_files.isValid());
    }
    void TearDown() override
    {
        MP_UI_SetRawDevOnLoadMode(m_iSavedMode);
        MainWindowFixture::TearDown();
    }
    // Every modal dialog: the RAW development window gets the step and is
    // counted; anything else is rejected.
    void AnswerRawWindow(std::function<void(HDRRAWDevelopmentWindow*)> step)
    {
        // The step is captured by value because this function has returned, and its parameter is
        // gone, by the time a dialog opens.
        GUI::SetModalAnswer([this, step](QDialog* d) {
            if (auto* raw = qobject_cast<HDRRAWDevelopmentWindow*>(d)) {
                ++m_iShown;
                step(raw);
            } else {
                // An unexpected dialog is closed without being counted, so it shows up as a wrong
                // m_iShown or a missing result and not as a test waiting for input.
                d->reject();
            }
        });
    }
    QTemporaryDir m_files;
    int m_iSavedMode = 1;
    int m_iShown = 0;
};

TEST_F(RawDevelopmentTest, TheMenuEntryOpensTheWindowAndReturnConfirms)
{
    auto w = MakeWindow();
    ASSERT_TRUE(w->rawDevelopmentAct->isEnabled());
    // Return runs first on purpose of the check: it leaves m_bConfirmed true, so the Escape pass
    // proves that the flag is cleared again and does not merely keep its initial value.
    struct SCase {
        Qt::Key key;
        bool confirmed;
    } const cases[] = {{Qt::Key_Return, true}, {Qt::Key_Escape, false}};
    for (const SCase& c : cases) {
        AnswerRawWindow([&c](HDRRAWDevelopmentWindow* raw) { QTest::keyClick(raw, c.key); });
        w->rawDevelopmentAct->trigger();
        EXPECT_FALSE(w->findChild<HDRRAWDevelopmentWindow*>()->isVisible());
        EXPECT_EQ(w->findChild<HDRRAWDevelopmentWindow*>()->m_bConfirmed, c.confirmed);
    }
    EXPECT_EQ(m_iShown, 2);
    EXPECT_TRUE(QFile::exists(UserFolder() + "rawdev.ini"));
}

TEST_F(RawDevelopmentTest, ADngBracketLoadsWithTheConfirmedOptions)
{
    const QStringList dng = fixtures::writeDNGBracketFiles(m_files.path(), 640, 512);
    ASSERT_EQ(dng.size(), 3);
    m_bShowRawDevelopmentWindow = true;
    RawDevelopmentSettings().m_bDenoiseGroup = false;
    auto w = MakeWindow();
    // Set after the window is built, so the load runs with mode 1 whatever value construction left
    // behind.
    MP_UI_SetRawDevOnLoadMode(1);
    // Candle light and an image type, no alignment; confirmed.
    AnswerRawWindow([](HDRRAWDevelopmentWindow* raw) {
        raw->m_pAlignmentGroupBox->setChecked(false);
        raw->m_pWhiteBalanceGroupBox->setChecked(true);
        // Row 1 is the entry whose temperature is expected as 1500 in the settings after the load.
        raw->m_pWhiteBalanceListWidget->setCurrentRow(1);
        raw->m_pTypeButtons[2]->click();
        raw->m_pConfirmButton->click();
    });
    w->loadExposureLatitude(dng, true);
    EXPECT_EQ(m_iShown, 1);
    ASSERT_NE(w->Series(), nullptr);
    EXPECT_EQ(w->Series()->m_vExposures.size(), 3);
    EXPECT_EQ(w->Series()->m_uiWidth, 640u);
    // Button indices start at 0 and these counters are one higher: the click on m_pTypeButtons[2]
    // raises m_iRawDevMotiv3 to 1, while m_iRawDevMotiv0 stays untouched.
    EXPECT_EQ(w->Statistic()->Value("m_iRawDevMotiv3"), 1);
    EXPECT_EQ(w->Statistic()->Value("m_iRawDevMotiv0"), 0);
    EXPECT_EQ(RawDevelopmentSettings().m_fWhiteBalanceTemperature, 1500.0f);
}

TEST_F(RawDevelopmentTest, CancellingTheWindowLoadsNothing)
{
    m_bShowRawDevelopmentWindow = true;
    const QStringList files = fixtures::writeBracketFiles(m_files.path(), 600, 500);
    auto w = MakeWindow();
    MP_UI_SetRawDevOnLoadMode(1);
    AnswerRawWindow([](HDRRAWDevelopmentWindow* raw) { QTest::keyClick(raw, Qt::Key_Escape); });
    w->loadExposureLatitude(files, true);
    EXPECT_EQ(m_iShown, 1);
    // This window had no series before, so a null pointer here means that the cancelled load left
    // nothing half built; the disabled save action confirms it from the user's side.
    EXPECT_EQ(w->Series(), nullptr);
    EXPECT_FALSE(w->saveProjectAct->isEnabled());
}

TEST_F(RawDevelopmentTest, WithoutShowAgainTheLoadGoesStraightOn)
{
    m_bShowRawDevelopmentWindow = true;
    RawDevelopmentSettings().m_bAlignmentGroup = false;
    RawDevelopmentSettings().m_bDenoiseGroup = false;
    const QStringList files = fixtures::writeBracketFiles(m_files.path(), 600, 500);
    auto w = MakeWindow();
    MP_UI_SetRawDevOnLoadMode(1);
    AnswerRawWindow([](HDRRAWDevelopmentWindow* raw) {
        // The choice has to be confirmed together with the load; the step unticks the box and then
        // presses the confirm button.
        raw->m_pShowAgainCheckBox->setChecked(false);
        raw->m_pConfirmButton->click();
    });
    w->loadExposureLatitude(files, true);
    ASSERT_NE(w->Series(), nullptr);
    EXPECT_EQ(m_iShown, 1);
    // The answer from above is still installed, so a second appearance would raise m_iShown to 2.
    w->loadExposureLatitude(files, true);
    ASSERT_NE(w->Series(), nullptr);
    EXPECT_EQ(m_iShown, 1) << "not shown again";
}

TEST_F(RawDevelopmentTest, DeGhostingSwitchedOnInTheDockReachesTheWindowAndTheLoads)
{
    auto w = MakeWindow();
    auto* raw = w->findChild<HDRRAWDevelopmentWindow*>();
    ASSERT_NE(raw, nullptr);
    ASSERT_FALSE(raw->m_pDeGhostGroupBox->isChecked());
    HDROperatorDockWidget* dock = w->m_pHDROperatorDock;
    // The dock's group as the user clicks it while it is hidden (no question).
    dock->m_pDeGhostGroupBox->setChecked(true);
    // QGroupBox emits clicked only for user interaction, not for setChecked, so the signal is sent
    // by hand to reach what is connected to it.
    emit dock->m_pDeGhostGroupBox->clicked(true);
    EXPECT_TRUE(raw->m_pDeGhostGroupBox->isChecked());
    EXPECT_TRUE(RawDevelopmentSettings().m_bDeGhostGroup);
    {
        // Constructed after the click, so its options are those a load started at this moment
        // would get. The block ends the run before the slider is moved.
        const CRawDevelopmentRun load;
        EXPECT_TRUE(load.Options().m_bDeGhostGroup) << "the next load de-ghosts";
    }
    // The slider counts in percent and the setting in fractions: the maximum arrives as 100 in the
    // window and as 1.0 in the settings.
    dock->m_pDeGhostSlider->TriggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(raw->m_pDeGhostSlider->GetValueInt(), 100);
    EXPECT_FLOAT_EQ(RawDevelopmentSettings().m_fDeGhostSlider, 1.0f);
}



// The window's text buttons show their whole text in both interface
// languages under the main window's style sheet (the quality rows hold three
// and four buttons in a 320 px group).
TEST_F(RawDevelopmentTest, ButtonTextsFitInBothLanguages)
{
    for (const char* locale : {"de_DE", "en_GB"}) {
        SCOPED_TRACE(locale);
        QTranslator translator;
        ASSERT_TRUE(translator.load(QString("hdrquorbel_") + locale, QString(HDRQ_BINARY_DIR) + "/app/translations"));
        // Installed before the window is built so that its texts are created in this language. The
        // inner block destroys the window before the translator is removed.
        QCoreApplication::installTranslator(&translator);
        {
            auto w = MakeWindow();
            HDRRAWDevelopmentWindow* raw = w->m_pRAWDevelopmentWindow;
            ASSERT_NE(raw, nullptr);
            raw->show();
            // Lets pending layout and style events run, since widths read straight after show()
            // may not be final.
            QCoreApplication::processEvents();
            int checkedButtons = 0;
            for (QPushButton* b : raw->findChildren<QPushButton*>()) {
                // Hidden buttons may never have been laid out and textless ones have nothing to
                // cut off, so neither says anything about fit.
                if (!b->isVisible() || b->text().isEmpty()) continue;
                ++checkedButtons;
                EXPECT_GE(b->width(), b->sizeHint().width()) << "\"" << b->text().toStdString() << "\" is cut";
            }
            // Three plus four quality buttons make 7. Without this lower bound the loop would pass
            // if it had found no button at all.
            EXPECT_GE(checkedButtons, 7) << "the quality buttons were not found";
            raw->hide();
        }
        QCoreApplication::removeTranslator(&translator);
    }
}

}  // namespace
