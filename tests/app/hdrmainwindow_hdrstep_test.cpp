// The HDR step's edits reached through the exposure dock's and the preview's
// signals: switching exposures on and off, re-exposing, global weights,
// synthetic exposures, deleting, operator changes with a shown exposure,
// de-ghosting, one alignment pass and the RAW adjust window.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include <vector>

#include "GUI_ComboBox.h"
#include "HDRStepFixture.h"
#include "RawModuleDriver.h"
#include "exposure.h"
#include "hdrexposuredockwidget.h"
#include "hdrexposuregroupbox.h"
#include "hdrexposurelabel.h"
#include "hdrslider.h"

namespace {

// The tests emit the signals of the dock and the preview, so the connections made by the window
// are tested along with the slots. Loaded(0) gives a window in the HDR step and Loaded(1) one with
// post-processing bound.
class HDRStepTest : public HDRStepFixture {
protected:
    // Returns a copy, three values per preview pixel, so that a picture taken before an edit stays
    // comparable after the series has rewritten its buffer.
    static std::vector<unsigned short> Merged(HDRMainWindow* w)
    {
        CExposureSeries* s = w->Series();
        const size_t n = size_t(s->m_uiWidthPrev) * s->m_uiHeightPrev * 3;
        return std::vector<unsigned short>(s->m_pusBufferPrev, s->m_pusBufferPrev + n);
    }
    // Gives the first exposure that is neither master nor synthetic, or null if there is none,
    // which is why callers assert the result before using it.
    static CExposure* NonMaster(HDRMainWindow* w)
    {
        for (CExposure* e : w->Series()->m_vExposures)
            if (!e->m_bMaster && !e->m_bSynthetic) return e;
        return nullptr;
    }
};

// In real time the edit merges at once and the refresh button stays dark. Otherwise the merged
// picture must stay as it was and the lit button tells the user that it is out of date.
TEST_F(HDRStepTest, SwitchingAnExposureOffMergesAgainInRealTimeOrLightsRefresh)
{
    struct {
        bool realTime;
        bool merged;
    } const cases[] = {{true, true}, {false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.realTime);
        auto w = Loaded(0);
        // Leaves the exposure step first, so that the step 1 expected below is the work of the
        // edit.
        w->updateDockWidgets(HDRMainWindow::eHDROperatorDock);
        COptions::getInstance()->m_bRealTime = c.realTime;
        // Starts dark, so a lit button afterwards can only come from the edit.
        w->Preview()->SetRefreshButtonEnabled(false);
        CExposure* e = NonMaster(w.get());
        ASSERT_NE(e, nullptr);
        const auto before = Merged(w.get());
        emit w->m_pExposureSeriesDock->activateExposure(e, false);
        EXPECT_FALSE(e->m_bActive);
        EXPECT_EQ(Merged(w.get()) != before, c.merged);
        EXPECT_EQ(w->Preview()->GetRefreshButtonEnabled(), !c.realTime);
        EXPECT_EQ(w->WorkflowStep(), 1);
        // A null exposure only selects the step.
        w->updateDockWidgets(HDRMainWindow::eHDROperatorDock);
        w->activateExposure(nullptr, true);
        EXPECT_EQ(w->WorkflowStep(), 1);
    }
}

// The new value is stored in both modes; only the merge waits for the refresh button when real
// time is off.
TEST_F(HDRStepTest, ReExposingRedrawsTheExposuresButMergesOnlyInRealTime)
{
    struct {
        bool realTime;
        bool merged;
    } const cases[] = {{true, true}, {false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.realTime);
        auto w = Loaded(0);
        COptions::getInstance()->m_bRealTime = c.realTime;
        w->Preview()->SetRefreshButtonEnabled(false);
        CExposure* e = NonMaster(w.get());
        ASSERT_NE(e, nullptr);
        // Derived from the current value, so it is a real change whatever the exposure started
        // with.
        const float value = e->m_fExposureValue + 1.0f;
        const auto before = Merged(w.get());
        emit w->m_pExposureSeriesDock->synExposureValueChanged(e, value);
        EXPECT_FLOAT_EQ(e->m_fExposureValue, value);
        EXPECT_EQ(Merged(w.get()) != before, c.merged);
        EXPECT_EQ(w->Preview()->GetRefreshButtonEnabled(), !c.realTime);
        EXPECT_EQ(w->WorkflowStep(), 1);
        // The same value again changes nothing.
        w->Preview()->SetRefreshButtonEnabled(false);
        const auto now = Merged(w.get());
        w->synExposureValueChanged(e, value);
        EXPECT_EQ(Merged(w.get()), now);
        // The button was switched off just above and must stay so in both modes, since an
        // unchanged value leaves nothing to recompute.
        EXPECT_FALSE(w->Preview()->GetRefreshButtonEnabled());
    }
}

TEST_F(HDRStepTest, AGlobalWeightSetAfterAPresetSwitchesTheComboToCustom)
{
    auto w = Loaded(0);
    CExposure* e = NonMaster(w.get());
    ASSERT_NE(e, nullptr);
    GUI::CComboBox* combo = w->m_pExposureSeriesDock->m_pPresetComboBox;
    ASSERT_GT(combo->count(), 2);
    struct {
        float before;
        int index;
    } const cases[] = {{-1.0f, 2}, {0.5f, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        // With signals blocked only the index moves, and no slot connected to the combo can touch
        // the weights the case is about to set. The earlier blocking state is put back afterwards.
        const bool blocked = combo->blockSignals(true);
        combo->setCurrentIndex(2);
        combo->blockSignals(blocked);
        // Set after the combo, so that the case starts with exactly this weight.
        e->m_fGlobalWeight = c.before;
        emit w->m_pExposureSeriesDock->globalWeightChanged(e, 0.25f);
        EXPECT_FLOAT_EQ(e->m_fGlobalWeight, 0.25f);
        EXPECT_EQ(combo->currentIndex(), c.index);
    }
}

TEST_F(HDRStepTest, SyntheticExposuresAreAddedAndDeletingClearsTheWeightColours)
{
    auto w = Loaded(0);
    CExposureSeries* s = w->Series();
    const int n = int(s->m_vExposures.size());
    emit w->m_pExposureSeriesDock->syntheticExposure(nullptr);
    ASSERT_EQ(int(s->m_vExposures.size()), n + 1);
    CExposure* synthetic = nullptr;
    // The signal carries no exposure back, so the new one is found by its flag.
    for (CExposure* e : s->m_vExposures)
        if (e->m_bSynthetic) synthetic = e;
    ASSERT_NE(synthetic, nullptr);
    EXPECT_EQ(w->WorkflowStep(), 1);

    // Painting assigns colours; deleting an exposure clears them all.
    w->editWeightMapsAct->trigger();
    // A precondition: if no colour were assigned here, the null results after the delete would
    // prove nothing.
    ASSERT_NE(w->m_pExposureSeriesDock->GetExposureByWeightColor(0), nullptr);
    // Lit on purpose, because deleting has to switch it off again.
    w->Preview()->SetRefreshButtonEnabled(true);
    emit w->m_pExposureSeriesDock->deleteExposure(synthetic);
    EXPECT_EQ(int(s->m_vExposures.size()), n);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(w->m_pExposureSeriesDock->GetExposureByWeightColor(c), nullptr);
    EXPECT_FALSE(w->paintColorRedAct->isEnabled());
    EXPECT_FALSE(w->Preview()->GetRefreshButtonEnabled());
    // The master is not removed this way.
    emit w->m_pExposureSeriesDock->deleteExposure(s->m_pMaster);
    // The count still equals n, so the request for the master was ignored.
    EXPECT_EQ(int(s->m_vExposures.size()), n);
}

// A shown weight map survives the change of operator and stays on display, while a shown colour
// picture gives way. Both cases end in step 2.
TEST_F(HDRStepTest, OperatorChangeKeepsAShownWeightMapAndReplacesAShownPicture)
{
    struct {
        bool colour;
        bool keptShown;
    } const cases[] = {{false, true}, {true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.colour);
        auto w = Loaded(0);
        CExposure* e = w->Series()->m_vExposures[0];
        if (c.colour)
            emit w->m_pExposureSeriesDock->displayExposureColour(e);
        else
            emit w->m_pExposureSeriesDock->displayExposureWeightmap(e);
        ASSERT_EQ(w->DisplayedExposure(), e);
        // A parameter change of the operator dock.
        w->Series()->m_afParams[0][0] += 0.5f;
        w->m_pHDROperatorDock->GetParameterValues(&w->Series()->m_afParams[0][0]);
        w->Series()->m_sKernelName.clear();
        w->operatorUpdated();
        EXPECT_EQ(w->DisplayedExposure() == e, c.keptShown);
        EXPECT_EQ(w->WorkflowStep(), 2);
    }
}

// The three commands differ in what they do to the painted weights: the HDR-only one must leave
// them alone, the other two must not.
TEST_F(HDRStepTest, DeGhostingClearsOrReplacesTheManualWeights)
{
    struct {
        void (HDRMainWindow::*slot)();
        bool cleared;
    } const cases[] = {{&HDRMainWindow::DeGhostHDROnly, false},
                       {&HDRMainWindow::DeGhostErase, true},
                       {&HDRMainWindow::DeGhostFull, true}};
    auto w = Loaded(0);
    for (const auto& c : cases) {
        // The maps are filled again before each command with 321, a marker value, so one command
        // cannot hide what the next one does.
        for (CExposure* e : w->Series()->m_vExposures)
            std::fill(e->m_psMWeight, e->m_psMWeight + size_t(e->m_uiWidth) * e->m_uiHeight, short(321));
        (w.get()->*c.slot)();
        for (CExposure* e : w->Series()->m_vExposures) {
            const size_t n = size_t(e->m_uiWidth) * e->m_uiHeight;
            // The count reaches n only if no weight changed. One different value in a map is
            // therefore enough to count as cleared.
            EXPECT_EQ(std::count(e->m_psMWeight, e->m_psMWeight + n, short(321)) == long(n), !c.cleared);
        }
    }
    // Without a series nothing happens.
    auto empty = MakeWindow();
    // The slots are called directly on a window without a series; they have to return without
    // creating one.
    empty->DeGhostFull();
    empty->DeGhostErase();
    empty->DeGhostHDROnly();
    EXPECT_EQ(empty->Series(), nullptr);
}

// Pairs each align signal with the key of its counter. The keys do not always follow the signal's
// name, as the last row shows.
TEST_F(HDRStepTest, OneAlignmentPassCountsItsButtonAndResetsTheCropWindows)
{
    auto w = Loaded(0);
    struct {
        void (HDRImagePreview::*signal)();
        const char* counter;
    } const cases[] = {{&HDRImagePreview::alignScrollClicked, "m_iAlignScrollClicked"},
                       {&HDRImagePreview::alignRotateClicked, "m_iAlignRotateClicked"},
                       {&HDRImagePreview::alignZoomClicked, "m_iAlignZoomClicked"},
                       {&HDRImagePreview::alignDetailClicked, "m_iAlignDetailClicked"},
                       {&HDRImagePreview::alignMikroClicked, "m_iAlignMikroDetailClicked"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.counter);
        // Set anew for each pass, because the pass before has cleared the selection.
        ASSERT_TRUE(w->CropWindowES()->SetSelectionRel(0.2f, 0.8f, 0.2f, 0.8f));
        emit(w->Preview()->*c.signal)();
        // Still 1 in each round, since a pass counts only its own button.
        EXPECT_EQ(w->Statistic()->Value(c.counter), 1);
        EXPECT_FALSE(w->CropWindowES()->HasSelection());
        EXPECT_EQ(w->Series()->m_uiWidth, 640u);
        EXPECT_FALSE(w->Preview()->Pixmap().isNull());
    }
    // Without a series nothing is counted (the second window reads the
    // counts the first one left in "statistic.ini").
    auto empty = MakeWindow();
    const int before = empty->Statistic()->Value("m_iAlignScrollClicked");
    EXPECT_EQ(before, 1);
    empty->alignScrollClicked();
    EXPECT_EQ(empty->Statistic()->Value("m_iAlignScrollClicked"), before);
}

// Going back to the exposures must release the bound post-processing and switch the display gamma
// to the HDR mode, not just change the step number.
TEST_F(HDRStepTest, EditingTheSeriesLeavesThePostProcessingStep)
{
    auto w = Loaded(1);
    ASSERT_FALSE(w->IsHDRStep());
    ASSERT_NE(w->m_pCurrentPostProcessing, nullptr);
    w->editExposureLatitudeAct->trigger();
    EXPECT_TRUE(w->IsHDRStep());
    EXPECT_EQ(w->WorkflowStep(), 1);
    EXPECT_EQ(w->m_pCurrentPostProcessing, nullptr);
    EXPECT_EQ(MP_UI_GetDisplayGammaHDRMode(), 1);
}

// Closing the window must leave the merged picture and the crop selection as they were; applying
// must change the first and clear the second.
TEST_F(HDRStepTest, TheRawAdjustWindowsAcceptedBlockIsAppliedAndTheMergeFollows)
{
    auto w = Loaded(0);
    int asked = 0;
    struct {
        bool accept;
        bool applied;
    } const cases[] = {{false, false}, {true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.accept);
        // The dialog itself: a changed temperature applied, or closed; the
        // question to save the profile is answered "Nein".
        GUI::SetModalAnswer([&asked, &c](QDialog* d) {
            auto* raw = qobject_cast<CRawModule*>(d);
            // Other dialogs, such as the question about the profile, are rejected here and not
            // counted, so asked is the number of RAW windows opened.
            if (!raw) {
                d->reject();
                return;
            }
            ++asked;
            // ASSERT_TRUE returns from the lambda only, not from the test, and compiles here
            // because the lambda returns nothing.
            ASSERT_TRUE(rawmoduletest::WaitForPreviews(raw));
            raw->Controls()->SliderOf(SRawModuleData::EValueFloat::eWHITEBALANCE_TEMPERATURE)->Slider()->setValue(12000);
            // The slider starts new previews, so the dialog is clicked only after these have
            // finished too.
            ASSERT_TRUE(rawmoduletest::WaitForPreviews(raw));
            (c.accept ? raw->ApplyButton() : raw->CloseButton())->click();
        });
        ASSERT_TRUE(w->CropWindowES()->SetSelectionRel(0.2f, 0.8f, 0.2f, 0.8f));
        const auto before = Merged(w.get());
        w->rawModuleAct->setEnabled(true);
        w->rawModuleAct->trigger();
        EXPECT_EQ(Merged(w.get()) != before, c.applied);
        // The geometry recomputation resets the crop windows.
        EXPECT_EQ(!w->CropWindowES()->HasSelection(), c.applied);
    }
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(w->Statistic()->Value("m_iRawWindowOpened"), 2);
    // With its automatic undo option an undo point comes first.
    GUI::SetModalAnswer([](QDialog* d) {
        if (auto* raw = qobject_cast<CRawModule*>(d)) ASSERT_TRUE(rawmoduletest::WaitForPreviews(raw));
        d->reject();
    });
    const int level = w->UndoLevel();
    w->m_pOptionsWindow->m_pAutoUndoRAWCheckBox->setChecked(true);
    w->rawModule();
    // The dialog was rejected, yet the level rises by one: the undo point is made when the window
    // is opened, not when its values are applied.
    EXPECT_EQ(w->UndoLevel(), level + 1);
}

// The result is reported twice, as the return value and as a line on standard output, and the two
// have to agree.
TEST_F(HDRStepTest, TheRawDevelopmentDialogReportsItsConfirmation)
{
    auto w = MakeWindow();
    for (bool confirmed : {false, true}) {
        // The window itself: its confirm button, or Escape.
        GUI::SetModalAnswer([confirmed](QDialog* d) {
            auto* raw = qobject_cast<HDRRAWDevelopmentWindow*>(d);
            ASSERT_NE(raw, nullptr);
            if (confirmed)
                raw->m_pConfirmButton->click();
            else
                QTest::keyClick(raw, Qt::Key_Escape);
        });
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(w->rawDevelopment(), confirmed);
        // Fetching the text also ends the capture, which has to happen before the next round
        // starts a new one.
        const QString out = QString::fromStdString(::testing::internal::GetCapturedStdout());
        EXPECT_TRUE(out.contains(QString("rawDevelopment: %1\n").arg(confirmed ? 1 : 0))) << out.toStdString();
    }
}

}  // namespace

namespace {

// The dock's own widgets, clicked as a user clicks them.
TEST_F(HDRStepTest, TheDocksRowControlsReachTheEdits)
{
    auto w = Loaded(0);
    CExposureSeries* s = w->Series();
    HDRExposureDockWidget* dock = w->m_pExposureSeriesDock;
    const int n = int(s->m_vExposures.size());
    // The row numbers below depend on this: rows 0 to 2 belong to the exposures and row 3 is the
    // one that adds.
    ASSERT_EQ(n, 3);
    // The row after the last exposure adds a synthetic one.
    dock->m_pGroupBoxes[n]->m_pSyntheticCheckBox->click();
    ASSERT_EQ(int(s->m_vExposures.size()), n + 1);
    // A picture click shows that exposure, a second one the merged image.
    HDRExposureGroupBox* row = dock->m_pGroupBoxes[0];
    QTest::mouseClick(row->m_pImageLabel, Qt::LeftButton);
    EXPECT_EQ(w->DisplayedExposure(), s->m_vExposures[0]);
    EXPECT_TRUE(w->DisplayedExposureColour());
    // The exposure on display stays the same; only the view of it changes from colour to weight
    // map.
    QTest::mouseClick(row->m_pWeightmapLabel, Qt::LeftButton);
    EXPECT_EQ(w->DisplayedExposure(), s->m_vExposures[0]);
    EXPECT_FALSE(w->DisplayedExposureColour());
    // The delete button removes its exposure.
    int last = -1;
    // Looks for the last exposure that is not the master, because a delete request for the master
    // is ignored.
    for (int i = 0; i < int(s->m_vExposures.size()); ++i)
        if (!s->m_vExposures[i]->m_bMaster) last = i;
    ASSERT_GE(last, 0);
    // Kept for its address only. After the click the test asks the series whether it still knows
    // this pointer and does not read through it.
    CExposure* victim = s->m_vExposures[last];
    dock->m_pGroupBoxes[last]->m_pDeleteButton->click();
    EXPECT_EQ(int(s->m_vExposures.size()), n);
    EXPECT_FALSE(s->Exists(victim));
    // The shown exposure is dropped once it is gone.
    w->updateExposureDisplay(true, true, false);
    // Either nothing is shown or something that still belongs to the series; a pointer to the
    // removed exposure would fail.
    EXPECT_TRUE(w->DisplayedExposure() == nullptr || s->Exists(w->DisplayedExposure()));
}

}  // namespace
