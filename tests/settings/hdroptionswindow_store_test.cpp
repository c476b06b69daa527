// The settings store: "options.ini" on the first start, reading with its edge
// cases, writing with the engine pushes, reset values and the questions other
// windows ask.
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QTabWidget>

#include <cmath>
#include <functional>
#include <thread>

#include "SettingsTestUtil.h"

namespace {

// A missing key gives an invalid QVariant, which reads as an empty string or as 0. Expecting ""
// therefore doesn't prove that the key exists; comparing IniKeys() with StoreKeys() does.
QVariant IniValue(const QString& path, const char* key) { return QSettings(path, QSettings::IniFormat).value(key); }

// Goes through the text, so the number is checked as it is spelled in the file. Text that is no
// number gives 0.
float IniFloat(const QString& path, const char* key) { return IniValue(path, key).toString().toFloat(); }

}  // namespace

using SettingsStoreTest = SettingsFixture;

TEST_F(SettingsStoreTest, FirstStartWritesExactlyTheStoreKeysWithFirstStartValues)
{
    // Makes sure that the file found below comes from building the window and not from an earlier
    // step.
    ASSERT_FALSE(QFile::exists(IniPath()));
    HDROptionsWindow& w = Window();
    ASSERT_TRUE(QFile::exists(IniPath()));
    EXPECT_FALSE(QFile::exists(IniPath() + ".tmp"));
    // Equality works both ways: no store key may be missing and no other key may appear.
    EXPECT_EQ(IniKeys(IniPath()), StoreKeys());
    // Pins the size of the key table, so adding or removing a key has to be matched here. The two
    // tables below list 49 keys with values; the rest are covered by name.
    EXPECT_EQ(StoreKeys().size(), 52);

    struct SFloatKey {
        const char* key;
        float value;
    };
    // Slider settings are stored as the position's share of the range, not as the position.
    // Quality 100 on 1 to 200 gives 99/199, JPEG quality 95 on 10 to 100 gives 85/90, and
    // compression level 1 of 5 gives 0.2.
    const SFloatKey floats[] = {
        {"quality/quality", 99.0f / 199.0f},  {"quality/kernelexp", 49.0f / 99.0f},
        {"quality/samplerate", 0.65f},        {"hdr/optimize", 0.5f},
        {"luminance/r", 1.0f / 3.0f},         {"luminance/g", 1.0f / 3.0f},
        {"luminance/b", 1.0f / 3.0f},         {"fileformat/m_pFFjpgQualitySlider", 85.0f / 90.0f},
        {"compression/level", 0.2f},          {"gamma/value", 2.2f},
        {"previewsize/value", 1.0f},          {"compression/undosafetymem", 200.0f},
    };
    for (const SFloatKey& f : floats) EXPECT_NEAR(IniFloat(IniPath(), f.key), f.value, 1e-4f) << f.key;

    struct STextKey {
        const char* key;
        const char* text;
    };
    // Most switches are stored as "true" or "false", but "OpenCL/activated" and "ToolTips/enabled"
    // hold a Qt check state, where 0 is unticked and 2 is ticked.
    const STextKey texts[] = {
        {"paths/projects", ""},
        {"paths/presets", ""},
        {"external/useoriginalpath", "true"},
        {"external/saveformat", "2"},
        {"external/editor", ""},
        {"external/editor_cs6", ""},
        {"external/editor_lr4", ""},
        {"external/editor_ele11", ""},
        {"external/index", "0"},
        {"external/exportprefix", ""},
        {"external/exportsuffix", "HDR quorbel"},
        {"gamma/view", "false"},
        {"OpenCL/activated", "0"},
        {"compression/undosave", "true"},
        {"compression/undoamountindex", "5"},
        {"previewsize/mode", "0"},
        {"ToolTips/enabled", "2"},
        {"hdr/blurmode", "1"},
        {"luminance/auto", "true"},
        {"luminance/perpixel", "false"},
        {"luminance/preset", "1"},
        {"fileformat/m_pFFjpgProgressiveCheckBox", "false"},
        {"fileformat/m_pFFjpgOptimizeCheckBox", "false"},
        {"fileformat/m_pFFtifCompressionComboBox", "3"},
        {"fileformat/m_pFFpngCompressionComboBox", "2"},
        {"fileformat/m_pFFpngInterlaceCheckBox", "false"},
        {"automatics/m_pAutoFirstImageComboBox", "1"},
        {"automatics/m_pResetHDRAlgorithmCheckBox", "true"},
        {"automatics/m_pAutoSafeBoxCheckBox", "true"},
        {"automatics/m_pAutoUndoRAWCheckBox", "false"},
        {"automatics/m_pAutoUndoHDRpaintCheckBox", "false"},
        {"automatics/m_pAutoUndoStencilCheckBox", "false"},
        {"automatics/m_pAutoUndoSelectivePaintCheckBox", "false"},
        {"automatics/m_pAutoRawDevOnImportCheckBox", "true"},
        {"automatics/m_pAutoPOIFullsizeCheckBox", "false"},
        {"automatics/m_pBatchRecsursiveCheckBox", "false"},
        {"automatics/m_pBatchAutoLoadCheckBox", "false"},
    };
    for (const STextKey& t : texts) EXPECT_EQ(IniValue(IniPath(), t.key).toString(), QString(t.text)) << t.key;

    // The controls at their first-start values.
    EXPECT_EQ(w.m_pQualitySlider->GetValueInt(), 100);
    EXPECT_EQ(w.m_pSuperquadricSlider->GetValueInt(), 50);
    EXPECT_TRUE(w.m_pSampleRateButtons[1]->isChecked());
    // A third is shown as the whole number 33, while the file keeps the fraction.
    EXPECT_EQ(w.m_pLuminanceRSlider->GetValueInt(), 33);
    EXPECT_EQ(w.m_pFFjpgQualitySlider->GetValueInt(), 95);
    EXPECT_EQ(w.m_pTM3dRSlider->GetValueInt(), 0);
    // SetUp forced the CPU before the window was built, so the box can't be used and "0" was
    // stored for it above.
    EXPECT_FALSE(w.m_pOpenCLCheckBox->isEnabled());
    // Building the window wrote the file itself, so nothing is left to apply.
    EXPECT_FALSE(w.m_pApplyButton->isEnabled());
    EXPECT_EQ(g_pOptionsWindow, &w);
    // The cast is needed because the service is a base class of the window; the two addresses are
    // compared as the same type.
    EXPECT_EQ(&PostProcessingServices::Options(), static_cast<IPostProcessingOptionsService*>(&w));

    // The engine holds the stored calculation settings.
    EXPECT_NEAR(MP_UI_GetCalculationQuality(), 0.5003f, 1e-4f);
    // The engine gets converted values, not the stored fractions. Here it is (1 - 49/99) * 7 =
    // 3.5354.
    EXPECT_NEAR(MP_UI_GetKernelExponent(), 3.5354f, 1e-4f);
    EXPECT_NEAR(MP_UI_GetLatitudeOptimizeExponent(), 2.125f, 1e-4f);
    EXPECT_FLOAT_EQ(MP_UI_GetKernelSampleRate(), 0.65f);
    EXPECT_EQ(MP_UI_GetBlurMode(), 1);
    EXPECT_NEAR(MP_UI_GetHDRGammaValue(), 2.2f, 1e-6f);
    EXPECT_EQ(MP_UI_GetCompressionLevel(), 1);
    EXPECT_EQ(MP_UI_GetSaveTimeLineMode(), 1);
    EXPECT_FLOAT_EQ(MP_UI_GetPreviewSize(), 1.0f);
    EXPECT_EQ(MP_UI_GetPreviewScaleMode(), 0);
    EXPECT_EQ(MP_UI_GetCalcForceMode(), 1);
    EXPECT_EQ(MP_UI_GetAdaptiveLumPerPixelMode(), 0);

    // Reading the file back changes no control.
    const QStringList before = ControlStates(w);
    // A value that came back from its fraction one step off, or a control enabled differently by
    // reading, would show up as a changed entry.
    w.FromSettings();
    EXPECT_EQ(ControlStates(w), before);
}

TEST_F(SettingsStoreTest, ExistingFileIsReadAndRewrittenAtStart)
{
    // Has to be written before Window(), because the constructor reads the file.
    WriteIni("[quality]\nquality=0.1\n[fileformat]\nm_pFFtifCompressionComboBox=1\n[junk]\nold=1\n");
    HDROptionsWindow& w = Window();
    // 0.1 of the way from 1 to 200 is 1 + 0.1 * 199 = 20.9, which rounds to 21.
    EXPECT_EQ(w.m_pQualitySlider->GetValueInt(), 21);
    EXPECT_EQ(w.m_pFFtifCompressionComboBox->currentIndex(), 1);
    // The start has removed "junk/old" and added the store keys that the short file lacked.
    EXPECT_EQ(IniKeys(IniPath()), StoreKeys());
    EXPECT_EQ(StoreSettings().m_iTifCompression, 1);
}

// ---- reading: one file text, the expected controls ------------------------------------------------------

struct SReadCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    // The complete text of the file. Keys left out of it count as absent, which several cases rely
    // on.
    const char* ini;
    std::function<void(HDROptionsWindow&)> check;
};

// WithParamInterface adds the parameter to a fixture that is already a Test, so these cases share
// the set-up of the other tests.
class SettingsReadTest : public SettingsFixture, public ::testing::WithParamInterface<SReadCase> {};

TEST_P(SettingsReadTest, ReadsIntoTheControls)
{
    // The window is built first and takes its first-start values. The file is replaced afterwards,
    // so a control that ignores an absent or bad entry still shows its first-start value.
    HDROptionsWindow& w = Window();
    WriteIni(GetParam().ini);
    // A marker that neither preview case stores. If it is still there after reading, nothing was
    // pushed into the engine.
    MP_UI_SetPreviewScaleMode(7);
    w.FromSettings();
    GetParam().check(w);
}

const SReadCase kReadCases[] = {
    {"SampleRateNearUltra", "[quality]\nsamplerate=1.705\n",
     [](HDROptionsWindow& w) {
         // Going through all six buttons shows that the matching one is ticked and the others are
         // not. 1.705 is near enough to button 3's rate to select it.
         for (int i = 0; i < 6; ++i) EXPECT_EQ(w.m_pSampleRateButtons[i]->isChecked(), i == 3) << i;
     }},
    {"SampleRateNearNone", "[quality]\nsamplerate=1.2\n",
     [](HDROptionsWindow& w) {
         // 1.2 matches none of the rates, so button 1, the first-start choice for 0.65, remains
         // ticked.
         for (int i = 0; i < 6; ++i) EXPECT_EQ(w.m_pSampleRateButtons[i]->isChecked(), i == 1) << i;
     }},
    {"SampleRateStageFiveTicksHiddenButton", "[quality]\nsamplerate=2.5\n",
     [](HDROptionsWindow& w) {
         EXPECT_TRUE(w.m_pSampleRateButtons[4]->isChecked());
         // isHidden() reports a widget that was hidden itself, so the check works although the
         // window is never shown here. isVisible() would be false for the other buttons too.
         EXPECT_TRUE(w.m_pSampleRateButtons[4]->isHidden());
         for (int i = 0; i < 4; ++i) EXPECT_FALSE(w.m_pSampleRateButtons[i]->isChecked()) << i;
     }},
    {"SampleRateNaNIsAbsent", "[quality]\nsamplerate=nan\n",
     [](HDROptionsWindow& w) { EXPECT_TRUE(w.m_pSampleRateButtons[1]->isChecked()); }},
    {"PreviewModeTwo", "[previewsize]\nmode=2\n",
     [](HDROptionsWindow& w) {
         EXPECT_TRUE(w.m_pPreviewFastButton->isChecked());
         EXPECT_FALSE(w.m_pPreview11Button->isChecked());
         // A fixed preview mode locks the free size entry; the next case, where no mode button is
         // ticked, has it enabled.
         EXPECT_FALSE(w.m_pPreviewSizeSpinBox->isEnabled());
         EXPECT_EQ(MP_UI_GetPreviewScaleMode(), 2);
     }},
    {"PreviewModeNineIsAbsent", "[previewsize]\nmode=9\n",
     [](HDROptionsWindow& w) {
         EXPECT_FALSE(w.m_pPreviewFastButton->isChecked());
         EXPECT_FALSE(w.m_pPreview11Button->isChecked());
         EXPECT_TRUE(w.m_pPreviewSizeSpinBox->isEnabled());
         // The marker survived: an unknown mode is not passed to the engine, although both mode
         // buttons are now unticked.
         EXPECT_EQ(MP_UI_GetPreviewScaleMode(), 7);
     }},
    {"ExternalIndexSevenReadsAsZero", "[external]\nindex=7\neditor_cs6=a.b\n",
     [](HDROptionsWindow& w) {
         // There are four editors, 0 to 3. A larger index falls back to 0, and the count below
         // makes sure that exactly one box is ticked.
         EXPECT_EQ(w.ExternalIndex(), 0u);
         int ticked = 0;
         for (QCheckBox* c : w.m_pExternalCheckBoxes) ticked += c->isChecked() ? 1 : 0;
         EXPECT_EQ(ticked, 1);
         EXPECT_TRUE(w.m_pExternalCheckBoxes[0]->isChecked());
         EXPECT_EQ(w.GetExternal(HDROptionsWindow::eExternalCS6), "a.b");
     }},
    {"ExternalIndexTwo", "[external]\nindex=2\n",
     [](HDROptionsWindow& w) {
         EXPECT_EQ(w.ExternalIndex(), 2u);
         EXPECT_TRUE(w.m_pExternalCheckBoxes[2]->isChecked());
     }},
    // 0.5 as a Qt 4 serialised float variant.
    {"Qt4VariantFloat", "[quality]\nquality=@Variant(\\0\\0\\0\\x87?\\0\\0\\0)\n",
     [](HDROptionsWindow& w) { EXPECT_EQ(w.m_pQualitySlider->GetValueInt(), 101); }},
    {"PlainDecimalFloat", "[quality]\nkernelexp=1\n",
     [](HDROptionsWindow& w) { EXPECT_EQ(w.m_pSuperquadricSlider->GetValueInt(), 100); }},
    {"GarbageFloatIsAbsent", "[hdr]\noptimize=abc\n[quality]\nquality=inf\n",
     [](HDROptionsWindow& w) {
         // "abc" is no number and "inf" is not finite. Both are treated as if the key were absent,
         // so the sliders keep 0 and 100.
         EXPECT_EQ(w.m_pOptimizeSlider->GetValueInt(), 0);
         EXPECT_EQ(w.m_pQualitySlider->GetValueInt(), 100);
     }},
    {"ComboIndexOutsideItemsIsAbsent",
     "[hdr]\nblurmode=-1\n[fileformat]\nm_pFFtifCompressionComboBox=4\nm_pFFpngCompressionComboBox=x\n",
     [](HDROptionsWindow& w) {
         // -1 and 4 lie outside the lists and "x" is no number, so the boxes keep their
         // first-start entries 1, 3 and 2.
         EXPECT_EQ(w.m_pBlurModeComboBox->currentIndex(), 1);
         EXPECT_EQ(w.m_pFFtifCompressionComboBox->currentIndex(), 3);
         EXPECT_EQ(w.m_pFFpngCompressionComboBox->currentIndex(), 2);
     }},
    {"PrefixAndSuffixFiltered", "[external]\nexportprefix=a/../b\nexportsuffix=x\\\\y\n",
     [](HDROptionsWindow& w) {
         // Slashes and dots are replaced one by one, so the four characters of "/../" become four
         // underscores.
         EXPECT_EQ(w.m_pPrefixEdit->text(), "a____b");
         // The file holds two backslashes, which the INI format reads as one, so a single
         // underscore results.
         EXPECT_EQ(w.m_pSuffixEdit->text(), "x_y");
     }},
    {"AbsentPathsAndEditorBecomeEmpty", "[gamma]\nvalue=3.5\n",
     [](HDROptionsWindow& w) {
         EXPECT_DOUBLE_EQ(w.m_pGammaSpinBox->value(), 3.5);
         // Paths that are absent from the file are shown as empty text, while the absent JPEG
         // quality below stays at its first-start 95.
         EXPECT_TRUE(w.m_pPathEdits[0]->text().isEmpty());
         EXPECT_FALSE(w.m_pGammaViewCheckBox->isChecked());
         EXPECT_EQ(w.m_pFFjpgQualitySlider->GetValueInt(), 95);
     }},
    {"ToolTipsCheckState", "[ToolTips]\nenabled=0\n",
     [](HDROptionsWindow& w) { EXPECT_EQ(w.ToolTipsState(), Qt::Unchecked); }},
    {"OpenCLStaysOffWithTheCpuForced", "[OpenCL]\nactivated=2\n",
     [](HDROptionsWindow& w) { EXPECT_FALSE(w.m_pOpenCLCheckBox->isChecked()); }},
    {"UserWeightsWithPreset",
     "[luminance]\nauto=false\npreset=0\nr=0.2\ng=0.2\nb=0.6\nperpixel=true\n",
     [](HDROptionsWindow& w) {
         // Preset 0 stands for the user's own weights, so r, g and b are taken from the file. The
         // case after this one has no preset and keeps 33.
         EXPECT_EQ(w.m_pLuminancePresetsComboBox->currentIndex(), 0);
         EXPECT_EQ(w.m_pLuminanceRSlider->GetValueInt(), 20);
         EXPECT_EQ(w.m_pLuminanceBSlider->GetValueInt(), 60);
         EXPECT_TRUE(w.m_pLuminanceRSlider->isEnabled());
         EXPECT_FALSE(w.m_pLuminancePerPixelCheckBox->isEnabled());
         // Reading keeps the stored per-pixel choice and pushes it even with the automatic off,
         // when the box is disabled. Clicking the automatic off switches it off instead, see
         // ImmediatePushesHappenOnTheChangeItself.
         EXPECT_EQ(MP_UI_GetAdaptiveLumPerPixelMode(), 4641);
         EXPECT_FALSE(StoreSettings().m_bLuminanceAuto);
         EXPECT_NEAR(StoreSettings().m_fLuminanceB, 0.6f, 1e-6f);
     }},
    {"WeightsWithoutPresetAreNotRead", "[luminance]\nauto=false\nr=0.9\n",
     [](HDROptionsWindow& w) { EXPECT_EQ(w.m_pLuminanceRSlider->GetValueInt(), 33); }},
    {"AutomaticsAndFileFormats",
     "[automatics]\nm_pAutoSafeBoxCheckBox=false\nm_pBatchAutoLoadCheckBox=true\nm_pAutoFirstImageComboBox=0\n"
     "[fileformat]\nm_pFFpngInterlaceCheckBox=true\nm_pFFjpgQualitySlider=0\n",
     [](HDROptionsWindow& w) {
         EXPECT_FALSE(w.AskForConfirmation());
         EXPECT_TRUE(w.m_pBatchAutoLoadCheckBox->isChecked());
         EXPECT_EQ(w.m_pAutoFirstImageComboBox->currentIndex(), 0);
         EXPECT_TRUE(StoreSettings().m_bPngInterlace);
         // The stored 0 is the lower end of the range, position 10. The store settings keep the
         // fraction, hence 0.0 below and not 10.
         EXPECT_EQ(w.m_pFFjpgQualitySlider->GetValueInt(), 10);
         EXPECT_FLOAT_EQ(StoreSettings().m_fJpgQuality, 0.0f);
     }},
};

// The generator takes the case's name, so a failure names the case and not just its index.
INSTANTIATE_TEST_SUITE_P(Cases, SettingsReadTest, ::testing::ValuesIn(kReadCases),
                         [](const ::testing::TestParamInfo<SReadCase>& info) { return info.param.name; });

TEST_F(SettingsStoreTest, DamagedFileLeavesControlsAndTheNextApplyWritesACleanFile)
{
    // The length is passed because the text contains zero bytes; without it the array would end
    // after the first two bytes.
    QByteArray junk("\xff\xfe\x00\x01[[[broken\n=\n[quality\nquality=abc\n\x00\x00", 40);
    WriteIni(junk);
    // No apply is needed: building the window already replaces the damaged file by a complete one.
    // The quality "abc" counts as absent and is written back as 99/199.
    HDROptionsWindow& w = Window();
    EXPECT_EQ(w.m_pQualitySlider->GetValueInt(), 100);
    EXPECT_EQ(IniKeys(IniPath()), StoreKeys());
    EXPECT_NEAR(IniFloat(IniPath(), "quality/quality"), 99.0f / 199.0f, 1e-5f);
}

TEST_F(SettingsStoreTest, UnknownKeyIsGoneAfterApply)
{
    HDROptionsWindow& w = Window();
    {
        // The inner block ends the life of this QSettings, whose destructor writes the key to the
        // file before it is checked and applied over.
        QSettings s(IniPath(), QSettings::IniFormat);
        s.setValue("stray/key", 5);
    }
    ASSERT_TRUE(IniKeys(IniPath()).contains("stray/key"));
    // Called directly, since the button is disabled while no control has changed. The file is
    // written again all the same and the foreign key disappears.
    w.applyClicked();
    EXPECT_EQ(IniKeys(IniPath()), StoreKeys());
}

TEST_F(SettingsStoreTest, SliderValuesRoundTripThroughTheFile)
{
    struct SCase {
        // A pointer to member, so the table can name a slider before the window exists;
        // w.*(c.slider) picks it later.
        HDRSlider* HDROptionsWindow::* slider;
        int value;
    };
    // Takes ends of the ranges and positions within them, where a fraction cut off instead of
    // rounded would come back one step lower. 137 is stored as 136/199 and has to return as 137.
    const SCase cases[] = {
        {&HDROptionsWindow::m_pQualitySlider, 1},       {&HDROptionsWindow::m_pQualitySlider, 200},
        {&HDROptionsWindow::m_pQualitySlider, 137},     {&HDROptionsWindow::m_pSuperquadricSlider, 13},
        {&HDROptionsWindow::m_pOptimizeSlider, -100},   {&HDROptionsWindow::m_pOptimizeSlider, 37},
        {&HDROptionsWindow::m_pFFjpgQualitySlider, 10}, {&HDROptionsWindow::m_pFFjpgQualitySlider, 77},
        {&HDROptionsWindow::m_pCompressionSlider, 5},
    };
    HDROptionsWindow& w = Window();
    for (const SCase& c : cases) {
        HDRSlider* s = w.*(c.slider);
        s->SetValueInt(c.value);
        w.applyClicked();
        // Moves the slider away to an end that differs from the value, so the check passes only if
        // FromSettings() really sets it back.
        s->SetValueInt(s->minimum() == c.value ? s->maximum() : s->minimum());
        w.FromSettings();
        EXPECT_EQ(s->GetValueInt(), c.value);
    }
}

TEST_F(SettingsStoreTest, LuminanceWeightsAreStoredAsTheEngineNormalisesThem)
{
    struct SCase {
        int r, g, b;
        float stored[3];
        int after[3];
    };
    // All zeros stay zeros, with no division by the sum. 20, 20, 60 already add up to 100 and are
    // kept. 50, 50, 50 add up to 150, so each becomes 50/150 = 1/3 and its slider shows 33.
    const SCase cases[] = {
        {0, 0, 0, {0.0f, 0.0f, 0.0f}, {0, 0, 0}},
        {20, 20, 60, {0.2f, 0.2f, 0.6f}, {20, 20, 60}},
        {50, 50, 50, {1.0f / 3, 1.0f / 3, 1.0f / 3}, {33, 33, 33}},
    };
    HDROptionsWindow& w = Window();
    // Weights set by hand count while the automatic is off.
    w.SetLuminanceAutoMode(false, false);
    for (const SCase& c : cases) {
        w.m_pLuminanceRSlider->SetValueInt(c.r);
        w.m_pLuminanceGSlider->SetValueInt(c.g);
        w.m_pLuminanceBSlider->SetValueInt(c.b);
        w.applyClicked();
        // No weight is ever -1, so a getter that left a value unset would be noticed.
        float r = -1, g = -1, b = -1;
        MP_UI_GetLuminanzConvRGB(&r, &g, &b);
        const float engine[3] = {r, g, b};
        const char* keys[3] = {"luminance/r", "luminance/g", "luminance/b"};
        HDRSlider* sliders[3] = {w.m_pLuminanceRSlider, w.m_pLuminanceGSlider, w.m_pLuminanceBSlider};
        // After the apply the same weights must be in the engine, in the file and, rounded to
        // whole percent, on the sliders.
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(engine[i], c.stored[i], 1e-6f) << c.r << " " << i;
            EXPECT_NEAR(IniFloat(IniPath(), keys[i]), c.stored[i], 1e-6f) << c.r << " " << i;
            EXPECT_EQ(sliders[i]->GetValueInt(), c.after[i]) << c.r << " " << i;
        }
    }
}

TEST_F(SettingsStoreTest, CalculationResetAndApplyPushIntoTheEngine)
{
    HDROptionsWindow& w = Window();
    w.m_pQualitySlider->SetValueInt(3);
    w.m_pSuperquadricSlider->SetValueInt(90);
    w.m_pOptimizeSlider->SetValueInt(-60);
    w.m_pBlurModeComboBox->setCurrentIndex(3);
    w.m_pFFtifCompressionComboBox->setCurrentIndex(0);
    w.applyClicked();
    EXPECT_EQ(MP_UI_GetBlurMode(), 3);
    // Position 90 is stored as 89/99, so the exponent is (1 - 89/99) * 7, about 0.707.
    EXPECT_NEAR(MP_UI_GetKernelExponent(), (1.0f - 89.0f / 99.0f) * 7.0f, 1e-5f);

    // The third flag selects the calculation group. The reset changes the controls and enables
    // Apply; the engine is checked after the apply that follows.
    w.defaultClickedSelective(false, false, true, false, false);
    EXPECT_TRUE(w.m_pApplyButton->isEnabled());
    w.applyClicked();
    EXPECT_NEAR(MP_UI_GetLatitudeOptimizeExponent(), 2.125f, 1e-4f);
    EXPECT_NEAR(MP_UI_GetKernelExponent(), 3.5354f, 1e-4f);
    EXPECT_NEAR(MP_UI_GetCalculationQuality(), 0.5003f, 1e-4f);
    EXPECT_EQ(MP_UI_GetBlurMode(), 1);
    // Only the calculation group was reset.
    EXPECT_EQ(w.m_pFFtifCompressionComboBox->currentIndex(), 0);
    EXPECT_FALSE(w.m_pApplyButton->isEnabled());
    EXPECT_TRUE(w.IsApplied());
}

TEST_F(SettingsStoreTest, ImmediatePushesHappenOnTheChangeItself)
{
    HDROptionsWindow& w = Window();
    // UserMove is used because these pushes hang on the change being reported, as it is when a
    // user drags the handle.
    UserMove(w.m_pCompressionSlider, 4);
    EXPECT_EQ(MP_UI_GetCompressionLevel(), 4);
    w.m_pUndoSaveCheckBox->click();
    EXPECT_EQ(MP_UI_GetSaveTimeLineMode(), 0);
    w.m_pLuminancePerPixelCheckBox->click();
    EXPECT_EQ(MP_UI_GetAdaptiveLumPerPixelMode(), 4641);
    w.m_pLuminancePerPixelCheckBox->click();
    EXPECT_EQ(MP_UI_GetAdaptiveLumPerPixelMode(), 0);
    // Ticked once more so that the next click has something to switch off.
    w.m_pLuminancePerPixelCheckBox->click();
    w.m_pLuminanceAutoCheckBox->click();  // SCA off also switches supersampling off
    EXPECT_EQ(MP_UI_GetAdaptiveLumPerPixelMode(), 0);
    EXPECT_FALSE(w.m_pLuminancePerPixelCheckBox->isChecked());
    UserMove(w.m_pTM3dRSlider, 7);
    EXPECT_EQ(MP_UI_GetTM3dIterations(), 7);
    // Pushed, not written: the file still holds the applied values.
    EXPECT_NEAR(IniFloat(IniPath(), "compression/level"), 0.2f, 1e-6f);
    EXPECT_TRUE(w.m_pApplyButton->isEnabled());
    w.applyClicked();
    // The iterations go straight to the engine and have no key in the store, so an apply doesn't
    // save them.
    EXPECT_FALSE(IniKeys(IniPath()).contains("tm3d/iterations"));
    EXPECT_EQ(IniKeys(IniPath()), StoreKeys());
}

TEST_F(SettingsStoreTest, OpenCLFollowsTheForcedMode)
{
    struct SCase {
        int forced;
        bool enabled;
        const char* stored;
        int engineAfter;
    };
    // With the CPU forced the box is disabled and unticked, "0" is stored and the engine stays at
    // 1. Without it the box is enabled and ticked at the first start, "2" is stored and the engine
    // stays at 0.
    const SCase cases[] = {{1, false, "0", 1}, {0, true, "2", 0}};
    for (const SCase& c : cases) {
        // The old window has to go and its file be removed before the mode is set, so that the
        // next Window() goes through a first start under the new mode.
        m_window.reset();
        QFile::remove(IniPath());
        MP_UI_SetCalcForceMode(c.forced);
        HDROptionsWindow& w = Window();
        EXPECT_EQ(w.m_pOpenCLCheckBox->isEnabled(), c.enabled);
        EXPECT_EQ(w.m_pOpenCLCheckBox->isChecked(), c.enabled);
        EXPECT_EQ(IniValue(IniPath(), "OpenCL/activated").toString(), QString(c.stored));
        EXPECT_EQ(MP_UI_GetCalcForceMode(), c.engineAfter);
    }
}

// ---- questions other windows ask -------------------------------------------------------------------------

TEST_F(SettingsStoreTest, GetPathAnswersExistingFoldersElseTheWorkingDirectory)
{
    HDROptionsWindow& w = Window();
    const QString existing = m_home.path() + "/series";
    const QString deleted = m_home.path() + "/gone";
    QDir().mkpath(existing);
    QDir().mkpath(deleted);
    // Created and removed again, so the folder is certain not to exist.
    QDir(deleted).removeRecursively();
    struct SCase {
        HDROptionsWindow::EPaths path;
        QString text;
        QString expected;
    };
    // An empty entry is answered with an empty string. Just a folder that is named but doesn't
    // exist is replaced by the working directory.
    const SCase cases[] = {
        {HDROptionsWindow::ePathProjects, "", ""},
        {HDROptionsWindow::ePathSeries, existing, existing},
        {HDROptionsWindow::ePathResults, deleted, QDir::currentPath()},
        {HDROptionsWindow::ePathPresets, existing, existing},
    };
    for (const SCase& c : cases) {
        // No apply is clicked, so GetPath() answers from what the field holds now, not from the
        // file.
        w.m_pPathEdits[c.path]->setText(c.text);
        EXPECT_EQ(w.GetPath(c.path), c.expected) << c.path;
    }
}

TEST_F(SettingsStoreTest, ExternalsAndTheirSelection)
{
    HDROptionsWindow& w = Window();
    w.m_pExternalEdits[3]->setText("org.example.Editor");
    EXPECT_EQ(w.GetExternal(HDROptionsWindow::eExternalELE11), "org.example.Editor");
    // The expected text goes through the same translation lookup, so the check doesn't depend on
    // which translation is loaded.
    EXPECT_EQ(w.ExternalCaption(1), QCoreApplication::translate("HDROptionsWindow", "Bildbearbeiter CS6"));
    struct SCase {
        unsigned index;
        unsigned selected;
    };
    // The rows run in order and build on each other. 5 and 4 name no editor and are ignored, so
    // the choice made by the row before remains: 2 after 5, and 0 after 4.
    const SCase cases[] = {{2, 2}, {5, 2}, {3, 3}, {0, 0}, {4, 0}};
    for (const SCase& c : cases) {
        w.SetExternalCheckboxByIndex(c.index);
        EXPECT_EQ(w.ExternalIndex(), c.selected);
        for (unsigned i = 0; i < 4; ++i) EXPECT_EQ(w.m_pExternalCheckBoxes[i]->isChecked(), i == c.selected);
    }
    // Not written until an apply.
    EXPECT_EQ(IniValue(IniPath(), "external/index").toInt(), 0);
}

TEST_F(SettingsStoreTest, LuminanceWeightsReachTheEngineFromAWorkerThread)
{
    HDROptionsWindow& w = Window();
    w.SetLuminanceAutoMode(false, false);
    w.m_pLuminanceRSlider->SetValueInt(50);
    w.m_pLuminanceGSlider->SetValueInt(30);
    w.m_pLuminanceBSlider->SetValueInt(20);
    w.SetLuminanceRGBSliderValues(0.5f, 0.3f, 0.2f);
    // Puts other weights into the engine, so the values read below can come only from the worker's
    // call.
    MP_UI_SetLuminanzConvRGB(1.0f, 0.0f, 0.0f);
    // Qt widgets may be used on the GUI thread only, so this call must not depend on reading the
    // sliders. The weights were handed over as numbers beforehand.
    std::thread worker([&w] { PostProcessingServices::Options().SetLuminanceRGBBySliderValues(); });
    // Waits for the push to finish before the engine's weights are read.
    worker.join();
    float r = 0, g = 0, b = 0;
    MP_UI_GetLuminanzConvRGB(&r, &g, &b);
    EXPECT_NEAR(r, 0.5f, 1e-6f);
    EXPECT_NEAR(g, 0.3f, 1e-6f);
    EXPECT_NEAR(b, 0.2f, 1e-6f);
    EXPECT_FALSE(PostProcessingServices::Options().LuminanceFromPicture());
    w.SetLuminanceAutoMode(true, false);
    EXPECT_TRUE(PostProcessingServices::Options().LuminanceFromPicture());
}

TEST_F(SettingsStoreTest, StoreSettingsFollowEveryChange)
{
    HDROptionsWindow& w = Window();
    struct SCase {
        const char* name;
        std::function<void(HDROptionsWindow&)> change;
        std::function<bool(const SStoreSettings&)> holds;
    };
    // The rows run in order on one window and no apply comes between them, so the store settings
    // have to follow the change itself. JPEG position 55, for example, gives (55 - 10) / 90 = 0.5.
    const SCase cases[] = {
        {"gamma view", [](HDROptionsWindow& w) { w.m_pGammaViewCheckBox->click(); },
         [](const SStoreSettings& s) { return s.m_bGammaView; }},
        {"jpeg quality", [](HDROptionsWindow& w) { UserMove(w.m_pFFjpgQualitySlider, 55); },
         [](const SStoreSettings& s) { return std::fabs(s.m_fJpgQuality - 0.5f) < 1e-6f; }},
        {"jpeg progressive", [](HDROptionsWindow& w) { w.m_pFFjpgProgressiveCheckBox->click(); },
         [](const SStoreSettings& s) { return s.m_bJpgProgressive; }},
        {"jpeg optimise", [](HDROptionsWindow& w) { w.m_pFFjpgOptimizeCheckBox->click(); },
         [](const SStoreSettings& s) { return s.m_bJpgOptimize; }},
        {"tiff", [](HDROptionsWindow& w) { w.m_pFFtifCompressionComboBox->setCurrentIndex(2); },
         [](const SStoreSettings& s) { return s.m_iTifCompression == 2; }},
        {"png", [](HDROptionsWindow& w) { w.m_pFFpngCompressionComboBox->setCurrentIndex(0); },
         [](const SStoreSettings& s) { return s.m_iPngCompression == 0; }},
        {"interlace", [](HDROptionsWindow& w) { w.m_pFFpngInterlaceCheckBox->click(); },
         [](const SStoreSettings& s) { return s.m_bPngInterlace; }},
        {"luminance auto off", [](HDROptionsWindow& w) { w.m_pLuminanceAutoCheckBox->click(); },
         [](const SStoreSettings& s) { return !s.m_bLuminanceAuto; }},
        {"luminance preset", [](HDROptionsWindow& w) { w.m_pLuminancePresetsComboBox->setCurrentIndex(3); },
         [](const SStoreSettings& s) { return std::fabs(s.m_fLuminanceG - 0.72f) < 1e-6f; }},
        {"luminance slider", [](HDROptionsWindow& w) { UserMove(w.m_pLuminanceRSlider, 100); },
         [](const SStoreSettings& s) {
             // Moving red to 100 leaves nothing for green and blue, which drop to 0. The values 0
             // and 1 are exact as floats, so they can be compared without a tolerance.
             return s.m_fLuminanceR == 1.0f && s.m_fLuminanceG == 0.0f && s.m_fLuminanceB == 0.0f;
         }},
    };
    for (const SCase& c : cases) {
        c.change(w);
        EXPECT_TRUE(c.holds(StoreSettings())) << c.name;
    }
}
