// The HDR operator dock's presets, smoothing shortcut, fusion buttons,
// de-ghosting group (with its safety question and the RAW development
// settings), compression curve search and dynamic-range text.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

#include "rawsettings.h"
#include "GUI_ComboBox.h"
#include "OperatorDockTestUtil.h"
#include "QZ_Global.h"
#include "exposureseries.h"
#include "hdrdialogs.h"
#include "hdroperatorpresets.h"
#include "hdrslider.h"
#include "options.h"

namespace {
// Moves a slider by one step the way a key press does (reported).
void UserStep(HDRSlider* s) { s->TriggerAction(QAbstractSlider::SliderSingleStepAdd); }

// Answers the modal question for as long as the object lives: the constructor installs a callback
// that presses Yes or No, and the destructor takes it out again. The counter behind the pointer
// must outlive the object, because the callback writes to it each time a dialog opens.
struct SModalAnswer {
    explicit SModalAnswer(bool yes, int* asked)
    {
        // Both values are captured by copy, so the callback doesn't depend on the constructor's
        // arguments staying alive. Only the int behind the pointer is shared with the test.
        GUI::SetModalAnswer([yes, asked](QDialog* dialog) {
            // Counted before the cast, so a dialog of another type still shows up in the number of
            // questions.
            ++*asked;
            auto* box = qobject_cast<HDRMessageBox*>(dialog);
            // The assertion leaves only the callback, not the test. It is there to keep the click
            // below from going through a null pointer.
            ASSERT_NE(box, nullptr);
            (yes ? box->YesButton() : box->NoButton())->click();
        });
    }
    // An empty answer replaces the callback. If it stayed installed, a later dialog would write
    // through a pointer to a local variable that is gone.
    ~SModalAnswer() { GUI::SetModalAnswer(GUI::ModalAnswer()); }
};
}  // namespace

// ---- presets -------------------------------------------------------------------------------------------

TEST_F(OperatorDockTest, PresetComboHoldsTheRowsOfListedOperators)
{
    HDROperatorDockWidget* d = MakeDock();
    // Entry 0 is the custom entry, so 40 real presets follow at the indices 1 to 40.
    ASSERT_EQ(d->m_pHDRPresetComboBox->count(), 41);
    EXPECT_EQ(d->m_pHDRPresetComboBox->itemText(0), "HDR Preset custom");
    EXPECT_EQ(d->m_pHDRPresetComboBox->itemText(1), "HDR Preset Durchschintt");
    EXPECT_EQ(d->m_pHDRPresetComboBox->itemText(40), "HDR Preset rgbDetail sehr weich");
    // The dock starts on entry 4, the same entry that ResetPreset() goes back to.
    EXPECT_EQ(d->m_pHDRPresetComboBox->currentIndex(), 4);
    EXPECT_TRUE(d->m_pHDRPresetGroupBox->isHidden());
    // Both indices must give null, so a caller has to check the row before reading it.
    EXPECT_EQ(HDRPresets::Row(79), nullptr);
    EXPECT_EQ(HDRPresets::Row(-1), nullptr);
    // Slot 0 must not fall from one row to the next. Equal neighbours are allowed, and the loop
    // starts at 1 because each row is compared with the one before it.
    for (int i = 1; i < HDRPresets::kRows; ++i)
        EXPECT_GE(HDRPresets::kTable[i].values[0], HDRPresets::kTable[i - 1].values[0]) << i;
}

// One preset and the state it must lead to. The case {11, 3, {-1, 0.2, 0, 0.5, 0.5}} says that
// combo entry 11 selects operator row 3, which has no slider in slot 0 and shows 0.2, 0, 0.5 and
// 0.5 in the slots 1 to 4.
struct SPresetCase {
    int preset;
    int row;
    float values[5];  // slot 0..4; -1 where the operator has no slider
};

class OperatorPresets : public OperatorDockTest, public ::testing::WithParamInterface<SPresetCase> {};

TEST_P(OperatorPresets, ApplyingAPresetSelectsOperatorAndValues)
{
    HDROperatorDockWidget* d = MakeDock();
    const SPresetCase& c = GetParam();
    // Created after the dock, so signals from its construction are not counted.
    QSignalSpy updated(d, &HDROperatorDockWidget::operatorUpdated);
    d->m_pHDRPresetComboBox->setCurrentIndex(c.preset);
    EXPECT_EQ(d->m_pOperatorListWidget->currentRow(), c.row);
    for (int k = 0; k < 5; ++k) {
        const HDRSlider* s = d->ParameterSlider(c.row, k);
        // The test is for less than zero, since 0 is a real slider value: preset 11 expects it in
        // slot 2.
        if (c.values[k] < 0) {
            EXPECT_EQ(s, nullptr) << k;
        } else {
            ASSERT_NE(s, nullptr) << k;
            EXPECT_FLOAT_EQ(s->GetValueF(), c.values[k]) << k;
        }
    }
    // A new dock stands on row 1. Preset 5 belongs to that row and reports once, while the presets
    // 11, 34 and 1 move to another row and so report twice.
    EXPECT_EQ(updated.count(), c.row == 1 ? 1 : 2);  // the row change reports too
    EXPECT_FALSE(d->IsChangedToPreset());
    EXPECT_EQ(d->m_pHDRPresetComboBox->currentIndex(), c.preset);

    // A user's slider move leaves the preset.
    UserStep(d->ParameterSlider(c.row, 2));
    // Slot 2 is used for the step because it has a slider in every case of the table. Index 0 is
    // the custom entry.
    EXPECT_EQ(d->m_pHDRPresetComboBox->currentIndex(), 0);
}

// The rows 3, 10 and 0 differ from the start row 1, and preset 5 stays on it, so both signal
// counts are covered.
INSTANTIATE_TEST_SUITE_P(Table, OperatorPresets,
                         ::testing::Values(SPresetCase{11, 3, {-1, 0.2f, 0, 0.5f, 0.5f}},
                                           SPresetCase{5, 1, {-1, -1, 0.1f, 0.5f, 1}},
                                           SPresetCase{34, 10, {-1, -1, 0.1f, 0.5f, 0.75f}},
                                           SPresetCase{1, 0, {-1, -1, 0.2f, -1, -1}}));

TEST_F(OperatorDockTest, FarbmixWeichEmitsOnceWhenItsOperatorIsCurrent)
{
    HDROperatorDockWidget* d = MakeDock();
    // The operator is chosen before the spy exists. The later preset then finds its row already
    // current, and the single signal counted comes from the preset alone.
    d->SetOperatorByIndex(3);
    QSignalSpy updated(d, &HDROperatorDockWidget::operatorUpdated);
    d->m_pHDRPresetComboBox->setCurrentIndex(11);
    EXPECT_EQ(d->m_pOperatorListWidget->currentRow(), 3);
    EXPECT_FLOAT_EQ(d->ParameterSlider(3, 1)->GetValueF(), 0.2f);
    EXPECT_EQ(d->ParameterSlider(3, 2)->GetValueF(), 0.0f);
    EXPECT_EQ(d->ParameterSlider(3, 3)->GetValueF(), 0.5f);
    EXPECT_EQ(d->ParameterSlider(3, 4)->GetValueF(), 0.5f);
    EXPECT_EQ(updated.count(), 1);
}

TEST_F(OperatorDockTest, CustomPresetChangesNothing)
{
    HDROperatorDockWidget* d = MakeDock();
    // The value is set apart from the preset's own, so that a custom entry that wrote sliders
    // would be noticed.
    d->ParameterSlider(1, 3)->SetValueF(0.8f);
    QSignalSpy updated(d, &HDROperatorDockWidget::operatorUpdated);
    QSignalSpy forced(d, &HDROperatorDockWidget::operatorUpdatedForced);
    d->m_pHDRPresetComboBox->setCurrentIndex(0);
    EXPECT_EQ(updated.count(), 0);
    EXPECT_EQ(forced.count(), 0);
    EXPECT_EQ(d->m_pOperatorListWidget->currentRow(), 1);
    EXPECT_FLOAT_EQ(d->ParameterSlider(1, 3)->GetValueF(), 0.8f);
}

TEST_F(OperatorDockTest, ResetPresetSelectsEntropieWeichWithBanner)
{
    HDROperatorDockWidget* d = MakeDock();
    // Preset 11 moves the dock to row 3 first, so the reset has to change both the preset entry
    // and the operator row.
    d->m_pHDRPresetComboBox->setCurrentIndex(11);
    // Capturing starts right before the call and ends right after it, because the comparison below
    // is for the exact text.
    testing::internal::CaptureStdout();
    d->ResetPreset();
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string line(36, '-');
    EXPECT_EQ(out, line + "\nHDROperatorDockWidget::ResetPreset()\n" + line + "\n");
    EXPECT_EQ(d->m_pHDRPresetComboBox->currentIndex(), 4);
    EXPECT_EQ(d->m_pOperatorListWidget->currentRow(), 1);
}

// ---- smoothing -----------------------------------------------------------------------------------------

struct SSmoothingCase {
    // Expected state of the smoothing list for one operator row. With entries at 1 the list holds
    // just "individuell", and the first and last values are not looked at.
    int row;
    int entries;
    bool enabled;
    float first, last;  // values of "scharf" and "sehr weich"
};

class OperatorSmoothing : public OperatorDockTest, public ::testing::WithParamInterface<SSmoothingCase> {};

TEST_P(OperatorSmoothing, EntriesFollowTheOperator)
{
    HDROperatorDockWidget* d = MakeDock();
    const SSmoothingCase& c = GetParam();
    d->SetOperatorByIndex(c.row);
    GUI::CComboBox* combo = d->m_pSmoothingComboBox;
    ASSERT_EQ(combo->count(), c.entries);
    EXPECT_EQ(combo->isEnabled(), c.enabled);
    EXPECT_EQ(combo->itemText(0), "individuell");
    // The data value -1 marks the entry that stands for no fixed smoothing. It lies below the
    // values tested for the other entries, which run from 0 to 1.
    EXPECT_EQ(combo->itemData(0).toFloat(), -1.0f);
    // Reading the entries 1 to 4 makes sense only for the full list; row 0 has a single entry.
    if (c.entries == 5) {
        EXPECT_EQ(combo->itemText(1), "scharf");
        EXPECT_EQ(combo->itemText(4), "sehr weich");
        EXPECT_FLOAT_EQ(combo->itemData(1).toFloat(), c.first);
        EXPECT_FLOAT_EQ(combo->itemData(4).toFloat(), c.last);
    }
}

// The value range depends on the operator: the rows 1 and 10 go from 0 to 0.75, row 3 from 0.1 to
// 1. Row 0 has no slider in slot 4, so its list is disabled.
INSTANTIATE_TEST_SUITE_P(Rows, OperatorSmoothing,
                         ::testing::Values(SSmoothingCase{0, 1, false, 0, 0}, SSmoothingCase{1, 5, true, 0, 0.75f},
                                           SSmoothingCase{3, 5, true, 0.1f, 1},
                                           SSmoothingCase{10, 5, true, 0, 0.75f}));

TEST_F(OperatorDockTest, SmoothingEntryFollowsTheGlaettungValue)
{
    HDROperatorDockWidget* d = MakeDock();
    // 0.3 matches no entry, so the list falls back to "individuell". The value 0.25 below is
    // exactly that of "normal". The list is updated by an explicit call after each change of the
    // slider.
    d->ParameterSlider(1, 4)->SetValueF(0.3f);
    d->updateSmoothingComboBox();
    EXPECT_EQ(d->m_pSmoothingComboBox->currentIndex(), 0);
    d->ParameterSlider(1, 4)->SetValueF(0.25f);
    d->updateSmoothingComboBox();
    EXPECT_EQ(d->m_pSmoothingComboBox->currentText(), "normal");

    QSignalSpy updated(d, &HDROperatorDockWidget::operatorUpdated);
    // Works in the other direction: entry 4 writes its 0.75 into the slider of slot 4, drops the
    // preset to custom and reports once.
    d->m_pSmoothingComboBox->setCurrentIndex(4);
    EXPECT_FLOAT_EQ(d->ParameterSlider(1, 4)->GetValueF(), 0.75f);
    EXPECT_EQ(d->m_pHDRPresetComboBox->currentIndex(), 0);
    EXPECT_EQ(updated.count(), 1);
    // "individuell" carries -1 and not a smoothing value, so choosing it reports nothing and the
    // count stays at 1.
    d->m_pSmoothingComboBox->setCurrentIndex(0);
    EXPECT_EQ(updated.count(), 1);
}

// ---- fusion --------------------------------------------------------------------------------------------

TEST_F(OperatorDockTest, ModeOneWhileIntegralSwitchesToDiscrete)
{
    HDROperatorDockWidget* d = MakeDock();
    d->show();
    // The buttons mirror the hidden fusion list: mode 2 is index 1 (integral), mode 1 is index 0
    // (discrete). The metric list is shown only with mode 2.
    EXPECT_TRUE(d->m_pHDRMode2Button->isChecked());
    EXPECT_FALSE(d->m_pHDRMode1Button->isChecked());
    EXPECT_FALSE(d->m_pFusionMetricComboBox->isHidden());
    EXPECT_TRUE(d->m_pFusionComboBox->isHidden());
    QSignalSpy updated(d, &HDROperatorDockWidget::operatorUpdated);
    QSignalSpy forced(d, &HDROperatorDockWidget::operatorUpdatedForced);
    testing::internal::CaptureStdout();
    d->m_pHDRMode1Button->click();
    // Exactly one line is expected, which shows that the index handler ran once for the click.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "fusionComboBoxIndexChanged: 0\n");
    EXPECT_EQ(d->m_pFusionComboBox->currentIndex(), 0);
    EXPECT_EQ(forced.count(), 1);
    EXPECT_EQ(counts.forced, 1);
    EXPECT_TRUE(d->m_pHDRMode1Button->isChecked());
    EXPECT_FALSE(d->m_pHDRMode2Button->isChecked());
    EXPECT_TRUE(d->m_pFusionMetricComboBox->isHidden());
    EXPECT_TRUE(d->m_pFusionMetricLabel->isHidden());

    // The checked button again: no change, no signal, still checked.
    testing::internal::CaptureStdout();
    // The list already stands on index 0, so no index change follows and nothing is printed. The
    // button must not pop out, or neither mode would be checked.
    d->m_pHDRMode1Button->click();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(d->m_pHDRMode1Button->isChecked());
    EXPECT_EQ(forced.count(), 1);
    // Fusion changes go out only through the forced signal; the plain one stays at zero.
    EXPECT_EQ(updated.count(), 0);

    d->m_pHDRMode2Button->click();
    EXPECT_EQ(d->m_pFusionComboBox->currentIndex(), 1);
    EXPECT_FALSE(d->m_pFusionMetricComboBox->isHidden());
    EXPECT_EQ(forced.count(), 2);
}

TEST_F(OperatorDockTest, ScenarioAndBlackWhitePointForceAMerge)
{
    HDROperatorDockWidget* d = MakeDock();
    ASSERT_EQ(d->m_pFusionMetricComboBox->count(), 7);
    EXPECT_EQ(d->m_pFusionMetricComboBox->itemText(6), "Metrik: Innen & Außen");
    QSignalSpy forced(d, &HDROperatorDockWidget::operatorUpdatedForced);
    testing::internal::CaptureStdout();
    // The forced count is cumulative from here: the metric, the black and white point and the
    // depth map inversion each add one. Saving the depth map goes to the environment instead.
    d->m_pFusionMetricComboBox->setCurrentIndex(5);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "fusionMetricComboBoxIndexChanged: 5\n");
    EXPECT_EQ(forced.count(), 1);
    d->m_pBWCheckBox->click();
    EXPECT_FALSE(d->m_pBWCheckBox->isChecked());
    EXPECT_EQ(forced.count(), 2);
    d->m_pDepthmapInvertButton->click();
    EXPECT_EQ(forced.count(), 3);
    d->m_pDepthmapSaveButton->click();
    EXPECT_EQ(env.saveDepth, 1);
    d->SetDepthmapGroupboxVisible(true);
    EXPECT_TRUE(d->m_pDepthmapGroupBox->isHidden());
}

// ---- de-ghosting ---------------------------------------------------------------------------------------

TEST_F(OperatorDockTest, DeGhostStartsCheckedWithMethodTwoDisabled)
{
    HDROperatorDockWidget* d = MakeDock();
    EXPECT_TRUE(d->m_pDeGhostGroupBox->isChecked());
    EXPECT_FALSE(d->m_pDeGhostLocalCheckBox->isChecked());
    EXPECT_EQ(d->m_pDeGhostLocalComboBox->currentIndex(), 2);
    // The method list follows the local check box: it is disabled while the box is unchecked and
    // becomes usable when the box is clicked.
    EXPECT_FALSE(d->m_pDeGhostLocalComboBox->isEnabled());
    EXPECT_FALSE(d->m_pDeGhostPanoramaCheckBox->isChecked());
}

// One click on the group box: its state before, whether the environment wants a question, the
// answer, the state afterwards, and the expected counts. In {false, true, false, false, 0, 0, 1}
// the user switches the group on, is asked once and says No, so the box goes back to unchecked and
// nothing is recomputed.
struct SDeGhostQuestionCase {
    bool startChecked;
    bool ask;
    bool yes;
    bool endChecked;
    int full, erase, asked;
};

class OperatorDeGhostQuestion : public OperatorDockTest,
                                public ::testing::WithParamInterface<SDeGhostQuestionCase> {};

TEST_P(OperatorDeGhostQuestion, GroupToggleAsksAndRecomputes)
{
    const SDeGhostQuestionCase& c = GetParam();
    HDROperatorDockWidget* d = MakeDock();
    // A child widget counts as visible only when its parent is shown too. Visibility matters here,
    // because a toggle of a hidden group neither asks nor recomputes.
    parent->show();
    d->show();
    ASSERT_TRUE(d->m_pDeGhostGroupBox->isVisible());
    d->m_pDeGhostGroupBox->setChecked(c.startChecked);
    // Brings the RAW development settings to the same start state as the box, so that a refused
    // toggle can be checked in both places.
    OperatorDockEnvironment::Get().SetRawDevelopmentDeGhost(*d);
    env.ask = c.ask;
    int asked = 0;
    SModalAnswer answer(c.yes, &asked);
    QSignalSpy updated(d, &HDROperatorDockWidget::operatorUpdated);
    QSignalSpy forced(d, &HDROperatorDockWidget::operatorUpdatedForced);
    // QGroupBox::setChecked() doesn't emit clicked(), so the test does both in the order of a real
    // click: first the new state, then the signal that carries it.
    d->m_pDeGhostGroupBox->setChecked(!c.startChecked);  // the user's click
    emit d->m_pDeGhostGroupBox->clicked(!c.startChecked);
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(d->m_pDeGhostGroupBox->isChecked(), c.endChecked);
    EXPECT_EQ(RawDevelopmentSettings().m_bDeGhostGroup, c.endChecked);
    EXPECT_EQ(env.full, c.full);
    // Switching the group on costs a full recomputation, switching it off only the erase step.
    // With No, neither runs.
    EXPECT_EQ(env.erase, c.erase);
    EXPECT_EQ(env.hdrOnly, 0);
    // Counts can't be negative, so a sum of zero means that neither signal was sent. The work is
    // started through the environment.
    EXPECT_EQ(updated.count() + forced.count(), 0);
}

// In the last two cases no question is asked, so their answer value has no effect and the toggle
// goes through.
INSTANTIATE_TEST_SUITE_P(Answers, OperatorDeGhostQuestion,
                         ::testing::Values(SDeGhostQuestionCase{false, true, false, false, 0, 0, 1},
                                           SDeGhostQuestionCase{true, true, false, true, 0, 0, 1},
                                           SDeGhostQuestionCase{false, true, true, true, 1, 0, 1},
                                           SDeGhostQuestionCase{true, false, false, false, 0, 1, 0},
                                           SDeGhostQuestionCase{false, false, false, true, 1, 0, 0}));

TEST_F(OperatorDockTest, HiddenGroupToggleOnlyCopies)
{
    HDROperatorDockWidget* d = MakeDock();
    // The question is wanted, yet the dock was never shown. The new state must still reach the
    // settings, without a recomputation.
    env.ask = true;
    d->m_pDeGhostGroupBox->setChecked(false);
    emit d->m_pDeGhostGroupBox->clicked(false);
    EXPECT_FALSE(RawDevelopmentSettings().m_bDeGhostGroup);
    EXPECT_EQ(env.recomputations(), 0);
}

TEST_F(OperatorDockTest, DeGhostControlsCopyAndStartTheirRecomputation)
{
    HDROperatorDockWidget* d = MakeDock();
    // Both sliders are set to the middle so that a single step up has room to change the value.
    // Setting them this way starts no recomputation, as the counts after the first step show.
    d->m_pDeGhostBlendSlider->SetValueF(0.5f);
    d->m_pDeGhostSlider->SetValueF(0.5f);
    UserStep(d->m_pDeGhostBlendSlider);  // "Intensität"
    // The blend slider needs only the HDR step. The other controls below each add one full
    // recomputation, so that count climbs from 1 to 4.
    EXPECT_EQ(env.hdrOnly, 1);
    EXPECT_EQ(env.full, 0);
    EXPECT_FLOAT_EQ(RawDevelopmentSettings().m_fDeGhostBlendSlider, d->m_pDeGhostBlendSlider->GetValueF());
    UserStep(d->m_pDeGhostSlider);  // "Schärfe"
    EXPECT_EQ(env.full, 1);
    EXPECT_FLOAT_EQ(RawDevelopmentSettings().m_fDeGhostSlider, d->m_pDeGhostSlider->GetValueF());
    d->m_pDeGhostLocalCheckBox->click();
    EXPECT_TRUE(d->m_pDeGhostLocalComboBox->isEnabled());
    EXPECT_TRUE(RawDevelopmentSettings().m_bDeGhostLocal);
    EXPECT_EQ(env.full, 2);
    // The list starts at 2, so index 0 is a real change. The result is read twice, from the
    // settings and through the series services, which must agree.
    d->m_pDeGhostLocalComboBox->setCurrentIndex(0);
    EXPECT_EQ(RawDevelopmentSettings().m_iDeGhostLocalMethod, 0);
    EXPECT_EQ(SeriesServices::RawDevelopment().DeGhostLocalMethod(), 0);
    EXPECT_EQ(env.full, 3);
    d->m_pDeGhostPanoramaCheckBox->click();
    EXPECT_TRUE(RawDevelopmentSettings().m_bDeGhostPanorama);
    // Stops the test if nothing was recorded, because back() on an empty container is undefined.
    ASSERT_FALSE(env.panorama.empty());
    EXPECT_TRUE(env.panorama.back());
    EXPECT_EQ(env.full, 4);
}

TEST_F(OperatorDockTest, RawDevelopmentValuesArriveQuietly)
{
    HDROperatorDockWidget* d = MakeDock();
    SRawDevelopmentSettings& raw = RawDevelopmentSettings();
    // The method, the local flag and the panorama flag differ from the dock's start state, so
    // these controls must really be written.
    raw.m_bDeGhostGroup = true;
    raw.m_bDeGhostLocal = true;
    raw.m_iDeGhostLocalMethod = 1;
    raw.m_fDeGhostBlendSlider = 0.25f;
    raw.m_fDeGhostSlider = 1.0f;
    raw.m_bDeGhostPanorama = true;
    QSignalSpy updated(d, &HDROperatorDockWidget::operatorUpdated);
    QSignalSpy forced(d, &HDROperatorDockWidget::operatorUpdatedForced);
    d->SetDeGhostValuesFromRAWDevelopment();
    EXPECT_TRUE(d->m_pDeGhostGroupBox->isChecked());
    EXPECT_TRUE(d->m_pDeGhostLocalCheckBox->isChecked());
    EXPECT_EQ(d->m_pDeGhostLocalComboBox->currentIndex(), 1);
    // The list must become enabled through the loaded local flag too, not just through a user's
    // click.
    EXPECT_TRUE(d->m_pDeGhostLocalComboBox->isEnabled());
    EXPECT_FLOAT_EQ(d->m_pDeGhostBlendSlider->GetValueF(), 0.25f);
    EXPECT_EQ(d->m_pDeGhostSlider->GetValueF(), 1.0f);
    EXPECT_TRUE(d->m_pDeGhostPanoramaCheckBox->isChecked());
    EXPECT_EQ(updated.count() + forced.count(), 0);
    EXPECT_EQ(env.recomputations(), 0);

    d->SetDeGhostPanoramaByState(false);
    EXPECT_FALSE(d->m_pDeGhostPanoramaCheckBox->isChecked());
    EXPECT_EQ(env.recomputations(), 0);
}

// ---- compression curve and dynamic range ----------------------------------------------------------------

struct SContrastCase {
    // The shown EV value is the base 2 logarithm of the ratio plus one: 255 gives log2(256) = 8.00
    // and 3 gives log2(4) = 2.00.
    float ratio;
    bool previewMode;
    bool toggleVisible;
    const char* text;
};

class OperatorContrast : public OperatorDockTest, public ::testing::WithParamInterface<SContrastCase> {};

TEST_P(OperatorContrast, DynamicRangeText)
{
    const SContrastCase& c = GetParam();
    HDROperatorDockWidget* d = MakeDock();
    d->m_pHDRContrastLabel->setText("vorher");
    // The options are one shared object, so the preview flag is saved here and put back at the end
    // for later tests. The checks in between don't leave the function when they fail.
    const bool savedPreview = COptions::getInstance()->m_bPreviewMode;
    COptions::getInstance()->m_bPreviewMode = c.previewMode;
    env.previewButtonVisible = c.toggleVisible;
    {
        // The label call takes no series, so the dock finds this one by itself. The inner braces
        // end its life before the second half of the test.
        CExposureSeries series;
        series.m_fDynamicRange = c.ratio;
        d->UpdateHDRContrastLabel();
        EXPECT_EQ(d->m_pHDRContrastLabel->text(), c.text);
    }
    // Without a series the text stays.
    d->m_pHDRContrastLabel->setText("vorher");
    d->UpdateHDRContrastLabel();
    EXPECT_EQ(d->m_pHDRContrastLabel->text(), "vorher");
    COptions::getInstance()->m_bPreviewMode = savedPreview;
}

// The hint replaces the numbers only when the preview mode is on and the toggle is visible. With
// the toggle hidden, the second case still shows the ratio.
INSTANTIATE_TEST_SUITE_P(Ratios, OperatorContrast,
                         ::testing::Values(SContrastCase{255, false, true, "Dynamik: 255:1 ( 8.00 EV)"},
                                           SContrastCase{3, true, false, "Dynamik: 3:1 ( 2.00 EV)"},
                                           SContrastCase{255, true, true, "Dynamik: nur im Vollbild-Modus"}));

TEST_F(OperatorDockTest, CurveIsDrawnAndFollowsTheSlider)
{
    HDROperatorDockWidget* d = MakeDock();
    ASSERT_FALSE(d->m_pSigmoidLabel->pixmap().isNull());
    EXPECT_EQ(d->m_pSigmoidLabel->pixmap().size(), QSize(255, 150));
    // Kept as an image so that the redrawn curve can be compared with it by content.
    const QImage before = d->m_pSigmoidLabel->pixmap().toImage();
    EXPECT_EQ(d->m_pSigmoidSlider->GetValueF(), 0.5f);
    EXPECT_TRUE(d->m_pSigmoidGroupBox->isHidden());
    QSignalSpy forced(d, &HDROperatorDockWidget::operatorUpdatedForced);
    d->m_pSigmoidSlider->SetValueF(1.0f);
    // The handler is called by hand after the slider is set, and the count of 1 shows that setting
    // the value alone forces no merge.
    d->sigmoidSliderValueChanged();
    EXPECT_EQ(forced.count(), 1);
    EXPECT_NE(d->m_pSigmoidLabel->pixmap().toImage(), before);
}

// One search button: its handler as a member pointer, the statistics key it counts under, the
// exponent of its target curve, and whether the environment holds a picture.
struct SSearchCase {
    const char* name;
    void (HDROperatorDockWidget::*button)();
    const char* counter;
    float exponent;
    bool picture;
};

class OperatorSigmoidSearch : public OperatorDockTest, public ::testing::WithParamInterface<SSearchCase> {};

TEST_P(OperatorSigmoidSearch, StableLuminanceStopsAfterTwoPasses)
{
    const SSearchCase& c = GetParam();
    HDROperatorDockWidget* d = MakeDock();
    if (c.picture) {
        env.width = 8;
        env.height = 4;
        // 8 by 4 pixels with three channels, all of the same value, so the mean luminance is
        // simply that value.
        env.picture.assign(8 * 4 * 3, 16384);  // a quarter of full scale
    }
    QSignalSpy forced(d, &HDROperatorDockWidget::operatorUpdatedForced);
    (d->*c.button)();
    EXPECT_EQ(env.statistics.value(c.counter), 1);
    // A single key means that no other button's counter was touched.
    EXPECT_EQ(env.statistics.size(), 1);
    // The picture stays the same whatever the slider does, so the second pass finds the luminance
    // of the first and the search ends. Each pass requests the buffer once and forces one merge.
    EXPECT_EQ(env.bufferRequests, 2);
    EXPECT_EQ(forced.count(), 2);
    const float lum = c.picture ? 16384.0f / 65535.0f : 0.0f;
    // The slider holds the fraction (1 - c)^p at its whole-number step.
    HDRSlider probe(nullptr, "p", "-", "+", "%", -100, 100, 10, 1, false, " ", false);
    // A probe slider rounds the expected fraction to a whole step before the comparison. With c
    // near 0.25, the exponent 2.2 gives about 0.53 and 6 gives about 0.18; without a picture c is
    // 0 and the fraction is 1.
    probe.SetValueF(std::pow(1.0f - lum, c.exponent));
    EXPECT_EQ(d->m_pSigmoidSlider->GetValueInt(), probe.GetValueInt());
}

// A larger exponent gives a smaller fraction for the same picture. The name of each case becomes
// part of the test name, where GoogleTest expects letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Buttons, OperatorSigmoidSearch,
    ::testing::Values(SSearchCase{"Optimal", &HDROperatorDockWidget::sigmoidOptimalButtonClicked,
                                  "m_iHDRDynamicOptimalUsed", 2.2f, true},
                      SSearchCase{"Hochkontrast", &HDROperatorDockWidget::sigmoidDarkButtonClicked,
                                  "m_iHDRDynamicHighUsed", 6.0f, true},
                      SSearchCase{"Komprimiert", &HDROperatorDockWidget::sigmoidBrightButtonClicked,
                                  "m_iHDRDynamicCompressedUsed", 0.5f, false}),
    [](const ::testing::TestParamInfo<SSearchCase>& i) { return std::string(i.param.name); });

TEST_F(OperatorDockTest, ChangingLuminanceSearchesAtMostTenPasses)
{
    // Every request hands out a brighter picture: the search never settles.
    struct CBrightening : CountingEnvironment {
        std::vector<unsigned short> pic = std::vector<unsigned short>(4 * 4 * 3, 0);
        unsigned short* GetActualHDRBuffer(int* w, int* h) override
        {
            ++bufferRequests;
            // The first request gives 6000 and the tenth 60000, so the ten pictures all differ.
            // The limit of 65535 would be reached only with the eleventh.
            for (auto& v : pic) v = static_cast<unsigned short>(std::min(65535, bufferRequests * 6000));
            *w = 4;
            *h = 4;
            // The vector keeps its size, so the pointer stays valid for as long as this
            // environment lives.
            return pic.data();
        }
    } brightening;
    // Set before the dock is made, so that the dock works with this environment from the start.
    OperatorDockEnvironment::Set(&brightening);
    HDROperatorDockWidget* d = MakeDock();
    d->sigmoidOptimalButtonClicked();
    EXPECT_EQ(brightening.bufferRequests, 10);
    // The dock goes first, while its environment still exists. Then the fixture's own environment
    // is put back, because the local one ends with this function.
    dock.reset();
    OperatorDockEnvironment::Set(&env);
}
