// The HDR operator dock's project keys: what saving writes, what loading
// restores (with defaults for missing keys, out-of-range selections and
// non-finite numbers), and that loading reports nothing.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>

#include "rawsettings.h"
#include "GUI_ComboBox.h"
#include "OperatorDockTestUtil.h"
#include "hdrslider.h"

namespace {
// Counts the keys of the form OperatorDock/OperatorNNNN/ParameterNNNN. allKeys() returns full
// paths including groups, so one anchored pattern separates the slider values from other dock keys
// such as OperatorDock/Operator.
int ParameterKeyCount(const QSettings& s)
{
    // Static, so the pattern is compiled once and not on each call. The ^ and $ keep longer or
    // shorter keys from matching by a part of their text.
    static const QRegularExpression re("^OperatorDock/Operator\\d{4}/Parameter\\d{4}$");
    int n = 0;
    for (const QString& key : s.allKeys())
        if (re.match(key).hasMatch()) ++n;
    return n;
}
}  // namespace

// Pins the stored form of an untouched dock: preset 4, operator row 1, fusion 1. These differ from
// what loading assumes for missing keys (preset 0, row 0, fusion 0), so the two sets of values
// must not be merged into one.
TEST_F(OperatorDockTest, SavingAfterConstructionWritesTheDefaults)
{
    HDROperatorDockWidget* d = MakeDock();
    QSettings s(Path("p.ini"), QSettings::IniFormat);
    d->SaveProject(s, Path("data"));
    // s is still alive while r reads the file, so the pending keys are written now instead of in
    // its destructor.
    s.sync();
    QSettings r(Path("p.ini"), QSettings::IniFormat);
    EXPECT_EQ(r.value("OperatorDock/Preset").toInt(), 4);
    EXPECT_EQ(r.value("OperatorDock/Operator").toInt(), 1);
    EXPECT_EQ(r.value("OperatorDock/IntegralFusion").toInt(), 1);
    EXPECT_EQ(r.value("OperatorDock/IntegralMetricIndex").toInt(), 0);
    EXPECT_TRUE(r.value("OperatorDock/BWMode").toBool());
    // One key per existing slider, summed over the listed operators. Adding or hiding a parameter
    // in the compiled-in catalogue changes this number.
    EXPECT_EQ(ParameterKeyCount(r), 45);
    // The first number in the key is the operator's row and the second the slider's slot, the same
    // pair ParameterSlider(row, slot) takes.
    EXPECT_EQ(r.value("OperatorDock/Operator0001/Parameter0002").toFloat(), 0.0f);
    EXPECT_EQ(r.value("OperatorDock/Operator0001/Parameter0003").toFloat(), 0.5f);
    // Row 1 has no slider in slot 1, and a slot without a slider writes no key. A reader therefore
    // can't expect the parameter numbers to be consecutive.
    EXPECT_FALSE(r.contains("OperatorDock/Operator0001/Parameter0001"));
    EXPECT_EQ(r.value("OperatorDock/Sigmoid").toFloat(), 0.5f);
    EXPECT_EQ(r.value("OperatorDock/DepthSmooth").toFloat(), 0.5f);
    EXPECT_FALSE(r.value("OperatorDock/DepthInverted").toBool());
    EXPECT_TRUE(r.value("OperatorDock/m_pDeGhostGroupBox").toBool());
    EXPECT_FALSE(r.value("OperatorDock/m_pDeGhostLocalCheckBox").toBool());
    EXPECT_EQ(r.value("OperatorDock/m_pDeGhostLocalComboBox").toInt(), 2);
    EXPECT_FALSE(r.value("OperatorDock/m_pDeGhostPanoramaCheckBox").toBool());
    EXPECT_TRUE(r.contains("OperatorDock/m_pDeGhostBlendSlider"));
    EXPECT_TRUE(r.contains("OperatorDock/m_pDeGhostSlider"));
}

// Changes the controls of one dock, saves, destroys it and loads the file into a second one. The
// spies and the fixture's counters check that the load reports nothing although many controls
// move.
TEST_F(OperatorDockTest, ProjectRoundTripRestoresEveryControlQuietly)
{
    HDROperatorDockWidget* d = MakeDock();
    d->m_pHDRPresetComboBox->setCurrentIndex(0);
    d->m_pOperatorListWidget->setCurrentRow(6);
    d->ParameterSlider(6, 3)->SetValueF(0.75f);
    // Row 2 is not the current operator here. Its slider has to be saved as well, because the file
    // holds the values of the listed operators and not just those of the selected one.
    d->ParameterSlider(2, 1)->SetValueF(0.3f);
    d->m_pSigmoidSlider->SetValueF(0.25f);
    d->m_pDepthmapSmoothSlider->SetValueF(0.8f);
    d->m_pDepthmapInvertButton->setChecked(true);
    d->m_pBWCheckBox->setChecked(false);
    d->m_pFusionMetricComboBox->setCurrentIndex(3);
    d->m_pDeGhostGroupBox->setChecked(false);
    d->m_pDeGhostLocalCheckBox->setChecked(true);
    d->m_pDeGhostLocalComboBox->setCurrentIndex(3);
    d->m_pDeGhostBlendSlider->SetValueF(0.1f);
    d->m_pDeGhostSlider->SetValueF(0.9f);
    d->m_pDeGhostPanoramaCheckBox->setChecked(true);
    {
        // The block ends the life of s, and the QSettings destructor writes outstanding changes to
        // p.ini before the file is opened again.
        QSettings s(Path("p.ini"), QSettings::IniFormat);
        d->SaveProject(s, Path("data"));
    }
    // Read back from the sliders instead of repeating 0.1 and 0.9, so the comparison after loading
    // does not depend on how a slider rounds a fraction. It has to happen before the dock is
    // destroyed.
    const float blend = d->m_pDeGhostBlendSlider->GetValueF();
    const float strength = d->m_pDeGhostSlider->GetValueF();
    // Destroys the first dock, so the values found below can't come from widgets that still hold
    // them.
    dock.reset();

    HDROperatorDockWidget* e = MakeDock();
    // Cleared after MakeDock(), so whatever was counted up to then does not enter the check of the
    // load.
    counts = SSlotCounts();
    QSignalSpy updated(e, &HDROperatorDockWidget::operatorUpdated);
    QSignalSpy forced(e, &HDROperatorDockWidget::operatorUpdatedForced);
    QSettings s(Path("p.ini"), QSettings::IniFormat);
    e->LoadProject(s, Path("data"));
    // Neither count can be negative, so a sum of 0 proves that both signals stayed silent.
    EXPECT_EQ(updated.count() + forced.count(), 0);
    EXPECT_EQ(counts.updated + counts.forced, 0);
    EXPECT_EQ(e->m_pHDRPresetComboBox->currentIndex(), 0);
    EXPECT_EQ(e->m_pOperatorListWidget->currentRow(), 6);
    // The list and the stacked pages are separate widgets. A quiet load has to move both, or the
    // sliders of another operator would be on show.
    EXPECT_EQ(e->m_pOperatorStackedWidget->currentIndex(), 6);
    EXPECT_FLOAT_EQ(e->ParameterSlider(6, 3)->GetValueF(), d ? 0.75f : 0.0f);
    EXPECT_FLOAT_EQ(e->ParameterSlider(2, 1)->GetValueF(), 0.3f);
    EXPECT_FLOAT_EQ(e->m_pSigmoidSlider->GetValueF(), 0.25f);
    EXPECT_FLOAT_EQ(e->m_pDepthmapSmoothSlider->GetValueF(), 0.8f);
    EXPECT_TRUE(e->m_pDepthmapInvertButton->isChecked());
    EXPECT_FALSE(e->m_pBWCheckBox->isChecked());
    // Fusion was not changed above and keeps its start index 1; the metric index 3 is stored under
    // a key of its own.
    EXPECT_EQ(e->m_pFusionComboBox->currentIndex(), 1);
    EXPECT_EQ(e->m_pFusionMetricComboBox->currentIndex(), 3);
    EXPECT_FALSE(e->m_pDeGhostGroupBox->isChecked());
    EXPECT_TRUE(e->m_pDeGhostLocalCheckBox->isChecked());
    EXPECT_EQ(e->m_pDeGhostLocalComboBox->currentIndex(), 3);
    // The method box is disabled in this combination, yet its index 3 has come back. Loading has
    // to set the index whether or not the control is enabled.
    EXPECT_FALSE(e->m_pDeGhostLocalComboBox->isEnabled());
    EXPECT_FLOAT_EQ(e->m_pDeGhostBlendSlider->GetValueF(), blend);
    EXPECT_FLOAT_EQ(e->m_pDeGhostSlider->GetValueF(), strength);
    EXPECT_TRUE(e->m_pDeGhostPanoramaCheckBox->isChecked());
    // The RAW development settings hold the same de-ghosting.
    const SRawDevelopmentSettings& raw = RawDevelopmentSettings();
    EXPECT_FALSE(raw.m_bDeGhostGroup);
    EXPECT_TRUE(raw.m_bDeGhostLocal);
    EXPECT_EQ(raw.m_iDeGhostLocalMethod, 3);
    EXPECT_FLOAT_EQ(raw.m_fDeGhostBlendSlider, blend);
    EXPECT_TRUE(raw.m_bDeGhostPanorama);
    // A load that blocks signals to stay quiet has to release them again; with signals still
    // blocked, later edits would reach no listener.
    EXPECT_FALSE(e->signalsBlocked());
}

// Loading a project without keys does not leave the dock as it was. The operator goes from row 1
// to 0, the preset from 4 to 0 and fusion from 1 to 0, without a signal.
TEST_F(OperatorDockTest, EmptyProjectLoadsTheDefaults)
{
    HDROperatorDockWidget* d = MakeDock();
    // Set before the load because this box is expected to be still checked afterwards, although
    // the file has no key for it.
    d->m_pDeGhostPanoramaCheckBox->setChecked(true);
    QSignalSpy updated(d, &HDROperatorDockWidget::operatorUpdated);
    QSignalSpy forced(d, &HDROperatorDockWidget::operatorUpdatedForced);
    QSettings s(Path("leer.ini"), QSettings::IniFormat);
    d->LoadProject(s, QString());
    EXPECT_EQ(updated.count() + forced.count(), 0);
    EXPECT_EQ(d->m_pOperatorListWidget->currentRow(), 0);
    EXPECT_EQ(d->GetKernelName(), "MP_calcPixelHDRaverage");
    EXPECT_EQ(d->m_pHDRPresetComboBox->currentIndex(), 0);
    EXPECT_EQ(d->ParameterSlider(0, 2)->GetValueF(), 0.0f);
    // This slider starts at 0.5 from the catalogue. A missing parameter key gives 0.0 and not the
    // catalogue default.
    EXPECT_EQ(d->ParameterSlider(1, 3)->GetValueF(), 0.0f);
    EXPECT_EQ(d->m_pSigmoidSlider->GetValueF(), 0.5f);
    EXPECT_EQ(d->m_pDepthmapSmoothSlider->GetValueF(), 0.5f);
    EXPECT_FALSE(d->m_pDepthmapInvertButton->isChecked());
    EXPECT_TRUE(d->m_pBWCheckBox->isChecked());
    EXPECT_EQ(d->m_pFusionComboBox->currentIndex(), 0);
    EXPECT_EQ(d->m_pFusionMetricComboBox->currentIndex(), 0);
    // With fusion index 0 the metric box and its label are hidden. isHidden() asks for the
    // widget's own state, so the check does not depend on the dock being on screen.
    EXPECT_TRUE(d->m_pFusionMetricComboBox->isHidden());
    EXPECT_TRUE(d->m_pFusionMetricLabel->isHidden());
    EXPECT_TRUE(d->m_pHDRMode1Button->isChecked());
    EXPECT_FALSE(d->m_pDeGhostGroupBox->isChecked());
    EXPECT_TRUE(d->m_pDeGhostLocalCheckBox->isChecked());
    EXPECT_EQ(d->m_pDeGhostLocalComboBox->currentIndex(), 2);
    EXPECT_EQ(d->m_pDeGhostBlendSlider->GetValueInt(), 100);
    // The expected value is the slider's own centre, so the test holds for whatever integer range
    // it uses.
    EXPECT_EQ(d->m_pDeGhostSlider->GetValueInt(), d->m_pDeGhostSlider->GetCenterValueInt());
    EXPECT_TRUE(d->m_pDeGhostPanoramaCheckBox->isChecked());
}

// The post-processing dock's algorithm list chooses an operator without
// touching the hidden preset: a project then holds the preset of the start
// ("Entropie weich", index 4) beside another operator. It reopens with the
// chosen operator and its values, not with the preset's.
TEST_F(OperatorDockTest, OperatorChosenBesideAPresetReopensAsSaved)
{
    HDROperatorDockWidget* d = MakeDock();
    ASSERT_EQ(d->m_pHDRPresetComboBox->currentIndex(), 4);
    // Selects quietly: the preset box stays at 4, where a click in the list would move it to 0.
    // That yields the mismatched pair this test needs.
    d->SetOperatorByIndex(6);
    d->ParameterSlider(6, 3)->SetValueF(0.75f);
    ASSERT_EQ(d->m_pHDRPresetComboBox->currentIndex(), 4);
    // Taken while the first dock exists; the copy outlives it and is compared with the second
    // dock's snapshot.
    const auto saved = d->SnapshotOperator();
    {
        QSettings s(Path("p.ini"), QSettings::IniFormat);
        d->SaveProject(s, Path("data"));
    }
    {
        // Checks the file by itself first, so a failure further down can be put down to loading
        // and not to saving.
        QSettings r(Path("p.ini"), QSettings::IniFormat);
        EXPECT_EQ(r.value("OperatorDock/Operator").toInt(), 6);
        EXPECT_EQ(r.value("OperatorDock/Preset").toInt(), 4);
    }
    dock.reset();

    HDROperatorDockWidget* e = MakeDock();
    QSettings s(Path("p.ini"), QSettings::IniFormat);
    e->LoadProject(s, Path("data"));
    EXPECT_EQ(e->m_pOperatorListWidget->currentRow(), 6);
    EXPECT_EQ(e->m_pHDRPresetComboBox->currentIndex(), 4);
    const auto loaded = e->SnapshotOperator();
    EXPECT_EQ(loaded.sKernelName, saved.sKernelName);
    // Compares the float blocks element by element and exactly, so slider values have to survive
    // the text form in the file without drifting.
    EXPECT_EQ(loaded.afBlock, saved.afBlock);
}

// A stored preset is not applied again: the stored operator and values win
// over the preset's.
TEST_F(OperatorDockTest, StoredOperatorAndSlidersWinOverThePreset)
{
    HDROperatorDockWidget* d = MakeDock();
    // Moves the preset away from its start, so index 11 at the end can only come from the file.
    d->m_pHDRPresetComboBox->setCurrentIndex(0);
    QSettings s(Path("p.ini"), QSettings::IniFormat);
    s.setValue("OperatorDock/Operator", 5);
    s.setValue("OperatorDock/Preset", 11);
    // Row 3, slot 4. The file holds no other slider key, so it also shows how loading mixes stored
    // and missing values.
    s.setValue("OperatorDock/Operator0003/Parameter0004", 0.9f);
    d->LoadProject(s, QString());
    EXPECT_EQ(d->m_pOperatorListWidget->currentRow(), 5);
    EXPECT_EQ(d->m_pOperatorStackedWidget->currentIndex(), 5);
    EXPECT_EQ(d->m_pHDRPresetComboBox->currentIndex(), 11);
    // Slot 1 has no key and falls to 0.0, while slot 4 of the same row takes the stored 0.9.
    EXPECT_EQ(d->ParameterSlider(3, 1)->GetValueF(), 0.0f);
    EXPECT_FLOAT_EQ(d->ParameterSlider(3, 4)->GetValueF(), 0.9f);
}

// Every saved control away from its start, saved and opened in a fresh
// dock: the whole state comes back, and so does what a merge is handed.
TEST_F(OperatorDockTest, EveryControlRoundTripsAsTheWholeState)
{
    HDROperatorDockWidget* d = MakeDock();
    const SOperatorDockState start = d->State();
    // The preset comes first and the operator and sliders follow, so the later settings stand.
    // SetOperatorByIndex leaves the preset at 7.
    d->m_pHDRPresetComboBox->setCurrentIndex(7);
    d->SetOperatorByIndex(9);
    // Gives neighbouring slots values 0.05 apart and neighbouring rows values 0.01 apart, so
    // mixing up neighbours shows. Row 9, slot 3 gets 0.05 * 4 + 0.09 = 0.29. Slots without a
    // slider return null and are skipped.
    for (unsigned int i = 0; i < d->OperatorCount(); ++i)
        for (int k = 0; k < HDROperatorDockWidget::kSlots; ++k)
            if (HDRSlider* slider = d->ParameterSlider(int(i), k)) slider->SetValueF(0.05f * float(k + 1) + 0.01f * float(i));
    d->m_pSigmoidSlider->SetValueF(0.2f);
    d->m_pDepthmapSmoothSlider->SetValueF(0.7f);
    d->m_pDepthmapInvertButton->setChecked(true);
    d->m_pBWCheckBox->setChecked(false);
    d->m_pFusionComboBox->setCurrentIndex(0);
    d->m_pFusionMetricComboBox->setCurrentIndex(5);
    d->m_pDeGhostGroupBox->setChecked(false);
    d->m_pDeGhostLocalCheckBox->setChecked(true);
    d->m_pDeGhostLocalComboBox->setCurrentIndex(1);
    d->m_pDeGhostBlendSlider->SetValueF(0.3f);
    d->m_pDeGhostSlider->SetValueF(0.8f);
    d->m_pDeGhostPanoramaCheckBox->setChecked(true);
    const SOperatorDockState saved = d->State();
    // Every field is away from the start.
    EXPECT_NE(saved.iPreset, start.iPreset);
    // A field still at its start value would pass the round trip even if it were never saved. A
    // new field in SOperatorDockState needs a change above and a line here.
    EXPECT_NE(saved.iOperator, start.iOperator);
    EXPECT_NE(saved.aafParameters, start.aafParameters);
    EXPECT_NE(saved.fSigmoid, start.fSigmoid);
    EXPECT_NE(saved.fDepthSmooth, start.fDepthSmooth);
    EXPECT_NE(saved.bDepthInverted, start.bDepthInverted);
    EXPECT_NE(saved.bBWMode, start.bBWMode);
    EXPECT_NE(saved.iIntegralFusion, start.iIntegralFusion);
    EXPECT_NE(saved.iIntegralMetricIndex, start.iIntegralMetricIndex);
    EXPECT_NE(saved.bDeGhostGroup, start.bDeGhostGroup);
    EXPECT_NE(saved.bDeGhostLocal, start.bDeGhostLocal);
    EXPECT_NE(saved.iDeGhostLocalMethod, start.iDeGhostLocalMethod);
    EXPECT_NE(saved.fDeGhostBlend, start.fDeGhostBlend);
    EXPECT_NE(saved.fDeGhostStrength, start.fDeGhostStrength);
    EXPECT_NE(saved.bDeGhostPanorama, start.bDeGhostPanorama);
    // The state covers the controls, the snapshot what a merge receives (kernel name and parameter
    // block). Both are compared after loading.
    const SOperatorSnapshot merged = d->SnapshotOperator();
    {
        QSettings s(Path("p.ini"), QSettings::IniFormat);
        d->SaveProject(s, Path("data"));
    }
    dock.reset();

    HDROperatorDockWidget* e = MakeDock();
    QSettings s(Path("p.ini"), QSettings::IniFormat);
    e->LoadProject(s, Path("data"));
    EXPECT_EQ(e->State(), saved);
    EXPECT_EQ(e->SnapshotOperator().sKernelName, merged.sKernelName);
    EXPECT_EQ(e->SnapshotOperator().afBlock, merged.afBlock);
}

// Out-of-range selections keep the previous operator and preset.
struct SRangeCase {
    // Becomes the suffix of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    QVariant operatorRow;  // invalid: key absent
    // A QVariant, so that a case can store text as well as numbers; invalid again means that the
    // key is absent.
    QVariant preset;
    int expectedRow;
    int expectedPreset;
};

class OperatorProjectRange : public OperatorDockTest, public ::testing::WithParamInterface<SRangeCase> {};

TEST_P(OperatorProjectRange, KeepsThePreviousSelection)
{
    const SRangeCase& c = GetParam();
    HDROperatorDockWidget* d = MakeDock();
    // Moves to row 5, which is neither the start row 1 nor the missing-key row 0, so a kept
    // selection can be told from both. The preset stays at 4.
    d->SetOperatorByIndex(5);
    QSettings s(Path("p.ini"), QSettings::IniFormat);
    if (c.operatorRow.isValid()) s.setValue("OperatorDock/Operator", c.operatorRow);
    if (c.preset.isValid()) s.setValue("OperatorDock/Preset", c.preset);
    d->LoadProject(s, QString());
    EXPECT_EQ(d->m_pOperatorListWidget->currentRow(), c.expectedRow);
    EXPECT_EQ(d->m_pHDRPresetComboBox->currentIndex(), c.expectedPreset);
    // An out-of-range row must not leave the list without a current item, which the calls below
    // work with.
    ASSERT_NE(d->m_pOperatorListWidget->currentItem(), nullptr);
    EXPECT_FALSE(d->GetKernelName().isEmpty());
    // The selection stays usable.
    (void)d->IsChangedToPreset();
    d->updateSmoothingComboBox();
    EXPECT_GE(d->m_pSmoothingComboBox->count(), 1);
}

// A number outside the list keeps the preset at 4, as with 500 and -3. An absent key or the text
// "viele" gives 0 instead. Operator 99 and -1 both leave row 5 selected.
INSTANTIATE_TEST_SUITE_P(
    Values, OperatorProjectRange,
    ::testing::Values(SRangeCase{"Operator99", 99, QVariant(), 5, 0}, SRangeCase{"OperatorMinus", -1, 0, 5, 0},
                      SRangeCase{"Preset500", 5, 500, 5, 4}, SRangeCase{"PresetMinus3", 5, -3, 5, 4},
                      SRangeCase{"PresetText", 5, "viele", 5, 0}),
    [](const ::testing::TestParamInfo<SRangeCase>& i) { return std::string(i.param.name); });

TEST_F(OperatorDockTest, NonFiniteNumbersReadAsMissing)
{
    HDROperatorDockWidget* d = MakeDock();
    // Moved off the expected results, so 0.5 and 100 below have to come from the load.
    d->m_pSigmoidSlider->SetValueF(0.9f);
    d->m_pDeGhostBlendSlider->SetValueF(0.9f);
    // Written as raw text because the test needs the words nan and inf in the file. In an INI file
    // QSettings reads the backslash as a group separator, so the key is
    // OperatorDock/Operator0001/Parameter0003.
    const QString path = WriteFile("nan.ini",
                                   "[OperatorDock]\nOperator=1\nPreset=4\nSigmoid=nan\nDepthSmooth=inf\n"
                                   "Operator0001\\Parameter0003=nan\nm_pDeGhostBlendSlider=nan\n");
    QSettings s(path, QSettings::IniFormat);
    d->LoadProject(s, QString());
    EXPECT_EQ(d->m_pSigmoidSlider->GetValueF(), 0.5f);
    EXPECT_EQ(d->m_pDepthmapSmoothSlider->GetValueF(), 0.5f);
    // Falls from 0.5 to 0.0, the same result as for a missing parameter key.
    EXPECT_EQ(d->ParameterSlider(1, 3)->GetValueF(), 0.0f);
    EXPECT_EQ(d->m_pDeGhostBlendSlider->GetValueInt(), 100);
}

TEST_F(OperatorDockTest, NaNFractionSetsTheSliderMinimum)
{
    HDROperatorDockWidget* d = MakeDock();
    HDRSlider* s = d->ParameterSlider(1, 3);
    // Moves the slider off its minimum first, so that the check below shows an effect of the NaN.
    s->SetValueF(0.7f);
    // Comparisons with NaN are false, so a plain clamp lets it through, and converting it to an
    // integer is undefined in C++. The slider has to catch it before that.
    s->SetValueF(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(s->GetValueInt(), s->minimum());
}

TEST_F(OperatorDockTest, InfoTextIsTheTranslationKey)
{
    HDROperatorDockWidget* d = MakeDock();
    QString text;
    d->GetInfoText(text);
    EXPECT_EQ(text, "HDROperatorDockWidget");
}
