// The RAW development options window: its defaults, button rows, enabling
// rules, option groups, closing, the dock's de-ghosting and the options it
// writes for the readers.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include "GUI_ComboBox.h"
#include "RawWindowFixture.h"
#include "hdroperatordock.h"
#include "hdrslider.h"
#include "rawdevelopmentfile.h"

namespace {

using S = SRawDevelopmentSettings;

// ---- defaults -----------------------------------------------------------------------------------------------

TEST_F(RawWindowTest, AFreshHomeShowsTheDefaults)
{
    // The home folder is empty and SetUp has reset the options, so there is no rawdev.ini to read.
    // What the window shows here comes from the built-in defaults alone.
    HDRRAWDevelopmentWindow* w = MakeWindow();
    struct SBool {
        QWidget* control;
        bool checked;
    };
    // QGroupBox is not a QAbstractButton and has its own isChecked(), so it is tried first. The
    // static_cast holds only while the remaining controls in the table are push buttons or check
    // boxes; another kind of widget there would be undefined behaviour.
    const auto checked = [](QWidget* c) {
        if (auto* g = qobject_cast<QGroupBox*>(c)) return g->isChecked();
        return static_cast<QAbstractButton*>(c)->isChecked();
    };
    // In both quality rows the second button is the one that is on, which is why the two quality
    // getters further down return 1.
    const SBool bools[] = {
        {w->m_pColorspaceGroupBox, false},           {w->m_pWhiteBalanceGroupBox, false},
        {w->m_pDenoiseGroupBox, true},               {w->m_pDenoiseQualityButton1, false},
        {w->m_pDenoiseQualityButton2, true},         {w->m_pDenoiseQualityButton3, false},
        {w->m_pDenoiseDarkCheckBox, true},           {w->m_pDenoiseHotPixelCheckBox, false},
        {w->m_pOptimizeGroupBox, false},             {w->m_pOptimizeExposureCheckBox, true},
        {w->m_pOptimizeDarkGreyCheckBox, false},     {w->m_pOptimizeLightsCheckBox, false},
        {w->m_pOptimizeUseSensorDataCheckBox, true}, {w->m_pAlignmentGroupBox, true},
        {w->m_pAlignmentQualityButton1, false},      {w->m_pAlignmentQualityButton2, true},
        {w->m_pAlignmentQualityButton3, false},      {w->m_pAlignmentQualityButton4, false},
        {w->m_pAlignmentAutoCropCheckBox, true},     {w->m_pAlignmentDisplacementCheckBox, true},
        {w->m_pAlignmentRotateCheckBox, true},       {w->m_pAlignmentZoomCheckBox, true},
        {w->m_pAlignmentDetailCheckBox, false},      {w->m_pAlignmentMicroDetailsCheckBox, false},
        {w->m_pAlignmentAlignGeneticCheckBox, true}, {w->m_pDeGhostGroupBox, false},
        {w->m_pDeGhostLocalCheckBox, true},          {w->m_pDeGhostPanoramaCheckBox, false},
        {w->m_pShowAgainCheckBox, true},             {w->m_pOrientationCheckBox, false},
    };
    // The table has no name column, so a failure prints the control's tooltip to show which row is
    // meant.
    for (const SBool& b : bools) EXPECT_EQ(checked(b.control), b.checked) << b.control->toolTip().toStdString();
    for (QPushButton* b : w->m_pTypeButtons) EXPECT_FALSE(b->isChecked());
    struct SIndex {
        QComboBox* combo;
        int index;
        QString text;
    };
    // Index and text are checked together: if entries were reordered, the index could still match
    // while the option meant something else.
    const SIndex indices[] = {{w->m_pColorspaceComboBox, 1, "Colorspace Adobe RGB"},
                              {w->m_pScaleComboBox, 4, "O-Spline"},
                              {w->m_pAlignmentReduceArtifactsComboBox, 6, "Interpolation S-Kurve kubisch"},
                              {w->m_pDeGhostLocalComboBox, 2, "Menschen/Tiere"}};
    for (const SIndex& i : indices) {
        EXPECT_EQ(i.combo->currentIndex(), i.index);
        EXPECT_EQ(i.combo->currentText(), i.text);
    }
    struct SSlider {
        HDRSlider* slider;
        int position;
    };
    // These are slider positions, not the stored fractions. On a 1..100 slider position p is
    // stored as (p - 1) / 99, on the 0..200 blend slider as p / 200.
    const SSlider sliders[] = {{w->m_pDenoiseSlider, 25},
                               {w->m_pAlignmentPrecisionSlider, 50},
                               {w->m_pAlignmentSearchRadiusSlider, 50},
                               {w->m_pDeGhostBlendSlider, 100},
                               {w->m_pDeGhostSlider, 50}};
    for (const SSlider& s : sliders) EXPECT_EQ(s.slider->GetValueInt(), s.position);
    EXPECT_EQ(w->m_pScaleSpinBox->value(), 100.0);
    // The local box is on by default, but its group is off, and the method needs both.
    EXPECT_FALSE(w->m_pDeGhostLocalComboBox->isEnabled()) << "the method waits for the de-ghost group";
    EXPECT_EQ(w->m_pWhiteBalanceListWidget->currentRow(), 0);
    // Automatic white balance is held as a negative temperature and belongs to list row 0, so the
    // two checks have to agree.
    EXPECT_LT(w->m_fWhiteBalanceTemperature, 0.0f);
    // The quality getters count from 0, so 1 means the second button. The image type counts from 1
    // and keeps 0 for "no type chosen".
    EXPECT_EQ(w->GetAlignQualityByCheckdState(), 1);
    EXPECT_EQ(w->GetDenoiseQualityByCheckdState(), 1);
    EXPECT_EQ(w->getImageTypeIndex(), 0);
    // The window and the options agree from the start.
    const S options = RawDevelopmentSettings();
    EXPECT_EQ(options.m_iRescaleFilterIndex, 4);
    // Position 50 of 1..100 gives 49/99, position 25 gives 24/99, and position 100 of 0..200 gives
    // 0.5. These are the same settings as the slider positions checked above, seen from the
    // reader's side.
    EXPECT_FLOAT_EQ(options.m_fDeGhostSlider, 49.0f / 99.0f);
    EXPECT_FLOAT_EQ(options.m_fDenoiseSlider, 24.0f / 99.0f);
    EXPECT_FLOAT_EQ(options.m_fDeGhostBlendSlider, 0.5f);
    EXPECT_TRUE(options.m_bShowAgain);
    EXPECT_EQ(w->windowTitle(), "RAW-Entwicklung");
}

// ---- button rows ---------------------------------------------------------------------------------------------

TEST_F(RawWindowTest, TheCheckedQualityButtonStaysChecked)
{
    HDRRAWDevelopmentWindow* w = MakeWindow();
    // Each row is tried with a button that is off at the start and then with its first button. The
    // order matters for the checks after the loop, which expect both rows to end at quality 0.
    struct SCase {
        QPushButton* button;
        std::function<int()> getter;
        int quality;
    } const cases[] = {
        {w->m_pAlignmentQualityButton4, [w] { return w->GetAlignQualityByCheckdState(); }, 3},
        {w->m_pAlignmentQualityButton1, [w] { return w->GetAlignQualityByCheckdState(); }, 0},
        {w->m_pDenoiseQualityButton3, [w] { return w->GetDenoiseQualityByCheckdState(); }, 2},
        {w->m_pDenoiseQualityButton1, [w] { return w->GetDenoiseQualityByCheckdState(); }, 0},
    };
    for (const SCase& c : cases) {
        c.button->click();
        // A second click would switch an ordinary checkable button off. A quality row must never
        // end up with nothing chosen, so the button has to stay on.
        c.button->click();
        EXPECT_TRUE(c.button->isChecked());
        EXPECT_EQ(c.getter(), c.quality);
    }
    EXPECT_EQ(RawDevelopmentSettings().GetAlignQualityByCheckdState(), 0);
    EXPECT_EQ(RawDevelopmentSettings().GetDenoiseQualityByCheckdState(), 0);
    // The getter alone could hide a second button left on, because it returns a single number.
    // Counting the checked buttons shows that the others were released.
    int checkedAlign = 0;
    for (QPushButton* b : {w->m_pAlignmentQualityButton1, w->m_pAlignmentQualityButton2, w->m_pAlignmentQualityButton3,
                           w->m_pAlignmentQualityButton4})
        checkedAlign += b->isChecked() ? 1 : 0;
    EXPECT_EQ(checkedAlign, 1);
}

TEST_F(RawWindowTest, AnImageTypeClickedTwiceLeavesNone)
{
    HDRRAWDevelopmentWindow* w = MakeWindow();
    // The button array counts from 0 and the type index from 1, so button 4 gives type 5 and
    // button 2 gives type 3.
    w->m_pTypeButtons[4]->click();
    EXPECT_EQ(w->getImageTypeIndex(), 5);
    EXPECT_EQ(RawDevelopmentSettings().getImageTypeIndex(), 5);
    w->m_pTypeButtons[2]->click();
    EXPECT_EQ(w->getImageTypeIndex(), 3);
    EXPECT_FALSE(w->m_pTypeButtons[4]->isChecked());
    // Unlike the quality rows, this row may be empty: clicking the chosen type again releases it,
    // and the index falls back to 0 in both the window and the options.
    w->m_pTypeButtons[2]->click();
    EXPECT_EQ(w->getImageTypeIndex(), 0);
    EXPECT_EQ(RawDevelopmentSettings().getImageTypeIndex(), 0);
}

// ---- enabling rules ------------------------------------------------------------------------------------------

TEST_F(RawWindowTest, TheGeneticBoxNeedsACorrection)
{
    HDRRAWDevelopmentWindow* w = MakeWindow();
    // Any single one of these five corrections is enough to enable the genetic box.
    QCheckBox* const corrections[] = {w->m_pAlignmentDisplacementCheckBox, w->m_pAlignmentRotateCheckBox,
                                      w->m_pAlignmentZoomCheckBox, w->m_pAlignmentDetailCheckBox,
                                      w->m_pAlignmentMicroDetailsCheckBox};
    for (QCheckBox* on : corrections) {
        // Displacement, rotation and zoom are on by default, and the previous round left one box
        // on. Clearing all five first proves that the box goes dead with no correction, and that
        // the one switched on next is what revives it.
        for (QCheckBox* c : corrections) c->setChecked(false);
        EXPECT_FALSE(w->m_pAlignmentAlignGeneticCheckBox->isEnabled());
        on->setChecked(true);
        EXPECT_TRUE(w->m_pAlignmentAlignGeneticCheckBox->isEnabled()) << on->text().toStdString();
    }
}

TEST_F(RawWindowTest, TheLocalMethodNeedsTheGroupAndTheLocalBox)
{
    HDRRAWDevelopmentWindow* w = MakeWindow();
    w->show();
    struct SCase {
        // The four rows cover all combinations of group and local box; only both together enable
        // the method list.
        bool group, local, enabled;
    } const cases[] = {{true, false, false}, {false, true, false}, {true, true, true}, {false, false, false}};
    for (const SCase& c : cases) {
        // QGroupBox::setChecked() emits toggled() but not clicked(), so the test emits clicked()
        // itself to act like a user. The comparison keeps it from reporting a click that changed
        // nothing.
        if (w->m_pDeGhostGroupBox->isChecked() != c.group) {
            w->m_pDeGhostGroupBox->setChecked(c.group);
            emit w->m_pDeGhostGroupBox->clicked(c.group);
        }
        // click() flips the box instead of setting it, so it is used only when the state differs
        // from the wanted one.
        if (w->m_pDeGhostLocalCheckBox->isChecked() != c.local) w->m_pDeGhostLocalCheckBox->click();
        EXPECT_EQ(w->m_pDeGhostLocalComboBox->isEnabled(), c.enabled) << c.group << c.local;
    }
}

// ---- option groups -------------------------------------------------------------------------------------------

TEST_F(RawWindowTest, RememberDisableRecoverRestoresAllSixGroupsExactly)
{
    HDRRAWDevelopmentWindow* w = MakeWindow();
    // The position in this array is the bit number in the patterns: bit 0 is the colour space
    // group, bit 5 the de-ghost group.
    QGroupBox* const groups[] = {w->m_pColorspaceGroupBox, w->m_pWhiteBalanceGroupBox, w->m_pDenoiseGroupBox,
                                 w->m_pOptimizeGroupBox,   w->m_pAlignmentGroupBox,    w->m_pDeGhostGroupBox};
    // 0x00 and 0x3F are all off and all on. 0x15 sets bits 0, 2 and 4, and 0x2A sets bits 1, 3 and
    // 5, so a group restored from its neighbour's state is noticed. 0x21 sets just the first and
    // the last group.
    const int patterns[] = {0x00, 0x3F, 0x15, 0x2A, 0x21};
    for (int pattern : patterns) {
        for (int i = 0; i < 6; ++i) groups[i]->setChecked((pattern >> i) & 1);
        // Remembering has to come before disabling. In the other order the remembered states would
        // all be off, and recovering would bring back nothing.
        w->rememberGroupboxStates();
        w->disableAllGroupboxStates();
        for (QGroupBox* g : groups) EXPECT_FALSE(g->isChecked());
        // The options must follow the switching-off at once, because the readers look at them and
        // not at the group boxes.
        EXPECT_FALSE(RawDevelopmentSettings().m_bDenoiseGroup);
        EXPECT_FALSE(RawDevelopmentSettings().m_bAlignmentGroup);
        w->recoverGroupboxStates();
        for (int i = 0; i < 6; ++i) EXPECT_EQ(groups[i]->isChecked(), bool((pattern >> i) & 1)) << pattern << i;
        // Bit 5 is the de-ghost group, so this checks that recovering reaches the options too, not
        // just the controls.
        EXPECT_EQ(RawDevelopmentSettings().m_bDeGhostGroup, bool((pattern >> 5) & 1));
    }
}

// ---- closing -------------------------------------------------------------------------------------------------

struct SCloseCase {
    // Chooses the way of closing and also becomes the end of the test's name, so it has to be
    // unique and made of letters, digits or underscores.
    const char* how;
    // The value m_bConfirmed must have after closing, in the window and in the options.
    bool confirmed;
};

// Deriving from the fixture gives each way of closing its own fresh home and reset options, so a
// file written by one case cannot be seen by the next.
class RawWindowClosing : public RawWindowTest, public ::testing::WithParamInterface<SCloseCase> {};

TEST_P(RawWindowClosing, WritesTheFileSyncsTheDockAndReports)
{
    const SCloseCase& c = GetParam();
    QWidget parent;
    // The dock is never passed to the window, yet closing the window must bring the dock up to
    // date.
    auto* dock = new HDROperatorDockWidget("HDR Algorithmen", &parent);
    HDRRAWDevelopmentWindow* w = MakeWindow();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    // Starting from false, a true value after the close can only come from the way it was closed.
    EXPECT_FALSE(w->m_bConfirmed);
    // Options the dock does not have yet.
    w->m_pDeGhostGroupBox->setChecked(true);
    // Method 3 and the slider's maximum differ from the window's defaults of 2 and 50, so finding
    // them in the dock and the file shows that the changed values were carried over.
    w->m_pDeGhostLocalComboBox->setCurrentIndex(3);
    w->m_pDeGhostSlider->TriggerAction(QAbstractSlider::SliderToMaximum);
    w->m_pColorspaceGroupBox->setChecked(true);
    // Changing controls writes nothing to disk. With no file at this point, the one read below
    // must come from the close.
    ASSERT_FALSE(QFile::exists(FilePath()));
    // The spy has to exist before the window closes. The count of exactly 1 also catches a close
    // path that reports twice.
    QSignalSpy closed(w, &HDRRAWDevelopmentWindow::closed);
    // As a QString, the comparisons below compare the text; two char pointers would compare
    // addresses.
    const QString how = c.how;
    if (how == "escape")
        QTest::keyClick(w, Qt::Key_Escape);
    else if (how == "return")
        QTest::keyClick(w->m_pShowAgainCheckBox, Qt::Key_Return);
    else if (how == "confirm")
        w->m_pConfirmButton->click();
    else
        w->close();  // the title bar's close button
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(w->m_bConfirmed, c.confirmed);
    EXPECT_EQ(RawDevelopmentSettings().m_bConfirmed, c.confirmed);
    // Opened after the close so that it reads the finished file. Keys of the [General] section are
    // looked up without a prefix.
    QSettings file(FilePath(), QSettings::IniFormat);
    // A close writes the complete set of keys, including the ones that were not touched.
    EXPECT_EQ(file.allKeys().size(), RawDevelopmentFile::kKeyCount);
    EXPECT_TRUE(file.value("m_pColorspaceGroupBox").toBool());
    EXPECT_EQ(file.value("m_pDeGhostLocalComboBox").toInt(), 3);
    EXPECT_TRUE(dock->m_pDeGhostGroupBox->isChecked());
    EXPECT_EQ(dock->m_pDeGhostLocalComboBox->currentIndex(), 3);
    EXPECT_EQ(dock->m_pDeGhostSlider->GetValueInt(), 100);
    // Deleting a child widget also takes it out of its parent, so the parent on the stack does not
    // delete it a second time.
    delete dock;
}

// The last argument turns the parameter into the test's suffix, for example "titlebar", instead of
// a bare number.
INSTANTIATE_TEST_SUITE_P(Ways, RawWindowClosing,
                         ::testing::Values(SCloseCase{"titlebar", false}, SCloseCase{"escape", false},
                                           SCloseCase{"confirm", true}, SCloseCase{"return", true}),
                         [](const auto& info) { return std::string(info.param.how); });

TEST_F(RawWindowTest, PanoramaModeOneChecksThePanoramaBoxOnShow)
{
    HDRRAWDevelopmentWindow* w = MakeWindow();
    // Mode 1 comes first so that the round with mode 0 also shows that a box checked by an earlier
    // show is cleared again.
    for (int mode : {1, 0}) {
        // Set before show(), because showing the window is what takes the engine's mode into the
        // box.
        MP_UI_SetPainterPanoramaMode(mode);
        w->show();
        EXPECT_EQ(w->m_pDeGhostPanoramaCheckBox->isChecked(), mode == 1);
        w->m_pConfirmButton->click();
        // Confirming an untouched box must hand back the same mode it was filled from.
        EXPECT_EQ(MP_UI_GetPainterPanoramaMode(), mode);
    }
    // The confirm button hands the box to the engine.
    w->show();
    // The loop left the engine in mode 0, so a mode of 1 after confirming can only come from this
    // box.
    w->m_pDeGhostPanoramaCheckBox->setChecked(true);
    w->m_pConfirmButton->click();
    EXPECT_EQ(MP_UI_GetPainterPanoramaMode(), 1);
}

// ---- the dock's de-ghosting ------------------------------------------------------------------------------------

TEST_F(RawWindowTest, TheDocksDeGhostingWins)
{
    QWidget parent;
    auto* dock = new HDROperatorDockWidget("HDR Algorithmen", &parent);
    HDRRAWDevelopmentWindow* w = MakeWindow();
    // Each value set on the dock differs from the window's default (group off, local on, method 2,
    // blend 0.5, strength 49/99, panorama off), so one that is not taken over fails its check.
    dock->m_pDeGhostGroupBox->setChecked(true);
    dock->m_pDeGhostLocalCheckBox->setChecked(false);
    dock->m_pDeGhostLocalComboBox->setCurrentIndex(0);
    dock->m_pDeGhostBlendSlider->SetValueF(0.25f);
    dock->m_pDeGhostSlider->SetValueF(1.0f);
    dock->m_pDeGhostPanoramaCheckBox->setChecked(true);
    w->SetDeGhostValuesFromHDROperator();
    EXPECT_TRUE(w->m_pDeGhostGroupBox->isChecked());
    EXPECT_FALSE(w->m_pDeGhostLocalCheckBox->isChecked());
    // The group is on now but the local box is off, so the method list must be disabled although
    // its index was still taken over.
    EXPECT_FALSE(w->m_pDeGhostLocalComboBox->isEnabled());
    EXPECT_EQ(w->m_pDeGhostLocalComboBox->currentIndex(), 0);
    // Compared with the dock's own position instead of a fixed number, so the test does not depend
    // on how 0.25 is rounded to a slider step.
    EXPECT_EQ(w->m_pDeGhostBlendSlider->GetValueInt(), dock->m_pDeGhostBlendSlider->GetValueInt());
    EXPECT_EQ(w->m_pDeGhostSlider->GetValueInt(), 100);
    EXPECT_TRUE(w->m_pDeGhostPanoramaCheckBox->isChecked());
    // The one store holds them: the series' de-ghost questions see them.
    const S& o = RawDevelopmentSettings();
    EXPECT_TRUE(o.m_bDeGhostGroup);
    EXPECT_FALSE(o.m_bDeGhostLocal);
    EXPECT_EQ(o.m_iDeGhostLocalMethod, 0);
    EXPECT_FLOAT_EQ(o.m_fDeGhostBlendSlider, dock->m_pDeGhostBlendSlider->GetValueF());
    EXPECT_FLOAT_EQ(o.m_fDeGhostSlider, 1.0f);
    EXPECT_TRUE(o.m_bDeGhostPanorama);
    delete dock;
}

// ---- the options the readers use --------------------------------------------------------------------------------

TEST_F(RawWindowTest, EveryControlWritesTheOptionItsReaderUses)
{
    HDRRAWDevelopmentWindow* w = MakeWindow();
    // Each entry pairs a change made through a control with a question to the options, so a
    // control connected to the wrong option, or to none, fails under its own name.
    struct SCase {
        const char* what;
        std::function<void()> change;
        std::function<bool(const S&)> seen;
    } const cases[] = {
        {"colour space group", [w] { w->m_pColorspaceGroupBox->setChecked(true); },
         [](const S& s) { return s.m_bColorspaceGroup; }},
        {"colour space", [w] { w->m_pColorspaceComboBox->setCurrentIndex(0); },
         [](const S& s) { return s.m_iColorspaceIndex == 0; }},
        {"rotation", [w] { w->m_pOrientationCheckBox->setChecked(true); }, [](const S& s) { return s.m_bAutoRotate; }},
        {"hot pixel", [w] { w->m_pDenoiseHotPixelCheckBox->setChecked(true); },
         [](const S& s) { return s.m_bDenoiseHotPixel; }},
        {"dark areas", [w] { w->m_pOptimizeDarkGreyCheckBox->setChecked(true); },
         [](const S& s) { return s.m_bOptimizeDarkGrey; }},
        {"white balance group", [w] { w->m_pWhiteBalanceGroupBox->setChecked(true); },
         [](const S& s) { return s.m_bWhiteBalanceGroup; }},
        {"white balance preset", [w] { w->m_pWhiteBalanceListWidget->setCurrentRow(1); },
         [](const S& s) { return s.m_fWhiteBalanceTemperature == 1500.0f; }},
        {"denoise strength", [w] { w->m_pDenoiseSlider->TriggerAction(QAbstractSlider::SliderToMaximum); },
         [](const S& s) { return s.m_fDenoiseSlider == 1.0f; }},
        {"alignment quality", [w] { w->m_pAlignmentQualityButton3->click(); },
         [](const S& s) { return s.GetAlignQualityByCheckdState() == 2; }},
        {"rescale filter", [w] { w->m_pScaleComboBox->setCurrentIndex(5); },
         [](const S& s) { return s.m_iRescaleFilterIndex == 5; }},
        {"scale", [w] { w->m_pScaleSpinBox->setValue(50); }, [](const S& s) { return s.m_dImageSizePercent == 50.0; }},
        {"interpolation", [w] { w->m_pAlignmentReduceArtifactsComboBox->setCurrentIndex(2); },
         [](const S& s) { return s.m_iAlignmentInterpolationIndex == 2; }},
        {"search radius", [w] { w->m_pAlignmentSearchRadiusSlider->TriggerAction(QAbstractSlider::SliderToMinimum); },
         [](const S& s) { return s.m_fAlignmentRadiusSlider == 0.0f; }},
        {"de-ghost group", [w] { w->m_pDeGhostGroupBox->setChecked(true); },
         [](const S& s) { return s.m_bDeGhostGroup; }},
        {"de-ghost blend", [w] { w->m_pDeGhostBlendSlider->TriggerAction(QAbstractSlider::SliderToMinimum); },
         [](const S& s) { return s.m_fDeGhostBlendSlider == 0.0f; }},
        {"show again", [w] { w->m_pShowAgainCheckBox->setChecked(false); }, [](const S& s) { return !s.m_bShowAgain; }},
    };
    for (const SCase& c : cases) {
        // The question must be answered "no" before the change; a condition that already held
        // would prove nothing. The changes pile up from entry to entry, so a new entry must not
        // ask for something an earlier one has already set.
        EXPECT_FALSE(c.seen(RawDevelopmentSettings())) << c.what;
        c.change();
        EXPECT_TRUE(c.seen(RawDevelopmentSettings())) << c.what;
    }
}

TEST_F(RawWindowTest, ALoadKeepsTheCopyItTookAtItsStart)
{
    HDRRAWDevelopmentWindow* w = MakeWindow();
    {
        // While a run object lives, RawDevelopmentOptions() returns the copy made when it was
        // created; without one it gives the present options. The inner block exists to end the run
        // before the last checks.
        const CRawDevelopmentRun run;
        w->m_pAlignmentGroupBox->setChecked(false);
        w->m_pColorspaceComboBox->setCurrentIndex(7);
        w->m_pWhiteBalanceListWidget->setCurrentRow(3);
        // The defaults from before the three changes: alignment on, colour space 1 and the
        // negative temperature for automatic.
        EXPECT_TRUE(RawDevelopmentOptions().m_bAlignmentGroup);
        EXPECT_EQ(RawDevelopmentOptions().m_iColorspaceIndex, 1);
        EXPECT_LT(RawDevelopmentOptions().m_fWhiteBalanceTemperature, 0.0f);
        {
            // A load inside a batch keeps the batch's copy.
            const CRawDevelopmentRun inner;
            // The alignment group was switched off above, so a fresh copy taken by the inner run
            // would answer false here.
            EXPECT_TRUE(inner.Options().m_bAlignmentGroup);
        }
        // Comparing addresses shows that the end of the inner run left the outer copy in force
        // instead of dropping it.
        EXPECT_EQ(&RawDevelopmentOptions(), &run.Options());
    }
    // The next run sees what the window holds now.
    EXPECT_FALSE(RawDevelopmentOptions().m_bAlignmentGroup);
    EXPECT_EQ(RawDevelopmentOptions().m_iColorspaceIndex, 7);
    // Row 3 of the white-balance list is the 2800 K preset.
    EXPECT_EQ(RawDevelopmentOptions().m_fWhiteBalanceTemperature, 2800.0f);
}

}  // namespace
