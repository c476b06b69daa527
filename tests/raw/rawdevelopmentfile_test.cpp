// "rawdev.ini": all keys round-trip through the window, a partial file
// changes only its keys, a hostile file keeps defaults or is clamped, and a
// folder that cannot be written to does not stop the window.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>

#include <cmath>

#include "GUI_ComboBox.h"
#include "RawWindowFixture.h"
#include "hdrslider.h"

namespace {

using S = SRawDevelopmentSettings;
using RawDevelopmentFile::Keys;
using RawDevelopmentFile::kKeyCount;

// Options that differ from the defaults in every one of the 47 keys (two
// quality buttons of a row on at once is what only a file can hold).
S Changed()
{
    S s;
    for (bool& b : s.m_bImageType) b = true;
    const RawDevelopmentFile::SKey* keys = Keys();
    const S defaults;
    // A changeable copy of the defaults, because a key's field() returns a pointer for reading and
    // writing.
    S probe = defaults;
    for (int k = 0; k < kKeyCount; ++k) {
        // Points into s at the member this key stands for. The key's type decides the cast, so the
        // two must agree in the table.
        void* f = keys[k].field(s);
        switch (keys[k].type) {
        case RawDevelopmentFile::eBool:
            *static_cast<bool*>(f) = !*static_cast<bool*>(keys[k].field(probe));
            break;
        case RawDevelopmentFile::eInt:
            *static_cast<int*>(f) = (*static_cast<int*>(keys[k].field(probe)) + 1) % (int(keys[k].hi) + 1);
            // Moves to the next entry and stays within 0..hi. A default of 4 becomes 5 if the list
            // is long enough, and a default equal to hi wraps round to 0.
            break;
        case RawDevelopmentFile::eDouble:
            *static_cast<double*>(f) = 250.0;
            // Differs from the default of 100 and lies inside the accepted 10..400, so reading it
            // back does not change it.
            break;
        default:
            // Float keys are skipped here: an arbitrary fraction might fall between two slider
            // positions and come back slightly different.
            break;
        }
    }
    // Slider positions, written as fractions, read back to the same position.
    s.m_fDenoiseSlider = 66.0f / 99.0f;      // 67 of 1..100
    // This range starts at 0 and has 200 steps, so position 30 is simply 30/200. The 1..100
    // sliders first subtract 1, which makes position 67 the fraction 66/99.
    s.m_fDeGhostBlendSlider = 30.0f / 200.0f;  // 30 of 0..200
    s.m_fDeGhostSlider = 9.0f / 99.0f;       // 10 of 1..100
    return s;
}

TEST_F(RawWindowTest, AllKeysRoundTripThroughTheWindow)
{
    // The window's own positions: 25 of 1..100, 100 of 0..200, 50 of 1..100.
    HDRRAWDevelopmentWindow* w = MakeWindow();
    // Writes the file, so the checks below and the next window have something to read.
    w->ToSettings();
    {
        QSettings file(FilePath(), QSettings::IniFormat);
        ASSERT_EQ(file.allKeys().size(), kKeyCount);
        for (int k = 0; k < kKeyCount; ++k) EXPECT_TRUE(file.contains(Keys()[k].name)) << Keys()[k].name;
    }
    // The old window is destroyed before the new one is built, so the values reach it through the
    // options on disk and not through shared controls.
    w = MakeWindow();
    EXPECT_EQ(w->m_pDenoiseSlider->GetValueInt(), 25);
    EXPECT_EQ(w->m_pDeGhostBlendSlider->GetValueInt(), 100);
    EXPECT_EQ(w->m_pDeGhostSlider->GetValueInt(), 50);

    // Every key changed, through the window's controls.
    const S changed = Changed();
    w->ApplyControlState(changed);
    w->ToSettings();
    w = MakeWindow();
    // Both copies are left non-const because field() takes a changeable object, although the loop
    // just reads from them.
    S read = w->ControlState();
    S expected = changed;
    for (int k = 0; k < kKeyCount; ++k) {
        const RawDevelopmentFile::SKey& key = Keys()[k];
        switch (key.type) {
        case RawDevelopmentFile::eBool:
            EXPECT_EQ(*static_cast<bool*>(key.field(read)), *static_cast<bool*>(key.field(expected))) << key.name;
            break;
        case RawDevelopmentFile::eInt:
            EXPECT_EQ(*static_cast<int*>(key.field(read)), *static_cast<int*>(key.field(expected))) << key.name;
            break;
        case RawDevelopmentFile::eDouble:
            EXPECT_EQ(*static_cast<double*>(key.field(read)), *static_cast<double*>(key.field(expected))) << key.name;
            break;
        case RawDevelopmentFile::eFloat:
            // The fraction has been turned into a slider position and back, so the comparison
            // allows for rounding in the last digits.
            EXPECT_FLOAT_EQ(*static_cast<float*>(key.field(read)), *static_cast<float*>(key.field(expected)))
                << key.name;
            break;
        default:
            break;
        }
    }
    EXPECT_EQ(w->m_pDenoiseSlider->GetValueInt(), 67);
    EXPECT_EQ(w->m_pDeGhostBlendSlider->GetValueInt(), 30);
    EXPECT_EQ(w->m_pDeGhostSlider->GetValueInt(), 10);
    // Several quality buttons stored on: the getters' priority decides.
    EXPECT_EQ(w->GetDenoiseQualityByCheckdState(), 2);
    // Flipping the defaults leaves denoise buttons 1 and 3 on, and the higher one decides, giving
    // 2. With all image types on it is the other way round: the first one decides, giving 1.
    EXPECT_EQ(w->getImageTypeIndex(), 1);
}

TEST_F(RawWindowTest, ATwoKeyFileAppliesOnlyThose)
{
    // Has to be written before the window is made, because the window reads the file while it is
    // being built.
    WriteFile("m_pDeGhostGroupBox=true\nm_pDeGhostLocalCheckBox=false\n");
    HDRRAWDevelopmentWindow* w = MakeWindow();
    EXPECT_TRUE(w->m_pDeGhostGroupBox->isChecked());
    EXPECT_FALSE(w->m_pDeGhostLocalCheckBox->isChecked());
    EXPECT_FALSE(w->m_pDeGhostLocalComboBox->isEnabled());
    // Starts from the defaults and changes just the two keys in the file, so the loop also catches
    // a missing key that was read as 0 or false.
    S expected;
    expected.m_bDeGhostGroup = true;
    expected.m_bDeGhostLocal = false;
    const S read = w->ControlState();
    for (int k = 0; k < kKeyCount; ++k) {
        S a = read, b = expected;
        const RawDevelopmentFile::SKey& key = Keys()[k];
        if (key.type == RawDevelopmentFile::eFloat)
            EXPECT_FLOAT_EQ(*static_cast<float*>(key.field(a)), *static_cast<float*>(key.field(b))) << key.name;
        else if (key.type == RawDevelopmentFile::eBool)
            EXPECT_EQ(*static_cast<bool*>(key.field(a)), *static_cast<bool*>(key.field(b))) << key.name;
        else if (key.type == RawDevelopmentFile::eInt)
            EXPECT_EQ(*static_cast<int*>(key.field(a)), *static_cast<int*>(key.field(b))) << key.name;
        else
            EXPECT_EQ(*static_cast<double*>(key.field(a)), *static_cast<double*>(key.field(b))) << key.name;
    }
}

TEST_F(RawWindowTest, AHostileFileKeepsDefaultsOrIsClamped)
{
    // Two outcomes are expected. A list index outside its list, or text that is no finite number,
    // leaves the default in place. A finite number outside its range is moved to the nearest
    // limit: 10..400 for the scale and 0..1 for a slider.
    struct SCase {
        const char* line;
        std::function<bool(const S&)> holds;
    } const cases[] = {
        {"m_pColorspaceComboBox=99", [](const S& s) { return s.m_iColorspaceIndex == 1; }},
        {"m_pScaleComboBox=-5", [](const S& s) { return s.m_iRescaleFilterIndex == 4; }},
        {"m_pDeGhostLocalComboBox=abc", [](const S& s) { return s.m_iDeGhostLocalMethod == 2; }},
        {"m_pAlignmentReduceArtifactsComboBox=7", [](const S& s) { return s.m_iAlignmentInterpolationIndex == 6; }},
        {"m_pScaleSpinBox=1e9", [](const S& s) { return s.m_dImageSizePercent == 400.0; }},
        {"m_pScaleSpinBox=-3", [](const S& s) { return s.m_dImageSizePercent == 10.0; }},
        {"m_pScaleSpinBox=nan", [](const S& s) { return s.m_dImageSizePercent == 100.0; }},
        {"m_pDenoiseSlider=NaN", [](const S& s) { return s.m_fDenoiseSlider == 24.0f / 99.0f; }},
        {"m_pDenoiseSlider=inf", [](const S& s) { return s.m_fDenoiseSlider == 24.0f / 99.0f; }},
        {"m_pDeGhostBlendSlider=7", [](const S& s) { return s.m_fDeGhostBlendSlider == 1.0f; }},
        {"m_pDeGhostSlider=-2", [](const S& s) { return s.m_fDeGhostSlider == 0.0f; }},
        {"m_pDenoiseGroupBox=abc", [](const S& s) { return s.m_bDenoiseGroup; }},
        {"m_pShowAgainCheckBox=", [](const S& s) { return s.m_bShowAgain; }},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.line);
        // Opening for writing empties the file first, so each case sees its own line alone.
        WriteFile(QByteArray(c.line) + "\n");
        // Each new window must start from the defaults and not from the options the previous case
        // left: after the scale cases that end at 400 and 10, "nan" has to give 100 again.
        MakeWindow();
        EXPECT_TRUE(c.holds(m_window->ControlState()));
        // The window and the options are checked separately, since a limited value shown in the
        // control would not help a reader that still got the raw one.
        EXPECT_TRUE(c.holds(RawDevelopmentSettings()));
    }
}

TEST_F(RawWindowTest, FirstCloseCreatesTheFolderAndAReadOnlyFolderDoesNotStopTheWindow)
{
    HDRRAWDevelopmentWindow* w = MakeWindow();
    ASSERT_FALSE(QDir(UserFolder()).exists());
    w->show();
    // reject() closes without confirming and still writes, creating the missing folder on the way.
    w->reject();
    EXPECT_TRUE(QFile::exists(FilePath()));

    // The folder cannot be written to: the close is logged, nothing else.
    QFile::remove(FilePath());
    // Without write permission on the folder no new file can be created in it. The execute bit
    // stays on so that paths inside can still be looked up.
    QFile(UserFolder()).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    w->show();
    w->m_pColorspaceGroupBox->setChecked(true);
    ::testing::internal::CaptureStdout();
    w->reject();
    const std::string out = ::testing::internal::GetCapturedStdout();
    // Given back before any further check, because QTemporaryDir needs write access to clear the
    // folder away afterwards.
    QFile(UserFolder()).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (!QFile::exists(FilePath()))  // (root writes anyway)
        EXPECT_NE(out.find("could not be written"), std::string::npos) << out;
    EXPECT_FALSE(w->isVisible());
    // The failed write must not cost the change made in the window: it still reaches the options
    // in memory.
    EXPECT_TRUE(RawDevelopmentSettings().m_bColorspaceGroup);
    // No folder can be created under /proc, not even by root, so this covers the failed write for
    // users whom the permission bits do not stop.
    EXPECT_FALSE(RawDevelopmentFile::Write("/proc/hdrq-no-such-folder/rawdev.ini", RawDevelopmentSettings()));
}

TEST_F(RawWindowTest, AfterARestartThePresetIsAutomaticAgain)
{
    HDRRAWDevelopmentWindow* w = MakeWindow();
    w->m_pWhiteBalanceGroupBox->setChecked(true);
    w->m_pWhiteBalanceListWidget->setCurrentRow(1);
    ASSERT_EQ(w->m_fWhiteBalanceTemperature, 1500.0f);
    w->show();
    // Confirming writes the file with the group switched on, and the next window stands for a
    // restart.
    w->m_pConfirmButton->click();
    w = MakeWindow();
    // The group comes back from the file, but the 1500 K does not: the new window begins with row
    // 0 and a negative temperature, and the options agree with it.
    EXPECT_TRUE(w->m_pWhiteBalanceGroupBox->isChecked());
    EXPECT_EQ(w->m_pWhiteBalanceListWidget->currentRow(), 0);
    EXPECT_LT(w->m_fWhiteBalanceTemperature, 0.0f);
    EXPECT_LT(RawDevelopmentSettings().m_fWhiteBalanceTemperature, 0.0f);
}

}  // namespace
