// The main window's workflow: the step table, what follows loading, binding
// the selected preset and recomputing it on picks, dock changes, refresh and
// the preview toggle; the buffer accessors; the loading road's dialogs,
// counters, cut and questions; the buffer readers; masks and the depth map.
#include "hdrmainwindow.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <FreeImage.h>

#include "BracketFiles.h"
#include "MainWindowTestUtil.h"
#include "core/MP_math.h"
#include "core/MP_settings.h"
#include "exposureseries.h"
#include "GUI_LineEdit.h"
#include "hdrhistogramdockwidget.h"
#include "hdrpresetgroupbox.h"
#include "options.h"
#include "postprocessing.h"
#include "ppdockenvironment.h"
#include "rawsettings.h"
#include "savedialog.h"
#include "variantbrowser.h"

namespace {

// Fixture for the tests below. The bracket files are written once per suite and shared, while
// process-wide settings and the global result buffer are put back around each test, because the
// windows read and change them through global accessors. A test normally takes a window from
// Loaded(), places a marker with Mark(), triggers an action and asks Marked() whether a main
// computation ran.
class WorkflowTest : public MainWindowFixture {
protected:
    // Runs once before the first test of the suite. The tests read or copy these files but don't
    // write to them, so one set can serve them all.
    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir;
        s_bracket = fixtures::writeBracketFiles(s_dir->path());
    }
    // Deleting the QTemporaryDir also removes the bracket files from disk; the pointer is cleared
    // so that it can't dangle.
    static void TearDownTestSuite()
    {
        delete s_dir;
        s_dir = nullptr;
    }
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // Several tests index s_bracket[0] to s_bracket[2] directly, so a bracket that wasn't
        // written completely has to stop the test here.
        ASSERT_EQ(s_bracket.size(), 3);
        MP_InitLookupTables();
        MP_UI_SetIdealThreadCount(2);
        // The accessor returns a reference to shared settings, so the whole struct is copied
        // before the two groups are switched off. TearDown() assigns the copy back through the
        // same reference.
        m_savedRaw = RawDevelopmentSettings();
        RawDevelopmentSettings().m_bAlignmentGroup = false;
        RawDevelopmentSettings().m_bDenoiseGroup = false;
        m_fSavedPreviewSize = MP_UI_GetPreviewSize();
        m_fSavedScaling = MP_UI_GetPreviewScalingFactor();
        m_iSavedRawOnLoad = MP_UI_GetRawDevOnLoadMode();
        // Tests flip both flags through buttons and slots. Each test starts with both on, which is
        // why the first toggle of the real-time button switches it off.
        COptions::getInstance()->m_bPreviewMode = true;
        COptions::getInstance()->m_bRealTime = true;
        // The installation's factory preset.
        QDir().mkpath(m_app.path() + "/settings");
        // Copied here so that the preset is on disk before a test creates its window. The check
        // for the display name "Natürlich" after loading depends on this file.
        ASSERT_TRUE(QFile::copy(QString(HDRQ_SOURCE_DIR) + "/installation/settings/pp_v3_000001_natuerlich.ini",
                                m_app.path() + "/settings/pp_v3_000001_natuerlich.ini"));
    }
    void TearDown() override
    {
        MP_UI_SetPreviewSize(m_fSavedPreviewSize);
        MP_UI_SetPreviewScalingFactor(m_fSavedScaling);
        MP_UI_SetRawDevOnLoadMode(m_iSavedRawOnLoad);
        COptions::getInstance()->m_bPreviewMode = true;
        COptions::getInstance()->m_bRealTime = true;
        // Handlers installed by tests capture locals of the test body by reference. Those are gone
        // by now, so the handler must not stay installed.
        GUI::SetFileDialogAnswer({});
        RawDevelopmentSettings() = m_savedRaw;
        // The result buffer is static and would outlive the window. Freeing it means the next test
        // can't find this test's picture or marker in it.
        CPostProcessing::DeleteBuffer();
        MainWindowFixture::TearDown();
    }
    // A window with the bracket loaded, in the step the option chooses.
    std::unique_ptr<HDRMainWindow> Loaded(int firstImageOption = 1)
    {
        auto w = MakeWindow();
        w->m_pOptionsWindow->m_pAutoFirstImageComboBox->setCurrentIndex(firstImageOption);
        // The second argument true starts a new series; false would add the files to the current
        // one.
        w->loadExposureLatitude(s_bracket, true);
        return w;
    }
    // Makes the preview picture smaller than the full one, then merges again. Both settings are
    // global and are put back by TearDown(). The caller still asserts that the preview really is
    // smaller, as that depends on the size of the bracket pictures.
    static void ReducePreview(HDRMainWindow* w)
    {
        MP_UI_SetPreviewSize(0.1f);
        MP_UI_SetPreviewScalingFactor(0.5f);
        w->Series()->HDR(true);
    }
    // Writes a marker into the main result buffer: a recomputation
    // overwrites it, an untouched buffer keeps it.
    static void Mark()
    {
        // A fatal assertion in a helper leaves just the helper: the test fails but its body goes
        // on.
        ASSERT_NE(CPostProcessing::GetBuffer(), nullptr);
        // Two different values in neighbouring samples make it very unlikely that a computed pixel
        // passes for the marker.
        CPostProcessing::GetBuffer()[0] = 12345;
        CPostProcessing::GetBuffer()[1] = 54321;
    }
    // Returns false for a missing buffer too, so "not marked" means overwritten or freed. Tests
    // that need the result itself also check the bound preset or the buffer size.
    static bool Marked()
    {
        const unsigned short* b = CPostProcessing::GetBuffer();
        return b && b[0] == 12345 && b[1] == 54321;
    }
    static QSize Preview(const HDRMainWindow* w)
    {
        return QSize(int(w->Series()->m_uiWidthPrev), int(w->Series()->m_uiHeightPrev));
    }
    static QSize Full(const HDRMainWindow* w) { return QSize(int(w->Series()->m_uiWidth), int(w->Series()->m_uiHeight)); }
    // Installs an answer for modal dialogs: message boxes are recorded and the button with exactly
    // this text is clicked; everything else is rejected. m_boxes and m_iRawWindowsShown keep
    // growing across calls, so a test resets them before it counts.
    void AnswerBoxes(const QString& button)
    {
        GUI::SetModalAnswer([this, button](QDialog* d) {
            // Counting doesn't answer the window: it isn't a message box, so it falls through to
            // reject() below and counts as cancelled.
            if (qobject_cast<HDRRAWDevelopmentWindow*>(d)) ++m_iRawWindowsShown;
            if (auto* box = qobject_cast<QMessageBox*>(d)) {
                m_boxes << box->text();
                for (QAbstractButton* b : box->buttons())
                    if (b->text() == button) {
                        // Clicking finishes the box, so the handler returns at once; going on
                        // would reject a dialog that has already been answered.
                        b->click();
                        return;
                    }
            }
            // Reached by dialogs that aren't message boxes and by boxes without the wanted button,
            // so that no dialog stays open and blocks the test.
            d->reject();
        });
    }

    static inline QTemporaryDir* s_dir = nullptr;
    static inline QStringList s_bracket;
    SRawDevelopmentSettings m_savedRaw;
    float m_fSavedPreviewSize = 0.0f, m_fSavedScaling = 1.0f;
    int m_iSavedRawOnLoad = 1;
    QStringList m_boxes;
    int m_iRawWindowsShown = 0;
};

// One window walks through the rows in order, so each row also proves that the docks and checks of
// the previous step are taken back, for instance from 2 (HDR docks) to 3 (post-processing docks).
TEST_F(WorkflowTest, StepTableShowsHighlightsAndChecks)
{
    auto w = MakeWindow();
    // Steps 1 and 2 share the HDR docks and differ in the checked edit action; steps 3 and 4 share
    // the post-processing docks and differ in the ">> " title mark. Step 7 isn't in use and must
    // look like step 0.
    struct {
        int step;
        bool hdrDocks, ppDocks, editChecked, ppChecked, expertHighlighted;
    } const cases[] = {{0, false, false, false, false, false}, {1, true, false, true, false, false},
                       {2, true, false, false, false, false}, {3, false, true, false, true, false},
                       {4, false, true, false, true, true},    {7, false, false, false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        w->updateDockWidgets(c.step);
        // isHidden() reports the dock's own state, whereas isVisible() would be false for every
        // child of a main window that isn't on screen.
        EXPECT_EQ(!w->m_pExposureSeriesDock->isHidden(), c.hdrDocks);
        EXPECT_EQ(!w->m_pHDROperatorDock->isHidden(), c.hdrDocks);
        EXPECT_EQ(!w->m_pPresetsDockWidget->isHidden(), c.ppDocks);
        EXPECT_EQ(!w->m_pPostProcessingDockWidget->isHidden(), c.ppDocks);
        EXPECT_EQ(w->editExposureLatitudeAct->isChecked(), c.editChecked);
        EXPECT_EQ(w->postProcessingAct->isChecked(), c.ppChecked);
        EXPECT_EQ(w->m_pPostProcessingDockWidget->windowTitle().startsWith(">> "), c.expertHighlighted);
        EXPECT_EQ(w->IsHDRStep(), c.hdrDocks);
    }
}

TEST_F(WorkflowTest, LoadingLeadsToTheStepOfTheOption)
{
    struct {
        int option;
        bool postProcessing;
    } const cases[] = {{0, false}, {1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        auto w = Loaded(c.option);
        ASSERT_NE(w->Series(), nullptr);
        EXPECT_EQ(w->IsHDRStep(), !c.postProcessing);
        EXPECT_EQ(w->WorkflowStep(), c.postProcessing ? 3 : 1);
        EXPECT_FALSE(w->Preview()->Pixmap().isNull());
        // Started at -1 so that an accessor which leaves its outputs untouched is noticed: without
        // a post-processed picture the size must be set to 0 x 0.
        int pw = -1, ph = -1, rw = -1, rh = -1;
        const unsigned short* pp = w->GetActualPPBuffer(&pw, &ph);
        const unsigned short* result = w->GetActualResultBuffer(&rw, &rh);
        // The Mode... accessors follow the preview switch, so this is the size of the picture
        // being worked on, be it the preview or the full one.
        const QSize working(int(w->Series()->ModeWidth()), int(w->Series()->ModeHeight()));
        EXPECT_EQ(QSize(rw, rh), working);
        if (c.postProcessing) {
            ASSERT_NE(w->m_pCurrentPostProcessing, nullptr);
            EXPECT_EQ(w->m_pCurrentPostProcessing->GetDisplayName(), QString::fromUtf8("Natürlich"));
            EXPECT_EQ(w->m_pPostProcessingDockWidget->CurrentPostProcessing(), w->m_pCurrentPostProcessing);
            EXPECT_NE(pp, nullptr);
            EXPECT_EQ(QSize(pw, ph), working);
            // The result accessor hands out the post-processed buffer in step 3 and the merged
            // picture of the series in step 1; the other branch checks the latter.
            EXPECT_EQ(result, pp);
            HDRPresetGroupBox* bound = w->m_pPresetsDockWidget->GetSelectedPresetGroupBox();
            ASSERT_NE(bound, nullptr);
            EXPECT_EQ(bound->m_pPostProcessing, w->m_pCurrentPostProcessing);
            EXPECT_TRUE(bound->m_bCurrent);
            EXPECT_FALSE(bound->m_pLabel->pixmap().isNull());
        } else {
            EXPECT_EQ(w->m_pCurrentPostProcessing, nullptr);
            EXPECT_EQ(pp, nullptr);
            EXPECT_EQ(QSize(pw, ph), QSize(0, 0));
            EXPECT_EQ(result, w->Series()->ModeBuffer());
        }
    }
}

TEST_F(WorkflowTest, DisplayGammaFollowsTheFirstImageOption)
{
    struct {
        int option;
        int gamma;
    } const cases[] = {{0, 1}, {1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        // Starts from the opposite of the expected value, so the check passes only if loading sets
        // the mode. For option 0, 1 is expected, so the mode is 0 beforehand.
        MP_UI_SetDisplayGammaHDRMode(c.gamma ? 0 : 1);
        auto w = Loaded(c.option);
        EXPECT_EQ(MP_UI_GetDisplayGammaHDRMode(), c.gamma);
        if (c.option == 0) {
            // Leaving for the post-processing step drops the HDR display gamma.
            w->postProcessingAct->trigger();
            EXPECT_EQ(MP_UI_GetDisplayGammaHDRMode(), 0);
        }
    }
}

TEST_F(WorkflowTest, LuminanceMapReplacesTheMergedPictureUntilPostProcessing)
{
    auto w = Loaded(0);
    ASSERT_TRUE(w->IsHDRStep());
    // Three 16-bit samples per pixel; the count is in samples, not bytes.
    const int n = int(w->Series()->ModeWidth() * w->Series()->ModeHeight() * 3);
    // A copy, not a pointer: the picture is recomputed behind ModeBuffer(), so the old samples
    // have to be kept for the comparisons.
    const std::vector<unsigned short> merged(w->Series()->ModeBuffer(), w->Series()->ModeBuffer() + n);
    // The click below toggles the button, so it must start unchecked for the map to be switched
    // on.
    ASSERT_FALSE(w->Preview()->m_pShowHeatmapButton->isChecked());
    QTest::mouseClick(w->Preview()->m_pShowHeatmapButton, Qt::LeftButton);
    ASSERT_EQ(MP_UI_GetHeatmapMode(), 1);
    const std::vector<unsigned short> map(w->Series()->ModeBuffer(), w->Series()->ModeBuffer() + n);
    EXPECT_NE(map, merged) << "the merged picture is recomputed as the luminance map";
    EXPECT_FALSE(w->Preview()->Pixmap().isNull());
    // The post-processing step switches the map off and starts from the real merge.
    w->postProcessingAct->trigger();
    EXPECT_EQ(MP_UI_GetHeatmapMode(), 0);
    EXPECT_FALSE(w->Preview()->m_pShowHeatmapButton->isChecked());
    // Compared sample by sample with the first merge, so merging the same series twice has to give
    // identical values, and nothing of the luminance map may remain.
    const std::vector<unsigned short> again(w->Series()->ModeBuffer(), w->Series()->ModeBuffer() + n);
    EXPECT_EQ(again, merged);
    ASSERT_NE(w->m_pCurrentPostProcessing, nullptr);
}

// The limits are drawn into the computed result, so in post-processing the click has to compute
// the preset again, while in the HDR step an older result must stay as it is.
TEST_F(WorkflowTest, ClippingLimitsRecomputeTheBoundPresetOnlyInPostProcessing)
{
    struct {
        int option;
        bool recomputed;
    } const cases[] = {{0, false}, {1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        auto w = Loaded(c.option);
        if (c.option == 0) {
            // A result computed before stays in the buffer while the HDR step shows.
            w->postProcessingAct->trigger();
            w->editExposureLatitudeAct->trigger();
            w->updateDockWidgets(1);
        }
        w->Preview()->EnableShowLimits();
        Mark();
        // Enabled by hand so that the recomputation has something to take back; otherwise the
        // later check for a disabled button would prove nothing.
        w->Preview()->SetRefreshButtonEnabled(true);
        QTest::mouseClick(w->Preview()->m_pShowLimitsButton, Qt::LeftButton);
        EXPECT_EQ(MP_UI_GetLimitPixelMode(), 1);
        // Option 0 expects the marker to survive the click, option 1 expects it to be gone.
        EXPECT_EQ(Marked(), !c.recomputed);
        if (c.recomputed) {
            EXPECT_FALSE(w->Preview()->GetRefreshButtonEnabled());
            ASSERT_NE(w->m_pCurrentPostProcessing, nullptr);
            EXPECT_EQ(w->m_pCurrentPostProcessing, w->m_pPresetsDockWidget->GetSelectedPresetGroupBox()->m_pPostProcessing);
        }
        // The limit mode is global. Each row expects a single click to reach mode 1, so the mode
        // must not carry over into the next row.
        w->Preview()->DisableShowLimits();
    }
}

TEST_F(WorkflowTest, PostProcessingActionOpensThePresetsDockAndBindsItsSelectedTile)
{
    auto w = Loaded(0);
    ASSERT_TRUE(w->IsHDRStep());
    // If the dock were already open, the later check that the action opens it would pass without
    // the action doing anything.
    ASSERT_TRUE(w->m_pPresetsDockWidget->isHidden());
    ASSERT_TRUE(w->postProcessingAct->isEnabled());
    w->postProcessingAct->trigger();
    EXPECT_EQ(w->WorkflowStep(), 3);
    EXPECT_FALSE(w->m_pPresetsDockWidget->isHidden());
    EXPECT_FALSE(w->m_pPostProcessingDockWidget->isHidden());
    EXPECT_TRUE(w->m_pExposureSeriesDock->isHidden());
    HDRPresetGroupBox* tile = w->m_pPresetsDockWidget->GetSelectedPresetGroupBox();
    ASSERT_NE(tile, nullptr);
    // The window, the dock and the tile each keep their own reference to the current preset. The
    // three checks together show that binding updates them as one.
    EXPECT_EQ(w->m_pCurrentPostProcessing, tile->m_pPostProcessing);
    EXPECT_EQ(w->m_pPostProcessingDockWidget->CurrentPostProcessing(), tile->m_pPostProcessing);
    EXPECT_TRUE(tile->m_bCurrent);
    EXPECT_FALSE(tile->m_pLabel->pixmap().isNull());
    // The other thumbnails follow on the dock's timer, paused by no guard.
    EXPECT_EQ(HDRPresetTimerStopHelper::m_uiRefCnt, 0u);
    EXPECT_TRUE(w->m_pPresetsDockWidget->PreviewTimer().isActive());
    // The preview shows the bound preset's result.
    int pw = 0, ph = 0;
    ASSERT_NE(w->GetActualPPBuffer(&pw, &ph), nullptr);
    EXPECT_EQ(w->Preview()->Pixmap().size(), QSize(pw, ph));
}

TEST_F(WorkflowTest, PostProcessingActionInTheStepComputesNothing)
{
    auto w = Loaded();
    ASSERT_NE(w->m_pCurrentPostProcessing, nullptr);
    // Moves to the expert step first, so that the return to step 3 is a visible change and not
    // just the state after loading.
    w->updateDockWidgets(4);
    Mark();
    w->postProcessingAct->trigger();  // unchecks it: already in this step
    // Triggering a checked action unchecks it before the slot runs, so the slot has to set the
    // check again.
    EXPECT_TRUE(w->postProcessingAct->isChecked());
    EXPECT_EQ(w->WorkflowStep(), 3);
    EXPECT_TRUE(Marked());
}

// In real time the bound result is already up to date and a click on its tile has nothing to
// compute. Without real time the click is the user's way of asking for a new result.
TEST_F(WorkflowTest, PickingTheBoundTileRecomputesOnlyWithoutRealTime)
{
    auto w = Loaded();
    ASSERT_GT(w->m_pPresetsDockWidget->PresetCount(), 0);
    HDRPresetGroupBox* picked = w->m_pPresetsDockWidget->GetSelectedPresetGroupBox();
    ASSERT_NE(picked, nullptr);
    struct {
        bool realTime;
        bool recomputed;
    } const cases[] = {{false, true}, {true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.realTime);
        COptions::getInstance()->m_bRealTime = c.realTime;
        Mark();
        // The user clicks the bound tile's picture.
        QTest::mouseClick(picked->m_pLabel, Qt::LeftButton);
        EXPECT_EQ(!Marked(), c.recomputed);
        // The request flag must be used up by the pass or dropped; left set, it would stand for a
        // computation still owed.
        EXPECT_FALSE(w->m_pCurrentPostProcessing->m_bRecalcRequested);
        EXPECT_EQ(w->WorkflowStep(), 3);
        EXPECT_FALSE(w->Preview()->GetRefreshButtonEnabled());
    }
}

// Drives the dock's change signal directly with prepared flags, so that the outcome depends just
// on real time and on whether the preset is modified.
TEST_F(WorkflowTest, DockChangesRecomputeOrEnableRefresh)
{
    auto w = Loaded();
    CPostProcessing* preset = w->m_pCurrentPostProcessing;
    ASSERT_NE(preset, nullptr);
    HDRPresetGroupBox* tile = w->m_pPresetsDockWidget->GetSelectedPresetGroupBox();
    ASSERT_NE(tile, nullptr);
    // Row one: nothing modified, so the marker stays and all buttons remain off. Row two: modified
    // in real time, so the result is computed at once and refresh stays off. Row three: modified
    // without real time, so the old result stays and refresh is offered instead. Either modified
    // row enables the tile's reload and save buttons.
    struct {
        bool realTime;
        bool modified;
        bool recomputed;
        bool refreshEnabled;
        bool tileButtons;
    } const cases[] = {{true, false, false, false, false},
                       {true, true, true, false, true},
                       {false, true, false, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.realTime << c.modified);
        COptions::getInstance()->m_bRealTime = c.realTime;
        // The buttons and flags are put back before each row, since the enabled state left by row
        // two would otherwise hide a failure in row three.
        tile->SetReloadButtonEnabledState(false);
        tile->SetSaveButtonEnabledState(false);
        w->Preview()->SetRefreshButtonEnabled(false);
        preset->m_bModified = c.modified;
        // The assistant has a modified flag of its own; clearing it leaves m_bModified as the
        // single difference between the rows.
        preset->m_bAssistantModified = false;
        Mark();
        emit w->m_pPostProcessingDockWidget->updateCurrentPostProcessing();
        // The signal leads to the expert step even when nothing was modified.
        EXPECT_EQ(w->WorkflowStep(), 4);
        EXPECT_EQ(!Marked(), c.recomputed);
        EXPECT_EQ(w->Preview()->GetRefreshButtonEnabled(), c.refreshEnabled);
        EXPECT_EQ(tile->IsReloadButtonEnabled(), c.tileButtons);
        EXPECT_EQ(tile->m_pSaveButton->isEnabled(), c.tileButtons);
    }
    // Refresh computes the bound preset even without a change.
    preset->m_bModified = false;
    Mark();
    w->Preview()->SetRefreshButtonEnabled(true);
    w->refreshClicked();
    EXPECT_FALSE(Marked());
    EXPECT_FALSE(w->Preview()->GetRefreshButtonEnabled());
    EXPECT_FALSE(preset->m_bRecalcRequested);
    // The last row left real time off. Refresh computes once and must not switch it back on.
    EXPECT_FALSE(COptions::getInstance()->m_bRealTime);
}

TEST_F(WorkflowTest, RealTimeToggleAndNewProject)
{
    auto w = Loaded();
    ASSERT_NE(w->m_pCurrentPostProcessing, nullptr);
    QPushButton* realTime = w->Preview()->m_pRealTimeModeButton;
    ASSERT_NE(realTime, nullptr);
    // One marker serves both toggles: the first must leave it in place and the second must
    // overwrite it.
    Mark();
    realTime->toggle();  // off: nothing computed, refresh disabled
    EXPECT_FALSE(COptions::getInstance()->m_bRealTime);
    EXPECT_TRUE(Marked());
    EXPECT_FALSE(w->Preview()->GetRefreshButtonEnabled());
    realTime->toggle();  // on: the bound preset is brought up to date
    EXPECT_TRUE(COptions::getInstance()->m_bRealTime);
    EXPECT_FALSE(Marked());
    // A new project leaves step 0 with nothing bound.
    w->saveProjectAct->setEnabled(false);
    ASSERT_TRUE(w->newProject());
    EXPECT_EQ(w->WorkflowStep(), 0);
    EXPECT_EQ(w->m_pCurrentPostProcessing, nullptr);
    EXPECT_TRUE(w->m_pPresetsDockWidget->isHidden());
    EXPECT_TRUE(w->m_pExposureSeriesDock->isHidden());
}

// Thumbnails and the main picture come from the same processing code, so a thumbnail pass must
// leave the main buffer, the bound preset and the shown picture alone.
TEST_F(WorkflowTest, ThumbnailRequestLeavesTheBoundResult)
{
    auto w = Loaded();
    CPostProcessing* bound = w->m_pCurrentPostProcessing;
    ASSERT_NE(bound, nullptr);
    HDRPresetGroupBox* tile = w->m_pPresetsDockWidget->GetPresetGroupBox(0);
    ASSERT_NE(tile, nullptr);
    // Emptied first, so that a pixmap found afterwards can only come from this request.
    tile->ClearLabel();
    Mark();
    // The cache key changes when a pixmap is replaced or redrawn, so an equal key means the
    // preview wasn't touched, even by a picture that looks the same.
    const qint64 shown = w->Preview()->Pixmap().cacheKey();
    emit w->m_pPresetsDockWidget->updatePostProcessing(tile->m_pPostProcessing, tile, true);
    EXPECT_TRUE(Marked());
    EXPECT_EQ(w->m_pCurrentPostProcessing, bound);
    EXPECT_EQ(w->Preview()->Pixmap().cacheKey(), shown);
    EXPECT_FALSE(tile->m_pLabel->pixmap().isNull());
    // The thumbnail is the working picture fitted into the tile's label.
    const QSize thumb = CPostProcessing::GetPreviewBufferSize();
    const QSize label = tile->m_pLabel->size();
    // Fitting with the aspect ratio kept makes at least one side equal to the label's and neither
    // larger. A 3:2 picture in a 150 x 150 label would become 150 x 100: the width touches, the
    // height stays below.
    EXPECT_TRUE(thumb.width() == label.width() || thumb.height() == label.height());
    EXPECT_LE(thumb.width(), label.width());
    EXPECT_LE(thumb.height(), label.height());
}

TEST_F(WorkflowTest, ProgressDelayFollowsTheWorkingSize)
{
    auto empty = MakeWindow();
    // Without a series there is no working size, and the delay is 0.
    EXPECT_EQ(empty->getProgressThreadDelay(), 0u);
    empty.reset();
    auto w = Loaded(0);
    const QSize working(int(w->Series()->ModeWidth()), int(w->Series()->ModeHeight()));
    // The preview size is given in megapixels. The value is calculated in float, like the setting,
    // so that the first row meets the boundary exactly.
    const float megapixels = float(working.width()) * float(working.height()) / 1000000.0f;
    // The delay is 500 while the working picture is no larger than the preview size, equality
    // included. With half its megapixels as the limit the picture is too large, and the delay
    // drops to 0.
    struct {
        float previewSize;
        unsigned delay;
    } const cases[] = {{megapixels, 500u}, {megapixels * 2.0f, 500u}, {megapixels * 0.5f, 0u}};
    for (const auto& c : cases) {
        // Just the setting changes; nothing is merged again, so the working size measured above
        // stays valid for all rows.
        MP_UI_SetPreviewSize(c.previewSize);
        EXPECT_EQ(w->getProgressThreadDelay(), c.delay) << c.previewSize;
    }
}

// Follows the global buffer and the result accessor through preview, full and preview again; both
// must report the size of the mode that is switched on.
TEST_F(WorkflowTest, PreviewToggleRecomputesTheBoundPresetAtTheNewSize)
{
    auto w = Loaded();
    ASSERT_NE(w->m_pCurrentPostProcessing, nullptr);
    ReducePreview(w.get());
    w->previewModeToggled(true);
    // The two sizes must differ, or the checks below couldn't tell a preview result from a full
    // one.
    ASSERT_LT(Preview(w.get()).width(), Full(w.get()).width());
    EXPECT_EQ(CPostProcessing::GetBufferSize(), Preview(w.get()));
    int rw = 0, rh = 0;
    w->GetActualResultBuffer(&rw, &rh);
    EXPECT_EQ(QSize(rw, rh), Preview(w.get()));

    w->TogglePreviewMode();
    EXPECT_FALSE(COptions::getInstance()->m_bPreviewMode);
    EXPECT_EQ(CPostProcessing::GetBufferSize(), Full(w.get()));
    w->GetActualResultBuffer(&rw, &rh);
    EXPECT_EQ(QSize(rw, rh), Full(w.get()));
    w->TogglePreviewMode();
    EXPECT_TRUE(COptions::getInstance()->m_bPreviewMode);
    EXPECT_EQ(CPostProcessing::GetBufferSize(), Preview(w.get()));
}

TEST_F(WorkflowTest, PostProcessedBufferOnlyInThePostProcessingStep)
{
    auto w = Loaded();
    int pw = 0, ph = 0;
    ASSERT_NE(w->GetActualPPBuffer(&pw, &ph), nullptr);
    // The result computed on loading is still there, but the accessor goes by the step: in step 1
    // it returns null and a size of 0 x 0.
    w->updateDockWidgets(1);
    EXPECT_EQ(w->GetActualPPBuffer(&pw, &ph), nullptr);
    EXPECT_EQ(QSize(pw, ph), QSize(0, 0));
    int mw = 0, mh = 0;
    // The master is the unprocessed source picture, kept in two sizes; the accessor has to pick
    // the one that fits the preview switch and isn't tied to the step.
    EXPECT_EQ(w->GetActualMasterBuffer(&mw, &mh), COptions::getInstance()->m_bPreviewMode
                                                        ? w->Series()->m_pMaster->m_pusBufferPrev
                                                        : w->Series()->m_pMaster->m_pusBuffer);
    EXPECT_EQ(QSize(mw, mh), QSize(int(w->Series()->ModeWidth()), int(w->Series()->ModeHeight())));
    EXPECT_FALSE(w->GetSourceImage().isNull());
    EXPECT_FALSE(w->GetResultImage().isNull());
    // The histogram shown large, then a picture again.
    w->showHistogram();
    EXPECT_TRUE(w->Preview()->m_bIsHistogram);
    w->showResultImage();
    EXPECT_FALSE(w->Preview()->m_bIsHistogram);
    EXPECT_FALSE(w->m_pHistogramDock->m_pHistogramLabel->pixmap().isNull());

    // mw and mh still hold the loaded picture's size at this point, so the zero check below shows
    // that a window without a series clears them.
    auto none = MakeWindow();
    EXPECT_EQ(none->GetActualMasterBuffer(&mw, &mh), nullptr);
    EXPECT_EQ(none->GetActualResultBuffer(&mw, &mh), nullptr);
    EXPECT_EQ(QSize(mw, mh), QSize(0, 0));
    EXPECT_TRUE(none->GetResultImage().isNull());
}

TEST_F(WorkflowTest, TheDockAsksTheMainWindow)
{
    auto w = Loaded();
    // Fetched after the window exists, because Get() returns whichever environment is current: the
    // window's while it lives, a neutral one otherwise.
    IPostProcessingDockEnvironment& env = PostProcessingDockEnvironment::Get();
    EXPECT_EQ(env.UserPath(), w->UserFolder());
    int ew = 0, eh = 0, ww = 0, wh = 0;
    EXPECT_EQ(env.GetActualResultBuffer(&ew, &eh), w->GetActualResultBuffer(&ww, &wh));
    EXPECT_EQ(QSize(ew, eh), QSize(ww, wh));
    EXPECT_TRUE(env.PreviewMode());
    env.TogglePreviewMode();
    EXPECT_FALSE(env.PreviewMode());
    EXPECT_EQ(CPostProcessing::GetBufferSize(), Full(w.get()));
    env.TogglePreviewMode();
    EXPECT_TRUE(env.PreviewMode());
    env.HandleStatisticValue("m_iAnimModeUsed", 2);
    EXPECT_EQ(w->Statistic()->Value("m_iAnimModeUsed"), 2);
    // The highlight selects the expert step; the presets dock's the presets step.
    env.HighlightDock();
    EXPECT_EQ(w->WorkflowStep(), 4);
    w->highlightPresetsDockWidget();
    EXPECT_EQ(w->WorkflowStep(), 3);
    w.reset();
    // Without the window the neutral environment answers again.
    EXPECT_EQ(PostProcessingDockEnvironment::Get().UserPath(), QString());
}

// On the start page the workflow docks are hidden: a click reaching the
// highlight slots (a cancelled batch run, a new project) neither changes the
// step nor brings the docks back. With a series loaded they act.
TEST_F(WorkflowTest, HighlightsActOnlyOnADockThatStandsInTheWindow)
{
    auto start = MakeWindow();
    // The step is read, not assumed, so the test states just that the highlights leave it
    // unchanged.
    const int step = start->WorkflowStep();
    // isVisibleTo() tells whether the dock would show if the window did, so it also works for a
    // window that isn't on screen.
    ASSERT_FALSE(start->m_pPostProcessingDockWidget->isVisibleTo(start.get()));
    ASSERT_FALSE(start->m_pPresetsDockWidget->isVisibleTo(start.get()));
    start->highlightPostProcessingDockWidget();
    start->highlightPresetsDockWidget();
    // The new-project command resets the filter buttons, whose clicks reach
    // the highlight.
    start->m_pPostProcessingDockWidget->ResetAllFilterButtons();
    EXPECT_EQ(start->WorkflowStep(), step);
    EXPECT_FALSE(start->m_pPostProcessingDockWidget->isVisibleTo(start.get()));
    EXPECT_FALSE(start->m_pPresetsDockWidget->isVisibleTo(start.get()));

    auto w = Loaded();
    w->highlightPostProcessingDockWidget();
    EXPECT_EQ(w->WorkflowStep(), 4);
    // Even with a series loaded, a dock hidden by itself makes its highlight do nothing: the
    // condition is the dock's own visibility. Showing it again lets the same call move from step 4
    // to 3.
    w->m_pPresetsDockWidget->hide();
    w->highlightPresetsDockWidget();
    EXPECT_EQ(w->WorkflowStep(), 4);
    w->m_pPresetsDockWidget->show();
    w->highlightPresetsDockWidget();
    EXPECT_EQ(w->WorkflowStep(), 3);
}

// ---- loading ------------------------------------------------------------------------------------------------

TEST_F(WorkflowTest, MoreThan33FilesAreCutAfterANote)
{
    QTemporaryDir many;
    QStringList files;
    for (int i = 0; i < 40; ++i) {
        // Names run from f00.tif to f39.tif; the padding to two digits keeps name order equal to
        // number order. The three bracket files are repeated in turn to get 40 files, 7 above the
        // limit.
        const QString f = many.path() + QString("/f%1.tif").arg(i, 2, 10, QChar('0'));
        ASSERT_TRUE(QFile::copy(s_bracket[i % 3], f));
        files << f;
    }
    // An empty list makes loadExposureLatitude() open the file dialog, while a filled one is used
    // directly. Both ways must reach the same cut.
    for (const bool fromDialog : {true, false}) {
        SCOPED_TRACE(fromDialog);
        // Each window starts from a fresh statistics file: the counters persist.
        QFile::remove(UserFolder() + "statistic.ini");
        m_bShowRawDevelopmentWindow = true;
        auto w = MakeWindow();
        // The RAW development window is cancelled (the box answer rejects
        // it): nothing is loaded after the cut, and no series remains.
        MP_UI_SetRawDevOnLoadMode(1);
        m_iRawWindowsShown = 0;
        m_boxes.clear();
        AnswerBoxes("Ok");
        GUI::SetFileDialogAnswer([&](const GUI::SFileDialogRequest& r) {
            EXPECT_EQ(r.m_eKind, GUI::SFileDialogRequest::eOpenFileNames);
            // The answer is a single string, so several chosen files are joined by line breaks.
            return files.join('\n');
        });
        w->loadExposureLatitude(fromDialog ? QStringList() : files, true);
        ASSERT_EQ(m_boxes.size(), 1);
        EXPECT_EQ(m_boxes[0], "Es können maximal 33 Bilder geladen werden.");
        // The note doesn't end the loading: it goes on with the shortened list as far as the RAW
        // window, where the cancel stops it.
        EXPECT_EQ(m_iRawWindowsShown, 1);
        EXPECT_EQ(w->Series(), nullptr);
        // Nothing was loaded, so nothing is counted.
        EXPECT_EQ(w->Statistic()->Value("m_iExposureSeriesImagesLoaded"), 0);
        EXPECT_EQ(w->Statistic()->Value("m_iSeriesHighestImageAmount"), 0);
        EXPECT_EQ(w->Statistic()->Value("m_iExposureSeriesLoaded"), 0);
    }
}

// A series folder set in the options wins over the remembered folder as the start of the dialog,
// and while it is set, a load leaves the remembered folder as it was.
TEST_F(WorkflowTest, DialogStartFolderAndRememberedFolder)
{
    QTemporaryDir seriesFolder;
    struct {
        bool seriesFolderSet;
    } const cases[] = {{true}, {false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seriesFolderSet);
        // Each window starts from a fresh statistics file: the counters persist.
        QFile::remove(UserFolder() + "statistic.ini");
        m_bShowRawDevelopmentWindow = true;
        auto w = MakeWindow();
        // A file path goes in, but its folder is what gets stored: the dialog is later expected to
        // start in "/remembered/folder".
        w->pathToFolderSettings("/remembered/folder/file.tif", "lastDialogPath", true);
        w->m_pOptionsWindow->m_pPathEdits[HDROptionsWindow::ePathSeries]->setText(
            c.seriesFolderSet ? seriesFolder.path() : QString());
        QString asked;
        GUI::SetFileDialogAnswer([&](const GUI::SFileDialogRequest& r) {
            asked = r.m_sDirectory;
            return QString();  // cancelled: nothing loads, nothing is remembered
        });
        w->loadExposureLatitude();
        EXPECT_EQ(asked, c.seriesFolderSet ? seriesFolder.path() : QString("/remembered/folder"));
        EXPECT_EQ(w->Series(), nullptr);
        EXPECT_EQ(w->Statistic()->Value("m_iExposureSeriesLoaded"), 0);

        MP_UI_SetRawDevOnLoadMode(1);
        GUI::SetModalAnswer([](QDialog* d) { d->reject(); });  // the RAW development window is cancelled
        GUI::SetFileDialogAnswer([&](const GUI::SFileDialogRequest&) { return s_bracket.join('\n'); });
        // The files are chosen but the RAW window is cancelled. The folder is remembered even so,
        // since that depends on the choice in the dialog and not on a finished load.
        w->loadExposureLatitude();
        EXPECT_EQ(w->pathfromFolderSettings("lastDialogPath"),
                  c.seriesFolderSet ? QString("/remembered/folder") : s_dir->path());
    }
}

TEST_F(WorkflowTest, FirstOpenDialogsOfAFreshHomeStartInAnExistingFolder)
{
    // Nothing remembered, nothing configured and no pictures folder: the
    // dialogs open the home folder rather than a missing folder's name.
    auto w = MakeWindow();
    // If a folder were remembered, it would be used and the fallback to the home folder wouldn't
    // be tested.
    ASSERT_TRUE(w->pathfromFolderSettings("lastDialogPath").isEmpty());
    QStringList asked;
    GUI::SetFileDialogAnswer([&](const GUI::SFileDialogRequest& r) {
        asked << r.m_sDirectory;
        return QString();
    });
    w->loadExposureLatitude();
    w->loadImage();
    // One request from each of the two commands; a missing one would let the loop below pass with
    // too little checked.
    ASSERT_EQ(asked.size(), 2);
    for (const QString& folder : asked) {
        EXPECT_EQ(folder, QDir::homePath());
        EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();
    }
    EXPECT_EQ(w->Series(), nullptr);
}

TEST_F(WorkflowTest, AddingToTheCurrentSeriesAndSingleImages)
{
    // The loaded files among the exposures (synthetic ones come on top).
    auto files = [](const HDRMainWindow* w) {
        QStringList list;
        for (const CExposure* e : w->Series()->m_vExposures)
            if (!e->m_sFilePath.isEmpty() && !list.contains(e->m_sFilePath)) list << e->m_sFilePath;
        list.sort();
        return list;
    };
    auto w = MakeWindow();
    w->m_pOptionsWindow->m_pAutoFirstImageComboBox->setCurrentIndex(0);
    w->loadExposureLatitude(s_bracket.mid(0, 2), true);
    ASSERT_NE(w->Series(), nullptr);
    EXPECT_EQ(files(w.get()), s_bracket.mid(0, 2));
    m_boxes.clear();
    // Adding a file is expected to ask nothing. Should a question appear after all, it would be
    // recorded and cancelled, so the test fails on the list instead of hanging.
    AnswerBoxes("Abbrechen");
    // With false the third file joins the two already loaded, and the series then holds the whole
    // bracket.
    w->loadExposureLatitude({s_bracket[2]}, false);
    EXPECT_TRUE(m_boxes.isEmpty());
    ASSERT_NE(w->Series(), nullptr);
    EXPECT_EQ(files(w.get()), s_bracket);

    // One image: a series of one through the same road, counted apart.
    // The counters persist in the user's statistics file, so the series
    // loaded above are already counted: only the change is checked.
    auto single = MakeWindow();
    const int singlesBefore = single->Statistic()->Value("m_iSingleImagesLoaded");
    const int seriesBefore = single->Statistic()->Value("m_iExposureSeriesLoaded");
    single->loadImage(s_bracket[1]);
    ASSERT_NE(single->Series(), nullptr);
    EXPECT_EQ(files(single.get()), QStringList{s_bracket[1]});
    EXPECT_EQ(single->Statistic()->Value("m_iSingleImagesLoaded"), singlesBefore + 1);
    EXPECT_EQ(single->Statistic()->Value("m_iExposureSeriesLoaded"), seriesBefore);
    // A file that is not there loads nothing and keeps the window empty.
    auto missing = MakeWindow();
    missing->loadImage(s_dir->path() + "/none.jpg");
    EXPECT_EQ(missing->Series(), nullptr);
}

// The three commands share one window class and differ in its modes, in the RAW window shown
// beforehand and in the counter. Each runs twice: closed without a choice and closed with files to
// load.
TEST_F(WorkflowTest, BrowserAndBatchCommands)
{
    // Both batch commands raise the same counter, and the HDR mode is what tells them apart. The
    // browser is the one that sets window mode 1 and skips the RAW window.
    struct {
        const char* name;
        void (HDRMainWindow::*command)();
        int windowMode, hdrMode;
        bool rawFirst;
        const char* counter;
    } const cases[] = {{"browser", &HDRMainWindow::exposureSeriesBrowse, 1, 0, false, "m_iImageBrowserOpened"},
                       {"batch", &HDRMainWindow::batchProcessing, 0, 0, true, "m_iBatchProcessingOpened"},
                       {"batch32", &HDRMainWindow::batchProcessingHDR32, 0, 1, true, "m_iBatchProcessingOpened"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool choose : {false, true}) {
            // Each window starts from a fresh statistics file: the counters persist.
            QFile::remove(UserFolder() + "statistic.ini");
            auto w = MakeWindow();
            w->m_pOptionsWindow->m_pAutoFirstImageComboBox->setCurrentIndex(0);
            // Mode 0 keeps the load that follows the choice from opening the RAW window, so
            // rawAsked counts just the one the command itself opens.
            MP_UI_SetRawDevOnLoadMode(0);
            int rawAsked = 0;
            int modes[2] = {-1, -1};
            // The batch window closes with the checked files of the browser.
            GUI::SetModalAnswer([&](QDialog* d) {
                if (auto* raw = qobject_cast<HDRRAWDevelopmentWindow*>(d)) {
                    ++rawAsked;
                    raw->m_pConfirmButton->click();
                } else if (d == w->m_pBatchWindow) {
                    modes[0] = w->m_pBatchWindow->WindowMode();
                    modes[1] = w->m_pBatchWindow->GetHDRMode();
                    d->reject();
                    // Set after reject(), so whatever closing does to the list, these are the
                    // files the command finds when the window returns.
                    if (choose) w->m_pBatchWindow->m_listSelectedFiles = s_bracket;
                } else {
                    d->reject();
                }
            });
            (w.get()->*c.command)();
            EXPECT_EQ(modes[0], c.windowMode);
            EXPECT_EQ(modes[1], c.hdrMode);
            EXPECT_EQ(rawAsked, c.rawFirst ? 1 : 0);
            EXPECT_EQ(w->Statistic()->Value(c.counter), 1);
            EXPECT_EQ(w->Series() != nullptr, choose);
            if (!choose) {
                // Closing without a choice must not make the empty project look changed.
                EXPECT_FALSE(w->saveProjectAct->isEnabled());
            }
        }
    }
}

// ---- readers, masks, depth map ---------------------------------------------------------------------------------

TEST_F(WorkflowTest, BufferReadersResultCodesAndScaling)
{
    QTemporaryDir dir;
    const QString red = dir.path() + "/red.png";
    {
        // A 16-bit picture of pure red (65535, 0, 0).
        FIBITMAP* b = FreeImage_AllocateT(FIT_RGB16, 40, 30);
        ASSERT_NE(b, nullptr);
        for (unsigned y = 0; y < 30; ++y) {
            FIRGB16* line = reinterpret_cast<FIRGB16*>(FreeImage_GetScanLine(b, y));
            // Every row is the same, so it doesn't matter that FreeImage stores the lowest row
            // first.
            for (unsigned x = 0; x < 40; ++x) line[x] = FIRGB16{65535, 0, 0};
        }
        ASSERT_TRUE(FreeImage_Save(FIF_PNG, b, QFile::encodeName(red).constData(), 0));
        FreeImage_Unload(b);
    }
    // The ending promises a picture but the content is plain text, so the reader gets past its
    // argument checks and fails while loading.
    const QString text = dir.path() + "/text.jpg";
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
    }
    auto w = MakeWindow();
    // Filled with 7, a value the expected picture doesn't contain, so samples that were never
    // written can't pass for a result.
    std::vector<unsigned short> rgb(8 * 8 * 3, 7), grey(8 * 8, 7);
    // The first row has a null destination, no size and no path at once: -2 shows that the
    // destination is checked before the others. The next rows have one fault each, so every code
    // can be traced to its cause.
    struct {
        const char* name;
        QString path;
        int width, height;
        bool nullDestination;
        int expected;
    } const cases[] = {{"null first", QString(), 0, 0, true, -2},
                       {"no size", red, 0, 8, false, -7},
                       {"no path", QString(), 8, 8, false, -8},
                       {"not a picture", text, 8, 8, false, -1},
                       {"picture", red, 8, 8, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int ow = -1, oh = -1;
        EXPECT_EQ(w->LoadImageToRGB48Buffer(c.path, c.width, c.height, c.nullDestination ? nullptr : rgb.data(), &ow,
                                            &oh),
                  c.expected);
        // The grey reader shares the result codes with the colour reader but doesn't report the
        // size of the file.
        EXPECT_EQ(w->LoadImageToGrey16Buffer(c.path, c.width, c.height, c.nullDestination ? nullptr : grey.data()),
                  c.expected);
        if (c.expected == 0) {
            // Stretched to the requested size; the file's own size reported.
            EXPECT_EQ(ow, 40);
            EXPECT_EQ(oh, 30);
            EXPECT_EQ(rgb[0], 65535);
            EXPECT_EQ(rgb[1], 0);
            // Grey is the plain mean of the channels: (65535 + 0 + 0) / 3 = 21845. A weighted
            // luminance would give another value for pure red.
            EXPECT_EQ(grey[0], 21845);
            // Index 63 is the last of the 8 x 8 pixels, so the whole target is filled even though
            // 40 x 30 has a different aspect ratio.
            EXPECT_EQ(grey[63], 21845);
        }
    }
}

TEST_F(WorkflowTest, MaskIsSavedGreyAndAnEmptyDepthMapIsRefused)
{
    QTemporaryDir out;
    auto w = Loaded(0);
    ASSERT_NE(w->Series(), nullptr);
    std::vector<GUI::SFileDialogRequest> requests;
    GUI::SetFileDialogAnswer([&](const GUI::SFileDialogRequest& r) {
        requests.push_back(r);
        return out.path() + "/maske";  // no ending: the preselected filter's is added
    });
    // One pixel is enough: it must come back with exactly this value, which also shows that the
    // mask is saved with 16 bits and not cut to 8.
    unsigned short value = 40000;
    ASSERT_TRUE(w->SaveGrey16BufferToImage(1, 1, &value));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].m_sCaption, "Maske speichern");
    // The proposal carries its ending, so a dot in the name is never taken for one.
    EXPECT_TRUE(requests[0].m_sDirectory.endsWith("_mask.tiff")) << requests[0].m_sDirectory.toStdString();
    // Loading "maske.tiff" succeeds only if the ending was added to the name the dialog returned.
    FIBITMAP* b = FreeImage_Load(FIF_TIFF, QFile::encodeName(out.path() + "/maske.tiff").constData(), 0);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(FreeImage_GetWidth(b), 1u);
    EXPECT_EQ(FreeImage_GetHeight(b), 1u);
    // The grey mask is stored as an RGB picture, so the one value has to appear in all three
    // channels.
    const FIRGB16 p = reinterpret_cast<FIRGB16*>(FreeImage_GetScanLine(b, 0))[0];
    EXPECT_EQ(p.red, 40000);
    EXPECT_EQ(p.green, 40000);
    EXPECT_EQ(p.blue, 40000);
    FreeImage_Unload(b);

    // Nothing fills the depth map: refused before any dialog.
    requests.clear();
    m_boxes.clear();
    AnswerBoxes("Ok");
    EXPECT_FALSE(w->SaveDepthMap());
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(m_boxes.size(), 1);
    // The operator dock's "Tiefenkarte speichern" reaches the same saver.
    m_boxes.clear();
    w->m_pHDROperatorDock->m_pDepthmapSaveButton->click();
    ASSERT_EQ(m_boxes.size(), 1);
    EXPECT_EQ(m_boxes[0], "Es ist keine Tiefenkarte vorhanden.");
    EXPECT_TRUE(requests.empty());
}

// The slider playback's overlay text of the post-processing dock reaches the
// image preview.
TEST_F(WorkflowTest, PlaybackOverlayTextReachesThePreview)
{
    // No series is loaded: the text travels from the dock's environment to the preview without
    // needing a picture.
    auto w = MakeWindow();
    ASSERT_NE(w->Preview(), nullptr);
    ASSERT_NE(&PostProcessingDockEnvironment::Get(), nullptr);
    PostProcessingDockEnvironment::Get().SetDisplayText("Radius 42px");
    EXPECT_EQ(w->Preview()->m_strDisplayText, "Radius 42px");
}

}  // namespace

namespace {

// The post-processing dock's variant browsing opens the main window's
// browser; a new project closes it as the program's close.
TEST_F(WorkflowTest, TheDockBrowsesVariantsInTheMainWindowsBrowser)
{
    auto w = MakeWindow();
    HDRAlgorithmBrowser* browser = w->m_pAlgorithmBrowser;
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->parentWidget(), w.get());
    // Three pictures of 8 x 4 pixels with three bytes each, which makes 96 bytes per picture.
    const std::vector<std::vector<unsigned char>> images(3, std::vector<unsigned char>(8 * 4 * 3, 90));
    const QStringList names = {"Normal", "Multiplizieren", "Bildschirm"};
    // A dialog that ends without a choice gives -1; one closed by the program gives -2, so the
    // dock can tell the user's cancel from a new project.
    const struct {
        bool newProject;
        int expected;
    } cases[] = {{false, -1}, {true, -2}};
    for (const auto& c : cases) {
        bool shown = false;
        // Runs while the browser is open, the one time its slots are filled, so the checks on them
        // have to stand in here.
        GUI::SetModalAnswer([&](QDialog* d) {
            // Also proves that the handler ran at all: without a dialog the expectations in it
            // would be skipped without notice.
            shown = d == browser && browser->isVisible();
            EXPECT_EQ(browser->m_iVariantCount, 3);
            EXPECT_EQ(browser->m_lLabels, names);
            // The same address means the browser shows the caller's memory and holds no copy, so
            // the images must stay alive until BrowseVariants() returns.
            EXPECT_EQ(browser->m_aSlots[1].pImage, images[1].data());
            EXPECT_EQ(browser->m_aSlots[1].iWidth, 8);
            if (c.newProject) w->CloseToolWindows();
        });
        const int result = PostProcessingDockEnvironment::Get().BrowseVariants(images, 8, 4, names);
        // The handler refers to locals of this pass and is removed before they go out of scope.
        GUI::SetModalAnswer({});
        EXPECT_TRUE(shown) << c.newProject;
        EXPECT_EQ(result, c.expected) << c.newProject;
        EXPECT_FALSE(browser->isVisible());
        // The borrowed pointer has to be gone after closing, because the caller may free the
        // images once the call has returned.
        EXPECT_EQ(browser->m_aSlots[1].pImage, nullptr);
    }
}

}  // namespace

namespace {

// F7 right after a save: inside the tone-mapping step it only shows the
// presets again and leaves the project saved. From the HDR step it binds the
// chosen preset with a main post-processing pass, and every main pass marks
// the project changed (as a recomputed HDR picture does), so the title gets
// its "*" there.
TEST_F(WorkflowTest, F7AfterASaveMarksTheProjectOnlyWhenItComputesTheChosenPreset)
{
    const struct {
        const char* what;
        int firstImageOption;
        bool hdrStepBefore;
        bool modifiedAfter;
    } cases[] = {{"in the tone-mapping step", 1, false, false}, {"from the HDR step", 0, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto w = Loaded(c.firstImageOption);
        w->show();
        ASSERT_EQ(w->IsHDRStep(), c.hdrStepBefore);
        QTemporaryDir dir;
        const QString path = dir.path() + "/p.hdrQuorbel";
        GUI::SetModalAnswer([](QDialog* d) { d->reject(); });
        GUI::SetFileDialogAnswer([&](const GUI::SFileDialogRequest&) { return path; });
        // Enabled by hand so that the project can be saved whether or not loading marked it as
        // changed. Saving must disable it again, which gives both rows the same unmodified start.
        w->saveProjectAct->setEnabled(true);
        w->saveProjectAct->trigger();
        ASSERT_TRUE(QFile::exists(path));
        ASSERT_FALSE(w->saveProjectAct->isEnabled());
        ASSERT_FALSE(w->windowTitle().contains("*"));
        w->postProcessingAct->trigger();
        // Lets queued events run first, so that a late change to the title or the save action
        // isn't missed.
        QCoreApplication::processEvents();
        EXPECT_EQ(w->WorkflowStep(), 3);
        EXPECT_TRUE(w->postProcessingAct->isChecked());
        EXPECT_EQ(w->saveProjectAct->isEnabled(), c.modifiedAfter);
        // A changed project carries the "*" directly before its path. In the row without a
        // computation this combination must be absent.
        EXPECT_EQ(w->windowTitle().contains("*" + path), c.modifiedAfter);
    }
}

}  // namespace
